/*
 * Runs the list windows of sales orders and sales quotations through one shared form, with a
 * constant per kind supplying field names, pages, rights, columns and report names. The form
 * reaches its data through ListData, Filter and the Module hooks, which each window routes to its
 * own module. Since that module is created after the base constructor has run, the constructor
 * builds just controls and menus, and FormCreate connects, loads and fills them. From then on a
 * filter control writes its value into the module's TSalesListFilter and calls ApplyFilter. The
 * commands work on the current row of ListData, and the history window runs on the module's
 * transaction.
 */
#include "sales/SalesOrdersForm.h"

#include "core/CommonText.h"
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
#include "sales/ARInvoicesText.h"
#include "sales/QuotationDM.h"
#include "sales/SalesListFilter.h"
#include "sales/SalesOrderDM.h"
#include "ui/NvDBGrid.h"
#include "ui/SOHistoryForm.h"
#include "ui/QuoteHistoryForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QActionGroup>
#include <QtGui/QFocusEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <initializer_list>

using namespace ProjectResourceString;


// What differs between the two lists, kept as data so that the shared form needs no branches by
// kind. Columns refers to an array it does not own, which lives as long as the constant it was
// written in; a kind put together inside a function and copied out would be left pointing at
// nothing.
struct TOrderQuoteListKind {
    const char* WindowName;
    const char* Caption;
    // The key column of the list's rows; it names the document to edit, delete or print and is the
    // key of the bookmarks.
    const char* IDField;
    const char* NumberField;
    // Opened with the current row's ID to edit, or with -1 for a new document.
    const char* EntryPage;
    // The three rights are column names of USERS and go into the SQL text of UserHasRight, so they
    // must stay constants. In the shared form the create and edit rights decide whether the
    // selected document may be printed.
    const char* CreateRight;
    const char* EditRight;
    const char* DeleteRight;
    // The name the document's ID is handed over under when it is printed; it matches the
    // KeyVariable of the kind's entry window.
    const char* PrintVariable;
    const char* Report;
    const char* ReportTable;     // the document table of the report's filter lines
    const char* StatusTable;     // the table of the status filter line
    // Besides the operator itself, this decides whether filter values stand in brackets and which
    // dates the printed list gets; see PrintList.
    const char* FilterOperator;  // "#in#" or "#=#" for the customer and currency lines
    TResString* FindCodeHint;
    TResString* FindCodeHolder;
    TResString* SelectedCaption;
    // The order matters: the first column must be the date, as FormShow triggers the first sort
    // item, and the second the number, as BuildColumns marks column 1 as sorted.
    std::initializer_list<TListColumn> Columns;
};

