// The report engine over a real company table: grouped reports built in code and from layout
// files, checked item by item in the prepared pages.

#include "support/CompanyFixture.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Currency.h"
#include "rtl/Format.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Three regions of 40 rows. RegionOf and the loops over g * 40 rest on this split, as do the
// expected counts of 40, so another number here needs changes there too.
constexpr int kRows = 120;

// The region names are in alphabetical order as the ids rise, so rows sorted by id come grouped by
// region, and a query sorted by REGION gives the same order.
QString RegionOf(int i)
{
    return i <= 40 ? QStringLiteral("East") : i <= 80 ? QStringLiteral("North") : QStringLiteral("West");
}

// Raw units are ten-thousandths, so 75000 is 7.50. Row 40 is exactly 300.00, row 106 is 795.00 and
// row 107 is 802.50, the values on which the comparisons with 300 and 800 below turn. The regions
// sum to 6,150.00, 18,150.00 and 30,150.00.
Currency AmountOf(int i)
{
    return Currency::FromRaw(int64_t(i) * 75000); // 7.50 per step
}

// Only row 5 gets a text longer than its memo is wide; it stands at index 4 in the item lists, and
// the rows beside it show the normal height.
QString NoteOf(int i)
{
    if (i == 5)
        return QStringLiteral("A long note that does not fit on one line of the column and has to wrap over "
                              "several lines: memo and band grow.");
    return QStringLiteral("Note %1").arg(i);
}

// The sales rows as the reports read them: ID, REGION, ITEM, QTR ("Q1"/"Q2"), NOTE and AMOUNT
// with two decimals; `sql` names them as the table SALES.
QString SalesSql(const QString& sql)
{
    // Built once and put in place of the words FROM SALES, matched by exact case. The alias SALES
    // after the bracket keeps column references valid, so a test can write its query as if such a
    // table existed.
    static const QString sales = QStringLiteral(
        "(SELECT C.CURRENCYID AS ID, C.CURRENCYSYMBOL AS REGION, C.CURRENCYNAME AS ITEM, "
        "CAST('Q' || C.BRANCHCODEID AS VARCHAR(2)) AS QTR, P.DESCRIPTION AS NOTE, "
        "CAST(C.EXCHANGERATE AS NUMERIC(15,2)) AS AMOUNT "
        "FROM CURRENCY C JOIN PROJECTCOST P ON P.ID = C.CURRENCYID) SALES");
    QString out = sql;
    return out.replace(QStringLiteral("FROM SALES"), QStringLiteral("FROM ") + sales);
}

class ReportLayoutTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the inherited members used below are ready only
        // after it.
        CompanyTest::SetUp();
        // The sales rows live in the company's own tables: a currency row per sale (region in
        // its symbol, item in its name, quarter in its branch, amount in its rate) and a project
        // cost row of the same id for the note.
        TIBSQL cur;
        cur.SetDatabase(Db.get());
        cur.SetTransaction(Tr.get());
        cur.SetSQLText(QStringLiteral("INSERT INTO CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE, "
                                      "BRANCHCODEID) VALUES (:ID, :ITEM, :REGION, :AMOUNT, :QTR)"));
        TIBSQL note;
        note.SetDatabase(Db.get());
        note.SetTransaction(Tr.get());
        note.SetSQLText(QStringLiteral("INSERT INTO PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION) VALUES (:ID, :NO, :NOTE)"));
        // Both statements are set up once and run 120 times with new parameters. The item number
        // is padded to three digits so that text order equals number order, which the MIN over
        // ITEM needs: Item 009 sorts before Item 010. Odd ids get branch 1 (Q1), even ids 2 (Q2).
        for (int i = 1; i <= kRows; ++i) {
            cur.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            cur.ParamByName(QStringLiteral("REGION")).SetAsString(RegionOf(i));
            cur.ParamByName(QStringLiteral("ITEM")).SetAsString(QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')));
            cur.ParamByName(QStringLiteral("QTR")).SetAsInteger(i % 2 ? 1 : 2);
            cur.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(AmountOf(i));
            cur.ExecQuery();
            note.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            note.ParamByName(QStringLiteral("NO")).SetAsString(QStringLiteral("PC%1").arg(i));
            note.ParamByName(QStringLiteral("NOTE")).SetAsString(NoteOf(i));
            note.ExecQuery();
        }
        // The rows are committed, and a new transaction is started at once because the reports and
        // datasets of the tests read through the same transaction object.
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The report database and the query "Q" over the table.
    TfrxIBXQuery* AddQuery(TfrxReport& r, const QString& sql = SalesSql(QStringLiteral("SELECT * FROM SALES ORDER BY ID")))
    {
        // The database object is made on the first call and found again by name on later ones. The
        // query is named Q each time, so a caller that wants another name sets it on the pointer
        // returned. Both objects get the report's data page as parent.
        TfrxDataPage* data = r.DataPage();
        auto* db = qobject_cast<TfrxNvIBDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")));
        if (!db) {
            db = new TfrxNvIBDatabase(data);
            db->SetName(QStringLiteral("NvxDatabase"));
        }
        db->SetDatabase(Db.get(), Tr.get());
        auto* q = new TfrxIBXQuery(data);
        q->SetName(QStringLiteral("Q"));
        q->SetDatabase(db);
        q->SetSQLText(sql);
        return q;
    }

    // Sizes are in pixels. The memo starts at the top of its parent with a height of 18, the
    // height of a detail band; a test that needs a second line in a band moves it afterwards with
    // SetTop.
    static TfrxMemoView* Memo(TfrxComponent* parent, const QString& name, double left, double width, const QString& text)
    {
        auto* m = new TfrxMemoView(parent);
        m->SetName(name);
        m->SetLeft(left);
        m->SetTop(0);
        m->SetWidth(width);
        m->SetHeight(18);
        m->SetText(text);
        return m;
    }

    // The tops the tests pass are 1, 2, 3 and so on, far less than the heights, so they rank the
    // bands of a page and do not say where they print.
    template <class B> static B* Band(TfrxReportPage* page, const QString& name, double top, double height)
    {
        auto* b = new B(page);
        b->SetName(name);
        b->SetTop(top);
        b->SetHeight(height);
        return b;
    }

    // Page header, column header, group by region, detail rows, group footer with totals,
    // summary and a page footer with page numbers.
    void BuildGroupedReport(TfrxReport& r)
    {
        // The names given here are used again elsewhere: the tests fetch GroupHeader1,
        // GroupFooter1, MasterData1, GroupTotal and ItemMemo by name, the aggregates name
        // MasterData1, and the amount memo names its script procedure. Renaming one means changing
        // those as well.
        AddQuery(r);
        TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
        Memo(Band<TfrxPageHeader>(page, QStringLiteral("PageHeader1"), 1, 20), QStringLiteral("TitleMemo"), 0, 300,
             QStringLiteral("Sales by region"));
        Memo(Band<TfrxColumnHeader>(page, QStringLiteral("ColumnHeader1"), 2, 20), QStringLiteral("ItemTitle"), 0, 100,
             QStringLiteral("Item"));
        auto* gh = Band<TfrxGroupHeader>(page, QStringLiteral("GroupHeader1"), 3, 20);
        // A new group starts when this value changes from one row to the next, so the query has to
        // deliver each region in one run; ORDER BY ID does.
        gh->SetCondition(QStringLiteral("<Q.\"REGION\">"));
        Memo(gh, QStringLiteral("RegionMemo"), 0, 200, QStringLiteral("Region: [<Q.\"REGION\">]"));
        auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 4, 18);
        md->SetDataSetName(QStringLiteral("Q"));
        // Two settings work together here: the note memo grows to its text (smActualHeight), and
        // the stretched band grows with the memo, which is what moves the following row down.
        md->SetStretched(true);
        Memo(md, QStringLiteral("ItemMemo"), 0, 100, QStringLiteral("[<Q.\"ITEM\">]"));
        auto* note = Memo(md, QStringLiteral("NoteMemo"), 110, 150, QStringLiteral("[<Q.\"NOTE\">]"));
        note->SetStretchMode(smActualHeight);
        auto* amount = Memo(md, QStringLiteral("AmountMemo"), 270, 100, QStringLiteral("[<Q.\"AMOUNT\">]"));
        amount->SetHAlign(haRight);
        amount->DisplayFormat()->SetKind(fkNumeric);
        amount->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
        auto* gf = Band<TfrxGroupFooter>(page, QStringLiteral("GroupFooter1"), 5, 20);
        // The second argument names the band whose rows are summed. The grand total in the summary
        // uses the same expression; the band it stands in decides the range, here the 40 rows of
        // one region, there all 120.
        auto* total = Memo(gf, QStringLiteral("GroupTotal"), 270, 100, QStringLiteral("[SUM(<Q.\"AMOUNT\">,MasterData1)]"));
        total->DisplayFormat()->SetKind(fkNumeric);
        total->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
        total->Frame()->SetTyp(ftTop);
        Memo(gf, QStringLiteral("GroupCount"), 0, 100, QStringLiteral("[COUNT(MasterData1)] rows"));
        auto* summary = Band<TfrxReportSummary>(page, QStringLiteral("Summary1"), 6, 20);
        auto* grand = Memo(summary, QStringLiteral("GrandTotal"), 270, 100, QStringLiteral("[SUM(<Q.\"AMOUNT\">,MasterData1)]"));
        grand->DisplayFormat()->SetKind(fkNumeric);
        grand->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
        // The number of pages is known only when the last one is laid out, so this text cannot be
        // finished while its page is printed.
        Memo(Band<TfrxPageFooter>(page, QStringLiteral("PageFooter1"), 7, 20), QStringLiteral("PageNoMemo"), 0, 200,
             QStringLiteral("Page [<Page#>] of [<TotalPages#>]"));
        // Procedures come first and the main block, ended by end with a full stop, last. The test
        // for amounts above 800 holds from row 107 (802.50) on, so the last 14 rows turn bold and
        // red.
        r.Script() << QStringLiteral("procedure AmountMemoOnBeforePrint(Sender: TfrxComponent);")
                   << QStringLiteral("begin")
                   << QStringLiteral("  if <Q.\"AMOUNT\"> > 800 then begin")
                   << QStringLiteral("    TfrxMemoView(Sender).Font.Style := fsBold;")
                   << QStringLiteral("    TfrxMemoView(Sender).Font.Color := clRed;")
                   << QStringLiteral("  end;")
                   << QStringLiteral("end;")
                   << QStringLiteral("begin")
                   << QStringLiteral("end.");
        // The event holds the procedure's name as text. It is looked up when the report is
        // prepared, which is why a wrong name comes out as an error of PrepareReport.
        amount->SetOnBeforePrint(QStringLiteral("AmountMemoOnBeforePrint"));
    }

    // The items come page by page in the order they were printed, so index i - 1 is row i for a
    // memo of the detail band. The pointers lead into the prepared pages and hold only as long as
    // those pages stay as they are.
    static QList<const TfrxPreparedItem*> ItemsNamed(const TfrxPreparedPages& pages, const QString& name)
    {
        QList<const TfrxPreparedItem*> result;
        for (const auto& p : pages.Pages())
            for (const auto& it : p.Items)
                if (it.Style->Name == name)
                    result.append(&it);
        return result;
    }
};

