// The data-module bases on a real company: a small journal-voucher module (JV header, JVDET
// lines) built on TAnchestorActivityDataModule saves, saves and news, moves to the next and
// previous voucher at both ends, reloads, works in an outside transaction, and undoes a post
// that fails half-way; the hooks to the form and the department check.
#include "SettingsSandbox.h"
#include "support/CompanyFixture.h"
#include "core/AnchestorDataModule.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/UtilitySettings.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <memory>
#include <optional>
#include <vector>

using namespace testsupport;

namespace dmbasetest {

// One row of JVDET without its JVID, which PostDocument takes from the header when it writes the
// lines.
struct VoucherLine {
    int Seq;
    QString Account;
};

// A journal voucher module in the standard form of the document modules.
class TdmTestVoucher : public TAnchestorActivityDataModule {
public:
    explicit TdmTestVoucher(const TDMPrerequisite& p) : TAnchestorActivityDataModule(p) {}

    TIBDataSet Header;
    // The lines are a plain list and not a dataset. Changing them does not put the module into an
    // editing state, because PostDocument looks at the state of Header alone, so a saved voucher
    // needs Header.Edit before its new lines are stored.
    std::vector<VoucherLine> Lines;
    int LookupRefreshes = 0;

    // Falls back to -1 when the query gives no key.
    int GetNewID() override { return SelectKey(QStringLiteral("select JVID from GETJVID")).value_or(-1); }
    TDataSet* GetMasterDataSet() override { return &Header; }

    void SetupDataSets() override
    {
        // The transaction has to be set up first, as ActiveTransaction is handed to the dataset
        // two lines below.
        SetupTransaction();
        Header.SetDatabase(Database());
        Header.SetTransaction(ActiveTransaction());
        Header.SetSelectSQL(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE from JV where JVID = :JVID"));
        Header.SetInsertSQL(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) "
                                           "values (:JVID, :JVNUMBER, :SOURCE, :TRANSTYPE)"));
        // OLD_JVID is the key as it was when the row was read, so the update finds its row by the
        // stored key.
        Header.SetModifySQL(QStringLiteral("update JV set JVNUMBER = :JVNUMBER where JVID = :OLD_JVID"));
        Header.SetRefreshSQL(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE from JV where JVID = :JVID"));
        // The starting document comes from the prerequisite: -1 opens a new voucher, another id
        // opens that one.
        OpenDocument(ID());
    }

