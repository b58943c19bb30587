#pragma once
// What a sales order and a sales quotation share: a header row with its customer, rate, taxes,
// header discount and freight, lines of items with units, prices, discount texts and tax codes,
// grouping items whose member lines follow them, the amounts and taxes worked from the lines
// (each figure rounded once by the kind's rule), and the save that numbers the document and writes header
// and lines in one step of the working transaction. A save that fails leaves nothing of itself
// in the database and the document as it was in the module. A stored document is held (its
// header row locked) from the clerk's first change until the transaction ends. A module created
// without a transaction owns one and commits it in SaveAndCommit.

#include "core/SalesOrderText.h"
#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/ExactAmount.h"
#include "core/TaxData.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TPostGL;
class TPostAudit;
class TNvXMLNode;
class TNvXMLDocument;


// How one kind of document is stored.
struct TSalesDocumentKind {
    const char* Table;          // header table
    const char* LineTable;      // line table
    const char* Key;            // key column of both
    const char* NumberField;
    const char* DateField;
    const char* DiscountField;  // the discount text of a line
    const char* TakenField;     // the quantity of a line later documents took
    const char* NewKeySQL;      // gives a new key
    int HistoryType;            // its kind in the transaction history
    const char* CreateRight;    // USERS columns
    const char* EditRight;
    const char* ShipToField;    // the five address lines, numbered 1 to 5
    TRounding Rounding;         // how its line and header figures round (RoundingPolicy)
};

struct TSalesDocumentHeader {
    int ID = -1;
    QString Number;
    TDateTime Date;
    int CustomerID = 0;
    int CurrencyID = 0;            // the customer's
    QString Description;
    Currency Rate = Currency(1);
    int RateType = 0;              // 1: the rate is stored inverted
    bool CustomerIsTaxable = false;
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
    QString CashDiscPC;            // formula; empty: CashDiscount is the amount entered
    Currency CashDiscount;
    Currency Freight;
    int SalesmanID = 0;
    int TemplateID = 0;
    bool Closed = false;
    bool Proceed = false;
    int TransactionID = 0;
    int BranchCodeID = 0;
    QString ShipTo[5];             // the address the goods go to
    // worked out by Recompute
    Currency Subtotal;             // the lines' amounts (INVAMOUNT)
    Currency TaxableTotal1, TaxableTotal2;
    Currency Tax1Amount, Tax2Amount;   // home currency
    Currency RoundedTax1Amount, RoundedTax2Amount;   // the same by the company's tax rounding
    Currency Tax1DocAmount, Tax2DocAmount;
    Currency Total;                // subtotal - discount + freight + taxes not included
};

struct TSalesDocumentLine {
    int Seq = -1;
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency UnitPrice;            // as entered (taxes included when the document includes them)
    QString DiscPC;
    QString TaxCodes;
    int DeptID = 0;
    int ProjectID = 0;
    QString DeptNo, ProjectNo;     // their numbers
    QString Reserved[10];          // the item's custom fields, as the line keeps them
    Currency TaxableAmount1, TaxableAmount2;
    Currency Amount;               // after its discount
    Currency Taken;                // what later documents took of it, in its unit
    bool Closed = false;
    int GroupSeq = 0;              // the group line a member line belongs to
    int QuoteID = 0, QuoteSeq = 0; // the quotation line an order line came from
    int ItemType = 0;
};

// A member of a grouping item: its item, quantity per group and unit (empty: the item's first).
struct TGroupingMember {
    QString ItemNo;
    Currency PerGroup;
    QString Unit;
};
// The members of the grouping item that are not suspended, in the order of its definition.
std::vector<TGroupingMember> ReadGroupMembers(TIBSQL& q, const QString& groupNo);

// Reading and binding of column values in the sales document modules.
struct TSalesFields {
    static int IntOf(TIBSQL& q, int i);
    static Currency CurOf(TIBSQL& q, int i);
    static QVariant Cur(Currency v);
    static QVariant IdOrNull(int id);
    static QVariant TextOrNull(const QString& s);
};

// What a sales document was before the first save its transaction has not committed yet.
struct TSalesDocumentSavedState {
    bool New = true;
    TSalesDocumentHeader Header;
    std::vector<TSalesDocumentLine> StoredLines;
    QString ProposedNo;
    QString EnteredNumber;
};

class TIBEvents;

class TdmSalesDocument : public TNumberedDocumentSession<TSalesDocumentSavedState>, protected TSalesFields {
public:
    TdmSalesDocument(QObject* owner, const TSalesDocumentKind& kind, std::unique_ptr<TActivityNumber> numbering,
                     std::unique_ptr<TPostGL> poster, std::unique_ptr<TPostAudit> audit, int userID,
                     TIBTransaction* transaction, TIBDatabase* database);
    ~TdmSalesDocument() override;

