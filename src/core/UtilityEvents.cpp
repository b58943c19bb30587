/*
 * Keeps the names of an event listener in step with the records on show, and repairs values whose
 * master record is gone. Changes to an existing listener's names follow one course: copy the list,
 * edit the copy, and hand it back only when something changed. ReplaceRecordEvents first removes
 * the old per-record names through UnregisterRecordEvents and then adds the new ones. After an
 * alert, a module can test its values with TGoneValues or the ClearMissing routines. The Raise
 * routines stop the caller with an exception, while the Show routines inform and return.
 */
#include "UtilityEvents.h"

#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

namespace EventsDetail {

// The result says whether the list grew, which callers use to leave the listener alone when
// nothing is new.
bool AddName(QStringList& names, const QString& name)
{
    if (names.contains(name, Qt::CaseInsensitive))
        return false;
    names.append(name);
    return true;
}

bool Editing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

void ChangedNotice(const QString& message)
{
    Dialogs().MessageDlg(QString(), message, TMsgDlgType::mtInformation, mbOK);
}

} // namespace EventsDetail

using namespace EventsDetail;

void RegisterDataSetEvents(TIBEvents& events, const QString& prefix, TField& keyField)
{
    TDataSet& ds = *keyField.DataSet();
    QStringList names = events.Events();
    bool changed = false;
    ds.First();
    while (!ds.Eof()) {
        // AddName stands on the left of the or so that it runs for every record. The other way
        // round, evaluation would stop at the first new name and the later ones would never be
        // added.
        changed = AddName(names, prefix + keyField.AsString()) || changed;
        ds.Next();
    }
    ds.First();
    if (changed)
        events.SetEvents(names);
}

void RegisterRecordEvent(TIBEvents& events, const QString& prefix, TField& keyField)
{
    QStringList names = events.Events();
    if (AddName(names, prefix + keyField.AsString()))
        events.SetEvents(names);
}

void UnregisterRecordEvents(TIBEvents* events, const QString& prefix)
{
    if (!events)
        return;
    QStringList names = events->Events();
    bool changed = false;
    // The loop runs backwards so that a removal does not shift the names still to be visited. With
    // the prefix ITEM, the name ITEM100 goes and ITEM stays. The match here respects letter case
    // and may lie anywhere in the name, so NEWITEM5 goes too.
    for (int i = names.size() - 1; i >= 0; --i)
        if (names[i].contains(prefix) && names[i].size() > prefix.size()) {
            names.removeAt(i);
            changed = true;
        }
    if (!changed)
        return;
    // A listener of per-record names only has nothing left to listen to: it leaves the server
    // (an empty list cannot stay registered) until the caller registers the new records' names.
    if (names.isEmpty() && events->Registered())
        events->UnRegisterEvents();
    events->SetEvents(names);
}

TIBEvents* NewDocumentListener(QObject* owner, TIBDatabase* database, const QStringList& names,
                               std::function<void(const QString& eventName)> alert)
{
    auto* events = new TIBEvents(owner);
    // Database, names and handler are all in place before the listener registers, so no alert can
    // arrive at one that is half set up.
    events->SetDatabase(database);
    events->SetEvents(names);
    // The handler is moved into the closure, so it lives as long as the listener does and the
    // caller need not keep it.
    events->OnEventAlert = [alert = std::move(alert)](TIBEvents*, const QString& name, int, bool&) {
        RunGuarded([&] { alert(name); });
    };
    events->RegisterEvents();
    return events;
}

void ReplaceRecordEvents(TIBEvents* events, const QStringList& prefixes, const QStringList& names,
                         const QStringList& fixed)
{
    if (!events)
        return;
    // Removal comes first because a prefix may also catch a fixed name. With prefix INV, fixed
    // INVLIST and new name INV9, a listener on INV, INV7 and INVLIST shrinks to INV and then grows
    // to INV, INVLIST, INV9.
    for (const QString& prefix : prefixes)
        UnregisterRecordEvents(events, prefix);
    // The list is read only now, since the removals above have replaced the listener's names.
    QStringList all = events->Events();
    bool changed = false;
    for (const QString& name : fixed + names)
        if (!name.isEmpty())
            changed = AddName(all, name) || changed;
    if (changed)
        events->SetEvents(all);
    // The removals may have emptied the list and so taken the listener off the server; this puts
    // it back. With no names at all it stays unregistered.
    if (!all.isEmpty() && !events->Registered())
        events->RegisterEvents();
}

