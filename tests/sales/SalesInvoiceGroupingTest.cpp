// Grouping items on sales invoices, through the invoice's data module on a company of its own:
// a group line brings its member lines, which follow its quantity and go with it, and the save
// posts what the members take from each warehouse and what they cost; and what the invoice's
// rows keep of where their lines came from, the ledger period, the posting and the term
// discount.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime GroupingDay = EncodeDate(2026, 3, 5);

const char* const GroupingSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    // A package: two pieces of A and one M3 of B in each.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('G', 'Paket', 3, 'SET', "
    "12000, 'P')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')",
    "insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'B', 1, 'M3')",
    // 100 of A at 3,000 and 20 of B at 1,000 in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 20, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (7, '2/10 n30', '2', 10, 30)",
};

class SalesInvoiceGroupingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : GroupingSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, SOC = 1, SOE = 1, "
                            "QUOTATION_C = 1, QUOTATION_E = 1 where USERID = 1"));
        Commit();
    }

    std::unique_ptr<TdmARInvoice> Module(int id = -1, bool deliveryOrder = false)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(GroupingDay);
        }
        return dm;
    }
    // A new order or quotation of the customer with the lines "item quantity", saved; its ID.
    template <class M>
    int SavedSource(std::initializer_list<std::pair<const char*, const char*>> lines)
    {
        auto dm = std::make_unique<M>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->SetCustomerID(Customer);
        dm->SetDate(GroupingDay);
        for (const auto& [item, qty] : lines)
            dm->SetLineQuantity(dm->AppendLine(QString::fromLatin1(item)), C(qty));
        dm->SaveAndCommit();
        return dm->Header().ID;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    QStringList Rows(const QString& sql)
    {
        Commit();
        QStringList rows;
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next()) {
            QStringList row;
            for (int i = 0; i < Q().FieldCount(); ++i)
                row << (Q().Fields(i).IsNull() ? QStringLiteral("null") : Q().Fields(i).AsString());
            rows << row.join(QLatin1Char('|'));
        }
        Q().Close();
        return rows;
    }
    // Each line as "item quantity unit price group-line description".
    static QStringList Lines(const TdmARInvoice& dm)
    {
        QStringList lines;
        for (int i = 0; i < dm.LineCount(); ++i) {
            const TARInvoiceLine& l = dm.Line(i);
            lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
                         .arg(l.ItemNo, l.Quantity.ToString(), l.ItemUnit, l.BrutoUnitPrice.ToString())
                         .arg(l.GroupSeq > 0 ? QString::number(l.GroupSeq) : QStringLiteral("-"), l.Description);
        }
        return lines;
    }
};

} // namespace

