/*
 * Lists purchase orders in a grid that can be filtered by date, vendor, currency and status,
 * sorted by column and searched while typing. The constructor adds its own buttons and filter
 * boxes to those of the base list, and a change in a filter or in the sorting leads to Requery.
 * ReadRows then packs the state of the controls into a filter for FModule, which holds the rows.
 * Grid row i stands for FModule->Rows()[i], and the row methods, the search and the history button
 * all rely on that. FillPrintRequest translates the same controls into conditions for the printed
 * report.
 */
#include "purchase/PurchaseOrdersForm.h"

#include "core/UtilityPeriod.h"

#include "purchase/POHistoryForm.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseListPrint.h"
#include "purchase/PurchaseOrderForm.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "ui/EntryLookups.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPageReport.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvListForm.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDate>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QActionGroup>
#include <QtGui/QKeySequence>

#include <algorithm>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

// ---- purchase orders

TfrmPurchaseOrders::TfrmPurchaseOrders(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmPurchaseOrders", "Purchase Orders"),
      FModule(std::make_unique<TdmPurchaseOrders>(nullptr, nullptr, userID, database))
{
    setObjectName(QStringLiteral("frmPurchaseOrders"));
    // The orders of this month at first.
    chkDate->setText(QStringLiteral("Filter by Date"));
    FDeleteButtons = mbOKCancel;
    {
        // Signals are blocked while the box is ticked, so no handler can start a query before the
        // filter boxes, created further down, exist.
        const QSignalBlocker quiet(chkDate);
        chkDate->setChecked(true);
    }
    // The order window has no owner and deletes itself on closing, so nothing here keeps a pointer
    // to it.
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmPurchaseOrder(nullptr, database, userID, id);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    btnProceeded = new QPushButton(QStringLiteral("P&roceeded By"), this);
    btnProceeded->setObjectName(QStringLiteral("btnProceeded"));
    btnProceeded->setAutoDefault(false);
    btnPrint = new QPushButton(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon), QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    // The button row is expected to be the first item of the window's layout. Print goes in at
    // position 4 and Proceeded By at 5, directly after it; the order of the two inserts matters.
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout())) {
            buttons->insertWidget(4, btnPrint);
            buttons->insertWidget(5, btnProceeded);
        }
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            TShowPage_Report page(QStringLiteral("TNvxReportPurchaseOrderList"));
            FillPrintRequest(page);
            page.Preview();
        });
    });
    connect(btnProceeded, &QPushButton::clicked, this, [this, database, userID] {
        // The current row is -1 while nothing is selected, and RowNumber and RowID index the rows
        // without a check of their own, so the range is tested first.
        const int row = DBGrid->currentRow();
        if (row < 0 || row >= RowCount())
            return;
        RunGuarded([&] { TfrmPOHistory::ShowHistory(database, RowNumber(row), RowID(row), -1, userID); });
    });
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    cboVendor = new QComboBox(this);
    cboVendor->setObjectName(QStringLiteral("cboVendor"));
    cboVendor->setMinimumWidth(180);
    cboCurrency = new QComboBox(this);
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    cbStatprocess = new QCheckBox(QStringLiteral("On Process"), this);
    cbStatprocess->setObjectName(QStringLiteral("cbStatprocess"));
    // Only orders on process are shown at first; the other two statuses start unticked.
    cbStatprocess->setChecked(true);
    cbStatClosed = new QCheckBox(QStringLiteral("Closed"), this);
    cbStatClosed->setObjectName(QStringLiteral("cbStatClosed"));
    cbFullRecv = new QCheckBox(QStringLiteral("Full Received"), this);
    cbFullRecv->setObjectName(QStringLiteral("cbFullRecv"));
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setMaximumWidth(200);
    edtFindDesc = new QLineEdit(this);
    edtFindDesc->setObjectName(QStringLiteral("edtFindDesc"));
    edtFindDesc->setMaximumWidth(260);
    // Inserting starts at the stretch's own index and moves on with each widget, which pushes the
    // stretch along. In a row of 6 items it sits at 5, the four widgets take 5 to 8, and the
    // stretch ends up at 9, still last.
    int at = FilterRow->count() - 1;   // the row ends in its stretch
    for (QWidget* w : std::initializer_list<QWidget*>{label("lblVendorFilter", "Vendor:"), cboVendor,
                                                      label("lblCurrencyFilter", "Currency:"), cboCurrency})
        FilterRow->insertWidget(at++, w);
    // The statuses and the find boxes on a row of their own under the dates.
    auto* statusRow = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cbStatprocess, cbStatClosed, cbFullRecv})
        statusRow->addWidget(w);
    statusRow->addStretch(1);
    statusRow->addWidget(edtFindCode);
    statusRow->addWidget(edtFindDesc);
    // The index of the grid puts the new row directly above it.
    if (auto* main = qobject_cast<QBoxLayout*>(layout()))
        main->insertLayout(main->indexOf(DBGrid), statusRow);
    edtFindCode->setMinimumWidth(140);
    edtFindDesc->setMinimumWidth(180);
    FillFilterLists(database);
    // The activated and clicked signals come from the user's actions alone, so filling the lists
    // or ticking a box in code does not start a query.
    for (QComboBox* box : {cboVendor, cboCurrency})
        connect(box, &QComboBox::activated, this, [this](int) { Requery(); });
    for (QCheckBox* box : {cbStatprocess, cbStatClosed, cbFullRecv})
        connect(box, &QCheckBox::clicked, this, [this] { Requery(); });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    // textEdited is not sent for setText, so FindAsTyped can put the earlier text back without
    // calling itself again. Each box has its own last text to return to.
    connect(edtFindCode, &QLineEdit::textEdited, this, [this] { FindAsTyped(edtFindCode, true, FLastFindCode); });
    connect(edtFindDesc, &QLineEdit::textEdited, this, [this] { FindAsTyped(edtFindDesc, false, FLastFindDesc); });
    // The search has already run with each keystroke, so Enter just moves the focus on.
    for (QLineEdit* box : {edtFindCode, edtFindDesc})
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    FAmountColumns = {ColFreight, ColAmount, ColDP, ColDPUsed};
    FModule->ConnectDatabase();
    // Filter by Date: checked, the dates of this month again; unchecked, the dates of the first
    // and the last order (those the printed list is asked for), and the date edits go.
    disconnect(chkDate, nullptr, this, nullptr);
    // The old connections from chkDate to this window were removed just above, otherwise a toggle
    // would run their handlers as well. Ticked on the 17th, the box sets the range from the 1st to
    // the 17th. Requery comes last because ReadRows takes the dates from the edits.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            const QDate today = QDate::currentDate();
            edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
            edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
        }
        // The label is looked up by name and may not be found, hence the null test.
        for (QWidget* w : {static_cast<QWidget*>(edtFromDate), static_cast<QWidget*>(edtToDate),
                           findChild<QWidget*>(QStringLiteral("lblUntil"))})
            if (w)
                w->setVisible(on);
        Requery();
    });
    UseStaleMarker();
    FEvents = new TIBEvents(this);
    FEvents->SetDatabase(database);
    FEvents->SetEvents({QStringLiteral("AP_CHEQUE"), QStringLiteral("AP_INVOICE"), QStringLiteral("PODET"),
                        QStringLiteral("PURCHASE_ORDER")});
    // An event only marks the list as stale; no query is started from the alert.
    FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { MarkStale(); };
    RunGuarded([this] { FEvents->RegisterEvents(); });
    // The titles stand in the order of the texts that RowTexts returns and of the sort orders in
    // FillPrintRequest. A new column has to be put at the same place in all three.
    Finish({{"PONO", "PO No."},
            {"PODATE", "Date"},
            {"STATUS", "Status"},
            {"NAME", "Vendor Name"},
            {"EXPECTED", "Expected"},
            {"FREIGHT", "Freight"},
            {"POAMOUNT", "Amount"},
            {"DP", "Down Payment"},
            {"DPUSED", "DP Used"},
            {"DESCRIPTION", "Description"},
            {"CURRENCYNAME", "Currency"}},
           ColDescription);
    BuildPopupMenu();
    edtFindCode->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("FindCode"), QStringLiteral("< Invoice No. >")));
    edtFindDesc->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("FindDesc"), QStringLiteral("< Invoice Desc. >")));
    // The rows arrive sorted from FModule and the arrow merely shows that order. If the table
    // sorted itself, its rows would no longer match FModule->Rows().
    DBGrid->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    setMinimumHeight(310);
}

