#pragma once
// "Inventory part history": the movements of one item between two dates with the quantity
// before the first and after the last. The item is typed by number; a number that is not an
// item opens the item search with what was typed.

#include "ui/AnchestorForm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TDMHistItem;
class TIBDatabase;
class TNvDBGrid;

class TfrmHistItem : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmHistItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID);
    ~TfrmHistItem() override;

    QLineEdit* edtItemNo = nullptr;
    QLabel* lblItemDescription = nullptr;
    QLineEdit* edtStartDate = nullptr;
    QLineEdit* edtEndDate = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnPrint = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QLabel* txtOpeningQty = nullptr;
    QLabel* txtEndingQty = nullptr;

    TDMHistItem* Module() const { return FModule.get(); }
    // Takes the item typed (searching for it when it is no item) and the dates, and reopens.
    void ApplyFilter();
    // Previews the item history list of the shown item between the shown dates.
    void PrintHistory();

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    void ShowTotals();
    QString ChooseItem(const QString& typed);
    std::unique_ptr<TDMHistItem> FModule;
    std::unique_ptr<TDataSource> FSource;
    TIBDatabase* FDatabase;
    bool FLoading = false;
};
