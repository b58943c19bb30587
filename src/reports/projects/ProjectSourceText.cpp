#include "reports/projects/ProjectSourceText.h"

namespace ProjectSourceText {
// The texts, one line a text, are listed in ProjectSourceText.def: TEXT(NAME, "English") is
// known by the key "PROJSRC_NAME".
#define TEXT(name, english) constinit TResString name{"PROJSRC_" #name, english};
#include "reports/projects/ProjectSourceText.def"
#undef TEXT

const TResStringGroup ProjectSourceTexts{
#define TEXT(name, english) &name,
#include "reports/projects/ProjectSourceText.def"
#undef TEXT
};
} // namespace ProjectSourceText
