#pragma once
// "PPh Ps. 23 Information": the income tax article 23 withheld on one paid invoice line of a
// customer receipt or a vendor payment: the tax code (its rate and the amount it gives on the
// line's amount before tax), the kind of income, the slip number, the fiscal rate and the
// withheld amount, which the clerk may type instead of the computed one. The caller hands in the
// line as it stands and takes the line back when the clerk closes with OK.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TLanguageForm;

// One line's withholding as the dialog shows and returns it.
struct TPPh23Line {
    int TaxID = 0;                 // 0: none
    QString Number;
    Currency FiscalRate = Currency(1);
    int IncomeKind = 0;            // 0: none chosen
    Currency Amount;
    Currency AmountBeforeTax;      // the base of the withholding (shown only)
    Currency Rate;                 // of the tax code (shown only)
};

// A tax code the line may withhold.
struct TPPh23Tax {
    int TaxID = 0;
    QString DisplayName;           // name - rate%
    Currency Rate;
};

class TfrmSelectPPh23 : public TAnchestorForm {
    Q_OBJECT
public:
    // fiscalRateEditable: the customer's (vendor's) currency is not the company's.
    TfrmSelectPPh23(QWidget* owner, const std::vector<TPPh23Tax>& taxes, const TPPh23Line& line, bool fiscalRateEditable);
    ~TfrmSelectPPh23() override;

    // The kinds of income (key and name) offered, in their order.
    static const std::vector<std::pair<int, const char*>>& IncomeKinds();

    QComboBox* cboPPH23 = nullptr;
    QComboBox* cboType = nullptr;
    QLineEdit* edtPPHNumber = nullptr;
    QLineEdit* edtFiscalRate = nullptr;
    QLabel* PaymentAmountVal = nullptr;
    QLabel* RateVal = nullptr;
    QLineEdit* PPh23val = nullptr;
    QToolButton* btncalculateTax = nullptr;
    QPushButton* BitBtn1 = nullptr;   // OK
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The line as the clerk left it (valid after OK).
    const TPPh23Line& Line() const { return FLine; }
    // The withheld amount was typed by hand (not computed from the tax code).
    bool AmountTyped() const { return FAmountTyped; }

    void FormShow(QObject* sender) override;

private:
    void TaxChosen();
    void Accept();
    Currency Computed() const;

    std::vector<TPPh23Tax> FTaxes;
    TPPh23Line FLine;
    bool FAmountTyped = false;
};
