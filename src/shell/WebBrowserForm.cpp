/*
 * Shows web pages inside a page form and links that form to the page object that opened it. The
 * constructor builds the toolbar and the browser view and routes the view's callbacks to the
 * buttons, the address label and the caption; the first load waits for FormCreate. RewriteAddress
 * changes what the engine requests, while ShowsAddress and DisplayAddress affect only the label.
 * Titles travel from the view through SetTitle and OnTitle to the page's OnBrowserEvent, over a
 * weak link that lets the form outlive the page.
 */
#include "shell/WebBrowserForm.h"

#include "shell/ShowPageForms.h"

#include "core/UtilitySettings.h"
#include "browser/BrowserView.h"
#include "vcl/Controls.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

QUrl TfrmWebBrowser::RewriteAddress(const QUrl& url)
{
    // The whole host has to match, so a longer host name that merely begins with "home" passes
    // unchanged.
    if (url.host().compare(QLatin1String("home"), Qt::CaseInsensitive) != 0)
        return url;
    const QUrl search(ReadPreferenceString(QStringLiteral("WebSearchURL"), QStringLiteral("https://www.google.com")));
    // Starting from a copy keeps the path, query and fragment: /search?q=tax asked of "home"
    // becomes /search?q=tax on the search host.
    QUrl result = url;
    result.setScheme(search.scheme().isEmpty() ? QStringLiteral("https") : search.scheme());
    result.setHost(search.host());
    // port() is -1 when the preference names no port, and setting -1 also clears a port given with
    // "home".
    result.setPort(search.port());
    return result;
}

bool TfrmWebBrowser::ShowsAddress(const QUrl& url)
{
    return !url.toString().contains(QLatin1String("http://127.0.0.1"));
}

QString TfrmWebBrowser::DisplayAddress(const QUrl& url)
{
    // Serves the query and the fragment alike, as both can hold key=value items:
    // "access_token=abc&state=1" becomes "state=1".
    const auto withoutToken = [](const QString& items) {
        QUrlQuery query(items);
        query.removeAllQueryItems(QStringLiteral("access_token"));
        return query;
    };
    QUrl shown = url;
    if (url.hasQuery())
        shown.setQuery(withoutToken(url.query()));
    // A plain fragment such as "chapter2" is not put through the item parser; only one that
    // mentions the token is rebuilt.
    if (url.hasFragment() && url.fragment().contains(QLatin1String("access_token"))) {
        const QString rest = withoutToken(url.fragment()).toString();
        // A null string removes the fragment together with its "#"; an empty but non-null one
        // would leave a bare "#" at the end.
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
    // There is no history before the first load, so both stay off until OnLoadFinished asks the
    // view.
    FBack->setEnabled(false);
    FForward->setEnabled(false);
    FUrlLabel = new QLabel(toolbar);
    FUrlLabel->setObjectName(QStringLiteral("lblurl"));
    bar->addWidget(FUrlLabel, 1);
    layout->addWidget(toolbar);

    // The browser engine is loaded with the first browser page.
    FBrowser = CreateBrowserView(this);
    FBrowser->Widget()->setObjectName(QStringLiteral("Chromium1"));
    layout->addWidget(FBrowser->Widget(), 1);
    // Requests to the host "home" go to the search page instead.
    SetBrowserRequestRewrite([](const QUrl& url) { return RewriteAddress(url); });

    connect(FBack, &QToolButton::clicked, this, [this] { FBrowser->Back(); });
    connect(FForward, &QToolButton::clicked, this, [this] { FBrowser->Forward(); });
    connect(refresh, &QToolButton::clicked, this, [this] { FBrowser->Reload(); });
    connect(home, &QToolButton::clicked, this, [this] { FBrowser->Load(QUrl(FInitialAddress)); });
    FBrowser->OnLoadStarted = [this] {
        FLoading = true;
        FBack->setEnabled(false);
        FForward->setEnabled(false);
    };
    // The success flag is ignored, so the buttons are brought up to date after a failed load too
    // and the user can still go back.
    FBrowser->OnLoadFinished = [this](bool) {
        FLoading = false;
        FBack->setEnabled(FBrowser->CanGoBack());
        FForward->setEnabled(FBrowser->CanGoForward());
    };
    // An address that is not to be shown leaves the previous text in the label.
    FBrowser->OnUrlChanged = [this](const QUrl& url) {
        if (ShowsAddress(url))
            FUrlLabel->setText(DisplayAddress(url));
    };
    FBrowser->OnTitleChanged = [this](const QString& title) { SetTitle(title); };
    // Empty text is skipped, so the last hovered link stays in the label until another link or a
    // new address replaces it.
    FBrowser->OnLinkHovered = [this](const QString& link) {
        if (!link.isEmpty())
            FUrlLabel->setText(DisplayAddress(QUrl(link)));
    };
    // A cancelled dialog hands an empty name back to the view.
    FBrowser->OnDownloadRequested = [this](const QString& suggested) {
        const QString proposed = QCoreApplication::applicationDirPath() + QLatin1Char('/') + suggested;
        return QFileDialog::getSaveFileName(this, QString(), proposed);
    };
    // With an unknown or zero total the caption stays as it is, which also avoids a division by
    // zero. Otherwise 512 of 2048 bytes gives "25%".
    FBrowser->OnDownloadProgress = [this](qint64 received, qint64 total) {
        if (total > 0)
            SetCaption(QStringLiteral("%1%").arg(received * 100 / total));
    };
    FBrowser->OnDownloadFinished = [this] { SetCaption(QString()); };
}

void TfrmWebBrowser::FormCreate(QObject* sender)
{
    // fromUserInput completes an address given without a scheme. An empty address starts no load
    // at all.
    TAnchestorForm::FormCreate(sender);
    if (!FInitialAddress.isEmpty())
        FBrowser->Load(QUrl::fromUserInput(FInitialAddress));
}

QString TfrmWebBrowser::AddressText() const
{
    return FUrlLabel->text();
}

void TfrmWebBrowser::SetTitle(const QString& title)
{
    SetCaption(title);
    // Calling an empty std::function throws, and OnTitle is empty until a page hooks it.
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

// FSelf is a small shared cell holding the page's address. The form's callback keeps only a weak
// reference to the cell, so it never extends its life.
TShowPage_WEBBrowser::TShowPage_WEBBrowser() : FSelf(std::make_shared<TShowPage_WEBBrowser*>(this)) {}

// Clearing the cell covers a callback that has already locked it: it then finds null instead of a
// dead page.
TShowPage_WEBBrowser::~TShowPage_WEBBrowser()
{
    *FSelf = nullptr;
}

void TShowPage_WEBBrowser::Show()
{
    // The mode applies only while the form is being created. Both the normal and the failing path
    // put it back to -1, so it cannot leak into the next form.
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
            // The cell may be gone, the page may have been destroyed, or nobody may listen; in
            // each case the title change goes no further than the form.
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
