/*
 * Sends invoices to the online tax service, one HTTP POST for each, and counts what the service
 * accepts and rejects. UploadInvoices drives the run: it offers an invoice to OnClaim, posts its
 * JSON body through Post and hands the answer to Judge. A rejection with a code goes into the
 * failure list and the run continues, while a transport failure or an answer that cannot be judged
 * ends the run with an exception. The counters feed GetProgressPercent, and OnProgress tells the
 * caller when they have changed. In test mode the traffic is collected with the secrets masked and
 * written to a log file when the run ends.
 */
#include "tax/OnlinePajakSvrConn.h"

#include "core/UtilitySettings.h"
#include "net/HttpClient.h"
#include "os/OwnerOnlyFile.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "tax/InvoiceListOP.h"
#include "tax/TaxText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QUrlQuery>

#include <algorithm>

// ---- settings

QString OnlinePajakSettingsKey()
{
    return QString::fromLatin1(KestrovaRegistryKey) + QStringLiteral("\\OnlinePajak");
}

// TestMode is read first because it chooses the names of the next three values: "TestApiAddress"
// in test mode, "ApiAddress" otherwise, and likewise for the registration address and the key. The
// web pages and the timeout are shared by both modes. Missing texts come back empty, which leaves
// it to IsSetUp to refuse an upload.
TOnlinePajakSettings TOnlinePajakSettings::Read()
{
    TOnlinePajakSettings s;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey), TRootKey::HKEY_LOCAL_MACHINE);
    const QString section = QStringLiteral("OnlinePajak");
    s.TestMode = reg.ReadBool(section, QStringLiteral("TestMode"), false);
    const QString prefix = s.TestMode ? QStringLiteral("Test") : QString();
    s.ApiAddress = reg.ReadString(section, prefix + QStringLiteral("ApiAddress"), QString()).trimmed();
    s.RegisterAddress = reg.ReadString(section, prefix + QStringLiteral("RegisterAddress"), QString()).trimmed();
    s.ApiKey = reg.ReadString(section, prefix + QStringLiteral("ApiKey"), QString()).trimmed();
    s.HomePage = reg.ReadString(section, QStringLiteral("HomePage"), QString()).trimmed();
    s.WebApplication = reg.ReadString(section, QStringLiteral("WebApplication"), QString()).trimmed();
    s.IntegrationGuide = reg.ReadString(section, QStringLiteral("IntegrationGuide"), QString()).trimmed();
    s.TermsPage = reg.ReadString(section, QStringLiteral("TermsPage"), QString()).trimmed();
    const int timeout = reg.ReadInteger(section, QStringLiteral("TimeoutMs"), 90000);
    // A stored timeout of zero or less falls back to 90 seconds.
    s.TimeoutMs = timeout > 0 ? timeout : 90000;
    return s;
}

// ---- the connection

TOnlinePajakSvrConn::TOnlinePajakSvrConn() : TOnlinePajakSvrConn(TOnlinePajakSettings::Read()) {}

TOnlinePajakSvrConn::TOnlinePajakSvrConn(const TOnlinePajakSettings& settings)
    : FSettings(settings)
{
}

TOnlinePajakSvrConn::~TOnlinePajakSvrConn() = default;

// An invoice counts two steps, one when it is started and one when it is judged, accepted or
// rejected alike. With 4 invoices TotalSteps is 8: the first one started gives 1 * 100 / 8 = 12,
// and judged it gives 25. An invoice taken by another upload lowers the total by 2 instead of
// counting as done.
int TOnlinePajakSvrConn::GetProgressPercent() const
{
    const int a = StartedCount + SuccessCount + FailCount;
    if (a == 0)
        return 0;
    if (TotalSteps == 0)
        return 100;
    return a * 100 / TotalSteps;
}

bool TOnlinePajakSvrConn::GetFailures(QStringList& lines) const
{
    lines = FFailureList;
    return true;
}

