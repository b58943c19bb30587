// The program's grid over a real table: click-to-sort rewriting the ORDER BY line, the sort
// mark, alternate row colours, layout files, the numeric key filter, editing in place and the
// grid's own key rules.
#include "GridFixture.h"
#include "data/MemTable.h"
#include "settings/IniFile.h"
#include "support/ScriptedDialogs.h"
#include "ui/NvDBGridInplaceEdit.h"

#include <QtCore/QDir>

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <functional>

using namespace gridtest;

namespace {

QColor Rgb(TColor c) { return ColorToQColor(c); }

TEST_F(GridTest, TitleClicksRewriteTheOrderLineAndKeepTheRecord)
{
    Grid->SetDataSetOrderIdx(2);
    Ds.Locate(QStringLiteral("CODE"), Variant(QStringLiteral("C-01")));
    int opens = 0;
    Ds.AfterOpen = [&](TDataSet*) { ++opens; };

    const struct Step {
        int column;
        const char* line;
        int sorted, tag;
        QStringList codes;
    } steps[] = {
        {2, "ORDER BY NAME", 2, 0, {"B-01", "D-01", "C-01", "A-01"}},
        {2, "ORDER BY NAME desc", 2, 1, {"A-01", "C-01", "D-01", "B-01"}},
        // Another column keeps the direction.
        {1, "ORDER BY CODE desc", 1, 1, {"D-01", "C-01", "B-01", "A-01"}},
        // A column without order expressions keeps the state and the line, but reopens.
        {4, "ORDER BY CODE desc", 1, 1, {"D-01", "C-01", "B-01", "A-01"}},
    };
    int expectedOpens = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        ClickTitle(Grid, s.column);
        ++expectedOpens;
        EXPECT_EQ(Ds.SelectSQL().at(2), QString::fromLatin1(s.line));
        EXPECT_EQ(Ds.SelectSQL().at(0), ItemColumns());
        EXPECT_EQ(Grid->SortedColumn(), s.sorted);
        EXPECT_EQ(Grid->TagSort(), s.tag);
        EXPECT_EQ(Codes(), s.codes);
        EXPECT_EQ(CurrentCode(), QStringLiteral("C-01"));
        EXPECT_EQ(Grid->Row(), Grid->TitleOffset() + int(s.codes.indexOf(QStringLiteral("C-01"))));
        EXPECT_EQ(opens, expectedOpens);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridTest, SortKeepsTheParametersOfTheSelect)
{
    Ds.Close();
    Ds.SelectSQL() = QStringList{ItemColumns(), QStringLiteral("from TAX where RATE > :MINQTY"),
                                 QStringLiteral("order by ID")};
    Ds.ParamByName(QStringLiteral("MINQTY")).SetAsInteger(4);
    Ds.Open();
    ASSERT_EQ(Codes(), (QStringList{"A-01", "B-01", "D-01"}));
    Grid->SetDataSetOrderIdx(2);
    ClickTitle(Grid, 2);
    EXPECT_EQ(Ds.SelectSQL().at(2), QStringLiteral("ORDER BY NAME"));
    EXPECT_EQ(Codes(), (QStringList{"B-01", "D-01", "A-01"}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridTest, TitleClickWithoutStatementRewriting)
{
    const struct Case {
        const char* name;
        int orderIdx;
        bool memTable;
    } cases[] = {{"order index 0", 0, false}, {"order index -1", -1, false}, {"in-memory dataset", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemTable mem;
        mem.AddField(QStringLiteral("CODE"), TFieldType::ftString, 20);
        mem.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40);
        TDataSource memSource(&mem);
        if (c.memTable) {
            mem.Open();
            Grid->SetDataSource(&memSource);
        }
        Grid->SetDataSetOrderIdx(c.orderIdx);
        Grid->SetSortedColumn(-1);
        Grid->SetTagSort(0);
        int opens = 0;
        Ds.AfterOpen = [&](TDataSet*) { ++opens; };
        const QStringList before = Ds.SelectSQL();
        ClickTitle(Grid, 2);
        EXPECT_EQ(Grid->SortedColumn(), 2);
        EXPECT_EQ(Grid->TagSort(), 0);
        EXPECT_EQ(Ds.SelectSQL(), before);
        EXPECT_EQ(opens, 0);
        if (c.memTable) {
            EXPECT_TRUE(mem.Active());
        }
        Grid->SetDataSource(&Source);
    }
}

TEST_F(GridTest, SkipFlagAndMenuItemOfTitleClick)
{
    Grid->SetDataSetOrderIdx(2);
    QAction byName(QStringLiteral("By name"), Window.get());
    Grid->ExColumn(2)->SetOrderMenuItem(&byName);
    Grid->SetSkipTitleClick(true);
    ClickTitle(Grid, 2);
    EXPECT_FALSE(Grid->SkipTitleClick());
    EXPECT_EQ(Grid->SortedColumn(), -1);
    EXPECT_FALSE(byName.isChecked());
    EXPECT_EQ(Ds.SelectSQL().at(2), QStringLiteral("order by ID"));
    ClickTitle(Grid, 2);
    EXPECT_TRUE(byName.isChecked());
    EXPECT_EQ(Grid->SortedColumn(), 2);

    // A menu item of another form is refused with a message; the old one stays.
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QWidget otherForm;
    QAction foreign(QStringLiteral("Other"), &otherForm);
    Grid->ExColumn(2)->SetOrderMenuItem(&foreign);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Use only menu item in this form!")});
    EXPECT_EQ(Grid->ExColumn(2)->OrderMenuItem(), &byName);
    Grid->ExColumn(2)->SetOrderMenuItem(nullptr);
    EXPECT_EQ(Grid->ExColumn(2)->OrderMenuItem(), nullptr);
}

TEST_F(GridTest, SortMarkFollowsDirectionAndExpressions)
{
    const TColor markColor = 0x000000FF; // red, to tell it from the title
    Grid->SetSortedColor(markColor);
    Grid->ExColumn(3)->SetOrderSQLDesc(QStringLiteral("QTY desc")); // only a descending expression
    const struct Case {
        const char* name;
        int column, tag;
        bool activity;
        bool mark;
        int markY; // inside the triangle, from the title's top
    } cases[] = {
        {"ascending", 2, 0, false, true, 9},
        {"descending", 2, 1, false, true, 7},
        {"descending-only column sorted ascending", 3, 0, false, false, 9},
        {"entry-form grid", 2, 0, true, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid->SetSortedColumn(c.column);
        Grid->SetTagSort(c.tag);
        Grid->SetIsActivity(c.activity);
        const QRect title = Grid->CellRect(c.column + Grid->IndicatorOffset(), 0);
        const QImage img = Shot(Grid);
        const QColor at = img.pixelColor(title.left() + title.width() - 9, title.top() + c.markY);
        EXPECT_EQ(at == Rgb(markColor), c.mark) << at.name().toStdString();
    }
}

TEST_F(GridTest, AlternateRowColours)
{
    TRowColors colors;
    colors.Colored = true;
    colors.OddRow = 0x00F0E0D0;
    colors.EvenRow = 0x0080FF80;
    Grid->SetRowColors(&colors);
    Grid->SetRowColors(nullptr); // ignored
    // A point of the NOTE column (empty cells) of each row.
    auto cellColor = [&](int row) {
        const QRect r = Grid->CellRect(4 + Grid->IndicatorOffset(), row + Grid->TitleOffset());
        return Shot(Grid).pixelColor(r.center());
    };
    const QColor odd = Rgb(colors.OddRow), even = Rgb(colors.EvenRow);
    EXPECT_EQ(cellColor(0), odd);
    EXPECT_EQ(cellColor(1), even);
    EXPECT_EQ(cellColor(2), odd);
    EXPECT_EQ(cellColor(3), even);

    // A record being inserted is drawn in the odd colours; the rows after it shift.
    Ds.Last();
    Ds.Insert(); // before the last row: visible position 3
    EXPECT_EQ(cellColor(3), odd);

    // Entry-form grids colour only the columns in the window colour.
    Ds.Cancel();
    Grid->SetIsActivity(true);
    Grid->ExColumn(4)->SetColor(0x000000FF);
    EXPECT_EQ(cellColor(1), Rgb(0x000000FF));
    Grid->ExColumn(4)->SetColor(gridcolors::clWindow);
    EXPECT_EQ(cellColor(1), even);

    // The selected cell takes the highlight pair.
    Grid->SetIsActivity(false);
    colors.Highlight = 0x00203040;
    Grid->SetRowColors(&colors);
    Grid->SetOptions(Grid->Options() | dgAlwaysShowSelection);
    Ds.SetRecNo(2);
    Grid->SetSelectedIndex(4);
    EXPECT_EQ(cellColor(1), Rgb(colors.Highlight));
    EXPECT_EQ(cellColor(2), odd);

    colors.Colored = false;
    Grid->SetRowColors(&colors);
    EXPECT_EQ(cellColor(2), Rgb(gridcolors::clWindow));
}

TEST_F(GridTest, CellTextShowsLineBreaksAsSpaces)
{
    auto setNote = [&](const QString& v) {
        Ds.First();
        Ds.Edit();
        Ds.FieldByName(QStringLiteral("NOTE"))->SetAsString(v);
        Ds.Post();
    };
    const QRect r = Grid->CellRect(4 + Grid->IndicatorOffset(), Grid->TitleOffset());
    setNote(QStringLiteral("two lines"));
    const QImage oneLine = Shot(Grid).copy(r);
    setNote(QStringLiteral("two\r\nlines"));
    QStringList seen;
    Grid->OnDrawColumnCell = [&](TDBGrid*, const QRect&, int, TColumn* c, TGridDrawState) {
        if (c->FieldName() == QStringLiteral("NOTE") && !c->Field()->IsNull()) seen << c->Field()->AsString();
    };
    const QImage shown = Shot(Grid).copy(r);
    EXPECT_EQ(shown, oneLine);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("two\r\nlines")); // the value keeps its line break
}

TEST_F(GridTest, LayoutFileRestoresWidthsOrderAndVisibility)
{
    QTemporaryDir dir;
    const QString file = GridLayoutFileName(dir.path() + QLatin1Char('/'), QStringLiteral("frmItems"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("/frmItems_DBGrid.ini")));

    Grid->ExColumn(1)->SetWidth(150);
    Grid->ExColumn(3)->SetVisible(false);
    Grid->Columns().Move(2, 0); // NAME, ID, CODE, QTY, NOTE
    Grid->Columns().Move(4, 1); // NAME, NOTE, ID, CODE, QTY
    Grid->SetSortedColumn(3);
    Grid->SetTagSort(1);
    SaveGridLayout(Grid, file);

    const TIniFile ini(file, false);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Width")),
              (QStringList{"NAME", "NOTE", "ID", "CODE", "QTY"}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Index"), QStringLiteral("CODE"), -1), 3);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Width"), QStringLiteral("CODE"), -1), 150);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Sorted"), QStringLiteral("Column"), 0), 3);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Sorted"), QStringLiteral("Tag"), 0), 1);

    // A fresh grid of the same design takes the layout back.
    auto* other = new TNvDBGrid(Window.get());
    AddColumns(other);
    other->ExColumn(3)->SetVisible(false);
    other->SetDataSource(&Source);
    int enters = 0;
    other->OnColEnter = [&](TDBGrid*) { ++enters; };
    LoadGridLayout(other, file);
    EXPECT_EQ(enters, 0);
    ASSERT_TRUE(other->OnColEnter);
    QStringList order;
    for (int i = 0; i < other->Columns().Count(); ++i) {
        TColumn* c = other->Columns().Items(i);
        const TColumn* src = Grid->Columns().Items(i);
        order << c->FieldName();
        EXPECT_EQ(c->Width(), src->Width()) << c->FieldName().toStdString();
        EXPECT_EQ(c->Visible(), src->Visible()) << c->FieldName().toStdString();
        EXPECT_EQ(other->horizontalHeader()->isSectionHidden(i), !c->Visible());
    }
    EXPECT_EQ(order, (QStringList{"NAME", "NOTE", "ID", "CODE", "QTY"}));
    // The load leaves the sort state alone; LoadSortState reads it.
    EXPECT_EQ(other->SortedColumn(), -1);
    other->LoadSortState(file);
    EXPECT_EQ(other->SortedColumn(), 3);
    EXPECT_EQ(other->TagSort(), 1);
}

