/*
 * Posts a body over HTTPS, or over plain HTTP to this machine, and waits for the answer in a local
 * event loop. Both senders first pass the address through IsSecureOrLoopback. HttpPost leaves the
 * protocol to QNetworkAccessManager, while HttpPostOnce writes its own request to a QSslSocket and
 * gathers the bytes in a TAnswer. There the socket and timer handlers share response, answer and
 * done, and finish ends the wait. After the loop the handlers are disconnected, then the gathered
 * bytes are split into status, headers and body; Completed is set last.
 */
#include "net/HttpClient.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslError>
#include <QtNetwork/QSslSocket>

bool IsSecureOrLoopback(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    const QString host = url.host().toLower();
    return scheme == QLatin1String("http") &&
           (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"));
}

THttpResponse HttpPost(const QUrl& url, const QByteArray& body, const QByteArray& contentType, int timeoutMs)
{
    THttpResponse response;
    if (!url.isValid() || !IsSecureOrLoopback(url)) {
        // The query and the user info are left out of the message, as they may hold secrets and
        // Error must not carry what was sent.
        response.Error = QStringLiteral("Only HTTPS addresses are contacted: %1").arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return response;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // What is sent may hold a secret: a redirect is followed only to the same scheme, host and port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // abort() makes the reply emit finished, so a timeout leaves the loop the same way as an
    // answer does. The timer is not restarted here: timeoutMs covers the whole request.
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // User input stays queued while this waits, so a second click cannot start another action in
    // the middle of the request.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status exists once an HTTP answer came, whatever its code: a 404 counts as Completed,
    // with its body, and Error stays empty.
    if (status.isValid()) {
        response.Completed = true;
        response.StatusCode = status.toInt();
        response.StatusLine = QStringLiteral("HTTP/1.1 %1 %2")
                                  .arg(response.StatusCode)
                                  .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        for (const auto& pair : reply->rawHeaderPairs())
            response.Headers.append(pair);
        response.Body = reply->readAll();
    } else {
        response.Error = reply->errorString();
    }
    reply->deleteLater();
    return response;
}

// ---- one request a connection

namespace HttpClientDetail {

// The answer read so far: complete once its headers are in and its body has the length they
// give (or the server closed the connection after it).
struct TAnswer {
    QByteArray Raw;
    // Index in Raw of the first body byte; -1 until the blank line after the headers has arrived.
    int HeaderEnd = -1;
    // The body length the headers give; -1 when they give none that is usable, and the body then
    // runs until the connection closes.
    qint64 Length = -1;
    bool Chunked = false;
    // A chunked answer or one without a length is never complete by this test; its end is the
    // server closing the connection.
    bool Complete() const { return HeaderEnd >= 0 && Length >= 0 && !Chunked && Raw.size() - HeaderEnd >= Length; }
    // Called after each read. It does nothing until the blank line is in and parses just once,
    // since HeaderEnd then stays set.
    void ParseHeaders()
    {
        if (HeaderEnd >= 0)
            return;
        const int end = int(Raw.indexOf("\r\n\r\n"));
        if (end < 0)
            return;
        // Steps over the four bytes of the blank line: with it found at 120, the body starts at
        // 124.
        HeaderEnd = end + 4;
        for (const QByteArray& line : Raw.left(end).split('\n')) {
            const int colon = int(line.indexOf(':'));
            // Passes over lines without a name before a colon, such as "HTTP/1.1 200 OK".
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                Length = ok && n >= 0 ? n : -1;
            } else if (name == "transfer-encoding" && value.toLower().contains("chunked"))
                Chunked = true;
        }
    }
};

// A chunked body made whole; false when it is broken.
bool Unchunk(const QByteArray& in, QByteArray& out)
{
    out.clear();
    int at = 0;
    while (at < in.size()) {
        const int eol = int(in.indexOf("\r\n", at));
        if (eol < 0)
            return false;
        bool ok = false;
        // The size is hexadecimal, and anything after ';' is an extension that is ignored:
        // "1A;x=y" gives 26.
        const qint64 n = in.mid(at, eol - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
        if (!ok || n < 0 || eol + 2 + n > in.size())
            return false;
        if (n == 0)
            return true;
        out += in.mid(eol + 2, int(n));
        // Moves past the size line, the data and the line break after it. For
        // "4\r\nabcd\r\n0\r\n\r\n", eol is 1 and at becomes 9, where the closing chunk of size 0
        // starts.
        at = eol + 2 + int(n) + 2;
    }
    // The data ran out before a chunk of size 0, so the body is not whole.
    return false;
}

} // namespace HttpClientDetail

THttpOneShotResponse HttpPostOnce(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                                  const THttpOneShotOptions& options)
{
    THttpOneShotResponse response;
    if (!url.isValid() || !IsSecureOrLoopback(url)) {
        response.Error = QStringLiteral("Only HTTPS addresses are contacted: %1").arg(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo));
        return response;
    }
    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString host = url.host();
    // The scheme's usual port serves when the address names none.
    const int port = url.port(tls ? 443 : 80);
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray hostHeader = url.host(QUrl::FullyEncoded).toLatin1();
    if (hostHeader.contains(':'))
        hostHeader = '[' + hostHeader + ']';   // an IPv6 address
    // port() is -1 when the address names none, and the header then carries the host alone.
    if (url.port() > 0)
        hostHeader += ':' + QByteArray::number(url.port());
    // HTTP/1.0 with "Connection: close" asks the server to close after its answer, which is what
    // marks the end of a body without a length.
    const QByteArray request = "POST " + target + " HTTP/1.0\r\nHost: " + hostHeader + "\r\nContent-Type: " + contentType +
                               "\r\nContent-Length: " + QByteArray::number(body.size()) +
                               "\r\nConnection: close\r\nAccept: application/json, */*\r\n\r\n" + body;

    QSslSocket socket;
    if (tls) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        if (!options.ExtraCaCertificates.isEmpty()) {
            // Setting the list replaces it, so the extra authorities are added to those already
            // there.
            QList<QSslCertificate> authorities = config.caCertificates();
            authorities += options.ExtraCaCertificates;
            config.setCaCertificates(authorities);
        }
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        socket.setSslConfiguration(config);
    }
    HttpClientDetail::TAnswer answer;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool done = false;
    // Several signals may report the same end, such as an error followed by disconnected; the
    // first one counts.
    const auto finish = [&] {
        if (!done) {
            done = true;
            loop.quit();
        }
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        response.TimedOut = true;
        response.Error = QStringLiteral("No answer within %1 ms").arg(options.TimeoutMs);
        finish();
    });
    const auto send = [&] {
        timer.start(options.TimeoutMs);
        socket.write(request);
    };
    // With TLS the request waits for the handshake and its certificate check; over plain HTTP it
    // goes out as soon as the connection stands.
    if (tls)
        QObject::connect(&socket, &QSslSocket::encrypted, &loop, send);
    else
        QObject::connect(&socket, &QSslSocket::connected, &loop, send);
    // A large body may take longer than TimeoutMs to send; each part that leaves starts the limit
    // again.
    QObject::connect(&socket, &QSslSocket::bytesWritten, &loop, [&] { timer.start(options.TimeoutMs); });
    QObject::connect(&socket, &QSslSocket::readyRead, &loop, [&] {
        timer.start(options.TimeoutMs);
        answer.Raw += socket.readAll();
        // Raw holds the headers too, so 16384 bytes are allowed on top of the body's limit. The
        // exact check on the body alone comes after the loop.
        if (answer.Raw.size() > options.MaxAnswerBytes + 16384) {
            response.TooLarge = true;
            response.Error = QStringLiteral("The answer is larger than %1 bytes").arg(options.MaxAnswerBytes);
            finish();
            return;
        }
        answer.ParseHeaders();
        if (answer.Complete())
            finish();
    });
    QObject::connect(&socket, &QSslSocket::disconnected, &loop, finish);
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        // A server that closes the connection after its answer ends it normally.
        if (error == QAbstractSocket::RemoteHostClosedError && answer.HeaderEnd >= 0)
            return;
        // The first message is kept: the certificate error set by the sslErrors handler says more
        // than the socket error that may follow it.
        if (response.Error.isEmpty())
            response.Error = socket.errorString();
        finish();
    });
    QObject::connect(&socket, &QSslSocket::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        // Never ignored: a certificate the chain or the host name does not bear out ends it.
        response.Error = errors.isEmpty() ? QStringLiteral("TLS error") : errors.first().errorString();
        finish();
    });
    // Started before connecting, so that name lookup, connection and handshake fall under the
    // limit too.
    timer.start(options.TimeoutMs);
    if (tls)
        socket.connectToHostEncrypted(host, quint16(port));
    else
        socket.connectToHost(host, quint16(port));
    // A connection may fail inside the connect call. quit() has no effect on a loop that is not
    // running yet, so exec() would then wait for signals that had already come.
    if (!done)
        loop.exec();
    timer.stop();
    // abort() can emit disconnected; the handlers are cut off first so that they no longer touch
    // the result.
    QObject::disconnect(&socket, nullptr, &loop, nullptr);
    socket.abort();
    // An error that comes after the whole answer is in does not spoil it; Error is cleared further
    // down.
    if (!response.Error.isEmpty() && !(answer.Complete()))
        return response;
    answer.ParseHeaders();
    if (answer.HeaderEnd < 0) {
        if (response.Error.isEmpty())
            response.Error = QStringLiteral("The connection closed without an answer");
        return response;
    }
    const QByteArray head = answer.Raw.left(answer.HeaderEnd);
    const QList<QByteArray> status = head.left(int(head.indexOf("\r\n"))).split(' ');
    bool ok = false;
    // "HTTP/1.1 200 OK" splits into three parts and gives 200. A line with fewer parts yields an
    // empty value, which fails the conversion.
    response.StatusCode = status.value(1).toInt(&ok);
    if (!status.value(0).startsWith("HTTP/") || !ok) {
        response.Error = QStringLiteral("The answer is no HTTP answer");
        response.StatusCode = 0;
        return response;
    }
    response.StatusLine = QString::fromLatin1(head.left(int(head.indexOf("\r\n"))));
    // mid(1) leaves out the status line; trimmed() takes off the '\r' that splitting at '\n'
    // leaves behind.
    for (const QByteArray& line : head.split('\n').mid(1)) {
        const int colon = int(line.indexOf(':'));
        if (colon > 0)
            response.Headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    QByteArray payload = answer.Raw.mid(answer.HeaderEnd);
    if (answer.Length >= 0 && !answer.Chunked) {
        // From here on a failure leaves StatusCode and Headers filled while Completed stays false,
        // so a caller must go by Completed.
        if (payload.size() < answer.Length) {
            response.Error = QStringLiteral("The answer was cut short");
            return response;
        }
        // Bytes beyond the stated length are no part of the body.
        payload.truncate(int(answer.Length));
    }
    if (answer.Chunked) {
        QByteArray whole;
        if (!HttpClientDetail::Unchunk(payload, whole)) {
            response.Error = QStringLiteral("The answer's body is broken");
            return response;
        }
        payload = whole;
    }
    // Measured on the body as the caller gets it, with headers and chunk sizes already taken off.
    if (payload.size() > options.MaxAnswerBytes) {
        response.TooLarge = true;
        response.Error = QStringLiteral("The answer is larger than %1 bytes").arg(options.MaxAnswerBytes);
        return response;
    }
    response.Error.clear();
    response.Completed = true;
    response.Body = payload;
    return response;
}
