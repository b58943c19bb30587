#include "net/HttpClient.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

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
    QObject::connect(&timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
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
