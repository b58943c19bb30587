#include "templates/TemplateFieldText.h"

namespace TemplateFieldText {

// The texts, one line a text, are listed in TemplateFieldText.def: TEXT(NAME, "English") is known by the key
// "TEMPLATE_FIELD_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"TEMPLATE_FIELD_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "templates/TemplateFieldText.def"
#undef TEXT
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup TemplateFieldTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "templates/TemplateFieldText.def"
#undef TEXT
#undef TEXT_KEYED
};

} // namespace TemplateFieldText
