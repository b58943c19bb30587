// A period end over a month whose dollar documents are settled in the next month, with the
// program's own routines for posting those documents again: the receivable paid by a receipt,
// the payable paid by a vendor payment, and the advances used by a sales and a purchase invoice
// of the next month. The run completes; its revaluation is what the month's balances at the
// new rate give; each document of the next month realizes the difference from that rate, in its
// own journal; and a second run at another rate moves them again.

#include "PeriodEndFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ledger/GainOrLoss.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndText.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseReposting.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/SalesOrderDM.h"
#include "sales/SalesReposting.h"

#include <QtCore/QRegularExpression>
#include <map>

using namespace ledgertest;

namespace {

constexpr int Clerk = 1;
const TDateTime March5 = EncodeDate(2026, 3, 5);
const TDateTime March10 = EncodeDate(2026, 3, 10);
const TDateTime MonthEnd = EncodeDate(2026, 3, 31);
const TDateTime April10 = EncodeDate(2026, 4, 10);
const TDateTime April12 = EncodeDate(2026, 4, 12);

const char* const RepostSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, STARTDATE = '2026-01-01'",
    "update ITEM set UNIT1 = 'M3' where ITEMNO = 'B'",
    "update ITEM set UNITPRICE = 100, SALESGLACCNT = '4102' where ITEMNO = 'S'",
};

class PeriodEndRepostTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : RepostSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(Clerk, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1, SOC = 1, SOE = 1, SALESC = 1, SALESE = 1, "
                            "CASHRECEIVEC = 1, CASHRECEIVEE = 1, PURCHASEC = 1, PURCHASEE = 1, MAKEPAYMENTC = 1, "
                            "MAKEPAYMENTE = 1 where USERID = 1"));
        Commit();
    }

    std::unique_ptr<TdmARInvoice> SalesInvoice(TDateTime date, const char* rate)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(DollarCustomer);
        dm->SetInvoiceDate(date);
        dm->SetRate(C(rate));
        return dm;
    }
    std::unique_ptr<TdmAPInvoice> PurchaseInvoice(TDateTime date, const char* rate)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(DollarVendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        dm->SetRate(C(rate));
        return dm;
    }

    // March, at 15,000: a sales invoice of 100 dollars and a bill of 200; an order's down payment
    // of 50 dollars billed to the customer, and a down payment of 40 billed by the vendor.
    // April, at 15,800: the invoice received, the bill paid, a sales invoice of 250 dollars (one of
    // the goods of the bill among it) using the customer's down payment and a bill of 100 using
    // the vendor's.
    void Documents()
    {
        auto sale = SalesInvoice(March5, "15000");
        const int line = sale->AppendLine(QStringLiteral("S"));
        sale->SetLineQuantity(line, C("1"));
        sale->SetLinePrice(line, C("100"));
        sale->SaveAndCommit();
        const int saleID = sale->Header().ARInvoiceID;
        sale.reset();

        auto bill = PurchaseInvoice(March5, "15000");
        const int billLine = bill->AppendLine(QStringLiteral("B"));
        bill->SetLineQuantity(billLine, C("2"));
        bill->SetLinePrice(billLine, C("100"));
        bill->SaveAndCommit();
        const int billID = bill->Header().APInvoiceID;
        bill.reset();

        TdmSalesOrder order(nullptr, Clerk, nullptr, Db.get());
        order.ConnectDatabase();
        order.Open(-1);
        order.SetCustomerID(DollarCustomer);
        order.SetDate(March10);
        const int orderLine = order.AppendLine(QStringLiteral("S"));
        order.SetLineQuantity(orderLine, C("1"));
        order.SetLinePrice(orderLine, C("100"));
        order.SetDPAccount(QString(Accounts::DollarSalesAdvance));
        order.SaveAndCommit();
        auto customerDP = SalesInvoice(March10, "15000");
        customerDP->CreateDPInvoiceFromOrder(order.Header().ID);
        customerDP->SetLinePrice(0, C("50"));
        customerDP->SaveAndCommit();
        const int customerDPID = customerDP->Header().ARInvoiceID;
        customerDP.reset();

        auto vendorDP = PurchaseInvoice(March10, "15000");
        vendorDP->SetIsDownPayment(true);
        vendorDP->AppendExpense(QString(Accounts::DollarPurchaseAdvance), C("40"));
        vendorDP->SaveAndCommit();
        const int vendorDPID = vendorDP->Header().APInvoiceID;
        vendorDP.reset();

        TdmARPayment receipt(nullptr, Db.get(), nullptr, -1, Clerk);
        receipt.OpenData();
        receipt.SetCustomerID(DollarCustomer);
        receipt.SetBankAccount(QString(Accounts::DollarBank));
        receipt.SetChequeDate(April10);
        receipt.SetPaymentDate(April10);
        receipt.SetRate(C("15800"));
        receipt.TogglePayment(saleID);
        receipt.SetChequeAmountToTotal();
        receipt.SaveAndCommit();
        ReceiptGL = receipt.Header().GLHistID;
        ReceiptID = receipt.Header().PaymentID;

        TdmAPCheque payment(nullptr, Db.get(), nullptr, -1, Clerk);
        payment.ConnectDatabase();
        payment.SetVendorID(DollarVendor);
        payment.SetBankAccount(QString(Accounts::DollarBank));
        payment.SetChequeDate(April10);
        payment.SetPaymentDate(April10);
        payment.SetRate(C("15800"));
        payment.SetInvoicePayment(billID, C("200"));
        payment.SaveAndCommit();
        PaymentGL = payment.Header().GLHistID;
        PaymentID = payment.Header().ChequeID;

        auto usesCustomerDP = SalesInvoice(April12, "15800");
        const int useLine = usesCustomerDP->AppendLine(QStringLiteral("S"));
        usesCustomerDP->SetLineQuantity(useLine, C("1"));
        usesCustomerDP->SetLinePrice(useLine, C("100"));
        // One of the two bought in March: its cost comes off the stock.
        const int stockLine = usesCustomerDP->AppendLine(QStringLiteral("B"));
        usesCustomerDP->SetLineQuantity(stockLine, C("1"));
        usesCustomerDP->SetLinePrice(stockLine, C("150"));
        usesCustomerDP->UseDPInvoices({customerDPID});
        ASSERT_EQ(usesCustomerDP->DPUseCount(), 1);
        usesCustomerDP->SaveAndCommit();
        SalesGL = usesCustomerDP->Header().GLHistID;
        SalesID = usesCustomerDP->Header().ARInvoiceID;

        auto usesVendorDP = PurchaseInvoice(April12, "15800");
        usesVendorDP->AppendExpense(QString(Accounts::OfficeExpense), C("100"));
        usesVendorDP->SetDownPaymentUse(vendorDPID, C("40"));
        usesVendorDP->SaveAndCommit();
        PurchaseGL = usesVendorDP->Header().GLHistID;
        PurchaseID = usesVendorDP->Header().APInvoiceID;
    }

    // The period end of March with the dollar at the rate; its error ("" when it went through).
    QString RunPeriodEnd(const char* rate)
    {
        TdmPeriodEnd pe(nullptr, nullptr, Clerk, Db.get());
        pe.AttachDatabase();
        pe.SetRatePeriod(3, 2026);
        if (!pe.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(Dollar)))
            return QStringLiteral("no dollar");
        pe.tblCurrency.Edit();
        pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(C(rate));
        pe.tblCurrency.Post();
        pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
        try {
            pe.ProcessPeriodEnd(nullptr, nullptr, MonthEnd);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    // "account:base:prime" of a journal, one row for each account.
    QStringList AccountRows(int glHistID)
    {
        Commit();
        QStringList rows;
        ExecSQLValues(Q(), QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST where "
                                          "GLHISTID = ? group by GLACCOUNT order by GLACCOUNT"),
                      {glHistID});
        for (; !Q().Eof(); Q().Next())
            rows << QStringLiteral("%1:%2:%3")
                        .arg(Q().Fields(0).AsString(), Q().Fields(1).AsCurrency().ToString(),
                             Q().Fields(2).AsCurrency().ToString());
        Q().Close();
        return rows;
    }
    QStringList StockRows(const QString& sql) { return testsupport::RowsAfterCommit(*Db, *Tr, sql); }
    // account -> amount of the rows a query returns (the raw values, for an exact comparison).
    std::map<QString, int64_t> AmountsByAccount(const QString& sql)
    {
        Commit();
        std::map<QString, int64_t> amounts;
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next())
            if (const int64_t raw = Q().Fields(1).AsCurrency().Raw(); raw != 0)
                amounts[Q().Fields(0).AsString()] = raw;
        Q().Close();
        return amounts;
    }

    int ReceiptGL = 0, PaymentGL = 0, SalesGL = 0, PurchaseGL = 0;
    int ReceiptID = 0, PaymentID = 0, SalesID = 0, PurchaseID = 0;
};

