/*
 * Builds the welcome window from one command table and hands back the chosen entry as a modal
 * result. A command's code is its index in that table, and FButtons and FCaptions are filled in
 * the same order, so one number finds the row, the picture and the caption. Mouse events of
 * pictures and captions meet in eventFilter, which reads the code from a widget property and calls
 * HoverCommand, LeaveCommand or ChooseCommand; Escape takes the path of the close command. The
 * last company is read from the registry, and command 2 is enabled only when a directory was found
 * there.
 */
#include "shell/WelcomeForm.h"

#include "core/ProjectResourceString.h"

#include "ui/ShowPage.h"

#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/NvImage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>

namespace WelcomeText {
// The markers take the major and minor numbers, so 5 and 0 read "Version 5.0". constinit makes the
// text ready before dynamic initialisation starts.
constinit TResString VERSION{"WELCOME_VERSION", "Version %1.%2"};

// The message tables translate these texts.
const TResStringGroup WelcomeFormTexts{&VERSION};
} // namespace WelcomeText

namespace WelcomeDetail {

// A row of the table: the object names of the picture and the caption, the caption before
// translation, and two picture paths. The pointers refer to string literals, so a row owns
// nothing.
struct Command {
    const char* Button;
    const char* Label;
    const char* Caption;
    // The picture of the command and the one shown while the pointer is over it, beside the
    // program.
    const char* Picture;
    const char* HoverPicture;
};

// The order of the rows is binding: the index goes back to the caller as the command code, code 2
// is tested by number for the last company, and sizes and layout branch at 4. Adding or moving a
// row means revising those places and the loop bound in the constructor.
const Command Commands[] = {
    {"BtnCreate68", "lblNew", "Create New Company", "Glyph/68.svg", "Glyph/68Hot.svg"},
    {"BtnOpen69", "lblOpen", "Open Existing Company", "Glyph/69.svg", "Glyph/69Hot.svg"},
    {"BtnLast70", "lblLastOpen", "Open Last Company", "Glyph/70.svg", "Glyph/70Hot.svg"},
    {"BtnExplore71", "lblExplore", "Explore Sample Company", "Glyph/71.svg", "Glyph/71Hot.svg"},
    {"btnClose", "lblClose", "Close", "Glyph/Close.svg", "Glyph/CloseHot.svg"},
    {"Btnrepair", "lblRepair", "Repair Data", "Glyph/Repair.svg", "Glyph/RepairHot.svg"},
    {"BtnRestore", "lblRestore", "Restore Data", "Glyph/Restore.svg", "Glyph/RestoreHot.svg"},
};

// Picture sizes: the four start commands, the two data commands, the close button.
constexpr int MainPicture = 88;
constexpr int DataPicture = 44;
constexpr int ClosePicture = 28;
// A window of its own size, not filling the main window like a page.
constexpr QSize WindowSize(680, 430);

// The command code of a picture or caption.
const char* const CommandProperty = "Command";

// Codes 0 to 3 give 88, code 4 gives 28, and 5 and 6 give 44, the same split the constructor uses
// for its layout.
int PictureSize(int code)
{
    return code < 4 ? MainPicture : code == 4 ? ClosePicture : DataPicture;
}

// Does not check the code, so callers must pass a valid index: HoverCommand tests the range first
// and LeaveCommand loops over the existing buttons. A picture that cannot be loaded gives a null
// pixmap. The ratio keeps pictures sharp on scaled displays; 88 units at ratio 2 ask for 176
// device pixels.
QPixmap CommandPicture(int code, bool hover, qreal ratio)
{
    const auto& c = Commands[code];
    const QIcon icon = ProgramPicture(QString::fromLatin1(hover ? c.HoverPicture : c.Picture));
    if (icon.isNull())
        return {};
    const int size = PictureSize(code);
    QPixmap picture = icon.pixmap(QSize(size, size), ratio);
    return picture;
}

} // namespace WelcomeDetail

