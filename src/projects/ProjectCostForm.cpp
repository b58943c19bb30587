/*
 * Shows one labour cost for editing and moves its values between the boxes and a TdmProjectCost
 * that the window owns. ShowRecord copies the module's record into the boxes; TakeBoxes hands the
 * boxes back through the module's setters, which may refuse a value by throwing. Typing itself
 * only begins the edit, so the record holds what was typed only after TakeBoxes has run, and
 * whatever saves must call it first. RunGuarded stands around the actions that can throw, and its
 * result tells whether they went through. A new ledger account is asked for in another page, whose
 * answer comes back later as a window message.
 */
#include "projects/ProjectCostForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectCostDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/NewAccountCombo.h"
#include "ui/NvLanguage.h"
#include "ui/SaveKey.h"
#include "ui/ShowPage.h"
#include "ui/TypedAmount.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ProjectResourceString;

namespace {

// OpenNewAccount hands this number to the accounts page and WndProc recognises the answer by it,
// so both must use the same constant.
constexpr unsigned WM_PROJECTCOST_NEWACCOUNT = 1054;

// Up to four decimals, with unused ones dropped: 1234.5 gives 1,234.5 and zero gives 0, with the
// separators taken from FormatSettings.
QString CostCardAmountText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

} // namespace

// Opens the module in single mode (the last argument is false). The order matters: the controls
// must exist before the callbacks that use them, and the callbacks must be set before
// ConnectDatabase so that a caption or question raised while opening reaches the card. ShowRecord
// comes last, when there is a record to show.
TfrmProjectCost::TfrmProjectCost(QWidget* owner, TIBDatabase* database, int costID, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmProjectCost>(nullptr, database, nullptr, costID, userID, false))
{
    setObjectName(QStringLiteral("frmProjectCost"));
    SetKeyPreview(true);
    SetCaption(Str_LabourCost.Text());
    resize(460, 360);
    BuildControls();
    TdmProjectCost& dm = *FModule;
    dm.OnSetCaptionForm = [this](const QString& caption) {
        FCaption = caption;
        SetCaption(caption);
    };
    dm.OnCostNoSetFocus = [this] {
        editNo->show();
        editNo->setFocus();
    };
    // Only Yes counts as consent; No, or closing the question, gives false.
    dm.OnMessageUser = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    dm.ConnectDatabase();
    btnNext->setVisible(dm.IsNew());
    ShowRecord();
}

// Defaulted here because the unique_ptr needs the complete TdmProjectCost to delete it.
TfrmProjectCost::~TfrmProjectCost() = default;