// The pattern is the one the amount memos use, so a comparison covers the formatting as well as
// the value.
QString Money(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.00"), c.Raw(), FormatSettings());
}

TEST_F(ReportLayoutTest, GroupedReportTotalsPagesScriptAndStretch)
{
    TfrxReport r;
    BuildGroupedReport(r);
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    // With a single page the checks of repeated headers and page numbers below would show little.
    ASSERT_GE(out.Count(), 2);

    // Group headers and totals in region order; the summary sums everything.
    const QStringList regions{QStringLiteral("East"), QStringLiteral("North"), QStringLiteral("West")};
    auto headers = ItemsNamed(out, QStringLiteral("RegionMemo"));
    auto totals = ItemsNamed(out, QStringLiteral("GroupTotal"));
    auto counts = ItemsNamed(out, QStringLiteral("GroupCount"));
    ASSERT_EQ(headers.size(), 3);
    ASSERT_EQ(totals.size(), 3);
    Currency grand;
    // Group g covers the ids g * 40 + 1 to g * 40 + 40. The expected sums are 6,150.00, 18,150.00
    // and 30,150.00, together 54,450.00, worked out from AmountOf and not from the report.
    for (int g = 0; g < 3; ++g) {
        Currency sum;
        for (int i = g * 40 + 1; i <= g * 40 + 40; ++i)
            sum += AmountOf(i);
        grand += sum;
        EXPECT_EQ(headers[g]->Text, QStringLiteral("Region: ") + regions[g]);
        EXPECT_EQ(totals[g]->Text, Money(sum)) << "group " << g;
        EXPECT_EQ(counts[g]->Text, QStringLiteral("40 rows"));
        EXPECT_EQ(totals[g]->Style->Frame.Sides, int(fsTop));
    }
    auto grandItems = ItemsNamed(out, QStringLiteral("GrandTotal"));
    ASSERT_EQ(grandItems.size(), 1);
    EXPECT_EQ(grandItems[0]->Text, Money(grand));

    // Every page has its header, column header and footer with "Page n of N".
    for (int p = 0; p < out.Count(); ++p) {
        // Title and column title are counted together, so 2 stands for one of each. The footer is
        // compared with the final page count, also on the first page, where that count was still
        // open when the page was laid out.
        int headersOnPage = 0;
        QString footer;
        for (const auto& it : out.Page(p).Items) {
            if (it.Style->Name == QLatin1String("TitleMemo") || it.Style->Name == QLatin1String("ItemTitle"))
                ++headersOnPage;
            if (it.Style->Name == QLatin1String("PageNoMemo"))
                footer = it.Text;
        }
        EXPECT_EQ(headersOnPage, 2) << "page " << p;
        EXPECT_EQ(footer, QStringLiteral("Page %1 of %2").arg(p + 1).arg(out.Count()));
    }

    // Rows in order, each amount formatted; the script made amounts above 800 bold and red,
    // and the change does not leak to the next rows.
    auto amounts = ItemsNamed(out, QStringLiteral("AmountMemo"));
    ASSERT_EQ(amounts.size(), kRows);
    for (int i = 1; i <= kRows; ++i) {
        const TfrxPreparedItem* it = amounts[i - 1];
        EXPECT_EQ(it->Text, Money(AmountOf(i)));
        // Bold and red are expected together from row 107 on; row 106 with 795.00 is still plain
        // black.
        bool big = AmountOf(i) > Currency(800);
        EXPECT_EQ(it->Style->Font.Bold, big) << "row " << i;
        EXPECT_EQ(it->Style->FontColor, big ? QColor(Qt::red) : QColor(Qt::black)) << "row " << i;
        EXPECT_EQ(it->Style->HAlign, TfrxHAlign::Right);
    }

    // The long note stretched its memo and band: the next row starts below it.
    auto notes = ItemsNamed(out, QStringLiteral("NoteMemo"));
    auto items = ItemsNamed(out, QStringLiteral("ItemMemo"));
    const double rowHeight = frxPixelsToMm(18);
    // Index 4 is row 5. Its height has to exceed two plain lines, and the step from row 5 to row 6
    // has to equal it. The step from row 4 to row 5 is measured the same way as a control. Tops
    // can be subtracted only because these rows share a page.
    EXPECT_GT(notes[4]->Bounds.height(), 2 * rowHeight);
    EXPECT_NEAR(items[5]->Bounds.top() - items[4]->Bounds.top(), notes[4]->Bounds.height(), 0.01);
    EXPECT_NEAR(items[4]->Bounds.top() - items[3]->Bounds.top(), notes[3]->Bounds.height(), 0.01);
    // Items stay inside the printable area of their page.
    for (const auto& p : out.Pages())
        for (const auto& it : p.Items)
            EXPECT_LE(it.Bounds.bottom(), p.PaperHeight - p.BottomMargin + 0.01) << it.Style->Name.toStdString();
}

