// The open-order, history and down-payment reports over the purchase company: each prints the
// documents and quantities the purchase tables hold, as plain SQL over them computes them, and a
// history row opens the document it names.
#include "PurchaseAnalysisFixture.h"

#include "support/ScopedPreferences.h"

#include "model/NvObject.h"
#include "purchase/APInvoiceDM.h"
#include "reports/purchase/PurchaseAnalysisObjects.h"
#include "reports/purchase/PurchaseAnalysisReports.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

class PurchaseOrderHistoryTest : public PurchaseAnalysisTest {};

QString Qty(const QString& sqlValue) { return testsupport::ReportMoney(Currency::FromString(sqlValue)); }

TEST_F(PurchaseOrderHistoryTest, AnOrderLinesStatusFollowsWhatCameInAndWhetherItIsClosed)
{
    // The first order came in whole, the requisition's order in part, the late one not at all.
    const QString status = QStringLiteral("select V.STATUSITEM || '|' || V.EXTAMOUNT || '|' || V.ITEMDISC from PODET D, GET_VALUE_PODET(D.SEQ, D.POID) V "
                                         "where D.POID = %1");
    EXPECT_EQ(One(status.arg(Order)).section(u'|', 0, 0), QStringLiteral("0"));
    EXPECT_EQ(One(status.arg(ReqOrder)).section(u'|', 0, 0), QStringLiteral("2"));
    EXPECT_EQ(One(status.arg(LateOrder)).section(u'|', 0, 0), QStringLiteral("3"));
    EXPECT_EQ(Amount(QStringLiteral("select V.EXTAMOUNT from PODET D, GET_VALUE_PODET(D.SEQ, D.POID) V where D.POID = %1").arg(LateOrder)), Currency(10000));
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(LateOrder));
    EXPECT_EQ(One(status.arg(LateOrder)).section(u'|', 0, 0), QStringLiteral("1"));
}

TEST_F(PurchaseOrderHistoryTest, TheOpenOrderReportsListWhatIsStillToComeAtTheDate)
{
    // By vendor: the requisition's order is on process; the first order came in whole and the
    // late one is dated after the report date.
    {
        const QStringList rows = Print<TNvxReportOpenPurchaseOrderByVendor>(D(2026, 3, 18), D(2026, 3, 18), [](TNvxReport& r) {
            r.Definition().SetDate("PARAMDATE1", EncodeDate(2026, 3, 18));
        });
        const QStringList row = CellsWith(rows, ReqOrderNo);
        ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(row.contains(Money(Amount(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(ReqOrder)))))
            << row.join(u'|').toStdString();
        const QString first = One(QStringLiteral("select PONO from PO where POID = %1").arg(Order));
        EXPECT_TRUE(RowWith(rows, first).isEmpty());
        EXPECT_TRUE(RowWith(rows, LateOrderNo).isEmpty());
        EXPECT_TRUE(RowWith(rows, QStringLiteral("CV Pemasok")).size() > 0 || rows.join(u'\n').contains(QStringLiteral("CV Pemasok")));
        // The order's date and number only sort it inside its vendor's block: one printed row.
        EXPECT_EQ(rows.filter(ReqOrderNo).size(), 1) << rows.join(u'\n').toStdString();
    }
    // On the 31st the waiting order is there too, under its vendor, before the other vendor
    // (vendor numbers descending).
    {
        const QStringList rows = Print<TNvxReportOpenPurchaseOrderByVendor>(D(2026, 3, 31), D(2026, 3, 31));
        const QString text = rows.join(u'\n');
        ASSERT_FALSE(RowWith(rows, LateOrderNo).isEmpty()) << text.toStdString();
        EXPECT_LT(text.indexOf(QStringLiteral("CV O'Neil 100%_Jaya")), text.indexOf(QStringLiteral("CV Pemasok"))) << text.toStdString();
    }
    // By item: each open line with its ordered and received quantity, as the order lines hold
    // them.
    {
        const QStringList rows = Print<TNvxReportOpenPurchaseOrderByItem>(D(2026, 3, 31), D(2026, 3, 31));
        for (int po : {ReqOrder, LateOrder}) {
            const QStringList f = One(QStringLiteral("select P.PONO || '|' || D.QUANTITY || '|' || coalesce(D.QTYRECV, 0) from PODET D join PO P on "
                                                     "P.POID = D.POID where D.POID = %1").arg(po)).split(u'|');
            ASSERT_EQ(f.size(), 3);
            const QStringList row = CellsWith(rows, f[0]);
            ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString();
            EXPECT_TRUE(row.contains(Qty(f[1]))) << row.join(u'|').toStdString();
            EXPECT_TRUE(row.contains(Qty(f[2]))) << row.join(u'|').toStdString();
        }
        EXPECT_TRUE(RowWith(rows, One(QStringLiteral("select PONO from PO where POID = %1").arg(Order))).isEmpty());
        // A closed order leaves the report though its line is still waiting.
        ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(LateOrder));
        EXPECT_TRUE(RowWith(Print<TNvxReportOpenPurchaseOrderByItem>(D(2026, 3, 31), D(2026, 3, 31)), LateOrderNo).isEmpty());
    }
    // Requisitions: the line asked for ten, four are ordered; the item's total sums the ordered
    // quantity.
    {
        const QStringList rows = Print<TNvxReportOpenRequisitionByItem>(D(2026, 3, 31), D(2026, 3, 31));
        const QStringList f = One(QStringLiteral("select QUANTITY || '|' || QTYORDERED from REQUISITIONDET where REQID = %1").arg(Requisition))
                                  .split(u'|');
        ASSERT_EQ(f.size(), 2);
        EXPECT_EQ(Currency::FromString(f[1]), Currency(4));
        const QStringList row = CellsWith(rows, RequisitionNo);
        ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(row.contains(Qty(f[0]))) << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(Qty(f[1]))) << row.join(u'|').toStdString();
        // Ordered in full, it is gone.
        ExecCommit(QStringLiteral("update REQUISITIONDET set QTYORDERED = QUANTITY where REQID = %1").arg(Requisition));
        EXPECT_TRUE(RowWith(Print<TNvxReportOpenRequisitionByItem>(D(2026, 3, 31), D(2026, 3, 31)), RequisitionNo).isEmpty());
    }
}

