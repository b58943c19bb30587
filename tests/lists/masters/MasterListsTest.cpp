// The customer, vendor, salesman and small master-record lists opened by their pages as the menu
// opens them in a new (Indonesian) installation: refused without their right; the partners'
// balances against a plain sum over the ledger per person and currency; each filter against a
// plain select; the sort menu; deletes refused by the module or of a row another user holds
// storing nothing; the printed lists against the listed rows in their PDF and XLSX; another
// user's saved change marking each list stale until Refresh.

#include "support/IndonesianMessages.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"

#include "core/CommonText.h"
#include "core/MasterRecordDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "lists/SalesmenForm.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/OtherReports.h"
#include "reports/purchase/PurchaseListReports.h"
#include "reports/receivable/ReceivableListsReports.h"
#include "rtl/Format.h"
#include "sales/SalesmanDM.h"
#include "setup/PersonDM.h"
#include "setup/PersonListForm.h"
#include "setup/SetupCardForms.h"
#include "ui/MasterRecordList.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <algorithm>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace masterlists {

// Seeds a small company with customers, vendors, salesmen and ledger rows, opens each master list
// through its menu page, and compares what the grid and the exports show with SQL run directly on
// the same database. The fixture holds the shared steps: OpenList finds the form, Locate puts the
// cursor on a row for the buttons to act on, Shown reads a column, and PrintList exports the
// preview. Messages raised on the way are read from Errors, so a test clears it before the action
// it wants to judge. Today is read once at program start and the seeded dates are counted from it.
const QDate Today = QDate::currentDate();

