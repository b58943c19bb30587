#pragma once
// The texts the platform layer shows by itself (the grid's delete question, the titles of the
// message boxes, the report of an error without a message). They are program-wide text
// constants like the system's own: the program's text catalogue lists them, so the message
// tables translate them under these keys.

#include "rtl/ResString.h"

namespace vclconsts {
extern TResString SDeleteRecordQuestion;
extern TResString SMsgDlgWarning;
extern TResString SMsgDlgError;
extern TResString SMsgDlgInformation;
extern TResString SMsgDlgConfirm;
extern TResString SUnknownError;
} // namespace vclconsts