namespace {

// Each column carries its sorting twice, ascending and descending: first with the aliases of the
// list's query (s, p, o), then with the table names of the printed report. The sortings end with
// the order number, so that rows with equal values, such as several orders of one day, keep a
// fixed order.
const TOrderQuoteListKind salesOrderList{
    "frmSalesOrders", "Sales Orders", "SOID", "SONO", "TShowPage_SalesOrder", "SOC", "SOE", "SOD", "SOID",
    "TNvxReportSalesOrderList", "SO", "GET_OTHERSODATA", "#in#", &ARInvoicesText::FIND_SO_HINT,
    &ARInvoicesText::FIND_SO_HOLDER, &ARInvoicesText::PRINT_SELECTED_ORDER,
    {
        {"SODATE", "Date", 85, "s.SODATE, s.SONO", "s.SODATE DESC, s.SONO Desc", "SO.SODATE,SO.SONO",
         "SO.SODATE DESC, SO.SONO Desc", nullptr, "Date1"},
        {"SONO", "SO No.", 100, "s.SONO", "s.SONO DESC", "SO.SONO", "SO.SONO Desc", nullptr, "SoNo1"},
        {"PERSONNO", "Order by (No)", 95, "p.PERSONNO, s.SONO", "p.PERSONNO desc, s.SONO desc",
         "SO_CUSTOMERID.PERSONNO,SO.SONO", "SO_CUSTOMERID.PERSONNO DESC,SO.SONO DESC", nullptr, "OrderbyNo1"},
        {"NAME", "Order by", 170, "p.NAME, s.SONO", "p.NAME DESC, s.SONO Desc", "SO_CUSTOMERID.NAME,SO.SONO",
         "SO_CUSTOMERID.NAME DESC,SO.SONO DESC", nullptr, "OrderBy1"},
        {"StrStatus", "Status", 90, "o.STATUS, s.SONO", "o.STATUS DESC, s.SONO Desc", "GET_OTHERSODATA.STATUS,SO.SONO",
         "GET_OTHERSODATA.STATUS DESC,SO.SONO DESC", nullptr, "Status1"},
        {"PONO", "PO No.", 95, "s.PONO, s.SONO", "s.PONO DESC, s.SONO Desc", "SO.PONO,SO.SONO", "SO.PONO DESC,SO.SONO DESC", nullptr,
         "PONo1"},
        {"CASHDISCOUNT", "Discount", 90, "s.CASHDISCOUNT, s.SONO", "s.CASHDISCOUNT DESC, s.SONO Desc",
         "SO.CASHDISCOUNT,SO.SONO", "SO.CASHDISCOUNT DESC,SO.SONO DESC", nullptr, "Discount1"},
        {"TAXAMOUNT", "Tax", 90, "o.TAXAMOUNT, s.SONO", "o.TAXAMOUNT DESC, s.SONO Desc", "SO.TAX1AMOUNT, SO.TAX2AMOUNT, SO.SONO",
         "SO.TAX1AMOUNT DESC, SO.TAX2AMOUNT DESC, SO.SONO DESC", nullptr, "Tax1"},
        {"FREIGHT", "Freight", 90, "s.FREIGHT, s.SONO", "s.FREIGHT Desc, s.SONO Desc", "SO.FREIGHT,SO.SONO",
         "SO.FREIGHT DESC,SO.SONO DESC", nullptr, "Freight1"},
        {"INVOICEAMOUNT", "Invoice Amount", 115, "o.INVOICEAMOUNT, s.SONO", "o.INVOICEAMOUNT DESC, s.SONO Desc",
         "GET_OTHERSODATA.INVOICEAMOUNT,SO.SONO", "GET_OTHERSODATA.INVOICEAMOUNT DESC,SO.SONO DESC", nullptr, "InvoiceAmount1"},
        {"DP", "Down Payment", 100, "s.DP, s.SONO", "s.DP DESC, s.SONO DESC", "SO.DP,SO.SONO", "SO.DP DESC,SO.SONO DESC", nullptr,
         "DownPayment1"},
        {"DPUSED", "DP Used", 100, "s.DPUSED, s.SONO", "s.DPUSED DESC, s.SONO Desc", "SO.DPUSED,SO.SONO",
         "SO.DPUSED DESC,SO.SONO DESC", nullptr, "DPUsed1"},
        {"DESCRIPTION", "Description", 220, "s.DESCRIPTION, s.SONO", "s.DESCRIPTION DESC, s.SONO Desc",
         "SO.DESCRIPTION, SO.SONO", "SO.DESCRIPTION DESC, SO.SONO DESC", nullptr, "Description1"},
    }};

// Differs from the orders in more than names: it has no purchase order or down payment columns,
// and its "#=#" operator makes PrintList write values without brackets and pass the dates even
// with the date filter off.
const TOrderQuoteListKind quotationList{
    "frmQuotations", "Sales Quotations", "QUOTEID", "QUOTENO", "TShowPage_Quotation", "QUOTATION_C", "QUOTATION_E",
    "QUOTATION_D", "QuoteID", "TNvxReportSalesQuotationList", "QUOTATION", "GET_OTHERQUOTEDATA", "#=#",
    &ARInvoicesText::FIND_QUOTE_HINT, &ARInvoicesText::FIND_QUOTE_HOLDER, &ARInvoicesText::PRINT_SELECTED_QUOTATION,
    {
        {"QUOTEDATE", "Date", 85, "q.QuoteDate, q.QuoteNO", "q.QuoteDATE DESC, q.QuoteNO Desc",
         "QUOTATION.QUOTEDATE,QUOTATION.QUOTENO", "QUOTATION.QUOTEDATE DESC,QUOTATION.QUOTENO DESC", nullptr, "Date1"},
        {"QUOTENO", "Quote No.", 100, "q.QuoteNO", "q.QuoteNO Desc", "QUOTATION.QUOTENO", "QUOTATION.QUOTENO DESC", nullptr, "QuoteNo1"},
        {"PERSONNO", "Order by (No)", 95, "p.PERSONNO, q.QuoteNO", "p.PERSONNO DESC, q.QuoteNO Desc",
         "QUOTATION_CUSTOMERID.PERSONNO,QUOTATION.QUOTENO", "QUOTATION_CUSTOMERID.PERSONNO DESC,QUOTATION.QUOTENO DESC", nullptr,
         "OrderbyNo1"},
        {"NAME", "Order by", 170, "p.NAME, q.QuoteNO", "p.NAME DESC, q.QuoteNO Desc", "QUOTATION_CUSTOMERID.NAME,QUOTATION.QUOTENO",
         "QUOTATION_CUSTOMERID.NAME DESC,QUOTATION.QUOTENO DESC", nullptr, "OrderBy1"},
        {"StrStatus", "Status", 90, "o.STATUS, q.QuoteNO", "o.STATUS DESC, q.QuoteNO Desc",
         "GET_OTHERQUOTEDATA.STATUS,QUOTATION.QUOTENO", "GET_OTHERQUOTEDATA.STATUS DESC,QUOTATION.QUOTENO DESC", nullptr, "Status1"},
        {"CASHDISCOUNT", "Discount", 90, "q.CASHDISCOUNT, q.QuoteNO", "q.CASHDISCOUNT DESC, q.QuoteNO Desc",
         "QUOTATION.CASHDISCOUNT,QUOTATION.QUOTENO", "QUOTATION.CASHDISCOUNT DESC,QUOTATION.QUOTENO DESC", nullptr, "Discount1"},
        // The quotation keeps its taxes per code; the printed list sorts by their total as the list
        // does.
        {"TAXAMOUNT", "Tax", 90, "o.TAXAMOUNT, q.QuoteNO", "o.TAXAMOUNT DESC, q.QuoteNO Desc",
         "GET_OTHERQUOTEDATA.TAXAMOUNT,QUOTATION.QUOTENO", "GET_OTHERQUOTEDATA.TAXAMOUNT DESC,QUOTATION.QUOTENO DESC", nullptr,
         "Tax1"},
        {"FREIGHT", "Freight", 90, "q.FREIGHT, q.QuoteNO", "q.FREIGHT DESC, q.QuoteNO Desc", "QUOTATION.FREIGHT,QUOTATION.QUOTENO",
         "QUOTATION.FREIGHT DESC,QUOTATION.QUOTENO DESC", nullptr, "Freight1"},
        {"INVOICEAMOUNT", "Invoice Amount", 115, "o.INVOICEAMOUNT, q.QuoteNO", "o.INVOICEAMOUNT DESC, q.QuoteNO Desc",
         "GET_OTHERQUOTEDATA.INVOICEAMOUNT,QUOTATION.QUOTENO", "GET_OTHERQUOTEDATA.INVOICEAMOUNT DESC,QUOTATION.QUOTENO DESC", nullptr,
         "InvoiceAmount1"},
        {"DESCRIPTION", "Description", 220, "q.DESCRIPTION, q.QuoteNO", "q.DESCRIPTION DESC, q.QuoteNO Desc",
         "QUOTATION.DESCRIPTION,QUOTATION.QUOTENO", "QUOTATION.DESCRIPTION DESC,QUOTATION.QUOTENO DESC", nullptr, "Description1"},
    }};

} // namespace

