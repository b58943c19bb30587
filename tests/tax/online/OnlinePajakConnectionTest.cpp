// The online tax connection against the stand-in service on this machine: accepted and rejected
// invoices counted with their failure lines, every kind of broken or hostile answer stopping the
// upload with its message and nothing counted as accepted, the second upload refused, Cancel
// after an invoice, the settings of a new installation sending nothing, plain HTTP refused for
// another host, the test-mode log (owner-only, one entry per invoice, no key), and TLS with the
// test's own certificate.

#include "support/OnlinePajakStandIn.h"
#include "support/QStringPrint.h"

#include "core/UtilitySettings.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "tax/InvoiceListOP.h"
#include "tax/OnlinePajakSvrConn.h"
#include "tax/TaxText.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <gtest/gtest.h>

namespace onlinepajak {

using testsupport::TOnlinePajakStandIn;
using testsupport::TStandInReply;

// A key that would break a pasted query.
const QString Key = QStringLiteral("K3y&user_id=evil#frag ment+40chars");

TOnlinePajakSettings SettingsFor(const TOnlinePajakStandIn& service, bool testMode = false, int timeoutMs = 2000)
{
    TOnlinePajakSettings s;
    s.TestMode = testMode;
    s.ApiAddress = service.BaseAddress();
    s.RegisterAddress = service.BaseAddress();
    s.ApiKey = Key;
    s.TimeoutMs = timeoutMs;
    return s;
}

// Sales invoices SI-1 .. SI-n and a purchase invoice PI-1, each with one line.
void Fill(TInvoiceListOP& list, int sales, bool purchase = false)
{
    // The purchase invoice, if asked for, comes last. Fill(list, 3, true) runs i from 0 to 3 and
    // gives SI-1, SI-2, SI-3 and PI-1. Without it i never reaches sales, so p stays false.
    for (int i = 0; i < sales + (purchase ? 1 : 0); ++i) {
        TInvoiceOP& r = *list.AddInvoice();
        const bool p = i >= sales;
        r.invoiceType = p ? QStringLiteral("B") : QStringLiteral("A");
        r.invoiceNumber = p ? QStringLiteral("PI-1") : QStringLiteral("SI-%1").arg(i + 1);
        r.InvoiceId = 100 + i;
        // The day is 4 + i, so the dates stay inside March for up to 28 invoices.
        r.invoiceDate = EncodeDate(2026, 3, 4 + i);
        // The non-ASCII letter makes the vendor comparison in the upload test check the text
        // encoding of the request body as well.
        r.vendor = QStringLiteral("Toko \u00c9 %1").arg(i);
        r.tax1Rate = Currency::FromString(QStringLiteral("10"));
        // The tax is set by hand to agree with the line below: 10 percent of 1 x 1000 is 100.
        // Change the price or the rate and this amount has to follow.
        r.tax1Amount = r.roundedTax1Amount = Currency::FromString(QStringLiteral("100"));
        TInvoiceItemOP* line = r.invoiceItems.AddItem();
        line->description = QStringLiteral("Barang");
        line->invoiceQuantity = line->invoiceUnitRatio = Currency::FromString(QStringLiteral("1"));
        line->invoiceUnitPrice = Currency::FromString(QStringLiteral("1000"));
        // Called last because the line's quantity, unit ratio and price have to be in place before
        // its values are computed.
        r.ComputeLineValues(0, false, false);
    }
}

// What an upload raised ("<no error>" when it returned).
QString Upload(TOnlinePajakSvrConn& c, TInvoiceListOP& list, const QString& user = QStringLiteral("U-1"))
{
    // Returning the text instead of letting the exception through lets a test compare the message
    // and then go on to check the counters. The marker differs from an empty string, so an
    // exception with an empty message is not mistaken for success.
    try {
        c.UploadInvoices(list, user);
        return QStringLiteral("<no error>");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

// The log has one fixed name shared by the tests, so it is removed on both sides of each one.
// Otherwise an entry left by an earlier test would upset the counts, or the check that no log
// exists without test mode.
class OnlinePajakConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(TOnlinePajakSvrConn::LogFileName()); }
    void TearDown() override { QFile::remove(TOnlinePajakSvrConn::LogFileName()); }
};

TEST_F(OnlinePajakConnectionTest, AcceptedAndRejectedInvoicesAreCountedAndEveryRequestCarriesItsInvoice)
{
    TOnlinePajakStandIn service;
    // The answers are used in order, one per invoice: accepted, rejected, accepted, rejected. The
    // third gives its code as the string "200" and still has to count as accepted.
    service.Script = {TStandInReply::Accept(), TStandInReply::Reject(201, QStringLiteral("X")),
                      TStandInReply::Json("{\"code\":\"200\"}"), TStandInReply::Reject(400, QStringLiteral("NPWP salah"))};
    TOnlinePajakSvrConn c(SettingsFor(service));
    EXPECT_EQ(c.GetProgressPercent(), 0);
    TInvoiceListOP list;
    Fill(list, 3, true);
    std::vector<int> seen;
    // The callbacks capture locals by reference, so they are valid only while this test function
    // runs, which covers the whole upload.
    c.OnProgress = [&] { seen.push_back(c.GetProgressPercent()); };
    QStringList accepted;
    c.OnAccepted = [&](const TInvoiceOP& i) { accepted << i.invoiceNumber; };
    EXPECT_EQ(Upload(c, list, QStringLiteral("user &1")), QStringLiteral("<no error>"));
    EXPECT_EQ(c.SuccessCount, 2);
    EXPECT_EQ(c.FailCount, 2);
    // Two steps are counted per invoice, so four invoices make eight.
    EXPECT_EQ(c.TotalSteps, 8);
    EXPECT_TRUE(c.IsFinished());
    EXPECT_EQ(c.GetProgressPercent(), 100);
    // Percentages are cut, not rounded: step 1 of 8 is 12.5 and shows as 12, step 3 is 37.5 and
    // shows as 37.
    EXPECT_EQ(seen, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_EQ(accepted, (QStringList{QStringLiteral("SI-1"), QStringLiteral("SI-3")}));
    QStringList failures;
    EXPECT_TRUE(c.GetFailures(failures));
    // The lines are not in sending order: PI-1 was sent last but is listed first. Each line names
    // the kind of invoice, its number and the service's own message.
    EXPECT_EQ(failures, (QStringList{QStringLiteral("No Faktur Pembelian PI-1 : NPWP salah"),
                                     QStringLiteral("No Faktur Penjualan SI-2 : X")}));

    // This is an ASSERT because the loop below indexes Uploads up to 3 and would read past the end
    // of a shorter list.
    ASSERT_EQ(service.Uploads.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const testsupport::TStandInRequest& r = service.Uploads[i];
        EXPECT_EQ(r.Query.value(QStringLiteral("api_key")), Key) << "the key arrives whole";
        EXPECT_EQ(r.Query.value(QStringLiteral("user_id")), QStringLiteral("user &1"));
        // Exactly two parameters arrive. If the key went out unencoded, its & would start a second
        // user_id and its # would cut off the rest of the query.
        EXPECT_EQ(r.Query.size(), 2) << r.RawQuery.constData();
        EXPECT_EQ(r.Headers.value("content-type"), QByteArray("application/json"));
        // Comparing request i with list item i also checks that the invoices go out in list order.
        EXPECT_EQ(r.Body, list.Items(i)->Body());
        const QJsonObject o = QJsonDocument::fromJson(r.Body).object();
        EXPECT_EQ(o.value(QStringLiteral("invoiceNumber")).toString(), list.Items(i)->invoiceNumber);
        EXPECT_EQ(o.value(QStringLiteral("vendor")).toString(), list.Items(i)->vendor);
    }
    // A connection uploads once.
    EXPECT_EQ(Upload(c, list), TaxText::OP_ALREADY_RUNNING.Text());
    // Still four: the refused second upload sent nothing.
    EXPECT_EQ(service.Uploads.size(), 4);
}

TEST_F(OnlinePajakConnectionTest, AnEmptyListSendsNothingAndEnds)
{
    TOnlinePajakStandIn service;
    TOnlinePajakSvrConn c(SettingsFor(service));
    TInvoiceListOP list;
    EXPECT_EQ(Upload(c, list), QStringLiteral("<no error>"));
    EXPECT_EQ(c.TotalSteps, 0);
    EXPECT_TRUE(c.IsFinished());
    // With no steps there is nothing to divide by, so the percentage stays 0 although the upload
    // is finished. Code that waits for 100 would never see an empty upload end; IsFinished tells
    // it.
    EXPECT_EQ(c.GetProgressPercent(), 0);
    EXPECT_TRUE(service.Uploads.isEmpty());
}

// Every answer that is no service answer stops the upload at its invoice with its message:
// what went before stays counted, nothing after is sent, nothing is counted as accepted, the
// connection is spent.
TEST_F(OnlinePajakConnectionTest, BrokenAndHostileAnswersStopTheUploadWithTheirMessage)
{
    const QString problem = QStringLiteral("Terjadi permasalahan saat melakukan Upload:\r\n\r\n");
    const struct {
        const char* Name;
        TStandInReply Reply;
        // An empty text means the wording is not fixed, because it comes from the parser or the
        // network layer. The check then asks only for some non-empty error.
        QString Message;
    } cases[] = {
        {"plain text", TStandInReply::Text("OK"), QStringLiteral("OK")},
        {"empty body", TStandInReply::Empty(), TaxText::OP_EMPTY_REPLY.Text()},
        {"blanks only", TStandInReply::Text(" \r\n "), TaxText::OP_EMPTY_REPLY.Text()},
        {"empty object", TStandInReply::Json("{}"), problem},
        {"code 0", TStandInReply::Json("{\"code\": 0}"), problem + QStringLiteral("0\r\n")},
        {"code null", TStandInReply::Json("{\"code\":null,\"message\":\"\u00e9\"}"),
         problem + QStringLiteral("null\r\n\"\\u00e9\"\r\n")},
        {"no code", TStandInReply::Json("{\"status\":\"ok\",\"n\":[1,2]}"), problem + QStringLiteral("[1,2]\r\n\"ok\"\r\n")},
        {"an array", TStandInReply::Json("[{\"code\":200}]"), problem + QStringLiteral("{\"code\":200}\r\n")},
        {"not JSON inside braces", TStandInReply::Json("{code:200"), QString()},
        {"HTTP error", {TStandInReply::Kind::Answer, 500, "application/json", "{\"code\":200}"}, Format(TaxText::OP_HTTP_STATUS.Text(), {500})},
        {"redirect elsewhere", {TStandInReply::Kind::Answer, 302, "text/plain", ""}, Format(TaxText::OP_HTTP_STATUS.Text(), {302})},
        {"no answer", TStandInReply::NoAnswer(), Format(TaxText::OP_TIMEOUT.Text(), {1})},
        {"closed connection", TStandInReply::Closed(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOnlinePajakStandIn service;
        // The first invoice is accepted; every request after it gets the broken answer (the
        // client may try a request again on its own when the connection closed unanswered).
        service.OnUpload = [&](const testsupport::TStandInRequest&) {
            // The request being answered is already in Uploads when this runs, so a size of 1
            // means the first invoice.
            return service.Uploads.size() == 1 ? TStandInReply::Accept() : c.Reply;
        };
        // The short limit keeps the unanswered case quick. The message gives whole seconds, so 800
        // ms is expected to read as 1.
        TOnlinePajakSvrConn conn(SettingsFor(service, false, 800));
        TInvoiceListOP list;
        Fill(list, 3);
        const QString message = Upload(conn, list);
        if (c.Message.isEmpty()) {
            EXPECT_NE(message, QStringLiteral("<no error>"));
            EXPECT_FALSE(message.isEmpty());
        } else
            EXPECT_EQ(message, c.Message);
        EXPECT_EQ(conn.SuccessCount, 1);
        // A broken answer is not a rejection: the invoice counts as started, but neither as a
        // success nor as a failure.
        EXPECT_EQ(conn.FailCount, 0);
        EXPECT_EQ(conn.StartedCount, 2);
        EXPECT_FALSE(conn.IsFinished());
        // A set, because a repeated request for the same invoice is allowed. SI-1, SI-2, SI-2
        // passes, while a request for SI-3 does not.
        QSet<QString> sent;
        for (const testsupport::TStandInRequest& r : service.Uploads)
            sent.insert(QJsonDocument::fromJson(r.Body).object().value(QStringLiteral("invoiceNumber")).toString());
        EXPECT_EQ(sent, (QSet<QString>{QStringLiteral("SI-1"), QStringLiteral("SI-2")})) << "nothing is sent after the broken answer";
        EXPECT_EQ(Upload(conn, list), TaxText::OP_ALREADY_RUNNING.Text());
    }
}

TEST_F(OnlinePajakConnectionTest, AnAnswerBeyondAMegabyteIsNotReadOn)
{
    TOnlinePajakStandIn service;
    // The body is well-formed JSON with code 200 and 3,145,728 filler bytes, so its size is the
    // only reason to refuse it.
    service.Script = {TStandInReply::Json("{\"code\":200,\"x\":\"" + QByteArray(3 << 20, 'x') + "\"}")};
    // The longer limit leaves time to move the large body, so that the size check ends the upload
    // and not the timeout.
    TOnlinePajakSvrConn c(SettingsFor(service, false, 5000));
    TInvoiceListOP list;
    Fill(list, 2);
    EXPECT_EQ(Upload(c, list), Format(TaxText::OP_UNREADABLE.Text(), {QStringLiteral("> 1 MB")}));
    EXPECT_EQ(c.SuccessCount, 0);
    EXPECT_EQ(service.Uploads.size(), 1);
}

TEST_F(OnlinePajakConnectionTest, AHugeAnswerIsCutForTheMessage)
{
    TOnlinePajakStandIn service;
    // The two control bytes stand at the very end, far beyond the part that the message keeps.
    service.Script = {TStandInReply::Text(QByteArray(200000, 'A') + "\x01\x02")};
    TOnlinePajakSvrConn c(SettingsFor(service));
    TInvoiceListOP list;
    Fill(list, 1);
    const QString message = Upload(c, list);
    EXPECT_LE(message.size(), 610);
    EXPECT_TRUE(message.startsWith(QStringLiteral("AAAA")));
    EXPECT_EQ(c.SuccessCount, 0);
}

TEST_F(OnlinePajakConnectionTest, CancelStopsAfterTheInvoiceBeingSent)
{
    TOnlinePajakStandIn service;
    TOnlinePajakSvrConn c(SettingsFor(service));
    TInvoiceListOP list;
    Fill(list, 4);
    // Cancel is called from inside the callback, while the upload is still running. The invoice
    // just accepted stays counted, and SI-3 and SI-4 are never sent.
    c.OnAccepted = [&](const TInvoiceOP& i) {
        if (i.invoiceNumber == QLatin1String("SI-2"))
            c.Cancel();
    };
    // Called directly and not through Upload: a cancelled upload returns normally, so an exception
    // here would fail the test.
    c.UploadInvoices(list, QStringLiteral("U"));
    EXPECT_EQ(c.SuccessCount, 2);
    EXPECT_EQ(service.Uploads.size(), 2);
    EXPECT_FALSE(c.IsFinished());
    // Cancelling does not make the connection usable again; what is left needs a new one.
    EXPECT_EQ(Upload(c, list), TaxText::OP_ALREADY_RUNNING.Text());
}

TEST_F(OnlinePajakConnectionTest, ANewInstallationSendsNothingAndPlainHttpGoesOnlyToThisMachine)
{
    // The settings of a new installation: none.
    const TOnlinePajakSettings fresh = TOnlinePajakSettings::Read();
    // This relies on the environment of the test run holding no settings for this program, since
    // Read takes whatever is there.
    EXPECT_FALSE(fresh.IsSetUp());
    EXPECT_TRUE(fresh.ApiAddress.isEmpty());
    EXPECT_TRUE(fresh.ApiKey.isEmpty());
    EXPECT_FALSE(fresh.TestMode);
    EXPECT_EQ(fresh.TimeoutMs, 90000);
    TInvoiceListOP list;
    Fill(list, 1);
    {
        TOnlinePajakSvrConn c(fresh);
        EXPECT_EQ(Upload(c, list), TaxText::OP_NOT_SET_UP.Text());
        // The refusal comes before the first invoice is started, so the counter stays at 0.
        EXPECT_EQ(c.StartedCount, 0);
    }
    TOnlinePajakSettings remote;
    // The .invalid domain is reserved and never resolves, so no real host could be reached even if
    // the address check let the request through.
    remote.ApiAddress = remote.RegisterAddress = QStringLiteral("http://api.example.invalid");
    remote.ApiKey = QStringLiteral("secret-key");
    TOnlinePajakSvrConn c(remote);
    const QString message = Upload(c, list);
    // The message shows the full address of the request but without its query, which is where the
    // key travels.
    EXPECT_EQ(message, Format(TaxText::OP_NOT_SECURE.Text(), {QStringLiteral("http://api.example.invalid/marketplace/v1/invoices")}));
    EXPECT_FALSE(message.contains(QStringLiteral("secret-key")));
    EXPECT_EQ(c.SuccessCount, 0);
}

TEST_F(OnlinePajakConnectionTest, TheInstallationsSettingsAreRead)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_CONFIG_DIRS");
    // The variable holds for the whole process. It points the machine-wide settings at the
    // temporary folder and is put back right after the one call that reads them.
    qputenv("XDG_CONFIG_DIRS", dir.path().toUtf8());
    QDir().mkpath(dir.path() + QStringLiteral("/KESTROVA5"));
    {
        // The file lives only in this block, so it is flushed and closed before Read opens it.
        QFile f(RegistryFileName(TRootKey::HKEY_LOCAL_MACHINE));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Software\\NVR\\KestrovaVer5\\OnlinePajak]\n"
                "TestMode=1\nApiAddress=https://prod.example\nApiKey=PRODKEY\nTestApiAddress=http://127.0.0.1:9\n"
                "TestRegisterAddress=http://127.0.0.1:9\nTestApiKey=TESTKEY\nHomePage=https://home.example\n"
                "TimeoutMs=1500\n");
    }
    const TOnlinePajakSettings s = TOnlinePajakSettings::Read();
    qputenv("XDG_CONFIG_DIRS", old);
    EXPECT_TRUE(s.TestMode);
    // With TestMode=1 the Test... entries take the place of the production ones, for the address
    // and the key alike. HomePage has no test counterpart and is read as it is.
    EXPECT_EQ(s.ApiAddress, QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(s.ApiKey, QStringLiteral("TESTKEY"));
    EXPECT_EQ(s.HomePage, QStringLiteral("https://home.example"));
    EXPECT_EQ(s.TimeoutMs, 1500);
    EXPECT_TRUE(s.IsSetUp());
}

TEST_F(OnlinePajakConnectionTest, TheTestModeLogKeepsOneEntryPerInvoiceForItsOwnerWithoutTheKey)
{
    TOnlinePajakStandIn service;
    service.Script = {TStandInReply::Accept(), TStandInReply::Reject(300, QStringLiteral("dup")), TStandInReply::Accept()};
    TInvoiceListOP list;
    Fill(list, 3);
    {
        TOnlinePajakSvrConn off(SettingsFor(service, false));
        // The rejection in the middle raises nothing, so a direct call is enough. The same list
        // serves again below, because only the connection is used up by an upload.
        off.UploadInvoices(list, QStringLiteral("U"));
        EXPECT_TRUE(off.LogLines.isEmpty());
        EXPECT_FALSE(QFile::exists(TOnlinePajakSvrConn::LogFileName())) << "no log without test mode";
    }
    // The script is set afresh for the second upload. Its last answer stops that upload, which
    // shows that the log is written on this path too.
    service.Script = {TStandInReply::Accept(), TStandInReply::Reject(300, QStringLiteral("dup")), TStandInReply::Text("oops")};
    TOnlinePajakSvrConn c(SettingsFor(service, true));
    EXPECT_EQ(Upload(c, list, QStringLiteral("USER-SECRET")), QStringLiteral("oops"));
    const QString name = TOnlinePajakSvrConn::LogFileName();
    EXPECT_TRUE(name.startsWith(GetUserDataFolder()));
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the log is written also when the upload stops";
    // The mask picks the read and write bits of group and others, and the result has to be empty.
    // The owner's own bits are not compared.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    const QString text = QString::fromUtf8(f.readAll());
    // The invoice whose answer stopped the upload has its entry too, with both its data and its
    // response.
    EXPECT_EQ(text.count(QStringLiteral(": data => ")), 3);
    EXPECT_EQ(text.count(QStringLiteral(": Resp : ")), 3);
    // The full form of each invoice once: its number three times in all (data, full, reply lines
    // carry it twice).
    EXPECT_EQ(text.count(QStringLiteral("\"invoiceSubTotal\"")), 3);
    EXPECT_EQ(text.count(QStringLiteral("SI-1")), 2);
    EXPECT_FALSE(text.contains(Key));
    EXPECT_FALSE(text.contains(QStringLiteral("USER-SECRET")));
    // Even the parameter's name is absent, which rules out a logged query whose key is
    // percent-encoded and would slip past the plain comparison above.
    EXPECT_FALSE(text.contains(QStringLiteral("api_key")));
}

// It takes over the log cleanup of the base fixture; the separate name lets the TLS test be
// selected or left out on its own.
class OnlinePajakTlsTest : public OnlinePajakConnectionTest {};

TEST_F(OnlinePajakTlsTest, TheTestsCertificateIsTrustedAndOneForAnotherHostIsNot)
{
    QTemporaryDir good, other;
    QSslCertificate cert, otherCert;
    QSslKey key, otherKey;
    ASSERT_TRUE(testsupport::MakeTestCertificate(good.path(), {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}, cert, key));
    ASSERT_TRUE(testsupport::MakeTestCertificate(other.path(), {QStringLiteral("other.example")}, otherCert, otherKey));
    TInvoiceListOP list;
    Fill(list, 2);
    {
        TOnlinePajakStandIn service(cert, key);
        TOnlinePajakSettings s = SettingsFor(service, false, 5000);
        // Plain HTTP to this machine is allowed, so without this check the uploads below could
        // succeed and prove nothing about TLS.
        ASSERT_TRUE(s.ApiAddress.startsWith(QStringLiteral("https://")));
        TOnlinePajakSvrConn c(s);
        // Set before the upload starts, so that the first handshake already knows the certificate.
        c.ExtraCaCertificates = {cert};
        EXPECT_EQ(Upload(c, list), QStringLiteral("<no error>"));
        EXPECT_EQ(c.SuccessCount, 2);
        EXPECT_EQ(service.Uploads.size(), 2);
        // Not trusted without the test's certificate.
        TOnlinePajakSvrConn untrusted(s);
        EXPECT_NE(Upload(untrusted, list), QStringLiteral("<no error>"));
        EXPECT_EQ(untrusted.SuccessCount, 0);
    }
    {
        TOnlinePajakStandIn service(otherCert, otherKey);
        TOnlinePajakSvrConn c(SettingsFor(service, false, 5000));
        // The certificate is made known here, so the host name is what has to fail: it is issued
        // for other.example while the address names this machine.
        c.ExtraCaCertificates = {otherCert};
        const QString message = Upload(c, list);
        // Formatting with an empty detail gives the fixed start of the message. The detail after
        // it comes from the TLS layer and is not compared.
        EXPECT_TRUE(message.startsWith(Format(TaxText::OP_CONNECTION_FAILED.Text(), {QString()}))) << message.toStdString();
        EXPECT_EQ(c.SuccessCount, 0);
        EXPECT_TRUE(service.Uploads.isEmpty()) << "nothing reaches a server of another name";
    }
}

} // namespace onlinepajak

namespace onlinepajak {

// A server of this test that answers every request with the pieces given, each after its pause,
// then closes the connection unless told to keep it open.
class TPiecewiseServer {
public:
    // The pause counts from the piece before, not from the request, so pauses of 700, 700 and 700
    // ms put the last piece at about 2100 ms.
    struct TPiece {
        int PauseMs;
        QByteArray Bytes;
    };
    std::vector<TPiece> Pieces;
    bool KeepOpen = false;
    // Counts complete requests, headers and body, not connections, so a request sent twice would
    // show as 2.
    int Requests = 0;

