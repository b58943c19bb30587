#pragma once
// Window handles and posted window messages. A handle is an id from one registry of open
// windows; a message is posted (never sent) as an event that carries its number and two
// arguments, and is delivered through the Qt event loop to the window's handler.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <cstdint>
#include <functional>

using HWND = std::uintptr_t;   // 0 is no window
using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;

// The message numbers the program's windows speak among themselves.
constexpr unsigned WM_USER = 1024;

// The event a posted message arrives as.
class TMessageEvent : public QEvent {
public:
    TMessageEvent(unsigned msg, WPARAM wParam, LPARAM lParam)
        : QEvent(static_cast<QEvent::Type>(EventType())), Msg(msg), WParam(wParam), LParam(lParam) {}
    static int EventType();
    unsigned Msg;
    WPARAM WParam;
    LPARAM LParam;
};

// Gives an object (a form, a control) a window handle. The object's handler receives every
// message posted to the handle while the object lives; the handle dies with the object.
HWND RegisterWindow(QObject* window, std::function<void(const TMessageEvent&)> handler);
void UnregisterWindow(HWND handle);
// The handle registered for an object, 0 when it has none.
HWND WindowHandleOf(const QObject* window);
// The object behind a handle, nullptr when the window is gone.
QObject* WindowFromHandle(HWND handle);
bool IsWindow(HWND handle);

// Queues a message; returns false when the handle names no live window.
bool PostMessage(HWND handle, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);
// Queues a message to every registered window (as a broadcast to top-level windows).
void BroadcastMessage(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// The window that takes the messages addressed to the main window: the shell's main form,
// or until it exists whatever window (a test's) set itself here.
void SetMainWindowHandle(HWND handle);
HWND MainWindowHandle();
