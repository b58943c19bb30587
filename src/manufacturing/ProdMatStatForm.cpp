/*
 * Shows the product and material status in a grid, with a panel of filters beside it, a sort menu,
 * column switches, find boxes and a printed report. The figures and the filtering belong to the
 * data module; the window copies its controls into the module's filter, asks for a fill and shows
 * the rows through its data source. A load reads the figures first and then goes through the same
 * filter step as a changed check box, so both end in one fill. Columns, column switches, sort
 * items and filter choices are matched by position, so their orders have to agree.
 */
#include "manufacturing/ProdMatStatForm.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "manufacturing/ProdMatStatDM.h"
#include "manufacturing/ProductStatusText.h"
#include "manufacturing/ProgressStatusBar.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/BOMSearchForm.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace PRS = ProjectResourceString;
namespace PST = ProductStatusText;

namespace {

// The grid's columns: field, caption, width; the first two are the item's.
struct ProdMatStatColumn {
    const char* Field;
    const char* Caption;
    // Grid width; BuildColumns also divides it by 8 to get the field's display width in
    // characters.
    int Width;
};
// The order carries meaning. After the two item columns come the eleven quantities in the order of
// TColumnFilter::Column, so OnHand is row 2 here and filter column 1, and ToProduce is row 12 here
// and filter column 11. The sort items, the column list and the flags handed to the report count
// on the same order.
constexpr ProdMatStatColumn ProdMatStatColumns[] = {
    {"ItemNoIndent", "Item No", 160},        {"ItemDescriptionIndent", "Item Description", 220},
    {"OnHand", "Last On Hand", 90},          {"OnPurchase", "On Purchase", 90},
    {"ProjectedWO", "Product WO", 90},       {"AllocatedWO", "Material WO", 90},
    {"OnSales", "On Sales", 90},             {"CompRequired", "Comp. Req", 90},
    {"MinQtyProduction", "Min. Qty. Prod.", 90}, {"ReqToProduce", "Req. Qty. to Produce", 110},
    {"ReqToOrder", "Req. Qty. to Order", 110}, {"ToOrder", "ReOrder Qty.", 90},
    {"ToProduce", "Sugg. Prod. Qty.", 100},
};
// The distance between an entry of the "Show Columns" list and its grid column: entry 0 is grid
// column 2, OnHand.
constexpr int ProdMatStatItemColumns = 2;

// The items of "Sort by", one per grid column in the same order: name and caption.
constexpr struct {
    const char* Name;
    const char* Caption;
} ProdMatStatSortItems[] = {
    {"ItemNo1", "Item No"},          {"ItemDescription1", "Item Description"}, {"OnHand1", "Last On Hand"},
    {"OnPurchase1", "On Purchase"},  {"ProjFromWO1", "Proj. From WO"},          {"AlllocOnWO1", "Allloc. On WO"},
    {"OnSales1", "On Sales"},        {"CompReq1", "Comp. Req."},                {"MinQtyProd1", "Min. Qty. Prod"},
    {"ReqQtyToProduce1", "Req. Qty. To Produce"}, {"ReqQtyToOrder1", "Req. Qty To Order"}, {"ReOrderQty1", "ReOrder Qty."},
    {"SuggestedProdQty1", "Suggested Prod. Qty."},
};
// This catches a missing or extra entry but not a swapped one; a sort item in the wrong place
// would sort on its neighbour's field.
static_assert(std::size(ProdMatStatSortItems) == std::size(ProdMatStatColumns));

// A number typed with the program's separators; 0 when it is none.
Currency ProdMatStatTyped(const QString& text)
{
    QString plain = text.trimmed();
    // The thousand separator has to go before the decimal separator becomes a point. With "." for
    // thousands and "," for decimals, "1.234,50" turns into "1234,50" and then "1234.50"; the
    // other way round the new point would be removed too and leave "123450".
    plain.remove(FormatSettings().ThousandSeparator);
    plain.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
    Currency c;
    return Currency::TryFromString(plain, c) ? c : Currency();
}

} // namespace

