/*
 * Draws the account card and moves values between its controls and a TdmGLAccount, which holds the
 * record and does the saving. ShowRecord carries the record to the controls and ApplyControl
 * carries one control back, while FLoading marks the times when the card itself sets a control, so
 * that the signal this raises is not taken as the clerk's input. The first difference between a
 * control and the record makes EnsureEditing start the edit, which reads the account again and
 * redraws the card around the control named by FApplying. OK, Next, Ctrl+S and a Yes on closing
 * all go through SaveData, which applies the controls before the module posts. The calling window
 * gets its answer through a shared buffer and a posted message, and currency cards report back
 * through WndProc.
 */
#include "ledger/GLAccountForm.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QDate>
#include <QtCore/QMimeData>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace GLAccountFormText {
// Format puts the refused text, trimmed, in place of %s, so a translation has to keep that mark.
// SET_RATE takes no argument.
constinit TResString INVALID_AMOUNT{"GLACCOUNTCARD_INVALID_AMOUNT", "'%s' is not a valid amount"};
constinit TResString INVALID_DATE{"GLACCOUNTCARD_INVALID_DATE", "'%s' is not a valid date"};
constinit TResString SET_RATE{"GLACCOUNTCARD_SET_RATE", "Set the exchange rate!"};

// The message tables translate these texts.
const TResStringGroup GLAccountFormTexts{&INVALID_AMOUNT, &INVALID_DATE, &SET_RATE};
} // namespace GLAccountFormText

namespace {
// The notes: a box of several lines (Enter starts a new one, Tab leaves it) that takes at most
// the characters the column holds; typing beyond them is refused and a paste is cut to them.
class TGLAccountMemo : public QPlainTextEdit {
public:
    // Counted in QChar units, with a line break as one. ApplyControl cuts the notes to the same
    // length before they go into MEMO, so the box and the record share this one limit.
    static constexpr int MaxLength = 240;
    explicit TGLAccountMemo(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

protected:
    // Only keys that bring text are held back in a full box; arrow keys have none and Backspace
    // has code 8, below the limit of 32. Ctrl combinations pass too, so copying and undoing still
    // work when there is no room, and a Ctrl+V is cut to size in insertFromMimeData.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        const bool typing = !text.isEmpty() && (text.at(0).unicode() >= 32 || event->key() == Qt::Key_Return ||
                                                event->key() == Qt::Key_Enter);
        if (typing && !(event->modifiers() & Qt::ControlModifier) && Room() < 1) {
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    // Takes pasted and dropped content as plain text and ignores content that has none. With 235
    // characters in the box and 10 of them selected there is room for 15, so a paste of 20 loses
    // its last 5 and the box ends at exactly 240.
    void insertFromMimeData(const QMimeData* source) override
    {
        if (!source || !source->hasText())
            return;
        const int room = Room();
        if (room > 0)
            textCursor().insertText(source->text().left(room));
    }

private:
    // The selection counts as free, because whatever is inserted replaces it. The result can be
    // negative when setPlainText has loaded a longer text, since loading does not pass through
    // these checks; the callers therefore test for less than 1 and more than 0 rather than for
    // zero.
    int Room() const
    {
        const QTextCursor c = textCursor();
        return MaxLength - (int(toPlainText().size()) - (c.selectionEnd() - c.selectionStart()));
    }
};

// Tells the card that one of its controls was entered or left (the focus moving within the
// window, not a message box or another window taking it).
class TGLCardFocusWatch : public QObject {
public:
    // The callback gets the control and true on entering, false on leaving. Install the filter on
    // widgets only: the watched object is cast to QWidget without a check.
    TGLCardFocusWatch(QObject* parent, std::function<void(QWidget*, bool)> onFocus)
        : QObject(parent), FOnFocus(std::move(onFocus))
    {
    }

protected:
    // The answer is false in every case, so the control still handles its own focus event after
    // the callback. Focus lost to a popup or to another window is passed over; otherwise opening
    // the calendar or answering a message box would count as leaving the edit and start taking its
    // value.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // The cast holds because the test above lets only focus events through.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        FOnFocus(static_cast<QWidget*>(watched), event->type() == QEvent::FocusIn);
        return false;
    }

private:
    std::function<void(QWidget*, bool)> FOnFocus;
};
} // namespace

// With a decimal comma, 1234.5 becomes "1234,5". GLCardParseAmount reads the same mark back, so a
// text made here can be parsed again when the edit is left.
QString GLCardAmountText(Currency c)
{
    // The edit form of an amount: no grouping, the decimal mark of the settings.
    QString text = c.ToString();
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}

// An empty text is an amount of zero, so callers cannot tell the two apart. Other text has to pass
// two steps, from local notation to a plain number and from there to Currency; failing either
// throws, and callers that only want to look at a half-typed amount catch that.
Currency GLCardParseAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Currency();
    QString plain;
    Currency c;
    if (!TryLocalNumberText(t, plain) || !Currency::TryFromString(plain, c))
        throw Exception(Format(GLAccountFormText::INVALID_AMOUNT.Text(), {t}));
    return c;
}

// A default TDateTime stands for "no date" throughout the card and shows as an empty edit.
QString GLCardDateText(TDateTime d)
{
    return d == TDateTime() ? QString() : DateToStr(d);
}

// The counterpart of GLCardDateText: an empty text gives the default TDateTime, and a text that is
// no date throws.
TDateTime GLCardParseDate(const QString& text)
{
    QString t = text.trimmed();
    // A text of separators and blanks alone, such as "  /  /    " where the separator is a slash,
    // counts as empty. The test strips the separators out of t itself, which is why the parsing
    // below goes back to the original text.
    if (t.isEmpty() || t.remove(FormatSettings().DateSeparator).trimmed().isEmpty())
        return TDateTime();
    TDateTime date;
    if (!TryStrToDate(text.trimmed(), date, FormatSettings()))
        throw Exception(Format(GLAccountFormText::INVALID_DATE.Text(), {text.trimmed()}));
    return date;
}

