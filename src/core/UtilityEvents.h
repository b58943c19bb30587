#pragma once
// Database events of the data modules: keeping a listener's names in step with the records a
// module shows (per-record names are a prefix followed by the record's key), repairing lookup
// fields whose master record another user has deleted, and the fixed notices that another
// user changed the document or the items or accounts it uses. Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>

class QObject;
class TIBDatabase;
class TDataSet;
class TField;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

// Adds prefix + key for every record of the field's dataset (names compared without regard
// to letter case) and moves the dataset back to its first record. Changing the names of a
// registered listener registers the new ones.
void RegisterDataSetEvents(TIBEvents& events, const QString& prefix, TField& keyField);
// Adds prefix + the field's current value when absent.
void RegisterRecordEvent(TIBEvents& events, const QString& prefix, TField& keyField);
// Removes every name that contains the prefix and is longer than it; the bare prefix stays.
void UnregisterRecordEvents(TIBEvents* events, const QString& prefix);

// A registered listener of a document module, owned by it, on the names given; each alert goes
// to the handler, an error it raises to the application's handler.
TIBEvents* NewDocumentListener(QObject* owner, TIBDatabase* database, const QStringList& names,
                               std::function<void(const QString& eventName)> alert);
// The per-record names of the document now open: every name of the prefixes is removed
// (UnregisterRecordEvents), the names given are added (no duplicates), and the listener is
// registered again. A name of the fixed list that a prefix takes along is given back.
void ReplaceRecordEvents(TIBEvents* events, const QStringList& prefixes, const QStringList& names,
                         const QStringList& fixed);

// A value a document holds that its list no longer has: set (an ID above 0, a non-empty code)
// and no row of the statement ("select 1 from T where K = ?") has it.
bool LookupValueGone(TIBSQL& q, const QVariant& value, const QString& existsSQL);

// The values of a document being entered held against their lists after another user's change:
// each one gone takes its fall-back. It reads on a statement of its own, since an alert may come
// while the module's statement is in use.
class TGoneValues {
public:
    TGoneValues(TIBDatabase* database, TIBTransaction* transaction);
    ~TGoneValues();
    bool Gone(const QVariant& value, const char* existsSQL);
    template <class T>
    void Check(T& value, const T& fallBack, const char* existsSQL)
    {
        if (Gone(QVariant::fromValue(value), existsSQL)) {
            value = fallBack;
            FCleared = true;
        }
    }
    TIBSQL& Statement() { return *FQ; }
    // A value was given its fall-back.
    bool Cleared() const { return FCleared; }
    void SetCleared() { FCleared = true; }

private:
    std::unique_ptr<TIBSQL> FQ;
    bool FCleared = false;
};

// While the edited dataset is in edit or insert state and the field holds a value that the
// lookup dataset no longer has (exact match on keyFieldName): the field becomes null, then the
// default when one is given (an ID above 0, a non-empty text).
void ClearMissingLookupID(TDataSet& lookup, TDataSet& edited, TField& field, int defaultID,
                          const QString& keyFieldName);
void ClearMissingLookupCode(TDataSet& lookup, TDataSet& edited, TField& field, const QString& defaultCode,
                            const QString& keyFieldName);
// The same asking the database: a row of table with keyColumn = the value that also meets
// extraCondition (program text, "1=1" when empty; "Suspended = 0" makes a suspended record
// count as missing). The companion text field is cleared with it.
void ClearMissingLookupRow(TIBSQL& q, TDataSet& edited, TField& field, TField* companion, int defaultID,
                           const QString& extraCondition, const QString& table, const QString& keyColumn);

// Raise MSG_ITEMACCTRANSHASCHANGED ("Items" / "Accounts") when the change flag is 1.
void RaiseItemChanged(int changeFlag);
void RaiseAccountChanged(int changeFlag);
// Information boxes through the dialogs service, button OK.
void ShowItemChangedMsg(QObject* owner);
void ShowAccountChangedMsg(QObject* owner);
void ShowTransactionChangedMsg(QObject* owner);
