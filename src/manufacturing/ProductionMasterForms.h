#pragma once
// The card windows of the production masters: conversion costs (with the account they are
// charged to and, for a user who may see it, the default standard cost per hour), persons in
// charge and production departments.

#include "manufacturing/ManufactureMasterForm.h"

#include <QtCore/QString>

class QCheckBox;
class QLineEdit;
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TdmConvertionCost;
class TdmPersonInCharge;
class TdmProdDepartment;

class TfrmConvertionCost : public TfrmManufactureMaster {
    Q_OBJECT
public:
    TfrmConvertionCost(QWidget* owner, int userID, int recordID, HWND notifyWindow = 0, int notifyMessage = 0);

    QLabel* lblExpenseNo = nullptr;
    QLineEdit* edtExpenseNo = nullptr;
    QLabel* lblDescription = nullptr;
    TDBEdit* edtDescription = nullptr;
    QLabel* lblAccount = nullptr;
    TDBEdit* edtAccount = nullptr;
    TDBLookupComboBox* cboAccount = nullptr;
    QLabel* lblStdCost = nullptr;
    TDBEdit* edtStdCost = nullptr;
    TDBCheckBox* chkSuspended = nullptr;
    TdmConvertionCost* dmConvertionCost() const;

protected:
    std::unique_ptr<TManufactureMasterDM> CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildControls() override;
    QWidget* FirstControl() const override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The number and the description are required.
    void UpdateEditColors() override;

private:
    void NewAccount();
    QString FNewAccountBuffer;
    std::unique_ptr<TDataSource> FAccountSource;
};

class TfrmInCharge : public TfrmManufactureMaster {
    Q_OBJECT
public:
    TfrmInCharge(QWidget* owner, int userID, int recordID, HWND notifyWindow = 0, int notifyMessage = 0);

    QLabel* lblChargeNo = nullptr;
    QLineEdit* editChargeNo = nullptr;
    QLabel* lblName = nullptr;
    TDBEdit* edtName = nullptr;
    QLabel* lblJobTitle = nullptr;
    TDBEdit* edtJobTitle = nullptr;

protected:
    std::unique_ptr<TManufactureMasterDM> CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildControls() override;
    QWidget* FirstControl() const override;
    // The number and the name are required.
    void UpdateEditColors() override;
};

class TfrmProdDepartment : public TfrmManufactureMaster {
    Q_OBJECT
public:
    TfrmProdDepartment(QWidget* owner, int userID, int recordID, HWND notifyWindow = 0, int notifyMessage = 0);

    QLabel* lblName = nullptr;
    TDBEdit* edtName = nullptr;
    QLabel* lblDescription = nullptr;
    TDBMemo* memDescription = nullptr;

protected:
    std::unique_ptr<TManufactureMasterDM> CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildControls() override;
    QWidget* FirstControl() const override;
    // The name is required.
    void UpdateEditColors() override;
    // A new department whose name is still empty closes without asking.
    bool WorthAsking() const override;
};

class TfrmBOMCategory : public TfrmManufactureMaster {
    Q_OBJECT
public:
    TfrmBOMCategory(QWidget* owner, int userID, int recordID, HWND notifyWindow = 0, int notifyMessage = 0);

    QLabel* lblName = nullptr;
    TDBEdit* edtName = nullptr;

    // A window of its own (not a tab) stands at the top left of the main window.
    void FormShow(QObject* sender) override;

protected:
    std::unique_ptr<TManufactureMasterDM> CreateModule(const TDMPrerequisite& prerequisite) override;
    void BuildControls() override;
    QWidget* FirstControl() const override;
    // A new category whose name is still empty closes without asking.
    bool WorthAsking() const override;
};

// The page forms of the manufacturing windows, by their class names.
void RegisterManufactureForms();
