// The audit trail on a real company: a data module's steps around a create, an edit and a
// delete of a master record, the switch AUDIT_TRIG, saves that fail, a second attachment that
// holds a row the writer needs, and the clearing of old rows. Each case reads AUDIT afterwards.

#include "core/PostAudit.h"
#include "shell/DelAuditfrm.h"

#include "core/UtilityPeriod.h"
#include "data/IBCustomDataSet.h"
#include "setup/shipmentDM.h"
#include "core/UtilityTransHistory.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testsupport::CompanyTest;

namespace audittest {

// One AUDIT record in memory. AuditRows fills it by position, so the fields must stay in the order
// of its select list: Number, for instance, takes INVOICENO, the eighth column, and Description
// takes TRANSDESCRIPTION.
struct AuditRow {
    int UserID;
    QString Source, TransType;
    int GLHistID;
    QString Description;
    int CoupleID, Status;
    QString Number;
    TDateTime ModiDate;
};

// Holds one statement, Q, on the fixture's database and transaction. The tests pass this same Q to
// the audit writers, so their rows, the changes made through Exec and the counts read here share
// one transaction, and a rollback of Tr takes them back together.
class AuditTrailTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The base SetUp has to run first, because Db and Tr are handed to the statement here.
        Q = std::make_unique<TIBSQL>();
        Q->SetDatabase(Db.get());
        Q->SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // The statement refers to Db and Tr, so it is released before the base class takes the
        // company down.
        Q.reset();
        CompanyTest::TearDown();
    }

    void Exec(const QString& sql)
    {
        // Q is shared with the writers and may still be open from them, so it is closed before its
        // text is replaced, and closed again afterwards to leave it ready for the next user.
        // Nothing is committed here; callers do that where the test needs it.
        Q->Close();
        Q->SetSQLText(sql);
        Q->ExecQuery();
        Q->Close();
    }

    // The AUDIT rows in key order, as the fixture's transaction sees them.
    std::vector<AuditRow> AuditRows(const QString& condition = QStringLiteral("1=1"))
    {
        // A statement of its own leaves Q untouched. The condition is pasted into the SQL as it
        // stands, so it must be a complete boolean expression; the default 1=1 lets every row
        // through.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, COUPLEID, STATUS, "
                                    "INVOICENO, MODIDATE from AUDIT where ") + condition +
                     QStringLiteral(" order by AUDITID"));
        std::vector<AuditRow> rows;
        for (q.ExecQuery(); !q.Eof(); q.Next())
            rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                            q.Fields(3).AsInteger(), q.Fields(4).AsString(), q.Fields(5).AsInteger(),
                            q.Fields(6).AsInteger(), q.Fields(7).AsString(), q.Fields(8).AsDateTime()});
        return rows;
    }
    // Returns the first column of the first row as an integer. Some tests use it to read a plain
    // value such as USERID, so the query must yield a row; a count(*) yields one even when nothing
    // matches.
    int Count(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }

    std::unique_ptr<TIBSQL> Q;
};