// Events are unregistered only if registration took place; it may not have succeeded in the
// constructor.
TfrmPurchaseOrders::~TfrmPurchaseOrders()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

// The grid's menu: the list's commands, the orders it sorts by (each as a click on its column's
// title would) and the documents made from the order; F5 refreshes from anywhere in the window.
void TfrmPurchaseOrders::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each menu item clicks its button instead of repeating the work, so both take the same path,
    // and a disabled button makes its item do nothing.
    const auto item = [this](QMenu* menu, const char* name, const char* text, QPushButton* button) {
        QAction* a = menu->addAction(LanguageForm1->LanguageText(QLatin1String(name), QString::fromLatin1(text)));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, button, &QPushButton::click);
        return a;
    };
    item(PopupMenu1, "popNew", "&New", btnNew);
    item(PopupMenu1, "popEdit", "&Edit", btnEdit);
    item(PopupMenu1, "popDelete", "&Delete", btnDelete);
    QAction* refresh = item(PopupMenu1, "popRefresh", "&Refresh", btnRefresh);
    // The action is also added to the window itself, since this shortcut context covers the
    // widgets an action belongs to and their children. In the menu alone, F5 would not reach the
    // grid or the filter boxes.
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    PopupMenu1->addSeparator();
    QMenu* sort = PopupMenu1->addMenu(LanguageForm1->LanguageText(QStringLiteral("SortBy"), QStringLiteral("Sort by")));
    sort->setObjectName(QStringLiteral("SortBy1"));
    const std::pair<int, std::pair<const char*, const char*>> sorts[] = {
        {ColNumber, {"PONo1", "&PO No"}},          {ColDate, {"PODate1", "P&O Date"}},
        {ColVendor, {"Vendor1", "&Vendor"}},       {ColExpected, {"ExpectedDate1", "&Expected Date"}},
        {ColFreight, {"Freight1", "Freight"}},     {ColAmount, {"Amount1", "&Amount"}},
        {ColDP, {"Deposit1", "&Down Payment"}},    {ColDPUsed, {"DepositUsed", "DP Used"}},
        {ColDescription, {"Description1", "Description"}}, {ColCurrency, {"Currency1", "Currency Name"}}};
    // The group is exclusive, so ticking one sort order clears the one before.
    auto* marks = new QActionGroup(sort);
    for (const auto& [column, names] : sorts) {
        QAction* a = sort->addAction(LanguageForm1->LanguageText(QLatin1String(names.first), QString::fromLatin1(names.second)));
        a->setObjectName(QLatin1String(names.first));
        a->setCheckable(true);
        a->setChecked(column == FSortColumn);
        marks->addAction(a);
        // The column is copied into c because structured bindings cannot be captured by name
        // before C++20.
        connect(a, &QAction::triggered, this, [this, c = column] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            SortByColumn(c);
            QApplication::restoreOverrideCursor();
        });
    }
    PopupMenu1->addSeparator();
    item(PopupMenu1, "ProceededBy1", "P&roceeded By", btnProceeded);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the coordinates of the grid's viewport, not of the grid with its
    // headers, so it is the viewport that maps it to the screen.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid->viewport()->mapToGlobal(at)); });
}

