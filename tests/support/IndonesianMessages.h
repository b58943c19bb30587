#pragma once
// The program in Indonesian for the length of a scope, as a new installation runs it: the
// language setting Indonesian and the message texts loaded; at the end of the scope the texts go
// back to English and the setting to what it was.

#include "core/TextConstants.h"
#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"

namespace testsupport {

class ScopedIndonesianMessages {
public:
    ScopedIndonesianMessages() : FLanguageBefore(ReadLanguageSetting())
    {
        SaveLanguageSetting(1);
        FMessages.LoadLanguage();
    }
    ~ScopedIndonesianMessages()
    {
        FMessages.RestoreLanguage();
        RestoreAllTextConstants();
        SaveLanguageSetting(FLanguageBefore);
    }
    ScopedIndonesianMessages(const ScopedIndonesianMessages&) = delete;
    ScopedIndonesianMessages& operator=(const ScopedIndonesianMessages&) = delete;

private:
    int FLanguageBefore;
    TLanguageResourceMsg FMessages;
};

} // namespace testsupport
