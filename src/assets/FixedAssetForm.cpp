/*
 * Puts one fixed asset on the screen and lets the clerk edit, save, print, dispose of or revalue
 * it and step to its neighbours. The window keeps little data of its own: bound controls write
 * into the datasets of a TdmFixedAsset through TDataSource objects, and the module answers through
 * callbacks that set focus, captions, amounts and enabled states. Saving, moving and printing
 * first push the text still open in an editor into the datasets, then act on the module inside
 * RunMove. Windows opened from here, such as the account, type, department and revaluation pages,
 * report back as messages that WndProc turns into field values. The estimated life is the
 * exception to the binding: it is stored in months but typed in two unbound boxes, so flags track
 * what was loaded, what was typed and when the form itself is filling the boxes.
 */
#include "assets/FixedAssetForm.h"

#include "assets/ConfirmDisposed.h"
#include "assets/ExpenditureForm.h"
#include "assets/FixAssetSearchForm.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetText.h"
#include "assets/FixedAssetTypeForms.h"
#include "assets/RevaluationDM.h"
#include "assets/RevaluationForm.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/DateForm.h"
#include "ui/NvLanguage.h"
#include "ui/NvDBGrid.h"
#include "ui/PreviewButton.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <algorithm>

#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

namespace {

// The grey of the controls the accounting box leaves off.
const QString OffColour = QStringLiteral("#e4e7e7");

// The format has two sections, so a negative amount is shown in parentheses without a minus sign:
// with comma and point as separators, 1234.5 reads 1,234.5 and -1234.5 reads (1,234.5).
QString Shown(Currency amount)
{
    return FormatCurrUnits(QStringLiteral("#,##0.##;(#,##0.##)"), amount.Raw(), FormatSettings());
}

// Makes an unbound box for a figure that is not a field of the asset. The module's amount
// callbacks in BindModule fill it, and NoFocus keeps it out of the tab order.
QLineEdit* ReadOnlyAmount(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The order of the steps matters: the data sources exist before the controls that take their
// addresses, the controls before the callbacks that capture them, and the callbacks before
// AttachDatabase, so that whatever the module reports while loading finds its control.
TfrmFixedAsset::TfrmFixedAsset(QWidget* owner, TIBDatabase* database, int assetID, int userID)
    : TfrmActivity(owner, TOwnLayout{}),
      FModule(std::make_unique<TdmFixedAsset>(nullptr, database, nullptr, userID, assetID, 0)), FDatabase(database),
      FUserID(userID)
{
    for (auto* s : {&FAssetSource, &FLineSource, &FTypeSource, &FAccountSource, &FAccDepSource, &FDepExpSource, &FDeptSource,
                    &FMethodSource})
        *s = std::make_unique<TDataSource>();
    setObjectName(QStringLiteral("frmFixedAsset"));
    setWindowTitle(STR_FIXEDASSET.Text());
    resize(860, 600);
    FModule->InformRefreshToUser = true;
    BuildControls();
    BindModule();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The line columns in the window's language.
    const char* const titles[][2] = {{"GLACCOUNT", "Account No"}, {"EXPDATE", "Date"}, {"DESCRIPTION", "Description"},
                                     {"GLAMOUNT", "Amount"}};
    // titles is read by column position, so its rows must stay in the order in which BuildControls
    // adds the columns, and a column added there needs a row here. The second string of a row is
    // the text handed over along with the key.
    for (int i = 0; i < Lines->Columns().Count(); ++i)
        Lines->Columns()[i]->Title().SetCaption(
            LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(titles[i][0]), QLatin1String(titles[i][1])));
    // Loading comes after the binding on purpose. An exception raised here is left to RunGuarded,
    // so the constructor goes on and the window still gets its rights and focus set.
    RunGuarded([&] { FModule->AttachDatabase(); });
    // DepartmentsInUse is a hook that may be unset, so it is tested before it is called; without
    // it the department row is hidden.
    const bool departments = DataModuleServices().DepartmentsInUse && DataModuleServices().DepartmentsInUse();
    lblDepartment->setVisible(departments);
    dblcbDepartment->setVisible(departments);
    const TUserPrivilage* rights = GetUserPrivilage();
    // The rights flags count only when a rights object exists and its level is known; otherwise
    // the four buttons below are left shown and enabled.
    const bool known = rights && rights->UserLevel != UnknownUserLevel;
    DisposeButton->setVisible(!known || rights->FADIS);
    RevaluationButton->setVisible(!known || rights->FAREV);
    btnPrevious->setEnabled(!known || rights->FAV || rights->FAE);
    btnPreview->setEnabled(!known || rights->FAC || rights->FAE);
    // The focus call is queued so that it runs from the event loop, after the constructor has
    // returned and the window can be shown.
    QMetaObject::invokeMethod(this, [this] { dblcbAssetType->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// The controls are child widgets, deleted by the Qt base class after the members of this class are
// gone, so they outlive the module. That is why the links are cut here, while both sides still
// exist.
TfrmFixedAsset::~TfrmFixedAsset()
{
    // The controls let go of the datasets before the module frees them.
    for (auto* s : {&FAssetSource, &FLineSource, &FTypeSource, &FAccountSource, &FAccDepSource, &FDepExpSource, &FDeptSource,
                    &FMethodSource})
        (*s)->SetDataSet(nullptr);
}

// Creates the widgets, ties the bound ones to their data sources and connects what the clerk does.
// The sources have no dataset yet at this point; BindModule supplies them, together with
// everything that flows from the module to the controls.
void TfrmFixedAsset::BuildControls()
{
    const auto label = [this](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Two links meet in a lookup box: source and field say where the choice is stored in the
    // asset, while list, key and shown say which rows are offered, which value is stored and which
    // text is read. The department box, for example, stores DEPTID and shows DEPTNAME.
    const auto lookup = [](QWidget* parent, const char* name, TDataSource* source, const char* field, TDataSource* list,
                           const char* key, const char* shown) {
        auto* box = new TDBLookupComboBox(parent);
        box->setObjectName(QLatin1String(name));
        box->SetDataSource(source);
        box->SetDataField(QLatin1String(field));
        box->SetListSource(list);
        box->SetKeyField(QLatin1String(key));
        box->SetListField(QLatin1String(shown));
        box->setMinimumWidth(220);
        return box;
    };
    TDataSource* asset = FAssetSource.get();
    auto* main = new QVBoxLayout(this);

    // The tool bar: the register's moves and the asset's commands.
    auto* tools = new QHBoxLayout;
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    DisposeButton = new QPushButton(STR_BTNDISPOSE.Text(), this);
    DisposeButton->setObjectName(QStringLiteral("DisposeButton"));
    RevaluationButton = new QToolButton(this);
    RevaluationButton->setObjectName(QStringLiteral("RevaluationButton"));
    RevaluationButton->setText(STR_REVALUATION.Text());
    // The button starts disabled and waits for the module's OnEnabledbtnRevaluation; the edit
    // entry of its menu waits in the same way for OnEnabledEditRevaluation.
    RevaluationButton->setEnabled(false);
    // A new revaluation, or the one of the last journal date changed again.
    RevaluationButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto* revaluationMenu = new QMenu(RevaluationButton);
    // The action group is exclusive by default, so ticking one kind of revaluation unticks the
    // other, and Revalue needs to look at just one of the two.
    auto* revaluationKind = new QActionGroup(revaluationMenu);
    actRevaluation = revaluationMenu->addAction(STR_REVALUATION.Text());
    actRevaluation->setObjectName(QStringLiteral("Revaluation1"));
    actEditRevaluation = revaluationMenu->addAction(FixedAssetText::EDIT_REVALUATION.Text());
    actEditRevaluation->setObjectName(QStringLiteral("EditRevaluation1"));
    for (QAction* a : {actRevaluation, actEditRevaluation}) {
        a->setCheckable(true);
        revaluationKind->addAction(a);
    }
    actRevaluation->setChecked(true);
    actEditRevaluation->setEnabled(false);
    RevaluationButton->setMenu(revaluationMenu);
    LblDisposed = label(this, "LblDisposed", "DISPOSED");
    QFont disposedFont = LblDisposed->font();
    disposedFont.setPixelSize(22);
    disposedFont.setBold(true);
    disposedFont.setUnderline(true);
    LblDisposed->setFont(disposedFont);
    LblDisposed->setStyleSheet(QStringLiteral("color: red;"));
    LblDisposed->hide();
    btnPreview = NewPreviewButton(this, [this](bool onScreen) { PrintCard(onScreen); }).Button;
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    // The element type is spelled out because the list mixes QPushButton and QToolButton pointers,
    // from which the compiler could not deduce a common type.
    for (QWidget* w : std::initializer_list<QWidget*>{btnPrevious, btnNext, DisposeButton, RevaluationButton})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(LblDisposed);
    tools->addWidget(btnPreview);
    main->addLayout(tools);

    // The header: code, type, dates on the left; description, quantity, department on the right.
    auto* header = new QGridLayout;
    header->addWidget(label(this, "lblAssetCode", "A&sset Code"), 0, 0);
    // The code box is not bound to the field. Typed text goes to the module through SetTypedCode,
    // and the module writes the box through OnSetAssetCode.
    edtAssetCode = new QLineEdit(this);
    edtAssetCode->setObjectName(QStringLiteral("edtAssetCode"));
    edtAssetCode->setMaxLength(30);
    header->addWidget(edtAssetCode, 0, 1);
    header->addWidget(label(this, "lblAssetType", "Asset T&ype"), 1, 0);
    dblcbAssetType = lookup(this, "dblcbAssetType", asset, "ASSETTYPE", FTypeSource.get(), "ASSETTYPE", "FATYPEDESC");
    header->addWidget(dblcbAssetType, 1, 1);
    header->addWidget(label(this, "lblAcqDate", "Acquisition &Date"), 2, 0);
    edtAcqDate = new TDBDateEdit(this);
    edtAcqDate->setObjectName(QStringLiteral("edtAcqDate"));
    edtAcqDate->SetDataSource(asset);
    edtAcqDate->SetDataField(QStringLiteral("PURCHASEDATE"));
    header->addWidget(edtAcqDate, 2, 1);
    header->addWidget(label(this, "lblUsageDate", "&Usage Date"), 3, 0);
    edtUsageDate = new TDBDateEdit(this);
    edtUsageDate->setObjectName(QStringLiteral("edtUsageDate"));
    edtUsageDate->SetDataSource(asset);
    edtUsageDate->SetDataField(QStringLiteral("USAGEDATE"));
    header->addWidget(edtUsageDate, 3, 1);
    header->addWidget(label(this, "lblAssetDesc", "Asset Descri&ption"), 0, 2);
    editAssetDesc = new TDBMemo(this);
    editAssetDesc->setObjectName(QStringLiteral("editAssetDesc"));
    editAssetDesc->SetDataSource(asset);
    editAssetDesc->SetDataField(QStringLiteral("ASSETNAME"));
    editAssetDesc->setTabChangesFocus(true);
    editAssetDesc->setMaximumHeight(56);
    header->addWidget(editAssetDesc, 0, 3, 2, 1);
    header->addWidget(label(this, "lblQuantity", "Quantity"), 2, 2);
    edtQuantity = new TDBEdit(this);
    edtQuantity->setObjectName(QStringLiteral("edtQuantity"));
    edtQuantity->SetDataSource(asset);
    edtQuantity->SetDataField(QStringLiteral("QUANTITY"));
    header->addWidget(edtQuantity, 2, 3);
    // Kept as a member because the constructor hides the label together with its box when
    // departments are not in use.
    lblDepartment = label(this, "lblDepartment", "Depa&rtment");
    header->addWidget(lblDepartment, 3, 2);
    dblcbDepartment = lookup(this, "dblcbDepartment", asset, "DEPTID", FDeptSource.get(), "DEPTID", "DEPTNAME");
    header->addWidget(dblcbDepartment, 3, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 2);
    main->addLayout(header);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
    // "&General": the life, method, rate and accounts.
    auto* general = new QWidget(Pages);
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto* g = new QGridLayout(general);
    // The box is hidden, yet its tick still carries state: AskDisposal reads it, and
    // OnCheckedAccountFA sets it along with the life, method and account controls.
    cbAccFA = new QCheckBox(QStringLiteral("Accounting &Fixed Asset"), general);
    cbAccFA->setObjectName(QStringLiteral("cbAccFA"));
    cbAccFA->setChecked(true);
    cbAccFA->hide();
    // Ticked by the module on every load; a clerk who unticks it turns the accounting off.
    connect(cbAccFA, &QCheckBox::clicked, this, [this](bool checked) {
        // Connected to clicked, which setChecked does not emit, so a load that sets the tick from
        // OnCheckedAccountFA does not come through here and does not put the asset into edit.
        SetAccountingControls(checked);
        TDataSet* a = FModule->tblFixAsset();
        if (a->Active() && !a->IsEmpty())
            RunGuarded([this] { FModule->EnsureEdit(); });
        FModule->SetAccountingOption(checked);
    });
    g->addWidget(label(general, "lblEstLife", "Estimated &Life"), 0, 0);
    auto* life = new QHBoxLayout;
    edtEstLife = new QLineEdit(QStringLiteral("0"), general);
    edtEstLife->setObjectName(QStringLiteral("edtEstLife"));
    edtEstLife->setMaximumWidth(70);
    edtEstLifeM = new QSpinBox(general);
    edtEstLifeM->setObjectName(QStringLiteral("edtEstLifeM"));
    // Out-of-range months are refused with their own message, not clamped by the box.
    edtEstLifeM->setRange(0, 99);
    edtEstLifeM->setMaximumWidth(60);
    life->addWidget(edtEstLife);
    life->addWidget(label(general, "lblYears", "years"));
    life->addWidget(edtEstLifeM);
    life->addWidget(label(general, "lblMonths", "months"));
    life->addStretch(1);
    g->addLayout(life, 0, 1);
    g->addWidget(label(general, "lblDeprMethod", "Depreciation Met&hod"), 1, 0);
    cboAccDeprMethod = lookup(general, "cboAccDeprMethod", asset, "DEPMETHOD", FMethodSource.get(), "DeprMethod", "MethodName");
    g->addWidget(cboAccDeprMethod, 1, 1);
    g->addWidget(label(general, "lblRate", "Rate"), 2, 0);
    auto* rate = new QHBoxLayout;
    dbedtAccRate = new TDBEdit(general);
    dbedtAccRate->setObjectName(QStringLiteral("dbedtAccRate"));
    dbedtAccRate->SetDataSource(asset);
    dbedtAccRate->SetDataField(QStringLiteral("DEPRECIATIONRATE"));
    dbedtAccRate->SetReadOnly(true);
    dbedtAccRate->setFocusPolicy(Qt::NoFocus);
    dbedtAccRate->setMaximumWidth(100);
    rate->addWidget(dbedtAccRate);
    rate->addWidget(label(general, "lblPercent", "%"));
    rate->addStretch(1);
    g->addLayout(rate, 2, 1);
    g->addWidget(label(general, "lblAssetAccount", "Asset &Account"), 3, 0);
    dblcbAssetAccount = lookup(general, "dblcbAssetAccount", asset, "ASSETACC", FAccountSource.get(), "GLACCOUNT", "ACCOUNTNAME");
    g->addWidget(dblcbAssetAccount, 3, 1);
    lblAccum = label(general, "lblAccumAccnt", "Accu&mulated Depreciation Account");
    g->addWidget(lblAccum, 4, 0);
    dblcbAccumAccnt = lookup(general, "dblcbAccumAccnt", asset, "ACMDEPRACC", FAccDepSource.get(), "GLACCOUNT", "ACCOUNTNAME");
    g->addWidget(dblcbAccumAccnt, 4, 1);
    lblDeprAccnt = label(general, "lblDeprAccnt", "Dep&reciation Expense Account");
    g->addWidget(lblDeprAccnt, 5, 0);
    dblcbDeprAccnt = lookup(general, "dblcbDeprAccnt", asset, "DEPREXPACC", FDepExpSource.get(), "GLACCOUNT", "ACCOUNTNAME");
    g->addWidget(dblcbDeprAccnt, 5, 1);
    cbIntangible = new TDBCheckBox(general);
    cbIntangible->setObjectName(QStringLiteral("cbIntangible"));
    cbIntangible->setText(QStringLiteral("Intangible Asset"));
    cbFisAsset = new TDBCheckBox(general);
    cbFisAsset->setObjectName(QStringLiteral("cbFisAsset"));
    cbFisAsset->setText(QStringLiteral("F&iscal Fixed Asset"));
    // Both boxes store their state as the values 1 and 0, so they share the setup and differ in
    // the field alone.
    for (TDBCheckBox* box : {cbIntangible, cbFisAsset}) {
        box->SetDataSource(asset);
        box->SetValueChecked(QStringLiteral("1"));
        box->SetValueUnchecked(QStringLiteral("0"));
    }
    cbIntangible->SetDataField(QStringLiteral("INTANGIBLE"));
    // An intangible asset has no accumulated-depreciation account of its own.
    connect(cbIntangible, &QCheckBox::clicked, this, [this](bool checked) {
        TField* method = FModule->tblFixAsset()->FieldByName(QStringLiteral("DEPMETHOD"));
        // A method not chosen yet counts as 0, and 0 keeps the accumulated-depreciation row in
        // sight. Ticking the intangible box hides the row whatever the method; unticking it brings
        // the row back unless the code lies from 1 up to NonDepreciable or is negative.
        const int code = method->IsNull() ? 0 : method->AsInteger();
        const bool show = !checked && (code > FixedAssetMethods::NonDepreciable || code == 0);
        lblAccum->setVisible(show);
        dblcbAccumAccnt->setVisible(show);
    });
    cbFisAsset->SetDataField(QStringLiteral("FISASSET"));
    g->addWidget(cbIntangible, 6, 1);
    g->addWidget(cbFisAsset, 7, 1);
    lblLastDate = label(general, "lblLastDate", "  Last Jurnal Date");
    g->addWidget(lblLastDate, 8, 0);
    edtLastDate = new TDBEdit(general);
    edtLastDate->setObjectName(QStringLiteral("edtLastDate"));
    edtLastDate->SetDataSource(asset);
    edtLastDate->SetDataField(QStringLiteral("LASTJOURNALDATE"));
    edtLastDate->SetReadOnly(true);
    edtLastDate->setFocusPolicy(Qt::NoFocus);
    edtLastDate->setMaximumWidth(120);
    g->addWidget(edtLastDate, 8, 1, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setRowStretch(9, 1);
    Pages->addTab(general, QStringLiteral("&General"));

    // "&Expenditures": the lines and the totals.
    auto* expenditures = new QWidget(Pages);
    expenditures->setObjectName(QStringLiteral("tabExpenditures"));
    auto* e = new QVBoxLayout(expenditures);
    Lines = new TNvDBGrid(expenditures);
    Lines->setObjectName(QStringLiteral("DBGrid1"));
    Lines->SetDataSource(FLineSource.get());
    // The position of these columns is relied on elsewhere: 0 is the account cell with the search
    // button, 1 the date that cannot be typed, 2 the description that stretches, 3 the amount. The
    // resize code also expects exactly four, so a change here has to be carried into the key
    // handlers, eventFilter and the titles in the constructor.
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"GLACCOUNT", "Account No", 110}, {"EXPDATE", "Date", 100}, {"DESCRIPTION", "Description", 260},
                   {"GLAMOUNT", "Amount", 140}};
    for (const auto& c : columns) {
        TColumn* col = Lines->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QString::fromLatin1(c.title));
        col->SetWidth(c.width);
    }
    // The ellipsis button in the account cell raises OnEditButtonClick, which leads to
    // PickAccount.
    Lines->ExColumn(0)->SetButtonStyle(cbsEllipsis);
    // The description takes what the other columns leave of the grid, so the amount stays in sight.
    Lines->viewport()->installEventFilter(this);
    e->addWidget(Lines, 1);
    auto* totals = new QGridLayout;
    totals->addWidget(label(expenditures, "lblAssetCost", "Asset Cost"), 0, 0);
    edtAssetCost = new TDBEdit(expenditures);
    edtAssetCost->setObjectName(QStringLiteral("edtAssetCost"));
    edtAssetCost->SetDataSource(asset);
    edtAssetCost->SetDataField(QStringLiteral("ASSETCOST"));
    edtAssetCost->SetReadOnly(true);
    edtAssetCost->setFocusPolicy(Qt::NoFocus);
    edtAssetCost->setAlignment(Qt::AlignRight);
    totals->addWidget(edtAssetCost, 0, 1);
    totals->addWidget(label(expenditures, "lblDisposedAsset", "Disposed Asset"), 1, 0);
    edtDisposed = ReadOnlyAmount(expenditures, "edtDisposed");
    totals->addWidget(edtDisposed, 1, 1);
    totals->addWidget(label(expenditures, "lblDeprAmount", "Depreciation Amount"), 2, 0);
    edtDeprAmount = ReadOnlyAmount(expenditures, "edtDeprAmount");
    totals->addWidget(edtDeprAmount, 2, 1);
    totals->addWidget(label(expenditures, "lblBookValue", "Accounting Book Value"), 0, 2);
    edtBookValue = ReadOnlyAmount(expenditures, "edtBookValue");
    totals->addWidget(edtBookValue, 0, 3);
    totals->addWidget(label(expenditures, "lblSalvage", "Salvage Val&ue"), 1, 2);
    edtSalvage = new TDBEdit(expenditures);
    edtSalvage->setObjectName(QStringLiteral("edtSalvage"));
    edtSalvage->SetDataSource(asset);
    edtSalvage->SetDataField(QStringLiteral("RESIDU"));
    edtSalvage->setAlignment(Qt::AlignRight);
    totals->addWidget(edtSalvage, 1, 3);
    for (QWidget* w : std::initializer_list<QWidget*>{edtAssetCost, edtDisposed, edtDeprAmount, edtBookValue, edtSalvage})
        w->setMaximumWidth(180);
    totals->setColumnStretch(4, 1);
    e->addLayout(totals);
    Pages->addTab(expenditures, QStringLiteral("&Expenditures"));

    auto* notes = new QWidget(Pages);
    notes->setObjectName(QStringLiteral("tabNotes"));
    auto* n = new QVBoxLayout(notes);
    memNotes = new TDBMemo(notes);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    memNotes->SetDataSource(asset);
    memNotes->SetDataField(QStringLiteral("NOTES"));
    n->addWidget(memNotes);
    Pages->addTab(notes, QStringLiteral("N&otes"));
    main->addWidget(Pages, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnSaveClose = new QPushButton(QStringLiteral("Save && Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveNew = new QPushButton(QStringLiteral("Save && New"), this);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    // Without autoDefault, Enter in an entry box of a dialog does not press one of these buttons
    // and save or close by surprise.
    for (QPushButton* b : {btnSaveClose, btnSaveNew, buttonCancel}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    main->addLayout(bottom);

    // The line commands.
    popLines = new QMenu(this);
    popLines->setObjectName(QStringLiteral("popLines"));
    QAction* newLine = popLines->addAction(QStringLiteral("New"));
    newLine->setObjectName(QStringLiteral("actNewLine"));
    newLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction* deleteLine = popLines->addAction(QStringLiteral("Delete"));
    deleteLine->setObjectName(QStringLiteral("actDeleteLine"));
    deleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actExchange = popLines->addAction(QStringLiteral("Exchange Asset"));
    actExchange->setObjectName(QStringLiteral("actExchange"));
    actExchange->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    for (QAction* a : {newLine, deleteLine, actExchange}) {
        // The shortcuts belong to the grid and its children, so Ctrl+Delete removes a line while
        // the grid has the focus and keeps its usual meaning in the text boxes. For this the
        // actions must be added to the grid and not just to the menu.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        Lines->addAction(a);
    }
    Lines->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Lines, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popLines->popup(Lines->mapToGlobal(at)); });
    // A new line starts at its account: the account search comes once the key is over.
    connect(newLine, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                RunGuarded([this] {
                    NewLine();
                    // NewLine returns without appending when the lines are not open, so the search
                    // is started only once a new line really exists to receive the account.
                    if (FModule->tblFAsetDet()->State() == TDataSetState::dsInsert)
                        PickAccount();
                });
            },
            Qt::QueuedConnection);
    });
    connect(deleteLine, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteLine(); }); });
    connect(actExchange, &QAction::triggered, this, [this] {
        // The search comes once the key is over, as a window the key brings up.
        QMetaObject::invokeMethod(
            this,
            [this] {
                RunGuarded([this] {
                    NewLine();
                    PickExchangeAsset();
                });
            },
            Qt::QueuedConnection);
    });
    Lines->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickAccount(); }); };
    // The date is the one the module gives the line: only Tab moves on from it.
    Lines->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (Lines->SelectedIndex() == 1 && key != QLatin1Char('\t'))
            key = QChar();
    };
    // Leaving an empty first cell of an asset that has its lines: on to the salvage value.
    Lines->OnColExit = [this](TDBGrid*) {
        TDataSet* d = FLineSource->DataSet();
        if (!d || !d->Active() || Lines->SelectedIndex() != 0 || !Lines->hasFocus())
            return;
        if (!d->FieldByName(QStringLiteral("GLACCOUNT"))->AsString().trimmed().isEmpty() ||
            !d->FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed().isEmpty())
            return;
        const int id = FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
        // The question goes to the table and not to the grid, whose current row is the empty one
        // being left. An asset with no stored line keeps the clerk in the grid, since it still
        // needs an expenditure.
        if (!SelectExists(FModule->sqlMisc(), QStringLiteral("select 1 from FAsetDet where AssetID = ?"), {id}))
            return;
        // Queued so that the focus moves after the grid has finished leaving the column, not in
        // the middle of it.
        QMetaObject::invokeMethod(this, [this] { FocusOn(edtSalvage); }, Qt::QueuedConnection);
    };
    Lines->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        // Shift+Tab from the first cell goes back to the description.
        if ((key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier))) && Lines->SelectedIndex() == 0 &&
            FLineSource->DataSet() && FLineSource->DataSet()->RecNo() <= 1) {
            // Setting the key to zero swallows it, so the grid does not also move the cell after
            // the focus has gone to the description. RecNo of 1 or less means the first line, or
            // none.
            key = 0;
            FocusOn(editAssetDesc);
            return;
        }
        // Enter walks through the line like Tab. With four columns last is 3: in columns 0 to 2
        // the key is turned into Tab, and in column 3 the line is closed and the next one begun.
        // Ctrl+Enter is left to the grid.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & Qt::ControlModifier)) {
            const int last = Lines->Columns().Count() - 1;
            if (Lines->SelectedIndex() < last) {
                key = Qt::Key_Tab;
                return;
            }
            key = 0;
            RunGuarded([this] {
                TDataSet* d = FLineSource->DataSet();
                // A pending change of the line is posted before the cursor moves. If the post
                // fails, the exception leaves the block here, so the cell and the cursor stay on
                // the line that was refused.
                d->CheckBrowseMode();
                Lines->SetSelectedIndex(0);
                d->Next();
                // Next on the last line sets Eof, which is the sign to begin a new line.
                if (d->Eof())
                    d->Append();
            });
        }
    };

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, [this] { SaveEntry(); });
    // The inner line edit of the month box is a widget of its own and gets the filter as well;
    // eventFilter knows it by its parent. findChild may return null, hence the test in the loop.
    for (QWidget* w : std::initializer_list<QWidget*>{edtEstLife, edtEstLifeM, edtEstLifeM->findChild<QLineEdit*>(), edtAssetCode,
                                                      edtSalvage, edtQuantity, dblcbDepartment})
        if (w)
            w->installEventFilter(this);

    // textEdited comes from the clerk's typing and not from setText, so filling the box from the
    // module does not start an edit. If EnsureEdit throws, the typed code is not handed on.
    connect(edtAssetCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        RunGuarded([&] {
            FModule->EnsureEdit();
            FModule->SetTypedCode(text.trimmed());
        });
    });
    // Typing years only marks the life as typed and remembers the box; the field itself is written
    // later by ApplyLife. FActiveLife is where OnFocusActiveComp sends the focus back to.
    connect(edtEstLife, &QLineEdit::textEdited, this, [this] {
        FActiveLife = edtEstLife;
        FLifeTyped = true;
        RunGuarded([this] { FModule->EnsureEdit(); });
    });
    // valueChanged is emitted for values set by code too. FFilling shuts out the form's own
    // writes, and the comparison shuts out a value equal to the loaded one: a loaded life of 30
    // months leaves 30 % 12 = 6 in this box.
    connect(edtEstLifeM, &QSpinBox::valueChanged, this, [this](int months) {
        if (FFilling || months == FLoadedLife % 12)
            return;
        // Twelve months or more belong in the year box. With 30 months loaded, a 14 here is put
        // back to 6 before the message appears; FFilling is raised around setValue so that the
        // correction does not run this handler again.
        if (months > 11) {
            const bool filling = std::exchange(FFilling, true);
            edtEstLifeM->setValue(FLoadedLife % 12);
            FFilling = filling;
            RunGuarded([] { throw Exception(MSG_ERROR_RANGE_ELM.Text()); });
            return;
        }
        FActiveLife = edtEstLifeM;
        FLifeTyped = true;
        // The edit may be refused while it begins, and then the asset is not in edit. The spin box
        // already shows the new value by now, so the loaded months have to be put back.
        bool held = true;
        try {
            FModule->EnsureEdit();
        } catch (const std::exception&) {
            held = false;
        }
        if (!held) {
            const bool filling = std::exchange(FFilling, true);
            edtEstLifeM->setValue(FLoadedLife % 12);
            FFilling = filling;
        }
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        // The window stays open when the save fails, so the entry is not lost.
        if (Save())
            close();
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(DisposeButton, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // Runs before the caption is looked at, so an asset that may not be changed stops here
            // by exception and neither question is asked.
            FModule->CheckCanChange();
            // The caption doubles as the state: the module sets it through OnSetCaptionDisposed,
            // and the comparison with the two resource texts decides between disposal and undo. A
            // caption that equals neither does nothing.
            if (DisposeButton->text() == STR_BTNUNDISPOSE.Text()) {
                // The undo takes the disposal's journal and record away: the clerk says so first.
                const QString code = FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString();
                if (MessageDlg(Format(FixedAssetText::CONFIRM_UNDO_DISPOSAL.Text(), {code}), TMsgDlgType::mtConfirmation, mbOKCancel) !=
                    mrOk)
                    return;
                RunMove([this] { FModule->UndoDisposal(); });
            }
            else if (DisposeButton->text() == STR_BTNDISPOSE.Text())
                // The dialog comes once the click is over, as a window the click brings up.
                QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { AskDisposal(); }); }, Qt::QueuedConnection);
        });
    });
    for (QAction* a : {actRevaluation, actEditRevaluation})
        connect(a, &QAction::triggered, this, [this, a] {
            // The chosen kind also becomes the button's text, and thereby what a plain press will
            // do next time. click() then takes the same path as a press, and does nothing while
            // the button is disabled.
            a->setChecked(true);
            RevaluationButton->setText(a->text());
            RevaluationButton->click();
        });
    connect(RevaluationButton, &QToolButton::clicked, this, [this] {
        // The window comes once the click is over.
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { Revalue(); }); }, Qt::QueuedConnection);
    });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview});
}

