#include "core/ProjectResourceString.h"
#include "core/CommonText.h"
#include "fb/IBError.h"

#include "core/TextConstants.h"
#include "vcl/Consts.h"
#include "rtl/Currency.h"
#include "rtl/ResString.h"

#include <iterator>

namespace ProjectResourceString {

// The texts of this group, one line each, are listed in ProjectResourceString.def (core/TextListDefinitions.h
// gives the forms of a line).
#define TEXT_LIST "core/ProjectResourceString.def"
#define TEXT_LIST_GROUP TTextGroup::General
#include "core/TextListDefinitions.h"

// Every key of this group with its constant, in catalogue order (read by core/TextConstants.cpp).
extern const TTextConstantEntry GeneralTextTable[] = {
#include "core/TextListTable.h"
};
extern const int GeneralTextTableSize = int(std::size(GeneralTextTable));
#undef TEXT_LIST_GROUP
#undef TEXT_LIST

} // namespace ProjectResourceString
