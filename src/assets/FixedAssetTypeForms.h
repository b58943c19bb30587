#pragma once
// The cards of a fixed-asset type and of a fiscal fixed-asset type. A type names its fiscal
// type, whose method, life and rate the card shows; "<New Fiscal Asset>" in the fiscal list
// opens a new fiscal type's card and takes the type saved there. A fiscal type has its method,
// its life in years and the rate computed from the two. OK saves and tells the window that
// opened the card the saved key (Cancel, or closing without saving, tells it -1).

#include "ui/MasterRecordForm.h"

#include "vcl/Messages.h"

class QLineEdit;
class TDBEdit;
class TDBLookupComboBox;
class TdmFixAssetType;
class TdmFisFAType;

class TfrmFAType : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmFAType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);
    ~TfrmFAType() override;

    TDBEdit* edtFAType = nullptr;
    TDBLookupComboBox* cboFisFAType = nullptr;
    QLineEdit* edtFisMethod = nullptr;
    QLineEdit* edtFisLife = nullptr;
    QLineEdit* edtFisRate = nullptr;
    TdmFixAssetType* dmFixAssetType() const;

    // The message a new fiscal type's card answers with.
    static constexpr unsigned NewFiscalTypeMessage = 3101;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFiscalType();
    std::unique_ptr<TDataSource> FLookUp;
};

class TfrmFisFAType : public TfrmMasterRecord {
    Q_OBJECT
public:
    TfrmFisFAType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID);
    ~TfrmFisFAType() override;

    TDBEdit* edtFisType = nullptr;
    TDBLookupComboBox* cboDepMethod = nullptr;
    TDBEdit* edtEstLife = nullptr;
    TDBEdit* edtRate = nullptr;
    TdmFisFAType* dmFisFAType() const;

protected:
    TMasterRecordDM* CreateModule() override;
    void BuildControls() override;
    QString NewCaption() const override;
    QString CaptionText() const override;
    QWidget* FirstControl() const override;
    void NotifyOwnerOnClose(bool savedByOK) override;

private:
    std::unique_ptr<TDataSource> FMethods;
};

// Opens the page for a new record whose card answers the caller with message and the saved key.
void ShowNewRecordPage(const QString& page, HWND caller, unsigned message);

// The fixed-asset windows, opened by the pages under their form class names.
void RegisterFixedAssetForms();
