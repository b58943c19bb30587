// Sales orders and quotations through their data modules against a real company: amounts and
// taxes in exact decimals, the entry rules, grouping items, the credit limit and the down
// payments billed for an order, closing, copying quotations into orders and orders into delivery
// orders and invoices (an order line never gives more than it has, two clerks at once included),
// the lists with their deletion checks, a save failing half-way, selling below cost, departments,
// projects and ship-to lines along the copy chain, memorized orders, and the documents an
// invoice or order gives lines back to held against other clerks.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/ScopedPreferences.h"
#include "support/OtherUserEvents.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ledger/RecurringInvoice.h"
#include "core/ARInvoiceAmounts.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesHelpers.h"
#include "core/RecalculateDP.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include "settings/Registry.h"

#include <QtCore/QThread>

#include <functional>
#include <thread>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::SecondUser;
using testsupport::ExecOnFile;
using testsupport::ListenerReady;
using testsupport::WaitFor;
using SalesAmounts::TaxInDocumentCurrency;

namespace ordertest {

const TDateTime OrderDay = EncodeDate(2026, 3, 5);

const char* const OrderSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', 'PPnBM')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // A grouping item: two of A and one service per group.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('G', 'Paket', 3, "
    "'SET', 12000, 'P')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'S', 1, '')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class SalesOrderTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        SeedWithClerk(OrderSeed, "SOC = 1, SOE = 1, QUOTATION_C = 1, QUOTATION_E = 1, SALESC = 1, "
            "SALESE = 1, DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1");
    }

    // A new order of S x 2 keyed by a clerk on another attachment.
    std::unique_ptr<TdmSalesOrder> OtherClerksOrder(TIBDatabase& db)
    {
        auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, &db);
        order->ConnectDatabase();
        order->Open(-1);
        order->SetCustomerID(Customer);
        order->SetDate(OrderDay);
        order->SetLineQuantity(order->AppendLine(QStringLiteral("S")), C("2"));
        return order;
    }
    template <class M>
    std::unique_ptr<M> New(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines = {})
    {
        auto dm = std::make_unique<M>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->SetCustomerID(Customer);
        dm->SetDate(OrderDay);
        for (const auto& [item, qty, price] : lines) {
            const int i = dm->AppendLine(QString::fromLatin1(item));
            dm->SetLineQuantity(i, C(qty));
            dm->SetLinePrice(i, C(price));
        }
        return dm;
    }
    // A new document of the lines, saved and committed; its ID.
    template <class M>
    int Saved(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines)
    {
        auto dm = New<M>(lines);
        dm->SaveAndCommit();
        return dm->Header().ID;
    }
    template <class M>
    std::unique_ptr<M> Stored(int id)
    {
        auto dm = std::make_unique<M>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(id);
        return dm;
    }
    // An order (kind 0) or a quotation (kind 1): a new one, a stored one, and the line table
    // with the condition naming the document's lines.
    std::unique_ptr<TdmSalesDocument> NewOfKind(int kind)
    {
        if (kind == 0)
            return New<TdmSalesOrder>();
        return New<TdmQuotation>();
    }
    std::unique_ptr<TdmSalesDocument> StoredOfKind(int kind, int id)
    {
        if (kind == 0)
            return Stored<TdmSalesOrder>(id);
        return Stored<TdmQuotation>(id);
    }
    static QString LinesOfKind(int kind, int id)
    {
        return (kind == 0 ? QStringLiteral("SODET where SOID = %1") : QStringLiteral("QUOTATIONDET where QUOTEID = %1"))
            .arg(id);
    }
    std::unique_ptr<TdmARInvoice> Invoice(bool deliveryOrder)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(OrderDay);
        return dm;
    }
    // The refusal of an order another clerk holds, which names the order.
    QString OrderHeld(int soID)
    {
        return Format(MSG_PI_ORDER_BEING_EDITED.Text(), {Text(QStringLiteral("select SONO from SO where SOID = %1").arg(soID))});
    }
    Currency ReadIn(TIBTransaction* t, const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(t);
        const Currency v = SelectCurrency(q, sql);
        q.Close();
        return v;
    }
};

} // namespace ordertest

using namespace ordertest;

TEST_F(SalesOrderTest, AnOrderStoresItsLinesAmountsAndTaxesExactly)
{
    auto dm = New<TdmSalesOrder>({{"A", "3", "5000"}, {"S", "1", "2500"}});
    dm->SetLineDiscount(0, QStringLiteral("10"));
    dm->SetCashDiscount(C("1000"));
    dm->SetFreight(C("500"));
    // 13,500 + 2,500; tax 10% of 16,000 less the discount's share; 16,000 - 1,000 + 500 + 1,500.
    EXPECT_EQ(dm->Header().Subtotal, C("16000"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1500"));
    EXPECT_EQ(dm->Header().Total, C("17000"));
    dm->SaveAndCommit();
    const int id = dm->Header().ID;
    const QString number = dm->Header().Number;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVAMOUNT from SO where SOID = %1").arg(id)), C("16000"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from SO where SOID = %1").arg(id)), C("1500"));
    EXPECT_EQ(Read(QStringLiteral("select SOAMOUNT from GET_SOAMOUNT(%1)").arg(id)), C("17000"));
    EXPECT_EQ(Read(QStringLiteral("select TAXABLEAMOUNT1 from SODET where SOID = %1 and SEQ = 1").arg(id)), C("13500"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from NEXTINVOICENUMBER where MODULEID = 3")), C("1"));

    auto again = Stored<TdmSalesOrder>(id);
    EXPECT_EQ(again->Header().Number, number);
    EXPECT_EQ(again->Header().Total, C("17000"));
    again->SetLineQuantity(1, C("2"));
    EXPECT_EQ(again->Header().Total, C("19750"));   // 18,500 - 1,000 + 500 + 1,750
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(Read(QStringLiteral("select SOAMOUNT from GET_SOAMOUNT(%1)").arg(id)), C("19750"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(id)), C("2"));
}

// The footer shows a tax the customer pays only while it has an amount or a line carries its code.
TEST_F(SalesOrderTest, TheFooterShowsOnlyTaxesTheOrderUses)
{
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = 10"));
    Commit();
    auto dm = New<TdmSalesOrder>({{"S", "1", "2500"}});
    EXPECT_TRUE(dm->TaxShown(1));
    EXPECT_FALSE(dm->TaxShown(2));   // no line carries L
    dm->SetLineTaxCodes(0, QStringLiteral("PL"));
    EXPECT_TRUE(dm->TaxShown(2));
    dm->SetCustomerIsTaxable(false);
    EXPECT_FALSE(dm->TaxShown(1));
    EXPECT_FALSE(dm->TaxShown(2));
    dm->SetCustomerIsTaxable(true);
    dm->SetLineTaxCodes(0, QString());
    EXPECT_FALSE(dm->TaxShown(1));
    EXPECT_FALSE(dm->TaxShown(2));
}

// Prices including tax: the bases are what is left after the included taxes come out.
TEST_F(SalesOrderTest, IncludedTaxesComeOutOfTheLineAmount)
{
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = 10"));
    Commit();
    struct Case {
        const char* codes;
        const char* price;
        const char* taxable1;
        const char* taxable2;
        const char* total;
    } cases[] = {
        {"P", "110", "100", "0", "110"},
        {"PL", "130", "100", "100", "130"},
        {"L", "120", "0", "100", "120"},
    };
    for (const Case& c : cases) {
        auto dm = New<TdmSalesOrder>({{"S", "1", "0"}});
        dm->SetInclusiveTax(true);
        dm->SetLineTaxCodes(0, QString::fromLatin1(c.codes));
        dm->SetLinePrice(0, C(c.price));
        EXPECT_EQ(dm->Line(0).TaxableAmount1, C(c.taxable1)) << c.codes;
        EXPECT_EQ(dm->Line(0).TaxableAmount2, C(c.taxable2)) << c.codes;
        EXPECT_EQ(dm->Header().Total, C(c.total)) << c.codes;
        // Exclusive prices: the whole amount is the base of each code the line carries.
        dm->SetInclusiveTax(false);
        EXPECT_EQ(dm->Line(0).TaxableAmount1, QString::fromLatin1(c.codes).contains(QLatin1Char('P')) ? C(c.price) : C("0"));
    }
}

// Each figure of an order and a quotation brought back to four decimals once, by its rule:
// line amounts, the bases left after included taxes and the header discount of a formula halve
// to even; the taxes halve away from zero. Worked by hand, ties included; the module's figures
// and what the save stores agree.
TEST_F(SalesOrderTest, OrderAndQuotationFiguresRoundOnceByTheirRule)
{
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = 10"));   // P 10%, L 20%
    Commit();
    struct Case {
        const char* What;
        bool Inclusive;
        const char* Codes;
        const char* Qty;
        const char* Price;
        const char* LineDisc;
        const char* CashDiscPC;   // a formula, or "=" and the amount entered
        const char* Amount;
        const char* Taxable1;
        const char* Taxable2;
        const char* CashDiscount;
        const char* Tax1;
        const char* Tax2;
        const char* Total;
    } cases[] = {
        // 2.5 x 0.0001 = 0.00025 -> 0.0002, to even.
        {"line amount tie", false, "", "2.5", "0.0001", "", "", "0.0002", "0", "0", "0", "0", "0", "0.0002"},
        // 3.5 x 0.0001 = 0.00035 -> 0.0004, to even.
        {"line amount tie up", false, "", "3.5", "0.0001", "", "", "0.0004", "0", "0", "0", "0", "0", "0.0004"},
        // 50% off 0.0003 leaves 0.00015 a unit -> 0.0002.
        {"discounted tie", false, "", "1", "0.0003", "50", "", "0.0002", "0", "0", "0", "0", "0", "0.0002"},
        // 1 x 100 / 130 = 0.769230.. once, not 1 - 0.0769 - 0.1538 = 0.7693; taxes 0.07692 and
        // 0.153846 half away; the total includes them.
        {"included taxes whole", true, "PL", "1", "1", "", "", "1", "0.7692", "0.7692", "0", "0.0769", "0.1538", "1"},
        // 0.0005 x 100 / 200 = 0.00025 -> 0.0002 (taxes 60% and 40% below).
        {"included tie", true, "PL", "1", "0.0005", "", "", "0.0005", "0.0002", "0.0002", "0", "0.0001", "0.0001",
         "0.0005"},
        // 10% of 0.0025 = 0.00025 -> 0.0003, away from zero.
        {"tax tie", false, "P", "1", "0.0025", "", "", "0.0025", "0.0025", "0", "0", "0.0003", "0", "0.0028"},
        // 25% and 25% of 0.0005 = 0.00025 -> 0.0002.
        {"discount formula tie", false, "", "1", "0.0005", "", "25;25", "0.0005", "0", "0", "0.0002", "0", "0",
         "0.0003"},
        // 10% of 1,000 x (1 - 333.3333 / 1,000) = 66.666667 -> 66.6667, rounded at the end only.
        {"tax of a discounted subtotal", false, "P", "1", "1000", "", "=333.3333", "1000", "1000", "0", "333.3333",
         "66.6667", "0", "733.3334"},
    };
    for (const Case& c : cases) {
        const bool tie = QLatin1String(c.What) == QLatin1String("included tie");
        if (tie) {
            Exec(QStringLiteral("update TAX set RATE = 60 where TAXID = 1"));
            Exec(QStringLiteral("update TAX set RATE = 40 where TAXID = 2"));
            Commit();
        }
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<TdmSalesDocument> dm = NewOfKind(kind);
            const int i = dm->AppendLine(QStringLiteral("S"));
            dm->SetInclusiveTax(c.Inclusive);
            dm->SetLineTaxCodes(i, QString::fromLatin1(c.Codes));
            dm->SetLinePrice(i, C(c.Price));
            dm->SetLineQuantity(i, C(c.Qty));
            dm->SetLineDiscount(i, QString::fromLatin1(c.LineDisc));
            if (*c.CashDiscPC == '=')
                dm->SetCashDiscount(C(c.CashDiscPC + 1));
            else if (*c.CashDiscPC)
                dm->SetCashDiscPC(QString::fromLatin1(c.CashDiscPC));
            const std::string what = std::string(c.What) + (kind == 0 ? " (order)" : " (quotation)");
            const TSalesDocumentHeader& h = dm->Header();
            EXPECT_EQ(dm->Line(i).Amount, C(c.Amount)) << what;
            EXPECT_EQ(dm->Line(i).TaxableAmount1, C(c.Taxable1)) << what;
            EXPECT_EQ(dm->Line(i).TaxableAmount2, C(c.Taxable2)) << what;
            EXPECT_EQ(h.Subtotal, C(c.Amount)) << what;
            EXPECT_EQ(h.CashDiscount, C(c.CashDiscount)) << what;
            EXPECT_EQ(h.Tax1Amount, C(c.Tax1)) << what;
            EXPECT_EQ(h.Tax2Amount, C(c.Tax2)) << what;
            EXPECT_EQ(h.Total, C(c.Total)) << what;
            dm->SaveAndCommit();
            const int id = dm->Header().ID;
            dm.reset();
            const QString head = kind == 0 ? QStringLiteral("SO where SOID = %1") : QStringLiteral("QUOTATION where QUOTEID = %1");
            const QString lines = LinesOfKind(kind, id);
            const std::pair<const char*, const char*> stored[] = {
                {"INVAMOUNT", c.Amount}, {"CASHDISCOUNT", c.CashDiscount}, {"TAX1AMOUNT", c.Tax1}, {"TAX2AMOUNT", c.Tax2}};
            for (const auto& [column, value] : stored)
                EXPECT_EQ(Read(QStringLiteral("select %1 from ").arg(QLatin1String(column)) + head.arg(id)), C(value))
                    << what << " " << column;
            EXPECT_EQ(Read(QStringLiteral("select sum(TAXABLEAMOUNT1) from ") + lines), C(c.Taxable1)) << what;
            EXPECT_EQ(Read(QStringLiteral("select sum(TAXABLEAMOUNT2) from ") + lines), C(c.Taxable2)) << what;
            const QString total = kind == 0 ? QStringLiteral("select SOAMOUNT from GET_SOAMOUNT(%1)")
                                            : QStringLiteral("select INVOICEAMOUNT from GET_OTHERQUOTEDATA(%1)");
            EXPECT_EQ(Read(total.arg(id)), C(c.Total)) << what;
        }
        if (tie) {
            Exec(QStringLiteral("update TAX set RATE = 10 where TAXID = 1"));
            Exec(QStringLiteral("update TAX set RATE = 20 where TAXID = 2"));
            Commit();
        }
    }
}

// Lines summing to zero or less leave no discount to share out: each tax is its rate of its
// base, never the base itself.
TEST_F(SalesOrderTest, LinesSummingToZeroOrLessAreTaxedAtTheirRate)
{
    const char* rest[] = {"-100", "-150"};
    for (const char* price : rest) {
        auto order = New<TdmSalesOrder>({{"S", "1", "100"}, {"B", "1", price}});
        order->SetLineTaxCodes(1, QString());
        EXPECT_EQ(order->Header().Tax1Amount, C("10")) << price;
        auto quote = New<TdmQuotation>({{"S", "1", "100"}, {"B", "1", price}});
        quote->SetLineTaxCodes(1, QString());
        EXPECT_EQ(quote->Header().Tax1Amount, C("10")) << price;
        quote->SaveAndCommit();
        const int id = quote->Header().ID;
        quote.reset();
        EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from QUOTATION where QUOTEID = %1").arg(id)), C("10"));
    }
}

// A group line brings its members; their quantities follow the group's exactly, also below one
// whole group.
TEST_F(SalesOrderTest, GroupMembersFollowTheGroupQuantityExactly)
{
    auto quote = New<TdmQuotation>();
    quote->AppendLine(QStringLiteral("G"));
    ASSERT_EQ(quote->LineCount(), 3);
    EXPECT_TRUE(quote->Line(1).Description.startsWith(QLatin1String("--")));
    EXPECT_EQ(quote->Line(1).GroupSeq, quote->Line(0).Seq);
    EXPECT_EQ(quote->Line(1).UnitPrice, C("0"));
    quote->SetLineQuantity(0, C("0.4"));
    EXPECT_EQ(quote->Line(1).Quantity, C("0.8"));
    EXPECT_EQ(quote->Line(2).Quantity, C("0.4"));
    quote->SetLineQuantity(0, C("2.5"));
    EXPECT_EQ(quote->Line(1).Quantity, C("5"));
    EXPECT_EQ(quote->Line(2).Quantity, C("2.5"));
    quote->SetLineQuantity(0, C("0.4"));
    quote->AppendLine(QStringLiteral("B"));
    quote->SaveAndCommit();
    const int id = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1 and ITEMNO = 'A'").arg(id)),
              C("0.8"));
    // Deleting the group line takes its members and nothing else.
    auto edit = Stored<TdmQuotation>(id);
    edit->DeleteLine(0);
    ASSERT_EQ(edit->LineCount(), 1);
    EXPECT_EQ(edit->Line(0).ItemNo, QStringLiteral("B"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(id)), C("1"));
}

// A member line the clerk deleted stays deleted when the group's quantity changes, also once
// every member is gone and the group line is the last line; the members left follow it.
TEST_F(SalesOrderTest, ADeletedGroupMemberStaysDeleted)
{
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<TdmSalesDocument> dm = NewOfKind(kind);
        const char* what = kind == 0 ? "order" : "quotation";
        dm->AppendLine(QStringLiteral("G"));
        ASSERT_EQ(dm->LineCount(), 3) << what;
        ASSERT_EQ(dm->Line(2).ItemNo, QStringLiteral("S")) << what;
        dm->DeleteLine(2);
        dm->SetLineQuantity(0, C("3"));
        ASSERT_EQ(dm->LineCount(), 2) << what;
        EXPECT_EQ(dm->Line(1).ItemNo, QStringLiteral("A")) << what;
        EXPECT_EQ(dm->Line(1).Quantity, C("6")) << what;
        dm->SaveAndCommit();
        const int id = dm->Header().ID;
        dm.reset();
        const QString lines = LinesOfKind(kind, id);
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ") + lines), C("2")) << what;
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ") + lines + QStringLiteral(" and ITEMNO = 'A'")),
                  C("6"))
            << what;
        // Stored and opened again: the last member goes, and the group alone keeps its quantity.
        std::unique_ptr<TdmSalesDocument> edit = StoredOfKind(kind, id);
        edit->DeleteLine(1);
        edit->SetLineQuantity(0, C("4"));
        ASSERT_EQ(edit->LineCount(), 1) << what;
        EXPECT_EQ(edit->Line(0).Quantity, C("4")) << what;
        edit->SaveAndCommit();
        edit.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ") + lines), C("1")) << what;
    }
}

// A group's new quantity that takes its members' amounts together past what an amount holds is
// refused with the 15-digit limit, each member under it alone; the group and its members keep
// their quantities.
TEST_F(SalesOrderTest, AGroupQuantityTakingTheTotalsPastTheLimitIsRefused)
{
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<TdmSalesDocument> dm = NewOfKind(kind);
        const char* what = kind == 0 ? "order" : "quotation";
        dm->AppendLine(QStringLiteral("G"));
        ASSERT_EQ(dm->LineCount(), 3) << what;
        for (int i = 0; i < 3; ++i)
            dm->SetLineTaxCodes(i, QString());
        dm->SetLinePrice(0, Currency());
        dm->SetLinePrice(1, C("300000000000000"));
        dm->SetLinePrice(2, C("300000000000000"));
        ASSERT_EQ(dm->Header().Subtotal, C("900000000000000")) << what;
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("1.03")); }), limit) << what;
        EXPECT_EQ(dm->Line(0).Quantity, C("1")) << what;
        EXPECT_EQ(dm->Line(1).Quantity, C("2")) << what;
        EXPECT_EQ(dm->Line(2).Quantity, C("1")) << what;
        EXPECT_EQ(dm->Header().Subtotal, C("900000000000000")) << what;
    }
}

// Quantity x price is held against the largest amount exactly: a product a fraction of a
// ten-thousandth above it is refused, the largest amount itself is taken.
TEST_F(SalesOrderTest, TheLargestLineAmountIsHeldExactly)
{
    const QString over = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    EXPECT_EQ(over, QStringLiteral("15 digit Limit exceeded"));
    for (int kind = 0; kind < 2; ++kind) {
        std::unique_ptr<TdmSalesDocument> dm = NewOfKind(kind);
        const char* what = kind == 0 ? "order" : "quotation";
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineTaxCodes(i, QString());
        // 1.0001 x 922,244,979,187,558.2442 = 922,337,203,685,477.00002442.
        dm->SetLinePrice(i, C("922244979187558.2442"));
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, C("1.0001")); }), over) << what;
        EXPECT_EQ(dm->Line(i).Quantity, C("1")) << what;
        EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, C("922337203685477.0001")); }), over) << what;
        dm->SetLinePrice(i, C("922337203685477"));
        EXPECT_EQ(dm->Line(i).Amount, C("922337203685477")) << what;
        EXPECT_EQ(dm->Header().Total, C("922337203685477")) << what;
    }
}

TEST_F(SalesOrderTest, EntryRulesRefuseWhatTheOrderCannotHold)
{
    auto dm = New<TdmSalesOrder>({{"A", "2", "5000"}});
    const QString zero = Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()});
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("0")); }), zero);
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C("-1")); }), zero);
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("-1")); }), QStringLiteral("Item -1 can not be used"));
    EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(DollarCustomer); }),
              Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {QStringLiteral("Customers")}));
    EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(0, C("500000000000000")); }),
              Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    EXPECT_EQ(dm->Line(0).UnitPrice, C("5000"));
    // The discount may reach the subtotal, not pass it.
    dm->SetCashDiscount(C("10000.0001"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from SO")), C("0"));
    dm->SetCashDiscount(C("10000"));
    // Deleting the last line clears the discount; an order without lines is not saved.
    dm->DeleteLine(0);
    EXPECT_EQ(dm->Header().CashDiscount, C("0"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMS.Text()}));
    dm->AppendLine(QStringLiteral("A"));
    EXPECT_TRUE(dm->Save());
    EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from SO")), C("1"));
}

