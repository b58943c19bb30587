#pragma once
// What every component shares: its name (the object name), a numeric tag and a text tag, and
// the rule that no exception leaves a slot or an event handler: guarded code hands it to the
// application's exception handler instead of letting it into the Qt event loop.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <exception>
#include <functional>

// The numeric tag of a component (0 when never set).
int Tag(const QObject* component);
void SetTag(QObject* component, int tag);

// Finds a component by name among the object's children, without regard to letter case.
QObject* FindComponent(const QObject* owner, const QString& name);

// Receives every exception that reached a guarded slot. The default shows the message of a
// general error through the dialogs service and ignores the silent abort.
using TExceptionHandler = std::function<void(const std::exception& error)>;
void SetApplicationExceptionHandler(TExceptionHandler handler);
void HandleApplicationException(const std::exception& error);

// The hourglass cursor for the life of the object (nothing without a GUI application);
// Restore ends it early.
class THourGlass {
public:
    THourGlass();
    ~THourGlass() { Restore(); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
    void Restore();

private:
    bool FSet = false;
};

// Runs an action, handing any exception to the application's exception handler.
// Returns false when the action raised.
bool RunGuarded(const std::function<void()>& action);
