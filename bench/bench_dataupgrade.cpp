// The data upgrade of older sales invoices: a company of N delivery orders each billed by an
// invoice the older way (the delivered line naming the invoice, the invoice without a line of
// its own for it, the newer columns null). Measured: the upgrade's invoice step (the fills, the
// old links turned into invoice lines, both documents' journals posted again through the sales
// module, the owing worked out again). Reference: bare statements writing the same rows and
// journals (the same fills, one insert per invoice line, the links cleared, each document's
// journal deleted and written again row by row from the rows the module posted, the owing
// columns written). Each round works on a fresh copy of the aged file. The document count is
// the option --invoices=N (default 2,000; the full-size run passes 100,000).

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "dbadmin/UpgradeUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesUpgradeSteps.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

// A variable and not a constant, because main hands its address to BenchMain for the option. Aged
// reads it once, when the file is built, so a later change would have no effect.
int Invoices = 2000;

QTemporaryDir& BenchDir()
{
    // Made on first use and removed with its contents when the program ends, so the databases in
    // it should be closed by then.
    static QTemporaryDir dir;
    return dir;
}

QString BenchPath(const QString& name)
{
    return BenchDir().path() + QLatin1Char('/') + name;
}

struct TJournalRow {
    int GLHistID, Seq;
    // All columns in the order of TAgedCompany::JournalColumns, GLHISTID and SEQ included, so that
    // a row can be bound to the insert as it stands. A null column is kept as an invalid QVariant.
    QVariantList Values;
};

// The aged company file, made once: N pairs saved through the sales module, their journals
// kept, then written back the older way.
struct TAgedCompany {
    QString Path;
    std::vector<TJournalRow> Journals;
    // Parallel lists: Billings[n] is the invoice that billed delivery order Deliveries[n].
    QList<int> Deliveries, Billings;
    QString JournalColumns;
};

// The first call does all the work and later ones return the same object. The order inside
// matters: seed and commit, save the pairs, keep their journals, and only then write the rows back
// the older way.
TAgedCompany& Aged()
{
    static TAgedCompany aged = [] {
        TAgedCompany a;
        testsupport::TempCompany company;
        a.Path = BenchPath(QStringLiteral("aged.fdb"));
        // The temporary company goes away with this function, so the work is done on a copy in the
        // benchmark's own folder.
        QFile::copy(company.Path(), a.Path);
        auto db = testsupport::OpenCompany(a.Path);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&tr);
        ledgertest::LedgerTest::SeedCompany(q);
        // The stock row puts 100,000,000 pieces of item A at a cost of 3000 on 5 January 2026,
        // ahead of the documents dated 9 April. Each pair delivers 2, so even 100,000 pairs take
        // only 200,000.
        for (const char* s : {"update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                              "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000 where ITEMNO = 'A'",
                              "insert into USERS (USERID, USERNAME, USERLEVEL, SALESC, SALESE, DOC, DOE) values (0, "
                              "'SUPERVISOR', 0, 1, 1, 1, 1)",
                              "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', "
                              "100000000, 0, 0, 2026, 1, 'P', '2026-01-05', 3000, 3000, 1, 1, 99)"})
            ExecSQLValues(q, QString::fromLatin1(s));
        q.Close();
        // The sales modules below are given the database and not this transaction, so the seeded
        // rows must be committed for them to see.
        tr.Commit();
        const TDateTime day = EncodeDate(2026, 4, 9);
        for (int n = 0; n < Invoices; ++n) {
            TdmARInvoice delivery(nullptr, true, 0, nullptr, db.get());
            delivery.IsRegisterEvent = false;
            delivery.ConnectDatabase();
            delivery.OpenInvoice(-1);
            delivery.SetCustomerID(ledgertest::Customer);
            delivery.SetInvoiceDate(day);
            delivery.SetLineQuantity(delivery.AppendLine(QStringLiteral("A")), Currency(2));
            // The delivery order has to be saved before its ID is read, and the billing then
            // copies the order by that ID.
            delivery.SaveAndCommit();
            const int doID = delivery.Header().ARInvoiceID;
            TdmARInvoice billing(nullptr, false, 0, nullptr, db.get());
            billing.IsRegisterEvent = false;
            billing.ConnectDatabase();
            billing.OpenInvoice(-1);
            billing.SetCustomerID(ledgertest::Customer);
            billing.SetInvoiceDate(day);
            billing.CopyDeliveryOrder(doID);
            // Two pieces at 5000 make a line of 10,000.
            billing.SetLinePrice(0, Currency(5000));
            billing.SaveAndCommit();
            a.Deliveries << doID;
            a.Billings << billing.Header().ARInvoiceID;
        }
        tr.StartTransaction();
        a.JournalColumns = QStringLiteral("GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                          "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, PERSONID, DEPTID, PROJECTID");
        // Read before the ageing, while the journals are as the module posted them. The sort keeps
        // the rows of one GLHISTID together, which the bare side relies on when it deletes and
        // rewrites them.
        ExecSQLValues(q, QStringLiteral("select %1 from GLHIST g where exists (select 1 from ARINV a where a.GLHISTID = "
                                        "g.GLHISTID) order by GLHISTID, SEQ")
                             .arg(a.JournalColumns));
        for (; !q.Eof(); q.Next()) {
            TJournalRow r{q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), {}};
            for (int c = 0; c < q.FieldCount(); ++c)
                r.Values << (q.Fields(c).IsNull() ? QVariant() : q.Fields(c).AsVariant());
            a.Journals.push_back(r);
        }
        q.Close();
        for (const char* s : {
                 "update ARINVDET d set d.USEDINSIID = (select i.ARINVOICEID from ARINVDET i where i.DOID = d.ARINVOICEID "
                 "and i.DOSEQ = d.SEQ), d.SISTATQTY = null, d.QTYCONTROL = null where exists (select 1 from ARINVDET i "
                 "where i.DOID = d.ARINVOICEID and i.DOSEQ = d.SEQ)",
                 "delete from ARINVDET where DOID is not null",
                 "update ARINV set COGSAMOUNT = null, PPH23AMOUNT = null, RATETYPE = null, TAX1AMOUNTDP = null, "
                 "TAX2AMOUNTDP = null, ROUNDEDTAX1DP = null, ROUNDEDTAX2DP = null, GETFROMOTHER = null, DPAMOUNT = null, "
                 "DPTAX = null, INVAMTBEFORETAX = null",
                 "update or insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_SI', 1) matching (ObjectName)"})
            ExecSQLValues(q, QString::fromLatin1(s));
        q.Close();
        tr.Commit();
        // FreshCopy copies the file with plain file calls, so no connection may still hold it
        // open.
        db->Close();
        return a;
    }();
    return aged;
}

