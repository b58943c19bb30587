// The import of an exchange document into a company file: the five-transaction cases of the
// error policies with the run owning its transaction and with the caller owning it, the
// acknowledgement and its log file, the history row with its counts, a second import of the
// same file, the refusal of documents from elsewhere and of records without an operation.
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"
#include "model/xml/NvXMLDocument.h"

#include <QtCore/QFile>
#include <vector>

using namespace exchangetest;

namespace {

// A document of customer types from branch JKT; an empty name fails the type's checks.
QByteArray TypesDocument(const QStringList& names, const QString& onError, const QString& operation = QStringLiteral("Add"),
                         const QString& branch = QStringLiteral("JKT"))
{
    // The texts go into the XML unescaped, so a name must not hold characters such as & or <.
    // ACCOUNTANTCOPYID is written empty so that a case can put an id there by replacing this exact
    // piece of text.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QRDXML EximID=\"3\" BranchCode=\"" + branch.toUtf8()
                      + "\" ACCOUNTANTCOPYID=\"\"><TRANSACTIONS OnError=\"" + onError.toUtf8() + "\">";
    // Numbers start at 1, so the third name gets REQUESTID 3 and TRANSACTIONID 103. The tests
    // below rely on this: a document with one name carries transaction 101 whatever the name is.
    // The record's own BRANCHCODEID stays JKT even when the caller passes another branch for the
    // root.
    int n = 0;
    for (const QString& name : names) {
        ++n;
        text += "<CUSTOMERTYPE operation=\"" + operation.toUtf8() + "\" REQUESTID=\"" + QByteArray::number(n)
                + "\"><TRANSACTIONID>" + QByteArray::number(100 + n) + "</TRANSACTIONID><BRANCHCODEID>JKT</BRANCHCODEID>"
                + "<TYPENAME>" + name.toUtf8() + "</TYPENAME></CUSTOMERTYPE>";
    }
    text += "</TRANSACTIONS></QRDXML>\n";
    return text;
}


} // namespace

