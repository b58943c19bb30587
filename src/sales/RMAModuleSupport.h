#pragma once
// What the claim and the action modules of the returned-goods service share: the values their
// statements bind, the clerk's rights over claims and actions, the templates of one kind, and
// how a save is committed.

#include "core/ActivityNumber.h"
#include "core/DocumentStatements.h"
#include "core/NumberedSave.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace RMASupport {

TDateTime TodayDate();
// Null for an empty text, an ID not above 0, a date of 0.
QVariant TextOrNull(const QString& s);
QVariant IdOrNull(int id);
QVariant DayOrNull(TDateTime d);
// A field of the current row; 0 when null.
int IntAt(TIBSQL& q, int i);
Currency CurAt(TIBSQL& q, int i);
QString Quoted(const QString& s);

struct TRights {
    bool Create = false;
    bool Edit = false;
};
// The user's rights to create and to edit claims and their actions.
TRights ReadRights(TIBSQL& q, int userID);
// The templates of a kind as (ID, name), by name.
std::vector<std::pair<int, QString>> ReadTemplates(TIBSQL& q, int templateType);

// A claim's or an action's save and its commit. A save the module commits in its own
// transaction stores the series' next number as the last write before the commit, any other
// save apart (Store, PutBack and Saved from within the save). Should the commit fail, the saves
// are rolled back and the module goes back to what it was before the first of them.
template <class TState>
class TServiceSave {
public:
    TNextNumberWrite NextNumber;
    TUncommittedSave<TState> Uncommitted;

    // Runs store (true when it stored something) and, when commit asks it and something was
    // stored, commits transaction: the next number noted by the save written on sql first, then
    // beforeCommit (when given). Should the commit fail, restore is given what the first
    // uncommitted save kept and the error goes on. ownTransaction: the module's own transaction.
    bool Run(TIBTransaction& transaction, bool commit, bool ownTransaction, TActivityNumber& numbering, TIBSQL& sql,
             const std::function<bool()>& store, const std::function<void()>& beforeCommit,
             const std::function<void(const TState*)>& restore)
    {
        const bool saved = SaveNotingNextNumber(NextNumber, commit && ownTransaction, store);
        if (!saved || !commit || !transaction.InTransaction()) {
            NextNumber.Forget();
            return saved;
        }
        sql.Close();
        CommitNumberedSave<TState>(Uncommitted, transaction, NextNumber, numbering, sql, beforeCommit, restore);
        return saved;
    }
};

} // namespace RMASupport
