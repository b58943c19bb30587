#include "model/xml/XmlText.h"

namespace XmlText {
// The texts, one line a text, are listed in XmlText.def: TEXT(NAME, "English") is known by the key
// "XMLDOC_NAME".
#define TEXT(name, english) constinit TResString name{"XMLDOC_" #name, english};
#include "model/xml/XmlText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup XmlTexts{
#define TEXT(name, english) &name,
#include "model/xml/XmlText.def"
#undef TEXT
};
} // namespace XmlText
