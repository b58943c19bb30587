/*
 * Shows the sales returns in a grid with filter controls and passes the commands on to a
 * TdmCreditMemos, which holds the filter and the data. Values travel both ways: ApplyFilter copies
 * the controls into the module and reopens the list, and SetControlsFromModule copies the module's
 * values back after a reset or a refresh. While FSuspended is set, ApplyFilter does nothing, so
 * filling the controls does not read the list. The constructor builds the controls and connects
 * their signals; FormCreate then connects the module and fills the combos, and FormShow sets the
 * first sort.
 */
#include "sales/CreditMemosForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoicesText.h"
#include "sales/CreditMemosDM.h"
#include "sales/ReturnText.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ProjectResourceString;

namespace {
// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn creditMemoColumns[] = {
    {"CMNO", "Return No", 110, "R.InvoiceNo", "R.InvoiceNo Desc", "ARREFUND.INVOICENO", "ARREFUND.INVOICENO DESC",
     "&Sales Return No", "SalesReturnNo1"},
    {"INVOICEDATE", "Date", 85, "R.InvoiceDate, R.InvoiceNo", "R.InvoiceDate Desc, R.InvoiceNo Desc",
     "ARREFUND.INVOICEDATE,ARREFUND.INVOICENO", "ARREFUND.INVOICEDATE DESC,ARREFUND.INVOICENO DESC", "&Date", "Date1"},
    {"NAME", "Customer Name", 180, "P.Name, R.InvoiceNo", "P.Name Desc, R.InvoiceNo Desc",
     "ARREFUND_CUSTOMERID.NAME,ARREFUND.INVOICENO", "ARREFUND_CUSTOMERID.NAME DESC,ARREFUND.INVOICENO DESC",
     "&Customer Name", "CustomerName1"},
    {"INVOICENO", "Invoice No", 110, "I.InvoiceNo, R.InvoiceNo", "I.InvoiceNo Desc, R.InvoiceNo Desc",
     "ARREFUND_ARINVOICEID.INVOICENO,ARREFUND.INVOICENO", "ARREFUND_ARINVOICEID.INVOICENO DESC,ARREFUND.INVOICENO DESC",
     "&Invoice No", "InvoiceNo1"},
    {"INVOICEAMOUNT", "Amount", 110, "R.InvoiceAmount, R.InvoiceNo", "R.InvoiceAmount Desc, R.InvoiceNo Desc",
     "ARREFUND.INVOICEAMOUNT,ARREFUND.INVOICENO", "ARREFUND.INVOICEAMOUNT DESC,ARREFUND.INVOICENO DESC", "&Amount",
     "Amount1"},
    {"DESCRIPTION", "Description", 220, "R.Description, R.InvoiceNo", "R.Description Desc, R.InvoiceNo Desc",
     "ARREFUND.DESCRIPTION,ARREFUND.INVOICENO", "ARREFUND.DESCRIPTION DESC,ARREFUND.INVOICENO DESC", "Description",
     "Description1"},
};
} // namespace

TfrmCreditMemos::TfrmCreditMemos(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), dsARRefund(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmCreditMemos"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(20);
    // The form is the module's parent and so owns it. The module touches the database only when
    // FormCreate connects it.
    FModule = new TdmCreditMemos(this, userID, nullptr, database);
    // Asking for the file name and showing the file are replaceable functions, so the export can
    // run without a dialog. The button is read when the function is called, by which time it
    // exists; its "Ta&x File" becomes the title "Tax File".
    AskTaxFileName = [this] {
        return QFileDialog::getSaveFileName(this, btnTaxFile->text().remove(QLatin1Char('&')),
                                            QDir::home().filePath(QStringLiteral("SalesReturn.csv")),
                                            QStringLiteral("CSV (*.csv);;Text (*.txt)"));
    };
    ShowTaxFile = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };

    cboCustomer = AddFilterCombo("cboCustomer", "Label1", QStringLiteral("&Customer:"));
    cboCurrency = AddFilterCombo("cboCurrency", "Label2", QStringLiteral("C&urrency:"));
    const TDateFilter dates = AddDateFilter(QStringLiteral("Filter by Da&te"), true);
    chkDate = dates.Check;
    pnlDate = dates.Panel;
    edtFromDate = dates.From;
    edtToDate = dates.To;
    btnReset = AddFilterButton("btnReset", QStringLiteral("Re&set"));
    btnTaxFile = AddFilterButton("btnTaxFile", QStringLiteral("Ta&x File"));
    FinishFilterPanel();
    // Each order uses the aliases of the module's statement and ends in R.InvoiceNo, so returns
    // that share a date, customer or amount still come in a settled order.
    SetListColumns(creditMemoColumns);

    // An emptied combo falls back to "<All>"; a choice applies at once.
    for (QComboBox* c : {cboCustomer, cboCurrency})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (index >= 0)
                RunGuarded([this] { ApplyFilter(); });
        });
    // The toggled signal also fires when code changes the box, not just on a click, so
    // SetControlsFromModule has to block it.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { chkDateClick(); }); });
    for (TDateEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            RunGuarded([this] {
                // Only a changed date reads the list again.
                if ((!edtFromDate->IsEmpty() && edtFromDate->Date() != FModule->DateFrom) ||
                    (!edtToDate->IsEmpty() && edtToDate->Date() != FModule->DateTo))
                    ApplyFilter();
            });
        });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
    connect(btnTaxFile, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnTaxFileClick(); }); });
}

