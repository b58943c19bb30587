// Grid routines of forms (Enter navigation, the search-list message, column fitting, item
// pictures) and the printer keeper that gives every form its own printer and paper.
#include "ui/NvPrinter.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "report/PreparedPages.h"
#include "settings/Registry.h"
#include "ui/NvDBGrid.h"
#include "ui/NvFormProp.h"
#include "vcl/Messages.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace formroutinestest {

// A grid over an in-memory table with three columns (the middle one hidden when asked).
struct GridBench {
    // Row i holds ITEMNO "I-(i+1)" and QTY i, so three rows give I-1 to I-3 with quantities 0 to
    // 2. ITEMRESERVED1 stays empty. The tags matter to the editing and search tests: 1, 2 and, for
    // QTY, the untouched 0.
    explicit GridBench(int rows, bool hideMiddle = false)
    {
        table.AddField(QStringLiteral("ITEMNO"), TFieldType::ftString, 20)->SetTag(1);
        table.AddField(QStringLiteral("ITEMRESERVED1"), TFieldType::ftString, 20)->SetTag(2);
        table.AddField(QStringLiteral("QTY"), TFieldType::ftInteger);
        table.Open();
        for (int i = 0; i < rows; ++i) {
            table.Append();
            table.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("I-%1").arg(i + 1));
            table.FieldByName(QStringLiteral("QTY"))->SetAsInteger(i);
            table.Post();
        }
        // Appending leaves the table on the last row; the tests count from the first.
        table.First();
        grid.setObjectName(QStringLiteral("DBGrid1"));
        for (const char* name : {"ITEMNO", "ITEMRESERVED1", "QTY"})
            grid.Columns().Add()->SetFieldName(QLatin1String(name));
        grid.SetDataSource(&source);
        // Hiding a column does not renumber the others: QTY keeps index 2.
        grid.Columns().Items(1)->SetVisible(!hideMiddle);
        grid.resize(400, 200);
    }
    // The order of these members matters: the source is built on the table's address, and
    // destruction runs backwards, so the grid goes before the source and the source before the
    // table.
    TMemTable table;
    TDataSource source{&table};
    TNvDBGrid grid;
};

TEST(FormRoutines, GridGotoNextCell)
{
    struct Case {
        int rows;
        bool hideMiddle;
        int startRecNo;
        int startCol;
        int expectCol;
        int expectRecNo;  // 0: a new record is being appended
        int expectRows;
    };
    const Case cases[] = {
        {3, false, 1, 0, 1, 1, 3},  // next column of the row
        {3, true, 1, 0, 2, 1, 3},   // hidden columns are skipped
        {3, true, 2, 2, 0, 3, 3},   // last column: first column of the next record
        {3, false, 3, 2, 0, 0, 3},  // last column of the last record: a record is appended
    };
    for (const Case& c : cases) {
        // Each case gets its own bench, because the last one leaves a record being inserted.
        GridBench bench(c.rows, c.hideMiddle);
        bench.table.SetRecNo(c.startRecNo);
        bench.grid.SetSelectedIndex(c.startCol);
        GridGotoNextCell(&bench.grid);
        EXPECT_EQ(bench.grid.SelectedIndex(), c.expectCol) << c.startRecNo << "/" << c.startCol;
        // The appended record is not posted yet, so the state is checked instead of a record
        // number.
        if (c.expectRecNo == 0)
            EXPECT_EQ(bench.table.State(), TDataSetState::dsInsert);
        else {
            EXPECT_EQ(bench.table.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(bench.table.RecNo(), c.expectRecNo);
        }
    }
}

TEST(FormRoutines, BeginGridCellEditOnlyForTaggedFields)
{
    GridBench bench(2);
    bench.grid.SetOptions(bench.grid.Options() | dgEditing);
    bench.grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bench.grid));
    bench.grid.SetSelectedIndex(2); // QTY has tag 0
    BeginGridCellEdit(&bench.grid);
    EXPECT_FALSE(bench.grid.EditorMode());
    bench.grid.SetSelectedIndex(0);
    BeginGridCellEdit(&bench.grid);
    ASSERT_TRUE(bench.grid.EditorMode());
    // The editor opens with the whole text selected, so the first typed character replaces it.
    EXPECT_EQ(bench.grid.InplaceEditor()->selectedText(), QStringLiteral("I-1"));
}

