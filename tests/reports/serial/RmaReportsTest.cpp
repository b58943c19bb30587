// The service-claim reports over claims the claim and action modules saved: a repaired claim whose
// action used a component that a sales invoice then billed, and a claim whose action used
// nothing and was never billed. The income per claim, the documents that bill it and the
// components each action used are compared with plain SQL over RMA, ACTIONACTIVITY,
// RMACOMPONENTUSED, ARINVDET and the item history; the reports open from the index.
#include "SerialNumberReportsFixture.h"

#include "purchase/APInvoiceDM.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/RmaReports.h"
#include "reports/inventory/SerialNumberReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ActionActivitiesForm.h"
#include "sales/RMAsForm.h"
#include "support/OpenForms.h"
#include "ui/DocumentListForm.h"
#include "vcl/DBCtrls.h"
#include "sales/CustomerClaimDM.h"
#include "sales/RMADM.h"
#include "core/AnchestorDataModule.h"
#include "core/UserPrivilage.h"
#include "support/ReportPrintout.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

class RmaReportsTest : public SerialNumberReportsTest {
protected:
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        BuildCompany();
        using namespace testsupport::reportcompany;
        // The spare part, bought into stock.
        SavePurchaseInvoice(HomeVendor, D(2026, 3, 4), QStringLiteral("PI-0304"), [](TdmAPInvoice& dm) {
            dm.SetWarehouseID(1);
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Currency(10));
            dm.SetLinePrice(i, Amount("5000"));
        });
        Billed = SaveClaim("RMA-01", D(2026, 3, 26), "SN-1");
        Unbilled = SaveClaim("RMA-02", D(2026, 3, 27), "SN-2");
        BilledAction = SaveAction(Billed, "ACT-01", D(2026, 3, 27), "A", "3");
        SaveAction(Unbilled, "ACT-02", D(2026, 3, 28), nullptr, nullptr);
        Invoice = SaveSalesInvoice(HomeCustomer, D(2026, 3, 29), "SI-0329", [&](TdmARInvoice& dm) {
            dm.SetWarehouseID(1);
            dm.CopyRMAActions({BilledAction});
            ASSERT_EQ(dm.LineCount(), 1);
            dm.SetLinePrice(0, Amount("8000.50"));
        });
    }
    int SaveClaim(const char* number, TDateTime date, const char* serial, const char* item = Item)
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        p.ID = -1;
        TdmCustomerClaim c(p);
        c.IsRegisterEvent = false;
        c.SetupDataSets();
        c.RefreshLookups();
        c.OpenClaim(-1);
        c.SetCustomerID(testsupport::reportcompany::HomeCustomer);
        c.SetRMADate(date);
        c.SetItemNo(QString::fromLatin1(item));
        c.SetSerialNumber(QLatin1String(serial));
        c.SetProblemDesc(QStringLiteral("Layar mati"));
        c.SetRMANo(QLatin1String(number));
        c.SaveData(true);
        return c.CurrentDocumentKey();
    }
    int SaveAction(int claim, const char* number, TDateTime date, const char* component, const char* quantity)
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        p.ID = -1;
        TdmRMA a(p);
        a.IsRegisterEvent = false;
        a.SetupDataSets();
        a.RefreshLookups();
        a.OpenAction(-1);
        a.SetRMAID(claim);
        a.SetEntryDate(date);
        a.SetActionType(TdmRMA::atRepaired);
        a.SetTechnician(QStringLiteral("Budi"));
        if (component) {
            const int line = a.AppendComponent();
            a.SetComponentItemNo(line, QLatin1String(component));
            a.SetComponentQuantity(line, Amount(quantity));
            a.PostComponent(line);
        }
        a.SetActivityNo(QLatin1String(number));
        a.SaveData(true);
        return a.CurrentDocumentKey();
    }
    static QString PrintedDate(const QString& iso)
    {
        const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
        return FormatDateTime(QStringLiteral("dd mmm yyyy"), D(d.year(), d.month(), d.day()));
    }
    int Billed = 0, Unbilled = 0, BilledAction = 0, Invoice = 0;
};

} // namespace

