/*
 * Lets the clerk pick registrations and export them, import files, and look through past runs, on
 * two tabs driven by one TdmExtractData. The constructor only builds widgets and wires signals;
 * FormCreate then makes the module, fills the filter trees, applies the default and the stored
 * filter, and loads the rows. Tree ticks and date fields flow into FFilter, LoadHistory turns
 * FFilter into the module's rows, and ShowRows paints them, so a grid row number is also an index
 * into Rows(). The history tab keeps the same bond between dbgEximHist and FRuns. Database events
 * only mark the caption as stale; Refresh reloads the list and takes the mark away.
 */
#include "exchange/ExtractMaintainForm.h"
#include "exchange/EximPreferencesDM.h"
#include "exchange/EximPreferencesForm.h"
#include "exchange/ExchangeText.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtCore/QFileInfo>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

using namespace ExchangeText;

// The key sits one role above Qt::UserRole because the kind leaves use Qt::UserRole itself for
// their type code.
constexpr int KeyRole = Qt::UserRole + 1;

// The kinds of the type tree: the element of the filter document and the type code.
struct TTypeLeaf {
    // Serves both as the leaf's key in the tree and as an element name in the stored filter.
    // Respelling one, even an odd one such as JURNALVOUCHER, makes the tick saved under the old
    // spelling unfindable, and the leaf then loads unticked.
    const char* Element;
    int Code;
};
// These kinds hang directly under the root of the type tree, while the tables below each get a
// group node of their own. A kind added to a table is shown, saved and loaded without further
// code, provided GetTransTypeCaption has a caption for its code.
const TTypeLeaf TopKinds[] = {{"CURRENCY", 0}, {"ITEM", 15}, {"ACCOUNT", 10}, {"CUSTOMER", 45}, {"VENDOR", 50}};
const TTypeLeaf SalesKinds[] = {{"SALESORDER", 55}, {"DELIVERYORDER", 60}, {"SALESINVOICE", 65}, {"SALESRETURN", 75},
                                {"CUSTOMERRECEIPT", 70}};
const TTypeLeaf PurchaseKinds[] = {{"PURCHASEREQUISITION", 79}, {"PURCHASEORDER", 110}, {"RECEIVEITEM", 135},
                                   {"PURCHASEINVOICE", 80},     {"PURCHASERETURN", 90}, {"VENDORPAYMENT", 85}};
const TTypeLeaf JournalKinds[] = {{"JURNALVOUCHER", 95}, {"OTHERPAYMENT", 100}, {"OTHERDEPOSIT", 105}};
const TTypeLeaf OtherKinds[] = {{"CUSTTYPE", 35}, {"SALESMAN", 30}, {"COMMISIONRANGE", 5}, {"SELLINGPRICEADJ", 20},
                                {"ITEMTRANSFER", 165}, {"TAX", 40}, {"JOBCOSTING", 115}, {"JOBCOSTINGRO", 116},
                                {"ITEMADJUSTMENT", 120}};

// The leaves of the filter tree: the group element, the leaf element and the flag it sets.
struct TFilterLeaf {
    const char* Group;
    const char* Element;
    // A pointer to member lets one loop copy ticks to flags and another copy flags to ticks, so a
    // new flag needs a row here and a leaf of the same key in FillTrees.
    bool TExtractFilter::*Flag;
};
const TFilterLeaf FilterLeaves[] = {
    {"DATATYPE", "ORIGINAL", &TExtractFilter::OwnBranch},         {"DATATYPE", "IMPORTED", &TExtractFilter::OtherBranches},
    {"STATUS", "NOSTATUS", &TExtractFilter::StateNone},           {"STATUS", "EXPORTED", &TExtractFilter::StateExported},
    {"SOURCESTATUS", "INSERTED", &TExtractFilter::StatusInserted}, {"SOURCESTATUS", "DELETED", &TExtractFilter::StatusDeleted},
};
// User leaves share a tree with the fixed leaves, so their keys carry this prefix. A user called
// DELETED gets the key USER:DELETED and cannot be taken for the DELETED status leaf.
const QString UserKeyPrefix = QStringLiteral("USER:");

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// A width of 0 leaves the column at Qt's default, which suits columns that are hidden or stretched
// afterwards. The cells cannot be edited; changes reach a grid through the form's own code.
QTableWidget* NewGrid(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths)
{
    auto* grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(headers);
    for (int i = 0; i < widths.size(); ++i)
        if (widths[i] > 0)
            grid->setColumnWidth(i, widths[i]);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    return grid;
}

QTableWidgetItem* Cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

// The box is drawn from the check state, but the item lacks Qt::ItemIsUserCheckable, so Qt does
// not flip it on a click. In DBGrid the flip is left to ToggleRow, which changes the row's
// ExtractChecked along with the cell.
QTableWidgetItem* TickCell(bool ticked)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::CheckStateRole, ticked ? Qt::Checked : Qt::Unchecked);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A node made without a key is a group, which ForEachLeaf passes over. With ItemIsAutoTristate a
// group's box follows its children, and ticking the group ticks them all, so groups need no
// handling when ticks are read.
QTreeWidgetItem* Node(QTreeWidgetItem* parent, const QString& caption, const QString& key = QString())
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, KeyRole, key);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsAutoTristate);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

QTreeWidgetItem* Root(QTreeWidget* tree, const QString& caption)
{
    auto* item = new QTreeWidgetItem(tree, {caption});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsAutoTristate);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// Visits items that have no children and do have a key. Both tests count: the user root has no
