// The serial-number entry document and its list against a real company: completing the numbers
// of an item transfer, the checks before the save, a save failing half-way, a commit the database
// refuses or that takes the transaction with it, closing without saving, two clerks on one
// transaction or one document, moving between documents, and the list with its transaction
// numbers, type names and deletion.

#include "SerialFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "fb/IBDatabase.h"
#include "inventory/InputSerialNumberDM.h"
#include "inventory/InsertSNDM.h"
#include "inventory/SNText.h"
#include "inventory/SNTransactionEntriesDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QThread>
#include <thread>

using namespace testsupport;
using namespace ProjectResourceString;

namespace {

const TDateTime DocExpiry = EncodeDate(2027, 6, 30);

class InputSerialNumberTest : public SerialFixture {
protected:
    void SetUp() override
    {
        SerialFixture::SetUp();
        // two transfers of S from warehouse 0 to 1 whose numbers were not entered
        ExecCommit(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) "
                                  "values (71, 'TR-71', '2026-03-05', 0, 1, 'Pindah')"));
        ExecCommit(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO) values "
                                  "(71, 1, 'S', 2, 'PCS', 1)"));
        ExecCommit(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) "
                                  "values (72, 'TR-72', '2026-03-06', 0, 1, 'Pindah lagi')"));
        ExecCommit(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO) values "
                                  "(72, 1, 'S', 1, 'PCS', 1)"));
    }

    std::unique_ptr<TdmTransactionSN> Document(int id = -1, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmTransactionSN>(nullptr, db ? db : Db.get(), 1);
        dm->OnSetEntryNo = [this](const QString& n) { Shown = n; };
        dm->OnGetEntryNo = [this] { return Shown; };
        dm->SetupDataSets();
        dm->OpenEntry(id);
        return dm;
    }
    // Enters the numbers on the transaction's line through the dialog's rules.
    static void Enter(TdmTransactionSN& dm, int seq, const QStringList& numbers, TIBDatabase* db)
    {
        const TInsertSNForm_Data d = dm.SerialNumberData(seq);
        TdmInsertSN sn(nullptr, db, 1);
        sn.AttachDetail(d);
        for (const QString& n : numbers)
            sn.AddSerialNumber(QString(), n, Currency(1), DocExpiry, false, false, false);
    }
    static QStringList TxNumbers(const TdmTransactionSN& dm)
    {
        QStringList list;
        for (const TSNEntryTransaction& t : dm.Transactions())
            list << t.TxNo;
        return list;
    }

    QString Shown;
};

} // namespace

TEST_F(InputSerialNumberTest, ANewDocumentCompletesTheNumbersOfATransferAndCommitsThemWithItsRow)
{
    auto dm = Document();
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(Shown, QStringLiteral("1000"));
    EXPECT_EQ(dm->Header().EntryNo, QStringLiteral("$#") + QString::number(dm->Header().EntryID));
    EXPECT_EQ(dm->Header().EntryDate, Date());
    dm->SetTransactionType(9);
    EXPECT_EQ(TxNumbers(*dm), (QStringList{"TR-71", "TR-72"}));
    dm->SetTransactionID(71);
    const std::vector<TSNEntryLine> lines = dm->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].ItemNo, QStringLiteral("S"));
    EXPECT_EQ(lines[0].Description, QStringLiteral("Mesin"));
    EXPECT_EQ(lines[0].BaseQuantity, Currency(2));
    EXPECT_TRUE(TdmTransactionSN::LineTakesSerialNumbers(9, lines[0]));
    const TInsertSNForm_Data d = dm->SerialNumberData(1);
    EXPECT_EQ(d.SNDirection, 0);
    EXPECT_EQ(d.BaseQuantity, Currency(2));
    EXPECT_FALSE(d.WarnDuplicateSN);
    EXPECT_GT(d.SNDetail, 0);
    Enter(*dm, 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2")}, Db.get());
    Shown = QStringLiteral("SNE-01");
    dm->SaveData();
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO, TRANSACTIONTYPE, TRANSACTIONID from SERIALNUMBERENTRY")),
              QStringList{"SNE-01|9|71"});
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER, H.QUANTITY, H.SNSIGN from SNHistory H inner join SerialNumbers S on "
                                  "S.SNID = H.SNID inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID where D.TRANSFERID = "
                                  "71 order by 1")),
              (QStringList{"SN-1|1|0", "SN-2|1|0"}));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56")), QStringList{"SNE-02"});
    // the completed transfer leaves the list, except for the document that names it
    dm->LoadTransactionList();
    EXPECT_EQ(TxNumbers(*dm), (QStringList{"TR-71", "TR-72"}));
    auto fresh = Document();
    fresh->SetTransactionType(9);
    EXPECT_EQ(TxNumbers(*fresh), QStringList{"TR-72"});
    // a changed type clears the transaction chosen
    fresh->SetTransactionID(72);
    fresh->SetTransactionType(7);
    EXPECT_EQ(fresh->Header().TransactionID, 0);
    EXPECT_TRUE(fresh->Transactions().empty());
}

