/*
 * Runs dialogs in which the user ticks items or work-order lines; the keys of the ticked rows go
 * into a string list that the caller owns. TfrmDataSelection holds the widgets, the ticks and the
 * reading, while the forms derived from it supply the statement and, where needed, their own way
 * of turning a record into a row. On show, ReopenQuery starts the transaction if needed, ReadRows
 * builds the statement once and fetches, and ShowRows draws. The search edits and the Search By
 * strip rewrite parts of SQL and FValues, then reopen. Ticks survive a reload because they live in
 * the list, not in the grid.
 */
#include "ui/ItemSelectionForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/TypedAmount.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

namespace ItemSelectionText {
constinit TResString ALL{"ITEMSELECTION_ALL", "All"};
constinit TResString ITEM_CATEGORY{"ITEMSELECTION_ITEM_CATEGORY", "Item Category"};
constinit TResString PARENT_ITEM{"ITEMSELECTION_PARENT_ITEM", "Parent Item"};

// The message tables translate these texts.
const TResStringGroup ItemSelectionTexts{&ALL, &ITEM_CATEGORY, &PARENT_ITEM};
} // namespace ItemSelectionText

namespace {
// The kinds of the Search By strip, as the category list holds them.
constexpr int ByAll = 0, ByCategory = 1, ByParent = 2;
} // namespace

// ------------------------------------------------------------------ TfrmDataSelection

