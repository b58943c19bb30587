#pragma once
// The production request schedule (mode 2) and the material resource schedule (mode 1) windows:
// the date range and Weekly / Monthly in the filter panel, one row per item with a band of
// columns per period, find as typed on the item number.

#include "data/DataSource.h"
#include "ui/NvListForm.h"

#include <memory>

class QProgressBar;
class QRadioButton;
class QStatusBar;
class QGroupBox;
class TDateEdit;
class TIBDatabase;
class TdmProductRequest;

class TfrmProductRequest : public TfrmList {
public:
    TfrmProductRequest(QWidget* owner, TIBDatabase* database, int mode);
    ~TfrmProductRequest() override;

    TdmProductRequest* Module() const { return FModule; }
    TDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr;
    QGroupBox* rgType = nullptr;
    QRadioButton *rbWeekly = nullptr, *rbMonthly = nullptr;
    // The load's progress, stepped once per item list and per document line read.
    QStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBar = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void popRefreshClick() override;
    void edtFindCodeKeyPress(QChar& key) override;

private:
    void BuildColumns();
    void StepProgress();

    int FMode;
    TdmProductRequest* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
};
