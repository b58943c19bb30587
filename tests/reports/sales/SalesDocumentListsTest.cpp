// The sales document lists over a company made through the sales data modules: each list prints
// just its documents of the range with the figures the sales tables hold, the invoice and return
// lists offer each document's sales, cost and gross profit as the ledger and the item history
// hold them, and the order and quotation lists print the documents' statuses and every column of
// their other data, with no grand total.
#include "SalesReportsFixture.h"

#include "model/table/NvCustomObject.h"
#include "model/NvObject.h"
#include "reports/sales/SalesReports.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesDocumentListsTest : public SalesReportsTest {
protected:
    // The printed rows of totals: amounts only, no document, no caption (the grand total has
    // none).
    static QStringList TotalRows(const QStringList& rows)
    {
        static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9.,]*$"));
        QStringList totals;
        for (const QString& row : rows) {
            int amounts = 0, others = 0;
            for (const QString& cell : row.split(u';'))
                if (!cell.isEmpty())
                    ++(amount.match(cell).hasMatch() ? amounts : others);
            if (amounts > 0 && others == 0)
                totals << row;
        }
        return totals;
    }
    // The fields of the SQL row, split.
    QStringList Fields(const QString& sql) { return Rows(sql).value(0).split(u'|'); }
    // Each expected row (number first, then the texts and amounts it must hold) printed.
    void ExpectRows(const QStringList& rows, const QStringList& expected, std::initializer_list<int> amounts)
    {
        for (const QString& e : expected) {
            const QStringList f = e.split(u'|');
            const QStringList row = RowWith(rows, f[0]);
            ASSERT_FALSE(row.isEmpty()) << f[0].toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
            for (int k = 1; k < f.size(); ++k) {
                const bool amount = std::find(amounts.begin(), amounts.end(), k) != amounts.end();
                const QString cell = amount ? Money(Currency::FromString(f[k])) : f[k];
                EXPECT_TRUE(row.contains(cell)) << cell.toStdString() << " in " << row.join(u'|').toStdString();
            }
        }
    }
};

// The plain figures of a sales document from the books: the sales as the revenue accounts of its
// journal hold them (sales and service accounts credited, sales and term discounts debited, the
// freight account aside), the cost as its goods' movements in the item history.
const char* const InvoiceSales =
    "(select -sum(G.BASEAMOUNT) from GLHIST G where G.INVOICEID = A.ARINVOICEID and G.SOURCE = 'AR' and G.TRANSTYPE = 'INV' "
    "and G.GLACCOUNT in ('4101', '4102', '4201', '4301', '4302'))";
const char* const InvoiceCost =
    "(select cast(coalesce(sum(-H.QUANTITY * H.COST), 0) as numeric(18,4)) from ARINVDET D join ARINVDET L on L.ARINVOICEID = coalesce(D.DOID, D.ARINVOICEID) "
    "and L.SEQ = coalesce(D.DOSEQ, D.SEQ) join ITEMHIST H on H.ITEMHISTID = L.ITEMHISTID where D.ARINVOICEID = A.ARINVOICEID)";

TEST_F(SalesDocumentListsTest, TheInvoiceListPrintsTheRangesInvoicesWithTheirSalesCostAndProfit)
{
    // Both ends of the range are taken; the delivery order of 3 March is no invoice.
    auto r = Report<TNvxReportSalesInvoiceList>(D(2026, 3, 3), D(2026, 3, 6));
    for (const char* c : {"GET_SALESARINV.SALESAMOUNT", "GET_SALESARINV.COGSAMOUNT", "GET_SALESARINV.GROSSPROFIT"})
        r->AddUsedColumn(QLatin1String(c), true);
    const QStringList rows = Printed(*r);
    const QStringList expected = Rows(QStringLiteral(
        "select A.INVOICENO || '|' || P.NAME || '|' || A.INVOICEAMOUNT || '|' || A.OWING || '|' || %1 || '|' || %2 || '|' || (%1 - %2) "
        "from ARINV A join PERSONDATA P on P.ID = A.CUSTOMERID where A.DELIVERYORDER = 0 and A.INVOICEDATE between '2026-03-03' and "
        "'2026-03-06' order by A.INVOICENO").arg(QLatin1String(InvoiceSales), QLatin1String(InvoiceCost)));
    ASSERT_EQ(expected.size(), 2);
    ExpectRows(rows, expected, {2, 3, 4, 5, 6});
    // The invoice of the delivery: 6,000 of goods less 600 line and 270 invoice discount; its
    // cost is what the delivery took out, 4 at 1,000.
    EXPECT_EQ(expected.filter(QStringLiteral("SI-0305")).value(0).section(u'|', 4, 5), QStringLiteral("5130.0000|4000.0000"))
        << expected.join(u'\n').toStdString();
    for (const char* other : {"DO-0303", "US-0307"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(other)).isEmpty()) << other;
    // The dollar invoice's sales are in rupiah as the ledger holds them.
    EXPECT_EQ(Rows(QStringLiteral("select SALESAMOUNT || '|' || COGSAMOUNT || '|' || GROSSPROFITPERCENT from GET_SALESARINV(%1)").arg(DollarInvoice)),
              Rows(QStringLiteral("select %1 || '|0.0000|100.0000' from ARINV A where A.ARINVOICEID = %2").arg(QLatin1String(InvoiceSales)).arg(DollarInvoice)));
    // Its last return is the 14 March return of one sack.
    EXPECT_EQ(Rows(QStringLiteral("select LASTRETURNID from GET_SALESARINV(%1)").arg(OddInvoice)), QStringList{QString::number(Return)});
}

