// The selectable procedures that report definitions join as related tables, read over real
// invoice rows as a report's query joins them: the calendar labels of a date, the terms, due
// dates and ages of an invoice, the calculated-field row and the row count.
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "model/objects/NvObjReportQueries.h"
#include "model/NvObject.h"

using namespace testsupport;

class ReportProceduresTest : public CompanyTest {
protected:
    void Invoice(int id, const QString& date, const QString& terms)
    {
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, TERMSID) "
                                  "values (%1, 'SI-%1', %2, %3)")
                       .arg(id)
                       .arg(date, terms));
    }
};

TEST_F(ReportProceduresTest, CalendarLabelsOfEachInvoiceDate)
{
    // A range over a year end, a week reaching past either end of it, and a leap day.
    Invoice(1, "'2025-12-30'", "null");
    Invoice(2, "'2026-01-02'", "null");
    Invoice(3, "'2025-12-01'", "null");
    Invoice(4, "'2026-01-31'", "null");
    Invoice(5, "'2024-02-29'", "null");
    const QStringList rows = RowsOnFile(
        Company.Path(),
        "select I.INVOICENO, P.PROPERTYDATE, P.REPORTDATE, P.REPORTWEEK, P.REPORTPERIOD, P.REPORTQUARTER, "
        "P.REPORTYEAR, P.MONTHCOMP, P.QUARTERCOMP, P.VWEEK, P.VYEAR, P.VPERIOD, P.VQUARTER "
        "from ARINV I left join GET_PROPERTYOFTIME(I.INVOICEDATE, '2025-12-03', '2026-01-30') P "
        "on I.INVOICEDATE = P.PROPERTYDATE order by P.VYEAR, P.VPERIOD, P.PROPERTYDATE, I.INVOICENO");
    const QStringList expected{
        "SI-5|2024-02-29|29/02/2024|26/02/2024 - 03/03/2024|02/2024|Q1/2024|2024|02|Q1|202409|2024|2|1",
        // The range begins inside its week: the week is cut there for all of its dates.
        "SI-3|2025-12-01|01/12/2025|03/12/2025 - 07/12/2025|12/2025|Q4/2025|2025|12|Q4|202549|2025|12|4",
        // December sorts before the January of the next year; the week over the year end is the
        // first ISO week of 2026 for both of its dates.
        "SI-1|2025-12-30|30/12/2025|29/12/2025 - 04/01/2026|12/2025|Q4/2025|2025|12|Q4|202601|2025|12|4",
        "SI-2|2026-01-02|02/01/2026|29/12/2025 - 04/01/2026|01/2026|Q1/2026|2026|01|Q1|202601|2026|1|1",
        // The range ends inside its week.
        "SI-4|2026-01-31|31/01/2026|26/01/2026 - 30/01/2026|01/2026|Q1/2026|2026|01|Q1|202605|2026|1|1",
    };
    EXPECT_EQ(rows, expected);

    // Inside the range a week is cut at both ends of it.
    EXPECT_EQ(RowsOnFile(Company.Path(),
                         "select REPORTWEEK, VWEEK from GET_PROPERTYOFTIME('2026-01-29', '2026-01-28', '2026-01-30')"),
              QStringList{"28/01/2026 - 30/01/2026|202605"});
    // An empty date has no labels.
    EXPECT_EQ(RowsOnFile(Company.Path(), "select count(*) from GET_PROPERTYOFTIME(null, '2026-01-01', '2026-01-31')"),
              QStringList{"0"});
    // The week over the year end is one group for its dates of both years.
    EXPECT_EQ(RowsOnFile(Company.Path(),
                         "select count(distinct P.VWEEK) from ARINV I "
                         "left join GET_PROPERTYOFTIME(I.INVOICEDATE, null, null) P on P.PROPERTYDATE = I.INVOICEDATE"),
              QStringList{"4"});
}

