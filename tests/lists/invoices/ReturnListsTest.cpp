// The sales-return, RMA and RMA-action lists opened through their pages in a new (Indonesian)
// installation and worked as a clerk works them: the filters against a plain select, find as
// typed, sorting, deleting with and without the right, of a claim an action refers to and of one
// another clerk holds, another user's claim marking the list stale until Refresh, and the
// printed lists read back from their PDF.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/RmaReports.h"
#include "reports/sales/SalesReports.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "sales/ActionActivitiesDM.h"
#include "sales/ActionActivitiesForm.h"
#include "sales/CreditMemosDM.h"
#include "sales/CreditMemosForm.h"
#include "sales/RMAText.h"
#include "sales/RMAsDM.h"
#include "sales/RMAsForm.h"
#include "sales/SalesReturnForms.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace testsupport;

namespace returnlists {

// Read once as the program loads, so the seeded rows and the expected queries work from the same
// day throughout a run.
const QDate Today = QDate::currentDate();
// Set after Today because namespace constants in one file are initialised in the order they are
// written. Twenty days before MonthStart falls in the previous month, as no month is shorter than
// 28 days; the seeds use that distance for rows the opening date filter must leave out.
const QDate MonthStart(Today.year(), Today.month(), 1);
// Year-month-day text that goes straight between quotes in the SQL below.
QString Iso(QDate d) { return d.toString(Qt::ISODate); }

// The fixture of the list tests. SeedCompany fills a small company whose rows fall on both sides
// of the date, customer, currency and standing filters. A test opens a list through Open, works
// its controls, reads the rows back with Column and compares them with a select run apart from the
// list. Rows added to the seeds change what the lists show, so the numbers named in the tests must
// be checked with them.
class ReturnListsTest : public ReportProgramTest {
protected:
    // An SQL assignment list over the same USERS columns that the tests later set to 0 for user 1.
    // The clerk starts with all of these rights, so a refusal comes from what a test took away.
    const char* ClerkRights() const override { return "CML = 1, CMD = 1, CMR = 1, RMAC = 1, RMAE = 1, RMAD = 1, RMAR = 1"; }
    void RegisterForms() override
    {
        RegisterSalesReturnForms();
        RegisterSalesReports();
        RegisterRmaReports();
    }
    // Parents go in before the rows that name them: currencies, customers and items, then
    // invoices, then returns and claims, and the actions last.
    void SeedCompany() override
    {
        // The doubled quote is SQL escaping: the stored name is Beta O'Niaga, which the customer
        // filter is later given as typed text. The two customers have different currencies, so the
        // currency filter can tell their returns apart.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta O''Niaga', 2)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION) values ('PRN', 'Printer Laser')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION) values ('MON', 'Monitor')",
             })
            ExecCommit(QLatin1String(sql));
        // Updates company 0 if the row is there and inserts it otherwise. The single argument
        // fills both %1 markers, so the books start on the first of January last year. Even in
        // January the invoices, dated 60 days before the month, then fall after the start date.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        // Dated before the oldest return, which lies 20 days before the month, so no return
        // precedes its invoice.
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, DELIVERYORDER) values "
                                  "(1, 'SI-001', '%1', 101, 0)").arg(Iso(MonthStart.addDays(-60))));
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, DELIVERYORDER) values "
                                  "(2, 'SI-002', '%1', 102, 0)").arg(Iso(MonthStart.addDays(-60))));
        // Returns: number, date, customer, invoice, amount.
        Return(1, "SR-001", MonthStart, 101, 1, "1000.5");
        // The only return of customer 102, and so the only one the USD filter keeps.
        Return(2, "SR-002", Today, 102, 2, "2500");
        // The only return outside the current month. It shows up once the date filter is off, and
        // its date is then the earliest in the list.
        Return(3, "SR-003", MonthStart.addDays(-20), 101, 1, "777");
        Return(4, "SR-004", Today, 101, 1, "300.25");
        // Claims: number, date, customer, item, serial number; the first has a repair action.
        Claim(1, "RMA-001", Today, 101, "PRN", "SN-1");
        // Has no action, so it can be deleted once nobody holds it; the delete test uses it for
        // the held, cancelled and confirmed steps.
        Claim(2, "RMA-002", MonthStart, 102, "MON", "SN-2");
        // Outside the current month, so a test that needs this claim in the list must first switch
        // the date filter off.
        Claim(3, "RMA-003", MonthStart.addDays(-20), 101, "PRN", "SN-3");
        // Refers to claim 1, which gives RMA-001 its repaired standing and also blocks its
        // deletion.
        ExecCommit(QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, RMAID, ENTRYDATE, TECHNICIAN, ACTIONTYPE) "
                                  "values (1, 'ACT-001', 1, '%1', 'Joko', 1)").arg(Iso(Today)));
        // Belongs to RMA-003 and is as old as that claim, so the action list hides it until its
        // date filter is off.
        ExecCommit(QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, RMAID, ENTRYDATE, TECHNICIAN, ACTIONTYPE) "
                                  "values (2, 'ACT-002', 3, '%1', 'Ani', 0)").arg(Iso(MonthStart.addDays(-20))));
    }
    // Adds one return. The amount is passed as text so that its decimals reach the SQL as written.
    // Nothing is escaped, so the number must not contain a quote.
    void Return(int id, const char* no, QDate date, int customer, int invoice, const char* amount)
    {
        // The number fills %2 in two places, so SR-002 gets the description 'Retur SR-002'. The
        // chained arg calls fill the lowest marker left, so they must stay in the order id, number
        // with date, customer, invoice, amount.
        ExecCommit(QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, INVOICEAMOUNT, "
                                  "DESCRIPTION) values (%1, '%2', '%3', %4, %5, %6, 'Retur %2')")
                       .arg(id)
                       .arg(QLatin1String(no), Iso(date))
                       .arg(customer)
                       .arg(invoice)
                       .arg(QLatin1String(amount)));
    }
    // Adds one claim without a standing; the tests read that from GET_STATUSRMA, by the claim's
    // id.
    void Claim(int id, const char* no, QDate date, int customer, const char* item, const char* serial)
    {
        ExecCommit(QStringLiteral("insert into RMA (RMAID, RMANO, RMADATE, CUSTOMERID, ITEMNO, SERIALNUMBER) values "
                                  "(%1, '%2', '%3', %4, '%5', '%6')")
                       .arg(id)
                       .arg(QLatin1String(no), Iso(date))
                       .arg(customer)
                       .arg(QLatin1String(item), QLatin1String(serial)));
    }
    // Opens a page by its registered name and returns the form with the given object name, or null
    // if no such form of type T exists afterwards. Null is also the expected result when a right
    // is missing, so callers that need the form assert on it first. T may be the common base
    // TfrmList, which lets one loop serve different lists.
    template <class T>
    T* Open(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        // A refusal raised while the page opens does not end the test here; the callers find its
        // text in Errors.
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        T* found = nullptr;
        // Looks through all widgets, hidden ones too, so a form left over from an earlier step
        // would also be found. Tests that open a page again therefore have to get rid of the old
        // form first.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name))
                if (auto* f = dynamic_cast<T*>(w))
                    found = f;
        return found;
    }
    TfrmCreditMemos* Returns() { return Open<TfrmCreditMemos>("TShowPage_ListSalesReturn", "frmCreditMemos"); }
    TfrmRMAs* Claims() { return Open<TfrmRMAs>("TShowPage_ListRMA", "frmRMAs"); }
    TfrmActionActivites* Actions() { return Open<TfrmActionActivites>("TShowPage_ActionActivities", "frmActionActivites"); }
    // A column of the list's rows, top to bottom (the clerk's row stays).
    static QStringList Column(TDataSet& ds, const char* field)
    {
        QStringList out;
        // The row number is taken before First moves the cursor. Zero stands for an empty list,
        // where there is no row to go back to.
        const int at = ds.IsEmpty() ? 0 : ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QLatin1String(field))->AsString();
        if (at > 0)
            ds.SetRecNo(at);
        return out;
    }
    // Works on its own copy. The lists open newest first while the plain selects order by number,
    // so both sides are brought to one order where only the set of rows matters.
    static QStringList Sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    // Picks an entry by keyboard: the old text is selected so that typing replaces it, and Return
    // completes the choice. Leaving the box with Tab instead is the path the wrong-name check
    // takes.
    static void Choose(QComboBox* combo, const QString& text)
    {
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    // The numbers of the returns that meet the condition, in number order. The condition may use r
    // for the return, p for its customer and c for the customer's currency; '1 = 1' gives them
    // all. The inner joins would drop a return whose customer has no currency, so seeded customers
    // need one.
    QStringList PlainReturns(const QString& condition)
    {
        return Rows(QStringLiteral("select r.INVOICENO from ARREFUND r join PERSONDATA p on p.ID = r.CUSTOMERID join CURRENCY c on "
                                   "c.CURRENCYID = p.CURRENCYID where ") + condition + QStringLiteral(" order by r.INVOICENO"));
    }
    // The filter a newly opened return list is expected to have. Both ends count, so SR-001 on the
    // first day and SR-002 and SR-004 today are in, while SR-003 is out.
    QString ReturnMonth() const
    {
        return QStringLiteral("r.INVOICEDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    }
};

// Each list opens once from its page and only with its right, in Indonesian, its access keys its
// own, every title in Indonesian, and closes with Esc.
TEST_F(ReturnListsTest, EachListOpensOnceInIndonesianAndClosesWithEsc)
{
    struct Case {
        const char* Page;
        const char* Name;
        const char* Caption;
        const char* FirstTitle;
        const char* Rights;   // taken away: the page refuses
    };
    // The rights to delete and print returns, and to print claims, are left on: they must not be
    // enough to open a page.
    const Case cases[] = {
        {"TShowPage_ListSalesReturn", "frmCreditMemos", "Retur Penjualan", "No. Retur", "CML = 0"},
        {"TShowPage_ListRMA", "frmRMAs", "Daftar RMA", "No. RMA", "RMAC = 0, RMAE = 0, RMAD = 0"},
        {"TShowPage_ActionActivities", "frmActionActivites", "Tindakan RMA", "No. Tindakan", "RMAC = 0, RMAE = 0, RMAD = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A QPointer turns null when the form is destroyed, which is how the test sees below that
        // Esc really closed it.
        QPointer<TfrmList> list = Open<TfrmList>(c.Page, c.Name);
        ASSERT_TRUE(list) << Errors.join(u'|').toStdString();
        // A second request for the page must give the same form, not a new one.
        EXPECT_EQ(Open<TfrmList>(c.Page, c.Name), list.data());
        list->show();
        list->resize(1024, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
        EXPECT_EQ(ShownLayoutFaults(list), QStringList());
        EXPECT_TRUE(list->Caption().startsWith(QLatin1String(c.Caption))) << list->Caption().toStdString();
        EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QLatin1String(c.FirstTitle));
        // No English title or sort item is left in the Indonesian program.
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            EXPECT_NE(list->DBGrid->Columns().Items(i)->Title().Caption(), QStringLiteral("Date")) << i;
        for (QAction* item : list->SortItems())
            EXPECT_NE(item->text(), QStringLiteral("Date"));
        EXPECT_FALSE(list->edtFindCode->placeholderText().contains(QStringLiteral("No.>"))) << list->edtFindCode->placeholderText().toStdString();
        ShotsOnScreens(list, c.Name, "1600x1000");
        // Focus goes to the grid first, as Esc has to close the list from there. The key is sent
        // to whichever widget then has the focus, or to the form if none has.
        list->DBGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << "stays open";
        // Does nothing when Esc has already destroyed the form. If it has not, this removes it, so
        // that the refusal check below cannot find the old form.
        delete list.data();
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(c.Rights)));
        // The rights are held in memory, so the change in USERS counts for opening a page only
        // after a reload.
        GetUserPrivilage()->Reload();
        // Cleared so that the count of one below covers this refusal alone.
        Errors.clear();
        EXPECT_EQ(Open<TfrmList>(c.Page, c.Name), nullptr);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
        // Gives back the rights for every case in one statement, because the next page must open
        // normally.
        ExecCommit(QStringLiteral("update USERS set CML = 1, RMAC = 1, RMAE = 1, RMAD = 1 where USERID = 1"));
        GetUserPrivilage()->Reload();
    }
}

// Every filter of the sales-return list gives the rows a plain select gives; the caption tells
// when one is on; find jumps to the number typed and drops a key that finds nothing.
TEST_F(ReturnListsTest, SalesReturnFiltersFindAndSort)
{
    TfrmCreditMemos* list = Returns();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The reference stays good while the form lives; the filters below change the rows behind it.
    TDataSet& q = list->Module().qryARRefund;
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(ReturnMonth()));
    // Newest first.
    EXPECT_EQ(Column(q, "CMNO").last(), QStringLiteral("SR-001"));
    EXPECT_TRUE(list->Caption().endsWith(ProjectResourceString::STR_SFiltered.Text())) << list->Caption().toStdString();
    // With the month still on, this leaves SR-001 and SR-004. The combo goes back to all entries
    // before the currency is tried, so the two filters do not add up.
    Choose(list->cboCustomer, QStringLiteral("Alfa Mart"));
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(ReturnMonth() + QStringLiteral(" and r.CUSTOMERID = 101")));
    Choose(list->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    Choose(list->cboCurrency, QStringLiteral("USD"));
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(ReturnMonth() + QStringLiteral(" and c.CURRENCYNAME = 'USD'")));
    Choose(list->cboCurrency, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // The date filter off: every return, the edits show the first and last, no marker.
    list->chkDate->click();
    // All four returns, SR-003 included.
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(QStringLiteral("1 = 1")));
    EXPECT_EQ(list->edtFromDate->Date().ToQDate(), MonthStart.addDays(-20));
    EXPECT_EQ(list->Caption(), QStringLiteral("Retur Penjualan"));
    // A customer name with a quote in it filters as itself.
    Choose(list->cboCustomer, QStringLiteral("Beta O'Niaga"));
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(QStringLiteral("r.CUSTOMERID = 102")));
    Choose(list->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // Text that is no customer: back to the combo with the message.
    Errors.clear();
    list->cboCustomer->setFocus(Qt::TabFocusReason);
    list->cboCustomer->lineEdit()->selectAll();
    QTest::keyClicks(list->cboCustomer->lineEdit(), QStringLiteral("Nobody"));
    QTest::keyClick(list->cboCustomer, Qt::Key_Tab);
    // One message only, even though the focus is sent back to the combo.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), QStringLiteral("Pilih salah satu dari daftar"));
    // Puts a valid entry back before the focus moves on to the find box, since leaving the combo
    // with unknown text brings the message again.
    Choose(list->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // Find: re-sorted by the number, on the first that starts with the text; X finds nothing.
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    // Typed in lower case on purpose: the match must ignore case.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("sr-003"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("CMNO"))->AsString(), QStringLiteral("SR-003"));
    // Compared without Sorted, since the order itself is under test: finding by number has
    // re-sorted the list by number.
    EXPECT_EQ(Column(q, "CMNO"), PlainReturns(QStringLiteral("1 = 1")));
    // No number starts with 'sr-003x', so the key must be taken back and the text stay as it was.
    QTest::keyClick(list->edtFindCode, Qt::Key_X);
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("sr-003"));
    // Sorted by amount twice: ascending, then descending, the printed order on the same key.
    QAction* byAmount = list->SortItem(QStringLiteral("Amount1"));
    ASSERT_NE(byAmount, nullptr);
    byAmount->trigger();
    const QStringList first = Column(q, "CMNO");
    // Compares the bare amounts, with no exchange rate applied: SR-004 (300.25), SR-003 (777),
    // SR-001 (1000.5), SR-002 (2500).
    EXPECT_EQ(first, Rows(QStringLiteral("select INVOICENO from ARREFUND order by INVOICEAMOUNT, INVOICENO")));
    byAmount->trigger();
    // An exact reversal is a fair expectation only because no two seeded amounts are equal; with a
    // tie the second sort key would decide.
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Column(q, "CMNO"), reversed);
    // Only the start is checked, so further keys may follow the amount.
    EXPECT_TRUE(list->DBGrid->ReportOrderExpression().startsWith(QStringLiteral("ARREFUND.INVOICEAMOUNT DESC")))
        << list->DBGrid->ReportOrderExpression().toStdString();
    // Reset: this month again.
    list->btnReset->click();
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_EQ(Sorted(Column(q, "CMNO")), PlainReturns(ReturnMonth()));
}

