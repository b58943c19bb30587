#include "projects/MatInUsedText.h"

namespace MatInUsedText {
// The texts, one line a text, are listed in MatInUsedText.def: TEXT(NAME, "English") is known by
// the key "MATINUSED_NAME".
#define TEXT(name, english) constinit TResString name{"MATINUSED_" #name, english};
#include "projects/MatInUsedText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup MatInUsedTexts{
#define TEXT(name, english) &name,
#include "projects/MatInUsedText.def"
#undef TEXT
};
} // namespace MatInUsedText
