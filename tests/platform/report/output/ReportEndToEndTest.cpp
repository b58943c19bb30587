// A grouped report over a real company table, end to end: prepared by the engine, exported to
// PDF and read back as text, and shown in the preview where a click runs the memo's script.

#include "support/CompanyFixture.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportPreview.h"
#include "report/script/FsScript.h"
#include "rtl/Currency.h"
#include "rtl/Format.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

using namespace testsupport;

namespace reportendtoend_detail {

// Enough rows for at least three pages, and for row 75 to land after the first one; both tests
// insist on this. The number must not be a multiple of 37, because of the way SetUp shuffles the
// rows.
constexpr int kE2eRows = 150;

// Ids 1 to 60 are Finance, 61 to 100 Sales and 101 to 150 Stores. The names are in alphabetical
// order too, so sorting by department and then id gives plain id order, which the expected list in
// the PDF test relies on.
QString E2eDeptOf(int id)
{
    return id <= 60 ? QStringLiteral("Finance") : id <= 100 ? QStringLiteral("Sales") : QStringLiteral("Stores");
}

Currency E2eAmountOf(int id)
{
    // Raw currency units are ten-thousandths, so id 1 gives 1234500 + 50000 = 1284500, or 128.45.
    // Every amount has whole cents and passes the query's cast to two decimals unchanged.
    return Currency::FromRaw(int64_t(id) * 1234500 + 50000); // 123.45 per step plus 5.00
}

// Uses the same mask as Money() gives the memos, so expected and exported amounts can be compared
// as text.
QString E2eMoney(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.00"), c.Raw(), FormatSettings());
}

void E2eMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    // Follows Qt's own rule for mouse events: the button is the one that changed, which is none
    // for a move, while the held buttons describe the state after the event. The left button is
    // therefore held on a press and no longer on a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the effects can be checked on the next line. `pos` is in the
    // coordinates of `w`; for the preview that has to be its viewport.
    QApplication::sendEvent(w, &e);
}

} // namespace reportendtoend_detail

using namespace reportendtoend_detail;

