// Sales invoices and delivery orders saved through their data module against a real company:
// the amounts, journal and item history of a save, a change that posts again exactly what a
// new invoice of the final content posts, deletion through the list, the refusals that store
// nothing and leave the invoice in the module, a save failing half-way, and two clerks working
// at once (numbers, an invoice changed or deleted under an open module, the last unit of stock).
// Every test ends with the books in balance: each journal, the inventory and cost accounts
// against the item history, and the receivable against what the invoices still owe.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"

#include "core/LockConflictUnit.h"
#include "fb/IBEvents.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/SalesOrderText.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/ARPaymentDM.h"
#include "core/CheckTax.h"
#include "sales/SalesDocumentDM.h"
#include "sales/SalesHelpers.h"
#include "sales/SalesTaxInvoicePrint.h"
#include "support/TemplateModels.h"
#include "report/Report.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <tuple>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::SecondUser;

namespace {

// The shortage a save is refused with in a company of one warehouse: the item, what the
// warehouse holds in the line's unit.
QString Shortage(const char* item, const char* available, const char* unit)
{
    return Format(ProjectResourceString::MSG_ONHAND_NOT_ENOUGH.Text() + QStringLiteral("\r[Available Qty = %s %s]"),
                  {QStringLiteral("'%1'").arg(QLatin1String(item)), QString(), QLatin1String(available), QLatin1String(unit)});
}

const TDateTime March5 = EncodeDate(2026, 3, 5);

const char* const SalesSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', 'PPnBM')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // 100 of A at 3,000 and one of B at 1,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 1, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
};

class SalesInvoiceTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : SalesSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1 where USERID = 1"));
        Commit();
    }

    std::unique_ptr<TdmARInvoice> Module(int id = -1, bool deliveryOrder = false, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, 1, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(March5);
        }
        return dm;
    }
    // A new invoice of lines "item qty price".
    std::unique_ptr<TdmARInvoice> Invoice(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines,
                                          bool deliveryOrder = false, TIBDatabase* db = nullptr)
    {
        auto dm = Module(-1, deliveryOrder, db);
        for (const auto& [item, qty, price] : lines) {
            const int i = dm->AppendLine(QString::fromLatin1(item));
            dm->SetLineQuantity(i, C(qty));
            dm->SetLinePrice(i, C(price));
        }
        return dm;
    }
    // What a statement reads, committed, in a transaction of the test's own.
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    int Rows(const QString& sql) { return Read(sql).ToDouble(); }
    QString Text(const QString& sql)
    {
        Commit();
        const QString v = SelectText(Q(), sql);
        Q().Close();
        return v;
    }
    // The same read inside a module's transaction (what it wrote and has not committed).
    // A clerk who may pass the credit checks is asked the text once; no gives up the save, yes
    // saves the invoice.
    void ExpectAskedThenSaved(std::unique_ptr<TdmARInvoice> dm, const QString& text)
    {
        QStringList asked;
        bool answer = false;
        dm->OnConfirmOverLimit = [&](const QString& question) {
            asked << question;
            return answer;
        };
        EXPECT_THROW(dm->SaveAndCommit(), EAbort);
        EXPECT_EQ(asked, QStringList{text + QStringLiteral(", ") + MSG_DO_YOU_WANT_CONT.Text()});
        answer = true;
        dm->SaveAndCommit();
    }
    Currency ReadIn(TdmARInvoice& dm, const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm.WorkTransaction());
        const Currency v = SelectCurrency(q, sql);
        q.Close();
        return v;
    }
    Currency Stock(const char* item)
    {
        return Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' and "
                                   "WarehouseID = 1").arg(QString::fromLatin1(item)));
    }

    // Every journal balances; the inventory, transit and cost accounts match the item history
    // the documents wrote; the receivable holds exactly what the invoices still owe.
    void ExpectBooksBalance()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
        const Currency historyS = Amount(QStringLiteral(
            "select coalesce(sum(Quantity * Cost), 0) from ItemHist where TxType = 'S'"));
        const Currency historySD = Amount(QStringLiteral(
            "select coalesce(sum(Quantity * Cost), 0) from ItemHist where TxType = 'SD'"));
        auto gl = [this](const char* account) {
            return Amount(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '%1'")
                              .arg(QString::fromLatin1(account)));
        };
        // Stock leaves through invoices and delivery orders; its cost sits in transit until an
        // invoice bills the delivery, then in the cost of goods sold.
        EXPECT_EQ(gl(Accounts::Inventory), historyS + historySD);
        EXPECT_EQ(gl(Accounts::GoodsInTransit) + gl(Accounts::COGS), -(historyS + historySD));
        EXPECT_EQ(gl(Accounts::COGS), -historyS + Amount(QStringLiteral(
                                  "select coalesce(sum(cast(h.CostAvr * i.Quantity as numeric(18, 4)) * i.UnitRatio), 0) from "
                                  "ARInvDet i join ARInvDet o on o.ARInvoiceID = i.DOID and o.Seq = i.DOSeq join ItemHist h "
                                  "on h.ItemHistID = o.ItemHistID")));
        const QString owing = QStringLiteral("select coalesce(sum(a.OWING), 0) from ARInv a join PersonData p on p.ID = "
                                             "a.CustomerID where a.DeliveryOrder = 0 and p.CurrencyID = %1");
        EXPECT_EQ(gl(Accounts::Receivable), Amount(owing.arg(Rupiah)));
        EXPECT_EQ(Amount(QStringLiteral("select coalesce(sum(PrimeAmount), 0) from GLHist where GLAccount = '1202'")),
                  Amount(owing.arg(Dollar)));
        // Each line that takes stock has its one history row, with its quantity.
        EXPECT_EQ(Amount(QStringLiteral(
                      "select count(*) from ARInvDet d join Item i on i.ItemNo = d.ItemNo where i.ItemType = 0 and "
                      "d.DOID is null and not exists (select 1 from ItemHist h where h.ItemHistID = d.ItemHistID and h.Quantity = "
                      "-d.Quantity * d.UnitRatio)")),
                  Currency());
        EXPECT_EQ(Amount(QStringLiteral("select count(*) from ItemHist h where h.TxType in ('S', 'SD') and not exists "
                                        "(select 1 from ARInvDet d where d.ItemHistID = h.ItemHistID)")),
                  Currency());
    }
};

} // namespace

TEST_F(SalesInvoiceTest, AnInvoicePostsItsAmountsJournalAndStock)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    dm->SetFreight(C("1000"), QString(Accounts::FreightIncome));
    dm->SetCashDiscPC(QStringLiteral("10"));
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_EQ(dm->Sales().SubTotal(), C("12500"));
    EXPECT_EQ(h.CashDiscount, C("1250"));
    EXPECT_EQ(h.Tax1Amount, C("1125"));   // 10% of 12,500 less a tenth
    EXPECT_EQ(dm->Sales().Tax1OnDiscount(), C("125"));
    EXPECT_EQ(h.InvoiceAmount, C("13375"));
    const QString proposed = dm->EnteredInvoiceNo;
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("13375"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("1125"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), C("13375"));
    // The invoice has its row in the transaction history.
    EXPECT_GT(Rows(QStringLiteral("select coalesce(TRANSACTIONID, 0) from ARInv where ARInvoiceID = %1").arg(id)), 0);
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = ?"), {id}), proposed);
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("13375"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("-1125"));
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightIncome), C("-1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::TermDiscount), C("1250"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales), C("-10000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::ServiceRevenue), C("-2500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("6000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-6000"));
    EXPECT_EQ(Stock("A"), C("98"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where TxType = 'S' and InvoiceID = %1").arg(id)), 1);
    // The next invoice is offered the number after this one.
    auto next = Module();
    EXPECT_NE(next->EnteredInvoiceNo, proposed);
    next.reset();
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, PricesIncludingTaxAndUnitsOfTheLine)
{
    auto dm = Invoice({{"A", "1", "11000"}});
    dm->SetInclusiveTax(true);
    EXPECT_EQ(dm->Line(0).UnitPrice, C("10000"));
    EXPECT_EQ(dm->Line(0).TaxableAmount1, C("10000"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("11000"));
    // A box holds ten: the stock taken is ten pieces. The price follows the unit (ten pieces'
    // price), and the clerk gives the box its own.
    dm->SetLineUnit(0, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(0).UnitRatio, C("10"));
    EXPECT_EQ(dm->Line(0).BrutoUnitPrice, C("110000"));
    dm->SetLinePrice(0, C("11000"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineUnit(0, QStringLiteral("KG")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QStringLiteral(" KG")}));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Stock("A"), C("90"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut),
              C("-1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable),
              C("11000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS),
              C("30000"));
    ExpectBooksBalance();
}

// A stored invoice changed (quantity, price, a line removed, a line added) posts what a new
// invoice of its final content posts, and keeps one history row per stock line.
TEST_F(SalesInvoiceTest, AChangedInvoicePostsExactlyWhatItsFinalContentPosts)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    auto edit = Module(id);
    edit->SetLineQuantity(0, C("3"));
    edit->SetLinePrice(0, C("6000"));
    edit->DeleteLine(1);
    const int i = edit->AppendLine(QStringLiteral("S"));
    edit->SetLinePrice(i, C("1500"));
    edit->SetLineDiscount(i, QStringLiteral("10"));
    edit->SaveAndCommit();
    edit.reset();

    auto fresh = Invoice({{"A", "3", "6000"}, {"S", "1", "1500"}});
    fresh->SetLineDiscount(1, QStringLiteral("10"));
    fresh->SaveAndCommit();
    const int gl2 = fresh->Header().GLHistID;
    const int id2 = fresh->Header().ARInvoiceID;
    fresh.reset();

    const QString journal = QStringLiteral("select GLAccount, sum(BaseAmount), sum(PrimeAmount) from GLHist where "
                                           "GLHistID = %1 group by 1 order by 1");
    auto rows = [&](const QString& sql) {
        Commit();
        QStringList out;
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next())
            out << Q().Fields(0).AsString() + QLatin1Char('|') + Q().Fields(1).AsString() + QLatin1Char('|') +
                       Q().Fields(2).AsString();
        Q().Close();
        return out;
    };
    EXPECT_EQ(rows(journal.arg(gl)), rows(journal.arg(gl2)));
    const QString history = QStringLiteral("select ItemNo, Quantity, Cost from ItemHist where InvoiceID = %1 and "
                                           "TxType = 'S' order by 1");
    EXPECT_EQ(rows(history.arg(id)), rows(history.arg(id2)));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)),
              Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id2)));
    EXPECT_EQ(Stock("A"), C("94"));
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, DeletingThroughTheListTakesBackLedgerAndStock)
{
    auto dm = Invoice({{"A", "4", "5000"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    auto other = Invoice({{"A", "1", "5000"}});
    other->SaveAndCommit();
    other.reset();

    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 2u);
    list.DeleteInvoice(id);
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_NE(list.Rows()[0].ARInvoiceID, id);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 0);
    EXPECT_EQ(Stock("A"), C("99"));
    ExpectBooksBalance();
}

// Each refusal names what is wrong, stores nothing, and leaves the invoice in the module as it
// was; once corrected, one save stores it.
TEST_F(SalesInvoiceTest, RefusalsStoreNothingAndTheCorrectedInvoiceSavesOnce)
{
    auto expected = [&](const std::function<void()>& produce) { return MessageOf(produce); };
    struct Case {
        const char* Name;
        std::function<void(TdmARInvoice&)> Break;
        std::function<QString()> Message;
        std::function<void(TdmARInvoice&)> Mend;
    } cases[] = {
        {"closed period",
         [&](TdmARInvoice&) { Exec(QStringLiteral("update Company set DividedMonth = 3, DividedYear = 2026")); Commit(); },
         [&] { return expected([&] { CheckTransactionPeriod(Q(), STR_DATE.Text(), nullptr, March5, false); }); },
         [&](TdmARInvoice&) { Exec(QStringLiteral("update Company set DividedMonth = null, DividedYear = null")); Commit(); }},
        {"account suspended after it was chosen",
         [&](TdmARInvoice& dm) {
             dm.SetFreight(C("500"), QString(Accounts::FreightExpense));
             Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '6101'"));
             Commit();
         },
         []() -> QString {
             // The posting engine names the account with its name.
             return STR_ACCOUNT.Text() + QLatin1Char(' ') +
                    Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("'6101', Freight expense")});
         },
         [&](TdmARInvoice& dm) {
             Exec(QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '6101'"));
             Commit();
             dm.SetFreight(C("500"), QString(Accounts::FreightIncome));
         }},
        {"missing default account",
         [&](TdmARInvoice& dm) {
             dm.SetCashDiscount(C("100"));
             Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
             Commit();
         },
         [&] {
             TPost_SI check;
             check.CheckSalesDiscountAccount = true;
             return expected([&] { check.CheckCurrencyAccounts(Q(), Rupiah); });
         },
         [&](TdmARInvoice&) {
             Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')"));
             Commit();
         }},
        {"missing default receivable account",
         [&](TdmARInvoice&) {
             Exec(QStringLiteral("update DEFACCNT set NAME = 'x' where NAME = '1 Account Receivable'"));
             Commit();
         },
         [&] {
             TPost_SI check;
             check.CheckReceivableAccount = true;
             return expected([&] { check.CheckCurrencyAccounts(Q(), Rupiah); });
         },
         [&](TdmARInvoice&) {
             Exec(QStringLiteral("update DEFACCNT set NAME = '1 Account Receivable' where NAME = 'x'"));
             Commit();
         }},
        {"not enough stock",
         [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("150")); },
         [] { return Shortage("A", "92", "PCS"); },
         [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("2")); }},
    };
    int saved = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
        c.Break(*dm);
        const QString message = c.Message();
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), message);
        // Nothing of it in its own transaction, nor committed.
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInv")), Currency(saved));
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(distinct GLHistID) from GLHist")), Currency(saved));
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ItemHist where TxType = 'S'")), Currency(saved));
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Header().CustomerID, Customer);
        c.Mend(*dm);
        dm->SaveAndCommit();
        ++saved;
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), saved);
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), saved);
    }
    EXPECT_EQ(Stock("A"), C("90"));
    // An invoice without a customer, or without lines, names what is missing.
    auto bare = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    bare->ConnectDatabase();
    bare->OpenInvoice(-1);
    bare->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { bare->SaveAndCommit(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    // The customer of an invoice with lines stays as it is: the lines go first.
    EXPECT_EQ(MessageOf([&] { bare->SetCustomerID(Customer); }),
              Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMER.Text()}));
    bare->DeleteLine(0);
    bare->SetCustomerID(Customer);
    EXPECT_EQ(MessageOf([&] { bare->SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    bare.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), saved);
    ExpectBooksBalance();
}

// The save meets another clerk's save holding the number series after its header, lines,
// journal and item history were written: none of it stays, the invoice stays in the module,
// and the save after the other clerk is done stores it once.
TEST_F(SalesInvoiceTest, ASaveFailingHalfWayLeavesNothingAndTheNextSaveStoresItOnce)
{
    auto first = Invoice({{"S", "1", "2500"}});
    first->SaveAndCommit();
    first.reset();
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    {
        SecondUser other(Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where "
                                                        "ModuleID = 4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInv")), Currency(1));
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInvDet")), Currency(1));
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(distinct GLHistID) from GLHist")), Currency(1));
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ItemHist where TxType = 'S'")), Currency());
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_TRUE(dm->IsNewDocument());
        other.Commit();
    }
    ASSERT_TRUE(dm->SaveInvoice());
    dm->SaveAndCommit();   // nothing more to save: the commit alone
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where TxType = 'S'")), 1);
    EXPECT_EQ(Stock("A"), C("98"));
    ExpectBooksBalance();
}

// Save and new, as a clerk entering one invoice after another: each invoice is stored once
// with its own journal, the module offers the next number at once, and a save of the new one
// that fails on the way (the numbering held by another clerk) leaves nothing of it behind and
// stores it once when saved again.
TEST_F(SalesInvoiceTest, SaveAndNewStoresEachInvoiceOnceAndOffersTheNextNumber)
{
    auto dm = Invoice({{"A", "2", "5000"}});
    const QString firstNo = dm->EnteredInvoiceNo;
    dm->SaveAndCommitThenNew();
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 0);
    EXPECT_NE(dm->EnteredInvoiceNo, firstNo);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    dm->SetCustomerID(Customer);
    dm->SetInvoiceDate(March5);
    const int line = dm->AppendLine(QStringLiteral("S"));
    dm->SetLineQuantity(line, C("1"));
    dm->SetLinePrice(line, C("2500"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where "
                                                        "ModuleID = 4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommitThenNew(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInvDet")), Currency(1));
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->LineCount(), 1);
        other.Commit();
    }
    const QString secondNo = dm->EnteredInvoiceNo;
    dm->SaveAndCommitThenNew();
    EXPECT_TRUE(dm->IsNewDocument());
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct InvoiceNo) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where InvoiceNo = '%1'").arg(secondNo)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    EXPECT_EQ(Stock("A"), C("98"));
    ExpectBooksBalance();
    // The saved invoice opened again is still guarded against another user's change.
    auto again = Module(Rows(QStringLiteral("select min(ARInvoiceID) from ARInv")));
    SecondUser other(Company.Path(), QStringLiteral("update ARInv set Description = 'changed' where ARInvoiceID = "
                                                    "(select min(ARInvoiceID) from ARInv)"));
    other.Commit();
    EXPECT_EQ(MessageOf([&] { again->SetDescription(QStringLiteral("mine")); }), MSG_TRANSACTIONHASCAHANGED.Text());
}

// The server refuses the commit of a posted invoice, twice: nothing of it is stored, the series
// still proposes its number, the module holds it as new with what the clerk entered, and the
// save after that stores it once. A stored invoice changed and refused the same way keeps what is
// stored; saved again, the change is stored once.
TEST_F(SalesInvoiceTest, AnInvoiceWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    Invoice({{"S", "1", "2500"}})->SaveAndCommit();
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 4");
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    const QString number = dm->EnteredInvoiceNo;
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet")), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 1);
        EXPECT_EQ(Stock("A"), C("100"));
        EXPECT_EQ(SelectText(Q(), nextNumber), number);
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_TRUE(dm->IsModified());
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->EnteredInvoiceNo, number);
        EXPECT_EQ(Module()->EnteredInvoiceNo, number);
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    EXPECT_FALSE(dm->IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1 and InvoiceNo = '%2'").arg(id).arg(number)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1").arg(id)), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet d where not exists (select 1 from ARInv a where "
                                  "a.ARInvoiceID = d.ARInvoiceID)")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from GLHist where GLHistID = (select GLHistID from ARInv where "
                                  "ARInvoiceID = %1)").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory where TransactionID = (select TransactionID from "
                                  "ARInv where ARInvoiceID = %1)").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory")), 2);
    EXPECT_EQ(Stock("A"), C("98"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), dm->Header().InvoiceAmount);
    EXPECT_NE(SelectText(Q(), nextNumber), number);
    ExpectBooksBalance();
    dm.reset();

    auto change = Module(id);
    change->SetLineQuantity(0, C("5"));
    testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Stock("A"), C("98"));
    EXPECT_FALSE(change->IsNewDocument());
    EXPECT_TRUE(change->IsModified());
    EXPECT_EQ(change->Line(0).Quantity, C("5"));
    change->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1").arg(id)), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    EXPECT_EQ(Stock("A"), C("95"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), change->Header().InvoiceAmount);
    ExpectBooksBalance();
}

