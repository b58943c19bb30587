#include "dbadmin/DBComparerDM.h"
#include "ui/NvLanguage.h"
#include "dbadmin/UpgradeUnit.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace DBComparerDetail {

// Whitespace runs as one blank, trimmed.
QString MetaSqueeze(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

// A type or column text in one form: upper case, single blanks, no blanks inside parentheses,
// the optional parts of a blob type dropped.
QString MetaCanonicalType(QString text)
{
    text = MetaSqueeze(text.toUpper());
    static const QRegularExpression openParen(QStringLiteral("\\s*\\(\\s*"));
    static const QRegularExpression closeParen(QStringLiteral("\\s*\\)"));
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    text.replace(openParen, QStringLiteral("("));
    text.replace(closeParen, QStringLiteral(")"));
    text.replace(comma, QStringLiteral(","));
    static const QRegularExpression segment(QStringLiteral(" SEGMENT SIZE \\d+"));
    text.remove(segment);
    text.replace(QLatin1String("BLOB SUB_TYPE TEXT"), QLatin1String("BLOB SUB_TYPE 1"));
    static const QRegularExpression bareBlob(QStringLiteral("^BLOB(?! SUB_TYPE)"));
    text.replace(bareBlob, QStringLiteral("BLOB SUB_TYPE 0"));
    static const QRegularExpression numericNoScale(QStringLiteral("^(NUMERIC|DECIMAL)\\((\\d+)\\)"));
    text.replace(numericNoScale, QStringLiteral("\\1(\\2,0)"));
    text.replace(QLatin1String("CHARACTER VARYING"), QLatin1String("VARCHAR"));
    static const QRegularExpression intAlias(QStringLiteral("^INT(?!EGER)"));
    text.replace(intAlias, QStringLiteral("INTEGER"));
    return text;
}

// Splits a list at the commas outside parentheses and quotes.
QStringList MetaSplitTopLevel(const QString& body)
{
    QStringList parts;
    int depth = 0;
    bool quote = false;
    QString current;
    for (const QChar c : body) {
        if (c == QLatin1Char('\''))
            quote = !quote;
        if (!quote) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0) {
                parts << current.trimmed();
                current.clear();
                continue;
            }
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

// The text inside the parentheses that open at or after from, and the position after them.
QString MetaParenthesised(const QString& text, int from, int* end = nullptr)
{
    const int open = int(text.indexOf(QLatin1Char('('), from));
    if (open < 0)
        return QString();
    int depth = 0;
    bool quote = false;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\''))
            quote = !quote;
        if (quote)
            continue;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth == 0) {
            if (end)
                *end = i + 1;
            return text.mid(open + 1, i - open - 1);
        }
    }
    return QString();
}

// A column definition as compared: type (or domain), default, NOT NULL; the type part apart.
void MetaCanonicalColumn(const QString& definition, QString& full, QString& type)
{
    QString t = MetaCanonicalType(definition);
    const bool notNull = t.contains(QLatin1String(" NOT NULL")) || t.startsWith(QLatin1String("NOT NULL"));
    t.remove(QLatin1String(" NOT NULL"));
    QString def;
    const int d = int(t.indexOf(QLatin1String(" DEFAULT ")));
    if (d >= 0) {
        def = t.mid(d + 1);
        t.truncate(d);
    }
    type = t.trimmed();
    full = type + (def.isEmpty() ? QString() : QLatin1Char(' ') + def) + (notNull ? QStringLiteral(" NOT NULL") : QString());
}

