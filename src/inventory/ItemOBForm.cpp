/*
 * Edits an item's opening balance as a grid of lines, each with number, date, warehouse, quantity,
 * cost, serial numbers and control quantity. LoadLines copies the module's entries into FLines,
 * and the grid is redrawn from there; only btnOKClick writes the lines and their totals back. The
 * first FCount slots of FLines are the lines shown, while later slots are kept for adjustments
 * already stored. LoadWarehouses has to run before LoadLines, because names and the default
 * warehouse come from its list. Typed cells are taken through a queued call, so code that reads
 * the lines first calls CommitOpenEditor. A refused value throws out of Refuse and ends in
 * RunGuarded, after which the grid is drawn again from the lines.
 */
#include "inventory/ItemOBForm.h"

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemWindowText.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/BarcodeMark.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;

namespace {

// Limits a typed invoice number and is also handed to IncStrNumber when a number is counted up.
constexpr int MaxNumberLength = 30;

// Shows up to four decimals and no trailing zeros: 1234.5 gives "1,234.5" and zero gives "0".
QString AmountText(Currency c)
{
    return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble());
}

// The warehouse column completes a typed name from the warehouse names.
class TWarehouseDelegate : public QStyledItemDelegate {
public:
    // The list is borrowed, not copied: it is the form's FWarehouses, still empty when the
    // delegate is made. Each new editor reads it afresh, so names loaded later are offered too.
    TWarehouseDelegate(QObject* parent, const QList<QPair<int, QString>>* names) : QStyledItemDelegate(parent), FNames(names) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            QStringList names;
            for (const auto& w : *FNames)
                names << w.second;
            // The line edit is the completer's parent, so both go together when the cell's editor
            // closes.
            auto* completer = new QCompleter(names, edit);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::InlineCompletion);
            edit->setCompleter(completer);
        }
        return editor;
    }

private:
    const QList<QPair<int, QString>>* FNames;
};

// The amount columns show "#,##0.####" and edit "###0.####".
class TAmountDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class first puts the displayed text in, then the grouping is taken out, so
    // "1,234.5" is edited as "1234.5". Leaving the editor unchanged can therefore still change the
    // cell's text; the redraw after CellChanged restores the display form.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e || e->text().trimmed().isEmpty())
            return;
        try {
            e->setText(FormatFloat(QStringLiteral("###0.####"), GLCardParseAmount(e->text()).ToDouble()));
        } catch (const std::exception&) {
            // shown as it stands
        }
    }
};

// The date column shows the user's date format and edits the short date format (kept in the
// cell's user data).
class TDateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The row shown before a first line exists has no user data, so its date editor keeps the
    // empty text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && index.data(Qt::UserRole).isValid())
            e->setText(index.data(Qt::UserRole).toString());
    }
};

} // namespace

