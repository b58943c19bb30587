// The list of sales invoices and the list of delivery orders, opened through their pages as the
// menu opens them and worked as a clerk works them: the filters against a plain select of the
// same rows, the caption's markers, finding as the clerk types, sorting twice, the printed list's
// request, deleting with and without the right, and another user's saved document marking the
// list stale until Refresh shows it.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/Screenshot.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "templates/TemplatesDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoicesForm.h"
#include "sales/ARInvoicesText.h"
#include "sales/SalesForms.h"
#include "shell/ShowPageForms.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace testsupport;

namespace {

// Read once at program start, so the documents' dates and the ranges the tests expect come from
// the same day throughout a run.
const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

// Each test starts from a new company with clerk 41 signed in, three customers, four invoices and
// two deliveries. Tests open the real list through its page, work its controls, and compare the
// rows with what Plain reads from the company. Dates and amounts are picked so that each filter
// leaves a known subset, so a changed document row can upset several tests at once.
class ARInvoicesListTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterSalesForms();
        RegisterShowPageForms(CreateRegisterShowPage());
        AddUser(41, QStringLiteral("RINA"), 2);
        // The tests take these rights away again to see a refusal: SALESL for opening the invoice
        // list, SALESD for deleting an invoice. The printing test depends on clerk 41 being
        // refused with just the rights set here.
        ExecCommit(QStringLiteral("update USERS set SALESL=1, DOL=1, SALESD=1, DOD=1, SALESE=1, DOE=1 where USERID=41"));
        SetCurrentUserID(41);
        // Comes after both the USERS update and SetCurrentUserID, so that the rights object holds
        // clerk 41's new rights before any page is opened.
        GetUserPrivilage()->Reload();
        // Currencies go in first because the company and the customers refer to them by number.
        // Only customer 102 uses USD, which the currency filter and the tax-part test need, and
        // only 103 has a number starting with X, which the customer-number find needs. The doubled
        // apostrophe in Beta's name is the SQL way to store a single one.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, "
                 "2026) matching (COMPANYNO)",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta O''Niaga', 2)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (103, 'X-03', 0, 'Citra', 1)",
             })
            ExecCommit(QLatin1String(sql));
        // Invoices: number, date, customer, amount, owing; two deliveries after them.
        AddDocument(1, "SI-001", 0, Today.addDays(-40), 101, "1000", "0");
        // SI-002 on the month's first day and SI-003 today sit on the two ends of the new list's
        // date range, so a bound that left out its own day would lose a row. SI-001 and DO-002 are
        // 40 days back; no month is longer than 31 days, so they fall before MonthStart whatever
        // day the tests run.
        AddDocument(2, "SI-002", 0, MonthStart, 101, "2000", "2000");
        AddDocument(3, "SI-003", 0, Today, 102, "3000", "1500");
        AddDocument(4, "SI-004", 0, Today, 103, "4000", "0");
        AddDocument(5, "DO-001", 1, Today, 101, "0", "0");
        AddDocument(6, "DO-002", 1, Today.addDays(-40), 103, "0", "0");
        RecordShownErrors(Errors, true);
    }

    void TearDown() override
    {
        // The printing test's hook holds a reference to a counter local to that test, which is
        // gone by now, so the hook is emptied before anything else is taken down.
        SetInventoryPrintHook({});
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        SetApplicationExceptionHandler({});
        // Windows go before the page registry, the main window handle and the privileges, so that
        // no list is still open when those are taken away. The base class, which set up first, is
        // taken down last.
        DeleteOpenForms(false);
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    // Adds one document through ExecCommit, so other connections see it at once. The delivery flag
    // is 0 for an invoice and 1 for a delivery order. Number and amounts are put into the SQL text
    // as they are, so a number must not contain an apostrophe.
    void AddDocument(int id, const char* number, int delivery, QDate date, int customer, const char* amount,
                     const char* owing)
    {
        // Each arg call fills every place of the lowest marker still left, so the calls must
        // follow the marker order. The owing amount fills %7 three times: as OWING and twice over
        // in the iif's reading of it, so "2000" gives ISOUTSTANDING 1 and "0" gives 0.
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, TERMSID, "
                                  "INVOICEAMOUNT, OWING, OWINGDC, ISOUTSTANDING, PRINTED, DESCRIPTION) values (%1, '%2', %3, '%4', "
                                  "%5, 1, %6, %7, 0, iif(%7 <> 0, 1, 0), 0, 'Doc %2')")
                       .arg(id)
                       .arg(QLatin1String(number))
                       .arg(delivery)
                       .arg(date.toString(Qt::ISODate))
                       .arg(customer)
                       .arg(QLatin1String(amount), QLatin1String(owing)));
    }

    // The list as its page opens it (the menu item's command), or null.
    TfrmARInvoices* OpenList(const char* page, const char* name)
    {
        // The registry is shared by every page, so parameters left by an earlier opening are
        // cleared before this one.
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        try {
            registry->ShowPage(QLatin1String(page));
        } catch (const Exception& e) {
            // A refused page tells the clerk why, as the menu's command does.
            Errors << e.Message();
        }
        // Lets work queued by the opening run before the window is looked up. After a refusal the
        // lookup still takes place, so a list left open from before would be returned; a test that
        // expects null has to close the windows first.
        QCoreApplication::processEvents();
        return FindList(name);
    }

    // Both kinds of list are the same class and differ by object name: the ending _1 is the
    // invoice list and _0 the delivery list. Hidden windows are searched too, and with several
    // matches the last one wins, so a second copy shows up only in ListCount.
    static TfrmARInvoices* FindList(const char* name)
    {
        TfrmARInvoices* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name))
                if (auto* f = dynamic_cast<TfrmARInvoices*>(w))
                    found = f;
        return found;
    }

    static int ListCount(const char* name)
    {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets())
            n += w->objectName() == QLatin1String(name) && dynamic_cast<TfrmARInvoices*>(w) ? 1 : 0;
        return n;
    }

    // The numbers the list shows, top to bottom; the clerk's row stays where it was.
    static QStringList Numbers(TfrmARInvoices* list)
    {
        QStringList result;
        TDataSet& q = list->Module()->qryARInv;
        // This is the list's own live query, so the walk below moves the clerk's row. The number
        // is kept to find the row again; on an empty list there is no row to read, and the empty
        // text skips the Locate.
        const QString current = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("INVOICENO"))->AsString();
        for (q.First(); !q.Eof(); q.Next())
            result << q.FieldByName(QStringLiteral("INVOICENO"))->AsString();
        // Going back by number works because no two documents in these tests share an INVOICENO.
        if (!current.isEmpty())
            q.Locate(QStringLiteral("INVOICENO"), Variant(current));
        return result;
    }

    // The numbers a plain select gives for the condition, in number order.
    QStringList Plain(const QString& condition)
    {
        // A connection and transaction of its own, opened anew for each call, so the answer is
        // what is committed in the company at that moment and not what the list has in memory. The
        // condition names ARINV as R and the customer as P.
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        // Declared after the connection and the transaction, so it is destroyed before them if the
        // query throws.
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("select R.INVOICENO from ARINV R join PERSONDATA P on P.ID = R.CUSTOMERID where ") +
                     condition + QStringLiteral(" order by R.INVOICENO"));
        q.ExecQuery();
        QStringList result;
        for (; !q.Eof(); q.Next())
            result << q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return result;
    }

    // Used where a test is about which rows are shown and not their order, since Plain always
    // answers in number order. Tests about sorting compare Numbers directly.
    static QStringList Sorted(QStringList l)
    {
        l.sort();
        return l;
    }

    // Chooses as the keyboard does: the old text is selected so that typing replaces it, and
    // Return commits the choice. The text must be one of the combo's items; the filter test shows
    // that another text is refused.
    static void ChooseInCombo(QComboBox* combo, const QString& text)
    {
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo, Qt::Key_Return);
    }

    QWidget Main;
    HWND MainHandle = 0;
    // Collects both the errors shown by the program and those OpenList catches. Tests that expect
    // exactly one error clear it just before the action, so that the count belongs to that action.
    QStringList Errors;
};

