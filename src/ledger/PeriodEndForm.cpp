/*
 * Runs the window in which a month is closed. The period controls feed ReloadRates, which has the
 * data module load that month's rates into a memory table, and the grid edits the table directly
 * through a data source. FShownMonth and FShownYear record which month the table holds, and
 * FLoading silences the period controls' signals while code sets their values. OK posts a pending
 * edit, makes sure the table matches the chosen period, copies the rates to the history object and
 * starts the module's run. The history works in the module's transaction, so the module must be
 * built before it and destroyed after it.
 */
#include "ledger/PeriodEndForm.h"

#include "core/UtilityPeriod.h"
#include "data/DataSource.h"
#include "dbadmin/DataFileModule.h"
#include "fb/IBDatabase.h"
#include "ledger/PEHistUnit.h"
#include "ledger/PeriodEndDM.h"
#include "ledger/PeriodEndText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

constexpr int PeriodBarHeight = 41;
constexpr int ControlPanelHeight = 60;
constexpr int CurrencyPanelHeight = 168;
constexpr int TallCurrencyPanelHeight = 230;
constexpr int FormWidth = 540;

// The hourglass for the life of the object.
struct TWaitCursor {
    // Qt stacks override cursors, so each object must push and pop once. The destructor pops on an
    // early return or an exception too, and nested objects stay balanced as long as none is
    // copied.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmPeriodEnd::TfrmPeriodEnd(QWidget* owner, TIBDatabase* database, int userID, const QStringList* periods)
    : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmPeriodEnd"));
    SetCaption(QStringLiteral("Period End"));
    SetHelpContext(57000);
    SetKeyPreview(true);
    // Only the first string is read: "3;2024" fixes March 2024. A missing or non-numeric part
    // becomes 0, and month 0 leaves cboPeriod without a selection, which ReloadRates refuses. An
    // empty list opens the window in free mode.
    if (periods && !periods->isEmpty()) {
        const QStringList parts = periods->first().split(QLatin1Char(';'));
        FCutOff = true;
        FFixedMonth = parts.value(0).trimmed().toInt();
        FFixedYear = parts.value(1).trimmed().toInt();
    }

    PnlPeriod = new QWidget(this);
    PnlPeriod->setObjectName(QStringLiteral("PnlPeriod"));
    Label1 = new QLabel(QStringLiteral("Period"), PnlPeriod);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(12, 11, 60, 20);
    cboPeriod = new QComboBox(PnlPeriod);
    cboPeriod->setObjectName(QStringLiteral("cboPeriod"));
    cboPeriod->setGeometry(76, 9, 150, 23);
    Label2 = new QLabel(QStringLiteral("Year"), PnlPeriod);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(bold);
    Label2->setGeometry(250, 11, 50, 20);
    editYear = new QLineEdit(QStringLiteral("1990"), PnlPeriod);
    editYear->setObjectName(QStringLiteral("editYear"));
    editYear->setMaxLength(4);
    editYear->setGeometry(304, 9, 60, 23);
    // Only the arrows of this spin box are meant to show, hence the width of 20; the year is typed
    // in editYear. Without a focus policy, a click on an arrow leaves the focus where it was.
    UpDownYear = new QSpinBox(PnlPeriod);
    UpDownYear->setObjectName(QStringLiteral("UpDownYear"));
    UpDownYear->setRange(1950, 9000);
    UpDownYear->setGroupSeparatorShown(false);
    UpDownYear->setValue(1990);
    UpDownYear->setGeometry(366, 9, 20, 23);
    UpDownYear->setFocusPolicy(Qt::NoFocus);
    UpDownYear->setButtonSymbols(QAbstractSpinBox::UpDownArrows);

