#pragma once
// What the benches of generated reports share: the company with its clerk signed in, the
// report class's definition, the root of a definition laid out alike, its columns, the
// generator's statement of a definition, the raw side's reading, the timing of both sides, and
// a main() that takes the rounds and the larger row count and registers the comparisons once the
// GUI side of Qt runs (the engine measures text).
#include "BenchMain.h"
#include "ReportBench.h"
#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "core/UserPrivilage.h"
#include "report/Report.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Heap.h"

#include <QtCore/QStringList>
#include <memory>

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

// The generator's statement of a definition as it builds it: the text (parameters unbound) and
// its select list.
struct TGeneratorStatement {
    QString Sql;
    QStringList SelectList;
};

inline TGeneratorStatement GeneratorStatement(TIBDatabase* db, TIBTransaction* tr, const QByteArray& definition)
{
    TfrxReport report;
    TNvReportGenerator generator;
    generator.DefinitionDoc.LoadFromXml(definition);
    generator.Report = &report;
    generator.Database = db;
    generator.Transaction = tr;
    generator.BuildReport();
    return {generator.SqlLines.join(QLatin1Char('\n')), generator.SelectList};
}

// The generator's statement of a definition with the report's two dates written in, and the
// places of the used columns asked for (COLUMNVALUE_n of the n-th number at that index of Places).
struct TGeneratedSql {
    QByteArray Sql;
    std::vector<unsigned> Places;
};

inline TGeneratedSql GeneratedSql(TIBDatabase* db, TIBTransaction* tr, const QByteArray& definition, const std::vector<int>& columns,
                                  const QString& from, const QString& to)
{
    const TGeneratorStatement built = GeneratorStatement(db, tr, definition);
    TGeneratedSql g;
    QString sql = built.Sql;
    sql.replace(QStringLiteral(":PARAMDATE1"), from).replace(QStringLiteral(":PARAMDATE2"), to);
    g.Sql = sql.toUtf8();
    for (const int n : columns) {
        const QRegularExpression word(QStringLiteral("\\bCOLUMNVALUE_%1\\b").arg(n));
        const auto at = std::find_if(built.SelectList.begin(), built.SelectList.end(),
                                     [&](const QString& entry) { return word.match(entry).hasMatch(); });
        if (at == built.SelectList.end())
            throw std::runtime_error("the generated statement has no COLUMNVALUE_" + std::to_string(n) + ": " + sql.toStdString());
        g.Places.push_back(unsigned(at - built.SelectList.begin()));
    }
    return g;
}

// The same with the first used columns (COLUMNVALUE_n at index n - 1 of Places).
inline TGeneratedSql GeneratedSql(TIBDatabase* db, TIBTransaction* tr, const QByteArray& definition, int columns, const QString& from,
                                  const QString& to)
{
    std::vector<int> first;
    for (int n = 1; n <= columns; ++n)
        first.push_back(n);
    return GeneratedSql(db, tr, definition, first, from, to);
}

// A bench company whose clerk, user 1 (the set-up writes the user with the rights the reports
// ask), signs in through the program's own database module once the rows are committed.
struct TGeneratedReportCompany : TReportBenchCompany {
    std::unique_ptr<TdmDatabase> Dm;

    // The company row with its fiscal year starting in January of the year, the home currency
    // and the clerk, user 1, holding the report right named by its USERS column.
    void WriteCompanyAndClerk(TIBSQL& q, int fiscalYear, const char* rightColumn)
    {
        ExecSQLValues(q, QStringLiteral("update or insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) "
                                        "values (1, 1, %1, 1, '%1-01-01') matching (COMPANYNO)")
                             .arg(fiscalYear));
        ExecSQLValues(q, QStringLiteral("update or insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values "
                                        "(1, 'IDR', 1, 0) matching (CURRENCYID)"));
        ExecSQLValues(q, QStringLiteral("update or insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD, %1) values (1, 'CLERK', 2, "
                                        "'', 1) matching (USERID)")
                             .arg(QLatin1String(rightColumn)));
    }

