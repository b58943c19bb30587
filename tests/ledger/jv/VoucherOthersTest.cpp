// Vouchers and what other users and other tables do to them: a voucher another user changed is
// shown again as stored before the next edit (an own save is no such change), the list follows
// new vouchers of its kind, deleting a depreciation voucher gives its asset back the state it had
// before, and a voucher prints through the layout of its template.
#include "ClerkFixture.h"
#include "support/LayoutFaults.h"

#include "ledger/JVsFormDM.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "report/ReportComponents.h"
#include "fb/IBEvents.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "ui/DocumentPreview.h"
#include "vcl/FileDialogs.h"
#include "ui/NvLanguage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

using namespace jvtest;
using namespace testsupport;


class VoucherOthersTest : public ClerkFixture {
protected:
    // A saved journal voucher of two lines, on the given connection; its JVID.
    int SavedVoucher(TIBDatabase* db = nullptr)
    {
        auto m = NewModule(1, db);
        AddLine(*m, "6201", "100");
        AddLine(*m, "1101", "-100");
        m->Save();
        return m->JVID();
    }
    static bool Settled(TdmJV& m) { return m.SuperEvent && !m.SuperEvent->AwaitingFirstAnswer(); }
    QString Description(TdmJV& m, int seq)
    {
        m.tblJVDet.Locate(QStringLiteral("SEQ"), Variant(seq), 0);
        return m.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
    }
};

TEST_F(VoucherOthersTest, AVoucherAnotherUserChangedIsShownAgainBeforeTheNextEditAndAnOwnSaveIsNoChange)
{
    const int jvid = SavedVoucher();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    // The clerk has the voucher open.
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.InformRefreshToUser = true;
    a.AttachDatabase();
    a.OpenVoucher(jvid);
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));

    // Another user changes a line's memo and saves.
    {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("update JVDET set DESCRIPTION = 'set by the other user' where JVID = ? and SEQ = 0"),
                      {jvid});
        ExecSQLValues(s.Q, QStringLiteral("update JV set TRANSDESCRIPTION = 'checked' where JVID = ?"), {jvid});
        s.T.Commit();
    }
    // The voucher's own event as the listener hands it over.
    a.EventAlert(QStringLiteral("JOURNAL_VOUCHER%1").arg(jvid));
    ASSERT_TRUE(a.HeaderChangedByOther());
    EXPECT_EQ(Description(a, 0), QString()) << "nothing moves under the clerk until the next edit";

    // The next edit: the clerk is told, the voucher is read again and the edit is dropped.
    a.tblJVDet.First();
    EXPECT_THROW(a.tblJVDet.Edit(), EAbort);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(a.tblJVDet.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Description(a, 0), QStringLiteral("set by the other user"));
    EXPECT_FALSE(a.HeaderChangedByOther());

    // Edited again, the clerk's change is saved over what the other user stored.
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("clerk"));
    a.tblJVDet.Post();
    a.SaveAndReopen();
    // The clerk's own save raises the voucher's event too; it is no change by anyone else.
    a.EventAlert(QStringLiteral("JOURNAL_VOUCHER%1").arg(jvid));
    ASSERT_TRUE(a.HeaderChangedByOther());
    a.tblJVDet.First();
    EXPECT_NO_THROW(a.tblJVDet.Edit());
    a.tblJVDet.Cancel();
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:clerk", "1:null"}));
}

// Through real connections: the other user's commit reaches the clerk's open voucher as the
// database event, whatever column the other user changed; the clerk's next edit reads it and the
// clerk's save keeps it.
TEST_F(VoucherOthersTest, AnotherUsersCommitArrivesAsTheVouchersEventAndItsChangeSurvivesTheClerksSave)
{
    const int jvid = SavedVoucher();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.InformRefreshToUser = true;
    a.AttachDatabase();
    a.OpenVoucher(jvid);
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    // Columns the entry window does not show, but the voucher's save writes back.
    {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("update JVDET set TXDATE = '2020-02-02', FIXASSETID = 9 where JVID = ? and SEQ = 0"),
                      {jvid});
        ExecSQLValues(s.Q, QStringLiteral("update JV set AUTOREVERSED = 1 where JVID = ?"), {jvid});
        s.T.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return a.HeaderChangedByOther(); }, 5000));
    a.tblJVDet.First();
    EXPECT_THROW(a.tblJVDet.Edit(), EAbort);
    EXPECT_EQ(dialogs.Messages().size(), 1);
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("clerk"));
    a.tblJVDet.Post();
    a.SaveAndReopen();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION, TXDATE, FIXASSETID from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:clerk:2020-02-02:9", "1:null:null:null"}));
    EXPECT_EQ(Rows(QStringLiteral("select AUTOREVERSED from JV where JVID = %1").arg(jvid)), QStringList{"1"});
    // The clerk's own save, and a lock the clerk took and gave back, are no change by anyone else.
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.Cancel();
    a.tblJV.Cancel();
    WaitFor([] { return false; }, 500);
    a.tblJVDet.First();
    EXPECT_NO_THROW(a.tblJVDet.Edit());
    a.tblJVDet.Cancel();
    EXPECT_EQ(dialogs.Messages().size(), 1);
}

