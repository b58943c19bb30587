/*
 * Lets the clerk pick a file, give each of its columns a meaning, correct the cells and import the
 * result. FModule holds the real mapping and data; the two tables are copies that ShowMapping and
 * ShowData rebuild, and the clerk's changes go back through SetDefinedIndex and SetCell. FFilling
 * is raised while the code itself writes cells, so that these writes are not taken for edits. A
 * new load or a changed meaning comes back through OnRefreshDataTitles, which renames the data
 * columns. Import ends the dialog with mrOk only when the module accepts the rows, which are then
 * kept in FRows.
 */
#include "inventory/ImportSN.h"

#include "inventory/InventoryWindowParts.h"
#include "inventory/SNText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QAction>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Width of a data column by the meaning of its source column.
int ImportSNColumnWidth(int index)
{
    // The position in the table is the meaning's index: 2, the serial number, gives 100, and
    // anything outside 0 to 4 gives 80.
    static const int widths[] = {80, 90, 100, 60, 70};
    return index >= 0 && index <= 4 ? widths[index] : 80;
}

} // namespace

TfrmImportSN::TfrmImportSN(QWidget* owner, int kind, bool expiryManaged)
    : TAnchestorForm(owner), FKind(kind), FExpiryManaged(expiryManaged)
{
    setObjectName(QStringLiteral("frmImportSN"));
    SetCaption(QStringLiteral("Import Serial Number"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(640, 480);

    auto* lblFileName = new QLabel(QStringLiteral("File Name"), this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    lblFileName->setBuddy(edtFileName);
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    btnBrowse->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    btnBrowse->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnExtract = new QPushButton(QStringLiteral("&Extract"), this);
    btnExtract->setObjectName(QStringLiteral("btnExtract"));
    // Starts disabled because the field is empty; the textChanged handler below enables it once
    // the name holds more than spaces.
    btnExtract->setEnabled(false);

    auto* lblMapping = new QLabel(QStringLiteral("Columns"), this);
    lblMapping->setObjectName(QStringLiteral("lblMapping"));
    grdMapping = new QTableWidget(0, 2, this);
    grdMapping->setObjectName(QStringLiteral("grdMapping"));
    grdMapping->verticalHeader()->hide();
    grdMapping->horizontalHeader()->setStretchLastSection(true);
    grdMapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMapping->setColumnWidth(ColSource, 160);

    auto* lblData = new QLabel(QStringLiteral("Data"), this);
    lblData->setObjectName(QStringLiteral("lblData"));
    DBGrid1 = new QTableWidget(0, 0, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // With this policy the grid emits customContextMenuRequested instead of handling the click
    // itself, and the handler below opens PopupMenu1.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    actInsert = new QAction(QStringLiteral("&Insert"), this);
    actInsert->setObjectName(QStringLiteral("actInsert"));
    actInsert->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The shortcut works only while the focus is in a widget that owns the action or in its
    // children. Together with adding the actions to DBGrid1 this keeps Ctrl+Insert and Ctrl+Delete
    // free for the file name field.
    actInsert->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actInsert->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    actDelete = new QAction(QStringLiteral("&Delete"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    actDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actDelete->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    PopupMenu1->addAction(actInsert);
    PopupMenu1->addAction(actDelete);
    DBGrid1->addAction(actInsert);
    DBGrid1->addAction(actDelete);

    btnImport = new QPushButton(QStringLiteral("&Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setIcon(QIcon::fromTheme(QStringLiteral("document-import")));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setIcon(QIcon::fromTheme(QStringLiteral("dialog-cancel")));
    // In a Qt dialog an auto-default button can be pressed by Enter from another field. Switched
    // off, Enter in the file name does not start an extract or import.
    for (QPushButton* b : {btnExtract, btnImport, btnCancel})
        b->setAutoDefault(false);

    auto* file = new QHBoxLayout;
    file->addWidget(lblFileName);
    file->addWidget(edtFileName, 1);
    file->addWidget(btnBrowse);
    file->addWidget(btnExtract);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnImport);
    bottom->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(file);
    main->addWidget(lblMapping);
    main->addWidget(grdMapping, 1);
    main->addWidget(lblData);
    main->addWidget(DBGrid1, 2);
    main->addLayout(bottom);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    grdMapping->setHorizontalHeaderLabels(
        {LanguageForm1->LanguageText(QStringLiteral("grdMapping.SOURCECOLUMN"), QStringLiteral("Source Column")),
         LanguageForm1->LanguageText(QStringLiteral("grdMapping.DEFINEDCOLUMN"), QStringLiteral("Defined to Column"))});
    // Replaces the plain title set at the top, after the language has been loaded. Kind 2 names
    // batches, any other kind serial numbers.
    SetCaption(Format(SNText::IMPORT_CAPTION.Text(), {kind == 2 ? SNText::BATCH.Text() : SNText::SERIAL.Text()}));

    // The callback keeps a pointer to this dialog, which is sound because FModule is its member
    // and does not outlive it.
    FModule.OnRefreshDataTitles = [this] { RefreshDataTitles(); };
    connect(edtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnExtract->setEnabled(!text.trimmed().isEmpty()); });
    connect(btnBrowse, &QToolButton::clicked, this, [this] {
        const QString name = QFileDialog::getOpenFileName(this, windowTitle(), QString(),
                                                          QStringLiteral("Ms Excel file (*.xls);;CSV file (*.csv)"));
        // A cancelled file dialog returns an empty name, and the one already typed stays. Setting
        // the text also fires textChanged, which enables Extract.
        if (!name.isEmpty())
            edtFileName->setText(name);
    });
    connect(btnExtract, &QPushButton::clicked, this, [this] { btnExtractClick(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // For a scrolling widget Qt reports the point in viewport coordinates, so it is mapped
        // from the viewport; mapping from the grid would shift the menu by the headers.
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        // A row can be added only when the columns are known, and deleted only when there is one.
        actInsert->setEnabled(!FModule.Mapping.empty());
        actDelete->setEnabled(!FModule.Data.empty());
    });
    connect(actInsert, &QAction::triggered, this, [this] {
        FModule.InsertRow();
        ShowData();
        // InsertRow appends, so the new row is the last one and is made current for typing.
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, 0);
    });
    connect(actDelete, &QAction::triggered, this, [this] {
        // The row is remembered before the grid is rebuilt. Afterwards the same index holds the
        // following row, or min steps back to the last: deleting index 4 of five rows selects
        // index 3. With no current row the index is -1, which DeleteRow ignores.
        const int row = DBGrid1->currentRow();
        FModule.DeleteRow(row);
        ShowData();
        if (DBGrid1->rowCount() > 0)
            DBGrid1->setCurrentCell(std::min(row, DBGrid1->rowCount() - 1), std::max(0, DBGrid1->currentColumn()));
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { DataCellChanged(r, c); });
}

// LanguageForm1 is a child object that Qt deletes only in the base destructor, so it still exists
// here.
TfrmImportSN::~TfrmImportSN() { LanguageForm1->ReleaseLanguage(); }

// Ignored stays first because ShowMapping falls back to entry 0. Serial numbers without expiry
// dates get three choices, batches with expiry dates all five.
std::vector<int> TfrmImportSN::OfferedMeanings() const
{
    std::vector<int> offered{TdmImportSN::Ignored, TdmImportSN::ItemNo, TdmImportSN::SerialNumber};
    if (FKind == 2)
        offered.push_back(TdmImportSN::Quantity);
    if (FExpiryManaged)
        offered.push_back(TdmImportSN::ExpiredDate);
    return offered;
}

void TfrmImportSN::btnExtractClick()
{
    const QString name = edtFileName->text().trimmed();
    const QString upper = name.toUpper();
    // The name is compared in upper case, so .xls and .XLS are treated alike. A name with neither
    // extension reads nothing.
    RunGuarded([&] {
        if (upper.contains(QLatin1String(".XLS")))
            FModule.ReadExcelFile(name);
        else if (upper.contains(QLatin1String(".CSV")))
            FModule.ReadCSVFile(name);
    });
    // A failed read throws before Mapping and Data are replaced, so what these calls draw is then
    // the former content.
    ShowMapping();
    ShowData();
}

void TfrmImportSN::btnImportClick()
{
    // Text still in an open cell editor has not reached the module yet. It must be committed
    // first, or ImportRows would check the old value.
    CommitGridEditor(DBGrid1);
    // FRows is assigned only if ImportRows returns; when it throws, the dialog stays open so the
    // clerk can correct the row.
    if (RunGuarded([&] { FRows = FModule.ImportRows(FKind, FExpiryManaged); }))
        SetModalResult(mrOk);
}

void TfrmImportSN::ShowMapping()
{
    FFilling = true;
    grdMapping->setRowCount(int(FModule.Mapping.size()));
    const std::vector<int> offered = OfferedMeanings();
    for (int r = 0; r < int(FModule.Mapping.size()); ++r) {
        auto* source = new QTableWidgetItem(FModule.Mapping[size_t(r)].SourceColumn);
        source->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grdMapping->setItem(r, ColSource, source);
        auto* pick = new QComboBox(grdMapping);
        pick->setObjectName(QStringLiteral("cbDefined%1").arg(r));
        for (const int m : offered)
            pick->addItem(TdmImportSN::DefinedName(m), m);
        // findData returns -1 for a meaning that is not offered, and max turns this into 0, the
        // Ignored entry.
        pick->setCurrentIndex(std::max(0, pick->findData(FModule.Mapping[size_t(r)].DefinedIndex)));
        pick->installEventFilter(this);
        // The activated signal comes only from a choice by the user, not from setCurrentIndex. The
        // meaning is taken from the item data because the list position can differ: for serial
        // numbers with expiry dates, ExpiredDate is at position 3 but has the value 4.
        connect(pick, &QComboBox::activated, this, [this, r, pick](int index) {
            FModule.SetDefinedIndex(r, pick->itemData(index).toInt());
        });
        grdMapping->setCellWidget(r, ColDefined, pick);
    }
    if (grdMapping->rowCount() > 0)
        grdMapping->setCurrentCell(0, ColSource);
    FFilling = false;
}

// A meaning is chosen from the list: letters typed on it choose nothing.
bool TfrmImportSN::eventFilter(QObject* watched, QEvent* event)
{
    // setCellWidget makes the box a child of the grid's viewport, so the grid is its grandparent.
    // Arrow keys and Enter carry no printable text and still reach the box, while letters, digits
    // and the space are swallowed.
    if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(watched) && watched->parent() &&
        watched->parent()->parent() == grdMapping) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// The grid gets one column per mapping entry, and QStringList::value gives an empty text where a
// row is shorter. The titles come last because RefreshDataTitles does nothing until the column
// counts agree.
void TfrmImportSN::ShowData()
{
    FFilling = true;
    DBGrid1->setColumnCount(int(FModule.Mapping.size()));
    DBGrid1->setRowCount(int(FModule.Data.size()));
    for (int r = 0; r < int(FModule.Data.size()); ++r)
        for (int c = 0; c < int(FModule.Mapping.size()); ++c)
            DBGrid1->setItem(r, c, new QTableWidgetItem(FModule.Data[size_t(r)].value(c)));
    FFilling = false;
    RefreshDataTitles();
}

void TfrmImportSN::RefreshDataTitles()
{
    QStringList titles;
    for (const TImportSNMapping& m : FModule.Mapping)
        titles << m.DefinedColumn;
    // While a file is loading the module calls this before ShowData has resized the grid. The
    // counts may differ then, and ShowData calls it again afterwards.
    if (DBGrid1->columnCount() != int(titles.size()))
        return;
    DBGrid1->setHorizontalHeaderLabels(titles);
    // Each meaning has its width; a title wider than that widens its column so it reads whole.
    const QFontMetrics metrics(DBGrid1->horizontalHeader()->font());
    // The 16 pixels are room beside the title. A quantity column stays at 60 until its title
    // measures more than 44; a title of 70 makes it 86.
    for (int c = 0; c < int(FModule.Mapping.size()); ++c)
        DBGrid1->setColumnWidth(c, std::max(ImportSNColumnWidth(FModule.Mapping[size_t(c)].DefinedIndex),
                                            metrics.horizontalAdvance(titles[c]) + 16));
}

void TfrmImportSN::DataCellChanged(int row, int column)
{
    // Cells written by ShowData raise the same signal and must not be stored back as edits.
    if (FFilling)
        return;
    FModule.SetCell(row, column, DBGrid1->item(row, column)->text());
    // SetCell keeps at most 50 characters, so after a paste of 60 the cell would show more than is
    // stored. The stored text is put back, with FFilling raised so that setText does not enter
    // this method again.
    if (DBGrid1->item(row, column)->text() != FModule.Data[size_t(row)].value(column)) {
        FFilling = true;
        DBGrid1->item(row, column)->setText(FModule.Data[size_t(row)].value(column));
        FFilling = false;
    }
}
