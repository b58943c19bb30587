/*
 * Builds the data entry cards of four production masters and registers them as page forms. Each
 * card follows the same path through its base class: CreateModule supplies the data module,
 * BuildControls binds the controls to that module's data source, and the module's focus callbacks
 * lead back to the control at fault. The conversion cost card also opens a chart of accounts page
 * and takes its answer later, as a window message. RegisterManufactureForms connects the page
 * system to the cards, turning a page's key into the record to open.
 */
#include "manufacturing/ProductionMasterForms.h"
#include "manufacturing/ProductionListForms.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "manufacturing/BOMCategoryDM.h"
#include "manufacturing/BOMForm.h"
#include "manufacturing/ConvertionCostDM.h"
#include "manufacturing/ManufactureText.h"
#include "manufacturing/PersonInChargeDM.h"
#include "manufacturing/ProdDepartmentDM.h"
#include "manufacturing/StandardCostForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLineEdit>

namespace PRS = ProjectResourceString;

// ---- conversion costs

TfrmConvertionCost::TfrmConvertionCost(QWidget* owner, int userID, int recordID, HWND notifyWindow, int notifyMessage)
    : TfrmManufactureMaster(owner, userID, recordID, notifyWindow, notifyMessage),
      FAccountSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmConvertionCost"));
    SetCaption(ManufactureText::CAP_CONVERTIONCOST.Text());
    SetHelpContext(24000);
}

// The unchecked cast holds because CreateModule below builds exactly this type. It yields null
// while there is no module, so code that can run at such a time tests Module() first.
TdmConvertionCost* TfrmConvertionCost::dmConvertionCost() const { return static_cast<TdmConvertionCost*>(Module()); }

std::unique_ptr<TManufactureMasterDM> TfrmConvertionCost::CreateModule(const TDMPrerequisite& prerequisite)
{
    return std::make_unique<TdmConvertionCost>(prerequisite);
}

// Needs the module to exist already, since the account list and the callbacks are attached to it
// here.
void TfrmConvertionCost::BuildControls()
{
    TdmConvertionCost* dm = dmConvertionCost();
    lblExpenseNo = AddLabel(QStringLiteral("lblExpenseNo"), QStringLiteral("Conversion Cost &No."), 12, 16);
    // Unlike the description, the number box is given no field name here; AddNumberEdit takes care
    // of it.
    edtExpenseNo = AddNumberEdit(QStringLiteral("edtExpenseNo"), 190, 16, 180);
    lblExpenseNo->setBuddy(edtExpenseNo);
    lblDescription = AddLabel(QStringLiteral("lblDescription"), QStringLiteral("&Description"), 12, 46);
    edtDescription = AddEdit(QStringLiteral("edtDescription"), QStringLiteral("EXPENSENAME"), 190, 46, 265);
    edtDescription->setMaxLength(60);
    lblDescription->setBuddy(edtDescription);
    lblAccount = AddLabel(QStringLiteral("lblAccount"), QStringLiteral("Account No."), 12, 76);
    // This box and the combo beside it are bound to the same GLACCOUNT field, so an account can be
    // typed by number or picked by name and both show the one value.
    edtAccount = AddEdit(QStringLiteral("edtAccount"), QStringLiteral("GLACCOUNT"), 190, 76, 90);
    edtAccount->setMaxLength(60);
    lblAccount->setBuddy(edtAccount);
    // The combo has two sources: this one feeds its list of accounts, while DataSource() holds the
    // record that receives the choice. FAccountSource is a member because the combo goes on using
    // it after this method returns.
    FAccountSource->SetDataSet(&dm->tblAccount);
    cboAccount = new TDBLookupComboBox(tabGeneral);
    cboAccount->setObjectName(QStringLiteral("cboAccount"));
    cboAccount->setGeometry(286, 76, 169, 22);
    cboAccount->setMaxVisibleItems(8);
    cboAccount->SetDataSource(DataSource());
    cboAccount->SetDataField(QStringLiteral("GLACCOUNT"));
    cboAccount->SetListSource(FAccountSource.get());
    cboAccount->SetKeyField(QStringLiteral("GLACCOUNT"));
    cboAccount->SetListField(QStringLiteral("ACCOUNTNAME;GLACCOUNT"));
    // The list's empty entry serves as a command: it shows the new account text in angle brackets
    // and runs NewAccount instead of standing for a blank account.
    cboAccount->SetEmptyEntry(QStringLiteral("<%1>").arg(PRS::SNewAccount.Text()), [this] { NewAccount(); });
    WatchTyping(cboAccount);
    lblStdCost = AddLabel(QStringLiteral("lblStdCost"), QStringLiteral("D&ef. Standard Cost/Hour"), 12, 106);
    edtStdCost = AddEdit(QStringLiteral("edtStdCost"), QStringLiteral("DEFSTANDARDCOST"), 190, 106, 140);
    edtStdCost->setAlignment(Qt::AlignRight);
    lblStdCost->setBuddy(edtStdCost);
    // The standard cost controls are created in either case and merely hidden when the module does
    // not show the cost, so the pointers stay valid for the focus callback below.
    const bool shows = dm->ShowsStandardCost();
    lblStdCost->setVisible(shows);
    edtStdCost->setVisible(shows);
    chkSuspended = new TDBCheckBox(tabGeneral);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setText(QStringLiteral("&Suspended"));
    chkSuspended->setGeometry(190, 136, 200, 22);
    chkSuspended->SetDataSource(DataSource());
    chkSuspended->SetDataField(QStringLiteral("SUSPENDED"));
    // The field holds 1 or 0, so the box needs both values spelled out to translate a tick into
    // the stored form.
    chkSuspended->SetValueChecked(QStringLiteral("1"));
    chkSuspended->SetValueUnchecked(QStringLiteral("0"));
    WatchTyping(chkSuspended);
    // Both account controls send their events through eventFilter first, which gives Delete its
    // special meaning there.
    edtAccount->installEventFilter(this);
    cboAccount->installEventFilter(this);
    dm->OnExpenseNoFocus = [this](QObject*) { FocusControl(edtExpenseNo); };
    dm->OnExpenseNameFocus = [this](QObject*) { FocusControl(edtDescription); };
    // The cost box may be hidden for this user, and a hidden control cannot take the focus, so the
    // request is then dropped.
    dm->OnDefStdCostFocus = [this](QObject*) {
        if (edtStdCost->isVisible())
            FocusControl(edtStdCost);
    };
}