// Creates the controls and their layout, then connects them. The boxes stay empty until ShowRecord
// fills them.
void TfrmProjectCost::BuildControls()
{
    // With a buddy the label's & letter becomes a shortcut that moves the cursor to that box; a
    // heading passes null.
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    const auto edit = [this](const char* name, int length) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(length);
        // textEdited comes only from the user's typing, not from setText, so filling the card does
        // not begin an edit.
        connect(e, &QLineEdit::textEdited, this, [this] { BeginTyping(); });
        return e;
    };
    editNo = edit("editNo", 30);
    chkSuspended = new QCheckBox(QStringLiteral("&Suspended"), this);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setToolTip(QStringLiteral("Check here to prevent further transactions from being entered"));
    editDescription = edit("editDescription", 125);
    editUnit = edit("editUnit", 3);
    cboCostType = new QComboBox(this);
    cboCostType->setObjectName(QStringLiteral("cboCostType"));
    // The item data are the CostType values and must also match the positions: ShowRecord selects
    // by position 0 or 1, while TakeBoxes reads the data.
    cboCostType->addItem(Str_DirectCost.Text(), 0);
    cboCostType->addItem(LabourCostText::INDIRECT_COST.Text(), 1);
    edtDefaultPrice = edit("edtDefaultPrice", 30);
    edtDefaultCost = edit("edtDefaultCost", 30);
    for (QLineEdit* e : {edtDefaultPrice, edtDefaultCost})
        e->setAlignment(Qt::AlignRight);
    editExpenseAccount = edit("editExpenseAccount", 30);
    cboExpenseAccount = new TNewAccountComboBox(this);
    cboExpenseAccount->setObjectName(QStringLiteral("cboExpenseAccount"));
    edtPrepaidAccount = edit("edtPrepaidAccount", 30);
    cboPrepaidAccount = new TNewAccountComboBox(this);
    cboPrepaidAccount->setObjectName(QStringLiteral("cboPrepaidAccount"));
    for (TNewAccountComboBox* combo : {cboExpenseAccount, cboPrepaidAccount})
        combo->SetNewEntryText(LabourCostText::NEW_ACCOUNT_ENTRY.Text());
    btnSaveDefault = new QPushButton(QStringLiteral("Set as default"), this);
    btnSaveDefault->setObjectName(QStringLiteral("btnSaveDefault"));
    btnNext = new QPushButton(QStringLiteral("Nex&t"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);

    auto* grid = new QGridLayout;
    grid->addWidget(label("Label1", "Cost &No", editNo), 0, 0);
    grid->addWidget(editNo, 0, 1);
    grid->addWidget(chkSuspended, 0, 2);
    grid->addWidget(label("Label2", "&Description", editDescription), 1, 0);
    grid->addWidget(editDescription, 1, 1, 1, 2);
    grid->addWidget(label("Label3", "&Unit", editUnit), 2, 0);
    grid->addWidget(editUnit, 2, 1);
    grid->addWidget(label("Label4", "Ty&pe", cboCostType), 3, 0);
    grid->addWidget(cboCostType, 3, 1);
    grid->addWidget(label("Label5", "Default Pric&e", edtDefaultPrice), 4, 0);
    grid->addWidget(edtDefaultPrice, 4, 1);
    grid->addWidget(label("Label6", "Default &Cost", edtDefaultCost), 5, 0);
    grid->addWidget(edtDefaultCost, 5, 1);
    auto* accounts = label("Label7", "Accounts", nullptr);
    QFont bold = accounts->font();
    bold.setBold(true);
    accounts->setFont(bold);
    grid->addWidget(accounts, 6, 0);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 6, 1, 1, 2);
    grid->addWidget(label("Label8", "Expense Account", editExpenseAccount), 7, 0);
    grid->addWidget(editExpenseAccount, 7, 1);
    grid->addWidget(cboExpenseAccount, 7, 2);
    // Although hidden, this box is filled by ShowRecord and handed back by TakeBoxes, so the
    // stored account survives a save.
    auto* prepaidLabel = label("Label9", "Unpaid Account", edtPrepaidAccount);
    grid->addWidget(prepaidLabel, 8, 0);
    grid->addWidget(edtPrepaidAccount, 8, 1);
    grid->addWidget(cboPrepaidAccount, 8, 2);
    // The unpaid account is kept but not shown.
    for (QWidget* w : std::initializer_list<QWidget*>{prepaidLabel, edtPrepaidAccount, cboPrepaidAccount})
        w->hide();
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, 150);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveDefault);
    buttons->addStretch(1);
    for (QPushButton* b : {btnNext, btnOk, btnCancel})
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
    setTabOrder(editNo, chkSuspended);
    setTabOrder(chkSuspended, editDescription);
    setTabOrder(editDescription, editUnit);
    setTabOrder(editUnit, cboCostType);
    setTabOrder(cboCostType, edtDefaultPrice);
    setTabOrder(edtDefaultPrice, edtDefaultCost);
    setTabOrder(edtDefaultCost, editExpenseAccount);
    setTabOrder(editExpenseAccount, cboExpenseAccount);

    // clicked and activated answer only the user; setChecked and setCurrentIndex in ShowRecord do
    // not raise them.
    connect(chkSuspended, &QCheckBox::clicked, this, [this] { BeginTyping(); });
    connect(cboCostType, &QComboBox::activated, this, [this] { BeginTyping(); });
    for (TNewAccountComboBox* combo : {cboExpenseAccount, cboPrepaidAccount})
        connect(combo, &QComboBox::activated, this, [this, combo](int index) {
            if (FFilling)
                return;
            const bool expense = combo == cboExpenseAccount;
            // The entry for a new account carries no account to take over, so it opens the
            // accounts page and leaves the number box alone.
            if (combo->IsNewEntry(index)) {
                RunGuarded([this, expense] { OpenNewAccount(expense); });
                return;
            }
            RunGuarded([this, combo, expense] {
                // The list shows names but its data hold the numbers. setText raises no
                // textEdited, so BeginTyping is called by hand; if the edit is refused, ShowRecord
                // puts both the number box and the list back.
                const QString account = combo->currentData().toString();
                (expense ? editExpenseAccount : edtPrepaidAccount)->setText(account);
                BeginTyping();
            });
        });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Save())
            Close();
    });
    // SaveAndNew and SaveDefaultAccounts let exceptions out, so they are guarded here, whereas
    // Save guards itself.
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveAndNew(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(btnSaveDefault, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveDefaultAccounts(); }); });
}

