// The collection days over the company of the receivables aging: the averages of the invoices
// paid off, worked here from each invoice's date, its terms and the date of its last receipt,
// per month, per customer and per customer type; a month without a paid invoice has none; the
// table lists the most days over due first and its cells open the monthly graph of their row.
#include "ReceivableAgingFixture.h"

#include "core/ExactAmount.h"
#include "report/PreparedPages.h"
#include "report/ReportCross.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "sales/ARPaymentDM.h"

#include <gtest/gtest.h>

#include <map>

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
        // The customers pay off three more invoices: one before its due date, two after it.
        const auto payOff = [this](int customer, const char* number, TDateTime date) {
            const QStringList invoice = Rows(QStringLiteral("select ARINVOICEID, OWING from ARINV where INVOICENO = '%1'").arg(QLatin1String(number)))
                                            .value(0)
                                            .split(u':');
            TdmARPayment dm(nullptr, Db.get(), nullptr, -1, 1);
            dm.OpenData();
            dm.SetCustomerID(customer);
            dm.SetBankAccount(QStringLiteral("1101"));
            dm.SetChequeDate(date);
            dm.SetPaymentDate(date);
            dm.SetInvoicePayment(invoice.value(0).toInt(), Currency::FromString(invoice.value(1)));
            dm.SetChequeAmountToTotal();
            dm.SaveAndCommit();
        };
        payOff(HomeCustomer, "1001", D(2026, 2, 15));
        payOff(OddCustomer, "1003", D(2026, 3, 20));
        payOff(LookAlike, "1004", D(2026, 3, 25));
    }
    struct Paid {
        int Customer, Type;
        QDate PaidOn;
        int Days, Terms, Exceed;
    };
    // Every invoice that owes nothing, paid on its last receipt's date (or its own date when no
    // receipt paid on it).
    QList<Paid> PaidInvoices()
    {
        QList<Paid> paid;
        for (const QString& row : Rows(QStringLiteral(
                 "select A.CUSTOMERID, coalesce(P.CUSTOMERTYPEID, 0), A.INVOICEDATE, coalesce((select max(M.CHEQUEDATE) from ARINVPMT D "
                 "join ARPMT M on M.PAYMENTID = D.PAYMENTID where D.ARINVOICEID = A.ARINVOICEID and coalesce(M.VOID, 0) = 0 and "
                 "coalesce(M.FISCALPMT, 0) = 0), A.INVOICEDATE), iif(coalesce(T.COD, 0) = 1 or T.NETDAYS is null or T.NETDAYS < 0, 0, "
                 "T.NETDAYS) from ARINV A join PERSONDATA P on P.ID = A.CUSTOMERID left join TERMOPMT T on T.TERMID = A.TERMSID where "
                 "coalesce(A.DELIVERYORDER, 0) = 0 and coalesce(A.OWING, 0) = 0"))) {
            const QStringList f = row.split(u':');
            const QDate invoiced = QDate::fromString(f.value(2), Qt::ISODate), on = QDate::fromString(f.value(3), Qt::ISODate);
            const int days = int(invoiced.daysTo(on)), terms = f.value(4).toInt();
            paid << Paid{f.value(0).toInt(), f.value(1).toInt(), on, days, terms, std::max(0, days - terms)};
        }
        return paid;
    }
    static QString Average(qint64 sum, int n)
    {
        return n == 0 ? QStringLiteral("null") : RawRatio({sum, 10000}, {n}, RoundingPolicy::FinancialRatio).ToString();
    }
    static QString Normal(const QString& v) { return v == QLatin1String("null") ? v : Currency::FromString(v).ToString(); }
};

} // namespace

TEST_F(CollectionDaysTest, TheAveragesPerMonthCustomerAndTypeAreThoseOfThePaidInvoices)
{
    const QList<Paid> paid = PaidInvoices();
    ASSERT_GE(paid.size(), 4);
    // Per month from December to March, the company and each customer.
    for (int m : {12, 1, 2, 3}) {
        const int y = m == 12 ? 2025 : 2026;
        qint64 sum = 0;
        int n = 0;
        for (const Paid& p : paid)
            if (p.PaidOn.year() == y && p.PaidOn.month() == m) {
                sum += p.Days;
                ++n;
            }
        EXPECT_EQ(Normal(Rows(QStringLiteral("select AMOUNT from AVERAGE_COLLECTION(12, 2025, 3, 2026) where extract(month from TXDATE) = %1").arg(m))
                             .value(0)),
                  Average(sum, n))
            << m;
    }
    // Per customer and per type over the quarter.
    std::map<int, std::array<qint64, 4>> byCustomer, byType;
    for (const Paid& p : paid) {
        if (p.PaidOn < QDate(2026, 1, 1) || p.PaidOn > QDate(2026, 3, 31))
            continue;
        for (auto* m : {&byCustomer[p.Customer], &byType[p.Type]}) {
            (*m)[0] += p.Days;
            (*m)[1] += p.Terms;
            (*m)[2] += p.Exceed;
            (*m)[3] += 1;
        }
    }
    ASSERT_FALSE(byCustomer.empty());
    for (const auto& [who, s] : byCustomer) {
        const QStringList row = Rows(QStringLiteral("select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTOMER(1, 2026, 3, 2026) "
                                                    "where CUSTOMERID = %1").arg(who)).value(0).split(u':');
        EXPECT_EQ(QStringList({Normal(row.value(0)), Normal(row.value(1)), Normal(row.value(2))}),
                  QStringList({Average(s[0], int(s[3])), Average(s[1], int(s[3])), Average(s[2], int(s[3]))}))
            << who;
    }
    for (const auto& [type, s] : byType) {
        const QStringList row = Rows(QStringLiteral("select AVGPAYDAYS, AVGTERM, AVGEXCEEDDAYS from AVG_COLLECTIONPERCUSTTYPE(1, 2026, 3, 2026) "
                                                    "where CUSTOMERTYPEID = %1").arg(type)).value(0).split(u':');
        EXPECT_EQ(Normal(row.value(0)), Average(s[0], int(s[3]))) << type;
        EXPECT_EQ(Normal(row.value(2)), Average(s[2], int(s[3]))) << type;
    }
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