TEST_F(ExchangeTest, FiveTransactionsWhoseThirdFailsUnderEachPolicy)
{
    // The empty name stands in the middle on purpose: two good records before it show what a
    // policy keeps or undoes, and two after it show whether the run goes on.
    const QStringList names{QStringLiteral("Grosir"), QStringLiteral("Eceran"), QString(), QStringLiteral("Agen"),
                            QStringLiteral("Proyek")};
    // One row per policy and transaction owner. Kept must be in alphabetical order, because it is
    // compared as a list with a query ordered by TYPENAME. AlsoNamed entries have the form
    // REQUESTID, colon, status message.
    struct Case {
        const char* OnError;
        bool UseTransaction;
        std::vector<const char*> Kept;
        const char* History;
        const char* Summary;
        // Beside the failed third: the transactions a stopped run undid or did not come to.
        std::vector<const char*> AlsoNamed;
    };
    // The lower-case "rollback" shows that the policy is matched without regard to case. When the
    // caller owns the transaction, STOP and ROLLBACK give the same result as CONTINUE: the run
    // goes past the failure and four types stay. Transactions that were not reached count neither
    // as success nor as fail, so STOP reports 2 and 1 out of five.
    const Case cases[] = {
        {"CONTINUE", true, {"Agen", "Eceran", "Grosir", "Proyek"}, "4 success, 1 fail", "4 Data Imported. 1 Data Failed to Import"},
        {"STOP", true, {"Eceran", "Grosir"}, "2 success, 1 fail", "2 Data Imported. 1 Data Failed to Import",
         {"4:Not imported: the run stopped at an earlier failure", "5:Not imported: the run stopped at an earlier failure"}},
        {"rollback", true, {}, "0 success, 1 fail",
         "Nothing was kept: 1 Data Failed to Import, and the 2 imported before the failure were undone with it.",
         {"1:Not kept: undone because another transaction of this document failed",
          "2:Not kept: undone because another transaction of this document failed",
          "4:Not imported: the run stopped at an earlier failure", "5:Not imported: the run stopped at an earlier failure"}},
        {"CONTINUE", false, {"Agen", "Eceran", "Grosir", "Proyek"}, "4 success, 1 fail", "4 Data Imported. 1 Data Failed to Import"},
        {"STOP", false, {"Agen", "Eceran", "Grosir", "Proyek"}, "4 success, 1 fail", "4 Data Imported. 1 Data Failed to Import"},
        {"ROLLBACK", false, {"Agen", "Eceran", "Grosir", "Proyek"}, "4 success, 1 fail", "4 Data Imported. 1 Data Failed to Import"},
    };
    // Gives every case its own file and log name, so a log left by an earlier case cannot satisfy
    // the checks of a later one.
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.OnError) + (c.UseTransaction ? " run's transaction" : " caller's transaction"));
        // Every case sends the same transactions 101 to 105, so types left from the case before
        // would be answered as existing data. EXPORTIMPORTHIST is not emptied, which is why the
        // queries on it below select by EXIMID.
        B->Exec(QStringLiteral("delete from CUSTTYPE"));
        B->Exec(QStringLiteral("delete from TRANSHISTORY"));
        const QString file = File(QStringLiteral("types%1.xml").arg(++run));
        WriteFile(file, TypesDocument(names, QString::fromLatin1(c.OnError)));
        TNvImportManager import(B->Context, *B->History, c.UseTransaction);
        QString told;
        import.OnMessage = [&](const QString& s) { told = s; };
        // One failed transaction makes the result false under every policy, even where the other
        // four were imported.
        EXPECT_FALSE(import.ImportFile(file));
        // The count is still 0 here because the query does not see the caller's uncommitted work.
        // This shows that the run did not commit a transaction it does not own.
        if (!c.UseTransaction) {
            // The caller's transaction holds what stayed, and nothing of the failed one.
            EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CUSTTYPE")), QStringList{QStringLiteral("0")});
            // Both transactions have to be committed before the queries below, which look at the
            // imported types as well as at the history.
            B->Tr->CommitRetaining();
            B->HistoryTr->CommitRetaining();
        }
        QStringList kept;
        for (const char* k : c.Kept)
            kept << QString::fromLatin1(k);
        EXPECT_EQ(B->Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by TYPENAME")), kept);
        // Each kept type is registered once, by the importing user; the failed one left no row.
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*), min(USERID), max(USERID) from TRANSHISTORY where KINDCODE = 35")),
                  QStringList{kept.isEmpty() ? QStringLiteral("0|<null>|<null>") : QStringLiteral("%1|1|1").arg(kept.size())});
        // The document says JKT while the company file holds 'jkt', so this also checks that the
        // branch is found without regard to case. After a rollback the table is empty and the
        // count is 0 as well.
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CUSTTYPE where IMPORTEDTRANSACTIONID is null or BRANCHCODEID <> "
                                         "(select BRANCHCODEID from BRANCHCODES where BRANCHCODE = 'jkt')")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(import.HistorySummary(), QString::fromLatin1(c.History));
        EXPECT_EQ(told, QString::fromLatin1(c.Summary));
        EXPECT_EQ(B->Rows(QStringLiteral("select STATUSHIST, EXIMNAME, IMPORTMESSAGE, USERID from EXPORTIMPORTHIST where EXIMID = %1")
                              .arg(import.EximID())),
                  QStringList{QStringLiteral("2|types%1_Log|%2|1").arg(run).arg(QString::fromLatin1(c.History))});
        // The acknowledgement names the failed transaction with its request and message, in the
        // history row and in the log beside the file.
        ASSERT_TRUE(QFile::exists(File(QStringLiteral("types%1_Log.xml").arg(run))));
        // Reads the log back from disk, so the checks below cover what was really written and not
        // the document held by the import manager.
        auto log = exchange::LoadExchangeFile(File(QStringLiteral("types%1_Log.xml").arg(run)), QString());
        TNvXMLNode* list = log->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        QStringList alsoNamed, expectedAlso;
        // Starts at 1 because entry 0 is the failed transaction, checked further down. The failure
        // comes first even after a rollback, where the undone 1 and 2 precede it in the document:
        // the order is then 3, 1, 2, 4, 5.
        for (int i = 1; i < list->ChildCount(); ++i)
            alsoNamed << list->Child(i)->Attribute(QStringLiteral("REQUESTID")) + u':' + list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
        for (const char* named : c.AlsoNamed)
            expectedAlso << QString::fromLatin1(named);
        EXPECT_EQ(alsoNamed, expectedAlso);
        // Stops the test before Child(0) is used on an empty list.
        ASSERT_GE(list->ChildCount(), 1);
        EXPECT_EQ(list->Child(0)->Attribute(QStringLiteral("REQUESTID")), QStringLiteral("3"));
        EXPECT_TRUE(list->Child(0)->Attribute(QStringLiteral("StatusMessage")).contains(QStringLiteral("must have a value")))
            << list->Child(0)->Attribute(QStringLiteral("StatusMessage")).toStdString();
        // The acknowledgement carries the sender's number 3 from the imported document, not
        // import.EximID(), which is the key of the row in B's own history.
        EXPECT_EQ(log->Root().Attribute(QStringLiteral("EximID")), QStringLiteral("3"));
        // Compares the byte length of the stored acknowledgement with that of the log file loaded
        // and saved again, so the two copies have to agree in size.
        EXPECT_EQ(B->Rows(QStringLiteral("select octet_length(XMLSOURCE) from EXPORTIMPORTHIST where EXIMID = %1").arg(import.EximID())),
                  QStringList{QString::number(log->SaveToBytes().size())});
    }
}