// ================================================================ TfrmOrderQuoteList

TfrmOrderQuoteList::TfrmOrderQuoteList(QWidget* owner, TIBDatabase* database, int userID, const TOrderQuoteListKind& kind)
    : TfrmList(owner), FDatabase(database), FUserID(userID), FKind(kind), FSource(std::make_unique<TDataSource>()),
      FSQL(std::make_unique<TIBSQL>())
{
    setObjectName(QLatin1String(kind.WindowName));
    // Closing the window destroys it instead of hiding it.
    SetDefaultCloseAction(caFree);
    // Nothing called from this constructor may use Filter, ListData or a Module hook: the derived
    // window and its module do not exist yet.
    BuildFilterPanel();
    BuildMenus();
}

TfrmOrderQuoteList::~TfrmOrderQuoteList()
{
    // FSource is destroyed with this class's members, before the base class takes down the grid,
    // so the grid must let go of it first.
    DBGrid->SetDataSource(nullptr);
}

void TfrmOrderQuoteList::BuildFilterPanel()
{
    // The controls go into the panel the base form provides; the cast relies on that panel having
    // a box layout.
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    // Making the control the label's buddy lets the letter after & in the caption move the focus
    // to it.
    const auto label = [&](QWidget* parent, QBoxLayout* to, const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new QLabel(caption, parent);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        to->addWidget(l);
        return l;
    };
    Panel3 = new QFrame(content);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* p3 = new QVBoxLayout(Panel3);
    p3->setContentsMargins(0, 0, 0, 0);
    // The loop runs over the addresses of the two members, so that it can set them. NoInsert
    // matters: typed text added as an item would shift the positions that FCustomerIDs and
    // FCurrencyIDs are matched by.
    for (QComboBox** combo : {&cboCustomer, &cboCurrency}) {
        *combo = new QComboBox(Panel3);
        (*combo)->setEditable(true);
        (*combo)->setInsertPolicy(QComboBox::NoInsert);
        (*combo)->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        (*combo)->setMinimumContentsLength(16);
        WatchFilterCombo(*combo);
    }
    cboCustomer->setObjectName(QStringLiteral("cboCustomer"));
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    label(Panel3, p3, "Label1", QStringLiteral("Order &By:"), cboCustomer);
    p3->addWidget(cboCustomer);
    label(Panel3, p3, "Label2", QStringLiteral("C&urrency:"), cboCurrency);
    p3->addWidget(cboCurrency);
    layout->addWidget(Panel3);

    Panel1 = new QFrame(content);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    cbFilterDate = new QCheckBox(QStringLiteral("Filter by Da&te"), Panel1);
    cbFilterDate->setObjectName(QStringLiteral("cbFilterDate"));
    // Ticked before the signal is connected further down, so that no handler runs during
    // construction.
    cbFilterDate->setChecked(true);
    p1->addWidget(cbFilterDate);
    // Both edits are created before their labels, which need them as buddies; their place on the
    // panel comes from the later addWidget calls.
    edtStartDate = new TDateEdit(Panel1);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new TDateEdit(Panel1);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    lblFrom = label(Panel1, p1, "lblFrom", QStringLiteral("Fro&m"), edtStartDate);
    p1->addWidget(edtStartDate);
    lblTo = label(Panel1, p1, "lblTo", QStringLiteral("T&o"), edtEndDate);
    p1->addWidget(edtEndDate);
    layout->addWidget(Panel1);

    Panel2 = new QGroupBox(QStringLiteral("Status"), content);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QVBoxLayout(Panel2);
    // The tick is set before the connection is made. The other way round, a box ticked at the
    // start would call StatusClick and through it Filter, which has no module yet.
    const auto box = [&](const char* name, const QString& caption, bool checked) {
        auto* b = new QCheckBox(caption, Panel2);
        b->setObjectName(QLatin1String(name));
        b->setChecked(checked);
        p2->addWidget(b);
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { StatusClick(); }); });
        return b;
    };
    // These ticks last until FormCreate, which replaces them with the state kept in the module.
    cbproceed = box("cbproceed", QStringLiteral("P&roceeded"), false);
    cbClosed = box("cbClosed", QStringLiteral("&Closed"), false);
    cbQueue = box("cbQueue", QStringLiteral("&Queue"), true);
    cbWaiting = box("cbWaiting", QStringLiteral("&Waiting"), true);
    layout->addWidget(Panel2);
    layout->addStretch(1);

    // One handler serves both combos: the pointer to member says which filter field to write. The
    // ID list is passed by address because FillFilterCombos fills it later. The activated signal
    // comes from the user's choice and not from setCurrentIndex, so filling the combos does not
    // read the list again.
    const auto comboChosen = [this](QComboBox* combo, const QList<int>* ids, int TSalesListFilter::*field) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo, ids, field](int index) {
            RunGuarded([&] {
                // An index without an ID in the list is ignored.
                if (index < 0 || index >= ids->size())
                    return;
                // Only a changed choice reads the list again.
                if (Filter().*field != (*ids)[index]) {
                    Filter().*field = (*ids)[index];
                    ApplyFilter();
                }
                (void)combo;
            });
        });
    };
    comboChosen(cboCustomer, &FCustomerIDs, &TSalesListFilter::CustomerFilter);
    comboChosen(cboCurrency, &FCurrencyIDs, &TSalesListFilter::CurrencyFilter);
    connect(cbFilterDate, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { cbFilterDateClick(); }); });
    for (TDateEdit* edit : {edtStartDate, edtEndDate})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            RunGuarded([&] {
                edit->CheckValidDate();
                // An emptied edit leaves the filter with its last date.
                if (edit->IsEmpty())
                    return;
                // A reference into the module's filter, so the assignment below changes the filter
                // itself. The comparison is needed because editingFinished also comes when the
                // focus leaves an edit nobody changed.
                TDateTime& stored = edit == edtStartDate ? Filter().StartDate : Filter().EndDate;
                if (stored != edit->Date()) {
                    stored = edit->Date();
                    ApplyFilter();
                }
            });
        });
}

