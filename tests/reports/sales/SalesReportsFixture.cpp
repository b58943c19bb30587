/*
 * Builds a small trading company with known sales, returns and commission rules for the report
 * tests to check figures against. Plain SQL seeds the master data and the opening stock; the
 * documents are then entered through the program's own data modules, so their totals and links are
 * made the way the program makes them. They form a chain, from quotation to order to down payment
 * and delivery to invoice, in which each step needs the saved ID of an earlier one. Those IDs stay
 * in members, and tests use them to read expected numbers and amounts back from the tables.
 */
#include "SalesReportsFixture.h"

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/ReportPrintout.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/PreparedPages.h"
#include "reports/framework/ReportDefinition.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "purchase/PurchaseForms.h"
#include "reports/generator/ReportPriview.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesForms.h"
#include "sales/SalesOrderDM.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <functional>

namespace salesreporttest {

namespace {

Currency SC(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// One entry is one statement, and neighbouring literals without a comma between them are joined,
// so a forgotten comma would merge two statements. Persons 10 and 11 and items A and S are
// updated, not inserted, and must therefore exist already. Rows that refer to a salesman or a
// commission come after the rows they refer to.
const char* const SalesSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Penjualan', ADDRESSLINE1 = 'Jl. Merdeka 1'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID in (10, 11)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (12, 'C12', 0, 'PT O''Neil 100%_Jaya', 1)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (13, 'C13', 0, 'CV Contoh Gratis', 1)",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // Two salesmen; Budi earns 2.5% of his invoice sales of a period ...
    "insert into SALESMAN (SALESMANID, SALESMANNAME, LASTNAME) values (1, 'Budi Santoso', 'Santoso')",
    "insert into SALESMAN (SALESMANID, SALESMANNAME, LASTNAME) values (2, 'Ani Wijaya', 'Wijaya')",
    "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, TOAMOUNT, COMTYPE, "
    "COMMISSION, CALCULATEPER) values (1, 'K1', 1, 0, 0, 0, 0, 1, 2.5, 1)",
    "insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (1, 1, 0)",
    // ... and 100 for every two sacks he sells in a period.
    "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, TOAMOUNT, COMTYPE, "
    "COMMISSION, CALCULATEPER) values (2, 'K2', 0, 1, 1, 2, 0, 0, 100, 1)",
    "insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('A', 2)",
    "insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (1, 2, 0)",
    // Ani earns 50 on every invoice of at least 5,000 and 10 for every service on an invoice.
    "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, TOAMOUNT, COMTYPE, "
    "COMMISSION, CALCULATEPER) values (3, 'K3', 1, 0, 0, 5000, 0, 0, 50, 0)",
    "insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, FROMAMOUNT, TOAMOUNT, COMTYPE, "
    "COMMISSION, CALCULATEPER) values (4, 'K4', 0, 1, 1, 1, 0, 0, 10, 0)",
    "insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('S', 4)",
    "insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (2, 3, 0)",
    "insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (2, 4, 0)",
    // Goods to sell and take back: 100 of A at 1,000 in the main warehouse on 5 January.
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 1500, SALESDISCOUNTACCNT = '4201' where ITEMNO = 'A'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
};

} // namespace

// The span points into an array with static lifetime, so it stays valid after the return.
std::span<const char* const> SalesReportsTest::CompanySeed() const { return SalesSeed; }

// The base set-up goes first because BuildCompany enters its documents through Db. LoadCompanyData
// runs last, when the seed and all documents are in place.
void SalesReportsTest::SetUp()
{
    ReportCompanyTest::SetUp();
    BuildCompany();
    LoadCompanyData();
}

QString SalesReportsTest::Number(const char* table, const char* column, const char* key, int id)
{
    // The first arg call fills the three names together and leaves %4 for the ID in the second. If
    // no row has that ID, value(0) gives an empty string instead of reading past the end of the
    // list.
    return Rows(QStringLiteral("select %1 from %2 where %3 = %4").arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)).arg(id))
        .value(0);
}

// Reads the pages of LastReport, so a report must have been run before. The tags come in page
// order, and a tag that occurs on several items is returned once for each.
QStringList SalesReportsTest::DrillTags(const char* kind) const
{
    QStringList tags;
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String(kind)))
                tags << item.TagStr;
    return tags;
}

QStringList SalesReportsTest::Groups(const TRptNode& root)
{
    QStringList out;
    // The names keep the order of the groups in the definition, so a test can check the nesting as
    // well as the presence of a group.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i)
        out << groups[i].Text("ALIASNAME");
    return out;
}

void SalesReportsTest::TearDown()
{
    // Released before the base tear-down, so the preferences object does not outlive what that
    // tear-down removes. The reset does nothing when UseCategory was not called.
    Preferences.reset();
    ReportCompanyTest::TearDown();
}

