#pragma once
// The texts the platform layer shows by itself (the grid's delete question, the titles and buttons
// of the message boxes, the report of an error without a message). They are program-wide text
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
// The buttons of the message boxes.
extern TResString SMsgDlgYes;
extern TResString SMsgDlgNo;
extern TResString SMsgDlgOK;
extern TResString SMsgDlgCancel;
extern TResString SMsgDlgAbort;
extern TResString SMsgDlgRetry;
extern TResString SMsgDlgIgnore;
extern TResString SMsgDlgAll;
extern TResString SMsgDlgNoToAll;
extern TResString SMsgDlgYesToAll;
extern TResString SMsgDlgHelp;
extern TResString SMsgDlgClose;
// The embedded browser's engine could not be loaded (%s: what the loader said).
extern TResString SBrowserEngineNotLoaded;
} // namespace vclconsts