TEST_F(ReportLayoutTest, LayoutFileGivesTheSameOutputAsTheReportBuiltInCode)
{
    TfrxReport built;
    BuildGroupedReport(built);
    // Variables added after a category belong to it, in the order they were added; the last check
    // reads them back under the same name, leading space included.
    built.Variables()->AddCategory(QStringLiteral(" GlobalData"));
    built.Variables()->Add(QStringLiteral("CurrFormat"), QStringLiteral("#,##0.00;(#,##0.00)"));
    built.Variables()->Add(QStringLiteral("NumDivider"), 1);
    auto* cond = qobject_cast<TfrxMemoView*>(built.FindObject(QStringLiteral("GroupTotal")));
    // None of the totals is negative, so this condition stays false and changes no output; it has
    // to come through saving and loading all the same.
    cond->Highlight()->SetCondition(QStringLiteral("Pos('-', Value) > 0"));
    built.PrepareReport();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sales.fr3"));
    built.SaveToFile(file);
    TfrxReport loaded;
    loaded.LoadFromFile(file);
    // Saving the loaded report again has to give the same text: a property that is written but not
    // read back would fall to its default and show up as a difference.
    EXPECT_EQ(loaded.SaveToString(), built.SaveToString());
    // The loaded report queries the open company through the lent connection.
    qobject_cast<TfrxNvIBDatabase*>(loaded.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
    loaded.PrepareReport();
    // Page and item counts are asserted before the items are compared, because both lists are
    // walked with one index.
    ASSERT_EQ(loaded.PreparedPages().Count(), built.PreparedPages().Count());
    for (int p = 0; p < built.PreparedPages().Count(); ++p) {
        const auto& a = built.PreparedPages().Page(p).Items;
        const auto& b = loaded.PreparedPages().Page(p).Items;
        ASSERT_EQ(a.size(), b.size()) << "page " << p;
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_TRUE(a[i] == b[i]) << "page " << p << " item " << i << " " << a[i].Style->Name.toStdString();
    }
    EXPECT_EQ(loaded.Variables()->Value(QStringLiteral("NumDivider")).toInt(), 1);
    EXPECT_EQ(loaded.Variables()->CategoryVariables(QStringLiteral(" GlobalData")),
              QStringList({QStringLiteral("CurrFormat"), QStringLiteral("NumDivider")}));
}

TEST_F(ReportLayoutTest, GroupOptionsPageBreaksAndLimitedRows)
{
    TfrxReport r;
    BuildGroupedReport(r);
    auto* gh = qobject_cast<TfrxGroupHeader*>(r.FindObject(QStringLiteral("GroupHeader1")));
    // Three regions then give exactly three pages, so no empty page may come before the first
    // group.
    gh->SetStartNewPage(true);
    // Only the first three rows of every region print; the group total still sums them all
    // (flag 1: invisible rows included), a second total sums the printed rows only.
    auto* md = qobject_cast<TfrxMasterData*>(r.FindObject(QStringLiteral("MasterData1")));
    // The rows are hidden by an event, not filtered out, so an aggregate can still take them in.
    // Line# mod 40 gives 1, 2 and 3 for the first three rows of a region whether the numbering
    // runs on or starts again.
    md->SetOnBeforePrint(QStringLiteral("MasterData1OnBeforePrint"));
    auto* gf = qobject_cast<TfrxGroupFooter*>(r.FindObject(QStringLiteral("GroupFooter1")));
    qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("GroupTotal")))
        ->SetText(QStringLiteral("[SUM(<Q.\"AMOUNT\">,0,1)]"));
    auto* printed = Memo(gf, QStringLiteral("PrintedTotal"), 150, 100, QStringLiteral("[SUM(<Q.\"AMOUNT\">,0,0)]"));
    printed->DisplayFormat()->SetKind(fkNumeric);
    printed->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    // Inserted at the front, since the script already ends with its main block and a procedure has
    // to be declared before it.
    r.Script().insert(0, QStringLiteral("procedure MasterData1OnBeforePrint(Sender: TfrxComponent);"));
    r.Script().insert(1, QStringLiteral("begin TfrxMasterData(Sender).Visible := <Line#> mod 40 in [1, 2, 3]; end;"));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_EQ(out.Count(), 3);
    auto amounts = ItemsNamed(out, QStringLiteral("AmountMemo"));
    ASSERT_EQ(amounts.size(), 9);
    for (int g = 0; g < 3; ++g) {
        // Each region on a page of its own, its header first below the page bands.
        const auto& items = out.Page(g).Items;
        auto regionIt = std::find_if(items.begin(), items.end(), [](const TfrxPreparedItem& i) { return i.Style->Name == QLatin1String("RegionMemo"); });
        ASSERT_NE(regionIt, items.end());
        EXPECT_EQ(regionIt->Text, QStringLiteral("Region: %1").arg(QStringList({"East", "North", "West"})[g]));
        // For East the full total is 6,150.00 and the printed one 45.00 (7.50 + 15.00 + 22.50);
        // for North the printed rows 41 to 43 give 945.00.
        Currency all, shown;
        for (int i = g * 40 + 1; i <= g * 40 + 40; ++i) {
            all += AmountOf(i);
            if (i - g * 40 <= 3)
                shown += AmountOf(i);
        }
        EXPECT_EQ(ItemsNamed(out, QStringLiteral("GroupTotal"))[g]->Text, Money(all));
        EXPECT_EQ(ItemsNamed(out, QStringLiteral("PrintedTotal"))[g]->Text, Money(shown));
    }
}

TEST_F(ReportLayoutTest, KeptGroupMovesWholeToTheNextPage)
{
    TfrxReport r;
    BuildGroupedReport(r);
    qobject_cast<TfrxGroupHeader*>(r.FindObject(QStringLiteral("GroupHeader1")))->SetKeepTogether(true);
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    // Every region, header to total, stands on one page; no page is left without rows.
    for (int p = 0; p < out.Count(); ++p) {
        QSet<QString> regions;
        int rows = 0;
        for (const auto& it : out.Page(p).Items) {
            if (it.Style->Name == QLatin1String("RegionMemo"))
                regions << it.Text;
            if (it.Style->Name == QLatin1String("AmountMemo"))
                ++rows;
        }
        EXPECT_GT(rows, 0) << "page " << p;
        EXPECT_LE(regions.size(), 2) << "page " << p;
    }
    // Group totals print in region order, so the first free slot belongs to the region of the
    // total just met. Without the break one total would fill all three slots. The value -1 marks a
    // region whose total has not been met yet.
    int pageOf[3] = {-1, -1, -1};
    for (int p = 0; p < out.Count(); ++p)
        for (const auto& it : out.Page(p).Items)
            if (it.Style->Name == QLatin1String("GroupTotal"))
                for (int g = 0; g < 3; ++g)
                    if (pageOf[g] < 0) {
                        pageOf[g] = p;
                        break;
                    }
    auto amounts = ItemsNamed(out, QStringLiteral("AmountMemo"));
    // Rows are matched by address: amounts points at the very items of the pages, so a row counts
    // only if it lies on the page of its own total, and an equal text elsewhere cannot pass for
    // it.
    for (int i = 1; i <= kRows; ++i) {
        int g = (i - 1) / 40;
        bool onPage = false;
        for (const auto& it : out.Page(pageOf[g]).Items)
            onPage = onPage || &it == amounts[i - 1];
        EXPECT_TRUE(onPage) << "row " << i << " is not on the page of its group total";
    }
}