// Fills a table with payroll rows and builds the grouped report in code instead of loading a
// layout, so that both tests start from the same report.
class ReportEndToEndTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The payroll rows live in the company's currency table: department in the symbol, name
        // in the currency name, amount in the rate.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("INSERT INTO CURRENCY (CURRENCYID, CURRENCYSYMBOL, CURRENCYNAME, EXCHANGERATE) "
                                    "VALUES (:ID, :DEPT, :NAME, :AMOUNT)"));
        // Inserted out of order: the report's ORDER BY puts them right.
        for (int k = 0; k < kE2eRows; ++k) {
            // 37 and 150 have no common factor, so k = 0 to 149 gives each id from 1 to 150
            // exactly once: 1, 38, 75, 112, 149, 36 and so on.
            const int id = (k * 37) % kE2eRows + 1;
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.ParamByName(QStringLiteral("DEPT")).SetAsString(E2eDeptOf(id));
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Employee%1").arg(id, 3, 10, QLatin1Char('0')));
            q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(E2eAmountOf(id));
            q.ExecQuery();
        }
        // The rows are committed and the transaction is started again, because Build passes it on
        // to the report's database.
        Tr->Commit();
        Tr->StartTransaction();
    }

    // Text in square brackets is an expression that is worked out when the report is prepared. The
    // height of 18 fits into every band built below, the lowest of which is 20 high.
    static TfrxMemoView* Memo(TfrxComponent* parent, const QString& name, double left, double width, const QString& text)
    {
        auto* m = new TfrxMemoView(parent);
        m->SetName(name);
        m->SetLeft(left);
        m->SetWidth(width);
        m->SetHeight(18);
        m->SetText(text);
        return m;
    }

    // The tops passed in are 1 to 6, far closer together than the bands are high. They only set
    // the order of the bands, not where these end up on the page.
    template <class B> static B* Band(TfrxReportPage* page, const QString& name, double top, double height)
    {
        auto* b = new B(page);
        b->SetName(name);
        b->SetTop(top);
        b->SetHeight(height);
        return b;
    }

    static void Money(TfrxMemoView* m)
    {
        m->SetHAlign(haRight);
        m->DisplayFormat()->SetKind(fkNumeric);
        m->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.00"));
    }

    // Department groups with totals, a grand total, "Page n of N" footers and, on every row, a
    // "details" memo shown in the preview only that answers clicks with its row's tag.
    void Build(TfrxReport& r)
    {
        auto* db = new TfrxNvIBDatabase(r.DataPage());
        db->SetName(QStringLiteral("NvxDatabase"));
        db->SetDatabase(Db.get(), Tr.get());
        auto* q = new TfrxIBXQuery(r.DataPage());
        q->SetName(QStringLiteral("Q"));
        q->SetDatabase(db);
        // DEPT comes first in the sort order because a new group starts whenever the header's
        // condition changes; unsorted rows would split a department into several groups.
        // Everything below refers to the fields by the aliases given here.
        q->SetSQLText(QStringLiteral("SELECT CURRENCYID AS ID, CURRENCYSYMBOL AS DEPT, CURRENCYNAME AS NAME, "
                                   "CAST(EXCHANGERATE AS NUMERIC(15,2)) AS AMOUNT FROM CURRENCY "
                                   "ORDER BY CURRENCYSYMBOL, CURRENCYID"));
        TfrxReportPage* page = r.AddReportPage(QStringLiteral("ReportPage"));
        Memo(Band<TfrxPageHeader>(page, QStringLiteral("PageHeader1"), 1, 24), QStringLiteral("TitleMemo"), 0, 400,
             QStringLiteral("Payroll by department"));
        auto* gh = Band<TfrxGroupHeader>(page, QStringLiteral("GroupHeader1"), 2, 22);
        gh->SetCondition(QStringLiteral("<Q.\"DEPT\">"));
        Memo(gh, QStringLiteral("DeptMemo"), 0, 300, QStringLiteral("Department [<Q.\"DEPT\">]"));
        auto* md = Band<TfrxMasterData>(page, QStringLiteral("MasterData1"), 3, 20);
        // Must be the name given to the query above, which is also the prefix in the memos'
        // expressions.
        md->SetDataSetName(QStringLiteral("Q"));
        Memo(md, QStringLiteral("IdMemo"), 0, 50, QStringLiteral("[<Q.\"ID\">]"));
        Memo(md, QStringLiteral("NameMemo"), 70, 200, QStringLiteral("[<Q.\"NAME\">]"));
        Money(Memo(md, QStringLiteral("AmountMemo"), 300, 120, QStringLiteral("[<Q.\"AMOUNT\">]")));
        auto* details = Memo(md, QStringLiteral("DetailsMemo"), 500, 80, QStringLiteral("details"));
        // The memo still goes into the prepared pages, where the preview shows it, but the PDF
        // export leaves it out.
        details->SetPrintable(false);
        details->SetCursor(-21); // crHandPoint
        // The tag is written while the row is the current record and is kept with the prepared
        // item. A click comes long after the query has moved on, so the handler reads its row from
        // the tag.
        details->SetOnBeforePrint(QStringLiteral("DetailsMemoOnBeforePrint"));
        details->SetOnPreviewClick(QStringLiteral("DetailsMemoOnPreviewClick"));
        auto* gf = Band<TfrxGroupFooter>(page, QStringLiteral("GroupFooter1"), 4, 22);
        Memo(gf, QStringLiteral("GroupTitle"), 0, 250, QStringLiteral("Total [<Q.\"DEPT\">]"));
        // The summary band uses the very same expression. In the group footer it adds up the rows
        // of one department, in the summary all rows of the report.
        Money(Memo(gf, QStringLiteral("GroupTotal"), 300, 120, QStringLiteral("[SUM(<Q.\"AMOUNT\">,MasterData1)]")));
        auto* summary = Band<TfrxReportSummary>(page, QStringLiteral("Summary1"), 5, 22);
        Memo(summary, QStringLiteral("GrandTitle"), 0, 250, QStringLiteral("Grand total"));
        Money(Memo(summary, QStringLiteral("GrandTotal"), 300, 120, QStringLiteral("[SUM(<Q.\"AMOUNT\">,MasterData1)]")));
        Memo(Band<TfrxPageFooter>(page, QStringLiteral("PageFooter1"), 6, 22), QStringLiteral("PageNoMemo"), 0, 300,
             QStringLiteral("Page [<Page#>] of [<TotalPages#>]"));
        // The three variables are global in the script so that the test can read them after a
        // click. Modified goes back to the caller as the result of DoPreviewClick.
        r.Script() << QStringLiteral("var ClickedName, ClickedTag: String; ClickedButton: Integer;")
                   << QStringLiteral("procedure DetailsMemoOnBeforePrint(Sender: TfrxComponent);")
                   << QStringLiteral("begin")
                   << QStringLiteral("  TfrxMemoView(Sender).TagStr := 'ID=' + VarToStr(<Q.\"ID\">);")
                   << QStringLiteral("end;")
                   << QStringLiteral("procedure DetailsMemoOnPreviewClick(Sender: TfrxView; Button: TMouseButton; "
                                     "Shift: Integer; var Modified: Boolean);")
                   << QStringLiteral("begin")
                   << QStringLiteral("  ClickedName := TfrxView(Sender).Name;")
                   << QStringLiteral("  ClickedTag := TfrxView(Sender).TagStr;")
                   << QStringLiteral("  ClickedButton := Button;")
                   << QStringLiteral("  Modified := True;")
                   << QStringLiteral("end;")
                   << QStringLiteral("begin")
                   << QStringLiteral("end.");
    }
};