TEST_F(AuditTrailTest, CreateChangeAndDeleteOfACurrencyAreRecordedInOrderWithTheirCouples)
{
    ASSERT_TRUE(IsAuditTriggerActive(*Q));
    TPostAudit_Currency audit;
    audit.SetUserID(11);

    // New: the module registers the record and passes its transaction ID.
    const int transactionID = AddTransactionHistory(*Q, 0, 0, 0);
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, TRANSACTIONID) values (1, 'USD', %1)")
             .arg(transactionID));
    audit.SetNewName(QStringLiteral("USD"));
    ASSERT_TRUE(audit.WriteAuditTrail(*Q, TPostAudit::amNew, transactionID));
    // A write empties the names and descriptions but keeps the user ID. One writer object can
    // therefore serve the edit and the delete below without SetUserID being called again, while
    // the old and new names must be set for each change.
    EXPECT_TRUE(audit.NewName().isEmpty());
    EXPECT_TRUE(audit.NewDescription().isEmpty());
    EXPECT_EQ(audit.UserID(), 11);

    // Edit.
    audit.SetOldName(QStringLiteral("USD"));
    // The old name is set before the update and the new one after it, the order in which a data
    // module learns them. The edit needs both, since it writes a row for each; -1 is passed
    // because no history row belongs to this change.
    Exec(QStringLiteral("update CURRENCY set CURRENCYNAME='US Dollar' where CURRENCYID=1"));
    audit.SetNewName(QStringLiteral("US Dollar"));
    ASSERT_TRUE(WriteAuditTrail(audit, *Q, TPostAudit::amEdit, -1));

    // Delete.
    audit.SetOldName(QStringLiteral("US Dollar"));
    Exec(QStringLiteral("delete from CURRENCY where CURRENCYID=1"));
    ASSERT_TRUE(WriteAuditTrail(audit, *Q, TPostAudit::amDelete, -1));
    Tr->Commit();
    Tr->StartTransaction();

    const auto rows = AuditRows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected { QString Description; int Status; };
    // The create gives one row, the edit two and the delete one, four in all. Status 1 marks the
    // new state and 0 the old one, and an edit writes its new state first: "US Dollar" with 1,
    // then "USD" with 0.
    const Expected expected[] = {
        {QStringLiteral("USD"), 1}, {QStringLiteral("US Dollar"), 1}, {QStringLiteral("USD"), 0},
        {QStringLiteral("US Dollar"), 0}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].Description, expected[i].Description);
        EXPECT_EQ(rows[i].Status, expected[i].Status);
        EXPECT_EQ(rows[i].UserID, 11);
        EXPECT_EQ(rows[i].Source, QStringLiteral("AC"));
        EXPECT_EQ(rows[i].TransType, QStringLiteral("CRY"));
        EXPECT_EQ(rows[i].GLHistID, -1);
        EXPECT_EQ(rows[i].Number, QString());
        EXPECT_EQ(rows[i].ModiDate, Date());
    }
    // One couple per change; the edit's two rows share theirs.
    EXPECT_LT(rows[0].CoupleID, rows[1].CoupleID);
    EXPECT_EQ(rows[1].CoupleID, rows[2].CoupleID);
    EXPECT_LT(rows[2].CoupleID, rows[3].CoupleID);
    // The writer keeps the couple number of its last write, so after the delete it equals that of
    // the fourth row.
    EXPECT_EQ(rows[3].CoupleID, audit.CoupleID());
    // The new record's history row names the user.
    EXPECT_EQ(Count(QStringLiteral("select USERID from TRANSHISTORY where TRANSACTIONID=%1").arg(transactionID)), 11);
}

// The ship-via card's own data module saves a new record, renames it and deletes it: the trail
// holds exactly those three changes while AUDIT_TRIG is active, and nothing of a second round
// made while it is inactive.
TEST_F(AuditTrailTest, AMasterCardsCreateChangeAndDeleteAreRecordedOnlyWhileTheTriggerIsActive)
{
    struct Round {
        const char* Alter;
        const char* Name;
        size_t Rows;
    };
    const Round rounds[] = {{"Alter Trigger AUDIT_TRIG active", "Air Freight", 4},
                            {"Alter Trigger AUDIT_TRIG inactive", "Sea Freight", 0}};
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.Alter);
        Exec(QString::fromLatin1(round.Alter));
        // The trigger change is committed before the data module starts, so that the module's save
        // meets the new state whichever transaction it works in.
        Tr->Commit();
        Tr->StartTransaction();
        const int before = Count(QStringLiteral("select count(*) from AUDIT"));
        const QString name = QString::fromLatin1(round.Name);
        {
            // The 17 passed last is the user ID expected in each audit row below.
            TdmShipment dm(nullptr, Db.get(), nullptr, 0, 0, -1, 1, 17);
            dm.OpenData();
            dm.DataSet()->Insert();
            dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(name);
            dm.SaveShipment();
            // Edit and DeleteShipment work on the current record, so the cursor is placed on the
            // saved one by name after each save. The assertion also proves that the save went
            // through before the next step builds on it.
            ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("NAME"), Variant(name)));
            dm.DataSet()->Edit();
            dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(name + QStringLiteral(" Express"));
            dm.SaveShipment();
            ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("NAME"), Variant(name + QStringLiteral(" Express"))));
            dm.DeleteShipment();
        }
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from SHIPMENT")), 0);
        const auto rows = AuditRows(QStringLiteral("SOURCE='AC'"));
        // AUDIT is not emptied between rounds, so the growth is compared. With an empty table the
        // active round gives 4 - 0 = 4; the inactive one then starts with 4 and gives 4 - min(4,
        // 4) = 0. The min keeps the unsigned subtraction from wrapping when fewer AC rows are
        // found than were counted before.
        ASSERT_EQ(rows.size() - size_t(std::min<int>(before, int(rows.size()))), round.Rows);
        if (round.Rows == 0)
            continue;
        struct Expected {
            QString Description;
            int Status;
        };
        const Expected expected[] = {{name, 1},
                                     {name + QStringLiteral(" Express"), 1},
                                     {name, 0},
                                     {name + QStringLiteral(" Express"), 0}};
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].Description, expected[i].Description);
            EXPECT_EQ(rows[i].Status, expected[i].Status);
            EXPECT_EQ(rows[i].UserID, 17);
            EXPECT_EQ(rows[i].TransType, QStringLiteral("SHP"));
            EXPECT_EQ(rows[i].GLHistID, -1);
        }
        // The rename's two rows form a couple, while the create before it and the delete after it
        // each carry another number.
        EXPECT_EQ(rows[1].CoupleID, rows[2].CoupleID);
        EXPECT_NE(rows[0].CoupleID, rows[1].CoupleID);
        EXPECT_NE(rows[2].CoupleID, rows[3].CoupleID);
    }
}

