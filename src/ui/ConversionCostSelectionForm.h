#pragma once
// The multi-row selection of conversion costs: the clerk ticks any number of the conversion costs
// that are not suspended (table ProdExpense) and the caller's list receives their numbers.

#include "ui/ItemSelectionForm.h"

class TfrmConversionCostSelection : public TfrmDataSelection {
    Q_OBJECT
public:
    TfrmConversionCostSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

protected:
    void BuildSQL() override;
};

// The multi-row selection of the items a product standard cost is kept for: inventory parts
// (not groups, not suspended) of every inventory group; the caller's list receives their numbers.
class TfrmItemProdSelection : public TfrmDataSelection {
    Q_OBJECT
public:
    TfrmItemProdSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

protected:
    void BuildSQL() override;
};