// Two clerks save at the same moment, each on an attachment of its own: the second saves while
// the first, posted, has stored its next number and not yet committed. The second takes the
// next free number and waits that moment out for the numbering row; each invoice is stored
// once under a number of its own and the series proposes the one after the last.
TEST_F(SalesInvoiceTest, TwoClerksSavingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    Invoice({{"S", "1", "2500"}})->SaveAndCommit();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Invoice({{"S", "1", "2500"}});
    auto second = Invoice({{"S", "2", "2500"}}, false, otherDb.get());
    EXPECT_EQ(first->EnteredInvoiceNo, second->EnteredInvoiceNo);
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString one = first->Header().InvoiceNo, two = second->Header().InvoiceNo;
    EXPECT_NE(one, two);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct InvoiceNo) from ARInv")), 3);
    for (const QString& number : {one, two})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where InvoiceNo = '%1'").arg(number)), 1) << number.toStdString();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 4")),
              NextDocumentNumber(std::max(one, two)));
    EXPECT_EQ(Module()->EnteredInvoiceNo, NextDocumentNumber(std::max(one, two)));
    ExpectBooksBalance();
}

// Two clerks offered the same number: the one saving while the other's save is posted and not
// committed takes the next free number; so do clerks saving one after the other.
TEST_F(SalesInvoiceTest, OverlappingInvoicesNeverShareANumber)
{
    auto first = Invoice({{"S", "1", "2500"}});
    auto second = Invoice({{"S", "2", "2500"}});
    EXPECT_EQ(first->EnteredInvoiceNo, second->EnteredInvoiceNo);
    const QString offered = first->EnteredInvoiceNo;
    ASSERT_TRUE(first->SaveInvoice());
    ASSERT_TRUE(second->SaveInvoice());
    EXPECT_EQ(first->Header().InvoiceNo, offered);
    EXPECT_NE(second->Header().InvoiceNo, offered);
    first->SaveAndCommit();
    second->SaveAndCommit();
    // Saved one after the other, a third and fourth clerk take numbers of their own too.
    auto third = Invoice({{"S", "1", "100"}});
    auto fourth = Invoice({{"S", "1", "200"}});
    third->SaveAndCommit();
    fourth->SaveAndCommit();
    first.reset();
    second.reset();
    third.reset();
    fourth.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct InvoiceNo) from ARInv")), 4);
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, AnInvoiceChangedOrDeletedByAnotherUserIsNotWrittenOver)
{
    auto dm = Invoice({{"A", "2", "5000"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();

    auto mine = Module(id);
    auto theirs = Module(id);
    theirs->SetLineQuantity(0, C("5"));
    theirs->SaveAndCommit();
    theirs.reset();
    // The clerk's first change is refused, he is told, and the module shows the other's work.
    EXPECT_EQ(MessageOf([&] { mine->SetDescription(QStringLiteral("mine")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(mine->Line(0).Quantity, C("5"));
    mine->SetDescription(QStringLiteral("mine"));
    // Held now: the other clerk cannot change it under him, nor delete it.
    auto late = Module(id);
    EXPECT_EQ(MessageOf([&] { late->SetLineQuantity(0, C("7")); }), MSG_CANNOT_LOCKED.Text());
    late.reset();
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), MSG_CANNOT_LOCKED.Text());
    }
    mine->SaveAndCommit();
    mine.reset();
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from ARInv where ARInvoiceID = ?"), {id}),
              QStringLiteral("mine"));
    EXPECT_EQ(Stock("A"), C("95"));

    // Deleted while open elsewhere: the change is refused, nothing comes back.
    auto open = Module(id);
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(id);
    }
    EXPECT_EQ(MessageOf([&] { open->SetDescription(QStringLiteral("again")); }), MSG_DATAHASDELETE.Text());
    open.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
    EXPECT_EQ(Stock("A"), C("100"));
    ExpectBooksBalance();
}

// A sale holds its items while it saves but changes none of them: the other workstations hear
// of the invoice, and their item lists are not told the items changed.
TEST_F(SalesInvoiceTest, ASaleAnnouncesTheInvoiceAndNotItsItems)
{
    TIBEvents ev;
    QStringList got;
    ev.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { got << name; };
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("AR_INVOICE"), QStringLiteral("ITEM")});
    ev.RegisterEvents();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    auto dm = Invoice({{"A", "1", "100"}, {"B", "1", "100"}});
    dm->SaveAndCommit();
    ASSERT_TRUE(testsupport::WaitFor([&] { return got.contains(QStringLiteral("AR_INVOICE")); }));
    testsupport::WaitFor([] { return false; }, 300);
    EXPECT_FALSE(got.contains(QStringLiteral("ITEM"))) << qPrintable(got.join(QLatin1Char(' ')));
    // An item really changed is still announced.
    Exec(QStringLiteral("update ITEM set ITEMDESCRIPTION = 'changed' where ITEMNO = 'A'"));
    Commit();
    EXPECT_TRUE(testsupport::WaitFor([&] { return got.contains(QStringLiteral("ITEM")); }));
    ev.UnRegisterEvents();
}

// The company refuses stock below zero (a new installation's setting): of two clerks selling
// the last unit, the second waits for the first's save (posted, not committed), then is refused.
TEST_F(SalesInvoiceTest, TheLastUnitOfStockCannotBeSoldTwice)
{
    auto first = Invoice({{"B", "1", "2000"}});
    auto second = Invoice({{"B", "1", "2000"}});
    ASSERT_TRUE(first->SaveInvoice());
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("B")));
    EXPECT_EQ(ReadIn(*second, QStringLiteral("select count(*) from ARInv")), Currency());
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }),
              Shortage("B", "0", "M3"));
    first.reset();
    second.reset();
    EXPECT_EQ(Stock("B"), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, ADeliveryOrderMovesStockIntoTransitAndBillsNothing)
{
    auto dm = Invoice({{"A", "5", "5000"}}, true);
    EXPECT_EQ(dm->Header().InvoiceAmount, Currency());
    EXPECT_EQ(dm->Header().Tax1Amount, Currency());
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select DELIVERYORDER from ARInv where ARInvoiceID = %1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::GoodsInTransit),
              C("15000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory),
              C("-15000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where TxType = 'SD' and InvoiceID = %1").arg(id)), 1);
    EXPECT_EQ(Stock("A"), C("95"));
    // The invoice list does not show it; the delivery-order list does, and deletes it.
    TdmARInvoices invoices(nullptr, false, 1, nullptr, Db.get());
    invoices.ConnectDatabase();
    EXPECT_TRUE(invoices.Rows().empty());
    TdmARInvoices orders(nullptr, true, 1, nullptr, Db.get());
    orders.ConnectDatabase();
    ASSERT_EQ(orders.Rows().size(), 1u);
    ExpectBooksBalance();
    orders.DeleteInvoice(id);
    EXPECT_EQ(Stock("A"), C("100"));
    // A delivery of a service alone moves nothing: its journal is one empty line, marked deleted.
    auto service = Invoice({{"S", "1", "2500"}}, true);
    service->SaveAndCommit();
    service.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where DeliveryOrder = 1")), 1);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(abs(BaseAmount)), 0) from GLHist")), Currency());
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, CashTakenWithTheInvoiceLeavesOnlyTheRestOwing)
{
    auto dm = Invoice({{"S", "2", "2500"}});
    dm->SetPayment(QString(Accounts::Cash), C("3000"), March5);
    EXPECT_EQ(dm->Header().InvoiceAmount, C("5500"));
    EXPECT_EQ(dm->Header().Owing, C("2500"));
    dm->SetPayment(QString(Accounts::Cash), C("6000"), March5);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
    dm->SetPayment(QString(Accounts::Cash), C("3000"), March5);
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash),
              C("3000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv")), C("2500"));
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, TaxCodeTextsAreCheckedAgainstTheTaxesThatExist)
{
    struct Case {
        const char* Text;
        int InvalidPos;
    } cases[] = {{"", 0}, {"PL", 0}, {"LP", 0}, {"PP", 0}, {"PX", 2}, {"p", 1}, {"XP", 1}};
    for (const Case& c : cases) {
        TCheckTaxItem check;
        int fired = 0;
        check.OnInvalid = [&](TCheckTax* sender) {
            EXPECT_EQ(sender, &check);
            ++fired;
        };
        const QString text = QString::fromLatin1(c.Text);
        const QString message = MessageOf([&] { check.Validate(Q(), text); });
        EXPECT_EQ(check.InvalidPos, c.InvalidPos) << c.Text;
        EXPECT_EQ(fired, c.InvalidPos ? 1 : 0) << c.Text;
        EXPECT_EQ(message, c.InvalidPos ? Format(MSG_INVALID_TAXCODE.Text(),
                                                 {QLatin1Char('\'') + text.mid(c.InvalidPos - 1, 1) + QLatin1Char('\'')})
                                        : QStringLiteral("<no error>"))
            << c.Text;
    }
    // A line's codes are checked the same way; a refused text leaves the line as it was.
    auto dm = Invoice({{"A", "1", "11000"}});
    EXPECT_EQ(MessageOf([&] { dm->SetLineTaxCodes(0, QStringLiteral("PX")); }),
              Format(MSG_INVALID_TAXCODE.Text(), {QStringLiteral("'X'")}));
    EXPECT_EQ(dm->Line(0).TaxCodes, QStringLiteral("P"));
    dm->SetLineTaxCodes(0, QStringLiteral("PL"));
    dm->SetTaxes(1, 2);
    dm->SetInclusiveTax(true);
    dm->SetLinePrice(0, C("13000"));
    // Both taxes come out of a price of 130: 100 taxable for each, 10 and 20 of tax.
    EXPECT_EQ(dm->Line(0).UnitPrice, C("10000"));
    EXPECT_EQ(dm->Line(0).TaxableAmount1, C("10000"));
    EXPECT_EQ(dm->Line(0).TaxableAmount2, C("10000"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1000"));
    EXPECT_EQ(dm->Header().Tax2Amount, C("2000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("13000"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut),
              C("-3000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales),
              C("-10000"));
    ExpectBooksBalance();
}

// A dollar customer's invoice: amounts in dollars at the customer's rate, the journal in
// rupiah with the dollar amounts beside them.
TEST_F(SalesInvoiceTest, AForeignCustomersInvoiceIsPostedAtItsRate)
{
    auto dm = Module();
    dm->SetCustomerID(DollarCustomer);
    EXPECT_EQ(dm->Header().Rate, C("15000"));
    EXPECT_EQ(dm->Header().ARAccount, QString(Accounts::DollarReceivable));
    dm->SetRate(C("15500"));
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLineQuantity(i, C("3"));
    dm->SetLinePrice(i, C("12.3457"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("37.0371"));
    EXPECT_EQ(MessageOf([&] { dm->SetRate(Currency()); }), QStringLiteral("Zero rate is not allowed"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    dm.reset();
    Commit();
    ExecSQLValues(Q(), QStringLiteral("select BaseAmount, PrimeAmount from GLHist where GLHistID = ? and GLAccount = '1202'"),
                  {gl});
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsCurrency(), C("574075.05"));   // 37.0371 x 15,500
    EXPECT_EQ(Q().Fields(1).AsCurrency(), C("37.0371"));
    Q().Close();
    ExpectBooksBalance();
}

// An item sold by serial number: the numbers go out with the line's history, each only while
// it is in stock, as many as the line takes; a change gives back what the line no longer sells.
TEST_F(SalesInvoiceTest, SerialNumbersLeaveStockWithTheirLine)
{
    const char* seed[] = {
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, UNITPRICE) values ('N', "
        "'Mesin', 0, 'PCS', 1, 1, 900)",
        "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
        "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-7, 'N', 2, 0, 0, 2026, 1, 'P', '2026-01-05', "
        "500, 500, 1, 1, 99)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'SN1', 'N', 0)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (2, 'SN2', 'N', 0)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 1, 1, 1)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 2, 1, 1)",
    };
    for (const char* sql : seed)
        Exec(QString::fromLatin1(sql));
    Commit();
    auto sn = [](const char* number) { return TARInvoiceSerial{0, QString::fromLatin1(number), Currency(1)}; };
    auto dm = Invoice({{"N", "2", "900"}});
    EXPECT_EQ(MessageOf([&] { dm->SetLineSerialNumbers(0, {sn("ZZ")}); }), STR_SNNOTFOUND.Text() + QStringLiteral(": ZZ"));
    dm->SetLineSerialNumbers(0, {sn("SN1")});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("N")}));
    EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), Currency());
    // More numbers than the line sells are refused as they are chosen; the line keeps its own.
    EXPECT_EQ(MessageOf([&] { dm->SetLineSerialNumbers(0, {sn("SN1"), sn("SN2"), sn("SN2")}); }), STR_SNMORETHANQTY.Text());
    ASSERT_EQ(dm->Line(0).Serials.size(), 1u);
    EXPECT_EQ(dm->Line(0).Serials[0].SerialNumber, QStringLiteral("SN1"));
    dm->SetLineSerialNumbers(0, {sn("SN2"), sn("SN2")});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), STR_ERRORSNNOTAVAILABLE.Text() + QStringLiteral(": SN2"));
    dm->SetLineSerialNumbers(0, {sn("SN1"), sn("SN2")});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int hist = dm->Line(0).ItemHistID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1 and ITEMHISTID = %1").arg(hist)), 2);

    // Without the number compulsory, a line still may not sell more numbers than units.
    Exec(QStringLiteral("update ITEM set FORCESN = 0 where ITEMNO = 'N'"));
    Commit();
    // The stored invoice reads its numbers back; it now sells one, and SN1 is free again.
    auto edit = Module(id);
    ASSERT_EQ(edit->Line(0).Serials.size(), 2u);
    edit->SetLineQuantity(0, C("1"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), STR_SNMORETHANQTY.Text());
    edit->SetLineSerialNumbers(0, {sn("SN2")});
    edit->SaveAndCommit();
    edit.reset();
    auto other = Invoice({{"N", "1", "900"}});
    other->SetLineSerialNumbers(0, {sn("SN1")});
    other->SaveAndCommit();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), 2);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY")), Currency());
    // Deleting the first invoice gives its number back.
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(id);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 2")), C("1"));
    ExpectBooksBalance();
}

// A unique number the invoice sold and another document has since bought back is in stock
// again: taking it off the stored line (another number chosen, or the line deleted) would put it
// in stock twice, and is refused; the line keeps it.
TEST_F(SalesInvoiceTest, ANumberBoughtBackSinceItWasSoldStaysOnItsLine)
{
    const char* seed[] = {
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, UNITPRICE) values ('N', "
        "'Mesin', 0, 'PCS', 1, 1, 900)",
        "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
        "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-7, 'N', 2, 0, 0, 2026, 1, 'P', '2026-01-05', "
        "500, 500, 1, 1, 99)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'SN1', 'N', 1)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (2, 'SN2', 'N', 1)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 1, 1, 1)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 2, 1, 1)",
    };
    for (const char* sql : seed)
        Exec(QString::fromLatin1(sql));
    Commit();
    auto sn = [](const char* number) { return TARInvoiceSerial{0, QString::fromLatin1(number), Currency(1)}; };
    auto dm = Invoice({{"N", "1", "900"}});
    dm->SetLineSerialNumbers(0, {sn("SN1")});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    // SN1 comes in again with a later purchase.
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'N', 1, 0, 0, 2026, 1, "
                        "'P', '2026-01-20', 500, 500, 1, 1, 98)"));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-8, 1, 1, 1)"));
    Commit();
    const QString refusal = Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN1")});
    auto edit = Module(id);
    EXPECT_EQ(MessageOf([&] { edit->SetLineSerialNumbers(0, {sn("SN2")}); }), refusal);
    EXPECT_EQ(MessageOf([&] { edit->DeleteLine(0); }), refusal);
    ASSERT_EQ(edit->Line(0).Serials.size(), 1u);
    EXPECT_EQ(edit->Line(0).Serials[0].SerialNumber, QStringLiteral("SN1"));
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 1")), C("1"));
    // SN2, sold nowhere else meanwhile, may still be swapped in for a number that was not bought back.
    auto second = Invoice({{"N", "1", "900"}});
    second->SetLineSerialNumbers(0, {sn("SN2")});
    second->SaveAndCommit();
    const int secondID = second->Header().ARInvoiceID;
    second.reset();
    auto again = Module(secondID);
    again->SetLineSerialNumbers(0, {sn("SN1")});
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 1")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 2")), C("1"));
}

// An invoice billing a delivery order: the goods left with the delivery, so the invoice moves
// their cost from transit to cost of goods sold and writes no stock; it bills no more than was
// delivered, and a delivery order that is billed can no longer be changed or deleted.
TEST_F(SalesInvoiceTest, AnInvoiceBillsWhatADeliveryOrderDelivered)
{
    auto delivery = Invoice({{"A", "5", "5000"}}, true);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    const QString doNo = delivery->Header().InvoiceNo;
    delivery.reset();

    auto dm = Module();
    dm->CopyDeliveryOrder(doID);
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Line(0).Quantity, C("5"));
    EXPECT_EQ(dm->Line(0).DOID, doID);
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("6")); }),
              Format(MSG_QTYALLOWINWOE.Text(), {QStringLiteral("5 PCS")}));
    dm->SetLineQuantity(0, C("3"));
    dm->SaveAndCommit();
    const int first = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Stock("A"), C("95"));
    EXPECT_EQ(JournalAmount(gl, Accounts::GoodsInTransit),
              C("-9000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS),
              C("9000"));
    EXPECT_EQ(Read(QStringLiteral("select SISTATQTY from ARInvDet where ARInvoiceID = %1").arg(doID)), C("3"));

    // Billed: the delivery order stays as it is.
    auto held = Module(doID, true);
    EXPECT_EQ(MessageOf([&] { held->SetDescription(QStringLiteral("x")); }),
              Format(MSG_DO_INVOICE_EXISTS.Text(), {doNo}));
    held.reset();
    {
        TdmARInvoices orders(nullptr, true, 1, nullptr, Db.get());
        orders.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { orders.DeleteInvoice(doID); }),
                  Format(MSG_DO_SALESINVOICE_EXISTS.Text(), {strDeliveryNo.Text() + doNo}));
    }
    // The rest goes to a second invoice; deleting the first leaves its part to bill again.
    auto rest = Module();
    rest->CopyDeliveryOrder(doID);
    ASSERT_EQ(rest->LineCount(), 1);
    EXPECT_EQ(rest->Line(0).Quantity, C("2"));
    rest->SaveAndCommit();
    rest.reset();
    EXPECT_EQ(Balance(Accounts::GoodsInTransit), Currency());
    ExpectBooksBalance();
    TdmARInvoices invoices(nullptr, false, 1, nullptr, Db.get());
    invoices.ConnectDatabase();
    invoices.DeleteInvoice(first);
    EXPECT_EQ(Read(QStringLiteral("select SISTATQTY from ARInvDet where ARInvoiceID = %1").arg(doID)), C("2"));
    EXPECT_EQ(Balance(Accounts::GoodsInTransit), C("9000"));
    EXPECT_EQ(Stock("A"), C("95"));
    ExpectBooksBalance();
}