// The income of the billed claim: the billed lines' value, the cost the sale took out of stock
// and the difference, and the grand total; the unbilled claim is not listed.
TEST_F(RmaReportsTest, TheIncomeOfAClaimIsItsBilledValueLessTheCostOfWhatTheBillTookOutOfStock)
{
    auto r = Report<TNvxReportRMAIncome>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const Currency value = Sum(QStringLiteral("select sum(D.QUANTITY * D.UNITPRICE * M.RATE) from ARINVDET D join ARINV M on "
                                              "M.ARINVOICEID = D.ARINVOICEID join ACTIONACTIVITY A on A.ACTIONACTIVITYID = "
                                              "D.ACTIONACTIVITYID where A.RMAID = %1").arg(Billed));
    const Currency cost = Sum(QStringLiteral("select sum(-I.QUANTITY * I.COST) from ITEMHIST I join ARINVDET D on D.ITEMHISTID = "
                                             "I.ITEMHISTID join ACTIONACTIVITY A on A.ACTIONACTIVITYID = D.ACTIONACTIVITYID where "
                                             "A.RMAID = %1").arg(Billed));
    ASSERT_EQ(value, Amount("24001.50"));
    ASSERT_GT(cost, Currency());
    EXPECT_EQ(RowWith(rows, QStringLiteral("RMA-01")),
              (QStringList{QStringLiteral("RMA-01"), QStringLiteral("26 Mar 2026"), Money(value), Money(cost), Money(value - cost)}))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("RMA-02")).isEmpty());
    EXPECT_EQ(RowWith(rows, Money(value - cost)).size(), 5) << rows.join(u'\n').toStdString();
}

// A claim billed on a discounted line earns the line's amount after its discount, in the income
// and in the invoiced claims alike: the discount the journal posts apart is no income of the claim.
TEST_F(RmaReportsTest, ADiscountedLineEarnsTheClaimItsAmountAfterTheDiscount)
{
    struct Case {
        const char* discount;
        const char* value; // 2 x 8,000.50 less the discount, worked by hand
    };
    const Case cases[] = {{"10", "14400.90"}, {"10+5", "13680.855"}, {"#500", "15001"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount);
        ++n;
        const QByteArray claimNo = "RMA-D" + QByteArray::number(n);
        const QByteArray actionNo = "ACT-D" + QByteArray::number(n);
        const QByteArray serial = "SN-" + QByteArray::number(4 + n);
        const QByteArray invoiceNo = "SI-D" + QByteArray::number(n);
        const int claim = SaveClaim(claimNo.constData(), D(2026, 3, 26), serial.constData());
        const int action = SaveAction(claim, actionNo.constData(), D(2026, 3, 27), "A", "2");
        const int invoice = SaveSalesInvoice(testsupport::reportcompany::HomeCustomer, D(2026, 3, 29),
                                             invoiceNo.constData(), [&](TdmARInvoice& dm) {
                                                 dm.SetWarehouseID(1);
                                                 dm.CopyRMAActions({action});
                                                 ASSERT_EQ(dm.LineCount(), 1);
                                                 dm.SetLinePrice(0, Amount("8000.50"));
                                                 dm.SetLineDiscount(0, QString::fromLatin1(c.discount));
                                             });
        ASSERT_GT(invoice, 0);
        EXPECT_EQ(Sum(QStringLiteral("select INVOICEVALUE from GET_RMAPROFIT(%1)").arg(claim)), Amount(c.value));
        EXPECT_EQ(Sum(QStringLiteral("select COMPONENTAMOUNT from GET_INVOICEDRMA(%1)").arg(claim)), Amount(c.value));
        const Currency cost = Sum(QStringLiteral("select sum(-I.QUANTITY * I.COST) from ITEMHIST I join ARINVDET D on "
                                                 "D.ITEMHISTID = I.ITEMHISTID where D.ARINVOICEID = %1").arg(invoice));
        EXPECT_EQ(Sum(QStringLiteral("select RMAPROFIT from GET_RMAPROFIT(%1)").arg(claim)), Amount(c.value) - cost);
    }
}

