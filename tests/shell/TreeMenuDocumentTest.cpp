// The tree menu document: default content, reading, writing, and the round trip through the
// Users row for two users on two attachments.
#include "shell/TreeMenuDocument.h"

#include "support/CompanyFixture.h"

#include "core/TextConstants.h"
#include "shell/ShellText.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reduces each folder to "Name:FolderType", for example "Mine:3", so one list comparison checks
// the count, order, names and types of the folders. The entries inside a folder are not part of
// it.
QStringList FolderNames(const TTreeMenu& menu)
{
    QStringList names;
    for (const TTreeMenuFolder& f : menu)
        names << QStringLiteral("%1:%2").arg(f.Name).arg(f.FolderType);
    return names;
}

// The order matters as well as the names: the storage test below picks default folders by index,
// where 1 is "Recently Opened Forms", 3 "Activities Shortcut" and 4 "Reports Shortcut".
const QStringList DefaultFolders{QStringLiteral("Buffer Frequently Opened Forms:-1"), QStringLiteral("Recently Opened Forms:1"),
                                 QStringLiteral("Frequently Opened Forms:2"), QStringLiteral("Activities Shortcut:3"),
                                 QStringLiteral("Reports Shortcut:3")};

} // namespace

TEST(TreeMenuDocument, StoredTextsThatGiveTheDefaultMenu)
{
    struct Case {
        const char* Text;
        bool Default;
    };
    // Empty text, a root without folders, another root and unreadable text all have to end in the
    // same default menu. Only the last row holds a usable folder; it shows that the flag and the
    // default list are not simply given for every input.
    const Case cases[] = {
        {"", true},
        {"   \n  ", true},
        {"<TreeMenu/>", true},
        {"<treemenu/>\n<ignored/>", true},
        {"<TreeMenu></TreeMenu>", true},
        {"<TreeMenu><Folder><Name>A</Name>", true},          // not well-formed
        {"<Menu><Folder><Name>A</Name></Folder></Menu>", true},  // another root
        {"\x01\x02garbage", true},
        {"<!DOCTYPE TreeMenu [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
         "<TreeMenu><Folder><Name>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</Name></Folder></TreeMenu>", true},  // entity expansion bomb
        {"<TreeMenu><Folder><Name>Mine</Name><FolderType>3</FolderType></Folder></TreeMenu>", false},
    };
    for (const Case& c : cases) {
        bool usedDefault = false;
        const TTreeMenu menu = TreeMenuFromStoredText(QByteArray(c.Text), &usedDefault);
        EXPECT_EQ(usedDefault, c.Default) << c.Text;
        if (c.Default) {
            EXPECT_EQ(FolderNames(menu), DefaultFolders) << c.Text;
        } else {
            EXPECT_EQ(FolderNames(menu), QStringList{QStringLiteral("Mine:3")});
        }
    }
}

// The program's folders are stored under names that stay the same in every language (looked up
// by them), and shown in the language of the messages; a folder the user named shows its name.
TEST(TreeMenuDocument, ProgramFoldersKeepTheirStoredNamesAndShowTheirTranslation)
{
    // Loading a language changes the shared text constants, so the test puts them back at its end;
    // otherwise later tests would compare against translated texts.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    ASSERT_TRUE(ShellText::STR_RECENTLYOPENED.IsTranslated()) << "the shipped message file names the folders";
    // Read with ParseTreeMenu rather than TreeMenuFromStoredText, whose fallback would yield the
    // same five folders even if this text could not be read.
    const QByteArray stored = QStringList(DefaultTreeMenuLines()).join(QLatin1Char('\n')).toUtf8();
    EXPECT_EQ(FolderNames(ParseTreeMenu(stored)), DefaultFolders) << "stored in English whatever the language";
    struct Case {
        const char* Stored;
        const TResString* Shown;
    };
    // The third row is in lower case on purpose: the lookup from stored name to caption ignores
    // case.
    const Case cases[] = {
        {"Buffer Frequently Opened Forms", &ShellText::STR_BUFFERFREQUENTLY},
        {"Recently Opened Forms", &ShellText::STR_RECENTLYOPENED},
        {"frequently opened forms", &ShellText::STR_FREQUENTLYOPENED},
        {"Activities Shortcut", &ShellText::STR_ACTIVITIESSHORTCUT},
        {"Reports Shortcut", &ShellText::STR_REPORTSSHORTCUT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TreeMenuFolderCaption(QString::fromLatin1(c.Stored)), c.Shown->Text()) << c.Stored;
        // Without this check an untranslated constant would pass the line above, since both sides
        // would then show the English default.
        EXPECT_NE(c.Shown->Text(), c.Shown->Default()) << c.Stored;
    }
    EXPECT_EQ(TreeMenuFolderCaption(QStringLiteral("Penjualan Harian")), QStringLiteral("Penjualan Harian"));
    messages.RestoreLanguage();
    // The same stored name now gives English again, so the caption follows the language in force
    // at the time of the call.
    EXPECT_EQ(TreeMenuFolderCaption(QStringLiteral("Recently Opened Forms")), QStringLiteral("Recently Opened Forms"));
    RestoreAllTextConstants();
}