TfrmProdMatStat::TfrmProdMatStat(QWidget* owner, TIBDatabase* database)
    : TfrmList(owner), FDatabase(database), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmProdMatStat"));
    SetCaption(QStringLiteral("Product & Material Status"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(22);
    FModule = new TdmProdMatStat(this, database);
    FSource->SetDataSet(&FModule->QryProdMatStat);
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("ItemNo"), QStringLiteral("ItemDescription"), PST::FIND_ITEMNO.Text(), PST::FIND_DESCRIPTION.Text());
    // A refresh started by a database event rebuilds the rows, so the item number is remembered
    // rather than a row position. If the current row is a header or separator, the kept number is
    // empty and the cursor goes to the first row afterwards.
    FModule->OnBeforeRefresh = [this] { FKeptItem = CurrentItem(); };
    FModule->OnAfterRefresh = [this] { GoToItem(FKeptItem); };
    // The lookup is held in a function member, so it can be replaced without touching the button
    // that calls it. This one runs the search in its own transaction, limited to default bills
    // that are not suspended. Anything but OK gives an empty string, which the button takes as
    // "leave the filter alone".
    SearchFinishedGoods = [this] {
        TIBTransaction read;
        read.SetDefaultDatabase(FDatabase);
        read.StartTransaction();
        TfrmSearchBOM search(nullptr, QStringLiteral("where b.SUSPENDED=0 and b.BOMIsDefault=1"), &read, FDatabase);
        search.AfterConstruction();
        const QString item = search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
        read.Commit();
        return item;
    };
}

TfrmProdMatStat::~TfrmProdMatStat()
{
    // FSource is a member and is destroyed as soon as this body ends, so the grid has to let go of
    // it first or it would be left pointing at a freed source.
    DBGrid->SetDataSource(nullptr);
}

void TfrmProdMatStat::FormCreate(QObject* sender)
{
    BuildColumns();
    BuildFilterPanel();
    // The load's progress in the status bar under the grid.
    auto* status = new TProgressStatusBar(this);
    ProgressBar = status->Bar;
    if (auto* root = qobject_cast<QBoxLayout*>(QWidget::layout()))
        root->addWidget(status);
    // The range is set again on each call because the total comes with the call and may differ
    // from one load to the next.
    FModule->Module().OnProgress = [this](int done, int total) {
        ProgressBar->setRange(0, total);
        ProgressBar->setValue(done);
    };
    BuildSortMenu();
    TfrmList::FormCreate(sender);
    // Sorting runs inside RunGuarded, like the other handlers here that reach the module, because
    // SortOn passes exceptions on.
    DBGrid->OnTitleClick = [this](TColumn* column) { RunGuarded([&] { SortOn(column); }); };
    // An item row's look: headers silver and bold italic, separators blank, parents bold.
    DBGrid->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState state) {
        TDataSet& ds = FModule->QryProdMatStat;
        const int rowType = ds.FieldByName(QStringLiteral("RowType"))->AsInteger();
        // Item rows keep the grid's own drawing; what follows concerns headers (1) and separators
        // (0).
        if (rowType == 2)
            return;
        TGridCanvas& canvas = grid->Canvas();
        const bool selected = state & gdSelected;
        canvas.Font.setBold(true);
        canvas.Font.setItalic(rowType == 1);
        canvas.Brush.Color = rowType == 1 ? TColor(0x00C0C0C0) : static_cast<TNvDBGrid*>(grid)->RowColors().OddRow;
        // A separator's text gets the colour of its background, so whatever is drawn with these
        // settings stays invisible.
        canvas.FontColor = rowType == 1 ? TColor(0x00000000) : canvas.Brush.Color;
        // For a selected cell the font and colours above are set, but the fill and text below are
        // left out, as they would paint over the selection.
        if (selected)
            return;
        TField* field = column->Field();
        canvas.FillRect(rect);
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, rowType == 1 && field ? field->DisplayText() : QString());
    };
    edtFindCode->setPlaceholderText(PST::FIND_ITEMNO.Text());
    edtFindDesc->setPlaceholderText(PST::FIND_DESCRIPTION.Text());
    edtFindCode->setFixedWidth(120);
    edtFindDesc->setFixedWidth(160);
}

void TfrmProdMatStat::BuildColumns()
{
    TDataSet& ds = FModule->QryProdMatStat;
    // The fields are looked up and used here, so the dataset must have them before any figures are
    // loaded. The cast relies on the grid creating its columns as TnvExColumn.
    for (const ProdMatStatColumn& c : ProdMatStatColumns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QLatin1String(c.Field));
        column->Title().SetCaption(QLatin1String(c.Caption));
        column->SetWidth(c.Width);
        // The grid keeps the sorted column and its direction; the module sorts the sections.
        column->SetOrderSQLAsc(QLatin1String(c.Field));
        column->SetOrderSQLDesc(QLatin1String(c.Field));
        // Integer division: 160 gives 20 characters, 220 gives 27 and 90 gives 11.
        ds.FieldByName(QLatin1String(c.Field))->SetDisplayWidth(c.Width / 8);
    }
}