TEST_F(AuditTrailTest, EachRecordTypeDescribesItselfInItsOwnForm)
{
    // The expected result for one writer class: its type code and the text it builds for the new
    // and the old state. The base class pointer lets one loop run through all the classes.
    struct Case {
        std::shared_ptr<TPostAudit> Audit;
        const char* TransType;
        const char* NewDescription;
        const char* OldDescription;
    };
    const Case cases[] = {
        {std::make_shared<TPostAudit_Customer>(), "CUS", "Customer Toko Baru", "Customer Toko Lama"},
        {std::make_shared<TPostAudit_SO>(), "SOR", "Sales Order No.SO-2", "Sales Order No.SO-1"},
        {std::make_shared<TPostAudit_Currency>(), "CRY", "Toko Baru", "Toko Lama"},
        {std::make_shared<TPostAudit_ItTrans>(), "TFR", "Item Transfer SO-2", "Item Transfer SO-1"},
        {std::make_shared<TPostAudit_CommRange>(), "COM", "Code Toko Baru", "Code Toko Lama"},
        {std::make_shared<TPostAudit_ItemStandardCost>(), "SCA", "Standard Items Cost Adjustment No.SO-2",
         "Standard Items Cost Adjustment No.SO-1"},
        {std::make_shared<TPostAudit_MatStandardCost>(), "MSC", "Material Budget & Price Adj. No.SO-2",
         "Material Budget & Price Adj. No.SO-1"},
        {std::make_shared<TPostAudit_ProdDepartment>(), "PRD", "Production Department SO-2",
         "Production Department SO-1"},
        {std::make_shared<TPostAudit_ProjectCost>(), "PC", "Labour Cost Toko Baru", "Labour Cost Toko Lama"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.TransType);
        // Names and numbers are all set for every class, with different values, so a class that
        // took the wrong one would show it: the item transfer must give "Item Transfer SO-2", not
        // "Item Transfer Toko Baru".
        c.Audit->SetOldName(QStringLiteral("Toko Lama"));
        c.Audit->SetNewName(QStringLiteral("Toko Baru"));
        c.Audit->SetOldNumber(QStringLiteral("SO-1"));
        c.Audit->SetNewNumber(QStringLiteral("SO-2"));
        EXPECT_EQ(c.Audit->GetSource(), QStringLiteral("AC"));
        EXPECT_EQ(c.Audit->GetTransType(), QString::fromUtf8(c.TransType));
        EXPECT_EQ(c.Audit->GetNewDescription(), QString::fromUtf8(c.NewDescription));
        EXPECT_EQ(c.Audit->GetOldDescription(), QString::fromUtf8(c.OldDescription));
    }
    TPostAudit_DelAudit del;
    // The clearing's own record differs from the others in its source, AU instead of AC. With no
    // date set, its description falls back to today's.
    EXPECT_EQ(del.GetSource(), QStringLiteral("AU"));
    EXPECT_EQ(del.GetTransType(), QStringLiteral("DEL"));
    EXPECT_EQ(del.GetNewDescription(), QStringLiteral("Delete Audit Before ") + DateToStr(Date()));
}

