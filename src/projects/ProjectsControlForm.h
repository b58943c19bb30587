#pragma once
// The quantity and cost control of a contractor project, read only: the project (by its number
// or from the list), what to show (quantities, costs or both) and which rows (material, labour
// cost, other cost); the item or cost on the left, what the budget allows against what was
// requested, ordered, received, invoiced and used, and what remains, on the right. Print opens
// the control report of what is shown.

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;
class TIBDatabase;
class TdmProjectControl;
class TLanguageForm;

class TfrmProjectsControl : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmProjectsControl(QWidget* owner, TIBDatabase* database, int projectID, int userID);
    ~TfrmProjectsControl() override;

    TdmProjectControl& Module() { return *FModule; }

    QWidget* pnlFilter = nullptr;
    QLineEdit* edtMasterNo = nullptr;
    QComboBox* cboProject = nullptr;
    QComboBox* cboShowFilter = nullptr;
    QCheckBox* cbMaterial = nullptr;
    QCheckBox* cbProjectCost = nullptr;
    QCheckBox* cbOtherCost = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QTableWidget* DBGrid = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnFilter = nullptr;
    QPushButton* btnRefresh = nullptr;
    QToolButton* btnPrint = nullptr;
    QAction* actPrintQty = nullptr;
    QAction* actPrintCost = nullptr;
    QAction* actPrintQtyCost = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The right grid's columns, in order.
    enum Column {
        ColQtyRAB, ColCostRAB, ColTotalRAB, ColQtyRequisition, ColQtyPO, ColCostPO, ColTotalPO, ColQtyRI, ColQtyPI, ColCostPI,
        ColTotalPI, ColQtySisa, ColTotalSisa, ColQtyInUsed, ColCostInUsed, ColTotalUsed, ColQtyBalance, ColTotalBalance, Columns
    };

    void Reload();
    void Refresh();
    // The report of what is shown: quantities, costs or both.
    void Print();
    void PrintReport(const QString& reportClass);
    // The column visibility of cboShowFilter's choice (0 quantities, 1 costs, 2 both).
    void ApplyColumnVisibility();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FillProjects();
    void ShowRows();
    // False when the number typed is no project of the list (the box keeps the focus).
    bool ProjectNoTyped();
    void ShowChosenNumber();

    std::unique_ptr<TdmProjectControl> FModule;
    TIBDatabase* FDatabase = nullptr;
    bool FShowQuantity = true;
    bool FShowCost = false;
    bool FGuard = false;
    QString FPlaceholder;
};

void RegisterProjectControlForm();