    void OpenDocument(int id) override
    {
        SetID(id);
        // The dataset is closed before its parameter changes, so that Open runs the select for the
        // new id. With -1 no voucher is expected, and the empty result is the base for Insert.
        Header.Close();
        Header.ParamByName(QStringLiteral("JVID")).SetAsInteger(id);
        Header.Open();
        Lines.clear();
        if (id == -1) {
            Header.Insert();
            // The new key goes into the field and not into ID(), which stays -1. Callers must
            // therefore ask CurrentDocumentKey for the key of a new voucher.
            const int newId = GetNewID();
            Header.FieldByName(QStringLiteral("JVID"))->SetAsInteger(newId);
            Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-%1").arg(newId));
            Header.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("JV"));
            Header.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("JV"));
            // The relation is not set for a new voucher here. PostDocument sets it once the header
            // and the lines are written.
            return;
        }
        TIBSQL q;
        q.SetDatabase(Database());
        // Reading in the module's own active transaction lets a reload without commit find the
        // lines that were just posted.
        q.SetTransaction(ActiveTransaction());
        q.SetSQLText(QStringLiteral("select SEQ, GLACCOUNT from JVDET where JVID = :JVID order by SEQ"));
        q.ParamByName(QStringLiteral("JVID")).SetAsInteger(id);
        for (q.ExecQuery(); !q.Eof(); q.Next())
            Lines.push_back({q.FieldByName(QStringLiteral("SEQ")).AsInteger(), q.FieldByName(QStringLiteral("GLACCOUNT")).AsString()});
        SetRelationID(QString::number(id));
    }

    int CurrentDocumentKey() const override
    {
        // A dataset in insert can still report itself as empty, so that state is accepted before
        // IsEmpty is asked. Without it, a new voucher would give -1 from ID() instead of its drawn
        // key.
        if (Header.Active() && (Header.State() == TDataSetState::dsInsert || !Header.IsEmpty()) && !Header.FieldByName(QStringLiteral("JVID"))->IsNull())
            return Header.FieldByName(QStringLiteral("JVID"))->AsInteger();
        return ID();
    }

    // Returns false when the header is not being edited. The save then has nothing to report and
    // plays no sound.
    bool PostDocument() override
    {
        // The state is kept before Post, which puts the header back to browse.
        // RestoreAfterFailedPost needs to know whether it was an insert or an edit.
        const TDataSetState state = Header.State();
        if (state != TDataSetState::dsInsert && state != TDataSetState::dsEdit)
            return false;
        // This stops the post before the snapshot is taken, so the restore finds it empty and
        // leaves the header as it is, still being edited.
        if (Lines.empty())
            throw Exception(QStringLiteral("A voucher needs at least one line"));
        FWasInserting = state == TDataSetState::dsInsert;
        // From here the snapshot holds the header as the user left it. It must be complete before
        // Header.Post, because a line failing later finds the header already posted.
        FSnapshotKey = Header.FieldByName(QStringLiteral("JVID"))->AsInteger();
        FSnapshot.clear();
        for (int i = 0; i < Header.FieldCount(); ++i)
            FSnapshot.push_back(Header.Fields(i)->Value());

        const int key = Header.FieldByName(QStringLiteral("JVID"))->AsInteger();
        const QString number = Header.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
        Header.Post();
        TIBSQL q;
        q.SetDatabase(Database());
        q.SetTransaction(ActiveTransaction());
        // The stored lines are replaced as a whole, so lines removed from the list disappear too.
        // For a new voucher the delete finds nothing.
        q.SetSQLText(QStringLiteral("delete from JVDET where JVID = :JVID"));
        q.ParamByName(QStringLiteral("JVID")).SetAsInteger(key);
        q.ExecQuery();
        q.SetSQLText(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (:JVID, :SEQ, :GLACCOUNT)"));
        // One statement serves all lines, with its parameters set anew each time. A repeated SEQ
        // within a voucher is refused by the database, and the tests use that to fail after the
        // header is posted.
        for (const VoucherLine& line : Lines) {
            q.ParamByName(QStringLiteral("JVID")).SetAsInteger(key);
            q.ParamByName(QStringLiteral("SEQ")).SetAsInteger(line.Seq);
            q.ParamByName(QStringLiteral("GLACCOUNT")).SetAsString(line.Account);
            q.ExecQuery();
        }
        // The caption and the relation change after the last line is written, so a failed post
        // leaves both as they were.
        DoSetCaptionForm(QStringLiteral("Journal Voucher ") + number);
        SetRelationID(QString::number(key));
        // An empty snapshot marks the post as finished, and RestoreAfterFailedPost then has
        // nothing to put back.
        FSnapshot.clear();
        return true;
    }

    // Rebuilds the header as it stood before the post: reopen it by key, return to insert or edit,
    // then write the kept values back. Lines needs no such step, as PostDocument only reads it.
    void RestoreAfterFailedPost() override
    {
        if (FSnapshot.empty())
            return;
        const std::vector<Variant> values = FSnapshot;
        Header.Close();
        Header.ParamByName(QStringLiteral("JVID")).SetAsInteger(FSnapshotKey);
        // The select now shows what the database holds after the undo: no row for a new voucher,
        // the old row for an edited one. This is why the first needs Insert and the second Edit.
        Header.Open();
        if (FWasInserting)
            Header.Insert();
        else
            Header.Edit();
        // The select is unchanged, so the fields come in the same order as the kept values. JVID
        // is among them, so a new voucher keeps the key it drew and the retry does not take
        // another.
        for (int i = 0; i < Header.FieldCount(); ++i)
            Header.Fields(i)->SetValue(values[size_t(i)]);
        FSnapshot.clear();
    }

    void SaveData(bool commit) override { StandardSaveData(commit); }
    void SaveAndNew(bool) override { StandardSaveAndNew(); }
    // The current key takes the place of %d. Past the last voucher min gives null, and the tests
    // expect a new voucher to open then.
    void SaveAndNext(bool) override { StandardSaveAndNext(QStringLiteral("select min(JVID) from JV where JVID > %d")); }
    void SaveAndPrevious(bool) override
    {
        // The first argument marks a new voucher without lines. PostDocument would refuse it, so
        // it is left unsaved and the move goes to the highest key. From the first voucher the last
        // query gives null, and the same voucher stays open.
        StandardSaveAndPrevious(Header.State() == TDataSetState::dsInsert && Lines.empty(),
                                QStringLiteral("select max(JVID) from JV"),
                                QStringLiteral("select max(JVID) from JV where JVID < %d"));
    }
    void SaveAndReload(bool commit) override { StandardSaveAndReload(commit); }
    void RefreshLookups() override { ++LookupRefreshes; }

private:
    // Filled only between the start and the end of a post; empty at other times.
    std::vector<Variant> FSnapshot;
    int FSnapshotKey = -1;
    bool FWasInserting = false;
};