// Collects what the revaluation window needs and opens it. It works in the module's own
// transaction and answers with WM_REVALUATION_SAVED to this window, where WndProc has the module
// commit; nothing is committed in this method.
void TfrmFixedAsset::Revalue()
{
    TdmFixedAsset& m = *FModule;
    m.CheckCanChange();
    TDLLData data;
    data.Database = FDatabase;
    data.Transaction = m.Transaction();
    data.UserID = FUserID;
    data.AssetID = m.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    // A revaluation ID of -1 asks for a new revaluation; the ID of the editable one is looked up
    // only when the edit entry is ticked.
    data.RevaluationID = actEditRevaluation->isChecked() ? m.GetEditableRevaluationID() : -1;
    data.Window = Handle();
    data.Message = WM_REVALUATION_SAVED;
    ExecuteRevaluationModule(140, data);
}

// Connects the module to the finished controls: datasets to the sources, then a callback for what
// the module wants shown or asked. It must run after BuildControls and before AttachDatabase.
void TfrmFixedAsset::BindModule()
{
    TdmFixedAsset& m = *FModule;
    FAssetSource->SetDataSet(m.tblFixAsset());
    FLineSource->SetDataSet(m.tblFAsetDet());
    FTypeSource->SetDataSet(m.qryFAsetType());
    FAccountSource->SetDataSet(m.qryGLAccnt());
    FAccDepSource->SetDataSet(m.qryAccDep());
    FDepExpSource->SetDataSet(m.qryDepExpence());
    FDeptSource->SetDataSet(m.qryDepartment());
    FMethodSource->SetDataSet(m.tblDeprMethod());
    // The widget pointer is copied at this moment, so a control created later would leave a stale
    // or null pointer in its callback.
    const auto focus = [this](QWidget* w) { return [this, w](QObject*) { FocusOn(w); }; };
    m.OnFocusAssetCode = focus(edtAssetCode);
    m.OnFocusAssetType = focus(dblcbAssetType);
    m.OnFocusAssetName = focus(editAssetDesc);
    m.OnFocusAcqDate = focus(edtAcqDate);
    m.OnFocusUsageDate = focus(edtUsageDate);
    m.OnFocusSalvageValue = focus(edtSalvage);
    m.OnFocusEstLife = focus(edtEstLife);
    m.OnFocusDepMethod = focus(cboAccDeprMethod);
    m.OnFocusAssetAcc = focus(dblcbAssetAccount);
    m.OnFocusAcmDepr = focus(dblcbAccumAccnt);
    m.OnFocusDeprExp = focus(dblcbDeprAccnt);
    m.OnFocusField0 = focus(Lines);
    // Until the clerk has typed into one of the life boxes there may be no active one, and then
    // the year box is used.
    m.OnFocusActiveComp = [this](QObject*) { FocusOn(FActiveLife ? FActiveLife : edtEstLife); };
    m.OnFocusAccFA = focus(cbAccFA);
    // The accounting box when it may be ticked, else the fiscal box when that may be.
    m.OnFocusCheckAccFA = [this](QObject*) {
        if (cbAccFA->isEnabled())
            FocusOn(cbAccFA);
        else if (cbFisAsset->isEnabled())
            FocusOn(cbFisAsset);
    };
    // The focus goes to the grid first, which also opens its page; the column is chosen after
    // that, if the module named a field at all.
    m.OnFocusFieldDet = [this](QObject*, TField* field) {
        FocusOn(Lines);
        if (field)
            Lines->SetSelectedField(field);
    };
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnSetAssetCode = [this](QObject*, const QString& code) {
        const bool filling = std::exchange(FFilling, true);
        edtAssetCode->setText(code);
        FFilling = filling;
    };
    m.OnSetEstimatedLife = [this](QObject*, int years) {
        // Years and months arrive in separate calls, and each replaces its own part of
        // FLoadedLife. From 30 months (2 years 6), 4 years gives 4 * 12 + 6 = 54.
        FLoadedLife = years * 12 + FLoadedLife % 12;
        edtEstLife->setText(QString::number(years));
        // A life set by the module is not a typed one, so ApplyLife has nothing to write back
        // until the clerk types again.
        FLifeTyped = false;
    };
    m.OnSetEstLifeMonth = [this](QObject*, int months) {
        // Integer division drops the old months: from 54, a value of 3 gives 54 / 12 * 12 + 3 =
        // 51. FLoadedLife is set before the box, because the valueChanged handler compares against
        // it.
        FLoadedLife = FLoadedLife / 12 * 12 + months;
        const bool filling = std::exchange(FFilling, true);
        edtEstLifeM->setValue(months);
        FFilling = filling;
    };
    m.OnActiveEstLife = [this](QObject*) { FActiveLife = edtEstLife; };
    m.OnSetDeprAmount = [this](QObject*, Currency a) { edtDeprAmount->setText(Shown(a)); };
    m.OnSetDisposedAmount = [this](QObject*, Currency a) { edtDisposed->setText(Shown(a)); };
    m.OnSetBookValue = [this](QObject*, Currency a) { edtBookValue->setText(Shown(a)); };
    m.OnEnabledbtnDisposed = [this](QObject*, bool on) { DisposeButton->setEnabled(on); };
    m.OnSetCaptionDisposed = [this](QObject*, const QString& caption) { DisposeButton->setText(caption); };
    m.OnVisiblelblDisposed = [this](QObject*, bool on) { LblDisposed->setVisible(on); };
    m.OnEnabledbtnRevaluation = [this](QObject*, bool on) { RevaluationButton->setEnabled(on); };
    m.OnEnabledEditRevaluation = [this](QObject*, bool on) {
        actEditRevaluation->setEnabled(on);
        // When there is no revaluation left to edit, the choice falls back to a new one. Otherwise
        // the button would go on offering an entry that has just been disabled, and Revalue would
        // still ask for an editable ID.
        if (!on) {
            actRevaluation->setChecked(true);
            RevaluationButton->setText(actRevaluation->text());
        }
    };
    m.OnEnabledExchangeAsset = [this](QObject*, bool on) { actExchange->setEnabled(on); };
    m.OnEnabledFiscalAsset = [this](QObject*, bool on) { cbFisAsset->setEnabled(on); };
    m.OnVisibleLastJournalDate = [this](QObject*, bool on) {
        lblLastDate->setVisible(on);
        edtLastDate->setVisible(on);
    };
    m.OnVisibleAcmAcc = [this](QObject*, bool on) {
        lblAccum->setVisible(on);
        dblcbAccumAccnt->setVisible(on);
    };
    // The accumulated-depreciation row goes through OnVisibleAcmAcc, so that callback has to be
    // set whenever this one is called.
    m.OnVisibleAcm_n_DeprAcc = [this](QObject* sender, bool on) {
        FModule->OnVisibleAcmAcc(sender, on);
        lblDeprAccnt->setVisible(on);
        dblcbDeprAccnt->setVisible(on);
    };
    m.OnCheckedAccountFA = [this](QObject*, bool on) {
        // setChecked does not raise the clicked handler, so the dependent controls are switched by
        // hand in the next line.
        cbAccFA->setChecked(on);
        SetAccountingControls(on);
    };
    m.OnConfirmEdit = [this](QObject*, bool& abandon) {
        // Anything but OK, closing the question included, counts as abandoning the edit.
        abandon = MessageDlg(Format(MSG_CONFIRM_EDIT.Text(), {FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString()}),
                             TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
        repaint();
    };
    // Asks from which date a change of the asset takes effect. goOn tells the module whether to go
    // ahead, and the date itself travels through SetdChangeFA.
    m.OnViewDateForm = [this](QObject*, bool& goOn) {
        TdmFixedAsset& dm = *FModule;
        TDataSet* a = dm.tblFixAsset();
        const int life = a->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->AsInteger();
        // With no life there is no span to choose a date from, so the acquisition date is taken
        // and the clerk is not asked.
        if (life == 0) {
            dm.SetdChangeFA(a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime());
            goOn = true;
            return;
        }
        TField* last = a->FieldByName(QStringLiteral("LASTJOURNALDATE"));
        TDatefrm prompt(this);
        prompt.setObjectName(QStringLiteral("Datefrm"));
        // The earliest date allowed is the last journal date, or the acquisition date if nothing
        // has been posted yet. The latest is the usage date carried forward by the life, which is
        // held in months, 48 for four years.
        prompt.SetMinDate(last->IsNull() ? a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime() : last->AsDateTime());
        prompt.SetMaxDate(DeprFA::AddLifeMonths(life, false, a->FieldByName(QStringLiteral("USAGEDATE"))->AsDateTime()));
        prompt.edtDate->SetDate(dm.dChangeFA());
        // This prompt confirms with mrYes and not mrOk. On any other result the change date is
        // left as it was.
        goOn = prompt.ShowModal() == mrYes;
        if (!goOn)
            return;
        dm.SetdChangeFA(prompt.edtDate->Date());
        // A date other than the acquisition date means the asset is being changed later in its
        // life, and from then on no exchange asset may be added. The flag tells the module; the
        // menu entry is what the clerk sees.
        if (a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime().Value() != dm.dChangeFA().Value()) {
            dm.ExchangeAllowed = false;
            actExchange->setEnabled(false);
        }
    };
    m.OnConfirmNumberChange = [](const QString& oldCode, const QString& newCode) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldCode, newCode}), TMsgDlgType::mtConfirmation, mbYes | mbNo) ==
               mrYes;
    };
    // A new asset type saved on the type card opened from the list comes back here.
    dblcbAssetType->SetEmptyEntry(STR_NEWASSET_TYPE.Text(), [this] {
        // The page is told this window's handle and the message to send. WndProc then takes the
        // new record's key from LParam.
        ShowNewRecordPage(QStringLiteral("TShowPage_FixedAssetType"), Handle(), WM_FA_NEWASSETTYPE);
    });
    // So do a new account made on the chart of accounts and a new department.
    for (const auto& [box, type] : {std::pair{dblcbAssetAccount, 11}, std::pair{dblcbAccumAccnt, 12}, std::pair{dblcbDeprAccnt, 19}})
        box->SetEmptyEntry(STR_NEWGLACCOUNT.Text(), [this, type = type] { NewAccount(type); });
    dblcbDepartment->SetEmptyEntry(STR_NEWDAPERTMENT.Text(), [this] {
        ShowNewRecordPage(QStringLiteral("TShowPage_Department"), Handle(), WM_FA_NEWDEPARTMENT);
    });
}

