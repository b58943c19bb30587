/*
 * Fills a window with sales invoices or delivery orders and keeps its filters, sorting, printing
 * and pop-ups in step with the list. The constructor builds the panel and menus, FormCreate
 * connects the module, opens the list and then makes the columns, and FormShow finishes the look.
 * A filter change ends in ApplyFilter, which turns the controls into one ListFilter, hands it to
 * the module and renews the caption. FSuspended switches that path off while several controls
 * change together. The commands read the module's current row; a document is printed through a
 * separate module, so its print mark is committed apart from the list.
 */
#include "sales/ARInvoicesForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoicesText.h"
#include "sales/ARInvoicePaymentsForm.h"
#include "ui/SICMHistoryForm.h"
#include "sales/ReturnText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QDesktopServices>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <utility>

using namespace ProjectResourceString;

namespace {
// The columns: field, title, width, the list's and the printed list's orders and the sort item.
const TListColumn arInvoiceColumns[] = {
    {"INVOICENO", "Invoice No.", 105, "InvoiceNo", "InvoiceNo Desc",
     "RPTTABLE1.InvoiceNo", "RPTTABLE1.InvoiceNo Desc", nullptr, "InvoiceNo1"},
    {"INVOICEDATE", "Date", 85, "InvoiceDate, InvoiceNo", "InvoiceDate Desc, InvoiceNo Desc",
     "RPTTABLE1.InvoiceDate,RPTTABLE1.InvoiceNo", "RPTTABLE1.InvoiceDate Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "popSortDate"},
    {"AGE", "Age", 45, "Age, InvoiceNo", "Age Desc, InvoiceNo Desc",
     "RPTTABLE2.AGE,RPTTABLE1.INVOICENO", "RPTTABLE2.AGE DESC,RPTTABLE1.INVOICENO DESC", nullptr, "Age2"},
    {"BILLTONUMBER", "Customer No.", 95, "P.PersonNo, InvoiceNo", "P.PersonNo Desc, InvoiceNo Desc",
     "RPTTABLE1_CUSTOMERID.PersonNo,RPTTABLE1.InvoiceNo", "RPTTABLE1_CUSTOMERID.PersonNo Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "CustomerNo1"},
    {"BILLTONAME", "Customer Name", 180, "P.Name, InvoiceNo", "P.Name Desc, InvoiceNo Desc",
     "RPTTABLE1_CUSTOMERID.Name,RPTTABLE1.InvoiceNo", "RPTTABLE1_CUSTOMERID.Name Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "CustomerName1"},
    {"INVOICEAMOUNT", "Amount", 110, "R.InvoiceAmount, InvoiceNo", "R.InvoiceAmount Desc, InvoiceNo Desc",
     "RPTTABLE1.InvoiceAmount,RPTTABLE1.InvoiceNo", "RPTTABLE1.InvoiceAmount Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "popSortAmount"},
    {"DDPAMOUNT", "Down Payment", 100, "R.DPAmount, InvoiceNo", "R.DPAmount desc, InvoiceNo desc",
     "RPTTABLE1.DPAMOUNT,RPTTABLE1.INVOICENO", "RPTTABLE1.DPAMOUNT DESC,RPTTABLE1.INVOICENO DESC", nullptr, "DownPayment2"},
    {"DPAIDAMOUNT", "Paid Amount", 100, "R.PaidAmount, R.TaxPaidAmount, InvoiceNo", "R.PaidAmount Desc, R.TaxPaidAmount Desc, InvoiceNo Desc",
     "RPTTABLE1.PaidAmount,RPTTABLE1.TaxPaidAmount,RPTTABLE1.InvoiceNo", "RPTTABLE1.PaidAmount Desc,RPTTABLE1.TaxPaidAmount Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "PaidAmount2"},
    {"DDISCOUNT", "Discount", 90, "R.DiscPayment, R.TaxDiscPayment, InvoiceNo", "R.DiscPayment Desc, R.TaxDiscPayment Desc, InvoiceNo Desc",
     "RPTTABLE1.DiscPayment,RPTTABLE1.TaxDiscPayment,RPTTABLE1.InvoiceNo", "RPTTABLE1.DiscPayment Desc,RPTTABLE1.TaxDiscPayment Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "Discount2"},
    {"PPH23AMOUNT", "PPh Ps. 23", 90, "R.PPh23Amount, InvoiceNo", "R.PPh23Amount Desc, InvoiceNo Desc",
     "RPTTABLE1.PPh23Amount,RPTTABLE1.InvoiceNo", "RPTTABLE1.PPh23Amount Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "PPhPs231"},
    {"DRETURNAMOUNT", "Return", 90, "R.ReturnAmount, R.TaxReturnAmount, InvoiceNo", "R.ReturnAmount Desc, R.TaxReturnAmount Desc, InvoiceNo Desc",
     "RPTTABLE1.ReturnAmount,RPTTABLE1.TaxReturnAmount,RPTTABLE1.InvoiceNo", "RPTTABLE1.ReturnAmount Desc,RPTTABLE1.TaxReturnAmount Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "Return2"},
    {"DOUTSTANDING", "Owing", 110, "R.Owing, R.OwingDC, InvoiceNo", "R.Owing Desc,R.OwingDC Desc, InvoiceNo Desc",
     "RPTTABLE1.Owing,RPTTABLE1.OwingDC,RPTTABLE1.InvoiceNo", "RPTTABLE1.Owing Desc,RPTTABLE1.OwingDC Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "popSortOwing"},
    {"DESCRIPTION", "Description", 220, "R.Description, InvoiceNo", "R.Description Desc, InvoiceNo Desc",
     "RPTTABLE1.Description,RPTTABLE1.InvoiceNo", "RPTTABLE1.Description Desc,RPTTABLE1.InvoiceNo Desc", nullptr, "Description2"},
    {"StatPrinted", "Printed", 90},
};
// The columns deliveries do not show.
const char* const invoiceOnlyFields[] = {"AGE", "INVOICEAMOUNT", "DDPAMOUNT", "DPAIDAMOUNT", "DDISCOUNT", "PPH23AMOUNT", "DRETURNAMOUNT", "DOUTSTANDING"};
} // namespace

// Kind 0 stays 0 and every other value becomes 1, so a kind of 5 gives an invoice list named
// "TfrmARInvoices_1". IsInvoiceList and the module's FKind == 0 argument can therefore not
// disagree.
TfrmARInvoices::TfrmARInvoices(QWidget* owner, TIBDatabase* database, int userID, int kind)
    : TfrmList(owner), FDatabase(database), FUserID(userID), FKind(kind == 0 ? 0 : 1),
      dsARInv(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("TfrmARInvoices_%1").arg(FKind));
    SetDefaultCloseAction(caFree);
    FModule = new TdmARInvoices(this, FKind == 0, userID, nullptr, database);
    // PrintSelected and PrintAllUnprinted go through this function object, not straight to
    // PrintDocumentForm, so replacing it changes both.
    PrintForm = [this](int id) { PrintDocumentForm(id); };
    BuildFilterPanel();
    BuildMenus();
}

TfrmARInvoices::~TfrmARInvoices()
{
    // Members of this class are destroyed before the base's parts. The grid belongs to the base
    // and would outlive dsARInv, so it lets go of the data source while that still exists.
    DBGrid->SetDataSource(nullptr);
}

void TfrmARInvoices::BuildFilterPanel()
{
    QWidget* content = FilterBox->widget();
    // The cast is unchecked: the filter box's content widget must already have a box layout, and
    // addStretch below relies on it.
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto label = [&](QWidget* parent, QBoxLayout* to, const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QLatin1String(name));
        // The buddy makes the letter after the & in the caption move the focus to the control, as
        // Alt+S does for the customer box.
        l->setBuddy(buddy);
        to->addWidget(l);
        return l;
    };
    Panel3 = new QFrame(content);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    cboCustomer = new QComboBox(Panel3);
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCustomer->setEditable(true);
    // Text typed into the box must not become a new row. ComboID finds an id by row number, and an
    // extra row would have no partner in FCustomerIDs.
    cboCustomer->setInsertPolicy(QComboBox::NoInsert);
    cboCurrency = new QComboBox(Panel3);
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    cboCurrency->setEditable(true);
    cboCurrency->setInsertPolicy(QComboBox::NoInsert);
    label(Panel3, p3, "Label1", QStringLiteral("Cu&stomer:"), cboCustomer);
    p3->addWidget(cboCustomer);
    label(Panel3, p3, "Label2", QStringLiteral("C&urrency:"), cboCurrency);
    p3->addWidget(cboCurrency);
    cbOutstand = new QCheckBox(QStringLiteral("Outstanding On&ly"), Panel3);
    cbOutstand->setObjectName(QStringLiteral("cbOutstand"));
    // Ticked before the signals are connected below, so that building the panel does not run
    // cbOutstandClick and open the list too early. The same goes for chkDate.
    cbOutstand->setChecked(true);
    p3->addWidget(cbOutstand);
    layout->addWidget(Panel3);

    Panel2 = new QFrame(content);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QVBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    chkDate = new QCheckBox(QStringLiteral("Filter by Da&te"), Panel2);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    chkDate->setChecked(true);
    p2->addWidget(chkDate);
    edtStartDate = new TDateEdit(Panel2);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new TDateEdit(Panel2);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    lblFrom = label(Panel2, p2, "lblFrom", QStringLiteral("Fro&m"), edtStartDate);
    p2->addWidget(edtStartDate);
    lblTo = label(Panel2, p2, "lblTo", QStringLiteral("T&o"), edtEndDate);
    p2->addWidget(edtEndDate);
    layout->addWidget(Panel2);

    SpeedButton1 = new QPushButton(QStringLiteral("&Reset"), content);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoDefault(false);
    layout->addWidget(SpeedButton1);
    layout->addStretch(1);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // FillFilterCombos and SpeedButton1Click can set the row without reading the list.
    connect(cboCustomer, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] {
            FCustomerIndex = 0;
            if (index >= 0) {
                FCustomerIndex = index;
                ApplyFilter();
            }
        });
    });
    connect(cboCurrency, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] {
            if (index >= 0)
                ApplyFilter();
        });
    });
    // Unlike activated, toggled also fires when code changes the box. That is how popOutstanding
    // reaches the filter, and why SpeedButton1Click has to suspend it.
    connect(cbOutstand, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { cbOutstandClick(); }); });
    connect(chkDate, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { chkDateClick(); }); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { RunGuarded([this] { SpeedButton1Click(); }); });
    for (TDateEdit* edit : {edtStartDate, edtEndDate})
        connect(edit, &QLineEdit::editingFinished, this, [this] {
            // The signal comes on Enter and again when the box loses the focus, so one edit can
            // arrive here twice.
            RunGuarded([this] {
                // Only a changed range reads the list again.
                const QString dates = edtStartDate->text() + QLatin1Char('|') + edtEndDate->text();
                if (dates != FAppliedDates)
                    ApplyFilter();
            });
        });
    for (QComboBox* combo : {cboCustomer, cboCurrency})
        WatchFilterCombo(combo);
}