TEST_F(ARInvoicesListTest, EachKindOpensOnceThroughItsPageAndOnlyWithTheListRight)
{
    TfrmARInvoices* invoices = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(invoices, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(invoices->IsInvoiceList());
    // Opening it again shows the same window, with its filters as the clerk left them.
    invoices->cbOutstand->click();
    // A new list starts with the outstanding box checked, so the click above unchecked it. If the
    // page had rebuilt the window or reset its filters, the box would be checked again.
    EXPECT_EQ(OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1"), invoices);
    EXPECT_EQ(ListCount("TfrmARInvoices_1"), 1);
    EXPECT_FALSE(invoices->cbOutstand->isChecked());
    // The delivery list is a window of its own beside it.
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(deliveries, nullptr);
    EXPECT_NE(deliveries, invoices);
    EXPECT_FALSE(deliveries->IsInvoiceList());
    EXPECT_EQ(deliveries->DBGrid->Columns().Items(0)->Title().Caption(), ARInvoicesText::DELIVERY_NO.Text());
    // Any error so far would be mistaken for the refusal tested next, so the first half must end
    // with none.
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // Without the list right the page refuses and opens nothing.
    DeleteOpenForms(false);
    // The windows are closed just above because FindList would otherwise find the earlier invoice
    // list and hide the refusal.
    ExecCommit(QStringLiteral("update USERS set SALESL=0 where USERID=41"));
    GetUserPrivilage()->Reload();
    EXPECT_EQ(OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1"), nullptr);
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors.last(), ProjectResourceString::strMsg.Text());
}

TEST_F(ARInvoicesListTest, TheIndonesianListReadsItsTitlesAndCaption)
{
    // Must exist before the list opens, so that the window is built with the Indonesian texts.
    ScopedIndonesianMessages indonesian;
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    // Gives an empty text when no column has the field, so a missing column fails as a wrong title
    // with both texts in the report.
    const auto title = [&](const char* field) {
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            if (list->DBGrid->Columns().Items(i)->FieldName() == QLatin1String(field))
                return list->DBGrid->Columns().Items(i)->Title().Caption();
        return QString();
    };
    EXPECT_EQ(title("BILLTONAME"), QStringLiteral("Nama Pelanggan"));
    EXPECT_EQ(title("DOUTSTANDING"), QStringLiteral("Terutang"));
    EXPECT_EQ(title("INVOICENO"), QStringLiteral("No. Faktur"));
    EXPECT_EQ(list->chkDate->text(), QStringLiteral("Saring menurut &Tanggal"));
    // The marker is there without touching a filter because a new invoice list shows outstanding
    // documents only.
    EXPECT_TRUE(list->Caption().contains(QStringLiteral("[Belum Lunas]"))) << list->Caption().toStdString();
}

// Each kind of list in either language: every control shown has an access key of its own, and
// Esc closes the window from the grid, from a find box and from the filter panel.
TEST_F(ARInvoicesListTest, EachListHasItsOwnAccessKeysAndClosesWithEsc)
{
    // Two languages, two kinds and three places to press Esc make twelve openings, each with a new
    // window, since the one before has closed.
    for (const bool inIndonesian : {false, true}) {
        // Held by a pointer so that the English pass has none, while the Indonesian one lasts for
        // all six of its openings and ends with the pass.
        std::unique_ptr<ScopedIndonesianMessages> indonesian;
        if (inIndonesian)
            indonesian = std::make_unique<ScopedIndonesianMessages>();
        for (const auto& [page, name] : {std::pair{"TShowPage_ListSalesInvoice", "TfrmARInvoices_1"},
                                         std::pair{"TShowPage_ListDeliveryOrder", "TfrmARInvoices_0"}}) {
            for (int from = 0; from < 3; ++from) {
                const std::string what = std::string(name) + (inIndonesian ? " in Indonesian" : " in English") +
                                         (from == 0 ? " from the grid" : from == 1 ? " from a find box" : " from a combo");
                // QPointer turns null when the window is destroyed. That may happen some time
                // after the key press, so the test waits for the null instead of looking once, and
                // never touches a window that is gone.
                QPointer<TfrmARInvoices> list = OpenList(page, name);
                ASSERT_TRUE(list) << what << Errors.join(QLatin1Char('|')).toStdString();
                list->show();
                list->resize(1024, 700);
                // The key check looks at shown controls, so the window has to be shown and its
                // layout settled first.
                QCoreApplication::processEvents();
                EXPECT_EQ(ShownAccessKeyClashes(list), QStringList()) << what;
                if (from == 0)
                    ShotOfWindow(list, qPrintable(QString::fromLatin1(name) + (inIndonesian ? "-id" : "-en")));
                QWidget* focus = from == 0 ? static_cast<QWidget*>(list->DBGrid)
                                           : from == 1 ? static_cast<QWidget*>(list->edtFindCode) : list->cboCustomer;
                focus->setFocus(Qt::TabFocusReason);
                // Sends the key to the widget that really has the focus, which can be a child of
                // the one asked for, such as a combo's edit. If nothing has the focus, the chosen
                // widget gets it directly.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : focus, Qt::Key_Escape);
                EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << what << " stays open";
                // Does nothing when Esc has closed the window, as the pointer is null then. If it
                // stayed open, this removes it so that the next round does not get the same window
                // back.
                delete list.data();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(ARInvoicesListTest, EveryFilterGivesTheRowsOfAPlainSelect)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    // SQL's between includes both ends, so SI-002 on the first day and SI-003 and SI-004 today all
    // belong to the month.
    const QString month = QStringLiteral("R.DELIVERYORDER = 0 and R.INVOICEDATE between '%1' and '%2'")
                              .arg(MonthStart.toString(Qt::ISODate), Today.toString(Qt::ISODate));
    // The new list: this month, outstanding only.
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month + QStringLiteral(" and (R.OWING <> 0 or R.OWINGDC <> 0)")));
    EXPECT_EQ(list->Caption(), ProjectResourceString::MENU_LIST_SALES_SALESINVOICES.Text() + QStringLiteral(" ") +
                                   ARInvoicesText::OUTSTANDING.Text() + QStringLiteral(" ") +
                                   ProjectResourceString::STR_SFiltered.Text());
    // Every invoice of the month, then of one customer, then that customer's currency too.
    list->cbOutstand->click();
    // SI-004 joins the other two now that paid invoices count.
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month));
    EXPECT_FALSE(list->Caption().contains(ARInvoicesText::OUTSTANDING.Text()));
    ChooseInCombo(list->cboCustomer, QStringLiteral("Alfa Mart"));
    // Leaves SI-002 alone: SI-001 is also Alfa Mart's but before this month, and DO-001 is a
    // delivery. Each combo is set back to its "all" item before the next is tried, so one filter
    // is tested at a time.
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month + QStringLiteral(" and R.CUSTOMERID = 101")));
    ChooseInCombo(list->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month));
    ChooseInCombo(list->cboCurrency, QStringLiteral("USD"));
    // The currency compared is the customer's, not one on the document, so only Beta's SI-003
    // remains.
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month + QStringLiteral(" and P.CURRENCYID = 2")));
    ChooseInCombo(list->cboCurrency, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // The date filter off: the kind's first to last date, so last month's invoice comes in.
    list->chkDate->click();
    EXPECT_EQ(Sorted(Numbers(list)), Plain(QStringLiteral("R.DELIVERYORDER = 0")));
    EXPECT_FALSE(list->edtStartDate->isVisible());
    // With outstanding, date, customer and currency all off, the caption is the bare title,
    // without either marker.
    EXPECT_EQ(list->Caption(), ProjectResourceString::MENU_LIST_SALES_SALESINVOICES.Text());
    // A typed range, left with Tab.
    list->chkDate->click();
    list->edtStartDate->setFocus(Qt::TabFocusReason);
    list->edtStartDate->selectAll();
    // Typed in the short date format in force, so the test does not depend on the machine's date
    // settings. Sixty days back reaches SI-001 at forty, which is the row that tells this range
    // from the month's.
    QTest::keyClicks(list->edtStartDate, FormatDateTime(FormatSettings().ShortDateFormat, TDateTime::FromQDate(Today.addDays(-60))));
    QTest::keyClick(list->edtStartDate, Qt::Key_Tab);
    list->edtEndDate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Sorted(Numbers(list)), Plain(QStringLiteral("R.DELIVERYORDER = 0 and R.INVOICEDATE between '%1' and '%2'")
                                                .arg(Today.addDays(-60).toString(Qt::ISODate), Today.toString(Qt::ISODate))));
    // Reset: the new list's filters again.
    list->SpeedButton1->click();
    EXPECT_EQ(Sorted(Numbers(list)), Plain(month + QStringLiteral(" and (R.OWING <> 0 or R.OWINGDC <> 0)")));
    EXPECT_TRUE(list->cbOutstand->isChecked());
    // A combo left with a text none of its items has is refused.
    list->cboCustomer->setFocus(Qt::TabFocusReason);
    list->cboCustomer->lineEdit()->selectAll();
    QTest::keyClicks(list->cboCustomer->lineEdit(), QStringLiteral("Nobody"));
    // Cleared after the typing, so the single error counted below can only come from leaving the
    // combo.
    Errors.clear();
    QTest::keyClick(list->cboCustomer, Qt::Key_Tab);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ARInvoicesText::CHOOSE_ITEM.Text());

    // The delivery list: outstanding deliveries are those not yet invoiced whole.
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(deliveries, nullptr);
    // Only the date filter is switched off, which lets in DO-002 from 40 days ago. Both deliveries
    // have an owing amount of 0 and are still expected, so the invoices' test on the amount owed
    // cannot be the one used here.
    deliveries->chkDate->click();
    EXPECT_EQ(Sorted(Numbers(deliveries)), Plain(QStringLiteral("R.DELIVERYORDER = 1")));
}

