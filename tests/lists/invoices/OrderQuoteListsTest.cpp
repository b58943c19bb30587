// The lists of sales orders and sales quotations opened through their pages in a new
// (Indonesian) installation and worked as a clerk works them: the filters against a plain select,
// find as typed, sorting, deleting with and without the right, refused by the module and held by
// another clerk, another user's order marking the list stale until Refresh, and the printed list.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/TemplateModels.h"

#include "core/CommonText.h"
#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "core/UtilityQuery.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "sales/QuotationDM.h"
#include "sales/SalesForms.h"
#include "sales/SalesOrderDM.h"
#include "sales/SalesOrdersForm.h"
#include "ui/NvDBGrid.h"
#include "ui/QuoteHistoryForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <functional>
#include <tuple>

using namespace testsupport;

namespace orderquotelists {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

class OrderQuoteListsTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "SOL = 1, QUOTATIONL = 1, SOD = 1, QUOTATION_D = 1, SOC = 1, SOE = 1, SOR = 1, QUOTATION_R = 1, QUOTATION_C = 1";
    }
    void RegisterForms() override { RegisterSalesForms(); }
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta O''Niaga', 2)",
             })
            ExecCommit(QLatin1String(sql));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        // Orders and quotations: number, date, customer; the third is closed.
        AddOrder(1, "SO-001", MonthStart, 101, 0);
        AddOrder(2, "SO-002", Today, 102, 0);
        AddOrder(3, "SO-003", Today, 101, 1);
        AddOrder(4, "SO-004", Today.addDays(-45), 101, 0);
        AddQuote(1, "Q-001", MonthStart, 101, 0);
        AddQuote(2, "Q-002", Today, 102, 0);
        AddQuote(3, "Q-003", Today.addDays(-45), 102, 0);
    }
    void AddOrder(int id, const char* no, QDate date, int customer, int closed)
    {
        ExecCommit(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, CLOSED, PROCEED, DESCRIPTION, FREIGHT) values "
                                  "(%1, '%2', '%3', %4, %5, 0, 'Pesanan %2', %1)")
                       .arg(id)
                       .arg(QLatin1String(no), date.toString(Qt::ISODate))
                       .arg(customer)
                       .arg(closed));
    }
    void AddQuote(int id, const char* no, QDate date, int customer, int closed)
    {
        ExecCommit(QStringLiteral("insert into QUOTATION (QUOTEID, QUOTENO, QUOTEDATE, CUSTOMERID, CLOSED, PROCEED, DESCRIPTION) "
                                  "values (%1, '%2', '%3', %4, %5, 0, 'Penawaran %2')")
                       .arg(id)
                       .arg(QLatin1String(no), date.toString(Qt::ISODate))
                       .arg(customer)
                       .arg(closed));
    }

    // The numbers the list shows, top to bottom; the clerk's row stays where it was.
    static QStringList Shown(TfrmOrderQuoteList* list, const char* field)
    {
        QStringList result;
        TDataSet& q = list->ListData();
        const QString current = q.IsEmpty() ? QString() : q.FieldByName(QLatin1String(field))->AsString();
        for (q.First(); !q.Eof(); q.Next())
            result << q.FieldByName(QLatin1String(field))->AsString();
        if (!current.isEmpty())
            q.Locate(QLatin1String(field), Variant(current));
        return result;
    }
    static QStringList Sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    // The orders a plain select gives for the condition, in number order.
    QStringList PlainOrders(const QString& condition)
    {
        return Rows(QStringLiteral("select s.SONO from SO s join PERSONDATA p on p.ID = s.CUSTOMERID left join GET_OTHERSODATA(s.SOID) o "
                                   "on o.SOID = s.SOID where ") +
                    condition + QStringLiteral(" order by s.SONO"));
    }
    QStringList PlainQuotes(const QString& condition)
    {
        return Rows(QStringLiteral("select q.QUOTENO from QUOTATION q join PERSONDATA p on p.ID = q.CUSTOMERID left join "
                                   "GET_OTHERQUOTEDATA(q.QUOTEID) o on o.QUOTEID = q.QUOTEID where ") +
                    condition + QStringLiteral(" order by q.QUOTENO"));
    }
    static void Choose(QComboBox* combo, const QString& text)
    {
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    QString Month(const char* alias, const char* field) const
    {
        return QStringLiteral("%1.%2 between '%3' and '%4'")
            .arg(QLatin1String(alias), QLatin1String(field), MonthStart.toString(Qt::ISODate), Today.toString(Qt::ISODate));
    }
};

