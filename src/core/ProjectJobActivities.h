#pragma once
// What a purchase document (requisition, purchase order, receipt of goods, purchase invoice,
// purchase return) knows of the contractor projects on its lines: how much of a project item's
// material budget is left after what the documents of its kind already took, the refusal (or,
// for a clerk allowed to go over the budget, the question) of a line that takes more, the lines
// that project budget items or project jobs chosen in a dialog add to the document (never beyond
// the remaining budget unless the clerk may and says so), and the sub-contract item and the
// work-in-process account of a project.
//
// The object holds no lines: the document's data module hands it its lines and takes the lines it
// adds through the callbacks below, so the document's own item, unit and line rules run on them.
// Quantities are four-decimal amounts; a base quantity is the line's quantity times its unit
// ratio (a ratio of 0 counts as 1).

#include "rtl/Currency.h"
#include "vcl/Dialogs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

class TIBSQL;

// The kinds of documents whose lines take from a project's material budget. Materials in use
// measure the whole project (their lines carry no job), take only inventory items, and test
// every line, budgeted or not (an item without a budget row has a budget of 0).
enum class TProjectJobDocument { Requisition, PurchaseOrder, ReceiveItem, PurchaseInvoice, PurchaseReturn, MaterialUsed };

// What the documents of one kind took of a project item (of a job, when above 0): the sum of
// quantity x unit ratio of their lines (each product at four decimals, the ratio as stored), and
// for the kinds with prices the sum of unit price x quantity x rate in home currency (each line
// worked exactly and rounded to four decimals, halves away from zero).
struct TProjectUsedQuantity {
    Currency Quantity;
    Currency Amount;
};
// Purchase requisitions.
TProjectUsedQuantity GetProjectRequisitionQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
// Purchase orders.
TProjectUsedQuantity GetProjectOrderQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
// Received items: purchase invoice rows not yet posted.
TProjectUsedQuantity GetProjectReceivedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
// Purchase invoices (posted).
TProjectUsedQuantity GetProjectInvoicedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
// Purchase returns whose invoice line belongs to the project (the job read on the return line),
// at the invoice's rate.
TProjectUsedQuantity GetProjectReturnedQty(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
// Materials in use of the project (they carry no job).
TProjectUsedQuantity GetProjectMaterialInUseQty(TIBSQL& q, int projectID, const QString& itemNo);

// One line of the document as the object reads it.
struct TProjectJobLine {
    QString ItemNo;
    int ProjectID = 0;
    int JobID = 0;
    Currency Quantity;
    Currency UnitRatio = Currency(1);
};

// A line the object asks the document to add.
struct TProjectJobNewLine {
    QString ItemNo;
    int ProjectID = 0;
    int JobID = 0;                 // 0: none
    Currency Quantity;             // in Unit
    QString Unit;
    Currency UnitRatio = Currency(1);
    QString Description;           // the budget's description, for a line of a sub-contract job
};

// Gives a document line (its item already loaded) what a new line of a project asks for; a line
// that keeps a job's description takes the budget's.
template <class Line>
void TakeProjectLine(Line& l, const TProjectJobNewLine& n)
{
    if (!n.Unit.isEmpty()) {
        l.ItemUnit = n.Unit;
        l.UnitRatio = n.UnitRatio;
    }
    l.Quantity = n.Quantity;
    l.ProjectID = n.ProjectID;
    l.JobID = n.JobID;
    if constexpr (requires { l.JobDescription; }) {
        if (n.JobID > 0)
            l.JobDescription = n.Description;
    }
}

// Runs add, which appends to (or raises) a document's lines; refused on the way, the lines and
// the next line number are as they were before. afterwards (the totals worked out again) runs
// either way.
template <class Line>
void AddLinesOrRestore(std::vector<Line>& lines, int& nextSeq, const std::function<void()>& add,
                       const std::function<void()>& afterwards = {})
{
    const std::vector<Line> before = lines;
    const int seq = nextSeq;
    try {
        add();
    } catch (...) {
        lines = before;
        nextSeq = seq;
        if (afterwards)
            afterwards();
        throw;
    }
    if (afterwards)
        afterwards();
}

// What is left of a project item's budget: the quantity in base units, and the budget's unit.
struct TProjectBudgetRemaining {
    QString Unit;
    Currency Ratio = Currency(1);
    Currency Quantity;
    // The remaining quantity in the budget's unit.
    Currency InBudgetUnit() const;
};

class TProjectJobActivities {
public:
    TProjectJobActivities(TProjectJobDocument kind, int userID);

    // The document's lines.
    std::function<int()> LineCount;
    std::function<TProjectJobLine(int)> Line;
    // Raises the quantity of a line by an amount in its own unit.
    std::function<void(int, Currency)> AddToLine;
    std::function<void(const TProjectJobNewLine&)> AppendLine;
    // What the document's lines take of the project item (of the job, when above 0) beyond what
    // its stored lines took (base units): they are not written yet while lines are added.
    std::function<Currency(int projectID, int jobID, const QString& itemNo)> UnsavedQuantity;
    // The document's lines carry a job.
    bool HasJob = true;
    // Asks the clerk (text, kind, buttons; the button pressed).
    std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> OnMessageConfirm;

    // Appends (or raises) lines for the project budget items of the list, each "Id;Seq".
    void AddBudgetItems(TIBSQL& q, const QStringList& items);
    // Appends (or raises) lines for the materials of the project jobs of the list (IDs).
    void AddJobItems(TIBSQL& q, const QStringList& jobs);

    // The document's lines of one project item (and job, when above 0) against the budget: the
    // document's lines as they are written in the caller's transaction count among what its kind
    // used. Over the budget a clerk without the right to go over it is refused; one with it is
    // asked and a No abandons the save silently.
    void CheckBudget(TIBSQL& q, int projectID, int jobID, const QString& itemNo, const QString& projectNo,
                     Currency documentBaseQuantity);
    // The same for every project line of the document, grouped by project, job and item; the
    // document's lines must be written already.
    void CheckDocumentBudget(TIBSQL& q);

    // The judgement of CheckBudget on a remaining budget read by the caller (the document's lines
    // counted in it).
    void JudgeBudget(TIBSQL& q, const QString& itemNo, const QString& projectNo, const TProjectBudgetRemaining& r,
                     Currency documentBaseQuantity);

    TProjectBudgetRemaining GetRemainingBudget(TIBSQL& q, int projectID, int jobID, const QString& itemNo);
    // What the documents of the kind took of the project item (base units).
    Currency GetUsedQuantity(TIBSQL& q, int projectID, int jobID, const QString& itemNo);

    // The project's sub-contract item; empty without a project.
    static QString GetItemVendor(TIBSQL& q, int projectID);
    // The project's work-in-process account; empty without a project.
    static QString GetPDPAccount(TIBSQL& q, int projectID);
    // Only inventory items are taken from a job's materials.
    bool InventoryItemsOnly() const { return FKind == TProjectJobDocument::MaterialUsed; }
    TProjectJobDocument Kind() const { return FKind; }

private:
    void AddLine(TIBSQL& q, const QString& itemNo, int projectID, Currency quantity, Currency qtyRatio,
                 const QString& lineUnit, Currency lineRatio, const QString& description, int jobID, bool hasJob);
    bool MayGoOverBudget(TIBSQL& q);

protected:
    TProjectJobDocument FKind;
    int FUserID;
    bool FAskOnce = true;
    bool FAddAnyway = true;
};

// The filler of a material-in-use document: its lines have no project fields, the document's
// project is set before each check.
class TProjectJob_MaterialUsed : public TProjectJobActivities {
public:
    explicit TProjectJob_MaterialUsed(int userID) : TProjectJobActivities(TProjectJobDocument::MaterialUsed, userID)
    {
        HasJob = false;
    }
    int ProjectID = 0;
    QString ProjectNo;
    // The line's base quantity (documentBaseQuantity: what the document's lines take of the
    // item, written already) against the project's remaining budget of the item.
    void CheckLineBudget(TIBSQL& q, const QString& itemNo, Currency documentBaseQuantity)
    {
        CheckBudget(q, ProjectID, 0, itemNo, ProjectNo, documentBaseQuantity);
    }
};
