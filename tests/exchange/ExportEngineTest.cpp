// The export of records from company file A and their import into B: records made through
// the card data module, written to a plain and an enciphered file, applied in B and compared
// by business key; deletions travel and are applied; records of kinds the exchange does not
// carry are named and stay unsent; an export whose file cannot be written marks nothing and
// records no run. The order of a list by kind.
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExtractMaintainDM.h"

#include "setup/CusTypeDM.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace exchangetest;

namespace {

// A type saved through its card, as a clerk saves it.
void NewCustomerType(TCompanyRun& run, const QString& name)
{
    // The fifth argument names the record to open. Here it is -1, where DeleteCustomerType passes
    // a real id, so the card starts without an existing type.
    TdmCusType card(nullptr, run.Db.get(), run.Tr.get(), 0, 0, -1, 0, run.Context.UserID);
    card.SetIgnoreEvent(true);
    card.OpenData();
    // OpenData may already have put the data set into insert state. Insert is called only when it
    // has not, so one new row is filled and saved.
    if (card.DataSet()->State() != TDataSetState::dsInsert)
        card.DataSet()->Insert();
    card.DataSet()->FieldByName(QStringLiteral("TYPENAME"))->SetAsString(name);
    card.SaveData();
    // The commit makes the new type and its history visible to other connections, while
    // CommitRetaining keeps the same transaction usable for the next call on this run.
    run.Tr->CommitRetaining();
}

// Looks the id up by name, opens the card on that record and deletes through the card, so that the
// deletion gets its own history entry as a clerk's would. The name must exist in CUSTTYPE; only
// the first row found is used.
void DeleteCustomerType(TCompanyRun& run, const QString& name)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    q.SetSQLText(QStringLiteral("select CUSTOMERTYPEID from CUSTTYPE where TYPENAME = ?"));
    q.Params(0).SetAsString(name);
    q.ExecQuery();
    const int id = q.Fields(0).AsVariant().toInt();
    q.Close();
    TdmCusType card(nullptr, run.Db.get(), run.Tr.get(), 0, 0, id, 0, run.Context.UserID);
    card.SetIgnoreEvent(true);
    card.OpenData();
    card.DeleteData();
    // The deletion must be committed here: one test deletes through a second connection while
    // company A is exporting, and expects A to find the new history entry afterwards.
    run.Tr->CommitRetaining();
}


} // namespace