// The two print items also hold a state: their group keeps one of them checked, and btnPrintClick
// reads which. Choosing an item therefore prints at once and also sets what the button itself
// prints from then on.
void TfrmOrderQuoteList::BuildMenus()
{
    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    auto* printGroup = new QActionGroup(pop1);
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
    PrintList1 = printItem("PrintList1", QStringLiteral("Print List"));
    PrintList1->setChecked(true);
    PrintSelectedOrder1 = printItem("PrintSelectedOrder1", FKind.SelectedCaption->Text());
    btnPrint->setMenu(pop1);
    // The button's face prints, and the arrow beside it opens the menu.
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);

    // The columns must be handed over before the loop below goes through SortItems.
    SetListColumns(FKind.Columns.begin(), int(FKind.Columns.size()));
    // The customer number's item is a plain one.
    for (QAction* item : SortItems())
        if (item->objectName() == QLatin1String("OrderbyNo1") && item->actionGroup())
            item->actionGroup()->removeAction(item);
}

// Runs from FormCreate, after the filter has been applied and before the grid gets its data
// source. The customer number's column is cut off from its menu item here, just as BuildMenus
// takes that item out of the sort group.
void TfrmOrderQuoteList::BuildColumns()
{
    AddListColumns();
    // The cast relies on AddListColumns having made TnvExColumn columns.
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String("PERSONNO"))
            static_cast<TnvExColumn*>(DBGrid->Columns().Items(i))->SetOrderMenuItem(nullptr);
    DBGrid->SetDataSetOrderIdx(5);
    // Sorted by the number until FormShow sorts by the date, which then keeps it descending.
    DBGrid->SetSortedColumn(1);
    DBGrid->SetTagSort(1);
}