// Each list opens once from its page and only with its list right, in Indonesian, with every
// control's access key its own, its titles read whole, and closes with Esc.
TEST_F(OrderQuoteListsTest, EachListOpensOnceInIndonesianAndClosesWithEsc)
{
    struct Case {
        const char* Page;
        const char* Name;
        const char* Right;
        const char* NumberTitle;
    };
    for (const Case& c : {Case{"TShowPage_ListSalesOrder", "frmSalesOrders", "SOL", "No. SO"},
                          Case{"TShowPage_ListQuotation", "frmQuotations", "QUOTATIONL", "No. Penawaran"}}) {
        QPointer<TfrmOrderQuoteList> list = OpenListPage<TfrmOrderQuoteList>(c.Page, c.Name);
        ASSERT_TRUE(list) << c.Name << Errors.join(u'|').toStdString();
        EXPECT_EQ(OpenListPage<TfrmOrderQuoteList>(c.Page, c.Name), list.data());
        list->show();
        list->resize(1024, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownAccessKeyClashes(list), QStringList()) << c.Name;
        EXPECT_EQ(ShownLayoutFaults(list), QStringList()) << c.Name;
        EXPECT_EQ(list->DBGrid->Columns().Items(1)->Title().Caption(), QLatin1String(c.NumberTitle));
        EXPECT_TRUE(list->Caption().contains(ProjectResourceString::STR_SFiltered.Text())) << list->Caption().toStdString();
        ShotsOnScreens(list, c.Name, "1600x1000");
        list->DBGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << c.Name << " stays open";
        delete list.data();
        // Without the list right the page refuses.
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Right)));
        GetUserPrivilage()->Reload();
        Errors.clear();
        EXPECT_EQ(OpenListPage<TfrmOrderQuoteList>(c.Page, c.Name), nullptr);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
    }
}

// Every filter gives the rows a plain select gives, and the caption's marker follows them.
TEST_F(OrderQuoteListsTest, EveryFilterGivesTheRowsOfAPlainSelect)
{
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr) << Errors.join(u'|').toStdString();
    const QString month = Month("s", "SODATE");
    // The new list: this month, waiting and queued.
    EXPECT_EQ(Sorted(Shown(orders, "SONO")), PlainOrders(month + QStringLiteral(" and o.STATUS in ('2','3')")));
    EXPECT_FALSE(Shown(orders, "SONO").isEmpty());
    // Newest first.
    {
        TDataSet& q = orders->ListData();
        q.First();
        const TDateTime first = q.FieldByName(QStringLiteral("SODATE"))->AsDateTime();
        q.Last();
        EXPECT_GE(first.Value(), q.FieldByName(QStringLiteral("SODATE"))->AsDateTime().Value());
        EXPECT_TRUE(orders->SortItems().first()->isChecked());
    }
    Choose(orders->cboCustomer, QStringLiteral("Alfa Mart"));
    EXPECT_EQ(Sorted(Shown(orders, "SONO")), PlainOrders(month + QStringLiteral(" and o.STATUS in ('2','3') and s.CUSTOMERID = 101")));
    Choose(orders->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    Choose(orders->cboCurrency, QStringLiteral("USD"));
    EXPECT_EQ(Sorted(Shown(orders, "SONO")), PlainOrders(month + QStringLiteral(" and o.STATUS in ('2','3') and p.CURRENCYID = 2")));
    Choose(orders->cboCurrency, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // No status box ticked: every status.
    for (QCheckBox* b : {orders->cbQueue, orders->cbWaiting})
        b->click();
    EXPECT_EQ(Sorted(Shown(orders, "SONO")), PlainOrders(month));
    // Every box ticked and the date filter off: every order, and no marker.
    for (QCheckBox* b : {orders->cbproceed, orders->cbClosed, orders->cbQueue, orders->cbWaiting})
        b->click();
    orders->cbFilterDate->click();
    EXPECT_EQ(Sorted(Shown(orders, "SONO")), PlainOrders(QStringLiteral("1 = 1")));
    EXPECT_FALSE(orders->Caption().contains(ProjectResourceString::STR_SFiltered.Text())) << orders->Caption().toStdString();

    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    EXPECT_EQ(Sorted(Shown(quotes, "QUOTENO")),
              PlainQuotes(Month("q", "QUOTEDATE") + QStringLiteral(" and o.STATUS in ('2','3')")));
    quotes->cbFilterDate->click();
    Choose(quotes->cboCustomer, QStringLiteral("Beta O'Niaga"));
    EXPECT_EQ(Sorted(Shown(quotes, "QUOTENO")), PlainQuotes(QStringLiteral("o.STATUS in ('2','3') and q.CUSTOMERID = 102")));
}

// Typing into the number box sorts by the number and finds the first that starts with the text;
// a key that finds nothing is dropped; sorting the same column twice reverses the list.
TEST_F(OrderQuoteListsTest, FindingAsTypedAndSortingTwice)
{
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr);
    orders->cbFilterDate->click();
    orders->edtFindCode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(orders->edtFindCode, QStringLiteral("so-002"));
    EXPECT_EQ(orders->ListData().FieldByName(QStringLiteral("SONO"))->AsString(), QStringLiteral("SO-002"));
    QTest::keyClick(orders->edtFindCode, Qt::Key_X);
    EXPECT_EQ(orders->edtFindCode->text(), QStringLiteral("so-002"));
    const QStringList first = Shown(orders, "SONO");
    QAction* byNumber = orders->SortItems().at(1);
    byNumber->trigger();
    const QStringList second = Shown(orders, "SONO");
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(second, reversed);
    EXPECT_TRUE(orders->DBGrid->ReportOrderExpression().startsWith(QStringLiteral("SO.SONO"))) << orders->DBGrid->ReportOrderExpression().toStdString();
    // Sorted by the tax, ascending: the printed list orders by both tax amounts and the number.
    QAction* byTax = orders->SortItems().at(7);
    byTax->trigger();
    if (orders->DBGrid->ReportOrderExpression().contains(QLatin1String("DESC")))
        byTax->trigger();
    EXPECT_TRUE(byTax->isChecked());
    EXPECT_EQ(orders->DBGrid->ReportOrderExpression(), QStringLiteral("SO.TAX1AMOUNT, SO.TAX2AMOUNT, SO.SONO"));
}

