#pragma once
// General text constants of the program. (Placeholder with the first entries; the full
// catalogue is generated into this file.)
#include "rtl/ResString.h"

namespace ProjectResourceString {
extern TResString SValidateField;
extern TResString MSG_ERROR_INVOICENO;
}
