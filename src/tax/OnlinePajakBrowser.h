#pragma once
// The window in which the company registers at the online tax service: one embedded browser
// showing the service's registration page. When the page sends the browser on to the callback
// address (this machine, where nothing listens), the navigation is caught before it is made,
// the user ID is taken from its query ("user_id", else "userId", percent-decoded) and the
// window's creator is called. Pop-up windows are not opened, sub-frames never count, and a page
// whose certificate the engine rejects is not shown.

#include "ui/AnchestorForm.h"

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <functional>

class TBrowserView;

class TfrmBrowser : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmBrowser(QWidget* owner, const QString& callbackAddress, const QString& startAddress);

    const QString& StartAddress() const { return FStartAddress; }
    const QString& CallbackAddress() const { return FCallbackAddress; }
    const QString& UserId() const { return FUserId; }
    TBrowserView* Chromium() const { return FChromium; }
    // Called with the visited address once a callback address has been caught.
    std::function<void(const QString& address)> OnUserId;

    // The user ID carried by an address the browser is sent to; false when the address is not
    // the callback address followed by "/?".
    static bool UserIdFromAddress(const QString& address, const QString& callbackAddress, QString& userId);
    // A main-frame navigation to the address: true when it was the callback (and is not made).
    bool AddressChanged(const QUrl& address, bool mainFrame);
    void TitleChanged(const QString& title);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // Esc closes the window (it has no Cancel button); the page's own keys stay the page's.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FStartAddress, FCallbackAddress, FUserId;
    TBrowserView* FChromium = nullptr;
    bool FLoaded = false;
};
