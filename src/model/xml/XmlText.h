#pragma once
// The texts of the business-object documents (English built in; the message tables translate them).

#include "rtl/ResString.h"

namespace XmlText {
#define TEXT(name, english) extern TResString name;
#include "model/xml/XmlText.def"
#undef TEXT
extern const TResStringGroup XmlTexts;
} // namespace XmlText
