// The exchange between company files: importing a document of customers under CONTINUE through
// the customer card module (each customer in its savepoint, committed on its own) beside raw
// inserts of the same rows (the history registration, the customer row, its audit row and the
// series' next number, the import's log row at the end) with a commit per customer, the rows of
// both sides compared value by value before the clock starts; and exporting them through the module (each record read through its card, written,
// the file written and the records marked sent) beside raw reads of the same rows. Embedded
// engine; medians over the rounds and the ratios printed, each beside its floor: the same records
// opened (export) or saved (import) through one customer card kept for the run, as the run keeps
// it (set up once, opened on each record), which is what the module path costs by its nature:
// the card's own reads and save work (checks, numbering, opening balance, history, audit). The
// export shows a second floor, the records read through the module into business objects and
// written into a document: what the object model costs beside a bare read of the rows.
// --rows=N customers (default 2000; the measure of record is --rows=10000), --rounds=N (default 3).
// --calls prints where the export's and the import's client calls and their time go, statement by
// statement.

#include "BenchMain.h"
#include "CallTally.h"
#include "CompanyRows.h"

#include "core/DatabaseDM.h"
#include "core/MasterRecordDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "exchange/ExchangeEngine.h"
#include "exchange/MasterRecordModules.h"
#include "exchange/QRDXMLDocument.h"
#include "model/objects/NvObjPersonData.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/NvXMLObj.h"
#include "setup/PersonDM.h"
#include "model/NvModelRegistration.h"
#include "support/CompanyFixture.h"
#include "support/UserRights.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

int Rows = 2000;
int Rounds = 3;
bool Calls = false;

struct TRun {
    explicit TRun(const QString& path)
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

void Seed(TRun& run, const char* branch, bool native)
{
    run.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('%1', '%1', %2)")
                 .arg(QLatin1String(branch)).arg(native ? 1 : 0));
    run.Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    run.Exec(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT "
                            "Uji', 1, 2026) matching (COMPANYNO)"));
    run.Exec(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Umum')"));
    run.Exec(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'ADMIN', 1)"));
    testsupport::GrantEveryRight(*run.Db, 1, QStringLiteral("USERLEVEL = 1"));
}

const QString RawInsert = QStringLiteral(
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CITY, CURRENCYID, CUSTOMERTYPEID, CREDITLIMIT, SUSPENDED, "
    "TRANSACTIONID, IMPORTEDTRANSACTIONID, BRANCHCODEID) values (gen_id(PERSON_GEN, 1), ?, 0, ?, 'Bandung', 1, 1, 1500000, "
    "0, (select TransactionID from ADDTRANSACTIONSHITORY(45, ?, '', 1, null, 1)), ?, ?)");

// What the import writes for each customer, raw: the history registration and the customer row
// as the card saves it (the cash-on-delivery term, the reserved amounts and dates empty as the
// sender left them, the sending file's transaction), the card's audit row and the series' next
// number; the import's log row once at its end.
const QString RawImportInsert = QStringLiteral(
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CITY, CURRENCYID, CUSTOMERTYPEID, CREDITLIMIT, SUSPENDED, "
    "TERMSID, TRANSACTIONID, IMPORTEDTRANSACTIONID, BRANCHCODEID) values (gen_id(PERSON_GEN, 1), ?, 0, ?, 'Bandung', 1, 1, "
    "1500000, 0, 1, (select TransactionID from ADDTRANSACTIONSHITORY(45, ?, '', 1, null, 1)), ?, ?)");
const QString RawImportAudit = QStringLiteral(
    "insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, COUPLEID, STATUS, INVOICENO) "
    "values (1, 'AC', 'CUS', -1, ?, current_timestamp, gen_id(COUPLEID_GEN, 1), 1, ?)");
const QString RawImportNextNumber =
    QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (26, ?) matching (MODULEID)");
const QString RawImportLog = QStringLiteral(
    "insert into EXPORTIMPORTHIST (EXIMID, EXIMNAME, USERID, STATUSHIST, EXIMDATE, EXIMTIME, IMPORTMESSAGE) values "
    "(gen_id(EXPORTIMPORTHIST_GEN, 1), 'pelanggan_Log', 1, 2, current_date, current_time, ?)");

