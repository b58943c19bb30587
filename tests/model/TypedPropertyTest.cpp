// Typed properties: every conversion both ways, null state, sizes, XML mapping and the errors
// of bad text.
#include "model/table/NvCustomObject.h"
#include "rtl/Format.h"
#include <QtCore/QBuffer>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

// A table row with one property of each kind (properties of table objects start null).
class TPropHolder : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TPropHolder)
public:
    // Each property is built with its owning row and a name. The members are declared and
    // initialised in this order, so the row's list, which the first test walks by index, covers
    // them without any further code here.
    TNvIntegerProperty Int{this, "Int"};
    TNvSmallintProperty Small{this, "Small"};
    TNvBooleanProperty Flag{this, "Flag"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvDateProperty Day{this, "Day"};
    TNvDateTimeProperty Stamp{this, "Stamp"};
    TNvGUIDProperty Guid{this, "Guid"};
    TNvStreamProperty Data{this, "Data"};
    TNvVarchar5Property Code{this, "Code"};
    TNvMemoProperty Memo{this, "Memo"};
    // The base class defines its fields first, and then the money property gets its database field
    // name. The Assign test reads that name back as AMOUNT.
    void DefineFields() override
    {
        TNvCustomObjectTable::DefineFields();
        Amount.SetFieldName(QStringLiteral("AMOUNT"));
    }
};
NV_IMPLEMENT_CLASS(TPropHolder, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TPropHolder>, {})

// The same as a query object (its properties start not null).
class TPropQuery : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TPropQuery)
public:
    TNvIntegerProperty Int{this, "Int"};
    TNvVarchar10Property Text{this, "Text"};
};
NV_IMPLEMENT_CLASS(TPropQuery, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TPropQuery>, {})

// A row with a time of day.
class TTimeHolder : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTimeHolder)
public:
    TNvTimeProperty Clock{this, "Clock"};
};
NV_IMPLEMENT_CLASS(TTimeHolder, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTimeHolder>, {})

namespace proptest {

// Switches the program-wide number settings for a test and restores them.
struct SettingsGuard {
    // A whole copy taken before the constructor body changes anything, because member initialisers
    // run first. Settings a test changes later, such as the date format, are therefore put back
    // too.
    TFormatSettings Saved = FormatSettings();
    SettingsGuard(QChar dec, QChar thousand)
    {
        FormatSettings().DecimalSeparator = dec;
        FormatSettings().ThousandSeparator = thousand;
    }
    // Runs on every way out of the test's scope, including an early return from FAIL() or an
    // exception, so changed separators do not leak into the next test.
    ~SettingsGuard() { FormatSettings() = Saved; }
};

// Builds a money variant from its raw count of ten-thousandths: 15000 is 1.5 and -12345 is
// -1.2345.
Variant Cur(int64_t raw) { return QVariant::fromValue(Currency::FromRaw(raw)); }

} // namespace proptest

using namespace proptest;

TEST(TypedProperty, TableObjectPropertiesStartNullQueryObjectPropertiesDoNot)
{
    auto row = NvNew<TPropHolder>();
    // Property indexes run from 1 to the count inclusive, not from 0.
    for (int i = 1; i <= row->GetPropertyCount(); ++i) {
        // An index that yields no property is skipped, so the check covers only those that exist.
        if (TNvObjectProperty* p = row->GetProperty(i)) {
            EXPECT_TRUE(p->IsNull()) << row->GetPropertyName(i).toStdString();
        }
    }
    auto q = NvNew<TPropQuery>();
    EXPECT_FALSE(q->Int.IsNull());
    // Not null and never set reads as the type's zero value: 0 for the integer, the empty string
    // for the text.
    EXPECT_EQ(q->Int.GetValue(), Variant(0));
    EXPECT_FALSE(q->Text.IsNull());
    EXPECT_EQ(q->Text.GetValue(), Variant(QString()));
}