// A fresh copy of the aged file for one round, connected.
std::unique_ptr<TIBDatabase> FreshCopy(const QString& name)
{
    const QString path = BenchPath(name);
    // QFile::copy does not overwrite an existing file, so without the removal a later round would
    // get the already upgraded one.
    QFile::remove(path);
    QFile::copy(Aged().Path, path);
    return testsupport::OpenCompany(path);
}

void BM_InvoiceUpgrade(benchmark::State& state)
{
    // Must come before CreateUpgradeStep, which finds the step by its name.
    RegisterSalesUpgradeSteps();
    TUpgrade_Data::SetLogFolder(BenchPath(QStringLiteral("logs")));
    // Called for its effect alone: the aged file is built here, before the rounds, and not inside
    // the first side that asks for it.
    Aged();
    // Kept outside the lambdas because the setup opens the connection and the work uses it
    // afterwards.
    std::unique_ptr<TIBDatabase> stepDb, bareDb;
    TBenchSide step{"upgrade_step",
                    [&] {
                        if (stepDb)
                            stepDb->Close();
                        // FreshCopy runs before the assignment destroys the old object, so the old
                        // connection has to be closed by hand first; otherwise the file would be
                        // replaced while still open.
                        stepDb = FreshCopy(QStringLiteral("step.fdb"));
                    },
                    [&] {
                        TIBTransaction tr;
                        tr.SetDefaultDatabase(stepDb.get());
                        tr.StartTransaction();
                        {
                            // The step works in tr and does not commit here; the inner block
                            // destroys it before the commit below.
                            auto s = CreateUpgradeStep(QStringLiteral("TUpgrade_Data_SI"), nullptr, &tr, stepDb.get());
                            if (!s->Execute())
                                qFatal("the invoice step failed");
                        }
                        tr.Commit();
                    }};
    TBenchSide bare{"bare_statements",
                    [&] {
                        if (bareDb)
                            bareDb->Close();
                        bareDb = FreshCopy(QStringLiteral("bare.fdb"));
                    },
                    [&] {
                        TIBTransaction tr;
                        tr.SetDefaultDatabase(bareDb.get());
                        tr.StartTransaction();
                        TIBSQL q, w;
                        q.SetDatabase(bareDb.get());
                        q.SetTransaction(&tr);
                        w.SetDatabase(bareDb.get());
                        w.SetTransaction(&tr);
                        // These eight columns get 0 where they are null. The two down payment
                        // columns that follow take the invoice's Payment instead, and 0 only where
                        // that is null too.
                        for (const char* c : {"COGSAmount", "PPh23Amount", "RateType", "Tax1AmountDP", "RoundedTax1DP",
                                              "Tax2AmountDP", "RoundedTax2DP", "GetFromOther"})
                            ExecSQLValues(q, QStringLiteral("Update ARINV set %1 = 0 where %1 is null").arg(QLatin1String(c)));
                        ExecSQLValues(q, QStringLiteral("Update ARINV set DPAmount = coalesce(Payment, 0) where DPAmount is null"));
                        ExecSQLValues(q, QStringLiteral("Update ARINV set DPTax = coalesce(Payment, 0) where DPTax is null"));
                        ExecSQLValues(q, QStringLiteral("Update ARINVDET set SISTATQTY = 0 where SISTATQTY is null"));
                        ExecSQLValues(q, QStringLiteral("Update ARINVDET set QTYCONTROL = 0 where QTYCONTROL is null"));
                        const TAgedCompany& a = Aged();
                        for (qsizetype n = 0; n < a.Billings.size(); ++n) {
                            ExecSQLValues(w, QStringLiteral(
                                                 "insert into ARINVDET (ARINVOICEID, SEQ, QUANTITY, ITEMNO, UNITPRICE, TAXCODES, "
                                                 "ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, WAREHOUSEID, DOID, DOSEQ, SISTATQTY, "
                                                 "QTYCONTROL) select ?, 1, QUANTITY, ITEMNO, UNITPRICE, TAXCODES, ITEMUNIT, "
                                                 "UNITRATIO, BRUTOUNITPRICE, WAREHOUSEID, ARINVOICEID, SEQ, 0, 0 from ARINVDET "
                                                 "where ARINVOICEID = ? and SEQ = 1"),
                                          {a.Billings.at(n), a.Deliveries.at(n)});
                            // Drops the old link and records the whole quantity, 2 here, in
                            // SISTATQTY.
                            ExecSQLValues(w, QStringLiteral("update ARINVDET set USEDINSIID = null, SISTATQTY = QUANTITY where "
                                                            "ARINVOICEID = ? and SEQ = 1"),
                                          {a.Deliveries.at(n)});
                        }
                        // The journals written again row by row as the module posted them.
                        int current = -1;
                        const QString insert = QStringLiteral("insert into GLHIST (%1) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                              "?, ?, ?, ?)")
                                                   .arg(a.JournalColumns);
                        // Each journal is deleted once, at its first row. With rows (10, 0), (10,
                        // 1), (11, 0) it deletes 10, inserts two rows, deletes 11 and inserts one.
                        // Were the rows of one GLHISTID not adjacent, the second delete would
                        // remove rows just written.
                        for (const TJournalRow& r : a.Journals) {
                            if (r.GLHistID != current) {
                                current = r.GLHistID;
                                ExecSQLValues(w, QStringLiteral("delete from GLHIST where GLHISTID = ?"), {current});
                            }
                            // The insert has 15 placeholders for the 15 names in JournalColumns; a
                            // column added there needs one more here.
                            ExecSQLValues(w, insert, r.Values);
                        }
                        // The whole amount is owed because the aged company holds no payments.
                        for (int id : a.Billings)
                            ExecSQLValues(w, QStringLiteral("update ARINV set OWING = INVOICEAMOUNT, INVAMTBEFORETAX = "
                                                            "INVOICEAMOUNT - coalesce(TAX1AMOUNT, 0) where ARINVOICEID = ?"),
                                          {id});
                        ExecSQLValues(w, QStringLiteral("update Upgrade set Status = 0 where ObjectName = 'TUpgrade_Data_SI'"));
                        q.Close();
                        w.Close();
                        tr.Commit();
                    }};
    RunAlternating(state, qPrintable(QStringLiteral("the invoice upgrade of %1 old invoices").arg(Invoices)), bare, step, 2);
    // The last round's copies are still open at this point, as each setup closes only the round
    // before it.
    if (stepDb)
        stepDb->Close();
    if (bareDb)
        bareDb->Close();
}

} // namespace

// One iteration is enough, since RunAlternating repeats the rounds itself.
BENCHMARK(BM_InvoiceUpgrade)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--invoices=", &Invoices, 1}});
}