TfrmDataSelection::TfrmDataSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(transaction), FProbeSQL(std::make_unique<TIBSQL>()),
      FResultList(resultList)
{
    setObjectName(QStringLiteral("frmDataSelection"));
    SetCaption(QStringLiteral("Item"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(600, 460);
    // Without a caller's transaction the form makes its own, which reads the last committed
    // version of a record and does not wait on locks. FTransaction points to the one in use either
    // way; FOwnTransaction is set just in this case, and the destructor relies on that to know
    // what it may roll back.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FOwnTransaction->SetDefaultDatabase(database);
        FTransaction = FOwnTransaction.get();
    }
    // The caller's list: sorted, each key once.
    FResultList->removeDuplicates();
    // AddSelected finds its place in this list by binary search with QString's own case-sensitive
    // comparison, so the list must start in that same order.
    FResultList->sort(Qt::CaseSensitive);

    pnlSearchBy = new QFrame(this);
    pnlSearchBy->setObjectName(QStringLiteral("pnlSearchBy"));
    auto* searchBy = new QHBoxLayout(pnlSearchBy);
    searchBy->setContentsMargins(0, 0, 0, 0);
    lblSearchBy = new QLabel(QStringLiteral("Search By :"), pnlSearchBy);
    lblSearchBy->setObjectName(QStringLiteral("lblSearchBy"));
    cboFilterCategory = new QComboBox(pnlSearchBy);
    cboFilterCategory->setObjectName(QStringLiteral("cboFilterCategory"));
    cboFilterValue = new QComboBox(pnlSearchBy);
    cboFilterValue->setObjectName(QStringLiteral("cboFilterValue"));
    cboFilterValue->setMaxVisibleItems(20);
    cboFilterValue->setMinimumWidth(220);
    searchBy->addWidget(lblSearchBy);
    searchBy->addWidget(cboFilterCategory);
    searchBy->addWidget(cboFilterValue, 1);
    pnlSearchBy->hide();

    editFindItemNo = new QLineEdit(this);
    editFindItemNo->setObjectName(QStringLiteral("editFindItemNo"));
    editFindItemNo->setMaxLength(30);
    editFindItemDescription = new QLineEdit(this);
    editFindItemDescription->setObjectName(QStringLiteral("editFindItemDescription"));
    editFindItemDescription->setMaxLength(240);
    auto* search = new QHBoxLayout;
    search->addWidget(editFindItemNo, 1);
    search->addWidget(editFindItemDescription, 2);

    DBGrid1 = new QTableWidget(0, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->hide();
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setColumnWidth(ColSelected, 30);
    DBGrid1->setColumnWidth(ColNumber, 172);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    // Lets eventFilter see the grid's keys before the table acts on them.
    DBGrid1->installEventFilter(this);

    btnSelectAll = new QPushButton(QStringLiteral("Select All"), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnDeselectAll = new QPushButton(QStringLiteral("Deselect All"), this);
    btnDeselectAll->setObjectName(QStringLiteral("btnDeselectAll"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setIcon(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setIcon(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    // Esc answers Cancel.
    btnCancel->setProperty("Cancel", true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnSelectAll);
    bottom->addWidget(btnDeselectAll);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return typed in a
    // search edit would then click one of them.
    for (QPushButton* b : {btnSelectAll, btnDeselectAll, btnOK, btnCancel})
        b->setAutoDefault(false);

    auto* main = new QVBoxLayout(this);
    main->addWidget(pnlSearchBy);
    main->addLayout(search);
    main->addWidget(DBGrid1, 1);
    main->addLayout(bottom);

    // Each timer fires once, and starting it again while it runs begins the wait anew. Keys at 0,
    // 200 and 400 ms therefore give one query, at about 700 ms.
    TimerChangeNo = new QTimer(this);
    TimerChangeNo->setObjectName(QStringLiteral("TimerChangeNo"));
    TimerChangeNo->setSingleShot(true);
    TimerChangeNo->setInterval(300);
    TimerChangeDesc = new QTimer(this);
    TimerChangeDesc->setObjectName(QStringLiteral("TimerChangeDesc"));
    TimerChangeDesc->setSingleShot(true);
    TimerChangeDesc->setInterval(300);

    // A change of one edit empties the other; the list follows 300 ms after the last key.
    connect(editFindItemNo, &QLineEdit::textChanged, this, [this] {
        if (FSilent)
            return;
        // clear() emits textChanged at once, inside this handler. Without FSilent the other edit's
        // handler would run, find this edit filled and empty what the user is typing.
        if (!editFindItemDescription->text().isEmpty()) {
            FSilent = true;
            editFindItemDescription->clear();
            FSilent = false;
        }
        // A wait still running for the other edit would filter by its emptied text and replace
        // this edit's result.
        TimerChangeDesc->stop();
        TimerChangeNo->start();
    });
    connect(editFindItemDescription, &QLineEdit::textChanged, this, [this] {
        if (FSilent)
            return;
        if (!editFindItemNo->text().isEmpty()) {
            FSilent = true;
            editFindItemNo->clear();
            FSilent = false;
        }
        TimerChangeNo->stop();
        TimerChangeDesc->start();
    });
    connect(TimerChangeNo, &QTimer::timeout, this, [this] { RunGuarded([this] { Filter(true); }); });
    connect(TimerChangeDesc, &QTimer::timeout, this, [this] { RunGuarded([this] { Filter(false); }); });
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != ColSelected)
            return;
        ToggleRow(row);
        // The current cell goes back to the number column, so the tick column does not stay
        // current after a click.
        DBGrid1->setCurrentCell(row, ColNumber);
    });
    // activated comes from a choice by the user and not from addItem or setCurrentIndex, so
    // filling the lists in code runs no query. "All" applies at once; the other kinds just fill
    // the second list, and the rows stay as they were until a value is chosen there.
    connect(cboFilterCategory, qOverload<int>(&QComboBox::activated), this, [this](int) {
        RunGuarded([this] {
            cboFilterValue->clear();
            LoadFilterValues();
            if (cboFilterCategory->currentData().toInt() == ByAll)
                ApplyFilterValue();
        });
    });
    connect(cboFilterValue, qOverload<int>(&QComboBox::activated), this, [this](int) { RunGuarded([this] { ApplyFilterValue(); }); });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(btnDeselectAll, &QPushButton::clicked, this, [this] { SelectAll(false); });
    // OK counts only when a tick changed.
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(FSelectionChanged ? mrOk : mrCancel); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Created here but loaded in the constructors of the concrete forms, once they have set their
    // object name and added their own widgets.
    FLanguage = new TLanguageForm(this);
    FLanguage->setObjectName(QStringLiteral("LanguageForm1"));
}

// The order matters: the query is closed before the transaction it reads in is rolled back. A
// transaction passed in by the caller is left as it is, even if ReopenQuery started it.
TfrmDataSelection::~TfrmDataSelection()
{
    FLanguage->ReleaseLanguage();
    FProbeSQL->Close();
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
}

// The first read waits for the show because BuildSQL and ReadRow are overridden and would not
// reach the derived form from this class's constructor. It also means that WOID and WODetID must
// be set before the form is shown, as the statement is built from them here.
void TfrmDataSelection::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    RunGuarded([this] { ReopenQuery(); });
    editFindItemNo->setFocus();
}

// The rows are read into a local vector and replace FRows after the whole read has succeeded, so a
// failing query leaves the rows and the grid as they were. The transaction stays open afterwards
// and serves the later reads too.
void TfrmDataSelection::ReopenQuery()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    FProbeSQL->SetDatabase(FDatabase);
    FProbeSQL->SetTransaction(FTransaction);
    std::vector<TRow> rows;
    ReadRows(rows);
    FRows = std::move(rows);
    ShowRows();
}

void TfrmDataSelection::ReadRows(std::vector<TRow>& rows)
{
    // SQL holds four parts by index: 0 the select, 1 the from, 2 the where, 3 the filter and
    // order. They are built on the first read only, since later reads must keep what the filters
    // wrote into them. The from and where lines are saved unfiltered so that ApplyFilterValue can
    // start from them again.
    if (SQL.size() < 4) {
        BuildSQL();
        FBaseFromLine = SQL.value(1);
        FBaseWhereLine = SQL.value(2);
    }
    TIBSQL& q = *FProbeSQL;
    ExecSQLValues(q, SQL.join(QLatin1Char('\n')), FValues);
    // The query object is shared by all reads of the form, so it is closed on failure as well,
    // before the error goes on to the caller.
    try {
        for (; !q.Eof(); q.Next()) {
            TRow row;
            ReadRow(q, row);
            rows.push_back(std::move(row));
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}

// Takes the fields by position: a form that does not override this must select the number first
// and the description second. The number is then the key as well, so it has to identify the row by
// itself.
void TfrmDataSelection::ReadRow(const TIBSQL& q, TRow& row) const
{
    row.Number = q.Fields(0).AsString();
    row.Description = q.Fields(1).AsString();
    row.Key = row.Number;
}

// Needs one entry in TRow::Extra per column, in the same order; ShowRows matches them by index.
// The form is widened if needed and never narrowed: columns of 110, 60 and 200 give 445 + 370 =
// 815, and with the further 40 the form grows from 600 to 855.
void TfrmDataSelection::SetExtraColumns(const std::vector<TExtraColumn>& columns)
{
    FExtraColumns = columns;
    DBGrid1->setColumnCount(ColCount + int(columns.size()));
    DBGrid1->setColumnWidth(ColNumber, 140);
    // The description takes what the further columns leave.
    int width = 30 + 140 + 275;
    for (int c = 0; c < int(columns.size()); ++c) {
        DBGrid1->setHorizontalHeaderItem(ColCount + c, new QTableWidgetItem(columns[size_t(c)].Title));
        DBGrid1->setColumnWidth(ColCount + c, columns[size_t(c)].Width);
        width += columns[size_t(c)].Width;
    }
    DBGrid1->horizontalHeader()->show();
    if (width + 40 > this->width())
        resize(width + 40, height());
}

void TfrmDataSelection::SetTitles(const QString& number, const QString& description)
{
    // The tick column gets an empty title because a table widget shows the column's number where
    // no header item is set. The header itself stays hidden until SetExtraColumns or the form
    // shows it.
    DBGrid1->setHorizontalHeaderItem(ColSelected, new QTableWidgetItem(QString()));
    DBGrid1->setHorizontalHeaderItem(ColNumber, new QTableWidgetItem(number));
    DBGrid1->setHorizontalHeaderItem(ColDescription, new QTableWidgetItem(description));
}

// Number or description: the upper-cased column is like "%" + text in upper case + "%" (a typed
// "%" or "_" finding itself); an
// empty edit lists everything, ordered by that column.
void TfrmDataSelection::FilterBy(bool byNumber)
{
    QVariantList values = FValues;
    // The patterns of an earlier filter give way to this one.
    const int kept = int(FValues.size()) - (SQL.value(3).contains(QLatin1Char('?')) ? 1 : 0);
    // A filter adds one value, at the end, and its "?" stands in SQL[3]; a "?" there thus means
    // that the last value is an old pattern. With FValues {12, "%BOLT%"} one value is kept, {12},
    // and the new pattern follows it. Values bind by position, so the pattern must stay last, as
    // SQL[3] is the last part. Restrictions in the from and where parts remain in force.
    values = FValues.mid(0, kept);
    if (byNumber) {
        SQL[3] = QStringLiteral("and upper(%1) like ? escape '\\' order by %1").arg(FNumberColumn);
        values << QVariant(LikeContains(editFindItemNo->text()));
    } else {
        SQL[3] = BuildFilterClause(editFindItemDescription->text(), values);
    }
    FValues = values;
    ReopenQuery();
}

// Must append exactly one value for its one "?", as FilterBy takes off just one when the next
// filter comes. The clause starts with "and", so SQL[2] has to hold a condition already. The
// single arg call fills both places of %1: for i.ItemDescription it gives "and
// upper(i.ItemDescription) like ? ... order by i.ItemDescription".
QString TfrmDataSelection::BuildFilterClause(const QString& text, QVariantList& values) const
{
    values << QVariant(LikeContains(text));
    return QStringLiteral("and upper(%1) like ? escape '\\' order by %1").arg(FDescriptionColumn);
}

// A row outside the list, such as the -1 of a grid without a current row, gives an empty key,
// which AddSelected refuses.
QString TfrmDataSelection::GetKeyValue(int row) const
{
    return row >= 0 && row < int(FRows.size()) ? FRows[size_t(row)].Key : QString();
}

// Keeps the caller's list sorted and free of duplicates: with "A1" and "C3" in it, "B2" goes in at
// index 1. Heading rows and rows without a key are passed over, so SelectAll can call this for
// every row.
void TfrmDataSelection::AddSelected(int row)
{
    if (row < 0 || row >= int(FRows.size()) || FRows[size_t(row)].Heading)
        return;
    const QString key = GetKeyValue(row);
    if (key.isEmpty() || FResultList->contains(key))
        return;
    FResultList->insert(std::lower_bound(FResultList->begin(), FResultList->end(), key), key);
}

void TfrmDataSelection::RemoveSelected(int row)
{
    FResultList->removeAll(GetKeyValue(row));
}

// Draws the box from the list, which is the one record of what is ticked. A heading row never gets
// a check state, and an item without one shows no box.
void TfrmDataSelection::ShowTick(int row)
{
    QTableWidgetItem* tick = DBGrid1->item(row, ColSelected);
    if (!tick || FRows[size_t(row)].Heading)
        return;
    tick->setCheckState(FResultList->contains(GetKeyValue(row)) ? Qt::Checked : Qt::Unchecked);
}

void TfrmDataSelection::ShowRows()
{
    DBGrid1->setRowCount(int(FRows.size()));
    for (int r = 0; r < int(FRows.size()); ++r) {
        const TRow& row = FRows[size_t(r)];
        auto* tick = new QTableWidgetItem;
        // Without ItemIsUserCheckable Qt draws the box but does not flip it on a click. Ticks thus
        // change through the list alone, and box and list cannot part.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        DBGrid1->setItem(r, ColSelected, tick);
        DBGrid1->setItem(r, ColNumber, new QTableWidgetItem(row.Number));
        DBGrid1->setItem(r, ColDescription, new QTableWidgetItem(row.Description));
        for (int c = 0; c < int(FExtraColumns.size()); ++c) {
            // value() gives an empty text where a row has fewer entries than there are columns.
            auto* cell = new QTableWidgetItem(row.Extra.value(c));
            if (FExtraColumns[size_t(c)].Amount)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, ColCount + c, cell);
        }
        // The loop is skipped for plain rows. It needs the cells set above, since it changes the
        // items already in the grid, and it starts after the tick column, which has no text to
        // style.
        for (int c = ColNumber; c < DBGrid1->columnCount() && (row.Heading || row.Highlight); ++c) {
            QTableWidgetItem* cell = DBGrid1->item(r, c);
            if (row.Heading) {
                QFont font = cell->font();
                font.setBold(true);
                cell->setFont(font);
            }
            if (row.Highlight)
                cell->setForeground(palette().color(QPalette::Highlight));
        }
        ShowTick(r);
    }
    // Every reload puts the cursor back on the first row.
    if (!FRows.empty())
        DBGrid1->setCurrentCell(0, ColNumber);
}

// Serves both the click on a box and the Space key. FSelectionChanged records that something was
// toggled, not that the list differs: ticking a row and unticking it again still makes OK return
// mrOk.
void TfrmDataSelection::ToggleRow(int row)
{
    if (row < 0 || row >= int(FRows.size()) || FRows[size_t(row)].Heading)
        return;
    if (FResultList->contains(GetKeyValue(row)))
        RemoveSelected(row);
    else
        AddSelected(row);
    FSelectionChanged = true;
    ShowTick(row);
}

// Only the rows the list shows now are ticked or unticked; ticks outside the filter stay.
void TfrmDataSelection::SelectAll(bool select)
{
    FSelectionChanged = true;
    for (int r = 0; r < int(FRows.size()); ++r) {
        if (select)
            AddSelected(r);
        else
            RemoveSelected(r);
    }
    // Reading again redraws all boxes from the list; the filter in SQL stays, so the same
    // selection of rows is asked for.
    RunGuarded([this] { ReopenQuery(); });
}

// Plain Space ticks the current row and plain Return presses OK. Returning true keeps the table
// from handling the key as well. Other events, the focus change below included, go on to the base
// class.
bool TfrmDataSelection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            ToggleRow(DBGrid1->currentRow());
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            btnOK->click();
            return true;
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::FocusIn && DBGrid1->currentColumn() == ColSelected)
        DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColNumber);
    return TAnchestorForm::eventFilter(watched, event);
}