TfrmWelcome::TfrmWelcome(QWidget* owner) : TAnchestorForm(owner)
{
    using namespace WelcomeDetail;
    setObjectName(QStringLiteral("frmWelcome"));
    SetCaption(QStringLiteral("Welcome to Kestrova"));
    // Without a frame the system offers no caption bar, which is why the form handles dragging
    // itself and has a close command of its own.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Lets the form see keys ahead of the focused child, which FormKeyDown relies on for Escape.
    SetKeyPreview(true);
    FBackground = ProgramPicture(QStringLiteral("Pictures/WelcomeBackground.svg"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(32, 20, 20, 20);
    root->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* mark = new QLabel(this);
    mark->setObjectName(QStringLiteral("imgMark"));
    SetTag(mark, 9999);
    mark->setPixmap(ProgramPicture(QStringLiteral("Pictures/Mark.svg")).pixmap(QSize(48, 48), devicePixelRatioF()));
    head->addWidget(mark, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    FTitle = new QLabel(QStringLiteral("KESTROVA 5"), this);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    SetTag(FTitle, 9999);
    QFont f = FTitle->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    FTitle->setFont(f);
    titles->addWidget(FTitle);
    FSubtitle = new QLabel(this);
    FSubtitle->setObjectName(QStringLiteral("lblSubtitle"));
    SetTag(FSubtitle, 9999);
    QFont sf = FSubtitle->font();
    sf.setPointSize(sf.pointSize() + 2);
    FSubtitle->setFont(sf);
    titles->addWidget(FSubtitle);
    head->addLayout(titles, 1);
    root->addLayout(head);
    root->addSpacing(16);

    auto* mainRow = new QHBoxLayout;
    mainRow->setSpacing(18);
    auto* dataRow = new QHBoxLayout;
    dataRow->setSpacing(24);
    // Seven passes for the seven rows; each appends one entry to both lists, which keeps their
    // indexes equal to the code.
    for (int code = 0; code < 7; ++code) {
        const auto& c = Commands[code];
        auto* button = new TNvImage(this);
        button->setObjectName(QString::fromLatin1(c.Button));
        const int size = PictureSize(code);
        button->setFixedSize(size, size);
        button->setCursor(Qt::PointingHandCursor);
        button->setAlignment(Qt::AlignCenter);
        SetTag(button, code);
        // The code is stored a second time because FormActivate overwrites the tags for a while;
        // eventFilter reads this property, which stays unchanged.
        button->setProperty(CommandProperty, code);
        button->installEventFilter(this);
        auto* caption = new QLabel(QString::fromLatin1(c.Caption), this);
        caption->setObjectName(QString::fromLatin1(c.Label));
        caption->setCursor(Qt::PointingHandCursor);
        caption->setWordWrap(true);
        // The captions keep their own colours under any skin; the command they name is a
        // property of theirs.
        SetTag(caption, 9999);
        caption->setProperty(CommandProperty, code);
        // The caption reports to the same filter with the same code, so pointing at or clicking
        // either widget has the same effect.
        caption->installEventFilter(this);
        FButtons.append(button);
        FCaptions.append(caption);
        if (code < 4) {
            // A start command: the picture over its caption.
            auto* cell = new QVBoxLayout;
            cell->setSpacing(8);
            cell->addWidget(button, 0, Qt::AlignHCenter);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            // Gives four equal columns: with word wrap on, a long caption breaks within this width
            // instead of widening its cell.
            caption->setFixedWidth(130);
            QFont cf = caption->font();
            cf.setBold(true);
            caption->setFont(cf);
            cell->addWidget(caption, 1, Qt::AlignHCenter | Qt::AlignTop);
            mainRow->addLayout(cell);
        } else if (code == 4) {
            // Close sits in the corner and has no caption of its own.
            caption->setVisible(false);
            // The hidden caption still fills index 4 of FCaptions, so the lists stay parallel; the
            // tooltip names the command in its place.
            button->setToolTip(ProjectResourceString::STR_CLOSE.Text());
            head->addWidget(button, 0, Qt::AlignTop | Qt::AlignRight);
        } else {
            // A data command: the picture beside its caption.
            caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            auto* pair = new QHBoxLayout;
            pair->setSpacing(10);
            pair->addWidget(button);
            pair->addWidget(caption);
            dataRow->addLayout(pair);
        }
    }
    mainRow->addStretch(1);
    dataRow->addStretch(1);
    root->addLayout(mainRow);
    root->addStretch(1);
    root->addLayout(dataRow);
    FVersion = new QLabel(this);
    FVersion->setObjectName(QStringLiteral("lblVersion"));
    SetTag(FVersion, 9999);
    FVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    root->addWidget(FVersion);
    setFixedSize(WelcomeDetail::WindowSize);
}

void TfrmWelcome::FormCreate(QObject* sender)
{
    // Read before the colour scheme, whose loading writes PREFERENCES when it is missing.
    ReadLastCompany();
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    setFixedSize(WelcomeDetail::WindowSize);
    // -1 stands for nothing chosen yet.
    FCommand = -1;
    int major = 0, minor = 0, release = 0, build = 0;
    // An unreadable version must not stop the window from opening; major then falls back to 5.
    try {
        GetFileVersion(QString(), major, minor, release, build);
    } catch (const std::exception&) {
        major = 5;
    }
    FVersion->setText(WelcomeText::VERSION.Text().arg(major).arg(minor));
    // The window's caption (translated with the others, whenever they are) greets under the
    // product's name.
    FSubtitle->setText(windowTitle());
    // Carries later caption changes into the subtitle. UniqueConnection prevents a second
    // connection should this method run again.
    connect(this, &QWidget::windowTitleChanged, FSubtitle, &QLabel::setText, Qt::UniqueConnection);
    // Also loads the normal pictures for the first time; the constructor leaves the buttons
    // without any.
    LeaveCommand();
    FButtons[2]->setEnabled(!FLastDirectory.isEmpty());
    FCaptions[2]->setEnabled(!FLastDirectory.isEmpty());
}

void TfrmWelcome::ReadLastCompany()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    // Without this section the three fields are reset, whatever the Database section holds. That
    // makes the call order in FormCreate matter on a first start.
    if (!reg.SectionExists(QStringLiteral("PREFERENCES"))) {
        FLastDirectory.clear();
        FLastConnectByWAN = false;
        FLastAlias.clear();
        return;
    }
    // No company opened or created yet: nothing to offer as the last one.
    FLastDirectory = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()).trimmed();
    // Only a stored 1 means WAN; a missing value or another number gives false. The directory
    // above is trimmed, so one made of blanks counts as no last company.
    FLastConnectByWAN = reg.ReadInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), 0) == 1;
    FLastAlias = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Alias"), QString());
}