// The order matters. The module's flags are set first, then the controls are built and the events
// wired, and only then is the database attached, so that whatever the module asks or reports from
// there on finds its controls. ShowRecord comes last, when a new account already carries its
// preset type and currency.
TfrmGLAccount::TfrmGLAccount(QWidget* owner, TIBDatabase* database, const QString& accountNo, int userID,
                             HWND callerHandle, int callerMessage, void* resultBuffer, int presetType,
                             int presetCurrency, int mode)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FMode(mode), FCallerHandle(callerHandle),
      FCallerMessage(callerMessage), FResultBuffer(resultBuffer)
{
    setObjectName(QStringLiteral("frmGLAccount"));
    SetCaption(QStringLiteral("Account"));
    SetKeyPreview(true);
    resize(520, 320);
    // The module runs in its card mode whatever mode the window was given; the window's own mode
    // only decides which controls are shown.
    FModule = std::make_unique<TdmGLAccount>(nullptr, 0, userID, accountNo, nullptr, database);
    FModule->CheckRights = true;
    FModule->ApplyRules = true;
    // With this caller message a given number is that of an account to be created, not of one to
    // be loaded.
    FModule->OpenAsInsert = callerMessage == 1025 && !accountNo.isEmpty();
    BuildControls();
    WireModule();
    // Another user's change of the shown account (or of the currencies) shows at once.
    // What the clerk is typing into an edit and has not left yet stays as typed.
    FModule->OnAccountRefreshed = [this] {
        // ShowRecord overwrites the controls, so the text and cursor of the edit being typed in
        // are put aside first. Only an edit of this card with the modified mark counts, which is
        // why the handlers clear that mark once a value has been taken.
        auto* typing = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        const bool keep = typing && isAncestorOf(typing) && typing->isModified();
        const QString typed = keep ? typing->text() : QString();
        const int cursor = keep ? typing->cursorPosition() : 0;
        const bool keepNotes = QApplication::focusWidget() == edtMemo && edtMemo->document()->isModified();
        const QString notes = keepNotes ? edtMemo->toPlainText() : QString();
        const int notesCursor = keepNotes ? edtMemo->textCursor().position() : 0;
        ShowRecord();
        if (keep) {
            FLoading = true;
            typing->setText(typed);
            typing->setCursorPosition(cursor);
            // setText clears the modified mark. Without setting it again the next refresh would
            // take the text for one already stored and overwrite it.
            typing->setModified(true);
            FLoading = false;
            UpdateCaption();
        }
        if (keepNotes) {
            FLoading = true;
            edtMemo->setPlainText(notes);
            QTextCursor c = edtMemo->textCursor();
            c.setPosition(std::min(notesCursor, int(notes.size())));
            edtMemo->setTextCursor(c);
            // Needed for the same reason as with the edits, and also because leaving the notes
            // applies them only while the document is marked as modified.
            edtMemo->document()->setModified(true);
            FLoading = false;
        }
    };
    FModule->AttachDatabase(true);
    if (accountNo.isEmpty() || FModule->OpenAsInsert) {
        FModule->NewAccount();
        // the account typed in a search is offered as a cash/bank account
        if (presetType == 0 && FModule->OpenAsInsert)
            presetType = 7;
        // The type goes in before the currency, which is set only for a currency type other than
        // 7. A number typed in a search with no preset type thus becomes type 7 and a passed
        // currency is ignored; type 8 takes one if IsCurrencyType says so. Types outside 6 to 21
        // leave the new record as the module made it.
        if (presetType >= 6 && presetType <= 21) {
            TDataSet& ds = FModule->tblGLAccnt();
            ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(presetType);
            if (presetCurrency > 0 && TdmGLAccount::IsCurrencyType(presetType) && presetType != 7)
                ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(presetCurrency);
        }
    }
    ShowRecord();
    connect(edtAccName, &QLineEdit::textChanged, this, [this] { UpdateCaption(); });
}

TfrmGLAccount::~TfrmGLAccount()
{
    // Hiding the window while it is torn down takes the focus from its edits; what they hold
    // goes nowhere once the module is gone.
    FLoading = true;
    FModule.reset();
}

