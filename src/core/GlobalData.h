#pragma once
// The base of the program-wide, in-memory copies of company settings (preferences, company
// row, user rights). Each copy listens to its own database events on the company connection
// and reloads itself when another user changes the rows behind it.
//
// A load never leaves a mix of old and new values: descendants read into a fresh copy of
// their values and put it in place only when the whole load succeeded.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBEvents;

// Where an error of a reload started by a database event goes (the application's exception
// handler, once the shell is there). While empty, the error is written to the debug log.
struct TGlobalDataServices {
    std::function<void(const std::exception& error)> HandleReloadError;
};
TGlobalDataServices& GlobalDataServices();

class TKestrovaGlobalData {
public:
    virtual ~TKestrovaGlobalData();
    TKestrovaGlobalData(const TKestrovaGlobalData&) = delete;
    TKestrovaGlobalData& operator=(const TKestrovaGlobalData&) = delete;

    // Makes an object of the class ready to listen: the listener on the global connection
    // gets the names of SetupEvents and is registered when the connection is open. The
    // caller then calls Reload once and stores the object in its accessor.
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args)
    {
        std::unique_ptr<T> object(new T(std::forward<Args>(args)...));
        object->Init();
        return object;
    }

    // While False, database events do not reload the object.
    bool AutoReload() const { return FAutoReload; }
    void SetAutoReload(bool value) { FAutoReload = value; }
    // The same switch under its other name.
    bool Active() const { return FAutoReload; }
    void SetActive(bool value) { FAutoReload = value; }

    // The transaction Reload works in; none means a fresh private transaction per reload.
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* value) { FTransaction = value; }

    TIBEvents* Events() const { return FEvents.get(); }

    // The listener's alert handler: reloads while AutoReload is on.
    virtual void EventAlert(TIBEvents* sender, const QString& eventName, int eventCount, bool& cancelAlerts);
    // Adds the event names the object listens to; the base adds none.
    virtual void SetupEvents(QStringList& eventNames);
    // Reads the object's data through the statement, which is bound to a connection and an
    // active transaction; the base reads nothing.
    virtual void LoadFromSQL(TIBSQL& q);
    // Loads the object from the global connection (in Transaction, or in a private
    // "read_committed", "rec_version", "nowait" transaction). Does nothing while no company
    // connection is open. Errors go to the caller; the object keeps its previous values.
    virtual void Reload();
    // Loads the object through a statement on the given connection and transaction (another
    // company file being processed, normally with AutoReload off). The caller owns the transaction.
    virtual void LoadWith(TIBDatabase* database, TIBTransaction* transaction);

protected:
    TKestrovaGlobalData();

private:
    void Init();

    bool FAutoReload = true;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBEvents> FEvents;
};
