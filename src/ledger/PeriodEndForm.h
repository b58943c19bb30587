#pragma once
// "Period End": the clerk picks a month and a year, reviews or edits the exchange rate of every
// currency for that month, and closes the month with OK. The last closed month is shown; a
// progress bar follows the run. In cut-off mode the month is fixed by the caller, who receives
// the rates back.

#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QWidget;
class TDataSource;
class TIBDatabase;
class TNvDBGrid;
class TPEHistory;
class TdmPeriodEnd;
struct TDLLData;

class TfrmPeriodEnd : public TAnchestorForm {
    Q_OBJECT
public:
    // periods: none, or the first line "month;year" fixing the period (cut-off mode).
    TfrmPeriodEnd(QWidget* owner, TIBDatabase* database, int userID, const QStringList* periods = nullptr);
    ~TfrmPeriodEnd() override;

    QWidget* PnlPeriod = nullptr;
    QWidget* PnlCurrency = nullptr;
    QWidget* PnlControl = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* editYear = nullptr;
    QSpinBox* UpDownYear = nullptr;
    QLabel* lblLastPE = nullptr;
    QLabel* lblLastPeriodEnd = nullptr;
    TNvDBGrid* DBGrid = nullptr;
    QProgressBar* pbPE = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    TdmPeriodEnd* Module() const { return FModule.get(); }
    // The rate lines "CURRENCYID;EXCHANGERATE" gathered by OK in cut-off mode.
    const QStringList& RateLines() const { return FRateLines; }

    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReloadRates();
    // The year as typed, two digits widened; refuses 1950 and before.
    int NormalisedYear();
    void GridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void btnOKClick();

    std::unique_ptr<TdmPeriodEnd> FModule;
    std::unique_ptr<TPEHistory> FHistory;
    std::unique_ptr<TDataSource> FSource;
    QStringList FRateLines;
    bool FCutOff = false;
    int FFixedMonth = 0;
    int FFixedYear = 0;
    bool FLoading = false;
    int FShownMonth = 0;
    int FShownYear = 0;
};

// Shows the window modally; with periods, the period is fixed and the list is replaced by the
// rate lines. The modal result (mrOk: the period end ran).
int ShowPeriodEnd(TIBDatabase* database, int userID, QStringList* periods);
// The module entry: command 46 shows the window for the record's company and user.
int ExecutePeriodEndModule(int command, TDLLData& data);
