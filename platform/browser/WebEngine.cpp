/*
 * Puts the embedded browser on Qt WebEngine: the exported function at the end builds a view whose
 * widget, page and signals are tied to the callbacks of TBrowserView. The views share the default
 * profile, which gets its cache folder, "local:" handler and request rewriting before a page is
 * made on it. A navigation asks OnNavigation first, requests then pass the rewrite, and "local:"
 * addresses are answered from files below the local root. The scheme has to be registered before
 * the profile is touched, so code here takes the profile from BrowserProfile().
 */
#include "browser/WebEngine.h"

#include "browser/BrowserView.h"
#include "vcl/Controls.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QPointer>
#include <QtWebEngineCore/QWebEngineCertificateError>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineCore/QWebEngineUrlRequestJob>
#include <QtWebEngineCore/QWebEngineUrlScheme>

namespace WebEngineDetail {

// The scheme "local" (standard, local, not display-isolated), made known to the engine before
// its first profile: the library is loaded right before its first view.
void RegisterLocalScheme()
{
    // BrowserProfile() comes through here on every call; the flag keeps the scheme from being
    // registered twice.
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme("local");
    // Path syntax has no host or port: local:/Help/page.html carries just the path
    // /Help/page.html, which is what the handler resolves.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

// Every request goes where the program's rewrite sends it (the host "home" to the search page).
class TRewriteInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // Read anew for each request, so a rewrite set or cleared later takes effect without
        // touching the profile.
        const auto& rewrite = BrowserRequestRewrite();
        if (!rewrite)
            return;
        const QUrl rewritten = rewrite(info.requestUrl());
        if (rewritten != info.requestUrl())
            info.redirect(rewritten);
    }
};

} // namespace WebEngineDetail

QWebEngineProfile* BrowserProfile()
{
    WebEngineDetail::RegisterLocalScheme();
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    // Remembers which profile was prepared, so later calls skip the setup. The guarded pointer
    // turns null if that profile is destroyed, and a successor is then prepared afresh, even at
    // the same address.
    static QPointer<QWebEngineProfile> prepared;
    if (prepared != profile) {
        prepared = profile;
        // Read only during this setup: a folder set after the first view has no effect on the
        // prepared profile. An empty one leaves the engine's own path.
        if (!BrowserCacheFolder().isEmpty())
            profile->setCachePath(BrowserCacheFolder());
        if (!profile->urlSchemeHandler("local"))
            profile->installUrlSchemeHandler("local", new TLocalSchemeHandler(profile));
        // The profile does not take ownership of an interceptor, so it is made a child of the
        // profile to live exactly as long.
        profile->setUrlRequestInterceptor(new WebEngineDetail::TRewriteInterceptor(profile));
    }
    return profile;
}

void TLocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    // Empty also when the root folder itself does not exist, so that case is denied rather than
    // "not found". A missing file below an existing root still resolves to a path and fails
    // further down.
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
        // Names are escaped so that one holding an ampersand or angle bracket shows as text.
        // Hidden entries are left out, as the filter does not ask for them.
        for (const QString& entry : QDir(file).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
            html += "<li>" + entry.toHtmlEscaped().toUtf8() + "</li>";
        html += "</ul></body></html>";
        // The engine reads the reply after this function has returned, so the buffer belongs to
        // the job and goes with it.
        auto* buffer = new QBuffer(job);
        buffer->setData(html);
        job->reply("text/html", buffer);
        return;
    }
    auto* device = new QFile(file, job);
    // A file that exists but cannot be opened is answered like a missing one.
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

namespace WebEngineDetail {

class TView;

// The page of a view: every navigation is shown to the view's handler first; pop-ups are not
// opened unless they load in the view.
class TPage : public QWebEnginePage {
public:
    TPage(QWebEngineProfile* profile, QObject* parent, TBrowserView* view, bool popupsInView)
        : QWebEnginePage(profile, parent), FView(view), FPopupsInView(popupsInView)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!FView->OnNavigation)
            return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
        // Stays true unless the handler returns a value, so a handler that raises does not block
        // the navigation once RunGuarded returns.
        bool accepted = true;
        RunGuarded([&] { accepted = FView->OnNavigation(url, isMainFrame); });
        return accepted;
    }
    QWebEnginePage* createWindow(WebWindowType type) override
    {
        // The base version asks the view's createWindow, which returns the same view, so the
        // pop-up lands in this page. Null means no window is opened.
        return FPopupsInView ? QWebEnginePage::createWindow(type) : nullptr;
    }

