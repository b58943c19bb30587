// Groupings: a group saved with its members, the member checks (the group itself, a direct
// two-level cycle, a zero quantity, an unknown item), the sales-account warning, and a group
// held by another clerk.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "inventory/AssemblyDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace testsupport;
using namespace ProjectResourceString;

class AssemblyTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {"insert into GLAccnt (GLAccount, AccountName, AccountType) values ('4101', 'Penjualan', 17)",
                              "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6201', 'Biaya', 19)",
                              "insert into Item (ItemNo, ItemType, Unit1, ItemDescription) values ('A', 0, 'PCS', 'Baut')",
                              "insert into Item (ItemNo, ItemType, Unit1, ItemDescription) values ('B', 0, 'BOX', 'Mur')"})
            ExecCommit(QString::fromLatin1(s));
        // The signed-in clerk may create and edit items.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set ITEMC = 1, ITEME = 1 where USERID = 1"));
    }
    std::unique_ptr<TdmAssembly> Open(const QString& no, int user = 1)
    {
        auto dm = std::make_unique<TdmAssembly>(nullptr, user, no, nullptr, Db.get());
        dm->ConnectDatabase();
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

TEST_F(AssemblyTest, AGroupIsSavedWithItsMembersAndRefusesCycles)
{
    auto dm = Open(QString());
    ASSERT_TRUE(dm->NewGroup());
    dm->ItemNo = QStringLiteral("G1");
    dm->Description = QStringLiteral("Paket baut");
    dm->SalesAccount = dm->SalesReturnAccount = QStringLiteral("4101");
    dm->AddMember(QStringLiteral("A"), Currency(4));
    dm->AddMember(QStringLiteral("B"), Currency(1));
    EXPECT_THROW(dm->AddMember(QStringLiteral("A"), Currency()), Exception);
    EXPECT_THROW(dm->AddMember(QStringLiteral("NOPE"), Currency(1)), Exception);
    dm->SetPrintMembers(true);
    dm->SaveGroup();
    EXPECT_EQ(Rows(QStringLiteral("select ItemType, MinimumQty, SalesGLAccnt from Item where ItemNo = 'G1'")),
              QStringList{QStringLiteral("3|1|4101")});
    EXPECT_EQ(Rows(QStringLiteral("select Seq, ItemNo, ItemUnit, Quantity from GroupDet where GroupNo = 'G1' order by Seq")),
              (QStringList{QStringLiteral("0|A|PCS|4"), QStringLiteral("1|B|BOX|1")}));

    // A second group may hold G1, but G1 may then not hold that group.
    auto g2 = Open(QString());
    g2->ItemNo = QStringLiteral("G2");
    g2->Description = QStringLiteral("Paket besar");
    g2->SalesAccount = g2->SalesReturnAccount = QStringLiteral("4101");
    g2->AddMember(QStringLiteral("G1"), Currency(2));
    g2->SaveGroup();
    auto again = Open(QStringLiteral("G1"));
    EXPECT_EQ(again->Members.size(), 2u);
    try {
        again->AddMember(QStringLiteral("G1"), Currency(1));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_GROUP_IS_GROUPNO.Text(), {QStringLiteral("G1")}));
    }
    try {
        again->AddMember(QStringLiteral("G2"), Currency(1));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_GROUP_CYCLE.Text(), {QStringLiteral("G2"), QStringLiteral("G1")}));
    }
}

TEST_F(AssemblyTest, ANonRevenueSalesAccountAsksAndAHeldGroupIsRefused)
{
    auto dm = Open(QString());
    dm->ItemNo = QStringLiteral("G1");
    dm->Description = QStringLiteral("Paket");
    dm->SalesAccount = QStringLiteral("6201");
    dm->SalesReturnAccount = QStringLiteral("4101");
    dm->AddMember(QStringLiteral("A"), Currency(1));
    QString asked;
    dm->OnUserWarning = [&](const QString& m) { asked = m; return false; };
    EXPECT_THROW(dm->SaveGroup(), EAbort);
    EXPECT_EQ(asked, Format(MSG_ACCOUNT_USUALLY.Text(), {STR_SALESACC.Text(), ACCOUNTNAME_REVENUE.Text()}));
    dm->OnUserWarning = [](const QString&) { return true; };
    dm->SaveGroup();

    auto edit = Open(QStringLiteral("G1"));
    edit->Description = QStringLiteral("Paket kecil");
    {
        SecondUser other(Company.Path(), QStringLiteral("update Item set ItemDescription = 'x' where ItemNo = 'G1'"));
        try {
            edit->SaveGroup();
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), MSG_CANNOT_LOCKED.Text());
        }
    }
    edit->SaveGroup();
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription from Item where ItemNo = 'G1'")), QStringList{QStringLiteral("Paket kecil")});
}

