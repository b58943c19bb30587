#pragma once
// The list of salesmen: every salesman or only the active or the suspended ones, sorted by a
// title or the "Sort by" menu, New / Edit through the salesman card, Delete of a salesman that
// nothing names (through the salesman module, which checks his documents and customers), the
// salesman mailed, and the printed salesman list with the list's filter and order. Another
// user's change marks the list stale until it is refreshed.

#include "ui/NvListForm.h"

#include "data/IBCustomDataSet.h"

#include <memory>

class QAction;
class QGroupBox;
class QRadioButton;
class TIBDatabase;
class TdmSalesman;

class TfrmSalesmen : public TfrmList {
    Q_OBJECT
public:
    TfrmSalesmen(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmSalesmen() override;

    TdmSalesman* Module() const { return FModule; }
    TIBDataSet tblSalesman;

    QGroupBox* grpSuspended = nullptr;
    QRadioButton* optSuspendedYes = nullptr;
    QRadioButton* optSuspendedNo = nullptr;
    QRadioButton* optSuspendedAll = nullptr;
    QAction* Email1 = nullptr;

    // 0 active salesmen only, 1 suspended ones only, 2 all.
    int SuspendedFilter() const { return FSuspended; }
    void SetSuspendedFilter(int suspended);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void DBGridKeyPress(QObject* sender, QChar& key) override;
    void Email1Click();

private:
    // Reads the list again with the filter line and the grid's order line, on the row it was.
    void ReopenList();
    void UpdateEmailItem();

    TdmSalesman* FModule;
    TIBDatabase* FDatabase;
    std::unique_ptr<TDataSource> FSource;
    int FSuspended = 0;
};

void RegisterSalesmenListForm();
