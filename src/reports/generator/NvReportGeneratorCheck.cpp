// What the generator holds a definition to before it writes a statement: every used column is a
// field of one of the report's tables (or a column the catalog offers), the joins and filters of
// columns read only the report's tables, and the statement stays within what the database takes
// in one statement. A refusal says what to change; nothing reaches the database before it. Once
// the statement is written, and before the report runs it, each column's kind is held to the
// values the statement yields for it.
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/framework/ReportTables.h"

#include <QtCore/QRegularExpression>

#include <ibase.h>
#include <memory>

using namespace NvReportGeneratorDetail;

namespace {

// TABLE.FIELD, each a plain name.
bool GenCheckIsColumnName(const QString& name)
{
    static const QRegularExpression column(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*\.[A-Za-z_][A-Za-z0-9_$]*\z)"));
    return column.match(name).hasMatch();
}

// The number of tables a FROM or JOIN text brings into the statement: one for a FROM entry, one
// per JOIN outside quoted texts.
int GenCheckJoinCount(const QString& text)
{
    static const QRegularExpression join(QStringLiteral(R"(\bJOIN\b)"), QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    bool inText = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\'')
            continue;
        if (!inText) {
            auto it = join.globalMatch(QStringView(text).mid(from, i - from));
            while (it.hasNext()) {
                it.next();
                ++n;
            }
        }
        inText = !inText;
        from = i + 1;
    }
    return n;
}

} // namespace

const QSet<QString>& TNvReportGenerator::FieldsOf(const QString& tableName)
{
    const QString key = tableName.trimmed().toUpper();
    auto found = FFields.find(key);
    if (found == FFields.end()) {
        const QStringList names = SelectNames(Database, Transaction,
                                              QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? "
                                                             "UNION ALL SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS "
                                                             "WHERE RDB$PROCEDURE_NAME = ? AND RDB$PARAMETER_TYPE = 1"),
                                              {key, key});
        QSet<QString> fields;
        for (const QString& n : names)
            fields.insert(n.toUpper());
        found = FFields.insert(key, fields);
    }
    return found.value();
}

void TNvReportGenerator::CheckColumns()
{
    namespace Txt = ReportFrameworkText;
    const QStringList tables = ReportReadableTables(FDefinition, Database, Transaction);
    // The related tables under their aliases and names.
    QHash<QString, QString> tableOf;
    const TRptList related = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0, n = related.Count(); i < n; ++i) {
        const TRptNode t = related[i];
        const QString name = t.Text("TABLENAME").trimmed().toUpper();
        tableOf.insert(name, name);
        if (!t.Text("ALIASTABLENAME").trimmed().isEmpty())
            tableOf.insert(t.Text("ALIASTABLENAME").trimmed().toUpper(), name);
    }
    QSet<QString> body;
    for (const QString& b : BodyColumnNames)
        if (!b.isEmpty())
            body.insert(b.toUpper());
    const TRptList cols = UsedColumns().List("COLUMN");
    for (TRptNode c = cols.First(); c; c = cols.Next(c)) {
        const QString alias = c.Text("ALIASNAME");
        // A column the catalog offers is read as the catalog says, with its own joins.
        if (!body.contains(alias.toUpper())) {
            const QString table = TablePart(alias).toUpper();
            if (!GenCheckIsColumnName(alias) || !tableOf.contains(table))
                throw EReportGeneratorError(Txt::COLUMN_NO_TABLE.Text().arg(alias, TablePart(alias).isEmpty() ? alias : TablePart(alias)));
            const QSet<QString>& fields = FieldsOf(tableOf.value(table));
            const QString field = alias.mid(alias.indexOf(u'.') + 1).toUpper();
            if (!fields.contains(field))
                throw EReportGeneratorError(Txt::UNKNOWN_COLUMN.Text().arg(alias, tableOf.value(table), field));
            for (const char* j : {"JOINPARENTTABLE", "JOINTABLE"}) {
                const QString foreign = ForeignTableInText(c.Text(j), tables);
                if (!foreign.isEmpty())
                    throw EReportGeneratorError(Txt::TEXT_READS_TABLE.Text().arg(c.Text(j), alias, foreign));
            }
        }
        // The record key read with the column is a column's name; the analysis order reads
        // only the report's tables.
        if (const QString key = c.Text("ALIASPRIMARYFIELD").trimmed(); !key.isEmpty() && !GenCheckIsColumnName(key))
            throw EReportGeneratorError(Txt::COLUMN_NO_TABLE.Text().arg(key, TablePart(key).isEmpty() ? key : TablePart(key)));
        if (const QString foreign = ForeignTableInText(c.Text("ORDERFIELDANALYSISREPORT"), tables); !foreign.isEmpty())
            throw EReportGeneratorError(Txt::TEXT_READS_TABLE.Text().arg(c.Text("ORDERFIELDANALYSISREPORT"), alias, foreign));
        for (const QString& l : c.List("FILTERS").Lines()) {
            const QString foreign = ForeignTableInText(l, tables);
            if (!foreign.isEmpty())
                throw EReportGeneratorError(Txt::TEXT_READS_TABLE.Text().arg(l, alias, foreign));
        }
    }
    const int groups = FDefinition.Child("REPORTGROUPS").List("GROUP").Count();
    if (groups > MaxSortItems)
        throw EReportGeneratorError(Txt::TOO_MANY_GROUPS.Text().arg(groups).arg(MaxSortItems));
}