// A clerk without the right to create items cannot save a new group, and one without the right
// to edit items cannot change a stored one.
TEST_F(AssemblyTest, AClerkWithoutTheRightChangesNothing)
{
    AddUser(2, QStringLiteral("GUDANG"), 2);
    auto fresh = Open(QString(), 2);
    fresh->ItemNo = QStringLiteral("G2");
    fresh->Description = QStringLiteral("Paket");
    fresh->SalesAccount = QStringLiteral("4101");
    fresh->SalesReturnAccount = QStringLiteral("4101");
    fresh->AddMember(QStringLiteral("A"), Currency(2));
    try {
        fresh->SaveGroup();
        FAIL() << "a group was created without the right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MSG_CANNOT_INSERT.Text());
    }
    auto dm = Open(QString());
    dm->ItemNo = QStringLiteral("G1");
    dm->Description = QStringLiteral("Paket");
    dm->SalesAccount = QStringLiteral("4101");
    dm->SalesReturnAccount = QStringLiteral("4101");
    dm->AddMember(QStringLiteral("A"), Currency(2));
    dm->SaveGroup();
    auto edit = Open(QStringLiteral("G1"), 2);
    edit->Description = QStringLiteral("Diubah");
    edit->DeleteMember(0);
    try {
        edit->SaveGroup();
        FAIL() << "a group was changed without the right";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), MSG_CANNOT_EDIT.Text());
    }
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, ItemDescription from Item where ItemType = 3")),
              QStringList{QStringLiteral("G1|Paket")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GroupDet")), QStringList{QStringLiteral("1")});
}

// The hidden roots of the item and account trees are no account to choose for a group and no
// member to type: the account boxes leave the account root out, a typed item root is not found.
TEST_F(AssemblyTest, TheTreesHiddenRootsAreNeitherAnAccountToChooseNorAMember)
{
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, Lft, Rgt, IsRoot, Suspended) values ('-170381', 1, 6, 1, 0)"));
    ExecCommit(QStringLiteral("insert into Item (ItemNo, Lft, Rgt, IsRoot, Suspended) values ('-170381', 1, 6, 1, 0)"));
    auto dm = Open(QString());
    QStringList accounts;
    for (const TdmAssembly::TAccount& a : dm->Accounts())
        accounts << a.Account;
    EXPECT_EQ(accounts, (QStringList{QStringLiteral("6201"), QStringLiteral("4101")}));
    ASSERT_TRUE(dm->NewGroup());
    QString message;
    try {
        dm->AddMember(QStringLiteral("-170381"), Currency(1));
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEMNO.Text() + QStringLiteral(" -170381")}));
    EXPECT_TRUE(dm->Members.empty());
}