// Reads the right from USERS at each call instead of keeping it. A user without a row, a NULL and
// any value other than 1 all count as no right.
bool TfrmOrderQuoteList::UserHasRight(const char* column)
{
    TIBTransaction* tr = ModuleTransaction();
    // The query needs a running transaction; one started here is left open for the module's
    // further work.
    if (!tr->InTransaction())
        tr->StartTransaction();
    // The column is one of the list's own right names, never outside text.
    ExecSQLValues(*FSQL, QStringLiteral("select %1 from USERS where USERID = ?").arg(QLatin1String(column)), {FUserID});
    // Eof is tested first, so no field is read when the user has no row.
    const bool granted = !FSQL->Eof() && !FSQL->Fields(0).IsNull() && FSQL->Fields(0).AsInteger() == 1;
    // FSQL is shared with FillFilterCombos and has to be closed before its next statement.
    FSQL->Close();
    return granted;
}

// The order of steps matters: the caption handler is set, the module connected, FSQL given its
// transaction, and the combos and controls filled from the module; then the filter is applied, and
// last the columns and the data source reach the grid.
void TfrmOrderQuoteList::FormCreate(QObject* sender)
{
    SetCaption(QLatin1String(FKind.Caption));
    // Set before the module connects, so that a caption it sends while connecting or filtering
    // arrives. FListCaption keeps the latest one for FormShow, even when the blinking marker holds
    // it back.
    ModuleCaption() = [this](const QString& caption) {
        FListCaption = caption;
        // While the list is stale the marker keeps blinking over the new caption.
        if (Timer1->isActive() && Caption() == STR_LISTNEEDREFRESH.Text())
            return;
        SetCaption(caption);
    };
    ModuleConnect();
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(ModuleTransaction());
    FSource->SetDataSet(&ListData());
    FillFilterCombos();
    // The controls take the module's state.
    const TSalesListFilter& f = Filter();
    {
        // Without the blockers the first changed tick would call StatusClick, which copies all
        // four boxes into the filter while the others still show their starting ticks. With
        // ShowProceeded and ShowClosed both set in the module, ticking cbproceed would write
        // ShowClosed back as false before cbClosed had been filled from it.
        const QSignalBlocker b1(cbFilterDate), b2(cbproceed), b3(cbClosed), b4(cbQueue), b5(cbWaiting);
        cbFilterDate->setChecked(f.FilterByDate);
        cbproceed->setChecked(f.ShowProceeded);
        cbClosed->setChecked(f.ShowClosed);
        cbQueue->setChecked(f.ShowQueue);
        cbWaiting->setChecked(f.ShowWaiting);
    }
    edtStartDate->SetDate(f.StartDate);
    edtEndDate->SetDate(f.EndDate);
    ApplyFilter();
    BuildColumns();
    DBGrid->SetDataSource(FSource.get());
    TfrmList::FormCreate(sender);
    // A spare button's caption may be longer than its width: it takes its text's.
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    KeepBookmark();
    // Bookmarks go by the document's key, which still names the same document after the list has
    // been filtered or sorted differently.
    Bookmarks()->SetKeyFields(QLatin1String(FKind.IDField));
    SetFindColumns(QLatin1String(FKind.NumberField), QStringLiteral("DESCRIPTION"), FKind.FindCodeHint->Text(),
                   ARInvoicesText::FIND_DESC_HINT.Text());
    btnFilterClick();
}

// The base class runs first; the caption, hints and sorting set below would otherwise be open to
// change by it.
void TfrmOrderQuoteList::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    // The module's caption with its marker, over the window's design caption.
    if (!FListCaption.isEmpty())
        SetCaption(FListCaption);
    edtFindCode->setPlaceholderText(FKind.FindCodeHolder->Text());
    edtFindDesc->setPlaceholderText(ARInvoicesText::FIND_DESC_HOLDER.Text());
    DBGrid->SetTagSort(1);
    FitToTitles();
    DBGrid->setFocus(Qt::OtherFocusReason);
    // Newest first: the date column sorted, descending.
    if (!SortItems().isEmpty())
        SortItems().first()->trigger();
}

// ------------------------------------------------------------------ filters

void TfrmOrderQuoteList::FillFilterCombos()
{
    // Each combo and its ID list grow together, so that item i belongs to ID i. Item 0 stands for
    // all, with -1. Customers 7 and 12 give the IDs -1, 7, 12, and choosing item 2 filters by 12.
    cboCustomer->clear();
    cboCurrency->clear();
    FCustomerIDs = {-1};
    FCurrencyIDs = {-1};
    cboCustomer->addItem(STR_ALL_FOR_CBO.Text());
    cboCurrency->addItem(STR_ALL_FOR_CBO.Text());
    ExecSQLValues(*FSQL, QStringLiteral("select ID, Name from PersonData where PersonType=0 order by Name"), {});
    for (; !FSQL->Eof(); FSQL->Next()) {
        cboCustomer->addItem(FSQL->Fields(1).AsString());
        FCustomerIDs << FSQL->Fields(0).AsInteger();
    }
    FSQL->Close();
    // The name comes first here and the ID second, the reverse of the customer query, so the field
    // numbers are swapped too.
    ExecSQLValues(*FSQL, QStringLiteral("select CurrencyName, CurrencyID From Currency order by CurrencyName"), {});
    for (; !FSQL->Eof(); FSQL->Next()) {
        cboCurrency->addItem(FSQL->Fields(0).AsString());
        FCurrencyIDs << FSQL->Fields(1).AsInteger();
    }
    FSQL->Close();
    // indexOf gives -1 for an ID that isn't in the list, and max turns that into 0, the item for
    // all.
    cboCustomer->setCurrentIndex(std::max(0, int(FCustomerIDs.indexOf(Filter().CustomerFilter))));
    cboCurrency->setCurrentIndex(std::max(0, int(FCurrencyIDs.indexOf(Filter().CurrencyFilter))));
}

