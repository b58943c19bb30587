// A month's VAT return of 10,000 sales invoices and 10,000 purchase invoices, every one of the
// period: the return opened (both lists loaded, classified and totalled), every row ticked as
// the period preselects it, and saved (the header, its companion row, the opening balances and
// one tax line a document, whose triggers mark the documents reported), through the VAT return's
// data module, beside the raw statements that read and write the same rows: the two list queries
// fetched whole, the header, companion and opening-balance rows and the 20,000 tax lines inserted
// by one prepared statement each. Both sides roll back, so that every round starts from the same
// company. The floor is the raw side reading the two lists as often as the return's own rules
// make the module read them on this path: a new return loads them for its proposed period, and
// again for each of the three period fields the clerk changes (year, last and first month), four
// times in all. Printed: the medians, the ratio and the floor. --docs=N documents of each side (default 10,000),
// --rounds=N (default 4). --calls prints where the module's client calls and their time go,
// statement by statement, over one more run of its side.

#include "BenchMain.h"
#include "CallTally.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"
#include "tax/PPN1106DM.h"

#include <QtCore/QString>

namespace {

int Docs = 10000;
int Rounds = 4;
bool Calls = false;

struct TVatCompany {
    testsupport::TempCompany Company;
    std::unique_ptr<TIBDatabase> Db;
};

TVatCompany& Company()
{
    static TVatCompany c = [] {
        TVatCompany v;
        v.Db = testsupport::OpenCompany(v.Company.Path());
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
                     "TAXTYPE) values (:i, 'C' || :i, 0, 'Customer ' || :i, 1, 1, '01.000.000.0-' || :i, 1); "
                     "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAX1EXEMPTIONNO, "
                     "TAXTYPE) values (1000 + :i, 'V' || :i, 1, 'Vendor ' || :i, 1, 1, '02.000.000.0-' || :i, 1); "
                     "i = i + 1; end end"));
        RunStatementWithoutParams(
            s.Q, QStringLiteral(
                     "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                     "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, TAXDATE, "
                     "TAX1ID, TAX1CODE, TAX1RATE, TAX1AMOUNT, TAX2AMOUNT, CUSTOMERISTAXABLE, TAXFORMCODE, "
                     "TAXFORMNUMBER, REPORTEDTAX1, REPORTEDTAX2) values (:i, 'SI-' || :i, 0, mod(:i, 100) + 1, "
                     "date '2026-03-01' + mod(:i, 28), date '2026-03-01' + mod(:i, 28), 1, 'P', 10, 100 + mod(:i, 97), "
                     "0, 1, '010', '26.' || lpad(:i, 8, '0'), 0, 0); "
                     "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, VENDORID, INVOICEDATE, TAXDATE, TAX1ID, "
                     "TAX1CODE, TAX1RATE, TAX1AMOUNT, TAX2AMOUNT, INVOICEISTAXABLE, INVTAXNO1, INVTAXNO2, "
                     "REPORTEDTAX1, REPORTEDTAX2) values (:i, 'PI-' || :i, 'BILL-' || :i, 1, 1000 + mod(:i, 100) + 1, "
                     "date '2026-03-01' + mod(:i, 28), date '2026-03-01' + mod(:i, 28), 1, 'P', 10, 50 + mod(:i, "
                     "89), 0, 1, '010', '27.' || lpad(:i, 8, '0'), 0, 0); "
                     "i = i + 1; end end")
                     .arg(Docs));
        s.T.Commit();
        return v;
    }();
    return c;
}

// The module's side: open a new return of March 2026 (lists loaded, March preselected), save
// it without committing, and roll back as the module goes.
void ModuleSide()
{
    TVatCompany& c = Company();
    TdmPPN1106 dm(nullptr, c.Db.get(), nullptr, 1, -1);
    dm.Connect();
    dm.SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    dm.SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    dm.SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
    if (dm.SalesList().Rows.size() != size_t(Docs) || dm.PurchaseList().Rows.size() != size_t(Docs))
        throw std::runtime_error("the return does not list every document");
    dm.SaveRecord(false);
}