// ------------------------------------------------------------------ TfrmItemSelection

TfrmItemSelection::TfrmItemSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, QStringList* resultList)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmItemSelection"));
    SetCaption(QStringLiteral("Item"));
    // These names are placed in the filter clauses, so their prefix must be the alias that
    // BuildSQL gives the table.
    FNumberColumn = QStringLiteral("i.ItemNo");
    FDescriptionColumn = QStringLiteral("i.ItemDescription");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_ITEMNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// Rgt and lft number a tree as nested sets: a difference of 1 (4 and 5) is an item with nothing
// below it, while 4 and 9 enclose two. Items with others below are left out unless their type is
// 3. A null IsRoot is let in explicitly; a null Suspended is not, since comparing null with 1 is
// never true. Number and description must stay the first two columns for the inherited ReadRow.
void TfrmItemSelection::BuildSQL()
{
    SQL = {QStringLiteral("select i.ItemNo, i.ItemDescription, i.Suspended, i.ItemType, i.InventoryGroup, i.Unit1 "),
           QStringLiteral("from Item i"),
           QStringLiteral("Where ( i.ItemNo not in ('0','-1')) and (i.Suspended <> 1) and (i.itemtype=3 or  (i.Rgt - i.lft = "
                          "1)) and ((IsRoot = 0) or (IsRoot is Null))"),
           QStringLiteral("order by i.ItemNo")};
}

