/*
 * Asks for one date and lets it through only when it lies between FMinDate and FMaxDate. The
 * calendar pick, the Yes button, Alt or Enter in the date box and the focus leaving the box all
 * end in CheckDateInRange, which refuses by throwing. RunGuarded catches the refusal around the
 * button and event handlers and returns false, which is how they know to stop. AskDateInRange runs
 * the whole cycle: it sets the range and the date before showing the form, reads the date back
 * after Yes and then deletes the form.
 */
#include "ui/DateForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace DateFormDetail {

// Text of a bound for the refusal messages, day without a leading zero and year in full, such as
// "5 Mar 2024".
QString RangeDateText(TDateTime date)
{
    return FormatDateTime(QStringLiteral("d mmm yyyy"), date);
}

} // namespace DateFormDetail

TDatefrm::TDatefrm(QWidget* owner)
    : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("Datefrm"));
    setWindowTitle(QStringLiteral("Date Form"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The size is fixed because the controls below stand at absolute positions and would not
    // follow a resize.
    setFixedSize(250, 112);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 234, 60);

    Label1 = new QLabel(QStringLiteral(" Change Date"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(16, 14);
    Label1->adjustSize();

    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    edtDate->setGeometry(16, 36, 121, 21);
    edtDate->SetYearDigits(TYearDigits::dyFour);
    // Ctrl+Enter belongs to the date box itself, which is why edtDateKeyDown leaves Enter with
    // Ctrl out of its exit check.
    edtDate->SetClickKey(QKeySequence(Qt::CTRL | Qt::Key_Return));
    // A date picked in the calendar passes the range check first; a refusal raises its message.
    edtDate->OnAcceptDate = [this](TDateEdit*, TDateTime& date, bool&) { edtDateAcceptDate(date); };
    edtDate->installEventFilter(this);

    BtnYes = new QPushButton(QStringLiteral("&Yes"), this);
    BtnYes->setObjectName(QStringLiteral("BtnYes"));
    BtnYes->setGeometry(86, 78, 75, 25);
    connect(BtnYes, &QPushButton::clicked, this, [this] {
        // Yes takes the date only within the range; a refused date keeps the prompt open.
        const bool ok = RunGuarded([&] { edtDateExit(); });
        if (ok)
            SetModalResult(mrYes);
    });

    BtnNo = new QPushButton(QStringLiteral("&No"), this);
    BtnNo->setObjectName(QStringLiteral("BtnNo"));
    BtnNo->setGeometry(167, 78, 75, 25);
    BtnNo->setIcon(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogNoButton));
    connect(BtnNo, &QPushButton::clicked, this, [this] { SetModalResult(mrNo); });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
}

TDatefrm::~TDatefrm()
{
    // FormDestroy may have released the language already; the flag keeps it from being released
    // twice. LanguageForm1 still exists here, since Qt deletes child objects only after this body
    // has run.
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
}

void TDatefrm::FormCreate(QObject* /*sender*/)
{
    LoadColorScheme();
    ApplySkin();
    SetHelpFileName(QString());
    // Font first, then the language's texts, then the label's size: the width measured last
    // depends on both.
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LanguageForm1->LoadLanguage();
    // The caption as long as the language's own (" Tanggal Perubahan" is longer than the
    // English one).
    Label1->adjustSize();
}

void TDatefrm::FormShow(QObject* /*sender*/)
{
    // Centred on the main window (on the screen while there is none).
    QRect area;
    if (const QWidget* main = GetMainWindow())
        area = main->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    // With neither a main window nor a screen the rectangle stays invalid and the form is not
    // moved. For a main window of 1000 x 700 at 0,0 the centre is 499,349, so this 250 x 112 form
    // goes to 374,293.
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
}

void TDatefrm::FormActivate(QObject* /*sender*/)
{
    RefreshColors(this);
}

void TDatefrm::FormDestroy(QObject* /*sender*/)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
}