TEST_F(ARInvoicesListTest, FindingAsTheClerkTypesSortsByTheColumnAndDropsAKeyThatFindsNothing)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr);
    list->cbOutstand->click();
    list->chkDate->click();
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    // Lower case is typed on purpose: the find must match SI-003 without regard to case and leave
    // the clerk's own text in the box.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("si-003"));
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("si-003"));
    EXPECT_EQ(list->Module()->qryARInv.FieldByName(QStringLiteral("INVOICENO"))->AsString(), QStringLiteral("SI-003"));
    // Sorted by number, ascending, for the find.
    EXPECT_EQ(Numbers(list), Plain(QStringLiteral("R.DELIVERYORDER = 0")));
    // "si-0039" is the start of no number, so the key is taken back and the text stays as it was.
    QTest::keyClick(list->edtFindCode, Qt::Key_9);
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("si-003"));
    // The customer-number box finds by the customer's number.
    list->edtFindDesc->setFocus(Qt::TabFocusReason);
    // Only customer X-03 starts with X, and its only invoice is SI-004; DO-002 is the same
    // customer's but belongs to the other list.
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("X"));
    EXPECT_EQ(list->Module()->qryARInv.FieldByName(QStringLiteral("INVOICENO"))->AsString(), QStringLiteral("SI-004"));
}

