/*
 * Puts the returns in a grid and runs the commands on them. Rows flow from the query of FModule
 * through FSource to grdStmts; the module exists from FormCreate until the destructor, and the
 * handlers reach the data only through it. New and Edit change nothing here and hand an ID text to
 * OpenPage. Delete and Auto Create let the module do the work, commit its transaction themselves
 * and then reload the list. Rights are checked at the start of the New, Delete and Auto Create
 * handlers.
 */
#include "tax/CustomSPTForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/CustomSPTDM.h"
#include "tax/SPTPPDM.h"
#include "ui/ListCommandMenu.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace PRS = ProjectResourceString;

namespace {

// The window's progress bar as the return module steps it while it makes the default lines.
class TSPTProgressBar : public TSPTProgress {
public:
    explicit TSPTProgressBar(QProgressBar* bar) : FBar(bar) {}
    void SetRange(int maximum) override
    {
        FBar->setRange(0, maximum);
        FBar->setValue(0);
    }
    void Step() override
    {
        // Stops at the maximum, so more steps than announced do no harm: with a maximum of 3 a
        // fourth step stays at 3.
        FBar->setValue(std::min(FBar->value() + 1, FBar->maximum()));
        // The return is made in one call on the window's own thread, with no event loop running in
        // between. A repaint draws the bar at once, where an update would wait until the work is
        // over.
        FBar->repaint();
    }
    int Position() const override { return FBar->value(); }

private:
    // Not owned: the bar is a child widget of the form.
    QProgressBar* FBar;
};

} // namespace

// Builds the widgets only; the database is first used in FormCreate. FSource is made here already,
// so the destructor can use it even if FormCreate never ran.
TfrmCustomSPT::TfrmCustomSPT(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmCustomSPT"));
    SetCaption(QStringLiteral("Daftar Surat Pemberitahuan Tahunan"));
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(560, 380);
    OpenPage = [](const QString& idText) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // Clears what an earlier page call left in the shared registry, then sets the ID; the
        // other order could wipe the ID just set.
        registry->ClearParams();
        registry->SetIDText(idText);
        registry->ShowPage(QStringLiteral("TShowPage_CustomSPT"));
    };
    BuildDesign();
}

// Takes the chain apart from the viewer down: grid, source, then module, so that nothing still
// points at the query when it is freed. FProgress is declared after FModule and would be destroyed
// before it, so the module lets go of the bar and is freed here explicitly.
TfrmCustomSPT::~TfrmCustomSPT()
{
    grdStmts->SetDataSource(nullptr);
    FSource->SetDataSet(nullptr);
    if (FModule)
        FModule->ProgressBar = nullptr;
    FModule.reset();
}

void TfrmCustomSPT::BuildDesign()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    auto* row = new QHBoxLayout;
    grdStmts = new TNvDBGrid(this);
    grdStmts->setObjectName(QStringLiteral("grdStmts"));
    grdStmts->SetReadOnly(true);
    grdStmts->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection | dgColumnResize |
                         dgCancelOnExit | dgTitleClick);
    grdStmts->setContextMenuPolicy(Qt::CustomContextMenu);
    // The order is the second line of the list's statement.
    grdStmts->SetDataSetOrderIdx(1);
    for (const auto& [field, title, order, width] :
         {std::tuple{"SPTPPNO", "No. SPT", "SPTPPNO", 200}, std::tuple{"SPTDATE", "Tanggal", "SPTDATE, SPTPPNO", 110},
          std::tuple{"TAHUNSAMPAI", "Tahun Pajak", "TAHUNSAMPAI, SPTPPNO", 100}}) {
        auto* c = static_cast<TnvExColumn*>(grdStmts->Columns().Add());
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(QString::fromLatin1(title));
        c->SetOrderSQLAsc(QString::fromLatin1(order));
        // Each column of the order needs its own Desc: "SPTDATE, SPTPPNO" becomes "SPTDATE Desc,
        // SPTPPNO Desc". A Desc at the end alone would turn only the last one.
        c->SetOrderSQLDesc(QString::fromLatin1(order).replace(QStringLiteral(","), QStringLiteral(" Desc,")) +
                           QStringLiteral(" Desc"));
        c->SetWidth(width);
    }
    // The list comes in number order: the first column shows it.
    grdStmts->SetSortedColumn(0);
    row->addWidget(grdStmts, 1);
    auto* buttons = new QVBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button answers Enter; here Enter belongs to the grid, where
        // it opens the return.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnNew = button("btnNew", "&New");
    btnEdit = button("btnEdit", "&Edit");
    btnDelete = button("btnDelete", "&Delete");
    btnCreate = button("btnCreate", "A&uto Create");
    buttons->addStretch(1);
    btnCancel = button("btnCancel", "&Cancel");
    row->addLayout(buttons);
    root->addLayout(row, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    root->addWidget(ProgressBar1);

    // ---- pop-up menu: its keys name the buttons' commands
    const auto run = [this](void (TfrmCustomSPT::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    PopupMenu1 = NewListCommandMenu(
        this, grdStmts,
        {{btnNew, &popNew, "popNew", "New", Qt::ALT | Qt::Key_W, run(&TfrmCustomSPT::btnNewClick)},
         {btnEdit, &popEdit, "popEdit", "Edit", Qt::ALT | Qt::Key_E, run(&TfrmCustomSPT::btnEditClick)},
         {btnDelete, &popDelete, "popDelete", "Delete", Qt::ALT | Qt::Key_D, run(&TfrmCustomSPT::btnDeleteClick)},
         {btnCreate, &popCreate, "popCreate", "Auto Create", Qt::ALT | Qt::Key_U, run(&TfrmCustomSPT::btnCreateClick)}});
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
    grdStmts->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
    grdStmts->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        // Enter opens the return; the list deletes only through Delete, which asks first.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier) {
            key = 0;
            RunGuarded([this] { btnEditClick(); });
        } else if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
            key = 0;
        }
    };
}

