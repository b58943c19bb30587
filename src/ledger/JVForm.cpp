/*
 * Runs the entry window for one accounting voucher: a journal voucher, a payment or a deposit. The
 * constructor lays out the controls, and FormCreate then creates the data module, hooks its
 * callbacks, binds the controls to its datasets and opens the voucher. Typed values go from the
 * edits into the module, which answers through the callbacks by setting texts, columns, totals and
 * focus. The rate and amount edits are not bound to fields, so saving, printing, closing and
 * moving to a neighbour first hand over what they show. Searches and other pages return their
 * picks through the grid's line dataset or through numbered messages handled in WndProc.
 */
#include "ledger/JVForm.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/NvLanguage.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ledger/JVDM.h"
#include "ledger/JVText.h"
#include "ledger/JVsForm.h"
#include "ui/SearchForms.h"
#include "core/AmountInWords.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "report/ReportPreview.h"
#include "ui/DocumentPreview.h"
#include "ui/NvPrinter.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "ui/NvDBGrid.h"
#include "vcl/IconTheme.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QRadioButton>

namespace {

using namespace ProjectResourceString;

// One grid column: the line field it shows, its width, and whether its cells carry the button that
// opens a search.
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

// Shows up to four decimals and drops trailing zeros: 1234.5 becomes 1,234.5 where the settings
// use a comma for thousands and a point for decimals, and zero shows as 0.
QString jvFormAmount(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}

// An amount or rate as the edits show it and a clerk types it: the marks of the settings.
bool jvReadAmount(const QString& text, Currency& amount)
{
    QString plain;
    // The text is first turned from the settings' marks into a plain number and only then parsed,
    // so a text refused by the first step never reaches the parser.
    return TryLocalNumberText(text, plain) && Currency::TryFromString(plain, amount);
}

// The %s takes the text as the clerk typed it, so the message still shows it after the edit has
// gone back to the old value.
constinit TResString JVF_INVALID_AMOUNT{"JV_INVALID_AMOUNT", "'%s' is not a valid amount"};
// The message tables translate these texts.
const TResStringGroup JVFormTexts{&JVF_INVALID_AMOUNT};

// The typed payment amount or rate; an empty edit is none. A text the settings cannot read
// is refused: the edit shows `current` again and the clerk is told, nothing is read as zero.
Currency jvTypedAmount(QLineEdit* edit, Currency current)
{
    // Blanks around the number do not count, and an edit holding nothing but blanks gives zero
    // without a message.
    const QString typed = edit->text().trimmed();
    if (typed.isEmpty())
        return Currency();
    Currency amount;
    if (!jvReadAmount(typed, amount)) {
        // The old value goes back before the throw, because nothing after the throw runs. Callers
        // can therefore rely on either a readable amount or no return at all, and the steps they
        // have after this call are skipped.
        edit->setText(jvFormAmount(current));
        throw Exception(Format(JVF_INVALID_AMOUNT.Text(), {typed}));
    }
    return amount;
}

// Calls its routine, once the events of the moment are through, when the box it watches is shown,
// restyled or given another font.
class TJVBoxFitter : public QObject {
public:
    // The fitter is a child of the box it watches, so it is destroyed with the box and needs no
    // other owner.
    TJVBoxFitter(QWidget* box, std::function<void()> fit) : QObject(box), FFit(std::move(fit))
    {
        box->installEventFilter(this);
    }
    void Later()
    {
        // Several events in a row, such as a polish, a style change and a show, lead to one fit
        // instead of three.
        if (FPending)
            return;
        FPending = true;
        // The fitter is the timer's context object: if the box goes away before the timer fires,
        // the call is dropped and FFit is not run on a dead widget.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the routine runs, so a font or style event that the routine itself
            // causes can ask for another fit.
            FPending = false;
            RunGuarded(FFit);
        });
    }

protected:
    // Only listens: the event is handed on to the base filter, so the box still handles it as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::Polish: Later(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FFit;
    // True from the first request until its posted run begins; requests made in between are folded
    // into that run.
    bool FPending = false;
};

} // namespace

void TfrmJV::FitTemplateBox()
{
    FitComboToItems(cboTemplate);
}

// Only widgets are built here; the data module comes in FormCreate. Until then FModule has nothing
// to work on, which is why many handlers test it first. The kind counts from 1 to 3, and a jvid of
// -1 stands for a new voucher.
TfrmJV::TfrmJV(QWidget* owner, int kind, int userID, int jvid, TIBDatabase* database)
    : TfrmActivity(owner), FKind(kind), FUserID(userID), FJVID(jvid), FDatabase(database)
{
    setObjectName(QStringLiteral("frmJV"));
    SetCaption(JVText::KIND_JOURNAL_VOUCHER.Text());
    BuildControls();
    BuildRecurringButtons();
    BuildColumns();
    BuildGridMenu();
}

// The child widgets outlive this body, since the QWidget base class destroys them later. They are
// therefore cut off from their data sources before the module holding the datasets is deleted.
TfrmJV::~TfrmJV()
{
    DBGrid1->SetDataSource(nullptr);
    edtBankAccount->SetDataSource(nullptr);
    cboBankAccount->SetDataSource(nullptr);
    cboBankAccount->SetListSource(nullptr);
    cboTemplate->SetDataSource(nullptr);
    cboTemplate->SetListSource(nullptr);
    dsBankAccount.SetDataSet(nullptr);
    dsTemplate.SetDataSet(nullptr);
    editTransDate->SetDataSource(nullptr);
    editTransDescription->SetDataSource(nullptr);
    edtCheqNo->SetDataSource(nullptr);
    edtPayee->SetDataSource(nullptr);
    cbVoid->SetDataSource(nullptr);
    delete FModule;
    // GetDataModule and the handlers that test FModule see null from here on, also while the base
    // classes are still being destroyed.
    FModule = nullptr;
}

