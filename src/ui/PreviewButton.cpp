/*
 * Builds a split button whose two checkable menu entries hold the current choice. A click on the
 * button and a choice in the menu both end in the same print callback; the click reads the
 * entries' checked state, so the choice is kept nowhere else.
 */
#include "ui/PreviewButton.h"

#include "vcl/IconTheme.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

TPreviewButton NewPreviewButton(QWidget* window, std::function<void(bool preview)> print)
{
    TPreviewButton b;
    b.Button = new QToolButton(window);
    b.Button->setObjectName(QStringLiteral("btnPreview"));
    b.Button->setText(QStringLiteral("Preview"));
    b.Button->setIcon(ThemeIcon(QStringLiteral("document-print-preview"), QStyle::SP_FileDialogContentsView));
    b.Button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b.Button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(b.Button);
    printMenu->setObjectName(QStringLiteral("popPrint"));
    b.Preview = printMenu->addAction(QStringLiteral("Pre&view"));
    b.Preview->setObjectName(QStringLiteral("popPreview"));
    b.Printer = printMenu->addAction(QStringLiteral("Pr&inter"));
    b.Printer->setObjectName(QStringLiteral("popPrinter"));
    for (QAction* a : {b.Preview, b.Printer})
        a->setCheckable(true);
    b.Preview->setChecked(true);
    b.Button->setMenu(printMenu);

    // The struct is captured by value because the local b is gone when the click comes; with
    // window as context the connection ends with the window.
    QObject::connect(b.Button, &QToolButton::clicked, window, [b, print] { print(b.Preview->isChecked()); });
    for (QAction* a : {b.Preview, b.Printer})
        QObject::connect(a, &QAction::triggered, window, [b, print, a] {
            // A checkable action toggles itself when triggered, so choosing the checked entry
            // again would clear it. Setting both from a leaves exactly one checked.
            b.Preview->setChecked(a == b.Preview);
            b.Printer->setChecked(a == b.Printer);
            b.Button->setText(a->text().remove(QLatin1Char('&')));
            print(a == b.Preview);
        });
    return b;
}