// An invoice taking the open lines of a sales order: what each line still has open, the
// quantity taken kept on the order, and given back when the invoice is deleted.
TEST_F(SalesInvoiceTest, AnInvoiceTakesTheOpenLinesOfASalesOrder)
{
    const char* seed[] = {
        "insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 10)",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, TAXCODES) values (1, 1, 'A', 4, "
        "'PCS', 1, 5000, 'P')",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, TAXCODES, CLOSED) values (1, 2, "
        "'B', 1, 'M3', 1, 2000, 'P', 1)",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, DISCPC) values (1, 3, 'S', 1, "
        "'', 1, 2500, '10')",
    };
    for (const char* sql : seed)
        Exec(QString::fromLatin1(sql));
    Commit();
    auto bare = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    bare->ConnectDatabase();
    bare->OpenInvoice(-1);
    bare->SetInvoiceDate(March5);
    bare->CopySalesOrder(1);   // the invoice takes the order's customer
    EXPECT_EQ(bare->Header().CustomerID, Customer);
    ASSERT_EQ(bare->LineCount(), 2);   // the closed line stays behind
    EXPECT_EQ(bare->Line(0).Quantity, C("4"));
    EXPECT_EQ(bare->Line(1).ExtAmount, C("2250"));
    bare->SetLineQuantity(0, C("3"));
    bare->SaveAndCommit();
    const int first = bare->Header().ARInvoiceID;
    bare.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = 1 and SEQ = 1")), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = 1 and SEQ = 3")), C("1"));

    auto rest = Module();
    rest->CopySalesOrder(1);
    ASSERT_EQ(rest->LineCount(), 1);
    EXPECT_EQ(rest->Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(rest->Line(0).Quantity, C("1"));
    rest->SaveAndCommit();
    rest.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = 1 and SEQ = 1")), C("4"));
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(first);
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = 1 and SEQ = 1")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = 1 and SEQ = 3")), C("0"));
    EXPECT_EQ(Stock("A"), C("99"));
    ExpectBooksBalance();
}

TEST_F(SalesInvoiceTest, CustomerQuestionsOfTheSalesModules)
{
    TARInvoice ask;
    EXPECT_FALSE(ask.IsForeignCustomer(Q(), Customer));
    EXPECT_TRUE(ask.IsForeignCustomer(Q(), DollarCustomer));
    EXPECT_FALSE(ask.IsForeignAccount(Q(), QString()));
    EXPECT_FALSE(ask.IsForeignAccount(Q(), QString(Accounts::Cash)));
    EXPECT_TRUE(ask.IsForeignAccount(Q(), QString(Accounts::DollarBank)));
    EXPECT_EQ(ask.GetTermDiscountAccount(Q(), Customer), QString(Accounts::TermDiscount));
    EXPECT_EQ(ask.GetTermDiscountAccount(Q(), DollarCustomer), QString(Accounts::DollarTermDiscount));
    EXPECT_EQ(ask.GetTaxARAccount(Q(), Customer, QStringLiteral("1299")), QStringLiteral("1299"));
    EXPECT_EQ(ask.GetTaxARAccount(Q(), DollarCustomer, QString(Accounts::DollarReceivable)),
              QString(Accounts::Receivable));

    // Without a limit nothing exceeds it; with 1,000 and a balance of 900, 100 more reaches it.
    EXPECT_FALSE(ask.IsCreditLimitExceeded(Q(), Customer, C("1000000"), March5));
    auto dm = Invoice({{"S", "1", "900"}});
    dm->SetLineTaxCodes(0, QString());
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1000 where ID = 10"));
    Commit();
    EXPECT_EQ(ask.GetCustomerBalance(Q(), Customer, March5), C("900"));
    EXPECT_FALSE(ask.IsCreditLimitExceeded(Q(), Customer, C("100"), March5));
    EXPECT_TRUE(ask.IsCreditLimitExceeded(Q(), Customer, C("100.0001"), March5));

    EXPECT_FALSE(ask.IsOpeningBalanceInvoice(id, Q()));
    Exec(QStringLiteral("insert into CUSTOMEROBLIST (CUSTOMERID, ARINVOICEID) values (10, %1)").arg(id));
    EXPECT_TRUE(ask.IsOpeningBalanceInvoice(id, Q()));
    Commit();
    ExpectBooksBalance();
}

// What a quotation or sales-order line still has open, in the line's unit: the documents
// taking it count in base units over the line's ratio (0 counting as 1); a service line taken
// whole still offers 1, an inventory line taken twice over is below nothing.
TEST_F(SalesInvoiceTest, WhatAQuotationOrSalesOrderLineStillHasOpen)
{
    const char* seed[] = {
        "insert into QUOTATION (QUOTEID, QUOTENO, CUSTOMERID) values (1, 'Q-1', 10)",
        "insert into QUOTATIONDET (QUOTEID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, 'A', 10, 12)",
        "insert into QUOTATIONDET (QUOTEID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 2, 'S', 2, 1)",
        "insert into QUOTATIONDET (QUOTEID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 3, 'A', 3, 0)",
        "insert into QUOTATIONDET (QUOTEID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 4, 'A', 2, 1)",
        "insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 10)",
        // The order takes 60 base units of quotation line 1, all of 2, 1 of 3 and 4 of 4.
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QUOTEID, QUOTESEQ) values (1, 1, 'A', 5, 12, 1, 1)",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QUOTEID, QUOTESEQ) values (1, 2, 'S', 2, 1, 1, 2)",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QUOTEID, QUOTESEQ) values (1, 3, 'A', 1, 0, 1, 3)",
        "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QUOTEID, QUOTESEQ) values (1, 4, 'A', 4, 1, 1, 4)",
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID) values (900, 'SI-900', 10)",
        "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID) values (901, 'DO-901', 10)",
        // An invoice takes 24 base units of order line 1 and all of the service line; a
        // delivery order takes 3 of line 4, and the invoice billing it counts no more.
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, SOID, SOSEQ) values (900, 1, 'A', 2, 12, 1, 1)",
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, SOID, SOSEQ) values (900, 2, 'S', 2, 1, 1, 2)",
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, SOID, SOSEQ) values (901, 1, 'A', 3, 1, 1, 4)",
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, SOID, SOSEQ, DOID, DOSEQ) values (900, 3, "
        "'A', 3, 1, 1, 4, 901, 1)",
    };
    for (const char* sql : seed)
        Exec(QString::fromLatin1(sql));
    TARInvoice ask;
    struct TCase {
        bool Quotation;
        int Seq;
        const char* Open;
    };
    const TCase cases[] = {
        {true, 1, "5"},    // 10 of 12 each, 60 base units taken
        {true, 2, "1"},    // a service line taken whole
        {true, 3, "2"},    // ratio 0 counts as 1
        {true, 4, "-2"},   // taken twice over
        {false, 1, "3"},   // 5 of 12 each, 24 base units invoiced
        {false, 2, "1"},
        {false, 3, "1"},   // nothing taken yet
        {false, 4, "1"},   // the delivery order's 3 of 4, not again through its invoice
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Quotation ? "quotation" : "order") << " line " << c.Seq);
        EXPECT_EQ(c.Quotation ? ask.QuotationLineOpenQty(Q(), 1, c.Seq) : ask.SalesOrderLineOpenQty(Q(), 1, c.Seq),
                  C(c.Open));
    }
}

// The invoice's running totals are held in one place, which the save posts from: the totals
// are those of the stored lines (plain sums), and the journal carries them. What the stored
// invoice was is remembered there when it goes into edit; a new invoice remembers nothing.
TEST_F(SalesInvoiceTest, TheInvoiceTotalsThePostingTakesAndWhatAnInvoiceInEditRemembers)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    dm->SetFreight(C("1000"), QString(Accounts::FreightIncome));
    dm->SetCashDiscPC(QStringLiteral("10"));
    dm->SetPayment(QString(Accounts::Cash), C("3000"), March5);
    EXPECT_EQ(dm->Sales().InvoiceNo(), QString());
    EXPECT_EQ(dm->Sales().CustomerID(), -1);
    EXPECT_EQ(dm->Sales().ARAccount(), QString());
    EXPECT_EQ(dm->Sales().WarehouseID(), -1);
    EXPECT_EQ(dm->Sales().CashDiscPC(), QString());
    EXPECT_EQ(dm->Sales().CashDiscount(), Currency());
    EXPECT_EQ(dm->Sales().TotalOwing(), Currency());
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    const TMasterSales totals = dm->Sales();
    dm.reset();

    const QString of = QStringLiteral(" from ARINV a where a.ARINVOICEID = %1").arg(id);
    const QString lines = QStringLiteral("(select sum(d.QUANTITY * d.BRUTOUNITPRICE) from ARINVDET d where "
                                         "d.ARINVOICEID = a.ARINVOICEID)");
    EXPECT_EQ(totals.SubTotal(), Read(QStringLiteral("select ") + lines + of));
    EXPECT_EQ(totals.TaxableAmount1(),
              Read(QStringLiteral("select sum(TaxAbleAmount1) Amount1 from ARINVDET where ARINVOICEID=%1").arg(id)));
    EXPECT_EQ(totals.TaxableAmount2(), Currency());
    // The tax on the cash discount: the rate of the lines' taxable sum over the discount's share.
    EXPECT_EQ(totals.Tax1OnDiscount(),
              Read(QStringLiteral("select cast(round(cast(a.TAX1RATE as double precision) / 100 * (select "
                                  "sum(TAXABLEAMOUNT1) from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID) * "
                                  "a.CASHDISCOUNT / %1, 4) as numeric(18, 4))")
                       .arg(lines) +
                   of));
    EXPECT_EQ(totals.Tax1Amount(), Read(QStringLiteral("select a.ROUNDEDTAX1AMOUNT") + of));
    EXPECT_EQ(totals.InvoiceAmount(), Read(QStringLiteral("select a.INVOICEAMOUNT") + of));
    EXPECT_EQ(totals.DPTotal(), Currency());
    // The journal posts the held totals: the receivable the gross less the discount, the cash
    // and the tax, the term discount the discount, the sales accounts the subtotal.
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable),
              Read(QStringLiteral("select a.FREIGHT + ") + lines +
                   QStringLiteral(" - a.CASHDISCOUNT + a.ROUNDEDTAX1AMOUNT - a.PAYMENT") + of));
    EXPECT_EQ(JournalAmount(gl, Accounts::TermDiscount), Read(QStringLiteral("select a.CASHDISCOUNT") + of));
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales) + JournalAmount(gl, Accounts::ServiceRevenue),
              Read(QStringLiteral("select -") + lines + of));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), Read(QStringLiteral("select -a.ROUNDEDTAX1AMOUNT") + of));

    // Opened, it remembers nothing until it goes into edit; then what it is as stored.
    auto edit = Module(id);
    EXPECT_EQ(edit->Sales().CustomerID(), -1);
    EXPECT_EQ(edit->Sales().SubTotal(), totals.SubTotal());
    edit->SetDescription(QStringLiteral("changed"));
    const TMasterSales& s = edit->Sales();
    EXPECT_EQ(s.InvoiceNo(), Text(QStringLiteral("select a.INVOICENO") + of));
    EXPECT_EQ(s.CustomerID(), Rows(QStringLiteral("select a.CUSTOMERID") + of));
    EXPECT_EQ(s.ARAccount(), Text(QStringLiteral("select a.ARACCOUNT") + of));
    EXPECT_EQ(s.WarehouseID(), Rows(QStringLiteral("select a.WAREHOUSEID") + of));
    EXPECT_EQ(s.InvoiceDate().ToQDate().toString(Qt::ISODate),
              Text(QStringLiteral("select cast(cast(a.INVOICEDATE as date) as varchar(10))") + of));
    EXPECT_EQ(s.TaxDate().ToQDate().toString(Qt::ISODate),
              Text(QStringLiteral("select cast(cast(a.TAXDATE as date) as varchar(10))") + of));
    EXPECT_EQ(s.CashDiscPC(), Text(QStringLiteral("select a.CASHDISCPC") + of));
    EXPECT_EQ(s.CashDiscount(), Read(QStringLiteral("select a.CASHDISCOUNT") + of));
    const Currency owing = Read(QStringLiteral("Select TotalOwing from Get_Value_SI(%1)").arg(id));
    EXPECT_EQ(s.TotalOwing(), owing);
    EXPECT_EQ(owing, totals.InvoiceAmount() - C("3000"));
    edit->Cancel();
    ExpectBooksBalance();
}

// A foreign customer's invoice posts its cash discount on the term discount account of the
// customer's currency, its taxes (home-currency amounts) on the home currency's receivable, and
// the cash taken into a bank of its currency; each account's amounts in both currencies are
// those of the stored invoice at its rate.
TEST_F(SalesInvoiceTest, AForeignInvoicePostsDiscountTaxesAndCashInBothCurrencies)
{
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATE = 15000, EXCHANGERATETYPE = 0 where CURRENCYID = 2"));
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    auto dm = Module();
    dm->SetCustomerID(DollarCustomer);
    dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("100"));
    dm->SetCashDiscount(C("10"));
    dm->SetPayment(QString(Accounts::DollarBank), C("20"), March5);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    const QString of = QStringLiteral(" from ARINV a where a.ARINVOICEID = %1").arg(id);
    const QString lines = QStringLiteral("(select sum(d.QUANTITY * d.BRUTOUNITPRICE) from ARINVDET d where "
                                         "d.ARINVOICEID = a.ARINVOICEID)");
    const auto atRate = [&](const QString& amount) {
        return Read(QStringLiteral("select cast((%1) * a.RATE as numeric(18, 4))").arg(amount) + of);
    };
    struct Case {
        const char* Account;
        QString Prime;   // in dollars; empty: a rupiah account
        QString Base;    // in rupiah, when not the prime amount at the invoice's rate
    };
    const Case cases[] = {
        {Accounts::DollarTermDiscount, QStringLiteral("a.CASHDISCOUNT"), {}},
        {Accounts::DollarBank, QStringLiteral("a.PAYMENT"), {}},
        {Accounts::DollarReceivable, lines + QStringLiteral(" - a.CASHDISCOUNT - a.PAYMENT"), {}},
        {Accounts::ServiceRevenue, QStringLiteral("-") + lines, {}},
        {Accounts::Receivable, {}, QStringLiteral("a.ROUNDEDTAX1AMOUNT")},
        {Accounts::VATOut, {}, QStringLiteral("-a.ROUNDEDTAX1AMOUNT")},
        {Accounts::TermDiscount, {}, QStringLiteral("0")},
    };
    ASSERT_NE(Read(QStringLiteral("select a.ROUNDEDTAX1AMOUNT") + of), Currency());
    ASSERT_NE(Read(QStringLiteral("select a.RATE") + of), C("1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Account);
        if (c.Prime.isEmpty()) {
            EXPECT_EQ(JournalAmount(gl, c.Account), Read(QStringLiteral("select ") + c.Base + of));
        } else {
            EXPECT_EQ(JournalAmount(gl, c.Account, true), Read(QStringLiteral("select ") + c.Prime + of));
            EXPECT_EQ(JournalAmount(gl, c.Account), atRate(c.Prime));
        }
    }
    // (The taxes owed in rupiah stand on the rupiah receivable beside what the dollar invoice
    // owes, so the books' receivable is not the rupiah invoices' owing here.)
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The tax invoice the VAT return prints of an invoice is on the tax invoice form of the
// customer's kind (home currency or not): the kind's default form, else the first one made,
// whatever the forms' names; a form asked for by number is used whatever the customer.
TEST_F(SalesInvoiceTest, TheTaxInvoiceIsPrintedOnTheDefaultFormOfItsKindElseTheFirstMade)
{
    for (const auto& [id, name, type] : {std::tuple{30, "Zeta", 9}, std::tuple{31, "Alpha", 9},
                                         std::tuple{40, "Dollar", 17}, std::tuple{7, "Other", 0}}) {
        ExecSQLValues(Q(),
                      QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE, ISDEFTEMPLATE, LAYOUT) values "
                                     "(%1, '%2', %3, 0, ?)")
                          .arg(id)
                          .arg(QLatin1String(name))
                          .arg(type),
                      {testsupport::ModelLayout(QStringLiteral("%1").arg(id))});
        Q().Close();
    }
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    auto home = Invoice({{"S", "1", "1000"}});
    home->SaveAndCommit();
    const int homeInvoice = home->Header().ARInvoiceID;
    home.reset();
    auto dollars = Module();
    dollars->SetCustomerID(DollarCustomer);
    dollars->SetLinePrice(dollars->AppendLine(QStringLiteral("S")), C("100"));
    dollars->SaveAndCommit();
    const int dollarInvoice = dollars->Header().ARInvoiceID;
    dollars.reset();

    const auto formOf = [&](int invoice, int templateID) {
        const std::unique_ptr<TfrxReport> r = PrepareSalesTaxInvoiceReport(Db.get(), nullptr, templateID, invoice);
        EXPECT_EQ(r->Variables()->Value(QStringLiteral("ARINVOICEID")).toInt(), invoice);
        return r->Variables()->Value(QStringLiteral("Model")).toString();
    };
    EXPECT_EQ(formOf(homeInvoice, -1), QStringLiteral("'30'"));
    EXPECT_EQ(formOf(dollarInvoice, -1), QStringLiteral("'40'"));
    EXPECT_EQ(formOf(homeInvoice, 7), QStringLiteral("'7'"));
    EXPECT_EQ(formOf(dollarInvoice, 7), QStringLiteral("'7'"));
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 1 where TEMPLATEID = 31"));
    Commit();
    EXPECT_EQ(formOf(homeInvoice, -1), QStringLiteral("'31'"));
}