// Builds the header, the buttons under the grid and the signal connections. No data source is
// attached here; FormCreate does that once the module exists, and ApplyKindLayout decides later
// which of these controls a voucher kind shows.
void TfrmJV::BuildControls()
{
    pnlTop->setFixedHeight(150);
    auto* header = new QFrame(pnlTop);
    header->setObjectName(QStringLiteral("pnlLeftTop"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 2, 4, 2);
    // The object names are needed later: ApplyKindLayout finds labels by name and uses the names
    // as keys for translated captions. A name changed here has to be changed there too, because
    // findChild gives null for an unknown name.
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
    auto* bankRow = new QHBoxLayout;
    bankRow->setContentsMargins(0, 0, 0, 0);
    bankRow->addWidget(edtBankAccount);
    grid->addLayout(bankRow, 1, 1);
    // Has to run before the next line, which puts cboBankAccount into the row.
    BuildBankCombo();
    bankRow->addWidget(cboBankAccount, 1);
    lblBank->setVisible(false);
    edtBankAccount->setVisible(false);
    cboBankAccount->setVisible(false);

    auto* numberLabel = label(QStringLiteral("Vo&ucher No."), "lblJVNumber");
    editJVNumber = new QLineEdit(header);
    editJVNumber->setObjectName(QStringLiteral("editJVNumber"));
    editJVNumber->setMaxLength(30);
    editJVNumber->setToolTip(JVText::NUMBER_HINT.Text());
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
    auto* rateRow = new QHBoxLayout;
    rateRow->setContentsMargins(0, 0, 0, 0);
    rateRow->addWidget(editRate);
    rateRow->addWidget(lblCurrency);
    grid->addLayout(rateRow, 4, 1);

    auto* amountLabel = label(QStringLiteral("A&mount"), "lblAmount");
    editAmount = new QLineEdit(header);
    editAmount->setObjectName(QStringLiteral("editAmount"));
    amountLabel->setBuddy(editAmount);
    grid->addWidget(amountLabel, 4, 2);
    grid->addWidget(editAmount, 4, 3);

    cbVoid = new TDBCheckBox(header);
    cbVoid->setObjectName(QStringLiteral("cbVoid"));
    cbVoid->setText(QStringLiteral("&Void Cheque"));
    // The box is bound to VOIDCHEQUE in FormCreate, so 1 and 0 are the values written to that
    // field.
    cbVoid->SetValueChecked(QStringLiteral("1"));
    cbVoid->SetValueUnchecked(QStringLiteral("0"));
    grid->addWidget(cbVoid, 2, 2);

    btnCalc = new QPushButton(QStringLiteral("="), header);
    btnCalc->setObjectName(QStringLiteral("btnCalc"));
    // Without a focus policy a click leaves the caret in the amount edit, so the click does not
    // make that edit emit editingFinished. The handler of this button therefore reads the edit
    // itself.
    btnCalc->setFocusPolicy(Qt::NoFocus);
    btnCalc->setFixedWidth(24);
    grid->addWidget(btnCalc, 4, 4);
    grid->addWidget(lblCurrency2, 4, 5);

    auto* chequeLabel = label(QStringLiteral("Che&que No."), "lblCheqNo");
    edtCheqNo = new TDBEdit(header);
    edtCheqNo->setObjectName(QStringLiteral("edtCheqNo"));
    edtCheqNo->setMaxLength(30);
    chequeLabel->setBuddy(edtCheqNo);
    grid->addWidget(chequeLabel, 5, 0);
    grid->addWidget(edtCheqNo, 5, 1);

    auto* payeeLabel = label(QStringLiteral("Payee"), "lblPayee");
    edtPayee = new TDBMemo(header);
    edtPayee->setObjectName(QStringLiteral("edtPayee"));
    edtPayee->setMaximumHeight(40);
    grid->addWidget(payeeLabel, 5, 2);
    grid->addWidget(edtPayee, 5, 3);

    auto* sayLabel = label(QStringLiteral("Say"), "lblSayCaption");
    lblSay = label(QString(), "lblSay");
    lblSay->setWordWrap(true);
    lblSay->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(sayLabel, 6, 0);
    grid->addWidget(lblSay, 6, 1, 1, 3);

    auto* memoLabel = label(QStringLiteral("Memo"), "lblMemo");
    editTransDescription = new TDBMemo(header);
    editTransDescription->setObjectName(QStringLiteral("editTransDescription"));
    editTransDescription->setMaximumHeight(44);
    grid->addWidget(memoLabel, 1, 2);
    // Spans rows 1 to 3 of the fourth column, beside the bank, number and date rows.
    grid->addWidget(editTransDescription, 1, 3, 3, 1);
    // The description takes the room the header has left: a line of text fits even on a small
    // screen, and the header, not the spacer before the template box, takes the top's width.
    editTransDescription->setMinimumWidth(160);
    grid->setColumnStretch(3, 1);
    // The cast relies on the top panel having a horizontal box layout; another layout type there
    // would make the calls below invalid.
    auto* top = static_cast<QHBoxLayout*>(pnlTop->layout());
    top->insertWidget(0, header, 1);
    // After the insertion index 1 is the item that used to be first; its stretch is taken away so
    // that the header gets the spare width.
    top->setStretch(1, 0);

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
            // For example AB'12 becomes AB12. setText does not emit textEdited, so the correction
            // does not run this handler a second time.
            if (clean != text)
                editJVNumber->setText(clean);
            // A voucher that is only being looked at must be in edit before a value is set; one in
            // insert or edit already accepts it, and calling Edit there is not needed.
            if (FModule->tblJV.State() == TDataSetState::dsBrowse)
                FModule->tblJV.Edit();
            FModule->SetVoucherNo(clean);
        });
    });
    QObject::connect(cbxMultiCurrency, &QCheckBox::toggled, this, [this](bool checked) {
        // A change of the box that arrives while the grid has the focus leaves the columns as they
        // are, so no column appears or vanishes under the cell in use.
        if (DBGrid1->hasFocus())
            return;
        ApplyMultiCurrencyColumns(checked);
    });
    QObject::connect(editAmount, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyTypedAmount(); }); });
    // textChanged also fires for setText, so the words follow both typing and amounts set by the
    // module.
    QObject::connect(editAmount, &QLineEdit::textChanged, this, [this] { ShowAmountInWords(); });
    // The total button makes the typed amount agree with the lines.
    QObject::connect(btnCalc, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            if (!FModule || FModule->Kind() == JVKind::JournalVoucher)
                return;
            const Currency amount = jvTypedAmount(editAmount, FModule->TypedAmount());
            if (FModule->tblJV.State() == TDataSetState::dsBrowse)
                FModule->tblJV.Edit();
            // Unlike ApplyTypedAmount, the button calls this even when the typed amount equals the
            // module's, since the lines may have changed under an unchanged amount.
            FModule->AdjustTotal(amount);
            // The edit takes the amount the voucher holds after the adjustment. The call that
            // follows compares it with the module's typed amount and adjusts again only if the two
            // still differ.
            editAmount->setText(jvFormAmount(FModule->tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->AsCurrency()));
            ApplyTypedAmount();
        });
    });
    QObject::connect(editRate, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyTypedRate(false); }); });
}

// Runs when the amount edit is left and before a save. The voucher is put into edit only for a
// real change: with 1500 in the module, leaving an edit that shows 1,500 does nothing.
void TfrmJV::ApplyTypedAmount()
{
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher)
        return;
    const Currency amount = jvTypedAmount(editAmount, FModule->TypedAmount());
    if (amount != FModule->TypedAmount()) {
        if (FModule->tblJV.State() == TDataSetState::dsBrowse)
            FModule->tblJV.Edit();
        FModule->AdjustTotal(amount);
    }
}

void TfrmJV::ShowAmountInWords()
{
    if (!lblSay)
        return;
    Currency amount;
    // A number is often half typed at this moment, so an unreadable text only blanks the words;
    // the refusal with a message comes from jvTypedAmount when the edit is left.
    if (!jvReadAmount(editAmount->text(), amount)) {
        lblSay->clear();
        return;
    }
    lblSay->setText(AmountToWords(GetLanguageSetting() == 1, amount));
}

// With onlyChanged false, as when the edit is left, the rate is handed to the module even if it is
// the same as before. With true, as before a save, an unchanged rate is skipped.
void TfrmJV::ApplyTypedRate(bool onlyChanged)
{
    if (!FModule)
        return;
    // An empty rate edit keeps the module's rate, whereas an empty amount edit counts as zero.
    if (editRate->text().trimmed().isEmpty())
        return;
    // A rate of zero in the module is shown as 1, so that is what the edit goes back to if the
    // typed text is refused.
    const Currency shown = FModule->Rate() == Currency() ? Currency(1) : FModule->Rate();
    const Currency rate = jvTypedAmount(editRate, shown);
    const bool changed = rate != FModule->Rate();
    if (onlyChanged && !changed)
        return;
    // The voucher goes into edit only for a different rate; handing over the same one again does
    // not mark it as being changed.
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
    // An edit that is not on screen is skipped, so its leftover text does not reach the voucher.
    // isVisible is also false while the window itself is hidden.
    if (editRate->isVisible())
        ApplyTypedRate(true);
    if (editAmount->isVisible())
        ApplyTypedAmount();
}

