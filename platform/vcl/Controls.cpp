/*
 * Gives components a tag and a lookup by name, and keeps exceptions out of the Qt event loop.
 * RunGuarded catches what an action throws and passes it to HandleApplicationException, which
 * prefers the installed handler and otherwise shows a message box. The tag is a dynamic property,
 * so it works on any QObject.
 */
#include "vcl/Controls.h"
#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include "rtl/SysUtils.h"
#include "vcl/Consts.h"
#include "vcl/Dialogs.h"

#include <QtCore/QVariant>

namespace {

constexpr const char* ctlTagProperty = "kestrovaTag";

TExceptionHandler& CtlExceptionHandler()
{
    static TExceptionHandler handler;
    return handler;
}

}  // namespace

int Tag(const QObject* component)
{
    return component ? component->property(ctlTagProperty).toInt() : 0;
}

void SetTag(QObject* component, int tag)
{
    if (component)
        component->setProperty(ctlTagProperty, tag);
}

QObject* FindComponent(const QObject* owner, const QString& name)
{
    if (!owner || name.isEmpty())
        return nullptr;
    // The search covers all levels below the owner; among duplicate names the first match wins.
    const auto children = owner->findChildren<QObject*>();
    for (QObject* child : children)
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

void SetApplicationExceptionHandler(TExceptionHandler handler)
{
    CtlExceptionHandler() = std::move(handler);
}

void HandleApplicationException(const std::exception& error)
{
    // An installed handler gets EAbort too; the silent return below belongs to the default alone.
    if (CtlExceptionHandler()) {
        CtlExceptionHandler()(error);
        return;
    }
    if (dynamic_cast<const EAbort*>(&error))
        return;
    const auto* general = dynamic_cast<const Exception*>(&error);
    Dialogs().MessageDlg(QString(), general ? general->Message() : QString::fromUtf8(error.what()),
                         TMsgDlgType::mtError, mbOK);
}

THourGlass::THourGlass()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FSet = true;
    }
}

void THourGlass::Restore()
{
    if (FSet)
        QGuiApplication::restoreOverrideCursor();
    // Cleared so that the destructor does not pop another cursor after an early Restore.
    FSet = false;
}

bool RunGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        // A handler that throws is swallowed as well, and the result is still false.
        try {
            HandleApplicationException(e);
        } catch (...) {
        }
    } catch (...) {
        try {
            HandleApplicationException(std::runtime_error(vclconsts::SUnknownError.Text().toStdString()));
        } catch (...) {
        }
    }
    return false;
}