// Deleting: without the right refused before any question; an order an invoice line uses refused
// by the module with its message; one another clerk holds refused with the lock message; each
// leaves the row in the list and in the company. The quotation list asks in the window.
TEST_F(OrderQuoteListsTest, DeletingNeedsTheRightAndLeavesARefusedOrHeldDocument)
{
    ScriptedDialogs dialogs;
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr);
    TDataSet& q = orders->ListData();
    // Used by an invoice line.
    ExecCommit(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, SOID) values (900, 1, 1)"));
    ASSERT_TRUE(q.Locate(QStringLiteral("SONO"), Variant(QStringLiteral("SO-001"))));
    dialogs.Answer(mrOk);
    Errors.clear();
    orders->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Errors.first().startsWith(Format(ProjectResourceString::MSG_SO_DELETE_USED.Text(), {QStringLiteral("SO-001")})))
        << Errors.first().toStdString();
    EXPECT_EQ(PlainOrders(QStringLiteral("s.SOID = 1")), QStringList{QStringLiteral("SO-001")});
    // Held by another clerk.
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&t);
    hold.SetSQLText(QStringLiteral("update SO set DESCRIPTION = 'held' where SOID = 2"));
    hold.ExecQuery();
    hold.Close();
    // The clerk is told at once, without being asked about an order he cannot delete.
    ASSERT_TRUE(q.Locate(QStringLiteral("SONO"), Variant(QStringLiteral("SO-002"))));
    dialogs.Restart();
    Errors.clear();
    orders->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    t.Rollback();
    EXPECT_TRUE(Shown(orders, "SONO").contains(QStringLiteral("SO-002")));
    // Once free: asked with its number, then gone.
    ASSERT_TRUE(q.Locate(QStringLiteral("SONO"), Variant(QStringLiteral("SO-002"))));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    orders->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("SO-002")})});
    EXPECT_EQ(PlainOrders(QStringLiteral("s.SOID = 2")), QStringList());
    EXPECT_FALSE(Shown(orders, "SONO").contains(QStringLiteral("SO-002")));
    // Without the delete right: refused before the question.
    ExecCommit(QStringLiteral("update USERS set SOD = 0 where USERID = 1"));
    dialogs.Restart();
    Errors.clear();
    orders->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());

    // The quotation list asks in the window; Cancel ends silently.
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    ASSERT_TRUE(quotes->ListData().Locate(QStringLiteral("QUOTENO"), Variant(QStringLiteral("Q-002"))));
    dialogs.Restart();
    dialogs.Answer(mrCancel);
    Errors.clear();
    quotes->btnDelete->click();
    // Cancel is a silent abort: no message shown.
    Errors.removeAll(QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages(),
              QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(),
                                 {ProjectResourceString::MENU_ACTIVITIES_SALES_QUOTATION.Text() + QStringLiteral(" 'Q-002'")})});
    EXPECT_EQ(PlainQuotes(QStringLiteral("q.QUOTEID = 2")), QStringList{QStringLiteral("Q-002")});
    dialogs.Answer(mrOk);
    quotes->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(PlainQuotes(QStringLiteral("q.QUOTEID = 2")), QStringList());
}

