#pragma once
// The period end's depreciation: every asset that is not disposed and depreciates is depreciated
// up to the month's last day into the month's one depreciation voucher (source "PE", type "DPR"):
// its cost less what was disposed of it, from its last journal date (or usage date) to the end of
// the month or of its life, whichever comes first; the months before the company's start date go
// to opening balance equity. A declining asset whose book value has reached its salvage value
// gets nothing more. The asset's last journal date becomes the month's last day. A repeated
// period end of the month adds to the month's voucher only what is still owed. An asset owed
// depreciation is held first (as its card holds it for a change) and read again; one another user
// holds stops the run with "Fixed Asset <code> <name> is being edited by another user (<who>)".
// Everything is written in the period end's transaction; the period end installs this as its
// depreciation step.

#include "rtl/DateTime.h"

class QProgressBar;
class TIBDatabase;
class TIBTransaction;

void DepreciateAssetsAtPeriodEnd(TIBDatabase* database, TIBTransaction* transaction, int userID, TDateTime date,
                                 QProgressBar* bar);
