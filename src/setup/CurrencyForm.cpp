/*
 * Shows one currency on a card and connects its controls to a TdmCurrency, which holds the data
 * and the checks. CreateModule supplies the module, and BuildControls then binds the edits to its
 * fields and the rate-type list to its memory table, so the module has to exist first. Errors and
 * questions come back through callbacks: the module names a control to focus or asks for a yes,
 * and the card answers.
 */
#include "setup/CurrencyForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "setup/CurrencyDM.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QAbstractItemView>

namespace CurrencyFormText {
constinit TResString NEW_CAPTION{"CURRENCY_NEW_CAPTION", "New Currency"};
constinit TResString RATE_HINT{"CURRENCY_RATE_HINT", "Factor by which to multiply foreign amount"};

// The message tables translate these texts.
const TResStringGroup CurrencyFormTexts{&NEW_CAPTION, &RATE_HINT};
} // namespace CurrencyFormText

TfrmCurrency::TfrmCurrency(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                           int userID, TIBTransaction* transaction)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID), FTransaction(transaction),
      FRateTypes(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmCurrency"));
    SetCaption(QStringLiteral("Currency"));
    SetHelpContext(28500);
}

TfrmCurrency::~TfrmCurrency() = default;

// The cast holds because CreateModule makes nothing but a TdmCurrency.
TdmCurrency* TfrmCurrency::dmCurrency() const
{
    return static_cast<TdmCurrency*>(Module());
}

TMasterRecordDM* TfrmCurrency::CreateModule()
{
    // The caller's transaction is passed on, and open mode 0 makes the module work on a single
    // record.
    return new TdmCurrency(this, Database(), FTransaction, OwnerHandle(), OwnerMessage(), RecordID(), 0, UserID());
}

void TfrmCurrency::BuildControls()
{
    // The list behind the combo is the module's two-row table, which the module refills as name or
    // rate changes.
    FRateTypes->SetDataSet(dmCurrency()->tblExchangeRate());
    AddLabel(QStringLiteral("lblName"), QStringLiteral("Name"), 16, 16);
    editCurrencyName = AddEdit(QStringLiteral("editCurrencyName"), QStringLiteral("CURRENCYNAME"), 130, 16, 200);
    AddLabel(QStringLiteral("lblExchangeRate"), QStringLiteral("Exchange Rate"), 16, 46);
    editExchangeRate = AddEdit(QStringLiteral("editExchangeRate"), QStringLiteral("EXCHANGERATE"), 130, 46, 90);
    editExchangeRate->setToolTip(CurrencyFormText::RATE_HINT.Text());
    cboExchangeRateType = new TDBLookupComboBox(tabGeneral);
    cboExchangeRateType->setObjectName(QStringLiteral("cboExchangeRateType"));
    cboExchangeRateType->setGeometry(226, 46, 220, 22);
    cboExchangeRateType->SetDataSource(DataSource());
    // The combo stores the Id, 0 or 1, in the record and shows the matching sentence.
    cboExchangeRateType->SetDataField(QStringLiteral("EXCHANGERATETYPE"));
    cboExchangeRateType->SetListSource(FRateTypes.get());
    cboExchangeRateType->SetKeyField(QStringLiteral("Id"));
    cboExchangeRateType->SetListField(QStringLiteral("Name"));
    cboExchangeRateType->view()->setMinimumWidth(220);
    AddLabel(QStringLiteral("lblCountryName"), QStringLiteral("Country Name"), 16, 76);
    editCountryName = AddEdit(QStringLiteral("editCountryName"), QStringLiteral("COUNTRYNAME"), 130, 76, 300);
    AddLabel(QStringLiteral("lblSymbol"), QStringLiteral("Symbol"), 16, 106);
    editCurrencySymbol = AddEdit(QStringLiteral("editCurrencySymbol"), QStringLiteral("CURRENCYSYMBOL"), 130, 106, 90);

    dmCurrency()->OnFocusedCtrl = [this](QObject*, int ctrl) {
        // The module uses 1 for the name and 2 for the rate; any other number also lands on the
        // rate.
        FocusControl(ctrl == 1 ? editCurrencyName : editExchangeRate);
    };
    // Closing the dialog without Yes counts as a no.
    const auto confirm = [](QObject*, const QString& message, bool& yes) {
        yes = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    dmCurrency()->OnConfirm_SetAsDefault = confirm;
    dmCurrency()->OnConfirm_CreateDefAccnt = confirm;
}

QString TfrmCurrency::NewCaption() const
{
    return CurrencyFormText::NEW_CAPTION.Text();
}

QWidget* TfrmCurrency::FirstControl() const
{
    return editCurrencyName;
}

// The work is undone before the owner hears of the cancel, so the owner does not react while
// changes are pending. The handle is cleared before Close, which leaves no owner window to notify
// a second time.
void TfrmCurrency::btnCancelClick()
{
    RollbackOwn();
    PostCancelToOwner();
    SetOwnerHandle(0, 0);
    Close();
}
