#pragma once
// "Modify Report": the date, period or year parameters of a designed layout, edited before the
// preview makes its pages again. The layout keeps them as report variables: OPTIONPARAMDATE says
// which kind (0 a date, 1 a date range, 2 two date ranges, 3 a period, 4 a range of periods,
// 5 a year, 6 a range of years), PARAMDATE1..4 hold quoted month/day/year texts, PARAMMONTH1..2
// and PARAMYEAR1..2 numbers. OK writes the page's values back; Cancel changes nothing.
//
// Main thread only.

#include "ui/AnchestorForm.h"

class QPushButton;
class QSpinBox;
class QStackedWidget;
class TDateEdit;
class TfrxReport;

class TfrmModifyDesignedReport : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmModifyDesignedReport(QWidget* owner, TfrxReport* report);

    // Whether a layout has parameters this dialog edits (the variable OPTIONPARAMDATE holds a kind).
    static bool HasParameters(const TfrxReport& report);
    // The page of the parameter kind; -1 when the kind is none of the seven.
    int ParameterKind() const { return FKind; }
    void StoreParameters();

    QStackedWidget* PageControlParameter = nullptr;
    TDateEdit* DateAsOf = nullptr;
    TDateEdit* DateFrom = nullptr;
    TDateEdit* DateTo = nullptr;
    TDateEdit* DateSelectedFrom = nullptr;
    TDateEdit* DateSelectedTo = nullptr;
    TDateEdit* DateCompareFrom = nullptr;
    TDateEdit* DateCompareTo = nullptr;
    QSpinBox* PeriodMonthAsOf = nullptr;
    QSpinBox* PeriodYearAsof = nullptr;
    QSpinBox* PeriodMonthFrom = nullptr;
    QSpinBox* PeriodYearFrom = nullptr;
    QSpinBox* PeriodMonthTo = nullptr;
    QSpinBox* PeriodYearTo = nullptr;
    QSpinBox* YearAsof = nullptr;
    QSpinBox* YearFrom = nullptr;
    QSpinBox* YearTo = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void ShowParameterPage();
    void AdjustWidth();

    TfrxReport* FReport;
    int FKind = -1;
};
