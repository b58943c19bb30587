// The purchase list reports over a company made through the purchase data modules: each list
// prints just its documents with the figures the purchase tables hold, the vendor lists print
// each vendor's balance as GLHIST holds it (in the vendor's currency and in rupiah), and the
// person lists still show the balance held in other currencies beside it.
#include "PurchaseReportsFixture.h"

#include "model/objects/NvObjPurchase.h"
#include "reports/purchase/PurchaseListReports.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

class PurchaseListFiguresTest : public PurchaseReportsTest {
protected:
    void SetUp() override
    {
        PurchaseReportsTest::SetUp();
        BuildCompany();
    }
    QStringList Joined(const QString& sql) { return Rows(sql); }
};

TEST_F(PurchaseListFiguresTest, TheInvoiceListPrintsThePostedInvoicesWithTheirAmountsOwingAndStatus)
{
    auto r = Report<TNvxReportPurchaseInvoiceList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList expected = Rows(QStringLiteral(
        "select A.INVOICENO || '|' || P.NAME || '|' || A.INVOICEAMOUNT || '|' || A.OWING || '|' || A.OWINGDC || '|' || "
        "iif(A.OWING > 0 or A.OWINGDC > 0, 'Open', 'Closed') from APINV A join PERSONDATA P on P.ID = A.VENDORID "
        "where A.POSTED = 1 and A.INVOICEDATE between '2026-03-01' and '2026-03-31' order by A.INVOICENO"));
    ASSERT_EQ(expected.size(), 5) << LastSql.toStdString();
    for (const QString& e : expected) {
        const QStringList f = e.split(u'|');
        const QStringList row = RowWith(rows, f[0]);
        ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(f[1])) << row.join(u'|').toStdString();
        for (int k : {2, 3, 4})
            EXPECT_TRUE(row.contains(Money(Currency::FromString(f[k])))) << f[k].toStdString() << " " << row.join(u'|').toStdString();
    }
    // Due 30 days after the invoice date on the invoice's terms; open while it owes.
    const QStringList taxed = RowWith(rows, QStringLiteral("INV-0306"));
    EXPECT_TRUE(taxed.contains(QStringLiteral("05 Apr 2026"))) << taxed.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DUEDATE || '|' || STATUS from GET_OTHERAPINVDATA(%1)").arg(TaxedInvoice)),
              QStringList{QStringLiteral("2026-04-05|0")});
    // The invoice's item amount, last payment and last return are all offered.
    EXPECT_GE(LastBodyColumns.filter(QRegularExpression(QStringLiteral("^GET_PURCHASEAPINV"), QRegularExpression::CaseInsensitiveOption)).size(), 3)
        << LastBodyColumns.join(u',').toStdString();
    // The receipts of goods are not invoices.
    for (const char* receipt : {"SJ-5", "SJ-8"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(receipt)).isEmpty()) << receipt;
}

TEST_F(PurchaseListFiguresTest, TheReceiptListPrintsTheReceiptsOnlyAndNeverOffersTheirAge)
{
    auto r = Report<TNvxReportReceiveItemList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SJ-5")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SJ-8")).isEmpty());
    EXPECT_TRUE(RowWith(rows, QStringLiteral("INV-0306")).isEmpty());
    EXPECT_FALSE(LastBodyColumns.contains(QStringLiteral("GET_OTHERAPINVDATA_RI.AGE"), Qt::CaseInsensitive));
    EXPECT_TRUE(LastBodyColumns.contains(QStringLiteral("GET_OTHERAPINVDATA_RI.STATUS"), Qt::CaseInsensitive));
    // The billed receipt is billed, the other one still outstanding.
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from GET_OTHERAPINVDATA(%1)").arg(BilledReceipt)), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from GET_OTHERAPINVDATA(%1)").arg(OpenReceipt)), QStringList{QStringLiteral("2")});
}

