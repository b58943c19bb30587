// Another user's work reaching an open purchase invoice, through the company's database events
// on two attachments: the lists the invoice window offers take the vendors, terms, shipments,
// warehouses and accounts another user adds, and the clerk picks them with the keyboard; a value
// of the invoice being entered that another user deletes is emptied; the footer follows a
// payment another user saves; the invoice's own event, its items' and its expense accounts' mark
// it, and what another user changed is still found at the next change.

#include "PurchaseFixture.h"
#include "ShownWindow.h"

#include "core/ProjectResourceString.h"
#include "purchase/APInvoiceForm.h"
#include "support/ClerkKeyboard.h"
#include "support/OtherUserEvents.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

using TLookup = TdmAPInvoice::TLookup;

const TOtherUsersRecord<TLookup> NewRecords[] = {
    {"insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'P30', 1, 'UD Baru', 1)",
     TLookup::Vendors},
    {NewTermSQL, TLookup::Terms},
    {NewShipmentSQL, TLookup::Shipments},
    {NewWarehouseSQL, TLookup::Warehouses},
    {NewBankSQL, TLookup::Accounts},
    {"insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (90, 'Faktur Baru', 4)", TLookup::Templates},
};

class PurchaseInvoiceEventsTest : public PurchaseTest {
protected:
    void TearDown() override
    {
        PI.reset();
        PurchaseTest::TearDown();
    }
    // Another user's statement, committed on an attachment of its own.
    void OtherUser(const QString& sql) { ExecOnFile(Company.Path(), sql); }
    TfrmAPInvoice* OpenWindow(int id)
    {
        PI = Shown(std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, false));
        return PI.get();
    }
    QString Amount(const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); }

    std::unique_ptr<TfrmAPInvoice> PI;
};

// Each record another user adds is told to the open module once that user commits.
TEST_F(PurchaseInvoiceEventsTest, AnotherUsersNewRecordsAreToldToTheOpenModule)
{
    auto dm = Module();
    ExpectEachRecordTold(*dm, Company.Path(), NewRecords);
}