// The grid starts with a single blank row. Neither warehouses nor lines are read here, so
// LoadWarehouses and LoadLines have to follow. numbered is the starting value for the entry
// numbers that AddLine gives out.
TfrmItemOB::TfrmItemOB(QWidget* owner, int mode, int numbered, int count, TdmItem* module)
    : TAnchestorForm(owner), FModule(module), FMode(mode), FCount(0), FSequence(numbered)
{
    Q_UNUSED(count);
    setObjectName(QStringLiteral("frmItemOB"));
    SetCaption(QStringLiteral("Item Opening Balance"));
    SetKeyPreview(true);
    resize(620, 320);

    Grid1 = new QTableWidget(1, ColCount, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < ColCount; ++c)
        Grid1->setColumnWidth(c, c == ColSN ? 37 : c == ColControl ? 77 : 80);
    // Brings the grid's key presses to eventFilter before the grid itself acts on them.
    Grid1->installEventFilter(this);
    Grid1->setItemDelegateForColumn(ColWarehouse, new TWarehouseDelegate(Grid1, &FWarehouses));
    for (int c : {int(ColQuantity), int(ColCost), int(ColControl)})
        Grid1->setItemDelegateForColumn(c, new TAmountDelegate(Grid1));
    Grid1->setItemDelegateForColumn(ColDate, new TDateDelegate(Grid1));

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter moves through the grid's cells, so neither button may take it as a default button.
    for (QPushButton* b : {btnOK, BitBtn2})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(BitBtn2);
    auto* main = new QVBoxLayout(this);
    main->addWidget(Grid1, 1);
    main->addLayout(buttons);

    popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    mnNew = popGrid->addAction(QStringLiteral("New"));
    mnNew->setObjectName(QStringLiteral("mnNew"));
    mnDelete = popGrid->addAction(QStringLiteral("Delete"));
    mnDelete->setObjectName(QStringLiteral("mnDelete"));
    popGrid->addSeparator();
    mnSerialNo = popGrid->addAction(QStringLiteral("Serial No."));
    mnSerialNo->setObjectName(QStringLiteral("mnSerialNo"));
    // Whether serial numbers can be entered depends on the current row, so it is worked out each
    // time the menu opens.
    connect(popGrid, &QMenu::aboutToShow, this, [this] { mnSerialNo->setEnabled(CanEnterSerialNumbers()); });
    connect(mnSerialNo, &QAction::triggered, this, [this] { SerialNumberClick(); });
    // The serial-number cell's button.
    connect(Grid1, &QTableWidget::cellClicked, this, [this](int, int column) {
        // Queued, so that the grid has finished with the mouse click before the entry window
        // opens.
        if (column == ColSN)
            QMetaObject::invokeMethod(this, [this] { SerialNumberClick(); }, Qt::QueuedConnection);
    });
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popGrid->popup(Grid1->viewport()->mapToGlobal(p)); });
    connect(mnNew, &QAction::triggered, this, [this] {
        // FinishRow works on the last line whatever row is current, so the cursor is taken there
        // first.
        if (Grid1->currentRow() != Grid1->rowCount() - 1)
            Grid1->setCurrentCell(Grid1->rowCount() - 1, ColNumber);
        FinishRow();
    });
    connect(mnDelete, &QAction::triggered, this, [this] { DeleteLine(); });

    // The window closes only when btnOKClick took every line; after a refusal it stays open with
    // the lines as typed.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            SetModalResult(mrOk);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Grid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    // Leaving the grid for another control of the window (not for a message or a dialog it
    // opened): the line is taken, an empty last line dropped, and the grid goes to its first cell.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Cell editors are descendants of the grid, so moving between a cell and its editor does
        // not count as leaving.
        const auto inGrid = [this](QWidget* w) { return w && (w == Grid1 || Grid1->isAncestorOf(w)); };
        // now is null when no widget of the application has the focus, as after a switch to
        // another program; the lines are then left alone.
        if (!inGrid(old) || inGrid(now) || !now || now->window() != this || !isVisible())
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
            return;
        // Focus is still changing at this point. GridExit runs afterwards and looks again whether
        // the grid has it back.
        QMetaObject::invokeMethod(this, [this] { GridExit(); }, Qt::QueuedConnection);
    });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The titles stand in column order, since headers are set by position. A null key marks a
    // title that is shown as it is, without asking for a translation.
    const char* const titles[ColCount][2] = {{"Grid1.Number", "Invoice No."}, {"Grid1.Date", "Date"},
                                             {"Grid1.Warehouse", "Warehouse"}, {"Grid1.Quantity", "Quantity"},
                                             {"Grid1.Cost", "Cost"},          {nullptr, "SN"},
                                             {"Grid1.ControlQty", "Control Qty"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << (t[0] ? LanguageForm1->LanguageText(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]))
                         : QString::fromLatin1(t[1]));
    Grid1->setHorizontalHeaderLabels(headers);

    TIBSQL& q = FModule->LookupStatement();
    const QString flags = SelectText(q, QStringLiteral("select first 1 Reserved1 from Company"));
    // The setting is a string of one-character flags: the first turns on the warehouse column, the
    // twenty-second the control quantity. The size tests keep a short or empty string from being
    // read past its end and leave the column hidden.
    FMultiWarehouse = flags.size() >= 1 && flags.at(0) == QLatin1Char('1');
    FControlQty = flags.size() >= 22 && flags.at(21) == QLatin1Char('1');
    Grid1->setColumnHidden(ColWarehouse, !FMultiWarehouse);
    Grid1->setColumnHidden(ColControl, !FControlQty);
    // Every title shows whole, and the window opens wide enough for the columns shown.
    QFont titleFont = Grid1->horizontalHeader()->font();
    // Measured in bold, the wider form, so that a title still fits where the header draws it bold.
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    int columns = 0;
    for (int c = 0; c < ColCount; ++c) {
        // A column is never made narrower than its preset width: a 70 pixel title needs 94, so a
        // column of 80 grows to 94, while one of 100 would stay.
        Grid1->setColumnWidth(c, std::max(Grid1->columnWidth(c), metrics.horizontalAdvance(headers[c]) + 24));
        if (!Grid1->isColumnHidden(c))
            columns += Grid1->columnWidth(c);
    }
    const QMargins margins = main->contentsMargins();
    // What the window needs besides the columns: layout margins, the grid's frame, a row header of
    // about four digits, a vertical scroll bar and a little to spare.
    const int chrome = margins.left() + margins.right() + 2 * Grid1->frameWidth() + metrics.horizontalAdvance(QStringLiteral("0000")) +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    // Only widens. With 640 pixels of columns and 60 around them the window becomes 700 wide; with
    // 500 it keeps its present width.
    resize(std::max(width(), columns + chrome), height());
    // The last column takes what the window has beyond the columns.
    Grid1->horizontalHeader()->setStretchLastSection(true);
    // A modal dialog of the size of its columns, not a page filling the main window.
    SetOwnSizeDialog();
    AfterConstruction();
}

TfrmItemOB::~TfrmItemOB()
{
    // Keeps changes in the grid from reaching CellChanged while the form is being taken down.
    Grid1->blockSignals(true);
    // Closed other than by OK: the serial numbers entered meanwhile go again.
    if (ModalResult() != mrOk) {
        try {
            // After Cancel this has already run, and FSerialNumbersTakenOff makes the second call
            // return at once. An exception must not leave a destructor, hence the catch.
            RemoveNewSerialNumbers();
        } catch (const std::exception&) {
            // the item's transaction is rolled back with the card then
        }
    }
    LanguageForm1->ReleaseLanguage();
}

