// Documents between company files: importing a document of sales invoices of five stock lines
// (each entered into the invoice data module, numbered, checked, its item history and journal
// posted and its history recorded, in its savepoint, committed on its own) beside raw inserts of
// the same rows (header, lines, item history, journal, transaction history with its audit rows,
// next number) with a commit per invoice. The floor is the invoice data module of a clerk's
// window saving the same invoices one after another with a commit each: what entering an
// invoice through its data module costs by its nature, which the import cannot go below.
// Medians over the rounds, the sides in turn; the ratio printed beside the floor's.
// Before each side's round (untimed) the waiting changes of the item history are folded into the
// kept stock figures, as the balance rebuild of an open company does after the clerks' commits:
// without kept figures every stock look-up of a line reads the item's whole history, so that the
// cost of a line grows with the invoices the file holds. --fold=0 leaves the queue unfolded (the
// file as no open program ever keeps it) to show what that costs; the rows still waiting at the
// end are printed beside the ratio. --fold-every=N folds also after every N invoices of each side
// (the import between its documents), timed with the side: the rebuild an open company runs on
// the commits' events, done here in the clerk's own time.
// --rows=N invoices (default 200; the measure of record is --rows=1000), --rounds=N (default 3).

#include "BenchMain.h"
#include "CompanyRows.h"
#include "SalesInvoiceSides.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "exchange/ExchangeEngine.h"
#include "exchange/MasterRecordModules.h"
#include "model/NvModelRegistration.h"
#include "model/xml/NvXMLDocument.h"
#include "posting/UpdateThread.h"
#include "support/CompanyFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

int Invoices = 200;
int Rounds = 3;
int Fold = 1;
int FoldEvery = 0;

// The balance rebuild's fold of the item history's waiting changes into the kept stock figures,
// in a snapshot of its own, as the rebuild thread runs it.
void FoldKeptFigures(TIBDatabase& db)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.StartTransaction();
    {
        TIBSQL q;
        q.SetDatabase(&db);
        q.SetTransaction(&tr);
        TItemHist_Update::FoldItemState(q);
        q.Close();
    }
    tr.Commit();
}

