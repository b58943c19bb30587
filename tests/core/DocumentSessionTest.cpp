// The steps an opened document takes alike in every document module, on a real company: a small
// voucher module (JV rows) on the open document session holds a stored voucher for a change,
// saves with its number and journal and history keys, and deletes an opened voucher in one commit
// or not at all, with another user holding or removing the row meanwhile.
#include "support/CompanyFixture.h"
#include "core/DocumentSession.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "dbadmin/DBComparerDM.h"
#include "dbadmin/MoveDataDM.h"
#include "inventory/HistItemDM.h"
#include "setup/CustomerCustomField.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <functional>
#include <memory>

using namespace testsupport;
using namespace ProjectResourceString;

namespace docsessiontest {

// The defaults are what a new voucher carries into its first save. GLHistID starts at -1 and
// TransactionID at 0, and the tests expect both above 0 once Save has passed them through
// StampSavedDocument.
struct TVoucherHeader {
    int JVID = 0;
    QString Number;
    int GLHistID = -1;
    int TransactionID = 0;
    int BranchCodeID = 0;
};

class TdmTestVoucher : public TOpenDocumentSession {
public:
    TdmTestVoucher(TIBDatabase* db, int userID) : TOpenDocumentSession(nullptr, userID, nullptr, db)
    {
        ConnectSession();
        FRightEdit = true;
    }

    TVoucherHeader Header;
    // The number as typed, not yet trimmed. NumberToSave weighs it against the proposed number,
    // and after a save it equals what was stored.
    QString Entered;
    bool MayDelete = true;
    // Counts the runs of the release step handed to DeleteOpenDocument. The tests see it rise by
    // one for a failed deletion as well as a finished one, but not when the right is missing or
    // the voucher is new.
    int Released = 0;
    // Runs inside the deletion once the row is gone: what it throws refuses the deletion.
    std::function<void()> AfterRemove;