void TfrmARInvoices::BuildMenus()
{
    // The print choices: a click on the button prints with the checked one.
    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    auto* printGroup = new QActionGroup(pop1);
    // Adds one choice to the print menu. The action group lets one item be checked at a time, and
    // btnPrintClick decides by that mark, so choosing an item both prints now and sets what the
    // next plain click on the button does.
    const auto printItem = [&](const char* name, const QString& caption) {
        auto* a = pop1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        printGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            a->setChecked(true);
            RunGuarded([this] { btnPrintClick(); });
        });
        return a;
    };
    popPrintList = printItem("popPrintList", QStringLiteral("Print List"));
    popPrintList->setChecked(true);
    // The invoice wording is provisional: FormCreate sets the texts of this item and the next
    // again by kind.
    popPrintSelected = printItem("popPrintSelected", ARInvoicesText::PRINT_SELECTED_INVOICE.Text());
    popPrintAll = printItem("popPrintAll", ARInvoicesText::PRINT_ALL_INVOICES.Text());
    btnPrint->setMenu(pop1);
    // Splits the button: its face prints at once, its arrow opens the menu.
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);

    popOutstanding = new QAction(QStringLiteral("O&utstanding Only"), this);
    popOutstanding->setObjectName(QStringLiteral("popOutstanding"));
    popOutstanding->setCheckable(true);
    popOutstanding->setChecked(true);
    popOutstanding->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // The shortcut works while the focus is in this window or its children, which is why the
    // action is also added to the window itself. An invoice list and a delivery list inside one
    // main window would otherwise both claim Ctrl+O.
    popOutstanding->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(popOutstanding);
    PopupMenu->insertAction(popSortby, popOutstanding);
    // Goes through the check box, so menu and panel share one path. cbOutstandClick then copies
    // the box's state back to this action; setChecked does not emit triggered, so the two do not
    // call each other endlessly.
    connect(popOutstanding, &QAction::triggered, this, [this] { cbOutstand->toggle(); });

    // "Sort by": one radio item per sortable column.
    SetListColumns(arInvoiceColumns);
    // The names are the last entry of the rows in arInvoiceColumns. A name changed there must be
    // changed here as well; the StatPrinted row has none and so gets no item here.
    const auto item = [this](const char* name) { return SortItem(QLatin1String(name)); };
    InvoiceNo1 = item("InvoiceNo1");
    popSortDate = item("popSortDate");
    Age2 = item("Age2");
    CustomerNo1 = item("CustomerNo1");
    CustomerName1 = item("CustomerName1");
    popSortAmount = item("popSortAmount");
    DownPayment2 = item("DownPayment2");
    PaidAmount2 = item("PaidAmount2");
    Discount2 = item("Discount2");
    PPhPs231 = item("PPhPs231");
    Return2 = item("Return2");
    popSortOwing = item("popSortOwing");
    Description2 = item("Description2");
    // Matches the customer number order that BuildColumns gives the grid at the start.
    CustomerNo1->setChecked(true);

    // The history pop-ups: the returns of a document, the payments of an invoice.
    btnReserved1->setText(QStringLiteral("Return Histor&y"));
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    btnReserved1->show();
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    Returns2 = PopupMenu->addAction(QStringLiteral("Return(s)"));
    Returns2->setObjectName(QStringLiteral("Returns2"));
    connect(Returns2, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    // On a delivery list popPayments stays null and btnReserved2 is not connected, so code that
    // uses the action must test the kind or the pointer first.
    if (IsInvoiceList()) {
        btnReserved2->setText(QStringLiteral("P&ayment(s)"));
        btnReserved2->setMinimumWidth(0);
        btnReserved2->setMaximumWidth(QWIDGETSIZE_MAX);
        btnReserved2->show();
        connect(btnReserved2, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved2Click(); }); });
        popPayments = PopupMenu->addAction(QStringLiteral("Payment(s)"));
        popPayments->setObjectName(QStringLiteral("popPayments"));
        connect(popPayments, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved2Click(); }); });
    }

    Email1 = PopupMenu->addAction(QStringLiteral("E-mail"));
    Email1->setObjectName(QStringLiteral("Email1"));
    connect(Email1, &QAction::triggered, this, [this] { RunGuarded([this] { Email1Click(); }); });
    Billto1 = PopupMenu->addAction(QStringLiteral("Bill-to"));
    Billto1->setObjectName(QStringLiteral("Billto1"));
    connect(Billto1, &QAction::triggered, this, [this] { RunGuarded([this] { Billto1Click(); }); });
}

