/*
 * Lists the stock counts in a sortable grid, narrowed by a date range, and opens, deletes or
 * prints them. FModule holds the date bounds and the rows; the filter boxes and the grid are
 * filled from it, and an edited date is written back to it before the list is read again. Reading
 * goes through RefreshList, which refreshes the module and then has ShowRows rebuild the grid.
 * Each row carries its count's ID in the first cell, so editing and deleting still find the right
 * count after a sort. The buttons, the popup menu, the keys and the double click end in the same
 * few methods.
 */
#include "inventory/StockOpnamesForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDate>
#include <algorithm>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

using namespace ProjectResourceString;

namespace {

// A date cell sorts by the date, not by its text.
class TDateCell : public QTableWidgetItem {
public:
    // The date lies under UserRole + 1 because ShowRows keeps the count's ID under UserRole in the
    // same cell. Compared as day-first text, 09/02/2024 would come before 10/01/2024, though 10
    // January is the earlier day.
    TDateCell(const QString& text, const QDate& date) : QTableWidgetItem(text) { setData(Qt::UserRole + 1, date); }
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(Qt::UserRole + 1).toDate() < other.data(Qt::UserRole + 1).toDate();
    }
};

} // namespace

// The signals are connected before the module is, and the first list is read last, when the
// widgets it fills exist.
TfrmStockOpnames::TfrmStockOpnames(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmStockOpnames>(nullptr, nullptr, userID, database)), FUserID(userID),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmStockOpnames"));
    SetCaption(QStringLiteral("Stock Opname"));
    resize(700, 420);

    chkDate = new QCheckBox(QStringLiteral("Filter by Date"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    // Ticked before toggled is connected, so this does not start a refresh while the grid is still
    // missing.
    chkDate->setChecked(true);
    lblFrom = new QLabel(QStringLiteral("From"), this);
    lblFrom->setObjectName(QStringLiteral("lblFrom"));
    DateFrom = new TDateEdit(this);
    DateFrom->setObjectName(QStringLiteral("DateFrom"));
    lblTo = new QLabel(QStringLiteral("To"), this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    DateTo = new TDateEdit(this);
    DateTo->setObjectName(QStringLiteral("DateTo"));
    btnReset = new QPushButton(QStringLiteral("Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    auto* filter = new QHBoxLayout;
    filter->addWidget(chkDate);
    filter->addWidget(lblFrom);
    filter->addWidget(DateFrom);
    filter->addWidget(lblTo);
    filter->addWidget(DateTo);
    filter->addWidget(btnReset);
    filter->addStretch(1);

    DBGrid = new QTableWidget(0, 3, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setSortingEnabled(true);
    // This sets the header's sort indicator, which ShowRows sorts by after each fill and PrintList
    // reads for its order.
    DBGrid->sortByColumn(0, Qt::AscendingOrder);
    DBGrid->setColumnWidth(0, 100);
    DBGrid->setColumnWidth(1, 250);
    DBGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid->installEventFilter(this);

    btnNew = new QPushButton(QStringLiteral("&New"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnNew->setIcon(ThemeIcon(QStringLiteral("document-new"), QStyle::SP_FileIcon));
    btnEdit = new QPushButton(QStringLiteral("&Edit"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogContentsView));
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setIcon(ThemeIcon(QStringLiteral("edit-delete"), QStyle::SP_TrashIcon));
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setIcon(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {btnNew, btnEdit, btnDelete, btnPrint}) {
        // In a dialog an auto-default button takes the Enter key; switched off, Enter in a date
        // box does not press one of these.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(filter);
    main->addWidget(DBGrid, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    // The module's filter is switched first, because ShowFilter copies the module's dates into the
    // boxes and RefreshList reads by them.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([&] {
            FModule->SetDateFilter(on);
            ShowFilter();
            RefreshList();
        });
    });
    // An unreadable date leaves the module's bound as it was. editingFinished also fires when a
    // box is merely left, so the list is read again only if the date really differs.
    const auto dateLeft = [this](TDateEdit* edit, bool from) {
        if (!edit->IsValidDate())
            return;
        // A reference into the module, so the assignment below changes the filter itself and not a
        // copy.
        TDateTime& bound = from ? FModule->FromDate : FModule->ToDate;
        if (edit->Date() != bound) {
            bound = edit->Date();
            RefreshList();
        }
    };
    // The captures copy dateLeft, since it is local to the constructor and the connection outlives
    // it.
    connect(DateFrom, &QLineEdit::editingFinished, this, [=, this] { dateLeft(DateFrom, true); });
    connect(DateTo, &QLineEdit::editingFinished, this, [=, this] { dateLeft(DateTo, false); });
    connect(btnReset, &QPushButton::clicked, this, [this] {
        // With signals on, ticking a cleared box would run the toggled handler and read the list
        // twice. If the box is already ticked, setChecked emits nothing, so the calls below do the
        // work in both cases.
        chkDate->blockSignals(true);
        chkDate->setChecked(true);
        chkDate->blockSignals(false);
        FModule->SetDateFilter(true);
        ShowFilter();
        RefreshList();
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintList(); }); });
    connect(btnNew, &QPushButton::clicked, this, [this] {
        RunGuarded([&] {
            // Cleared first so that an ID set by an earlier opening does not turn the new count
            // into an edit.
            GetRegisterShowPage()->ClearParams();
            GetRegisterShowPage()->ShowPage(QStringLiteral("TShowPage_StockOpname"));
        });
    });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditSelected(); });
    // A double click on a row opens it as Edit does.
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { EditSelected(); });
    // A count ID above zero is passed on as text, 17 as "17"; with zero or less, such as the -1
    // from EditSelected, the page opens without an ID.
    OpenCount = [](int countID) {
        TRegisterShowPage* pages = GetRegisterShowPage();
        pages->ClearParams();
        if (countID > 0)
            pages->SetIDText(QString::number(countID));
        pages->ShowPage(QStringLiteral("TShowPage_StockOpname"));
    };
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });

    popList = new QMenu(this);
    popList->setObjectName(QStringLiteral("popList"));
    const auto entry = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(entry(popList, "popNew", "New"), &QAction::triggered, btnNew, &QPushButton::click);
    connect(entry(popList, "popEdit", "Edit"), &QAction::triggered, this, [this] { EditSelected(); });
    connect(entry(popList, "popDelete", "Delete"), &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(entry(popList, "popFilter", "Filter"), &QAction::triggered, this, [this] { chkDate->setFocus(); });
    QMenu* sortBy = popList->addMenu(QStringLiteral("Sort by"));
    sortBy->setObjectName(QStringLiteral("popSortBy"));
    sortBy->menuAction()->setObjectName(QStringLiteral("popSortByItem"));
    auto* sortGroup = new QActionGroup(this);
    const std::pair<QAction**, const char*> sorts[] = {
        {&popSortDate, "Date"}, {&popSortCollector, "Collector"}, {&popSortWarehouse, "Warehouse"}};
    // The loop index is also the grid column, so names, sorts and the grid's columns must keep the
    // same order. Each new action is stored through the pointer in sorts, which fills the three
    // popSort fields.
    for (int column = 0; column < 3; ++column) {
        static const char* const names[] = {"popSortDate", "popSortCollector", "popSortWarehouse"};
        QAction* a = entry(sortBy, names[column], sorts[column].second);
        a->setCheckable(true);
        // An action group is exclusive by default, so ticking one order unticks the others.
        sortGroup->addAction(a);
        *sorts[column].first = a;
        // Sorting by the column as a click on its title does.
        connect(a, &QAction::triggered, this, [this, column] { DBGrid->sortByColumn(column, Qt::AscendingOrder); });
    }
    // Ticked by hand because the grid was sorted by date before the handler below was connected.
    popSortDate->setChecked(true);
    // A title click ticks the column's entry.
    connect(DBGrid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder) {
        // setChecked does not emit triggered, so ticking the entry here does not sort the grid
        // again.
        if (QAction* a = column == 0 ? popSortDate : column == 1 ? popSortCollector : column == 2 ? popSortWarehouse : nullptr)
            a->setChecked(true);
    });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates; mapped from the grid itself,
    // the menu would be off by the size of the headers.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popList->popup(DBGrid->viewport()->mapToGlobal(at)); });

    LanguageForm1->LoadLanguage();
    DBGrid->setHorizontalHeaderLabels({LanguageForm1->LanguageText(QStringLiteral("DBGrid.STOCKDATE"), QStringLiteral("Date")),
                                       LanguageForm1->LanguageText(QStringLiteral("DBGrid.COLECTOR"), QStringLiteral(" Collector ")),
                                       LanguageForm1->LanguageText(QStringLiteral("DBGrid.NAME"), QStringLiteral("Warehouse"))});
    // Read again for another user's count: shown once the alert is through.
    FModule->OnRefreshed = [this] {
        // The queued call waits for the event loop, and with this as its context it is dropped if
        // the form is destroyed first. The Closing check covers a form that still exists but is on
        // its way out.
        QMetaObject::invokeMethod(this, [this] {
            if (!Closing())
                ShowRows();
        }, Qt::QueuedConnection);
    };
    FModule->ConnectDatabase();
    ShowFilter();
    RefreshList();
    AfterConstruction();
}

