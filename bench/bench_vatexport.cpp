// The output-invoice e-invoice file of a month's VAT return of 10,000 sales invoices of 5 lines
// each, written by the return's exporter (the FK, LT and OF rows of every invoice of the list),
// beside the raw side: one query reading the same invoices, buyers and lines and the same bytes
// written to a file. Between them the floor: the same rows read invoice by invoice, one prepared
// statement for the invoice with its buyer and one for its lines, as a writer that takes the
// return's rows one at a time has to, and the same bytes written. Printed: the medians and the
// ratios. --docs=N invoices (default 10,000), --rounds=N (default 4).

#include "BenchMain.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Export.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace {

int Docs = 10000;
int Rounds = 4;

struct TExportCompany {
    testsupport::TempCompany Company;
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TdmPPN1106> Module;
    QTemporaryDir Dir;
    QByteArray Written;   // the module's file, for the other sides to write the same bytes
};

TExportCompany& Company()
{
    static TExportCompany c = [] {
        TExportCompany v;
        v.Db = testsupport::OpenCompany(v.Company.Path());
        {
            testsupport::CompanySession s(*v.Db);
            for (const char* sql : {
                     "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, COMPANYNAME) values (1, 1, 'PT Bench')",
                     "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
                     "insert into TAX (TAXID, TAXCODE, RATE, TAXNAME) values (1, 'P', 10, 'PPN')",
                 })
                ExecSQLValues(s.Q, QString::fromLatin1(sql));
            RunStatementWithoutParams(
                s.Q, QStringLiteral(
                         "execute block as declare i integer = 1; begin while (i <= 100) do begin "
                         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAX1EXEMPTIONNO, "
                         "TAXTYPE, TAXADDRESS1, CITY) values (:i, 'C' || :i, 0, 'Customer \"' || :i || '\", Tbk', 1, 1, "
                         "'01.000.000.0-' || :i, 1, 'Jl. Raya ' || :i, 'Jakarta'); i = i + 1; end end"));
            RunStatementWithoutParams(
                s.Q, QStringLiteral(
                         "execute block as declare i integer = 1; declare j integer; begin while (i <= %1) do begin "
                         "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, TAXDATE, "
                         "TAX1ID, TAX1CODE, TAX1RATE, TAX1AMOUNT, TAX2AMOUNT, CUSTOMERISTAXABLE, TAXFORMCODE, "
                         "TAXFORMNUMBER, REPORTEDTAX1, REPORTEDTAX2, FISCALRATE, RATE) values (:i, 'SI-' || :i, 0, "
                         "mod(:i, 100) + 1, date '2026-03-01' + mod(:i, 28), date '2026-03-01' + mod(:i, 28), 1, 'P', "
                         "10, 1500, 0, 1, '010', '26.' || lpad(:i, 8, '0'), 0, 0, 1, 1); j = 1; while (j <= 5) do "
                         "begin insert into ARINVDET (ARINVOICEID, SEQ, ITEMOVDESC, QUANTITY, UNITRATIO, "
                         "BRUTOUNITPRICE, UNITPRICE, TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2) values (:i, :j, "
                         "'Barang ' || :j, :j, 1, 1000, 1000, 'P', 1000 * :j, 0); j = j + 1; end i = i + 1; end end")
                         .arg(Docs));
            s.T.Commit();
        }
        // The return of March, every invoice of the month listed and ticked.
        v.Module = std::make_unique<TdmPPN1106>(nullptr, v.Db.get(), nullptr, 1, -1);
        v.Module->Connect();
        v.Module->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
        v.Module->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
        v.Module->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
        if (v.Module->SalesList().Rows.size() != size_t(Docs))
            throw std::runtime_error("the return does not list every invoice");
        return v;
    }();
    return c;
}

QString FilePath(const char* name)
{
    return Company().Dir.filePath(QString::fromLatin1(name));
}

void WriteSame(const char* name)
{
    QSaveFile file(FilePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(Company().Written) != Company().Written.size() ||
        !file.commit())
        throw std::runtime_error("cannot write the bench file");
}