// A report dataset over one of the program's datasets; the band's filter picks the records.
TEST_F(ReportLayoutTest, ProgramDataSetWithBandFilter)
{
    // The dataset and its wrapper are declared before the report, so they outlive it: C++ destroys
    // locals in reverse order, and the report is only lent their addresses.
    TIBDataSet sales;
    sales.SetDatabase(Db.get());
    sales.SetTransaction(Tr.get());
    sales.SetSelectSQL(SalesSql(QStringLiteral("SELECT ID, REGION, AMOUNT FROM SALES ORDER BY ID")));
    TfrxDBDataset ds;
    ds.SetName(QStringLiteral("SalesDataSet"));
    // Bands and expressions refer to the dataset by this user name S, not by the name
    // SalesDataSet.
    ds.SetUserName(QStringLiteral("S"));
    ds.SetDataSet(&sales);
    TfrxReport r;
    r.RegisterDataSet(&ds);
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 1, 18);
    md->SetDataSetName(QStringLiteral("S"));
    // The query delivers all 120 records and the filter leaves 41 to 80. Line# counts the printed
    // ones, so the first row reads 1: 41 and the last 40: 80.
    md->SetFilter(QStringLiteral("<S.\"REGION\"> = 'North'"));
    Memo(md, QStringLiteral("IdMemo"), 0, 80, QStringLiteral("[<Line#>]: [<S.\"ID\">]"));
    auto* footer = Band<TfrxFooter>(page, QStringLiteral("Footer1"), 2, 18);
    // MAX and MIN name no band here, yet they too run over the filtered records: 80 and 41, not
    // 120 and 1.
    Memo(footer, QStringLiteral("MaxMemo"), 0, 80, QStringLiteral("[MAX(<S.\"ID\">)] [MIN(<S.\"ID\">)] [COUNT(MasterData1)]"));
    r.PrepareReport();
    auto ids = ItemsNamed(r.PreparedPages(), QStringLiteral("IdMemo"));
    ASSERT_EQ(ids.size(), 40);
    EXPECT_EQ(ids.front()->Text, QStringLiteral("1: 41"));
    EXPECT_EQ(ids.back()->Text, QStringLiteral("40: 80"));
    EXPECT_EQ(ItemsNamed(r.PreparedPages(), QStringLiteral("MaxMemo")).value(0)->Text, QStringLiteral("80 41 40"));
    // The report opened the dataset and left it where it was.
    EXPECT_TRUE(sales.Active());
}

TEST_F(ReportLayoutTest, AggregatesOverExpressionsReadTheirWholeArguments)
{
    // Aggregate arguments with their own commas, brackets and quotes, and aggregates used
    // inside larger expressions, each in its group footer.
    TfrxReport r;
    AddQuery(r, SalesSql(QStringLiteral("SELECT * FROM SALES ORDER BY ID")));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* gh = Band<TfrxGroupHeader>(page, QStringLiteral("GroupHeader1"), 1, 18);
    gh->SetCondition(QStringLiteral("<Q.\"REGION\">"));
    auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 2, 18);
    md->SetDataSetName(QStringLiteral("Q"));
    Memo(md, QStringLiteral("ItemMemo"), 0, 100, QStringLiteral("[<Q.\"ITEM\">]"));
    auto* gf = Band<TfrxGroupFooter>(page, QStringLiteral("GroupFooter1"), 3, 18);
    // BigMemo has commas and a comparison inside IIF, DiffMemo two spellings of one sum that
    // cancel out and leave the count, MaxMemo a quoted comma that must not end the argument.
    // MaxMemo compares texts, so Item,Q2 beats Item,Q1.
    const struct {
        const char* Name;
        const char* Text;
    } memos[] = {
        {"BigMemo", "[SUM(IIF(<Q.\"AMOUNT\"> > 300, <Q.\"AMOUNT\">, 0), MasterData1)]"},
        {"DiffMemo", "[<SUM(<Q.\"AMOUNT\">,MasterData1)> - SUM( <Q.\"AMOUNT\"> , MasterData1 ) + COUNT(MasterData1)]"},
        {"MaxMemo", "[MAX(Copy(<Q.\"ITEM\">, 1, 4) + ',' + <Q.\"QTR\">, MasterData1)]"},
        {"MinMemo", "[MIN(<Q.\"ITEM\">, MasterData1)]"},
    };
    double left = 0;
    for (const auto& m : memos) {
        Memo(gf, QString::fromLatin1(m.Name), left, 90, QString::fromUtf8(m.Text));
        // Memos are 90 wide and stand 95 apart, so they do not overlap.
        left += 95;
    }
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    const QStringList regions{QStringLiteral("East"), QStringLiteral("North"), QStringLiteral("West")};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(regions[g].toStdString());
        Currency big;
        // Row 40 is exactly 300.00 and fails the comparison, so East gives 0, while North and West
        // give their full totals of 18,150.00 and 30,150.00.
        for (int i = g * 40 + 1; i <= g * 40 + 40; ++i)
            if (AmountOf(i) > Currency(300))
                big += AmountOf(i);
        // This memo has no display format, so its text is turned back into an amount before
        // comparing.
        EXPECT_EQ(frxVarToCurrency(ItemsNamed(out, QStringLiteral("BigMemo")).value(g)->Text), big);
        EXPECT_EQ(ItemsNamed(out, QStringLiteral("DiffMemo")).value(g)->Text, QStringLiteral("40"));
        EXPECT_EQ(ItemsNamed(out, QStringLiteral("MaxMemo")).value(g)->Text, QStringLiteral("Item,Q2"));
        EXPECT_EQ(ItemsNamed(out, QStringLiteral("MinMemo")).value(g)->Text,
                  QStringLiteral("Item %1").arg(g * 40 + 1, 3, 10, QLatin1Char('0')));
    }
}

TEST_F(ReportLayoutTest, ChangesOfOnePrintAreUndoneBeforeTheNext)
{
    // Whatever changes a band's views while it prints lasts that print only, whether a band
    // event, a function called from a memo text, a highlight or the host made the change
    // (run without and with a host hook: the engine saves the states up front only for the latter).
    for (const bool withHost : {false, true}) {
        SCOPED_TRACE(withHost ? "with host hook" : "script only");
        TfrxReport r;
        AddQuery(r, SalesSql(QStringLiteral("SELECT * FROM SALES WHERE ID <= 12 ORDER BY ID")));
        TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
        auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 1, 18);
        md->SetDataSetName(QStringLiteral("Q"));
        // This text calls MarkNote, which changes the font of NoteMemo beside it. IdMemo is
        // created before NoteMemo, and the italics are expected in the same row, so the call has
        // to take effect before the note prints.
        Memo(md, QStringLiteral("IdMemo"), 0, 60, QStringLiteral("[MarkNote(<Q.\"ID\">)]"));
        Memo(md, QStringLiteral("NoteMemo"), 70, 150, QStringLiteral("[<Q.\"NOTE\">]"));
        auto* amount = Memo(md, QStringLiteral("AmountMemo"), 230, 100, QStringLiteral("[<Q.\"AMOUNT\">]"));
        amount->SetOnBeforePrint(QStringLiteral("AmountMemoOnBeforePrint"));
        auto* plain = Band<TfrxFooter>(page, QStringLiteral("Footer1"), 2, 18);
        Memo(plain, QStringLiteral("FooterMemo"), 0, 100, QStringLiteral("[COUNT(MasterData1)] rows"));
        // A band whose views only the host changes, and one with a highlight.
        auto* hosted = Band<TfrxMasterData>(page, QStringLiteral("MasterData2"), 3, 18);
        // The second data band reads Q from its first record again after the first band has gone
        // through it, so both give 12 rows.
        hosted->SetDataSetName(QStringLiteral("Q"));
        auto* hostMemo = Memo(hosted, QStringLiteral("HostMemo"), 0, 60, QStringLiteral("[<Q.\"ID\">]"));
        // The condition is true for id 4 alone, and the highlight's whole font takes the place of
        // the memo's: underlined, and not bold even when the host has just made it bold.
        hostMemo->Highlight()->SetCondition(QStringLiteral("<Q.\"ID\"> = 4"));
        hostMemo->Highlight()->Font()->SetStyle(fsUnderline);
        // Rows 5 and 10 turn the note italic, rows 3, 6, 9 and 12 align the amount right, and row
        // 7 gets a band height of 40. That height is set from the event of a memo inside the band
        // and still has to count for the same row.
        r.Script() << QStringLiteral("function MarkNote(Id: Integer): String;")
                   << QStringLiteral("begin")
                   << QStringLiteral("  if Id mod 5 = 0 then NoteMemo.Font.Style := fsItalic;")
                   << QStringLiteral("  Result := IntToStr(Id);")
                   << QStringLiteral("end;")
                   << QStringLiteral("procedure AmountMemoOnBeforePrint(Sender: TfrxComponent);")
                   << QStringLiteral("begin")
                   << QStringLiteral("  if <Q.\"ID\"> mod 3 = 0 then TfrxMemoView(Sender).HAlign := haRight;")
                   << QStringLiteral("  if <Q.\"ID\"> = 7 then MasterData1.Height := 40;")
                   << QStringLiteral("end;")
                   << QStringLiteral("begin")
                   << QStringLiteral("end.");
        // The hook acts on hostMemo alone, and Calc reads the id of the current record. It
        // captures locals of this pass by reference, so it must not be called after the pass ends.
        if (withHost)
            r.OnBeforePrintHost = [&](TfrxComponent* c) {
            if (c == hostMemo && r.Calc(QStringLiteral("<Q.\"ID\">")).toInt() % 2 == 0)
                hostMemo->Font()->SetStyle(fsBold);
        };
        r.PrepareReport();
        const TfrxPreparedPages& out = r.PreparedPages();
        const auto ids = ItemsNamed(out, QStringLiteral("IdMemo"));
        const auto notes = ItemsNamed(out, QStringLiteral("NoteMemo"));
        const auto amounts = ItemsNamed(out, QStringLiteral("AmountMemo"));
        const auto hostItems = ItemsNamed(out, QStringLiteral("HostMemo"));
        ASSERT_EQ(ids.size(), 12);
        ASSERT_EQ(notes.size(), 12);
        ASSERT_EQ(amounts.size(), 12);
        ASSERT_EQ(hostItems.size(), 12);
        for (int i = 1; i <= 12; ++i) {
            const size_t k = size_t(i - 1);
            EXPECT_EQ(ids[k]->Text, QString::number(i));
            // A change that lasted would show in the rows after it: row 6 in italics after row 5,
            // row 4 aligned right after row 3.
            EXPECT_EQ(notes[k]->Style->Font.Italic, i % 5 == 0) << i;
            EXPECT_EQ(amounts[k]->Style->HAlign, i % 3 == 0 ? TfrxHAlign::Right : TfrxHAlign::Left) << i;
            EXPECT_EQ(hostItems[k]->Style->Font.Bold, withHost && i % 2 == 0 && i != 4) << i; // the highlight's font replaces it
            EXPECT_EQ(hostItems[k]->Style->Font.Underline, i == 4) << i;
            if (i > 1) { // row 7 took 40 pixels, the others 18
                // The distance from row 7 to row 8 is the height of row 7, so 40 is expected at i
                // = 8.
                EXPECT_NEAR(ids[k]->Bounds.top() - ids[k - 1]->Bounds.top(), frxPixelsToMm(i == 8 ? 40 : 18), 1e-6) << i;
            }
        }
        // After the run the views are as they were built.
        auto* note = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("NoteMemo")));
        EXPECT_EQ(note->Font()->Style(), 0);
        EXPECT_EQ(amount->HAlign(), haLeft);
        EXPECT_EQ(md->Height(), 18);
        EXPECT_EQ(hostMemo->Font()->Style(), 0);
    }
}