// The category lists come after the first read because they use the same query object, which has
// its database and transaction from then on. They are loaded once: doing it at each reload would
// set the strip back to "All" while a filter is in force.
void TfrmItemSelection::ReopenQuery()
{
    TfrmDataSelection::ReopenQuery();
    if (!FCategoriesLoaded)
        LoadFilterCategories();
}

void TfrmItemSelection::LoadFilterCategories()
{
    // Set before the queries, so a failure in them is not repeated at every later reload.
    FCategoriesLoaded = true;
    TIBSQL& q = *FProbeSQL;
    FHasCategories = SelectExists(q, QStringLiteral("Select CategoryID FilterID, Name FilterValue, Name FilterDesc From "
                                                    "ItemCategory order by Name"));
    FHasParents = SelectExists(q, QStringLiteral("Select 1 FilterID, ItemNo FilterValue, ItemDescription FilterDesc From ITEM i "
                                                 "Where (Suspended <> 1) and (i.Rgt-i.lft)>1 and (i.IsRoot is null or "
                                                 "i.IsRoot=0) order by i.ItemNo"));
    pnlSearchBy->setVisible(FHasCategories || FHasParents);
    cboFilterCategory->clear();
    // The kind is stored as item data because the position varies: without categories, "Parent
    // Item" stands at index 1 although its kind is 2.
    cboFilterCategory->addItem(ItemSelectionText::ALL.Text(), ByAll);
    if (FHasCategories)
        cboFilterCategory->addItem(ItemSelectionText::ITEM_CATEGORY.Text(), ByCategory);
    if (FHasParents)
        cboFilterCategory->addItem(ItemSelectionText::PARENT_ITEM.Text(), ByParent);
    cboFilterCategory->setCurrentIndex(0);
}

