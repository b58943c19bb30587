#pragma once
// The messages and captions of the returned-goods service: claims, the actions taken on them
// and their lists.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace RMAText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "sales/RMAText.def"
#undef TEXT
#undef TEXT_KEYED
using DocumentText::INVOICES_CAPTION;
} // namespace RMAText