QWidget* TfrmConvertionCost::FirstControl() const { return edtExpenseNo; }

// The base colours the controls first; the required ones are marked afterwards so that its pass
// does not undo them.
void TfrmConvertionCost::UpdateEditColors()
{
    TfrmManufactureMaster::UpdateEditColors();
    SetEditControlColor(edtExpenseNo);
    SetEditControlColor(edtDescription);
}

bool TfrmConvertionCost::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the account empties it.
    if (event->type() == QEvent::KeyPress && (watched == edtAccount || watched == cboAccount) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && Module()) {
        // The record goes into edit state before the field is cleared, because a dataset field can
        // be changed only while its record is being edited or inserted.
        RunGuarded([this] {
            Module()->EditMaster();
            Module()->tblMaster.FieldByName(QStringLiteral("GLACCOUNT"))->Clear();
        });
        // Returning true swallows the key. Otherwise the control would handle Delete as well and
        // remove a single character or act on its own list.
        return true;
    }
    return TfrmManufactureMaster::eventFilter(watched, event);
}

// Starts a round trip: the page gets this window's handle, message 1025 and the address of the
// buffer, and WndProc picks the account up when the message arrives. The buffer must be a member,
// as the answer comes after this method has returned. It is emptied first so that an earlier
// answer cannot be taken for the new one.
void TfrmConvertionCost::NewAccount()
{
    FNewAccountBuffer.clear();
    OpenPageAnswering(QStringLiteral("TShowPage_ChartOfAccount"), Handle(), 1025, &FNewAccountBuffer);
}