TEST_F(AuditTrailTest, ARenamedCustomerAndANewSalesOrderWriteThePartsDescriptionsCutToTheirColumns)
{
    TPostAudit_Customer customer;
    customer.SetUserID(3);
    customer.SetOldName(QStringLiteral("Toko Lama"));
    customer.SetNewName(QString(70, QLatin1Char('N')));
    // The edit is written without touching a customer record: the writer works from the names it
    // was given.
    ASSERT_TRUE(customer.WriteAuditTrail(*Q, TPostAudit::amEdit, -1));

    TPostAudit_SO order;
    order.SetUserID(3);
    const int transactionID = AddTransactionHistory(*Q, 0, 0, 0);
    order.SetNewNumber(QStringLiteral("SO-") + QString(40, QLatin1Char('7')));
    ASSERT_TRUE(order.WriteAuditTrail(*Q, TPostAudit::amNew, transactionID));

    const auto rows = AuditRows();
    ASSERT_EQ(rows.size(), 3u);
    // "Customer " has 9 characters, so with 70 letters the text is 79 long and is cut to 60, which
    // leaves 51 of the letters. The cut applies to the finished description, not to the name
    // before it.
    EXPECT_EQ(rows[0].Description, QString(QStringLiteral("Customer ") + QString(70, QLatin1Char('N'))).left(60));
    EXPECT_EQ(rows[0].Status, 1);
    EXPECT_EQ(rows[1].Description, QStringLiteral("Customer Toko Lama"));
    EXPECT_EQ(rows[1].Status, 0);
    // "SO-" and 40 digits make 43 characters, cut to 30. The description is built from the cut
    // number: its 15 leading characters and the full 43 would come to 58 and fit within 60, yet
    // the row must hold the 45-character form.
    const QString number = QString(QStringLiteral("SO-") + QString(40, QLatin1Char('7'))).left(30);
    EXPECT_EQ(rows[2].Number, number);
    EXPECT_EQ(rows[2].Description, QStringLiteral("Sales Order No.") + number);
    EXPECT_EQ(rows[2].TransType, QStringLiteral("SOR"));
    EXPECT_EQ(Count(QStringLiteral("select USERID from TRANSHISTORY where TRANSACTIONID=%1").arg(transactionID)), 3);
}

TEST_F(AuditTrailTest, TheTriggerSwitchesTheTrailAndTheLedgerRows)
{
    // The account is entered and committed first, because the audit lines checked at the end carry
    // its name, "Kas Kecil", beside the account number.
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Kas Kecil')"));
    Tr->Commit();
    Tr->StartTransaction();
    const QString post = QStringLiteral(
        "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, TRANSDESCRIPTION) "
        "values (%1, 1, '1100', 'GL', 'JV', '2026-03-01', 1500, 'Kas masuk')");

    struct Case { const char* Alter; bool Active; int AuditRows; };
    // The inactive case posts journal 1 and the active case journal 2. The trigger thus ends up
    // active, which the second posting of journal 2 below relies on.
    const Case cases[] = {{"Alter Trigger AUDIT_TRIG inactive", false, 0}, {"Alter Trigger AUDIT_TRIG active", true, 1}};
    int glHistID = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Alter);
        Exec(QString::fromUtf8(c.Alter));
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(IsAuditTriggerActive(*Q), c.Active);
        // No writer is called here. The insert into GLHIST alone must produce the AUDIT row, and
        // only while the trigger is active.
        Exec(post.arg(glHistID));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where GLHISTID=%1").arg(glHistID)), c.AuditRows);
        ++glHistID;
    }
    // The journal posted again (its line removed and written anew) gets a row of its own.
    Exec(QStringLiteral("delete from GLHIST where GLHISTID=2"));
    Exec(post.arg(2));
    const auto rows = AuditRows(QStringLiteral("GLHISTID=2"));
    // Both postings have a row, and the removal in between leaves none because the journal came
    // back within the same transaction.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Source, QStringLiteral("GL"));
    EXPECT_EQ(rows[0].TransType, QStringLiteral("JV"));
    EXPECT_EQ(rows[0].Description, QStringLiteral("Kas masuk"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select D.GLACCOUNT, D.ACCOUNTNAME, D.BASEAMOUNT, D.SEQ from AUDITDET D "
                                "join AUDIT A on A.AUDITID = D.AUDITID where A.GLHISTID = 2 order by D.AUDITID"));
    int lines = 0;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        ++lines;
        EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("1100"));
        EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("Kas Kecil"));
        EXPECT_EQ(q.Fields(2).AsCurrency(), Currency(1500));
        EXPECT_EQ(q.Fields(3).AsInteger(), 1);
    }
    // Each of the two postings keeps its own copy of the single ledger line, hence two lines for
    // one journal.
    EXPECT_EQ(lines, 2);
}