TEST(TypedProperty, IntegerAndSmallintConversions)
{
    struct Case {
        Variant In;
        bool Small;
        std::optional<int> Out; // nullopt: EConvertError
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and the money values 1.5 and
    // 2.5 both give 2. True becomes -1, not 1. Whole numbers outside the target's range are
    // refused rather than wrapped: 5000000000 does not fit 32 bits and 40000 does not fit 16,
    // while -32768 is the lowest smallint and still passes. Blanks around a text number are
    // ignored.
    const Case cases[] = {
        {42, false, 42},
        {QStringLiteral("17"), false, 17},
        {QStringLiteral("  -5"), false, -5},
        {QStringLiteral(" 12 "), false, 12},
        // Texts that are no plain decimal integer are refused, never rounded or read as hexadecimal.
        {QStringLiteral("12.6"), false, std::nullopt},
        {QStringLiteral("1.5"), false, std::nullopt},
        {QStringLiteral("2.0"), false, std::nullopt},
        {QStringLiteral("0x10"), false, std::nullopt},
        {QStringLiteral("$10"), false, std::nullopt},
        {QStringLiteral("1e3"), false, std::nullopt},
        {QStringLiteral("1.5"), true, std::nullopt},
        {QStringLiteral("$10"), true, std::nullopt},
        {QStringLiteral("abc"), false, std::nullopt},
        {QStringLiteral(""), false, std::nullopt},
        {2.5, false, 2},
        {3.5, false, 4},
        {Cur(15000), false, 2},
        {Cur(25000), false, 2},
        {true, false, -1},
        {qlonglong(5000000000LL), false, std::nullopt},
        {-32768, true, -32768},
        {40000, true, std::nullopt},
        {QStringLiteral("x1"), true, std::nullopt},
    };
    for (const Case& c : cases) {
        auto row = NvNew<TPropHolder>();
        // The cast names the common base class, so both arms of the conditional yield the same
        // reference type and one loop can drive both properties.
        TNvObjectProperty& p = c.Small ? static_cast<TNvObjectProperty&>(row->Small) : row->Int;
        SCOPED_TRACE(c.In.toString().toStdString());
        if (!c.Out) {
            EXPECT_THROW(p.SetValue(c.In), EConvertError);
            // A refused value must leave no trace: the fresh property is still null after the
            // exception.
            EXPECT_TRUE(p.IsNull());
            continue;
        }
        p.SetValue(c.In);
        EXPECT_FALSE(p.IsNull());
        EXPECT_EQ(p.GetValue().toInt(), *c.Out);
        // The XML form of an integer is its decimal text, so the expected variant holds a string
        // and not a number.
        EXPECT_EQ(p.GetXMLValue(), Variant(QString::number(*c.Out)));
    }
}

TEST(TypedProperty, NullVariantSetsNullAndNullGivesNullVariant)
{
    auto row = NvNew<TPropHolder>();
    row->Int.SetInteger(5);
    // Setting a null variant over an existing value clears it, and it is not converted to 0.
    row->Int.SetValue(VarNull());
    EXPECT_TRUE(row->Int.IsNull());
    EXPECT_TRUE(VarIsNull(row->Int.GetValue()));
    row->Code.SetText(QStringLiteral("AB"));
    row->Code.SetValue(VarNull());
    EXPECT_TRUE(row->Code.IsNull());
    // The typed getter has no way to express null and returns the empty string, so IsNull is what
    // tells a null text from an empty one.
    EXPECT_EQ(row->Code.GetText(), QString());
    row->Flag.SetValue(1);
    EXPECT_TRUE(row->Flag.GetBoolean());
    row->Flag.SetValue(0);
    EXPECT_FALSE(row->Flag.GetBoolean());
}

TEST(TypedProperty, CurrencyXmlTextBothWays)
{
    struct Case {
        Variant In;
        std::optional<int64_t> Raw;
        QString Xml;
    };
    // Raw counts ten-thousandths, and further digits round with halves to even. 12.34567 is
    // 123456.7, so 123457; 0.00025 is 2.5, so 2; 0.000250001 lies just over the half, so 3;
    // -7.12345 is -71234.5, so -71234. The range is that of a signed 64-bit integer and is tested
    // after rounding: 922337203685477.58075 ends in 5807.5, rounds up to 5808 and is one step too
    // far, whereas the same size with a minus sign and .5808 is exactly the minimum.
    const Case cases[] = {
        {QStringLiteral("1234.5"), 12345000, QStringLiteral("1234.5")},
        {QStringLiteral("12.34567"), 123457, QStringLiteral("12.3457")},
        {QStringLiteral("0.00015"), 2, QStringLiteral("0.0002")},
        {QStringLiteral("0.00025"), 2, QStringLiteral("0.0002")},
        {QStringLiteral("0.000250001"), 3, QStringLiteral("0.0003")},
        {QStringLiteral("-7.12345"), -71234, QStringLiteral("-7.1234")},
        {QStringLiteral("-7.12355"), -71236, QStringLiteral("-7.1236")},
        {QStringLiteral("922337203685477.5807"), 9223372036854775807LL, QStringLiteral("922337203685477.5807")},
        {QStringLiteral("1e3"), 10000000, QStringLiteral("1000")},
        // Exponent forms are read exactly too, halves to even as above.
        {QStringLiteral("2.5e-4"), 2, QStringLiteral("0.0002")},
        {QStringLiteral("-1.5E-4"), -2, QStringLiteral("-0.0002")},
        {QStringLiteral("922337203685477.5807e0"), 9223372036854775807LL, QStringLiteral("922337203685477.5807")},
        {QStringLiteral("9.223372036854775807E14"), 9223372036854775807LL, QStringLiteral("922337203685477.5807")},
        {QStringLiteral("1e-400"), 0, QStringLiteral("0")},
        {QStringLiteral("1e400"), std::nullopt, {}},
        {QStringLiteral("1e"), std::nullopt, {}},
        {QStringLiteral("1,5"), std::nullopt, {}},
        {QStringLiteral("12a"), std::nullopt, {}},
        {QStringLiteral(""), std::nullopt, {}},
        {QStringLiteral("9999999999999999"), std::nullopt, {}},
        // Just beyond the money range, in fifteen whole digits or by rounding: refused, never
        // wrapped round to the other end of the range.
        {QStringLiteral("922337203685477.5808"), std::nullopt, {}},
        {QStringLiteral("922337203685477.58075"), std::nullopt, {}},
        {QStringLiteral("922337203685478"), std::nullopt, {}},
        {QStringLiteral("999999999999999"), std::nullopt, {}},
        {QStringLiteral("-999999999999999.9999"), std::nullopt, {}},
        {QStringLiteral("9.99999999999999e14"), std::nullopt, {}},
        {QStringLiteral("-922337203685477.5808"), std::numeric_limits<int64_t>::min(), QStringLiteral("-922337203685477.5808")},
        {QStringLiteral("-922337203685477.58086"), std::nullopt, {}},
        {VarNull(), 0, QStringLiteral("0")},
        {7, 70000, QStringLiteral("7")},
    };
    SettingsGuard guard(u',', u'.'); // the XML form must not follow the settings
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In.toString().toStdString());
        auto row = NvNew<TPropHolder>();
        if (!c.Raw) {
            EXPECT_THROW(row->Amount.SetXMLText(c.In), EConvertError);
            continue;
        }
        row->Amount.SetXMLText(c.In);
        // Holds for the null variant too: read through SetXMLText it becomes a real 0, unlike
        // SetValue, which makes the property null.
        EXPECT_FALSE(row->Amount.IsNull());
        EXPECT_EQ(row->Amount.GetCurrency().Raw(), *c.Raw);
        EXPECT_EQ(row->Amount.GetXMLValue(), Variant(c.Xml));
    }
}