// A null Suspended counts as not suspended. The list is sorted by name, so its first entry is not
// necessarily the one with the lowest id.
void TfrmItemOB::LoadWarehouses()
{
    FWarehouses.clear();
    TIBSQL& q = FModule->LookupStatement();
    ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WareHs where WarehouseID >= 0 and "
                                    "coalesce(Suspended, 0) = 0 order by Name"));
    for (; !q.Eof(); q.Next())
        FWarehouses.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed()});
    q.Close();
}

void TfrmItemOB::LoadLines()
{
    FLines.clear();
    // The entries are copied by value, so edits in the grid leave the module's own entries
    // untouched until OK.
    for (const auto& e : FModule->OpeningEntries())
        FLines.push_back(*e);
    ItemOB::TItemOpeningBalance& ob = FModule->OpeningBalance();
    // There can be more slots than lines: with three entries and an EntryCount of 2, two lines
    // show and the third slot waits for AddLine to use it again.
    FCount = std::min<int>(ob.EntryCount, int(FLines.size()));
    // The card's single entry as typed there stands for the first line.
    TDataSet& d = FModule->dstItem();
    // Once several lines have been accepted here, or more than one is stored, the lines themselves
    // count and the card's single figures are not laid over them.
    if (!FModule->EntriesEdited() && FCount <= 1 && d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger() == 0) {
        const Currency qty = d.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency();
        const Currency cost = d.FieldByName(QStringLiteral("COST"))->AsCurrency();
        // With both quantity and cost zero the card has nothing to contribute, and the lines stay
        // as loaded.
        if (qty != Currency() || cost != Currency()) {
            if (FLines.empty()) {
                TDetailOB e;
                e.Number = ProposedNumber();
                e.NumberProposed = true;
                FLines.push_back(e);
            }
            TDetailOB& e = FLines.front();
            e.Quantity = qty;
            e.UnitCost = cost;
            e.QuantityControl = d.FieldByName(QStringLiteral("QTYCONTROL"))->AsCurrency();
            // An unset card date gives way to the default date, and likewise a negative warehouse
            // id below to the default warehouse.
            e.Date = FModule->CardAsOfDate() == TDateTime() ? DefaultDate() : FModule->CardAsOfDate();
            e.WarehouseID = FModule->CardWarehouseID() >= 0 ? FModule->CardWarehouseID() : DefaultWarehouse();
            FCount = 1;
        }
    }
    // New lines are numbered above every loaded one: with entries 1 and 4 and a start of 2 the
    // sequence becomes 4, and the next new slot gets 5.
    for (const TDetailOB& e : FLines)
        FSequence = std::max(FSequence, e.EntryNo);
    // The serial numbers the lines hold now stay whatever the window's end.
    FSNKeys.clear();
    // Each key joins history id and serial number id, so serial number 9 under history 57 is kept
    // as "57#9". DeleteSerialNumbersOf leaves these pairs alone, which is how cancelling removes
    // only what was added in this window.
    TIBSQL& q = FModule->LookupStatement();
    for (const auto& e : FModule->OpeningEntries()) {
        if (e->ItemhistID.isEmpty())
            continue;
        ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ?"), {e->ItemhistID.toInt()});
        for (; !q.Eof(); q.Next())
            FSNKeys.insert(e->ItemhistID + QLatin1Char('#') + QString::number(q.Fields(0).AsInteger()));
        q.Close();
    }
    ShowLines();
}

// Both an unset date and 1 January 1900 mean that no line has been finished yet; the company's
// start date is used then. Otherwise a new line repeats the date of the line finished last.
TDateTime TfrmItemOB::DefaultDate()
{
    const TDateTime last = FModule->OpeningBalance().LastDate;
    if (last != EncodeDate(1900, 1, 1) && last != TDateTime())
        return last;
    return GetCompanyStartDate(FModule->LookupStatement());
}

// The card's warehouse comes first, then the lowest id in the list: of 5, 2 and 9 it takes 2. With
// an empty list the result is -1, which callers treat as no warehouse.
int TfrmItemOB::DefaultWarehouse() const
{
    if (FModule->CardWarehouseID() >= 0)
        return FModule->CardWarehouseID();
    int first = -1;
    for (const auto& w : FWarehouses)
        if (w.first >= 0 && (first < 0 || w.first < first))
            first = w.first;
    return first;
}

// Gives an empty name for -1, the mark of a line without a warehouse, and for an id that is not in
// the list.
QString TfrmItemOB::WarehouseName(int id) const
{
    for (const auto& w : FWarehouses)
        if (w.first == id)
            return w.second;
    return QString();
}