TEST_F(ExchangeTest, ADocumentWithoutFailuresWritesNoLogAndASecondImportDoublesNothing)
{
    const QString file = File(QStringLiteral("ok.xml"));
    WriteFile(file, TypesDocument({QStringLiteral("Grosir"), QStringLiteral("Eceran")}, QString()));
    TNvImportManager import(B->Context, *B->History, true);
    EXPECT_TRUE(import.ImportFile(file));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("ok_Log.xml"))));
    // Imported transactions are not listed in the acknowledgement; it is empty when nothing
    // failed, and then no log file is written either.
    EXPECT_EQ(import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"))->ChildCount(), 0);
    EXPECT_EQ(B->Rows(QStringLiteral("select IMPORTMESSAGE from EXPORTIMPORTHIST")), QStringList{QStringLiteral("2 success, 0 fail")});

    // A fresh manager reads the unchanged file, so the duplicates must be recognised from what the
    // company file holds and not from the state of the first run.
    TNvImportManager again(B->Context, *B->History, true);
    EXPECT_FALSE(again.ImportFile(file));
    EXPECT_EQ(again.HistorySummary(), QStringLiteral("0 success, 2 fail"));
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CUSTTYPE")), QStringList{QStringLiteral("2")});
    auto log = exchange::LoadExchangeFile(File(QStringLiteral("ok_Log.xml")), QString());
    TNvXMLNode* list = log->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    // Both duplicates are answered one by one. The assertion guards the loop below, which takes
    // entries 0 and 1 without asking whether they exist.
    ASSERT_EQ(list->ChildCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(list->Child(i)->Attribute(QStringLiteral("StatusMessage")), QStringLiteral("Data already exists"));
}

TEST_F(ExchangeTest, ChangesAndDeletionsFindTheRecordThroughTheSendersTransaction)
{
    const QString file = File(QStringLiteral("new.xml"));
    WriteFile(file, TypesDocument({QStringLiteral("Grosir"), QStringLiteral("Eceran")}, QString()));
    TNvImportManager import(B->Context, *B->History, true);
    ASSERT_TRUE(import.ImportFile(file));
    // The sender renames its first type and deletes its second.
    QByteArray changes = TypesDocument({QStringLiteral("Grosir Besar")}, QString(), QStringLiteral("Mod"));
    // With a single name the document carries transaction 101, under which Grosir was imported.
    // The record is therefore found by that number, although the name sent is already the new one.
    WriteFile(File(QStringLiteral("mod.xml")), changes);
    TNvImportManager modify(B->Context, *B->History, true);
    EXPECT_TRUE(modify.ImportFile(File(QStringLiteral("mod.xml"))));
    QByteArray deletion = TypesDocument({QStringLiteral("Eceran")}, QString(), QStringLiteral("Del"));
    // A document with one name is numbered 101, which is now the renamed type. Eceran came in as
    // 102, so without this replacement the deletion would be aimed at the wrong record.
    deletion.replace("<TRANSACTIONID>101", "<TRANSACTIONID>102");
    WriteFile(File(QStringLiteral("del.xml")), deletion);
    TNvImportManager remove(B->Context, *B->History, true);
    EXPECT_TRUE(remove.ImportFile(File(QStringLiteral("del.xml"))));
    // The surviving row keeps 101 after the change, so later changes from the sender can still
    // find it.
    EXPECT_EQ(B->Rows(QStringLiteral("select TYPENAME, IMPORTEDTRANSACTIONID from CUSTTYPE")), QStringList{QStringLiteral("Grosir Besar|101")});
    // A deletion whose transaction never came here: not found, nothing changed.
    WriteFile(File(QStringLiteral("del2.xml")), deletion);
    // This is the deletion of 102 once more. Its record went with the previous run, so no row
    // carries that transaction number now.
    TNvImportManager missing(B->Context, *B->History, true);
    EXPECT_FALSE(missing.ImportFile(File(QStringLiteral("del2.xml"))));
    EXPECT_EQ(missing.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"))->Child(0)->Attribute(
                  QStringLiteral("StatusMessage")),
              QStringLiteral("Data not found"));
    EXPECT_EQ(B->Rows(QStringLiteral("select TYPENAME from CUSTTYPE")), QStringList{QStringLiteral("Grosir Besar")});
}