// The body of a routine as compared: after its "AS", whitespace squeezed.
QString MetaCanonicalBody(const QString& source)
{
    QString s = MetaSqueeze(source);
    if (s.startsWith(QLatin1String("AS "), Qt::CaseInsensitive) || s.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
        s = s.mid(3);
    return s;
}

QString MetaWord(const QString& text, int from, int* end = nullptr)
{
    int i = from;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    int j = i;
    if (j < text.size() && text.at(j) == QLatin1Char('"')) {
        const int close = int(text.indexOf(QLatin1Char('"'), j + 1));
        if (end)
            *end = close + 1;
        return text.mid(j + 1, close - j - 1);
    }
    while (j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_') || text.at(j) == QLatin1Char('$')))
        ++j;
    if (end)
        *end = j;
    return text.mid(i, j - i).toUpper();
}

QString MetaParamNames(const QString& list)
{
    QStringList names;
    for (const QString& p : MetaSplitTopLevel(list))
        names << MetaWord(p, 0);
    return names.join(QLatin1Char(','));
}

bool MetaStartsWithWords(const QString& upper, const char* words, int& after)
{
    static thread_local QMap<QString, QRegularExpression> cache;
    const QString key = QString::fromLatin1(words);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QString pattern = QStringLiteral("^") + QRegularExpression::escape(key).replace(QLatin1String("\\ "), QLatin1String("\\s+")) +
                          QStringLiteral("\\b");
        it = cache.insert(key, QRegularExpression(pattern));
    }
    const QRegularExpressionMatch m = it->match(upper);
    if (!m.hasMatch())
        return false;
    after = int(m.capturedEnd());
    return true;
}

// A column definition (the text after the column's name) by its meaning.
TMetaColumn MetaParseColumn(const QString& raw)
{
    TMetaColumn c;
    QString full, type;
    MetaCanonicalColumn(raw, full, type);
    c.Type = type;
    c.BaseType = type;
    const QString canon = MetaCanonicalType(raw);
    c.NotNull = c.OwnNotNull = canon.contains(QLatin1String(" NOT NULL")) || canon.startsWith(QLatin1String("NOT NULL"));
    static const QRegularExpression defaultRe(QStringLiteral("(?:^|\\s)DEFAULT\\s+(.*?)\\s*(?:\\bNOT\\s+NULL\\b.*)?$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = defaultRe.match(raw.trimmed());
    if (m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
        c.DefaultText = m.captured(1).trimmed();
        c.Default = c.OwnDefault = MetaCanonicalType(QStringLiteral("DEFAULT ") + c.DefaultText);
    }
    return c;
}

// A domain or column meaning as one comparable text.
QString MetaMeaningText(const TMetaColumn& c)
{
    return c.BaseType + (c.Default.isEmpty() ? QString() : QLatin1Char(' ') + c.Default) +
           (c.NotNull ? QStringLiteral(" NOT NULL") : QString());
}

// A key by its meaning: kind, table and columns, and for a foreign key the referenced table and
// columns ("FOREIGN KEY JVDET(GLACCOUNT) GLACCNT(GLACCOUNT)").
QString MetaConstraintMeaning(const QString& table, const QString& canonical)
{
    static const QRegularExpression re(
        QStringLiteral("^(PRIMARY KEY|UNIQUE|FOREIGN KEY) ?\\(([^)]*)\\)(?: REFERENCES ([^ (]+) ?(?:\\(([^)]*)\\))?)?"));
    const QRegularExpressionMatch m = re.match(canonical);
    if (!m.hasMatch())
        return QString();
    QString meaning = m.captured(1) + QLatin1Char(' ') + table + QLatin1Char('(') + QString(m.captured(2)).remove(QLatin1Char('"')) +
                      QLatin1Char(')');
    if (m.captured(1) == QLatin1String("FOREIGN KEY"))
        meaning += QLatin1Char(' ') + QString(m.captured(3)).remove(QLatin1Char('"')) + QLatin1Char('(') +
                   QString(m.captured(4)).remove(QLatin1Char('"')) + QLatin1Char(')');
    return meaning;
}

// The columns of a key by its meaning (its first parenthesised list).
QStringList MetaKeyColumns(const QString& meaning)
{
    const int open = int(meaning.indexOf(QLatin1Char('(')));
    const int close = int(meaning.indexOf(QLatin1Char(')'), open + 1));
    if (open < 0 || close < 0)
        return {};
    return meaning.mid(open + 1, close - open - 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void MetaAddTableParts(TMetaStructure& structure, TMetaObject& table, const QString& body)
{
    for (const QString& item : MetaSplitTopLevel(body)) {
        const QString upper = item.toUpper();
        int after = 0;
        if (MetaStartsWithWords(upper, "CONSTRAINT", after)) {
            int end = 0;
            TMetaObject c;
            c.Kind = QStringLiteral("CONSTRAINT");
            c.Name = MetaWord(item, after, &end);
            c.Table = table.Name;
            c.Definition = table.Name + QLatin1Char(' ') + MetaCanonicalType(item.mid(end));
            c.Meaning = MetaConstraintMeaning(table.Name, MetaCanonicalType(item.mid(end)));
            c.Statement = QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.Name, item);
            structure.Add(c);
            continue;
        }
        if (MetaStartsWithWords(upper, "PRIMARY KEY", after) || MetaStartsWithWords(upper, "UNIQUE", after) ||
            MetaStartsWithWords(upper, "FOREIGN KEY", after) || MetaStartsWithWords(upper, "CHECK", after))
            continue; // a constraint without a name: the server names it, nothing to compare by
        int end = 0;
        const QString name = MetaWord(item, 0, &end);
        QString full, type;
        MetaCanonicalColumn(item.mid(end), full, type);
        table.Columns.insert(name, full);
        table.ColumnTypes.insert(name, type);
        table.ColumnStatements.insert(name, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.Name, item));
        table.ColumnInfo.insert(name, MetaParseColumn(item.mid(end)));
    }
}

} // namespace DBComparerDetail

using namespace DBComparerDetail;

TMetaObject* TMetaStructure::Find(const QString& key)
{
    const auto it = Index.constFind(key.toUpper());
    return it == Index.constEnd() ? nullptr : &Objects[size_t(*it)];
}

const TMetaObject* TMetaStructure::Find(const QString& key) const
{
    const auto it = Index.constFind(key.toUpper());
    return it == Index.constEnd() ? nullptr : &Objects[size_t(*it)];
}

TMetaObject& TMetaStructure::Add(TMetaObject object)
{
    const QString key = object.Key().toUpper();
    if (const auto it = Index.constFind(key); it != Index.constEnd()) {
        Objects[size_t(*it)] = std::move(object);
        return Objects[size_t(*it)];
    }
    Index.insert(key, int(Objects.size()));
    Objects.push_back(std::move(object));
    return Objects.back();
}

const TMetaObject* TMetaStructure::FindSameKey(const QString& meaning) const
{
    if (meaning.isEmpty())
        return nullptr;
    for (const TMetaObject& o : Objects)
        if (o.Kind == QLatin1String("CONSTRAINT") && o.Meaning == meaning)
            return &o;
    for (const TMetaObject& o : Unnamed)
        if (o.Meaning == meaning)
            return &o;
    return nullptr;
}

const TMetaObject* TMetaStructure::FindPrimaryKey(const QString& table) const
{
    const QString opening = QStringLiteral("PRIMARY KEY ") + table.toUpper() + QLatin1Char('(');
    for (const TMetaObject& o : Objects)
        if (o.Kind == QLatin1String("CONSTRAINT") && o.Meaning.startsWith(opening))
            return &o;
    for (const TMetaObject& o : Unnamed)
        if (o.Meaning.startsWith(opening))
            return &o;
    return nullptr;
}

QStringList TMetaStructure::Text() const
{
    QStringList lines;
    for (auto it = Index.constBegin(); it != Index.constEnd(); ++it) {
        const TMetaObject& o = Objects[size_t(*it)];
        if (o.Kind == QLatin1String("TABLE")) {
            QStringList cols;
            for (auto c = o.Columns.constBegin(); c != o.Columns.constEnd(); ++c)
                cols << c.key() + QLatin1Char(' ') + c.value();
            lines << o.Key() + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else {
            lines << o.Key() + QStringLiteral(": ") + o.Definition;
        }
    }
    return lines;
}

TMetaStructure ParseStructureScript(const QStringList& statements)
{
    TMetaStructure s;
    for (const QString& statement : statements) {
        const QString upper = statement.toUpper();
        int after = 0;
        int end = 0;
        if (MetaStartsWithWords(upper, "CREATE TABLE", after)) {
            TMetaObject t;
            t.Kind = QStringLiteral("TABLE");
            t.Name = MetaWord(statement, after, &end);
            t.Statement = statement;
            int close = 0;
            const QString body = MetaParenthesised(statement, end, &close);
            s.Add(t);
            // The table's own place first, its constraints after it.
            TMetaObject copy = t;
            MetaAddTableParts(s, copy, body);
            *s.Find(copy.Key()) = copy;
        } else if (MetaStartsWithWords(upper, "ALTER TABLE", after)) {
            const QString table = MetaWord(statement, after, &end);
            int addAt = 0;
            const QString rest = statement.mid(end).trimmed();
            if (!MetaStartsWithWords(rest.toUpper(), "ADD", addAt))
                continue;
            TMetaObject* t = s.Find(QStringLiteral("TABLE ") + table);
            if (!t)
                continue;
            const QString item = rest.mid(addAt).trimmed();
            TMetaObject copy = *t;
            MetaAddTableParts(s, copy, item);
            *s.Find(QStringLiteral("TABLE ") + table) = copy;
        } else if (MetaStartsWithWords(upper, "CREATE UNIQUE INDEX", after) || MetaStartsWithWords(upper, "CREATE UNIQUE ASC INDEX", after) ||
                   MetaStartsWithWords(upper, "CREATE INDEX", after) || MetaStartsWithWords(upper, "CREATE ASC INDEX", after) ||
                   MetaStartsWithWords(upper, "CREATE DESC INDEX", after) || MetaStartsWithWords(upper, "CREATE DESCENDING INDEX", after) ||
                   MetaStartsWithWords(upper, "CREATE UNIQUE DESC INDEX", after)) {
            TMetaObject i;
            i.Kind = QStringLiteral("INDEX");
            i.Name = MetaWord(statement, after, &end);
            int on = 0;
            const QString rest = statement.mid(end).trimmed();
            MetaStartsWithWords(rest.toUpper(), "ON", on);
            int tableEnd = 0;
            i.Table = MetaWord(rest, on, &tableEnd);
            const bool unique = upper.contains(QLatin1String(" UNIQUE "));
            const bool desc = upper.contains(QLatin1String(" DESC ")) || upper.contains(QLatin1String(" DESCENDING "));
            i.Definition = QStringLiteral("%1%2%3(%4)")
                               .arg(unique ? QStringLiteral("UNIQUE ") : QString(), desc ? QStringLiteral("DESC ") : QString(), i.Table,
                                    MetaCanonicalType(MetaParenthesised(rest, tableEnd)).remove(QLatin1Char(' ')));
            i.Statement = statement;
            s.Add(i);
        } else if (MetaStartsWithWords(upper, "CREATE PROCEDURE", after) || MetaStartsWithWords(upper, "CREATE OR ALTER PROCEDURE", after)) {
            TMetaObject p;
            p.Kind = QStringLiteral("PROCEDURE");
            p.Name = MetaWord(statement, after, &end);
            static const QRegularExpression asWord(QStringLiteral("\\bAS\\b"));
            const QRegularExpressionMatch m = asWord.match(upper, end);
            const int asAt = m.hasMatch() ? int(m.capturedStart()) : int(statement.size());
            const QString head = statement.mid(end, asAt - end);
            const QString headUpper = head.toUpper();
            const int returnsAt = int(headUpper.indexOf(QLatin1String("RETURNS")));
            const QString inputs = returnsAt < 0 ? MetaParenthesised(head, 0) : MetaParenthesised(head.left(returnsAt), 0);
            const QString outputs = returnsAt < 0 ? QString() : MetaParenthesised(head, returnsAt);
            p.Definition = QStringLiteral("(%1) RETURNS (%2) AS %3")
                               .arg(MetaParamNames(inputs), MetaParamNames(outputs), MetaCanonicalBody(statement.mid(asAt)));
            p.Statement = statement;
            s.Add(p);
        } else if (MetaStartsWithWords(upper, "CREATE TRIGGER", after) || MetaStartsWithWords(upper, "CREATE OR ALTER TRIGGER", after)) {
            TMetaObject t;
            t.Kind = QStringLiteral("TRIGGER");
            t.Name = MetaWord(statement, after, &end);
            int forAt = 0;
            const QString rest = statement.mid(end).trimmed();
            if (MetaStartsWithWords(rest.toUpper(), "FOR", forAt))
                t.Table = MetaWord(rest, forAt);
            static const QRegularExpression asWord(QStringLiteral("\\bAS\\b"));
            const QRegularExpressionMatch m = asWord.match(upper, end);
            const int asAt = m.hasMatch() ? int(m.capturedStart()) : int(statement.size());
            t.Definition = t.Table + QStringLiteral(" AS ") + MetaCanonicalBody(statement.mid(asAt));
            t.Statement = statement;
            s.Add(t);
        } else {
            static const struct {
                const char* opening;
                const char* kind;
            } simple[] = {{"CREATE VIEW", "VIEW"},           {"CREATE GENERATOR", "GENERATOR"}, {"CREATE SEQUENCE", "GENERATOR"},
                          {"CREATE DOMAIN", "DOMAIN"},       {"CREATE EXCEPTION", "EXCEPTION"}};
            for (const auto& k : simple)
                if (MetaStartsWithWords(upper, k.opening, after)) {
                    TMetaObject o;
                    o.Kind = QString::fromLatin1(k.kind);
                    o.Name = MetaWord(statement, after, &end);
                    o.Statement = statement;
                    if (o.Kind == QLatin1String("DOMAIN")) {
                        QString rest = statement.mid(end).trimmed();
                        int asAt = 0;
                        if (MetaStartsWithWords(rest.toUpper(), "AS", asAt))
                            rest = rest.mid(asAt);
                        o.Domain = MetaParseColumn(rest);
                        o.Definition = MetaMeaningText(o.Domain);
                    } else if (o.Kind == QLatin1String("EXCEPTION")) {
                        QString message = statement.mid(end).trimmed();
                        if (message.startsWith(QLatin1Char('\'')) && message.endsWith(QLatin1Char('\'')) && message.size() >= 2)
                            message = message.mid(1, message.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
                        o.Definition = message;
                    }
                    s.Add(o);
                    break;
                }
        }
    }
    return s;
}

// ------------------------------------------------------------------ the extractor

namespace DBComparerDetail {

QString MetaSqlName(const QString& name)
{
    // The server's reserved words are names only in quotes.
    static const QSet<QString> reserved{
        "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BIT_LENGTH", "BLOB",
        "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLOSE",
        "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR", "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS",
        "CURRENT", "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
        "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE",
        "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END", "ESCAPE", "EXECUTE", "EXISTS",
        "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION", "GDSCODE",
        "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR", "IN", "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT",
        "INTEGER", "INTO", "IS", "JOIN", "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MERGE", "MIN", "MINUTE", "MONTH",
        "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY", "OPEN",
        "OR", "ORDER", "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE",
        "REAL", "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
        "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE", "RETURN", "RETURNING_VALUES",
        "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT", "ROWS", "SAVEPOINT", "SCROLL", "SECOND", "SELECT",
        "SENSITIVE", "SET", "SIMILAR", "SMALLINT", "SOME", "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM",
        "TABLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN",
        "UPDATE", "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP", "VARCHAR", "VARIABLE",
        "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    if (plain.match(name).hasMatch() && !reserved.contains(name))
        return name;
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

struct TMetaSystemRows {
    TIBSQL Q;
    TMetaSystemRows(TIBDatabase* db, TIBTransaction* tr, const QString& sql)
    {
        Q.SetDatabase(db);
        Q.SetTransaction(tr);
        Q.SetSQLText(sql);
        Q.ExecQuery();
    }
    ~TMetaSystemRows() { Q.Close(); }
    bool Eof() const { return Q.Eof(); }
    void Next() { Q.Next(); }
    QString Text(int i) const { return Q.Fields(i).IsNull() ? QString() : Q.Fields(i).AsString(); }
    QString Name(int i) const { return Text(i).trimmed().toUpper(); }
    // The name as a statement writes it: quoted unless it is a plain upper-case word.
    QString SqlName(int i) const { return MetaSqlName(Text(i).trimmed()); }
    int Int(int i) const { return Q.Fields(i).IsNull() ? 0 : Q.Fields(i).AsInteger(); }
    bool Null(int i) const { return Q.Fields(i).IsNull(); }
};

QString MetaFieldTypeText(int type, int subType, int length, int charLength, int precision, int scale, int segment)
{
    (void)segment;
    const auto numeric = [&](const char* plain) {
        if (subType == 1 || subType == 2 || scale < 0)
            return QStringLiteral("%1(%2,%3)").arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precision > 0 ? precision : (type == 7 ? 4 : type == 8 ? 9 : 18))
                .arg(-scale);
        return QString::fromLatin1(plain);
    };
    switch (type) {
    case 7: return numeric("SMALLINT");
    case 8: return numeric("INTEGER");
    case 16: return numeric("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return scale < 0 ? numeric("DOUBLE PRECISION") : QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 23: return QStringLiteral("BOOLEAN");
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

} // namespace DBComparerDetail

TMetaStructure ExtractStructure(TIBDatabase* db, TIBTransaction* tr)
{
    if (!tr->InTransaction())
        tr->StartTransaction();
    TMetaStructure s;
    // Tables and their columns, in one pass over the fields.
    {
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
            "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$SEGMENT_LENGTH, "
            "RF.RDB$DEFAULT_SOURCE, RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, F.RDB$COMPUTED_SOURCE, F.RDB$DEFAULT_SOURCE "
            "from RDB$RELATIONS R join RDB$RELATION_FIELDS RF on RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
            "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
        TMetaObject* table = nullptr;
        for (; !r.Eof(); r.Next()) {
            const QString name = r.Name(0);
            if (!table || table->Name != name) {
                TMetaObject t;
                t.Kind = QStringLiteral("TABLE");
                t.Name = name;
                table = &s.Add(t);
            }
            const QString source = r.Name(2);
            const bool ownDomain = !source.startsWith(QLatin1String("RDB$"));
            const QString baseType = MetaFieldTypeText(r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8), r.Int(9));
            QString type = ownDomain ? source : baseType;
            QString full = type;
            const QString def = MetaSqueeze(r.Text(10)).toUpper();
            if (!def.isEmpty())
                full += QLatin1Char(' ') + MetaCanonicalType(def);
            if (r.Int(11) == 1)
                full += QStringLiteral(" NOT NULL");
            table->Columns.insert(r.Name(1), full);
            table->ColumnTypes.insert(r.Name(1), type);
            TMetaColumn c;
            c.Type = type;
            c.BaseType = baseType;
            c.OwnDefault = def.isEmpty() ? QString() : MetaCanonicalType(def);
            const QString domainDefault = MetaSqueeze(r.Text(14)).toUpper();
            c.Default = !c.OwnDefault.isEmpty() ? c.OwnDefault
                        : domainDefault.isEmpty() ? QString()
                                                  : MetaCanonicalType(domainDefault);
            c.OwnNotNull = r.Int(11) == 1;
            c.NotNull = c.OwnNotNull || r.Int(12) == 1;
            table->ColumnInfo.insert(r.Name(1), c);
        }
    }
    // Named constraints with their columns.
    {
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, S.RDB$FIELD_NAME, "
            "RI.RDB$RELATION_NAME, RS.RDB$FIELD_NAME "
            "from RDB$RELATION_CONSTRAINTS RC join RDB$RELATIONS R on R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
            "left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "left join RDB$REF_CONSTRAINTS RF on RF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "left join RDB$RELATION_CONSTRAINTS RU on RU.RDB$CONSTRAINT_NAME = RF.RDB$CONST_NAME_UQ "
            "left join RDB$INDICES RI on RI.RDB$INDEX_NAME = RU.RDB$INDEX_NAME "
            "left join RDB$INDEX_SEGMENTS RS on RS.RDB$INDEX_NAME = RI.RDB$INDEX_NAME and RS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and RC.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
            "order by RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION"));
        QString current, currentSql, table, kind, refTable;
        QStringList cols, refCols;
        const auto flush = [&] {
            if (current.isEmpty())
                return;
            TMetaObject c;
            c.Kind = QStringLiteral("CONSTRAINT");
            c.Name = current;
            c.SqlName = currentSql;
            c.Table = table;
            c.Definition = table + QLatin1Char(' ') + kind + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
            c.Meaning = kind + QLatin1Char(' ') + table + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
            if (kind == QLatin1String("FOREIGN KEY")) {
                c.Definition += QStringLiteral(" REFERENCES ") + refTable + QLatin1Char('(') + refCols.join(QLatin1Char(',')) + QLatin1Char(')');
                c.Meaning += QLatin1Char(' ') + refTable + QLatin1Char('(') + refCols.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            // A name the server gave is no name to compare by: the key counts by its meaning.
            if (current.startsWith(QLatin1String("INTEG_")))
                s.Unnamed.push_back(c);
            else
                s.Add(c);
        };
        for (; !r.Eof(); r.Next()) {
            if (r.Name(0) != current) {
                flush();
                current = r.Name(0);
                currentSql = r.SqlName(0);
                table = r.Name(1);
                kind = r.Name(2);
                refTable = r.Name(4);
                cols.clear();
                refCols.clear();
            }
            cols << r.Name(3);
            if (!r.Null(5))
                refCols << r.Name(5);
        }
        flush();
    }
    // Indexes of their own (not those behind constraints).
    {
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, S.RDB$FIELD_NAME "
            "from RDB$INDICES I left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 and not exists (select 1 from RDB$RELATION_CONSTRAINTS C "
            "where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) order by I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
        TMetaObject* index = nullptr;
        QStringList cols;
        bool unique = false, desc = false;
        const auto flush = [&] {
            if (index)
                index->Definition = QStringLiteral("%1%2%3(%4)")
                                        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), desc ? QStringLiteral("DESC ") : QString(),
                                             index->Table, cols.join(QLatin1Char(',')));
        };
        for (; !r.Eof(); r.Next()) {
            if (!index || index->Name != r.Name(0)) {
                flush();
                TMetaObject i;
                i.Kind = QStringLiteral("INDEX");
                i.Name = r.Name(0);
                i.Table = r.Name(1);
                index = &s.Add(i);
                cols.clear();
                unique = r.Int(2) == 1;
                desc = r.Int(3) == 1;
            }
            cols << r.Name(4);
        }
        flush();
    }
    // Procedures with their parameter names and bodies, and the statements that create them
    // again as they are.
    {
        QMap<QString, QStringList> inputs, outputs, inputDecl, outputDecl;
        {
            TMetaSystemRows r(db, tr, QStringLiteral("select P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, "
                                                 "P.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
                                                 "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$SEGMENT_LENGTH, "
                                                 "P.RDB$PARAMETER_MECHANISM, P.RDB$RELATION_NAME, P.RDB$FIELD_NAME, P.RDB$DEFAULT_SOURCE, "
                                                 "P.RDB$NULL_FLAG "
                                                 "from RDB$PROCEDURE_PARAMETERS P left join RDB$FIELDS F on F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                                 "where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0 "
                                                 "and P.RDB$PACKAGE_NAME is null "
                                                 "order by P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"));
            for (; !r.Eof(); r.Next()) {
                (r.Int(2) == 0 ? inputs : outputs)[r.Name(0)] << r.Name(1);
                const QString source = r.Name(3);
                QString type;
                if (!r.Null(12) && !r.Name(12).isEmpty())
                    type = QStringLiteral("TYPE OF COLUMN %1.%2").arg(r.SqlName(12), r.SqlName(13));
                else if (!source.startsWith(QLatin1String("RDB$")))
                    type = (r.Int(11) == 1 ? QStringLiteral("TYPE OF ") : QString()) + r.SqlName(3);
                else
                    type = MetaFieldTypeText(r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8), r.Int(9), r.Int(10));
                QString decl = r.SqlName(1) + QLatin1Char(' ') + type;
                if (r.Int(15) == 1)
                    decl += QStringLiteral(" NOT NULL");
                const QString def = r.Text(14).trimmed();
                if (!def.isEmpty())
                    decl += QLatin1Char(' ') + def;
                (r.Int(2) == 0 ? inputDecl : outputDecl)[r.Name(0)] << decl;
            }
        }
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject p;
            p.Kind = QStringLiteral("PROCEDURE");
            p.Name = r.Name(0);
            p.SqlName = r.SqlName(0);
            p.Definition = QStringLiteral("(%1) RETURNS (%2) AS %3")
                               .arg(inputs.value(p.Name).join(QLatin1Char(',')), outputs.value(p.Name).join(QLatin1Char(',')),
                                    MetaCanonicalBody(r.Text(1)));
            QString head = QStringLiteral("CREATE OR ALTER PROCEDURE ") + p.SqlName;
            if (inputDecl.contains(p.Name))
                head += QStringLiteral(" (") + inputDecl.value(p.Name).join(QStringLiteral(", ")) + QLatin1Char(')');
            if (outputDecl.contains(p.Name))
                head += QStringLiteral("\r\nRETURNS (") + outputDecl.value(p.Name).join(QStringLiteral(", ")) + QLatin1Char(')');
            QString body = r.Text(1).trimmed();
            static const QRegularExpression startsWithAs(QStringLiteral("^AS\\b"), QRegularExpression::CaseInsensitiveOption);
            if (!startsWithAs.match(body).hasMatch())
                body.prepend(QStringLiteral("AS\r\n"));
            // The empty body of a procedure with results suspends, so that a procedure that
            // selects from it compiles against it.
            p.Recreate << head + (outputDecl.contains(p.Name) ? QStringLiteral("\r\nAS BEGIN SUSPEND; END") : QStringLiteral("\r\nAS BEGIN EXIT; END"))
                       << head + QStringLiteral("\r\n") + body;
            s.Add(p);
        }
    }
    // Triggers of the tables (not the server's own).
    {
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SOURCE, RDB$TRIGGER_TYPE, "
                                             "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE from RDB$TRIGGERS "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject t;
            t.Kind = QStringLiteral("TRIGGER");
            t.Name = r.Name(0);
            t.SqlName = r.SqlName(0);
            t.Table = r.Name(1);
            t.Definition = t.Table + QStringLiteral(" AS ") + MetaCanonicalBody(r.Text(2));
            t.Inactive = r.Int(5) == 1;
            // The statement that creates it again: its table (or the database event), its
            // activity, moment, actions and position.
            const int type = r.Int(3);
            QString when;
            if (!t.Table.isEmpty() && type > 0 && type < 8192) {
                static const char* const actions[] = {"", "INSERT", "UPDATE", "DELETE"};
                QStringList acts;
                for (int shift : {1, 3, 5})
                    if (const int a = ((type + 1) >> shift) & 3)
                        acts << QString::fromLatin1(actions[a]);
                when = QStringLiteral("FOR %1 %2 %3 %4").arg(r.SqlName(1), r.Int(5) == 1 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE"),
                                                           ((type - 1) & 1) ? QStringLiteral("AFTER") : QStringLiteral("BEFORE"),
                                                           acts.join(QStringLiteral(" OR ")));
            } else if (t.Table.isEmpty() && type >= 8192 && type <= 8196) {
                static const char* const events[] = {"CONNECT", "DISCONNECT", "TRANSACTION START", "TRANSACTION COMMIT",
                                                     "TRANSACTION ROLLBACK"};
                when = QStringLiteral("%1 ON %2").arg(r.Int(5) == 1 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE"),
                                                     QString::fromLatin1(events[type - 8192]));
            }
            if (!when.isEmpty()) {
                QString body = r.Text(2).trimmed();
                static const QRegularExpression startsWithAs(QStringLiteral("^AS\\b"), QRegularExpression::CaseInsensitiveOption);
                if (!startsWithAs.match(body).hasMatch())
                    body.prepend(QStringLiteral("AS\r\n"));
                t.Recreate << QStringLiteral("CREATE OR ALTER TRIGGER ") + t.SqlName + QLatin1Char(' ') + when + QStringLiteral(" POSITION ") +
                                  QString::number(r.Int(4)) + QStringLiteral("\r\n") + body;
            }
            s.Add(t);
        }
    }
    // Domains with their type, default and nullity.
    {
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE, RDB$FIELD_LENGTH, RDB$CHARACTER_LENGTH, "
            "RDB$FIELD_PRECISION, RDB$FIELD_SCALE, RDB$SEGMENT_LENGTH, RDB$DEFAULT_SOURCE, RDB$NULL_FLAG from RDB$FIELDS "
            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting 'RDB$'"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject o;
            o.Kind = QStringLiteral("DOMAIN");
            o.Name = r.Name(0);
            o.Domain.BaseType = MetaFieldTypeText(r.Int(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7));
            o.Domain.Type = o.Domain.BaseType;
            const QString def = MetaSqueeze(r.Text(8)).toUpper();
            o.Domain.Default = o.Domain.OwnDefault = def.isEmpty() ? QString() : MetaCanonicalType(def);
            o.Domain.NotNull = o.Domain.OwnNotNull = r.Int(9) == 1;
            o.Definition = MetaMeaningText(o.Domain);
            s.Add(o);
        }
    }
    // Exceptions with their messages.
    {
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$EXCEPTION_NAME, RDB$MESSAGE from RDB$EXCEPTIONS "
                                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject o;
            o.Kind = QStringLiteral("EXCEPTION");
            o.Name = r.Name(0);
            o.Definition = r.Text(1);
            s.Add(o);
        }
    }
    // Views and generators: present or not.
    {
        static const struct {
            const char* sql;
            const char* kind;
        } named[] = {
            {"select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is not null", "VIEW"},
            {"select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", "GENERATOR"},
        };
        for (const auto& n : named) {
            TMetaSystemRows r(db, tr, QString::fromLatin1(n.sql));
            for (; !r.Eof(); r.Next()) {
                TMetaObject o;
                o.Kind = QString::fromLatin1(n.kind);
                o.Name = r.Name(0);
                s.Add(o);
            }
        }
    }
    return s;
}