// The first row is blank and stands for no account. A number missing from GLAccounts, say 4000,
// makes findData return -1 and selects that blank row, while the number box beside it still shows
// 4000.
void TfrmProjectCost::FillAccountCombo(TNewAccountComboBox* combo, const QString& account)
{
    combo->clear();
    combo->addItem(QString(), QString());
    for (const auto& [number, name] : FModule->GLAccounts)
        combo->addItem(name, number);
    const int at = combo->findData(account);
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

// Copies the record into every box, replacing whatever was typed but not yet taken. FFilling is
// set meanwhile, so a change signal raised by the filling is not mistaken for the user's.
void TfrmProjectCost::ShowRecord()
{
    FFilling = true;
    const TProjectCostRecord& r = FModule->Record();
    editNo->setText(r.ProjectCostNo);
    chkSuspended->setChecked(r.Suspended == 1);
    editDescription->setText(r.Description);
    editUnit->setText(r.Unit);
    // Any stored value other than 1 is shown as direct.
    cboCostType->setCurrentIndex(r.CostType == 1 ? 1 : 0);
    edtDefaultPrice->setText(CostCardAmountText(r.DefaultPrice));
    edtDefaultCost->setText(CostCardAmountText(r.DefaultCost));
    editExpenseAccount->setText(r.ExpenseAccount);
    edtPrepaidAccount->setText(r.PrepaidAccount);
    FillAccountCombo(cboExpenseAccount, r.ExpenseAccount);
    FillAccountCombo(cboPrepaidAccount, r.PrepaidAccount);
    btnNext->setVisible(FModule->IsNew());
    FFilling = false;
}

// Called for each change by the user. When BeginEdit refuses, for instance because another user
// holds the row, the boxes return to the record and the change just made disappears.
void TfrmProjectCost::BeginTyping()
{
    if (FFilling)
        return;
    // A stored item is held for this clerk as soon as its change begins.
    if (!RunGuarded([this] { FModule->BeginEdit(); }))
        ShowRecord();
}

// Stops at the first refused box. The boxes before it are already in the module's record by then,
// those after it are not.
void TfrmProjectCost::TakeBoxes()
{
    TdmProjectCost& dm = *FModule;
    // In the order of the card: a refusal leaves the cursor on its box.
    const auto step = [](QWidget* box, const std::function<void()>& take) {
        // The exception is passed on after the cursor is placed, so the caller's RunGuarded still
        // learns of it and nothing after TakeBoxes runs.
        try {
            take();
        } catch (...) {
            box->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(box))
                e->selectAll();
            throw;
        }
    };
    step(editNo, [&] { dm.SetProjectCostNo(editNo->text()); });
    step(chkSuspended, [&] { dm.SetSuspended(chkSuspended->isChecked()); });
    step(editDescription, [&] { dm.SetDescription(editDescription->text()); });
    step(editUnit, [&] { dm.SetUnit(editUnit->text()); });
    step(cboCostType, [&] { dm.SetCostType(cboCostType->currentData().toInt()); });
    // The text is parsed inside the step, so an amount that fails to parse also brings the cursor
    // to this box.
    step(edtDefaultPrice, [&] { dm.SetDefaultPrice(ParseTypedAmount(edtDefaultPrice->text())); });
    step(edtDefaultCost, [&] { dm.SetDefaultCost(ParseTypedAmount(edtDefaultCost->text())); });
    step(editExpenseAccount, [&] { dm.SetExpenseAccount(editExpenseAccount->text().trimmed()); });
    step(edtPrepaidAccount, [&] { dm.SetPrepaidAccount(edtPrepaidAccount->text().trimmed()); });
}

// True only when all boxes were taken and the item was saved and committed; the OK button and
// FormCloseQuery close the card on that result.
bool TfrmProjectCost::Save()
{
    return RunGuarded([this] {
        TakeBoxes();
        try {
            FModule->SaveProjectCost(true);
        } catch (...) {
            // Picks the box for a refusal by the save itself; TakeBoxes has placed the cursor for
            // its own. An empty number comes first, and a cursor already in the number box, as
            // OnCostNoSetFocus may have left it, is kept. Thus with number A1 and a blank
            // description the cursor goes to the description, unless it stood in the number box.
            if (FModule->Record().ProjectCostNo.trimmed().isEmpty() || editNo->hasFocus())
                editNo->setFocus();
            else if (FModule->Record().Description.trimmed().isEmpty())
                editDescription->setFocus();
            throw;
        }
        // Reads the record back, so the card shows the item as the module now holds it.
        ShowRecord();
    });
}

// Must run inside RunGuarded. If taking or saving throws, ShowRecord is not reached and the boxes
// keep what was typed; otherwise they show the next new item with the cursor on its number.
void TfrmProjectCost::SaveAndNew()
{
    TakeBoxes();
    FModule->SaveAndNew(true);
    ShowRecord();
    editNo->setFocus();
}

