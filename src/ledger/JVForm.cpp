#include "ledger/JVForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ledger/JVDM.h"
#include "ledger/JVText.h"
#include "ledger/JVsForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPage.h"
#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

using namespace ProjectResourceString;

struct JvFormColumn {
    const char* Field;
    int Width;
    bool Ellipsis;
};

// The line columns in their design order.
constexpr JvFormColumn jvFormColumns[] = {
    {"GLACCOUNT", 80, true}, {"ACCOUNTNAME", 100, false}, {"DEBIT", 80, false}, {"CREDIT", 80, false},
    {"RATE", 50, false},     {"PRIMEAMOUNT", 91, false},  {"DEPTNO", 73, true}, {"PROJECTNO", 60, true},
    {"PERSONNO", 80, true},  {"DESCRIPTION", 100, false},
};

QString jvFormAmount(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}

} // namespace

TfrmJV::TfrmJV(QWidget* owner, int kind, int userID, int jvid, TIBDatabase* database)
    : TfrmActivity(owner), FKind(kind), FUserID(userID), FJVID(jvid), FDatabase(database)
{
    setObjectName(QStringLiteral("frmJV"));
    SetCaption(JVText::KIND_JOURNAL_VOUCHER.Text());
    BuildControls();
    BuildColumns();
}

TfrmJV::~TfrmJV()
{
    DBGrid1->SetDataSource(nullptr);
    for (auto* control : {static_cast<QWidget*>(edtBankAccount), static_cast<QWidget*>(editTransDate),
                          static_cast<QWidget*>(editTransDescription)})
        (void)control;
    edtBankAccount->SetDataSource(nullptr);
    editTransDate->SetDataSource(nullptr);
    editTransDescription->SetDataSource(nullptr);
    delete FModule;
    FModule = nullptr;
}

void TfrmJV::BuildControls()
{
    pnlTop->setFixedHeight(150);
    auto* header = new QFrame(pnlTop);
    header->setObjectName(QStringLiteral("pnlLeftTop"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 2, 4, 2);
    const auto label = [header](const QString& text, const char* name) {
        auto* l = new QLabel(text, header);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblTitle = label(JVText::KIND_JOURNAL_VOUCHER.Text(), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(19);
    lblTitle->setFont(titleFont);
    grid->addWidget(lblTitle, 0, 0, 1, 4);

    lblBank = label(QStringLiteral("&Paid From"), "lblBank");
    edtBankAccount = new TDBEdit(header);
    edtBankAccount->setObjectName(QStringLiteral("edtBankAccount"));
    lblBank->setBuddy(edtBankAccount);
    grid->addWidget(lblBank, 1, 0);
    grid->addWidget(edtBankAccount, 1, 1);

    auto* numberLabel = label(QStringLiteral("Vo&ucher No."), "lblJVNumber");
    editJVNumber = new QLineEdit(header);
    editJVNumber->setObjectName(QStringLiteral("editJVNumber"));
    editJVNumber->setMaxLength(30);
    editJVNumber->setToolTip(QStringLiteral("Enter JV Number"));
    numberLabel->setBuddy(editJVNumber);
    grid->addWidget(numberLabel, 2, 0);
    grid->addWidget(editJVNumber, 2, 1);

    auto* dateLabel = label(QStringLiteral("&Date"), "lblTransDate");
    editTransDate = new TDBDateEdit(header);
    editTransDate->setObjectName(QStringLiteral("editTransDate"));
    dateLabel->setBuddy(editTransDate);
    grid->addWidget(dateLabel, 3, 0);
    grid->addWidget(editTransDate, 3, 1);
    cbxMultiCurrency = new QCheckBox(JVText::MULTI_CURRENCIES.Text(), header);
    cbxMultiCurrency->setObjectName(QStringLiteral("cbxMultiCurrency"));
    grid->addWidget(cbxMultiCurrency, 3, 2);

    auto* rateLabel = label(QStringLiteral("&Rate"), "lblRate");
    editRate = new QLineEdit(header);
    editRate->setObjectName(QStringLiteral("editRate"));
    editRate->setMaxLength(15);
    rateLabel->setBuddy(editRate);
    grid->addWidget(rateLabel, 4, 0);
    grid->addWidget(editRate, 4, 1);

    auto* amountLabel = label(QStringLiteral("A&mount"), "lblAmount");
    editAmount = new QLineEdit(header);
    editAmount->setObjectName(QStringLiteral("editAmount"));
    amountLabel->setBuddy(editAmount);
    grid->addWidget(amountLabel, 4, 2);
    grid->addWidget(editAmount, 4, 3);

    auto* memoLabel = label(QStringLiteral("Memo"), "lblMemo");
    editTransDescription = new TDBMemo(header);
    editTransDescription->setObjectName(QStringLiteral("editTransDescription"));
    editTransDescription->setMaximumHeight(44);
    grid->addWidget(memoLabel, 1, 2);
    grid->addWidget(editTransDescription, 1, 3, 3, 1);
    static_cast<QHBoxLayout*>(pnlTop->layout())->insertWidget(0, header, 1);

    lblTotals = new QLabel(pnlUnderGrid);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    QFont bold = lblTotals->font();
    bold.setBold(true);
    lblTotals->setFont(bold);
    lblTotals->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnClear = new QPushButton(JVText::CLEAR.Text(), pnlUnderGrid);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setFocusPolicy(Qt::NoFocus);
    pnlUnderGrid->layout()->addWidget(btnClear);
    pnlUnderGrid->layout()->addWidget(lblTotals);
    static_cast<QHBoxLayout*>(pnlUnderGrid->layout())->setStretch(1, 1);

    QObject::connect(btnClear, &QPushButton::clicked, this, [this] { RunGuarded([this] { ClearLines(); }); });
    // Typing the number puts the voucher into edit; quotes are refused.
    QObject::connect(editJVNumber, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FShowingNumber || !FModule)
            return;
        RunGuarded([this, text] {
            QString clean = text;
            clean.remove(QLatin1Char('\''));
            if (clean != text)
                editJVNumber->setText(clean);
            if (FModule->tblJV.State() == TDataSetState::dsBrowse)
                FModule->tblJV.Edit();
            FModule->SetVoucherNo(clean);
        });
    });
    QObject::connect(cbxMultiCurrency, &QCheckBox::toggled, this, [this](bool checked) {
        if (DBGrid1->hasFocus())
            return;
        ApplyMultiCurrencyColumns(checked);
    });
    QObject::connect(editAmount, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyTypedAmount(); }); });
    QObject::connect(editRate, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyTypedRate(false); }); });
}