namespace OnlinePajakDetail {

constexpr qint64 MaxAnswerBytes = 1 << 20;

// The paths appended to the result begin with a slash, so trailing ones are dropped here, however
// many were typed: "host/api//" becomes "host/api".
QString Base(const QString& address)
{
    QString b = address.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b;
}

// A query value as it must travel: every character outside the unreserved ones percent-encoded
// (so "&", "#", "+", "=" and blanks inside a value stay inside it).
QString Encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// A reply as an error text: at most a few hundred characters, control characters shown as blanks.
QString Shown(const QByteArray& reply)
{
    QString text = QString::fromUtf8(reply.left(600));
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char('\t'))
            c = QLatin1Char(' ');
    if (reply.size() > 600)
        text += QStringLiteral("...");
    return text;
}

QByteArray CompactAscii(const QJsonValue& v)
{
    // Compact JSON of one value with characters outside ASCII escaped.
    QByteArray raw;
    if (v.isObject())
        raw = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    else if (v.isArray())
        raw = QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    else {
        QJsonArray wrap;
        wrap.append(v);
        raw = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
        raw = raw.mid(1, raw.size() - 2);
    }
    const QString text = QString::fromUtf8(raw);
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() > 0x7E)
            out += QStringLiteral("\\u%1").arg(unsigned(c.unicode()), 4, 16, QLatin1Char('0')).toLatin1();
        else
            out += char(c.unicode());
    }
    return out;
}

// A member read as a truth value: absent, null, false, zero and empty are false.
bool Truthy(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool();
    case QJsonValue::Double: return v.toDouble() != 0;
    case QJsonValue::String: return !v.toString().isEmpty();
    case QJsonValue::Array: return true;
    case QJsonValue::Object: return true;
    default: return false;
    }
}

// A member read as an integer; -1 when it is none (so never 200).
qint64 AsInteger(const QJsonValue& v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // A number with a fraction is no code: 200.5 gives -1, while 200.0 gives 200.
        return d == double(qint64(d)) ? qint64(d) : -1;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n : -1;
    }
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return -1;
}

} // namespace OnlinePajakDetail

// StrictMode makes a malformed base address an invalid URL rather than a silently corrected one;
// Post then refuses it before anything is sent.
QUrl TOnlinePajakSvrConn::UploadAddress(const QString& userId) const
{
    return QUrl(OnlinePajakDetail::Base(FSettings.ApiAddress) + QStringLiteral("/marketplace/v1/invoices?api_key=") +
                    OnlinePajakDetail::Encoded(FSettings.ApiKey) + QStringLiteral("&user_id=") +
                    OnlinePajakDetail::Encoded(userId),
                QUrl::StrictMode);
}

// The key is a path segment here, not a query value, so a slash inside it must be encoded too. The
// callback is encoded whole, otherwise its own "?" and "&" would be read as part of this query.
QUrl TOnlinePajakSvrConn::RegistrationAddress(const QString& companyName, const QString& npwp, const QString& email,
                                              const QString& callback) const
{
    using OnlinePajakDetail::Encoded;
    return QUrl(OnlinePajakDetail::Base(FSettings.RegisterAddress) + QStringLiteral("/marketplace/register/") +
                    Encoded(FSettings.ApiKey) + QStringLiteral("?ne=") + Encoded(companyName) + QStringLiteral("&np=") +
                    Encoded(npwp) + QStringLiteral("&el=") + Encoded(email) + QStringLiteral("&callback=") +
                    Encoded(callback),
                QUrl::StrictMode);
}

QString TOnlinePajakSvrConn::LogFileName()
{
    return GetUserDataFolder() + QStringLiteral("online-pajak-upload-log.txt");
}

QString TOnlinePajakSvrConn::Masked(QString text) const
{
    // A service may repeat what it was sent, the query among it: neither secret is shown or
    // logged, as typed or percent-encoded. Values too short to be told from other text are left.
    for (const QString& secret : {FSettings.ApiKey, FUserId}) {
        // This also covers an empty value, such as the user ID before an upload has set it.
        if (secret.size() < 6)
            continue;
        text.replace(secret, QStringLiteral("********"));
        text.replace(OnlinePajakDetail::Encoded(secret), QStringLiteral("********"));
    }
    return text;
}