QStringList ExtractMetadataText(TIBDatabase* database)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    const TMetaStructure s = ExtractStructure(database, &tr);
    tr.Commit();
    return s.Text();
}

// ------------------------------------------------------------------ the compare

TdmComparer::TdmComparer(QProgressBar* progress, TIBDatabase* database, QObject* owner)
    : TAnchestorDataModule(owner), FProgressBar(progress), FDatabase(database)
{
    if (!database)
        throw EAssertionFailed(QStringLiteral("Assertion failed: a database connection is required (DBComparerDM)"));
    FScriptFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Data.SQL");
    AttachDatabase();
}

TdmComparer::~TdmComparer() = default;

void TdmComparer::SetProgressMax(int n)
{
    if (FProgressBar) {
        FProgressBar->setMaximum(std::max(1, n));
        FProgressBar->setValue(0);
    }
}

void TdmComparer::StepProgress()
{
    if (FProgressBar) {
        FProgressBar->setValue(std::min(FProgressBar->maximum(), FProgressBar->value() + 1));
        FProgressBar->repaint();
    }
}

bool TdmComparer::LoadScripts()
{
    try {
        QStringList lines;
        LoadTextFileLines(lines, FScriptFile);
        FScriptStatements.clear();
        if (!SplitSQLScript(lines, FScriptStatements))
            throw Exception(QStringLiteral("The structure script %1 ends inside a comment").arg(FScriptFile));
        FExpected = ParseStructureScript(FScriptStatements);
        TIBTransaction tr;
        tr.SetDefaultDatabase(FDatabase);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        FCurrent = ExtractStructure(FDatabase, &tr);
        tr.Commit();
        return true;
    } catch (const Exception& e) {
        FLastError = e.Message();
        qWarning().noquote() << "The structure compare could not read its scripts:" << FLastError;
        return false;
    }
}