void TNvReportGenerator::CheckStatementSize()
{
    namespace Txt = ReportFrameworkText;
    int sorts = int(OrderList.size());
    int statementTables = 0;
    const TRptList related = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0, n = related.Count(); i < n; ++i) {
        const QString order = related[i].Text("FIXEDORDER");
        if (!order.trimmed().isEmpty())
            sorts += int(order.split(u',').size());
    }
    for (int i = 0; i < TableList.size(); ++i)
        statementTables += i == 0 ? 1 + GenCheckJoinCount(TableList[i]) : std::max(1, GenCheckJoinCount(TableList[i]));
    if (sorts > MaxSortItems)
        throw EReportGeneratorError(Txt::TOO_MANY_SORTS.Text().arg(sorts).arg(MaxSortItems));
    if (GroupList.size() > MaxGroupItems)
        throw EReportGeneratorError(Txt::TOO_MANY_GROUPED.Text().arg(GroupList.size()).arg(MaxGroupItems));
    if (statementTables > MaxStatementTables)
        throw EReportGeneratorError(Txt::TOO_MANY_TABLES.Text().arg(statementTables).arg(MaxStatementTables));
    // A distinct select compares its rows by every select entry: the first entry beyond what the
    // database compares is named.
    if (FDefinition.Integer("SQLSELECTTYPE") != 0 && SelectList.size() > MaxDistinctItems) {
        QString entry = SelectList[MaxDistinctItems].trimmed();
        if (entry.endsWith(u','))
            entry.chop(1);
        static const QRegularExpression named(QStringLiteral(R"(^(.*\S)\s+(COLUMNVALUE|PRIMARYKEYVALUE)_(\d+)$)"));
        const QRegularExpressionMatch m = named.match(entry);
        QString title, alias = m.hasMatch() ? m.captured(1) : entry;
        if (m.hasMatch() && m.captured(2) == QLatin1String("COLUMNVALUE")) {
            const TRptList cols = UsedColumns().List("COLUMN");
            const int n = m.captured(3).toInt();
            if (n >= 1 && n <= cols.Count())
                title = cols[n - 1].Text("TITLE");
        }
        throw EReportGeneratorError(Txt::TOO_MANY_DISTINCT.Text()
                                        .arg(SelectList.size())
                                        .arg(MaxDistinctItems)
                                        .arg(title.trimmed().isEmpty() ? alias : title, alias));
    }
}