// The RMA list: its standings and dates against a plain select; none checked lists none.
TEST_F(ReturnListsTest, RmaStandingsAndDatesGiveThePlainSelect)
{
    TfrmRMAs* list = Claims();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    TDataSet& q = list->Module().tblRMAs;
    // The claims that meet the condition, in number order. GET_STATUSRMA is called with the id of
    // the claim on its left. The left join keeps a claim for which it returns no row, though a
    // condition on v.STATUS then drops it, because a comparison with null is not true.
    const auto plain = [&](const QString& condition) {
        return Rows(QStringLiteral("select r.RMANO from RMA r left join GET_STATUSRMA(r.RMAID) v on v.RMAID = r.RMAID where ") +
                    condition + QStringLiteral(" order by r.RMANO"));
    };
    const QString month = QStringLiteral("r.RMADATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    // RMA-001 and RMA-002; RMA-003 is older than the month.
    EXPECT_EQ(Sorted(Column(q, "RMANO")), plain(month));
    // The repaired claim shows its standing by name.
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-001"))));
    EXPECT_EQ(q.FieldByName(QStringLiteral("STATUSNAME"))->AsString(), QStringLiteral("Diperbaiki"));
    list->StatusBoxes[0]->click();   // Received off
    EXPECT_EQ(Sorted(Column(q, "RMANO")), plain(month + QStringLiteral(" and v.STATUS <> 0")));
    // Box 0 is already off, so these four clicks leave nothing checked, which must list no claims
    // rather than all.
    for (int i = 1; i < 5; ++i)
        list->StatusBoxes[size_t(i)]->click();
    EXPECT_TRUE(Column(q, "RMANO").isEmpty());
    // A click toggles, so this turns everything on only because every box is off at this point.
    for (QCheckBox* box : list->StatusBoxes)
        box->click();
    list->chkDate->click();
    EXPECT_EQ(Sorted(Column(q, "RMANO")), plain(QStringLiteral("1 = 1")));
    // Find by number, re-sorted ascending.
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindCode, QStringLiteral("rma-002"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("RMANO"))->AsString(), QStringLiteral("RMA-002"));
    EXPECT_EQ(Column(q, "RMANO"), plain(QStringLiteral("1 = 1")));

    TfrmActionActivites* actions = Actions();
    ASSERT_NE(actions, nullptr) << Errors.join(u'|').toStdString();
    TDataSet& a = actions->Module().tblActionActivities;
    // Compared in the list's own order, newest first. Only ACT-001 falls in the month.
    EXPECT_EQ(Column(a, "ACTIVITYNO"),
              Rows(QStringLiteral("select ACTIVITYNO from ACTIONACTIVITY where ENTRYDATE between '%1' and '%2' order by ENTRYDATE desc")
                       .arg(Iso(MonthStart), Iso(Today))));
    actions->chkDate->click();
    EXPECT_EQ(Sorted(Column(a, "ACTIVITYNO")), Rows(QStringLiteral("select ACTIVITYNO from ACTIONACTIVITY order by ACTIVITYNO")));
    // The claim-number box finds the action of a claim.
    actions->edtFindDesc->setFocus(Qt::TabFocusReason);
    // ACT-002 belongs to RMA-003 and is in the list only because the date filter was switched off
    // above.
    QTest::keyClicks(actions->edtFindDesc, QStringLiteral("RMA-003"));
    EXPECT_EQ(a.FieldByName(QStringLiteral("ACTIVITYNO"))->AsString(), QStringLiteral("ACT-002"));
}

