// The sales invoice as the clerk fills it: the receivable account chosen (a leaf of the
// customer's currency, a suspended one refused in the words that say why, the stored invoice's
// own one kept), the freight account (not suspended, no parent, of a kind that carries freight)
// and what the save asks of both, the rate a foreign customer is given with its fiscal rate, the
// freight account the last invoice used, the customer the last new invoice was saved for, and the
// tax date that follows the invoice date; the item of a new line, the down-payment line, what a
// line takes of its item, and the price that follows another unit. Every saving case reads what
// the database holds.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "settings/Registry.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace invoiceheaderrulestest {

const TDateTime RulesDay = EncodeDate(2026, 5, 12);

class InvoiceHeaderRulesTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1"));
        Exec(QStringLiteral("update ITEM set UNITPRICE = 2500, SALESGLACCNT = '4102' where ITEMNO = 'S'"));
        Exec(QStringLiteral("delete from LASTPERSON"));
        Exec(QStringLiteral("delete from LASTFREIGHTACCNT"));
        Commit();
        AddClerk("SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1");
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadFromSQL(Q());
        Commit();
    }
    void TearDown() override
    {
        TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
            .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), false);
        FreePreferenceData();
        SalesModuleTest::TearDown();
    }
    std::unique_ptr<TdmARInvoice> Invoice(int id = -1, int customer = Customer, bool window = false)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->RememberCustomer = window;
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0 && customer > 0) {
            dm->SetCustomerID(customer);
            dm->SetInvoiceDate(RulesDay);
        }
        return dm;
    }
    // A new invoice of one service line, saved; its key.
    int Saved(int customer = Customer, const std::function<void(TdmARInvoice&)>& before = {})
    {
        auto dm = Invoice(-1, customer);
        dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("1000"));
        if (before)
            before(*dm);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
};

} // namespace invoiceheaderrulestest

using namespace invoiceheaderrulestest;