    PnlCurrency = new QWidget(this);
    PnlCurrency->setObjectName(QStringLiteral("PnlCurrency"));
    lblLastPE = new QLabel(QStringLiteral("Last Period End:"), PnlCurrency);
    lblLastPE->setObjectName(QStringLiteral("lblLastPE"));
    lblLastPE->setGeometry(12, 6, 150, 20);
    lblLastPeriodEnd = new QLabel(PnlCurrency);
    lblLastPeriodEnd->setObjectName(QStringLiteral("lblLastPeriodEnd"));
    lblLastPeriodEnd->setFont(bold);
    lblLastPeriodEnd->setGeometry(164, 6, FormWidth - 176, 20);
    DBGrid = new TNvDBGrid;
    DBGrid->setParent(PnlCurrency);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));

    PnlControl = new QWidget(this);
    PnlControl->setObjectName(QStringLiteral("PnlControl"));
    pbPE = new QProgressBar(PnlControl);
    pbPE->setObjectName(QStringLiteral("pbPE"));
    pbPE->setTextVisible(false);
    pbPE->setValue(0);
    btnOK = new QPushButton(QStringLiteral("&OK"), PnlControl);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), PnlControl);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    // A click on a button leaves the focus where it is: a rate still being typed is taken (or
    // refused, once) by the button's own work, not first by the grid losing the focus.
    btnOK->setFocusPolicy(Qt::TabFocus);
    btnCancel->setFocusPolicy(Qt::TabFocus);
    btnCancel->setProperty("Cancel", true);

    // FormCreate: the module in its own transaction, its questions as confirmation boxes.
    FModule = std::make_unique<TdmPeriodEnd>(nullptr, nullptr, userID, database);
    FModule->OnMsgContinuePE = [](QObject*, const QString& message, bool& go) {
        go = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    FModule->AttachDatabase();
    FSource = std::make_unique<TDataSource>(&FModule->tblCurrency);
    // Without dgTabs, Tab leaves the grid instead of walking through its cells. Enter does the
    // walking, in GridKeyDown.
    TDBGridOptions options = DBGrid->Options();
    options &= ~TDBGridOptions(dgTabs);
    DBGrid->SetOptions(options);
    DBGrid->SetDataSource(FSource.get());
    DBGrid->Columns().Clear();
    TColumn* name = DBGrid->Columns().Add();
    name->SetFieldName(QStringLiteral("CURRENCYNAME"));
    name->Title().SetCaption(QStringLiteral("Currency Name"));
    name->SetReadOnly(true);
    name->SetWidth(379);
    name->SetColor(TColor(0xE0E0E0));
    TColumn* rate = DBGrid->Columns().Add();
    rate->SetFieldName(QStringLiteral("EXCHANGERATE"));
    rate->Title().SetCaption(QStringLiteral("Exchange Rate"));
    rate->SetWidth(120);
    DBGrid->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) { GridKeyDown(key, Qt::KeyboardModifiers(shift)); };
    // Clearing the key drops the character. Tab is let through before the currency is tested, so
    // leaving the default currency's row is not refused. For that currency the key is cleared
    // before the throw, so the character is gone whatever handles the exception.
    DBGrid->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (DBGrid->SelectedIndex() == 0) {
            key = QChar();
            return;
        }
        if (key == QChar(16) || key == QChar('\t'))
            return;
        if (FModule->tblCurrency.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == FModule->DefaultCurrencyID()) {
            key = QChar();
            throw Exception(PeriodEndText::CANNOT_CHANGE_DEFAULT.Text());
        }
    };
    // The key handler stops typing in the name column; this keeps an editor from opening there at
    // all.
    DBGrid->OnShowEditor = [this](TDBGrid*, TField* field, bool& allow) {
        if (field && field->FieldName().compare(QStringLiteral("CURRENCYNAME"), Qt::CaseInsensitive) == 0)
            allow = false;
    };
    DBGrid->installEventFilter(this);

    // The window's height follows the number of currencies once, here: five give 41 + 168 + 60 =
    // 269, six give 41 + 230 + 60 = 331. It is not computed again when another month is loaded.
    const int currencyHeight = FModule->tblCurrency.RecordCount() > 5 ? TallCurrencyPanelHeight : CurrencyPanelHeight;
    const int height = PeriodBarHeight + currencyHeight + ControlPanelHeight;
    // A dialog of fixed size, as laid out: modal, not a page filling the main window.
    setFixedSize(FormWidth, height);
    SetOwnSizeDialog();
    PnlPeriod->setGeometry(0, 0, FormWidth, PeriodBarHeight);
    PnlCurrency->setGeometry(0, PeriodBarHeight, FormWidth, currencyHeight);
    DBGrid->setGeometry(12, 30, FormWidth - 24, currencyHeight - 36);
    PnlControl->setGeometry(0, PeriodBarHeight + currencyHeight, FormWidth, ControlPanelHeight);
    pbPE->setGeometry(12, 6, FormWidth - 24, 14);
    btnOK->setGeometry(FormWidth - 184, 26, 80, 26);
    btnCancel->setGeometry(FormWidth - 92, 26, 80, 26);

    FHistory = std::make_unique<TPEHistory>();
    // Assigned before Connect, so that a text reported while connecting already reaches the label.
    FHistory->OnLastPeriodEnd = [this](TPEHistory*, const QString& text) { lblLastPeriodEnd->setText(text); };
    FHistory->Connect(database, FModule->WorkTransaction());
    if (!FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->StartTransaction();

    cboPeriod->installEventFilter(this);
    editYear->installEventFilter(this);
    connect(cboPeriod, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!FLoading)
            RunGuarded([this] { ReloadRates(); });
    });
    connect(editYear, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && editYear->isEnabled())
            RunGuarded([this] { ReloadRates(); });
    });
    // The text is set before ReloadRates because NormalisedYear reads the year from editYear, not
    // from the spin box.
    connect(UpDownYear, &QSpinBox::valueChanged, this, [this](int value) {
        if (FLoading)
            return;
        FLoading = true;
        editYear->setText(QString::number(value));
        FLoading = false;
        RunGuarded([this] { ReloadRates(); });
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        SetModalResult(mrCancel);
        Close();
    });
}