// The invoiced claims: the billed claim with its invoice, the invoice's amount and the days from
// the claim to the invoice.
TEST_F(RmaReportsTest, TheInvoicedClaimsListTheirInvoicesWithTheDaysSinceTheClaim)
{
    auto r = Report<TNvxReportInvoicedRMA>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList invoice = Rows(QStringLiteral("select M.INVOICENO || '|' || M.INVOICEAMOUNT || '|' || (M.INVOICEDATE - R.RMADATE) "
                                                    "from ARINV M, RMA R where M.ARINVOICEID = %1 and R.RMAID = %2").arg(Invoice).arg(Billed));
    ASSERT_EQ(invoice.size(), 1);
    const QStringList row = RowWith(rows, QStringLiteral("RMA-01"));
    ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(row.mid(2, 4), (QStringList{invoice[0].section(u'|', 0, 0), QStringLiteral("29 Mar 2026"),
                                          Money(Amount(invoice[0].section(u'|', 1, 1))),
                                          invoice[0].section(u'|', 2, 2) + QStringLiteral(" Hari")}))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("RMA-02")).isEmpty());
}

// The components used: the billed claim's action with its component and quantity; the action that
// used nothing is left out while the option is on, and keeps its header when it is off.
TEST_F(RmaReportsTest, TheComponentsUsedListEachActionsComponents)
{
    const QStringList used = Rows(QStringLiteral("select C.ITEMNO || '|' || C.QUANTITY || '|' || coalesce(C.UNIT, '') from RMACOMPONENTUSED C join "
                                                 "ACTIONACTIVITY A on A.ACTIONACTIVITYID = C.ACTIONACTIVITYID where A.RMAID = %1").arg(Billed));
    ASSERT_EQ(used.size(), 1);
    for (bool onlyWithComponents : {true, false}) {
        SCOPED_TRACE(onlyWithComponents);
        auto r = Report<TNvxReportRMAActionCompUsed>(D(2026, 3, 1), D(2026, 3, 31));
        r->Definition().SetFlag("SHOWONLYWITHTRANS", onlyWithComponents);
        const QStringList rows = Printed(*r);
        const QStringList line = RowWith(rows, used[0].section(u'|', 0, 0));
        QStringList wanted{QStringLiteral("A"), QStringLiteral("Semen"), Money(Amount(used[0].section(u'|', 1, 1)))};
        if (!used[0].section(u'|', 2, 2).isEmpty())
            wanted << used[0].section(u'|', 2, 2);
        EXPECT_EQ(line, wanted)
            << rows.join(u'\n').toStdString();
        EXPECT_EQ(RowWith(rows, QStringLiteral("ACT-02")).isEmpty(), onlyWithComponents) << rows.join(u'\n').toStdString();
    }
}

