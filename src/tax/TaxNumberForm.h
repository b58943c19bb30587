#pragma once
// The windows of the tax invoice number ranges: "Tax Number", one range (its first and last
// number, its fixed text and whether it is the active range), and "Tax Numbers", the list of
// ranges in their order with New, Edit, Delete, Move Up, Move Down, Sort by and Refresh.

#include "ui/MasterRecordForm.h"
#include "ui/MasterRecordList.h"

class QAction;
class TDBCheckBox;
class TdmTaxNumber;

class TfrmTaxNumber : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmTaxNumber(QWidget* owner, TIBDatabase* database, int recordID, int userID);

    QLabel *lblFrom = nullptr, *lblTo = nullptr, *lblFixed = nullptr;
    TDBEdit* edtFromNumber = nullptr;
    TDBEdit* editToNumber = nullptr;
    TDBEdit* editFixedNumber = nullptr;
    TDBCheckBox* cbActive = nullptr;
    TdmTaxNumber* dmTaxNumber() const;
    // A range is asked about on closing only when one of its three numbers holds something: a
    // tick on Active alone is no range and goes without a question.
    void FormCloseQuery(QObject* sender, bool& canClose) override;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
};

class TfrmTaxNumbers : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmTaxNumbers(QWidget* owner, TIBDatabase* database, int userID);

    QAction *popLine = nullptr, *popFrom = nullptr, *popTo = nullptr, *popFixed = nullptr, *popActive = nullptr;
    TdmTaxNumber* dmTaxNumber() const;

    void FormCreate(QObject* sender) override;
    void btnDeleteClick() override;
    // The "Tax Numbers" report in the list's order: that of the ranges, or the sorted column's.
    void btnPrintClick() override;
    QString PrintOrder() const;
    // A "Sort by" item: 1 the order of the ranges (LINE, each choice turning it round), 2 to 5
    // the columns From, To, Fixed and Active as a click on the column's title sorts them.
    void SortBy(int tag);

private:
    void SortByColumn(int column);
};

// The pages "TShowPage_TaxNumber" and "TShowPage_ListTaxNumber" open these windows.
void RegisterTaxForms();