// A quotation line needs a price: one left empty is refused and the line keeps its price, while a
// price of 0 is a price. An order line left without a price is priced 0.
TEST_F(SalesOrderTest, AQuotationLineLeftWithoutAPriceIsRefused)
{
    auto quote = New<TdmQuotation>({{"A", "2", "5000"}});
    EXPECT_EQ(MessageOf([&] { quote->SetLinePrice(0, std::nullopt); }), QStringLiteral("Field Unit Price must have a value"));
    EXPECT_EQ(quote->Line(0).UnitPrice, C("5000"));
    EXPECT_EQ(quote->Header().Subtotal, C("10000"));
    quote->SetLinePrice(0, Currency());
    EXPECT_EQ(quote->Line(0).UnitPrice, Currency());
    EXPECT_TRUE(quote->Save());
    auto order = New<TdmSalesOrder>({{"A", "2", "5000"}});
    order->SetLinePrice(0, std::nullopt);
    EXPECT_EQ(order->Line(0).UnitPrice, Currency());
    EXPECT_EQ(order->Header().Subtotal, Currency());
}

TEST_F(SalesOrderTest, ClosingAnOrderAndWhatShippedLinesAllow)
{
    const int id = Saved<TdmSalesOrder>({{"A", "10", "5000"}, {"B", "5", "2000"}, {"S", "1", "2500"}});
    // Invoices took all of A and the service, some of B.
    Exec(QStringLiteral("update SODET set QTYSHIPPED = QUANTITY where SOID = %1 and ITEMNO in ('A', 'S')").arg(id));
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 2 where SOID = %1 and ITEMNO = 'B'").arg(id));
    Commit();
    auto edit = Stored<TdmSalesOrder>(id);
    EXPECT_EQ(MessageOf([&] { edit->SetLineUnit(1, QStringLiteral("M3")); }),
              Format(MSG_CANNOT_CHANGE.Text(), {STR_UNIT.Text()}));
    edit->SetClosed(true);
    for (int i = 0; i < edit->LineCount(); ++i)
        EXPECT_TRUE(edit->Line(i).Closed);
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("11")); }), MSG_SO_LINE_CLOSED.Text());
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(1, C("6")); }), MSG_SO_CLOSED_CANNOT_EDIT.Text());
    EXPECT_EQ(MessageOf([&] { edit->DeleteLine(1); }), MSG_SO_CLOSED_CANNOT_EDIT.Text());
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(id)), C("1"));
    // Reopening reopens what is not fully delivered, and the service.
    edit->SetClosed(false);
    EXPECT_TRUE(edit->Line(0).Closed);
    EXPECT_FALSE(edit->Line(1).Closed);
    EXPECT_FALSE(edit->Line(2).Closed);
    edit->SetLineQuantity(1, C("6"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1 and ITEMNO = 'B'").arg(id)), C("2"));
}

TEST_F(SalesOrderTest, TheCreditLimitAndTheDownPaymentsBilledGuardTheSave)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1000 where ID = 10"));
    Commit();
    const QString over = Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()});
    auto dm = New<TdmSalesOrder>({{"S", "1", "1000"}});
    dm->SetLineTaxCodes(0, QString());
    dm->SetLinePrice(0, C("1000.0001"));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), over);
    EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from SO")), C("0"));
    dm->SetLinePrice(0, C("1000"));
    dm->SaveAndCommit();
    const int id = dm->Header().ID;
    dm.reset();
    // A clerk who may pass the limit is asked.
    Exec(QStringLiteral("update USERS set ALLOWOVLIMIT = 1 where USERID = 1"));
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 500 where ID = 10"));
    // Down payments billed for 1,200 against an order of 1,000.
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, GETFROMOTHER) values "
                        "(900, 'DP-1', 0, 10, 2)"));
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, SOID) values (900, 1, "
                        "'-1', 1, 1200, %1)").arg(id));
    Commit();
    auto edit = Stored<TdmSalesOrder>(id);
    QStringList asked;
    edit->OnConfirmOverLimit = [&](const QString& text) {
        asked << text;
        return true;
    };
    edit->OnGetContinueOverDP = [&](const QString& text) {
        asked << text;
        return asked.size() > 2;
    };
    edit->SetDescription(QStringLiteral("checked"));
    EXPECT_EQ(MessageOf([&] { edit->Save(); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(over));
    EXPECT_EQ(asked[1], Format(MSG_SO_LARGER_THAN.Text(), {strDownPayment.Text(), MENU_ACTIVITIES_SALES_SALESORDER.Text()}));
    EXPECT_TRUE(edit->Save());
    // A down payment billed keeps the order's customer.
    EXPECT_EQ(MessageOf([&] { edit->SetCustomerID(DollarCustomer); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strDownPayment.Text()}));
}

// What an order adds to the customer's balance in the credit test: its total with the taxes in
// the company's own currency, without them in a foreign one, and a closed order takes its total
// off. Each limit is the customer's balance plus the amount, then a ten-thousandth less.
TEST_F(SalesOrderTest, TheCreditTestCountsWhatTheOrderAddsToTheBalance)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    const QString over = Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()});
    struct Case {
        const char* What;
        bool Dollar;
        bool Closed;
        const char* Price;
        const char* Counted;   // what the test adds to the balance
    } cases[] = {
        {"rupiah order", false, false, "1000", "1100"},   // 1,000 + 10% tax
        {"dollar order", true, false, "100", "100"},      // 110 less its 10 of tax
        {"closed rupiah order", false, true, "1000", "-1100"},
    };
    for (const Case& c : cases) {
        const int customer = c.Dollar ? DollarCustomer : Customer;
        const Currency balance = Read(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-03-05', '2026-03-01')")
                                          .arg(customer));
        for (const char* less : {"0", "0.0001"}) {
            const Currency limit = balance + C(c.Counted) - C(less);
            if (limit.Raw() == 0)
                continue;   // no limit at all
            Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = %1 where ID = %2")
                     .arg(limit.ToString().replace(QLatin1Char(','), QLatin1Char('.')))
                     .arg(customer));
            Commit();
            auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
            order->ConnectDatabase();
            order->Open(-1);
            order->SetCustomerID(customer);
            order->SetDate(OrderDay);
            order->SetLinePrice(order->AppendLine(QStringLiteral("S")), C(c.Price));
            if (c.Closed)
                order->SetClosed(true);
            const bool refused = QLatin1String(less) != QLatin1String("0");
            EXPECT_EQ(MessageOf([&] { order->Save(); }), refused ? over : QStringLiteral("<no error>"))
                << c.What << " less " << less;
        }
    }
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = null"));
    Commit();
}

// Quotation -> order -> delivery order -> invoice: every quantity and amount arrives whole.
TEST_F(SalesOrderTest, ACopyChainKeepsAmountsAndQuantitiesExact)
{
    auto quote = New<TdmQuotation>({{"A", "7", "5000"}, {"S", "1", "2500"}, {"B", "3", "2000"}});
    quote->SetLineDiscount(0, QStringLiteral("10+5"));
    quote->SetLineUnit(0, QStringLiteral("BOX"));
    quote->SetLinePrice(0, C("48500.5"));
    quote->SetLineClosed(2, true);
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    const Currency quoteLines = quote->Line(0).Amount + quote->Line(1).Amount;
    quote.reset();

    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 2);   // the closed line stays behind
    EXPECT_EQ(order->Line(0).Quantity, C("7"));
    EXPECT_EQ(order->Line(0).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(order->Line(0).UnitRatio, C("10"));
    EXPECT_EQ(order->Header().Subtotal, quoteLines);
    const Currency orderTotal = order->Header().Total;
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1 and SEQ = 1").arg(quoteID)), C("7"));
    // Nothing is left to order but the service, which is copied once more.
    auto second = New<TdmSalesOrder>();
    second->CopyQuotations({quoteID});
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).ItemNo, QStringLiteral("S"));
    second.reset();

    auto delivery = Invoice(true);
    delivery->CopySalesOrder(soID);
    ASSERT_EQ(delivery->LineCount(), 2);
    EXPECT_EQ(delivery->Line(0).Quantity, C("7"));
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1 and SEQ = 1").arg(soID)), C("7"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(soID)), C("0"));

    auto invoice = Invoice(false);
    invoice->CopyDeliveryOrder(doID);
    ASSERT_EQ(invoice->LineCount(), 2);
    EXPECT_EQ(invoice->Line(0).Quantity, C("7"));
    EXPECT_EQ(invoice->Sales().SubTotal(), quoteLines);
    EXPECT_EQ(invoice->Header().InvoiceAmount, orderTotal);
    invoice->SaveAndCommit();
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A'")), C("30"));
    // The order is used now, the quotation too: neither can be deleted.
    TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
    orders.ConnectDatabase();
    orders.SilentDelete = true;
    EXPECT_EQ(MessageOf([&] { orders.DeleteOrder(soID, true); }),
              Format(MSG_SO_DELETE_USED.Text(), {Text(QStringLiteral("select SONO from SO where SOID = %1").arg(soID))}));
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { quotes.DeleteQuotation(quoteID); }),
              Format(MSG_QUOTATION_DELETE_USED.Text(),
                     {Text(QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = %1").arg(quoteID))}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("3"));
}

// Two clerks bill the same order line: one whose save is posted and not committed holds the
// order, and once it is committed the other cannot take what is no longer left.
TEST_F(SalesOrderTest, AnOrderLineIsNeverDeliveredTwice)
{
    auto order = New<TdmSalesOrder>({{"A", "4", "5000"}});
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    const QString soNo = order->Header().Number;
    order.reset();
    auto second = Invoice(false);
    second->CopySalesOrder(soID);
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("4"));
    second->SetLineQuantity(0, C("1"));
    second->SaveAndCommit();
    auto first = Invoice(false);
    first->CopySalesOrder(soID);
    ASSERT_EQ(first->LineCount(), 1);
    EXPECT_EQ(first->Line(0).Quantity, C("3"));
    ASSERT_TRUE(first->SaveInvoice());   // posted, not committed
    second->SetLineQuantity(0, C("2"));
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), OrderHeld(soID));
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }),
              Format(MSG_SO_LINE_OVER_DELIVERED.Text(), {soNo, QStringLiteral("A"), QStringLiteral("1")}));
    EXPECT_EQ(ReadIn(second->WorkTransaction(), QStringLiteral("select sum(QUANTITY) from ARINVDET where SOID = %1")
                                                     .arg(soID)),
              C("4"));
    second->SetLineQuantity(0, C("1"));
    second->SaveAndCommit();
    second.reset();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("4"));
    // One clerk alone cannot type more than the order has left either.
    Exec(QStringLiteral("update SODET set QUANTITY = 6 where SOID = %1").arg(soID));
    Commit();
    auto third = Invoice(false);
    third->CopySalesOrder(soID);
    ASSERT_EQ(third->LineCount(), 1);
    EXPECT_EQ(third->Line(0).Quantity, C("2"));
    third->SetLineQuantity(0, C("2.0001"));
    EXPECT_EQ(MessageOf([&] { third->SaveInvoice(); }),
              Format(MSG_SO_LINE_OVER_DELIVERED.Text(), {soNo, QStringLiteral("A"), QStringLiteral("2")}));
    third->SetLineQuantity(0, C("2"));
    third->SaveAndCommit();
    third.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("6"));
}

// Quotation lines copied straight into an invoice: what orders took is not billed again.
TEST_F(SalesOrderTest, AnInvoiceTakesWhatIsLeftOfAQuotation)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SetLineQuantity(0, C("4"));
    order->SaveAndCommit();
    order.reset();
    auto invoice = Invoice(false);
    invoice->CopyQuotation(quoteID);
    ASSERT_EQ(invoice->LineCount(), 1);
    EXPECT_EQ(invoice->Line(0).Quantity, C("6"));
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUOTEID from ARINVDET where ARINVOICEID = %1").arg(id)), Currency(quoteID));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(quoteID)), C("0"));
    auto more = Invoice(false);
    more->CopyQuotation(quoteID);
    EXPECT_EQ(more->LineCount(), 0);
}

TEST_F(SalesOrderTest, QuotationsOfDifferentRatesOrHeldByAnotherClerkAreNotCopied)
{
    auto a = New<TdmQuotation>({{"S", "1", "100"}});
    a->SaveAndCommit();
    auto b = New<TdmQuotation>({{"S", "1", "200"}});
    b->SetRate(C("15000"));
    b->SaveAndCommit();
    const int idA = a->Header().ID, idB = b->Header().ID;
    const QString numberA = a->Header().Number;
    a.reset();
    b.reset();
    auto order = New<TdmSalesOrder>();
    EXPECT_EQ(MessageOf([&] { order->CopyQuotations({idA, idB}); }), MSG_SO_DIFFERENT_RATE.Text());
    EXPECT_EQ(order->LineCount(), 0);
    auto holder = Stored<TdmQuotation>(idA);
    holder->SetDescription(QStringLiteral("being changed"));
    EXPECT_EQ(MessageOf([&] { order->CopyQuotations({idA}); }), Format(MSG_QUOTATION_BEING_EDITED.Text(), {numberA}));
    EXPECT_EQ(order->LineCount(), 0);
    holder.reset();
    order->CopyQuotations({idA});
    EXPECT_EQ(order->LineCount(), 1);
}

// One quotation including its taxes and one not: the clerk is asked with the whole question;
// no leaves the order as it was, yes makes the whole order include its taxes. The summed cash
// discounts never pass what was copied.
TEST_F(SalesOrderTest, QuotationsMixingIncludedTaxesAreAskedAboutAndTheirDiscountsCut)
{
    auto a = New<TdmQuotation>({{"S", "1", "1100"}});
    a->SetInclusiveTax(true);
    a->SetCashDiscount(C("1000"));
    a->SaveAndCommit();
    auto b = New<TdmQuotation>({{"S", "1", "200"}, {"S", "1", "1000"}});
    b->SetCashDiscount(C("1100"));
    b->SaveAndCommit();
    const int idA = a->Header().ID, idB = b->Header().ID;
    a.reset();
    b.reset();
    // The second line was closed on the quotation: it stays behind, its discount does not.
    Exec(QStringLiteral("update QUOTATIONDET set CLOSED = 1 where QUOTEID = %1 and UNITPRICE = 1000").arg(idB));
    Commit();
    auto order = New<TdmSalesOrder>();
    QStringList asked;
    bool answer = false;
    order->OnConfirmInclusiveTax = [&](const QString& text) {
        asked << text;
        return answer;
    };
    // A quotation another clerk is changing is refused before anything is asked.
    {
        auto other = New<TdmSalesOrder>();
        other->OnConfirmInclusiveTax = [&](const QString& text) {
            asked << text;
            return true;
        };
        auto holder = Stored<TdmQuotation>(idB);
        holder->SetDescription(QStringLiteral("being changed"));
        EXPECT_EQ(MessageOf([&] { other->CopyQuotations({idA, idB}); }),
                  Format(MSG_QUOTATION_BEING_EDITED.Text(), {holder->Header().Number}));
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(other->LineCount(), 0);
    }
    EXPECT_EQ(MessageOf([&] { order->CopyQuotations({idA, idB}); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, QStringList{SalesFormText::QUOTATIONS_INCLUSIVE.Text()});
    EXPECT_TRUE(SalesFormText::QUOTATIONS_INCLUSIVE.Text().contains(QStringLiteral("\rIf you want to continue, all SQ's")));
    EXPECT_EQ(order->LineCount(), 0);
    EXPECT_FALSE(order->Header().InclusiveTax);
    answer = true;
    order->CopyQuotations({idA, idB});
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(order->LineCount(), 2);
    EXPECT_TRUE(order->Header().InclusiveTax);
    // 1000 + 1100 of discounts on 1100 + 200 copied: cut to the subtotal.
    EXPECT_EQ(order->Header().Subtotal, C("1300"));
    EXPECT_EQ(order->Header().CashDiscount, order->Header().Subtotal);
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1 and QUOTEID in (%2, %3)").arg(soID).arg(idA).arg(idB)),
              C("2"));
    EXPECT_EQ(Read(QStringLiteral("select TAXINCLUSIVE from SO where SOID = %1").arg(soID)), C("1"));
}

TEST_F(SalesOrderTest, ListsFilterByStatusAndDeleteOnlyWhatNothingUses)
{
    auto free = New<TdmSalesOrder>({{"S", "1", "100"}});
    free->SetDate(EncodeDate(2026, 2, 1));
    free->SaveAndCommit();
    auto paid = New<TdmSalesOrder>({{"S", "1", "200"}});
    paid->SaveAndCommit();
    const int freeID = free->Header().ID, paidID = paid->Header().ID;
    const QString paidNo = paid->Header().Number;
    free.reset();
    paid.reset();
    Exec(QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, PAYMENTAMOUNT, SOPMTID) values (1, %1, 50, 1)").arg(paidID));
    Commit();

    TdmSalesOrders list(nullptr, nullptr, 1, Db.get());
    QString caption;
    list.OnSetCaptionForm = [&](const QString& c) { caption = c; };
    list.ConnectDatabase();
    list.StartDate = EncodeDate(2026, 3, 1);
    list.EndDate = EncodeDate(2026, 3, 31);
    list.ApplyFilter();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].SOID, paidID);
    EXPECT_EQ(list.Rows()[0].Status, 3);
    EXPECT_EQ(list.Rows()[0].InvoiceAmount, C("220"));
    EXPECT_EQ(caption, MENU_ACTIVITIES_SALES_SALESORDER.Text() + QLatin1Char(' ') + STR_SFiltered.Text());
    list.FilterByDate = false;
    list.SetDateRange();
    list.ShowProceeded = list.ShowClosed = true;
    list.ApplyFilter();
    EXPECT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(caption, MENU_ACTIVITIES_SALES_SALESORDER.Text() + QLatin1Char(' '));
    list.ShowWaiting = false;
    list.ApplyFilter();
    EXPECT_EQ(list.Rows().size(), 0u);

    QString asked;
    list.OnConfirmDel = [&](const QString& text, bool& yes) {
        asked = text;
        yes = false;
    };
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(freeID, true); }), QStringLiteral("<abort>"));
    EXPECT_FALSE(asked.isEmpty());
    list.SilentDelete = true;
    EXPECT_EQ(MessageOf([&] { list.DeleteOrder(paidID, true); }),
              Format(MSG_SO_DELETE_DOWN_PAYMENT.Text(), {MENU_ACTIVITIES_SALES_SALESORDER.Text() + QStringLiteral("  ") + paidNo}));
    EXPECT_TRUE(list.DeleteOrder(freeID, true));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET")), C("1"));
    EXPECT_FALSE(list.DeleteOrder(freeID, true));

    const int quoteID = Saved<TdmQuotation>({{"S", "1", "100"}, {"B", "1", "100"}});
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    quotes.FilterByDate = false;
    quotes.SetDateRange();
    quotes.ApplyFilter();
    ASSERT_EQ(quotes.Rows().size(), 1u);
    EXPECT_EQ(quotes.Rows()[0].Status, 3);
    EXPECT_TRUE(quotes.DeleteQuotation(quoteID));
    quotes.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET")), C("0"));
}

// Both lists narrow alike by customer and by the customer's currency, within the dates given.
TEST_F(SalesOrderTest, ListsNarrowByCustomerAndCurrency)
{
    Saved<TdmSalesOrder>({{"S", "1", "100"}});
    Saved<TdmQuotation>({{"S", "1", "100"}});
    struct Case {
        int customer;
        int currency;
        size_t rows;
    };
    const Case cases[] = {{-1, -1, 1}, {Customer, -1, 1}, {DollarCustomer, -1, 0}, {-1, 1, 1}, {-1, 2, 0}, {Customer, 2, 0}};
    auto narrow = [&](auto& list) {
        list.ConnectDatabase();
        list.StartDate = EncodeDate(2026, 3, 1);
        list.EndDate = EncodeDate(2026, 3, 31);
        for (const Case& c : cases) {
            list.CustomerFilter = c.customer;
            list.CurrencyFilter = c.currency;
            list.ApplyFilter();
            EXPECT_EQ(list.Rows().size(), c.rows) << c.customer << " " << c.currency;
        }
        list.CustomerFilter = list.CurrencyFilter = -1;
        list.EndDate = EncodeDate(2026, 3, 4);
        list.ApplyFilter();
        EXPECT_EQ(list.Rows().size(), 0u);
    };
    TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
    narrow(orders);
    TdmQuotations quotes(nullptr, 1, Db.get());
    narrow(quotes);
}

// Deleting a quotation one of whose lines another clerk is changing is told with the lock
// message and leaves the quotation whole; once that clerk is done the delete goes through.
TEST_F(SalesOrderTest, AQuotationDeletedWhileAnotherClerkHoldsALineIsLeftWhole)
{
    const int heldID = Saved<TdmQuotation>({{"S", "1", "100"}, {"B", "1", "100"}});
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    {
        SecondUser other(Company.Path(),
                         QStringLiteral("update QUOTATIONDET set ITEMDISCPC = '1' where QUOTEID = %1 and ITEMNO = 'B'").arg(heldID));
        EXPECT_EQ(MessageOf([&] { quotes.DeleteQuotation(heldID); }), MSG_CANNOT_LOCKED.Text());
        quotes.Commit();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(heldID)), C("2"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION where QUOTEID = %1").arg(heldID)), C("1"));
    }
    EXPECT_TRUE(quotes.DeleteQuotation(heldID));
    quotes.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(heldID)), C("0"));

    // With the list open, a quotation it does not list (this month's, the default) is not deleted.
    const int unlistedID = Saved<TdmQuotation>({{"S", "1", "100"}});
    TdmQuotations listed(nullptr, 1, Db.get());
    listed.ConnectDatabase();
    listed.ConnectList();
    listed.ApplyFilter();
    EXPECT_EQ(listed.tblQuotation().FieldByName(QStringLiteral("QUOTEDATE"))->DisplayFormat(), GetPreferenceDateFormat());
    EXPECT_FALSE(listed.DeleteQuotation(unlistedID));
    listed.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION where QUOTEID = %1").arg(unlistedID)), C("1"));
    listed.FilterByDate = false;
    listed.SetDateRange();
    listed.ApplyFilter();
    EXPECT_TRUE(listed.DeleteQuotation(unlistedID));
    listed.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION where QUOTEID = %1").arg(unlistedID)), C("0"));
}