// The columns are created in the order of jvFormColumns. Other methods look them up by field name,
// because a voucher's template can reorder them.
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
    // Titles are matched to columns by position. A column added to or moved in jvFormColumns needs
    // its title at the same place here, and the two lists must stay equally long.
    const QString titles[] = {JVText::ACCOUNT_NO_LABEL.Text(), JVText::ACCOUNT_NAME_LABEL.Text(), S_DEBIT.Text(),
                              S_CREDIT.Text(), JVText::RATE_LABEL.Text(), JVText::PRIME_AMOUNT_LABEL.Text(),
                              JVText::DEPARTMENT_LABEL.Text(), JVText::PROJECT_LABEL.Text(),
                              JVText::SUB_LEDGER_LABEL.Text(), JVText::MEMO_LABEL.Text()};
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        DBGrid1->Columns()[i]->Title().SetCaption(titles[i]);
}

// Null before FormCreate has made the module and after the destructor has deleted it.
TAnchestorActivityDataModule* TfrmJV::GetDataModule()
{
    return FModule;
}

// The order matters: the module is made first, then its callbacks are set, then the database is
// attached, then the controls are bound, and only then is the voucher opened, so that its data
// finds every control ready.
void TfrmJV::FormCreate(QObject* sender)
{
    TfrmActivity::FormCreate(sender);
    SetShowJournal(true);
    // The voucher number is typed only with the company's right to edit document numbers.
    AddRestrictedEdit(editJVNumber);
    FModule = new TdmJV(this, FKind, FUserID, FJVID, nullptr, FDatabase);
    FModule->InformRefreshToUser = true;
    // Set before the database is attached and the voucher opened, so that numbers, captions and
    // totals the module reports during those steps already reach the window.
    BindModuleEvents();
    FModule->AttachDatabase();
    dsJV.SetDataSet(&FModule->tblJV);
    dsJVDet.SetDataSet(&FModule->tblJVDet);
    // A line added from the keyboard (Down on the last line) starts at its account, as the
    // first line does.
    dsJVDet.OnStateChange = [this](TDataSource*) {
        // Only a line begun from the grid moves the caret. The second test covers the cell editor,
        // which is a child of the grid and holds the focus while a cell is being typed in.
        if (!FModule || FModule->tblJVDet.State() != TDataSetState::dsInsert ||
            !(DBGrid1->hasFocus() || DBGrid1->isAncestorOf(QApplication::focusWidget())))
            return;
        // The dataset is still in the middle of its state change, so the caret is moved later,
        // when the key that began the line has been handled. By then the window may be closing or
        // gone, hence the tests inside.
        QPointer<TfrmJV> self(this);
        QTimer::singleShot(0, this, [self] { RunGuarded([&] {
            if (!self || !self->FModule || self->Closing())
                return;
            TDataSet& lines = self->FModule->tblJVDet;
            TField* account = lines.FieldByName(QStringLiteral("GLACCOUNT"));
            // If the line has meanwhile been posted or cancelled, or already has an account, there
            // is nothing left to start and the caret stays.
            if (lines.State() != TDataSetState::dsInsert || !account->AsString().isEmpty())
                return;
            // A line the clerk's typing started (the first key of an amount or a memo on a
            // voucher without lines) keeps its caret: the next keys go on into that cell.
            TNvDBGrid* grid = self->DBGrid1;
            if (grid->EditorMode() && grid->SelectedField() != account && grid->InplaceEditor() &&
                !grid->InplaceEditor()->text().isEmpty())
                return;
            grid->SetSelectedField(account);
        }); });
    };
    edtBankAccount->SetDataSource(&dsJV);
    edtBankAccount->SetDataField(QStringLiteral("GLACCOUNT"));
    editTransDate->SetDataSource(&dsJV);
    editTransDate->SetDataField(QStringLiteral("TRANSDATE"));
    editTransDescription->SetDataSource(&dsJV);
    editTransDescription->SetDataField(QStringLiteral("TRANSDESCRIPTION"));
    edtCheqNo->SetDataSource(&dsJV);
    edtCheqNo->SetDataField(QStringLiteral("CHEQUENO"));
    edtPayee->SetDataSource(&dsJV);
    edtPayee->SetDataField(QStringLiteral("PAYEE"));
    cbVoid->SetDataSource(&dsJV);
    cbVoid->SetDataField(QStringLiteral("VOIDCHEQUE"));
    DBGrid1->SetDataSource(&dsJVDet);
    // The debit cell of a credit line and the credit cell of a debit line show nothing: no
    // click, Enter, F2 or move into them opens an editor there; only a typed amount does.
    DBGrid1->OnShowEditor = [this](TDBGrid*, TField*, bool& allow) {
        if (!FOpeningForAmount && IsOtherSideCell())
            allow = false;
    };
    dsBankAccount.SetDataSet(&FModule->qryBank);
    dsTemplate.SetDataSet(&FModule->qryTemplate);
    // The list comes from qryBank, while the chosen key goes into the voucher's GLACCOUNT.
    // edtBankAccount is bound to the same field, so the typed account number and the name picked
    // in the box stand for one value.
    cboBankAccount->SetListSource(&dsBankAccount);
    cboBankAccount->SetKeyField(QStringLiteral("GLACCOUNT"));
    cboBankAccount->SetListField(QStringLiteral("ACCOUNTNAME"));
    cboBankAccount->SetDataSource(&dsJV);
    cboBankAccount->SetDataField(QStringLiteral("GLACCOUNT"));
    cboTemplate->SetListSource(&dsTemplate);
    cboTemplate->SetKeyField(QStringLiteral("TEMPLATEID"));
    cboTemplate->SetListField(QStringLiteral("NAME"));
    cboTemplate->SetDataSource(&dsJV);
    cboTemplate->SetDataField(QStringLiteral("TEMPLATEID"));
    // The printed-form box is widened to hold its longest form name whole, whenever its list is
    // read again or a skin restyles it.
    auto* fitter = new TJVBoxFitter(cboTemplate, [this] { FitTemplateBox(); });
    // Reading the list again can raise these signals many times; Later turns them into a single
    // fit.
    QObject::connect(cboTemplate->model(), &QAbstractItemModel::modelReset, fitter, &TJVBoxFitter::Later);
    QObject::connect(cboTemplate->model(), &QAbstractItemModel::rowsInserted, fitter, &TJVBoxFitter::Later);
    QObject::connect(cboTemplate->model(), &QAbstractItemModel::dataChanged, fitter, &TJVBoxFitter::Later);
    // Done once for the kind alone and again after OpenVoucher, because the amount and the
    // template of the voucher are known only when it is open.
    ApplyKindLayout();
    FModule->OpenVoucher(FJVID);
    ApplyKindLayout();
    UpdatePreviousButton();
}

void TfrmJV::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // The focus is set here and not in FormCreate because FocusStart tests isVisible, which is
    // false for every control until the window is shown.
    FocusStart();
}