// Masked on entry, so LogLines never holds the secrets as plain text once FUserId is set;
// UploadInvoices therefore sets it before the first line is logged.
void TOnlinePajakSvrConn::Log(const QString& text)
{
    if (!FSettings.TestMode)
        return;
    const TFormatSettings& fs = FormatSettings();
    LogLines << FormatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, Now()) + QStringLiteral(": ") +
                    Masked(text);
}

void TOnlinePajakSvrConn::SaveLog()
{
    if (!FSettings.TestMode)
        return;
    // Replaced whole: written owner-only under a name of its own, then put in place.
    const QString name = LogFileName();
    const QString temporary = name + QStringLiteral(".new");
    QFile::remove(temporary);
    // One line end throughout, also inside the indented forms.
    QString text = LogLines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Existing CRLF pairs are reduced to LF first; without this the next replacement would turn
    // them into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (!WriteNewOwnerOnlyFile(temporary, text.toUtf8()))
        return;
    // QFile::rename does not overwrite an existing file, so the old log has to go first. It is
    // still in place if writing the new one failed above.
    QFile::remove(name);
    if (!QFile::rename(temporary, name))
        QFile::remove(temporary);
}

QByteArray TOnlinePajakSvrConn::Post(const QUrl& url, const QByteArray& body)
{
    // The address in the message is stripped of its query, which carries the API key and the user
    // ID.
    if (!url.isValid() || !IsSecureOrLoopback(url))
        throw Exception(Format(TaxText::OP_NOT_SECURE.Text(), {url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)}));
    // One connection for each invoice, closed after its answer: an invoice is never sent twice
    // behind the program's back, whatever becomes of the connection.
    THttpOneShotOptions options;
    options.TimeoutMs = FSettings.TimeoutMs;
    options.ExtraCaCertificates = ExtraCaCertificates;
    options.MaxAnswerBytes = OnlinePajakDetail::MaxAnswerBytes;
    const THttpOneShotResponse reply = HttpPostOnce(url, body, QByteArrayLiteral("application/json"), options);
    // The timeout is shown in whole seconds, rounded up: 1500 ms reads as 2.
    if (reply.TimedOut)
        throw Exception(Format(TaxText::OP_TIMEOUT.Text(), {(FSettings.TimeoutMs + 999) / 1000}));
    if (reply.TooLarge)
        throw Exception(Format(TaxText::OP_UNREADABLE.Text(), {QStringLiteral("> 1 MB")}));
    if (!reply.Completed)
        throw Exception(Format(TaxText::OP_CONNECTION_FAILED.Text(), {reply.Error}));
    // Redirects fall under this as well. A 2xx status only means the answer can be read; whether
    // the invoice was accepted is decided by the code inside it.
    if (reply.StatusCode < 200 || reply.StatusCode > 299)
        throw Exception(Format(TaxText::OP_HTTP_STATUS.Text(), {reply.StatusCode}));
    return reply.Body;
}