TEST_F(ARInvoicesListTest, SortingTwiceReversesAndThePrintedListFollows)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr);
    list->cbOutstand->click();
    list->chkDate->click();
    const QStringList ascending = Plain(QStringLiteral("R.DELIVERYORDER = 0"));
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    list->InvoiceNo1->trigger();
    // The first sort of a column the list is not sorted on keeps the direction it had.
    const QStringList first = Numbers(list);
    list->InvoiceNo1->trigger();
    const QStringList second = Numbers(list);
    // Either starting direction is accepted, but the second sort must be the exact reverse of the
    // first. Sorted is left out here because the order itself is being tested.
    EXPECT_TRUE((first == ascending && second == descending) || (first == descending && second == ascending));
    EXPECT_TRUE(list->InvoiceNo1->isChecked());
    const bool desc = second == descending;
    // The printed list's order is read from the grid after the second sort, so it must carry the
    // direction now on screen: "Desc" when SI-004 is on top, no suffix when SI-001 is.
    EXPECT_EQ(list->DBGrid->ReportOrderExpression(),
              desc ? QStringLiteral("RPTTABLE1.InvoiceNo Desc") : QStringLiteral("RPTTABLE1.InvoiceNo"));
    // Deliveries have no amount columns and no sort items for them.
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(deliveries, nullptr);
    EXPECT_FALSE(deliveries->popSortOwing->isVisible());
    for (int i = 0; i < deliveries->DBGrid->Columns().Count(); ++i)
        if (deliveries->DBGrid->Columns().Items(i)->FieldName() == QLatin1String("DOUTSTANDING"))
            EXPECT_FALSE(deliveries->DBGrid->Columns().Items(i)->Visible());
}