// Opens the chart of accounts to create an account of the given type. The type also says which
// field is waiting for it: 11 for ASSETACC, 12 for ACMDEPRACC, 19 for DEPREXPACC. It is kept in
// FPendingAccountType until the answer arrives in WndProc.
void TfrmFixedAsset::NewAccount(int accountType)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    FPendingAccountType = accountType;
    FAccountBuffer.clear();
    // The parameters belong to the shared registry, so leftovers of an earlier page are cleared
    // first, and the new ones must all be set before ShowPage.
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    registry->Params().Int1 = accountType;
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = int(WM_FA_NEWACCOUNT);
    // The page gets the address of the buffer, not a copy. It is a member for that reason: a local
    // string would be gone once this method returns, before WndProc reads the answer.
    registry->Params().ResultBuffer = &FAccountBuffer;
    registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
}

// Works out the limits for the disposal dialog, shows it and passes the answers to the module's
// DisposeAsset. It ends without a message when the accounting tick is off or the asset has no
// account.
void TfrmFixedAsset::AskDisposal()
{
    TdmFixedAsset& m = *FModule;
    TDataSet* a = m.tblFixAsset();
    const auto field = [a](const char* name) { return a->FieldByName(QLatin1String(name)); };
    if (!cbAccFA->isChecked() || field("ASSETACC")->AsString().trimmed().isEmpty())
        return;
    const TDateTime usage = field("USAGEDATE")->AsDateTime();
    const TDateTime end = DeprFA::AddLifeMonths(field("ESTIMATEDLIFE")->AsInteger(), false, usage);
    TField* last = field("LASTJOURNALDATE");
    // An empty date and a date of zero both mean that no depreciation journal has been posted.
    const bool posted = !last->IsNull() && last->AsDateTime().Value() != 0;
    TfrmConfirmDisposed dialog(this, FDatabase, m.Transaction(), FUserID, m.GetHomeCurrencyID());
    // A disposal may not go back behind the last journal: the range starts there, or at the usage
    // date when nothing is posted.
    dialog.SetStartDate(posted ? last->AsDateTime() : usage);
    // The range ends with the life, unless the last journal lies later; then it ends at that
    // journal, so that the end never falls before the start.
    dialog.SetEndDate(posted && last->AsDateTime().Value() > end.Value() ? last->AsDateTime() : end);
    // Read once and used twice, so the quantity the dialog works with is the same one DisposeAsset
    // receives.
    const Currency outstanding = m.OutstandingQuantity();
    dialog.SetOutstandingQuantity(outstanding);
    if (dialog.ShowModal() != mrOk)
        return;
    const auto row = [&dialog](const char* name) { return dialog.tblDisposal()->FieldByName(QLatin1String(name)); };
    // The answers are copied out of the dialog's dataset because the dialog is a local object. The
    // queued call below holds its own copy of this record and runs after the dialog has been
    // destroyed.
    TDetailDisposal detail;
    detail.DisposalDate = row("DisposalDate")->AsDateTime();
    detail.GainLossAcc = row("GainLossAcc")->AsString();
    detail.IsSalesAsset = row("IsSalesAsset")->AsBoolean();
    detail.AssetPrice = row("AssetPrice")->AsCurrency();
    detail.BankAccount = row("BankAccount")->AsString();
    detail.Quantity = row("Quantity")->AsCurrency();
    detail.OutstandingQuantity = outstanding;
    // The disposal runs once the dialog is gone.
    QMetaObject::invokeMethod(
        this,
        [this, detail] {
            // The sound is tied to the result of RunMove, so a disposal that failed stays silent.
            if (RunMove([&] { FModule->DisposeAsset(detail); }))
                PlayDocumentSavedSound();
        },
        Qt::QueuedConnection);
}