// The refusals of the shared customer questions: a foreign customer's tax receivable in a
// company without a default currency, and credit-limit days reaching back before the first date
// there is; a customer without days never has overdue invoices, however old they are.
TEST_F(SalesInvoiceTest, TheSharedCustomerQuestionsRefuseWhatTheyCannotAnswer)
{
    TARInvoice ask;
    const TDateTime early = EncodeDate(1900, 1, 10);
    EXPECT_EQ(MessageOf([&] { ask.HasOverdueInvoices(Q(), Customer, early, 20); }), SalesText::CHECK_LIMIT_DAYS.Text());
    EXPECT_FALSE(ask.HasOverdueInvoices(Q(), Customer, early, 0));
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = 0 where ID = %1").arg(Customer));
    EXPECT_FALSE(ask.HasOverdueInvoices(Q(), Customer, early));
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = null"));
    EXPECT_EQ(MessageOf([&] { ask.GetTaxARAccount(Q(), DollarCustomer, QString(Accounts::DollarReceivable)); }),
              ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
}

// A customer's credit limit: an invoice taking the balance over it is refused, with nothing
// stored; reaching it exactly is allowed; a clerk with the right to pass it may save, unless he
// answers no.
TEST_F(SalesInvoiceTest, AnInvoiceOverTheCustomersCreditLimitIsRefused)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1000 where ID = 10"));
    Commit();
    auto first = Invoice({{"S", "1", "900"}});
    first->SetLineTaxCodes(0, QString());
    first->SaveAndCommit();
    const int id = first->Header().ARInvoiceID;
    first.reset();
    const QString over = Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()});
    auto second = Invoice({{"S", "1", "100.0001"}});
    second->SetLineTaxCodes(0, QString());
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), over);
    EXPECT_EQ(ReadIn(*second, QStringLiteral("select count(*) from ARInv")), Currency(1));
    // Cash taken with it keeps the balance within the limit.
    second->SetPayment(QString(Accounts::Cash), C("0.0001"), March5);
    second->SaveAndCommit();
    second.reset();
    // Changing the stored invoice counts what it owed already: 900 to 950 is over, 900 is not.
    auto edit = Module(id);
    edit->SetLinePrice(0, C("950"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), over);
    edit->SetLinePrice(0, C("900"));
    edit->SetDescription(QStringLiteral("same amount"));
    edit->SaveAndCommit();
    edit.reset();
    // A clerk who may pass the limit is asked; no gives up the save, yes saves.
    Exec(QStringLiteral("update USERS set ALLOWOVLIMIT = 1 where USERID = 1"));
    Commit();
    ExpectAskedThenSaved(Invoice({{"S", "1", "500"}}), over);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 3);
    ExpectBooksBalance();
}

// A receipt reaches the books on its cheque's date: an old invoice paid by a cheque dated after
// the new invoice's date still owed on that date, as the owing at a date counts it, and holds
// the customer back; from the cheque's date on it no longer does.
TEST_F(SalesInvoiceTest, AnInvoicePaidByALaterDatedChequeStaysOverdueUntilTheChequesDate)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = 30 where ID = 10"));
    Commit();
    auto old = Invoice({{"S", "1", "100"}});
    old->SetInvoiceDate(EncodeDate(2026, 2, 2));
    old->SaveAndCommit();
    const int oldInvoice = old->Header().ARInvoiceID;
    old.reset();
    {
        TdmARPayment r(nullptr, Db.get(), nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(Customer);
        r.SetPaymentDate(EncodeDate(2026, 3, 1));
        r.SetChequeDate(EncodeDate(2026, 3, 10));
        r.TogglePayment(oldInvoice);
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    }
    ASSERT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(oldInvoice)), Currency());
    const Currency owed = Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(oldInvoice));
    EXPECT_EQ(Read(QStringLiteral("select OWING from OWING_SI('2026-03-05', %1)").arg(oldInvoice)), owed);
    EXPECT_EQ(Read(QStringLiteral("select OWING from OWING_SI('2026-03-10', %1)").arg(oldInvoice)), Currency());
    const QString overdue = Format(MSG_SO_OVERDUE_INVOICE.Text(), {QStringLiteral("PT Pelanggan"), 30});
    auto dm = Invoice({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), overdue);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARInv where ARInvoiceID <> %1").arg(oldInvoice)), Currency());
    dm->SetInvoiceDate(EncodeDate(2026, 3, 10));
    dm->SaveAndCommit();
    dm.reset();
    TARInvoice ask;
    EXPECT_TRUE(ask.HasOverdueInvoices(Q(), Customer, EncodeDate(2026, 3, 9), 30));
    EXPECT_FALSE(ask.HasOverdueInvoices(Q(), Customer, EncodeDate(2026, 3, 10), 30));
    Commit();
    ExpectBooksBalance();
}

// A customer with days of credit gets no invoice while an invoice older than those days still
// owed something at the new invoice's date (a receipt dated after it does not count); a clerk
// with the right to pass the credit checks is asked; a delivery order is not held back; days
// reaching back before the first date there is are refused as such.
TEST_F(SalesInvoiceTest, ACustomerWithAnOverdueInvoiceGetsNoInvoiceUnlessTheClerkMayPassIt)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = 30 where ID = 10"));
    // Owing since 2 February: 31 days old on 5 March.
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, OWING) values "
                        "(950, 'OLD-1', 0, 10, '2026-02-02', 100)"));
    Commit();
    const QString overdue = Format(MSG_SO_OVERDUE_INVOICE.Text(), {QStringLiteral("PT Pelanggan"), 30});
    auto dm = Invoice({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), overdue);
    EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInv")), Currency(1));
    // Thirty days old is not overdue yet.
    dm->SetInvoiceDate(EncodeDate(2026, 3, 4));
    dm->SaveAndCommit();
    dm.reset();
    // Paid by a receipt of 10 March: on 5 March it still owed; paid on 1 March it did not.
    Exec(QStringLiteral("update ARINV set OWING = 0 where ARINVOICEID = 950"));
    Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, FISCALPMT, PAYMENTDATE) values "
                        "(960, 'R-960', 10, 0, '2026-03-10')"));
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (960, 1, 950, 100)"));
    Commit();
    auto backDated = Invoice({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { backDated->SaveAndCommit(); }), overdue);
    // The owing at a date counts a receipt kept without a cheque date by its payment date, as
    // the check does.
    EXPECT_EQ(Read(QStringLiteral("select OWING from OWING_SI('2026-03-05', 950)")), C("100"));
    Exec(QStringLiteral("update ARPMT set PAYMENTDATE = '2026-03-01' where PAYMENTID = 960"));
    Commit();
    backDated->SaveAndCommit();
    backDated.reset();
    // Settled by a return of 10 March instead: on 5 March it still owed.
    Exec(QStringLiteral("delete from ARINVPMT where PAYMENTID = 960"));
    Exec(QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID, INVOICEDATE, INVOICEAMOUNT) values "
                        "(970, 'RT-970', 950, '2026-03-10', 100)"));
    Commit();
    auto returned = Invoice({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { returned->SaveAndCommit(); }), overdue);
    // Paid on 1 March and a part of it returned on 10 March: on 5 March it owed nothing.
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (960, 1, 950, 100)"));
    Exec(QStringLiteral("update ARREFUND set INVOICEAMOUNT = 40 where ARREFUNDID = 970"));
    Exec(QStringLiteral("update ARINV set OWING = -40 where ARINVOICEID = 950"));
    Commit();
    returned->SaveAndCommit();
    returned.reset();
    // Only the tax part of a foreign customer's invoice still owed keeps it open.
    Exec(QStringLiteral("delete from ARREFUND where ARREFUNDID = 970"));
    Exec(QStringLiteral("update ARINV set OWING = 0, OWINGDC = 50 where ARINVOICEID = 950"));
    Commit();
    // A delivery order bills nothing: the customer's debts do not hold it back.
    auto delivery = Invoice({{"A", "1", "100"}}, true);
    delivery->SaveAndCommit();
    delivery.reset();
    // A clerk who may pass the credit checks is asked; no gives up the save, yes saves.
    Exec(QStringLiteral("update USERS set ALLOWOVLIMIT = 1 where USERID = 1"));
    Commit();
    ExpectAskedThenSaved(Invoice({{"S", "1", "100"}}), overdue);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where DELIVERYORDER = 0")), 5);
    // Days of credit reaching back before the first date there is.
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = 50000 where ID = 10"));
    Commit();
    auto far = Invoice({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { far->SaveAndCommit(); }), SalesText::CHECK_LIMIT_DAYS.Text());
    far.reset();
    // The question alone, as the sales order asks it: none without days, and days alone.
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = null where ID = 10"));
    Commit();
    TARInvoice ask;
    EXPECT_FALSE(ask.HasOverdueInvoices(Q(), Customer, March5));
    EXPECT_TRUE(ask.HasOverdueInvoices(Q(), Customer, March5, 30));
    EXPECT_FALSE(ask.HasOverdueInvoices(Q(), Customer, EncodeDate(2026, 3, 4), 30));
    Commit();
    ExpectBooksBalance();
}

// What a save checks against and other users may change (the credit limit, the dividing
// period, the first term) is read by each save: a clerk's open window saving one invoice after
// another meets what another user committed since its last save; what another user has not
// committed does not count.
TEST_F(SalesInvoiceTest, EachSaveMeetsWhatAnotherUserCommittedSinceTheLast)
{
    auto dm = Module();
    const auto enter = [&] {
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(March5);
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("500"));
    };
    const auto byAnotherUser = [&](const char* sql) {
        SecondUser other(Company.Path(), QString::fromLatin1(sql));
        other.Commit();
    };
    const auto saved = [&] { return Rows(QStringLiteral("select count(*) from ARINV")); };
    enter();
    dm->SaveAndCommitThenNew();
    ASSERT_EQ(saved(), 1);

    const QString overLimit = Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()});
    const QString dividingPeriod = [&] {
        ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
        const QString text = MessageOf([&] { CheckTransactionPeriod(Q(), STR_DATE.Text(), nullptr, March5, false); });
        ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null"));
        return text;
    }();
    ASSERT_NE(dividingPeriod, QStringLiteral("<no error>"));
    struct TCase {
        const char* change;
        const char* undo;
        const QString& refusal;
    } const cases[] = {
        {"update PERSONDATA set CREDITLIMIT = 100 where ID = 10", "update PERSONDATA set CREDITLIMIT = null where ID = 10",
         overLimit},
        {"update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026",
         "update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null", dividingPeriod},
    };
    int expected = 1;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.change);
        enter();
        {
            // Not committed yet: the save goes by what is committed.
            SecondUser pending(Company.Path(), QString::fromLatin1(c.change));
            dm->SaveAndCommitThenNew();
            EXPECT_EQ(saved(), ++expected);
        }
        enter();
        byAnotherUser(c.change);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.refusal);
        EXPECT_EQ(saved(), expected);
        byAnotherUser(c.undo);
        dm->SaveAndCommitThenNew();
        EXPECT_EQ(saved(), ++expected);
    }

    // An invoice without terms takes the first term there is at its save.
    const auto terms = [&] {
        return Rows(QStringLiteral("select coalesce(TERMSID, 0) from ARINV where ARINVOICEID = (select max(ARINVOICEID) "
                                   "from ARINV)"));
    };
    EXPECT_EQ(terms(), 0);
    for (const char* term : {"insert into TERMOPMT (TERMID, TERMNAME) values (7, 'Net 7')",
                             "insert into TERMOPMT (TERMID, TERMNAME) values (3, 'Net 3')"}) {
        SCOPED_TRACE(term);
        byAnotherUser(term);
        enter();
        dm->SaveAndCommitThenNew();
        EXPECT_EQ(terms(), QByteArray(term).contains("(7,") ? 7 : 3);
    }
    dm.reset();
    ExpectBooksBalance();
}

// A stock line's cost carries its department on a cost account of profit and loss only; the
// kind is read with the save's costs, so an account another user moves out of profit and loss
// between two saves of an open window is posted by its new kind.
TEST_F(SalesInvoiceTest, TheCostLinesDepartmentFollowsTheCostAccountsKindAtEachSave)
{
    auto dm = Module();
    const auto saveWithDepartment = [&] {
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(March5);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("5000"));
        dm->SetLineDeptID(i, 5);
        dm->SaveAndCommitThenNew();
        return Rows(QStringLiteral("select coalesce(max(DEPTID), 0) from GLHIST where GLACCOUNT = '5101' and GLHISTID = "
                                   "(select GLHISTID from ARINV where ARINVOICEID = (select max(ARINVOICEID) from ARINV))"));
    };
    EXPECT_EQ(saveWithDepartment(), 5);
    {
        SecondUser other(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTTYPE = 14 where GLACCOUNT = '5101'"));
        other.Commit();
    }
    EXPECT_EQ(saveWithDepartment(), 0);
    {
        SecondUser other(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTTYPE = 18 where GLACCOUNT = '5101'"));
        other.Commit();
    }
    EXPECT_EQ(saveWithDepartment(), 5);
    dm.reset();
    ExpectBooksBalance();
}

// The shipping lines, FOB, tax form code and date, and the cash's cheque number are stored with
// the invoice's row when it is made and when it is changed; a cheque number goes only with cash.
TEST_F(SalesInvoiceTest, ShippingTaxFormAndChequeAreStoredWithTheInvoiceRow)
{
    const auto stored = [&](int id) {
        Commit();
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select coalesce(SHIPTO1, '-') || '/' || coalesce(SHIPTO5, '-') || '/' || "
                                        "coalesce(FOB, '-') || '/' || coalesce(TAXFORMCODE, '-') || '/' || "
                                        "coalesce(cast(TAXDATE as varchar(10)), '-') || '/' || coalesce(CHEQUENO, '-') || '/' "
                                        "|| coalesce(GETFROMOTHER, -1) from ARINV where ARINVOICEID = ?"),
                      {id});
        const QString row = q.Eof() ? QStringLiteral("<none>") : q.Fields(0).AsString();
        q.Close();
        return row;
    };
    auto dm = Invoice({{"S", "1", "1000"}});
    dm->SetShipTo(0, QStringLiteral("Gudang Timur"));
    dm->SetShipTo(4, QStringLiteral("Cikarang"));
    dm->SetFOB(QStringLiteral("Tanjung Priok"));
    dm->SetTaxFormCode(QStringLiteral("010"));
    dm->SetTaxDate(true, EncodeDate(2026, 3, 6));
    dm->SetChequeNo(QStringLiteral("CEK-1"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(stored(id), QStringLiteral("Gudang Timur/Cikarang/Tanjung Priok/010/2026-03-06/-/-1"));
    auto edit = Module(id);
    edit->SetShipTo(0, QString());
    edit->SetFOB(QStringLiteral("Gudang"));
    edit->SetTaxDate(false, TDateTime());
    edit->SetPayment(QString(Accounts::Cash), C("100"), March5);
    edit->SetChequeNo(QStringLiteral("CEK-2"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(stored(id), QStringLiteral("-/Cikarang/Gudang/010/-/CEK-2/-1"));
    ExpectBooksBalance();
}

// Without a warehouse per line (a new installation), the goods leave the invoice's warehouse
// whatever a line names, so the stock is checked there: stock elsewhere does not let the sale
// through.
TEST_F(SalesInvoiceTest, TheStockIsCheckedInTheWarehouseTheGoodsLeave)
{
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                        "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'B', "
                        "5, 0, 0, 2026, 1, 'P', '2026-01-06', 1000, 1000, 2, 2, 98)"));
    Commit();
    auto dm = Invoice({{"B", "3", "2000"}});
    dm->SetLineWarehouseID(0, SecondWarehouse);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Shortage("B", "1", "M3"));
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
    EXPECT_EQ(Stock("B"), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(min(Quantity), 0) from ItemHist where ItemNo = 'B' and "
                                  "WarehouseID = 2")), C("5"));
    ExpectBooksBalance();
}