TEST_F(ReportEndToEndTest, GroupedReportExportsToPdfWithTotalsAndPageNumbers)
{
    TfrxReport r;
    Build(r);
    r.PrepareReport();
    const TfrxPreparedPages& out = r.PreparedPages();
    ASSERT_GE(out.Count(), 3);

    // The preview-only memo goes out on every row, marked as not printable, with its cursor
    // and click handler in their own fields.
    int detailItems = 0;
    // Checked on the prepared items, before any export, with the amount memo as the counterpart
    // that has none of these settings.
    for (const TfrxPreparedPage& p : out.Pages())
        for (const TfrxPreparedItem& it : p.Items)
            if (it.Style->Name == QLatin1String("DetailsMemo")) {
                ++detailItems;
                EXPECT_FALSE(it.Style->Printable);
                EXPECT_EQ(it.Style->Cursor, -21);
                EXPECT_EQ(it.Style->OnPreviewClick, QStringLiteral("DetailsMemoOnPreviewClick"));
                EXPECT_TRUE(it.Style->OnPreviewDblClick.isEmpty());
                EXPECT_TRUE(it.Style->Data.isEmpty());
            } else if (it.Style->Name == QLatin1String("AmountMemo")) {
                EXPECT_TRUE(it.Style->Printable);
                EXPECT_EQ(it.Style->Cursor, 0);
                EXPECT_TRUE(it.Style->OnPreviewClick.isEmpty());
            }
    // One item for each row; a memo dropped or repeated at a page break would change the count.
    EXPECT_EQ(detailItems, kE2eRows);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("payroll.pdf"));
    frxExportToPdf(out, pdf);
    QProcess pdftotext;
    // The pdftotext program has to be installed. The -layout option keeps the columns of a report
    // row on one text line, which the row pattern needs, and "-" sends the text to standard
    // output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().constData();
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page; it is removed before the pages are counted.
    QStringList pages = text.split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), out.Count());

    // What the pages say, in reading order, against what the table holds.
    QStringList expected, seen;
    Currency grand;
    QString dept;
    Currency deptSum;
    // Runs one id past the end so that the last department gets its total as well. At id 61 the
    // Finance total is written, 1830 * 123.45 + 60 * 5.00 = 226213.50, and Sales begins; at 151
    // the Stores total is written and the loop ends.
    for (int id = 1; id <= kE2eRows + 1; ++id) {
        if (id > kE2eRows || E2eDeptOf(id) != dept) {
            if (!dept.isEmpty())
                expected << QStringLiteral("total %1 %2").arg(dept, E2eMoney(deptSum));
            if (id > kE2eRows)
                break;
            dept = E2eDeptOf(id);
            // The department sum starts again from zero here, while the grand total runs on.
            deptSum = Currency();
            expected << QStringLiteral("group %1").arg(dept);
        }
        deptSum += E2eAmountOf(id);
        grand += E2eAmountOf(id);
        expected << QStringLiteral("row %1 Employee%2 %3").arg(id).arg(id, 3, 10, QLatin1Char('0')).arg(E2eMoney(E2eAmountOf(id)));
    }
    expected << QStringLiteral("grand %1").arg(E2eMoney(grand));

    // Each pattern covers a whole line and is case-sensitive, so "Grand total" is not taken for a
    // department's total. Amounts are matched as one word and must not contain spaces.
    static const QRegularExpression rowRe(QStringLiteral(R"(^\s*(\d+)\s+(Employee\d+)\s+(\S+)\s*$)"));
    static const QRegularExpression groupRe(QStringLiteral(R"(^\s*Department (\S+)\s*$)"));
    static const QRegularExpression totalRe(QStringLiteral(R"(^\s*Total (\S+)\s+(\S+)\s*$)"));
    static const QRegularExpression grandRe(QStringLiteral(R"(^\s*Grand total\s+(\S+)\s*$)"));
    static const QRegularExpression pageRe(QStringLiteral(R"(^\s*Page (\d+) of (\d+)\s*$)"));
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = pages[p].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first().trimmed(), QStringLiteral("Payroll by department")) << "page " << p + 1;
        EXPECT_EQ(lines.last().trimmed(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(out.Count()));
        EXPECT_FALSE(pages[p].contains(QLatin1String("details"))) << "a preview-only memo was exported";
        // Rows, headers and totals are gathered across the page breaks into one list. A line that
        // fits no pattern and is neither title nor page number fails the test, so stray output is
        // noticed too.
        for (const QString& line : lines) {
            QRegularExpressionMatch m;
            if ((m = rowRe.match(line)).hasMatch())
                seen << QStringLiteral("row %1 %2 %3").arg(m.captured(1), m.captured(2), m.captured(3));
            else if ((m = groupRe.match(line)).hasMatch())
                seen << QStringLiteral("group %1").arg(m.captured(1));
            else if ((m = totalRe.match(line)).hasMatch())
                seen << QStringLiteral("total %1 %2").arg(m.captured(1), m.captured(2));
            else if ((m = grandRe.match(line)).hasMatch())
                seen << QStringLiteral("grand %1").arg(m.captured(1));
            else if (!pageRe.match(line).hasMatch() && line.trimmed() != QLatin1String("Payroll by department"))
                ADD_FAILURE() << "unexpected line on page " << p + 1 << ": " << line.toStdString();
        }
    }
    // One comparison covers the order, the amounts, the group totals and that nothing is missing
    // or repeated.
    EXPECT_EQ(seen, expected);
}

