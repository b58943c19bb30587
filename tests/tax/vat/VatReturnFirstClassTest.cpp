// The form line each document of a new monthly VAT return starts under, before the clerk ticks
// anything: a partner whose own tax type was chosen keeps it (a vendor of imports "I.1", "PIB dan
// SSP"; a buyer abroad of exports "I.1", "Eksport"); a partner of no type, wherever its card says
// it is, starts under an ordinary delivery ("II.1": "Faktur Pajak", or "Digunggung" without a tax
// number), never ignored and never an import; a sale whose tax date the clerk emptied starts
// selected in the month of its invoice like the others. Read through the module and through the
// window as it shows a new return, with a new installation's settings.

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/DateTime.h"
#include "sales/ARInvoiceDM.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Form.h"
#include "tax/PPN1106Grid.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace ledgertest;

namespace vatfirstclass {

// Buyers and vendors as their cards store them: a tax number typed gives a customer type 1 and,
// now, a vendor type 1 as well; a partner saved before its tax number (or taken over from another
// program) still has type 0, which no card offers; a partner abroad has no Indonesian tax number,
// and what its card holds under COUNTRY (a country, a city typed there) is not its tax type.
const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001', COUNTRY = 'Indonesia'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1, COUNTRY = 'Indonesia' "
    "where ID = 10",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, TAX1EXEMPTIONNO) values "
    "(12, 'P12', 0, 'Toko Tanpa Tipe', 1, 1, 0, '04.000.333.5-666.000')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, COUNTRY) values "
    "(13, 'P13', 0, 'Lion Trading Pte', 1, 1, 0, 'Singapore')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, COUNTRY) values "
    "(14, 'P14', 0, 'Merlion Foods Pte', 1, 1, 10, 'Singapore')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, TAX1EXEMPTIONNO, COUNTRY) "
    "values (22, 'P22', 1, 'CV Tanpa Tipe', 1, 1, 0, '05.000.444.6-777.000', 'Jakarta')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, COUNTRY) values "
    "(23, 'P23', 1, 'Shenzhen Parts Ltd', 1, 1, 0, 'China')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, COUNTRY) values "
    "(24, 'P24', 1, 'Osaka Kikai KK', 1, 1, 3, 'Jepang')",
};

// Each test gets its own database, user, preferences and error list from this fixture. A test
// enters documents with Sale and Bill, which go through the invoice modules, and then reads the
// rows that a new return derives from them. The helpers for the grids look only at what the view's
// model hands out, so they see what the clerk sees.
class VatReturnFirstClassTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because Exec, Commit, AddUser, Q() and Db below all belong
        // to it.
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        // Firebird shows uncommitted rows to no other transaction, so the seed is committed before
        // a module or window opened on Db reads it.
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // The two tax rights are set on the object installed one line above. GetUserPrivilage()
        // hands out that global object, so the order matters.
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        Commit();
        // From here on messages shown to the user are collected in Errors. The test ends by
        // expecting that list to be empty, so an error box that nobody answers still makes it
        // fail.
        testsupport::RecordShownErrors(Errors);
        Dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    }
    void TearDown() override
    {
        // The window holds raw pointers to the database and uses the global rights, so it goes
        // before all of them. If a test never opened it, Form is null and the delete does nothing.
        delete Form.data();
        testsupport::DeleteOpenForms();
        Dialogs.reset();
        FreeUserPrivilage();
        Preferences.reset();
        // This is the last step because the database handed to every module and window belongs to
        // the base fixture.
        LedgerTest::TearDown();
    }

    // Enters a sale of 4 of item S at 2500, so 10000 before tax, through the invoice module. The
    // id is read from the header after the save and outlives the module, which is destroyed on
    // return. With taxDate false the date passed along is an empty TDateTime, which gives the case
    // of an emptied tax date.
    int Sale(int customer, int day, bool taxDate, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(EncodeDate(2026, 3, day));
        dm->SetTaxDate(taxDate, taxDate ? EncodeDate(2026, 3, day) : TDateTime());
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("4"));
        dm->SetLinePrice(i, C("2500"));
        // A buyer abroad gets no tax number, and then the setter is not called at all instead of
        // being called with an empty text.
        if (!taxNumber.isEmpty())
            dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // Enters a bill of 3 of item A at 5000, so 15000 before tax. Unlike Sale it sets a tax date
    // every time, and it passes the code and number on even when the code is empty, as for the two
    // vendors abroad.
    int Bill(int vendor, int day, const QString& code, const QString& number)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(vendor);
        dm->SetInvoiceDate(EncodeDate(2026, 3, day));
        // The bill number comes from the vendor's id, for example BILL-20. The numbers differ here
        // because each vendor gets one bill; a second bill for the same vendor would repeat the
        // number.
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(vendor));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("3"));
        dm->SetLinePrice(i, C("5000"));
        dm->SetTaxDate(EncodeDate(2026, 3, day));
        dm->SetInvTaxNo1(code);
        dm->SetInvTaxNo2(number);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }

    // Finds a column by its heading, so the checks do not depend on the order of the columns.
    // ADD_FAILURE records the failure but lets the test go on, hence the -1 for the caller.
    static int ColumnTitled(QTableView* grid, const QString& title)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    // Reads a check column through its accessible text, which is "1" for a ticked box. The display
    // text read by Shown serves the columns that hold words.
    static QString Cell(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data(Qt::AccessibleTextRole).toString();
    }
    static QString Shown(QTableView* grid, int row, int column)
    {
        return grid->model()->index(row, column).data(Qt::DisplayRole).toString();
    }
    // The mnemonic mark is stripped before comparing, on the copy that tabText returns, so the tab
    // itself stays as it is. A title that matches no tab leaves the current page showing and
    // reports nothing.
    void ShowPage(const QString& title)
    {
        QTabWidget* pages = Form->PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).remove(QLatin1Char('&')) == title)
                pages->setCurrentIndex(i);
        QApplication::processEvents();
    }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    // A QPointer turns null when the window is destroyed by other means, so the delete in TearDown
    // cannot hit it twice.
    QPointer<Tfrm1106> Form;
    QStringList Errors;
};