// Payments and deposits start at the bank account if it is on screen. Otherwise, as in a journal
// voucher, the date gets the caret, and if the date is hidden too the focus stays where it is.
void TfrmJV::FocusStart()
{
    if (FModule && FModule->Kind() != JVKind::JournalVoucher && edtBankAccount->isVisible())
        edtBankAccount->setFocus();
    else if (editTransDate->isVisible())
        editTransDate->setFocus();
}

// The module does not touch the controls itself; it reports or asks through these callbacks. They
// capture this window, so the module must not outlive it, which the destructor sees to by deleting
// the module.
void TfrmJV::BindModuleEvents()
{
    TdmJV* m = FModule;
    m->OnSetJVNumber = [this](QObject*, const QString& number) {
        // While the flag is set, the edit's handler does not take the number for typing and write
        // it back into the module.
        FShowingNumber = true;
        editJVNumber->setText(number);
        FShowingNumber = false;
    };
    m->OnSetCaptionForm = [this](QObject*, const QString& caption) { SetCaption(caption); };
    m->OnSetTotalDrCr = [this](QObject*, Currency debit, Currency credit) { ShowTotals(debit, credit); };
    m->OnSetAmount = [this](QObject*, Currency amount) { editAmount->setText(jvFormAmount(amount)); };
    m->OnSetDBGridVis = [this](QObject*, TField* field, bool visible) {
        if (!field)
            return;
        // The module's wish for this column is remembered as well as applied, because the column
        // itself can also be hidden for other reasons, such as the voucher kind.
        if (field->FieldName() == QLatin1String("PERSONNO"))
            FSubLedgerShown = visible;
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
    // Makes a callback that focuses one control if it can take the focus now. The pointer is
    // copied when the callback is made, so BuildControls must have created the control before.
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
        // setChecked emits toggled only when the state really changes. If the box already has the
        // wanted state no signal would come, so the columns are set directly.
        if (cbxMultiCurrency->isChecked() == checked)
            ApplyMultiCurrencyColumns(checked);
        else
            cbxMultiCurrency->setChecked(checked);
    };
    m->OnSetRateCurr = [this](QObject*) { ShowBankCurrency(); };
    m->OnDoTemplate = [this](QObject*) { ApplyTemplateLayout(); };
    m->OnVisibleMultiDeptProject = [this](QObject*) { ApplyDeptProjectColumns(); };
    m->OnShowSubsidiary = [this](QObject*) {
        // The typed number was refused; the search opens once the refusal is through.
        QPointer<TfrmJV> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self)
                RunGuarded([self] { self->OpenSubsidiarySearch(); });
        });
    };
    m->OnPlaySound = [this](QObject* sender) { PlaySuccessSound(sender); };
    m->OnSetFocusComponent = [this](QObject* sender, const QString& name, TField* field) {
        SetFocusComponent(sender, name, field);
    };
    m->OnMessageConfirmWithCheckBox = [this](QObject* sender, const QString& message, bool& condition, int& result) {
        MessageConfirmWithCheckBox(sender, message, condition, result);
    };
    // Only a journal voucher window answers this question; for the other two kinds the callback
    // stays unset. Anything but Yes counts as a refusal.
    if (FKind == 1)
        m->OnGetToContinue = [](QObject*, const QString& message, bool& answer) {
            answer = MessageDlg(message, TMsgDlgType::mtWarning, mbYesNo) == mrYes;
        };
}

// Puts the header, the menu and the columns into the state for the voucher's kind and then lets
// the voucher's template change it. It runs again whenever another voucher is shown, so it must
// also undo what the previous template hid or renamed.
void TfrmJV::ApplyKindLayout()
{
    // The window counts kinds from 1 and the module from 0, hence the subtraction while there is
    // no module.
    const int kind = FModule ? FModule->Kind() : FKind - 1;
    const bool bank = kind != JVKind::JournalVoucher;
    lblTitle->setText(FModule ? FModule->KindName() : JVText::KIND_JOURNAL_VOUCHER.Text());
    lblTitle->setVisible(true);
    // The cash/bank account starts hidden: the voucher's template shows it.
    SetBankControlsVisible(false);
    // The captions that change with the kind, in the window's language.
    const auto text = [this](const char* name, const char* english) {
        // Without a language object the English caption given here is used.
        return LanguageForm1 ? LanguageForm1->LanguageText(QString::fromLatin1(name), QString::fromLatin1(english))
                             : QString::fromLatin1(english);
    };
    // One label serves both captions. lblBankDeposit is only a translation key; no label has that
    // name.
    lblBank->setText(kind == JVKind::Deposit ? text("lblBankDeposit", "Deposit &To") : text("lblBank", "&Paid From"));
    // Shown again on every run, since the template applied last time may have hidden them.
    for (const char* name : {"lblJVNumber", "lblTransDate"})
        findChild<QLabel*>(QString::fromLatin1(name))->setVisible(true);
    findChild<QLabel*>(QStringLiteral("lblJVNumber"))->setText(text("lblJVNumber", "Vo&ucher No."));
    findChild<QLabel*>(QStringLiteral("lblTransDate"))->setText(text("lblTransDate", "&Date"));
    editJVNumber->setVisible(true);
    editTransDate->setVisible(true);
    findChild<QLabel*>(QStringLiteral("lblMemo"))->setText(text("lblMemo", "Memo"));
    findChild<QLabel*>(QStringLiteral("lblMemo"))->setVisible(true);
    editTransDescription->setVisible(true);
    editAmount->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblAmount"))->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblAmount"))->setText(text("lblAmount", "A&mount"));
    cbxMultiCurrency->setVisible(!bank);
    cbxMultiCurrency->setText(JVText::MULTI_CURRENCIES.Text());
    // Cheque number and void mark belong to payments; the payee to payments and deposits.
    const bool payment = kind == JVKind::Payment;
    cbVoid->setVisible(payment);
    cbVoid->setText(text("cbVoid", "&Void Cheque"));
    edtCheqNo->setVisible(payment);
    findChild<QLabel*>(QStringLiteral("lblCheqNo"))->setVisible(payment);
    findChild<QLabel*>(QStringLiteral("lblCheqNo"))->setText(text("lblCheqNo", "Che&que No."));
    edtPayee->setVisible(payment);
    findChild<QLabel*>(QStringLiteral("lblPayee"))->setVisible(payment);
    findChild<QLabel*>(QStringLiteral("lblPayee"))->setText(text("lblPayee", "Payee"));
    btnCalc->setVisible(bank);
    lblSay->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblSayCaption"))->setVisible(bank);
    findChild<QLabel*>(QStringLiteral("lblSayCaption"))->setText(text("lblSayCaption", "Say"));
    // Payments are tallest because they alone show the cheque number and the payee. The height of
    // 150 set in BuildControls holds only until this line runs.
    pnlTop->setFixedHeight(kind == JVKind::JournalVoucher ? 130 : kind == JVKind::Payment ? 208 : 170);
    // Only a journal voucher's lines take a subsidiary ledger; Recalc is never offered.
    mnuSubsidiary->setVisible(!bank);
    mnuSubsidiary->setEnabled(!bank);
    mnuRecalc->setVisible(false);
    // A payment or deposit line has one amount, shown in PRIMEAMOUNT, so the debit and credit
    // columns go. The header's amount is read back from the module, which drops any text not
    // handed over yet.
    if (bank) {
        SetColumnVisible(QStringLiteral("DEBIT"), false);
        SetColumnVisible(QStringLiteral("CREDIT"), false);
        SetColumnVisible(QStringLiteral("PERSONNO"), false);
        SetColumnVisible(QStringLiteral("RATE"), false);
        SetColumnVisible(QStringLiteral("PRIMEAMOUNT"), true);
        if (FModule)
            editAmount->setText(jvFormAmount(FModule->TypedAmount()));
    } else {
        ApplyMultiCurrencyColumns(cbxMultiCurrency->isChecked());
    }
    ShowBankCurrency();
    // Then the voucher's template: captions, visibility and order.
    ApplyTemplateLayout();
}