bool TdmComparer::IsSkippedObject(const QString& key) const
{
    const QString k = key.toUpper();
    if (k.isEmpty() || k.startsWith(QLatin1String("FUNCTION FORMATFLOAT")) || k.startsWith(QLatin1String("TABLE WAREITEM")))
        return true;
    return FKeepTryLogin && k.contains(QLatin1String("PROCEDURE TRY_LOGIN"));
}

bool TdmComparer::TableHasRows(const QString& table)
{
    try {
        TIBTransaction tr;
        tr.SetDefaultDatabase(FDatabase);
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select first 1 1 from \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\""))));
        q.ExecQuery();
        const bool rows = !q.Eof();
        q.Close();
        tr.Commit();
        return rows;
    } catch (const Exception&) {
        return true;
    }
}

TMetaColumn TdmComparer::ExpectedMeaning(const TMetaColumn& column) const
{
    // A column on a domain of the file has the domain's type, and its default and NOT NULL
    // when it has none of its own.
    TMetaColumn c = column;
    if (const TMetaObject* domain = FExpected.Find(QStringLiteral("DOMAIN ") + column.Type)) {
        c.BaseType = domain->Domain.BaseType;
        if (c.Default.isEmpty()) {
            c.Default = domain->Domain.Default;
            c.DefaultText = domain->Domain.DefaultText;
        }
        c.NotNull = c.NotNull || domain->Domain.NotNull;
    }
    return c;
}

QString TdmComparer::DerivedDomain(const QString& baseType, const QString& defaultValue, const QString& defaultText, bool notNull,
                                   QStringList& script)
{
    // The name tells the domain's meaning: the type, "_DEFAULT_" and the default, "_NOTNULL"
    // (VARCHAR_30_NOTNULL, SMALLINT_DEFAULT_0). Only letters, digits and underscores, at most
    // 31 characters; a name already taken by a domain of another meaning gets a number.
    const auto plain = [](const QString& text) {
        QString out;
        for (const QChar c : text.toUpper()) {
            if (c.isLetterOrNumber() && c.unicode() < 128)
                out += c;
            else if (c == QLatin1Char('-'))
                out += QLatin1String("_M");
            else if (!out.endsWith(QLatin1Char('_')))
                out += QLatin1Char('_');
        }
        while (out.endsWith(QLatin1Char('_')))
            out.chop(1);
        while (out.startsWith(QLatin1Char('_')))
            out.remove(0, 1);
        return out;
    };
    QString name = plain(baseType);
    if (!defaultValue.isEmpty())
        name += QStringLiteral("_DEFAULT_") + plain(defaultText);
    if (notNull)
        name += QStringLiteral("_NOTNULL");
    if (name.isEmpty() || !name.at(0).isLetter())
        name.prepend(QStringLiteral("D_"));
    TMetaColumn meaning;
    meaning.Type = meaning.BaseType = baseType;
    meaning.Default = meaning.OwnDefault = defaultValue;
    meaning.DefaultText = defaultText;
    meaning.NotNull = meaning.OwnNotNull = notNull;
    const QString wanted = MetaMeaningText(meaning);
    const auto fits = [&](const QString& candidate) {
        if (candidate.size() > 31)
            return false;
        if (const TMetaObject* d = FCurrent.Find(QStringLiteral("DOMAIN ") + candidate))
            return d->Definition == wanted;
        if (FNewDomainMeaning.contains(candidate))
            return MetaMeaningText(FNewDomainMeaning.value(candidate)) == wanted;
        return !FExpected.Find(QStringLiteral("DOMAIN ") + candidate);
    };
    QString candidate = name.left(31);
    for (int n = 2; !fits(candidate); ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        candidate = name.left(31 - int(suffix.size())) + suffix;
    }
    if (!FCurrent.Find(QStringLiteral("DOMAIN ") + candidate) && !FNewDomainMeaning.contains(candidate)) {
        FNewDomains << candidate;
        FNewDomainMeaning.insert(candidate, meaning);
        script << QStringLiteral("CREATE DOMAIN %1 AS %2%3%4")
                      .arg(candidate, baseType, defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + defaultText,
                           notNull ? QStringLiteral(" NOT NULL") : QString());
    }
    return candidate;
}

