// The embedded browser page and the social-network client, against local files and a local
// HTTP server inside the test (never the internet).
#include "shell/SocialNetwork.h"
#include "ui/ShowPage.h"
#include "shell/Startup.h"
#include "shell/WebBrowserForm.h"

#include "browser/BrowserView.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "net/HttpClient.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "vcl/Consts.h"
#include "vcl/Controls.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QOpenGLContext>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

namespace {

// The engine's scheme must be registered before the application object exists, as the
// program's main() does.
const bool BrowserPrepared = [] {
    // A namespace-scope constant is initialised before main() runs, so this call comes ahead of
    // anything main() constructs. The stored value only gives the initialiser something to hold.
    PrepareProcessStart();
    return true;
}();

// The assertion leaves only this helper: a failed open is recorded, but the calling test carries
// on. The file is flushed and closed when f goes out of scope, so it is complete on disk when the
// call returns.
void WriteFile(const QString& name, const QByteArray& data)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A one-shot HTTP server on 127.0.0.1 that records the request and answers with a status line.
class TLocalHttpServer : public QObject {
public:
    explicit TLocalHttpServer(QByteArray statusLine, const QHostAddress& host = QHostAddress(QHostAddress::LocalHost))
        : FStatus(std::move(statusLine))
    {
        // Port 0 lets the system choose a free port, so several servers can live side by side;
        // Url() reads the chosen number back.
        FServer.listen(host, 0);
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = FServer.nextPendingConnection();
            // One request may arrive in several pieces. Each piece is appended to FRequest, and
            // the handler returns without answering until headers and body are complete, to be
            // called again when more bytes come.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                FRequest += socket->readAll();
                const int end = FRequest.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // The lower-cased copy serves only the search, since header names may come in any
                // case. It has the same length as the original, so the offset found here also fits
                // FRequest.
                const int lengthAt = FRequest.toLower().indexOf("content-length:");
                // 15 is the length of "content-length:". For "Content-Length: 12" the slice runs
                // from there to the line's end, giving " 12", trimmed to 12. Without the header
                // the length is 0 and the request counts as complete at the blank line.
                const int length = lengthAt < 0 ? 0 : FRequest.mid(lengthAt + 15, FRequest.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toInt();
                // The 4 covers the blank line's own "\r\n\r\n". With the headers ending at 100 and
                // a length of 12, nothing is answered before 116 bytes are there, so a test that
                // looks at the end of the request sees the whole body.
                if (FRequest.size() < end + 4 + length)
                    return;
                // Counts complete requests only. FRequest is not emptied afterwards, so one server
                // object serves one request, and the tests that send several build a new server
                // for each.
                ++Requests;
                const QByteArray body = "{\"id\":\"1\"}";
                // The status goes out without a line end of its own. A caller can therefore append
                // header lines to it, as the redirect test does with "\r\nLocation: ...".
                socket->write(FStatus + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body);
                // The socket closes only after the pending bytes are written, so the answer is not
                // cut short.
                socket->disconnectFromHost();
            });
        });
    }
    QString Url() const { return QStringLiteral("http://%1:%2").arg(FServer.serverAddress().toString()).arg(FServer.serverPort()); }
    QByteArray Request() const { return FRequest; }
    int Requests = 0;

private:
    QTcpServer FServer;
    QByteArray FStatus;
    QByteArray FRequest;
};

// A Qt message handler is a plain function and cannot capture a test's variables, so the lines are
// kept in one list shared by the whole process. SocialNetworkTest empties it before each test.
QStringList& CapturedLog()
{
    static QStringList log;
    return log;
}

// While installed, this takes the place of the previous handler: messages go to the list and are
// not passed on.
void CaptureMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    CapturedLog() << message;
}

} // namespace

