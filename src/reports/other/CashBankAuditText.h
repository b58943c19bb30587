#pragma once
// The texts of the cash-and-bank and audit reports that the program-wide report texts do not
// hold already (titles, descriptions, column titles and code labels), with their English defaults.
#include "rtl/ResString.h"

namespace CashBankAuditText {
#define TEXT(name, english) extern TResString name;
#include "reports/other/CashBankAuditText.def"
#undef TEXT
} // namespace CashBankAuditText