TEST(FormRoutines, PostGridSearchKey)
{
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        // The switch must be on for the cases below; the end of the test turns it off to see the
        // posting stop.
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), true);
    }
    GridBench bench(2);
    bench.grid.SetOptions(bench.grid.Options() | dgEditing);
    bench.grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bench.grid));

    QObject window;
    std::vector<std::pair<WPARAM, LPARAM>> received;
    const HWND handle = RegisterWindow(&window, [&](const TMessageEvent& m) {
        // Other messages to the window are ignored, so the counts below cover the search message
        // alone.
        if (m.Msg == WM_NV_SHOWSEARCHFORM)
            received.emplace_back(m.WParam, m.LParam);
    });

    struct Case { int column; const char* editorText; bool selectAll; bool posted; };
    const Case cases[] = {
        {0, "", false, true},          // empty editor
        {0, "I-1", true, true},        // whole text selected
        {0, "I-", false, false},       // text being typed
        {1, "", false, false},         // a RESERVED field
        {2, "", false, false},         // tag 0
    };
    for (const Case& c : cases) {
        // Closing the editor first makes every case open it afresh on its own column.
        bench.grid.HideEditor();
        bench.grid.SetSelectedIndex(c.column);
        // Editor mode is set directly because BeginGridCellEdit refuses a field with tag 0, and
        // the QTY case needs an editor too.
        bench.grid.SetEditorMode(true);
        ASSERT_NE(bench.grid.InplaceEditor(), nullptr);
        bench.grid.InplaceEditor()->setText(QLatin1String(c.editorText));
        if (c.selectAll)
            bench.grid.InplaceEditor()->selectAll();
        else
            bench.grid.InplaceEditor()->deselect();
        received.clear();
        // The kind is 1 for ITEMNO, 2 for ITEMRESERVED1 and 0 for QTY. The reserved field is
        // refused although its tag is not 0, so the tag alone does not decide.
        const int kind = bench.grid.SelectedField()->Tag();
        EXPECT_EQ(PostGridSearchKey(handle, kind, &bench.grid), c.posted) << c.column << c.editorText;
        // The message is posted, not sent: it arrives only when the event queue runs. Without this
        // step the refused cases would pass without proving anything.
        QCoreApplication::processEvents();
        if (c.posted) {
            ASSERT_EQ(received.size(), 1u);
            // Both parameters carry the field's tag, so ITEMNO gives 1 and 1.
            EXPECT_EQ(received[0].first, kind);
            EXPECT_EQ(received[0].second, kind);
        } else
            EXPECT_TRUE(received.empty());
    }

    // Switched off, nothing is posted.
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), false);
    }
    // The same state as the first case, column 0 with an empty editor, which did post; only the
    // switch differs.
    bench.grid.SetSelectedIndex(0);
    bench.grid.InplaceEditor()->clear();
    EXPECT_FALSE(PostGridSearchKey(handle, 1, &bench.grid));
    // The stored switch outlives this test, so it is turned on again.
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), true);
}

// The width is design * room / sum, rounded to the nearest whole number: 100 * 500 / 250 = 200,
// and 80 * 500 / 330 = 121.2 gives 121.
TEST(FormRoutines, FittedColumnWidths)
{
    struct Case { int design; int room; int sum; int expected; };
    const Case cases[] = {
        {100, 500, 250, 200}, {150, 500, 250, 300},
        {1, 5, 2, 2},          // 2.5 -> 2 (halves to even)
        {3, 5, 2, 8},          // 7.5 -> 8
        {80, 500, 330, 121}, {90, 500, 330, 136},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedColumnWidth(c.design, c.room, c.sum), c.expected) << c.design << "/" << c.sum;
}

TEST(FormRoutines, FitFormGridColumns)
{
    QWidget form;
    // The form owns the property object and the grid through their parent. The routines below are
    // handed only the form.
    auto* property = new TNvFormProperty(&form);
    auto* grid = new TNvDBGrid(&form);
    // The widths expected below share out 500 of these 530 pixels.
    grid->setFixedWidth(530);
    for (int w : {100, 150, 70}) {
        auto* column = static_cast<TnvExColumn*>(grid->Columns().Add());
        column->SetFieldName(QStringLiteral("F%1").arg(w));
        column->SetWidth(w);
    }
    // A hidden column is left out of the sum: 100 + 150 = 250. Counting its 70 as well would give
    // the first column 100 * 500 / 320 = 156 instead of 200.
    grid->Columns().Items(2)->SetVisible(false);
    // Has to run before any fitting, which overwrites the current widths; later fits start again
    // from the widths stored here.
    StoreFormGridDesignWidths(&form);
    EXPECT_EQ(grid->ExColumn(0)->DesignWidth(), 100);

    // The user's saved widths rule.
    property->SetSaveGridColumns(true);
    // This skipped call must not use up the key -1, since the next call with the same key is
    // expected to fit.
    FitFormGridColumns(&form, -1);
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 100);

    property->SetSaveGridColumns(false);
    FitFormGridColumns(&form, -1);
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 200);
    EXPECT_EQ(grid->Columns().Items(1)->Width(), 300);
    EXPECT_EQ(grid->Columns().Items(2)->Width(), 70); // hidden columns stay
    EXPECT_EQ(grid->DesignID(), -1);

    // The same key fits once; a new key fits again.
    grid->Columns().Items(0)->SetWidth(50);
    FitFormGridColumns(&form, -1);
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 50);
    // Fitting starts from the design width 100 and not from the current 50, hence 200 once more.
    FitFormGridColumns(&form, 7);
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 200);
    EXPECT_EQ(grid->DesignID(), 7);

    // Design widths filling the room: nothing changes.
    grid->ExColumn(0)->SetDesignWidth(300);
    grid->ExColumn(1)->SetDesignWidth(200);
    grid->Columns().Items(0)->SetWidth(10);
    FitGridColumns(grid);
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 10);
}

