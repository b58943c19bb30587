#include "reports/framework/ReportConst.h"

#include "core/TextConstants.h"

#include <iterator>

namespace ReportConst {

// The texts of this group, one line each, are listed in ReportConst.def (core/TextListDefinitions.h
// gives the forms of a line).
#define TEXT_LIST "reports/framework/ReportConst.def"
#define TEXT_LIST_GROUP TTextGroup::Report
#include "core/TextListDefinitions.h"

// Every key of this group with its constant, in catalogue order (read by core/TextConstants.cpp).
extern const TTextConstantEntry ReportTextTable[] = {
#include "core/TextListTable.h"
};
extern const int ReportTextTableSize = int(std::size(ReportTextTable));
#undef TEXT_LIST_GROUP
#undef TEXT_LIST

} // namespace ReportConst
