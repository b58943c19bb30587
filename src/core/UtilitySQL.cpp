#include "UtilitySQL.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

namespace {

// Blanks and control characters off both ends, as the original's Trim did.
QString SqlTrim(const QString& s)
{
    int b = 0, e = int(s.size());
    while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

QString SqlTrimRight(const QString& s)
{
    int e = int(s.size());
    while (e > 0 && s[e - 1].unicode() <= 32) --e;
    return s.left(e);
}

// Where a statement's scan stands at a point of its text: inside a single-quoted string, inside
// a /* */ comment, or in plain code. It is carried over the lines of one statement, so that a
// comment over several lines hides its apostrophes, dashes and terminators on every line.
struct SqlScanState {
    bool InQuote = false;
    bool InComment = false;
};

// The position after the /* */ comment that is open at text[i] (state.InComment) or starts
// there outside a quoted string, the line's end when it does not close on the line; i itself
// when no comment is open or starts there. state.InComment tells whether it is still open.
// Apostrophes inside a comment open no string.
int SqlSkipBlockComment(const QString& text, int i, SqlScanState& state)
{
    const int n = int(text.size());
    int from = i;
    if (!state.InComment) {
        if (state.InQuote || text[i] != u'/' || i + 1 >= n || text[i + 1] != u'*')
            return i;
        from = i + 2;
    }
    const int close = int(text.indexOf(QLatin1String("*/"), from));
    state.InComment = close < 0;
    return close < 0 ? n : close + 2;
}

// Walks text from `from` and returns the position of the first occurrence of stopAt in plain
// code, -1 when there is none (an empty stopAt walks the whole text). A stopAt of "/*" finds
// the opening of a comment. state is the state at the returned position, or at the text's end.
int SqlScan(const QString& text, int from, SqlScanState& state, const QString& stopAt)
{
    const int n = int(text.size());
    const bool wantsComment = stopAt == QLatin1String("/*");
    for (int i = from; i < n; ++i) {
        SqlScanState past = state;
        const int after = SqlSkipBlockComment(text, i, past);
        if (after != i) {
            if (wantsComment && !state.InComment)
                return i;
            state = past;
            i = after - 1;
            continue;
        }
        if (text[i] == u'\'') {
            state.InQuote = !state.InQuote;
            continue;
        }
        if (!state.InQuote && !stopAt.isEmpty() && QStringView(text).mid(i).startsWith(stopAt))
            return i;
    }
    return -1;
}

// Position (0-based) of the first terminator outside quoted strings and comments, or -1.
int SqlFindTerminator(const QString& text, const QString& term, SqlScanState& state, int from = 0)
{
    return SqlScan(text, from, state, term);
}

// The quote and comment state after the whole line.
void SqlUpdateQuoteState(const QString& line, SqlScanState& state)
{
    SqlScan(line, 0, state, QString());
}

// Whether "/*" opens a comment in plain code of text from `from` on (state: the state there).
bool SqlOpensComment(const QString& text, int from, SqlScanState state)
{
    return SqlScan(text, from, state, QStringLiteral("/*")) >= 0;
}

// Whether the line ends the statement: the terminator stands at its end (trailing blanks
// aside), or a comment begins after the terminator (or anywhere when there is none).
// termPos is set to the terminator's position in the line, -1 when absent; state goes on to
// the state after the line.
bool SqlLineEndsStatement(const QString& line, const QString& term, SqlScanState& state, int& termPos)
{
    SqlScanState atTerm = state;
    termPos = SqlFindTerminator(line, term, atTerm);
    SqlUpdateQuoteState(line, state);
    if (termPos < 0)
        return false;
    const QString body = SqlTrimRight(line);
    if (termPos + term.size() == body.size())
        return true;
    return SqlOpensComment(line, termPos + int(term.size()), atTerm);
}

// The line without a "--" comment, which runs to the end of the line when it starts in plain
// code (state: the state at the line's start). Quotes inside the comment do not count, nor do
// dashes inside a string or a /* */ comment.
QString SqlStripLineComment(const QString& line, SqlScanState state)
{
    const int p = SqlScan(line, 0, state, QStringLiteral("--"));
    return p < 0 ? line : line.left(p);
}

void SqlYield(int lineNo)
{
    // Keeps the window responsive during long scripts.
    if ((lineNo & 63) == 0 && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::processEvents();
}

} // namespace

void ExecSQLText(TIBSQL& q, const QString& statementText)
{
    q.Close();
    q.SetSQLText(statementText);
    q.ExecQuery();
}

QString SQLQuoteEscape(const QString& value)
{
    QString r = value;
    r.replace(QLatin1Char('\''), QLatin1String("''"));
    return r;
}

QString QuotedSQLStr(const QString& value)
{
    return QLatin1Char('\'') + SQLQuoteEscape(value) + QLatin1Char('\'');
}

QString GetDataSQLFileName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Data.SQL");
}

void LoadTextFileLines(QStringList& target, const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, f.errorString()));
    QByteArray pending;
    for (;;) {
        const QByteArray chunk = f.read(65536);
        if (chunk.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                throw EInOutError(QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, f.errorString()));
            break;
        }
        pending += chunk;
        qsizetype start = 0;
        for (;;) {
            const qsizetype lf = pending.indexOf('\n', start);
            if (lf < 0)
                break;
            qsizetype end = lf;
            if (end > start && pending[end - 1] == '\r')
                --end;
            target << QString::fromUtf8(pending.constData() + start, end - start);
            start = lf + 1;
        }
        pending.remove(0, start);
    }
    if (!pending.isEmpty()) {
        if (pending.endsWith('\r'))
            pending.chop(1);
        target << QString::fromUtf8(pending);
    }
}

