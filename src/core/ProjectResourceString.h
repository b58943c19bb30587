#pragma once
// The program's general texts: messages, captions, labels, column and window titles. Each is a
// program-wide text with its English default, known in the language files by its key (the
// constant's name). Code reads the constant when it needs the text; the message tables put a
// translation in place and restore the default. Lookup by key: core/TextConstants.h.
#include "rtl/ResString.h"

namespace ProjectResourceString {
// ProjectResourceString.def: one line a text (ProjectResourceString.cpp lists the forms).
#define TEXT(name, english) extern TResString name;
#define TEXT_UNLISTED(name, english) extern TResString name;
#define TEXT_KEY(key, constant)
#define TEXT_FROM(space, name) using space::name;
#define TEXT_ALIAS(name, text) extern TResString& name;
#define TEXT_SECOND_KEY(name, text) extern TResString& name;
#include "core/ProjectResourceString.def"
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEY
#undef TEXT_FROM
#undef TEXT_ALIAS
#undef TEXT_SECOND_KEY
} // namespace ProjectResourceString