class DataModuleBaseTest : public CompanyTest {
protected:
    // The accounts the test vouchers' lines name.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The accounts are committed because the module reads and writes in a transaction other
        // than Tr.
        for (const char* account : {"1100", "1200", "2100", "A", "A2", "B", "C"})
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('%1', 'Account %1')")
                           .arg(QLatin1String(account)));
    }
    void TearDown() override
    {
        // The module works with Db, so it is destroyed before the base takes the company down.
        Module.reset();
        CompanyTest::TearDown();
    }

    TdmTestVoucher& Create(int id = -1, TIBTransaction* outside = nullptr)
    {
        TDMPrerequisite p;
        p.Owner = &Owner;
        p.Database = Db.get();
        // With null here the module works in its own transaction; otherwise it works in the one
        // given.
        p.Transaction = outside;
        p.UserID = 42;
        p.ID = id;
        // The module is also a child of Owner. Owner is declared before Module and so outlives it,
        // and a QObject leaves its parent when deleted, so it is not deleted twice.
        Module.reset(new TdmTestVoucher(p));
        // The hooks are attached before SetupDataSets. DataModuleCreate clears the caption hook,
        // so a test that calls it afterwards gets no more captions.
        Module->OnSetCaptionForm = [this](QObject*, const QString& caption) { Captions.push_back(caption); };
        Module->OnPlaySound = [this](QObject*) { ++Sounds; };
        Module->SetupDataSets();
        return *Module;
    }

    // Rows seen by a transaction.
    int Count(TIBTransaction& tr, const QString& sql)
    {
        // The result depends on the transaction passed in: the module's own shows its uncommitted
        // rows, while Tr shows what others have committed. The query must give one number in its
        // first column.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&tr);
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }
    int CommittedVouchers()
    {
        // Tr is ended and started again, so the count does not depend on what it could see before.
        // Anything pending in Tr is committed as well.
        Tr->Commit();
        Tr->StartTransaction();
        return Count(*Tr, QStringLiteral("select count(*) from JV"));
    }
    int CommittedLines()
    {
        Tr->Commit();
        Tr->StartTransaction();
        return Count(*Tr, QStringLiteral("select count(*) from JVDET"));
    }

    // Saves a new voucher with one line and commits; returns its key.
    int SaveNewVoucher(TdmTestVoucher& m, const QString& account)
    {
        // Replaces whatever voucher the module had open, without saving it first.
        m.OpenDocument(-1);
        // The key is drawn when the voucher is opened, so it is known before the save.
        const int key = m.CurrentDocumentKey();
        m.Lines = {{1, account}};
        m.SaveData(true);
        return key;
    }

    QObject Owner;
    std::unique_ptr<TdmTestVoucher> Module;
    std::vector<QString> Captions;
    int Sounds = 0;
};

TEST_F(DataModuleBaseTest, CreateCopiesThePrerequisiteAndClearsTheHooks)
{
    TdmTestVoucher& m = Create();
    EXPECT_EQ(m.parent(), &Owner);
    EXPECT_EQ(m.Database(), Db.get());
    EXPECT_EQ(m.UserID(), 42);
    EXPECT_EQ(m.OutsideTransaction(), nullptr);
    EXPECT_EQ(m.ActiveTransaction(), m.OwnTransaction());
    EXPECT_TRUE(m.ActiveTransaction()->InTransaction());
    // The default id is -1, so the module starts on a new voucher.
    EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);

    // The create handler clears the relation and the form hooks, but not the sound.
    m.SetRelationID(QStringLiteral("5"));
    m.OnDoLayoutTemplate = [](QObject*) {};
    m.OnSetFocusComponent = [](QObject*, const QString&, TField*) {};
    m.OnMessageConfirmWithCheckBox = [](QObject*, const QString&, bool&, int&) {};
    m.DataModuleCreate(&m);
    EXPECT_TRUE(m.RelationID().isEmpty());
    EXPECT_FALSE(m.OnSetCaptionForm);
    EXPECT_FALSE(m.OnDoLayoutTemplate);
    EXPECT_FALSE(m.OnSetFocusComponent);
    EXPECT_FALSE(m.OnMessageConfirmWithCheckBox);
    EXPECT_TRUE(m.OnPlaySound);

    // The base operations of a module that overrides nothing.
    TAnchestorActivityDataModule plain(TDMPrerequisite{nullptr, Db.get(), nullptr, 1, 9});
    EXPECT_EQ(plain.GetNewID(), -1);
    EXPECT_TRUE(plain.GetNextNumber().isEmpty());
    // The base answers true without a dataset, unlike the voucher module, which answers false when
    // nothing is being edited.
    EXPECT_TRUE(plain.PostDocument());
    EXPECT_EQ(plain.GetMasterDataSet(), nullptr);
    EXPECT_EQ(plain.GetDetailDataSet(), nullptr);
    EXPECT_EQ(plain.ID(), 9);
}

