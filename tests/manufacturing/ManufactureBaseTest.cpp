// The base of the manufacturing entry modules, driven through a small bill module over PRODBOM
// and PRODBOMMAT: a new document's placeholder and number, the early header post of a line, the
// branch, transaction history and audit of the first save, line renumbering after a deletion,
// rights, a save refused at its commit storing nothing, two clerks on one document and on two
// new ones, reload after another user's change, and the moves to the next and previous document.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/CompanyData.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/ManufactureActivityDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using testsupport::RowsOnFile;

namespace {

class TdmTestBill : public TManufactureDM {
public:
    explicit TdmTestBill(const TDMPrerequisite& p) : TManufactureDM(p)
    {
        Header.AddField<TIntegerField>(QStringLiteral("BOMID"));
        Header.AddField<TStringField>(QStringLiteral("BOMNO"), 30);
        Header.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 125);
        Header.AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
        Header.AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
        Lines.AddField<TIntegerField>(QStringLiteral("BOMID"));
        Lines.AddField<TIntegerField>(QStringLiteral("SEQ"));
        Lines.AddField<TStringField>(QStringLiteral("MATERIALNO"), 30);
        Header.SetSelectSQL(QStringLiteral("select BOMID, BOMNO, DESCRIPTION, TRANSACTIONID, BRANCHCODEID from PRODBOM "
                                           "where BOMID = :BOMID"));
        Header.SetInsertSQL(QStringLiteral("insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, TRANSACTIONID, BRANCHCODEID) "
                                           "values (:BOMID, :BOMNO, :DESCRIPTION, :TRANSACTIONID, :BRANCHCODEID)"));
        Header.SetModifySQL(QStringLiteral("update PRODBOM set BOMNO = :BOMNO, DESCRIPTION = :DESCRIPTION, "
                                           "TRANSACTIONID = :TRANSACTIONID, BRANCHCODEID = :BRANCHCODEID where BOMID = "
                                           ":OLD_BOMID"));
        Lines.SetSelectSQL(QStringLiteral("select BOMID, SEQ, MATERIALNO from PRODBOMMAT where BOMID = :BOMID order by SEQ"));
        Lines.SetInsertSQL(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO) values (:BOMID, :SEQ, :MATERIALNO)"));
        Lines.SetModifySQL(QStringLiteral("update PRODBOMMAT set SEQ = :SEQ, MATERIALNO = :MATERIALNO where BOMID = "
                                          ":OLD_BOMID and SEQ = :OLD_SEQ"));
        Lines.SetDeleteSQL(QStringLiteral("delete from PRODBOMMAT where BOMID = :OLD_BOMID and SEQ = :OLD_SEQ"));
        Header.OnNewRecord = [this](TDataSet*) { Header.FieldByName(QStringLiteral("BOMID"))->SetAsInteger(GetNewID()); };
        Header.BeforePost = [this](TDataSet*) {
            if (Header.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().isEmpty())
                throw Exception(QStringLiteral("no description"));
        };
        Lines.OnNewRecord = [this](TDataSet*) {
            Lines.FieldByName(QStringLiteral("BOMID"))->SetAsInteger(Header.FieldByName(QStringLiteral("BOMID"))->AsInteger());
            Lines.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(Lines.RecordCount() + 1);
        };
    }
    ~TdmTestBill() override
    {
        for (TDataSet* d : {static_cast<TDataSet*>(&Lines), static_cast<TDataSet*>(&Header)}) {
            if (d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert)
                d->Cancel();
            d->Close();
        }
        RollbackDocument();
    }
    int GetNewID() override
    {
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select BOMID from GETBOMID"));
        q.ExecQuery();
        const int id = q.Fields(0).AsInteger();
        q.Close();
        return id;
    }
    void SetupDataSets() override
    {
        BindTransaction();
        for (TIBDataSet* d : {&Header, &Lines}) {
            d->SetDatabase(Database());
            d->SetTransaction(ActiveTransaction());
        }
        MasterDataSet = &Header;
        DetailDataSet1 = &Lines;
        IDField = Header.FieldByName(QStringLiteral("BOMID"));
        NumberField = Header.FieldByName(QStringLiteral("BOMNO"));
        DescriptionField = Header.FieldByName(QStringLiteral("DESCRIPTION"));
        BranchCodeField = Header.FieldByName(QStringLiteral("BRANCHCODEID"));
        TransactionIDField = Header.FieldByName(QStringLiteral("TRANSACTIONID"));
        TransactionHistoryType = 140;
        SetNumberingClass<TActivityNumber_BOM>();
        SetAuditClass<TPostAudit_BOM>();
        SetPosterClass<TPost_BOM>();
        ReadRights(QStringLiteral("BOMC"), QStringLiteral("BOME"));
        HookDataSetEvents();
    }
    void OpenDocument(int id) override
    {
        Lines.Close();
        Header.Close();
        Header.ParamByName(QStringLiteral("BOMID")).SetAsInteger(id);
        Header.Open();
        if (id == -1)
            Header.Insert();
        Lines.ParamByName(QStringLiteral("BOMID")).SetAsInteger(IDField->AsInteger());
        Lines.Open();
    }
    bool PostPendingEdits() override
    {
        const bool editing = IsEditing();
        TManufactureDM::PostPendingEdits();
        PostDetail1();
        PostMaster();
        return editing;
    }
    QString GetTableName() const override { return QStringLiteral("PRODBOM"); }
    void AddLine(const char* material)
    {
        Lines.Append();
        Lines.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(QString::fromLatin1(material));
        Lines.Post();
    }
    void SetDescription(const char* text)
    {
        EditMaster();
        DescriptionField->SetAsString(QString::fromLatin1(text));
    }

