#pragma once
// The Preview button of an entry window: clicked, it runs the choice last made in its menu
// (Preview or Printer), and a choice made in the menu runs at once and becomes its caption.

#include <functional>

class QAction;
class QToolButton;
class QWidget;

struct TPreviewButton {
    QToolButton* Button = nullptr;
    QAction* Preview = nullptr;
    QAction* Printer = nullptr;
};

// print(true) shows the document on screen, print(false) sends it to the printer.
TPreviewButton NewPreviewButton(QWidget* window, std::function<void(bool preview)> print);
