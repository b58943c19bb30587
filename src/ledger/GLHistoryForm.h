#pragma once
// The account history window: every posting of the chosen account (or of all accounts) in
// date order with its source document, debit, credit and running balance, and the same
// postings summed per ledger period, in the home currency or in the account's own currency.
// The account, the date range and the currency are chosen at the top; "&Refresh" reads again
// and keeps the row the user was on, as does every posting saved meanwhile. The department and
// project columns are shown when the company uses departments or projects.

#include "ui/AnchestorForm.h"

#include <memory>

class QAbstractTableModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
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

    std::unique_ptr<TdmGLHistory> FModule;
    std::unique_ptr<QAbstractTableModel> FRowsModel;
    std::unique_ptr<QAbstractTableModel> FPeriodsModel;
};
