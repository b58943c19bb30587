#pragma once
// Memorized transactions: the list of them (TdmMemorizeDetail behind TfrmMemorizeDetails),
// filtered by document type, with deletion; and the page of one (TdmMemorize behind
// TfrmMemorize), whose number and description the user may change and whose stored lines are
// shown read-only. Only vouchers are memorized by this program so far, so the page shows the
// lines of a stored voucher.

#include "ledger/RecurringInvoice.h"
#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "ui/NvListForm.h"
#include "data/DataSource.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

// The type name of a memorized transaction's code ("Journal Voucher", "Delivery Order", ...).
QString MemorizedTypeName(int code);

struct TMemorizedListRow {
    int Id = 0;
    QString MemorizeNo;
    QString Description;
    int TransType = 0;
    QString sTransType;
};

// The list of memorized transactions: its data set, the type filter and the deletion.
class TdmMemorizeDetail : public TDocumentSession {
public:
    // transaction: an outside one the list works in and never commits; none: its own.
    TdmMemorizeDetail(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmMemorizeDetail() override;

    // The fifteen type switches, in the order their codes enter the filter: other payment,
    // other deposit, journal voucher, sales order, sales invoice, purchase order, purchase
    // invoice, job costing, item adjustment, project, delivery order, receive item, work
    // order, bill of material, work price analysis. All on at creation.
    static constexpr int SwitchCount = 15;
    std::array<bool, SwitchCount> Switches;
    static QString SwitchCaption(int index);
    static const char* SwitchName(int index);
    // Every switch on or off, and the list read again.
    void SetAllTypeFilters(bool on);
    bool AllTypesSelected() const;
    // The checked codes, quoted and joined by commas ("-1" with none).
    QString BuildTypeList() const;
    QString FilterLine() const;
    // The same choice as the memorized-transaction report's filter line: none with every type,
    // the types chosen, or -1 with none.
    QStringList ReportFilterLines() const;
    QString Caption() const;

    // Its own transaction, the event "MEMORIZE_DETAIL" (set IsRegisterEvent before connecting;
    // callers without a window switch it off) and the list read.
    void Connect();
    bool IsRegisterEvent = true;
    TIBEvents* Events() const { return FEvents; }
    // The list's data set: line 2 of its statement holds the type filter, line 3 the order,
    // which the list's grid rewrites when it sorts; sTransType is the type's name.
    TIBDataSet tblMemorize;
    // Reads the list again on the current row; the caption goes to OnCaption.
    void RefreshList();
    void Refresh() { RefreshList(); }
    std::function<void(const QString&)> OnCaption;
    // The rows the data set holds, in its order (the current row stays).
    std::vector<TMemorizedListRow> List();
    // Whether the user may delete a memorized transaction of the type: the delete right of its
    // kind of document.
    bool HasDeleteRight(int transType);
    // Deletes the memorized transaction; when users are assigned to it, confirm is asked
    // first (No leaves everything). One transaction; the list is read again.
    void DeleteMemorized(int id, const std::function<bool()>& confirmAssigned);

private:
    void PrepareList();
    TIBEvents* FEvents = nullptr;
};

// One voucher line as the page shows it.
struct TMemorizedLine {
    QString GLAccount;
    QString AccountName;
    Currency Amount;
    Currency Rate;
    QString PersonNo;
    QString DeptNo;
    QString ProjectNo;
};

class TdmMemorize {
public:
    TdmMemorize(TIBDatabase* database, int memorizedID);
    ~TdmMemorize();
    TdmMemorize(const TdmMemorize&) = delete;
    TdmMemorize& operator=(const TdmMemorize&) = delete;

    std::function<void()> OnLoaded;

    void Load(int id);
    int Id() const { return FId; }
    const QString& MemorizeNo() const { return FNumber; }
    const QString& Description() const { return FDescription; }
    int TransType() const { return FType; }
    // "Memorize Transaction" and the number.
    QString Caption() const;
    // The document's title: "Journal Voucher", "Payment", "Deposit", ... (empty for others).
    QString TypeTitle() const;
    const std::vector<TMemorizedLine>& Lines() const { return FLines; }
    bool Changed() const { return FChanged; }

    void SetMemorizeNo(const QString& number);
    void SetDescription(const QString& text);
    // Stores a changed number or description; a number another one uses is refused naming it,
    // the typed values stay.
    void SaveIfChanged(bool commit);
    void Next(bool commit);
    void Previous(bool commit);

private:
    void Step(const QString& sql);
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    int FId = 0;
    QString FNumber;
    QString FDescription;
    int FType = 0;
    bool FChanged = false;
    std::vector<TMemorizedLine> FLines;
};

// The list of memorized transactions on the list pattern, narrowed by document type ("Clear
// All" / "Check All" switch every type at once). Open starts a new document of the row's type
// filled from it; Edit opens the memorized transaction's page; Delete needs the delete right of
// the row's kind of document, asks, and removes it; the printed list follows the types and the
// sort. Another user's change marks the list stale until Refresh.
class TfrmMemorizeDetails : public TfrmList {
public:
    TfrmMemorizeDetails(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmMemorizeDetails() override;

    std::array<QCheckBox*, TdmMemorizeDetail::SwitchCount> cbTypes{};
    QPushButton* btnClearType = nullptr;

    TdmMemorizeDetail* Module() const { return FModule; }
    // Opens the entry page of a new document of the type with the memorized transaction.
    // Replaceable.
    std::function<void(int memorizedID, int transType)> OpenNewTransaction;
    // Asked before deleting one that users are assigned to; true goes on. Replaceable.
    std::function<bool()> ConfirmAssigned;

    void RefreshList();
    // Previews the memorized-transaction report with the list's types and order.
    void PrintList();
    int CurrentID() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void btnClearTypeClick();

private:
    TdmMemorizeDetail* FModule = nullptr;
    std::unique_ptr<TDataSource> dsMemorize;
    bool FClearMode = true;
};

class TfrmMemorize : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmMemorize(QWidget* owner, TIBDatabase* database, int memorizedID);
    ~TfrmMemorize() override;

    QLabel* lblTitle = nullptr;
    QLineEdit* edtMemorizeNo = nullptr;
    QLineEdit* edtDescription = nullptr;
    QTableWidget* gridJVDet = nullptr;
    QToolButton* Previousbutton = nullptr;
    QToolButton* NextButton = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* buttonCancel = nullptr;

    TdmMemorize* Module() const { return FModule.get(); }
    void ShowMemorized();
    void ApplyHeader();

protected:
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Ctrl+S is "Save && Close", also while an edit is being typed in.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    std::unique_ptr<TdmMemorize> FModule;
};