// With a warehouse per line, a stored line moved to another warehouse and sold in boxes: the
// stock comes back to the first warehouse and leaves the second, and its history row follows.
TEST_F(SalesInvoiceTest, ALineMovedToAnotherWarehouseAndUnitPostsExactly)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->WarehousePerItem = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                        "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-8, 'A', "
                        "20, 0, 0, 2026, 1, 'P', '2026-01-06', 3000, 3000, 2, 2, 98)"));
    Commit();
    auto stockIn = [&](int warehouse) {
        return Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A' and "
                                   "WarehouseID = %1").arg(warehouse));
    };
    auto dm = Invoice({{"A", "2", "5000"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(stockIn(1), C("98"));

    auto edit = Module(id);
    edit->SetLineWarehouseID(0, SecondWarehouse);
    edit->SetLineUnit(0, QStringLiteral("BOX"));
    edit->SetLinePrice(0, C("5000"));
    edit->SetLineQuantity(0, C("1"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(stockIn(1), C("100"));
    EXPECT_EQ(stockIn(2), C("10"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS),
              C("30000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales),
              C("-5000"));
    // Back to the first warehouse in pieces.
    auto back = Module(id);
    back->SetLineWarehouseID(0, MainWarehouse);
    back->SetLineUnit(0, QStringLiteral("PCS"));
    back->SaveAndCommit();
    back.reset();
    EXPECT_EQ(stockIn(1), C("99"));
    EXPECT_EQ(stockIn(2), C("20"));
    ExpectBooksBalance();
}

// A line's control quantity (a second measure of the goods, kept on lines other roads stored)
// leaves stock with it: the line's history row carries it negated, for an invoice and for a
// delivery order alike.
TEST_F(SalesInvoiceTest, TheControlQuantityOfALineLeavesStockWithIt)
{
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder);
        auto dm = Invoice({{"A", "2", "5000"}}, deliveryOrder);
        ASSERT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        Exec(QStringLiteral("update ARINVDET set QTYCONTROL = 3 where ARINVOICEID = %1").arg(id));
        Commit();
        const QString history = QStringLiteral("select coalesce(sum(h.QTYCONTROL), 0) from ITEMHIST h join ARINVDET d on "
                                               "d.ITEMHISTID = h.ITEMHISTID where d.ARINVOICEID = %1").arg(id);
        auto edit = Module(id, deliveryOrder);
        edit->SetLineQuantity(0, C("4"));
        ASSERT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
        edit.reset();
        EXPECT_EQ(Read(QStringLiteral("select QTYCONTROL from ARINVDET where ARINVOICEID = %1").arg(id)), C("3"));
        EXPECT_EQ(Read(history), C("-3"));
    }
}

// Discount texts a clerk may type: each either prices the line as the formula says or is refused
// and leaves the line as it was.
TEST_F(SalesInvoiceTest, DiscountTextsPriceTheLineOrAreRefused)
{
    struct Case {
        const char* Text;
        const char* Amount; // nullptr: refused
    };
    const Case cases[] = {
        {"10", "9000"},       {"10+5", "8550"},       {"10;5", "8500"},   {"#100", "9800"},
        {"10+#100", "8800"},  {"0", "10000"},         {"100", "0"},       {"100.0001", nullptr},
        {"10+101", nullptr},  {"10+", "9000"},        {"++", "10000"},    {"12.345678", "8765.4322"},
        {"33.33333333", "6666.6667"}, {"abc", nullptr}, {"1e2", nullptr}, {"10+5x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        auto dm = Invoice({{"S", "2", "5000"}});
        const QString message = MessageOf([&] { dm->SetLineDiscount(0, QString::fromLatin1(c.Text)); });
        if (c.Amount == nullptr) {
            EXPECT_EQ(message, ARInvoiceText::DISCOUNT_OVER.Text());
            EXPECT_EQ(dm->Line(0).ItemDiscPC, QString());
            EXPECT_EQ(dm->Sales().SubTotal(), C("10000"));
        } else {
            EXPECT_EQ(message, QStringLiteral("<no error>"));
            EXPECT_EQ(dm->Sales().SubTotal(), C(c.Amount));
        }
    }
}

// A serial number put on two invoices by two clerks at once leaves stock once.
TEST_F(SalesInvoiceTest, ASerialNumberIsNotSoldTwiceByTwoClerks)
{
    const char* seed[] = {
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, MANAGESN, FORCESN, UNITPRICE) values ('N', "
        "'Mesin', 0, 'PCS', 1, 1, 900)",
        "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
        "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-7, 'N', 2, 0, 0, 2026, 1, 'P', '2026-01-05', "
        "500, 500, 1, 1, 99)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'SN1', 'N', 0)",
        "insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (2, 'SN2', 'N', 0)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 1, 1, 1)",
        "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 2, 1, 1)",
    };
    for (const char* sql : seed)
        Exec(QString::fromLatin1(sql));
    Commit();
    const TARInvoiceSerial sn1{0, QStringLiteral("SN1"), Currency(1)};
    auto first = Invoice({{"N", "1", "900"}});
    auto second = Invoice({{"N", "1", "900"}});
    first->SetLineSerialNumbers(0, {sn1});
    second->SetLineSerialNumbers(0, {sn1});
    ASSERT_TRUE(first->SaveInvoice());
    // The second waits for the first (posted, not committed), then finds the number gone.
    const QString meanwhile = MessageOf([&] { second->SaveInvoice(); });
    EXPECT_EQ(meanwhile, FormatEditedByOtherMsg(STR_ITEM.Text(), QStringLiteral("N")));
    first->SaveAndCommit();
    const QString after = MessageOf([&] { second->SaveAndCommit(); });
    EXPECT_EQ(after, STR_ERRORSNNOTAVAILABLE.Text() + QStringLiteral(": SN1"));
    first.reset();
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 1")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * SNSIGN) from SNHISTORY where SNID = 2")), C("1"));
    ExpectBooksBalance();
}

// A delivery order an invoice is billing cannot be deleted under it: not while the invoice has
// copied it, nor once it is posted and not yet committed, nor after.
TEST_F(SalesInvoiceTest, ADeliveryOrderBeingBilledCannotBeDeleted)
{
    auto delivery = Invoice({{"A", "5", "5000"}}, true);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    const QString doNo = delivery->Header().InvoiceNo;
    delivery.reset();
    auto deleteIt = [&] {
        TdmARInvoices orders(nullptr, true, 1, nullptr, Db.get());
        orders.ConnectDatabase();
        return MessageOf([&] { orders.DeleteInvoice(doID); });
    };
    auto dm = Module();
    dm->CopyDeliveryOrder(doID);
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(deleteIt(), MSG_CANNOT_LOCKED.Text());
    ASSERT_TRUE(dm->SaveInvoice());
    EXPECT_EQ(deleteIt(), MSG_CANNOT_LOCKED.Text());
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(deleteIt(), Format(MSG_DO_SALESINVOICE_EXISTS.Text(), {strDeliveryNo.Text() + doNo}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Stock("A"), C("95"));
    ExpectBooksBalance();
}

// A dollar invoice with the tax at a fiscal rate of its own: the tax is in rupiah, the document
// shows it in dollars, and the journal balances at the invoice rate.
TEST_F(SalesInvoiceTest, AForeignInvoiceWithItsOwnFiscalRate)
{
    auto dm = Module();
    dm->SetCustomerID(DollarCustomer);
    dm->SetCustomerIsTaxable(true);
    dm->SetTaxes(1, 2);
    dm->SetFiscalRate(C("15000"));
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("100"));
    dm->SetLineTaxCodes(i, QStringLiteral("PL"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("150000"));
    EXPECT_EQ(dm->Header().Tax2Amount, C("300000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("130"));
    // Prices including both taxes: 130 dollars hold 100 of goods.
    dm->SetInclusiveTax(true);
    dm->SetLinePrice(i, C("130"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("100"));
    EXPECT_EQ(dm->Line(i).TaxableAmount2, C("100"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("150000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("130"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("150000"));
    EXPECT_EQ(Read(QStringLiteral("select TAX2AMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("300000"));
    // A foreign invoice owes its goods in dollars (what the dollar receivable holds) and its
    // taxes apart, in rupiah (what the rupiah receivable holds).
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), C("100"));
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from ARInv where ARInvoiceID = %1").arg(id)), C("450000"));
    // The goods on the dollar receivable at the invoice's rate, the taxes on the rupiah one.
    const int gl = JournalOf(Posted::SalesInvoice, id);
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable, true), C("100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable), C("1500000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("450000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("-450000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::ServiceRevenue), C("-1500000"));
}

// A quantity or price whose amount no longer fits is refused and leaves the line as it was; what
// is saved afterwards is the line as shown.
TEST_F(SalesInvoiceTest, AnAmountBeyondRangeLeavesTheLineAsItWas)
{
    auto dm = Invoice({{"S", "2", "2500"}});
    const QString quantity = MessageOf([&] { dm->SetLineQuantity(0, C("900000000000")); });
    EXPECT_NE(quantity, QStringLiteral("<no error>"));
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    const QString price = MessageOf([&] { dm->SetLinePrice(0, C("900000000000000")); });
    EXPECT_NE(price, QStringLiteral("<no error>"));
    EXPECT_EQ(dm->Line(0).BrutoUnitPrice, C("2500"));
    EXPECT_EQ(dm->Sales().SubTotal(), C("5000"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARInvDet where ARInvoiceID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(id)), C("5500"));
    ExpectBooksBalance();
}

// A line's item replaced by another on a stored invoice: the first item's stock comes back whole.
TEST_F(SalesInvoiceTest, ALineWhoseItemIsReplacedGivesItsStockBack)
{
    auto dm = Invoice({{"A", "2", "5000"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    auto edit = Module(id);
    edit->DeleteLine(0);
    const int i = edit->AppendLine(QStringLiteral("B"));
    edit->SetLinePrice(i, C("2000"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Stock("A"), C("100"));
    EXPECT_EQ(Stock("B"), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
    ExpectBooksBalance();
}

// An invoice a customer has paid, or returned goods of, is not deleted: the payment or the return
// would be left without its invoice.
TEST_F(SalesInvoiceTest, AnInvoiceWithPaymentsOrReturnsIsNotDeleted)
{
    struct Case {
        const char* Name;
        const char* Seed;
        const TResString* Message;
    };
    const Case cases[] = {
        {"payment", "insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (1, 1, %1, 1000)",
         &MSG_INVOICE_PAYMENT_EXISTS},
        {"return", "insert into ARREFUND (ARREFUNDID, INVOICENO, ARINVOICEID) values (1, 'R-1', %1)",
         &MSG_INVOICE_RETURN_EXISTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Invoice({{"A", "2", "5000"}});
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        const QString number = dm->Header().InvoiceNo;
        dm.reset();
        Exec(QString::fromLatin1(c.Seed).arg(id));
        Commit();
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), Format(c.Message->Text(), {number}));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
    }
    EXPECT_EQ(Stock("A"), C("96"));
}

// Prices including both taxes, line discounts as formulas and a cash discount: the journal
// balances to the last decimal, and the invoice changed to other amounts posts what a new
// invoice of that content posts.
TEST_F(SalesInvoiceTest, IncludedTaxesWithDiscountFormulasPostExactlyAndAgainAfterAChange)
{
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = 10"));
    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO in ('A', 'S')"));
    Commit();
    auto fill = [&](TdmARInvoice& dm, const char* qtyA, const char* priceA, const char* discA, const char* priceS,
                    const char* discS, const char* cash) {
        dm.SetInclusiveTax(true);
        dm.SetCustomerIsTaxable(true);
        dm.SetTaxes(1, 2);
        while (dm.LineCount() > 0)
            dm.DeleteLine(0);
        const int a = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(a, C(qtyA));
        dm.SetLinePrice(a, C(priceA));
        dm.SetLineDiscount(a, QString::fromLatin1(discA));
        const int s = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(s, C("3"));
        dm.SetLinePrice(s, C(priceS));
        dm.SetLineDiscount(s, QString::fromLatin1(discS));
        dm.SetCashDiscPC(QString::fromLatin1(cash));
    };
    auto dm = Module();
    fill(*dm, "7", "1333.3333", "10+5", "777.7777", "#12.3456", "3.75");
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());

    auto edit = Module(id);
    fill(*edit, "3", "999.9999", "33.333333", "1234.5678", "2.5;2.5", "7");
    const Currency amount = edit->Header().InvoiceAmount;
    edit->SaveAndCommit();
    edit.reset();
    auto fresh = Module();
    fill(*fresh, "3", "999.9999", "33.333333", "1234.5678", "2.5;2.5", "7");
    EXPECT_EQ(fresh->Header().InvoiceAmount, amount);
    fresh->SaveAndCommit();
    const int gl2 = fresh->Header().GLHistID;
    fresh.reset();
    const QString journal = QStringLiteral("select GLAccount || '|' || sum(BaseAmount) || '|' || sum(PrimeAmount) from "
                                           "GLHist where GLHistID = %1 group by GLAccount order by GLAccount");
    auto rows = [&](int h) {
        Commit();
        QStringList out;
        for (ExecSQLValues(Q(), journal.arg(h)); !Q().Eof(); Q().Next())
            out << Q().Fields(0).AsString();
        Q().Close();
        return out;
    };
    EXPECT_EQ(rows(gl), rows(gl2));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), amount);
    ExpectBooksBalance();
}

// Prices including tax with line discounts: each line's revenue is its amount after discount
// less the tax it carries, the discounts are debited net of their tax, and no difference is left
// for the last revenue account to take.
TEST_F(SalesInvoiceTest, IncludedTaxWithLineDiscountsCreditsEachLineItsOwnRevenue)
{
    const struct {
        const char* Name;
        const char* PriceA;
        const char* DiscA;
        const char* PriceS;
        const char* DiscS;
        const char* RevenueA; // credits, hand-worked: 10% tax taken out of the discounted lines
        const char* RevenueS;
        const char* Tax;
        const char* Discounts;
        const char* Total;
    } cases[] = {
        // 11,000 less 10% is 9,900, of it 900 tax; the discount 1,100 holds 100 tax.
        {"both lines discounted", "11000", "10", "11000", "10", "-10000", "-10000", "-1800", "2000", "19800"},
        {"one line discounted", "11000", "10", "11000", "", "-10000", "-10000", "-1900", "1000", "20900"},
        {"other discounts and prices", "11000", "10", "5500", "20", "-10000", "-5000", "-1300", "2000", "14300"},
        {"a discount of a fixed amount", "11000", "", "5500", "#1100", "-10000", "-5000", "-1400", "1000", "15400"},
    };
    Exec(QStringLiteral("update ITEM set SALESDISCOUNTACCNT = '%1' where ITEMNO in ('A', 'S')").arg(QLatin1String(Accounts::SalesDiscount)));
    Commit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module();
        dm->SetInclusiveTax(true);
        dm->SetCustomerIsTaxable(true);
        dm->SetTaxes(1, 0);
        const int a = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(a, C("1"));
        dm->SetLinePrice(a, C(c.PriceA));
        dm->SetLineDiscount(a, QString::fromLatin1(c.DiscA));
        const int s = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(s, C("1"));
        dm->SetLinePrice(s, C(c.PriceS));
        dm->SetLineDiscount(s, QString::fromLatin1(c.DiscS));
        EXPECT_EQ(dm->Header().InvoiceAmount, C(c.Total));
        dm->SaveAndCommit();
        const int gl = dm->Header().GLHistID;
        dm.reset();
        Commit();
        const auto posted = [&](const char* account) { return JournalAmount(gl, account).ToString(); };
        EXPECT_EQ(posted(Accounts::Sales), QLatin1String(c.RevenueA));
        EXPECT_EQ(posted(Accounts::ServiceRevenue), QLatin1String(c.RevenueS));
        EXPECT_EQ(posted(Accounts::VATOut), QLatin1String(c.Tax));
        EXPECT_EQ(posted(Accounts::SalesDiscount), QLatin1String(c.Discounts));
        EXPECT_EQ(posted(Accounts::Receivable), QLatin1String(c.Total));
        // Revenue less discounts and the tax make the invoice's total.
        EXPECT_EQ(-(JournalAmount(gl, Accounts::Sales) + JournalAmount(gl, Accounts::ServiceRevenue) +
                    JournalAmount(gl, Accounts::SalesDiscount) + JournalAmount(gl, Accounts::VATOut)),
                  C(c.Total));
    }
    ExpectBooksBalance();
}

// A change refused half-way (the stock is checked after the lines are held) leaves the stored
// invoice as it was in the module's own transaction; the corrected change saves once.
TEST_F(SalesInvoiceTest, AChangeRefusedHalfWayLeavesTheStoredInvoiceAsItWas)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    auto edit = Module(id);
    edit->SetLineQuantity(0, C("1000"));
    edit->SetLinePrice(1, C("3000"));
    EXPECT_EQ(MessageOf([&] { edit->SaveInvoice(); }),
              Shortage("A", "100", "PCS"));
    EXPECT_EQ(ReadIn(*edit, QStringLiteral("select sum(Quantity) from ItemHist where InvoiceID = %1 and TxType = 'S'")
                                .arg(id)),
              C("-2"));
    EXPECT_EQ(ReadIn(*edit, QStringLiteral("select sum(BaseAmount) from GLHist where GLHistID = %1 and GLAccount = '1201'")
                                .arg(gl)),
              C("13750"));
    EXPECT_EQ(ReadIn(*edit, QStringLiteral("select sum(Quantity) from ARInvDet where ARInvoiceID = %1").arg(id)), C("3"));
    EXPECT_EQ(edit->Line(0).Quantity, C("1000"));
    edit->SetLineQuantity(0, C("3"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Stock("A"), C("97"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable),
              C("19800"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
    ExpectBooksBalance();
}

// Invoice numbers a clerk may type: too long for the column, with quotes, already used.
TEST_F(SalesInvoiceTest, TypedInvoiceNumbersAreStoredOrRefusedWhole)
{
    auto first = Invoice({{"S", "1", "2500"}});
    first->EnteredInvoiceNo = QStringLiteral("SI-'1'");
    first->SaveAndCommit();
    first.reset();
    auto dm = Invoice({{"A", "1", "5000"}});
    dm->EnteredInvoiceNo = QString(50, QLatin1Char('9'));
    const QString tooLong = MessageOf([&] { dm->SaveAndCommit(); });
    EXPECT_NE(tooLong, QStringLiteral("<no error>"));
    EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInv")), Currency(1));
    dm->EnteredInvoiceNo = QStringLiteral("SI-'1'");
    const QString used = MessageOf([&] { dm->SaveAndCommit(); });
    EXPECT_TRUE(used.contains(QStringLiteral("SI-'1'"))) << qPrintable(used);
    EXPECT_EQ(ReadIn(*dm, QStringLiteral("select count(*) from ARInv")), Currency(1));
    dm->EnteredInvoiceNo = QStringLiteral("SI-2");
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    EXPECT_EQ(Stock("A"), C("99"));
    ExpectBooksBalance();
}

// A save refused after the items were held does not keep holding them: another clerk sells the
// same item while the first is still correcting his invoice.
TEST_F(SalesInvoiceTest, ARefusedSaveDoesNotKeepItsItemsHeld)
{
    auto first = Invoice({{"A", "1", "5000"}, {"B", "5", "2000"}});
    EXPECT_EQ(MessageOf([&] { first->SaveInvoice(); }),
              Shortage("B", "1", "M3"));
    auto second = Invoice({{"A", "1", "5000"}});
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    second.reset();
    first->SetLineQuantity(1, C("1"));
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(Stock("A"), C("98"));
    EXPECT_EQ(Stock("B"), C("0"));
    ExpectBooksBalance();
}

// The receivable account of an invoice a receipt and a return settle in part may change: the
// save posts the receipt and the return again onto the new account, so that the old one keeps
// nothing of the invoice and the new one what it still owes. A receipt that cannot be saved
// again fails the whole save.
TEST_F(SalesInvoiceTest, AnotherReceivableAccountTakesTheInvoicesReceiptsAndReturns)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1, CMC = 1, CME = 1 where USERID = 1"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1203', 'Receivable "
                        "projects', 8, 1)"));
    Commit();
    auto saved = Invoice({{"A", "4", "5000"}}); // 20,000 and 2,000 tax
    saved->SaveAndCommit();
    const int id = saved->Header().ARInvoiceID;
    saved.reset();
    {
        TdmARPayment r(nullptr, Db.get(), nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(Customer);
        r.SetChequeDate(March5);
        r.SetPaymentDate(March5);
        r.SetInvoicePayment(id, C("5000"));
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    }
    {
        TdmCreditMemo memo(nullptr, 1, nullptr, Db.get());
        memo.ConnectDatabase();
        memo.OpenReturn(-1);
        memo.SetCustomerID(Customer);
        memo.SetInvoiceDate(March5);
        memo.SetInvoiceID(id);
        memo.AddSourceLine(1);
        memo.SetLineQuantity(0, C("1"));
        memo.SaveAndCommit();
    }
    const Currency owing = Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id));
    ASSERT_EQ(owing, C("11500")); // 22,000 less 5,000 paid and 5,500 returned
    ASSERT_EQ(Balance("1201"), owing);

    // Another clerk holds the receipt: the receipt cannot be saved again, so neither is the
    // invoice, and nothing of it is stored.
    const int receipt = Rows(QStringLiteral("select max(PAYMENTID) from ARPMT"));
    auto dm = Module(id);
    dm->SetARAccount(QStringLiteral("1203"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update ARPMT set CHEQUENO = CHEQUENO where PAYMENTID = %1").arg(receipt));
        EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and ARACCOUNT = '1201'").arg(id)), 1);
        EXPECT_EQ(Balance("1201"), owing);
        EXPECT_EQ(Balance("1203"), Currency());
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Balance("1201"), Currency());
    EXPECT_EQ(Balance("1203"), owing);
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1 and ARACCOUNT = '1203'").arg(id)), owing);
    // The receipt and the return posted onto the new account, each once.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1201'")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '1203' and BASEAMOUNT < 0")),
              C("-10500"));
    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Receipts committed against an invoice settle part of it: the invoice cannot then be changed
// to less than they settle (its owing would turn negative), whether the receipt was committed
// before the invoice was opened or by another clerk while it was open. Nothing of a refused
// change is stored; a change that stays within the amount saves.
TEST_F(SalesInvoiceTest, AnInvoiceIsNotChangedToLessThanItsReceiptsSettle)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Commit();
    auto other = testsupport::OpenCompany(Company.Path());
    const auto receive = [&](int invoice, const char* amount, TIBDatabase* db) {
        TdmARPayment r(nullptr, db, nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(Customer);
        r.SetChequeDate(March5);
        r.SetPaymentDate(March5);
        r.SetInvoicePayment(invoice, C(amount));
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    };
    const auto below = [](const char* settled) {
        return Format(ARInvoiceText::BELOW_SETTLED.Text(), {QString::fromLatin1(settled)});
    };
    auto saved = Invoice({{"S", "2", "2500"}}); // 5,000 and 500 tax
    saved->SaveAndCommit();
    const int id = saved->Header().ARInvoiceID;
    saved.reset();
    receive(id, "5000", Db.get());
    const QString figures = QStringLiteral("select INVOICEAMOUNT, OWING from ARInv where ARInvoiceID = %1").arg(id);
    const auto stored = [&] {
        Commit();
        return std::pair{Amount(figures), Amount(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id))};
    };
    ASSERT_EQ(stored(), std::pair(C("5500"), C("500")));

    struct Case {
        const char* Name;
        std::function<void(TdmARInvoice&)> Change;
    };
    const Case refused[] = {
        {"lower price", [](TdmARInvoice& dm) { dm.SetLinePrice(0, C("2000")); }},
        {"one unit less", [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("1")); }},
        {"cash discount", [](TdmARInvoice& dm) { dm.SetCashDiscount(C("600")); }},
        {"tax taken off, a cent below", [](TdmARInvoice& dm) {
             dm.SetLineTaxCodes(0, QString());
             dm.SetLinePrice(0, C("2499.9999"));
         }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Name);
        auto dm = Module(id);
        c.Change(*dm);
        const Currency typed = dm->Header().InvoiceAmount;
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), below("5,000"));
        // The clerk's change stays in the window to be corrected; nothing of it is stored.
        EXPECT_EQ(dm->Header().InvoiceAmount, typed);
        dm.reset();
        EXPECT_EQ(stored(), std::pair(C("5500"), C("500")));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1 and QUANTITY = 2 and "
                                      "BRUTOUNITPRICE = 2500").arg(id)),
                  1);
    }
    // Down to exactly what is settled still saves: nothing is left owing.
    {
        auto dm = Module(id);
        dm->SetLineTaxCodes(0, QString());
        dm->SaveAndCommit();
        EXPECT_EQ(stored(), std::pair(C("5000"), Currency()));
        dm = Module(id);
        dm->SetLineTaxCodes(0, QStringLiteral("P"));
        dm->SaveAndCommit();
        EXPECT_EQ(stored(), std::pair(C("5500"), C("500")));
    }

    // Another clerk commits a receipt of the rest while the invoice is open here: the change
    // typed afterwards is measured against both receipts.
    auto open = Module(id);
    receive(id, "500", other.get());
    EXPECT_EQ(MessageOf([&] { open->SetLinePrice(0, C("2400")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    open->SetLinePrice(0, C("2400"));
    EXPECT_EQ(MessageOf([&] { open->SaveAndCommit(); }), below("5,500"));
    open.reset();
    EXPECT_EQ(stored(), std::pair(C("5500"), Currency()));
    // While the invoice is being changed here, the other clerk cannot pay it.
    auto editing = Module(id);
    editing->SetDescription(QStringLiteral("checked"));
    EXPECT_NE(MessageOf([&] { receive(id, "1", other.get()); }), QStringLiteral("<no error>"));
    editing->SaveAndCommit();
    editing.reset();
    EXPECT_EQ(stored(), std::pair(C("5500"), Currency()));
    other.reset();

    // Cash taken with the invoice and a receipt of the rest: the change is held to both.
    auto cash = Invoice({{"S", "2", "2500"}});
    cash->SetPayment(QString(Accounts::Cash), C("3000"), March5);
    cash->SaveAndCommit();
    const int cashInvoice = cash->Header().ARInvoiceID;
    cash.reset();
    receive(cashInvoice, "2500", Db.get());
    cash = Module(cashInvoice);
    cash->SetLinePrice(0, C("2400"));
    EXPECT_EQ(MessageOf([&] { cash->SaveAndCommit(); }), below("5,500"));
    cash.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARInv where ARInvoiceID = %1").arg(cashInvoice)), C("5500"));

    // A dollar invoice is held to its receipt in dollars, to the last of its four decimals.
    auto dollars = Module();
    dollars->SetCustomerID(DollarCustomer);
    dollars->SetLineQuantity(dollars->AppendLine(QStringLiteral("S")), C("1"));
    dollars->SetLinePrice(0, C("100"));
    dollars->SaveAndCommit();
    const int dollarInvoice = dollars->Header().ARInvoiceID;
    dollars.reset();
    {
        TdmARPayment r(nullptr, Db.get(), nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(DollarCustomer);
        r.SetChequeDate(March5);
        r.SetPaymentDate(March5);
        ASSERT_EQ(r.Header().BankAccount, QString(Accounts::DollarBank));
        r.TogglePayment(dollarInvoice);
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    }
    const QString dollarOwing =
        QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(dollarInvoice);
    ASSERT_EQ(Read(dollarOwing), Currency());
    dollars = Module(dollarInvoice);
    dollars->SetLinePrice(0, C("99.9999"));
    EXPECT_EQ(MessageOf([&] { dollars->SaveAndCommit(); }), below("100"));
    dollars.reset();
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from ARInvDet where ARInvoiceID = %1").arg(dollarInvoice)),
              C("100"));
    dollars = Module(dollarInvoice);
    dollars->SetLinePrice(0, C("120"));
    dollars->SaveAndCommit();
    dollars.reset();
    EXPECT_EQ(Read(dollarOwing), C("20"));
    ExpectBooksBalance();
}

// The server refuses the commit of a delivery order and then of the invoice billing part of it:
// nothing of either is stored. Saved again, each is stored once: the goods leave once, the
// delivery line counts what is billed once, the transit account clears what is billed.
TEST_F(SalesInvoiceTest, ADeliveryAndItsInvoiceWhoseCommitsAreRefusedAreCountedOnceWhenSavedAgain)
{
    const auto refuse = [] { throw Exception(QStringLiteral("refused")); };
    const int history = Rows(QStringLiteral("select count(*) from ItemHist"));
    auto delivery = Invoice({{"A", "5", "5000"}}, true);
    delivery->OnBeforeCommit = refuse;
    EXPECT_EQ(MessageOf([&] { delivery->SaveAndCommit(); }), QStringLiteral("refused"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), history);
    EXPECT_EQ(Stock("A"), C("100"));
    delivery->OnBeforeCommit = nullptr;
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet where ARInvoiceID = %1").arg(doID)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), history + 1);
    EXPECT_EQ(Stock("A"), C("95"));

    auto dm = Module();
    dm->CopyDeliveryOrder(doID);
    ASSERT_EQ(dm->LineCount(), 1);
    dm->SetLineQuantity(0, C("3"));
    dm->OnBeforeCommit = refuse;
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("refused"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
        EXPECT_EQ(Read(QStringLiteral("select coalesce(SISTATQTY, 0) from ARInvDet where ARInvoiceID = %1").arg(doID)), C("0"));
        EXPECT_EQ(Balance(Accounts::GoodsInTransit), C("15000"));
    }
    dm->OnBeforeCommit = nullptr;
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select SISTATQTY from ARInvDet where ARInvoiceID = %1").arg(doID)), C("3"));
    EXPECT_EQ(Balance(Accounts::GoodsInTransit), C("6000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), history + 1);
    EXPECT_EQ(Stock("A"), C("95"));
    // What is left to bill is the rest.
    auto rest = Module();
    rest->CopyDeliveryOrder(doID);
    ASSERT_EQ(rest->LineCount(), 1);
    EXPECT_EQ(rest->Line(0).Quantity, C("2"));
    rest->Cancel();
    ExpectBooksBalance();
}

// Given up after the server refused its commit, a new invoice leaves nothing stored and nothing
// held: the series proposes its number again and another clerk sells the same stock; a stored
// invoice given up the same way is shown as stored.
TEST_F(SalesInvoiceTest, AnInvoiceGivenUpAfterARefusedCommitLeavesNothingAndSkipsNoNumber)
{
    const auto refuse = [] { throw Exception(QStringLiteral("refused")); };
    auto dm = Invoice({{"B", "1", "2000"}});
    const QString number = dm->EnteredInvoiceNo;
    dm->OnBeforeCommit = refuse;
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("refused"));
    dm->Cancel();
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 0);
    EXPECT_EQ(dm->EnteredInvoiceNo, number);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory")), 0);
    // The last unit of B is free for another clerk, under the same number.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto other = Invoice({{"B", "1", "2000"}}, false, otherDb.get());
    EXPECT_EQ(other->EnteredInvoiceNo, number);
    other->SaveAndCommit();
    EXPECT_EQ(other->Header().InvoiceNo, number);
    const int id = other->Header().ARInvoiceID;
    other.reset();
    otherDb.reset();
    EXPECT_EQ(Stock("B"), C("0"));

    auto change = Module(id);
    change->SetLineQuantity(0, C("0.5"));
    change->OnBeforeCommit = refuse;
    EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("refused"));
    change->OnBeforeCommit = nullptr;
    change->Cancel();
    EXPECT_FALSE(change->IsNewDocument());
    EXPECT_FALSE(change->IsModified());
    EXPECT_EQ(change->Line(0).Quantity, C("1"));
    change->SetDescription(QStringLiteral("later"));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARInvDet where ARInvoiceID = %1").arg(id)), C("1"));
    EXPECT_EQ(Stock("B"), C("0"));
    ExpectBooksBalance();
}

// Each save of one open module moves the company's default period on to the invoice's, as the
// company holds it at that save: never back, never into the future, and after another user
// moved it back since the last save, on again.
TEST_F(SalesInvoiceTest, EachSaveMovesTheDefaultPeriodOnAsTheCompanyHoldsIt)
{
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1), before = today.addMonths(-3), next = today.addMonths(1);
    struct Case {
        const char* Name;
        QDate Stored;  // the default period before the save (null: none yet)
        QDate Invoice; // the invoice's date
        QDate Expected;
    };
    const Case cases[] = {
        {"a later period up to now", before, lastMonth, lastMonth},
        {"the current month", lastMonth, today, today},
        {"an earlier period", today, lastMonth, today},
        {"the same period", lastMonth, lastMonth, lastMonth},
        {"no default period yet", QDate(), before, before},
        {"moved back by another user since the last save", before, lastMonth, lastMonth},
        {"a future period", lastMonth, next, lastMonth},
    };
    auto dm = Module();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::SetDefaultPeriodOnFile(Company.Path(), c.Stored);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(TDateTime::FromQDate(c.Invoice));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("2500"));
        ASSERT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select DEFAULTPERIODPP || ':' || "
                                                                        "DEFAULTPERIODYYYY from COMPANY")),
                  QStringList{QStringLiteral("%1:%2").arg(c.Expected.month()).arg(c.Expected.year())});
        dm->OpenInvoice(-1);
    }
}

