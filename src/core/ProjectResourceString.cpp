#include "core/ProjectResourceString.h"
#include "core/CommonText.h"
#include "fb/IBError.h"

#include "core/TextConstants.h"
#include "vcl/Consts.h"
#include "rtl/Currency.h"
#include "rtl/ResString.h"

#include <iterator>

namespace ProjectResourceString {

// The texts of this group are listed in ProjectResourceString.def, one line a text, in catalogue order:
//   TEXT(NAME, "English")            a text known by its own name
//   TEXT_UNLISTED(NAME, "English")   a text no message table binds
//   TEXT_KEY(KEY, Space::CONSTANT)   a key of a text defined elsewhere
//   TEXT_FROM(Space, NAME)           a text defined elsewhere, known here by its name and key
//   TEXT_ALIAS(NAME, OTHER)          a second name of a text (its key in a second spelling)
//   TEXT_SECOND_KEY(NAME, OTHER)     a second name of a text that is a key of its own
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_UNLISTED(name, english) constinit TResString name{#name, english};
#define TEXT_KEY(key, constant)
#define TEXT_FROM(space, name)
#define TEXT_ALIAS(name, text) TResString& name = text;
#define TEXT_SECOND_KEY(name, text) TResString& name = text;
#include "core/ProjectResourceString.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEY
#undef TEXT_FROM
#undef TEXT_ALIAS
#undef TEXT_SECOND_KEY

// Every key of this group with its constant, in catalogue order (read by core/TextConstants.cpp).
extern const TTextConstantEntry GeneralTextTable[] = {
#define TEXT(name, english) {#name, &name, TTextGroup::General},
#define TEXT_UNLISTED(name, english)
#define TEXT_KEY(key, constant) {#key, &constant, TTextGroup::General},
#define TEXT_FROM(space, name) {#name, &space::name, TTextGroup::General},
#define TEXT_ALIAS(name, text)
#define TEXT_SECOND_KEY(name, text) {#name, &text, TTextGroup::General},
#include "core/ProjectResourceString.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEY
#undef TEXT_FROM
#undef TEXT_ALIAS
#undef TEXT_SECOND_KEY
};
extern const int GeneralTextTableSize = int(std::size(GeneralTextTable));

} // namespace ProjectResourceString