// Deleting a claim: without the right refused before any question; one an action refers to
// refused naming the action; one another clerk holds refused with the lock message; Cancel keeps
// it; once free and confirmed it is gone from the company and the list.
TEST_F(ReturnListsTest, DeletingAClaimNeedsTheRightAndLeavesAHeldOrUsedClaim)
{
    // Stands ready before the first click, because a real question box would wait for someone to
    // answer it.
    ScriptedDialogs dialogs;
    TfrmRMAs* list = Claims();
    ASSERT_NE(list, nullptr);
    TDataSet& q = list->Module().tblRMAs;
    // Brings in RMA-003, which the last step needs.
    list->chkDate->click();
    // Read again from the table at every call, so that a refused delete is checked against the
    // company itself and not just the list.
    const auto claims = [&] { return Rows(QStringLiteral("select RMANO from RMA order by RMANO")); };
    const QStringList all = claims();
    // Used by an action.
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-001"))));
    // The answer is needed although the delete is refused: the refusal for a used claim comes only
    // after the clerk confirms.
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("ACT-001"))) << Errors.first().toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Anda ingin menghapus RMA-001 ?")});
    EXPECT_EQ(claims(), all);
    // Held by another clerk (posted, not committed).
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&t);
    // An update that is not committed is enough to hold the row until the transaction ends.
    hold.SetSQLText(QStringLiteral("update RMA set DESCRIPTION = 'held' where RMAID = 2"));
    hold.ExecQuery();
    // Closes the statement only. The transaction stays open, and with it the hold on RMA-002.
    hold.Close();
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-002"))));
    // Drops the answers and messages of the step before, so that each step is judged on its own.
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    // Lets go of RMA-002, which the cancel and confirm steps below use again.
    t.Rollback();
    EXPECT_EQ(claims(), all);
    EXPECT_TRUE(Column(q, "RMANO").contains(QStringLiteral("RMA-002")));
    // Cancel: a silent end.
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-002"))));
    dialogs.Restart();
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    // Cancelling may leave an empty entry, as a silent end carries no text. Only entries with a
    // message count as a failure here.
    Errors.removeAll(QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(claims(), all);
    // Confirmed.
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-002"))));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(claims().contains(QStringLiteral("RMA-002")));
    EXPECT_FALSE(Column(q, "RMANO").contains(QStringLiteral("RMA-002")));
    // Without the delete right: refused before the question.
    ExecCommit(QStringLiteral("update USERS set RMAD = 0 where USERID = 1"));
    ASSERT_TRUE(q.Locate(QStringLiteral("RMANO"), Variant(QStringLiteral("RMA-003"))));
    // No answer is scripted, because the refusal must come before any question; the empty message
    // list below proves it.
    dialogs.Restart();
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    EXPECT_TRUE(claims().contains(QStringLiteral("RMA-003")));
}