// Called both for the clerk's own click and for a load by the module, so it changes appearance and
// enabled state only and touches no field. An empty style sheet gives a control its normal
// background back.
void TfrmFixedAsset::SetAccountingControls(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtEstLife, edtEstLifeM, cboAccDeprMethod, dblcbAssetAccount, dblcbAccumAccnt,
                                                      dblcbDeprAccnt}) {
        w->setEnabled(enabled);
        w->setStyleSheet(enabled ? QString() : QStringLiteral("background: %1;").arg(OffColour));
    }
}

// Brings a control into view and gives it the focus. The page that holds it is opened first, since
// a control on a hidden page cannot be seen or typed into; controls of the header lie on no page
// and leave the current one as it is.
void TfrmFixedAsset::FocusOn(QWidget* w)
{
    if (!w)
        return;
    for (int i = 0; i < Pages->count(); ++i)
        if (Pages->widget(i)->isAncestorOf(w))
            Pages->setCurrentIndex(i);
    // A control hidden earlier, such as the accumulated-depreciation list, is shown again when the
    // module sends the clerk to it.
    w->setVisible(true);
    w->setFocus(Qt::OtherFocusReason);
}

// Splits a life in months over the two boxes: 30 gives 2 and 6. FFilling keeps the month box's
// handler from taking this for typing, and its former value is restored so that nested fills work.
void TfrmFixedAsset::ShowLife(int life)
{
    const bool filling = std::exchange(FFilling, true);
    edtEstLife->setText(QString::number(life / 12));
    edtEstLifeM->setValue(life % 12);
    FFilling = filling;
}

