/*
 * Replaces the tooltip of each named child widget with the language text kept under its object
 * name plus ".Hint".
 */
#include "sales/LanguageHints.h"

#include "ui/NvLanguage.h"

#include <QtWidgets/QWidget>

void TranslateHints(QWidget* window, TLanguageForm* language)
{
    if (!window || !language)
        return;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty() && !w->objectName().isEmpty())
            w->setToolTip(language->LanguageText(w->objectName() + QStringLiteral(".Hint"), w->toolTip()));
}
