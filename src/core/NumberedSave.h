#pragma once
// A numbered document's save and its commit by the module: the series' next number the save notes
// (TNextNumberWrite) is written as the commit's first step when the module commits its own
// transaction right after the save, apart otherwise, and a commit that fails puts the module back
// to before the first save still waiting for it (TUncommittedSave).

#include "core/ActivityNumber.h"
#include "core/DocumentStatements.h"

#include <functional>

// Runs save, beforeCommit telling whether the module commits its own transaction right after it;
// a save that fails forgets what it noted of the next number. What save returns goes on.
template <class TSave>
auto SaveNotingNextNumber(TNextNumberWrite& nextNumber, bool beforeCommit, TSave&& save)
{
    nextNumber.Begin(beforeCommit);
    try {
        return save();
    } catch (...) {
        nextNumber.Forget();
        nextNumber.SaveUndone();
        throw;
    }
}

// Commits the saves in transaction as uncommitted.Commit does: the next number nextNumber noted
// is the commit's first write (on statement, of numbering's series), then beforeCommit runs (when
// given); a commit that fails gives restore the state kept. Nothing stays noted afterwards.
template <class TState>
void CommitNumberedSave(TUncommittedSave<TState>& uncommitted, TIBTransaction& transaction, TNextNumberWrite& nextNumber,
                        TActivityNumber& numbering, TIBSQL& statement, const std::function<void()>& beforeCommit,
                        const std::function<void(const TState*)>& restore)
{
    try {
        uncommitted.Commit(
            transaction,
            [&] {
                nextNumber.WriteBeforeCommit(numbering, &statement);
                if (beforeCommit)
                    beforeCommit();
            },
            [&](const TState* kept) {
                nextNumber.Forget();
                nextNumber.SaveUndone();
                restore(kept);
            });
    } catch (...) {
        nextNumber.Forget();
        throw;
    }
    nextNumber.Forget();
}
