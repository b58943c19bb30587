#include "setup/PersonListForm.h"
#include "rtl/Format.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "reports/framework/ReportConst.h"
#include "setup/PersonDM.h"
#include "ui/NvDBGrid.h"
#include "ui/NvListForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "data/DataSource.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include "vcl/IconTheme.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace PersonListText {
constinit TResString FIND{"PERSONLIST_FIND", "Find:"};
constinit TResString EXPORT_TAX{"PERSONLIST_EXPORT_TAX", "Export Tax"};
constinit TResString EXPORT_TAX_HINT{"PERSONLIST_EXPORT_TAX_HINT", "Export the tax counterparts of the list"};

constinit TResString EXPORTED{"PERSONLIST_EXPORTED", "The tax counterparts have been exported to %s"};

// The message tables translate these texts.
const TResStringGroup PersonListFormTexts{&FIND, &EXPORT_TAX, &EXPORT_TAX_HINT, &EXPORTED};
} // namespace PersonListText

namespace {

// The sort items of the two lists and the printed list's orders; the grid's own titles and
// orders are set in FormCreate.
const TListColumn customerColumns[] = {
    {"PERSONNO", "Customer No.", 90, "PERSONNO", "PERSONNO Desc", "CUSTOMER.PERSONNO", "CUSTOMER.PERSONNO Desc",
     "Customer No.", "mnuSortCustomerNo"},
    {"NAME", "Name", 200, "NAME", "NAME Desc", "CUSTOMER.NAME", "CUSTOMER.NAME Desc", "Name", "mnuSortName"},
    {"PHONE", "Phone", 100, "PHONE", "PHONE Desc", "CUSTOMER.PHONE", "CUSTOMER.PHONE Desc", "Phone", "mnuSortPhone"},
    {"CONTACT", "Contact", 120, "CONTACT", "CONTACT Desc", "CUSTOMER.CONTACT", "CUSTOMER.CONTACT Desc", "Contact",
     "mnuSortContact"},
    {"BalanceTot", "Balance", 150, "Bal, BalDC", "Bal Desc , BalDC Desc",
     "GET_CUSTOMERPERSONBALANCE.AMOUNT,GET_CUSTOMERPERSONBALANCE.AMOUNTDC",
     "GET_CUSTOMERPERSONBALANCE.AMOUNT Desc,GET_CUSTOMERPERSONBALANCE.AMOUNTDC Desc", "Balance", "mnuSortBalance"},
    {"CURRENCYNAME", "Currency", 80, "CurrencyName, PersonNo", "CurrencyName Desc, PersonNo Desc",
     "CUSTOMER_CURRENCYID.CurrencyName,CUSTOMER.PersonNo", "CUSTOMER_CURRENCYID.CurrencyName Desc,CUSTOMER.PersonNo Desc",
     "Currency", "Currency1"},
};
const TListColumn vendorColumns[] = {
    {"PERSONNO", "Vendor No.", 90, "PersonNo", "PersonNo Desc", "VENDOR.PersonNo", "VENDOR.PersonNo Desc", "Vendor No.",
     "popVendorNo"},
    {"NAME", "Name", 200, "Name", "Name Desc", "VENDOR.Name", "VENDOR.Name Desc", "Name", "popName"},
    {"PHONE", "Phone", 100, "Phone", "Phone Desc", "VENDOR.Phone", "VENDOR.Phone Desc", "Phone", "popPhone"},
    {"CONTACT", "Contact", 120, "Contact", "Contact Desc", "VENDOR.Contact", "VENDOR.Contact Desc", "Contact", "popContact"},
    {"BalanceTot", "Balance", 150, "Bal, BalDC", "Bal Desc, BalDC Desc",
     "GET_VENDORPERSONBALANCE.AMOUNT, GET_VENDORPERSONBALANCE.AMOUNTDC",
     "GET_VENDORPERSONBALANCE.AMOUNT Desc, GET_VENDORPERSONBALANCE.AMOUNTDC Desc", "Balance", "popBalance"},
    {"CURRENCYNAME", "Currency", 80, "CurrencyName, PersonNo", "CurrencyName Desc, PersonNo Desc",
     "VENDOR_CURRENCYID.CurrencyName, VENDOR.PersonNo", "VENDOR_CURRENCYID.CurrencyName Desc, VENDOR.PersonNo Desc",
     "Currency", "Currency1"},
};

TMasterListKind PersonListKind(bool customers)
{
    TMasterListKind kind{customers ? QStringLiteral("frmCustomers") : QStringLiteral("frmVendors"),
            customers ? QStringLiteral("Customers") : QStringLiteral("Vendors"),
            customers ? QStringLiteral("TShowPage_Customer") : QStringLiteral("TShowPage_Vendor"),
            {},
            [customers](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                if (customers)
                    return new TdmCustomer(owner, db, nullptr, -2, userID);
                return new TdmVendor(owner, db, nullptr, -2, userID);
            }};
    // Other users' changes mark the list stale until it is refreshed.
    kind.MarkStale = true;
    // "Import From File" on the import wizard's customers or vendors, beside the tax export,
    // under the right to create them.
    kind.ImportKind = customers ? 0 : 1;
    kind.ImportRight = customers ? "CUSTOMERC" : "VENDORC";
    kind.ImportButton = 2;
    // The grid's columns and "Sort by" items; the titles in the language shown are set in FormCreate.
    kind.ListColumns = customers ? customerColumns : vendorColumns;
    kind.ListColumnCount = 6;
    return kind;
}

} // namespace