private:
    TBrowserView* FView;
    bool FPopupsInView;
};

class TViewWidget : public TWebView {
public:
    TViewWidget(QWidget* parent, bool popupsInView) : TWebView(parent), FPopupsInView(popupsInView) {}

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override
    {
        return FPopupsInView ? TWebView::createWindow(type) : nullptr;
    }

private:
    bool FPopupsInView;
};

// The view the windows hold; it lives as long as its widget (a child of the window).
class TView : public QObject, public TBrowserView {
public:
    TView(QWidget* parent, const TBrowserViewOptions& options)
    {
        FWidget = new TViewWidget(parent, options.PopupsInView);
        // Ownership runs from parent to widget to this object: deleting the widget deletes the
        // view, and callers need not delete it themselves.
        setParent(FWidget);
        auto* page = new TPage(BrowserProfile(), FWidget, this, options.PopupsInView);
        // Replaces the page TWebView's constructor made; that one is a child of the widget and is
        // deleted here. The page signals below must therefore be connected to the new page.
        FWidget->setPage(page);
        // Each callback is looked up when its signal arrives, so windows may set or change it
        // after the view is made.
        connect(FWidget, &QWebEngineView::loadStarted, this, [this] {
            if (OnLoadStarted)
                RunGuarded([&] { OnLoadStarted(); });
        });
        connect(FWidget, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (OnLoadFinished)
                RunGuarded([&] { OnLoadFinished(ok); });
        });
        connect(FWidget, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
            if (OnUrlChanged)
                RunGuarded([&] { OnUrlChanged(url); });
        });
        connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
            if (OnTitleChanged)
                RunGuarded([&] { OnTitleChanged(title); });
        });
        connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
            if (OnLinkHovered)
                RunGuarded([&] { OnLinkHovered(link); });
        });
        if (options.RejectUntrustedCertificates)
            connect(page, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
                // The signal hands over a const error, and rejecting needs a modifiable one; the
                // copy refers to the same pending decision.
                QWebEngineCertificateError e = error;
                e.rejectCertificate();
            });
        // The profile is shared, so with two views open both hear of each download; comparing
        // pages lets only the view that asked for it answer.
        connect(BrowserProfile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* d) {
            if (d->page() == FWidget->page())
                RunGuarded([&] { Download(d); });
        });
    }

    QWidget* Widget() const override { return FWidget; }
    void Load(const QUrl& url) override { FWidget->load(url); }
    void Back() override { FWidget->back(); }
    void Forward() override { FWidget->forward(); }
    void Reload() override { FWidget->reload(); }
    bool CanGoBack() const override { return FWidget->history()->canGoBack(); }
    bool CanGoForward() const override { return FWidget->history()->canGoForward(); }
    QUrl Url() const override { return FWidget->url(); }
    QString Title() const override { return FWidget->title(); }

private:
    void Download(QWebEngineDownloadRequest* download)
    {
        // Without a handler the name stays empty, so downloads are cancelled by default.
        const QString file = OnDownloadRequested ? OnDownloadRequested(download->suggestedFileName()) : QString();
        if (file.isEmpty()) {
            download->cancel();
            return;
        }
        // The engine takes folder and name apart: /tmp/report.pdf becomes /tmp and report.pdf.
        // Both must be set before accept(), after which they can no longer change.
        download->setDownloadDirectory(QFileInfo(file).absolutePath());
        download->setDownloadFileName(QFileInfo(file).fileName());
        connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download] {
            if (OnDownloadProgress)
                RunGuarded([&] { OnDownloadProgress(download->receivedBytes(), download->totalBytes()); });
        });
        connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this] {
            if (OnDownloadFinished)
                RunGuarded([&] { OnDownloadFinished(); });
        });
        // Accepted last, with the progress and finish signals already connected, so that none is
        // missed.
        download->accept();
    }

    TViewWidget* FWidget = nullptr;
};

} // namespace WebEngineDetail

// C linkage keeps the name unmangled and default visibility exports it, so that LoadEntry() can
// find it by BrowserEngineEntryName; the two spellings must stay equal.
extern "C" __attribute__((visibility("default"))) TBrowserView* KestrovaCreateBrowserView(QWidget* parent,
                                                                                         const TBrowserViewOptions* options)
{
    // Null options give the defaults: pop-ups load in the view and untrusted certificates are left
    // to the engine's own handling.
    return new WebEngineDetail::TView(parent, options ? *options : TBrowserViewOptions());
}