TEST_F(SalesDocumentListsTest, TheReturnListPrintsTheReturnAndItsFiguresTakeTheSaleBack)
{
    auto r = Report<TNvxReportSalesReturnList>(D(2026, 3, 14), D(2026, 3, 14));
    for (const char* c : {"GET_SALESARREFUND.SALESAMOUNT", "GET_SALESARREFUND.COGSAMOUNT", "VIEW_SR.DISC"})
        r->AddUsedColumn(QLatin1String(c), true);
    const QStringList rows = Printed(*r);
    // The return's sales as its journal takes them off the revenue accounts, its cost as the
    // goods came back, its line discount as the return's lines hold it: one sack at 1,500 less 5%.
    const QStringList expected = Rows(QStringLiteral(
        "select R.INVOICENO || '|' || I.INVOICENO || '|' || P.NAME || '|' || R.INVOICEAMOUNT || '|' || "
        "(select sum(G.BASEAMOUNT) from GLHIST G where G.INVOICEID = R.ARREFUNDID and G.TRANSTYPE = 'RTR' and G.GLACCOUNT in ('4101', '4201')) "
        "|| '|' || (select cast(sum(H.QUANTITY * H.COST) as numeric(18,4)) from ARREFDET D join ITEMHIST H on H.ITEMHISTID = D.ITEMHISTID where D.ARREFUNDID = R.ARREFUNDID) "
        "|| '|' || (select cast(sum(D.QUANTITY * D.UNITPRICE * 5 / 100) as numeric(18,4)) from ARREFDET D where D.ARREFUNDID = R.ARREFUNDID) "
        "from ARREFUND R join ARINV I on I.ARINVOICEID = R.ARINVOICEID join PERSONDATA P on P.ID = R.CUSTOMERID "
        "where R.INVOICEDATE = '2026-03-14'"));
    ASSERT_EQ(expected.size(), 1);
    const QStringList f = expected[0].split(u'|');
    const QStringList row = RowWith(rows, f[0]);
    ASSERT_FALSE(row.isEmpty()) << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
    for (const QString& t : {f[1], f[2], Money(Currency::FromString(f[3])), Money(-Currency::FromString(f[4])),
                             Money(-Currency::FromString(f[5])), Money(Currency::FromString(f[6]))})
        EXPECT_TRUE(row.contains(t)) << t.toStdString() << " in " << row.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SALESAMOUNT || '|' || COGSAMOUNT || '|' || GROSSPROFIT || '|' || GROSSPROFITPERCENT from "
                                  "GET_SALESARREFUND(%1)").arg(Return)),
              QStringList{QStringLiteral("-1425.0000|-1000.0000|-425.0000|29.8246")});
}

