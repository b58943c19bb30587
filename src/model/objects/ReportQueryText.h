#pragma once
// The column captions of the report framework's query objects, with their English defaults;
// the report texts and the report framework's messages name them, and the message tables
// translate them there.
#include "rtl/ResString.h"

namespace ReportQueryText {
extern TResString CALCULATE_FIELD;     // "Calculate Field %1"
extern TResString TOTAL_DATA;          // "Total Data"
extern TResString PERCENT_DISCOUNT;    // "Percent Discount"
extern TResString STR_NETDAYS;
extern TResString STR_DISCDAYS;
extern TResString Str_DueDate;
extern TResString StrAgeFrDue;
extern TResString StrAgeFrInv;
extern TResString strDay;
} // namespace ReportQueryText
