#include "UtilityText.h"
#include <QtWidgets/QPlainTextEdit>
#include "data/DB.h"

#include "ProjectResourceString.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <algorithm>

namespace UtilityTextDetail {

bool IsDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void RaiseNumberTooBig()
{
    const QString message = ProjectResourceString::MSG_ERROR_INVOICENO;
    throw Exception(message);
}

// The incremented text and where the increment changed its length: the position where a "1"
// went in (appended: after the last character of a text without digits) and the position of a
// character dropped to stay within the maximum.
struct TIncrement {
    QString Text;
    int InsertedAt = -1;
    bool Appended = false;
    int DeletedAt = -1;
};

TIncrement Increment(const QString& number, int maxLength)
{
    TIncrement r;
    r.Text = number;
    const auto firstDigit = std::find_if(number.begin(), number.end(), IsDigitChar);
    if (firstDigit == number.end()) {
        r.InsertedAt = int(r.Text.size());
        r.Appended = true;
        r.Text += u'1';
    } else {
        const int first = int(firstDigit - number.begin());
        bool stopped = false;
        for (int i = int(r.Text.size()) - 1; i >= first; --i) {
            const QChar c = r.Text[i];
            if (!IsDigitChar(c))
                continue;
            if (c == u'9') {
                r.Text[i] = u'0';
                continue;
            }
            r.Text[i] = QChar(c.unicode() + 1);
            stopped = true;
            break;
        }
        if (!stopped) {
            r.Text.insert(first, u'1');
            r.InsertedAt = first;
        }
    }
    if (r.Text.size() > maxLength) {
        // Dropping a separator or letter keeps the count going; dropping a digit would give
        // another, smaller number, so a number of digits only that does not fit is refused.
        int k = int(r.Text.size()) - 1;
        while (k >= 0 && IsDigitChar(r.Text[k]))
            --k;
        if (k < 0)
            RaiseNumberTooBig();
        r.Text.remove(k, 1);
        r.DeletedAt = k;
    }
    return r;
}

} // namespace UtilityTextDetail

QString PadZeros(bool padLeft, const QString& text, int length)
{
    const int missing = length - int(text.size());
    if (missing <= 0)
        return text;
    const QString zeros(missing, u'0');
    return padLeft ? zeros + text : text + zeros;
}

QString PadText(int count, const QString& text, bool leftAlign)
{
    const int width = int(text.size()) + std::max(count, 0);
    const QString pattern = leftAlign ? Format(QStringLiteral("%%%s%ds"), {QStringLiteral("-"), width})
                                      : Format(QStringLiteral("%%%ds"), {width});
    return Format(pattern, {text});
}

QString RepeatChar(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

QString GetSpaceText()
{
    return QStringLiteral(" ");
}

QString GetDelimitedToken(const QString& text, const QString& separator, int n)
{
    if (separator.isEmpty())
        return text;
    QString rest = text;
    for (int k = 1; k < n; ++k) {
        const qsizetype p = rest.indexOf(separator);
        if (p < 0)
            break;
        rest = rest.mid(p + separator.size());
    }
    const qsizetype p = rest.indexOf(separator);
    return p < 0 ? rest : rest.left(p);
}

void RemoveChar(QString& text, QChar c)
{
    text.remove(c);
}

void ReplaceFirst(QString& text, const QString& oldText, const QString& newText)
{
    if (oldText.isEmpty())
        return;
    const qsizetype p = text.indexOf(oldText);
    if (p >= 0)
        text.replace(p, oldText.size(), newText);
}

void ReplaceAllText(QString& text, const QString& x, const QString& y, bool bothWays)
{
    if (x.isEmpty())
        return;
    if (bothWays && !y.isEmpty())
        text.replace(y, x);
    text.replace(x, y);
}

int CountOccurrences(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype p = text.indexOf(part); p >= 0; p = text.indexOf(part, p + 1))
        ++count;
    return count;
}

int PosFrom(const QString& part, const QString& text, int start)
{
    if (part.isEmpty() || text.isEmpty() || start < 1 || start > text.size())
        return 0;
    return int(text.indexOf(part, start - 1)) + 1;
}

