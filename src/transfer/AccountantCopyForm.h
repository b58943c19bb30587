#pragma once
// The accountant's copy wizard: what the copy is for, how the work is shared between the
// company and its accountant, then the dividing period and the copy's file name; "Create Copy"
// has the copy made and shows, once, the password the accountant signs in with.

#include "ui/AnchestorForm.h"
#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class TIBDatabase;
class TdmCreateAccountantCopy;

class TfrmCreateAccountantCopy : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmCreateAccountantCopy(TIBDatabase* database, QWidget* owner = nullptr);
    ~TfrmCreateAccountantCopy() override;

    TdmCreateAccountantCopy* Module() const { return FModule.get(); }
    QStackedWidget* PageControl = nullptr;
    QWidget *TabOverview = nullptr, *TabWork = nullptr, *TabDivPeriod = nullptr;
    QSpinBox *PeriodMonthAsOf = nullptr, *PeriodYearAsof = nullptr;
    QLineEdit* edtFielname = nullptr;
    QProgressBar* ProgressAnimator = nullptr;
    QPushButton *btnPrev = nullptr, *btnNext = nullptr, *btnCopyFile = nullptr, *btnCancel = nullptr;

    void btnNextClick();
    void btnPrevClick();
    void btnCopyFileClick();
    // Refuses a name with a character no file name may hold.
    void edtFielnameExit();

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowButtons();
    std::unique_ptr<TdmCreateAccountantCopy> FModule;
    TIBDatabase* FDatabase;
};

void RegisterAccountantCopyForm();