void TfrmWelcome::FormActivate(QObject* sender)
{
    LoadColorScheme();
    // The command pictures keep their own look while the skin is applied; their tags hold
    // the command codes again afterwards.
    for (TNvImage* button : FButtons)
        SetTag(button, 9999);
    TAnchestorForm::ApplySkin();
    // The index equals the command code, so this restores the tags the constructor set.
    for (int i = 0; i < FButtons.size(); ++i)
        SetTag(FButtons[i], i);
    TAnchestorForm::FormActivate(sender);
    // Tested again because ChooseCommand reads the registry anew, so the directory may differ from
    // the one FormCreate saw.
    const bool last = !FLastDirectory.isEmpty();
    FButtons[2]->setEnabled(last);
    FCaptions[2]->setEnabled(last);
    // Centres the window in the area left free by task bars. With 1920 by 1040 free at the origin,
    // the centre (959, 519) less the window's own (339, 214) puts the corner at (620, 305).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmWelcome::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // The window draws its own dark background: its texts are white whatever the skin, and a
    // command that cannot be chosen is a paler white.
    for (QLabel* label : FCaptions + QList<QLabel*>{FTitle, FSubtitle, FVersion}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        // Has to follow the line above: setColor without a group writes all groups and would
        // overwrite the paler disabled colour.
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 110));
        label->setPalette(p);
    }
}