// Moves the typed life into ESTIMATEDLIFE. It returns true when there was nothing to take or the
// value was stored, and false when the edit was refused, which stops the save or move that called
// it.
bool TfrmFixedAsset::ApplyLife()
{
    if (!FLifeTyped)
        return true;
    // The year box also accepts blanks, so the digits are picked out first: " 07" becomes 7 and an
    // empty box 0. Cutting at four digits limits the years to 9999 and keeps the sum in months far
    // inside the range of int.
    QString digits;
    for (QChar c : edtEstLife->text())
        if (c.isDigit())
            digits += c;
    const int years = digits.left(4).toInt();
    // The box is rewritten when the cleaned number differs from the typed text, so the clerk sees
    // what will be stored.
    if (QString::number(years) != edtEstLife->text())
        edtEstLife->setText(QString::number(years));
    const int life = years * 12 + edtEstLifeM->value();
    TField* field = FModule->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"));
    const int before = field->AsInteger();
    // An unchanged life does not start an edit, and with it no question to the clerk. The IsNull
    // test makes an exception for an empty field: there a typed 0 is stored as a real value.
    if (life == before && !field->IsNull()) {
        FLifeTyped = false;
        return true;
    }
    const bool ok = RunGuarded([&] {
        FModule->EnsureEdit();
        field->SetAsInteger(life);
    });
    if (!ok) {
        // The boxes go back to the stored life, so that they do not show a value the asset does
        // not have.
        ShowLife(before);
        return false;
    }
    FLifeTyped = false;
    return true;
}