TEST_F(ReportEndToEndTest, PreviewClickRunsTheMemoScriptWithItsRow)
{
    TfrxReport r;
    Build(r);
    r.PrepareReport();
    TfrxPreparedPages& pages = r.PreparedPages();
    // The details memo of row 75 (on a later page).
    int pageIndex = -1, itemIndex = -1;
    // The outer loop stops once a page is found, and the inner one at the matching item. The whole
    // tag is compared, so "ID=75" is the only row that fits.
    for (int p = 0; p < pages.Count() && pageIndex < 0; ++p)
        for (size_t i = 0; i < pages.Page(p).Items.size(); ++i)
            if (pages.Page(p).Items[i].Style->Name == QLatin1String("DetailsMemo")
                && pages.Page(p).Items[i].TagStr == QLatin1String("ID=75")) {
                pageIndex = p;
                itemIndex = int(i);
                break;
            }
    // Covers two things: the memo was found, since the index would otherwise be -1, and it is not
    // on the first page, so the preview has to deal with a page other than its start page.
    ASSERT_GT(pageIndex, 0);

    // Declared after the report, so it is destroyed first; it works on a pointer to pages that
    // belong to the report.
    TfrxPreview preview;
    preview.resize(900, 700);
    preview.SetPages(&pages);
    int clicks = 0;
    bool modified = false;
    preview.OnPreviewClick = [&](const TfrxPreviewMouse& m) {
        ++clicks;
        // The preview reports only indexes, which are turned back into the prepared item here.
        // They must point at an item, which the hit tests below make sure of before each click.
        const TfrxPreparedItem& item = pages.Page(m.Page).Items[size_t(m.Item)];
        // The left button is passed as 1, the value the script later shows in ClickedButton. The
        // result is what the handler left in Modified, and it is also returned to the preview.
        modified = r.DoPreviewClick(item, false, m.Button == Qt::LeftButton ? 1 : 2, 0);
        return modified;
    };
    preview.show();
    preview.SetZoom(1.0);
    preview.SetPageIndex(pageIndex);
    // Lets the preview finish its layout and scrolling. The position worked out below depends on
    // the zoom, the page and the window size, so all of them have to be settled first.
    QApplication::processEvents();

    const QRectF bounds = pages.Page(pageIndex).Items[size_t(itemIndex)].Bounds;
    const QPoint at = preview.ViewportPoint(pageIndex, bounds.center());
    // The preview must have scrolled the row into view, otherwise the mouse events would be aimed
    // at a point outside the viewport.
    ASSERT_TRUE(preview.viewport()->rect().contains(at));
    // Turns the point back into page and item, the opposite way to ViewportPoint, and so shows
    // that the click will meet this memo and no other one.
    const TfrxPreviewMouse hit = preview.HitTest(at);
    ASSERT_EQ(hit.Page, pageIndex);
    ASSERT_EQ(hit.Item, itemIndex);

    // Hovering shows the memo's hand cursor; a click runs its script.
    E2eMouse(preview.viewport(), QEvent::MouseMove, at);
    // The value -21 set in Build has come through the prepared item to the widget as Qt's pointing
    // hand.
    EXPECT_EQ(preview.viewport()->cursor().shape(), Qt::PointingHandCursor);
    E2eMouse(preview.viewport(), QEvent::MouseButtonPress, at);
    E2eMouse(preview.viewport(), QEvent::MouseButtonRelease, at);
    // Press and release at the same point make one click, not two.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(modified);
    TfsScript* script = r.ScriptEngine();
    EXPECT_EQ(script->GetVariable(QStringLiteral("ClickedName")).toString(), QStringLiteral("DetailsMemo"));
    EXPECT_EQ(script->GetVariable(QStringLiteral("ClickedTag")).toString(), QStringLiteral("ID=75"));
    EXPECT_EQ(script->GetVariable(QStringLiteral("ClickedButton")).toInt(), 1);

    // A click on a printed memo without a handler runs nothing.
    const QPoint titleAt = preview.ViewportPoint(pageIndex, pages.Page(pageIndex).Items[0].Bounds.center());
    // Makes sure that the point lies on an item, because the callback uses the index directly.
    ASSERT_GE(preview.HitTest(titleAt).Item, 0);
    // Emptied so that a handler running by mistake would show up as a new tag.
    script->SetVariable(QStringLiteral("ClickedTag"), QString());
    E2eMouse(preview.viewport(), QEvent::MouseButtonPress, titleAt);
    E2eMouse(preview.viewport(), QEvent::MouseButtonRelease, titleAt);
    // The preview reports this click as well. It is DoPreviewClick that finds no handler and
    // returns false, which replaces the true left by the first click.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(modified);
    EXPECT_TRUE(script->GetVariable(QStringLiteral("ClickedTag")).toString().isEmpty());
}
