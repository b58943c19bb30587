#pragma once
// The in-memory table: fields defined in code, rows kept only in memory. Opening starts
// it empty; closing discards the rows.

#include "DB.h"

class TMemTable : public TDataSet {
public:
    // Deletes every row (the table stays open).
    void EmptyTable();
    // Copies the field layout and the visible rows of another open dataset into this one
    // (closed and re-created; calculated and lookup fields of the source become data fields).
    void LoadFromDataSet(TDataSet& source);

protected:
    void InternalOpen(std::vector<TRecordBuffer>& rows) override;
    void InternalPost(TRecordBuffer&, const TRecordBuffer*, bool) override {}
    void InternalDelete(const TRecordBuffer&) override {}
    void InternalRefresh(std::vector<TRecordBuffer>& rows) override { rows = AllRows(); }

private:
    std::vector<TRecordBuffer> FLoad;
};