// The stored next number is held by another clerk's save: the order's save gives up, and
// nothing of it is in the database; the next save stores it once.
TEST_F(SalesOrderTest, ASaveFailingHalfWayStoresNothing)
{
    auto dm = New<TdmSalesOrder>({{"A", "2", "5000"}, {"S", "1", "2500"}});
    {
        SecondUser other(Company.Path(), QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                        "values (3, 'SO-HELD') matching (MODULEID)"));
        EXPECT_EQ(MessageOf([&] { dm->Save(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from SO")), C("0"));
        EXPECT_EQ(ReadIn(dm->WorkTransaction(), QStringLiteral("select count(*) from SODET")), C("0"));
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_TRUE(dm->IsNewDocument());
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET")), C("2"));
}

// What down-payment invoices billed for an order and what later invoices used of it, taxes the
// prices do not include added; an invoice's save works them out for its orders.
TEST_F(SalesOrderTest, DownPaymentsOfAnOrderAreWorkedOutFromTheInvoices)
{
    const int soID = Saved<TdmSalesOrder>({{"A", "4", "5000"}});
    const QString seed[] = {
        "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, GETFROMOTHER, INCLUSIVETAX, TAX1RATE) "
        "values (901, 'DP-1', 0, 10, 2, 0, 10)",
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, TAXABLEAMOUNT1, SOID) values (901, 1, "
        "'-1', 1, 1000, 1000, %1)",
        "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, GETFROMOTHER, INCLUSIVETAX, TAX1RATE) "
        "values (902, 'DP-2', 0, 10, 2, 1, 10)",
        "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, TAXABLEAMOUNT1, SOID) values (902, 1, "
        "'-1', 1, 1000, 909.0909, %1)",
        "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INCLUSIVETAX, TAX1RATE) values (903, "
        "'FIN-1', 0, 10, 0, 10)",
        "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, INCLUSIVETAX, "
        "TAXABLEAMOUNT1, SOID) values (903, 901, 1, 1, '-1', 1, 300, 0, 300.0001, %1)",
        "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, INCLUSIVETAX, "
        "TAXABLEAMOUNT1, SOID) values (903, 902, 1, 2, '-1', 1, 500, 1, 454.5455, %1)",
    };
    for (const QString& s : seed)
        Exec(s.contains(QLatin1String("%1")) ? s.arg(soID) : s);
    TRecalculateDP recalc(Tr.get(), Db.get());
    recalc.AddOrder(soID);
    recalc.AddOrder(soID);
    recalc.Execute();
    Commit();
    // 1,000 + 100 tax, and 1,000 tax included; 300 + 30.00001 rounded, and 500 tax included.
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("2100"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(soID)), C("830"));
    // Run again on the caller's idle transaction, given no database of its own: it starts the
    // transaction and works on the transaction's database, the list kept; an order without
    // down payments comes to none.
    const int bare = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
    Exec(QStringLiteral("update SO set DP = 123, DPUSED = 45 where SOID = %1").arg(bare));
    Exec(QStringLiteral("update SO set DP = 0, DPUSED = 0 where SOID = %1").arg(soID));
    Commit();
    Q().Close();
    {
        TRecalculateDP idle(Tr.get(), nullptr);
        idle.AddOrder(soID);
        idle.AddOrder(bare);
        for (int run = 0; run < 2; ++run) {
            Tr->Commit();
            ASSERT_FALSE(Tr->InTransaction());
            EXPECT_NO_THROW(idle.Execute());
            EXPECT_TRUE(Tr->InTransaction());
        }
    }
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("2100"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(soID)), C("830"));
    EXPECT_EQ(Read(QStringLiteral("select DP + DPUSED from SO where SOID = %1").arg(bare)), C("0"));
    // An invoice of the order works them out again with its save.
    Exec(QStringLiteral("update SO set DP = 0, DPUSED = 0 where SOID = %1").arg(soID));
    Exec(QStringLiteral("delete from ARDPDET where DPID = 902"));
    Commit();
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    // Billing the order, the invoice uses what its down payments have left: 700 of DP-1 (billed
    // to a customer without taxes) and the 1,000 of DP-2 no longer used.
    ASSERT_EQ(invoice->DPUseCount(), 2);
    EXPECT_EQ(invoice->DPUse(0).BrutoUnitPrice, C("700"));
    EXPECT_EQ(invoice->DPUse(1).BrutoUnitPrice, C("1000"));
    invoice->SaveAndCommit();
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("2100"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(soID)), C("2030"));
}

// Down-payment invoices of an order: each proposes what the order amounts to less what was
// billed already, credits the order's advance account, and billing beyond the order is asked.
TEST_F(SalesOrderTest, DownPaymentInvoicesBillAnOrderInAdvance)
{
    auto order = New<TdmSalesOrder>({{"S", "1", "1000"}});
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    EXPECT_EQ(order->Header().Total, C("1100"));
    order.reset();

    auto first = Invoice(false);
    first->CreateDPInvoiceFromOrder(soID);
    ASSERT_EQ(first->LineCount(), 1);
    EXPECT_EQ(first->Line(0).ItemNo, QStringLiteral("-1"));
    EXPECT_EQ(first->Line(0).BrutoUnitPrice, C("1100"));
    EXPECT_EQ(first->Line(0).TaxCodes, QStringLiteral("P"));
    EXPECT_TRUE(first->Header().InclusiveTax);
    first->SetLinePrice(0, C("330"));
    EXPECT_EQ(first->Header().InvoiceAmount, C("330"));
    first->SaveAndCommit();
    const int firstID = first->Header().ARInvoiceID;
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("330"));
    EXPECT_EQ(Read(QStringLiteral("select GETFROMOTHER from ARINV where ARINVOICEID = %1").arg(firstID)), C("2"));
    // 330 with its tax included: 300 to the advance account, 30 of tax.
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-300"));
    EXPECT_EQ(Balance(Accounts::VATOut), C("-30"));
    EXPECT_EQ(Balance(Accounts::Receivable), C("330"));

    auto second = Invoice(false);
    second->CreateDPInvoiceFromOrder(soID);
    EXPECT_EQ(second->Line(0).BrutoUnitPrice, C("770"));
    QStringList asked;
    second->OnGetContinueOverDP = [&](const QString& text) {
        asked << text;
        return false;
    };
    second->SetLinePrice(0, C("770.0001"));
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 1);
    second->SetLinePrice(0, C("0"));
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }),
              Format(MSG_ZERO_NOT_ALLOWED.Text(), {strDownPayment.Text()}));
    second->SetLinePrice(0, C("770"));
    second->SaveAndCommit();
    EXPECT_EQ(asked.size(), 1);
    second.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("1100"));
    // A stored down-payment invoice keeps crediting the advance account when changed.
    auto edit = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    edit->ConnectDatabase();
    edit->OpenInvoice(firstID);
    edit->SetLinePrice(0, C("220"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-900"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("990"));
    // An ordinary invoice with a line and a delivery order take no down-payment lines; the
    // down-payment item as the first line makes a down-payment invoice of it, billing nothing else.
    auto ordinary = Invoice(false);
    ordinary->SetLinePrice(ordinary->AppendLine(QStringLiteral("S")), C("10"));
    EXPECT_EQ(MessageOf([&] { ordinary->AppendLine(QStringLiteral("-1")); }),
              Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
    ordinary->DeleteLine(0);
    ordinary->SetLinePrice(ordinary->AppendLine(QStringLiteral("-1")), C("10"));
    EXPECT_EQ(ordinary->Header().GetFromOther, 2);
    EXPECT_EQ(MessageOf([&] { ordinary->AppendLine(QStringLiteral("S")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()}));
    ordinary->DeleteLine(0);
    EXPECT_EQ(ordinary->Header().GetFromOther, 0);
    ordinary->SetLinePrice(ordinary->AppendLine(QStringLiteral("S")), C("10"));
    ordinary.reset();
    auto delivery = Invoice(true);
    EXPECT_EQ(MessageOf([&] { delivery->CreateDPInvoiceFromOrder(soID); }),
              Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
}

TEST_F(SalesOrderTest, ACustomerWithOverdueInvoicesGetsNoOrderUnlessTheClerkMayPassIt)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMITDAYS = 30 where ID = 10"));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, OWING) values "
                        "(950, 'OLD-1', 0, 10, '2026-02-02', 100)"));
    Commit();
    const QString overdue = Format(MSG_SO_OVERDUE_INVOICE.Text(), {QStringLiteral("PT Pelanggan"), 30});
    auto dm = New<TdmSalesOrder>({{"S", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { dm->Save(); }), overdue);
    // Thirty days old is not overdue yet.
    dm->SetDate(EncodeDate(2026, 3, 4));
    EXPECT_TRUE(dm->Save());
    Exec(QStringLiteral("update USERS set ALLOWOVLIMIT = 1 where USERID = 1"));
    Commit();
    auto asked = New<TdmSalesOrder>({{"S", "1", "100"}});
    bool answer = false;
    QString question;
    asked->OnConfirmOverLimit = [&](const QString& text) {
        question = text;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { asked->Save(); }), QStringLiteral("<abort>"));
    EXPECT_TRUE(question.startsWith(overdue));
    answer = true;
    EXPECT_TRUE(asked->Save());
}

// Orders and quotations leave their trail: a new one, a change, a deletion.
TEST_F(SalesOrderTest, OrdersAndQuotationsWriteTheirAuditTrail)
{
    auto count = [this](const char* type) {
        return Read(QStringLiteral("select count(distinct COUPLEID) from AUDIT where TRANSTYPE = '%1'")
                        .arg(QString::fromLatin1(type)));
    };
    auto order = New<TdmSalesOrder>({{"S", "1", "100"}});
    order->SetDescription(QStringLiteral("first"));
    order->SaveAndCommit();
    order->SetDescription(QStringLiteral("second"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(count("SOR"), C("2"));
    TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
    orders.ConnectDatabase();
    orders.SilentDelete = true;
    EXPECT_TRUE(orders.DeleteOrder(soID, true));
    EXPECT_EQ(count("SOR"), C("3"));
    // One row for the new order, the old and new side of the change, the old side of the deletion.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from AUDIT where TRANSTYPE = 'SOR'")), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from AUDIT where TRANSTYPE = 'SOR' and STATUS = 0")), C("2"));

    const int quoteID = Saved<TdmQuotation>({{"S", "1", "100"}});
    EXPECT_EQ(count("QUO"), C("1"));
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    EXPECT_TRUE(quotes.DeleteQuotation(quoteID));
    quotes.Commit();
    EXPECT_EQ(count("QUO"), C("2"));
}

TEST_F(SalesOrderTest, AClosedQuotationKeepsItsClosedLines)
{
    auto quote = New<TdmQuotation>({{"S", "1", "100"}, {"B", "2", "100"}});
    quote->SetClosed(true);
    quote->SaveAndCommit();
    const int id = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(id)), C("1"));
    auto edit = Stored<TdmQuotation>(id);
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(1, C("3")); }), MSG_QUOTATION_CLOSED_CANNOT_EDIT.Text());
    EXPECT_EQ(MessageOf([&] { edit->DeleteLine(0); }), MSG_QUOTATION_CLOSED_CANNOT_EDIT.Text());
    edit->SetClosed(false);
    edit->SetLineQuantity(1, C("3"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1 and ITEMNO = 'B'").arg(id)), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(id)), C("3"));
}

// An order one clerk is changing is held: another clerk can neither change it nor bill it until
// the first one's transaction ends, and then works on what the first one stored.
TEST_F(SalesOrderTest, AnOrderBeingChangedIsHeldFromOtherClerks)
{
    const int soID = Saved<TdmSalesOrder>({{"A", "4", "5000"}});
    auto first = Stored<TdmSalesOrder>(soID);
    auto second = Stored<TdmSalesOrder>(soID);
    first->SetLineQuantity(0, C("5"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("6")); }), MSG_CANNOT_LOCKED.Text());
    auto invoice = Invoice(false);
    EXPECT_EQ(MessageOf([&] { invoice->CopySalesOrder(soID); }), OrderHeld(soID));
    EXPECT_EQ(invoice->LineCount(), 0);
    first->SaveAndCommit();
    second->SetDescription(QStringLiteral("after the first"));
    EXPECT_EQ(second->Line(0).Quantity, C("5"));
    second->SaveAndCommit();
    second.reset();
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1").arg(soID)), C("5"));
    invoice->CopySalesOrder(soID);
    ASSERT_EQ(invoice->LineCount(), 1);
    EXPECT_EQ(invoice->Line(0).Quantity, C("5"));
}

// Deleting an order gives its quotation lines back: they can be ordered again, and the quotation
// deleted once nothing uses it.
TEST_F(SalesOrderTest, ADeletedOrderGivesItsQuotationLinesBack)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("10"));
    TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
    orders.ConnectDatabase();
    orders.SilentDelete = true;
    EXPECT_TRUE(orders.DeleteOrder(soID, true));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("0"));
    auto again = New<TdmSalesOrder>();
    again->CopyQuotations({quoteID});
    ASSERT_EQ(again->LineCount(), 1);
    EXPECT_EQ(again->Line(0).Quantity, C("10"));
    again.reset();
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    EXPECT_TRUE(quotes.DeleteQuotation(quoteID));
    quotes.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION")), C("0"));
}

// Deleting an invoice gives back what it took: the quotation lines it billed are open again and
// the down payments it billed for an order are no longer counted.
TEST_F(SalesOrderTest, ADeletedInvoiceGivesBackItsQuotationLinesAndDownPayments)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SetLineQuantity(0, C("4"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto invoice = Invoice(false);
    invoice->CopyQuotation(quoteID);
    ASSERT_EQ(invoice->LineCount(), 1);
    invoice->SetLineQuantity(0, C("2.5"));
    invoice->SaveAndCommit();
    const int invoiceID = invoice->Header().ARInvoiceID;
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("6.5"));
    auto dp = Invoice(false);
    dp->CreateDPInvoiceFromOrder(soID);
    dp->SetLinePrice(0, C("330"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().ARInvoiceID;
    dp.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("330"));

    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(invoiceID);
    list.DeleteInvoice(dpID);
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(quoteID)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(soID)), C("0"));
    auto again = Invoice(false);
    again->CopyQuotation(quoteID);
    ASSERT_EQ(again->LineCount(), 1);
    EXPECT_EQ(again->Line(0).Quantity, C("6"));
}

// What is left of an order line that no whole number of its unit gives is still copied whole:
// a box of three of which one went leaves two to bill in the first unit, not a rounded box.
TEST_F(SalesOrderTest, TheRestOfALineInAnotherUnitIsCopiedWhole)
{
    Exec(QStringLiteral("update ITEM set RATIO2 = 3 where ITEMNO = 'A'"));
    Commit();
    auto order = New<TdmSalesOrder>({{"A", "1", "15000"}});
    order->SetLineUnit(0, QStringLiteral("BOX"));
    order->SetLinePrice(0, C("15000"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto first = Invoice(false);
    first->CopySalesOrder(soID);
    ASSERT_EQ(first->LineCount(), 1);
    first->SetLineUnit(0, QStringLiteral("PCS"));
    first->SetLineQuantity(0, C("1"));
    first->SaveAndCommit();
    first.reset();
    auto rest = Invoice(false);
    rest->CopySalesOrder(soID);
    ASSERT_EQ(rest->LineCount(), 1);
    EXPECT_EQ(rest->Line(0).Quantity * rest->Line(0).UnitRatio, C("2"));
    EXPECT_EQ(rest->Line(0).ItemUnit, QStringLiteral("PCS"));
    EXPECT_EQ(rest->Line(0).BrutoUnitPrice, C("5000"));
    EXPECT_EQ(MessageOf([&] { rest->SaveAndCommit(); }), QStringLiteral("<no error>"));
    rest.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(soID)), C("0"));

    // The same for what is left of a quotation line.
    auto quote = New<TdmQuotation>({{"A", "1", "15000"}});
    quote->SetLineUnit(0, QStringLiteral("BOX"));
    quote->SetLinePrice(0, C("15000"));
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    auto part = Invoice(false);
    part->CopyQuotation(quoteID);
    ASSERT_EQ(part->LineCount(), 1);
    EXPECT_EQ(part->Line(0).Quantity, C("1"));
    EXPECT_EQ(part->Line(0).ItemUnit, QStringLiteral("BOX"));
    part->SetLineUnit(0, QStringLiteral("PCS"));
    part->SetLineQuantity(0, C("1"));
    part->SaveAndCommit();
    part.reset();
    auto remainder = Invoice(false);
    remainder->CopyQuotation(quoteID);
    ASSERT_EQ(remainder->LineCount(), 1);
    EXPECT_EQ(remainder->Line(0).Quantity, C("2"));
    EXPECT_EQ(remainder->Line(0).ItemUnit, QStringLiteral("PCS"));
    EXPECT_EQ(remainder->Line(0).BrutoUnitPrice, C("5000"));
    remainder->SaveAndCommit();
    remainder.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * UNITRATIO) from ARINVDET where QUOTEID = %1").arg(quoteID)),
              C("3"));

    // And for an order taking what is left of a quotation line.
    auto offer = New<TdmQuotation>({{"A", "1", "15000"}});
    offer->SetLineUnit(0, QStringLiteral("BOX"));
    offer->SetLinePrice(0, C("15000"));
    offer->SaveAndCommit();
    const int offerID = offer->Header().ID;
    offer.reset();
    auto some = Invoice(false);
    some->CopyQuotation(offerID);
    some->SetLineUnit(0, QStringLiteral("PCS"));
    some->SetLineQuantity(0, C("1"));
    some->SaveAndCommit();
    some.reset();
    auto ordered = New<TdmSalesOrder>();
    ordered->CopyQuotations({offerID});
    ASSERT_EQ(ordered->LineCount(), 1);
    EXPECT_EQ(ordered->Line(0).Quantity, C("2"));
    EXPECT_EQ(ordered->Line(0).ItemUnit, QStringLiteral("PCS"));
    EXPECT_EQ(ordered->Line(0).UnitRatio, C("1"));
    EXPECT_EQ(ordered->Line(0).UnitPrice, C("5000"));
    ordered->SaveAndCommit();
    ordered.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(offerID)), C("1"));
}

