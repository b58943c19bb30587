// The switches with which the cut-off of a company file drives the purchase invoice module: the
// cut-off mode (what the old file holds is taken as it is), the rounded taxes the old file kept,
// and a unit ratio kept as given. Each is read back from the database against a plain sum.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseDocumentText.h"
#include "core/TaxData.h"

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

class PurchaseSwitchesTest : public PurchaseTest {};

} // namespace

// In the cut-off an expense may sit on a cash account and a project's sub-contract item may be
// bought without its job, as the old file holds them; a clerk's invoice refuses both.
TEST_F(PurchaseSwitchesTest, TheCutOffTakesWhatTheOldFileHolds)
{
    Exec(QStringLiteral("update PROJECT set ITEMVENDOR = 'A' where PROJECTID = %1").arg(Project));
    Commit();
    for (const bool cutOff : {false, true}) {
        SCOPED_TRACE(cutOff);
        const Currency before = Read(QStringLiteral("select count(*) from APINV"));
        auto dm = Invoice({{"A", "2", "4000"}});
        dm->SetIsCutOff(cutOff);
        EXPECT_EQ(dm->IsCutOff(), cutOff);
        // Driven without a clerk, the module follows no events.
        EXPECT_EQ(dm->IsRegisterEvent, !cutOff);
        EXPECT_EQ(MessageOf([&] { dm->AppendExpense(QString(Accounts::Cash), C("700")); }),
                  cutOff ? QStringLiteral("<no error>")
                         : Format(MSG_CANNOTUSED.Text(), {ACCOUNTNAME_BANK.Text()}));
        dm->SetLineProjectID(0, Project);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  cutOff ? QStringLiteral("<no error>") : PurchaseDocumentText::SUBCON_ITEM_MANUAL.Text());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV")), before + Currency(cutOff ? 1 : 0));
        if (!cutOff)
            continue;
        const int gl = dm->Header().GLHistID;
        EXPECT_EQ(JournalAmount(gl, Accounts::Cash), Read(QStringLiteral("select sum(GLAMOUNT) from APINVDET where "
                                                                 "APINVOICEID = %1 and GLACCOUNT = '1101'")
                                                      .arg(dm->Header().APInvoiceID)));
        EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("700"));
    }
    ExpectBooksBalance();
}

// The cut-off hands the invoice the rounded taxes the old file kept: taken with both the
// invoice's and the down payments' taxes handed in, and only in the cut-off.
TEST_F(PurchaseSwitchesTest, TaxesHandedInByTheCutOffAreTheInvoicesRoundedTaxes)
{
    struct Case {
        bool CutOff, Invoice, DownPayments;
        const char* Rounded;
    };
    const Case cases[] = {{false, true, true, "500.5"},
                          {true, true, false, "500.5"},
                          {true, false, true, "500.5"},
                          {true, true, true, "501"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.CutOff << c.Invoice << c.DownPayments);
        TTaxData invoiceTax, dpTax;
        invoiceTax.SetRoundedTax1Amount(C("501"));
        auto dm = Invoice({{"A", "1", "5005"}});
        dm->SetIsCutOff(c.CutOff);
        if (c.Invoice)
            dm->SetTaxCutOff(&invoiceTax);
        if (c.DownPayments)
            dm->SetTaxDPCutOff(&dpTax);
        EXPECT_EQ(dm->Header().Tax1Amount, C("500.5"));
        dm->SaveAndCommit();
        const int id = dm->Header().APInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        const Currency rounded = Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from APInv where APInvoiceID = %1").arg(id));
        const Currency amount = Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(id));
        EXPECT_EQ(rounded, C(c.Rounded));
        EXPECT_EQ(amount, C("5005") + C(c.Rounded));
        EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), rounded);
        EXPECT_EQ(JournalAmount(gl, Accounts::Payable), -amount);
    }
    ExpectBooksBalance();
}

// A line given the ratio the old file kept (a box of 12 where the item's box now holds 10)
// keeps it while the module's ratio switch is off; on, the line takes its unit's ratio, also
// when a stored line is opened again.
TEST_F(PurchaseSwitchesTest, AGivenUnitRatioStaysOnlyWhileTheRatioSwitchIsOff)
{
    struct Case {
        bool Update;
        const char* Ratio;
    };
    for (const Case& c : {Case{true, "10"}, Case{false, "12"}}) {
        SCOPED_TRACE(c.Update);
        auto dm = Module();
        EXPECT_TRUE(dm->IsUpdateRatio());
        dm->SetIsUpdateRatio(c.Update);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineUnit(i, QStringLiteral("BOX"));
        dm->SetLineUnitRatio(i, C("12"));
        dm->SetLineQuantity(i, C("2"));
        dm->SetLinePrice(i, C("36000"));
        EXPECT_EQ(dm->Line(i).UnitRatio, C(c.Ratio));
        dm->SaveAndCommit();
        const int id = dm->Header().APInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        const Currency stored = Read(QStringLiteral("select UNITRATIO from APITMDET where APInvoiceID = %1").arg(id));
        EXPECT_EQ(stored, C(c.Ratio));
        EXPECT_EQ(Read(QStringLiteral("select sum(h.Quantity) from ItemHist h join APITMDET d on d.ItemHistID = "
                                      "h.ItemHistID where d.APInvoiceID = %1").arg(id)),
                  C("2") * stored);
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("72000"));
        auto plain = Module(id);
        EXPECT_EQ(plain->Line(0).UnitRatio, C("10"));
        plain.reset();
        auto keeping = std::make_unique<TdmAPInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        keeping->ConnectDatabase();
        keeping->SetIsUpdateRatio(false);
        keeping->OpenInvoice(id);
        EXPECT_EQ(keeping->Line(0).UnitRatio, stored);
    }
    auto dm = Invoice({{"A", "1", "5000"}});
    EXPECT_THROW(dm->SetLineUnitRatio(0, Currency()), EAssertionFailed);
    ExpectBooksBalance();
}

// A bill that posts its receipt again at the billed cost leaves the receipt's lines at the
// ratios they were received in, also when the item's unit has been given another ratio since:
// the goods received stay what they were.
TEST_F(PurchaseSwitchesTest, AReceiptPostedAgainByItsBillKeepsItsUnitRatios)
{
    auto ri = Invoice({{"A", "2", "10000"}}, Vendor, true);
    ri->SetLineUnit(0, QStringLiteral("BOX"));
    ri->SetLinePrice(0, C("10000"));
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    const int riGL = ri->Header().GLHistID;
    ri.reset();
    Exec(QStringLiteral("update ITEM set RATIO2 = 12 where ITEMNO = 'A'"));
    Commit();

    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->CopyReceiveItem(riID);
    bill->SetLinePrice(0, C("11000"));
    bill->SaveAndCommit();
    bill.reset();
    EXPECT_EQ(Read(QStringLiteral("select UNITRATIO from APITMDET where APInvoiceID = %1").arg(riID)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from APITMDET where APInvoiceID = %1").arg(riID)), C("11000"));
    const Currency received = Read(QStringLiteral("select sum(h.Quantity) from ItemHist h join APITMDET d on "
                                                  "d.ItemHistID = h.ItemHistID where d.APInvoiceID = %1").arg(riID));
    EXPECT_EQ(received, C("20"));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Inventory),
              Read(QStringLiteral("select sum(h.Quantity * h.Cost) from ItemHist h join "
                                                               "APITMDET d on d.ItemHistID = h.ItemHistID where "
                                                               "d.APInvoiceID = %1").arg(riID)));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Inventory), C("22000"));
    ExpectBooksBalance();
}