// Sends the same three types twice, once in each file format, and then one deletion. The body of
// the loop resets both companies at its start, so neither round depends on what the other left
// behind.
TEST_F(ExchangeTest, RecordsTravelFromAToBInPlainAndEncipheredFiles)
{
    for (const char* name : {"Grosir", "Eceran", "Agen"})
        NewCustomerType(*A, QString::fromLatin1(name));
    for (const char* fileName : {"cabang.xml", "cabang.ziz"}) {
        SCOPED_TRACE(fileName);
        // Without this the second round would meet the types the first one imported, and a type B
        // already has is counted as a failure, as the repeated import below shows.
        B->Exec(QStringLiteral("delete from CUSTTYPE"));
        // State -1 means unsent and 0 means sent. Putting the entries back to -1 lets FillUnsent
        // find the same three again in the second round.
        A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = -1"));
        TNvExportManager exporter(A->Context, *A->History);
        exporter.Password = QStringLiteral("kunci-cabang");
        FillUnsent(*A, exporter.HistoryData);
        ASSERT_EQ(exporter.HistoryData.Count(), 3);
        const QString file = File(QString::fromLatin1(fileName));
        exporter.ExportToFile(file);
        EXPECT_EQ(exporter.Written(), 3);
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        // All three creations must have moved from -1 to 0, which happens only through
        // ExportToFile.
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = 0")), QStringList{QStringLiteral("3")});
        // EximID is read after the export, when the run has its row. The run is named after the
        // file without its extension, so both cabang.xml and cabang.ziz give "cabang"; the last 1
        // is the user.
        EXPECT_EQ(A->Rows(QStringLiteral("select STATUSHIST, EXIMNAME, USERID from EXPORTIMPORTHIST where EXIMID = %1").arg(exporter.EximID())),
                  QStringList{QStringLiteral("1|cabang|1")});
        EXPECT_EQ(QFile(file).size() > 0, true);

        TNvImportManager import(B->Context, *B->History, true);
        import.Password = QStringLiteral("kunci-cabang");
        // ImportFile is true when the records went in. On failure the test prints the
        // acknowledgement and the readable content of the file, which for the enciphered format
        // needs the password.
        EXPECT_TRUE(import.ImportFile(file)) << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString()
                                             << QString::fromUtf8(exchange::ReadExchangeFile(file, import.Password)).toStdString();
        EXPECT_EQ(import.HistorySummary(), QStringLiteral("3 success, 0 fail"));
        // Every record equal by its name, attributed to the sending branch.
        EXPECT_EQ(B->Rows(QStringLiteral("select t.TYPENAME, b.BRANCHCODE from CUSTTYPE t join BRANCHCODES b on b.BRANCHCODEID = "
                                         "t.BRANCHCODEID order by 1")),
                  (QStringList{QStringLiteral("Agen|jkt"), QStringLiteral("Eceran|jkt"), QStringLiteral("Grosir|jkt")}));
        // Only names are compared, never ids, because each company numbers its own records.
        EXPECT_EQ(B->Rows(QStringLiteral("select t.TYPENAME from CUSTTYPE t order by 1")),
                  A->Rows(QStringLiteral("select t.TYPENAME from CUSTTYPE t order by 1")));
        // The same file again changes nothing.
        TNvImportManager again(B->Context, *B->History, true);
        again.Password = QStringLiteral("kunci-cabang");
        // A repeat is reported as failed, not skipped: the result is false and the summary counts
        // three failures, yet the table still holds three rows, so no duplicate was made.
        EXPECT_FALSE(again.ImportFile(file));
        EXPECT_EQ(again.HistorySummary(), QStringLiteral("0 success, 3 fail"));
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CUSTTYPE")), QStringList{QStringLiteral("3")});
    }
    // A deletion travels and is applied; the deleted record itself is not sent again.
    DeleteCustomerType(*A, QStringLiteral("Eceran"));
    TNvExportManager exporter(A->Context, *A->History);
    exporter.Password = QStringLiteral("kunci-cabang");
    // STATUS 1 is a creation and 2 a deletion. With all creations marked as sent, the deletion is
    // the only unsent entry, which is why the count below is 1.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where STATUS = 1"));
    FillUnsent(*A, exporter.HistoryData);
    ASSERT_EQ(exporter.HistoryData.Count(), 1);
    exporter.ExportToFile(File(QStringLiteral("hapus.ziz")));
    TNvImportManager import(B->Context, *B->History, true);
    import.Password = QStringLiteral("kunci-cabang");
    EXPECT_TRUE(import.ImportFile(File(QStringLiteral("hapus.ziz"))));
    // B still held Agen, Eceran and Grosir from the second round, so only the deletion in the file
    // can have removed Eceran.
    EXPECT_EQ(B->Rows(QStringLiteral("select t.TYPENAME from CUSTTYPE t order by 1")),
              (QStringList{QStringLiteral("Agen"), QStringLiteral("Grosir")}));
    EXPECT_EQ(B->Rows(QStringLiteral("select t.TYPENAME from CUSTTYPE t order by 1")),
              A->Rows(QStringLiteral("select t.TYPENAME from CUSTTYPE t order by 1")));
}

