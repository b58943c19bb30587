// The account card's opening balance and its date are shown and read in the program's format
// settings: Indonesian and English forms, grouping typed as a clerk writes it, nothing guessed.
#include "ledger/GLAccountForm.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"

#include <QtCore/QLocale>
#include <gtest/gtest.h>

TEST(AccountCardFormat, OpeningBalanceAndDateInTheSettingsOfTheSystem)
{
    struct Case {
        const char* name;
        QLocale locale;
        const char* shown;      // 1,500,000.25 as the edit shows it
        const char* grouped;    // the same typed with grouping
        const char* date;       // 17 December 2026
        const char* ambiguous;  // refused: the grouping mark where it groups nothing
    };
    const Case cases[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia), "1500000,25", "1.500.000,25", "17/12/2026", "1.5"},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "1500000.25", "1,500,000.25", "12/17/2026", "1,5"},
    };
    const TFormatSettings saved = FormatSettings();
    const Currency amount = Currency::FromString(QStringLiteral("1500000.25"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormatSettings() = LocaleFormatSettings(c.locale);
        EXPECT_EQ(GLCardAmountText(amount), QString::fromUtf8(c.shown));
        EXPECT_EQ(GLCardParseAmount(QString::fromUtf8(c.shown)), amount);
        EXPECT_EQ(GLCardParseAmount(QString::fromUtf8(c.grouped)), amount);
        EXPECT_EQ(GLCardParseAmount(QString()), Currency());
        EXPECT_THROW(GLCardParseAmount(QString::fromUtf8(c.ambiguous)), Exception);
        EXPECT_THROW(GLCardParseAmount(QStringLiteral("25OO000")), Exception);
        EXPECT_EQ(GLCardDateText(EncodeDate(2026, 12, 17)), QString::fromUtf8(c.date));
        EXPECT_EQ(GLCardParseDate(QString::fromUtf8(c.date)), EncodeDate(2026, 12, 17));
        EXPECT_EQ(GLCardDateText(TDateTime()), QString());
        EXPECT_EQ(GLCardParseDate(QString(FormatSettings().DateSeparator) + FormatSettings().DateSeparator), TDateTime());
        EXPECT_THROW(GLCardParseDate(QStringLiteral("31/31/2026")), Exception);
    }
    FormatSettings() = saved;
}