    // Other users' work on the items of the document's lines: once one of them changed, the
    // document as it is cannot be saved any more (the clerk cancels and opens it again).
    // Importers and documents made without a window switch the listening off before they open
    // one.
    bool IsRegisterEvent = true;
    // A stored document is read again when the clerk's first change takes it; one another user
    // changed since it was shown is then shown anew. With this switch (a window sets it) the
    // clerk is told so and the change stops, to be made again on what is stored now; without it
    // the change goes on over the document as stored.
    bool InformRefreshToUser = false;
    TIBEvents* Events() const { return FEvents; }
    bool LinesChangedByOthers() const { return FLinesChangedByOthers; }
    // Another user committed a change of the stored document's own row (its own event): it is
    // shown anew at the clerk's first change.
    bool HeaderChangedByOthers() const { return FHeaderChangedByOthers; }
    void EventAlert(const QString& eventName);

    void ConnectDatabase();
    // Opens a stored document, or a new one for an ID below 0.
    void Open(int id);
    bool IsNewDocument() const { return FNew; }
    // Something was changed since the document was opened or saved.
    bool IsModified() const { return FModified; }
    const TSalesDocumentHeader& Header() const { return FHeader; }
    // Whether the footer shows tax n (1 or 2): a taxable customer, the tax set, and an amount
    // or a line carrying its code.
    bool TaxShown(int n) const;

    // Header fields.
    void SetCustomerID(int customerID);
    void SetDate(TDateTime date);
    void SetDescription(const QString& text);
    void SetRate(Currency rate);
    void SetInclusiveTax(bool inclusive);
    void SetCustomerIsTaxable(bool taxable);
    void SetCashDiscPC(const QString& formula);
    void SetCashDiscount(Currency amount);
    void SetFreight(Currency amount);
    void SetSalesmanID(int salesmanID);
    // One of the five ship-to lines (0 to 4); a line longer than the document keeps is refused.
    void SetShipTo(int line, const QString& text);
    // The printed-form template of the kind the document prints on (0: the company's default).
    void SetTemplateID(int templateID);
    // The kind's printed-form template type.
    virtual int TemplateType() const { return 1; }
    QString EnteredNumber;