TEST_F(DataModuleBaseTest, SaveDataCommitsPlaysTheSoundAndStaysUsable)
{
    TdmTestVoucher& m = Create();
    const int key = m.CurrentDocumentKey();
    m.Lines = {{1, QStringLiteral("1100")}, {2, QStringLiteral("2100")}};
    m.SaveData(true);

    // This counts through Tr, so it proves the commit and not just the post.
    EXPECT_EQ(CommittedVouchers(), 1);
    EXPECT_EQ(CommittedLines(), 2);
    EXPECT_EQ(Sounds, 1);
    ASSERT_EQ(Captions.size(), 1u);
    EXPECT_EQ(Captions[0], QStringLiteral("Journal Voucher JV-%1").arg(key));
    EXPECT_EQ(m.RelationID(), QString::number(key));
    EXPECT_TRUE(m.ActiveTransaction()->InTransaction());

    // Nothing being edited: nothing posted, no sound, the transaction stays active.
    m.SaveData(true);
    EXPECT_EQ(Sounds, 1);
    EXPECT_TRUE(m.ActiveTransaction()->InTransaction());
}

TEST_F(DataModuleBaseTest, SaveDataWithoutCommitLeavesTheChangesToTheCaller)
{
    TdmTestVoucher& m = Create();
    m.Lines = {{1, QStringLiteral("1100")}};
    m.SaveData(false);
    EXPECT_EQ(Sounds, 1);
    // The module's transaction sees the voucher while Tr does not. The sound was still played, so
    // it tells of a post and not of a commit.
    EXPECT_EQ(Count(*m.ActiveTransaction(), QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(CommittedVouchers(), 0);
    m.ActiveTransaction()->Rollback();
    EXPECT_EQ(CommittedVouchers(), 0);
}

TEST_F(DataModuleBaseTest, PostFailingHalfWayLeavesNothingAndTheNextSavePostsOnce)
{
    TdmTestVoucher& m = Create();
    const int key = m.CurrentDocumentKey();
    // The second line repeats the first one's key: the header and line 1 are posted before it fails.
    m.Lines = {{1, QStringLiteral("1100")}, {1, QStringLiteral("2100")}};
    // Header.Post and the first line succeed, then the second line with SEQ 1 raises the error,
    // which must reach the caller.
    EXPECT_THROW(m.SaveData(true), EIBError);

    TIBTransaction& tr = *m.ActiveTransaction();
    // The undo must leave a running transaction, since the counts below and the next save use it.
    ASSERT_TRUE(tr.InTransaction());
    EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Sounds, 0);
    // The voucher is back to what it was before the save.
    EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);
    // The key must be the same one, or the retry would store the voucher under another number.
    EXPECT_EQ(m.CurrentDocumentKey(), key);

    // Lines is untouched by the restore, so correcting the one entry is enough. One voucher and
    // two lines then show that nothing of the failed try was stored.
    m.Lines[1].Seq = 2;
    m.SaveData(true);
    EXPECT_EQ(CommittedVouchers(), 1);
    EXPECT_EQ(CommittedLines(), 2);
    EXPECT_EQ(Sounds, 1);
}

