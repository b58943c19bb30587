#pragma once
// The expiring-item reports: per item (summary) or per serial or batch number (detail) the
// quantity in stock at an as-of date and how much of it expires within each of five ranges of
// the aging range's days, the range columns titled from the range before each run. With their
// query objects over GET_EXPIREDITEM_SOON and GET_EXPIREDITEMSN_SOON.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/inventory/WarehouseReports.h"

// GET_EXPIREDITEM_SOON(item, as of, range): an item's quantity on hand and the parts of it that
// expire in each range; a quantity opens the detail of the item at the same date.
class TNvObjGET_EXPIREDITEM_SOON : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGET_EXPIREDITEM_SOON)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty QtyBal{this, "QtyBal"};
    TNvCurrencyProperty Qty1_30{this, "Qty1_30"};
    TNvCurrencyProperty Qty31_60{this, "Qty31_60"};
    TNvCurrencyProperty Qty61_90{this, "Qty61_90"};
    TNvCurrencyProperty Qty91_120{this, "Qty91_120"};
    TNvCurrencyProperty Qty121Upper{this, "Qty121Upper"};
    void DefineFields() override;
};

// GET_EXPIREDITEMSN_SOON(item, as of, serial number, range): the same for one serial or batch
// number; its quantities open nothing.
class TNvObjGET_EXPIREDITEMSN_SOON : public TNvObjGET_EXPIREDITEM_SOON {
    NV_OBJECT_CLASS(TNvObjGET_EXPIREDITEMSN_SOON)
public:
    using TNvObjGET_EXPIREDITEM_SOON::TNvObjGET_EXPIREDITEM_SOON;
    void DefineFields() override;
};

// The base of the two reports: one as-of date, the aging range offered, the range columns
// retitled and the range passed to the procedure named by ExpirySourceName before each run.
class TNvxReportExpiredItemSoon : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportExpiredItemSoon)
public:
    QString ExpirySourceName;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The title of range column n (1 to 5) for ranges of range days.
    static QString RangeTitle(int n, int range);
    // The definition's aging range; one below a day is refused with a message.
    static int AgingRange(const TRptNode& root);
};

// "Items Expired Age": one line per item.
class TNvxReportExpiredItemSoonSummary : public TNvxReportExpiredItemSoon {
    NVX_REPORT_CLASS(TNvxReportExpiredItemSoonSummary)
public:
    // Named from the start: the generator's fresh object prepares the tables without a definition
    // of its own.
    TNvxReportExpiredItemSoonSummary() { ExpirySourceName = QStringLiteral("GET_EXPIREDITEM_SOON"); }
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Items Expired Age Detail": per item one line per serial or batch number in stock.
class TNvxReportExpiredItemSoonDetail : public TNvxReportExpiredItemSoon {
    NVX_REPORT_CLASS(TNvxReportExpiredItemSoonDetail)
public:
    TNvxReportExpiredItemSoonDetail() { ExpirySourceName = QStringLiteral("GET_EXPIREDITEMSN_SOON"); }
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

void RegisterExpiredItemReports();
