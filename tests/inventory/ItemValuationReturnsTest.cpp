// The valuation sources over a purchase return as the posting writes it. A purchase return keeps
// in its item-history row the cost of its whole quantity under either costing method (its
// COSTAVR holds the unit cost under the average), unlike a sale under the average, which keeps
// the unit cost. The opening and ending balance, the movement totals, the source line of the
// detail and the cost on hand of the item list are compared with what the costing keeps: under
// the average the quantity on hand at the moving average, under first in first out the layers
// left. Then the rights each report asks for.

#include "ItemWindowFixture.h"

#include "core/PreferenceData.h"
#include "model/NvModelRegistration.h"
#include "posting/ItemUpdateUnit.h"
#include "reports/framework/NvxReport.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/DateTime.h"

using namespace testsupport;

namespace {

class ItemValuationReturnsTest : public ItemFixture {
protected:
    void TearDown() override
    {
        if (FPreferences)
            FreePreferenceData();
        ItemFixture::TearDown();
    }
    void Costing(const char* method)
    {
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)));
        if (!FPreferences)
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        FPreferences = true;
        GetPreferenceData()->LoadFromSQL(*Q);
        Q->Close();
    }
    TItemRecord Line(const char* qty, const char* value, int histID) const
    {
        TItemRecord r;
        r.LineSeq = 1;
        r.ItemNo = Item;
        r.NewQty = Amt(qty);
        r.NewValue = Amt(value);
        r.ItemHistID = histID;
        r.NewWarehouseID = 1;
        return r;
    }
    // 10 on hand at 1,000 from the item card, 5 bought at 1,300 on 1 March, 12 returned to the
    // vendor on 5 March.
    void History(const char* method, int at)
    {
        Costing(method);
        Item = QStringLiteral("RTR-") + QLatin1String(method);
        NewItem(Item, 0, "10", "1000");
        TItemList bought;
        AddItemRecord(bought, Line("5", "1300", at + 1));
        TPostItem_PI pi;
        pi.PostInvoice(*Q, at + 1, EncodeDate(2026, 3, 1), 1, QStringLiteral("PI-71"), Currency(1), bought);
        TItemList returned;
        AddItemRecord(returned, Line("12", "0", at + 2));
        TPostItem_DM dm;
        dm.PostReturn(*Q, at + 2, EncodeDate(2026, 3, 5), 1, Currency(1), returned, QLatin1String(method));
    }
    QString Item;

private:
    bool FPreferences = false;
};

} // namespace

TEST_F(ItemValuationReturnsTest, PurchaseReturnTakesTheCostItKeeps)
{
    struct Case {
        const char* Method;
        const char* Returned; // the cost the return took
        const char* Left;     // the value the costing keeps for the 3 left
        const char* AvrCost;
    } cases[] = {
        // (10 x 1,000 + 5 x 1,300) / 15 = 1,100 a piece.
        {"AVERAGE", "13200", "3300", "1100"},
        // 10 at 1,000 and 2 at 1,300 go back; 3 at 1,300 are left.
        {"FIFO", "12600", "3900", "1300"},
    };
    int at = 9000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Method);
        History(c.Method, at += 10);
        const int returnRow = at + 2;
        ASSERT_EQ(Rows(QStringLiteral("select QUANTITY, TXTYPE from ITEMHIST where ITEMHISTID = %1").arg(returnRow)), QStringList{"-12|D"});
        const QString left = Amt(c.Left).ToString(), returned = Amt(c.Returned).ToString();
        // Before the return: 15 worth 16,500; after it: 3.
        EXPECT_EQ(Rows(QStringLiteral("select QTYBAL, COSTBAL from GET_OBITEMS('%1', '2026-03-05')").arg(Item)), QStringList{"15|16500"});
        EXPECT_EQ(Rows(QStringLiteral("select QTYBAL, COSTBAL from GET_OBITEMS('%1', '2026-03-06')").arg(Item)), QStringList{"3|" + left});
        EXPECT_EQ(Rows(QStringLiteral("select QTYIN, VALUEIN, QTYOUT, VALUEOUT from VIEW_ITEMTOT('%1', '2026-03-02', '2026-03-31')").arg(Item)),
                  QStringList{"0|0|12|" + returned});
        EXPECT_EQ(Rows(QStringLiteral("select QTYOUT, VALUEOUT from GET_ITEMSRCNO(%1, 0)").arg(returnRow)), QStringList{"12|" + returned});
        EXPECT_EQ(Rows(QStringLiteral("select QTYBAL, COSTBAL from VIEW_ITEMHISTBYITEM('%1', '2026-03-06', '2026-03-31', 0)").arg(Item)),
                  QStringList{"3|" + left});
        const bool fifo = QLatin1String(c.Method) == QLatin1String("FIFO");
        EXPECT_EQ(Rows(QStringLiteral("select TOTCOST, AVRCOST from GET_COST_BY_COSTINGMETHOD('%1', '%2', 3)")
                           .arg(Item, QLatin1String(fifo ? "2026-03-06" : "2026-03-05"))),
                  QStringList{left + u'|' + Amt(c.AvrCost).ToString()});
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

namespace {

// A clerk who may see the warehouses but not the items.
class ItemReportRightsTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override { return "ITEMR = 0, WAREHOUSER = 1"; }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        RegisterBusinessObjects();
        RegisterInventoryReports();
    }
};

} // namespace

// Each report asks for its own right: the item reports for the item right, the stock cards and
// the warehouse list for the warehouse right; a refused one says so in the clerk's language
// and builds nothing.
TEST_F(ItemReportRightsTest, EachReportAsksForItsRight)
{
    struct Case {
        const TNvxReportClass* Class;
        bool Allowed;
    } cases[] = {
        {&ReportClassOf<TNvxReportItemList>(), false},
        {&ReportClassOf<TNvxReportItemHistoryList>(), false},
        {&ReportClassOf<TNvxReportInventoryValuationSummary>(), false},
        {&ReportClassOf<TNvxReportInventoryValuationDet>(), false},
        {&ReportClassOf<TNvxReportInventoryStockCard>(), true},
        {&ReportClassOf<TNvxReportInventoryStockCardByControlQty>(), true},
        {&ReportClassOf<TNvxReportWarehouseList>(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Class->ClassName.toStdString());
        if (c.Allowed) {
            EXPECT_NO_THROW(c.Class->Create(false));
            continue;
        }
        try {
            c.Class->Create(false);
            ADD_FAILURE() << "built without the item right";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini."));
        }
    }
    // Granted the item right, the item reports build.
    ExecCommit(QStringLiteral("update USERS set ITEMR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const Case& c : cases)
        EXPECT_NO_THROW(c.Class->Create(false)) << c.Class->ClassName.toStdString();
}