// Another clerk's new claim or return marks the open list stale without reloading it; Refresh
// shows it and keeps the clerk's row.
TEST_F(ReturnListsTest, AnotherClerksClaimOrReturnMarksTheListStaleUntilRefresh)
{
    // One list and the row another clerk adds to it. Kept is the row the clerk stands on, Added
    // the number that must appear only after Refresh.
    struct Case {
        const char* Name;
        const char* Page;
        const char* Field;
        const char* Kept;
        const char* Insert;
        const char* Added;
    };
    // %1 becomes today's date, so the new row falls within the month the list opens with. The kept
    // rows are in that month too, or Locate would not find them.
    const Case cases[] = {
        {"frmRMAs", "TShowPage_ListRMA", "RMANO", "RMA-002",
         "insert into RMA (RMAID, RMANO, RMADATE, CUSTOMERID, ITEMNO) values (9, 'RMA-009', '%1', 101, 'PRN')", "RMA-009"},
        {"frmCreditMemos", "TShowPage_ListSalesReturn", "CMNO", "SR-001",
         "insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, INVOICEAMOUNT) values "
         "(9, 'SR-009', '%1', 101, 1, 5)", "SR-009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmList* list = Open<TfrmList>(c.Page, c.Name);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Taken from the grid, so the same steps serve both forms without knowing their data
        // modules.
        TDataSet& q = *list->DBGrid->DataSet();
        // The first answer from Firebird events only gives the starting counts. A row posted
        // before it arrives could be absorbed in them and never be announced.
        ASSERT_TRUE(WaitFor([&] { return list->IBAlertEvents() && !list->IBAlertEvents()->AwaitingFirstAnswer(); }));
        const QStringList before = Column(q, c.Field);
        ASSERT_TRUE(q.Locate(QLatin1String(c.Field), Variant(QLatin1String(c.Kept))));
        ExecOnFile(Company.Path(), QLatin1String(c.Insert).arg(Iso(Today)));
        // The running timer is the sign that the notice has arrived. The rows are compared next,
        // to show that nothing was reloaded.
        ASSERT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        EXPECT_EQ(Column(q, c.Field), before);
        // Called directly instead of waiting for the interval to pass.
        list->Timer1Timer();
        EXPECT_EQ(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
        list->btnRefresh->click();
        EXPECT_FALSE(list->Timer1->isActive());
        EXPECT_NE(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
        // Checked by number and not by position, as the added row can shift the rows around it.
        EXPECT_EQ(q.FieldByName(QLatin1String(c.Field))->AsString(), QLatin1String(c.Kept));
        EXPECT_TRUE(Column(q, c.Field).contains(QLatin1String(c.Added)));
    }
}

// Print: the preview, its PDF and XLSX hold exactly the listed returns and claims, and the
// amounts the return list's PDF shows add up to a plain SQL sum of the filter.
TEST_F(ReturnListsTest, ThePrintedListsHoldTheListedRows)
{
    ScriptedDialogs dialogs;
    TfrmCreditMemos* list = Returns();
    ASSERT_NE(list, nullptr);
    Choose(list->cboCustomer, QStringLiteral("Alfa Mart"));
    const QStringList listed = Sorted(Column(list->Module().qryARRefund, "CMNO"));
    ASSERT_FALSE(listed.isEmpty());
    // The previews already open, noted before printing so that the new one can be told from them.
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; }, 2000))
        << Errors.join(u'|').toStdString() << dialogs.Messages().join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    // A fatal failure inside a helper ends only that helper; this wrapper ends the test too,
    // before the files are read half filled.
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("returnlist"), files));
    // Works both ways: with Alfa Mart in this month, SR-001 and SR-004 must be in the PDF and
    // SR-002 and SR-003 must not.
    for (const char* no : {"SR-001", "SR-002", "SR-003", "SR-004"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no << "\n"
                                                                                                  << files.PdfText.toStdString();
    for (const QString& no : listed)
        EXPECT_TRUE(files.XlsxXml.contains(no)) << no.toStdString();
    Currency printed;
    // An amount is added only if the first PDF line with its number also shows it as money. A
    // missing or wrong figure thus makes the total fall short of the expected 1000.5 + 300.25 =
    // 1300.75.
    for (const QString& no : listed) {
        const Currency amount = Sum(QStringLiteral("select INVOICEAMOUNT from ARREFUND where INVOICENO = '%1'").arg(no));
        const QStringList lines = files.PdfText.split(u'\n').filter(no);
        ASSERT_FALSE(lines.isEmpty()) << no.toStdString();
        if (lines.first().contains(Money(amount)))
            printed += amount;
    }
    EXPECT_EQ(printed, Sum(QStringLiteral("select sum(r.INVOICEAMOUNT) from ARREFUND r where r.CUSTOMERID = 101 and ") + ReturnMonth()))
        << files.PdfText.toStdString();
    ShotsOnScreens(preview, "returnlist-report", "1600x1000");
    preview->close();
    // Gone before the open previews are noted again for the claims.
    delete preview;

    // The claims of the standings shown: without Received, the repaired claim alone.
    TfrmRMAs* claims = Claims();
    ASSERT_NE(claims, nullptr);
    // The month filter is still on, so RMA-003 is out by date and RMA-002 by its standing, which
    // leaves RMA-001.
    claims->StatusBoxes[0]->click();
    const QStringList shown = Column(claims->Module().tblRMAs, "RMANO");
    const QList<TfrmReportPriview*> earlier = ShownReportPreviews();
    claims->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(earlier) != nullptr; }, 2000)) << Errors.join(u'|').toStdString();
    TfrmReportPriview* rmaPreview = NewReportPreview(earlier);
    PreviewExports rmaFiles;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*rmaPreview, QStringLiteral("rmalist"), rmaFiles));
    // The same check in both directions: a claim hidden by the standings must not turn up in
    // print.
    for (const char* no : {"RMA-001", "RMA-002", "RMA-003"})
        EXPECT_EQ(rmaFiles.PdfText.contains(QLatin1String(no)), shown.contains(QLatin1String(no))) << no << "\n"
                                                                                                    << rmaFiles.PdfText.toStdString();
    rmaPreview->close();
    delete rmaPreview;
}

} // namespace returnlists
