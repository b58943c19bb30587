// Sales returns saved through their data module against a real company: the amounts, taxes and
// discounts of a return in proportion to what comes back, its journal and item history (the
// goods come back at the cost their sale took them out at, under average and first-in-first-out
// costing), the limit of what can come back (what was sold less earlier returns, two clerks at
// once included), a change and a deletion that take back exactly what was posted, and a save
// failing half-way that stores nothing. A random run of sales, returns, changes and deletions by
// two attachments keeps the books and the item history in step.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/UtilitySettings.h"
#include "core/AnchestorDataModule.h"
#include "settings/Registry.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/CreditMemosDM.h"
#include "sales/ReturnText.h"
#include "sales/SalesDocumentDM.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <map>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime March5 = EncodeDate(2026, 3, 5);
const TDateTime March9 = EncodeDate(2026, 3, 9);

const char* const ReturnSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    // 100 of A at 3,000 and 50 of B at 1,000 in the main warehouse on 5 January; 10 more of A
    // at 4,000 on 6 January.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 50, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-7, 'A', 10, 0, 0, 2026, 1, 'P', '2026-01-06', "
    "4000, 4000, 1, 1, 99)",
};

class SalesReturnTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : ReturnSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, CMC = 1, CME = 1, CMD = 1 where USERID = 1"));
        Commit();
    }

    // A saved, committed invoice of lines "item qty price discount".
    int Sale(std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>> lines,
             const char* cashDiscount = "0", TIBDatabase* db = nullptr)
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, db ? db : Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March5);
        for (const auto& [item, qty, price, discount] : lines) {
            const int i = dm.AppendLine(QString::fromLatin1(item));
            dm.SetLineQuantity(i, C(qty));
            dm.SetLinePrice(i, C(price));
            if (*discount)
                dm.SetLineDiscount(i, QString::fromLatin1(discount));
        }
        if (C(cashDiscount).Raw() != 0)
            dm.SetCashDiscount(C(cashDiscount));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    std::unique_ptr<TdmCreditMemo> Return(int invoiceID = 0, TIBDatabase* db = nullptr, int id = -1)
    {
        auto dm = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->OpenReturn(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(March9);
            if (invoiceID > 0)
                dm->SetInvoiceID(invoiceID);
        }
        return dm;
    }
    // A dollar invoice of item A at the rate, with its cash discount (and the 10% tax when
    // taxed), saved and committed; its ID.
    int DollarSale(const char* qty, const char* price, const char* rate, const char* cashDiscount = "0", bool taxed = false)
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(DollarCustomer);
        dm.SetInvoiceDate(March5);
        dm.SetRate(C(rate));
        if (taxed) {
            dm.SetCustomerIsTaxable(true);
            dm.SetTaxes(1, 0);
        }
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C(qty));
        dm.SetLinePrice(i, C(price));
        if (taxed)
            dm.SetLineTaxCodes(i, QStringLiteral("P"));
        if (C(cashDiscount).Raw() != 0)
            dm.SetCashDiscount(C(cashDiscount));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    // A new return of one of the dollar invoice's first line.
    std::unique_ptr<TdmCreditMemo> DollarReturn(int invoice)
    {
        auto dm = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenReturn(-1);
        dm->SetCustomerID(DollarCustomer);
        dm->SetInvoiceDate(March9);
        dm->SetInvoiceID(invoice);
        dm->AddSourceLine(1);
        dm->SetLineQuantity(0, C("1"));
        return dm;
    }
    // A delivery order of six of item A (or what is given) on March 5, the clerk allowed
    // delivery orders.
    int SavedDelivery(const char* item = "A", const char* quantity = "6")
    {
        Exec(QStringLiteral("update USERS set DOC = 1, DOE = 1 where USERID = 1"));
        Commit();
        TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March5);
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, C(quantity));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    // A return of the given quantity of the source's first line, saved and committed.
    struct TSavedReturn {
        int Id;
        int GL;
    };
    TSavedReturn SavedReturn(int sourceID, const char* quantity)
    {
        auto dm = Return(sourceID);
        dm->AddSourceLine(1);
        dm->SetLineQuantity(0, C(quantity));
        dm->SaveAndCommit();
        return {dm->Header().ARRefundID, dm->Header().GLHistID};
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    Currency Stock(const char* item)
    {
        return Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'")
                        .arg(QString::fromLatin1(item)));
    }
    // The journal of a document as "account base prime" rows, sorted.
    QStringList JournalRows(int glHistID)
    {
        Commit();
        QStringList out;
        ExecSQLValues(Q(), QStringLiteral("select GLAccount, sum(BaseAmount), sum(PrimeAmount) from GLHist where "
                                          "GLHistID = ? group by 1 order by 1"),
                      {glHistID});
        for (; !Q().Eof(); Q().Next())
            out << Q().Fields(0).AsString() + QLatin1Char(' ') + Q().Fields(1).AsCurrency().ToString() +
                       QLatin1Char(' ') + Q().Fields(2).AsCurrency().ToString();
        Q().Close();
        return out;
    }

    // Every journal balances; every return line that brings stock back has its one history row
    // of its quantity; the inventory the returns debit is what their history rows are worth; no
    // sold line has more returned than was sold; each invoice owes its amount less its returns.
    void ExpectReturnsInStep()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
        EXPECT_EQ(Amount(QStringLiteral(
                      "select count(*) from ARRefDet d join Item i on i.ItemNo = d.ItemNo where i.ItemType = 0 and "
                      "not exists (select 1 from ItemHist h where h.ItemHistID = d.ItemHistID and h.TxType in ('C', 'CD') and "
                      "h.Quantity = d.Quantity * d.UnitRatio)")),
                  Currency());
        EXPECT_EQ(Amount(QStringLiteral("select count(*) from ItemHist h where h.TxType in ('C', 'CD') and not exists "
                                        "(select 1 from ARRefDet d where d.ItemHistID = h.ItemHistID)")),
                  Currency());
        EXPECT_EQ(Amount(QStringLiteral("select coalesce(sum(g.BaseAmount), 0) from GLHist g join ARRefund r on "
                                        "r.GLHistID = g.GLHistID where g.GLAccount = '1301'")),
                  Amount(QStringLiteral("select coalesce(sum(cast(Quantity * Cost as numeric(18, 4))), 0) from ItemHist "
                                        "where TxType in ('C', 'CD')")));
        EXPECT_EQ(Amount(QStringLiteral("select count(*) from ARInvDet s where s.Quantity * s.UnitRatio < (select "
                                        "coalesce(sum(d.Quantity * d.UnitRatio), 0) from ARRefDet d where d.INVDO = "
                                        "s.ARInvoiceID and d.InvoiceSeq = s.Seq)")),
                  Currency());
        EXPECT_EQ(Amount(QStringLiteral("select count(*) from ARInv a where a.DeliveryOrder = 0 and a.Owing <> "
                                        "a.InvoiceAmount - (select coalesce(sum(r.InvoiceAmount), 0) from ARRefund r "
                                        "where r.ARInvoiceID = a.ARInvoiceID) - coalesce((select sum(p.PaymentAmount) "
                                        "from ARInvPmt p where p.ARInvoiceID = a.ARInvoiceID), 0)")),
                  Currency());
        // The receivable holds what the invoices still owe.
        EXPECT_EQ(Balance(Accounts::Receivable),
                  Amount(QStringLiteral("select coalesce(sum(Owing), 0) from ARInv where DeliveryOrder = 0")));
    }
};

} // namespace

// Four of ten returned from an invoice with a line discount and a cash discount: the discount
// and the tax come back in proportion, the goods at their sale's cost.
// An item without units or taxes of its own sold on a taxed line: the returned line keeps the
// invoice line's description and tax, and takes the tax back.
TEST_F(SalesReturnTest, ALineOfAnItemWithoutAUnitIsReturnedWithTheTaxesTheInvoiceCharged)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT, COGSGLACCNT) select 'N', 'Tanpa satuan', 0, "
                        "INVENTORYGLACCNT, COGSGLACCNT from ITEM where ITEMNO = 'A'"));
    Commit();
    TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
    sale.ConnectDatabase();
    sale.OpenInvoice(-1);
    sale.SetCustomerID(Customer);
    sale.SetInvoiceDate(March5);
    sale.CheckStockAtSave = false;
    const int s = sale.AppendLine(QStringLiteral("N"));
    sale.SetLineQuantity(s, C("2"));
    sale.SetLinePrice(s, C("1000"));
    sale.SetLineTaxCodes(s, QStringLiteral("P"));
    sale.SetLineDescription(s, QStringLiteral("Barang curah"));
    sale.SaveAndCommit();
    ASSERT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(sale.Header().ARInvoiceID)), C("2200"));
    auto dm = Return(sale.Header().ARInvoiceID);
    const int i = dm->AddSourceLine(dm->SourceLines().at(0).Seq, false, false);
    dm->SetLineQuantity(i, C("1"));
    EXPECT_EQ(dm->Line(i).TaxCodes, QStringLiteral("P"));
    EXPECT_EQ(dm->Line(i).Description, QStringLiteral("Barang curah"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("100"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("1100"));
}

// A line's tax codes are the company's own: a letter no tax has is refused by name and the line
// keeps what it had; small letters are taken as capitals and a letter twice counts once.
TEST_F(SalesReturnTest, ALinesTaxCodesAreCheckedAgainstTheCompanysTaxes)
{
    auto dm = Return(Sale({{"A", "2", "1000", ""}}));
    const int i = dm->AppendLine(QStringLiteral("A"));
    struct Case {
        const char* typed;
        const char* error; // empty: taken
        const char* kept;
    };
    for (const Case& c : {Case{"PX", "'X' is invalid for tax code", "P"}, Case{"Q", "'Q' is invalid for tax code", "P"},
                          Case{"pp", "", "P"}, Case{"", "", ""}}) {
        dm->SetLineTaxCodes(i, QStringLiteral("P"));
        QString error;
        try {
            dm->SetLineTaxCodes(i, QString::fromLatin1(c.typed));
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.typed;
        EXPECT_EQ(dm->Line(i).TaxCodes, QString::fromLatin1(c.kept)) << c.typed;
    }
}

TEST_F(SalesReturnTest, AReturnTakesBackItsShareOfDiscountsAndTaxes)
{
    const int invoice = Sale({{"A", "10", "5000", "10"}}, "1000");
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(invoice)), C("48400"));
    auto dm = Return(invoice);
    const std::vector<TCreditMemoSourceLine> source = dm->SourceLines();
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0].Remaining, C("10"));
    const int i = dm->AddSourceLine(source[0].Seq);
    EXPECT_EQ(dm->Line(i).Quantity, C("10"));
    dm->SetLineQuantity(i, C("4"));
    const TCreditMemoHeader& h = dm->Header();
    EXPECT_EQ(dm->Line(i).Amount, C("18000"));
    EXPECT_EQ(h.Subtotal, C("18000"));
    EXPECT_EQ(h.CashDiscount, C("400"));      // 1,000 x 18,000 / 45,000
    EXPECT_EQ(h.Tax1Amount, C("1760"));       // 10% of 18,000 less its 400
    EXPECT_EQ(h.InvoiceAmount, C("19360"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    const int id = dm->Header().ARRefundID;
    dm.reset();

    // The goods come back at the average of the sale's day: 340,000 / 110 a unit.
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1201 -19360 -19360"),
                                            QStringLiteral("1301 12363.6364 12363.6364"),
                                            QStringLiteral("2201 1760 1760"),
                                            QStringLiteral("4101 20000 20000"),
                                            QStringLiteral("4201 -2000 -2000"),
                                            QStringLiteral("4301 -400 -400"),
                                            QStringLiteral("5101 -12363.6364 -12363.6364")}));
    EXPECT_EQ(Stock("A"), C("104"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), C("29040"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARRefund where ARRefundID = %1").arg(id)), C("19360"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where TxType = 'C' and InvoiceID = %1").arg(id)), C("1"));
    // Sold and taken back a unit for 4,500 less a hundred of the cash discount: the line stores
    // what it gives back a unit for, as the sold line stores what it sold one for.
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARRefDet where ARRefundID = %1").arg(id)), C("4400"));
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOSTBASE from ARRefDet where ARRefundID = %1").arg(id)), C("4400"));
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARInvDet where ARInvoiceID = %1").arg(invoice)), C("4400"));
    ExpectReturnsInStep();
}

// What can come back of a sold line is what was sold less what earlier returns took, and a
// return that asks for more is refused.
TEST_F(SalesReturnTest, NoMoreComesBackThanWasSoldLessEarlierReturns)
{
    const int invoice = Sale({{"A", "10", "5000", ""}, {"B", "3", "2000", ""}});
    auto first = Return(invoice);
    const int a = first->AddSourceLine(1);
    first->SetLineQuantity(a, C("6"));
    EXPECT_EQ(MessageOf([&] { first->SetLineQuantity(a, C("11")); }),
              Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    EXPECT_EQ(first->Line(a).Quantity, C("6"));
    // A second line of the same sold line shares what is left.
    const int again = first->AddSourceLine(1);
    EXPECT_EQ(first->Line(again).Quantity, C("4"));
    first->DeleteLine(again);
    first->SaveAndCommit();
    first.reset();

    auto second = Return(invoice);
    std::vector<TCreditMemoSourceLine> lines = second->SourceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Remaining, C("4"));
    EXPECT_EQ(lines[1].Remaining, C("3"));
    const int b = second->AddSourceLine(1);
    EXPECT_EQ(second->Line(b).Quantity, C("4"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(b, C("4.0001")); }),
              Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    second->SaveAndCommit();
    second.reset();

    auto third = Return(invoice);
    EXPECT_EQ(third->SourceLines()[0].Remaining, Currency());
    const int c = third->AddSourceLine(1);
    EXPECT_EQ(third->Line(c).Quantity, Currency());
    EXPECT_EQ(MessageOf([&] { third->SetLineQuantity(c, C("1")); }),
              Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    EXPECT_EQ(MessageOf([&] { third->SaveReturn(); }), MSG_GROUP_ZERO_QTY.Text());
    third.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), C("2"));
    EXPECT_EQ(Stock("A"), C("110"));
    ExpectReturnsInStep();
}