TEST_F(GridTest, LayoutFileEdgeCases)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("edge_DBGrid.ini"));
    {
        TIniFile ini(file, false);
        ini.WriteInteger(QStringLiteral("Width"), QStringLiteral("GONE"), 70);   // no such field
        ini.WriteInteger(QStringLiteral("Width"), QStringLiteral("name"), 133);  // any letter case
        ini.WriteInteger(QStringLiteral("Width"), QStringLiteral("QTY"), 77);    // index beyond the columns
        ini.WriteInteger(QStringLiteral("Index"), QStringLiteral("name"), 0);
        ini.WriteInteger(QStringLiteral("Index"), QStringLiteral("QTY"), 99);
        ini.WriteInteger(QStringLiteral("Width"), QStringLiteral("CODE"), 60);   // index missing: malformed
        ini.WriteInteger(QStringLiteral("Width"), QStringLiteral("NOTE"), 55);   // never reached
        ini.UpdateFile();
    }
    bool exited = false;
    Grid->OnColExit = [&](TDBGrid*) { exited = true; };
    EXPECT_THROW(LoadGridLayout(Grid, file), Exception);
    EXPECT_FALSE(exited);
    ASSERT_TRUE(Grid->OnColExit); // events restored after the failure
    // NAME moved first; QTY's index beyond the columns was ignored; CODE got its width before
    // the error; NOTE was never reached.
    QStringList order;
    for (int i = 0; i < Grid->Columns().Count(); ++i) order << Grid->Columns().Items(i)->FieldName();
    EXPECT_EQ(order, (QStringList{"NAME", "ID", "CODE", "QTY", "NOTE"}));
    EXPECT_EQ(GetGridColumn(Grid, 0)->Width(), 133);
    EXPECT_EQ(GetGridColumn(Grid, 2)->Width(), 60);
    EXPECT_EQ(GetGridColumn(Grid, 3)->Width(), 77);
    EXPECT_EQ(GetGridColumn(Grid, 4)->Width(), 100);

    // A missing file changes nothing.
    EXPECT_NO_THROW(LoadGridLayout(Grid, dir.filePath(QStringLiteral("none.ini"))));
    Grid->LoadSortState(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(Grid->SortedColumn(), -1);
    EXPECT_EQ(Grid->TagSort(), 0);
}

