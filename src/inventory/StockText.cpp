#include "inventory/StockText.h"

namespace StockText {
// The texts, one line a text, are listed in StockText.def: TEXT(NAME, "English") is known by the key
// "STOCK_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"STOCK_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "inventory/StockText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup StockTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "inventory/StockText.def"
#undef TEXT
#undef TEXT_KEYED
};
} // namespace StockText