QString TfrmItemOB::ProposedNumber()
{
    // Worked out once and then kept, so the blank first row and the line later made from it show
    // the same number.
    if (FProposed.isEmpty()) {
        TActivityNumber_ItemOB numbers;
        FProposed = numbers.GetNextNumber(&FModule->LookupStatement());
        if (NumberTaken(FProposed, -1))
            FProposed = NextNumber(FProposed);
    }
    return FProposed;
}

// The first number after the given one that no line and no other adjustment bears.
QString TfrmItemOB::NextNumber(const QString& after)
{
    // Without a number to count from, the search starts at the proposed one itself, not at the one
    // after it.
    QString n = after.isEmpty() ? ProposedNumber() : IncStrNumber(after, MaxNumberLength);
    // Each try may cost a query, so the guard ends the search after 1000 of them.
    for (int guard = 0; guard < 1000 && NumberTaken(n, -1); ++guard)
        n = IncStrNumber(n, MaxNumberLength);
    return n;
}

// A number another line of the grid, or an adjustment other than the line's own, already bears.
bool TfrmItemOB::NumberTaken(const QString& number, int exceptRow)
{
    // Only lines in use are compared, without regard to case. They are tested before the stored
    // numbers: if lines A1 and A2 are stored and the first is renamed A3, the second may take A1,
    // but not while the first still bears it.
    for (int i = 0; i < FCount; ++i)
        if (i != exceptRow && FLines[size_t(i)].Number.compare(number, Qt::CaseInsensitive) == 0)
            return true;
    // Stays -1 for a new line or when no row is given, and the query then leaves no stored
    // adjustment out of the search.
    const int own = exceptRow >= 0 && exceptRow < int(FLines.size()) ? FLines[size_t(exceptRow)].ItemAdjID : -1;
    // Numbers the lines of this item held as stored may be taken by any of its lines.
    for (const TDetailOB& e : FLines)
        if (e.ItemAdjID >= 0 && e.SavedNumber.compare(number, Qt::CaseInsensitive) == 0)
            return false;
    return SelectExists(FModule->LookupStatement(),
                        QStringLiteral("select 1 from ItemAdj where upper(AdjNo) = upper(?) and ItemAdjID <> ?"),
                        {number, own});
}

// Takes the next slot after the lines in use. A slot left over from a deleted or dropped line is
// used again together with its stored adjustment; only when there is none is a new one added.
void TfrmItemOB::AddLine()
{
    ++FCount;
    const int slot = FCount - 1;
    // Copied before push_back, which can move the vector's elements; the reference e below is
    // taken after it for the same reason.
    const QString previous = slot > 0 ? FLines[size_t(slot - 1)].Number : QString();
    if (slot >= int(FLines.size())) {
        TDetailOB e;
        e.EntryNo = ++FSequence;
        e.WarehouseID = -1;
        FLines.push_back(e);
    }
    TDetailOB& e = FLines[size_t(slot)];
    e.Date = DefaultDate();
    e.Number = slot == 0 ? ProposedNumber() : NextNumber(previous);
    e.NumberProposed = true;
    e.Quantity = e.UnitCost = e.QuantityControl = Currency();
    // A slot used again keeps the warehouse it had; only an unset one gets the default.
    if (e.WarehouseID < 0)
        e.WarehouseID = DefaultWarehouse();
}

void TfrmItemOB::ShowLines()
{
    FFilling = true;
    // At least one row stays, so that there is a cell to type the first line into.
    Grid1->setRowCount(std::max(FCount, 1));
    for (int r = 0; r < Grid1->rowCount(); ++r)
        ShowRow(r);
    FFilling = false;
}

void TfrmItemOB::ShowRow(int row)
{
    // The earlier state is put back at the end instead of false, because ShowLines calls this row
    // by row and needs the flag to stay set between rows.
    const bool filling = FFilling;
    FFilling = true;
    QString texts[ColCount];
    if (row < FCount) {
        const TDetailOB& e = FLines[size_t(row)];
        texts[ColNumber] = e.Number;
        texts[ColDate] = e.Date == TDateTime() ? QString() : FormatDateTime(GetPreferenceDateFormat(), e.Date);
        texts[ColWarehouse] = WarehouseName(e.WarehouseID);
        texts[ColQuantity] = AmountText(e.Quantity);
        texts[ColCost] = AmountText(e.UnitCost);
        texts[ColControl] = AmountText(e.QuantityControl);
    } else {
        // No line yet: the row shows the number the first line will have.
        texts[ColNumber] = ProposedNumber();
    }
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        if (c == ColQuantity || c == ColCost || c == ColControl)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The short date form for TDateDelegate, which puts it into the editor in place of the
        // displayed text.
        if (c == ColDate && row < FCount)
            item->setData(Qt::UserRole, GLCardDateText(FLines[size_t(row)].Date));
        if (c == ColSN) {
            // Not typed into: its button opens the line's serial numbers.
            static const QIcon barcode(SerialNumberBarcodePicture());
            item->setIcon(barcode);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(Qt::white);
        }
        // The grid takes ownership of the item and deletes the one it replaces.
        Grid1->setItem(row, c, item);
    }
    FFilling = filling;
}

// An empty cell means zero; anything else must parse, or the exception reaches the caller.
Currency TfrmItemOB::ParseAmount(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return Currency();
    return GLCardParseAmount(text);
}