// Two journals taken out of the ledger in one transaction, one of them posted again: the one
// posted again loses its deletion row and its lines, the other keeps them, and both journals'
// earlier postings stay.
TEST_F(AuditTrailTest, AJournalPostedAgainLosesOnlyItsOwnDeletionRow)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Kas Kecil')"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('4100', 'Penjualan')"));
    // The first arg replaces both places marked %1, so the journal number also ends up in the
    // description, as in "Jurnal 11".
    const QString line = QStringLiteral(
        "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, TRANSDESCRIPTION) "
        "values (%1, %2, '%3', 'GL', 'JV', '2026-03-01', %4, 'Jurnal %1')");
    // Posts a journal of two balanced lines, 700 and -700, under sequence numbers 0 and 1, so each
    // AUDIT row of a posting should own two AUDITDET lines.
    const auto post = [&](int journal) {
        Exec(line.arg(journal).arg(0).arg(QStringLiteral("1100")).arg(700));
        Exec(line.arg(journal).arg(1).arg(QStringLiteral("4100")).arg(-700));
    };
    post(11);
    post(12);
    // The first postings are committed, so the deletion and the second posting of journal 11 have
    // a transaction to themselves.
    Tr->Commit();
    Tr->StartTransaction();
    Exec(QStringLiteral("delete from GLHIST where GLHISTID in (11, 12)"));
    post(11);
    Tr->Commit();
    Tr->StartTransaction();
    // Gives each AUDIT row of a journal as status:lines in key order, so "3:2" is a row with
    // status 3 that owns two AUDITDET lines.
    const auto statuses = [&](int journal) {
        QStringList rows;
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select A.STATUS, (select count(*) from AUDITDET D where D.AUDITID = A.AUDITID) from AUDIT A "
                                    "where A.GLHISTID = %1 order by A.AUDITID")
                         .arg(journal));
        for (q.ExecQuery(); !q.Eof(); q.Next())
            rows << QStringLiteral("%1:%2").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsInteger());
        return rows;
    };
    // Journal 11 shows its two postings and no trace of the deletion. Journal 12 was not posted
    // again, so its deletion row stays, with status 3 and both lines.
    EXPECT_EQ(statuses(11), (QStringList{QStringLiteral("1:2"), QStringLiteral("1:2")}));
    EXPECT_EQ(statuses(12), (QStringList{QStringLiteral("1:2"), QStringLiteral("3:2")}));
    // Taking back a deletion row must take its lines too; a line left behind would point to an
    // AUDITID that no longer exists.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDITDET D where not exists (select 1 from AUDIT A where A.AUDITID = "
                                   "D.AUDITID)")),
              0);
}

