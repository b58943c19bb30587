#pragma once
// A company for the serial-number reports, made through the data modules as the clerks make it:
// an item kept by serial number bought by a purchase invoice into Pusat and received by a receipt
// of goods into Cabang, sold by a sales invoice and a delivery order, one number moved by a
// transfer, one number sold and then returned, and a purchase saved with fewer numbers than its
// quantity. One number holds an apostrophe, "%" and "_", and another matches it as a LIKE pattern. What the reports print is compared with
// plain SQL over SNHISTORY, ITEMHIST and the transfer tables.

#include "support/ReportCompanyTest.h"
#include "support/ReportIndexClerk.h"

namespace serialreporttest {

class SerialNumberReportsTest : public testsupport::ReportCompanyTest {
protected:
    std::span<const char* const> CompanySeed() const override;
    const char* ClerkRights() const override
    {
        return "WAREHOUSER = 1, CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1, PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, "
               "RECEIVEITEMC = 1, RECEIVEITEMR = 1, SALESC = 1, SALESE = 1, SALESR = 1, DOC = 1, DOE = 1, DOR = 1, CMC = 1, "
               "CME = 1, CMR = 1, ITEMTRANSFERC = 1, RMAR = 1, RMAC = 1, RMAE = 1, "
               "INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, JOBCOSTINGR = 1, JOBCOSTINGC = 1, JOBCOSTINGE = 1";
    }
    void SetUp() override;
    void BuildCompany();

    // A delivery order of one line of the item with its numbers.
    int SaveDeliveryOrder(TDateTime date, int warehouse, const QStringList& numbers);
    int SaveTransfer(TDateTime date, int from, int to, const QStringList& numbers);

    // "Tampilkan" on the report of that title; the format window gets the dates typed (an as-of
    // date takes the end of the range), the aging range when given and, where it offers the item
    // filter set to none (the warehouse reports' default), all items; then OK.
    static TfrmReportPriview* ShowFromIndex(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to,
                                            const QString& agingRange = {})
    {
        return testsupport::ShowRangedReport(index, title, from, to, agingRange, nullptr, [](TfrmNvReportFormats* f) {
            if (!f->pnlFilterItem->isHidden() && f->cbfilterItemDesc->currentIndex() == 0)
                f->cbfilterItemDesc->setCurrentIndex(1);
        });
    }

    // The serial number's id.
    int SNID(const QString& number);

    static constexpr const char* Item = "HP-01";
    static QString OddNumber() { return QStringLiteral("SN'3%_"); }
    int Bought = 0, Received = 0, Sold = 0, Delivered = 0, Transfer = 0, Returned = 0, Short = 0;
};

} // namespace serialreporttest