// children when there are no user names, and its missing key keeps it from being treated as a
// leaf.
void ForEachLeaf(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& f)
{
    // Held in a std::function because the lambda has to call itself by name, which an auto
    // variable does not allow inside its own initialiser.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (item->childCount() == 0 && !item->data(0, KeyRole).toString().isEmpty())
            f(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
}

// A zero date means no date and gives an empty cell; formatted as it stands it would show the day
// from which TDateTime counts.
QString DateCaption(TDateTime d)
{
    return d.Value() == 0 ? QString() : d.ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Qt stacks override cursors, so each set needs one restore. The destructor gives it on early
// returns and exceptions too, and nested use is fine.
struct TWaitCursor {
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// FModule does not exist yet while this runs. BuildWindow may therefore connect handlers that use
// it, but must not cause one of them to run.
TfrmMaintainExtractor::TfrmMaintainExtractor(TIBDatabase* database, QWidget* owner) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmMaintainExtractor"));
    SetCaption(QStringLiteral("Export Import Transaction"));
    BuildWindow();
    // The file questions and the preferences page are callable members, so the click handlers do
    // not open dialogs themselves. An empty result means the clerk cancelled.
    AskSaveFileName = [this](const QString& folder) -> QString {
        QString chosenKind;
        const QString name = QFileDialog::getSaveFileName(this, QString(), folder, STR_MODULE_FILTER.Text(), &chosenKind);
        // A name typed without extension takes the kind the clerk chose: the enciphered kind
        // must never give a plain file.
        if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
            return name;
        // SetFileName would add .XML to a bare name, so the kind has to be settled here: "run"
        // becomes "run.ziz" when the chosen filter text contains *.ziz, and "run.xml" otherwise. A
        // name such as "run.old" already has a suffix and was returned above unchanged.
        return name + (chosenKind.contains(QLatin1String("*.ziz"), Qt::CaseInsensitive) ? QStringLiteral(".ziz") : QStringLiteral(".xml"));
    };
    AskOpenFileNames = [this](const QString& folder) {
        return QFileDialog::getOpenFileNames(this, QString(), folder, STR_MODULE_FILTER.Text());
    };
    ShowPreferences = [] {
        if (TRegisterShowPage* registry = GetRegisterShowPage())
            registry->ShowPage(QStringLiteral("TShowPage_EximPreferencesForm"));
    };
}

TfrmMaintainExtractor::~TfrmMaintainExtractor()
{
    // The null test covers a form destroyed before FormCreate made the listener. Unregistering
    // comes first because OnEventAlert captures this form.
    if (IBEvents && IBEvents->Registered())
        IBEvents->UnRegisterEvents();
}

// One list serves both as the subscription in FormCreate and as the check in MarkStale, so an
// event added here is listened to and acted on together.
QStringList TfrmMaintainExtractor::EventNames()
{
    return {QStringLiteral("BRANCHCODES"), QStringLiteral("EXIMPREFERENCE"), QStringLiteral("EXPORTIMPORTHIST"),
            QStringLiteral("TRANSHISTORY")};
}

// MarkStale appends this text and Refresh searches for and removes the same text, so both must
// take it from here.
QString TfrmMaintainExtractor::StaleMarker()
{
    return QStringLiteral(" - ") + ProjectResourceString::STR_LISTNEEDREFRESH.Text();
}

// Creates the widgets first and connects most signals at the end. That order matters: adding tabs
// or filling widgets earlier raises no handler while FModule is still null. The menu items are the
// exception, and they run only when chosen.
void TfrmMaintainExtractor::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    pgExtractData = new QTabWidget(this);
    pgExtractData->setObjectName(QStringLiteral("pgExtractData"));
    layout->addWidget(pgExtractData, 1);
    pnlStatusBar = new QProgressBar(this);
    pnlStatusBar->setObjectName(QStringLiteral("pnlStatusBar"));
    pnlStatusBar->setValue(0);
    pnlStatusBar->setTextVisible(false);
    layout->addWidget(pnlStatusBar);

    // The selection page: the filter panel beside the grid and its toolbar.
    tsExtractData = new QWidget(pgExtractData);
    tsExtractData->setObjectName(QStringLiteral("tsExtractData"));
    pgExtractData->addTab(tsExtractData, QStringLiteral("Export Import Data"));
    // The toolbar runs across the page, above the filter panel and the grid.
    auto* pageLayout = new QVBoxLayout(tsExtractData);
    auto* toolbar = new QHBoxLayout;
    pageLayout->addLayout(toolbar);
    auto* splitter = new QSplitter(Qt::Horizontal, tsExtractData);
    pageLayout->addWidget(splitter, 1);
    FilterPanel = new QWidget(splitter);
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    auto* fl = new QVBoxLayout(FilterPanel);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Filter"), FilterPanel);
    title->setObjectName(QStringLiteral("NavFilterTop"));
    btnCloseFilter = NewButton(FilterPanel, "btnCloseFilter", QStringLiteral("X"));
    btnCloseFilter->setMaximumWidth(28);
    header->addWidget(title, 1);
    header->addWidget(btnCloseFilter);
    fl->addLayout(header);
    // The widget parameters are references to the form's pointer fields, so each call fills five
    // fields with one date block. It is called twice, for the created and the source dates.
    const auto dateRow = [&](QCheckBox*& box, const char* boxName, const char* caption, QLabel*& from, const char* fromName,
                             QDateEdit*& start, const char* startName, QLabel*& to, const char* toName, QDateEdit*& end,
                             const char* endName) {
        box = new QCheckBox(QString::fromLatin1(caption), FilterPanel);
        box->setObjectName(QString::fromLatin1(boxName));
        fl->addWidget(box);
        auto* g = new QGridLayout;
        from = new QLabel(QStringLiteral("From"), FilterPanel);
        from->setObjectName(QString::fromLatin1(fromName));
        to = new QLabel(QStringLiteral("To"), FilterPanel);
        to->setObjectName(QString::fromLatin1(toName));
        start = new QDateEdit(FilterPanel);
        start->setObjectName(QString::fromLatin1(startName));
        end = new QDateEdit(FilterPanel);
        end->setObjectName(QString::fromLatin1(endName));
        for (QDateEdit* e : {start, end}) {
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        }
        from->setBuddy(start);
        to->setBuddy(end);
        g->addWidget(from, 0, 0);
        g->addWidget(start, 0, 1);
        g->addWidget(to, 1, 0);
        g->addWidget(end, 1, 1);
        fl->addLayout(g);
    };
    dateRow(chkDate, "chkDate", "Filter by Created Date", lblFrom, "lblFrom", edtStartDate, "edtStartDate", lblTo, "lblTo", edtEndDate,
            "edtEndDate");
    dateRow(chkSourceDate, "chkSourceDate", "Filter by Source Date", lblSourceFrom, "lblSourceFrom", edtStartSourceDate,
            "edtStartSourceDate", lblSourceTo, "lblSourceTo", edtEndSourceDate, "edtEndSourceDate");
    auto* dataRow = new QHBoxLayout;
    auto* dataLabel = new QLabel(QStringLiteral("Data Type"), FilterPanel);
    dataLabel->setObjectName(QStringLiteral("lblDataType"));
    btnDetaultFilterSetting = NewButton(FilterPanel, "btnDetaultFilterSetting", QStringLiteral("Default"));
    btnDetaultFilterSetting->setToolTip(QStringLiteral("Set to default filter setting"));
    btnSaveSetting = NewButton(FilterPanel, "btnSaveSetting", QStringLiteral("Save"));
    btnSaveSetting->setToolTip(QStringLiteral("Save filter setting"));
    dataRow->addWidget(dataLabel, 1);
    dataRow->addWidget(btnDetaultFilterSetting);
    dataRow->addWidget(btnSaveSetting);
    fl->addLayout(dataRow);
    TreeCheckFilter = new QTreeWidget(FilterPanel);
    TreeCheckFilter->setObjectName(QStringLiteral("TreeCheckFilter"));
    TreeCheckFilter->setHeaderHidden(true);
    fl->addWidget(TreeCheckFilter, 1);
    auto* typeLabel = new QLabel(QStringLiteral("Transaction Type"), FilterPanel);
    typeLabel->setObjectName(QStringLiteral("lblTransType"));
    fl->addWidget(typeLabel);
    jvCheckTransType = new QTreeWidget(FilterPanel);
    jvCheckTransType->setObjectName(QStringLiteral("jvCheckTransType"));
    jvCheckTransType->setHeaderHidden(true);
    fl->addWidget(jvCheckTransType, 2);

    auto* right = new QWidget(splitter);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    btnFilter = NewButton(right, "btnFilter", QStringLiteral("&Filter"));
    btnRefresh = NewButton(right, "btnRefresh", QStringLiteral("Refres&h"));
    btnEximPref = NewButton(right, "btnEximPref", QStringLiteral("Preferences"));
    // Select all and select none, and their menu twins, stay without a caption here; FormCreate
    // sets the texts.
    btnSelectAll = NewButton(right, "btnSelectAll", QString());
    btnSelectNone = NewButton(right, "btnSelectNone", QString());
    btnCheckSelected = NewButton(right, "btnCheckSelected", QStringLiteral("Check/Uncheck Se&lected"));
    btnExtractData = NewButton(right, "btnExtractData", QStringLiteral("&Export"));
    btnImportData = NewButton(right, "btnImportData", QStringLiteral("I&mport"));
    for (QPushButton* b : {btnFilter, btnRefresh, btnEximPref, btnSelectAll, btnSelectNone, btnCheckSelected, btnExtractData, btnImportData})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    // Column positions are fixed numbers elsewhere: ShowRow fills them, the Sort By menu names 2
    // to 8, SortByColumn picks its key by them, and 0 is the tick. Moving a column means changing
    // all of these.
    DBGrid = NewGrid(right, "DBGrid",
                     {QString(), STR_COL_SEQUENCE.Text(), STR_COL_SOURCE_NO.Text(), STR_COL_SOURCE_DATE.Text(),
                      STR_COL_CREATED_TIME.Text(), STR_COL_TYPE.Text(), STR_TREE_DATA_TYPE.Text(), STR_TREE_SOURCE_STATUS.Text(),
                      STR_TREE_STATUS.Text(), STR_COL_USER.Text()},
                     {22, 0, 113, 80, 140, 120, 70, 95, 80, 115});
    // Holds the transaction ID. It is hidden rather than left out, so the numbers of the columns
    // after it stay as the other code expects.
    DBGrid->setColumnHidden(1, true);

    DBGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets eventFilter see the Space key before the table handles it.
    DBGrid->installEventFilter(this);
    rl->addWidget(DBGrid, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 760});

    PopupMenu1 = new QMenu(DBGrid);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, menu, [slot] { RunGuarded(slot); });
        return a;
    };
    // FormCreate sets the captions of the first two entries through positions 0 and 1 of
    // actions(), so these two must stay at the top of the menu.
    item(PopupMenu1, "SelectAll1", QString(), [this] { CheckAll(false); });
    item(PopupMenu1, "SelectNone1", QString(), [this] { CheckAll(true); });
    item(PopupMenu1, "Refresh1", QStringLiteral("Refres&h"), [this] { Refresh(); });
    item(PopupMenu1, "ExtractCheckedData1", QStringLiteral("&Extract Checked Data"), [this] { ExportClick(); });
    item(PopupMenu1, "ImportData1", QStringLiteral("I&mport Data"), [this] { ImportClick(); });
    QMenu* sortBy = PopupMenu1->addMenu(QStringLiteral("Sort By"));
    sortBy->menuAction()->setObjectName(QStringLiteral("SortBy1"));
    const std::pair<const char*, int> sorts[] = {{"SourceNo1", 2}, {"SourceDate1", 3}, {"CreatedTime1", 4}, {"Type1", 5},
                                                 {"DataType1", 6}, {"SourceStatus1", 7}, {"Status1", 8}};
    // The column is copied by an init-capture because a structured binding cannot be captured
    // directly before C++20, and the value must outlive the loop. The captions are read from the
    // grid headers, so DBGrid has to exist by now.
    for (const auto& [name, column] : sorts)
        item(sortBy, name, DBGrid->horizontalHeaderItem(column)->text(), [this, column = column] {
            TWaitCursor wait;
            SortByColumn(column);
        });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid->viewport()->mapToGlobal(p)); });

    // The history page: the runs, and below them the log of one run.
    tsEximHist = new QWidget(pgExtractData);
    tsEximHist->setObjectName(QStringLiteral("tsEximHist"));
    // This becomes tab index 1, the number the currentChanged handler below tests for.
    pgExtractData->addTab(tsEximHist, QStringLiteral("Export Import History"));
    auto* hl = new QVBoxLayout(tsEximHist);
    auto* toolbar1 = new QHBoxLayout;
    btnExtractExim = NewButton(tsEximHist, "btnExtractExim", QStringLiteral("&Show Log"));
    btnDeleteExim = NewButton(tsEximHist, "btnDeleteExim", QStringLiteral("&Delete Data"));
    btnRefreshExim = NewButton(tsEximHist, "btnRefreshExim", QStringLiteral("Refres&h"));
    for (QPushButton* b : {btnExtractExim, btnDeleteExim, btnRefreshExim})
        toolbar1->addWidget(b);
    toolbar1->addStretch(1);
    hl->addLayout(toolbar1);
    dbgEximHist = NewGrid(tsEximHist, "dbgEximHist",
                          {STR_COL_NO.Text(), STR_COL_EXIM_NAME.Text(), STR_COL_DATE.Text(), STR_COL_TIME.Text(),
                           STR_TREE_USER_NAME.Text(), STR_COL_SOURCE.Text(), STR_COL_ACK.Text(), STR_TREE_STATUS.Text(),
                           STR_COL_MESSAGE.Text()},
                          {30, 200, 100, 100, 100, 0, 0, 80, 0});
    dbgEximHist->setColumnHidden(5, true);
    dbgEximHist->setColumnHidden(6, true);
    dbgEximHist->setSelectionMode(QAbstractItemView::SingleSelection);
    hl->addWidget(dbgEximHist, 2);
    panelErrorLog = new QWidget(tsEximHist);
    panelErrorLog->setObjectName(QStringLiteral("panelErrorLog"));
    auto* el = new QVBoxLayout(panelErrorLog);
    el->setContentsMargins(0, 0, 0, 0);
    dbgErrorLog = NewGrid(panelErrorLog, "dbgErrorLog", {STR_COL_SOURCE_NUMBER.Text(), STR_COL_SOURCE_TYPE.Text(), STR_COL_MESSAGE.Text()},
                          {200, 200, 430});
    el->addWidget(dbgErrorLog, 1);
    btnConvertLog = NewButton(panelErrorLog, "btnConvertLog", QStringLiteral("Export Log to File"));
    auto* convertRow = new QHBoxLayout;
    convertRow->addStretch(1);
    convertRow->addWidget(btnConvertLog);
    el->addLayout(convertRow);
    hl->addWidget(panelErrorLog, 1);
    panelErrorLog->hide();
    PopUpExim = new QMenu(dbgEximHist);
    PopUpExim->setObjectName(QStringLiteral("PopUpExim"));
    item(PopUpExim, "ShowErrorLog1", QStringLiteral("&Show Error Log"), [this] { ShowLogClick(); });
    // UpdateButtons enables and disables this entry as position 1 of the menu, so the order of
    // these three items matters.
    item(PopUpExim, "DeleteData1", QStringLiteral("&Delete Data"), [this] { DeleteRunClick(); });
    item(PopUpExim, "RefreshExim1", QStringLiteral("Refres&h"), [this] { ReopenRuns(); });
    dbgEximHist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgEximHist, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopUpExim->popup(dbgEximHist->viewport()->mapToGlobal(p)); });

    const auto click = [this](QPushButton* b, auto slot) {
        connect(b, &QPushButton::clicked, this, [slot] { RunGuarded(slot); });
    };
    click(btnRefresh, [this] { Refresh(); });
    // Unlike a tick or date changed by hand, which waits for Refresh, the default filter reloads
    // the list at once. The stored setting is left alone until Save is pressed.
    click(btnDetaultFilterSetting, [this] {
        DefaultFilter();
        FModule->LoadHistory(FFilter);
        ShowRows();
    });
    click(btnSaveSetting, [this] { SaveFilter(); });
    click(btnSelectAll, [this] { CheckAll(false); });
    click(btnSelectNone, [this] { CheckAll(true); });
    click(btnCheckSelected, [this] { CheckSelectedClick(); });
    click(btnExtractData, [this] { ExportClick(); });
    click(btnImportData, [this] { ImportClick(); });
    click(btnEximPref, [this] { ShowPreferences(); });
    click(btnExtractExim, [this] { ShowLogClick(); });
    click(btnDeleteExim, [this] { DeleteRunClick(); });
    click(btnRefreshExim, [this] { ReopenRuns(); });
    click(btnConvertLog, [this] { ConvertLogClick(); });
    // The filter panel and btnFilter take turns: closing the panel brings up the button that
    // reopens it. Change both together, or the clerk may be left with no way back to the panel.
    click(btnCloseFilter, [this] {
        FilterPanel->hide();
        btnFilter->show();
    });
    click(btnFilter, [this] {
        FilterPanel->show();
        btnFilter->hide();
    });
    // Only the tick column reacts to a single click, and the double-click handler below leaves
    // that column out, so quick clicking on a tick never opens a record.
    connect(DBGrid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 0)
            RunGuarded([this, row] { ToggleRow(row); });
    });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != 0)
            RunGuarded([this, row] { OpenRow(row); });
    });
    connect(dbgEximHist, &QTableWidget::cellDoubleClicked, this, [this](int, int) { RunGuarded([this] { ShowLogClick(); }); });
    // The log belongs to one run, so it is hidden when the current row changes; moving between
    // cells of the same row keeps it. ShowRuns blocks this signal while it refills the grid.
    connect(dbgEximHist, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            panelErrorLog->hide();
    });
    // The runs are read each time the history tab is entered, so nothing loads them at start and
    // FRuns is empty until then.
    connect(pgExtractData, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            RunGuarded([this] { ReopenRuns(); });
    });
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        FFilter.FilterCreatedDate = on;
        for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, lblTo, edtStartDate, edtEndDate})
            w->setVisible(on);
    });
    connect(chkSourceDate, &QCheckBox::toggled, this, [this](bool on) {
        FFilter.FilterSourceDate = on;
        ShowSourceDateFields();
    });
    // Date edits write straight into FFilter, each through its member pointer. TicksToFilter does
    // not read the date fields, so this connection is what carries a date into the filter.
    const auto dateField = [this](QDateEdit* e, TDateTime TExtractFilter::*field) {
        connect(e, &QDateEdit::dateChanged, this, [this, field](const QDate& d) { FFilter.*field = TDateTime::FromQDate(d); });
    };
    dateField(edtStartDate, &TExtractFilter::CreatedFrom);
    dateField(edtEndDate, &TExtractFilter::CreatedTo);
    dateField(edtStartSourceDate, &TExtractFilter::SourceFrom);
    dateField(edtEndSourceDate, &TExtractFilter::SourceTo);
    // Ticking a group can raise this signal many times, once for a changed item. That is harmless
    // because TicksToFilter rebuilds its part of FFilter from the whole tree on each call.
    connect(TreeCheckFilter, &QTreeWidget::itemChanged, this, [this] { TicksToFilter(); });
    connect(jvCheckTransType, &QTreeWidget::itemChanged, this, [this] { TicksToFilter(); });
    resize(1020, 700);
}