    // A chart of parents with children detail accounts each, its tree bounds kept, and rows
    // postings on the detail accounts over 2024; the clerk who opens the ledger reports, with the
    // rights they ask, signed in.
    void WriteLedgerChartAndPostings(int rows, int parents, int children)
    {
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    RunStatementWithoutParams(q, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE P INTEGER = 0; DECLARE C INTEGER; DECLARE L INTEGER = 1; DECLARE ACC VARCHAR(30); BEGIN "
        "WHILE (P < %1) DO BEGIN ACC = LPAD(P, 3, '0') || '0000'; "
        "INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, FIRSTPARENTACCOUNT, INDENTLEVEL, LFT, RGT) VALUES "
        "(:ACC, 'Group ' || :P, 19, :ACC, 0, :L, :L + 2 * %2 + 1); C = 0; "
        "WHILE (C < %2) DO BEGIN INSERT INTO GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, SUBACCOUNT, "
        "FIRSTPARENTACCOUNT, INDENTLEVEL, LFT, RGT) VALUES (LPAD(:P, 3, '0') || LPAD(:C + 1, 4, '0'), 'Account ' || :P || '-' || :C, "
        "19, :ACC, 1, :ACC, 1, :L + 1 + 2 * :C, :L + 2 + 2 * :C); C = C + 1; END "
        "L = L + 2 * %2 + 2; P = P + 1; END END")
                                         .arg(parents)
                                         .arg(children));
    RunStatementWithoutParams(q, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
        "INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
        "PRIMEAMOUNT, TRANSDESCRIPTION) VALUES (:I, 0, LPAD(MOD(:I * 7919, %2), 3, '0') || LPAD(MOD(:I * 31, %3) + 1, 4, '0'), "
        "2024, MOD(:I, 12) + 1, 'GJ', 'JV', DATEADD(MOD(:I, 360) DAY TO DATE '2024-01-01'), "
        "(MOD(:I * 31, 20001) - 10000) * 123.4567, (MOD(:I * 31, 20001) - 10000) * 123.4567, 'Posting ' || :I); "
        "I = I + 1; END END")
                                         .arg(rows)
                                         .arg(parents)
                                         .arg(children));
    // The clerk who opens the reports, with the rights they ask.
    RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, FINANCIALREPORTR, JVR) "
                                                "values (1, 'BENCH', 2, 1, 1)"));
        SignInClerk();
    }

    // The triggers off while write writes its rows, which are then committed; on again after.
    void WithTriggersOff(TIBSQL& q, std::initializer_list<const char*> triggers, const std::function<void()>& write)
    {
        for (const char* t : triggers)
            RunStatementWithoutParams(q, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(QLatin1String(t)));
        Tr->Commit();
        Tr->StartTransaction();
        write();
        Tr->Commit();
        Tr->StartTransaction();
        for (const char* t : triggers)
            RunStatementWithoutParams(q, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(QLatin1String(t)));
    }

    void SignInClerk()
    {
        Tr->Commit();
        Tr->StartTransaction();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
    }
};

// The definition of the report class with the two dates, as the program builds it; adjust sets
// the report's other choices.
template <class T>
QByteArray ReportClassDefinition(TDateTime from, TDateTime to, const std::function<void(const TRptNode&)>& adjust = {})
{
    auto r = ReportClassOf<T>().Create(false);
    r->Definition().SetDate("PARAMDATE1", from);
    r->Definition().SetDate("PARAMDATE2", to);
    if (adjust)
        adjust(r->Definition());
    return r->SaveDefinition();
}

// The generator's statement read as the program reads it, through the company connection's
// statement object (the report's filter values bound as the program binds them), every row
// handed to the reader.
template <class Reader>
void ReadProgramRows(TGeneratedReportCompany& c, const QByteArray& sql, const QStringList& filterValues, Reader&& reader)
{
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(c.Tr.get());
    q.SetSQLText(QString::fromUtf8(sql));
    for (int i = 0; i < filterValues.size(); ++i)
        q.ParamByName(QStringLiteral("FILTERVALUE_%1").arg(i + 1)).SetAsString(filterValues[i]);
    q.ExecQuery();
    while (!q.Eof()) {
        reader(q);
        q.Next();
    }
    q.Close();
}

template <class Reader>
void ReadProgramRows(TGeneratedReportCompany& c, const QByteArray& sql, Reader&& reader)
{
    ReadProgramRows(c, sql, QStringList(), std::forward<Reader>(reader));
}