TEST_F(SalesInvoiceGroupingTest, AGroupLineBringsItsMembersThatTheSavePostsFromTheWarehouseAtTheirCost)
{
    auto dm = Module();
    const int g = dm->AppendLine(QStringLiteral("G"));
    ASSERT_EQ(g, 0);
    const int seq = dm->Line(g).Seq;
    const QString s = QString::number(seq);
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("G 1 SET 12000 - Paket"), QStringLiteral("A 2 PCS 0 %1 --Semen").arg(s),
                                      QStringLiteral("B 1 M3 0 %1 --Pasir").arg(s)}));
    // The members follow the group's quantity; the amount is the group's alone.
    dm->SetLineQuantity(g, C("3"));
    EXPECT_EQ(Lines(*dm), (QStringList{QStringLiteral("G 3 SET 12000 - Paket"), QStringLiteral("A 6 PCS 0 %1 --Semen").arg(s),
                                      QStringLiteral("B 3 M3 0 %1 --Pasir").arg(s)}));
    EXPECT_EQ(dm->Sales().SubTotal(), C("36000"));
    // The group's department is its members'.
    dm->SetLineDeptID(g, 5);
    // A plain line after the group is no member of it.
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("4"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, coalesce(GROUPSEQ, 0), BRUTOUNITPRICE, coalesce(DEPTID, 0) "
                                  "from ARINVDET where ARINVOICEID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("G|3|0|12000|5"), QStringLiteral("A|6|%1|0|5").arg(s),
                           QStringLiteral("B|3|%1|0|5").arg(s), QStringLiteral("A|4|0|5000|0")}));
    // What each warehouse gave is what the stock lines of the invoice take, item by item.
    const QString taken = QStringLiteral(
        "select d.ITEMNO, d.WAREHOUSEID, sum(d.QUANTITY * d.UNITRATIO) from ARINVDET d join ITEM i on i.ITEMNO = d.ITEMNO "
        "where i.ITEMTYPE = 0 and d.ARINVOICEID = %1 group by d.ITEMNO, d.WAREHOUSEID order by 1, 2").arg(id);
    const QString given = QStringLiteral(
        "select h.ITEMNO, h.WAREHOUSEID, -sum(h.QUANTITY) from ITEMHIST h where h.TXTYPE = 'S' and h.ITEMHISTID in "
        "(select ITEMHISTID from ARINVDET where ARINVOICEID = %1) group by h.ITEMNO, h.WAREHOUSEID order by 1, 2").arg(id);
    EXPECT_EQ(Rows(given), Rows(taken));
    EXPECT_EQ(Rows(given), (QStringList{QStringLiteral("A|1|10"), QStringLiteral("B|1|3")}));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'B' and WAREHOUSEID = 1")), C("17"));
    // The cost of goods sold and the stock account carry what the history rows cost.
    const Currency cost = Read(QStringLiteral("select -sum(QUANTITY * COST) from ITEMHIST where TXTYPE = 'S' and ITEMHISTID "
                                              "in (select ITEMHISTID from ARINVDET where ARINVOICEID = %1)").arg(id));
    EXPECT_EQ(cost, C("33000"));   // ten of A at 3,000, three of B at 1,000
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), cost);
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), -cost);
    EXPECT_EQ(JournalAmount(gl, Accounts::Sales), C("-56000"));   // the group's 36,000 and the plain line's 20,000
    EXPECT_TRUE(UnbalancedJournals().empty());

    // Stored, the members still belong to their group: a new quantity takes them along, and the
    // group goes with them.
    auto stored = Module(id);
    EXPECT_EQ(stored->Line(1).GroupSeq, seq);
    stored->SetLineQuantity(0, C("1"));
    EXPECT_EQ(stored->Line(1).Quantity, C("2"));
    EXPECT_EQ(stored->Line(2).Quantity, C("1"));
    stored->DeleteLine(0);
    EXPECT_EQ(Lines(*stored), QStringList{QStringLiteral("A 4 PCS 5000 - Semen")});
    stored->SaveAndCommit();
    stored.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1")), C("96"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'B' and WAREHOUSEID = 1")), C("20"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The switches of the grouping: members that wait for the save, and a member unit the item lacks.
TEST_F(SalesInvoiceGroupingTest, MembersWaitForTheSaveOrTakeTheFirstUnitWhenTheSwitchesSaySo)
{
    {
        auto dm = Module();
        dm->SetAutomaticInsertGrouping(2);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("G")), C("2"));
        EXPECT_EQ(dm->LineCount(), 1);
        // A save refused leaves the group waiting, without members; the next one brings them once.
        const int empty = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(empty, C("0"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        EXPECT_EQ(dm->LineCount(), 2);
        dm->DeleteLine(empty);
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        EXPECT_EQ(dm->LineCount(), 3);
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY from ARINVDET where ARINVOICEID = %1 order by SEQ").arg(id)),
                  (QStringList{QStringLiteral("G|2"), QStringLiteral("A|4"), QStringLiteral("B|2")}));
        EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and WAREHOUSEID = 1")), C("96"));
    }
    Exec(QStringLiteral("update GROUPDET set ITEMUNIT = 'KG' where GROUPNO = 'G' and ITEMNO = 'B'"));
    Commit();
    auto dm = Module();
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("G")); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNIT.Text() + QStringLiteral(" KG")}));
    EXPECT_EQ(dm->LineCount(), 0) << "the refused group leaves no line behind";
    dm->SetIgnoreErrorUnitGrouping(true);
    dm->AppendLine(QStringLiteral("G"));
    ASSERT_EQ(dm->LineCount(), 3);
    EXPECT_EQ(dm->Line(2).ItemUnit, QStringLiteral("M3"));
}