TEST_F(ARInvoicesListTest, DeletingAsksNeedsTheRightAndLeavesARefusedDocument)
{
    // Answers the program's questions in place of a clerk and keeps their texts, so a test can
    // tell whether a question was asked at all.
    ScriptedDialogs dialogs;
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr);
    list->cbOutstand->click();
    list->chkDate->click();
    TDataSet& q = list->Module()->qryARInv;
    // Delete works on the current row, so each attempt first places the list on the document it
    // means and stops the test if it is not there.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-002"))));
    // Cancelled: nothing asked further, nothing deleted.
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Do you wish to delete Invoice 'SI-002' ?"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Plain(QStringLiteral("R.ARINVOICEID = 2")), QStringList{QStringLiteral("SI-002")});
    // A payment of it: the module refuses and the row stays.
    ExecCommit(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, PAYMENTDATE) values (1, 'R-1', 101, '%1')")
                   .arg(Today.toString(Qt::ISODate)));
    // The payment line ties payment 1 to invoice 2, and that link is what makes the delete refused
    // although the clerk has the right and answers OK.
    ExecCommit(QStringLiteral("insert into ARINVPMT (PAYMENTID, ARINVOICEID, SEQ, PAYMENTAMOUNT) values (1, 2, 0, 100)"));
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-002"))));
    dialogs.Answer(mrOk);
    list->btnDelete->click();
    // Errors was cleared before the cancelled attempt, which left none, so this one is the
    // refusal.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Plain(QStringLiteral("R.ARINVOICEID = 2")), QStringList{QStringLiteral("SI-002")});
    EXPECT_TRUE(Numbers(list).contains(QStringLiteral("SI-002")));
    // Without the delete right: refused before the question.
    ExecCommit(QStringLiteral("update USERS set SALESD=0 where USERID=41"));
    // The rights object is not reloaded after SALESD is taken away, unlike in the list-right test,
    // and the refusal is still expected at the very next click.
    Errors.clear();
    dialogs.Restart();
    // SI-004 has no payment, so the missing right is the only thing that can stop this delete.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-004"))));
    list->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(Plain(QStringLiteral("R.ARINVOICEID = 4")), QStringList{QStringLiteral("SI-004")});
}

