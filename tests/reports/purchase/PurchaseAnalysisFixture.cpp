/*
 * Adds a chain of purchase documents to the company that the base fixture sets up, so that the
 * analysis tests have orders, a receipt, a down payment, bills and expenses to report on. Each
 * document is entered through the purchase data modules and committed before the next one starts,
 * because later documents refer to earlier ones by id or number. The ids and numbers are kept in
 * members for the tests. Two helpers then search what a report printed, one its rows and the other
 * the link tags of its pages.
 */
#include "PurchaseAnalysisFixture.h"

#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "report/PreparedPages.h"

namespace purchasereporttest {

namespace {
// Amounts are given as text so that a value such as 2.3333 never passes through a floating number.
Currency PA(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
} // namespace

// The order is fixed: the base fixture and the company come first, as the requisition, the vendors
// and the items must exist before any document can name them.
void PurchaseAnalysisTest::SetUp()
{
    PurchaseReportsTest::SetUp();
    BuildCompany();
    RequisitionNo = One(QStringLiteral("select REQNO from REQUISITION where REQID = %1").arg(Requisition));
    // 14 March: four of the ten sacks asked for are ordered, with a down payment account.
    {
        TdmPurchaseOrder dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(HomeVendor);
        dm.SetPODate(D(2026, 3, 14));
        dm.SetDPAccount(QStringLiteral("1503"));
        dm.ImportRequisitionLines({RequisitionNo});
        dm.SetLineQuantity(0, PA("4"));
        dm.SetLinePrice(0, PA("5000"));
        dm.SaveAndCommit();
        ReqOrder = dm.Header().POID;
        ReqOrderNo = dm.Header().PONo;
    }
    // Every document gets a module of its own, opened with -1 for a new invoice, so no header or
    // line is left over from the one before.
    const auto invoiceModule = [&](bool receipt) {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, receipt, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        return dm;
    };
    // 15 March: 2,000 paid down on it by a down-payment invoice.
    {
        auto dm = invoiceModule(false);
        dm->SetInvoiceDate(D(2026, 3, 15));
        dm->PrepareDownPaymentFromPO(ReqOrder);
        dm->SetInvoiceNo(QStringLiteral("DP-0315"));
        dm->SetLinePrice(0, PA("2000"));
        dm->SaveAndCommit();
        DPInvoice = dm->Header().APInvoiceID;
    }
    // 16 March: three of the four received; 17 March: billed, taking the down payment.
    {
        auto dm = invoiceModule(true);
        dm->SetVendorID(HomeVendor);
        dm->SetInvoiceDate(D(2026, 3, 16));
        dm->SetInvoiceNo(QStringLiteral("SJ-16"));
        dm->GetFromPOs({ReqOrderNo});
        // Receiving 3 of the 4 ordered leaves one sack open on the order.
        dm->SetLineQuantity(0, PA("3"));
        dm->SaveAndCommit();
        ReqOrderReceipt = dm->Header().APInvoiceID;
    }
    {
        auto dm = invoiceModule(false);
        dm->SetVendorID(HomeVendor);
        dm->SetInvoiceDate(D(2026, 3, 17));
        dm->SetInvoiceNo(QStringLiteral("INV-0317"));
        dm->CopyReceiveItem(ReqOrderReceipt);
        dm->SaveAndCommit();
        ReqOrderBill = dm->Header().APInvoiceID;
    }
    // 20 March: an order still waiting.
    {
        TdmPurchaseOrder dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(OddVendor);
        dm.SetPODate(D(2026, 3, 20));
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, PA("5"));
        dm.SetLinePrice(i, PA("2000"));
        dm.SaveAndCommit();
        LateOrder = dm.Header().POID;
        LateOrderNo = dm.Header().PONo;
    }
    // 18 March: office expenses billed in rupiah, and in dollars at 15,000.
    {
        auto dm = invoiceModule(false);
        dm->SetVendorID(HomeVendor);
        dm->SetInvoiceDate(D(2026, 3, 18));
        dm->SetInvoiceNo(QStringLiteral("EXP-0318"));
        dm->AppendExpense(QStringLiteral("6201"), PA("12345.67"));
        dm->AppendExpense(QStringLiteral("6101"), PA("1000"));
        dm->SaveAndCommit();
        RupiahExpense = dm->Header().APInvoiceID;
    }
    {
        auto dm = invoiceModule(false);
        dm->SetVendorID(DollarVendor);
        dm->SetInvoiceDate(D(2026, 3, 19));
        dm->SetInvoiceNo(QStringLiteral("USX-0319"));
        // The half rupiah in the rate gives the product a fifth decimal, and it falls exactly on a
        // rounding tie.
        dm->SetRate(PA("15000.5"));
        dm->AppendExpense(QStringLiteral("6201"), PA("2.3333"));
        dm->SaveAndCommit();
        DollarExpense = dm->Header().APInvoiceID;
    }
}

QStringList PurchaseAnalysisTest::CellsWith(const QStringList& rows, const QString& cell)
{
    // Cells of all matching rows go into one flat list, so a caller learns that a value stands
    // beside the cell but not in which row.
    QStringList all;
    for (const QString& row : rows) {
        const QStringList cells = testsupport::ReportRowCells(row);
        if (cells.contains(cell))
            all << cells;
    }
    return all;
}

QStringList PurchaseAnalysisTest::DrillTags(const QString& text) const
{
    QStringList tags;
    // A report must have been printed before this is called, since the tags are read from its
    // prepared pages.
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (!item.TagStr.isEmpty() && item.TagStr.contains(text))
                tags << item.TagStr;
    return tags;
}

} // namespace purchasereporttest