// The header keeps where its lines came from, the ledger period of its date, that it is posted
// and what was discounted of it by its terms; the lines keep their group and control quantity.
TEST_F(SalesInvoiceGroupingTest, TheStoredColumnsSayWhereTheLinesCameFromAndWhenTheInvoiceCounts)
{
    const int order = SavedSource<TdmSalesOrder>({{"G", "2"}});
    const int quotation = SavedSource<TdmQuotation>({{"A", "3"}});
    int delivery = 0;
    {
        auto dm = Module(-1, true);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("B")), C("4"));
        dm->SaveAndCommit();
        delivery = dm->Header().ARInvoiceID;
        dm.reset();
        Exec(QStringLiteral("update ARINVDET set QTYCONTROL = 10 where ARINVOICEID = %1").arg(delivery));
        Commit();
    }
    const QString header = QStringLiteral("select GLYEAR, GLPERIOD, GETFROMSO, GETFROMDO, GETFROMQUOTE, POSTED, "
                                          "TERMDISCOUNT, coalesce(PARENTARINVID, 0) from ARINV where ARINVOICEID = %1");
    const QString lines = QStringLiteral("select ITEMNO, QUANTITY, coalesce(GROUPSEQ, -1), QTYCONTROL from ARINVDET where "
                                         "ARINVOICEID = %1 order by SEQ");
    struct Case {
        const char* Name;
        std::function<void(TdmARInvoice&)> Fill;
        QString Header;
        QStringList Lines;
    };
    const std::vector<Case> cases = {
        {"plain", [](TdmARInvoice& dm) { dm.AppendLine(QStringLiteral("A")); }, QStringLiteral("2026|3|0|0|0|1|0|0"),
         {QStringLiteral("A|1|-1|0")}},
        {"from an order",
         [&](TdmARInvoice& dm) {
             dm.CopySalesOrder(order);
             // Half of the order's packages: the order's members follow in proportion.
             dm.SetLineQuantity(0, C("1"));
         },
         QStringLiteral("2026|3|1|0|0|1|0|0"),
         {QStringLiteral("G|1|-1|0"), QStringLiteral("A|2|G|0"), QStringLiteral("B|1|G|0")}},
        {"from a delivery",
         [&](TdmARInvoice& dm) {
             dm.CopyDeliveryOrder(delivery);
             dm.SetLineQuantity(0, C("1"));   // a first part of the delivery
         },
         QStringLiteral("2026|3|0|1|0|1|0|0"), {QStringLiteral("B|1|-1|2.5")}},
        {"from a quotation", [&](TdmARInvoice& dm) { dm.CopyQuotation(quotation); }, QStringLiteral("2026|3|0|0|1|1|0|0"),
         {QStringLiteral("A|3|-1|0")}},
        {"dated in another year, with a term discount",
         [](TdmARInvoice& dm) {
             dm.SetInvoiceDate(EncodeDate(2025, 12, 31));
             dm.SetTermsID(7);
             dm.AppendLine(QStringLiteral("A"));
         },
         QStringLiteral("2025|12|0|0|0|1|0|0"), {QStringLiteral("A|1|-1|0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Module();
        c.Fill(*dm);
        QStringList expected = c.Lines;
        if (dm->LineCount() > 0 && dm->Line(0).ItemType == 3)
            expected.replaceInStrings(QStringLiteral("|G|"), QStringLiteral("|%1|").arg(dm->Line(0).Seq));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        EXPECT_EQ(Rows(header.arg(id)), QStringList{c.Header});
        EXPECT_EQ(Rows(lines.arg(id)), expected);
    }
    // What receipts discounted of an invoice by its terms stays when the invoice is saved again,
    // and a save at another date moves it to that date's period.
    const int id = Rows(QStringLiteral("select max(ARINVOICEID) from ARINV where TERMSID = 7")).value(0).toInt();
    Exec(QStringLiteral("update ARINV set TERMDISCOUNT = 150 where ARINVOICEID = %1").arg(id));
    Commit();
    auto dm = Module(id);
    dm->SetInvoiceDate(EncodeDate(2026, 1, 2));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Rows(header.arg(id)), QStringList{QStringLiteral("2026|1|0|0|0|1|150|0")});
}

// A memorized invoice copied in brings its group line with the members it was stored with, each
// once, and they are the new group line's; members the save asks for are those lines again.
TEST_F(SalesInvoiceGroupingTest, AMemorizedGroupComesWithItsStoredMembersOnce)
{
    {
        auto dm = Module();
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("G")), C("2"));
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("5"));
        dm->SaveAndCommit();
        dm->MemorizeInvoice(QStringLiteral("PAKET"), QStringLiteral("Paket bulanan"), false);
        dm->SaveAndCommit();
    }
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        auto dm = Module();
        dm->SetAutomaticInsertGrouping(mode);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("B")), C("1"));
        dm->CopyMemorizedDetail({QStringLiteral("PAKET")});
        const QString g = QString::number(dm->Line(1).Seq);
        const QStringList copied{QStringLiteral("B 1 M3 2000 - Pasir"), QStringLiteral("G 2 SET 12000 - Paket"),
                                 QStringLiteral("A 4 PCS 0 %1 --Semen").arg(g), QStringLiteral("B 2 M3 0 %1 --Pasir").arg(g),
                                 QStringLiteral("A 5 PCS 5000 - Semen")};
        EXPECT_EQ(Lines(*dm), copied);
        dm->SaveAndCommit();
        EXPECT_EQ(Lines(*dm), copied);
    }
}
