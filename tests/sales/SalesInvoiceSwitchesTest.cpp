// The switches with which programs that run without a clerk drive the sales invoice module:
// the journal of a stored invoice posted again alone (period end, data upgrades), the rounded
// taxes another company file kept (cut-off), a unit ratio kept as given, and the sales return
// that changes the invoice carrying it. Each is read back from the database against a plain sum.

#include "support/LedgerFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesDocumentDM.h"
#include "core/TaxData.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime April9 = EncodeDate(2026, 4, 9);

const char* const SwitchesSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    // 100 of A at 3,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class SalesSwitchesTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : SwitchesSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
        Commit();
    }

    // The module, its switches set by `before` ahead of the opening.
    std::unique_ptr<TdmARInvoice> Module(int id = -1, const std::function<void(TdmARInvoice&)>& before = {})
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        if (before)
            before(*dm);
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(April9);
        }
        return dm;
    }
    // A new invoice of one line of A, not saved.
    std::unique_ptr<TdmARInvoice> Invoice(const char* qty, const char* price)
    {
        auto dm = Module();
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        return dm;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    // The rows of the invoice's lines and item history as stored, down to the version of each.
    QString StoredRows(int id)
    {
        Commit();
        QStringList rows;
        ExecSQLValues(Q(), QStringLiteral("select d.SEQ, d.QUANTITY, d.UNITRATIO, d.ITEMCOST, d.ITEMCOSTBASE, "
                                          "d.RDB$RECORD_VERSION, h.QUANTITY, h.COST, h.COSTAVR, h.RDB$RECORD_VERSION "
                                          "from ARINVDET d join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where "
                                          "d.ARINVOICEID = ? order by d.SEQ"),
                      {id});
        for (; !Q().Eof(); Q().Next()) {
            QStringList row;
            for (int c = 0; c < 10; ++c)
                row << Q().Fields(c).AsString();
            rows << row.join(QLatin1Char('|'));
        }
        Q().Close();
        ExecSQLValues(Q(), QStringLiteral("select INVOICEAMOUNT, OWING, ROUNDEDTAX1AMOUNT, INVOICENO, GLHISTID from "
                                          "ARINV where ARINVOICEID = ?"),
                      {id});
        QStringList header;
        for (int c = 0; !Q().Eof() && c < 5; ++c)
            header << Q().Fields(c).AsString();
        Q().Close();
        rows << header.join(QLatin1Char('|'));
        return rows.join(QLatin1Char('\n'));
    }
};

} // namespace

// The period end and the data upgrades post an invoice's journal again as the invoice stands:
// its goods at the cost their history rows left at, a suspended account taken as it was; the
// invoice's rows, its history and the stock are not touched. Without the switch the same call
// posts the journal as a save would, and refuses a suspended account with nothing written.
TEST_F(SalesSwitchesTest, AJournalPostedAloneLeavesTheInvoiceAndItsStockAsTheyAre)
{
    auto saved = Invoice("2", "5000");
    saved->SaveAndCommit();
    const int id = saved->Header().ARInvoiceID;
    const int gl = saved->Header().GLHistID;
    saved.reset();
    ASSERT_EQ(JournalAmount(gl, Accounts::COGS), C("6000"));
    // The goods left at 3,250 a piece as their history row keeps it (a later recalculation, say),
    // and the sales account was suspended since.
    Exec(QStringLiteral("update ItemHist set CostAvr = 3250 where ItemHistID = (select ItemHistID from ARInvDet "
                        "where ARInvoiceID = %1)").arg(id));
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '4101'"));
    Commit();
    const QString before = StoredRows(id);
    const Currency stockBefore = Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'"));

    {
        auto dm = Module(id);
        const QString refused = MessageOf([&] { dm->PostInvoiceJournal(); });
        EXPECT_TRUE(refused.contains(QString(Accounts::Sales))) << refused.toStdString();
        dm->WorkTransaction()->Commit();
    }
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("6000"));
    EXPECT_EQ(StoredRows(id), before);

    auto dm = Module(id, [](TdmARInvoice& m) { m.SetSaveJournalOnly(true); });
    dm->PostInvoiceJournal();
    EXPECT_TRUE(dm->SaveJournalOnly());
    dm->WorkTransaction()->Commit();
    dm.reset();

    const Currency leftAt =
        Read(QStringLiteral("select -sum(h.Quantity * h.CostAvr) from ItemHist h join ARInvDet d on d.ItemHistID = "
                            "h.ItemHistID where d.ARInvoiceID = %1").arg(id));
    EXPECT_EQ(leftAt, C("6500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), leftAt);
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), -leftAt);
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable),
              Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)));
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales), C("-10000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("-1000"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(gl)), C("5"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(StoredRows(id), before);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'")), stockBefore);
}