TEST(LocalScheme, PathsResolveOnlyInsideTheAllowedFolder)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    QDir().mkpath(dir.path() + QStringLiteral("/Help"));
    WriteFile(dir.path() + QStringLiteral("/Help/page.html"), "<p>x</p>");
    WriteFile(outside.path() + QStringLiteral("/secret.txt"), "secret");
    QFile::link(outside.path(), dir.path() + QStringLiteral("/escape"));
    // The temporary folder's own path may run through a link, so results are compared with its
    // canonical form.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    // Inside means that a non-empty path comes back. It does not mean that the file exists:
    // "/missing.html" resolves, while an empty result is the refusal.
    struct Case {
        const char* Path;
        bool Inside;
    };
    // What counts is where a path ends up, not whether it contains "..": "/Help/../Help/page.html"
    // climbs one level and comes back, while "/Help/../../secret.txt" climbs one level above the
    // folder.
    const Case cases[] = {
        {"/Help/page.html", true},   {"Help/page.html", true},      {"/Help/../Help/page.html", true},
        {"/missing.html", true},     {"/../secret.txt", false},     {"/Help/../../secret.txt", false},
        {"/escape/secret.txt", false}, {"/escape", false},           // a link that leads out
    };
    for (const Case& c : cases) {
        const QString resolved = ResolveLocalSchemePath(dir.path(), QString::fromLatin1(c.Path));
        EXPECT_EQ(!resolved.isEmpty(), c.Inside) << c.Path;
        if (!resolved.isEmpty()) {
            // The slash belongs to the comparison. Without it a sibling folder whose name merely
            // begins with the root's name would pass as inside.
            EXPECT_TRUE(resolved.startsWith(root + QLatin1Char('/'))) << c.Path;
        }
    }
    // Whole addresses as the engine hands them over: what the path names must lie inside.
    QFile::link(outside.path() + QStringLiteral("/secret.txt"), dir.path() + QStringLiteral("/Help/link.txt"));
    // The target gone.txt is never created, so this link points outside the folder at nothing.
    QFile::link(outside.path() + QStringLiteral("/gone.txt"), dir.path() + QStringLiteral("/dangling.txt"));
    // The first ".." cancels the 5000-letter segment and the second climbs above the root. The
    // segment alone exceeds Linux's path length limit, so a resolver leaning on the file system's
    // answer meets an error here, not a plain missing file.
    const QString longPath = QStringLiteral("/") + QString(5000, QLatin1Char('a')) + QStringLiteral("/../../secret.txt");
    const QString addresses[] = {
        QStringLiteral("local:///../../etc/passwd"), QStringLiteral("local:///%2e%2e/%2e%2e/etc/passwd"),
        QStringLiteral("local:///Help/%2E%2E/%2E%2E/secret.txt"), QStringLiteral("local:///..%2f..%2fetc%2fpasswd"),
        QStringLiteral("local://") + outside.path() + QStringLiteral("/secret.txt"), QStringLiteral("local:///Help/link.txt"),
        QStringLiteral("local:///dangling.txt"), QStringLiteral("local:") + longPath, QStringLiteral("local:///escape/../escape/secret.txt"),
    };
    for (const QString& address : addresses) {
        // QUrl::path() decodes percent escapes by default, so "/..%2f..%2fetc%2fpasswd" reaches
        // the resolver as "/../../etc/passwd".
        const QString resolved = ResolveLocalSchemePath(dir.path(), QUrl(address).path());
        // Two outcomes are accepted: a refusal, or a path below the root where no file lies. The
        // second suits an address such as the outside folder's full path, which can be read as a
        // missing path below the root.
        EXPECT_TRUE(resolved.isEmpty() || (resolved.startsWith(root + QLatin1Char('/')) && !QFileInfo(resolved).isFile()))
            << address.left(80).toStdString() << " -> " << resolved.toStdString();
    }
    // An address without a path names the root itself, returned without a trailing slash. It is
    // not a refusal, so the result is not empty.
    EXPECT_EQ(ResolveLocalSchemePath(dir.path(), QUrl(QStringLiteral("local:")).path()), root);
}

