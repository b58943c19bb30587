#include "shell/WelcomeForm.h"

#include "shell/ShowPage.h"

#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/NvImage.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace WelcomeDetail {

struct Command {
    const char* Button;
    const char* Label;
    const char* Caption;
    const char* HoverFile;
};

const Command Commands[] = {
    {"BtnCreate68", "lblNew", "Create New Company", "Glyph/68Hot.jpg"},
    {"BtnOpen69", "lblOpen", "Open Existing Company", "Glyph/69Hot.jpg"},
    {"BtnLast70", "lblLastOpen", "Open Last Company", "Glyph/70Hot.jpg"},
    {"BtnExplore71", "lblExplore", "Explore Sample Company", "Glyph/71Hot.jpg"},
    {"btnClose", "lblClose", "Close", "Glyph/CloseHot.jpg"},
    {"Btnrepair", "lblRepair", "Repair Data", "Glyph/RepairHot.jpg"},
    {"BtnRestore", "lblRestore", "Restore Data", "Glyph/RestoreHot.jpg"},
};

} // namespace WelcomeDetail

TfrmWelcome::TfrmWelcome(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmWelcome"));
    SetCaption(QStringLiteral("Welcome to Kestrova"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetKeyPreview(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    auto* title = new QLabel(QStringLiteral("KESTROVA 5"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    grid->addWidget(title, 0, 0, 1, 4);
    int column = 0;
    int row = 1;
    for (int code = 0; code < 7; ++code) {
        const auto& c = WelcomeDetail::Commands[code];
        auto* button = new TNvImage(this);
        button->setObjectName(QString::fromLatin1(c.Button));
        button->setMinimumSize(96, 72);
        button->setFrameShape(QFrame::Box);
        button->setCursor(Qt::PointingHandCursor);
        button->setAlignment(Qt::AlignCenter);
        SetTag(button, code);
        button->installEventFilter(this);
        auto* caption = new QLabel(QString::fromLatin1(c.Caption), this);
        caption->setObjectName(QString::fromLatin1(c.Label));
        caption->setCursor(Qt::PointingHandCursor);
        caption->setAlignment(Qt::AlignCenter);
        SetTag(caption, code);
        caption->installEventFilter(this);
        caption->setVisible(false);
        grid->addWidget(button, row, column);
        grid->addWidget(caption, row + 1, column);
        FButtons.append(button);
        FCaptions.append(caption);
        if (++column == 4) {
            column = 0;
            row += 2;
        }
    }
    FVersion = new QLabel(this);
    FVersion->setObjectName(QStringLiteral("lblVersion"));
    grid->addWidget(FVersion, row + 2, 0, 1, 4);
    resize(520, 320);
}

void TfrmWelcome::FormCreate(QObject* sender)
{
    // Read before the colour scheme, whose loading writes PREFERENCES when it is missing.
    ReadLastCompany();
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    FCommand = -1;
    int major = 0, minor = 0, release = 0, build = 0;
    try {
        GetFileVersion(QString(), major, minor, release, build);
    } catch (const std::exception&) {
        major = 5;
    }
    FVersion->setText(QStringLiteral("Version %1.%2").arg(major).arg(minor));
    for (TNvImage* b : FButtons)
        b->SetPicture(QPixmap());
    FButtons[2]->setEnabled(!FLastDirectory.isEmpty());
    FCaptions[2]->setEnabled(!FLastDirectory.isEmpty());
}

void TfrmWelcome::ReadLastCompany()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    if (!reg.SectionExists(QStringLiteral("PREFERENCES"))) {
        FLastDirectory.clear();
        FLastConnectByWAN = false;
        FLastAlias.clear();
        return;
    }
    // No company opened or created yet: nothing to offer as the last one.
    FLastDirectory = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()).trimmed();
    FLastConnectByWAN = reg.ReadInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), 0) == 1;
    FLastAlias = reg.ReadString(QStringLiteral("Database"), QStringLiteral("Alias"), QString());
}

void TfrmWelcome::FormActivate(QObject* sender)
{
    LoadColorScheme();
    for (int i = 0; i < 4; ++i)
        SetTag(FButtons[i], 9999);
    TAnchestorForm::ApplySkin();
    for (int i = 0; i < 4; ++i)
        SetTag(FButtons[i], i);
    TAnchestorForm::FormActivate(sender);
    const bool last = !FLastDirectory.isEmpty();
    FButtons[2]->setEnabled(last);
    FCaptions[2]->setEnabled(last);
}

void TfrmWelcome::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    for (QLabel* label : {FCaptions[0], FCaptions[1], FCaptions[2], FCaptions[3], FVersion}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
    }
}

void TfrmWelcome::HoverCommand(int code)
{
    LeaveCommand();
    if (code < 0 || code >= FButtons.size())
        return;
    const QString file = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(WelcomeDetail::Commands[code].HoverFile);
    if (QFileInfo::exists(file))
        FButtons[code]->SetPicture(QPixmap(file));
    if (code != 4)
        FCaptions[code]->setVisible(true);
}

void TfrmWelcome::LeaveCommand()
{
    for (TNvImage* b : FButtons)
        b->SetPicture(QPixmap());
    for (QLabel* c : FCaptions)
        c->setVisible(false);
}

void TfrmWelcome::ChooseCommand(int code)
{
    if (code == 2 && !FButtons[2]->isEnabled())
        return;
    FCommand = code;
    ReadLastCompany();
    SetModalResult(mrOk);
}

void TfrmWelcome::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        ChooseCommand(4);
    }
}

bool TfrmWelcome::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* w = qobject_cast<QWidget*>(watched); w && (FButtons.contains(static_cast<TNvImage*>(w)) || FCaptions.contains(static_cast<QLabel*>(w)))) {
        const int code = Tag(w);
        switch (event->type()) {
        case QEvent::Enter:
            if (FButtons.contains(static_cast<TNvImage*>(w)))
                HoverCommand(code);
            break;
        case QEvent::Leave:
            if (FButtons.contains(static_cast<TNvImage*>(w)))
                LeaveCommand();
            break;
        case QEvent::MouseButtonRelease:
            if (w->isEnabled())
                RunGuarded([this, code] { ChooseCommand(code); });
            return true;
        default:
            break;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmWelcome::mousePressEvent(QMouseEvent* event)
{
    // The borderless window is dragged by its body.
    FDragStart = event->globalPosition().toPoint() - frameGeometry().topLeft();
    TAnchestorForm::mousePressEvent(event);
}

void TfrmWelcome::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - FDragStart);
    TAnchestorForm::mouseMoveEvent(event);
}