// Pushes everything still sitting in a control into the datasets. Save, SaveAndNew, Next, Previous
// and PrintCard call it first and stop if it fails, because a shortcut such as Ctrl+S leaves the
// focus where it is and the open box would not have written its text.
bool TfrmFixedAsset::CommitOpenEditor()
{
    if (!ApplyLife())
        return false;
    return RunGuarded([this] {
        // What is typed into a bound box or the open line cell goes to the asset.
        QWidget* focused = QApplication::focusWidget();
        // The focused widget may belong to another window of the application, so the window is
        // compared before anything is written. Of the three casts at most the fitting one yields a
        // pointer.
        if (auto* edit = dynamic_cast<TDBEdit*>(focused); edit && edit->window() == this && !edit->ReadOnly())
            edit->UpdateRecord();
        if (auto* date = dynamic_cast<TDBDateEdit*>(focused); date && date->window() == this)
            date->UpdateRecord();
        if (auto* memo = dynamic_cast<TDBMemo*>(focused); memo && memo->window() == this)
            memo->UpdateRecord();
        // Closing the cell editor hands its text to the line.
        if (Lines->EditorMode())
            Lines->SetEditorMode(false);
    });
}

// The asset and its lines are separate datasets, so an open edit in either one counts as unsaved.
bool TfrmFixedAsset::HasUnsavedWork()
{
    TDataSet* a = FModule->tblFixAsset();
    const bool editing = a->State() == TDataSetState::dsEdit || a->State() == TDataSetState::dsInsert ||
                         FModule->tblFAsetDet()->State() == TDataSetState::dsEdit ||
                         FModule->tblFAsetDet()->State() == TDataSetState::dsInsert;
    // A new asset still without its description is let go without a question.
    return editing && !a->FieldByName(QStringLiteral("ASSETNAME"))->AsString().trimmed().isEmpty();
}