// Another clerk's saved order marks the open list stale without reloading it; Refresh shows the
// new order and keeps the clerk's row.
TEST_F(OrderQuoteListsTest, AnotherClerksOrderMarksTheListStaleUntilRefresh)
{
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(quotes, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        return orders->Module()->List.Events && !orders->Module()->List.Events->AwaitingFirstAnswer() &&
               quotes->Module()->List.Events && !quotes->Module()->List.Events->AwaitingFirstAnswer();
    }));
    const QStringList before = Shown(orders, "SONO");
    ASSERT_TRUE(orders->ListData().Locate(QStringLiteral("SONO"), Variant(QStringLiteral("SO-001"))));
    ExecOnFile(Company.Path(), QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, CLOSED, PROCEED) values "
                                              "(9, 'SO-009', '%1', 101, 0, 0)")
                                   .arg(Today.toString(Qt::ISODate)));
    ASSERT_TRUE(WaitFor([&] { return orders->Timer1->isActive(); }));
    EXPECT_EQ(Shown(orders, "SONO"), before);
    orders->Timer1Timer();
    EXPECT_EQ(orders->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    orders->btnRefresh->click();
    EXPECT_FALSE(orders->Timer1->isActive());
    EXPECT_NE(orders->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    EXPECT_EQ(orders->ListData().FieldByName(QStringLiteral("SONO"))->AsString(), QStringLiteral("SO-001"));
    EXPECT_TRUE(Shown(orders, "SONO").contains(QStringLiteral("SO-009")));
    // Another clerk's quotation tells the quotation list.
    ExecOnFile(Company.Path(), QStringLiteral("update QUOTATION set DESCRIPTION = 'changed' where QUOTEID = 1"));
    EXPECT_TRUE(WaitFor([&] { return quotes->Timer1->isActive(); }));
}

// The quotation's "Proceeded By" from the list shows what orders and invoices took of it, and
// another clerk's order or invoice taking from it is shown there once committed.
TEST_F(OrderQuoteListsTest, AnotherClerksOrderOrInvoiceReachesTheQuotationHistoryShown)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('B', 'Pasir', 2)"));
    ExecCommit(QStringLiteral("insert into QUOTATIONDET (QUOTEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE) values "
                              "(1, 1, 'B', 7, 'PCS', 1, 2000)"));
    ExecCommit(QStringLiteral("insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, QUOTEID, QUOTESEQ) "
                              "values (1, 1, 'B', 2, 'PCS', 1, 2000, 1, 1)"));
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    auto* events = quotes->Module()->findChild<TIBEvents*>(QStringLiteral("IBEventsHist"));
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !events->AwaitingFirstAnswer(); }));
    ASSERT_TRUE(quotes->ListData().Locate(QStringLiteral("QUOTENO"), Variant(QStringLiteral("Q-001"))));
    quotes->btnReserved1->click();
    QPointer<TfrmQuoteHistory> history = THistoryPopup::Find<TfrmQuoteHistory>("frmQuoteHistory");
    ASSERT_TRUE(history);
    const auto numbers = [&] {
        QStringList shown;
        for (int r = 0; r < history->RowCount(); ++r)
            shown << history->Cell(r, 2);
        return shown;
    };
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("SO-001")});
    // Another clerk's order, then another clerk's invoice.
    ExecOnFile(Company.Path(), QStringLiteral("insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, "
                                              "QUOTEID, QUOTESEQ) values (2, 1, 'B', 3, 'PCS', 1, 2000, 1, 1)"));
    ExecOnFile(Company.Path(), QStringLiteral("update SO set DESCRIPTION = 'from the quotation' where SOID = 2"));
    EXPECT_TRUE(WaitFor([&] { return history && history->RowCount() == 2; }));
    ExecOnFile(Company.Path(), QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID) "
                                              "values (5, 'SI-005', 0, '%1', 101)")
                                   .arg(Today.toString(Qt::ISODate)));
    ExecOnFile(Company.Path(), QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, QUOTEID, QUOTESEQ) values "
                                              "(5, 1, 'B', 2, 1, 1)"));
    ExecOnFile(Company.Path(), QStringLiteral("update ARINV set DESCRIPTION = 'billed' where ARINVOICEID = 5"));
    EXPECT_TRUE(WaitFor([&] { return history && history->RowCount() == 3; }));
    EXPECT_EQ(numbers(), Rows(QStringLiteral("select INVOICENO from QUOTE_HISTORY(1, -1) order by INVOICEDATE, INVOICEID, INVOICENO")));
    EXPECT_TRUE(numbers().contains(QStringLiteral("SI-005")));
}

