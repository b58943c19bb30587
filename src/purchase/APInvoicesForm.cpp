/*
 * Shows purchase invoices or receive items in one list and vendor payments in another, each with
 * filters, sorting, find boxes, a context menu, printing and export. A changed filter or sort
 * order calls Requery; ReadRows then turns the choices into a query and fills FRows, and RowTexts
 * gives the grid its cells from there. The row commands use the grid's row number as the index
 * into FRows, so the two have to stay in the same order. The invoice list builds its own SQL,
 * while the payment list hands its choices to its data module and copies the rows back.
 */
#include "purchase/APInvoicesForm.h"
#include "core/CommonText.h"
#include "purchase/PurchaseDocumentText.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APChequeForm.h"
#include "purchase/APChequesDM.h"
#include "purchase/APInvoiceChequesForm.h"
#include "ui/SICMHistoryForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/DebitMemoText.h"
#include "purchase/PurchaseListPrint.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "ui/NvLanguage.h"
#include "ui/NvListForm.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "dbadmin/NvDesktopDocument.h"
#include "purchase/PaymentText.h"
#include "ui/EntryLookups.h"
#include "ui/ShowPage.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace {

// Groups the thousands and shows at most four decimals, dropping trailing zeros: with a comma and
// a point as separators, 1234.5000 gives 1,234.5, and zero gives 0, not an empty text.
QString APListAmount(Currency v) { return FormatFloat(QStringLiteral("#,##0.####;-#,##0.####"), v.ToDouble()); }

// A value of zero or below gives an empty cell, so that a date the database holds as null is not
// shown as a day.
QString APListDate(TDateTime d) { return d.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : QString(); }

} // namespace

// ---- purchase invoices and receive items

namespace {

// The list's orders by column, ascending and descending, in the list and in the printed list;
// each ends in the document's number. The printed orders name the list report's two tables as
// RPTTABLE1 and RPTTABLE2, so that one text serves the invoices and the receive items.
struct TInvoiceOrder {
    // Serves both as the language key and as the object name of the column's "Sort by" action.
    // SortByColumn finds the action to tick by this name, so it has to be unique in the table.
    const char* Item;
    // The English text handed to LanguageText together with Item; the ampersand marks the menu
    // key.
    const char* Caption;
    // Goes behind "order by" in ReadRows and so uses that query's aliases: R the invoice, P the
    // vendor, T the terms. Null marks a column that cannot be sorted by.
    const char* List;
    // Written out in full because desc holds for one key alone: the date order turns the dates and
    // numbers round but keeps the vendors of one day from A to Z.
    const char* ListDesc;
    // The order for the printed list; PrintOrder puts the real table names in place of RPTTABLE1
    // and RPTTABLE2.
    const char* Report;
    const char* ReportDesc;
};
// Indexed by the list's column number, so the rows have to stand in the order of the columns given
// to Finish. The null rows hold the places of paid, returned, discount and down payment; without
// them, owing at 8 and due date at 10 would slide to other columns. A new column needs its row
// here at the same place: a row missing at the end is filled with nulls by the language, without a
// compile error.
const TInvoiceOrder InvoiceOrders[TfrmAPInvoices::ColCount] = {
    {"FormNo1", "&Form No.", "R.SEQUENCENO", "R.SEQUENCENO desc", "RPTTABLE1.SEQUENCENO", "RPTTABLE1.SEQUENCENO Desc"},
    {"Date1", "&Date", "R.INVOICEDATE, P.NAME, R.INVOICENO, R.SEQUENCENO",
     "R.INVOICEDATE desc, P.NAME, R.INVOICENO desc, R.SEQUENCENO desc",
     "RPTTABLE1.INVOICEDATE,RPTTABLE1_VENDORID.NAME,RPTTABLE1.INVOICENO,RPTTABLE1.SEQUENCENO",
     "RPTTABLE1.INVOICEDATE Desc,RPTTABLE1_VENDORID.NAME,RPTTABLE1.INVOICENO Desc,RPTTABLE1.SEQUENCENO Desc"},
    {"InvoiceNo1", "&Invoice No.", "R.INVOICENO, R.SEQUENCENO", "R.INVOICENO desc, R.SEQUENCENO desc",
     "RPTTABLE1.INVOICENO,RPTTABLE1.SEQUENCENO", "RPTTABLE1.INVOICENO Desc,RPTTABLE1.SEQUENCENO Desc"},
    {"VendorName1", "&Vendor Name", "P.NAME, R.INVOICENO", "P.NAME desc, R.INVOICENO desc",
     "RPTTABLE1_VENDORID.NAME,RPTTABLE1.INVOICENO", "RPTTABLE1_VENDORID.NAME Desc,RPTTABLE1.INVOICENO Desc"},
    {"Amount1", "&Amount", "R.INVOICEAMOUNT, R.INVOICENO", "R.INVOICEAMOUNT desc, R.INVOICENO desc",
     "RPTTABLE1.INVOICEAMOUNT,RPTTABLE1.INVOICENO", "RPTTABLE1.INVOICEAMOUNT Desc,RPTTABLE1.INVOICENO Desc"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Owing1", "&Owing", "R.OWING, R.INVOICENO", "R.OWING desc, R.INVOICENO desc", "RPTTABLE1.OWING,RPTTABLE1.INVOICENO",
     "RPTTABLE1.OWING Desc,RPTTABLE1.INVOICENO Desc"},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"DueDate1", "D&ue Date", "R.INVOICEDATE + coalesce(T.NETDAYS, 0), R.INVOICENO",
     "R.INVOICEDATE + coalesce(T.NETDAYS, 0) desc, R.INVOICENO desc", "RPTTABLE2.DUEDATE,RPTTABLE1.INVOICENO",
     "RPTTABLE2.DUEDATE Desc,RPTTABLE1.INVOICENO Desc"},
    {"Description1", "D&escription", "R.DESCRIPTION, R.INVOICENO", "R.DESCRIPTION desc, R.INVOICENO desc",
     "RPTTABLE1.DESCRIPTION,RPTTABLE1.INVOICENO", "RPTTABLE1.DESCRIPTION Desc,RPTTABLE1.INVOICENO Desc"},
};
// The items of "Sort by" in their order; the amount, owing and due-date items only of invoices.
const int InvoiceSortItems[] = {TfrmAPInvoices::ColBillNo, TfrmAPInvoices::ColDate,   TfrmAPInvoices::ColNumber,
                                TfrmAPInvoices::ColVendor, TfrmAPInvoices::ColAmount, TfrmAPInvoices::ColOwing,
                                TfrmAPInvoices::ColDueDate, TfrmAPInvoices::ColDescription};
// Tells the columns a receive-item list neither offers in its menu nor sorts by when their heading
// is clicked.
bool InvoiceOnlyColumn(int column)
{
    return column == TfrmAPInvoices::ColAmount || column == TfrmAPInvoices::ColOwing || column == TfrmAPInvoices::ColDueDate;
}

} // namespace

