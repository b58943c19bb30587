#include "vcl/Consts.h"

namespace vclconsts {
constinit TResString SDeleteRecordQuestion{"SDeleteRecordQuestion", "Delete record?"};
constinit TResString SMsgDlgWarning{"SMsgDlgWarning", "Warning"};
constinit TResString SMsgDlgError{"SMsgDlgError", "Error"};
constinit TResString SMsgDlgInformation{"SMsgDlgInformation", "Information"};
constinit TResString SMsgDlgConfirm{"SMsgDlgConfirm", "Confirm"};
constinit TResString SUnknownError{"SUnknownError", "Unknown error"};
} // namespace vclconsts