// More records than one statement of the export names, with names a file must escape: every
// record sent is marked sent, its creation and, once deleted, its deletion; the other company
// ends with exactly the records of this one.
TEST_F(ExchangeTest, ManyRecordsWithOddNamesTravelAndAreAllMarkedSent)
{
    // An even number, so that deleting every second type below gives exactly half: 225 deletions.
    constexpr int Types = 450;
    // Each name is unique through its number and mixes markup characters, quotes, accented letters
    // and a run of one to three spaces. For i = 7 it is T007 & <G> "0" ñé, two spaces and 7. The
    // longest has 23 characters, well within the column.
    const auto name = [](int i) -> QString {
        return QStringLiteral("T%1 & <G> \"%2\" \u00f1\u00e9").arg(i, 3, 10, QLatin1Char('0')).arg(i % 7) +
               QString(1 + i % 3, QLatin1Char(' ')) + QStringLiteral("%1").arg(i);
    };
    for (int i = 0; i < Types; ++i)
        NewCustomerType(*A, name(i));
    // One full journey from A to B with fresh managers, so counts do not carry over from the call
    // before. The caller states how many entries are unsent in A, and every one of them must be
    // written and imported.
    const auto send = [&](const QString& fileName, int records) {
        TNvExportManager exporter(A->Context, *A->History);
        FillUnsent(*A, exporter.HistoryData);
        // A failed ASSERT leaves only this lambda, not the test, so the checks after the call
        // still run.
        ASSERT_EQ(exporter.HistoryData.Count(), records);
        exporter.ExportToFile(File(fileName));
        EXPECT_EQ(exporter.Written(), records);
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        TNvImportManager import(B->Context, *B->History, true);
        EXPECT_TRUE(import.ImportFile(File(fileName)));
        EXPECT_EQ(import.HistorySummary(), QStringLiteral("%1 success, 0 fail").arg(records));
    };
    send(QStringLiteral("semua.xml"), Types);
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = 0")),
              QStringList{QString::number(Types)});
    const QString names = QStringLiteral("select TYPENAME from CUSTTYPE order by 1");
    EXPECT_EQ(B->Rows(names).size(), Types);
    EXPECT_EQ(B->Rows(names), A->Rows(names));
    // Takes the types 0, 2, 4 up to 448 and leaves the odd ones, so the records that remain are
    // spread over the whole range.
    for (int i = 0; i < Types; i += 2)
        DeleteCustomerType(*A, name(i));
    send(QStringLiteral("hapus.xml"), Types / 2);
    // A deletion adds an entry and leaves the creation's entry in place: 450 rows with status 1
    // and 225 with status 2. Any entry left unsent would show as a further group with state -1.
    EXPECT_EQ(A->Rows(QStringLiteral("select STATUS, HISTORYSTATE, count(*) from TRANSHISTORY group by 1, 2 order by 1, 2")),
              (QStringList{QStringLiteral("1|0|%1").arg(Types), QStringLiteral("2|0|%1").arg(Types / 2)}));
    EXPECT_EQ(B->Rows(names).size(), Types / 2);
    EXPECT_EQ(B->Rows(names), A->Rows(names));
}

// Two exports fail in different ways, one before anything can be opened and one in the middle of
// writing. A third then succeeds with the same records, which shows that the failures left them
// ready to be sent.
TEST_F(ExchangeTest, AnExportWhoseFileCannotBeWrittenMarksNothingAndRecordsNoRun)
{
    NewCustomerType(*A, QStringLiteral("Grosir"));
    NewCustomerType(*A, QStringLiteral("Eceran"));
    // Each attempt collects the unsent entries anew and gives back the error's text, or "<no
    // error>" when the export went through.
    const auto exportTo = [&](const QString& file) {
        TNvExportManager exporter(A->Context, *A->History);
        FillUnsent(*A, exporter.HistoryData);
        return MessageOf([&] { exporter.ExportToFile(file); });
    };
    // A folder below a regular file, which nobody can make.
    WriteFile(File(QStringLiteral("plain")), "x");
    // Only the start of the message is compared, as the reason after the colon comes from the
    // system. The message names the file without its folder.
    EXPECT_TRUE(exportTo(File(QStringLiteral("plain/sub/out.xml"))).startsWith(QStringLiteral("The file out.xml cannot be written: ")));
    // A writer that stops half-way.
    exchange::TExchangeWriter saved = exchange::ExchangeFileWriter();
    // ExchangeFileWriter returns a reference, so assigning to it replaces the writer for every
    // export that follows, not just for this one.
    exchange::ExchangeFileWriter() = [](QIODevice& device, const QByteArray& bytes) {
        // Half of the bytes really reach the device before the failure is reported; the check
        // below that out.xml does not exist therefore proves that a partial file is not left under
        // the final name.
        device.write(bytes.left(bytes.size() / 2));
        return false;
    };
    const QString message = exportTo(File(QStringLiteral("out.xml")));
    // The real writer goes back before any check runs, because the last export of this test and
    // the tests after it need it.
    exchange::ExchangeFileWriter() = saved;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file out.xml cannot be written: "))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("out.xml"))));
    // Covers both failed attempts: no entry may have any state other than unsent.
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE <> -1")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from EXPORTIMPORTHIST")), QStringList{QStringLiteral("0")});
    // Written at last: marked and recorded.
    EXPECT_EQ(exportTo(File(QStringLiteral("out.xml"))), QStringLiteral("<no error>"));
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = 0")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from EXPORTIMPORTHIST")), QStringList{QStringLiteral("1")});
}

