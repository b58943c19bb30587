/*
 * Edits one account's budget in a window and leaves the rules and the storage to the data module
 * it owns. Entries go through RunGuarded to the module, and ShowAmounts then copies the module's
 * state back to the controls, so the window shows what the module accepted. FLoading marks the
 * times when the code itself fills controls, and handlers that check it then do nothing. A new
 * account can be created on another page, which answers with a window message and a shared buffer.
 * ShowBudgetForAccount is the way in, and the form frees itself when closed.
 */
#include "ledger/GLBudgetAccountForm.h"
#include "core/ProjectResourceString.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLBudgetAccDM.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include "rtl/Format.h"
#include "rtl/FormatLocale.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace GLBudgetAccountFormText {
constinit TResString ALREADY_EXISTS{"GLBUDGET_ALREADY_EXISTS", "Budget for this account and year already exists"};
constinit TResString INVALID_AMOUNT{"GLBUDGET_INVALID_AMOUNT", "'%s' is not a valid amount"};

// The message tables translate these texts.
const TResStringGroup GLBudgetAccountFormTexts{&ALREADY_EXISTS, &INVALID_AMOUNT};
} // namespace GLBudgetAccountFormText

namespace {
const char* const kNewGLAccountEntry = "<New GL Account>";

// An amount as the edits show it and a clerk types it: the marks of the settings.
Currency GLBudgetParse(const QString& text)
{
    const QString t = text.trimmed();
    // An emptied edit means zero, not an error.
    if (t.isEmpty())
        return Currency();
    QString plain;
    Currency c;
    if (!TryLocalNumberText(t, plain) || !Currency::TryFromString(plain, c))
        throw Exception(Format(GLBudgetAccountFormText::INVALID_AMOUNT.Text(), {t}));
    return c;
}

// The counterpart of GLBudgetParse: only the decimal point is exchanged, so with a comma as
// separator "12.5" is shown as "12,5".
QString GLBudgetText(Currency c)
{
    QString text = c.ToString();
    text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    return text;
}
} // namespace