// Adds to the second list without emptying it; the handler that calls this clears it first, also
// for "All", where nothing is added.
void TfrmItemSelection::LoadFilterValues()
{
    const int kind = cboFilterCategory->currentData().toInt();
    if (kind == ByAll)
        return;
    TIBSQL& q = *FProbeSQL;
    if (kind == ByCategory)
        ExecSQLValues(q, QStringLiteral("Select CategoryID FilterID, Name FilterValue, Name FilterDesc From ItemCategory order by Name"));
    else
        ExecSQLValues(q, QStringLiteral("Select 1 FilterID, ItemNo FilterValue, ItemDescription FilterDesc From ITEM i Where "
                                        "(Suspended <> 1) and (i.Rgt-i.lft)>1 and (i.IsRoot is null or i.IsRoot=0) order by "
                                        "i.ItemNo"));
    for (; !q.Eof(); q.Next()) {
        const QString value = q.Fields(1).AsString().left(60);
        // The item data is what ApplyFilterValue binds: the ID for a category, the item number for
        // a parent. The text is for the eye, for example "P100 - Table" for a parent.
        cboFilterValue->addItem(kind == ByParent ? value + QStringLiteral(" - ") + q.Fields(2).AsString() : value,
                                kind == ByCategory ? QVariant(q.Fields(0).AsInteger()) : QVariant(value));
    }
    q.Close();
    // A combo box makes the first item added to it current by itself. Taking that back shows that
    // no value has been chosen yet.
    cboFilterValue->setCurrentIndex(-1);
}