TEST_F(ExchangeTest, DocumentsFromElsewhereOrWithoutOperationsAreRefusedWhole)
{
    // Name only labels a failing check. Message is compared whole, including its carriage returns.
    // The two operation cases show that operations are matched exactly: 'add' is refused, although
    // policies and branch codes are accepted in another case.
    const struct {
        const char* Name;
        QByteArray Text;
        QString Message;
    } cases[] = {
        {"another branch", TypesDocument({QStringLiteral("Grosir")}, QString(), QStringLiteral("Add"), QStringLiteral("MDN")),
         QStringLiteral("Cannot Import!. Branch ID 'MDN'\ris not listed in branches data.\r"
                        "Add it under Setup > Company Info > Branch ID > Add, then import the file again.")},
        {"another accountant's copy",
         TypesDocument({QStringLiteral("Grosir")}, QString()).replace("ACCOUNTANTCOPYID=\"\"", "ACCOUNTANTCOPYID=\"X-1\""),
         QStringLiteral("You are attempting to import data from a different \raccountant's copy than the one which was last "
                        "created \rfrom this company data file. Import Canceled!")},
        {"lower-case operation", TypesDocument({QStringLiteral("Grosir"), QStringLiteral("Eceran")}, QString(), QStringLiteral("add")),
         QStringLiteral("The file f.xml holds a CUSTOMERTYPE (number 1) whose operation 'add' is none of Add, Mod and Del. "
                        "Nothing was imported.")},
        {"retrieval", TypesDocument({QStringLiteral("Grosir")}, QString(), QStringLiteral("Ret")),
         QStringLiteral("The file f.xml holds a CUSTOMERTYPE (number 1) whose operation 'Ret' is none of Add, Mod and Del. "
                        "Nothing was imported.")},
    };
    for (const auto& c : cases) {
        // The cases can share one file name because a refused document leaves no log behind, and
        // the expected messages name f.xml.
        WriteFile(File(QStringLiteral("f.xml")), c.Text);
        TNvImportManager import(B->Context, *B->History, true);
        // A refusal reaches the caller as an error message instead of a false result. In the
        // lower-case document both records are wrong, and the message names the first, number 1.
        EXPECT_EQ(MessageOf([&] { import.ImportFile(File(QStringLiteral("f.xml"))); }), c.Message) << c.Name;
        // The three checks together show that the refusal comes before any effect: no type, no
        // history row and no log file.
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CUSTTYPE")), QStringList{QStringLiteral("0")}) << c.Name;
        EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from EXPORTIMPORTHIST")), QStringList{QStringLiteral("0")}) << c.Name;
        EXPECT_FALSE(QFile::exists(File(QStringLiteral("f_Log.xml")))) << c.Name;
    }
    // A tag this program has no record kind of is answered, and the rest is imported.
    QByteArray mixed = TypesDocument({QStringLiteral("Grosir")}, QString());
    // The closing tag occurs once, so the unknown record is placed after the customer type.
    mixed.replace("</TRANSACTIONS>", "<PAYROLL operation=\"Add\"/></TRANSACTIONS>");
    WriteFile(File(QStringLiteral("m.xml")), mixed);
    TNvImportManager import(B->Context, *B->History, true);
    // The result is false although the summary counts 0 failures: an unsupported tag is not
    // counted as a failed transaction, but it is listed in the acknowledgement and causes a log
    // file.
    EXPECT_FALSE(import.ImportFile(File(QStringLiteral("m.xml"))));
    EXPECT_EQ(import.HistorySummary(), QStringLiteral("1 success, 0 fail"));
    auto log = exchange::LoadExchangeFile(File(QStringLiteral("m_Log.xml")), QString());
    EXPECT_EQ(log->Root().FirstChild(QStringLiteral("TRANSACTIONS"))->Child(0)->NodeName(), QStringLiteral("PAYROLL"));
    EXPECT_EQ(log->Root().FirstChild(QStringLiteral("TRANSACTIONS"))->Child(0)->Attribute(QStringLiteral("StatusMessage")),
              QStringLiteral("Unsupported Request"));
}