// The order of the steps matters. BuildFilters makes the boxes that ReadRows and PrintFilters
// read, the dates are set before Finish, and BuildPopupMenu comes after the filters because it
// copies the state of cbOutstand. The module gets the opposite of purchaseInvoices, as its flag
// stands for receive items.
TfrmAPInvoices::TfrmAPInvoices(QWidget* owner, TIBDatabase* database, int userID, bool purchaseInvoices)
    : TfrmPurchaseDocumentList(owner, "frmAPInvoices", purchaseInvoices ? "Purchase Invoices" : "Receive Items"),
      FDatabase(database), FUserID(userID), FPurchaseInvoices(purchaseInvoices),
      FModule(std::make_unique<TdmAPInvoices>(nullptr, !purchaseInvoices, userID, nullptr, database)),
      FPopupTransaction(std::make_unique<TIBTransaction>())
{
    setObjectName(QStringLiteral("frmAPInvoices"));
    SetTabImageIndex(21);
    FPopupTransaction->SetDefaultDatabase(database);
    // The window has no owner and deletes itself when closed, so it can stay open after this list
    // is gone. For that reason the lambda captures plain values and not the list.
    OpenDocument = [database, userID, purchaseInvoices](int id) {
        auto* form = new TfrmAPInvoice(nullptr, database, userID, id, !purchaseInvoices);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    OpenVendor = [](int vendorID) { OpenPageWith(QStringLiteral("TShowPage_Vendor"), QString::number(vendorID), TParamData{}); };
    FModule->ConnectDatabase();
    if (purchaseInvoices) {
        AddListExportButton(this, ExportEFaktur, "btnExportEFaktur", DebitMemoText::EXPORT_EFAKTUR.Text(),
                            [this](const QString& file) {
                                // The ids come from the rows as they are listed, so the filters
                                // decide which invoices are exported and the sort order decides
                                // the order of the lines in the file.
                                std::vector<int> ids;
                                for (const Row& r : FRows)
                                    ids.push_back(r.ID);
                                return FModule->ExportEFaktur(file, ids);
                            });
    }
    // What other users save marks the list stale; Refresh reads it again.
    UseStaleMarker();
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(database);
    FEvents->SetEvents({QStringLiteral("AP_INVOICE"), QStringLiteral("RI_INVOICE"), QStringLiteral("AP_CHEQUE")});
    // Set before RegisterEvents, so that an alert arriving at once already finds its handler.
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    RunGuarded([this] { FEvents->RegisterEvents(); });
    BuildFilters();
    ResetDatesWithDateFilter(database, purchaseInvoices ? QStringLiteral("SELECT MIN(INVOICEDATE), MAX(INVOICEDATE) FROM APINV where Posted=1")
                                                        : QStringLiteral("SELECT MIN(INVOICEDATE), MAX(INVOICEDATE) FROM APINV where Posted=0"));
    // This month's documents at first: the date filter starts on.
    {
        // Keeps the tick from sending its signal while the two dates below still hold their former
        // values. The blocker ends with this block, and the clerk's later clicks work as usual.
        const QSignalBlocker quiet(chkDate);
        chkDate->setChecked(true);
        const QDate today = QDate::currentDate();
        // From the first of the month to today: opened on 17 May, the list runs from 1 to 17 May,
        // and a document dated 20 May is not listed until the range is widened.
        edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
        edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    }
    // The printed list in the list's order, with the list's filters.
    AddListPrintButton(this, purchaseInvoices ? "TNvxReportPurchaseInvoiceList" : "TNvxReportReceiveItemList",
                       [this, purchaseInvoices](TShowPage_Report& page) {
                           // Runs when the clerk prints, not when the button is made, so the page
                           // gets the filters and the order that hold at that moment.
                           FParties.AddFilterLines(page, QLatin1String(purchaseInvoices ? "APINV" : "RECEIVEITEM"));
                           for (const QString& line : PrintFilters())
                               page.AddFilter(line);
                           page.AddOrderByList(PrintOrder());
                       });
    FAmountColumns = {ColAmount, ColPaid, ColReturned, ColDiscount, ColOwing, ColDownPayment};
    // The columns in the order of the Col constants. RowTexts has to return its texts in this same
    // order, and InvoiceOrders its rows; a change in one place has to be made in all three.
    Finish({{"SEQUENCENO", "Form No."},
            {"INVOICEDATE", "Date"},
            {"INVOICENO", "Invoice No."},
            {"VENDORNAME", "Vendor"},
            {"INVOICEAMOUNT", "Amount"},
            {"DPaidAmount", "Paid"},
            {"DReturnAmount", "Returned"},
            {"DDISCOUNT", "Discount"},
            {"DOutstanding", "Owing"},
            {"DDPAmount", "Down Payment"},
            {"DUEDATE", "Due Date"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
    // A receive item has no due date; its number is the receipt's.
    DBGrid->setColumnHidden(ColDueDate, !purchaseInvoices);
    // The heading can be renamed only once Finish has given the grid its header items, hence the
    // test for a null item.
    if (!purchaseInvoices && DBGrid->horizontalHeaderItem(ColBillNo))
        DBGrid->horizontalHeaderItem(ColBillNo)->setText(
            LanguageForm1->LanguageText(QStringLiteral("ReceiptNo"), QStringLiteral("Receipt No.")));
    BuildPopupMenu();
    edtFindCode->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("FindInvoiceNo"), QStringLiteral("< Invoice No. >")));
    edtFindDesc->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("FindInvoiceDesc"), QStringLiteral("< Invoice Desc. >")));
    DBGrid->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { CurrentRowChanged(); });
    // currentCellChanged comes only with a change, so the menu's first state is set by hand.
    CurrentRowChanged();
    UpdateCaption();
}

TfrmAPInvoices::~TfrmAPInvoices()
{
    // The pop-ups read in this list's transaction.
    TfrmList::CloseFormByName(QStringLiteral("frmSICMHistory"));
    // Both windows are closed before the transaction below is ended, since the history window was
    // handed a bare pointer to it.
    TfrmList::CloseFormByName(QStringLiteral("frmAPInvoiceCheques"));
    if (FPopupTransaction->InTransaction())
        FPopupTransaction->Rollback();
    // The handler holds a pointer to this list; unregistering here ends the alerts before the
    // object is gone.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

// Closing a window and destroying it are separate steps, so the pop-ups are closed here as well as
// in the destructor and do not stay behind a closed list.
void TfrmAPInvoices::FormClose(QObject* sender, TCloseAction& action)
{
    TfrmList::CloseFormByName(QStringLiteral("frmSICMHistory"));
    TfrmList::CloseFormByName(QStringLiteral("frmAPInvoiceCheques"));
    TfrmPurchaseDocumentList::FormClose(sender, action);
}

// Makes the widgets and connects them. Each box gets its first state before its signal is
// connected, so that building the window does not start a query for every box.
void TfrmAPInvoices::BuildFilters()
{
    // The vendor, currency and open-only filters, the kinds of invoice and the find boxes stand
    // on a row of their own under the dates, so that the list fits a small screen.
    chkDate->setText(QStringLiteral("Filter by Da&te"));
    auto* partyRow = new QHBoxLayout;
    partyRow->addStretch(1);
    // Puts the new row directly under the date row, wherever that stands in the window's layout.
    if (auto* outer = qobject_cast<QBoxLayout*>(FilterRow->parent()))
        outer->insertLayout(outer->indexOf(FilterRow) + 1, partyRow);
    // V, C and U are the invoice kind's, the cheques' and the open-only box's keys.
    FParties = AddVendorCurrencyFilters(this, partyRow, FDatabase, "Vend&or:", "Currenc&y:");
    cboVendor = FParties.Vendor;
    cboCurrency = FParties.Currency;
    cbOutstand = new QCheckBox(QStringLiteral("O&utstanding Only"), this);
    cbOutstand->setObjectName(QStringLiteral("cbOutstand"));
    // Only the open documents at first.
    cbOutstand->setChecked(true);
    // The row ends in a stretch that pushes the widgets to the left. Inserting at count minus one
    // keeps the box in front of it: with five entries the box takes index 4 and the stretch moves
    // to 5.
    partyRow->insertWidget(partyRow->count() - 1, cbOutstand);
    // The box and the menu item mirror each other. A click on the box ticks the item, whose
    // handler sets the box to the state it already has; Qt sends no toggled signal for that, so
    // the loop ends and the list is read once. While the filters are being built there is no menu
    // item yet, hence the null test.
    connect(cbOutstand, &QCheckBox::toggled, this, [this](bool on) {
        if (popOutstanding && popOutstanding->isChecked() != on)
            popOutstanding->setChecked(on);
        Requery();
    });
    // Invoices and bills, both shown at first; only the purchase invoices have them.
    cbInvoice = new QCheckBox(QStringLiteral("In&voice"), this);
    cbInvoice->setObjectName(QStringLiteral("cbInvoice"));
    cbBill = new QCheckBox(QStringLiteral("&Bill"), this);
    cbBill->setObjectName(QStringLiteral("cbBill"));
    int at = FilterRow->count() - 1; // the row ends in its stretch
    for (QCheckBox* box : {cbInvoice, cbBill}) {
        box->setChecked(true);
        // In a receive-item list both boxes exist but stay hidden and ticked; the places that read
        // them test FPurchaseInvoices first, so they do not filter receipts.
        box->setVisible(FPurchaseInvoices);
        FilterRow->insertWidget(at++, box);
        connect(box, &QCheckBox::toggled, this, [this] { Requery(); });
    }
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindDesc = new QLineEdit(this);
    edtFindDesc->setObjectName(QStringLiteral("edtFindDesc"));
    for (QLineEdit* box : {edtFindCode, edtFindDesc}) {
        box->setMinimumWidth(110);
        box->setMaximumWidth(160);
        // Added behind the stretch, unlike the boxes above, so the find boxes stand at the right
        // end of the row.
        FilterRow->addWidget(box);
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    // textEdited comes from the clerk's typing alone, not from setText. FindAsTyped can therefore
    // put the former text back without calling itself again.
    connect(edtFindCode, &QLineEdit::textEdited, this, [this] { FindAsTyped(edtFindCode, ColBillNo, FLastFindCode); });
    connect(edtFindDesc, &QLineEdit::textEdited, this, [this] { FindAsTyped(edtFindDesc, ColDescription, FLastFindDesc); });
    // The pop-ups of the current document beside the print.
    btnReserved1 = new QPushButton(QStringLiteral("&Return(s)"), this);
    btnReserved1->setObjectName(QStringLiteral("btnReserved1"));
    btnReserved2 = new QPushButton(QStringLiteral("&Cheque (s)"), this);
    btnReserved2->setObjectName(QStringLiteral("btnCheques"));
    // A second name for the same button, not another widget.
    btnCheques = btnReserved2;
    // Both buttons are inserted at the place right after Refresh, so the second pushes the first
    // along: the row reads Refresh, Cheque (s), Return(s).
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        if (main->count() > 0)
            if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
                for (QPushButton* b : {btnReserved1, btnReserved2})
                    buttons->insertWidget(buttons->indexOf(btnRefresh) + 1, b);
    // In a dialog an auto-default button may be pressed by the Enter key, which in the find boxes
    // is meant to move the focus on.
    for (QPushButton* b : {btnReserved1, btnReserved2})
        b->setAutoDefault(false);
    btnReserved2->setVisible(FPurchaseInvoices);
    connect(btnReserved1, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    connect(btnReserved2, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnReserved2Click(); }); });
}

