#pragma once
// "Set default sales price": the item's five selling-price levels, edited on the item card's
// own record and saved with the item. A level that is not an amount is refused and the dialog
// stays open. Closed by its window's button it keeps what was typed, as OK does.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <array>

class QLineEdit;
class QPushButton;
class TNvFormProperty;
class TdmItem;

class TfrmExtraUnitPrice : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmExtraUnitPrice(QWidget* owner, TdmItem* module);
    // The five levels of prices a caller holds (a grouping's), written back on OK.
    TfrmExtraUnitPrice(QWidget* owner, std::array<Currency, 5>* prices);

    QLineEdit* DBEdit[5] = {};
    QPushButton* btnOK = nullptr;
    TNvFormProperty* FormProperty = nullptr;
    QPushButton* btnCancel = nullptr;

    // Writes the five levels into the item (put into edit); false when a level is refused.
    bool ApplyPrices();

protected:
    // The workstation's large-font and font-name settings.
    void FormCreate(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    // Closed by the window's own button: the levels typed go to the item as "&OK" takes them
    // (a level that is no amount keeps the dialog open); Cancel and Esc take nothing.
    void FormCloseQuery(QObject* sender, bool& canClose) override;

private:
    void BuildControls(const std::array<Currency, 5>& values);
    TdmItem* FModule = nullptr;
    std::array<Currency, 5>* FPrices = nullptr;
};