TEST_F(SalesDocumentListsTest, TheOrderDeliveryAndQuotationListsPrintTheirDocumentsAndStatuses)
{
    // Orders: the one delivered in part is in queue, the other waits; no grand total.
    {
        auto r = Report<TNvxReportSalesOrderList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        ExpectRows(rows, Rows(QStringLiteral("select S.SONO || '|' || P.NAME || '|' || trim(iif(S.SOID = %1, 'Antrean', 'Menunggu')) || '|' || "
                                             "(select INVOICEAMOUNT from GET_OTHERSODATA(S.SOID)) from SO S join PERSONDATA P on P.ID = S.CUSTOMERID")
                                   .arg(TakenOrder)),
                   {3});
        EXPECT_TRUE(TotalRows(rows).isEmpty()) << rows.join(u'\n').toStdString();
    }
    // Deliveries: the delivery order only, with its status.
    {
        auto r = Report<TNvxReportDeliveryOrderList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        ExpectRows(rows, Rows(QStringLiteral("select INVOICENO || '|PT Pelanggan' from ARINV where DELIVERYORDER = 1")), {});
        for (const char* invoice : {"SI-0305", "ON-100%_1", "US-0307"})
            EXPECT_TRUE(RowWith(rows, QLatin1String(invoice)).isEmpty()) << invoice;
    }
    // Quotations: the one the order took in full is proceeded, the other waits; the newest first.
    {
        auto r = Report<TNvxReportSalesQuotationList>(D(2026, 3, 1), D(2026, 3, 31));
        const QStringList rows = Printed(*r);
        const QStringList numbers = Rows(QStringLiteral("select QUOTENO from QUOTATION order by QUOTEDATE desc, QUOTENO desc"));
        ASSERT_EQ(numbers.size(), 2);
        ExpectRows(rows, {numbers[0] + QStringLiteral("|Menunggu"), numbers[1] + QStringLiteral("|Sudah Diproses")}, {});
        const int newer = int(rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(numbers[0]))));
        const int older = int(rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(numbers[1]))));
        EXPECT_LT(newer, older) << rows.join(u'\n').toStdString();
    }
}