void TNvReportGenerator::CheckColumnTypes()
{
    namespace Txt = ReportFrameworkText;
    if (SqlLines.isEmpty())
        return;
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    if (!db)
        return;
    TIBTransaction* tr = Transaction ? Transaction : (FSnapshot && FSnapshot->InTransaction() ? FSnapshot.get() : nullptr);
    // Without a transaction of the run the statement is prepared in one of its own.
    std::unique_ptr<TIBTransaction> own;
    if (!tr) {
        own = std::make_unique<TIBTransaction>();
        own->Params() << QStringLiteral("read") << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        own->SetDefaultDatabase(db);
        own->StartTransaction();
        tr = own.get();
    }
    const std::vector<TRptNode> cols = NodesOf(UsedColumns().List("COLUMN"));
    static const QRegularExpression columnValue(QStringLiteral(R"(^COLUMNVALUE_(\d+)$)"), QRegularExpression::CaseInsensitiveOption);
    // Each column's field type held to its kind, and a value the statement sums to a number.
    const auto check = [&](const TIBSQL& q, bool summed) {
        for (int i = 0; i < q.FieldCount(); ++i) {
            const TIBSQLField& f = q.Fields(i);
            const QRegularExpressionMatch m = columnValue.match(f.Name());
            const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
            if (n < 1 || n > int(cols.size()))
                continue;
            const TRptNode c = cols[size_t(n - 1)];
            const int kind = c.Integer("DATATYPE");
            // Texts (memo texts too) and other binary values are no dates or amounts; a truth
            // value is no date either. Numbers are read as a date's day count, as the report does.
            const bool text = f.SQLType() == SQL_TEXT || f.SQLType() == SQL_VARYING || f.SQLType() == SQL_BLOB;
            const bool truth = f.SQLType() == SQL_BOOLEAN;
            const QString alias = c.Text("ALIASNAME");
            const QString title = c.Text("TITLE").trimmed().isEmpty() ? alias : c.Text("TITLE");
            if (summed && text)
                throw EReportGeneratorError(Txt::COLUMN_SUMMED_TEXT.Text().arg(title, alias));
            if ((kind == 3 || kind == 4) && (text || truth))
                throw EReportGeneratorError(Txt::COLUMN_NOT_DATE.Text().arg(title, alias));
            if (kind == 2 && text)
                throw EReportGeneratorError(Txt::COLUMN_NOT_AMOUNT.Text().arg(title, alias));
        }
    };
    // The data fields an analysis sums in the statement: the database refuses the sum of a text
    // before the statement could tell what the column holds, so they are first read unsummed
    // from the statement's tables, without a row.
    const int from = int(SqlLines.indexOf(QStringLiteral("FROM")));
    int where = from;
    while (where >= 0 && where < SqlLines.size() && !SqlLines[where].startsWith(QLatin1String("WHERE ")))
        ++where;
    static const QRegularExpression sum(QStringLiteral(R"(^SUM\((.+)\)\s+(COLUMNVALUE_\d+),?$)"));
    QStringList summed;
    for (int i = 1; i < from; ++i) {
        const QRegularExpressionMatch m = sum.match(SqlLines[i].trimmed());
        if (m.hasMatch())
            summed << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    if (!summed.isEmpty() && where < SqlLines.size()) {
        TIBSQL unsummed;
        unsummed.SetDatabase(db);
        unsummed.SetTransaction(tr);
        unsummed.SetSQLText(QStringLiteral("SELECT\n") + summed.join(QStringLiteral(",\n")) + QStringLiteral("\nFROM\n") +
                            SqlLines.mid(from + 1, where - from - 1).join(QLatin1Char('\n')) + QStringLiteral("\nWHERE 1=0"));
        unsummed.Prepare();
        check(unsummed, true);
    }
    // The report's query prepares the same text on the same connection and finds it prepared.
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(tr);
    q.SetSQLText(SqlLines.join(QLatin1Char('\n')));
    q.Prepare();
    check(q, false);
    if (own)
        own->Commit();
}