// Two clerks on two attachments: while one has posted a return and not committed, the other
// cannot return against the same invoice; once committed, the other sees what is left.
TEST_F(SalesReturnTest, TwoClerksCannotReturnTheSameGoodsTwice)
{
    const int invoice = Sale({{"A", "5", "5000", ""}});
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Return(invoice);
    first->AddSourceLine(1);
    ASSERT_TRUE(first->SaveReturn());       // posted, not committed

    auto second = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, otherDb.get());
    second->ConnectDatabase();
    second->OpenReturn(-1);
    second->SetCustomerID(Customer);
    second->SetInvoiceDate(March9);
    const QString number = Read(QStringLiteral("select 0 from RDB$DATABASE")).ToString(), invoiceNo =
        SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = ?"), {invoice});
    (void)number;
    EXPECT_EQ(MessageOf([&] { second->SetInvoiceID(invoice); }),
              Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {invoiceNo}));
    EXPECT_EQ(second->Header().ARInvoiceID, 0);

    first->SaveAndCommit();
    first.reset();
    second->SetInvoiceID(invoice);
    const int i = second->AddSourceLine(1);
    EXPECT_EQ(second->Line(i).Quantity, Currency());
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(i, C("1")); }),
              Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Stock("A"), C("110"));
    ExpectReturnsInStep();
}

// A stored return changed posts what a new return of its final content posts; deleted through
// the list it takes back everything it posted.
TEST_F(SalesReturnTest, ChangeAndDeletionTakeBackExactlyWhatWasPosted)
{
    const int invoice = Sale({{"A", "10", "5000", ""}, {"B", "4", "2000", "5"}});
    const Currency owingBefore = Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice));
    auto dm = Return(invoice);
    dm->AddSourceLine(1);
    dm->SetLineQuantity(0, C("3"));
    dm->AddSourceLine(2);
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Stock("A"), C("103"));
    EXPECT_EQ(Stock("B"), C("50"));

    auto edit = Return(0, nullptr, id);
    edit->SetLineQuantity(0, C("2"));
    edit->DeleteLine(1);
    edit->SaveAndCommit();
    edit.reset();
    const QStringList changed = JournalRows(gl);

    auto fresh = Return(invoice);
    fresh->AddSourceLine(1);
    EXPECT_EQ(fresh->Line(0).Quantity, C("8"));
    fresh->SetLineQuantity(0, C("2"));
    fresh->SaveAndCommit();
    const int gl2 = fresh->Header().GLHistID;
    const int id2 = fresh->Header().ARRefundID;
    fresh.reset();
    EXPECT_EQ(changed, JournalRows(gl2));
    EXPECT_EQ(Stock("A"), C("104"));
    EXPECT_EQ(Stock("B"), C("46"));
    ExpectReturnsInStep();

    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 2u);
    QString asked;
    list.OnMsgConfirmDelete = [&](const QString& text) {
        asked = text;
        return true;
    };
    EXPECT_TRUE(list.DeleteReturn(id));
    EXPECT_TRUE(asked.contains(QStringLiteral("?")));
    EXPECT_TRUE(list.DeleteReturn(id2));
    EXPECT_EQ(list.Rows().size(), 0u);
    EXPECT_EQ(Stock("A"), C("100"));
    EXPECT_EQ(Stock("B"), C("46"));
    EXPECT_TRUE(JournalRows(gl).isEmpty());
    EXPECT_TRUE(JournalRows(gl2).isEmpty());
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), owingBefore);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefDet")), Currency());
    ExpectReturnsInStep();
}

// A save that fails after the header and lines were written stores nothing; the return stays in
// the module and saves once the fault is mended.
TEST_F(SalesReturnTest, AReturnFailingHalfWayStoresNothing)
{
    const int invoice = Sale({{"A", "10", "5000", ""}}, "500");
    auto dm = Return(invoice);
    dm->AddSourceLine(1);
    dm->SetLineQuantity(0, C("2"));
    // The term discount's default account is gone: the journal cannot be built, after the
    // return's rows are written.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
    Commit();
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Format(ReturnText::NO_TERM_DISCOUNT_ACCOUNT.Text(), {QStringLiteral("Sales Discount"), STR_CURRENCY.Text()}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefDet")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where TxType = 'C'")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), C("54450"));
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')"));
    Commit();
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Stock("A"), C("102"));
    ExpectReturnsInStep();
}

// Goods come back at the cost their sale took them out at: under first in, first out the sale
// of 105 took 100 at 3,000 and 5 at 4,000; under average costing the average of the day.
TEST_F(SalesReturnTest, GoodsComeBackAtTheCostOfTheirSale)
{
    struct Case {
        const char* Method;
        const char* UnitCost;
        const char* Inventory;
    } const cases[] = {
        {"FIFO", "3047.6190", "15238.0950"},      // 320,000 / 105, times 5
        {"AVERAGE", "3090.9091", "15454.5455"},   // 340,000 / 110, times 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Method);
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QString::fromLatin1(c.Method)));
        Exec(QStringLiteral("delete from ARRefDet"));
        Exec(QStringLiteral("delete from ARRefund"));
        Commit();
        const int invoice = Sale({{"A", "105", "5000", ""}});
        const auto [id, gl] = SavedReturn(invoice, "5");
        EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where TxType = 'C' and InvoiceID = %1").arg(id)),
                  C(c.UnitCost));
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C(c.Inventory));
        EXPECT_EQ(JournalAmount(gl, Accounts::COGS), -C(c.Inventory));
        // The line stores what it takes a unit back for, whatever the goods cost.
        EXPECT_EQ(Read(QStringLiteral("select ItemCost from ARRefDet where ARRefundID = %1").arg(id)), C("5000"));
        // Stock and history removed again for the next case.
        TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        EXPECT_TRUE(list.DeleteReturn(id));
        EXPECT_TRUE(JournalRows(gl).isEmpty());
        TdmARInvoices invoices(nullptr, false, 1, nullptr, Db.get());
        invoices.ConnectDatabase();
        EXPECT_TRUE(invoices.DeleteInvoice(invoice));
        EXPECT_EQ(Stock("A"), C("110"));
    }
}

// Refusals of the header and of saving: the customer is fixed once an invoice is chosen, the
// invoice once lines are entered, a return dated before its invoice or with nothing to return
// is not saved, and the prices of a delivery order's return stay 0.
TEST_F(SalesReturnTest, RefusalsStoreNothing)
{
    const int invoice = Sale({{"A", "2", "5000", ""}});
    auto dm = Return(invoice);
    EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(DollarCustomer); }),
              Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_CUSTOMERS.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()}));
    dm->AddSourceLine(1);
    EXPECT_EQ(MessageOf([&] { dm->SetInvoiceID(0); }), Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->AddSourceLine(99); }), ReturnText::LINE_NOT_IN_INVOICE.Text());
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, Currency()); }), MSG_GROUP_ZERO_QTY.Text());
    dm->SetInvoiceDate(EncodeDate(2026, 3, 1));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }),
              Format(ReturnText::BEFORE_INVOICE_DATE.Text(), {STR_DATE.Text(), QStringLiteral("5/3/2026")}));
    dm->SetInvoiceDate(March9);
    dm->SetCashDiscount(C("20000"));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), Currency());
    // Another customer's invoice is not offered nor taken.
    auto other = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, Db.get());
    other->ConnectDatabase();
    other->OpenReturn(-1);
    other->SetCustomerID(DollarCustomer);
    EXPECT_TRUE(other->InvoiceChoices().empty());
    EXPECT_EQ(MessageOf([&] { other->SetInvoiceID(invoice); }), ReturnText::INVOICE_NOT_EXIST.Text());
    // A return without a customer names the field as the window does.
    auto nobody = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, Db.get());
    nobody->ConnectDatabase();
    nobody->OpenReturn(-1);
    nobody->SetInvoiceDate(March9);
    EXPECT_EQ(MessageOf([&] { nobody->SaveReturn(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMERS.Text()}));
}

// Sales, returns, changes and deletions at random by two attachments, one of which sometimes
// keeps its return posted and uncommitted while the other tries the same invoice.
TEST_F(SalesReturnTest, RandomSalesAndReturnsKeepBooksAndHistoryInStep)
{
    QRandomGenerator rnd(4931);
    auto otherDb = testsupport::OpenCompany(Company.Path());
    TIBDatabase* dbs[2] = {Db.get(), otherDb.get()};
    std::vector<int> invoices;
    std::vector<int> returns;
    std::map<QString, Currency> expected = {{QStringLiteral("A"), C("110")}, {QStringLiteral("B"), C("50")}};
    auto quantity = [&](int max) { return Currency(int(rnd.bounded(max)) + 1); };
    auto returnedOf = [&](const char* item) {
        return Read(QStringLiteral("select coalesce(sum(d.Quantity * d.UnitRatio), 0) from ARRefDet d where d.ItemNo = '%1'")
                        .arg(QString::fromLatin1(item)));
    };
    auto soldOf = [&](const char* item) {
        return Read(QStringLiteral("select coalesce(sum(d.Quantity * d.UnitRatio), 0) from ARInvDet d where d.ItemNo = '%1'")
                        .arg(QString::fromLatin1(item)));
    };
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        const int action = int(rnd.bounded(10));
        TIBDatabase* db = dbs[rnd.bounded(2)];
        if (invoices.empty() || action < 3) {
            const QByteArray a = QByteArray::number(int(rnd.bounded(5)) + 1);
            const QByteArray b = QByteArray::number(int(rnd.bounded(3)) + 1);
            invoices.push_back(Sale({{"A", a.constData(), "5000", rnd.bounded(2) ? "10" : ""},
                                     {"B", b.constData(), "2000", ""}},
                                    rnd.bounded(2) ? "300" : "0", db));
        } else if (returns.empty() || action < 7) {
            const int invoice = invoices[rnd.bounded(int(invoices.size()))];
            auto dm = Return(invoice, db);
            for (const TCreditMemoSourceLine& s : dm->SourceLines()) {
                if (s.Remaining.Raw() <= 0 || rnd.bounded(3) == 0)
                    continue;
                const int i = dm->AddSourceLine(s.Seq);
                const int max = int(s.Remaining.ToDouble());
                dm->SetLineQuantity(i, quantity(max));
                // Now and then more than is left: refused, the line unchanged.
                if (rnd.bounded(4) == 0)
                    EXPECT_NE(MessageOf([&] { dm->SetLineQuantity(i, s.Remaining + Currency(1)); }),
                              QStringLiteral("<no error>"));
            }
            if (dm->LineCount() == 0)
                continue;
            if (rnd.bounded(3) == 0) {
                // Posted and not committed: the other attachment is refused the invoice.
                ASSERT_TRUE(dm->SaveReturn());
                TIBDatabase* other = db == dbs[0] ? dbs[1] : dbs[0];
                auto rival = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, other);
                rival->ConnectDatabase();
                rival->OpenReturn(-1);
                rival->SetCustomerID(Customer);
                EXPECT_NE(MessageOf([&] { rival->SetInvoiceID(invoice); }), QStringLiteral("<no error>"));
                rival.reset();
            }
            dm->SaveAndCommit();
            returns.push_back(dm->Header().ARRefundID);
        } else if (action < 9) {
            const int id = returns[rnd.bounded(int(returns.size()))];
            auto dm = Return(0, db, id);
            const int i = int(rnd.bounded(dm->LineCount()));
            if (dm->LineCount() > 1 && rnd.bounded(2) == 0)
                dm->DeleteLine(i);
            else
                MessageOf([&] { dm->SetLineQuantity(i, quantity(3)); });
            dm->SaveAndCommit();
        } else {
            const size_t k = rnd.bounded(int(returns.size()));
            TdmCreditMemos list(nullptr, 1, nullptr, db);
            list.FilterByDate = false;
            list.ConnectDatabase();
            EXPECT_TRUE(list.DeleteReturn(returns[k]));
            returns.erase(returns.begin() + long(k));
        }
        for (const char* item : {"A", "B"})
            EXPECT_EQ(Stock(item), expected[QString::fromLatin1(item)] - soldOf(item) + returnedOf(item)) << item;
    }
    otherDb.reset();
    // The run did return goods: returns stand, and the deletions left some.
    EXPECT_GT(Read(QStringLiteral("select count(*) from ARRefDet")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), Currency(int(returns.size())));
    ExpectReturnsInStep();
}

// A return of a delivery order brings the goods back at the cost they left with, out of goods in
// transit; its prices stay 0 and what invoices billed of the delivery cannot come back through it.
TEST_F(SalesReturnTest, ADeliveryOrderReturnTakesGoodsBackOutOfTransit)
{
    const int deliveryID = SavedDelivery();
    auto dm = Return(deliveryID);
    EXPECT_TRUE(dm->Header().SourceIsDO);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).Quantity, C("6"));
    EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, C("100")); }), Format(ReturnText::PRICE_LOCKED.Text(), {STR_UNITPRICE.Text()}));
    dm->SetLineQuantity(i, C("2"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1301 6181.8182 6181.8182"),
                                            QStringLiteral("1302 -6181.8182 -6181.8182")}));
    EXPECT_EQ(Stock("A"), C("106"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where TxType = 'CD'")), C("1"));
    auto again = Return(deliveryID);
    EXPECT_EQ(again->SourceLines()[0].Remaining, C("4"));
    again.reset();
    ExpectReturnsInStep();
}

// The return's number: a quote is refused as the character numbers may not hold, a number longer
// than the column as too long; neither stores anything. Text of every kind in the other fields
// (quotes, non-Latin letters, characters outside the basic plane, the fields' full lengths) is
// stored as typed.
TEST_F(SalesReturnTest, TheNumberRefusesAQuoteAndTheOtherFieldsKeepWhatWasTyped)
{
    const int invoice = Sale({{"A", "2", "5000", ""}});
    auto dm = Return(invoice);
    dm->AddSourceLine(1);
    dm->EnteredNo = QStringLiteral("R'1");
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }),
              Format(SValidateField.Text(), {Str_Number.Text(), QStringLiteral("'")}));
    dm->EnteredNo = QString(31, QLatin1Char('9'));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), MSG_ERROR_NUMBER_TOOLONG.Text());
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), Currency());
    EXPECT_EQ(Stock("A"), C("108"));

    const QString number = QString(30, QChar(0x0416));
    const QString description = QStringLiteral("'; drop table ARREFUND; -- \"x\" %s %1 \\ ") +
                                QString(1000, QChar(0x00E9)) + QStringLiteral("\U0001F600\U0001F600");
    const QString taxNo = QString(49, QChar(0x4E2D)) + QLatin1Char('\'');
    dm->EnteredNo = number;
    dm->SetDescription(description);
    dm->SetTaxNo(taxNo);
    dm->SaveAndCommit();
    dm.reset();
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from ARRefund")), number);
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from ARRefund")), description);
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select TAXNO from ARRefund")), taxNo);
    EXPECT_EQ(Stock("A"), C("110"));
    ExpectReturnsInStep();
}