// A kind that cannot be carried must not stop the others: of three unsent entries one is written
// and two are reported, each with its reason.
TEST_F(ExchangeTest, KindsTheExchangeDoesNotCarryAreNamedAndStayUnsent)
{
    NewCustomerType(*A, QStringLiteral("Grosir"));
    // The two entries are made straight through the stored procedure, since no card is used for
    // these kinds here. In Firebird a select inside an execute block needs an into, which is the
    // only use of t.
    A->Exec(QStringLiteral("execute block as declare t integer; begin select TransactionID from ADDTRANSACTIONSHITORY(175, 1, "
                           "'X-1', 1, null, 1) into :t; select TransactionID from ADDTRANSACTIONSHITORY(180, 1, 'Y-1', 1, "
                           "null, 1) into :t; end"));
    TNvExportManager exporter(A->Context, *A->History);
    FillUnsent(*A, exporter.HistoryData);
    ASSERT_EQ(exporter.HistoryData.Count(), 3);
    exporter.ExportToFile(File(QStringLiteral("out.xml")));
    EXPECT_EQ(exporter.Written(), 1);
    EXPECT_EQ(exporter.LeftOut(),
              (QStringList{QStringLiteral("X-1 (kind 175) was not exported and stays unsent: records of kind 175 are not carried by "
                                          "the exchange"),
                           QStringLiteral("Y-1 (kind 180) was not exported and stays unsent: records of kind 180 are not carried by "
                                          "the exchange")}));
    // The reason is also stored with the entry, whose state stays -1, so a later export would pick
    // it up again. The customer type, kind 35, is marked sent and has no message.
    EXPECT_EQ(A->Rows(QStringLiteral("select TRANSTYPE, HISTORYSTATE, HISTORYMESSAGE from TRANSHISTORY order by TRANSHISTORYID")),
              (QStringList{QStringLiteral("35|0|<null>"),
                           QStringLiteral("175|-1|records of kind 175 are not carried by the exchange"),
                           QStringLiteral("180|-1|records of kind 180 are not carried by the exchange")}));
}

// Works on entries in memory, without a company file. The input is deliberately out of order and
// has two deletions, one kind that is not carried and one code that is changed on the way.
TEST(ExchangeOrderTest, DeletionsFirstThenByKindWithTheGroupsTogether)
{
    const auto item = [](int code, int status, const char* no) {
        THistoryItem i;
        i.TransType = code;
        i.SetIndexStatus(status);
        i.SourceNo = QString::fromLatin1(no);
        return i;
    };
    THistoryData data;
    for (const THistoryItem& i : {item(65, 2, "SI-del"), item(45, 1, "C-1"), item(65, 1, "SI-1"), item(85, 1, "PAY-1"),
                                  item(80, 1, "PI-1"), item(16, 1, "G-1"), item(75, 1, "RET-1"), item(70, 1, "RCV-1"),
                                  item(175, 1, "X-1"), item(10, 2, "1101")})
        data.Add(i);
    // Sorts Items in place, takes out the entries whose kind is not carried and returns them. Ten
    // entries go in, nine stay and X-1 comes back.
    const std::vector<THistoryItem> leftOut = data.OrderByTransType();
    QStringList order;
    for (const THistoryItem& i : data.Items)
        order << QStringLiteral("%1:%2").arg(i.SourceNo).arg(i.TransType);
    // The order is not simply numeric: RET-1 of kind 75 stands before RCV-1 of kind 70. G-1 was
    // added with code 16 and comes out as 15, so the call also changes the kind of an entry.
    EXPECT_EQ(order, (QStringList{"SI-del:65", "1101:10", "G-1:15", "C-1:45", "SI-1:65", "RET-1:75", "RCV-1:70", "PI-1:80", "PAY-1:85"}));
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].SourceNo, QStringLiteral("X-1"));
}

