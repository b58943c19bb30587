/*
 * Describes the columns of the output and input tax grids as two fixed tables, and gives a view
 * what it needs to show, draw and edit them. A column's kind decides how its cells are treated: as
 * text, as editable text or as a box. Nothing is cached per cell: text, ticks and locks are worked
 * out from the list's rows at each call, so Reload has to follow a change of the rows. The model
 * never writes to a row; an edit travels from the delegate's editor through setData to the
 * OnSetText handler.
 */
#include "tax/PPN1106Grid.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <cmath>
#include <utility>

namespace {

using TKind = TPPNGridColumn::TKind;

// Without the last two arguments the column is plain text with class -1. The texts are read as
// Latin-1, so a title with characters beyond that set would come out wrong.
TPPNGridColumn Col(const char* field, const char* title, int width, bool shown, const char* sort, TKind kind = TKind::Data,
                   int classNo = -1)
{
    // The values follow the member order of TPPNGridColumn, where the class number stands before
    // the kind, the reverse of this function's parameters.
    return TPPNGridColumn{QString::fromLatin1(field), QString::fromLatin1(title), width, shown, QString::fromLatin1(sort),
                          classNo, kind};
}

// classNo is the TaxType value of a row that ticks this column, see Ticked.
TPPNGridColumn Check(const char* field, const char* title, int width, const char* sort, int classNo, bool shown = true)
{
    return Col(field, title, width, shown, sort, TKind::Check, classNo);
}

// The second section is for negative amounts: 1234.5 reads "1,234.5" and -1234.5 reads
// "(1,234.5)". Up to four decimals appear, without trailing zeros.
const QString AmountFormat = QStringLiteral("#,##0.####;(#,##0.####)");

QString Amount(Currency v) { return FormatCurrUnits(AmountFormat, v.Raw(), FormatSettings()); }

// A date value of 0 stands for no date and gives an empty cell; formatted, it would read as a day
// in 1899.
QString DateText(TDateTime d) { return d.Value() == 0 ? QString() : DateToStr(d); }

// Decides which columns are right-aligned and may turn red. The comparison is case-sensitive,
// unlike ColumnOf, so the names must match the column tables exactly.
bool IsAmountField(const QString& f)
{
    return f == QLatin1String("DPP") || f == QLatin1String("PPN") || f == QLatin1String("DPPTax2") ||
           f == QLatin1String("PPNTax2");
}

} // namespace

// The position in this list is the column number that the model and the delegate work with. Class
// numbers follow neither the titles nor the field names: TaxType 2 ticks "II.7" (field 1_3_5),
// while field 1_3_2 belongs to class 3. The list is built at the first call and lives until the
// program ends, so the reference stays valid.
const QList<TPPNGridColumn>& OutputTaxColumns()
{
    static const QList<TPPNGridColumn> c{
        Col("PersonName", "Pelanggan", 89, true, "PersonName"),
        Col("NPWP", "NPWP", 0, false, "NPWP"),
        Col("InvoiceNo", "No Faktur", 0, false, "InvoiceNo"),
        Col("InvoiceDate", "Tgl Faktur", 0, false, "InvoiceDate"),
        Col("NoFakturPajak", "No Faktur Pajak", 150, true, "NoFakturPajak"),
        Col("TglPajak", "Tgl Faktur Pajak", 118, true, "TaxDateName", TKind::Editable),
        Col("FakturInvoice", "Faktur Inv", 0, false, "FakturInvoice"),
        Col("AddNoPajak", "No Pajak1", 0, false, "AddNoPajak", TKind::Editable),
        Col("TaxNo", "No Pajak2", 0, false, "TaxNo", TKind::Editable),
        Col("strDocType", "Tipe Dok", 100, true, "", TKind::Editable),
        Col("TypeTax1", "Pajak 1", 51, true, "PPajak1", TKind::TaxFlag),
        Col("DPP", "DPP", 0, false, "DPP"),
        Col("PPN", "PPN", 60, true, "PPN"),
        Col("TypeTax2", "Pajak 2", 51, false, "PPajak2", TKind::TaxFlag),
        Col("DPPTax2", "DPP BM", 0, false, "DPPTax2"),
        Col("PPNTax2", "PPN BM", 60, false, "PPNTax2"),
        Check("Ignore", "Abaikan", 62, "PIgnore", 0),
        Check("1_3_10", "I.1", 30, "P1310", 10),
        Check("1_3_11", "I.2", 30, "P1311", 11),
        Check("1_3_12", "I.3", 30, "P1312", 12),
        Check("1_3_1", "II.1", 30, "P131", 1),
        Check("1_3_8", "II.2", 30, "P138", 8),
        Check("1_3_2", "II.3", 30, "P132", 3),
        Check("1_3_3", "II.4", 30, "P133", 4),
        Check("1_3_9", "II.5", 30, "P139", 9),
        Check("1_3_4", "II.6", 30, "P134", 5),
        Check("1_3_5", "II.7", 30, "P135", 2),
        Check("1_3_6", "II.8", 30, "P136", 6),
        Check("1_3_7", "II.9", 30, "P137", 7),
        Col("SSP", "SSP", 36, false, "IsSSP", TKind::SSP),
    };
    return c;
}

