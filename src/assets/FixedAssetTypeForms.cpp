/*
 * Two data-bound cards are built here, and their classes are registered so that pages can open
 * them by name. Each card creates its own data module, binds its edits and lookups to that
 * module's datasets, and takes its caption from the current record. The asset type card can open
 * the fiscal type card through ShowNewRecordPage; the key saved there comes back as a posted
 * message, which WndProc writes into the asset type's record. The first card posts its result to
 * its owner itself, while the second leaves a saved key to its module and posts only the cancel.
 */
#include "assets/FixedAssetTypeForms.h"

#include <QtGui/QKeyEvent>
#include "assets/FixedAssetListForms.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetForm.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "core/DatabaseDM.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace ProjectResourceString;

namespace FixedAssetTypeFormText {
// Both cards put this text beside the life in years. It is constinit, so it is ready before any
// dynamic initialiser of another source file could read it.
constinit TResString YEARS{"FATYPE_YEARS", "years"};

// The message tables translate these texts.
const TResStringGroup FixedAssetTypeFormTexts{&YEARS};
} // namespace FixedAssetTypeFormText

namespace {

// These boxes are not data-bound: their text changes only when ShowFiscalType sets it. NoFocus
// keeps them out of the tab order, so the keyboard moves only between fields that can be edited.
QLineEdit* ReadOnlyBox(QWidget* parent, const QString& name, int x, int y, int w)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, 22);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #d4d0c8; }"));
    return box;
}

// Posts the outcome to the window that opened the card. With no owner or no message number nothing
// is sent, so a card opened on its own closes silently.
void TellOwner(HWND owner, int message, bool saved, const TIBDataSet* data, const char* keyField)
{
    if (owner <= 0 || message <= 0)
        return;
    // The key is read only after a save and while the dataset is open; otherwise -1 goes out. A
    // type saved with key 12 posts 12, a cancelled one posts -1, and a receiver can tell them
    // apart by the sign.
    const int key = saved && data->Active() ? data->FieldByName(QLatin1String(keyField))->AsInteger() : -1;
    PostMessage(owner, unsigned(message), 0, key);
}

} // namespace

// ---- the fixed-asset type

TfrmFAType::TfrmFAType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID, int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID), FLookUp(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmFAType"));
    SetCaption(QStringLiteral("Fixed Asset Type"));
}

// Defined here because destroying the unique_ptr needs TDataSource as a complete type.
TfrmFAType::~TfrmFAType() = default;

// The cast is unchecked, so it holds only as long as CreateModule returns a TdmFixAssetType. A
// null module stays null, which CaptionText relies on.
TdmFixAssetType* TfrmFAType::dmFixAssetType() const
{
    return static_cast<TdmFixAssetType*>(Module());
}

TMasterRecordDM* TfrmFAType::CreateModule()
{
    // This module gets no owner handle or message, which is why NotifyOwnerOnClose has to post the
    // saved key itself.
    return new TdmFixAssetType(this, 0, RecordID(), UserID(), nullptr, Database());
}