// The columns a grid shows: one per field while the window adds none (also after the dataset is
// opened again); only those the window adds once it adds one, whether it adds them before the
// dataset opens or after; kept with their widths and order through closing, reopening and a
// refresh, and restored from the layout file of a grid built the same way after it opened.
TEST_F(GridTest, ColumnsAreTheFieldsUntilTheWindowAddsItsOwn)
{
    const auto fields = [](TDBGrid* g) {
        QStringList out;
        for (int i = 0; i < g->Columns().Count(); ++i)
            out << g->Columns().Items(i)->FieldName() + QLatin1Char(':') + QString::number(g->Columns().Items(i)->Width());
        return out;
    };
    const auto names = [](TDBGrid* g) {
        QStringList out;
        for (int i = 0; i < g->Columns().Count(); ++i)
            out << g->Columns().Items(i)->FieldName();
        return out;
    };
    const QStringList all{"ID", "CODE", "NAME", "QTY", "NOTE"};
    const auto reopen = [this] {
        Ds.Close();
        Ds.Open();
        QApplication::processEvents();
    };

    // No columns added: every field, again after the dataset is reopened, and drawn.
    auto* automatic = new TNvDBGrid(Window.get());
    automatic->SetDataSource(&Source);
    EXPECT_EQ(names(automatic), all);
    reopen();
    EXPECT_EQ(names(automatic), all);
    EXPECT_EQ(automatic->model()->columnCount(), all.size());

    // Columns added after the dataset opened: only those, however often it reopens or refreshes.
    auto* chosen = new TNvDBGrid(Window.get());
    chosen->SetDataSource(&Source);
    ASSERT_EQ(names(chosen), all);
    for (const auto& [field, width] : {std::pair{"NAME", 140}, std::pair{"CODE", 70}}) {
        TColumn* c = chosen->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetWidth(width);
    }
    const QStringList mine{"NAME:140", "CODE:70"};
    EXPECT_EQ(fields(chosen), mine);
    EXPECT_EQ(chosen->model()->columnCount(), 2);
    reopen();
    EXPECT_EQ(fields(chosen), mine);
    Ds.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(fields(chosen), mine);
    EXPECT_EQ(chosen->horizontalHeader()->sectionSize(0), 140);
    EXPECT_EQ(names(automatic), all) << "a grid without columns of its own still shows every field";

    // Added after a reopen (the field columns rebuilt): again only those.
    auto* late = new TNvDBGrid(Window.get());
    late->SetDataSource(&Source);
    reopen();
    ASSERT_EQ(names(late), all);
    late->Columns().Add()->SetFieldName(QStringLiteral("QTY"));
    EXPECT_EQ(names(late), QStringList{"QTY"});

    // The clerk's widths and order in a layout file come back to a grid built the same way.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("chosen_DBGrid.ini"));
    chosen->Columns().Items(1)->SetWidth(95);
    chosen->Columns().Move(1, 0);
    SaveGridLayout(chosen, file);
    auto* again = new TNvDBGrid(Window.get());
    again->SetDataSource(&Source);
    for (const char* field : {"NAME", "CODE"})
        again->Columns().Add()->SetFieldName(QString::fromLatin1(field));
    LoadGridLayout(again, file);
    EXPECT_EQ(fields(again), (QStringList{"CODE:95", "NAME:140"}));
    reopen();
    EXPECT_EQ(fields(again), (QStringList{"CODE:95", "NAME:140"}));
}