// The conversions follow the settings they are given, whatever the program-wide ones hold.
TEST(TypedProperty, ConversionsTakeTheSettingsGiven)
{
    SettingsGuard guard(u'.', u',');
    // These program-wide values differ from the local ones below, so a conversion that ignored its
    // argument would give another result. The guard restores them together with the separators.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    FormatSettings().DateSeparator = u'-';
    // Starts from the default settings and not the program-wide ones, so the changes made above do
    // not carry over into it.
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    comma.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    comma.DateSeparator = u'/';
    // The settings are held by pointer, so the rows that name FormatSettings() use the live
    // program-wide object. A row without raw is one that must be refused, and its text stays null.
    struct Case { Variant in; const TFormatSettings* fs; const char* text; std::optional<int64_t> raw; };
    // With the comma settings a point is still taken as the decimal sign, so 1.5 gives 15000 and
    // not fifteen. The text -0,00005 is half a unit, rounds to the even 0 and prints without a
    // minus sign.
    const Case cases[] = {
        {QStringLiteral("1,5"), &comma, "1,5", 15000},          {QStringLiteral("1.5"), &comma, "1,5", 15000},
        {QStringLiteral("-0,00005"), &comma, "0", 0},           {QStringLiteral("1,5"), &FormatSettings(), nullptr, std::nullopt},
        {Cur(-12345), &comma, "-1,2345", -12345},               {Cur(-12345), &FormatSettings(), "-1.2345", -12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toString().toStdString());
        if (!c.raw) {
            EXPECT_THROW(nvprop::VariantToCurrency(c.in, *c.fs), EConvertError);
            continue;
        }
        const Currency v = nvprop::VariantToCurrency(c.in, *c.fs);
        EXPECT_EQ(v.Raw(), *c.raw);
        // Rows with a null text never get here, because a refused row has already moved on to the
        // next case.
        EXPECT_EQ(nvprop::VariantToText(QVariant::fromValue(v), *c.fs), QString::fromLatin1(c.text));
    }
    const TDateTime day = TDateTime::FromQDate(QDate(2024, 3, 25));
    EXPECT_EQ(nvprop::VariantToDate(QStringLiteral("25/03/2024"), comma), day);
    // Without a settings argument the program-wide format yyyy-mm-dd applies, and the day-first
    // text does not match it.
    EXPECT_THROW(nvprop::VariantToDate(QStringLiteral("25/03/2024")), EConvertError);
    EXPECT_EQ(nvprop::VariantToText(QVariant::fromValue(day), comma), QStringLiteral("25/03/2024"));
    EXPECT_EQ(nvprop::VariantToText(QVariant::fromValue(day)), QStringLiteral("2024-03-25"));
    EXPECT_EQ(nvprop::VariantToText(2.5, comma), QStringLiteral("2,5"));
    TDateTime read;
    TFormatSettings twoDigits = comma;
    // The window concerns two-digit years, so the four-digit 2024 must read the same with it set
    // to 0.
    twoDigits.TwoDigitYearCenturyWindow = 0;
    EXPECT_TRUE(nvprop::TryParseDMYDate(QStringLiteral("25/03/2024"), read, twoDigits));
    EXPECT_EQ(read, day);
}

