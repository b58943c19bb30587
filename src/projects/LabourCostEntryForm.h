#pragma once
// The base of the labour cost adjustment and price analysis windows: the adjustment windows'
// base (closing buttons, save and moves, own caption).

#include "inventory/AdjustmentEntryForm.h"

class TfrmLabourCostEntry : public TfrmAdjustmentEntry {
protected:
    using TfrmAdjustmentEntry::TfrmAdjustmentEntry;
};
