#pragma once
// The client of the online tax service: the tax invoices of one VAT return posted one request
// per invoice, each reply judged (accepted, rejected with the service's reason, or no service
// answer at all, which stops the upload), the counts and the failure lines kept for the wizard,
// progress reported after every step, and in test mode a log of every exchange.
//
// The service's addresses, keys, test-mode switch, time-out and web links are settings of the
// installation (the machine root of the settings store, section OnlinePajak); a new
// installation has none, and then nothing is sent. Plain HTTP is used only towards this
// machine; the API key and the user ID travel percent-encoded in the query and are never
// written to the log or shown. Each invoice goes as one HTTP/1.0 request over a connection of
// its own, so nothing is sent twice behind the program's back. The requests run inside the
// caller's event loop, so the window that started the upload stays responsive, and Cancel stops
// after the invoice being sent.

#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtNetwork/QSslCertificate>
#include <functional>
#include <memory>

class TInvoiceListOP;
class TInvoiceOP;

// The service's settings, of the set the test-mode switch selects.
struct TOnlinePajakSettings {
    bool TestMode = false;
    QString ApiAddress;        // the base of the upload address
    QString RegisterAddress;   // the base of the registration page
    QString ApiKey;            // never logged or shown
    QString HomePage, WebApplication, IntegrationGuide, TermsPage;
    int TimeoutMs = 90000;     // to connect, and again for the answer

    // The settings of the installation.
    static TOnlinePajakSettings Read();
    // Whether uploads and registration can run: both addresses and the key are set.
    bool IsSetUp() const { return !ApiAddress.trimmed().isEmpty() && !RegisterAddress.trimmed().isEmpty() && !ApiKey.isEmpty(); }
};

// Where the settings live: Software\NVR\KestrovaVer5\OnlinePajak of the machine root.
QString OnlinePajakSettingsKey();

class TOnlinePajakSvrConn {
public:
    TOnlinePajakSvrConn();
    explicit TOnlinePajakSvrConn(const TOnlinePajakSettings& settings);
    ~TOnlinePajakSvrConn();
    TOnlinePajakSvrConn(const TOnlinePajakSvrConn&) = delete;
    TOnlinePajakSvrConn& operator=(const TOnlinePajakSvrConn&) = delete;

    const TOnlinePajakSettings& Settings() const { return FSettings; }
    bool TestMode() const { return FSettings.TestMode; }

    // Posts every invoice of the list. True when every invoice has been sent and answered;
    // false when Cancel stopped it after an invoice. Every failure that stops the upload is
    // raised with its message; the counts stay as they were then. A connection uploads once.
    bool UploadInvoices(TInvoiceListOP& invoices, const QString& userId);
    bool IsFinished() const { return FinishTime.Value() > 0; }
    int GetProgressPercent() const;
    bool GetFailures(QStringList& lines) const;
    // Asks a running upload to stop once the invoice being sent has been answered.
    void Cancel() { FCancelRequested = true; }
    bool CancelRequested() const { return FCancelRequested; }
    bool Uploading() const { return FUploading; }

    // The upload address with both query values percent-encoded.
    QUrl UploadAddress(const QString& userId) const;
    // The registration page of the service for the company, with the callback address.
    QUrl RegistrationAddress(const QString& companyName, const QString& npwp, const QString& email,
                             const QString& callback) const;
    // The callback address the registration page sends the browser on to.
    static QString CallbackAddress() { return QStringLiteral("http://localhost"); }
    // The test-mode log: the user's data folder + "online-pajak-upload-log.txt".
    static QString LogFileName();

    // Certificates trusted for this connection beside the system's (a private authority).
    QList<QSslCertificate> ExtraCaCertificates;
    // After every step of the upload (a request started, a reply counted).
    std::function<void()> OnProgress;
    // After the service accepted an invoice (before the next one is sent).
    std::function<void(const TInvoiceOP& invoice)> OnAccepted;
    // Before an invoice is sent: false when it must not be (another user is sending it at the
    // same time or has had it accepted meanwhile); it is then passed over and counted in
    // TakenCount, and its two steps leave TotalSteps.
    std::function<bool(const TInvoiceOP& invoice)> OnClaim;

    TDateTime FinishTime;
    int TotalSteps = 0;
    int StartedCount = 0;
    int SuccessCount = 0;
    int FailCount = 0;
    int TakenCount = 0;
    QStringList LogLines;

private:
    QByteArray Post(const QUrl& url, const QByteArray& body);
    void Judge(const TInvoiceOP& invoice, const QByteArray& reply);
    void Log(const QString& text);
    // A text from the service with the key and the user ID it may repeat blanked out.
    QString Masked(QString text) const;
    void SaveLog();

    TOnlinePajakSettings FSettings;
    QStringList FFailureList;   // kept sorted, duplicates allowed
    bool FCancelRequested = false;
    bool FUploading = false;
    QString FUserId;   // of the running upload
};