// The control-quantity columns exist only while the company counts control quantities, read
// each time the object is defined.
TEST_F(PurchaseOrderHistoryTest, TheControlQuantityColumnsFollowThePreference)
{
    testsupport::ScopedPreferences preferences;
    const auto captions = [] {
        QStringList shown;
        for (const char* name : {"TNvObjRI_HISTORY", "TNvObjGet_PurchaseItemPerInvoice"}) {
            std::unique_ptr<TNvObject> o(TRegisterObject::Instance().FindClass(QLatin1String(name))->Factory());
            if (!o->Initialized())
                o->init();
            if (auto* h = dynamic_cast<TNvObjRI_HISTORY*>(o.get()))
                shown << h->InvoiceControlQty.Caption();
            if (auto* l = dynamic_cast<TNvObjGet_PurchaseItemPerInvoice*>(o.get()))
                shown << l->ControlQty.Caption();
        }
        return shown;
    };
    GetPreferenceData()->ControlQtyMeasurement = false;
    EXPECT_EQ(captions(), (QStringList{QString(), QString()}));
    GetPreferenceData()->ControlQtyMeasurement = true;
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Kts. Kontrol Faktur"), QStringLiteral("Kts. Kontrol")}));
    // The receipt history offers it beside the quantity, before the proceed type.
    Print<TNvxReportReceiveItemHistory>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList order =
        LastBodyColumns.filter(QRegularExpression(QStringLiteral("^RI_HISTORY\\.PROCEED(QUANTITY|CONTROLQTY|TYPE)$"), QRegularExpression::CaseInsensitiveOption));
    EXPECT_EQ(order, (QStringList{QStringLiteral("RI_HISTORY.PROCEEDQUANTITY"), QStringLiteral("RI_HISTORY.PROCEEDCONTROLQTY"),
                                  QStringLiteral("RI_HISTORY.PROCEEDTYPE")}))
        << LastBodyColumns.join(u',').toStdString();
}