    // Takes a key from GETJVID at once but writes no JV row; the insert waits for Save. Entered is
    // left empty, so a save without typing falls back on the proposed number.
    void OpenNew(const QString& proposed)
    {
        Header = TVoucherHeader();
        Header.JVID = SelectInteger(*FSQL, QStringLiteral("select JVID from GETJVID"));
        FSQL->Close();
        FNew = true;
        FEditing = false;
        FModified = false;
        FProposedNo = proposed;
        Entered.clear();
    }
    void OpenStored(int id)
    {
        StartTransaction();
        ExecSQLValues(*FSQL, QStringLiteral("select JVNUMBER, GLHISTID, TRANSACTIONID, BRANCHCODEID from JV where JVID = ?"),
                      {id});
        // Aggregate initialisation fills the header in member order, so the selected columns must
        // stay in the order of TVoucherHeader's members after JVID.
        Header = {id, FSQL->Fields(0).AsString(), FSQL->Fields(1).AsInteger(), FSQL->Fields(2).AsInteger(),
                  FSQL->Fields(3).AsInteger()};
        FSQL->Close();
        FNew = false;
        FEditing = false;
        FModified = false;
        FProposedNo = Header.Number;
        Entered = Header.Number;
    }
    // MarkChangeOfHeld settles the cases that need no new hold: a new voucher is marked changed
    // and has no row to hold. Otherwise the flags are set after HoldStoredDocument returns, so a
    // refusal that throws leaves FEditing false.
    void Change()
    {
        if (MarkChangeOfHeld())
            return;
        const int id = Header.JVID;
        HoldStoredDocument(QStringLiteral("select 1 from JV where JVID = ?"), id, [id](TIBSQL& q) {
            try {
                // Writes the row without altering a value. Firebird keeps a row written by an open
                // transaction from being written by others, so this is the hold itself, and it
                // lasts until commit or rollback.
                ExecSQLValues(q, QStringLiteral("update JV set JVID = JVID where JVID = ?"), {id});
            } catch (const std::exception& e) {
                q.Close();
                // False reports a row in another user's hands, which the tests see as
                // MSG_CANNOT_LOCKED. Other errors are rethrown with their own type, so they are
                // not mistaken for a held row.
                if (IsRowHeldError(e))
                    return false;
                throw;
            }
            return true;
        });
        FEditing = true;
        FModified = true;
    }
    void Save()
    {
        // A stored voucher saved without an earlier Change is held first; if that is refused, the
        // exception leaves before anything is written.
        if (!FNew && !FEditing)
            Change();
        TIBSQL& q = *FSQL;
        // The number is settled before the stamp: with neither a typed nor a proposed number this
        // throws, so a refused save makes no journal or history keys.
        Header.Number = NumberToSave(Entered, QStringLiteral("Voucher No."));
        // Must precede the insert, which stores the keys filled in here. A voucher that already
        // has its keys keeps them, which is why the update below writes the number alone.
        StampSavedDocument(q, 55, Header.GLHistID, Header.BranchCodeID, Header.TransactionID);
        if (FNew)
            ExecSQLValues(q, QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, GLHISTID, TRANSACTIONID, "
                                            "BRANCHCODEID) values (?, ?, 'JV', 'JV', ?, ?, ?)"),
                          {Header.JVID, Header.Number, Header.GLHistID, Header.TransactionID, Header.BranchCodeID});
        else
            ExecSQLValues(q, QStringLiteral("update JV set JVNUMBER = ? where JVID = ?"), {Header.Number, Header.JVID});
        q.Close();
        // Comes last, so a failing statement leaves the voucher marked as it was. Afterwards it is
        // no longer new or modified, yet still held, because nothing is committed here.
        KeepAsStored(Header.Number, Entered);
    }
    void Commit()
    {
        CloseStatements();
        FTransaction->Commit();
        // The hold ended with the committed transaction, so the flag must fall with it; left true,
        // the next Save would skip taking the hold. A fresh transaction follows for further work.
        FEditing = false;
        StartTransaction();
    }
    bool Delete()
    {
        return DeleteOpenDocument(
            MayDelete,
            [this](TIBSQL& q) {
                // Holding the row before deleting it lets another user's hold surface in Change
                // with its own message. A voucher already being edited keeps the hold it has.
                if (!FEditing)
                    Change();
                ExecSQLValues(q, QStringLiteral("delete from JV where JVID = ?"), {Header.JVID});
                if (AfterRemove)
                    AfterRemove();
            },
            [this] { ++Released; });
    }
    // The error being handled goes on through the session.
    void RethrowFrom(const std::function<void()>& failing)
    {
        try {
            failing();
        } catch (...) {
            // Takes no argument and works on the exception in flight, so it has to be called
            // inside a catch block.
            RethrowTellingHeldRow();
        }
    }
    // A bare write with no hold handling: when another user has the row, the database's own error
    // comes out, which is the input RethrowFrom needs.
    void Update(int id) { ExecSQLValues(*FSQL, QStringLiteral("update JV set JVNUMBER = JVNUMBER where JVID = ?"), {id}); }

    bool IsNew() const { return FNew; }
    bool IsHeld() const { return FEditing; }
    bool IsModified() const { return FModified; }
    const QString& Proposed() const { return FProposedNo; }
    bool InTransaction() const { return FTransaction->InTransaction(); }
    void SetEditRight(bool right) { FRightEdit = right; }
};

class DocumentSessionTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Built after the base set-up because it needs the open Db. User 1 is the one read back
        // from TRANSHISTORY later.
        Module = std::make_unique<TdmTestVoucher>(Db.get(), 1);
    }
    void TearDown() override
    {
        // The module works on Db, so it goes before the base fixture is taken down.
        Module.reset();
        CompanyTest::TearDown();
    }
    // A voucher stored and committed through the module.
    int StoredVoucher(const QString& number)
    {
        Module->OpenNew(number);
        Module->Save();
        Module->Commit();
        return Module->Header.JVID;
    }
    QStringList Voucher(int id)
    {
        // Reads apart from the module's transaction, so uncommitted work does not show. A row
        // comes back as one text with bars between its columns, for example "JV-0010|12|34".
        return RowsOnFile(Company.Path(),
                          QStringLiteral("select JVNUMBER, GLHISTID, TRANSACTIONID from JV where JVID = %1").arg(id));
    }
    static QString MessageOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<none>");
    }

    std::unique_ptr<TdmTestVoucher> Module;
};