// The receivable account is a leaf of the customer's currency. A parent is refused as one; the
// only receivable account of a currency, suspended, is refused with what to do about it; among
// several a suspended one is refused unless the stored invoice was posted to it; one of another
// currency is not found. An invoice without a receivable account is not saved.
TEST_F(InvoiceHeaderRulesTest, TheReceivableAccountIsALeafOfTheCurrencyAndNotSuspended)
{
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values ('1209', "
                        "'Receivable SGD', 8, 3, 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (13, 'C13', 0, 'PT Singa', 3)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1203', "
                        "'Receivable IDR 2', 8, 1)"));
    Commit();
    // Stored on the second rupiah account, which is suspended after.
    const int stored = Saved(Customer, [](TdmARInvoice& dm) { dm.SetARAccount(QStringLiteral("1203")); });
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1203'"));
    Commit();

    const QString parent = Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Account '1100'")});
    const struct {
        const char* name;
        int id;             // -1: a new invoice of the customer
        int customer;
        const char* account;
        QString message;
    } cases[] = {
        {"parent", -1, Customer, "1100", parent},
        {"another currency's", -1, Customer, "1202", QStringLiteral("Account '1202' not found")},
        {"no account", -1, Customer, "9999", QStringLiteral("Account '9999' not found")},
        {"the only one, suspended", -1, 13, "1209",
         QStringLiteral("Account Receivable 'Receivable SGD' has been suspended and there is no\rother account receivable, "
                        "Please check your accounts receivable first !")},
        {"one of several, suspended", -1, Customer, "1203", QStringLiteral("'Receivable IDR 2' has been suspended")},
        {"the stored invoice's own, suspended since", stored, Customer, "1203", QStringLiteral("<no error>")},
        {"a leaf of the currency", -1, Customer, "1201", QStringLiteral("<no error>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = Invoice(c.id, c.customer);
        if (c.id > 0)
            dm->SetARAccount(QString::fromLatin1(Accounts::Receivable));
        const QString before = dm->Header().ARAccount;
        const QString message = MessageOf([&] { dm->SetARAccount(QString::fromLatin1(c.account)); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dm->Header().ARAccount, message == QLatin1String("<no error>") ? QString::fromLatin1(c.account) : before);
        dm->Cancel();
    }

    // The customer whose currency has no receivable account to offer: the save says what is missing.
    auto dm = Invoice(-1, 13);
    dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("1000"));
    EXPECT_EQ(dm->Header().ARAccount, QString());
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("Field Account Receivable must have a value"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from ARINV where CUSTOMERID = 13")), QStringLiteral("0"));
}

// The freight account is one that may carry freight: not suspended, no parent, not a bank,
// receivable or payable account. Freight without an account is not saved; an account without
// freight is not stored.
TEST_F(InvoiceHeaderRulesTest, TheFreightAccountMayCarryFreight)
{
    const struct {
        const char* account;
        QString message;
    } cases[] = {
        {"1199", QStringLiteral("Account '1199' has been suspended")},
        {"1100", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Account '1100'")})},
        {"1101", QStringLiteral("Account '1101' not found")},
        {"1201", QStringLiteral("Account '1201' not found")},
        {"2101", QStringLiteral("Account '2101' not found")},
        {"9999", QStringLiteral("Account '9999' not found")},
        {"6101", QStringLiteral("<no error>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        auto dm = Invoice();
        EXPECT_EQ(MessageOf([&] { dm->SetFreight(C("25"), QString::fromLatin1(c.account)); }), c.message);
        EXPECT_EQ(dm->Header().FreightAccount,
                  c.message == QLatin1String("<no error>") ? QString::fromLatin1(c.account) : QString());
        dm->Cancel();
    }

    auto dm = Invoice();
    dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("1000"));
    dm->SetFreight(C("25"), QString());
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("Field Freight must have a value"));
    dm->SetFreight(Currency(), QString::fromLatin1(Accounts::FreightIncome));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Text(QStringLiteral("select coalesce(FREIGHTACCNT, '-') from ARINV where ARINVOICEID = %1")
                       .arg(dm->Header().ARInvoiceID)),
              QStringLiteral("-"));
}

// A foreign customer's rate as the clerk gives it: the fiscal rate follows it until an invoice of
// the currency has left a fiscal rate, which then stays. The freight account the last invoice
// used comes with the customer while it may still carry freight.
TEST_F(InvoiceHeaderRulesTest, AChosenCustomerBringsTheRatesAndTheLastFreightAccount)
{
    auto first = Invoice(-1, DollarCustomer);
    first->SetCustomerRate(C("16000"));
    EXPECT_EQ(first->Header().Rate, C("16000"));
    EXPECT_EQ(first->Header().FiscalRate, C("16000"));
    first->SetLinePrice(first->AppendLine(QStringLiteral("S")), C("10"));
    first->SetFiscalRate(C("15500"));
    first->SetFreight(C("1"), QString::fromLatin1(Accounts::FreightIncome));
    first->SaveAndCommit();
    first.reset();

    auto second = Invoice(-1, DollarCustomer);
    second->SetCustomerRate(C("16200"));
    EXPECT_EQ(second->Header().Rate, C("16200"));
    EXPECT_EQ(second->Header().FiscalRate, C("15500"));
    EXPECT_EQ(second->Header().FreightAccount, QString::fromLatin1(Accounts::FreightIncome));
    second->Cancel();

    // Suspended since, the last freight account is not offered.
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '%1'").arg(Accounts::FreightIncome));
    Commit();
    auto third = Invoice(-1, Customer);
    EXPECT_EQ(third->Header().FreightAccount, QString());
}

// A window's new invoice starts with the customer of the last new invoice saved when the
// workstation remembers customers; a module without a window, or a workstation that does not
// remember, starts without one. Starting so is no change of the clerk's.
TEST_F(InvoiceHeaderRulesTest, ANewInvoiceStartsWithTheLastInvoicesCustomer)
{
    Saved(DollarCustomer);
    EXPECT_EQ(Text(QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 4")), QString::number(DollarCustomer));
    TRegIniFile settings(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    const auto opened = [&](bool window) {
        auto next = Invoice(-1, 0, window);
        EXPECT_FALSE(next->IsModified());
        const int customer = next->Header().CustomerID;
        if (customer > 0)
            EXPECT_EQ(next->Header().ARAccount, QString::fromLatin1(Accounts::DollarReceivable));
        return customer;
    };
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), true);
    EXPECT_EQ(opened(true), DollarCustomer);
    EXPECT_EQ(opened(false), 0);
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), false);
    EXPECT_EQ(opened(true), 0);
}

// A new invoice's tax date is its date and follows it; a stored one's follows while the two are
// one day and no tax return took its taxes; one the clerk set apart stays.
TEST_F(InvoiceHeaderRulesTest, TheTaxDateFollowsTheInvoiceDate)
{
    const TDateTime later = EncodeDate(2026, 5, 20);
    auto dm = Invoice(-1, 0);
    EXPECT_TRUE(dm->Header().HasTaxDate);
    EXPECT_EQ(dm->Header().TaxDate.Days(), Date().Days());
    dm->Cancel();

    const int id = Saved();
    EXPECT_EQ(Text(QStringLiteral("select TAXDATE from ARINV where ARINVOICEID = %1").arg(id)), QStringLiteral("2026-05-12"));
    const struct {
        const char* name;
        const char* setup;
        bool follows;
    } cases[] = {
        {"the same day", "update ARINV set REPORTEDTAX1 = 0, TAXDATE = INVOICEDATE where ARINVOICEID = %1", true},
        {"another day", "update ARINV set REPORTEDTAX1 = 0, TAXDATE = INVOICEDATE + 1 where ARINVOICEID = %1", false},
        {"reported", "update ARINV set REPORTEDTAX1 = 1, TAXDATE = INVOICEDATE where ARINVOICEID = %1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QString::fromLatin1(c.setup).arg(id));
        Exec(QStringLiteral("update ARINV set INVOICEDATE = '2026-05-12' where ARINVOICEID = %1").arg(id));
        Commit();
        auto stored = Invoice(id);
        const int taxDay = stored->Header().TaxDate.Days();
        stored->SetInvoiceDate(later);
        EXPECT_EQ(stored->Header().TaxDate.Days(), c.follows ? later.Days() : taxDay);
        stored->Cancel();
    }
}

// The lines were priced for the customer they were entered for: another customer, or none, is
// refused until they are removed, before anything else is asked.
TEST_F(InvoiceHeaderRulesTest, TheCustomerStaysWhileTheInvoiceHasLines)
{
    auto dm = Invoice();
    dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("1000"));
    for (int other : {DollarCustomer, 0, 999}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(other); }),
                  QStringLiteral("Customer cannot be changed unless items are removed first"));
        EXPECT_EQ(dm->Header().CustomerID, Customer);
        EXPECT_EQ(dm->Header().CurrencyID, Rupiah);
    }
    dm->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(DollarCustomer); }), QStringLiteral("<no error>"));
    EXPECT_EQ(dm->Header().CurrencyID, Dollar);
}