TEST(TreeMenuDocument, DeepHugeOrOutsideReferringDocumentsNeitherHangNorReadFiles)
{
    // An external entity is never fetched: the name stays empty.
    const TTreeMenu outside = TreeMenuFromStoredText(
        "<!DOCTYPE TreeMenu [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><TreeMenu><Folder><Name>&x;</Name></Folder></TreeMenu>");
    // One folder also tells that the text was really read, since the default menu has five; the
    // check must stop the test before outside[0] is touched.
    ASSERT_EQ(outside.size(), 1u);
    EXPECT_TRUE(outside[0].Name.isEmpty());
    QByteArray deep = "<TreeMenu><Folder><Name>Deep</Name>";
    // 200000 elements opened and never closed: a reader that recursed once per level could exhaust
    // the stack. As the text ends unclosed it is not well-formed, so the default menu is expected.
    for (int i = 0; i < 200000; ++i)
        deep += "<a>";
    bool usedDefault = false;
    EXPECT_EQ(FolderNames(TreeMenuFromStoredText(deep, &usedDefault)), DefaultFolders);
    EXPECT_TRUE(usedDefault);
    QByteArray huge = "<TreeMenu>";
    // Large but shallow and well-formed, in contrast to the text above: every folder must be kept,
    // with no fallback to the default.
    for (int i = 0; i < 50000; ++i)
        huge += "<Folder><Name>F</Name><TreeFolder><PageName>TShowPage_Nope</PageName><TreeName>x</TreeName></TreeFolder></Folder>";
    huge += "</TreeMenu>";
    // usedDefault is still true from the deep document, so the false expected next proves that the
    // call writes the flag in both directions.
    EXPECT_EQ(TreeMenuFromStoredText(huge, &usedDefault).size(), 50000u);
    EXPECT_FALSE(usedDefault);
}

TEST(TreeMenuDocument, WritesElementsInTheirOrderAndReadsThemBack)
{
    // The second folder holds what is easily lost on the way: "&" and "<" in a name need escaping,
    // an entry has no record, and a RelationID is a single space, which a reader that trims text
    // would drop.
    TTreeMenu menu{{QStringLiteral("Recently Opened Forms"), ftRecentlyOpened, {{true, QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("12"), 7, QStringLiteral("Sales Invoice SI-0012")}}},
                   {QStringLiteral("Tom & Jerry <group>"), ftGroup, {{false, {}, {}, 0, QStringLiteral("Just a caption")}, {true, QStringLiteral("TShowPage_Item"), QStringLiteral(" "), 3, QStringLiteral("Items")}}}};
    const QByteArray text = WriteTreeMenu(menu);
    EXPECT_FALSE(text.startsWith("<?xml"));
    const QString s = QString::fromUtf8(text);
    // Fixes the order of the elements but leaves the whitespace between them free; FolderType 1 is
    // the written form of ftRecentlyOpened.
    const QRegularExpression order(QStringLiteral("<Folder>\\s*<Name>[^<]*</Name>\\s*<FolderType>1</FolderType>\\s*<TreeFolder>\\s*"
                                                  "<PageName>TShowPage_SalesInvoice</PageName>\\s*<RelationID>12</RelationID>\\s*"
                                                  "<TabImageIndex>7</TabImageIndex>\\s*<TreeName>Sales Invoice SI-0012</TreeName>"));
    EXPECT_TRUE(order.match(s).hasMatch()) << s.toStdString();
    // A shortcut without a record carries its caption only.
    EXPECT_TRUE(s.contains(QRegularExpression(QStringLiteral("<TreeFolder>\\s*<TreeName>Just a caption</TreeName>\\s*</TreeFolder>"))));

    const TTreeMenu back = ParseTreeMenu(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name, QStringLiteral("Tom & Jerry <group>"));
    ASSERT_EQ(back[1].TreeFolder.size(), 2u);
    // The caption-only entry was written with no element for the flag, so HasRecord is worked out
    // from which elements are present.
    EXPECT_FALSE(back[1].TreeFolder[0].HasRecord);
    EXPECT_EQ(back[1].TreeFolder[1].RelationID, QStringLiteral(" "));
    EXPECT_EQ(back[0].TreeFolder[0].TabImageIndex, 7);
    // Writing the menu again must give identical bytes, which also covers the fields not compared
    // one by one above.
    EXPECT_EQ(WriteTreeMenu(back), text);
}

