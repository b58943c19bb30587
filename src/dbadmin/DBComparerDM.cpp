#include "dbadmin/DBComparerDM.h"
#include "ui/NvLanguage.h"
#include "dbadmin/UpgradeUnit.h"

#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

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
                    s.Add(o);
                    break;
                }
        }
    }
    return s;
}

// ------------------------------------------------------------------ the extractor

namespace DBComparerDetail {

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
            "RF.RDB$DEFAULT_SOURCE, RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, F.RDB$COMPUTED_SOURCE "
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
            QString type = source.startsWith(QLatin1String("RDB$"))
                               ? MetaFieldTypeText(r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8), r.Int(9))
                               : source;
            QString full = type;
            const QString def = MetaSqueeze(r.Text(10)).toUpper();
            if (!def.isEmpty())
                full += QLatin1Char(' ') + MetaCanonicalType(def);
            if (r.Int(11) == 1)
                full += QStringLiteral(" NOT NULL");
            table->Columns.insert(r.Name(1), full);
            table->ColumnTypes.insert(r.Name(1), type);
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
        QString current, table, kind, refTable;
        QStringList cols, refCols;
        const auto flush = [&] {
            if (current.isEmpty() || current.startsWith(QLatin1String("INTEG_")))
                return;
            TMetaObject c;
            c.Kind = QStringLiteral("CONSTRAINT");
            c.Name = current;
            c.Table = table;
            c.Definition = table + QLatin1Char(' ') + kind + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
            if (kind == QLatin1String("FOREIGN KEY"))
                c.Definition += QStringLiteral(" REFERENCES ") + refTable + QLatin1Char('(') + refCols.join(QLatin1Char(',')) + QLatin1Char(')');
            s.Add(c);
        };
        for (; !r.Eof(); r.Next()) {
            if (r.Name(0) != current) {
                flush();
                current = r.Name(0);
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
    // Procedures with their parameter names and bodies.
    {
        QMap<QString, QStringList> inputs, outputs;
        {
            TMetaSystemRows r(db, tr, QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PARAMETER_NAME, RDB$PARAMETER_TYPE "
                                                 "from RDB$PROCEDURE_PARAMETERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                 "and RDB$PACKAGE_NAME is null "
                                                 "order by RDB$PROCEDURE_NAME, RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"));
            for (; !r.Eof(); r.Next())
                (r.Int(2) == 0 ? inputs : outputs)[r.Name(0)] << r.Name(1);
        }
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject p;
            p.Kind = QStringLiteral("PROCEDURE");
            p.Name = r.Name(0);
            p.Definition = QStringLiteral("(%1) RETURNS (%2) AS %3")
                               .arg(inputs.value(p.Name).join(QLatin1Char(',')), outputs.value(p.Name).join(QLatin1Char(',')),
                                    MetaCanonicalBody(r.Text(1)));
            s.Add(p);
        }
    }
    // Triggers of the tables (not the server's own).
    {
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject t;
            t.Kind = QStringLiteral("TRIGGER");
            t.Name = r.Name(0);
            t.Table = r.Name(1);
            t.Definition = t.Table + QStringLiteral(" AS ") + MetaCanonicalBody(r.Text(2));
            s.Add(t);
        }
    }
    // Views, generators, domains, exceptions: present or not.
    {
        static const struct {
            const char* sql;
            const char* kind;
        } named[] = {
            {"select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is not null", "VIEW"},
            {"select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", "GENERATOR"},
            {"select RDB$FIELD_NAME from RDB$FIELDS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting 'RDB$'",
             "DOMAIN"},
            {"select RDB$EXCEPTION_NAME from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", "EXCEPTION"},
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

TdmComparer::TdmComparer(QProgressBar* progress, TIBDatabase* database) : FProgressBar(progress), FDatabase(database)
{
    if (!database)
        throw EAssertionFailed(QStringLiteral("Assertion failed: a database connection is required (DBComparerDM)"));
    FScriptFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Data.SQL");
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

QStringList TdmComparer::BuildUpgradeScript()
{
    QStringList script;
    QStringList createdTables;
    SetProgressMax(int(FExpected.Objects.size()));
    for (const TMetaObject& expected : FExpected.Objects) {
        StepProgress();
        const TMetaObject* current = FCurrent.Find(expected.Key());
        const QString& kind = expected.Kind;
        if (!current && kind == QLatin1String("TABLE"))
            createdTables << expected.Name;
        // A constraint written inside a table's CREATE statement comes with the table.
        if (!current && kind == QLatin1String("CONSTRAINT") && createdTables.contains(expected.Table)) {
            const TMetaObject* table = FExpected.Find(QStringLiteral("TABLE ") + expected.Table);
            if (table && table->Statement.contains(expected.Name, Qt::CaseInsensitive))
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
            } else {
                script << expected.Statement;
            }
            continue;
        }
        if (kind == QLatin1String("TABLE")) {
            for (auto c = expected.Columns.constBegin(); c != expected.Columns.constEnd(); ++c) {
                const QString name = c.key();
                if (!current->Columns.contains(name)) {
                    script << expected.ColumnStatements.value(name);
                } else if (current->ColumnTypes.value(name) != expected.ColumnTypes.value(name)) {
                    script << QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(expected.Name, name, expected.ColumnTypes.value(name));
                }
            }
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
        }
        // Views, generators, domains, exceptions and constraints stay as they are once present.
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

bool TdmComparer::RunUpgradeScript(const QStringList& script)
{
    FFailures.clear();
    TIBTransaction tr;
    tr.SetDefaultDatabase(FDatabase);
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    SetProgressMax(int(script.size()) + 1);
    try {
        // The company row stays held until the end: a sign-in elsewhere finds it locked.
        q.SetSQLText(QStringLiteral("update Company set CompanyNo = CompanyNo"));
        q.ExecQuery();
        q.Close();
    } catch (const Exception& e) {
        FFailures << QStringLiteral("update Company set CompanyNo = CompanyNo") << e.Message();
        tr.Rollback();
        return false;
    }
    for (const QString& statement : script) {
        StepProgress();
        QCoreApplication::processEvents();
        if (OnStatement)
            OnStatement(statement);
        try {
            q.Close();
            q.SetSQLText(statement);
            q.ExecQuery();
            q.Close();
        } catch (const Exception& e) {
            qWarning().noquote() << "The structure upgrade failed at" << statement.left(200) << ":" << e.Message();
            FFailures << statement;
            FLastError = e.Message();
            q.Close();
            tr.Rollback();
            return false;
        }
    }
    try {
        StoreSnapshot(tr);
        tr.Commit();
    } catch (const Exception& e) {
        FFailures << QStringLiteral("COMMIT") << e.Message();
        FLastError = e.Message();
        if (tr.InTransaction())
            tr.Rollback();
        return false;
    }
    StepProgress();
    return true;
}

std::uint8_t TdmComparer::ComparePass(int pass, const QStringList& previousFailures)
{
    (void)pass;
    QCoreApplication::processEvents();
    FPreviousFailures = previousFailures;
    if (!LoadScripts()) {
        FFailures = previousFailures;
        return 0;
    }
    const QStringList script = BuildUpgradeScript();
    return RunUpgradeScript(script) ? 1 : 0;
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
    for (int pass = 1;; ++pass) {
        QCoreApplication::processEvents();
        result = comparer.ComparePass(pass, failures);
        failures = comparer.Failures();
        if (result == 1 || comparer.SameFailures())
            break;
    }
    // The objects the upgrade made are readable for the database user GUEST as well.
    if (result == 1) {
        try {
            RunGrantUserUpgrade(database);
        } catch (const std::exception& e) {
            qWarning().noquote() << "The rights upgrade after the structure upgrade failed:" << e.what();
        }
    }
    return result;
}

std::uint8_t CompareDatabase(TIBDatabase* database)
{
    return CompareDatabaseWith(database, QString());
}