void TfrmJV::ApplyTypedAmount()
{
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher)
        return;
    Currency amount;
    if (!Currency::TryFromString(editAmount->text().remove(QLatin1Char(',')), amount))
        amount = Currency();
    if (amount != FModule->TypedAmount()) {
        if (FModule->tblJV.State() == TDataSetState::dsBrowse)
            FModule->tblJV.Edit();
        FModule->AdjustTotal(amount);
    }
}

void TfrmJV::ApplyTypedRate(bool onlyChanged)
{
    if (!FModule)
        return;
    Currency rate;
    if (!Currency::TryFromString(editRate->text().remove(QLatin1Char(',')), rate))
        return;
    const bool changed = rate != FModule->Rate();
    if (onlyChanged && !changed)
        return;
    if (changed && FModule->tblJV.State() == TDataSetState::dsBrowse)
        FModule->tblJV.Edit();
    FModule->SetRate(rate);
}

void TfrmJV::CommitHeaderEdits()
{
    // The rate and the amount are handed over when their edits are left; a save started with
    // the caret still in one of them counts what it shows.
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher)
        return;
    if (editRate->isVisible())
        ApplyTypedRate(true);
    if (editAmount->isVisible())
        ApplyTypedAmount();
}

void TfrmJV::BuildColumns()
{
    for (const JvFormColumn& c : jvFormColumns) {
        TColumn* column = DBGrid1->Columns().Add();
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->SetWidth(c.Width);
        if (c.Ellipsis)
            column->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
        if (qstrcmp(c.Field, "ACCOUNTNAME") == 0)
            column->SetReadOnly(true);
    }
    const QString titles[] = {JVText::ACCOUNT_NO_LABEL.Text(), JVText::ACCOUNT_NAME_LABEL.Text(), S_DEBIT.Text(),
                              S_CREDIT.Text(), JVText::RATE_LABEL.Text(), JVText::PRIME_AMOUNT_LABEL.Text(),
                              JVText::DEPARTMENT_LABEL.Text(), JVText::PROJECT_LABEL.Text(),
                              JVText::SUB_LEDGER_LABEL.Text(), JVText::MEMO_LABEL.Text()};
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        DBGrid1->Columns()[i]->Title().SetCaption(titles[i]);
}