TEST_F(DocumentSessionTest, SaveTakesTheTypedOrProposedNumberAndStampsANewDocumentOnce)
{
    struct Case {
        const char* Name;
        QString Proposed;
        QString Entered;
        QString Saved; // empty: refused
    };
    const Case cases[] = {
        {"proposed", QStringLiteral("JV-0001"), QString(), QStringLiteral("JV-0001")},
        {"typed, trimmed", QStringLiteral("JV-0002"), QStringLiteral("  JV-9  "), QStringLiteral("JV-9")},
        {"blank typed", QStringLiteral("JV-0003"), QStringLiteral("   "), QStringLiteral("JV-0003")},
        {"none", QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Module->OpenNew(c.Proposed);
        Module->Entered = c.Entered;
        if (c.Saved.isEmpty()) {
            EXPECT_EQ(MessageOf([&] { Module->Save(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Voucher No.")}));
            // NumberToSave threw before the stamp and the insert, so there is nothing to commit
            // and the voucher is still new.
            EXPECT_TRUE(Module->IsNew());
            continue;
        }
        Module->Save();
        EXPECT_EQ(Module->Header.Number, c.Saved);
        EXPECT_FALSE(Module->IsNew());
        EXPECT_TRUE(Module->IsHeld());
        EXPECT_FALSE(Module->IsModified());
        EXPECT_EQ(Module->Proposed(), c.Saved);
        EXPECT_EQ(Module->Entered, c.Saved);
        EXPECT_GT(Module->Header.GLHistID, 0);
        EXPECT_GT(Module->Header.TransactionID, 0);
        Module->Commit();
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select KINDCODE, USERID from TRANSHISTORY where "
                                                            "TRANSACTIONID = %1").arg(Module->Header.TransactionID)),
                  QStringList{QStringLiteral("55|1")});
    }
    // A stored voucher saved again keeps its keys and gets no second history entry.
    const int id = StoredVoucher(QStringLiteral("JV-0010"));
    const QStringList before = Voucher(id);
    Module->OpenStored(id);
    Module->Entered = QStringLiteral("JV-0011");
    Module->Save();
    Module->Commit();
    ASSERT_EQ(before.size(), 1);
    // The expected row is the old one with its number swapped, so "JV-0010|12|34" must become
    // "JV-0011|12|34"; a fresh journal or history key would break the comparison.
    QString renumbered = before.front();
    renumbered.replace(QStringLiteral("JV-0010"), QStringLiteral("JV-0011"));
    EXPECT_EQ(Voucher(id), QStringList{renumbered});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from TRANSHISTORY where TRANSACTIONID = %1")
                                             .arg(Module->Header.TransactionID)),
              QStringList{QStringLiteral("1")});
}