void TdmComparer::CompareTable(const TMetaObject& expected, const TMetaObject& current, QStringList& script)
{
    bool rowsKnown = false, rows = false;
    for (auto c = expected.ColumnInfo.constBegin(); c != expected.ColumnInfo.constEnd(); ++c) {
        const QString& name = c.key();
        const TMetaColumn want = ExpectedMeaning(c.value());
        const auto has = current.ColumnInfo.constFind(name);
        if (has == current.ColumnInfo.constEnd()) {
            QString statement = expected.ColumnStatements.value(name);
            // A NOT NULL column without a default cannot join a table that has rows: it joins
            // without it, is filled where this program knows how, and the next pass gives it its
            // NOT NULL through a derived domain.
            if (want.OwnNotNull && want.Default.isEmpty()) {
                if (!rowsKnown) {
                    rows = TableHasRows(expected.Name);
                    rowsKnown = true;
                }
                if (rows) {
                    static const QRegularExpression notNull(QStringLiteral("\\s+NOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
                    statement.remove(notNull);
                    FAnotherPass = true;
                    // A key on it waits for the next pass; a whole-number column of the
                    // primary key is numbered once it is there.
                    FDeferredColumns[expected.Name] << name;
                    const TMetaObject* key = FExpected.FindPrimaryKey(expected.Name);
                    static const QRegularExpression whole(QStringLiteral("^(SMALLINT|INTEGER|BIGINT)$"));
                    if (key && MetaKeyColumns(key->Meaning).contains(name) && whole.match(want.BaseType).hasMatch())
                        FKeyFills << expected.Name + QLatin1Char('.') + name;
                }
            }
            script << statement;
            continue;
        }
        const TMetaColumn& is = has.value();
        const bool sameType = is.Type.compare(want.Type, Qt::CaseInsensitive) == 0 || is.BaseType == want.BaseType;
        const bool defaultHeld = want.Default.isEmpty() || is.Default == want.Default;
        const bool notNullHeld = !want.NotNull || is.NotNull;
        if (sameType && defaultHeld && notNullHeld)
            continue;
        // The column's own default wins over any domain's: a wrong one of its own is set right
        // on the column itself.
        bool needDefault = !want.Default.isEmpty() && is.OwnDefault != want.Default;
        if (needDefault && !is.OwnDefault.isEmpty()) {
            script << QStringLiteral("ALTER TABLE %1 ALTER %2 SET DEFAULT %3").arg(expected.Name, name, want.DefaultText);
            needDefault = false;
            if (sameType && notNullHeld)
                continue;
        }
        // A new type keeps only what the column has of its own: what its domain gave it comes
        // with the derived domain.
        const bool needNotNull = want.NotNull && !is.OwnNotNull;
        const QString target = needDefault || needNotNull
                                   ? DerivedDomain(want.BaseType, needDefault ? want.Default : QString(), want.DefaultText, needNotNull, script)
                                   : want.Type;
        if (target.compare(is.Type, Qt::CaseInsensitive) == 0)
            continue;
        script << QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(expected.Name, name, target);
    }
}

void TdmComparer::CompareConstraint(const TMetaObject& expected, QStringList& script)
{
    // Present under its own name: kept as it is. Present on the same columns under another
    // name (one the server gave, say): present. A primary key on other columns gives way.
    if (FCurrent.FindSameKey(expected.Meaning))
        return;
    const QString prefix = QStringLiteral("ALTER TABLE %1 ADD ").arg(expected.Table);
    if (expected.Meaning.startsWith(QLatin1String("PRIMARY KEY "))) {
        if (const TMetaObject* key = FCurrent.FindPrimaryKey(expected.Table)) {
            script << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2, ADD %3")
                          .arg(expected.Table, key->SqlName.isEmpty() ? key->Name : key->SqlName,
                               expected.Statement.mid(prefix.size()));
            // An old release's PEPRODUCTION was keyed by SEQ, which the program no longer fills.
            const TMetaObject* table = FCurrent.Find(QStringLiteral("TABLE ") + expected.Table);
            const TMetaObject* wanted = FExpected.Find(QStringLiteral("TABLE ") + expected.Table);
            if (expected.Table == QLatin1String("PEPRODUCTION") && table && wanted && table->ColumnInfo.contains(QStringLiteral("SEQ")) &&
                !wanted->ColumnInfo.contains(QStringLiteral("SEQ")))
                script << QStringLiteral("ALTER TABLE PEPRODUCTION DROP SEQ");
            return;
        }
    }
    script << expected.Statement;
}

QStringList TdmComparer::BuildUpgradeScript()
{
    QStringList script;
    QStringList createdTables;
    FNewDomains.clear();
    FNewDomainMeaning.clear();
    FAnotherPass = false;
    FDeferredColumns.clear();
    FKeyFills.clear();
    const bool rebuilding = FPass == 2;
    SetProgressMax(int(FExpected.Objects.size()));
    for (const TMetaObject& expected : FExpected.Objects) {
        StepProgress();
        if (IsSkippedObject(expected.Key()))
            continue;
        const TMetaObject* current = FCurrent.Find(expected.Key());
        const QString& kind = expected.Kind;
        // The rebuilding pass creates every trigger and procedure anew after the script.
        if (rebuilding && (kind == QLatin1String("PROCEDURE") || kind == QLatin1String("TRIGGER")))
            continue;
        if (!current && kind == QLatin1String("TABLE"))
            createdTables << expected.Name;
        // A constraint written inside a table's CREATE statement comes with the table.
        if (!current && kind == QLatin1String("CONSTRAINT") && createdTables.contains(expected.Table)) {
            const TMetaObject* table = FExpected.Find(QStringLiteral("TABLE ") + expected.Table);
            if (table && table->Statement.contains(expected.Name, Qt::CaseInsensitive))
                continue;
        }
        // A key on a column that joins the table without its NOT NULL this pass follows in the next.
        if (kind == QLatin1String("CONSTRAINT")) {
            const QStringList waiting = FDeferredColumns.value(expected.Table);
            const QStringList columns = MetaKeyColumns(expected.Meaning);
            if (std::any_of(columns.begin(), columns.end(), [&](const QString& c) { return waiting.contains(c); }))
                continue;
        }
        if (kind == QLatin1String("CONSTRAINT") && current && expected.Meaning.startsWith(QLatin1String("PRIMARY KEY ")) &&
            current->Meaning != expected.Meaning) {
            // The primary key of that name is on other columns: it gives way.
            CompareConstraint(expected, script);
            continue;
        }
        if (!current) {
            if (kind == QLatin1String("TABLE")) {
                // The columns that were added to the table by later statements of the file
                // come with it.
                script << expected.Statement;
                const TMetaStructure created = ParseStructureScript({expected.Statement});
                const TMetaObject* base = created.Find(expected.Key());
                for (auto c = expected.ColumnStatements.constBegin(); c != expected.ColumnStatements.constEnd(); ++c)
                    if (!base || !base->Columns.contains(c.key()))
                        script << c.value();
            } else if (kind == QLatin1String("CONSTRAINT")) {
                CompareConstraint(expected, script);
            } else {
                // A work table of an old release that is a view now (one that stores nothing)
                // gives way to it, with its triggers and keys; such a table holds no rows
                // between two documents.
                if (kind == QLatin1String("VIEW") && FCurrent.Find(QStringLiteral("TABLE ") + expected.Name))
                    script << QStringLiteral("DROP TABLE ") + expected.Name;
                script << expected.Statement;
            }
            continue;
        }
        if (kind == QLatin1String("TABLE")) {
            CompareTable(expected, *current, script);
        } else if (kind == QLatin1String("PROCEDURE") || kind == QLatin1String("TRIGGER")) {
            if (current->Definition != expected.Definition) {
                QString statement = expected.Statement;
                static const QRegularExpression opening(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?"),
                                                        QRegularExpression::CaseInsensitiveOption);
                statement.replace(opening, QStringLiteral("CREATE OR ALTER "));
                script << statement;
            }
        } else if (kind == QLatin1String("INDEX")) {
            if (current->Definition != expected.Definition) {
                script << QStringLiteral("DROP INDEX %1").arg(expected.Name);
                script << expected.Statement;
            }
        } else if (kind == QLatin1String("DOMAIN")) {
            if (current->Definition != expected.Definition) {
                const TMetaColumn& want = expected.Domain;
                const TMetaColumn& is = current->Domain;
                QString clauses;
                if (is.Default != want.Default)
                    clauses += want.Default.isEmpty() ? QStringLiteral(" DROP DEFAULT") : QStringLiteral(" SET DEFAULT ") + want.DefaultText;
                if (is.NotNull != want.NotNull)
                    clauses += want.NotNull ? QStringLiteral(" SET NOT NULL") : QStringLiteral(" DROP NOT NULL");
                if (is.BaseType != want.BaseType)
                    clauses += QStringLiteral(" TYPE ") + want.BaseType;
                if (!clauses.isEmpty())
                    script << QStringLiteral("ALTER DOMAIN ") + expected.Name + clauses;
            }
        } else if (kind == QLatin1String("EXCEPTION")) {
            if (current->Definition != expected.Definition) {
                static const QRegularExpression opening(QStringLiteral("^\\s*CREATE\\b"), QRegularExpression::CaseInsensitiveOption);
                script << QString(expected.Statement).replace(opening, QStringLiteral("ALTER"));
            }
        }
        // Views, generators and constraints stay as they are once present.
    }
    return script;
}

void TdmComparer::StoreSnapshot(TIBTransaction& transaction)
{
    QFile f(FScriptFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&transaction);
    q.SetSQLText(QStringLiteral("update Company set Metadata=:BlobData, AfterCompare=0"));
    q.ParamByName(QStringLiteral("BlobData")).SetAsBytes(f.readAll());
    q.ExecQuery();
    q.Close();
}

namespace DBComparerDetail {

// Runs one statement in the transaction; its error reaches the caller.
void MetaExec(TIBDatabase* db, TIBTransaction& tr, const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

bool MetaMentions(const QString& statement, const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption).match(statement).hasMatch();
}

// The data that keeps an old database from taking a key of the file: the rows are set right
// before the key is added (the key's own check runs only when the upgrade commits).
QStringList MetaDataRepairs(const QString& statement)
{
    // One row per serial number of an item: an older file's repeats of a number become its
    // first row (with the kind and the expiry date of the earliest repeat that has them where the
    // first row has none), their history moved onto it (summed where one line had two), and its
    // service actions (a file from before them gets the table later in the same compare).
    if (MetaMentions(statement, "^\\s*CREATE\\s+UNIQUE\\s+(ASC\\s+)?INDEX\\s+\"?XSERIALNUMBERITEM\\b"))
        return {QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VSNID INTEGER; DECLARE VKEEP INTEGER; DECLARE VHIST INTEGER; DECLARE VQTY NUMERIC(18,4); "
            "DECLARE VACTIONS INTEGER = 0; "
            "BEGIN "
            "IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ACTIONACTIVITY')) THEN VACTIONS = 1; "
            "FOR SELECT S.SNID, (SELECT MIN(K.SNID) FROM SERIALNUMBERS K WHERE K.ITEMNO = S.ITEMNO AND "
            "K.SERIALNUMBER = S.SERIALNUMBER) FROM SERIALNUMBERS S WHERE EXISTS (SELECT 1 FROM SERIALNUMBERS K WHERE "
            "K.ITEMNO = S.ITEMNO AND K.SERIALNUMBER = S.SERIALNUMBER AND K.SNID < S.SNID) ORDER BY S.SNID INTO :VSNID, :VKEEP DO "
            "BEGIN "
            "UPDATE SERIALNUMBERS SET SNTYPE = COALESCE(SNTYPE, (SELECT SNTYPE FROM SERIALNUMBERS WHERE SNID = :VSNID)), "
            "EXPIREDDATE = COALESCE(EXPIREDDATE, (SELECT EXPIREDDATE FROM SERIALNUMBERS WHERE SNID = :VSNID)) "
            "WHERE SNID = :VKEEP; "
            "FOR SELECT ITEMHISTID, QUANTITY FROM SNHISTORY WHERE SNID = :VSNID INTO :VHIST, :VQTY DO "
            "IF (EXISTS (SELECT 1 FROM SNHISTORY WHERE ITEMHISTID = :VHIST AND SNID = :VKEEP)) THEN "
            "BEGIN "
            "UPDATE SNHISTORY SET QUANTITY = COALESCE(QUANTITY, 0) + COALESCE(:VQTY, 0) WHERE ITEMHISTID = :VHIST AND "
            "SNID = :VKEEP; "
            "DELETE FROM SNHISTORY WHERE ITEMHISTID = :VHIST AND SNID = :VSNID; "
            "END "
            "ELSE UPDATE SNHISTORY SET SNID = :VKEEP WHERE ITEMHISTID = :VHIST AND SNID = :VSNID; "
            "IF (VACTIONS = 1) THEN "
            "EXECUTE STATEMENT ('UPDATE ACTIONACTIVITY SET SNID = ? WHERE SNID = ?') (:VKEEP, :VSNID); "
            "DELETE FROM SERIALNUMBERS WHERE SNID = :VSNID; "
            "END "
            "END")};
    // Production departments are told apart by their names: of an older file's departments of one
    // name the first keeps it, each later one takes the name followed by " (2)", " (3)" ... (the
    // first such name no department has, the name cut to leave room within its 20 characters).
    if (MetaMentions(statement, "^\\s*CREATE\\s+UNIQUE\\s+(ASC\\s+)?INDEX\\s+\"?XAK1PRODDEPARTMENT\\b"))
        return {QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VID INTEGER; DECLARE VNAME VARCHAR(20); DECLARE VNEW VARCHAR(20); "
            "DECLARE N INTEGER; DECLARE VSUFFIX VARCHAR(14); "
            "BEGIN "
            "FOR SELECT D.PRODDEPARTMENTID, D.PRODDEPARTMENTNAME FROM PRODDEPARTMENT D WHERE EXISTS (SELECT 1 FROM "
            "PRODDEPARTMENT K WHERE K.PRODDEPARTMENTNAME = D.PRODDEPARTMENTNAME AND K.PRODDEPARTMENTID < "
            "D.PRODDEPARTMENTID) ORDER BY D.PRODDEPARTMENTID INTO :VID, :VNAME DO "
            "BEGIN "
            "N = 2; "
            "VSUFFIX = ' (2)'; "
            "VNEW = LEFT(TRIM(VNAME), 20 - CHAR_LENGTH(VSUFFIX)) || VSUFFIX; "
            "WHILE (EXISTS (SELECT 1 FROM PRODDEPARTMENT WHERE PRODDEPARTMENTNAME = :VNEW)) DO "
            "BEGIN "
            "N = N + 1; "
            "VSUFFIX = ' (' || N || ')'; "
            "VNEW = LEFT(TRIM(VNAME), 20 - CHAR_LENGTH(VSUFFIX)) || VSUFFIX; "
            "END "
            "UPDATE PRODDEPARTMENT SET PRODDEPARTMENTNAME = :VNEW WHERE PRODDEPARTMENTID = :VID; "
            "END "
            "END")};
    if (!MetaMentions(statement, "\\bADD\\s+CONSTRAINT\\b"))
        return {};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?WTRANDET\\b") && MetaMentions(statement, "\\bFKITEMNO13\\b"))
        return {QStringLiteral("delete from WTranDet d where not exists (select itemno from item where itemno = d.itemno)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PEPRODUCTION\\b") && MetaMentions(statement, "\\bFKPEIDPEPRODUCTION\\b"))
        return {QStringLiteral("delete from peproduction p where not exists (select peid from period_end where peid = p.peid) ")};
    // A line of a price analysis whose item, labour cost or contained analysis is gone prices
    // nothing: it goes before its key.
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPAMATERIAL\\b") && MetaMentions(statement, "\\bFKITEMNOPPAMATERIAL\\b"))
        return {QStringLiteral("delete from PPAMATERIAL l where l.ITEMNO is not null and not exists (select 1 from ITEM i where i.ITEMNO = l.ITEMNO)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPACOST\\b") && MetaMentions(statement, "\\bFKCOSTIDPPACOST\\b"))
        return {QStringLiteral("delete from PPACOST l where l.COSTID is not null and not exists (select 1 from PROJECTCOST c where c.ID = l.COSTID)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPAMULTI\\b") && MetaMentions(statement, "\\bFKPPAID_PPA\\b"))
        return {QStringLiteral("delete from PPAMULTI l where l.PPAID is not null and not exists (select 1 from PROJECTPRICEANALYSIS a where a.ID = l.PPAID)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?FASETTYP\\b") && MetaMentions(statement, "\\bFKAFISTYPEID_ASSETTYPE\\b"))
        return {QStringLiteral("update FASETTYP d set AFISTYPEID = null where not exists (select ASSETFISTYPE from FAFISCAL where "
                               "ASSETFISTYPE = d.AFISTYPEID)")};
    return {};
}

// A SEQUENCENO that is to become NOT NULL while rows still lack it (a compare that stopped
// between adding the column and filling it): the empty ones take the row's own number first.
QString MetaSequenceNoRepair(const QString& statement)
{
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?(APINV|APCHEQ|ARPMT)\"?\\s+ALTER\\s+\"?SEQUENCENO\"?\\s+TYPE\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return QString();
    const QString table = m.captured(1).toUpper();
    const QString key = table == QLatin1String("APINV") ? QStringLiteral("APInvoiceID")
                        : table == QLatin1String("APCHEQ") ? QStringLiteral("ChequeID")
                                                           : QStringLiteral("PaymentID");
    return QStringLiteral("update %1 set SequenceNo=%2 where SequenceNo is null").arg(table, key);
}

bool MetaIsDisposalKey(const QString& statement)
{
    return MetaMentions(statement, "\\bADD\\s+CONSTRAINT\\b") && MetaMentions(statement, "\\bTABLE\\s+\"?FADISPOSED\\b") &&
           MetaMentions(statement, "\\b(FKSELLINGACC_FADISPOSED|FKGLACCOUNT_FADISPOSED)\\b");
}

// The one old statement that gives PEPRODUCTION its key column: it runs in steps.
bool MetaIsProductionKeyStatement(const QString& statement)
{
    return MetaMentions(statement, "^\\s*ALTER\\s+TABLE\\s+\"?PEPRODUCTION\\b") &&
           MetaMentions(statement, "\\bALTER\\s+\"?GLACCOUNT\"?\\s+TYPE\\s+\"?VARCHAR30\\b") &&
           MetaMentions(statement, "\\bADD\\s+\"?ID\"?\\s+\"?INTEGER_1\"?\\s+NOT\\s+NULL\\b") &&
           MetaMentions(statement, "\\bADD\\s+\"?ISDETAILMANUAL\"?\\s+\"?BOOLEAN\\b") &&
           MetaMentions(statement, "\\bPRIMARY\\s+KEY\\s*\\(\\s*\"?ID\"?\\s*\\)");
}

// The old procedures whose change the server refuses while they are in use: dropped (with
// the procedures that use them) and created anew.
QString MetaRecreatedProcedure(const QString& statement, QStringList& drops)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:CREATE\\s+OR\\s+)?ALTER\\s+PROCEDURE\\s+\"?(VIEW_ITEMSWS|COA|VIEW_ITEMS|SELISIHFIXASSET)\"?(?=[\\s(]|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return QString();
    const QString name = m.captured(1).toUpper();
    if (name == QLatin1String("VIEW_ITEMS"))
        drops << QStringLiteral("?drop procedure VIEW_ITEMTOT") << QStringLiteral("?drop procedure BANDINGQTY");
    drops << QStringLiteral("drop procedure ") + name;
    static const QRegularExpression opening(QStringLiteral("^\\s*(?:CREATE\\s+OR\\s+)?ALTER\\b"), QRegularExpression::CaseInsensitiveOption);
    return QString(statement).replace(opening, QStringLiteral("CREATE"));
}