// The chosen category keeps the items of that category; the chosen parent the items below it.
void TfrmItemSelection::ApplyFilterValue()
{
    const int kind = cboFilterCategory->currentData().toInt();
    // Starting from the saved lines keeps an earlier choice from piling up with the new one.
    // FValues can be emptied whole, as the item statement has no values of its own apart from the
    // filters.
    SQL[1] = FBaseFromLine;
    SQL[2] = FBaseWhereLine;
    SQL[3] = QStringLiteral("order by i.ItemNo");
    FValues.clear();
    if (kind == ByCategory && cboFilterValue->currentIndex() >= 0) {
        SQL[2] += QStringLiteral(" and (i.CategoryId = ?) ");
        FValues << cboFilterValue->currentData().toInt();
    } else if (kind == ByParent && cboFilterValue->currentIndex() >= 0) {
        // The join keeps the items that ITEM_CHILD returns for the chosen parent. Its "?" stands
        // in the from part, ahead of any pattern FilterBy adds later, which matches the order of
        // FValues.
        SQL[1] += QStringLiteral(" inner join ITEM_CHILD(?) ic on ic.Child = i.ItemNo");
        FValues << cboFilterValue->currentData().toString();
    }
    // With signals on, clearing the edits would start a timer, and 300 ms later a second query
    // would follow the one below.
    editFindItemNo->blockSignals(true);
    editFindItemDescription->blockSignals(true);
    editFindItemNo->clear();
    editFindItemDescription->clear();
    editFindItemNo->blockSignals(false);
    editFindItemDescription->blockSignals(false);
    ReopenQuery();
}

// ------------------------------------------------------------------ the work-order selections

namespace {
// A quantity of the lists (exact, four decimals at most).
QString ListQuantity(const TIBSQLField& f)
{
    // Null gives an empty cell and zero gives "0", so the two can be told apart. With comma and
    // point as separators, 1234.5 shows as "1,234.5".
    return f.IsNull() ? QString() : FormatCurrUnits(QStringLiteral("#,##0.####"), f.AsCurrency().Raw(), FormatSettings());
}
} // namespace

TfrmWODetSelection::TfrmWODetSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                       QStringList* resultList)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    SetCaption(QStringLiteral("Job"));
    pnlSearchBy->hide();
}

// BuildWOSQL appends the work-order or line ID, which has to be the first value because its "?"
// comes before the one of a filter. FilterBy then keeps it while it changes the pattern.
void TfrmWODetSelection::BuildSQL()
{
    FValues.clear();
    BuildWOSQL();
}

TfrmWOJobMaterialSelection::TfrmWOJobMaterialSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                       QStringList* resultList)
    : TfrmWODetSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmWOJobMaterialSelection"));
    FNumberColumn = QStringLiteral("m.ItemNo");
    FDescriptionColumn = QStringLiteral("i.ItemDescription");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_ITEMNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// What is left of a material is its planned quantity less what releases took (in the smallest
// unit) brought back to the material's unit, worked out in exact decimals.
void TfrmWOJobMaterialSelection::BuildWOSQL()
{
    // With a quantity of 10, a ratio of 12 and 30 taken, 10 - 30 / 12 leaves 7.5. A ratio of zero
    // or null counts as 1, which also avoids a division by zero. Where nothing was taken, the left
    // join below still keeps the material and QtyTaken counts as 0.
    const QString left = QStringLiteral("cast(m.Quantity - coalesce(t.QtyTaken, 0) / coalesce(nullif(m.UnitRatio, 0), 1) as "
                                        "numeric(18,4)) ReqQty, m.Unit ");
    const QString taken = QStringLiteral("left join Get_WODetMatTakenQty(m.WODetID, m.ItemNo, m.Seq) t on m.WODetID = t.WODetID "
                                         "and m.ItemNo = t.ItemNo");
    // Compares in the smallest unit, by multiplying, so no rounded division decides: 10 * 12 = 120
    // stays listed with 30 taken and drops out at 120.
    const QString more = QStringLiteral("(m.Quantity * coalesce(nullif(m.UnitRatio, 0), 1)) > coalesce(t.QtyTaken, 0)");
    // A line ID of zero means the whole work order: the materials of all its lines, with the job
    // description to tell them apart. ReadRow makes the same test, so WODetID must not change once
    // the statement is built.
    if (WODetID != 0) {
        SQL = {QStringLiteral("select m.WODetId, m.Seq, m.ItemNo, i.ItemDescription, ") + left,
               QStringLiteral("from WODetMat m inner join item i on m.ItemNo = i.ItemNo ") + taken,
               QStringLiteral("Where m.WODetID = ? and ") + more, QStringLiteral("order by m.Seq")};
        FValues << WODetID;
    } else {
        // j.Id is renamed to WODetId so that ReadRow finds the line ID under the same name in both
        // statements.
        SQL = {QStringLiteral("select j.Id WODetId, j.JobDescription, m.Seq, m.ItemNo, i.ItemDescription, ") + left,
               QStringLiteral("from WO w inner join WODet j on w.Id = j.WOId inner join WODetMat m on m.WODetId = j.Id inner join "
                              "item i on m.ItemNo = i.ItemNo ") +
                   taken,
               QStringLiteral("Where w.ID = ? and ") + more, QStringLiteral("order by j.Id, m.Seq")};
        FValues << WOID;
    }
    const TLanguageForm& l = *FLanguage;
    SetTitles(l.LanguageText(QStringLiteral("ColItemNo"), QStringLiteral("Item No.")),
              l.LanguageText(QStringLiteral("ColDescription"), QStringLiteral("Description")));
    std::vector<TExtraColumn> extra{{l.LanguageText(QStringLiteral("ColReqQty"), QStringLiteral("Qty Left")), 110, true},
                                    {l.LanguageText(QStringLiteral("ColUnit"), QStringLiteral("Unit")), 60, false}};
    if (WODetID == 0)
        extra.push_back({l.LanguageText(QStringLiteral("ColJob"), QStringLiteral("Job Description")), 200, false});
    SetExtraColumns(extra);
}

