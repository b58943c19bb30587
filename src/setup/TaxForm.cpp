#include "setup/TaxForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "setup/TaxDM.h"
#include "vcl/DBCtrls.h"

#include "core/UserPrivilage.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

namespace TaxFormText {
constinit TResString NAME_HINT{"TAX_NAME_HINT", "Tax Name  (example: PST - Ontario)"};
constinit TResString RATE_HINT{"TAX_RATE_HINT", "Tax Rate %  (example: 10)"};
constinit TResString CODE_HINT{"TAX_CODE_HINT", "Tax Code prints on invoice detail lines"};
constinit TResString DESCRIPTION_HINT{"TAX_DESCRIPTION_HINT", "Tax Description prints on invoice footer  (example: PST)"};

// The message tables translate these texts.
const TResStringGroup TaxFormTexts{&NAME_HINT, &RATE_HINT, &CODE_HINT, &DESCRIPTION_HINT};
} // namespace TaxFormText

namespace {

const char* const kTaxNewGLAccount = "<New GL Account>";

// An account list that offers "<New GL Account>" while it is dropped down, to a user who may
// create accounts.
class TTaxAccountLookup : public TDBLookupComboBox {
public:
    using TDBLookupComboBox::TDBLookupComboBox;
    QVariant KeyBeforePopup;

protected:
    void showPopup() override
    {
        KeyBeforePopup = KeyValue();
        const TUserPrivilage* rights = GetUserPrivilage();
        if ((!rights || rights->COAC) && findText(QString::fromLatin1(kTaxNewGLAccount)) < 0)
            addItem(QString::fromLatin1(kTaxNewGLAccount), QVariant());
        TDBLookupComboBox::showPopup();
    }
    void hidePopup() override
    {
        TDBLookupComboBox::hidePopup();
        // Taken out once the choice has been handled, unless the list has been dropped down
        // again meanwhile (a second click on the box): then it stays in the open list.
        QTimer::singleShot(0, this, [this] {
            if (view()->isVisible())
                return;
            const int at = findText(QString::fromLatin1(kTaxNewGLAccount));
            if (at >= 0 && currentIndex() != at)
                removeItem(at);
        });
    }
};

} // namespace

TfrmTax::TfrmTax(QWidget* owner, TIBDatabase* database, int recordID, HWND ownerHandle, int ownerMessage, int userID)
    : TfrmMasterRecord(owner, database, ownerHandle, ownerMessage, recordID, userID),
      FAccounts(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmTax"));
    SetCaption(QStringLiteral("Tax"));
    SetHelpContext(29500);
}

TfrmTax::~TfrmTax() = default;

TdmTax* TfrmTax::dmTax() const
{
    return static_cast<TdmTax*>(Module());
}

TMasterRecordDM* TfrmTax::CreateModule()
{
    return new TdmTax(this, Database(), nullptr, RecordID(), 0, UserID());
}

