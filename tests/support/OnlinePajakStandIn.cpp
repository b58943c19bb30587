/*
 * Bytes arriving on each connection are gathered in a buffer of its own, cut into complete HTTP
 * requests, recorded by kind and answered on the same socket. Both constructors lead into this
 * same path and differ only in the server that listens. Qt signals drive all of it, so nothing is
 * answered unless the event loop of the owning thread runs. A separate function has openssl make
 * the certificate and key that the TLS constructor takes.
 */
#include "support/OnlinePajakStandIn.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

namespace testsupport {

// The rejection lives only in the JSON body, while the HTTP status stays 200: code 401 with
// message "x" gives {"code":401,"message":"x"}.
TStandInReply TStandInReply::Reject(int code, const QString& message)
{
    QJsonObject o;
    o.insert(QStringLiteral("code"), code);
    o.insert(QStringLiteral("message"), message);
    return {Kind::Answer, 200, "application/json", QJsonDocument(o).toJson(QJsonDocument::Compact)};
}

TOnlinePajakStandIn::TOnlinePajakStandIn() : FServer(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system pick a free port, which Port() reads back.
    FServer->listen(QHostAddress(QHostAddress::LocalHost), 0);
    connect(FServer.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = FServer->nextPendingConnection())
            Accept(s);
    });
}

TOnlinePajakStandIn::TOnlinePajakStandIn(const QSslCertificate& certificate, const QSslKey& key)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(tls);
    // The server pointer is null after the move below, so the raw pointer is kept for the connect;
    // FServer owns the object.
    QSslServer* raw = server.get();
    FServer = std::move(server);
    FServer->listen(QHostAddress(QHostAddress::LocalHost), 0);
    // A TLS connection joins the pending queue only after its handshake, so the loop waits for
    // this signal; at newConnection the queue could still be empty.
    connect(raw, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = FServer->nextPendingConnection())
            Accept(s);
    });
}

TOnlinePajakStandIn::~TOnlinePajakStandIn()
{
    // keys() returns a copy, which matters because abort() raises disconnected and that handler
    // removes the socket from FBuffers during the loop.
    for (QTcpSocket* s : FBuffers.keys())
        s->abort();
    FServer->close();
}

quint16 TOnlinePajakStandIn::Port() const
{
    return FServer->serverPort();
}

QString TOnlinePajakStandIn::BaseAddress(const QString& host) const
{
    const bool tls = qobject_cast<QSslServer*>(FServer.get()) != nullptr;
    return QStringLiteral("%1://%2:%3").arg(tls ? QStringLiteral("https") : QStringLiteral("http"), host).arg(Port());
}

void TOnlinePajakStandIn::Accept(QTcpSocket* socket)
{
    // The socket comes as a child of the server; from here it belongs to this object.
    socket->setParent(this);
    FBuffers.insert(socket, QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        FBuffers.remove(socket);
        socket->deleteLater();
    });
    // Data that arrived before readyRead was connected raises no new signal, so it is served now.
    if (socket->bytesAvailable() > 0)
        Serve(socket);
}