// The claim list and the action list of March; the income report opens from the index.
TEST_F(RmaReportsTest, TheListsShowTheClaimsAndActionsAndTheIncomeOpensFromTheIndex)
{
    auto list = Report<TNvxReportRMAList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*list);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("RMA-01")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_FALSE(RowWith(rows, QStringLiteral("RMA-02")).isEmpty());
    auto actions = Report<TNvxReportActionActivitiesList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList actionRows = Printed(*actions);
    EXPECT_EQ(RowWith(actionRows, QStringLiteral("ACT-01")).value(2), QStringLiteral("RMA-01")) << actionRows.join(u'\n').toStdString();

    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    TfrmReportPriview* w = ShowFromIndex(index, QStringLiteral("Pendapatan RMA"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("rma"), files));
    const Currency value = Amount("24001.50");
    testsupport::ExpectExportsShow(files, {QStringLiteral("Pendapatan RMA"), QStringLiteral("RMA-01"), Money(value)}, Money(value),
                                   value.ToString());
    // The claim's figures open the claim.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("TShowPage_CustomerClaim"));
    EXPECT_FALSE(tags.isEmpty());
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(Billed))) << t.toStdString();
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The defect analysis of March: the periods from each claimed number's first delivery to its claim
// (the number never delivered has none) and the claimed numbers out of those delivered; the
// defect history per number: first receipt, first delivery, first and last claim, claims.
TEST_F(RmaReportsTest, TheDefectAnalysisAndHistoryFollowTheClaimsOfEachNumber)
{
    const QStringList periods = Rows(QStringLiteral(
        "select R.RMADATE - (select min(I.TXDATE) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where H.SNID = "
        "S.SNID and H.SNSIGN = -1 and I.TXTYPE in ('S', 'DO', 'SD')) from RMA R join SERIALNUMBERS S on S.ITEMNO = R.ITEMNO and "
        "S.SERIALNUMBER = R.SERIALNUMBER where R.ITEMNO = 'HP-01' and R.RMADATE between '2026-03-01' and '2026-03-31'"));
    QList<int> days;
    for (const QString& p : periods)
        if (!p.isEmpty() && p != QLatin1String("<null>") && p != QLatin1String("null"))
            days << p.toInt();
    ASSERT_EQ(days, QList<int>{16});
    const int claimed = Rows(QStringLiteral("select count(distinct SERIALNUMBER) from RMA where ITEMNO = 'HP-01' and RMADATE between "
                                            "'2026-03-01' and '2026-03-31'")).value(0).toInt();
    const int delivered = Rows(QStringLiteral("select count(distinct H.SNID) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = "
                                              "H.ITEMHISTID where I.ITEMNO = 'HP-01' and H.SNSIGN = -1 and I.TXTYPE in ('S', 'DO', "
                                              "'SD') and I.TXDATE <= '2026-03-31'")).value(0).toInt();
    ASSERT_EQ(claimed, 2);
    ASSERT_EQ(delivered, 3);
    const qint64 percent = qint64(claimed) * 1000000 / delivered; // ten-thousandths, cut as the database divides
    auto analysis = Report<TNvxReportItemDefectAnalysis>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*analysis);
    const QString period = QString::number(days[0]) + QStringLiteral(" Hari");
    EXPECT_EQ(RowWith(rows, QStringLiteral("HP-01")),
              (QStringList{QStringLiteral("HP-01"), period, period, period, QString::number(double(percent) / 10000) + QStringLiteral(" %")}))
        << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("TAB-01")).isEmpty());

    auto history = Report<TNvxReportItemDefectHistory>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList lines = Printed(*history);
    const auto date = [&](const QString& sql) {
        const QString v = Rows(sql).value(0);
        return v.isEmpty() || v.contains(QLatin1String("null")) ? QString() : PrintedDate(v);
    };
    for (const char* n : {"SN-1", "SN-2", "SN-5"}) {
        SCOPED_TRACE(n);
        const int id = SNID(QLatin1String(n));
        QStringList wanted{QLatin1String(n)};
        for (const QString& sql :
             {QStringLiteral("select min(I.TXDATE) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where H.SNID = %1 and "
                             "H.SNSIGN = 1 and I.TXTYPE in ('P', 'RI')"),
              QStringLiteral("select min(I.TXDATE) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where H.SNID = %1 and "
                             "H.SNSIGN = -1 and I.TXTYPE in ('S', 'DO', 'SD')"),
              QStringLiteral("select min(R.RMADATE) from RMA R join SERIALNUMBERS S on S.ITEMNO = R.ITEMNO and S.SERIALNUMBER = "
                             "R.SERIALNUMBER where S.SNID = %1"),
              QStringLiteral("select max(R.RMADATE) from RMA R join SERIALNUMBERS S on S.ITEMNO = R.ITEMNO and S.SERIALNUMBER = "
                             "R.SERIALNUMBER where S.SNID = %1")}) {
            const QString d = date(sql.arg(id));
            if (!d.isEmpty())
                wanted << d;
        }
        wanted << Money(Sum(QStringLiteral("select count(*) from RMA R join SERIALNUMBERS S on S.ITEMNO = R.ITEMNO and S.SERIALNUMBER = "
                                           "R.SERIALNUMBER where S.SNID = %1").arg(id)));
        EXPECT_EQ(RowWith(lines, QLatin1String(n)), wanted) << lines.join(u'\n').toStdString();
    }
}