// A journal is posted alone only for a stored invoice as it is stored, and not while another
// user holds the invoice; a save after it is a whole save again.
TEST_F(SalesSwitchesTest, AJournalIsPostedAloneOnlyForAStoredUnchangedInvoice)
{
    auto fresh = Invoice("1", "5000");
    fresh->SetSaveJournalOnly(true);
    EXPECT_THROW(fresh->PostInvoiceJournal(), EAssertionFailed);
    fresh->SaveAndCommit();
    EXPECT_FALSE(fresh->SaveJournalOnly());
    const int id = fresh->Header().ARInvoiceID;
    fresh.reset();

    {
        const int gl = int(Read(QStringLiteral("select GLHistID from ARInv where ARInvoiceID = %1").arg(id)).ToDouble());
        const Currency rowsBefore = Read(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(gl));
        testsupport::SecondUser other(Company.Path(),
                                      QStringLiteral("update ARInv set Description = 'held' where ARInvoiceID = %1").arg(id));
        auto held = Module(id);
        held->SetSaveJournalOnly(true);
        EXPECT_EQ(MessageOf([&] { held->PostInvoiceJournal(); }), MSG_CANNOT_LOCKED.Text());
        held.reset();
        other.Commit();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(gl)), rowsBefore);
    }
    auto dm = Module(id);
    dm->SetSaveJournalOnly(true);
    dm->SetLineQuantity(0, C("3"));
    EXPECT_THROW(dm->PostInvoiceJournal(), EAssertionFailed);
    dm->SaveAndCommit();
    EXPECT_FALSE(dm->SaveJournalOnly());
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select -sum(h.Quantity) from ItemHist h join ARInvDet d on d.ItemHistID = h.ItemHistID "
                                  "where d.ARInvoiceID = %1").arg(id)),
              C("3"));
}

