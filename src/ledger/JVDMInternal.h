// What the parts of the journal voucher module share: the state of a data set, amounts read
// from fields, and a flag held for the life of a scope.

#pragma once

#include "ledger/JVDM.h"
#include "core/ProjectResourceString.h"

namespace {

using namespace ProjectResourceString;

inline bool jvdmEditing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

inline Currency jvdmCurr(const TField* f)
{
    return f->IsNull() ? Currency() : f->AsCurrency();
}

inline Currency jvdmAbs(Currency c)
{
    return c < Currency() ? -c : c;
}

// Flips a flag for the life of a scope.
class JvdmGuard {
public:
    explicit JvdmGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~JvdmGuard() { FFlag = false; }

private:
    bool& FFlag;
};

} // namespace
