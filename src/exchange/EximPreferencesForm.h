#pragma once
// The export and import preferences dialog: per page (customer, warehouse, department) the mode
// and, when mapped, the grid of the other branches' mappings whose cells take values from their
// drop-down lists only; the two default folders and the exchange password (masked). OK saves and
// closes; a refused save keeps the dialog open with everything as typed.

#include "ui/AnchestorForm.h"
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TIBDatabase;
class TdmEximPref;

class TfrmEximPref : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmEximPref(TIBDatabase* database, QWidget* owner = nullptr);
    ~TfrmEximPref() override;

    TdmEximPref* Module() const { return FModule.get(); }
    QTabWidget* PageControldata = nullptr;
    QRadioButton *rbCustMustExists = nullptr, *rbCustMapped = nullptr, *rbWHMustExists = nullptr, *rbWHMapped = nullptr,
                 *rbDeptNotImported = nullptr, *rbDeptMustExists = nullptr, *rbDeptMapped = nullptr;
    QTableWidget *GridCustomer = nullptr, *GridWarehouse = nullptr, *GridDepartment = nullptr;
    QLineEdit *edtPathExtractData = nullptr, *edtPathImportData = nullptr, *edtPassword = nullptr;
    QPushButton *btnExtractDir = nullptr, *btnImportDir = nullptr, *btnOK = nullptr, *btnCancel = nullptr;

    // Appends an empty mapping row to the grid of the shown page (Insert, or Down on its last row).
    void AddRow();
    // Deletes the current row of the grid of the shown page (Ctrl+Del).
    void DeleteClick();
    void btnOKClick();

protected:
    void FormCreate(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowModes();
    void UpdateGrids();
    QComboBox* Cell(QTableWidget* grid, int row, int column, const QStringList& items, const QList<int>& ids, const QString& current);
    void AddCustomerRow(const QString& branch, const QString& currency, int customerID);
    void FillCustomers(int row);
    void Collect();
    std::unique_ptr<TdmEximPref> FModule;
    TIBDatabase* FDatabase;
    QStringList FBranches, FCurrencies;
};