    TField* NumberField_() const { return NumberField; }
    TField* TransactionIDField_() const { return TransactionIDField; }
    TField* BranchCodeField_() const { return BranchCodeField; }
    TField* DescriptionField_() const { return DescriptionField; }

    TIBDataSet Header, Lines;
};

class ManufactureBaseTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        Exec(QStringLiteral("update USERS set BOMC = 1, BOME = 1 where USERID = 1"));
        Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (7, 'PST', "
                            "'Pusat', 1)"));
        Commit();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->NativeBranchCodeID = 7;
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        FreeCompanyData();
        LedgerTest::TearDown();
    }
    std::unique_ptr<TdmTestBill> Bill(int id = -1, TIBDatabase* db = nullptr, int user = 1)
    {
        TDMPrerequisite p;
        p.Database = db ? db : Db.get();
        p.UserID = user;
        p.ID = id;
        auto dm = std::make_unique<TdmTestBill>(p);
        dm->OnNumberChanged = [](QObject*, const QString&) {};
        dm->SetupDataSets();
        dm->OpenDocument(id);
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // Another user's change, committed.
    void ExecOnFileChange(const QString& sql) { testsupport::ExecOnFile(Company.Path(), sql); }
    // A stored bill with the lines given, saved through the module.
    int StoredBill(const char* description, std::initializer_list<const char*> materials)
    {
        auto dm = Bill();
        dm->SetDescription(description);
        for (const char* m : materials)
            dm->AddLine(m);
        dm->SaveData(true);
        return dm->CurrentDocumentKey();
    }
};

} // namespace