// The order is binding: the module comes first since all else uses it, user names are loaded
// before the trees that list them, and the default filter goes in before the stored one, which
// overrides ticks but holds no dates.
void TfrmMaintainExtractor::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FModule = std::make_unique<TdmExtractData>(FDatabase, GetCurrentUserID());
    FModule->ImportManager().OnProgress = [this](int done, int count) { ShowProgress(done, count); };
    FModule->ExportManager().OnProgress = [this](int done, int count) { ShowProgress(done, count); };
    FModule->ImportManager().OnMessage = [](const QString& text) { ShowMessage(text); };
    FModule->LoadUserNames();
    FillTrees();
    // The box starts unticked, so this raises toggled, and that handler shows the created date
    // fields.
    chkDate->setChecked(true);
    FFilter.FilterCreatedDate = true;
    FFilter.FilterSourceDate = false;
    // chkSourceDate is not changed here and so raises no signal; without this call its date fields
    // would be visible beside an unticked box.
    ShowSourceDateFields();
    DefaultFilter();
    LoadStoredFilter();
    ShowDates();
    FModule->LoadHistory(FFilter);
    ShowRows();
    pgExtractData->setCurrentIndex(0);
    btnSelectAll->setText(u'&' + STR_CHECK_ALL.Text());
    btnSelectNone->setText(u'&' + STR_UNCHECK_ALL.Text());
    PopupMenu1->actions().at(0)->setText(btnSelectAll->text());
    PopupMenu1->actions().at(1)->setText(btnSelectNone->text());
    // The panel starts open, so the button that opens it starts hidden.
    btnFilter->hide();
    IBEvents = new TIBEvents(this);
    IBEvents->SetDatabase(FDatabase);
    IBEvents->SetEvents(EventNames());
    // The handler only marks the caption. Reloading here could replace rows while the clerk is
    // still ticking them.
    IBEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { MarkStale(name); };
    IBEvents->RegisterEvents();
}

