// Another user's work reaching an open sales invoice, through the company's database events on
// two attachments: the lists the invoice window offers take the customers, salesmen, terms,
// shipments, warehouses, accounts, templates and projects another user adds, and the clerk picks
// them with the keyboard; a value of the invoice being entered that another user deletes is
// emptied; the footer follows a receipt or a return another user saves; the invoice's own event and its
// items' mark it, and what another user changed is still found at the next change.

#include "SalesWindowsFixture.h"

#include "sales/ARPaymentDM.h"
#include "support/OtherUserEvents.h"

using namespace ProjectResourceString;

namespace {

using TLookup = TdmARInvoice::TLookup;

const TOtherUsersRecord<TLookup> NewRecords[] = {
    {"insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'P30', 0, 'Toko Baru', 1)",
     TLookup::Customers},
    {"insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (8, 'Baru', 'Rudi')", TLookup::Salesmen},
    {NewTermSQL, TLookup::Terms},
    {NewShipmentSQL, TLookup::Shipments},
    {NewWarehouseSQL, TLookup::Warehouses},
    {NewBankSQL, TLookup::Accounts},
    {"insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (90, 'Faktur Baru', 0)", TLookup::Templates},
    {"insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, ITEMNO) values (9, 'P-9', "
     "'Jembatan', 1, 10, 'A')",
     TLookup::Projects},
    {"update COMPANY set COMPANYNAME = 'PT Contoh Baru'", TLookup::Company},
};

class SalesInvoiceEventsTest : public SalesWindowsTest {
protected:
    // Another user's statement, committed on an attachment of its own.
    void OtherUser(const char* sql) { ExecOnFile(Company.Path(), QString::fromLatin1(sql)); }
    std::unique_ptr<TdmARInvoice> NewModule()
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        return dm;
    }
    // An invoice of one A at 5,000 with its 10% tax (5,500), committed; its ID.
    int SavedInvoice()
    {
        auto dm = NewModule();
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("5000"));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // A receipt of another user paying the invoice, saved and committed on its own attachment.
    void OtherUserPays(int invoiceID, const char* amount)
    {
        auto other = OpenCompany(Company.Path());
        TdmARPayment r(nullptr, other.get(), nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(Customer);
        r.SetChequeDate(EncodeDate(2026, 3, 5));
        r.SetPaymentDate(EncodeDate(2026, 3, 5));
        r.SetInvoicePayment(invoiceID, C(amount));
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    }
};

// Each record another user adds is told to the open module once that user commits.
TEST_F(SalesInvoiceEventsTest, AnotherUsersNewRecordsAreToldToTheOpenModule)
{
    auto dm = NewModule();
    ExpectEachRecordTold(*dm, Company.Path(), NewRecords);
}

// A value of the invoice being entered that another user deletes (a salesman, a line's department
// or project: suspends) is emptied, the template going back to the default one; the window's
// lists are told.
TEST_F(SalesInvoiceEventsTest, ValuesAnotherUserDeletesAreEmptiedFromTheInvoiceBeingEntered)
{
    for (const char* sql :
         {NewTermSQL, NewShipmentSQL, NewWarehouseSQL,
          "insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (8, 'Baru', 'Rudi')",
          NewBankSQL,
          "insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (80, 'Faktur', 0)",
          "insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (90, 'Faktur Baru', 0)"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto dm = NewModule();
    const int defaultTemplate = dm->Header().TemplateID;
    ASSERT_EQ(defaultTemplate, 80);
    dm->SetTermsID(45);
    dm->SetShipVia(3);
    dm->SetWarehouseID(3);
    dm->SetSalesmanID(8);
    dm->SetPayment(QStringLiteral("1103"), C("1000"), EncodeDate(2026, 3, 5));
    dm->SetTemplateID(90);
    const int line = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineDeptID(line, Dept);
    dm->SetLineProjectID(line, Project);
    ASSERT_EQ(dm->Line(line).DeptID, Dept);
    ASSERT_EQ(dm->Line(line).ProjectID, Project);
    ASSERT_EQ(dm->Header().DepositTo, QStringLiteral("1103"));
    ASSERT_EQ(dm->Header().TemplateID, 90);
    std::vector<TLookup> told;
    dm->OnLookupChanged = [&](TLookup lookup) { told.push_back(lookup); };
    ASSERT_TRUE(ListenerReady(*dm));
    ExpectEachChangeTaken(
        Company.Path(),
        {{"delete from TERMOPMT where TERMID = 45", [&] { return dm->Header().TermsID == 0; }},
         {"delete from SHIPMENT where SHIPID = 3", [&] { return dm->Header().ShipVia == 0; }},
         {"delete from WAREHS where WAREHOUSEID = 3", [&] { return dm->Header().WarehouseID == 0; }},
         {"update SALESMAN set SUSPENDED = 1 where SALESMANID = 8", [&] { return dm->Header().SalesmanID == 0; }},
         {"delete from GLACCNT where GLACCOUNT = '1103'", [&] { return dm->Header().DepositTo.isEmpty(); }},
         {"delete from TEMPLATE where TEMPLATEID = 90", [&] { return dm->Header().TemplateID == defaultTemplate; }},
         // a line's department and project that another user suspends
         {"update DEPARTMENT set SUSPENDED = 1 where DEPTID = 5", [&] { return dm->Line(line).DeptID == 0; }},
         {"update PROJECT set SUSPENDED = 1 where PROJECTID = 6", [&] { return dm->Line(line).ProjectID == 0; }}});
    EXPECT_EQ(told, (std::vector<TLookup>{TLookup::Terms, TLookup::Shipments, TLookup::Warehouses, TLookup::Salesmen,
                                           TLookup::Accounts, TLookup::Templates, TLookup::Projects}));
    // The customer and the rest of what was entered stay.
    EXPECT_EQ(dm->Header().CustomerID, Customer);
    EXPECT_TRUE(dm->IsModified());
}

// The listener follows the open invoice by its own names and its items'; the bare "ITEM" and
// another invoice's name mark nothing; another user's change of the invoice marks it, and the
// next change still reads it again and is refused.
TEST_F(SalesInvoiceEventsTest, TheInvoicesOwnAndItsItemsEventsMarkIt)
{
    const int id = SavedInvoice();
    auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenInvoice(id);
    ASSERT_TRUE(ListenerReady(*dm));
    const QStringList names = dm->Events()->Events();
    for (const QString& name : {QStringLiteral("AR_INVOICE%1").arg(id), QStringLiteral("ARINVPMT%1").arg(id),
                                QStringLiteral("ITEMA"), QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA")})
        EXPECT_TRUE(names.contains(name)) << qPrintable(name);
    dm->EventAlert(QStringLiteral("ITEM"));
    dm->EventAlert(QStringLiteral("AR_INVOICE%1").arg(id + 1));
    EXPECT_FALSE(dm->LinesChangedByOthers());
    EXPECT_FALSE(dm->HeaderChangedByOthers());
    dm->EventAlert(QStringLiteral("ITEMA"));
    EXPECT_TRUE(dm->LinesChangedByOthers());

    OtherUser(qPrintable(QStringLiteral("update ARINV set DESCRIPTION = 'lain' where ARINVOICEID = %1").arg(id)));
    EXPECT_TRUE(WaitFor([&] { return dm->HeaderChangedByOthers(); }));
    EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("mine")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(dm->Header().Description, QStringLiteral("lain"));
}

// Another user changes an item of the open invoice's lines: the invoice is not saved over what
// the lines took of it, at every try, until it is opened again.
TEST_F(SalesInvoiceEventsTest, AnInvoiceWhoseItemAnotherUserChangedIsSavedOnlyOnceOpenedAgain)
{
    const int id = SavedInvoice();
    auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenInvoice(id);
    ASSERT_TRUE(ListenerReady(*dm));
    OtherUser("update ITEM set ITEMDESCRIPTION = 'diubah' where ITEMNO = 'A'");
    ASSERT_TRUE(WaitFor([&] { return dm->LinesChangedByOthers(); }));
    dm->SetLineQuantity(0, C("2"));
    const QString refused = Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), refused);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), refused);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1").arg(id)), C("1"));
    dm->OpenInvoice(id);
    dm->SetLineQuantity(0, C("2"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1").arg(id)), C("2"));
}

// An account's or an item's number changed (another user renumbered it): the billing figures of
// the invoice's project term, with the project's accounts, are read again.
TEST_F(SalesInvoiceEventsTest, ANumberChangeReadsTheProjectBillingAgain)
{
    for (const char* sql : {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1401', 'Project in progress', 10, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1402', 'Project work', 10, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'Project billing', 14, 1)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES) values ('PRJ', 'Termin proyek', 2, 'LS', 'P')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, BILLTYPE, PROJECTAMOUNT, "
             "RABAMOUNT, ADDENDUMAMOUNT, ITEMNO, PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT) values (8, 'K-8', "
             "'Gudang', 1, 10, 0, 1000000, 600000, 100000, 'PRJ', '1401', '2401', '4101', '5101')",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 1, 20, 10)"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto dm = NewModule();
    dm->SetProjectID(8);
    dm->SetProjectPmtSeq(1);
    ASSERT_EQ(dm->ProjectBilling().Detail.PDPAccount, QStringLiteral("1401"));
    OtherUser("update PROJECT set PDPACCOUNT = '1402' where PROJECTID = 8");
    dm->EventAlert(QStringLiteral("GLACCOUNTCHANGE"));
    EXPECT_EQ(dm->ProjectBilling().Detail.PDPAccount, QStringLiteral("1402"));
    OtherUser("update PROJECT set PDPACCOUNT = '1401' where PROJECTID = 8");
    dm->EventAlert(QStringLiteral("ITEMNOCHANGE"));
    EXPECT_EQ(dm->ProjectBilling().Detail.PDPAccount, QStringLiteral("1401"));
    // another event leaves them as read
    OtherUser("update PROJECT set PDPACCOUNT = '1402' where PROJECTID = 8");
    dm->EventAlert(QStringLiteral("CURRENCY"));
    EXPECT_EQ(dm->ProjectBilling().Detail.PDPAccount, QStringLiteral("1401"));
}

// The clerk's window offers what another user added meanwhile, and the clerk picks the new
// customer and term with the keyboard; the invoice takes them.
TEST_F(SalesInvoiceEventsTest, TheInvoiceWindowOffersAnotherUsersNewRecords)
{
    TfrmARInvoice* f = OpenInvoice();
    // the projects offered are the customer's
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(ListenerReady(f->Module()));
    for (const auto& r : NewRecords)
        OtherUser(r.SQL);
    const struct {
        QComboBox* Box;
        QVariant Data;
    } offered[] = {{f->cboCustomer, 30}, {f->cboSalesman, 8},  {f->cboTerms, 45},    {f->cboShipVia, 3},
                   {f->cboWarehouse, 3}, {f->cboBank, QStringLiteral("1103")}, {f->cboTemplate, 90},
                   {f->cboProject, 9},   {f->cbLookupCustomerShipto, 30}};
    for (const auto& o : offered)
        EXPECT_TRUE(WaitFor([&] { return o.Box->findData(o.Data) >= 0; })) << qPrintable(o.Box->objectName());

    // picked by keys on a new invoice
    Dialogs.Answer(mrNo);
    f->close();
    Form.reset();
    f = OpenInvoice();
    f->cboCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Toko")).Type(3000));
    EXPECT_EQ(f->Module().Header().CustomerID, 30);
    EXPECT_EQ(f->cboCustomer->currentData().toInt(), 30);
    f->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("N45")).Type(3000));
    EXPECT_EQ(f->Module().Header().TermsID, 45);
}