    TPiecewiseServer()
    {
        // Port 0 lets the system choose a free port, which BaseAddress then reads back. No thread
        // is started: the server answers only while the event loop of the calling thread runs, as
        // it does when an upload waits.
        FServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] {
            while (QTcpSocket* s = FServer.nextPendingConnection()) {
                // One buffer per connection, since a request may arrive over several readyRead
                // signals. It is freed when the connection ends.
                auto* buffer = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                    *buffer += s->readAll();
                    const int end = int(buffer->indexOf("\r\n\r\n"));
                    if (end < 0)
                        return;
                    const int at = int(buffer->toLower().indexOf("content-length:"));
                    // 15 is the length of "content-length:". For "Content-Length: 12" the text up
                    // to the line's \r is " 12", trimmed and read as 12. The lower-cased copy has
                    // the same positions as the buffer, so its index fits both. Without the header
                    // the length is 0.
                    const int length = at < 0 ? 0 : buffer->mid(at + 15, buffer->indexOf('\r', at) - at - 15).trimmed().toInt();
                    // The 4 is the blank line that ends the headers. With end at 100 and a length
                    // of 50 the request is complete at 154 bytes; until then the next readyRead
                    // continues.
                    if (buffer->size() < end + 4 + length)
                        return;
                    buffer->clear();
                    ++Requests;
                    Send(s, 0);
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] {
                    delete buffer;
                    // The socket is still emitting its signal here, so it is deleted later from
                    // the event loop and not on the spot.
                    s->deleteLater();
                });
            }
        });
    }
    QString BaseAddress() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.serverPort()); }