// The trees are already connected, so making nodes raises itemChanged and TicksToFilter overwrites
// FFilter with the unticked state of a half-built tree. The filter must therefore be set after
// this call, as FormCreate does with DefaultFilter.
void TfrmMaintainExtractor::FillTrees()
{
    const QString all = STR_TREE_ALL.Text() + u' ';
    TreeCheckFilter->clear();
    const std::pair<const TResString*, std::vector<std::pair<const TResString*, const char*>>> groups[] = {
        {&STR_TREE_DATA_TYPE, {{&STR_DATA_ORIGINAL, "ORIGINAL"}, {&STR_RUN_IMPORTED, "IMPORTED"}}},
        {&STR_TREE_STATUS, {{&STR_STATE_NONE, "NOSTATUS"}, {&STR_STATE_EXPORTED, "EXPORTED"}}},
        {&STR_TREE_SOURCE_STATUS, {{&STR_STATUS_INSERTED, "INSERTED"}, {&STR_STATUS_DELETED, "DELETED"}}},
    };
    for (const auto& [caption, leaves] : groups) {
        QTreeWidgetItem* root = Root(TreeCheckFilter, all + caption->Text());
        for (const auto& [leaf, key] : leaves)
            Node(root, leaf->Text(), QString::fromLatin1(key));
    }
    QTreeWidgetItem* users = Root(TreeCheckFilter, all + STR_TREE_USER_NAME.Text());
    for (const QString& name : FModule->AllUserNames())
        Node(users, name, UserKeyPrefix + name);
    TreeCheckFilter->expandAll();

    jvCheckTransType->clear();
    QTreeWidgetItem* root = Root(jvCheckTransType, STR_TREE_ALL.Text());
    const auto leaves = [](QTreeWidgetItem* parent, auto& kinds) {
        // The type code goes into Qt::UserRole, where TicksFromFilter and TicksToFilter read it;
        // the element name is the leaf's key for saving and loading.
        for (const TTypeLeaf& k : kinds)
            Node(parent, TdmExtractData::GetTransTypeCaption(k.Code), QString::fromLatin1(k.Element))->setData(0, Qt::UserRole, k.Code);
    };
    leaves(root, TopKinds);
    const auto group = [&](const TResString& caption, auto& kinds) {
        leaves(Node(root, Format(STR_TREE_GROUP_OF.Text(), {caption.Text()})), kinds);
    };
    group(STR_GROUP_SALES, SalesKinds);
    group(STR_GROUP_PURCHASES, PurchaseKinds);
    group(STR_GROUP_JOURNAL, JournalKinds);
    group(STR_GROUP_OTHER, OtherKinds);
    jvCheckTransType->expandAll();
}

