#include "model/objects/ReportQueryText.h"

namespace ReportQueryText {
constinit TResString CALCULATE_FIELD{"RPTFW_CALCULATE_FIELD", "Calculate Field %1"};
constinit TResString TOTAL_DATA{"RPTFW_TOTAL_DATA", "Total Data"};
constinit TResString PERCENT_DISCOUNT{"RPTFW_PERCENT_DISCOUNT", "Percent Discount"};
constinit TResString STR_NETDAYS{"STR_NETDAYS", "Net Days"};
constinit TResString STR_DISCDAYS{"STR_DISCDAYS", "Discount Days"};
constinit TResString Str_DueDate{"Str_DueDate", "Due Date"};
constinit TResString StrAgeFrDue{"StrAgeFrDue", "Age Fr Due"};
constinit TResString StrAgeFrInv{"StrAgeFrInv", "Age Fr Invoice"};
constinit TResString strDay{"strDay", "Day"};
} // namespace ReportQueryText
