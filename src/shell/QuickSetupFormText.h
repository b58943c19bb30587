#pragma once
// The texts of the quick-setup wizard's pages and messages (English defaults; the message
// tables translate them).
#include "rtl/ResString.h"

#include <QtCore/QString>

namespace QuickSetupText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "shell/QuickSetupFormText.def"
#undef TEXT
#undef TEXT_KEYED
// The support address the closing page names (a setting of this installation).
QString SupportAddress();
} // namespace QuickSetupText