bool SplitSQLScript(const QStringList& lines, QStringList& target, const QString& firstTerminator)
{
    QString term = firstTerminator;
    QString acc;
    const int n = int(lines.size());
    // What follows the close of a comment that went on from the end of a statement: read as
    // the start of a line of its own.
    QString rest;
    bool hasRest = false;
    int i = 0;
    // A comment opened after the terminator that goes on over the following lines belongs to
    // the statement, up to its close; false when it never closes.
    const auto takeCommentAfterEnd = [&](QString& statement) {
        int close = -1;
        while (close < 0 && i + 1 < n) {
            ++i;
            close = int(lines[i].indexOf(QLatin1String("*/")));
            const QString part = SqlTrimRight(close < 0 ? lines[i] : lines[i].left(close + 2));
            if (!part.isEmpty())
                statement += QStringLiteral("\r\n") + part;
        }
        if (close < 0)
            return false;
        rest = lines[i].mid(close + 2);
        if (!SqlTrim(SqlStripLineComment(rest, SqlScanState())).isEmpty()) {
            hasRest = true;
            --i;
        }
        return true;
    };
    for (; i < n; ++i) {
        SqlYield(i);
        QString line = SqlStripLineComment(hasRest ? rest : lines[i], SqlScanState());
        hasRest = false;
        QString t = SqlTrim(line);
        if (t.isEmpty())
            continue;
        if (t == QLatin1String("*/")) {
            // The end of a comment on its own: it belongs to the statement before.
            if (!target.isEmpty())
                target.last() += t;
            continue;
        }
        // Comments closed on their own line are dropped; a statement after them is kept.
        while (t.startsWith(QLatin1String("/*")) && t.indexOf(QLatin1String("*/"), 2) >= 0) {
            line = t.mid(t.indexOf(QLatin1String("*/"), 2) + 2);
            t = SqlTrim(line);
        }
        if (t.isEmpty())
            continue;
        if (t.startsWith(QLatin1String("/*"))) {
            ++i;
            while (i < n && lines[i].indexOf(QLatin1String("*/")) < 0)
                ++i;
            if (i >= n)
                return false;
            const QString rest = lines[i].mid(lines[i].indexOf(QLatin1String("*/")) + 2);
            acc += QLatin1Char(' ') + SqlTrimRight(SqlStripLineComment(rest, SqlScanState()));
            continue;
        }
        if (t.toUpper().startsWith(QLatin1String("SET TERM"))) {
            QString rest = SqlTrim(t.mid(8));
            const int p = int(rest.indexOf(term));
            if (p >= 0)
                rest.remove(p, term.size());
            term = SqlTrim(rest);
            if (term.isEmpty())
                term = QStringLiteral(";");
            continue;
        }
        SqlScanState state;
        int termPos = -1;
        const bool endsHere = SqlLineEndsStatement(t, term, state, termPos);
        // A statement without a terminator ends at a comment too, one that closes on the line:
        // a comment still open at the line's end goes on over the following lines.
        const bool commentAfter = termPos < 0 && !state.InComment && SqlOpensComment(t, 0, SqlScanState());
        if (endsHere || commentAfter) {
            QString text = t;
            if (termPos >= 0)
                text.remove(termPos, term.size());
            if (state.InComment && !takeCommentAfterEnd(text))
                return false;
            acc = SqlTrim(acc + QLatin1Char(' ') + text);
            if (!acc.isEmpty())
                target << acc;
            acc.clear();
            continue;
        }
        // The statement goes on over the following lines, which keep their line breaks.
        acc += QLatin1Char(' ') + line;
        int lastTermPos = -1; // position in acc of the terminator that ends the statement
        while (i + 1 < n) {
            ++i;
            SqlYield(i);
            const QString next = SqlStripLineComment(lines[i], state);
            if (SqlTrim(next).isEmpty())
                continue;
            acc += QStringLiteral("\r\n");
            const int base = int(acc.size());
            acc += next;
            int p = -1;
            if (SqlLineEndsStatement(next, term, state, p)) {
                lastTermPos = base + p;
                break;
            }
        }
        if (lastTermPos >= 0) {
            acc.remove(lastTermPos, term.size());
            if (state.InComment && !takeCommentAfterEnd(acc))
                return false;
        }
        // A comment still open at the script's end leaves a statement that cannot run.
        else if (state.InComment)
            return false;
        while (acc.endsWith(QStringLiteral("\r\n")))
            acc.chop(2);
        acc = SqlTrim(acc);
        if (!acc.isEmpty())
            target << acc;
        acc.clear();
    }
    // Text after a closing comment with nothing following still forms a statement.
    acc = SqlTrim(acc);
    if (!acc.isEmpty())
        target << acc;
    return true;
}