TEST_F(VoucherOthersTest, AChangeCommittedWhileTheVoucherIsBeingReadIsNotMissed)
{
    const int jvid = SavedVoucher();
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.AttachDatabase();
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    // The other user commits just after the clerk's window has read the lines.
    bool done = false;
    a.tblJVDet.AfterOpen = [&](TDataSet*) {
        if (done)
            return;
        done = true;
        ExecOnFile(Company.Path(), QStringLiteral("update JVDET set DESCRIPTION = 'other' where JVID = %1 and SEQ = 0").arg(jvid));
    };
    a.OpenVoucher(jvid);
    a.tblJVDet.AfterOpen = nullptr;
    ASSERT_TRUE(done);
    EXPECT_EQ(Description(a, 0), QString());
    ASSERT_TRUE(WaitFor([&] { return a.HeaderChangedByOther(); }, 5000));
    a.tblJVDet.First();
    EXPECT_THROW(a.tblJVDet.Edit(), EAbort);
    EXPECT_EQ(Description(a, 0), QStringLiteral("other"));
}

TEST_F(VoucherOthersTest, AClerkTypingIntoAVoucherAnotherUserJustSavedIsToldAndSeesTheirChangeFirst)
{
    const int jvid = SavedVoucher();
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrOk);
    TfrmJV* f = Open(jvid);
    TdmJV* a = f->Module();
    ASSERT_TRUE(WaitFor([&] { return Settled(*a); }));
    {
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("update JVDET set DESCRIPTION = 'other' where JVID = ? and SEQ = 0"), {jvid});
        s.T.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return a->HeaderChangedByOther(); }, 5000));
    // The memo of the first line, still showing what the clerk opened.
    GoTo(1, "DESCRIPTION");
    f->DBGrid1->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(a->tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QString());
    Type(QStringLiteral("x"));
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().value(0).contains(QStringLiteral("Another user has changed")));
    // The key that started the edit is dropped; the line shows the other user's memo.
    EXPECT_EQ(a->tblJVDet.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(a->tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 0);
    EXPECT_EQ(a->tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("other"));
    // Typed again, the clerk's memo is what Ctrl+S stores.
    f->DBGrid1->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("yz"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:yz", "1:null"}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{"6201:100", "1101:-100"}));
}

TEST_F(VoucherOthersTest, AnAccountAnotherUserChangedMakesTheVoucherReadAgain)
{
    const int jvid = SavedVoucher();
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.AttachDatabase();
    a.OpenVoucher(jvid);
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Office costs', CURRENCYID = 2 where GLACCOUNT = '6201'"));
    ASSERT_TRUE(WaitFor([&] { return a.LinesChangedByOther(); }));
    a.tblJVDet.First();
    EXPECT_THROW(a.tblJVDet.Edit(), EAbort);
    a.tblJVDet.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201")), 0);
    EXPECT_EQ(a.tblJVDet.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString(), QStringLiteral("Office costs"));
    EXPECT_FALSE(a.LinesChangedByOther());
}

// Other users change rows of the voucher's accounts in ways that leave its lines valid (a name,
// the next cheque number of the bank, the tree bounds shifted by a sub-account added elsewhere):
// nothing is announced and the clerk's edit is saved. A change that makes a line invalid (the
// account becomes a parent, is suspended, deleted, changes its currency) is announced.
TEST_F(VoucherOthersTest, OnlyAChangeThatMakesTheLinesInvalidIsAnnouncedAndTheEditIsKeptOtherwise)
{
    const int jvid = SavedVoucher();
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.AttachDatabase();
    a.OpenVoucher(jvid);
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("clerk"));
    a.tblJVDet.Post();
    const char* harmless[] = {
        "update GLACCNT set ACCOUNTNAME = 'Office costs' where GLACCOUNT = '6201'",
        "update GLACCNT set NEXTINVOICENO = 'CHQ-0042' where GLACCOUNT = '1101'",
        "update GLACCNT set LFT = LFT + 2, RGT = RGT + 2 where GLACCOUNT in ('6201', '1101')",
        // No currency named is the home currency: naming it is no change of currency.
        "update GLACCNT set CURRENCYID = 1 where GLACCOUNT = '6201'",
    };
    for (const char* sql : harmless)
        ExecOnFile(Company.Path(), QString::fromLatin1(sql));
    EXPECT_FALSE(WaitFor([&] { return a.LinesChangedByOther(); }, 1500));
    EXPECT_NO_THROW(a.SaveAndReopen());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:clerk", "1:null"}));

    struct Case {
        const char* Name;
        const char* Change;
        const char* Undo;
    };
    const Case cases[] = {
        // As the account card adds it: the parent's row is held (and so announced) with it.
        {"became a parent",
         "execute block as begin "
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT, LFT, RGT) "
         "values ('6201-1', 'Stamps', 19, 1, '6201', 20, 21); "
         "update GLACCNT set GLACCOUNT = GLACCOUNT where GLACCOUNT = '6201'; end",
         "delete from GLACCNT where GLACCOUNT = '6201-1'"},
        {"suspended", "update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '6201'",
         "update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '6201'"},
        {"changed currency", "update GLACCNT set CURRENCYID = 2 where GLACCOUNT = '6201'",
         "update GLACCNT set CURRENCYID = 1 where GLACCOUNT = '6201'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        a.OpenVoucher(jvid);
        ASSERT_FALSE(a.LinesChangedByOther());
        ExecOnFile(Company.Path(), QString::fromLatin1(c.Change));
        EXPECT_TRUE(WaitFor([&] { return a.LinesChangedByOther(); }));
        ExecOnFile(Company.Path(), QString::fromLatin1(c.Undo));
        WaitFor([] { return false; }, 300);
    }
}

