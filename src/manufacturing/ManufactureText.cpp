#include "manufacturing/ManufactureText.h"

namespace ManufactureText {
// The texts, one line a text, are listed in ManufactureText.def: TEXT(NAME, "English") is known by
// the key "MFG_NAME".
#define TEXT(name, english) constinit TResString name{"MFG_" #name, english};
#include "manufacturing/ManufactureText.def"
#undef TEXT

const TResStringGroup ManufactureTexts{
#define TEXT(name, english) &name,
#include "manufacturing/ManufactureText.def"
#undef TEXT
};
} // namespace ManufactureText