void ModuleSide()
{
    TExportCompany& c = Company();
    TPPN1106Export exporter(*c.Module, c.Db.get());
    exporter.ExportOutputInvoices(FilePath("module.csv"), true);
    QFile f(FilePath("module.csv"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no file");
    c.Written = f.readAll();
    // three header rows, then FK, LT and five OF rows an invoice
    if (c.Written.count('\n') != 3 + 7 * Docs)
        throw std::runtime_error("the file does not hold every invoice");
}

void ReadFields(TIBSQL& q, int& rows)
{
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i)
            (void)q.Fields(i).AsVariant();
        ++rows;
    }
    q.Close();
}

const char* const InvoiceColumns =
    "a.ARINVOICEID, a.INVOICENO, a.TAXDATE, a.TAXFORMCODE, a.TAXFORMNUMBER, a.TAX1RATE, a.TAX1AMOUNT, a.FISCALRATE, "
    "a.CASHDISCOUNT, a.INCLUSIVETAX, p.TAX1EXEMPTIONNO, p.NAME, p.TAXADDRESS1, p.TAXADDRESS2, p.CITY, p.ZIPCODE, "
    "p.PHONE, p.TAXTYPE";

void RawSide()
{
    TExportCompany& c = Company();
    testsupport::CompanySession s(*c.Db);
    int rows = 0;
    ExecSQLValues(s.Q, QStringLiteral("select %1, d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.UNITRATIO, "
                                      "d.BRUTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.TAXABLEAMOUNT1, d.TAXABLEAMOUNT2 "
                                      "from ARINV a join PERSONDATA p on p.ID = a.CUSTOMERID join ARINVDET d on "
                                      "d.ARINVOICEID = a.ARINVOICEID order by a.ARINVOICEID, d.SEQ")
                           .arg(QLatin1String(InvoiceColumns)));
    ReadFields(s.Q, rows);
    s.T.Commit();
    if (rows != 5 * Docs)
        throw std::runtime_error("the raw side does not read every line");
    WriteSame("raw.csv");
}

void FloorSide()
{
    TExportCompany& c = Company();
    testsupport::CompanySession s(*c.Db);
    TIBSQL lines;
    lines.SetDatabase(c.Db.get());
    lines.SetTransaction(&s.T);
    s.Q.SetSQLText(QStringLiteral("select %1 from ARINV a join PERSONDATA p on p.ID = a.CUSTOMERID where a.ARINVOICEID = ?")
                   .arg(QLatin1String(InvoiceColumns)));
    s.Q.Prepare();
    lines.SetSQLText(QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, QUANTITY, UNITRATIO, BRUTOUNITPRICE, ITEMDISCPC, "
                                "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2 from ARINVDET where ARINVOICEID = ? order by SEQ"));
    lines.Prepare();
    int heads = 0, rows = 0;
    for (const TPPNListRow& row : c.Module->SalesList().Rows) {
        s.Q.Params(0).SetAsInteger(row.InvoiceId);
        s.Q.ExecQuery();
        ReadFields(s.Q, heads);
        lines.Params(0).SetAsInteger(row.InvoiceId);
        lines.ExecQuery();
        ReadFields(lines, rows);
    }
    s.T.Commit();
    if (heads != Docs || rows != 5 * Docs)
        throw std::runtime_error("the floor does not read every line");
    WriteSame("floor.csv");
}

void BM_VatReturnOutputInvoiceFile(benchmark::State& state)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->TAXE = true;
    GetUserPrivilage()->TAXR = true;
    Company();
    ModuleSide();  // the bytes the other sides write
    RunAlternatingWithFloor(state, "e-invoice file of a month's output invoices", {"raw", {}, RawSide},
                            {"per-invoice reads", {}, FloorSide}, {"exporter", {}, ModuleSide}, Rounds);
    Company().Module.reset();
    FreeUserPrivilage();
    FreePreferenceData();
}

} // namespace

BENCHMARK(BM_VatReturnOutputInvoiceFile)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &Docs, 1}, {"--rounds=", &Rounds, 2}});
}