TEST_F(VoucherOthersTest, AnAccountChangedByAnotherUserDuringTheEditDiscardsTheEditAndReleasesTheVoucher)
{
    const int jvid = SavedVoucher();
    TdmJV a(nullptr, 1, 1, jvid, nullptr, Db.get());
    a.AttachDatabase();
    a.OpenVoucher(jvid);
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("clerk"));
    a.tblJVDet.Post();
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Office costs', CURRENCYID = 2 where GLACCOUNT = '6201'"));
    ASSERT_TRUE(WaitFor([&] { return a.LinesChangedByOther(); }));
    try {
        a.SaveAndReopen();
        ADD_FAILURE() << "the save went on";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("any changes will be discarded"))) << e.Message().toStdString();
    }
    // Discarded as the message says: the voucher is shown as stored, with the account's new name,
    // and is no longer held.
    EXPECT_EQ(a.tblJV.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(a.LinesChangedByOther());
    EXPECT_EQ(Description(a, 0), QString());
    a.tblJVDet.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201")), 0);
    EXPECT_EQ(a.tblJVDet.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString(), QStringLiteral("Office costs"));
    EXPECT_NO_THROW(ExecOnFile(Company.Path(), QStringLiteral("update JV set PAYEE = 'x' where JVID = %1").arg(jvid)));
    // The other user's payee is shown before the next edit; typed again, the edit is saved.
    ASSERT_TRUE(WaitFor([&] { return a.HeaderChangedByOther(); }));
    a.tblJVDet.First();
    EXPECT_THROW(a.tblJVDet.Edit(), EAbort);
    a.tblJVDet.First();
    a.tblJVDet.Edit();
    a.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("clerk"));
    a.tblJVDet.Post();
    a.SaveAndReopen();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:clerk", "1:null"}));
    EXPECT_EQ(Rows(QStringLiteral("select PAYEE from JV where JVID = %1").arg(jvid)), QStringList{"x"});
}

