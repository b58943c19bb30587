#pragma once
// Memorized transactions: the list of them (TdmMemorizeDetail behind TfrmMemorizeDetails),
// filtered by document type, with deletion; and the page of one (TdmMemorize behind
// TfrmMemorize), whose number and description the user may change and whose stored lines are
// shown read-only. Only vouchers are memorized by this program so far, so the page shows the
// lines of a stored voucher.

#include "ledger/RecurringInvoice.h"
#include "ui/AnchestorForm.h"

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

class TdmMemorizeDetail {
public:
    explicit TdmMemorizeDetail(TIBDatabase* database);

    // The fifteen type switches, in the order their codes enter the filter: other payment,
    // other deposit, journal voucher, sales order, sales invoice, purchase order, purchase
    // invoice, job costing, item adjustment, project, delivery order, receive item, work
    // order, bill of material, work price analysis. All on at creation.
    static constexpr int SwitchCount = 15;
    std::array<bool, SwitchCount> Switches;
    static QString SwitchCaption(int index);
    void SetAllTypeFilters(bool on);
    bool AllTypesSelected() const;
    QString FilterLine() const;
    // The same choice as the memorized-transaction report's filter line: none with every type,
    // the types chosen, or -1 with none.
    QStringList ReportFilterLines() const;
    QString Caption() const;
    void Refresh();
    const std::vector<TMemorizedListRow>& List() const { return FList; }
    // Deletes the memorized transaction; when users are assigned to it, confirm is asked
    // first (No leaves everything). One transaction.
    void DeleteMemorized(int id, const std::function<bool()>& confirmAssigned);

private:
    TIBDatabase* FDatabase;
    std::vector<TMemorizedListRow> FList;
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

class TfrmMemorizeDetails : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmMemorizeDetails(QWidget* owner, TIBDatabase* database);
    ~TfrmMemorizeDetails() override;

    std::array<QCheckBox*, TdmMemorizeDetail::SwitchCount> cbTypes{};
    QTableWidget* grdMemorize = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;

    TdmMemorizeDetail* Module() const { return FModule.get(); }
    void RefreshList();
    // Previews the memorized-transaction report with the list's types.
    void PrintList();
    void EditCurrent();
    void DeleteCurrent();
    int CurrentID() const;

protected:
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    std::unique_ptr<TdmMemorizeDetail> FModule;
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