// Searches by field name because the position of a column is not fixed. A name without a column
// changes nothing.
void TfrmJV::SetColumnVisible(const QString& fieldName, bool visible)
{
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == fieldName)
            DBGrid1->Columns()[i]->SetVisible(visible);
}

// For a journal voucher the box shows or hides the rate and the prime amount together. For
// payments and deposits the rate stays hidden and PRIMEAMOUNT is not touched, since it is their
// only amount column.
void TfrmJV::ApplyMultiCurrencyColumns(bool checked)
{
    const bool bank = FModule && FModule->Kind() != JVKind::JournalVoucher;
    SetColumnVisible(QStringLiteral("RATE"), checked && !bank);
    if (!bank)
        SetColumnVisible(QStringLiteral("PRIMEAMOUNT"), checked);
}

// A journal voucher shows two totals, a payment or deposit just the first one passed in. Captions
// taken from the template win over the built-in ones.
void TfrmJV::ShowTotals(Currency debit, Currency credit)
{
    if (!FModule || FModule->Kind() == JVKind::JournalVoucher) {
        const QString first = FTotalCaption1.isEmpty() ? S_DEBIT.Text() : FTotalCaption1;
        const QString second = FTotalCaption2.isEmpty() ? S_CREDIT.Text() : FTotalCaption2;
        // The credit total arrives negative and is turned round for display: -500 shows as 500.
        // The two-argument arg fills both places at once, so a percent sign in a caption is not
        // taken for a placeholder.
        lblTotals->setText(QStringLiteral("%1: %2   ").arg(first, jvFormAmount(debit)) +
                           QStringLiteral("%1: %2 ").arg(second, jvFormAmount(-credit)));
    } else {
        const QString caption = !FTotalCaption1.isEmpty()                   ? FTotalCaption1
                                : FModule->Kind() == JVKind::Payment ? JVText::TOTAL_PAYMENT.Text()
                                                                     : JVText::TOTAL_DEPOSIT.Text();
        lblTotals->setText(QStringLiteral("%1: %2   ").arg(caption, jvFormAmount(debit)));
    }
}

// PrintVoucher also uses this to lock the buttons while it works. Preview comes back on only if
// the module allows a report for this voucher, so enabling everything does not override that rule.
void TfrmJV::SetActionButtonsEnabled(bool enabled)
{
    TfrmActivity::SetActionButtonsEnabled(enabled);
    btnClear->setEnabled(enabled);
    btnRecurring->setEnabled(enabled);
    btnMemorize->setEnabled(enabled);
    PriviewButton->setEnabled(enabled && FModule && FModule->IsShowReport());
}

void TfrmJV::UpdatePreviousButton()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    const char* view[] = {"JVV", "OPV", "ODV"};
    const char* edit[] = {"JVE", "OPE", "ODE"};
    // FKind picks the pair of rights: kind 2 uses OPV and OPE. It must lie between 1 and 3, which
    // RegisterJournalVoucherForms ensures for windows opened as pages.
    const int k = FKind - 1;
    // Either right of the pair is enough, and without a rights object browsing is allowed.
    SetCanBrowsePrevious(!rights || rights->HasRight(QString::fromLatin1(view[k])) ||
                         rights->HasRight(QString::fromLatin1(edit[k])));
    TfrmActivity::UpdatePreviousButton();
}

void TfrmJV::DoSaveNew()
{
    // An unreadable rate or amount throws here, before anything is saved, so the voucher stays
    // open for correction.
    CommitHeaderEdits();
    FModule->SaveAndNew(true);
    ApplyKindLayout();
    FocusStart();
}

void TfrmJV::DoSaveClose()
{
    CommitHeaderEdits();
    // If this throws, Close is not reached and the window stays open with what was typed.
    FModule->SaveData(true);
    Close();
}

// Saves or discards the voucher on screen, looks for the next or previous one of the same kind by
// its JVID, and opens it. If there is none, OpenVoucher gets -1 and a new voucher appears. With 7,
// 9 and 12 stored, going back from 12 opens 9, and going on from 12 opens a new one.
void TfrmJV::OpenNeighbour(bool next)
{
    TdmJV* m = FModule;
    // Kept before the save or rollback below, so the search starts from the voucher that was on
    // screen.
    const int current = m->JVID();
    static const char* const types[] = {"('JV', 'RO','UGL','DPR','MFG','MF3','PRJ')", "('PMT')", "('DPT')"};
    const QString typeList = QString::fromLatin1(types[m->Kind()]);
    CommitHeaderEdits();
    // A line begun but not yet posted counts as content, even though the line dataset may still
    // look empty.
    const bool emptyNew = m->IsNewVoucher() && m->tblJVDet.IsEmpty() && m->tblJVDet.State() != TDataSetState::dsInsert;
    if (!next && emptyNew) {
        // A new voucher without lines is discarded silently.
        m->tblJVDet.Cancel();
        // The lines are cancelled before the header, and the rollback then removes whatever the
        // transaction has written for the discarded voucher.
        m->tblJV.Cancel();
        if (m->OwnTransaction()->InTransaction())
            m->OwnTransaction()->Rollback();
    } else {
        m->SaveData(true);
    }
    // The save or the rollback may have ended the transaction, so one is started if none is open
    // before the queries below run.
    if (!m->OwnTransaction()->InTransaction())
        m->OwnTransaction()->StartTransaction();
    TIBSQL& q = m->sqlMisc;
    int target = -1;
    if (next) {
        // The type list is spliced into the text because it is a constant from the table above;
        // the voucher's id is passed as a parameter.
        const Variant v = SelectValue(q, QStringLiteral("select min(JVID) from JV where TransType in %1 and JVID > ?").arg(typeList),
                                      {current});
        // min over no rows still returns one row holding null, which means there is no later
        // voucher.
        target = VarIsNullOrEmpty(v) ? -1 : v.toInt();
    } else {
        QString sql = QStringLiteral("select max(JVID) from JV where TransType in %1").arg(typeList);
        QVariantList values;
        // From an empty new voucher there is no upper limit, so going back leads to the latest
        // stored voucher of the kind.
        if (current > 0 && !emptyNew) {
            sql += QStringLiteral(" and JVID < ?");
            values << current;
        }
        const Variant v = SelectValue(q, sql, values);
        target = VarIsNullOrEmpty(v) ? -1 : v.toInt();
        // The id found is looked up once more; if its row cannot be read, a new voucher is opened
        // instead.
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
    // A line still being typed is cancelled first, because moving to the first row would otherwise
    // try to post it.
    if (lines.State() == TDataSetState::dsInsert || lines.State() == TDataSetState::dsEdit)
        lines.Cancel();
    // Deletes line by line through the dataset, so whatever the module does for a deleted line
    // also happens here. An error stops the loop and leaves the remaining lines in place.
    while (!lines.IsEmpty()) {
        lines.First();
        lines.Delete();
    }
}

// Decides whether the window may go. With input or an unfinished repost the base class asks the
// clerk; otherwise the voucher is dropped and the window closes without a question.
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
    // Lines, a line being entered and the bank account count as input. A date or a memo alone does
    // not, since it does not make a voucher worth asking about.
    const bool hasInput = !m->tblJVDet.IsEmpty() || editing(m->tblJVDet) ||
                          !m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty();
    if (m->RepostPending() || (editing(m->tblJV) && hasInput)) {
        TfrmActivity::ConfirmClose(action);
        // The close was agreed to and the header is no longer in edit, but a repost is still due,
        // so it is carried out by a save before the window goes.
        if (action != caNone && m->RepostPending() && !editing(m->tblJV))
            m->SaveData(true);
        return;
    }
    // Nothing typed: the new voucher goes without a question.
    action = caFree;
    if (editing(m->tblJV))
        m->tblJV.Cancel();
    // Ends the transaction the module opened, so it is not left open by a window that has closed.
    if (m->OwnTransaction()->InTransaction())
        m->OwnTransaction()->Rollback();
}

