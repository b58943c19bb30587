#include "reports/receivable/ReceivableListsText.h"

namespace ReceivableListsText {
// The texts, one line a text, are listed in ReceivableListsText.def: TEXT(NAME, "English") is known by the key
// "ARLIST_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"ARLIST_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "reports/receivable/ReceivableListsText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup ReceivableListsTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "reports/receivable/ReceivableListsText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace ReceivableListsText