// Most items click the matching button instead of calling its code, so menu and button share one
// path, and a disabled button also stops its menu item.
void TfrmAPInvoices::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Makes an item whose name is both its language key and its object name; SortByColumn relies
    // on the latter to find the action again.
    const auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(LanguageForm1->LanguageText(QLatin1String(name), QString::fromLatin1(text)));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(item(PopupMenu1, "popNew", "&New"), &QAction::triggered, btnNew, &QPushButton::click);
    connect(item(PopupMenu1, "popEdit", "&Edit"), &QAction::triggered, btnEdit, &QPushButton::click);
    connect(item(PopupMenu1, "popDelete", "&Delete"), &QAction::triggered, btnDelete, &QPushButton::click);
    connect(item(PopupMenu1, "popRefresh", "&Refresh"), &QAction::triggered, btnRefresh, &QPushButton::click);
    PopupMenu1->addSeparator();
    SortBy1 = PopupMenu1->addMenu(LanguageForm1->LanguageText(QStringLiteral("SortBy"), QStringLiteral("&Sort by")));
    SortBy1->setObjectName(QStringLiteral("SortBy1"));
    // The group is exclusive, so ticking one order takes the tick off the one before.
    auto* marks = new QActionGroup(SortBy1);
    for (int column : InvoiceSortItems) {
        const TInvoiceOrder& o = InvoiceOrders[size_t(column)];
        QAction* a = item(SortBy1, o.Item, o.Caption);
        if (column == ColBillNo && !FPurchaseInvoices)
            a->setText(LanguageForm1->LanguageText(QStringLiteral("ReceiptNo1"), QStringLiteral("&Receipt No.")));
        a->setCheckable(true);
        a->setChecked(column == FSortColumn);
        a->setVisible(FPurchaseInvoices || !InvoiceOnlyColumn(column));
        marks->addAction(a);
        // triggered comes from a choice by the clerk and not from setChecked, so the ticks
        // SortByColumn sets do not sort again. Choosing the ticked order once more turns its
        // direction.
        connect(a, &QAction::triggered, this, [this, column] {
            THourGlass wait;
            SortByColumn(column);
        });
    }
    PopupMenu1->addSeparator();
    popOutstanding = item(PopupMenu1, "popOutstanding", "O&utstanding Only");
    popOutstanding->setCheckable(true);
    popOutstanding->setChecked(cbOutstand->isChecked());
    // A shortcut in a menu that is not shown needs a widget to belong to, so the action is also
    // added to the window itself. The context limits Ctrl+O to the time the focus is in this list
    // or one of its children.
    popOutstanding->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    popOutstanding->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(popOutstanding);
    connect(popOutstanding, &QAction::toggled, this, [this](bool on) { cbOutstand->setChecked(on); });
    Returns1 = item(PopupMenu1, "Returns1", "Re&turn(s)");
    connect(Returns1, &QAction::triggered, btnReserved1, &QPushButton::click);
    popCheques = item(PopupMenu1, "popCheques", "&Cheque(s)");
    popCheques->setVisible(FPurchaseInvoices);
    connect(popCheques, &QAction::triggered, btnReserved2, &QPushButton::click);
    Vendor1 = item(PopupMenu1, "Vendor1", "&Vendor");
    // The row is tested again at the click, and the vendor is taken from FRows at that moment, so
    // the item does not depend on its enabled state being up to date.
    connect(Vendor1, &QAction::triggered, this, [this] {
        const int row = DBGrid->currentRow();
        if (row >= 0 && row < RowCount() && FRows[size_t(row)].VendorID > 0)
            RunGuarded([&] { OpenVendor(FRows[size_t(row)].VendorID); });
    });
    popEmail = item(PopupMenu1, "popEmail", "E-&mail");
    connect(popEmail, &QAction::triggered, this, [this] {
        const int row = DBGrid->currentRow();
        if (row >= 0 && row < RowCount())
            TfrmList::MailTo(FRows[size_t(row)].Email);
    });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid reports the position relative to its viewport, below the headings; mapping it from
    // the grid itself would open the menu too high.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid->viewport()->mapToGlobal(at)); });
}

