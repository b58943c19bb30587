// The form settings component: position and size through the layout file, font changes and
// the colours it applies to the owner's controls.

#include "ui/NvFormProp.h"

#include "ui/AnchestorForm.h"
#include "settings/IniFile.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>

#include <memory>

namespace nvformproptest {

// A dialog-like form: labels (one with its own font, one following its parent), an edit,
// a button and a grid with two columns.
class TPropForm : public TAnchestorForm {
public:
    // The form's font is set to 8 points first, and the controls meant to have their own font get
    // 10. The two sizes let the tests tell a control that grew by itself from one that merely
    // followed the form.
    TPropForm()
    {
        setObjectName(QStringLiteral("frmProp"));
        QFont f = font();
        f.setPointSize(8);
        setFont(f);
        OwnFont = new QLabel(QStringLiteral("Own"), this);
        OwnFont->setObjectName(QStringLiteral("OwnFont"));
        QFont own = OwnFont->font();
        own.setPointSize(10);
        OwnFont->setFont(own);
        // Gets no font of its own, so Qt leaves WA_SetFont unset and the label takes the form's 8
        // points.
        ParentFontLabel = new QLabel(QStringLiteral("Parent"), this);
        ParentFontLabel->setObjectName(QStringLiteral("ParentFontLabel"));
        Edit = new QLineEdit(this);
        Edit->setObjectName(QStringLiteral("Edit"));
        Edit->setFont(own);
        Grid = new TDBGrid(this);
        Grid->setObjectName(QStringLiteral("Grid"));
        Grid->setFont(own);
        // Both columns get a title font of their own, so their titles do not depend on the grid's
        // font.
        Grid->Columns().Add()->Title().SetFont(own);
        Grid->Columns().Add()->Title().SetFont(own);
        Bar = new QToolBar(this);
        Splitter = new QSplitter(this);
        FormProperty = new TNvFormProperty(this);
    }
    // The form is the Qt parent of these objects and deletes them; the pointers only give the
    // tests access.
    QLabel* OwnFont;
    QLabel* ParentFontLabel;
    QLineEdit* Edit;
    TDBGrid* Grid;
    QToolBar* Bar;
    QSplitter* Splitter;
    TNvFormProperty* FormProperty;
};

TEST(NvFormProperty, ValuesAtCreation)
{
    TPropForm form;
    const TNvFormProperty& p = *form.FormProperty;
    // TPropForm does not name the component, so this name comes from the component itself.
    EXPECT_EQ(p.objectName(), QStringLiteral("FormProperty"));
    EXPECT_EQ(p.LabelColor(), 0xFF00000Fu);
    EXPECT_EQ(p.LabelFontColor(), 0xFF000008u);
    EXPECT_EQ(p.GridFixedColor(), 0xFF00000Fu);
    EXPECT_FALSE(p.SaveGridColumns());
    EXPECT_FALSE(p.SaveGridOrder());
    EXPECT_FALSE(p.SaveForm());
    EXPECT_EQ(p.NavigationColor(), 0u);
    EXPECT_EQ(p.SplitterColor(), 0u);
    EXPECT_EQ(p.ContentGridColor(), 0u);
    EXPECT_FALSE(p.LargeFont());
    EXPECT_EQ(p.FontName(), QStringLiteral("MS Sans Serif"));
}

TEST(NvFormProperty, PositionAndSizeGoThroughTheLayoutFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kestrova.ini"));
    {
        // This form is gone before the file is read, so only what SaveFormPosition wrote can reach
        // the forms below.
        TPropForm form;
        form.move(120, 80);
        form.resize(640, 420);
        form.FormProperty->SaveFormPosition(file);
    }
    const TIniFile ini(file);
    // The default of -1 tells a missing entry from a saved 0.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("frmProp"), QStringLiteral("Left"), -1), 120);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("frmProp"), QStringLiteral("Top"), -1), 80);

    struct Case {
        const char* name;
        QString section;          // the form's name in the file
        QString fileName;
        QPoint pos;
        QSize size;
    };
    // Each form starts at 33, 44 with a size of 300 by 200. A file without the form's section
    // moves it to 0, 0 but keeps the size, whereas a missing file leaves the position alone too.
    const Case cases[] = {
        {"saved section", QStringLiteral("frmProp"), file, {120, 80}, {640, 420}},
        {"no section for the form: 0, 0 and the size kept", QStringLiteral("frmOther"), file, {0, 0}, {300, 200}},
        {"no file: nothing changes", QStringLiteral("frmProp"), dir.filePath(QStringLiteral("none.ini")), {33, 44}, {300, 200}},
    };
    for (const Case& c : cases) {
        TPropForm form;
        // The object name selects the section, so it has to be set before loading.
        form.setObjectName(c.section);
        form.move(33, 44);
        form.resize(300, 200);
        form.FormProperty->LoadFormPosition(c.fileName);
        EXPECT_EQ(form.pos(), c.pos) << c.name;
        EXPECT_EQ(form.size(), c.size) << c.name;
    }

    // A saved height or width of 0 leaves that dimension alone.
    TIniFile edit(file);
    // Only the width becomes 0; the saved height of 420 stays. The form of 300 by 200 therefore
    // ends as 300 by 420.
    edit.WriteInteger(QStringLiteral("frmProp"), QStringLiteral("Width"), 0);
    TPropForm form;
    form.resize(300, 200);
    form.FormProperty->LoadFormPosition(file);
    EXPECT_EQ(form.size(), QSize(300, 420));
}

TEST(NvFormProperty, LayoutFileIsThePerUserProgramIni)
{
    // Only the two ends of the path are checked; the folders between the home directory and the
    // program's own are left open.
    const QString name = FormLayoutFileName();
    EXPECT_TRUE(name.endsWith(QStringLiteral("/KESTROVA5/test_ui_forms.ini"))) << name.toStdString();
    EXPECT_TRUE(name.startsWith(QDir::homePath())) << name.toStdString();
}

TEST(NvFormProperty, LargeFontGrowsAndShrinksOwnFontsOnly)
{
    TPropForm form;
    TNvFormProperty& p = *form.FormProperty;
    p.SetFontName(QStringLiteral("Arial"));
    EXPECT_EQ(form.OwnFont->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(form.OwnFont->font().pointSize(), 10) << "a name change keeps sizes";
    EXPECT_EQ(form.font().pointSize(), 8);

    // LargeFont is false from the start. Were the step applied without comparing values, the label
    // would shrink from 10 to 8 points here.
    p.SetLargeFont(false);
    EXPECT_EQ(form.OwnFont->font().pointSize(), 10) << "the present value changes nothing";

    // Growing adds two points to each font: the form goes from 8 to 10, the controls and column
    // titles with their own font from 10 to 12.
    p.SetLargeFont(true);
    EXPECT_EQ(form.font().pointSize(), 10);
    EXPECT_EQ(form.OwnFont->font().pointSize(), 12);
    EXPECT_EQ(form.Edit->font().pointSize(), 12);
    EXPECT_EQ(form.Grid->font().pointSize(), 12);
    EXPECT_EQ(form.Grid->Columns()[0]->Title().Font().pointSize(), 12);
    // A label following its parent keeps following it.
    EXPECT_FALSE(form.ParentFontLabel->testAttribute(Qt::WA_SetFont));
    // The 10 points come from the form, which grew from 8. Had the label been enlarged as well, it
    // would have 12 and a font of its own.
    EXPECT_EQ(form.ParentFontLabel->font().pointSize(), 10);

    p.SetLargeFont(false);
    EXPECT_EQ(form.font().pointSize(), 8);
    EXPECT_EQ(form.OwnFont->font().pointSize(), 10);
    // Switching back undoes the size but not the name: the family ends as MS Sans Serif, not as
    // the Arial set at the beginning.
    EXPECT_EQ(form.OwnFont->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(form.Grid->Columns()[1]->Title().Font().pointSize(), 10);
}

TEST(NvFormProperty, GridColumnTitlesAdjustEvenWhenTheGridFollowsItsParent)
{
    TPropForm form;
    // These two lines undo the grid's own font from the constructor, so the grid follows the form
    // again. The column titles keep their own 10 points and must still be reached, giving 12.
    form.Grid->setFont(QFont());
    form.Grid->setAttribute(Qt::WA_SetFont, false);
    form.FormProperty->SetLargeFont(true);
    EXPECT_EQ(form.Grid->Columns()[0]->Title().Font().pointSize(), 12);
}

TEST(NvFormProperty, ColoursReachLabelsAndGrids)
{
    TPropForm form;
    TNvFormProperty& p = *form.FormProperty;
    // Gives the label a colour of its own; a label that takes its parent's colour, like
    // ParentFontLabel, is passed over by SetLabelColor.
    SetParentColor(form.OwnFont, false);
    p.SetLabelColor(0x00EAE0CF);
    EXPECT_EQ(WidgetColor(form.OwnFont), 0x00EAE0CFu);
    EXPECT_TRUE(ParentColor(form.ParentFontLabel)) << "labels taking the parent's colour are left alone";

    p.SetLabelFontColor(0x000000FF);
    // A TColor keeps red in the lowest byte and blue in the third, the reverse of the usual RGB
    // notation, so 0x000000FF is pure red.
    EXPECT_EQ(form.OwnFont->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The label font colour also reaches the grid's column titles.
    EXPECT_EQ(form.Grid->Columns()[0]->Title().FontColor(), 0x000000FFu);

    p.SetGridFixedColor(0x00BEAA86);
    EXPECT_EQ(form.Grid->Columns()[1]->Title().Color(), 0x00BEAA86u);
}

// Title colours are the grid's: columns added afterwards take them, a column's own stays, and
// the plain table views of the form are no grids.
TEST(NvFormProperty, GridTitleColoursAreSetOnTheGridOnly)
{
    TPropForm form;
    // Needed for the content colour, which reaches the grid only on a list form.
    form.setProperty("ListForm", true);
    auto* view = new QTableView(&form);
    auto* table = new QTableWidget(&form);
    // The palettes are recorded before any colour is set, to be compared after all three setters
    // have run.
    const QPalette viewBefore = view->palette();
    const QPalette tableBefore = table->palette();
    // Set before the grid's colour, so that the later SetGridFixedColor would overwrite it if it
    // wrote to each column.
    form.Grid->Columns()[0]->Title().SetColor(0x000000FF);
    TNvFormProperty& p = *form.FormProperty;

    p.SetGridFixedColor(0x00BEAA86);
    p.SetLabelFontColor(0x00336699);
    p.SetContentGridColor(0x00F8F5F0);
    EXPECT_EQ(form.Grid->FixedColor(), 0x00BEAA86u);
    EXPECT_EQ(form.Grid->TitleFontColor(), 0x00336699u);
    EXPECT_EQ(form.Grid->Columns()[0]->Title().Color(), 0x000000FFu) << "the column's own colour wins";
    EXPECT_EQ(form.Grid->Columns()[1]->Title().Color(), 0x00BEAA86u);
    // Added after the setters ran and without another call to them, so its colours can only come
    // from the grid.
    TColumn* later = form.Grid->Columns().Add();
    EXPECT_EQ(later->Title().Color(), 0x00BEAA86u);
    EXPECT_EQ(later->Title().FontColor(), 0x00336699u);
    EXPECT_EQ(view->palette(), viewBefore);
    EXPECT_EQ(table->palette(), tableBefore);
    EXPECT_EQ(WidgetColor(form.Grid), 0x00F8F5F0u);
}

// The grid's title font grows once: with the grid when it follows the grid's font, by itself
// when the grid has one of its own.
TEST(NvFormProperty, LargeFontGrowsGridTitleFontsOnce)
{
    const struct Case {
        const char* name;
        int gridTitleSize; // 0: follows the grid's font
        // Size after growing by two points: 10 becomes 12 when the titles follow the grid, 9
        // becomes 11 with a font of their own. Growing both the grid and the following title would
        // give 14.
        int expected;
    } cases[] = {{"following the grid", 0, 12}, {"own title font", 9, 11}};
    for (const Case& c : cases) {
        TPropForm form;
        if (c.gridTitleSize) {
            QFont f = form.Grid->font();
            f.setPointSize(c.gridTitleSize);
            form.Grid->SetTitleFont(f);
        }
        // Has no title font of its own and so shows the grid's. The constructor's columns have
        // one, which is why column 0 reaches 12 in both cases.
        TColumn* later = form.Grid->Columns().Add();
        form.FormProperty->SetLargeFont(true);
        EXPECT_EQ(form.Grid->TitleFont().pointSize(), c.expected) << c.name;
        EXPECT_EQ(later->Title().Font().pointSize(), c.expected) << c.name;
        EXPECT_EQ(form.Grid->Columns()[0]->Title().Font().pointSize(), 12) << c.name;
        form.FormProperty->SetLargeFont(false);
        EXPECT_EQ(later->Title().Font().pointSize(), c.expected - 2) << c.name;
    }
}

TEST(NvFormProperty, ListColoursActOnlyOnLists)
{
    struct Case {
        const char* name;
        bool list;
    };
    const Case cases[] = {{"dialog", false}, {"list", true}};
    for (const Case& c : cases) {
        TPropForm form;
        if (c.list)
            form.setProperty("ListForm", true);
        // A dialog has to keep the colours it had, so they are read before the setters run.
        const TColor gridBefore = WidgetColor(form.Grid);
        const TColor barBefore = WidgetColor(form.Bar);
        form.FormProperty->SetContentGridColor(0x00F8F5F0);
        form.FormProperty->SetNavigationColor(0x00EAE0CF);
        form.FormProperty->SetSplitterColor(0x00BEAA86);
        // The property keeps the value on a dialog as well; only applying it to the controls
        // depends on the form being a list.
        EXPECT_EQ(form.FormProperty->ContentGridColor(), 0x00F8F5F0u) << c.name;
        EXPECT_EQ(WidgetColor(form.Grid), c.list ? 0x00F8F5F0u : gridBefore) << c.name;
        EXPECT_EQ(WidgetColor(form.Bar), c.list ? 0x00EAE0CFu : barBefore) << c.name;
        // Compares two truth values: the splitter must have the colour on a list and must not have
        // it on a dialog.
        EXPECT_EQ(WidgetColor(form.Splitter) == 0x00BEAA86u, c.list) << c.name;
    }
}

} // namespace nvformproptest

namespace nvformproptest {

TEST(NvFormProperty, ExplorerColoursOfAListWithoutSkin)
{
    TPropForm form;
    form.setProperty("ListForm", true);
    form.FormProperty->ApplyExplorerColors();
    // The expected values come from the same colour functions applied to the default base, so the
    // test pins which shade goes to which property, not the shades themselves.
    const TColor base = DefaultSchemeBaseColor;
    EXPECT_EQ(form.FormProperty->GridFixedColor(), ColorGradientEnd(base));
    EXPECT_EQ(form.FormProperty->SplitterColor(), ColorGridFixed(base));
    EXPECT_EQ(form.FormProperty->NavigationColor(), ColorLabel(base));
    EXPECT_EQ(form.FormProperty->ContentGridColor(), ColorForm(base));
    // The last two checks show that the colours also arrive at the controls: the grid's content,
    // because the form is a list, and the title of a column without a colour of its own.
    EXPECT_EQ(WidgetColor(form.Grid), ColorForm(base));
    EXPECT_EQ(form.Grid->Columns()[0]->Title().Color(), ColorGradientEnd(base));
}

} // namespace nvformproptest