// The module is connected and the list loaded before the source is attached, so the grid first
// meets an open query. The progress adapter must outlive its use by the module, which keeps a
// plain pointer to it.
void TfrmCustomSPT::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FModule = std::make_unique<TdmSPTs>(nullptr, FUserID, nullptr, FDatabase);
    FProgress = std::make_unique<TSPTProgressBar>(ProgressBar1);
    FModule->ProgressBar = FProgress.get();
    FModule->ConnectDatabase();
    FModule->RefreshList();
    FSource->SetDataSet(FModule->QrySPTs());
    grdStmts->SetDataSource(FSource.get());
}

void TfrmCustomSPT::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (!grdStmts->DataSource())
        grdStmts->SetDataSource(FSource.get());
    grdStmts->setFocus(Qt::OtherFocusReason);
}

void TfrmCustomSPT::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Set after the inherited handler, so that its choice cannot keep the closed window alive.
    action = caFree;
}

void TfrmCustomSPT::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // The keypad flag is ignored, but Shift, Ctrl or Alt with Esc does not close the list.
    if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        key = 0;
        Close();
    }
}

// The tests run from left to right and stop at the first failure, so the key field is read only on
// an open list that has rows. Edit and Delete both rely on this before they read the row.
bool TfrmCustomSPT::HasCurrentRow() const
{
    TIBQuery* list = FModule ? FModule->QrySPTs() : nullptr;
    return list && list->Active() && !list->IsEmpty() && !list->FieldByName(QStringLiteral("SPTPPWPBID"))->IsNull();
}

void TfrmCustomSPT::SetButtonsEnabled(bool enabled)
{
    for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnCreate, btnCancel})
        b->setEnabled(enabled);
}

// Without the right it shows a message and returns, while Delete and Auto Create throw. A missing
// rights object counts as no right.
void TfrmCustomSPT::btnNewClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->TAXC) {
        ShowMessage(PRS::strMsg.Text());
        return;
    }
    OpenPage(QString());
}

void TfrmCustomSPT::btnEditClick()
{
    // On an empty list Edit, Enter and a double click all start a new return, with the right check
    // that New makes.
    if (!HasCurrentRow()) {
        btnNewClick();
        return;
    }
    OpenPage(FModule->QrySPTs()->FieldByName(QStringLiteral("SPTPPWPBID"))->AsString());
}

void TfrmCustomSPT::btnDeleteClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->TAXD)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text());
    if (!HasCurrentRow())
        return;
    TIBQuery* list = FModule->QrySPTs();
    const QString number = list->FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {number}), TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    const int id = list->FieldByName(QStringLiteral("SPTPPWPBID"))->AsInteger();
    TIBTransaction* transaction = FModule->Transaction();
    try {
        FModule->DeleteReturn(id);
        // DeleteReturn leaves its work uncommitted. The retaining commit makes it final and keeps
        // the transaction going for the list.
        transaction->CommitRetaining();
    } catch (const std::exception& e) {
        // Nothing of the return is gone: the delete ran whole or not at all. The clerk learns
        // why the return is still listed (another user has it open, most often).
        if (transaction->InTransaction())
            transaction->RollbackRetaining();
        // Reloaded before the error goes on, so the grid already shows the actual state when the
        // message appears.
        FModule->RefreshList();
        if (IsRowLockConflict(e) || IsLockConflictError(e))
            throw Exception(PRS::MSG_CANNOT_LOCKED.Text());
        // Errors other than a lock conflict go on unchanged, with their own type and text.
        throw;
    }
    FModule->RefreshList();
}

void TfrmCustomSPT::btnCreateClick()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->TAXC)
        throw Exception(PRS::MSG_CANNOT_INSERT.Text());
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    SetButtonsEnabled(false);
    // The destructor puts the bar and the buttons back on every way out, also when AutoCreate or
    // the commit throws. Without it a failure would leave the window with dead buttons.
    struct Restore {
        TfrmCustomSPT* Form;
        ~Restore()
        {
            Form->ProgressBar1->setValue(0);
            Form->ProgressBar1->hide();
            Form->SetButtonsEnabled(true);
        }
    } restore{this};
    int id = 0;
    {
        // The inner block ends the hourglass before the list is reloaded; id is declared outside
        // it because Locate needs it afterwards.
        THourGlass wait;
        id = FModule->AutoCreate();
        FModule->Transaction()->CommitRetaining();
    }
    // The new return is the current row.
    FModule->RefreshList();
    FModule->QrySPTs()->Locate(QStringLiteral("SPTPPWPBID"), Variant(id));
}

void RegisterCustomSPTForm()
{
    RegisterPageForm(QStringLiteral("TfrmCustomSPT"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        // Database and user are asked for when the page opens, not at registration, so each window
        // gets the values current at that time.
        return CreateForm<TfrmCustomSPT>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