TAnchestorActivityDataModule* TfrmJV::GetDataModule()
{
    return FModule;
}

void TfrmJV::FormCreate(QObject* sender)
{
    TfrmActivity::FormCreate(sender);
    SetShowJournal(true);
    FModule = new TdmJV(this, FKind, FUserID, FJVID, nullptr, FDatabase);
    FModule->InformRefreshToUser = true;
    BindModuleEvents();
    FModule->AttachDatabase();
    dsJV.SetDataSet(&FModule->tblJV);
    dsJVDet.SetDataSet(&FModule->tblJVDet);
    edtBankAccount->SetDataSource(&dsJV);
    edtBankAccount->SetDataField(QStringLiteral("GLACCOUNT"));
    editTransDate->SetDataSource(&dsJV);
    editTransDate->SetDataField(QStringLiteral("TRANSDATE"));
    editTransDescription->SetDataSource(&dsJV);
    editTransDescription->SetDataField(QStringLiteral("TRANSDESCRIPTION"));
    DBGrid1->SetDataSource(&dsJVDet);
    ApplyKindLayout();
    FModule->OpenVoucher(FJVID);
    ApplyKindLayout();
    UpdatePreviousButton();
}

void TfrmJV::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    FocusStart();
}

void TfrmJV::FocusStart()
{
    if (FModule && FModule->Kind() != JVKind::JournalVoucher && edtBankAccount->isVisible())
        edtBankAccount->setFocus();
    else if (editTransDate->isVisible())
        editTransDate->setFocus();
}

void TfrmJV::BindModuleEvents()
{
    TdmJV* m = FModule;
    m->OnSetJVNumber = [this](QObject*, const QString& number) {
        FShowingNumber = true;
        editJVNumber->setText(number);
        FShowingNumber = false;
    };
    m->OnSetCaptionForm = [this](QObject*, const QString& caption) { SetCaption(caption); };
    m->OnSetTotalDrCr = [this](QObject*, Currency debit, Currency credit) { ShowTotals(debit, credit); };
    m->OnSetAmount = [this](QObject*, Currency amount) { editAmount->setText(jvFormAmount(amount)); };
    m->OnSetDBGridVis = [this](QObject*, TField* field, bool visible) {
        if (field)
            SetColumnVisible(field->FieldName(), visible);
    };
    m->OnDBGridSetFocus = [this](QObject*) {
        if (DBGrid1->isVisible() && DBGrid1->isEnabled())
            DBGrid1->setFocus();
    };
    m->OnSetDBGridTitle = [this](QObject*, TField* field, const QString& title) {
        for (int i = 0; field && i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName() == field->FieldName())
                DBGrid1->Columns()[i]->Title().SetCaption(title);
    };
    m->OnSetDBGridSelectedIndex = [this](QObject*, TField* field) {
        if (field)
            DBGrid1->SetSelectedField(field);
    };
    m->OnGetIsSelectedDetGLAccount = [this](QObject*, bool& isAccount) {
        TField* f = DBGrid1->SelectedField();
        // Only a value typed into another column skips the account check.
        isAccount = !f || !DBGrid1->hasFocus() || f->FieldName() == QLatin1String("GLACCOUNT");
    };
    const auto focus = [](QWidget* w) {
        return [w](QObject*) {
            if (w->isVisible() && w->isEnabled())
                w->setFocus();
        };
    };
    m->OnSetTransDateSetFocus = focus(editTransDate);
    m->OnSetJVNumberSetFocus = focus(editJVNumber);
    m->OnSetBankAccount = focus(edtBankAccount);
    m->OnsetFocusRate = focus(editRate);
    m->OnSetMultiCurrChecked = [this](QObject*, bool checked) {
        if (cbxMultiCurrency->isChecked() == checked)
            ApplyMultiCurrencyColumns(checked);
        else
            cbxMultiCurrency->setChecked(checked);
    };
    m->OnSetRateCurr = [this](QObject*) {
        if (!FModule)
            return;
        editRate->setText(jvFormAmount(FModule->Rate()));
    };
    m->OnPlaySound = [this](QObject* sender) { PlaySuccessSound(sender); };
    m->OnSetFocusComponent = [this](QObject* sender, const QString& name, TField* field) {
        SetFocusComponent(sender, name, field);
    };
    m->OnMessageConfirmWithCheckBox = [this](QObject* sender, const QString& message, bool& condition, int& result) {
        MessageConfirmWithCheckBox(sender, message, condition, result);
    };
    if (FKind == 1)
        m->OnGetToContinue = [](QObject*, const QString& message, bool& answer) {
            answer = MessageDlg(message, TMsgDlgType::mtWarning, mbYesNo) == mrYes;
        };
}