// The overrides supply the clerk's rights, the forms and the seed rows; the tests call the helpers
// below them. A form got from OpenList is not deleted through its pointer: the tests drop it with
// DeleteOpenForms before they open the next list.
class MasterListsTest : public ReportProgramTest {
protected:
    // The text is the SET part of an update on USERS, not just a description: the first test
    // pastes it into such a statement to give the rights back. It must therefore stay a valid
    // comma-separated list of assignments and name each column that a Refuse entry changes, or a
    // right taken away would stay away.
    const char* ClerkRights() const override
    {
        return "CUSTOMERC = 1, CUSTOMERE = 1, CUSTOMERD = 1, VENDORC = 1, VENDORE = 1, VENDORD = 1, COMMISSION = 1, "
               "FINANCIALREPORTR = 1, CUSTOMERR = 1, VENDORR = 1, USERLEVEL = 1";
    }
    void RegisterForms() override
    {
        // The list forms and the reports behind their Print buttons are registered side by side,
        // since the tests both open the pages and print from them.
        RegisterSetupCardForms();
        RegisterSalesmenListForm();
        RegisterReceivableListsReports();
        RegisterPurchaseListReports();
        RegisterOtherReports();
    }
    void SeedCompany() override
    {
        // The statements run in list order, so a row stands before the rows that name it:
        // currencies before the company and the accounts, salesmen and customer types before the
        // persons, persons and accounts before the ledger. Keep that order when adding rows. The
        // company line uses matching on COMPANYNO, so it works whether or not row 0 is already
        // there, and its single argument fills both %1 marks: in 2030 that is fiscal year 2029,
        // starting 2029-01-01.
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) values "
                           "(0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
            "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (4, 'Grosir')",
            "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (5, 'Ekspor')",
            "insert into TERMOPMT (TERMID, TERMNAME, TERMMEMO, NETDAYS) values (1, 'N30', 'Net 30 hari', 30)",
            "insert into TERMOPMT (TERMID, TERMNAME, TERMMEMO, NETDAYS) values (2, 'COD', 'Tunai', 0)",
            "insert into SHIPMENT (SHIPID, NAME) values (1, 'JNE')",
            "insert into SHIPMENT (SHIPID, NAME) values (2, 'Kapal Laut')",
            "insert into TAX (TAXID, TAXCODE, TAXNAME, RATE, TAXDESCRIPTION) values (4, 'P', 'PPN', 11, 'Pajak pertambahan nilai')",
            "insert into TAX (TAXID, TAXCODE, TAXNAME, RATE, TAXDESCRIPTION) values (5, 'B', 'PPnBM', 20, 'Barang mewah')",
            "insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, JOBTITLE, EMAIL, SUSPENDED) values (1, 'Andi', 'Wijaya', 'Sales', "
            "'andi@uji.co.id', 0)",
            "insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, JOBTITLE, SUSPENDED) values (2, 'Budi', 'Santoso', 'Kepala', 0)",
            "insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, JOBTITLE, SUSPENDED) values (3, 'Citra', 'Lestari', 'Staf', 1)",
            "insert into COMISSIONRANGE (COMISSIONID, CODE) values (1, 'K1')",
            "insert into COMISSIONRANGE (COMISSIONID, CODE) values (2, 'K2')",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1200', 'Piutang', 8, 1)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang USD', 8, 2)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2100', 'Hutang', 13, 1)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Hutang USD', 13, 2)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4000', 'Penjualan', 11, 1)",
        };
        // Persons: id, type, number, name, currency, customer type, suspended, salesman, e-mail.
        const struct {
            // Type 0 is a customer and 1 a vendor. A CustType or Salesman of 0 means none and is
            // stored as null by the loop below. C-01 names salesman 2 and C-02 and C-03 have type
            // 4, which is what makes those rows undeletable in the delete tests; type 5 and
            // salesman 3 are named by nobody, so they can be deleted.
            int Id, Type;
            const char *No, *Name;
            int Currency, CustType, Suspended, Salesman;
            const char* Email;
        } persons[] = {{101, 0, "C-01", "Alfa Mart", 1, 3, 0, 2, "alfa@uji.co.id"},
                       {102, 0, "C-02", "Beta O'Niaga", 2, 4, 0, 0, ""},
                       {103, 0, "C-03", "Citra", 1, 4, 1, 0, ""},
                       {104, 0, "C-04", "Delta", 1, 3, 0, 0, ""},
                       {201, 1, "V-01", "Vendor Satu", 1, 0, 0, 0, ""},
                       {202, 1, "V-02", "Vendor Dua", 2, 0, 0, 0, ""},
                       {203, 1, "V-03", "Vendor Tiga", 1, 0, 1, 0, ""}};
        // A quote in a name is doubled for SQL, so "Beta O'Niaga" goes in as 'Beta O''Niaga'. The
        // arguments are filled one after the other, each taking the lowest mark left, so a seeded
        // value must not itself contain text such as %5, which a later argument would replace.
        for (const auto& p : persons)
            sql << QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID, SUSPENDED, "
                                  "SALESMANID, EMAIL) values (%1, '%2', %3, '%4', %5, %6, %7, %8, '%9')")
                       .arg(p.Id)
                       .arg(QLatin1String(p.No))
                       .arg(p.Type)
                       .arg(QString::fromLatin1(p.Name).replace(u'\'', QStringLiteral("''")))
                       .arg(p.Currency)
                       .arg(p.CustType ? QString::number(p.CustType) : QStringLiteral("null"))
                       .arg(p.Suspended)
                       .arg(p.Salesman ? QString::number(p.Salesman) : QStringLiteral("null"))
                       .arg(QLatin1String(p.Email));
        // Ledger rows in the partners' own and in other currencies, one of next year, one on a
        // sales account (not the partner's balance).
        const struct {
            // Own-currency balances that follow for the lists: C-01 1000000 (next year's 250000.5
            // and the -999 on the sales account stay out), C-02 100.25, C-04 -7500, V-01 300000,
            // V-02 40, V-03 1. In other currencies C-02 has 50000 and V-02 has 12500. C-03 has no
            // rows at all, which covers the partner without a ledger.
            const char* Account;
            int Person;
            const char* Amount;
            QDate Date;
        } hist[] = {{"1200", 101, "1000000", Today},        {"1200", 101, "250000.5", Today.addYears(1)},
                    {"1201", 102, "100.25", Today},         {"1200", 102, "50000", Today},
                    {"1200", 104, "-7500", Today.addDays(-3)}, {"4000", 101, "-999", Today},
                    {"2100", 201, "-300000", Today},        {"2101", 202, "-40", Today},
                    {"2100", 202, "-12500", Today},         {"2100", 203, "-1", Today}};
        int seq = 0;
        // The counter gives both GLHISTID and SEQ, 1 to 10 in table order, and the one amount
        // fills BASEAMOUNT and PRIMEAMOUNT alike. The last call passes date and amount together,
        // filling %4 and both %5 marks in one step.
        for (const auto& h : hist) {
            ++seq;
            sql << QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, PERSONID, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                                  "TRANSDESCRIPTION) values (%1, %1, '%2', %3, '%4', %5, %5, 't')")
                       .arg(seq)
                       .arg(QLatin1String(h.Account))
                       .arg(h.Person)
                       .arg(h.Date.toString(Qt::ISODate), QLatin1String(h.Amount));
        }
        for (const QString& s : sql)
            ExecCommit(s);
    }

    void TearDown() override
    {
        // A test that stops inside PrintList leaves its preview open, because the close and delete
        // there are skipped. Deleting what is left before the base class tears down keeps such a
        // failure from reaching into the next test.
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    // Returns the visible top-level window with the given object name, in any letter case, if it
    // is a TForm; otherwise null. Null thus covers a refused page, a closed window and a form of
    // another class. The first test also passes an empty page name when it only wants to know
    // whether the window is still there.
    template <class TForm> TForm* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        // Pending events are handled first, so that the visibility test below sees the window in
        // its settled state.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && w->isVisible())
                if (auto* f = dynamic_cast<TForm*>(w))
                    return f;
        return nullptr;
    }

    // The values of a column of the list as it shows them now, in order.
    static QStringList Shown(TfrmList* list, const char* field)
    {
        QStringList out;
        TDataSet* ds = list->DBGrid->DataSet();
        // No dataset, a closed one and an empty one all read as an empty list. Returning here also
        // keeps the code below from saving and restoring a record number where there is no record.
        if (!ds || !ds->Active() || ds->IsEmpty())
            return out;
        // Walking the rows moves the list's own cursor, so the position is kept and put back.
        // Without that, reading a column between Locate and a button click would make the button
        // act on another row.
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QLatin1String(field))->AsString();
        ds->SetRecNo(at);
        return out;
    }

    // The title of the first column the clerk sees.
    static QString FirstShownTitle(TfrmList* list)
    {
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            if (list->DBGrid->Columns().Items(i)->Visible())
                return list->DBGrid->Columns().Items(i)->Title().Caption();
        return QString();
    }

    // On success the cursor stays on the first matching row, and that is the point of the call:
    // Delete and the e-mail item work on the current row. The comparison is exact, including
    // letter case. On false the cursor has run off the end, so callers assert the result before
    // they click.
    static bool Locate(TfrmList* list, const char* field, const QString& value)
    {
        TDataSet* ds = list->DBGrid->DataSet();
        for (ds->First(); !ds->Eof(); ds->Next())
            if (ds->FieldByName(QLatin1String(field))->AsString() == value)
                return true;
        return false;
    }

    // The list's print: its preview exported to PDF, CSV and XLSX.
    void PrintList(TfrmList* list, const char* stem, PreviewExports& files)
    {
        // The previews already open are noted before the click, so the one that appears afterwards
        // can be told from them.
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        list->btnPrint->click();
        // A failed ASSERT leaves only this helper, not the test that called it. That is why
        // callers wrap PrintList in ASSERT_NO_FATAL_FAILURE; without it they would go on to check
        // exports that were never filled. The messages collected so far are printed as the likely
        // reason that no preview came.
        ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QLatin1String(stem), files));
        // The preview is removed here, so a loop that prints list after list starts each round
        // without the last one.
        preview->close();
        delete preview;
    }

    void OtherUserRuns(const QString& sql)
    {
        // A second connection to the same company file stands for the other user. The change is
        // committed, so the open list can come to know of it; SecondUser, used in the delete
        // tests, instead keeps its change uncommitted and so holds the row. The connection is
        // declared before the session and therefore outlives it.
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        s.Q.SetSQLText(sql);
        s.Q.ExecQuery();
        s.T.Commit();
    }
};