// Two clerks save at the same moment and the server refuses the first one's commit: the second,
// saving while the first is posted, stores the number the first gave up or the next one; the
// first, saving again, takes a number of its own. No number is stored twice, none is left
// between them, and the next invoice takes the one after the last.
TEST_F(SalesInvoiceTest, TwoClerksSavingWhileOnesCommitIsRefusedTakeNumbersOfTheirOwn)
{
    Invoice({{"S", "1", "2500"}})->SaveAndCommit();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Invoice({{"S", "1", "2500"}});
    auto second = Invoice({{"S", "2", "2500"}}, false, otherDb.get());
    const QString offered = first->EnteredInvoiceNo;
    QString firstOutcome;
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { firstOutcome = MessageOf([&] { first->SaveAndCommit(); }); },
        [&] { return MessageOf([&] { second->SaveAndCommit(); }); }, [] { throw Exception(QStringLiteral("refused")); });
    EXPECT_EQ(firstOutcome, QStringLiteral("refused"));
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    first->SaveAndCommit();
    const QString one = first->Header().InvoiceNo, two = second->Header().InvoiceNo;
    EXPECT_NE(one, two);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct InvoiceNo) from ARInv")), 3);
    EXPECT_EQ(std::min(one, two), offered);
    EXPECT_EQ(std::max(one, two), NextDocumentNumber(offered));
    // The next invoice is stored under the number after the last (the series may still propose
    // one the other clerk took, which the save then replaces with the next free one).
    auto next = Invoice({{"S", "1", "2500"}});
    next->SaveAndCommit();
    EXPECT_EQ(next->Header().InvoiceNo, NextDocumentNumber(std::max(one, two)));
    next.reset();
    ExpectBooksBalance();
}

// The server refuses the commit that marks a stored invoice printed: the mark is not stored and
// the module does not count the invoice printed either, so that printing it again marks it.
TEST_F(SalesInvoiceTest, APrintedMarkWhoseCommitIsRefusedIsStoredByTheNextPrint)
{
    auto stored = Invoice({{"S", "1", "2500"}});
    stored->SaveAndCommit();
    const int id = stored->Header().ARInvoiceID;
    stored.reset();
    auto dm = Module(id);
    EXPECT_FALSE(dm->Header().Printed);
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("refused")); };
    EXPECT_EQ(MessageOf([&] { dm->MarkPrinted(); }), QStringLiteral("refused"));
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(PRINTED, 0) from ARInv where ARInvoiceID = %1").arg(id)), 0);
    EXPECT_FALSE(dm->Header().Printed);
    dm->OnBeforeCommit = nullptr;
    dm->MarkPrinted();
    EXPECT_TRUE(dm->Header().Printed);
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(PRINTED, 0) from ARInv where ARInvoiceID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    ExpectBooksBalance();
}

// A's proposed number and the one after it are taken by another clerk meanwhile: A's save
// chooses the next free one, and C, saving while A holds it, passes over it to the one after.
// The server refuses A's commit; A saved again (committed at once, or saved first and committed
// after, its next number then written apart) stores the number C passed over, so that no number
// of the series is left unused, and the stored next number goes on after the last.
TEST_F(SalesInvoiceTest, ANumberAnotherClerkPassedOverWhileARefusedSaveHeldItIsStoredByItsNextSave)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbC = testsupport::OpenCompany(Company.Path());
    for (const bool savedFirst : {false, true}) {
        SCOPED_TRACE(savedFirst ? "saved, then committed" : "committed at once");
        auto a = Invoice({{"S", "1", "1000"}});
        QStringList numbers{a->EnteredInvoiceNo};
        for (int i = 0; i < 4; ++i)
            numbers << NextDocumentNumber(numbers.last());
        for (const char* price : {"2000", "2100"})
            Invoice({{"S", "1", price}}, false, dbB.get())->SaveAndCommit();
        auto c = Invoice({{"S", "1", "3000"}}, false, dbC.get());
        // C tells when its save found A's number held and took the next one.
        std::atomic<bool> passedOver{false};
        c->OnConfirmNumberChange = [&](const QString&, const QString&) {
            passedOver = true;
            return true;
        };
        QString outcomeA;
        const QString outcomeC = testsupport::SaveDuringCommit(
            *a, [&] { outcomeA = MessageOf([&] { a->SaveAndCommit(); }); },
            [&] { return MessageOf([&] { c->SaveAndCommit(); }); },
            [&] {
                for (int i = 0; i < 400 && !passedOver; ++i)
                    QThread::msleep(25);
                throw Exception(QStringLiteral("refused"));
            });
        EXPECT_EQ(outcomeA, QStringLiteral("refused"));
        EXPECT_TRUE(passedOver);
        EXPECT_EQ(outcomeC, QStringLiteral("<no error>"));
        EXPECT_EQ(c->Header().InvoiceNo, numbers[3]);
        EXPECT_EQ(a->EnteredInvoiceNo, numbers[2]);
        if (savedFirst)
            EXPECT_EQ(MessageOf([&] { a->SaveInvoice(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(MessageOf([&] { a->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(a->Header().InvoiceNo, numbers[2]);
        a.reset();
        c.reset();
        Commit();
        const QString listed = QStringLiteral("'") + numbers.join(QStringLiteral("', '")) + QStringLiteral("'");
        EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select INVOICENO, cast(INVOICEAMOUNT as integer) "
                                                                        "from ARINV where INVOICENO in (%1) order by "
                                                                        "INVOICENO").arg(listed)),
                  (QStringList{numbers[0] + QStringLiteral(":2200"), numbers[1] + QStringLiteral(":2310"),
                               numbers[2] + QStringLiteral(":1100"), numbers[3] + QStringLiteral(":3300")}));
        EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER "
                                                                        "where MODULEID = 4")),
                  QStringList{numbers[4]});
        auto next = Invoice({{"S", "1", "4000"}});
        EXPECT_EQ(next->EnteredInvoiceNo, numbers[4]);
        next->SaveAndCommit();
        EXPECT_EQ(next->Header().InvoiceNo, numbers[4]);
    }
    dbB.reset();
    dbC.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 10);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct InvoiceNo) from ARInv")), 10);
    ExpectBooksBalance();
}

