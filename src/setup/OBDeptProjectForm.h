#pragma once
// The opening balance of one department or project: one row per income-statement account that
// carries no sub-account and is not suspended, with the amount it had before the company began
// recording here. Revenue and other income are typed as they are; cost of goods sold, expense
// and other expense are typed as positive amounts and shown in parentheses; the net balance is
// the opening profit (or loss, in parentheses).

#include "setup/OBDeptProjectDM.h"
#include "ui/NvActivitiesForm.h"

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDataSource;
class TDBDateEdit;

class TfrmOBDP : public TfrmActivity {
    Q_OBJECT
public:
    // obType 0 department, 1 project; jvid the voucher of an existing opening balance, or -1.
    TfrmOBDP(QWidget* owner, TIBDatabase* database, int deptProjectID, int jvid, int userID, int obType);
    ~TfrmOBDP() override;

    QLabel* lblNumber = nullptr;
    QLineEdit* lcNumber = nullptr;
    TDBDateEdit* OBDate = nullptr;
    QTableWidget* Grid1 = nullptr;
    QLabel* lblNetBalance = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmOBDP* Module() const { return FModule.get(); }
    // The sum of the working amounts; raises when it grows beyond what the ledger holds.
    Currency NetBalance() const;
    // The line pairs of every account with an amount.
    TOBJournalLines BuildJournalLines() const;
    // Stores a typed amount for a row (empty or "-" is zero); raises for a text that is no number.
    void EnterAmount(int row, const QString& text);
    Currency Amount(int row) const { return FAmounts.at(size_t(row)).Amount; }
    // "Save && Close" with the action buttons off; raises what refused the save.
    void SaveAndClose();
    void Preview();
    void SetActionButtonsEnabled(bool enabled) override;

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void DoSaveClose() override;
    void DoPreview() override;

private:
    struct TWorkingLine {
        QString Account;
        QString Name;
        int AccountType = 0;
        Currency Amount;
    };
    void LoadGrid();
    // The working amounts from the voucher's lines as stored now.
    void LoadAmounts();
    // A cell's editor is open.
    bool GridEditing() const;
    void ShowNetBalance();
    void ShowRowAmount(int row);
    // Builds and saves the lines; false when there were none (after saying so).
    void SaveLines();

    TIBDatabase* FDatabase;
    int FDeptProjectID;
    int FJVID;
    int FUserID;
    int FOBType;
    std::unique_ptr<TdmOBDP> FModule;
    std::unique_ptr<TDataSource> FSource;
    std::vector<TWorkingLine> FAmounts;
    // The last amount taken from the cell editor was refused.
    bool FEntryRefused = false;
    // Takes the text of a cell editor still open; false when it was refused (and said so).
    bool TakeOpenEdit();
};