// Documents go in the order they were first saved, after every master record: a sale of goods
// bought before follows that purchase whatever their kinds; documents whose saving is not known
// keep the order of their kinds.
TEST(ExchangeOrderTest, DocumentsGoInTheOrderTheyWereFirstSavedAfterTheMasterRecords)
{
    // The saved number is the position of the first saving; 0 means it is not known, as for JV-9
    // and DO-9.
    const auto item = [](int code, const char* no, int saved) {
        THistoryItem i;
        i.TransType = code;
        i.SetIndexStatus(1);
        i.SourceNo = QString::fromLatin1(no);
        i.FirstRegistration = saved;
        return i;
    };
    THistoryData data;
    for (const THistoryItem& i : {item(155, "RS-1", 9), item(65, "SI-1", 5), item(15, "A", 7), item(80, "PI-1", 2),
                                  item(145, "WO-1", 8), item(70, "RCV-1", 6), item(45, "C-1", 1), item(140, "BOM-1", 3),
                                  item(95, "JV-9", 0), item(60, "DO-9", 0)})
        data.Add(i);
    EXPECT_TRUE(data.OrderByTransType().empty());
    QStringList order;
    for (const THistoryItem& i : data.Items)
        order << i.SourceNo;
    // A is a master record and leads although its number is 7. DO-9 and JV-9 have no number and
    // follow their kinds, 60 before 95, although JV-9 was added first. SI-1 with 5 goes before
    // RCV-1 with 6.
    EXPECT_EQ(order, (QStringList{"A", "C-1", "DO-9", "JV-9", "BOM-1", "PI-1", "SI-1", "RCV-1", "WO-1", "RS-1"}));
}

// Drives the selection without its window, in the order the window needs: load the names, load the
// list by a filter, set the file name, tick, export, and load again.
TEST_F(ExchangeTest, TheSelectionListsWhatIsUnsentTicksAndExportsItAndListsADeletionOnceItsRecordWasSent)
{
    for (const char* name : {"Grosir", "Eceran"})
        NewCustomerType(*A, QString::fromLatin1(name));
    TdmExtractData extract(A->Db.get(), 1);
    extract.LoadUserNames();
    EXPECT_EQ(extract.AllUserNames(), QStringList{QStringLiteral("ADMIN")});
    TExtractFilter filter;
    filter.Types = {35};
    filter.UserNames = extract.AllUserNames();
    extract.LoadHistory(filter);
    ASSERT_EQ(extract.Rows().size(), 2u);
    // Rows come sorted by reference, not by age: Grosir was saved first but Eceran is listed
    // first.
    EXPECT_EQ(extract.Rows()[0].Reference, QStringLiteral("Eceran"));
    EXPECT_EQ(extract.Rows()[0].TransactionType, QStringLiteral("Customer Type"));
    EXPECT_EQ(extract.Rows()[0].UserName, QStringLiteral("ADMIN"));
    // With true the call raises the message when nothing is ticked; with false, as used further
    // down, it only answers.
    EXPECT_EQ(MessageOf([&] { extract.HasCheckedRows(true); }),
              QStringLiteral("KESTROVA Failed To Extract Data!\r\nThere is no data to be extract."));
    // A path that ends in a separator has a folder but no file name, and is refused before any
    // export starts.
    EXPECT_EQ(MessageOf([&] { extract.SetFileName(File(QStringLiteral("sub/"))); }), QStringLiteral("File Name has not been entered"));
    extract.SetFileName(File(QStringLiteral("kirim")));
    EXPECT_EQ(extract.FileName(), File(QStringLiteral("kirim.XML")));
    // After this call the rows are ticked, and ExportSelected sends them to the file name set
    // above.
    extract.CheckAll(false);
    extract.ExportSelected();
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("kirim.XML"))));
    EXPECT_FALSE(extract.HasCheckedRows(false)) << "the ticks are cleared";
    extract.LoadHistory(filter);
    EXPECT_TRUE(extract.Rows().empty()) << "what was sent is no longer listed as unsent";
    // A deletion of a sent record is listed, and the record it deletes is not.
    DeleteCustomerType(*A, QStringLiteral("Eceran"));
    // Sent entries are now listed as well. Grosir shows as sent (1, 0) and Eceran only as its
    // unsent deletion (2, -1); its sent creation is held back because the record is gone.
    filter.StateExported = true;
    extract.LoadHistory(filter);
    QStringList listed;
    for (const TExtractRow& r : extract.Rows())
        listed << QStringLiteral("%1:%2:%3").arg(r.Reference).arg(r.IndexStatus).arg(r.IndexStatusHist);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Eceran:2:-1"), QStringLiteral("Grosir:1:0")}));
}