// A new bill holds "$#" and its key until the save; a line posts the header early without its
// save work; the save stores the number shown, the branch, a transaction-history entry of kind
// 140 and the series' next number, all at the commit.
TEST_F(ManufactureBaseTest, NewDocumentIsNumberedStampedAndCommittedOnce)
{
    auto dm = Bill();
    const int id = dm->CurrentDocumentKey();
    ASSERT_GT(id, 0);
    EXPECT_EQ(dm->NumberField_()->AsString(), QStringLiteral("$#%1").arg(id));
    const QString proposed = dm->NumberText;
    EXPECT_FALSE(proposed.isEmpty());
    EXPECT_TRUE(dm->IsNew());

    dm->AddLine("A");
    // The header went in early, in the module's transaction only, with no save work done.
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Header.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM")).isEmpty());
    EXPECT_TRUE(dm->TransactionIDField_()->IsNull());
    EXPECT_TRUE(dm->BranchCodeField_()->IsNull());

    dm->SetDescription("Kursi");
    dm->SaveData(true);
    const QStringList stored = Rows(QStringLiteral("select BOMID, BOMNO, DESCRIPTION, BRANCHCODEID from PRODBOM"));
    EXPECT_EQ(stored, QStringList{QStringLiteral("%1|%2|Kursi|7").arg(id).arg(proposed)});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, MATERIALNO from PRODBOMMAT")), QStringList{QStringLiteral("1|A")});
    EXPECT_EQ(Rows(QStringLiteral("select h.KINDCODE, h.BRANCHCODEID from PRODBOM b join TRANSHISTORY h on "
                                  "h.TRANSACTIONID = b.TRANSACTIONID")),
              QStringList{QStringLiteral("140|7")});
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 10")).size(), 1);
    EXPECT_NE(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 10")).value(0), proposed);
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(dm->NumberText, proposed);
}

// Deleting a line closes the gap in SEQ; the header's check runs at the save, not at the early post.
TEST_F(ManufactureBaseTest, DeletedLineClosesTheGapAndChecksWaitForTheSave)
{
    auto dm = Bill();
    for (const char* m : {"A", "B", "C", "D"})
        dm->AddLine(m);
    ASSERT_TRUE(dm->Lines.Locate(QStringLiteral("SEQ"), Variant(2)));
    dm->Lines.Delete();
    EXPECT_EQ(dm->DeletedSeq(), 2);
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("no description"));
    dm->SetDescription("Meja");
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, MATERIALNO from PRODBOMMAT order by SEQ")),
              (QStringList{QStringLiteral("1|A"), QStringLiteral("2|C"), QStringLiteral("3|D")}));
}

// The gap in SEQ closes whatever the renumber switch of the document number says: that switch
// is about a taken number at the save (a sender's number kept as sent), not about the lines.
TEST_F(ManufactureBaseTest, DeletedLineClosesTheGapWhetherNumbersMayBeRenumberedOrNot)
{
    for (const bool allowRenumber : {true, false}) {
        auto dm = Bill();
        dm->AllowRenumber = allowRenumber;
        for (const char* m : {"A", "B", "C"})
            dm->AddLine(m);
        ASSERT_TRUE(dm->Lines.Locate(QStringLiteral("SEQ"), Variant(1)));
        dm->Lines.Delete();
        QStringList seqs;
        for (dm->Lines.First(); !dm->Lines.Eof(); dm->Lines.Next())
            seqs << dm->Lines.FieldByName(QStringLiteral("SEQ"))->AsString() + QStringLiteral("|") +
                        dm->Lines.FieldByName(QStringLiteral("MATERIALNO"))->AsString();
        EXPECT_EQ(seqs, (QStringList{QStringLiteral("1|B"), QStringLiteral("2|C")})) << allowRenumber;
    }
}

// A commit the server refuses stores nothing (no bill, line, history entry or next number) and
// leaves the bill in the module as typed; the next save stores it once.
TEST_F(ManufactureBaseTest, RefusedCommitStoresNothingAndKeepsTheDocument)
{
    auto dm = Bill();
    const QString proposed = dm->NumberText;
    dm->SetDescription("Lemari");
    dm->AddLine("A");
    dm->AddLine("B");
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("server gone")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("server gone"));
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select SEQ from PRODBOMMAT")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select TRANSACTIONID from TRANSHISTORY where KINDCODE = 140")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 10")).isEmpty());
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(dm->IsEditing());
    EXPECT_EQ(dm->DescriptionField_()->AsString(), QStringLiteral("Lemari"));
    EXPECT_EQ(dm->Lines.RecordCount(), 2);
    EXPECT_EQ(dm->NumberText, proposed);

    dm->OnBeforeCommit = nullptr;
    dm->SaveData(true);
    EXPECT_EQ(Rows(QStringLiteral("select BOMNO, DESCRIPTION from PRODBOM")), QStringList{proposed + QStringLiteral("|Lemari")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODBOMMAT")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 140")),
              QStringList{QStringLiteral("1")});
}