// Releases in order of dependence. The grid is a child widget and outlives this body, so it must
// let go of the data source first. The history uses the module's transaction and the source points
// at the module's table, so the module goes last.
TfrmPeriodEnd::~TfrmPeriodEnd()
{
    if (DBGrid)
        DBGrid->SetDataSource(nullptr);
    FHistory.reset();
    FSource.reset();
    FModule.reset();
}

// Fills the period controls and loads the rates once. Today's month is proposed unless the caller
// fixed one.
void TfrmPeriodEnd::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    TWaitCursor wait;
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged.
    // Without the flag that would load January's rates for the year still standing in editYear.
    FLoading = true;
    cboPeriod->clear();
    for (int m = 1; m <= 12; ++m)
        cboPeriod->addItem(GetLongMonthName(m));
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    if (FCutOff) {
        month = FFixedMonth;
        year = FFixedYear;
    }
    cboPeriod->setCurrentIndex(month - 1);
    editYear->setText(QString::number(year));
    UpDownYear->setValue(year);
    FLoading = false;
    RunGuarded([this] { ReloadRates(); });
    // The controls are locked after the load. The focus goes to the grid, since the rates are all
    // that is left to edit.
    if (FCutOff) {
        cboPeriod->setEnabled(false);
        editYear->setEnabled(false);
        UpDownYear->hide();
        DBGrid->setFocus();
    } else {
        cboPeriod->setFocus();
    }
}

// Widens a short year by range: 51 becomes 1951, 99 becomes 1999, 0 to 49 become 2000 to 2049.
// Text that is empty or no number counts as 0 and so gives 2000. The limit is tested after
// widening, so 50 turns into 1950 and is refused, as is 1850. A refusal puts the focus on editYear
// and throws, so callers run it inside RunGuarded.
int TfrmPeriodEnd::NormalisedYear()
{
    int year = editYear->text().trimmed().toInt();
    if (year >= 50 && year <= 99)
        year += 1900;
    else if (year < 50)
        year += 2000;
    if (year <= 1950) {
        editYear->setFocus();
        throw Exception(PeriodEndText::INVALID_DATE.Text());
    }
    return year;
}