// The ten item custom-field columns of the purchase lines carry the company's captions, read each
// time the object is defined; an unset caption shows the company data's default.
TEST_F(PurchaseOrderHistoryTest, TheItemCustomFieldColumnsCarryTheCompanysCaptions)
{
    const auto captions = [this] {
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
        std::unique_ptr<TNvObject> o(TRegisterObject::Instance().FindClass(QStringLiteral("TNvObjGet_PurchaseItemPerInvoice"))->Factory());
        if (!o->Initialized())
            o->init();
        auto* l = dynamic_cast<TNvObjGet_PurchaseItemPerInvoice*>(o.get());
        QStringList shown;
        for (TNvObjectProperty* p : {&l->ItemReserved1, &l->ItemReserved3, &l->ItemReserved10})
            shown << p->FieldName() + u'=' + p->Caption();
        FreeCompanyData();
        return shown;
    };
    ExecCommit(QStringLiteral("update COMPANY set ITEMCFIELD1 = null, ITEMCFIELD3 = 'Warna', ITEMCFIELD10 = 'Ukuran'"));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("ITEMRESERVED1=CustomField1"), QStringLiteral("ITEMRESERVED3=Warna"),
                                       QStringLiteral("ITEMRESERVED10=Ukuran")}));
    ExecCommit(QStringLiteral("update COMPANY set ITEMCFIELD3 = 'Merek'"));
    EXPECT_EQ(captions().value(1), QStringLiteral("ITEMRESERVED3=Merek"));
}