TEST_F(DataModuleBaseTest, OutsideTransactionKeepsEarlierWorkWhenThePostFails)
{
    TIBTransaction outside;
    outside.SetDefaultDatabase(Db.get());
    // With nowait a lock conflict raises an error at once instead of letting the test hang.
    outside.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TdmTestVoucher& m = Create(-1, &outside);
    // The module started the outside transaction and works in it.
    ASSERT_TRUE(outside.InTransaction());
    EXPECT_EQ(m.ActiveTransaction(), &outside);
    EXPECT_EQ(m.Header.Transaction(), &outside);

    // This row stands for work done by the owner of the transaction before the save. The undo of a
    // failed post must go back to a point after it, so it cannot roll back the whole transaction.
    TIBSQL earlier;
    earlier.SetDatabase(Db.get());
    earlier.SetTransaction(&outside);
    earlier.SetSQLText(QStringLiteral("insert into QUOTATION (QUOTEID, QUOTENO) values (1, 'Q-1')"));
    earlier.ExecQuery();

    // SEQ 3 twice fails on the second line, as before. Removing the last line is the correction.
    m.Lines = {{3, QStringLiteral("1100")}, {3, QStringLiteral("1100")}};
    EXPECT_THROW(m.SaveData(true), EIBError);
    EXPECT_EQ(Count(outside, QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(outside, QStringLiteral("select count(*) from QUOTATION")), 1);

    m.Lines.pop_back();
    // The commit covers the whole outside transaction, so the earlier quotation is stored together
    // with the voucher.
    m.SaveData(true);
    EXPECT_EQ(CommittedVouchers(), 1);
    EXPECT_EQ(Count(*Tr, QStringLiteral("select count(*) from QUOTATION")), 1);
    // The caller still has a running transaction after the commit and can go on working in it.
    EXPECT_TRUE(outside.InTransaction());
}

TEST_F(DataModuleBaseTest, FailingSoundHandlerLeavesTheTransactionForTheNextSave)
{
    TdmTestVoucher& m = Create();
    m.OnPlaySound = [](QObject*) { throw Exception(QStringLiteral("no sound device")); };
    m.Lines = {{1, QStringLiteral("1100")}};
    // The handler runs after the commit and before the transaction is started again. Its error
    // therefore leaves the voucher stored and the transaction stopped.
    EXPECT_THROW(m.SaveData(true), Exception);
    EXPECT_FALSE(m.ActiveTransaction()->InTransaction());
    EXPECT_EQ(CommittedVouchers(), 1);

    // The next save, with nothing to post, starts the transaction again.
    m.OnPlaySound = [this](QObject*) { ++Sounds; };
    // The header is in browse, so this save posts nothing and plays no sound. Its one visible
    // effect is the restarted transaction, which the next voucher needs.
    m.SaveData(true);
    EXPECT_TRUE(m.ActiveTransaction()->InTransaction());
    EXPECT_EQ(Sounds, 0);
    SaveNewVoucher(m, QStringLiteral("1200"));
    EXPECT_TRUE(m.ActiveTransaction()->InTransaction());
    EXPECT_EQ(CommittedVouchers(), 2);
    EXPECT_EQ(Sounds, 1);
}

TEST_F(DataModuleBaseTest, SaveAndNewNextPreviousAndReload)
{
    TdmTestVoucher& m = Create();
    m.Lines = {{1, QStringLiteral("A")}};
    const int k1 = m.CurrentDocumentKey();
    // Saving leaves the module on another new voucher with a fresh key, so k2 can be read at once.
    // After the third call a fourth key is drawn but not stored.
    m.SaveAndNew(true);
    EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);
    const int k2 = m.CurrentDocumentKey();
    EXPECT_GT(k2, k1);
    m.Lines = {{1, QStringLiteral("B")}};
    m.SaveAndNew(true);
    const int k3 = m.CurrentDocumentKey();
    m.Lines = {{1, QStringLiteral("C")}};
    m.SaveAndNew(true);
    EXPECT_EQ(CommittedVouchers(), 3);
    EXPECT_EQ(Sounds, 3);

    struct NavCase {
        const char* name;
        int from;          // 0: the new, empty voucher
        bool next;
        int expected;      // 0: a new voucher
    };
    // For k3 the next query finds no higher key and gives a new voucher. For k1 the previous query
    // finds no lower key and the module stays on k1. The moves between stored vouchers use the
    // neighbouring keys.
    const NavCase cases[] = {
        {"previous of a new empty voucher opens the last", 0, false, k3},
        {"next of the last opens a new voucher", k3, true, 0},
        {"next of the first", k1, true, k2},
        {"previous of the last", k3, false, k2},
        {"previous of the first stays", k1, false, k1},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A stored voucher opens in browse and the new one has no lines, so these moves store
        // nothing. The count after the loop is still 3.
        m.OpenDocument(c.from == 0 ? -1 : c.from);
        if (c.next)
            m.SaveAndNext(true);
        else
            m.SaveAndPrevious(true);
        if (c.expected == 0) {
            EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);
            // The exact key is not fixed, because the new vouchers opened in between have drawn
            // keys too.
            EXPECT_GT(m.CurrentDocumentKey(), k3);
        } else {
            EXPECT_EQ(m.Header.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(m.CurrentDocumentKey(), c.expected);
            ASSERT_EQ(m.Lines.size(), 1u);
        }
    }
    EXPECT_EQ(CommittedVouchers(), 3);

    // Moving on saves the open voucher first.
    m.OpenDocument(k1);
    // Edit is what makes the next save post, and it covers the changed lines as well.
    m.Header.Edit();
    m.Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-FIRST"));
    m.Lines = {{1, QStringLiteral("A")}, {2, QStringLiteral("A2")}};
    m.SaveAndNext(true);
    EXPECT_EQ(m.CurrentDocumentKey(), k2);
    // Tr was started before this save, so the row is seen here because Tr reads what others have
    // committed since.
    EXPECT_EQ(Count(*Tr, QStringLiteral("select count(*) from JV where JVNUMBER = 'JV-FIRST'")), 1);
    // Each of the three vouchers had one line and the first one now has two: 2 + 1 + 1 = 4.
    EXPECT_EQ(CommittedLines(), 4);

    // Reload without commit: the same voucher again, lookups refreshed, the change left open.
    m.Header.Edit();
    m.Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-SECOND"));
    // The change is posted in the module's transaction and read again from there. The field
    // therefore shows the new number, while Tr does not find it until the commit below.
    m.SaveAndReload(false);
    EXPECT_EQ(m.CurrentDocumentKey(), k2);
    EXPECT_EQ(m.LookupRefreshes, 1);
    EXPECT_EQ(m.Header.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("JV-SECOND"));
    EXPECT_EQ(Count(*Tr, QStringLiteral("select count(*) from JV where JVNUMBER = 'JV-SECOND'")), 0);
    m.ActiveTransaction()->Commit();
    EXPECT_EQ(Count(*Tr, QStringLiteral("select count(*) from JV where JVNUMBER = 'JV-SECOND'")), 1);
}