// Brings the rate table in line with the period controls. It throws when no month is chosen or the
// year is refused, and the table then keeps the month it had.
void TfrmPeriodEnd::ReloadRates()
{
    if (cboPeriod->currentIndex() < 0) {
        cboPeriod->setFocus();
        throw Exception(Format(PeriodEndText::FIELD_MUST_HAVE_VALUE.Text(), {PeriodEndText::PERIOD.Text()}));
    }
    const int year = NormalisedYear();
    // The widened year is written back, so "24" shows as 2024. Unguarded, setValue would enter
    // this method again through valueChanged. Only the spin box is clamped: 9500 stays in editYear
    // while the spin box stops at 9000.
    FLoading = true;
    editYear->setText(QString::number(year));
    UpDownYear->setValue(std::clamp(year, 1950, 9000));
    FLoading = false;
    const int month = cboPeriod->currentIndex() + 1;
    // Confirming the same period again must not reload, or rates edited but not yet used would be
    // lost.
    if (month == FShownMonth && year == FShownYear)
        return;
    FModule->SetRatePeriod(month, year);
    // Recorded only after SetRatePeriod has returned. If it throws, the old values stay and the
    // next attempt loads again.
    FShownMonth = month;
    FShownYear = year;
}

// Filters keys for the year and month controls and watches the grid's focus. Returning true
// swallows the event; the rest goes on to the base class.
bool TfrmPeriodEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const QChar c = text.isEmpty() ? QChar() : text.at(0);
        if (watched == editYear && !text.isEmpty() && c.isPrint()) {
            if (!c.isDigit())
                return true;
            // A full year is typed over: the digit replaces the one after the caret.
            if (editYear->text().size() >= 4 && !editYear->hasSelectedText()) {
                // Selecting the character after the caret makes the digit replace it: in 2024 with
                // the caret after "20", typing 3 gives 2034. With the caret at the end there is
                // nothing to replace, so the digit is dropped.
                const int at = editYear->cursorPosition();
                if (at >= 4)
                    return true;
                editYear->setSelection(at, 1);
            }
        } else if (watched == cboPeriod) {
            if (key->key() == Qt::Key_Space) {
                cboPeriod->showPopup();
                return true;
            }
            // Letters stay allowed because the combo box finds a month by its first letters. Other
            // characters are swallowed, apart from the keys that move, confirm, cancel or come
            // with Alt.
            const bool navigation = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                                    key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                    key->key() == Qt::Key_Escape || key->key() == Qt::Key_Up ||
                                    key->key() == Qt::Key_Down || key->key() == Qt::Key_Backspace ||
                                    (key->modifiers() & Qt::AltModifier);
            if (!navigation && !(c.isLetter()))
                return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == DBGrid) {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason ||
            focus->reason() == Qt::MouseFocusReason || focus->reason() == Qt::OtherFocusReason)
            DBGrid->SetSelectedIndex(1);
    } else if (event->type() == QEvent::FocusOut && watched == DBGrid) {
        // The pending rate is posted only when the focus moves to another control of this window.
        // The grid's own cell editor is a descendant and does not count, and when the application
        // loses the focus there is no focus widget, so the edit stays open.
        const QWidget* now = QApplication::focusWidget();
        if (now && now != DBGrid && !DBGrid->isAncestorOf(now) && now->window() == window())
            RunGuarded([this] {
                TDataSet& data = FModule->tblCurrency;
                if (data.State() == TDataSetState::dsEdit)
                    data.Post();
                data.First();
            });
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Handles keys before the grid does; setting key to 0 keeps the grid from acting on them.
// Ctrl+Delete is dropped this way, so it cannot remove a currency.
void TfrmPeriodEnd::GridKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TDataSet& data = FModule->tblCurrency;
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
        return;
    }
    if (key == Qt::Key_Down) {
        // The editor's text has to reach the record before Post, or the value just typed would not
        // be stored.
        if (DBGrid->EditorMode()) {
            DBGrid->UpdateData();
            DBGrid->HideEditor();
        }
        if (data.State() == TDataSetState::dsEdit)
            data.Post();
        // On the last row Down is dropped, so the grid is never asked to go past the last
        // currency.
        if (data.RecNo() >= data.RecordCount())
            key = 0;
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    if (DBGrid->EditorMode()) {
        DBGrid->UpdateData();
        DBGrid->HideEditor();
    }
    // Enter goes from name to rate, then to the name in the next row. With three currencies, Enter
    // on the third rate posts it and moves on to the next control.
    if (DBGrid->SelectedIndex() + 1 < DBGrid->Columns().Count()) {
        DBGrid->SetSelectedIndex(DBGrid->SelectedIndex() + 1);
        return;
    }
    if (data.State() == TDataSetState::dsEdit)
        data.Post();
    if (data.RecNo() < data.RecordCount()) {
        data.Next();
        DBGrid->SetSelectedIndex(0);
        return;
    }
    SelectNextControl(this, true);
}