// The item a clerk enters on a new line: one on file, not suspended, no parent of other items; a
// down-payment invoice takes the down-payment item alone, which neither a delivery order nor an
// ordinary invoice with lines carries. Each is refused in its own words and no line is added.
TEST_F(InvoiceHeaderRulesTest, TheItemOfANewLineIsOneItMaySell)
{
    EnsureDownPaymentItem(Q());
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'A' where ITEMNO = 'B'"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('OLD', 'Lama', 2, 1)"));
    Commit();
    const struct {
        const char* name;
        bool withLine;      // the invoice has a line of S already
        const char* item;
        QString message;
    } cases[] = {
        {"not on file", false, "ZZ", QStringLiteral("Item \"ZZ\" not found.\rPress Esc or enter a different value")},
        {"suspended", false, "OLD", QStringLiteral("Item \"OLD\" has been suspended")},
        {"a parent", false, "A",
         QStringLiteral("A is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value")},
        {"down payment after a line", true, "-1", QStringLiteral("Item -1 can not be used")},
        {"down payment first", false, "-1", QStringLiteral("<no error>")},
        {"down payment after a down payment", false, "-1 -1", QStringLiteral("<no error>")},
        {"an item", true, "S", QStringLiteral("<no error>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = Invoice();
        if (c.withLine)
            dm->AppendLine(QStringLiteral("S"));
        QString item = QString::fromLatin1(c.item);
        if (item == QLatin1String("-1 -1")) {
            dm->AppendLine(QStringLiteral("-1"));
            item = QStringLiteral("-1");
        }
        const int lines = dm->LineCount();
        const QString message = MessageOf([&] { dm->AppendLine(item); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(dm->LineCount(), lines + (message == QLatin1String("<no error>") ? 1 : 0));
        dm->Cancel();
    }
    auto delivery = std::make_unique<TdmARInvoice>(nullptr, true, 1, nullptr, Db.get());
    delivery->ConnectDatabase();
    delivery->OpenInvoice(-1);
    delivery->SetCustomerID(Customer);
    EXPECT_EQ(MessageOf([&] { delivery->AppendLine(QStringLiteral("-1")); }), QStringLiteral("Item -1 can not be used"));
    EXPECT_EQ(delivery->LineCount(), 0);
}

// A down-payment line is one of quantity 1 with neither discount, department nor project; a
// down-payment invoice bills nothing else.
TEST_F(InvoiceHeaderRulesTest, ADownPaymentLineTakesNothingOfAnOrdinaryLine)
{
    auto dm = Invoice();
    dm->MakeDPInvoice(false, 0, 0, false);
    const int i = dm->AppendDPLine(C("100"), QString(), QString(), 0);
    const struct {
        const char* name;
        std::function<void()> change;
        QString message;
    } cases[] = {
        {"quantity 2", [&] { dm->SetLineQuantity(i, C("2")); }, QStringLiteral("Quantity must be 1")},
        {"quantity 1", [&] { dm->SetLineQuantity(i, C("1")); }, QStringLiteral("<no error>")},
        {"a discount", [&] { dm->SetLineDiscount(i, QStringLiteral("5")); }, QStringLiteral("Item Discount is not required")},
        {"a department", [&] { dm->SetLineDeptID(i, Dept); }, QStringLiteral("Department  is not required")},
        {"a project", [&] { dm->SetLineProjectID(i, Project); }, QStringLiteral("Project  is not required")},
        {"another item", [&] { dm->AppendLine(QStringLiteral("S")); }, QStringLiteral("Item must be Down Payment")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageOf(c.change), c.message);
    }
    EXPECT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Line(i).Quantity, C("1"));
    EXPECT_EQ(dm->Line(i).ItemDiscPC, QString());
    EXPECT_EQ(dm->Line(i).DeptID, 0);
    EXPECT_EQ(dm->Line(i).ProjectID, 0);
}

// A new line takes its item's discount, and its department and project while they may still be
// used (no sub-departments or sub-projects, not suspended, not finished, not a contractor
// project).
TEST_F(InvoiceHeaderRulesTest, ANewLineTakesTheItemsDiscountDepartmentAndProject)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (7, 'D-7', 'Lama', 1)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (8, 'P-8', "
                        "'Selesai', 0, 1)"));
    Commit();
    const struct {
        const char* name;
        const char* discount;
        int dept, project;
        const char* lineDiscount;
        int lineDept, lineProject;
    } cases[] = {
        {"usable", "5+2", Dept, Project, "5+2", Dept, Project},
        {"suspended department, finished project", "10", 7, 8, "10", 0, 0},
        {"nothing", nullptr, 0, 0, "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("update ITEM set DISCPC = %1, DEPTID = %2, PROJECTID = %3 where ITEMNO = 'S'")
                 .arg(c.discount ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.discount)) : QStringLiteral("null"),
                      c.dept > 0 ? QString::number(c.dept) : QStringLiteral("null"),
                      c.project > 0 ? QString::number(c.project) : QStringLiteral("null")));
        Commit();
        auto dm = Invoice();
        const int i = dm->AppendLine(QStringLiteral("S"));
        EXPECT_EQ(dm->Line(i).ItemDiscPC, QString::fromLatin1(c.lineDiscount));
        EXPECT_EQ(dm->Line(i).DeptID, c.lineDept);
        EXPECT_EQ(dm->Line(i).ProjectID, c.lineProject);
        dm->Cancel();
    }
}

