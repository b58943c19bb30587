#include "IBEvents.h"
#include "FbApi.h"
#include "IBDatabase.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace Firebird;

namespace {
constexpr int IBMaxEventsPerRequest = 15;
constexpr unsigned char IBEventBlockVersion = 1;

uint32_t IBReadCount(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The listeners alive. The engine's thread posts to a listener only while holding the lock and
// finding it here; a listener leaves the set, under the same lock, first thing in its
// destructor, and events posted before that are dropped with the object.
QMutex& LiveListenersLock()
{
    static QMutex lock;
    return lock;
}
QSet<const TIBEvents*>& LiveListeners()
{
    static QSet<const TIBEvents*> listeners;
    return listeners;
}

std::atomic<int> callbackDelayMs{0};

// The generations of every listener of the process come from one counter: a late engine call
// finds its listener by address, and a listener made later at the same address must not take
// an old request's counts for its own.
unsigned NextListenerGeneration()
{
    static std::atomic<unsigned> counter{0};
    return ++counter;
}

std::atomic<int> retiredGraceMs{-1};
std::atomic<int> callbacksFreedWhileRunning{0};
} // namespace

// The object the engine calls back on its own thread. It only copies the counts and posts
// them to the listener's thread; the listener may be gone by then, which the set of live
// listeners tells.
class TIBEventCallback final : public IEventCallbackImpl<TIBEventCallback, ThrowStatusWrapper> {
public:
    TIBEventCallback(TIBEvents* owner, TIBEvents::Batch* batch, unsigned generation)
        : FOwner(owner), FBatch(batch), FGeneration(generation) {}

    void addRef() override { ++FRefs; }
    int release() override
    {
        if (--FRefs == 0) {
            delete this;
            return 0;
        }
        return 1;
    }
    void eventCallbackFunction(unsigned length, const ISC_UCHAR* events) override;
    // Whether the engine is inside the callback now.
    bool Running() const { return FRunning.load() > 0; }
    ~TIBEventCallback()
    {
        if (FRunning.load() > 0)
            ++callbacksFreedWhileRunning;
    }

private:
    std::atomic<int> FRefs{1};
    std::atomic<int> FRunning{0};
    TIBEvents* FOwner;
    TIBEvents::Batch* FBatch;
    unsigned FGeneration;
};

namespace {

// The engine delivers an answer on its own thread and may call a request's callback just after
// the request was cancelled, since it takes the callback out of the request before it lets go
// of its lock; it keeps no reference of its own for that call. A callback the listener gives up
// is therefore kept a while before its last reference goes, long past any such late call, and
// in any case until the engine has left it: a call held up longer than the while (a loaded
// machine, a stopped process) still finds its callback.
constexpr qint64 RetiredCallbackGraceMs = 30000;

qint64 RetiredGrace()
{
    const int grace = retiredGraceMs.load();
    return grace >= 0 ? grace : RetiredCallbackGraceMs;
}

struct TRetiredCallback {
    TIBEventCallback* Callback;
    QDeadlineTimer FreeAfter;
};

QMutex& RetiredLock()
{
    static QMutex lock;
    return lock;
}
std::vector<TRetiredCallback>& Retired()
{
    // Left to the end of the process: the engine may be gone before static destruction.
    static auto* retired = new std::vector<TRetiredCallback>;
    return *retired;
}

void RetireCallback(TIBEventCallback* callback)
{
    if (!callback)
        return;
    std::vector<TIBEventCallback*> due;
    {
        QMutexLocker lock(&RetiredLock());
        auto& retired = Retired();
        for (auto it = retired.begin(); it != retired.end();) {
            if (it->FreeAfter.hasExpired() && !it->Callback->Running()) {
                due.push_back(it->Callback);
                it = retired.erase(it);
            } else {
                ++it;
            }
        }
        retired.push_back({callback, QDeadlineTimer(RetiredGrace())});
    }
    for (TIBEventCallback* c : due)
        c->release();
}

} // namespace

namespace IBEventsTesting {
void SetCallbackDelay(int milliseconds)
{
    callbackDelayMs = milliseconds;
}
void SetRetiredCallbackGrace(int milliseconds)
{
    retiredGraceMs = milliseconds;
}
int CallbacksFreedWhileRunning()
{
    return callbacksFreedWhileRunning.load();
}
} // namespace IBEventsTesting

struct TIBEvents::Batch {
    QStringList names;
    std::vector<unsigned char> block;  // the event parameter block with the counts last seen
    IEvents* handle = nullptr;
    TIBEventCallback* callback = nullptr;
    bool first = true;
    bool active = false;

