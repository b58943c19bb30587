#include "shell/WebBrowserForm.h"

#include "shell/ShowPageForms.h"

#include "core/UtilitySettings.h"
#include "browser/WebEngine.h"
#include "vcl/Controls.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QUrlQuery>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace WebBrowserDetail {

// Requests to the host "home" go to the search page instead.
class THomeInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl rewritten = TfrmWebBrowser::RewriteAddress(info.requestUrl());
        if (rewritten != info.requestUrl())
            info.redirect(rewritten);
    }
};

} // namespace WebBrowserDetail

QUrl TfrmWebBrowser::RewriteAddress(const QUrl& url)
{
    if (url.host().compare(QLatin1String("home"), Qt::CaseInsensitive) != 0)
        return url;
    const QUrl search(ReadPreferenceString(QStringLiteral("WebSearchURL"), QStringLiteral("https://www.google.com")));
    QUrl result = url;
    result.setScheme(search.scheme().isEmpty() ? QStringLiteral("https") : search.scheme());
    result.setHost(search.host());
    result.setPort(search.port());
    return result;
}

bool TfrmWebBrowser::ShowsAddress(const QUrl& url)
{
    return !url.toString().contains(QLatin1String("http://127.0.0.1"));
}

QString TfrmWebBrowser::DisplayAddress(const QUrl& url)
{
    const auto withoutToken = [](const QString& items) {
        QUrlQuery query(items);
        query.removeAllQueryItems(QStringLiteral("access_token"));
        return query;
    };
    QUrl shown = url;
    if (url.hasQuery())
        shown.setQuery(withoutToken(url.query()));
    if (url.hasFragment() && url.fragment().contains(QLatin1String("access_token"))) {
        const QString rest = withoutToken(url.fragment()).toString();
        if (rest.isEmpty())
            shown.setFragment(QString());
        else
            shown.setFragment(rest);
    }
    return shown.toString();
}

TfrmWebBrowser::TfrmWebBrowser(QWidget* owner, int tabImageIndex, const QString& address)
    : TAnchestorForm(owner), FInitialAddress(address)
{
    setObjectName(QStringLiteral("frmWebBrowser"));
    SetCaption(QStringLiteral("Web Browser"));
    SetDefaultCloseAction(caFree);
    SetTabImageIndex(tabImageIndex);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolbar = new QFrame(this);
    toolbar->setObjectName(QStringLiteral("FormToolbar"));
    SetTag(toolbar, 9999);
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(2, 2, 2, 2);
    const auto button = [&](const char* name, const QString& text) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        bar->addWidget(b);
        return b;
    };
    FBack = button("Previousbutton", QStringLiteral("Back"));
    FForward = button("NextButton", QStringLiteral("Forward"));
    QToolButton* refresh = button("PriviewButton", QStringLiteral("Refresh"));
    QToolButton* home = button("HomeButton", QStringLiteral("Home"));
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    FUrlLabel = new QLabel(toolbar);
    FUrlLabel->setObjectName(QStringLiteral("lblurl"));
    bar->addWidget(FUrlLabel, 1);
    layout->addWidget(toolbar);

    FBrowser = new TWebView(this);
    FBrowser->setObjectName(QStringLiteral("Chromium1"));
    layout->addWidget(FBrowser, 1);
    static QPointer<WebBrowserDetail::THomeInterceptor> interceptor;
    if (!interceptor) {
        interceptor = new WebBrowserDetail::THomeInterceptor(BrowserProfile());
        BrowserProfile()->setUrlRequestInterceptor(interceptor);
    }

    connect(FBack, &QToolButton::clicked, FBrowser, &QWebEngineView::back);
    connect(FForward, &QToolButton::clicked, FBrowser, &QWebEngineView::forward);
    connect(refresh, &QToolButton::clicked, FBrowser, &QWebEngineView::reload);
    connect(home, &QToolButton::clicked, this, [this] { FBrowser->load(QUrl(FInitialAddress)); });
    connect(FBrowser, &QWebEngineView::loadStarted, this, [this] {
        FLoading = true;
        FBack->setEnabled(false);
        FForward->setEnabled(false);
    });
    connect(FBrowser, &QWebEngineView::loadFinished, this, [this](bool) {
        FLoading = false;
        FBack->setEnabled(FBrowser->history()->canGoBack());
        FForward->setEnabled(FBrowser->history()->canGoForward());
    });
    connect(FBrowser, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
        if (ShowsAddress(url))
            FUrlLabel->setText(DisplayAddress(url));
    });
    connect(FBrowser, &QWebEngineView::titleChanged, this, [this](const QString& title) { RunGuarded([&] { SetTitle(title); }); });
    connect(FBrowser->page(), &QWebEnginePage::linkHovered, this, [this](const QString& link) {
        if (!link.isEmpty())
            FUrlLabel->setText(DisplayAddress(QUrl(link)));
    });
    connect(BrowserProfile(), &QWebEngineProfile::downloadRequested, this, [this](QWebEngineDownloadRequest* d) {
        if (d->page() == FBrowser->page())
            RunGuarded([&] { Download(d); });
    });
}

