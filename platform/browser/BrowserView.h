#pragma once
// The embedded browser as the windows see it, without the engine: the engine's library (Qt
// WebEngine, which costs a process some tens of megabytes and its start some milliseconds) is
// loaded when the first view is made, not when the program starts.
//
// What is set before the application object exists (the process switches the engine needs) and
// the "local:" addresses' folder live here; the engine library (kestrova_browser, beside the
// program) registers the scheme "local" and its handler when it is loaded, before its first
// profile, and makes the views.
//
// "local:" addresses name files below the allowed folder only: local:/index.html,
// local:///Help/page.html. A path that leaves the folder (through "..", a link or an absolute
// path elsewhere) is refused with "access denied"; a missing file gives "not found". A link
// below the folder that points outside it is refused whether or not its target exists.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>

class QWidget;

// Sets the process switches the engine needs; must run before the application object is made.
// As root the engine's sandbox cannot run: it is switched off for that case only.
void PrepareBrowserEngine();
// The folder the engine keeps its cache in, set on its profile when it is first used.
void SetBrowserCacheFolder(const QString& folder);
QString BrowserCacheFolder();
// The folder "local:" addresses are served from: "Welcomepage" in the program's folder unless
// changed (never the program's folder itself, which holds the key settings).
QString LocalSchemeRoot();
void SetLocalSchemeRoot(const QString& folder);
// The file a "local:" path names below the root; empty when it lies outside the root.
QString ResolveLocalSchemePath(const QString& root, const QString& urlPath);

// The address every request of every view goes to instead of the one asked for (the same
// address: no change). None by default.
void SetBrowserRequestRewrite(std::function<QUrl(const QUrl&)> rewrite);
const std::function<QUrl(const QUrl&)>& BrowserRequestRewrite();

// Whether the engine's library is loaded in this process (its entry point found).
bool BrowserEngineLoaded();
// The files the engine's library is looked for in, in order (empty: beside the program, then
// where the system looks). The next view looks for it again.
void SetBrowserEngineLibraryFiles(const QStringList& files);

class QOpenGLContext;
namespace BrowserViewDetail {
using TShareContextSetter = void (*)(QOpenGLContext*);
// The toolkit's setter of its process-wide share context, found at run time (null when this
// QtGui has none).
TShareContextSetter ShareContextSetter();
// Whether the application object must be asked to make the share context at its start (no
// setter to make it with the first view).
bool ShareContextAskedOfApplication(TShareContextSetter setter);
} // namespace BrowserViewDetail

// One web view of the engine, a widget of its parent: it goes with its parent.
class TBrowserView {
public:
    virtual ~TBrowserView() = default;
    // The view's widget (a QWebEngineView).
    virtual QWidget* Widget() const = 0;
    virtual void Load(const QUrl& url) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Reload() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;

    std::function<void()> OnLoadStarted;
    std::function<void(bool ok)> OnLoadFinished;
    std::function<void(const QUrl& url)> OnUrlChanged;
    std::function<void(const QString& title)> OnTitleChanged;
    std::function<void(const QString& link)> OnLinkHovered;
    // Asked before a navigation is made: false keeps it from being made. None: every one is.
    std::function<bool(const QUrl& url, bool mainFrame)> OnNavigation;
    // A download the view's page asks for: the file to save it as (empty: not downloaded).
    std::function<QString(const QString& suggestedFileName)> OnDownloadRequested;
    // While it comes in, and once it is done.
    std::function<void(qint64 received, qint64 total)> OnDownloadProgress;
    std::function<void()> OnDownloadFinished;
};

struct TBrowserViewOptions {
    // A pop-up's address loads in the view itself (else pop-ups are not opened).
    bool PopupsInView = true;
    // A page whose certificate the engine does not trust is not shown.
    bool RejectUntrustedCertificates = false;
};

// Makes a view inside parent, loading the engine's library first when it is not loaded yet.
// Raises Exception with a message for the clerk when the library cannot be loaded (missing, not
// a library, or without its entry point); a later view tries again.
TBrowserView* CreateBrowserView(QWidget* parent, const TBrowserViewOptions& options = {});

// What the engine's library hands out (its one entry point, looked up when it is loaded).
extern "C" {
using TCreateBrowserViewEntry = TBrowserView* (*)(QWidget* parent, const TBrowserViewOptions* options);
}
inline constexpr const char* BrowserEngineLibraryName = "kestrova_browser";
inline constexpr const char* BrowserEngineEntryName = "KestrovaCreateBrowserView";