// A value of the invoice being entered that another user deletes is emptied, the template
// going back to the default one; the window's lists are told.
TEST_F(PurchaseInvoiceEventsTest, ValuesAnotherUserDeletesAreEmptiedFromTheInvoiceBeingEntered)
{
    for (const char* sql :
         {NewTermSQL, NewShipmentSQL, NewWarehouseSQL,
          "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'P30', 1, 'UD Baru', 1)",
          "insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (90, 'Faktur', 4)",
          "insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (95, 'Faktur Baru', 4)"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto dm = Module();
    ASSERT_EQ(dm->Header().TemplateID, 90);
    dm->SetTermsID(45);
    dm->SetShipVia(3);
    dm->SetWarehouseID(3);
    dm->SetChargedVendorID(30);
    ASSERT_EQ(dm->Header().ChargedVendorID, 30);
    std::vector<TLookup> told;
    dm->OnLookupChanged = [&](TLookup lookup) { told.push_back(lookup); };
    ASSERT_TRUE(ListenerReady(*dm));
    ExpectEachChangeTaken(
        Company.Path(),
        {{"delete from TERMOPMT where TERMID = 45", [&] { return dm->Header().TermsID == 0; }},
         {"delete from SHIPMENT where SHIPID = 3", [&] { return dm->Header().ShipVia == 0; }},
         {"delete from WAREHS where WAREHOUSEID = 3", [&] { return dm->Header().WarehouseID == 0; }},
         {"delete from PERSONDATA where ID = 30", [&] { return dm->Header().ChargedVendorID == 0; }},
         {"delete from TEMPLATE where TEMPLATEID = 90", [&] { return dm->Header().TemplateID == 95; }}});
    EXPECT_EQ(told, (std::vector<TLookup>{TLookup::Terms, TLookup::Shipments, TLookup::Warehouses, TLookup::Vendors,
                                           TLookup::Templates}));
    // The vendor and the rest of what was entered stay.
    EXPECT_EQ(dm->Header().VendorID, Vendor);
    EXPECT_TRUE(dm->IsModified());
}

// The listener follows the open invoice by its own names, its items' and its expense accounts';
// the bare names and another invoice's name mark nothing; another user's change of the invoice
// marks it, and the next change still reads it again and is refused.
TEST_F(PurchaseInvoiceEventsTest, TheInvoicesOwnItsItemsAndItsAccountsEventsMarkIt)
{
    auto saved = Invoice({{"A", "2", "4000"}});
    saved->AppendExpense(QString(Accounts::VATIn), C("500"));
    saved->SaveAndCommit();
    const int id = saved->Header().APInvoiceID;
    saved.reset();
    auto dm = Module(id);
    ASSERT_TRUE(ListenerReady(*dm));
    const QStringList names = dm->Events()->Events();
    for (const QString& name : {QStringLiteral("AP_INVOICE%1").arg(id), QStringLiteral("APINVCHQ%1").arg(id),
                                QStringLiteral("ITEMA"), QStringLiteral("GL_ACCOUNT1601"), QStringLiteral("ITEMNOCHANGE"),
                                QStringLiteral("PERSON_DATA")})
        EXPECT_TRUE(names.contains(name)) << qPrintable(name);
    for (const char* bare : {"ITEM", "GL_ACCOUNT"})
        dm->EventAlert(QString::fromLatin1(bare));
    dm->EventAlert(QStringLiteral("AP_INVOICE%1").arg(id + 1));
    EXPECT_FALSE(dm->LinesChangedByOthers());
    EXPECT_FALSE(dm->ExpensesChangedByOthers());
    EXPECT_FALSE(dm->HeaderChangedByOthers());
    dm->EventAlert(QStringLiteral("ITEMA"));
    EXPECT_TRUE(dm->LinesChangedByOthers());
    OtherUser(QStringLiteral("update GLACCNT set ACCOUNTNAME = 'VAT masukan' where GLACCOUNT = '1601'"));
    EXPECT_TRUE(WaitFor([&] { return dm->ExpensesChangedByOthers(); }));

    OtherUser(QStringLiteral("update APINV set DESCRIPTION = 'lain' where APINVOICEID = %1").arg(id));
    EXPECT_TRUE(WaitFor([&] { return dm->HeaderChangedByOthers(); }));
    EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("mine")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(dm->Header().Description, QStringLiteral("lain"));
}

// The clerk's window offers what another user added meanwhile, and the clerk picks the new
// vendor and term with the keyboard; the invoice takes them.
TEST_F(PurchaseInvoiceEventsTest, TheInvoiceWindowOffersAnotherUsersNewRecords)
{
    TfrmAPInvoice* f = OpenWindow(-1);
    ASSERT_TRUE(ListenerReady(f->Module()));
    for (const auto& r : NewRecords)
        OtherUser(QString::fromLatin1(r.SQL));
    const struct {
        QComboBox* Box;
        QVariant Data;
    } offered[] = {{f->cboVendor, 30},   {f->cboShipVend, 30},  {f->cboTerms, 45},
                   {f->cboShipVia, 3},   {f->cboWarehouse, 3},  {f->cboBank, QStringLiteral("1103")}};
    for (const auto& o : offered)
        EXPECT_TRUE(WaitFor([&] { return o.Box->findData(o.Data) >= 0; })) << qPrintable(o.Box->objectName());

    f->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P30")).Type(3000));
    EXPECT_EQ(f->Module().Header().VendorID, 30);
    f->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("N45")).Type(3000));
    EXPECT_EQ(f->Module().Header().TermsID, 45);
}

// A payment another user saves for the shown invoice reaches its footer: what is left, as the
// company holds it.
TEST_F(PurchaseInvoiceEventsTest, TheInvoiceWindowsFooterFollowsAnotherUsersPayment)
{
    const int id = SavedInvoice("A", "2", "4000");
    const QString owingSQL = QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id);
    const Currency owing = Read(owingSQL);
    ASSERT_EQ(owing, C("8800"));
    TfrmAPInvoice* f = OpenWindow(id);
    ASSERT_TRUE(ListenerReady(f->Module()));
    // The footer's first figures: the balance, then what was paid.
    const auto figures = [&] {
        QStringList numbers;
        for (const QString& word : f->lblFooter->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.front().isDigit())
                numbers << word;
        return numbers.mid(0, 2).join(QLatin1Char('|'));
    };
    EXPECT_EQ(figures(), Amount("8800") + QStringLiteral("|0")) << f->lblFooter->text().toStdString();
    {
        auto other = OpenCompany(Company.Path());
        auto pay = Payment(-1, Vendor, other.get());
        pay->SetInvoicePayment(id, C("2000"));
        pay->SaveAndCommit();
    }
    ASSERT_EQ(Read(owingSQL), C("6800"));
    EXPECT_TRUE(WaitFor([&] { return figures() == Amount("6800") + QLatin1Char('|') + Amount("2000"); }))
        << f->lblFooter->text().toStdString();
}

} // namespace