void TfrmWebBrowser::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    if (!FInitialAddress.isEmpty())
        FBrowser->load(QUrl::fromUserInput(FInitialAddress));
}

QString TfrmWebBrowser::AddressText() const
{
    return FUrlLabel->text();
}

void TfrmWebBrowser::SetTitle(const QString& title)
{
    SetCaption(title);
    if (OnTitle)
        OnTitle(title);
}

void TfrmWebBrowser::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    if (QWidget* toolbar = findChild<QWidget*>(QStringLiteral("FormToolbar")))
        toolbar->setStyleSheet(QStringLiteral("QFrame#FormToolbar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                              "stop:0 %1, stop:1 %2); }")
                                   .arg(TSkinEngine::ToQColor(ColorToRGB(SchemeForm())).name(), TSkinEngine::ToQColor(ColorToRGB(SchemeGradientEnd())).name()));
}

void TfrmWebBrowser::Download(QWebEngineDownloadRequest* download)
{
    const QString proposed = QCoreApplication::applicationDirPath() + QLatin1Char('/') + download->suggestedFileName();
    const QString file = QFileDialog::getSaveFileName(this, QString(), proposed);
    if (file.isEmpty()) {
        download->cancel();
        return;
    }
    download->setDownloadDirectory(QFileInfo(file).absolutePath());
    download->setDownloadFileName(QFileInfo(file).fileName());
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, download] {
        if (download->totalBytes() > 0)
            SetCaption(QStringLiteral("%1%").arg(download->receivedBytes() * 100 / download->totalBytes()));
    });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this] { SetCaption(QString()); });
    download->accept();
}

TShowPage_WEBBrowser::TShowPage_WEBBrowser() : FSelf(std::make_shared<TShowPage_WEBBrowser*>(this)) {}

TShowPage_WEBBrowser::~TShowPage_WEBBrowser()
{
    *FSelf = nullptr;
}

void TShowPage_WEBBrowser::Show()
{
    PageCreateMode = Params().Int3;
    TAnchestorForm* form = nullptr;
    try {
        form = CreatePageForm(*this, QStringLiteral("TfrmWebBrowser"), 0);
    } catch (...) {
        PageCreateMode = -1;
        throw;
    }
    PageCreateMode = -1;
    SetForm(form);
    if (auto* browser = qobject_cast<TfrmWebBrowser*>(form)) {
        std::weak_ptr<TShowPage_WEBBrowser*> page = FSelf;
        browser->OnTitle = [browser, page](const QString& title) {
            const auto self = page.lock();
            if (self && *self && (*self)->OnBrowserEvent)
                (*self)->OnBrowserEvent(browser, title);
        };
    }
    TShowPage::Show();
}

void RegisterWebBrowserPageForm()
{
    RegisterPageForm(QStringLiteral("TfrmWebBrowser"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmWebBrowser>(GetMainWindow(), page.Params().Int1, page.Params().Text1);
    });
}