TEST_F(InputSerialNumberTest, ASaveIsRefusedWithoutItsFieldsAndAFailedSaveLeavesNothing)
{
    auto dm = Document();
    EXPECT_FALSE(dm->SaveEntry()); // no type: nothing to save
    dm->SetTransactionType(9);
    int focused = 0;
    dm->OnSetFocusTransactionNo = [&] { ++focused; };
    EXPECT_EQ(Error([&] { dm->SaveEntry(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::TRANSACTION_NO.Text()}));
    EXPECT_EQ(focused, 1);
    dm->SetTransactionID(71);
    Shown = QStringLiteral("  ");
    EXPECT_EQ(Error([&] { dm->SaveEntry(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {SNText::ENTRY_NO.Text()}));

    // a number another document has is reported at the number
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (900, 'X-1', '2026-03-05', 9, 72)"));
    Enter(*dm, 1, {QStringLiteral("SN-1")}, Db.get());
    Shown = QStringLiteral("X-1");
    EXPECT_EQ(Error([&] { dm->SaveData(); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {SNText::ENTRY_NO.Text() + QStringLiteral(" \"X-1\"")}));

    // the number series held by another clerk's save: the save stops after writing the row,
    // and nothing of it stays
    SecondUser clerk(Company.Path(), QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                    "values (56, 'Z-1') matching (MODULEID)"));
    Shown = QStringLiteral("X-2");
    EXPECT_NE(Error([&] { dm->SaveData(); }), QStringLiteral("<no error>"));
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->ModulTransaction());
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SERIALNUMBERENTRY where ENTRYNO = 'X-2'")), 0);
    }
    clerk.Commit();
    dm->SaveData();
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY order by ENTRYID")), (QStringList{"X-2", "X-1"}));
    EXPECT_EQ(Count("select count(*) from SNHistory where SNID = -1 and SNSIGN = 0"), 1);
}

TEST_F(InputSerialNumberTest, ClosingWithoutSavingDropsTheNumbersEntered)
{
    {
        auto dm = Document();
        dm->SetTransactionType(9);
        dm->SetTransactionID(71);
        Enter(*dm, 1, {QStringLiteral("SN-1")}, Db.get());
        EXPECT_TRUE(dm->IsChanged());
    }
    EXPECT_EQ(Count("select count(*) from SNHistory where SNSIGN = 0"), 0);
    EXPECT_EQ(Count("select count(*) from SERIALNUMBERENTRY"), 0);

    // a saved document reopened: entering numbers makes it changed, so its window asks
    auto dm = Document();
    dm->SetTransactionType(9);
    dm->SetTransactionID(71);
    dm->SaveData();
    const int id = dm->Header().EntryID;
    dm.reset();
    auto again = Document(id);
    EXPECT_FALSE(again->IsChanged());
    Enter(*again, 1, {QStringLiteral("SN-2")}, Db.get());
    EXPECT_TRUE(again->IsChanged());
    again->CancelChanges();
    EXPECT_FALSE(again->IsChanged());
    EXPECT_EQ(Count("select count(*) from SNHistory where SNSIGN = 0"), 0);
}

TEST_F(InputSerialNumberTest, TwoClerksCannotCompleteOneTransactionOrEditOneDocumentAtOnce)
{
    auto other = OpenCompany(Company.Path());
    auto first = Document();
    first->SetTransactionType(9);
    first->SetTransactionID(71);
    Enter(*first, 1, {QStringLiteral("SN-1")}, Db.get());

    auto second = Document(-1, other.get());
    second->SetTransactionType(9);
    second->SetTransactionID(71);
    EXPECT_EQ(Error([&] { second->SerialNumberData(1); }), MSG_CANNOT_LOCKED.Text());
    first->SaveData();

    // the saved document is held by the clerk who edits it
    auto mine = Document(first->Header().EntryID);
    mine->SetPersonCharge(QStringLiteral("Budi"));
    auto theirs = Document(first->Header().EntryID, other.get());
    EXPECT_EQ(Error([&] { theirs->SetPersonCharge(QStringLiteral("Ani")); }), MSG_CANNOT_LOCKED.Text());
    mine->SaveData();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONCHARGE from SERIALNUMBERENTRY")), QStringList{"Budi"});
}

TEST_F(InputSerialNumberTest, NextAndPreviousMoveBetweenDocuments)
{
    for (const char* number : {"A-1", "A-2"}) {
        auto dm = Document();
        dm->SetTransactionType(9);
        dm->SetTransactionID(71);
        Shown = QString::fromLatin1(number);
        dm->SaveData();
    }
    auto dm = Document();
    const int last = SelectInteger(Q, QStringLiteral("select max(ENTRYID) from SERIALNUMBERENTRY"));
    dm->OpenEntry(last);
    EXPECT_EQ(dm->Header().EntryNo, QStringLiteral("A-2"));
    dm->SaveAndPrevious();
    EXPECT_EQ(dm->Header().EntryNo, QStringLiteral("A-1"));
    dm->SaveAndPrevious(); // the first stays
    EXPECT_EQ(dm->Header().EntryNo, QStringLiteral("A-1"));
    dm->SaveAndNext();
    EXPECT_EQ(dm->Header().EntryNo, QStringLiteral("A-2"));
    dm->SaveAndNext(); // after the last: a new one
    EXPECT_TRUE(dm->IsNew());
}

TEST_F(InputSerialNumberTest, TheListShowsTheTransactionsAndDeletesOnlyTheDocument)
{
    const QString today = Date().ToQDate().toString(Qt::ISODate);
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (901, 'B-2', '%1', 9, 71)").arg(today));
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (902, 'B-1', '%1', 9, 999)").arg(today));
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (903, 'A-9', '2026-01-02', 7, 5)"));
    ExecCommit(QStringLiteral("update WTRANDET set ITEMHISTID = 8000 where TRANSFERID = 71"));
    ExecCommit(QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (8000, -1, 1, 0)"));
    TdmTransactionSNEntries list(nullptr, Db.get(), 1);
    list.ConnectDatabase();
    list.FilterByDate();
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[0].EntryNo, QStringLiteral("B-1"));
    EXPECT_EQ(list.Rows()[0].TxNo, QString()); // its transfer does not exist
    EXPECT_FALSE(list.Rows()[0].HasTxDate);
    EXPECT_EQ(list.Rows()[1].EntryNo, QStringLiteral("B-2"));
    EXPECT_EQ(list.Rows()[1].TxNo, QStringLiteral("TR-71"));
    EXPECT_EQ(list.Rows()[1].TxDate, EncodeDate(2026, 3, 5));
    EXPECT_EQ(list.Rows()[1].TxTypeName, SNText::TYPE_9.Text());
    list.ShowAllDates();
    EXPECT_EQ(list.Rows().size(), 3u);
    list.SetCurrent(2);
    list.DeleteEntry();
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY order by ENTRYNO")), (QStringList{"A-9", "B-1"}));
    EXPECT_EQ(Count("select count(*) from SNHistory where ItemHistID = 8000"), 1);
    EXPECT_EQ(TdmTransactionSN::TypeName(13), QString());
}

// Two clerks saving new documents at the same moment, the first stored and not yet committed:
// the second is numbered on, and both are kept.
TEST_F(InputSerialNumberTest, TwoNewDocumentsSavedAtTheSameMomentAreNumberedApart)
{
    auto other = OpenCompany(Company.Path());
    auto first = Document();
    auto second = Document(-1, other.get());
    QString firstNo;
    QString secondNo;
    first->OnSetEntryNo = [&](const QString& n) { firstNo = n; };
    first->OnGetEntryNo = [&] { return firstNo; };
    second->OnSetEntryNo = [&](const QString& n) { secondNo = n; };
    second->OnGetEntryNo = [&] { return secondNo; };
    firstNo = first->Header().EntryNo;
    secondNo = second->Header().EntryNo;
    first->SetTransactionType(9);
    first->SetTransactionID(71);
    Enter(*first, 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2")}, Db.get());
    second->SetTransactionType(9);
    second->SetTransactionID(72);
    Enter(*second, 1, {QStringLiteral("SN-3")}, other.get());
    ASSERT_TRUE(first->SaveEntry());
    EXPECT_NO_THROW(second->SaveData());
    first->SaveData();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct ENTRYNO), count(*) from SERIALNUMBERENTRY")), QStringList{"2|2"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSIGN = 0")), QStringList{"3"});
}

