#pragma once
// Data sources and data links: how grids, data-aware edits and detail datasets hear of a
// dataset's changes (record changed, dataset changed or scrolled, state changed, opened/closed).

#include "DB.h"
#include <functional>
#include <vector>

class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* ds) { SetDataSet(ds); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* ds);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool v) { FAutoEdit = v; }
    TDataSetState State() const;
    // Puts the dataset into edit when AutoEdit allows it and it is browsing.
    void Edit();

    std::function<void(TDataSource* sender, TField* field)> OnDataChange;
    std::function<void(TDataSource* sender)> OnStateChange;
    std::function<void(TDataSource* sender)> OnUpdateData;

    // Called by the dataset.
    void DataEvent(TDataEvent event, intptr_t info);
    void DataSetDestroyed();
    void AddLink(TDataLink* l);
    void RemoveLink(TDataLink* l);

private:
    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FLastState = TDataSetState::dsInactive;
    std::vector<TDataLink*> FLinks;
};

// One consumer of a data source. Override the notifications (or set the callbacks).
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
    bool Active() const;
    bool Editing() const;
    bool Edit();

    std::function<void(TField* field)> OnRecordChanged;
    std::function<void()> OnDataSetChanged;
    std::function<void(int distance)> OnDataSetScrolled;
    std::function<void()> OnEditingChanged;
    std::function<void()> OnActiveChanged;
    std::function<void()> OnUpdateData;
    std::function<void()> OnLayoutChanged;
    // The dataset is about to leave its record (a scroll, an insert, a refresh), to post it, to
    // give it up or to delete it (TDataSet::CheckBrowseLeave ... CheckBrowseDelete): what is
    // typed may be saved here first, the way it is saved elsewhere.
    std::function<void(intptr_t reason)> OnCheckBrowseMode;

    void DataEvent(TDataEvent event, intptr_t info);
    void SourceDestroyed() { FDataSource = nullptr; FActive = false; FEditing = false; }

protected:
    virtual void RecordChanged(TField* field) { if (OnRecordChanged) OnRecordChanged(field); }
    virtual void DataSetChanged() { if (OnDataSetChanged) OnDataSetChanged(); }
    virtual void DataSetScrolled(int distance) { if (OnDataSetScrolled) OnDataSetScrolled(distance); }
    virtual void EditingChanged() { if (OnEditingChanged) OnEditingChanged(); }
    virtual void ActiveChanged() { if (OnActiveChanged) OnActiveChanged(); }
    virtual void UpdateData() { if (OnUpdateData) OnUpdateData(); }
    virtual void LayoutChanged() { if (OnLayoutChanged) OnLayoutChanged(); }
    virtual void CheckBrowseMode(intptr_t reason) { if (OnCheckBrowseMode) OnCheckBrowseMode(reason); }

private:
    TDataSource* FDataSource = nullptr;
    bool FActive = false;
    bool FEditing = false;
};