// Adjusts the menu to the current row and loads an open payments pop-up again when it shows
// another invoice. The comparison of the ids spares a second reading when only the column within
// the same row changed.
void TfrmAPInvoices::CurrentRowChanged()
{
    const int row = DBGrid->currentRow();
    // currentRow is -1 when no cell is current, and the grid may hold rows beyond FRows. Every
    // access to FRows below depends on this test.
    const bool has = row >= 0 && row < RowCount();
    if (popEmail)
        popEmail->setEnabled(has && !FRows[size_t(row)].Email.trimmed().isEmpty());
    if (Vendor1)
        Vendor1->setEnabled(has && FRows[size_t(row)].VendorID > 0);
    // An open payments pop-up follows the current invoice.
    if (has && FPurchaseInvoices)
        if (auto* cheques = THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques"))
            if (cheques->HistorySource() == 1 && cheques->InvoiceID() != FRows[size_t(row)].ID)
                RunGuarded([&] { cheques->Load(FDatabase, nullptr, FRows[size_t(row)].ID, FRows[size_t(row)].InvoiceNo); });
}

// The one way to change the order, used by the headings, the menu and the find boxes. A new column
// starts ascending; the same column again turns round: a click on Date gives the oldest first, the
// next click the newest. A column without an order text is ignored, and so are the invoice-only
// columns of a receive-item list.
void TfrmAPInvoices::SortByColumn(int column)
{
    if (column < 0 || column >= ColCount || !InvoiceOrders[size_t(column)].List)
        return;
    if (!FPurchaseInvoices && InvoiceOnlyColumn(column))
        return;
    if (column == FSortColumn)
        FDescending = !FDescending;
    else {
        FSortColumn = column;
        FDescending = false;
    }
    // Set here as well because the call may have come from the menu or a find box, and then the
    // heading has not been clicked. It also brings the arrow back to the sorted column.
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (SortBy1)
        for (QAction* a : SortBy1->actions())
            a->setChecked(a->objectName() == QLatin1String(InvoiceOrders[size_t(FSortColumn)].Item));
    Requery();
}

// Goes to the first row whose text begins with what was typed, capital or small letters alike.
// When none does, it beeps and puts back the last text that was found: if "PI-01" matched and the
// clerk adds an x that matches nothing, the box shows "PI-01" again. lastText belongs to the box
// and is kept by the caller between the keystrokes.
void TfrmAPInvoices::FindAsTyped(QLineEdit* box, int column, QString& lastText)
{
    const QString text = box->text();
    if (text.isEmpty()) {
        // Forgotten with the emptied box, so that a first letter that finds nothing leaves the box
        // empty and does not bring back an older search.
        lastText.clear();
        return;
    }
    // A row is found in a list sorted by the column; the direction stays while the clerk types.
    if (FSortColumn != column) {
        FSortColumn = column == ColBillNo ? ColDate : ColBillNo; // turned to the column, ascending, just below
        SortByColumn(column);
    }
    for (int i = 0; i < RowCount(); ++i) {
        const Row& r = FRows[size_t(i)];
        if ((column == ColBillNo ? r.InvoiceNo : r.Description).startsWith(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(i, 0);
            lastText = text;
            return;
        }
    }
    QApplication::beep();
    // setText moves the cursor to the end, so its place is noted first. It is then limited to the
    // length of the restored text: a cursor at 6 goes to 5 when that text has five characters.
    const int cursor = box->cursorPosition();
    box->setText(lastText);
    box->setCursorPosition(std::min(cursor, int(lastText.size())));
}

// Says whether the caption gets the filtered mark. The open-only box is left out because
// UpdateCaption gives it a mark of its own; of the invoice kinds, anything but both ticked counts
// as a filter.
bool TfrmAPInvoices::IsFiltered() const
{
    return FParties.VendorID() > 0 || FParties.CurrencyID() > 0 || chkDate->isChecked() ||
           (FPurchaseInvoices && !(cbInvoice->isChecked() && cbBill->isChecked()));
}

// Puts the caption together anew each time from the boxes' present state, so marks do not pile up.
// ReadRows calls it after every reading.
void TfrmAPInvoices::UpdateCaption()
{
    QString caption = FPurchaseInvoices
                          ? LanguageForm1->LanguageText(QStringLiteral("PICaption"), QStringLiteral("Purchase Invoices"))
                          : LanguageForm1->LanguageText(QStringLiteral("RICaption"), QStringLiteral("Receive Items"));
    if (cbOutstand && cbOutstand->isChecked())
        caption += u' ' + LanguageForm1->LanguageText(QStringLiteral("Outstanding"), QStringLiteral("[Outstanding]"));
    if (IsFiltered())
        caption += u' ' + ProjectResourceString::STR_SFiltered.Text();
    SetCaption(caption);
}

// Gives the printed list the same open-only and kind choices that ReadRows puts into its own
// query. The two have to be changed together, or the print shows other documents than the screen.
QStringList TfrmAPInvoices::PrintFilters() const
{
    const QString alias1 = QLatin1String(FPurchaseInvoices ? "APINV" : "RECEIVEITEM");
    const QString alias2 = QLatin1String(FPurchaseInvoices ? "APINV_APINVOICEID" : "GET_OTHERAPINVDATA_RI");
    QStringList lines;
    // Open only: an invoice still owing, a receipt outstanding or billed in part.
    if (cbOutstand->isChecked())
        lines << QStringLiteral("%1.STATUS#in#(%2)").arg(alias2, QStringLiteral("'0','2','3'"));
    // The kinds of invoice shown; 3 is no kind, so that none ticked prints none. An invoice
    // saved before bills were told apart holds no value: it counts as an invoice.
    if (FPurchaseInvoices) {
        // Starting with a value keeps the SQL list from being empty, which would not be valid.
        // Both boxes ticked give 3,0,1 and the bills alone 3,1.
        QString kinds = QStringLiteral("3");
        if (cbInvoice->isChecked())
            kinds += QStringLiteral(",0");
        if (cbBill->isChecked())
            kinds += QStringLiteral(",1");
        lines << QStringLiteral("%1.BILL##coalesce(%1.BILL, 0) in (%2)").arg(alias1, kinds);
    }
    return lines;
}

QString TfrmAPInvoices::PrintOrder() const
{
    // The clamp keeps the index inside the table whatever FSortColumn holds; a column without an
    // order falls back to the date, newest first, as in ReadRows.
    const TInvoiceOrder& o = InvoiceOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
    QString order = QLatin1String(o.Report ? (FDescending ? o.ReportDesc : o.Report) : InvoiceOrders[ColDate].ReportDesc);
    // The replacement also reaches names that begin with the placeholder: RPTTABLE1_VENDORID.NAME
    // becomes APINV_VENDORID.NAME for invoices and RECEIVEITEM_VENDORID.NAME for receipts.
    order.replace(QStringLiteral("RPTTABLE1"), QLatin1String(FPurchaseInvoices ? "APINV" : "RECEIVEITEM"));
    order.replace(QStringLiteral("RPTTABLE2"), QLatin1String(FPurchaseInvoices ? "APINV_APINVOICEID" : "GET_OTHERAPINVDATA_RI"));
    return order;
}

void TfrmAPInvoices::btnReserved1Click()
{
    const int row = DBGrid->currentRow();
    if (row < 0 || row >= RowCount())
        return;
    const Row& r = FRows[size_t(row)];
    // Read afresh: what others returned meanwhile is shown.
    if (FPopupTransaction->InTransaction())
        FPopupTransaction->Commit();
    // The window reads in a transaction this list goes on owning, which is why FormClose and the
    // destructor close it by name. The return's key and amount are renamed in the select to the
    // column names ARRefundID and InvoiceAmount; the question mark takes the invoice's id.
    TfrmSICMHistory::ShowHistory(2, r.InvoiceNo, FUserID, FDatabase, FPopupTransaction.get(),
                                 QStringLiteral("SELECT A.APReturnID ARRefundID, A.INVOICEDATE, A.INVOICENO, "
                                                "V.ReturnAmount InvoiceAmount FROM APReturn A left outer join "
                                                "VIEW_PR(A.APReturnID, null) V on A.APReturnID=V.APReturnID where "
                                                "APInvoiceID=? order by A.INVOICEDATE, A.INVOICENO"),
                                 {r.ID});
}

void TfrmAPInvoices::btnReserved2Click()
{
    const int row = DBGrid->currentRow();
    // The button and the menu item are hidden for receive items; the test here holds for any other
    // way of calling this.
    if (!FPurchaseInvoices || row < 0 || row >= RowCount())
        return;
    const Row& r = FRows[size_t(row)];
    TfrmAPInvoiceCheques::ShowCheques(1, FDatabase, nullptr, r.ID, r.InvoiceNo);
}

// Only marks the list; the rows and the clerk's place in them stay as they are until the list is
// read again.
void TfrmAPInvoices::EventAlert(const QString& eventName)
{
    // An invoice list follows the invoices, a receive-item list the receive items; both show
    // what payments paid.
    if (eventName == QLatin1String(FPurchaseInvoices ? "AP_INVOICE" : "RI_INVOICE") ||
        eventName == QLatin1String("AP_CHEQUE"))
        MarkStale();
}

// Builds the query from the boxes and fills FRows in the order the database returns. The old rows
// are dropped first, so a query that fails leaves FRows empty.
void TfrmAPInvoices::ReadRows()
{
    FRows.clear();
    // A transaction of its own for each reading, apart from the module's and the pop-ups'. The
    // query is declared after it and is therefore destroyed before it when an error leaves this
    // method early.
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    // The loop below reads the columns by position, so a new one belongs at the end or all later
    // numbers move. Column 11 is 1 when the vendor has no currency, no default currency exists, or
    // the two are the same. The terms are joined with a left join to keep invoices without terms,
    // which are then due on the invoice date. The cross join relies on exactly one row: none would
    // empty the list, two would double it.
    QString sql = QStringLiteral(
        "select R.APINVOICEID, R.SEQUENCENO, R.INVOICENO, P.NAME, R.INVOICEDATE, R.DESCRIPTION, "
        "coalesce(R.INVOICEAMOUNT, 0), coalesce(R.PAIDAMOUNT, 0), coalesce(R.TAXPAIDAMOUNT, 0), coalesce(R.OWING, 0), "
        "coalesce(R.OWINGDC, 0), iif(P.CURRENCYID is null or coalesce(D.EXIST, -1) = -1 or P.CURRENCYID = D.EXIST, 1, 0), "
        "coalesce(R.RETURNAMOUNT, 0), coalesce(R.TAXRETURNAMOUNT, 0), coalesce(R.DISCPAYMENT, 0), "
        "coalesce(R.TAXDISCPAYMENT, 0), "
        "coalesce(R.DPAMOUNT, 0), coalesce(R.DPTAX, 0), "
        "R.VENDORID, P.EMAIL, R.INVOICEDATE + coalesce(T.NETDAYS, 0) "
        "from APINV R inner join PERSONDATA P on P.ID = R.VENDORID left join TERMOPMT T on T.TERMID = R.TERMSID "
        "cross join IS_DEF_CURRENCY_EXIST D where R.POSTED = ?");
    // The parameters are matched by position: each condition added to the text below has to add
    // its values here in the same step and the same order.
    QVariantList values{FPurchaseInvoices ? 1 : 0};
    if (chkDate->isChecked()) {
        sql += QStringLiteral(" and R.INVOICEDATE between ? and ?");
        values << QVariant::fromValue(edtFromDate->Date()) << QVariant::fromValue(edtToDate->Date());
    }
    if (FParties.Vendor && FParties.VendorID() > 0) {
        sql += QStringLiteral(" and R.VENDORID = ?");
        values << FParties.VendorID();
    }
    if (FParties.Currency && FParties.CurrencyID() > 0) {
        sql += QStringLiteral(" and P.CURRENCYID = ?");
        values << FParties.CurrencyID();
    }
    if (cbOutstand && cbOutstand->isChecked())
        sql += FPurchaseInvoices ? QStringLiteral(" and R.ISOUTSTANDING = 1") : QStringLiteral(" and R.OUTSTANDINGRI = 1");
    // The kinds of invoice ticked (-1 is no kind: none ticked lists none); an invoice saved
    // before bills were told apart counts as an invoice.
    if (FPurchaseInvoices && cbInvoice && cbBill) {
        // Three places are always filled, so the text of the query does not depend on the boxes:
        // both ticked give -1, 0, 1 and the bills alone -1, -1, 1.
        sql += QStringLiteral(" and coalesce(R.BILL, 0) in (?, ?, ?)");
        values << -1 << (cbInvoice->isChecked() ? 0 : -1) << (cbBill->isChecked() ? 1 : -1);
    }
    // The order comes from the fixed table and not from a parameter, as SQL takes no column names
    // through a question mark. A column without an order falls back to the newest date first.
    const TInvoiceOrder& o = InvoiceOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
    sql += QStringLiteral(" order by ") +
           QLatin1String(o.List ? (FDescending ? o.ListDesc : o.List) : InvoiceOrders[ColDate].ListDesc);
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ID = q.Fields(0).AsInteger();
        r.SequenceNo = q.Fields(1).AsString();
        r.InvoiceNo = q.Fields(2).AsString();
        r.Vendor = q.Fields(3).AsString();
        r.InvoiceDate = q.Fields(4).IsNull() ? TDateTime() : q.Fields(4).AsDateTime();
        r.Description = q.Fields(5).AsString();
        r.Amount = APListAmount(q.Fields(6).AsCurrency());
        // A vendor of another currency owes its tax in the home currency apart.
        const bool home = q.Fields(11).AsInteger() == 1;
        // Joins an amount with its tax for display, from the row q stands on. For a foreign vendor
        // 100 and 11 become 100+11, because the two are in different currencies and cannot be
        // summed; for a home vendor the first column is shown alone.
        const auto amount = [&](int prime, int tax) {
            QString text = APListAmount(q.Fields(prime).AsCurrency());
            if (!home)
                text += QLatin1Char('+') + APListAmount(q.Fields(tax).AsCurrency());
            return text;
        };
        r.Paid = amount(7, 8);
        r.Owing = amount(9, 10);
        r.Returned = amount(12, 13);
        r.Discount = amount(14, 15);
        // What was paid down on it as the bill stores it: the cash paid with it and what its
        // down payments took off it, with their tax; for a vendor of another currency the tax
        // apart in the home currency.
        r.DownPayment = amount(16, 17);
        r.VendorID = q.Fields(18).IsNull() ? 0 : q.Fields(18).AsInteger();
        r.Email = q.Fields(19).AsString();
        r.DueDate = q.Fields(20).IsNull() ? TDateTime() : q.Fields(20).AsDateTime();
        FRows.push_back(r);
    }
    q.Close();
    t.Commit();
    UpdateCaption();
}

// The caller has to pass a valid row, as there is no test here. The texts follow the column order
// given to Finish, which is not the order of the fields in the select.
QStringList TfrmAPInvoices::RowTexts(int row) const
{
    const Row& r = FRows[size_t(row)];
    return {r.SequenceNo, APListDate(r.InvoiceDate), r.InvoiceNo, r.Vendor, r.Amount, r.Paid, r.Returned,
            r.Discount, r.Owing, r.DownPayment, APListDate(r.DueDate), r.Description};
}

QString TfrmAPInvoices::DeleteQuestion(int row) const
{
    return Format(CommonText::MSG_DELETECONFIRM.Text(),
                  {PurchaseDocumentText::LIST_INVOICE_NO_WORD.Text() + u'\'' + FRows[size_t(row)].InvoiceNo + u'\''});
}

// The list is told of success as soon as DeleteInvoice returns, so a refusal has to come as an
// exception. The same call serves receive items, as the module was created for one kind or the
// other.
bool TfrmAPInvoices::DeleteDocument(int id)
{
    FModule->DeleteInvoice(id);
    return true;
}

// ---- vendor payments

namespace {

// The list's orders by column, ascending and descending, in the list and in the printed list.
struct TChequeOrder {
    // Handed to the payment module as its order, so it uses the aliases of that module's query.
    // Null marks a column that cannot be sorted by.
    const char* List;
    const char* ListDesc;
    // Names the report's own tables; unlike the invoice orders it needs no replacement, since one
    // report alone uses it.
    const char* Report;
    const char* ReportDesc;
};
// Indexed by column like InvoiceOrders. The three null rows keep the places of discount,
// reconciled and void, so that the description stays at 11. The form number ends the other orders,
// which keeps payments of the same date or vendor in a fixed sequence.
const TChequeOrder ChequeOrders[TfrmAPCheques::ColCount] = {
    {"C.SEQUENCENO", "C.SEQUENCENO desc", "APCHEQ.SEQUENCENO", "APCHEQ.SEQUENCENO Desc"},
    {"C.PAYMENTDATE, C.SEQUENCENO", "C.PAYMENTDATE desc, C.SEQUENCENO desc", "APCHEQ.PAYMENTDATE,APCHEQ.SEQUENCENO",
     "APCHEQ.PAYMENTDATE Desc,APCHEQ.SEQUENCENO Desc"},
    {"C.CHEQUENO, C.SEQUENCENO", "C.CHEQUENO desc, C.SEQUENCENO desc", "APCHEQ.CHEQUENO,APCHEQ.SEQUENCENO",
     "APCHEQ.CHEQUENO Desc,APCHEQ.SEQUENCENO Desc"},
    {"C.CHEQUEDATE, C.SEQUENCENO", "C.CHEQUEDATE desc, C.SEQUENCENO desc", "APCHEQ.CHEQUEDATE,APCHEQ.SEQUENCENO",
     "APCHEQ.CHEQUEDATE Desc,APCHEQ.SEQUENCENO Desc"},
    {"V.PERSONNO, C.SEQUENCENO", "V.PERSONNO desc, C.SEQUENCENO desc", "APCHEQ_VENDORID.PERSONNO,APCHEQ.SEQUENCENO",
     "APCHEQ_VENDORID.PERSONNO Desc,APCHEQ.SEQUENCENO Desc"},
    {"V.NAME, C.SEQUENCENO", "V.NAME desc, C.SEQUENCENO desc", "APCHEQ_VENDORID.NAME,APCHEQ.SEQUENCENO",
     "APCHEQ_VENDORID.NAME Desc,APCHEQ.SEQUENCENO Desc"},
    {"G.ACCOUNTNAME, C.SEQUENCENO", "G.ACCOUNTNAME desc, C.SEQUENCENO desc", "APCHEQ.BANKACCNT,APCHEQ.SEQUENCENO",
     "APCHEQ.BANKACCNT Desc,APCHEQ.SEQUENCENO Desc"},
    {"C.CHEQUEAMOUNT, C.SEQUENCENO", "C.CHEQUEAMOUNT desc, C.SEQUENCENO desc", "APCHEQ.CHEQUEAMOUNT,APCHEQ.SEQUENCENO",
     "APCHEQ.CHEQUEAMOUNT Desc,APCHEQ.SEQUENCENO Desc"},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr},
    {"C.DESCRIPTION, C.SEQUENCENO", "C.DESCRIPTION desc, C.SEQUENCENO desc", "APCHEQ.DESCRIPTION,APCHEQ.SEQUENCENO",
     "APCHEQ.DESCRIPTION Desc,APCHEQ.SEQUENCENO Desc"},
};

// Whether the clerk's USERS row grants the right (a column of its own; 1 grants).
bool ChequesRight(TIBDatabase* database, int userID, const char* column)
{
    // The column name is written into the SQL text itself, so callers have to pass a fixed name
    // and not entered text; the user's id goes in as a parameter. A missing user row or a null in
    // the column finds nothing and so refuses the right.
    return ReadCompany(database, [&](TIBSQL& q) {
        return SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and %1 = 1").arg(QLatin1String(column)), {userID});
    });
}

// The object name is what ReadRows uses to find the "to" label again, as no member keeps it.
QLabel* ChequesLabel(QWidget* owner, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), owner);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// The module is the source of the first filter values, so the boxes are filled from it before they
// are used. FLoading is cleared just before Finish, when every box that TakeFilters reads exists;
// until then ReadRows would return at once. The menu comes after Finish because it asks the grid
// for its current row.
TfrmAPCheques::TfrmAPCheques(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmAPCheques", "Purchase Payments"), FDatabase(database), FUserID(userID),
      FModule(std::make_unique<TdmAPCheques>(nullptr, database, userID, nullptr))
{
    setObjectName(QStringLiteral("frmAPCheques"));
    SetTabImageIndex(21);
    FDeleteButtons = mbOKCancel;
    // As in the invoice list, the payment window has no owner, deletes itself on closing and may
    // outlive this list, so only plain values are captured.
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmAPCheque(nullptr, database, id, 0, 0, userID);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    OpenVendor = [](int vendorID) { OpenPageWith(QStringLiteral("TShowPage_Vendor"), QString::number(vendorID), TParamData{}); };
    ShowExportedFile = [](const QString& file) { TNvDesktopDocument().OpenDocument(file, true); };
    chkDate->setText(QStringLiteral("Pa&yment Date"));
    // This month's payments at first.
    chkDate->setChecked(FModule->UsePaymentDate);
    edtFromDate->SetDate(FModule->PaymentDateFrom);
    edtToDate->SetDate(FModule->PaymentDateTo);
    BuildFilters();
    // "Export e-PPh23": the file the clerk names, in the folder he chooses, opened once written.
    ExportPPh23.Button = new QPushButton(ThemeIcon(QStringLiteral("document-export"), QStyle::SP_DialogSaveButton),
                                         QStringLiteral("E&xport e-PPh23"), this);
    ExportPPh23.Button->setObjectName(QStringLiteral("btnExportPPh23"));
    ExportPPh23.Button->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        if (main->count() > 0)
            if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
                buttons->insertWidget(4, ExportPPh23.Button);
    // Kept as a replaceable function, so that the export can be run with another way of naming the
    // file. The dialog gives an empty text when the clerk cancels, which btnExportPPh23Click takes
    // as no export.
    ExportPPh23.AskFileName = [this] {
        return QFileDialog::getSaveFileName(this, PaymentText::LIST_EXPORT_EPPH23.Text(), QDir::currentPath(),
                                            PaymentText::LIST_EXPORT_EPPH23_FILTER.Text());
    };
    connect(ExportPPh23.Button, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExportPPh23Click(); }); });
    // Another user's payment marks the list stale; Refresh reads it again.
    UseStaleMarker();
    // Set before ConnectDatabase, so that the module has its handler from the moment it is
    // connected.
    FModule->OnStale = [this] { MarkStale(); };
    FModule->ConnectDatabase();
    AddListPrintButton(this, "TNvxReportVendorPaymentList", [this](TShowPage_Report& page) {
        for (const QString& line : PrintFilters())
            page.AddFilter(line);
        // Read at the time of printing. When the sorted column has no order, none is added and the
        // report keeps its own.
        const TChequeOrder& o = ChequeOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
        if (o.Report)
            page.AddOrderByList(QLatin1String(FDescending ? o.ReportDesc : o.Report));
    });
    FAmountColumns = {ColAmount, ColDiscount};
    FLoading = false;
    Finish({{"SEQUENCENO", "Form No."},
            {"PAYMENTDATE", "Payment Date"},
            {"CHEQUENO", "Cheque No."},
            {"CHEQUEDATE", "Cheque Date"},
            {"PERSONNO", "Vendor No."},
            {"VENDORNAME", "Vendor"},
            {"ACCOUNTNAME", "Bank"},
            {"CHEQUEAMOUNT", "Amount"},
            {"DISCTAKENAMOUNT", "Discount Amount"},
            {"BRECONCILED", "Reconciled"},
            {"VOID", "Void"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
    BuildPopupMenu();
    edtFindCode->setPlaceholderText(PaymentText::LIST_FIND_CHEQUE.Text());
    editFindFormNo->setPlaceholderText(PaymentText::LIST_FIND_FORM.Text());
    DBGrid->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this] { UpdateRowCommands(); });
    UpdateRowCommands();
    UpdateCaption();
}