// A voucher module with a header and a line dataset that leaves the restore after a failed
// post to the base.
class TdmTestVoucherLines : public TAnchestorActivityDataModule {
public:
    explicit TdmTestVoucherLines(const TDMPrerequisite& p) : TAnchestorActivityDataModule(p) {}
    TIBDataSet Header, Line;
    TDataSet* GetMasterDataSet() override { return &Header; }
    TDataSet* GetDetailDataSet() override { return &Line; }
    void SetupDataSets() override
    {
        SetupTransaction();
        // Both datasets share the active transaction, so one undo covers the header and its line.
        for (TIBDataSet* ds : {&Header, &Line}) {
            ds->SetDatabase(Database());
            ds->SetTransaction(ActiveTransaction());
        }
        // The tests here use no voucher with the key -1, so both datasets open empty and ready for
        // Insert.
        Header.SetSelectSQL(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE from JV where JVID = -1"));
        Header.SetInsertSQL(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) "
                                           "values (:JVID, :JVNUMBER, :SOURCE, :TRANSTYPE)"));
        Line.SetSelectSQL(QStringLiteral("select JVID, SEQ, GLACCOUNT from JVDET where JVID = -1"));
        Line.SetInsertSQL(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (:JVID, :SEQ, :GLACCOUNT)"));
        Header.Open();
        Line.Open();
    }
    bool PostDocument() override
    {
        bool any = false;
        // The header goes first. A line that fails thus finds the header already posted, which is
        // the situation the restore has to handle.
        for (TIBDataSet* ds : {&Header, &Line})
            if (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit) {
                ds->Post();
                any = true;
            }
        // True if at least one of the two was posted; false means there was nothing to save.
        return any;
    }
    void SaveData(bool commit) override { StandardSaveData(commit); }
};

TEST_F(DataModuleBaseTest, TheBaseRestoresMasterAndDetailAfterAFailedPost)
{
    TDMPrerequisite p;
    p.Database = Db.get();
    TdmTestVoucherLines m(p);
    m.SetupDataSets();
    m.Header.Insert();
    m.Header.FieldByName(QStringLiteral("JVID"))->SetAsInteger(5);
    m.Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-5"));
    m.Header.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("GL"));
    m.Header.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("JV"));
    // SEQ is left out on purpose, so that the insert of the line fails.
    m.Line.Insert();
    m.Line.FieldByName(QStringLiteral("JVID"))->SetAsInteger(5);
    m.Line.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1100"));
    // The line has no number: the header is posted, then the line fails; twice, as a user
    // who tries again before correcting anything.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(m.SaveData(true), EIBError);
        TIBTransaction& tr = *m.ActiveTransaction();
        EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JV")), 0);
        EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JVDET")), 0);
        EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);
        EXPECT_EQ(m.Header.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("JV-5"));
        EXPECT_TRUE(m.Header.IsEmpty()) << "the header posted before the failure is not kept as a row";
        EXPECT_EQ(m.Line.State(), TDataSetState::dsInsert);
        EXPECT_EQ(m.Line.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1100"));
    }

    // The user corrects the line and saves again: the voucher is posted once.
    m.Line.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(1);
    m.SaveData(true);
    EXPECT_EQ(CommittedVouchers(), 1);
    EXPECT_EQ(CommittedLines(), 1);
    EXPECT_EQ(m.Header.State(), TDataSetState::dsBrowse);
    // Two failed attempts and one good one leave a single row, so no header from an earlier try
    // stayed behind.
    EXPECT_EQ(m.Header.RecordCount(), 1);
}