// A link below the folder that points outside it is refused before its target exists and
// after it appears; links that stay inside, and plain missing files, still resolve inside.
// The folder served when none is set is one of its own, not the program's folder.
TEST(LocalScheme, LinksLeavingTheFolderAreRefusedWhetherOrNotTheirTargetExists)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Help")));
    WriteFile(dir.path() + QStringLiteral("/Help/page.html"), "<p>x</p>");
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    // Only the name is fixed here. The file is written at the end of the first round, so the links
    // to it dangle until then.
    const QString later = outside.path() + QStringLiteral("/later.txt");
    ASSERT_TRUE(QFile::link(later, dir.path() + QStringLiteral("/dangling.txt")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/later"), dir.path() + QStringLiteral("/Help/outdir")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/Help/page.html"), dir.path() + QStringLiteral("/inner.html")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/Help/none.html"), dir.path() + QStringLiteral("/innerdangling.html")));
    // This link's direct target lies inside the folder, and only the second hop leaves it.
    // Checking one hop would let it through.
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("/dangling.txt"), dir.path() + QStringLiteral("/chain.txt")));
    struct Case {
        const char* Path;
        bool Inside;
    };
    const Case cases[] = {
        {"/dangling.txt", false}, {"/Help/outdir/later.txt", false}, {"/chain.txt", false},
        {"/inner.html", true},    {"/innerdangling.html", true},     {"/Help/missing.html", true},
    };
    // Round 0 runs with the outside targets missing and round 1 with them present, against the
    // same expectations. A resolver that canonicalises existing files only would fail in one of
    // the two.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            const QString resolved = ResolveLocalSchemePath(dir.path(), QString::fromLatin1(c.Path));
            EXPECT_EQ(!resolved.isEmpty(), c.Inside) << c.Path << " round " << round;
            if (!resolved.isEmpty()) {
                EXPECT_TRUE(resolved.startsWith(root + QLatin1Char('/'))) << c.Path;
            }
        }
        // The targets appear: nothing changes.
        WriteFile(later, "secret");
        ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("later")));
        WriteFile(outside.path() + QStringLiteral("/later/later.txt"), "secret");
    }
    // The result names the file the link leads to, not the link, so a caller opens the very path
    // that was checked.
    EXPECT_EQ(ResolveLocalSchemePath(dir.path(), QStringLiteral("/inner.html")), root + QStringLiteral("/Help/page.html"));

    // An empty root brings back the default folder, which must lie below the program's folder
    // without being that folder.
    SetLocalSchemeRoot(QString());
    EXPECT_NE(QFileInfo(LocalSchemeRoot()).absoluteFilePath(), QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath());
    EXPECT_TRUE(LocalSchemeRoot().startsWith(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
}

// The scheme root, the page registry, the exception handler and the engine's library list belong
// to the process, not to the fixture. SetUp sets what a test needs and TearDown puts all of them
// back, so one test's state does not reach the next.
class BrowserPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLocalSchemeRoot(Dir.path());
        CreateRegisterShowPage().RegisterClass(ShowPageClass<TShowPage_WEBBrowser>());
        RegisterWebBrowserPageForm();
        // Exceptions that reach the application's handler would otherwise not fail a test; they
        // are collected here for the test to check. The lambda holds this fixture, so TearDown
        // must remove it before the fixture is destroyed.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // The forms go first, while the registry and the handler still exist. topLevelWidgets()
        // returns a list of its own, so deleting a form does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmWebBrowser*>(w))
                delete w;
        FreeRegisterShowPage();
        SetApplicationExceptionHandler(nullptr);
        SetLocalSchemeRoot(QString());
        // Undoes any library override, also when a test stopped early at a failed assertion.
        SetBrowserEngineLibraryFiles({});
    }
    // Opens the page by way of the registry, as a caller in the program would: the parameters are
    // cleared, filled and then read by the page. The form is afterwards looked up among the
    // top-level windows, and null comes back when there is none. An exception from ShowPage passes
    // straight to the caller.
    TfrmWebBrowser* Open(const QString& address, int noClose = 0)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->Params().Text1 = address;
        registry->Params().Int1 = 36;
        registry->Params().Int3 = noClose;
        registry->ShowPage(QStringLiteral("TShowPage_WEBBrowser"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmWebBrowser*>(w))
                return f;
        return nullptr;
    }

    coretest::SettingsSandbox Sandbox;
    // Serves as the scheme root. It is deleted with the fixture, after TearDown has pointed the
    // root elsewhere.
    QTemporaryDir Dir;
    QStringList Errors;
};