void TfrmARInvoices::BuildColumns()
{
    AddListColumns();
    // The columns are hidden, not left out, so that their positions are the same for both kinds.
    // If AGE were missing, BILLTONUMBER would move from 3 to 2 and the sorted column set below
    // would be BILLTONAME.
    if (!IsInvoiceList())
        for (int i = 0; i < DBGrid->Columns().Count(); ++i)
            for (const char* field : invoiceOnlyFields)
                if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String(field))
                    DBGrid->Columns().Items(i)->SetVisible(false);
    DBGrid->SetDataSetOrderIdx(6);
    // Counted from 0: INVOICENO, INVOICEDATE, AGE, BILLTONUMBER. A column put in front of
    // BILLTONUMBER in arInvoiceColumns has to change this number too.
    DBGrid->SetSortedColumn(3);
    DBGrid->SetTagSort(1);
}

// The order matters here. The callbacks are set before the module connects, the combos are filled
// before the first ApplyFilter reads them, and the grid gets its data source after its columns
// exist. The texts by kind come after the base's FormCreate, which would otherwise have the last
// word.
void TfrmARInvoices::FormCreate(QObject* sender)
{
    SetCaption(IsInvoiceList() ? MENU_LIST_SALES_SALESINVOICES.Text() : MENU_LIST_SALES_DELIVERYORDERS.Text());
    FModule->CurrFormat = GetListNumericFormat();
    FModule->OnRefresh = [this] { RunGuarded([this] { RefreshList(); }); };
    // ResetDateRange asks the module for the first and last date and reads the list again. The
    // date boxes themselves change just when the date filter is off.
    FModule->OnGetMinMaxDate = [this] { RunGuarded([this] { ResetDateRange(); }); };
    // Another user's receipt or return: the pop-ups showing them are read again.
    FModule->OnRefreshPayments = [this] {
        // Loads the same invoice again, since its payments may have changed while its id has not.
        // The kind is tested because the pop-up is found by name: a delivery list must not write
        // into one that an invoice list opened.
        RunGuarded([this] {
            if (auto* payments = THistoryPopup::Find<TfrmARInvoicePayments>("frmARInvoicePayments");
                payments && payments->InvoiceID() > 0 && IsInvoiceList())
                payments->Load(FDatabase, FModule->WorkTransaction(), payments->InvoiceID(), payments->InvoiceNo());
        });
    };
    FModule->OnRefreshCMHist = [this] { RunGuarded([this] { RefreshReturnHistory(); }); };
    FModule->ConnectDatabase();
    FModule->ConnectList();
    dsARInv->SetDataSet(&FModule->qryARInv);
    // The payments pop-up follows the current invoice; e-mail needs the customer's address.
    dsARInv->OnDataChange = [this](TDataSource*, TField*) {
        RunGuarded([this] {
            // Runs whenever the data source reports a change, so the menu item follows the row. An
            // address of blanks counts as none.
            Email1->setEnabled(!CurrentText(QStringLiteral("EMAIL")).trimmed().isEmpty());
            if (auto* payments = THistoryPopup::Find<TfrmARInvoicePayments>("frmARInvoicePayments");
                payments && IsInvoiceList()) {
                // The id is compared because this event also comes for changes that stay on the
                // same row, and those need no new read. Without a valid id, as on an empty list,
                // the pop-up keeps what it shows.
                const int id = CurrentInt(QStringLiteral("ARINVOICEID"));
                if (id > 0 && id != payments->InvoiceID())
                    payments->Load(FDatabase, FModule->WorkTransaction(), id, CurrentText(QStringLiteral("INVOICENO")));
            }
        });
    };
    // The first open gives the list its fields; the columns then find them.
    FDefaultStart = TDateTime::FromQDate(QDate(Date().ToQDate().year(), Date().ToQDate().month(), 1));
    // With the start set above, a window opened on 17 May gets 1 May to 17 May. The pair is set
    // once here; ApplyFilter uses it for an empty date box, and chkDateClick when the filter is
    // switched on.
    FDefaultEnd = Date();
    edtStartDate->SetDate(FDefaultStart);
    edtEndDate->SetDate(FDefaultEnd);
    FillFilterCombos();
    FSuspended = false;
    ApplyFilter();
    BuildColumns();
    DBGrid->SetDataSource(dsARInv.get());
    TfrmList::FormCreate(sender);
    // The history buttons' captions may be longer than the base's width: they take their text's.
    for (QToolButton* button : {btnReserved1, btnReserved2}) {
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    KeepBookmark();
    // The clerk's row is found again by its document, whatever else a reload changed.
    Bookmarks()->SetKeyFields(QStringLiteral("ARINVOICEID"));
    SetFindColumns(QStringLiteral("INVOICENO"), QStringLiteral("BILLTONUMBER"), ARInvoicesText::FIND_INVOICE_HINT.Text(),
                   ARInvoicesText::FIND_CUSTOMER_HINT.Text());
    // The texts that differ by kind, over what the language file gave.
    const QString numberTitle = IsInvoiceList() ? ARInvoicesText::INVOICE_NO.Text() : ARInvoicesText::DELIVERY_NO.Text();
    // Column 0 is INVOICENO, the first row of arInvoiceColumns.
    DBGrid->Columns().Items(0)->Title().SetCaption(numberTitle);
    InvoiceNo1->setText(numberTitle);
    popPrintSelected->setText(IsInvoiceList() ? ARInvoicesText::PRINT_SELECTED_INVOICE.Text()
                                              : ARInvoicesText::PRINT_SELECTED_ORDER.Text());
    popPrintAll->setText(IsInvoiceList() ? ARInvoicesText::PRINT_ALL_INVOICES.Text()
                                         : ARInvoicesText::PRINT_ALL_ORDERS.Text());
    btnFilterClick();
}

void TfrmARInvoices::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FSuspended = false;
    edtFindCode->setPlaceholderText(ARInvoicesText::FIND_INVOICE_HOLDER.Text());
    edtFindDesc->setPlaceholderText(ARInvoicesText::FIND_CUSTOMER_HOLDER.Text());
    // These eight items sort by the same eight fields that invoiceOnlyFields hides on a delivery
    // list. A column added to one list belongs in the other too, or the menu would offer a sort by
    // a column that cannot be seen.
    for (QAction* a : {popSortAmount, popSortOwing, Age2, DownPayment2, PaidAmount2, Discount2, PPhPs231, Return2})
        a->setVisible(IsInvoiceList());
    DBGrid->SetTagSort(1);
    FitToTitles();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ filters

void TfrmARInvoices::FillFilterCombos()
{
    cboCustomer->clear();
    cboCurrency->clear();
    // Row 0 stands for all and carries -1. From here on each addItem must be matched by one id,
    // because the combo row is the index into these lists.
    FCustomerIDs = {-1};
    FCurrencyIDs = {-1};
    cboCustomer->addItem(STR_ALL_FOR_CBO.Text());
    cboCurrency->addItem(STR_ALL_FOR_CBO.Text());
    for (const auto& [name, id] : FModule->Customers()) {
        cboCustomer->addItem(name);
        FCustomerIDs << id;
    }
    for (const auto& [name, id] : FModule->Currencies()) {
        cboCurrency->addItem(name);
        FCurrencyIDs << id;
    }
    // Does not reload the list; whoever fills the combos calls ApplyFilter afterwards, as
    // FormCreate does.
    cboCustomer->setCurrentIndex(0);
    cboCurrency->setCurrentIndex(0);
    FCustomerIndex = 0;
}

// Turns the chosen row into an id, with -1 for no restriction. With ids {-1, 40, 52}, row 2 gives
// 52 and row 0 gives -1. A combo without a current row reports -1 and gives -1 as well, and so
// does a row beyond the list.
int TfrmARInvoices::ComboID(const QComboBox* combo, const QList<int>& ids) const
{
    const int index = combo->currentIndex();
    return index > 0 && index < ids.size() ? ids[index] : -1;
}

// The one place that opens the list. It does not look at chkDate: the filter carries a range in
// either case, and with the box off ResetDateRange has put the kind's whole range into the date
// boxes beforehand.
void TfrmARInvoices::ApplyFilter()
{
    if (FSuspended)
        return;
    edtStartDate->CheckValidDate();
    edtEndDate->CheckValidDate();
    TdmARInvoices::ListFilter filter;
    // An empty box falls back to its own default, so clearing just the end date keeps the start
    // date as typed.
    filter.StartDate = edtStartDate->IsEmpty() ? FDefaultStart : edtStartDate->Date();
    filter.EndDate = edtEndDate->IsEmpty() ? FDefaultEnd : edtEndDate->Date();
    filter.CustomerID = ComboID(cboCustomer, FCustomerIDs);
    filter.CurrencyID = ComboID(cboCurrency, FCurrencyIDs);
    filter.Outstanding = cbOutstand->isChecked();
    // Noted before the list is opened. If the open fails, merely leaving a date box does not try
    // the same range again; a changed date or another filter does.
    FAppliedDates = edtStartDate->text() + QLatin1Char('|') + edtEndDate->text();
    FModule->OpenList(filter);
    // Comes after the open, so a failed open leaves the old caption standing.
    SetListCaption();
}

// Finds the kind's whole date range and reads the list again. With the date filter on, the range
// is just remembered and the clerk's own dates stay in the boxes.
void TfrmARInvoices::ResetDateRange()
{
    TDateTime first, last;
    if (FModule->MinMaxDates(first, last)) {
        FMinDate = first;
        FMaxDate = last;
    } else {
        // No document of the kind: a range that holds none.
        FMinDate = FMaxDate = Date();
    }
    if (!chkDate->isChecked()) {
        // Setting the date from code does not emit editingFinished, so the two boxes can change
        // one after the other with a single read of the list at the end.
        edtStartDate->SetDate(FMinDate);
        edtEndDate->SetDate(FMaxDate);
    }
    ApplyFilter();
}

void TfrmARInvoices::RefreshList()
{
    THourGlass wait;
    // Without a date filter the range has to be found anew. If the last document was dated 10 June
    // and one dated 12 June was saved since, the old end date would keep it out of the list.
    if (!chkDate->isChecked())
        ResetDateRange();
    else
        ApplyFilter();
}

bool TfrmARInvoices::IsFiltered() const
{
    // Both check boxes start ticked, so a newly opened list already counts as filtered.
    return chkDate->isChecked() || cbOutstand->isChecked() || cboCustomer->currentIndex() != 0 ||
           cboCurrency->currentIndex() != 0;
}

void TfrmARInvoices::SetListCaption()
{
    QString caption = IsInvoiceList() ? MENU_LIST_SALES_SALESINVOICES.Text() : MENU_LIST_SALES_DELIVERYORDERS.Text();
    // An outstanding list is also a filtered one, so this word is followed by the filtered text
    // added below.
    if (cbOutstand->isChecked())
        caption += QLatin1Char(' ') + ARInvoicesText::OUTSTANDING.Text();
    if (IsFiltered())
        caption += QLatin1Char(' ') + STR_SFiltered.Text();
    // While the list is stale the marker keeps blinking over the new caption.
    if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
        return;
    SetCaption(caption);
}

void TfrmARInvoices::chkDateClick()
{
    const bool on = chkDate->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, lblTo, edtStartDate, edtEndDate})
        w->setVisible(on);
    // The default dates replace whatever the boxes held. While the filter was off they held the
    // whole range, which would filter nothing.
    if (on) {
        edtStartDate->SetDate(FDefaultStart);
        edtEndDate->SetDate(FDefaultEnd);
        ApplyFilter();
    } else {
        ResetDateRange();
    }
}