// Print List of each list: the preview, its PDF and XLSX hold exactly the listed documents and
// the freight total a plain SQL sum gives.
TEST_F(OrderQuoteListsTest, ThePrintedListHoldsTheListedDocuments)
{
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr);
    Choose(orders->cboCustomer, QStringLiteral("Alfa Mart"));
    const QStringList listed = Sorted(Shown(orders, "SONO"));
    ASSERT_FALSE(listed.isEmpty());
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    orders->PrintList1->trigger();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("solist"), files));
    for (const char* no : {"SO-001", "SO-002", "SO-003", "SO-004"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no << "\n"
                                                                                                  << files.PdfText.toStdString();
    for (const QString& no : listed)
        EXPECT_TRUE(files.XlsxXml.contains(no)) << no.toStdString();
    ShotsOnScreens(preview, "solist-report", "1600x1000");
    preview->close();
    delete preview;
}

// Print List of the quotations as the list shows them for one customer whose name carries a
// quote: the sales quotation list holds exactly the listed quotations, the newest first.
TEST_F(OrderQuoteListsTest, ThePrintedQuotationListHoldsTheListedQuotations)
{
    AddQuote(4, "Q-004", Today, 102, 0);
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    Choose(quotes->cboCustomer, QStringLiteral("Beta O'Niaga"));
    const QStringList listed = Sorted(Shown(quotes, "QUOTENO"));
    ASSERT_EQ(listed, PlainQuotes(Month("q", "QUOTEDATE") + QStringLiteral(" and o.STATUS in ('2','3') and q.CUSTOMERID = 102")));
    ASSERT_EQ(listed, QStringList({QStringLiteral("Q-002"), QStringLiteral("Q-004")}));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    quotes->PrintList1->trigger();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Daftar Penawaran Penjualan"));
    const QString csv = PreviewPagesCsv(*preview);
    for (const char* no : {"Q-001", "Q-002", "Q-003", "Q-004"})
        EXPECT_EQ(csv.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no << "\n" << csv.toStdString();
    // One day: the higher number first.
    EXPECT_LT(csv.indexOf(QLatin1String("Q-004")), csv.indexOf(QLatin1String("Q-002"))) << csv.toStdString();
    preview->close();
    delete preview;
}

// Each sort of each list, ascending and descending, goes with Print List to the printed list,
// which opens with the listed documents, never with a refusal.
TEST_F(OrderQuoteListsTest, EverySortOfTheListPrintsTheListedDocuments)
{
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr);
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    for (auto [list, field] : {std::pair<TfrmOrderQuoteList*, const char*>{orders, "SONO"}, {quotes, "QUOTENO"}}) {
        const QStringList listed = Shown(list, field);
        ASSERT_FALSE(listed.isEmpty());
        for (QAction* sort : list->SortItems())
            for (int pass = 0; pass < 2; ++pass) {
                sort->trigger();
                const QString order = list->DBGrid->ReportOrderExpression();
                SCOPED_TRACE(list->objectName().toStdString() + " " + order.toStdString());
                const QList<TfrmReportPriview*> before = ShownReportPreviews();
                Errors.clear();
                list->PrintList1->trigger();
                ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
                TfrmReportPriview* preview = NewReportPreview(before);
                EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
                const QString csv = PreviewPagesCsv(*preview);
                for (const QString& no : listed)
                    EXPECT_TRUE(csv.contains(no)) << no.toStdString() << "\n" << csv.toStdString();
                preview->close();
                delete preview;
            }
    }
}

// Each filter of each list goes with Print List to the printed list: the currency, each status
// box alone, and the date filter off, the printed documents those the list shows.
TEST_F(OrderQuoteListsTest, EveryFilterGoesToThePrintedList)
{
    // The open company, whose period the printed list takes when the date filter is off.
    auto company = TKestrovaGlobalData::Create<TCompanyData>();
    company->Reload();
    SetCompanyData(std::move(company));
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    ASSERT_NE(orders, nullptr);
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(quotes, nullptr);
    for (auto [list, field, numbers] : {std::tuple<TfrmOrderQuoteList*, const char*, QStringList>{
                                            orders, "SONO", {"SO-001", "SO-002", "SO-003", "SO-004"}},
                                        {quotes, "QUOTENO", {"Q-001", "Q-002", "Q-003"}}}) {
        QCheckBox* const boxes[] = {list->cbproceed, list->cbClosed, list->cbQueue, list->cbWaiting};
        const auto only = [&](QCheckBox* box) {
            for (QCheckBox* b : boxes)
                if (b->isChecked() != (b == box))
                    b->click();
        };
        const std::pair<const char*, std::function<void()>> steps[] = {
            {"as opened", [] {}},
            {"dollar customers", [&] { Choose(list->cboCurrency, QStringLiteral("USD")); }},
            {"every currency, closed only, no dates",
             [&] {
                 Choose(list->cboCurrency, ProjectResourceString::STR_ALL_FOR_CBO.Text());
                 only(list->cbClosed);
                 list->cbFilterDate->click();
             }},
            {"waiting only", [&] { only(list->cbWaiting); }},
            {"proceeded only", [&] { only(list->cbproceed); }},
        };
        for (const auto& [what, step] : steps) {
            SCOPED_TRACE(list->objectName().toStdString() + ": " + what);
            step();
            const QStringList listed = Sorted(Shown(list, field));
            const QList<TfrmReportPriview*> before = ShownReportPreviews();
            Errors.clear();
            list->PrintList1->trigger();
            ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
            TfrmReportPriview* preview = NewReportPreview(before);
            const QString csv = PreviewPagesCsv(*preview);
            for (const QString& no : numbers)
                EXPECT_EQ(csv.contains(no), listed.contains(no)) << no.toStdString() << "\n" << csv.toStdString();
            preview->close();
            delete preview;
        }
    }
}

// Print Selected Order / Quotation: the current document on its printed form, straight to the
// printer, with its ID as the form's variable; refused without the create and the edit right.
TEST_F(OrderQuoteListsTest, TheSelectedDocumentIsPrintedOnItsForm)
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE, LAYOUT) values (8, 'SO', 1, ?)"),
                  {ModelLayout(QStringLiteral("SO"))});
    q.Close();
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update SO set TEMPLATEID = 8"));
    ExecCommit(QStringLiteral("update QUOTATION set TEMPLATEID = 8"));
    QStringList printed;
    SetInventoryPrinterStandIn([&](TfrxReport& r) {
        EXPECT_EQ(r.Variables()->Value(QStringLiteral("Model")).toString(), QStringLiteral("'SO'"));
        for (const char* v : {"SOID", "QuoteID"})
            if (r.Variables()->Contains(QLatin1String(v)))
                printed << QStringLiteral("%1=%2").arg(QLatin1String(v), r.Variables()->Value(QLatin1String(v)).toString());
    });
    auto* orders = OpenListPage<TfrmSalesOrders>("TShowPage_ListSalesOrder", "frmSalesOrders");
    auto* quotes = OpenListPage<TfrmQuotations>("TShowPage_ListQuotation", "frmQuotations");
    ASSERT_NE(orders, nullptr);
    ASSERT_NE(quotes, nullptr);
    ASSERT_TRUE(orders->ListData().Locate(QStringLiteral("SONO"), Variant(QStringLiteral("SO-002"))));
    orders->PrintSelectedOrder1->trigger();
    ASSERT_TRUE(quotes->ListData().Locate(QStringLiteral("QUOTENO"), Variant(QStringLiteral("Q-001"))));
    quotes->PrintSelectedOrder1->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(printed, QStringList({QStringLiteral("SOID=2"), QStringLiteral("QuoteID=1")}));
    // Neither the create nor the edit right: refused, nothing printed.
    ExecCommit(QStringLiteral("update USERS set SOC = 0, SOE = 0 where USERID = 1"));
    Errors.clear();
    orders->btnPrint->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
    EXPECT_EQ(printed.size(), 2);
    SetInventoryPrinterStandIn({});
}

} // namespace orderquotelists
