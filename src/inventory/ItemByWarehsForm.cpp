/*
 * Shows a window that lists inventory parts with a quantity column per ticked warehouse, and
 * prints them. Ticks, lists and search boxes feed TDMItemByWH; ShowWarehouses has it build and
 * read the statement, and FillGrid copies its rows into the grid. Grid row r is module row r,
 * which FindRow and PrintByItem rely on. FFilling is raised while code itself changes ticks or
 * list choices, so that their signals start no rebuild. The saved ticks are loaded at the first
 * show and written back on destruction.
 */
#include "inventory/ItemByWarehsForm.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemByWHDM.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemWindowText.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QMap>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {
// The settings section of the ticks; LoadTicks and SaveTicks must use the same name, and changing
// it would lose the ticks already saved.
const char* const TicksSection = "TfrmItemByWarehsCkListWH";
}

// The order matters here: widgets, then language, then signals, and last the database and the
// lists filled from it. The grid stays without rows until FormShow has loaded the saved ticks, so
// the first statement is built once with the right warehouses.
TfrmItemByWarehs::TfrmItemByWarehs(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TDMItemByWH>(database, userID)), FDatabase(database)
{
    setObjectName(QStringLiteral("frmItemByWarehs"));
    SetCaption(QStringLiteral("Items By Warehouses"));
    SetDefaultCloseAction(caFree);
    resize(900, 520);
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* filter = new QVBoxLayout;
    filter->addWidget(label("lblWarehouses", "Warehouses"));
    CkListWH = new QListWidget(this);
    CkListWH->setObjectName(QStringLiteral("CkListWH"));
    filter->addWidget(CkListWH, 1);
    btnSelectAll = new QPushButton(ItemWindowText::DESELECT_ALL.Text(), this);
    btnSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    btnShowSelected = new QPushButton(QStringLiteral("Show Selected WH"), this);
    btnShowSelected->setObjectName(QStringLiteral("btnShowSelected"));
    chkAutoShow = new QCheckBox(QStringLiteral("Auto Show WH"), this);
    chkAutoShow->setObjectName(QStringLiteral("chkAutoShow"));
    chkAutoShow->setChecked(true);
    // Set by hand to match the ticked Auto Show box, because the connection that keeps the two in
    // step is made further down.
    btnShowSelected->setEnabled(false);
    filter->addWidget(btnSelectAll);
    filter->addWidget(chkAutoShow);
    filter->addWidget(btnShowSelected);
    filter->addWidget(label("lblCategory", "Category"));
    cboCategory = new QComboBox(this);
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    filter->addWidget(cboCategory);
    filter->addWidget(label("lblParentItem", "Item"));
    cboParentItem = new QComboBox(this);
    cboParentItem->setObjectName(QStringLiteral("cboParentItem"));
    // The parent item is chosen through the two search boxes; the list only holds the choice.
    cboParentItem->setVisible(false);
    filter->addWidget(cboParentItem);
    edtFindItemNo = new QLineEdit(this);
    edtFindItemNo->setObjectName(QStringLiteral("edtFindItemNo"));
    edtFindItemNo->setPlaceholderText(ItemWindowText::FIND_ITEM_NO.Text());
    filter->addWidget(edtFindItemNo);
    edtFindDescription = new QLineEdit(this);
    edtFindDescription->setObjectName(QStringLiteral("edtFindDescription"));
    edtFindDescription->setPlaceholderText(ItemWindowText::FIND_DESCRIPTION.Text());
    filter->addWidget(edtFindDescription);
    // The filter sees the keys before the boxes do, which lets eventFilter turn typing into an
    // item search.
    for (QLineEdit* box : {edtFindItemNo, edtFindDescription})
        box->installEventFilter(this);
    chkQtyOnParent = new QCheckBox(QStringLiteral("Show Quantity on Parent"), this);
    chkQtyOnParent->setObjectName(QStringLiteral("chkQtyOnParent"));
    filter->addWidget(chkQtyOnParent);
    cbQtyType = new QComboBox(this);
    cbQtyType->setObjectName(QStringLiteral("cbQtyType"));
    // The item data is the column name handed to SetQuantityColumn and compared in PrintItems, so
    // the visible text may change freely but the data may not.
    cbQtyType->addItem(ItemWindowText::QTY_QUANTITY.Text(), QStringLiteral("QUANTITY"));
    cbQtyType->addItem(ItemWindowText::QTY_CONTROL.Text(), QStringLiteral("CONTROLQTY"));
    filter->addWidget(cbQtyType);
    btnRefresh = new QPushButton(QStringLiteral("Refres&h"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    filter->addWidget(btnRefresh);
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setIcon(QIcon::fromTheme(QStringLiteral("document-print-preview")));
    filter->addWidget(btnPrint);
    btnPrintByItem = new QPushButton(QStringLiteral("Print by &Item"), this);
    btnPrintByItem->setObjectName(QStringLiteral("btnPrintByItem"));
    btnPrintByItem->setIcon(QIcon::fromTheme(QStringLiteral("document-print-preview")));
    filter->addWidget(btnPrintByItem);
    // Several rows can be highlighted apart from their ticks; the context menu ticks or unticks
    // the highlighted ones through TickHighlighted.
    CkListWH->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CkListWH->setContextMenuPolicy(Qt::CustomContextMenu);
    popWarehouses = new QMenu(this);
    popWarehouses->setObjectName(QStringLiteral("popWarehouses"));
    actSelect = popWarehouses->addAction(QStringLiteral("Select"));
    actSelect->setObjectName(QStringLiteral("actSelect"));
    actDeselect = popWarehouses->addAction(QStringLiteral("Deselect"));
    actDeselect->setObjectName(QStringLiteral("actDeselect"));

    DBGrid = new QTableWidget(0, 2, this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setColumnWidth(0, 110);
    DBGrid->setColumnWidth(1, 220);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    popSortby = popGrid->addMenu(QStringLiteral("&Sort by"));
    popSortby->setObjectName(QStringLiteral("popSortby"));
    mnSortItemNo = popSortby->addAction(QStringLiteral("Item No."));
    mnSortItemNo->setObjectName(QStringLiteral("mnSortItemNo"));
    mnSortDescription = popSortby->addAction(QStringLiteral("Description"));
    mnSortDescription->setObjectName(QStringLiteral("mnSortDescription"));
    // The find panel (Ctrl+F): the first row whose number or description holds the text typed.
    pnlFind = new QFrame(this);
    pnlFind->setObjectName(QStringLiteral("pnlFind"));
    auto* find = new QHBoxLayout(pnlFind);
    find->setContentsMargins(0, 0, 0, 0);
    auto* lblFind = new QLabel(QStringLiteral("Find"), pnlFind);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    find->addWidget(lblFind);
    edtFindCode = new QLineEdit(pnlFind);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindDesc = new QLineEdit(pnlFind);
    edtFindDesc->setObjectName(QStringLiteral("edtFindDesc"));
    for (QLineEdit* box : {edtFindCode, edtFindDesc}) {
        find->addWidget(box, 1);
        box->installEventFilter(this);
    }
    // Hidden until the shortcut below opens it; Escape in one of its boxes hides it again in
    // eventFilter.
    pnlFind->setVisible(false);
    auto* grid = new QVBoxLayout;
    grid->addWidget(pnlFind);
    grid->addWidget(DBGrid, 1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(filter);
    main->addLayout(grid, 1);
    auto* findKey = new QShortcut(QKeySequence::Find, this);
    connect(findKey, &QShortcut::activated, this, [this] {
        pnlFind->setVisible(true);
        edtFindCode->setFocus();
    });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // Runs once the widgets above exist. FillGrid later asks the same object for the titles of the
    // two fixed columns.
    LanguageForm1->LoadLanguage();

    // The signal comes for a single changed entry, so code that changes many raises FFilling and
    // calls TicksChanged once at the end. Without that, 40 warehouses could mean 40 reads of the
    // database.
    connect(CkListWH, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            TicksChanged();
    });
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        // Everything ticked turns everything off, else everything on.
        bool all = true;
        for (int i = 0; i < CkListWH->count(); ++i)
            all = all && CkListWH->item(i)->checkState() == Qt::Checked;
        FFilling = true;
        for (int i = 0; i < CkListWH->count(); ++i)
            CkListWH->item(i)->setCheckState(all ? Qt::Unchecked : Qt::Checked);
        FFilling = false;
        TicksChanged();
    });
    connect(chkAutoShow, &QCheckBox::toggled, this, [this](bool on) { btnShowSelected->setEnabled(!on); });
    connect(btnShowSelected, &QPushButton::clicked, this, [this] { ShowWarehouses(); });
    // Both quantity choices go through TicksChanged, so with Auto Show off they too wait for the
    // button.
    connect(chkQtyOnParent, &QCheckBox::toggled, this, [this] { TicksChanged(); });
    connect(cbQtyType, &QComboBox::currentIndexChanged, this, [this] { TicksChanged(); });
    connect(cboCategory, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        // A category or item choice rebuilds at once, whatever Auto Show says, and so also applies
        // ticks that were still waiting.
        FModule->SetCategoryID(cboCategory->currentData().toInt());
        ShowWarehouses();
    });
    connect(cboParentItem, &QComboBox::currentIndexChanged, this, [this] {
        if (FFilling)
            return;
        RunGuarded([this] { FModule->SetFilterItemNo(cboParentItem->currentData().toString()); });
        ShowWarehouses();
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Runs the statement already built once more. Ticks changed while Auto Show is off are not
        // applied by this.
        RunGuarded([this] { FModule->RefreshItems(); });
        QApplication::restoreOverrideCursor();
        FillGridKeepingRow();
    });

    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintItems(); }); });
    connect(btnPrintByItem, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintByItem(); }); });
    // The position arrives in the coordinates of the viewport, not of the list's frame, so the
    // viewport has to translate it.
    connect(CkListWH, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popWarehouses->popup(CkListWH->viewport()->mapToGlobal(at)); });
    connect(actSelect, &QAction::triggered, this, [this] { TickHighlighted(true); });
    connect(actDeselect, &QAction::triggered, this, [this] { TickHighlighted(false); });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popGrid->popup(DBGrid->viewport()->mapToGlobal(at)); });
    // The menu entries take the same way as a click on the header, so choosing the same one twice
    // reverses the order.
    connect(mnSortItemNo, &QAction::triggered, this, [this] { SortByColumn(0); });
    connect(mnSortDescription, &QAction::triggered, this, [this] { SortByColumn(1); });
    // Runs the item search as a modal window and returns the trimmed number, or an empty string
    // when it is cancelled, which SearchItem takes as no change. The conditions and flags are set
    // before OpenItems, and the typed text goes in last.
    ChooseItem = [this](const QString& typed, bool onDescription) {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        // Inventory parts that are not the tree's root, without quantities.
        search.SetWhereLine(QStringLiteral("Where ((IsRoot = 0) or (IsRoot is Null)) and i.ItemType=0"));
        search.ShowQuantityField = false;
        search.IsSearchOnDescription = onDescription;
        search.ForceSearchonDesc = onDescription;
        search.OpenItems();
        search.StartSearch(typed);
        return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
    };
    FModule->OnDatabaseEvent = [this](bool warehouses) {
        if (!warehouses) {
            // The rows are read again: the grid keeps the item the clerk was on.
            FillGridKeepingRow();
            return;
        }
        // The ticks stay with their warehouses; a new warehouse comes ticked while there is room.
        QMap<int, Qt::CheckState> ticks;
        for (int i = 0; i < CkListWH->count(); ++i)
            ticks.insert(CkListWH->item(i)->data(Qt::UserRole).toInt(), CkListWH->item(i)->checkState());
        // The list is built anew and ticked by position, so the ticks gathered above are put back
        // afterwards by warehouse ID.
        FillWarehouses();
        FFilling = true;
        int ticked = 0;
        for (int i = 0; i < CkListWH->count(); ++i) {
            QListWidgetItem* item = CkListWH->item(i);
            const int id = item->data(Qt::UserRole).toInt();
            item->setCheckState(ticks.contains(id) ? ticks.value(id)
                                                   : (ticked < TDMItemByWH::MaxColumns ? Qt::Checked : Qt::Unchecked));
            ticked += item->checkState() == Qt::Checked ? 1 : 0;
        }
        FFilling = false;
        // On this event the module has read the warehouses but not the items, so the statement is
        // built again here for the new columns.
        ShowWarehouses();
    };
    // Has to precede the fills below: it starts the transaction and reads the warehouses that
    // FillWarehouses copies. OnDatabaseEvent is already set at this point, so an early event finds
    // its handler.
    FModule->ConnectDatabase();
    FFilling = true;
    for (const auto& [id, name] : FModule->QueryCategories())
        cboCategory->addItem(name, id);
    // The entry for all items is known by bounds of 0 and its text. It is shown plainly and
    // carries an empty string, which SetFilterItemNo takes as no filter. Others read like "1001 -
    // Bolt" and carry "1001".
    for (const auto& item : FModule->QueryItemFilters())
        cboParentItem->addItem(item.Lft == 0 && item.Rgt == 0 && item.ItemNo == ItemWindowText::ALL.Text()
                                   ? item.ItemNo
                                   : item.ItemNo + QStringLiteral(" - ") + item.Description,
                               item.Lft == 0 && item.Rgt == 0 && item.ItemNo == ItemWindowText::ALL.Text() ? QString() : item.ItemNo);
    FFilling = false;
    FillWarehouses();
    AfterConstruction();
}