// Gives the first leaf with the key, or null when there is none. Callers must test for null, since
// TicksToFilter can run while FillTrees is still adding leaves.
QTreeWidgetItem* TfrmMaintainExtractor::Leaf(QTreeWidget* tree, const QString& key) const
{
    QTreeWidgetItem* found = nullptr;
    ForEachLeaf(tree, [&](QTreeWidgetItem* item) {
        if (!found && item->data(0, KeyRole).toString() == key)
            found = item;
    });
    return found;
}

void TfrmMaintainExtractor::TicksFromFilter()
{
    // Without the blockers the first tick would call TicksToFilter and spoil the filter being
    // shown. With OwnBranch and StateNone both true, ticking ORIGINAL would read the still
    // unticked NOSTATUS, set StateNone to false, and leave NOSTATUS unticked.
    const QSignalBlocker b1(TreeCheckFilter), b2(jvCheckTransType);
    for (const TFilterLeaf& l : FilterLeaves)
        if (QTreeWidgetItem* item = Leaf(TreeCheckFilter, QString::fromLatin1(l.Element)))
            item->setCheckState(0, FFilter.*l.Flag ? Qt::Checked : Qt::Unchecked);
    ForEachLeaf(TreeCheckFilter, [&](QTreeWidgetItem* item) {
        const QString key = item->data(0, KeyRole).toString();
        if (key.startsWith(UserKeyPrefix))
            item->setCheckState(0, FFilter.UserNames.contains(key.mid(UserKeyPrefix.size())) ? Qt::Checked : Qt::Unchecked);
    });
    ForEachLeaf(jvCheckTransType, [&](QTreeWidgetItem* item) {
        const int code = item->data(0, Qt::UserRole).toInt();
        const bool on = std::find(FFilter.Types.begin(), FFilter.Types.end(), code) != FFilter.Types.end();
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
}

// Rebuilds the flags, the user names and the kinds from the trees, and leaves the dates and their
// two switches as they are. The lists are cleared first, so calling it repeatedly gives the same
// result.
void TfrmMaintainExtractor::TicksToFilter()
{
    for (const TFilterLeaf& l : FilterLeaves)
        if (QTreeWidgetItem* item = Leaf(TreeCheckFilter, QString::fromLatin1(l.Element)))
            FFilter.*l.Flag = item->checkState(0) == Qt::Checked;
    FFilter.UserNames.clear();
    ForEachLeaf(TreeCheckFilter, [&](QTreeWidgetItem* item) {
        const QString key = item->data(0, KeyRole).toString();
        // A name that occurs on two leaves is entered once, and is admitted when either leaf is
        // ticked.
        if (key.startsWith(UserKeyPrefix) && item->checkState(0) == Qt::Checked && !FFilter.UserNames.contains(key.mid(UserKeyPrefix.size())))
            FFilter.UserNames << key.mid(UserKeyPrefix.size());
    });
    FFilter.Types.clear();
    ForEachLeaf(jvCheckTransType, [&](QTreeWidgetItem* item) {
        if (item->checkState(0) == Qt::Checked)
            FFilter.Types.push_back(item->data(0, Qt::UserRole).toInt());
    });
}

// Shows the dates and ticks after setting them, since both fields and trees must agree with
// FFilter before the next TicksToFilter reads the trees back.
void TfrmMaintainExtractor::DefaultFilter()
{
    FModule->SetDefaultFilter(FFilter);
    ShowDates();
    TicksFromFilter();
}

void TfrmMaintainExtractor::ShowDates()
{
    const std::pair<QDateEdit*, TDateTime TExtractFilter::*> fields[] = {{edtStartDate, &TExtractFilter::CreatedFrom},
                                                                         {edtEndDate, &TExtractFilter::CreatedTo},
                                                                         {edtStartSourceDate, &TExtractFilter::SourceFrom},
                                                                         {edtEndSourceDate, &TExtractFilter::SourceTo}};
    for (const auto& [edit, field] : fields) {
        // Keeps setDate from raising dateChanged, whose handler would write the value back into
        // the filter it was just taken from.
        const QSignalBlocker block(edit);
        edit->setDate((FFilter.*field).ToQDate());
    }
}

void TfrmMaintainExtractor::ShowSourceDateFields()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lblSourceFrom, lblSourceTo, edtStartSourceDate, edtEndSourceDate})
        w->setVisible(chkSourceDate->isChecked());
}

