#include "importer/ImportDataText.h"

namespace ImportDataText {
// The texts, one line a text, are listed in ImportDataText.def.
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "importer/ImportDataText.def"
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup ImportDataTexts{
#define TEXT_KEYED(name, key, english) &name,
#include "importer/ImportDataText.def"
#undef TEXT_KEYED
};
} // namespace ImportDataText
