#include "ListCommandMenu.h"

#include "vcl/Controls.h"

#include <QtGui/QAction>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

QMenu* NewListCommandMenu(QWidget* owner, QAbstractScrollArea* list, std::initializer_list<TListCommand> commands)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const TListCommand& c : commands) {
        QAction* a = menu->addAction(QString::fromLatin1(c.Caption));
        a->setObjectName(QLatin1String(c.Name));
        a->setShortcut(QKeySequence(c.Key));
        // The key is the button's access key, shown beside the item: the item takes it only
        // while the menu is open, so one press never runs the command twice.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
        if (c.Item)
            *c.Item = a;
        const auto guarded = [run = c.Run] { RunGuarded(run); };
        QObject::connect(a, &QAction::triggered, owner, guarded);
        if (c.Button)
            QObject::connect(c.Button, &QPushButton::clicked, owner, guarded);
    }
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
                     [menu, list](const QPoint& at) { menu->popup(list->viewport()->mapToGlobal(at)); });
    return menu;
}