// "Cetak" of the claim list previews the claims of its dates with the standings it shows; "Cetak"
// of the action list the actions of its dates.
TEST_F(RmaReportsTest, CetakOfTheClaimAndActionListsPrintsWhatTheyShow)
{
    ASSERT_EQ(Rows(QStringLiteral("select STATUS from GET_STATUSRMA(%1) union all select STATUS from GET_STATUSRMA(%2)")
                       .arg(Billed)
                       .arg(Unbilled)),
              (QStringList{QStringLiteral("4"), QStringLiteral("2")}));
    const auto shown = [&](auto* list) {
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        list->chkDate->setChecked(true);
        list->edtFromDate->SetDate(D(2026, 3, 1));
        list->edtToDate->SetDate(D(2026, 3, 31));
        list->ApplyFilter();
    };
    auto* claims = CreateForm<TfrmRMAs>(nullptr, Db.get(), 1);
    shown(claims);
    claims->StatusBoxes[4]->setChecked(false); // returned claims not shown
    claims->ApplyFilter();
    QAbstractButton* print = claims->btnPrint;
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text().remove(u'&'), QStringLiteral("Cetak"));
    TfrmReportPriview* w = testsupport::PrintShownList(claims, print);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar RMA"));
    QString csv = testsupport::PreviewPagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("RMA-02"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("RMA-01"))) << csv.toStdString();
    delete w;
    delete claims;

    auto* actions = CreateForm<TfrmActionActivites>(nullptr, Db.get(), 1);
    shown(actions);
    print = actions->btnPrint;
    ASSERT_NE(print, nullptr);
    w = testsupport::PrintShownList(actions, print);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    csv = testsupport::PreviewPagesCsv(*w);
    for (const char* n : {"ACT-01", "ACT-02", "RMA-01", "RMA-02"})
        EXPECT_TRUE(csv.contains(QLatin1String(n))) << n << "\n" << csv.toStdString();
    delete w;
    delete actions;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A claim's component delivered by a delivery order that an invoice then bills: the claim earned
// the delivered value once, its cost was taken out of stock once, and the delivery order is the
// one document listed as billing it.
TEST_F(RmaReportsTest, AClaimDeliveredAndThenBilledEarnsItsValueOnce)
{
    const int claim = SaveClaim("RMA-03", D(2026, 3, 27), "SN-4");
    const int action = SaveAction(claim, "ACT-03", D(2026, 3, 28), "A", "2");
    int order = 0;
    {
        TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(testsupport::reportcompany::HomeCustomer);
        dm.SetInvoiceDate(D(2026, 3, 29));
        dm.SetWarehouseID(1);
        dm.CopyRMAActions({action});
        ASSERT_EQ(dm.LineCount(), 1);
        dm.SetLinePrice(0, Amount("7000"));
        dm.SaveAndCommit();
        order = dm.Header().ARInvoiceID;
    }
    const int bill = SaveSalesInvoice(testsupport::reportcompany::HomeCustomer, D(2026, 3, 30), "SI-0330",
                                      [&](TdmARInvoice& dm) { dm.CopyDeliveryOrder(order); });
    ASSERT_GT(bill, 0);
    EXPECT_EQ(Sum(QStringLiteral("select INVOICEVALUE from GET_RMAPROFIT(%1)").arg(claim)), Amount("14000"));
    const Currency cost = Sum(QStringLiteral("select sum(-I.QUANTITY * I.COST) from ITEMHIST I where I.ITEMNO = 'A' and "
                                             "I.INVOICEID in (%1, %2) and I.TXTYPE in ('S', 'SD')").arg(order).arg(bill));
    ASSERT_GT(cost, Currency());
    EXPECT_EQ(Sum(QStringLiteral("select RMACOST from GET_RMAPROFIT(%1)").arg(claim)), cost);
    EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE || '|' || INVOICEID from GET_INVOICEDRMA(%1)").arg(claim)),
              QStringList{QStringLiteral("DO|%1").arg(order)});
}