// A foreign-currency order keeps its taxes in the company's currency; what it amounts to, in the
// list and for its down payments, is in the order's own currency.
TEST_F(SalesOrderTest, AForeignCurrencyOrderAmountsToItsOwnCurrency)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(DollarCustomer);
    order->SetDate(OrderDay);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLinePrice(i, C("100"));
    EXPECT_EQ(order->Header().Rate, C("15000"));
    EXPECT_EQ(order->Header().Tax1Amount, C("150000"));
    EXPECT_EQ(order->Header().Total, C("110"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from GET_OTHERSODATA(%1)").arg(soID)), C("110"));
    EXPECT_EQ(Read(QStringLiteral("select TAXAMOUNT from GET_OTHERSODATA(%1)").arg(soID)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select SOAMOUNT from GET_SOAMOUNT(%1)").arg(soID)), C("110"));
    auto dp = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    dp->ConnectDatabase();
    dp->OpenInvoice(-1);
    dp->SetCustomerID(DollarCustomer);
    dp->SetInvoiceDate(OrderDay);
    dp->CreateDPInvoiceFromOrder(soID);
    ASSERT_EQ(dp->LineCount(), 1);
    EXPECT_EQ(dp->Line(0).BrutoUnitPrice, C("110"));

    auto quote = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
    quote->ConnectDatabase();
    quote->Open(-1);
    quote->SetCustomerID(DollarCustomer);
    quote->SetDate(OrderDay);
    const int k = quote->AppendLine(QStringLiteral("S"));
    quote->SetLinePrice(k, C("100"));
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from GET_OTHERQUOTEDATA(%1)").arg(quoteID)), C("110"));
}

// The database brings a tax into a document's currency as the modules do: to four decimals,
// halves to even, either way of stating the rate, large amounts included.
TEST_F(SalesOrderTest, TaxesComeIntoTheDocumentCurrencyAsTheModulesWorkThem)
{
    struct Case {
        const char* Tax;
        const char* Rate;
        int RateType;
    };
    const Case cases[] = {
        {"150000", "15000", 0},          {"150000.75", "15000", 0},   {"150002.25", "15000", 0},
        {"-150000.75", "15000", 0},      {"1", "3", 0},               {"2", "3", 0},
        {"123456.7891", "0.0001", 0},    {"900000000000", "15000", 0}, {"92233720368.5477", "1.5", 0},
        {"150000", "0.0667", 1},         {"12.3456", "0.5", 1},        {"0.0001", "0.5", 1},
        {"0.0003", "0.5", 1},            {"-0.0003", "0.5", 1},        {"92233720.3685", "12345.6789", 1},
        {"100", "1", 0},                 {"100", "0", 0},
    };
    for (const Case& c : cases) {
        const Currency expected = TaxInDocumentCurrency(C(c.Tax), C(c.Rate), c.RateType != 0);
        EXPECT_EQ(Read(QStringLiteral("select AMOUNT from GET_TAXINDOCCURRENCY(%1, %2, %3)")
                           .arg(QLatin1String(c.Tax), QLatin1String(c.Rate))
                           .arg(c.RateType)),
                  expected)
            << c.Tax << " " << c.Rate << " " << c.RateType << " " << expected.ToString().toStdString();
    }
}

// A deletion refused half-way, in a transaction the caller goes on with, leaves the order whole.
TEST_F(SalesOrderTest, AnOrderDeletionFailingHalfWayLeavesTheOrderWhole)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    testsupport::CompanySession session(*Db);
    TdmSalesOrders orders(nullptr, &session.T, 1, Db.get());
    orders.ConnectDatabase();
    orders.SilentDelete = true;
    {
        // Another clerk is changing the quotation the order came from.
        SecondUser other(Company.Path(),
                         QStringLiteral("update QUOTATIONDET set ITEMOVDESC = 'held' where QUOTEID = %1").arg(quoteID));
        EXPECT_NE(MessageOf([&] { orders.DeleteOrder(soID, false); }), QStringLiteral("<no error>"));
        EXPECT_EQ(ReadIn(&session.T, QStringLiteral("select count(*) from SO where SOID = %1").arg(soID)), C("1"));
        EXPECT_EQ(ReadIn(&session.T, QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("1"));
    }
    EXPECT_FALSE(orders.DeleteOrder(soID, false));
    EXPECT_EQ(ReadIn(&session.T, QStringLiteral("select count(*) from SO where SOID = %1").arg(soID)), C("0"));
}

// What holds an order back from its deletion: a work order made for it, or another clerk holding
// the order or one of its lines. Nothing of the order goes, the clerk is asked nothing about an
// order he cannot delete, and the list's own transaction stays usable for the next try.
TEST_F(SalesOrderTest, AnOrderHeldByAWorkOrderOrAnotherClerkStaysWhole)
{
    struct Case {
        const char* what;
        const char* held;   // the other clerk's statement, %1 the order; none for a work order
        bool workOrder;
    };
    const Case cases[] = {
        {"a work order line made for the order", nullptr, true},
        {"another clerk changing the order", "update SO set DESCRIPTION = 'held' where SOID = %1", false},
        {"another clerk changing one of its lines", "update SODET set ITEMOVDESC = 'held' where SOID = %1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto order = New<TdmSalesOrder>({{"A", "2", "5000"}, {"S", "1", "100"}});
        order->SaveAndCommit();
        const int soID = order->Header().ID;
        const QString soNo = order->Header().Number;
        order.reset();
        if (c.workOrder) {
            Exec(QStringLiteral("insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, SOID, SOSEQ) values "
                                "(%1, 1, 'A', 2, 1, %1, 1)")
                     .arg(soID));
            Commit();
        }
        TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
        orders.ConnectDatabase();
        int asked = 0;
        orders.OnConfirmDel = [&](const QString&, bool& yes) {
            ++asked;
            yes = true;
        };
        const QString orderName = MENU_ACTIVITIES_SALES_SALESORDER.Text() + QStringLiteral("  ") + soNo;
        {
            std::unique_ptr<SecondUser> other;
            if (c.held)
                other = std::make_unique<SecondUser>(Company.Path(), QString::fromLatin1(c.held).arg(soID));
            EXPECT_EQ(MessageOf([&] { orders.DeleteOrder(soID, true); }),
                      c.workOrder ? Format(MSG_SO_DELETE_WORK_ORDER.Text(), {orderName}) : MSG_CANNOT_LOCKED.Text());
            // The lines are held only once the order is; a clerk holding the order is met before the question.
            EXPECT_EQ(asked, c.held && QString::fromLatin1(c.held).startsWith(QLatin1String("update SO ")) ? 0 : 1);
        }
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where SOID = %1").arg(soID)), C("1"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("2"));
        if (c.workOrder) {
            Exec(QStringLiteral("delete from WODET where SOID = %1").arg(soID));
            Commit();
        }
        // Once nothing holds it, the same list deletes it.
        EXPECT_TRUE(orders.DeleteOrder(soID, true));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where SOID = %1").arg(soID)), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("0"));
    }
}

// An order cut below what an invoice already took leaves that invoice free to be changed
// otherwise, or to give back; it may not take more.
TEST_F(SalesOrderTest, AnInvoiceOfAnOrderCutBelowItCanStillBeChanged)
{
    auto order = New<TdmSalesOrder>({{"A", "10", "5000"}});
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    const QString soNo = order->Header().Number;
    order.reset();
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    // An order cut below what it gave, as data written before such cuts were refused may hold.
    Exec(QStringLiteral("update SODET set QUANTITY = 8 where SOID = %1").arg(soID));
    Commit();
    auto edit = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    edit->ConnectDatabase();
    edit->OpenInvoice(id);
    edit->SetDescription(QStringLiteral("changed"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    edit->SetLineQuantity(0, C("10.0001"));
    EXPECT_EQ(MessageOf([&] { edit->SaveInvoice(); }),
              Format(MSG_SO_LINE_OVER_DELIVERED.Text(), {soNo, QStringLiteral("A"), QStringLiteral("8")}));
    edit->SetLineQuantity(0, C("9"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("9"));
}

// A down-payment invoice that cannot be made from an order (another clerk holds the order)
// leaves the new invoice as it was: an ordinary invoice.
TEST_F(SalesOrderTest, ARefusedDownPaymentInvoiceLeavesAnOrdinaryInvoice)
{
    const int soID = Saved<TdmSalesOrder>({{"S", "1", "1000"}});
    auto invoice = Invoice(false);
    {
        SecondUser other(Company.Path(), QStringLiteral("update SO set DESCRIPTION = 'held' where SOID = %1").arg(soID));
        EXPECT_EQ(MessageOf([&] { invoice->CreateDPInvoiceFromOrder(soID); }), OrderHeld(soID));
    }
    EXPECT_EQ(invoice->Header().GetFromOther, 0);
    EXPECT_EQ(invoice->LineCount(), 0);
    invoice->AppendLine(QStringLiteral("S"));
    invoice->SetLinePrice(0, C("100"));
    EXPECT_EQ(MessageOf([&] { invoice->SaveAndCommit(); }), QStringLiteral("<no error>"));
}

// What invoices or orders already took of a line stays: its quantity cannot go below it and the
// line cannot go, so no invoice or order line is left pointing at a line that is no more.
TEST_F(SalesOrderTest, ALineOthersTookFromIsNeitherCutBelowThatNorDeleted)
{
    const int soID = Saved<TdmSalesOrder>({{"A", "10", "5000"}, {"B", "5", "2000"}});
    // Two clerks opened the order before the invoice took from it.
    auto cutting = Stored<TdmSalesOrder>(soID);
    auto deleting = Stored<TdmSalesOrder>(soID);
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    ASSERT_EQ(invoice->LineCount(), 2);
    invoice->SetLineQuantity(0, C("4"));
    invoice->DeleteLine(1);
    invoice->SaveAndCommit();
    invoice.reset();

    const QString cannotDelete = Format(MSG_CANNOT_DELETE.Text(), {STR_THIS_ITEM.Text()});
    const QString belowTaken = Format(MSG_SO_LINE_BELOW_TAKEN.Text(), {QStringLiteral("A"), QStringLiteral("4")});
    // Their first change reads the order again, with what the invoice took.
    EXPECT_EQ(MessageOf([&] { cutting->SetLineQuantity(0, C("3")); }), belowTaken);
    cutting.reset();
    EXPECT_EQ(MessageOf([&] { deleting->DeleteLine(0); }), cannotDelete);
    EXPECT_EQ(deleting->LineCount(), 2);
    deleting.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1 and SEQ = 1").arg(soID)), C("10"));
    auto edit = Stored<TdmSalesOrder>(soID);
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("3.9999")); }), belowTaken);
    EXPECT_EQ(edit->Line(0).Quantity, C("10"));
    EXPECT_EQ(MessageOf([&] { edit->DeleteLine(0); }), cannotDelete);
    EXPECT_EQ(edit->LineCount(), 2);
    edit->SetLineQuantity(0, C("4"));
    edit->DeleteLine(1);   // nothing took of it
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1").arg(soID)), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET i where i.SOID = %1 and not exists (select 1 from "
                                  "SODET s where s.SOID = i.SOID and s.SEQ = i.SOSEQ)").arg(soID)),
              C("0"));

    // A group whose member was partly delivered: the group cannot cut it below that, nor go.
    auto grouped = New<TdmSalesOrder>();
    grouped->AppendLine(QStringLiteral("G"));
    grouped->SetLineQuantity(0, C("2"));
    grouped->SaveAndCommit();
    const int groupedID = grouped->Header().ID;
    grouped.reset();
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 3 where SOID = %1 and ITEMNO = 'A'").arg(groupedID));
    Commit();
    auto group = Stored<TdmSalesOrder>(groupedID);
    ASSERT_EQ(group->LineCount(), 3);
    EXPECT_EQ(MessageOf([&] { group->SetLineQuantity(0, C("1")); }),
              Format(MSG_SO_LINE_BELOW_TAKEN.Text(), {QStringLiteral("A"), QStringLiteral("3")}));
    EXPECT_EQ(group->Line(1).Quantity, C("4"));
    EXPECT_EQ(MessageOf([&] { group->DeleteLine(0); }), cannotDelete);
    EXPECT_EQ(group->LineCount(), 3);
    group->SetLineQuantity(0, C("1.5"));
    EXPECT_EQ(group->Line(1).Quantity, C("3"));
    group.reset();

    // A quotation line an order took from.
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}, {"B", "3", "2000"}});
    auto fromQuote = New<TdmSalesOrder>();
    fromQuote->CopyQuotations({quoteID});
    ASSERT_EQ(fromQuote->LineCount(), 2);
    fromQuote->SetLineQuantity(0, C("6"));
    fromQuote->DeleteLine(1);
    fromQuote->SaveAndCommit();
    fromQuote.reset();
    auto changed = Stored<TdmQuotation>(quoteID);
    EXPECT_EQ(MessageOf([&] { changed->DeleteLine(0); }), cannotDelete);
    EXPECT_EQ(MessageOf([&] { changed->SetLineQuantity(0, C("5")); }),
              Format(MSG_SO_LINE_BELOW_TAKEN.Text(), {QStringLiteral("A"), QStringLiteral("6")}));
    changed->SetLineQuantity(0, C("6"));
    changed->DeleteLine(1);
    changed->SaveAndCommit();
    changed.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("6"));
}

// A line closed without being delivered is done with: the rest delivered, the order and the
// quotation are no longer waiting.
TEST_F(SalesOrderTest, AClosedLineCountsAsDoneInTheStatus)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}, {"B", "3", "2000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 2);
    order->DeleteLine(1);
    order->AppendLine(QStringLiteral("B"));
    order->SetLineQuantity(1, C("5"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    ASSERT_EQ(invoice->LineCount(), 2);
    invoice->DeleteLine(1);
    invoice->SaveAndCommit();
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(soID)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(quoteID)), C("2"));

    auto closeOrder = Stored<TdmSalesOrder>(soID);
    closeOrder->SetLineClosed(1, true);
    closeOrder->SaveAndCommit();
    closeOrder.reset();
    auto closeQuote = Stored<TdmQuotation>(quoteID);
    closeQuote->SetLineClosed(1, true);
    closeQuote->SaveAndCommit();
    closeQuote.reset();
    EXPECT_EQ(Read(QStringLiteral("select CLOSED from SO where SOID = %1").arg(soID)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(soID)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERQUOTEDATA(%1)").arg(quoteID)), C("0"));
}

// An invoice whose order lines are removed gives back what it took of the order: it holds the
// order for that, and waits for a clerk changing the order.
TEST_F(SalesOrderTest, RemovingAnInvoicesOrderLinesHoldsTheOrder)
{
    const int soID = Saved<TdmSalesOrder>({{"A", "4", "5000"}});
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    invoice->SetLineQuantity(0, C("2"));
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("2"));

    auto clerk = Stored<TdmSalesOrder>(soID);
    clerk->SetDescription(QStringLiteral("being changed"));   // holds the order, not committed
    auto edit = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    edit->ConnectDatabase();
    edit->OpenInvoice(id);
    edit->AppendLine(QStringLiteral("S"));
    edit->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { edit->SaveInvoice(); }), OrderHeld(soID));
    clerk->SaveAndCommit();
    clerk.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("2"));
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1 and SOID is not null").arg(id)),
              C("0"));
}

// An invoice giving back what it billed of a quotation or a delivery order rewrites what was
// taken of their lines: it holds them first, and waits for a clerk who holds them.
TEST_F(SalesOrderTest, RemovingAnInvoicesQuotationAndDeliveryLinesHoldsThem)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    const QString quoteNo = Text(QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = %1").arg(quoteID));
    auto billed = Invoice(false);
    billed->CopyQuotation(quoteID);
    billed->SetLineQuantity(0, C("4"));
    billed->SaveAndCommit();
    const int id = billed->Header().ARInvoiceID;
    billed.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("4"));

    auto clerk = Stored<TdmQuotation>(quoteID);
    clerk->SetDescription(QStringLiteral("being changed"));   // holds the quotation, not committed
    auto edit = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    edit->ConnectDatabase();
    edit->OpenInvoice(id);
    edit->AppendLine(QStringLiteral("S"));
    edit->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { edit->SaveInvoice(); }), Format(MSG_QUOTATION_BEING_EDITED.Text(), {quoteNo}));
    clerk->SaveAndCommit();
    clerk.reset();
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("0"));

    // A delivery order billed in part by one invoice while a second invoice takes the rest.
    auto delivery = Invoice(true);
    const int d = delivery->AppendLine(QStringLiteral("A"));
    delivery->SetLineQuantity(d, C("4"));
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    auto first = Invoice(false);
    first->CopyDeliveryOrder(doID);
    first->SetLineQuantity(0, C("2"));
    first->SaveAndCommit();
    const int firstID = first->Header().ARInvoiceID;
    first.reset();
    auto second = Invoice(false);
    second->CopyDeliveryOrder(doID);   // holds the delivery order
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("2"));
    auto giveBack = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    giveBack->ConnectDatabase();
    giveBack->OpenInvoice(firstID);
    giveBack->AppendLine(QStringLiteral("S"));
    giveBack->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { giveBack->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
    second->SaveAndCommit();
    second.reset();
    EXPECT_EQ(MessageOf([&] { giveBack->SaveAndCommit(); }), QStringLiteral("<no error>"));
    giveBack.reset();
    EXPECT_EQ(Read(QStringLiteral("select SISTATQTY from ARINVDET where ARINVOICEID = %1").arg(doID)), C("2"));
}

// An order being changed holds the quotations its lines came from, as the copy did.
TEST_F(SalesOrderTest, AnOrderGivingBackQuotationLinesHoldsTheQuotation)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}, {"B", "3", "2000"}});
    const QString quoteNo = Text(QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = %1").arg(quoteID));
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto clerk = Stored<TdmQuotation>(quoteID);
    clerk->SetDescription(QStringLiteral("being changed"));
    auto edit = Stored<TdmSalesOrder>(soID);
    EXPECT_EQ(MessageOf([&] { edit->DeleteLine(1); }), Format(MSG_QUOTATION_BEING_EDITED.Text(), {quoteNo}));
    EXPECT_EQ(edit->LineCount(), 2);
    clerk->SaveAndCommit();
    clerk.reset();
    edit->DeleteLine(1);
    // Held with the order now: the quotation waits for it.
    auto late = Stored<TdmQuotation>(quoteID);
    EXPECT_EQ(MessageOf([&] { late->SetDescription(QStringLiteral("too late")); }), MSG_CANNOT_LOCKED.Text());
    late.reset();
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("<no error>"));
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1 and SEQ = 2").arg(quoteID)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1 and SEQ = 1").arg(quoteID)), C("10"));
}

// Selling below cost: item A cost 3,000 a piece, the grouping item G two of them a set.
TEST_F(SalesOrderTest, ALinePricedBelowItsCostIsRefusedOrAskedAsTheCompanySays)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    GetPreferenceData()->CompanyErrorUnderCOGS = true;
    GetPreferenceData()->CompanyWarningUnderCOGS = false;
    const QString underA = Format(MSG_SO_UNDER_COST.Text(), {QStringLiteral("A")});
    struct Case {
        const char* Item;
        const char* Quantity;
        const char* Unit;
        const char* Price;
        const char* Discount;
        bool Under;
    };
    const Case cases[] = {
        {"A", "10", "PCS", "3000", "", false},        // exactly its cost
        {"A", "10", "PCS", "2999.9999", "", true},
        {"A", "1", "BOX", "29000", "", true},          // ten pieces a box
        {"A", "1", "BOX", "30000", "", false},
        {"A", "2", "PCS", "3300", "10", true},         // 2,970 after its discount
        {"G", "3", "SET", "6000", "", false},          // two pieces of A a set
        {"G", "3", "SET", "5999", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Item) + " " + c.Price + " " + c.Unit);
        auto order = New<TdmSalesOrder>();
        const int i = order->AppendLine(QString::fromLatin1(c.Item));
        order->SetLineQuantity(i, C(c.Quantity));
        if (QLatin1String(c.Unit) == QLatin1String("BOX")) {
            order->SetLinePrice(i, C("50000"));
            order->SetLineUnit(i, QStringLiteral("BOX"));
        }
        if (*c.Discount)
            order->SetLineDiscount(i, QString::fromLatin1(c.Discount));
        const Currency before = order->Line(i).UnitPrice;
        const QString message = MessageOf([&] { order->SetLinePrice(i, C(c.Price)); });
        if (c.Under) {
            EXPECT_EQ(message, Format(MSG_SO_UNDER_COST.Text(), {QString::fromLatin1(c.Item)}));
            EXPECT_EQ(order->Line(i).UnitPrice, before);   // the line as it was
        } else {
            EXPECT_EQ(message, QStringLiteral("<no error>"));
        }
    }

    // Lines copied from a quotation are taken as they are and checked when the order is saved.
    const int quoteID = Saved<TdmQuotation>({{"A", "5", "2000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 1);
    EXPECT_EQ(MessageOf([&] { order->Save(); }), underA);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where SOID = %1").arg(order->Header().ID)), C("0"));
    EXPECT_EQ(MessageOf([&] { order->SetLinePrice(0, C("2500")); }), underA);
    order->SetLinePrice(0, C("3500"));
    EXPECT_EQ(MessageOf([&] { order->SaveAndCommit(); }), QStringLiteral("<no error>"));

    // An appended line at a price below cost is refused at save unless the price is mended.
    auto low = New<TdmSalesOrder>();
    Exec(QStringLiteral("update ITEM set UNITPRICE = 1000 where ITEMNO = 'A'"));
    Commit();
    low->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { low->Save(); }), underA);
    // An importer switches the check off.
    low->CheckUnderCostEnabled = false;
    EXPECT_EQ(MessageOf([&] { low->SaveAndCommit(); }), QStringLiteral("<no error>"));

    // The warning asks; no keeps the line as it was, yes takes the price.
    GetPreferenceData()->CompanyErrorUnderCOGS = false;
    GetPreferenceData()->CompanyWarningUnderCOGS = true;
    auto asked = New<TdmSalesOrder>({{"A", "2", "5000"}});
    QString question;
    bool answer = false;
    asked->OnConfirmUnderCost = [&](const QString& text, bool&) {
        question = text;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { asked->SetLinePrice(0, C("100")); }), QStringLiteral("<abort>"));
    EXPECT_EQ(question, Format(MSG_SO_UNDER_COST_WARNING.Text(), {QStringLiteral("A")}));
    EXPECT_EQ(asked->Line(0).UnitPrice, C("5000"));
    answer = true;
    asked->SetLinePrice(0, C("100"));
    EXPECT_EQ(asked->Line(0).UnitPrice, C("100"));
    EXPECT_EQ(MessageOf([&] { asked->SaveAndCommit(); }), QStringLiteral("<no error>"));
}

// Department and project of the lines, and where and how the goods go, from the quotation
// through the order and the delivery order to the invoice.
TEST_F(SalesOrderTest, DepartmentsProjectsAndShipToTravelFromQuotationToInvoice)
{
    for (const char* s : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (7, 'D-X', 'Tutup', 1)",
                          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D-P', 'Induk')",
                          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID) values (9, 'D-C', 'Anak', 8)",
                          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (10, "
                          "'P-F', 'Selesai', 0, 1)",
                          "insert into SHIPMENT (SHIPID, NAME) values (3, 'Truk')"})
        Exec(QString::fromLatin1(s));
    Commit();
    auto quote = New<TdmQuotation>({{"A", "5", "5000"}, {"G", "1", "12000"}});
    ASSERT_EQ(quote->LineCount(), 4);   // the group line with its two members
    struct Refused {
        bool Department;
        const char* Number;
        QString Message;
    };
    const Refused refused[] = {
        {true, "D-X", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("D-X")})},   // suspended
        {true, "D-9", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("D-9")})},   // unknown
        {true, "D-P", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("Department 'D-P'")})},
        {false, "P-F", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("P-F")})},  // finished
        {false, "P-9", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("P-9")})},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.Number);
        const QString number = QString::fromLatin1(r.Number);
        EXPECT_EQ(MessageOf([&] {
                      if (r.Department)
                          quote->SetLineDeptNo(0, number);
                      else
                          quote->SetLineProjectNo(0, number);
                  }),
                  r.Message);
        EXPECT_EQ(quote->Line(0).DeptID, 0);
        EXPECT_EQ(quote->Line(0).ProjectID, 0);
    }
    quote->SetLineDeptNo(0, QStringLiteral("D-5"));
    quote->SetLineProjectNo(0, QStringLiteral("P-6"));
    quote->SetLineDeptNo(1, QStringLiteral("D-C"));   // the group line: its members follow
    EXPECT_EQ(quote->Line(2).DeptID, 9);
    EXPECT_EQ(quote->Line(3).DeptNo, QStringLiteral("D-C"));
    quote->SetShipTo(0, QStringLiteral("Jl. Merdeka 1"));
    quote->SetShipTo(1, QStringLiteral("Jakarta"));
    EXPECT_EQ(MessageOf([&] { quote->SetShipTo(2, QString(36, QLatin1Char('x'))); }),
              Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("QUOTETO3")}));
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Text(QStringLiteral("select QUOTETO1 from QUOTATION where QUOTEID = %1").arg(quoteID)),
              QStringLiteral("Jl. Merdeka 1"));
    auto reopened = Stored<TdmQuotation>(quoteID);
    EXPECT_EQ(reopened->Line(0).DeptNo, QStringLiteral("D-5"));
    EXPECT_EQ(reopened->Line(0).ProjectNo, QStringLiteral("P-6"));
    EXPECT_EQ(reopened->Line(2).DeptNo, QStringLiteral("D-C"));
    EXPECT_EQ(reopened->Header().ShipTo[1], QStringLiteral("Jakarta"));
    reopened.reset();

    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 4);
    EXPECT_EQ(order->Line(0).DeptNo, QStringLiteral("D-5"));
    EXPECT_EQ(order->Line(0).ProjectID, 6);
    EXPECT_EQ(order->Line(3).DeptID, 9);
    EXPECT_EQ(order->Header().ShipTo[0], QStringLiteral("Jl. Merdeka 1"));
    order->SetShipTo(2, QStringLiteral("Gudang Timur"));
    order->SetShipVia(3);
    EXPECT_EQ(MessageOf([&] { order->SetShipVia(99); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("99")}));
    order->SetFOB(QStringLiteral("Tanjung Priok"));
    order->SetPONo(QStringLiteral("PO-9"));
    order->SetLineProjectNo(0, QString());
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select SHIPVIA from SO where SOID = %1").arg(soID)), C("3"));
    EXPECT_EQ(Text(QStringLiteral("select SHIPTO3 || '/' || FOB from SO where SOID = %1").arg(soID)),
              QStringLiteral("Gudang Timur/Tanjung Priok"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(PROJECTID, 0) + DEPTID from SODET where SOID = %1 and SEQ = 1").arg(soID)),
              C("5"));
    auto stored = Stored<TdmSalesOrder>(soID);
    EXPECT_EQ(stored->ShipVia(), 3);
    EXPECT_EQ(stored->FOB(), QStringLiteral("Tanjung Priok"));
    stored.reset();

    auto delivery = Invoice(true);
    delivery->CopySalesOrder(soID);
    ASSERT_EQ(delivery->LineCount(), 4);
    EXPECT_EQ(delivery->Line(0).DeptID, 5);
    EXPECT_EQ(delivery->Line(0).ProjectID, 0);
    EXPECT_EQ(delivery->Header().ShipTo[0], QStringLiteral("Jl. Merdeka 1"));
    EXPECT_EQ(delivery->Header().ShipVia, 3);
    EXPECT_EQ(delivery->Header().PurchaseOrderNo, QStringLiteral("PO-9"));
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    EXPECT_EQ(Text(QStringLiteral("select SHIPTO1 || '/' || SHIPTO3 || '/' || FOB from ARINV where ARINVOICEID = %1").arg(doID)),
              QStringLiteral("Jl. Merdeka 1/Gudang Timur/Tanjung Priok"));

    auto invoice = Invoice(false);
    invoice->CopyDeliveryOrder(doID);
    EXPECT_EQ(invoice->Header().ShipTo[2], QStringLiteral("Gudang Timur"));
    EXPECT_EQ(invoice->Header().FOB, QStringLiteral("Tanjung Priok"));
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select SHIPVIA from ARINV where ARINVOICEID = %1").arg(id)), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select sum(DEPTID) from ARINVDET where ARINVOICEID = %1").arg(id)), C("32"));
}

