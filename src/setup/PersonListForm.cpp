#include "setup/PersonListForm.h"

#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "setup/PersonDM.h"
#include "ui/NvDBGrid.h"
#include "ui/NvListForm.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include "vcl/IconTheme.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

TMasterListKind PersonListKind(bool customers)
{
    return {customers ? QStringLiteral("frmCustomers") : QStringLiteral("frmVendors"),
            customers ? QStringLiteral("Customers") : QStringLiteral("Vendors"),
            customers ? QStringLiteral("TShowPage_Customer") : QStringLiteral("TShowPage_Vendor"),
            {},
            [customers](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                if (customers)
                    return new TdmCustomer(owner, db, nullptr, -2, userID);
                return new TdmVendor(owner, db, nullptr, -2, userID);
            }};
}

} // namespace

TfrmPersonList::TfrmPersonList(QWidget* owner, bool customers, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, PersonListKind(customers), database, userID), FCustomers(customers)
{
    AskExportFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("LawanTransaksi.csv"),
                                            QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    };
}

TdmPerson* TfrmPersonList::dmPerson() const
{
    return static_cast<TdmPerson*>(Module());
}

void TfrmPersonList::FormCreate(QObject* sender)
{
    TdmPerson* dm = dmPerson();
    // The grid writes the order line (line 2 of the select); the module keeps it.
    dm->OnDoTitleClick = [](QObject*, TSortType) {};
    dm->OnSetFormCaption = [this](QObject*, const QString& caption) { SetCaption(caption); };
    dm->OnSetFilterMenu = [this](QObject*, bool filtered) { btnFilter->setChecked(filtered); };
    TfrmMasterRecordList::FormCreate(sender);
    btnFilter->setCheckable(true);
    DBGrid->SetDataSetOrderIdx(2);
    struct TCol {
        const char* field;
        QString title;
        const char* order;
    };
    const TCol columns[] = {
        {"PERSONNO", FCustomers ? QStringLiteral("Customer No.") : QStringLiteral("Vendor No."), "PERSONNO"},
        {"NAME", QStringLiteral("Name"), "NAME"},
        {"PHONE", QStringLiteral("Phone"), "PHONE"},
        {"CONTACT", QStringLiteral("Contact"), "CONTACT"},
        {"BalanceTot", QStringLiteral("Balance"), "BAL"},
        {"CURRENCYNAME", QStringLiteral("Currency"), "CURRENCYNAME"},
    };
    for (const TCol& c : columns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(c.title);
        column->SetOrderSQLAsc(QLatin1String(c.order));
        column->SetOrderSQLDesc(QLatin1String(c.order) + QStringLiteral(" DESC"));
    }
    lblFind->setText(QStringLiteral("Find:"));
    edtFindCode->setPlaceholderText(FCustomers ? QStringLiteral("Customer No.") : QStringLiteral("Vendor No."));
    edtFindDesc->setPlaceholderText(QStringLiteral("Name"));

    QWidget* content = FilterBox->widget();
    QLayout* layout = content->layout();
    const auto addBox = [&](const char* name, const QString& caption) {
        layout->addWidget(new QLabel(caption, content));
        auto* box = new QComboBox(content);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        connect(box, qOverload<int>(&QComboBox::activated), this, [this](int) { RunGuarded([this] { ApplyFilter(); }); });
        return box;
    };
    cboStatus = addBox("cboStatus", QStringLiteral("Status"));
    cboStatus->addItem(QStringLiteral("Active"), 0);
    cboStatus->addItem(QStringLiteral("Suspended"), 1);
    cboStatus->addItem(QStringLiteral("All"), 2);
    cboCurrency = addBox("cboCurrency", QStringLiteral("Currency"));
    FillLookup(cboCurrency, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY order by CURRENCYNAME"));
    if (FCustomers) {
        cboCustomerType = addBox("cboCustomerType", QStringLiteral("Customer Type"));
        FillLookup(cboCustomerType, QStringLiteral("select CUSTOMERTYPEID, TYPENAME from CUSTTYPE order by TYPENAME"));
    }
    static_cast<QBoxLayout*>(layout)->addStretch(1);

    btnReserved1->setText(QStringLiteral("Export Tax"));
    btnReserved1->setToolTip(QStringLiteral("Export the tax counterparts of the list"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-export"), QStyle::SP_DialogSaveButton));
    btnReserved1->setVisible(true);
    btnExportTax = btnReserved1;
    connect(btnExportTax, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnExportTaxClick(); }); });
    btnReserved2->setVisible(false);
}

void TfrmPersonList::btnDeleteClick()
{
    // The person module checks the right to delete and the person's documents.
    dmPerson()->DeletePerson();
}

void TfrmPersonList::FillLookup(QComboBox* box, const QString& select)
{
    box->addItem(QStringLiteral("All"), -1);
    TIBSQL& q = Module()->SQL();
    q.Close();
    q.SetSQLText(select);
    q.ExecQuery();
    while (!q.Eof()) {
        box->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        q.Next();
    }
    q.Close();
}

void TfrmPersonList::ApplyFilter()
{
    TdmPerson* dm = dmPerson();
    if (cboCustomerType)
        dm->CustomerTypeFilter = cboCustomerType->currentData().toInt();
    dm->SetFilter(cboCurrency->currentData().toInt(), cboStatus->currentData().toInt());
}

void TfrmPersonList::edtFindCodeKeyPress(QChar& key)
{
    FindAsYouType(edtFindCode, QStringLiteral("PERSONNO"), key);
}

void TfrmPersonList::edtFindDescKeyPress(QChar& key)
{
    FindAsYouType(edtFindDesc, QStringLiteral("NAME"), key);
}

void TfrmPersonList::btnExportTaxClick()
{
    const QString file = AskExportFile ? AskExportFile() : QString();
    if (file.isEmpty())
        return;
    dmPerson()->ExportTaxCounterparts(file);
    MessageDlg(QStringLiteral("The tax counterparts have been exported to %1").arg(file), TMsgDlgType::mtInformation,
               mbOK);
}
