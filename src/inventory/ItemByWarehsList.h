#pragma once
// "Warehouses" of the item list in a history pop-up: every warehouse with the item's quantity in
// it now, sorted by the quantity at first; a click on a column title sorts by that column (again:
// the other way). Showing another item refills the same window; a row opens nothing.

#include "ui/HistoryPopup.h"

class TIBDatabase;
class TIBTransaction;

class TfrmItemByWareHSList : public THistoryPopup {
    Q_OBJECT
public:
    TfrmItemByWareHSList();

    // The quantities of the item by warehouse as of now, read in the caller's transaction, in
    // the one window.
    static TfrmItemByWareHSList* ShowItem(TIBDatabase* database, TIBTransaction* transaction, const QString& itemNo);
    // Reads the rows again sorted by the column (0 the warehouse, 1 the quantity).
    void SortByColumn(int column);
    int SortColumn() const { return FSortColumn; }
    bool SortDescending() const { return FDescending; }

protected:
    QString PageOfRow(int) override { return QString(); }

private:
    void Reload();
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    QString FItemNo;
    int FSortColumn = 1;
    bool FDescending = false;
};
