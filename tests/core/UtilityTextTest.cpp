/*
 * Exercises text helpers through their public calls, mostly with tables of inputs and exact
 * expected results that a loop feeds in one row at a time. Helpers that edit their argument in
 * place receive a fresh copy of the row's text, so rows don't affect one another. Refusals go
 * through UtilityTextRaisedMessage, which turns a raised Exception into a string that can be
 * compared like any other result. The last two tests drive a real text widget and an in-memory
 * table, where the order of calls matters: fields are added before opening, and a value is set
 * only while the record is being edited.
 */
#include "core/UtilityText.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <QtCore/QList>
#include <memory>
#include <vector>

namespace {

// Compared character for character, so the bare carriage return between the two sentences is part
// of the expected message. Number increments and CheckNumberLength must both raise this same text.
const QString kNumberTooBig = QStringLiteral("Number is too big!\rEnter smaller number.");

// The default of nines gives the input whose increment carries through all positions and grows by
// one digit: 3 nines become 1000. Tests use this to sit exactly on a length limit.
QString UtilityTextDigits(int count, char digit = '9')
{
    return QString(count, QLatin1Char(digit));
}

// Runs f and returns the message of the Exception it raises (empty when it raises none).
template <typename F>
QString UtilityTextRaisedMessage(F&& f)
{
    try {
        // Any result of f is dropped. Only Exception is caught here, so another exception type
        // passes through to the test framework and fails the test. An Exception with an empty
        // message would look the same as no exception at all.
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

// The digits count as one number even when punctuation splits them, and are put back in their old
// places. In "A1-9" the digits 19 become 20, giving "A2-0". Leading zeros keep their width, and a
// carry past the first digit inserts one there, so "19-B" gives "20-B" but "99-B" would need
// "100-B". That is 5 characters against a maximum of 4, so the B goes. Text without digits gets a
// 1 appended.
TEST(UtilityTextTest, IncStrNumberCountsDigitsAcrossPunctuation)
{
    const struct {
        QString Number;
        int Max;
        QString Expected;
    } cases[] = {
        {"99", 30, "100"},
        {"0099", 30, "0100"},
        {"", 30, "1"},
        {"INV/2024/0099", 30, "INV/2024/0100"},
        {"A-9", 30, "A-10"},
        {"19-B", 30, "20-B"},
        {"ABC", 30, "ABC1"},
        {"AB99", 30, "AB100"},
        {"A1-9", 30, "A2-0"},
        {"INV-9999", 30, "INV-10000"},
        {"007", 30, "008"},
        {"SO/2024/09", 30, "SO/2024/10"},
        {"2023-A", 30, "2024-A"},
        {"A9B", 30, "A10B"},
        // Too long after the increment: the last non-digit character goes.
        {"INV-" + UtilityTextDigits(26), 30, "INV1" + UtilityTextDigits(26, '0')},
        {"99-B", 4, "100-"},
        {"ABC", 3, "AB1"},
        {"A-999/X", 7, "A-1000/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number.toStdString());
        const QString next = IncStrNumber(c.Number, c.Max);
        EXPECT_EQ(next, c.Expected);
        EXPECT_LE(next.size(), c.Max);
    }
    EXPECT_EQ(NextDocumentNumber(QStringLiteral("INV-0099")), QStringLiteral("INV-0100"));
    // Growing to exactly 50 digits is accepted here, while 50 nines are refused in the next test;
    // together they fix the serial number limit at 50.
    EXPECT_EQ(NextSerialNumber(UtilityTextDigits(49)), QString("1" + UtilityTextDigits(49, '0')));
}

// With digits only there is no other character to give up for room, so the increment must raise.
// The last row is 31 characters before it is incremented and would not grow, yet it is refused as
// well.
TEST(UtilityTextTest, NumberOfDigitsOnlyThatCannotGrowIsRefused)
{
    // Cutting a digit would hand out a smaller number that may already be in use.
    const struct {
        QString Number;
        int Max;
    } cases[] = {
        {UtilityTextDigits(30), 30},
        {UtilityTextDigits(3), 3},
        {"1" + UtilityTextDigits(30, '0'), 30}, // already longer than allowed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number.toStdString());
        EXPECT_EQ(UtilityTextRaisedMessage([&] { IncStrNumber(c.Number, c.Max); }), kNumberTooBig);
    }
    EXPECT_EQ(UtilityTextRaisedMessage([] { NextDocumentNumber(UtilityTextDigits(30)); }), kNumberTooBig);
    EXPECT_EQ(UtilityTextRaisedMessage([] { NextSerialNumber(UtilityTextDigits(50)); }), kNumberTooBig);
    // 29 nines grow to 30 digits and pass, whereas 30 nines would need 31, which places the
    // document number limit at exactly 30.
    EXPECT_EQ(NextDocumentNumber(UtilityTextDigits(29)), QString("1" + UtilityTextDigits(29, '0')));
}

// Only the text around the first occurrence of Fixed is counted, and Fixed returns to its place
// unchanged. The maximum covers the whole result: in "A-999/2024" with a maximum of 10, the fixed
// part takes 5, leaving 5 for "A-1000", which shrinks to "A1000". When Fixed is empty or not
// found, the whole text is counted.
TEST(UtilityTextTest, IncNumberOutsideTextKeepsTheFixedPart)
{
    const struct {
        QString Number;
        QString Fixed;
        int Max;
        QString Expected;
    } cases[] = {
        {"0099/INV/2024", "/INV/2024", 30, "0100/INV/2024"},
        {"9999/INV/2024", "/INV/2024", 30, "10000/INV/2024"},
        {"0099-2024", "-2024", 30, "0100-2024"},
        {"010.000-24.00000099", "010.000-24.", 30, "010.000-24.00000100"},
        {"2024/99", "2024/", 30, "2024/100"},
        {"INV/2024", "/2024", 30, "INV1/2024"},
        {"2024/A", "2024/", 30, "2024/A1"},
        {"2024-2024", "2024", 30, "2024-2025"}, // only the first occurrence is fixed
        {"A-9", "XYZ", 30, "A-10"},             // fixed text absent
        {"A-9", "", 30, "A-10"},
        // The whole stays within the maximum: the counted part loses its separator.
        {"A-999/2024", "/2024", 10, "A1000/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number.toStdString());
        EXPECT_EQ(IncNumberOutsideText(c.Number, c.Fixed, c.Max), c.Expected);
    }
    // The fixed part leaves 5 characters, but 99999 becomes 100000 and has no separator to drop,
    // so the call raises instead of cutting a digit.
    EXPECT_EQ(UtilityTextRaisedMessage([] { IncNumberOutsideText("99999/2024", "/2024", 10); }), kNumberTooBig);

    EXPECT_EQ(NextNumberWithFixedText("0099/INV/2024", "/INV/2024"), QStringLiteral("0100/INV/2024"));
    // With no fixed text the digits 00992024 are counted as one number, so the increment lands on
    // the year.
    EXPECT_EQ(NextNumberWithFixedText("0099-2024", ""), QStringLiteral("0099-2025"));
}

TEST(UtilityTextTest, FillingAndRepeating)
{
    // The flag picks the side: true puts zeros in front, false behind. The number is a target
    // width, and longer text is returned uncut.
    EXPECT_EQ(PadZeros(true, "12", 5), QStringLiteral("00012"));
    EXPECT_EQ(PadZeros(false, "12", 5), QStringLiteral("12000"));
    EXPECT_EQ(PadZeros(true, "123456", 5), QStringLiteral("123456"));
    EXPECT_EQ(PadZeros(true, "", 2), QStringLiteral("00"));

    // Unlike PadZeros, the number is how many blanks to add, not the final width: 3 blanks and
    // "ab" make 5 characters. The "50%" case guards against the text being read as a format
    // string.
    EXPECT_EQ(PadText(3, "ab", true), QStringLiteral("ab   "));
    EXPECT_EQ(PadText(3, "ab", false), QStringLiteral("   ab"));
    EXPECT_EQ(PadText(0, "ab", false), QStringLiteral("ab"));
    EXPECT_EQ(PadText(2, "50%", true), QStringLiteral("50%  "));

    EXPECT_EQ(RepeatChar(u'-', 3), QStringLiteral("---"));
    EXPECT_EQ(RepeatChar(u'-', 0), QString());
    EXPECT_EQ(GetSpaceText(), QStringLiteral(" "));
    // The limit counts kept characters without the dots, so a limit of 20 can return 23
    // characters. Text of exactly 20 stays as it is.
    EXPECT_EQ(Ellipsis("Sales Invoice Number 123", 20), QStringLiteral("Sales Invoice Number..."));
    EXPECT_EQ(Ellipsis("Sales Invoice Number", 20), QStringLiteral("Sales Invoice Number"));
}

TEST(UtilityTextTest, GetDelimitedToken)
{
    // Pieces are numbered from 1, and an N outside the range falls back to the nearest end: 0
    // gives the first piece, too large gives the last. Empty pieces count, so in the
    // "sn|tax|sk||pay|br|" row "br" is the sixth, and a trailing separator opens one more, empty
    // piece.
    const struct {
        QString Text;
        QString Separator;
        int N;
        QString Expected;
    } cases[] = {
        {"a|b", "|", 3, "b"}, // fewer pieces: the last one
        {"a|b|c", "|", 1, "a"},
        {"a|b|c", "|", 2, "b"},
        {"a;b;c;d", ";", 4, "d"},
        {"sn|tax|sk||pay|br|", "|", 6, "br"},
        {"a|b|", "|", 3, ""},
        {"abc", "|", 2, "abc"},
        {"", "|", 1, ""},
        {"a|b", "|", 0, "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDelimitedToken(c.Text, c.Separator, c.N), c.Expected) << c.Text.toStdString() << " " << c.N;
}

TEST(UtilityTextTest, ReplacingAndRemoving)
{
    QString s = QStringLiteral("1,234,567");
    RemoveChar(s, u',');
    EXPECT_EQ(s, QStringLiteral("1234567"));

    const struct {
        QString Text;
        QString Old;
        QString New;
        QString Expected;
    } first[] = {
        {"a-b-c", "-", "+", "a+b-c"},
        {"x\ny\nz", "\n", "\r\n", "x\r\ny\nz"},
        {"Abc", "a", "x", "Abc"}, // case-sensitive
        {"abc", "", "x", "abc"},
    };
    for (const auto& c : first) {
        QString t = c.Text;
        ReplaceFirst(t, c.Old, c.New);
        EXPECT_EQ(t, c.Expected);
    }

    // Inserted text is not scanned again, or replacing "a" by "ab" would never end; one pass over
    // "aab" gives "ababb". With BothWays, Y is first turned back into X, so occurrences that are
    // already converted don't get converted twice. An empty X changes nothing.
    const struct {
        QString Text;
        QString X;
        QString Y;
        bool BothWays;
        QString Expected;
    } all[] = {
        {"a-b-c", "-", "_", false, "a_b_c"},
        {"aab", "a", "ab", false, "ababb"},
        {"aab", "a", "ab", true, "abab"}, // "ab" first becomes "a", then every "a" becomes "ab"
        {"abc", "", "x", true, "abc"},
    };
    for (const auto& c : all) {
        QString t = c.Text;
        ReplaceAllText(t, c.X, c.Y, c.BothWays);
        EXPECT_EQ(t, c.Expected) << c.Text.toStdString();
    }
}

TEST(UtilityTextTest, CountingAndPositions)
{
    // Overlapping matches count: "aa" is found at positions 1 and 2 of "aaa".
    EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("a;b;c", ";"), 2);
    EXPECT_EQ(CountOccurrences("abc", ""), 0);
    EXPECT_EQ(CountOccurrences("", "a"), 0);

    // Positions start at 1 and 0 means not found. A start of 0 or beyond the end also yields 0, as
    // does an empty part or text.
    const struct {
        QString Part;
        QString Text;
        int Start;
        int Expected;
    } pos[] = {
        {"b", "abcb", 1, 2}, {"b", "abcb", 3, 4}, {"b", "abcb", 5, 0}, {"b", "abcb", 0, 0},
        {"", "abc", 1, 0},   {"a", "", 1, 0},      {"x", "abc", 1, 0},  {"cb", "abcb", 2, 3},
    };
    for (const auto& c : pos)
        EXPECT_EQ(PosFrom(c.Part, c.Text, c.Start), c.Expected) << c.Part.toStdString() << " " << c.Start;

    EXPECT_EQ(LastPos("b", "abcb"), 4);
    EXPECT_EQ(LastPos("x", "abc"), 0);
    EXPECT_EQ(LastPos("", "abc"), 0);
}

TEST(UtilityTextTest, CharacterFilters)
{
    // U+0663 is a digit in Unicode but must be dropped, so a filter built on QChar::isDigit would
    // fail here. The accented letter in the next check does the same for letters.
    EXPECT_EQ(DigitsOnly(QStringLiteral("INV/2024-07a\u0663")), QStringLiteral("202407"));
    EXPECT_EQ(AlphaNumOnly(QStringLiteral("A-1 b_2!\u00e9")), QStringLiteral("A1b2"));

    // Long input is cut so that it fits in 64 bits: 19 leading digits are kept, but only 18 when
    // they begin with 92 or higher. The cut goes by those two digits, so even 9223372036854775807,
    // the largest value that would fit, loses its last digit.
    const struct {
        QString Text;
        std::int64_t Expected;
    } numbers[] = {
        {"INV-0012", 12},
        {"", 0},
        {"abc", 0},
        {"9123456789012345678", 9123456789012345678LL}, // 19 digits that fit
        {"9223372036854775807", 922337203685477580LL},  // 19 digits beginning 92: 18 count
        {"9234567890123456789012345", 923456789012345678LL},
        {"1234567890123456789999", 1234567890123456789LL},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(DigitsToInt64(c.Text), c.Expected) << c.Text.toStdString();
}

TEST(UtilityTextTest, HexAndExclusiveOr)
{
    EXPECT_EQ(StrToHex(QStringLiteral("AZ\x01")), QStringLiteral("415A01"));
    // A character that fits in Latin-1 gives one byte, E9, while the euro sign does not fit and
    // comes out as its three UTF-8 bytes.
    EXPECT_EQ(StrToHex(QStringLiteral("\u00e9")), QStringLiteral("E9"));
    EXPECT_EQ(StrToHex(QStringLiteral("\u20ac")), QStringLiteral("E282AC"));
    EXPECT_EQ(StrToHex(QString()), QString());

    // A blank is 0x20, the bit that separates upper and lower case in ASCII, so 0x41 becomes 0x61.
    // A key shorter than the text, as in the next check, gives an empty result instead of being
    // repeated.
    EXPECT_EQ(XorStrings("AB", "  "), QStringLiteral("ab"));
    EXPECT_EQ(XorStrings("AB", "A"), QString());
    const QString text = QStringLiteral("secret");
    const QString key = QStringLiteral("k3y!k3");
    EXPECT_EQ(XorStrings(XorStrings(text, key), key), text);
}

TEST(UtilityTextTest, InsertAccelerator)
{
    // Positions start at 1 and the ampersand goes before that character: 5 in "Amount" is the n. A
    // position outside the text, 0 or 5 for "Date", falls back to the front.
    const struct {
        QString Text;
        int Position;
        QString Expected;
    } cases[] = {
        {"Amount", 5, "Amou&nt"},
        {"Estimated Freight", 11, "Estimated &Freight"},
        {"Vendor Name", 6, "Vendo&r Name"},
        {"Ship Via", 5, "Ship &Via"},      // a blank is passed over
        {"Invoice No.", 1, "&Invoice No."},
        {"A. .", 2, "A&. ."},              // nothing usable follows: before the position
        {"Date", 0, "&Date"},
        {"Date", 5, "&Date"},
        {"", 1, "&"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertAccelerator(c.Text, c.Position), c.Expected) << c.Text.toStdString();
}

TEST(UtilityTextTest, LineBreaks)
{
    // Only the two-character breaks are recognised; a lone LF gives an empty Kind and is left
    // alone by both editing helpers, though GetLastLine still splits on it. In "a\r\r\n\nb" taking
    // out the inner pair joins a new one, which removal also takes, while the change to spaces
    // makes a single pass. A break at the very end does not produce an empty last line.
    const struct {
        QString Text;
        QString Kind;
        QString Removed;
        QString Spaced;
        QString LastLine;
    } cases[] = {
        {"a\r\nb\r\nc", "\r\n", "abc", "a b c", "c"},
        {"a\n\rb", "\n\r", "ab", "a b", "b"},
        {"a\r\nb\n\rc", "\n\r", "a\r\nbc", "a\r\nb c", "c"}, // LF CR wins
        {"a\r\r\n\nb", "\r\n", "ab", "a\r \nb", "b"},       // removal repeats until none is left
        {"a\nb", "", "a\nb", "a\nb", "b"},
        {"a\r\nb\r\n", "\r\n", "ab", "a b ", "b"},
        {"abc", "", "abc", "abc", "abc"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(GetLineBreak(c.Text), c.Kind);
        QString removed = c.Text;
        RemoveLineBreaks(removed);
        EXPECT_EQ(removed, c.Removed);
        QString spaced = c.Text;
        LineBreaksToSpaces(spaced);
        EXPECT_EQ(spaced, c.Spaced);
        EXPECT_EQ(GetLastLine(c.Text), c.LastLine);
    }
}

TEST(UtilityTextTest, CaptionWords)
{
    // Order 0 puts the second argument in front, 1 puts it behind. RemoveCaptionWord must be given
    // the same order to undo the join.
    EXPECT_EQ(JoinCaptionWords("Invoice", "Sales", 0), QStringLiteral("Sales Invoice"));
    EXPECT_EQ(JoinCaptionWords("Invoice", "Sales", 1), QStringLiteral("Invoice Sales"));
    for (int order : {0, 1})
        EXPECT_EQ(RemoveCaptionWord(JoinCaptionWords("Sales Invoice", "List", order), "List", order),
                  QStringLiteral("Sales Invoice"))
            << order;
    // Order 1 touches only the word at the end, so the same word at the front survives.
    EXPECT_EQ(RemoveCaptionWord("Sales Invoice Sales", "Sales", 1), QStringLiteral("Sales Invoice"));
    EXPECT_EQ(RemoveCaptionWord("Sales Invoice", "Purchase", 0), QStringLiteral("Sales Invoice"));
}

namespace {
struct UtilityTextCountedRecord {
    explicit UtilityTextCountedRecord(int& freed) : Freed(freed) {}
    ~UtilityTextCountedRecord() { ++Freed; }
    // Held by reference, so the counter must outlive the records; the test declares it before the
    // containers.
    int& Freed;
};
} // namespace

TEST(UtilityTextTest, FreeListMemoryFreesEveryRecord)
{
    int freed = 0;
    std::vector<std::unique_ptr<UtilityTextCountedRecord>> owned;
    std::vector<UtilityTextCountedRecord*> raw;
    QList<UtilityTextCountedRecord*> list;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<UtilityTextCountedRecord>(freed));
        raw.push_back(new UtilityTextCountedRecord(freed));
        list.push_back(new UtilityTextCountedRecord(freed));
    }
    // The same call has to handle owning pointers, raw pointers and a Qt list. Three rounds of
    // three records make 9 destructor runs, and the containers must end up empty so that no freed
    // raw pointer stays behind.
    FreeListMemory(owned);
    FreeListMemory(raw);
    FreeListMemory(list);
    EXPECT_EQ(freed, 9);
    EXPECT_TRUE(owned.empty());
    EXPECT_TRUE(raw.empty());
    EXPECT_TRUE(list.isEmpty());
}

TEST(UtilityTextTest, CheckRejectedCharsRunsTheHandlerThenRaises)
{
    // Only the apostrophe is refused; double quotes, blanks and an empty value pass.
    const struct {
        QString Value;
        bool Refused;
    } cases[] = {{"O'Neil", true}, {"'", true}, {"O Neil", false}, {"", false}, {"\"quoted\"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        int calls = 0;
        const QString message =
            UtilityTextRaisedMessage([&] { CheckRejectedChars(c.Value, "Customer Name", [&] { ++calls; }); });
        if (c.Refused) {
            EXPECT_EQ(message, QStringLiteral("Customer Name Cannot contain any of the \rfollowing characters: '"));
            // The count is read after the exception has been caught, so 1 proves that the handler
            // ran before the exception left the call, and ran only once.
            EXPECT_EQ(calls, 1);
        } else {
            EXPECT_TRUE(message.isEmpty());
            EXPECT_EQ(calls, 0);
        }
    }
    EXPECT_THROW(CheckRejectedChars("O'Neil", "Name"), Exception); // no handler
}

TEST(UtilityTextTest, CheckNumberLengthAndExtraSeparators)
{
    int calls = 0;
    // Called without a catch on purpose of the limit: 30 characters must pass, and a raise here
    // would fail the test directly.
    CheckNumberLength(UtilityTextDigits(30, '1'), [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UtilityTextRaisedMessage([&] { CheckNumberLength(UtilityTextDigits(31, '1'), [&] { ++calls; }); }),
              kNumberTooBig);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UtilityTextRaisedMessage([] { CheckNumberLength(QString(31, u'A')); }), kNumberTooBig);

    // The result is true for numbers up to 30 characters, even with no separator at all. Among the
    // longer rows, those with no or one non-digit character give false, and those with two give
    // true.
    const struct {
        QString Number;
        bool Expected;
    } cases[] = {
        {UtilityTextDigits(31, '1'), false},
        {"A" + UtilityTextDigits(31, '1'), false},
        {UtilityTextDigits(14, '1') + "/" + UtilityTextDigits(15, '1') + "/", true},
        {"A/" + UtilityTextDigits(31, '1'), true},
        {"INV-0001", true},
        {UtilityTextDigits(30, '1'), true},
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasExtraSeparators(c.Number), c.Expected) << c.Number.toStdString();
}

#include <QtWidgets/QPlainTextEdit>

namespace {

TEST(GetMemoCaretLine, CountsEachLineAsItsTrimmedLengthPlusTwo)
{
    // A widget can only be constructed while a QApplication exists, so the test program needs one
    // running before this point.
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("abc\nde\nfgh"));
    struct Case { int caret; int line; };
    // The document counts a line break as one position, so the lines start at 0, 4 and 7. Carets 3
    // and 4 check both sides of the first break, and 10 is the end of the text.
    const Case cases[] = {{0, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        QTextCursor cur = memo.textCursor();
        cur.setPosition(c.caret);
        // textCursor() returns a copy, so moving it has no effect on the widget until it is set
        // back.
        memo.setTextCursor(cur);
        EXPECT_EQ(GetMemoCaretLine(memo), c.line);
    }
}

} // namespace

#include "data/MemTable.h"

namespace {

TEST(TrimFieldValue, WritesBackOnlyAChangedValue)
{
    TMemTable t;
    TField* name = t.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
    int changes = 0;
    // Counts assignments to the field, which is how the test tells a skipped write from one that
    // stores the same text again.
    name->OnChange = [&](TField*) { ++changes; };
    t.Open();
    t.Append();
    name->SetAsString(QStringLiteral("  Budi  "));
    t.Post();
    changes = 0;

    struct Case { const char* stored; bool bothEnds; const char* expected; int changes; };
    const Case cases[] = {
        {"  Budi  ", false, "  Budi", 1},
        {"  Budi", true, "Budi", 1},
        {"Budi", true, "Budi", 0},
        {"Budi\t\r\n", false, "Budi", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        t.Edit();
        name->SetAsString(QString::fromLatin1(c.stored));
        // Storing the row's value may itself fire OnChange, so the counter restarts here and sees
        // only what the trim does.
        changes = 0;
        if (c.bothEnds)
            TrimFieldValue(*name);
        else
            TrimRightFieldValue(*name);
        EXPECT_EQ(name->AsString(), QString::fromLatin1(c.expected));
        EXPECT_EQ(changes, c.changes);
        t.Post();
    }
    // A record in browse state with nothing to trim stays in browse state.
    TrimFieldValue(*name);
    // Relies on the last row having posted an already trimmed value; the trim must then not touch
    // the record or put it into edit state.
    EXPECT_EQ(t.State(), TDataSetState::dsBrowse);
    // A null value stays null.
    t.Edit();
    name->Clear();
    TrimFieldValue(*name);
    // Writing back an empty string would replace the null with a value, so the trim has to leave a
    // null field alone.
    EXPECT_TRUE(name->IsNull());
    t.Cancel();
}

} // namespace