TEST_F(ReportLayoutTest, DetailQueryBoundToMasterRecord)
{
    TfrxReport r;
    // One master record per region, with N = 40 in each; the detail query below runs anew for each
    // of them.
    AddQuery(r, SalesSql(QStringLiteral("SELECT REGION, COUNT(*) AS N FROM SALES GROUP BY REGION ORDER BY REGION")));
    auto* detail = new TfrxIBXQuery(r.DataPage());
    detail->SetName(QStringLiteral("D"));
    detail->SetDatabaseName(QStringLiteral("NvxDatabase"));
    // Naming Q as master lets :REGION take its value from the field of that name in the current
    // master record; no parameter is added for it.
    detail->SetMasterName(QStringLiteral("Q"));
    detail->SetSQLText(SalesSql(QStringLiteral("SELECT ID, AMOUNT FROM SALES WHERE REGION = :REGION AND ID <= :MAXID ORDER BY ID")));
    // A parameter's value is an expression of the report. Limit holds the text 41, so the query
    // gets 42. The variable can be added after the parameter because the expression is worked out
    // only when the report is prepared.
    detail->AddParam(QStringLiteral("MAXID"), QStringLiteral("ftInteger"), QStringLiteral("<Limit> + 1"));
    r.Variables()->Add(QStringLiteral("Limit"), QStringLiteral("41"));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 1, 18);
    md->SetDataSetName(QStringLiteral("Q"));
    Memo(md, QStringLiteral("RegionMemo"), 0, 100, QStringLiteral("[<Q.\"REGION\">] ([<Q.\"N\">])"));
    auto* dd = Band<TfrxDetailData>(page, QStringLiteral("DetailData1"), 2, 18);
    dd->SetDataSetName(QStringLiteral("D"));
    Memo(dd, QStringLiteral("IdMemo"), 20, 80, QStringLiteral("[<Line#>]. [<D.\"ID\">]"));
    // The footer follows the detail band and belongs to it, so it prints once for each region that
    // has detail rows.
    auto* df = Band<TfrxFooter>(page, QStringLiteral("DetailFooter"), 3, 18);
    Memo(df, QStringLiteral("DetailSum"), 20, 80, QStringLiteral("[SUM(<D.\"AMOUNT\">)]"));
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    // All texts in print order, so the positions follow from the counts: East at 0, its rows at 1
    // to 40, its sum at 41, North at 42, two rows, their sum at 45, West at 46.
    QStringList texts;
    for (const auto& p : out.Pages())
        for (const auto& it : p.Items)
            texts << it.Text;
    // East has ids 1..40 (all at most 42), North only 41 and 42, West none: no detail rows,
    // no detail footer.
    ASSERT_EQ(texts.size(), 1 + 40 + 1 + 1 + 2 + 1 + 1);
    EXPECT_EQ(texts[0], QStringLiteral("East (40)"));
    EXPECT_EQ(texts[1], QStringLiteral("1. 1"));
    EXPECT_EQ(texts[40], QStringLiteral("40. 40"));
    Currency east;
    for (int i = 1; i <= 40; ++i)
        east += AmountOf(i);
    EXPECT_EQ(texts[41], frxVarToStr(QVariant::fromValue(east)));
    EXPECT_EQ(texts[42], QStringLiteral("North (40)"));
    // Line# starts again at 1 with the next master record.
    EXPECT_EQ(texts[43], QStringLiteral("1. 41"));
    EXPECT_EQ(texts[44], QStringLiteral("2. 42"));
    // Rows 41 and 42 give 307.50 + 315.00 = 622.50. The memo has no display format, so frxVarToStr
    // makes the expected text.
    EXPECT_EQ(texts[45], frxVarToStr(QVariant::fromValue(AmountOf(41) + AmountOf(42))));
    EXPECT_EQ(texts[46], QStringLiteral("West (40)"));
}