// Each list opens from its page with its Indonesian caption and titles; Esc closes it; without
// its right the page is refused with the menu's message.
TEST_F(MasterListsTest, EachListOpensFromItsPageInIndonesianAndOnlyWithItsRight)
{
    const struct {
        const char* Page;
        const char* Window;
        const char* Refuse; // what takes the right away (a user of the plain level for the small lists)
        const char* Caption;
        const char* FirstTitle;
    } lists[] = {{"TShowPage_ListCustomer", "frmCustomers", "CUSTOMERC = 0, CUSTOMERE = 0, CUSTOMERD = 0", "Pelanggan",
                  "No. Pelanggan"},
                 {"TShowPage_ListVendor", "frmVendors", "VENDORC = 0, VENDORE = 0, VENDORD = 0", "Pemasok", "No. Pemasok"},
                 {"TShowPage_ListShipment", "frmShipments", "USERLEVEL = 2", "Pengiriman", "Nama Pengiriman"},
                 {"TShowPage_ListTerm", "frmTerms", "USERLEVEL = 2", "Syarat Pembayaran", "Nama Syarat"},
                 {"TShowPage_ListTax", "frmTaxes", "USERLEVEL = 2", "Pajak", "Nama Pajak"},
                 {"TShowPage_ListSalesman", "frmSalesmen", "COMMISSION = 0", "Penjual", "Nama Depan"},
                 {"TShowPage_ListCustomerType", "frmCusTypes", "USERLEVEL = 2", "Tipe Pelanggan", "Nama Tipe"},
                 {"TShowPage_ListComissionRange", "frmCommisionRange", "COMMISSION = 0", "Rentang Komisi", "Kode"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Only the start is compared because a filtered list adds to its caption: the partner
        // lists open showing active partners only and carry a "[" part after the name.
        EXPECT_TRUE(list->Caption().startsWith(QString::fromUtf8(l.Caption))) << list->Caption().toStdString();
        EXPECT_EQ(FirstShownTitle(list), QString::fromUtf8(l.FirstTitle));
        // The ampersand marks the shortcut letter, here R, and is part of the text Qt returns.
        EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
        // The sort items read Indonesian too.
        for (QAction* item : list->SortItems())
            EXPECT_NE(item->text(), QStringLiteral("Name")) << item->objectName().toStdString();
        ShotsOnScreens(list, l.Window, "1600x1000");
        // The key goes to the grid, not to the form, so Esc must close the list from where the
        // clerk's cursor normally stands.
        QTest::keyClick(list->DBGrid, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(WaitFor([&] { return OpenList<TfrmList>("", l.Window) == nullptr; }));
        // The lookup after the rights change expects null, so no window of this round may remain
        // for it to find.
        DeleteOpenForms(false);
        // The right is changed in USERS and then reloaded, because the running program has already
        // read the clerk's rights. The restore further down follows the same two steps.
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(l.Refuse)));
        GetUserPrivilage()->Reload();
        Errors.clear();
        EXPECT_EQ(OpenList<TfrmList>(l.Page, l.Window), nullptr);
        // The whole list is compared, so the refusal must give exactly one message: a second one,
        // or none, fails as well.
        EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
        // The rights go back before the next entry, since entries share them. With COMMISSION left
        // at 0 after the salesman list, the commission range page at the end of the table would be
        // refused when it is meant to open.
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(ClerkRights())));
        GetUserPrivilage()->Reload();
        Errors.clear();
    }
}

