/*
 * Expands one list of texts twice, into the string objects and into a group of their addresses, so
 * a text added to the list lands in both.
 */
#include "transfer/BranchCopyText.h"

namespace BranchCopyText {
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "transfer/BranchCopyText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup BranchCopyTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "transfer/BranchCopyText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace BranchCopyText