// Builds the controls with no record in them; ShowRecord fills them later. The helper functions
// hold page by reference, so pointing page at the second tab makes the same helpers build there.
// Signals are connected here once, and handlers that can also fire on the card's own changes rely
// on FLoading to tell the two apart.
void TfrmGLAccount::BuildControls()
{
    // Two pages: "&General" holds the account itself, "Othe&r" its notes and, for a cash/bank
    // account, the next number of its payments and deposits.
    pgcAccount = new QTabWidget(this);
    pgcAccount->setObjectName(QStringLiteral("pgcAccount"));
    pgcAccount->setGeometry(6, 6, 508, 262);
    auto* tsGeneral = new QWidget(pgcAccount);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* tsOther = new QWidget(pgcAccount);
    tsOther->setObjectName(QStringLiteral("tsOther"));
    pgcAccount->addTab(tsGeneral, QStringLiteral("&General"));
    pgcAccount->addTab(tsOther, QStringLiteral("Othe&r"));
    QWidget* page = tsGeneral;
    int y = 12;
    const auto label = [&page](const QString& name, const QString& text, int x, int yy) {
        auto* l = new QLabel(text, page);
        l->setObjectName(name);
        l->setGeometry(x, yy, 136, 20);
        return l;
    };
    // An edit made here applies its text on editingFinished, that is on Enter or when it loses the
    // focus. The amount passes false for takeOnFinish, because it is taken together with its date
    // by the focus watch.
    const auto edit = [this, &page](const QString& name, int x, int yy, int w, bool takeOnFinish = true) {
        auto* e = new QLineEdit(page);
        e->setObjectName(name);
        e->setGeometry(x, yy, w, 22);
        if (!takeOnFinish)
            return e;
        // The mark is cleared only when the value was accepted. A refused text stays marked, so a
        // refresh caused by another user does not wipe it before it is corrected.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // taken into the record: nothing typed is pending any more
            if (RunGuarded([this, e] { ApplyControl(e); }))
                e->setModified(false);
        });
        return e;
    };
    const auto check = [this, &page](const QString& name, const QString& text, int x, int yy) {
        auto* c = new QCheckBox(text, page);
        c->setObjectName(name);
        c->setGeometry(x, yy, 200, 20);
        // toggled also fires when the program sets the box; ApplyControl returns at once in that
        // case because FLoading is on.
        connect(c, &QCheckBox::toggled, this, [this, c] { RunGuarded([this, c] { ApplyControl(c); }); });
        return c;
    };
    QLabel* lblGLAccount = label(QStringLiteral("lblGLAccount"), QStringLiteral("&Account No:"), 12, y);
    edtGLAccount = edit(QStringLiteral("edtGLAccount"), 150, y, 150);
    edtGLAccount->setMaxLength(30);
    y += 28;
    QLabel* lblAccName = label(QStringLiteral("lblAccName"), QStringLiteral("Na&me:"), 12, y);
    edtAccName = edit(QStringLiteral("edtAccName"), 150, y, 340);
    edtAccName->setMaxLength(60);
    y += 28;
    QLabel* lblAccType = label(QStringLiteral("lblAccType"), QStringLiteral("Account &Type:"), 12, y);
    cbAccType = new QComboBox(page);
    cbAccType->setObjectName(QStringLiteral("cbAccType"));
    cbAccType->setGeometry(150, y, 200, 22);
    // The blank first row with value 0 stands for no type. The boxes of this card all keep a blank
    // row at index 0, which is where std::max(0, findData(...)) lands when a value is not in the
    // list.
    cbAccType->addItem(QString(), 0);
    for (int type : TdmGLAccount::AccountTypeOrder())
        cbAccType->addItem(TdmGLAccount::AccountTypeCaption(type), type);
    connect(cbAccType, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { ApplyControl(cbAccType); }); });
    y += 28;
    lblCurrency = label(QStringLiteral("lblCurrency"), QStringLiteral("Cu&rrency:"), 12, y);
    cbCurrency = new QComboBox(page);
    cbCurrency->setObjectName(QStringLiteral("cbCurrency"));
    cbCurrency->setGeometry(150, y, 200, 22);
    connect(cbCurrency, &QComboBox::currentIndexChanged, this,
            [this] { RunGuarded([this] { ApplyControl(cbCurrency); }); });
    y += 28;
    chkSubAccount = check(QStringLiteral("chkSubAccount"), QStringLiteral("S&ub Account of"), 12, y);
    cbParent = new QComboBox(page);
    cbParent->setObjectName(QStringLiteral("cbParent"));
    cbParent->setGeometry(150, y, 340, 22);
    cbParent->view()->setMinimumWidth(350);
    connect(cbParent, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { ApplyControl(cbParent); }); });
    lblParentAccount = label(QStringLiteral("lblParentAccount"), QStringLiteral("Parent Account"), 370, 12);
    QFont parentFont = lblParentAccount->font();
    parentFont.setBold(true);
    parentFont.setUnderline(true);
    lblParentAccount->setFont(parentFont);
    lblParentAccount->setVisible(false);
    y += 28;
    chkSuspended = check(QStringLiteral("chkSuspended"), QStringLiteral("Sus&pended"), 12, y);
    chkSuspended->setToolTip(GLAccountText::SUSPENDED_HINT.Text());
    chkFiscal = check(QStringLiteral("chkFiscal"), QStringLiteral("&Fiscal"), 150, y);
    chkAllocToProd = check(QStringLiteral("chkAllocToProd"), QStringLiteral("Allocation to Pro&duction"), 260, y);
    y += 28;
    lblOpeningBalance = label(QStringLiteral("lblOpeningBalance"), QStringLiteral("Opening &Balance:"), 12, y);
    // The amount and its date are taken when they are left (below), the amount also as it is typed.
    edtOpeningBalance = edit(QStringLiteral("edtOpeningBalance"), 150, y, 150, false);
    lblAsOf = label(QStringLiteral("lblAsOf"), QStringLiteral("a&s of"), 310, y);
    edtAsOf = new TDateEdit(page);
    edtAsOf->setObjectName(QStringLiteral("edtAsOf"));
    edtAsOf->setGeometry(360, y, 130, 22);
    edtAsOf->SetYearDigits(TYearDigits::dyFour);
    // A date chosen in the calendar changes the opening balance: it needs an open account, which
    // goes into edit.
    edtAsOf->OnAcceptDate = [this](TDateEdit* sender, TDateTime&, bool&) { BeginOpeningBalanceKey(sender); };
    // textEdited comes from typing, not from setText. While the account is in edit the module
    // follows the amount key by key; a text that does not parse leaves it with the last amount
    // that did, and an emptied edit sets it to zero.
    connect(edtOpeningBalance, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FLoading || !FModule || !FModule->Editing())
            return;
        try {
            FModule->OpeningBalance = GLCardParseAmount(text);
        } catch (const Exception&) {
            // not an amount yet: it is refused when the edit is left
        }
    });
    // The caption ends before its box: over it, it would hide the date's first digit.
    lblAsOf->resize(edtAsOf->x() - lblAsOf->x() - 4, lblAsOf->height());
    page = tsOther;
    y = 12;
    QLabel* lblMemo = label(QStringLiteral("lblMemo"), QStringLiteral("Not&es"), 12, y);
    edtMemo = new TGLAccountMemo(page);
    edtMemo->setObjectName(QStringLiteral("edtMemo"));
    edtMemo->setGeometry(150, y, 340, 110);
    y += 118;
    lblNextInvoice = label(QStringLiteral("lblNextInvoice"), QStringLiteral("Next In&voice No:"), 12, y);
    edtNextInvoice = edit(QStringLiteral("edtNextInvoice"), 150, y, 150);
    y = pgcAccount->geometry().bottom() + 10;
    // Each caption's access key leads to its control (and shows underlined, not as "&").
    lblGLAccount->setBuddy(edtGLAccount);
    lblAccName->setBuddy(edtAccName);
    lblAccType->setBuddy(cbAccType);
    lblCurrency->setBuddy(cbCurrency);
    lblMemo->setBuddy(edtMemo);
    lblOpeningBalance->setBuddy(edtOpeningBalance);
    lblAsOf->setBuddy(edtAsOf);
    lblNextInvoice->setBuddy(edtNextInvoice);
    // Entering the amount selects it; leaving the amount or its date gives the amount its date
    // and puts the account into edit; leaving the notes takes what was typed there.
    auto* watch = new TGLCardFocusWatch(this, [this](QWidget* w, bool entered) {
        if (entered) {
            if (w == edtOpeningBalance) {
                // the amount as it is typed, without grouping
                const bool loading = FLoading;
                // Restored to its former value below and not simply switched off, because the
                // focus can move while the card is already loading.
                FLoading = true;
                try {
                    edtOpeningBalance->setText(GLCardAmountText(GLCardParseAmount(edtOpeningBalance->text())));
                } catch (const Exception&) {
                    // a text that is no amount stays as typed
                }
                FLoading = loading;
                // Selecting waits until the current event is over: a mouse click that brings the
                // focus sets the cursor afterwards and would undo a selection made now. The focus
                // is checked again because it may have moved on by then.
                QTimer::singleShot(0, edtOpeningBalance, [e = edtOpeningBalance] {
                    if (e->hasFocus())
                        e->selectAll();
                });
            }
            return;
        }
        // a card that is closing takes nothing more (its close has asked what there was to ask)
        if (Closing() || !isVisible())
            return;
        if (w == edtMemo) {
            if (edtMemo->document()->isModified() && RunGuarded([this] { ApplyControl(edtMemo); }))
                edtMemo->document()->setModified(false);
            return;
        }
        // The filter sits on three controls and the notes were dealt with above, so this is the
        // amount or its date.
        auto* e = static_cast<QLineEdit*>(w);
        if (RunGuarded([this, e] { LeaveOpeningBalance(e); }))
            e->setModified(false);
    });
    for (QWidget* w : std::initializer_list<QWidget*>{edtOpeningBalance, edtAsOf, edtMemo})
        w->installEventFilter(watch);
    // a single quote typed into the number or the next-number edit is dropped
    for (QLineEdit* e : {edtGLAccount, edtNextInvoice})
        connect(e, &QLineEdit::textEdited, this, [e](const QString& text) {
            if (!text.contains(QLatin1Char('\'')))
                return;
            // The cursor moves back by the number of quotes before it: in "12'3" with the cursor
            // after the quote, 3 becomes 2, which is between 2 and 3 in "123". setText does not
            // raise textEdited, so the handler does not call itself, but it clears the modified
            // mark, which is set again.
            const int cursor = e->cursorPosition() - int(text.left(e->cursorPosition()).count(QLatin1Char('\'')));
            QString clean = text;
            clean.remove(QLatin1Char('\''));
            e->setText(clean);
            e->setModified(true);
            e->setCursorPosition(cursor);
        });
    btnNext = new QPushButton(QStringLiteral("&Next"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(210, y, 100, 25);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(320, y, 80, 25);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(410, y, 80, 25);
    btnCancel->setProperty("Cancel", true);
    // In a dialog an auto-default button is pressed by Enter even from an edit. Here Enter leads
    // to the next control, see FormKeyDown.
    for (QPushButton* b : {btnNext, btnOK, btnCancel})
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Gives the module its voice: it asks and reports through these functions and the card shows the
// dialogs. Mind the direction of each answer: cancel is true to stop, doContinue is true to go on,
// and code is 1 to go on.
void TfrmGLAccount::WireModule()
{
    TdmGLAccount* dm = FModule.get();
    dm->OnFocusField = [this](int field) {
        QWidget* w = nullptr;
        switch (field) {
        case TdmGLAccount::FieldNumber: w = edtGLAccount; break;
        case TdmGLAccount::FieldName: w = edtAccName; break;
        case TdmGLAccount::FieldType: w = cbAccType; break;
        case TdmGLAccount::FieldParent: w = cbParent; break;
        case TdmGLAccount::FieldCurrency: w = cbCurrency; break;
        case TdmGLAccount::FieldAsOf: w = edtAsOf; break;
        case TdmGLAccount::FieldOpeningBalance: w = edtOpeningBalance; break;
        default: break;
        }
        // A control that is disabled or not showing, including one on the tab that is not in
        // front, is passed over and the focus stays where it was.
        if (w && w->isVisible() && w->isEnabled())
            w->setFocus();
    };
    const auto yesNo = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm->OnGetWarningRangeDate = [](const QString& message, int& code) {
        code = MessageDlg(message, TMsgDlgType::mtWarning, mbOKCancel) == mrOk ? 1 : 0;
    };
    // The text handed over here is only the part that fills the question's %s.
    // OnConfirmChangeCurrency differs: its text is shown as it comes.
    dm->OnConfirmDel = [yesNo](const QString& text, bool& cancel) {
        cancel = !yesNo(Format(GLAccountText::DELETE_SURE.Text(), {text}));
    };
    dm->OnConfirmUseInDefAcc = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::USED_IN_DEFAULT.Text(), {text}) + GLAccountText::ContinueAsk(),
                            TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
    };
    // The confirmations are answered with OK or Cancel; anything but OK cancels.
    const auto okCancel = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    dm->OnConfirmUseInTax = [okCancel](const QString& text, bool& cancel) {
        cancel = !okCancel(Format(GLAccountText::USED_IN_TAX.Text(), {text}) + GLAccountText::ContinueAsk());
    };
    dm->OnConfirmChangeCurrency = [okCancel](const QString& text, bool& doContinue) { doContinue = okCancel(text); };
    // A type set while the card is loading needs nothing here, since ShowRecord applies the type's
    // rules itself at its end.
    dm->OnTypeChanged = [this](int) {
        if (!FLoading)
            ShowTypeRules();
    };
}

