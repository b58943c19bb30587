#pragma once
// The program's general texts: messages, captions, labels, column and window titles. Each is a
// program-wide text with its English default, known in the language files by its key (the
// constant's name). Code reads the constant when it needs the text; the message tables put a
// translation in place and restore the default. Lookup by key: core/TextConstants.h.
#include "rtl/ResString.h"

namespace ProjectResourceString {
// The texts, one line each, are listed in ProjectResourceString.def.
#define TEXT_LIST "core/ProjectResourceString.def"
#include "core/TextListDeclarations.h"
#undef TEXT_LIST
} // namespace ProjectResourceString