// The one way to the module's filter: changed controls, a refresh and a finished delete all end
// here.
void TfrmOrderQuoteList::ApplyFilter()
{
    ModuleApplyFilter();
}

// Shows or hides the date controls, then switches the filter if the box really differs from it.
void TfrmOrderQuoteList::cbFilterDateClick()
{
    const bool on = cbFilterDate->isChecked();
    // Done before the early return, so that the controls match the box even when the filter has
    // the same state already.
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, lblTo, edtStartDate, edtEndDate})
        w->setVisible(on);
    if (Filter().FilterByDate == on)
        return;
    // The flag is set before the range is asked for, as the range belongs to the new state: with
    // the filter off it is that of the whole table. The edits then take over the dates the module
    // chose.
    Filter().FilterByDate = on;
    ModuleResetDateRange();
    edtStartDate->SetDate(Filter().StartDate);
    edtEndDate->SetDate(Filter().EndDate);
    ApplyFilter();
}

// Serves all four boxes, so it compares and stores all four. When none differs from the filter,
// the list isn't read again.
void TfrmOrderQuoteList::StatusClick()
{
    TSalesListFilter& f = Filter();
    const bool changed = f.ShowProceeded != cbproceed->isChecked() || f.ShowClosed != cbClosed->isChecked() ||
                         f.ShowQueue != cbQueue->isChecked() || f.ShowWaiting != cbWaiting->isChecked();
    if (!changed)
        return;
    f.ShowProceeded = cbproceed->isChecked();
    f.ShowClosed = cbClosed->isChecked();
    f.ShowQueue = cbQueue->isChecked();
    f.ShowWaiting = cbWaiting->isChecked();
    ApplyFilter();
}

// With the date filter on, the clerk's own dates stay and the list is just read again; with it
// off, the range is worked out anew first.
void TfrmOrderQuoteList::RefreshList()
{
    THourGlass wait;
    if (!Filter().FilterByDate) {
        // The table's range again: another user's document may lie outside the old one.
        ModuleResetDateRange();
        edtStartDate->SetDate(Filter().StartDate);
        edtEndDate->SetDate(Filter().EndDate);
    }
    ApplyFilter();
}

void TfrmOrderQuoteList::popRefreshClick()
{
    TfrmList::popRefreshClick();
    RefreshList();
}


// ------------------------------------------------------------------ commands

void TfrmOrderQuoteList::btnNewClick()
{
    // The ID -1 stands for a new document.
    OpenPage(QLatin1String(FKind.EntryPage), -1);
}

// Opens the current document, or a new one when there is none: with an empty list, Edit does what
// New does.
void TfrmOrderQuoteList::btnEditClick()
{
    TfrmList::btnEditClick();
    TDataSet& q = ListData();
    // FindField gives null for a column that isn't there, where FieldByName would raise, so the
    // null test below covers both a closed list and a missing column.
    TField* id = q.Active() ? q.FindField(QLatin1String(FKind.IDField)) : nullptr;
    if (!id || q.IsEmpty() || id->IsNull()) {
        btnNewClick();
        return;
    }
    OpenPage(QLatin1String(FKind.EntryPage), id->AsInteger());
}

// An empty list ends the command quietly, before the right is looked up. The confirmation is left
// to ModuleDelete, as the two kinds ask in different places.
void TfrmOrderQuoteList::btnDeleteClick()
{
    TDataSet& q = ListData();
    if (!q.Active() || q.IsEmpty())
        return;
    if (!UserHasRight(FKind.DeleteRight))
        throw Exception(strMsg.Text());
    // ID and number are read before the delete, because the list is read again after it and the
    // current row is then another one.
    const int id = q.FieldByName(QLatin1String(FKind.IDField))->AsInteger();
    const QString number = q.FieldByName(QLatin1String(FKind.NumberField))->AsString();
    ModuleDelete(id, number);
}

// ------------------------------------------------------------------ printing

void TfrmOrderQuoteList::btnPrintClick()
{
    // The checked menu item decides, whether the call came from the button or from the menu.
    if (PrintSelectedOrder1->isChecked())
        PrintSelected();
    else
        PrintList();
}