// The stale mark goes last, so a load that throws leaves it standing. The rows come back in the
// order LoadHistory gives them; an earlier sort by column is not applied again.
void TfrmMaintainExtractor::Refresh()
{
    TicksToFilter();
    FModule->LoadHistory(FFilter);
    ShowRows();
    if (windowTitle().contains(StaleMarker()))
        SetCaption(QString(windowTitle()).remove(StaleMarker()));
}

// Writes ticks only, as 1 or 0; the date ranges and their switches are not stored.
// LoadStoredFilter depends on the nesting: group and leaf at depths 2 and 3, and the user fields
// at depth 4.
void TfrmMaintainExtractor::SaveFilter()
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("FILTEREXIM"));
    // A leaf that is not in the tree is written as 0.
    const auto tick = [](QTreeWidgetItem* item) { return QString::number(item && item->checkState(0) == Qt::Checked ? 1 : 0); };
    for (const char* group : {"DATATYPE", "STATUS", "SOURCESTATUS"}) {
        w.writeStartElement(QString::fromLatin1(group));
        for (const TFilterLeaf& l : FilterLeaves)
            if (qstrcmp(l.Group, group) == 0)
                w.writeTextElement(QString::fromLatin1(l.Element), tick(Leaf(TreeCheckFilter, QString::fromLatin1(l.Element))));
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("USERNAMES"));
    ForEachLeaf(TreeCheckFilter, [&](QTreeWidgetItem* item) {
        const QString key = item->data(0, KeyRole).toString();
        if (!key.startsWith(UserKeyPrefix))
            return;
        // A user name may hold spaces or other characters that an element name cannot, so it is
        // stored as text with its tick beside it instead of as an element like the other leaves.
        w.writeStartElement(QStringLiteral("USERNAME"));
        w.writeTextElement(QStringLiteral("USERS"), key.mid(UserKeyPrefix.size()));
        w.writeTextElement(QStringLiteral("USERVALUE"), tick(item));
        w.writeEndElement();
    });
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("MODULES"));
    ForEachLeaf(jvCheckTransType, [&](QTreeWidgetItem* item) { w.writeTextElement(item->data(0, KeyRole).toString(), tick(item)); });
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    FModule->SaveFilterSetting(bytes);
}

// Reads the document into two maps and touches the trees only after it was read without error. An
// empty setting, a document type declaration, a different root element or broken XML ends the call
// with the present ticks intact.
void TfrmMaintainExtractor::LoadStoredFilter()
{
    const QByteArray bytes = FModule->LoadFilterSetting();
    if (bytes.isEmpty())
        return;
    // Read whole first: a document that cannot be read leaves the trees as they were.
    std::map<QString, bool> leaves;
    std::map<QString, bool> users;
    QXmlStreamReader r(bytes);
    QStringList path;
    QString user;
    bool userValue = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::DTD)
            return;
        if (token == QXmlStreamReader::StartElement) {
            // The path holds the open elements, so its size tells the depth: FILTEREXIM, DATATYPE,
            // ORIGINAL is 3, and FILTEREXIM, USERNAMES, USERNAME, USERS is 4. Upper case makes the
            // names match however the document writes them.
            path << r.name().toString().toUpper();
            if (path.size() == 1 && path.front() != QLatin1String("FILTEREXIM"))
                return;
            if (path.size() == 3 && path[1] == QLatin1String("USERNAMES")) {
                // Reset for each USERNAME, so an entry lacking its name or value does not take
                // over those of the entry before it.
                user.clear();
                userValue = false;
            }
        } else if (token == QXmlStreamReader::Characters && !r.isWhitespace()) {
            const QString text = r.text().toString().trimmed();
            if (path.size() == 3 && path[1] != QLatin1String("USERNAMES"))
                leaves[path[2]] = text == QLatin1String("1");
            else if (path.size() == 4 && path[3] == QLatin1String("USERS"))
                user = text;
            else if (path.size() == 4 && path[3] == QLatin1String("USERVALUE"))
                userValue = text == QLatin1String("1");
        } else if (token == QXmlStreamReader::EndElement) {
            // The pair is stored when USERNAME closes, so USERS and USERVALUE may come in either
            // order. An entry without a name is dropped, and one without a value counts as
            // unticked.
            if (path.size() == 3 && path[1] == QLatin1String("USERNAMES") && !user.isEmpty())
                users[user] = userValue;
            path.removeLast();
        }
    }
    // The loop also ends on a reading error, because atEnd() is then true, so success has to be
    // tested separately.
    if (r.hasError())
        return;
    const QSignalBlocker b1(TreeCheckFilter), b2(jvCheckTransType);
    const auto apply = [&](QTreeWidget* tree) {
        ForEachLeaf(tree, [&](QTreeWidgetItem* item) {
            const QString key = item->data(0, KeyRole).toString();
            if (key.startsWith(UserKeyPrefix)) {
                const auto found = users.find(key.mid(UserKeyPrefix.size()));
                // A user the document does not mention, such as one added after it was saved,
                // keeps the tick the default filter gave. Fixed leaves and kinds differ: one
                // missing from the document is unticked.
                if (found != users.end())
                    item->setCheckState(0, found->second ? Qt::Checked : Qt::Unchecked);
                return;
            }
            const auto found = leaves.find(key);
            item->setCheckState(0, found != leaves.end() && found->second ? Qt::Checked : Qt::Unchecked);
        });
    };
    apply(TreeCheckFilter);
    apply(jvCheckTransType);
    // The blockers held back the usual signals, so FFilter is brought into line by hand.
    TicksToFilter();
}