bool TfrmFixedAsset::SaveEntry()
{
    return Save();
}

// Throws away the open edits, the lines before the asset they hang on. Cancel is called only in
// the edit and insert states, so a dataset that is merely being browsed is left alone.
void TfrmFixedAsset::DropChanges()
{
    TDataSet* lines = FModule->tblFAsetDet();
    if (lines->State() == TDataSetState::dsEdit || lines->State() == TDataSetState::dsInsert)
        lines->Cancel();
    TDataSet* a = FModule->tblFixAsset();
    if (a->State() == TDataSetState::dsEdit || a->State() == TDataSetState::dsInsert)
        a->Cancel();
}

bool TfrmFixedAsset::RunMove(const std::function<void()>& move)
{
    return RunEntryAction(move);
}

bool TfrmFixedAsset::Save()
{
    if (!CommitOpenEditor())
        return false;
    return RunMove([this] { FModule->SaveAsset(); });
}

// OpenAsset(-1) starts a blank asset. It stands behind SaveAsset in one action, so a save that
// throws keeps the present asset on screen; the first page is opened either way.
bool TfrmFixedAsset::SaveAndNew()
{
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunMove([this] {
        FModule->SaveAsset();
        FModule->OpenAsset(-1);
    });
    Pages->setCurrentIndex(0);
    return ok;
}

// Finds the nearest asset by ID. With assets 3, 7 and 9, starting from 7 gives 9 forwards and 3
// backwards.
int TfrmFixedAsset::NeighbourAsset(bool next, int from)
{
    TIBSQL& q = FModule->sqlMisc();
    const QString sql = next ? QStringLiteral("Select Min(ASSETID) from FIXASSET Where ASSETID > ?")
                             : QStringLiteral("Select Max(ASSETID) from FIXASSET Where ASSETID < ?");
    ExecSQLValues(q, sql, {from});
    // Min and Max return a row even when nothing matches, holding a null, so both the missing row
    // and the null lead to -1.
    const int id = !q.Eof() && !q.Fields(0).IsNull() ? q.Fields(0).AsInteger() : -1;
    // sqlMisc is shared with other queries of the form and must not be left open.
    q.Close();
    return id;
}

bool TfrmFixedAsset::Next()
{
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunMove([this] {
        // The ID is read before the save, since the module need not stand on the same asset
        // afterwards.
        const int id = FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
        FModule->SaveAsset();
        // Behind the last asset NeighbourAsset gives -1, which is also what OpenAsset takes for a
        // new asset, so stepping past the end opens a blank one.
        FModule->OpenAsset(NeighbourAsset(true, id));
    });
    Pages->setCurrentIndex(0);
    edtAssetCode->setFocus(Qt::OtherFocusReason);
    return ok;
}

// Tells whether a new asset has been left untouched: description, type, method and the three
// accounts are empty and there is no line. The code, dates, quantity and salvage value are not
// looked at, so a change in those alone does not count.
bool TfrmFixedAsset::BlankNewAsset() const
{
    TDataSet* a = FModule->tblFixAsset();
    if (a->State() != TDataSetState::dsInsert)
        return false;
    for (const char* f : {"ASSETNAME", "ASSETTYPE", "DEPMETHOD", "ASSETACC", "ACMDEPRACC", "DEPREXPACC"})
        if (!a->FieldByName(QLatin1String(f))->AsString().trimmed().isEmpty())
            return false;
    return FModule->tblFAsetDet()->IsEmpty();
}

bool TfrmFixedAsset::Previous()
{
    if (!CommitOpenEditor())
        return false;
    bool first = false;
    const bool ok = RunMove([&] {
        if (BlankNewAsset()) {
            // An untouched new asset is dropped and not saved; saving it would have to deal with
            // its empty fields. The largest int as starting point then makes the search find the
            // asset with the highest ID.
            FModule->tblFixAsset()->Cancel();
            FModule->OpenAsset(NeighbourAsset(false, std::numeric_limits<int>::max()));
            return;
        }
        const int id = FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
        FModule->SaveAsset();
        const int previous = NeighbourAsset(false, id);
        // On the first asset there is nothing before it, so it is saved and opened again, and the
        // flag carries this out of the action.
        first = previous < 0;
        FModule->OpenAsset(first ? id : previous);
    });
    Pages->setCurrentIndex(0);
    // The message waits until the save and reopening are through. The result is false here
    // although the save succeeded, because no move took place.
    if (ok && first)
        RunGuarded([] { throw Exception(MSG_FIRST_RECORD.Text()); });
    return ok && !first;
}

// Saves before printing, so that the report reads what the clerk sees on the screen.
void TfrmFixedAsset::PrintCard(bool onScreen)
{
    if (!CommitOpenEditor())
        return;
    RunMove([&] {
        TdmFixedAsset& m = *FModule;
        const int id = m.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
        m.SaveAsset();
        // Saving may leave the module on a different asset; the printed one is then brought back,
        // because the asset code for the report is read from the open record below.
        if (m.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger() != id)
            m.OpenAsset(id);
        // The card's report comes with the fixed-asset reports; until they are there the clerk
        // is told which one is missing.
        if (!ReportClassRegistry().FindReportClass(QLatin1String(CardReportClass)))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QLatin1String(CardReportClass)}));
        TShowPage_Report page{QString::fromLatin1(CardReportClass)};
        page.SetRelationID(m.tblFixAsset()->FieldByName(QStringLiteral("ASSETCODE"))->AsString());
        if (onScreen)
            page.Preview();
        else
            page.Print();
    });
}

void TfrmFixedAsset::NewLine()
{
    TDataSet* d = FModule->tblFAsetDet();
    if (!d->Active())
        return;
    // Opens the expenditures page if another one is in front, so the new line is visible before it
    // is begun.
    FocusOn(Lines);
    d->Append();
    Lines->SetSelectedIndex(0);
}

// Removes the current line unless it is older than the change being made. With a change date of
// the 15th, a line of the 14th is refused, while one of the 15th or one without a date may go.
void TfrmFixedAsset::DeleteLine()
{
    TdmFixedAsset& m = *FModule;
    TDataSet* d = m.tblFAsetDet();
    if (!d->Active() || d->IsEmpty())
        return;
    TField* date = d->FieldByName(QStringLiteral("EXPDATE"));
    if (m.IsChangedAfterAcquisition() && !date->IsNull() && date->AsDateTime().Value() < m.dChangeFA().Value())
        throw Exception(Format(MSG_EXPENDITURE_CANT_DELETED.Text(), {FormatDateTime(QStringLiteral("dd/mm/yyyy"), m.dChangeFA())}));
    d->Delete();
}