void RunBench(benchmark::State& state, bool exporting)
{
    RegisterBusinessObjects();
    RegisterExchangeModules();
    testsupport::TempCompany fileA, fileB;
    QTemporaryDir dir;
    TRun a(fileA.Path()), b(fileB.Path());
    Seed(a, "JKT", true);
    Seed(b, "SBY", true);
    b.Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('JKT', 'Jakarta', 0)"));
    // The cash-on-delivery term the card gives a new customer, there before either side runs.
    b.Exec(QStringLiteral("insert into TERMOPMT (TERMID, DISCPC, DISCDAYS, NETDAYS, TERMNAME, COD) values (1, 0, 0, 0, 'C.O.D', 1)"));
    TdmDatabase dm;
    dm.NvDatabase()->Firebird()->AdoptDatabase(b.Db.get());
    SetDatabaseDM(&dm);
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();

    // A's customers, registered as new.
    for (int i = 0; i < Rows; ++i)
        ExecSQLValues(a.Q, RawInsert, {QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Toko %1").arg(i), 1,
                                       Variant(), 1});
    a.Exec(QStringLiteral("update PERSONDATA set IMPORTEDTRANSACTIONID = null"));
    // The sending file's transaction of each customer, which the import keeps on the row.
    std::vector<int> sentTransactions;
    for (ExecSQLValues(a.Q, QStringLiteral("select TRANSACTIONID from PERSONDATA order by PERSONNO")); !a.Q.Eof(); a.Q.Next())
        sentTransactions.push_back(a.Q.Fields(0).AsInteger());
    a.Q.Close();
    const QString file = dir.filePath(QStringLiteral("pelanggan.xml"));
    const auto fillHistory = [&](THistoryData& data) {
        ExecSQLValues(a.Q, QStringLiteral("select TRANSACTIONID from TRANSHISTORY where KINDCODE = 45 order by TRANSHISTORYID"));
        for (; !a.Q.Eof(); a.Q.Next()) {
            THistoryItem item;
            item.TransactionID = a.Q.Fields(0).AsVariant().toInt();
            item.TransType = 45;
            item.BranchCodeID = 1;
            data.Add(item);
        }
        a.Q.Close();
    };

    const TBenchSide exportModule{"export", [&] { a.Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = -1")); },
                                  [&] {
                                      TNvExportManager exporter(a.Context, *a.History);
                                      fillHistory(exporter.HistoryData);
                                      exporter.ExportToFile(file);
                                  }};
    const TBenchSide rawReads{"raw_reads", {}, [&] {
                                  THistoryData data;
                                  fillHistory(data);
                                  for (const THistoryItem& item : data.Items) {
                                      ExecSQLValues(a.Q, QStringLiteral("select * from PERSONDATA where TRANSACTIONID = ?"),
                                                    {item.TransactionID});
                                      a.Q.Close();
                                  }
                              }};
    // The floor: what the module path costs by its nature, each record opened on the one
    // customer card of the run, without the document, the file or the marking.
    const TBenchSide cardOpens{"card_opens", {}, [&] {
                                   THistoryData data;
                                   fillHistory(data);
                                   std::unique_ptr<TMasterRecordDM> card;
                                   for (const THistoryItem& item : data.Items) {
                                       ExecSQLValues(a.Q, QStringLiteral("select ID from PERSONDATA where TRANSACTIONID = ?"),
                                                     {item.TransactionID});
                                       const int id = a.Q.Fields(0).AsVariant().toInt();
                                       a.Q.Close();
                                       if (card) {
                                           CustomerKind().Reopen(*card, id, false);
                                           continue;
                                       }
                                       card = CustomerKind().CreateCard(a.Context, id);
                                       card->SetIgnoreEvent(true);
                                       card->OpenData();
                                   }
                               }};
    // The floor with the business objects: each record read through its module on the run's
    // card into a customer object and written into a document, without the file, the history
    // row or the marking.
    const TBenchSide objectsWritten{"objects_written", {}, [&] {
                                        THistoryData data;
                                        fillHistory(data);
                                        TNvCardsOfRun cards(a.Context);
                                        auto document = NewQRDXML();
                                        TNvXMLWriterObj writer(document.get());
                                        for (const THistoryItem& item : data.Items) {
                                            TNvObjCustomer request, result;
                                            request.PrepareXMLKeys();
                                            result.PrepareXMLKeys();
                                            request.TransactionID.SetInteger(item.TransactionID);
                                            request.SetState(TNvCustomObjectTable::stNone);
                                            TNvXMLExecuteModule execute(a.Context);
                                            if (!execute.Execute(result, request))
                                                throw std::runtime_error("the bench's customer could not be read");
                                            result.SetState(TNvCustomObjectTable::stInsert);
                                            writer.WriteTable(result);
                                            writer.Finish();
                                        }
                                    }};
    if (exporting && Calls) {
        exportModule.Setup();
        TCallTally tally;
        tally.Start(*a.Db);
        exportModule.Run();
        tally.Stop();
        tally.Print("export (a document: a customer)", Rows);
    }
    if (exporting)
        RunAlternatingWithFloor(state, "export of customers (at most 3 times raw reads)", rawReads, cardOpens, exportModule, Rounds,
                                &objectsWritten, "the business object filled through the module and written into the document");
    else
        exportModule.Setup(), exportModule.Run();

    const auto clearB = [&] {
        b.Exec(QStringLiteral("delete from PERSONDATA"));
        b.Exec(QStringLiteral("delete from TRANSHISTORY"));
        b.Exec(QStringLiteral("delete from EXPORTIMPORTHIST"));
        b.Exec(QStringLiteral("delete from AUDIT"));
        b.Exec(QStringLiteral("delete from NEXTINVOICENUMBER where MODULEID = 26"));
    };
    int reused = 0;
    const TBenchSide importModule{"import", clearB, [&] {
                                      TNvImportManager import(b.Context, *b.History, true);
                                      import.ImportFile(file);
                                      reused = import.CardsReused();
                                      if (import.FailCount() > 0)
                                          throw std::runtime_error("the bench's import failed a customer");
                                  }};
    const TBenchSide rawInserts{"raw_inserts", clearB, [&] {
                                    for (int i = 0; i < Rows; ++i) {
                                        const QString number = QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0'));
                                        const QString name = QStringLiteral("Toko %1").arg(i);
                                        ExecSQLValues(b.Q, RawImportInsert, {number, name, 2, sentTransactions.at(size_t(i)), 2});
                                        ExecSQLValues(b.Q, RawImportAudit, {name, number});
                                        ExecSQLValues(b.Q, RawImportNextNumber,
                                                      {QStringLiteral("C-%1").arg(i + 1, 6, 10, QLatin1Char('0'))});
                                        b.Tr->CommitRetaining();
                                    }
                                    ExecSQLValues(b.Q, RawImportLog, {QStringLiteral("%1 success, 0 fail").arg(Rows)});
                                    b.Tr->CommitRetaining();
                                }};
    // The measure is the rate: the import at no less than two thirds of the raw rate is a ratio
    // of at most 1.5.
    // The floor: each customer saved on the one customer card of the run with a commit of its
    // own, as a clerk saves it with its number typed, without the document, the savepoints, the
    // acknowledgement or the history row.
    const TBenchSide cardSaves{"card_saves", clearB, [&] {
                                   std::unique_ptr<TMasterRecordDM> card;
                                   for (int i = 0; i < Rows; ++i) {
                                       if (card) {
                                           CustomerKind().Reopen(*card, -1, true);
                                       } else {
                                           card = CustomerKind().CreateCard(b.Context, -1);
                                           card->SetIgnoreEvent(true);
                                           static_cast<TdmPerson&>(*card).ProposeNumber = false;
                                           card->OpenData();
                                       }
                                       if (card->DataSet()->State() != TDataSetState::dsInsert)
                                           card->DataSet()->Insert();
                                       card->DataSet()->FieldByName(QStringLiteral("PERSONNO"))
                                           ->SetAsString(QStringLiteral("C-%1").arg(i, 6, 10, QLatin1Char('0')));
                                       card->DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Toko %1").arg(i));
                                       card->DataSet()->FieldByName(QStringLiteral("CITY"))->SetAsString(QStringLiteral("Bandung"));
                                       card->DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(1);
                                       card->DataSet()->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->SetAsInteger(1);
                                       card->SaveRecord();
                                       b.Tr->CommitRetaining();
                                   }
                               }};
    if (!exporting && Calls) {
        importModule.Setup();
        TCallTally tally;
        tally.Start(*b.Db);
        importModule.Run();
        tally.Stop();
        tally.Print("import (a document: a customer)", Rows);
    }
    // Before the clock starts: the raw inserts write what the import writes, value by value (keys,
    // transactions and moments of entry aside).
    bool alike = true;
    if (!exporting) {
        const QStringList masked = {QStringLiteral("ID"), QStringLiteral("TRANSACTIONID"), QStringLiteral("TRANSHISTORYID"),
                                    QStringLiteral("HISTORYDATE"), QStringLiteral("CREATEDTIME"), QStringLiteral("MODIDATE"),
                                    QStringLiteral("AUDITID"), QStringLiteral("COUPLEID"), QStringLiteral("EXIMID"),
                                    QStringLiteral("EXIMDATE"), QStringLiteral("EXIMTIME")};
        std::vector<TCompanyContents> added;
        for (const TBenchSide* side : {&rawInserts, &importModule}) {
            side->Setup();
            const TCompanyContents before = CompanyTableContents(*b.Db, masked);
            side->Run();
            added.push_back(CompanyRowsAdded(before, CompanyTableContents(*b.Db, masked)));
        }
        QString differ = CompanyRowsDiffer(added[0], added[1], "raw_inserts", "import");
        if (!differ.isEmpty())
            differ = QStringLiteral("the raw_inserts and the import do not write the same rows:\n") + differ;
        alike = BenchSidesWriteAlike(state, differ);
    }
    if (!exporting && alike) {
        RunAlternatingWithFloor(state, "import of customers under CONTINUE (at most 1.5 times raw inserts)", rawInserts, cardSaves,
                                importModule, Rounds);
        std::printf("import: %d of %d customers saved on the card kept from the customer before\n", reused, Rows);
        state.counters["cards_reused"] = reused;
    }
    FreeUserPrivilage();
    dm.NvDatabase()->Firebird()->DetachDatabase();
    SetDatabaseDM(nullptr);
}

void BM_ExchangeExport(benchmark::State& state) { RunBench(state, true); }
void BM_ExchangeImport(benchmark::State& state) { RunBench(state, false); }

} // namespace

BENCHMARK(BM_ExchangeExport)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeImport)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchMain(argc, argv, {{"--rows=", &Rows, 10}, {"--rounds=", &Rounds, 1}}, {{"--calls", &Calls, true}}); }
