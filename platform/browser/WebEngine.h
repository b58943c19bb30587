#pragma once
// The browser engine's side of the embedded browser, in a library of its own (kestrova_browser)
// that the program loads when it makes its first view (BrowserView.h): the engine's default
// profile with the cache folder and the "local" handler, the handler itself, and a web view
// whose pop-up windows load in the view itself.

#include <QtWebEngineCore/QWebEngineUrlSchemeHandler>
#include <QtWebEngineWidgets/QWebEngineView>

class QWebEngineProfile;

// The default profile with the cache folder, the "local" handler and the request rewrite
// installed.
QWebEngineProfile* BrowserProfile();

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