TfrmItemByWarehs::~TfrmItemByWarehs()
{
    // The child widgets are deleted later by the base class, so the list can still be read here.
    SaveTicks();
    LanguageForm1->ReleaseLanguage();
}

QString TfrmItemByWarehs::SettingsFile() const
{
    // The slash is added when it is missing: "/data/user" and a database "/db/Shop.GDB" give
    // "/data/user/ShopItByWH.ini". An empty folder stays empty, which leaves a relative name; a
    // null database gives the plain file name.
    QString folder = GetUserDataFolder();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + ItemByWHSettingsFileName(FDatabase ? FDatabase->DatabaseName() : QString());
}

void TfrmItemByWarehs::FillWarehouses()
{
    // Setting data, flags and ticks below would each raise itemChanged and start a rebuild.
    FFilling = true;
    CkListWH->clear();
    int n = 0;
    for (const auto& [id, name] : FModule->Warehouses()) {
        auto* item = new QListWidgetItem(name, CkListWH);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Entries 0 to 50 start ticked and the rest unticked, since the module shows at most 51
        // columns. The ID in the user role is what the rest of the window uses to name the
        // warehouse.
        item->setCheckState(n++ < TDMItemByWH::MaxColumns ? Qt::Checked : Qt::Unchecked);
    }
    FFilling = false;
}