// A module that does not name its master dataset: the base could not put it back after a
// failed post, so that its next save would store nothing without a word. It is refused at the
// first save, before anything is written.
class TdmTestVoucherUnnamed : public TdmTestVoucherLines {
public:
    using TdmTestVoucherLines::TdmTestVoucherLines;
    // The datasets still exist and PostDocument would post them. Just their names are withheld
    // from the base, so the refusal depends on this answer and not on missing data.
    TDataSet* GetMasterDataSet() override { return nullptr; }
    TDataSet* GetDetailDataSet() override { return nullptr; }
};

TEST_F(DataModuleBaseTest, AModuleThatNamesNoMasterDataSetIsRefusedBeforeAnythingIsWritten)
{
    TDMPrerequisite p;
    p.Database = Db.get();
    TdmTestVoucherUnnamed m(p);
    m.SetupDataSets();
    m.Header.Insert();
    m.Header.FieldByName(QStringLiteral("JVID"))->SetAsInteger(5);
    m.Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-5"));
    m.Header.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("GL"));
    m.Header.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("JV"));
    m.Line.Insert();
    m.Line.FieldByName(QStringLiteral("JVID"))->SetAsInteger(5);
    m.Line.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1100"));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // The error is an assertion and not EIBError, although the line has no SEQ. This shows
        // that the check comes before the first Post.
        EXPECT_THROW(m.SaveData(true), EAssertionFailed);
        // The refused save leaves both datasets in insert, so the second attempt meets the same
        // check again.
        EXPECT_EQ(m.Header.State(), TDataSetState::dsInsert);
        EXPECT_EQ(m.Line.State(), TDataSetState::dsInsert);
        EXPECT_EQ(Count(*m.ActiveTransaction(), QStringLiteral("select count(*) from JV")), 0);
    }
    EXPECT_EQ(CommittedVouchers(), 0);
}

// A voucher already saved is edited and gets a line that fails: the header's change does not
// reach the database, stays on screen in edit, and the corrected save stores it once.
TEST_F(DataModuleBaseTest, TheBaseRestoresAnEditedMasterAfterAFailedPost)
{
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (5, 'JV-5', 'GL', 'JV')"));
    TDMPrerequisite p;
    p.Database = Db.get();
    TdmTestVoucherLines m(p);
    m.SetupDataSets();
    // SetupDataSets opened the header with a select for the key -1. It is closed so that the
    // select can be changed to the stored voucher, and an update statement is added for the edit.
    m.Header.Close();
    m.Header.SetSelectSQL(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE from JV where JVID = 5"));
    m.Header.SetModifySQL(QStringLiteral("update JV set JVNUMBER = :JVNUMBER where JVID = :OLD_JVID"));
    m.Header.Open();
    m.Header.Edit();
    m.Header.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("JV-5B"));
    m.Line.Insert();
    m.Line.FieldByName(QStringLiteral("JVID"))->SetAsInteger(5);
    m.Line.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1100"));
    // The update of the header succeeds first, then the line fails because its SEQ is missing.
    EXPECT_THROW(m.SaveData(true), EIBError);
    TIBTransaction& tr = *m.ActiveTransaction();
    // The database is back at JV-5 while the field below still shows JV-5B: the undo reaches the
    // stored row, not the user's entry.
    EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JV where JVNUMBER = 'JV-5'")), 1);
    EXPECT_EQ(Count(tr, QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(m.Header.State(), TDataSetState::dsEdit);
    EXPECT_EQ(m.Header.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("JV-5B"));
    // The old value must be the stored one and not the restored entry, since the OLD_ parameters
    // of the update take their values from it.
    EXPECT_EQ(m.Header.FieldByName(QStringLiteral("JVNUMBER"))->OldValue(), Variant(QStringLiteral("JV-5")));

    m.Line.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(1);
    m.SaveData(true);
    EXPECT_EQ(CommittedVouchers(), 1);
    EXPECT_EQ(Count(*Tr, QStringLiteral("select count(*) from JV where JVNUMBER = 'JV-5B'")), 1);
    EXPECT_EQ(CommittedLines(), 1);
}

// ------------------------------------------------------------------ department check

class DepartmentCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dept.AddField(QStringLiteral("DEPTNO"), TFieldType::ftString, 30);
        Dept.Open();
        // The one record stays in insert, so each case can set or clear DEPTNO without editing
        // again.
        Dept.Append();
    }
    // The function set in the test refers to its loop variable and would outlive it in the shared
    // services, so it is removed after the test.
    void TearDown() override { DataModuleServices().DepartmentsInUse = nullptr; }

    coretest::SettingsSandbox Sandbox;
    TMemTable Dept;
};

