// The importer base: its cell readers in a chosen format, the mapping lists and cell table, the
// row loop with its savepoints and batched commits, and the error log.

#include "importer/ImportUnit.h"
#include "importer/CSVExtractData.h"
#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

using testsupport::CompanyTest;
using testsupport::RowsOnFile;

namespace {

// Starting from the default settings leaves the date format and everything but the two separators
// as the defaults have it, so a case built on this differs from another only in its grouping and
// decimal marks.
TFormatSettings Separators(QChar thousand, QChar decimal)
{
    TFormatSettings f = DefaultFormatSettings();
    f.ThousandSeparator = thousand;
    f.DecimalSeparator = decimal;
    return f;
}

// An importer with no database: the readers on one row.
class ReaderProbe : public TImport {
public:
    // The row goes straight into the importer's current cells, so a reader can be called without a
    // source table, a transaction or Execute. Columns are counted from 1: a field with Column 1
    // reads the first cell of this row.
    explicit ReaderProbe(const QStringList& row) { Cells() = row; }
    bool ImportRow() override { return true; }
    QString GetImportName() override { return QStringLiteral("Probe"); }
};

// Runs a reader on a one-cell row: the value's text, or "refused: <error line>".
template <class Prop, class Read>
QString ReadOne(const QString& cell, const TFormatSettings& format, Prop prop, Read read)
{
    // A new probe for each call keeps the error list to this one cell, which is why the first
    // error line can stand for the refusal. The field record comes in by value, so the Caption and
    // Column set here do not reach the caller's record, while its Kind and MaxLength are kept.
    ReaderProbe probe({cell});
    probe.SetFormatSettings(format);
    prop.Caption = QStringLiteral("Field");
    prop.Column = 1;
    try {
        // Only a row refusal is turned into text. An exception of another type passes through and
        // fails the calling test, so a reader cannot swap a refusal for some other error
        // unnoticed.
        read(probe, prop);
    } catch (const EImportRowRefused&) {
        return QStringLiteral("refused: ") + probe.ErrorLines().value(0);
    }
    // The value has a different type in each field record, so the branch is picked while compiling
    // and the others are dropped; a plain if would have to compile ToString on an integer too.
    // What is neither amount, integer nor date falls to the last branch and must hold a string.
    if constexpr (std::is_same_v<Prop, TFieldPropCurrency>)
        return prop.Value.ToString();
    else if constexpr (std::is_same_v<Prop, TFieldPropInteger>)
        return QString::number(prop.Value);
    else if constexpr (std::is_same_v<Prop, TFieldPropDate>)
        return prop.Value.ToQDate().toString(Qt::ISODate);
    else
        return prop.Value;
}

} // namespace