// How a short step's transaction reads, and where its failure is logged.
enum class TStepIsolation { ReadCommitted, Concurrency };
enum class TStepLog { Warning, Debug };

// One short step in a "nowait" transaction of its own: started, the step, committed (unless the
// step ended the transaction itself). A failure is logged as "<text>: <the server's message>"
// and the transaction rolled back; its message is returned. Nothing when the step came through.
std::optional<QString> MetaShortStep(TIBDatabase* db, const QString& logText,
                                     const std::function<void(TIBTransaction&)>& step,
                                     TStepIsolation isolation = TStepIsolation::ReadCommitted,
                                     TStepLog log = TStepLog::Warning)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(db);
    if (isolation == TStepIsolation::Concurrency)
        tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    else
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    try {
        tr.StartTransaction();
        step(tr);
        if (tr.InTransaction())
            tr.Commit();
        return std::nullopt;
    } catch (const Exception& e) {
        if (log == TStepLog::Debug)
            qDebug().noquote() << logText + QLatin1Char(':') << e.Message();
        else
            qWarning().noquote() << logText + QLatin1Char(':') << e.Message();
        try {
            if (tr.InTransaction())
                tr.Rollback();
        } catch (const Exception&) {
            // The connection itself is gone: the transaction ends with it.
        }
        return e.Message();
    }
}

// A short step of one statement.
std::optional<QString> MetaShortStatement(TIBDatabase* db, const QString& logText, const QString& sql,
                                          TStepIsolation isolation = TStepIsolation::ReadCommitted,
                                          TStepLog log = TStepLog::Warning)
{
    return MetaShortStep(db, logText, [&](TIBTransaction& tr) { MetaExec(db, tr, sql); }, isolation, log);
}

} // namespace DBComparerDetail

void TdmComparer::FillSequenceNo(const QStringList& done)
{
    // A new SEQUENCENO of the payment and invoice tables starts as the row's own number.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?(\\w+)\"?\\s+ADD\\s+\"?SEQUENCENO\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList fills;
    for (const QString& statement : done) {
        const QRegularExpressionMatch m = re.match(statement);
        if (!m.hasMatch())
            continue;
        const QString table = m.captured(1).toUpper();
        if (table == QLatin1String("APINV"))
            fills << QStringLiteral("update APINV set SequenceNo=APInvoiceID");
        else if (table == QLatin1String("APCHEQ"))
            fills << QStringLiteral("update APCHEQ set SequenceNo=ChequeID");
        else if (table == QLatin1String("ARPMT"))
            fills << QStringLiteral("update ARPMT set SequenceNo=PaymentID");
    }
    if (fills.isEmpty())
        return;
    FAnotherPass = true;
    RunFills(QStringLiteral("The structure upgrade could not fill SEQUENCENO"), fills);
}

void TdmComparer::RunFills(const QString& logText, const QStringList& fills)
{
    const auto failed = MetaShortStep(FDatabase, logText,
                                      [&](TIBTransaction& tr) {
                                          MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                                          for (const QString& fill : fills) {
                                              if (OnStatement)
                                                  OnStatement(fill);
                                              MetaExec(FDatabase, tr, fill);
                                          }
                                      },
                                      TStepIsolation::Concurrency);
    if (failed) {
        FFailures << fills.join(QLatin1Char('\n'));
        FLastError = *failed;
        FAnotherPass = false;
    }
}

bool TdmComparer::RunUpgradeScript(const QStringList& listedScript)
{
    FFailures.clear();
    FDroppedProcedures.clear();
    QStringList script = listedScript;
    RunDataRepairs(script);
    TIBTransaction tr;
    tr.SetDefaultDatabase(FDatabase);
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    SetProgressMax(int(script.size()) + 1);
    const QString holdRow = QStringLiteral("update Company set CompanyNo = CompanyNo");
    try {
        // The company row stays held until the end: a sign-in elsewhere finds it locked.
        MetaExec(FDatabase, tr, holdRow);
    } catch (const Exception& e) {
        FFailures << holdRow << e.Message();
        FLastError = e.Message();
        tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    QStringList done;
    const auto run = [&](const QString& statement) {
        if (OnStatement)
            OnStatement(statement);
        q.Close();
        q.SetSQLText(statement);
        q.ExecQuery();
        q.Close();
    };
    for (const QString& listed : script) {
        StepProgress();
        QCoreApplication::processEvents();
        QString statement = listed;
        if (IsScriptTransactionDirective(statement))
            continue;
        bool marked = false;
        try {
            marked = !MetaDataRepairs(statement).isEmpty() || MetaIsDisposalKey(statement) || MetaIsProductionKeyStatement(statement);
            if (MetaIsProductionKeyStatement(statement)) {
                // The new ID is filled from its generator, which needs the column committed.
                run(QStringLiteral("ALTER TABLE PEPRODUCTION alter GLACCOUNT type VARCHAR30"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION add \"ID\"\t\"INTEGER_1\" NOT NULL"));
                tr.CommitRetaining();
                run(holdRow);
                run(QStringLiteral("UPDATE peproduction set ID = (SELECT GEN_ID( PEPRODUCTION_GEN, 1 ) FROM RDB$DATABASE) where ID is null"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION ADD PRIMARY KEY (\"ID\")"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION DROP SEQ"));
                done << statement;
                continue;
            }
            run(statement);
            done << statement;
        } catch (const Exception& e) {
            qWarning().noquote() << "The structure upgrade failed at" << statement.left(200) << ":" << e.Message();
            if (marked)
                FFailures << QStringLiteral("gagal di sini");
            FFailures << statement;
            FLastError = e.Message();
            q.Close();
            // The run goes on: every failing statement of the pass is known at its end.
        }
    }
    if (FFailures.isEmpty())
        FillQuantityOnOrder(done, run);
    if (!FFailures.isEmpty()) {
        tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    try {
        // The work that needs the new structure committed first comes after it; the snapshot is
        // stored once nothing is left to do.
        const bool more = FAnotherPass || !done.filter(QRegularExpression(QStringLiteral("\\bADD\\s+\"?SEQUENCENO\\b"),
                                                                          QRegularExpression::CaseInsensitiveOption))
                                                .isEmpty();
        if (!more && !FHoldSnapshot)
            StoreSnapshot(tr);
        tr.Commit();
    } catch (const Exception& e) {
        qWarning().noquote() << "The structure upgrade could not be committed:" << e.Message();
        FFailures << QStringLiteral("COMMIT") << e.Message();
        FLastError = e.Message();
        if (tr.InTransaction())
            tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    FDroppedProcedures.clear();
    FillSequenceNo(done);
    FillItemNoSuffix(done);
    FillInvoiceColumns(done);
    FillTransHistoryColumns(done);
    FillKeys();
    StepProgress();
    return FFailures.isEmpty();
}

void TdmComparer::FillQuantityOnOrder(const QStringList& done, const std::function<void(const QString&)>& run)
{
    // The order lines' trigger keeps each item's quantity on order by the difference every
    // change of a line makes; the orders a company already held when the trigger came never
    // counted. Once it is (re)created, every item gets what its open order lines still have to
    // bring in, line by line in the item's base unit as the trigger counts them, in the
    // upgrade's own transaction: nobody changes an order meanwhile, and a second run changes
    // nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?TRIGGER\\s+\"?PODET_AIUD_ONORDER\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QString open = QStringLiteral(
        "(SELECT CAST(COALESCE(SUM(CAST((D.QUANTITY - COALESCE(D.QTYRECV, 0)) * "
        "IIF(COALESCE(D.UNITRATIO, 0) = 0, 1, D.UNITRATIO) AS NUMERIC(18,4))), 0) AS NUMERIC(18,4)) FROM PODET D "
        "WHERE D.ITEMNO = I.ITEMNO AND COALESCE(D.CLOSED, 0) <> 1 AND COALESCE(D.QUANTITY, 0) > COALESCE(D.QTYRECV, 0))");
    const QString fill = QStringLiteral("UPDATE ITEM I SET I.ONORDER = %1 WHERE COALESCE(I.ONORDER, 0) <> %1").arg(open);
    try {
        run(fill);
    } catch (const Exception& e) {
        qWarning().noquote() << "The structure upgrade could not count the quantities on order:" << e.Message();
        FFailures << fill;
        FLastError = e.Message();
    }
}

void TdmComparer::FillItemNoSuffix(const QStringList& done)
{
    // The item search finds a number by any part of it through the endings the item's trigger
    // keeps; the items a company held before the table came get theirs here, as the trigger
    // writes them. An item that already has its endings is left alone, so a second run adds none.
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(TABLE\\s+\"?ITEMNOSUFFIX|TRIGGER\\s+\"?ITEM_AIUD_NOSUFFIX)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QString fill =
        QStringLiteral("EXECUTE BLOCK AS DECLARE I TYPE OF COLUMN ITEM.ITEMNO; DECLARE T TYPE OF COLUMN ITEM.ITEMNO; "
                       "DECLARE N INTEGER; BEGIN "
                       "FOR SELECT i.ITEMNO FROM ITEM i WHERE NOT EXISTS (SELECT 1 FROM ITEMNOSUFFIX s WHERE s.ITEMNO = i.ITEMNO) "
                       "INTO :I DO BEGIN T = UPPER(:I); N = IIF(T = I, 2, 1); WHILE (N <= CHAR_LENGTH(T)) DO BEGIN "
                       "INSERT INTO ITEMNOSUFFIX (SUFFIX, ITEMNO) VALUES (SUBSTRING(:T FROM :N), :I); N = N + 1; END END END");
    if (OnStatement)
        OnStatement(fill);
    if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not fill ITEMNOSUFFIX"), fill,
                                               TStepIsolation::Concurrency)) {
        FFailures << fill;
        FLastError = *failed;
        FAnotherPass = false;
    }
}

void TdmComparer::FillInvoiceColumns(const QStringList& done)
{
    // An invoice stored before these columns came was posted when it was saved; its period is
    // that of its date, its source flags are what its lines name, nothing was discounted of it by
    // its terms that the column knew of, and a line after a group line whose description begins
    // with "--" is a member of that group. Only what is still empty is filled, so a second run
    // changes nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?ARINV\"?\\s+ADD\\s+\"?POSTED\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const auto linesWith = [](const char* column) {
        return QStringLiteral("iif(exists(select 1 from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID and d.%1 is not "
                              "null), 1, 0)")
            .arg(QString::fromLatin1(column));
    };
    const QStringList fills{
        QStringLiteral("update ARINV a set a.GLYEAR = coalesce(a.GLYEAR, extract(year from a.INVOICEDATE)), a.GLPERIOD = "
                       "coalesce(a.GLPERIOD, extract(month from a.INVOICEDATE)), a.GETFROMSO = coalesce(a.GETFROMSO, %1), "
                       "a.GETFROMDO = coalesce(a.GETFROMDO, %2), a.GETFROMQUOTE = coalesce(a.GETFROMQUOTE, %3), a.POSTED = "
                       "coalesce(a.POSTED, 1), a.TERMDISCOUNT = coalesce(a.TERMDISCOUNT, 0) where a.GLYEAR is null or "
                       "a.GLPERIOD is null or a.GETFROMSO is null or a.GETFROMDO is null or a.GETFROMQUOTE is null or "
                       "a.POSTED is null or a.TERMDISCOUNT is null")
            .arg(linesWith("SOID"), linesWith("DOID"), linesWith("QUOTEID")),
        QStringLiteral("update ARINVDET set QTYCONTROL = 0 where QTYCONTROL is null"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE INV INTEGER; DECLARE LASTINV INTEGER = -1; DECLARE S INTEGER; "
                       "DECLARE T INTEGER; DECLARE D VARCHAR(240); DECLARE G INTEGER; DECLARE GRP INTEGER = 0; BEGIN "
                       "FOR SELECT d.ARINVOICEID, d.SEQ, coalesce(i.ITEMTYPE, 0), d.ITEMOVDESC, d.GROUPSEQ FROM ARINVDET d "
                       "LEFT JOIN ITEM i ON i.ITEMNO = d.ITEMNO ORDER BY d.ARINVOICEID, d.SEQ INTO :INV, :S, :T, :D, :G DO "
                       "BEGIN IF (INV <> LASTINV) THEN GRP = 0; LASTINV = INV; "
                       "IF (T = 3) THEN GRP = S; "
                       "ELSE IF (GRP > 0 AND TRIM(coalesce(D, '')) STARTING WITH '--') THEN BEGIN "
                       "IF (G IS NULL) THEN UPDATE ARINVDET SET GROUPSEQ = :GRP WHERE ARINVOICEID = :INV AND SEQ = :S; END "
                       "ELSE GRP = 0; END END"),
    };
    RunFills(QStringLiteral("The structure upgrade could not fill the sales invoices"), fills);
}

void TdmComparer::FillTransHistoryColumns(const QStringList& done)
{
    // Registrations kept before the exchange between company files came: their kind, time and
    // document number are the ones they were kept with, a deletion names the record it deletes,
    // an account's or an item's takes its place in the tree, and none of them was ever sent to
    // another branch. Only what is still empty is filled, so a second run changes nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?TRANSHISTORY\"?\\s+ADD\\s+\"?HISTORYSTATE\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QStringList fills{
        QStringLiteral("update TRANSHISTORY set TRANSTYPE = coalesce(TRANSTYPE, KINDCODE), CREATEDTIME = coalesce(CREATEDTIME, "
                       "HISTORYDATE), HISTORYSTATE = coalesce(HISTORYSTATE, -1), REFERENCE = coalesce(REFERENCE, DOCUMENTNO), "
                       "DEL_TRANSACTIONID = iif(STATUS = 2, coalesce(DEL_TRANSACTIONID, TRANSACTIONID), DEL_TRANSACTIONID) "
                       "where TRANSTYPE is null or CREATEDTIME is null or HISTORYSTATE is null or (REFERENCE is null and "
                       "DOCUMENTNO is not null) or (STATUS = 2 and DEL_TRANSACTIONID is null)"),
        QStringLiteral("update TRANSHISTORY h set h.LFT = (select first 1 a.LFT from GLACCNT a where a.TRANSACTIONID = "
                       "h.TRANSACTIONID) where h.KINDCODE = 10 and h.LFT is null"),
        QStringLiteral("update TRANSHISTORY h set h.LFT = (select first 1 i.LFT from ITEM i where i.TRANSACTIONID = "
                       "h.TRANSACTIONID) where h.KINDCODE in (15, 16) and h.LFT is null"),
    };
    RunFills(QStringLiteral("The structure upgrade could not fill the transaction history"), fills);
}

void TdmComparer::FillKeys()
{
    // A primary-key column that joined a table with rows is numbered on from the highest number
    // there, row by row; its NOT NULL and the key follow in the next pass.
    for (const QString& fill : std::as_const(FKeyFills)) {
        const QString table = fill.section(QLatin1Char('.'), 0, 0), column = fill.section(QLatin1Char('.'), 1);
        const QString sql = QStringLiteral("EXECUTE BLOCK AS DECLARE N BIGINT; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
                                           "SELECT COALESCE(MAX(%2), 0) FROM %1 INTO :N; "
                                           "FOR SELECT RDB$DB_KEY FROM %1 WHERE %2 IS NULL INTO :K DO BEGIN "
                                           "N = N + 1; UPDATE %1 SET %2 = :N WHERE RDB$DB_KEY = :K; END END")
                                .arg(table, column);
        if (OnStatement)
            OnStatement(sql);
        if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not number ") + fill,
                                                   sql, TStepIsolation::Concurrency)) {
            FFailures << sql;
            FLastError = *failed;
            FAnotherPass = false;
        }
    }
    FKeyFills.clear();
}