void TfrmProdMatStat::BuildSortMenu()
{
    QMenu* menu = popSortby->menu();
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("popSortbyMenu"));
        popSortby->setMenu(menu);
    }
    // An action group is exclusive by default, so checking one sort item clears the one before it,
    // including the "Item No Indented" entry added to the same group below.
    auto* group = new QActionGroup(menu);
    for (size_t i = 0; i < std::size(ProdMatStatSortItems); ++i) {
        auto* item = new QAction(QLatin1String(ProdMatStatSortItems[i].Caption), this);
        item->setObjectName(QLatin1String(ProdMatStatSortItems[i].Name));
        item->setCheckable(true);
        group->addAction(item);
        menu->addAction(item);
        // The position in this list is the grid column's index, which PopupMenuPopup uses to match
        // the two.
        SortItems << item;
        // Captured by value below, since the handler runs long after the loop has moved on.
        const QString field = QLatin1String(ProdMatStatColumns[i].Field);
        connect(item, &QAction::triggered, this, [this, item, field] {
            RunGuarded([&] {
                item->setChecked(true);
                SortByField(field);
            });
        });
    }
    // Back to the order of the load: the figures read again and the filter applied.
    ItemIndented1 = new QAction(QStringLiteral("Item No Indented"), this);
    ItemIndented1->setObjectName(QStringLiteral("ItemIndented1"));
    ItemIndented1->setCheckable(true);
    ItemIndented1->setVisible(false);
    group->addAction(ItemIndented1);
    menu->addAction(ItemIndented1);
    connect(ItemIndented1, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            ItemIndented1->setChecked(true);
            // The sort has to be forgotten before LoadAll, because the fill at its end would
            // otherwise put the rows in the old order again. Setting the sorted column to -1 keeps
            // the grid from marking a column the rows no longer follow.
            FModule->ClearSort();
            DBGrid->SetSortedColumn(-1);
            LoadAll();
        });
    });
}

void TfrmProdMatStat::PopupMenuPopup()
{
    TfrmList::PopupMenuPopup();
    // Sorting is offered just for columns that can be seen. Visibility is taken anew at each
    // opening because the column list may have changed it since; the load-order entry is not in
    // SortItems and is left as it is.
    for (int i = 0; i < SortItems.size() && i < DBGrid->Columns().Count(); ++i)
        SortItems[i]->setVisible(DBGrid->Columns().Items(i)->Visible());
}

