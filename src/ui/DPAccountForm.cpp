/*
 * Lets the clerk choose the down-payment account of the caller's current row, by typing its number
 * or picking its name. The edit and the drop-down are kept on the same account, and AccountEntered
 * is the one check that a typed number is in the caller's list. FormShow remembers the row's
 * account and puts the row into edit, Accept checks and writes the new one, and Reject puts the
 * remembered one back. Both data sources belong to the caller, who must set them before the dialog
 * is shown.
 */
#include "ui/DPAccountForm.h"

#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

const QString DPAccountField = QStringLiteral("DPACCOUNT");

// Gives null when there is no source, no dataset or a closed one; the callers test for that and
// then leave the row alone.
TField* RowAccount(TDataSource* source)
{
    TDataSet* rows = source ? source->DataSet() : nullptr;
    return rows && rows->Active() ? rows->FieldByName(DPAccountField) : nullptr;
}

} // namespace

TfrmDPAccount::TfrmDPAccount(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmDPAccount"));
    SetCaption(QStringLiteral("DP Account"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    SetKeyPreview(true);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Type Account No or select Account from drop down list:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    auto* row = new QHBoxLayout;
    editDPAccount = new QLineEdit(this);
    editDPAccount->setObjectName(QStringLiteral("editDPAccount"));
    editDPAccount->setMaxLength(30);
    editDPAccount->setMaximumWidth(120);
    editDPAccount->installEventFilter(this);
    row->addWidget(editDPAccount);
    cboDPAccount = new TDBLookupComboBox(this);
    cboDPAccount->setObjectName(QStringLiteral("cboDPAccount"));
    cboDPAccount->setMaxVisibleItems(8);
    cboDPAccount->setMinimumWidth(240);
    cboDPAccount->SetKeyField(QStringLiteral("GLACCOUNT"));
    cboDPAccount->SetListField(QStringLiteral("ACCOUNTNAME"));
    row->addWidget(cboDPAccount, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    setFixedSize(440, 120);
    connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Reject(); });
    // The account picked by name shows its number.
    connect(cboDPAccount, &QComboBox::activated, this, [this](int) {
        const Variant key = cboDPAccount->KeyValue();
        editDPAccount->setText(key.isNull() ? QString() : key.toString());
    });
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    SetOwnSizeDialog();
}

// The colours and skin of the form base, the preferred fonts, then the clerk's language.
void TfrmDPAccount::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    ApplySkin();
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LanguageForm1->LoadLanguage();
}

TfrmDPAccount::~TfrmDPAccount()
{
    // The drop-down is a child widget and is destroyed only after this body has run, so it is
    // taken off the caller's list first.
    cboDPAccount->SetListSource(nullptr);
    DPSource = nullptr;
}

// The drop-down and AccountEntered work from this same source, so what can be picked by name can
// also be typed by number.
void TfrmDPAccount::SetAccounts(TDataSource* accounts)
{
    dsDPAccount = accounts;
    cboDPAccount->SetListSource(accounts);
    cboDPAccount->LoadList();
}

void TfrmDPAccount::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    TField* field = RowAccount(DPSource);
    // The account is read before anything is changed, since Reject compares with it and restores
    // it. A null account is kept as an empty string.
    OriginalAccount = field ? field->AsString() : QString();
    if (field && field->DataSet()->State() == TDataSetState::dsBrowse)
        field->DataSet()->Edit();
    editDPAccount->setText(OriginalAccount);
    EnteredText = OriginalAccount;
    // An empty account is passed as a null key, which stands for no account chosen.
    cboDPAccount->SetKeyValue(OriginalAccount.isEmpty() ? Variant() : Variant(OriginalAccount));
    editDPAccount->setFocus();
    editDPAccount->selectAll();
}

