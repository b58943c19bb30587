/*
 * Gives windows numeric handles and delivers messages to them through Qt's event queue.
 * RegisterWindow enters a window in the one registry and installs a filter on it; PostMessage
 * looks the handle up and queues an event, which the filter later passes to the window's handler.
 * Entries go away by UnregisterWindow or when the window is destroyed.
 */
#include "vcl/Messages.h"

#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

// Sits on a registered window and hands it the messages posted to it. Qt drops events queued
// for an object that is destroyed before delivery, so a message to a closed window is lost.
class MsgWindowFilter : public QObject {
public:
    // As a child of the window the filter is deleted with it.
    MsgWindowFilter(QObject* window, std::function<void(const TMessageEvent&)> handler)
        : QObject(window), Handler(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != TMessageEvent::EventType())
            return false;
        if (Handler) {
            auto handler = Handler;  // the handler may unregister its own window
            // Delivered from the event loop: an error goes to the application's handler.
            RunGuarded([&] { handler(*static_cast<TMessageEvent*>(e)); });
        }
        // A message stops here even without a handler; other events go on to the window.
        return true;
    }
    std::function<void(const TMessageEvent&)> Handler;
};

struct MsgWindowEntry {
    QPointer<QObject> Object;
    QPointer<MsgWindowFilter> Filter;
};

// Windows and ByObject mirror each other and must change together. Handles start at 1 because 0
// means no window, and Next just counts up, so a closed window's handle is not handed to the next
// one.
struct MsgRegistry {
    QHash<HWND, MsgWindowEntry> Windows;
    QHash<const QObject*, HWND> ByObject;
    HWND Next = 1;
    HWND Main = 0;
};

MsgRegistry& MsgRegistryInstance()
{
    static MsgRegistry registry;
    return registry;
}

}  // namespace

int TMessageEvent::EventType()
{
    // registerEventType() reserves a new number at each call; the static keeps senders and filter
    // on the same one.
    static const int type = QEvent::registerEventType();
    return type;
}

HWND RegisterWindow(QObject* window, std::function<void(const TMessageEvent&)> handler)
{
    if (!window)
        return 0;
    auto& registry = MsgRegistryInstance();
    // Registering again swaps the handler and keeps the handle.
    if (HWND existing = registry.ByObject.value(window, 0)) {
        auto& entry = registry.Windows[existing];
        if (entry.Filter)
            entry.Filter->Handler = std::move(handler);
        return existing;
    }
    const HWND handle = registry.Next++;
    auto* filter = new MsgWindowFilter(window, std::move(handler));
    window->installEventFilter(filter);
    registry.Windows.insert(handle, MsgWindowEntry{window, filter});
    registry.ByObject.insert(window, handle);
    // The pointer serves merely as a key here, as the window is already being destroyed. Left in
    // ByObject, it could give a new object at the same address the old handle.
    QObject::connect(window, &QObject::destroyed, [handle, window]() {
        auto& r = MsgRegistryInstance();
        r.Windows.remove(handle);
        r.ByObject.remove(window);
        if (r.Main == handle)
            r.Main = 0;
    });
    return handle;
}

void UnregisterWindow(HWND handle)
{
    auto& registry = MsgRegistryInstance();
    auto it = registry.Windows.find(handle);
    if (it == registry.Windows.end())
        return;
    if (it->Object) {
        registry.ByObject.remove(it->Object.data());
        if (it->Filter) {
            it->Object->removeEventFilter(it->Filter);
            // Deferred because this may be called from a handler that the filter is just running.
            it->Filter->deleteLater();
        }
    }
    registry.Windows.erase(it);
    if (registry.Main == handle)
        registry.Main = 0;
}

HWND WindowHandleOf(const QObject* window)
{
    return window ? MsgRegistryInstance().ByObject.value(window, 0) : 0;
}

QObject* WindowFromHandle(HWND handle)
{
    auto& registry = MsgRegistryInstance();
    // find() adds nothing for an unknown handle, as operator[] would.
    auto it = registry.Windows.find(handle);
    return it == registry.Windows.end() ? nullptr : it->Object.data();
}

bool IsWindow(HWND handle)
{
    return WindowFromHandle(handle) != nullptr;
}

bool PostMessage(HWND handle, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    QObject* window = WindowFromHandle(handle);
    if (!window)
        return false;
    // The queue takes ownership of the event; true means queued, not handled.
    QCoreApplication::postEvent(window, new TMessageEvent(msg, wParam, lParam));
    return true;
}

void BroadcastMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    const auto handles = MsgRegistryInstance().Windows.keys();
    for (HWND handle : handles)
        PostMessage(handle, msg, wParam, lParam);
}

void SetMainWindowHandle(HWND handle)
{
    MsgRegistryInstance().Main = handle;
}

HWND MainWindowHandle()
{
    return MsgRegistryInstance().Main;
}