// Redraws the whole card from the module, losing whatever is typed and not yet taken; callers that
// must keep such text put it aside first. The currency list is rebuilt before its row is chosen,
// since rebuilding drops the choice. FLoading goes off before ShowTypeRules, which then brings the
// dependent controls in line with the record as well.
void TfrmGLAccount::ShowRecord()
{
    FLoading = true;
    TDataSet& ds = FModule->tblGLAccnt();
    // An empty dataset is both at its beginning and at its end. A new account in an empty dataset
    // looks the same, so the insert state is asked too and counts as a record.
    const bool has = ds.Active() && !(ds.Eof() && ds.Bof() && ds.State() != TDataSetState::dsInsert);
    const auto field = [&ds](const char* name) { return ds.FieldByName(QString::fromLatin1(name)); };
    FillCurrencies();
    if (has) {
        edtGLAccount->setText(field("GLACCOUNT")->AsString());
        edtAccName->setText(field("ACCOUNTNAME")->AsString());
        cbAccType->setCurrentIndex(std::max(0, cbAccType->findData(field("ACCOUNTTYPE")->AsInteger())));
        cbCurrency->setCurrentIndex(
            field("CURRENCYID")->IsNull() ? 0 : std::max(0, cbCurrency->findData(field("CURRENCYID")->AsInteger())));
        chkSubAccount->setChecked(field("SUBACCOUNT")->AsInteger() == 1);
        chkSuspended->setChecked(field("SUSPENDED")->AsInteger() == 1);
        chkFiscal->setChecked(field("ISFISCAL")->AsInteger() == 1);
        chkAllocToProd->setChecked(field("ISALLOCTOPROD")->AsInteger() == 1);
        edtMemo->setPlainText(field("MEMO")->AsString());
        edtMemo->document()->setModified(false);
        edtNextInvoice->setText(field("NEXTINVOICENO")->AsString());
    }
    edtOpeningBalance->setText(AmountShown(FModule->OpeningBalance));
    // The date is shown only beside a balance other than zero, although the module may hold one
    // all the same.
    edtAsOf->setText(FModule->OpeningBalance == Currency() ? QString() : GLCardDateText(FModule->OpeningBalanceDate));
    FLoading = false;
    ShowTypeRules();
    const bool parent = FModule->IsParentAccount();
    lblParentAccount->setVisible(parent);
    // Two separate rules: the module must allow the change for this caller, and the account must
    // not be a default account.
    cbAccType->setEnabled(FModule->CanChangeAccountType(FCallerMessage) && !FModule->IsDefaultAccount());
    // suspension only for an account without active sub-accounts
    const QString no = has ? field("GLACCOUNT")->AsString() : QString();
    chkSuspended->setEnabled(no.isEmpty() || ds.State() == TDataSetState::dsInsert ||
                             !FModule->HasActiveSubAccount());
    UpdateCaption();
}

