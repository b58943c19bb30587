#pragma once
// The program in Indonesian for the length of a scope, as a new installation runs it: the
// language setting Indonesian, the message texts loaded and the month and day names of the dates
// shown taken from them (as the main window does once the language is loaded); at the end of the
// scope the texts go back to English, the names and the setting to what they were.

#include "core/TextConstants.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "rtl/Format.h"
#include "shell/ResourceStringUnit.h"

namespace testsupport {

class ScopedIndonesianMessages {
public:
    ScopedIndonesianMessages() : FLanguageBefore(ReadLanguageSetting()), FNamesBefore(FormatSettings())
    {
        SaveLanguageSetting(1);
        FMessages.LoadLanguage();
        SetEnglishDateNames();
    }
    ~ScopedIndonesianMessages()
    {
        FMessages.RestoreLanguage();
        RestoreAllTextConstants();
        SaveLanguageSetting(FLanguageBefore);
        TFormatSettings& now = FormatSettings();
        now.ShortMonthNames = FNamesBefore.ShortMonthNames;
        now.LongMonthNames = FNamesBefore.LongMonthNames;
        now.ShortDayNames = FNamesBefore.ShortDayNames;
        now.LongDayNames = FNamesBefore.LongDayNames;
    }
    ScopedIndonesianMessages(const ScopedIndonesianMessages&) = delete;
    ScopedIndonesianMessages& operator=(const ScopedIndonesianMessages&) = delete;

private:
    int FLanguageBefore;
    TFormatSettings FNamesBefore;
    TLanguageResourceMsg FMessages;
};

} // namespace testsupport