void TfrmJV::ApplyKindLayout()
{
    const int kind = FModule ? FModule->Kind() : FKind - 1;
    const bool bank = kind != JVKind::JournalVoucher;
    lblTitle->setText(FModule ? FModule->KindName() : JVText::KIND_JOURNAL_VOUCHER.Text());
    lblBank->setVisible(bank);
    edtBankAccount->setVisible(bank);
    lblBank->setText(kind == JVKind::Deposit ? QStringLiteral("&Deposit To") : QStringLiteral("&Paid From"));
    editAmount->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblAmount"))->setVisible(bank);
    editRate->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblRate"))->setVisible(bank);
    cbxMultiCurrency->setVisible(!bank);
    if (bank) {
        SetColumnVisible(QStringLiteral("DEBIT"), false);
        SetColumnVisible(QStringLiteral("CREDIT"), false);
        SetColumnVisible(QStringLiteral("PERSONNO"), false);
        SetColumnVisible(QStringLiteral("RATE"), false);
        SetColumnVisible(QStringLiteral("PRIMEAMOUNT"), true);
        if (FModule) {
            editAmount->setText(jvFormAmount(FModule->TypedAmount()));
            editRate->setText(jvFormAmount(FModule->Rate()));
        }
    } else {
        ApplyMultiCurrencyColumns(cbxMultiCurrency->isChecked());
    }
}

void TfrmJV::SetColumnVisible(const QString& fieldName, bool visible)
{
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == fieldName)
            DBGrid1->Columns()[i]->SetVisible(visible);
}

void TfrmJV::ApplyMultiCurrencyColumns(bool checked)
{
    const bool bank = FModule && FModule->Kind() != JVKind::JournalVoucher;
    SetColumnVisible(QStringLiteral("RATE"), checked && !bank);
    if (!bank)
        SetColumnVisible(QStringLiteral("PRIMEAMOUNT"), checked);
}

void TfrmJV::ShowTotals(Currency debit, Currency credit)
{
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher) {
        lblTotals->setText(QStringLiteral("%1: %2   ").arg(S_DEBIT.Text(), jvFormAmount(debit)) +
                           QStringLiteral("%1: %2 ").arg(S_CREDIT.Text(), jvFormAmount(-credit)));
    } else {
        const QString caption =
            FModule->Kind() == JVKind::Payment ? JVText::TOTAL_PAYMENT.Text() : JVText::TOTAL_DEPOSIT.Text();
        lblTotals->setText(QStringLiteral("%1: %2   ").arg(caption, jvFormAmount(debit)));
    }
}

void TfrmJV::SetActionButtonsEnabled(bool enabled)
{
    TfrmActivity::SetActionButtonsEnabled(enabled);
    btnClear->setEnabled(enabled);
    PriviewButton->setEnabled(enabled && FModule && FModule->IsShowReport());
}

void TfrmJV::UpdatePreviousButton()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    const char* view[] = {"JVV", "OPV", "ODV"};
    const char* edit[] = {"JVE", "OPE", "ODE"};
    const int k = FKind - 1;
    SetCanBrowsePrevious(!rights || rights->HasRight(QString::fromLatin1(view[k])) ||
                         rights->HasRight(QString::fromLatin1(edit[k])));
    TfrmActivity::UpdatePreviousButton();
}

void TfrmJV::DoSaveNew()
{
    CommitHeaderEdits();
    FModule->SaveAndNew(true);
    ApplyKindLayout();
    FocusStart();
}

void TfrmJV::DoSaveClose()
{
    CommitHeaderEdits();
    FModule->SaveData(true);
    Close();
}