// The order of the steps matters, as later documents copy or refer to earlier ones. The opening
// stock of 100 sacks covers all that goes out: 4 delivered, 3 sold, 1 given free and 8 in April
// make 16, and 3 come back.
void SalesReportsTest::BuildCompany()
{
    // Quotations and orders: a new document of the customer on the day, its lines (item,
    // quantity, price, discount formula), saved.
    struct Line {
        const char* Item;
        const char* Qty;
        const char* Price;
        const char* Discount = "";
    };
    // Takes the common base of quotations and orders, so it serves both. It does not save: the
    // caller does, which leaves room for steps in between, such as copying a quotation into the
    // order.
    const auto fill = [](TdmSalesDocument& dm, int customer, TDateTime day, std::initializer_list<Line> lines) {
        dm.ConnectDatabase();
        dm.Open(-1);
        dm.SetCustomerID(customer);
        dm.SetDate(day);
        for (const Line& l : lines) {
            const int i = dm.AppendLine(QLatin1String(l.Item));
            dm.SetLineQuantity(i, SC(l.Qty));
            dm.SetLinePrice(i, SC(l.Price));
            dm.SetLineDiscount(i, QLatin1String(l.Discount));
        }
    };
    // 1 March: ten sacks less 10% and two services; 8 March: five sacks nobody took.
    {
        TdmQuotation dm(nullptr, 1, nullptr, Db.get());
        // Ten sacks at 1,500 less 10% make 13,500, and two services at 1,000 bring the quotation
        // to 15,500 before tax.
        fill(dm, HomeCustomer, D(2026, 3, 1), {{"A", "10", "1500", "10"}, {"S", "2", "1000"}});
        dm.SaveAndCommit();
        TakenQuote = dm.Header().ID;
    }
    {
        TdmQuotation dm(nullptr, 1, nullptr, Db.get());
        fill(dm, HomeCustomer, D(2026, 3, 8), {{"A", "5", "1600"}});
        dm.SaveAndCommit();
        OpenQuote = dm.Header().ID;
    }
    // 2 March: the order takes the quotation; 9 March: an order of two sacks nothing took.
    {
        TdmSalesOrder dm(nullptr, 1, nullptr, Db.get());
        // No lines are given here, because CopyQuotations brings them in. The customer and the
        // date are set before that.
        fill(dm, HomeCustomer, D(2026, 3, 2), {});
        dm.CopyQuotations({TakenQuote});
        dm.SetDPAccount(QStringLiteral("2301"));
        dm.SaveAndCommit();
        TakenOrder = dm.Header().ID;
    }
    {
        TdmSalesOrder dm(nullptr, 1, nullptr, Db.get());
        fill(dm, HomeCustomer, D(2026, 3, 9), {{"A", "2", "1500"}});
        dm.SaveAndCommit();
        OpenOrder = dm.Header().ID;
    }
    // Enters invoices and deliveries alike, told apart by the first flag. The body runs after the
    // customer, date and number are set and before the save, so it can add or copy lines but need
    // not commit. The returned ID is read after the save, and the month is March unless given.
    const auto invoice = [&](bool delivery, int customer, int day, const char* number, const std::function<void(TdmARInvoice&)>& body,
                             int month = 3) {
        TdmARInvoice dm(nullptr, delivery, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(customer);
        dm.SetInvoiceDate(D(2026, month, day));
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        body(dm);
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    };
    // 2 March: 1,100 paid in advance on the order.
    DownPayment = invoice(false, HomeCustomer, 2, "DP-0302", [&](TdmARInvoice& dm) {
        // This call makes the line whose price is then set to 1,100, so the two cannot change
        // places.
        dm.CreateDPInvoiceFromOrder(TakenOrder);
        dm.SetLinePrice(0, SC("1100"));
    });
    // 3 March: four of the ordered sacks delivered.
    Delivery = invoice(true, HomeCustomer, 3, "DO-0303", [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(TakenOrder);
        // Counts down because deleting a line moves up those behind it. With the sacks at 0 and
        // the service at 1, the service is deleted first and the sacks keep their index for the
        // new quantity; counting up could skip a line.
        for (int i = dm.LineCount() - 1; i >= 0; --i)
            if (dm.Line(i).ItemNo == QLatin1String("A"))
                dm.SetLineQuantity(i, SC("4"));
            else
                dm.DeleteLine(i);
    });
    // 5 March: the delivery invoiced by Budi with VAT, 5% off the invoice and 250 freight, using
    // the order's down payment.
    DeliveryInvoice = invoice(false, HomeCustomer, 5, "SI-0305", [&](TdmARInvoice& dm) {
        // The lines come from the delivery, so it has to be saved first. The down payment is
        // likewise found through the order it was made for.
        dm.CopyDeliveryOrder(Delivery);
        dm.UseDPOfOrders({TakenOrder}, true);
        dm.SetSalesmanID(1);
        dm.SetTaxes(1, 0);
        dm.SetCashDiscPC(QStringLiteral("5"));
        dm.SetFreight(SC("250"), QStringLiteral("4401"));
    });
    // 6 March: three sacks at 5% off to the odd customer, without tax, sold by Budi.
    OddInvoice = invoice(false, OddCustomer, 6, "ON-100%_1", [&](TdmARInvoice& dm) {
        dm.SetSalesmanID(1);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, SC("3"));
        dm.SetLinePrice(i, SC("1500"));
        dm.SetLineDiscount(i, QStringLiteral("5"));
    });
    // 7 March: three services at 120.5 dollars, rate 15,000, with VAT.
    DollarInvoice = invoice(false, DollarCustomer, 7, "US-0307", [&](TdmARInvoice& dm) {
        // The amount is 3 x 120.5 = 361.50 dollars, which at this rate is 5,422,500 in the
        // company's currency.
        dm.SetRate(SC("15000"));
        dm.SetSalesmanID(2);
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, SC("3"));
        dm.SetLinePrice(i, SC("120.5"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    // 8 March: a sack given free as a sample.
    SampleInvoice = invoice(false, SampleCustomer, 8, "CG-0308", [&](TdmARInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, SC("1"));
        // Item A has a unit price of 1,500 in the seed, so the zero is set explicitly to make the
        // sack free.
        dm.SetLinePrice(i, SC("0"));
    });
    // A return of part of the invoice's first line.
    const auto giveBack = [&](int customer, TDateTime day, int invoiceID, const char* qty) {
        TdmCreditMemo dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.SetCustomerID(customer);
        dm.SetInvoiceDate(day);
        // The invoice is chosen before its line is added, since the line is taken from that
        // invoice. The quantity is set afterwards to less than was sold, such as 1 of 3, so part
        // of the sale remains.
        dm.SetInvoiceID(invoiceID);
        const int i = dm.AddSourceLine(1);
        dm.SetLineQuantity(i, SC(qty));
        dm.SaveAndCommit();
        return dm.Header().ARRefundID;
    };
    // 14 March: one of the odd customer's three sacks given back.
    Return = giveBack(OddCustomer, D(2026, 3, 14), OddInvoice, "1");
    // 2 April: five sacks less 10%, two services and three sacks at 1,450 less 2.5%, all with
    // VAT, 3% off the invoice and 175 freight.
    LinesInvoice = invoice(
        false, HomeCustomer, 2, "ML-0402",
        [&](TdmARInvoice& dm) {
        dm.SetTaxes(1, 0);
        // Item A stands on two lines with different prices and discounts, so a report has to add
        // them up without mixing their terms. The lines make 6,750, 2,000 and 4,241.25, together
        // 12,991.25 before the invoice's own discount, freight and tax.
        for (const Line& l : {Line{"A", "5", "1500", "10"}, Line{"S", "2", "1000"}, Line{"A", "3", "1450", "2.5"}}) {
            const int i = dm.AppendLine(QLatin1String(l.Item));
            dm.SetLineQuantity(i, SC(l.Qty));
            dm.SetLinePrice(i, SC(l.Price));
            dm.SetLineDiscount(i, QLatin1String(l.Discount));
            dm.SetLineTaxCodes(i, QStringLiteral("P"));
        }
        dm.SetCashDiscPC(QStringLiteral("3"));
        dm.SetFreight(SC("175"), QStringLiteral("4401"));
        },
        4);
    // 10 April: two of the five sacks of its first line given back.
    LinesReturn = giveBack(HomeCustomer, D(2026, 4, 10), LinesInvoice, "2");
}

void SalesReportWindowTest::SetUp()
{
    SalesReportsTest::SetUp();
    // Gives user 1 the COMMISSION right in addition to the shared company. The reload after it
    // brings the change into the program's privilege object.
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
}

void SalesReportWindowTest::TearDown()
{
    // Previews left open by a test that stopped early are deleted while the company still exists.
    for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
        delete w;
    SalesReportsTest::TearDown();
}

void SalesReportsTest::UseCategory(bool on)
{
    // The old object is ended before the new one is made. Assigning over it would create the new
    // object while the old one is still alive and run the old destructor last.
    Preferences.reset();
    ExecCommit(QStringLiteral("update COMPANY set USECATEGORY = %1").arg(on ? 1 : 0));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // The query needs an active transaction, and a test may arrive here with or without one.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    Preferences = std::make_unique<testsupport::ScopedPreferences>(q);
    q.Close();
    // The query is closed before the commit, and a new transaction is started at once so that the
    // test can go on reading through Tr.
    Tr->Commit();
    Tr->StartTransaction();
}

} // namespace salesreporttest
