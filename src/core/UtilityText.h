#pragma once

class QPlainTextEdit;
class TField;
// Small text routines used all over the program (filling up, tokens, replacing, counting,
// filtering characters, line breaks, caption words), the input checks with their fixed
// messages, and the increment that makes the next document or serial number from the last.
// Positions are 1-based, 0 meaning "not found".

#include <QtCore/QList>
#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Longest document number and longest serial or batch number.
inline constexpr int MaxDocumentNumberLength = 30;
inline constexpr int MaxSerialNumberLength = 50;

// ---- string operations ----

// The text filled with '0' on the left (padLeft) or on the right up to `length`; a longer text
// comes back unchanged.
QString PadZeros(bool padLeft, const QString& text, int length);
// The text with `count` blanks after it (leftAlign) or before it.
QString PadText(int count, const QString& text, bool leftAlign);
QString RepeatChar(QChar c, int count);
QString GetSpaceText();
// The n-th (1-based) piece of the text split at the separator; the last piece when there are
// fewer pieces.
QString GetDelimitedToken(const QString& text, const QString& separator, int n);
void RemoveChar(QString& text, QChar c);
void ReplaceFirst(QString& text, const QString& oldText, const QString& newText);
// Every x replaced by y; with bothWays every y is first turned into x, so both end as y.
void ReplaceAllText(QString& text, const QString& x, const QString& y, bool bothWays);
// Occurrences of part, overlapping ones included.
int CountOccurrences(const QString& text, const QString& part);
// Position of part at or after start; 0 when absent, when part or text is empty or start < 1.
int PosFrom(const QString& part, const QString& text, int start);
int LastPos(const QString& part, const QString& text);
QString DigitsOnly(const QString& text);
QString AlphaNumOnly(const QString& text);
// The digits of the text as a number, limited to the leading 19 digits (18 when 19 would
// overflow); 0 without digits.
std::int64_t DigitsToInt64(const QString& text);
// Two upper-case hexadecimal digits per character.
QString StrToHex(const QString& text);
// Character-wise exclusive or; empty when the lengths differ.
QString XorStrings(const QString& text, const QString& key);
// The first n characters, with "..." behind when the text was longer.
QString Ellipsis(const QString& text, int n);
// The caption with '&' before the first character at or after position whose code is not below
// '0'; position 0 or beyond the end puts '&' first.
QString InsertAccelerator(const QString& text, int position);
// "\r\n" when the text holds CR LF, "\n\r" when it holds LF CR (that wins), else empty.
QString GetLineBreak(const QString& text);
void RemoveLineBreaks(QString& text);
void LineBreaksToSpaces(QString& text);
QString GetLastLine(const QString& text);
// Index (0-based) of the memo line that holds the caret, each line counted as its trimmed
// length plus two (the line break).
int GetMemoCaretLine(const QPlainTextEdit& memo);
// Write the field's value back trimmed at both ends (resp. at the right end), only when that
// changes it and the field is not null, so that an unchanged record is not put into edit.
void TrimFieldValue(TField& field);
void TrimRightFieldValue(TField& field);
// B + " " + A for order 0, else A + " " + B.
QString JoinCaptionWords(const QString& wordA, const QString& wordB, int order);
// Order 0: the text after the first occurrence of the word and its following blank; otherwise
// the text before the last occurrence, without the blank in front of it. Unchanged when the
// word does not occur.
QString RemoveCaptionWord(const QString& caption, const QString& word, int order);

// Frees every record of a work list and empties it.
template <typename T>
void FreeListMemory(std::vector<std::unique_ptr<T>>& list)
{
    list.clear();
}

template <typename T>
void FreeListMemory(std::vector<T*>& list)
{
    for (T* item : list)
        delete item;
    list.clear();
}

template <typename T>
void FreeListMemory(QList<T*>& list)
{
    for (T* item : list)
        delete item;
    list.clear();
}

// ---- checks ----

// The text that entered fields must not hold: it would break statement text.
QString RejectedChars();
// When the value holds a rejected character: runs the handler (when set), then raises
// "<caption> Cannot contain any of the following characters: '". An empty value passes.
void CheckRejectedChars(const QString& value, const QString& caption, const std::function<void()>& handler = {});
// A number longer than 30 characters: runs the handler (when set), then raises "Number is too big!".
void CheckNumberLength(const QString& number, const std::function<void()>& handler = {});
// False only for a text with at most one non-digit and more than 30 digits.
bool HasExtraSeparators(const QString& number);

// ---- number increments ----

// The next number: the digits counted up by one across embedded punctuation (INV/2024/0099 ->
// INV/2024/0100, A-9 -> A-10, 19-B -> 20-B), "1" appended to a text without digits. A result
// longer than maxLength drops its last non-digit character; a number of digits only that does
// not fit raises "Number is too big!".
QString IncStrNumber(const QString& number, int maxLength);
QString NextDocumentNumber(const QString& number);
QString NextSerialNumber(const QString& number);
// The next number with the first occurrence of the fixed text kept out of the count and in place;
// the whole result stays within maxLength.
QString IncNumberOutsideText(const QString& number, const QString& fixedText, int maxLength);
QString NextNumberWithFixedText(const QString& number, const QString& fixedText);
