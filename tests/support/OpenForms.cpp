/*
 * Errors reach the test through the application's exception handler, and forms left open are found
 * among Qt's widgets by their base class.
 */
#include "support/OpenForms.h"

#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <vector>

namespace testsupport {

void RecordShownErrors(QStringList& errors, bool skipAborts)
{
    // The handler keeps a reference to the list, so the list must live as long as the handler is
    // installed.
    SetApplicationExceptionHandler([&errors, skipAborts](const std::exception& e) {
        if (skipAborts && dynamic_cast<const EAbort*>(&e))
            return;
        if (const auto* general = dynamic_cast<const Exception*>(&e))
            errors << general->Message();
        else
            errors << QString::fromUtf8(e.what());
    });
}

void DeleteOpenForms(bool topLevelOnly)
{
    std::vector<QPointer<QWidget>> forms;
    for (QWidget* w : topLevelOnly ? QApplication::topLevelWidgets() : QApplication::allWidgets())
        if (qobject_cast<TAnchestorForm*>(w))
            forms.emplace_back(w);
    // A form already deleted along with another reads as null here, and deleting null does
    // nothing.
    for (const QPointer<QWidget>& w : forms)
        delete w.data();
    QApplication::processEvents();
}

} // namespace testsupport