void TfrmARInvoices::cbOutstandClick()
{
    // Keeps the menu mark right when the box was clicked in the panel or set by SpeedButton1Click.
    // It emits no triggered signal, so the box is not toggled back.
    popOutstanding->setChecked(cbOutstand->isChecked());
    ApplyFilter();
}

void TfrmARInvoices::SpeedButton1Click()
{
    // Each check box that really changes runs its handler, and each handler calls ApplyFilter.
    // Suspended, they return early and the list is read once at the end.
    FSuspended = true;
    try {
        cboCustomer->setCurrentIndex(0);
        cboCurrency->setCurrentIndex(0);
        FCustomerIndex = 0;
        cbOutstand->setChecked(true);
        // If the box was off, this runs chkDateClick, which shows the date boxes and writes the
        // defaults into them. The dates therefore have to be set after it.
        chkDate->setChecked(true);
        // Taken from the clock, not from FDefaultStart, so a window left open into a new month
        // resets to that month.
        const QDate today = Date().ToQDate();
        edtStartDate->SetDate(TDateTime::FromQDate(QDate(today.year(), today.month(), 1)));
        edtEndDate->SetDate(Date());
    } catch (...) {
        // Left set, the flag would make each later ApplyFilter return at once and the list would
        // stop following its filters.
        FSuspended = false;
        throw;
    }
    FSuspended = false;
    ApplyFilter();
}

