// Uploading the tax invoices of a VAT return to the online tax service: 1,000 invoices of 5 lines
// posted to the stand-in service on this machine by the connection (each invoice's short form
// built, posted, its answer judged and counted), beside the raw side: the same bodies, built
// beforehand, posted one after the other with the same client (one HTTP/1.0 request a connection),
// each answer read and dropped. Between them the floor: the raw posts with each body built from
// its record at the time and each answer parsed as JSON, the work no upload can leave out.
// Printed: the medians and the ratios. --docs=N invoices (default 1,000), --rounds=N (default 4).

#include "BenchMain.h"

#include "support/OnlinePajakStandIn.h"
#include "tax/InvoiceListOP.h"
#include "tax/OnlinePajakSvrConn.h"

#include "net/HttpClient.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

int Docs = 1000;
int Rounds = 4;

struct TUploadBench {
    std::unique_ptr<testsupport::TOnlinePajakStandIn> Service;
    TInvoiceListOP Invoices;
    std::vector<QByteArray> Bodies;
    TOnlinePajakSettings Settings;
};

TUploadBench& Bench()
{
    static TUploadBench b;
    static bool made = false;
    if (!made) {
        made = true;
        b.Service = std::make_unique<testsupport::TOnlinePajakStandIn>();
        b.Settings.ApiAddress = b.Settings.RegisterAddress = b.Service->BaseAddress();
        b.Settings.ApiKey = QStringLiteral("BENCHKEY0123456789012345678901234567890");
        for (int i = 0; i < Docs; ++i) {
            TInvoiceOP& r = *b.Invoices.AddInvoice();
            r.invoiceType = i % 3 ? QStringLiteral("A") : QStringLiteral("B");
            r.invoiceNumber = QStringLiteral("SI-%1").arg(i + 1);
            r.InvoiceId = i + 1;
            r.invoiceDate = EncodeDate(2026, 3, 1 + i % 28);
            r.documentNumber = BuildTaxInvoiceNumber(false, 1, QString(), QStringLiteral("000-26.%1").arg(i + 1, 8, 10, QLatin1Char('0')));
            r.npwp = FormatNPWP(QStringLiteral("01000000%1").arg(i % 100));
            r.vendor = QStringLiteral("Customer \"%1\", Tbk").arg(i % 100);
            r.taxAddress1 = QStringLiteral("Jl. Raya %1").arg(i % 100);
            r.vendorCity = QStringLiteral("Jakarta");
            r.masaPajak = QStringLiteral("03");
            r.vatRate = QStringLiteral("10");
            r.tahunPajak = QStringLiteral("2026");
            r.revision = QStringLiteral("0");
            r.tax1Rate = Currency::FromString(QStringLiteral("10"));
            r.tax1Amount = r.roundedTax1Amount = Currency::FromString(QStringLiteral("1500"));
            for (int j = 1; j <= 5; ++j) {
                TInvoiceItemOP* line = r.invoiceItems.AddItem();
                line->description = QStringLiteral("Barang %1").arg(j);
                line->invoiceQuantity = Currency::FromString(QString::number(j));
                line->invoiceUnitRatio = Currency::FromString(QStringLiteral("1"));
                line->invoiceUnitPrice = Currency::FromString(QStringLiteral("1000"));
            }
            r.ComputeLineValues(0, false, false);
            b.Bodies.push_back(r.Body());
        }
    }
    return b;
}

// A post as the connection makes it: one HTTP/1.0 request over a connection of its own.
QByteArray RawPost(const QUrl& url, const QByteArray& body)
{
    THttpOneShotOptions options;
    const THttpOneShotResponse r = HttpPostOnce(url, body, QByteArrayLiteral("application/json"), options);
    if (!r.Completed || r.StatusCode != 200)
        throw std::runtime_error("a raw post failed");
    return r.Body;
}

void RawSide()
{
    TUploadBench& b = Bench();
    TOnlinePajakSvrConn address(b.Settings);
    const QUrl url = address.UploadAddress(QStringLiteral("U-1"));
    for (const QByteArray& body : b.Bodies)
        (void)RawPost(url, body);
}

void FloorSide()
{
    TUploadBench& b = Bench();
    TOnlinePajakSvrConn address(b.Settings);
    const QUrl url = address.UploadAddress(QStringLiteral("U-1"));
    int accepted = 0;
    for (int i = 0; i < b.Invoices.Count(); ++i) {
        const QByteArray answer = RawPost(url, b.Invoices.Items(i)->Body());
        if (QJsonDocument::fromJson(answer).object().value(QStringLiteral("code")).toInt() == 200)
            ++accepted;
    }
    if (accepted != Docs)
        throw std::runtime_error("the floor was not accepted throughout");
}

void ConnectionSide()
{
    TUploadBench& b = Bench();
    TOnlinePajakSvrConn c(b.Settings);
    if (!c.UploadInvoices(b.Invoices, QStringLiteral("U-1")) || c.SuccessCount != Docs)
        throw std::runtime_error("the upload was not accepted throughout");
}

void BM_OnlinePajakUpload(benchmark::State& state)
{
    Bench();
    RunAlternatingWithFloor(state, "upload of a return's invoices to the online tax service", {"raw posts", {}, RawSide},
                            {"posts with bodies built and answers parsed", {}, FloorSide},
                            {"connection", {}, ConnectionSide}, Rounds);
    Bench().Service.reset();
}

} // namespace

BENCHMARK(BM_OnlinePajakUpload)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &Docs, 1}, {"--rounds=", &Rounds, 2}});
}
