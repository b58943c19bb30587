#pragma once
// The session of the labour cost, labour cost adjustment and price analysis modules: the
// adjustments' session (a stored record held for its clerk from the first change, the save's
// commit keeping the record as typed when refused, a deletion run whole).

#include "inventory/AdjustmentSession.h"

class TLabourCostSession : public TAdjustmentSession {
protected:
    using TAdjustmentSession::TAdjustmentSession;
};