TfrmStockOpnames::~TfrmStockOpnames()
{
    // The child widgets outlive this body and are deleted by the base class, after FModule is
    // gone. A signal sent in between would run a handler that uses the module.
    for (QWidget* w : std::initializer_list<QWidget*>{chkDate, DateFrom, DateTo, DBGrid})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

void TfrmStockOpnames::ShowFilter()
{
    // The boxes take the module's dates even while hidden, so they are current when the filter is
    // shown again.
    const bool on = chkDate->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, DateFrom, lblTo, DateTo})
        w->setVisible(on);
    DateFrom->SetDate(FModule->FromDate);
    DateTo->SetDate(FModule->ToDate);
}

void TfrmStockOpnames::RefreshList()
{
    // ShowRows stands outside the guarded call and shows whatever rows the module holds
    // afterwards.
    RunGuarded([&] { FModule->Refresh(); });
    ShowRows();
}

void TfrmStockOpnames::ShowRows()
{
    // With sorting on, setting a date cell could move its row at once, and the collector and
    // warehouse would then land in another count's row.
    DBGrid->setSortingEnabled(false);
    const auto& rows = FModule->Rows();
    DBGrid->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        auto* date = new TDateCell(DateToStr(rows[size_t(i)].StockDate), rows[size_t(i)].StockDate.ToQDate());
        // Sorting moves the cells, so a grid row number is no index into Rows(); this ID is the
        // link back to the count.
        date->setData(Qt::UserRole, rows[size_t(i)].ID);
        DBGrid->setItem(i, 0, date);
        DBGrid->setItem(i, 1, new QTableWidgetItem(rows[size_t(i)].Collector));
        DBGrid->setItem(i, 2, new QTableWidgetItem(rows[size_t(i)].WarehouseName));
    }
    // Switching sorting on sorts at once by the header's indicator, so the user's chosen order
    // survives a refresh.
    DBGrid->setSortingEnabled(true);
    // Done after the sort, so the row picked is the one shown at the top; an existing current row
    // is kept.
    if (!rows.empty() && DBGrid->currentRow() < 0)
        DBGrid->setCurrentCell(0, 0);
}