// A sale in boxes returned partly in pieces under first in, first out: the limit counts pieces,
// the price is the box price per piece, the goods come back at the pieces' cost, and the journal
// is what a hand computation gives.
TEST_F(SalesReturnTest, BoxesSoldComeBackAsPiecesAtTheirShareOfPriceAndCost)
{
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'FIFO'"));
    Commit();
    const int invoice = [&] {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March5);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineUnit(i, QStringLiteral("BOX"));
        dm.SetLineQuantity(i, C("2"));
        dm.SetLinePrice(i, C("40000"));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }();
    EXPECT_EQ(Stock("A"), C("90"));
    auto dm = Return(invoice);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(i).Quantity, C("2"));
    dm->SetLineUnit(i, QStringLiteral("PCS"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, C("21")); }),
              Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    dm->SetLineQuantity(i, C("15"));
    EXPECT_EQ(dm->Line(i).Amount, C("60000"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Stock("A"), C("105"));
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1201 -66000 -66000"), QStringLiteral("1301 45000 45000"),
                                            QStringLiteral("2201 6000 6000"), QStringLiteral("4101 60000 60000"),
                                            QStringLiteral("5101 -45000 -45000")}));
    auto rest = Return(invoice);
    EXPECT_EQ(rest->SourceLines().at(0).Remaining, C("0.5"));
    rest.reset();
    ExpectReturnsInStep();
}

// A change of a stored return that fails half-way leaves the stored return as it was (rows,
// journal, history, owing); once the fault is mended the same change saves as a fresh return
// of that content would.
TEST_F(SalesReturnTest, AChangeFailingHalfWayLeavesTheStoredReturnAsItWas)
{
    const int invoice = Sale({{"A", "10", "5000", ""}}, "500");
    const auto [id, gl] = SavedReturn(invoice, "2");
    const QStringList journal = JournalRows(gl);
    const Currency owing = Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice));
    EXPECT_EQ(Stock("A"), C("102"));

    Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
    Commit();
    auto edit = Return(0, nullptr, id);
    edit->SetLineQuantity(0, C("5"));
    EXPECT_NE(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select QUANTITY from ARRefDet")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(JournalRows(gl), journal);
    EXPECT_EQ(Stock("A"), C("102"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), owing);
    EXPECT_EQ(edit->Line(0).Quantity, C("5"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')"));
    Commit();
    edit->SaveAndCommit();
    edit.reset();
    const QStringList changed = JournalRows(gl);
    EXPECT_EQ(Stock("A"), C("105"));

    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteReturn(id));
    auto fresh = Return(invoice);
    fresh->AddSourceLine(1);
    fresh->SetLineQuantity(0, C("5"));
    fresh->SaveAndCommit();
    EXPECT_EQ(JournalRows(fresh->Header().GLHistID), changed);
    fresh.reset();
    ExpectReturnsInStep();
}

// A stored return changed and posted by one clerk, not yet committed: another clerk can neither
// change nor delete it nor return against its invoice; once committed, the other clerk's stale
// copy is read again before any change, and what is left to return counts the change.
TEST_F(SalesReturnTest, AChangePostedByOneClerkIsNotOverwrittenByAnother)
{
    const int invoice = Sale({{"A", "6", "5000", ""}});
    const int id = SavedReturn(invoice, "2").Id;

    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Return(0, nullptr, id);
    auto second = Return(0, otherDb.get(), id);
    first->SetLineQuantity(0, C("5"));
    ASSERT_TRUE(first->SaveReturn());   // posted, not committed
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("6")); }), MSG_CANNOT_LOCKED.Text());
    {
        TdmCreditMemos list(nullptr, 1, nullptr, otherDb.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        EXPECT_NE(MessageOf([&] { list.DeleteReturn(id); }), QStringLiteral("<no error>"));
    }
    auto third = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, otherDb.get());
    third->ConnectDatabase();
    third->OpenReturn(-1);
    third->SetCustomerID(Customer);
    third->SetInvoiceDate(March9);
    EXPECT_NE(MessageOf([&] { third->SetInvoiceID(invoice); }), QStringLiteral("<no error>"));
    third.reset();
    first->SaveAndCommit();
    first.reset();

    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("6")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(second->Line(0).Quantity, C("5"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("6")); }), QStringLiteral("<no error>"));
    second->SaveAndCommit();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Stock("A"), C("110"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ARRefDet")), C("6"));
    ExpectReturnsInStep();
}

// The invoices a return may be made against: every invoice of the customer and the delivery
// orders with goods not yet billed; with only the outstanding invoices shown, an invoice while it
// owes something, and a delivery order still only while something of it is not billed.
TEST_F(SalesReturnTest, TheInvoicesOfferedFollowTheOutstandingSetting)
{
    const int owing = Sale({{"A", "1", "5000", ""}});
    const int paid = Sale({{"A", "1", "6000", ""}});
    // Paid: what a receipt leaves on the invoice.
    Exec(QStringLiteral("update ARINV set OWING = 0, OWINGDC = 0, ISOUTSTANDING = 0 where ARINVOICEID = %1").arg(paid));
    Commit();
    const int open = SavedDelivery("A", "2");
    const int billed = SavedDelivery("A", "2");
    int billing = 0;
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March9);
        dm.CopyDeliveryOrder(billed);
        dm.SetLinePrice(0, C("5000"));
        dm.SaveAndCommit();
        billing = dm.Header().ARInvoiceID;
    }
    testsupport::ScopedPreferences prefs;
    for (const bool outstandingOnly : {false, true}) {
        SCOPED_TRACE(outstandingOnly ? "outstanding invoices" : "all invoices");
        GetPreferenceData()->SalesReturnOutstandingOnly = outstandingOnly;
        auto dm = Return();
        std::vector<int> offered;
        for (const auto& c : dm->InvoiceChoices())
            offered.push_back(c.ARInvoiceID);
        std::vector<int> wanted{owing, open, billing};
        if (!outstandingOnly)
            wanted.insert(wanted.begin() + 1, paid);
        std::sort(offered.begin(), offered.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(offered, wanted);
    }
}

// Goods a delivery order's return brought back are not billed by an invoice of that delivery
// order: the invoice takes and allows only what was delivered less what came back, and then
// nothing is left in transit.
TEST_F(SalesReturnTest, WhatCameBackFromADeliveryOrderIsNotBilled)
{
    const int deliveryID = SavedDelivery();
    SavedReturn(deliveryID, "2");
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March9);
        dm.CopyDeliveryOrder(deliveryID);
        ASSERT_EQ(dm.LineCount(), 1);
        EXPECT_EQ(dm.Line(0).Quantity, C("4"));
        EXPECT_NE(MessageOf([&] { dm.SetLineQuantity(0, C("5")); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm.Line(0).Quantity, C("4"));
        dm.SetLinePrice(0, C("5000"));
        dm.SaveAndCommit();
    }
    auto again = Return(deliveryID);
    EXPECT_EQ(again->SourceLines().at(0).Remaining, Currency());
    again.reset();
    EXPECT_EQ(Stock("A"), C("106"));
    EXPECT_EQ(Balance(Accounts::GoodsInTransit), Currency());
    ExpectReturnsInStep();
}

// A return of a dollar invoice: the amounts in dollars, the home side at the invoice's rate, the
// goods at their home cost; the receivable in dollars and the dollar invoice's owing fall by the
// return.
TEST_F(SalesReturnTest, ADollarInvoiceReturnPostsAtTheInvoiceRate)
{
    const int invoice = DollarSale("3", "10.3333", "15250");
    const Currency owing = Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice));
    auto dm = DollarReturn(invoice);
    EXPECT_EQ(dm->Header().Rate, C("15250"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("10.3333"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    // 10.3333 dollars at 15,250 = 157,582.8250 rupiah; one of 110 at the day's average of
    // 340,000 / 110, in dollars at the same rate (as the sale posts its lines).
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1202 -157582.825 -10.3333"),
                                            QStringLiteral("1301 3090.9091 0.2027"),
                                            QStringLiteral("4101 157582.825 10.3333"),
                                            QStringLiteral("5101 -3090.9091 -0.2027")}));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), owing - C("10.3333"));
    EXPECT_EQ(Stock("A"), C("108"));
    // The line's unit comes back for 10.3333 dollars, 157,582.825 rupiah.
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARRefDet where ARRefundID = (select max(ARRefundID) from "
                                  "ARRefund)")),
              C("10.3333"));
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOSTBASE from ARRefDet where ARRefundID = (select max(ARRefundID) from "
                                  "ARRefund)")),
              C("157582.825"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A taxed return of a dollar invoice takes back what the invoice charged where it charged it:
// the dollars before tax off the dollar receivable, the tax in rupiah off the rupiah one. The
// invoice's owing, its owing at a date and the customer's balances agree with the receivables.
TEST_F(SalesReturnTest, ATaxedDollarReturnTakesBackItsDollarsAndItsRupiahTaxWhereTheInvoiceChargedThem)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    const int invoice = DollarSale("3", "10", "15000", "0", true);
    auto dm = DollarReturn(invoice);
    EXPECT_EQ(dm->Header().InvoiceAmount, C("11"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1201 -15000 -15000"), QStringLiteral("1202 -150000 -10"),
                                            QStringLiteral("1301 3090.9091 0.2061"), QStringLiteral("2201 15000 15000"),
                                            QStringLiteral("4101 150000 10"), QStringLiteral("5101 -3090.9091 -0.2061")}));
    // Each reading: in dollars, then the tax part in rupiah.
    const auto both = [&](const QString& from, const char* prime, const char* tax) {
        EXPECT_EQ(Read(QStringLiteral("select %1 from %2").arg(QLatin1String(prime), from)), C("20")) << qPrintable(from);
        EXPECT_EQ(Read(QStringLiteral("select %1 from %2").arg(QLatin1String(tax), from)), C("30000")) << qPrintable(from);
    };
    both(QStringLiteral("ARInv where ARInvoiceID = %1").arg(invoice), "OWING", "OWINGDC");
    both(QStringLiteral("OWING_SI('2026-03-09', %1)").arg(invoice), "OWING", "OWINGDC");
    both(QStringLiteral("GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-01')").arg(DollarCustomer), "AMOUNT", "OTHERAMOUNT");
    EXPECT_EQ(Read(QStringLiteral("select OWING from OWING_SI('2026-03-08', %1)").arg(invoice)), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from OWING_SI('2026-03-08', %1)").arg(invoice)), C("45000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PrimeAmount) from GLHist where PersonID = %1 and GLAccount = '%2'").arg(DollarCustomer).arg(Accounts::DollarReceivable)),
              C("20"));
    EXPECT_EQ(Read(QStringLiteral("select sum(BaseAmount) from GLHist where PersonID = %1 and GLAccount = '%2'").arg(DollarCustomer).arg(Accounts::Receivable)),
              C("30000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Half of a dollar invoice with a cash discount comes back: its share of the discount goes back
// to the home currency's term discount account, an account of rupiah, in rupiah on both sides.
TEST_F(SalesReturnTest, ADollarReturnsCashDiscountIsPostedInRupiahOnTheHomeTermDiscountAccount)
{
    auto dm = DollarReturn(DollarSale("2", "10", "15000", "2"));
    EXPECT_EQ(dm->Header().CashDiscount, C("1"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    // 10 dollars less the dollar of discount, at 15,000; the unit of 110 at the day's average of
    // 340,000 / 110, in dollars at the same rate.
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1202 -135000 -9"),
                                            QStringLiteral("1301 3090.9091 0.2061"),
                                            QStringLiteral("4101 150000 10"),
                                            QStringLiteral("4301 -15000 -15000"),
                                            QStringLiteral("5101 -3090.9091 -0.2061")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks return goods of two invoices at once, both proposed the same number: the second
// save, while the first is posted and not committed, is refused with its own message and stores
// nothing; with another number typed it saves. A typed number another return has is refused
// the same way.
TEST_F(SalesReturnTest, TwoReturnsSavedAtOnceDoNotShareANumber)
{
    const int one = Sale({{"A", "2", "5000", ""}});
    const int two = Sale({{"B", "2", "2000", ""}});
    const int three = Sale({{"B", "1", "2000", ""}});
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Return(one);
    auto second = Return(two, otherDb.get());
    first->AddSourceLine(1);
    second->AddSourceLine(1);
    ASSERT_TRUE(first->SaveReturn());
    const QString number = first->Header().InvoiceNo;
    const QString taken =
        Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')});
    second->EnteredNo = number;
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), taken);
    EXPECT_TRUE(second->IsNew());
    first->SaveAndCommit();
    first.reset();
    second->EnteredNo = number + QStringLiteral("-B");
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    second.reset();

    auto third = Return(three, otherDb.get());
    third->AddSourceLine(1);
    third->EnteredNo = number;
    EXPECT_EQ(MessageOf([&] { third->SaveAndCommit(); }), taken);
    EXPECT_TRUE(third->IsNew());
    third.reset();
    otherDb.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund")), C("2"));
    EXPECT_EQ(Stock("A"), C("110"));
    EXPECT_EQ(Stock("B"), C("49"));
    ExpectReturnsInStep();
}

// The commit of a posted return is refused twice, by the server and then by its next number's
// row that another clerk holds beyond the moment it waits: nothing of it is stored (nor the
// invoice of no value a return without invoice makes), the series still proposes its number, the
// module holds it as new with what the clerk entered, and the save after that stores it once. A
// stored return changed and refused the same way keeps what is stored; saved again, the change
// is stored once.
TEST_F(SalesReturnTest, AReturnWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    const int sale = Sale({{"A", "10", "5000", ""}});
    SavedReturn(sale, "1");
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 5");
    auto rows = [&](const char* table) { return Read(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))); };
    for (const bool withoutInvoice : {false, true}) {
        SCOPED_TRACE(withoutInvoice ? "without invoice" : "from an invoice");
        const Currency returns = rows("ARRefund"), lines = rows("ARRefDet"), invoices = rows("ARInv"), stock = Stock("A");
        auto dm = Return(withoutInvoice ? 0 : sale);
        int told = 0;
        dm->OnConfirmCreateSI = [&](const QString&) {
            ++told;
            return true;
        };
        if (withoutInvoice) {
            dm->SetWithoutSI(true);
            const int i = dm->AppendLine(QStringLiteral("A"));
            dm->SetLineQuantity(i, C("2"));
            dm->SetLinePrice(i, C("5000"));
        } else {
            dm->AddSourceLine(1);
            dm->SetLineQuantity(0, C("2"));
        }
        const QString number = dm->EnteredNo;
        for (const bool numberingHeld : {false, true}) {
            SCOPED_TRACE(numberingHeld ? "numbering held" : "commit refused");
            if (numberingHeld) {
                testsupport::SecondUser other(Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = "
                                                                             "NextNumber where ModuleID = 5"));
                EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
                other.Commit();
            } else {
                testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
                EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            }
            EXPECT_EQ(rows("ARRefund"), returns);
            EXPECT_EQ(rows("ARRefDet"), lines);
            EXPECT_EQ(rows("ARInv"), invoices);
            EXPECT_EQ(Stock("A"), stock);
            EXPECT_EQ(SelectText(Q(), nextNumber), number);
            EXPECT_TRUE(dm->IsNew());
            EXPECT_TRUE(dm->IsModified());
            EXPECT_EQ(dm->LineCount(), 1);
            EXPECT_EQ(dm->EnteredNo, number);
            EXPECT_EQ(told, 0);
        }
        dm->SaveAndCommit();
        const int id = dm->Header().ARRefundID;
        EXPECT_FALSE(dm->IsNew());
        EXPECT_EQ(told, withoutInvoice ? 1 : 0);
        EXPECT_EQ(rows("ARRefund"), returns + Currency(1));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund where ARRefundID = %1 and InvoiceNo = '%2' and "
                                      "ARInvoiceID = %3").arg(id).arg(number).arg(dm->Header().ARInvoiceID)), C("1"));
        EXPECT_EQ(rows("ARRefDet"), lines + Currency(1));
        EXPECT_EQ(rows("ARInv"), invoices + Currency(withoutInvoice ? 1 : 0));
        EXPECT_EQ(Stock("A"), stock + C("2"));
        EXPECT_NE(SelectText(Q(), nextNumber), number);
        ExpectReturnsInStep();
        dm.reset();

        auto change = Return(0, nullptr, id);
        change->SetLineQuantity(0, C("3"));
        testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Stock("A"), stock + C("2"));
        EXPECT_FALSE(change->IsNew());
        EXPECT_TRUE(change->IsModified());
        EXPECT_EQ(change->Line(0).Quantity, C("3"));
        change->SaveAndCommit();
        EXPECT_EQ(rows("ARRefund"), returns + Currency(1));
        EXPECT_EQ(rows("ARRefDet"), lines + Currency(1));
        EXPECT_EQ(rows("ARInv"), invoices + Currency(withoutInvoice ? 1 : 0));
        EXPECT_EQ(Stock("A"), stock + C("3"));
        ExpectReturnsInStep();
        // A commit refused that carried no save leaves no change to the clerk's return either.
        testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_FALSE(change->IsModified());
        EXPECT_FALSE(change->IsNew());
        change->SaveAndCommit();
        EXPECT_EQ(rows("ARRefDet"), lines + Currency(1));
        EXPECT_EQ(Stock("A"), stock + C("3"));
    }
}