// ------------------------------------------------------------------ commands

QString TfrmARInvoices::RightOf(const char* invoiceRight, const char* deliveryRight) const
{
    // The two names belong to the same right for the two kinds; the result goes to UserHasRight.
    return QString::fromLatin1(IsInvoiceList() ? invoiceRight : deliveryRight);
}

void TfrmARInvoices::btnNewClick()
{
    // The id -1 stands for a new document; btnEditClick passes the id of an existing one to the
    // same pages.
    OpenPage(IsInvoiceList() ? QStringLiteral("TShowPage_SalesInvoice") : QStringLiteral("TShowPage_DeliveryOrder"), -1);
}

void TfrmARInvoices::btnEditClick()
{
    TfrmList::btnEditClick();
    TDataSet& q = FModule->qryARInv;
    // The field is looked up on an open list alone. A closed list, an empty one or a row without
    // an id leads to a new document below, so Edit on an empty list acts as New.
    TField* id = q.Active() ? q.FindField(QStringLiteral("ARINVOICEID")) : nullptr;
    if (!id || q.IsEmpty() || id->IsNull()) {
        btnNewClick();
        return;
    }
    OpenPage(IsInvoiceList() ? QStringLiteral("TShowPage_SalesInvoice") : QStringLiteral("TShowPage_DeliveryOrder"),
             id->AsInteger());
}

