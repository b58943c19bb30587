#pragma once
// The embedded browser engine: its preparation before the application object exists (the
// custom scheme "local", the cache folder, the sandbox switch for root), the handler that
// serves "local:" addresses from one folder of the disk, and a web view whose pop-ups open in
// the same view.
//
// "local:" addresses name files below the allowed folder only: local:/index.html,
// local:///Help/page.html. A path that leaves the folder (through "..", a link or an absolute
// path elsewhere) is refused with "access denied"; a missing file gives "not found". A link
// below the folder that points outside it is refused whether or not its target exists.

#include <QtCore/QString>
#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>

class QWebEngineProfile;

// Registers the scheme "local" (standard, local, not display-isolated) and sets the process
// switches the engine needs; must run before the application object is made. As root the
// engine's sandbox cannot run: it is switched off for that case only.
void PrepareBrowserEngine();
// The folder the engine keeps its cache in, set on the default profile when it is first used.
void SetBrowserCacheFolder(const QString& folder);
// The default profile with the cache folder and the "local" handler installed.
QWebEngineProfile* BrowserProfile();
// The folder "local:" addresses are served from: "Welcomepage" in the program's folder unless
// changed (never the program's folder itself, which holds the key settings).
QString LocalSchemeRoot();
void SetLocalSchemeRoot(const QString& folder);

// The file a "local:" path names below the root; empty when it lies outside the root.
QString ResolveLocalSchemePath(const QString& root, const QString& urlPath);

class TLocalSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    explicit TLocalSchemeHandler(QObject* parent = nullptr) : QWebEngineUrlSchemeHandler(parent) {}
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

// A web view whose pop-up windows load in the view itself.
class TWebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit TWebView(QWidget* parent = nullptr);

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
};