// Does not return: it throws, so callers need no return after it and must run inside RunGuarded.
void TfrmItemOB::Refuse(int row, int column, const QString& message)
{
    // Queued ahead of the throw, as nothing after the throw runs. The row is tested again because
    // the grid may have fewer rows by then.
    QMetaObject::invokeMethod(this, [this, row, column] {
        if (row < Grid1->rowCount())
            Grid1->setCurrentCell(row, column);
        Grid1->setFocus();
    }, Qt::QueuedConnection);
    throw Exception(message);
}

// Puts one typed cell into its line, or throws through Refuse and leaves the line's value as it
// was. Zero amounts pass here; FinishRow and btnOKClick are the ones that insist on a quantity and
// a cost.
void TfrmItemOB::SetEditText(int row, int column, const QString& text)
{
    using namespace ItemWindowText;
    const QString t = text.trimmed();
    if (FCount == 0) {
        // The first entry typed makes the first line.
        if (t.isEmpty())
            return;
        AddLine();
    }
    // The call was queued, so the line may have been dropped since the cell was typed.
    if (row >= FCount)
        return;
    TDetailOB& e = FLines[size_t(row)];
    switch (column) {
    case ColNumber:
        if (text.size() > MaxNumberLength)
            Refuse(row, column, Format(OB_NUMBER_TOO_LONG.Text(), {MaxNumberLength}));
        if (t.isEmpty())
            return; // silently kept
        // The line's own row is left out, so that typing its present number again is accepted.
        if (NumberTaken(t, row))
            Refuse(row, column, Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {OB_INVOICE_NO.Text() + QStringLiteral(" : ") + t}));
        // Typing the proposed number unchanged leaves it marked as proposed.
        if (t != e.Number)
            e.NumberProposed = false;
        e.Number = t;
        break;
    case ColDate:
        if (t.isEmpty()) {
            e.Date = DefaultDate();
        } else {
            try {
                e.Date = GLCardParseDate(t);
            } catch (const Exception&) {
                Refuse(row, column, Format(ItemText::INVALID_DATE.Text(), {t}));
            }
        }
        break;
    case ColWarehouse: {
        if (t.isEmpty()) {
            // The warehouse stays open for now; FinishRow or btnOKClick fills in the default.
            e.WarehouseID = -1;
            break;
        }
        int id = -1;
        for (const auto& w : FWarehouses)
            if (w.second.compare(t, Qt::CaseInsensitive) == 0)
                id = w.first;
        if (id < 0)
            Refuse(row, column, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {OB_WAREHOUSE.Text()}));
        e.WarehouseID = id;
        break;
    }
    case ColQuantity:
    case ColCost:
    case ColControl: {
        const QString caption = column == ColQuantity ? OB_QUANTITY.Text() : column == ColCost ? OB_COST.Text() : OB_CONTROL_QTY.Text();
        Currency v;
        try {
            v = ParseAmount(t);
        } catch (const Exception&) {
            Refuse(row, column, Format(ItemText::INVALID_AMOUNT.Text(), {t}));
        }
        if (v < Currency())
            Refuse(row, column, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {caption}));
        (column == ColQuantity ? e.Quantity : column == ColCost ? e.UnitCost : e.QuantityControl) = v;
        break;
    }
    default: break;
    }
}

void TfrmItemOB::CellChanged(int row, int column)
{
    // Set while ShowRow fills cells, so that only changes made by the user are taken as entries.
    if (FFilling)
        return;
    // The text is read now, because a redraw could replace the cell's item before the queued call
    // runs.
    const QString text = Grid1->item(row, column) ? Grid1->item(row, column)->text() : QString();
    // The grid is still closing the cell's editor: what it handed over is taken once the editor
    // is gone, so that a refusal's message (a window with its own event loop) and the rows shown
    // again do not pull the editor away from under the grid.
    ++FPendingEntries;
    QMetaObject::invokeMethod(
        this,
        [this, row, column, text] {
            // Counted off before the entry is taken, so that FPendingEntries stands for the calls
            // still waiting in the queue.
            --FPendingEntries;
            RunGuarded([&] { SetEditText(row, column, text); });
            // The row shows what its line holds: a refused entry is put back.
            ShowLines();
        },
        Qt::QueuedConnection);
}

// Must come before code that reads or moves lines on a user's command; otherwise the text in an
// open editor would be missed. It can add a line or change the current row, so callers read both
// afterwards.
void TfrmItemOB::CommitOpenEditor()
{
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != Grid1 && Grid1->isAncestorOf(editor)) {
        // Taking the focus from the editor makes it hand over its text and close, which in turn
        // queues the entry through CellChanged.
        Grid1->setFocus();
        QApplication::processEvents();
    }
    // and what the editors handed over is taken before the lines are read
    for (int round = 0; FPendingEntries > 0 && round < 10; ++round)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// Checks the last line and starts a new one below it; true only when the new line was made. Only
