/*
 * Compares the structure of an open database with the one a SQL script file describes and writes
 * the statements that bring the database up to the script. The script's statements are parsed into
 * one TMetaStructure (FExpected), the database is read into another (FCurrent), and
 * BuildUpgradeScript walks the first against the second, so LoadScripts has to succeed before it.
 * The Meta helpers bring types, keys and routine bodies into one canonical text, so that spelling
 * alone does not count as a difference. Some changes need a commit in between; they set
 * FAnotherPass and CompareDatabaseWith runs a further pass for them, up to a fixed bound.
 */
#include "dbadmin/DBComparerDM.h"
#include "dbadmin/DBComparerDMInternal.h"
#include "ui/NvLanguage.h"
#include "dbadmin/UpgradeUnit.h"

#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <functional>

namespace DBComparerDetail {

// Whitespace runs as one blank, trimmed.
QString MetaSqueeze(const QString& text)
{
    // A blank is remembered and written only before the next visible character, so leading and
    // trailing whitespace never reach the result: "  A \n B " becomes "A B".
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
    // Upper-casing comes first because the patterns below are written in capitals, and the blanks
    // around parentheses go before the rules that look at a type's arguments. "numeric ( 9 ) not
    // null" becomes "NUMERIC(9) NOT NULL" and then "NUMERIC(9,0) NOT NULL". The blank after a
    // closing parenthesis stays, as later searches look for " NOT NULL" and " DEFAULT " with it.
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
    // The lookahead leaves a blob alone that already names its sub type, including the TEXT one
    // turned into 1 just above; a plain BLOB gets sub type 0 written out.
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
    // Commas count as separators at depth 0 outside quotes: "A NUMERIC(9,2), B CHAR(1) DEFAULT
    // ','" gives two parts. A doubled quote inside a literal flips the flag twice and so leaves it
    // as it was.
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
    // An empty last part is dropped, so an empty body gives an empty list; an empty part between
    // two commas is kept.
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

// The text inside the parentheses that open at or after from, and the position after them.
QString MetaParenthesised(const QString& text, int from, int* end = nullptr)
{
    // Nested parentheses and those inside quotes are passed over until the opening one is matched.
    // Without an opening or a matching closing parenthesis the result is empty and *end is not
    // written, so a caller that reads it must have given it a value before.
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
    // NOT NULL is taken out before the text is cut at DEFAULT, so both orders of the two clauses
    // give the same result: "INTEGER DEFAULT 0 NOT NULL" and "INTEGER NOT NULL DEFAULT 0" both end
    // as type "INTEGER" and full "INTEGER DEFAULT 0 NOT NULL".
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
    // After squeezing, "AS" is followed by exactly one blank or by nothing, so cutting three
    // characters serves both cases; a bare "AS" leaves an empty body. Letter case is kept, so a
    // body that differs in case alone counts as changed.
    QString s = MetaSqueeze(source);
    if (s.startsWith(QLatin1String("AS "), Qt::CaseInsensitive) || s.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0)
        s = s.mid(3);
    return s;
}

// Skips leading whitespace and reads one identifier. A quoted name comes back as written, without
// its quotes; any other is upper-cased, as the server stores it. *end is the position just after
// the name, so that a caller can go on parsing there: in "JVDET(GLACCOUNT)" it points at the
// parenthesis.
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

// "A INTEGER, B VARCHAR(10)" becomes "A,B". Types are left out, so a parameter whose type alone
// changed gives the same text.
QString MetaParamNames(const QString& list)
{
    QStringList names;
    for (const QString& p : MetaSplitTopLevel(list))
        names << MetaWord(p, 0);
    return names.join(QLatin1Char(','));
}

// Tells whether a statement opens with the given words, whatever whitespace stands between them.
// The text must already be upper case and must begin with the first word, since the match is
// case-sensitive and anchored at the start. The word boundary at the end keeps a longer word from
// matching a shorter one. after is written on a match alone, and the callers use it as an offset
// into the text before upper-casing.
bool MetaStartsWithWords(const QString& upper, const char* words, int& after)
{
    // Each opening is tried against every statement of the script, so its pattern is compiled once
    // per thread and kept under its words.
    static thread_local QMap<QString, QRegularExpression> cache;
    const QString key = QString::fromLatin1(words);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // escape() puts a backslash before each blank; that pair is then exchanged for "\s+", so
        // "CREATE TABLE" also matches across a line break or several blanks.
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
    // Type and BaseType start out equal. When the column is declared on a domain, both hold the
    // domain's name here, and ExpectedMeaning later replaces BaseType by the domain's real type.
    // OwnDefault and OwnNotNull record what the column declares itself, apart from what a domain
    // may add.
    TMetaColumn c;
    QString full, type;
    MetaCanonicalColumn(raw, full, type);
    c.Type = type;
    c.BaseType = type;
    const QString canon = MetaCanonicalType(raw);
    c.NotNull = c.OwnNotNull = canon.contains(QLatin1String(" NOT NULL")) || canon.startsWith(QLatin1String("NOT NULL"));
    // The default is captured up to a following NOT NULL or the end of the text: "smallint default
    // 0 not null" gives "0".
    static const QRegularExpression defaultRe(QStringLiteral("(?:^|\\s)DEFAULT\\s+(.*?)\\s*(?:\\bNOT\\s+NULL\\b.*)?$"),
                                              QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = defaultRe.match(raw.trimmed());
    if (m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
        // DefaultText is taken from the raw text and keeps the letter case of a quoted literal,
        // because it is written into statements. Default is the canonical, upper-cased form and
        // serves comparison.
        c.DefaultText = m.captured(1).trimmed();
        c.Default = c.OwnDefault = MetaCanonicalType(QStringLiteral("DEFAULT ") + c.DefaultText);
    }
    return c;
}

// A domain or column meaning as one comparable text.
QString MetaMeaningText(const TMetaColumn& c)
{
    // The parts stand in a fixed order, so equal meanings give equal texts. DerivedDomain compares
    // this text with the Definition of the database's domains, so a change of its form has to be
    // made for both sides.
    return c.BaseType + (c.Default.isEmpty() ? QString() : QLatin1Char(' ') + c.Default) +
           (c.NotNull ? QStringLiteral(" NOT NULL") : QString());
}

// A key by its meaning: kind, table and columns, and for a foreign key the referenced table and
// columns ("FOREIGN KEY JVDET(GLACCOUNT) GLACCNT(GLACCOUNT)").
QString MetaConstraintMeaning(const QString& table, const QString& canonical)
{
    // The constraint's own name and what follows the referenced columns, such as ON UPDATE or ON
    // DELETE rules, are not part of the meaning. A CHECK does not match and gives an empty text. A
    // reference without a column list ends in empty parentheses, as in "GLACCNT()".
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
    // For a foreign key the first list holds the columns of its own table, not the referenced
    // ones. An empty meaning gives an empty list.
    const int open = int(meaning.indexOf(QLatin1Char('(')));
    const int close = int(meaning.indexOf(QLatin1Char(')'), open + 1));
    if (open < 0 || close < 0)
        return {};
    return meaning.mid(open + 1, close - open - 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Takes either the whole body of a CREATE TABLE or the single item of an ALTER TABLE ... ADD.
// Columns go into table, named constraints into structure as objects of their own. table must not
// be a reference into structure.Objects, since Add can append there and may move the elements.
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
            // A constraint written inside the CREATE statement also gets an ALTER TABLE of its
            // own, so that it can be added to a table that exists already. CompareConstraint
            // relies on exactly this opening, "ALTER TABLE x ADD ", when it cuts it off.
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
        // The four maps share the column's name as key and have to be filled together:
        // CompareTable walks ColumnInfo and looks up the statement for a missing column in
        // ColumnStatements.
        table.Columns.insert(name, full);
        table.ColumnTypes.insert(name, type);
        table.ColumnStatements.insert(name, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table.Name, item));
        table.ColumnInfo.insert(name, MetaParseColumn(item.mid(end)));
    }
}

} // namespace DBComparerDetail

// The key is the kind and the name, as in "TABLE JVDET", in any letter case. The result is null
// for an unknown key and points into Objects, so it should not be held across a call of Add.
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

// Index maps each key to a position in Objects, so elements must not be removed or reordered
// without rebuilding it. A second object with the same key replaces the first one in its old
// place: the later statement wins while the order of the script stays, and BuildUpgradeScript
// emits its statements in that order.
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

// Finds a key by what it does, whatever its name. The constraints in Unnamed are not reachable
// through Find, so they are walked here as well. An empty meaning returns null at once; otherwise
// it would equal that of any other constraint without one, such as a CHECK.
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

// The opening parenthesis belongs to the searched text, so that a table whose name merely begins
// with the given one is not taken for it.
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

// The lines follow Index, not the order of the script, and the constraints in Unnamed are not
// listed.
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

// Turns the statements into objects in the order of the script. A statement of an unknown kind is
// passed over without a message, and so is an ALTER TABLE that adds nothing or names a table not
// yet created, so the CREATE TABLE has to come before its ALTERs. Each statement must begin with
// its first keyword.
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
            // The parts are collected in a copy because adding constraints can move the stored
            // table; the finished copy then replaces the entry, which so far held no columns.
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
            // Works on a copy for the same reason as with CREATE TABLE. The added column becomes
            // part of the table object, so a script that builds a table in several steps is
            // compared by its final form.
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
            // Direction and uniqueness are read from the statement's words: CREATE UNIQUE DESC
            // INDEX on JV (A, B) is defined as "UNIQUE DESC JV(A,B)". ASC is not written, as it
            // equals an index without a direction. The index name is not part of the definition,
            // since the key already holds it.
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
            // The first whole word AS after the name divides head and body. When there is none,
            // the whole rest is head and the body is empty.
            const QRegularExpressionMatch m = asWord.match(upper, end);
            const int asAt = m.hasMatch() ? int(m.capturedStart()) : int(statement.size());
            const QString head = statement.mid(end, asAt - end);
            const QString headUpper = head.toUpper();
            const int returnsAt = int(headUpper.indexOf(QLatin1String("RETURNS")));
            // The inputs are looked for left of RETURNS only; otherwise a procedure without inputs
            // would have its outputs taken for them. "P RETURNS (A INTEGER) AS ..." gives "()
            // RETURNS (A) AS ...".
            const QString inputs = returnsAt < 0 ? MetaParenthesised(head, 0) : MetaParenthesised(head.left(returnsAt), 0);
            const QString outputs = returnsAt < 0 ? QString() : MetaParenthesised(head, returnsAt);
            // All three texts go into one call of arg, so a "%1" that happens to stand in a
            // routine's body is not taken for a placeholder.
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
            // The table and the body make the definition; the firing event and position between
            // them are not part of it, so a change there alone does not show as a difference.
            t.Definition = t.Table + QStringLiteral(" AS ") + MetaCanonicalBody(statement.mid(asAt));
            t.Statement = statement;
            s.Add(t);
        } else {
            // GENERATOR and SEQUENCE are two spellings of one kind, so an object declared with
            // either is found under the same key. Views and generators get no Definition, which
            // fits BuildUpgradeScript leaving them as they are once present.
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
                        // The surrounding quotes go and doubled ones become single, so the
                        // definition is the message itself: 'Can''t post' is held as Can't post.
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

// ------------------------------------------------------------------ the compare

TdmComparer::TdmComparer(QProgressBar* progress, TIBDatabase* database, QObject* owner)
    : TAnchestorDataModule(owner), FProgressBar(progress), FDatabase(database)
{
    // Everything after this point uses the connection without asking again, so a null one is
    // refused here. The progress bar, by contrast, may be null.
    if (!database)
        throw EAssertionFailed(QStringLiteral("Assertion failed: a database connection is required (DBComparerDM)"));
    // This is the default script; SetScriptFile replaces it, and it has to do so before
    // LoadScripts reads the file.
    FScriptFile = QCoreApplication::applicationDirPath() + QStringLiteral("/Data.SQL");
    AttachDatabase();
}

TdmComparer::~TdmComparer() = default;

void TdmComparer::SetProgressMax(int n)
{
    if (FProgressBar) {
        // The maximum is kept at 1 or more, because a QProgressBar whose minimum and maximum are
        // both 0 shows a busy animation instead of progress.
        FProgressBar->setMaximum(std::max(1, n));
        FProgressBar->setValue(0);
    }
}

void TdmComparer::StepProgress()
{
    if (FProgressBar) {
        FProgressBar->setValue(std::min(FProgressBar->maximum(), FProgressBar->value() + 1));
        // Painted at once, since the compare does not go back to the event loop between two steps.
        FProgressBar->repaint();
    }
}

bool TdmComparer::LoadScripts()
{
    // Fills FExpected from the script file and FCurrent from the database. On failure the text is
    // kept in FLastError and false is returned; FExpected may be the new one by then while
    // FCurrent is still the old, so the two belong together only after true.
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
        // Read in a transaction started just now, so that a later pass sees what earlier passes
        // committed.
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
    // The first two names are compared as openings, so every function or table whose name begins
    // that way is left out of the compare too. TRY_LOGIN is left out only while FKeepTryLogin is
    // set.
    const QString k = key.toUpper();
    if (k.isEmpty() || k.startsWith(QLatin1String("FUNCTION FORMATFLOAT")) || k.startsWith(QLatin1String("TABLE WAREITEM")))
        return true;
    return FKeepTryLogin && k.contains(QLatin1String("PROCEDURE TRY_LOGIN"));
}

namespace {

// One statement run in a read transaction of its own: the parameters bound, the first row read.
template <class Read>
auto ReadOnce(TIBDatabase* database, const QString& sql, const QStringList& params, Read read)
{
    // Errors pass through to the callers, and each of them turns one into the answer that does
    // least harm.
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    for (int i = 0; i < params.size(); ++i)
        q.Params(i).SetAsString(params[i]);
    q.ExecQuery();
    // The value is taken before the query is closed, as read looks at the current row; when
    // nothing was found it is called at Eof and has to test for that.
    const auto value = read(q);
    q.Close();
    tr.Commit();
    return value;
}

} // namespace

bool TdmComparer::TableHasRows(const QString& table)
{
    try {
        return ReadOnce(FDatabase, QStringLiteral("select first 1 1 from \"%1\"").arg(QString(table).replace(QLatin1Char('"'), QLatin1String("\"\""))),
                        {}, [](TIBSQL& q) { return !q.Eof(); });
    } catch (const Exception&) {
        // When the table cannot be read it counts as filled: the column then joins without its NOT
        // NULL, which works for an empty table as well, whereas the other answer could bring a
        // statement the server refuses.
        return true;
    }
}

// Gives the SQL expression that carries a value over to the new type. An empty result tells
// CompareTable that the pair needs no such move and the ordinary ALTER ... TYPE is used.
QString TdmComparer::RetypedValue(const QString& from, const QString& to, const QString& column)
{
    // A date holds no time of day: a stored one becomes midnight, an empty one stays empty.
    if (from == QLatin1String("DATE") && to == QLatin1String("TIME"))
        return QStringLiteral("iif(%1 is null, null, time '00:00:00')").arg(column);
    return QString();
}

QString TdmComparer::RetypingName(const QString& column)
{
    // 23 characters and the 8 of "_RETYPED" make 31, the longest name allowed here. Both passes of
    // a move must arrive at the same name, since the second recognises the first one's column by
    // it.
    return column.left(23) + QStringLiteral("_RETYPED");
}

int TdmComparer::ColumnPlace(const QString& table, const QString& column)
{
    // The column's place counted from 1, as ALTER ... POSITION takes it; 0 when it cannot be read.
    try {
        // Counts the columns that stand before this one instead of using the stored position
        // itself, so gaps in the numbering do not matter: with three columns before it the place
        // is 4. The -1 for no row makes the result 0, place unknown.
        const int before = ReadOnce(FDatabase,
                                    QStringLiteral("select count(*) from RDB$RELATION_FIELDS f where f.RDB$RELATION_NAME = ? and "
                                                   "f.RDB$FIELD_POSITION < (select c.RDB$FIELD_POSITION from RDB$RELATION_FIELDS c where "
                                                   "c.RDB$RELATION_NAME = ? and c.RDB$FIELD_NAME = ?)"),
                                    {table, table, column}, [](TIBSQL& q) { return q.Eof() ? -1 : q.Fields(0).AsInteger(); });
        return before + 1;
    } catch (const Exception&) {
        return 0;
    }
}

TMetaColumn TdmComparer::ExpectedMeaning(const TMetaColumn& column) const
{
    // A column on a domain of the file has the domain's type, and its default and NOT NULL
    // when it has none of its own.
    TMetaColumn c = column;
    // A plain type such as INTEGER finds no domain and comes back unchanged. For a domain of
    // SMALLINT DEFAULT 0 NOT NULL the column gets that base type, default and NotNull, while
    // OwnDefault and OwnNotNull keep telling what the column itself declares. Type stays the
    // domain's name, as the statements need it.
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
        // Runs of other characters become one underscore and those at the ends are removed:
        // "VARCHAR(30)" gives "VARCHAR_30". A minus becomes "_M", so the default -1 gives "M1" and
        // its domain's name differs from that for 1.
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
    // A name can be used when the database, or this script further up, has a domain of that name
    // with the wanted meaning, which is then shared. A name nobody has yet is free unless the
    // script file declares it, because the file's own CREATE DOMAIN would otherwise meet a domain
    // that exists.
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
    // The number starts at 2 and the name is shortened to make room for it: a name of 31
    // characters keeps its first 29 and gets "_2".
    for (int n = 2; !fits(candidate); ++n) {
        const QString suffix = QLatin1Char('_') + QString::number(n);
        candidate = name.left(31 - int(suffix.size())) + suffix;
    }
    // Created once per script and reused by later columns. The statement is appended here, before
    // the caller appends the ALTER that uses the domain, so the order in the script is right.
    if (!FCurrent.Find(QStringLiteral("DOMAIN ") + candidate) && !FNewDomainMeaning.contains(candidate)) {
        FNewDomains << candidate;
        FNewDomainMeaning.insert(candidate, meaning);
        script << QStringLiteral("CREATE DOMAIN %1 AS %2%3%4")
                      .arg(candidate, baseType, defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + defaultText,
                           notNull ? QStringLiteral(" NOT NULL") : QString());
    }
    return candidate;
}

// Walks the columns of the script file, so a column that only the database has is left as it is.
// Each column ends in one of four ways: added, moved over to a new type, left alone, or altered by
// a default of its own or a new type or domain.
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
                // Asked when the first such column turns up and at most once per table, which
                // spares the query for tables that do not need it.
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
        // The same domain name or the same base type is enough, so a VARCHAR(30) column on a
        // differently named domain is not altered for the name's sake.
        const bool sameType = is.Type.compare(want.Type, Qt::CaseInsensitive) == 0 || is.BaseType == want.BaseType;
        // A type the server will not change the column to in place (a DATE becoming a TIME) is
        // moved over in two passes: the column of the new type joins under a passing name and is
        // committed (no row can be written into it before), then every row's value is carried
        // into it, the old column goes and the new one takes its name and its place.
        if (const QString carried = RetypedValue(is.BaseType, want.BaseType, name); !sameType && !carried.isEmpty()) {
            const QString passing = RetypingName(name);
            // Whether the passing column is there tells which of the two passes this is. The state
            // lies in the database itself, so a move that stopped after its first half goes on at
            // the next compare.
            if (!current.ColumnInfo.contains(passing)) {
                script << QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(expected.Name, passing, want.Type);
                FAnotherPass = true;
            } else {
                // Read while the script is being built, when the old column is still in its place;
                // after the DROP its position could no longer be found. Without a known place the
                // column simply stays at the table's end.
                const int place = ColumnPlace(expected.Name, name);
                script << QStringLiteral("UPDATE %1 SET %2 = %3").arg(expected.Name, passing, carried)
                       << QStringLiteral("ALTER TABLE %1 DROP %2").arg(expected.Name, name)
                       << QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(expected.Name, passing, name);
                if (place > 0)
                    script << QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(expected.Name, name).arg(place);
            }
            continue;
        }
        // Only what the file asks for is tested. A default or a NOT NULL that the database has
        // beyond it counts as held, so existing columns are not loosened.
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
        // An INTEGER column with nothing of its own that should be INTEGER DEFAULT 0 NOT NULL goes
        // to the derived domain INTEGER_DEFAULT_0_NOTNULL. When the column already has what is
        // wanted apart from the type, the file's type is used directly.
        const QString target = needDefault || needNotNull
                                   ? DerivedDomain(want.BaseType, needDefault ? want.Default : QString(), want.DefaultText, needNotNull, script)
                                   : want.Type;
        // The column is already on that type or domain, so no statement is written and a repeated
        // compare has nothing to do here.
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
    // The expected statement starts with this same text, as MetaAddTableParts builds it; cutting
    // its length off leaves "CONSTRAINT name PRIMARY KEY ...", which follows the ADD below. Old
    // key and new key change places in one statement.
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

// Returns the statements for one pass without running them. Statements follow the order of the
// objects in the script file, in which a table stands before its constraints; the skipping of
// constraints below depends on that.
QStringList TdmComparer::BuildUpgradeScript()
{
    QStringList script;
    QStringList createdTables;
    // These members describe the script being built, so every pass starts with them empty.
    // CompareTable and DerivedDomain fill them, and AnotherPass, DeferredColumns and KeyFills tell
    // what is left to do after it.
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
            // Looks for the constraint's name in the text of the CREATE statement. One that a
            // later ALTER TABLE of the file adds is not in that text and goes on to be added
            // below.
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
                // The CREATE statement is parsed once more by itself, which shows the columns it
                // brings along; those in the full table object but not in this one came from later
                // ALTERs and are added singly.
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
                // Either spelling of the opening is exchanged, so a routine that exists is
                // replaced in place and need not be dropped first, which objects that depend on it
                // could prevent.
                statement.replace(opening, QStringLiteral("CREATE OR ALTER "));
                script << statement;
            }
        } else if (kind == QLatin1String("INDEX")) {
            if (current->Definition != expected.Definition) {
                // The server cannot alter an index's columns, so it is dropped and made anew, in
                // this order because both use the same name.
                script << QStringLiteral("DROP INDEX %1").arg(expected.Name);
                script << expected.Statement;
            }
        } else if (kind == QLatin1String("DOMAIN")) {
            if (current->Definition != expected.Definition) {
                const TMetaColumn& want = expected.Domain;
                const TMetaColumn& is = current->Domain;
                // All differences go into one ALTER DOMAIN. For a domain without a default that
                // should have 0 and NOT NULL the clauses are " SET DEFAULT 0 SET NOT NULL". Unlike
                // with columns, a default or NOT NULL the file does not have is taken away.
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

// Stores the script file's bytes in the company table and sets AfterCompare to 0, both in the
// caller's transaction, so they take effect with its commit. When the file cannot be opened
// nothing is written and AfterCompare keeps its value.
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
    // The missing close button does not stop other ways of closing, such as a key combination, so
    // the event is refused as well. The window goes away when CompareDatabaseWith returns and its
    // local object is destroyed.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace DBComparerDetail

// Returns 1 when the last pass succeeded and left nothing to do. prepare is called after the
// script file is set and before the first pass, so it can still change any setting of the
// comparer.
std::uint8_t CompareDatabaseWith(TIBDatabase* database, const QString& scriptFile, const std::function<void(TdmComparer&)>& prepare)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmDBComparer window;
    QGuiApplication::restoreOverrideCursor();
    window.show();
    // Declared after the window, and so destroyed before it: the comparer holds a pointer to the
    // window's progress bar.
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
        // Lets the window be drawn and answer the system between two passes.
        QCoreApplication::processEvents();
        result = comparer.ComparePass(pass, failures);
        failures = comparer.Failures();
        if (result == 1 && comparer.AnotherPassNeeded()) {
            // Set back to 0 because the work is not finished; if the bound on passes is reached
            // here, this is what the caller gets.
            result = 0;
            failures.clear();
            // A successful first pass goes on with 3, past the rebuilding pass: 1, 3, 4 and so on.
            // After a failure the number rises by one, so a failed first pass leads to 2. count
            // runs apart from it and limits the passes whatever their numbers.
            pass = pass == 1 ? 3 : pass + 1;
            continue;
        }
        // When the comparer reports the same failures again, a further pass would gain nothing, so
        // the loop ends with the result of the failed pass.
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
