/*
 * Turns report script source into tokens, one for each call of Next, and turns offsets into line
 * and column for error messages. Next first skips blanks and comments, then picks a branch by the
 * first character: name, number, text or operator. Offsets count from the start of the whole
 * source even when a lexer covers just a part of it, so lexers over different ranges can share one
 * line map. A malformed token leaves through Fail, which throws, so FPos moves past a token only
 * once it has been read whole.
 */
#include "FsLexer.h"

#include "FsScript.h"

#include <QtCore/QSet>
#include <algorithm>

namespace fsscript {

// Symbols are compared as written and names by their lower-case form, so a keyword must be passed
// in lower case. A text or number token never matches: the quoted text ':=' is not taken for the
// assignment operator.
bool TToken::Is(const char* s) const
{
    if (Kind == TTokenKind::Symbol) return Text == QLatin1String(s);
    if (Kind == TTokenKind::Ident) return Lower == QLatin1String(s);
    return false;
}

// A line starts after \n, or after a \r that has no \n behind it. In a \r\n pair the \r is passed
// over, so the pair counts as one line break. The entry 0 gives even an empty text its first line.
TLineMap::TLineMap(const QString& text)
{
    FStarts.append(0);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') FStarts.append(i + 1);
        else if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) FStarts.append(i + 1);
    }
}

void TLineMap::Locate(int offset, int& line, int& column) const
{
    const auto it = std::upper_bound(FStarts.begin(), FStarts.end(), offset);
    const int index = int(it - FStarts.begin()) - 1;
    line = index + 1;
    column = offset - FStarts[std::max(index, 0)] + 1;
}

// Next returns reserved words as ordinary Ident tokens, so telling them from names is up to the
// caller. The argument must already be in lower case, as TToken::Lower is.
bool IsReservedWord(const QString& lower)
{
    static const QSet<QString> words = {
        QStringLiteral("and"), QStringLiteral("array"), QStringLiteral("begin"), QStringLiteral("case"),
        QStringLiteral("const"), QStringLiteral("div"), QStringLiteral("do"), QStringLiteral("downto"),
        QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("except"), QStringLiteral("finally"),
        QStringLiteral("for"), QStringLiteral("function"), QStringLiteral("if"), QStringLiteral("in"),
        QStringLiteral("is"), QStringLiteral("mod"), QStringLiteral("not"), QStringLiteral("of"),
        QStringLiteral("or"), QStringLiteral("procedure"), QStringLiteral("program"), QStringLiteral("repeat"),
        QStringLiteral("shl"), QStringLiteral("shr"), QStringLiteral("then"), QStringLiteral("to"),
        QStringLiteral("try"), QStringLiteral("until"), QStringLiteral("uses"), QStringLiteral("var"),
        QStringLiteral("while"), QStringLiteral("xor"), QStringLiteral("raise"), QStringLiteral("with")};
    return words.contains(lower);
}

TLexer::TLexer(const QString& source, int begin, int end, std::shared_ptr<TLineMap> lines)
    : FSource(source), FPos(begin), FEnd(end), FLines(std::move(lines))
{
}

void TLexer::Fail(int offset, const QString& message, const QString& name) const
{
    int line = 0, column = 0;
    FLines->Locate(offset, line, column);
    throw EScriptError(message, line, column, name);
}

// Runs until neither a blank nor a comment follows, as they may alternate. Comments do not nest:
// the first closing mark ends one, whatever was opened inside it.
void TLexer::SkipBlanksAndComments()
{
    while (FPos < FEnd) {
        const QChar c = FSource[FPos];
        if (c.isSpace()) { ++FPos; continue; }
        if (c == u'{') {
            const int close = FSource.indexOf(u'}', FPos + 1);
            // The search runs over the whole source, so a closing mark found behind FEnd lies
            // outside this lexer's range and counts as missing.
            if (close < 0 || close >= FEnd) Fail(FPos, QStringLiteral("Unterminated comment"));
            FPos = close + 1;
            continue;
        }
        if (c == u'(' && FPos + 1 < FEnd && FSource[FPos + 1] == u'*') {
            // Searching from behind the opening mark keeps the star of "(*)" from serving as both
            // opening and closing star.
            const int close = FSource.indexOf(QLatin1String("*)"), FPos + 2);
            if (close < 0 || close + 1 >= FEnd) Fail(FPos, QStringLiteral("Unterminated comment"));
            FPos = close + 2;
            continue;
        }
        if (c == u'/' && FPos + 1 < FEnd && FSource[FPos + 1] == u'/') {
            while (FPos < FEnd && FSource[FPos] != u'\n' && FSource[FPos] != u'\r') ++FPos;
            continue;
        }
        break;
    }
}

