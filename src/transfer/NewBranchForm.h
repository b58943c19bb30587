#pragma once
// "Create New Branch": the file name of the new branch's company file (beside the company's),
// whether customers and vendors go with the master data, and "Create". The window says whether
// the branch was made, and why not when it was not.

#include "ui/AnchestorForm.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TIBDatabase;
class TNewBranchFile;

class TfrmExportNewBranch : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmExportNewBranch(TIBDatabase* database, QWidget* owner = nullptr);
    ~TfrmExportNewBranch() override;

    QLineEdit* edtFileName = nullptr;
    QCheckBox *cbImportCustomer = nullptr, *cbImportVendor = nullptr;
    QProgressBar* BranchProgressBar = nullptr;
    QPushButton *btnExport = nullptr, *BitBtn1 = nullptr;
    // Lets a test see the branch file made half-way (its steps, its mover).
    std::function<void(TNewBranchFile&)> OnPrepare;

    void btnExportClick();
    void edtFileNameExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TIBDatabase* FDatabase;
};

void RegisterNewBranchForm();