// The invoice that carries a return without invoice keeps the return's cash discount formula,
// also after a change; a save that stored the return sounds once, one with nothing to store is
// silent.
TEST_F(SalesReturnTest, TheCarryingInvoiceKeepsTheReturnsCashDiscountAndAStoredReturnSounds)
{
    auto dm = Return();
    int sounds = 0;
    dm->OnPlaySound = [&] { ++sounds; };
    dm->SetWithoutSI(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("2"));
    dm->SetLinePrice(i, C("5000"));
    dm->SetCashDiscPC(QStringLiteral("5"));
    // The return was opened before its template existed: it is stored with the template.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (870, 3, 'Retur')"));
    Commit();
    ASSERT_EQ(dm->Header().TemplateID, 0);
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from ARREFUND")), C("870"));
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1) << "nothing was changed";
    const int id = dm->Header().ARRefundID;
    const int carrier = dm->Header().ARInvoiceID;
    dm.reset();
    ASSERT_GT(carrier, 0);
    const auto formula = [&] {
        return testsupport::RowsOnFile(Company.Path(),
                                       QStringLiteral("select CASHDISCPC from ARINV where ARINVOICEID = %1").arg(carrier));
    };
    EXPECT_EQ(formula(), QStringList{QStringLiteral("5")});
    auto edit = Return(0, nullptr, id);
    edit->OnPlaySound = [&] { ++sounds; };
    edit->SetCashDiscPC(QStringLiteral("2+1"));
    edit->SaveAndCommit();
    EXPECT_EQ(sounds, 2);
    edit.reset();
    EXPECT_EQ(formula(), QStringList{QStringLiteral("2+1")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select CASHDISCPC from ARREFUND where ARREFUNDID = %1").arg(id)),
              QStringList{QStringLiteral("2+1")});
}

// A return without invoice: saving makes one sales invoice of no value to carry it, whose
// receivable then owes the return back; a change updates that invoice; deleting the return
// takes the invoice with it, unless a receipt already paid it.
TEST_F(SalesReturnTest, AReturnWithoutInvoiceIsCarriedByOneInvoiceOfNoValue)
{
    auto dm = Return();
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("A")); }), ReturnText::INVOICE_NOT_EXIST.Text());
    dm->SetWithoutSI(true);
    EXPECT_EQ(dm->ARAccountForSI(), QString(Accounts::Receivable));
    EXPECT_EQ(MessageOf([&] { dm->SetARAccountForSI(QString(Accounts::DollarReceivable)); }),
              Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SetRate(C("2")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_RATE.Text(), QStringLiteral("1")}));
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("2"));
    dm->SetLinePrice(i, C("5000"));
    EXPECT_EQ(MessageOf([&] { dm->SetWithoutSI(false); }), Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    QStringList told;
    dm->OnConfirmCreateSI = [&](const QString& text) {
        told << text;
        return true;
    };
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    const int carrier = dm->Header().ARInvoiceID;
    const QString number = dm->Header().InvoiceNo;
    dm.reset();
    ASSERT_GT(carrier, 0);
    EXPECT_EQ(told, QStringList{Format(ReturnText::CREATED.Text(), {ReturnText::SALES_INVOICE.Text(), number})});
    auto carrierRow = [&] {
        return testsupport::RowsOnFile(Company.Path(),
                                       QStringLiteral("select INVOICENO || '|' || INVFROMSR || '|' || ARACCOUNT || '|' || "
                                                      "cast(INVOICEAMOUNT as numeric(18, 2)) || '|' || cast(OWING as "
                                                      "numeric(18, 2)) from ARINV where ARINVOICEID = %1")
                                           .arg(carrier));
    };
    EXPECT_EQ(carrierRow(), QStringList{number + QStringLiteral("|1|1201|0.00|-11000.00")});
    EXPECT_EQ(Read(QStringLiteral("select WITHOUTSI from ARREFUND where ARREFUNDID = %1").arg(id)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1 and ITEMNO = '0'").arg(carrier)), C("1"));
    EXPECT_EQ(Stock("A"), C("112"));
    ExpectReturnsInStep();

    // A change keeps its carrying invoice and tells nothing again.
    told.clear();
    auto edit = Return(0, nullptr, id);
    EXPECT_TRUE(edit->Header().WithoutSI);
    edit->OnConfirmCreateSI = [&](const QString& text) {
        told << text;
        return true;
    };
    edit->SetLineQuantity(0, C("3"));
    edit->SaveAndCommit();
    EXPECT_EQ(edit->Header().ARInvoiceID, carrier);
    edit.reset();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where INVFROMSR = 1")), C("1"));
    EXPECT_EQ(carrierRow(), QStringList{number + QStringLiteral("|1|1201|0.00|-16500.00")});
    ExpectReturnsInStep();

    // Paid back by a receipt, the return stays.
    Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT) values (500, 'R-500', 10, 0)"));
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (500, 1, %1, -16500)")
             .arg(carrier));
    Commit();
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteReturn(id); }), Format(ReturnText::INVOICE_HAS_PAYMENTS.Text(), {number}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("1"));
    Exec(QStringLiteral("delete from ARINVPMT"));
    Exec(QStringLiteral("delete from ARPMT"));
    Commit();
    EXPECT_TRUE(list.DeleteReturn(id));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1").arg(carrier)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1").arg(carrier)), Currency());
    EXPECT_EQ(Stock("A"), C("110"));
    ExpectReturnsInStep();
}

// A grouped item comes back with its members: each member's quantity per group times the
// groups returned, at no price of its own; the members follow a change of the group's
// quantity, go with the group's line, a service member does not come back, and a member that
// cannot come back refuses the whole line.
TEST_F(SalesReturnTest, AGroupedItemComesBackWithItsMembers)
{
    for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('G', "
                          "'Paket', 3, 'SET', 12000, 'P')",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'S', 1, '')",
                          "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('H', 'Paket rusak', 3, 'SET')",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('H', 1, 'A', 1, 'KG')"})
        Exec(QString::fromLatin1(s));
    Commit();
    auto dm = Return();
    dm->SetWithoutSI(true);
    const int g = dm->AppendLine(QStringLiteral("G"));
    ASSERT_EQ(dm->LineCount(), 2);   // a service member does not come back
    dm->SetLinePrice(g, C("12000"));
    dm->SetLineQuantity(g, C("2"));
    struct Member {
        const char* Item;
        const char* Quantity;
    } const members[] = {{"A", "4"}};
    for (int k = 0; k < 1; ++k) {
        SCOPED_TRACE(k);
        const TCreditMemoLine& m = dm->Line(g + 1 + k);
        EXPECT_EQ(m.ItemNo, QString::fromLatin1(members[k].Item));
        EXPECT_EQ(m.Quantity, C(members[k].Quantity));
        EXPECT_EQ(m.BruttoUnitPrice, Currency());
        EXPECT_EQ(m.GroupSeq, dm->Line(g).Seq);
        EXPECT_TRUE(m.Description.startsWith(QStringLiteral("--")));
    }
    // A group whose member names a unit the member does not have is refused as a whole.
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("H")); }),
              Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
    EXPECT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->Header().Subtotal, C("24000"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || "
                                                     "coalesce(GROUPSEQ, 0) from ARREFDET where ARREFUNDID = %1 order by SEQ")
                                          .arg(id)),
              (QStringList{QStringLiteral("G|2|0"), QStringLiteral("A|4|1")}));
    EXPECT_EQ(Stock("A"), C("114"));
    ExpectReturnsInStep();
    // Read back, the group's line goes with its members.
    auto edit = Return(0, nullptr, id);
    ASSERT_EQ(edit->LineCount(), 2);
    EXPECT_EQ(edit->Line(1).GroupSeq, edit->Line(0).Seq);
    edit->SetLineQuantity(0, C("1"));
    EXPECT_EQ(edit->Line(1).Quantity, C("2"));
    edit->DeleteLine(0);
    EXPECT_EQ(edit->LineCount(), 0);
}

// A caller that copies returns from elsewhere takes a member whose group names a unit the member
// does not have in the member's first unit instead of refusing the grouped line.
TEST_F(SalesReturnTest, AMemberOfAnUnknownUnitComesBackInItsFirstUnitWhereTheCallerSaysSo)
{
    for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('H', 'Paket rusak', 3, 'SET')",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('H', 1, 'A', 3, 'KG')"})
        Exec(QString::fromLatin1(s));
    Commit();
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "refused");
        auto dm = Return();
        dm->IgnoreErrorUnitGrouping = ignore;
        dm->SetWithoutSI(true);
        if (!ignore) {
            EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("H")); }),
                      Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
            EXPECT_EQ(dm->LineCount(), 0);
            continue;
        }
        dm->AppendLine(QStringLiteral("H"));
        ASSERT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Line(1).ItemNo, QStringLiteral("A"));
        EXPECT_EQ(dm->Line(1).ItemUnit, QStringLiteral("PCS"));   // item A's first unit
        EXPECT_EQ(dm->Line(1).UnitRatio, C("1"));
        EXPECT_EQ(dm->Line(1).Quantity, C("3"));
    }
}