    // Lines: each setter checks what it is given and recomputes the amounts. A grouping item's
    // line brings its member lines after it; its quantity carries theirs along.
    int LineCount() const { return int(FLines.size()); }
    const TSalesDocumentLine& Line(int i) const { return FLines.at(size_t(i)); }
    int AppendLine(const QString& itemNo);
    // A line needs its item: "Field Item No : must have a value" for an empty one.
    static void CheckItemEntered(const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    // The line's own description in place of the item's (240 characters at most).
    void SetLineDescription(int i, const QString& text);
    // Another item on a line already entered.
    virtual void SetLineItem(int i, const QString& itemNo);
    // Another of the item's units. A clerk changing the unit in the grid's unit column gets the
    // price converted to the new unit (OnCheckSelectedField tells; unassigned, it converts);
    // otherwise the price number stays.
    void SetLineUnit(int i, const QString& unit);
    // A price of the item per fromUnit as a price per toUnit; 0 for an unknown item.
    Currency ConvertUnitPrice(const QString& itemNo, const QString& fromUnit, const QString& toUnit, Currency price);
    // The line's price. One left empty (no price) is refused on a kind whose lines need a price
    // ("Field Unit Price must have a value") and is 0 on the others.
    void SetLinePrice(int i, std::optional<Currency> price);
    void SetLineDiscount(int i, const QString& formula);
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineClosed(int i, bool closed);
    // Department and project by number; empty clears them. A department or project that is
    // unknown, suspended, finished or a parent is refused. A group line's members follow it.
    void SetLineDeptNo(int i, const QString& deptNo);
    void SetLineProjectNo(int i, const QString& projectNo);
    // One of the ten custom fields of a line (0 to 9), 80 characters at most.
    void SetLineReserved(int i, int field, const QString& text);
    // A group line goes with its member lines.
    void DeleteLine(int i);

    void Recompute();

    // Writes the document in the working transaction; false when there was nothing to save.
    // Every refusal raises its message with nothing stored.
    bool Save();
    void SaveAndCommit();
    // Forgets what was changed: the stored document as committed, or a new one.
    void Cancel();
    // Saved and committed, then: the same document again, a new one, the next one (a new one
    // after the last), the previous one (the same at the first). An untouched new document
    // (no customer, no line) is given up for the last stored one.
    void SaveAndReopen();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // Some line is not closed (an invoice can still be made of the document).
    bool HasOpenLine() const;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked before a stored document that later documents took from is changed; false leaves
    // it as it is. Unassigned, the change goes on.
    std::function<bool(const QString&)> OnConfirmEditUsed;
    // Asked, when the company uses salesmen, before a document without one is saved; false
    // gives up the save. Unassigned, it is saved.
    std::function<bool(const QString&)> OnConfirmNoSalesman;
    // Focus requests before a refusal: the header discount amount, and the grid's column of a
    // line field ("ITEMNO").
    std::function<void()> OnFocusDiscount;
    std::function<void(const QString& field)> OnSetFocusDBGrid;
    // A line's department (tag 1) or project (tag 2) number that its check refuses: a window
    // offers its search list with what was typed, and the change stops without a message.
    // Unassigned, the number is refused with its message.
    std::function<void(int line, int tag, const QString& typed)> OnSearchLineCode;
    // Whether the window's grid stands on the column of that line field ("ITEMUNIT", "ITEMNO");
    // the answer comes preset to the module's default.
    std::function<void(const QString&, bool&)> OnCheckSelectedField;
    // Grouping members whose unit the item no longer has take the member item's first unit
    // instead of refusing the group (importers of old documents set it).
    bool IgnoreErrorUnitGrouping = false;
    // A closed line of a closed document may still be changed (importers of old documents set
    // it); deleting one stays refused.
    bool AllowEditClosed = false;

protected:
    using TColumns = std::vector<std::pair<QString, QVariant>>;
    // Columns of the header and of a line beyond the shared ones, for writing.
    virtual void AddHeaderColumns(TColumns&) const {}
    virtual void AddLineColumns(const TSalesDocumentLine&, TColumns&) const {}
    virtual void LoadHeaderExtra(int /*id*/) {}
    virtual void ResetHeaderExtra() {}
    // Refusals of the kind, run before anything is written.
    virtual void CheckBeforeSave() {}
    // What the kind does after header and lines are written, in the same step.
    virtual void AfterWrite() {}
    // A line about to change: the kind may refuse.
    virtual void CheckLineChange(const TSalesDocumentLine&, bool itemOrUnit) const;
    // A line the clerk changed (taken back when this raises), and one just appended or copied.
    virtual void LineChanged(int /*i*/) {}
    virtual void LineAdded(int /*i*/) {}
    virtual QString CaptionPrefix() const = 0;
    // Every change of the header or the lines asks this first: the kind may refuse a change to
    // its document as it stands.
    virtual void CheckChangeAllowed() {}
    // A save that stores the document as it stands without the kind's refusals.
    virtual bool SavesWithoutChecks() const { return false; }
    // The lines were priced again after a change of the rate or of the taxes (stored: whether
    // the document was stored before the change); the kind may check them again.
    virtual void LinesRepriced(bool /*stored*/) {}
    // After each line posted or deleted: every line delivered whole proceeds the document, else
    // every line closed closes it. A closed document stays as it is.
    void UpdateStatusFromLines();
    // The refusal of a change to a closed line of a closed document.
    virtual QString ClosedMessage() const;
    // The caption of the document's date in the closed-period refusal.
    virtual QString DateCaption() const = 0;
    // The question asked before a stored document later documents took from is changed, or
    // empty when none took from it (or it is done).
    virtual QString UsedQuestion() { return QString(); }
    // What the kind keeps of its stored document beyond the shared header and lines, as text.
    virtual QString HeaderExtraState() const { return QString(); }
    // A stored document was just held for the clerk's change: the kind holds what it needs.
    virtual void EditStarted() {}
    // A document was just opened: a stored one, or a new one, empty.
    virtual void DocumentOpened() {}
    // A window's new document starts with the customer of the last new one of its kind (module)
    // when the workstation remembers customers; one that cannot be used any more leaves it
    // empty. Taking it is no change of the clerk's, and no rate is asked for it.
    void TakeRememberedCustomer(bool remember, int module);
    // Listens to the items of the lines the document was opened with, and to the kind's lists.
    void RegisterEvents();
    // The plain event names the kind listens to besides the items of its lines, and what it does
    // on one of them.
    virtual QStringList ListEventNames() const { return {}; }
    virtual void ListEventAlert(const QString& /*eventName*/) {}
    // A save is running (and may be waiting for the clerk's answer): alerts change nothing of it.
    bool Saving() const { return FSaving; }
    // The stored document read again as it stands, when the clerk has not started changing it.
    bool RereadIfUntouched();
    TIBEvents* FEvents = nullptr;
    bool FLinesChangedByOthers = false;
    bool FHeaderChangedByOthers = false;
    // The customer of a new document is the one the next new one starts with: a hint only, kept
    // in a short transaction of its own, so a clerk saving at the same moment never waits on it
    // and a keeping that fails is let pass.
    void KeepRememberedCustomer(bool wasNew, int module);
    // The save just wrote the document (a new one when wasNew) in the working transaction.
    virtual void DocumentSaved(bool /*wasNew*/) {}
    // The kind's lines need a price: one left empty is refused.
    virtual bool LinePriceRequired() const { return false; }
    // The kind of project a line may carry (0 general, 1 contractor; -1 either).
    virtual int LineProjectType() const { return -1; }

    TIBSQL& Sql() { return *FSQL; }
    void BeginEdit();
    void PriceLine(TSalesDocumentLine& l) const;
    void LoadItem(TSalesDocumentLine& l);
    TSalesDocumentLine& EditLine(int i);
    void ChangeLine(int i, const std::function<void(TSalesDocumentLine&)>& change, bool itemOrUnit = false);
    // Inserts a line after position `after` (-1: at the end) with the module's next SEQ.
    int InsertLine(TSalesDocumentLine l, int after = -1);
    void LoadTax(int taxID, QString& code, Currency& rate);
    // addMembers: the group line was just entered and its members are appended after it.
    void ExpandGroup(int groupIndex, bool addMembers);
    // Runs a change of the lines and recomputes; a refusal puts the lines back as they were (the
    // totals beyond what an amount holds refused with the 15-digit limit).
    void ChangeLinesWhole(const std::function<void()>& change);
    void SetLineAnalysis(int i, const std::function<void(TSalesDocumentLine&)>& change);
    // Memorized documents. The lines as a snapshot keeps them (their department and project
    // numbers too when withAnalysis); taken back after the document's own lines as the clerk
    // would enter them, a grouping line's members following it unexpanded, then the header
    // discount.
    void PutMemorizedLines(TNvXMLNode& e, bool withAnalysis) const;
    void TakeMemorizedLines(const TNvXMLNode& e, bool withAnalysis);
    // Stores the snapshot under the number as a memorized transaction of the type; a clerk who
    // is not an administrator gets it assigned. Returns its ID.
    int StoreMemorized(const TNvXMLDocument& doc, const QString& memorizeNo, const QString& description,
                       bool isAdministrator, int transType);
    // The snapshots stored under the numbers, each holding one document of the element; else
    // the refusal notOne gives for the number.
    std::vector<std::unique_ptr<TNvXMLDocument>> ReadMemorized(const QStringList& memorizeNos, const QString& element,
                                                               const std::function<QString(const QString&)>& notOne);
    // The number of a memorized transaction; refused when it is gone.
    QString MemorizedNumber(int memorizeID);
    // Refuses a line cut below what later documents took of it.
    void CheckQuantityTaken(const TSalesDocumentLine& l) const;
    int HomeCurrency() const { return FHomeCurrency; }
    int NextSeq() const { return FNextSeq; }
    void SetNextSeq(int seq) { FNextSeq = seq; }

    const TSalesDocumentKind& FKind;
    TSalesDocumentHeader FHeader;
    std::vector<TSalesDocumentLine> FLines;
    std::vector<TSalesDocumentLine> FStoredLines;
    bool FRightOverLimit = false;
    bool FRightSellingPrice = false;
    std::unique_ptr<TPostGL> FPoster;
    // The audit trail of the kind: a new document, each change and each deletion.
    std::unique_ptr<TPostAudit> FAudit;

private:
    // What the document holds of everything its save stores, as text: two states differ exactly
    // when another user changed the stored document. What later documents took of its lines, and
    // the proceeded mark they set, are theirs: read again without a word.
    QString StoredState() const;
    // The group's members after it, those of member groups after theirs; the position of the last.
    int ExpandGroup(int groupIndex, bool addMembers, QStringList path);
    void LoadHeader(int id);
    void LoadLines(int id);
    void WriteHeader();
    void WriteLines();
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TSalesDocumentSavedState* kept) override;
    // A stored document whose changed save was rolled back is held again at once.
    void HoldAfterRefusedCommit() noexcept override;

    std::unique_ptr<TActivityNumber> FNumbering;
    bool FSaving = false;
    int FHomeCurrency = 0;
    int FNextSeq = 1;
    // The company's tax rounding, read when a document is opened.
    TTaxData FTax;
};
