// The collection days over the company of the receivables aging: the averages of the invoices
// paid off, worked here by hand from each invoice's date, its terms and the day it was settled
// (the day its last cheque was booked; a void receipt settles nothing), per month, per customer
// and per customer type; a month without a paid invoice has none; the table lists the most days
// over due first and its cells open the monthly graph of their row.
#include "ReceivableAgingFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"

#include "report/PreparedPages.h"
#include "report/ReportCross.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"

#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>


using namespace receivableagingtest;

namespace {

class CollectionDaysTest : public ReceivableAgingTest {
protected:
    void SetUp() override
    {
        ReceivableAgingTest::SetUp();
        RegisterLedgerAnalysisReports();
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Grosir')"));
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (2, 'Ekspor')"));
        ExecCommit(QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = iif(ID = %1, 2, 1) where PERSONTYPE = 0").arg(DollarCustomer));
        // The customers pay off four more invoices, one of them by a later-dated cheque (its
        // journal is dated the cheque's day), one after a receipt of a later day was voided.
        const auto payOff = [this](int customer, const char* number, TDateTime date, TDateTime cheque) {
            const QStringList invoice = Rows(QStringLiteral("select ARINVOICEID, OWING from ARINV where INVOICENO = '%1'").arg(QLatin1String(number)))
                                            .value(0)
                                            .split(u':');
            TdmARPayment dm(nullptr, Db.get(), nullptr, -1, 1);
            dm.OpenData();
            dm.SetCustomerID(customer);
            dm.SetBankAccount(QStringLiteral("1101"));
            dm.SetChequeDate(cheque);
            dm.SetPaymentDate(date);
            dm.SetInvoicePayment(invoice.value(0).toInt(), Currency::FromString(invoice.value(1)));
            dm.SetChequeAmountToTotal();
            dm.SaveAndCommit();
            return dm.Header().PaymentID;
        };
        payOff(HomeCustomer, "1000", D(2026, 2, 27), D(2026, 2, 27));
        LaterCheque = payOff(HomeCustomer, "1001", D(2026, 2, 26), D(2026, 3, 3));
        payOff(OddCustomer, "1003", D(2026, 3, 20), D(2026, 3, 20));
        const int voided = payOff(LookAlike, "1004", D(2026, 3, 30), D(2026, 3, 30));
        {
            TdmARPayment dm(nullptr, Db.get(), nullptr, voided, 1);
            dm.OpenData();
            dm.OnConfirmVoid = [](const QString&) { return true; };
            dm.SetVoid(true);
            dm.SaveAndCommit();
        }
        payOff(LookAlike, "1004", D(2026, 3, 25), D(2026, 3, 25));
        // 2 March: a sack to the odd customer on 10 days, given back whole on 20 March and so
        // settled by the return alone.
        ReturnedInvoice = SaveSalesInvoice(OddCustomer, D(2026, 3, 2), nullptr, [](TdmARInvoice& dm) {
            dm.SetTermsID(2);
            const int i = dm.AppendLine(QStringLiteral("N"));
            dm.SetLineQuantity(i, Amount("1"));
            dm.SetLinePrice(i, Amount("250000"));
            dm.SetLineTaxCodes(i, QString());
        });
        SaveSalesReturn(OddCustomer, D(2026, 3, 20), ReturnedInvoice, [](TdmCreditMemo& dm) { dm.AddSourceLine(1); });
    }
    int LaterCheque = 0;
    int ReturnedInvoice = 0;
    static QString Normal(const QString& v) { return v == QLatin1String("null") || v.isEmpty() ? v : Currency::FromString(v).ToString(); }
    static QStringList Normal(const QStringList& v)
    {
        QStringList n;
        for (const QString& f : v)
            n << Normal(f);
        return n;
    }
    QString Averages(const QString& sql) { return Normal(Rows(sql).value(0).split(u':')).join(u'|'); }
};

} // namespace

// The invoices settled from January to March, as the fixture made them (days to settle, terms,
// days over due):
//   OB-10 of customer 10, 31 December on 30 days, received 5 March:       64, 30, 34
//   1000 of customer 10, 5 January on 30 days, paid off 27 February:      53, 30, 23
//   1001 of customer 10, 10 February on 10 days, received 26 February by
//        a cheque of 3 March:                                             21, 10, 11
//   1003 of customer 12, 15 February on 30 days, paid off 20 March:       33, 30,  3
//   1004 of customer 13, 16 February on 30 days, received 25 March (the
//        receipt of 30 March is void):                                    37, 30,  7
//   1007 of customer 12, 2 March on 10 days, given back whole 20 March:   18, 10,  8
// All of them are of customer type 1; type 2 (the dollar customer) settled none.
TEST_F(CollectionDaysTest, TheAveragesPerMonthCustomerAndTypeAreThoseWorkedByHand)
{
    // The later-dated cheque is booked on its own day.
    EXPECT_EQ(Rows(QStringLiteral("select distinct H.TRANSDATE from GLHIST H join ARPMT M on M.GLHISTID = H.GLHISTID where M.PAYMENTID = %1")
                       .arg(LaterCheque)),
              QStringList{QStringLiteral("2026-03-03")});
    const struct {
        int Month, Year;
        const char* Average;
    } months[] = {{12, 2025, "null"}, {1, 2026, "null"}, {2, 2026, "53"}, {3, 2026, "34.6"}};
    for (const auto& m : months)
        EXPECT_EQ(Averages(QStringLiteral("select AMOUNT from AVERAGE_COLLECTION(12, 2025, 3, 2026) where extract(month from TXDATE) = %1").arg(m.Month)),
                  Normal(QLatin1String(m.Average)))
            << m.Month;

    const struct {
        const char* Sql;
        int Key;
        QStringList Expected; // pay days, terms, days over due
    } quarters[] = {
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) where CUSTOMERID = %1", HomeCustomer,
         {"46", "23.3333", "22.6667"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) where CUSTOMERID = %1", OddCustomer,
         {"25.5", "20", "5.5"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) where CUSTOMERID = %1", LookAlike,
         {"37", "30", "7"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTTYPE(1, 2026, 3, 2026) where CUSTOMERTYPEID = %1", 1,
         {"37.6667", "23.3333", "14.3333"}},
        // Month by month: March of the odd customer and of type 1, February of type 1.
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVERAGE_COLLECTIONCUSTOMER(%1, 1, 2026, 3, 2026) where extract(month from TXDATE) = 3",
         OddCustomer, {"25.5", "20", "5.5"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVERAGE_COLLECTIONCUSTTYPE(%1, 1, 2026, 3, 2026) where extract(month from TXDATE) = 3", 1,
         {"34.6", "22", "12.6"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVERAGE_COLLECTIONCUSTTYPE(%1, 1, 2026, 3, 2026) where extract(month from TXDATE) = 2", 1,
         {"53", "30", "23"}},
        {"select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVERAGE_COLLECTIONCUSTOMER(%1, 1, 2026, 3, 2026) where extract(month from TXDATE) = 1",
         OddCustomer, {"null", "null", "null"}},
    };
    for (const auto& q : quarters)
        EXPECT_EQ(Averages(QString::fromLatin1(q.Sql).arg(q.Key)), Normal(q.Expected).join(u'|')) << q.Sql << " " << q.Key;
    // Only those who settled an invoice get a row.
    EXPECT_EQ(Rows(QStringLiteral("select CUSTOMERID from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) order by 1")),
              QStringList({QString::number(HomeCustomer), QString::number(OddCustomer), QString::number(LookAlike)}));
    EXPECT_EQ(Rows(QStringLiteral("select CUSTOMERTYPEID from AVG_COLLECTIONPERCUSTTYPE(1, 2026, 3, 2026)")), QStringList{QStringLiteral("1")});
    // A month without a paid invoice has no average, and the procedures still answer.
    EXPECT_EQ(Rows(QStringLiteral("select AMOUNT from AVERAGE_COLLECTION(6, 2024, 6, 2024)")), QStringList{QStringLiteral("null")});
    EXPECT_TRUE(Rows(QStringLiteral("select CUSTOMERID from AVG_COLLECTIONPERCUSTOMER(6, 2024, 6, 2024)")).isEmpty());
}

TEST_F(CollectionDaysTest, TheTableListsTheMostDaysOverDueFirstAndOpensTheMonthlyGraphOfItsRow)
{
    auto r = Report<TNvxReport_AverageCollectionDaysCustomer>(D(2026, 1, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("ORDER BY")) && LastSql.contains(QLatin1String("AVGEXCEEDDAYS DESC"))) << LastSql.toStdString();
    // The rows in the order of their days over due, then pay days, largest first.
    const QStringList order = Rows(QStringLiteral("select P.NAME from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) A join PERSONDATA P on "
                                                  "P.ID = A.CUSTOMERID order by A.AVGEXCEEDDAYS desc, A.AVGPAYDAYS desc"));
    ASSERT_FALSE(order.isEmpty());
    int last = -1;
    for (const QString& name : order) {
        int at = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].contains(name))
                at = i;
        EXPECT_GT(at, last) << name.toStdString() << "\n" << rows.join(u'\n').toStdString();
        last = at;
    }
    QStringList tags;
    for (int p = 0; p < LastReport->PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : LastReport->PreparedPages().Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    ASSERT_FALSE(tags.isEmpty());
    EXPECT_TRUE(tags.first().contains(QLatin1String("<PAGENAME>TNvxReport_Analysis_AverageCollectionDaysCustomer</PAGENAME>")))
        << tags.first().toStdString();
    EXPECT_TRUE(tags.first().contains(QLatin1String("CUSTOMER.NAME#LIKE#"))) << tags.first().toStdString();
    EXPECT_TRUE(tags.first().contains(QLatin1String("PARAMDATE1#=#1/1/2026<"))) << tags.first().toStdString();

    // The graph the drill opens, for the first customer, over the same months.
    auto graph = Report<TNvxReport_Analysis_AverageCollectionDaysCustomer>(D(2026, 1, 1), D(2026, 3, 31));
    graph->AssignReportFilters({QStringLiteral("CUSTOMER.NAME#LIKE#") + order.first()});
    graph->SetPlainLayout(true);
    EXPECT_TRUE(graph->Definition().Flag("SHOWREPORTASANALYSIS"));
    Printed(*graph);
    QStringList months;
    for (QObject* o : LastReport->findChildren<QObject*>())
        if (auto* chart = qobject_cast<TfrxChartView*>(o))
            if (!chart->Series().isEmpty())
                months = chart->Series().first()->Categories();
    EXPECT_EQ(months.value(0), QStringLiteral("01/2026")) << months.join(u'|').toStdString() << "\n" << LastSql.toStdString();
    // The company graph and the type table print too.
    EXPECT_NO_THROW(Printed(*Report<TNvxReport_Analysis_AverageCollectionDays>(D(2025, 11, 1), D(2026, 2, 28))));
    EXPECT_NO_THROW(Printed(*Report<TNvxReport_AverageCollectionDaysCustType>(D(2026, 1, 1), D(2026, 3, 31))));
}