// A grouped line taken from an invoice brings back the members the invoice sold after it,
// linked to those lines, so no member comes back above what was sold.
TEST_F(SalesReturnTest, AGroupedLineFromAnInvoiceTakesItsMembersFromTheInvoiceLines)
{
    for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('G', 'Paket', 3, "
                          "'SET', 12000)",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')",
                          "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'B', 1, '')"})
        Exec(QString::fromLatin1(s));
    Commit();
    // Two groups sold: the group line brings its members' lines.
    const int invoice = Sale({{"G", "2", "12000", ""}});
    auto dm = Return(invoice);
    dm->AddSourceLine(1, false);
    ASSERT_EQ(dm->LineCount(), 3);
    EXPECT_EQ(dm->Line(1).InvoiceSeq, 2);
    EXPECT_EQ(dm->Line(2).InvoiceSeq, 3);
    dm->SetLineQuantity(0, C("2"));
    EXPECT_EQ(dm->Line(1).Quantity, C("4"));
    EXPECT_NE(MessageOf([&] { dm->SetLineQuantity(0, C("3")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(dm->Line(1).Quantity, C("4"));
    dm->SetLineQuantity(0, C("1"));
    dm->SaveAndCommit();
    dm.reset();
    // Goods come back at their sale's cost and books stay in step.
    ExpectReturnsInStep();
    EXPECT_EQ(Stock("A"), C("108"));
    EXPECT_EQ(Stock("B"), C("49"));
}

// An item kept by serial number comes back with the numbers its sale took out: the numbers
// offered are those the invoice line sold, an unknown one is refused, the line must hold one
// for each unit, a number already in stock cannot come back again, and deleting the return
// takes its numbers out of stock once more.
TEST_F(SalesReturnTest, SerialNumbersComeBackWithTheirLine)
{
    for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, UNITPRICE) values "
                          "('N', 'Mesin', 0, 'PCS', 1, 1, 900)",
                          "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                          "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'N', 3, 0, 0, 2026, 1, "
                          "'P', '2026-01-05', 500, 500, 1, 1, 99)",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'SN1', 'N', 0)",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (2, 'SN2', 'N', 0)",
                          "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (3, 'SN3', 'N', 0)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-8, 1, 1, 1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-8, 2, 1, 1)",
                          "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-8, 3, 1, 1)"})
        Exec(QString::fromLatin1(s));
    Commit();
    int invoice = 0;
    {
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        sale.ConnectDatabase();
        sale.OpenInvoice(-1);
        sale.SetCustomerID(Customer);
        sale.SetInvoiceDate(March5);
        const int i = sale.AppendLine(QStringLiteral("N"));
        sale.SetLineQuantity(i, C("2"));
        sale.SetLineSerialNumbers(i, {TARInvoiceSerial{0, QStringLiteral("SN1"), Currency(1)},
                                      TARInvoiceSerial{0, QStringLiteral("SN2"), Currency(1)}});
        sale.SaveAndCommit();
        invoice = sale.Header().ARInvoiceID;
    }
    auto snStock = [&](int snID) {
        return Read(QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = %1").arg(snID));
    };
    auto dm = Return(invoice);
    dm->AddSourceLine(1);
    ASSERT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(dm->ReturnableSerialNumbers(0), (QStringList{QStringLiteral("SN1"), QStringLiteral("SN2")}));
    EXPECT_EQ(MessageOf([&] { dm->SetLineSerialNumbers(0, {QStringLiteral("SN9")}); }),
              STR_SNNOTFOUND.Text() + QStringLiteral(": SN9"));
    dm->SetLineSerialNumbers(0, {QStringLiteral("SN1")});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("N")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = 1 and ITEMHISTID > 0")), Currency());
    // The third number was never sold: it is in stock and cannot come back.
    dm->SetLineSerialNumbers(0, {QStringLiteral("SN1"), QStringLiteral("SN3")});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(ReturnText::SN_IN_STOCK.Text(), {QStringLiteral("SN3")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), Currency());
    dm->SetLineSerialNumbers(0, {QStringLiteral("SN1"), QStringLiteral(" SN2 "), QStringLiteral("SN1")});
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    dm.reset();
    EXPECT_EQ(snStock(1), C("1"));
    EXPECT_EQ(snStock(2), C("1"));
    EXPECT_EQ(snStock(3), C("1"));
    ExpectReturnsInStep();
    // A number the return took back stays on the invoice line: taking it off the line is refused
    // naming it, and the line keeps its numbers.
    {
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        sale.ConnectDatabase();
        sale.OpenInvoice(invoice);
        ASSERT_EQ(sale.Line(0).Serials.size(), 2u);
        const TARInvoiceSerial sn2{0, QStringLiteral("SN2"), Currency(1)};
        const TARInvoiceSerial sn3{0, QStringLiteral("SN3"), Currency(1)};
        const QString usedSN1 = Format(ReturnText::SN_USED_IN_RETURN.Text(), {QStringLiteral("SN1")});
        EXPECT_EQ(usedSN1, QStringLiteral("Cannot delete Serial/Batch number \"SN1\",\rIt is used in sales returns."));
        EXPECT_EQ(MessageOf([&] { sale.SetLineSerialNumbers(0, {sn2, sn3}); }), usedSN1);
        // The line itself cannot go while a return holds it, nor sell fewer units than came back.
        EXPECT_EQ(MessageOf([&] { sale.DeleteLine(0); }),
                  QStringLiteral("Unable to delete N ...\rSales Return(s) exist"));
        EXPECT_EQ(MessageOf([&] { sale.SetLineQuantity(0, C("1")); }),
                  QStringLiteral("Quantity must be equal or bigger than return quantity 2 PCS"));
        EXPECT_EQ(sale.Line(0).Quantity, C("2"));
        sale.SetLineQuantity(0, C("2"));
        ASSERT_EQ(sale.LineCount(), 1);
        EXPECT_EQ(sale.Line(0).Serials.size(), 2u);
        // Both numbers kept (given again, in another order), the change goes through.
        sale.SetLineSerialNumbers(0, {sn2, TARInvoiceSerial{0, QStringLiteral("SN1"), Currency(1)}});
        EXPECT_EQ(sale.Line(0).Serials.size(), 2u);
    }
    // Read back with its numbers; a second return of SN1 without invoice is refused.
    {
        auto stored = Return(0, nullptr, id);
        ASSERT_EQ(stored->Line(0).Serials.size(), 2u);
        EXPECT_EQ(stored->Line(0).Serials[0].SerialNumber, QStringLiteral("SN1"));
    }
    auto free = Return();
    free->SetWithoutSI(true);
    free->AppendLine(QStringLiteral("N"));
    EXPECT_TRUE(free->ReturnableSerialNumbers(0).isEmpty());
    free->SetLineSerialNumbers(0, {QStringLiteral("SN1")});
    EXPECT_EQ(MessageOf([&] { free->SaveAndCommit(); }), Format(ReturnText::SN_IN_STOCK.Text(), {QStringLiteral("SN1")}));
    free.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("1"));
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteReturn(id));
    EXPECT_EQ(snStock(1), Currency());
    EXPECT_EQ(snStock(2), Currency());
    ExpectReturnsInStep();
}

// Each line keeps the department, project and warehouse the clerk types: a suspended, unknown
// or parent department and a finished project are refused with the line unchanged, the goods
// come into the line's warehouse, and the journal's revenue lines carry department and project.
TEST_F(SalesReturnTest, LinesKeepTheirDepartmentProjectAndWarehouse)
{
    for (const char* s : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (7, 'D-X', 'Tutup', 1)",
                          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D-P', 'Induk')",
                          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID) values (9, 'D-C', 'Anak', 8)",
                          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (10, 'P-F', "
                          "'Selesai', 0, 1)",
                          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (11, 'P-1', 'Gedung', 0)",
                          "insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (3, 'Lama', 1)"})
        Exec(QString::fromLatin1(s));
    Commit();
    const int invoice = Sale({{"A", "10", "5000", ""}});
    auto dm = Return(invoice);
    dm->AddSourceLine(1, false);
    struct Refused {
        int Field;   // 0 department, 1 project, 2 warehouse
        const char* Typed;
        QString Message;
    };
    const Refused refused[] = {
        {0, "D-X", Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {QStringLiteral("D-X")})},
        {0, "D-9", Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {QStringLiteral("D-9")})},
        {0, "D-P", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Department 'D-P'")})},   // a parent
        {1, "P-F", Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {QStringLiteral("P-F")})},
        {1, "P-9", Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {QStringLiteral("P-9")})},
        {2, "Gudang", Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {QStringLiteral("Gudang")})},
        {2, "Lama", Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("Lama")})},
        {2, "", MSG_PI_ITEM_NEEDS_WAREHOUSE.Text()},
    };
    const auto set = [&](int field, const QString& text) {
        if (field == 0)
            dm->SetLineDeptNo(0, text);
        else if (field == 1)
            dm->SetLineProjectNo(0, text);
        else
            dm->SetLineWarehouseName(0, text);
    };
    const int warehouse = dm->Line(0).WarehouseID;
    // Lines have their own warehouse only once the company keeps one per line.
    EXPECT_EQ(MessageOf([&] { set(2, QStringLiteral("Cabang")); }),
              Format(ReturnText::CANNOT_BE_CHANGED.Text(), {STR_WAREHOUSE.Text()}));
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->WarehousePerItem = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Typed);
        EXPECT_EQ(MessageOf([&] { set(r.Field, QString::fromLatin1(r.Typed)); }), r.Message);
        EXPECT_EQ(dm->Line(0).DeptID, 0);
        EXPECT_EQ(dm->Line(0).ProjectID, 0);
        EXPECT_EQ(dm->Line(0).WarehouseID, warehouse);
    }
    set(0, QStringLiteral("d-c"));
    set(1, QStringLiteral("P-1"));
    set(2, QStringLiteral("cabang"));
    EXPECT_EQ(dm->Line(0).DeptNo, QStringLiteral("D-C"));
    EXPECT_EQ(dm->Line(0).WarehouseName, QStringLiteral("Cabang"));
    dm->SetLineQuantity(0, C("3"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select DEPTID || '|' || PROJECTID || '|' || WAREHOUSEID "
                                                                     "from ARREFDET where ARREFUNDID = %1")
                                                          .arg(id)),
              QStringList{QStringLiteral("9|11|2")});
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'C' and WAREHOUSEID = 2")), C("3"));
    const Currency revenueLines = Read(QStringLiteral("select count(*) from GLHIST g join GLACCNT a on a.GLACCOUNT = "
                                                      "g.GLACCOUNT where g.GLHISTID = %1 and a.ACCOUNTTYPE between 17 and 21")
                                           .arg(gl));
    EXPECT_GT(revenueLines, Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST g join GLACCNT a on a.GLACCOUNT = g.GLACCOUNT where g.GLHISTID "
                                  "= %1 and a.ACCOUNTTYPE between 17 and 21 and g.DEPTID = 9 and g.PROJECTID = 11")
                       .arg(gl)),
              revenueLines);
    ExpectReturnsInStep();
    // Read back, the grid shows the numbers and the name.
    auto stored = Return(0, nullptr, id);
    EXPECT_EQ(stored->Line(0).DeptNo, QStringLiteral("D-C"));
    EXPECT_EQ(stored->Line(0).ProjectNo, QStringLiteral("P-1"));
    EXPECT_EQ(stored->Line(0).WarehouseName, QStringLiteral("Cabang"));
}

// The customer-taxable and tax-inclusive switches price every line again: prices that include
// the tax carry it out of the price, a customer not taxable pays none, and the switch to
// included tax needs a taxable customer. What is saved is what was shown.
TEST_F(SalesReturnTest, TheTaxSwitchesPriceEveryLineAgain)
{
    auto dm = Return();
    dm->SetWithoutSI(true);
    EXPECT_TRUE(dm->Header().CustomerIsTaxable);
    const int a = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(a, C("2"));
    dm->SetLinePrice(a, C("5500"));
    const int b = dm->AppendLine(QStringLiteral("B"));
    dm->SetLinePrice(b, C("1100"));
    struct Step {
        const char* Name;
        std::function<void()> Switch;
        const char* UnitPriceA;
        const char* Tax;
        const char* Total;
    };
    const Step steps[] = {
        {"exclusive", [] {}, "5500", "1210", "13310"},
        {"inclusive", [&] { dm->SetInclusiveTax(true); }, "5000", "1100", "12100"},
        {"not taxable", [&] { dm->SetCustomerIsTaxable(false); }, "5500", "0", "12100"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Switch();
        EXPECT_EQ(dm->Line(a).UnitPrice, C(s.UnitPriceA));
        EXPECT_EQ(dm->Header().Tax1DocAmount, C(s.Tax));
        EXPECT_EQ(dm->Header().InvoiceAmount, C(s.Total));
    }
    EXPECT_FALSE(dm->Header().InclusiveTax);
    EXPECT_EQ(MessageOf([&] { dm->SetInclusiveTax(true); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_TAXNAME.Text()}));
    dm->SetCustomerIsTaxable(true);
    dm->SetInclusiveTax(true);
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select CUSTOMERISTAXABLE || '|' || INCLUSIVETAX || '|' || "
                                                                     "cast(TAX1AMOUNT as integer) || '|' || cast(INVOICEAMOUNT "
                                                                     "as integer) from ARREFUND where ARREFUNDID = %1")
                                                          .arg(id)),
              QStringList{QStringLiteral("1|1|1100|12100")});
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("1100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-12100"));
    ExpectReturnsInStep();
    auto stored = Return(0, nullptr, id);
    EXPECT_TRUE(stored->Header().InclusiveTax);
    EXPECT_EQ(stored->Header().InvoiceAmount, C("12100"));
}

// Save and next, save and previous: what is shown is saved (committed) first, then the next or
// previous stored return opens; past the last a new one; a new return without a customer is
// dropped, not saved.
TEST_F(SalesReturnTest, SaveAndNextAndPreviousBrowseTheStoredReturns)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const int first = SavedReturn(invoice, "1").Id;
    const int second = SavedReturn(invoice, "1").Id;
    auto dm = Return(0, nullptr, first);
    dm->SetLineQuantity(0, C("2"));
    dm->SaveAndNext();
    EXPECT_EQ(dm->Header().ARRefundID, second);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARREFDET where ARREFUNDID = %1").arg(first)), C("2"));
    dm->SaveAndNext();
    EXPECT_TRUE(dm->IsNew());
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().ARRefundID, second);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("2"));
    dm->SetLineQuantity(0, C("3"));
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().ARRefundID, first);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARREFDET where ARREFUNDID = %1").arg(second)), C("3"));
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().ARRefundID, first);
    dm->SaveAndNew();
    EXPECT_TRUE(dm->IsNew());
    dm.reset();
    ExpectReturnsInStep();
}

// The tax file of the returns the list shows: a header and one "RK" row per return of a
// taxable customer, naming the customer's tax number, the invoice's tax invoice, the return's
// own document and its tax base and tax; a return with no tax is left out.
TEST_F(SalesReturnTest, TheTaxFileHoldsOneRowPerTaxedReturn)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000' where ID = 10"));
    Commit();
    const int invoice = Sale({{"A", "10", "5000", ""}});
    Exec(QStringLiteral("update ARINV set TAXFORMCODE = '010', TAXFORMNUMBER = '000-26.00000007', TAXDATE = '2026-03-05' "
                        "where ARINVOICEID = %1")
             .arg(invoice));
    Commit();
    {
        auto dm = Return(invoice);
        dm->AddSourceLine(1, false);
        dm->SetLineQuantity(0, C("4"));
        dm->SetTaxNo(QStringLiteral("RET-01"));
        dm->SaveAndCommit();
    }
    {
        auto untaxed = Return();
        untaxed->SetWithoutSI(true);
        untaxed->AppendLine(QStringLiteral("A"));
        untaxed->SetLinePrice(0, C("5000"));
        untaxed->SetCustomerIsTaxable(false);
        untaxed->SaveAndCommit();
    }
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 2u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("retur.csv"));
    list.ExportReturnTaxFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"RK\",\"NPWP\",\"NAMA\"")));
    EXPECT_EQ(lines[1], QStringLiteral("\"RK\",\"012345678901000\",\"PT Pelanggan\",\"01\",\"0\",\"0002600000007\","
                                       "\"05/03/2026\",\"RET01\",\"09/03/2026\",\"03\",\"2026\",\"20000\",\"2000\",\"0\","));
}