TEST_F(VoucherOthersTest, CtrlSWithTheEditorOpenAfterAnAccountChangedByAnotherUserKeepsTheWindowOnTheStoredVoucher)
{
    const int jvid = SavedVoucher();
    CollectErrors(true);
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    dialogs.Answer(mrOk);
    TfrmJV* f = Open(jvid);
    TdmJV* a = f->Module();
    ASSERT_TRUE(WaitFor([&] { return Settled(*a); }));
    GoTo(1, "DESCRIPTION");
    f->DBGrid1->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("clerk"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Office costs', CURRENCYID = 2 where GLACCOUNT = '6201'"));
    ASSERT_TRUE(WaitFor([&] { return a->LinesChangedByOther(); }));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("any changes will be discarded")));
    EXPECT_EQ(dialogs.Messages(), QStringList{Errors[0]});
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(a->tblJV.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Description(*a, 0), QString());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:null", "1:null"}));
    // The clerk types it again and saves.
    GoTo(1, "DESCRIPTION");
    f->DBGrid1->setFocus(Qt::OtherFocusReason);
    Type(QStringLiteral("again"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{"0:again", "1:null"}));
}

TEST_F(VoucherOthersTest, TheListIsRefreshedByAVoucherOfItsKindSavedByAnotherUser)
{
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    int refreshed = 0;
    list.OnRefresh = [&](QObject*) { ++refreshed; };
    list.AttachDatabase();
    ASSERT_TRUE(WaitFor([&] { return list.IBEvents1 && !list.IBEvents1->AwaitingFirstAnswer(); }));
    auto other = OpenCompany(Company.Path());
    SavedVoucher(other.get());
    ASSERT_TRUE(WaitFor([&] { return refreshed > 0; }));
    list.Reopen();
    EXPECT_EQ(list.qryJV.RecordCount(), 1);
}

class DepreciationDeleteTest : public VoucherOthersTest {
protected:
    void SetUp() override
    {
        VoucherOthersTest::SetUp();
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1701', "
                                  "'Accumulated depreciation', 12, 17, 18)"));
        ExecCommit(QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, DEPMETHOD, "
                                  "ESTIMATEDLIFE, DEPRECIATIONRATE, ASSETCOST, RESIDU, ASSETACC, ACMDEPRACC, DEPREXPACC, "
                                  "LASTJOURNALDATE) values (1, 'FA-1', 'Truck', '2021-01-01', 11, 48, 25, 4800, 500, "
                                  "'1501', '1701', '6201', '2021-03-31')"));
    }
    // A depreciation voucher of the asset from the asset form, dated the date given.
    int Depreciation(const char* date)
    {
        auto m = NewModule(1);
        m->SkipChecks = true;
        m->tblJV.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("FA"));
        m->tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("DPR"));
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))
            ->SetAsDateTime(TDateTime::FromQDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate)));
        for (const auto& [account, amount] : {std::pair{"6201", "100"}, std::pair{"1701", "-100"}}) {
            m->tblJVDet.Append();
            m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
            m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(C(amount));
            m->tblJVDet.FieldByName(QStringLiteral("FIXASSETID"))->SetAsInteger(1);
            m->tblJVDet.FieldByName(QStringLiteral("TXDATE"))
                ->SetAsDateTime(TDateTime::FromQDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate)));
            m->tblJVDet.Post();
        }
        m->Save();
        return m->JVID();
    }
    void Change(int id, int code, const char* oldValue, const char* date, int deprJVID, const char* account = nullptr)
    {
        ExecCommit(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE, DEPRJVID, "
                                  "GLACCOUNT) values (%1, 1, %2, %3, '%4', %5, %6)")
                       .arg(id)
                       .arg(code)
                       .arg(QString::fromLatin1(oldValue), QString::fromLatin1(date))
                       .arg(deprJVID)
                       .arg(account ? QStringLiteral("'%1'").arg(QString::fromLatin1(account)) : QStringLiteral("null")));
    }
    QString Asset()
    {
        return Rows(QStringLiteral("select ESTIMATEDLIFE, DEPMETHOD, DEPRECIATIONRATE, RESIDU, DEPREXPACC, LASTJOURNALDATE "
                                   "from FIXASSET where ASSETID = 1"))
            .value(0);
    }
};

