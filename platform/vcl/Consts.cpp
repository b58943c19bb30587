/*
 * Defines the platform layer's translatable texts, each as a key paired with its built-in English
 * text; the key repeats the variable's name. constinit makes the compiler refuse a definition that
 * would need set-up at run time, so code in other static initialisers can already use these texts.
 */
#include "vcl/Consts.h"

namespace vclconsts {
constinit TResString SDeleteRecordQuestion{"SDeleteRecordQuestion", "Delete record?"};
constinit TResString SMsgDlgWarning{"SMsgDlgWarning", "Warning"};
constinit TResString SMsgDlgError{"SMsgDlgError", "Error"};
constinit TResString SMsgDlgInformation{"SMsgDlgInformation", "Information"};
constinit TResString SMsgDlgConfirm{"SMsgDlgConfirm", "Confirm"};
constinit TResString SUnknownError{"SUnknownError", "Unknown error"};
constinit TResString SMsgDlgYes{"SMsgDlgYes", "&Yes"};
constinit TResString SMsgDlgNo{"SMsgDlgNo", "&No"};
constinit TResString SMsgDlgOK{"SMsgDlgOK", "OK"};
constinit TResString SMsgDlgCancel{"SMsgDlgCancel", "Cancel"};
constinit TResString SMsgDlgAbort{"SMsgDlgAbort", "&Abort"};
constinit TResString SMsgDlgRetry{"SMsgDlgRetry", "&Retry"};
constinit TResString SMsgDlgIgnore{"SMsgDlgIgnore", "&Ignore"};
constinit TResString SMsgDlgAll{"SMsgDlgAll", "&All"};
constinit TResString SMsgDlgNoToAll{"SMsgDlgNoToAll", "N&o to All"};
constinit TResString SMsgDlgYesToAll{"SMsgDlgYesToAll", "Yes to &All"};
constinit TResString SMsgDlgHelp{"SMsgDlgHelp", "&Help"};
constinit TResString SMsgDlgClose{"SMsgDlgClose", "&Close"};
// The %s takes the loader's message, so a translation without it loses the cause.
constinit TResString SBrowserEngineNotLoaded{
    "SBrowserEngineNotLoaded",
    "The web page cannot be shown: the browser engine could not be loaded.\r%s\rThe rest of the program works as before."};
} // namespace vclconsts
