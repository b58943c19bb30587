#pragma once
// The page classes of the program: every document, card, list and settings window that menus,
// lists, drill-downs and other forms open by page class name ("TShowPage_SalesInvoice").
//
// A page checks the signed-in user's rights before any window is made, then finds its open
// window (lists and settings windows, looked up by window name) or asks the form's factory for
// a new one (RegisterPageForm / FindPageForm, under the form's class name), copies the call
// parameters into the form's properties, marks documents to show their Journal button, posts
// the message that makes a new document fill itself from those properties, and lets the base
// page finish (help topic, page name, caller, front or modal).
//
// The factory reads the record key and the positional parameters from the page it is given
// (RecordID, RecordIDText, Params: Int1..Int6, Text1..Text3, CallerHandle, CallerMessage,
// ResultBuffer, Transaction, Report); what each page hands over is listed with the page in
// ShowPageForms.cpp. A form class that this build has no factory for opens the window
// TfrmPageNotAvailable instead, through the same path and after the same right checks.
//
// Main thread only.

#include "ui/AnchestorForm.h"
#include "ui/ShowPage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class QLabel;
class TRegisterShowPage;
class TShowPage;

// The number of page classes RegisterShowPageForms registers.
inline constexpr int ShowPageFormCount = 159;

// Registers every page class of the program into the registry, in the fixed order (the
// browser page among them); a class of a name already registered stays as it is.
void RegisterShowPageForms(TRegisterShowPage& registry);

// The window a page opens for a form class whose module is not part of this build: the page's
// caption and a plain notice. It carries the name the real window would carry, so a list or
// settings page finds it again by window name, and it is a modal dialog where the real one
// would be.
class TfrmPageNotAvailable : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmPageNotAvailable(QWidget* owner, const QString& formClassName, const QString& caption);

    const QString& FormClassName() const noexcept { return FFormClassName; }
    QLabel* lblNotAvailable = nullptr;

    // The notice holds nothing: it goes when it closes, also as a dialog.
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    QString FFormClassName;
};

// The form of a page: the registered factory's form (mode passed on), or a TfrmPageNotAvailable
// named windowName (the form class without its leading "T" when windowName is empty) when no
// factory is registered. A factory that returns no form is refused with an error.
TAnchestorForm* CreatePageForm(TShowPage& page, const QString& formClassName, int32_t mode,
                               const QString& windowName = QString());

// The form classes of the page classes in registration order, each once: the windows the
// modules register their factories for.
QStringList PageFormClassNames();

// The form class a page class opens ("TShowPage_Currency" -> "TfrmCurrency"); empty for a name
// that is no page class of the program.
QString PageFormClassName(const QString& pageClassName);
