#include "shell/QuickSetupFormText.h"

#include "shell/QuickSetupForm.h"

#include "core/UtilitySettings.h"

namespace QuickSetupText {
// The texts, one line a text, are listed in QuickSetupFormText.def: TEXT(NAME, "English") is known by the key
// "QS_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"QS_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "shell/QuickSetupFormText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup QuickSetupTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "shell/QuickSetupFormText.def"
#undef TEXT
#undef TEXT_KEYED
};

QString SupportAddress()
{
    return ReadPreferenceString(QStringLiteral("SupportEmail"), QStringLiteral("support@kestrova.co.id"));
}
} // namespace QuickSetupText