// Materials taken into a project: the document lists the one whose serial-numbered line still
// lacks numbers, its line goes out of stock (its numbers are taken out), and once its numbers
// are entered and saved it leaves the list.
TEST_F(InputSerialNumberTest, AMaterialInUseTakesItsNumbersOut)
{
    ExecCommit(QStringLiteral("insert into MatInUsed (ID, UsedNo, UsedDate, Description, ProjectID, WarehouseID) values (81, "
                              "'MU-81', '2026-03-07', 'Ke proyek', 1, 0)"));
    ExecCommit(QStringLiteral("insert into MatInUsedItem (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, WAREHOUSEID, ITEMHISTID) "
                              "values (81, 1, 'S', 2, 'PCS', 1, 0, 4810)"));
    auto dm = Document();
    dm->SetTransactionType(12);
    EXPECT_EQ(TxNumbers(*dm), QStringList{"MU-81"});
    dm->SetTransactionID(81);
    const std::vector<TSNEntryLine> lines = dm->Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Description, QStringLiteral("Mesin"));
    EXPECT_EQ(lines[0].Unit, QStringLiteral("PCS"));
    const TInsertSNForm_Data d = dm->SerialNumberData(1);
    EXPECT_EQ(d.SNDirection, -1);
    EXPECT_EQ(d.BaseQuantity, Currency(2));
    EXPECT_EQ(d.SNDetail, 4810);
    Enter(*dm, 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2")}, Db.get());
    Shown = QStringLiteral("SNE-12");
    dm->SaveData();
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER, H.SNSIGN from SNHistory H inner join SerialNumbers S on S.SNID = "
                                  "H.SNID where H.ITEMHISTID = 4810 order by 1")),
              (QStringList{"SN-1|-1", "SN-2|-1"}));
    auto fresh = Document();
    fresh->SetTransactionType(12);
    EXPECT_TRUE(fresh->Transactions().empty());
}