// Written here because std::unique_ptr needs the complete module class to delete it, and this file
// includes that class.
TfrmAPCheques::~TfrmAPCheques() = default;

// Runs on every change of the current cell, and returns while the menu items do not exist yet.
// Without a current row the vendor and mail items are disabled.
void TfrmAPCheques::UpdateRowCommands()
{
    if (!popEmail || !popVendor || !popReconciled)
        return;
    const int row = DBGrid->currentRow();
    const bool has = row >= 0 && row < RowCount();
    popEmail->setEnabled(has && !FRows[size_t(row)].Email.isEmpty());
    popVendor->setEnabled(has && FRows[size_t(row)].VendorID > 0);
    popReconciled->setText(has && FRows[size_t(row)].Reconciled ? PaymentText::LIST_UNDO_RECONCILED.Text()
                                                                : PaymentText::LIST_RECONCILED.Text());
}

void TfrmAPCheques::BuildFilters()
{
    // The cheque dates beside the payment dates.
    chkChequeDate = new QCheckBox(QStringLiteral("Cheque Da&te"), this);
    chkChequeDate->setObjectName(QStringLiteral("chkChequeDate"));
    edtFromChequeDate = new TDateEdit(this);
    edtFromChequeDate->setObjectName(QStringLiteral("edtFromChequeDate"));
    edtToChequeDate = new TDateEdit(this);
    edtToChequeDate->setObjectName(QStringLiteral("edtToChequeDate"));
    edtFromChequeDate->SetDate(FModule->ChequeDateFrom);
    edtToChequeDate->SetDate(FModule->ChequeDateTo);
    // The four widgets are inserted one after the other in front of the closing stretch, so they
    // stand in the order of the loop's list.
    int at = FilterRow->count() - 1; // the row ends in its stretch
    for (QWidget* w : std::initializer_list<QWidget*>{chkChequeDate, edtFromChequeDate, ChequesLabel(this, "lblChequeUntil", "to"),
                                                      edtToChequeDate})
        FilterRow->insertWidget(at++, w);
    // The vendor, currency, void and reconciled filters, the reset and the find boxes on a row of
    // their own under the dates, so that the list fits a small screen.
    auto* partyRow = new QHBoxLayout;
    partyRow->addStretch(1);
    if (auto* outer = qobject_cast<QBoxLayout*>(FilterRow->parent()))
        outer->insertLayout(outer->indexOf(FilterRow) + 1, partyRow);
    // C is the unreconciled box's key.
    FParties = AddVendorCurrencyFilters(this, partyRow, FDatabase, "&Vendor:", "C&urrency:");
    cboVendor = FParties.Vendor;
    cboCurrency = FParties.Currency;
    // The party filters read the list through Requery; the module takes them first.
    // The void and reconciled choices and the reset on a third row: with the Indonesian
    // captions the vendor row leaves no room for them on a small screen.
    auto* stateRow = new QHBoxLayout;
    stateRow->addStretch(1);
    if (auto* outer = qobject_cast<QBoxLayout*>(partyRow->parent()))
        outer->insertLayout(outer->indexOf(partyRow) + 1, stateRow);
    // The row holds nothing but its stretch here, so the count is below at 1 and the first widget
    // goes to index 0; each insertion moves on by one and leaves the stretch last.
    at = stateRow->count() - 1;
    stateRow->insertWidget(at++, ChequesLabel(this, "lblVoid", "Void:"));
    optVoidYes = new QRadioButton(QStringLiteral("Yes"), this);
    optVoidYes->setObjectName(QStringLiteral("optVoidYes"));
    optVoidNo = new QRadioButton(QStringLiteral("No"), this);
    optVoidNo->setObjectName(QStringLiteral("optVoidNo"));
    optVoidAll = new QRadioButton(QStringLiteral("All"), this);
    optVoidAll->setObjectName(QStringLiteral("optVoidAll"));
    optVoidAll->setChecked(true);
    // Makes the three choices a set of their own, whatever other radio buttons the window has: one
    // going on switches the other off.
    auto* voids = new QButtonGroup(this);
    for (QRadioButton* b : {optVoidYes, optVoidNo, optVoidAll}) {
        voids->addButton(b);
        stateRow->insertWidget(at++, b);
    }
    CheckOutstanding = new QCheckBox(QStringLiteral("Unre&conciled Only"), this);
    CheckOutstanding->setObjectName(QStringLiteral("CheckOutstanding"));
    // The box says the opposite of the module's setting: ticked means that reconciled payments are
    // not shown. It is set before its signal is connected, so this starts no query.
    CheckOutstanding->setChecked(!FModule->ShowReconciled());
    stateRow->insertWidget(at++, CheckOutstanding);
    btnReset = new QPushButton(QStringLiteral("&Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    stateRow->insertWidget(at++, btnReset);
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    editFindFormNo = new QLineEdit(this);
    editFindFormNo->setObjectName(QStringLiteral("editFindFormNo"));
    // The find boxes end the date row, so that the window fits a small screen.
    for (QLineEdit* box : {edtFindCode, editFindFormNo}) {
        box->setMinimumWidth(110);
        box->setMaximumWidth(160);
        FilterRow->addWidget(box);
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    connect(edtFindCode, &QLineEdit::textEdited, this, [this] { FindAsTyped(edtFindCode, ColChequeNo, FLastFindCode); });
    connect(editFindFormNo, &QLineEdit::textEdited, this, [this] { FindAsTyped(editFindFormNo, ColNumber, FLastFindForm); });

    connect(chkChequeDate, &QCheckBox::toggled, this, [this] { Requery(); });
    // A changed date matters only while the cheque-date box is ticked; otherwise it is simply kept
    // until the box brings it into use.
    for (TDateEdit* e : {edtFromChequeDate, edtToChequeDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (chkChequeDate->isChecked())
                Requery();
        });
    // Changing the choice sends two signals, one from the button going off and one from the button
    // going on. Acting on the second alone reads the list once.
    for (QRadioButton* b : {optVoidYes, optVoidNo, optVoidAll})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Requery();
        });
    connect(CheckOutstanding, &QCheckBox::toggled, this, [this](bool on) {
        if (popOutstanding && popOutstanding->isChecked() != on)
            popOutstanding->setChecked(on);
        // When the module already has the wanted setting there is nothing to read again. Ticking
        // the box while reconciled payments are shown compares true with false, so it goes on,
        // sets the module to false and queries.
        if (FModule->ShowReconciled() == !on)
            return;
        THourGlass wait;
        FModule->SetShowReconciled(!on);
        Requery();
    });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
}

void TfrmAPCheques::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(LanguageForm1->LanguageText(QLatin1String(name), QString::fromLatin1(text)));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    connect(item(PopupMenu1, "popNew", "&New"), &QAction::triggered, btnNew, &QPushButton::click);
    connect(item(PopupMenu1, "popEdit", "&Edit"), &QAction::triggered, btnEdit, &QPushButton::click);
    connect(item(PopupMenu1, "popDelete", "&Delete"), &QAction::triggered, btnDelete, &QPushButton::click);
    // F5 is added to the window as well as to the menu, because the key has to work while the menu
    // is closed. Its context keeps it to this list and its children.
    QAction* refresh = item(PopupMenu1, "popRefresh", "&Refresh");
    connect(refresh, &QAction::triggered, btnRefresh, &QPushButton::click);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    PopupMenu1->addSeparator();
    QMenu* sort = PopupMenu1->addMenu(LanguageForm1->LanguageText(QStringLiteral("SortBy"), QStringLiteral("&Sort by")));
    sort->setObjectName(QStringLiteral("SortBy1"));
    // The object names here are repeated in SortByColumn, which uses them to set the ticks. An
    // item added here needs its entry there too.
    const std::pair<int, std::pair<const char*, const char*>> sorts[] = {
        {ColDate, {"Date1", "&Date"}},         {ColNumber, {"FormNo1", "&Form no."}},
        {ColVendorNo, {"VendorNo1", "&Vendor no."}}, {ColVendor, {"Name1", "&Name"}},
        {ColChequeNo, {"ChequeNo1", "&Cheque no."}}, {ColAmount, {"Amount1", "&Amount"}}};
    auto* marks = new QActionGroup(sort);
    for (const auto& [column, names] : sorts) {
        QAction* a = sort->addAction(LanguageForm1->LanguageText(QLatin1String(names.first), QString::fromLatin1(names.second)));
        a->setObjectName(QLatin1String(names.first));
        a->setCheckable(true);
        a->setChecked(column == FSortColumn);
        marks->addAction(a);
        // The column is copied into a variable of the lambda's own, as a name from a structured
        // binding cannot be captured directly before C++20.
        connect(a, &QAction::triggered, this, [this, c = column] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            SortByColumn(c);
            QApplication::restoreOverrideCursor();
        });
    }
    PopupMenu1->addSeparator();
    popOutstanding = item(PopupMenu1, "popOutstanding", "Unre&conciled Only");
    popOutstanding->setCheckable(true);
    popOutstanding->setChecked(CheckOutstanding->isChecked());
    // The other half of the pair with CheckOutstanding: the item only sets the box, and the box's
    // handler changes the module and reads the list.
    connect(popOutstanding, &QAction::toggled, this, [this](bool on) { CheckOutstanding->setChecked(on); });
    popReconciled = PopupMenu1->addAction(PaymentText::LIST_RECONCILED.Text());
    popReconciled->setObjectName(QStringLiteral("popReconciled"));
    popReconciled->setVisible(false);
    popVendor = item(PopupMenu1, "popVendor", "&Vendor");
    connect(popVendor, &QAction::triggered, this, [this] {
        const int row = DBGrid->currentRow();
        if (row >= 0 && row < RowCount() && FRows[size_t(row)].VendorID > 0)
            RunGuarded([&] { OpenVendor(FRows[size_t(row)].VendorID); });
    });
    popEmail = item(PopupMenu1, "popEmail", "E-&Mail");
    connect(popEmail, &QAction::triggered, this, [this] {
        const int row = DBGrid->currentRow();
        if (row >= 0 && row < RowCount())
            TfrmList::MailTo(FRows[size_t(row)].Email);
    });
    const int row = DBGrid->currentRow();
    popEmail->setEnabled(row >= 0 && row < RowCount() && !FRows[size_t(row)].Email.isEmpty());
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid->viewport()->mapToGlobal(at)); });
}