// A receipt another user saves for the shown invoice reaches its footer: what is paid and what
// is left, as the company holds them.
TEST_F(SalesInvoiceEventsTest, TheInvoiceWindowsFooterFollowsAnotherUsersReceipt)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Commit();
    const int id = SavedInvoice();
    TfrmARInvoice* f = OpenInvoice(id);
    ASSERT_TRUE(ListenerReady(f->Module()));
    const auto shows = [&](const char* balance, const char* paid) {
        const QString text = f->LblFooter->text();
        return text.startsWith(SalesFormText::BALANCE.Text() + QLatin1Char(' ') + Amount(balance)) &&
               text.contains(SalesFormText::PAID.Text() + QLatin1Char(' ') + Amount(paid));
    };
    ASSERT_TRUE(shows("5500", "0")) << f->LblFooter->text().toStdString();
    OtherUserPays(id, "2000");
    ASSERT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("3500"));
    EXPECT_TRUE(WaitFor([&] { return shows("3500", "2000"); })) << f->LblFooter->text().toStdString();
}

// A return another user saves for the shown invoice reaches its footer: the returned amount and
// the balance left, as the company holds them.
TEST_F(SalesInvoiceEventsTest, TheInvoiceWindowsFooterFollowsAnotherUsersReturn)
{
    const int id = SavedInvoice();
    TfrmARInvoice* f = OpenInvoice(id);
    ASSERT_TRUE(ListenerReady(f->Module()));
    const auto shows = [&](const QString& balance, const char* returned) {
        const QString text = f->LblFooter->text();
        return text.startsWith(SalesFormText::BALANCE.Text() + QLatin1Char(' ') + balance) &&
               text.contains(SalesFormText::RETURN_AMOUNT.Text() + QLatin1Char(' ') + Amount(returned));
    };
    ASSERT_TRUE(shows(Amount("5500"), "0")) << f->LblFooter->text().toStdString();
    ExecOnFile(Company.Path(), QStringLiteral("execute block as begin update ARINV set RETURNAMOUNT = 1100, OWING = OWING - 1100 where "
                             "ARINVOICEID = %1; insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID, CUSTOMERID) "
                             "values (77, 'R-77', %1, %2); end")
                  .arg(id)
                  .arg(Customer));
    const Currency owing = Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id));
    ASSERT_EQ(owing, C("4400"));
    EXPECT_TRUE(WaitFor([&] { return shows(Amount("4400"), "1100"); })) << f->LblFooter->text().toStdString();
}

} // namespace
