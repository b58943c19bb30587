#pragma once
// The serial-number entry document: a numbered document (SERIALNUMBERENTRY) that names one
// transaction of twelve kinds and completes the serial numbers of its lines afterwards. The
// numbers are entered through the serial-number entry dialog, line by line, into the
// transaction's SNHistory rows inside the document's transaction; saving writes the document row,
// its number and an audit record and commits everything at once. Closing without saving rolls
// everything back. The transaction is held (its header row locked) from the first line whose
// numbers are entered until the document's transaction ends.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "inventory/InsertSNDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TPost_SNEntry;
class TActivityNumber_SNEntry;

struct TSNEntryHeader {
    int EntryID = -1;
    QString EntryNo;
    TDateTime EntryDate;
    int TransactionType = 0;     // 0: none chosen
    int TransactionID = 0;       // 0: none chosen
    QString PersonCharge;
    int TemplateID = 0;
};

// A transaction of the chosen kind that still needs serial numbers.
struct TSNEntryTransaction {
    int TxID = 0;
    QString TxNo;
    TDateTime TxDate;
    QString Name;
};

// A line of the chosen transaction.
struct TSNEntryLine {
    int Seq = 0;
    QString ItemNo;
    QString Description;
    Currency Quantity;           // the quantity difference for adjustments
    QString Unit;
    Currency BaseQuantity;       // in base units, made positive
    int ItemHistID = 0;          // 0: none yet
    bool ManageSN = false;
    int ItemType = 0;
    bool Linked = false;         // copied from a delivery or a receipt: numbered there
    int ARRefundID = 0;
    int SNCount = 0;
    Currency SNQuantity;
};

// Where the serial-number entry document stands: shown, new, or being changed.
enum class TSNEntryState { Browse, Insert, Edit };

// What the entry's module holds just before a save: a commit that fails undoes the save alone (the
// serial numbers entered stay in the transaction) and puts this back.
struct TSNEntrySavedState {
    TSNEntryHeader Header;
    TSNEntryState DocState = TSNEntryState::Browse;
    bool IsNew = false;
    bool RowStored = false;
    QString NumberAtLoad;
    QString ProposedNumber;
    QString Shown;   // the number the window showed
};

class TdmTransactionSN : public TEnteredDocumentSession<TSNEntrySavedState> {
public:
    // transaction: none for the module's own (read committed, record versions, no wait).
    TdmTransactionSN(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction = nullptr);
    ~TdmTransactionSN() override;

    void SetupDataSets();
    // Opens a stored document, or a new one for -1.
    void OpenEntry(int entryID);

    const TSNEntryHeader& Header() const { return FHeader; }
    bool IsNew() const { return FIsNew; }
    bool IsChanged() const { return FState != State::Browse; }
    // The document's type chosen: the transaction list reloaded, the transaction cleared.
    void SetTransactionType(int type);
    void SetTransactionID(int id);
    void SetEntryDate(TDateTime date);
    void SetPersonCharge(const QString& text);
    void SetTemplateID(int id);
    // A typed number that differs from the number at load puts a stored document into edit.
    void EntryNoTyped(const QString& text);

    void LoadTransactionList();
    const std::vector<TSNEntryTransaction>& Transactions() const { return FTransactions; }
    std::vector<TSNEntryLine> Lines();
    // Whether the serial numbers of the line may be entered here.
    static bool LineTakesSerialNumbers(int type, const TSNEntryLine& line);
    // Prepares the line's serial numbers for the dialog: the document and the transaction are
    // held, the line gets an item-history id when it has none.
    TInsertSNForm_Data SerialNumberData(int seq);

    // Stores the document in the transaction without committing; false when there was nothing.
    bool SaveEntry();
    // SaveEntry, then commit.
    void SaveData();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    void SaveAndReload();
    // Forgets everything since the last commit (the serial numbers entered included).
    void CancelChanges();

    TIBTransaction* ModulTransaction() const { return FTransaction; }
    QString NumberAtLoad() const { return FNumberAtLoad; }
    // The number the series proposed for a new document, the stored one for another.
    QString ProposedNumber() const { return FProposedNumber; }
    static QString TypeName(int type);
    // The source code of the journal a transaction of the type posts; empty for a kind that
    // posts none (item transfers).
    static QString JournalSource(int type);

    std::function<void(const QString&)> OnSetEntryNo;
    std::function<QString()> OnGetEntryNo;
    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnSetFocusTransactionNo;
    std::function<void()> OnSetFocusTransactionType;
    std::function<void()> OnSetFocusInvoiceNo;
    std::function<void()> OnTransactionIDChange;
    std::function<void()> OnDoTemplate;
    std::function<void()> OnPlaySound;

private:
    using State = TSNEntryState;
    void BeginEdit();
    void CheckBeforePost();
    void WriteRow();
    void HoldTransaction();
    void NewRow();
    void Caption();

    std::unique_ptr<TPost_SNEntry> FPoster;
    std::unique_ptr<TActivityNumber_SNEntry> FNumbering;
    TSNEntryHeader FHeader;
    std::vector<TSNEntryTransaction> FTransactions;
    State FState = State::Browse;
    bool FIsNew = false;
    bool FRowStored = false;
    bool FTransactionHeld = false;
    bool FNumbersEntered = false;
    QString FNumberAtLoad;
    QString FProposedNumber;
    TActivityNumber& Numbering() override;
    TSNEntrySavedState CurrentState() const override;
    void RestoreUncommittedSave(const TSNEntrySavedState& before, bool entryKept) override;
};