bool LookupValueGone(TIBSQL& q, const QVariant& value, const QString& existsSQL)
{
    // Text counts as set when it is not empty, any other type when it converts to a number above
    // 0. A null value or an ID of 0 is therefore never reported as gone, and no query runs for it.
    const bool set = value.typeId() == QMetaType::QString ? !value.toString().isEmpty() : value.toInt() > 0;
    return set && !SelectExists(q, existsSQL, {value});
}

TGoneValues::TGoneValues(TIBDatabase* database, TIBTransaction* transaction) : FQ(std::make_unique<TIBSQL>())
{
    FQ->SetDatabase(database);
    FQ->SetTransaction(transaction);
}

// The statement is closed before its owner pointer deletes it. The database and transaction belong
// to the caller and must outlive this object.
TGoneValues::~TGoneValues() { FQ->Close(); }

bool TGoneValues::Gone(const QVariant& value, const char* existsSQL)
{
    return LookupValueGone(*FQ, value, QString::fromLatin1(existsSQL));
}

namespace EventsDetail {

// The field's value is no longer in the lookup list: it becomes null, then the default when one is given.
void ClearWhenNotListed(TDataSet& lookup, TDataSet& edited, TField& field, const QString& keyFieldName,
                        const Variant& defaultValue)
{
    if (!Editing(edited) || field.IsNull())
        return;
    if (lookup.Locate(keyFieldName, field.Value()))
        return;
    field.Clear();
    if (defaultValue.isValid())
        field.SetValue(defaultValue);
}

} // namespace EventsDetail

void ClearMissingLookupID(TDataSet& lookup, TDataSet& edited, TField& field, int defaultID,
                          const QString& keyFieldName)
{
    // An invalid variant stands for no default: with a defaultID of 0 a missing value leaves the
    // field null.
    ClearWhenNotListed(lookup, edited, field, keyFieldName, defaultID > 0 ? Variant(defaultID) : Variant());
}

void ClearMissingLookupCode(TDataSet& lookup, TDataSet& edited, TField& field, const QString& defaultCode,
                            const QString& keyFieldName)
{
    ClearWhenNotListed(lookup, edited, field, keyFieldName, defaultCode.isEmpty() ? Variant() : Variant(defaultCode));
}

void ClearMissingLookupRow(TIBSQL& q, TDataSet& edited, TField& field, TField* companion, int defaultID,
                           const QString& extraCondition, const QString& table, const QString& keyColumn)
{
    if (!Editing(edited) || field.IsNull())
        return;
    // The filler condition keeps the statement valid when there is nothing extra to test. Table,
    // condition and column become part of the SQL text, so they must come from the program; only
    // the field's value travels as a parameter.
    const QString condition = extraCondition.isEmpty() ? QStringLiteral("1=1") : extraCondition;
    if (SelectExists(q, QStringLiteral("Select 1 from %1 where %2 and %3 = ?").arg(table, condition, keyColumn),
                     {field.AsInteger()}))
        return;
    // The companion text described the missing record, so it goes as well. It stays null even when
    // the field then receives the default ID.
    field.Clear();
    if (companion)
        companion->Clear();
    if (defaultID > 0)
        field.SetAsInteger(defaultID);
}

void RaiseItemChanged(int changeFlag)
{
    if (changeFlag == 1)
        throw Exception(Format(ProjectResourceString::MSG_ITEMACCTRANSHASCHANGED.Text(),
                               {ProjectResourceString::STR_ITEMS.Text()}));
}

void RaiseAccountChanged(int changeFlag)
{
    if (changeFlag == 1)
        throw Exception(Format(ProjectResourceString::MSG_ITEMACCTRANSHASCHANGED.Text(),
                               {ProjectResourceString::STR_ACCOUNTS.Text()}));
}

void ShowItemChangedMsg(QObject* owner)
{
    (void)owner;
    ChangedNotice(Format(ProjectResourceString::MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(),
                         {ProjectResourceString::STR_ITEMS.Text()}));
}

void ShowAccountChangedMsg(QObject* owner)
{
    (void)owner;
    ChangedNotice(Format(ProjectResourceString::MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(),
                         {ProjectResourceString::STR_ACCOUNTS.Text()}));
}

void ShowTransactionChangedMsg(QObject* owner)
{
    (void)owner;
    ChangedNotice(ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
}