void TfrmConvertionCost::WndProc(const TMessageEvent& message)
{
    if (message.Msg == 1025) {
        // The answer is copied and the buffer emptied before anything else, so each answer is used
        // once even if the steps below fail.
        const QString account = FNewAccountBuffer.trimmed();
        FNewAccountBuffer.clear();
        // A blank answer leaves the current account as it was, and a card that is closing or has
        // no module has no record to put it in.
        if (account.isEmpty() || Closing() || !Module())
            return;
        RunGuarded([&] {
            Module()->EditMaster();
            // The list is marked stale before LoadList, so that the reload fetches the accounts
            // again and can show the one just created.
            dmConvertionCost()->SetAccountListStale();
            Module()->tblMaster.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
            cboAccount->LoadList();
        });
        // Message 1025 ends here; every other message goes on to the base class.
        return;
    }
    TfrmManufactureMaster::WndProc(message);
}

// ---- persons in charge

TfrmInCharge::TfrmInCharge(QWidget* owner, int userID, int recordID, HWND notifyWindow, int notifyMessage)
    : TfrmManufactureMaster(owner, userID, recordID, notifyWindow, notifyMessage)
{
    setObjectName(QStringLiteral("frmInCharge"));
    SetCaption(ManufactureText::CAP_INCHARGE.Text());
}

std::unique_ptr<TManufactureMasterDM> TfrmInCharge::CreateModule(const TDMPrerequisite& prerequisite)
{
    return std::make_unique<TdmPersonInCharge>(prerequisite);
}

// The cast relies on CreateModule above, which makes a TdmPersonInCharge. The number and the name
// get focus callbacks; the job title has none, as it is not required.
void TfrmInCharge::BuildControls()
{
    auto* dm = static_cast<TdmPersonInCharge*>(Module());
    lblChargeNo = AddLabel(QStringLiteral("lblChargeNo"), QStringLiteral("In Charge No."), 12, 16);
    editChargeNo = AddNumberEdit(QStringLiteral("editChargeNo"), 190, 16, 180);
    lblChargeNo->setBuddy(editChargeNo);
    lblName = AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 12, 46);
    edtName = AddEdit(QStringLiteral("edtName"), QStringLiteral("INCHARGENAME"), 190, 46, 265);
    edtName->setMaxLength(60);
    lblName->setBuddy(edtName);
    lblJobTitle = AddLabel(QStringLiteral("lblJobTitle"), QStringLiteral("Job Title"), 12, 76);
    edtJobTitle = AddEdit(QStringLiteral("edtJobTitle"), QStringLiteral("JOBTITLE"), 190, 76, 265);
    edtJobTitle->setMaxLength(60);
    lblJobTitle->setBuddy(edtJobTitle);
    dm->OnPICNoFocus = [this](QObject*) { FocusControl(editChargeNo); };
    dm->OnPICNameFocus = [this](QObject*) { FocusControl(edtName); };
}

QWidget* TfrmInCharge::FirstControl() const { return editChargeNo; }

void TfrmInCharge::UpdateEditColors()
{
    TfrmManufactureMaster::UpdateEditColors();
    SetEditControlColor(editChargeNo);
    SetEditControlColor(edtName);
}

// ---- production departments

TfrmProdDepartment::TfrmProdDepartment(QWidget* owner, int userID, int recordID, HWND notifyWindow, int notifyMessage)
    : TfrmManufactureMaster(owner, userID, recordID, notifyWindow, notifyMessage)
{
    setObjectName(QStringLiteral("frmProdDepartment"));
    SetCaption(ManufactureText::CAP_PRODDEPARTMENT.Text());
    SetTabImageIndex(22);
}

std::unique_ptr<TManufactureMasterDM> TfrmProdDepartment::CreateModule(const TDMPrerequisite& prerequisite)
{
    return std::make_unique<TdmProdDepartment>(prerequisite);
}

void TfrmProdDepartment::BuildControls()
{
    auto* dm = static_cast<TdmProdDepartment*>(Module());
    lblName = AddLabel(QStringLiteral("lblName"), QStringLiteral("Production Dept Name:"), 12, 16);
    edtName = AddEdit(QStringLiteral("edtName"), QStringLiteral("PRODDEPARTMENTNAME"), 190, 16, 200);
    // Input stops at 20 characters here, against 60 for the names on the other cards.
    edtName->setMaxLength(20);
    lblName->setBuddy(edtName);
    lblDescription = AddLabel(QStringLiteral("lblDescription"), QStringLiteral("Description:"), 12, 46);
    memDescription = new TDBMemo(tabGeneral);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setGeometry(190, 46, 265, 120);
    memDescription->SetDataSource(DataSource());
    memDescription->SetDataField(QStringLiteral("DESCRIPTION"));
    // Tab moves on to the next control instead of putting a tab character into the description.
    memDescription->setTabChangesFocus(true);
    WatchTyping(memDescription);
    dm->OnProdDepartmentNameFocus = [this](QObject*) { FocusControl(edtName); };
}