// Lets the clerk pick a disposed asset that is given in exchange and writes its ID into the
// current line. On cancel the line is left as it stands.
void TfrmFixedAsset::PickExchangeAsset()
{
    TdmFixedAsset& m = *FModule;
    TDataSet* d = m.tblFAsetDet();
    if (!d->Active())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The asset's own exchange lines are not offered again.
    const int id = m.tblFixAsset()->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    QStringList own;
    TIBSQL& q = m.sqlMisc();
    ExecSQLValues(q, QStringLiteral("select EXCASSETID from FASETDET where EXCASSETID is not null and ASSETID = ?"), {id});
    for (; !q.Eof(); q.Next())
        own << QString::number(q.Fields(0).AsInteger());
    q.Close();
    // The search window is created at the first use and kept as a child of this form for later
    // ones.
    if (!FExchangeSearch)
        FExchangeSearch = new TfrmFixAssetSearch(this);
    // Offers disposed assets that have an account, whose last journal is no later than this
    // asset's acquisition date and which no line has taken in exchange yet. The list of own IDs is
    // put into the text, for example 4,9; an empty list becomes -1, since SQL does not accept
    // empty parentheses after "not in".
    FExchangeSearch->Open(FDatabase,
                          QStringLiteral("select ASSETID, ASSETNAME, ASSETCOST, ASSETACC, ACMDEPRACC,USAGEDATE, LASTJOURNALDATE from "
                                         "FIXASSET where Disposed = 1 and LastJournalDate <= :dDate and ASSETACC is not null and "
                                         "ASSETID not in (select EXCASSETID from FASETDET where EXCASSETID is not null) and ASSETID "
                                         "not in (%1) order by ASSETACC")
                              .arg(own.isEmpty() ? QStringLiteral("-1") : own.join(QLatin1Char(','))),
                          m.tblFixAsset()->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime());
    QApplication::restoreOverrideCursor();
    if (FExchangeSearch->ShowModal() != mrOk || FExchangeSearch->AssetID() < 0)
        return;
    // A line being entered or edited is already open for writing, so only a browsed one needs
    // Edit.
    if (d->State() == TDataSetState::dsBrowse)
        d->Edit();
    d->FieldByName(QStringLiteral("EXCASSETID"))->SetAsInteger(FExchangeSearch->AssetID());
}

// Looks up the account for the current line, and only from the account column. It serves both the
// cell's button and the start of a new line.
void TfrmFixedAsset::PickAccount()
{
    TDataSet* d = FModule->tblFAsetDet();
    if (!d->Active() || Lines->SelectedIndex() != 0)
        return;
    // A line that stands for an exchanged asset is changed by choosing another asset, not by
    // choosing an account.
    if (!d->FieldByName(QStringLiteral("EXCASSETID"))->IsNull()) {
        PickExchangeAsset();
        return;
    }
    const int home = FModule->GetHomeCurrencyID();
    // The home currency is part of the filter, so without one the search cannot be made and the
    // clerk is told so.
    if (home < 0)
        throw Exception(MSG_ERR_DEF_CURRENCY.Text());
    // Limits the list to the given account types that are not suspended, have no accounts beneath
    // them and carry either no currency or the home currency. An account made during the search
    // comes back through FSearchAccountBuffer, which WndProc reads.
    PickExpenditureAccount(Lines, d, FDatabase, Handle(),
                           QStringLiteral("where (ACCOUNTTYPE in (6,7,10,14,15,16,20,21))and (Suspended = 0) and ((select "
                                          "count(ParentAccount) from GLAccnt where ParentAccount=  g.GLAccount)=0) and((CurrencyId "
                                          "is Null) or (CurrencyId = %1))")
                               .arg(home),
                           &FSearchAccountBuffer);
}

// Takes the answers of the windows opened from this form. Those it knows end here; the rest go on
// to the base class.
void TfrmFixedAsset::WndProc(const TMessageEvent& message)
{
    if (message.Msg == 1025) {
        // A new account made from the lines' account search goes into the line being entered.
        const QString account = FSearchAccountBuffer.trimmed();
        // The text is copied and the buffer emptied before anything can fail, so a later message
        // cannot bring the same account in again.
        FSearchAccountBuffer.clear();
        if (!account.isEmpty())
            RunGuarded([&] {
                TDataSet* lines = FModule->tblFAsetDet();
                // A line already being entered receives the account itself; a new one is begun
                // only when the lines are being browsed.
                if (lines->State() == TDataSetState::dsBrowse)
                    lines->Append();
                lines->FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
                // The account is done, so the cell moves one to the right, and stays where it is
                // in the last column.
                if (Lines->SelectedIndex() < Lines->Columns().Count() - 1)
                    Lines->SetSelectedIndex(Lines->SelectedIndex() + 1);
            });
        return;
    }
    if (message.Msg == WM_FA_NEWACCOUNT) {
        const QString account = FAccountBuffer.trimmed();
        // The waiting type is taken and reset to -1 in one step. A message that arrives with
        // nothing pending finds no field name below and changes nothing.
        const int type = std::exchange(FPendingAccountType, -1);
        FAccountBuffer.clear();
        const char* field = type == 11 ? "ASSETACC" : type == 12 ? "ACMDEPRACC" : type == 19 ? "DEPREXPACC" : nullptr;
        if (!account.isEmpty() && field)
            RunGuarded([&] {
                FModule->EnsureEdit();
                TIBQuery* list = type == 11 ? FModule->qryGLAccnt() : type == 12 ? FModule->qryAccDep() : FModule->qryDepExpence();
                // The list was read before the account existed. It is opened anew before the field
                // is set, so that the lookup box can find the account's name.
                list->Close();
                list->Open();
                FModule->tblFixAsset()->FieldByName(QLatin1String(field))->SetAsString(account);
            });
        return;
    }
    if (message.Msg == WM_FA_NEWDEPARTMENT) {
        // LParam carries the key of the new department; zero or less means there is none to enter.
        if (message.LParam > 0)
            RunGuarded([&] {
                FModule->EnsureEdit();
                FModule->qryDepartment()->Close();
                FModule->qryDepartment()->Open();
                FModule->tblFixAsset()->FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(int(message.LParam));
            });
        return;
    }
    if (message.Msg == WM_REVALUATION_SAVED) {
        // The revaluation was made in the module's transaction, and this is the point where it is
        // committed.
        RunGuarded([this] { FModule->CommitRevaluation(); });
        // Disposal is shut off after a revaluation, until the module enables the button again
        // through OnEnabledbtnDisposed.
        DisposeButton->setEnabled(false);
        return;
    }
    if (message.Msg == WM_FA_NEWASSETTYPE) {
        if (message.LParam > 0)
            RunGuarded([&] {
                FModule->EnsureEdit();
                FModule->qryFAsetType()->Close();
                FModule->qryFAsetType()->Open();
                FModule->tblFixAsset()->FieldByName(QStringLiteral("ASSETTYPE"))->SetAsInteger(int(message.LParam));
            });
        return;
    }
    TfrmActivity::WndProc(message);
}

// Sizes the description column, takes the typed life when its box is left and filters single keys.
// Returning true swallows the key; anything not handled goes on to the base class.
bool TfrmFixedAsset::eventFilter(QObject* watched, QEvent* event)
{
    // With the starting widths of 110, 100 and 140 the others need 350, so a grid 700 wide gives
    // the description 700 - 350 - 1 = 349. At 400 only 49 would remain, and the lower limit of 120
    // applies.
    if (Lines && watched == Lines->viewport() && event->type() == QEvent::Resize && Lines->Columns().Count() == 4) {
        int others = 0;
        for (int i : {0, 1, 3})
            others += Lines->Columns()[i]->Width();
        Lines->Columns()[2]->SetWidth(std::max(120, Lines->viewport()->width() - others - 1));
    }
    const bool lifeBox =
        watched && (watched == edtEstLife || watched == edtEstLifeM || (edtEstLifeM && watched->parent() == edtEstLifeM));
    // The life typed is taken when the clerk leaves the box, not when a question of the edit
    // itself (the edit confirmation, the change date) takes the window's focus: taking it then
    // would begin the edit a second time from inside the first question.
    if (lifeBox && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            ApplyLife();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys without a printable character, such as arrows and Backspace, fail the size or
        // isPrint test below and so still work in the life boxes.
        const QString text = key->text();
        // The life boxes take digits and the blank only; the amounts no sign.
        if (lifeBox && text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text[0] != QLatin1Char(' '))
            return true;
        if ((watched == edtSalvage || watched == edtQuantity) && (text == QLatin1String("-") || text == QLatin1String("+")))
            return true;
        // Delete in the department list: the asset has no department.
        if (watched == dblcbDepartment && key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // Clear makes the field null, which differs from storing a department of 0. The asset
            // has to be in edit first, and if that is refused the department stays.
            RunGuarded([this] {
                FModule->EnsureEdit();
                FModule->tblFixAsset()->FieldByName(QStringLiteral("DEPTID"))->Clear();
            });
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- registration

void RegisterFixedAssetCard()
{
    // Ties the page name to a factory, so the page system can open the card by name. The page's
    // record ID becomes the asset to load, and the form gets no owner widget.
    RegisterPageForm(QStringLiteral("TfrmFixedAsset"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmFixedAsset>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
}