// Prints no rows of the grid: it hands the filter, the statuses and the sorting to a report page,
// which is then previewed. A currency line, for example, starts with
// SO_CUSTOMERID_CURRENCYID.CURRENCYNAME#in# for orders and with
// QUOTATION_CUSTOMERID_CURRENCYID.CURRENCYNAME#=# for quotations.
void TfrmOrderQuoteList::PrintList()
{
    const QString table = QLatin1String(FKind.ReportTable);
    const QString op = QLatin1String(FKind.FilterOperator);
    // Tells the order list from the quotation list, both for the dates and for the form of the
    // values.
    const bool in = op == QLatin1String("#in#");
    TShowPage_Report page{QLatin1String(FKind.Report)};
    // The order list gives the company's period when the date filter is off; the quotation list
    // always the dates the edits show.
    if (Filter().FilterByDate || !in) {
        page.SetParamDate1(Filter().StartDate);
        page.SetParamDate2(Filter().EndDate);
    } else {
        page.SetDefaultPeriod();
    }
    // "#in#" expects a list, so the single quoted value is put in brackets; "#=#" takes it bare.
    const auto value = [in](const QString& text) { return in ? QLatin1Char('(') + QuotedFilterText(text) + QLatin1Char(')') : QuotedFilterText(text); };
    // Item 0 stands for all and -1 for no choice; neither adds a filter line.
    if (cboCustomer->currentIndex() > 0)
        page.AddFilter(table + QStringLiteral("_CUSTOMERID.NAME") + op + value(cboCustomer->currentText()));
    if (cboCurrency->currentIndex() > 0)
        page.AddFilter(table + QStringLiteral("_CUSTOMERID_CURRENCYID.CURRENCYNAME") + op + value(cboCurrency->currentText()));
    // An empty status list adds no line, as empty brackets would be no usable list.
    const QString statuses = Filter().GetStatusList();
    if (!statuses.isEmpty())
        page.AddFilter(QLatin1String(FKind.StatusTable) + QStringLiteral(".STATUS#in#(") + statuses + QLatin1Char(')'));
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}

// Prints the current document. Either the right to create or the right to edit is enough, and it
// is checked before the list is looked at.
void TfrmOrderQuoteList::PrintSelected()
{
    if (!UserHasRight(FKind.CreateRight) && !UserHasRight(FKind.EditRight))
        throw Exception(strMsg.Text());
    TDataSet& q = ListData();
    if (!q.Active() || q.IsEmpty())
        return;
    const int id = q.FieldByName(QLatin1String(FKind.IDField))->AsInteger();
    // A PrintForm set from outside takes over completely: it gets the document's ID, and nothing
    // below runs.
    if (PrintForm) {
        PrintForm(id);
        return;
    }
    TDocumentPrint print;
    TField* templateField = q.FindField(QStringLiteral("TEMPLATEID"));
    // Template 0 is passed when the list has no TEMPLATEID column or the row has no value in it.
    print.TemplateID = templateField && !templateField->IsNull() ? templateField->AsInteger() : 0;
    print.KeyVariable = QLatin1String(FKind.PrintVariable);
    print.KeyValue = id;
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = Caption();
    print.Preview = false;
    ShowInventoryReport(PrepareInventoryDocument(FDatabase, ModuleTransaction(), print), print.Caption, false);
}

// ================================================================ the two lists