void TfrmFAType::BuildControls()
{
    TdmFixAssetType* dm = dmFixAssetType();
    AddLabel(QStringLiteral("lblFAType"), QStringLiteral("Fixed Asset &Type"), 16, 16, 160);
    edtFAType = AddEdit(QStringLiteral("edtFAType"), QStringLiteral("FATYPEDESC"), 180, 16, 240);
    AddLabel(QStringLiteral("lblFisFAType"), QStringLiteral("&Fiscal Fixed Asset Type"), 16, 46, 160);
    // FLookUp feeds the drop-down list, while DataSource() carries the asset type's own record;
    // the combo writes the chosen ASSETFISTYPE into AFISTYPEID.
    FLookUp->SetDataSet(dm->qryLookUp());
    cboFisFAType = new TDBLookupComboBox(tabGeneral);
    cboFisFAType->setObjectName(QStringLiteral("cboFisFAType"));
    cboFisFAType->setGeometry(180, 46, 240, 22);
    cboFisFAType->SetDataSource(DataSource());
    cboFisFAType->SetDataField(QStringLiteral("AFISTYPEID"));
    cboFisFAType->SetListSource(FLookUp.get());
    cboFisFAType->SetKeyField(QStringLiteral("ASSETFISTYPE"));
    cboFisFAType->SetListField(QStringLiteral("FAFISDESC"));
    cboFisFAType->setMaxVisibleItems(6);
    cboFisFAType->installEventFilter(this);
    // The empty entry opens a new fiscal type's card; its saved key comes back to this card.
    cboFisFAType->SetEmptyEntry(STR_FISCALFA_TYPE.Text(), [this] {
        // The handle is taken when the entry is chosen, and the answer arrives in WndProc under
        // this message number.
        ShowNewRecordPage(QStringLiteral("TShowPage_FiscalFixedAssetType"), Handle(), NewFiscalTypeMessage);
    });
    AddLabel(QStringLiteral("lblFisMethod"), QStringLiteral("Fiscal Depreciation Method"), 16, 76, 160);
    edtFisMethod = ReadOnlyBox(tabGeneral, QStringLiteral("edtFisMethod"), 180, 76, 240);
    AddLabel(QStringLiteral("lblFisLife"), QStringLiteral("Fiscal Estimated Life"), 16, 106, 160);
    edtFisLife = ReadOnlyBox(tabGeneral, QStringLiteral("edtFisLife"), 180, 106, 80);
    AddLabel(QStringLiteral("lblYears"), FixedAssetTypeFormText::YEARS.Text(), 266, 106, 60);
    AddLabel(QStringLiteral("lblFisRate"), QStringLiteral("Fiscal Depreciation Rate"), 16, 136, 160);
    edtFisRate = ReadOnlyBox(tabGeneral, QStringLiteral("edtFisRate"), 180, 136, 80);
    AddLabel(QStringLiteral("lblPercent"), QStringLiteral("%"), 266, 136, 20);

    dm->OnFocusFAType = [this](QObject*) { FocusControl(edtFAType); };
    dm->OnFocusFisFA = [this](QObject*) { FocusControl(cboFisFAType); };
    // The handler already on the data source is kept and called first; replacing it outright would
    // cut off whatever it does for the form.
    const auto previous = DataSource()->OnDataChange;
    DataSource()->OnDataChange = [this, previous](TDataSource* s, TField* f) {
        if (previous)
            previous(s, f);
        ShowFiscalType();
    };
    // The handler runs only at the next data change, so the boxes are filled once here for the
    // record already loaded.
    ShowFiscalType();
}

// Delete in the fiscal choice: the type has no fiscal type.
bool TfrmFAType::eventFilter(QObject* watched, QEvent* event)
{
    // Only a plain Delete is caught. With Shift, Ctrl or the keypad modifier the key goes on to
    // the base class.
    if (watched == cboFisFAType && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        RunGuarded([this] {
            TIBDataSet* d = dmFixAssetType()->tblFAType();
            // A dataset being browsed must enter edit state before a field may change; one already
            // in edit or insert state is left as it is.
            if (d->State() == TDataSetState::dsBrowse)
                d->Edit();
            d->FieldByName(QStringLiteral("AFISTYPEID"))->Clear();
        });
        // The key counts as handled, so the combo box does not process it as well.
        return true;
    }
    return TfrmMasterRecord::eventFilter(watched, event);
}

// Copies method, life and rate from the module's fiscal query into the read-only boxes. When the
// query is closed or has no row the boxes are emptied, so values of a previously chosen fiscal
// type do not linger.
void TfrmFAType::ShowFiscalType()
{
    TIBQuery* fiscal = dmFixAssetType()->qryFiscal();
    const bool shown = fiscal->Active() && !fiscal->IsEmpty();
    const auto text = [fiscal](const char* name) { return fiscal->FieldByName(QLatin1String(name))->AsString(); };
    edtFisMethod->setText(shown ? text("DEPRMETDESC") : QString());
    edtFisLife->setText(shown ? text("FISESTLIFE") : QString());
    edtFisRate->setText(shown ? text("FISRATE") : QString());
}

QString TfrmFAType::NewCaption() const
{
    return STR_NEW_FIXED_ASSET_TYPE.Text();
}