TEST_F(AuditTrailTest, ASaveThatFailsAfterTheTrailWasWrittenLeavesNoAuditRow)
{
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (1, 'USD')"));
    // Committing currency 1 makes it the state that the rollback returns to, and the key that the
    // later insert collides with.
    Tr->Commit();
    Tr->StartTransaction();

    TPostAudit_Currency audit;
    audit.SetUserID(11);
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (2, 'SGD')"));
    audit.SetNewName(QStringLiteral("SGD"));
    ASSERT_TRUE(audit.WriteAuditTrail(*Q, TPostAudit::amNew, -1));
    // The rest of the save breaks (a key already used); the module rolls its transaction back.
    EXPECT_THROW(Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (1, 'EUR')")), Exception);
    Tr->Rollback();
    Tr->StartTransaction();
    // The writer reported success, yet its row is gone: it leaves the commit to the caller, so the
    // trail stands or falls with the save. Currency 2 goes the same way, and only the committed
    // currency 1 is left.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CURRENCY")), 1);
}

TEST_F(AuditTrailTest, AWriterStoppedByASecondUserTakesBackItsRowsAndKeepsTheCallersWork)
{
    const int transactionID = AddTransactionHistory(*Q, 0, 0, 0);
    // The history row must be committed before the second user can find and change it on a
    // connection of their own.
    Tr->Commit();
    Tr->StartTransaction();
    // Another workstation holds the history row (changed, not committed).
    testsupport::SecondUser other(Company.Path(),
                                  QStringLiteral("update TRANSHISTORY set DOCUMENTNO='X' where TRANSACTIONID=%1")
                                      .arg(transactionID));

    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME) values (1, 'USD')"));
    TPostAudit_Currency audit;
    audit.SetUserID(11);
    audit.SetNewName(QStringLiteral("USD"));
    // The writer meets the locked history row and reports this through its result instead of
    // throwing. Its names are emptied as after a successful write, so nothing of this change slips
    // into the next one.
    EXPECT_FALSE(audit.WriteAuditTrail(*Q, TPostAudit::amNew, transactionID));
    EXPECT_TRUE(audit.NewName().isEmpty());
    // Read inside the same transaction, before any commit or rollback by the caller: the writer
    // has already removed its own rows. The currency inserted just before the call survives, so
    // its undo reaches no further than its own work.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT")), 0);
    // The caller goes on with its save as if the trail had been written.
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CURRENCY")), 1);
    other.Commit();

    // The next change is written whole.
    audit.SetOldName(QStringLiteral("USD"));
    audit.SetNewName(QStringLiteral("US Dollar"));
    EXPECT_TRUE(audit.WriteAuditTrail(*Q, TPostAudit::amEdit, -1));
    EXPECT_EQ(AuditRows().size(), 2u);
}

TEST_F(AuditTrailTest, ClearingDeletesTheRowsUpToTheLastOldOneAndRecordsItself)
{
    // Two old rows with a ledger line, then a row of today.
    Exec(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, MODIDATE, STATUS) "
                        "values (1, 'GL', 'JV', 5, '2020-01-10', 1)"));
    // The line is tied to the row with the highest AUDITID, so this must follow directly on the
    // insert it belongs to.
    Exec(QStringLiteral("insert into AUDITDET (AUDITID, SEQ, GLACCOUNT) select max(AUDITID), 1, '1100' from AUDIT"));
    Exec(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, MODIDATE, STATUS) "
                        "values (1, 'AC', 'CRY', -1, '2020-06-30', 1)"));
    TPostAudit_Currency today;
    today.SetNewName(QStringLiteral("USD"));
    ASSERT_TRUE(today.WriteAuditTrail(*Q, TPostAudit::amNew, -1));
    Tr->Commit();
    Tr->StartTransaction();

    // The cases build on each other. Three rows stand at the start. The first case deletes none
    // and adds its record, 4; the second deletes the two of 2020 and adds one, 4 - 2 + 1 = 3; the
    // third changes nothing. The first clearing's record outlives the second clearing.
    struct Case { TDateTime Before; int Remaining; QString Description; };
    const Case cases[] = {
        // Earlier than every row: nothing goes, the clearing is still recorded.
        {EncodeDate(2019, 12, 31), 4, QStringLiteral("Delete Audit Before 12/31/2019")},
        {EncodeDate(2021, 1, 5), 3, QStringLiteral("Delete Audit Before 1/5/2021")},
        // An empty date does nothing.
        {TDateTime(), 3, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Description.toStdString());
        TDeleteAudit job;
        job.SetUserID(7);
        job.SetBeforeDate(c.Before);
        job.Execute(*Q);
        Tr->Commit();
        Tr->StartTransaction();
        const auto rows = AuditRows();
        ASSERT_EQ(int(rows.size()), c.Remaining);
        if (c.Description.isEmpty())
            continue;
        // Rows come in key order, so the last one is the record the clearing has just added.
        EXPECT_EQ(rows.back().Description, c.Description);
        EXPECT_EQ(rows.back().Source, QStringLiteral("AU"));
        EXPECT_EQ(rows.back().TransType, QStringLiteral("DEL"));
        EXPECT_EQ(rows.back().Status, 1);
        EXPECT_EQ(rows.back().UserID, 7);
        EXPECT_EQ(rows.back().Number, QString());
    }
    // The ledger line belonged to one of the deleted rows and has to go with it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDITDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where MODIDATE < '2021-01-05'")), 0);
}