// A memorized order copied into new orders: lines as they were stored, the header where the new
// order has nothing, and nothing at all when a part of it cannot be taken.
TEST_F(SalesOrderTest, AMemorizedOrderIsCopiedIntoAnOrderWhole)
{
    auto source = New<TdmSalesOrder>({{"A", "2", "48000"}, {"G", "2", "12000"}, {"S", "1", "2500"}});
    source->SetLineUnit(0, QStringLiteral("BOX"));
    source->SetLineDiscount(0, QStringLiteral("10+5"));
    source->SetCashDiscPC(QStringLiteral("5"));
    source->SetShipTo(0, QStringLiteral("Jl. Merdeka 1"));
    source->SetFOB(QStringLiteral("Gudang"));
    source->SetPONo(QStringLiteral("PO-77"));
    source->SetDescription(QStringLiteral("Langganan bulanan"));
    source->SetFreight(C("75"));
    source->SetFreightAccount(QString(Accounts::ServiceRevenue));
    source->SaveAndCommit();
    ASSERT_EQ(source->LineCount(), 5);
    const Currency subtotal = source->Header().Subtotal;
    const Currency total = source->Header().Total;
    source->Memorize(QStringLiteral("SO-BULANAN"), QStringLiteral("Pesanan bulanan"), false);
    EXPECT_EQ(MessageOf([&] { source->Memorize(QStringLiteral("SO-BULANAN"), QString(), true); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Number 'SO-BULANAN'")}));
    source->SaveAndCommit();
    source.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from USERS_MEMTRANS m join MEMORIZEDETAIL d on d.ID = m.MEMORIZEID "
                                  "where d.MEMORIZENO = 'SO-BULANAN' and m.USERID = 1")),
              C("1"));

    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->LoadMemorizedTransactions({QStringLiteral("SO-BULANAN")});
    ASSERT_EQ(order->LineCount(), 5);
    EXPECT_EQ(order->Header().CustomerID, Customer);
    EXPECT_EQ(order->Line(0).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(order->Line(0).UnitRatio, C("10"));
    EXPECT_EQ(order->Line(0).DiscPC, QStringLiteral("10+5"));
    EXPECT_EQ(order->Line(2).GroupSeq, order->Line(1).Seq);   // the members follow their group line
    EXPECT_EQ(order->Line(3).GroupSeq, order->Line(1).Seq);
    EXPECT_EQ(order->Line(4).GroupSeq, 0);
    EXPECT_EQ(order->Header().Subtotal, subtotal);
    EXPECT_EQ(order->Header().Total, total);
    EXPECT_EQ(order->Header().ShipTo[0], QStringLiteral("Jl. Merdeka 1"));
    EXPECT_EQ(order->FOB(), QStringLiteral("Gudang"));
    EXPECT_EQ(order->PONo(), QStringLiteral("PO-77"));
    EXPECT_EQ(order->FreightAccount(), QString(Accounts::ServiceRevenue));
    EXPECT_EQ(order->Header().Freight, C("75"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("5"));

    // An order of its own keeps what it has; the lines come after its own.
    auto mine = New<TdmSalesOrder>({{"B", "1", "2000"}});
    mine->SetDescription(QStringLiteral("milik sendiri"));
    mine->LoadMemorizedTransactions({QStringLiteral("SO-BULANAN"), QStringLiteral("SO-BULANAN")});
    EXPECT_EQ(mine->LineCount(), 11);
    EXPECT_EQ(mine->Header().Description, QStringLiteral("milik sendiri"));
    EXPECT_EQ(mine->Line(6).GroupSeq, 0);
    EXPECT_EQ(mine->Line(8).GroupSeq, mine->Line(7).Seq);

    // A memorized voucher, or an order whose item has gone since, gives nothing.
    TVoucherCopy voucher;
    voucher.TransType = QStringLiteral("JV");
    ExecSQLValues(Q(), QStringLiteral("insert into MEMORIZEDETAIL (ID, MEMORIZENO, MEMORIZEDATA, TRANSTYPE) values (901, "
                                      "'JV-1', ?, 95)"),
                  {TVoucherSnapshot::Write(voucher)});
    Q().Close();
    Exec(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'S'"));
    Commit();
    auto refused = New<TdmSalesOrder>({{"B", "1", "2000"}});
    EXPECT_EQ(MessageOf([&] { refused->LoadMemorizedTransactions({QStringLiteral("JV-1")}); }),
              Format(MSG_SO_MEMORIZED_NOT_ORDER.Text(), {QStringLiteral("JV-1")}));
    EXPECT_EQ(MessageOf([&] { refused->LoadMemorizedTransactions({QStringLiteral("SO-BULANAN")}); }),
              QStringLiteral("Item \"S\" has been suspended"));
    EXPECT_EQ(refused->LineCount(), 1);
    EXPECT_EQ(refused->PONo(), QString());
    EXPECT_EQ(refused->Header().ShipTo[0], QString());
    EXPECT_EQ(MessageOf([&] { refused->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(refused->Header().ID)), C("1"));
}

// What a clerk may change on stored orders and quotations: the selling price only with its
// right, nothing of a closed period, a document later documents took from only after the
// question, no parent item, and an accountant deletes only his own.
TEST_F(SalesOrderTest, WhatAClerkMayChangeOnStoredOrdersAndQuotations)
{
    // The selling price.
    Exec(QStringLiteral("update USERS set CHANGESELLINGPRICE = 0 where USERID = 1"));
    Commit();
    {
        auto order = New<TdmSalesOrder>();
        const int i = order->AppendLine(QStringLiteral("A"));
        EXPECT_EQ(MessageOf([&] { order->SetLinePrice(i, C("4000")); }), MSG_CANNOT_EDIT.Text() + S_Selling_Price.Text());
        EXPECT_EQ(order->Line(i).UnitPrice, C("5000"));
        order->SetLinePrice(i, C("5000"));   // the price it has
        order->SetLineQuantity(i, C("3"));
        EXPECT_EQ(MessageOf([&] { order->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    Exec(QStringLiteral("update USERS set CHANGESELLINGPRICE = 1 where USERID = 1"));
    // A parent item is no line.
    Exec(QStringLiteral("update ITEM set PARENTITEM = 'B' where ITEMNO = 'S'"));
    Commit();
    {
        auto order = New<TdmSalesOrder>();
        EXPECT_EQ(MessageOf([&] { order->AppendLine(QStringLiteral("B")); }),
                  Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("B")}));
        EXPECT_EQ(order->LineCount(), 0);
    }
    Exec(QStringLiteral("update ITEM set PARENTITEM = null where ITEMNO = 'S'"));
    Commit();

    // Later documents took from them: asked first; no leaves them as they are.
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    order->SetLineQuantity(0, C("4"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(soID);
    invoice->SetLineQuantity(0, C("1"));
    invoice->SaveAndCommit();
    invoice.reset();
    struct Case {
        bool Order;
        QString Question;
    };
    for (const Case& c : {Case{true, MSG_SO_EDIT_USED_BY_INVOICE.Text()}, Case{false, MSG_QUOTATION_EDIT_USED_BY_ORDER.Text()}}) {
        SCOPED_TRACE(c.Order ? "order" : "quotation");
        std::unique_ptr<TdmSalesDocument> dm;
        if (c.Order)
            dm = Stored<TdmSalesOrder>(soID);
        else
            dm = Stored<TdmQuotation>(quoteID);
        QString asked;
        bool answer = false;
        dm->OnConfirmEditUsed = [&](const QString& text) {
            asked = text;
            return answer;
        };
        EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("changed")); }), QStringLiteral("<abort>"));
        EXPECT_EQ(asked, c.Question);
        dm->Cancel();
        answer = true;
        dm->SetDescription(QStringLiteral("changed"));
        dm->SaveAndCommit();
    }
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from SO where SOID = %1").arg(soID)), QStringLiteral("changed"));
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from QUOTATION where QUOTEID = %1").arg(quoteID)),
              QStringLiteral("changed"));
    // A closed order is not asked about.
    {
        auto closing = Stored<TdmSalesOrder>(soID);
        closing->OnConfirmEditUsed = [](const QString&) { return true; };
        closing->SetClosed(true);
        closing->SaveAndCommit();
        auto closed = Stored<TdmSalesOrder>(soID);
        bool wasAsked = false;
        closed->OnConfirmEditUsed = [&](const QString&) { return wasAsked = true, false; };
        closed->SetDescription(QStringLiteral("closed"));
        EXPECT_FALSE(wasAsked);
        closed->SaveAndCommit();
    }

    // A closed period: nothing of the order dated in it changes.
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    Commit();
    const QString closedPeriod = MessageOf([&] { CheckTransactionPeriod(Q(), QStringLiteral("SO Date"), nullptr, OrderDay, false); });
    ASSERT_NE(closedPeriod, QStringLiteral("<no error>"));
    {
        auto inClosed = Stored<TdmSalesOrder>(soID);
        EXPECT_EQ(MessageOf([&] { inClosed->SetDescription(QStringLiteral("late")); }), closedPeriod);
        auto quote = Stored<TdmQuotation>(quoteID);
        quote->OnConfirmEditUsed = [](const QString&) { return true; };
        EXPECT_EQ(MessageOf([&] { quote->SetDescription(QStringLiteral("late")); }),
                  MessageOf([&] { CheckTransactionPeriod(Q(), QStringLiteral("Quote Date"), nullptr, OrderDay, false); }));
    }
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null"));
    Commit();
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from SO where SOID = %1").arg(soID)), QStringLiteral("closed"));

    // The accountant's copy deletes only what its user entered.
    const int other = Saved<TdmSalesOrder>({{"B", "1", "2000"}});
    const int otherQuote = Saved<TdmQuotation>({{"B", "1", "2000"}});
    TransHistoryServices().SignedInAsAccountant = [] { return true; };
    TransHistoryServices().CurrentUserID = [] { return 7; };
    struct RestoreServices {
        ~RestoreServices()
        {
            TransHistoryServices().SignedInAsAccountant = nullptr;
            TransHistoryServices().CurrentUserID = nullptr;
        }
    } restore;
    TdmSalesOrders orders(nullptr, nullptr, 1, Db.get());
    orders.ConnectDatabase();
    orders.SilentDelete = true;
    EXPECT_EQ(MessageOf([&] { orders.DeleteOrder(other, true); }), MSG_ACCOUNTANTCANNOTDELUSERTRANSACT.Text());
    TdmQuotations quotes(nullptr, 1, Db.get());
    quotes.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { quotes.DeleteQuotation(otherQuote); }), MSG_ACCOUNTANTCANNOTDELUSERTRANSACT.Text());
    TransHistoryServices().CurrentUserID = [] { return 1; };
    EXPECT_EQ(MessageOf([&] { orders.DeleteOrder(other, true); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where SOID = %1").arg(other)), C("0"));
}

// With the company's tax rounding (a new company rounds to whole rupiah, down) an order adds the
// tax its invoice will add, from the quotation through the delivery to the invoice.
TEST_F(SalesOrderTest, TheCompanysTaxRoundingGivesOrderAndInvoiceOneTotal)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    ASSERT_TRUE(GetPreferenceData()->RoundTaxPerInvoice);
    auto quote = New<TdmQuotation>({{"A", "3", "3333.33"}});
    EXPECT_EQ(quote->Header().Tax1Amount, C("999.999"));
    EXPECT_EQ(quote->Header().RoundedTax1Amount, C("999"));
    EXPECT_EQ(quote->Header().Total, C("10998.99"));
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    EXPECT_EQ(order->Header().Total, C("10998.99"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from SO where SOID = %1").arg(soID)), C("999"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from SO where SOID = %1").arg(soID)), C("999.999"));
    auto delivery = Invoice(true);
    delivery->CopySalesOrder(soID);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    auto invoice = Invoice(false);
    invoice->CopyDeliveryOrder(doID);
    EXPECT_EQ(invoice->Header().InvoiceAmount, C("10998.99"));
    invoice->SaveAndCommit();
}

// The account of an order's down payment: the advance account of the customer's currency by
// default, only an account of that currency without sub-accounts, and kept once the order is
// billed on one invoice with other orders.
TEST_F(SalesOrderTest, TheDownPaymentAccountOfAnOrder)
{
    auto order = New<TdmSalesOrder>({{"S", "1", "1000"}});
    EXPECT_EQ(order->DPAccount(), QString(Accounts::SalesAdvance));
    for (const char* account : {Accounts::DollarSalesAdvance, Accounts::CashAndBank, "9999"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(MessageOf([&] { order->SetDPAccount(QString::fromLatin1(account)); }),
                  Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + "'"}));
        EXPECT_EQ(order->DPAccount(), QString(Accounts::SalesAdvance));
    }
    order->SetDPAccount(QString());
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int first = order->Header().ID;
    order.reset();
    const int second = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
    // Alone on its invoice the order may change its account.
    auto invoice = Invoice(false);
    invoice->CopySalesOrder(first);
    invoice->SaveAndCommit();
    const int id = invoice->Header().ARInvoiceID;
    invoice.reset();
    {
        auto alone = Stored<TdmSalesOrder>(first);
        alone->OnConfirmEditUsed = [](const QString&) { return true; };
        EXPECT_EQ(MessageOf([&] { alone->SetDPAccount(QString()); }), QStringLiteral("<no error>"));
    }
    auto more = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    more->ConnectDatabase();
    more->OpenInvoice(id);
    more->CopySalesOrder(second);
    more->SaveAndCommit();
    more.reset();
    auto shared = Stored<TdmSalesOrder>(first);
    shared->OnConfirmEditUsed = [](const QString&) { return true; };
    EXPECT_EQ(MessageOf([&] { shared->SetDPAccount(QString()); }),
              Format(MSG_CANNOT_CHANGE.Text(), {QStringLiteral("DP Account")}));
    EXPECT_EQ(shared->DPAccount(), QString(Accounts::SalesAdvance));
    shared.reset();

    // The freight goes to an income account in use.
    auto freight = New<TdmSalesOrder>({{"S", "1", "1000"}});
    for (const char* account : {Accounts::SalesAdvance, "4199", Accounts::CashAndBank}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(MessageOf([&] { freight->SetFreightAccount(QString::fromLatin1(account)); }),
                  Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + "'"}));
    }
    freight->SetFreight(C("150"));
    freight->SetFreightAccount(QString(Accounts::ServiceRevenue));
    EXPECT_EQ(freight->Header().Total, C("1250"));
    freight->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select FREIGHTACCNT from SO where SOID = %1").arg(freight->Header().ID)),
              QString(Accounts::ServiceRevenue));
    EXPECT_EQ(Stored<TdmSalesOrder>(freight->Header().ID)->FreightAccount(), QString(Accounts::ServiceRevenue));
}

// Saving and moving on: to a new order, the next and the previous one.
TEST_F(SalesOrderTest, SavingAndMovingBetweenOrders)
{
    const int first = Saved<TdmSalesOrder>({{"S", "1", "1000"}});
    auto dm = New<TdmSalesOrder>({{"B", "1", "2000"}});
    dm->SaveAndNext();   // the last order: a new one follows
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 0);
    const int second = SelectInteger(Q(), QStringLiteral("select max(SOID) from SO"));
    Commit();
    EXPECT_GT(second, first);
    dm->SaveAndPrevious();   // an untouched new order is given up for the last one
    EXPECT_EQ(dm->Header().ID, second);
    EXPECT_TRUE(dm->HasOpenLine());
    dm->SetDescription(QStringLiteral("second"));
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().ID, first);
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from SO where SOID = %1").arg(second)), QStringLiteral("second"));
    dm->SaveAndPrevious();   // the first stays
    EXPECT_EQ(dm->Header().ID, first);
    dm->SaveAndNext();
    EXPECT_EQ(dm->Header().ID, second);
    dm->SetLineClosed(0, true);
    dm->SaveAndReopen();
    EXPECT_EQ(dm->Header().ID, second);
    EXPECT_FALSE(dm->HasOpenLine());
    dm->SaveAndNew();
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("2"));
}

// A quotation with lines left to order of an item suspended since: the clerk is asked first,
// and those lines stay behind.
TEST_F(SalesOrderTest, SuspendedItemsOfAQuotationAreAskedAboutAndLeftBehind)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}, {"B", "3", "2000"}});
    const QString number = Text(QStringLiteral("select QUOTENO from QUOTATION where QUOTEID = %1").arg(quoteID));
    Exec(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'B'"));
    Commit();
    const QString question =
        Format(MSG_ERROR_KEY_VIOLATE_6.Text(),
               {Format(MSG_SO_ITEM_ON_DOCUMENT.Text(), {QStringLiteral("B"), STR_QUOTATION.Text() + QLatin1Char(' ') + number})}) +
        QLatin1Char('\r') + MSG_DO_YOU_WANT_CONT.Text();
    auto order = New<TdmSalesOrder>();
    EXPECT_EQ(MessageOf([&] { order->CopyQuotations({quoteID}); }), QStringLiteral("<abort>"));   // nobody to ask
    EXPECT_EQ(order->LineCount(), 0);
    QString asked;
    bool answer = false;
    order->OnConfirmSuspendedItems = [&](const QString& text) {
        asked = text;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { order->CopyQuotations({quoteID}); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, question);
    EXPECT_EQ(order->LineCount(), 0);
    answer = true;
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 1);
    EXPECT_EQ(order->Line(0).ItemNo, QStringLiteral("A"));
    order->SaveAndCommit();
}

// The item's custom fields come with the item onto a line, may be changed there, and travel
// from the quotation into the order and through a memorized order.
TEST_F(SalesOrderTest, TheCustomFieldsOfALineTravelWithIt)
{
    Exec(QStringLiteral("update ITEM set RESERVED1 = 'Merah', RESERVED10 = 'Impor' where ITEMNO = 'A'"));
    Commit();
    auto quote = New<TdmQuotation>({{"A", "2", "5000"}});
    EXPECT_EQ(quote->Line(0).Reserved[0], QStringLiteral("Merah"));
    EXPECT_EQ(quote->Line(0).Reserved[9], QStringLiteral("Impor"));
    quote->SetLineReserved(0, 1, QStringLiteral("Ukuran XL"));
    EXPECT_EQ(MessageOf([&] { quote->SetLineReserved(0, 2, QString(81, QLatin1Char('x'))); }),
              Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("ITEMRESERVED3")}));
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Text(QStringLiteral("select ITEMRESERVED2 from QUOTATIONDET where QUOTEID = %1").arg(quoteID)),
              QStringLiteral("Ukuran XL"));
    auto order = New<TdmSalesOrder>();
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 1);
    EXPECT_EQ(order->Line(0).Reserved[0], QStringLiteral("Merah"));
    EXPECT_EQ(order->Line(0).Reserved[1], QStringLiteral("Ukuran XL"));
    order->SaveAndCommit();
    const int memorizeID = order->Memorize(QStringLiteral("SO-XL"), QString(), true);
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    EXPECT_EQ(Text(QStringLiteral("select ITEMRESERVED2 || '/' || ITEMRESERVED10 from SODET where SOID = %1").arg(soID)),
              QStringLiteral("Ukuran XL/Impor"));
    EXPECT_EQ(Stored<TdmSalesOrder>(soID)->Line(0).Reserved[1], QStringLiteral("Ukuran XL"));
    auto again = New<TdmSalesOrder>();
    EXPECT_EQ(MessageOf([&] { again->LoadMemorizedTransaction(memorizeID + 1000); }), MSG_DATAHASDELETE.Text());
    again->LoadMemorizedTransaction(memorizeID);
    ASSERT_EQ(again->LineCount(), 1);
    EXPECT_EQ(again->Line(0).Reserved[1], QStringLiteral("Ukuran XL"));
    EXPECT_EQ(again->Line(0).Reserved[9], QStringLiteral("Impor"));
}