// Moving to the previous or next group saves only a group that was changed: a clerk who may
// only look at groups browses them, an unchanged group is neither rewritten nor audited, and
// one another clerk is holding does not stop the browsing.
TEST_F(AssemblyTest, BrowsingUnchangedGroupsNeitherSavesNorNeedsTheRightToEdit)
{
    for (const char* no : {"G1", "G2"}) {
        auto dm = Open(QString());
        dm->ItemNo = QString::fromLatin1(no);
        dm->Description = QStringLiteral("Paket");
        dm->SalesAccount = dm->SalesReturnAccount = QStringLiteral("4101");
        dm->AddMember(QStringLiteral("A"), Currency(1));
        dm->SaveGroup();
    }
    const QStringList auditBefore = Rows(QStringLiteral("select count(*) from AUDIT"));
    AddUser(2, QStringLiteral("GUDANG"), 2);
    auto dm = Open(QStringLiteral("G1"), 2);
    ASSERT_EQ(dm->CurrentGroupNo(), QStringLiteral("G1"));
    const auto step = [&](const std::function<void()>& move) -> QString {
        try {
            move();
        } catch (const Exception& e) {
            return e.Message();
        }
        return dm->CurrentGroupNo();
    };
    EXPECT_EQ(step([&] { dm->NextGroup(); }), QStringLiteral("G2"));
    EXPECT_EQ(step([&] { dm->PreviousGroup(); }), QStringLiteral("G1"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update Item set ItemDescription = 'x' where ItemNo = 'G1'"));
        EXPECT_EQ(step([&] { dm->NextGroup(); }), QStringLiteral("G2"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from AUDIT")), auditBefore);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GroupDet")), QStringList{QStringLiteral("2")});
}

// Two clerks change one group: the second save is refused, naming the group, rather than writing
// over the first clerk's committed change; his module then shows the group as stored, and his
// next change is saved over it. A group saved and changed again by the same clerk is no conflict.
TEST_F(AssemblyTest, AGroupAnotherClerkChangedMeanwhileIsNotWrittenOver)
{
    {
        auto dm = Open(QString());
        dm->ItemNo = QStringLiteral("G1");
        dm->Description = QStringLiteral("Paket");
        dm->SalesAccount = dm->SalesReturnAccount = QStringLiteral("4101");
        dm->AddMember(QStringLiteral("A"), Currency(1));
        dm->AddMember(QStringLiteral("B"), Currency(2));
        dm->SaveGroup();
        dm->SetMemberQuantity(1, Currency(3));
        dm->SaveGroup();
        EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from GroupDet order by Seq")), (QStringList{"A|1", "B|3"}));
    }
    auto first = Open(QStringLiteral("G1"));
    auto second = Open(QStringLiteral("G1"));
    first->Description = QStringLiteral("Paket besar");
    first->SaveGroup();
    second->SetMemberQuantity(0, Currency(5));
    try {
        second->SaveGroup();
        ADD_FAILURE() << "written over";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(QStringLiteral("KESTROVA detect that another user has changed/Delete\r%s. KESTROVA can not "
                                                     "continue to edit."),
                                      {QStringLiteral("Item No. G1")}));
    }
    EXPECT_EQ(second->Description, QStringLiteral("Paket besar"));
    EXPECT_EQ(second->Members[0].Quantity, Currency(1));
    second->SetMemberQuantity(0, Currency(5));
    second->SaveGroup();
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription from Item where ItemNo = 'G1'")), QStringList{QStringLiteral("Paket besar")});
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from GroupDet order by Seq")), (QStringList{"A|5", "B|3"}));
}