// The order matters here: the module's callbacks are set before AttachDatabase, which already uses
// them, and the first filling is done before the key controls are connected.
TfrmGLBudgetAccount::TfrmGLBudgetAccount(QWidget* owner, TIBDatabase* database, const QString& key,
                                         const QString& accountNo, int year, int userID)
    : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmGLBudgetAccount"));
    SetKeyPreview(true);
    resize(460, 470);
    // The account number wins; the key is used only when no number is given.
    const QString account = !accountNo.isEmpty() ? accountNo : key;
    FModule = std::make_unique<TdmGLBudgetAcc>(nullptr, database, account, year, userID);
    auto* l = new QLabel(QStringLiteral("&Account"), this);
    l->setGeometry(12, 12, 100, 20);
    edtAccount = new QLineEdit(this);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    edtAccount->setGeometry(120, 12, 120, 22);
    cbAccount = new QComboBox(this);
    cbAccount->setObjectName(QStringLiteral("cbAccount"));
    cbAccount->setGeometry(250, 12, 190, 22);
    auto* ly = new QLabel(QStringLiteral("&Year"), this);
    ly->setGeometry(12, 40, 100, 20);
    edtYear = new QLineEdit(this);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setGeometry(120, 40, 60, 22);
    for (int i = 0; i < 13; ++i) {
        auto* label = new QLabel(i == 0 ? QStringLiteral("Opening Balance") : QStringLiteral("Period %1").arg(i), this);
        // Rows are 26 pixels apart, so the thirteenth edit starts at 72 + 12 * 26 = 384 and ends
        // at 406, just above the buttons at 420.
        label->setGeometry(12, 72 + i * 26, 100, 20);
        edtAmount[size_t(i)] = new QLineEdit(this);
        edtAmount[size_t(i)]->setObjectName(i == 0 ? QStringLiteral("edtBudgetOpBal") : QStringLiteral("edtBudget%1").arg(i));
        edtAmount[size_t(i)]->setGeometry(120, 72 + i * 26, 150, 22);
        QLineEdit* e = edtAmount[size_t(i)];
        // textEdited comes only from typing, not from setText, so a missing account or year is
        // reported at the first keystroke.
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!FLoading)
                RunGuarded([this] { FModule->CheckKeyEntered(); });
        });
        connect(e, &QLineEdit::editingFinished, this, [this, i, e] {
            if (FLoading)
                return;
            RunGuarded([this, i, e] {
                const Currency amount = GLBudgetParse(e->text());
                // Values are compared, not texts, so walking through the edits or retyping the
                // same amount neither marks the budget as changed nor asks for the right to edit.
                if (amount != FModule->Amounts[size_t(i)])
                    FModule->SetAmount(i, amount);
            });
        });
    }
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(270, 420, 80, 25);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(360, 420, 80, 25);
    btnCancel->setProperty("Cancel", true);
    // In a dialog Qt lets Enter press an auto-default button; switched off, Enter is left to
    // FormKeyDown for moving to the next control.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    FModule->OnSetEnabled = [this](bool on) {
        edtAccount->setEnabled(on);
        cbAccount->setEnabled(on);
        edtYear->setEnabled(on);
    };
    FModule->OnSetCaption = [this](const QString& caption) { SetCaption(caption); };
    FModule->OnFocusGLAcc = [this] { edtAccount->setFocus(); };
    FModule->OnFocusYear = [this] { edtYear->setFocus(); };
    FModule->OnConfirm = [](bool& cancel) {
        // Every answer but Yes cancels, including closing the question.
        cancel = MessageDlg(GLBudgetAccountFormText::ALREADY_EXISTS.Text() + QStringLiteral("\r") + ProjectResourceString::MSG_WARN_GLACCNT_2.Text(),
                            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes;
    };
    FModule->AttachDatabase();
    FillAccounts();
    ShowAmounts();
    connect(edtAccount, &QLineEdit::editingFinished, this, [this] {
        // Leaving the edit unchanged must not choose the account again, as that would repeat the
        // question about an existing budget.
        if (FLoading || edtAccount->text().trimmed() == FModule->BudgetAccount)
            return;
        RunGuarded([this] { AccountChosen(edtAccount->text()); });
    });
    connect(cbAccount, &QComboBox::activated, this, [this](int index) {
        RunGuarded([this, index] {
            const QString value = cbAccount->itemData(index).toString();
            if (value == QLatin1String(kNewGLAccountEntry)) {
                // Emptied first, so WndProc ignores the message if the page returns no account.
                NewAccountBuffer.clear();
                TRegisterShowPage* registry = GetRegisterShowPage();
                if (!registry)
                    return;
                registry->ClearParams();
                registry->SetIDText(QString());
                registry->Params().CallerHandle = Handle();
                registry->Params().CallerMessage = 1025;
                // The page gets a pointer to a member of this form, so the form has to outlive the
                // page's use of it.
                registry->Params().ResultBuffer = &NewAccountBuffer;
                registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
                return;
            }
            AccountChosen(value);
        });
    });
    connect(edtYear, &QLineEdit::editingFinished, this, [this] {
        if (FLoading)
            return;
        // The year as ShowAmounts writes it: 2007 % 100 is 7, padded to "07". An equal text means
        // nothing was changed.
        const QString shown = FModule->BudgetYear > 0 ? QString::number(FModule->BudgetYear % 100).rightJustified(2, QLatin1Char('0'))
                                                      : QString();
        if (edtYear->text().trimmed() == shown)
            return;
        const bool ok = RunGuarded([this] { FModule->SetYearText(edtYear->text()); });
        if (!ok) {
            FLoading = true;
            edtYear->setText(shown);
            FLoading = false;
        }
        // Needed after a failure too: declining the question about an existing budget clears the
        // account and year in the module, and the controls have to follow.
        ShowAmounts();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SaveData())
            Close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
}

TfrmGLBudgetAccount::~TfrmGLBudgetAccount() = default;

// Message 1025 is the answer of the page opened for a new account. The list is filled again first,
// so that the new account can be found and selected in it.
void TfrmGLBudgetAccount::WndProc(const TMessageEvent& message)
{
    TAnchestorForm::WndProc(message);
    if (message.Msg == 1025 && !NewAccountBuffer.isEmpty())
        RunGuarded([this] {
            FillAccounts();
            AccountChosen(NewAccountBuffer);
        });
}

// Lists accounts that are neither root nor parent, in a short transaction of its own, so the
// module's transaction is not touched. Suspension is not filtered here; SetAccount checks it.
void TfrmGLBudgetAccount::FillAccounts()
{
    FLoading = true;
    cbAccount->clear();
    // (Shown in the program's language; the entry is told by its data.)
    cbAccount->addItem(ProjectResourceString::STR_NEWGLACCOUNT.Text(), QString::fromLatin1(kNewGLAccountEntry));
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT a where (not exists(select GLAccount "
                                    "from GLAccnt where ParentAccount = a.GLAccount)) and coalesce(IsRoot, 0) = 0 "
                                    "order by ACCOUNTNAME"));
    for (; !q.Eof(); q.Next())
        cbAccount->addItem(q.Fields(1).AsString() + QStringLiteral(" (") + q.Fields(0).AsString() + QLatin1Char(')'),
                           q.Fields(0).AsString());
    q.Close();
    t.Commit();
    // findData gives -1 for an account not in the list; max turns that into 0, the entry for a new
    // account.
    cbAccount->setCurrentIndex(std::max(0, cbAccount->findData(FModule->BudgetAccount)));
    FLoading = false;
}

// The controls are refreshed on failure as well, which replaces a refused entry with the module's
// account. The rethrow leaves the message to the caller's RunGuarded.
void TfrmGLBudgetAccount::AccountChosen(const QString& account)
{
    try {
        FModule->SetAccount(account);
    } catch (...) {
        ShowAmounts();
        throw;
    }
    ShowAmounts();
}

void TfrmGLBudgetAccount::ShowAmounts()
{
    FLoading = true;
    edtAccount->setText(FModule->BudgetAccount);
    cbAccount->setCurrentIndex(std::max(0, cbAccount->findData(FModule->BudgetAccount)));
    edtYear->setText(FModule->BudgetYear > 0 ? QString::number(FModule->BudgetYear % 100).rightJustified(2, QLatin1Char('0'))
                                             : QString());
    // Without an account the edits are blank; with one, a missing budget shows zeros.
    for (int i = 0; i < 13; ++i)
        edtAmount[size_t(i)]->setText(FModule->BudgetAccount.isEmpty() ? QString()
                                                                       : GLBudgetText(FModule->Amounts[size_t(i)]));
    SetCaption(FModule->Caption());
    FLoading = false;
}

// All thirteen edits are read again, so a text refused earlier and still standing there stops the
// save. An unedited budget passes without being written, and the window may close.
bool TfrmGLBudgetAccount::SaveData()
{
    const bool ok = RunGuarded([this] {
        for (int i = 0; i < 13; ++i) {
            const Currency amount = GLBudgetParse(edtAmount[size_t(i)]->text());
            if (amount != FModule->Amounts[size_t(i)])
                FModule->SetAmount(i, amount);
        }
        FModule->SaveBudget();
    });
    FSaved = ok;
    return ok;
}

void TfrmGLBudgetAccount::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The key fields are locked for a stored budget, so typing starts at the opening balance.
    if (edtAccount->isEnabled())
        edtAccount->setFocus();
    else
        edtAmount[0]->setFocus();
}

