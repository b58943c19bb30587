#include "browser/WebEngine.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QPointer>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>

#include <unistd.h>

namespace WebEngineDetail {

QString& CacheFolder()
{
    static QString folder;
    return folder;
}

QString& Root()
{
    static QString root;
    return root;
}

} // namespace WebEngineDetail

void PrepareBrowserEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme("local");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void SetBrowserCacheFolder(const QString& folder)
{
    WebEngineDetail::CacheFolder() = folder;
}

QString LocalSchemeRoot()
{
    const QString& root = WebEngineDetail::Root();
    // A folder of its own: the program's folder holds the key settings and the libraries.
    return root.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Welcomepage") : root;
}

void SetLocalSchemeRoot(const QString& folder)
{
    WebEngineDetail::Root() = folder;
}

QWebEngineProfile* BrowserProfile()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    static QPointer<QWebEngineProfile> prepared;
    if (prepared != profile) {
        prepared = profile;
        if (!WebEngineDetail::CacheFolder().isEmpty())
            profile->setCachePath(WebEngineDetail::CacheFolder());
        if (!profile->urlSchemeHandler("local"))
            profile->installUrlSchemeHandler("local", new TLocalSchemeHandler(profile));
    }
    return profile;
}

namespace WebEngineDetail {

bool Inside(const QString& base, const QString& path)
{
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

} // namespace WebEngineDetail

QString ResolveLocalSchemePath(const QString& root, const QString& urlPath)
{
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty())
        return {};
    const QString relative = QDir::cleanPath(QStringLiteral("/") + urlPath);
    // Walk the path one name at a time from the root. Every link met on the way must point
    // inside the root, whether or not what it points at exists yet: a dangling link would
    // otherwise be read once its target appears.
    QString current = base;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString next = current + QLatin1Char('/') + part;
        for (int hops = 0; QFileInfo(next).isSymLink(); ++hops) {
            if (hops >= 40)
                return {};
            const QString target = QDir::cleanPath(QFileInfo(next).symLinkTarget());
            if (target.isEmpty() || !WebEngineDetail::Inside(base, target))
                return {};
            next = target;
        }
        const QFileInfo info(next);
        if (info.exists()) {
            next = info.canonicalFilePath();
            if (!WebEngineDetail::Inside(base, next))
                return {};
        }
        current = next;
    }
    return WebEngineDetail::Inside(base, current) ? current : QString();
}

void TLocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QString file = ResolveLocalSchemePath(LocalSchemeRoot(), job->requestUrl().path());
    if (file.isEmpty()) {
        qWarning().noquote() << "A local address outside the allowed folder was refused:" << job->requestUrl().path();
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    QFileInfo info(file);
    if (info.isDir()) {
        // A folder: a plain listing of its entries.
        QByteArray html = "<html><body><ul>";
        for (const QString& entry : QDir(file).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            html += "<li>" + entry.toHtmlEscaped().toUtf8() + "</li>";
        html += "</ul></body></html>";
        auto* buffer = new QBuffer(job);
        buffer->setData(html);
        job->reply("text/html", buffer);
        return;
    }
    auto* device = new QFile(file, job);
    if (!info.isFile() || !device->open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    job->reply(QMimeDatabase().mimeTypeForFile(info).name().toUtf8(), device);
}

TWebView::TWebView(QWidget* parent) : QWebEngineView(parent)
{
    setPage(new QWebEnginePage(BrowserProfile(), this));
}

QWebEngineView* TWebView::createWindow(QWebEnginePage::WebWindowType /*type*/)
{
    // The pop-up's address loads here; no window of its own is made.
    return this;
}
