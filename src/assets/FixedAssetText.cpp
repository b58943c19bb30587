#include "assets/FixedAssetText.h"

namespace FixedAssetText {
// The texts, one line a text, are listed in FixedAssetText.def: TEXT(NAME, "English") is known by
// the key "FAS_NAME".
#define TEXT(name, english) constinit TResString name{"FAS_" #name, english};
#include "assets/FixedAssetText.def"
#undef TEXT

// The message tables translate these texts.
const TResStringGroup FixedAssetWindowTexts{
#define TEXT(name, english) &name,
#include "assets/FixedAssetText.def"
#undef TEXT
};
} // namespace FixedAssetText