TEST_F(GridTest, SelectColumnByFieldName)
{
    EXPECT_EQ(SelectGridColumnByField(Grid, QStringLiteral("qty")), GetGridColumn(Grid, 3));
    EXPECT_EQ(Grid->SelectedIndex(), 3);
    EXPECT_EQ(SelectGridColumnByField(Grid, QStringLiteral("MISSING")), nullptr);
    EXPECT_EQ(Grid->SelectedIndex(), 3);
    EXPECT_EQ(GetGridInplaceEditor(Grid), nullptr);
}

// A number's cell keeps what is typed: a key dropped as it is typed would make another number
// of it ("12a.5" is no 12.5). Enter refuses a text that is no number with a message and the
// field keeps its value; a number is taken.
TEST_F(GridTest, NumericColumnsRefuseWhatIsNoNumber)
{
    SelectGridColumnByField(Grid, QStringLiteral("QTY"));
    KeyClick(Grid, Qt::Key_F2);
    EXPECT_NE(dynamic_cast<TNvDBGridInplaceEdit*>(GetGridInplaceEditor(Grid)), nullptr);
    KeyClick(Grid->InplaceEditor(), Qt::Key_Escape);
    const struct Case {
        const char* typed;
        bool number;
    } cases[] = {
        {"12a.5", false}, {"+7x", false}, {"1..2", false}, {"25OO000", false}, {"1.12345", false},
        {"9e2", false},   {"-3", true},   {"1.5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Errors.clear();
        const QString before = Ds.FieldByName(QStringLiteral("QTY"))->AsString();
        KeyClick(Grid, Qt::Key_F2);
        ASSERT_TRUE(Grid->EditorMode());
        Grid->InplaceEditor()->clear();
        Type(Grid, QString::fromLatin1(c.typed));
        EXPECT_EQ(Grid->InplaceEditor()->text(), QString::fromLatin1(c.typed));
        KeyClick(Grid->InplaceEditor(), Qt::Key_Return);
        if (c.number) {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
            EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_EQ(Errors.size(), 1);
            EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), before);
        }
        for (int i = 0; i < 2 && (Grid->EditorMode() || Ds.State() != TDataSetState::dsBrowse); ++i)
            KeyClick(Grid->EditorMode() ? static_cast<QWidget*>(Grid->InplaceEditor()) : Grid, Qt::Key_Escape);
        if (Ds.State() != TDataSetState::dsBrowse)
            Ds.Cancel();
        EXPECT_FALSE(Grid->EditorMode());
    }
    // Letters typed and the edit left with Esc: the value before comes back, nothing is refused.
    {
        Errors.clear();
        const QString before = Ds.FieldByName(QStringLiteral("QTY"))->AsString();
        KeyClick(Grid, Qt::Key_F2);
        ASSERT_TRUE(Grid->EditorMode());
        Grid->InplaceEditor()->clear();
        Type(Grid, QStringLiteral("25OO000"));
        KeyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        if (Grid->EditorMode())
            KeyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        KeyClick(Grid, Qt::Key_Escape);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_FALSE(Grid->EditorMode());
        EXPECT_EQ(Ds.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), before);
    }
    // Text columns take letters.
    SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    KeyClick(Grid, Qt::Key_F2);
    Grid->InplaceEditor()->clear();
    Type(Grid, QStringLiteral("Kiwi"));
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("Kiwi"));
}