TEST(ImportReaders, AmountsAreReadInTheChosenFormatOrRefused)
{
    // The same text is run under both settings: 1.234,50 is 1234.5 where the dot groups and the
    // comma is decimal, and is refused the other way round rather than read as some other amount.
    const TFormatSettings dotGroups = Separators(u'.', u',');
    const TFormatSettings commaGroups = Separators(u',', u'.');
    // Amounts keep four decimals and round half up in size: 0.00005 becomes 0.0001 and 0.00004
    // becomes 0. The limit is checked with rounding counted in: 99999999999999.9999 is accepted,
    // but 99999999999999.99995 would round to 100000000000000 and is refused. An empty cell is
    // zero, while a lone decimal mark is an error.
    struct Case {
        QString Cell;
        TFormatSettings Format;
        QString Expected;
    } cases[] = {
        {QStringLiteral("1.234,50"), dotGroups, QStringLiteral("1234.5")},
        {QStringLiteral("1.234,50"), commaGroups, QStringLiteral("refused: 1.234,50 #Error Field = 1.234,50, Invalid Numeric format")},
        {QStringLiteral("1,234.50"), commaGroups, QStringLiteral("1234.5")},
        {QStringLiteral("-12a3"), commaGroups, QStringLiteral("refused: -12a3 #Error Field = -12a3, Invalid Numeric format")},
        {QStringLiteral("12a"), commaGroups, QStringLiteral("refused: 12a #Error Field = 12a, Invalid Numeric format")},
        {QStringLiteral(" -7.5 "), commaGroups, QStringLiteral("-7.5")},
        {QStringLiteral("0.00005"), commaGroups, QStringLiteral("0.0001")},
        {QStringLiteral("0.00004"), commaGroups, QStringLiteral("0")},
        {QStringLiteral("-2.71828"), commaGroups, QStringLiteral("-2.7183")},
        {QStringLiteral("99999999999999.9999"), commaGroups, QStringLiteral("99999999999999.9999")},
        {QStringLiteral("100000000000000"), commaGroups,
         QStringLiteral("refused: 100000000000000 #Error Field = 100000000000000, Amount beyond the largest an amount may hold")},
        {QStringLiteral("99999999999999.99995"), commaGroups,
         QStringLiteral("refused: 99999999999999.99995 #Error Field = 99999999999999.99995, Amount beyond the largest an amount may hold")},
        {QStringLiteral("1,,234"), commaGroups, QStringLiteral("refused: 1,,234 #Error Field = 1,,234, Invalid Numeric format")},
        {QStringLiteral("1e5"), commaGroups, QStringLiteral("refused: 1e5 #Error Field = 1e5, Invalid Numeric format")},
        {QStringLiteral(""), commaGroups, QStringLiteral("0")},
        {QStringLiteral("."), commaGroups, QStringLiteral("refused: . #Error Field = ., Invalid Numeric format")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadOne(c.Cell, c.Format, TFieldPropCurrency(),
                          [](TImport& i, TFieldPropCurrency& p) { i.ReadCurrency(p); }),
                  c.Expected)
            << c.Cell.toStdString();
}

TEST(ImportReaders, AnEmptyMoneyCellBecomesZeroInTheRowAndItsErrorLine)
{
    // The reader changes the row as well as the field: the empty first cell becomes "0" in the
    // stored cells. The error line is built from those cells afterwards, so it shows 0;x and not
    // ;x. The second cell, which was not read, stays as it came.
    ReaderProbe probe({QString(), QStringLiteral("x")});
    TFieldPropCurrency amount;
    amount.Column = 1;
    probe.ReadCurrency(amount);
    EXPECT_EQ(probe.GetRowText(), QStringLiteral("0;x"));
    probe.AddError(QStringLiteral("why"));
    EXPECT_EQ(probe.ErrorLines().value(0), QStringLiteral("0;x #Error why"));
}

TEST(ImportReaders, WholeNumbersBooleansAndDates)
{
    // One reader serves whole numbers and booleans, told apart by Kind. A fraction is accepted
    // only when it is zero, so 12.00 gives 12 and 12.5 is refused, and 3000000000 is refused
    // because a signed 32-bit value ends at 2147483647. Numeric refusals put blanks around the
    // equals sign, boolean ones do not, and the expected texts depend on that.
    const TFormatSettings f = Separators(u',', u'.');
    struct Case {
        QString Cell;
        uint8_t Kind;
        QString Expected;
    } ints[] = {
        {QStringLiteral("123"), fkNone, QStringLiteral("123")},
        {QStringLiteral("-12a3"), fkNone, QStringLiteral("refused: -12a3 #Error Field = -12a3, Invalid Numeric format")},
        {QStringLiteral("1,000"), fkNone, QStringLiteral("1000")},
        {QStringLiteral("12.00"), fkNone, QStringLiteral("12")},
        {QStringLiteral("12.5"), fkNone, QStringLiteral("refused: 12.5 #Error Field = 12.5, Invalid Numeric format")},
        {QStringLiteral("3000000000"), fkNone,
         QStringLiteral("refused: 3000000000 #Error Field = 3000000000, Number beyond the largest a whole number may hold")},
        {QStringLiteral(""), fkNone, QStringLiteral("0")},
        {QStringLiteral("  yes "), fkBoolean, QStringLiteral("1")},
        {QStringLiteral("F"), fkBoolean, QStringLiteral("0")},
        {QStringLiteral(""), fkBoolean, QStringLiteral("0")},
        {QStringLiteral("ja"), fkBoolean, QStringLiteral("refused: ja #Error Field=ja, Invalid Boolean format")},
    };
    for (const Case& c : ints) {
        TFieldPropInteger p;
        p.Kind = c.Kind;
        EXPECT_EQ(ReadOne(c.Cell, f, p, [](TImport& i, TFieldPropInteger& q) { i.ReadInteger(q); }), c.Expected)
            << c.Cell.toStdString();
    }

    // The date format and its separator are set as a pair. The same digits then give different
    // days: 03/02/2026 under day first is 3 February, and 03-02-2026 under month first is 2 March.
    TFormatSettings dmy = f;
    dmy.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    dmy.DateSeparator = u'/';
    TFormatSettings mdy = f;
    mdy.ShortDateFormat = QStringLiteral("MM-dd-yyyy");
    mdy.DateSeparator = u'-';
    const auto readDate = [](TImport& i, TFieldPropDate& q) { i.ReadDate(q); };
    EXPECT_EQ(ReadOne(QStringLiteral("03/02/2026"), dmy, TFieldPropDate(), readDate), QStringLiteral("2026-02-03"));
    EXPECT_EQ(ReadOne(QStringLiteral("03-02-2026"), mdy, TFieldPropDate(), readDate), QStringLiteral("2026-03-02"));
    EXPECT_EQ(ReadOne(QStringLiteral("31/31/2026"), dmy, TFieldPropDate(), readDate),
              QStringLiteral("refused: 31/31/2026 #Error Field=31/31/2026, Invalid Date format"));
    // The run's format is its own: the program's settings are left as they were.
    EXPECT_EQ(FormatSettings().ShortDateFormat, DefaultFormatSettings().ShortDateFormat);
    // An empty date cell is no error here: it takes the default date handed to the importer, so d
    // ends as 31 December 2025 although the cell holds nothing.
    ReaderProbe probe({QString()});
    probe.SetDefaultDate(EncodeDate(2025, 12, 31));
    TFieldPropDate d;
    d.Column = 1;
    probe.ReadDate(d);
    EXPECT_EQ(d.Value.ToQDate(), QDate(2025, 12, 31));
}

// Formats without a mark between their parts read the cell as so many digits in the format's
// order; every other text, a hostile one above all, is refused with the cell in its row's line.
TEST(ImportReaders, DatesWithoutSeparatorsReadInTheirOrderAndHostileOnesAreRefused)
{
    // Builds the settings of one case from the program's defaults with only the short date format
    // replaced, so a mark left in DateSeparator must not disturb a format that has none.
    const auto format = [](const char* shortDate) {
        TFormatSettings f = DefaultFormatSettings();
        f.ShortDateFormat = QString::fromLatin1(shortDate);
        f.DateSeparator = u'/';  // what the program had: a format without a mark keeps it
        return f;
    };
    // Blanks around the digits are dropped, but a blank between them refuses the cell. Two-digit
    // years fall in two centuries: 26 gives 2026 and 99 gives 1999. A lower-case mm in a date
    // format still means the month, and dMyyyy takes two digits each for day and month, so
    // 05062026 is 5 June.
    struct Case {
        const char* Format;
        QString Cell;
        const char* Expected;  // ISO date, or "" for refused
    } cases[] = {
        {"ddMMyyyy", QStringLiteral("03022026"), "2026-02-03"},
        {"ddMMyyyy", QStringLiteral(" 29022024 "), "2024-02-29"},
        {"MMddyyyy", QStringLiteral("03022026"), "2026-03-02"},
        {"yyyyMMdd", QStringLiteral("20261231"), "2026-12-31"},
        {"yyyymmdd", QStringLiteral("20260105"), "2026-01-05"},
        {"ddMMyy", QStringLiteral("010226"), "2026-02-01"},
        {"yyMMdd", QStringLiteral("991231"), "1999-12-31"},
        {"dMyyyy", QStringLiteral("05062026"), "2026-06-05"},
        // hostile: not of the calendar, cut off, too long, signs, blanks, other digits, letters
        {"ddMMyyyy", QStringLiteral("29022025"), ""},
        {"ddMMyyyy", QStringLiteral("31042026"), ""},
        {"ddMMyyyy", QStringLiteral("00012026"), ""},
        {"ddMMyyyy", QStringLiteral("01132026"), ""},
        {"yyyyMMdd", QStringLiteral("00000101"), ""},
        {"ddMMyyyy", QStringLiteral("0302202"), ""},
        {"ddMMyyyy", QStringLiteral("030220261"), ""},
        {"ddMMyyyy", QStringLiteral("-3022026"), ""},
        {"ddMMyyyy", QStringLiteral("03 02 2026"), ""},
        {"ddMMyyyy", QStringLiteral("03/02/2026"), ""},
        {"ddMMyyyy", QString::fromUtf8("\xD9\xA0\xD9\xA3022026"), ""},
        {"ddMMyyyy", QStringLiteral("O3O22O26"), ""},
        {"ddMMyyyy", QString(70, u'1'), ""},
        {"ddddyyyy", QStringLiteral("03022026"), ""},
        {"ddMMyyyyhh", QStringLiteral("0302202612"), ""},
        // a format with its marks still reads through the program's conversion
        {"dd.MM.yyyy", QStringLiteral("03.02.2026"), "2026-02-03"},
    };
    const auto readDate = [](TImport& i, TFieldPropDate& q) { i.ReadDate(q); };
    for (const Case& c : cases) {
        TFormatSettings f = format(c.Format);
        // The one format that carries dots needs the dot as its separator too; with the slash left
        // in place its settings would contradict each other.
        if (QString::fromLatin1(c.Format).contains(u'.'))
            f.DateSeparator = u'.';
        // The refusal is composed from the cell exactly as given, since both the row text and the
        // reason repeat it untrimmed. This simple joining works because none of the refused cells
        // holds a semicolon or a double quote, which the row text would have to quote.
        const QString expected = *c.Expected ? QString::fromLatin1(c.Expected)
                                              : QStringLiteral("refused: ") + c.Cell + QStringLiteral(" #Error Field=") + c.Cell +
                                                    QStringLiteral(", Invalid Date format");
        EXPECT_EQ(ReadOne(c.Cell, f, TFieldPropDate(), readDate), expected) << c.Format << " " << c.Cell.toStdString();
    }
}

TEST(ImportReaders, CodesNamesAndTexts)
{
    // Kind decides what happens to a text that breaks its limit. A code or a name that is too long
    // refuses the row, while a plain text is cut: abcdef with a limit of 3 is read as abc. Codes
    // also refuse either quote mark, and a name keeps its outer blanks, so " ab " comes back
    // unchanged.
    const TFormatSettings f = DefaultFormatSettings();
    const auto readString = [](TImport& i, TFieldPropString& q) { i.ReadString(q); };
    TFieldPropString code;
    code.Kind = fkCode;
    code.MaxLength = 5;
    TFieldPropString name;
    name.Kind = fkName;
    name.MaxLength = 5;
    TFieldPropString text;
    text.Kind = fkText;
    text.MaxLength = 3;
    EXPECT_EQ(ReadOne(QStringLiteral("A'1"), f, code, readString), QStringLiteral("refused: A'1 #Error Field=A'1, Contain '/\""));
    // The cell appears twice in the line in two forms: in the row text it is wrapped in quotes
    // with its own quote doubled, so the log can be read again, and in the reason it stands raw.
    EXPECT_EQ(ReadOne(QStringLiteral("A\"1"), f, code, readString), QStringLiteral("refused: \"A\"\"1\" #Error Field=A\"1, Contain '/\""));
    EXPECT_EQ(ReadOne(QStringLiteral("123456"), f, code, readString), QStringLiteral("refused: 123456 #Error Field=123456, Number too long"));
    EXPECT_EQ(ReadOne(QStringLiteral("Ab cdE"), f, name, readString), QStringLiteral("refused: Ab cdE #Error Field=Ab cdE, Name too long"));
    EXPECT_EQ(ReadOne(QStringLiteral(" ab "), f, name, readString), QStringLiteral(" ab "));
    EXPECT_EQ(ReadOne(QStringLiteral("abcdef"), f, text, readString), QStringLiteral("abc"));

    ReaderProbe probe({QStringLiteral("x")});
    TFieldPropCurrency wrong;
    TFieldPropString asText;
    asText.Column = 1;
    EXPECT_THROW(probe.ReadString(asText), EAssertionFailed); // kind 0 is no text
    // The line break check looks at the field's Value and needs no Column, so it can follow any
    // way of filling the field. The failed assertion before it left no error line, which is why
    // this refusal is still the first one.
    TFieldPropString withBreak;
    withBreak.Caption = QStringLiteral("Notes");
    withBreak.Value = QStringLiteral("a\nb");
    EXPECT_THROW(probe.CheckNoLineBreak(withBreak), EImportRowRefused);
    EXPECT_TRUE(probe.ErrorLines().value(0).endsWith(QStringLiteral("Notes=a\nb, Contain Enter")));
}

// A refused row's cells holding the log's own separator or quote come back as they were when
// the log is read again.
TEST(ImportReaders, ALoggedRowReadsBackWithItsSeparatorsAndQuotes)
{
    // Each cell tries a different rule of the log's format: a plain text, one with the separator,
    // one with quotes inside, an empty cell between others, and a cell that is nothing but a
    // quote.
    const QStringList row{QStringLiteral("C-7"), QStringLiteral("Jl. Merdeka; Blok A"), QStringLiteral("Toko \"Maju\""),
                          QString(), QStringLiteral("\"")};
    ReaderProbe probe(row);
    probe.AddError(QStringLiteral("Credit Limit = 7a, Invalid Numeric format"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ImportCustomer.Log"));
    {
        // The inner block closes the file, which writes out its buffer, before the extractor opens
        // the same path. Without it the extractor could find the file still empty.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((probe.ErrorLines().value(0) + QStringLiteral("\r\n")).toUtf8());
    }
    // The log is read back by the ordinary text extractor. Equal cells mean two things: quoting
    // was undone exactly, and the reason after the row was not taken for a further cell or part of
    // the last one.
    TCSVExtractData csv;
    csv.SetLogFolder(dir.path());
    csv.SetFileName(path);
    ASSERT_TRUE(csv.Extract());
    ASSERT_EQ(csv.RowCount(), 1);
    EXPECT_EQ(csv.Cells(), row) << probe.ErrorLines().value(0).toStdString();
}

TEST(ImportReaders, AmountsOfSeveralColumnsAddUpAndRefuseNegativesAndZero)
{
    // The three columns add to 1.5 + 0 + 2.25 = 3.75, an empty cell counting as zero; the raw
    // value is in ten-thousandths, hence 37500. Adding the fourth column would still leave 2.75,
    // yet the row is refused, so a negative cell is caught by itself and not only through the
    // total.
    ReaderProbe probe({QStringLiteral("1.5"), QString(), QStringLiteral("2.25"), QStringLiteral("-1")});
    probe.SetFormatSettings(Separators(u',', u'.'));
    TFieldPropCurrencies sum;
    sum.Kind = fkMoney;
    sum.Caption = QStringLiteral("Qty");
    sum.Columns = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    probe.ReadCurrencies(sum);
    EXPECT_EQ(sum.Value, Currency::FromRaw(37500));
    sum.Columns << QStringLiteral("4");
    EXPECT_THROW(probe.ReadCurrencies(sum), EImportRowRefused);
    EXPECT_TRUE(probe.ErrorLines().value(0).endsWith(QStringLiteral("Qty cannot be less than zero")));
    // With the second argument true, zero is refused as well: the only column taken is the empty
    // one. The probe is the same as before, so this refusal is its second error line.
    TFieldPropCurrencies above = sum;
    above.Columns = QStringList{QStringLiteral("2")};
    EXPECT_THROW(probe.ReadCurrencies(above, true), EImportRowRefused);
    EXPECT_TRUE(probe.ErrorLines().value(1).endsWith(QStringLiteral("Qty must be bigger than zero")));
}

TEST(ImportReaders, LookupsCompareExactly)
{
    // One record is refilled for each entry, which works because the list keeps its own copy:
    // Rupiah is still found with 7 after the record has been overwritten. Names of 200 characters
    // are stored whole, and one of 300 is cut to 255.
    TMapingList list;
    TMapingRecord r;
    r.Name = QStringLiteral("Rupiah");
    r.Value = 7;
    r.Code = QStringLiteral("IDR");
    TMapingUtil::AddMapping(list, r);
    r.Name = QString(200, u'x');
    r.Value = 9;
    r.Code = QStringLiteral("LONG");
    TMapingUtil::AddMapping(list, r);
    EXPECT_EQ(list.back().Name.size(), 200);
    r.Name = QString(300, u'y');
    TMapingUtil::AddMapping(list, r);
    EXPECT_EQ(list.back().Name.size(), 255); // cut when stored

    // The second and third cells differ from the stored name only by case and by a trailing blank,
    // and neither matches. A number that is not found comes back as -1, overwriting what was
    // there, while column 0, a field mapped to no column, leaves the variable at its earlier 5.
    ReaderProbe probe({QStringLiteral("Rupiah"), QStringLiteral("rupiah"), QStringLiteral("Rupiah "), QString(94, u'x')});
    int32_t v = 0;
    probe.LookupInteger(1, v, &list);
    EXPECT_EQ(v, 7);
    probe.LookupInteger(2, v, &list);
    EXPECT_EQ(v, -1);
    probe.LookupInteger(3, v, &list);
    EXPECT_EQ(v, -1);
    v = 5;
    probe.LookupInteger(0, v, &list);
    EXPECT_EQ(v, 5);
    TFieldPropString s;
    s.Column = 1;
    probe.LookupString(s, &list);
    EXPECT_EQ(s.Value, QStringLiteral("IDR"));
    s.Column = 2;
    probe.LookupString(s, &list);
    EXPECT_EQ(s.Value, QString());
    s.Column = 4; // compared by its first 93 characters
    probe.LookupString(s, &list);
    EXPECT_EQ(s.Value, QStringLiteral("LONG"));

    // Setting a name that is already in the list changes what is found for it, so Rupiah goes from
    // 7 to 8. The code was passed empty here and is set again by the next call, so the order of
    // these lines matters for the RP expected later.
    TMapingUtil::SetMapping(list, QStringLiteral("Rupiah"), 8, QString());
    TMapingUtil::SetCode(list, QStringLiteral("Rupiah"), QStringLiteral("RP"));
    TMapingUtil::SetLookUpName(list, QStringLiteral("Rupiah"), QStringLiteral("Rp"));
    TMapingList copy;
    TMapingUtil::CopyList(copy, list);
    EXPECT_EQ(TMapingUtil::FindValue(&copy, QStringLiteral("Rupiah")), 8);
    EXPECT_EQ(TMapingUtil::FindCode(&copy, QStringLiteral("Rupiah")), QStringLiteral("RP"));
    EXPECT_EQ(TMapingUtil::FindLookUpName(&copy, QStringLiteral("Rupiah")), QStringLiteral("Rp"));
    EXPECT_EQ(TMapingUtil::FindValue(nullptr, QStringLiteral("Rupiah")), -1);
}

TEST(ImportCellTable, RowsAndColumnsOnlyOfAWholeTable)
{
    // The table is a flat list, stored row after row: 3 rows of 2 columns are a,b then a,(empty)
    // then two empty cells. The arguments are row, column, row count, column count, both positions
    // from 1, so row 1 column 2 is index 1. A row past the end reads as empty.
    QStringList cells{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a"), QString(), QString(), QString()};
    QStringList out;
    EXPECT_EQ(TMapingUtil::GetCell(1, 2, 3, 2, cells), QStringLiteral("b"));
    EXPECT_EQ(TMapingUtil::GetCell(4, 1, 3, 2, cells), QString());
    EXPECT_TRUE(TMapingUtil::GetRow(2, 3, 2, cells, out));
    EXPECT_EQ(out, (QStringList{QStringLiteral("a"), QString()}));
    // The last argument asks for distinct values in order of first appearance: column 1 holds a, a
    // and an empty cell, which gives two entries, against three when duplicates are kept.
    EXPECT_TRUE(TMapingUtil::GetColumn(1, 3, 2, cells, out, true));
    EXPECT_EQ(out, (QStringList{QStringLiteral("a"), QString()}));
    EXPECT_TRUE(TMapingUtil::GetColumn(1, 3, 2, cells, out, false));
    EXPECT_EQ(out.size(), 3);
    EXPECT_TRUE(TMapingUtil::IsRowEmpty(3, 3, 2, cells));
    EXPECT_FALSE(TMapingUtil::IsRowEmpty(2, 3, 2, cells));
    EXPECT_TRUE(TMapingUtil::IsRowEmpty(9, 3, 2, cells));
    // A table whose cell count does not match is refused whole.
    EXPECT_FALSE(TMapingUtil::GetRow(1, 4, 2, cells, out));
    EXPECT_EQ(TMapingUtil::GetCell(1, 1, 2, 2, cells), QString());
    EXPECT_FALSE(TMapingUtil::DeleteRow(1, 2, 2, cells));
    // Deleting a row takes its two cells out of the list, 6 becoming 4, but the row count is
    // passed as a plain number. The caller has to lower its own count to 2, otherwise the next
    // call finds a table that does not match and refuses it.
    EXPECT_TRUE(TMapingUtil::DeleteRow(1, 3, 2, cells));
    EXPECT_EQ(cells.size(), 4);
    // A fixed choice is found by its position from 0, so at(6) is the seventh of sixteen. A kind
    // that has no fixed choices gives an empty list and no error.
    EXPECT_EQ(TMapingUtil::FixedChoices(lkAccountType).size(), 16u);
    EXPECT_EQ(TMapingUtil::FixedChoices(lkAccountType).at(6).Name, QStringLiteral("Other Asset"));
    EXPECT_TRUE(TMapingUtil::FixedChoices(99).empty());
}

namespace {

// An importer of item categories that writes a second table in the same row: a row is whole
// only when both are written. Cell 1 the ID, cell 2 the name, cell 3 "fail" to make the row fail
// between its two statements.
class CategoryImport : public TImport {
public:
    // Both cells are read before the first statement, so a refused cell stops the row with nothing
    // inserted. The three words in cell 3 act after the first insert, when a row is half written,
    // and cover the ways a row can fail: by exception, by answering false, and by logging an error
    // yet answering true.
    bool ImportRow() override
    {
        TFieldPropInteger id;
        id.Caption = QStringLiteral("ID");
        id.Column = 1;
        ReadInteger(id);
        TFieldPropString name;
        name.Caption = QStringLiteral("Name");
        name.Kind = fkName;
        name.MaxLength = 60;
        name.Column = 2;
        ReadString(name);
        SQL().SetSQLText(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (:ID, :NAME)"));
        SQL().ParamByName(QStringLiteral("ID")).SetAsInteger(id.Value);
        SQL().ParamByName(QStringLiteral("NAME")).SetAsString(name.Value);
        SQL().ExecQuery();
        if (CellOf(3) == QLatin1String("fail"))
            throw Exception(QStringLiteral("Failure half-way"));
        if (CellOf(3) == QLatin1String("false"))
            return false;
        if (CellOf(3) == QLatin1String("logged"))
            AddError(QStringLiteral("Logged but answered true"));
        // The same query object is given its second text here, so the first statement has to be
        // executed before this point; its parameters are set anew for the new text.
        SQL().SetSQLText(QStringLiteral("insert into PPACATEGORY (ID, NAME) values (:ID, :NAME)"));
        SQL().ParamByName(QStringLiteral("ID")).SetAsInteger(id.Value);
        SQL().ParamByName(QStringLiteral("NAME")).SetAsString(name.Value);
        SQL().ExecQuery();
        ++Written;
        return true;
    }
    QString GetImportName() override { return QStringLiteral("Category"); }
    int Written = 0;
    using TImport::CommitBatch;
};

class ImportRunTest : public CompanyTest {
protected:
    // Imports the rows (cells of three columns) and returns the importer.
    std::unique_ptr<CategoryImport> Run(const std::vector<QStringList>& rows)
    {
        // The cells live in the fixture and not in this method because the importer is given their
        // address and is itself returned to the test. A second run refills the same list, so an
        // earlier importer should then be asked only for its results.
        Cells.clear();
        for (const QStringList& r : rows)
            Cells << r;
        auto imp = std::make_unique<CategoryImport>();
        imp->SetDatabase(Db.get());
        imp->SetTransaction(Tr.get());
        imp->SetSourceCells(&Cells);
        imp->SetRowCount(int(rows.size()));
        imp->SetColCount(3);
        imp->SetLogFolder(Logs.path());
        imp->Execute();
        return imp;
    }
    QStringList Categories()
    {
        // The rows are read from the file by its path, not through the importer's transaction. The
        // full join shows a half-written row too, with one side missing, where an inner join would
        // hide it and let a failed undo pass.
        return RowsOnFile(Company.Path(), QStringLiteral("select i.CATEGORYID, i.NAME, p.NAME from ITEMCATEGORY i "
                                                         "full join PPACATEGORY p on p.ID = i.CATEGORYID order by 1, 3"));
    }
    QStringList Cells;
    QTemporaryDir Logs;
};

} // namespace

TEST_F(ImportRunTest, ARowFailingHalfWayLeavesNothingAndIsLoggedWithItsReason)
{
    // Of seven rows only 1 and 6 survive. Rows 2, 3 and 4 fail by exception, by false and by a
    // logged error, x5 has no readable number, and the second 1 breaks the primary key in the
    // database itself.
    const auto imp = Run({{QStringLiteral("1"), QStringLiteral("Paint"), QString()},
                          {QStringLiteral("2"), QStringLiteral("Glue"), QStringLiteral("fail")},
                          {QStringLiteral("3"), QStringLiteral("Nails"), QStringLiteral("false")},
                          {QStringLiteral("4"), QStringLiteral("Wood"), QStringLiteral("logged")},
                          {QStringLiteral("x5"), QStringLiteral("Tiles"), QString()},
                          {QStringLiteral("1"), QStringLiteral("Again"), QString()},
                          {QStringLiteral("6"), QStringLiteral("Sand"), QString()}});
    EXPECT_EQ(imp->FailedCount(), 5);
    EXPECT_EQ(imp->GetSuccessCount(), 2);
    // Nothing of a refused row is in the file; the rows before and after it are, whole.
    EXPECT_EQ(Categories(), (QStringList{QStringLiteral("1|Paint|Paint"), QStringLiteral("6|Sand|Sand")}));
    const QStringList& lines = imp->ErrorLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("2;Glue;fail #Error Failure half-way"));
    EXPECT_EQ(lines[1], QStringLiteral("3;Nails;false #Error The row was not saved"));
    EXPECT_EQ(lines[2], QStringLiteral("4;Wood;logged #Error Logged but answered true"));
    // The empty third cell still has its place in the row text, hence the semicolon before the
    // blank. Error lines keep the order in which the rows were met.
    EXPECT_EQ(lines[3], QStringLiteral("x5;Tiles; #Error ID = x5, Invalid Numeric format"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("1;Again; #Error "))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].contains(QStringLiteral("PK_ITEMCATEGORY"))) << lines[4].toStdString();

    // The log holds the lines, one each, under the entity's name and the zero-padded moment.
    const QFileInfo log(imp->GetLogFileName());
    EXPECT_EQ(log.dir().absolutePath(), QDir(Logs.path()).absolutePath());
    // The fourteen digits hold the date and the time down to the second, each part at full width.
    // The whole name is matched from start to end, so one with an extra suffix would not pass
    // here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Category\\d{14}\\.Log$")).match(log.fileName()).hasMatch())
        << log.fileName().toStdString();
    QFile f(log.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), lines);
}

TEST_F(ImportRunTest, LogNamesOfOneSecondNeverMeet)
{
    // Two runs this short normally fall within the same second, where a name made from the time
    // alone would be the same for both. Should the clock tick between them, the names differ
    // anyway and the test still passes.
    const auto first = Run({{QStringLiteral("x"), QStringLiteral("A"), QString()}});
    const auto second = Run({{QStringLiteral("y"), QStringLiteral("B"), QString()}});
    EXPECT_NE(first->GetLogFileName(), second->GetLogFileName());
    EXPECT_TRUE(QFileInfo::exists(first->GetLogFileName()));
    EXPECT_TRUE(QFileInfo::exists(second->GetLogFileName()));
    // The name is fixed for the importer's life.
    EXPECT_EQ(first->GetLogFileName(), first->GetLogFileName());
}

TEST_F(ImportRunTest, BatchesCommitEveryHundredRowsWhateverTheHundredthRowDid)
{
    // A second attachment sees what is committed: after row 100 (which fails), rows 1-99 are.
    std::vector<QStringList> rows;
    // Row 100 is made to fail just where the first batch ends. If the commit depended on that
    // row's success, or counted only saved rows, nothing would yet be committed when the first
    // hundred are done.
    for (int i = 1; i <= 250; ++i)
        rows.push_back({QString::number(i), QStringLiteral("C%1").arg(i), i == 100 ? QStringLiteral("fail") : QString()});
    int committedAt150 = -1;
    // The hook runs before the row is imported. At row 150 the rows 101 to 149 are written but
    // still uncommitted, so another attachment counts 99. Run builds a plain CategoryImport, which
    // is why the setup is written out again for this type.
    struct Watch : CategoryImport {
        std::function<void(int)> OnRow;
        bool ImportRow() override
        {
            OnRow(Cells().value(0).toInt());
            return CategoryImport::ImportRow();
        }
    };
    Cells.clear();
    for (const QStringList& r : rows)
        Cells << r;
    Watch imp;
    // The hook has to be assigned before Execute, since calling an empty std::function throws and
    // each row would then fail.
    imp.OnRow = [&](int row) {
        if (row == 150)
            committedAt150 = RowsOnFile(Company.Path(), QStringLiteral("select count(*) from PPACATEGORY")).value(0).toInt();
    };
    imp.SetDatabase(Db.get());
    imp.SetTransaction(Tr.get());
    imp.SetSourceCells(&Cells);
    imp.SetRowCount(250);
    imp.SetColCount(3);
    imp.SetLogFolder(Logs.path());
    imp.Execute();
    EXPECT_EQ(committedAt150, 99);
    EXPECT_EQ(imp.FailedCount(), 1);
    // The numbers 1 to 250 add up to 31375; without the failed row 100 that is 31275 over 249
    // rows. The sum shows which row is missing, which the count alone would not.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*), sum(CATEGORYID) from ITEMCATEGORY")).value(0),
              QStringLiteral("249|%1").arg(250 * 251 / 2 - 100));
    EXPECT_TRUE(Tr->InTransaction()); // the importers always work in an open transaction
}

TEST_F(ImportRunTest, ACommitRefusedCountsItsRowsAsFailedAndLogsThem)
{
    testsupport::CreateCommitRefusal(*Db);
    Tr->Commit();
    Tr->StartTransaction();
    testsupport::MarkCommitRefused(*Db, *Tr, true);
    // Two rows do not fill a batch, so the commit that is refused is the one at the end of the
    // run. Both rows had been taken as saved by then, and the importer has to move them from the
    // successes to the failures and give each its own line.
    const auto imp = Run({{QStringLiteral("1"), QStringLiteral("A"), QString()},
                          {QStringLiteral("2"), QStringLiteral("B"), QString()}});
    EXPECT_EQ(imp->FailedCount(), 2);
    EXPECT_EQ(imp->GetSuccessCount(), 0);
    ASSERT_EQ(imp->ErrorLines().size(), 2);
    EXPECT_TRUE(imp->ErrorLines()[0].startsWith(QStringLiteral("1;A; #Error Not kept: undone with the rows saved with it")));
    EXPECT_TRUE(Categories().isEmpty());
}

TEST_F(ImportRunTest, TheProgressShowsEachRowAndIsEmptyAtTheEnd)
{
    // The importer holds plain pointers to the bar and the label, so both are declared before it
    // and outlive it. They can be left unset, as the other runs here do.
    QProgressBar bar;
    QLabel label;
    QStringList seen;
    struct Watch : CategoryImport {
        std::function<void()> OnRow;
        bool ImportRow() override
        {
            OnRow();
            return CategoryImport::ImportRow();
        }
    } imp;
    // The text is captured as the row begins, so it proves that label and bar are moved before the
    // row's work and not after it: the first entry already reads 1 of 2 with the bar at 1 of 2.
    imp.OnRow = [&] { seen << QStringLiteral("%1 %2/%3").arg(label.text()).arg(bar.value()).arg(bar.maximum()); };
    Cells = QStringList{QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("2"), QStringLiteral("B"), QString()};
    imp.SetDatabase(Db.get());
    imp.SetTransaction(Tr.get());
    imp.SetSourceCells(&Cells);
    imp.SetRowCount(2);
    imp.SetColCount(3);
    imp.SetLogFolder(Logs.path());
    imp.ProgressBar = &bar;
    imp.ProgressLabel = &label;
    imp.Execute();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Importing 1 of 2 1/2"), QStringLiteral("Importing 2 of 2 2/2")}));
    EXPECT_EQ(label.text(), QString());
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(imp.GetSuccessCount(), 2);
}

TEST_F(ImportRunTest, ARunWithoutErrorsLeavesNoLog)
{
    const auto imp = Run({{QStringLiteral("1"), QStringLiteral("A"), QString()}});
    EXPECT_EQ(imp->FailedCount(), 0);
    EXPECT_TRUE(imp->ErrorLines().isEmpty());
    // No error: no log file is left behind.
    EXPECT_TRUE(QDir(Logs.path()).entryList(QDir::Files).isEmpty());
}

#include "importer/ImportText.h"
#include "support/IndonesianMessages.h"

TEST(ImportTexts, EveryTextOfTheImportHasItsIndonesian)
{
    // Indonesian holds for the life of this object, and the object is needed to the end of the
    // test, because the refusal further down is also expected in that language.
    testsupport::ScopedIndonesianMessages indonesian;
    // A refusal reads in Indonesian, its quote marks and line breaks whole.
    EXPECT_EQ(ImportText::STR_CONTAIN_QUOTE.Text(), QStringLiteral("Berisi '/\""));
    EXPECT_EQ(ImportText::STR_NO_FILE.Text(),
              QStringLiteral("KESTROVA tidak dapat menemukan file,\rsilakan periksa kesalahan pengetikan."));
    // The loop goes through the registered texts and keeps those whose key starts with the import
    // prefix, so a newly added import text without a translation fails here with no change to the
    // test.
    for (TResString* t : TResStringGroup::All()) {
        if (!QByteArray(t->Key()).startsWith("IMPORT_"))
            continue;
        EXPECT_TRUE(t->IsTranslated()) << t->Key();
    }
    ReaderProbe probe({QStringLiteral("12a")});
    TFieldPropCurrency amount;
    amount.Caption = QStringLiteral("Harga");
    amount.Column = 1;
    EXPECT_THROW(probe.ReadCurrency(amount), EImportRowRefused);
    // Both the word after the hash sign and the reason are translated, while the caption appears
    // as the caller gave it. Code that looks for the error word in a log line must therefore use
    // the translated text and not a fixed "Error".
    EXPECT_EQ(probe.ErrorLines().value(0), QStringLiteral("12a #Kesalahan Harga = 12a, Format angka tidak valid"));
}

namespace {

// Groups of rows by their first cell, one category a group written when the group ends: a
// group with a row whose third cell is "bad" fails whole.
class GroupImport : public TImportList {
public:
    // A row cannot tell whether it is the last of its group, so a group is written when the next
    // key appears. Only neighbouring rows form a group: a key that came back later would start a
    // second group and insert the same ID again.
    bool ImportRow() override
    {
        const QString key = Cells().value(0);
        // The test is on collected rows and not on the key, so the first row flushes nothing. The
        // flush has to come before the key is replaced, because it writes the group under the old
        // one.
        if (!FGroupRows.isEmpty() && key != FKey)
            Flush();
        FKey = key;
        FGroupRows << GetRowText();
        // A bad row only marks its group and still answers true. Throwing here would fail this row
        // alone, while the rows before it in the group would stay unlogged and the later ones
        // could still be written.
        if (Cells().value(2) == QLatin1String("bad")) {
            FGroupFailed = true;
            FGroupError = QStringLiteral("A bad line");
        }
        return true;
    }
    void EndImport() override
    {
        // No further key follows the last group, so it is flushed here. This happens before the
        // base class ends the import, so that the group's insert or its error lines still belong
        // to the run.
        if (!FGroupRows.isEmpty())
            Flush();
        TImportList::EndImport();
    }
    QString GetImportName() override { return QStringLiteral("Group"); }

private:
    void Flush()
    {
        if (FGroupFailed) {
            AddGroupErrors(FGroupError);
        } else {
            SQL().SetSQLText(QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (:ID, :NAME)"));
            SQL().ParamByName(QStringLiteral("ID")).SetAsInteger(FKey.toInt());
            SQL().ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("G") + FKey);
            SQL().ExecQuery();
        }
        // The rows and the mark are cleared after either outcome; a mark left set would fail the
        // next group too. The error text may stay, since it is read only while the mark is set.
        FGroupRows.clear();
        FGroupFailed = false;
    }
    QString FKey;
};

} // namespace

TEST_F(ImportRunTest, EveryRowOfAFailedGroupIsLoggedAndCountedAndNoneOfItWritten)
{
    // Row 3 brings key 2 and writes group 1, row 5 brings key 3 and logs both rows of group 2, and
    // the end of the import writes group 3. Successes are counted in source rows, 5 - 2 = 3,
    // although only two categories are inserted.
    Cells = QStringList{QStringLiteral("1"), QStringLiteral("a"), QString(),          QStringLiteral("1"), QStringLiteral("b"), QString(),
                        QStringLiteral("2"), QStringLiteral("c"), QString(),          QStringLiteral("2"), QStringLiteral("d"), QStringLiteral("bad"),
                        QStringLiteral("3"), QStringLiteral("e"), QString()};
    GroupImport imp;
    imp.SetDatabase(Db.get());
    imp.SetTransaction(Tr.get());
    imp.SetSourceCells(&Cells);
    imp.SetRowCount(5);
    imp.SetColCount(3);
    imp.SetLogFolder(Logs.path());
    imp.Execute();
    EXPECT_EQ(imp.FailedCount(), 2);
    EXPECT_EQ(imp.GetSuccessCount(), 3);
    EXPECT_EQ(imp.ErrorLines(), (QStringList{QStringLiteral("2;c; #Error A bad line"), QStringLiteral("2;d;bad #Error A bad line")}));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select CATEGORYID, NAME from ITEMCATEGORY order by 1")),
              (QStringList{QStringLiteral("1|G1"), QStringLiteral("3|G3")}));
}