// A unit the item does not have is not found; another of its units brings the price per that
// unit (a box of 12 at 12 times a piece's price), except on a member line of a group, whose price
// stays. The saved line keeps both.
TEST_F(InvoiceHeaderRulesTest, AnotherUnitBringsThePriceOfThatUnit)
{
    Exec(QStringLiteral("update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 12, UNITPRICE = 1000 where ITEMNO = 'S'"));
    Commit();
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    ASSERT_EQ(dm->Line(i).BrutoUnitPrice, C("1000"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineUnit(i, QStringLiteral("KG")); }), QStringLiteral("Unit KG not found"));
    EXPECT_EQ(dm->Line(i).ItemUnit, QStringLiteral("PCS"));
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(i).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(i).UnitRatio, C("12"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("12000"));
    EXPECT_EQ(dm->Sales().SubTotal(), C("12000"));
    dm->SetLineUnit(i, QStringLiteral("PCS"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("1000"));
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    dm->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select ITEMUNIT || ' ' || cast(BRUTOUNITPRICE as integer) from ARINVDET where ARINVOICEID = %1")
                       .arg(dm->Header().ARInvoiceID)),
              QStringLiteral("BOX 12000"));
}

// A new line takes the selling price of the customer's level in force on the invoice's date: the
// latest selling-price adjustment effective on or before it (its empty columns the item's own),
// one effective later not yet.
TEST_F(InvoiceHeaderRulesTest, ANewLineTakesTheSellingPriceInForceOnTheInvoiceDate)
{
    Exec(QStringLiteral("update ITEM set UNITPRICE3 = 5300 where ITEMNO = 'S'"));
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(1, 'SP-1', '2026-02-01', '2026-02-01')"));
    Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2) values (1, 'S', 0, 5500, 5400)"));
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(2, 'SP-2', '2026-06-01', '2026-06-01')"));
    Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3) values "
                        "(2, 'S', 0, 9000, 9000, 9000)"));
    Commit();
    const struct {
        int level;
        TDateTime date;
        const char* price;
    } cases[] = {
        {0, RulesDay, "5500"}, {2, RulesDay, "5400"}, {3, RulesDay, "5300"}, {1, EncodeDate(2026, 6, 2), "9000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Exec(QStringLiteral("update PERSONDATA set PRICELEVEL = %1 where ID = %2").arg(c.level).arg(Customer));
        Commit();
        auto dm = Invoice();
        dm->SetInvoiceDate(c.date);
        EXPECT_EQ(dm->Line(dm->AppendLine(QStringLiteral("S"))).BrutoUnitPrice, C(c.price));
        dm->Cancel();
    }
}