// Works like the invoice list's method: a new column starts ascending, the same one again turns
// round, and a column with a null order, such as void, is ignored without a query.
void TfrmAPCheques::SortByColumn(int column)
{
    if (column < 0 || column >= ColCount || !ChequeOrders[size_t(column)].List)
        return;
    if (column == FSortColumn)
        FDescending = !FDescending;
    else {
        FSortColumn = column;
        FDescending = false;
    }
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The submenu is looked up by its object name, since no member keeps it; before the menu is
    // built nothing is found and the ticks are left alone.
    if (QMenu* sort = PopupMenu1 ? PopupMenu1->findChild<QMenu*>(QStringLiteral("SortBy1")) : nullptr)
        for (QAction* a : sort->actions()) {
            static const std::pair<const char*, int> items[] = {{"Date1", ColDate},         {"FormNo1", ColNumber},
                                                                {"VendorNo1", ColVendorNo}, {"Name1", ColVendor},
                                                                {"ChequeNo1", ColChequeNo}, {"Amount1", ColAmount}};
            // Each action is ticked or cleared by whether its column is the sorted one. Sorting by
            // a column that has no item, such as the bank, leaves none of them ticked.
            for (const auto& [name, c] : items)
                if (a->objectName() == QLatin1String(name))
                    a->setChecked(c == FSortColumn);
        }
    Requery();
}

