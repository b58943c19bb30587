/*
 * Builds the shell's menu items, tool buttons and panels, each carrying an object name taken from
 * a Latin-1 literal and owned by the menu or parent widget passed in.
 */
#include "shell/ShellWidgets.h"

#include "vcl/Controls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

QAction* AddGuardedAction(QMenu* menu, const char* name, const QString& text, std::function<void()> command)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // An empty command leaves the item unconnected. The action is also the connection's context,
    // so the stored command goes when the action does.
    if (command)
        QObject::connect(action, &QAction::triggered, action, [command = std::move(command)] { RunGuarded(command); });
    return action;
}

QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

QWidget* NewBarePanel(QWidget* parent, const char* name, Qt::Orientation orientation, QBoxLayout** layout)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* box = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The panel owns the layout; the caller only borrows the pointer.
    if (layout)
        *layout = box;
    return panel;
}