TEST(TreeMenuDocument, MissingOrBadNumbersTakeDefaults)
{
    // FolderType is missing and becomes ftGroup; TabImageIndex "x" is no number and becomes 0. The
    // entry has a PageName but no RelationID and still counts as having a record. A leading XML
    // declaration is accepted, though WriteTreeMenu writes none.
    const TTreeMenu menu = ParseTreeMenu(
        "<?xml version=\"1.0\"?>\n<TreeMenu><Folder><Name>No kind</Name><TreeFolder><PageName>P</PageName>"
        "<TabImageIndex>x</TabImageIndex><TreeName>T</TreeName></TreeFolder></Folder></TreeMenu>");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].FolderType, ftGroup);
    EXPECT_EQ(menu[0].TreeFolder[0].TabImageIndex, 0);
    EXPECT_TRUE(menu[0].TreeFolder[0].HasRecord);
}

class TreeMenuStorageTest : public testsupport::CompanyTest {};

TEST_F(TreeMenuStorageTest, EachUserKeepsTheirOwnDocumentAcrossAttachments)
{
    // Both rows are committed before the second attachment opens, so that it can see them.
    ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (901, 'ANI', 0)"));
    ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (902, 'BUDI', 2)"));
    auto second = testsupport::OpenCompany(Company.Path());

    EXPECT_TRUE(LoadTreeMenuStructure(Db.get(), 901).isEmpty());
    TTreeMenu ani = TreeMenuFromStoredText({});
    ani[3].TreeFolder.push_back({true, QStringLiteral("TShowPage_SalesInvoice"), QString(), 7, QStringLiteral("Sales Invoice")});
    TTreeMenu budi = TreeMenuFromStoredText({});
    // Dropping "Reports Shortcut" leaves four folders, so a fallback to the five default ones
    // could not pass for BUDI's stored menu.
    budi.erase(budi.begin() + 4);
    budi[1].TreeFolder.push_back({true, QStringLiteral("TShowPage_PurchaseOrder"), QStringLiteral("55"), 9, QStringLiteral("PO-55")});

    ASSERT_TRUE(SaveTreeMenuStructure(Db.get(), 901, WriteTreeMenu(ani)));
    ASSERT_TRUE(SaveTreeMenuStructure(second.get(), 902, WriteTreeMenu(budi)));

    // Each attachment reads what the other stored, and each user only their own.
    const TTreeMenu aniBack = TreeMenuFromStoredText(LoadTreeMenuStructure(second.get(), 901));
    const TTreeMenu budiBack = TreeMenuFromStoredText(LoadTreeMenuStructure(Db.get(), 902));
    EXPECT_EQ(WriteTreeMenu(aniBack), WriteTreeMenu(ani));
    EXPECT_EQ(WriteTreeMenu(budiBack), WriteTreeMenu(budi));
    ASSERT_EQ(budiBack.size(), 4u);
    EXPECT_EQ(budiBack[1].TreeFolder[0].RelationID, QStringLiteral("55"));

    // The stored bytes are the document as written.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // A fresh transaction, because one whose snapshot began before the saves would not see what
    // they committed.
    Tr->Commit();
    Tr->StartTransaction();
    q.SetSQLText(QStringLiteral("select TREEMENUSTRUCTURE from USERS where USERID = 902"));
    q.ExecQuery();
    EXPECT_EQ(q.FieldByName(QStringLiteral("TREEMENUSTRUCTURE")).AsBytes(), WriteTreeMenu(budi));
}

TEST_F(TreeMenuStorageTest, AFailedSaveKeepsTheStoredTextAndRaisesNothing)
{
    ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (903, 'CICI', 0)"));
    ASSERT_TRUE(SaveTreeMenuStructure(Db.get(), 903, "<TreeMenu><Folder><Name>Kept</Name></Folder></TreeMenu>"));
    // Another attachment holds the row (posted, not committed): the save meets a lock conflict.
    auto other = testsupport::OpenCompany(Company.Path());
    // Declared after its attachment and before the query that uses it: destruction runs in
    // reverse, so the query goes first, then the transaction, then the attachment.
    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(other.get());
    otherTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    otherTr.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&otherTr);
    // Touches another column than the tree menu, yet still blocks the save, because Firebird
    // detects update conflicts by record and not by column.
    hold.SetSQLText(QStringLiteral("update USERS set FULLNAME = 'editing' where USERID = 903"));
    hold.ExecQuery();

    // The conflict must come back as false; an exception escaping from the call would fail the
    // test.
    EXPECT_FALSE(SaveTreeMenuStructure(Db.get(), 903, "<TreeMenu><Folder><Name>Lost</Name></Folder></TreeMenu>"));
    // Gives up the held row and its uncommitted FULLNAME before the stored text is read back.
    otherTr.Rollback();
    const TTreeMenu back = TreeMenuFromStoredText(LoadTreeMenuStructure(Db.get(), 903));
    // Exactly one folder rules out the default menu, so the name checked next comes from the first
    // save.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Name, QStringLiteral("Kept"));
}