// Three outcomes: code 200 counts as accepted, another usable code as rejected with a line for the
// user, and anything else throws, which stops the upload with this invoice counted in neither.
void TOnlinePajakSvrConn::Judge(const TInvoiceOP& invoice, const QByteArray& reply)
{
    const QByteArray text = reply.trimmed();
    if (text.isEmpty())
        throw Exception(TaxText::OP_EMPTY_REPLY.Text());
    const bool shaped = (text.startsWith('{') && text.endsWith('}')) || (text.startsWith('[') && text.endsWith(']'));
    // Masked before it is shortened, because a secret cut in two at the limit would no longer be
    // recognised.
    if (!shaped)
        throw Exception(OnlinePajakDetail::Shown(Masked(QString::fromUtf8(text)).toUtf8()));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (doc.isNull())
        throw Exception(Format(TaxText::OP_UNREADABLE.Text(), {error.errorString()}));
    const QJsonObject object = doc.isObject() ? doc.object() : QJsonObject();
    const QJsonValue code = object.value(QStringLiteral("code"));
    // Without a usable code there is no verdict on the invoice, so the values of the whole answer
    // become the error message.
    if (!doc.isObject() || !OnlinePajakDetail::Truthy(code)) {
        Log(QStringLiteral("Fatal Error Json Resp : ") + QString::fromUtf8(text));
        QString message = TaxText::OP_UPLOAD_PROBLEM.Text();
        if (doc.isObject()) {
            for (auto it = object.begin(); it != object.end(); ++it)
                message += QString::fromLatin1(OnlinePajakDetail::CompactAscii(it.value())) + QStringLiteral("\r\n");
        } else {
            for (const QJsonValue& v : doc.array())
                message += QString::fromLatin1(OnlinePajakDetail::CompactAscii(v)) + QStringLiteral("\r\n");
        }
        throw Exception(Masked(message));
    }
    // The text "200" is accepted like the number.
    if (OnlinePajakDetail::AsInteger(code) == 200) {
        ++SuccessCount;
        // Called straight after the acceptance, before the next invoice is touched, so that a
        // later failure cannot lose the record of this one.
        if (OnAccepted)
            OnAccepted(invoice);
        return;
    }
    const QJsonValue reason = object.value(QStringLiteral("message"));
    const QString why = reason.isString() ? reason.toString()
                        : reason.isUndefined() || reason.isNull() ? QString()
                                                                  : QString::fromLatin1(OnlinePajakDetail::CompactAscii(reason));
    const QString line = Format(TaxText::OP_FAIL_LINE.Text(),
                                {invoice.IsSales() ? TaxText::OP_SALES.Text() : TaxText::OP_PURCHASE.Text(),
                                 invoice.invoiceNumber, Masked(why)});
    // Inserting at the upper bound keeps the list sorted, and equal lines stay in order of
    // arrival.
    FFailureList.insert(std::upper_bound(FFailureList.begin(), FFailureList.end(), line), line);
    ++FailCount;
}

// Returns true when the list was worked through, even with rejected or taken invoices, and false
// when it was cancelled. TotalSteps stays above zero once an invoice has been sent, so the same
// object refuses a second run and the counts remain those of one upload.
bool TOnlinePajakSvrConn::UploadInvoices(TInvoiceListOP& invoices, const QString& userId)
{
    if (TotalSteps > 0 || FUploading)
        throw Exception(TaxText::OP_ALREADY_RUNNING.Text());
    if (!FSettings.IsSetUp())
        throw Exception(TaxText::OP_NOT_SET_UP.Text());
    FUploading = true;
    // Runs on return, cancellation and exception alike, so the log is also written for an upload
    // that broke off.
    struct TEnd {
        TOnlinePajakSvrConn& C;
        ~TEnd()
        {
            C.FUploading = false;
            C.SaveLog();
        }
    } end{*this};
    FUserId = userId;
    const QUrl url = UploadAddress(userId);
    TotalSteps = 2 * invoices.Count();
    bool complete = true;
    for (int i = 0; i < invoices.Count(); ++i) {
        // Looked at only between invoices: one already being sent is always answered and judged
        // first.
        if (FCancelRequested) {
            complete = false;
            break;
        }
        const TInvoiceOP& invoice = *invoices.Items(i);
        // The claim comes before anything is counted or sent. For a refused one both of its steps
        // leave the total: with 4 invoices 8 becomes 6, and the other three can still reach 100
        // percent.
        if (OnClaim && !OnClaim(invoice)) {
            ++TakenCount;
            TotalSteps -= 2;
            if (OnProgress)
                OnProgress();
            continue;
        }
        ++StartedCount;
        if (OnProgress)
            OnProgress();
        const QByteArray body = invoice.Body();
        Log(QStringLiteral("data => ") + QString::fromUtf8(body));
        Log(QString::fromLatin1(invoice.ToJSON(true, TJsonText::Style::IndentedAscii)));
        const QByteArray reply = Post(url, body);
        Log(QStringLiteral("Resp : ") + QString::fromUtf8(reply));
        Judge(invoice, reply);
        if (OnProgress)
            OnProgress();
    }
    // FinishTime is left alone after a cancellation or an exception.
    if (complete)
        FinishTime = Now();
    return complete;
}