void TfrmItemByWarehs::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The ticks are loaded once; a later show keeps what the clerk has set since. The flag drops
    // after ShowWarehouses, so opening the window does not bring up the message about too many
    // warehouses.
    if (FFirstShow) {
        LoadTicks();
        ShowWarehouses();
        FFirstShow = false;
    }
}

void TfrmItemByWarehs::TicksChanged()
{
    // An empty list counts as not fully ticked, so the button then offers to select all.
    bool all = CkListWH->count() > 0;
    for (int i = 0; i < CkListWH->count(); ++i)
        all = all && CkListWH->item(i)->checkState() == Qt::Checked;
    btnSelectAll->setText(all ? ItemWindowText::DESELECT_ALL.Text() : ItemWindowText::SELECT_ALL.Text());
    if (chkAutoShow->isChecked())
        ShowWarehouses();
}

void TfrmItemByWarehs::ShowWarehouses()
{
    QStringList names;
    QList<int> ids;
    // The list order becomes the column order. Greyed entries are left out, as just the fully
    // ticked state counts.
    for (int i = 0; i < CkListWH->count(); ++i)
        if (CkListWH->item(i)->checkState() == Qt::Checked) {
            names << CkListWH->item(i)->text();
            ids << CkListWH->item(i)->data(Qt::UserRole).toInt();
        }
    // The message does not stop the build: the module takes the first MaxColumns of the names and
    // IDs passed on.
    if (names.size() > ShownMaximum && !FFirstShow)
        MessageDlg(Format(ItemWindowText::MAX_WAREHOUSES.Text(), {ShownMaximum}), TMsgDlgType::mtInformation, mbOK);
    // Both settings are plain values in the module until BuildItemQuery reads them, so they have
    // to be set before it.
    FModule->SetShowQtyOnParent(chkQtyOnParent->isChecked());
    FModule->SetQuantityColumn(cbQtyType->currentData().toString());
    RunGuarded([&] { FModule->BuildItemQuery(names, ids); });
    FillGrid();
}