TEST_F(ReportProceduresTest, TermsDueDatesAndAgesOfEachInvoice)
{
    ExecCommit("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (901, 'n30', 30, 0, '', 0)");
    ExecCommit("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (902, '2/10 n30', 30, 10, '2', 0)");
    ExecCommit("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (903, 'COD', 15, 5, '3', 1)");
    ExecCommit("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (904, 'Tanpa hari', null, null, null, null)");
    Invoice(1, "'2026-01-10'", "901"); // due 9 February: 20 days past due on 1 March
    Invoice(2, "'2026-02-20'", "902"); // due 22 March: not yet due
    Invoice(3, "'2026-02-01'", "903"); // cash on delivery: due on the invoice date
    Invoice(4, "'2026-02-27'", "904"); // no days: due on the invoice date
    Invoice(5, "'2026-03-01'", "999"); // terms since deleted: due on the invoice date
    Invoice(6, "'2026-02-09'", "901"); // due on the as-of date itself: not yet past due
    Invoice(7, "'2026-01-10'", "null"); // no terms: no row
    const QStringList rows = RowsOnFile(
        Company.Path(),
        "select I.INVOICENO, T.TERMID, T.TERMNAME, T.NETDAYS, T.DISCDAYS, T.DISCPC, T.COD, T.DUEDATE, "
        "T.DISCDUEDATE, T.AGEFRDUE, T.AGEFRINV from ARINV I "
        "left join GET_TERMSDUE(I.ARINVOICEID, I.INVOICEDATE, '2026-03-11', I.TERMSID) T on T.TERMID = I.TERMSID "
        "order by I.ARINVOICEID");
    const QStringList expected{
        "SI-1|901|n30|30|0||0|2026-02-09|<null>|30|60",
        "SI-2|902|2/10 n30|30|10|2|0|2026-03-22|2026-03-02|<null>|19",
        "SI-3|903|COD|15|5|3|1|2026-02-01|<null>|38|38",
        "SI-4|904|Tanpa hari|<null>|<null>|<null>|0|2026-02-27|<null>|12|12",
        "SI-5|999|<null>|<null>|<null>|<null>|<null>|2026-03-01|<null>|10|10",
        "SI-6|901|n30|30|0||0|2026-03-11|<null>|<null>|30",
        "SI-7|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>",
    };
    EXPECT_EQ(rows, expected);
    // On the due date itself an invoice is not yet past due; the day after it is one day.
    EXPECT_EQ(RowsOnFile(Company.Path(), "select AGEFRDUE, AGEFRINV from GET_TERMSDUE(1, '2026-01-10', '2026-02-09', 901)"),
              QStringList{"<null>|30"});
    EXPECT_EQ(RowsOnFile(Company.Path(), "select AGEFRDUE, AGEFRINV from GET_TERMSDUE(1, '2026-01-10', '2026-02-10', 901)"),
              QStringList{"1|31"});
}

TEST_F(ReportProceduresTest, CalculatedFieldsAndCountJoinEveryRowOnce)
{
    Invoice(1, "'2026-01-10'", "null");
    Invoice(2, "'2026-01-11'", "null");
    Invoice(3, "'2026-01-12'", "null");
    // Joined "ON 1=1" they neither multiply nor drop a row: three invoices count three.
    EXPECT_EQ(RowsOnFile(Company.Path(),
                         "select count(*), sum(DATA_COUNT.DATACOUNT), count(GET_REPORTCUSTOMFIELD.CUSTOMFIELD1), "
                         "count(GET_REPORTCUSTOMFIELD.CUSTOMFIELD10) from ARINV "
                         "left join GET_REPORTCUSTOMFIELD on 1=1 left join DATA_COUNT on 1=1"),
              QStringList{"3|3|0|0"});
}

// Every column the report framework's query objects offer is a column of the procedure they
// name, so a report built from their columns reads.
TEST_F(ReportProceduresTest, QueryObjectColumnsAreProcedureColumns)
{
    RegisterReportQueryObjects();
    for (const char* className : {"TNvObj_ReportCustomField", "TNvObjDataCountField", "TNvObjGet_TermsDue"}) {
        const TNvClassInfo* info = TRegisterObject::Instance().FindClass(QLatin1String(className));
        ASSERT_NE(info, nullptr) << className;
        auto object = info->Create();
        auto* query = dynamic_cast<TNvCustomObject*>(object.get());
        ASSERT_NE(query, nullptr) << className;
        const QStringList outputs = RowsOnFile(
            Company.Path(), QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS "
                                           "where RDB$PROCEDURE_NAME = '%1' and RDB$PARAMETER_TYPE = 1")
                                .arg(query->TableName()));
        ASSERT_FALSE(outputs.isEmpty()) << query->TableName().toStdString();
        QStringList columns{query->GetKeyFieldName()};
        for (int i = 1; i <= object->GetPropertyCount(); ++i)
            if (object->GetProperty(i) && !object->GetProperty(i)->FieldName().isEmpty())
                columns << object->GetProperty(i)->FieldName();
        for (const QString& c : columns)
            EXPECT_TRUE(outputs.contains(c)) << query->TableName().toStdString() << "." << c.toStdString();
    }
}