TEST_F(ExchangeTest, ANewBranchIsAddedAndChangesOrDeletionsOfBranchesChangeNothing)
{
    // The root names the known branch JKT as sender, so the document is accepted; MDN, the branch
    // to be added, appears in the record. The declared return type makes the result a QByteArray
    // that owns its text, even where Qt's + yields a builder that refers to temporaries.
    const auto document = [](const char* operation) -> QByteArray {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><QRDXML EximID=\"4\" BranchCode=\"JKT\" ACCOUNTANTCOPYID=\"\">"
                          "<TRANSACTIONS><BRANCHCODES operation=\"") + operation +
               "\" REQUESTID=\"1\"><BRANCHCODE>MDN</BRANCHCODE><BRANCHNAME>Medan</BRANCHNAME></BRANCHCODES></TRANSACTIONS></QRDXML>";
    };
    const QString all = QStringLiteral("select BRANCHCODE, BRANCHNAME, ISNATIVE from BRANCHCODES order by 1");
    WriteFile(File(QStringLiteral("b.xml")), document("Add"));
    TNvImportManager add(B->Context, *B->History, true);
    EXPECT_TRUE(add.ImportFile(File(QStringLiteral("b.xml")))) << QString::fromUtf8(add.Acknowledgement()->SaveToBytes()).toStdString();
    // The order follows the character codes, so lower-case jkt comes after the upper-case codes.
    // The added branch has ISNATIVE 0, and SBY keeps its 1.
    const QStringList afterAdd{QStringLiteral("MDN|Medan|0"), QStringLiteral("SBY|Surabaya|1"), QStringLiteral("jkt|Jakarta|0")};
    EXPECT_EQ(B->Rows(all), afterAdd);
    // The same branch again is refused by its number; changes and deletions are taken and change nothing.
    TNvImportManager again(B->Context, *B->History, true);
    // b.xml still holds the Add document at this point; the loop below overwrites it.
    EXPECT_FALSE(again.ImportFile(File(QStringLiteral("b.xml"))));
    for (const char* operation : {"Mod", "Del"}) {
        WriteFile(File(QStringLiteral("b.xml")), document(operation));
        TNvImportManager other(B->Context, *B->History, true);
        EXPECT_TRUE(other.ImportFile(File(QStringLiteral("b.xml")))) << operation;
    }
    // Still the same three rows: the second Add made no double, and Del did not remove MDN.
    EXPECT_EQ(B->Rows(all), afterAdd);
}

