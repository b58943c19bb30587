#pragma once
// The multi-row selection of labour costs: the clerk ticks any number of the active labour costs
// (table ProjectCost) and the caller's list receives their numbers.

#include "ui/ItemSelectionForm.h"

class TfrmProjectcostSelection : public TfrmDataSelection {
    Q_OBJECT
public:
    TfrmProjectcostSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList);

protected:
    void BuildSQL() override;
};