// Follows the name in the edit and not the stored one, so it changes with each key. Without a name
// a record being inserted gets the new-account text and a stored one the general account text.
void TfrmGLAccount::UpdateCaption()
{
    const QString name = edtAccName->text().trimmed();
    // The caption follows the record, in the language of the messages.
    SetCaption(name.isEmpty() && FModule->tblGLAccnt().State() == TDataSetState::dsInsert
                   ? ProjectResourceString::SNewAccount.Text()
               : name.isEmpty() ? ProjectResourceString::STR_ACCOUNT.Text()
                                : name);
}

// Sets which controls are shown and enabled, going by the type in the box, not the one in the
// record. Call it after the box has its value. It ends with FillParents, because the possible
// parents depend on the type and the box's visibility on the sub-account mark set just before.
void TfrmGLAccount::ShowTypeRules()
{
    const int type = cbAccType->currentData().toInt();
    const bool currency = TdmGLAccount::IsCurrencyType(type);
    lblCurrency->setVisible(currency);
    cbCurrency->setVisible(currency);
    // the currency of a stored account that has postings stays as it is
    cbCurrency->setEnabled(!currency || !FModule->HasLedgerHistory());
    const bool parent = FModule->IsParentAccount();
    // Enabled and visible are decided apart: a type without an opening balance still shows the
    // edits, but disabled, while a parent account or mode 2 hides them altogether.
    const bool ob = TdmGLAccount::OpeningBalanceAllowed(type) && !parent;
    // mode 2 never shows the opening balance
    const bool showOB = !parent && FMode != 2;
    lblOpeningBalance->setVisible(showOB);
    edtOpeningBalance->setVisible(showOB);
    lblAsOf->setVisible(showOB);
    edtAsOf->setVisible(showOB);
    chkSubAccount->setVisible(FMode != 2);
    edtOpeningBalance->setEnabled(ob);
    edtAsOf->setEnabled(ob);
    lblNextInvoice->setVisible(type == 7 && !parent);
    edtNextInvoice->setVisible(type == 7 && !parent);
    chkFiscal->setVisible(type >= 17 && type <= 21);
    chkFiscal->setEnabled(!parent);
    chkAllocToProd->setVisible(false);
    // A type change in the module can alter the sub-account mark, the currency and the opening
    // balance, so these are read back from it. When the card is already loading the caller is
    // filling them and the block is skipped.
    if (!FLoading) {
        FLoading = true;
        TDataSet& ds = FModule->tblGLAccnt();
        chkSubAccount->setChecked(ds.FieldByName(QStringLiteral("SUBACCOUNT"))->AsInteger() == 1);
        const QVariant cur = ds.FieldByName(QStringLiteral("CURRENCYID"))->Value();
        cbCurrency->setCurrentIndex(cur.isNull() ? 0 : std::max(0, cbCurrency->findData(cur.toInt())));
        edtOpeningBalance->setText(AmountShown(FModule->OpeningBalance));
        FLoading = false;
    }
    FillParents();
}

// Rebuilds the parent list and selects the record's parent. Clearing and filling a box raises its
// change signal, which without FLoading would reach ApplyControl and write a blank parent into the
// record. The former value is put back at the end because callers may be loading themselves.
void TfrmGLAccount::FillParents()
{
    const bool wasLoading = FLoading;
    FLoading = true;
    TDataSet& ds = FModule->tblGLAccnt();
    const QString current = ds.Active() ? ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->AsString() : QString();
    cbParent->clear();
    cbParent->addItem(QString(), QString());
    if (cbAccType->currentData().toInt() > 0)
        for (const auto& c : FModule->ParentCandidates())
            cbParent->addItem(c.second + QStringLiteral(" - ") + c.first, c.first); // the name, then the number
    cbParent->setCurrentIndex(std::max(0, cbParent->findData(current)));
    cbParent->setVisible(chkSubAccount->isChecked() && FMode != 2);
    FLoading = wasLoading;
}

// Does nothing when the account is already in edit, so it can stand before each change of a field.
// FApplying names the one control whose content survives the redraw; set it first. Values taken
// from other controls must be read before this call, as ShowRecord replaces them. If EditAccount
// throws, nothing here has been redrawn yet.
void TfrmGLAccount::EnsureEditing()
{
    if (FModule->Editing())
        return;
    // The edit re-reads the account under its lock: the other controls show what is stored
    // now, the one being typed in keeps what the clerk typed.
    QWidget* typedIn = FApplying;
    // One holder for each kind of control. A null FApplying fails every cast, and then simply
    // nothing is kept.
    QString text;
    int index = -1;
    bool checked = false;
    if (auto* e = qobject_cast<QLineEdit*>(typedIn))
        text = e->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(typedIn))
        text = m->toPlainText();
    else if (auto* c = qobject_cast<QComboBox*>(typedIn))
        index = c->currentIndex();
    else if (auto* b = qobject_cast<QCheckBox*>(typedIn))
        checked = b->isChecked();
    FModule->EditAccount();
    ShowRecord();
    // Putting the clerk's entry back must not count as new input: it is already being applied by
    // the caller that started the edit.
    FLoading = true;
    if (auto* e = qobject_cast<QLineEdit*>(typedIn))
        e->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(typedIn))
        m->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(typedIn))
        c->setCurrentIndex(index);
    else if (auto* b = qobject_cast<QCheckBox*>(typedIn))
        b->setChecked(checked);
    FLoading = false;
}

