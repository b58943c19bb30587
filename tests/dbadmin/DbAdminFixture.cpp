/*
 * Diverts file URLs opened through Qt into Urls.
 */
#include "DbAdminFixture.h"
#include <QtGui/QDesktopServices>

namespace dbadmintest {

UrlCatcher::UrlCatcher()
{
    // Qt finds the slot by this name at run time.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace dbadmintest