// The commit of a new document is refused twice, by the server and then by its next number's
// row that another clerk holds beyond the moment it waits. Nothing of it is stored and the series
// still proposes its number; the module holds it as new with the number shown and the serial
// numbers entered, and the save after that stores it once with them.
TEST_F(InputSerialNumberTest, ADocumentWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    {
        auto first = Document();
        first->SetTransactionType(9);
        first->SetTransactionID(72);
        Enter(*first, 1, {QStringLiteral("SN-3")}, Db.get());
        first->SaveData();
    }
    CreateCommitRefusal(*Db);
    const QString next = QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56");
    const QStringList stored = Rows(next);
    ASSERT_EQ(stored, QStringList{"1001"});
    auto dm = Document();
    EXPECT_EQ(Shown, QStringLiteral("1001"));
    dm->SetTransactionType(9);
    dm->SetTransactionID(71);
    Enter(*dm, 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2")}, Db.get());
    for (const bool numberingHeld : {false, true}) {
        SCOPED_TRACE(numberingHeld ? "numbering held" : "commit refused");
        if (numberingHeld) {
            SecondUser other(Company.Path(),
                             QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = NEXTNUMBER where MODULEID = 56"));
            EXPECT_EQ(Error([&] { dm->SaveData(); }), MSG_NEXTNUMBER_BUSY.Text());
            other.Commit();
        } else {
            MarkCommitRefused(*Db, *dm->ModulTransaction(), true);
            EXPECT_NE(Error([&] { dm->SaveData(); }), QStringLiteral("<no error>"));
            MarkCommitRefused(*Db, *dm->ModulTransaction(), false);
        }
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{"1"});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory H inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID "
                                      "where D.TRANSFERID = 71")),
                  QStringList{"0"});
        EXPECT_EQ(Rows(next), stored);
        EXPECT_TRUE(dm->IsNew());
        EXPECT_TRUE(dm->IsChanged());
        EXPECT_EQ(Shown, QStringLiteral("1001"));
        EXPECT_EQ(dm->Header().TransactionID, 71);
    }
    dm->SaveData();
    EXPECT_FALSE(dm->IsNew());
    EXPECT_FALSE(dm->IsChanged());
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO, TRANSACTIONID from SERIALNUMBERENTRY order by ENTRYID")),
              (QStringList{"1000|72", "1001|71"}));
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER from SNHistory H inner join SerialNumbers S on S.SNID = H.SNID "
                                  "inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID where D.TRANSFERID = 71 order by 1")),
              (QStringList{"SN-1", "SN-2"}));
    EXPECT_EQ(Rows(next), QStringList{"1002"});
}

