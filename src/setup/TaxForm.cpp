#include "setup/TaxForm.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "setup/TaxDM.h"
#include "vcl/DBCtrls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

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
    AddLabel(QStringLiteral("lblTaxName"), QStringLiteral("Name"), 16, 12);
    TaxName = AddEdit(QStringLiteral("TaxName"), QStringLiteral("TAXNAME"), 130, 12, 220);
    TaxName->setToolTip(QStringLiteral("Tax Name  (example: PST - Ontario)"));
    AddLabel(QStringLiteral("lblRate"), QStringLiteral("Rate %"), 16, 40);
    Rate = AddEdit(QStringLiteral("Rate"), QStringLiteral("RATE"), 130, 40, 80);
    Rate->setToolTip(QStringLiteral("Tax Rate %  (example: 10)"));
    AddLabel(QStringLiteral("lblTaxCode"), QStringLiteral("Code"), 16, 68);
    TaxCode = AddEdit(QStringLiteral("TaxCode"), QStringLiteral("TAXCODE"), 130, 68, 30);
    TaxCode->setMaxLength(1);
    TaxCode->setToolTip(QStringLiteral("Tax Code prints on invoice detail lines"));
    AddLabel(QStringLiteral("lblTaxDescription"), QStringLiteral("Description"), 16, 96);
    TaxDescription = AddEdit(QStringLiteral("TaxDescription"), QStringLiteral("TAXDESCRIPTION"), 130, 96, 220);
    TaxDescription->setToolTip(QStringLiteral("Tax Description prints on invoice footer  (example: PST)"));
    const auto combo = [this](const QString& name, const QString& field, int y) {
        auto* c = new TDBLookupComboBox(tabGeneral);
        c->setObjectName(name);
        c->setGeometry(236, y, 210, 22);
        c->SetDataSource(DataSource());
        c->SetDataField(field);
        c->SetListSource(FAccounts.get());
        c->SetKeyField(QStringLiteral("GLACCOUNT"));
        c->SetListField(QStringLiteral("ACCOUNTNAME"));
        return c;
    };
    AddLabel(QStringLiteral("lblTaxGLAccount"), QStringLiteral("Sales Tax Account"), 16, 124);
    TaxGLAccount = AddEdit(QStringLiteral("TaxGLAccount"), QStringLiteral("TAXGLACCOUNT"), 130, 124, 100);
    cboTaxGLAccount = combo(QStringLiteral("cboTaxGLAccount"), QStringLiteral("TAXGLACCOUNT"), 124);
    AddLabel(QStringLiteral("lblPTaxGLAccount"), QStringLiteral("Purchase Tax Acc"), 16, 152);
    PTAXGLACCOUNT = AddEdit(QStringLiteral("PTAXGLACCOUNT"), QStringLiteral("PTAXGLACCOUNT"), 130, 152, 100);
    cboPTaxGLAccount = combo(QStringLiteral("cboPTaxGLAccount"), QStringLiteral("PTAXGLACCOUNT"), 152);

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
