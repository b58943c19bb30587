#pragma once
// A small HTTP client over Qt Network: one request at a time, waited for in a local event loop
// with a time limit. Addresses must be HTTPS; plain HTTP is accepted only for the loopback
// host (a server on this machine), so that nothing secret travels in the clear. Redirects are
// followed only within the same scheme, host and port, so a body is never re-sent elsewhere.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>

struct THttpResponse {
    bool Completed = false;      // an answer arrived (any status)
    int StatusCode = 0;
    QString StatusLine;          // "HTTP/1.1 200 OK"
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    QString Error;               // why no answer came (never holds what was sent)
};

// True for https, and for http to 127.0.0.1, ::1 or localhost.
bool IsSecureOrLoopback(const QUrl& url);

// Sends body by POST with the given content type. An address that is neither HTTPS nor
// loopback is not contacted (Error says so).
THttpResponse HttpPost(const QUrl& url, const QByteArray& body, const QByteArray& contentType, int timeoutMs = 30000);

// A request of its own for each call, as HTTP/1.0 over a connection opened for it and closed
// after it: nothing is sent twice, whatever happens to the connection. The caller's event loop
// runs while it waits (windows stay responsive); the time limit starts again whenever data
// moves. TLS checks the certificate chain and the host name as the library does, with the extra
// authorities trusted beside the system's.
struct THttpOneShotOptions {
    int TimeoutMs = 30000;
    QList<QSslCertificate> ExtraCaCertificates;
    qint64 MaxAnswerBytes = 1 << 20;   // an answer beyond it is not read on
};
struct THttpOneShotResponse : THttpResponse {
    bool TimedOut = false;
    bool TooLarge = false;
};
THttpOneShotResponse HttpPostOnce(const QUrl& url, const QByteArray& body, const QByteArray& contentType,
                                  const THttpOneShotOptions& options);