// Each claim analysis stands in its group of the report index with its description and previews
// from there; the claim and action lists, printed from their own windows, stand in no group.
TEST_F(RmaReportsTest, TheClaimAnalysesOpenFromTheirIndexGroups)
{
    const struct {
        const char* Group;
        const char* Title;
        const char* Description;
        const char* Shows;
    } reports[] = {
        {"Persediaan", "Komponen/Jasa yang Dipakai Tindakan RMA", "Menampilkan daftar komponen/jasa yang dipakai pada tindakan RMA.",
         "ACT-01"},
        {"Laporan Penjualan", "RMA yang Ditagih", "Daftar RMA yang sudah ditagih", "RMA-01"},
        {"Gudang", "Analisis Cacat Barang", "Hasil analisis persentase cacat barang dan periode cacatnya", "HP-01"},
        {"Gudang", "Histori Cacat Barang", "Histori barang cacat per nomor seri", "SN-1"},
    };
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        const QString title = QString::fromUtf8(r.Title);
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QString::fromUtf8(r.Group));
        const QStringList titles = testsupport::IndexTitles(index);
        ASSERT_TRUE(titles.contains(title)) << titles.join(u'|').toStdString();
        for (const char* list : {"Daftar RMA", "Daftar Tindakan RMA"})
            EXPECT_FALSE(titles.contains(QLatin1String(list))) << list;
        testsupport::ClickListRow(index->lvDetail, title);
        EXPECT_EQ(index->meDescription->toPlainText(), QString::fromUtf8(r.Description));
        TfrmReportPriview* w = ShowFromIndex(index, title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), title);
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(QLatin1String(r.Shows))) << csv.toStdString();
        delete w;
        delete index;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// From March 27 the one claim is on SN-2, a number never delivered: the analysis prints each empty
