#include "reports/framework/ReportTables.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"

#include <QtCore/QRegularExpression>

#include <memory>
#include <vector>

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

int SqlLiteralEnd(const QString& text, int i)
{
    const QChar ch = text[i];
    if ((ch == u'q' || ch == u'Q') && i + 2 < text.size() && text[i + 1] == u'\'' && (i == 0 || !RptIsWordChar(text[i - 1]))) {
        const QChar open = text[i + 2];
        const QChar close = open == u'(' ? u')' : open == u'[' ? u']' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
        for (int j = i + 3; j + 1 < text.size(); ++j)
            if (text[j] == close && text[j + 1] == u'\'')
                return j + 2;
        return int(text.size()) + 1;
    }
    if (ch != u'\'' && ch != u'"')
        return -1;
    // A doubled quote inside stands for the quote itself.
    for (int j = i + 1; j < text.size(); ++j)
        if (text[j] == ch) {
            if (j + 1 < text.size() && text[j + 1] == ch) {
                ++j;
                continue;
            }
            return j + 1;
        }
    return int(text.size()) + 1;
}

namespace {

// A name no report reads, wherever it stands: the sign-in table and the database's own tables.
bool RptIsForbiddenName(const QString& word)
{
    return word.compare(SignInTable, Qt::CaseInsensitive) == 0 || word.startsWith(QLatin1String("RDB$"), Qt::CaseInsensitive)
           || word.startsWith(QLatin1String("MON$"), Qt::CaseInsensitive) || word.startsWith(QLatin1String("SEC$"), Qt::CaseInsensitive);
}

} // namespace

QString ForeignTableInText(const QString& text, const QStringList& tables)
{
    // Words outside quoted texts; behind FROM or JOIN, and behind a comma of a FROM clause
    // (after its joins and derived tables too), stands the name of a table. Each bracket level
    // keeps whether a FROM clause of its own is open there.
    enum class Expect { Nothing, Table };
    static const QStringList ends{QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("UNION"),
                                  QStringLiteral("PLAN"), QStringLiteral("ROWS"), QStringLiteral("HAVING"), QStringLiteral("SELECT"),
                                  QStringLiteral("WINDOW"), QStringLiteral("FETCH"), QStringLiteral("OFFSET"), QStringLiteral("FOR")};
    Expect expect = Expect::Nothing;
    std::vector<bool> fromOpen{false};
    for (int i = 0; i < text.size();) {
        const QChar ch = text[i];
        if (const int end = SqlLiteralEnd(text, i); end >= 0) {
            if (ch == u'"') {
                const QString inner = text.mid(i + 1, end - i - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
                if (expect == Expect::Table || RptIsForbiddenName(inner.trimmed()))
                    return text.mid(i, end - i);
            }
            expect = Expect::Nothing;
            i = end;
            continue;
        }
        if (RptIsWordChar(ch)) {
            int j = i;
            while (j < text.size() && RptIsWordChar(text[j]))
                ++j;
            const QString word = text.mid(i, j - i);
            i = j;
            if (RptIsForbiddenName(word))
                return word;
            if (expect == Expect::Table) {
                if (!IsReportTable(tables, word))
                    return word;
                expect = Expect::Nothing;
                continue;
            }
            if (word.compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0) {
                expect = Expect::Table;
                fromOpen.back() = true;
            } else if (word.compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0) {
                expect = Expect::Table;
            } else if (ends.contains(word, Qt::CaseInsensitive)) {
                fromOpen.back() = false;
            }
            continue;
        }
        if (ch == u'(') {
            // A derived table or a sub-query: its own FROM is read like any other.
            fromOpen.push_back(false);
            expect = Expect::Nothing;
        } else if (ch == u')') {
            if (fromOpen.size() > 1)
                fromOpen.pop_back();
            expect = Expect::Nothing;
        } else if (ch == u',') {
            expect = fromOpen.back() ? Expect::Table : Expect::Nothing;
        } else if (!ch.isSpace()) {
            expect = Expect::Nothing;
        }
        ++i;
    }
    return {};
}

namespace {

// The tables a sub-query of the text reads that are not yet in the list, added to it; a system
// table, the sign-in table or a quoted name is never added.
void RptAddTablesReadIn(const QString& text, QStringList& tables)
{
    for (int guard = 0; guard < 64; ++guard) {
        const QString word = ForeignTableInText(text, tables);
        if (word.isEmpty() || word.startsWith(u'"') || RptIsForbiddenName(word))
            return;
        tables << word;
    }
}

// The report's tables (see ReportTableList) and, in read, the tables the class's own join and
// filter texts read besides them.
QStringList RptTableLists(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr, QStringList* read)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(root.Text("REPORTCLASSNAME"));
    if (!cls || cls->ClassName == TNvxReportGeneric::StaticClassName()) {
        QStringList all = RptCompanyTables(db, tr);
        if (read)
            *read = all;
        return all;
    }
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
    if (read) {
        // Only the class's own texts count: those of a stored definition are what is checked.
        *read = tables;
        const TRptList ownList = own->Definition().Child("RELATEDTABLES").List("TABLE");
        for (int i = 0, n = ownList.Count(); i < n; ++i)
            for (const char* t : {"JOINFIELDS", "FIXEDFILTER"})
                RptAddTablesReadIn(ownList[i].Text(t), *read);
    }
    return tables;
}

} // namespace

QStringList ReportTableList(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr)
{
    return RptTableLists(root, db, tr, nullptr);
}

QStringList ReportReadableTables(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr)
{
    QStringList read;
    RptTableLists(root, db, tr, &read);
    return read;
}

void CheckReportTables(const TRptNode& root, TIBDatabase* db, TIBTransaction* tr)
{
    const TRptList list = root.Child("RELATEDTABLES").List("TABLE");
    const int count = list.Count();
    if (count == 0)
        return;
    QStringList readable;
    const QStringList tables = RptTableLists(root, db, tr, &readable);
    for (int i = 0; i < count; ++i) {
        const TRptNode t = list[i];
        const QString name = t.Text("TABLENAME");
        if (!IsReportTable(tables, name))
            throw EReportDefinitionError(ReportFrameworkText::TABLE_NOT_OWN.Text().arg(name));
        // The alias follows the table's name in the statement: a plain name, or none.
        const QString alias = t.Text("ALIASTABLENAME");
        static const QRegularExpression plainName(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_$]*)?\s*\z)"));
        if (!plainName.match(alias).hasMatch())
            throw EReportDefinitionError(ReportFrameworkText::ALIAS_NOT_NAME.Text().arg(name, alias));
        for (const char* n : {"JOINFIELDS", "FIXEDFILTER"}) {
            const QString foreign = ForeignTableInText(t.Text(n), readable);
            if (!foreign.isEmpty())
                throw EReportDefinitionError(ReportFrameworkText::TEXT_READS_TABLE.Text().arg(t.Text(n), name, foreign));
        }
    }
}
