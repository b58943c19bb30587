#pragma once
// Texts that windows and modules of every folder share (confirmations, value checks), with their
// English defaults; the language files replace them by key.
#include "rtl/ResString.h"

namespace CommonText {
#define TEXT(name, english) extern TResString name;
#define TEXT_UNLISTED(name, english) extern TResString name;
#define TEXT_KEYED_UNLISTED(name, key, english) extern TResString name;
#include "core/CommonText.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEYED_UNLISTED
} // namespace CommonText