// Compares one control with the record and writes only a difference, so passing through a control
// without changing it neither starts an edit nor takes the lock. An entry that is refused throws,
// after the control has been dealt with below. A widget that is none of the card's fields, such as
// a button, falls through all the cases.
void TfrmGLAccount::ApplyControl(QWidget* control)
{
    if (FLoading || !FModule)
        return;
    FApplying = control;
    TDataSet& ds = FModule->tblGLAccnt();
    const auto field = [&ds](const char* name) { return ds.FieldByName(QString::fromLatin1(name)); };
    // An empty edit is stored as null. Equal texts return early, except that a stored empty
    // string, which also reads as "", goes on to be cleared to null. The value was read from the
    // control before the call, so the redraw in EnsureEditing cannot change it.
    const auto setText = [&](const char* name, const QString& value) {
        if (field(name)->AsString() == value && !(value.isEmpty() && !field(name)->IsNull()))
            return;
        if (value.isEmpty() && field(name)->IsNull())
            return;
        EnsureEditing();
        if (value.isEmpty())
            field(name)->Clear();
        else
            field(name)->SetAsString(value);
    };
    // Only 1 counts as on. An unchecked box beside any other stored value is no change and does
    // not rewrite it.
    const auto setFlag = [&](const char* name, bool on) {
        if ((field(name)->AsInteger() == 1) == on)
            return;
        EnsureEditing();
        field(name)->SetAsInteger(on ? 1 : 0);
    };
    try {
        if (control == edtGLAccount)
            setText("GLACCOUNT", edtGLAccount->text().trimmed());
        else if (control == edtAccName)
            setText("ACCOUNTNAME", edtAccName->text().trimmed());
        else if (control == edtMemo)
            setText("MEMO", edtMemo->toPlainText().left(TGLAccountMemo::MaxLength));
        else if (control == edtNextInvoice)
            setText("NEXTINVOICENO", edtNextInvoice->text().trimmed());
        else if (control == cbAccType) {
            const int type = cbAccType->currentData().toInt();
            // Only a real change shows the type's rules again: they put the stored amount back
            // into the opening-balance edit, over what the clerk may have typed there.
            if (field("ACCOUNTTYPE")->AsInteger() != type) {
                EnsureEditing();
                if (type == 0)
                    field("ACCOUNTTYPE")->Clear();
                else
                    field("ACCOUNTTYPE")->SetAsInteger(type);
                ShowTypeRules();
            }
        } else if (control == cbCurrency) {
            // The blank row has the value -1 and means no currency. With currency 2 stored,
            // choosing 2 again does nothing, the blank row clears the field and 3 replaces it;
            // with none stored, the blank row does nothing.
            const int id = cbCurrency->currentData().toInt();
            const QVariant now = field("CURRENCYID")->Value();
            if (id == NewCurrencyEntry) {
                // The record goes into edit; the box shows the currency it holds until the new
                // currency's card answers.
                EnsureEditing();
                ShowCurrency();
                QTimer::singleShot(0, this, [this] { RunGuarded([this] { OpenCurrencyCard(0); }); });
            } else if ((id <= 0 && !now.isNull()) || (id > 0 && (now.isNull() || now.toInt() != id))) {
                EnsureEditing();
                if (id <= 0)
                    field("CURRENCYID")->Clear();
                else
                    field("CURRENCYID")->SetAsInteger(id);
                // A foreign currency: its card comes up to have its rate checked, once the box
                // has closed.
                if (id > 0 && id != FModule->DefaultCurrencyID())
                    PostMessage(Handle(), WM_SETEXCHANGERATE, 0, id);
            }
        } else if (control == chkSubAccount) {
            // a sub-account needs a number of its own first
            if (chkSubAccount->isChecked() && edtGLAccount->text().trimmed().isEmpty()) {
                // Taken back under FLoading so that unchecking does not enter ApplyControl a
                // second time. The flag below is then applied as off and the parent box stays
                // hidden.
                FLoading = true;
                chkSubAccount->setChecked(false);
                FLoading = false;
            }
            setFlag("SUBACCOUNT", chkSubAccount->isChecked());
            FillParents();
            if (chkSubAccount->isChecked())
                cbParent->setFocus();
        } else if (control == cbParent)
            setText("PARENTACCOUNT", cbParent->currentData().toString());
        else if (control == chkSuspended)
            setFlag("SUSPENDED", chkSuspended->isChecked());
        else if (control == chkFiscal)
            setFlag("ISFISCAL", chkFiscal->isChecked());
        else if (control == chkAllocToProd)
            setFlag("ISALLOCTOPROD", chkAllocToProd->isChecked());
        else if (control == edtOpeningBalance) {
            // Both texts are parsed in this branch and either can throw. For an amount of 500 with
            // an empty date, the company's start date is put into the module and the edit; an
            // amount of zero empties the date edit.
            const Currency amount = GLCardParseAmount(edtOpeningBalance->text());
            if (amount != FModule->OpeningBalance) {
                EnsureEditing();
                FModule->OpeningBalance = amount;
            }
            if (amount != Currency() && GLCardParseDate(edtAsOf->text()) == TDateTime()) {
                FModule->OpeningBalanceDate = FModule->CompanyStartDate();
                edtAsOf->setText(GLCardDateText(FModule->OpeningBalanceDate));
            } else if (amount == Currency())
                edtAsOf->clear();
            FLoading = true;
            edtOpeningBalance->setText(AmountShown(amount));
            FLoading = false;
        } else if (control == edtAsOf) {
            const TDateTime date = GLCardParseDate(edtAsOf->text());
            // an empty date beside no balance is no change
            if (date != FModule->OpeningBalanceDate &&
                !(date == TDateTime() && FModule->OpeningBalance == Currency())) {
                EnsureEditing();
                FModule->OpeningBalanceDate = date;
            }
        }
    } catch (...) {
        // A refused choice shows what the module holds again; a refused text stays in its edit,
        // so that saving refuses it again until the clerk corrects it. When the edit could not
        // even begin (the account is held), the card shows the stored account again.
        if (!FModule->Editing() && FModule->tblGLAccnt().State() != TDataSetState::dsInsert) {
            ShowRecord();
            throw;
        }
        FLoading = true;
        if (control == cbAccType)
            cbAccType->setCurrentIndex(std::max(0, cbAccType->findData(field("ACCOUNTTYPE")->AsInteger())));
        else if (control == cbCurrency)
            ShowCurrency();
        else if (auto* c = qobject_cast<QCheckBox*>(control)) {
            const char* name = control == chkSubAccount ? "SUBACCOUNT"
                               : control == chkSuspended ? "SUSPENDED"
                               : control == chkFiscal    ? "ISFISCAL"
                                                         : "ISALLOCTOPROD";
            c->setChecked(field(name)->AsInteger() == 1);
        }
        FLoading = false;
        // Passed on after the control has been put right, so that RunGuarded can answer false: the
        // edit then keeps its modified mark, and a save stops before SaveAccount.
        throw;
    }
}