// Through real connections: another clerk's committed change of the return shown arrives as the
// return's own event and marks it changed by another; the next change reads it again first and is
// refused with the message, so nothing the other clerk posted is overwritten. A new salesman
// committed elsewhere tells the window its lists changed.
// The returns' tax file is written whole or not at all: a file that cannot be made is reported as
// such by its name and leaves nothing; an earlier file is replaced by the complete new one.
TEST_F(SalesReturnTest, TheTaxFileIsWrittenWholeOrReportedByItsName)
{
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no-such-folder/retur.csv"));
    const QString message = MessageOf([&] { list.ExportReturnTaxFile(missing); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot create file \"%1\".").arg(missing))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    const QString path = dir.filePath(QStringLiteral("retur.csv"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(MessageOf([&] { list.ExportReturnTaxFile(path); }), QStringLiteral("<no error>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("\"RK\",\"NPWP\""))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('x')));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("retur.csv")});
}

TEST_F(SalesReturnTest, AnotherClerksCommitArrivesAsTheReturnsEvent)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const int id = SavedReturn(invoice, "2").Id;
    auto dm = Return(0, nullptr, id);
    int lookups = 0;
    dm->OnLookupsChanged = [&] { ++lookups; };
    ASSERT_FALSE(dm->ChangedByOther());
    {
        auto otherDb = testsupport::OpenCompany(Company.Path());
        auto other = Return(0, otherDb.get(), id);
        other->IsRegisterEvent = false;
        other->SetDescription(QStringLiteral("diubah di kasir lain"));
        other->SaveAndCommit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return dm->ChangedByOther(); }, 5000));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("1")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(dm->Header().Description, QStringLiteral("diubah di kasir lain"));
    dm->SetLineQuantity(0, C("1"));
    dm->SaveAndCommit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select DESCRIPTION from ARREFUND")),
              QStringList{QStringLiteral("diubah di kasir lain")});
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARREFDET")), C("1"));
    {
        auto otherDb = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*otherDb);
        ExecSQLValues(s.Q, QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME) values (77, 'Budi', 'Baru')"));
        s.T.Commit();
    }
    EXPECT_TRUE(testsupport::WaitFor([&] { return lookups > 0; }, 5000));
    dm.reset();
    ExpectReturnsInStep();
}

// A change of an item none of its lines holds leaves the open return be; one of its own items
// marks it as changed by another user.
TEST_F(SalesReturnTest, OnlyAnItemOfItsOwnLinesMarksTheReturnChanged)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const int id = SavedReturn(invoice, "2").Id;
    auto dm = Return(0, nullptr, id);
    const auto changeItem = [&](const char* itemNo) {
        auto otherDb = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*otherDb);
        ExecSQLValues(s.Q, QStringLiteral("update ITEM set ITEMDESCRIPTION = ITEMDESCRIPTION || '.' where ITEMNO = ?"),
                      {QString::fromLatin1(itemNo)});
        s.T.Commit();
    };
    changeItem("B");
    EXPECT_FALSE(testsupport::WaitFor([&] { return dm->ChangedByOther(); }, 1500));
    changeItem("A");
    EXPECT_TRUE(testsupport::WaitFor([&] { return dm->ChangedByOther(); }, 5000));
    dm.reset();
    ExpectReturnsInStep();
}

// An item typed onto a return where any item may come back: the down-payment item, an unknown
// number and a heading of the item tree are refused each with its own message.
TEST_F(SalesReturnTest, AnItemTypedOnAReturnIsRefusedInItsOwnWords)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('P', 'Bahan bangunan', 0)"));
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'P' where ITEMNO = 'B'"));
    Commit();
    testsupport::ScopedPreferences prefs;
    GetPreferenceData()->AnyItemInSalesReturn = true;
    auto dm = Return(invoice);
    const struct {
        const char* ItemNo;
        QString Message;
    } cases[] = {
        {"-1", Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")})},
        {"ZZ", ReturnText::ITEM_NOT_EXIST.Text()},
        {"P", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("P")})},
        {"B", QStringLiteral("<no error>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { dm->AppendLine(QString::fromLatin1(c.ItemNo)); }), c.Message) << c.ItemNo;
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Line(0).ItemNo, QStringLiteral("B"));
}

// An item account of another currency than the customer's is refused at save, naming the
// account, the item and the customer; nothing is stored.
TEST_F(SalesReturnTest, AnItemAccountOfAnotherCurrencyIsRefusedAtSave)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const struct {
        const char* Column;
        const TResString* Label;
    } cases[] = {{"SALESRETGLACCNT", &STR_SLSRETACC}, {"COGSGLACCNT", &STR_COGSACC}, {"INVENTORYGLACCNT", &STR_INVACC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Column);
        const QString kept = testsupport::RowsOnFile(Company.Path(), QStringLiteral("select %1 from ITEM where ITEMNO = 'A'")
                                                                          .arg(QLatin1String(c.Column)))
                                 .value(0);
        Exec(QStringLiteral("update ITEM set %1 = '%2' where ITEMNO = 'A'").arg(QLatin1String(c.Column), QLatin1String(Accounts::DollarReceivable)));
        Commit();
        auto dm = Return(invoice);
        dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  Format(MSG_ITEMACCOUNTINCORRECT.Text(), {c.Label->Text(), QStringLiteral("A"), STR_CUSTOMER.Text()}));
        dm.reset();
        Exec(QStringLiteral("update ITEM set %1 = %2 where ITEMNO = 'A'")
                 .arg(QLatin1String(c.Column), kept.isEmpty() || kept.startsWith(QLatin1Char('<')) ? QStringLiteral("null") : QStringLiteral("'%1'").arg(kept)));
        Commit();
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("0"));
}

// A company that uses salesmen is asked before a return goes without one: No stores nothing,
// Yes saves; a return with a salesman, or a company without salesmen, is not asked.
TEST_F(SalesReturnTest, AReturnWithoutASalesmanIsAskedAboutWhereSalesmenAreUsed)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME) values (7, 'Budi', 'Santoso')"));
    Commit();
    struct Case {
        bool UseSalesmen;
        int Salesman;
        bool Answer;
        int Asked;
        int Stored;
    } const cases[] = {{true, 0, false, 1, 0}, {true, 0, true, 1, 1}, {true, 7, false, 0, 1}, {false, 0, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.UseSalesmen << c.Salesman << c.Answer);
        testsupport::ScopedPreferences prefs;
        GetPreferenceData()->UseCategory = c.UseSalesmen;
        auto dm = Return(invoice);
        int asked = 0;
        QString question;
        dm->OnConfirmNoSalesman = [&](const QString& text) {
            ++asked;
            question = text;
            return c.Answer;
        };
        if (c.Salesman > 0)
            dm->SetSalesmanID(c.Salesman);
        dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
        const QString message = MessageOf([&] { dm->SaveAndCommit(); });
        EXPECT_EQ(asked, c.Asked);
        if (c.Asked)
            EXPECT_EQ(question, Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") + MSG_WARN_GLACCNT_2.Text());
        EXPECT_EQ(message, c.Stored ? QStringLiteral("<no error>") : EAbort().Message());
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), Currency(c.Stored));
        Exec(QStringLiteral("delete from ARREFDET"));
        Exec(QStringLiteral("delete from ARREFUND"));
        Commit();
    }
}

// The tax date follows the return's date while the two are equal, unless a tax of the stored
// return was reported already: then it stays where it is.
TEST_F(SalesReturnTest, TheTaxDateFollowsTheDateUntilATaxOfTheReturnIsReported)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const int id = SavedReturn(invoice, "2").Id;
    const struct {
        const char* Reported;
        TDateTime TaxDate;
    } cases[] = {{"null", EncodeDate(2026, 3, 20)}, {"1", March9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Reported);
        Exec(QStringLiteral("update ARREFUND set INVOICEDATE = '2026-03-09', TAXDATE = '2026-03-09', REPORTEDTAX1 = %1 "
                            "where ARREFUNDID = %2").arg(QLatin1String(c.Reported)).arg(id));
        Commit();
        auto dm = Return(0, nullptr, id);
        dm->SetInvoiceDate(EncodeDate(2026, 3, 20));
        EXPECT_EQ(dm->Header().TaxDate, c.TaxDate);
    }
}

// A save checks the return against its invoice (amount, cash discount, date) and its lines
// before what it must have (customer, warehouse, lines, receivable): with both wrong the first
// refusal is the date's.
TEST_F(SalesReturnTest, TheSaveChecksTheInvoiceDateBeforeTheRequiredFields)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    testsupport::ScopedPreferences prefs;
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = false;
    auto dm = Return(invoice);
    dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
    dm->SetWarehouseID(-1);
    dm->SetInvoiceDate(EncodeDate(2026, 3, 1));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }),
              Format(ReturnText::BEFORE_INVOICE_DATE.Text(), {STR_DATE.Text(), QStringLiteral("5/3/2026")}));
    dm->SetInvoiceDate(March9);
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("0"));
}

// Where departments are in use and the workstation warns of lines without one, the save asks;
// no stops it with nothing stored, yes saves.
TEST_F(SalesReturnTest, LinesWithoutADepartmentAreAskedAbout)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    testsupport::ScopedPreferences prefs;
    GetPreferenceData()->MultiDepartment = true;
    SetWarnDepartmentNotFilled(true);
    auto dm = Return(invoice);
    dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
    QStringList asked;
    int answer = 7;
    dm->OnMessageConfirmWithCheckBox = [&](QObject*, const QString& text, bool&, int& result) {
        asked << text;
        result = answer;
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), EAbort().Message());
    EXPECT_EQ(asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("0"));
    answer = 6;
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND")), C("1"));
}

// A new return saved keeps its customer for the next new return of a window, where the
// workstation remembers customers; a module without a window, or a workstation that does not
// remember, starts without one.
TEST_F(SalesReturnTest, AWindowsNewReturnTakesTheCustomerOfTheLastOneSaved)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    SavedReturn(invoice, "2");
    EXPECT_EQ(Read(QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 5")), Currency(Customer));
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    struct Case {
        bool Window, Remember;
        int Customer;
    } const cases[] = {{true, true, Customer}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Window << c.Remember);
        settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), c.Remember);
        auto dm = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, Db.get());
        dm->RememberCustomer = c.Window;
        dm->ConnectDatabase();
        dm->OpenReturn(-1);
        EXPECT_EQ(dm->Header().CustomerID, c.Customer);
    }
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"));
}

// In the window an item of the lines that another user changed is told before the next change:
// the return is read again, the change is dropped and the clerk makes it again on what is shown.
TEST_F(SalesReturnTest, AChangedItemIsToldAndTheReturnReadAgainBeforeItIsChanged)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    const int id = SavedReturn(invoice, "2").Id;
    auto dm = Return(0, nullptr, id);
    dm->InformRefreshToUser = true;
    testsupport::ScriptedDialogs dialogs;
    {
        auto otherDb = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*otherDb);
        ExecSQLValues(s.Q, QStringLiteral("update ITEM set ITEMDESCRIPTION = 'Semen baru' where ITEMNO = 'A'"));
        s.T.Commit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return dm->ChangedByOther(); }, 5000));
    dialogs.Answer(mrOk);
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("1")); }), EAbort().Message());
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()})});
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_FALSE(dm->ChangedByOther());
    dm->SetLineQuantity(0, C("1"));
    dm->SaveAndCommit();
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARREFDET")), C("1"));
    dm.reset();
    ExpectReturnsInStep();
}

// The tax base of a return with a line discount and a cash discount is the base its tax was
// worked out on (the line's amount after its discount, less its share of the cash discount),
// also for amounts of hundreds of millions; the procedure names the return as the tax returns
// join it. A customer name holding a comma, quotes and a line break keeps its row whole.
TEST_F(SalesReturnTest, TheTaxFileReportsTheBaseTheTaxWasWorkedOnAndKeepsEachRowWhole)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000', NAME = 'PT \"Maju\", Jaya' || "
                        "ascii_char(13) || ascii_char(10) || 'Baris2', TAXADDRESS1 = 'Jl. A, No. 1' || ascii_char(10) || 'Blok' "
                        "where ID = 10"));
    Commit();
    const int invoice = Sale({{"A", "10", "50000000", "10"}}, "10000000");
    Exec(QStringLiteral("update ARINV set TAXFORMCODE = '010', TAXFORMNUMBER = '000-26.00000007', TAXDATE = '2026-03-05' "
                        "where ARINVOICEID = %1").arg(invoice));
    Commit();
    Currency tax;
    {
        auto dm = Return(invoice);
        dm->AddSourceLine(1, false);
        dm->SetLineQuantity(0, C("4"));
        dm->SetTaxNo(QStringLiteral("RET-01"));
        tax = dm->Header().Tax1Amount;
        dm->SaveAndCommit();
    }
    // 4 x 45,000,000 = 180,000,000 less its 4,000,000 share of the cash discount.
    EXPECT_EQ(tax, C("17600000"));
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("retur.csv"));
    EXPECT_EQ(MessageOf([&] { list.ExportReturnTaxFile(path); }), QStringLiteral("<no error>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("\"RK\",\"012345678901000\",\"PT \\\"Maju\\\", Jaya Baris2\",\"01\",\"0\","
                                       "\"0002600000007\",\"05/03/2026\",\"RET01\",\"09/03/2026\",\"03\",\"2026\","
                                       "\"176000000\",\"17600000\",\"0\","));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GETDPPSR((select max(ARREFUNDID) from ARREFUND)) where ARREFUNDID > 0")),
              C("1"));
}