// A document another clerk holds (saved, not yet committed) is not deleted: the lock message,
// the row stays in the list and in the company, and the other clerk's change goes through.
TEST_F(ARInvoicesListTest, DeletingARowAnotherClerkHoldsChangesNothing)
{
    ScriptedDialogs dialogs;
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr);
    list->cbOutstand->click();
    // A second connection stands for the other clerk, since a lock conflict needs two
    // transactions.
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&t);
    hold.SetSQLText(QStringLiteral("update ARINV set DESCRIPTION = 'held' where ARINVOICEID = 4"));
    hold.ExecQuery();
    // Closing the statement does not end the transaction. The changed row stays held until the
    // Commit further down, and the delete has to run into it between the two.
    hold.Close();
    TDataSet& q = list->Module()->qryARInv;
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-004"))));
    // Numbers walks the whole list but returns to SI-004, so the delete below still means that
    // row.
    const QStringList before = Numbers(list);
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1) << dialogs.Messages().join(QLatin1Char('|')).toStdString() << " / "
                                << Plain(QStringLiteral("R.ARINVOICEID = 4")).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(Numbers(list), before);
    t.Commit();
    // Finding 'held' in the row shows that the refused delete neither removed the document nor
    // undid the other clerk's change.
    EXPECT_EQ(Plain(QStringLiteral("R.ARINVOICEID = 4 and R.DESCRIPTION = 'held'")), QStringList{QStringLiteral("SI-004")});
    // Once the other clerk is done, the delete goes through.
    ASSERT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-004"))));
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Plain(QStringLiteral("R.ARINVOICEID = 4")), QStringList());
    EXPECT_FALSE(Numbers(list).contains(QStringLiteral("SI-004")));
}

