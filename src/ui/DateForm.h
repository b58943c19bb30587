#pragma once
// The prompt for a date within a range (MinDate..MaxDate), answered with Yes or No. A date
// outside the range, typed or picked in the calendar, is refused with a message naming the
// bound; the focus stays in the date box and the prompt stays open.

#include "ui/AnchestorForm.h"
#include "rtl/DateTime.h"

class QFrame;
class QLabel;
class QPushButton;
class TDateEdit;
class TLanguageForm;
class TNvFormProperty;

class TDatefrm : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TDatefrm(QWidget* owner = nullptr);
    ~TDatefrm() override;

    QFrame* Bevel1;
    QLabel* Label1;
    TDateEdit* edtDate;
    QPushButton* BtnYes;
    QPushButton* BtnNo;
    TLanguageForm* LanguageForm1;
    TNvFormProperty* FormProperty;

    TDateTime MinDate() const noexcept { return FMinDate; }
    void SetMinDate(TDateTime v) noexcept { FMinDate = v; }
    TDateTime MaxDate() const noexcept { return FMaxDate; }
    void SetMaxDate(TDateTime v) noexcept { FMaxDate = v; }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;
    void FormDestroy(QObject* sender) override;

    // A date picked in the calendar: raises when it is out of range (the date is not taken).
    void edtDateAcceptDate(TDateTime date);
    // Leaving the date box: out of range focuses the box again and raises.
    void edtDateExit();
    // Alt or Enter: the exit check at once. Returns true when the key is consumed.
    bool edtDateKeyDown(int key, Qt::KeyboardModifiers shift);
    // Enter is consumed and the focus moves on. Returns true when the key is consumed.
    bool edtDateKeyPress(QChar key);

    // The range check of a date (raises the refusal).
    void CheckDateInRange(TDateTime date) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDateTime FMinDate;
    TDateTime FMaxDate;
    bool FLanguageReleased = false;
};

// The whole use of the prompt: the application's form named "Datefrm" (or a new one), with the
// range and the date; true with the chosen date when the user answered Yes.
bool AskDateInRange(TDateTime& date, TDateTime minDate, TDateTime maxDate, QWidget* owner = nullptr);
