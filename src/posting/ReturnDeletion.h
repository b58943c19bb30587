#pragma once
// A return list's deletion of a stored return, alike for a purchase and a sales return: the
// return and the document it returns against are held, the clerk confirms, then in one savepoint
// the goods of its lines move back, its serial-number history, lines and header go, its journal
// is reversed and the deletion enters the transaction history. The side's own checks, the kinds
// of its goods' moves and what becomes of the returned document are hooks.

#include "core/ReturnDocument.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"

#include <QtCore/QString>
#include <functional>

class TIBSQL;

struct TReturnDeletion {
    const TReturnSide& Side;
    TPostGL& ReturnPoster;
    TPostGL& SourcePoster;
    int UserID = 0;
    // The line column a moved item's OrderID is read from, the journal's deletion text and the
    // history's kind of document.
    QString OrderColumn;
    QString JournalText;
    int HistoryType = 0;
    // Once the return and its source are held: the side's refusals.
    std::function<void(TIBSQL&)> CheckHeld;
    // The clerk's yes; false leaves the return as it is.
    std::function<bool()> Confirm;
    // The goods of the lines, their warehouse set: the side gives each its kind of move and
    // checks that they may move.
    std::function<void(TIBSQL&, TItemList&)> TakeItems;
    // The goods' item history once the rows are gone.
    std::function<void(TIBSQL&, TItemList&)> PostItems;
    // What becomes of the returned document once the return is gone.
    std::function<void(TIBSQL&)> After;
};

// Deletes the stored return (read into stored) as deletion says, on q in its transaction; false
// when the clerk did not confirm. A refusal raises its message with nothing changed.
bool DeleteStoredReturn(TIBSQL& q, int returnID, const TStoredReturn& stored, const TReturnDeletion& deletion);