TEST_F(PurchaseListFiguresTest, TheReturnRequisitionAndPaymentListsPrintTheFiguresOfTheirTables)
{
    // Returns: the returned invoice's number and the amount with its tax, as the return holds it.
    {
        auto r = Report<TNvxReportPurchaseReturnList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList expected = Rows(QStringLiteral(
            "select R.INVOICENO || '|' || I.INVOICENO || '|' || P.NAME || '|' || (R.INVOICEAMOUNT + iif(coalesce(R.INCLUSIVETAX, 0) = 0, "
            "coalesce(R.TAX1AMOUNT, 0) + coalesce(R.TAX2AMOUNT, 0), 0)) from APRETURN R join APINV I on I.APINVOICEID = R.APINVOICEID "
            "join PERSONDATA P on P.ID = R.VENDORID order by R.APRETURNID"));
        ASSERT_EQ(expected.size(), 2);
        for (const QString& e : expected) {
            const QStringList f = e.split(u'|');
            const QStringList row = RowWith(rows, f[0]);
            ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString();
            EXPECT_TRUE(row.contains(f[1])) << row.join(u'|').toStdString();
            EXPECT_TRUE(row.contains(f[2])) << row.join(u'|').toStdString();
            EXPECT_TRUE(row.contains(Money(Currency::FromString(f[3])))) << f[3].toStdString() << " " << row.join(u'|').toStdString();
        }
        // Of the return's amounts the list offers the item amount only: the return's last
        // payment and last return have no caption, and so no column.
        const QStringList offered = LastBodyColumns.filter(QRegularExpression(QStringLiteral("^GET_PURCHASEAPRETURN"),
                                                                                 QRegularExpression::CaseInsensitiveOption));
        EXPECT_EQ(offered, QStringList{QStringLiteral("GET_PURCHASEAPRETURN.PURCHASEAMOUNT")}) << LastBodyColumns.join(u',').toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select RETURNAMOUNT - INVOICEAMOUNT from VIEW_PR(%1, null)").arg(Return)),
                  Rows(QStringLiteral("select coalesce(ROUNDEDTAX1AMOUNT, TAX1AMOUNT, 0) from APRETURN where APRETURNID = %1").arg(Return)));
    }
    // Requisitions: the one of the month, waiting (nothing ordered from it).
    {
        auto r = Report<TNvxReportRequisitionList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QString no = Rows(QStringLiteral("select REQNO from REQUISITION where REQID = %1").arg(Requisition)).value(0);
        const QStringList row = RowWith(rows, no);
        ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("Menunggu"))) << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("Semen untuk gudang")));
    }
    // Payments: the cheque's amount and the discounts of its invoice lines.
    {
        auto r = Report<TNvxReportVendorPaymentList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList f = Rows(QStringLiteral("select C.SEQUENCENO || '|' || C.CHEQUEAMOUNT || '|' || (select sum(D.DISCOUNT) from "
                                                  "APINVCHQ D where D.CHEQUEID = C.CHEQUEID) from APCHEQ C where C.CHEQUEID = %1")
                                      .arg(Payment))
                                  .value(0)
                                  .split(u'|');
        ASSERT_EQ(f.size(), 3);
        const QStringList row = RowWith(rows, f[0]);
        ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(Money(Currency::FromString(f[1])))) << row.join(u'|').toStdString();
        EXPECT_EQ(Currency::FromString(f[2]), Currency::FromString(QStringLiteral("500")));
        EXPECT_TRUE(row.contains(Money(Currency::FromString(f[2])))) << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(QStringLiteral("CHQ-11")));
    }
}

// The order list offers the order's five discount levels and names each status code the order
// data gives, "Waiting" too, in a status column 120 wide.
TEST_F(PurchaseListFiguresTest, TheOrderListOffersTheDiscountLevelsAndNamesEveryOrderStatus)
{
    auto r = Report<TNvxReportPurchaseOrderList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString no = Rows(QStringLiteral("select PONO from PO where POID = %1").arg(Order)).value(0);
    ASSERT_FALSE(RowWith(rows, no).isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(LastBodyColumns.contains(QStringLiteral("GET_OTHERPODATA.DISCLVL%1").arg(n), Qt::CaseInsensitive))
            << n << " " << LastBodyColumns.join(u',').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(DISCLVL1, 0) + coalesce(DISCLVL2, 0) + coalesce(DISCLVL3, 0) + coalesce(DISCLVL4, 0) + "
                                  "coalesce(DISCLVL5, 0) from GET_OTHERPODATA(%1)").arg(Order)).size(), 1);

    const std::unique_ptr<TNvObject> made = TNvObjGet_OtherPOData::ClassInfo().Create();
    auto* po = static_cast<TNvObjGet_OtherPOData*>(made.get());
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
        const char* Caption;
        int Width;
    } columns[] = {{&po->DiscLvl1, "DISCLVL1", "Diskon 1", 80}, {&po->DiscLvl2, "DISCLVL2", "Diskon 2", 80},
                   {&po->DiscLvl3, "DISCLVL3", "Diskon 3", 80}, {&po->DiscLvl4, "DISCLVL4", "Diskon 4", 80},
                   {&po->DiscLvl5, "DISCLVL5", "Diskon 5", 80}, {&po->Status, "STATUS", nullptr, 120}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.Column);
        EXPECT_EQ(c.Prop->FieldName(), QLatin1String(c.Column));
        if (c.Caption)
            EXPECT_EQ(c.Prop->Caption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Prop->DisplayWidth(), c.Width);
    }
    ASSERT_TRUE(po->Status.HasValueList());
    EXPECT_EQ(po->Status.ListValues(), (QStringList{"0", "1", "2", "3"}));
    EXPECT_EQ(po->Status.ListCaptions(), (QStringList{"Diterima Penuh", "Ditutup", "Dalam Proses", "Menunggu"}));
}