TEST_F(PurchaseOrderHistoryTest, TheHistoriesFollowEachLineIntoTheDocumentsMadeFromIt)
{
    // The first order's line: the two receipts and the invoice made from the order itself (not
    // the bill of a receipt), with the quantity each took; the balance is what the line has
    // still to bring in.
    {
        const QStringList rows = Print<TNvxReportPurchaseOrderHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList taken = Rows(QStringLiteral(
            "select A.INVOICENO || '|' || D.QUANTITY || '|' || A.POSTED from APITMDET D join APINV A on A.APINVOICEID = D.APINVOICEID "
            "where D.POID = %1 and D.RIID is null and D.ITEMNO <> '-1' order by A.APINVOICEID").arg(Order));
        ASSERT_EQ(taken.size(), 3) << taken.join(u'\n').toStdString();
        for (const QString& t : taken) {
            const QStringList f = t.split(u'|');
            const QStringList row = RowWith(rows, f[0]);
            ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
            EXPECT_TRUE(row.contains(Qty(f[1]))) << row.join(u'|').toStdString();
            EXPECT_TRUE(row.contains(f[2] == QLatin1String("1") ? QStringLiteral("Faktur Pembelian") : QStringLiteral("Penerimaan Barang")))
                << row.join(u'|').toStdString();
        }
        EXPECT_TRUE(RowWith(rows, QStringLiteral("INV-0307")).isEmpty()) << "the bill of a receipt took from the receipt";
        // The requisition's order: one receipt of three, one still to come.
        const QStringList receipt = RowWith(rows, QStringLiteral("SJ-16"));
        ASSERT_FALSE(receipt.isEmpty());
        const QString text = rows.join(u'\n');
        EXPECT_TRUE(text.contains(Qty(One(QStringLiteral("select QUANTITY - QTYRECV from PODET where POID = %1").arg(ReqOrder)))));
        // Each order's status in the clerk's language: the first came in whole, the requisition's
        // order is still coming.
        const QString firstNo = One(QStringLiteral("select PONO from PO where POID = %1").arg(Order));
        EXPECT_TRUE(RowWith(rows, firstNo).contains(QStringLiteral("Diterima Penuh"))) << text.toStdString();
        EXPECT_TRUE(RowWith(rows, ReqOrderNo).contains(QStringLiteral("Dalam Proses"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Full Received"))) << text.toStdString();
        // A click on a receipt opens the receipt, on an invoice the purchase invoice.
        const QStringList tags = DrillTags(QStringLiteral("TShowPage_ReceiptItem"));
        EXPECT_FALSE(tags.isEmpty()) << DrillTags(QStringLiteral("PAGENAME")).join(u'\n').toStdString();
        EXPECT_FALSE(DrillTags(QStringLiteral("TShowPage_PurchaseInvoice")).isEmpty());
    }
    // The first receipt: billed by INV-0307; the other receipt not yet.
    {
        const QStringList rows = Print<TNvxReportReceiveItemHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList bill = RowWith(rows, QStringLiteral("INV-0307"));
        ASSERT_FALSE(bill.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(bill.contains(Qty(One(QStringLiteral("select sum(QUANTITY) from APITMDET where RIID = %1").arg(BilledReceipt)))))
            << bill.join(u'|').toStdString();
        EXPECT_TRUE(bill.contains(QStringLiteral("Faktur Pembelian")));
        EXPECT_TRUE(rows.join(u'\n').contains(QStringLiteral("SJ-8")));
        EXPECT_TRUE(RowWith(rows, QStringLiteral("INV-0306")).isEmpty()) << "an invoice is no receipt";
        // Each receipt line's balance is what its bills have not billed yet, as the line keeps it:
        // nothing left of the billed receipt, all of the other one.
        for (int receipt : {BilledReceipt, OpenReceipt}) {
            const QStringList f = One(QStringLiteral(
                "select A.INVOICENO || '|' || D.QUANTITY || '|' || (D.QUANTITY - (select coalesce(sum(B.QUANTITY), 0) from APITMDET B "
                "where B.RIID = D.APINVOICEID and B.RISEQ = D.SEQ)) || '|' || (D.QUANTITY - D.QTYUSED) from APITMDET D join APINV A on "
                "A.APINVOICEID = D.APINVOICEID where D.APINVOICEID = %1").arg(receipt)).split(u'|');
            ASSERT_EQ(f.size(), 4);
            EXPECT_EQ(Currency::FromString(f[2]), Currency::FromString(f[3])) << f[0].toStdString() << ": the line keeps what was billed";
            int at = -1;
            for (int i = 0; i < rows.size() && at < 0; ++i)
                if (testsupport::ReportRowCells(rows[i]).contains(f[0]))
                    at = i;
            ASSERT_GE(at, 0) << f[0].toStdString();
            ASSERT_LT(at + 1, rows.size());
            const QStringList line = testsupport::ReportRowCells(rows[at + 1]);
            EXPECT_EQ(line.value(line.size() - 1), Qty(f[2])) << f[0].toStdString() << " " << line.join(u'|').toStdString();
            EXPECT_TRUE(line.contains(Qty(f[1]))) << line.join(u'|').toStdString();
        }
        EXPECT_EQ(Currency::FromString(One(QStringLiteral("select sum(QUANTITY - QTYUSED) from APITMDET where APINVOICEID = %1").arg(BilledReceipt))),
                  Currency());
    }
    // The requisition: the order of four, the balance of six.
    {
        const QStringList rows = Print<TNvxReportRequisitionHistory>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList order = RowWith(rows, ReqOrderNo);
        ASSERT_FALSE(order.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
        EXPECT_TRUE(order.contains(Qty(QStringLiteral("4")))) << order.join(u'|').toStdString();
        EXPECT_TRUE(order.contains(QStringLiteral("CV Pemasok"))) << order.join(u'|').toStdString();
        EXPECT_TRUE(rows.join(u'\n').contains(Qty(One(QStringLiteral("select QUANTITY - QTYORDERED from REQUISITIONDET where REQID = %1")
                                                         .arg(Requisition)))));
    }
}

TEST_F(PurchaseOrderHistoryTest, TheDownPaymentReportsPrintWhatWasPaidDownUsedAndLeft)
{
    const Currency amount = Amount(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(DPInvoice));
    const Currency used = Amount(QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from APDPDET where DPID = %1").arg(DPInvoice));
    ASSERT_GT(used, Currency()) << "the bill of the order's receipt used the down payment";
    const QString dp = QStringLiteral("select %1 from GETDOWNPAYMENTBYAPINV(%2)");
    EXPECT_EQ(Amount(dp.arg(QStringLiteral("AMOUNTDP")).arg(DPInvoice)), amount);
    EXPECT_EQ(Amount(dp.arg(QStringLiteral("USEDDP")).arg(DPInvoice)), used);
    EXPECT_EQ(Amount(dp.arg(QStringLiteral("AVAILABLEDP")).arg(DPInvoice)), amount - used);
    {
        const QStringList rows = Print<TNvxReportDPUsedPurchaseInv>(D(2026, 3, 1), D(2026, 3, 31));
        const QString text = rows.join(u'\n');
        for (const QString& t : {QStringLiteral("DP-0315"), QStringLiteral("INV-0317"), Money(amount), Money(used), Money(amount - used)})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("INV-0306"))) << "an invoice without a down payment";
        // A use of nothing is no use: an invoice that took 0 of the down payment is not listed.
        const QString taker = One(QStringLiteral("select first 1 INVOICENO from APINV where POSTED = 1 and coalesce(ISDPPO, 0) = 0 and "
                                                 "APINVOICEID <> %1 and not exists (select 1 from APDPDET D where D.APINVOICEID = APINV.APINVOICEID) "
                                                 "order by APINVOICEID").arg(ReqOrderBill));
        ASSERT_FALSE(taker.isEmpty());
        ExecCommit(QStringLiteral("insert into APDPDET (APINVOICEID, DPID, DPSEQ, ITEMNO, BRUTOUNITPRICE) select APINVOICEID, %1, 99, '-1', 0 "
                                  "from APINV where INVOICENO = '%2'").arg(DPInvoice).arg(taker));
        EXPECT_FALSE(Print<TNvxReportDPUsedPurchaseInv>(D(2026, 1, 1), D(2026, 12, 31)).join(u'\n').contains(taker)) << taker.toStdString();
        // Dated outside the range, the down payment is not listed.
        EXPECT_FALSE(Print<TNvxReportDPUsedPurchaseInv>(D(2026, 3, 16), D(2026, 3, 31)).join(u'\n').contains(QStringLiteral("DP-0315")));
    }
    {
        const QStringList rows = Print<TNvxReportPODownPayment>(D(2026, 3, 1), D(2026, 3, 31));
        const QString text = rows.join(u'\n');
        for (const QString& t : {ReqOrderNo, QStringLiteral("DP-0315"), Money(amount)})
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
        EXPECT_FALSE(text.contains(LateOrderNo)) << "no down payment on it";
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// An order paid down twice lists both down-payment invoices and totals them; its sub total, when
// shown, is the order's amount less the freight and, unless its prices hold them, the taxes.
TEST_F(PurchaseOrderHistoryTest, AnOrderPaidDownTwiceListsBothAndItsSubTotal)
{
    int second = 0;
    {
        TdmAPInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetInvoiceDate(D(2026, 3, 21));
        dm.PrepareDownPaymentFromPO(ReqOrder);
        dm.SetInvoiceNo(QStringLiteral("DP-0321"));
        dm.SetLinePrice(0, Currency(1000));
        dm.SaveAndCommit();
        second = dm.Header().APInvoiceID;
    }
    const Currency both = Amount(QStringLiteral("select sum(INVOICEAMOUNT) from APINV where APINVOICEID in (%1, %2)").arg(DPInvoice).arg(second));
    const QStringList f = One(QStringLiteral("select POAMOUNT || '|' || coalesce(INCLUSIVETAX, 0) || '|' || coalesce(TAX1AMOUNT, 0) || '|' || "
                                             "coalesce(TAX2AMOUNT, 0) || '|' || coalesce(FREIGHT, 0) from PO where POID = %1").arg(ReqOrder))
                              .split(u'|');
    ASSERT_EQ(f.size(), 5);
    Currency subTotal = Currency::FromString(f[0]) - Currency::FromString(f[4]);
    if (f[1] != QLatin1String("1"))
        subTotal -= Currency::FromString(f[2]) + Currency::FromString(f[3]);
    const QStringList rows = Print<TNvxReportPODownPayment>(D(2026, 3, 1), D(2026, 3, 31), [](TNvxReport& r) {
        const TRptList columns = r.Definition().Child("USEDCOLUMNS").List("COLUMN");
        columns.FindColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")).SetFlag("VISIBLEONVIEW", true);
    });
    const QString text = rows.join(u'\n');
    for (const QString& t : {QStringLiteral("DP-0315"), QStringLiteral("DP-0321"), Money(both), Money(subTotal)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString() << "\n" << LastSql.toStdString();
}

} // namespace