QString Text(const Currency& c) { return c.ToString(); }

} // namespace

TEST_F(PeriodEndRepostTest, TheNextMonthsDollarDocumentsRealizeTheDifferenceFromTheRevaluedRate)
{
    petest::KeptRoutines keep;
    Documents();
    // Booked at 15,000 and settled at 15,800.
    EXPECT_EQ(AccountRows(ReceiptGL), (QStringList{"1102:1580000:100", "1202:-1500000:-100", "7101:-80000:-80000"}));
    EXPECT_EQ(AccountRows(PaymentGL), (QStringList{"1102:-3160000:-200", "2102:3000000:200", "7101:160000:160000"}));
    const QStringList salesBefore = AccountRows(SalesGL);
    // The goods sold leave the stock at what the bill's 100 dollars cost
    // (in the invoice's dollars at its rate)
    EXPECT_TRUE(salesBefore.contains(QStringLiteral("5101:1500000:94.9367")))
        << salesBefore.join(QLatin1Char(' ')).toStdString();
    const QString itemHistory =
        QStringLiteral("select ITEMHISTID, ITEMNO, TXTYPE, QUANTITY, COST, COSTAVR, SELLINGPRICE from ITEMHIST "
                       "order by 1");
    const QStringList stockBefore = StockRows(itemHistory);
    const QStringList purchaseBefore = AccountRows(PurchaseGL);

    // Without the documents' routines the run stops and leaves nothing.
    GainOrLossServices() = TGainOrLossServices();
    EXPECT_EQ(RunPeriodEnd("15500"),
              Format(PeriodEndText::CANNOT_REPOST.Text(), {PeriodEndText::VENDOR_PAYMENTS.Text(), 1}));
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), 0);

    // With the program's own routines, as it registers them when it starts.
    RegisterSalesReposting();
    RegisterPurchaseReposting();
    for (const char* rateText : {"15500", "14800"}) {
        SCOPED_TRACE(rateText);
        ASSERT_EQ(RunPeriodEnd(rateText), QString());
        const Currency rate = C(rateText);
        // The revaluation: every dollar account's balance of March at the new rate, less what
        // March booked it at; the unrealized account takes the other side.
        const std::map<QString, int64_t> revaluation = AmountsByAccount(QStringLiteral(
            "select d.GLACCOUNT, sum(d.BASEAMOUNT) from JV j inner join GLHIST d on d.GLHISTID = j.GLHISTID where "
            "j.SOURCE = 'PE' and j.TRANSTYPE = 'UGL' and j.TRANSDATE = '2026-03-31' group by d.GLACCOUNT"));
        std::map<QString, int64_t> computed = AmountsByAccount(
            QStringLiteral("select g.GLACCOUNT, sum(g.PRIMEAMOUNT) * %1 - sum(g.BASEAMOUNT) from GLHIST g inner join "
                           "GLACCNT a on a.GLACCOUNT = g.GLACCOUNT where a.CURRENCYID = 2 and g.TRANSDATE <= "
                           "'2026-03-31' and g.GLHISTID not in (select GLHISTID from JV where SOURCE = 'PE') group by "
                           "g.GLACCOUNT")
                .arg(rate.ToString()));
        int64_t unrealized = 0;
        for (const auto& [account, raw] : computed)
            unrealized -= raw;
        computed[QString(Accounts::UnrealizedGainLoss)] = unrealized;
        EXPECT_EQ(revaluation, computed);
        // The receivable of 100 dollars, the payable of 200 and the advances of 50 and 40 leave
        // at the revalued rate; the realized difference is what remains to the April rate.
        const Currency april = C("15800");
        const auto at = [](const char* dollars, const Currency& r) { return C(dollars) * r; };
        EXPECT_EQ(AccountRows(ReceiptGL),
                  (QStringList{"1102:1580000:100", QStringLiteral("1202:%1:-100").arg(Text(-at("100", rate))),
                               QStringLiteral("7101:%1:%1").arg(Text(at("100", rate) - at("100", april)))}));
        EXPECT_EQ(AccountRows(PaymentGL),
                  (QStringList{"1102:-3160000:-200", QStringLiteral("2102:%1:200").arg(Text(at("200", rate))),
                               QStringLiteral("7101:%1:%1").arg(Text(at("200", april) - at("200", rate)))}));
        QStringList sales = salesBefore;
        sales.replaceInStrings(QRegularExpression(QStringLiteral("^2302:.*")),
                               QStringLiteral("2302:%1:50").arg(Text(at("50", rate))));
        sales.replaceInStrings(QRegularExpression(QStringLiteral("^7101:.*")),
                               QStringLiteral("7101:%1:%1").arg(Text(at("50", april) - at("50", rate))));
        EXPECT_EQ(AccountRows(SalesGL), sales);
        QStringList purchase = purchaseBefore;
        purchase.replaceInStrings(QRegularExpression(QStringLiteral("^1502:.*")),
                                  QStringLiteral("1502:%1:-40").arg(Text(-at("40", rate))));
        purchase.replaceInStrings(QRegularExpression(QStringLiteral("^7101:.*")),
                                  QStringLiteral("7101:%1:%1").arg(Text(at("40", rate) - at("40", april))));
        EXPECT_EQ(AccountRows(PurchaseGL), purchase);
        // The invoices still owe what they owed, the stock is as it was; every journal balances.
        EXPECT_EQ(Text(Amount(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(SalesID))), "200");
        EXPECT_EQ(StockRows(itemHistory), stockBefore);
        EXPECT_EQ(Text(Amount(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(PurchaseID))), "60");
        EXPECT_TRUE(UnbalancedJournals().empty());
    }
}

