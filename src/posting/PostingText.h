#pragma once
// Messages of the posting floor (their English defaults); the folders above name them too.

#include "rtl/ResString.h"

namespace PostingText {
#define TEXT(name, english) extern TResString name;
#include "posting/PostingText.def"
#undef TEXT
} // namespace PostingText