// A's save renumbers twice in one attempt: its proposed number was stored by another clerk, the
// next one is held by D's save not yet committed, so A takes the one after; C, saving while A
// holds that, passes over it. The server refuses A's commit and D commits. A saved again stores
// the number C passed over: every number from the first to the last is stored once, and the
// stored next number follows the last.
TEST_F(SalesInvoiceTest, ASaveRenumberingTwiceWhoseCommitIsRefusedLeavesNoNumberUnused)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbC = testsupport::OpenCompany(Company.Path());
    auto dbD = testsupport::OpenCompany(Company.Path());
    auto a = Invoice({{"S", "1", "1000"}});
    QStringList numbers{a->EnteredInvoiceNo};
    for (int i = 0; i < 4; ++i)
        numbers << NextDocumentNumber(numbers.last());
    Invoice({{"S", "1", "2000"}}, false, dbB.get())->SaveAndCommit();
    auto d = Invoice({{"S", "1", "4000"}}, false, dbD.get());
    ASSERT_TRUE(d->SaveInvoice());
    ASSERT_EQ(d->Header().InvoiceNo, numbers[1]);
    QStringList asked;
    a->OnConfirmNumberChange = [&](const QString& from, const QString& to) {
        asked << from + QStringLiteral(">") + to;
        return true;
    };
    auto c = Invoice({{"S", "1", "3000"}}, false, dbC.get());
    std::atomic<bool> passedOver{false};
    c->OnConfirmNumberChange = [&](const QString&, const QString&) {
        passedOver = true;
        return true;
    };
    QString outcomeA;
    const QString outcomeC = testsupport::SaveDuringCommit(
        *a, [&] { outcomeA = MessageOf([&] { a->SaveAndCommit(); }); },
        [&] { return MessageOf([&] { c->SaveAndCommit(); }); },
        [&] {
            for (int i = 0; i < 400 && !passedOver; ++i)
                QThread::msleep(25);
            throw Exception(QStringLiteral("refused"));
        });
    EXPECT_EQ(outcomeA, QStringLiteral("refused"));
    EXPECT_EQ(asked, (QStringList{numbers[0] + QStringLiteral(">") + numbers[1], numbers[1] + QStringLiteral(">") + numbers[2]}));
    EXPECT_TRUE(passedOver);
    EXPECT_EQ(outcomeC, QStringLiteral("<no error>"));
    EXPECT_EQ(c->Header().InvoiceNo, numbers[3]);
    d->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { a->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(a->Header().InvoiceNo, numbers[2]);
    a.reset();
    c.reset();
    d.reset();
    dbB.reset();
    dbC.reset();
    dbD.reset();
    Commit();
    EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select INVOICENO, cast(INVOICEAMOUNT as integer) "
                                                                    "from ARINV order by INVOICENO")),
              (QStringList{numbers[0] + QStringLiteral(":2200"), numbers[1] + QStringLiteral(":4400"),
                           numbers[2] + QStringLiteral(":1100"), numbers[3] + QStringLiteral(":3300")}));
    EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER "
                                                                    "where MODULEID = 4")),
              QStringList{numbers[4]});
    ExpectBooksBalance();
}

// A's proposed number and the one after it are taken: A's save chooses the stored next number,
// then fails half-way (its next number's row held beyond the moment it waits). C, saving while
// A held the number, passed over it. A saved again stores the number C passed over, so that no
// number of the series is left unused, and the stored next number goes on after the last.
TEST_F(SalesInvoiceTest, ANumberAnotherClerkPassedOverWhileAFailedSaveHeldItIsStoredByItsNextSave)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbC = testsupport::OpenCompany(Company.Path());
    auto a = Invoice({{"S", "1", "1000"}});
    QStringList numbers{a->EnteredInvoiceNo};
    for (int i = 0; i < 4; ++i)
        numbers << NextDocumentNumber(numbers.last());
    for (const char* price : {"2000", "2100"})
        Invoice({{"S", "1", price}}, false, dbB.get())->SaveAndCommit();
    auto holder = std::make_unique<SecondUser>(
        Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 4"));
    std::atomic<bool> renumbered{false};
    a->OnConfirmNumberChange = [&](const QString&, const QString&) {
        renumbered = true;
        return true;
    };
    // A saves without committing: its next number is written apart, and waits for the held row.
    QString outcomeA;
    std::thread saveA([&] {
        outcomeA = MessageOf([&] { a->SaveInvoice(); });
        holder->Commit();
    });
    const auto joinA = qScopeGuard([&] {
        if (saveA.joinable())
            saveA.join();
    });
    for (int i = 0; i < 400 && !renumbered; ++i)
        QThread::msleep(25);
    ASSERT_TRUE(renumbered);
    // A's header is written at once after the question; C saves while A waits.
    QThread::msleep(1000);
    auto c = Invoice({{"S", "1", "3000"}}, false, dbC.get());
    QString outcomeC = MessageOf([&] { c->SaveAndCommit(); });
    saveA.join();
    // C waits for the held row a moment too: on a loaded machine its moment may end before A's,
    // and C, saved again once the row is let go, stores the number its failed save chose.
    if (outcomeC == MSG_NEXTNUMBER_BUSY.Text())
        outcomeC = MessageOf([&] { c->SaveAndCommit(); });
    EXPECT_EQ(outcomeC, QStringLiteral("<no error>"));
    EXPECT_EQ(outcomeA, MSG_NEXTNUMBER_BUSY.Text());
    EXPECT_EQ(c->Header().InvoiceNo, numbers[3]);
    EXPECT_TRUE(a->IsNewDocument());
    EXPECT_EQ(a->EnteredInvoiceNo, numbers[2]);
    EXPECT_EQ(MessageOf([&] { a->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(a->Header().InvoiceNo, numbers[2]);
    a.reset();
    c.reset();
    holder.reset();
    dbB.reset();
    dbC.reset();
    Commit();
    EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select INVOICENO, cast(INVOICEAMOUNT as integer) "
                                                                    "from ARINV order by INVOICENO")),
              (QStringList{numbers[0] + QStringLiteral(":2200"), numbers[1] + QStringLiteral(":2310"),
                           numbers[2] + QStringLiteral(":1100"), numbers[3] + QStringLiteral(":3300")}));
    EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER "
                                                                    "where MODULEID = 4")),
              QStringList{numbers[4]});
    ExpectBooksBalance();
}

// A refused commit and the series when the clerk gives the invoice up afterwards, or goes on to
// a new one with Save & New: nothing of it stored, the series proposes its number again (no
// number left unused), and Save & New after the refusal stores it once and opens a new invoice
// under the number after it.
TEST_F(SalesInvoiceTest, ARefusedCommitThenCancelOrSaveAndNewLeavesNoGap)
{
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 4");
    Invoice({{"S", "1", "2500"}})->SaveAndCommit();
    struct Case {
        const char* name;
        bool savedFirst;   // SaveInvoice before the SaveAndCommit, in the same transaction
        bool saveAndNew;   // after the refusal: Save & New; else Cancel
    };
    const Case cases[] = {
        {"committed at once, then cancelled", false, false},
        {"committed at once, then Save & New", false, true},
        {"saved first, then Save & New", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Rows(QStringLiteral("select count(*) from ARInv"));
        auto dm = Invoice({{"A", "1", "5000"}});
        const QString number = dm->EnteredInvoiceNo;
        EXPECT_EQ(SelectText(Q(), nextNumber), number);
        testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
        if (c.savedFirst)
            EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), QStringLiteral("<no error>"));
        EXPECT_NE(MessageOf([&] { c.saveAndNew ? dm->SaveAndCommitThenNew() : dm->SaveAndCommit(); }),
                  QStringLiteral("<no error>"));
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->EnteredInvoiceNo, number);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), before);
        if (!c.saveAndNew) {
            dm->Cancel();
            EXPECT_TRUE(dm->IsNewDocument());
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), before);
            // The number given up is proposed again: no number of the series left unused.
            EXPECT_EQ(SelectText(Q(), nextNumber), number);
            EXPECT_EQ(Module()->EnteredInvoiceNo, number);
            // Put the series where the next case starts from.
            if (SelectText(Q(), nextNumber) != number)
                ExecCommit(QStringLiteral("update NextInvoiceNumber set NextNumber = '%1' where ModuleID = 4").arg(number));
            continue;
        }
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommitThenNew(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), before + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where InvoiceNo = '%1'").arg(number)), 1);
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->EnteredInvoiceNo, NextDocumentNumber(number));
        EXPECT_EQ(SelectText(Q(), nextNumber), NextDocumentNumber(number));
    }
    EXPECT_EQ(Stock("A"), C("98"));
    ExpectBooksBalance();
}

// A and B are offered the same number. B saves while A, posted under it, has not yet
// committed: B is given the next one and commits. A's commit is refused; saved again, A stores
// the number it was offered. The stored next number then follows the last invoice stored (B's),
// not the one after A's, which B holds.
TEST_F(SalesInvoiceTest, ARefusedSaveStoredAgainUnderItsOfferedNumberLeavesTheSeriesAfterTheLast)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto a = Invoice({{"S", "1", "1000"}});
    auto b = Invoice({{"S", "1", "2000"}}, false, dbB.get());
    const QString number = a->EnteredInvoiceNo;
    ASSERT_EQ(b->EnteredInvoiceNo, number);
    std::atomic<bool> renumbered{false};
    b->OnConfirmNumberChange = [&](const QString&, const QString&) {
        renumbered = true;
        return true;
    };
    QString outcomeA;
    const QString outcomeB = testsupport::SaveDuringCommit(
        *a, [&] { outcomeA = MessageOf([&] { a->SaveAndCommit(); }); },
        [&] { return MessageOf([&] { b->SaveAndCommit(); }); },
        [&] {
            for (int i = 0; i < 400 && !renumbered; ++i)
                QThread::msleep(25);
            QThread::msleep(300);
            throw Exception(QStringLiteral("refused"));
        });
    EXPECT_EQ(outcomeA, QStringLiteral("refused"));
    EXPECT_TRUE(renumbered);
    EXPECT_EQ(outcomeB, QStringLiteral("<no error>"));
    EXPECT_EQ(b->Header().InvoiceNo, NextDocumentNumber(number));
    EXPECT_EQ(MessageOf([&] { a->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(a->Header().InvoiceNo, number);
    a.reset();
    b.reset();
    dbB.reset();
    Commit();
    EXPECT_EQ(testsupport::RowsAfterCommit(*Db, *Tr, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 4")),
              QStringList{NextDocumentNumber(NextDocumentNumber(number))});
    // The next invoice is offered a free number.
    auto next = Invoice({{"S", "1", "3000"}});
    EXPECT_EQ(next->EnteredInvoiceNo, NextDocumentNumber(NextDocumentNumber(number)));
    ExpectBooksBalance();
}

// A stored invoice or delivery order dated in a closed period stays as it is: no change is
// taken, not even one that would move it out of the period, and what it posted stays there.
TEST_F(SalesInvoiceTest, ADocumentOfAClosedPeriodStaysAsItIs)
{
    auto invoice = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    auto delivery = Invoice({{"A", "3", "0"}}, true);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    const auto stored = [&](int key) {
        Commit();
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select cast(a.INVOICEDATE as varchar(10)) || '/' || coalesce(a.DESCRIPTION, '-') || "
                                        "'/' || (select count(*) from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID) || '/' "
                                        "|| (select cast(sum(d.QUANTITY) as integer) from ARINVDET d where d.ARINVOICEID = "
                                        "a.ARINVOICEID) || '/' || (select count(*) from GLHIST g where g.GLHISTID = "
                                        "a.GLHISTID and g.TRANSDATE <> a.INVOICEDATE) from ARINV a where a.ARINVOICEID = ?"),
                      {key});
        const QString row = q.Eof() ? QStringLiteral("<none>") : q.Fields(0).AsString();
        q.Close();
        return row;
    };
    const QString invoiceAsStored = stored(id);
    const QString deliveryAsStored = stored(doID);
    ASSERT_EQ(invoiceAsStored, QStringLiteral("2026-03-05/-/2/3/0"));
    ASSERT_EQ(deliveryAsStored, QStringLiteral("2026-03-05/-/1/3/0"));

    ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    const QString closed = MessageOf([&] { CheckTransactionPeriod(Q(), STR_DATE.Text(), nullptr, March5, false); });
    ASSERT_NE(closed, QStringLiteral("<no error>"));
    struct TCase {
        const char* Change;
        std::function<void(TdmARInvoice&)> Apply;
    } const cases[] = {
        {"date moved out of the period", [](TdmARInvoice& m) { m.SetInvoiceDate(EncodeDate(2026, 4, 1)); }},
        {"quantity", [](TdmARInvoice& m) { m.SetLineQuantity(0, C("1")); }},
        {"line deleted", [](TdmARInvoice& m) { m.DeleteLine(0); }},
        {"line added", [](TdmARInvoice& m) { m.AppendLine(QStringLiteral("B")); }},
        {"description", [](TdmARInvoice& m) { m.SetDescription(QStringLiteral("late")); }},
    };
    for (const auto& [key, asStored, deliveryOrder] :
         {std::tuple{id, invoiceAsStored, false}, std::tuple{doID, deliveryAsStored, true}}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Change) + (deliveryOrder ? " (delivery order)" : " (invoice)"));
            auto dm = Module(key, deliveryOrder);
            EXPECT_EQ(MessageOf([&] { c.Apply(*dm); }), closed);
            EXPECT_FALSE(dm->IsModified());
            EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            dm.reset();
            EXPECT_EQ(stored(key), asStored);
        }
    }
    EXPECT_EQ(Stock("A"), C("95"));

    // Open again, the invoice takes the change.
    ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null"));
    auto dm = Module(id);
    dm->SetInvoiceDate(EncodeDate(2026, 4, 1));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(stored(id), QStringLiteral("2026-04-01/-/2/3/0"));
    ExpectBooksBalance();
}

// A line selling nothing is refused at the save, with nothing stored, and a quantity below none
// as it is typed; given a quantity, the invoice saves once.
TEST_F(SalesInvoiceTest, ALineOfNoQuantityIsRefusedAtTheSave)
{
    const QString refusal = Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()});
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "0", "2500"}});
    // Less than none is refused as it is typed, with the same words.
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("-1")); }), refusal);
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), refusal);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), 0);
    EXPECT_EQ(dm->LineCount(), 2);
    dm->SetLineQuantity(1, C("1"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();

    // A stored invoice changed to a line of none keeps what it stored.
    auto edit = Module(id);
    edit->SetLineQuantity(0, C("0"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), refusal);
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ARINVDET where ARINVOICEID = %1").arg(id)), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(id)), C("13750"));
    EXPECT_EQ(Stock("A"), C("98"));
    ExpectBooksBalance();
}

// A clerk without the right to change invoices is refused at his first change, before he holds
// the invoice: another clerk changes it meanwhile, and the stored invoice keeps what she saved.
TEST_F(SalesInvoiceTest, AClerkWithoutTheEditRightNeitherChangesNorHoldsAnInvoice)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"S", "1", "2500"}});
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    AddUser(2, QStringLiteral("VIEWER"), 2);
    Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 0 where USERID = 2"));
    Commit();
    struct TCase {
        const char* Change;
        std::function<void(TdmARInvoice&)> Apply;
    } const cases[] = {
        {"quantity", [](TdmARInvoice& m) { m.SetLineQuantity(0, C("1")); }},
        {"line deleted", [](TdmARInvoice& m) { m.DeleteLine(1); }},
        {"description", [](TdmARInvoice& m) { m.SetDescription(QStringLiteral("viewer")); }},
    };
    int quantity = 2;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Change);
        TdmARInvoice viewer(nullptr, false, 2, nullptr, Db.get());
        viewer.ConnectDatabase();
        viewer.OpenInvoice(id);
        EXPECT_EQ(MessageOf([&] { c.Apply(viewer); }), MSG_CANNOT_EDIT.Text());
        EXPECT_FALSE(viewer.IsModified());
        auto clerk = Module(id);
        EXPECT_EQ(MessageOf([&] { clerk->SetLineQuantity(0, C(QByteArray::number(++quantity).constData())); }),
                  QStringLiteral("<no error>"));
        clerk->SaveAndCommit();
        clerk.reset();
        EXPECT_EQ(MessageOf([&] { viewer.SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ARINVDET where ARINVOICEID = %1").arg(id)), C("6"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where DESCRIPTION is not null")), 0);
    EXPECT_EQ(Stock("A"), C("95"));
    ExpectBooksBalance();
}

namespace {

// A clerk refused a change of an invoice of a closed period does not hold it: another clerk's
// receipt of the current period pays it meanwhile.
TEST_F(SalesInvoiceTest, AnInvoiceOfAClosedPeriodRefusedToOneClerkIsPaidByAnother)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Commit();
    auto invoice = Invoice({{"S", "2", "2500"}});
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    auto dm = Module(id);
    EXPECT_NE(MessageOf([&] { dm->SetDescription(QStringLiteral("late")); }), QStringLiteral("<no error>"));
    auto other = testsupport::OpenCompany(Company.Path());
    const TDateTime april = EncodeDate(2026, 4, 2);
    EXPECT_EQ(MessageOf([&] {
                  TdmARPayment r(nullptr, other.get(), nullptr, -1, 1);
                  r.OpenData();
                  r.SetCustomerID(Customer);
                  r.SetChequeDate(april);
                  r.SetPaymentDate(april);
                  r.SetInvoicePayment(id, C("1000"));
                  r.SetChequeAmountToTotal();
                  r.SaveAndCommit();
              }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINVPMT where ARINVOICEID = %1").arg(id)), 1);
    dm.reset();
    other->Close();
}

} // namespace

// An invoice of more lines than go to the server at once: every line is stored with its own
// values and its stock row, in the order of the lines, and saved again after a change exactly;
// an item another clerk holds on a line deep in the invoice refuses the save naming nothing
// half-stored, and the corrected invoice saves once.
TEST_F(SalesInvoiceTest, AnInvoiceOfManyLinesStoresEachLineAndItsStockRow)
{
    auto dm = Module();
    const int lines = 21;
    for (int n = 0; n < lines; ++n) {
        const int i = dm->AppendLine(QString::fromLatin1(n % 3 == 2 ? "S" : "A"));
        dm->SetLineQuantity(i, Currency(1 + n % 4));
        dm->SetLinePrice(i, Currency(1000 + n));
        // Texts of every kind a clerk types: quotes, a statement's own words, letters of other scripts.
        dm->SetLineDescription(i, QStringLiteral("Baris %1 'kutip' ; END; ?, :R0_0 \u00e9\u4e2d").arg(n + 1));
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Commit();
    const QString lineRows = QStringLiteral(
        "select d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, d.ITEMOVDESC, coalesce(h.QUANTITY, 0) from ARInvDet d "
        "left join ItemHist h on h.ItemHistID = d.ItemHistID where d.ARINVOICEID = ? order by d.SEQ");
    auto stored = [&] {
        Commit();
        std::vector<QString> out;
        ExecSQLValues(Q(), lineRows, {id});
        for (; !Q().Eof(); Q().Next())
            out.push_back(QStringLiteral("%1|%2|%3|%4|%5|%6")
                              .arg(Q().Fields(0).AsInteger())
                              .arg(Q().Fields(1).AsString(), Q().Fields(2).AsCurrency().ToString(),
                                   Q().Fields(3).AsCurrency().ToString(), Q().Fields(4).AsString(),
                                   Q().Fields(5).AsCurrency().ToString()));
        Q().Close();
        return out;
    };
    auto expected = [&](int changedLine, int changedQty) {
        std::vector<QString> out;
        for (int n = 0; n < lines; ++n) {
            const bool stock = n % 3 != 2;
            const int qty = n == changedLine ? changedQty : 1 + n % 4;
            out.push_back(QStringLiteral("%1|%2|%3|%4|Baris %5 'kutip' ; END; ?, :R0_0 \u00e9\u4e2d|%6")
                              .arg(n + 1)
                              .arg(QString::fromLatin1(stock ? "A" : "S"))
                              .arg(qty)
                              .arg(1000 + n)
                              .arg(n + 1)
                              .arg(stock ? -qty : 0));
        }
        return out;
    };
    EXPECT_EQ(stored(), expected(-1, 0));
    const Currency sold = Read(QStringLiteral("select -coalesce(sum(Quantity), 0) from ItemHist where InvoiceID = %1 and "
                                              "TxType = 'S'").arg(id));
    EXPECT_EQ(Stock("A"), Currency(100) - sold);

    // The clerk changes a line near the end and saves again.
    auto edit = Module(id);
    edit->SetLineQuantity(19, Currency(3));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(stored(), expected(19, 3));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1").arg(id)), lines - lines / 3);

    // Another clerk renames item B and has not committed; a new invoice of many lines with B on
    // its eighteenth is refused, names the item, and leaves nothing of itself.
    auto next = Module();
    for (int n = 0; n < 20; ++n) {
        const int i = next->AppendLine(QString::fromLatin1(n == 17 ? "B" : "A"));
        next->SetLineQuantity(i, Currency(1));
        next->SetLinePrice(i, Currency(1000));
    }
    {
        SecondUser other(Company.Path(), QStringLiteral("update Item set ItemNo = 'B2' where ItemNo = 'B'"));
        EXPECT_EQ(MessageOf([&] { next->SaveInvoice(); }), QStringLiteral("Item B is being edited by another user"));
        EXPECT_EQ(ReadIn(*next, QStringLiteral("select count(*) from ARInv")), Currency(1));
        EXPECT_EQ(ReadIn(*next, QStringLiteral("select count(*) from ItemHist where TxType = 'S'")),
                  Currency(lines - lines / 3));
    }
    next->SaveAndCommit();
    next.reset();
    EXPECT_EQ(Stock("B"), C("0"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet")), lines + 20);
    ExpectBooksBalance();
}

// Sixty stock items of one line each, their stock and costs read as the save reads them: the
// invoice is stored whole, each line with its stock row.
TEST_F(SalesInvoiceTest, AnInvoiceOfSixtyItemsIsStoredWhole)
{
    for (int k = 0; k < 60; ++k) {
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, UNIT1) values ('K%1', 0, 'PCS')").arg(k));
        Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                            "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (%1, "
                            "'K%2', 10, 0, 0, 2026, 1, 'P', '2026-01-05', 300, 300, 1, 1, 99)")
                 .arg(-100 - k)
                 .arg(k));
    }
    Commit();
    auto dm = Module();
    for (int k = 0; k < 60; ++k) {
        const int i = dm->AppendLine(QStringLiteral("K%1").arg(k));
        dm->SetLineQuantity(i, C("1"));
        dm->SetLinePrice(i, C("5000"));
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvDet d join ItemHist h on h.ItemHistID = d.ItemHistID where "
                                  "d.ARInvoiceID = %1 and h.Quantity = -1 and h.Cost = 300")
                       .arg(id)),
              60);
    ExpectBooksBalance();
}

