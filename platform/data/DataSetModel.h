#pragma once
// A Qt table model over a data source, for grids: one column per visible field, one row per
// visible record (and the record being inserted at its place). Edits go through the fields
// (OnSetText, validation) and leave the dataset in edit until it is posted.

#include "DataSource.h"
#include <QtCore/QAbstractTableModel>

class TDataSetTableModel : public QAbstractTableModel {
public:
    explicit TDataSetTableModel(TDataSource* source, QObject* parent = nullptr);
    ~TDataSetTableModel() override;

    TDataSource* DataSource() const { return FLink.DataSource(); }
    // The field shown in a column, or nullptr.
    TField* FieldOfColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    class Link : public TDataLink {
    public:
        explicit Link(TDataSetTableModel* m) : FModel(m) {}
    protected:
        void RecordChanged(TField* field) override;
        void DataSetChanged() override { FModel->Reset(); }
        void DataSetScrolled(int) override { FModel->Reset(); }
        void ActiveChanged() override { FModel->Reset(); }
        void EditingChanged() override { FModel->Reset(); }
        void LayoutChanged() override { FModel->Reset(); }
    private:
        TDataSetTableModel* FModel;
    };
    void Reset();
    void RebuildColumns();
    // The dataset's visible row behind a model row (-1: the record being inserted).
    int SourceRow(int row) const;
    QString CellText(int row, TField* f, bool display) const;

    Link FLink;
    std::vector<TField*> FColumns;
};