TfrmCreditMemos::~TfrmCreditMemos()
{
    // The data source is a member and is destroyed before the base class part of the form, so the
    // grid must let go of it first.
    DBGrid->SetDataSource(nullptr);
}

void TfrmCreditMemos::FormCreate(QObject* sender)
{
    SetCaption(ReturnText::LIST_CAPTION.Text());
    FModule->OnSetCaptionForm = [this](const QString& caption) {
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    // Without a ConfirmDelete function the answer is no and nothing is deleted. The module on its
    // own would go ahead if it had no handler at all.
    FModule->OnMsgConfirmDelete = [this](const QString& question) { return ConfirmDelete && ConfirmDelete(question); };
    // Both handlers are in place before this call, because connecting applies the filter and that
    // already reports a caption.
    FModule->ConnectDatabase();
    dsARRefund->SetDataSet(&FModule->qryARRefund);
    cboCustomer->addItem(STR_ALL_FOR_CBO.Text());
    cboCurrency->addItem(STR_ALL_FOR_CBO.Text());
    // FCustomerIDs runs parallel to the combo's entries: index 0 is "<All>" with -1, and the first
    // customer's ID stands at index 1. Any entry added to one must be added to the other.
    FCustomerIDs = {-1};
    for (const auto& [id, name] : FModule->CustomerChoices()) {
        cboCustomer->addItem(name);
        FCustomerIDs << id;
    }
    cboCurrency->addItems(FModule->CurrencyChoices());
    SetControlsFromModule();
    AddListColumns();
    // This is the index of the "order by" line in the module's statement. It must change along
    // with that array, or a sort would overwrite another line.
    DBGrid->SetDataSetOrderIdx(17);
    DBGrid->SetDataSource(dsARRefund.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // The return's ID names a row whatever the sort or filter, while its position does not.
    Bookmarks()->SetKeyFields(QStringLiteral("ARREFUNDID"));
    SetFindColumns(QStringLiteral("CMNO"), QString(), QStringLiteral("Find by SR No."), QString());
    btnFilterClick();
    // From here on a change of the controls reads the list; until now ConnectDatabase had already
    // read it with the default filter.
    FSuspended = false;
    SetCaption(FModule->Caption());
}

void TfrmCreditMemos::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(QStringLiteral("< SR No. >"), QString());
    FitToTitles();
    // Newest returns first.
    DBGrid->SetTagSort(1);
    // The descending order of this column also sorts by number, so among returns of one day the
    // highest number comes first.
    SortByField(QStringLiteral("INVOICEDATE"));
    if (QAction* byDate = SortItem(QStringLiteral("Date1")))
        byDate->setChecked(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

void TfrmCreditMemos::SetControlsFromModule()
{
    // The former state is put back at the end and not simply cleared: FormCreate calls this while
    // still suspended and must stay so.
    const bool was = FSuspended;
    FSuspended = true;
    const TdmCreditMemos& m = *FModule;
    // The -1 for all customers is found at index 0. An ID the combo does not hold gives -1 as its
    // index, which also selects entry 0.
    const int customer = int(FCustomerIDs.indexOf(m.CustomerFilterID));
    cboCustomer->setCurrentIndex(customer < 0 ? 0 : customer);
    // The comparison ignores case. A text that is not among the entries falls back to the first
    // one, so the module's word for all currencies need not equal the combo's.
    const int currency = cboCurrency->findText(m.CurrencyFilter, Qt::MatchFixedString);
    cboCurrency->setCurrentIndex(currency < 0 ? 0 : currency);
    {
        // Unblocked, the change would run chkDateClick, which puts this month or the full range
        // into the module before its dates are copied to the edits below.
        const QSignalBlocker block(chkDate);
        chkDate->setChecked(m.FilterByDate);
    }
    pnlDate->setVisible(m.FilterByDate);
    edtFromDate->SetDate(m.DateFrom);
    edtToDate->SetDate(m.DateTo);
    FSuspended = was;
}

void TfrmCreditMemos::ApplyFilter()
{
    if (FSuspended)
        return;
    TdmCreditMemos& m = *FModule;
    // Both dates are checked before any field of the module is set, so a date refused here leaves
    // the filter in force unchanged.
    edtFromDate->CheckValidDate();
    edtToDate->CheckValidDate();
    const int customer = cboCustomer->currentIndex();
    // Entry 0 and no selection both give -1, no customer filter. The upper bound guards the lookup
    // in FCustomerIDs.
    m.CustomerFilterID = customer > 0 && customer < FCustomerIDs.size() ? FCustomerIDs[customer] : -1;
    m.CurrencyFilter = cboCurrency->currentIndex() > 0 ? cboCurrency->currentText() : ReturnText::ALL_CURRENCIES.Text();
    m.FilterByDate = chkDate->isChecked();
    // An emptied edit does not clear the date; the module keeps the one it had.
    if (!edtFromDate->IsEmpty())
        m.DateFrom = edtFromDate->Date();
    if (!edtToDate->IsEmpty())
        m.DateTo = edtToDate->Date();
    m.ApplyFilter();
}

void TfrmCreditMemos::chkDateClick()
{
    // On: this month; off: the first to the last return, both shown in the edits.
    const bool on = chkDate->isChecked();
    if (on)
        FModule->SetFilterToThisMonth();
    else
        FModule->SetFilterToAllDates();
    // The edits must take the new range before ApplyFilter runs, since it reads them back into the
    // module and would otherwise restore the old dates.
    edtFromDate->SetDate(FModule->DateFrom);
    edtToDate->SetDate(FModule->DateTo);
    pnlDate->setVisible(on);
    if (on)
        edtFromDate->setFocus(Qt::OtherFocusReason);
    ApplyFilter();
}

void TfrmCreditMemos::btnResetClick()
{
    FModule->ResetFilter();
    SetControlsFromModule();
    // The module is called directly, as the controls were just set from its values and need not be
    // read back.
    FModule->ApplyFilter();
    cboCustomer->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ commands

void TfrmCreditMemos::btnNewClick() { OpenPage(QStringLiteral("TShowPage_SalesReturn"), -1); }

void TfrmCreditMemos::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("ARREFUNDID"));
    // With no return under the cursor, Edit opens the page for a new one.
    if (id <= 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_SalesReturn"), id);
}

// The module reads the list again after a deletion, so no refresh is needed here.
void TfrmCreditMemos::btnDeleteClick()
{
    // The module checks the right, asks, and refuses with its own messages.
    FModule->DeleteReturn(CurrentInt(QStringLiteral("ARREFUNDID")));
}

void TfrmCreditMemos::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    FModule->RefreshList();
    // A refresh without date filter may have widened the range, and the edits must show it.
    SetControlsFromModule();
}

void TfrmCreditMemos::btnPrintClick() { PrintList(); }

void TfrmCreditMemos::PrintList()
{
    // The report gets its filters as text under its own field paths, not the aliases of the list's
    // statement. The first entry of a combo adds no filter, and the date range is passed
    // separately with its flag.
    const TdmCreditMemos& m = *FModule;
    QStringList filters;
    if (cboCustomer->currentIndex() > 0)
        filters << QStringLiteral("ARREFUND_CUSTOMERID.NAME#in#(%1)").arg(QuotedFilterText(cboCustomer->currentText()));
    if (cboCurrency->currentIndex() > 0)
        filters << QStringLiteral("ARREFUND_CUSTOMERID_CURRENCYID.CURRENCYNAME#in#(%1)")
                       .arg(QuotedFilterText(cboCurrency->currentText()));
    PreviewListReport(QStringLiteral("TNvxReportSalesReturnList"), m.FilterByDate, m.DateFrom, m.DateTo, filters);
}

void TfrmCreditMemos::btnTaxFileClick()
{
    // A cancelled dialog gives an empty name, and so does a missing function; either way nothing
    // is written.
    const QString file = AskTaxFileName ? AskTaxFileName() : QString();
    if (file.isEmpty())
        return;
    // The returns the file does not hold are named before it is shown.
    ShowLeftOutDocuments(FModule->ExportReturnTaxFile(file));
    // An export that raises an exception never gets here, so only a written file is opened.
    if (ShowTaxFile)
        ShowTaxFile(file);
}
