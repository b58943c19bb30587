#pragma once
// The functions of the program that printed business forms (invoices, orders, vouchers) call
// in their expressions: amounts in words, pieces of a "|"-separated text, discount formulas,
// standard costs of items, bills of materials and conversions, tax rounding by the company's
// rounding options, month texts and the letters and digits of a text. Registered once when
// the program starts, so every report knows them in preview, printing and export.

#include "core/AmountInWords.h"
#include "report/ReportFunctionLibrary.h"

class TNVRFunctionLibrary : public TfrxFunctionLibrary {
public:
    // The function numbers: the position of each name in FunctionNames().
    enum TFunction {
        fnSayIt,
        fnGetToken,
        fnCalcPercent,
        fnGetItemStandardCost,
        fnGetConvStandardCost,
        fnPembulatanTax,
        fnGetStrMonth,
        fnGetAlphaNumeric,
    };

    TNVRFunctionLibrary();
    ~TNVRFunctionLibrary() override;

    QStringList FunctionNames() const override { return FList; }
    // The result starts as 0; a number beyond the list leaves it so.
    QVariant CallFunction(int index, const QStringList& argumentTexts, const TEvaluator& evaluate) override;

private:
    QStringList FList;
    std::unique_ptr<TNvFuncLib> FFuncLib;
};

// The letters "A".."Z", "a".."z" and digits "0".."9" of a text, in their order.
QString GetAlphaNumeric(const QString& text);
// Adds the library to the report engine once (the program's start and the tests' set-up).
void RegisterPrintedFormFunctions();
// Removes it again (shutdown).
void UnregisterPrintedFormFunctions();