TEST_F(ExchangeTest, ALogFileThatCannotBeWrittenStillLeavesTheRunInTheHistory)
{
    // The empty name is the second here, so the failure has REQUESTID 2 and the run has to go past
    // it to import Agen.
    WriteFile(File(QStringLiteral("t.xml")), TypesDocument({QStringLiteral("Grosir"), QString(), QStringLiteral("Agen")}, QString()));
    // The writer is reached through a function that returns a reference, so replacing it affects
    // everything that writes exchange files afterwards. It is put back right after the import,
    // before the first check, so that later tests get the real one.
    exchange::TExchangeWriter saved = exchange::ExchangeFileWriter();
    // Writes half of the bytes and then reports failure, as a disk that fills up would. This
    // leaves a partial file to be dealt with, which a writer that did nothing would not.
    exchange::ExchangeFileWriter() = [](QIODevice& device, const QByteArray& bytes) {
        device.write(bytes.left(bytes.size() / 2));
        return false;
    };
    TNvImportManager import(B->Context, *B->History, true);
    QString told;
    import.OnMessage = [&](const QString& s) { told = s; };
    const QString message = MessageOf([&] { import.ImportFile(File(QStringLiteral("t.xml"))); });
    exchange::ExchangeFileWriter() = saved;
    EXPECT_TRUE(message.startsWith(QStringLiteral("The import is done and recorded in the history (2 success, 1 fail), but its log file "
                                                  "t_Log.xml cannot be written: ")))
        << message.toStdString();
    // The summary was given to the caller even though the run ended with an error about its log.
    EXPECT_EQ(told, QStringLiteral("2 Data Imported. 1 Data Failed to Import"));
    // The half that was written must not stay behind under the log's name, where it could be taken
    // for a complete log.
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("t_Log.xml"))));
    EXPECT_EQ(B->Rows(QStringLiteral("select TYPENAME from CUSTTYPE order by 1")), (QStringList{QStringLiteral("Agen"), QStringLiteral("Grosir")}));
    // The history row holds the acknowledgement that names the failed transaction.
    EXPECT_EQ(B->Rows(QStringLiteral("select EXIMNAME, IMPORTMESSAGE from EXPORTIMPORTHIST")), QStringList{QStringLiteral("t_Log|2 success, 1 fail")});
    // With no log file on disk, the history is where the acknowledgement can still be read. It is
    // loaded by the run's own EximID.
    auto stored = B->History->LoadSourceDocument(import.EximID());
    ASSERT_TRUE(stored);
    TNvXMLNode* list = stored->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    // One entry for three transactions: the two imported types are not listed, only the failed
    // second.
    ASSERT_EQ(list->ChildCount(), 1);
    EXPECT_EQ(list->Child(0)->Attribute(QStringLiteral("REQUESTID")), QStringLiteral("2"));
}