TEST(TypedProperty, CurrencySetValueUsesTheProgramDecimalSeparator)
{
    SettingsGuard guard(u',', u'.');
    auto row = NvNew<TPropHolder>();
    row->Amount.SetValue(QStringLiteral("1,5"));
    EXPECT_EQ(row->Amount.GetCurrency(), Currency::FromRaw(15000));
    // A double carries no separators, so the comma setting has no effect on it: 2.25 becomes
    // 22500.
    row->Amount.SetValue(2.25);
    EXPECT_EQ(row->Amount.GetCurrency(), Currency::FromRaw(22500));
    EXPECT_THROW(row->Amount.SetValue(QStringLiteral("satu")), EConvertError);
    // The failed text left the earlier 2.25 in place, so a refused value does not reset the
    // property.
    EXPECT_EQ(row->Amount.GetValue().value<Currency>(), Currency::FromRaw(22500));
}

TEST(TypedProperty, InvalidXmlValueNamesTheTagAndTheCause)
{
    auto row = NvNew<TPropHolder>();
    // The error text below names this tag and not the property name, which is Amount.
    row->Amount.GetXMLProperty().SetTagName(QStringLiteral("AMOUNT"));
    try {
        row->Amount.SetXMLValue(QStringLiteral("1,5"));
        // FAIL() leaves the test at once, so a missing exception cannot slip past the catch block
        // unnoticed.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid XML value for AMOUNT : '1,5' is not a valid floating point value"));
    }
    // The read mark is set only when the value was accepted. GetXMLText depends on it, which is
    // why it returns 3.5 after the second, valid call.
    EXPECT_FALSE(row->Amount.GetXMLProperty().IsRead());
    row->Amount.SetXMLValue(QStringLiteral("3.5"));
    EXPECT_TRUE(row->Amount.GetXMLProperty().IsRead());
    EXPECT_EQ(row->Amount.GetXMLText(), Variant(QStringLiteral("3.5")));
}