void TfrmJV::OpenNeighbour(bool next)
{
    TdmJV* m = FModule;
    const int current = m->JVID();
    static const char* const types[] = {"('JV', 'RO','UGL','DPR','MFG','MF3','PRJ')", "('PMT')", "('DPT')"};
    const QString typeList = QString::fromLatin1(types[m->Kind()]);
    CommitHeaderEdits();
    const bool emptyNew = m->IsNewVoucher() && m->tblJVDet.IsEmpty() && m->tblJVDet.State() != TDataSetState::dsInsert;
    if (!next && emptyNew) {
        // A new voucher without lines is discarded silently.
        m->tblJVDet.Cancel();
        m->tblJV.Cancel();
        if (m->OwnTransaction()->InTransaction())
            m->OwnTransaction()->Rollback();
    } else {
        m->SaveData(true);
    }
    if (!m->OwnTransaction()->InTransaction())
        m->OwnTransaction()->StartTransaction();
    TIBSQL& q = m->sqlMisc;
    int target = -1;
    if (next) {
        const Variant v = SelectValue(q, QStringLiteral("select min(JVID) from JV where TransType in %1 and JVID > ?").arg(typeList),
                                      {current});
        target = VarIsNullOrEmpty(v) ? -1 : v.toInt();
    } else {
        QString sql = QStringLiteral("select max(JVID) from JV where TransType in %1").arg(typeList);
        QVariantList values;
        if (current > 0 && !emptyNew) {
            sql += QStringLiteral(" and JVID < ?");
            values << current;
        }
        const Variant v = SelectValue(q, sql, values);
        target = VarIsNullOrEmpty(v) ? -1 : v.toInt();
        if (target > 0 && !SelectExists(q, QStringLiteral("select JVID from JV where JVID = ?"), {target}))
            target = -1;
    }
    m->OpenVoucher(target);
    ApplyKindLayout();
    FocusStart();
}

void TfrmJV::DoNext()
{
    OpenNeighbour(true);
}

void TfrmJV::DoPrevious()
{
    OpenNeighbour(false);
}

void TfrmJV::ClearLines()
{
    TDataSet& lines = FModule->tblJVDet;
    if (lines.State() == TDataSetState::dsInsert || lines.State() == TDataSetState::dsEdit)
        lines.Cancel();
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
}

void TfrmJV::ConfirmClose(TCloseAction& action)
{
    TdmJV* m = FModule;
    if (!m) {
        action = caFree;
        return;
    }
    RunGuarded([this] { CommitHeaderEdits(); });
    const auto editing = [](const TDataSet& ds) {
        return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
    };
    const bool hasInput = !m->tblJVDet.IsEmpty() || editing(m->tblJVDet) ||
                          !m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty();
    if (m->RepostPending() || (editing(m->tblJV) && hasInput)) {
        TfrmActivity::ConfirmClose(action);
        if (action != caNone && m->RepostPending() && !editing(m->tblJV))
            m->SaveData(true);
        return;
    }
    // Nothing typed: the new voucher goes without a question.
    action = caFree;
    if (editing(m->tblJV))
        m->tblJV.Cancel();
    if (m->OwnTransaction()->InTransaction())
        m->OwnTransaction()->Rollback();
}

void TfrmJV::btnJurnalClick(QObject* sender)
{
    if (FModule) {
        const QString source = FModule->tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
        const QString type = FModule->tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
        JournalProperty.SourceTrans = source + type;
        JournalProperty.StartDate = FModule->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
        JournalProperty.EndDate = JournalProperty.StartDate;
        JournalProperty.SourceNo = editJVNumber->text();
    }
    TfrmActivity::btnJurnalClick(sender);
}

void RegisterJournalVoucherForms()
{
    RegisterPageForm(QStringLiteral("TfrmJV"), [](TShowPage& page, int32_t mode) -> TAnchestorForm* {
        auto* form = CreateForm<TfrmJV>(nullptr, mode < 1 || mode > 3 ? 1 : int(mode), GetCurrentUserID(),
                                        page.RecordID() > 0 ? int(page.RecordID()) : -1, GetIBDatabase());
        return form;
    });
    RegisterPageForm(QStringLiteral("TfrmJVs"), [](TShowPage&, int32_t mode) -> TAnchestorForm* {
        return CreateForm<TfrmJVs>(nullptr, mode < 1 || mode > 3 ? 1 : int(mode), GetCurrentUserID(), GetIBDatabase());
    });
}
