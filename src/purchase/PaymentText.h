#pragma once
// The messages of the vendor payment window, its dialogs and the list of vendor payments.

#include "core/DocumentText.h"
#include "rtl/ResString.h"

namespace PaymentText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "purchase/PaymentText.def"
#undef TEXT
#undef TEXT_KEYED
using DocumentText::CONFIRM_VOID;
} // namespace PaymentText
