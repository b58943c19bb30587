#pragma once
// The column captions of the report framework's query objects, with their English defaults;
// the report texts and the report framework's messages name them, and the message tables
// translate them there.
#include "rtl/ResString.h"

namespace ReportQueryText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "model/objects/ReportQueryText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ReportQueryText
