#pragma once
// The lists of the fixed-asset register: the assets (by type, depreciation method, in use and
// disposed, usage and acquisition dates, intangible and fiscal), with the command that undoes an
// asset's last change while that is still allowed; the asset types with their fiscal type; the
// fiscal asset types with method, life and rate. Each works through its asset module in list
// mode, sorts by a click on a column title, deletes through the module's own rules and prints
// its list report; another user's change marks the list stale until the clerk refreshes.

#include "ui/MasterRecordList.h"
#include "ui/NvListForm.h"

#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TColumn;
class TDataSource;
class TDateEdit;
class TShowPage_Report;
class TdmFixedAsset;

class TfrmFixedAssets : public TfrmList {
    Q_OBJECT
public:
    explicit TfrmFixedAssets(QWidget* owner = nullptr);
    ~TfrmFixedAssets() override;

    TdmFixedAsset* Module() const { return FModule; }
    int CurrentID() const;
    bool Locate(const QString& assetCode);

    QComboBox *cboAssetType = nullptr, *cboDeprMethod = nullptr;
    QCheckBox *chkProceed = nullptr, *chkDisposed = nullptr, *chkUsageDate = nullptr, *chkAcquisitionDate = nullptr;
    TDateEdit *edtUsageFrom = nullptr, *edtUsageTo = nullptr, *edtAcqFrom = nullptr, *edtAcqTo = nullptr;
    QLabel *lblUsageFrom = nullptr, *lblUsageTo = nullptr, *lblAcqFrom = nullptr, *lblAcqTo = nullptr;
    QRadioButton* optIntangible[3] = {};
    QRadioButton* optFiscal[3] = {};
    QPushButton* btnReset = nullptr;
    QAction* DeleteLastEdit1 = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
    void btnDeleteClick() override;
    void btnPrintClick() override;
    void btnRefreshClick() override;
    void popRefreshClick() override;
    void PopupMenuPopup() override;
    void DeleteLastEdit1Click();
    // The undo of the current asset's last change is offered.
    bool CanDeleteLastEdit() const;
    void btnResetClick();
    void ImportFromFileClick();
    // The filter panel's choices handed to the module, which reads the list again.
    void TakeFilter();
    void FillReport(TShowPage_Report& page);

    std::function<bool(const QString& question)> ConfirmDelete;
    std::function<void(const QString& page, int id)> OpenPage;

private:
    void ShowFilter();
    void FillAssetTypes();
    void SortByTitle(TColumn* column);

    TdmFixedAsset* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
    bool FLoading = false;
    QString FBaseCaption;
};

// The asset types with their fiscal type, and the fiscal types with method, life and rate.
class TfrmFATypes : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmFATypes(QWidget* owner, TIBDatabase* database, int userID);
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnPrintClick() override;
};

class TfrmFisFATypes : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmFisFATypes(QWidget* owner, TIBDatabase* database, int userID);
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnPrintClick() override;
};

// The page forms of the fixed-asset lists, by their class names.
void RegisterFixedAssetListForms();
