/*
 * Asks for the details of disposing of a fixed asset: date, gain or loss account, quantity and,
 * for a sale, price and bank account. The answers live in one row of the in-memory table
 * FDisposal, which the boxes edit through FDisposalSource, while two queries supply the account
 * lists and are rerun on a database event. SetStartDate and SetOutstandingQuantity fill the row
 * and set the limits that CheckDisposal enforces. Yes runs that check and gives mrOk only when it
 * passes.
 */
#include "assets/ConfirmDisposed.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

namespace {

const QString OffStyle = QStringLiteral("background: #e4e7e7;");
// Ends the where clause of both account queries: it keeps accounts that are not suspended and are
// no other account's parent. It starts with "and" and refers to g, so the text before it must
// already have a condition and must alias GLACCNT as g.
const QString LeafAccounts = QStringLiteral(
    " and SUSPENDED = 0 and (select count(ParentAccount) from GLAccnt where ParentAccount=  g.GLAccount)=0 Order By ACCOUNTNAME");

} // namespace

TfrmConfirmDisposed::TfrmConfirmDisposed(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int, int homeCurrencyID)
    : TAnchestorForm(owner), FDisposal(std::make_unique<TMemTable>()), FGainLoss(std::make_unique<TIBQuery>()),
      FBanks(std::make_unique<TIBQuery>()), FDisposalSource(std::make_unique<TDataSource>()),
      FGainLossSource(std::make_unique<TDataSource>()), FBankSource(std::make_unique<TDataSource>()),
      FHomeCurrencyID(homeCurrencyID)
{
    setObjectName(QStringLiteral("frmConfirmDisposed"));
    SetCaption(STR_FIXEDASSET.Text());
    SetKeyPreview(true);
    FDisposal->SetName(QStringLiteral("tblDisposal"));
    FDisposal->AddField(QStringLiteral("LastJournalDate"), TFieldType::ftDate);
    FDisposal->AddField(QStringLiteral("DisposalDate"), TFieldType::ftDate);
    FDisposal->AddField(QStringLiteral("GainLossAcc"), TFieldType::ftString, 30);
    FDisposal->AddField(QStringLiteral("AssetPrice"), TFieldType::ftBCD);
    FDisposal->AddField(QStringLiteral("BankAccount"), TFieldType::ftString, 30);
    FDisposal->AddField(QStringLiteral("IsSalesAsset"), TFieldType::ftBoolean);
    FDisposal->AddField(QStringLiteral("Quantity"), TFieldType::ftBCD);
    Field("AssetPrice")->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    Field("AssetPrice")->SetEditFormat(QStringLiteral("###0.####"));
    Field("Quantity")->SetDisplayFormat(QStringLiteral("#,##0.####"));
    Field("Quantity")->SetEditFormat(QStringLiteral("###0.####"));
    // A date before the earliest one is refused as soon as it is set.
    Field("DisposalDate")->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        // An empty date passes here and is refused later by CheckDisposal. Until SetStartDate has
        // filled LastJournalDate there is nothing to compare with.
        if (VarIsNullOrEmpty(v) || Field("LastJournalDate")->IsNull())
            return;
        const TDateTime earliest = Field("LastJournalDate")->AsDateTime();
        if (Variant(v).value<TDateTime>().Value() < earliest.Value())
            throw Exception(Format(STR_ERREXPDATE2.Text(), {STR_DATE.Text(), FormatDateTime(QStringLiteral("d mmm yyyy"), earliest)}));
    };
    FDisposal->Open();
    // The form works on this single row from here on. It is posted at once, so that later changes
    // can start from the browse state with Edit().
    FDisposal->Append();
    Field("AssetPrice")->SetAsCurrency(Currency());
    Field("IsSalesAsset")->SetAsBoolean(false);
    Field("Quantity")->SetAsCurrency(Currency());
    FDisposal->Post();
    FDisposalSource->SetDataSet(FDisposal.get());

    for (TIBQuery* q : {FGainLoss.get(), FBanks.get()}) {
        q->SetDatabase(database);
        q->SetTransaction(transaction);
    }
    FGainLoss->SetSQLText(QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT g where ACCOUNTTYPE in (19,20,21)") + LeafAccounts);
    // The outer parentheses matter: LeafAccounts goes on with "and", which binds tighter than
    // "or", so without them the suspended and parent tests would apply to the type 7 accounts
    // alone.
    FBanks->SetSQLText(QStringLiteral("select GLACCOUNT, ACCOUNTNAME from GLACCNT g where ( (ACCOUNTTYPE in (10,14,15,16,20,21)) or "
                                      "(AccountType = 7 and CurrencyID = :CurrencyID))") +
                       LeafAccounts);
    ReopenAccounts();
    FGainLossSource->SetDataSet(FGainLoss.get());
    FBankSource->SetDataSet(FBanks.get());
    // Other users' changes of the accounts show in the lists.
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(database);
    FEvents->SetEvents({QStringLiteral("GL_ACCOUNT")});
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        if (name.compare(QLatin1String("GL_ACCOUNT"), Qt::CaseInsensitive) == 0)
            ReopenAccounts();
    };
    // Registration runs guarded, apart from the rest of the construction: the lists are already
    // open and do not depend on it, they only miss later changes without it.
    RunGuarded([this] { FEvents->RegisterEvents(); });

    auto* main = new QVBoxLayout(this);
    pnlHeader = new QLabel(MSG_CONFIRM_DISPOSE.Text(), this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    QFont bold = pnlHeader->font();
    bold.setBold(true);
    pnlHeader->setFont(bold);
    main->addWidget(pnlHeader);
    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto account = [this](const char* name, const char* field, TDataSource* list) {
        auto* box = new TDBLookupComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->SetDataSource(FDisposalSource.get());
        box->SetDataField(QLatin1String(field));
        box->SetListSource(list);
        // The account number is what goes into the row; the name is there for the user to read and
        // comes first in the list.
        box->SetKeyField(QStringLiteral("GLACCOUNT"));
        box->SetListField(QStringLiteral("ACCOUNTNAME;GLACCOUNT"));
        box->setMinimumWidth(260);
        return box;
    };
    const auto amount = [this](const char* name, const char* field) {
        auto* box = new TDBEdit(this);
        box->setObjectName(QLatin1String(name));
        box->SetDataSource(FDisposalSource.get());
        box->SetDataField(QLatin1String(field));
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    grid->addWidget(label("lblDisposal", "&Disposal Date"), 0, 0);
    edtDisposal = new TDBDateEdit(this);
    edtDisposal->setObjectName(QStringLiteral("edtDisposal"));
    edtDisposal->SetDataSource(FDisposalSource.get());
    edtDisposal->SetDataField(QStringLiteral("DisposalDate"));
    grid->addWidget(edtDisposal, 0, 1);
    grid->addWidget(label("lblLossAccnt", "&Gain / Loss Account"), 1, 0);
    CboLossAccnt = account("CboLossAccnt", "GainLossAcc", FGainLossSource.get());
    grid->addWidget(CboLossAccnt, 1, 1);
    grid->addWidget(label("lblQuantity", "Quantity"), 2, 0);
    edtQuantity = amount("edtQuantity", "Quantity");
    grid->addWidget(edtQuantity, 2, 1);
    // Not bound to a field: its state reaches IsSalesAsset through SetSale, which the toggled
    // signal calls.
    cbSalesASset = new QCheckBox(QStringLiteral("Asset Selling"), this);
    cbSalesASset->setObjectName(QStringLiteral("cbSalesASset"));
    grid->addWidget(cbSalesASset, 3, 1);
    grid->addWidget(label("lblAssetPrice", "Asset &Price"), 4, 0);
    edtAssetPrice = amount("edtAssetPrice", "AssetPrice");
    grid->addWidget(edtAssetPrice, 4, 1);
    grid->addWidget(label("lblBankAcc", "&Account"), 5, 0);
    cboBankAcc = account("cboBankAcc", "BankAccount", FBankSource.get());
    grid->addWidget(cboBankAcc, 5, 1);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    main->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnYes = new QPushButton(QStringLiteral("&Yes"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnYes, btnCancel}) {
        // An auto-default button in a dialog is pressed by Enter from other fields, whereas here
        // FormKeyDown uses Enter to move to the next field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    // The check box starts unticked and so sends no toggled signal, which is why the matching
    // state is set by hand. The price and bank boxes must exist by now, since SetSale disables
    // them.
    SetSale(false);
    connect(cbSalesASset, &QCheckBox::toggled, this, [this](bool on) { RunGuarded([&] { SetSale(on); }); });
    connect(btnYes, &QPushButton::clicked, this, [this] {
        // Refuse reports by throwing, so a failed check gives no modal result and the form stays
        // open for correction.
        if (RunGuarded([this] { CheckDisposal(); }))
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        // Drops just the edit in progress; values posted earlier stay in the row.
        if (FDisposal->State() == TDataSetState::dsEdit)
            FDisposal->Cancel();
        SetModalResult(mrCancel);
    });
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    resize(460, 260);
    // Queued, so the focus is set once the event loop runs, after the constructor has returned. Qt
    // discards the call if the form is destroyed first.
    QMetaObject::invokeMethod(this, [this] { edtDisposal->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

TfrmConfirmDisposed::~TfrmConfirmDisposed()
{
    // The alert handler reruns queries that this form owns, so alerts are stopped before those
    // queries go away.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    // The sources let go of the tables while both still exist, so none is left pointing at a
    // destroyed dataset.
    for (TDataSource* s : {FDisposalSource.get(), FGainLossSource.get(), FBankSource.get()})
        s->SetDataSet(nullptr);
}

TField* TfrmConfirmDisposed::Field(const char* name) const
{
    return FDisposal->FieldByName(QLatin1String(name));
}

void TfrmConfirmDisposed::ReopenAccounts()
{
    FGainLoss->Close();
    FGainLoss->Open();
    FBanks->Close();
    // The parameter is set between Close and Open so that the new run uses it. It limits accounts
    // of type 7 to the home currency; the other types in the list are taken in any currency.
    FBanks->ParamByName(QStringLiteral("CurrencyID")).SetAsInteger(FHomeCurrencyID);
    FBanks->Open();
}

void TfrmConfirmDisposed::SetStartDate(TDateTime date)
{
    FStartDate = date;
    FDisposal->Edit();
    // The limit is written before the date it limits. In the other order OnValidate would compare
    // the new date with the previous start: going back from day 20 to day 10 would be refused.
    Field("LastJournalDate")->SetAsDateTime(date);
    Field("DisposalDate")->SetAsDateTime(date);
    FDisposal->Post();
}

void TfrmConfirmDisposed::SetOutstandingQuantity(Currency quantity)
{
    FOutstanding = quantity;
    FDisposal->Edit();
    // Proposes disposing of everything outstanding; the user may lower it.
    Field("Quantity")->SetAsCurrency(quantity);
    FDisposal->Post();
    // With nothing outstanding the quantity stays at zero and its box is locked; CheckDisposal
    // accepts zero in that case.
    const bool some = quantity > Currency();
    edtQuantity->setEnabled(some);
    edtQuantity->setStyleSheet(some ? QString() : OffStyle);
}

void TfrmConfirmDisposed::SetSale(bool sale)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtAssetPrice, cboBankAcc}) {
        w->setEnabled(sale);
        w->setStyleSheet(sale ? QString() : OffStyle);
    }
    // A box may already have put the row into edit state; that edit is then continued, and the
    // Post below stores it together with the sale flag.
    if (FDisposal->State() == TDataSetState::dsBrowse)
        FDisposal->Edit();
    Field("IsSalesAsset")->SetAsBoolean(sale);
    // Unticking wipes the price and the bank account, so ticking again starts from a zero price
    // and no account.
    if (!sale) {
        Field("AssetPrice")->SetAsCurrency(Currency());
        Field("BankAccount")->Clear();
    }
    FDisposal->Post();
}

// Does not return: the exception ends the caller's checks at the first failure. The focus moves
// first, so the user is already at the box in question.
void TfrmConfirmDisposed::Refuse(QWidget* control, const QString& message)
{
    control->setFocus(Qt::OtherFocusReason);
    throw Exception(message);
}

void TfrmConfirmDisposed::CheckDisposal()
{
    // What is typed into a box goes to the row first.
    for (TDBEdit* box : {edtQuantity, edtAssetPrice})
        if (box->hasFocus())
            box->UpdateRecord();
    // The Yes shortcut clicks the button without moving the focus, so the box being typed in may
    // not have handed over its text yet.
    if (edtDisposal->hasFocus())
        edtDisposal->UpdateRecord();
    // From here the row is in browse state: the checks read posted values, and the Edit() further
    // down starts cleanly.
    if (FDisposal->State() != TDataSetState::dsBrowse)
        FDisposal->Post();
    if (Field("GainLossAcc")->AsString().trimmed().isEmpty())
        Refuse(CboLossAccnt, Format(MSG_ERROR_EMPTY.Text(), {MSG_ERORR_GAIN_OR_LOSS.Text()}));
    // Repeats the test of OnValidate because an empty date gets past that one. The earliest day
    // itself is accepted.
    const TDateTime earliest = Field("LastJournalDate")->AsDateTime();
    if (Field("DisposalDate")->IsNull() || Field("DisposalDate")->AsDateTime().Value() < earliest.Value())
        Refuse(edtDisposal, Format(STR_ERREXPDATE2.Text(), {STR_DATE.Text(), FormatDateTime(QStringLiteral("d mmm yyyy"), earliest)}));
    // Zero is refused only while something is outstanding. With 5 outstanding, 0 is refused here,
    // 5 passes, and 6 is caught by the last check; with 0 outstanding, 0 passes and 1 is caught
    // there.
    const Currency quantity = Field("Quantity")->AsCurrency();
    if (quantity < Currency() || (quantity == Currency() && FOutstanding > Currency()))
        Refuse(edtQuantity, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    if (Field("IsSalesAsset")->AsBoolean()) {
        if (Field("AssetPrice")->AsCurrency() == Currency())
            Refuse(edtAssetPrice, Format(MSG_ZERO_NOT_ALLOWED.Text(), {S_Selling_Price.Text()}));
        if (Field("BankAccount")->AsString().trimmed().isEmpty())
            Refuse(cboBankAcc, Format(MSG_ERROR_EMPTY.Text(), {STR_ACCOUNT.Text()}));
    } else {
        // Without a sale the row must carry no price or bank account, whatever was put into it
        // before.
        FDisposal->Edit();
        Field("AssetPrice")->SetAsCurrency(Currency());
        Field("BankAccount")->Clear();
        FDisposal->Post();
    }
    // The upper limit comes last, so this message appears only when the other entries are in
    // order.
    if (quantity > FOutstanding)
        Refuse(edtQuantity, Format(MSG_QTYALLOWINWOE.Text(),
                                   {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), FOutstanding.Raw(), FormatSettings())}));
}

void TfrmConfirmDisposed::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Enter moves on, unless a list or the calendar is open.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier && !QApplication::activePopupWidget() &&
        focusWidget() != btnYes && focusWidget() != btnCancel) {
        // Zeroing the key, which is passed by reference, marks it as used. On the Yes and Cancel
        // buttons Enter is left to the base class.
        key = 0;
        focusNextChild();
        return;
    }
    // Goes through the button rather than setting the result here, so that Escape also drops an
    // edit in progress.
    if (key == Qt::Key_Escape) {
        key = 0;
        btnCancel->click();
        return;
    }
    TAnchestorForm::FormKeyDown(sender, key, shift);
}
