#pragma once
// The messages of the report framework (definitions, report classes, stored reports, the report
// index and the report settings), with their English defaults; the message tables translate them.
#include "model/objects/ReportQueryText.h"
#include "rtl/ResString.h"

namespace ReportFrameworkText {
#define TEXT(name, english) extern TResString name;
#define TEXT_ELSEWHERE(name)
#include "reports/framework/ReportFrameworkText.def"
#undef TEXT
#undef TEXT_ELSEWHERE
// column captions of the query objects
using ReportQueryText::CALCULATE_FIELD;
using ReportQueryText::TOTAL_DATA;
using ReportQueryText::PERCENT_DISCOUNT;
} // namespace ReportFrameworkText
