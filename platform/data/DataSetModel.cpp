/*
 * Shows a dataset as a Qt table, with a cached list of visible fields as columns and the dataset's
 * records, plus a pending insert, as rows. Notifications come in through FLink: a changed record
 * repaints one row, while opening, closing, scrolling and edit-state changes rebuild the columns
 * and reset the model. Reads run from data() through CellText and edits from setData() into the
 * field's text, and both translate the model row with SourceRow first. FColumns holds borrowed
 * field pointers.
 */
#include "DataSetModel.h"

TDataSetTableModel::TDataSetTableModel(TDataSource* source, QObject* parent)
    : QAbstractTableModel(parent), FLink(this)
{
    FLink.SetDataSource(source);
    // Attaching notifies the model only when the source is already active, so the columns of a
    // closed dataset that has fields are collected here.
    RebuildColumns();
}

TDataSetTableModel::~TDataSetTableModel() = default;

void TDataSetTableModel::RebuildColumns()
{
    FColumns.clear();
    if (TDataSet* ds = FLink.DataSet())
        for (int i = 0; i < ds->FieldCount(); ++i)
            if (ds->Fields(i)->Visible()) FColumns.push_back(ds->Fields(i));
}

void TDataSetTableModel::Reset()
{
    beginResetModel();
    RebuildColumns();
    endResetModel();
}

void TDataSetTableModel::Link::RecordChanged(TField*)
{
    TDataSet* ds = DataSet();
    if (!ds || FModel->FColumns.empty()) return;
    // The record being inserted has a model row of its own, so it is preferred to the active row.
    int row = ds->InsertRow();
    if (row < 0) row = ds->ActiveRow();
    if (row < 0) return;
    Q_EMIT FModel->dataChanged(FModel->index(row, 0), FModel->index(row, int(FModel->FColumns.size()) - 1));
}

TField* TDataSetTableModel::FieldOfColumn(int column) const
{
    return column >= 0 && column < int(FColumns.size()) ? FColumns[size_t(column)] : nullptr;
}

int TDataSetTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !FLink.Active()) return 0;
    TDataSet* ds = FLink.DataSet();
    return ds->RecordCount() + (ds->InsertRow() >= 0 ? 1 : 0);
}

int TDataSetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

// With the insert at row 2, model rows 0 and 1 map to themselves, row 2 gives -1 and row 3 gives
// record 2. The link must have a dataset.
int TDataSetTableModel::SourceRow(int row) const
{
    const int ins = FLink.DataSet()->InsertRow();
    if (ins < 0) return row;
    if (row == ins) return -1;
    return row > ins ? row - 1 : row;
}

QString TDataSetTableModel::CellText(int row, TField* f, bool display) const
{
    TDataSet* ds = FLink.DataSet();
    const int src = SourceRow(row);
    // The inserted or edited record is read straight from the fields, which hold what is being
    // typed; other rows are made current just for the read.
    if (src < 0 || (ds->State() == TDataSetState::dsEdit && src == ds->ActiveRow()))
        return display ? f->DisplayText() : f->Text();
    QString text;
    ds->WithRowAsCurrent(src, [&] { text = display ? f->DisplayText() : f->Text(); });
    return text;
}

QVariant TDataSetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !FLink.Active()) return {};
    TField* f = FieldOfColumn(index.column());
    if (!f) return {};
    switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), f, true);
    case Qt::EditRole: return CellText(index.row(), f, false);
    case Qt::TextAlignmentRole: {
        const TFieldType t = f->DataType();
        const bool numeric = t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint ||
                             t == TFieldType::ftFloat || t == TFieldType::ftBCD || t == TFieldType::ftCurrency;
        return QVariant::fromValue(Qt::Alignment((numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default: return {};
    }
}

QVariant TDataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    TField* f = FieldOfColumn(section);
    return f ? QVariant(f->DisplayLabel()) : QVariant();
}

Qt::ItemFlags TDataSetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = QAbstractTableModel::flags(index);
    TField* f = FieldOfColumn(index.column());
    if (f && FLink.Active() && FLink.DataSet()->CanModify() && !f->ReadOnly() && !f->Calculated())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !FLink.Active()) return false;
    TField* f = FieldOfColumn(index.column());
    TDataSet* ds = FLink.DataSet();
    if (!f) return false;
    const int src = SourceRow(index.row());
    // Record numbers start at 1, so source row 4 becomes record 5. The inserted record (-1) needs
    // no move.
    if (src >= 0 && src != ds->ActiveRow()) ds->SetRecNo(src + 1);
    ds->Edit();
    f->SetText(value.toString());
    return true;
}