TEST_F(DepreciationDeleteTest, TheAssetsLatestChangeIsUndoneWithItsDepreciationVoucher)
{
    const int jvid = Depreciation("2021-03-31");
    // On 31 March the clerk changed life (from 36 months), method (from straight-line 10),
    // residue (from 300) and the expense account (from 6299); the voucher was posted then.
    Change(1, 1, "36", "2021-03-31", jvid);
    Change(2, 2, "11", "2021-03-31", jvid);
    Change(3, 4, "300", "2021-03-31", jvid);
    Change(4, 6, "0", "2021-03-31", jvid, "6299");
    ExecCommit(QStringLiteral("update FIXASSET set DEPMETHOD = 13 where ASSETID = 1"));
    ASSERT_EQ(Count(QStringLiteral("select count(*) from GLHIST where FASSETID = 1")), 2);

    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    ASSERT_TRUE(list.DeleteVoucher(jvid));
    EXPECT_EQ(Asset(), QStringLiteral("36:11:33.3333:300:6299:null"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FACHANGES")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where FASSETID = 1")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

TEST_F(DepreciationDeleteTest, AnEarlierVoucherOnlyMovesTheLastJournalDateBack)
{
    const int january = Depreciation("2021-01-31");
    const int march = Depreciation("2021-03-31");
    (void)march;
    Change(1, 1, "36", "2021-01-31", january);
    Change(2, 4, "300", "2021-03-31", march);
    ExecCommit(QStringLiteral("update FIXASSET set LASTJOURNALDATE = '2021-03-31' where ASSETID = 1"));
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    // The January voucher has later ledger entries of its asset: it cannot go.
    EXPECT_THROW(list.DeleteVoucher(january), Exception);
    // The March voucher is the latest: the change of its date goes, the January one stays.
    ASSERT_TRUE(list.DeleteVoucher(march));
    EXPECT_EQ(Rows(QStringLiteral("select FACHANGEID, CHANGEDATE from FACHANGES")), QStringList{"1:2021-01-31"});
    EXPECT_EQ(Asset(), QStringLiteral("48:11:25:300:6201:2021-01-31"));
}

TEST_F(DepreciationDeleteTest, AnAssetHeldByAnotherUserKeepsTheVoucherAndTheAssetAsTheyWere)
{
    const int jvid = Depreciation("2021-03-31");
    Change(1, 1, "36", "2021-03-31", jvid);
    const QString before = Asset();
    SecondUser other(Company.Path(), QStringLiteral("update FIXASSET set NOTES = 'busy' where ASSETID = 1"));
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    try {
        list.DeleteVoucher(jvid);
        ADD_FAILURE() << "the deletion went on";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not delete, it is being edited by another user."));
    }
    other.Commit();
    EXPECT_EQ(Asset(), before);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FACHANGES")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where FASSETID = 1")), 2);
}

