#pragma once
// The web page form: an embedded browser filling a page form, with Back, Forward, Refresh and
// Home, and a label for the address and status texts. Opened by the page
// "TShowPage_WEBBrowser" with the address in Text1, the tab picture in Int1 and, with Int3 = 1,
// as a tab without close button in a window without caption bar.

#include "ui/ShowPage.h"

#include "ui/AnchestorForm.h"

#include <QtCore/QUrl>

#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class TBrowserView;

class TfrmWebBrowser : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmWebBrowser(QWidget* owner, int tabImageIndex, const QString& address);

    // The embedded browser (its widget is the engine's view).
    TBrowserView* Browser() const noexcept { return FBrowser; }
    const QString& InitialAddress() const noexcept { return FInitialAddress; }
    bool Loading() const noexcept { return FLoading; }
    QString AddressText() const;

    virtual void SetTitle(const QString& title);
    // The page class hooks this to follow the title.
    std::function<void(const QString&)> OnTitle;

    void ApplyColorScheme() override;
    void ApplySkin() override {}

    // The address the engine loads for one asked for: the host "home" goes to the search page.
    static QUrl RewriteAddress(const QUrl& url);
    // Whether an address is shown in the address label (the local web server's are not).
    static bool ShowsAddress(const QUrl& url);
    // The address as the label shows it: an access token in its query or fragment (the social
    // network's login hands one back that way) is left out.
    static QString DisplayAddress(const QUrl& url);

protected:
    void FormCreate(QObject* sender) override;

private:
    TBrowserView* FBrowser = nullptr;
    QString FInitialAddress;
    bool FLoading = false;
    QLabel* FUrlLabel = nullptr;
    QToolButton* FBack = nullptr;
    QToolButton* FForward = nullptr;
};

// The browser page. Its form comes from the factory registered as "TfrmWebBrowser". The page
// passes the form's title changes on to OnBrowserEvent while the page object lives (a page
// kept from TRegisterShowPage::CreatePage); once the page is gone the form notifies nobody.
class TShowPage_WEBBrowser : public TShowPage {
public:
    static constexpr const char* PageClassName = "TShowPage_WEBBrowser";
    TShowPage_WEBBrowser();
    ~TShowPage_WEBBrowser() override;
    void Show() override;

    std::function<void(TfrmWebBrowser* form, const QString& title)> OnBrowserEvent;

private:
    // What the form's title notification holds: cut when the page goes first.
    std::shared_ptr<TShowPage_WEBBrowser*> FSelf;
};

// Registers the factory of TfrmWebBrowser with the page forms.
void RegisterWebBrowserPageForm();