// Reads the statement in a read-only run of its own, handing every row to the reader.
template <class Reader>
void ReadRawRows(TIBDatabase& db, const QByteArray& sql, Reader&& reader)
{
    TRawReadRun run(db.Handle());
    TRawSelect s(db.Handle(), run.Tr.Handle(), sql);
    s.Open(run.Tr.Handle());
    while (s.Next())
        reader(s);
    s.Close();
    run.Tr.Commit();
}

// Sides of a comparison that count the rows they read into sink: a raw statement through the
// client library's object API, a statement through the program's statement object, and the
// generator's statement of the definition, built each round (the dates written in, the used
// columns asked for) and read through the program's statement object.
inline TBenchSide RawRowsSide(const char* name, TIBDatabase& db, const QByteArray& sql, size_t& sink)
{
    return {name, nullptr, [&db, sql, &sink] { ReadRawRows(db, sql, [&](TRawSelect&) { ++sink; }); }};
}

inline TBenchSide ProgramRowsSide(const char* name, TGeneratedReportCompany& c, const QByteArray& sql, size_t& sink)
{
    return {name, nullptr, [&c, sql, &sink] { ReadProgramRows(c, sql, [&](TIBSQL&) { ++sink; }); }};
}

inline TBenchSide GeneratorRowsSide(TGeneratedReportCompany& c, const QByteArray& definition, const std::vector<int>& columns,
                                    const QString& from, const QString& to, size_t& sink)
{
    return {"generator's statement", nullptr, [&c, definition, columns, from, to, &sink] {
                const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), definition, columns, from, to);
                ReadProgramRows(c, g.Sql, [&](TIBSQL&) { ++sink; });
            }};
}

inline TBenchSide GeneratorRowsSide(TGeneratedReportCompany& c, const QByteArray& definition, int columns, const QString& from,
                                    const QString& to, size_t& sink)
{
    return {"generator's statement", nullptr, [&c, definition, columns, from, to, &sink] {
                const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), definition, columns, from, to);
                ReadProgramRows(c, g.Sql, [&](TIBSQL&) { ++sink; });
            }};
}

// Times the raw side against the generator's side, both reading the same figures; what each
// returns is kept from the optimiser.
inline void TimeBothSides(benchmark::State& state, const char* what, const char* raw, const std::function<size_t()>& rawSide,
                          const std::function<size_t()>& generatorSide, int rounds)
{
    size_t sink = 0;
    RunAlternating(state, what, {raw, nullptr, [&] { sink += rawSide(); }},
                   {"generator's statement", nullptr, [&] { sink += generatorSide(); }}, rounds);
    benchmark::DoNotOptimize(sink);
}

// A comparison that runs once, in milliseconds (its rounds are its own).
inline void RegisterComparison(const char* name, const std::function<void(benchmark::State&)>& run)
{
    benchmark::RegisterBenchmark(name, run)->Iterations(1)->Unit(benchmark::kMillisecond);
}

// A definition with margins, A4 paper, negative amounts in brackets and red.
inline TReportDefinition BenchDefinition()
{
    TReportDefinition def;
    const TRptNode r = def.Root();
    for (const char* m : {"LEFTMARGIN", "TOPMARGIN", "RIGHTMARGIN", "BOTTOMMARGIN"})
        r.SetInteger(m, 10);
    r.SetInteger("PAPERSIZE", 9);
    r.SetInteger("NEGATIFNUMOPTION", 2);
    r.SetFlag("NEGATIFPRINTINRED", true);
    return def;
}

inline TRptNode BenchColumn(TReportDefinition& def, const char* alias, const char* title, int dataType, int width, bool visible = true)
{
    TRptNode c = def.Root().Child("USEDCOLUMNS").List("COLUMN").AddColumn(QLatin1String(alias));
    c.SetText("TITLE", QLatin1String(title));
    c.SetInteger("DATATYPE", dataType);
    c.SetInteger("WIDTH", width);
    c.SetFlag("VISIBLEONVIEW", visible);
    return c;
}

// BENCH_REPORT_ROUNDS=<n> sets rounds; --rows=N the larger row count (at least smallRows, but
// for the check).
inline int GeneratedReportBenchMain(int argc, char** argv, int& rounds, int& largeRows, int smallRows,
                                    const std::function<void()>& registerBenchmarks)
{
    ConfigureProcessHeap();
    BenchTakeCheckFlag(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") > 0)
        rounds = qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            largeRows = std::max(BenchCheckMode() ? 100 : smallRows, std::atoi(argv[i] + 7));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    return BenchRunSpecified();
}