// Expects row i to exist both in the grid and in Rows(). setItem takes ownership of the new cell
// and deletes the one it replaces, so a row may be painted again at will.
void TfrmMaintainExtractor::ShowRow(int i)
{
    const TExtractRow& r = FModule->Rows()[size_t(i)];
    DBGrid->setItem(i, 0, TickCell(r.ExtractChecked));
    DBGrid->setItem(i, 1, Cell(QString::number(r.TransactionID)));
    DBGrid->setItem(i, 2, Cell(r.Reference));
    DBGrid->setItem(i, 3, Cell(DateCaption(r.SourceDate)));
    DBGrid->setItem(i, 4, Cell(r.CreatedTime.Value() == 0 ? QString() : r.CreatedTime.ToQDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    DBGrid->setItem(i, 5, Cell(r.TransactionType));
    DBGrid->setItem(i, 6, Cell(r.Native ? STR_DATA_ORIGINAL.Text() : STR_RUN_IMPORTED.Text()));
    DBGrid->setItem(i, 7, Cell(TdmExtractData::SourceStatusCaption(r.IndexStatus)));
    DBGrid->setItem(i, 8, Cell(TdmExtractData::HistoryStateCaption(r.IndexStatusHist)));
    DBGrid->setItem(i, 9, Cell(r.UserName));
}

void TfrmMaintainExtractor::ShowRows()
{
    // Read before the grid is emptied, which loses the current row. It is a position and not a
    // record: after a sort or a reload another record may stand there.
    const int current = DBGrid->currentRow();
    DBGrid->setRowCount(0);
    DBGrid->setRowCount(int(FModule->Rows().size()));
    for (int i = 0; i < DBGrid->rowCount(); ++i)
        ShowRow(i);
    // With row 9 current and 4 rows left, the clamp gives row 3; with no current row, -1 becomes
    // 0. NoUpdate moves the current cell without selecting it, so Check/Uncheck Selected does not
    // pick up a row the clerk never selected.
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(std::clamp(current, 0, DBGrid->rowCount() - 1), 0, QItemSelectionModel::NoUpdate);
    UpdateButtons();
}

void TfrmMaintainExtractor::UpdateButtons()
{
    // Asks with false, so an empty choice only disables the buttons and raises no message.
    const bool ticked = FModule && FModule->HasCheckedRows(false);
    btnSelectNone->setEnabled(ticked);
    btnExtractData->setEnabled(ticked);
    const bool runs = !FRuns.empty();
    btnDeleteExim->setEnabled(runs);
    // Position 1 is Delete Data, as BuildWindow adds it.
    PopUpExim->actions().at(1)->setEnabled(runs);
}

// Changes the row's flag and its cell together; the export goes by the flag, the cell is only its
// picture. The range test also takes -1, which Space gives when the grid has no current row.
void TfrmMaintainExtractor::ToggleRow(int row)
{
    auto& rows = FModule->Rows();
    if (row < 0 || row >= int(rows.size()))
        return;
    rows[size_t(row)].ExtractChecked = !rows[size_t(row)].ExtractChecked;
    DBGrid->item(row, 0)->setData(Qt::CheckStateRole, rows[size_t(row)].ExtractChecked ? Qt::Checked : Qt::Unchecked);
    UpdateButtons();
}

void TfrmMaintainExtractor::OpenRow(int row)
{
    const auto& rows = FModule->Rows();
    if (row >= 0 && row < int(rows.size()))
        FModule->OpenSelectedTransaction(rows[size_t(row)]);
}

// The run's progress in the status bar; the window repaints between records.
void TfrmMaintainExtractor::ShowProgress(int done, int count)
{
    // A QProgressBar whose minimum and maximum are both 0 shows an endless busy bar, so a run with
    // no records gets a maximum of 1.
    pnlStatusBar->setMaximum(std::max(count, 1));
    pnlStatusBar->setValue(done);
    if (OnProgressShown)
        OnProgressShown(done, count);
    // Repaints the window during a long run but holds back mouse and keyboard input, so the clerk
    // cannot start a second run or change ticks in the middle of one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Flips each selected row by itself and does not bring them to one state: of three selected rows
// with one ticked, two end up ticked.
void TfrmMaintainExtractor::CheckSelectedClick()
{
    QList<int> rows;
    for (const QModelIndex& index : DBGrid->selectionModel()->selectedRows())
        rows << index.row();
    // A destructor clears the selection, so this happens also when a toggle throws.
    struct TClear {
        QTableWidget* Grid;
        ~TClear() { Grid->clearSelection(); }
    } clear{DBGrid};
    for (int row : rows)
        ToggleRow(row);
}

// The argument is reversed from the name: true clears the ticks and false sets them. The cells are
// changed in place, which keeps the selection and scroll position that ShowRows could lose.
void TfrmMaintainExtractor::CheckAll(bool uncheck)
{
    FModule->CheckAll(uncheck);
    for (int i = 0; i < DBGrid->rowCount(); ++i)
        DBGrid->item(i, 0)->setData(Qt::CheckStateRole, uncheck ? Qt::Unchecked : Qt::Checked);
    UpdateButtons();
}

// Sorts the module's rows and repaints, instead of using the table's own sorting, since that would
// part grid rows from their indexes in Rows(). Ticks are fields of the rows and move with them.
void TfrmMaintainExtractor::SortByColumn(int column)
{
    if (column <= 0 || column == 1)
        return;
    // A second click on the same column turns the order round; a different column starts
    // ascending.
    FSortDescending = column == FSortColumn ? !FSortDescending : false;
    FSortColumn = column;
    // Some columns sort by the code behind the caption: type by IndexTransType and data type by
    // BranchCodeID, so the result need not be alphabetical. Text is compared in upper case to
    // ignore case.
    const auto key = [column](const TExtractRow& r) -> QVariant {
        switch (column) {
        case 2: return r.Reference.toUpper();
        case 3: return r.SourceDate.Value();
        case 4: return r.CreatedTime.Value();
        case 5: return r.IndexTransType;
        case 6: return r.BranchCodeID;
        case 7: return r.IndexStatus;
        case 8: return r.IndexStatusHist;
        default: return r.UserName.toUpper();
        }
    };
    auto& rows = FModule->Rows();
    // A stable sort keeps the earlier order among equals, so sorting by source number and then by
    // type leaves the numbers ordered within each type. Descending tests for Greater and does not
    // negate Less, because the comparison must be false for equal rows.
    std::stable_sort(rows.begin(), rows.end(), [&](const TExtractRow& a, const TExtractRow& b) {
        const QPartialOrdering order = QVariant::compare(key(a), key(b));
        return FSortDescending ? order == QPartialOrdering::Greater : order == QPartialOrdering::Less;
    });
    ShowRows();
}

void TfrmMaintainExtractor::ExportClick()
{
    TdmExtractData::CheckExportRight();
    if (!FModule->HasCheckedRows(true))
        return;
    // Runs on every way out from here, including a cancelled file question and an exception. The
    // rows are painted again because ExportSelected clears the ticks.
    struct TReset {
        TfrmMaintainExtractor* Form;
        ~TReset()
        {
            Form->pnlStatusBar->setValue(0);
            Form->ShowRows();
        }
    } reset{this};
    // Declared after reset and so destroyed before it: the normal cursor is back when the rows are
    // repainted.
    TWaitCursor wait;
    const QString name = AskSaveFileName(TdmEximPref::DefaultFolder(false));
    if (name.trimmed().isEmpty())
        return;
    FModule->SetFileName(name);
    FModule->ExportSelected();
    ShowMessage(STR_FINISHED_EXTRACT.Text());
    // What the export left out is told after the finish message, one entry to a line, and nothing
    // is shown when the list is empty.
    const QStringList leftOut = FModule->ExportManager().LeftOut();
    if (!leftOut.isEmpty())
        ShowMessage(leftOut.join(u'\n'));
}

// Imports the chosen files one after another, each with its own finish message. An exception ends
// the loop, so later files are not read while those before it have already been handled. The row
// list is not reloaded here; that takes a Refresh.
void TfrmMaintainExtractor::ImportClick()
{
    TdmExtractData::CheckImportRight();
    const QStringList files = AskOpenFileNames(TdmEximPref::DefaultFolder(true));
    if (files.isEmpty())
        return;
    struct TReset {
        QProgressBar* Bar;
        ~TReset() { Bar->setValue(0); }
    } reset{pnlStatusBar};
    TWaitCursor wait;
    for (const QString& file : files) {
        FModule->SetFileName(file);
        FModule->ImportFile();
        ShowMessage(STR_FINISHED_IMPORT.Text());
    }
}

void TfrmMaintainExtractor::ShowRuns()
{
    const int current = dbgEximHist->currentRow();
    // Refilling would otherwise raise currentCellChanged and hide an open log. Code that needs the
    // log hidden after a refill has to do so itself, as DeleteRunClick does.
    const QSignalBlocker block(dbgEximHist);
    dbgEximHist->setRowCount(int(FRuns.size()));
    for (int i = 0; i < int(FRuns.size()); ++i) {
        const TEximRun& r = FRuns[size_t(i)];
        dbgEximHist->setItem(i, 0, Cell(QString::number(i + 1), Qt::AlignRight | Qt::AlignVCenter));
        dbgEximHist->setItem(i, 1, Cell(r.EximName));
        dbgEximHist->setItem(i, 2, Cell(r.EximDate.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignCenter));
        dbgEximHist->setItem(i, 3, Cell(r.EximTime.toString(QStringLiteral("HH:mm:ss")), Qt::AlignCenter));
        dbgEximHist->setItem(i, 4, Cell(r.UserName, Qt::AlignCenter));
        dbgEximHist->setItem(i, 5, TickCell(r.HasSource));
        dbgEximHist->setItem(i, 6, TickCell(r.HasAck));
        // 1 is an export and 2 an import; other values leave the cell empty.
        dbgEximHist->setItem(i, 7, Cell(r.StatusHist == 1 ? STR_STATE_EXPORTED.Text() : r.StatusHist == 2 ? STR_RUN_IMPORTED.Text() : QString()));
        dbgEximHist->setItem(i, 8, Cell(TdmExtractData::ImportMessageCaption(r.ImportMessage)));
    }
    // Stays near the former position: when the last of 5 runs is deleted, row 4 is clamped to row
    // 3. An empty list sets no current cell.
    if (!FRuns.empty())
        dbgEximHist->setCurrentCell(std::clamp(current, 0, int(FRuns.size()) - 1), 1);
    UpdateButtons();
}

// FRuns and the grid must be replaced together, since the log, delete and save handlers use the
// current grid row as an index into FRuns.
void TfrmMaintainExtractor::ReopenRuns()
{
    FRuns = FModule->LoadExportImportHist();
    ShowRuns();
}

// Reached by the button, the menu and a double click. On a double click the first press may change
// the row and hide the panel, and this shows it again for the new row.
void TfrmMaintainExtractor::ShowLogClick()
{
    const int row = dbgEximHist->currentRow();
    if (row < 0 || row >= int(FRuns.size()))
        return;
    panelErrorLog->show();
    const std::vector<TErrorLogRow> log = FModule->LoadErrorLog(FRuns[size_t(row)].EximID);
    dbgErrorLog->setRowCount(int(log.size()));
    for (int i = 0; i < int(log.size()); ++i) {
        dbgErrorLog->setItem(i, 0, Cell(log[size_t(i)].SourceNumber));
        dbgErrorLog->setItem(i, 1, Cell(log[size_t(i)].SourceType));
        dbgErrorLog->setItem(i, 2, Cell(log[size_t(i)].Message));
    }
}

void TfrmMaintainExtractor::DeleteRunClick()
{
    // Deletes only while the history tab is in front, so a call from elsewhere cannot remove a run
    // the clerk does not see.
    if (pgExtractData->currentWidget() != tsEximHist)
        return;
    const int row = dbgEximHist->currentRow();
    if (row >= 0 && row < int(FRuns.size()) &&
        MessageDlg(Format(STR_ASK_DELETE_RUN.Text(), {FRuns[size_t(row)].EximName}), TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk) {
        // Set only after the question is answered, so the clerk does not answer it under a wait
        // cursor.
        TWaitCursor wait;
        FModule->DeleteHistoryRow(FRuns[size_t(row)].EximID);
        // Needed here because ShowRuns blocks the signal that hides the log, and the panel would
        // go on showing the deleted run.
        panelErrorLog->hide();
        ReopenRuns();
    }
    UpdateButtons();
}

void TfrmMaintainExtractor::ConvertLogClick()
{
    const int row = dbgEximHist->currentRow();
    if (row < 0 || row >= int(FRuns.size()))
        return;
    const QString name = AskSaveFileName(TdmEximPref::DefaultFolder(false));
    if (name.trimmed().isEmpty())
        return;
    // The clerk hears that the writing ended also when it failed; the failure follows.
    struct TFinished {
        ~TFinished() { ShowMessage(STR_FINISHED_EXTRACT.Text()); }
    };
    // Declared before the wait cursor and so destroyed after it, which puts the normal cursor back
    // before the message appears. It is also declared after the cancel test, so a cancelled
    // question shows no message.
    TFinished finished;
    TWaitCursor wait;
    FModule->SaveHistoryFiles(FRuns[size_t(row)].EximID, name);
}

// Ignores names outside EventNames and adds the mark once, so a burst of alerts does not lengthen
// the caption. The rows and their ticks stay as they are until the clerk refreshes.
void TfrmMaintainExtractor::MarkStale(const QString& eventName)
{
    if (!EventNames().contains(eventName) || windowTitle().contains(StaleMarker()))
        return;
    SetCaption(windowTitle() + StaleMarker());
}

// Plain Space flips the tick of the current row. Returning true keeps the key from the table,
// which would otherwise use it for its own selection; Space with Ctrl, Shift or Alt goes on to the
// table as usual.
bool TfrmMaintainExtractor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        RunGuarded([this] { ToggleRow(DBGrid->currentRow()); });
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Registers a maker for each form under its class name. The database is asked for when the maker
// runs and not at registration, so this may be called before a database is available.
void RegisterExchangeForms()
{
    RegisterPageForm(QStringLiteral("TfrmMaintainExtractor"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMaintainExtractor>(GetIBDatabase());
    });
    RegisterPageForm(QStringLiteral("TfrmEximPref"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmEximPref>(GetIBDatabase());
    });
}