// The order, requisition and vendor lists only sort by their groups: no group prints a header,
// a footer or a line of its own, so each document or vendor stands on one printed row.
TEST_F(PurchaseListFiguresTest, TheListsSortByTheirGroupsWithoutBandsOfTheirOwn)
{
    const QString vendorNo = Rows(QStringLiteral("select PERSONNO from PERSONDATA where ID = %1").arg(HomeVendor)).value(0);
    const struct {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        QString Number;
        QStringList Sorting; // the groups that only sort
    } cases[] = {
        {"orders", Report<TNvxReportPurchaseOrderList>(D(2026, 3, 1), D(2026, 3, 31)),
         Rows(QStringLiteral("select PONO from PO where POID = %1").arg(Order)).value(0), {"PO.PODATE", "PO.PONO"}},
        {"requisitions", Report<TNvxReportRequisitionList>(D(2026, 3, 1), D(2026, 3, 31)),
         Rows(QStringLiteral("select REQNO from REQUISITION where REQID = %1").arg(Requisition)).value(0), {"REQUISITION.REQDATE"}},
        {"vendors", Report<TNvxReportListVendor>(D(2026, 3, 31), D(2026, 3, 31)), vendorNo, {"VENDOR.PERSONNO"}},
        {"payables vendors", Report<TNvxReportVendorList>(D(2026, 3, 31), D(2026, 3, 31)), vendorNo, {"VENDOR.PERSONNO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRptList groups = c.Report->Definition().Child("REPORTGROUPS").List("GROUP");
        for (const QString& alias : c.Sorting) {
            TRptNode group;
            for (int g = 0; g < groups.Count(); ++g)
                if (groups[g].Text("ALIASNAME") == alias)
                    group = groups[g];
            ASSERT_TRUE(group) << alias.toStdString();
            for (const char* flag : {"SHOWGROUPHEADER", "SHOWGROUPFOOTER", "FOOTERUNDERLINE"})
                EXPECT_FALSE(group.Flag(flag)) << alias.toStdString() << " " << flag;
        }
        ASSERT_FALSE(c.Number.isEmpty());
        const QStringList rows = Printed(*c.Report);
        EXPECT_EQ(rows.filter(c.Number).size(), 1) << rows.join(u'\n').toStdString();
    }
}

// Each vendor's balance at the date in its own currency (the payable accounts of that currency)
// and in rupiah (every payable row's home amount); the person lists still read the part held in
// other currencies beside the balance.
TEST_F(PurchaseListFiguresTest, TheVendorListsPrintTheBalanceInTheVendorsCurrencyAndInRupiah)
{
    const QString date = QStringLiteral("2026-03-31");
    const auto balance = [&](int vendor, const char* column, const char* which) {
        return Currency::FromString(
            Rows(QStringLiteral("select -coalesce(sum(H.%1), 0) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT "
                                "join PERSONDATA P on P.ID = H.PERSONID where H.PERSONID = %2 and G.ACCOUNTTYPE in (8, 13) and "
                                "H.TRANSDATE <= '%3' and %4")
                     .arg(QLatin1String(column)).arg(vendor).arg(date).arg(QLatin1String(which)))
                .value(0));
    };
    const char* own = "G.CURRENCYID is not distinct from P.CURRENCYID";
    const char* other = "G.CURRENCYID is distinct from P.CURRENCYID";
    const Currency dollarPrime = balance(DollarVendor, "PRIMEAMOUNT", own), dollarHome = balance(DollarVendor, "BASEAMOUNT", "1=1");
    const Currency homePrime = balance(HomeVendor, "PRIMEAMOUNT", own), homeHome = balance(HomeVendor, "BASEAMOUNT", "1=1");
    ASSERT_GT(dollarPrime, Currency());
    ASSERT_GT(dollarHome, dollarPrime);
    ASSERT_EQ(homePrime, homeHome) << "a rupiah vendor owes the same in both";
    // The payable account of the rupiah vendors holds their balances, less the down payment paid
    // on the order.
    EXPECT_EQ(Currency::FromString(Rows(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLACCOUNT in ('2101', '1503') and "
                                                       "PERSONID = %1")
                                            .arg(HomeVendor))
                                       .value(0)),
              homeHome);
    for (bool payables : {true, false}) {
        std::unique_ptr<TNvxReport> r = payables ? ReportClassOf<TNvxReportVendorList>().Create(false)
                                                 : ReportClassOf<TNvxReportListVendor>().Create(false);
        r->Definition().SetDate("PARAMDATE1", D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList dollar = RowWith(rows, QStringLiteral("Overseas Supplier"));
        ASSERT_FALSE(dollar.isEmpty()) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(dollar.contains(Money(dollarPrime))) << dollar.join(u'|').toStdString();
        EXPECT_TRUE(dollar.contains(Money(dollarHome))) << dollar.join(u'|').toStdString();
        const QStringList home = RowWith(rows, QStringLiteral("CV Pemasok"));
        EXPECT_EQ(home.count(Money(homeHome)), 2) << home.join(u'|').toStdString();
        EXPECT_FALSE(RowWith(rows, QStringLiteral("CV O'Neil 100%_Jaya")).isEmpty());
        // The payables list totals each currency's block; the vendors' list totals nothing.
        const bool totalled = rows.filter(Money(dollarHome)).size() > 1;
        EXPECT_EQ(totalled, payables) << rows.join(u'\n').toStdString();
    }
    // What the customer and vendor lists show beside the balance: the part on accounts in other
    // currencies, as before.
    const QString list = QStringLiteral("select AMOUNT || '|' || OTHERAMOUNT from GET_PERSONBALANCE(%1, '%2', '2026-03-01')");
    const QStringList shown = Rows(list.arg(DollarVendor).arg(date)).value(0).split(u'|');
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(Currency::FromString(shown[0]), dollarPrime);
    EXPECT_EQ(Currency::FromString(shown[1]), balance(DollarVendor, "PRIMEAMOUNT", other));
    EXPECT_GT(Currency::FromString(shown[1]), Currency()) << "the dollar vendor's VAT is owed in rupiah";
}

// A return's tax comes into its currency exactly: divided or multiplied by its invoice's fiscal
// rate to four decimals, a tie going to the even digit as a document's taxes do, for amounts and
// rates no floating number holds exactly; a missing rate reads as 1.
TEST_F(PurchaseListFiguresTest, TheTaxOfAReturnComesIntoItsCurrencyExactly)
{
    const struct {
        const char* Tax;
        const char* Rate;
        int Type;
        const char* Expected;
    } cases[] = {{"1100", "15000", 0, "0.0733"},
                 {"999999999999.9999", "3", 0, "333333333333.3333"},
                 {"2", "3", 0, "0.6667"},
                 {"-2", "3", 0, "-0.6667"},
                 {"12345678901.2345", "15000.5", 1, "185191356357968.1172"},
                 {"1.0003", "0.5", 1, "0.5002"},
                 {"7", "0", 0, "7"}};
    const QString invoice = QString::number(TaxedInvoice), ret = QString::number(Return);
    for (const auto& c : cases) {
        ExecCommit(QStringLiteral("update APINV set FISCALRATE = %1 where APINVOICEID = %2").arg(QLatin1String(c.Rate), invoice));
        ExecCommit(QStringLiteral("update APRETURN set TAX1AMOUNT = %1, ROUNDEDTAX1AMOUNT = null, TAX2AMOUNT = 0, ROUNDEDTAX2AMOUNT = null, "
                                  "INCLUSIVETAX = 0, RATETYPE = %2 where APRETURNID = %3")
                       .arg(QLatin1String(c.Tax)).arg(c.Type).arg(ret));
        const QStringList f = Rows(QStringLiteral("select RETURNAMOUNT || '|' || INVOICEAMOUNT from VIEW_PR(%1, null)").arg(ret)).value(0).split(u'|');
        ASSERT_EQ(f.size(), 2);
        EXPECT_EQ(Currency::FromString(f[0]) - Currency::FromString(f[1]), Currency::FromString(QLatin1String(c.Expected)))
            << c.Tax << " " << c.Rate << " " << c.Type;
    }
    // Prices that hold the tax: the amount before it is what is left of the lines.
    ExecCommit(QStringLiteral("update APRETURN set INCLUSIVETAX = 1, TAX1AMOUNT = 100, RATETYPE = 0 where APRETURNID = %1").arg(ret));
    ExecCommit(QStringLiteral("update APINV set FISCALRATE = 1 where APINVOICEID = %1").arg(invoice));
    const QStringList f = Rows(QStringLiteral("select R.INVOICEAMOUNT || '|' || V.INVOICEAMOUNT || '|' || V.RETURNAMOUNT from VIEW_PR(%1, null) V "
                                              "join APRETURN R on R.APRETURNID = V.APRETURNID").arg(ret)).value(0).split(u'|');
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(Currency::FromString(f[1]), Currency::FromString(f[0]) - Currency(100));
    EXPECT_EQ(Currency::FromString(f[2]), Currency::FromString(f[0]));
}

} // namespace