// The check columns of the two grids and the class each stands for.
const char* const SalesColumns[] = {"Abaikan", "I.1", "I.2", "I.3", "II.1", "II.2", "II.3", "II.4", "II.5",
                                    "II.6", "II.7", "II.8", "II.9"};
// The same heading means different classes on the two sides: "I.1" is type 10 for a sale and type
// 3 for a purchase, as the cases below show. A heading is therefore only meaningful together with
// its grid.
const char* const PurchaseColumns[] = {"Abaikan", "I.1", "I.2", "I.3", "II.1", "II.3", "II.4", "II.6", "II.9",
                                       "III.1", "III.2", "III.3", "III.4", "III.6", "III.7", "III.8", "III.9"};

// All nine documents are entered first, and one table of expectations is then checked twice:
// against the rows of a module working alone, and against the ticks and words in the window's
// grids.
TEST_F(VatReturnFirstClassTest, ANewReturnStartsEveryRowUnderTheLineOfItsDocumentAndPartner)
{
    const int domestic = Sale(10, 4, true, QStringLiteral("000-26.00000001"));
    const int noType = Sale(12, 6, true, QStringLiteral("000-26.00000002"));
    const int noTaxDate = Sale(10, 9, false, QStringLiteral("000-26.00000003"));
    // This buyer and the next both lack a tax number and differ only in the type on their card, 0
    // against 10. That separates a partner abroad of no type from a real export.
    const int abroad = Sale(13, 12, true, QString());
    const int exported = Sale(14, 13, true, QString());
    const int homeBill = Bill(20, 5, QStringLiteral("010"), QStringLiteral("000-26.10000001"));
    const int noTypeBill = Bill(22, 7, QStringLiteral("010"), QStringLiteral("000-26.10000002"));
    const int abroadBill = Bill(23, 10, QString(), QStringLiteral("INV-000123"));
    const int chosenImport = Bill(24, 11, QString(), QStringLiteral("PIB-000124"));
    Commit();

    // TaxType is the class number in the module's row and Column is the heading ticked for it, so
    // one case ties the stored value to what is shown. What names the case in a failure message.
    struct Case {
        const char* What;
        bool Purchase;
        int InvoiceId;
        int TaxType;
        int DocumentType;
        const char* Column;   // the check column ticked in the window
        const char* DocName;  // "Tipe Dok" as shown
    };
    // The class follows the partner's type and the document follows the tax number. Vendor 22 has
    // type 0 and a number, giving class 1 and document 1; vendor 23 has type 0 and none, giving
    // class 1 and document 8; vendor 24 keeps its type 3 and gets document 4.
    const Case cases[] = {
        {"domestic sale, buyer of type 1", false, domestic, 1, 1, "II.1", "Faktur Pajak"},
        {"domestic sale, buyer of no type", false, noType, 1, 1, "II.1", "Faktur Pajak"},
        {"domestic sale without a tax date", false, noTaxDate, 1, 1, "II.1", "Faktur Pajak"},
        {"sale to a buyer abroad of no type", false, abroad, 1, 8, "II.1", "Digunggung"},
        {"export, buyer abroad of type 10", false, exported, 10, 7, "I.1", "Eksport"},
        {"domestic bill, vendor of type 1", true, homeBill, 1, 1, "II.1", "Faktur Pajak"},
        {"domestic bill, vendor of no type, a city as its country", true, noTypeBill, 1, 1, "II.1", "Faktur Pajak"},
        {"bill of a vendor abroad of no type", true, abroadBill, 1, 8, "II.1", "Digunggung"},
        {"import, vendor abroad of type 3", true, chosenImport, 3, 4, "I.1", "PIB dan SSP"},
    };

    // The module: a new return of March 2026.
    {
        // The -1 asks for a new return. The block ends the module's life before the window opens
        // with a module of its own.
        TdmPPN1106 dm(nullptr, Db.get(), nullptr, 1, -1);
        dm.Connect();
        // The lists are read only after year and both periods are set, since these decide which
        // documents belong to the return. The end period is set before the start period, as in the
        // window below; 3 to 3 means March alone.
        dm.SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
        dm.SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
        dm.SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.What);
            const TPPNList& list = c.Purchase ? dm.PurchaseList() : dm.SalesList();
            // A row's key is the invoice id followed by Y, so invoice 57 is found as "57Y". The
            // assertion below must stop the test on a negative result, because the index is then
            // converted to an unsigned type.
            const int i = list.Find(QStringLiteral("%1Y").arg(c.InvoiceId));
            ASSERT_GE(i, 0);
            const TPPNListRow& r = list.Rows[std::size_t(i)];
            EXPECT_EQ(r.TaxType, c.TaxType);
            EXPECT_EQ(r.DefaultTaxType, c.TaxType) << "the class \"Set ke Default Pajak\" gives back";
            EXPECT_EQ(r.DocumentType.toInt(), c.DocumentType);
            EXPECT_EQ(r.strDocType, QString::fromLatin1(c.DocName));
            EXPECT_EQ(r.Tax1DataType, 1) << "its VAT is reported in this return";
            EXPECT_EQ(r.Checks.at(QStringLiteral("PIgnore")), 2) << "not set aside";
        }
    }

    // The window of a new return as the clerk opens it and chooses March 2026.
    Form = new Tfrm1106(nullptr, Db.get(), 1, -1, -1);
    Form->resize(1600, 960);
    Form->show();
    // Keyboard input needs a window that is really on screen, so the test waits for that before it
    // sets any focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
    QApplication::processEvents();
    Tfrm1106* w = Form.data();
    w->edtTahun->setFocus();
    // Selecting the whole text makes the typed digits replace the year already in the field;
    // without it they would be inserted into it. The Tab afterwards leaves the field, which ends
    // the edit.
    w->edtTahun->selectAll();
    QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
    QTest::keyClick(w->edtTahun, Qt::Key_Tab);
    // Setting the index in code does not emit Qt's activated signal, which is kept for choices
    // made by the user. The Return key sent to the box stands for the clerk's confirmation.
    for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
        QTest::keyClick(combo, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Checked before the grids, so that a period that was not taken over is reported as such and
    // not as a missing row.
    ASSERT_EQ(w->Module().Header().Int(QStringLiteral("FROMPERIOD")), 3);
    ASSERT_EQ(w->Module().Header().Int(QStringLiteral("PPNYEAR")), 2026);
    for (const bool purchase : {false, true}) {
        ShowPage(purchase ? QStringLiteral("Pajak Masukan") : QStringLiteral("Pajak Keluaran"));
        testsupport::ShotOfWindow(w, purchase ? "vat-return-first-input" : "vat-return-first-output");
        QTableView* grid = purchase ? w->dbg1106B : w->DBGrid1View;
        // The position of a document in the module's list is used below as its row in the grid, so
        // both must be in the same order.
        const TPPNList& list = purchase ? w->Module().PurchaseList() : w->Module().SalesList();
        QStringList columns;
        // The two heading arrays have different lengths, 13 and 17, and therefore different types.
        // Copying each into a vector gives both branches of the conditional one type.
        for (const char* t : purchase ? std::vector<const char*>(std::begin(PurchaseColumns), std::end(PurchaseColumns))
                                      : std::vector<const char*>(std::begin(SalesColumns), std::end(SalesColumns)))
            columns << QString::fromLatin1(t);
        const int docColumn = ColumnTitled(grid, QStringLiteral("Tipe Dok"));
        for (const Case& c : cases) {
            if (c.Purchase != purchase)
                continue;
            SCOPED_TRACE(c.What);
            const int row = list.Find(QStringLiteral("%1Y").arg(c.InvoiceId));
            ASSERT_GE(row, 0);
            // Every ticked column of the row is collected, "Abaikan" included. A row with no tick
            // or with two ticks fails as surely as one with the wrong tick.
            QStringList ticked;
            for (const QString& title : columns)
                if (Cell(grid, row, ColumnTitled(grid, title)) == QLatin1String("1"))
                    ticked << title;
            EXPECT_EQ(ticked, QStringList{QString::fromLatin1(c.Column)});
            EXPECT_EQ(Shown(grid, row, docColumn), QString::fromLatin1(c.DocName));
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace vatfirstclass
