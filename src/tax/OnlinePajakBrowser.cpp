#include "tax/OnlinePajakBrowser.h"

#include "browser/BrowserView.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtCore/QByteArray>
#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QVBoxLayout>

namespace OnlinePajakBrowserDetail {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%" and two hexadecimal digits give one byte; any other "%" stays, and so does "+".
QString PercentDecoded(const QString& text)
{
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() + 0 && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
            out += char(HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]));
            i += 2;
        } else
            out += in[i];
    }
    return QString::fromUtf8(out);
}

// name=value items split at "&", blanks and control characters; double quotes keep a text with
// them together.
QStringList Items(const QString& query)
{
    QStringList items;
    QString current;
    bool quoted = false;
    for (const QChar c : query) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == QLatin1Char('&') || c == QLatin1Char(' ') || c.unicode() < 0x20 || c.unicode() == 0x7F)) {
            if (!current.isEmpty())
                items << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.isEmpty())
        items << current;
    return items;
}

QString Value(const QStringList& items, const QString& name)
{
    for (const QString& item : items) {
        const int eq = int(item.indexOf(QLatin1Char('=')));
        const QString n = eq < 0 ? item : item.left(eq);
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : item.mid(eq + 1);
    }
    return {};
}

} // namespace OnlinePajakBrowserDetail

TfrmBrowser::TfrmBrowser(QWidget* owner, const QString& callbackAddress, const QString& startAddress)
    : TAnchestorForm(owner), FStartAddress(startAddress), FCallbackAddress(callbackAddress)
{
    setObjectName(QStringLiteral("frmBrowser"));
    SetCaption(QStringLiteral("Pajak Online"));
    SetDefaultCloseAction(caFree);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Every main-frame navigation is shown to the window first, which keeps the callback address
    // from being loaded; pop-ups are not opened, and a page whose certificate the engine does not
    // trust is not shown. The browser engine is loaded with the first such window.
    TBrowserViewOptions options;
    options.PopupsInView = false;
    options.RejectUntrustedCertificates = true;
    FChromium = CreateBrowserView(this, options);
    FChromium->Widget()->setObjectName(QStringLiteral("Chromium"));
    FChromium->OnNavigation = [this](const QUrl& url, bool mainFrame) { return !AddressChanged(url, mainFrame); };
    FChromium->OnTitleChanged = [this](const QString& title) { TitleChanged(title); };
    layout->addWidget(FChromium->Widget());
    // Esc closes the window also while the page has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, [this] { Close(); });
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    resize(900, 640);
    SetOwnSizeDialog();
}

void TfrmBrowser::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
}

void TfrmBrowser::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (!FLoaded) {
        FLoaded = true;
        FChromium->Load(QUrl(FStartAddress));
    }
}

void TfrmBrowser::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Close();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

void TfrmBrowser::TitleChanged(const QString& title)
{
    if (!title.isEmpty())
        SetCaption(title);
}

bool TfrmBrowser::UserIdFromAddress(const QString& address, const QString& callbackAddress, QString& userId)
{
    userId.clear();
    QString base = callbackAddress;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString p = base + QStringLiteral("/?");
    // The service sends the browser to an address that begins with the callback address; one
    // that merely carries it inside its query (the registration page itself) does not count.
    if (!address.startsWith(p, Qt::CaseInsensitive))
        return false;
    QString query = address.mid(p.size());
    const int fragment = int(query.indexOf(QLatin1Char('#')));
    if (fragment >= 0)
        query.truncate(fragment);
    const QStringList items = OnlinePajakBrowserDetail::Items(OnlinePajakBrowserDetail::PercentDecoded(query));
    userId = OnlinePajakBrowserDetail::Value(items, QStringLiteral("user_id"));
    if (userId.isEmpty())
        userId = OnlinePajakBrowserDetail::Value(items, QStringLiteral("userId"));
    return true;
}

bool TfrmBrowser::AddressChanged(const QUrl& address, bool mainFrame)
{
    if (!mainFrame || !OnUserId)
        return false;
    const QString text = address.toString(QUrl::FullyEncoded);
    QString id;
    if (!UserIdFromAddress(text, FCallbackAddress, id))
        return false;
    FUserId = id;
    OnUserId(text);
    return true;
}