// Builds the controls from top to bottom in the order they are added to the layout, and connects
// them at the end, so that giving them their first values starts no fill.
void TfrmProdMatStat::BuildFilterPanel()
{
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto label = [&](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, content);
        l->setObjectName(QLatin1String(name));
        layout->addWidget(l);
        return l;
    };
    const auto check = [&](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, content);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        layout->addWidget(box);
        return box;
    };
    label("lblPartType", PRS::STR_INVENTORYPARTTYPE.Text());
    CheckBoxGoods = check("CheckBoxGoods", TdmProdMatStat::TypeCaption(ptFinishedGoods));
    CheckBoxWIP = check("CheckBoxWIP", TdmProdMatStat::TypeCaption(ptWorkInProcess));
    CheckBoxSubMat = check("CheckBoxSubMat", TdmProdMatStat::TypeCaption(ptSubsidiaryMaterial));
    CheckBoxRawMat = check("CheckBoxRawMat", TdmProdMatStat::TypeCaption(ptRawMaterial));
    CheckBoxShowZeroValue = check("CheckBoxShowZeroValue", QStringLiteral("&Just Show Items"));
    label("lblColumnValue", QStringLiteral("Column Value "));
    ComboBoxColumn = new QComboBox(content);
    ComboBoxColumn->setObjectName(QStringLiteral("ComboBoxColumn"));
    // Index 0 means no column. The entries added after it must follow TColumnFilter::Column,
    // because ApplyFilter stores the index as it is: "On hand" is 1 and the suggested production
    // quantity is 11.
    ComboBoxColumn->addItem(PST::UNFILTERED.Text());
    for (const TResString* t : {&PST::COL_ONHAND, &PST::COL_ONPURCHASE, &PST::COL_PROJECTEDWO, &PST::COL_ALLOCATEDWO, &PST::COL_ONSALES,
                                &PST::COL_COMPONENTREQ, &PST::COL_MINQTYPRODUCTION, &PST::COL_REQQTYTOPRODUCE, &PST::COL_REQQTYTOORDER,
                                &PST::COL_REORDERQTY, &PST::COL_SUGGESTEDTOPRODUCE})
        ComboBoxColumn->addItem(t->Text());
    layout->addWidget(ComboBoxColumn);
    lblWhere = label("lblWhere", QStringLiteral("which have value"));
    ComboBoxSign = new QComboBox(content);
    ComboBoxSign->setObjectName(QStringLiteral("ComboBoxSign"));
    // The index is stored directly as TColumnFilter::Comparison, so ">" is 2. The range has to
    // stay last, since UpdateFilterControls recognises it by being the last entry.
    ComboBoxSign->addItems({PST::CMP_ANY.Text(), QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("<>"),
                            PST::CMP_RANGE.Text()});
    layout->addWidget(ComboBoxSign);
    lblFrom = label("lblFrom", QStringLiteral("&From"));
    edtValue1 = new QLineEdit(content);
    edtValue1->setObjectName(QStringLiteral("edtValue1"));
    lblFrom->setBuddy(edtValue1);
    layout->addWidget(edtValue1);
    lblTo = label("lblTo", QStringLiteral("&To"));
    edtValue2 = new QLineEdit(content);
    edtValue2->setObjectName(QStringLiteral("edtValue2"));
    lblTo->setBuddy(edtValue2);
    layout->addWidget(edtValue2);
    label("lblFinishedGoods", QStringLiteral("Finished Goods No."));
    auto* fgRow = new QHBoxLayout;
    edtFGNo = new QLineEdit(PRS::STR_ALL_FOR_CBO.Text(), content);
    edtFGNo->setObjectName(QStringLiteral("edtFGNo"));
    edtFGNo->setFixedWidth(110);
    // Lets eventFilter select the whole text on a mouse click.
    edtFGNo->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("..."), content);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedWidth(28);
    fgRow->addWidget(edtFGNo);
    fgRow->addWidget(Button1);
    fgRow->addStretch();
    layout->addLayout(fgRow);
    label("lblShowColumns", QStringLiteral("Show Columns"));
    cbAll = new QCheckBox(QStringLiteral("All"), content);
    cbAll->setObjectName(QStringLiteral("cbAll"));
    layout->addWidget(cbAll);
    cbShowColumns = new QListWidget(content);
    cbShowColumns->setObjectName(QStringLiteral("cbShowColumns"));
    cbShowColumns->setMinimumHeight(180);
    layout->addWidget(cbShowColumns);
    layout->addStretch();

    // The clicked signal comes from the user's click and not from setChecked, so setting a box in
    // code does not refill.
    for (QCheckBox* box : {CheckBoxGoods, CheckBoxWIP, CheckBoxSubMat, CheckBoxRawMat, CheckBoxShowZeroValue})
        connect(box, &QCheckBox::clicked, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    for (QComboBox* box : {ComboBoxColumn, ComboBoxSign})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            // Unlike clicked, currentIndexChanged is also sent when code changes the index; the
            // flag lets code set the boxes without a fill for each change.
            if (!FSettingBoxes)
                RunGuarded([this] { ApplyFilter(); });
        });
    for (QLineEdit* edit : {edtValue1, edtValue2})
        connect(edit, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(edtFGNo, &QLineEdit::editingFinished, this, [this] {
        RunGuarded([this] {
            // editingFinished comes on Enter and also when the box loses the focus, so merely
            // leaving it with the number already in force must not set the filter again. The box
            // then takes the text back from the module, so that it shows the value really in use.
            if (edtFGNo->text().trimmed() != FModule->FinishedGoodsNo()) {
                FModule->SetFinishedGoodsNo(edtFGNo->text());
                edtFGNo->setText(FModule->FinishedGoodsNo());
            }
        });
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString item = SearchFinishedGoods ? SearchFinishedGoods() : QString();
            // An empty answer means the search was cancelled, or that there is no search function;
            // the present filter stays.
            if (item.isEmpty())
                return;
            FModule->SetFinishedGoodsNo(item);
            edtFGNo->setText(FModule->FinishedGoodsNo());
        });
    });
    connect(cbShowColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int entry = cbShowColumns->row(item);
        ShowColumn(entry, item->checkState() == Qt::Checked);
        if (item->checkState() != Qt::Checked && cbAll->isChecked()) {
            // "All" no longer holds once one column is switched off. Without the block, clearing
            // it would run its toggled handler and hide the other quantity columns as well.
            const QSignalBlocker block(cbAll);
            cbAll->setChecked(false);
        }
    });
    connect(cbAll, &QCheckBox::toggled, this, [this](bool on) {
        // Each setCheckState would otherwise come back through itemChanged and set the column's
        // visibility a second time.
        const QSignalBlocker block(cbShowColumns);
        for (int i = 0; i < cbShowColumns->count(); ++i) {
            cbShowColumns->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            ShowColumn(i, on);
        }
    });
}