// The class numbers are separate from those of the output list: TaxType 3 ticks "I.1" here but
// "II.3" there, so a class means nothing without knowing its list. BB2, class 5, starts hidden;
// Ticked shows its rows under B1_1_1.
const QList<TPPNGridColumn>& InputTaxColumns()
{
    static const QList<TPPNGridColumn> c{
        Col("PersonName", "Pemasok", 88, true, "PersonName"),
        Col("NPWP", "NPWP", 0, false, "NPWP"),
        Col("InvoiceNo", "No Faktur", 0, false, "InvoiceNo"),
        Col("InvoiceDate", "Tgl Faktur", 0, false, "InvoiceDate"),
        Col("NoFakturPajak", "No Faktur Pajak", 150, true, "NoFakturPajak"),
        Col("TglPajak", "Tgl Faktur Pajak", 114, true, "TaxDateName", TKind::Editable),
        Col("TglSSP", "Tgl SSP", 0, true, "TglSSP", TKind::Editable),
        Col("FakturInvoice", "Faktur Inv", 0, false, "FakturInvoice"),
        Col("AddNoPajak", "No Pajak 1", 0, false, "AddNoPajak", TKind::Editable),
        Col("TaxNo", "No Pajak2", 0, false, "TaxNo", TKind::Editable),
        Col("strDocType", "Tipe Dok", 80, true, "", TKind::Editable),
        Col("TypeTax1", "Pajak 1", 61, true, "PPajak1", TKind::TaxFlag),
        Col("DPP", "DPP", 0, false, "DPP"),
        Col("PPN", "PPN", 60, true, "PPN"),
        Col("TypeTax2", "Pajak 2", 55, false, "PPajak2", TKind::TaxFlag),
        Col("DPPTax2", "DPP BM", 0, false, "DPPTax2"),
        Col("PPNTax2", "PPN BM", 60, false, "PPNTax2"),
        Check("Ignore", "Abaikan", 0, "PIgnore", 0),
        Check("B1_1_1", "I.1", 30, "PB111", 3),
        Check("B_1_1_3", "I.2", 30, "PB113", 6),
        Check("B1_1_2", "I.3", 30, "PB112", 4),
        Check("BB2", "B2", 30, "PBB2", 5, false),
        Check("B1_2", "II.1", 30, "PB12", 1),
        Check("II_3", "II.3", 30, "", 7),
        Check("II_4", "II.4", 30, "", 8),
        Check("II_6", "II.6", 30, "", 9),
        Check("II_9", "II.9", 30, "", 10),
        Check("B2", "III.1", 30, "PB2", 2),
        Check("III_2", "III.2", 30, "", 11),
        Check("III_3", "III.3", 30, "", 12),
        Check("III_4", "III.4", 30, "", 13),
        Check("III_6", "III.6", 30, "", 14),
        Check("III_7", "III.7", 30, "", 15),
        Check("III_8", "III.8", 30, "", 16),
        Check("III_9", "III.9", 30, "", 17),
    };
    return c;
}

// ---- the model

TPPNRowsModel::TPPNRowsModel(TPPNList& list, QList<TPPNGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), FList(list), FColumns(std::move(columns))
{
}

// A valid parent gives 0 here and in columnCount, because the cells of a table have no children.
int TPPNRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FList.Rows.size());
}

int TPPNRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(FColumns.size()); }