// The clerk opens "Periode Penagihan per Pelanggan" from the index for January to March typed into
// the format window, and clicks the odd customer's days over due: the monthly graph of that
// customer alone comes up as a chart over the same months.
TEST_F(CollectionDaysTest, AClickOnACustomersDaysInThePreviewOpensItsMonthlyGraphOverTheSameMonths)
{
    const auto typeSpin = [](QSpinBox* box, int value) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    };
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Piutang Usaha & Pelanggan"));
    // The graphs the drills open are not listed; the tables and the company graph are, once each.
    const QStringList listed = testsupport::IndexTitles(index);
    for (const char* title : {"Grafik Periode Penagihan", "Periode Penagihan per Pelanggan", "Periode Penagihan per Tipe Pelanggan"})
        EXPECT_EQ(listed.count(QLatin1String(title)), 1) << title << "\n" << listed.join(u'|').toStdString();
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Periode Penagihan per Pelanggan"));
    testsupport::WhenModalShown<TfrmNvReportFormats>(index, [&](TfrmNvReportFormats* f) {
        f->ChoosePage(rfpFilters);
        f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
        typeSpin(f->PeriodMonthFrom, 1);
        typeSpin(f->PeriodYearFrom, 2026);
        typeSpin(f->PeriodMonthTo, 3);
        typeSpin(f->PeriodYearTo, 2026);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    TfrmReportPriview* table = testsupport::NewReportPreview(before);
    delete index;
    ASSERT_NE(table, nullptr) << Errors.join(u'|').toStdString();
    const QString odd = Rows(QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(OddCustomer)).value(0);
    QString tag;
    for (const QString& t : testsupport::PreviewDrillTags(*table, QStringLiteral("REPORTDRILL")))
        if (t.contains(QStringLiteral("#LIKE#'") + QString(odd).replace(u'\'', QLatin1String("''")) + u'\''))
            tag = t;
    ASSERT_FALSE(tag.isEmpty()) << testsupport::PreviewDrillTags(*table, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
    TfrmReportPriview* graph = testsupport::DrillPreview(*table, tag);
    ASSERT_NE(graph, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(graph->windowTitle(), QStringLiteral("Periode Penagihan per Pelanggan"));
    const TRptNode drilled = graph->Generator()->Definition();
    EXPECT_TRUE(drilled.Flag("SHOWREPORTASANALYSIS"));
    EXPECT_EQ(drilled.Date("PARAMDATE1").Value(), table->Generator()->Definition().Date("PARAMDATE1").Value());
    EXPECT_EQ(drilled.Date("PARAMDATE2").Value(), table->Generator()->Definition().Date("PARAMDATE2").Value());
    // The odd customer settled in March only: 25.5 pay days, 5.5 days over due; its look-alike's
    // 37 and 7 are not drawn.
    QStringList titles, categories, values;
    for (QObject* o : graph->Report()->findChildren<QObject*>())
        if (auto* chart = qobject_cast<TfrxChartView*>(o))
            for (TfrxSeriesItem* s : chart->Series()) {
                titles << s->Title();
                categories = s->Categories();
                for (const QString& v : s->Values2().split(u';', Qt::SkipEmptyParts))
                    values << Currency::FromString(v).ToString();
            }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Hari Bayar"), QStringLiteral("Lewat Jatuh Tempo")}));
    EXPECT_EQ(categories.value(categories.size() - 1), QStringLiteral("03/2026")) << categories.join(u'|').toStdString();
    EXPECT_EQ(values, (QStringList{Currency::FromString(QStringLiteral("25.5")).ToString(), Currency::FromString(QStringLiteral("5.5")).ToString()}));
    delete graph;
    delete table;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