void TfrmJV::btnJurnalClick(QObject* sender)
{
    if (FModule) {
        const QString source = FModule->tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
        const QString type = FModule->tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
        // These values narrow the journal to this voucher: its source and type joined into one
        // text, its date as both start and end, and its number. They are set before the base class
        // opens the journal.
        JournalProperty.SourceTrans = source + type;
        JournalProperty.StartDate = FModule->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
        JournalProperty.EndDate = JournalProperty.StartDate;
        JournalProperty.SourceNo = editJVNumber->text();
    }
    TfrmActivity::btnJurnalClick(sender);
}

// ---- searches

void TfrmJV::DBGrid1DblClick(QObject* sender)
{
    // A positive Tag on a field is the number of its search, as read by OpenColumnSearch. A field
    // without one, or a grid that is read-only, gets the base class's double click.
    TField* f = DBGrid1->SelectedField();
    if (f && f->Tag() > 0 && !DBGrid1->ReadOnly())
        OpenColumnSearch(f->Tag());
    else
        TfrmActivity::DBGrid1DblClick(sender);
}

void TfrmJV::DBGrid1EditButtonClick(QObject* sender)
{
    TField* f = DBGrid1->SelectedField();
    if (f && f->Tag() > 0)
        OpenColumnSearch(f->Tag());
    else
        TfrmActivity::DBGrid1EditButtonClick(sender);
}

bool TfrmJV::CanOpenSearch() const
{
    // A search asked for while the window closes (a refused cell posts its request, and the
    // close hands the posted requests out) would stand modal over a window that is going.
    return FModule && !Closing();
}

// Tag 1 opens the department search, 2 the project search, 4 the account search and 5 the
// subsidiary search; other numbers do nothing. The tag comes from the selected field or from a
// posted message.
void TfrmJV::OpenColumnSearch(int tag)
{
    if (!CanOpenSearch())
        return;
    TDataSet& lines = FModule->tblJVDet;
    TSearchPassOn passOn;
    bool picked = false;
    switch (tag) {
    case 1:
        // The request may come by message while another cell is selected, so the search's own cell
        // is selected first.
        DBGrid1->SetSelectedField(lines.FieldByName(QStringLiteral("DEPTNO")));
        picked = SelectDepartmentForGrid(FModule->Database(), FModule->ActiveTransaction(), lines,
                                         *lines.FieldByName(QStringLiteral("DEPTNO")),
                                         *lines.FieldByName(QStringLiteral("DEPTID")), DBGrid1, &passOn);
        // The focus must be back on the grid before the key is passed on, because Tab then moves
        // on from the selected cell.
        ReturnFocusToLines();
        if (picked)
            PassOnSearchKey(passOn.Key, passOn.Modifiers);
        break;
    case 2:
        DBGrid1->SetSelectedField(lines.FieldByName(QStringLiteral("PROJECTNO")));
        picked = SelectProjectForGrid(FModule->Database(), FModule->ActiveTransaction(), lines,
                                      *lines.FieldByName(QStringLiteral("PROJECTNO")),
                                      *lines.FieldByName(QStringLiteral("PROJECTID")), DBGrid1, -1, &passOn);
        ReturnFocusToLines();
        if (picked)
            PassOnSearchKey(passOn.Key, passOn.Modifiers);
        break;
    case 4: OpenAccountSearch(); break;
    case 5: OpenSubsidiarySearch(); break;
    default: break;
    }
}

// Opens the account search with what was typed in the cell. A pick replaces the line's account and
// moves on; leaving without a pick puts the typed text back into the cell. It does nothing if an
// account search is already open, so two never stack.
void TfrmJV::OpenAccountSearch()
{
    if (!CanOpenSearch() || IsGLAccountSearchOpen())
        return;
    TDataSet& lines = FModule->tblJVDet;
    TField* account = lines.FieldByName(QStringLiteral("GLACCOUNT"));
    DBGrid1->SetSelectedField(account);
    TfrmGLAccountSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(FModule->Database());
    if (FModule->Kind() == JVKind::JournalVoucher) {
        // Lft and Rgt number the account tree so that an account without children has Rgt one
        // above Lft: 4 and 5 is such an account, 3 and 8 has others below it. Suspended and root
        // accounts are left out too.
        search.SetCondition(QStringLiteral("Where (g.Suspended <> 1) And (Rgt-Lft)=1 and ((g.IsRoot = 0) or (g.IsRoot is Null)) "));
    } else {
        const int bankCurrency = FModule->tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
        // Account types 7, 8 and 13 are never offered here. Types 10, 14, 15 and 6 appear only in
        // the home currency or that of the voucher's bank account, and other types appear in any
        // currency. Each arg fills the lowest number left, so the order of the values must match
        // the placeholders.
        search.SetCondition(QStringLiteral("Where (g.Suspended <> 1) And (g.Rgt-g.Lft)=1 And ( (g.AccountType not in (%1, %2, %3, "
                                           "%4, %5, %6, %7)) OR ((G.AccountType in (%8, %9, %10, %11)) and (G.CurrencyID in "
                                           "(%12, %13))) ) and (coalesce(g.IsRoot,0)=0) ")
                                .arg(7).arg(8).arg(13).arg(10).arg(14).arg(15).arg(6)
                                .arg(10).arg(14).arg(15).arg(6)
                                .arg(FModule->HomeCurrencyID()).arg(bankCurrency));
    }
    search.OpenQuery();
    // Read after OpenQuery, so that FindAccount has a filled list to look in.
    const QString typed = TakeGridEditorText(DBGrid1);
    if (!typed.isEmpty())
        search.FindAccount(typed);
    search.CallerWindow = Handle();
    // Emptied so that no earlier answer is taken for a new one. The search gets the address of
    // this member because an account created from it comes back by message, possibly after the
    // local search object is gone.
    FBuffer.clear();
    search.AllowNewAccount(&FBuffer);
    search.TableAlias = QStringLiteral("G");
    const TModalResult result = ShowSearchForm(search);
    ReturnFocusToLines();
    if (result != mrOk) {
        // Left without a pick (Esc, no account found): what the clerk typed stays in the cell
        // as typed, for mending or for the line's own check.
        const QString typedOn = search.TypedText();
        if (!typedOn.isEmpty() && isVisible() && DBGrid1->SelectedField() == account) {
            // The editor may have closed while the search was open, so it is opened again before
            // the text is put back.
            if (!DBGrid1->EditorMode())
                DBGrid1->ShowEditor();
            if (TInplaceEdit* editor = DBGrid1->InplaceEditor(); editor && DBGrid1->EditorMode()) {
                editor->SetEditText(typedOn);
                editor->deselect();
                editor->setCursorPosition(typedOn.size());
                // The grid writes this text to the line, not what it held before the search.
                DBGrid1->SetEditText(DBGrid1->Col(), DBGrid1->Row(), typedOn);
            }
            // The clerk tried to leave the cell and took no row: the account is refused with
            // its message, the caret stays on it.
            if ((LeavingGridCell() || FSearchForRefusedCell) && FModule) {
                // An EAbort, the exception that carries no message, goes on to the caller. Other
                // refusals are shown right here, so the method ends normally and the typed text
                // stays in the cell.
                try {
                    FModule->RefuseUnresolvedAccount(typedOn);
                } catch (const EAbort&) {
                    throw;
                } catch (const std::exception& e) {
                    HandleApplicationException(e);
                }
            }
        }
        return;
    }
    const QString chosen = search.GetGLAccount();
    if (DBGrid1->EditorMode())
        DBGrid1->HideEditor();
    // A voucher without lines has none to edit, so a first one is appended; a line already in
    // insert or edit is used as it is.
    if (lines.State() == TDataSetState::dsBrowse) {
        if (lines.IsEmpty())
            lines.Append();
        else
            lines.Edit();
    }
    account->SetAsString(chosen);
    // What the cell's editor held went into the search: the cell now stands for the account
    // chosen, and no stale text of it is written over that account later.
    DBGrid1->SetEditText(DBGrid1->Col(), DBGrid1->Row(), account->Text());
    DBGrid1->InvalidateGrid();
    PassOnSearchKey(search.PassOnKey(), search.PassOnModifiers());
}

