#pragma once
// The list of price-analysis categories: the master-record list on their module, printed through
// the category report in the list's order.

#include "ui/MasterRecordList.h"

class TfrmWpaCategories : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmWpaCategories(QWidget* owner, TIBDatabase* database, int userID);

    void btnPrintClick() override;
    // Edit on an empty list makes a new category.
    void btnEditClick() override;
    // Shown sorted by the name, ascending, with "Name" ticked under "Sort by".
    void FormShow(QObject* sender) override;
    // The report's order: the name column as the list sorts it.
    QString ReportOrder() const;
};