TfrmPersonList::TfrmPersonList(QWidget* owner, bool customers, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, PersonListKind(customers), database, userID), FCustomers(customers)
{
    AskExportFile = [this] {
        return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("LawanTransaksi.csv"),
                                            QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    };
    popEmail = PopupMenu->addAction(QStringLiteral("E-mail"));
    popEmail->setObjectName(QStringLiteral("popEmail"));
    connect(popEmail, &QAction::triggered, this, [this] { RunGuarded([this] { popEmailClick(); }); });
    History1 = PopupMenu->addAction(QStringLiteral("History"));
    History1->setObjectName(QStringLiteral("History1"));
    connect(History1, &QAction::triggered, this, [this] { RunGuarded([this] { History1Click(); }); });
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
    using namespace ProjectResourceString;
    const QString number = FCustomers ? STR_CUSTNO.Text() : STR_VENDNO.Text();
    // The titles in the language shown, the orders and sort items of the column table.
    const QString titles[] = {number, ReportConst::STR_NAME.Text(), ReportConst::Str_Phone.Text(),
                              ReportConst::Str_Contact.Text(), STR_BALANCE.Text(), STR_CURRENCY.Text()};
    for (int i = 0; i < 6 && i < DBGrid->Columns().Count(); ++i) {
        TColumn* column = DBGrid->Columns().Items(i);
        column->Title().SetCaption(titles[i]);
        // The balance, an amount with its other-currency part, reads from the right.
        if (column->FieldName() == QLatin1String("BalanceTot"))
            column->SetAlignment(TAlignment::taRightJustify);
    }
    if (TDataSource* source = DBGrid->DataSource())
        source->OnDataChange = [this](TDataSource*, TField*) { UpdateEmailItem(); };
    UpdateEmailItem();
    lblFind->setText(PersonListText::FIND.Text());
    edtFindCode->setPlaceholderText(number);
    edtFindDesc->setPlaceholderText(ReportConst::STR_NAME.Text());
    // The tips name what the boxes search, a customer's or a vendor's number and name.
    edtFindCode->setToolTip(number);
    edtFindDesc->setToolTip(ReportConst::STR_NAME.Text());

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
    cboStatus->addItem(STR_Active.Text(), 0);
    cboStatus->addItem(STR_Suspended.Text(), 1);
    cboStatus->addItem(STR_ALL.Text(), 2);
    cboCurrency = addBox("cboCurrency", STR_CURRENCY.Text());
    FillLookup(cboCurrency, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY order by CURRENCYNAME"));
    if (FCustomers) {
        cboCustomerType = addBox("cboCustomerType", ReportConst::STR_CUSTTYPE.Text());
        FillLookup(cboCustomerType, QStringLiteral("select CUSTOMERTYPEID, TYPENAME from CUSTTYPE order by TYPENAME"));
    }
    static_cast<QBoxLayout*>(layout)->addStretch(1);

    btnReserved1->setText(PersonListText::EXPORT_TAX.Text());
    btnReserved1->setToolTip(PersonListText::EXPORT_TAX_HINT.Text());
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-export"), QStyle::SP_DialogSaveButton));
    // With a picture it sizes itself to its caption, as the buttons with a picture do.
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    btnReserved1->setVisible(true);
    btnExportTax = btnReserved1;
    connect(btnExportTax, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnExportTaxClick(); }); });
}

