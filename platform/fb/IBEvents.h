#pragma once
// Listener for database events (POST_EVENT). Alerts reach the handler on the thread that
// owns the listener, through its event loop, and only after the posting transaction commits.
// Names are registered in batches of at most 15; each batch is queued again after every alert;
// the first answer of the server (the counts at registration) is not an alert.

#include "IBError.h"
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
// The event that stands for every event: a listener alerted by it alerts each of its names.
// Bulk work posts it once instead of the per-row events it suspends
// (TIBTransaction::SetRowEventsSuspended).
inline constexpr const char* IBRefreshAllEvent = "REFRESH_ALL";


class TIBEvents : public QObject {
public:
    // sender, event name, how often it was posted since the last alert, set true to stop.
    using TEventAlert = std::function<void(TIBEvents* sender, const QString& eventName, int eventCount, bool& cancelAlerts)>;

    explicit TIBEvents(QObject* owner = nullptr);
    ~TIBEvents() override;

    TIBDatabase* Database() const { return FDatabase; }
    void SetDatabase(TIBDatabase* db);
    const QStringList& Events() const { return FEvents; }
    // Changing the names of a registered listener registers the new names.
    void SetEvents(const QStringList& names);
    bool Registered() const { return FRegistered; }
    void SetRegistered(bool v);
    void RegisterEvents();
    void UnRegisterEvents();
    // True until the server has answered every batch once (that answer is no alert, and
    // posts made before it may be folded into it).
    bool AwaitingFirstAnswer() const;

    TEventAlert OnEventAlert;

    // Called by the connection.
    void DatabaseClosing();
    void DatabaseFreed(TIBDatabase* db);

    struct Batch;

private:
    friend class TIBEventCallback;
    void QueueBatch(Batch& b);
    void Deliver(Batch* b, std::vector<unsigned char> counts, unsigned generation);

    TIBDatabase* FDatabase = nullptr;
    QStringList FEvents;
    bool FRegistered = false;
    std::vector<std::unique_ptr<Batch>> FBatches;
    unsigned FGeneration = 0;
};

// For tests of the listener's lifetime against the engine's delivery thread.
namespace IBEventsTesting {
// Holds every engine call of a callback this long (0: not at all) before it does anything.
void SetCallbackDelay(int milliseconds);
// How long a callback given up is kept at least (-1: the program's own while).
void SetRetiredCallbackGrace(int milliseconds);
// How many callbacks were freed while the engine was still inside them.
int CallbacksFreedWhileRunning();
} // namespace IBEventsTesting
