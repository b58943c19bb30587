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
    return root.isEmpty() ? QCoreApplication::applicationDirPath() : root;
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

QString ResolveLocalSchemePath(const QString& root, const QString& urlPath)
{
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty())
        return {};
    const QString relative = QDir::cleanPath(QStringLiteral("/") + urlPath);
    const QString candidate = QDir::cleanPath(base + relative);
    // What the path really names, links followed; a missing file is judged by its folder.
    QFileInfo info(candidate);
    const QString real = info.exists() ? info.canonicalFilePath()
                                       : QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
    if (real == base || real.startsWith(base + QLatin1Char('/')))
        return real;
    return {};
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
