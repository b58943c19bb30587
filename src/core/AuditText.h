#pragma once
// The texts of the audit trail's descriptions, with their English defaults; the language files
// replace them by key.
#include "rtl/ResString.h"

namespace AuditText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "core/AuditText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace AuditText