// Brings the record up to date before a save. The first refused control throws, and those after it
// are not applied.
void TfrmGLAccount::ApplyAll()
{
    // the control being typed in is left first, as leaving it would
    QWidget* focused = QApplication::focusWidget();
    // The focused control goes first since it may hold text not taken yet. If another control
    // started the edit before it, the redraw in EnsureEditing would put the stored value over that
    // text.
    if (focused && focused->window() == this)
        ApplyControl(focused);
    // Unchanged controls cost only a comparison. The number stands before the sub-account box,
    // which needs one; the type before the currency and the parent, which depend on it; and the
    // amount before its date, which it may fill in or empty.
    for (QWidget* w : std::initializer_list<QWidget*>{edtGLAccount, edtAccName, cbAccType, cbCurrency, chkSubAccount,
                                                      cbParent, chkSuspended, chkFiscal, chkAllocToProd, edtMemo,
                                                      edtNextInvoice, edtOpeningBalance, edtAsOf})
        ApplyControl(w);
}

// True means that nothing stands in the way of closing or going on, which includes an account with
// no changes at all. False means that a control or the save was refused and the card stays as it
// is.
bool TfrmGLAccount::SaveData()
{
    return RunGuarded([this] {
        ApplyAll();
        if (!FModule->Editing())
            return;
        // Asked before the save, which ends the insert state. The number is read afterwards, from
        // the record as it was saved, and only a new account is reported to the caller.
        const bool inserting = FModule->tblGLAccnt().State() == TDataSetState::dsInsert;
        FModule->SaveAccount();
        const QString no = FModule->tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        if (inserting)
            Reply(no);
    });
}

// The buffer is filled before the message is posted, so the number is there when the caller
// handles it. Without a caller handle the buffer is written unchecked, so it must then outlive the
// card. FReplied keeps FormClose from clearing the number: after Next and then Cancel, the caller
// still has the last account saved.
void TfrmGLAccount::Reply(const QString& number)
{
    // The buffer belongs to the calling window: once that window is closed it is gone too.
    if (FResultBuffer && (FCallerHandle == 0 || IsWindow(FCallerHandle)))
        *static_cast<QString*>(FResultBuffer) = number.left(30);
    if (FCallerHandle && FCallerMessage > 0)
        PostMessage(FCallerHandle, unsigned(FCallerMessage), 0, 0);
    FReplied = true;
}

void TfrmGLAccount::btnOKClick()
{
    // Disabled for the length of the save, which may put questions on the screen, so that a second
    // click cannot start another.
    btnOK->setEnabled(false);
    const bool saved = SaveData();
    btnOK->setEnabled(true);
    if (!saved)
        return;
    // Set before closing, so that FormCloseQuery does not ask about saving what has just been
    // saved.
    FSavedByOK = true;
    Close();
}

// Goes on to a new account when the save succeeds or there was nothing to save. The type box is
// enabled after ShowRecord, which may have just disabled it by its own rules.
void TfrmGLAccount::btnNextClick()
{
    if (!SaveData())
        return;
    RunGuarded([this] {
        FModule->NewAccount();
        ShowRecord();
        cbAccType->setEnabled(true);
        cbAccType->setFocus();
    });
}

// Only closes: the question about unsaved entries and the rollback belong to FormCloseQuery, so
// the window's close button behaves the same.
void TfrmGLAccount::btnCancelClick()
{
    Close();
}

void TfrmGLAccount::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The first page must be in front before the focus is set, because both possible targets are
    // on it.
    pgcAccount->setCurrentIndex(0);
    // the type when it may still be chosen, else the number
    if (cbAccType->isEnabled())
        cbAccType->setFocus();
    else
        edtGLAccount->setFocus();
}

// Decides whether to ask about saving. An account in edit counts as typed once it has a name, so a
// new one left without a name closes without a question. Outside an edit, the name, the notes and
// the amount are compared with what the module holds.
void TfrmGLAccount::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || FSavedByOK || !FModule)
        return;
    bool typed = FModule->Editing() && !edtAccName->text().trimmed().isEmpty();
    if (!FModule->Editing()) {
        // text typed into a control that has not been taken yet counts too, the opening
        // balance among it
        TDataSet& ds = FModule->tblGLAccnt();
        bool amountTyped = false;
        try {
            amountTyped = GLCardParseAmount(edtOpeningBalance->text()) != FModule->OpeningBalance;
        } catch (const Exception&) {
            // A text that is no amount was certainly typed by the clerk, so it counts as a change
            // instead of stopping the close with an error.
            amountTyped = true;
        }
        typed = ds.Active() && !ds.Eof() &&
                (edtAccName->text().trimmed() != ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString() ||
                 edtMemo->toPlainText() != ds.FieldByName(QStringLiteral("MEMO"))->AsString() || amountTyped);
    }
    if (!typed)
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A refused save keeps the card open with the entries still in it. After a successful one
        // the mark keeps a further close query from asking again.
        canClose = SaveData();
        FSavedByOK = canClose;
        break;
    case mrNo:
        // canClose is still true here, so after the rollback the card closes.
        RunGuarded([this] { FModule->CancelAccount(); });
        break;
    default:
        canClose = false;
        break;
    }
}

// A caller still waiting is answered here: an empty number and the message tell it that no account
// was created. The window test protects the buffer, which goes with the calling window. caFree has
// the form destroyed after closing, so nothing may use it afterwards.
void TfrmGLAccount::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
    if (!FReplied && FCallerHandle && FCallerMessage > 0) {
        if (FResultBuffer && IsWindow(FCallerHandle))
            static_cast<QString*>(FResultBuffer)->clear();
        PostMessage(FCallerHandle, unsigned(FCallerMessage), 0, 0);
        FReplied = true;
    }
}

// Setting key to 0 marks it as used up. Ctrl+S works like OK, closing included, and Enter moves to
// the next control, or with Shift to the previous one.
void TfrmGLAccount::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        btnOKClick();
        return;
    }
    if (key == Qt::Key_Delete && sender == edtOpeningBalance) {
        const int pressed = key;
        // The key is held back while the edit begins. If that throws, it stays 0 and the amount
        // keeps its text; if it succeeds, the key is given back and the edit deletes as usual.
        key = 0;
        BeginOpeningBalanceKey(sender);
        key = pressed;
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter stays with a button, which it presses, and with an open calendar or list, where it
        // makes the choice.
        QWidget* focused = QApplication::focusWidget();
        // Enter starts a new line of the notes
        if (qobject_cast<QPushButton*>(focused) || focused == edtMemo || (focused == edtAsOf && edtAsOf->PopupVisible()))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}