// Another user changes the company's default accounts while the clerk answers the credit
// question: the journal takes the accounts as they are when it is written.
TEST_F(SalesInvoiceTest, DefaultAccountsChangedDuringTheClerksQuestionAreTakenAsTheyAreThen)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1000 where ID = 10"));
    Exec(QStringLiteral("update USERS set ALLOWOVLIMIT = 1 where USERID = 1"));
    Commit();
    const auto saveWhileAsked = [&](const QString& change, const char* item = "S") {
        auto dm = Invoice({{item, "1", "5000"}});
        dm->SetCashDiscount(C("100"));
        dm->OnConfirmOverLimit = [&](const QString&) {
            SecondUser other(Company.Path(), change);
            other.Commit();
            return true;
        };
        return dm;
    };
    auto moved = saveWhileAsked(QStringLiteral("update DEFACCNT set GLACCOUNT = '4302' where NAME = '1 Sales Term Discount'"));
    moved->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLHistID = %1 and GLAccount = "
                                  "'4302'")
                       .arg(moved->Header().GLHistID)),
              C("100"));
    moved.reset();
    auto removed = saveWhileAsked(QStringLiteral("delete from DEFACCNT where NAME = '1 Account Receivable'"));
    const QString refused = MessageOf([&] { removed->SaveAndCommit(); });
    Commit();
    TPost_SI check;
    check.CheckReceivableAccount = true;
    EXPECT_EQ(refused, MessageOf([&] { check.CheckCurrencyAccounts(Q(), Rupiah); }));
    EXPECT_NE(refused, QStringLiteral("<no error>"));
    removed.reset();
    // A stock line's save reads the receivable account with the stock, after the question: the
    // account taken away meanwhile refuses it alike.
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')"));
    Commit();
    auto stockRemoved = saveWhileAsked(QStringLiteral("delete from DEFACCNT where NAME = '1 Account Receivable'"), "A");
    EXPECT_EQ(MessageOf([&] { stockRemoved->SaveAndCommit(); }), refused);
    EXPECT_EQ(ReadIn(*stockRemoved, QStringLiteral("select count(*) from ItemHist where TxType = 'S'")), Currency(0));
}

// The question of a number another clerk took comes after the stock read: a receivable account
// taken away or given while the clerk answers counts for an invoice of stock lines as for one
// of services.
TEST_F(SalesInvoiceTest, TheReceivableAccountChangedDuringTheNumberQuestionCountsAsItIsThen)
{
    const QString give = QStringLiteral(
        "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201') matching (NAME)");
    const QString take = QStringLiteral("delete from DEFACCNT where NAME = '1 Account Receivable'");
    auto other = testsupport::OpenCompany(Company.Path());
    const struct {
        const char* Name;
        bool PresentAtRead;
        bool Saves;
    } cases[] = {{"taken away during the question", true, false}, {"given during the question", false, true}};
    for (const auto& c : cases) {
        std::map<std::string, QString> outcome;
        for (const char* item : {"S", "A"}) {
            SCOPED_TRACE(std::string(c.Name) + ", item " + item);
            Exec(give);
            Commit();
            auto dm = Invoice({{item, "1", "5000"}});
            Invoice({{"S", "1", "2000"}}, false, other.get())->SaveAndCommit();
            if (!c.PresentAtRead) {
                Exec(take);
                Commit();
            }
            bool asked = false;
            dm->OnConfirmNumberChange = [&](const QString&, const QString&) {
                asked = true;
                SecondUser clerk(Company.Path(), c.PresentAtRead ? take : give);
                clerk.Commit();
                return true;
            };
            const int before = Rows(QStringLiteral("select count(*) from ARInv"));
            outcome[item] = MessageOf([&] { dm->SaveAndCommit(); });
            EXPECT_TRUE(asked);
            EXPECT_EQ(outcome[item] == QStringLiteral("<no error>"), c.Saves) << outcome[item].toStdString();
            dm.reset();
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), before + (c.Saves ? 1 : 0));
        }
        EXPECT_EQ(outcome["A"], outcome["S"]) << c.Name;
    }
    Exec(give);
    Commit();
    ExpectBooksBalance();
}

// An invoice made of other invoices' lines totals its stored lines at their net prices (the
// database's subtotal of them) and keeps the taxes it was stored with; freight and the cash
// discount count as on any invoice.
TEST_F(SalesInvoiceTest, AnInvoiceMadeOfOtherInvoicesLinesTotalsItsStoredLines)
{
    auto dm = Invoice({{"S", "2", "100"}});
    dm->SetLineDiscount(0, QStringLiteral("10"));
    ASSERT_EQ(dm->Sales().SubTotal(), C("180"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    Exec(QStringLiteral("update ARINV set GETFROMOTHER = 1, TAX1AMOUNT = 18, TAX2AMOUNT = 0, FREIGHT = 5, CASHDISCPC = "
                        "null, CASHDISCOUNT = 3 where ARINVOICEID = %1")
             .arg(id));
    Commit();
    const Currency stored = Read(QStringLiteral("select TotalGFO from Get_AR_SubTotal (%1, 0)").arg(id));
    const Currency netLines =
        Read(QStringLiteral("select sum(QUANTITY * UNITPRICE) from ARINVDET where ARINVOICEID = %1").arg(id));
    ASSERT_EQ(stored, netLines);
    auto made = Module(id);
    EXPECT_EQ(made->Sales().SubTotal(), stored);
    EXPECT_EQ(made->Header().Tax1Amount, C("18"));
    EXPECT_EQ(made->Header().Tax2Amount, Currency());
    const Currency taxes = made->Header().InclusiveTax ? Currency() : made->Sales().Tax1Amount();
    EXPECT_EQ(made->Header().InvoiceAmount, stored - C("3") + C("5") + taxes);
    EXPECT_EQ(taxes, made->Header().InclusiveTax ? Currency() : C("18"));
}

namespace {

// What a save leaves for the next document and what it asks first: a customer another user
// deleted meanwhile is refused by name with nothing stored; a saved new invoice or delivery order
// leaves its customer as the last one of its kind (4, 18) and its freight account as the last
// one of sales (type 0); a change of a stored invoice whose project is finished since is asked
// first, and a no leaves it as it was.
TEST_F(SalesInvoiceTest, ASaveRemembersItsCustomerAndFreightAndAsksBeforeAFinishedProjectsInvoiceChanges)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'P30', 0, 'Toko Lama', 1)"));
    Commit();
    {
        auto dm = Module();
        dm->SetCustomerID(30);
        dm->SetLinePrice(dm->AppendLine(QStringLiteral("A")), C("5000"));
        ExecOnFile(Company.Path(), QStringLiteral("delete from PERSONDATA where ID = 30"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_CUSTOMER.Text()}));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where CUSTOMERID = 30")), 0);
    }

    for (const bool deliveryOrder : {false, true}) {
        auto dm = Invoice({{"A", "1", "5000"}}, deliveryOrder);
        if (!deliveryOrder)
            dm->SetFreight(C("1000"), QString(Accounts::FreightIncome));
        dm->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = %1").arg(deliveryOrder ? 18 : 4)),
                  Customer);
    }
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select GLACCOUNT from LASTFREIGHTACCNT where FREIGHTTYPE = 0")).trimmed(),
              QString(Accounts::FreightIncome));

    Exec(QStringLiteral("update PROJECT set ITEMNO = 'S' where PROJECTID = %1").arg(Project));
    Commit();
    int id = 0;
    {
        auto dm = Invoice({{"S", "1", "2500"}});
        dm->SetProjectID(Project);
        dm->SaveAndCommit();
        id = dm->Header().ARInvoiceID;
    }
    Exec(QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = %1").arg(Project));
    Commit();
    auto dm = Module(id);
    QStringList asked;
    bool answer = false;
    dm->OnConfirmProjectFinished = [&](const QString& question) {
        asked << question;
        return answer;
    };
    bool aborted = false;
    try {
        dm->SetDescription(QStringLiteral("changed"));
    } catch (const EAbort&) {
        aborted = true;
    }
    EXPECT_TRUE(aborted);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Project  P-6 has been stopped\rDo you want to continue ?")});
    EXPECT_NE(dm->Header().Description, QStringLiteral("changed"));
    answer = true;
    dm->SetDescription(QStringLiteral("changed"));
    dm->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from ARINV where ARINVOICEID = %1").arg(id)), QStringLiteral("changed"));
    ExpectBooksBalance();
}

// Delivery orders billed together: one another clerk holds is told by its number and passed
// over, the others are billed; without anyone to tell, the copy is refused with the same words.
TEST_F(SalesInvoiceTest, ADeliveryOrderAnotherClerkHoldsIsPassedOverWhenSeveralAreBilled)
{
    std::vector<int> ids;
    QStringList numbers;
    for (const char* quantity : {"2", "3"}) {
        auto delivery = Invoice({{"A", quantity, "5000"}}, true);
        delivery->SaveAndCommit();
        ids.push_back(delivery->Header().ARInvoiceID);
        numbers << delivery->Header().InvoiceNo;
    }
    SecondUser other(Company.Path(), QStringLiteral("update ARINV set DESCRIPTION = 'held' where ARINVOICEID = %1").arg(ids[0]));
    const QString held = Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {numbers[0]});
    {
        auto dm = Module();
        EXPECT_EQ(MessageOf([&] { dm->CopyDeliveryOrders(ids); }), held);
        EXPECT_EQ(dm->LineCount(), 0);
        EXPECT_EQ(MessageOf([&] { dm->CopyDeliveryOrder(ids[0]); }), held);
    }
    auto dm = Module();
    QStringList told;
    dm->OnInformUser = [&](const QString& text) { told << text; };
    dm->CopyDeliveryOrders(ids);
    EXPECT_EQ(told, QStringList{held});
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Line(0).DOID, ids[1]);
    EXPECT_EQ(dm->Line(0).Quantity, C("3"));
}

// Deleting an invoice that billed a sales order another clerk is editing: the order is named and
// the invoice, its journal and stock stay; once the order is free the invoice goes.
TEST_F(SalesInvoiceTest, AnInvoiceWhoseOrderAnotherClerkIsEditingIsNotDeleted)
{
    for (const char* sql : {"insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (1, 'SO-1', '2026-03-01', 10)",
                            "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, TAXCODES) values "
                            "(1, 1, 'A', 4, 'PCS', 1, 5000, 'P')"})
        Exec(QString::fromLatin1(sql));
    Commit();
    auto dm = Module();
    dm->CopySalesOrder(1);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    {
        SecondUser other(Company.Path(), QStringLiteral("update SO set DESCRIPTION = 'held' where SOID = 1"));
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }),
                  Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("SO-1")}));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where InvoiceID = %1 and TxType = 'S'").arg(id)), 1);
    }
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteInvoice(id));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 0);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(QTYSHIPPED, 0) from SODET where SOID = 1")), Currency());
    ExpectBooksBalance();
}

// An invoice a recurring schedule made is not deleted while another clerk holds the schedule
// (filling an invoice from it); once the clerk is done, the delete gives the scheduled row back.
// An invoice whose schedule was deleted since is deleted as any other.
TEST_F(SalesInvoiceTest, AnInvoiceWhoseScheduleAnotherClerkHoldsIsNotDeleted)
{
    const auto saved = [&] {
        auto dm = Module();
        const int line = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(line, C("1000"));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    };
    const int id = saved();
    Exec(QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, STATUS) values (9, 'RC-9', 0, 10, 0)"));
    Exec(QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, INVOICEID) values (9, 1, '2026-03-05', 1, %1)")
             .arg(id));
    Exec(QStringLiteral("update ARINV set RECURRINGID = 9 where ARINVOICEID = %1").arg(id));
    const int orphan = saved();
    Exec(QStringLiteral("update ARINV set RECURRINGID = 77 where ARINVOICEID = %1").arg(orphan));
    Commit();
    {
        SecondUser other(Company.Path(), QStringLiteral("update RECURRING set STATUS = STATUS where ID = 9"));
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), MSG_CANNOT_LOCKED.Text());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = 9 and INVOICEID = %1").arg(id)), 1);
        EXPECT_TRUE(list.DeleteInvoice(orphan));
    }
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_TRUE(list.DeleteInvoice(id));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID in (%1, %2)").arg(id).arg(orphan)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = 9 and INVOICEID is null and STATUS = 0")), 1);
    ExpectBooksBalance();
}

// The cash discount is spread over the lines by their share of the subtotal, the last line taking
// what the others leave, each share on the term-discount account under its line's department;
// the journal is described "Sales Invoice : <number>" with type INV from AR.
TEST_F(SalesInvoiceTest, TheCashDiscountIsSpreadOverTheLinesByTheirShare)
{
    for (const char* sql : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Dua')",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D-8', 'Tiga')"})
        Exec(QString::fromLatin1(sql));
    Commit();
    const struct {
        std::vector<const char*> Prices;
        std::vector<const char*> Shares;
    } cases[] = {{{"300", "100"}, {"75", "25"}}, {{"100", "100", "100"}, {"33.3333", "33.3333", "33.3334"}}};
    const int departments[] = {Dept, 7, 8};
    for (const auto& c : cases) {
        auto dm = Module();
        for (size_t i = 0; i < c.Prices.size(); ++i) {
            const int line = dm->AppendLine(QStringLiteral("S"));
            dm->SetLineQuantity(line, C("1"));
            dm->SetLineTaxCodes(line, QString());
            dm->SetLinePrice(line, C(c.Prices[i]));
            dm->SetLineDeptID(line, departments[i]);
        }
        dm->SetCashDiscount(C("100"));
        dm->SaveAndCommit();
        const int gl = dm->Header().GLHistID;
        const QString number = dm->Header().InvoiceNo;
        dm.reset();
        for (size_t i = 0; i < c.Shares.size(); ++i)
            EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLHISTID = %1 and GLACCOUNT = "
                                          "'%2' and DEPTID = %3")
                               .arg(gl)
                               .arg(QString::fromLatin1(Accounts::TermDiscount))
                               .arg(departments[i])),
                      C(c.Shares[i]))
                << c.Shares[i];
        EXPECT_EQ(JournalAmount(gl, Accounts::TermDiscount), C("100"));
        Commit();
        EXPECT_EQ(SelectText(Q(), QStringLiteral("select first 1 SOURCE || ' ' || TRANSTYPE || ' ' || TRANSDESCRIPTION from GLHIST "
                                                 "where GLHISTID = %1").arg(gl)),
                  QStringLiteral("AR INV ") + TypeSalesInvoice.Text() + QStringLiteral(" : ") + number);
    }
    ExpectBooksBalance();
}

// A line removed from a stored invoice takes no share of the cash discount: the last line still
// left takes what the others leave, under its own department.
TEST_F(SalesInvoiceTest, ALineRemovedFromAStoredInvoiceTakesNoShareOfTheCashDiscount)
{
    for (const char* sql : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Dua')",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D-8', 'Tiga')",
                            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (9, 'D-9', 'Empat')"})
        Exec(QString::fromLatin1(sql));
    Commit();
    const int departments[] = {Dept, 7, 8, 9};
    auto dm = Module();
    for (int dept : departments) {
        const int line = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(line, C("1"));
        dm->SetLineTaxCodes(line, QString());
        dm->SetLinePrice(line, C("100"));
        dm->SetLineDeptID(line, dept);
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    auto edit = Module(id);
    edit->DeleteLine(3);
    edit->SetCashDiscount(C("100"));
    edit->SaveAndCommit();
    edit.reset();
    const char* shares[] = {"33.3333", "33.3333", "33.3334", "0"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLHISTID = %1 and GLACCOUNT = "
                                      "'%2' and DEPTID = %3")
                           .arg(gl)
                           .arg(QString::fromLatin1(Accounts::TermDiscount))
                           .arg(departments[i])),
                  C(shares[i]))
            << departments[i];
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and GLACCOUNT = '%2'")
                       .arg(gl)
                       .arg(QString::fromLatin1(Accounts::TermDiscount))),
              3);
    EXPECT_EQ(JournalAmount(gl, Accounts::TermDiscount), C("100"));
    ExpectBooksBalance();
}

} // namespace