TEST(FormRoutines, ShowItemImageFromGrid)
{
    std::vector<QString> shown;
    // The handler is global and this one refers to a local vector, so the previous one must be put
    // back before the test returns.
    TShowItemImageProc previous = SetShowItemImageProc([&](const QString& item) { shown.push_back(item); });
    TNvDBGrid grid;
    for (const char* name : {"ITEMNO", "itemimage"})
        grid.Columns().Add()->SetFieldName(QLatin1String(name));
    grid.SetSelectedIndex(1);

    ShowItemImageFromGrid(grid.Columns().Items(0), QStringLiteral("A1")); // other column
    ShowItemImageFromGrid(grid.Columns().Items(1), QString());            // no item
    EXPECT_TRUE(shown.empty());
    ShowItemImageFromGrid(grid.Columns().Items(1), QStringLiteral("A1"));
    // With no column given there is nothing to compare, and the item is shown at once.
    ShowItemImageFromGrid(nullptr, QStringLiteral("B2"));
    EXPECT_EQ(shown, (std::vector<QString>{QStringLiteral("A1"), QStringLiteral("B2")}));
    SetShowItemImageProc(std::move(previous));
}

// ---------------------------------------------------------------- printer keeper

TfrxPreparedPages OnePage()
{
    TfrxPreparedPages pages;
    pages.AddPage();
    return pages;
}

TEST(FormPrinter, EachFormKeepsItsOwnPrinterAndPaper)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The engine's setup is shared by all forms and tests, so it is reset before use.
    ReportEnginePrinter() = TNvPageInfo{};
    QObject formA, formB;
    auto* reportA = new TNvFormReport(&formA);
    auto* reportB = new TNvFormReport(&formB);
    TNvPrinter printerA, printerB;
    printerA.AttachAll(&formA);
    printerB.AttachAll(&formB);

    // The measures are those of the upright sheet, 148 by 210; landscape swaps them, so the
    // printed page below is 210 wide and 148 high.
    const TNvPageInfo a5Landscape{QString(), TPrinterOrientation::poLandscape, 11, 148, 210, 2};
    const TNvPageInfo letter{QString(), TPrinterOrientation::poPortrait, 1, 216, 279, 0};
    // Returning true accepts the setup, and the form's keeper takes it over.
    ASSERT_TRUE(reportA->PageSetup([&](TNvPageInfo& setup) { setup = a5Landscape; return true; }));
    ASSERT_TRUE(reportB->PageSetup([&](TNvPageInfo& setup) { setup = letter; return true; }));
    EXPECT_EQ(printerA.PaperSize, 11);
    EXPECT_EQ(printerB.PaperSize, 1);

    // Form A prints again with its own choice, although B set the engine up last.
    TfrxPreparedPages pages = OnePage();
    // The setup is written into the pages as well, which is why their paper size can be read
    // afterwards.
    reportA->Print(pages, dir.filePath(QStringLiteral("a.pdf")));
    EXPECT_EQ(reportA->LastPrinted(), a5Landscape);
    EXPECT_EQ(pages.Page(0).PaperWidth, 210.0);
    EXPECT_EQ(pages.Page(0).PaperHeight, 148.0);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size() > 0);
    reportB->Print(pages, dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_EQ(reportB->LastPrinted(), letter);

    // The page-setup dialog starts from the form's own setup.
    TNvPageInfo seen;
    // Returning false cancels the dialog; the callback still receives the form's own setup, not
    // the letter paper printed last.
    reportA->PageSetup([&](TNvPageInfo& setup) { seen = setup; return false; });
    EXPECT_EQ(seen, a5Landscape);

    // A keeper that never took a setup leaves the engine's alone.
    TNvPrinter fresh;
    fresh.SyncPrinterSettings(true);
    // The cancelled dialog above had already put form A's setup into the engine, so that is what
    // must still be there.
    EXPECT_EQ(ReportEnginePrinter(), a5Landscape);
    EXPECT_FALSE(fresh.Kept());
}

TEST(FormPrinter, PrintFailureShowsPrinterNotReady)
{
    ReportEnginePrinter() = TNvPageInfo{};
    QObject form;
    auto* report = new TNvFormReport(&form);
    TNvPrinter printer;
    printer.Attach(report);
    TfrxPreparedPages pages = OnePage();
    // Caught by hand, as the message is examined too.
    try {
        report->Print(pages, QStringLiteral("/nonexistent-folder-kestrova/x/out.pdf"));
        // Reached only if nothing was thrown; FAIL also leaves the test.
        FAIL() << "printing into a missing folder succeeded";
    } catch (const ENvPrinterError& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::STR_PRINTERNOTREADY.Text());
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("KESTROVA can not print due to a problem with the current printer setup.\r\n")));
    }
    // Without the keeper the engine's own failure comes through.
    QObject other;
    // The same failing path, but no keeper is attached to this report to turn the error into
    // ENvPrinterError.
    auto* plain = new TNvFormReport(&other);
    EXPECT_THROW(plain->Print(pages, QStringLiteral("/nonexistent-folder-kestrova/x/out.pdf")), EInOutError);
}

} // namespace formroutinestest
