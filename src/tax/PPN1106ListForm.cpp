/*
 * Shows the stored VAT returns in a read-only grid and opens, corrects or deletes the selected
 * one. The constructor builds the widgets, FormCreate then makes the list module, takes the filter
 * settings from it and attaches its dataset to the grid, and the destructor takes these links
 * apart again. The filter widgets hand their value to the module and have it reopen the list when
 * the value differs. New, Edit and the correction button end in ShowReturn, which passes the
 * chosen ID through the shared page registry. The module is null until FormCreate has run, so no
 * handler may run before that.
 */
#include "tax/PPN1106ListForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/PPNListDM.h"
#include "tax/TaxText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;

namespace {
const QString ReturnPage = QStringLiteral("TShowPage_CustomPPN");
// A correction number above this one is asked about first.
constexpr int PembetulanLimit = 3;
} // namespace

// Builds widgets and connections but no module. The starting values of the check box and the year
// are set before the signals are connected, so they reach no handler while FModule is still null.
TfrmPPN1106List::TfrmPPN1106List(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), dsPPN(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmPPN1106List"));
    SetCaption(QStringLiteral("Daftar SPT Masa PPN / PPN BM"));
    SetKeyPreview(true);
    resize(720, 420);
    auto* layout = new QHBoxLayout(this);

    NvDBGrid1 = new TNvDBGrid(this);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection | dgColumnResize |
                          dgCancelOnExit | dgTitleClick);
    NvDBGrid1->SetReadOnly(true);
    // The order is line 4 of the list's statement.
    NvDBGrid1->SetDataSetOrderIdx(3);
    // Each entry gives the shown field, title, width and the ascending and descending order texts.
    // The period columns show text but sort on the period fields behind it, and a descending year
    // turns its second key FromPeriod round as well. The alignment below picks the correction
    // column by place 4, so a column put before it shifts that number.
    for (const auto& [field, title, width, asc, desc] :
         {std::tuple{"PPNNO", "SPT No", 170, "PPNNO", "PPNNO desc"},
          std::tuple{"strFromPeriod", "Dari", 100, "FromPeriod", "FromPeriod desc"},
          std::tuple{"strToPeriod", "Sampai", 100, "ToPeriod", "ToPeriod desc"},
          std::tuple{"PPNYEAR", "Tahun", 60, "PPNYear, FromPeriod", "PPNYear desc, FromPeriod desc"},
          std::tuple{"strPembetulan", "Pembetulan", 80, "Pembetulan", "Pembetulan desc"}}) {
        auto* c = static_cast<TnvExColumn*>(NvDBGrid1->Columns().Add());
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(QString::fromLatin1(title));
        c->SetWidth(width);
        c->SetOrderSQLAsc(QString::fromLatin1(asc));
        c->SetOrderSQLDesc(QString::fromLatin1(desc));
    }
    // The correction number ("-" for a first return) stands under the middle of its title.
    NvDBGrid1->Columns().Items(4)->SetAlignment(TAlignment::taCenter);
    layout->addWidget(NvDBGrid1, 1);

    pnlRight = new QFrame(this);
    pnlRight->setObjectName(QStringLiteral("pnlRight"));
    auto* right = new QVBoxLayout(pnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    cbTahun = new QCheckBox(QStringLiteral("&Tahun"), pnlRight);
    cbTahun->setObjectName(QStringLiteral("cbTahun"));
    cbTahun->setChecked(true);
    edtTahun = new QSpinBox(pnlRight);
    edtTahun->setObjectName(QStringLiteral("edtTahun"));
    // The range must come before the value: a QSpinBox starts with a maximum of 99 and would cut a
    // year such as 2024 down to it.
    edtTahun->setRange(1900, 9999);
    edtTahun->setValue(QDate::currentDate().year());
    // The list is read again once the year is typed (Enter, Tab) or stepped, not at each digit.
    edtTahun->setKeyboardTracking(false);
    cbAll = new QCheckBox(QStringLiteral("&Semua SPT"), pnlRight);
    cbAll->setObjectName(QStringLiteral("cbAll"));
    const auto button = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), pnlRight);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog an auto-default button would take the Enter key, which the grid uses to open
        // the selected return.
        b->setAutoDefault(false);
        return b;
    };
    btnNew = button("btnNew", "&New");
    btnPembetulan = button("btnPembetulan", "&Pembetulan");
    btnEdit = button("btnEdit", "&Edit");
    btnDelete = button("btnDelete", "&Delete");
    right->addWidget(cbTahun);
    right->addWidget(edtTahun);
    right->addWidget(cbAll);
    right->addSpacing(12);
    for (QPushButton* b : {btnNew, btnPembetulan, btnEdit, btnDelete})
        right->addWidget(b);
    right->addStretch(1);
    layout->addWidget(pnlRight);

    // The handlers raise exceptions to refuse or to stop, and these must not escape through Qt's
    // signal delivery, so each call is wrapped in RunGuarded.
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNewClick(); }); });
    connect(btnPembetulan, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPembetulanClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnEditClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    connect(cbTahun, &QCheckBox::toggled, this, [this] { RunGuarded([this] { cbTahunClick(); }); });
    connect(cbAll, &QCheckBox::toggled, this, [this] { RunGuarded([this] { cbAllClick(); }); });
    connect(edtTahun, &QSpinBox::valueChanged, this, [this] { RunGuarded([this] { edtTahunChange(); }); });
    NvDBGrid1->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { NvDBGrid1DblClick(); }); };
    // Connected without a guard of its own; the handler wraps the one call in it that can raise.
    NvDBGrid1->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) { NvDBGrid1KeyDown(key, shift); };
    NvDBGrid1->OnTitleClick = [this](TColumn*) { NvDBGrid1TitleClick(); };
}

