#pragma once
// Texts the sales and the purchase documents both give (footer lines, down payments, the
// budget of a project's job, the invoice search's caption, the discount dialog of a paid
// invoice), with their English defaults; the language files replace them by key. Each
// folder's own text namespace names them too.
#include "rtl/ResString.h"

namespace DocumentText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "core/DocumentText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace DocumentText