TfrmSalesOrders::TfrmSalesOrders(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmOrderQuoteList(owner, database, userID, salesOrderList),
      FModule(new TdmSalesOrders(this, nullptr, userID, database))
{
    setObjectName(QStringLiteral("frmSalesOrders"));
    FModule->setObjectName(QStringLiteral("dmSalesOrders"));
    // The module asks through this callback before it deletes. With no ConfirmDelete set, the
    // answer is yes.
    FModule->OnConfirmDel = [this](const QString& question, bool& yes) { yes = !ConfirmDelete || ConfirmDelete(question); };
    // The base form's spare button becomes this window's history command, with the same action as
    // the menu item below.
    btnReserved1->setText(QStringLiteral("&Proceeded By"));
    btnReserved1->show();
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    ProceededBy1 = PopupMenu->addAction(QStringLiteral("&Proceeded By"));
    ProceededBy1->setObjectName(QStringLiteral("ProceededBy1"));
    ProceededBy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // The shortcut works while the focus is in this window or a control inside it. For that the
    // action must belong to the window as well as to the pop-up menu, hence the addAction below.
    ProceededBy1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ProceededBy1);
    connect(ProceededBy1, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
}

// Shows what was made from the current order; without a current order it does nothing. The two
// rights handed over are read from USERS at the click.
void TfrmSalesOrders::btnReserved1Click()
{
    TDataSet& q = ListData();
    if (!q.Active() || q.IsEmpty() || q.FieldByName(QStringLiteral("SOID"))->IsNull())
        return;
    THourGlass wait;
    TfrmSOHistory::ShowHistory(FDatabase, FModule->WorkTransaction(), UserHasRight("SALESC"), UserHasRight("SALESE"),
                               q.FieldByName(QStringLiteral("SONO"))->AsString(),
                               q.FieldByName(QStringLiteral("SOID"))->AsInteger(), -1, QString(), FUserID);
}

// The history works on this module's transaction, so it is closed before the base class closes the
// list, which is destroyed on closing.
void TfrmSalesOrders::FormClose(QObject* sender, TCloseAction& action)
{
    // The history window belongs to the list it was opened from.
    CloseFormByName(QStringLiteral("frmSOHistory"));
    TfrmOrderQuoteList::FormClose(sender, action);
}

TfrmSalesOrders::~TfrmSalesOrders() = default;
TDataSet& TfrmSalesOrders::ListData() { return FModule->tblSO(); }
// The module serves as the filter object itself, so what the form writes through this reference is
// what the next ApplyFilter uses.
TSalesListFilter& TfrmSalesOrders::Filter() { return *FModule; }
// The database comes first, because the list reads from it.
void TfrmSalesOrders::ModuleConnect()
{
    FModule->ConnectDatabase();
    FModule->ConnectList();
}
void TfrmSalesOrders::ModuleApplyFilter() { FModule->ApplyFilter(); }
void TfrmSalesOrders::ModuleResetDateRange() { FModule->SetDateRange(); }
TIBTransaction* TfrmSalesOrders::ModuleTransaction() { return FModule->WorkTransaction(); }
// Returned by reference, so that FormCreate can put its handler into the module.
std::function<void(const QString&)>& TfrmSalesOrders::ModuleCaption() { return FModule->OnSetCaptionForm; }

// The number isn't needed, as the module words its own question. When DeleteOrder returns false,
// the list is left as it is.
void TfrmSalesOrders::ModuleDelete(int id, const QString&)
{
    // The module asks, refuses what other documents use and commits.
    if (FModule->DeleteOrder(id, true))
        ApplyFilter();
}

TfrmQuotations::TfrmQuotations(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmOrderQuoteList(owner, database, userID, quotationList), FModule(new TdmQuotations(this, userID, database))
{
    setObjectName(QStringLiteral("frmQuotations"));
    FModule->setObjectName(QStringLiteral("dmQuotations"));
    btnReserved1->setText(QStringLiteral("&Proceeded By"));
    btnReserved1->show();
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    ProceededBy1 = PopupMenu->addAction(QStringLiteral("&Proceeded By"));
    ProceededBy1->setObjectName(QStringLiteral("ProceededBy1"));
    ProceededBy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ProceededBy1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ProceededBy1);
    connect(ProceededBy1, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    // Another user's order or invoice may have taken from the quotation whose history is shown.
    FModule->OnRefreshQuoteHist = [this] {
        // Find gives null while no history window is open, and then there is nothing to reload.
        RunGuarded([] {
            if (auto* history = THistoryPopup::Find<TfrmQuoteHistory>("frmQuoteHistory"))
                history->Reload();
        });
    };
}

void TfrmQuotations::btnReserved1Click()
{
    // An ID of 0 or less is taken as no current quotation, and no history opens.
    const int id = CurrentInt(QStringLiteral("QUOTEID"));
    if (id <= 0)
        return;
    TfrmQuoteHistory::ShowHistory(FDatabase, FModule->WorkTransaction(), CurrentText(QStringLiteral("QUOTENO")), id, -1, QString());
}

// As with the orders, the history uses the module's transaction and has to go before the list
// does.
void TfrmQuotations::FormClose(QObject* sender, TCloseAction& action)
{
    // The history window belongs to the list it was opened from.
    CloseFormByName(QStringLiteral("frmQuoteHistory"));
    TfrmOrderQuoteList::FormClose(sender, action);
}

TfrmQuotations::~TfrmQuotations() = default;
TDataSet& TfrmQuotations::ListData() { return FModule->tblQuotation(); }
// As for the orders, a reference to the module itself, not a copy of its settings.
TSalesListFilter& TfrmQuotations::Filter() { return *FModule; }
void TfrmQuotations::ModuleConnect()
{
    FModule->ConnectDatabase();
    FModule->ConnectList();
}
void TfrmQuotations::ModuleApplyFilter() { FModule->ApplyFilter(); }
void TfrmQuotations::ModuleResetDateRange() { FModule->SetDateRange(); }
TIBTransaction* TfrmQuotations::ModuleTransaction() { return FModule->WorkTransaction(); }
std::function<void(const QString&)>& TfrmQuotations::ModuleCaption() { return FModule->OnSetCaptionForm; }

// Asking, deleting and committing are separate steps here, whereas DeleteOrder does all three for
// an order.
void TfrmQuotations::ModuleDelete(int id, const QString& number)
{
    // The form asks; the module refuses what other documents use; the list's transaction commits.
    // Named as what it is: a quotation, not an invoice.
    const QString question = Format(CommonText::MSG_DELETECONFIRM.Text(),
                                    {MENU_ACTIVITIES_SALES_QUOTATION.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')});
    // With no ConfirmDelete set, or a no from the clerk, the delete ends here. EAbort is the
    // exception for a quiet stop and is not meant to be shown as an error.
    if (!ConfirmDelete || !ConfirmDelete(question))
        throw EAbort(QString());
    // A refused delete returns before the commit and leaves the list as it is.
    if (!FModule->DeleteQuotation(id))
        return;
    // The commit comes before the list is read again, so that the list shows the stored state.
    FModule->Commit();
    ApplyFilter();
}