// defect period as 0 days beside the item's claimed share of its delivered numbers, and each of
// the four figures opens the defect history of that item. In the history a claim date opens the
// claim, a receipt or delivery date the document.
TEST_F(RmaReportsTest, ADefectWithoutADeliveryPrintsNoughtDaysAndEachFigureOpensTheItemsHistory)
{
    const int claimed = Rows(QStringLiteral("select count(distinct SERIALNUMBER) from RMA where ITEMNO = 'HP-01' and RMADATE between "
                                            "'2026-03-27' and '2026-03-31'")).value(0).toInt();
    const int delivered = Rows(QStringLiteral("select count(distinct H.SNID) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = "
                                              "H.ITEMHISTID where I.ITEMNO = 'HP-01' and H.SNSIGN = -1 and I.TXTYPE in ('S', 'DO', "
                                              "'SD') and I.TXDATE <= '2026-03-31'")).value(0).toInt();
    ASSERT_EQ(claimed, 1);
    ASSERT_EQ(delivered, 3);
    const qint64 percent = qint64(claimed) * 1000000 / delivered;
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Gudang"));
    TfrmReportPriview* w = ShowFromIndex(index, QStringLiteral("Analisis Cacat Barang"), D(2026, 3, 27), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList rows = testsupport::PreviewPagesCsv(*w).split(u'\n');
    const QString nought = QStringLiteral("0 Hari");
    EXPECT_EQ(RowWith(rows, QStringLiteral("HP-01")),
              (QStringList{QStringLiteral("HP-01"), nought, nought, nought, QString::number(double(percent) / 10000) + QStringLiteral(" %")}))
        << rows.join(u'\n').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("TNvxReportItemDefectHistory"));
    ASSERT_EQ(tags.size(), 4) << tags.join(u'\n').toStdString();
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("ITEM.ITEMNO#=#'HP-01'"))) << t.toStdString();
    TfrmReportPriview* history = testsupport::DrillPreview(*w, tags.last());
    ASSERT_NE(history, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Histori Cacat Barang"));
    const QString csv = testsupport::PreviewPagesCsv(*history);
    for (const char* n : {"SN-1", "SN-2"})
        EXPECT_TRUE(csv.contains(QLatin1String(n))) << n << "\n" << csv.toStdString();
    const QStringList claims = testsupport::PreviewDrillTags(*history, QStringLiteral("TShowPage_CustomerClaim"));
    for (int claim : {Billed, Unbilled}) {
        const QString id = QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(claim);
        // The first and the last claim of the number.
        EXPECT_EQ(claims.filter(id).size(), 2) << claims.join(u'\n').toStdString();
    }
    // SN-4 came in by the receipt of goods and went out by the delivery order, SN-1 by the
    // purchase invoice and the sales invoice: each date opens its own document's window.
    const QStringList documents = testsupport::PreviewDrillTags(*history, QStringLiteral("MODULEDRILL"));
    const auto opens = [&](const char* page, int document) {
        return documents.filter(QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(QLatin1String(page)).arg(document)).size();
    };
    EXPECT_GT(opens("TShowPage_PurchaseInvoice", Bought), 0) << documents.join(u'\n').toStdString();
    EXPECT_GT(opens("TShowPage_SalesInvoice", Sold), 0) << documents.join(u'\n').toStdString();
    EXPECT_GT(opens("TShowPage_ReceiptItem", Received), 0) << documents.join(u'\n').toStdString();
    EXPECT_GT(opens("TShowPage_DeliveryOrder", Delivered), 0) << documents.join(u'\n').toStdString();
    EXPECT_EQ(opens("TShowPage_PurchaseInvoice", Received), 0) << documents.join(u'\n').toStdString();
    delete history;
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The components report rebuilt before each run, twice over and either way of its option: the
// first table's filter is the option's, and every group keeps one footer line that hides an
// action row without a component.
TEST_F(RmaReportsTest, TheComponentsReportRebuiltTwiceKeepsOneFooterLinePerGroup)
{
    auto r = Report<TNvxReportRMAActionCompUsed>(D(2026, 3, 1), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    for (bool onlyWithComponents : {true, false, true}) {
        SCOPED_TRACE(onlyWithComponents);
        root.SetFlag("SHOWONLYWITHTRANS", onlyWithComponents);
        r->PrepareRelatedTables(root);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(root.Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER"),
                  onlyWithComponents ? QStringLiteral("AND RMACOMPONENTUSED.ITEMNO <> '' AND ACTIONACTIVITY.ENTRYDATE BETWEEN PARAMDATE1 AND PARAMDATE2")
                                     : QStringLiteral("AND ACTIONACTIVITY.ENTRYDATE BETWEEN PARAMDATE1 AND PARAMDATE2"));
        const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
        ASSERT_EQ(groups.Count(), 2);
        for (int i = 0; i < groups.Count(); ++i)
            EXPECT_EQ(groups.Items(i).List("FOOTERSCRIPTS").Lines(),
                      QStringList{QStringLiteral("  TfrxBand(Sender).Visible := RMACOMPONENTUSED_ITEMNO.ITEMNO <> Null;")});
    }
}

// The spare part is kept without serial numbers and bought without any: its purchase is short of
// numbers as UNASSIGNEDITEMSN counts, yet the quantity-difference report never lists it.
TEST_F(RmaReportsTest, AnItemNotKeptByNumberIsNeverShortOfNumbers)
{
    ASSERT_EQ(Rows(QStringLiteral("select coalesce(MANAGESN, 0) from ITEM where ITEMNO = 'A'")), QStringList{QStringLiteral("0")});
    const QStringList unnumbered = Rows(QStringLiteral("select MISSINGSN from UNASSIGNEDITEMSN('A')"));
    ASSERT_FALSE(unnumbered.isEmpty());
    auto r = Report<TNvxReportItemSNQtyDiff>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("HP-01")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("A")).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, QStringLiteral("Semen")).isEmpty()) << rows.join(u'\n').toStdString();
}