// The base class sees the event first and its answer is returned unchanged, so the box still
// handles the release itself. The selection waits for the release because the press places the
// text cursor and would drop a selection made earlier.
bool TfrmProdMatStat::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = TfrmList::eventFilter(watched, event);
    if (watched == edtFGNo && event->type() == QEvent::MouseButtonRelease)
        edtFGNo->selectAll();
    return handled;
}

void TfrmProdMatStat::ShowColumn(int entry, bool shown)
{
    // Entry 9 is grid column 11, ToOrder. An entry without a column is passed over.
    if (TColumn* c = DBGrid->Columns().Items(entry + ProdMatStatItemColumns))
        c->SetVisible(shown);
}

void TfrmProdMatStat::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    for (QToolButton* b : {btnNew, btnEdit, btnDelete, btnReserved1, btnReserved2})
        if (b)
            b->setVisible(false);
    if (ToolButton5)
        ToolButton5->setVisible(false);
    // Only on hand, reorder and suggested production are shown at first.
    {
        // The items join the list when they are created, so setting their flags and check state
        // would call the itemChanged handler while they are half set up. The list is cleared
        // first, so showing the window again does not double the entries but does bring back the
        // starting columns.
        const QSignalBlocker block(cbShowColumns);
        cbShowColumns->clear();
        for (int i = ProdMatStatItemColumns; i < DBGrid->Columns().Count(); ++i) {
            TColumn* c = DBGrid->Columns().Items(i);
            auto* item = new QListWidgetItem(c->Title().Caption(), cbShowColumns);
            const QString field = c->FieldName();
            const bool shown = field == QLatin1String("OnHand") || field == QLatin1String("ToOrder") || field == QLatin1String("ToProduce");
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
            c->SetVisible(shown);
        }
    }
    UpdateFilterControls();
    DBGrid->setFocus();
    // The figures are read once the window has been painted.
    QTimer::singleShot(0, this, [this] { RunGuarded([this] { LoadAll(); }); });
}

// Calls the status module's own Load, which reads the figures, rather than the data module's,
// which would also fill. The fill is left to ApplyFilter, so the rows are built once and with the
// filter as the controls now stand.
void TfrmProdMatStat::LoadAll()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FModule->Module().Load();
        QGuiApplication::restoreOverrideCursor();
    } catch (...) {
        // Override cursors are stacked, so each one set needs one restore; without this the wait
        // cursor would stay after a failed load.
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    ApplyFilter();
    // Warnings do not stop the load: the rows are already filled and the normal cursor is back
    // when the message appears.
    if (!FModule->Module().Warnings().isEmpty())
        MessageDlg(FModule->Module().Warnings().join(QLatin1Char('\n')), TMsgDlgType::mtWarning, mbOK);
}

// The one place where the controls become the module's filter. Choosing the column at index 1, the
// sign at index 2 and typing 100 keeps items with OnHand > 100. The whole filter is copied each
// time, so no handler has to know which control changed.
void TfrmProdMatStat::ApplyFilter()
{
    TFilterList& f = FModule->Filter;
    f.ShowFinishedGoods = CheckBoxGoods->isChecked();
    f.ShowWorkInProcess = CheckBoxWIP->isChecked();
    f.ShowSubsidiaryMaterial = CheckBoxSubMat->isChecked();
    f.ShowRawMaterial = CheckBoxRawMat->isChecked();
    f.HideZeroRows = CheckBoxShowZeroValue->isChecked();
    f.ColumnFilter.Column = ComboBoxColumn->currentIndex();
    f.ColumnFilter.Comparison = ComboBoxSign->currentIndex();
    // One box serves both as the single value and as the lower end of a range; Comparison decides
    // which of the two is used. Text that is not a number counts as 0.
    f.ColumnFilter.Value = f.ColumnFilter.RangeFrom = ProdMatStatTyped(edtValue1->text());
    f.ColumnFilter.RangeTo = ProdMatStatTyped(edtValue2->text());
    UpdateFilterControls();
    // Keeps the grid from following the dataset row by row during the fill. It has to be enabled
    // again on failure too, or the grid would stay cut off from its rows.
    FSource->SetEnabled(false);
    try {
        FModule->Fill();
    } catch (...) {
        FSource->SetEnabled(true);
        throw;
    }
    FSource->SetEnabled(true);
}

