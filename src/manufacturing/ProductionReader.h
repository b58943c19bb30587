#pragma once
// The reading side of the production planning modules (product and material status, schedules):
// a statement on a read transaction of its own (read committed, no wait) that is started for one
// read and ended with it, so that nothing stays open between reads, and the database events the
// module follows, each alert handed to it guarded.

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

class TProductionReader {
public:
    explicit TProductionReader(TIBDatabase* database);
    ~TProductionReader();
    TProductionReader(const TProductionReader&) = delete;
    TProductionReader& operator=(const TProductionReader&) = delete;

    // Runs the work on the statement in a transaction started for it: committed after it, rolled
    // back when it raises.
    void Read(const std::function<void(TIBSQL& q)>& work);
    bool InTransaction() const;
    // Follows the events (once); an alert's failure is left for the next read.
    void FollowEvents(const QStringList& names, std::function<void(const QString& name)> alert);

private:
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    std::unique_ptr<QObject> FEventOwner;
    TIBEvents* FEvents = nullptr;
};