int LastPos(const QString& part, const QString& text)
{
    if (part.isEmpty())
        return 0;
    return int(text.lastIndexOf(part)) + 1;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (UtilityTextDetail::IsDigitChar(c))
            out += c;
    return out;
}

QString AlphaNumOnly(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (UtilityTextDetail::IsDigitChar(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out += c;
    return out;
}

std::int64_t DigitsToInt64(const QString& text)
{
    const QString digits = DigitsOnly(text);
    int count = std::min(int(digits.size()), 19);
    // 19 digits beginning with 92 or more may pass the largest 64-bit value.
    if (count == 19 && digits[0] == u'9' && digits[1] > u'1')
        count = 18;
    std::int64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (digits[i].unicode() - u'0');
    return value;
}

QString StrToHex(const QString& text)
{
    // Characters of the 8-bit range give two digits; any other character gives the two digits of
    // each byte of its UTF-8 form.
    QString out;
    out.reserve(text.size() * 2);
    auto hexByte = [&out](unsigned byte) {
        static const char digits[] = "0123456789ABCDEF";
        out += QLatin1Char(digits[(byte >> 4) & 0xF]);
        out += QLatin1Char(digits[byte & 0xF]);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() <= 0xFF) {
            hexByte(c.unicode());
            continue;
        }
        qsizetype len = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            len = 2;
        for (const char b : text.mid(i, len).toUtf8())
            hexByte(static_cast<unsigned char>(b));
        i += len - 1;
    }
    return out;
}

QString XorStrings(const QString& text, const QString& key)
{
    if (text.size() != key.size())
        return QString();
    QString out(text.size(), QChar());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(char16_t(text[i].unicode() ^ key[i].unicode()));
    return out;
}

QString Ellipsis(const QString& text, int n)
{
    n = std::max(n, 0);
    return text.size() > n ? text.left(n) + QStringLiteral("...") : text;
}

QString InsertAccelerator(const QString& text, int position)
{
    if (position < 1 || position > text.size())
        return u'&' + text;
    int i = position - 1;
    while (i < text.size() && text[i] < u'0')
        ++i;
    if (i >= text.size())
        i = position - 1;
    return text.left(i) + u'&' + text.mid(i);
}

QString GetLineBreak(const QString& text)
{
    if (text.contains(QStringLiteral("\n\r")))
        return QStringLiteral("\n\r");
    if (text.contains(QStringLiteral("\r\n")))
        return QStringLiteral("\r\n");
    return QString();
}

void RemoveLineBreaks(QString& text)
{
    const QString lineBreak = GetLineBreak(text);
    if (lineBreak.isEmpty())
        return;
    // Removing a pair can join a CR and an LF around it into a new pair.
    while (text.contains(lineBreak))
        text.remove(lineBreak);
}

void LineBreaksToSpaces(QString& text)
{
    const QString lineBreak = GetLineBreak(text);
    if (!lineBreak.isEmpty())
        text.replace(lineBreak, QStringLiteral(" "));
}

int GetMemoCaretLine(const QPlainTextEdit& memo)
{
    const int caret = memo.textCursor().position();
    const QStringList lines = memo.toPlainText().split(QLatin1Char('\n'));
    // The caret position counts each line break as two characters, as the memo's text had them.
    int linesBefore = 0;
    {
        const QString before = memo.toPlainText().left(caret);
        linesBefore = int(before.count(QLatin1Char('\n')));
    }
    const int position = caret + linesBefore;
    int acc = 0;
    for (int i = 0; i < lines.size(); ++i) {
        acc += int(lines[i].trimmed().size()) + 2;
        if (acc > position)
            return i;
    }
    return int(lines.size()) - 1;
}

namespace {
// Blanks and control characters off the ends, as the original's Trim and TrimRight did.
QString TextTrimmed(const QString& s, bool left)
{
    qsizetype b = 0, e = s.size();
    if (left)
        while (b < e && s[b].unicode() <= 32) ++b;
    while (e > b && s[e - 1].unicode() <= 32) --e;
    return s.mid(b, e - b);
}

void TrimFieldWith(TField& field, bool left)
{
    if (field.IsNull())
        return;
    const QString value = field.AsString();
    const QString trimmed = TextTrimmed(value, left);
    if (trimmed != value)
        field.SetAsString(trimmed);
}
} // namespace

void TrimFieldValue(TField& field) { TrimFieldWith(field, true); }
void TrimRightFieldValue(TField& field) { TrimFieldWith(field, false); }

QString GetLastLine(const QString& text)
{
    QString t = text;
    // A line break at the very end closes the last line; it does not open an empty one.
    if (t.endsWith(QStringLiteral("\r\n")))
        t.chop(2);
    else if (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    const qsizetype p = std::max(t.lastIndexOf(u'\r'), t.lastIndexOf(u'\n'));
    return t.mid(p + 1);
}

QString JoinCaptionWords(const QString& wordA, const QString& wordB, int order)
{
    return order == 0 ? wordB + u' ' + wordA : wordA + u' ' + wordB;
}

QString RemoveCaptionWord(const QString& caption, const QString& word, int order)
{
    if (word.isEmpty())
        return caption;
    if (order == 0) {
        const qsizetype p = caption.indexOf(word);
        if (p < 0)
            return caption;
        qsizetype after = p + word.size();
        if (after < caption.size() && caption[after] == u' ')
            ++after;
        return caption.mid(after);
    }
    const qsizetype p = caption.lastIndexOf(word);
    if (p < 0)
        return caption;
    qsizetype end = p;
    if (end > 0 && caption[end - 1] == u' ')
        --end;
    return caption.left(end);
}

QString RejectedChars()
{
    return QStringLiteral("'");
}

void CheckRejectedChars(const QString& value, const QString& caption, const std::function<void()>& handler)
{
    if (value.isEmpty())
        return;
    const QString rejected = RejectedChars();
    if (!value.toUpper().contains(rejected))
        return;
    if (handler)
        handler();
    const QString message = ProjectResourceString::SValidateField;
    throw Exception(Format(message, {caption, rejected}));
}

void CheckNumberLength(const QString& number, const std::function<void()>& handler)
{
    if (number.size() <= MaxDocumentNumberLength)
        return;
    if (handler)
        handler();
    UtilityTextDetail::RaiseNumberTooBig();
}

bool HasExtraSeparators(const QString& number)
{
    const int digits = int(std::count_if(number.begin(), number.end(), UtilityTextDetail::IsDigitChar));
    const int others = int(number.size()) - digits;
    return others >= 2 || digits <= MaxDocumentNumberLength;
}

QString IncStrNumber(const QString& number, int maxLength)
{
    return UtilityTextDetail::Increment(number, maxLength).Text;
}

QString NextDocumentNumber(const QString& number)
{
    return IncStrNumber(number, MaxDocumentNumberLength);
}

QString NextSerialNumber(const QString& number)
{
    return IncStrNumber(number, MaxSerialNumberLength);
}

QString IncNumberOutsideText(const QString& number, const QString& fixedText, int maxLength)
{
    const qsizetype p = fixedText.isEmpty() ? -1 : number.indexOf(fixedText);
    if (p < 0)
        return IncStrNumber(number, maxLength);
    QString rest = number;
    rest.remove(p, fixedText.size());
    // The counted part gets the room the fixed text leaves, so the whole stays within the maximum.
    const int restMax = maxLength - int(fixedText.size());
    if (restMax < 1)
        UtilityTextDetail::RaiseNumberTooBig();
    const UtilityTextDetail::TIncrement r = UtilityTextDetail::Increment(rest, restMax);
    // The fixed text stays between the same characters: a "1" put in front of digits that follow
    // it stays behind it, one put in (or appended) before it moves it on by one.
    qsizetype at = p;
    if (r.InsertedAt >= 0 && (r.InsertedAt < at || (r.Appended && r.InsertedAt == at)))
        ++at;
    if (r.DeletedAt >= 0 && r.DeletedAt < at)
        --at;
    QString result = r.Text;
    result.insert(at, fixedText);
    return result;
}

QString NextNumberWithFixedText(const QString& number, const QString& fixedText)
{
    if (fixedText.isEmpty())
        return NextDocumentNumber(number);
    return IncNumberOutsideText(number, fixedText, MaxDocumentNumberLength);
}