void TfrmStockOpnames::EditSelected()
{
    const int row = DBGrid->currentRow();
    QTableWidgetItem* item = row >= 0 ? DBGrid->item(row, 0) : nullptr;
    // With no current row, as in an empty list, -1 is passed and the page opens for a new count.
    RunGuarded([&] { OpenCount(item ? item->data(Qt::UserRole).toInt() : -1); });
}

void TfrmStockOpnames::DeleteSelected()
{
    const int row = DBGrid->currentRow();
    QTableWidgetItem* item = row >= 0 ? DBGrid->item(row, 0) : nullptr;
    if (!item)
        return;
    // The returns inside leave only the lambda, so the list is read again even after a refusal or
    // a cancel.
    RunGuarded([&] {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        q.SetTransaction(&t);
        // The right is read from USERS at each attempt; a null counts as 0, and only 1 allows
        // deleting.
        const bool right = SelectInteger(q, QStringLiteral("select coalesce(INVADJUSTMENTD, 0) from USERS where USERID = ?"),
                                         {FUserID}) == 1;
        // Committed before any message box, so this transaction is not held open while the user
        // decides.
        t.Commit();
        if (!right) {
            MessageDlg(MSG_NOTALLOW_DELETE.Text(), TMsgDlgType::mtWarning, mbOK);
            return;
        }
        if (MessageDlg(Format(StockText::DELETE_TRANSFER.Text(), {StockText::STOCK_OPNAME.Text()}),
                       TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
            return;
        FModule->DeleteStockOpname(item->data(Qt::UserRole).toInt());
    });
    RefreshList();
}

bool TfrmStockOpnames::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats, and the repeats are passed over so that one long press opens one
        // page. Returning true keeps the grid from handling the key as well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            EditSelected();
            return true;
        }
        // The modifiers must be exactly Ctrl; Delete alone goes on to the base class.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier && !key->isAutoRepeat()) {
            DeleteSelected();
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmStockOpnames::PrintList()
{
    // Equal dates pass, which prints a single day. The message takes its field names from the
    // labels as they are shown.
    if (FModule->FromDate > FModule->ToDate)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_6.Text(), {lblTo->text(), lblFrom->text()}));
    // The printed list keeps the order the grid shows: its sorted column, descending as the grid.
    static const char* const orders[] = {"STOCKOPNAME.STOCKDATE", "STOCKOPNAME.COLECTOR", "STOCKOPNAME_WAREHOUSEID.NAME"};
    // Clamped so that an indicator outside the three columns cannot index past orders. Sorted by
    // collector downwards, column is 1 and the order becomes "STOCKOPNAME.COLECTOR Desc".
    const int column = std::clamp(DBGrid->horizontalHeader()->sortIndicatorSection(), 0, 2);
    TShowPage_Report page(QStringLiteral("TNvxReportStockOpnameList"));
    page.SetPlainLayout(false);
    page.SetParamDate1(FModule->FromDate);
    page.SetParamDate2(FModule->ToDate);
    page.AddOrderBy(QString::fromLatin1(orders[column]) +
                    (DBGrid->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder ? QStringLiteral(" Desc") : QString()));
    page.Preview();
}
