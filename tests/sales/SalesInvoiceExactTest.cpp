// The sales invoice's exact figures and its refusals: the rate a foreign customer brings with
// its currency, taxes switched off and on again, the per-item rounding of taxable amounts in the
// tax currency, a line's sale value rounded once, the limit of a line amount, the messages of
// lines without item or with a discount above 100%, and the number the transaction history
// keeps of a saved invoice.

#include "ledger/LedgerFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"

using namespace ledgertest;
using namespace ProjectResourceString;

namespace invoiceexacttest {

const char* const ExactSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update PERSONDATA set TAX1ID = 1 where ID in (10, 11)",
};

class InvoiceExactTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : ExactSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1 "
                            "where USERID = 1"));
        Commit();
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadFromSQL(Q());
        Commit();
    }
    void TearDown() override
    {
        FreePreferenceData();
        LedgerTest::TearDown();
    }
    std::unique_ptr<TdmARInvoice> Invoice(int customer = Customer)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(EncodeDate(2026, 5, 12));
        return dm;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    QString Text(const QString& sql)
    {
        Commit();
        const QString v = SelectText(Q(), sql);
        Q().Close();
        return v;
    }
};

} // namespace invoiceexacttest

using namespace invoiceexacttest;

// A dollar customer whose currency is kept inverted (16 dollars a rupiah, as it were) brings the
// currency's rate type with its rate: the tax in the tax currency is the taxable amount divided by
// the fiscal rate, on the new invoice and as it is stored.
TEST_F(InvoiceExactTest, AForeignCustomerBringsItsCurrencysRateType)
{
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATE = 16, EXCHANGERATETYPE = 1 where CURRENCYID = 2"));
    Commit();
    auto dm = Invoice(DollarCustomer);
    dm->AppendLine(QStringLiteral("S"));
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_EQ(h.RateType, 1);
    EXPECT_EQ(h.Rate.Raw(), 160000);
    EXPECT_EQ(h.FiscalRate.Raw(), 160000);
    EXPECT_EQ(h.Tax1Amount.Raw(), 62500);        // 1000 / 16 x 10%
    // The company rounds taxes to whole rupiah: 6, which is 96 dollars.
    EXPECT_EQ(h.Tax1DocAmount.Raw(), 960000);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    const QString where = QStringLiteral(" from ARINV where ARINVOICEID = %1").arg(id);
    EXPECT_EQ(Read(QStringLiteral("select RATETYPE") + where), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT") + where), C("6.25"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    // The next invoice in the currency takes the rates of this one.
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATE = 17 where CURRENCYID = 2"));
    Commit();
    auto next = Invoice(DollarCustomer);
    EXPECT_EQ(next->Header().Rate.Raw(), 160000);
    EXPECT_EQ(next->Header().RateType, 1);
}

// Switching the customer's taxes off takes the tax codes away, prices the lines without tax
// and leaves the invoice without tax; switching them on brings the customer's taxes back.
TEST_F(InvoiceExactTest, TaxesOffTakeTheCodesAwayAndRepriceTheLines)
{
    auto dm = Invoice();
    dm->SetInclusiveTax(true);
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("1100"));
    EXPECT_EQ(dm->Line(i).UnitPrice, C("1000"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1000"));
    EXPECT_TRUE(dm->InvoiceHasTax());

    dm->SetCustomerIsTaxable(false);
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_TRUE(h.Tax1Code.isEmpty());
    EXPECT_FALSE(h.InclusiveTax);
    EXPECT_EQ(dm->Line(i).UnitPrice, C("1100"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1.Raw(), 0);
    EXPECT_EQ(h.Tax1Amount.Raw(), 0);
    EXPECT_EQ(h.InvoiceAmount, C("1100"));
    EXPECT_FALSE(dm->InvoiceHasTax());

    dm->SetCustomerIsTaxable(true);
    EXPECT_EQ(h.Tax1Code, QStringLiteral("P"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1100"));
    EXPECT_EQ(h.Tax1Amount, C("110"));
    EXPECT_EQ(h.InvoiceAmount, C("1210"));
    EXPECT_TRUE(dm->InvoiceHasTax());
    // A line without the tax's code and no tax worked out: no tax on the invoice.
    dm->SetLineTaxCodes(i, QString());
    EXPECT_FALSE(dm->InvoiceHasTax());
}

// With the "for each item" switch the taxable amount of each line is rounded as the tax currency
// rounds (here to whole rupiah) and taken back into the invoice's currency.
TEST_F(InvoiceExactTest, TaxableAmountsRoundedInTheTaxCurrencyForEachItem)
{
    TPreferenceData* p = GetPreferenceData();
    p->RoundTaxPerInvoice = true;
    p->TaxRoundToInteger = false;
    p->TaxationNumber = 0;
    struct Case {
        const char* Name;
        bool PerItem;
        const char* Taxable;
    };
    const Case cases[] = {{"per item", true, "1001"}, {"per invoice only", false, "1000.5678"}};
    for (const Case& c : cases) {
        p->RoundTaxPerItem = c.PerItem;
        auto dm = Invoice();
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C("1000.5678"));
        EXPECT_EQ(dm->Line(i).TaxableAmount1, C(c.Taxable)) << c.Name;
        dm->Cancel();
    }
}

// A line's sale value (what a unit sells for) is worked from price x quantity less the discount
// and rounded once: 10.0003 x 0.5 less 10% is 4.500135, 4.5001, so a unit sells for 9.0002.
TEST_F(InvoiceExactTest, ALinesSaleValueIsRoundedOnce)
{
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("10.0003"));
    dm->SetLineQuantity(i, C("0.5"));
    dm->SetLineDiscount(i, QStringLiteral("10"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("4.5001"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARINVDET where ARINVOICEID = %1").arg(id)), C("9.0002"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Lines refused with the messages a clerk reads, the line kept as it was.
TEST_F(InvoiceExactTest, LineRefusalsSayWhatIsWrong)
{
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    EXPECT_EQ(limit, QStringLiteral("15 digit Limit exceeded"));
    struct Case {
        const char* Name;
        std::function<void()> Action;
        QString Message;
    };
    const Case cases[] = {
        {"no item", [&] { dm->AppendLine(QStringLiteral(" ")); }, QStringLiteral("Item has not been entered")},
        {"amount over the limit", [&] { dm->SetLinePrice(i, C("922337203685477.0001")); }, limit},
        {"quantity over the limit", [&] { dm->SetLinePrice(i, C("922337203685477")); dm->SetLineQuantity(i, C("2")); }, limit},
        {"amount out of any range", [&] { dm->SetLinePrice(i, C("900000000000000")); dm->SetLineQuantity(i, C("100")); }, limit},
        {"negative amount over the limit", [&] { dm->SetLinePrice(i, C("-922337203685477")); dm->SetLineQuantity(i, C("1.5")); }, limit},
        {"taxes taking the total over", [&] { dm->SetLinePrice(i, C("900000000000000")); }, limit},
        {"discount above 100", [&] { dm->SetLineDiscount(i, QStringLiteral("101")); },
         QStringLiteral("Discount must be less than or same as 100%")},
        {"cash discount above 100", [&] { dm->SetCashDiscPC(QStringLiteral("50+101")); },
         QStringLiteral("Discount must be less than or same as 100%")},
    };
    for (const Case& c : cases) {
        dm->SetLinePrice(i, C("1000"));
        dm->SetLineQuantity(i, C("1"));
        EXPECT_EQ(MessageOf(c.Action), c.Message) << c.Name;
        EXPECT_EQ(dm->LineCount(), 1) << c.Name;
    }
    // The largest line amount there is passes (without tax on it).
    dm->SetLineTaxCodes(i, QString());
    dm->SetLinePrice(i, C("922337203685477"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("922337203685477"));
    dm->SetLinePrice(i, C("1000"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("1000"));
    EXPECT_TRUE(dm->Header().CashDiscPC.isEmpty());
}

// The saved invoice's row of the transaction history carries its number.
TEST_F(InvoiceExactTest, TheTransactionHistoryKeepsTheInvoiceNumber)
{
    auto dm = Invoice();
    dm->AppendLine(QStringLiteral("S"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const QString number = dm->Header().InvoiceNo;
    dm.reset();
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(Text(QStringLiteral("select h.DOCUMENTNO from TRANSHISTORY h join ARINV a on a.TRANSACTIONID = "
                                  "h.TRANSACTIONID where a.ARINVOICEID = %1 and h.STATUS = 1").arg(id)),
              number);
}

// The cash discount is shared by the lines in the journal, each share worked from discount x
// line amount / subtotal and rounded once: 0.1234 over lines of 0.07 and 0.11 gives 0.0480
// (0.047989) to the first line and the rest, 0.0754, to the last.
TEST_F(InvoiceExactTest, TheCashDiscountSharesAreRoundedOnce)
{
    auto dm = Invoice();
    for (const char* price : {"0.07", "0.11"}) {
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineTaxCodes(i, QString());
        dm->SetLinePrice(i, C(price));
    }
    dm->SetLineDeptID(0, Dept);   // so that the two shares stay two journal lines
    dm->SetCashDiscount(C("0.1234"));
    dm->SaveAndCommit();
    const int glHistID = dm->Header().GLHistID;
    dm.reset();
    std::vector<GLRow> shares;
    for (const GLRow& r : Journal(glHistID))
        if (r.Account == QLatin1String("4301"))
            shares.push_back(r);
    EXPECT_EQ(shares, (std::vector<GLRow>{R("4301", "0.048", nullptr, Dept), R("4301", "0.0754")}));
    EXPECT_EQ(Read(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLHISTID = %1 and GLACCOUNT = '4301'").arg(glHistID)),
              C("0.1234"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}
