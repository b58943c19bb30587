#pragma once
// Texts of the company-database administration, English by default; the language tables may
// put translations in place.

#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace DbAdminText {
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "dbadmin/DbAdminText.def"
#undef TEXT
#undef TEXT_KEYED
// Names of the VAT transaction types.
// The opening of a company: versions, compare, sign-in, validation.
using CommonText::STR_NOT_A_COMPANY;
using CommonText::STR_FILE_CUT_SHORT;
} // namespace DbAdminText
