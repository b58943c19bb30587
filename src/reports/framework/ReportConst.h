#pragma once
// The report texts: report names and their descriptions, report captions and column titles.
// Each is a program-wide text with its English default, known in the language files by its key
// (the constant's name). Report code reads the constant when it builds titles, descriptions and
// columns; the message tables put a translation in place and restore the default.
// Lookup by key: core/TextConstants.h.
#include "model/objects/ReportQueryText.h"
#include "rtl/ResString.h"

namespace ReportConst {
// The texts, one line each, are listed in ReportConst.def.
#define TEXT_LIST "reports/framework/ReportConst.def"
#include "core/TextListDeclarations.h"
#undef TEXT_LIST
} // namespace ReportConst