TEST_F(DepartmentCheckTest, WarnsAsksFocusesAndSwitchesOff)
{
    // Absent means that the setting was never stored, which is not the same as a stored Off. The
    // cases expect both to give no warning.
    enum Warn { Absent, On, Off };
    struct DeptCase {
        const char* name;
        bool inUse;
        Warn warn;
        const char* deptNo;    // nullptr: null
        bool hook;
        int answer;
        bool tick;
        bool asked, aborted, warnAfter;
    };
    // Answer 6 goes on and 7 stops. The tick takes effect only together with 6: with 7 the warning
    // stays on. A null and an empty department both count as not filled. Without a hook nobody can
    // be asked, so the check goes on and the 7 and the tick of that row are not used.
    const DeptCase cases[] = {
        {"departments not in use", false, On, nullptr, true, 7, false, false, false, true},
        {"switch absent", true, Absent, nullptr, true, 7, false, false, false, false},
        {"switch off", true, Off, "", true, 7, false, false, false, false},
        {"department filled", true, On, "D-1", true, 7, false, false, false, true},
        {"null department, yes", true, On, nullptr, true, 6, false, true, false, true},
        {"empty department, yes and tick", true, On, "", true, 6, true, true, false, false},
        {"no focuses and aborts, tick ignored", true, On, "", true, 7, true, true, true, true},
        {"no hook: goes on", true, On, nullptr, false, 7, true, false, false, true},
    };
    for (const DeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        DataModuleServices().DepartmentsInUse = [&c] { return c.inUse; };
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        // The switch is set anew for each case, because a case with a tick may have turned it off.
        if (c.warn == Absent)
            reg.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("WarnDepartmentNotFilled"));
        else
            SetWarnDepartmentNotFilled(c.warn == On);
        TField* field = Dept.FieldByName(QStringLiteral("DEPTNO"));
        if (c.deptNo)
            field->SetAsString(QString::fromLatin1(c.deptNo));
        else
            field->Clear();

        // A new module for each case starts without the hooks of the one before.
        TAnchestorDataModule m;
        int asked = 0;
        QString message;
        std::vector<std::pair<QString, TField*>> focused;
        if (c.hook)
            m.OnMessageConfirmWithCheckBox = [&](QObject* sender, const QString& text, bool& condition, int& result) {
                EXPECT_EQ(sender, &m);
                // The handler receives no tick and the answer 6, so one that changes nothing lets
                // the user go on and keeps the warning.
                EXPECT_FALSE(condition);
                EXPECT_EQ(result, 6);
                ++asked;
                message = text;
                condition = c.tick;
                result = c.answer;
            };
        m.OnSetFocusComponent = [&](QObject*, const QString& name, TField* f) { focused.emplace_back(name, f); };

        bool aborted = false;
        try {
            m.CheckDepartmentFilled(QStringLiteral("DBGrid1"), field);
        } catch (const EAbort&) {
            aborted = true;
        }
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(message, QStringLiteral("WARNING!! Department is not filled yet!\rDo you wish to continue ?"));
        }
        EXPECT_EQ(aborted, c.aborted);
        if (c.aborted) {
            // An assertion, because the next two checks read the first entry. The focus request
            // carries the grid's name and the field, so the form can go to the right column.
            ASSERT_EQ(focused.size(), 1u);
            EXPECT_EQ(focused[0].first, QStringLiteral("DBGrid1"));
            EXPECT_EQ(focused[0].second, field);
        } else {
            EXPECT_TRUE(focused.empty());
        }
        // The setting is read back from where it is stored, so this shows whether the tick was
        // saved.
        EXPECT_EQ(GetWarnDepartmentNotFilled(), c.warnAfter);
    }
}

} // namespace dmbasetest