namespace lexdetail {
bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
// Gives -1 for anything but a hex digit, which the reading loops use as their stop condition.
int HexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9') return c.unicode() - '0';
    if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
    return -1;
}
} // namespace lexdetail

TToken TLexer::Next()
{
    using namespace lexdetail;
    SkipBlanksAndComments();
    TToken t;
    t.Start = FPos;
    if (FPos >= FEnd) {
        t.Kind = TTokenKind::Eof;
        t.End = FPos;
        return t;
    }
    const QChar c = FSource[FPos];
    if (IsIdentStart(c)) {
        int p = FPos + 1;
        while (p < FEnd && IsIdentChar(FSource[p])) ++p;
        // The report's counters are names with a '#' (Page#, Line#, TotalPages#) in layout
        // expressions; a '#' followed by a digit or '$' stays a character code.
        if (p < FEnd && FSource[p] == u'#' && !(p + 1 < FEnd && (FSource[p + 1].isDigit() || FSource[p + 1] == u'$'))) {
            // Just these three names take the '#' in; any other name ends before it. Page# becomes
            // one name, while Page#13 is the name Page followed by a character code.
            const QString name = FSource.mid(FPos, p - FPos).toLower();
            if (name == QLatin1String("page") || name == QLatin1String("line") || name == QLatin1String("totalpages"))
                ++p;
        }
        t.Kind = TTokenKind::Ident;
        t.Text = FSource.mid(FPos, p - FPos);
        t.Lower = t.Text.toLower();
        FPos = p;
        t.End = p;
        return t;
    }
    if (c.isDigit() || (c == u'$' && FPos + 1 < FEnd && HexDigit(FSource[FPos + 1]) >= 0)) {
        int p = FPos;
        if (c == u'$') {
            ++p;
            std::uint64_t v = 0;
            int digits = 0;
            while (p < FEnd && HexDigit(FSource[p]) >= 0) {
                v = v * 16 + std::uint64_t(HexDigit(FSource[p]));
                ++p;
                // Sixteen digits fill the 64 bits exactly, and a seventeenth would push the first
                // one out. With all bits in use the value turns negative: $FFFFFFFFFFFFFFFF is -1.
                if (++digits > 16) Fail(FPos, QStringLiteral("Number too large"));
            }
            t.Kind = TTokenKind::Int;
            t.IntValue = std::int64_t(v);
        } else {
            while (p < FEnd && FSource[p].isDigit()) ++p;
            bool isFloat = false;
            // The point belongs to the number only if a digit follows. In 1..5 the number ends
            // after 1, which leaves ".." to be read as the range symbol.
            if (p + 1 < FEnd && FSource[p] == u'.' && FSource[p + 1].isDigit()) {
                isFloat = true;
                ++p;
                while (p < FEnd && FSource[p].isDigit()) ++p;
            }
            if (p < FEnd && (FSource[p] == u'e' || FSource[p] == u'E')) {
                int q = p + 1;
                if (q < FEnd && (FSource[q] == u'+' || FSource[q] == u'-')) ++q;
                // The exponent is taken only with at least one digit. Otherwise p stays on the
                // 'e', and the check behind the number rejects it, as in 2e+.
                if (q < FEnd && FSource[q].isDigit()) {
                    isFloat = true;
                    p = q;
                    while (p < FEnd && FSource[p].isDigit()) ++p;
                }
            }
            const QString text = FSource.mid(FPos, p - FPos);
            bool ok = false;
            if (!isFloat) {
                // A whole number too large for 64 bits is read as a float instead:
                // 9223372036854775808 becomes a Float token, one less is still an Int.
                t.IntValue = text.toLongLong(&ok);
                if (ok) t.Kind = TTokenKind::Int;
                else isFloat = true;
            }
            if (isFloat) {
                t.FloatValue = text.toDouble(&ok);
                if (!ok) Fail(FPos, QStringLiteral("Invalid number '%1'").arg(text), text);
                t.Kind = TTokenKind::Float;
            }
        }
        // A name may not touch a number. 12abc fails at the 'a' and is reported as "12a".
        if (p < FEnd && IsIdentStart(FSource[p])) Fail(p, QStringLiteral("Invalid number"), FSource.mid(FPos, p + 1 - FPos));
        t.Text = FSource.mid(FPos, p - FPos);
        FPos = p;
        t.End = p;
        return t;
    }
    if (c == u'\'' || c == u'#') {
        QString value;
        int p = FPos;
        // Quoted parts and character codes that touch form one token: 'a'#13#10'b' gives a single
        // text of four characters. A blank between them ends the token.
        while (p < FEnd && (FSource[p] == u'\'' || FSource[p] == u'#')) {
            if (FSource[p] == u'\'') {
                ++p;
                for (;;) {
                    if (p >= FEnd || FSource[p] == u'\n' || FSource[p] == u'\r')
                        Fail(FPos, QStringLiteral("Unterminated string"));
                    if (FSource[p] == u'\'') {
                        // A doubled quote stands for one quote inside the text, so 'it''s' gives
                        // it's. The two quotes of an empty text do not get here as a pair, because
                        // the first has already been consumed as the opening one.
                        if (p + 1 < FEnd && FSource[p + 1] == u'\'') {
                            value += u'\'';
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    value += FSource[p++];
                }
            } else {
                ++p;
                std::uint32_t code = 0;
                int digits = 0;
                if (p < FEnd && FSource[p] == u'$') {
                    ++p;
                    // The digit limits, six here and seven for decimal codes, keep the code far
                    // below the 32-bit limit, so the range check behind them sees the true value.
                    while (p < FEnd && HexDigit(FSource[p]) >= 0 && digits < 6) { code = code * 16 + HexDigit(FSource[p++]); ++digits; }
                } else {
                    while (p < FEnd && FSource[p].isDigit() && digits < 7) { code = code * 10 + (FSource[p++].unicode() - '0'); ++digits; }
                }
                if (digits == 0 || code > 0x10FFFF) Fail(FPos, QStringLiteral("Invalid character code"));
                if (code > 0xFFFF) {
                    // Codes above $FFFF do not fit one QChar and are added as a surrogate pair, so
                    // #$1F600 makes the text two QChars long.
                    const char32_t cp = code;
                    value += QString::fromUcs4(&cp, 1);
                } else {
                    value += QChar(char16_t(code));
                }
            }
        }
        t.Kind = TTokenKind::String;
        t.Text = value;
        FPos = p;
        t.End = p;
        return t;
    }
    // Pairs are tried before single characters; otherwise ":=" would come out as ":" and "=".
    static const char* const twoChar[] = {":=", "<=", ">=", "<>", ".."};
    for (const char* s : twoChar) {
        if (FPos + 1 < FEnd && FSource[FPos] == QLatin1Char(s[0]) && FSource[FPos + 1] == QLatin1Char(s[1])) {
            t.Kind = TTokenKind::Symbol;
            t.Text = QLatin1String(s);
            FPos += 2;
            t.End = FPos;
            return t;
        }
    }
    static const QString single = QStringLiteral("+-*/=<>()[],;:.^@");
    if (single.contains(c)) {
        t.Kind = TTokenKind::Symbol;
        t.Text = QString(c);
        ++FPos;
        t.End = FPos;
        return t;
    }
    Fail(FPos, QStringLiteral("Invalid character '%1'").arg(c), QString(c));
}

// Works on raw characters and leaves FPos alone. The bracket before `from` is already counted,
// hence the depth of 1. A doubled quote needs no special case: 'it''s' is passed over as two
// quoted texts side by side. Comments are not recognised, so brackets inside them count.
int TLexer::FindClosing(int from, QChar open, QChar close) const
{
    int depth = 1;
    int p = from;
    while (p < FEnd) {
        const QChar c = FSource[p];
        if (c == u'\'' || c == u'"') {
            const int q = FSource.indexOf(c, p + 1);
            if (q < 0 || q >= FEnd) return -1;
            p = q + 1;
            continue;
        }
        if (c == u'\n' || c == u'\r') {
            // A '<' term must close on its own line, while other brackets may span several.
            if (open == u'<') return -1;
        }
        if (c == open) ++depth;
        else if (c == close) {
            if (--depth == 0) return p;
        }
        ++p;
    }
    return -1;
}

} // namespace fsscript