// Two clerks: one holds a stored bill, the other's edit is told and refused; two new bills
// offered the same number are stored under two numbers.
TEST_F(ManufactureBaseTest, TwoClerksGetTheLockMessageAndNeverShareANumber)
{
    const int id = StoredBill("Kursi", {"A"});
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto mine = Bill(id);
    auto theirs = Bill(id, otherDb.get());
    theirs->SetDescription("Kursi lipat");

    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    EXPECT_THROW(mine->SetDescription("Kursi kayu"), EAbort);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages().value(0), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(mine->Header.State(), TDataSetState::dsBrowse);
    theirs->SaveData(true);

    auto first = Bill();
    auto second = Bill(-1, otherDb.get());
    EXPECT_EQ(first->NumberText, second->NumberText);
    first->SetDescription("Satu");
    second->SetDescription("Dua");
    first->SaveData(true);
    // The second clerk is asked to take the next number.
    dialogs.Answer(mrYes);
    second->SaveData(true);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    const QStringList numbers = Rows(QStringLiteral("select BOMNO from PRODBOM where DESCRIPTION in ('Satu', 'Dua')"));
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_NE(numbers.value(0), numbers.value(1));
    EXPECT_EQ(second->NumberText, Rows(QStringLiteral("select BOMNO from PRODBOM where DESCRIPTION = 'Dua'")).value(0));
}

// The rights: no create right refuses a new bill, no edit right the first change of a stored one.
TEST_F(ManufactureBaseTest, RightsRefuseCreateAndEdit)
{
    const int id = StoredBill("Kursi", {"A"});
    Exec(QStringLiteral("update USERS set BOMC = 0, BOME = 0 where USERID = 1"));
    Commit();
    EXPECT_EQ(MessageOf([&] { Bill(); }), ProjectResourceString::MSG_CANNOT_INSERT.Text());
    auto dm = Bill(id);
    EXPECT_EQ(MessageOf([&] { dm->SetDescription("X"); }), ProjectResourceString::MSG_CANNOT_EDIT.Text());
}

// Another user's change arrives: the next edit reloads the bill, without a message when asked,
// and a line edit that caused the reload is given up.
TEST_F(ManufactureBaseTest, ChangedByOthersReloadsBeforeTheEdit)
{
    const int id = StoredBill("Kursi", {"A", "B"});
    auto dm = Bill(id);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        ExecOnFileChange(QStringLiteral("update PRODBOM set DESCRIPTION = 'Kursi baru'"));
        dm->MarkChangedByOthers();
        dm->EditMaster();
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
        EXPECT_TRUE(dm->Reloaded());
        EXPECT_EQ(dm->DescriptionField_()->AsString(), QStringLiteral("Kursi baru"));
        dm->DescriptionField_()->SetAsString(QStringLiteral("Kursi kantor"));
        dm->SaveData(true);
        EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from PRODBOM")), QStringList{QStringLiteral("Kursi kantor")});
    }
    ExecOnFileChange(QStringLiteral("update PRODBOMMAT set MATERIALNO = 'C' where SEQ = 2"));
    dm->ShowChangeMessages = false;
    dm->MarkItemsChangedByOthers();
    dm->Lines.Last();
    EXPECT_THROW(dm->Lines.Edit(), EAbort);
    EXPECT_TRUE(dm->Reloaded());
    EXPECT_EQ(dm->Lines.RecNo(), 2);
    EXPECT_EQ(dm->Lines.FieldByName(QStringLiteral("MATERIALNO"))->AsString(), QStringLiteral("C"));
    EXPECT_EQ(dm->Lines.State(), TDataSetState::dsBrowse);
}

// Next after the last bill opens a new one; Previous on the first stays; Previous on a bill that
// is gone opens a new one.
TEST_F(ManufactureBaseTest, NextAndPreviousMoveByKey)
{
    const int a = StoredBill("Satu", {"A"});
    const int b = StoredBill("Dua", {"B"});
    auto dm = Bill(a);
    dm->SaveAndNext(true);
    EXPECT_EQ(dm->CurrentDocumentKey(), b);
    dm->SaveAndNext(true);
    EXPECT_TRUE(dm->IsNew());
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->CurrentDocumentKey(), b);
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->CurrentDocumentKey(), a);
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->CurrentDocumentKey(), a);
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("delete from PRODBOM where BOMID = %1").arg(a));
    dm->SaveAndPrevious(true);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM where DESCRIPTION is null")).isEmpty());
}