// Before the first character reaches the amount, the account goes into edit. The order counts:
// starting the edit redraws the card, and the character then lands in the text that was kept. As
// with Delete above, a refused edit leaves the character cleared.
void TfrmGLAccount::FormKeyPress(QObject* sender, QChar& keyChar)
{
    TAnchestorForm::FormKeyPress(sender, keyChar);
    if (sender != edtOpeningBalance)
        return;
    // a character or Backspace changes the amount; Enter, Tab and Esc do not
    if (keyChar.isNull() || (keyChar.unicode() < 32 && keyChar.unicode() != 8))
        return;
    const QChar typed = keyChar;
    keyChar = QChar();
    BeginOpeningBalanceKey(sender);
    keyChar = typed;
}

// Throws when there is no account whose opening balance can be handled, which is how the callers
// stop the key. sender becomes FApplying, so what it holds outlives the redraw.
void TfrmGLAccount::BeginOpeningBalanceKey(QObject* sender)
{
    if (!FModule || !FModule->OpeningBalanceHandling())
        throw Exception(GLAccountText::CANNOT_EDIT_BALANCE.Text());
    if (FModule->Editing())
        return;
    FApplying = qobject_cast<QWidget*>(sender);
    EnsureEditing();
}

// Grouped with at most two decimals, so 1234.5 shows as "1,234.5" with English settings and zero
// as "0". With typing set and the focus in the amount, the plain form of GLCardAmountText is used
// instead.
QString TfrmGLAccount::AmountShown(Currency amount, bool typing) const
{
    // Typed without grouping; shown with it once the edit is left.
    if (typing && edtOpeningBalance->hasFocus())
        return GLCardAmountText(amount);
    return FormatCurrUnits(QStringLiteral("#,##0.##;-#,##0.##"), amount.Raw(), FormatSettings());
}

// Takes the amount and its date as a pair when either is left. Unlike ApplyControl, it puts the
// account into edit even when neither has changed. An amount that does not parse throws whichever
// of the two was left, while a bad date is reported only from its own edit.
void TfrmGLAccount::LeaveOpeningBalance(QWidget* control)
{
    if (FLoading || !FModule || !FModule->OpeningBalanceHandling())
        return;
    const Currency amount = GLCardParseAmount(edtOpeningBalance->text());
    TDateTime date;
    bool dateValid = true;
    try {
        date = GLCardParseDate(edtAsOf->text());
    } catch (const Exception&) {
        // a date that is no date is reported when its own edit is left
        if (control == edtAsOf)
            throw;
        dateValid = false;
    }
    // The amount and the date are already in local variables, since the redraw in EnsureEditing
    // keeps only the control named here.
    FApplying = control;
    EnsureEditing();
    FLoading = true;
    // The explicit false forces the grouped form, whichever control has the focus at this point.
    // If the clerk moves from the date back into the amount, entering it strips the grouping
    // again.
    edtOpeningBalance->setText(AmountShown(amount, false));
    // 500 with no date gets the company's start date. An amount of 0 empties the date edit and
    // also makes up for a date that did not parse, so the module gets the stored date back below.
    if (amount != Currency() && dateValid && date == TDateTime()) {
        date = FModule->CompanyStartDate();
        edtAsOf->setText(GLCardDateText(date));
    } else if (amount == Currency()) {
        edtAsOf->clear();
        date = TDateTime();
        dateValid = true;
    }
    FLoading = false;
    // When the date is invalid, the amount is still taken and the module keeps the date it had.
    FModule->OpeningBalance = amount;
    // No balance, no date: the save keeps the stored one.
    if (dateValid)
        FModule->OpeningBalanceDate = date == TDateTime() ? FModule->OldOpeningBalanceDate : date;
}

// The list runs from the blank row with -1, over the stored currencies, to the entry that opens a
// new currency card. Rebuilding loses the selection, so callers choose the row afterwards.
void TfrmGLAccount::FillCurrencies()
{
    const bool loading = FLoading;
    FLoading = true;
    cbCurrency->clear();
    cbCurrency->addItem(QString(), -1);
    for (const auto& c : FModule->Currencies())
        cbCurrency->addItem(c.second, c.first);
    cbCurrency->addItem(ProjectResourceString::STR_NEWCURRENCY.Text(), NewCurrencyEntry);
    FLoading = loading;
}

// Sets the box back to the record's currency, which also takes it off the new-currency entry. A
// null or a currency not in the list shows the blank row.
void TfrmGLAccount::ShowCurrency()
{
    TDataSet& ds = FModule->tblGLAccnt();
    const bool loading = FLoading;
    FLoading = true;
    TField* f = ds.Active() ? ds.FieldByName(QStringLiteral("CURRENCYID")) : nullptr;
    cbCurrency->setCurrentIndex(!f || f->IsNull() ? 0 : std::max(0, cbCurrency->findData(f->AsInteger())));
    FLoading = loading;
}

// With an ID above 0 it opens that currency and expects no answer. With 0 it opens a card for a
// new one and passes this window and WM_NEWCURRENCY, so that the answer arrives in WndProc. The
// shared parameters are cleared first, so nothing of an earlier call is carried along.
void TfrmGLAccount::OpenCurrencyCard(int currencyID)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    if (currencyID > 0) {
        pages->SetIDText(QString::number(currencyID));
    } else {
        pages->Params().CallerHandle = Handle();
        pages->Params().CallerMessage = int32_t(WM_NEWCURRENCY);
    }
    pages->ShowPage(QStringLiteral("TShowPage_Currency"));
}

void TfrmGLAccount::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NEWCURRENCY) {
        // A new currency card answered: a saved currency (its ID above 0) becomes the account's.
        if (message.LParam > 0)
            RunGuarded([this, id = int(message.LParam)] {
                // The list is read again first, because the new currency is not in it yet and
                // ShowCurrency could not find its row. EnsureEditing is called again since the
                // edit may have ended while the currency card was open. An answer without an ID
                // only shows the record's currency again.
                FillCurrencies();
                EnsureEditing();
                FModule->tblGLAccnt().FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(id);
                ShowCurrency();
            });
        else
            ShowCurrency();
        return;
    }
    if (message.Msg == WM_SETEXCHANGERATE) {
        // Posted by ApplyControl after a foreign currency was chosen, with its ID in LParam. The
        // currency card is asked for first and the reminder to set the rate follows.
        RunGuarded([this, id = int(message.LParam)] {
            OpenCurrencyCard(id);
            MessageDlg(GLAccountFormText::SET_RATE.Text(), TMsgDlgType::mtInformation, mbOK);
        });
        return;
    }
    TAnchestorForm::WndProc(message);
}
