#pragma once
// The two document grids of the VAT return window ("Pajak Keluaran" and "Pajak Masukan"): their
// columns, a table model over one document list of the return's module and the drawing of the
// classification and tax-flag columns. The model only shows the list; every change a clerk
// makes goes to the module through the window (TPPNRowsModel::OnSetText for typed cells).

#include "tax/PPN1106DM.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

struct TPPNGridColumn {
    enum class TKind {
        Data,       // shown only
        Editable,   // typed (tax date, tax numbers, payment date) or picked (document type)
        Check,      // one classification of the row (TaxType = ClassNo)
        TaxFlag,    // the first or second tax reported (Tax1DataType / Tax2DataType)
        SSP         // the payment-form flag of an output row
    };
    QString Field;
    QString Title;
    int Width = 0;          // 0: as wide as its title
    bool Shown = true;
    QString SortField;      // empty: a title click sorts on nothing of its own
    int ClassNo = -1;       // the TaxType of a check column
    TKind Kind = TKind::Data;
};

// The columns of the output grid (DBGrid1) and of the input grid (dbg1106B), in order.
const QList<TPPNGridColumn>& OutputTaxColumns();
const QList<TPPNGridColumn>& InputTaxColumns();

class TPPNRowsModel : public QAbstractTableModel {
public:
    TPPNRowsModel(TPPNList& list, QList<TPPNGridColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The list changed (loaded, sorted, a row posted): every row is shown again.
    void Reload();
    const TPPNGridColumn& Column(int column) const { return FColumns.at(column); }
    QList<TPPNGridColumn>& Columns() { return FColumns; }
    // The column of a field (letter case ignored), -1 when the grid has none.
    int ColumnOf(const QString& field) const;
    // Whether a check, tax-flag or SSP cell is ticked, and a tax flag locked (data type 2 or 3).
    bool Ticked(int row, int column) const;
    bool Locked(int row, int column) const;
    // The text a cell shows.
    QString Text(int row, int column) const;
    TPPNList& List() { return FList; }

    // A typed cell's text, handed to the module by the window (row, field, text); a refusal
    // raises and leaves the row as it was.
    std::function<void(int row, const QString& field, const QString& text)> OnSetText;

private:
    TPPNList& FList;
    QList<TPPNGridColumn> FColumns;
};

// Draws the check, tax-flag and SSP cells as boxes, silver when locked, with a mark when ticked;
// the document-type cells edit through a pick list that opens with the editor.
class TPPNCheckDelegate : public QStyledItemDelegate {
public:
    TPPNCheckDelegate(TPPNRowsModel& model, QStringList documentTypes, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    const QStringList& DocumentTypes() const { return FDocumentTypes; }

private:
    TPPNRowsModel& FModel;
    QStringList FDocumentTypes;
};