// Each partner's balance in the list is the plain sum of its ledger rows up to today on the
// receivable and payable accounts in its own currency (a vendor's debt positive), the rows in
// other currencies apart; each filter shows exactly the rows of a plain select.
TEST_F(MasterListsTest, PartnerBalancesAreTheLedgerPerPersonAndCurrencyAndFiltersAPlainSelect)
{
    for (const bool customers : {true, false}) {
        SCOPED_TRACE(customers);
        auto* list = customers ? OpenList<TfrmPersonList>("TShowPage_ListCustomer", "frmCustomers")
                               : OpenList<TfrmPersonList>("TShowPage_ListVendor", "frmVendors");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        const int type = customers ? 0 : 1;
        // Payables are stored as negative amounts while the vendor list shows a debt as positive,
        // so V-01's -300000 in the ledger is expected as 300000.
        const int sign = customers ? 1 : -1;
        // Account types 8 and 13 are the seeded receivable and payable accounts; the sales account
        // is type 11 and drops out. The flag picks between accounts in the partner's currency and
        // all others: for C-02, a USD customer, true gives 100.25 from account 1201 and false
        // gives 50000 from account 1200.
        const auto ledger = [&](int person, bool own) {
            return Sum(QStringLiteral("select sum(h.PRIMEAMOUNT) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT "
                                      "join PERSONDATA p on p.ID = h.PERSONID where h.PERSONID = %1 and g.ACCOUNTTYPE in (8, 13) "
                                      "and h.TRANSDATE <= current_date and g.CURRENCYID %2 p.CURRENCYID")
                           .arg(person)
                           .arg(own ? QStringLiteral("=") : QStringLiteral("<>"))) *
                   sign;
        };
        // The condition is appended to an existing where clause, so it must be empty or begin with
        // "and". Rows come in PERSONNO order and are compared as ordered lists, so these checks
        // also require the list to stand in number order until a sort item is used.
        const auto plain = [&](const QString& where) {
            return Rows(QStringLiteral("select PERSONNO from PERSONDATA where PERSONTYPE = %1 %2 order by PERSONNO").arg(type).arg(where));
        };
        // A new list: the active partners only, marked filtered.
        EXPECT_EQ(Shown(list, "PERSONNO"), plain(QStringLiteral("and SUSPENDED = 0")));
        EXPECT_TRUE(list->Caption().contains(QStringLiteral("[")));
        // The status box reads 0 for active, 1 for suspended and 2 for both, as the selects beside
        // each use show. Setting a box in code is followed by ApplyFilter before the rows are
        // read.
        list->cboStatus->setCurrentIndex(2);
        list->ApplyFilter();
        EXPECT_EQ(Shown(list, "PERSONNO"), plain(QString()));
        TDataSet* ds = list->DBGrid->DataSet();
        int checked = 0;
        for (ds->First(); !ds->Eof(); ds->Next(), ++checked) {
            const int id = ds->FieldByName(QStringLiteral("ID"))->AsInteger();
            SCOPED_TRACE(id);
            EXPECT_EQ(ds->FieldByName(QStringLiteral("BAL"))->AsCurrency(), ledger(id, true));
            EXPECT_EQ(ds->FieldByName(QStringLiteral("BALDC"))->AsCurrency(), ledger(id, false));
        }
        // Guards the loop above, which would pass without checking anything if the list were
        // empty. The seed has four customers and three vendors.
        EXPECT_GE(checked, 3);
        // Currency, then (customers) type, combined with "and".
        list->cboCurrency->setCurrentIndex(list->cboCurrency->findText(QStringLiteral("USD")));
        // Status is still "both" here, so currency alone decides and one partner is left on each
        // side: C-02 or V-02.
        list->ApplyFilter();
        EXPECT_EQ(Shown(list, "PERSONNO"), plain(QStringLiteral("and CURRENCYID = 2")));
        list->cboCurrency->setCurrentIndex(0);
        if (customers) {
            // Grosir alone would match C-02 and C-03; together with active status only C-02 may
            // remain, which shows that both conditions apply at once.
            list->cboCustomerType->setCurrentIndex(list->cboCustomerType->findText(QStringLiteral("Grosir")));
            list->cboStatus->setCurrentIndex(0);
            list->ApplyFilter();
            EXPECT_EQ(Shown(list, "PERSONNO"), plain(QStringLiteral("and CUSTOMERTYPEID = 4 and SUSPENDED = 0")));
            // The type goes back to its first entry, which sets no condition, so the suspended
            // check below is not narrowed by it: it wants every suspended partner, C-03 or V-03.
            list->cboCustomerType->setCurrentIndex(0);
        }
        list->cboStatus->setCurrentIndex(1);
        list->ApplyFilter();
        EXPECT_EQ(Shown(list, "PERSONNO"), plain(QStringLiteral("and SUSPENDED = 1")));
        // The sort menu: by balance, then by name, as the grid's titles sort.
        list->cboStatus->setCurrentIndex(2);
        list->ApplyFilter();
        // The two lists name their sort items differently, so the name is chosen by list.
        QAction* byBalance = list->SortItem(customers ? QStringLiteral("mnuSortBalance") : QStringLiteral("popBalance"));
        ASSERT_NE(byBalance, nullptr);
        EXPECT_EQ(byBalance->text(), QStringLiteral("Saldo"));
        byBalance->trigger();
        // The expected order comes from the database's own balance procedure, with the amount in
        // other currencies and then the number deciding ties.
        EXPECT_EQ(Shown(list, "PERSONNO"),
                  Rows(QStringLiteral("select p.PERSONNO from PERSONDATA p cross join GET_PERSONBALANCE(p.ID, current_date, "
                                      "current_date) b where p.PERSONTYPE = %1 order by b.AMOUNT, b.OTHERAMOUNT, p.PERSONNO")
                           .arg(type)));
        QAction* byName = list->SortItem(customers ? QStringLiteral("mnuSortName") : QStringLiteral("popName"));
        byName->trigger();
        // The vendors are the telling case: by name they run Dua, Satu, Tiga, that is V-02, V-01,
        // V-03, while the customers' names happen to follow their numbers.
        EXPECT_EQ(Shown(list, "NAME"), Rows(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = %1 order by NAME").arg(type)));
        // A refresh keeps the clerk's order.
        list->btnRefresh->click();
        EXPECT_EQ(Shown(list, "NAME"), Rows(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = %1 order by NAME").arg(type)));
        DeleteOpenForms(false);
    }
}

// "E-mail" only on a partner with an address; "History" opens the account history of the partner.
TEST_F(MasterListsTest, EmailFollowsTheRowAndHistoryOpensThePartnersLedger)
{
    auto* list = OpenList<TfrmPersonList>("TShowPage_ListCustomer", "frmCustomers");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The e-mail item is judged by the current row, so each check first moves the cursor: C-01 has
    // an address and C-04 an empty one.
    ASSERT_TRUE(Locate(list, "PERSONNO", QStringLiteral("C-01")));
    EXPECT_TRUE(list->popEmail->isEnabled());
    ASSERT_TRUE(Locate(list, "PERSONNO", QStringLiteral("C-04")));
    EXPECT_FALSE(list->popEmail->isEnabled());
    EXPECT_EQ(list->popEmail->text(), QStringLiteral("Kirim E-mail"));
    EXPECT_EQ(list->History1->text(), QStringLiteral("Histori"));
    DeleteOpenForms(false);
}

// The printed customer and vendor lists hold the listed partners only and follow the filter.
TEST_F(MasterListsTest, ThePrintedPartnerListsHoldTheListedPartners)
{
    for (const bool customers : {true, false}) {
        SCOPED_TRACE(customers);
        auto* list = customers ? OpenList<TfrmPersonList>("TShowPage_ListCustomer", "frmCustomers")
                               : OpenList<TfrmPersonList>("TShowPage_ListVendor", "frmVendors");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The currency narrows the list on top of its starting status filter, leaving C-01 and
        // C-04, or V-01 alone.
        list->cboCurrency->setCurrentIndex(list->cboCurrency->findText(QStringLiteral("IDR")));
        list->ApplyFilter();
        const QStringList listed = Shown(list, "PERSONNO");
        // An empty list would make the comparison below pass too easily, and the XLSX check takes
        // the first listed number, which must exist.
        ASSERT_FALSE(listed.isEmpty());
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, customers ? "customers" : "vendors", files));
        // The loop runs over all partners of the type, not just the listed ones, so the PDF is
        // checked both ways: C-01 must be in it, and C-02 and the suspended C-03 must not.
        for (const QString& n : Rows(QStringLiteral("select PERSONNO from PERSONDATA where PERSONTYPE = %1").arg(customers ? 0 : 1)))
            EXPECT_EQ(files.PdfText.contains(n), listed.contains(n)) << n.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(listed.first()));
        DeleteOpenForms(false);
    }
}

// The salesman list: the suspended filter as a plain select keeping the clerk's order, deletes of
// a salesman a customer names or another user holds storing nothing, a free one deleted, and
// the printed list with the filter.
TEST_F(MasterListsTest, SalesmanListFiltersDeletesAndPrints)
{
    auto* list = OpenList<TfrmSalesmen>("TShowPage_ListSalesman", "frmSalesmen");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // Unlike the partner test's helper, this one takes the whole where clause, keyword included,
    // or an empty string for all salesmen. The default order is the one the list opens with.
    const auto plain = [&](const QString& where, const char* order = "FIRSTNAME, LASTNAME") {
        return Rows(QStringLiteral("select FIRSTNAME from SALESMAN %1 order by %2").arg(where, QLatin1String(order)));
    };
    EXPECT_TRUE(list->optSuspendedNo->isChecked());
    // Like the other small lists (the commission ranges aside) it shows no find box.
    EXPECT_FALSE(list->edtFindCode->isVisible());
    EXPECT_FALSE(list->edtFindDesc->isVisible());
    EXPECT_EQ(Shown(list, "FIRSTNAME"), plain(QStringLiteral("where coalesce(SUSPENDED, 0) = 0")));
    list->optSuspendedYes->click();
    EXPECT_EQ(Shown(list, "FIRSTNAME"), plain(QStringLiteral("where coalesce(SUSPENDED, 0) = 1")));
    // By job title, then "All": the order stays.
    list->SortItem(QStringLiteral("JobTitle1"))->trigger();
    // The radio button applies the filter by itself. By job title the order is Budi (Kepala), Andi
    // (Sales), Citra (Staf); by name Andi would come first, so a lost sort order shows.
    list->optSuspendedAll->click();
    EXPECT_EQ(Shown(list, "FIRSTNAME"), plain(QString(), "JOBTITLE, FIRSTNAME, LASTNAME"));

    QStringList asked;
    // Answers the delete question with yes in place of the clerk and keeps its text, so the tests
    // can check both that it was asked and whom it named.
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    const QStringList before = plain(QString());
    // Budi is a customer's salesman: the module refuses, nothing stored.
    ASSERT_TRUE(Locate(list, "FIRSTNAME", QStringLiteral("Budi")));
    Errors.clear();
    list->btnDelete->click();
    // The question comes before the refusal: one question asked and one error raised, with the
    // stored rows unchanged.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral(" Santoso Budi ?"))) << asked.first().toStdString();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(plain(QString()), before);
    // Held by another user (changed, not committed).
    {
        // The other user's uncommitted change holds Citra's row until the end of this block.
        // Nobody names Citra, so the hold is the only thing that can stop this delete, and the
        // same click succeeds once the block has ended.
        SecondUser other(Company.Path(), QStringLiteral("update SALESMAN set JOBTITLE = 'dipegang' where SALESMANID = 3"));
        ASSERT_TRUE(Locate(list, "FIRSTNAME", QStringLiteral("Citra")));
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(plain(QString()), before);
        // The list shows all salesmen at this point, so the refused row must still be among its
        // rows, not just in the table.
        EXPECT_EQ(Shown(list, "FIRSTNAME").size(), before.size());
    }
    // Nothing names Citra: gone.
    ASSERT_TRUE(Locate(list, "FIRSTNAME", QStringLiteral("Citra")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(plain(QString(), "FIRSTNAME"), (QStringList{QStringLiteral("Andi"), QStringLiteral("Budi")}));
    EXPECT_FALSE(Shown(list, "FIRSTNAME").contains(QStringLiteral("Citra")));

    // The printed list of the active ones.
    list->optSuspendedNo->click();
    // Budi is suspended directly in the database, behind the open list, so Refresh has to read the
    // rows again and apply the filter to them. Only Andi is left for the print.
    ExecCommit(QStringLiteral("update SALESMAN set SUSPENDED = 1 where SALESMANID = 2"));
    list->btnRefresh->click();
    EXPECT_EQ(Shown(list, "FIRSTNAME"), QStringList{QStringLiteral("Andi")});
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(PrintList(list, "salesmen", files));
    // Surnames are looked for: Wijaya is Andi, who is listed, and Santoso is Budi, who was just
    // suspended.
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Wijaya"))) << files.PdfText.toStdString();
    EXPECT_FALSE(files.PdfText.contains(QStringLiteral("Santoso"))) << files.PdfText.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("Wijaya")));
}

// A delete the module refuses, or of a row another user holds, stores nothing.
TEST_F(MasterListsTest, SmallListDeletesRefusedOrHeldStoreNothing)
{
    auto* list = OpenList<TfrmMasterRecordList>("TShowPage_ListCustomerType", "frmCusTypes");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // This list asks through its module, not through a ConfirmDelete on the form as the salesman
    // list does. Setting cancel to false lets the delete go on.
    list->Module()->OnConfirmDel = [](QObject*, const QString&, bool& cancel) { cancel = false; };
    const QStringList before = Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME"));
    // Named by customers.
    ASSERT_TRUE(Locate(list, "TYPENAME", QStringLiteral("Grosir")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME")), before);
    {
        // No person has type 5, so only the hold can refuse this delete. The new name is never
        // committed, which is why the row is still found as Ekspor after the block.
        SecondUser other(Company.Path(), QStringLiteral("update CUSTTYPE set TYPENAME = 'Ekspor2' where CUSTOMERTYPEID = 5"));
        ASSERT_TRUE(Locate(list, "TYPENAME", QStringLiteral("Ekspor")));
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME")), before);
    }
    ASSERT_TRUE(Locate(list, "TYPENAME", QStringLiteral("Ekspor")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME")),
              (QStringList{QStringLiteral("Grosir"), QStringLiteral("Retail")}));
}

// The small lists print their rows in the grid's order, and another user's saved row marks each
// list stale; it shows only after Refresh, in the clerk's order.
TEST_F(MasterListsTest, SmallListsPrintTheirRowsAndGoStaleOnAnotherUsersRow)
{
    // Each added row takes id 9, which the seed leaves free. Listed is a seeded value that must
    // appear in the print, and Field is the column whose values are compared. The added salesman
    // is active because that list opens without the suspended ones and would otherwise never show
    // him.
    const struct {
        const char* Page;
        const char* Window;
        const char* Field;
        const char* Insert;
        const char* Added;
        const char* Listed;
    } lists[] = {
        {"TShowPage_ListShipment", "frmShipments", "NAME", "insert into SHIPMENT (SHIPID, NAME) values (9, 'Pos')", "Pos", "Kapal Laut"},
        {"TShowPage_ListTerm", "frmTerms", "TERMNAME", "insert into TERMOPMT (TERMID, TERMNAME) values (9, 'N60')", "N60", "N30"},
        {"TShowPage_ListTax", "frmTaxes", "TAXNAME", "insert into TAX (TAXID, TAXCODE, TAXNAME, RATE) values (9, 'L', 'Lokal', 1)",
         "Lokal", "PPnBM"},
        {"TShowPage_ListCustomerType", "frmCusTypes", "TYPENAME", "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (9, 'Baru')",
         "Baru", "Retail"},
        {"TShowPage_ListComissionRange", "frmCommisionRange", "CODE",
         "insert into COMISSIONRANGE (COMISSIONID, CODE) values (9, 'K9')", "K9", "K2"},
        {"TShowPage_ListSalesman", "frmSalesmen", "FIRSTNAME",
         "insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, SUSPENDED) values (9, 'Dedi', 'Baru', 0)", "Dedi", "Andi"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, l.Window, files));
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(l.Listed))) << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QLatin1String(l.Listed)));
        // Sorted descending by the first column, then another user's row.
        QTest::mouseClick(list->DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list->DBGrid->columnViewportPosition(0) + 5, 5));
        // A second click on the same header turns the sort round to descending, so the order to be
        // kept differs from the one the list opened with.
        QTest::mouseClick(list->DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(list->DBGrid->columnViewportPosition(0) + 5, 5));
        const QStringList before = Shown(list, l.Field);
        OtherUserRuns(QLatin1String(l.Insert));
        // The running timer is the sign that the list is stale. The rows must not change yet: they
        // are compared with those read before the other user's insert, and only Refresh brings the
        // new one in and stops the timer.
        EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        EXPECT_EQ(Shown(list, l.Field), before);
        list->btnRefresh->click();
        EXPECT_FALSE(list->Timer1->isActive());
        QStringList after = Shown(list, l.Field);
        EXPECT_TRUE(after.contains(QLatin1String(l.Added)));
        QStringList expected = before;
        expected << QLatin1String(l.Added);
        // Builds the order wanted after Refresh: the old values plus the new one, descending and
        // without regard to case. For shipments, Kapal Laut and JNE with Pos added become Pos,
        // Kapal Laut, JNE.
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
        // The order is compared only where the rows read before the insert were themselves
        // descending in this field. A list with a single row, or one whose first column is not
        // this field, gives no direction to hold it to.
        if (before.size() > 1 && before.first().compare(before.last(), Qt::CaseInsensitive) > 0)
            EXPECT_EQ(after, expected);
        DeleteOpenForms(false);
    }
}

} // namespace masterlists
