#pragma once
// What the benches of generated reports share: the root of a definition laid out alike, its
// columns, the generator's statement of a report class's definition, and a main() that takes
// the rounds and the larger row count and registers the comparisons once the GUI side of Qt
// runs (the engine measures text).
#include "BenchMain.h"
#include "report/Report.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Heap.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The generator's statement of a definition with the report's two dates written in, and the
// places of its first used columns (COLUMNVALUE_n at index n - 1 of Places).
struct TGeneratedSql {
    QByteArray Sql;
    std::vector<unsigned> Places;
};

inline TGeneratedSql GeneratedSql(TIBDatabase* db, TIBTransaction* tr, const QByteArray& definition, int columns, const QString& from,
                                  const QString& to)
{
    TfrxReport report;
    TNvReportGenerator generator;
    generator.DefinitionDoc.LoadFromXml(definition);
    generator.Report = &report;
    generator.Database = db;
    generator.Transaction = tr;
    generator.BuildReport();
    TGeneratedSql g;
    QString sql = generator.SqlLines.join(QLatin1Char('\n'));
    sql.replace(QStringLiteral(":PARAMDATE1"), from).replace(QStringLiteral(":PARAMDATE2"), to);
    g.Sql = sql.toUtf8();
    for (int n = 1; n <= columns; ++n) {
        const QRegularExpression word(QStringLiteral("\\bCOLUMNVALUE_%1\\b").arg(n));
        const auto at = std::find_if(generator.SelectList.begin(), generator.SelectList.end(),
                                     [&](const QString& entry) { return word.match(entry).hasMatch(); });
        if (at == generator.SelectList.end())
            throw std::runtime_error("the generated statement has no COLUMNVALUE_" + std::to_string(n) + ": " + sql.toStdString());
        g.Places.push_back(unsigned(at - generator.SelectList.begin()));
    }
    return g;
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

// BENCH_REPORT_ROUNDS=<n> sets rounds; --rows=N the larger row count (at least smallRows).
inline int GeneratedReportBenchMain(int argc, char** argv, int& rounds, int& largeRows, int smallRows,
                                    const std::function<void()>& registerBenchmarks)
{
    ConfigureProcessHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS") > 0)
        rounds = qEnvironmentVariableIntValue("BENCH_REPORT_ROUNDS");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            largeRows = std::max(smallRows, std::atoi(argv[i] + 7));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
