#pragma once
// The item cost recalculator. Given one point of the recalculation queue (ItemHist_Recalc) it
// works out again the costs of an item's movements from that point on, first-in-first-out or
// moving average, writes them back into ItemHist and moves the difference between the two
// journal lines of each document whose cost changed (cost of sales or its like, and the
// inventory side). A delivery's change reaches the invoices that bill it and the returns of
// it; a finished job-costing sheet's change reaches the voucher or adjustment it was rolled
// over to.
//
// ItemHist.Cost as both passes keep it: a row bringing stock in holds its unit cost (a
// value adjustment without quantity its value; under first in first out an adjustment in its
// whole value). A row taking stock out holds under first in first out the cost of its whole
// quantity (positive), under the average the unit cost it took, as CostAvr does; a purchase
// return (D, DPI) holds the cost of its quantity there too, as its posting writes it.
//
// Runs on the thread of its caller: the balance rebuild's worker thread with that thread's
// connection, or the cut-off's thread with its transaction. Without a transaction handed in a
// pass commits every movement in a transaction of its own; with one, it commits nothing.

#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TRecalcStatements;
class TRcUpdateBatch;

// One step of the progress indicator; empty for none.
using TRecalcStep = std::function<void()>;

class TRecalc_Cost {
public:
    TRecalc_Cost();
    virtual ~TRecalc_Cost();
    TRecalc_Cost(const TRecalc_Cost&) = delete;
    TRecalc_Cost& operator=(const TRecalc_Cost&) = delete;

    // Every code that is not an outgoing type (S, SD, J, A, D, DPI, MR, IU, M3).
    static bool IsIncomingType(const QString& txType);

    // The first-in-first-out costs of the item's outgoing rows from the point (recalcDate,
    // recalcRow) on. The statement is bound to the connection and transaction the caller
    // reads with; the step and the transaction may be absent.
    void RecalcFIFO(TIBSQL& statement, const QString& itemNo, int layerHint, int recalcRow, int changedRow,
                    TDateTime recalcDate, const TRecalcStep& step, TIBTransaction* transaction);
    // The moving-average costs of the item's rows from the point the database names for it.
    void RecalcAverage(TIBSQL& statement, const QString& itemNo, TDateTime recalcDate, int recalcRow,
                       const TRecalcStep& step, TIBTransaction* transaction);

    // Journal correction of one movement; true when the journal changed. key is the
    // movement's ItemHistID, or the line's Seq for the types "Statement" and "ReturDO".
    bool AdjustJournal(TIBSQL& statement, const QString& txType, int invoiceID, int key, TDateTime date,
                       Currency oldAmount, Currency newAmount, QString counterAccount,
                       const QString& inventoryAccount);
    // A delivery's cost change carried into the invoices that bill it and its returns.
    void PropagateDeliveryCost(TIBSQL& statement, const QString& transitAccount, const QString& cogsAccount,
                               Currency oldAmount, Currency newAmount, Currency quantity, int itemHistID,
                               int deliveryID);
    // Adds a zero line for the account (department and project -1: none) when the journal has none.
    void EnsureJournalLine(TIBSQL& statement, const QString& account, int projectID, int deptID, int journal);

    // Asked before each row: true stops the pass (the program is ending). Defaults to the
    // application's closing down.
    std::function<bool()> Terminating;

