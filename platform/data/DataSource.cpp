/*
 * Passes a dataset's events on to the links of a data source, which can be disabled or pointed at
 * another dataset. An event enters TDataSource::DataEvent, goes to the links in the order they
 * were added, then to the source's own callbacks; a link turns it into one of its virtual
 * notifications. State updates carry no state: source and link compare what they see now with what
 * they remembered and report only a difference. The pointers between them are not owning, so each
 * side detaches before it goes.
 */
#include "DataSource.h"
#include <algorithm>

TDataSource::~TDataSource()
{
    // Detaching comes first, while the links can still hear that the source went inactive.
    // SourceDestroyed then clears their pointers, so a link that outlives the source does not call
    // RemoveLink on it.
    SetDataSet(nullptr);
    for (TDataLink* l : std::vector<TDataLink*>(FLinks))
        l->SourceDestroyed();
}

void TDataSource::SetDataSet(TDataSet* ds)
{
    if (ds == FDataSet)
        return;
    if (FDataSet)
        FDataSet->RemoveDataSource(this);
    FDataSet = ds;
    if (FDataSet)
        FDataSet->AddDataSource(this);
    DataEvent(TDataEvent::deUpdateState, 0);
}

void TDataSource::SetEnabled(bool v)
{
    if (v == FEnabled)
        return;
    FEnabled = v;
    // A disabled source reports dsInactive, so to its links this looks like the dataset closing or
    // opening.
    DataEvent(TDataEvent::deUpdateState, 0);
}

TDataSetState TDataSource::State() const
{
    return FDataSet && FEnabled ? FDataSet->State() : TDataSetState::dsInactive;
}

void TDataSource::Edit()
{
    if (FAutoEdit && State() == TDataSetState::dsBrowse)
        FDataSet->Edit();
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info)
{
    // State updates pass even when the source is disabled, since that is how links learn of it;
    // other events stop here.
    if (event == TDataEvent::deUpdateState) {
        const TDataSetState s = State();
        const bool changed = s != FLastState;
        FLastState = s;
        if (changed && OnStateChange)
            OnStateChange(this);
    } else if (!FEnabled) {
        return;
    }
    // The loop runs over a copy because a notification may add or remove links.
    for (TDataLink* l : std::vector<TDataLink*>(FLinks))
        l->DataEvent(event, info);
    switch (event) {
    case TDataEvent::deFieldChange:
        if (OnDataChange) OnDataChange(this, reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange) OnDataChange(this, nullptr);
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    default:
        break;
    }
}

void TDataSource::DataSetDestroyed()
{
    // The dataset is going away, so it is not asked to remove this source.
    FDataSet = nullptr;
    DataEvent(TDataEvent::deUpdateState, 0);
}

void TDataSource::AddLink(TDataLink* l)
{
    if (std::find(FLinks.begin(), FLinks.end(), l) == FLinks.end())
        FLinks.push_back(l);
}

void TDataSource::RemoveLink(TDataLink* l)
{
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), l), FLinks.end());
}

TDataLink::~TDataLink()
{
    SetDataSource(nullptr);
}

void TDataLink::SetDataSource(TDataSource* ds)
{
    if (ds == FDataSource)
        return;
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = ds;
    if (FDataSource)
        FDataSource->AddLink(this);
    DataEvent(TDataEvent::deUpdateState, 0);
}

bool TDataLink::Active() const
{
    return FDataSource && FDataSource->State() != TDataSetState::dsInactive;
}

bool TDataLink::Editing() const
{
    const TDataSetState s = FDataSource ? FDataSource->State() : TDataSetState::dsInactive;
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// Returns whether the dataset is editing afterwards: false when AutoEdit is off or nothing is
// open.
bool TDataLink::Edit()
{
    if (FDataSource && !Editing())
        FDataSource->Edit();
    return Editing();
}

void TDataLink::DataEvent(TDataEvent event, intptr_t info)
{
    switch (event) {
    case TDataEvent::deUpdateState: {
        const bool active = Active();
        if (active != FActive) {
            // The flag is stored before the call, so a nested state update from the handler does
            // not announce the same change twice.
            FActive = active;
            ActiveChanged();
        }
        const bool editing = Editing();
        if (editing != FEditing) {
            FEditing = editing;
            EditingChanged();
        }
        break;
    }
    case TDataEvent::deFieldChange:
        RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case TDataEvent::deRecordChange:
        RecordChanged(nullptr);
        break;
    case TDataEvent::deDataSetChange:
        DataSetChanged();
        break;
    case TDataEvent::deDataSetScroll:
        DataSetScrolled(int(info));
        break;
    case TDataEvent::deLayoutChange:
        LayoutChanged();
        break;
    case TDataEvent::deUpdateRecord:
        UpdateData();
        break;
    case TDataEvent::deCheckBrowseMode:
        CheckBrowseMode(info);
        break;
    default:
        break;
    }
}