// The order's and the quotation's other data offer their discount levels, total, tax and status
// for the report format: each is a column of the procedure read, and a list with all of them
// turned on prints them, the levels empty (orders and quotations keep no discount levels).
TEST_F(SalesDocumentListsTest, TheOrderAndQuotationListsPrintEveryColumnTheirOtherDataOffers)
{
    struct Case {
        const char* Object;
        const TNvxReportClass* Report;
        const char* Table;
        const char* Key;
        int Document;
    } cases[] = {{"TNvObjGet_OtherSOData", &ReportClassOf<TNvxReportSalesOrderList>(), "SO", "SOID", OpenOrder},
                 {"TNvObjGet_OtherQuoteData", &ReportClassOf<TNvxReportSalesQuotationList>(), "QUOTATION", "QUOTEID", OpenQuote}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Report->ClassName.toStdString());
        const TNvClassInfo* info = TRegisterObject::Instance().FindClass(QLatin1String(c.Object));
        ASSERT_NE(info, nullptr);
        auto made = info->Create();
        auto* object = dynamic_cast<TNvCustomObject*>(made.get());
        ASSERT_NE(object, nullptr);
        const QString procedure = object->TableName();
        const QStringList outputs = Rows(QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS "
                                                        "where RDB$PROCEDURE_NAME = '%1' and RDB$PARAMETER_TYPE = 1").arg(procedure));
        ASSERT_FALSE(outputs.isEmpty());
        QStringList offered;
        for (int i = 1; i <= object->GetPropertyCount(); ++i) {
            TNvObjectProperty* p = object->GetProperty(i);
            if (!p || p->FieldName().isEmpty())
                continue;
            EXPECT_TRUE(outputs.contains(p->FieldName())) << procedure.toStdString() << "." << p->FieldName().toStdString();
            if (!p->Caption().isEmpty())
                offered << procedure + u'.' + p->FieldName();
        }
        EXPECT_EQ(offered.filter(QStringLiteral(".DISCLVL")).size(), 5) << offered.join(u'|').toStdString();
        auto r = c.Report->Create(false);
        r->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
        r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
        for (const QString& column : offered)
            if (!column.endsWith(QLatin1String(".STATUS")) && !column.endsWith(QLatin1String(".INVOICEAMOUNT")))
                r->AddUsedColumn(column, true);
        QStringList rows;
        try {
            rows = Printed(*r);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << LastSql.toStdString();
            continue;
        }
        for (const QString& column : offered)
            EXPECT_TRUE(LastBodyColumns.contains(column, Qt::CaseInsensitive)) << column.toStdString();
        // The open document's tax as its procedure gives it.
        const QString number = Rows(QStringLiteral("select %1 from %2 where %3 = %4")
                                        .arg(QLatin1String(c.Table) == QLatin1String("SO") ? QStringLiteral("SONO") : QStringLiteral("QUOTENO"),
                                             QLatin1String(c.Table), QLatin1String(c.Key))
                                        .arg(c.Document))
                                   .value(0);
        const QStringList row = RowWith(rows, number);
        ASSERT_FALSE(row.isEmpty()) << number.toStdString() << "\n" << rows.join(u'\n').toStdString();
        const Currency tax = Sum(QStringLiteral("select TAXAMOUNT from %1(%2)").arg(procedure).arg(c.Document));
        EXPECT_TRUE(row.contains(Money(tax))) << Money(tax).toStdString() << " in " << row.join(u'|').toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from %1(%2) where coalesce(DISCLVL1, DISCLVL2, DISCLVL3, DISCLVL4, DISCLVL5) is null")
                           .arg(procedure)
                           .arg(c.Document)),
                  QStringList{QStringLiteral("1")});
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Each status code of an order and of a quotation prints its text in its list (the quotation's
// list keeps the codes in another order); the quotations of one day come highest number first;
// neither list prints a grand total, which the delivery order list does.
TEST_F(SalesDocumentListsTest, EachStatusPrintsItsTextAndTheOrderAndQuotationListsHaveNoGrandTotal)
{
    struct Case {
        int Closed;        // the document closed
        const char* Shipped; // what of each line went out
        const char* Text;
    } cases[] = {{0, "QUANTITY", "Sudah Diproses"}, {1, "QUANTITY / 2", "Ditutup"}, {0, "QUANTITY / 2", "Antrean"}, {0, "0", "Menunggu"}};
    struct List {
        const TNvxReportClass* Report;
        const char* Table;
        const char* Key;
        const char* Number;
        const char* Lines;
        const char* Shipped;
        int Document;
    } lists[] = {{&ReportClassOf<TNvxReportSalesOrderList>(), "SO", "SOID", "SONO", "SODET", "QTYSHIPPED", OpenOrder},
                 {&ReportClassOf<TNvxReportSalesQuotationList>(), "QUOTATION", "QUOTEID", "QUOTENO", "QUOTATIONDET", "QTYSHIP", OpenQuote}};
    for (const List& l : lists) {
        const QString number = Rows(QStringLiteral("select %1 from %2 where %3 = %4")
                                        .arg(QLatin1String(l.Number), QLatin1String(l.Table), QLatin1String(l.Key))
                                        .arg(l.Document))
                                   .value(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(l.Report->ClassName.toStdString() + " " + c.Text);
            ExecCommit(QStringLiteral("update %1 set CLOSED = %2 where %3 = %4").arg(QLatin1String(l.Table)).arg(c.Closed).arg(QLatin1String(l.Key)).arg(l.Document));
            ExecCommit(QStringLiteral("update %1 set %2 = %3 where %4 = %5")
                           .arg(QLatin1String(l.Lines), QLatin1String(l.Shipped), QLatin1String(c.Shipped), QLatin1String(l.Key))
                           .arg(l.Document));
            auto r = l.Report->Create(false);
            r->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
            r->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
            const QStringList rows = Printed(*r);
            const QStringList row = RowWith(rows, number);
            ASSERT_FALSE(row.isEmpty()) << number.toStdString() << "\n" << rows.join(u'\n').toStdString();
            EXPECT_TRUE(row.contains(QLatin1String(c.Text))) << row.join(u'|').toStdString();
            EXPECT_TRUE(TotalRows(rows).isEmpty()) << rows.join(u'\n').toStdString();
        }
    }
    // Both quotations on one day: the higher number first, no group band between them.
    ExecCommit(QStringLiteral("update QUOTATION set QUOTEDATE = '2026-03-10'"));
    auto r = Report<TNvxReportSalesQuotationList>(D(2026, 3, 10), D(2026, 3, 10));
    const QStringList rows = Printed(*r);
    const QStringList numbers = Rows(QStringLiteral("select QUOTENO from QUOTATION order by QUOTENO desc"));
    ASSERT_EQ(numbers.size(), 2);
    const int first = int(rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(QRegularExpression::escape(numbers[0])))));
    const int second = int(rows.indexOf(QRegularExpression(QStringLiteral(".*\\b%1\\b.*").arg(QRegularExpression::escape(numbers[1])))));
    ASSERT_GE(first, 0) << rows.join(u'\n').toStdString();
    EXPECT_EQ(second, first + 1) << rows.join(u'\n').toStdString();
    // The delivery order list keeps its grand total.
    auto d = Report<TNvxReportDeliveryOrderList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList doRows = Printed(*d);
    EXPECT_EQ(TotalRows(doRows).size(), 1) << doRows.join(u'\n').toStdString();
}

} // namespace