TEST_F(ReportLayoutTest, CrossTabWithTotalsAndPrintCellEvent)
{
    TfrxReport r;
    // Ids up to 80 leave East and North, so the table has two regions by two quarters, with a
    // total row and a total column added by the cross view.
    AddQuery(r, SalesSql(QStringLiteral("SELECT REGION, QTR, AMOUNT FROM SALES WHERE ID <= 80")));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    auto* cross = new TfrxDBCrossView(page);
    cross->SetName(QStringLiteral("ReportCrossData"));
    cross->SetDataSetName(QStringLiteral("Q"));
    cross->SetRowFields({QStringLiteral("REGION")});
    cross->SetColumnFields({QStringLiteral("QTR")});
    cross->SetCellFields({QStringLiteral("AMOUNT")});
    // Totals have cell memos of their own beside the plain cells, so the format is set on all of
    // them and not on the first alone.
    for (int i = 0; i < cross->CellMemoCount(); ++i) {
        cross->CellMemo(i)->DisplayFormat()->SetKind(fkNumeric);
        cross->CellMemo(i)->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00;(#,##0.00)"));
    }
    // The key is in small letters and the data holds Q1, so the lookup does not mind case. Q2 has
    // no entry and prints as it is.
    cross->AddHeaderLookup(QStringLiteral("q1"), QStringLiteral("First"));
    cross->SetOnPrintCell(QStringLiteral("ReportCrossDataOnPrintCell"));
    // The event writes the cell's position into its tag, which is how the test finds a cell again.
    // Totals take the next index: with two regions and two quarters, R2 and C2 are the totals.
    r.Script() << QStringLiteral("procedure ReportCrossDataOnPrintCell(Memo: TfrxMemoView; RowIndex, ColumnIndex, "
                                 "CellIndex: Integer; RowValues, ColumnValues, Value: Variant);")
               << QStringLiteral("begin")
               << QStringLiteral("  Memo.TagStr := 'R' + IntToStr(RowIndex) + 'C' + IntToStr(ColumnIndex);")
               << QStringLiteral("end;")
               << QStringLiteral("procedure ReportPageOnBeforePrint(Sender: TfrxComponent );")
               << QStringLiteral("begin")
               << QStringLiteral("  ReportCrossDataRowTotal0.Font.Size := 12;")
               << QStringLiteral("  ReportCrossDataCell3.Font.Style := fsBold;")
               << QStringLiteral("end;")
               << QStringLiteral("begin end.");
    // The page event runs before the cross view is laid out, so changes to its template memos,
    // whose names are the view's name plus their part, reach the items made from them.
    page->SetOnBeforePrint(QStringLiteral("ReportPageOnBeforePrint"));
    r.PrepareReport();

    Currency sum[2][2];
    // The comparison with 40 picks the region and the parity of i the quarter, as in SetUp. East
    // gives 3,000.00 and 3,150.00, North 9,000.00 and 9,150.00, and the grand total is 24,300.00.
    for (int i = 1; i <= 80; ++i)
        sum[i > 40][i % 2 ? 0 : 1] += AmountOf(i);
    auto cellText = [&](const QString& tag) {
        for (const auto& it : r.PreparedPages().Page(0).Items)
            if (it.TagStr == tag)
                return it.Text;
        // A tag that is not found gives a text that no amount can equal, so the comparison fails
        // under the cell's name.
        return QStringLiteral("<none>");
    };
    // Rows East, North, Total; columns Q1 (shown through the lookup), Q2, Total.
    const std::pair<const char*, Currency> expected[] = {
        {"R0C0", sum[0][0]}, {"R0C1", sum[0][1]}, {"R0C2", sum[0][0] + sum[0][1]},
        {"R1C0", sum[1][0]}, {"R1C1", sum[1][1]}, {"R1C2", sum[1][0] + sum[1][1]},
        {"R2C0", sum[0][0] + sum[1][0]}, {"R2C1", sum[0][1] + sum[1][1]},
        {"R2C2", sum[0][0] + sum[0][1] + sum[1][0] + sum[1][1]},
    };
    for (const auto& e : expected)
        EXPECT_EQ(cellText(QString::fromLatin1(e.first)), Money(e.second)) << e.first;
    QStringList headers, rowTotals;
    bool boldGrand = false;
    for (const auto& it : r.PreparedPages().Page(0).Items) {
        if (it.Style->Name == QLatin1String("ReportCrossDataColumn0") || it.Style->Name == QLatin1String("ReportCrossDataColumnTotal0"))
            headers << it.Text;
        if (it.Style->Name == QLatin1String("ReportCrossDataRowTotal0"))
            rowTotals << QString::number(it.Style->Font.Size);
        if (it.TagStr == QLatin1String("R2C2"))
            boldGrand = it.Style->Font.Bold;
    }
    EXPECT_EQ(headers, QStringList({QStringLiteral("First"), QStringLiteral("Q2"), QStringLiteral("Total")}));
    EXPECT_EQ(rowTotals, QStringList({QStringLiteral("12")}));
    EXPECT_TRUE(boldGrand); // cell 3 = total column, total row of one level each
}

// The script texts a generated report carries: variables read through Report.Variables, IIF with
// NULL, aggregates in angle brackets with the invisible-records flag, Line# and PAGE#, a
// negative highlight, program functions declared on the report, and a preview double-click.
TEST_F(ReportLayoutTest, GeneratedReportScriptTextsBind)
{
    TfrxReport r;
    // The amounts are lowered by 100 so that both signs occur: rows 1 to 13 are negative (row 13
    // is -2.50) and row 14 is 5.00. The query is renamed, so the expressions below use
    // First_Query.
    AddQuery(r, SalesSql(QStringLiteral("SELECT ID AS COLUMNVALUE_1, AMOUNT - 100 AS COLUMNVALUE_2 FROM SALES WHERE ID <= 25 ORDER BY ID")))
        ->SetName(QStringLiteral("First_Query"));
    r.Variables()->AddCategory(QStringLiteral(" GlobalData"));
    r.Variables()->Add(QStringLiteral("CurrFormat"), QStringLiteral("#,##0.00;(#,##0.00)"));
    r.Variables()->Add(QStringLiteral("NumDivider"), 1);
    TNvxAggregate running;
    QStringList drilled;
    // The declarations give the script the names and parameter types; the calls then arrive in
    // OnUserFunction with the name in capitals.
    r.AddFunction(QStringLiteral("Procedure DrillMemo(TagStr : String)"));
    r.AddFunction(QStringLiteral("Function CalcSum( iType : Integer; iAlias: String; iValue: Currency): Currency"));
    r.OnUserFunction = [&](const QString& name, QVariantList& args) -> QVariant {
        if (name == QLatin1String("DRILLMEMO"))
            drilled << args.value(0).toString();
        if (name == QLatin1String("CALCSUM")) {
            // The first argument chooses the action: 0 clears the totals, 3 adds the value under
            // the alias, 5 gives the grand total. Actions other than 5 return 0.
            switch (args.value(0).toInt()) {
            case 0: running.Reset(); break;
            case 3: running.Add(args.value(1).toString(), frxVarToCurrency(args.value(2))); break;
            case 5: return QVariant::fromValue(running.GrandTotal(args.value(1).toString()));
            default: break;
            }
            return QVariant::fromValue(Currency());
        }
        return {};
    };
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    // The short paper makes the report run to a second page; without one, the header's condition
    // on PAGE# would not be put to the test.
    page->SetPaperHeight(100);
    auto* ch = Band<TfrxColumnHeader>(page, QStringLiteral("ReportColumnHeader"), 1, 18);
    ch->SetOnBeforePrint(QStringLiteral("ReportColumnHeaderOnBeforePrint"));
    Memo(ch, QStringLiteral("TitleColumn2"), 0, 100, QStringLiteral("Amount"));
    auto* md = Band<TfrxMasterData>(page, QStringLiteral("ReportMasterData"), 2, 18);
    md->SetDataSetName(QStringLiteral("First_Query"));
    md->SetOnBeforePrint(QStringLiteral("ReportMasterDataOnBeforePrint"));
    auto* c1 = Memo(md, QStringLiteral("Column1"), 0, 60, QStringLiteral("[<First_Query.\"COLUMNVALUE_1\">]"));
    c1->SetOnBeforePrint(QStringLiteral("Column1OnBeforePrint"));
    c1->SetOnPreviewDblClick(QStringLiteral("Column1OnPreviewDblClick"));
    auto* c2 = Memo(md, QStringLiteral("Column2"), 72, 100,
                    QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],IIF(<First_Query.\"COLUMNVALUE_2\"> <> NULL, "
                                   "<First_Query.\"COLUMNVALUE_2\">, 0)/Report.Variables['NumDivider'])]"));
    // Value is the formatted text here. The pattern writes negatives in brackets, as in (92.50)
    // for row 1, so it is the bracket that is found; the minus sign would serve a pattern that
    // keeps it.
    c2->Highlight()->SetCondition(QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)"));
    c2->Highlight()->Font()->SetColor(clRed);
    Memo(md, QStringLiteral("RunningColumn"), 184, 100, QStringLiteral("[CalcSum(5, 'A', 0)]"));
    auto* gt = Band<TfrxFooter>(page, QStringLiteral("GrandTotalBand"), 3, 36);
    // Flag 1 sums all records and flag 0 the visible ones, so the difference is what the hidden
    // rows 16 to 25 hold: 537.50.
    auto* others = Memo(gt, QStringLiteral("MemoOtherColumn2"), 72, 100,
                        QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<SUM(<First_Query.\"COLUMNVALUE_2\">,0,1)"
                                       "-SUM(<First_Query.\"COLUMNVALUE_2\">,0,0)>/Report.Variables['NumDivider'])]"));
    others->SetTop(0);
    auto* grand = Memo(gt, QStringLiteral("GrandFooterColumn2"), 72, 100,
                       QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<SUM(<First_Query.\"COLUMNVALUE_2\">,0,1)>"
                                      "/Report.Variables['NumDivider'])]"));
    grand->SetTop(18);
    // COUNT leaves out the hidden rows and goes through the amount pattern, hence 15.00 and not
    // 25.
    Memo(gt, QStringLiteral("GrandCount"), 0, 60, QStringLiteral("[FormatFloat(Report.Variables['CurrFormat'],<COUNT(ReportMasterData)>)]"))
        ->SetTop(18);
    // CalcSum(0) in the main block clears the totals before the first band. The band event adds
    // the current amount before the memos of the band are worked out, so RunningColumn in row i
    // already holds row i. The event runs for hidden rows too, as it is what hides them.
    r.Script() << QStringLiteral("procedure ReportColumnHeaderOnBeforePrint(Sender: TfrxComponent);")
               << QStringLiteral("begin")
               << QStringLiteral("TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;")
               << QStringLiteral("end;")
               << QStringLiteral("procedure ReportMasterDataOnBeforePrint(Sender: TfrxComponent);")
               << QStringLiteral("begin")
               << QStringLiteral("CalcSum(3, 'A', <First_Query.\"COLUMNVALUE_2\">);")
               << QStringLiteral("TfrxMasterData(Sender).Visible := <Line#> <= 15;")
               << QStringLiteral("end;")
               << QStringLiteral("procedure Column1OnBeforePrint(Sender: TfrxComponent);")
               << QStringLiteral("begin")
               << QStringLiteral("  TfrxMemoView(Sender).TagStr := 'ID=' + VarToStr(<First_Query.\"COLUMNVALUE_1\">);")
               << QStringLiteral("end;")
               << QStringLiteral("procedure Column1OnPreviewDblClick(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);")
               << QStringLiteral("begin")
               << QStringLiteral("  DrillMemo(TfrxView(Sender).TagStr);")
               << QStringLiteral("end;")
               << QStringLiteral("begin")
               << QStringLiteral("CalcSum(0, '', 0);")
               << QStringLiteral("")
               << QStringLiteral("end.");
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_EQ(out.Count(), 2);
    auto amount = [](int i) { return AmountOf(i) - Currency(100); };
    auto fmt = [](Currency c) { return FormatCurrUnits(QStringLiteral("#,##0.00;(#,##0.00)"), c.Raw(), FormatSettings()); };
    auto column2 = ItemsNamed(out, QStringLiteral("Column2"));
    auto runningItems = ItemsNamed(out, QStringLiteral("RunningColumn"));
    ASSERT_EQ(column2.size(), 15);
    Currency run;
    // After 15 rows the running total is 900.00 - 1,500.00 = -600.00. RunningColumn has no
    // pattern, so it is compared as an amount and not as text.
    for (int i = 1; i <= 15; ++i) {
        run += amount(i);
        EXPECT_EQ(column2[i - 1]->Text, fmt(amount(i))) << i;
        EXPECT_EQ(column2[i - 1]->Style->FontColor, amount(i) < Currency(0) ? QColor(Qt::red) : QColor(Qt::black)) << i;
        EXPECT_EQ(frxVarToCurrency(runningItems[i - 1]->Text), run) << i;
    }
    Currency all, rest;
    // The full sum is 2,437.50 - 2,500.00 = -62.50, printed as (62.50).
    for (int i = 1; i <= 25; ++i) {
        all += amount(i);
        if (i > 15)
            rest += amount(i);
    }
    EXPECT_EQ(ItemsNamed(out, QStringLiteral("GrandFooterColumn2")).value(0)->Text, fmt(all));
    EXPECT_EQ(ItemsNamed(out, QStringLiteral("MemoOtherColumn2")).value(0)->Text, fmt(rest));
    EXPECT_EQ(ItemsNamed(out, QStringLiteral("GrandCount")).value(0)->Text, QStringLiteral("15.00"));
    // The column titles print on the first page only.
    auto titles = ItemsNamed(out, QStringLiteral("TitleColumn2"));
    ASSERT_EQ(titles.size(), 1);
    // Compared by address: the column title has to be the very first item of the first page.
    EXPECT_EQ(&out.Page(0).Items.front(), titles[0]);
    // A double-click in the preview runs the memo's procedure with the printed tag.
    auto ids = ItemsNamed(out, QStringLiteral("Column1"));
    EXPECT_EQ(ids[2]->TagStr, QStringLiteral("ID=3"));
    // The second argument tells a double-click from a single one. The script procedure leaves
    // Modified untouched and both calls give false, so it is the list of drilled tags that shows
    // the procedure ran, and ran once.
    EXPECT_FALSE(r.DoPreviewClick(*ids[2], true));
    EXPECT_FALSE(r.DoPreviewClick(*ids[2], false)); // no click procedure
    EXPECT_EQ(drilled, QStringList({QStringLiteral("ID=3")}));
}