TEST_F(BrowserPageTest, ShowsALocalPageAndOpensPopUpsInTheSameForm)
{
    WriteFile(Dir.path() + QStringLiteral("/index.html"),
              "<html><head><title>Kestrova Help</title></head><body><a id='l' href='local:/second.html' target='_blank'>next</a>"
              "</body></html>");
    WriteFile(Dir.path() + QStringLiteral("/second.html"), "<html><head><title>Second Page</title></head><body>2</body></html>");
    TfrmWebBrowser* form = Open(QStringLiteral("local:/index.html"));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->TabImageIndex(), 36);
    // The engine loads and reports the title asynchronously, so the caption is polled with a time
    // limit.
    ASSERT_TRUE(testsupport::WaitFor([form] { return form->Caption() == QStringLiteral("Kestrova Help"); }, 20000))
        << form->Caption().toStdString();
    EXPECT_EQ(form->AddressText(), QStringLiteral("local:/index.html"));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("Previousbutton"))->isEnabled());

    auto* view = qobject_cast<QWebEngineView*>(form->Browser()->Widget());
    ASSERT_TRUE(view);
    // A script's window.open asks the engine for a new view. The title turning up in the same form
    // shows that the page was loaded there, and the count that follows shows that no second window
    // was made beside it.
    view->page()->runJavaScript(QStringLiteral("window.open('local:/second.html')"));
    ASSERT_TRUE(testsupport::WaitFor([form] { return form->Caption() == QStringLiteral("Second Page"); }, 20000));
    int browsers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        browsers += qobject_cast<TfrmWebBrowser*>(w) ? 1 : 0;
    EXPECT_EQ(browsers, 1);
    // A login page that hands a token back in its address: the label leaves the token out.
    view->load(QUrl(QStringLiteral("local:/second.html#access_token=SECRET&expires_in=0")));
    // Waiting for "expires_in" makes sure the label already shows the new address. Without it the
    // check for the token could pass on the old label.
    ASSERT_TRUE(testsupport::WaitFor([form] { return form->AddressText().contains(QLatin1String("expires_in")); }, 20000))
        << form->AddressText().toStdString();
    EXPECT_FALSE(form->AddressText().contains(QLatin1String("SECRET")));
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(BrowserPageTest, AnAddressLeavingTheFolderIsRefused)
{
    QTemporaryDir outside;
    WriteFile(outside.path() + QStringLiteral("/secret.html"), "<html><head><title>Secret</title></head></html>");
    QFile::link(outside.path(), Dir.path() + QStringLiteral("/out"));
    TfrmWebBrowser* form = Open(QStringLiteral("local:/out/secret.html"));
    ASSERT_TRUE(form);
    bool finished = false;
    // Starts as true, so the expectation holds only if the engine really reported a failed load.
    bool ok = true;
    QObject::connect(qobject_cast<QWebEngineView*>(form->Browser()->Widget()), &QWebEngineView::loadFinished, [&](bool success) {
        finished = true;
        ok = success;
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return finished; }, 20000));
    EXPECT_FALSE(ok);
    EXPECT_NE(form->Caption(), QStringLiteral("Secret"));
}

TEST(BrowserAddresses, HomeGoesToTheSearchPageAndTheLocalServerIsNotShown)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("WebSearchURL"), QStringLiteral("https://search.example.org"));
    // Only the host "home" is replaced, by the address from the settings; path and query are kept.
    // The next case has "home" as a path and stays as it is.
    EXPECT_EQ(TfrmWebBrowser::RewriteAddress(QUrl(QStringLiteral("http://home/q?x=1"))).toString(),
              QStringLiteral("https://search.example.org/q?x=1"));
    EXPECT_EQ(TfrmWebBrowser::RewriteAddress(QUrl(QStringLiteral("https://example.org/home"))).toString(),
              QStringLiteral("https://example.org/home"));
    EXPECT_FALSE(TfrmWebBrowser::ShowsAddress(QUrl(QStringLiteral("http://127.0.0.1:8080/help.html"))));
    EXPECT_TRUE(TfrmWebBrowser::ShowsAddress(QUrl(QStringLiteral("https://example.org/"))));
    // The token the login hands back in the address never reaches the label.
    const std::pair<const char*, const char*> shown[] = {
        {"https://example.org/connect/login_success.html#access_token=SECRET&expires_in=0",
         "https://example.org/connect/login_success.html#expires_in=0"},
        {"https://example.org/connect/login_success.html#access_token=SECRET", "https://example.org/connect/login_success.html"},
        {"https://example.org/feed?access_token=SECRET&x=1#top", "https://example.org/feed?x=1#top"},
        {"https://example.org/page?q=a%26b#section", "https://example.org/page?q=a%26b#section"},
        {"local:/Help/index.html", "local:/Help/index.html"},
    };
    // Only the token parameter and its joining "&" go: "?access_token=SECRET&x=1#top" becomes
    // "?x=1#top". When the token was the whole fragment, the "#" goes too. "%26" must stay
    // encoded, since decoded it would split one value into two parameters.
    for (const auto& [address, text] : shown)
        EXPECT_EQ(TfrmWebBrowser::DisplayAddress(QUrl(QString::fromLatin1(address))), QString::fromLatin1(text)) << address;
}

class SocialNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { CapturedLog().clear(); }
    void UseGraph(const QString& url)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("SocialGraphURL"), url);
    }
    coretest::SettingsSandbox Sandbox;
};

TEST_F(SocialNetworkTest, CredentialsAreOwnerOnlyAndReadPerLocalUser)
{
    // With nothing saved yet, reading gives an unconnected user and no exception.
    EXPECT_FALSE(TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Connected);
    // The object is gone at the end of the statement. The checks below build new ones, so they
    // read what reached the file, not what was kept in memory.
    TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Save(QStringLiteral("1001"), QStringLiteral("tok-ani"));
    TfbApps(SocialCredentialsFileName(), QStringLiteral("BUDI SANTOSO")).Save(QStringLiteral("1002"), QStringLiteral("tok budi"));
    const QFileInfo info(SocialCredentialsFileName());
    // The mask 0x0FFF keeps the user, group and other bits, and the second mask takes away reading
    // and writing for the owner. What is left is any execute bit of the user and any right of
    // group or others, and it must be nothing.
    EXPECT_EQ(info.permissions() & 0x0FFF & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::Permissions());
    const TfbApps ani(SocialCredentialsFileName(), QStringLiteral("ANI"));
    EXPECT_TRUE(ani.Connected);
    EXPECT_EQ(ani.SocialUserID, QStringLiteral("1001"));
    EXPECT_EQ(ani.AccessToken(), QStringLiteral("tok-ani"));
    const TfbApps budi(SocialCredentialsFileName(), QStringLiteral("BUDI SANTOSO"));
    EXPECT_EQ(budi.AccessToken(), QStringLiteral("tok budi"));
    EXPECT_FALSE(TfbApps(SocialCredentialsFileName(), QStringLiteral("CICI")).Connected);
    // A line of the file is user, social ID and token, joined by "=".
    EXPECT_EQ(TfbApps::SplitLine(QStringLiteral("ANI=1001=abc")), (QStringList{"ANI", "1001", "abc"}));
}