// the last line is looked at, whatever the current row.
bool TfrmItemOB::FinishRow()
{
    using namespace ItemWindowText;
    CommitOpenEditor();
    const int row = FCount - 1;
    if (row < 0)
        return false;
    const TDetailOB& e = FLines[size_t(row)];
    // A line with neither quantity nor cost counts as empty and is passed over without a message.
    // With just one of them filled in, the other is asked for below.
    if (e.Quantity == Currency() && e.UnitCost == Currency())
        return false;
    const bool ok = RunGuarded([&] {
        if (e.Quantity == Currency())
            Refuse(row, ColQuantity, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {OB_QUANTITY.Text()}));
        if (e.UnitCost == Currency())
            Refuse(row, ColCost, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {OB_COST.Text()}));
        if (e.WarehouseID < 0) {
            FLines[size_t(row)].WarehouseID = DefaultWarehouse();
            if (FLines[size_t(row)].WarehouseID < 0)
                Refuse(row, ColWarehouse, Format(MSG_ERROR_UPDATEDATA_1.Text(), {OB_WAREHOUSE.Text()}));
        }
        // Has to come before AddLine, which takes its date from LastDate: after a line dated 5
        // March the new one starts at 5 March. AddLine may also move the vector, so e must not be
        // used after it.
        FModule->OpeningBalance().LastDate = e.Date;
        AddLine();
    });
    if (!ok)
        return false;
    ShowLines();
    Grid1->setCurrentCell(FCount - 1, ColNumber);
    return true;
}

void TfrmItemOB::GridExit()
{
    // The focus may have come back to the grid or one of its editors since this call was queued.
    if (Grid1->hasFocus() || Grid1->isAncestorOf(QApplication::focusWidget()))
        return;
    for (int round = 0; FPendingEntries > 0 && round < 10; ++round)
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    if (FCount > 0) {
        const TDetailOB& last = FLines[size_t(FCount - 1)];
        // An empty last line is dropped only if it has no stored adjustment and no serial number
        // history; otherwise it stays in view.
        if (last.Quantity == Currency() && last.UnitCost == Currency() && last.ItemAdjID < 0 && last.ItemhistID.isEmpty())
            --FCount;
    }
    ShowLines();
    Grid1->setCurrentCell(0, ColNumber);
}

void TfrmItemOB::DeleteLine()
{
    CommitOpenEditor();
    const int row = Grid1->currentRow();
    if (row < 0 || row >= FCount)
        return;
    // Copied first, because the shift below overwrites the row's own id.
    const QString removedHist = FLines[size_t(row)].ItemhistID;
    // Later lines move one place up; the stored adjustments keep their slots.
    for (int i = row; i + 1 < FCount; ++i) {
        // ItemAdjID, SavedNumber and EntryNo are deliberately left out of the copying. With lines
        // A, B and C on adjustments 10, 11 and 12, deleting A puts B on 10 and C on 11, and the
        // slot of 12 is freed.
        TDetailOB& to = FLines[size_t(i)];
        const TDetailOB& from = FLines[size_t(i + 1)];
        to.Date = from.Date;
        to.Number = from.Number;
        to.NumberProposed = from.NumberProposed;
        to.WarehouseID = from.WarehouseID;
        to.Quantity = from.Quantity;
        to.UnitCost = from.UnitCost;
        to.QuantityControl = from.QuantityControl;
        to.ItemhistID = from.ItemhistID;
    }
    // The slot is emptied but stays in FLines beyond FCount, so its adjustment still goes back to
    // the module on OK.
    TDetailOB& freed = FLines[size_t(FCount - 1)];
    freed.Date = GetCompanyStartDate(FModule->LookupStatement());
    freed.Number.clear();
    freed.NumberProposed = false;
    freed.WarehouseID = -1;
    freed.Quantity = freed.UnitCost = freed.QuantityControl = Currency();
    // A slot that was never stored gives up its history id, so it is not counted as still holding
    // it in the search below.
    if (freed.ItemAdjID < 0)
        freed.ItemhistID.clear();
    --FCount;
    // The serial numbers of a line that was never stored go with it (a stored line's go when the
    // item is saved without it).
    if (!removedHist.isEmpty() && FNewHistIDs.contains(removedHist)) {
        bool held = false;
        for (const TDetailOB& e : FLines)
            held = held || e.ItemhistID == removedHist;
        // Only ids made in this window get here, and only when no slot, shown or freed, still
        // refers to them.
        if (!held)
            RunGuarded([&] { FModule->ClearSerialNumberDetail(removedHist.toInt()); });
    }
    ShowLines();
    Grid1->setCurrentCell(std::min(row, Grid1->rowCount() - 1), ColNumber);
}

// The item must manage serial numbers and the row must have a number. The blank first row
// qualifies through the number it shows, even though there is no line behind it yet.
bool TfrmItemOB::CanEnterSerialNumbers() const
{
    if (FModule->dstItem().FieldByName(QStringLiteral("MANAGESN"))->AsInteger() != 1)
        return false;
    const int row = Grid1->currentRow();
    if (row < 0)
        return false;
    if (row >= FCount)
        return FCount == 0 && row == 0 && Grid1->item(0, ColNumber) && !Grid1->item(0, ColNumber)->text().trimmed().isEmpty();
    return !FLines[size_t(row)].Number.trimmed().isEmpty();
}

