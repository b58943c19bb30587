#pragma once
// "Addtional Unit": the item's second and third units and their ratios to the first, edited on
// the item card's own record and saved with the item. A row reads: unit = ratio X first unit.
// "&OK", and any other way of closing the dialog, first checks the rows: a unit without its
// ratio, a ratio without its unit, a ratio of 0 or 1, or a third unit without a second is
// refused with the edit to mend focused, and the dialog stays open.

#include "ui/AnchestorForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TNvFormProperty;
class TdmItem;

class TfrmExtraUnit : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmExtraUnit(QWidget* owner, TdmItem* module);

    QLabel* lblUnit2 = nullptr;
    QLabel* lblUnit3 = nullptr;
    QLineEdit* editUnit2 = nullptr;
    QLineEdit* editRatioUnit2 = nullptr;
    QLabel* lblRefUnit2 = nullptr;
    QLineEdit* editUnit3 = nullptr;
    QLineEdit* editRatioUnit3 = nullptr;
    QLabel* lblRefUnit3 = nullptr;
    QPushButton* btnOK = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    // The unit check; raises the first refusal with its edit focused.
    void CheckUnits();
    // The check, then the units and ratios written into the item (put into edit).
    void ApplyUnits();
    // "&OK": true when the units were taken.
    bool btnOKClick();

protected:
    // The workstation's large-font and font-name settings.
    void FormCreate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;

private:
    TdmItem* FModule;
    bool FApplied = false;
};