// A department or project of the invoice being entered that another user suspends or deletes is
// emptied from the item lines and the expenses that carry it; the save then stores none.
TEST_F(PurchaseInvoiceEventsTest, ADepartmentOrProjectAnotherUserTakesAwayIsEmptiedFromTheLines)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D7', 'Gudang')"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D8', 'Kantor')"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED) "
                        "values (71, 'PR-1', 'Gudang', 0, 0, 0)"));
    Commit();
    auto dm = Invoice({{"A", "2", "4000"}});
    dm->AppendExpense(QString(Accounts::VATIn), C("500"));
    dm->SetLineDeptID(0, 7);
    dm->SetLineProjectID(0, 71);
    dm->SetExpenseDeptID(0, 8);
    dm->SetExpenseProjectID(0, 71);
    ASSERT_TRUE(ListenerReady(*dm));
    ExpectEachChangeTaken(
        Company.Path(),
        {{"update DEPARTMENT set SUSPENDED = 1 where DEPTID = 7", [&] { return dm->Line(0).DeptID == 0; }},
         {"delete from DEPARTMENT where DEPTID = 8", [&] { return dm->Expense(0).DeptID == 0; }},
         {"update PROJECT set SUSPENDED = 1 where PROJECTID = 71",
          [&] { return dm->Line(0).ProjectID == 0 && dm->Expense(0).ProjectID == 0; }}});
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and DEPTID is null and "
                                  "PROJECTID is null").arg(id)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVDET where APINVOICEID = %1 and DEPTID is null and "
                                  "PROJECTID is null").arg(id)),
              1);
}

// The vendor of an invoice being entered that another user deletes is emptied, lines or none; the
// lines stay in the currency they were priced in, and the save asks for a vendor.
TEST_F(PurchaseInvoiceEventsTest, AVendorAnotherUserDeletesIsEmptiedFromTheInvoiceWithLines)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (31, 'P31', 1, "
                        "'UD Hapus', 1)"));
    Commit();
    auto dm = Invoice({{"A", "2", "4000"}}, 31);
    ASSERT_EQ(dm->Header().VendorID, 31);
    ASSERT_TRUE(ListenerReady(*dm));
    ExpectEachChangeTaken(Company.Path(),
                          {{"delete from PERSONDATA where ID = 31", [&] { return dm->Header().VendorID == 0; }}});
    EXPECT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Header().CurrencyID, 1);
    EXPECT_FALSE(MessageOf([&] { dm->SaveInvoice(); }).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(dm->Header().APInvoiceID)), 0);
}

// An item of the lines or an account of the expenses that another user changes while the invoice
// is entered stops its save with the message that the changes are discarded; nothing is stored.
// The module's own saves stop nothing.
TEST_F(PurchaseInvoiceEventsTest, AnItemOrAccountAnotherUserChangesStopsTheSave)
{
    {
        auto dm = Invoice({{"A", "2", "4000"}});
        dm->AppendExpense(QString(Accounts::VATIn), C("500"));
        ASSERT_TRUE(ListenerReady(*dm));
        dm->SaveAndCommit();
        dm->SetDescription(QStringLiteral("lagi"));
        dm->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where DESCRIPTION = 'lagi'")), 1);
    }
    struct Case {
        const char* SQL;
        QString Message;
    } cases[] = {
        {"update ITEM set PTAXCODES = 'P' where ITEMNO = 'A'",
         Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()})},
        {"update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1601'",
         Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ACCOUNTS.Text()})},
    };
    for (const Case& c : cases) {
        auto dm = Invoice({{"A", "2", "4000"}});
        dm->AppendExpense(QString(Accounts::VATIn), C("500"));
        const int id = dm->Header().APInvoiceID;
        ASSERT_TRUE(ListenerReady(*dm));
        OtherUser(QString::fromLatin1(c.SQL));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.Message) << c.SQL;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 0) << c.SQL;
        EXPECT_EQ(dm->LineCount(), 0) << "what was entered is discarded";
    }
}

// A stored invoice whose item or expense account another user changed since it was opened is
// read again at the clerk's next change, which stops with the message that it is refreshed.
TEST_F(PurchaseInvoiceEventsTest, AStoredInvoiceWhoseItemOrAccountChangedIsReadAgainAtTheNextChange)
{
    struct Case {
        const char* SQL;
        QString Message;
    } cases[] = {
        {"update ITEM set PTAXCODES = 'P' where ITEMNO = 'A'",
         Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()})},
        {"update GLACCNT set CURRENCYID = null where GLACCOUNT = '1601'",
         Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ACCOUNTS.Text()})},
    };
    for (const Case& c : cases) {
        auto saved = Invoice({{"A", "2", "4000"}});
        saved->AppendExpense(QString(Accounts::VATIn), C("500"));
        saved->SaveAndCommit();
        const int id = saved->Header().APInvoiceID;
        saved.reset();
        auto dm = Module(id);
        OtherUser(QString::fromLatin1(c.SQL));
        EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("mine")); }), c.Message) << c.SQL;
        EXPECT_TRUE(dm->Header().Description.isEmpty() || dm->Header().Description != QStringLiteral("mine")) << c.SQL;
        // Read again, the next change goes through.
        dm->SetDescription(QStringLiteral("mine"));
        dm->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and DESCRIPTION = 'mine'").arg(id)), 1)
            << c.SQL;
    }
}