// Another clerk holds one of the documents to be posted again: the run stops at it with the lock
// message, and nothing of it stays (neither the revaluation nor the documents posted before that
// one). Once the clerk lets go, the month closes.
TEST_F(PeriodEndRepostTest, ADocumentAnotherClerkHoldsStopsTheRunWithNothingKept)
{
    petest::KeptRoutines keep;
    Documents();
    RegisterSalesReposting();
    RegisterPurchaseReposting();
    const auto books = [this] {
        QStringList rows = AccountRows(ReceiptGL) + AccountRows(PaymentGL) + AccountRows(SalesGL) + AccountRows(PurchaseGL);
        rows << QString::number(RowCount(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")));
        return rows;
    };
    const QStringList before = books();
    struct Case {
        const char* Name;
        QString Held;
    };
    const Case cases[] = {
        {"the vendor payment",
         QStringLiteral("update APCHEQ set CHEQUEID = CHEQUEID where CHEQUEID = %1").arg(PaymentID)},
        {"the receipt", QStringLiteral("update ARPMT set PAYMENTID = PAYMENTID where PAYMENTID = %1").arg(ReceiptID)},
        {"the sales invoice",
         QStringLiteral("update ARINV set ARINVOICEID = ARINVOICEID where ARINVOICEID = %1").arg(SalesID)},
        {"the purchase invoice",
         QStringLiteral("update APINV set APINVOICEID = APINVOICEID where APINVOICEID = %1").arg(PurchaseID)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::SecondUser other(Company.Path(), c.Held);
        EXPECT_EQ(RunPeriodEnd("15500"), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        other.Commit();
        EXPECT_EQ(books(), before);
    }
    ASSERT_EQ(RunPeriodEnd("15500"), QString());
    EXPECT_EQ(AccountRows(ReceiptGL), (QStringList{"1102:1580000:100", "1202:-1550000:-100", "7101:-30000:-30000"}));
    EXPECT_TRUE(UnbalancedJournals().empty());
}