void TfrmItemOB::SerialNumberClick()
{
    CommitOpenEditor();
    if (!CanEnterSerialNumbers())
        return;
    const int row = Grid1->currentRow();
    RunGuarded([&] {
        // The empty first row becomes the first line.
        if (FCount == 0)
            AddLine();
        TDetailOB& e = FLines[size_t(row)];
        // The first opening gives the line its history id. Noting it in FNewHistIDs lets
        // DeleteLine and cancelling find the serial numbers entered under it.
        if (e.ItemhistID.isEmpty()) {
            e.ItemhistID = QString::number(FModule->NewItemHistID());
            FNewHistIDs.insert(e.ItemhistID);
        }
        ShowSerialNumberEntry(FModule->OpenSerialNumberDetail(e.ItemhistID.toInt(), e.Quantity));
    });
    ShowLines();
    Grid1->setCurrentCell(row, ColSN);
}

void TfrmItemOB::DeleteSerialNumbersOf(const QString& histID)
{
    TIBSQL& q = FModule->LookupStatement();
    // The ids are collected before anything is deleted, because the same statement then runs the
    // deletes and its result set would be lost.
    QList<int> ids;
    ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ? order by SNID desc"), {histID.toInt()});
    for (; !q.Eof(); q.Next())
        ids << q.Fields(0).AsInteger();
    q.Close();
    for (int id : ids) {
        if (FSNKeys.contains(histID + QLatin1Char('#') + QString::number(id)))
            continue;
        // The history row has to go first: while it exists, the not exists test of the next
        // statement would keep the serial number.
        ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ? and SNID = ?"), {histID.toInt(), id});
        // A number that no line names any more is no number of the item.
        ExecSQLValues(q, QStringLiteral("delete from SerialNumbers s where s.SNID = ? and not exists "
                                        "(select 1 from SNHistory h where h.SNID = s.SNID)"),
                      {id});
    }
}

void TfrmItemOB::RemoveNewSerialNumbers()
{
    if (FSerialNumbersTakenOff)
        return;
    // Set before the work starts, so a failure halfway is not tried again from the destructor.
    FSerialNumbersTakenOff = true;
    // Ids made here are joined with those the lines hold, since a stored line may have been given
    // further serial numbers too. The ones it had on loading are spared through FSNKeys.
    QSet<QString> keys = FNewHistIDs;
    for (const TDetailOB& e : FLines)
        if (!e.ItemhistID.isEmpty())
            keys.insert(e.ItemhistID);
    for (const QString& h : keys)
        DeleteSerialNumbersOf(h);
}

void TfrmItemOB::BitBtn2Click()
{
    // The result is not looked at: the window closes as cancelled even if the removal reports an
    // error.
    RunGuarded([&] { RemoveNewSerialNumbers(); });
    SetModalResult(mrCancel);
}

bool TfrmItemOB::btnOKClick()
{
    using namespace ItemWindowText;
    CommitOpenEditor();
    // An empty last line is dropped.
    if (FCount > 0 && FLines[size_t(FCount - 1)].Quantity == Currency() && FLines[size_t(FCount - 1)].UnitCost == Currency() &&
        FCount > 1)
        --FCount;
    // A single line without quantity and cost means no opening balance at all, so no line is left
    // to check and the totals become zero.
    if (FCount == 1 && FLines[0].Quantity == Currency() && FLines[0].UnitCost == Currency())
        FCount = 0;
    const bool ok = RunGuarded([&] {
        // Every line is checked and the totals made before anything goes into the item, so
        // that a refusal leaves the item as it was.
        Currency qty, value, control, costs;
        for (int i = 0; i < FCount; ++i) {
            TDetailOB& e = FLines[size_t(i)];
            if (e.Quantity == Currency())
                Refuse(i, ColQuantity, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {OB_QUANTITY.Text()}));
            if (e.UnitCost == Currency())
                Refuse(i, ColCost, Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {OB_COST.Text()}));
            // Fills in the default for a warehouse left blank; the line is refused only if there
            // is none to offer.
            if (e.WarehouseID < 0)
                e.WarehouseID = DefaultWarehouse();
            if (e.WarehouseID < 0)
                Refuse(i, ColWarehouse, Format(MSG_ERROR_UPDATEDATA_1.Text(), {OB_WAREHOUSE.Text()}));
            try {
                qty += e.Quantity;
                value += e.Quantity * e.UnitCost;
                control += e.QuantityControl;
                costs += e.UnitCost;
            } catch (const EConvertError&) {
                // A line's value, or a total, beyond what an amount can hold.
                Refuse(i, ColCost, MSG_TOTAL_AMOUNT_TOO_BIG.Text());
            }
        }
        // The lines go back into the item module, each slot keeping its stored adjustment.
        TDetailOBList& list = FModule->OpeningEntries();
        // The module's list is rebuilt from every slot, including those beyond FCount, and
        // numbered from 1. SetEntryCount then tells how many of them are real lines.
        list.clear();
        for (size_t i = 0; i < FLines.size(); ++i) {
            TDetailOB e = FLines[i];
            e.EntryNo = int(i) + 1;
            ItemOB::TOpeningBalance::AddDetail(list, e);
        }
        ItemOB::TItemOpeningBalance& ob = FModule->OpeningBalance();
        ob.SetEntryCount(FCount);
        FModule->EditItem();
        ob.TotalQty = qty;
        ob.TotalValue = value;
        ob.TotalQtyControl = control;
        ob.TotalCost = costs;
        // The average is weighted by quantity: 10 at 2 and 30 at 4 give a value of 140 over 40, so
        // 3.5, while TotalCost is the plain sum of unit costs, 6. Without lines the quantity is
        // zero and the division is skipped.
        ob.AverageCost = qty == Currency() ? Currency() : value / qty;
        TDataSet& d = FModule->dstItem();
        d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(qty);
        d.FieldByName(QStringLiteral("QTYCONTROL"))->SetAsCurrency(control);
        d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(ob.AverageCost);
        if (FCount == 1) {
            // One line is the card's own entry: its date and warehouse are the card's.
            FModule->SetCardAsOfDate(FLines[0].Date);
            FModule->SetCardWarehouseID(FLines[0].WarehouseID);
        }
        // Several lines are saved as they are; one (or none) goes through the card's entry.
        FModule->SetEntriesEdited(FCount > 1);
    });
    // A dropped line or a default warehouse filled in before the refusal is not yet in the grid,
    // so it is drawn again.
    if (!ok)
        ShowLines();
    return ok;
}