TEST(TypedProperty, DateXmlTextBothWays)
{
    const TDateTime jan15 = EncodeDate(2024, 1, 15);
    struct Case {
        Variant In;
        std::optional<double> Day;
        QString Xml;
    };
    // The stored value is a day count with the time as its fraction, so noon adds 0.5, while the
    // XML form keeps the date alone. An offset such as +07:00 does not shift the time. Since
    // 1899-12-31 is day 1, day 0 is the day before it. Days missing from the calendar, such as 30
    // February, are refused in both notations.
    const Case cases[] = {
        {QStringLiteral("2024-01-15"), jan15.Value(), QStringLiteral("2024-01-15")},
        {QStringLiteral("15/01/2024"), jan15.Value(), QStringLiteral("2024-01-15")},
        {QStringLiteral("2024-01-15T12:00:00"), jan15.Value() + 0.5, QStringLiteral("2024-01-15")},
        {QStringLiteral("2024-01-15T12:00:00+07:00"), jan15.Value() + 0.5, QStringLiteral("2024-01-15")},
        {QStringLiteral("1899-12-31"), 1.0, QStringLiteral("1899-12-31")},
        {VarNull(), 0.0, QString()},
        {QStringLiteral(""), 0.0, QString()},
        {QVariant::fromValue(jan15), jan15.Value(), QStringLiteral("2024-01-15")},
        {QStringLiteral("2024-02-30"), std::nullopt, {}},
        {QStringLiteral("31/02/2024"), std::nullopt, {}},
        {QStringLiteral("kemarin"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In.toString().toStdString());
        auto row = NvNew<TPropHolder>();
        if (!c.Day) {
            EXPECT_THROW(row->Stamp.SetXMLText(c.In), EConvertError);
            continue;
        }
        row->Stamp.SetXMLText(c.In);
        // Null and empty input also end up not null here: they store day 0, whose XML form is the
        // empty text.
        EXPECT_FALSE(row->Stamp.IsNull());
        EXPECT_DOUBLE_EQ(row->Stamp.GetDate().Value(), *c.Day);
        EXPECT_EQ(row->Stamp.GetXMLValue(), Variant(c.Xml));
    }
}

// A time of day travels as "hh:mm:ss"; a sender that kept the time as a date gives midnight,
// an empty element no time.
TEST(TypedProperty, TimeXmlTextBothWays)
{
    // A time is a fraction of a day, and a day has 1440 minutes: 07:15 is 435 minutes, about
    // 0.3021.
    const double half = 0.5, quarterPastSeven = (7 * 60 + 15) / 1440.0;
    struct Case {
        Variant In;
        std::optional<double> Day; // nullopt: refused; NaN: null
        QString Xml;
    };
    // The optional already uses its empty state for refused input, so NaN serves as the third
    // outcome, a property left null.
    const double null = std::nan("");
    // Only the time part counts: 46000.5 loses its whole days and gives noon, and a date without a
    // time gives 0.0. Seconds and the leading zero of the hour may be left out on input but are
    // written on output. 24:00 lies outside the day and is refused.
    const Case cases[] = {
        {QStringLiteral("12:00:00"), half, QStringLiteral("12:00:00")},
        {QStringLiteral("07:15"), quarterPastSeven, QStringLiteral("07:15:00")},
        {QStringLiteral("7:15:00"), quarterPastSeven, QStringLiteral("07:15:00")},
        {QStringLiteral("00:00:00"), 0.0, QStringLiteral("00:00:00")},
        {QStringLiteral("2026-03-02"), 0.0, QStringLiteral("00:00:00")},
        {QStringLiteral("02/03/2026"), 0.0, QStringLiteral("00:00:00")},
        {QStringLiteral("2026-03-02T12:00:00"), half, QStringLiteral("12:00:00")},
        {QVariant::fromValue(TDateTime(46000.5)), half, QStringLiteral("12:00:00")},
        {QStringLiteral(""), null, {}},
        {VarNull(), null, {}},
        {QStringLiteral("24:00"), std::nullopt, {}},
        {QStringLiteral("siang"), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In.toString().toStdString());
        auto row = NvNew<TTimeHolder>();
        if (!c.Day) {
            EXPECT_THROW(row->Clock.SetXMLText(c.In), EConvertError);
            continue;
        }
        row->Clock.SetXMLText(c.In);
        // NaN is not equal to itself, so a plain comparison with the null marker would never
        // match.
        if (std::isnan(*c.Day)) {
            EXPECT_TRUE(row->Clock.IsNull());
            continue;
        }
        EXPECT_FALSE(row->Clock.IsNull());
        // The tolerance of 1e-9 day is under a tenth of a millisecond, enough to absorb the
        // rounding of the fraction but far less than a second.
        EXPECT_NEAR(row->Clock.GetDate().Value(), *c.Day, 1e-9);
        EXPECT_EQ(row->Clock.GetXMLValue(), Variant(c.Xml));
    }
    EXPECT_EQ(NvNew<TTimeHolder>()->Clock.ClassName(), QStringLiteral("TNvTimeProperty"));
}

TEST(TypedProperty, DateSetValueTakesDatesNumbersAndDateText)
{
    auto row = NvNew<TPropHolder>();
    // A plain number is taken as the day count itself: 45306 is 15 January 2024.
    row->Day.SetValue(45306);
    EXPECT_EQ(row->Day.GetDate(), EncodeDate(2024, 1, 15));
    row->Day.SetValue(QStringLiteral("16/01/2024"));
    EXPECT_EQ(row->Day.GetDate(), EncodeDate(2024, 1, 16));
    row->Day.SetValue(QDate(2024, 1, 17));
    EXPECT_EQ(row->Day.GetValue().value<TDateTime>(), EncodeDate(2024, 1, 17));
    EXPECT_THROW(row->Day.SetValue(QStringLiteral("besok")), EConvertError);
}

TEST(TypedProperty, StringsAreCutToTheirSize)
{
    struct Case {
        TNvObjectProperty* Prop;
        int Size;
    };
    // Declared before the properties that point to it, so that it is destroyed after them.
    TNvObject owner;
    TNvStringProperty str(&owner, "Str");
    TNvCharProperty chr(&owner, "Chr");
    TNvPercentageProperty pct(&owner, "Pct");
    TNvMemoProperty memo(&owner, "Memo");
    TNvVarchar2Property v2(&owner, "V2");
    TNvVarchar2150Property v2150(&owner, "V2150");
    TNvName40Property name(&owner, "Name");
    const Case cases[] = {{&str, 20}, {&chr, 1}, {&pct, 20}, {&memo, 240}, {&v2, 2}, {&v2150, 2150}, {&name, 40}};
    // Longer than the largest size in the table, 2150, so every property has to cut it.
    const QString longText(3000, QLatin1Char('x'));
    for (const Case& c : cases) {
        EXPECT_EQ(c.Prop->GetSize(), c.Size) << c.Prop->ClassName().toStdString();
        c.Prop->SetValue(longText);
        EXPECT_EQ(c.Prop->GetValue().toString().size(), c.Size);
    }
    auto row = NvNew<TPropHolder>();
    row->Code.SetText(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(row->Code.GetText(), QStringLiteral("ABCDE"));
    // The number is turned into text first and then cut like any string, so 123456 is stored as
    // 12345 without an error.
    row->Code.SetValue(123456);
    EXPECT_EQ(row->Code.GetText(), QStringLiteral("12345"));
    EXPECT_EQ(row->Memo.GetSize(), 240);
}

TEST(TypedProperty, GuidTextForms)
{
    struct Case {
        QString In;
        QString Compact; // empty: EConvertError
    };
    // Braces, dashes and capitals are accepted on input, and the result is 32 lower-case hex
    // digits without them. Sixteen digits are too few, and a single z among 32 characters is
    // enough to refuse the text.
    const Case cases[] = {
        {QStringLiteral("{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9")},
        {QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9"), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9")},
        {QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9"), QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8f9")},
        {QStringLiteral("0a1b2c3d4e5f6071"), QString()},
        {QStringLiteral("0a1b2c3d4e5f60718293a4b5c6d7e8fz"), QString()},
        {QStringLiteral("hello"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.In.toStdString());
        auto row = NvNew<TPropHolder>();
        if (c.Compact.isEmpty()) {
            EXPECT_THROW(row->Guid.SetGUIDText(c.In), EConvertError);
            EXPECT_TRUE(row->Guid.IsNull());
            continue;
        }
        row->Guid.SetValue(c.In);
        EXPECT_EQ(row->Guid.GetGUIDText(), c.Compact);
        EXPECT_EQ(row->Guid.GetXMLValue(), Variant(c.Compact));
        // The size is the length of the compact text, 32 characters, and not the 16 bytes they
        // stand for.
        EXPECT_EQ(row->Guid.GetSize(), 32);
    }
}

TEST(TypedProperty, StreamsTravelAsHex)
{
    struct Case {
        QString Xml;
        QByteArray Bytes;
        bool Null;
    };
    // Decoding takes two digits at a time and stops at the first pair that is not hex, keeping
    // what came before: 4142ZZ43 gives AB and never reaches 43, and the odd last digit of 414 is
    // dropped. The byte arrays that contain a zero byte are given their length, since they would
    // otherwise end at it.
    const Case cases[] = {
        {QStringLiteral("00FF"), QByteArray("\x00\xff", 2), false},
        {QStringLiteral("00ff41"), QByteArray("\x00\xff\x41", 3), false},
        {QStringLiteral("0G"), QByteArray(), true},
        {QStringLiteral("4142ZZ43"), QByteArray("AB"), false},
        {QStringLiteral("414"), QByteArray("A"), false},
        {QString(), QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Xml.toStdString());
        auto row = NvNew<TPropHolder>();
        row->Data.SetXMLText(c.Xml);
        EXPECT_EQ(row->Data.Bytes(), c.Bytes);
        // Null follows from the content: a stream with no bytes counts as null, even when the text
        // was not empty but unreadable, such as 0G.
        EXPECT_EQ(row->Data.IsNull(), c.Null);
        EXPECT_EQ(row->Data.GetSize(), c.Bytes.size());
    }
    auto row = NvNew<TPropHolder>();
    EXPECT_EQ(row->Data.GetValue(), Variant(QByteArray())); // null gives empty bytes, not null
    QBuffer src;
    src.setData(QByteArray("\x00\xff", 2));
    row->Data.SetStream(src);
    // The output uses capital digits, whereas the input may be in either case.
    EXPECT_EQ(row->Data.GetXMLValue(), Variant(QStringLiteral("00FF")));
    // The stream is handed out at its start, so a caller can read it without rewinding.
    EXPECT_EQ(row->Data.GetStream().pos(), 0);
    row->Data.SetXMLText(42); // not a text: the stream is emptied
    EXPECT_TRUE(row->Data.IsNull());
    row->Data.SetValue(QString());
    EXPECT_TRUE(row->Data.IsNull());
    row->Data.SetValue(QByteArray("xyz"));
    EXPECT_EQ(row->Data.GetValue(), Variant(QByteArray("xyz")));
}

TEST(TypedProperty, AssignCopiesSettingsAndValueBetweenPropertiesOfOneClass)
{
    auto a = NvNew<TPropHolder>();
    auto b = NvNew<TPropHolder>();
    a->Amount.SetCaption(QStringLiteral("Amount"));
    a->Amount.SetCurrency(Currency::FromRaw(12345));
    a->Amount.GetXMLProperty().SetTagName(QStringLiteral("AMT"));
    // The tag name has to be set first, because a key mode without a tag throws EUndefinedTag, as
    // the mapping test shows.
    a->Amount.GetXMLProperty().SetKeyMode(1);
    b->Amount.Assign(a->Amount);
    EXPECT_EQ(b->Amount.FieldName(), QStringLiteral("AMOUNT"));
    EXPECT_EQ(b->Amount.Caption(), QStringLiteral("Amount"));
    EXPECT_EQ(b->Amount.GetCurrency(), Currency::FromRaw(12345));
    EXPECT_EQ(b->Amount.GetXMLProperty().TagName(), QStringLiteral("AMT"));
    EXPECT_TRUE(b->Amount.IsEqual(&a->Amount));
    a->Amount.SetNull();
    // A null source is copied as null and replaces the 1.2345 that the target held from the first
    // Assign.
    b->Amount.Assign(a->Amount);
    EXPECT_TRUE(b->Amount.IsNull());
    // Both properties must be of the same class. A mismatch raises an assertion error, even
    // between two whole-number types whose values could be converted.
    EXPECT_THROW(b->Int.Assign(a->Small), EAssertionFailed);
    EXPECT_THROW(b->Small.Assign(a->Flag), EAssertionFailed); // a boolean is not a plain smallint
}

TEST(TypedProperty, IsEqualComparesClassNullStateAndValue)
{
    auto a = NvNew<TPropHolder>();
    auto b = NvNew<TPropHolder>();
    EXPECT_TRUE(a->Int.IsEqual(&b->Int)); // both null
    a->Int.SetInteger(0);
    EXPECT_FALSE(a->Int.IsEqual(&b->Int)); // 0 is not null
    b->Int.SetInteger(0);
    EXPECT_TRUE(a->Int.IsEqual(&b->Int));
    // The class has to match as well as the value, and a null pointer simply compares as not
    // equal.
    EXPECT_FALSE(a->Int.IsEqual(&b->Small));
    EXPECT_FALSE(a->Int.IsEqual(nullptr));
}

TEST(TypedProperty, XmlMappingRules)
{
    auto row = NvNew<TPropHolder>();
    TNvXMLProperty& x = row->Int.GetXMLProperty();
    EXPECT_THROW(x.SetKeyMode(1), EUndefinedTag);
    x.SetTagName(QStringLiteral("INT"));
    x.SetKeyMode(1);
    EXPECT_TRUE(x.IsKey());
    // Removing the tag also resets the key mode to 0, so no key can remain without a tag.
    x.SetTagName(QString());
    EXPECT_EQ(x.KeyMode(), 0);
    x.SetTagName(QStringLiteral("INT"));
    // Only mode 1 of the two tried here makes the property a key; mode 2 is accepted but IsKey
    // stays false.
    x.SetKeyMode(2);
    EXPECT_FALSE(x.IsKey());

    // Nothing is written until the value is marked read; a handler replaces the value.
    row->Int.SetInteger(9);
    EXPECT_TRUE(VarIsNull(row->Int.GetXMLText()));
    x.MarkRead();
    EXPECT_EQ(row->Int.GetXMLText(), Variant(QStringLiteral("9")));
    // The handler receives the converted value by reference and overwrites it, so the XML text
    // changes while the property still holds 9.
    row->Int.OnGetXMLValue = [](TNvObjectProperty&, Variant& v) { v = QStringLiteral("nine"); };
    EXPECT_EQ(row->Int.GetXMLText(), Variant(QStringLiteral("nine")));
    // Clear drops both the value and the read mark, so the property is null and also no longer
    // written.
    row->Int.Clear();
    EXPECT_TRUE(row->Int.IsNull());
    EXPECT_FALSE(x.IsRead());

    // A null property cannot be made implicit, so the value has to be set first. Once it is,
    // SetImplicit also sets the read mark, without any XML having been read.
    EXPECT_THROW(row->Small.SetImplicit(true), EAssertionFailed);
    row->Small.SetSmallint(1);
    row->Small.SetImplicit(true);
    EXPECT_TRUE(row->Small.Implicit());
    EXPECT_TRUE(row->Small.GetXMLProperty().IsRead());
}

TEST(TypedProperty, SetXmlValueGoesThroughTheHandlerWhenSet)
{
    auto row = NvNew<TPropHolder>();
    row->Small.GetXMLProperty().SetTagName(QStringLiteral("TYPE"));
    // With a handler set, the text is not converted to a number. The handler maps it itself, here
    // Bank to 7, and stores the result through SetValue.
    row->Small.OnSetXMLValue = [](TNvObjectProperty& p, const Variant& v) {
        if (v.toString() == QLatin1String("Bank"))
            p.SetValue(7);
        else
            throw Exception(QStringLiteral("Unknown account type"));
    };
    row->Small.SetXMLValue(QStringLiteral("Bank"));
    EXPECT_EQ(row->Small.GetSmallint(), 7);
    try {
        // What the handler throws is wrapped like a conversion error: the message gets the same
        // opening with the tag, followed by the handler's own text. This holds for a plain
        // Exception too, hence the wider catch type.
        row->Small.SetXMLValue(QStringLiteral("Kas"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid XML value for TYPE : Unknown account type"));
    }
}