// The new-record caption stands while there is no open dataset, while the name is empty, or while
// an inserted record has no key yet. Once an inserted record has both name and key, the name is
// shown even before the state leaves dsInsert.
QString TfrmFAType::CaptionText() const
{
    const TIBDataSet* d = dmFixAssetType() ? dmFixAssetType()->tblFAType() : nullptr;
    if (!d || !d->Active())
        return NewCaption();
    const QString name = d->FieldByName(QStringLiteral("FATYPEDESC"))->AsString();
    if (name.isEmpty() || (d->State() == TDataSetState::dsInsert && d->FieldByName(QStringLiteral("ASSETTYPE"))->IsNull()))
        return NewCaption();
    return STR_FIXED_ASSET.Text() + name;
}

QWidget* TfrmFAType::FirstControl() const
{
    return edtFAType;
}

void TfrmFAType::NotifyOwnerOnClose(bool savedByOK)
{
    TellOwner(OwnerHandle(), OwnerMessage(), savedByOK, dmFixAssetType()->tblFAType(), "ASSETTYPE");
}

// The base class sees every message first. A key of zero or less means that the fiscal card was
// closed without a save, and the current choice then stays untouched.
void TfrmFAType::WndProc(const TMessageEvent& message)
{
    TfrmMasterRecord::WndProc(message);
    if (message.Msg != NewFiscalTypeMessage || int(message.LParam) <= 0)
        return;
    // The fiscal type saved in its card becomes this type's.
    RunGuarded([&] {
        TdmFixAssetType* dm = dmFixAssetType();
        // The lookup is read again before the key is set, so that the list can contain the new
        // fiscal type when the combo looks it up.
        dm->ReopenLookup();
        TIBDataSet* d = dm->tblFAType();
        TField* fiscal = d->FieldByName(QStringLiteral("AFISTYPEID"));
        // Setting the same key again would put a browsed record into edit state for no change.
        // With 7 in the field, an answer of 7 ends here, while 12 goes on to be written.
        if (!fiscal->IsNull() && fiscal->AsInteger() == int(message.LParam))
            return;
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        fiscal->SetAsInteger(int(message.LParam));
    });
}

// ---- the fiscal fixed-asset type

TfrmFisFAType::TfrmFisFAType(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                             int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID), FMethods(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmFisFAType"));
    SetCaption(QStringLiteral("Fiscal Fixed Asset Type"));
}

TfrmFisFAType::~TfrmFisFAType() = default;

// As in the other card, the unchecked cast depends on CreateModule returning this type.
TdmFisFAType* TfrmFisFAType::dmFisFAType() const
{
    return static_cast<TdmFisFAType*>(Module());
}

TMasterRecordDM* TfrmFisFAType::CreateModule()
{
    // Here the module receives the owner's handle and message, so it can post the key after a
    // save.
    return new TdmFisFAType(this, 0, RecordID(), UserID(), OwnerHandle(), OwnerMessage(), nullptr, Database());
}

