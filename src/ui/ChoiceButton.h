#pragma once
// A drop-down button of an entry window that offers a few ways of doing one thing ("Receive
// Item" or "Purchase Inv.", "Get from Memorize" or "Memorize Transaction" ...): its caption is
// always the choice ticked in its menu, a click on the button runs that choice, and choosing in
// the menu ticks the choice, makes it the caption and runs it at once.

#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QAction;
class QToolButton;
class QWidget;

struct TChoiceButton {
    QToolButton* Button = nullptr;
    std::vector<QAction*> Choices;
    // The index of the ticked choice.
    int Checked() const;
    // Ticks a choice and makes it the caption, without running it.
    void Check(int index) const;
};

// choices: the object name and the caption of each menu item; the first is ticked. run(index)
// carries out a choice.
TChoiceButton NewChoiceButton(QWidget* window, const QString& name, const QString& iconName,
                              std::initializer_list<std::pair<const char*, const char*>> choices,
                              std::function<void(int)> run);
