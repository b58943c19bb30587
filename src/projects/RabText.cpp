#include "projects/RabText.h"

namespace RabText {
// The texts, one line a text, are listed in RabText.def: TEXT(NAME, "English") is known by the
// key "RAB_NAME".
#define TEXT(name, english) constinit TResString name{"RAB_" #name, english};
#include "projects/RabText.def"
#undef TEXT

const TResStringGroup RabTexts{
#define TEXT(name, english) &name,
#include "projects/RabText.def"
#undef TEXT
};
} // namespace RabText