void TdmComparer::RestoreDroppedProcedures()
{
    // The upgrade did not come through: what was dropped for it comes back as it was.
    for (int step = 0; step < 2; ++step)
        for (const QString& name : std::as_const(FDroppedProcedures)) {
            const TMetaObject* was = FCurrent.Find(QStringLiteral("PROCEDURE ") + name);
            if (!was || step >= was->Recreate.size())
                continue;
            MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not create %1 again").arg(name),
                               was->Recreate.at(step));
        }
    FDroppedProcedures.clear();
}

void TdmComparer::RunDataRepairs(QStringList& script)
{
    // Old procedures whose change the server refuses while others use them (it finds out when
    // the change is committed): they and those others are dropped first, each drop committed,
    // and the procedure is created anew by the script; the others come back with the script or
    // the next pass.
    {
        for (int i = 0; i < script.size(); ++i) {
            QStringList drops;
            const QString again = MetaRecreatedProcedure(script.at(i), drops);
            if (again.isEmpty())
                continue;
            const QString name = drops.last().section(QLatin1Char(' '), 2);
            if (!FCurrent.Find(QStringLiteral("PROCEDURE ") + name))
                continue;
            QStringList dropped;
            for (const QString& drop : drops) {
                const QString sql = drop.startsWith(QLatin1Char('?')) ? drop.mid(1) : drop;
                if (OnStatement)
                    OnStatement(sql);
                if (!MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not ") + sql, sql,
                                        TStepIsolation::ReadCommitted, TStepLog::Debug) &&
                    drop.startsWith(QLatin1Char('?')))
                    dropped << sql.section(QLatin1Char(' '), 2);
            }
            script[i] = again;
            // The procedures that used it come back right after it when the file has them; an
            // old release's that the file no longer has stay dropped.
            QStringList back;
            for (const QString& user : dropped) {
                const QRegularExpression own(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?PROCEDURE\\s+\"?%1\"?(?=[\\s(]|$)")
                                                 .arg(QRegularExpression::escape(user)),
                                             QRegularExpression::CaseInsensitiveOption);
                for (int j = int(script.size()) - 1; j >= 0; --j)
                    if (j != i && own.match(script.at(j)).hasMatch()) {
                        script.removeAt(j);
                        if (j < i)
                            --i;
                    }
                if (const TMetaObject* file = FExpected.Find(QStringLiteral("PROCEDURE ") + user))
                    back << file->Statement;
            }
            FDroppedProcedures << dropped << name;
            for (int k = 0; k < back.size(); ++k)
                script.insert(i + 1 + k, back.at(k));
            i += int(back.size());
        }
    }
    // Rows an old database holds that a key of the script would refuse are set right first, and
    // committed: the server checks a new key against the table when the key is committed, and
    // then still sees rows deleted in the same transaction.
    QStringList repairs;
    bool disposals = false;
    for (const QString& statement : script) {
        repairs << MetaDataRepairs(statement);
        if (const QString fill = MetaSequenceNoRepair(statement); !fill.isEmpty())
            repairs << fill;
        disposals = disposals || MetaIsDisposalKey(statement);
    }
    if (repairs.isEmpty() && !disposals)
        return;
    // When this fails, the key's statement fails in its turn and is reported with the pass.
    MetaShortStep(FDatabase, QStringLiteral("The structure upgrade could not set the old rows right"),
                  [&](TIBTransaction& tr) {
                      MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                      for (const QString& repair : repairs) {
                          if (OnStatement)
                              OnStatement(repair);
                          MetaExec(FDatabase, tr, repair);
                      }
                      if (disposals)
                          RepairDisposals(tr);
                  },
                  TStepIsolation::Concurrency);
}

void TdmComparer::RepairDisposals(TIBTransaction& tr)
{
    // A disposal whose gain-or-loss or selling account is gone takes the account its journal
    // used, or none.
    TIBSQL rows, find;
    rows.SetDatabase(FDatabase);
    rows.SetTransaction(&tr);
    find.SetDatabase(FDatabase);
    find.SetTransaction(&tr);
    QList<QPair<int, int>> gainLoss; // disposal, journal
    rows.SetSQLText(QStringLiteral("select * from FADISPOSED p where p.GAINLOSSACCOUNT is not null and not exists (select glaccount "
                                   "from glaccnt where glaccount = p.GAINLOSSACCOUNT) "));
    for (rows.ExecQuery(); !rows.Eof(); rows.Next())
        gainLoss << qMakePair(rows.FieldByName(QStringLiteral("DISPOSEDID")).AsInteger(),
                              rows.FieldByName(QStringLiteral("GLHISTID")).AsInteger());
    rows.Close();
    for (const auto& [disposal, journal] : gainLoss) {
        find.SetSQLText(QStringLiteral("select first 1 h.glaccount from glhist h inner join glaccnt a on h.glaccount = a.glaccount and "
                                       "a.accountType not in (11, 12) where glhistid = :GLHistID"));
        find.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(journal);
        find.ExecQuery();
        const QString account = find.Eof() ? QString() : find.Fields(0).AsString().trimmed();
        find.Close();
        if (account.isEmpty()) {
            find.SetSQLText(QStringLiteral("update FaDisposed set GAINLOSSACCOUNT = null where DISPOSEDID = :ID"));
        } else {
            find.SetSQLText(QStringLiteral("update FaDisposed set GAINLOSSACCOUNT = :Account where DISPOSEDID = :ID"));
            find.ParamByName(QStringLiteral("Account")).SetAsString(account);
        }
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(disposal);
        find.ExecQuery();
        find.Close();
    }
    struct TSelling {
        int Disposal, Journal;
        QString GainLoss;
    };
    QList<TSelling> selling;
    rows.SetSQLText(QStringLiteral("select * from FADISPOSED p where p.SELLINGACCOUNT is not null and not exists (select glaccount "
                                   "from glaccnt where glaccount = p.SELLINGACCOUNT) "));
    for (rows.ExecQuery(); !rows.Eof(); rows.Next())
        selling << TSelling{rows.FieldByName(QStringLiteral("DISPOSEDID")).AsInteger(), rows.FieldByName(QStringLiteral("GLHISTID")).AsInteger(),
                            rows.FieldByName(QStringLiteral("GAINLOSSACCOUNT")).AsString().trimmed()};
    rows.Close();
    for (const TSelling& d : selling) {
        QString account;
        find.SetSQLText(QStringLiteral("select * from glhist where glhistid = :GLHistID"));
        find.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(d.Journal);
        for (find.ExecQuery(); !find.Eof(); find.Next()) {
            const QString a = find.FieldByName(QStringLiteral("GLACCOUNT")).AsString().trimmed();
            if (a != d.GainLoss)
                account = a;
        }
        find.Close();
        if (account.isEmpty()) {
            find.SetSQLText(QStringLiteral("update FaDisposed set SELLINGACCOUNT = null where DISPOSEDID = :ID"));
        } else {
            find.SetSQLText(QStringLiteral("update FaDisposed set SELLINGACCOUNT = :Account where DISPOSEDID = :ID"));
            find.ParamByName(QStringLiteral("Account")).SetAsString(account);
        }
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(d.Disposal);
        find.ExecQuery();
        find.Close();
    }
}

void TdmComparer::AttachDatabase()
{
    FKeepTryLogin = false;
    MetaShortStep(FDatabase, QStringLiteral("The structure compare could not read Reserved10"), [&](TIBTransaction& tr) {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&tr);
        FKeepTryLogin = IsCompanyReserved10Set(q);
        q.Close();
    });
}

void TdmComparer::PrepareFirstPass()
{
    // VIEW_SO of old releases goes. A sign-in table of an old release without IPADDRESS is not
    // dropped here: the script gives it the column like any missing one, and a compare that
    // then failed would otherwise leave the company without its sign-in table.
    MetaShortStatement(FDatabase, QStringLiteral("The structure compare ignored: DROP PROCEDURE VIEW_SO"),
                       QStringLiteral("DROP PROCEDURE VIEW_SO"), TStepIsolation::ReadCommitted, TStepLog::Debug);
}

