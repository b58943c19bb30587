#include "dbadmin/DbAdminText.h"

namespace DbAdminText {
// The texts, one line a text, are listed in DbAdminText.def: TEXT(NAME, "English") is known by the key
// "NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "dbadmin/DbAdminText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup DbAdminTextTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "dbadmin/DbAdminText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace DbAdminText