void TfrmTax::BuildControls()
{
    FAccounts->SetDataSet(dmTax()->tblGLAccnt());
    // The captions take the room of the longest, the account captions in Indonesian.
    AddLabel(QStringLiteral("lblTaxName"), QStringLiteral("Name"), 16, 12, 134);
    TaxName = AddEdit(QStringLiteral("TaxName"), QStringLiteral("TAXNAME"), 152, 12, 220);
    TaxName->setToolTip(TaxFormText::NAME_HINT.Text());
    AddLabel(QStringLiteral("lblRate"), QStringLiteral("Rate %"), 16, 40, 134);
    Rate = AddEdit(QStringLiteral("Rate"), QStringLiteral("RATE"), 152, 40, 80);
    Rate->setToolTip(TaxFormText::RATE_HINT.Text());
    AddLabel(QStringLiteral("lblTaxCode"), QStringLiteral("Code"), 16, 68, 134);
    TaxCode = AddEdit(QStringLiteral("TaxCode"), QStringLiteral("TAXCODE"), 152, 68, 30);
    TaxCode->setMaxLength(1);
    TaxCode->setToolTip(TaxFormText::CODE_HINT.Text());
    AddLabel(QStringLiteral("lblTaxDescription"), QStringLiteral("Description"), 16, 96, 134);
    TaxDescription = AddEdit(QStringLiteral("TaxDescription"), QStringLiteral("TAXDESCRIPTION"), 152, 96, 220);
    TaxDescription->setToolTip(TaxFormText::DESCRIPTION_HINT.Text());
    const auto combo = [this](const QString& name, const QString& field, int y) {
        auto* c = new TTaxAccountLookup(tabGeneral);
        c->setObjectName(name);
        c->setGeometry(248, y, 200, 22);
        c->SetDataSource(DataSource());
        c->SetDataField(field);
        c->SetListSource(FAccounts.get());
        c->SetKeyField(QStringLiteral("GLACCOUNT"));
        c->SetListField(QStringLiteral("ACCOUNTNAME"));
        return c;
    };
    AddLabel(QStringLiteral("lblTaxGLAccount"), QStringLiteral("Sales Tax Account"), 16, 124, 134);
    TaxGLAccount = AddEdit(QStringLiteral("TaxGLAccount"), QStringLiteral("TAXGLACCOUNT"), 152, 124, 90);
    cboTaxGLAccount = combo(QStringLiteral("cboTaxGLAccount"), QStringLiteral("TAXGLACCOUNT"), 124);
    AddLabel(QStringLiteral("lblPTaxGLAccount"), QStringLiteral("Purchase Tax Acc"), 16, 152, 134);
    PTAXGLACCOUNT = AddEdit(QStringLiteral("PTAXGLACCOUNT"), QStringLiteral("PTAXGLACCOUNT"), 152, 152, 90);
    cboPTaxGLAccount = combo(QStringLiteral("cboPTaxGLAccount"), QStringLiteral("PTAXGLACCOUNT"), 152);

    for (TDBLookupComboBox* c : {cboTaxGLAccount, cboPTaxGLAccount})
        connect(c, &QComboBox::activated, this, [this, c](int index) {
            if (c->itemText(index) == QLatin1String(kTaxNewGLAccount))
                RunGuarded([this, c] { NewAccountPicked(c); });
        });

    dmTax()->OnSetMsgHandle = [this](QObject*, int key) {
        if (OwnerHandle() > 0 && OwnerMessage() > 0)
            PostMessage(OwnerHandle(), unsigned(OwnerMessage()), 0, key);
    };
    dmTax()->OnFocuseditTax = [this](QObject*) { FocusControl(TaxCode); };
    dmTax()->OnFocusedCtrl = [this](QObject*, int ctrl) {
        QWidget* controls[] = {TaxName, TaxCode, TaxDescription, TaxGLAccount, PTAXGLACCOUNT, Rate};
        if (ctrl >= 1 && ctrl <= 6)
            FocusControl(controls[ctrl - 1]);
    };
}

void TfrmTax::NewAccountPicked(TDBLookupComboBox* combo)
{
    const bool sales = combo == cboTaxGLAccount;
    FKeyBeforePick[sales ? 0 : 1] = static_cast<TTaxAccountLookup*>(combo)->KeyBeforePopup;
    const int at = combo->findText(QString::fromLatin1(kTaxNewGLAccount));
    if (at >= 0)
        combo->removeItem(at);
    QString& buffer = sales ? NewSalesAccount : NewPurchaseAccount;
    buffer.clear();
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    registry->Params().ResultBuffer = &buffer;
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = sales ? 1025 : 2051;
    registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
}

void TfrmTax::WndProc(const TMessageEvent& message)
{
    TfrmMasterRecord::WndProc(message);
    if (message.Msg != 1025 && message.Msg != 2051)
        return;
    const bool sales = message.Msg == 1025;
    const QString account = (sales ? NewSalesAccount : NewPurchaseAccount).trimmed();
    const QVariant before = FKeyBeforePick[sales ? 0 : 1];
    RunGuarded([&] {
        if (!dmTax()->DataSet()->Active())
            return;
        dmTax()->OpenAccounts();
        if (!dmTax()->Editing())
            dmTax()->DataSet()->Edit();
        TField* f = dmTax()->DataSet()->FieldByName(sales ? QStringLiteral("TAXGLACCOUNT") : QStringLiteral("PTAXGLACCOUNT"));
        // the account the card made; cancelled, the account chosen before
        if (!account.isEmpty())
            f->SetAsString(account);
        else if (before.isValid() && !before.isNull())
            f->SetValue(before);
    });
}

QString TfrmTax::NewCaption() const
{
    return ProjectResourceString::STR_NEWTAX.Text();
}

QWidget* TfrmTax::FirstControl() const
{
    return TaxName;
}

void TfrmTax::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Delete in an account combo clears the account.
    if (key == Qt::Key_Delete) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == cboTaxGLAccount || focused == cboPTaxGLAccount) {
            TField* f = static_cast<TDBLookupComboBox*>(focused)->Field();
            if (f && dmTax()->DataSet()->Active()) {
                if (!dmTax()->Editing())
                    dmTax()->DataSet()->Edit();
                f->Clear();
            }
            key = 0;
            return;
        }
    }
    TfrmMasterRecord::FormKeyDown(sender, key, shift);
}

void TfrmTax::NotifyOwnerOnClose(bool /*savedByOK*/)
{
    if (OwnTransactionActive())
        PostCancelToOwner();
}
