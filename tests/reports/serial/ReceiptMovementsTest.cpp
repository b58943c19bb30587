// A receipt of goods and a purchase invoice, both saved through the purchase data module, on the
// item's stock card, its item history list and its valuation detail: the receipt's row names a
// receipt of goods and every drillable cell of it opens the receipt window, the invoice's row a
// purchase invoice and its window.
#include "SerialNumberReportsFixture.h"

#include "report/PreparedPages.h"
#include "reports/inventory/ItemReports.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

#include <string>

using namespace serialreporttest;

namespace {

class ReceiptMovementsTest : public SerialNumberReportsTest {
protected:
    const char* ClerkRights() const override
    {
        static const std::string rights = std::string(SerialNumberReportsTest::ClerkRights()) + ", ITEMR = 1";
        return rights.c_str();
    }
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        RegisterItemReports();
        // The stock card and the valuation list the leaves of the item tree.
        ExecCommit(QStringLiteral("update ITEM set LFT = 1, RGT = 2 where ITEMNO = 'HP-01'"));
        ExecCommit(QStringLiteral("update ITEM set LFT = 3, RGT = 4 where ITEMNO = 'TAB-01'"));
        BuildCompany();
    }
    // The document drills of the last printed report's cells that name the record.
    QStringList DrillsTo(int record) const
    {
        QStringList tags;
        const TfrxPreparedPages& pages = LastReport->PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (item.TagStr.contains(QLatin1String("MODULEDRILL"))
                    && item.TagStr.contains(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(record)))
                    tags << item.TagStr;
        return tags;
    }
};

TEST_F(ReceiptMovementsTest, AReceiptOfGoodsShowsAndOpensAsAReceiptOnTheItemsMovementReports)
{
    ASSERT_EQ(Rows(QStringLiteral("select POSTED from APINV where APINVOICEID = %1").arg(Received)), QStringList{QStringLiteral("0")});
    ASSERT_EQ(Rows(QStringLiteral("select POSTED from APINV where APINVOICEID = %1").arg(Bought)), QStringList{QStringLiteral("1")});
    const QString receiptNo = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Received)).value(0);
    const QString invoiceNo = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Bought)).value(0);
    ASSERT_FALSE(receiptNo.isEmpty());
    ASSERT_FALSE(invoiceNo.isEmpty());
    struct Case {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        bool ShowsType;
    };
    Case cases[] = {{"stock card", Report<TNvxReportInventoryStockCard>(D(2026, 3, 1), D(2026, 3, 31)), true},
                    {"stock card in control quantities", Report<TNvxReportInventoryStockCardByControlQty>(D(2026, 3, 1), D(2026, 3, 31)), true},
                    {"item history list", Report<TNvxReportItemHistoryList>(D(2026, 3, 1), D(2026, 3, 31)), false},
                    {"valuation detail", Report<TNvxReportInventoryValuationDet>(D(2026, 3, 1), D(2026, 3, 31)), true}};
    const struct {
        int Document;
        const QString& Number;
        const char* Type;
        const char* Opens;
        const char* NeverOpens;
    } documents[] = {{Received, receiptNo, "Penerimaan Barang", "TShowPage_ReceiptItem", "TShowPage_PurchaseInvoice"},
                     {Bought, invoiceNo, "Faktur Pembelian", "TShowPage_PurchaseInvoice", "TShowPage_ReceiptItem"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList rows = Printed(*c.Report);
        for (const auto& d : documents) {
            SCOPED_TRACE(d.Number.toStdString());
            const QStringList row = RowWith(rows, d.Number);
            ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
            EXPECT_EQ(row.contains(QString::fromUtf8(d.Type)), c.ShowsType) << row.join(u'|').toStdString();
            // Other kinds of document may share the id; the purchase side's drills all open the one window.
            static const QRegularExpression purchaseSide(QStringLiteral("TShowPage_(PurchaseInvoice|ReceiptItem)<"));
            const QStringList drills = DrillsTo(d.Document).filter(purchaseSide);
            ASSERT_FALSE(drills.isEmpty());
            EXPECT_EQ(drills.filter(QStringLiteral("<PAGENAME>%1</PAGENAME>").arg(QLatin1String(d.Opens))).size(), drills.size())
                << drills.join(u'\n').toStdString();
            EXPECT_TRUE(drills.filter(QLatin1String(d.NeverOpens)).isEmpty()) << drills.join(u'\n').toStdString();
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