// Both bounds belong to the range: a date equal to FMinDate or FMaxDate passes. The message takes
// its field name from Label1, so it follows the loaded language.
void TDatefrm::CheckDateInRange(TDateTime date) const
{
    if (date < FMinDate)
        throw Exception(Format(ProjectResourceString::STR_ERREXPDATE2.Text(),
                               {Label1->text(), DateFormDetail::RangeDateText(FMinDate)}));
    if (date > FMaxDate)
        throw Exception(Format(ProjectResourceString::STR_ERREXPDATE1.Text(),
                               {Label1->text(), DateFormDetail::RangeDateText(FMaxDate)}));
}

void TDatefrm::edtDateAcceptDate(TDateTime date)
{
    CheckDateInRange(date);
}

// The focus returns to the box before the exception goes on, so the caller's guard finds the clerk
// already back at the date to correct. The rethrow is needed: it is what makes RunGuarded report
// false and keeps Yes from closing the prompt.
void TDatefrm::edtDateExit()
{
    try {
        CheckDateInRange(edtDate->Date());
    } catch (...) {
        edtDate->show();
        edtDate->setFocus();
        throw;
    }
}

bool TDatefrm::edtDateKeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Return and the keypad's Enter count alike. Alt is checked as soon as it goes down, before
    // the letter of a button's shortcut such as Alt+Y can follow.
    const bool enter = (key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier);
    if (key == Qt::Key_Alt || enter)
        edtDateExit();
    return false;
}

bool TDatefrm::edtDateKeyPress(QChar key)
{
    // Qt gives Enter the text "\r". Other characters are left to the date box.
    if (key != QChar(u'\r'))
        return false;
    SelectNextControl(this, true);
    return true;
}

bool TDatefrm::eventFilter(QObject* watched, QEvent* event)
{
    // The base form sees each event first; what it consumes never reaches the date handling.
    if (TAnchestorForm::eventFilter(watched, event))
        return true;
    if (watched != edtDate)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        bool consumed = false;
        // A refused date keeps the key from going further.
        if (!RunGuarded([&] { consumed = edtDateKeyDown(k->key(), k->modifiers()); }))
            return true;
        if (consumed)
            return true;
        // Second stage of the same key press, reached only when the exit check did not refuse.
        // Keys without text, such as the arrows, are skipped because at(0) needs at least one
        // character.
        if (!(k->modifiers() & Qt::ControlModifier) && !k->text().isEmpty())
            RunGuarded([&] { consumed = edtDateKeyPress(k->text().at(0)); });
        return consumed;
    }
    if (event->type() == QEvent::FocusOut) {
        // The calendar taking the focus is no exit, nor is No, which takes no date. Leaving
        // means the focus moving to another control of this prompt: a message box (the range
        // message itself among them) or another window taking the focus is none.
        if (edtDate->PopupVisible() || !isVisible())
            return false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // When Qt delivers FocusOut, focusWidget() already names the control taking over, so it
        // tells where the focus is going.
        const QWidget* next = QApplication::focusWidget();
        if (!next || next->window() != this || next == BtnNo)
            return false;
        RunGuarded([&] { edtDateExit(); });
    }
    return false;
}

// Changes date only when the answer is Yes; otherwise the caller's value stays as it was. The form
// is deleted at the end even when it was found rather than created here.
bool AskDateInRange(TDateTime& date, TDateTime minDate, TDateTime maxDate, QWidget* owner)
{
    QPointer<TDatefrm> form;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (auto* found = qobject_cast<TDatefrm*>(w); found && found->objectName() == QLatin1String("Datefrm")) {
            form = found;
            break;
        }
    }
    if (!form)
        form = CreateForm<TDatefrm>(owner);
    // A form found above may still hold an earlier range, so both bounds are replaced before the
    // date is set and the prompt opens.
    form->SetMinDate(minDate);
    form->SetMaxDate(maxDate);
    form->edtDate->SetDate(date);
    const bool yes = form->ShowModal() == mrYes;
    // The date must be read before the delete below, which takes edtDate with it.
    if (yes)
        date = form->edtDate->Date();
    delete form.data();
    return yes;
}