void TfrmProdMatStat::UpdateFilterControls()
{
    const bool column = ComboBoxColumn->currentIndex() > 0;
    const bool compared = column && ComboBoxSign->currentIndex() > 0;
    // With six signs the last index is 5, the range. A range also counts as compared, so both
    // boxes show for it, while a plain comparison shows just the first and "any" shows neither.
    const bool range = column && ComboBoxSign->currentIndex() == ComboBoxSign->count() - 1;
    lblWhere->setVisible(column);
    ComboBoxSign->setVisible(column);
    lblFrom->setVisible(compared);
    edtValue1->setVisible(compared);
    lblTo->setVisible(range);
    edtValue2->setVisible(range);
}

void TfrmProdMatStat::SortOn(TColumn* column)
{
    if (!column)
        return;
    // Taken before the sort, since the rows move and the cursor would otherwise end up on another
    // item.
    const QString kept = CurrentItem();
    FSource->SetEnabled(false);
    try {
        // The grid keeps the direction of its sorted column; a tag of 1 is passed on as
        // descending, any other value as ascending.
        FModule->Sort(column->FieldName(), DBGrid->TagSort() == 1);
    } catch (...) {
        FSource->SetEnabled(true);
        throw;
    }
    FSource->SetEnabled(true);
    GoToItem(kept);
}

// Gives an empty string when there is no row or the row is a header or separator. The order of the
// tests matters: the row type is read only once the dataset is known to be open and to have rows.
QString TfrmProdMatStat::CurrentItem() const
{
    TDataSet& ds = FModule->QryProdMatStat;
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(QStringLiteral("RowType"))->AsInteger() != 2)
        return {};
    return ds.FieldByName(QStringLiteral("ItemNo"))->AsString();
}

void TfrmProdMatStat::GoToItem(const QString& itemNo)
{
    TDataSet& ds = FModule->QryProdMatStat;
    if (!ds.Active())
        return;
    // Searching for row type 2 as well keeps the match to item rows. An item that the filter has
    // taken out since is not found, and the cursor goes to the first row instead of staying
    // wherever the fill left it.
    if (itemNo.isEmpty() || !ds.Locate(QStringLiteral("ItemNo;RowType"), QVariantList{itemNo, 2}))
        ds.First();
}

void TfrmProdMatStat::edtFindCodeKeyPress(QChar& key)
{
    // The grid column is bound to the indented field, so both that one and the plain item number
    // are handed over; the description box does the same with its pair.
    FindAsYouType(edtFindCode, QStringLiteral("ItemNoIndent"), key, QStringLiteral("ItemNo"));
}

void TfrmProdMatStat::edtFindDescKeyPress(QChar& key)
{
    FindAsYouType(edtFindDesc, QStringLiteral("ItemDescriptionIndent"), key, QStringLiteral("ItemDescription"));
}

void TfrmProdMatStat::popRefreshClick()
{
    TfrmList::popRefreshClick();
    // Both ways to refresh are switched off so that neither can start a second load during this
    // one. They come back on failure too, or the user could not try again.
    btnRefresh->setEnabled(false);
    popRefresh->setEnabled(false);
    try {
        LoadAll();
    } catch (...) {
        btnRefresh->setEnabled(true);
        popRefresh->setEnabled(true);
        throw;
    }
    btnRefresh->setEnabled(true);
    popRefresh->setEnabled(true);
}

void TfrmProdMatStat::btnPrintClick()
{
    std::vector<bool> shown;
    // One flag per quantity column in list order, without the two item columns. With the starting
    // selection, flags 0, 9 and 10 are true: OnHand, ToOrder and ToProduce.
    for (int i = 0; i < cbShowColumns->count(); ++i)
        shown.push_back(cbShowColumns->item(i)->checkState() == Qt::Checked);
    TShowPage_Report page(QStringLiteral("TNvxReportProductStatusList"));
    // Has to come before the preview, because it stores the figures and puts the filters into the
    // request that the report is made from.
    FModule->PrepareReport(page, shown);
    page.Preview();
}