// Finds a payment by the beginning of its cheque number or form number as the clerk types. After
// typing "10" the first row from "10" on in ascending order becomes current; a further character
// that fits no row is taken back with a beep. Sorting comes before the search because it reads
// FRows again.
void TfrmAPCheques::FindAsTyped(QLineEdit* box, int column, QString& lastText)
{
    const QString text = box->text();
    if (text.isEmpty()) {
        lastText.clear();
        return;
    }
    // A number is found in a list sorted by it.
    if (FSortColumn != column) {
        FSortColumn = column == ColChequeNo ? ColNumber : ColChequeNo; // turned to ascending just below
        SortByColumn(column);
    }
    for (int i = 0; i < RowCount(); ++i) {
        const Row& r = FRows[size_t(i)];
        if ((column == ColChequeNo ? r.ChequeNo : r.SequenceNo).startsWith(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(i, 0);
            lastText = text;
            return;
        }
    }
    QApplication::beep();
    // The place is noted before setText, which would leave the cursor at the end, and then limited
    // to the shorter text.
    const int cursor = box->cursorPosition();
    box->setText(lastText);
    box->setCursorPosition(std::min(cursor, int(lastText.size())));
}

// Copies all choices from the window into the module. It has to run before RefreshList, which
// takes no arguments and so knows nothing of the boxes.
void TfrmAPCheques::TakeFilters()
{
    TdmAPCheques& m = *FModule;
    m.UsePaymentDate = chkDate->isChecked();
    // An empty or half-typed date is not taken over; the module keeps the last valid one. If the
    // clerk clears the box after 1 May was in force, the list still starts on 1 May.
    if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
        m.PaymentDateFrom = edtFromDate->Date();
    if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
        m.PaymentDateTo = edtToDate->Date();
    m.UseChequeDate = chkChequeDate->isChecked();
    if (edtFromChequeDate->IsValidDate() && !edtFromChequeDate->IsEmpty())
        m.ChequeDateFrom = edtFromChequeDate->Date();
    if (edtToChequeDate->IsValidDate() && !edtToChequeDate->IsEmpty())
        m.ChequeDateTo = edtToChequeDate->Date();
    m.VendorID = FParties.VendorID();
    m.CurrencyID = FParties.CurrencyID();
    // With "All" chosen both flags are false, and neither restriction applies.
    m.VoidOnly = optVoidYes->isChecked();
    m.NotVoidOnly = optVoidNo->isChecked();
    const TChequeOrder& o = ChequeOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
    // A column without an order leaves the module's former order in place.
    if (o.List)
        m.OrderBy = QLatin1String(FDescending ? o.ListDesc : o.List);
}

void TfrmAPCheques::ReadRows()
{
    // While several boxes are being set at once, reading has to wait: TakeFilters would otherwise
    // copy a mixture of old and new values into the module.
    if (FLoading)
        return;
    TakeFilters();
    // The dates and their label are shown only while the filter is in use. The label may not be
    // found, hence the null test.
    for (QWidget* w : {static_cast<QWidget*>(edtFromChequeDate), static_cast<QWidget*>(edtToChequeDate),
                       findChild<QWidget*>(QStringLiteral("lblChequeUntil"))})
        if (w)
            w->setVisible(chkChequeDate->isChecked());
    TdmAPCheques& m = *FModule;
    // Comes before FRows is cleared, so that an error in the query leaves the former rows in
    // place.
    m.RefreshList();
    FRows.clear();
    for (const TdmAPCheques::Row& c : m.Rows()) {
        Row r;
        r.ID = c.ChequeID;
        r.SequenceNo = c.SequenceNo;
        r.ChequeNo = c.ChequeNo;
        r.VendorNo = c.VendorNo;
        r.Vendor = c.VendorName;
        r.VendorID = c.VendorID;
        r.Bank = c.BankName;
        r.PaymentDate = c.PaymentDate;
        r.ChequeDate = c.ChequeDate;
        r.Amount = APListAmount(c.ChequeAmount);
        // No discount leaves the cell empty instead of showing 0, so the payments that have one
        // stand out.
        r.Discount = c.DiscTakenAmount.Raw() == 0 ? QString() : APListAmount(c.DiscTakenAmount);
        r.Void = c.Void;
        r.Reconciled = c.Reconciled;
        r.Description = c.Description;
        r.Email = c.Email;
        FRows.push_back(r);
    }
    UpdateCaption();
}

void TfrmAPCheques::UpdateCaption()
{
    QString caption = PaymentText::LIST_CAPTION.Text();
    if (CheckOutstanding && CheckOutstanding->isChecked())
        caption += QStringLiteral(" [") + PaymentText::LIST_UNRECONCILED.Text() + u']';
    // The unreconciled choice is not counted here, as it has its mark above. The null tests let
    // the caption be built before all the boxes exist.
    const bool filtered = FParties.VendorID() > 0 || FParties.CurrencyID() > 0 || chkDate->isChecked() ||
                          (chkChequeDate && chkChequeDate->isChecked()) || (optVoidAll && !optVoidAll->isChecked());
    if (filtered)
        caption += u' ' + ProjectResourceString::STR_SFiltered.Text();
    SetCaption(caption);
}


// Turns the boxes into conditions on the report's tables. They have to match what TakeFilters
// gives the module, or the print and the list would differ.
QStringList TfrmAPCheques::PrintFilters() const
{
    QStringList lines;
    if (chkChequeDate->isChecked())
        lines << QStringLiteral("APCHEQ.CHEQUEDATE##APCHEQ.CHEQUEDATE BETWEEN '%1' AND '%2'")
                     .arg(DateToMDYStr(edtFromChequeDate->Date()), DateToMDYStr(edtToChequeDate->Date()));
    // Doubles each apostrophe, as SQL asks for inside a quoted text: Jum'at becomes Jum''at. The
    // vendor and currency are matched by the name shown in their box, so such a name would
    // otherwise end the text too early.
    const auto quoted = [](QString text) { return text.replace(u'\'', QStringLiteral("''")); };
    if (FParties.VendorID() > 0)
        lines << QStringLiteral("APCHEQ_VENDORID.NAME#in#('%1')").arg(quoted(cboVendor->currentText()));
    if (FParties.CurrencyID() > 0)
        lines << QStringLiteral("APCHEQ_VENDORID_CURRENCYID.CURRENCYNAME#in#('%1')").arg(quoted(cboCurrency->currentText()));
    // A payment never voided or reconciled may hold no value at all: it counts as 0.
    if (optVoidYes->isChecked())
        lines << QStringLiteral("APCHEQ.VOID##coalesce(APCHEQ.VOID, 0) = 1");
    else if (optVoidNo->isChecked())
        lines << QStringLiteral("APCHEQ.VOID##coalesce(APCHEQ.VOID, 0) = 0");
    // The test is for anything but 1, so that a null, read as 0, counts as not reconciled.
    if (CheckOutstanding->isChecked())
        lines << QStringLiteral("APCHEQ.RECONCILED##coalesce(APCHEQ.RECONCILED, 0) <> 1");
    return lines;
}

// Puts the module back first and then copies its values into the boxes. Each box that changes
// sends its signal, but FLoading makes ReadRows return before TakeFilters, so the half-set boxes
// cannot overwrite the values just reset.
void TfrmAPCheques::btnResetClick()
{
    FLoading = true;
    FModule->ResetFilters();
    chkDate->setChecked(FModule->UsePaymentDate);
    edtFromDate->SetDate(FModule->PaymentDateFrom);
    edtToDate->SetDate(FModule->PaymentDateTo);
    chkChequeDate->setChecked(FModule->UseChequeDate);
    edtFromChequeDate->SetDate(FModule->ChequeDateFrom);
    edtToChequeDate->SetDate(FModule->ChequeDateTo);
    cboVendor->setCurrentIndex(0);
    cboCurrency->setCurrentIndex(0);
    optVoidAll->setChecked(true);
    // Has to be cleared before Requery, or this last reading would be skipped too and the list
    // would keep the rows of the old filters.
    FLoading = false;
    Requery();
    cboVendor->setFocus(Qt::OtherFocusReason);
}

// Checks in the order of least trouble for the clerk: an empty list ends without a message, a
// missing right is refused before a file is asked for, and a cancelled dialog ends without an
// export.
void TfrmAPCheques::btnExportPPh23Click()
{
    if (FRows.empty())
        return;
    if (!ChequesRight(FDatabase, FUserID, "TAXR"))
        throw Exception(ProjectResourceString::strMsg.Text());
    const QString file = ExportPPh23.AskFileName ? ExportPPh23.AskFileName() : QString();
    if (file.trimmed().isEmpty())
        return;
    // The slips of the payments the list shows, as it shows them.
    FModule->ExportPPh23(file);
    // Reached only when the export has ended without an exception, so a failed export opens no
    // file.
    if (ShowExportedFile)
        ShowExportedFile(file);
}

// The texts stand in the column order given to Finish. Reconciled and void show a word when set
// and an empty cell otherwise; the row has to be valid, as it is not tested.
QStringList TfrmAPCheques::RowTexts(int row) const
{
    const Row& r = FRows[size_t(row)];
    return {r.SequenceNo,
            APListDate(r.PaymentDate),
            r.ChequeNo,
            APListDate(r.ChequeDate),
            r.VendorNo,
            r.Vendor,
            r.Bank,
            r.Amount,
            r.Discount,
            r.Reconciled ? PaymentText::RECONCILED.Text() : QString(),
            r.Void ? LanguageForm1->LanguageText(QStringLiteral("VoidYes"), QStringLiteral("Void")) : QString(),
            r.Description};
}

// Refuses by an exception and returns quietly when deleting is allowed. The right is asked for at
// each call and not kept in the list.
void TfrmAPCheques::CheckMayDelete()
{
    if (!ChequesRight(FDatabase, FUserID, "MAKEPAYMENTD"))
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
}

// Names the payment by its form number; the row has to be a valid index into FRows.
QString TfrmAPCheques::DeleteQuestion(int row) const
{
    return Format(PaymentText::LIST_DELETE_QUESTION.Text(), {FRows[size_t(row)].SequenceNo});
}

// Passes on the module's own answer, unlike the invoice list, which reports success whenever no
// exception came.
bool TfrmAPCheques::DeleteDocument(int id) { return FModule->DeleteCheque(id); }