// The cut-off hands the invoice the rounded taxes the old company file kept: with both the
// invoice's and the down payments' taxes handed in, the invoice's rounded tax, its amount and
// its journal are theirs; one alone changes nothing.
TEST_F(SalesSwitchesTest, TaxesHandedInByTheCutOffAreTheInvoicesRoundedTaxes)
{
    struct Case {
        bool Invoice, DownPayments;
        const char* Rounded;
    };
    const Case cases[] = {{false, false, "500.5"}, {true, false, "500.5"}, {false, true, "500.5"}, {true, true, "501"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Invoice << c.DownPayments);
        TTaxData invoiceTax, dpTax;
        invoiceTax.SetRoundedTax1Amount(C("501"));
        auto dm = Invoice("1", "5005");
        if (c.Invoice)
            dm->SetTaxCutOff(&invoiceTax);
        if (c.DownPayments)
            dm->SetTaxDPCutOff(&dpTax);
        EXPECT_EQ(dm->Header().Tax1Amount, C("500.5"));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        const Currency rounded = Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from ARInv where ARInvoiceID = %1").arg(id));
        const Currency amount = Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id));
        EXPECT_EQ(rounded, C(c.Rounded));
        EXPECT_EQ(amount, C("5005") + C(c.Rounded));
        EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), -rounded);
        EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), amount);
    }
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A line given the ratio the old company file kept (a box of 12 where the item's box now holds
// 10) keeps it only while the module is told to; otherwise the line takes its unit's ratio, as
// a stored line does when it is opened.
TEST_F(SalesSwitchesTest, AGivenUnitRatioStaysOnlyWhileTheModuleKeepsIt)
{
    struct Case {
        bool Keep;
        const char* Ratio;
    };
    for (const Case& c : {Case{false, "10"}, Case{true, "12"}}) {
        SCOPED_TRACE(c.Keep);
        auto dm = Module();
        dm->SetIgnoreUpdateRatio(c.Keep);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineUnit(i, QStringLiteral("BOX"));
        dm->SetLineUnitRatio(i, C("12"));
        dm->SetLineQuantity(i, C("2"));
        EXPECT_EQ(dm->Line(i).UnitRatio, C(c.Ratio));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        const Currency stored = Read(QStringLiteral("select UNITRATIO from ARInvDet where ARInvoiceID = %1").arg(id));
        EXPECT_EQ(stored, C(c.Ratio));
        EXPECT_EQ(Read(QStringLiteral("select -sum(h.Quantity) from ItemHist h join ARInvDet d on d.ItemHistID = "
                                      "h.ItemHistID where d.ARInvoiceID = %1").arg(id)),
                  C("2") * stored);
        // Opened again: the stored ratio stays only in a module that keeps it.
        auto plain = Module(id);
        EXPECT_EQ(plain->Line(0).UnitRatio, C("10"));
        plain.reset();
        auto keeping = Module(id, [](TdmARInvoice& m) { m.SetIgnoreUpdateRatio(true); });
        EXPECT_EQ(keeping->Line(0).UnitRatio, stored);
    }
    auto dm = Invoice("1", "5000");
    EXPECT_THROW(dm->SetLineUnitRatio(0, Currency()), EAssertionFailed);
}

// A sales return creates and changes the invoice that carries it without the clerk's rights to
// create or edit invoices, and may change the discount of an invoice a return made.
TEST_F(SalesSwitchesTest, ASalesReturnChangesItsInvoiceWithoutTheClerksRights)
{
    Exec(QStringLiteral("update USERS set SALESC = 0, SALESE = 0 where USERID = 1"));
    Commit();
    for (const bool fromReturn : {false, true}) {
        SCOPED_TRACE(fromReturn);
        const Currency invoicesBefore = Read(QStringLiteral("select count(*) from ARInv"));
        auto dm = Invoice("1", "5000");
        dm->SetIsUpdateFromSR(fromReturn);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  fromReturn ? QStringLiteral("<no error>") : MSG_CANNOT_INSERT.Text());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARInv")), invoicesBefore + Currency(fromReturn ? 1 : 0));
    }
    const int id = Read(QStringLiteral("select max(ARInvoiceID) from ARInv")).ToDouble();
    Exec(QStringLiteral("update ARInv set INVFROMSR = 1 where ARInvoiceID = %1").arg(id));
    Commit();
    for (const bool fromReturn : {false, true}) {
        SCOPED_TRACE(fromReturn);
        auto dm = Module(id);
        dm->SetIsUpdateFromSR(fromReturn);
        EXPECT_EQ(MessageOf([&] { dm->SetCashDiscount(C("500")); }),
                  fromReturn ? QStringLiteral("<no error>") : MSG_RETURNED_INVOICE_NO_EDIT.Text());
        // Every other change of it is the return's too: its lines, its header.
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("2")); }),
                  fromReturn ? QStringLiteral("<no error>") : MSG_RETURNED_INVOICE_NO_EDIT.Text());
        EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("diubah")); }),
                  fromReturn ? QStringLiteral("<no error>") : MSG_RETURNED_INVOICE_NO_EDIT.Text());
        EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("A")); }),
                  fromReturn ? QStringLiteral("<no error>") : MSG_RETURNED_INVOICE_NO_EDIT.Text());
        if (fromReturn)
            dm->DeleteLine(dm->LineCount() - 1);
        if (fromReturn)
            dm->SaveAndCommit();
    }
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("500"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)),
              Read(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '1201' and GLHistID = (select "
                                  "GLHistID from ARInv where ARInvoiceID = %1)").arg(id)));
    EXPECT_TRUE(UnbalancedJournals().empty());
}
