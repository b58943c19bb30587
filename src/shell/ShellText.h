#pragma once
// The texts of the application shell (main window, tree menu, welcome, about and splash
// windows, exception messages, browser and social window), with their English defaults; the
// language files replace them by key.
#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace ShellText {
// texts the lower folders share, under their old names
using CommonText::MSG_DELETECONFIRM;
using CommonText::STR_ON;
using CommonText::MSG_NOTAVALIDVALUE;
using CommonText::STR_TEMPLATE;
using CommonText::MSG_OPENDATABASEFIRST;
#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "shell/ShellText.def"
#undef TEXT
#undef TEXT_KEYED
} // namespace ShellText