// A commit whose failure takes the transaction with it (the connection lost at that moment): the
// numbers entered went too. The document stays new and changed under the number shown; its
// numbers entered again, the next save stores it once with them.
TEST_F(InputSerialNumberTest, ADocumentWhoseTransactionIsLostAtTheCommitIsStoredOnceWhenSavedAgain)
{
    auto dm = Document();
    dm->SetTransactionType(9);
    dm->SetTransactionID(71);
    Enter(*dm, 1, {QStringLiteral("SN-1")}, Db.get());
    Shown = QStringLiteral("SNE-7");
    dm->OnBeforeCommit = [&] {
        dm->OnBeforeCommit = nullptr;
        dm->ModulTransaction()->Rollback();
        throw Exception(QStringLiteral("connection lost"));
    };
    EXPECT_EQ(Error([&] { dm->SaveData(); }), QStringLiteral("connection lost"));
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(dm->IsChanged());
    EXPECT_EQ(Shown, QStringLiteral("SNE-7"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSIGN = 0")), QStringList{"0"});
    Enter(*dm, 1, {QStringLiteral("SN-2")}, Db.get());
    dm->SaveData();
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO, TRANSACTIONID from SERIALNUMBERENTRY")), QStringList{"SNE-7|71"});
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER from SNHistory H inner join SerialNumbers S on S.SNID = H.SNID "
                                  "inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID where D.TRANSFERID = 71")),
              QStringList{"SN-2"});
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56")), QStringList{"SNE-8"});
}