// Returns true when the number may be taken and false after the error has been shown. It also
// brings the drop-down into line with the number. The search walks the account dataset from first
// to last and so moves its current row.
bool TfrmDPAccount::AccountEntered()
{
    const QString text = editDPAccount->text().trimmed();
    // Leaving the number empty is allowed and means no account; Accept then clears the field.
    if (text.isEmpty()) {
        cboDPAccount->SetKeyValue(Variant());
        return true;
    }
    // Only an account of the list given counts; any other is refused as not found, asking for
    // Esc or another number.
    TDataSet* accounts = dsDPAccount ? dsDPAccount->DataSet() : nullptr;
    QString found;
    // Without an open list nothing can be found, and every number that is not empty is refused.
    if (accounts && accounts->Active())
        for (accounts->First(); !accounts->Eof(); accounts->Next())
            if (accounts->FieldByName(QStringLiteral("GLACCOUNT"))->AsString().compare(text, Qt::CaseInsensitive) == 0)
                found = accounts->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (found.isEmpty()) {
        editDPAccount->setFocus();
        // The exception is raised inside the guard so that it ends there as a message, and the
        // method can go on to return false.
        RunGuarded([&] {
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(),
                                   {ProjectResourceString::STR_ACCOUNT.Text() + QStringLiteral(" '") + text +
                                    QLatin1Char('\'')}));
        });
        return false;
    }
    // The list's own spelling replaces what was typed: "ab-1" becomes "AB-1" if the list has it
    // so.
    editDPAccount->setText(found);
    cboDPAccount->SetKeyValue(found);
    return true;
}

void TfrmDPAccount::Accept()
{
    if (!AccountEntered())
        return;
    TField* field = RowAccount(DPSource);
    // Read only after the check, which may have replaced the text with the list's spelling.
    const QString account = editDPAccount->text().trimmed();
    // The caller's row may refuse it: the dialog stays with the error shown.
    const bool written = RunGuarded([&] {
        // With no row to write to, the dialog still closes with OK.
        if (!field)
            return;
        // FormShow has already put the row into edit; this covers a row that has gone back to
        // browsing since.
        if (field->DataSet()->State() == TDataSetState::dsBrowse)
            field->DataSet()->Edit();
        if (account.isEmpty())
            field->Clear();
        else
            field->SetAsString(account);
    });
    if (!written) {
        editDPAccount->setFocus();
        editDPAccount->selectAll();
        return;
    }
    SetModalResult(mrOk);
}

void TfrmDPAccount::Reject()
{
    TField* field = RowAccount(DPSource);
    // The field is written only if it differs from the remembered account, so a plain Cancel
    // assigns nothing. An empty remembered account goes back as null through Clear.
    if (field && field->AsString() != OriginalAccount) {
        try {
            if (OriginalAccount.isEmpty())
                field->Clear();
            else
                field->SetAsString(OriginalAccount);
        } catch (const std::exception&) {
            // The row keeps what it has; the dialog closes all the same.
        }
    }
    SetModalResult(mrCancel);
}

bool TfrmDPAccount::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editDPAccount) {
        if (event->type() == QEvent::FocusIn)
            EnteredText = editDPAccount->text();
        // Esc in the number box only takes back what was typed since the box got the focus. The
        // key press is used up here, so it does not cancel the dialog.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            editDPAccount->setText(EnteredText);
            return true;
        }
        // Leaving the number for another control of the dialog checks it (not for the window
        // losing the focus to a message box, nor for a click on Cancel).
        if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            if ((focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason ||
                 focus->reason() == Qt::MouseFocusReason) &&
                !btnCancel->underMouse())
                AccountEntered();
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmDPAccount::keyPressEvent(QKeyEvent* event)
{
    // Enter moves to the next control, except while the account list is dropped down.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Moving on from the number box this way counts as leaving it by Tab, so Enter also has the
    // number checked by the event filter. On OK and Cancel the key goes on to the form base
    // instead of moving the focus.
    if (enter && event->modifiers() == Qt::NoModifier && !cboDPAccount->view()->isVisible() &&
        QApplication::focusWidget() != btnOK && QApplication::focusWidget() != btnCancel) {
        focusNextChild();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}