TEST_F(VoucherOthersTest, AVoucherPrintsThroughTheLayoutOfItsTemplate)
{
    // A layout that reads the voucher by the report variable and shows the form's totals.
    TfrxReport layout;
    auto* db = new TfrxNvIBDatabase(layout.DataPage());
    db->SetName(QStringLiteral("NvxDatabase"));
    auto* q = new TfrxIBXQuery(layout.DataPage());
    q->SetName(QStringLiteral("Q"));
    q->SetDatabase(db);
    q->SetSQLText(QStringLiteral("select JVNUMBER, GLACCOUNT, GLAMOUNT from JV j join JVDET d on d.JVID = j.JVID "
                                 "where j.JVID = :JVID order by d.SEQ"));
    q->AddParam(QStringLiteral("JVID"), QStringLiteral("ftInteger"), QStringLiteral("<JVID>"));
    TfrxReportPage* page = layout.AddReportPage(QStringLiteral("Page1"));
    auto* md = new TfrxMasterData(page);
    md->SetName(QStringLiteral("MasterData1"));
    md->SetTop(1);
    md->SetHeight(20);
    md->SetDataSetName(QStringLiteral("Q"));
    auto* line = new TfrxMemoView(md);
    line->SetName(QStringLiteral("LineMemo"));
    line->SetWidth(400);
    line->SetHeight(18);
    line->SetText(QStringLiteral("[<Q.\"JVNUMBER\">] [<Q.\"GLACCOUNT\">]"));
    auto* summary = new TfrxReportSummary(page);
    summary->SetName(QStringLiteral("Summary1"));
    summary->SetTop(2);
    summary->SetHeight(20);
    auto* total = new TfrxMemoView(summary);
    total->SetName(QStringLiteral("TotalMemo"));
    total->SetWidth(400);
    total->SetHeight(18);
    total->SetText(QStringLiteral("Total [TotalDebit] / [TotalCredit]"));
    const int templateID = Count(QStringLiteral("select coalesce(max(TEMPLATEID), 0) + 1 from TEMPLATE"));
    {
        TIBSQL s;
        s.SetDatabase(Db.get());
        s.SetTransaction(Tr.get());
        s.SetSQLText(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, LAYOUT) "
                                    "values (:ID, 14, 'Voucher', 1, :LAYOUT)"));
        s.ParamByName(QStringLiteral("ID")).SetAsInteger(templateID);
        s.ParamByName(QStringLiteral("LAYOUT")).SetAsBytes(layout.SaveToString().toUtf8());
        s.ExecQuery();
        Tr->Commit();
        Tr->StartTransaction();
    }

    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
    AddLine(*m, "6201", "1250");
    AddLine(*m, "1101", "-1250");
    QStringList printed;
    bool toPreview = false;
    SetJVPrintHook([&](TfrxReport& r, bool preview) {
        toPreview = preview;
        for (int i = 0; i < r.PreparedPages().Count(); ++i)
            for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
                if (!item.Text.isEmpty())
                    printed << item.Text;
    });
    f->PrintVoucher(true);
    SetJVPrintHook(nullptr);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(toPreview);
    // Printing saves the voucher first: its number is the real one.
    EXPECT_EQ(printed, (QStringList{"1000 6201", "1000 1101", "Total 1250 / 1250"}));
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV")), QStringList{"1000:1250"});
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            preview = w;
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview of Journal Voucher : 1000"));
    // The preview has its language file: its buttons read Indonesian, its caption stays the one
    // the code gave it; back in English the design captions return.
    auto* close = preview->findChild<QToolButton*>(QStringLiteral("btnClose"));
    ASSERT_TRUE(close);
    auto* language = preview->findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly);
    ASSERT_TRUE(language);
    const int setting = ReadLanguageSetting();
    language->RestoreLanguage();
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
    SaveLanguageSetting(1);
    language->LoadLanguage();
    EXPECT_EQ(close->text(), QStringLiteral("&Tutup"));
    EXPECT_EQ(preview->findChild<QToolButton*>(QStringLiteral("btnNext"))->text(), QStringLiteral("Selan&jutnya"));
    EXPECT_EQ(preview->findChild<QToolButton*>(QStringLiteral("btnZoomIn"))->text(), QStringLiteral("Perbes&ar"));
    // Each command keeps an access key of its own, Alt+T closing (the printed forms' walks rely on it).
    EXPECT_EQ(testsupport::ShownAccessKeyClashes(preview, true), QStringList());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Preview of Journal Voucher : 1000"));
    language->RestoreLanguage();
    EXPECT_EQ(close->text(), QStringLiteral("&Close"));
    SaveLanguageSetting(setting);
    // The voucher's preview saves its pages as PDF like every document's preview.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
    SetDocumentPreviewPdfFileAsker([&] { return pdf; });
    auto* savePdf = preview->findChild<QToolButton*>(QStringLiteral("btnPDF"));
    ASSERT_TRUE(savePdf);
    QTest::mouseClick(savePdf, Qt::LeftButton);
    SetDocumentPreviewPdfFileAsker({});
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // Without a file named in advance the save dialog proposes the voucher's name in the user's
    // folder, never the program's, and the next save starts where the last one went.
    ForgetSavedFolder();
    QString proposed;
    SetSaveFileDialogHook([&](const QString& proposal, const QString&) {
        proposed = proposal;
        return dir.filePath(QStringLiteral("asked.pdf"));
    });
    const QString firstProposal = SaveFileProposal(QStringLiteral("Preview of Journal Voucher 1000.pdf"));
    QTest::mouseClick(savePdf, Qt::LeftButton);
    EXPECT_EQ(proposed, firstProposal);
    EXPECT_FALSE(QFileInfo(proposed).absolutePath() == QCoreApplication::applicationDirPath());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("asked.pdf"))));
    QTest::mouseClick(savePdf, Qt::LeftButton);
    EXPECT_EQ(proposed, dir.filePath(QStringLiteral("Preview of Journal Voucher 1000.pdf")));
    SetSaveFileDialogHook({});
    ForgetSavedFolder();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    QPointer<QWidget> shown(preview);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return shown.isNull() || !shown->isVisible(); })) << "the Close button closes the preview";
}