// A delivery order that takes nothing out of stock posts one line of nothing (marked deleted) on the
// receivable account of its customer's currency: its only one, among several the default one
// (else the first in use), and with none one made for the currency from 110301 on, kept as its
// default. Either way the delivery is saved.
TEST_F(InvoiceHeaderRulesTest, ADeliveryOfNoStockPostsOnTheReceivableOfItsCurrency)
{
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (13, 'C13', 0, 'PT Singa', 3)"));
    Commit();
    const auto deliver = [&]() -> QString {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, true, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(13);
        dm->SetInvoiceDate(RulesDay);
        dm->AppendLine(QStringLiteral("S"));
        return MessageOf([&] { dm->SaveAndCommit(); });
    };
    const QString deliveries = QStringLiteral("select count(*) from ARINV where DELIVERYORDER = 1 and CUSTOMERID = 13");
    // None: made.
    EXPECT_EQ(deliver(), QStringLiteral("<no error>"));
    EXPECT_EQ(Text(QStringLiteral("select CURRENCYID || ' ' || ACCOUNTTYPE from GLACCNT where GLACCOUNT = '110301'")),
              QStringLiteral("3 8"));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '3 Account Receivable'")), QStringLiteral("110301"));
    EXPECT_EQ(Text(deliveries), QStringLiteral("1"));
    // Several, the default gone: the first in use, none made.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '3 Account Receivable'"));
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '110301'"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('110302', 'Piutang SGD', 8, 3)"));
    Commit();
    EXPECT_EQ(deliver(), QStringLiteral("<no error>"));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from GLACCNT where CURRENCYID = 3 and ACCOUNTTYPE = 8")), QStringLiteral("2"));
    EXPECT_EQ(Text(deliveries), QStringLiteral("2"));
}
