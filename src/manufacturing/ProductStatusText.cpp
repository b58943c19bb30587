#include "manufacturing/ProductStatusText.h"

namespace ProductStatusText {
// The texts, one line a text, are listed in ProductStatusText.def: TEXT(NAME, "English") is known
// by the key "PMS_NAME".
#define TEXT(name, english) constinit TResString name{"PMS_" #name, english};
#include "manufacturing/ProductStatusText.def"
#undef TEXT

const TResStringGroup ProductStatusTexts{
#define TEXT(name, english) &name,
#include "manufacturing/ProductStatusText.def"
#undef TEXT
};
} // namespace ProductStatusText