private:
    // Each piece after its pause from the one before (one after the other, never reordered),
    // then the close.
    void Send(QTcpSocket* s, std::size_t i)
    {
        if (i == Pieces.size()) {
            if (!KeepOpen)
                s->disconnectFromHost();
            return;
        }
        // The socket is the timer's context, so a piece still waiting is dropped if the client
        // hangs up and the socket is destroyed. Without that the lambda would write to a deleted
        // socket. The precise timer keeps the pauses close to their number, which the cases near
        // the time limit need.
        QTimer::singleShot(Pieces[i].PauseMs, Qt::PreciseTimer, s, [this, s, i] {
            s->write(Pieces[i].Bytes);
            // Hands the piece to the system at once, so that it does not wait in Qt's buffer and
            // leave together with the next one.
            s->flush();
            Send(s, i + 1);
        });
    }

    QTcpServer FServer;
};

// Answers as the wire may bring them: split anywhere, slow but moving, cut short, or never
// ended. An answer that arrives whole counts, however it was split; one that does not stops the
// upload with nothing counted as accepted.
TEST_F(OnlinePajakConnectionTest, AnswersSplitSlowOrCutShortOnTheWire)
{
    // These are 12 bytes, which the Content-Length of 12 and the chunk sizes "c" and "0c", both
    // hexadecimal, have to match. Change the text and all of them change.
    const QByteArray json = "{\"code\":200}";
    const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n";
    const struct {
        const char* Name;
        std::vector<TPiecewiseServer::TPiece> Pieces;
        bool KeepOpen;
        // Whether the answer counts as whole. Without a length only the close ends it, so the same
        // 12 bytes are accepted when the server closes and run into the time limit when it keeps
        // the connection open.
        bool Accepted;
        QString Message;  // what stops the upload; empty: any message
    } cases[] = {
        {"split inside the status line, the headers and the body",
         {{0, "HT"}, {50, "TP/1.0 200 OK\r\nContent-Le"}, {50, "ngth: 12\r\n\r"}, {50, "\n{\"co"}, {50, "de\":200}"}},
         false, true, {}},
        {"slow, every pause below the time limit, the whole above it",
         {{700, head.left(20)}, {700, head.mid(20)}, {700, json}}, false, true, {}},
        {"first byte well inside the time limit", {{700, head + json}}, false, true, {}},
        {"first byte after the time limit", {{1400, head + json}}, true, false, Format(TaxText::OP_TIMEOUT.Text(), {1})},
        {"chunked, split inside a chunk's size",
         {{0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"}, {30, "0"}, {30, "c\r\n{\"code\":200}\r\n0\r\n\r\n"}},
         false, true, {}},
        {"no length, ended by the close", {{0, "HTTP/1.0 200 OK\r\n\r\n"}, {30, json}}, false, true, {}},
        {"cut short of its length", {{0, "HTTP/1.0 200 OK\r\nContent-Length: 40\r\n\r\n" + json}}, false, false, {}},
        {"headers never ended", {{0, "HTTP/1.0 200 OK\r\nContent-Length: 12\r\n"}}, false, false, {}},
        {"no length and never closed", {{0, "HTTP/1.0 200 OK\r\n\r\n" + json}}, true, false,
         Format(TaxText::OP_TIMEOUT.Text(), {1})},
        {"chunked without its last chunk", {{0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nc\r\n{\"code\":200}\r\n"}},
         false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TPiecewiseServer server;
        server.Pieces = c.Pieces;
        server.KeepOpen = c.KeepOpen;
        TOnlinePajakSettings s;
        s.ApiAddress = s.RegisterAddress = server.BaseAddress();
        s.ApiKey = Key;
        // The pauses are chosen around this limit: 700 ms lies below it and 1400 ms above. The
        // slow case takes about 2100 ms in all and is accepted, so the limit applies to the
        // silence between pieces and not to the whole answer.
        s.TimeoutMs = 1000;
        TOnlinePajakSvrConn conn(s);
        TInvoiceListOP list;
        Fill(list, 1);
        QStringList accepted;
        conn.OnAccepted = [&](const TInvoiceOP& i) { accepted << i.invoiceNumber; };
        const QString message = Upload(conn, list);
        // Also holds for answers cut short: once part of an answer has arrived, the request is not
        // tried again, which could register the invoice twice.
        EXPECT_EQ(server.Requests, 1) << "sent once";
        if (c.Accepted) {
            EXPECT_EQ(message, QStringLiteral("<no error>"));
            EXPECT_EQ(conn.SuccessCount, 1);
            EXPECT_EQ(accepted, QStringList{QStringLiteral("SI-1")});
        } else {
            EXPECT_NE(message, QStringLiteral("<no error>"));
            if (!c.Message.isEmpty())
                EXPECT_EQ(message, c.Message);
            EXPECT_FALSE(message.contains(Key)) << "the key is never shown";
            EXPECT_EQ(conn.SuccessCount, 0);
            EXPECT_TRUE(accepted.isEmpty());
        }
    }
}

} // namespace onlinepajak

namespace onlinepajak {

// A service that echoes what it was sent: the key and the user ID it repeats appear in no
// failure line, no message and no log line.
TEST_F(OnlinePajakConnectionTest, AnAnswerEchoingTheKeyOrUserIdShowsNeither)
{
    const QString user = QStringLiteral("USER-SECRET-9");
    const QByteArray key = Key.toUtf8();
    // The key holds &, =, # , a space and +, so its encoded form differs from the plain one (&
    // becomes %26). A filter that knows only one form would let the other through.
    const QByteArray encodedKey = QUrl::toPercentEncoding(Key);
    const struct {
        const char* Name;
        // The rejection ends up in a failure line and the upload returns normally; the other two
        // stop the upload and show their text in the message.
        TStandInReply Reply;
    } cases[] = {
        {"rejection naming the key", TStandInReply::Reject(401, QStringLiteral("api_key ") + Key + QStringLiteral(" is not valid for ") + user)},
        {"plain text with the encoded key", TStandInReply::Text("bad key " + encodedKey + " user " + user.toUtf8())},
        {"JSON without code", TStandInReply::Json("{\"error\":\"" + key + "\",\"user\":\"" + user.toUtf8() + "\"}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fixture clears the log once per test, not per case, so each case removes what the
        // one before it wrote.
        QFile::remove(TOnlinePajakSvrConn::LogFileName());
        TOnlinePajakStandIn service;
        service.Script = {c.Reply, TStandInReply::Accept()};
        // Test mode is on so that there is a log to search.
        TOnlinePajakSvrConn conn(SettingsFor(service, true));
        TInvoiceListOP list;
        Fill(list, 1);
        const QString message = Upload(conn, list, user);
        QStringList failures;
        // The return value is left unchecked because only the rejection case leaves a failure
        // line.
        conn.GetFailures(failures);
        QFile f(TOnlinePajakSvrConn::LogFileName());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(f.readAll());
        // The lines kept in memory are searched as well as the file, since they can be shown
        // without it.
        for (const QString& shown : {message, failures.join(QLatin1Char('\n')), log, conn.LogLines.join(QLatin1Char('\n'))}) {
            EXPECT_FALSE(shown.contains(Key)) << shown.toStdString();
            EXPECT_FALSE(shown.contains(QString::fromLatin1(encodedKey))) << shown.toStdString();
            EXPECT_FALSE(shown.contains(user)) << shown.toStdString();
        }
    }
}

} // namespace onlinepajak