// Three tablets bought, sold and one of them claimed from March 27: the tablet's share of claimed
// numbers ties with the phone's, and the analysis lists the higher item number first.
TEST_F(RmaReportsTest, ItemsOfTheSameDefectShareListTheHigherItemNumberFirst)
{
    using namespace testsupport::reportcompany;
    const QStringList tablets{QStringLiteral("T-1"), QStringLiteral("T-2"), QStringLiteral("T-3")};
    ASSERT_GT(SavePurchaseInvoice(HomeVendor, D(2026, 3, 5), QStringLiteral("PI-0305"), [&](TdmAPInvoice& dm) {
                  dm.SetWarehouseID(1);
                  const int i = dm.AppendLine(QStringLiteral("TAB-01"));
                  dm.SetLineQuantity(i, Currency(3));
                  dm.SetLinePrice(i, Amount("300000"));
                  dm.SetLineWarehouseID(i, 1);
                  dm.SetLineSerialNumbers(i, tablets);
              }),
              0);
    ASSERT_GT(SaveSalesInvoice(HomeCustomer, D(2026, 3, 6), "SI-0306", [&](TdmARInvoice& dm) {
                  dm.SetWarehouseID(1);
                  const int i = dm.AppendLine(QStringLiteral("TAB-01"));
                  dm.SetLineQuantity(i, Currency(3));
                  dm.SetLineWarehouseID(i, 1);
                  std::vector<TARInvoiceSerial> numbers;
                  for (const QString& n : tablets)
                      numbers.push_back({0, n, Currency(1)});
                  dm.SetLineSerialNumbers(i, numbers);
              }),
              0);
    ASSERT_GT(SaveClaim("RMA-04", D(2026, 3, 28), "T-1", "TAB-01"), 0);
    const QStringList shares = Rows(QStringLiteral("select I.ITEMNO || '|' || A.DEFECTPERCENT from ITEM I join ITEM_DEFECT_ANLYS(I.ITEMNO, "
                                                   "'2026-03-27', '2026-03-31') A on 1 = 1 where A.DEFECTPERCENT > 0 order by I.ITEMNO"));
    ASSERT_EQ(shares.size(), 2) << shares.join(u';').toStdString();
    ASSERT_EQ(shares[0].section(u'|', 1), shares[1].section(u'|', 1));
    auto r = Report<TNvxReportItemDefectAnalysis>(D(2026, 3, 27), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    int tablet = -1, phone = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = testsupport::ReportRowCells(rows[i]);
        if (cells.contains(QStringLiteral("TAB-01")))
            tablet = i;
        if (cells.contains(QStringLiteral("HP-01")))
            phone = i;
    }
    ASSERT_GE(tablet, 0) << rows.join(u'\n').toStdString();
    ASSERT_GE(phone, 0) << rows.join(u'\n').toStdString();
    EXPECT_LT(tablet, phone) << rows.join(u'\n').toStdString();
    // The tablet's one claim came 22 days after its delivery.
    EXPECT_EQ(RowWith(rows, QStringLiteral("TAB-01")).value(1), QStringLiteral("22 Hari")) << rows.join(u'\n').toStdString();
}

// A clerk without the service-claim right is refused every claim report from the index with the
// framework's message.
TEST_F(RmaReportsTest, AClerkWithoutTheClaimRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set RMAR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    const struct {
        const char* Group;
        const char* Title;
    } reports[] = {{"Persediaan", "Komponen/Jasa yang Dipakai Tindakan RMA"},
                   {"Laporan Penjualan", "Pendapatan RMA"},
                   {"Laporan Penjualan", "RMA yang Ditagih"},
                   {"Gudang", "Analisis Cacat Barang"},
                   {"Gudang", "Histori Cacat Barang"}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QString::fromUtf8(r.Group));
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QString::fromUtf8(r.Title)), nullptr);
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
        delete index;
    }
}
