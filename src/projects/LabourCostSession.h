#pragma once
// The session the labour cost, adjustment and price analysis modules share: a stored record is
// held for its clerk (its row locked without waiting) from the first change, the save commits
// with a refused commit told and the record kept as typed (held again), and a deletion runs
// whole in a savepoint of the working transaction.

#include "core/DocumentSession.h"

#include <functional>

class TPostGL;

class TLabourCostSession : public TDocumentSession {
protected:
    using TDocumentSession::TDocumentSession;

    // Holds the stored record id: refused without the right to edit, or while another user
    // holds it.
    void HoldRecord(TPostGL& locker, int id, bool rightToEdit);
    // Commits the working transaction; a refused commit rolls it back, holds the record again
    // when it was held (hold) and goes on as an error. Afterwards nothing is held.
    void CommitKeepingRecord(const std::function<void()>& hold);
    // Runs remove (which deletes on the scratch statement) in a savepoint after holding the row
    // of id (unless held already), commits when asked and the transaction is the module's; a
    // refusal rolls back whole and goes on (a row another user holds told as such).
    void DeleteWhole(TPostGL& locker, int id, bool held, bool commit, const std::function<void(TIBSQL&)>& remove);

    bool FLocked = false;
};
