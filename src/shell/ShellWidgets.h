#pragma once
// Small builders for the shell's windows: named menu items whose command runs guarded, named
// tool buttons and panels laid out edge to edge.

#include <QtCore/QString>
#include <Qt>

#include <functional>

class QAction;
class QBoxLayout;
class QMenu;
class QToolButton;
class QWidget;

// Adds a named item; its command runs guarded (an exception goes to the application's handler).
QAction* AddGuardedAction(QMenu* menu, const char* name, const QString& text, std::function<void()> command = {});
// A named flat tool button with a text.
QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& text);
// A named panel whose box layout has no margins and no spacing.
QWidget* NewBarePanel(QWidget* parent, const char* name, Qt::Orientation orientation, QBoxLayout** layout = nullptr);
