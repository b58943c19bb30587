#pragma once
// The account history window: every posting of the chosen account (or of all accounts) in
// date order with its source document, debit, credit and running balance, and the same
// postings summed per ledger period, in the home currency or in the account's own currency.
// The account (by number or name), the account type, the date range, the customer or vendor,
// the department, the project, the source number and the kinds of journal are chosen at the
// top; "&Refresh" reads again and keeps the row the user was on, as does every posting saved
// meanwhile. A double click, Enter or "&Source" opens the document behind a row. The
// department and project filters and columns are shown when the company uses them.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class TIBDatabase;
class TdmGLHistory;

class TfrmGLHistory : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmGLHistory(QWidget* owner, TIBDatabase* database, const QString& account, int personID = -1);
    ~TfrmGLHistory() override;

    QLineEdit* edtAccount = nullptr;
    QLabel* lblAccountName = nullptr;
    QCheckBox* chkDateRange = nullptr;
    QLineEdit* edtDateFrom = nullptr;
    QLineEdit* edtDateTo = nullptr;
    QComboBox* cbCurrencyView = nullptr; // 0 home currency, 1 account currency
    QPushButton* btnRefresh = nullptr;
    QTabWidget* pages = nullptr;
    QTableView* gridHistory = nullptr;
    QTableView* gridPeriods = nullptr;
    QLabel* lblOpening = nullptr;
    QComboBox* cboGLAccount = nullptr;   // the account by its name
    QComboBox* cboAccountType = nullptr;
    QComboBox* cboPerson = nullptr;
    QComboBox* cboDept = nullptr;
    QComboBox* cboProject = nullptr;
    QLabel* lblDept = nullptr;
    QLabel* lblProject = nullptr;
    QLineEdit* edtSourceNo = nullptr;
    QListWidget* cbType = nullptr;       // the kinds of journal, each with its box
    QPushButton* btnCheckAll = nullptr;  // "Clear All" / "Check All"
    QPushButton* btnReset = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* mnuSource = nullptr;
    // The kinds of journal the list offers, as indexes of TdmGLHistory::Kinds().
    static std::vector<int> ShownKinds();
    // Opens the document behind the current row.
    void mnuSourceClick();
    // Every filter back as it was at the start.
    void btnResetClick();
    void btnCheckAllClick();
    // How a document page is opened (page class, key text); the page registry by default.
    std::function<void(const QString& page, const QString& key)> OpenPage;
    // The columns of the postings grid that follow the company's preferences.
    static constexpr int DepartmentColumn = 8;
    static constexpr int ProjectColumn = 9;

    TdmGLHistory* Module() const { return FModule.get(); }
    // Applies the filter controls and reads the history again.
    void ApplyFilter();
    void RefreshHistory();
    bool AccountCurrency() const;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void Reload();
    void BuildFilters(QWidget* panel);
    void FillCombos();
    void ShowControlsFromModule();
    bool FCheckAll = false;
    bool FFilling = false;

    std::unique_ptr<TdmGLHistory> FModule;
    std::unique_ptr<QAbstractTableModel> FRowsModel;
    std::unique_ptr<QAbstractTableModel> FPeriodsModel;
};