// A company file's exchange run: its connection, the run's transaction and its history.
struct TDocsRun {
    explicit TDocsRun(const QString& path)
    {
        Db = testsupport::OpenCompany(path);
        Tr = std::make_unique<TIBTransaction>();
        Tr->SetDefaultDatabase(Db.get());
        Tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Tr->StartTransaction();
        HistoryTr = std::make_unique<TIBTransaction>();
        HistoryTr->SetDefaultDatabase(Db.get());
        HistoryTr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Context = {Db.get(), Tr.get(), nullptr, 1};
        History = std::make_unique<TNvExportImportObject>(Db.get(), HistoryTr.get(), 1, true);
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    ~TDocsRun()
    {
        Q.Close();
        History.reset();
        for (TIBTransaction* t : {Tr.get(), HistoryTr.get()})
            if (t->InTransaction())
                t->Rollback();
    }
    void Exec(const QString& sql)
    {
        ExecSQLValues(Q, sql);
        Tr->CommitRetaining();
    }
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TIBTransaction> Tr, HistoryTr;
    TNvExchangeContext Context;
    std::unique_ptr<TNvExportImportObject> History;
    TIBSQL Q;
};

void BM_ImportSalesInvoices(benchmark::State& state)
{
    RegisterBusinessObjects();
    RegisterExchangeModules();
    testsupport::TempCompany fileA, fileB;
    QTemporaryDir dir;
    {
        auto a = testsupport::OpenCompany(fileA.Path());
        salesinvoicebench::Seed(*a);
        auto b = testsupport::OpenCompany(fileB.Path());
        salesinvoicebench::Seed(*b);
    }
    TDocsRun a(fileA.Path()), b(fileB.Path());
    a.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('JKT', 'Jakarta', 1)"));
    a.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 0)"));
    b.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 1)"));
    TdmDatabase dm;
    dm.NvDatabase()->Firebird()->AdoptDatabase(a.Db.get());
    SetDatabaseDM(&dm);
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();

    // The branch's invoices, entered through the invoice data module, and the document of them.
    {
        salesinvoicebench::ModuleSide clerk(*b.Db);
        for (int i = 0; i < Invoices; ++i)
            clerk.SaveOne();
    }
    // The branch's numbers carry its prefix, as a branch's own series does: head office's
    // series (which the floor's clerk numbers from) never meets them.
    b.Exec(QStringLiteral("update ARINV set INVOICENO = 'SBY-' || INVOICENO"));
    const QString file = dir.filePath(QStringLiteral("faktur.xml"));
    {
        TNvExportManager exporter(b.Context, *b.History);
        ExecSQLValues(b.Q, QStringLiteral("select TRANSACTIONID, KINDCODE, BRANCHCODEID from TRANSHISTORY where KINDCODE = 65 "
                                          "order by TRANSHISTORYID"));
        for (; !b.Q.Eof(); b.Q.Next()) {
            THistoryItem item;
            item.TransactionID = b.Q.Fields(0).AsVariant().toInt();
            item.TransType = 65;
            item.BranchCodeID = b.Q.Fields(2).AsVariant().toInt();
            exporter.HistoryData.Add(item);
        }
        b.Q.Close();
        exporter.ExportToFile(file);
        if (exporter.Written() != Invoices) {
            state.SkipWithError("the branch's invoices were not all exported");
            return;
        }
    }
    const TBenchHistoryKind history = BenchLastHistoryKind(*b.Db);
    // The raw side and the floor number their invoices from rows of their own.
    salesinvoicebench::RawSide raw(*a.Db, BenchOwnNumbering(*a.Db, 9001, QStringLiteral("500000")), history);
    salesinvoicebench::ModuleSide floor(*a.Db);

    // Each round takes the documents in anew: the invoices imported before are taken out again
    // (untimed), so that their numbers and the sender's transactions are free.
    const auto foldIfKept = [&] {
        if (Fold)
            FoldKeptFigures(*a.Db);
    };
    const auto foldAfter = [&](int done) {
        if (FoldEvery > 0 && done % FoldEvery == 0)
            FoldKeptFigures(*a.Db);
    };
    const auto clearImported = [&] {
        a.Exec(QStringLiteral("delete from ARINVDET where ARINVOICEID in (select ARINVOICEID from ARINV where "
                              "IMPORTEDTRANSACTIONID is not null)"));
        a.Exec(QStringLiteral("delete from ARINV where IMPORTEDTRANSACTIONID is not null"));
        foldIfKept();
    };
    const TBenchSide importSide{"import", clearImported, [&] {
                                    TNvImportManager import(a.Context, *a.History, true);
                                    import.OnProgress = [&](int done, int) { foldAfter(done); };
                                    import.ImportFile(file);
                                    if (import.FailCount() > 0 || import.SuccessCount() != Invoices) {
                                        QString why;
                                        TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
                                        for (int i = 0; list && i < list->ChildCount() && why.isEmpty(); ++i)
                                            why = list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
                                        throw std::runtime_error("the bench's import failed an invoice: " + why.toStdString());
                                    }
                                }};
    const TBenchSide rawSide{"raw_inserts", foldIfKept, [&] {
                                 for (int i = 0; i < Invoices; ++i) {
                                     raw.SaveOne();
                                     foldAfter(i + 1);
                                 }
                             }};
    const TBenchSide floorSide{"module_saves", foldIfKept, [&] {
                                   for (int i = 0; i < Invoices; ++i) {
                                       floor.SaveOne();
                                       foldAfter(i + 1);
                                   }
                               }};
    // The measure is the rate: the import at no less than a third of the raw rate is a ratio of
    // at most 3.
    const std::string what =
        std::string("import of sales invoices of five lines, posted (at most 3 times raw inserts), ") +
        (Fold ? "stock figures kept before each round" : "queue never folded before a round") +
        (FoldEvery > 0 ? ", folded after every " + std::to_string(FoldEvery) + " invoices" : std::string());
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, importSide, Rounds);
    ExecSQLValues(a.Q, QStringLiteral("select (select count(*) from ITEMSTATE_UPDATE), (select count(*) from ITEMBALANCEWAREHOUSE), "
                                      "(select count(*) from ITEMHIST) from RDB$DATABASE"));
    std::printf("  after the rounds: %d changes of the item history waiting, %d kept stock figures, %d history rows\n",
                a.Q.Fields(0).AsInteger(), a.Q.Fields(1).AsInteger(), a.Q.Fields(2).AsInteger());
    a.Q.Close();
    std::fflush(stdout);
    FreeUserPrivilage();
    dm.NvDatabase()->Firebird()->DetachDatabase();
    SetDatabaseDM(nullptr);
}

} // namespace

BENCHMARK(BM_ImportSalesInvoices)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchMain(argc, argv, {{"--rows=", &Invoices, 10}, {"--rounds=", &Rounds, 1}, {"--fold=", &Fold, 0}, {"--fold-every=", &FoldEvery, 0}}); }