// A memorized order brings back only what the clerk could still enter: a freight account
// suspended since, a shipment method or payment term deleted since, or an item that has become
// a parent refuses the copy, and the order stays as it was.
TEST_F(SalesOrderTest, AMemorizedOrderBringsBackOnlyWhatIsStillValid)
{
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (3, 'Truk')"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (40, 'N40', 40)"));
    Commit();
    auto source = New<TdmSalesOrder>({{"A", "2", "5000"}, {"S", "1", "2500"}});
    source->SetFreight(C("75"));
    source->SetFreightAccount(QString(Accounts::ServiceRevenue));
    source->SetShipVia(3);
    source->SetTerms(40);
    source->SaveAndCommit();
    source->Memorize(QStringLiteral("SO-TETAP"), QString(), true);
    source->SaveAndCommit();
    source.reset();

    struct Case {
        const char* Break;
        const char* Mend;
        QString Message;
    };
    const Case cases[] = {
        {"update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '4102'",
         "update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '4102'",
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '4102'")})},
        {"update SO set SHIPVIA = null where SHIPVIA = 3; delete from SHIPMENT where SHIPID = 3",
         "insert into SHIPMENT (SHIPID, NAME) values (3, 'Truk')", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("3")})},
        {"update SO set TERMS = null where TERMS = 40; delete from TERMOPMT where TERMID = 40",
         "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (40, 'N40', 40)",
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("40")})},
        {"update ITEM set PARENTITEM = 'A' where ITEMNO = 'B'", "update ITEM set PARENTITEM = null where ITEMNO = 'B'",
         Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {QStringLiteral("A")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Break);
        for (const QString& s : QString::fromLatin1(c.Break).split(QStringLiteral("; ")))
            Exec(s);
        Commit();
        auto order = New<TdmSalesOrder>({{"B", "1", "2000"}});
        EXPECT_EQ(MessageOf([&] { order->LoadMemorizedTransactions({QStringLiteral("SO-TETAP")}); }), c.Message);
        EXPECT_EQ(order->LineCount(), 1);
        EXPECT_EQ(order->FreightAccount(), QString());
        EXPECT_EQ(order->ShipVia(), 0);
        EXPECT_EQ(order->Header().Freight, C("0"));
        order.reset();
        for (const QString& s : QString::fromLatin1(c.Mend).split(QStringLiteral("; ")))
            Exec(s);
        Commit();
    }
    // All of it valid again, the copy takes it.
    auto order = New<TdmSalesOrder>({{"B", "1", "2000"}});
    order->LoadMemorizedTransactions({QStringLiteral("SO-TETAP")});
    EXPECT_EQ(order->LineCount(), 3);
    EXPECT_EQ(order->FreightAccount(), QString(Accounts::ServiceRevenue));
    EXPECT_EQ(order->ShipVia(), 3);
    EXPECT_EQ(order->Terms(), 40);
    // A payment term the clerk types must be one the company has.
    EXPECT_EQ(MessageOf([&] { order->SetTerms(41); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("41")}));
    EXPECT_EQ(order->Terms(), 40);
}

// A company that uses salesmen is asked before an order or a quotation goes without one; the
// salesman chosen must be one in use.
TEST_F(SalesOrderTest, ACompanyUsingSalesmenIsAskedBeforeADocumentGoesWithoutOne)
{
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (5, 'Budi', 'Andi')"));
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME, SUSPENDED) values (6, 'Lama', 'Tono', 1)"));
    Commit();
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    const QString question = Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") +
                             MSG_WARN_GLACCNT_2.Text();
    const auto run = [&](auto* kind, const QString& table, const QString& key) {
        using M = std::remove_pointer_t<decltype(kind)>;
        SCOPED_TRACE(table.toStdString());
        const auto stored = [&](int id) {
            return Read(QStringLiteral("select count(*) from %1 where %2 = %3").arg(table, key).arg(id));
        };
        // Not asked while the company does not use salesmen.
        GetPreferenceData()->UseCategory = false;
        QString asked;
        bool answer = false;
        auto quiet = this->template New<M>({{"A", "1", "5000"}});
        quiet->OnConfirmNoSalesman = [&](const QString& text) {
            asked = text;
            return answer;
        };
        EXPECT_EQ(MessageOf([&] { quiet->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(asked, QString());

        GetPreferenceData()->UseCategory = true;
        auto dm = this->template New<M>({{"A", "1", "5000"}});
        dm->OnConfirmNoSalesman = quiet->OnConfirmNoSalesman;
        EXPECT_EQ(MessageOf([&] { dm->Save(); }), QStringLiteral("<abort>"));
        EXPECT_EQ(asked, question);
        EXPECT_EQ(stored(dm->Header().ID), C("0"));
        EXPECT_EQ(dm->LineCount(), 1);   // the clerk goes on with it
        // A salesman unknown or no longer in use is refused; one in use is not asked about.
        EXPECT_EQ(MessageOf([&] { dm->SetSalesmanID(6); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("6")}));
        EXPECT_EQ(MessageOf([&] { dm->SetSalesmanID(9); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("9")}));
        EXPECT_EQ(dm->Header().SalesmanID, 0);
        dm->SetSalesmanID(5);
        asked.clear();
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(asked, QString());
        EXPECT_EQ(stored(dm->Header().ID), C("1"));
        // Yes saves it without; unassigned, it is saved too.
        answer = true;
        auto yes = this->template New<M>({{"A", "1", "5000"}});
        yes->OnConfirmNoSalesman = dm->OnConfirmNoSalesman;
        EXPECT_EQ(MessageOf([&] { yes->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(asked, question);
        EXPECT_EQ(stored(yes->Header().ID), C("1"));
        auto unassigned = this->template New<M>({{"A", "1", "5000"}});
        EXPECT_EQ(MessageOf([&] { unassigned->SaveAndCommit(); }), QStringLiteral("<no error>"));
    };
    run(static_cast<TdmSalesOrder*>(nullptr), QStringLiteral("SO"), QStringLiteral("SOID"));
    run(static_cast<TdmQuotation*>(nullptr), QStringLiteral("QUOTATION"), QStringLiteral("QUOTEID"));
}

// Two clerks memorizing under one number at the same moment: the second is told the number is
// taken, and his order goes on as it was.
TEST_F(SalesOrderTest, TwoClerksMemorizingUnderOneNumberAtOnce)
{
    auto first = New<TdmSalesOrder>({{"A", "1", "5000"}});
    auto second = New<TdmSalesOrder>({{"B", "2", "2000"}});
    first->Memorize(QStringLiteral("SO-SAMA"), QString(), true);   // not committed yet
    const QString taken = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Number 'SO-SAMA'")});
    EXPECT_EQ(MessageOf([&] { second->Memorize(QStringLiteral("SO-SAMA"), QString(), true); }), taken);
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->Memorize(QStringLiteral("SO-SAMA"), QString(), true); }), taken);
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from MEMORIZEDETAIL where MEMORIZENO = 'SO-SAMA'")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(second->Header().ID)), C("1"));
}

// A quotation keeps the notes its clerk writes, up to what the column holds.
// A window's new quotation starts with the customer of the last new quotation saved when the
// workstation remembers customers, as a new order does with the last order's; a module without
// a window, or a workstation that does not remember, starts empty.
TEST_F(SalesOrderTest, ANewQuotationStartsWithTheLastQuotationsCustomer)
{
    Exec(QStringLiteral("delete from LASTPERSON where MODULEID in (3, 44)"));
    Commit();
    auto quote = New<TdmQuotation>({{"A", "1", "5000"}});
    ASSERT_EQ(MessageOf([&] { quote->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Text(QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 44")), QString::number(Customer));
    EXPECT_EQ(Text(QStringLiteral("select count(*) from LASTPERSON where MODULEID = 3")), QStringLiteral("0"));

    TRegIniFile settings(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    const auto opened = [&](bool window) {
        auto next = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
        next->RememberCustomer = window;
        next->ConnectDatabase();
        next->OpenQuotation(-1);
        EXPECT_FALSE(next->IsModified());
        return next->Header().CustomerID;
    };
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), true);
    EXPECT_EQ(opened(true), Customer);
    EXPECT_EQ(opened(false), 0);
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), false);
    EXPECT_EQ(opened(true), 0);
}

// A header discount text the document cannot work out is refused in the words of the invoice's
// own refusal, on a quotation and an order alike, and the discount stays as it was.
TEST_F(SalesOrderTest, AHeaderDiscountAbove100IsRefusedInItsOwnWords)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto dm = NewOfKind(kind);
        dm->SetCashDiscPC(QStringLiteral("10"));
        for (const char* formula : {"120", "50+101", "abc"})
            EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QString::fromLatin1(formula)); }),
                      QStringLiteral("Discount must be less than or same as 100%"))
                << formula;
        EXPECT_EQ(dm->Header().CashDiscPC, QStringLiteral("10"));
    }
}

// Another user changing an item of the quotation's lines while the clerk works on it: the
// quotation as it stands cannot be saved any more, and opened again it can. A module told not to
// listen (an importer's) hears nothing.
TEST_F(SalesOrderTest, AnItemOfAQuotationsLinesChangedByAnotherUserStopsTheSave)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "1", "5000"}});
    auto dm = Stored<TdmQuotation>(quoteID);
    ASSERT_TRUE(ListenerReady(*dm));
    EXPECT_TRUE(dm->Events()->Events().contains(QStringLiteral("ITEMA")));
    EXPECT_FALSE(dm->Events()->Events().contains(QStringLiteral("ITEMB")));
    dm->SetDescription(QStringLiteral("mine"));
    ExecOnFile(Company.Path(), QStringLiteral("update ITEM set ITEMDESCRIPTION = 'lain' where ITEMNO = 'A'"));
    EXPECT_TRUE(WaitFor([&] { return dm->LinesChangedByOthers(); }));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }),
              QStringLiteral("KESTROVA detect that another user has changed/Delete\rItems which is used in this "
                             "Transaction. This Transaction\rcan not continue and any changes will be discarded."));
    EXPECT_EQ(Text(QStringLiteral("select coalesce(DESCRIPTION, '') from QUOTATION where QUOTEID = %1").arg(quoteID)),
              QString());
    dm->Cancel();
    EXPECT_FALSE(dm->LinesChangedByOthers());
    dm->SetDescription(QStringLiteral("mine"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));

    auto quiet = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
    quiet->IsRegisterEvent = false;
    quiet->ConnectDatabase();
    quiet->OpenQuotation(quoteID);
    EXPECT_EQ(quiet->Events(), nullptr);
}

TEST_F(SalesOrderTest, AQuotationKeepsItsNotes)
{
    auto quote = New<TdmQuotation>({{"A", "1", "5000"}});
    const QString notes = QStringLiteral("Harga berlaku 30 hari;\r\npengiriman '2' minggu") + QString(455, QLatin1Char('x'));
    ASSERT_EQ(notes.length(), 500);
    EXPECT_EQ(MessageOf([&] { quote->SetNotes(notes + QLatin1Char('y')); }),
              Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("Notes")}));
    quote->SetNotes(notes);
    quote->SaveAndCommit();
    const int id = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Text(QStringLiteral("select NOTES from QUOTATION where QUOTEID = %1").arg(id)), notes);
    auto stored = Stored<TdmQuotation>(id);
    EXPECT_EQ(stored->Notes(), notes);
    stored->SetNotes(QString());
    stored->SaveAndCommit();
    stored.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION where QUOTEID = %1 and NOTES is null").arg(id)), C("1"));
}

// Moving to the previous order from a new one gives up only an untouched one: lines typed
// without a customer are not thrown away, the save refuses them and they stay.
TEST_F(SalesOrderTest, MovingBackFromANewOrderKeepsTheLinesTypedInIt)
{
    const int first = Saved<TdmSalesOrder>({{"S", "1", "1000"}});
    auto dm = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->Open(-1);
    dm->AppendLine(QStringLiteral("B"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndPrevious(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_CUSTOMER.Text()}));
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 1);
    // The customer comes before the lines.
    dm->DeleteLine(0);
    dm->SetCustomerID(Customer);
    dm->AppendLine(QStringLiteral("B"));
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().ID, first);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("2"));
}

// A memorized quotation copied into new quotations: lines with their departments and projects
// as they were stored, the header where the new quotation has nothing, and nothing at all when
// a part of it cannot be taken. An order's snapshot is no quotation, nor the reverse.
TEST_F(SalesOrderTest, AMemorizedQuotationIsCopiedIntoAQuotationWhole)
{
    for (const char* s : {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (11, 'D-1', 'Penjualan')",
                          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (12, 'P-1', "
                          "'Gedung', 0)",
                          "insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (5, 'Budi', 'Andi')"})
        Exec(QString::fromLatin1(s));
    Commit();
    auto source = New<TdmQuotation>({{"A", "2", "5000"}, {"G", "1", "12000"}});
    source->SetLineDeptNo(0, QStringLiteral("D-1"));
    source->SetLineProjectNo(0, QStringLiteral("P-1"));
    source->SetShipTo(0, QStringLiteral("Jl. Sudirman 5"));
    source->SetNotes(QStringLiteral("Harga berlaku 30 hari"));
    source->SetSalesmanID(5);
    source->SetDescription(QStringLiteral("Penawaran rutin"));
    source->SetCashDiscPC(QStringLiteral("5"));
    source->SaveAndCommit();
    ASSERT_EQ(source->LineCount(), 4);
    const Currency total = source->Header().Total;
    source->Memorize(QStringLiteral("SQ-RUTIN"), QStringLiteral("Penawaran rutin"), true);
    source->SaveAndCommit();
    source.reset();

    auto quote = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
    quote->ConnectDatabase();
    quote->Open(-1);
    quote->LoadMemorizedTransactions({QStringLiteral("SQ-RUTIN")});
    ASSERT_EQ(quote->LineCount(), 4);
    EXPECT_EQ(quote->Header().CustomerID, Customer);
    EXPECT_EQ(quote->Line(0).DeptID, 11);
    EXPECT_EQ(quote->Line(0).ProjectID, 12);
    EXPECT_EQ(quote->Line(2).GroupSeq, quote->Line(1).Seq);
    EXPECT_EQ(quote->Line(3).GroupSeq, quote->Line(1).Seq);
    EXPECT_EQ(quote->Header().ShipTo[0], QStringLiteral("Jl. Sudirman 5"));
    EXPECT_EQ(quote->Notes(), QStringLiteral("Harga berlaku 30 hari"));
    EXPECT_EQ(quote->Header().SalesmanID, 5);
    EXPECT_EQ(quote->Header().Description, QStringLiteral("Penawaran rutin"));
    EXPECT_EQ(quote->Header().Total, total);
    quote->SaveAndCommit();
    const int id = quote->Header().ID;
    quote.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1 and DEPTID = 11").arg(id)), C("1"));

    // Neither kind takes the other's snapshot; a department suspended since refuses the copy.
    const int order = Saved<TdmSalesOrder>({{"B", "1", "2000"}});
    auto stored = Stored<TdmSalesOrder>(order);
    stored->Memorize(QStringLiteral("SO-X"), QString(), true);
    stored->SaveAndCommit();
    stored.reset();
    auto mine = New<TdmQuotation>({{"B", "1", "2000"}});
    EXPECT_EQ(MessageOf([&] { mine->LoadMemorizedTransactions({QStringLiteral("SO-X")}); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_QUOTATION.Text() + QStringLiteral(" 'SO-X'")}));
    auto anOrder = New<TdmSalesOrder>({{"B", "1", "2000"}});
    EXPECT_EQ(MessageOf([&] { anOrder->LoadMemorizedTransactions({QStringLiteral("SQ-RUTIN")}); }),
              Format(MSG_SO_MEMORIZED_NOT_ORDER.Text(), {QStringLiteral("SQ-RUTIN")}));
    Exec(QStringLiteral("update DEPARTMENT set SUSPENDED = 1 where DEPTID = 11"));
    Commit();
    EXPECT_EQ(MessageOf([&] { mine->LoadMemorizedTransactions({QStringLiteral("SQ-RUTIN")}); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("D-1")}));
    EXPECT_EQ(mine->LineCount(), 1);
    EXPECT_EQ(mine->Notes(), QString());
    EXPECT_EQ(mine->Header().ShipTo[0], QString());
    EXPECT_EQ(MessageOf([&] { mine->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET where QUOTEID = %1").arg(mine->Header().ID)), C("1"));
}

namespace ordertest {

// Where a kind of sales document keeps itself: its table, lines, key, number and series.
struct TDocumentTables {
    const char* Table;
    const char* Lines;
    const char* Key;
    const char* Number;
    int Module;
};
constexpr TDocumentTables OrderTables{"SO", "SODET", "SOID", "SONO", 3};
constexpr TDocumentTables QuotationTables{"QUOTATION", "QUOTATIONDET", "QUOTEID", "QUOTENO", 44};

} // namespace ordertest

// The server refuses the commit of a new document, twice: nothing of it is stored (its lines,
// its history entry, what it took of a quotation), its series still proposes its number, the
// module holds it as new with what the clerk entered, and the save after that stores it once.
// A stored document changed and refused the same way keeps what is stored; saved again, the
// change is stored once. An order copied from a quotation and a quotation alike.
TEST_F(SalesOrderTest, ADocumentWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "10", "5000"}});
    testsupport::CreateCommitRefusal(*Db);
    const auto count = [&](const char* table, const QString& where = QString()) {
        return int(Read(QStringLiteral("select count(*) from %1%2")
                            .arg(QString::fromLatin1(table), where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
                       .ToDouble());
    };
    const auto check = [&](auto dm, const TDocumentTables& t, const std::function<void()>& fill,
                           const std::function<void(int id)>& expectStored) {
        const QString table = QString::fromLatin1(t.Table), key = QString::fromLatin1(t.Key);
        const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(t.Module);
        const int storedBefore = count(t.Table), linesBefore = count(t.Lines);
        const int historyBefore = count("TransHistory");
        const QString seriesBefore = Text(nextNumber);
        fill();
        const QString number = dm->EnteredNumber;
        const int lines = dm->LineCount();
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            testsupport::MarkCommitRefused(*Db, *dm->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(count(t.Table), storedBefore);
            EXPECT_EQ(count(t.Lines), linesBefore);
            EXPECT_EQ(count("TransHistory"), historyBefore);
            EXPECT_EQ(Text(nextNumber), seriesBefore);
            EXPECT_TRUE(dm->IsNewDocument());
            EXPECT_TRUE(dm->IsModified());
            EXPECT_EQ(dm->LineCount(), lines);
            EXPECT_EQ(dm->EnteredNumber, number);
            expectStored(-1);
        }
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const int id = dm->Header().ID;
        EXPECT_FALSE(dm->IsNewDocument());
        EXPECT_EQ(count(t.Table), storedBefore + 1);
        EXPECT_EQ(count(t.Table, QStringLiteral("%1 = %2 and %3 = '%4'").arg(key).arg(id).arg(QString::fromLatin1(t.Number), number)),
                  1);
        EXPECT_EQ(count(t.Lines, QStringLiteral("%1 = %2").arg(key).arg(id)), lines);
        EXPECT_EQ(count(t.Lines), linesBefore + lines);
        EXPECT_EQ(count("TransHistory"), historyBefore + 1);
        EXPECT_EQ(count("TransHistory", QStringLiteral("TransactionID = (select TransactionID from %1 where %2 = %3)")
                                               .arg(table, key)
                                               .arg(id)),
                  1);
        EXPECT_EQ(Text(nextNumber), NextDocumentNumber(number));
        expectStored(id);
        return id;
    };

    auto order = New<TdmSalesOrder>({{"S", "1", "2500"}});
    const int soID = check(order.get(), OrderTables, [&] { order->CopyQuotations({quoteID}); }, [&](int id) {
        // What the order took of the quotation comes with it or not at all.
        EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)),
                  id > 0 ? C("10") : Currency());
    });
    order.reset();
    auto quote = New<TdmQuotation>({{"A", "2", "5000"}, {"B", "3", "2000"}});
    const int newQuoteID = check(quote.get(), QuotationTables, [&] { quote->SetDescription(QStringLiteral("refused")); }, [&](int id) {
        if (id > 0)
            EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from QUOTATION where QUOTEID = %1").arg(id)), QStringLiteral("refused"));
    });
    quote.reset();

    // Stored documents changed: the change refused at the commit leaves what is stored.
    auto changed = Stored<TdmSalesOrder>(soID);
    ASSERT_EQ(changed->LineCount(), 2);
    changed->SetLineQuantity(0, C("4"));
    changed->SetDescription(QStringLiteral("changed"));
    testsupport::MarkCommitRefused(*Db, *changed->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { changed->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1 and ITEMNO = 'S'").arg(soID)), C("1"));
    EXPECT_EQ(Text(QStringLiteral("select coalesce(DESCRIPTION, '') from SO where SOID = %1").arg(soID)), QString());
    EXPECT_FALSE(changed->IsNewDocument());
    EXPECT_TRUE(changed->IsModified());
    EXPECT_EQ(changed->Line(0).Quantity, C("4"));
    // The clerk goes on typing into it: what was typed before the refusal stays.
    changed->SetLineQuantity(1, C("8"));
    EXPECT_EQ(changed->Line(0).Quantity, C("4"));
    EXPECT_EQ(MessageOf([&] { changed->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1 and ITEMNO = 'S'").arg(soID)), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1 and ITEMNO = 'A'").arg(soID)), C("8"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIP from QUOTATIONDET where QUOTEID = %1").arg(quoteID)), C("8"));
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from SO where SOID = %1").arg(soID)), QStringLiteral("changed"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(soID)), C("2"));
    changed.reset();
    auto changedQuote = Stored<TdmQuotation>(newQuoteID);
    changedQuote->SetLineQuantity(1, C("5"));
    testsupport::MarkCommitRefused(*Db, *changedQuote->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { changedQuote->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1 and ITEMNO = 'B'").arg(newQuoteID)), C("3"));
    EXPECT_EQ(MessageOf([&] { changedQuote->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1 and ITEMNO = 'B'").arg(newQuoteID)), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATION")), C("2"));
}

// A new document saved in the module's own transaction writes its series' next number as the
// last write before the commit: another attachment does not see it until the document is
// committed. Saved without its commit, the number is written apart at once.
TEST_F(SalesOrderTest, ANewDocumentWritesItsNextNumberJustBeforeItsCommit)
{
    Saved<TdmSalesOrder>({{"S", "1", "2500"}});
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 3");
    const QString before = Text(nextNumber);
    auto dm = New<TdmSalesOrder>({{"S", "1", "2500"}});
    QStringList seen;
    dm->OnBeforeCommit = [&] { seen = testsupport::RowsOnFile(Company.Path(), nextNumber); };
    dm->SaveAndCommit();
    EXPECT_EQ(seen, QStringList{before});
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(dm->Header().Number));
    dm.reset();
    auto open = New<TdmSalesOrder>({{"S", "1", "2500"}});
    ASSERT_TRUE(open->Save());
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), nextNumber), QStringList{NextDocumentNumber(open->Header().Number)});
    open->SaveAndCommit();
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(open->Header().Number));
}

// Two clerks save new orders at the same moment, each on an attachment of its own: the second
// saves while the first has written its next number and not yet committed. Each order is stored
// once under a number of its own and the series proposes the one after the last. A save refused
// at its last write, the numbering row being held by another clerk for too long, leaves the next
// number as it was and nothing stored; saved again the order is stored once.
TEST_F(SalesOrderTest, TwoClerksSavingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    Saved<TdmSalesOrder>({{"S", "1", "2500"}});
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 3");
    const QString before = Text(nextNumber);
    const Currency history = Read(QStringLiteral("select count(*) from TransHistory"));
    auto refused = New<TdmSalesOrder>({{"S", "1", "2500"}, {"A", "2", "5000"}});
    {
        SecondUser other(Company.Path(), QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = NEXTNUMBER where "
                                                        "MODULEID = 3"));
        EXPECT_EQ(MessageOf([&] { refused->SaveAndCommit(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_TRUE(refused->IsNewDocument());
        EXPECT_EQ(refused->LineCount(), 2);
    }
    EXPECT_EQ(Text(nextNumber), before);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TransHistory")), history);
    refused->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TransHistory")), history + C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where SOID = %1").arg(refused->Header().ID)), C("2"));
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(before));
    refused.reset();

    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = New<TdmSalesOrder>({{"S", "1", "2500"}});
    auto second = OtherClerksOrder(*otherDb);
    EXPECT_EQ(first->EnteredNumber, second->EnteredNumber);
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString one = first->Header().Number, two = second->Header().Number;
    EXPECT_NE(one, two);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("4"));
    for (const QString& number : {one, two})
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where SONO = '%1'").arg(number)), C("1")) << number.toStdString();
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(std::max(one, two)));
    EXPECT_EQ(New<TdmSalesOrder>()->EnteredNumber, NextDocumentNumber(std::max(one, two)));
}