// The raw side: the same two list queries fetched whole (listReads times) and the same rows written.
void RawSide(int listReads)
{
    TVatCompany& c = Company();
    testsupport::CompanySession s(*c.Db);
    TIBSQL& q = s.Q;
    for (int read = 0; read < listReads; ++read) {
        for (const char* sql :
             {"select -1 Seq, -1 SeqTax2, a.ARInvoiceId, a.InvoiceDate, a.TaxDate, a.InvoiceNo, a.Tax1Amount, "
              "a.TAXFORMCODE, a.TAXFORMNUMBER, d.DPPTax1, a.Tax2Amount, d.Payment1, d.Payment2, d.DPPTax2, a.TAX1AMOUNTDP, "
              "a.TAX2AMOUNTDP, a.TAX1RATE, a.TAX2RATE, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType, a.ReportedTax1, "
              "a.ReportedTax2, a.IsTaxPayment, p.nik from ARInv a inner join PersonData p on a.CustomerId = p.Id left "
              "outer join GetDPPSI(a.ARInvoiceId, 1) d on a.ARInvoiceId = d.ARInvoiceId where (a.CUSTOMERISTAXABLE = 1) "
              "and (a.DeliveryOrder <> 1) and (coalesce(TAXFORMNUMBER,'') <> '') and (coalesce(a.ReportedTax1, 0) = 0 or "
              "coalesce(a.ReportedTax2, 0) = 0) and not exists(select InvoiceId from PPNOutTax1 where Id = -1 and "
              "InvoiceId = a.ARInvoiceId) and not exists(select InvoiceId from PPNOutTax2 where Id = -1 and InvoiceId = "
              "a.ARInvoiceId)",
              "select -1 Seq, -1 SeqTax2, a.APInvoiceId, a.InvoiceDate, a.TaxDate, a.InvoiceNo, a.Tax1Amount, a.INVTAXNO1, "
              "a.INVTAXNO2, a.SSPDate, a.tax1Rate, a.Tax2Rate, d.DPPTax1, a.RoundedTax2Amount, d.DPPTax2, p.PersonNo, "
              "p.Name, p.TAX1EXEMPTIONNO, p.TaxType, a.ROUNDEDTAX1DP, a.ROUNDEDTAX2DP, d.Payment1, d.Payment2, "
              "a.ReportedTax1, a.ReportedTax2 from APInv a inner join PersonData p on a.VendorId = p.Id left outer join "
              "GetDPPPI(a.APInvoiceId) d on a.APInvoiceId = d.APInvoiceId where (a.INVOICEISTAXABLE = 1) and (a.Posted <> "
              "0) and (coalesce(INVTAXNO2,'') <> '') and (coalesce(a.ReportedTax1, 0) = 0 or coalesce(a.ReportedTax2, 0) "
              "= 0) and not exists(select InvoiceId from PPNInTax1 where Id = -1 and InvoiceId = a.APInvoiceId) and not "
              "exists(select InvoiceId from PPNInTax2 where Id = -1 and InvoiceId = a.APInvoiceId)"}) {
            ExecSQLValues(q, QString::fromLatin1(sql));
            int rows = 0;
            for (; !q.Eof(); q.Next()) {
                for (int i = 0; i < q.FieldCount(); ++i)
                    (void)q.Fields(i).AsVariant();
                ++rows;
            }
            q.Close();
            if (rows != Docs)
                throw std::runtime_error("the raw side does not read every document");
        }
    }
    const int id = SelectInteger(q, QStringLiteral("select PPNId from GetPPN1106Id"));
    ExecSQLValues(q, QStringLiteral("insert into PPN1106 (ID, PPNNO, FROMPERIOD, TOPERIOD, PPNYEAR, PEMBETULAN, "
                                    "WAJIBPAJAK) values (?, ?, 3, 3, 2026, 0, 1)"),
                  {id, QStringLiteral("RAW-%1").arg(id)});
    ExecSQLValues(q, QStringLiteral("insert into PPN1195DET (ID) values (?)"), {id});
    ExecSQLValues(q, QStringLiteral("insert into PPNOB (PPNYEAR) values (2026)"));
    ExecSQLValues(q, QStringLiteral("insert into PPNOBBM (PPNYEAR) values (2026)"));
    for (const char* table : {"PPNOUTTAX1", "PPNINTAX1"})
        for (int i = 1; i <= Docs; ++i)
            ExecSQLValues(q, QStringLiteral("insert into %1 (ID, SEQ, INVOICEID, RETURNID, TAXTYPE, OLDISREPORTED, "
                                            "DOCUMENTTYPE) values (?, ?, ?, ?, ?, ?, ?)")
                                 .arg(QLatin1String(table)),
                          {id, i, i, VarNull(), 1, 0, 1});
    q.Close();
    s.T.Rollback();
}

void BM_VatReturnMonth(benchmark::State& state)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->TAXE = true;
    Company();
    // The floor reads the lists as often as the module does: counted once, before any timing.
    bool alike = true;
    {
        TIBDatabase& db = *Company().Db;
        int salesListReads = 0;
        db.OnClientCall = [&](char kind, const QString& what) {
            if (kind == 'E' && what.startsWith(QLatin1String("select -1 Seq, -1 SeqTax2, a.ARInvoiceId InvoiceId")))
                ++salesListReads;
        };
        ModuleSide();
        db.OnClientCall = nullptr;
        std::printf("the module reads the lists %d times on its way to the return of March 2026\n", salesListReads);
        std::fflush(stdout);
        if (salesListReads != 4) {
            state.SkipWithError("the floor reads the lists four times, the module does not");
            alike = false;
        }
    }
    if (alike)
        RunAlternatingWithFloor(state, "VAT return of a month", {"raw", {}, [] { RawSide(1); }},
                                {"raw_lists_read_four_times", {}, [] { RawSide(4); }}, {"module", {}, ModuleSide}, Rounds);
    if (alike && Calls) {
        // Where the module's calls go, statement by statement, a document being one of the 2 x Docs.
        TCallTally tally;
        tally.Start(*Company().Db);
        ModuleSide();
        tally.Stop();
        tally.Print("VAT return (a document: one sales or purchase invoice)", 2.0 * Docs);
    }
    FreeUserPrivilage();
    FreePreferenceData();
}

} // namespace

BENCHMARK(BM_VatReturnMonth)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &Docs, 1}, {"--rounds=", &Rounds, 2}}, {{"--calls", &Calls, true}});
}