void TfrmPersonList::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    // By number, and the caption tells the default filter (active partners only) is on.
    if (DBGrid->SortedColumn() != 0) {
        DBGrid->SetTagSort(0);
        SortByField(QStringLiteral("PERSONNO"));
    }
    if (!SortItems().isEmpty())
        SortItems().first()->setChecked(true);
    ApplyFilter();
    FitToTitles();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmPersonList::btnDeleteClick()
{
    // The person module checks the right to delete and the person's documents.
    dmPerson()->DeletePerson();
}

void TfrmPersonList::FillLookup(QComboBox* box, const QString& select)
{
    box->addItem(ProjectResourceString::STR_ALL.Text(), -1);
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

void TfrmPersonList::btnPrintClick()
{
    // The list's report with the list's status, currency and (customers) type filters.
    const QString alias = FCustomers ? QStringLiteral("CUSTOMER") : QStringLiteral("VENDOR");
    TShowPage_Report page(FCustomers ? QStringLiteral("TNvxReportListCustomer") : QStringLiteral("TNvxReportListVendor"));
    page.SetParamDate1(Date());
    const int status = cboStatus->currentData().toInt();
    if (status != 2)
        page.AddFilter(QStringLiteral("%1.SUSPENDED#=#%2").arg(alias).arg(status));
    const auto quoted = [](QString text) { return text.replace(u'\'', QStringLiteral("''")); };
    if (cboCurrency->currentData().toInt() > 0)
        page.AddFilter(QStringLiteral("%1_CURRENCYID.CURRENCYNAME#in#('%2')").arg(alias, quoted(cboCurrency->currentText())));
    if (cboCustomerType && cboCustomerType->currentData().toInt() > 0)
        page.AddFilter(QStringLiteral("CUSTOMER_CUSTOMERTYPEID.TYPENAME#in#('%1')").arg(quoted(cboCustomerType->currentText())));
    // The printed list follows the grid's order.
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

void TfrmPersonList::UpdateEmailItem()
{
    popEmail->setEnabled(!CurrentText(QStringLiteral("EMAIL")).trimmed().isEmpty());
}

void TfrmPersonList::popEmailClick()
{
    MailTo(CurrentText(QStringLiteral("EMAIL")).trimmed());
}

void TfrmPersonList::History1Click()
{
    const int person = CurrentInt(QStringLiteral("ID"));
    if (person <= 0)
        return;
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The account history of the partner: every account, the partner's postings only.
    registry->ClearParams();
    registry->SetIDText(QString());
    registry->Params().Int1 = person;
    registry->ShowPage(QStringLiteral("TShowPage_GLHistory"));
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
    MessageDlg(Format(PersonListText::EXPORTED.Text(), {file}), TMsgDlgType::mtInformation,
               mbOK);
}