// Passes the list's present filters and order on to the report. The dates go along even with the
// date filter off; ReadRows has by then set the hidden edits to the span of all orders, if there
// are any.
void TfrmPurchaseOrders::FillPrintRequest(TShowPage_Report& page) const
{
    page.SetParamDate1(edtFromDate->Date());
    page.SetParamDate2(edtToDate->Date());
    // Index 0 is the entry for all vendors and adds no filter. Quotes in the name are doubled
    // because it goes into a quoted text: Men's Wear becomes 'Men''s Wear'.
    if (cboVendor->currentIndex() > 0)
        page.AddFilter(QStringLiteral("PO_VENDORID.NAME#in#('%1')").arg(cboVendor->currentText().replace(u'\'', QStringLiteral("''"))));
    if (cboCurrency->currentIndex() > 0)
        page.AddFilter(QStringLiteral("PO_VENDORID_CURRENCYID.CURRENCYNAME#in#('%1')")
                           .arg(cboCurrency->currentText().replace(u'\'', QStringLiteral("''"))));
    // The report's status codes: 2 on process, 1 closed, 0 fully received.
    QStringList statuses;
    if (cbStatprocess->isChecked())
        statuses << QStringLiteral("'2'");
    if (cbStatClosed->isChecked())
        statuses << QStringLiteral("'1'");
    if (cbFullRecv->isChecked())
        statuses << QStringLiteral("'0'");
    // With all three statuses ticked, or none, the report gets no status condition. On Process and
    // Closed together give ('2','1').
    if (!statuses.isEmpty() && statuses.size() < 3)
        page.AddFilter(QStringLiteral("GET_OTHERPODATA.STATUS#in#(%1)").arg(statuses.join(QLatin1Char(','))));
    // The list's order, for the printed one.
    static const char* const orders[ColCount][2] = {
        {"PO.PONO", "PO.PONO Desc"},
        {"PO.PODATE,PO.PONO", "PO.PODATE Desc,PO.PONO Desc"},
        {"GET_OTHERPODATA.STATUS Desc", "GET_OTHERPODATA.STATUS"},
        {"PO_VENDORID.NAME,PO.PoNo", "PO_VENDORID.NAME Desc,PO.PoNo Desc"},
        {"PO.EXPECTED,PO.PoNo", "PO.EXPECTED Desc,PO.PoNo Desc"},
        {"PO.Freight,PO.PoNo", "PO.Freight Desc,PO.PoNo Desc"},
        {"PO.POAMOUNT,PO.PONO", "PO.POAMOUNT Desc,PO.PONO Desc"},
        {"PO.DP,PO.PONO", "PO.DP Desc,PO.PONO Desc"},
        {"PO.DPUSED,PO.PONO", "PO.DPUSED Desc,PO.PONO Desc"},
        {"PO.DESCRIPTION,PO.PONO", "PO.DESCRIPTION Desc,PO.PONO Desc"},
        {"PO_VENDORID_CURRENCYID.CURRENCYNAME,PO.PONO", "PO_VENDORID_CURRENCYID.CURRENCYNAME Desc,PO.PONO Desc"}};
    // The sort column picks the row of the table and the direction its entry, so column 1
    // descending gives "PO.PODATE Desc,PO.PONO Desc". Status is turned round: ascending asks for
    // the codes downwards, 2, 1, 0. The clamp keeps the index inside the table.
    const int sort = std::clamp(FSortColumn, 0, int(ColCount) - 1);
    page.AddOrderByList(QLatin1String(orders[sort][FDescending ? 1 : 0]));
}