// Makes Enter act like Tab, and Shift+Enter go backwards. The base class runs first and may change
// the key. Three places keep Enter for themselves: the grid, which has GridKeyDown, a focused
// button, and an open month list, where it picks the entry.
void TfrmPeriodEnd::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QWidget* focused = QApplication::focusWidget();
    if (focused == DBGrid || (focused && DBGrid->isAncestorOf(focused)))
        return;
    if (qobject_cast<QPushButton*>(focused))
        return;
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
        return;
    key = 0;
    SelectNextControl(this, !(shift & Qt::ShiftModifier));
}

// Collects the rates and runs the period end. The window closes only after success; otherwise the
// buttons come back and the user can correct and try again.
void TfrmPeriodEnd::btnOKClick()
{
    // Disabled for the whole run, so that neither a second run nor a close can be started from the
    // buttons meanwhile.
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    bool done = false;
    {
        // The inner block ends the hourglass before the completion message appears.
        TWaitCursor wait;
        done = RunGuarded([this] {
            TDataSet& rates = FModule->tblCurrency;
            if (DBGrid->EditorMode()) {
                DBGrid->UpdateData();
                DBGrid->HideEditor();
            }
            if (rates.State() == TDataSetState::dsEdit)
                rates.Post();
            {
                // A click on OK does not take the focus from editYear, so a year just typed may
                // not have been loaded yet. Reloading here keeps the rates of one month from being
                // used with the date of another.
                const int month = cboPeriod->currentIndex() + 1;
                const int year = NormalisedYear();
                if (month != FShownMonth || year != FShownYear)
                    ReloadRates();
            }
            const int month = FShownMonth;
            const int year = FShownYear;
            // 1.
            QStringList lines;
            // The window stays open after a failed run, and the history still holds that attempt's
            // rates. Without clearing, a second OK would add each currency twice.
            FHistory->ClearRates();
            rates.First();
            while (!rates.Eof()) {
                const int id = rates.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
                const Currency rate = rates.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency();
                if (FCutOff)
                    lines << QStringLiteral("%1;%2").arg(id).arg(rate.ToString());
                FHistory->AddRate({0, 0, id, rate});
                rates.Next();
            }
            rates.First();
            // 2.
            const TDateTime date = MonthEndDate(month, year);
            // 3. and 4.: the month and its rates are recorded with the run, in its transaction.
            FHistory->SetPeriod(month);
            FHistory->SetYear(year);
            if (FCutOff) {
                FModule->ProcessPeriodEnd(pbPE, nullptr, date);
                FHistory->Connect(FModule->WorkTransaction()->DefaultDatabase(), FModule->WorkTransaction());
                FHistory->Save(true, true);
            } else {
                FModule->ProcessPeriodEnd(pbPE, FHistory.get(), date);
            }
            // Set last, so a run that failed hands no rates to the caller.
            FRateLines = lines;
        });
    }
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
    if (!done)
        return;
    // 5.
    MessageDlg(PeriodEndText::COMPLETE.Text(), TMsgDlgType::mtInformation, mbOK);
    SetModalResult(mrOk);
    Close();
}

// The constructor copies what it needs from periods, so the list can be overwritten afterwards. It
// is replaced whatever the result: after Cancel the caller finds it empty.
int ShowPeriodEnd(TIBDatabase* database, int userID, QStringList* periods)
{
    TfrmPeriodEnd* form = nullptr;
    {
        TWaitCursor wait;
        form = CreateForm<TfrmPeriodEnd>(nullptr, database, userID, periods);
    }
    const TModalResult result = form->ShowModal();
    // RateLines returns a reference into the form, so the lines must be copied before the form is
    // deleted.
    if (periods)
        *periods = form->RateLines();
    delete form;
    return result;
}

// Any other command returns 0 without touching data. Passing no list opens the window with a free
// choice of period.
int ExecutePeriodEndModule(int command, TDLLData& data)
{
    if (command != 46)
        return 0;
    return ShowPeriodEnd(data.Database, data.UserID, nullptr);
}