// Moves one visible cell to the right, and from the last one to the start of the next row. On the
// last row it finishes the line instead.
void TfrmItemOB::EnterPressed()
{
    const int row = Grid1->currentRow();
    int column = Grid1->currentColumn();
    if (row < 0)
        return;
    int next = column + 1;
    // Hidden columns are skipped: without the control quantity, the SN column is the last stop of
    // a row.
    while (next < ColCount && Grid1->isColumnHidden(next))
        ++next;
    if (next < ColCount) {
        Grid1->setCurrentCell(row, next);
        return;
    }
    if (row == Grid1->rowCount() - 1) {
        // On success FinishRow has already moved to the new line; otherwise the cursor goes to the
        // number of the last line.
        if (!FinishRow())
            Grid1->setCurrentCell(std::max(0, FCount - 1), ColNumber);
    } else {
        Grid1->setCurrentCell(row + 1, ColNumber);
    }
}

// Up from an empty last line takes the line away.
void TfrmItemOB::UpPressed()
{
    const int row = Grid1->currentRow();
    // The first line is never taken away here, nor is one with a stored adjustment.
    if (row > 0 && row == FCount - 1 && FLines[size_t(row)].Quantity == Currency() && FLines[size_t(row)].UnitCost == Currency() &&
        FLines[size_t(row)].ItemAdjID < 0) {
        --FCount;
        ShowLines();
    }
    Grid1->setCurrentCell(std::max(0, row - 1), std::max(0, Grid1->currentColumn()));
}

void TfrmItemOB::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        // Clearing the key marks it as used up, since Escape has already cancelled the window.
        key = 0;
        BitBtn2Click();
    }
}

// Takes over the grid's own keys; returning true keeps the grid from also acting on them, for
// instance by opening an editor.
bool TfrmItemOB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the number pad carry an extra modifier; without it, Enter there counts as a
        // plain Enter.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
            // A key held down deletes one line only, but its repeats are still swallowed.
            if (!key->isAutoRepeat())
                DeleteLine();
            return true;
        }
        // Space alone or Ctrl with Enter opens the serial numbers, and only in the SN column;
        // elsewhere Space goes on to the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) &&
            mods == (key->key() == Qt::Key_Space ? Qt::NoModifier : Qt::ControlModifier) && Grid1->currentColumn() == ColSN) {
            // The cell's button by the keyboard.
            if (!key->isAutoRepeat())
                QMetaObject::invokeMethod(this, [this] { SerialNumberClick(); }, Qt::QueuedConnection);
            return true;
        }
        if (key->key() == Qt::Key_I && mods == Qt::ControlModifier) {
            // Goes through the menu's action, so the shortcut and the New entry do exactly the
            // same.
            if (!key->isAutoRepeat())
                mnNew->trigger();
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            // After the cell editor has handed over its text (queued before this).
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
        // Down on the last row finishes the line as Enter does at the row's end; on other rows the
        // grid moves down by itself.
        if (key->key() == Qt::Key_Down && mods == Qt::NoModifier && Grid1->currentRow() == Grid1->rowCount() - 1) {
            QMetaObject::invokeMethod(this, [this] { FinishRow(); }, Qt::QueuedConnection);
            return true;
        }
        if (key->key() == Qt::Key_Up && mods == Qt::NoModifier) {
            // Queued like Enter, so that text handed over by an editor is in the line before
            // UpPressed judges whether it is empty.
            QMetaObject::invokeMethod(this, [this] { UpPressed(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