    void BuildBlock()
    {
        block.clear();
        block.push_back(IBEventBlockVersion);
        for (const QString& n : names) {
            const QByteArray b = n.toUtf8();
            block.push_back((unsigned char)b.size());
            block.insert(block.end(), b.begin(), b.end());
            for (int i = 0; i < 4; ++i)
                block.push_back(0);
        }
    }
    void Cancel()
    {
        active = false;
        if (handle) {
            try {
                fbapi::Status st;
                fbapi::Call([&] { handle->cancel(st.get()); });
            } catch (...) {
                handle->release();
            }
            handle = nullptr;
        }
        RetireCallback(callback);
        callback = nullptr;
    }
};

void TIBEventCallback::eventCallbackFunction(unsigned length, const ISC_UCHAR* events)
{
    ++FRunning;
    struct Leave {
        std::atomic<int>& Running;
        ~Leave() { --Running; }
    } leave{FRunning};
    if (const int delay = callbackDelayMs.load(); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    if (!events || length == 0)
        return;
    std::vector<unsigned char> counts(events, events + length);
    TIBEvents::Batch* batch = FBatch;
    const unsigned generation = FGeneration;
    QMutexLocker lock(&LiveListenersLock());
    if (!LiveListeners().contains(FOwner))
        return;
    TIBEvents* owner = FOwner;
    QMetaObject::invokeMethod(owner, [owner, batch, counts = std::move(counts), generation]() mutable {
        owner->Deliver(batch, std::move(counts), generation);
    }, Qt::QueuedConnection);
}

TIBEvents::TIBEvents(QObject* owner) : QObject(owner)
{
    QMutexLocker lock(&LiveListenersLock());
    LiveListeners().insert(this);
}

TIBEvents::~TIBEvents()
{
    {
        QMutexLocker lock(&LiveListenersLock());
        LiveListeners().remove(this);
    }
    OnEventAlert = nullptr; // no alert may arrive while the listener goes away
    try {
        UnRegisterEvents();
    } catch (...) {
    }
    if (FDatabase)
        FDatabase->RemoveEventsObject(this);
}

void TIBEvents::SetDatabase(TIBDatabase* db)
{
    if (db == FDatabase)
        return;
    const bool wasRegistered = FRegistered;
    if (FRegistered)
        UnRegisterEvents();
    if (FDatabase)
        FDatabase->RemoveEventsObject(this);
    FDatabase = db;
    if (db)
        db->AddEventsObject(this);
    if (wasRegistered && db && db->Connected())
        RegisterEvents();
}

void TIBEvents::SetEvents(const QStringList& names)
{
    // The same names again need no new requests (each new request is a round trip and a
    // first answer that is no alert).
    if (names == FEvents)
        return;
    const bool wasRegistered = FRegistered;
    if (FRegistered)
        UnRegisterEvents();
    FEvents = names;
    if (wasRegistered)
        RegisterEvents();
}

void TIBEvents::SetRegistered(bool v)
{
    if (v == FRegistered)
        return;
    if (v)
        RegisterEvents();
    else
        UnRegisterEvents();
}

void TIBEvents::RegisterEvents()
{
    if (FRegistered)
        return;
    if (!FDatabase)
        throw EIBClientError(QStringLiteral("Event listener has no database"));
    FDatabase->CheckActive();
    if (FEvents.isEmpty())
        throw EIBClientError(QStringLiteral("No events to register"));
    for (const QString& n : FEvents)
        if (n.isEmpty() || n.toUtf8().size() > 255)
            throw EIBClientError(QStringLiteral("Invalid event name \"%1\"").arg(n));
    FGeneration = NextListenerGeneration();
    FBatches.clear();
    // Every listener also hears the event of bulk work, which stands for all of its names.
    QStringList names = FEvents;
    const QString refreshAll = QString::fromLatin1(IBRefreshAllEvent);
    if (!names.contains(refreshAll, Qt::CaseInsensitive))
        names << refreshAll;
    for (int i = 0; i < names.size(); i += IBMaxEventsPerRequest) {
        auto b = std::make_unique<Batch>();
        b->names = names.mid(i, IBMaxEventsPerRequest);
        b->BuildBlock();
        FBatches.push_back(std::move(b));
    }
    FRegistered = true;
    try {
        for (auto& b : FBatches)
            QueueBatch(*b);
    } catch (...) {
        UnRegisterEvents();
        throw;
    }
}

void TIBEvents::QueueBatch(Batch& b)
{
    if (b.handle) {
        b.handle->release();
        b.handle = nullptr;
    }
    RetireCallback(b.callback);
    b.callback = new TIBEventCallback(this, &b, FGeneration);
    b.active = true;
    fbapi::Status st;
    b.handle = fbapi::Call([&] {
        return FDatabase->Handle()->queEvents(st.get(), b.callback, (unsigned)b.block.size(), b.block.data());
    });
}

void TIBEvents::UnRegisterEvents()
{
    if (!FRegistered)
        return;
    FRegistered = false;
    FGeneration = NextListenerGeneration();
    for (auto& b : FBatches)
        b->Cancel();
    FBatches.clear();
}

bool TIBEvents::AwaitingFirstAnswer() const
{
    for (const auto& b : FBatches)
        if (b->first)
            return true;
    return false;
}

void TIBEvents::DatabaseClosing()
{
    // The server forgets the requests with the connection; the listener stays registered
    // in name only until it is told otherwise, so drop the requests quietly.
    if (!FRegistered)
        return;
    FRegistered = false;
    FGeneration = NextListenerGeneration();
    for (auto& b : FBatches) {
        b->active = false;
        if (b->handle) {
            try {
                fbapi::Status st;
                fbapi::Call([&] { b->handle->cancel(st.get()); });
            } catch (...) {
                b->handle->release();
            }
            b->handle = nullptr;
        }
        RetireCallback(b->callback);
        b->callback = nullptr;
    }
    FBatches.clear();
}

void TIBEvents::DatabaseFreed(TIBDatabase* db)
{
    if (db != FDatabase)
        return;
    DatabaseClosing();
    FDatabase = nullptr;
}

void TIBEvents::Deliver(Batch* batch, std::vector<unsigned char> counts, unsigned generation)
{
    if (generation != FGeneration || !FRegistered)
        return;
    bool known = false;
    for (auto& b : FBatches)
        if (b.get() == batch)
            known = true;
    if (!known || !batch->active)
        return;
    // Compare the new counts with the ones last seen, name by name.
    std::vector<std::pair<QString, int>> fired;
    size_t pos = 1;
    const size_t n = std::min(counts.size(), batch->block.size());
    for (const QString& name : batch->names) {
        if (pos >= n)
            break;
        const size_t len = batch->block[pos];
        const size_t countPos = pos + 1 + len;
        if (countPos + 4 > n)
            break;
        const uint32_t before = IBReadCount(&batch->block[countPos]);
        const uint32_t after = IBReadCount(&counts[countPos]);
        if (after != before && !batch->first)
            fired.emplace_back(name, int(after - before));
        pos = countPos + 4;
    }
    // The new counts are the baseline of the next request.
    std::memcpy(batch->block.data(), counts.data(), n);
    batch->first = false;
    // Bulk work's one event: every name of the listener fires once (the names fired beside it
    // in this batch are among them).
    const QString refreshAll = QString::fromLatin1(IBRefreshAllEvent);
    const auto all = std::find_if(fired.begin(), fired.end(), [&](const std::pair<QString, int>& f) {
        return f.first.compare(refreshAll, Qt::CaseInsensitive) == 0;
    });
    if (all != fired.end()) {
        const int count = all->second;
        fired.clear();
        for (const QString& name : FEvents)
            fired.emplace_back(name, count);
    }
    bool cancel = false;
    for (const auto& [name, count] : fired) {
        if (OnEventAlert)
            OnEventAlert(this, name, count, cancel);
        if (cancel || generation != FGeneration)
            break;
    }
    if (cancel) {
        UnRegisterEvents();
        return;
    }
    if (generation == FGeneration && FRegistered && batch->active)
        QueueBatch(*batch);
}