TEST_F(ARInvoicesListTest, AnotherUsersInvoiceMarksTheListStaleUntilRefresh)
{
    TfrmARInvoices* invoices = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(invoices, nullptr);
    ASSERT_NE(deliveries, nullptr);
    // Firebird's first answer to an event registration only gives the counts to start from. A
    // document saved before it could be taken into those counts and never announced, so both lists
    // must have had theirs. IBEvents1 is tested first because it may be null.
    ASSERT_TRUE(WaitFor([&] {
        return invoices->Module()->IBEvents1 && !invoices->Module()->IBEvents1->AwaitingFirstAnswer() &&
               deliveries->Module()->IBEvents1 && !deliveries->Module()->IBEvents1->AwaitingFirstAnswer();
    }));
    const QString caption = invoices->Caption();
    const QStringList before = Numbers(invoices);
    // Written through the company file and not the list's own connection, as another user's
    // program would. SI-007 is of today and owes 700, so it passes the new list's filters and must
    // appear after Refresh.
    ExecOnFile(Company.Path(), QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, "
                                              "CUSTOMERID, TERMSID, INVOICEAMOUNT, OWING, OWINGDC, ISOUTSTANDING, PRINTED) "
                                              "values (7, 'SI-007', 0, '%1', 101, 1, 700, 700, 0, 1, 0)")
                                   .arg(Today.toString(Qt::ISODate)));
    ASSERT_TRUE(WaitFor([&] { return invoices->Timer1->isActive(); }));
    // The list itself is as it was; the marker alternates with the caption.
    EXPECT_EQ(Numbers(invoices), before);
    // The timer's handler is called by hand, so each step of the alternation is checked without
    // waiting for the interval: first the marker, then the caption, then the marker again.
    invoices->Timer1Timer();
    EXPECT_EQ(invoices->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    invoices->Timer1Timer();
    EXPECT_EQ(invoices->Caption(), caption);
    // The delivery list was not told.
    EXPECT_FALSE(deliveries->Timer1->isActive());
    // Leaves the marker showing, so that the caption check after Refresh proves that Refresh puts
    // the real one back.
    invoices->Timer1Timer();
    // The clerk's place: the row they stood on before Refresh.
    ASSERT_TRUE(invoices->Module()->qryARInv.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-003"))));
    invoices->btnRefresh->click();
    EXPECT_FALSE(invoices->Timer1->isActive());
    EXPECT_EQ(invoices->Caption(), caption);
    // Read before Numbers is called, because Numbers moves the row and restores it; asking only
    // afterwards would not show where Refresh itself left the clerk.
    EXPECT_EQ(invoices->Module()->qryARInv.FieldByName(QStringLiteral("INVOICENO"))->AsString(), QStringLiteral("SI-003"));
    EXPECT_TRUE(Numbers(invoices).contains(QStringLiteral("SI-007")));
    EXPECT_EQ(invoices->Module()->qryARInv.FieldByName(QStringLiteral("INVOICENO"))->AsString(), QStringLiteral("SI-003"));
    // Another user's delivery order tells the delivery list.
    ExecOnFile(Company.Path(), QStringLiteral("update ARINV set DESCRIPTION = 'changed' where ARINVOICEID = 5"));
    EXPECT_TRUE(WaitFor([&] { return deliveries->Timer1->isActive(); }));
}

TEST_F(ARInvoicesListTest, PrintingDocumentsNeedsThePrintRight)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr);
    int prints = 0;
    // Counts print runs, so the test can show that a refusal comes before any report gets that
    // far.
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    for (QAction* choice : {list->popPrintAll, list->popPrintSelected}) {
        Errors.clear();
        choice->trigger();
        // The menu choice stays marked even though the printing it started was refused.
        EXPECT_TRUE(choice->isChecked());
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
    }
    EXPECT_EQ(prints, 0);
    // Every document is added with PRINTED 0, so an empty answer means that no refused attempt
    // marked one as printed.
    EXPECT_EQ(Plain(QStringLiteral("R.PRINTED = 1")), QStringList());
}

} // namespace