// Each list begins with an entry for all, which carries -1. The filter and the caption go by that
// number, the print request by its place at index 0, so it has to stay first.
void TfrmPurchaseOrders::FillFilterLists(TIBDatabase* database)
{
    for (QComboBox* box : {cboVendor, cboCurrency}) {
        box->clear();
        box->addItem(ProjectResourceString::STR_ALL_FOR_CBO.Text(), -1);
    }
    ReadCompany(database, [this](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select ID, NAME from PERSONDATA where PERSONTYPE = 1 order by NAME"), {});
        for (; !q.Eof(); q.Next())
            cboVendor->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        // The same q runs the second query, so the first is closed before it.
        q.Close();
        ExecSQLValues(q, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY order by CURRENCYNAME"), {});
        for (; !q.Eof(); q.Next())
            cboCurrency->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
        return 0;
    });
}

// Collects the filter from the controls and has FModule apply it, then brings the caption into
// line.
void TfrmPurchaseOrders::ReadRows()
{
    if (!chkDate->isChecked()) {
        // All orders: the date edits show the range they span.
        const auto [first, last] = FModule->DateRange();
        // Without any orders there is no first date, and the edits keep what they show.
        if (first.Value() > 0) {
            edtFromDate->SetDate(first);
            edtToDate->SetDate(last);
        }
    }
    TPurchaseOrderListFilter filter;
    // With the box off, From and To keep their defaults; the dates just put into the edits are for
    // display and printing and do not narrow the list.
    if (chkDate->isChecked()) {
        filter.From = edtFromDate->Date();
        filter.To = edtToDate->Date();
    }
    filter.VendorID = cboVendor->currentData().toInt();
    filter.CurrencyID = cboCurrency->currentData().toInt();
    filter.OnProcess = cbStatprocess->isChecked();
    filter.Closed = cbStatClosed->isChecked();
    filter.FullReceived = cbFullRecv->isChecked();
    // The column number is cast straight to a sort field, so SortField has to number its values as
    // the grid numbers its columns.
    filter.Sort = TPurchaseOrderListFilter::SortField(FSortColumn);
    filter.Descending = FDescending;
    FModule->ApplyFilter(filter);
    UpdateFilteredCaption();
}

// Adds "[Filtered]" to the title unless the list is unrestricted, which takes no vendor, no
// currency, no dates and all three statuses ticked. The list therefore opens as filtered, showing
// this month's orders on process.
void TfrmPurchaseOrders::UpdateFilteredCaption()
{
    // The plain title is kept from the first call. Building on the current title would add the
    // mark again at each query.
    if (FCaption.isEmpty())
        FCaption = windowTitle();
    const bool all = cboVendor->currentData().toInt() <= 0 && cboCurrency->currentData().toInt() <= 0 &&
                     !chkDate->isChecked() && cbStatprocess->isChecked() && cbStatClosed->isChecked() &&
                     cbFullRecv->isChecked();
    SetCaption(all ? FCaption
                   : FCaption + QLatin1Char(' ') +
                         LanguageForm1->LanguageText(QStringLiteral("Filtered"), QStringLiteral("[Filtered]")));
}

// Serves both the header clicks and the Sort by menu. From column 1 ascending, choosing 1 again
// gives 1 descending, and choosing 5 after that gives 5, still descending.
void TfrmPurchaseOrders::SortByColumn(int column)
{
    if (column < 0 || column >= ColCount)
        return;
    // A click on the sorted column turns it round; another column keeps the direction.
    if (column == FSortColumn)
        FDescending = !FDescending;
    FSortColumn = column;
    DBGrid->horizontalHeader()->setSortIndicator(column, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    Requery();
}

// Selects the first row whose number or description starts with the typed text, ignoring case. If
// none does, it beeps and puts back the last text that matched. An empty box clears that memory
// and leaves the selection alone.
void TfrmPurchaseOrders::FindAsTyped(QLineEdit* box, bool byNumber, QString& lastText)
{
    const QString text = box->text();
    if (text.isEmpty()) {
        lastText.clear();
        return;
    }
    // The number is found in a list sorted by number.
    if (byNumber && FSortColumn != ColNumber)
        SortByColumn(ColNumber);
    // Taken only after the possible sort, since sorting queries again and changes the rows.
    const auto& rows = FModule->Rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if ((byNumber ? rows[size_t(i)].PONo : rows[size_t(i)].Description).startsWith(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(i, 0);
            lastText = text;
            return;
        }
    QApplication::beep();
    // With PO-10 and PO-12 in the list, typing PO-13 fails at the 3 and the box returns to PO-1.
    // The cursor was at 5 and is limited to 4, the length of the restored text.
    const int cursor = box->cursorPosition();
    box->setText(lastText);
    box->setCursorPosition(std::min(cursor, int(lastText.size())));
}

int TfrmPurchaseOrders::RowCount() const { return int(FModule->Rows().size()); }
// The row has to be between 0 and RowCount() - 1; neither this method nor RowNumber checks it.
int TfrmPurchaseOrders::RowID(int row) const { return FModule->Rows()[size_t(row)].POID; }
QString TfrmPurchaseOrders::RowNumber(int row) const { return FModule->Rows()[size_t(row)].PONo; }

QStringList TfrmPurchaseOrders::RowTexts(int row) const
{
    const TdmPurchaseOrders::Row& r = FModule->Rows()[size_t(row)];
    // Dates as the preferences show them.
    const QString dateFormat = GetPreferenceDateFormat();
    // A date of 0 means not set and is shown as an empty cell.
    const auto date = [&](TDateTime d) { return d.Value() > 0 ? FormatDateTime(dateFormat, d) : QString(); };
    // Decimals appear only where there are some: 1234.5 gives 1,234.5 and 1200 gives 1,200, with a
    // comma as thousands separator. The second part of the format is for negative amounts.
    const auto amount = [](Currency v) { return FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), v.ToDouble()); };
    return {r.PONo,          date(r.PODate),  r.Status,         r.Name,          date(r.Expected), amount(r.Freight),
            amount(r.POAmount), amount(r.DP), amount(r.DPUsed), r.Description, r.CurrencyName};
}

// Deleting is left to FModule, as is the check in CheckMayDelete; the list only passes the call
// on.
bool TfrmPurchaseOrders::DeleteDocument(int id) { return FModule->DeleteOrder(id); }

void TfrmPurchaseOrders::CheckMayDelete() { FModule->CheckMayDelete(); }

// Closes the forms of these two names before the base class handles the closing of the list
// itself.
void TfrmPurchaseOrders::FormClose(QObject* sender, TCloseAction& action)
{
    TfrmList::CloseFormByName(QStringLiteral("frmPOHistory"));
    TfrmList::CloseFormByName(QStringLiteral("frmAPInvoiceCheques"));
    TfrmPurchaseDocumentList::FormClose(sender, action);
}

