#include "inventory/WarehouseText.h"

namespace WarehouseText {
// The texts, one line a text, are listed in WarehouseText.def: TEXT(NAME, "English") is known by the key
// "WH_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"WH_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "inventory/WarehouseText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup WarehouseTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "inventory/WarehouseText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace WarehouseText