TEST_F(DocumentSessionTest, AChangeHoldsTheStoredDocumentUnlessRefused)
{
    const int id = StoredVoucher(QStringLiteral("JV-0020"));
    // A new document is only marked changed.
    Module->OpenNew(QStringLiteral("JV-0021"));
    Module->Change();
    EXPECT_TRUE(Module->IsModified());
    EXPECT_FALSE(Module->IsHeld());

    struct Case {
        const char* Name;
        bool Right;
        QString OtherUser; // what another user runs, left uncommitted
        bool OtherCommits;
        QString Refusal;   // empty: held
    };
    // The order matters: the cases share one voucher, and the last one commits its deletion, so no
    // case could open it afterwards.
    const Case cases[] = {
        {"no right to change", false, QString(), false, MSG_CANNOT_EDIT.Text()},
        {"held by another user", true, QStringLiteral("update JV set JVNUMBER = 'X' where JVID = %1"), false,
         MSG_CANNOT_LOCKED.Text()},
        {"held", true, QString(), false, QString()},
        {"deleted by another user", true, QStringLiteral("delete from JV where JVID = %1"), true,
         MSG_DATAHASDELETE.Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Module->OpenStored(id);
        Module->SetEditRight(c.Right);
        std::unique_ptr<SecondUser> other;
        if (!c.OtherUser.isEmpty()) {
            other = std::make_unique<SecondUser>(Company.Path(), c.OtherUser.arg(id));
            if (c.OtherCommits)
                other->Commit();
        }
        if (c.Refusal.isEmpty()) {
            Module->Change();
            EXPECT_TRUE(Module->IsHeld());
            EXPECT_TRUE(Module->IsModified());
            // Another user cannot change it meanwhile.
            EXPECT_ANY_THROW(SecondUser(Company.Path(), QStringLiteral("update JV set JVNUMBER = 'Y' where JVID = %1").arg(id)));
            // Ends the module's hold, so that the next case's other user can delete the row.
            Module->Commit();
        } else {
            EXPECT_EQ(MessageOf([&] { Module->Change(); }), c.Refusal);
            EXPECT_FALSE(Module->IsHeld());
        }
        // Closing the second user drops its uncommitted update; otherwise the row would still be
        // held in the next case.
        other.reset();
        Module->SetEditRight(true);
    }
}

TEST_F(DocumentSessionTest, ADeletionCommitsWholeOrLeavesTheDocumentAsItWas)
{
    const int id = StoredVoucher(QStringLiteral("JV-0030"));
    const QStringList stored = Voucher(id);
    ASSERT_EQ(stored.size(), 1);

    // Without the right nothing is touched.
    Module->OpenStored(id);
    Module->MayDelete = false;
    EXPECT_EQ(MessageOf([&] { Module->Delete(); }), MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(Module->Released, 0);
    Module->MayDelete = true;

    // Refused after the row was removed: the whole deletion is rolled back, the holds let go.
    Module->AfterRemove = [] { throw Exception(QStringLiteral("refused half-way")); };
    EXPECT_EQ(MessageOf([&] { Module->Delete(); }), QStringLiteral("refused half-way"));
    EXPECT_EQ(Module->Released, 1);
    EXPECT_FALSE(Module->IsHeld());
    // A new transaction is running after the rollback, so the module carries on with the same
    // voucher: the deletions further down do not open it again.
    EXPECT_TRUE(Module->InTransaction());
    EXPECT_EQ(Voucher(id), stored);
    // Nothing of it is held any more: another user may change the voucher at once.
    EXPECT_NO_THROW(SecondUser(Company.Path(), QStringLiteral("update JV set JVNUMBER = JVNUMBER where JVID = %1").arg(id)));

    // Another user holds it: told as such, nothing deleted.
    Module->AfterRemove = nullptr;
    {
        // Scoped so that this hold is gone before the deletion that has to succeed. Its 'X' is
        // never committed, so the stored row reads as before.
        SecondUser other(Company.Path(), QStringLiteral("update JV set JVNUMBER = 'X' where JVID = %1").arg(id));
        EXPECT_EQ(MessageOf([&] { Module->Delete(); }), MSG_CANNOT_LOCKED.Text());
        EXPECT_EQ(Module->Released, 2);
    }
    EXPECT_EQ(Voucher(id), stored);

    // Deleted and committed in one step.
    EXPECT_TRUE(Module->Delete());
    EXPECT_EQ(Module->Released, 3);
    EXPECT_TRUE(Voucher(id).isEmpty());
    EXPECT_TRUE(Module->InTransaction());

    // A new voucher has nothing to delete.
    Module->OpenNew(QStringLiteral("JV-0031"));
    EXPECT_FALSE(Module->Delete());
    EXPECT_EQ(Module->Released, 3);
}

TEST_F(DocumentSessionTest, ARowAnotherUserHoldsIsToldAsSuchAndTheProgramsOwnRefusalStays)
{
    const int id = StoredVoucher(QStringLiteral("JV-0040"));
    SecondUser other(Company.Path(), QStringLiteral("update JV set JVNUMBER = 'X' where JVID = %1").arg(id));
    EXPECT_EQ(MessageOf([&] { Module->RethrowFrom([&] { Module->Update(id); }); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(MessageOf([&] { Module->RethrowFrom([] { throw Exception(QStringLiteral("own refusal")); }); }),
              QStringLiteral("own refusal"));
    // A standard exception that is no held row must keep its type, not be turned into the
    // program's Exception.
    EXPECT_THROW(Module->RethrowFrom([] { throw std::runtime_error("other"); }), std::runtime_error);
}

// The item history and the custom-field captions work in the session's transaction: the
// caller's when given, else their own, which goes with them; the structure compare and the data
// move are data modules their owner holds.
TEST_F(DocumentSessionTest, TheHistoryCaptionsCompareAndMoveModulesStandOnTheBases)
{
    {
        TDMHistItem history(nullptr, QStringLiteral("BRG-1"), 7, Tr.get(), Db.get());
        history.ConnectDatabase();
        EXPECT_EQ(history.WorkTransaction(), Tr.get());
        EXPECT_EQ(history.UserID(), 7);
        EXPECT_EQ(history.GetOpeningQty(0).Raw(), 0);
    }
    // The history module is gone by now, and the transaction it borrowed must still be running:
    // ending it is left to the caller.
    EXPECT_TRUE(Tr->InTransaction());
    TIBTransaction* own = nullptr;
    {
        TDMHistItem history(nullptr, QStringLiteral("BRG-1"), 7, nullptr, Db.get());
        history.ConnectDatabase();
        own = history.WorkTransaction();
        ASSERT_NE(own, Tr.get());
        EXPECT_TRUE(own->InTransaction());
        EXPECT_TRUE(history.qryItemHist.Active());
    }

    // The captions: posted in the caller's transaction they wait for its commit; in their own
    // they are committed at once.
    ExecCommit(QStringLiteral("delete from PERSONCUSTOMFIELD"));
    const QString vendorCaption = QStringLiteral("select PERSONCFIELD1 from PERSONCUSTOMFIELD where PERSONTYPE = 1");
    {
        TdmCustomerCustomField captions;
        captions.SetPersonType(1);
        // Given before BindData, so that the captions bind to the caller's transaction and not to
        // their own.
        captions.SetTransaction(Tr.get());
        captions.BindData(Db.get());
        EXPECT_EQ(captions.Transaction(), Tr.get());
        EXPECT_EQ(captions.WorkTransaction(), Tr.get());
        captions.Reopen();
        captions.tblPersonCustomField()->FieldByName(QStringLiteral("PERSONCFIELD1"))->SetAsString(QStringLiteral("Buyer"));
        captions.PostCaptions();
        EXPECT_TRUE(RowsOnFile(Company.Path(), vendorCaption).isEmpty());
    }
    // The commit makes the waiting caption visible to other readers. Tr is started again because
    // the fixture's later work expects it to be running.
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(RowsOnFile(Company.Path(), vendorCaption), QStringList{QStringLiteral("Buyer")});
    {
        TdmCustomerCustomField captions;
        captions.SetPersonType(0);
        captions.BindData(Db.get());
        EXPECT_EQ(captions.Transaction(), nullptr);
        EXPECT_EQ(captions.WorkTransaction(), captions.txCustomCustomer());
        captions.Reopen();
        captions.tblPersonCustomField()->FieldByName(QStringLiteral("PERSONCFIELD1"))->SetAsString(QStringLiteral("Region"));
        captions.PostCaptions();
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PERSONCFIELD1 from PERSONCUSTOMFIELD where PERSONTYPE = 0")),
                  QStringList{QStringLiteral("Region")});
    }

    // Neither module is deleted by hand: both are parented to this object, whose destructor
    // deletes its children. Finding them by the base type proves the parenting as well as the
    // inheritance.
    QObject owner;
    auto* comparer = new TdmComparer(nullptr, Db.get(), &owner);
    auto* mover = new TdmMoveData(&owner);
    const QList<TAnchestorDataModule*> modules = owner.findChildren<TAnchestorDataModule*>();
    EXPECT_TRUE(modules.contains(comparer));
    EXPECT_TRUE(modules.contains(mover));
    comparer->SetRelationID(QStringLiteral("-"));
    EXPECT_EQ(comparer->RelationID(), QStringLiteral("-"));
}

} // namespace docsessiontest