void TOnlinePajakStandIn::Serve(QTcpSocket* socket)
{
    // Once the disconnected handler has dropped the socket, operator[] below would create a new
    // entry for it.
    if (!FBuffers.contains(socket))
        return;
    QByteArray& buffer = FBuffers[socket];
    buffer += socket->readAll();
    // Requests one after the other on the same connection.
    for (;;) {
        // Without the blank line that ends the headers the request is incomplete; its bytes stay
        // in the buffer until the next readyRead.
        const int end = int(buffer.indexOf("\r\n\r\n"));
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        TStandInRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.Method = first.value(0);
        const QByteArray target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = int(lines[i].indexOf(':'));
            if (colon > 0)
                request.Headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing or unreadable Content-Length counts as 0, a request without a body.
        const int length = request.Headers.value("content-length").toInt();
        // With the headers ending at 100 and a body of 20, the buffer must hold 124 bytes: 100,
        // the 4 of the blank line, and 20.
        if (buffer.size() < end + 4 + length)
            return;
        request.Body = buffer.mid(end + 4, length);
        // The request is cut off before it is answered, so the next one starts at 0 and the buffer
        // is not touched after an answer that may remove it.
        buffer.remove(0, end + 4 + length);
        const int q = int(target.indexOf('?'));
        request.Path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
        request.RawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
        for (const QByteArray& item : request.RawQuery.split('&')) {
            if (item.isEmpty())
                continue;
            const int eq = int(item.indexOf('='));
            QByteArray name = eq < 0 ? item : item.left(eq);
            QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
            // Plus signs become spaces before the percent decoding, so an encoded plus survives:
            // "a+b%2Bc" reads as "a b+c". If a name repeats, its last value stays.
            name.replace('+', ' ');
            value.replace('+', ' ');
            request.Query.insert(QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value));
        }
        const bool closeAfter = request.Headers.value("connection").toLower() == "close";
        if (request.Method == "POST" && request.Path == QLatin1String("/marketplace/v1/invoices")) {
            // Recorded before the reply is chosen, so an upload left unanswered or cut off is
            // counted too.
            Uploads << request;
            TStandInReply reply = OnUpload ? OnUpload(request) : Script.isEmpty() ? TStandInReply::Accept() : Script.takeFirst();
            Answer(socket, reply);
            // After Close the socket's buffer is gone from FBuffers and the reference to it
            // dangles, so the loop must not go round again.
            if (reply.What != TStandInReply::Kind::Answer)
                return;
            if (closeAfter) {
                // Unlike abort(), this sends the written answer before closing.
                socket->disconnectFromHost();
                return;
            }
        } else if (request.Method == "GET" && request.Path.startsWith(QLatin1String("/marketplace/register/"))) {
            Registrations << request;
            // For a callback C and the default ID and name this gives C/?user_id=OP-USER-7&x=1.
            const QString target = request.Query.value(QStringLiteral("callback")) + QStringLiteral("/?") +
                                   RegistrationIdName + QLatin1Char('=') +
                                   QString::fromLatin1(QUrl::toPercentEncoding(RegistrationUserId)) + QStringLiteral("&x=1");
            // The address as a script's string: a JSON array of one text, without its brackets.
            QByteArray literal = QJsonDocument(QJsonArray{target}).toJson(QJsonDocument::Compact);
            literal = literal.mid(1, literal.size() - 2);
            const QByteArray page = "<html><head><title>Registrasi OnlinePajak</title></head><body>"
                                    "<p>Pendaftaran berhasil.</p><script>setTimeout(function(){location.href=" +
                                    literal + ";}, 50);</script></body></html>";
            Answer(socket, {TStandInReply::Kind::Answer, 200, "text/html; charset=utf-8", page});
        } else {
            Others << request;
            Answer(socket, {TStandInReply::Kind::Answer, 404, "text/plain", "not found"});
        }
    }
}

void TOnlinePajakStandIn::Answer(QTcpSocket* socket, const TStandInReply& reply)
{
    switch (reply.What) {
    case TStandInReply::Kind::NoAnswer:
        // The connection stays open, so the client waits until it gives up by itself.
        return;
    case TStandInReply::Kind::Close:
        socket->abort();
        return;
    case TStandInReply::Kind::Answer:
        break;
    }
    const QByteArray reason = reply.Status == 200 ? "OK" : reply.Status == 404 ? "Not Found" : "Error";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + " " + reason + "\r\n";
    head += "Content-Type: " + reply.ContentType + "\r\n";
    // On a connection kept alive the client finds the end of the body by this length, counted in
    // bytes; an empty body sends 0.
    head += "Content-Length: " + QByteArray::number(reply.Body.size()) + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";
    socket->write(head + reply.Body);
}

bool MakeTestCertificate(const QString& folder, const QStringList& hostNames, QSslCertificate& certificate, QSslKey& key)
{
    const QString keyFile = folder + QStringLiteral("/key.pem");
    const QString certFile = folder + QStringLiteral("/cert.pem");
    QStringList names;
    for (const QString& h : hostNames)
        names << (QHostAddress(h).isNull() ? QStringLiteral("DNS:") : QStringLiteral("IP:")) + h;
    QProcess openssl;
    // The key is written without a passphrase (-nodes), so QSslKey can read it below with none
    // given.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=") + hostNames.value(0), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=") + names.join(QLatin1Char(',')), QStringLiteral("-addext"),
                   QStringLiteral("basicConstraints=critical,CA:TRUE")});
    // The wait also fails when openssl could not be started, or has not ended within 60 seconds.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile c(certFile), k(keyFile);
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    certificate = QSslCertificate(c.readAll(), QSsl::Pem);
    key = QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
    return !certificate.isNull() && !key.isNull();
}

} // namespace testsupport
