// One request a connection: what is sent (HTTP/1.0, the host, the body as given, the connection
// closed after it), and how answers of every shape are read: with a length, until the server
// closes, in chunks; cut short, no HTTP at all, none within the time, too large; plain HTTP
// refused for another host before anything is contacted.
#include "net/HttpClient.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Answers the first request of each connection with the bytes given, then closes (or not).
class TRawServer : public QObject {
public:
    // Port 0 lets the system pick a free port, which Url asks for afterwards. The sockets are
    // served by the event loop of the thread that made this object, so the request under test has
    // to let events run while it waits.
    TRawServer(QByteArray answer, bool close) : FAnswer(std::move(answer)), FClose(close)
    {
        FServer.listen(QHostAddress(QHostAddress::LocalHost), 0);
        connect(&FServer, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = FServer.nextPendingConnection();
            s->setParent(this);
            // A request may arrive in pieces, so the bytes are gathered until the blank line and
            // four more bytes are there: 4 for the separator, 4 for the body BODY that Post sends.
            // Another body length needs another number here.
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                Request += s->readAll();
                const int end = int(Request.indexOf("\r\n\r\n"));
                if (end < 0 || Request.size() < end + 4 + 4)
                    return;
                s->write(FAnswer);
                if (FClose)
                    s->disconnectFromHost();
            });
        });
    }
    QUrl Url(const char* path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(QLatin1String(path))); }
    QByteArray Request;

private:
    QTcpServer FServer;
    QByteArray FAnswer;
    bool FClose;
};

// The escapes %20 and %26 have to reach the server as they stand. The 64 bytes do not bound the
// raw answer: the chunked case sends 71 bytes with its headers and chunk marks and is still taken.
THttpOneShotResponse Post(TRawServer& server, int timeoutMs = 2000)
{
    THttpOneShotOptions o;
    o.TimeoutMs = timeoutMs;
    o.MaxAnswerBytes = 64;
    return HttpPostOnce(server.Url("/p/a%20b?q=1&r=%26"), "BODY", "application/json", o);
}

TEST(HttpOneShot, TheRequestIsHttp10OverAConnectionOfItsOwn)
{
    // The server keeps the connection open, so the answer has to end by its Content-Length of 2;
    // waiting for the close would run into the time limit.
    TRawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false);
    const THttpOneShotResponse r = Post(server);
    ASSERT_TRUE(r.Completed) << r.Error.toStdString();
    EXPECT_EQ(r.StatusCode, 200);
    EXPECT_EQ(r.Body, QByteArray("ok"));
    EXPECT_TRUE(server.Request.startsWith("POST /p/a%20b?q=1&r=%26 HTTP/1.0\r\n")) << server.Request.constData();
    EXPECT_TRUE(server.Request.contains("\r\nHost: 127.0.0.1:"));
    EXPECT_TRUE(server.Request.contains("\r\nConnection: close\r\n"));
    EXPECT_TRUE(server.Request.contains("\r\nContent-Type: application/json\r\n"));
    EXPECT_TRUE(server.Request.endsWith("\r\n\r\nBODY"));
}

TEST(HttpOneShot, AnswersOfEveryShape)
{
    // Of the six bytes abcdef only the three that the length names count, and the chunk size 2;x=1
    // is read without its extension. Rows with Close false must complete by their length alone.
    // Status is compared only where Completed is true.
    const struct {
        const char* Name;
        QByteArray Answer;
        bool Close;
        bool Completed;
        int Status;
        QByteArray Body;
    } cases[] = {
        {"length", "HTTP/1.0 201 Created\r\nContent-Length: 3\r\n\r\nabcdef", true, true, 201, "abc"},
        {"until closed", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nto the end", true, true, 200, "to the end"},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2;x=1\r\nde\r\n0\r\n\r\n", true, true, 200, "abcde"},
        {"broken chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc", true, false, 0, ""},
        {"empty", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n", false, true, 204, ""},
        {"error status", "HTTP/1.1 500 Oops\r\nContent-Length: 1\r\n\r\nx", false, true, 500, "x"},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true, false, 0, ""},
        {"no HTTP", "hello there\r\n\r\n", true, false, 0, ""},
        {"nothing", "", true, false, 0, ""},
        {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + QByteArray(100, 'x'), true, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRawServer server(c.Answer, c.Close);
        const THttpOneShotResponse r = Post(server);
        EXPECT_EQ(r.Completed, c.Completed) << r.Error.toStdString();
        if (c.Completed) {
            EXPECT_EQ(r.StatusCode, c.Status);
            EXPECT_EQ(r.Body, c.Body);
        } else {
            // A failed read gives a reason and no part of the body, not even the abc that did
            // arrive in the cut short case.
            EXPECT_FALSE(r.Error.isEmpty());
            EXPECT_TRUE(r.Body.isEmpty());
        }
    }
}

TEST(HttpOneShot, NoAnswerWithinTheTimeAndNoPlainHttpElsewhere)
{
    // An empty answer without a close: the request is taken in and nothing comes back, so the 300
    // ms limit is what ends the call.
    TRawServer silent("", false);
    const THttpOneShotResponse r = Post(silent, 300);
    EXPECT_TRUE(r.TimedOut);
    EXPECT_FALSE(r.Completed);
    // The refusal comes from the scheme and the host, so it is not a timeout. The error text must
    // not repeat the value in the query.
    const THttpOneShotResponse away = HttpPostOnce(QUrl(QStringLiteral("http://example.invalid/x?key=secret")), "b", "text/plain", {});
    EXPECT_FALSE(away.Completed);
    EXPECT_FALSE(away.TimedOut);
    EXPECT_FALSE(away.Error.contains(QStringLiteral("secret")));
}

} // namespace