// Two clerks offered the same order number. The second saves while the first, posted
// under it, waits for its commit: the second is given the next number. The first's commit is
// refused and the second commits; the first saved again stores the number it was offered. The
// series then goes on after the last order stored, not after the first's, which the second
// holds.
TEST_F(SalesOrderTest, ARefusedOrderStoredAgainLeavesTheSeriesAfterTheLast)
{
    Saved<TdmSalesOrder>({{"S", "1", "2500"}});
    const QString nextNumber = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 3");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = New<TdmSalesOrder>({{"S", "1", "2500"}});
    auto second = OtherClerksOrder(*otherDb);
    const QString number = first->EnteredNumber;
    ASSERT_EQ(second->EnteredNumber, number);
    QString firstOutcome;
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { firstOutcome = MessageOf([&] { first->SaveAndCommit(); }); },
        [&] { return MessageOf([&] { second->SaveAndCommit(); }); },
        [] {
            QThread::msleep(200);
            throw Exception(QStringLiteral("refused"));
        });
    EXPECT_EQ(firstOutcome, QStringLiteral("refused"));
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    EXPECT_EQ(second->Header().Number, NextDocumentNumber(number));
    EXPECT_EQ(MessageOf([&] { first->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(first->Header().Number, number);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(NextDocumentNumber(number)));
    EXPECT_EQ(New<TdmSalesOrder>()->EnteredNumber, NextDocumentNumber(NextDocumentNumber(number)));
}

namespace ordertest {

// An order delivered whole, in one delivery or several, in the order's unit or another one of
// the item's, with the quantities typed in the deliveries, and each delivery billed: nothing of
// the order is left and it counts as proceeded.
TEST_F(SalesOrderTest, AnOrderDeliveredWholeInAnyUnitAndBilledLeavesNothing)
{
    struct Delivery {
        const char* unit;   // empty: as the order line gave it
        const char* qty;    // empty: as the order line gave it
    };
    const struct {
        const char* unit;
        const char* qty;
        std::vector<Delivery> deliveries;
    } cases[] = {
        {"PCS", "25", {{"", ""}}},
        {"BOX", "7", {{"", ""}}},
        {"BOX", "7", {{"", "3"}, {"", "4"}}},
        {"BOX", "7", {{"PCS", "70"}}},
        {"BOX", "7", {{"PCS", "30"}, {"BOX", "4"}}},
        {"PCS", "25", {{"BOX", "2"}, {"", "5"}}},
        {"PCS", "30", {{"BOX", "3"}}},
    };
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'A', 1000, 0, 0, 2026, 1, "
                        "'P', '2026-01-06', 3000, 3000, 1, 1, 98)"));
    Commit();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << n++);
        auto order = New<TdmSalesOrder>();
        const int line = order->AppendLine(QStringLiteral("A"));
        order->SetLineUnit(line, QString::fromLatin1(c.unit));
        order->SetLineQuantity(line, C(c.qty));
        order->SetLinePrice(line, C("5000"));
        order->SaveAndCommit();
        const int soID = order->Header().ID;
        order.reset();
        for (const Delivery& d : c.deliveries) {
            auto delivery = Invoice(true);
            delivery->CopySalesOrder(soID);
            ASSERT_EQ(delivery->LineCount(), 1);
            if (*d.unit)
                delivery->SetLineUnit(0, QString::fromLatin1(d.unit));
            if (*d.qty)
                delivery->SetLineQuantity(0, C(d.qty));
            ASSERT_EQ(MessageOf([&] { delivery->SaveAndCommit(); }), QStringLiteral("<no error>"));
            const int doID = delivery->Header().ARInvoiceID;
            delivery.reset();
            auto invoice = Invoice(false);
            invoice->CopyDeliveryOrder(doID);
            ASSERT_EQ(invoice->LineCount(), 1);
            ASSERT_EQ(MessageOf([&] { invoice->SaveAndCommit(); }), QStringLiteral("<no error>"));
        }
        EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(soID)), C(c.qty));
        EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERSODATA(%1)").arg(soID)), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select PROCEED from SO where SOID = %1").arg(soID)), C("1"));
        auto next = Invoice(true);
        next->CopySalesOrder(soID);
        EXPECT_EQ(next->LineCount(), 0);
    }
}

// Quotations or orders billed together: at one exchange rate only; orders with down payment left
// only on one advance account; a mix of ones with and without included taxes is asked about
// once, a no copying nothing, a yes (or ones all including taxes) making the invoice include
// them; a delivery order asks nothing.
TEST_F(SalesOrderTest, SourcesBilledTogetherShareTheirRateAndAdvanceAccountAndIncludedTaxes)
{
    for (const bool orders : {false, true}) {
        const auto saved = [&] {
            return orders ? Saved<TdmSalesOrder>({{"A", "1", "5000"}}) : Saved<TdmQuotation>({{"A", "1", "5000"}});
        };
        const QString table = orders ? QStringLiteral("SO") : QStringLiteral("QUOTATION");
        const QString key = orders ? QStringLiteral("SOID") : QStringLiteral("QUOTEID");
        const auto set = [&](int id, const QString& what) {
            Exec(QStringLiteral("update %1 set %2 where %3 = %4").arg(table, what, key).arg(id));
            Commit();
        };
        const auto copy = [&](TdmARInvoice& dm, const std::vector<int>& ids) {
            orders ? dm.CopySalesOrders(ids) : dm.CopyQuotations(ids);
        };
        const int first = saved(), second = saved();
        set(first, QStringLiteral("RATE = 1"));
        set(second, QStringLiteral("RATE = 2"));
        {
            auto dm = Invoice(false);
            EXPECT_EQ(MessageOf([&] { copy(*dm, {first, second}); }), MSG_SO_DIFFERENT_RATE.Text()) << orders;
            EXPECT_EQ(dm->LineCount(), 0);
        }
        set(second, QStringLiteral("RATE = 1"));
        if (orders) {
            set(first, QStringLiteral("DP = 1000, DPUSED = 0, DPACCOUNT = '2301'"));
            set(second, QStringLiteral("DP = 1000, DPUSED = 0, DPACCOUNT = '2302'"));
            auto dm = Invoice(false);
            EXPECT_EQ(MessageOf([&] { copy(*dm, {first, second}); }),
                      Format(SalesFormText::DIFFERENT_DP_ACCOUNT.Text(), {SalesFormText::SALES_ORDER.Text()}));
            EXPECT_EQ(dm->LineCount(), 0);
            // an account whose down payment is used up does not count
            set(second, QStringLiteral("DPUSED = 1000"));
            auto other = Invoice(false);
            other->OnConfirmInclusiveTax = [](const QString&) { return true; };
            EXPECT_EQ(MessageOf([&] { copy(*other, {first, second}); }), QStringLiteral("<no error>"));
            other.reset();
            set(first, QStringLiteral("DP = 0, DPACCOUNT = null"));
            set(second, QStringLiteral("DP = 0, DPUSED = 0, DPACCOUNT = null"));
        }
        set(first, QStringLiteral("TAXINCLUSIVE = 1"));
        set(second, QStringLiteral("TAXINCLUSIVE = 0"));
        const QString question = (orders ? SalesFormText::ORDERS_INCLUSIVE : SalesFormText::QUOTATIONS_INCLUSIVE).Text();
        for (const bool answer : {false, true}) {
            auto dm = Invoice(false);
            QStringList asked;
            dm->OnConfirmInclusiveTax = [&](const QString& text) {
                asked << text;
                return answer;
            };
            bool aborted = false;
            try {
                copy(*dm, {first, second});
            } catch (const EAbort&) {
                aborted = true;
            }
            EXPECT_EQ(asked, QStringList{question});
            EXPECT_EQ(aborted, !answer);
            EXPECT_EQ(dm->LineCount(), answer ? 2 : 0);
            EXPECT_EQ(dm->Header().InclusiveTax, answer);
        }
        // all including taxes: nothing asked; a delivery order asks nothing and keeps its own
        set(second, QStringLiteral("TAXINCLUSIVE = 1"));
        for (const bool deliveryOrder : {false, true}) {
            auto dm = Invoice(deliveryOrder);
            bool asked = false;
            dm->OnConfirmInclusiveTax = [&](const QString&) { return asked = true; };
            copy(*dm, {first, second});
            EXPECT_FALSE(asked);
            EXPECT_EQ(dm->LineCount(), 2);
            EXPECT_EQ(dm->Header().InclusiveTax, !deliveryOrder);
        }
        // an open line of an item suspended since: told with the document's number, OK copies
        // the rest, Cancel (or nobody to ask) nothing
        const int third = orders ? Saved<TdmSalesOrder>({{"A", "1", "5000"}, {"B", "1", "2000"}})
                                 : Saved<TdmQuotation>({{"A", "1", "5000"}, {"B", "1", "2000"}});
        const QString number = Text(QStringLiteral("select %1 from %2 where %3 = %4")
                                        .arg(orders ? QStringLiteral("SONO") : QStringLiteral("QUOTENO"), table, key)
                                        .arg(third));
        Exec(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'B'"));
        Commit();
        const QString told = Format(MSG_ERROR_SUSPENDED.Text(),
                                    {Format(MSG_SO_ITEM_ON_DOCUMENT.Text(),
                                            {QStringLiteral("B"), (orders ? SalesFormText::SALES_ORDER.Text() : STR_QUOTATION.Text()) +
                                                                      QLatin1Char(' ') + number})}) +
                             QLatin1Char('\r') + MSG_DO_YOU_WANT_CONT.Text();
        for (const int answer : {-1, 0, 1}) {
            auto dm = Invoice(false);
            QStringList asked;
            if (answer >= 0)
                dm->OnConfirmSuspendedItems = [&](const QString& text) {
                    asked << text;
                    return answer == 1;
                };
            bool aborted = false;
            try {
                copy(*dm, {third});
            } catch (const EAbort&) {
                aborted = true;
            }
            EXPECT_EQ(aborted, answer != 1);
            EXPECT_EQ(asked, answer >= 0 ? QStringList{told} : QStringList{});
            EXPECT_EQ(dm->LineCount(), answer == 1 ? 1 : 0);
        }
        Exec(QStringLiteral("update ITEM set SUSPENDED = 0 where ITEMNO = 'B'"));
        Commit();
    }
}

// Quotations (or orders) billed together give the invoice the last one's description (a
// quotation's address too) and the sum of their cash discounts as an amount; a delivery order
// takes no discount. A quotation line's custom fields come with it.
TEST_F(SalesOrderTest, QuotationsBilledTogetherGiveTheirAddressDescriptionAndCashDiscounts)
{
    {
        const int first = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
        const int second = Saved<TdmSalesOrder>({{"B", "1", "2000"}});
        Exec(QStringLiteral("update SO set CASHDISCOUNT = 10, DESCRIPTION = 'pesanan satu' where SOID = %1").arg(first));
        Exec(QStringLiteral("update SO set CASHDISCOUNT = 15, DESCRIPTION = 'pesanan dua' where SOID = %1").arg(second));
        Commit();
        auto dm = Invoice(false);
        dm->CopySalesOrders({first, second});
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Header().Description, QStringLiteral("pesanan dua"));
        EXPECT_EQ(dm->Header().CashDiscount, C("25"));
    }
    const int first = Saved<TdmQuotation>({{"A", "1", "5000"}});
    const int second = Saved<TdmQuotation>({{"B", "1", "2000"}});
    Exec(QStringLiteral("update QUOTATIONDET set ITEMRESERVED1 = 'warna merah', ITEMRESERVED10 = 'catatan' where QUOTEID = %1")
             .arg(second));
    Exec(QStringLiteral("update QUOTATION set CASHDISCOUNT = 10, CASHDISCPC = '1', DESCRIPTION = 'pertama', QUOTETO1 = 'Jl. Satu' "
                        "where QUOTEID = %1").arg(first));
    Exec(QStringLiteral("update QUOTATION set CASHDISCOUNT = 15, DESCRIPTION = 'kedua', QUOTETO1 = 'Jl. Dua', QUOTETO5 = 'Bandung' "
                        "where QUOTEID = %1").arg(second));
    Commit();
    for (const bool deliveryOrder : {false, true}) {
        auto dm = Invoice(deliveryOrder);
        dm->SetCashDiscPC(QString());
        dm->CopyQuotations({first, second});
        EXPECT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Header().Description, QStringLiteral("kedua"));
        EXPECT_EQ(dm->Header().ShipTo[0], QStringLiteral("Jl. Dua"));
        EXPECT_EQ(dm->Header().ShipTo[4], QStringLiteral("Bandung"));
        EXPECT_EQ(dm->Header().CashDiscount, deliveryOrder ? Currency() : C("25"));
        EXPECT_TRUE(dm->Header().CashDiscPC.isEmpty());
        // the lines keep the quotation lines' custom fields
        ASSERT_EQ(dm->Line(1).ItemNo, QStringLiteral("B"));
        EXPECT_EQ(dm->Line(1).Reserved[0], QStringLiteral("warna merah"));
        EXPECT_EQ(dm->Line(1).Reserved[9], QStringLiteral("catatan"));
        EXPECT_TRUE(dm->Line(0).Reserved[0].isEmpty());
    }
}

// Quotations or orders billed give the invoice their rate and their tax treatment: taxes only
// when one of them carries taxes, included when they include them. A delivery order gives its
// warehouse and the tax treatment of the orders it delivered (one typed without an order leaves
// the invoice's own). With a warehouse per line, a copied line is of its item's warehouse.
TEST_F(SalesOrderTest, SourcesBilledGiveTheInvoiceTheirRateTaxTreatmentAndWarehouse)
{
    for (const bool orders : {false, true}) {
        const QString table = orders ? QStringLiteral("SO") : QStringLiteral("QUOTATION");
        const QString key = orders ? QStringLiteral("SOID") : QStringLiteral("QUOTEID");
        const struct {
            int sourceTaxable;
            bool invoiceTaxable;   // before the copy
            int inclusive;
        } cases[] = {{0, true, 0}, {1, false, 0}, {1, true, 1}, {0, false, 1}};
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << orders << " " << c.sourceTaxable << c.invoiceTaxable << c.inclusive);
            const int id = orders ? Saved<TdmSalesOrder>({{"A", "1", "5000"}}) : Saved<TdmQuotation>({{"A", "1", "5000"}});
            Exec(QStringLiteral("update %1 set RATE = 2, CUSTOMERISTAXABLE = %2, TAXINCLUSIVE = %3 where %4 = %5")
                     .arg(table).arg(c.sourceTaxable).arg(c.inclusive).arg(key).arg(id));
            Commit();
            auto dm = Invoice(false);
            dm->SetCustomerIsTaxable(c.invoiceTaxable);
            orders ? dm->CopySalesOrders({id}) : dm->CopyQuotations({id});
            ASSERT_EQ(dm->LineCount(), 1);
            EXPECT_EQ(dm->Header().Rate, C("2"));
            EXPECT_EQ(dm->Header().CustomerIsTaxable, c.sourceTaxable == 1);
            EXPECT_EQ(dm->Header().InclusiveTax, c.sourceTaxable == 1 && c.inclusive == 1);
            EXPECT_EQ(dm->Header().Tax1Code, c.sourceTaxable == 1 ? QStringLiteral("P") : QString());
        }
    }

    // delivery orders
    const auto delivered = [&](int orderTaxable, int orderInclusive) {
        auto delivery = Invoice(true);
        if (orderTaxable >= 0) {
            const int soID = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
            Exec(QStringLiteral("update SO set CUSTOMERISTAXABLE = %1, TAXINCLUSIVE = %2 where SOID = %3")
                     .arg(orderTaxable).arg(orderInclusive).arg(soID));
            Commit();
            delivery->CopySalesOrder(soID);
        } else
            delivery->SetLineQuantity(delivery->AppendLine(QStringLiteral("A")), C("1"));
        delivery->SetWarehouseID(2);
        EXPECT_EQ(MessageOf([&] { delivery->SaveAndCommit(); }), QStringLiteral("<no error>"));
        return delivery->Header().ARInvoiceID;
    };
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-7, 'A', 100, 0, 0, 2026, 1, "
                        "'P', '2026-01-06', 3000, 3000, 2, 2, 97)"));
    Commit();
    const struct {
        int orderTaxable;      // -1: typed without an order
        int orderInclusive;
        bool invoiceTaxable;   // before the copy
        bool taxable, inclusive;
    } deliveries[] = {
        {1, 1, false, true, true},
        {0, 0, true, false, false},
        {1, 0, true, true, false},
        {-1, 0, true, true, false},
        {-1, 0, false, false, false},
    };
    for (const auto& d : deliveries) {
        SCOPED_TRACE(::testing::Message() << "delivery " << d.orderTaxable << d.orderInclusive << d.invoiceTaxable);
        const int doID = delivered(d.orderTaxable, d.orderInclusive);
        for (const bool list : {false, true}) {
            auto dm = Invoice(false);
            dm->SetCustomerIsTaxable(d.invoiceTaxable);
            list ? dm->CopyDeliveryOrders({doID}) : dm->CopyDeliveryOrder(doID);
            ASSERT_EQ(dm->LineCount(), 1);
            EXPECT_EQ(dm->Header().CustomerIsTaxable, d.taxable) << list;
            EXPECT_EQ(dm->Header().InclusiveTax, d.inclusive) << list;
            EXPECT_EQ(dm->Header().WarehouseID, 2) << list;
        }
    }

    // a warehouse per line: the item's
    testsupport::ScopedPreferences prefs;
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    Exec(QStringLiteral("update ITEM set WAREHOUSEID = 2 where ITEMNO = 'A'"));
    Commit();
    for (const bool orders : {false, true}) {
        const int id = orders ? Saved<TdmSalesOrder>({{"A", "1", "5000"}}) : Saved<TdmQuotation>({{"A", "1", "5000"}});
        auto dm = Invoice(false);
        orders ? dm->CopySalesOrders({id}) : dm->CopyQuotations({id});
        ASSERT_EQ(dm->LineCount(), 1);
        EXPECT_EQ(dm->Line(0).WarehouseID, 2) << orders;
    }
}