QWidget* TfrmProdDepartment::FirstControl() const { return edtName; }

void TfrmProdDepartment::UpdateEditColors()
{
    TfrmManufactureMaster::UpdateEditColors();
    SetEditControlColor(edtName);
}

// The base decides first, and the name is read only if it would ask, so Module() is not touched
// when the base says no. Spaces do not count as a name: "  " trims to empty and gives false.
bool TfrmProdDepartment::WorthAsking() const
{
    return TfrmManufactureMaster::WorthAsking() &&
           !Module()->tblMaster.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"))->AsString().trimmed().isEmpty();
}

// ---- product categories

TfrmBOMCategory::TfrmBOMCategory(QWidget* owner, int userID, int recordID, HWND notifyWindow, int notifyMessage)
    : TfrmManufactureMaster(owner, userID, recordID, notifyWindow, notifyMessage)
{
    setObjectName(QStringLiteral("frmBOMCategory"));
    SetCaption(ManufactureText::CAP_BOMCATEGORY.Text());
    SetTabImageIndex(22);
}

std::unique_ptr<TManufactureMasterDM> TfrmBOMCategory::CreateModule(const TDMPrerequisite& prerequisite)
{
    return std::make_unique<TDMBOMCategory>(prerequisite);
}

void TfrmBOMCategory::BuildControls()
{
    lblName = AddLabel(QStringLiteral("lblName"), QStringLiteral("Name:"), 12, 16);
    // The category's name is kept in the field DESCRIPTION, which is also the one WorthAsking
    // tests.
    edtName = AddEdit(QStringLiteral("edtName"), QStringLiteral("DESCRIPTION"), 190, 16, 265);
    edtName->setMaxLength(60);
    lblName->setBuddy(edtName);
    static_cast<TDMBOMCategory*>(Module())->OnNameFocus = [this](QObject*) { FocusControl(edtName); };
}

QWidget* TfrmBOMCategory::FirstControl() const { return edtName; }

// Only a free window is moved, before the base shows it; the place of a tab is left to the window
// that holds it.
void TfrmBOMCategory::FormShow(QObject* sender)
{
    if (!IsTabbedMode())
        move(0, 1);
    TfrmManufactureMaster::FormShow(sender);
}

// Same rule as for departments: the base answer comes first, then a name that is more than spaces.
bool TfrmBOMCategory::WorthAsking() const
{
    return TfrmManufactureMaster::WorthAsking() &&
           !Module()->tblMaster.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed().isEmpty();
}

// ---- pages

namespace {
// A master's card opened by its page: the record of the page's key (-1 a new one), the opener
// told the saved key with its message.
template <class TForm> void RegisterMasterCard(const char* formClass)
{
    // The lambda captures nothing: the form type is fixed by the template argument, and formClass
    // serves only as the key of the registration.
    RegisterPageForm(QString::fromLatin1(formClass), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        // The text key wins when it is a positive number, then the page's numeric key, then -1.
        // Text "57" opens record 57; text "abc" with key 12 opens 12; empty text with key 0 starts
        // a new record.
        const int record = ok && id > 0 ? id : (page.RecordID() > 0 ? page.RecordID() : -1);
        return CreateForm<TForm>(nullptr, GetCurrentUserID(), record, page.Params().CallerHandle, page.Params().CallerMessage);
    });
}
} // namespace

// Each name must match the one a page uses to ask for its form. The last three calls let the
// product, standard cost and list windows register themselves.
void RegisterManufactureForms()
{
    RegisterMasterCard<TfrmConvertionCost>("TfrmConvertionCost");
    RegisterMasterCard<TfrmInCharge>("TfrmInCharge");
    RegisterMasterCard<TfrmBOMCategory>("TfrmBOMCategory");
    RegisterMasterCard<TfrmProdDepartment>("TfrmProdDepartment");
    RegisterBOMWindow();
    RegisterStandardCostWindows();
    RegisterProductionListForms();
}