// The grid is a child widget and is destroyed after this class's members, so it must let go of the
// data source first. The source then drops the dataset before the module behind it is freed.
TfrmPPN1106List::~TfrmPPN1106List()
{
    NvDBGrid1->SetDataSource(nullptr);
    dsPPN->SetDataSet(nullptr);
    FModule.reset();
}

void TfrmPPN1106List::FormCreate(QObject* sender)
{
    FModule = std::make_unique<TdmPPNList>(nullptr, FUserID, nullptr, FDatabase);
    // Set before OpenList, so that a change reported while the list opens already reaches the
    // button.
    FModule->OnPembetulanVisible = [this](QObject*, bool visible) { SetPembetulanEnabled(visible); };
    FModule->OpenList();
    {
        // The widgets take over the module's settings with their signals blocked. As cbTahunClick
        // does not run then, the visibility of the year box has to be set here by hand.
        const QSignalBlocker b1(cbTahun), b2(edtTahun), b3(cbAll);
        cbTahun->setChecked(FModule->IsFilterYear());
        edtTahun->setValue(FModule->FilterYear());
        edtTahun->setVisible(FModule->IsFilterYear());
        cbAll->setChecked(FModule->IsAllSPT());
    }
    dsPPN->SetDataSet(FModule->tblPPN);
    NvDBGrid1->SetDataSource(dsPPN.get());
    LoadOwnLanguage();
    TAnchestorForm::FormCreate(sender);
}

void TfrmPPN1106List::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    NvDBGrid1->setFocus();
}

void TfrmPPN1106List::FormClose(QObject* sender, TCloseAction& action)
{
    // The window is freed on closing, not hidden, so pointers to it must not be kept.
    action = caFree;
    TAnchestorForm::FormClose(sender, action);
}

void TfrmPPN1106List::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The base form sees the key first; if it clears the key, the Esc test below no longer
    // matches.
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    }
}

// Reached through the module's OnPembetulanVisible: the button is greyed out, not hidden.
void TfrmPPN1106List::SetPembetulanEnabled(bool enabled) { btnPembetulan->setEnabled(enabled); }

// The tests run from left to right, so the ID is read only on an open list with rows. A null ID
// also counts as no row, which lets callers read it as a number.
bool TfrmPPN1106List::HasCurrentRow() const
{
    TIBDataSet* ds = FModule->tblPPN;
    return ds->Active() && !ds->IsEmpty() && !ds->FieldByName(QStringLiteral("ID"))->IsNull();
}

