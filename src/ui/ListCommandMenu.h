#pragma once
// The pop-up menu of a list window whose items repeat the window's command buttons (New, Edit,
// Delete ...), each item showing the Alt key of its button. The button and the item run the same
// command through RunGuarded, so a refusal shows as a message and leaves the list as it was.

#include <QtCore/QKeyCombination>

#include <functional>
#include <initializer_list>

class QAbstractScrollArea;
class QAction;
class QMenu;
class QPushButton;
class QWidget;

struct TListCommand {
    QPushButton* Button = nullptr; // the command's button, if it has one
    QAction** Item = nullptr;      // receives the menu item, if the window keeps it
    const char* Name = "";         // the item's object name
    const char* Caption = "";
    QKeyCombination Key;
    std::function<void()> Run;
};

// Builds the menu "PopupMenu1" on owner, wires each command's button and item to its Run and
// shows the menu where the list is right-clicked.
QMenu* NewListCommandMenu(QWidget* owner, QAbstractScrollArea* list, std::initializer_list<TListCommand> commands);
