/*
 * Builds the explorer's panels from two constant tables and ties their entries to the main
 * window's commands by tag number. The constructor makes an empty stack; FormCreate adds one panel
 * per row of Panels, each widget carrying its section or action tag. A tag leads to a glyph file
 * or theme picture through EntryPicture and to a QAction through ActionOfTag, and a click on a
 * label triggers that action. ShowSection and CurrentSection work from the panel tags, so they
 * have something to find only after FormCreate has run.
 */
#include "shell/ImageFlowForm.h"

#include "ui/NvImage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace ImageFlowDetail {

struct SectionPanel {
    const char* Name;
    int Section;
    std::initializer_list<int> Actions;   // labelled pictures
    std::initializer_list<int> Pictures;  // further pictures
};

// The section number, not the name, selects a panel: Panel9 is section 8 and Panel8 section 9. A
// tag may stand in several rows, as 20 does in Panel4 and RMA. A tag added to a first list also
// wants a row in EntryIcons, or it gets the plain file picture when no glyph file exists.
const SectionPanel Panels[] = {
    {"Panel1", 0, {1, 2, 3, 4, 5, 6}, {43, 44, 45, 49}},
    {"Panel2", 1, {7, 8, 9, 10}, {47, 48, 49}},
    {"Panel3", 2, {11, 12, 13, 14, 15, 16, 17}, {50, 51, 52, 53}},
    {"Panel4", 3, {18, 19, 20, 21, 22, 105}, {54, 55, 56, 57, 58, 83}},
    {"Panel5", 4, {23, 24, 25, 26, 27, 106}, {59, 60, 61, 62, 63, 83}},
    {"Panel6", 5, {28, 29, 30, 31}, {64}},
    {"Panel7", 6, {32, 33, 34, 35, 36}, {}},
    {"RMA", 7, {20, 101, 102}, {83, 85}},
    {"Panel9", 8, {91, 92, 93, 94, 95, 96, 97, 98, 99}, {82, 83, 84, 85, 86, 44}},
    {"Panel8", 9, {37, 38, 41, 42, 80, 81}, {55, 82, 84, 86}},
    {"Panel10", 10, {107}, {}},
};

// The main window's action of a tag, or none.
QAction* ActionOfTag(int tag)
{
    QWidget* main = GetMainWindow();
    if (!main)
        return nullptr;
    // The search goes through nested children too and ends at the first action with the tag, so a
    // tag should belong to one action of the main window.
    for (QAction* action : main->findChildren<QAction*>())
        if (Tag(action) == tag)
            return action;
    return nullptr;
}

QString GlyphFile(int tag, const char* suffix)
{
    // Tag 7 with suffix Hot gives Glyph/7Hot.jpg in the program folder. The arguments are filled
    // into the literal alone, so a percent sign in the folder's path is left untouched.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Glyph/%1%2.jpg").arg(tag).arg(QLatin1String(suffix));
}

// The theme's picture of each command the explorer offers, by the tag of its action.
struct EntryIcon {
    int Tag;
    const char* Icon;
};

const EntryIcon EntryIcons[] = {
    {1, "view-financial-list"},          {2, "journal-new"},
    {3, "office-chart-bar"},             {4, "view-calendar-day"},
    {5, "go-home"},                      {6, "view-currency-list"},
    {7, "view-bank"},                    {8, "view-financial-account-savings"},
    {9, "view-financial-transfer-reconciled"}, {10, "wallet-open"},
    {11, "view-financial-category-expense"}, {12, "package-x-generic"},
    {13, "document-edit"},               {14, "transform-move"},
    {15, "tag"},                         {16, "view-process-tree"},
    {17, "view-catalog"},                {18, "view-pim-tasks"},
    {19, "document-send"},               {20, "document-edit-sign"},
    {21, "view-financial-account-cash"}, {22, "document-revert"},
    {23, "view-form-action"},            {24, "mail-receive"},
    {25, "document-edit-sign"},          {26, "view-financial-account-checking"},
    {27, "edit-undo"},                   {28, "car"},
    {29, "view-time-schedule"},          {30, "view-list-details"},
    {31, "view-list-tree"},              {32, "project-open"},
    {33, "resource-group"},              {34, "im-user"},
    {35, "view-pim-contacts"},           {36, "system-users"},
    {37, "office-chart-pie"},            {38, "package"},
    {41, "code-context"},                {42, "system-run"},
    {80, "document-export"},             {81, "dialog-ok-apply"},
    {91, "user-identity"},               {92, "package"},
    {93, "view-statistics"},             {94, "project-development"},
    {95, "view-calendar-tasks"},         {96, "preflight-verifier"},
    {97, "document-edit-sign"},          {98, "checkmark"},
    {99, "wallet-open"},                 {101, "document-revert"},
    {102, "view-task"},                  {105, "view-pim-journal"},
    {106, "document-new"},               {107, "text-x-generic"},
};

constexpr int EntryPictureSize = 48;