void TfrmARInvoices::DBGridKeyPress(QObject* sender, QChar& key)
{
    TfrmList::DBGridKeyPress(sender, key);
}

void TfrmARInvoices::btnDeleteClick()
{
    TDataSet& q = FModule->qryARInv;
    if (!q.Active() || q.IsEmpty())
        return;
    // Tested before the question, so a clerk without the right is refused and not asked first.
    if (!FModule->UserHasRight(RightOf("SALESD", "DOD")))
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    // Id and number are read before the question appears. Should the list move while it is open,
    // the document deleted is still the one the question named.
    const int id = q.FieldByName(QStringLiteral("ARINVOICEID"))->AsInteger();
    const QString number = q.FieldByName(QStringLiteral("INVOICENO"))->AsString();
    const QString question =
        Format(ReturnText::DELETE_ASK.Text(), {STR_INVOICE.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')});
    // With no ConfirmDelete set, the answer counts as no: the command ends here and nothing is
    // deleted.
    if (!ConfirmDelete || !ConfirmDelete(question))
        throw EAbort(QString());
    FModule->DeleteInvoice(id);
}

void TfrmARInvoices::popRefreshClick()
{
    TfrmList::popRefreshClick();
    RefreshList();
    RefreshReturnHistory();
}

// ------------------------------------------------------------------ printing

void TfrmARInvoices::btnPrintClick()
{
    // The list is the fallback, printed whenever neither of the two document choices is checked.
    if (popPrintSelected->isChecked())
        PrintSelected();
    else if (popPrintAll->isChecked())
        PrintAllUnprinted();
    else
        PrintList();
}

// Prints a report built from the same filters and order, not the grid's rows. The report reads the
// data itself, so each filter of the panel has to be translated into its terms here.
void TfrmARInvoices::PrintList()
{
    const QString table = IsInvoiceList() ? QStringLiteral("ARINV") : QStringLiteral("DELIVERYORDER");
    // The name of the joined second table: "ARINV_ARINVOICEID" for invoices,
    // "DELIVERYORDER_ARINVOICEID" for deliveries. The outstanding filter and the RPTTABLE2 sort
    // fields use it.
    const QString second = table + QStringLiteral("_ARINVOICEID");
    TShowPage_Report page(IsInvoiceList() ? QStringLiteral("TNvxReportSalesInvoiceList")
                                          : QStringLiteral("TNvxReportDeliveryOrderList"));
    if (chkDate->isChecked()) {
        page.SetParamDate1(edtStartDate->Date());
        page.SetParamDate2(edtEndDate->Date());
    } else {
        page.SetDefaultPeriod();
    }
    // Row 0 means all and adds no filter. Both values go into one arg call, which replaces them in
    // a single pass, so a customer name that contains %1 is left as it is.
    if (cboCustomer->currentIndex() > 0)
        page.AddFilter(QStringLiteral("%1_CUSTOMERID.NAME#in#(%2)").arg(table, QuotedFilterText(cboCustomer->currentText())));
    if (cboCurrency->currentIndex() > 0)
        page.AddFilter(
            QStringLiteral("%1_CUSTOMERID_CURRENCYID.CURRENCYNAME#in#(%2)").arg(table, QuotedFilterText(cboCurrency->currentText())));
    // For invoices this gives ARINV_ARINVOICEID.STATUS#in#('0'). Deliveries count three statuses
    // as outstanding.
    if (cbOutstand->isChecked())
        page.AddFilter(QStringLiteral("%1.STATUS#in#(%2)")
                           .arg(second, IsInvoiceList() ? QStringLiteral("'0'") : QStringLiteral("'0','2','3'")));
    QString order = DBGrid->ReportOrderExpression();
    // A delivery's other data offers its status alone to the printed list: its age, the days
    // since its date, sorts as the date the other way round.
    if (!IsInvoiceList()) {
        static const QRegularExpression age(QStringLiteral(R"(\bRPTTABLE2\.AGE(\s+DESC)?\b)"), QRegularExpression::CaseInsensitiveOption);
        // Searches again after each replacement, since the text's length has changed. The loop
        // ends because the new text no longer contains RPTTABLE2.AGE. For example, "RPTTABLE2.AGE
        // DESC,RPTTABLE1.INVOICENO DESC" becomes "RPTTABLE1.INVOICEDATE,RPTTABLE1.INVOICENO DESC".
        for (QRegularExpressionMatch m = age.match(order); m.hasMatch(); m = age.match(order))
            order.replace(m.capturedStart(), m.capturedLength(),
                          m.captured(1).isEmpty() ? QStringLiteral("RPTTABLE1.INVOICEDATE DESC") : QStringLiteral("RPTTABLE1.INVOICEDATE"));
    }
    // Has to follow the age step, which looks for the RPTTABLE names. It also turns longer names
    // right: RPTTABLE1_CUSTOMERID.Name becomes ARINV_CUSTOMERID.Name.
    order.replace(QLatin1String("RPTTABLE1"), table);
    order.replace(QLatin1String("RPTTABLE2"), second);
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

void TfrmARInvoices::CheckPrintRight()
{
    // Refuses by throwing, so a caller needs no result to test and nothing after the call runs.
    if (!FModule->UserHasRight(RightOf("SALESR", "DOR")))
        throw Exception(strMsg.Text());
}

void TfrmARInvoices::PrintSelected()
{
    CheckPrintRight();
    TDataSet& q = FModule->qryARInv;
    if (!q.Active() || q.IsEmpty())
        return;
    PrintForm(q.FieldByName(QStringLiteral("ARINVOICEID"))->AsInteger());
}

void TfrmARInvoices::PrintAllUnprinted()
{
    CheckPrintRight();
    TIBSQL& q = FModule->sqlMisc;
    // Takes the unprinted documents of this kind from the table itself. The customer, currency and
    // outstanding filters play no part; just the date range does, when it is ticked.
    QString sql = QStringLiteral("Select TemplateID,ARInvoiceID from ARInv Where Printed = 0 and DeliveryOrder=?");
    if (chkDate->isChecked())
        sql += QStringLiteral(" and InvoiceDate between ? and ?");
    sql += QStringLiteral(" order by InvoiceDate, InvoiceNo");
    q.Close();
    q.SetSQLText(sql);
    // The parameters are numbered by their question marks: 0 is the kind, 1 and 2 the dates. The
    // last two exist just when the date condition was added, so both tests of chkDate must agree.
    q.Params(0).SetAsInteger(IsInvoiceList() ? 0 : 1);
    if (chkDate->isChecked()) {
        q.Params(1).SetAsDateTime(edtStartDate->Date());
        q.Params(2).SetAsDateTime(edtEndDate->Date());
    }
    q.ExecQuery();
    // The ids are gathered and the query closed first, so the module's shared sqlMisc holds no
    // open cursor while the documents are printed and committed.
    QList<int> ids;
    for (; !q.Eof(); q.Next())
        ids << q.Fields(1).AsInteger();
    q.Close();
    // The list stays still while the run prints; a refused reprint ends it there.
    setEnabled(false);
    // The destructor enables the window again on every way out, also when a document throws.
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{this};
    // An exception stops the run, but the documents before it are already committed as printed. A
    // second run therefore goes on with those still unprinted.
    for (int id : ids)
        PrintForm(id);
}

void TfrmARInvoices::PrintDocumentForm(int arInvoiceID)
{
    const bool reprint = FModule->UserHasRight(QStringLiteral("REPRINTINVOICE"));
    TDataSet& list = FModule->qryARInv;
    // The row's own DELIVERYORDER value is used when the list stands on the document to be
    // printed. In a run over many documents the current row is mostly another one, and then the
    // window's kind decides.
    TField* deliveryField = list.Active() ? list.FindField(QStringLiteral("DELIVERYORDER")) : nullptr;
    const bool delivery = deliveryField && !list.IsEmpty() &&
                                  list.FieldByName(QStringLiteral("ARINVOICEID"))->AsInteger() == arInvoiceID
                              ? deliveryField->AsInteger() == 1
                              : !IsInvoiceList();
    // The document's own module, on a transaction of its own: the print mark is committed there,
    // one document at a time.
    TdmARInvoice document(nullptr, delivery, FUserID, nullptr, FDatabase);
    document.IsRegisterEvent = false;
    document.ConnectDatabase();
    document.OpenInvoice(arInvoiceID);
    // Tested before the lock and the report, so a refused document is neither held nor changed.
    if (!document.CanPrint(reprint))
        throw Exception(ARInvoicesText::ALREADY_PRINTED.Text());
    TDocumentPrint print;
    print.TemplateID = document.Header().TemplateID;
    print.KeyVariable = QStringLiteral("ARINVOICEID");
    print.KeyValue = arInvoiceID;
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = Caption();
    print.Preview = false;
    // Held while it prints, so that a document another clerk is editing is not printed.
    document.LockInvoice();
    // The lock, the report and the print mark share this transaction. On another one, the update
    // below would run into the lock held here.
    TIBTransaction* tr = document.WorkTransaction();
    ShowInventoryReport(PrepareInventoryDocument(FDatabase, tr, print), print.Caption, false);
    // Marked printed in the document's transaction, which the print held the row in.
    TIBSQL mark;
    mark.SetDatabase(FDatabase);
    mark.SetTransaction(tr);
    // Comes after the report: if printing throws, neither this line nor the commit is reached and
    // the document is not marked as printed.
    ExecSQLValues(mark, QStringLiteral("Update ARInv set Printed = 1 Where ARInvoiceID = ?"), {arInvoiceID});
    mark.Close();
    // Makes the mark lasting and gives up the hold on the row, so other clerks can edit the
    // document again.
    tr->Commit();
}

// ------------------------------------------------------------------ side windows

void TfrmARInvoices::Billto1Click()
{
    TDataSet& q = FModule->qryARInv;
    // A document without a customer number has no customer to open; the page itself is opened by
    // CUSTOMERID.
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("BILLTONUMBER"))->IsNull())
        return;
    OpenPage(QStringLiteral("TShowPage_Customer"), q.FieldByName(QStringLiteral("CUSTOMERID"))->AsInteger());
}

void TfrmARInvoices::btnReserved1Click()
{
    const int id = CurrentInt(QStringLiteral("ARINVOICEID"));
    if (id <= 0)
        return;
    // The id fills the question mark in the query. The left outer join keeps a return in the
    // history even when VIEW_SR gives no amount for it, and the amount is handed over under the
    // name InvoiceAmount.
    TfrmSICMHistory::ShowHistory(1, CurrentText(QStringLiteral("INVOICENO")), FUserID, FDatabase, FModule->WorkTransaction(),
                                 QStringLiteral("SELECT A.ARRefundID, A.INVOICEDATE, A.INVOICENO, V.ReturnAmount InvoiceAmount "
                                                "FROM ARRefund A left outer join VIEW_SR(A.ARRefundID, null) V on "
                                                "A.ARRefundID=V.ARRefundID where ARInvoiceID=? order by A.INVOICEDATE, A.INVOICENO"),
                                 {id});
}

void TfrmARInvoices::RefreshReturnHistory()
{
    // Does nothing when the history is not open; a refresh must not bring the pop-up up by itself.
    if (auto* history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory"))
        history->Reload();
}

void TfrmARInvoices::btnReserved2Click()
{
    const int id = CurrentInt(QStringLiteral("ARINVOICEID"));
    // The kind is tested here too, because the method is public and can be called without the
    // button.
    if (!IsInvoiceList() || id <= 0)
        return;
    TfrmARInvoicePayments::ShowPayments(1, FDatabase, FModule->WorkTransaction(), id, CurrentText(QStringLiteral("INVOICENO")));
}

void TfrmARInvoices::FormClose(QObject* sender, TCloseAction& action)
{
    // Both pop-ups were given the module's WorkTransaction, and this form is freed when it closes.
    // They have to go first, or they would be left with a transaction whose owner is gone.
    CloseFormByName(QStringLiteral("frmSICMHistory"));
    CloseFormByName(QStringLiteral("frmARInvoicePayments"));
    TfrmList::FormClose(sender, action);
}

// Takes the address of the current row; the data change handler in FormCreate disables the menu
// item while that address is blank.
void TfrmARInvoices::Email1Click() { MailTo(CurrentText(QStringLiteral("EMAIL"))); }
