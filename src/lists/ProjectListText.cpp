#include "lists/ProjectListText.h"

namespace ProjectListText {
// The texts, one line a text, are listed in ProjectListText.def: TEXT(NAME, "English") is known by
// the key "PRJLIST_NAME".
#define TEXT(name, english) constinit TResString name{"PRJLIST_" #name, english};
#include "lists/ProjectListText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup ProjectListTexts{
#define TEXT(name, english) &name,
#include "lists/ProjectListText.def"
#undef TEXT
};
} // namespace ProjectListText
