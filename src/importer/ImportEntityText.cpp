#include "importer/ImportEntityText.h"

namespace ImportEntityText {
// The texts, one line a text, are listed in ImportEntityText.def.
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "importer/ImportEntityText.def"
#undef TEXT_KEYED

// The message tables translate these texts.
const TResStringGroup ImportEntityTexts{
#define TEXT_KEYED(name, key, english) &name,
#include "importer/ImportEntityText.def"
#undef TEXT_KEYED
};
} // namespace ImportEntityText