// The carrying invoice of a return without invoice takes the return's number, with "-R", "-R2"
// behind when sales invoices bear it already (cut to fit thirty characters); a save failing after
// the carrying invoice was written leaves no invoice behind; a receipt another clerk keys against
// it holds the return from deletion while it is open, and once committed for good.
TEST_F(SalesReturnTest, TheCarryingInvoiceIsNumberedApartLeavesNothingOnFailureAndAReceiptKeepsIt)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVED = 1 where USERID = 1"));
    Commit();
    auto sale = [&](const QString& number) {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(March5);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.EnteredInvoiceNo = number;
        dm.SaveAndCommit();
    };
    sale(QStringLiteral("RT-1"));
    sale(QStringLiteral("RT-1-R"));
    const QString longNo = QStringLiteral("X").repeated(30);
    sale(longNo);
    auto without = [&](const QString& number, TIBDatabase* db = nullptr) {
        auto dm = Return(0, db);
        dm->SetWithoutSI(true);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLinePrice(i, C("5000"));
        dm->EnteredNo = number;
        return dm;
    };
    {
        auto dm = without(QStringLiteral("RT-1"));
        dm->SaveAndCommit();
        EXPECT_EQ(dm->Header().SourceNo, QStringLiteral("RT-1-R2"));
    }
    {
        auto dm = without(longNo);
        dm->SaveAndCommit();
        EXPECT_EQ(dm->Header().SourceNo, QStringLiteral("X").repeated(28) + QStringLiteral("-R"));
    }
    // A failure after the carrying invoice was written leaves no invoice behind.
    const Currency invoicesBefore = Read(QStringLiteral("select count(*) from ARINV"));
    {
        auto dm = without(QStringLiteral("RT-9"));
        dm->SetCashDiscount(C("100"));
        Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
        Commit();
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), invoicesBefore);
        EXPECT_EQ(dm->Header().ARInvoiceID, 0);
        Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')"));
        Commit();
        dm->SaveAndCommit();
        EXPECT_EQ(dm->Header().SourceNo, QStringLiteral("RT-9"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), invoicesBefore + C("1"));
    }
    ExpectReturnsInStep();
    // A receipt of another clerk pays the carrying invoice back, posted and not committed.
    const int id = Read(QStringLiteral("select ARREFUNDID from ARREFUND where INVOICENO = 'RT-1'")).Raw() / 10000;
    const int carrier = Read(QStringLiteral("select ARINVOICEID from ARREFUND where INVOICENO = 'RT-1'")).Raw() / 10000;
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto receipt = std::make_unique<TdmARPayment>(nullptr, otherDb.get(), nullptr, -1, 1);
    receipt->OpenData();
    receipt->SetCustomerID(Customer);
    receipt->SetChequeDate(March9);
    receipt->SetPaymentDate(March9);
    receipt->SetBankAccount(QString(Accounts::Cash));
    const std::vector<TAROpenInvoice> open = receipt->OpenInvoices();
    EXPECT_TRUE(std::any_of(open.begin(), open.end(), [&](const TAROpenInvoice& o) { return o.ARInvoiceID == carrier; }));
    receipt->TogglePayment(carrier);
    receipt->SetChequeAmountToTotal();
    EXPECT_EQ(MessageOf([&] { receipt->SavePayment(); }), QStringLiteral("<no error>"));
    TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
    list.FilterByDate = false;
    list.ConnectDatabase();
    list.OnMsgConfirmDelete = [](const QString&) { return true; };
    EXPECT_EQ(MessageOf([&] { list.DeleteReturn(id); }), Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {QStringLiteral("RT-1-R2")}));
    EXPECT_EQ(MessageOf([&] { receipt->SaveAndCommit(); }), QStringLiteral("<no error>"));
    receipt.reset();
    EXPECT_EQ(MessageOf([&] { list.DeleteReturn(id); }), Format(ReturnText::INVOICE_HAS_PAYMENTS.Text(), {QStringLiteral("RT-1-R2")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1").arg(carrier)), C("1"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The header as the clerk keys it: the customer by number (any letter case; an unknown number
// is refused by name), the address it shows, the tax document's own date, and the cash discount
// as a formula that follows the lines and is read back as typed (a typed amount drops it).
TEST_F(SalesReturnTest, TheCustomerNumberFiscalDateAndDiscountFormulaAreKeptAsKeyed)
{
    Exec(QStringLiteral("update PERSONDATA set ADDRESSLINE1 = 'Jl. Merdeka 1', CITY = 'Bandung', ZIPCODE = '40111' "
                        "where ID = 10"));
    Commit();
    const int invoice = Sale({{"A", "10", "5000", ""}});
    auto dm = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenReturn(-1);
    EXPECT_EQ(MessageOf([&] { dm->SetCustomerNo(QStringLiteral("X-9")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_CUSTNO.Text() + QStringLiteral(" 'X-9'")}));
    dm->SetCustomerNo(QStringLiteral("p10"));
    EXPECT_EQ(dm->Header().CustomerID, Customer);
    EXPECT_EQ(dm->CustomerNo(), QStringLiteral("P10"));
    EXPECT_EQ(dm->CustomerAddress(), QStringLiteral("Jl. Merdeka 1,Bandung,40111"));
    dm->SetInvoiceDate(March9);
    dm->SetInvoiceID(invoice);
    dm->AddSourceLine(1, false);
    dm->SetLineQuantity(0, C("4"));
    dm->SetTaxDate(EncodeDate(2026, 3, 12));
    EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QStringLiteral("120")); }), ReturnText::DISCOUNT_OVER_100.Text());
    dm->SetCashDiscPC(QStringLiteral("10"));
    EXPECT_EQ(dm->Header().CashDiscount, C("2000"));
    dm->SetLineQuantity(0, C("2"));
    EXPECT_EQ(dm->Header().CashDiscount, C("1000"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select CASHDISCPC, CASHDISCOUNT, TAXDATE from ARREFUND")),
              QStringList{QStringLiteral("10|1000|2026-03-12")});
    auto again = Return(0, nullptr, id);
    EXPECT_EQ(again->Header().CashDiscPC, QStringLiteral("10"));
    EXPECT_EQ(again->Header().TaxDate, EncodeDate(2026, 3, 12));
    again->SetLineQuantity(0, C("3"));
    EXPECT_EQ(again->Header().CashDiscount, C("1500"));
    again->SetCashDiscount(C("700"));
    EXPECT_TRUE(again->Header().CashDiscPC.isEmpty());
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select CASHDISCPC, CASHDISCOUNT from ARREFUND")),
              QStringList{QStringLiteral("#|700")});
    ExpectReturnsInStep();
}

// A line keeps the free fields of the line it returns (or, free, its item's), as the clerk
// changes them, with its control quantity, and reads them back.
TEST_F(SalesReturnTest, ALineKeepsItsFreeFieldsAndControlQuantity)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    Exec(QStringLiteral("update ARINVDET set ITEMRESERVED1 = 'Lot 7', ITEMRESERVED10 = 'Rak B' where ARINVOICEID = %1")
             .arg(invoice));
    Exec(QStringLiteral("update ITEM set RESERVED2 = 'Merah' where ITEMNO = 'B'"));
    Commit();
    auto dm = Return(invoice);
    dm->AddSourceLine(1, false);
    dm->SetLineQuantity(0, C("2"));
    EXPECT_EQ(dm->Line(0).Reserved[0], QStringLiteral("Lot 7"));
    EXPECT_EQ(dm->Line(0).Reserved[9], QStringLiteral("Rak B"));
    dm->SetLineReserved(0, 4, QStringLiteral("x").repeated(100));
    dm->SetLineQtyControl(0, C("3"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQtyControl(0, C("-1")); }), Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    dm.reset();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select ITEMRESERVED1, char_length(ITEMRESERVED5), "
                                                                     "ITEMRESERVED10, QTYCONTROL from ARREFDET")),
              QStringList{QStringLiteral("Lot 7|80|Rak B|3")});
    auto again = Return(0, nullptr, id);
    EXPECT_EQ(again->Line(0).Reserved[9], QStringLiteral("Rak B"));
    EXPECT_EQ(again->Line(0).QtyControl, C("3"));
    again.reset();
    auto free = Return();
    free->SetWithoutSI(true);
    free->AppendLine(QStringLiteral("B"));
    EXPECT_EQ(free->Line(0).Reserved[1], QStringLiteral("Merah"));
}

// A price the customer paid before, in the unit it was sold in, comes into the line in the
// line's unit; a unit the item does not have leaves it as it was sold.
TEST_F(SalesReturnTest, AnEarlierPriceComesIntoTheLineInItsUnit)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    auto dm = Return(invoice);
    dm->AddSourceLine(1, false);
    // One, so that a box of it does not bring back more than was sold.
    dm->SetLineQuantity(0, C("1"));
    const struct {
        const char* lineUnit;
        const char* price;
        const char* unit;
        const char* expected;
    } cases[] = {
        {"PCS", "45000", "BOX", "4500"},   {"PCS", "4600", "PCS", "4600"}, {"PCS", "4700", "", "4700"},
        {"PCS", "33333", "box", "3333.3"}, {"BOX", "4800", "PCS", "48000"}, {"PCS", "4900", "KG", "4900"},
    };
    for (const auto& c : cases) {
        dm->SetLineUnit(0, QString::fromLatin1(c.lineUnit));
        dm->SetLinePriceInUnit(0, C(c.price), QString::fromLatin1(c.unit));
        EXPECT_EQ(dm->Line(0).BruttoUnitPrice, C(c.expected)) << c.price << ' ' << c.unit << " into " << c.lineUnit;
    }
}

// The invoice a return took goods from keeps what came back: the returned line is neither
// deleted nor made to sell less than came back (the invoice stays as it was), while its other
// lines and a quantity down to what came back may change.
TEST_F(SalesReturnTest, AnInvoiceKeepsTheLinesItsReturnsTookGoodsFrom)
{
    const int invoice = Sale({{"A", "10", "5000", ""}, {"B", "3", "2000", ""}});
    SavedReturn(invoice, "4");
    // Refused as the clerk makes the change, the line kept as it was.
    const struct {
        const char* change;
        std::function<void(TdmARInvoice&)> apply;
        QString refused;
        const char* lines;
    } cases[] = {
        {"fewer than came back", [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("3.9999")); },
         Format(ReturnText::QTY_BELOW_RETURNED.Text(), {QStringLiteral("4 PCS")}), "1|A|10 / 2|B|3"},
        {"the returned line deleted", [](TdmARInvoice& dm) { dm.DeleteLine(0); },
         Format(ReturnText::LINE_RETURN_EXISTS.Text(), {QStringLiteral("A")}), "1|A|10 / 2|B|3"},
        {"as many as came back", [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("4")); }, QString(), "1|A|4 / 2|B|3"},
        {"another line deleted", [](TdmARInvoice& dm) { dm.DeleteLine(1); }, QString(), "1|A|4"},
    };
    for (const auto& c : cases) {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(invoice);
        const QString message = MessageOf([&] {
            c.apply(dm);
            dm.SaveAndCommit();
        });
        EXPECT_EQ(message, c.refused.isEmpty() ? QStringLiteral("<no error>") : c.refused) << c.change;
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select SEQ, ITEMNO, QUANTITY from ARINVDET "
                                                                         "order by SEQ"))
                      .join(QStringLiteral(" / ")),
                  QString::fromLatin1(c.lines))
            << c.change;
    }
    // 4 x 5,000 and its tax came back of an invoice of 4 x 5,000 and its tax: nothing is owed.
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select OWING from ARINV")), QStringList{QStringLiteral("0")});
    ExpectReturnsInStep();
}

// An invoice brought back whole in several returns owes nothing afterwards: the return that
// brings back the rest of a line takes the rest of its amount, and the one that brings back the
// rest of the invoice the rest of its cash discount and taxes, where shares worked out return by
// return would round to a ten-thousandth more or less than was sold.
TEST_F(SalesReturnTest, ReturnsThatBringBackAWholeInvoiceLeaveNothingOwing)
{
    struct TSoldLine {
        const char* item;
        const char* quantity;
        const char* price;
        const char* discount;
    };
    const struct {
        const char* name;
        std::vector<TSoldLine> lines;
        const char* cashDiscount;
        std::vector<std::vector<const char*>> returns;   // per return, the quantity of each sold line
    } cases[] = {
        {"thirds of a cash discount", {{"A", "3", "100", ""}}, "100", {{"1"}, {"1"}, {"1"}}},
        {"discounted lines in three returns",
         {{"A", "3", "3333.3333", "7"}, {"B", "7", "1234.5678", "3+2"}},
         "777.77",
         {{"1", "3"}, {"1", "2"}, {"1", "2"}}},
    };
    for (const auto& c : cases) {
        TdmARInvoice sale(nullptr, false, 1, nullptr, Db.get());
        sale.ConnectDatabase();
        sale.OpenInvoice(-1);
        sale.SetCustomerID(Customer);
        sale.SetInvoiceDate(March5);
        for (const TSoldLine& l : c.lines) {
            const int i = sale.AppendLine(QString::fromLatin1(l.item));
            sale.SetLineQuantity(i, C(l.quantity));
            sale.SetLinePrice(i, C(l.price));
            if (*l.discount)
                sale.SetLineDiscount(i, QString::fromLatin1(l.discount));
        }
        sale.SetCashDiscount(C(c.cashDiscount));
        sale.SaveAndCommit();
        const int invoice = sale.Header().ARInvoiceID;
        for (const auto& quantities : c.returns) {
            auto dm = Return(invoice);
            for (size_t k = 0; k < quantities.size(); ++k) {
                const int i = dm->AddSourceLine(int(k) + 1, false, false);
                dm->SetLineQuantity(i, C(quantities[k]));
            }
            dm->SaveAndCommit();
        }
        const QString of = QString::number(invoice);
        // Saved again (as the invoice's own save does with its returns), each keeps its figures.
        ExecSQLValues(Q(), QStringLiteral("select ARREFUNDID from ARREFUND where ARINVOICEID = ? order by ARREFUNDID"), {invoice});
        std::vector<int> saved;
        for (; !Q().Eof(); Q().Next())
            saved.push_back(Q().Fields(0).AsInteger());
        Q().Close();
        ASSERT_EQ(saved.size(), c.returns.size()) << c.name;
        for (int id : saved) {
            auto dm = Return(0, nullptr, id);
            dm->SetDescription(QStringLiteral("saved again"));
            dm->SaveAndCommit();
        }
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARRefund where ARInvoiceID = %1 and DESCRIPTION = 'saved again'")
                           .arg(of)),
                  Currency(int(saved.size())))
            << c.name;
        EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(of)), Currency()) << c.name;
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARInv a where a.ARInvoiceID = %1 and a.IsOutstanding = 1").arg(of)),
                  Currency())
            << c.name;
        // Each figure of the returns adds up to the invoice's.
        for (const char* column : {"INVOICEAMOUNT", "CASHDISCOUNT", "TAX1AMOUNT", "ROUNDEDTAX1AMOUNT"})
            EXPECT_EQ(Read(QStringLiteral("select sum(%1) from ARRefund where ARInvoiceID = %2").arg(QLatin1String(column), of)),
                      Read(QStringLiteral("select %1 from ARInv where ARInvoiceID = %2").arg(QLatin1String(column), of)))
                << c.name << " " << column;
        EXPECT_TRUE(UnbalancedJournals().empty()) << c.name;
        // The receivable the returns credit is what the invoice debited.
        EXPECT_EQ(Read(QStringLiteral("select sum(g.BaseAmount) from GLHist g where g.GLAccount = '1201' and (g.GLHistID = "
                                      "(select GLHistID from ARInv where ARInvoiceID = %1) or g.GLHistID in (select "
                                      "GLHistID from ARRefund where ARInvoiceID = %1))").arg(of)),
                  Currency())
            << c.name;
    }
    ExpectReturnsInStep();
}

