#pragma once
// Texts that windows and modules of every folder share (confirmations, value checks), with their
// English defaults; the language files replace them by key.
#include "rtl/ResString.h"

namespace CommonText {
extern TResString MSG_DELETECONFIRM;
extern TResString STR_ON;
extern TResString MSG_NOTAVALIDVALUE;
extern TResString STR_TEMPLATE;
extern TResString MSG_OPENDATABASEFIRST;       // "Open database first!."
// The question before a master record is deleted (its key is the set-up's).
extern TResString CURR_DELETE_ASK;
} // namespace CommonText
