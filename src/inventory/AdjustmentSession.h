#pragma once
// The session the standard-cost adjustments (of items, conversion costs and labour costs), the
// labour costs and the price analyses share: a stored record is
// held for its clerk (its row locked without waiting) from the first change, the save commits
// with a refused commit told and the record kept as typed (held again), and a deletion runs
// whole in a savepoint of the working transaction.

#include "core/DocumentSession.h"

#include <QtCore/QStringList>
#include <functional>

class TIBEvents;
class TPostGL;

class TAdjustmentSession : public TDocumentSession {
public:
    // Whether the module follows the database's events (off for imports and the exchange).
    void SetRegisterEvents(bool v) { FRegisterEvents = v; }
    // The module's record was changed by another user since it was opened (its event came).
    bool ChangedByAnotherUser() const { return FChangedByOther; }
    // The database events followed (none before the first record is opened, or when off).
    TIBEvents* Events() const { return FEvents; }

protected:
    TAdjustmentSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TAdjustmentSession() override;

    // Follows the table events (names) and, for the open record, recordPrefix + its id when
    // recordID is above 0; alert gets each event's name. Registered anew on every call.
    void FollowEvents(const QStringList& names, const QString& recordPrefix, int recordID,
                      const std::function<void(const QString&)>& alert);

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
    bool FChangedByOther = false;
    bool FRegisterEvents = true;

private:
    TIBEvents* FEvents = nullptr;
};