void TfrmItemByWarehs::FillGridKeepingRow()
{
    const int row = DBGrid->currentRow();
    // The item is remembered by its shown text, because its row number may change with the new
    // rows. That text includes the indent, so an item moved to another tree level is not found
    // again and the first row is chosen.
    const QString current = row >= 0 && DBGrid->item(row, 0) ? DBGrid->item(row, 0)->text() : QString();
    FillGrid();
    for (int r = 0; r < DBGrid->rowCount(); ++r)
        if (DBGrid->item(r, 0) && DBGrid->item(r, 0)->text() == current) {
            DBGrid->setCurrentCell(r, 0);
            return;
        }
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(0, 0);
}

void TfrmItemByWarehs::FillGrid()
{
    const TDMItemByWH& m = *FModule;
    // This drops the cells and the header items but keeps the row and column counts, so counts and
    // titles are set again below.
    DBGrid->clear();
    DBGrid->setColumnCount(2 + int(m.ColumnNames().size()));
    QStringList titles{LanguageForm1->LanguageText(QStringLiteral("DBGrid.ItemNo"), QStringLiteral("Item No.")),
                       LanguageForm1->LanguageText(QStringLiteral("DBGrid.Description"), QStringLiteral("Description"))};
    titles << m.ColumnNames();
    DBGrid->setHorizontalHeaderLabels(titles);
    // The header items exist by now, because a title was given for every column; the two fixed
    // columns keep their default alignment.
    for (int c = 2; c < DBGrid->columnCount(); ++c)
        DBGrid->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    DBGrid->setRowCount(int(m.Rows().size()));
    for (int r = 0; r < int(m.Rows().size()); ++r) {
        const TDMItemByWH::TRow& row = m.Rows()[size_t(r)];
        QFont font = DBGrid->font();
        // Items with children stand out in bold, whether or not they show quantities of their own.
        font.setBold(row.ChildCount > 0);
        const auto put = [&](int c, const QString& text, bool right) {
            auto* item = new QTableWidgetItem(text);
            item->setFont(font);
            if (right)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid->setItem(r, c, item);
        };
        put(0, row.ItemNoIndent(), false);
        put(1, row.ItemDescIndent(), false);
        // A missing quantity leaves the cell blank, while a real zero shows as 0. With comma and
        // dot as separators, 1234.5 reads "1,234.5" and -20 reads "(20)".
        for (int i = 0; i < int(row.Quantities.size()); ++i)
            put(2 + i, row.Quantities[size_t(i)] ? FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"),
                                                               row.Quantities[size_t(i)]->ToDouble())
                                                 : QString(),
                false);
        for (int i = 0; i < int(row.Quantities.size()); ++i)
            DBGrid->item(r, 2 + i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

// The ticks as saved: "Count" entries, each 0 (not ticked), 1 (ticked) or 2 (greyed). A file
// that cannot be read leaves the list as it is.
void TfrmItemByWarehs::LoadTicks()
{
    try {
        TIniFile ini(SettingsFile(), false);
        // Without a saved section, as on the first use, the ticks set by FillWarehouses stay.
        if (!ini.SectionExists(QString::fromLatin1(TicksSection)))
            return;
        const int count = ini.ReadInteger(QString::fromLatin1(TicksSection), QStringLiteral("Count"), 0);
        FFilling = true;
        // Entries are matched by their place in the list. With a Count of 3 and five warehouses,
        // the last two keep the tick they had; entries beyond the end of the list are ignored.
        for (int i = 0; i < count && i < CkListWH->count(); ++i) {
            const int state = ini.ReadInteger(QString::fromLatin1(TicksSection), QStringLiteral("Item%1").arg(i), 0);
            CkListWH->item(i)->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
        FFilling = false;
    } catch (...) {
        // Lowered here as well: left raised after a failed read, it would make the window ignore
        // further ticks.
        FFilling = false;
    }
}

void TfrmItemByWarehs::SaveTicks()
{
    // Called from the destructor, so a file that cannot be written must not let an exception out;
    // the ticks are then simply not kept.
    try {
        TIniFile ini(SettingsFile(), false);
        const QString section = QString::fromLatin1(TicksSection);
        // Erased first, so that entries from a longer list do not remain behind the new Count.
        ini.EraseSection(section);
        ini.WriteInteger(section, QStringLiteral("Count"), CkListWH->count());
        for (int i = 0; i < CkListWH->count(); ++i) {
            const Qt::CheckState s = CkListWH->item(i)->checkState();
            ini.WriteInteger(section, QStringLiteral("Item%1").arg(i), s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0);
        }
        ini.UpdateFile();
    } catch (...) {
    }
}

QStringList TfrmItemByWarehs::TickedNames() const
{
    // The names come in list order, and greyed entries do not count as ticked.
    QStringList names;
    for (int i = 0; i < CkListWH->count(); ++i)
        if (CkListWH->item(i)->checkState() == Qt::Checked)
            names << CkListWH->item(i)->text();
    return names;
}

namespace {

QString ItemByWHQuoted(QString text)
{
    // Quotes inside the text are doubled, so that O'Neil becomes 'O''Neil' and the name does not
    // end early in the filter.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

const TNvxReportClass& ItemByWHReportClass(const QString& name)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
    // A missing class raises a message naming it, so callers may use the reference without a
    // check.
    if (!cls)
        throw Exception(ReportFrameworkText::CLASS_NOT_REGISTERED.Text().arg(name));
    return *cls;
}

} // namespace

void TfrmItemByWarehs::PrintItems()
{
    std::unique_ptr<TNvxReport> report = ItemByWHReportClass(TNvxReportQuantityItemByWarehouse::StaticClassName()).CreateBare();
    // The cast holds as long as the class registered under this name creates this very type;
    // nothing checks it at run time.
    auto& quantities = static_cast<TNvxReportQuantityItemByWarehouse&>(*report);
    // The columns of the ticked warehouses, in the kind of quantity the grid shows.
    if (CkListWH->count() > 0) {
        // With an empty warehouse list this step is skipped and the report keeps its own
        // selection.
        quantities.ClearSelectedWarehouses();
        for (int i = 0; i < CkListWH->count(); ++i)
            if (CkListWH->item(i)->checkState() == Qt::Checked)
                quantities.AddSelectedWarehouse(CkListWH->item(i)->data(Qt::UserRole).toInt());
    }
    quantities.ShowControlQty = cbQtyType->currentData().toString() == QLatin1String("CONTROLQTY");
    // Comes after the warehouses and the kind of quantity are set, and before the filters and the
    // order are assigned.
    report->BuildDefinition();
    QStringList filters;
    // The filters repeat what the grid shows. A category of -1 adds none, and item bounds of 4 and
    // 11 add "ITEM.LFT#>=#4" and "ITEM.RGT#<=#11", the same subtree as in BuildItemQuery.
    if (cboCategory->currentData().toInt() >= 0)
        filters << QStringLiteral("ITEM_CATEGORYID.NAME#in#(%1)").arg(ItemByWHQuoted(cboCategory->currentText()));
    if (FModule->FilterLft() != 0 && FModule->FilterRgt() != 0)
        filters << QStringLiteral("ITEM.LFT#>=#%1").arg(FModule->FilterLft()) << QStringLiteral("ITEM.RGT#<=#%1").arg(FModule->FilterRgt());
    report->AssignReportFilters(filters);
    // In tree order ReportOrder is empty, and the report is given no group from here.
    if (const QString order = ReportOrder(); !order.isEmpty())
        report->AssignReportGroups({{order, false, false, FModule->SortDescending() ? QStringLiteral("DESC") : QStringLiteral("ASC")}});
    report->Show();
}

void TfrmItemByWarehs::PrintByItem()
{
    const int row = DBGrid->currentRow();
    // Covers a grid without a current row, where the index is -1, and keeps the lookup in Rows
    // within its bounds.
    if (row < 0 || row >= int(FModule->Rows().size()))
        return;
    std::unique_ptr<TNvxReport> report = ItemByWHReportClass(TNvxReportMutationByItemByWarehouse::StaticClassName()).Create(false);
    QStringList names;
    // Quoted one by one before joining, so two warehouses give a list such as 'Main','O''Neil'.
    for (const QString& name : TickedNames())
        names << ItemByWHQuoted(name);
    QStringList filters;
    // No warehouse ticked: the item's movements in every warehouse.
    if (!names.isEmpty())
        filters << QStringLiteral("MUTASIBYITEM_WAREHOUSEID.NAME#in#(%1)").arg(names.join(QLatin1Char(',')));
    // The number comes from the module's row, since the text in the cell starts with the indent
    // blanks.
    filters << QStringLiteral("ITEM.ITEMNO#in#(%1)").arg(ItemByWHQuoted(FModule->Rows()[size_t(row)].ItemNo));
    report->AssignReportFilters(filters);
    report->Show();
}

void TfrmItemByWarehs::SortByColumn(int gridColumn)
{
    if (gridColumn < 0 || gridColumn >= DBGrid->columnCount())
        return;
    // The statement's columns: number, description, four more, then the warehouses.
    const int statementColumn = gridColumn < 2 ? gridColumn + 1 : gridColumn + 5;
    // A second click on the sorted column turns it descending and a third ascending again; another
    // column starts ascending.
    const bool descending = FModule->SortColumn() == statementColumn && !FModule->SortDescending();
    RunGuarded([&] { FModule->SetSortColumn(statementColumn, descending); });
    FillGrid();
    DBGrid->horizontalHeader()->setSortIndicatorShown(true);
    // This just draws the arrow; the rows already come in order from the statement.
    DBGrid->horizontalHeader()->setSortIndicator(gridColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

QString TfrmItemByWarehs::ReportOrder() const
{
    const int column = FModule->SortColumn();
    if (column == 1)
        return QStringLiteral("ITEM.ITEMNO");
    if (column == 2)
        return QStringLiteral("ITEM.ITEMDESCRIPTION");
    // Warehouse columns start at 7, so column 8 is index 1; with ID 12 there and QUANTITY shown
    // the result is "GET_ITEMBALANCEWH_12.QUANTITY". Tree order, column 0, gives a negative index
    // and thus an empty string.
    const int warehouse = column - 7;
    if (warehouse < 0 || warehouse >= FModule->ColumnIDs().size())
        return QString();
    // The report names a warehouse column by the warehouse's ID.
    return QStringLiteral("GET_ITEMBALANCEWH_%1.%2").arg(FModule->ColumnIDs()[warehouse]).arg(FModule->QuantityColumn());
}

void TfrmItemByWarehs::TickHighlighted(bool tick)
{
    const QList<QListWidgetItem*> highlighted = CkListWH->selectedItems();
    if (highlighted.isEmpty())
        return;
    // The flag joins the changes into a single rebuild by TicksChanged.
    FFilling = true;
    for (QListWidgetItem* item : highlighted)
        item->setCheckState(tick ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
    TicksChanged();
}

// ------------------------------------------------------------------ the item search boxes

bool TfrmItemByWarehs::eventFilter(QObject* watched, QEvent* event)
{
    // Two pairs of boxes are served: those of the find panel, which move the grid's cursor, and
    // the item search boxes, which open the search window. Anything else goes to the base class.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && (box == edtFindCode || box == edtFindDesc) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Escape) {
            pnlFind->setVisible(false);
            DBGrid->setFocus();
            return true;
        }
        // Keys that add no character, such as arrows and Backspace, and shortcuts with Ctrl or Alt
        // reach the box without a check.
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return TAnchestorForm::eventFilter(watched, event);
        // Works out what the box would hold after this key: "12" with the caret at its end and a
        // typed 5 gives "125", and a selection is replaced. The box itself has not changed yet, so
        // the key can still be refused.
        QString wanted = box->text();
        wanted.replace(box->selectionStart() >= 0 ? box->selectionStart() : box->cursorPosition(),
                       box->selectionStart() >= 0 ? box->selectedText().size() : 0, text);
        // The check also does the finding: on a match FindRow has already moved the grid to that
        // row.
        if (!FindRow(wanted, box == edtFindDesc)) {
            // A text no row holds is not taken.
            QApplication::beep();
            return true;
        }
        return TAnchestorForm::eventFilter(watched, event);
    }
    if (!box || (box != edtFindItemNo && box != edtFindDescription))
        return TAnchestorForm::eventFilter(watched, event);
    // Not swallowed: the event goes on to the base class below, so the box still gets its own
    // focus handling.
    if (event->type() == QEvent::FocusOut) {
        FindBoxLeft(box);
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter moves on to the next widget, as Tab would, and starts no search.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        QString typed;
        const QString text = key->text();
        const bool control = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        // Tested before the plain characters, because a paste usually comes with Ctrl held, which
        // the other branch refuses.
        if (key->matches(QKeySequence::Paste))
            typed = QGuiApplication::clipboard()->text();
        else if (!control && !text.isEmpty() && text.at(0).isPrint() && key->key() != Qt::Key_Escape &&
                 key->key() != Qt::Key_Backspace)
            typed = text;
        if (!typed.isEmpty()) {
            // The typed text opens the item search, started with the box's text and what was
            // typed (also what is typed before the search is up).
            if (FPendingTyped.isEmpty() && !FSearching)
                QMetaObject::invokeMethod(this, [this, box] { SearchItem(box); }, Qt::QueuedConnection);
            // The first key takes over the box's text and queues one search; later keys are added.
            // With "AB" in the box, typing 1 and 2 before the search opens gives "AB12" and a
            // single window.
            if (FPendingTyped.isEmpty())
                FPendingTyped = box->text();
            if (!FSearching)
                FPendingTyped += typed;
            // The key does not reach the box, whose text changes when SearchItem has a chosen
            // item.
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmItemByWarehs::SearchItem(QLineEdit* box)
{
    // Taken and cleared before anything can return, so the next key typed starts afresh and queues
    // a new search.
    const QString typed = FPendingTyped;
    FPendingTyped.clear();
    if (FSearching || !ChooseItem)
        return;
    // The modal window runs its own event loop, in which another queued search could arrive; the
    // flag turns it away.
    FSearching = true;
    QString itemNo;
    RunGuarded([&] { itemNo = ChooseItem(typed, box == edtFindDescription); });
    FSearching = false;
    // After a cancelled search the filter and both boxes stay as they were.
    if (itemNo.isEmpty())
        return;
    RunGuarded([&] { FModule->SetFilterItemNo(itemNo); });
    FFilling = true;
    const int index = cboParentItem->findData(itemNo);
    // An item not in the list, for instance a suspended one, leaves the list's choice alone; the
    // filter set above still applies.
    if (index >= 0)
        cboParentItem->setCurrentIndex(index);
    FFilling = false;
    // One box shows the choice and the other is emptied, so that it is plain which of them was
    // searched.
    QLineEdit* other = box == edtFindItemNo ? edtFindDescription : edtFindItemNo;
    other->clear();
    box->setText(box == edtFindItemNo ? itemNo : FModule->FilterDescription());
    ShowWarehouses();
}

void TfrmItemByWarehs::FindBoxLeft(QLineEdit* box)
{
    (void)box;
    // Both boxes empty: the filter returns to every item.
    if (!edtFindItemNo->text().trimmed().isEmpty() || !edtFindDescription->text().trimmed().isEmpty())
        return;
    // Without a filter there is nothing to undo, and leaving an empty box does not read the items
    // again.
    if (FModule->FilterItemNo().isEmpty())
        return;
    RunGuarded([&] { FModule->SetFilterItemNo(QString()); });
    FFilling = true;
    // Entry 0 is the one for all items, added first by QueryItemFilters. FFilling keeps the list's
    // own handler from building the statement a second time.
    cboParentItem->setCurrentIndex(0);
    FFilling = false;
    ShowWarehouses();
}

bool TfrmItemByWarehs::FindRow(const QString& text, bool inDescription)
{
    const std::vector<TDMItemByWH::TRow>& rows = FModule->Rows();
    // Searches from the top, in any case and anywhere in the text, in the values without indent:
    // "bol" finds "Steel Bolt". An empty text matches the first row.
    for (size_t r = 0; r < rows.size(); ++r)
        if ((inDescription ? rows[r].Description : rows[r].ItemNo).contains(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(int(r), inDescription ? 1 : 0);
            return true;
        }
    return false;
}