// A document of another currency shows each amount text as the amount, "+" and its tax part, a
// home-currency one the amount alone; the home currency is the company's as the list opens.
TEST_F(ARInvoicesListTest, ForeignAmountsCarryTheirTaxPartAfterAPlusSign)
{
    // Both invoices get the same paid, tax and down-payment figures, so apart from the amount owed
    // only the customer's currency can make their texts differ: 2 is Alfa Mart's in IDR, 3 is
    // Beta's in USD.
    ExecCommit(QStringLiteral("update ARINV set PAIDAMOUNT = 1500, TAXPAIDAMOUNT = 100, OWINGDC = 225, DPAMOUNT = 300, "
                              "DPTAX = 30, RETURNAMOUNT = 0, TAXRETURNAMOUNT = 0, DISCPAYMENT = 0, TAXDISCPAYMENT = 0 "
                              "where ARINVOICEID in (2, 3)"));
    // The data module is used without its window, on the fixture's own connection. Event
    // registration is turned off before connecting, as nothing here waits for other users.
    TdmARInvoices dm(nullptr, false, 41, nullptr, Db.get());
    dm.IsRegisterEvent = false;
    // A plain "0" format has no separators or decimals, so 1500 reads as "1500" in the expected
    // texts.
    dm.CurrFormat = QStringLiteral("0");
    dm.ConnectDatabase();
    dm.ConnectList();
    TdmARInvoices::ListFilter filter;
    filter.StartDate = EncodeDate(MonthStart.year(), MonthStart.month(), 1);
    filter.EndDate = EncodeDate(Today.year(), Today.month(), Today.day());
    const auto shown = [&](const char* number) {
        TDataSet& q = dm.qryARInv;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that gives back a text.
        EXPECT_TRUE(q.Locate(QStringLiteral("INVOICENO"), Variant(QString::fromLatin1(number))));
        QStringList texts;
        for (const char* f : {"DPAIDAMOUNT", "DOUTSTANDING", "DDPAMOUNT", "DRETURNAMOUNT"})
            texts << q.FieldByName(QString::fromLatin1(f))->AsString();
        return texts.join(QLatin1Char('|'));
    };
    dm.OpenList(filter);
    // With IDR as home currency, SI-003 is foreign: 1500 paid with 100 tax reads "1500+100", and
    // 1500 owed with OWINGDC 225 reads "1500+225". A zero tax part is still written, as "0+0".
    EXPECT_EQ(shown("SI-003"), QStringLiteral("1500+100|1500+225|300+30|0+0"));
    EXPECT_EQ(shown("SI-002"), QStringLiteral("1500|2000|300|0"));
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 2"));
    // The list is opened again because the home currency is taken at opening. With USD as home the
    // two invoices change places: SI-003 loses its tax parts and SI-002 now reads "2000+225" for
    // the amount owed.
    dm.OpenList(filter);
    EXPECT_EQ(shown("SI-003"), QStringLiteral("1500|1500|300|0"));
    EXPECT_EQ(shown("SI-002"), QStringLiteral("1500+100|2000+225|300+30|0+0"));
}