TEST_F(ReportLayoutTest, ErrorsNameTheFaultInsteadOfCrashing)
{
    struct Case {
        const char* What;
        // Spoils one thing in a report that is otherwise good, so the error can come only from
        // that change.
        std::function<void(TfrxReport&)> Break;
        const char* Expected;
    };
    const Case cases[] = {
        {"script syntax", [](TfrxReport& r) { r.Script() << QStringLiteral("procedure X; begin if then end;"); },
         "Script error at line"},
        {"missing event procedure",
         [](TfrxReport& r) { r.FindObject(QStringLiteral("ItemMemo"))->SetOnBeforePrint(QStringLiteral("NoSuchProc")); },
         "ItemMemo.OnBeforePrint: script procedure \"NoSuchProc\" not found"},
        {"bad expression",
         [](TfrxReport& r) { qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("ItemMemo")))->SetText(QStringLiteral("[1 +* 2]")); },
         "ItemMemo: error in expression"},
        {"unknown dataset",
         [](TfrxReport& r) { qobject_cast<TfrxMasterData*>(r.FindObject(QStringLiteral("MasterData1")))->SetDataSetName(QStringLiteral("Nope")); },
         "MasterData1: dataset \"Nope\" not found"},
        {"unknown field",
         [](TfrxReport& r) { qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("ItemMemo")))->SetText(QStringLiteral("[<Q.\"NOPE\">]")); },
         "Field \"NOPE\" not found in dataset Q"},
        {"endless band printing",
         [](TfrxReport& r) {
             // The footer's event prints the footer again, which fires the same event; the engine
             // has to cut this off with an error before the stack runs out.
             r.Script().insert(0, QStringLiteral("procedure Again(Sender: TfrxComponent); begin Engine.ShowBand(Sender); end;"));
             r.FindObject(QStringLiteral("GroupFooter1"))->SetOnBeforePrint(QStringLiteral("Again"));
         },
         "bands print each other without end"},
        {"run-time script error",
         [](TfrxReport& r) {
             // The script itself is accepted; the unknown property comes to light when the
             // statement runs, and the message has to name the memo, the event and the procedure.
             r.Script().insert(0, QStringLiteral("procedure Boom(Sender: TfrxComponent); begin TfrxMemoView(Sender).NoProp := 1; end;"));
             r.FindObject(QStringLiteral("ItemMemo"))->SetOnBeforePrint(QStringLiteral("Boom"));
         },
         "ItemMemo.OnBeforePrint (Boom)"},
    };
    for (const Case& c : cases) {
        TfrxReport r;
        BuildGroupedReport(r);
        c.Break(r);
        try {
            r.PrepareReport();
            ADD_FAILURE() << c.What << ": no error";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Expected))) << c.What << ": " << e.Message().toStdString();
        }
        // A run that fails leaves no pages behind, not even those finished before the error.
        EXPECT_EQ(r.PreparedPages().Count(), 0) << c.What;
    }
}

