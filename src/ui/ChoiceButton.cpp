/*
 * Builds a menu button whose ticked action is the record of the current choice. The struct holds
 * just pointers, so its copies, including those captured by the signal handlers, act on the same
 * widgets. The window owns the button, and the button owns the menu with its actions.
 */
#include "ui/ChoiceButton.h"

#include "vcl/IconTheme.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

int TChoiceButton::Checked() const
{
    for (size_t i = 0; i < Choices.size(); ++i)
        if (Choices[i]->isChecked())
            return int(i);
    return 0;
}

void TChoiceButton::Check(int index) const
{
    if (index < 0 || index >= int(Choices.size()))
        return;
    // setChecked does not emit triggered, the signal that runs a choice, so nothing starts here;
    // the exclusive group unticks the previous choice.
    Choices[size_t(index)]->setChecked(true);
    // The caption keeps the choice's access key: the button runs the choice ticked.
    Button->setText(Choices[size_t(index)]->text());
}

TChoiceButton NewChoiceButton(QWidget* window, const QString& name, const QString& iconName,
                              std::initializer_list<std::pair<const char*, const char*>> choices,
                              std::function<void(int)> run)
{
    TChoiceButton b;
    b.Button = new QToolButton(window);
    b.Button->setObjectName(name);
    b.Button->setIcon(ThemeIcon(iconName, QStyle::SP_ArrowRight));
    b.Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.Button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(b.Button);
    // The first three letters of the button's name give way to "pop": btnReceive gets the menu
    // popReceive.
    menu->setObjectName(QStringLiteral("pop") + name.mid(3));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const auto& [objectName, caption] : choices) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        a->setCheckable(true);
        group->addAction(a);
        b.Choices.push_back(a);
    }
    b.Button->setMenu(menu);
    b.Check(0);
    // The handler copies b, so it is connected after Choices is filled.
    QObject::connect(b.Button, &QToolButton::clicked, window, [b, run] { run(b.Checked()); });
    for (size_t i = 0; i < b.Choices.size(); ++i)
        QObject::connect(b.Choices[i], &QAction::triggered, window, [b, run, i] {
            b.Check(int(i));
            run(int(i));
        });
    return b;
}