    // Without a transaction handed in, a pass commits its rows in groups: once this many rows
    // or this many milliseconds have gone by since the last commit, and at its end. A row and
    // the journal correction it made are always committed together, and the queue row stays
    // until the pass returned, so a pass cut short is repeated in full by the next rebuild.
    int CommitRows = 2000;
    int CommitMilliseconds = 200;

protected:
    // The job-costing sheet's journal and work-in-process account; false when the sheet is gone.
    bool AdjustJobCostRollOver(TIBSQL& statement, int mfID, Currency oldAmount, Currency newAmount, int& journal,
                               QString& counterAccount);

private:
    struct TFifoPosition {
        int Layer = -1;
        Currency Offset;
    };
    // What an outgoing row holds before it is costed again; a write that would store the same
    // values is left out.
    struct TFifoStored {
        bool HasCost = false, HasLayer = false, HasOffset = false;
        Currency Cost, Offset;
        int Layer = 0;
    };
    // The item's incoming rows (layers) from the running layer on, read in costing order by one
    // cursor: the pass moves forward through them only.
    struct TFifoLayers {
        QString ItemNo;
        int Layer = -1; // the layer whose values are held, -1 for none
        Currency Size, Unit;
        TDateTime Date;
        bool CursorOpen = false;
    };
    bool SeekLayer(TIBSQL& w, TFifoLayers& layers, int layer);
    int NextLayer(TFifoLayers& layers);
    Currency TakeFIFOLayers(TIBSQL& w, TFifoLayers& layers, int itemHistID, Currency quantity, TFifoPosition& pos,
                            const TFifoStored& stored);
    Currency CostPurchaseReturnFIFO(TIBSQL& w, const QString& itemNo, int itemHistID, int invoiceID, Currency quantity,
                                    Currency storedCost, const TFifoPosition& pos, const QString& counterAccount,
                                    const QString& inventoryAccount);
    int FirstLayer(TIBSQL& w, const QString& itemNo);
    bool BoolTerminating() const;
    static void LetMessagesThrough();

    // Average pass
    Currency RevalueSalesReturn(TIBSQL& w, int itemHistID, int invoiceID, Currency quantity, Currency cost,
                                Currency average, const QString& cogsAccount, const QString& inventoryAccount);
    Currency RevalueUnbilledReturn(TIBSQL& w, const QString& itemNo, int itemHistID, Currency quantity,
                                   const QString& inventoryAccount);

    void AdjustRollOverToItems(TIBSQL& w, int adjID, Currency d);
    int UniqueLineNoDeptProject(TIBSQL& w, int journal, const QString& account);
    // The journal corrections go through the posting engine, which holds them to its balance
    // rule: an amount moved from one line of the journal to another, or any correction.
    void MoveBetweenLines(TIBSQL& w, int journal, int toSeq, int fromSeq, Currency amount);
    void PostCorrection(TIBSQL& w, const TJournalCorrection& correction);
    TJournalCorrector FCorrector;

    // The prepared statements of the working statement of the running pass.
    TRecalcStatements& Work(TIBSQL& w);
    void EndWork();

    // The journal, and what else the header of a document gives, by kind and document key;
    // documents repeat from movement to movement and do not change during a pass.
    struct TJournalHeader {
        bool Found = false;
        int Journal = 0, Project = -1;
        QString Account;
    };
    const TJournalHeader& Header(TIBSQL& w, int kind, const QString& sql, int invoiceID, int projectColumn,
                                 int accountColumn);
    QHash<qint64, TJournalHeader> FHeaders;

    std::unique_ptr<TIBSQL> FFifoCursor;
    std::unique_ptr<TIBSQL> FLayerCursor;
    // The cost writes of the running first-in-first-out pass, sent in blocks.
    TRcUpdateBatch* FCostBatch = nullptr;
    // The blocks of writes, prepared once per recalculator: first in first out, and the
    // incoming and outgoing rows of the moving average.
    std::unique_ptr<TRcUpdateBatch> FFifoWrites, FAverageWrites, FOutgoingWrites;
    TRcUpdateBatch& Batch(std::unique_ptr<TRcUpdateBatch>& slot, TIBSQL& w,
                          const std::vector<std::pair<QString, QString>>& columns);
    std::unique_ptr<TRecalcStatements> FWork;
    TIBSQL* FWorkFor = nullptr;
    TIBDatabase* FWorkDb = nullptr;
    TIBTransaction* FWorkTr = nullptr;
};

class TRecalc_FIFO : public TRecalc_Cost {};
class TRecalc_AVR : public TRecalc_Cost {};