void TfrmWOJobMaterialSelection::ReadRow(const TIBSQL& q, TRow& row) const
{
    row.Number = q.FieldByName(QStringLiteral("ITEMNO")).AsString();
    row.Description = q.FieldByName(QStringLiteral("ITEMDESCRIPTION")).AsString();
    // An item can occur on several lines or several times on one, so the key joins line, sequence
    // and item number: 15'2'A-10. The item number comes last, so an apostrophe in it does not
    // disturb the two numbers before it, and a percent sign in it is not taken for a place to
    // fill. Keys the caller puts in the list beforehand need the same form to show as ticked.
    row.Key = QStringLiteral("%1'%2'%3")
                  .arg(q.FieldByName(QStringLiteral("WODETID")).AsInteger())
                  .arg(q.FieldByName(QStringLiteral("SEQ")).AsInteger())
                  .arg(row.Number);
    // Same order as the columns set in BuildWOSQL. The job description is read just for a whole
    // work order, as the other statement does not select it.
    row.Extra = {ListQuantity(q.FieldByName(QStringLiteral("REQQTY"))), q.FieldByName(QStringLiteral("UNIT")).AsString()};
    if (WODetID == 0)
        row.Extra << q.FieldByName(QStringLiteral("JOBDESCRIPTION")).AsString();
}

TfrmReversalMRSelection::TfrmReversalMRSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                 QStringList* resultList)
    : TfrmWODetSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmReversalMRSelection"));
    FNumberColumn = QStringLiteral("d.ItemNo");
    FDescriptionColumn = QStringLiteral("i.ItemDescription");
    PanelResultQty = new QFrame(this);
    PanelResultQty->setObjectName(QStringLiteral("PanelResultQty"));
    auto* strip = new QHBoxLayout(PanelResultQty);
    strip->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Result Quantity"), PanelResultQty);
    label->setObjectName(QStringLiteral("Label1"));
    editResultQty = new QLineEdit(PanelResultQty);
    editResultQty->setObjectName(QStringLiteral("editResultQty"));
    editResultQty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editResultQty->setMaximumWidth(160);
    label->setBuddy(editResultQty);
    strip->addWidget(label);
    strip->addWidget(editResultQty);
    strip->addStretch(1);
    // The base layout ends with the button row, so inserting at count - 1 (3 of 4 entries) puts
    // the strip between the grid and the buttons.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout()))
        main->insertWidget(main->count() - 1, PanelResultQty);
    SetResultQuantity(Currency());
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_ITEMNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// The line's own WODetID wins and the header's counts where that is null. An item released several
// times appears once through distinct, which the inherited ReadRow needs, as it uses the item
// number alone as the key. The header is shown here because this form has no further columns and
// does not call SetExtraColumns.
void TfrmReversalMRSelection::BuildWOSQL()
{
    // The items released to the line, on the release's lines or by its header.
    SQL = {QStringLiteral("select distinct d.ItemNo, i.ItemDescription "),
           QStringLiteral("from MatRls m inner join MatRlsDet d on m.Id = d.Id inner join Item i on d.ItemNo = i.ItemNo "),
           QStringLiteral("where coalesce(d.WODetID, m.WODetId) = ?"), QStringLiteral("order by d.ItemNo")};
    FValues << WODetID;
    SetTitles(FLanguage->LanguageText(QStringLiteral("ColItemNo"), QStringLiteral("Item No.")),
              FLanguage->LanguageText(QStringLiteral("ColDescription"), QStringLiteral("Description")));
    DBGrid1->horizontalHeader()->show();
}