void TfrmGLBudgetAccount::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    // Asks only when something could be saved: an edited budget with a complete key. A new budget
    // opened with account and year counts as edited and asks even if untouched.
    if (!canClose || FSaved || !FModule->Editing() || FModule->BudgetAccount.isEmpty() || FModule->BudgetYear <= 0)
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    // A failed save keeps the window open with the entries in it.
    case mrYes: canClose = SaveData(); break;
    case mrNo: FModule->Cancel(); break;
    default: canClose = false; break;
    }
}

void TfrmGLBudgetAccount::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // The form is shown without waiting and its opener keeps no pointer to it, so it has to free
    // itself.
    action = caFree;
}

// Enter moves to the next control and Shift+Enter back. A focused button and an open account list
// keep Enter for themselves; elsewhere the key is set to 0 to mark it as used.
void TfrmGLBudgetAccount::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QPushButton*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}

// Returns 1 once the window is shown, without waiting for it or telling whether anything was
// saved, and -1 when creating or showing it failed. The wait cursor is taken back in both cases.
int ShowBudgetForAccount(TIBDatabase* database, const QString& key, const QString& account, int year, int userID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int result = -1;
    RunGuarded([&] {
        auto* form = CreateForm<TfrmGLBudgetAccount>(nullptr, database, key, account, year, userID);
        form->show();
        result = 1;
    });
    QApplication::restoreOverrideCursor();
    return result;
}