// A return without an invoice has no sale to take its cost from: its goods come back at the
// item's last unit cost. Under FIFO a stock brought in by an adjustment (an opening balance, a
// count) keeps its whole value in the history, so its unit cost is that value over its quantity.
TEST_F(SalesReturnTest, AReturnWithoutInvoiceComesBackAtTheLastUnitCostOfAnAdjustedStock)
{
    // under average costing the running average: (100 x 3,000 + 10 x 4,000 + 10 x 3,500) / 120
    const struct {
        const char *method, *adjustedCost, *unitCost;
    } cases[] = {{"FIFO", "35000", "3500"}, {"AVERAGE", "3500", "3125"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(c.method)));
        Exec(QStringLiteral("delete from ItemHist where TxType = 'A'"));
        // 10 of A counted in on 1 February at 3,500 each
        Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                            "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'A', 10, 0, 0, 2026, "
                            "2, 'A', '2026-02-01', %1, 3500, 1, 1, 98)").arg(QLatin1String(c.adjustedCost)));
        Commit();
        auto dm = Return();
        dm->SetWithoutSI(true);
        dm->OnConfirmCreateSI = [](const QString&) { return true; };
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("2"));
        dm->SetLinePrice(i, C("5000"));
        dm->SaveAndCommit();
        const int id = dm->Header().ARRefundID;
        const int gl = dm->Header().GLHistID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where TxType = 'C' and InvoiceID = %1").arg(id)), C(c.unitCost));
        EXPECT_EQ(Read(QStringLiteral("select ItemCost from ARRefDet where ARRefundID = %1").arg(id)), C("5000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C(c.unitCost) * C("2"));
        TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        EXPECT_TRUE(list.DeleteReturn(id));
    }
}

// A return's own figures are rounded where each is stored, halves to even, not away from zero
// as the invoice's line amounts and taxes are: quantity x price less the discount, the discount
// net of tax, and the tax of the return (10% of what comes back, no cash discount). Worked by
// hand from exact products; a tie (a fifth decimal of exactly 5) goes to the even digit.
TEST_F(SalesReturnTest, AReturnsFiguresRoundHalvesToEven)
{
    struct TCase {
        const char* quantity;
        const char* price;
        const char* discount;
        const char* amount;    // exact product, then stored
        const char* discountValue;
        const char* tax;
    };
    const TCase cases[] = {
        {"0.5", "170.9829", "", "85.4914", "0", "8.5491"},     // 85.49145; tax 8.54914
        {"1", "85.4925", "", "85.4925", "0", "8.5492"},        // tax 8.54925
        {"1", "100.0001", "50", "50", "50", "5"},              // 100.0001 - 50.00005; discount 50.00005
        {"1.5", "0.0003", "", "0.0004", "0", "0"},             // 0.00045; tax 0.00004
        {"2.5", "3.0001", "", "7.5002", "0", "0.75"},          // 7.50025; tax 0.75002
        {"3", "0.0001", "50", "0.0002", "0.0002", "0"},        // 0.0003 - 0.00015; discount 0.00015
    };
    const int invoice = Sale({{"A", "10", "5000", ""}});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.price);
        auto dm = Return(invoice);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C(c.quantity));
        dm->SetLinePrice(i, C(c.price));
        if (*c.discount)
            dm->SetLineDiscount(i, QString::fromLatin1(c.discount));
        EXPECT_EQ(dm->Line(i).Amount, C(c.amount));
        EXPECT_EQ(dm->Line(i).DiscountValue, C(c.discountValue));
        EXPECT_EQ(dm->Header().Subtotal, C(c.amount));
        EXPECT_EQ(dm->Header().Tax1Amount, C(c.tax));
        EXPECT_EQ(dm->Header().InvoiceAmount, C(c.amount) + C(c.tax));
    }
    // The first stored as worked out: 85.4914 and 8.5491 of tax, 94.0405 off the invoice.
    auto dm = Return(invoice);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("0.5"));
    dm->SetLinePrice(i, C("170.9829"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARRefundID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARRefund where ARRefundID = %1").arg(id)), C("94.0405"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from ARRefund where ARRefundID = %1").arg(id)), C("8.5491"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), C("55000") - C("94.0405"));
    ExpectReturnsInStep();
}

// A line's quantity times its price may not run past the fifteen digits of an amount: it is
// refused with that message (not the arithmetic's own) whether the product still fits the
// amount type or not, and the line keeps what it had.
TEST_F(SalesReturnTest, ALineBeyondFifteenDigitsIsRefusedWithItsLimit)
{
    struct TCase {
        const char* quantity;
        const char* price;
        const char* amount;    // the line's amount afterwards (empty: refused, as it was)
    };
    const TCase cases[] = {
        {"1", "922337203685477.5", ""},       // fits the amount type, past the limit
        {"100", "9223372036854.78", ""},      // does not fit at all
        {"100", "-9223372036854.78", ""},
        {"1", "100000000000000", "100000000000000"},
    };
    const int invoice = Sale({{"A", "100", "5000", ""}});
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.price);
        auto dm = Return(invoice);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C(c.quantity));
        const bool refused = !*c.amount;
        EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, C(c.price)); }), refused ? limit : QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Line(i).BruttoUnitPrice, refused ? C("5000") : C(c.price));
        EXPECT_EQ(dm->Line(i).Amount, refused ? C(c.quantity) * C("5000") : C(c.amount));
    }
    // The quantity typed is refused the same way against a large price.
    auto dm = Return(invoice);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("1"));
    dm->SetLinePrice(i, C("10000000000000"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, C("93")); }), limit);
    EXPECT_EQ(dm->Line(i).Quantity, C("1"));
}

// A return's price may be anything but, on a delivery order's return, other than 0: a negative
// price is taken as typed and the line's amount follows it. Where any item may come back, a
// line asking more of its invoice line than is left lets go of it and comes back as a free
// line, stored without a source; otherwise it is refused.
TEST_F(SalesReturnTest, ANegativePriceIsTakenAndALineBeyondItsInvoiceLineIsFreedWhereAnyItemMayComeBack)
{
    const int invoice = Sale({{"A", "10", "5000", ""}});
    {
        auto dm = Return(invoice);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C("2"));
        EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, C("-100")); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Line(i).BruttoUnitPrice, C("-100"));
        EXPECT_EQ(dm->Line(i).Amount, C("-200"));
        EXPECT_EQ(dm->Header().Subtotal, C("-200"));
    }
    for (const bool anyItem : {false, true}) {
        SCOPED_TRACE(anyItem);
        testsupport::ScopedPreferences prefs;
        GetPreferenceData()->AnyItemInSalesReturn = anyItem;
        auto dm = Return(invoice);
        const int first = dm->AddSourceLine(1);
        dm->SetLineQuantity(first, C("8"));
        const int second = dm->AddSourceLine(1, false);
        EXPECT_EQ(dm->Line(second).InvoiceSeq, 1);
        if (!anyItem) {
            EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(second, C("3")); }),
                      Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
            EXPECT_EQ(dm->Line(second).InvoiceSeq, 1);
            continue;
        }
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(second, C("3")); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->Line(second).Quantity, C("3"));
        EXPECT_EQ(dm->Line(second).InvoiceSeq, 0) << "a free line now";
        EXPECT_EQ(dm->Line(second).InvDO, 0);
        EXPECT_EQ(dm->Line(first).InvoiceSeq, 1);
        dm->SetLinePrice(second, C("100"));
        dm->SaveAndCommit();
        const int id = dm->Header().ARRefundID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFDET where ARREFUNDID = %1 and INVOICESEQ = 1 and "
                                      "QUANTITY = 8").arg(id)),
                  C("1"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFDET where ARREFUNDID = %1 and coalesce(INVOICESEQ, 0) = 0 "
                                      "and coalesce(INVDO, 0) = 0 and QUANTITY = 3").arg(id)),
                  C("1"));
        EXPECT_EQ(Stock("A"), C("111"));
        ExpectReturnsInStep();
    }
}

// Goods that come back from a delivery come back into stock at the item's cost before the
// return, out of goods in transit at the cost the delivery took them out at, the difference to
// the cost of goods sold. Five of B (at 1,000, its only cost) delivered on 5 March; on 7 March
// 55 more come in at 2,000: the 45 left and these average (45,000 + 110,000) / 100 = 1,550.
// Two come back on 9 March: inventory 3,100, goods in transit 2,000, cost of goods sold 1,100.
TEST_F(SalesReturnTest, ADeliveryReturnPostsTheCostDifferenceToTheCostOfGoodsSold)
{
    const int delivery = SavedDelivery("B", "5");
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'B', 55, 0, 0, 2026, 3, "
                        "'P', '2026-03-07', 2000, 2000, 1, 1, 98)"));
    Commit();
    auto dm = Return(delivery);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("2"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1301 3100 3100"),
                                            QStringLiteral("1302 -2000 -2000"),
                                            QStringLiteral("5101 -1100 -1100")}));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLHistID = %1").arg(gl)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select COST from ITEMHIST where TXTYPE = 'CD'")), C("1550"));
    EXPECT_EQ(Stock("B"), C("102"));
    ExpectReturnsInStep();
}

// Under first in, first out a delivery's row holds the cost of its whole quantity: 101 of A
// delivered on 5 March took out 100 at 3,000 and one at 4,000, 304,000 together (3,009.90099 a
// piece). The whole delivery back takes exactly those 304,000 out of goods in transit (not 101
// rounded pieces); into stock it comes at the last cost, 4,000, the rest to the cost of goods sold.
TEST_F(SalesReturnTest, AWholeDeliveryBackUnderFirstInFirstOutEmptiesGoodsInTransit)
{
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'FIFO'"));
    Commit();
    const int delivery = SavedDelivery("A", "101");
    auto dm = Return(delivery);
    const int i = dm->AddSourceLine(1);
    ASSERT_EQ(dm->Line(i).Quantity, C("101"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalRows(gl), QStringList({QStringLiteral("1301 404000 404000"),
                                            QStringLiteral("1302 -304000 -304000"),
                                            QStringLiteral("5101 -100000 -100000")}));
    EXPECT_EQ(Balance(Accounts::GoodsInTransit), Currency());
    ExpectReturnsInStep();
}

// Goods a stored return brought back that were sold again cannot leave stock once more: taking
// back less, or deleting the return, is refused with the stock's message while it would leave
// the warehouse short, and nothing changes; what the stock allows goes through. A company that
// lets warehouse quantities go negative deletes the return all the same.
TEST_F(SalesReturnTest, LessTakenBackOrADeletedReturnKeepsToTheNegativeStockRule)
{
    const int sale = Sale({{"B", "50", "2000", ""}});
    const TSavedReturn back = SavedReturn(sale, "10");
    EXPECT_EQ(Stock("B"), C("10"));
    Sale({{"B", "8", "2000", ""}});
    EXPECT_EQ(Stock("B"), C("2"));
    const QString shortage = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("B"), QStringLiteral("'Pusat'")});
    // Each quantity saved on the stored return in turn: seven would leave the warehouse short.
    struct Case {
        const char* Quantity;
        bool Refused;
        const char* Stock;
    };
    for (const Case& c : {Case{"7", true, "2"}, Case{"12", false, "4"}, Case{"10", false, "2"}, Case{"8", false, "0"}}) {
        SCOPED_TRACE(c.Quantity);
        auto dm = Return(0, nullptr, back.Id);
        dm->SetLineQuantity(0, C(c.Quantity));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.Refused ? shortage : QStringLiteral("<no error>"));
        dm.reset();
        EXPECT_EQ(Stock("B"), C(c.Stock));
    }
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARREFDET where ARREFUNDID = %1").arg(back.Id)), C("8"));
    {
        TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteReturn(back.Id); }), shortage);
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND where ARREFUNDID = %1").arg(back.Id)), C("1"));
    EXPECT_EQ(Stock("B"), C("0"));
    testsupport::ScopedPreferences prefs(Q());
    GetPreferenceData()->WarehouseQtyCanBeNegative = true;
    {
        TdmCreditMemos list(nullptr, 1, nullptr, Db.get());
        list.FilterByDate = false;
        list.ConnectDatabase();
        EXPECT_TRUE(list.DeleteReturn(back.Id));
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARREFUND where ARREFUNDID = %1").arg(back.Id)), C("0"));
    EXPECT_EQ(Stock("B"), C("-8"));
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A clerk who may not change returns is refused before the return is held: another clerk who may
// changes it meanwhile.
TEST_F(SalesReturnTest, AClerkWhoMayNotChangeAReturnDoesNotHoldItFromOneWhoMay)
{
    const int sale = Sale({{"A", "10", "5000", ""}});
    const int id = SavedReturn(sale, "1").Id;
    Exec(QStringLiteral("update USERS set CME = 0 where USERID = 1"));
    Commit();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto limited = Return(0, otherDb.get(), id);
    Exec(QStringLiteral("update USERS set CME = 1 where USERID = 1"));
    Commit();
    EXPECT_EQ(MessageOf([&] { limited->SetLineQuantity(0, C("2")); }), MSG_CANNOT_EDIT.Text());
    auto editor = Return(0, nullptr, id);
    EXPECT_EQ(MessageOf([&] { editor->SetLineQuantity(0, C("3")); }), QStringLiteral("<no error>"));
    editor->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARRefDet where ARRefundID = %1").arg(id)), C("3"));
    editor.reset();
    limited.reset();
    otherDb.reset();
}