TEST_F(SocialNetworkTest, PostsTheMessageAndNeverLogsTheToken)
{
    TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Save(QStringLiteral("1001"), QStringLiteral("s3cr3t-token"));
    struct Case {
        const char* Status;
        bool Ok;
    };
    const Case cases[] = {{"HTTP/1.1 200 OK", true}, {"HTTP/1.1 400 Bad Request", false}, {"HTTP/1.1 500 Internal Server Error", false}};
    // Installed ahead of the first request so that each outcome, success or failure, is captured.
    // The previous handler must be put back before the test ends.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessages);
    for (const Case& c : cases) {
        // The server lives in the test's own thread, so it can answer only while PostMessage
        // processes events. A post that simply blocked the thread would get no answer here.
        TLocalHttpServer server(c.Status);
        UseGraph(server.Url());
        TnvrFaceBook client(std::make_unique<TfbApps>(SocialCredentialsFileName(), QStringLiteral("ANI")));
        if (c.Ok) {
            // The text holds the characters that matter in a form body: a bare "&" would start a
            // new parameter and a bare "%" an escape. They must arrive as "%26" and "%25", and
            // spaces as "%20", not "+".
            EXPECT_TRUE(client.PostMessage(QStringLiteral("Stok opname & tutup buku 100%")));
        } else {
            EXPECT_THROW(client.PostMessage(QStringLiteral("x")), Exception);
        }
        const QByteArray request = server.Request();
        // The 1001 in the path is the social ID stored for the user, not the local user name.
        EXPECT_TRUE(request.startsWith("POST /1001/feed ")) << request.left(40).constData();
        EXPECT_TRUE(request.contains("application/x-www-form-urlencoded"));
        if (c.Ok) {
            EXPECT_TRUE(request.endsWith("message=Stok%20opname%20%26%20tutup%20buku%20100%25&access_token=s3cr3t-token"));
        }
    }
    // Nothing listens there any more: the request fails.
    TnvrFaceBook client(std::make_unique<TfbApps>(SocialCredentialsFileName(), QStringLiteral("ANI")));
    // The settings still name the last server's port, which closed when that server went out of
    // scope at the end of the loop.
    try {
        client.PostMessage(QStringLiteral("x"));
        ADD_FAILURE() << "a failed request raised nothing";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Update failed"));
    }
    // A plain-HTTP address elsewhere is never contacted.
    UseGraph(QStringLiteral("http://graph.example.org"));
    // The local servers above speak plain HTTP too and are accepted, so it is the host that
    // decides.
    EXPECT_THROW(client.PostMessage(QStringLiteral("x")), Exception);
    qInstallMessageHandler(previous);
    for (const QString& line : CapturedLog())
        EXPECT_FALSE(line.contains(QLatin1String("s3cr3t"))) << line.toStdString();
    // Guards the check above: with an empty log it would pass without having looked at anything.
    EXPECT_FALSE(CapturedLog().isEmpty());
}

