/*
 * Rows travel through a staging list: LoadFromDataSet fills FLoad and calls Open, and InternalOpen
 * then moves it into the table's records, so the next plain open finds it empty.
 */
#include "MemTable.h"

void TMemTable::InternalOpen(std::vector<TRecordBuffer>& rows)
{
    rows = std::move(FLoad);
    FLoad.clear();
}

void TMemTable::EmptyTable()
{
    CheckActive();
    Cancel();
    Close();
    Open();
}

void TMemTable::LoadFromDataSet(TDataSet& source)
{
    source.CheckBrowseMode();
    // The source must be another dataset, since this one loses its rows and fields before copying
    // begins.
    Close();
    ClearFields();
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField* f = source.Fields(i);
        TField* n = AddField(f->FieldName(), f->DataType(), f->Size());
        n->SetDisplayLabel(f->DisplayLabel());
        n->SetDisplayFormat(f->DisplayFormat());
        n->SetEditFormat(f->EditFormat());
        n->SetEditMask(f->EditMask());
    }
    FLoad.clear();
    for (int r = 0; r < source.RecordCount(); ++r) {
        TRecordBuffer b;
        for (int i = 0; i < source.FieldCount(); ++i) b.Values.push_back(source.RowValue(r, i));
        FLoad.push_back(std::move(b));
    }
    Open();
}
