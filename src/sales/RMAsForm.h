#pragma once
// The list of RMA claims, with where each stands, filtered by claim date and by standing. New
// and Edit (or Enter, or a double click) open the claim window; Delete asks first and removes
// the claim (refused while an action refers to it), or changes nothing; the find box goes to the
// claim number typed.

#include "ui/DocumentListForm.h"

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class TdmRMAs;

class TfrmRMAs : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmRMAs(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmRMAs() override;

    enum Column { ColRMANo, ColDate, ColItemDescription, ColSerialNumber, ColName, ColStatus, ColCount };
    TdmRMAs& Module() { return *FModule; }
    // Received, Canceled, Repaired, Replaced, Returned.
    std::array<QCheckBox*, 5> StatusBoxes{};
    QLineEdit* edtFindCode = nullptr;

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;

private:
    std::unique_ptr<TdmRMAs> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
};
