#pragma once
// A stand-in for the online tax service, started by a test on 127.0.0.1 on a free port and
// stopped with it (no test reaches the internet). It answers the invoice upload
// (POST /marketplace/v1/invoices?api_key=..&user_id=..) as the test scripts it, one answer per
// request: accepted, rejected with a code and a message, plain text, an empty body, JSON without
// "code", no answer at all, or a closed connection; and it serves the registration page
// (GET /marketplace/register/<key>?ne=..&np=..&el=..&callback=..) that sends the browser on to
// the callback address followed by "/?user_id=..". Every request is recorded with its decoded
// query. With a certificate and key it speaks TLS instead.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

struct TStandInReply {
    enum class Kind { Answer, NoAnswer, Close };
    Kind What = Kind::Answer;
    int Status = 200;
    QByteArray ContentType = "application/json";
    QByteArray Body;

    static TStandInReply Accept() { return {Kind::Answer, 200, "application/json", "{\"code\":200}"}; }
    static TStandInReply Reject(int code, const QString& message);
    static TStandInReply Text(const QByteArray& body) { return {Kind::Answer, 200, "text/plain", body}; }
    static TStandInReply Json(const QByteArray& body) { return {Kind::Answer, 200, "application/json", body}; }
    static TStandInReply Empty() { return {Kind::Answer, 200, "application/json", QByteArray()}; }
    static TStandInReply NoAnswer() { return {Kind::NoAnswer, 0, {}, {}}; }
    static TStandInReply Closed() { return {Kind::Close, 0, {}, {}}; }
};

struct TStandInRequest {
    QByteArray Method;
    QString Path;                   // decoded
    QByteArray RawQuery;            // as sent
    QMap<QString, QString> Query;   // decoded values by name
    QMap<QByteArray, QByteArray> Headers;  // names in lower case
    QByteArray Body;
};

class TOnlinePajakStandIn : public QObject {
public:
    // Plain HTTP.
    TOnlinePajakStandIn();
    // TLS with the certificate and key given.
    TOnlinePajakStandIn(const QSslCertificate& certificate, const QSslKey& key);
    ~TOnlinePajakStandIn() override;

    quint16 Port() const;
    // http://127.0.0.1:port, or https://host:port for TLS.
    QString BaseAddress(const QString& host = QStringLiteral("127.0.0.1")) const;

    // The answers to the uploads in turn; once used up, every upload is accepted.
    QList<TStandInReply> Script;
    // When set, decides the answer of each upload instead of Script.
    std::function<TStandInReply(const TStandInRequest&)> OnUpload;
    // The user ID the registration page hands back, and the query name it uses.
    QString RegistrationUserId = QStringLiteral("OP-USER-7");
    QString RegistrationIdName = QStringLiteral("user_id");

    QList<TStandInRequest> Uploads;
    QList<TStandInRequest> Registrations;
    QList<TStandInRequest> Others;

private:
    void Accept(QTcpSocket* socket);
    void Serve(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const TStandInReply& reply);

    std::unique_ptr<QTcpServer> FServer;
    QMap<QTcpSocket*, QByteArray> FBuffers;
};

// A certificate and key made by openssl for the host names given (the first is the subject), in
// the folder; false when openssl failed.
bool MakeTestCertificate(const QString& folder, const QStringList& hostNames, QSslCertificate& certificate, QSslKey& key);

} // namespace testsupport