// The edit keeps four decimals: a finer number is rounded (halves away from zero).
Currency TfrmReversalMRSelection::ResultQuantity() const
{
    const TFormatSettings& fs = FormatSettings();
    QString text = editResultQty->text().trimmed();
    const int mark = text.indexOf(fs.DecimalSeparator);
    bool roundUp = false;
    // With a point as separator, "1.23456" has five decimals: the fifth, 6, sets roundUp, the text
    // is cut to "1.2345", and one raw unit (0.0001) is added below, giving 1.2346.
    if (mark >= 0 && text.size() - mark - 1 > 4) {
        bool digits = true;
        for (int i = mark + 1; i < text.size(); ++i)
            digits = digits && text.at(i).isDigit();
        // Anything but digits after the mark is refused as typed.
        if (digits) {
            roundUp = text.at(mark + 5).digitValue() >= 5;
            text.truncate(mark + 5);
        }
    }
    Currency value = ParseTypedAmount(text);
    // The sign is taken from the text, because the cut number may be zero: "-0.00005" is cut to
    // "-0.0000", whose value has no sign left, and must still become -0.0001.
    if (roundUp)
        value = Currency::FromRaw(value.Raw() + (text.startsWith(QLatin1Char('-')) ? -1 : 1));
    return value;
}

void TfrmReversalMRSelection::SetResultQuantity(Currency quantity)
{
    editResultQty->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), quantity.Raw(), FormatSettings()));
}

TfrmProdResultSelection::TfrmProdResultSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                 QStringList* resultList)
    : TfrmWODetSelection(owner, database, transaction, resultList)
{
    setObjectName(QStringLiteral("frmProdResultSelection"));
    FNumberColumn = QStringLiteral("j.ItemNo");
    FDescriptionColumn = QStringLiteral("i.ItemDescription");
    FLanguage->LoadLanguage();
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_ITEMNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// The lines not finished in full, with what is still to make (exact decimals).
void TfrmProdResultSelection::BuildWOSQL()
{
    // A line with nothing reported finished has nulls from the left join: it counts as 0 finished
    // and is listed with its full quantity. With 50 planned and 20 finished, 30 is shown. Whether
    // a line is listed depends on the finished portion being under 100, not on this difference.
    SQL = {QStringLiteral("select j.Id, j.JobDescription, j.ItemNo, i.ItemDescription, cast(j.Quantity - "
                          "coalesce(t.FINISHEDQTY, 0) as numeric(18,4)) ProdQty, t.FINISHEDPORTION, j.Unit "),
           QStringLiteral("from WO w inner join WODet j on w.Id = j.WOId inner join item i on j.ItemNo = i.ItemNo left join "
                          "GET_WODETFINISHEDPORTION(j.Id) t on j.Id = t.WODetID "),
           QStringLiteral("Where w.ID = ? and (coalesce(t.FINISHEDPORTION, 0) < 100)"), QStringLiteral("order by j.Id")};
    FValues << WOID;
    const TLanguageForm& l = *FLanguage;
    SetTitles(l.LanguageText(QStringLiteral("ColItemNo"), QStringLiteral("Item No.")),
              l.LanguageText(QStringLiteral("ColDescription"), QStringLiteral("Description")));
    SetExtraColumns({{l.LanguageText(QStringLiteral("ColProdQty"), QStringLiteral("Qty to Make")), 110, true},
                     {l.LanguageText(QStringLiteral("ColUnit"), QStringLiteral("Unit")), 60, false},
                     {l.LanguageText(QStringLiteral("ColJob"), QStringLiteral("Job Description")), 200, false}});
}

void TfrmProdResultSelection::ReadRow(const TIBSQL& q, TRow& row) const
{
    row.Number = q.FieldByName(QStringLiteral("ITEMNO")).AsString();
    row.Description = q.FieldByName(QStringLiteral("ITEMDESCRIPTION")).AsString();
    // Several lines can make the same item, so the line ID goes before the item number, as in
    // 15'A-10. The further texts follow the column order given to SetExtraColumns.
    row.Key = QStringLiteral("%1'%2").arg(q.FieldByName(QStringLiteral("ID")).AsInteger()).arg(row.Number);
    row.Extra = {ListQuantity(q.FieldByName(QStringLiteral("PRODQTY"))), q.FieldByName(QStringLiteral("UNIT")).AsString(),
                 q.FieldByName(QStringLiteral("JOBDESCRIPTION")).AsString()};
}