void TdmComparer::CutCompanyFlags()
{
    // The company's flags are 28 characters; a longer text keeps its first 28, before the
    // script runs, so that a script narrowing the column finds it fitting.
    MetaShortStep(FDatabase, QStringLiteral("The structure compare could not cut the company flags"), [&](TIBTransaction& tr) {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select reserved1 from Company"));
        q.ExecQuery();
        QString flags = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        const bool found = !q.Eof();
        q.Close();
        if (found && flags.size() > 28) {
            flags.truncate(28);
            q.SetSQLText(QStringLiteral("Update Company set Reserved1=:Flags"));
            q.ParamByName(QStringLiteral("Flags")).SetAsString(flags);
            q.ExecQuery();
            q.Close();
        }
    }, TStepIsolation::ReadCommitted, TStepLog::Debug);
}

void TdmComparer::DropTriggersAndProcedures()
{
    // Each drop is committed on its own; one that the server refuses is left (a procedure that
    // another one still uses goes in a later round, once that one is gone).
    const auto drop = [&](const QString& sql) {
        return !MetaShortStatement(FDatabase, QStringLiteral("The rebuilding pass could not ") + sql, sql,
                                   TStepIsolation::ReadCommitted, TStepLog::Debug);
    };
    const auto quoted = [](const QString& name) -> QString { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); };
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("TRIGGER") && !o.Recreate.isEmpty() && !o.Name.startsWith(QLatin1String("CHECK_")))
            drop(QStringLiteral("Drop Trigger ") + (o.SqlName.isEmpty() ? quoted(o.Name) : o.SqlName));
    QStringList left;
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("PROCEDURE") && !o.Recreate.isEmpty())
            left << (o.SqlName.isEmpty() ? quoted(o.Name) : o.SqlName);
    for (bool progress = true; progress && !left.isEmpty();) {
        progress = false;
        for (auto it = left.begin(); it != left.end();)
            if (drop(QStringLiteral("Drop Procedure ") + *it)) {
                it = left.erase(it);
                progress = true;
            } else {
                ++it;
            }
    }
}

bool TdmComparer::RebuildPass(const QStringList& script)
{
    // What is created again, in order: every procedure with an empty body first (so that those
    // that call each other find each other), then with its body, then the triggers. The file's
    // from the file, the database's own (and its TRY_LOGIN when the company keeps it) as they
    // are; when the script fails, everything as it was.
    struct TRoutine {
        QString Key;
        QStringList Statements; // the file's: stub and body, or the trigger
        QStringList Old;        // as the database has it
    };
    std::vector<TRoutine> procedures, triggers;
    const auto fileStatement = [](const QString& statement) {
        static const QRegularExpression opening(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?"), QRegularExpression::CaseInsensitiveOption);
        return QString(statement).replace(opening, QStringLiteral("CREATE OR ALTER "));
    };
    for (const TMetaObject& e : FExpected.Objects) {
        if (e.Kind != QLatin1String("PROCEDURE") && e.Kind != QLatin1String("TRIGGER"))
            continue;
        const TMetaObject* c = FCurrent.Find(e.Key());
        if (IsSkippedObject(e.Key())) {
            if (c && !c->Recreate.isEmpty())
                (e.Kind == QLatin1String("PROCEDURE") ? procedures : triggers).push_back({e.Key(), c->Recreate, c->Recreate});
            continue;
        }
        TRoutine r{e.Key(), {}, c ? c->Recreate : QStringList()};
        const QString full = fileStatement(e.Statement);
        if (e.Kind == QLatin1String("PROCEDURE")) {
            static const QRegularExpression asWord(QStringLiteral("\\bAS\\b"), QRegularExpression::CaseInsensitiveOption);
            const int nameAt = int(full.indexOf(e.Name, 0, Qt::CaseInsensitive));
            const QRegularExpressionMatch m = asWord.match(full, std::max(0, nameAt + int(e.Name.size())));
            const QString head = m.hasMatch() ? full.left(m.capturedStart()) : QString();
            static const QRegularExpression returns(QStringLiteral("\\bRETURNS\\b"), QRegularExpression::CaseInsensitiveOption);
            const QString stub = returns.match(head).hasMatch() ? QStringLiteral("AS BEGIN SUSPEND; END") : QStringLiteral("AS BEGIN EXIT; END");
            r.Statements << (m.hasMatch() ? head + stub : full) << full;
            procedures.push_back(r);
        } else {
            r.Statements << full;
            triggers.push_back(r);
        }
    }
    for (const TMetaObject& c : FCurrent.Objects)
        if ((c.Kind == QLatin1String("PROCEDURE") || c.Kind == QLatin1String("TRIGGER")) && !c.Recreate.isEmpty() &&
            !FExpected.Find(c.Key()))
            (c.Kind == QLatin1String("PROCEDURE") ? procedures : triggers).push_back({c.Key(), c.Recreate, c.Recreate});

    DropTriggersAndProcedures();
    FHoldSnapshot = true;
    const bool scriptRan = RunUpgradeScript(script);
    FHoldSnapshot = false;
    QStringList failures = FFailures;

    const auto run = [&](const QString& sql) {
        if (OnStatement)
            OnStatement(sql);
        if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The rebuilding pass failed at ") + sql.left(200), sql)) {
            FLastError = *failed;
            return false;
        }
        return true;
    };
    // A statement of the file that fails gives way to the routine as it was.
    bool ok = scriptRan;
    const auto create = [&](const TRoutine& r, int step) {
        const QStringList& wanted = scriptRan ? r.Statements : r.Old;
        if (step >= wanted.size())
            return;
        if (run(wanted.at(step)))
            return;
        if (scriptRan) {
            failures << wanted.at(step);
            ok = false;
        }
        if (step < r.Old.size() && &wanted != &r.Old)
            run(r.Old.at(step));
    };
    SetProgressMax(int(procedures.size() * 2 + triggers.size()));
    for (int step = 0; step < 2; ++step)
        for (const TRoutine& r : procedures) {
            StepProgress();
            create(r, step);
        }
    for (const TRoutine& r : triggers) {
        StepProgress();
        create(r, 0);
    }
    FFailures = failures;
    if (ok && !FAnotherPass)
        MetaShortStep(FDatabase, QStringLiteral("The structure compare could not store its snapshot"),
                      [&](TIBTransaction& tr) { StoreSnapshot(tr); });
    return ok;
}

bool TdmComparer::CompanyRowFree()
{
    // The row is only tried: the step takes its touch back.
    const auto failed = MetaShortStep(FDatabase, QStringLiteral("The structure compare waits for the company row"),
                                      [&](TIBTransaction& tr) {
                                          MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                                          tr.Rollback();
                                      },
                                      TStepIsolation::Concurrency);
    if (failed)
        FLastError = *failed;
    return !failed;
}

void TdmComparer::GrantUserRights()
{
    try {
        RunGrantUserUpgrade(FDatabase);
    } catch (const std::exception& e) {
        qWarning().noquote() << "The rights step after the structure compare failed:" << e.what();
    }
}

std::uint8_t TdmComparer::ComparePass(int pass, const QStringList& previousFailures)
{
    QCoreApplication::processEvents();
    FPass = pass;
    FPreviousFailures = previousFailures;
    // Another attachment that holds the company row (its work posted, not committed) keeps the
    // upgrade from running: nothing is dropped or repaired for it then.
    if (!CompanyRowFree()) {
        FFailures = {QStringLiteral("update Company set CompanyNo = CompanyNo"), QStringLiteral("The company row is in use elsewhere")};
        return 0;
    }
    if (pass == 1)
        PrepareFirstPass();
    if (!LoadScripts()) {
        FFailures = previousFailures;
        return 0;
    }
    const QStringList script = BuildUpgradeScript();
    CutCompanyFlags();
    // A trigger the company has switched off (the audit trail's, by the preferences) stays off
    // when the script makes it again.
    std::vector<std::pair<QString, QString>> switchedOff;
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("TRIGGER") && o.Inactive)
            switchedOff.emplace_back(o.Name, o.SqlName.isEmpty() ? o.Name : o.SqlName);
    const bool ok = pass != 2 ? RunUpgradeScript(script) : RebuildPass(script);
    KeepTriggersSwitchedOff(switchedOff);
    return ok ? 1 : 0;
}

void TdmComparer::KeepTriggersSwitchedOff(const std::vector<std::pair<QString, QString>>& triggers)
{
    for (const auto& [name, sqlName] : triggers) {
        bool switchedOn = false;
        MetaShortStep(FDatabase, QStringLiteral("The structure compare could not read the switch of ") + name,
                      [&](TIBTransaction& tr) {
                          TIBSQL q;
                          q.SetDatabase(FDatabase);
                          q.SetTransaction(&tr);
                          q.SetSQLText(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where "
                                                      "RDB$TRIGGER_NAME = ?"));
                          q.Params(0).SetAsString(name);
                          q.ExecQuery();
                          switchedOn = !q.Eof() && q.Fields(0).AsInteger() == 0;
                          q.Close();
                      });
        if (switchedOn)
            MetaShortStatement(FDatabase, QStringLiteral("The structure compare could not switch off again ") + name,
                               QStringLiteral("ALTER TRIGGER ") + sqlName + QStringLiteral(" INACTIVE"));
    }
}

// ------------------------------------------------------------------ the entry and its window

namespace DBComparerDetail {

// The window that stands on the screen while the compare runs; it cannot be closed.
class TfrmDBComparer : public QWidget {
public:
    TfrmDBComparer()
    {
        setObjectName(QStringLiteral("frmDBComparer"));
        setWindowTitle(QCoreApplication::applicationName());
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* layout = new QVBoxLayout(this);
        auto* header = new QLabel(QStringLiteral("Comparing database... please wait ...."), this);
        header->setObjectName(QStringLiteral("GradientHeaderPanel"));
        layout->addWidget(header);
        ProgCreate = new QProgressBar(this);
        ProgCreate->setObjectName(QStringLiteral("ProgCreate"));
        layout->addWidget(ProgCreate);
        resize(420, 90);
        // The header in the user's language.
        auto* language = new TLanguageForm(this);
        language->setObjectName(QStringLiteral("LanguageForm1"));
        language->LoadLanguage();
    }
    QProgressBar* ProgCreate = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace DBComparerDetail

std::uint8_t CompareDatabaseWith(TIBDatabase* database, const QString& scriptFile, const std::function<void(TdmComparer&)>& prepare)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmDBComparer window;
    QGuiApplication::restoreOverrideCursor();
    window.show();
    TdmComparer comparer(window.ProgCreate, database);
    if (!scriptFile.isEmpty())
        comparer.SetScriptFile(scriptFile);
    if (prepare)
        prepare(comparer);
    std::uint8_t result = 0;
    QStringList failures;
    // A pass that left work for the next one (a column filled, a NOT NULL to give) is followed
    // by another; a bound keeps a database that never settles from running on.
    constexpr int MaxPasses = 12;
    // Pass 2, the rebuilding pass, follows only a first pass that failed.
    for (int pass = 1, count = 1; count <= MaxPasses; ++count) {
        QCoreApplication::processEvents();
        result = comparer.ComparePass(pass, failures);
        failures = comparer.Failures();
        if (result == 1 && comparer.AnotherPassNeeded()) {
            result = 0;
            failures.clear();
            pass = pass == 1 ? 3 : pass + 1;
            continue;
        }
        if (result == 1 || comparer.SameFailures())
            break;
        ++pass;
    }
    // The rights step follows every compare, also one that failed: the objects that are there
    // are readable for the database user GUEST as well.
    comparer.GrantUserRights();
    return result;
}

std::uint8_t CompareDatabase(TIBDatabase* database)
{
    return CompareDatabaseWith(database, QString());
}