// The picture of an entry: the glyph file of its tag when the program folder has one, else
// the theme's picture of its command (the style's plain file picture when the theme lacks it).
QPixmap EntryPicture(int tag)
{
    if (QFileInfo::exists(GlyphFile(tag, "")))
        return QPixmap(GlyphFile(tag, ""));
    const char* name = "text-x-generic";
    for (const EntryIcon& e : EntryIcons)
        if (e.Tag == tag)
            name = e.Icon;
    return ThemeIcon(QString::fromLatin1(name)).pixmap(EntryPictureSize, EntryPictureSize);
}

// The picture lit, as under the pointer: its own shape washed a third of the way to white.
QPixmap LitPicture(const QPixmap& picture)
{
    // Painting detaches the copy, so the caller's picture keeps its pixels.
    QPixmap lit = picture;
    QPainter painter(&lit);
    // This mode keeps the picture's own transparency, so clear parts stay clear. At opacity 0.35
    // an opaque channel of 100 becomes about 154: 100 plus 0.35 times 155.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(0.35);
    painter.fillRect(lit.rect(), Qt::white);
    return lit;
}

// A label that runs its action when clicked.
class TActionLabel : public QLabel {
public:
    // The action must not be null, as its text is read here, without the shortcut marks. The text
    // is copied once: later changes to the action's text do not reach the label.
    TActionLabel(QAction* action, QWidget* parent) : QLabel(action->text().remove(QLatin1Char('&')), parent), FAction(action)
    {
        setCursor(Qt::PointingHandCursor);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (FAction && FAction->isEnabled())
            RunGuarded([this] { FAction->trigger(); });
    }

private:
    // Goes null by itself if the action is destroyed before the label.
    QPointer<QAction> FAction;
};

} // namespace ImageFlowDetail

TfrmImageFlow::TfrmImageFlow(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmImageFlow"));
    SetCaption(QStringLiteral("KESTROVA Explorer"));
    SetDefaultCloseAction(caFree);
    auto* layout = new QVBoxLayout(this);
    FPanels = new QStackedWidget(this);
    layout->addWidget(FPanels);
}

void TfrmImageFlow::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    using namespace ImageFlowDetail;
    // The first widget added to a stacked widget becomes current, so section 0 shows until
    // ShowSection picks another.
    for (const SectionPanel& s : Panels) {
        auto* panel = new QWidget(FPanels);
        panel->setObjectName(QString::fromLatin1(s.Name));
        SetTag(panel, s.Section);
        auto* grid = new QGridLayout(panel);
        int row = 0;
        for (int tag : s.Actions) {
            auto* picture = new TNvImage(panel);
            SetTag(picture, tag);
            if (QFileInfo::exists(GlyphFile(tag, ""))) {
                picture->SetImageFile(GlyphFile(tag, ""));
                picture->SetHotImageFile(GlyphFile(tag, "Hot"));
            }
            const QPixmap normal = EntryPicture(tag);
            picture->SetPicture(normal);
            // A theme picture has no hot file of its own: the pointer over it shows it lit.
            if (!QFileInfo::exists(GlyphFile(tag, "Hot"))) {
                // The handlers are stored in the picture they point to and hold their own copies
                // of the pixmaps. A disabled picture does not light up, but leaving restores the
                // normal one in either state.
                picture->OnMouseEnter = [picture, lit = LitPicture(normal)](QObject*) {
                    if (picture->isEnabled())
                        picture->SetPicture(lit);
                };
                picture->OnMouseLeave = [picture, normal](QObject*) { picture->SetPicture(normal); };
            }
            picture->setMinimumSize(EntryPictureSize, EntryPictureSize);
            picture->setAlignment(Qt::AlignCenter);
            grid->addWidget(picture, row, 0);
            // Without a main window or a matching action the picture stands without a label. The
            // lookup happens once, here, so the main window's actions must exist before this form
            // is created.
            if (QAction* action = ActionOfTag(tag)) {
                auto* label = new TActionLabel(action, panel);
                SetTag(label, tag);
                grid->addWidget(label, row, 1);
            }
            ++row;
        }
        for (int tag : s.Pictures) {
            // These tags have no row in EntryIcons, so a missing glyph file means no picture; the
            // row number advances only for a picture really added, which leaves no gaps.
            if (!QFileInfo::exists(GlyphFile(tag, "")))
                continue;
            auto* picture = new TNvImage(panel);
            SetTag(picture, tag);
            picture->SetPicture(QPixmap(GlyphFile(tag, "")));
            grid->addWidget(picture, row++, 0);
        }
        // The empty row after the last entry takes the spare height and keeps the entries together
        // at the top.
        grid->setRowStretch(row, 1);
        FPanels->addWidget(panel);
    }
}

void TfrmImageFlow::ShowSection(int section)
{
    for (int i = 0; i < FPanels->count(); ++i)
        if (Tag(FPanels->widget(i)) == section)
            FPanels->setCurrentIndex(i);
}

int TfrmImageFlow::CurrentSection() const
{
    return FPanels->currentWidget() ? Tag(FPanels->currentWidget()) : -1;
}

void TfrmImageFlow::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // Set after the inherited scheme, so that white replaces the colour it chose.
    SetColor(0x00FFFFFF);
}