// Guards the marking step: it may touch only the entries that were in the file, not whatever is
// unsent for the same records when the export ends.
TEST_F(ExchangeTest, ADeletionAnotherClerkSavesWhileTheExportRunsStaysToBeSent)
{
    NewCustomerType(*A, QStringLiteral("Grosir"));
    NewCustomerType(*A, QStringLiteral("Eceran"));
    // A second connection to A's own company file, so its commit arrives from outside the
    // exporter's transaction.
    TCompanyRun otherClerk(CompanyA.Path());
    TNvExportManager exporter(A->Context, *A->History);
    FillUnsent(*A, exporter.HistoryData);
    ASSERT_EQ(exporter.HistoryData.Count(), 2);
    // Every record is loaded and written; before the file is on disk the other clerk of A
    // deletes one of them.
    exporter.OnProgress = [&](int done, int count) {
        // True at the last step only, here 2 of 2, so the deletion happens once and after both
        // types were loaded.
        if (done == count)
            DeleteCustomerType(otherClerk, QStringLiteral("Eceran"));
    };
    exporter.ExportToFile(File(QStringLiteral("out.xml")));
    EXPECT_EQ(exporter.Written(), 2);
    // The file carried both types as they were; the deletion it did not carry waits to be sent.
    EXPECT_EQ(A->Rows(QStringLiteral("select STATUS, HISTORYSTATE from TRANSHISTORY order by TRANSHISTORYID")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("1|0"), QStringLiteral("2|-1")}));
    // A fresh collection finds the deletion alone, so the next export would carry it.
    THistoryData next;
    FillUnsent(*A, next);
    ASSERT_EQ(next.Count(), 1);
    EXPECT_EQ(next.Items[0].IndexStatus, 2);
}

// Names longer than a document number, up to the column's full width (forty characters, some
// of them two bytes in UTF-8), travel whole: created, then deleted (the deletion's history names
// the record by its name).
TEST_F(ExchangeTest, ANameOfTheColumnsFullWidthTravelsWhole)
{
    // Expects exactly one unsent entry in A, so the caller has to send or mark everything else
    // first.
    const auto send = [&](const QString& fileName) {
        TNvExportManager exporter(A->Context, *A->History);
        FillUnsent(*A, exporter.HistoryData);
        ASSERT_EQ(exporter.HistoryData.Count(), 1);
        exporter.ExportToFile(File(fileName));
        EXPECT_EQ(exporter.Written(), 1);
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        TNvImportManager import(B->Context, *B->History, true);
        EXPECT_TRUE(import.ImportFile(File(fileName))) << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString();
        EXPECT_EQ(import.HistorySummary(), QStringLiteral("1 success, 0 fail"));
    };
    const QString names = QStringLiteral("select TYPENAME from CUSTTYPE order by 1");
    // The lengths are 37, 40 and 40 characters. In UTF-8 the second takes 41 bytes and the third
    // 80, so a limit counted in bytes would cut them.
    for (const QString& name : {QString(37, QLatin1Char('G')), QStringLiteral("Pelanggan Grosir Wilayah Timur \u00d1 xxxxxxx"),
                                QString(40, QChar(0x00e9))}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_LE(name.size(), 40);
        NewCustomerType(*A, name);
        send(QStringLiteral("baru.xml"));
        EXPECT_EQ(B->Rows(names), QStringList{name});
        DeleteCustomerType(*A, name);
        // Leaves the deletion as the single unsent entry that send asks for.
        A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where STATUS = 1"));
        send(QStringLiteral("hapus.xml"));
        // B is empty again after each round, which lets the next round compare its table with one
        // name.
        EXPECT_EQ(B->Rows(names), QStringList());
    }
}
