#pragma once
// Messages and captions of the project card and the project modules (their English defaults;
// the language file gives the Indonesian ones).

#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace ProjectText {
#define TEXT(name, english) extern TResString name;
#include "projects/ProjectText.def"
#undef TEXT

// A message text whose last character is a "%" shows it as a percent sign.
QString FormatEndingInPercent(QString text, std::initializer_list<TVarRec> args);
} // namespace ProjectText