// Two clerks save new documents with SaveData at the same moment, each on an attachment of its
// own: the second saves while the first, posted, has stored its next number and not yet
// committed. The second is told its number moved on; each is stored once under a number of its
// own and the series proposes the one after the last.
TEST_F(InputSerialNumberTest, TwoClerksCommittingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    auto other = OpenCompany(Company.Path());
    auto first = Document();
    auto second = Document(-1, other.get());
    QString firstNo = first->Header().EntryNo, secondNo = second->Header().EntryNo;
    first->OnSetEntryNo = [&](const QString& n) { firstNo = n; };
    first->OnGetEntryNo = [&] { return firstNo; };
    second->OnSetEntryNo = [&](const QString& n) { secondNo = n; };
    second->OnGetEntryNo = [&] { return secondNo; };
    firstNo = secondNo = QStringLiteral("1000");
    first->SetTransactionType(9);
    first->SetTransactionID(71);
    Enter(*first, 1, {QStringLiteral("SN-1"), QStringLiteral("SN-2")}, Db.get());
    second->SetTransactionType(9);
    second->SetTransactionID(72);
    Enter(*second, 1, {QStringLiteral("SN-3")}, other.get());
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveData(); }, [&] { return Error([&] { second->SaveData(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    EXPECT_NE(first->Header().EntryNo, second->Header().EntryNo);
    first.reset();
    second.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct ENTRYNO), count(*) from SERIALNUMBERENTRY")), QStringList{"2|2"});
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY order by ENTRYNO")), (QStringList{"1000", "1001"}));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56")), QStringList{"1002"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSIGN = 0")), QStringList{"3"});
    EXPECT_EQ(dialogs.Questions().size(), size_t(1));
}

// A stored document opened again, a number added on its transaction and its number typed
// anew; the server refuses the commit: nothing of the change is stored and the series is as it
// was. Saved again, the change is stored once. Then another change refused and given up: the
// document as stored.
TEST_F(InputSerialNumberTest, AStoredDocumentChangedAndRefusedIsStoredOnceWhenSavedAgain)
{
    int id = 0;
    {
        auto first = Document();
        first->SetTransactionType(9);
        first->SetTransactionID(72);
        Enter(*first, 1, {QStringLiteral("SN-3")}, Db.get());
        first->SaveData();
        id = first->Header().EntryID;
    }
    CreateCommitRefusal(*Db);
    const QString next = QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56");
    const QStringList stored = Rows(next);
    const QString numbers = QStringLiteral("select S.SERIALNUMBER from SNHistory H inner join SerialNumbers S on S.SNID = H.SNID "
                                           "inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID where D.TRANSFERID = 72 order by 1");
    const QStringList numbersBefore = Rows(numbers);
    auto dm = Document(id);
    ASSERT_FALSE(dm->IsNew());
    Enter(*dm, 1, {QStringLiteral("SN-1")}, Db.get());
    Shown = QStringLiteral("SNE-9");
    MarkCommitRefused(*Db, *dm->ModulTransaction(), true);
    EXPECT_NE(Error([&] { dm->SaveData(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *dm->ModulTransaction(), false);
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY")), QStringList{"1000"});
    EXPECT_EQ(Rows(numbers), numbersBefore);
    EXPECT_EQ(Rows(next), stored);
    EXPECT_EQ(Shown, QStringLiteral("SNE-9"));
    EXPECT_EQ(Error([&] { dm->SaveData(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY")), QStringList{"SNE-9"});
    EXPECT_EQ(Rows(numbers), (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-3")}));
    EXPECT_EQ(Rows(next), stored);
    dm.reset();

    auto again = Document(id);
    Enter(*again, 1, {QStringLiteral("SN-2")}, Db.get());
    MarkCommitRefused(*Db, *again->ModulTransaction(), true);
    EXPECT_NE(Error([&] { again->SaveData(); }), QStringLiteral("<no error>"));
    MarkCommitRefused(*Db, *again->ModulTransaction(), false);
    again->CancelChanges();
    again.reset();
    EXPECT_EQ(Rows(numbers), (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-3")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{"1"});
}

// Deleting a document from the list writes the audit record of a delete; a document dated in a
// closed period is not deleted and says why.
TEST_F(InputSerialNumberTest, TheListDeletesWithAnAuditRecordAndNotInAClosedPeriod)
{
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (903, 'A-9', '2026-01-02', 7, 5)"));
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (904, 'A-8', '2026-06-02', 9, 71)"));
    ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    TdmTransactionSNEntries list(nullptr, Db.get(), 1);
    list.ConnectDatabase();
    list.ShowAllDates();
    ASSERT_EQ(list.Rows().size(), 2u);
    EXPECT_EQ(list.Rows()[1].EntryNo, QStringLiteral("A-9"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    const QString closed = Error([&] { CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, EncodeDate(2026, 1, 2), false); });
    ASSERT_FALSE(closed.isEmpty());
    list.SetCurrent(1);
    EXPECT_EQ(Error([&] { list.DeleteEntry(); }), closed);
    list.SetCurrent(0);
    list.DeleteEntry();
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY")), QStringList{"A-9"});
    EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE, STATUS, INVOICENO, USERID from AUDIT where TRANSTYPE = 'SNE'")),
              QStringList{"SNE|0|A-8|1"}); // the row of the state it had; a delete writes no new one
}
