#pragma once
// "Items By Warehouses": the inventory parts with one quantity column per ticked warehouse. The
// filter panel holds the warehouse check list (the first 51 ticked when it is filled), "Select
// All"/"Deselect All", "Auto Show WH" (the grid follows every tick) and "Show Selected WH", the
// category, the parent item whose subtree is shown, "Show Quantity on Parent" and the kind of
// quantity. The ticks are kept per company in the user's settings file. Postings of other users
// (transfers and the other documents that move stock) refresh the grid through the database's
// events, and a warehouse added or changed reads the warehouse list again.

#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QTableWidget;
class TDMItemByWH;
class TIBDatabase;
class TLanguageForm;

class TfrmItemByWarehs : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmItemByWarehs(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmItemByWarehs() override;

    static constexpr int ShownMaximum = 50;

    QListWidget* CkListWH = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnShowSelected = nullptr;
    QCheckBox* chkAutoShow = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboParentItem = nullptr;
    QCheckBox* chkQtyOnParent = nullptr;
    QComboBox* cbQtyType = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    QTableWidget* DBGrid = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    TDMItemByWH& Module() { return *FModule; }
    // Collects the ticked warehouses and builds the grid.
    void ShowWarehouses();
    // Prints the items as the grid shows them (the ticked warehouses, the filter, the kind of
    // quantity), previewed.
    void PrintItems();
    // The settings file of the ticks (in the user's folder).
    QString SettingsFile() const;

protected:
    void FormShow(QObject* sender) override;

private:
    void FillWarehouses();
    void FillGrid();
    void TicksChanged();
    void LoadTicks();
    void SaveTicks();

    std::unique_ptr<TDMItemByWH> FModule;
    TIBDatabase* FDatabase;
    bool FFilling = false;
    bool FFirstShow = true;
};
