#include "shell/ImageFlowForm.h"

#include "ui/NvImage.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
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
    for (QAction* action : main->findChildren<QAction*>())
        if (Tag(action) == tag)
            return action;
    return nullptr;
}

QString GlyphFile(int tag, const char* suffix)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Glyph/%1%2.jpg").arg(tag).arg(QLatin1String(suffix));
}

// A label that runs its action when clicked.
class TActionLabel : public QLabel {
public:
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
                picture->SetPicture(QPixmap(GlyphFile(tag, "")));
            }
            grid->addWidget(picture, row, 0);
            if (QAction* action = ActionOfTag(tag)) {
                auto* label = new TActionLabel(action, panel);
                SetTag(label, tag);
                grid->addWidget(label, row, 1);
            }
            ++row;
        }
        for (int tag : s.Pictures) {
            if (!QFileInfo::exists(GlyphFile(tag, "")))
                continue;
            auto* picture = new TNvImage(panel);
            SetTag(picture, tag);
            picture->SetPicture(QPixmap(GlyphFile(tag, "")));
            grid->addWidget(picture, row++, 0);
        }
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
    SetColor(0x00FFFFFF);
}
