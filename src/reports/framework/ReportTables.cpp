#include "reports/framework/ReportTables.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"

#include <memory>

namespace {

// The table that holds the users' names and password hashes: no report reads it.
const QString SignInTable = QStringLiteral("USERS");

void RptTablesOfDefinition(const TRptNode& root, QStringList& tables)
{
    const TRptList list = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0, n = list.Count(); i < n; ++i) {
        const QString name = list[i].Text("TABLENAME").trimmed();
        if (!name.isEmpty() && !IsReportTable(tables, name))
            tables << name;
    }
}

// The tables and selectable procedures of the company database, the system's and the sign-in
// table left out.
QStringList RptCompanyTables(TIBDatabase* db, TIBTransaction* tr)
{
    QStringList t = SelectNames(db, tr,
                                QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                               "UNION ALL SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES "
                                               "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"),
                                {});
    t.removeIf([](const QString& name) { return name.compare(SignInTable, Qt::CaseInsensitive) == 0; });
    return t;
}

bool RptIsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

} // namespace

bool IsReportTable(const QStringList& tables, const QString& name)
{
    return tables.contains(name.trimmed(), Qt::CaseInsensitive);
}

QStringList SelectNames(TIBDatabase* db, TIBTransaction* tr, const QString& sql, const QStringList& params)
{
    if (!db)
        db = GetIBDatabase();
    if (db && !tr)
        tr = db->DefaultTransaction();
    QStringList names;
    if (!db)
        return names;
    // A connection without a transaction of its own reads in one of its own.
    std::unique_ptr<TIBTransaction> own;
    if (!tr) {
        own = std::make_unique<TIBTransaction>();
        own->Params() << QStringLiteral("read") << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        own->SetDefaultDatabase(db);
        tr = own.get();
    }
    const bool started = !tr->InTransaction();
    if (started)
        tr->StartTransaction();
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(tr);
    q.SetSQLText(sql);
    for (int i = 0; i < params.size(); ++i)
        q.Params(i).SetAsString(params[i]);
    q.ExecQuery();
    while (!q.Eof()) {
        names << q.Fields(0).AsString().trimmed();
        q.Next();
    }
    q.Close();
    if (started)
        tr->Commit();
    return names;
}

QStringList ReportTableList(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(root.Text("REPORTCLASSNAME"));
    if (!cls || cls->ClassName == TNvxReportGeneric::StaticClassName())
        return RptCompanyTables(db, tr);
    QStringList tables;
    // The class's own definition, built as when the report is opened from the index.
    std::unique_ptr<TNvxReport> own = cls->New();
    own->RightsMode = 1;
    own->BuildDefinition();
    own->PrepareRelatedTables(own->Definition());
    RptTablesOfDefinition(own->Definition(), tables);
    // The tables the class adds to this definition when it is built (per warehouse, per period).
    TReportDefinition copy;
    copy.Document() = root.Element().ownerDocument().cloneNode(true).toDocument();
    const TRptNode copyRoot = copy.Root();
    QStringList before;
    RptTablesOfDefinition(copyRoot, before);
    std::unique_ptr<TNvxReport> builder = cls->New();
    builder->PrepareRelatedTables(copyRoot);
    const TRptList list = copyRoot.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0, n = list.Count(); i < n; ++i) {
        const QString name = list[i].Text("TABLENAME").trimmed();
        if (i >= before.size() && !name.isEmpty() && !IsReportTable(tables, name))
            tables << name;
    }
    tables.removeAll(SignInTable);
    return tables;
}

QString ForeignTableInText(const QString& text, const QStringList& tables)
{
    // Words outside quoted texts; behind FROM or JOIN (and behind a comma of a FROM list) stands
    // the name of a table.
    enum class Expect { Nothing, Table, AliasOrComma };
    Expect expect = Expect::Nothing;
    bool fromList = false;
    int depth = 0, fromDepth = -1;
    for (int i = 0; i < text.size();) {
        const QChar ch = text[i];
        if (ch == u'\'' || ch == u'"') {
            const int close = int(text.indexOf(ch, i + 1));
            if (expect == Expect::Table && ch == u'"')
                return text.mid(i, close < 0 ? -1 : close - i + 1);
            i = close < 0 ? int(text.size()) : close + 1;
            if (expect == Expect::AliasOrComma)
                expect = Expect::Nothing;
            continue;
        }
        if (RptIsWordChar(ch)) {
            int j = i;
            while (j < text.size() && RptIsWordChar(text[j]))
                ++j;
            const QString word = text.mid(i, j - i);
            i = j;
            if (expect == Expect::Table) {
                if (!IsReportTable(tables, word))
                    return word;
                expect = Expect::AliasOrComma;
                continue;
            }
            const bool from = word.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0;
            const bool join = word.compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0;
            if (from || join) {
                expect = Expect::Table;
                fromList = from;
                fromDepth = depth;
            } else if (expect == Expect::AliasOrComma) {
                // The table's alias; a keyword ends the FROM list.
                static const QStringList ends{QStringLiteral("WHERE"), QStringLiteral("ON"), QStringLiteral("GROUP"),
                                              QStringLiteral("ORDER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"),
                                              QStringLiteral("INNER"), QStringLiteral("FULL"), QStringLiteral("OUTER"),
                                              QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("UNION"),
                                              QStringLiteral("PLAN"), QStringLiteral("ROWS"), QStringLiteral("HAVING")};
                if (ends.contains(word, Qt::CaseInsensitive))
                    fromList = false;
                expect = Expect::Nothing;
            }
            continue;
        }
        if (ch == u'(') {
            ++depth;
            if (expect == Expect::Table)
                // A derived table: its own FROM is read like any other.
                expect = Expect::Nothing;
        } else if (ch == u')') {
            if (depth == fromDepth)
                fromList = false;
            --depth;
            expect = Expect::Nothing;
        } else if (ch == u',') {
            expect = fromList && depth == fromDepth ? Expect::Table : Expect::Nothing;
        } else if (!ch.isSpace()) {
            if (expect != Expect::Table)
                expect = Expect::Nothing;
        }
        ++i;
    }
    return {};
}

void CheckReportTables(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr)
{
    const TRptList list = root.Child("RELATEDTABLES").List("TABLE");
    const int count = list.Count();
    if (count == 0)
        return;
    const QStringList tables = ReportTableList(root, db, tr);
    for (int i = 0; i < count; ++i) {
        const TRptNode t = list[i];
        const QString name = t.Text("TABLENAME");
        if (!IsReportTable(tables, name))
            throw EReportDefinitionError(ReportFrameworkText::TABLE_NOT_OWN.Text().arg(name));
        for (const char* n : {"JOINFIELDS", "FIXEDFILTER"}) {
            const QString foreign = ForeignTableInText(t.Text(n), tables);
            if (!foreign.isEmpty())
                throw EReportDefinitionError(ReportFrameworkText::TEXT_READS_TABLE.Text().arg(t.Text(n), name, foreign));
        }
    }
}