// The open group follows other users through the database events: its own item's event marks the
// group, a member's item (or a renumbered item) marks the members. At the clerk's next change a
// changed member item is told with the items' notice and the group read again, the change
// dropped; a group another clerk changed is refused to go on with, shown as now stored; the
// clerk's own save is no change by another user. A member's item changed while the group is
// being changed stops the save with nothing stored.
TEST_F(AssemblyTest, AnotherUsersWorkOnTheGroupOrItsMembersIsFollowedByTheirEvents)
{
    {
        auto dm = Open(QString());
        dm->ItemNo = QStringLiteral("G1");
        dm->Description = QStringLiteral("Paket");
        dm->SalesAccount = dm->SalesReturnAccount = QStringLiteral("4101");
        dm->AddMember(QStringLiteral("A"), Currency(1));
        dm->AddMember(QStringLiteral("B"), Currency(2));
        dm->SaveGroup();
    }
    testsupport::ScriptedDialogs dialogs;
    auto mine = Open(QStringLiteral("G1"));
    mine->InformRefreshToUser = true;
    int reloaded = 0;
    mine->OnReloaded = [&reloaded] { ++reloaded; };
    ASSERT_TRUE(ListenerReady(*mine));
    for (const char* name : {"ITEMG1", "ITEMA", "ITEMB", "ITEMNOCHANGE"})
        EXPECT_TRUE(mine->Events()->Events().contains(QString::fromLatin1(name))) << name;

    // A member's item renamed: told, read again, the change dropped.
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut baja' where ItemNo = 'A'"));
    ASSERT_TRUE(WaitFor([&] { return mine->MembersChangedByOther(); }));
    EXPECT_FALSE(mine->GroupChangedByOther());
    dialogs.Answer(mrOk);
    EXPECT_THROW(mine->SetMemberQuantity(0, Currency(7)), EAbort);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()}));
    EXPECT_EQ(mine->Members[0].Description, QStringLiteral("Baut baja"));
    EXPECT_EQ(mine->Members[0].Quantity, Currency(1));
    EXPECT_EQ(reloaded, 1);

    // The group itself changed by another clerk: refused to go on with, shown as stored.
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Paket lain' where ItemNo = 'G1'"));
    ASSERT_TRUE(WaitFor([&] { return mine->GroupChangedByOther(); }));
    try {
        mine->SetMemberQuantity(0, Currency(7));
        ADD_FAILURE() << "changed over another clerk's change";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(QStringLiteral("KESTROVA detect that another user has changed/Delete\r%s. KESTROVA can not "
                                                     "continue to edit."),
                                      {QStringLiteral("Item No. G1")}));
    }
    EXPECT_EQ(mine->Description, QStringLiteral("Paket lain"));
    EXPECT_FALSE(mine->GroupChangedByOther());
    EXPECT_EQ(reloaded, 2);

    // The next change is the clerk's, and saved. A save of the group that changed nothing of it
    // (the clerk's own, or another's writing it back as it was) is no change by another.
    mine->SetMemberQuantity(0, Currency(7));
    mine->SaveGroup();
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = ItemDescription where ItemNo = 'G1'"));
    ASSERT_TRUE(WaitFor([&] { return mine->GroupChangedByOther(); }));
    mine->SetMemberQuantity(1, Currency(4));
    EXPECT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(reloaded, 2);

    // Being changed, a member's item changed meanwhile stops the save.
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Mur baja' where ItemNo = 'B'"));
    ASSERT_TRUE(WaitFor([&] { return mine->MembersChangedByOther(); }));
    try {
        mine->SaveGroup();
        ADD_FAILURE() << "saved over another user's change of a member's item";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}));
    }
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Quantity from GroupDet where GroupNo = 'G1' order by Seq")),
              (QStringList{"A|7", "B|2"}));

    // A renumbered item marks the members of a group just opened.
    auto other = Open(QStringLiteral("G1"));
    ASSERT_TRUE(ListenerReady(*other));
    ExecOnFile(Company.Path(), QStringLiteral("EXECUTE BLOCK AS BEGIN POST_EVENT 'ITEMNOCHANGE'; END"));
    EXPECT_TRUE(WaitFor([&] { return other->MembersChangedByOther(); }));
}

// The database holds a group's members to items that exist: a member item another user is
// deleting while the group is saved is named, and nothing of the group is stored.
TEST_F(AssemblyTest, AMemberItemAnotherUserIsDeletingIsNotFound)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, ItemDescription) values ('C', 0, 'PCS', 'Ring')"));
    auto dm = Open(QString());
    ASSERT_TRUE(dm->NewGroup());
    dm->ItemNo = QStringLiteral("G3");
    dm->Description = QStringLiteral("Paket ring");
    dm->SalesAccount = dm->SalesReturnAccount = QStringLiteral("4101");
    dm->AddMember(QStringLiteral("A"), Currency(1));
    dm->AddMember(QStringLiteral("C"), Currency(2));
    QString refused;
    {
        SecondUser other(Company.Path(), QStringLiteral("delete from Item where ItemNo = 'C'"));
        try {
            dm->SaveGroup();
        } catch (const std::exception& e) {
            refused = QString::fromUtf8(e.what());
        }
    }
    EXPECT_EQ(refused, QStringLiteral("Item No. C not found"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GroupDet where GroupNo = 'G3'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Item where ItemNo = 'G3'")), QStringList{QStringLiteral("0")});
}
