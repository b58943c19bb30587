// The definitions and procedures under the ledger reports: preparing a definition again changes
// nothing; the ledger detail opened with handed-over filters lists an account without lines with
// its beginning balance; the procedures never give an empty side, never divide by zero nor
// overflow a rate, keep the opening balance whole when the dates come reversed, and the period
// labels sort by their numbers.
#include "LedgerReportsFixture.h"

#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "model/NvObject.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/ledger/LedgerReports.h"

#include <gtest/gtest.h>

using namespace ledgerreporttest;

namespace {

// A registered query object of that class, set up.
std::unique_ptr<TNvCustomObject> Make(const char* className)
{
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClass(QLatin1String(className));
    if (!cls || !cls->Factory)
        return nullptr;
    std::unique_ptr<TNvObject> o(cls->Factory());
    if (!o->Initialized())
        o->init();
    auto* c = dynamic_cast<TNvCustomObject*>(o.get());
    if (c)
        o.release();
    return std::unique_ptr<TNvCustomObject>(c);
}

} // namespace

class LedgerDefinitionTest : public LedgerReportsTest {
protected:
    void SetUp() override
    {
        LedgerReportsTest::SetUp();
        BuildCompany();
    }
};

TEST_F(LedgerDefinitionTest, PreparingTheSameDefinitionAgainDoublesNoFilterNorScript)
{
    std::vector<std::unique_ptr<TNvxReport>> reports;
    reports.push_back(Report<TNvxReportTrialBalance>(D(2026, 3, 1), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportTrialBalanceClassic>(D(2026, 3, 31), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportGLDetail>(D(2026, 3, 1), D(2026, 3, 31)));
    reports.push_back(Report<TNvxReportGLSummary>(D(2026, 3, 1), D(2026, 3, 31)));
    for (auto& r : reports) {
        const TRptNode root = r->Definition();
        r->PrepareRelatedTables(root);
        const QByteArray once = r->SaveDefinition();
        r->PrepareRelatedTables(root);
        r->PrepareRelatedTables(root);
        EXPECT_EQ(r->SaveDefinition(), once) << r->ClassName().toStdString();
        // And the report prints the same twice over.
        const QStringList first = Printed(*r);
        EXPECT_EQ(Printed(*r).mid(0, first.size() - 2), first.mid(0, first.size() - 2)) << r->ClassName().toStdString();
    }
    // The zero-balance filter follows the option both ways.
    auto& tb = reports[0];
    const TRptNode table = tb->Definition().Child("RELATEDTABLES").List("TABLE").Items(0);
    EXPECT_TRUE(table.Text("FIXEDFILTER").contains(QLatin1String("BASEDEBET<>0")));
    tb->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    tb->PrepareRelatedTables(tb->Definition());
    EXPECT_EQ(table.Text("FIXEDFILTER"), QStringLiteral("AND GLACCNT.ACCOUNTNAME IS NOT NULL "));
}

// A definition handed over with its dates the wrong way round (a stored or a drilled one) is
// refused when it is prepared, both dates named.
TEST_F(LedgerDefinitionTest, AHandedOverDefinitionWithReversedDatesIsRefusedWhenPrepared)
{
    std::vector<std::unique_ptr<TNvxReport>> reports;
    reports.push_back(Report<TNvxReportTrialBalance>(D(2026, 3, 31), D(2026, 3, 1)));
    reports.push_back(Report<TNvxReportGLDetail>(D(2026, 3, 31), D(2026, 3, 1)));
    reports.push_back(Report<TNvxReportGLSummary>(D(2026, 3, 31), D(2026, 3, 1)));
    for (auto& r : reports) {
        QString message;
        try {
            r->PrepareRelatedTables(r->Definition());
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Tanggal akhir 01/03/2026 lebih awal dari tanggal awal 31/03/2026.")) << r->ClassName().toStdString();
    }
    // An as-of report has one date only.
    auto classic = Report<TNvxReportTrialBalanceClassic>(D(2026, 3, 31), D(2026, 3, 1));
    EXPECT_NO_THROW(classic->PrepareRelatedTables(classic->Definition()));
}

TEST_F(LedgerDefinitionTest, LedgerDetailOpenedWithFiltersListsAnAccountWithoutLinesWithItsBeginningBalance)
{
    // Perlengkapan has its opening balance only: no line in March.
    auto plain = Report<TNvxReportGLDetail>(D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_TRUE(RowOf(Printed(*plain), QStringLiteral("1510")).isEmpty());
    auto drilled = ReportClassOf<TNvxReportGLDetail>().CreateBare();
    drilled->BuildDefinition();
    drilled->Definition().SetDate("PARAMDATE1", D(2026, 3, 1));
    drilled->Definition().SetDate("PARAMDATE2", D(2026, 3, 31));
    drilled->AssignReportFilters({QStringLiteral("GLACCNT.GLACCOUNT#LIKE#'1510'")});
    drilled->PrepareRelatedTables(drilled->Definition());
    EXPECT_FALSE(drilled->Definition().Flag("SHOWONLYWITHTRANS"));
    const QStringList rows = Printed(*drilled);
    const QStringList header = RowOf(rows, QStringLiteral("1510"));
    ASSERT_FALSE(header.isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(header.mid(header.size() - 2), (QStringList{QStringLiteral("1,250,000.25"), QStringLiteral("Dr")}));
    EXPECT_TRUE(RowOf(rows, QStringLiteral("1110")).isEmpty()) << rows.join(u'\n').toStdString();
}

TEST_F(LedgerDefinitionTest, TheProceduresGiveNoEmptySideNoDivisionByZeroAndNoOverflow)
{
    // A credit-only line has 0 on its debit side, and every line carries the beginning balance.
    EXPECT_EQ(Rows(QStringLiteral("select BDEBIT, BCREDIT, PDEBIT, PCREDIT, RATE, BEGBAL, STATUS_BEGBAL, SOURCETRANS from "
                                  "LOOKUP_GLDETIL('2100', '2026-03-01', '2026-03-31')")),
              (QStringList{QStringLiteral("0:425000.5:0:425000.5:1:-4000000:Cr:GLJV"),
                           QStringLiteral("1000000:0:1000000:0:1:-4000000:Cr:GLJV")}));
    // Amounts whose rate would be a division by zero or would not fit give no rate.
    const struct {
        const char* Base;
        const char* Prime;
        const char* Rate;
    } lines[] = {{"5000000000", "0", "null"},
                 {"5000000000", "0.0001", "50000000000000"},
                 {"900000000000000", "0.0001", "null"},
                 {"5000000000", "333333.3333", "15000"},
                 {"-922337203685.4775", "-61489146.9124", "15000"},
                 {"-1", "3", "-0.3333"},
                 {"2", "3", "0.6667"},
                 {"0.0001", "-0.0002", "-0.5"}};
    int id = 900;
    for (const auto& l : lines) {
        ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                  "BASEAMOUNT, PRIMEAMOUNT) values (%1, 0, '1120', 2026, 5, 'GL', 'JV', '2026-05-0%2', %3, %4)")
                       .arg(id).arg(id - 899).arg(QLatin1String(l.Base), QLatin1String(l.Prime)));
        ++id;
    }
    QStringList expected;
    for (const auto& l : lines)
        expected << QLatin1String(l.Rate);
    EXPECT_EQ(Rows(QStringLiteral("select RATE from LOOKUP_GLDETIL('1120', '2026-05-01', '2026-05-31')")), expected);
    // An account without lines in the range: one row without a date, carrying its balance.
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE, BDEBIT, BEGBAL from LOOKUP_GLDETIL('1510', '2026-03-01', '2026-03-31')")),
              QStringList{QStringLiteral("null:null:1250000.25")});
    // The summary's own lines or its subtree; the trial balance keeps the whole opening when the
    // dates come the wrong way round.
    EXPECT_EQ(Rows(QStringLiteral("select BEGBAL, CHANGEDEBIT, CHANGEKREDIT, NETCHANGE, ENDBAL from GET_CHANGESALDO('1100', '2026-03-01', '2026-03-31', 1)")),
              QStringList{QStringLiteral("32000000.5:10500000.75:2500000:8000000.75:40000001.25")});
    EXPECT_EQ(Rows(QStringLiteral("select BEGBAL, CHANGEDEBIT, ENDBAL from GET_CHANGESALDO('1100', '2026-03-01', '2026-03-31', 0)")),
              QStringList{QStringLiteral("0:0:0")});
    EXPECT_EQ(Rows(QStringLiteral("select BASEDEBET, ACCDEBET, ACCKREDIT from VIEW_TRIALBALANCE('1110', '2026-04-30', '2026-03-01')")),
              QStringList{QStringLiteral("18999500.75:0:0")});
    EXPECT_EQ(Rows(QStringLiteral("select STRINGFIELD, PKFIELD from BLANKSTRINGFIELD")), QStringList{QStringLiteral(":1")});
}

TEST_F(LedgerDefinitionTest, ThePeriodLabelsAndTheBalanceObjectAreFoundByTheirProcedures)
{
    auto time = Make("TNvObjGet_PropertyofTime");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->GetTableName(), QStringLiteral("GET_PROPERTYOFTIME"));
    EXPECT_EQ(time->GetKeyFieldName(), QStringLiteral("PROPERTYDATE"));
    QStringList columns;
    for (int i = 1; i <= time->GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = time->GetProperty(i); p && !p->Caption().isEmpty())
            columns << p->FieldName() + QLatin1Char('=') + p->Caption() + QLatin1Char('=') + p->GroupExpression();
    EXPECT_EQ(columns, (QStringList{QStringLiteral("REPORTDATE=Tanggal=TABLENAME.PROPERTYDATE"),
                                    QStringLiteral("REPORTWEEK=Minggu=TABLENAME.PROPERTYDATE"),
                                    QStringLiteral("REPORTPERIOD=Bulan=TABLENAME.VYEAR, TABLENAME.VPERIOD"),
                                    QStringLiteral("REPORTQUARTER=Kuartal=TABLENAME.VYEAR, TABLENAME.VQUARTER"),
                                    QStringLiteral("REPORTYEAR=Tahun=TABLENAME.VYEAR"),
                                    QStringLiteral("MONTHCOMP=Perbandingan Bulan=TABLENAME.VPERIOD"),
                                    QStringLiteral("QUARTERCOMP=Perbandingan Kuartal=TABLENAME.VQUARTER")}));
    auto saldo = Make("TNvObjGet_SaldoAccount");
    ASSERT_TRUE(saldo);
    EXPECT_EQ(saldo->GetTableName(), QStringLiteral("GET_SALDOACCOUNT"));
    // Every column the objects name is a column of their procedure.
    for (const char* cls : {"TNvObjView_TrialBalance", "TNvObjView_TrialBalance_Classic", "TNvObjGLACCOUNT_INDENTED_VER3",
                            "TNvObjLookup_GLDetail", "TNvObjBlankStringField", "TNvObjGet_ChangeSaldo", "TNvObjGet_PropertyofTime",
                            "TNvObjGet_SaldoAccount"}) {
        auto o = Make(cls);
        ASSERT_TRUE(o) << cls;
        const QStringList outputs = Rows(QStringLiteral("select trim(RDB$PARAMETER_NAME) from RDB$PROCEDURE_PARAMETERS where "
                                                        "RDB$PROCEDURE_NAME = '%1' and RDB$PARAMETER_TYPE = 1").arg(o->GetTableName()));
        EXPECT_TRUE(outputs.contains(o->GetKeyFieldName())) << cls;
        for (int i = 1; i <= o->GetPropertyCount(); ++i)
            if (TNvObjectProperty* p = o->GetProperty(i); p && !p->FieldName().isEmpty())
                EXPECT_TRUE(outputs.contains(p->FieldName())) << cls << ' ' << p->FieldName().toStdString();
    }
}