// The parameters sit in the shared registry, so leftovers are cleared first. With a return 57
// selected, New passes an empty ID and -1, Edit passes "57" and -1, and a correction passes an
// empty ID and 57. Without a registry nothing opens.
void TfrmPPN1106List::ShowReturn(int id, int correctionSource)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    pages->ClearParams();
    pages->SetIDText(id == -1 ? QString() : QString::number(id));
    pages->Params().Int1 = correctionSource;
    pages->ShowPage(ReturnPage);
}

void TfrmPPN1106List::btnNewClick() { ShowReturn(-1, -1); }

void TfrmPPN1106List::btnEditClick()
{
    // Without a selected return, Edit, double click and Enter start a new return instead of
    // raising an error.
    if (!HasCurrentRow()) {
        btnNewClick();
        return;
    }
    ShowReturn(FModule->tblPPN->FieldByName(QStringLiteral("ID"))->AsInteger(), -1);
}

void TfrmPPN1106List::NvDBGrid1DblClick() { btnEditClick(); }

void TfrmPPN1106List::btnPembetulanClick()
{
    if (!HasCurrentRow()) {
        btnNewClick();
        return;
    }
    // With the limit 3, a next correction number of 3 passes silently and 4 asks. The "4" in the
    // message is the limit plus one written out, so the two change together. Cancel leaves through
    // Abort before any window opens.
    if (FModule->NextPembetulan() > PembetulanLimit &&
        MessageDlg(Format(TaxText::PPN_LIST_PEMBETULAN_LIMIT.Text(), {TaxText::PPN_PEMBETULAN.Text(), QStringLiteral("4")}),
                   TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        Abort();
    ShowReturn(-1, FModule->tblPPN->FieldByName(QStringLiteral("ID"))->AsInteger());
}

void TfrmPPN1106List::btnDeleteClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // A missing rights object counts as no right. The right is checked before the list, so a user
    // without it gets that message even when the list is empty.
    if (!rights || !rights->TAXD)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text());
    TIBDataSet* ds = FModule->tblPPN;
    if (!ds->Active() || ds->IsEmpty())
        throw Exception(PRS::MSG_NO_RECORD_DELETE.Text());
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {ds->FieldByName(QStringLiteral("PPNNO"))->AsString()}),
                   TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    FModule->DeleteReturn(true);
}

void TfrmPPN1106List::NvDBGrid1KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // The list deletes only through its Delete button, which asks first.
    if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
        return;
    }
    // The key is cleared before the return opens, so that the grid does not handle Enter as well.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        RunGuarded([this] { btnEditClick(); });
    }
}

// Repaints the rows; the order texts themselves were given to the columns in the constructor.
void TfrmPPN1106List::NvDBGrid1TitleClick() { NvDBGrid1->viewport()->update(); }

void TfrmPPN1106List::cbTahunClick()
{
    edtTahun->setVisible(cbTahun->isChecked());
    // The list is read again only when the box differs from the module's setting. The year box is
    // shown or hidden in either case.
    if (cbTahun->isChecked() != FModule->IsFilterYear()) {
        FModule->SetIsFilterYear(cbTahun->isChecked());
        FModule->Reopen();
    }
}

void TfrmPPN1106List::edtTahunChange()
{
    if (edtTahun->value() != FModule->FilterYear()) {
        FModule->SetFilterYear(edtTahun->value());
        FModule->Reopen();
    }
}

void TfrmPPN1106List::cbAllClick()
{
    if (cbAll->isChecked() != FModule->IsAllSPT()) {
        FModule->SetIsAllSPT(cbAll->isChecked());
        FModule->Reopen();
    }
}

void RegisterPPNListForm()
{
    // Database and user are asked for when the page is opened, not when it is registered, so
    // registration may run before a login.
    RegisterPageForm(QStringLiteral("TfrmPPN1106List"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPPN1106List>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
