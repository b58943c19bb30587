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
// Why a file is no company to open (bound under their keys by the text-constant catalogue).
extern TResString STR_NOT_A_COMPANY;          // "'%s' is not a KESTROVA company database, ..."
extern TResString STR_FILE_CUT_SHORT;         // "'%s' is incomplete: the file ends inside one of its pages ..."
} // namespace CommonText