// What a copy takes of a quotation or order line is what the line has open by the shared
// routines (a plain sum of what the documents took of it), less what this document takes
// beyond what it had stored: an invoice stored with 4 of a line of 10 takes the other 6 when the
// same source is copied into it again, and a second invoice takes what both left.
TEST_F(SalesOrderTest, ACopyTakesWhatTheSourceLineHasOpen)
{
    for (const bool orders : {false, true}) {
        SCOPED_TRACE(orders);
        const int id = orders ? Saved<TdmSalesOrder>({{"A", "10", "5000"}}) : Saved<TdmQuotation>({{"A", "10", "5000"}});
        const auto copy = [&](TdmARInvoice& dm) { orders ? dm.CopySalesOrders({id}) : dm.CopyQuotations({id}); };
        const QString link = orders ? QStringLiteral("SOID = %1 and SOSEQ = 1 and DOID is null").arg(id)
                                    : QStringLiteral("QUOTEID = %1 and QUOTESEQ = 1").arg(id);
        const QString line = orders ? QStringLiteral("select QUANTITY from SODET where SOID = %1 and SEQ = 1").arg(id)
                                    : QStringLiteral("select QUANTITY from QUOTATIONDET where QUOTEID = %1 and SEQ = 1").arg(id);
        const auto open = [&] {
            return Read(line) - Read(QStringLiteral("select coalesce(sum(QUANTITY * UNITRATIO), 0) from ARINVDET where %1").arg(link));
        };
        auto first = Invoice(false);
        copy(*first);
        ASSERT_EQ(first->LineCount(), 1);
        first->SetLineQuantity(0, C("4"));
        ASSERT_EQ(MessageOf([&] { first->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const int invoiceID = first->Header().ARInvoiceID;
        first.reset();
        EXPECT_EQ(open(), C("6"));
        TARInvoice ask;
        EXPECT_EQ(orders ? ask.SalesOrderLineOpenQty(Q(), id, 1) : ask.QuotationLineOpenQty(Q(), id, 1), C("6"));

        auto again = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        again->ConnectDatabase();
        again->OpenInvoice(invoiceID);
        copy(*again);
        ASSERT_EQ(again->LineCount(), 2);
        EXPECT_EQ(again->Line(1).Quantity, open());
        again->SetLineQuantity(1, C("2"));
        ASSERT_EQ(MessageOf([&] { again->SaveAndCommit(); }), QStringLiteral("<no error>"));
        again.reset();
        EXPECT_EQ(open(), C("4"));

        auto second = Invoice(false);
        copy(*second);
        ASSERT_EQ(second->LineCount(), 1);
        EXPECT_EQ(second->Line(0).Quantity, open());
    }
}

// An order takes the last quotation's description (an empty one too) and the tax codes and rates
// the quotation was priced at. A memorized order gives an order the taxes it was entered with
// where the order has none, at the rate memorized, and the rate only where the order has none.
TEST_F(SalesOrderTest, QuotationsAndMemorizedOrdersGiveTheTaxesTheyWerePricedAt)
{
    const int quoteID = Saved<TdmQuotation>({{"A", "1", "5000"}});
    Exec(QStringLiteral("update QUOTATION set TAX1CODE = 'P', TAX1RATE = 11, DESCRIPTION = null where QUOTEID = %1").arg(quoteID));
    Commit();
    auto order = New<TdmSalesOrder>();
    order->SetDescription(QStringLiteral("milik sendiri"));
    order->CopyQuotations({quoteID});
    ASSERT_EQ(order->LineCount(), 1);
    EXPECT_EQ(order->Header().Description, QString());
    EXPECT_EQ(order->Header().Tax1Code, QStringLiteral("P"));
    EXPECT_EQ(order->Header().Tax1Rate, C("11"));
    order.reset();

    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = %1").arg(Customer));
    Commit();
    auto source = New<TdmSalesOrder>({{"A", "1", "5000"}});
    ASSERT_EQ(source->Header().Tax2ID, 2);
    source->SaveAndCommit();
    source->Memorize(QStringLiteral("SO-PAJAK"), QStringLiteral("Pesanan berpajak"), false);
    source->SaveAndCommit();
    source.reset();
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = null where ID = %1").arg(Customer));
    Exec(QStringLiteral("update TAX set RATE = 25 where TAXID = 2"));
    Commit();
    auto copied = New<TdmSalesOrder>();
    ASSERT_EQ(copied->Header().Tax2ID, 0);
    copied->LoadMemorizedTransactions({QStringLiteral("SO-PAJAK")});
    ASSERT_EQ(copied->LineCount(), 1);
    EXPECT_EQ(copied->Header().Tax1ID, 1);
    EXPECT_EQ(copied->Header().Tax2ID, 2);
    EXPECT_EQ(copied->Header().Tax2Code, QStringLiteral("L"));
    EXPECT_EQ(copied->Header().Tax2Rate, C("20"));
    EXPECT_EQ(copied->Header().Rate, C("1"));
    EXPECT_TRUE(copied->Header().CustomerIsTaxable);
}

// The refusals in the words the clerk reads: a document without lines names the items at its
// save; a new document is begun only with the right to create one, refused when it is begun
// (the document shown stays, and a stored one still opens).
TEST_F(SalesOrderTest, TheSaveRefusesInTheClerksWords)
{
    struct Case {
        const char* Right;
        std::function<std::unique_ptr<TdmSalesDocument>()> Make;
        const char* Table;
    };
    const Case cases[] = {
        {"SOC", [&] { return std::unique_ptr<TdmSalesDocument>(New<TdmSalesOrder>()); }, "SO"},
        {"QUOTATION_C", [&] { return std::unique_ptr<TdmSalesDocument>(New<TdmQuotation>()); }, "QUOTATION"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Right);
        auto empty = c.Make();
        EXPECT_EQ(MessageOf([&] { empty->Save(); }), QStringLiteral("Items has not been entered"));
        empty->AppendLine(QStringLiteral("A"));
        ASSERT_EQ(MessageOf([&] { empty->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const int stored = empty->Header().ID;
        Exec(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Right)));
        Commit();
        EXPECT_EQ(MessageOf([&] { c.Make(); }), QStringLiteral("You do not have the right to create "));
        std::unique_ptr<TdmSalesDocument> refused(c.Right == QLatin1String("SOC")
                                                      ? static_cast<TdmSalesDocument*>(new TdmSalesOrder(nullptr, 1, nullptr, Db.get()))
                                                      : new TdmQuotation(nullptr, 1, nullptr, Db.get()));
        refused->ConnectDatabase();
        refused->Open(stored);
        EXPECT_EQ(MessageOf([&] { refused->Open(-1); }), QStringLiteral("You do not have the right to create "));
        EXPECT_EQ(refused->Header().ID, stored);
        EXPECT_FALSE(refused->IsNewDocument());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.Table))), C("1"));
        Exec(QStringLiteral("update USERS set %1 = 1 where USERID = 1").arg(QLatin1String(c.Right)));
        Commit();
    }
}

// What a new order leaves for the next one: its customer (which a window's next new order
// starts with when the workstation remembers customers, asking nothing), its freight account,
// and the default period moved on to its date. An order without down payment keeps no
// journal reference of one.
TEST_F(SalesOrderTest, ANewOrderLeavesWhatTheNextOneStartsWith)
{
    const QDate today = QDate::currentDate();
    testsupport::SetDefaultPeriodOnFile(Company.Path(), today.addMonths(-3));
    auto dm = New<TdmSalesOrder>({{"A", "1", "5000"}});
    dm->SetDate(TDateTime::FromQDate(today.addMonths(-1)));
    dm->SetFreightAccount(QString(Accounts::ServiceRevenue));
    ASSERT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int soID = dm->Header().ID;
    EXPECT_EQ(Text(QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 3")), QString::number(Customer));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from LASTFREIGHTACCNT where FREIGHTTYPE = 0")),
              QString::fromLatin1(Accounts::ServiceRevenue));
    EXPECT_EQ(Text(QStringLiteral("select DEFAULTPERIODPP || ':' || DEFAULTPERIODYYYY from COMPANY")),
              QStringLiteral("%1:%2").arg(today.addMonths(-1).month()).arg(today.addMonths(-1).year()));

    // A journal reference left on an order without down payment goes at its next save.
    Exec(QStringLiteral("update SO set GLHIST = 7 where SOID = %1").arg(soID));
    Commit();
    auto stored = Stored<TdmSalesOrder>(soID);
    stored->SetDescription(QStringLiteral("again"));
    stored->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select coalesce(GLHIST, 0) from SO where SOID = %1").arg(soID)), QStringLiteral("0"));

    TRegIniFile settings(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    const auto opened = [&](bool window) {
        auto next = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        next->RememberCustomer = window;
        next->ConnectDatabase();
        next->OpenOrder(-1);
        EXPECT_FALSE(next->IsModified());
        return next->Header().CustomerID;
    };
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), true);
    EXPECT_EQ(opened(true), Customer);
    EXPECT_EQ(opened(false), 0);
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), false);
    EXPECT_EQ(opened(true), 0);
}

// Another user changing an item of the order's lines while the clerk works on it: the order as
// it stands cannot be saved any more, and opened again it can. A module told not to listen
// (an importer's) hears nothing.
TEST_F(SalesOrderTest, AnItemOfTheLinesChangedByAnotherUserStopsTheSave)
{
    const int soID = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
    auto dm = Stored<TdmSalesOrder>(soID);
    ASSERT_TRUE(ListenerReady(*dm));
    EXPECT_TRUE(dm->Events()->Events().contains(QStringLiteral("ITEMA")));
    EXPECT_FALSE(dm->Events()->Events().contains(QStringLiteral("ITEMB")));
    dm->SetDescription(QStringLiteral("mine"));
    ExecOnFile(Company.Path(), QStringLiteral("update ITEM set ITEMDESCRIPTION = 'lain' where ITEMNO = 'A'"));
    EXPECT_TRUE(WaitFor([&] { return dm->LinesChangedByOthers(); }));
    EXPECT_EQ(MessageOf([&] { dm->Save(); }),
              QStringLiteral("KESTROVA detect that another user has changed/Delete\rItems which is used in this "
                             "Transaction. This Transaction\rcan not continue and any changes will be discarded."));
    EXPECT_EQ(Text(QStringLiteral("select coalesce(DESCRIPTION, '') from SO where SOID = %1").arg(soID)), QString());
    dm->Cancel();
    EXPECT_FALSE(dm->LinesChangedByOthers());
    dm->SetDescription(QStringLiteral("mine"));
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));

    auto quiet = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    quiet->IsRegisterEvent = false;
    quiet->ConnectDatabase();
    quiet->OpenOrder(soID);
    EXPECT_EQ(quiet->Events(), nullptr);
}

// A new line takes the selling price of the customer's level in force on the document's date:
// the latest selling-price adjustment effective on or before it, its empty price columns the
// item's own, and an adjustment effective later not yet.
TEST_F(SalesOrderTest, ANewLineTakesTheSellingPriceInForceOnTheDocumentsDate)
{
    Exec(QStringLiteral("update ITEM set UNITPRICE3 = 5300 where ITEMNO = 'A'"));
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(1, 'SP-1', '2026-02-01', '2026-02-01')"));
    Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2) values "
                        "(1, 'A', 0, 5500, 5400)"));
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(2, 'SP-2', '2026-03-06', '2026-03-06')"));
    Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3) values "
                        "(2, 'A', 0, 9000, 9000, 9000)"));
    Commit();
    const struct {
        int level;
        const char* price;
    } cases[] = {{0, "5500"}, {1, "5500"}, {2, "5400"}, {3, "5300"}};
    for (int kind = 0; kind < 2; ++kind)
        for (const auto& c : cases) {
            Exec(QStringLiteral("update PERSONDATA set PRICELEVEL = %1 where ID = %2").arg(c.level).arg(Customer));
            Commit();
            auto dm = NewOfKind(kind);
            const int i = dm->AppendLine(QStringLiteral("A"));
            EXPECT_EQ(dm->Line(i).UnitPrice, C(c.price)) << "kind " << kind << " level " << c.level;
            EXPECT_EQ(dm->Line(i).Quantity, C("1"));
        }
}

// A description keeps the kind of line it names: a group's member line keeps its "--", an
// ordinary line may not take one; the refused description leaves the line as it was.
TEST_F(SalesOrderTest, ALineDescriptionKeepsTheGroupMemberFormatOfItsLine)
{
    auto quote = New<TdmQuotation>({{"A", "1", "5000"}, {"G", "1", "12000"}});
    ASSERT_EQ(quote->LineCount(), 4);
    const QString member = QStringLiteral("Invalid group component description format!");
    const QString ordinary =
        QStringLiteral("Invalid item description format,\rYou have entered a string using group component format!");
    const struct {
        int line;
        const char* text;
        QString message;   // empty: taken
    } cases[] = {
        {2, "Barang A", member},   {2, "  -- Barang A", QString()}, {3, "", member},
        {0, "--Barang A", ordinary}, {0, " --x", ordinary},       {0, "Barang lain", QString()},
        {1, "--Paket", ordinary},  {1, "Paket besar", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString before = quote->Line(c.line).Description;
        const QString text = QString::fromLatin1(c.text);
        if (c.message.isEmpty()) {
            quote->SetLineDescription(c.line, text);
            EXPECT_EQ(quote->Line(c.line).Description, text);
        } else {
            EXPECT_EQ(MessageOf([&] { quote->SetLineDescription(c.line, text); }), c.message);
            EXPECT_EQ(quote->Line(c.line).Description, before);
        }
    }
}

// A quotation line carries a general project only; an order line may carry a contractor's too.
TEST_F(SalesOrderTest, AQuotationLineRefusesAContractorsProject)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (21, 'P-K', "
                        "'Kontraktor', 1)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (22, 'P-U', "
                        "'Umum', 0)"));
    Commit();
    auto quote = New<TdmQuotation>({{"A", "1", "5000"}});
    EXPECT_EQ(MessageOf([&] { quote->SetLineProjectNo(0, QStringLiteral("P-K")); }), QStringLiteral("P-K not found"));
    EXPECT_EQ(quote->Line(0).ProjectID, 0);
    quote->SetLineProjectNo(0, QStringLiteral("P-U"));
    EXPECT_EQ(quote->Line(0).ProjectID, 22);
    auto order = New<TdmSalesOrder>({{"A", "1", "5000"}});
    order->SetLineProjectNo(0, QStringLiteral("P-K"));
    EXPECT_EQ(order->Line(0).ProjectID, 21);
}

} // namespace ordertest

// Another item typed over a line's item: the line becomes the new item's, priced for one unit at
// the customer's level unless the order has a down payment; a closed line, a group line, its
// members and a line others took from keep their item, each refused in the clerk's words.
TEST_F(SalesOrderTest, AnotherItemOnALineAndTheLinesThatKeepTheirs)
{
    Exec(QStringLiteral("update ITEM set DISCPC = '5', RESERVED1 = 'cubic' where ITEMNO = 'B'"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D7', 'Sales')"));
    Commit();
    struct Case {
        const char* Name;
        bool DownPayment;
        const char* Quantity;
        const char* Price;
        const char* ExpectQuantity;
        const char* ExpectPrice;
    };
    const Case cases[] = {
        {"without a down payment", false, "3", "4500", "1", "2000"},
        {"with a down payment", true, "3", "4500", "3", "4500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = New<TdmSalesOrder>({{"A", c.Quantity, c.Price}});
        if (c.DownPayment)
            dm->SetDP(C("1000"));
        dm->SetLineDeptNo(0, QStringLiteral("D7"));
        ASSERT_EQ(dm->Line(0).DeptID, 7);
        dm->SetLineItem(0, QStringLiteral(" B "));
        const TSalesDocumentLine& l = dm->Line(0);
        EXPECT_EQ(l.ItemNo, QStringLiteral("B"));
        EXPECT_EQ(l.ItemUnit, QStringLiteral("M3"));
        EXPECT_EQ(l.DiscPC, QStringLiteral("5"));
        EXPECT_EQ(l.Reserved[0], QStringLiteral("cubic"));
        EXPECT_EQ(l.DeptID, 0);
        EXPECT_TRUE(l.DeptNo.isEmpty());
        dm->SaveAndCommit();
        const int id = dm->Header().ID;
        EXPECT_EQ(Text(QStringLiteral("select ITEMNO from SODET where SOID = %1").arg(id)), QStringLiteral("B"));
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET where SOID = %1").arg(id)), C(c.ExpectQuantity));
        EXPECT_EQ(Read(QStringLiteral("select UNITPRICE from SODET where SOID = %1").arg(id)), C(c.ExpectPrice));
        EXPECT_EQ(Read(QStringLiteral("select coalesce(DEPTID, 0) from SODET where SOID = %1").arg(id)), C("0"));
        // The line's amount is its own: price less 5% times the quantity.
        EXPECT_EQ(Read(QStringLiteral("select (select sum(UNITPRICE * QUANTITY * 0.95) from SODET where SOID = %1) - "
                                      "INVAMOUNT from SO where SOID = %1")
                           .arg(id)),
                  C("0"));
    }

    // The lines that keep their item.
    auto dm = New<TdmSalesOrder>({{"A", "2", "5000"}, {"G", "1", "12000"}});
    ASSERT_EQ(dm->LineCount(), 4);
    dm->SetLineClosed(0, true);
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(0, QStringLiteral("B")); }), QStringLiteral("Uncheck This Item First"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(1, QStringLiteral("B")); }),
              QStringLiteral("Can not change a Group, Delete it first!"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(2, QStringLiteral("B")); }),
              QStringLiteral("Can not change a Group Component!"));
    dm->SetLineClosed(0, false);
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(0, QStringLiteral("-1")); }), QStringLiteral("Item -1 can not be used"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineItem(0, QStringLiteral("NOSUCH")); }),
              QStringLiteral("Item \"NOSUCH\" not found.\rPress Esc or enter a different value"));
    EXPECT_EQ(dm->Line(0).ItemNo, QStringLiteral("A"));
    // A line others took from keeps its item and its unit.
    dm->SaveAndCommit();
    const int id = dm->Header().ID;
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 1 where SOID = %1 and ITEMNO = 'A' and GROUPSEQ is null").arg(id));
    Commit();
    dm.reset();
    auto edit = Stored<TdmSalesOrder>(id);
    EXPECT_EQ(MessageOf([&] { edit->SetLineItem(0, QStringLiteral("B")); }), QStringLiteral("Item No. cannot be changed"));
    EXPECT_EQ(MessageOf([&] { edit->SetLineUnit(0, QStringLiteral("BOX")); }), QStringLiteral("Unit cannot be changed"));
    // A group item typed over a line brings its members after it.
    edit->SetLineItem(edit->AppendLine(QStringLiteral("S")), QStringLiteral("G"));
    EXPECT_EQ(edit->LineCount(), 7);
    EXPECT_EQ(edit->Line(5).GroupSeq, edit->Line(4).Seq);
    EXPECT_EQ(edit->Line(6).GroupSeq, edit->Line(4).Seq);
}

// The header discount refuses a percentage above 100 in the clerk's words, on orders and
// quotations alike.
TEST_F(SalesOrderTest, AHeaderDiscountAbove100PercentIsRefused)
{
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        auto dm = NewOfKind(kind);
        dm->AppendLine(QStringLiteral("A"));
        EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QStringLiteral("150")); }),
                  QStringLiteral("Discount must be less than or same as 100%"));
        EXPECT_EQ(MessageOf([&] { dm->SetCashDiscPC(QStringLiteral("10+abc")); }),
                  QStringLiteral("Discount must be less than or same as 100%"));
        dm->SetCashDiscPC(QStringLiteral("10"));
        EXPECT_EQ(dm->Header().CashDiscount, C("500"));
    }
}

// A group member's description keeps its "--" mark, and no other line takes it, on orders and
// quotations alike.
TEST_F(SalesOrderTest, OnlyAGroupMembersDescriptionCarriesTheMembersMark)
{
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        auto dm = NewOfKind(kind);
        dm->AppendLine(QStringLiteral("A"));
        dm->AppendLine(QStringLiteral("G"));
        ASSERT_EQ(dm->LineCount(), 4);
        ASSERT_TRUE(dm->Line(2).Description.startsWith(QLatin1String("--")));
        EXPECT_EQ(MessageOf([&] { dm->SetLineDescription(2, QStringLiteral("Barang")); }),
                  QStringLiteral("Invalid group component description format!"));
        EXPECT_EQ(MessageOf([&] { dm->SetLineDescription(0, QStringLiteral(" --Barang")); }),
                  QStringLiteral("Invalid item description format,\rYou have entered a string using group component "
                                 "format!"));
        dm->SetLineDescription(2, QStringLiteral("--Barang dua"));
        dm->SetLineDescription(0, QStringLiteral("Barang satu"));
        EXPECT_EQ(dm->Line(2).Description, QStringLiteral("--Barang dua"));
        EXPECT_EQ(dm->Line(0).Description, QStringLiteral("Barang satu"));
    }
}

// A stored order follows its own row and the down payments received for it, by the names of
// its own: another user's change of the order marks it as changed (shown anew at the clerk's
// first change); a down payment another user receives for it has the order and its footer read
// again, while another order's down payment tells it nothing.
TEST_F(SalesOrderTest, AStoredOrderFollowsItsOwnRowAndTheDownPaymentsReceivedForIt)
{
    const int id = Saved<TdmSalesOrder>({{"A", "1", "5000"}});
    const int other = Saved<TdmSalesOrder>({{"A", "2", "5000"}});
    auto dm = Stored<TdmSalesOrder>(id);
    QStringList told;
    dm->OnLookupChanged = [&](const QString& name) { told << name; };
    ASSERT_TRUE(ListenerReady(*dm));
    const QStringList names = dm->Events()->Events();
    EXPECT_TRUE(names.contains(QStringLiteral("SALES_ORDER%1").arg(id)));
    EXPECT_TRUE(names.contains(QStringLiteral("ARSOPMT%1").arg(id)));
    EXPECT_FALSE(dm->HeaderChangedByOthers());
    ExecOnFile(Company.Path(), QStringLiteral("update SO set DESCRIPTION = 'lain' where SOID = %1").arg(id));
    EXPECT_TRUE(WaitFor([&] { return dm->HeaderChangedByOthers(); }));

    // The order's down payment as another user's receipt leaves it (the receipt's own row
    // announces it; the order row's change is kept quiet here).
    const auto receive = [&](int soID, int paymentID, const char* dp) {
        ExecOnFile(Company.Path(),
                   QStringLiteral("execute block as begin rdb$set_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', "
                                  "'1'); update SO set DP = %1 where SOID = %2; end")
                       .arg(QLatin1String(dp))
                       .arg(soID));
        ExecOnFile(Company.Path(), QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, SEQ, PAYMENTAMOUNT, SOPMTID) values "
                                                  "(%1, %2, 1, %3, %1)")
                                       .arg(paymentID)
                                       .arg(soID)
                                       .arg(QLatin1String(dp)));
    };
    receive(other, 901, "300");
    receive(id, 902, "700");
    EXPECT_TRUE(WaitFor([&] { return dm->DP() == C("700"); }));
    EXPECT_EQ(told.filter(QStringLiteral("ARSOPMT")), QStringList{QStringLiteral("ARSOPMT%1").arg(id)});
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(id)), C("700"));

    // A new order, once saved, follows its own names too.
    auto fresh = New<TdmSalesOrder>({{"A", "1", "5000"}});
    fresh->SaveAndCommit();
    EXPECT_TRUE(fresh->Events()->Events().contains(QStringLiteral("SALES_ORDER%1").arg(fresh->Header().ID)));
}