void SplitConditionWords(const QString& condition, QStringList& target)
{
    target.clear();
    const QString text = SqlTrim(condition);
    QString word;
    bool inQuote = false;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (inQuote) {
            word += c;
            if (c == u'\'') {
                if (i + 1 < n && text[i + 1] == u'\'') {
                    word += text[++i];
                } else {
                    inQuote = false;
                }
            }
            continue;
        }
        if (c.unicode() <= 32) {
            if (!word.isEmpty())
                target << word;
            word.clear();
            while (i + 1 < n && text[i + 1].unicode() <= 32)
                ++i;
            continue;
        }
        if (c == u'\'') {
            if (i + 1 < n && text[i + 1] == u'\'') {
                // Two quotes side by side stay in the word and open nothing.
                word += c;
                word += text[++i];
                continue;
            }
            if (i + 1 < n)
                inQuote = true;
        }
        word += c;
    }
    if (!word.isEmpty())
        target << word;
}

void SplitConditionTerms(const QString& condition, QStringList& target)
{
    QStringList words;
    SplitConditionWords(condition, words);
    bool inBetween = false;
    QString term;
    for (const QString& w : words) {
        if (w.compare(QLatin1String("between"), Qt::CaseInsensitive) == 0) {
            inBetween = true;
        } else if (w.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) {
            if (inBetween) {
                inBetween = false;
            } else {
                if (!term.isEmpty())
                    target << term;
                term.clear();
            }
        } else if (w.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0) {
            if (inBetween)
                throw Exception(QStringLiteral("Error in using keyword 'between'"));
            if (!term.isEmpty())
                target << term;
            term.clear();
        }
        if (w.compare(QLatin1String("where"), Qt::CaseInsensitive) != 0)
            term += w + QLatin1Char(' ');
    }
    if (!term.isEmpty())
        target << term;
}

bool AreValidAmounts(const QString& first, const QString& second)
{
    QString a = first, b = second;
    a.remove(QLatin1Char('\''));
    b.remove(QLatin1Char('\''));
    Currency c;
    if (!a.isEmpty() && !b.isEmpty())
        return Currency::TryFromString(a, c) && Currency::TryFromString(b, c);
    return Currency::TryFromString(a, c);
}

bool HasNoTemplateType13(TIBSQL& q)
{
    ExecSQLText(q, QStringLiteral("select TemplateID from Template where TemplateType = %1").arg(13));
    return q.Eof();
}

void GetTemplateGroupNames(TIBSQL& q, QStringList& target)
{
    target.clear();
    ExecSQLText(q, QStringLiteral("Select Distinct GroupName from Template where (GroupName <> '') and GroupName is not null"));
    while (!q.Eof()) {
        target << q.Fields(0).AsString();
        q.Next();
    }
}

bool IsSelfContainedSQLCondition(const QString& condition)
{
    QString outside;
    bool inText = false;
    for (QChar ch : condition) {
        if (ch == QLatin1Char('\'')) {
            inText = !inText;
            outside += QLatin1Char(' ');
            continue;
        }
        if (!inText)
            outside += ch;
    }
    if (inText)
        return false;
    for (const char* bad : {";", "--", "/*", "\"", ":", "?"})
        if (outside.contains(QLatin1String(bad)))
            return false;
    int depth = 0;
    for (QChar ch : outside) {
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')') && --depth < 0)
            return false;
    }
    if (depth != 0)
        return false;
    static const QRegularExpression words(QStringLiteral(R"((?<![.\w$])(SELECT|GEN_ID|NEXT|EXECUTE)\b|RDB\$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return !words.match(outside).hasMatch();
}

bool IsScriptTransactionDirective(const QString& statement)
{
    const QString words = IBFirstWords(statement, 2);
    return words == QLatin1String("COMMIT") || words.startsWith(QLatin1String("COMMIT ")) ||
           words == QLatin1String("SET AUTODDL");
}