void TfrmJV::ReturnFocusToLines()
{
    // Whatever a search answered, the keys go to the line again (not to whatever control the
    // closing dialog hands the focus to).
    if (isVisible() && DBGrid1->isVisible())
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TfrmJV::PassOnSearchKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The key that took the row in the search acts as typed in the line: Tab moves on to the
    // next cell that takes typing, Ctrl+S saves. It acts once the search is gone (posted: the
    // search's message is still being handled).
    if (key != Qt::Key_Tab && !(key == Qt::Key_S && modifiers == Qt::ControlModifier))
        return;
    QPointer<TfrmJV> self(this);
    QTimer::singleShot(0, this, [self, key] { RunGuarded([&] {
        if (!self || self->Closing() || !self->isVisible())
            return;
        TNvDBGrid* grid = self->DBGrid1;
        if (key == Qt::Key_Tab) {
            // A negative answer means no further cell takes typing, and the selection then stays
            // where it is.
            const int next = self->NextTypingColumn(grid->SelectedIndex(), false);
            if (next >= 0)
                grid->SetSelectedIndex(next);
            return;
        }
        // Clicking the button sends the save down the same path as the mouse, and a disabled or
        // hidden button makes Ctrl+S do nothing.
        if (self->btnSaveClose->isEnabled() && self->btnSaveClose->isVisible())
            self->btnSaveClose->click();
    }); });
}

// Picks the person for the line's subsidiary ledger. It needs a line whose account is of type 8 or
// 13, so for other lines, and while a person search is already open, it does nothing.
void TfrmJV::OpenSubsidiarySearch()
{
    if (!CanOpenSearch() || IsPersonSearchOpen())
        return;
    TDataSet& lines = FModule->tblJVDet;
    const int type = lines.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    if (type != 8 && type != 13)
        return;
    DBGrid1->SetSelectedField(lines.FieldByName(QStringLiteral("PERSONNO")));
    TfrmSearchPerson search(nullptr);
    search.AfterConstruction();
    search.Bind(FModule->Database(), FModule->ActiveTransaction());
    // Narrows the persons to the currency of the line.
    search.FilterByCurrency = true;
    search.FilterCurrencyID = lines.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
    // Type 13 starts with the vendors. Type 8 does so only if the line already has PERSONTYPE 1,
    // and otherwise starts with the other group.
    const bool vendors = type == 13 || lines.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger() == 1;
    search.SelectKind(vendors);
    // The line's present person is located first; a text typed in the cell is searched after that
    // and so has the last word.
    if (!lines.FieldByName(QStringLiteral("SUBSIDIARY"))->IsNull())
        search.LocatePerson(lines.FieldByName(QStringLiteral("SUBSIDIARY"))->AsInteger());
    const QString typed = TakeGridEditorText(DBGrid1);
    if (!typed.isEmpty())
        search.FindPerson(typed);
    const TModalResult result = ShowSearchForm(search);
    ReturnFocusToLines();
    if (result != mrOk)
        return;
    // Read from the search's own button and not from the starting choice, because the clerk may
    // have switched groups in the search.
    const bool vendor = search.radioVendor->isChecked();
    const QString number = search.GetPersonNo();
    const int id = search.GetPersonID();
    if (DBGrid1->EditorMode())
        DBGrid1->HideEditor();
    if (lines.State() == TDataSetState::dsBrowse)
        lines.Edit();
    // Type, number and id describe one person and are written together; PERSONTYPE is 1 for a
    // vendor and 0 otherwise.
    lines.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(vendor ? 1 : 0);
    lines.FieldByName(QStringLiteral("PERSONNO"))->SetAsString(number);
    lines.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(id);
    DBGrid1->SetEditText(DBGrid1->Col(), DBGrid1->Row(), lines.FieldByName(QStringLiteral("PERSONNO"))->Text());
    DBGrid1->InvalidateGrid();
    PassOnSearchKey(search.PassOnKey(), search.PassOnModifiers());
}