void TfrmWelcome::HoverCommand(int code)
{
    // Clearing first leaves at most one command highlighted, even if a leave event never arrived.
    LeaveCommand();
    // A code out of range or a disabled command ends here, with the highlight merely cleared.
    if (code < 0 || code >= FButtons.size() || !FButtons[code]->isEnabled())
        return;
    // If the hover picture cannot be loaded, the normal one stays and the underline alone marks
    // the command.
    const QPixmap hot = WelcomeDetail::CommandPicture(code, true, devicePixelRatioF());
    if (!hot.isNull())
        FButtons[code]->SetPicture(hot);
    QFont f = FCaptions[code]->font();
    f.setUnderline(true);
    FCaptions[code]->setFont(f);
}

// Resets all commands instead of remembering the hovered one, so it needs no state and does no
// harm when nothing is highlighted.
void TfrmWelcome::LeaveCommand()
{
    for (int code = 0; code < FButtons.size(); ++code) {
        FButtons[code]->SetPicture(WelcomeDetail::CommandPicture(code, false, devicePixelRatioF()));
        QFont f = FCaptions[code]->font();
        f.setUnderline(false);
        FCaptions[code]->setFont(f);
    }
}

void TfrmWelcome::paintEvent(QPaintEvent* event)
{
    TAnchestorForm::paintEvent(event);
    // The own background over whatever the skin painted.
    QPainter painter(this);
    // The fallback fill is dark as well, because the labels are painted white and need the
    // contrast.
    if (!FBackground.isNull())
        painter.drawPixmap(rect(), FBackground.pixmap(size(), devicePixelRatioF()));
    else
        painter.fillRect(rect(), QColor(0x14, 0x3A, 0x6E));
}

void TfrmWelcome::ChooseCommand(int code)
{
    // eventFilter already skips disabled widgets; this covers callers that reach the method
    // directly.
    if (code == 2 && !FButtons[2]->isEnabled())
        return;
    FCommand = code;
    // Refreshes the directory, WAN flag and alias before the modal result is set, so the caller
    // finds the values that hold at the moment of the choice.
    ReadLastCompany();
    SetModalResult(mrOk);
}

void TfrmWelcome::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        // A zero key marks the press as used up. The window then closes with OK and command 4,
        // just as a click on the close picture does, so the caller needs no separate cancel path.
        key = 0;
        ChooseCommand(4);
    }
}

bool TfrmWelcome::eventFilter(QObject* watched, QEvent* event)
{
    // Only widgets held in the two lists are handled here; everything else goes straight to the
    // base class.
    if (auto* w = qobject_cast<QWidget*>(watched); w && (FButtons.contains(static_cast<TNvImage*>(w)) || FCaptions.contains(static_cast<QLabel*>(w)))) {
        const int code = w->property(WelcomeDetail::CommandProperty).toInt();
        switch (event->type()) {
        case QEvent::Enter:
            HoverCommand(code);
            break;
        case QEvent::Leave:
            LeaveCommand();
            break;
        case QEvent::MouseButtonRelease:
            // A filter sees the event before the widget does, so the enabled state has to be
            // tested here.
            if (w->isEnabled())
                RunGuarded([this, code] { ChooseCommand(code); });
            // The release is consumed even for a disabled command and reaches neither the widget
            // nor the base class.
            return true;
        default:
            break;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Remembers where the window was grabbed, relative to its top left corner: a press at (500, 300)
// on a window at (400, 250) stores (100, 50).
void TfrmWelcome::mousePressEvent(QMouseEvent* event)
{
    // The borderless window is dragged by its body.
    FDragStart = event->globalPosition().toPoint() - frameGeometry().topLeft();
    TAnchestorForm::mousePressEvent(event);
}

void TfrmWelcome::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the stored offset keeps the grabbed point under the pointer: moving on to (520,
    // 310) puts the window at (420, 260).
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - FDragStart);
    TAnchestorForm::mouseMoveEvent(event);
}