// The rows are changed outside the model, so nothing happens between the two calls. The reset
// makes attached views read everything again, and they lose their current cell and selection; a
// caller that wants to keep its place must restore it.
void TPPNRowsModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// Ignores case and gives -1 for an unknown field. Ticked and Locked accept that -1 and answer
// false, but Text must not be called with it.
int TPPNRowsModel::ColumnOf(const QString& field) const
{
    for (int c = 0; c < FColumns.size(); ++c)
        if (FColumns[c].Field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// Class ticks are derived from the row's single TaxType, so giving a row another class clears the
// old tick by itself. Positions outside the table count as not ticked.
bool TPPNRowsModel::Ticked(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const TPPNListRow& r = FList.Rows[std::size_t(row)];
    const TPPNGridColumn& c = FColumns[column];
    switch (c.Kind) {
    // An input row with TaxType 5 therefore ticks two columns, BB2 by its own number and B1_1_1 by
    // the exception.
    case TKind::Check:
        // An input row of class 5 is reported with those of class 3.
        return r.TaxType == c.ClassNo || (FList.Purchase && c.Field == QLatin1String("B1_1_1") && r.TaxType == 5);
    // The data type holds both the tick and the lock: 0 is unticked, 1 ticked, 2 unticked and
    // locked, 3 ticked and locked.
    case TKind::TaxFlag: {
        const int type = c.Field == QLatin1String("TypeTax1") ? r.Tax1DataType : r.Tax2DataType;
        return type == 1 || type == 3;
    }
    case TKind::SSP: return r.IsSSP;
    default: return false;
    }
}

// Only the two tax flags can be locked; class and SSP boxes always answer false. Here the lock
// only changes how the box is drawn, so code that toggles a flag has to ask for it.
bool TPPNRowsModel::Locked(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    const TPPNListRow& r = FList.Rows[std::size_t(row)];
    const TPPNGridColumn& c = FColumns[column];
    if (c.Kind != TKind::TaxFlag)
        return false;
    return (c.Field == QLatin1String("TypeTax1") ? r.Tax1DataType : r.Tax2DataType) > 1;
}

// Does not check its arguments: row and column must lie inside the table. Box columns have no text
// and fall through to the empty string.
QString TPPNRowsModel::Text(int row, int column) const
{
    const TPPNListRow& r = FList.Rows[std::size_t(row)];
    const QString& f = FColumns[column].Field;
    if (f == QLatin1String("PersonName")) return r.PersonName;
    if (f == QLatin1String("NPWP")) return r.NPWP;
    if (f == QLatin1String("InvoiceNo")) return r.InvoiceNo;
    if (f == QLatin1String("InvoiceDate")) return DateText(r.InvoiceDate);
    if (f == QLatin1String("NoFakturPajak")) return r.NoFakturPajak;
    if (f == QLatin1String("TglPajak")) return DateText(r.TglPajak);
    if (f == QLatin1String("TglSSP")) return DateText(r.TglSSP);
    if (f == QLatin1String("FakturInvoice")) return r.FakturInvoice;
    if (f == QLatin1String("AddNoPajak")) return r.AddNoPajak;
    if (f == QLatin1String("TaxNo")) return r.TaxNo;
    if (f == QLatin1String("strDocType")) return r.strDocType;
    if (f == QLatin1String("DPP")) return Amount(r.DPP);
    if (f == QLatin1String("PPN")) return Amount(r.PPN);
    if (f == QLatin1String("DPPTax2")) return Amount(r.DPPTax2);
    if (f == QLatin1String("PPNTax2")) return Amount(r.PPNTax2);
    return QString();
}

QVariant TPPNRowsModel::data(const QModelIndex& index, int role) const
{
    // An index taken before the list shrank can point past its end, so the row is compared with
    // the present count before it is used.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const TPPNListRow& r = FList.Rows[std::size_t(index.row())];
    const TPPNGridColumn& c = FColumns[index.column()];
    const bool box = c.Kind == TKind::Check || c.Kind == TKind::TaxFlag || c.Kind == TKind::SSP;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Boxes give no value, as the delegate paints them. Display and edit text are the same,
        // which lets setData recognise an unchanged entry.
        return box ? QVariant() : QVariant(Text(index.row(), index.column()));
    case Qt::AccessibleTextRole:
        // What a screen reader (and a test) reads of a box: ticked or not.
        return box ? QVariant(Ticked(index.row(), index.column()) ? QStringLiteral("1") : QStringLiteral("0"))
                   : QVariant(Text(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return IsAmountField(c.Field) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                      : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    // A tax number made only of spaces counts as missing. Box cells are left out because the
    // delegate fills their background itself.
    case Qt::BackgroundRole:
        // A counterpart without a tax number stands out.
        if (!box && r.NPWP.trimmed().isEmpty())
            return QColor(232, 249, 230);
        return {};
    // Amounts of rows that are not invoices are red whatever their sign; other text is a fixed
    // black, independent of the palette.
    case Qt::ForegroundRole:
        if (!box && IsAmountField(c.Field) && !r.IsInvoice)
            return QColor(Qt::red);
        return box ? QVariant() : QVariant(QColor(Qt::black));
    default: return {};
    }
}

QVariant TPPNRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FColumns[section].Title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Boxes are not marked as checkable, so a view does not toggle them itself; ticks have to be
// changed by whoever handles the click.
Qt::ItemFlags TPPNRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FColumns[index.column()].Kind == TKind::Editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TPPNRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Without an OnSetText handler the whole grid is in effect read-only.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !OnSetText)
        return false;
    const QString text = value.toString();
    // Closing an editor without a change stops here, so the handler does not run for it.
    if (text == Text(index.row(), index.column()))
        return false;
    // The handler gets the raw text and has to convert it, a date for instance, and store it. The
    // result true means only that the text was handed over.
    OnSetText(index.row(), FColumns[index.column()].Field, text);
    return true;
}

// ---- drawing and editing

TPPNCheckDelegate::TPPNCheckDelegate(TPPNRowsModel& model, QStringList documentTypes, QObject* parent)
    : QStyledItemDelegate(parent), FModel(model), FDocumentTypes(std::move(documentTypes))
{
}

void TPPNCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The index is applied straight to FModel, so the view must show that model directly; a
    // sorting or filtering proxy between them would pair cells with the wrong rows.
    const TKind kind = FModel.Column(index.column()).Kind;
    if (kind != TKind::Check && kind != TKind::TaxFlag && kind != TKind::SSP) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool locked = FModel.Locked(index.row(), index.column());
    const bool ticked = FModel.Ticked(index.row(), index.column());
    const QRect cell = option.rect;
    painter->save();
    // The opaque fill also covers the selection colour, so on a box cell the focus frame below is
    // the only sign of the current cell.
    painter->fillRect(cell, locked ? QColor(192, 192, 192) : QColor(Qt::white));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(option.palette.highlight().color(), 1));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height; the
        // adjustment keeps it inside the cell.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The box in the middle of the cell, its mark lighter while the flag is locked.
    const int half = 6;
    // Halves round away from zero: a cell 51 wide starting at 0 has its centre at 26, and the
    // 12-pixel box starts at 20.
    const QPoint centre(cell.left() + int(std::lround(cell.width() / 2.0)), cell.top() + int(std::lround(cell.height() / 2.0)));
    const QRect box(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(locked ? QColor(128, 128, 128) : QColor(64, 64, 64), 1));
    painter->setBrush(locked ? QColor(224, 224, 224) : QColor(Qt::white));
    painter->drawRect(box);
    // For a box with its corner at 0,0 the mark runs from 2.5,5.5 down to 5,8.5 and up to 9,2.5,
    // since right and bottom of a 12-pixel QRect are 11.
    if (ticked) {
        QPainterPath mark;
        mark.moveTo(box.left() + 2.5, box.center().y() + 0.5);
        mark.lineTo(box.left() + 5.0, box.bottom() - 2.5);
        mark.lineTo(box.right() - 2.0, box.top() + 2.5);
        // With the box's brush still set, the open path would be filled as a triangle.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(locked ? QColor(140, 140, 140) : QColor(0, 110, 0), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(mark);
    }
    // The painter is shared with the cells drawn next, so pen, brush and antialiasing must be put
    // back.
    painter->restore();
}

// Document types are picked from a list that takes no typed text; the other editable columns get
// Qt's standard editor. The parent owns the combo.
QWidget* TPPNCheckDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (FModel.Column(index.column()).Field != QLatin1String("strDocType"))
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cboDocType"));
    combo->addItems(FDocumentTypes);
    return combo;
}

void TPPNCheckDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The match ignores case. A text that is not in the list gives index -1, leaving the combo
        // without a choice.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString(), Qt::MatchFixedString));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TPPNCheckDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // With no choice made the row keeps its text, so opening and closing the editor does not
        // erase a document type missing from the list.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