TEST_F(ReportLayoutTest, MalformedLayoutFilesAreRefusedWithTheirFault)
{
    TfrxReport good;
    BuildGroupedReport(good);
    const QString xml = good.SaveToString();
    struct Case {
        const char* What;
        QString Text;
        const char* Expected;
    };
    QString unknownClass = xml;
    // Both tags are renamed so that the file stays well-formed XML and the class name is the only
    // fault. The space at the end of the search text matches the opening tag alone. If the
    // layout's wording changes and a replace finds nothing, the file loads and the case fails.
    unknownClass.replace(QStringLiteral("<TfrxGroupFooter "), QStringLiteral("<TfrxGroupFootr "));
    unknownClass.replace(QStringLiteral("</TfrxGroupFooter>"), QStringLiteral("</TfrxGroupFootr>"));
    QString unknownProp = xml;
    unknownProp.replace(QStringLiteral("<TfrxMasterData "), QStringLiteral("<TfrxMasterData Colour=\"1\" "));
    QString badValue = xml;
    badValue.replace(QStringLiteral("RowCount=\"0\""), QStringLiteral("RowCount=\"many\""));
    QString misplaced = xml;
    // A query belongs on the data page; put in front of the page header it is well-formed but in
    // the wrong place.
    misplaced.replace(QStringLiteral("<TfrxPageHeader "), QStringLiteral("<TfrxIBXQuery Name=\"X\"/><TfrxPageHeader "));
    const Case cases[] = {
        {"not XML", QStringLiteral("this is no layout"), "not an XML document"},
        {"other root", QStringLiteral("<Report/>"), "root element Report is not KestrovaReport"},
        {"unknown class", unknownClass, "unknown object class TfrxGroupFootr"},
        {"unknown property", unknownProp, "MasterData1 (TfrxMasterData) has no property Colour"},
        {"bad value", badValue, "value \"many\" of MasterData1.RowCount is not valid"},
        {"misplaced object", misplaced, "TfrxIBXQuery X cannot stand in ReportPage"},
        {"truncated", xml.left(xml.size() / 2), "line"},
    };
    for (const Case& c : cases) {
        TfrxReport r;
        BuildGroupedReport(r);
        // The report already has content, so comparing it after the refusal shows whether loading
        // is all or nothing: the truncated file, for one, breaks off only after half its text has
        // been read.
        const QString before = r.SaveToString();
        try {
            r.LoadFromString(c.Text);
            ADD_FAILURE() << c.What << ": loaded";
        } catch (const EReportError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Expected))) << c.What << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(r.SaveToString(), before) << c.What << ": a refused file changed the report";
    }
}

TEST(ReportComponents, UniqueNamesAndPaperSizes)
{
    TfrxReport r;
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    auto* f1 = new TfrxPageFooter(page);
    // The name is the class name without Tfrx, plus a number. Numbering goes by class, so the line
    // inside the second footer is LineView1.
    f1->CreateUniqueName();
    auto* f2 = new TfrxPageFooter(page);
    f2->CreateUniqueName();
    auto* line = new TfrxLineView(f2);
    line->CreateUniqueName();
    EXPECT_EQ(f1->Name(), QStringLiteral("PageFooter1"));
    EXPECT_EQ(f2->Name(), QStringLiteral("PageFooter2"));
    EXPECT_EQ(line->Name(), QStringLiteral("LineView1"));
    // Turning the page swaps 210 by 297 mm, and the later choice of A3 keeps it lying: 420 by 297,
    // not 297 by 420. The content width of 400 is the 420 less the side margins.
    page->SetOrientation(poLandscape);
    EXPECT_EQ(page->PaperWidth(), 297);
    EXPECT_EQ(page->PaperHeight(), 210);
    page->SetPaperSize(psA3);
    EXPECT_EQ(page->PaperWidth(), 420);
    EXPECT_EQ(page->PaperHeight(), 297);
    EXPECT_NEAR(page->ContentWidth(), frxMmToPixels(400), 1e-9);
}

TEST(ReportRunningTotals, CalcSumLevels)
{
    TNvxAggregate a;
    // The two opened levels lie inside a base level, and the 5 counts in all of them. Names are
    // matched without regard to case: added as A, read as a.
    a.OpenLevel();
    a.OpenLevel();
    a.Add(QStringLiteral("A"), Currency(5));
    a.CloseLevel();
    EXPECT_EQ(a.InnerTotal(QStringLiteral("a")), Currency(5));
    a.Add(QStringLiteral("A"), Currency(2));
    // The inner level was closed when the 2 came, so only the levels around it took it: 5 + 2 = 7.
    EXPECT_EQ(a.GrandTotal(QStringLiteral("A")), Currency(7));
    a.OpenLevel(); // reopened: starts at 0 again
    EXPECT_EQ(a.InnerTotal(QStringLiteral("A")), Currency(0));
    a.CloseLevel();
    // After closing, InnerTotal still reads the deepest level, now 0, and not the 7 of the level
    // around it. LevelCount stays at 3 for the same reason: a closed level is kept and used again.
    EXPECT_EQ(a.InnerTotal(QStringLiteral("A")), Currency(0));
    EXPECT_EQ(a.LevelCount(), 3);
    a.Reset();
    EXPECT_EQ(a.GrandTotal(QStringLiteral("A")), Currency(0));
    // A name that was not added gives 0 instead of an error.
    EXPECT_EQ(a.InnerTotal(QStringLiteral("Never")), Currency(0));
}

TEST(ReportThreeAxisChart, OneSeriesPerThirdValueWithZeroGaps)
{
    TfrxReport r;
    auto* ds = new TfrxUserDataSet(r.DataPage());
    ds->SetName(QStringLiteral("Data"));
    ds->SetFields({QStringLiteral("CAT"), QStringLiteral("SER"), QStringLiteral("VAL")});
    // Category a has both series, b and c only S1, so S2 has two gaps to fill.
    ds->AddRow({QStringLiteral("a"), QStringLiteral("S1"), 5});
    ds->AddRow({QStringLiteral("a"), QStringLiteral("S2"), 7});
    ds->AddRow({QStringLiteral("b"), QStringLiteral("S1"), 3});
    ds->AddRow({QStringLiteral("c"), QStringLiteral("S1"), 4});
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
    auto* plain = new TfrxChartView(page);
    plain->SetName(QStringLiteral("ReportChartData2"));
    plain->SetHeight(200);
    plain->SetWidth(400);
    // The plain chart gets its one series by hand, bound to the dataset by name. It takes one
    // value per record, so the category a comes twice.
    TfrxSeriesItem* bars = plain->AddSeries(stBar);
    bars->SetDataSetName(QStringLiteral("Data"));
    bars->SetSource1(QStringLiteral("<Data.\"CAT\">"));
    bars->SetSource2(QStringLiteral("<Data.\"VAL\">"));
    auto* chart = new Tfrx3AxisChartView(page);
    chart->SetName(QStringLiteral("ReportChartData1"));
    chart->SetHeight(300);
    chart->SetWidth(500);
    // No series is added to this chart: they are made while the report is prepared, one for each
    // value of the third expression.
    chart->SetDataSet(ds);
    chart->SetAxisX(QStringLiteral("<Data.\"CAT\">"));
    chart->SetAxisY(QStringLiteral("<Data.\"VAL\">"));
    chart->SetAxisZ(QStringLiteral("<Data.\"SER\">"));
    r.PrepareReport();
    ASSERT_EQ(chart->Series().size(), 2);
    EXPECT_EQ(chart->SeriesNames(), QStringList({QStringLiteral("S1"), QStringLiteral("S2")}));
    // A semicolon stands before each value. Both series share the categories a, b, c, so their
    // points stay lined up: S2 gives 7 for a, then 0 for b and c.
    EXPECT_EQ(chart->Series()[0]->Values1(), QStringLiteral(";a;b;c"));
    EXPECT_EQ(chart->Series()[0]->Values2(), QStringLiteral(";5;3;4"));
    EXPECT_EQ(chart->Series()[1]->Values1(), QStringLiteral(";a;b;c"));
    EXPECT_EQ(chart->Series()[1]->Values2(), QStringLiteral(";7;0;0"));
    EXPECT_EQ(bars->Values1(), QStringLiteral(";a;a;b;c"));
    EXPECT_EQ(bars->Values2(), QStringLiteral(";5;7;3;4"));
    EXPECT_EQ(bars->ValuesCount(), 4);
    // The charts are drawn into picture items of their own names, one below the other.
    const auto& items = r.PreparedPages().Page(0).Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Kind, TfrxItemKind::Picture);
    EXPECT_EQ(items[0].Style->Name, QStringLiteral("ReportChartData2"));
    EXPECT_EQ(items[1].Style->Name, QStringLiteral("ReportChartData1"));
    // No tops were set; the second chart is moved down by the height of the first, 200 pixels.
    EXPECT_NEAR(items[1].Bounds.top() - items[0].Bounds.top(), frxPixelsToMm(200), 0.01);
    EXPECT_FALSE(items[1].Style->Picture.isNull());
}

} // namespace