TEST_F(AuditTrailTest, TheClearingDialogTypedIntoAsAClerkDeletesOnlyWhenConfirmedAndWhole)
{
    struct Case {
        const char* Name;
        TModalResult Answer;
        bool OtherUserHoldsARow;
        int RemainingOld;      // rows dated 2020 afterwards
        int ClearingRows;      // rows that record a clearing
        int Errors;
    };
    const Case cases[] = {
        {"confirmed", mrOk, false, 0, 1, 0},
        {"cancelled", mrCancel, false, 2, 0, 0},
        {"a second user holds an old row", mrOk, true, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Earlier cases commit their work, so each case empties both tables and enters the same
        // two old rows. The lines are deleted before the rows they belong to.
        Exec(QStringLiteral("delete from AUDITDET"));
        Exec(QStringLiteral("delete from AUDIT"));
        Exec(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, MODIDATE, STATUS) "
                            "values (1, 'GL', 'JV', 5, '2020-01-10', 1)"));
        Exec(QStringLiteral("insert into AUDITDET (AUDITID, SEQ, GLACCOUNT) select max(AUDITID), 1, '1100' from AUDIT"));
        Exec(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, MODIDATE, STATUS) "
                            "values (1, 'AC', 'CRY', -1, '2020-06-30', 1)"));
        Tr->Commit();
        Tr->StartTransaction();
        std::unique_ptr<testsupport::SecondUser> other;
        if (c.OtherUserHoldsARow)
            other = std::make_unique<testsupport::SecondUser>(
                Company.Path(), QStringLiteral("update AUDIT set STATUS=0 where MODIDATE = '2020-06-30'"));

        testsupport::ScriptedDialogs dialogs;
        // The answer is laid down beforehand, because the question comes up while
        // ShowDeleteAuditDialog is still running.
        dialogs.Answer(c.Answer);
        QStringList errors;
        // An error raised inside the dialog reaches the application's handler, not this function.
        // Collecting the messages lets the test count them: one when the second user holds a row,
        // otherwise none.
        SetApplicationExceptionHandler([&](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        QString title, label;
        bool typed = false;
        QTimer driver;
        // ShowDeleteAuditDialog does not return until the dialog is closed, so the typing is done
        // by a timer that fires while the dialog waits for input.
        driver.setInterval(20);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* form = qobject_cast<TDelAuditfrm*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || typed)
                return;
            // Set before the first key is sent, so a tick that arrives during the typing or the
            // click does not start it all over again.
            typed = true;
            title = form->windowTitle();
            label = form->Label1->text();
            EXPECT_EQ(form->edtDate->Date(), Date());
            form->edtDate->setFocus();
            form->edtDate->selectAll();
            // Typed with the day first, this is 5 January 2021, which the question and the audit
            // description show with the month first as 1/5/2021. The field opens on today's date,
            // so its text is selected to be replaced.
            QTest::keyClicks(form->edtDate, QStringLiteral("05/01/2021"));
            QTest::keyClick(form->edtDate, Qt::Key_Tab);
            QTest::mouseClick(form->BtnYes, Qt::LeftButton);
        });
        driver.start();
        ShowDeleteAuditDialog(nullptr, *Q, 9);
        driver.stop();
        // The handler refers to the local list of errors, so it is removed before that list goes
        // out of scope.
        SetApplicationExceptionHandler(nullptr);
        ASSERT_TRUE(typed);
        EXPECT_EQ(title, QStringLiteral("Delete Audit"));
        EXPECT_EQ(label, QStringLiteral("Before"));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Do you wish to delete Audit Before 1/5/2021 ?"));
        EXPECT_EQ(errors.size(), c.Errors) << errors.join(QLatin1Char('|')).toStdString();

        // Whatever the dialog left uncommitted is dropped, so the counts below show only what it
        // really committed.
        if (Tr->InTransaction())
            Tr->Rollback();
        // The second user changed only the status of the June row, so committing it leaves the row
        // in place and counted. A new transaction is then started to read the final state.
        if (other)
            other->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where MODIDATE < '2021-01-01'")), c.RemainingOld);
        // The ledger line belongs to the January row, which the second user does not hold. It must
        // stay all the same when the June row is locked: a clearing that can't finish deletes
        // nothing.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDITDET")), c.RemainingOld ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where SOURCE='AU' and TRANSTYPE='DEL' and USERID=9 "
                                       "and TRANSDESCRIPTION='Delete Audit Before 1/5/2021'")),
                  c.ClearingRows);
    }
}

} // namespace audittest