void TfrmFisFAType::BuildControls()
{
    TdmFisFAType* dm = dmFisFAType();
    AddLabel(QStringLiteral("lblFisType"), QStringLiteral("Fiscal Fixed Asset Type"), 16, 16, 160);
    edtFisType = AddEdit(QStringLiteral("edtFisType"), QStringLiteral("FAFISDESC"), 180, 16, 240);
    AddLabel(QStringLiteral("lblDepMethod"), QStringLiteral("Fiscal Depreciation Method"), 16, 46, 160);
    // The methods come from a table of the module, and the data source must be connected to it
    // before the combo shows its list.
    FMethods->SetDataSet(dm->tblDeprMethod());
    cboDepMethod = new TDBLookupComboBox(tabGeneral);
    cboDepMethod->setObjectName(QStringLiteral("cboDepMethod"));
    cboDepMethod->setGeometry(180, 46, 240, 22);
    cboDepMethod->SetDataSource(DataSource());
    cboDepMethod->SetDataField(QStringLiteral("DEPRMETHOD"));
    cboDepMethod->SetListSource(FMethods.get());
    cboDepMethod->SetKeyField(QStringLiteral("DeprMethod"));
    cboDepMethod->SetListField(QStringLiteral("MethodName"));
    cboDepMethod->setMaxVisibleItems(8);
    // The opened list is at least 250 wide, a little more than the 240 of the box itself.
    cboDepMethod->view()->setMinimumWidth(250);
    AddLabel(QStringLiteral("lblEstLife"), QStringLiteral("Fiscal Estimated Life"), 16, 76, 160);
    edtEstLife = AddEdit(QStringLiteral("edtEstLife"), QStringLiteral("FISESTLIFE"), 180, 76, 80);
    AddLabel(QStringLiteral("lblYears"), FixedAssetTypeFormText::YEARS.Text(), 266, 76, 60);
    AddLabel(QStringLiteral("lblRate"), QStringLiteral("Fiscal Depreciation Rate"), 16, 106, 160);
    edtRate = AddEdit(QStringLiteral("edtRate"), QStringLiteral("FISRATE"), 180, 106, 80);
    // The rate is displayed from FISRATE but cannot be typed over in this card.
    edtRate->setEnabled(false);
    AddLabel(QStringLiteral("lblPercent"), QStringLiteral("%"), 266, 106, 20);

    dm->OnFocusFisType = [this](QObject*) { FocusControl(edtFisType); };
    dm->OnFocusDepMethod = [this](QObject*) { FocusControl(cboDepMethod); };
    dm->OnFocusEstLife = [this](QObject*) { FocusControl(edtEstLife); };
    dm->OnFocusRate = [this](QObject*) { FocusControl(edtRate); };
    dm->OnSetDepMethod = [](QObject*, int) {};
}

QString TfrmFisFAType::NewCaption() const
{
    return STR_NEW_FISCAL.Text();
}

// Follows the same rule as the asset type's caption, with ASSETFISTYPE as the key that must be
// present on an inserted record.
QString TfrmFisFAType::CaptionText() const
{
    const TIBDataSet* d = dmFisFAType() ? dmFisFAType()->tblFisFAType() : nullptr;
    if (!d || !d->Active())
        return NewCaption();
    const QString name = d->FieldByName(QStringLiteral("FAFISDESC"))->AsString();
    if (name.isEmpty() || (d->State() == TDataSetState::dsInsert && d->FieldByName(QStringLiteral("ASSETFISTYPE"))->IsNull()))
        return NewCaption();
    return STR_FISCAL.Text() + name;
}

QWidget* TfrmFisFAType::FirstControl() const
{
    return edtFisType;
}

void TfrmFisFAType::NotifyOwnerOnClose(bool savedByOK)
{
    // The module tells the saved key itself.
    if (!savedByOK)
        PostCancelToOwner();
}

// The registry's parameters are shared, so they are cleared first and then filled before ShowPage;
// clearing later would wipe the caller's handle and message. Without a registry nothing opens and
// the caller gets no answer.
void ShowNewRecordPage(const QString& page, HWND caller, unsigned message)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    // An ID of -1 asks the page for a new record instead of an existing one.
    registry->SetIDText(QStringLiteral("-1"));
    registry->Params().CallerHandle = caller;
    registry->Params().CallerMessage = int(message);
    registry->ShowPage(page);
}

// ---- registration

void RegisterFixedAssetForms()
{
    // The asset card and the list forms register through their own functions, so this one call
    // covers all the fixed-asset windows.
    RegisterFixedAssetCard();
    RegisterFixedAssetListForms();
    RegisterPageForm(QStringLiteral("TfrmFAType"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Database, user and caller are read when the page creates the form, not at registration,
        // so each opening uses the values current at that moment. The caller's handle and message
        // are those ShowNewRecordPage put into the parameters.
        return CreateForm<TfrmFAType>(nullptr, GetIBDatabase(), page.Params().CallerHandle, page.Params().CallerMessage,
                                      page.RecordID(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmFisFAType"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmFisFAType>(nullptr, GetIBDatabase(), page.Params().CallerHandle, page.Params().CallerMessage,
                                         page.RecordID(), GetCurrentUserID());
    });
}