TEST_F(GridTest, EditInPlaceAndPost)
{
    Ds.Locate(QStringLiteral("CODE"), Variant(QStringLiteral("B-01")));
    SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    // Typing in the grid opens the editor with the first character.
    Type(Grid, QStringLiteral("G"));
    ASSERT_TRUE(Grid->EditorMode());
    Type(Grid, QStringLiteral("rape"));
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("Grape"));
    EXPECT_EQ(Ds.State(), TDataSetState::dsEdit);
    KeyClick(Grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Grape"));
    // Moving down posts the record.
    KeyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(Ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(CurrentCode(), QStringLiteral("C-01"));
    TIBQuery q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select TAXNAME as NAME from TAX where TAXID = 2"));
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Grape"));

    // Esc puts the cell back as it was, a second one drops the edit of the row.
    SelectGridColumnByField(Grid, QStringLiteral("QTY"));
    KeyClick(Grid, Qt::Key_F2);
    Grid->InplaceEditor()->clear();
    Type(Grid, QStringLiteral("42"));
    KeyClick(Grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), QStringLiteral("1"));
    KeyClick(Grid, Qt::Key_Escape);
    EXPECT_EQ(Ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("QTY"))->AsString(), QStringLiteral("1"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridTest, KeyRulesOfTheGrid)
{
    testsupport::ScriptedDialogs dialogs; // the program's grid never asks
    Ds.First();
    KeyClick(Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Ds.RecordCount(), 4);
    EXPECT_TRUE(dialogs.Questions().empty());

    // Down at the last record appends a row; Up from an untouched appended row drops it.
    Ds.Last();
    KeyClick(Grid, Qt::Key_Down);
    EXPECT_EQ(Ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid->RowCount(), 5 + Grid->TitleOffset());
    KeyClick(Grid, Qt::Key_Up);
    EXPECT_EQ(Ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Grid->RowCount(), 4 + Grid->TitleOffset());

    // Tab walks the columns, then wraps to the next record.
    Ds.First();
    Grid->SetSelectedIndex(3);
    KeyClick(Grid, Qt::Key_Tab);
    EXPECT_EQ(Grid->SelectedIndex(), 4);
    KeyClick(Grid, Qt::Key_Tab);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    EXPECT_EQ(CurrentCode(), QStringLiteral("B-01"));

    // F2 sets the caret flag; the editor then shows with the caret at the end.
    SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    KeyClick(Grid, Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_FALSE(Grid->InplaceEditor()->hasSelectedText());
    EXPECT_EQ(Grid->InplaceEditor()->cursorPosition(), QStringLiteral("Apple").length());
    KeyClick(Grid->InplaceEditor(), Qt::Key_Escape);

    // Past the last column of the last row, a typed cell is taken and a new row opens at the
    // first column; Tab on that untouched new row leaves it as it is.
    Ds.Last();
    SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    Type(Grid, QStringLiteral("Ceri"));
    ASSERT_TRUE(Grid->EditorMode());
    for (int i = 0; i < 3; ++i)
        KeyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Ds.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Grid->SelectedIndex(), 0);
    EXPECT_EQ(Grid->RowCount(), 5 + Grid->TitleOffset());
    KeyClick(Grid, Qt::Key_Tab);
    KeyClick(Grid, Qt::Key_Tab);
    Grid->SetSelectedIndex(4);
    KeyClick(Grid, Qt::Key_Tab);
    EXPECT_EQ(Grid->RowCount(), 5 + Grid->TitleOffset()) << "an untouched new row opens no other";
    KeyClick(Grid, Qt::Key_Up);
    EXPECT_EQ(Ds.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Ceri"));
    EXPECT_EQ(CurrentCode(), QStringLiteral("D-01"));
}

// The grid focused while its cell editor is open (by the window after a refused save, by the
// window coming back): the keys go on reaching the editor, Backspace and the caret included.
// Closing the editor leaves the focus on the grid.
TEST_F(GridTest, FocusGivenToTheGridGoesOnToItsOpenEditor)
{
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QWidget other;
    other.resize(100, 60);
    const std::function<void()> focusAgain[] = {
        [&] { Grid->setFocus(Qt::OtherFocusReason); },
        [&] {
            // Another window in between; the grid's window comes back with the grid focused.
            Grid->setFocus(Qt::OtherFocusReason);
            other.show();
            QApplication::setActiveWindow(&other);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            QApplication::setActiveWindow(Window.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
            other.hide();
        },
    };
    int step = 0;
    for (const auto& again : focusAgain) {
        SCOPED_TRACE(step++);
        Ds.First();
        SelectGridColumnByField(Grid, QStringLiteral("NAME"));
        Grid->setFocus(Qt::OtherFocusReason);
        KeyClick(Grid, Qt::Key_F2);
        ASSERT_TRUE(Grid->EditorMode());
        ASSERT_EQ(QApplication::focusWidget(), Grid->InplaceEditor());
        again();
        QApplication::processEvents();
        ASSERT_TRUE(Grid->EditorMode());
        ASSERT_EQ(QApplication::focusWidget(), Grid->InplaceEditor());
        // "Pear", the caret at its end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        for (QChar ch : QStringLiteral("ach"))
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("Peach"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(Grid->EditorMode());
        EXPECT_EQ(QApplication::focusWidget(), Grid);
        EXPECT_EQ(Ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Peach"));
        KeyClick(Grid, Qt::Key_Escape);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(GridTest, ClickOnACellMovesTheRecordAndTheColumn)
{
    Ds.First();
    QPoint at;
    QWidget* cells = MouseTarget(Grid, 2 + Grid->IndicatorOffset(), 2 + Grid->TitleOffset(), at);
    SendMouse(cells, QEvent::MouseButtonPress, at);
    SendMouse(cells, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(CurrentCode(), QStringLiteral("C-01"));
    EXPECT_EQ(Grid->SelectedIndex(), 2);
    EXPECT_TRUE(Grid->CaretFlag()); // every release sets it
}

TEST(GridFolders, AppDataFolderIsMadeUnderTheUserDataFolder)
{
    QTemporaryDir home;
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    const QString folder = GetAppDataFolder(QStringLiteral("/unused/"));
    if (old.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", old);
    EXPECT_EQ(folder, home.path() + QStringLiteral("/data/KESTROVA5/"));
    EXPECT_TRUE(QDir(folder).exists());
}

TEST_F(GridTest, PlainGridAsksBeforeDeleting)
{
    auto* plain = new TDBGrid(Window.get());
    plain->SetDataSource(&Source);
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    dialogs.Answer(mrOk);
    KeyClick(plain, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Ds.RecordCount(), 4);
    KeyClick(plain, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Ds.RecordCount(), 3);
    EXPECT_EQ(dialogs.Messages(), (QStringList{"Delete record?", "Delete record?"}));
}

TEST_F(GridTest, TypeAheadFromTheColumnList)
{
    TnvExColumn* name = SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    name->SetUseAutoSearch(true);
    name->SetAutoSearchList({QStringLiteral("Banana"), QStringLiteral("Blackberry")});
    KeyClick(Grid, Qt::Key_F2);
    Grid->InplaceEditor()->clear();
    Type(Grid, QStringLiteral("Bl"));
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("Blackberry"));
    EXPECT_TRUE(IsGridEditTextListed(Grid));
    KeyClick(Grid->InplaceEditor(), Qt::Key_Return);
    EXPECT_EQ(Ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Blackberry"));
    KeyClick(Grid, Qt::Key_F2);
    Grid->InplaceEditor()->clear();
    Type(Grid, QStringLiteral("Zz"));
    EXPECT_FALSE(IsGridEditTextListed(Grid));
    // Without a code list there is no database check.
    EXPECT_TRUE(IsGridEditTextKnown(Grid));
}

TEST_F(GridTest, ScrollBarForcing)
{
    const struct Case {
        TScrollBarStatus status;
        int rows; // rows in the table
        bool visible;
    } cases[] = {{sbAlways, 4, true}, {sbNone, 60, false}, {sbNormal, 60, true}, {sbNormal, 4, false}};
    for (int i = 5; i <= 60; ++i)
        InsertItem(i, qPrintable(QStringLiteral("X-%1").arg(i)), "Extra", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        Ds.Close();
        Ds.SelectSQL()[2] = QStringLiteral("order by ID rows %1").arg(c.rows);
        Ds.Open();
        Grid->SetVScrollBarStatus(c.status);
        QApplication::processEvents();
        EXPECT_EQ(Grid->verticalScrollBar()->isVisible(), c.visible);
    }
}

TEST_F(GridTest, BitmapsOfTheColumns)
{
    QPixmap pm(8, 8);
    pm.fill(Qt::red);
    QPixmap own(4, 4);
    own.fill(Qt::blue);
    Grid->ExColumn(1)->SetBitmap(own);
    Grid->SetBitmap(pm);
    EXPECT_EQ(Grid->ExColumn(1)->Bitmap().width(), 4);
    EXPECT_EQ(Grid->ExColumn(2)->Bitmap().width(), 8);
    // A column made later takes the grid's image too.
    auto* added = static_cast<TnvExColumn*>(Grid->Columns().Add());
    EXPECT_EQ(added->Bitmap().width(), 8);
    ASSERT_NE(added->AutoSearchList(), nullptr);

    auto* copy = static_cast<TnvExColumn*>(Grid->Columns().Add());
    copy->Assign(*Grid->ExColumn(2));
    EXPECT_EQ(copy->FieldName(), QStringLiteral("NAME"));
    EXPECT_EQ(copy->OrderSQLDesc(), QStringLiteral("NAME desc"));
}

} // namespace

// The open editor stays on its own cell while the grid scrolls sideways and while a column is
// widened or narrowed (by the program or by dragging the title's edge): never over a neighbour.
TEST_F(GridTest, OpenEditorFollowsItsCellThroughScrollAndResize)
{
    // Wide enough that the grid scrolls sideways.
    Grid->Columns().Items(3)->SetWidth(400);
    QApplication::processEvents();
    ASSERT_GT(Grid->horizontalScrollBar()->maximum(), 0);
    Ds.Locate(QStringLiteral("CODE"), Variant(QStringLiteral("B-01")));
    SelectGridColumnByField(Grid, QStringLiteral("NAME"));
    KeyClick(Grid, Qt::Key_F2);
    ASSERT_TRUE(Grid->EditorMode());
    QWidget* editor = Grid->InplaceEditor();
    ASSERT_TRUE(editor->isVisible());
    const int column = Grid->SelectedIndex();
    ASSERT_EQ(editor->parentWidget(), Grid->viewport());
    const auto cellOfEditor = [&] {
        // the cell inside its grid lines, in the coordinates of the cells' area
        const int row = Grid->Row() - Grid->TitleOffset();
        const int line = Grid->showGrid() ? 1 : 0;
        return QRect(Grid->columnViewportPosition(column), Grid->rowViewportPosition(row),
                     Grid->columnWidth(column) - line, Grid->rowHeight(row) - line);
    };
    // on its cell from the moment it shows
    EXPECT_EQ(editor->geometry(), cellOfEditor());

    const struct { const char* what; std::function<void()> act; } steps[] = {
        {"scrolled right", [&] { Grid->horizontalScrollBar()->setValue(Grid->horizontalScrollBar()->maximum()); }},
        {"scrolled back", [&] { Grid->horizontalScrollBar()->setValue(0); }},
        {"column before widened by the program", [&] { Grid->Columns().Items(1)->SetWidth(150); }},
        {"own column narrowed by the title", [&] { Grid->horizontalHeader()->resizeSection(column, 70); }},
        {"column before narrowed by the title", [&] { Grid->horizontalHeader()->resizeSection(1, 50); }},
        {"scrolled a little", [&] { Grid->horizontalScrollBar()->setValue(30); }},
    };
    for (const auto& s : steps) {
        s.act();
        // right after the change, and once the view has laid itself out again
        EXPECT_EQ(editor->geometry(), cellOfEditor()) << s.what << " (at once)";
        QApplication::processEvents();
        EXPECT_EQ(editor->geometry(), cellOfEditor()) << s.what;
        EXPECT_TRUE(Grid->EditorMode()) << s.what;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A column whose width nobody set starts wide enough for what its field holds: a ledger's
// amount, a key, a date; a short text field keeps a short column.
TEST_F(GridTest, AColumnWithoutAWidthShowsTheWholeValueOfItsField)
{
    TMemTable table;
    table.AddField(QStringLiteral("BALANCE"), TFieldType::ftBCD, 4)->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    table.AddField(QStringLiteral("ACCOUNTID"), TFieldType::ftInteger);
    table.AddField(QStringLiteral("POSTED"), TFieldType::ftDate);
    table.AddField(QStringLiteral("CODE"), TFieldType::ftString, 3);
    table.Open();
    table.Append();
    table.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(Currency::FromRaw(-555'000'000'000'0000LL));
    table.FieldByName(QStringLiteral("ACCOUNTID"))->SetAsInteger(12345678);
    table.FieldByName(QStringLiteral("POSTED"))->SetAsDateTime(EncodeDate(2026, 12, 31));
    table.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("IDR"));
    table.Post();
    TDataSource source(&table);
    TNvDBGrid grid;
    for (const char* name : {"BALANCE", "ACCOUNTID", "POSTED", "CODE"})
        static_cast<TnvExColumn*>(grid.Columns().Add())->SetFieldName(QString::fromLatin1(name));
    grid.SetDataSource(&source);
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        TColumn* column = grid.Columns().Items(i);
        const QString shown = column->Field()->DisplayText();
        const int needed = QFontMetrics(column->Font()).horizontalAdvance(shown);
        EXPECT_GE(column->Width(), needed) << column->FieldName().toStdString() << " shows " << shown.toStdString();
        EXPECT_LT(column->Width(), 4 * needed + 60) << column->FieldName().toStdString();
    }
    grid.SetDataSource(nullptr);
}