void TfrmProjectCost::SaveDefaultAccounts()
{
    if (MessageDlg(Format(LabourCostText::OVERWRITE_DEFAULT_ACCOUNTS.Text(), {Str_LabourCost.Text()}),
                   TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // The defaults come from the module's record, so accounts typed on the card have to be taken
    // first.
    TakeBoxes();
    // No transaction is passed, so the defaults are committed at once and stand even if the card
    // is then cancelled. The item itself is not saved by this.
    FModule->SaveAsDefaultAccounts();
}

// Asks the accounts page for a new account and returns without using an answer; WndProc picks that
// up. FExpenseAsked remembers which of the two boxes asked. Without a page registry nothing
// happens.
void TfrmProjectCost::OpenNewAccount(bool expense)
{
    FExpenseAsked = expense;
    NewAccountBuffer.clear();
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The registry's parameters are cleared before they are set, so none from an earlier call
    // remains.
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    registry->Params().Int1 = 19;
    // The page gets the address of a member, not of a local variable, because the answer is
    // written after this method may have returned.
    registry->Params().ResultBuffer = &NewAccountBuffer;
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = WM_PROJECTCOST_NEWACCOUNT;
    registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
}

// The base class sees every message first; only the accounts page's answer is handled here. A
// blank answer changes nothing on the card.
void TfrmProjectCost::WndProc(const TMessageEvent& message)
{
    TAnchestorForm::WndProc(message);
    if (message.Msg != WM_PROJECTCOST_NEWACCOUNT)
        return;
    const QString account = NewAccountBuffer.trimmed();
    // Emptied once copied, so a repeated message cannot enter the same account again.
    NewAccountBuffer.clear();
    if (account.isEmpty())
        return;
    RunGuarded([&] {
        // The module hears of the change to the accounts before the new one is taken and before
        // ShowRecord refills the lists from GLAccounts.
        FModule->EventAlert(QStringLiteral("GL_ACCOUNT"));
        // The box that asked takes the account, and the card is taken as it stands with it (the
        // other boxes as the clerk left them).
        QLineEdit* box = FExpenseAsked ? editExpenseAccount : edtPrepaidAccount;
        box->setText(account);
        // If another box is refused here, ShowRecord is skipped: the new account stays in its box
        // and the cursor stays on the refused one.
        TakeBoxes();
        ShowRecord();
        box->setFocus();
    });
}

void TfrmProjectCost::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The language file names the window; the item's own caption stands over it.
    if (!FCaption.isEmpty())
        SetCaption(FCaption);
    // Without a language form among the children the built-in hint stays.
    if (const auto* language = findChild<TLanguageForm*>())
        chkSuspended->setToolTip(language->LanguageText(QStringLiteral("chkSuspendedHint"), chkSuspended->toolTip()));
    editNo->setFocus();
}

// Setting key to 0 marks it as used up. The modifiers are compared exactly, so Ctrl+Shift+S does
// not save.
void TfrmProjectCost::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    QWidget* focused = QApplication::focusWidget();
    if (key == Qt::Key_S && shift == Qt::ControlModifier) {
        key = 0;
        Save();
        return;
    }
    // Delete in an account's number box or list clears the account.
    const bool expenseBox = focused == cboExpenseAccount || focused == editExpenseAccount;
    const bool prepaidBox = focused == cboPrepaidAccount || focused == edtPrepaidAccount;
    if (key == Qt::Key_Delete && shift == Qt::NoModifier && (expenseBox || prepaidBox)) {
        key = 0;
        // clear and setCurrentIndex raise none of the signals connected here, so the edit is begun
        // by hand.
        BeginTyping();
        (expenseBox ? editExpenseAccount : edtPrepaidAccount)->clear();
        (expenseBox ? cboExpenseAccount : cboPrepaidAccount)->setCurrentIndex(0);
        return;
    }
    // Enter moves on, except in an open list.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier && focused &&
        focused != btnOk && focused != btnCancel && focused != btnNext && focused != btnSaveDefault) {
        // While the list is open the key is left untouched, so that Enter picks the entry. The
        // four buttons are excluded above so that Enter can press them.
        auto* combo = qobject_cast<QComboBox*>(focused);
        if (combo && combo->view() && combo->view()->isVisible())
            return;
        // Used up here, so that Enter does not also press btnOk, the default button.
        key = 0;
        focusNextChild();
    }
}

// Closes without a question when nothing is being edited or the description box is blank. The box
// is checked rather than the record, which does not yet hold what was typed.
void TfrmProjectCost::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FModule->Editing() || editDescription->text().trimmed().isEmpty())
        return;
    if (!FModule->Modified() && !FModule->IsNew())
        return;
    // No closes and drops the changes, Cancel keeps the card open, and Yes closes it only if Save
    // succeeds, so a refused value leaves the card open for correction.
    const TModalResult answer = MessageDlg(MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel);
    if (answer == mrCancel)
        canClose = false;
    else if (answer == mrYes)
        canClose = Save();
}