TEST_F(SocialNetworkTest, RedirectsElsewhereSilentServersAndLineBreaksLeakNothing)
{
    TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Save(QStringLiteral("1001"), QStringLiteral("s3cr3t&x"));
    // A redirect to another host, even one that keeps the method and body, never carries the token there.
    for (const char* status : {"HTTP/1.1 307 Temporary Redirect", "HTTP/1.1 308 Permanent Redirect", "HTTP/1.1 302 Found"}) {
        TLocalHttpServer elsewhere("HTTP/1.1 200 OK", QHostAddress(QStringLiteral("127.0.0.2")));
        TLocalHttpServer server(QByteArray(status) + "\r\nLocation: " + elsewhere.Url().toLatin1() + "/1001/feed");
        UseGraph(server.Url());
        TnvrFaceBook client(std::make_unique<TfbApps>(SocialCredentialsFileName(), QStringLiteral("ANI")));
        EXPECT_THROW(client.PostMessage(QStringLiteral("x")), Exception) << status;
        // Requests counts complete requests only. The next check looks at the raw bytes, so a
        // token sent in an unfinished request would be noticed too.
        EXPECT_EQ(elsewhere.Requests, 0) << status;
        EXPECT_FALSE(elsewhere.Request().contains("s3cr3t")) << status;
    }
    // A server that never answers: the request ends at its time limit.
    QTcpServer silent;
    // The system completes the connection for a listening socket, but nobody reads or answers, so
    // the client waits until its limit.
    silent.listen(QHostAddress::LocalHost, 0);
    const THttpResponse r = HttpPost(QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort())), "a=b", "text/plain", 300);
    // HttpPost reports the timeout in its result; an exception is PostMessage's way of reporting
    // failure.
    EXPECT_FALSE(r.Completed);
    EXPECT_FALSE(r.Error.isEmpty());
    // A token or ID with a line break cannot add a line for another user.
    for (const char* token : {"t\nBUDI=666=stolen", "t\rBUDI=666=stolen"})
        EXPECT_THROW(TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Save(QStringLiteral("1001"), QString::fromLatin1(token)), EInOutError);
    // The user name is written to the same line, so it is held to the same rule: "X\nBUDI" with ID
    // 1 and token t would otherwise leave a line "BUDI=1=t".
    EXPECT_THROW(TfbApps(SocialCredentialsFileName(), QStringLiteral("X\nBUDI")).Save(QStringLiteral("1"), QStringLiteral("t")), EInOutError);
    // The refused saves leave the entry stored earlier as it was, and BUDI has gained none.
    EXPECT_EQ(TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).AccessToken(), QStringLiteral("s3cr3t&x"));
    EXPECT_FALSE(TfbApps(SocialCredentialsFileName(), QStringLiteral("BUDI")).Connected);
    // A file others could read is made owner-only when read.
    QFile(SocialCredentialsFileName()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    // The loose permissions do not make the entry unreadable: it is still accepted, and reading it
    // narrows the rights.
    EXPECT_TRUE(TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Connected);
    EXPECT_EQ(QFile(SocialCredentialsFileName()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    // A credentials file that is a link to another file is neither read nor made owner-only.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("shared.txt"));
    // A well-formed entry for ANI, so that only the link can be the reason for Connected being
    // false below.
    WriteFile(target, "ANI=1001=borrowed\n");
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile(target).setPermissions(open);
    // A link cannot be created over an existing file, so the real one has to go first.
    QFile::remove(SocialCredentialsFileName());
    ASSERT_TRUE(QFile::link(target, SocialCredentialsFileName()));
    EXPECT_FALSE(TfbApps(SocialCredentialsFileName(), QStringLiteral("ANI")).Connected);
    // Changing permissions by name follows a link, so tightening the credentials file without
    // noticing the link would have altered this target.
    EXPECT_EQ(QFile(target).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST_F(SocialNetworkTest, ThePlaceholderIsNeverPostedAndTypedTextIs)
{
    TfbApps(SocialCredentialsFileName(), QString()).Save(QStringLiteral("77"), QStringLiteral("tok"));
    TLocalHttpServer server("HTTP/1.1 200 OK");
    UseGraph(server.Url());
    auto* form = CreateForm<TfrmFacebook>();
    form->show();
    QPlainTextEdit* memo = form->StatusEdit();
    auto* post = form->findChild<QPushButton*>(QStringLiteral("btnShare"));
    EXPECT_TRUE(form->ShowsPlaceholder());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("What's on your mind?"));
    QTest::mouseClick(post, Qt::LeftButton);
    EXPECT_EQ(server.Requests, 0);

    memo->setFocus();
    // The placeholder goes away in response to the focus event, which has to be delivered before
    // the form is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->ShowsPlaceholder());
    EXPECT_EQ(memo->height(), 52);
    QTest::keyClicks(memo, QStringLiteral("Halo"));
    QTest::mouseClick(post, Qt::LeftButton);
    // There is no waiting between click and check: the click handler returns only once the post is
    // done. After the successful post the form is back at its placeholder.
    EXPECT_EQ(server.Requests, 1);
    EXPECT_TRUE(server.Request().endsWith("message=Halo&access_token=tok"));
    EXPECT_TRUE(form->ShowsPlaceholder());
    delete form;
}

TEST_F(BrowserPageTest, AKeptPageHearsTheTitleAndAFreedOneIsNoLongerCalled)
{
    WriteFile(Dir.path() + QStringLiteral("/titled.html"), "<html><head><title>Pertama</title></head><body>x</body></html>");
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->Params().Text1 = QStringLiteral("local:/titled.html");
    // CreatePage hands the page to the test, which can then free it while its form lives on.
    // Open() gives no such hold on it.
    std::unique_ptr<TShowPage> page = registry->CreatePage(QStringLiteral("TShowPage_WEBBrowser"));
    ASSERT_TRUE(page);
    auto* browserPage = dynamic_cast<TShowPage_WEBBrowser*>(page.get());
    ASSERT_TRUE(browserPage);
    QStringList titles;
    TfrmWebBrowser* from = nullptr;
    // Set before the form is asked for, so that no title can arrive unheard.
    browserPage->OnBrowserEvent = [&](TfrmWebBrowser* form, const QString& title) {
        from = form;
        titles << title;
    };
    auto* form = qobject_cast<TfrmWebBrowser*>(page->Form());
    ASSERT_TRUE(form);
    // The list is searched for the title, not compared with it, because other titles may be
    // reported before the page's own.
    ASSERT_TRUE(testsupport::WaitFor([&] { return titles.contains(QStringLiteral("Pertama")); }, 20000));
    EXPECT_EQ(from, form);
    page.reset();
    const int heard = titles.size();
    // Setting the title by hand takes the route that called the page a moment ago. With the page
    // freed the count must stay, while the form's own caption still changes.
    form->SetTitle(QStringLiteral("Kedua"));
    EXPECT_EQ(titles.size(), heard);
    EXPECT_EQ(form->Caption(), QStringLiteral("Kedua"));
}

// The engine's library missing, not a library, or a library without the engine's entry point:
// the page that wanted a view says so in words for the clerk, naming what the loader found, and
// no half-made window stays; once the library is where it belongs the next page shows.
TEST_F(BrowserPageTest, AnEngineLibraryMissingOrBrokenIsSaidAtThePageAndTheNextPageTriesAgain)
{
    WriteFile(Dir.path() + QStringLiteral("/index.html"), "<html><head><title>Sesudah</title></head><body>1</body></html>");
    QTemporaryDir libs;
    const QString missing = libs.path() + QStringLiteral("/libkestrova_browser.so");
    const QString notALibrary = libs.path() + QStringLiteral("/broken/libkestrova_browser.so");
    QDir(libs.path()).mkdir(QStringLiteral("broken"));
    WriteFile(notALibrary, "this is no shared object\n");
    // A library of the program that loads but does not hand out views.
    const QString withoutEntry = QCoreApplication::applicationDirPath() + QStringLiteral("/libkestrova_platform.so");
    ASSERT_TRUE(QFile::exists(withoutEntry));
    // The three files fail at different steps: finding the file, loading it, and looking up the
    // entry point in a library that did load. In the last case the message names the missing
    // function, not the file.
    const struct {
        const char* Name;
        QString File;
        const char* Said; // what the loader's part of the message names
    } cases[] = {
        {"missing", missing, "libkestrova_browser.so"},
        {"not a library", notALibrary, "libkestrova_browser.so"},
        {"no entry point", withoutEntry, "KestrovaCreateBrowserView"},
    };
    // The message's text up to its first carriage return is the same in all three cases; the
    // loader's words vary.
    const QString before = vclconsts::SBrowserEngineNotLoaded.Text().section(QLatin1Char('\r'), 0, 0);
    // Each string starts with the empty string, so an empty text here would make the check in the
    // loop meaningless.
    ASSERT_FALSE(before.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetBrowserEngineLibraryFiles({c.File});
        std::string message;
        try {
            // The exception comes out of ShowPage to the caller, so it is caught here and does not
            // pass through the handler that fills Errors.
            Open(QStringLiteral("local:/index.html"));
            ADD_FAILURE() << "no message";
        } catch (const std::exception& e) {
            message = e.what();
        }
        const QString text = QString::fromStdString(message);
        EXPECT_TRUE(text.startsWith(before)) << message;
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.Said))) << message;
        EXPECT_FALSE(BrowserEngineLoaded());
        // The form must have been destroyed while the exception passed through; a leftover would
        // stay among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<TfrmWebBrowser*>(w)) << "a half-made page window stays";
    }
    // Back to the default library files. The page must now open in the same process, so the failed
    // attempts may not be remembered as final.
    SetBrowserEngineLibraryFiles({});
    TfrmWebBrowser* form = Open(QStringLiteral("local:/index.html"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(BrowserEngineLoaded());
    EXPECT_TRUE(testsupport::WaitFor([form] { return form->Caption() == QStringLiteral("Sesudah"); }, 20000))
        << form->Caption().toStdString();
}

// The engine draws through the toolkit's process-wide share context. This QtGui has the setter
// the program makes it with at the first view (the application object is not asked for it at
// its start, which would load the OpenGL driver into every process); a QtGui without it has the
// application object asked instead.
TEST(BrowserShareContext, MadeWithTheFirstViewWhereTheToolkitHasItsSetterElseAskedOfTheApplication)
{
    EXPECT_NE(BrowserViewDetail::ShareContextSetter(), nullptr);
    // The decision takes the setter as an argument, so both answers can be checked in one build:
    // with a setter the application is not asked, with null it is.
    EXPECT_FALSE(BrowserViewDetail::ShareContextAskedOfApplication(BrowserViewDetail::ShareContextSetter()));
    EXPECT_TRUE(BrowserViewDetail::ShareContextAskedOfApplication(nullptr));
    // (That the program starts without the OpenGL driver is the start-up walk's to see.)
    if (BrowserEngineLoaded())
        EXPECT_NE(QOpenGLContext::globalShareContext(), nullptr);
}
