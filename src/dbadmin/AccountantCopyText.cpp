/*
 * Reads one list of texts twice under different macro meanings, first to define a string for each
 * entry and then to collect their addresses in a group.
 */
#include "dbadmin/AccountantCopyText.h"

namespace AccountantCopyText {
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "dbadmin/AccountantCopyText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup AccountantCopyTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "dbadmin/AccountantCopyText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace AccountantCopyText
