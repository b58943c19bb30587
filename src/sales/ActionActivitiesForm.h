#pragma once
// The list of RMA actions, filtered by entry date. New and Edit (or Enter, or a double click)
// open the action window; Delete asks first and removes the action with its components and
// stock adjustments, or changes nothing; the find boxes go to the action or claim number typed.

#include "ui/DocumentListForm.h"

#include <memory>

class QLineEdit;
class TdmActionActivities;

class TfrmActionActivites : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmActionActivites(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmActionActivites() override;

    enum Column { ColActivityNo, ColDate, ColRMANo, ColItemNo, ColTechnician, ColCount };
    TdmActionActivities& Module() { return *FModule; }
    QLineEdit* edtFindCode = nullptr;   // by action number
    QLineEdit* edtFindDesc = nullptr;   // by claim number

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmActionActivities> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
};