// Handles the requests and answers that other windows and the grid send by message. The numbers
// handled here do not reach the base class; all others do.
void TfrmJV::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    case WM_SHOWSEARCHFORM: {
        // A message box came up meanwhile (a refusal, a question): the search asked for before
        // it is dropped, never shown behind or over the message.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window())
            return;
        const int tag = int(message.WParam);
        // Asked for by the line's check of an account that does not exist (not by typing).
        const bool refused = FModule && FModule->TakeAccountSearchAskedByCheck();
        RunGuarded([this, tag, refused] {
            // The search runs modally and further messages can arrive meanwhile, so the old flag
            // is kept and put back, also when an exception leaves the search. OpenAccountSearch
            // reads the flag to decide whether a missing pick is refused with a message.
            const bool before = FSearchForRefusedCell;
            FSearchForRefusedCell = refused;
            try {
                // A tag below 1 stands for the department search.
                OpenColumnSearch(tag < 1 ? 1 : tag);
            } catch (...) {
                FSearchForRefusedCell = before;
                throw;
            }
            FSearchForRefusedCell = before;
        });
        return;
    }
    case 1025:
        // A new account made from the account search goes into the line being entered.
        RunGuarded([this] {
            // An empty buffer means there is no account to take over, or it has been taken
            // already; clearing it after use keeps a repeated message from entering it twice.
            if (FBuffer.isEmpty() || !FModule)
                return;
            TDataSet& lines = FModule->tblJVDet;
            if (lines.State() == TDataSetState::dsBrowse) {
                if (lines.IsEmpty())
                    lines.Append();
                else
                    lines.Edit();
            }
            lines.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(FBuffer);
            FBuffer.clear();
            // Moves one column on but not past the last: of ten columns, index 0 leads to 1 and
            // index 9 stays at 9.
            DBGrid1->SetSelectedIndex(qMin(DBGrid1->SelectedIndex() + 1, DBGrid1->Columns().Count() - 1));
        });
        return;
    case 2055:
        // A new cash or bank account made on the chart-of-accounts page.
        RunGuarded([this] {
            if (FBuffer.isEmpty() || !FModule)
                return;
            // This answer goes into the voucher's own GLACCOUNT, the bank account, and not into a
            // line as for message 1025.
            if (FModule->tblJV.State() == TDataSetState::dsBrowse)
                FModule->tblJV.Edit();
            FModule->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(FBuffer);
            FBuffer.clear();
        });
        return;
    case 2248:
        // The page's parameters: fill the new voucher from a due schedule row or a memorized one.
        RunGuarded([this] { ApplyPageParams(); });
        return;
    case 2056:
        // The recurring page answers with the voucher number and the schedule.
        RunGuarded([this, lparam = message.LParam] {
            if (FRecurringBuffer.isEmpty() || !FModule)
                return;
            TdmJV& m = *FModule;
            // An answer that repeats the present number changes nothing, so the voucher is not put
            // into edit for it.
            if (FRecurringBuffer != m.VoucherNo()) {
                if (m.tblJV.State() == TDataSetState::dsBrowse)
                    m.tblJV.Edit();
                m.SetVoucherNo(FRecurringBuffer);
                // setText does not emit textEdited, so the number handed to the module above is
                // not handed over a second time.
                editJVNumber->setText(FRecurringBuffer);
                // The message carries the schedule's id; zero or less means none and leaves the
                // field alone.
                const int id = int(lparam);
                TField* recurring = m.tblJV.FieldByName(QStringLiteral("RECURRINGID"));
                if (id > 0 && recurring->AsInteger() != id)
                    recurring->SetAsInteger(id);
            }
            FRecurringBuffer.clear();
        });
        return;
    default: break;
    }
    TfrmActivity::WndProc(message);
}

// ---- printing

QVariant TfrmJV::ReportFunction(const QString& upperName) const
{
    // Answers the functions a printed layout may call. Names are compared in capitals, and an
    // unknown name gives an empty value.
    if (!FModule)
        return QVariant();
    const auto amount = [](Currency c) { return QVariant::fromValue(c); };
    // A journal voucher's total is its debit side; a payment or deposit adds up the prime amounts
    // of its lines.
    if (upperName == QLatin1String("TOTAL"))
        return amount(FModule->Kind() == JVKind::JournalVoucher ? FModule->TotalDebit() : FModule->TotalPrime());
    if (upperName == QLatin1String("TOTALDEBIT"))
        return amount(FModule->TotalDebit());
    // The credit total is held negative, as in ShowTotals, so -500 is printed as 500.
    if (upperName == QLatin1String("TOTALCREDIT"))
        return amount(-FModule->TotalCredit());
    return QVariant();
}

void TfrmJV::DoPreview()
{
    PrintVoucher(!PreviewToPrinter());
}

namespace {

// The hook is created at its first use, so it can be set at any moment, whatever the order in
// which the program's globals are built.
std::function<void(TfrxReport&, bool)>& jvPrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

} // namespace

// The hook gets the finished report and the preview flag just before the report is shown or
// printed. An empty function switches it off, and there is one hook for all voucher windows.
void SetJVPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    jvPrintHook() = std::move(hook);
}

// Saves the voucher, loads the layout of its template, prepares the report and then shows or
// prints it. An exception at any step ends the printing.
void TfrmJV::PrintVoucher(bool preview)
{
    if (!FModule)
        return;
    if (!FModule->IsShowReport())
        throw Exception(ProjectResourceString::strMsg.Text());
    SetActionButtonsEnabled(false);
    // The destructor turns the buttons on again however the method is left, also when the save or
    // the layout throws.
    struct Enable {
        TfrmJV* Form;
        ~Enable() { Form->SetActionButtonsEnabled(true); }
    } enable{this};
    CommitHeaderEdits();
    // The report reads the voucher from the database by its JVID, so what is on screen has to be
    // stored first.
    FModule->SaveAndReopen();
    ApplyKindLayout();
    // Read only now, after the save and reopening, so that the template chosen on screen is the
    // one printed.
    const int templateID = FModule->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger();
    TIBSQL& q = FModule->sqlMisc;
    ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"), {templateID});
    // The bytes are copied out before the query is closed. No such template and an empty layout
    // field both give an empty array, which is refused below along with a layout of blanks.
    const QByteArray layout = q.Eof() || q.Fields(0).IsNull() ? QByteArray() : q.Fields(0).AsBytes();
    q.Close();
    if (layout.trimmed().isEmpty())
        throw Exception(JVText::NO_LAYOUT.Text());
    auto report = std::make_unique<TfrxReport>();
    report->LoadFromString(QString::fromUtf8(layout));
    // Every database of the layout reads through the form's connection.
    for (TfrxIBXDatabase* db : report->findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(FModule->Database());
    report->Variables()->SetValue(QStringLiteral("JVID"), QString::number(FModule->JVID()));
    // The layout can call only functions that are declared to the report; their names must match
    // those ReportFunction compares, apart from case.
    for (const char* f : {"Function Total: Currency", "Function TotalDebit: Currency", "Function TotalCredit: Currency"})
        report->AddFunction(QString::fromLatin1(f), QStringLiteral("Kestrova"));
    report->OnUserFunction = [this](const QString& name, QVariantList&) { return ReportFunction(name); };
    report->PrepareReport();
    // The handler captures this window, while the preview takes over the report and may keep it
    // longer, so it is removed as soon as the figures have been worked out.
    report->OnUserFunction = nullptr;
    if (jvPrintHook())
        jvPrintHook()(*report, preview);
    if (preview) {
        // The preview becomes the owner here and the local pointer is empty afterwards. When
        // printing, the report stays local and is destroyed at the end of this method.
        ShowDocumentPreview(std::move(report), Format(JVText::PREVIEW_OF.Text(), {Caption()}));
    } else {
        frReport1->Print(report->PreparedPages());
    }
}

void RegisterJournalVoucherForms()
{
    RegisterPageForm(QStringLiteral("TfrmJV"), [](TShowPage& page, int32_t mode) -> TAnchestorForm* {
        // A mode outside 1 to 3 opens a journal voucher: 0 and 7 both become 1. This keeps FKind
        // within the tables it indexes. A page without a record id passes -1, which opens a new
        // voucher.
        auto* form = CreateForm<TfrmJV>(nullptr, mode < 1 || mode > 3 ? 1 : int(mode), GetCurrentUserID(),
                                        page.RecordID() > 0 ? int(page.RecordID()) : -1, GetIBDatabase());
        return form;
    });
    RegisterPageForm(QStringLiteral("TfrmJVs"), [](TShowPage&, int32_t mode) -> TAnchestorForm* {
        return CreateForm<TfrmJVs>(nullptr, mode < 1 || mode > 3 ? 1 : int(mode), GetCurrentUserID(), GetIBDatabase());
    });
}
