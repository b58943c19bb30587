// The structure compare against Data.SQL: a company made from the current script needs no
// statement; one kept at an older structure (a column, a procedure body and an index behind)
// gets exactly the statements that bring it level, and after the upgrade its extracted
// structure equals the current one; an upgrade that fails leaves the database as it was; a
// sign-in elsewhere finds the company row held while the upgrade runs.
#include "dbadmin/DBComparerDM.h"
#include "DbAdminFixture.h"
#include "support/CompanyFixture.h"

#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace dbadmintest;

namespace {

// KESTROVA_DATA_SQL has to expand to a plain string literal, because QStringLiteral builds its
// data from a literal at compile time. The path it gives is used in four ways below: as the
// default script of BuiltScript, as the second argument of CompareDatabaseWith, as the text that
// the first test parses itself, and as the file that is copied or measured where a test needs the
// script's own bytes or size.
const QString DataSql = QStringLiteral(KESTROVA_DATA_SQL);

// The changes that make a copy of the current structure an older one.
const QStringList Older{
    QStringLiteral("insert into Company (CompanyNo, CompanyName, Memo) values (0, 'PT Lama', 'memo')"),
    QStringLiteral("ALTER TABLE COMPANY DROP MEMO"),
    QStringLiteral("CREATE OR ALTER PROCEDURE GETJVID RETURNS (JVID INTEGER) AS BEGIN JVID = GEN_ID(JV_GEN, 2); SUSPEND; END"),
    QStringLiteral("DROP INDEX XITEMLFT"),
};

// Builds the list of statements that would bring db level with scriptFile and runs none of them,
// so a test can look at the plan and still find the database old afterwards. Each call makes a new
// comparer, which reads the script and the database afresh. That is why a second call after
// CompareDatabaseWith tells whether anything is left to do. An empty list means level.
QStringList BuiltScript(TIBDatabase& db, const QString& scriptFile = DataSql)
{
    // The comparer holds a bare pointer to db and lives only until the return, so the caller's
    // attachment stays the owner of the database and must be open for the whole call.
    TdmComparer comparer(nullptr, &db);
    // The file has to be named before LoadScripts, which takes the path from the comparer and not
    // as an argument.
    comparer.SetScriptFile(scriptFile);
    // EXPECT is used and not ASSERT because a GoogleTest ASSERT returns from the function without
    // a value, which does not compile in a function that returns a list. A script that cannot be
    // loaded therefore marks the test as failed with the comparer's own message, and the list is
    // still built and returned.
    EXPECT_TRUE(comparer.LoadScripts()) << comparer.LastError().toStdString();
    return comparer.BuildUpgradeScript();
}

// The statement reading a column's type, precision and scale as the engine keeps them.
QString ColumnTypeQuery(const char* table, const char* column)
{
    // The joined row is "type|precision|scale" once Rows has read it. The tests below meet four of
    // Firebird's type codes: "8|0|0" is an INTEGER, "16|18|-4" a NUMERIC(18,4) kept in 64 bits,
    // "12|<null>|0" a DATE and "13|<null>|0" a TIME. The table and column names go into the text
    // as they are and must be in upper case, as the system tables hold unquoted names. Both are
    // filled in by one arg call, so a percent sign in the first could not be taken for a place of
    // the second.
    return QStringLiteral("select f.RDB$FIELD_TYPE, f.RDB$FIELD_PRECISION, f.RDB$FIELD_SCALE from RDB$RELATION_FIELDS r join "
                          "RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = '%1' and "
                          "r.RDB$FIELD_NAME = '%2'")
        .arg(QLatin1String(table), QLatin1String(column));
}

// GoogleTest makes a new fixture object for each test, so every test starts from its own pair of
// companies and no change leaks into the next one. The attachments are locals of the test bodies
// and are closed before these members are destroyed, which keeps the companies in place for as
// long as something is attached to them.
class StructureUpgradeTest : public ::testing::Test {
protected:
    // The measure of the comparisons: a test that wants to know how a company made now looks or
    // answers opens this one. Tests that only check fixed figures leave it unopened.
    testsupport::TempCompany Current;
    // Begins like Current and is made older by the test itself, with drops and replaced bodies,
    // before the compare runs on it. No file of a really old company is needed, but a test has to
    // undo what the script already made before it inserts the rows an older company would have
    // held.
    testsupport::TempCompany Old;
};

} // namespace

// Asks the same question in two independent ways. The comparer has to find nothing to do, and the
// structure lines parsed from the script have to be found among the lines extracted from the
// database. The second way would still notice a difference if the comparer overlooked it and so
// gave an empty list.
TEST_F(StructureUpgradeTest, ACompanyMadeFromTheScriptNeedsNoStatement)
{
    // The helper returns an owning pointer: *db is passed where a reference is taken and db.get()
    // where a bare pointer is. The attachment closes when the pointer leaves the test.
    auto db = testsupport::OpenCompany(Current.Path());
    const QStringList script = BuiltScript(*db);
    // On failure the unexpected statements are printed with a separator between them, cut at 3000
    // characters, because one procedure body can fill pages of the log.
    EXPECT_TRUE(script.isEmpty()) << script.join(QStringLiteral("\n---\n")).left(3000).toStdString();
    // The script's structure as we read it and the database's as the extractor reads it agree.
    QStringList lines, statements;
    // The script is read and split here with the same functions the comparison rests on, but
    // outside a comparer, so that the parsed text can be held against the extracted text line by
    // line.
    LoadTextFileLines(lines, DataSql);
    // Splitting has to succeed before anything is parsed. With half a script the expected list
    // would be short and the loop below would pass for the lines it happened to have, so the test
    // stops here.
    ASSERT_TRUE(SplitSQLScript(lines, statements));
    // Both sides are brought to the same text form, one structure element to a line, which is what
    // makes a plain contains enough for the comparison.
    const QStringList expected = ParseStructureScript(statements).Text();
    const QStringList extracted = ExtractMetadataText(db.get());
    // The check runs in one direction: what the script asks for must be in the database. Lines
    // that begin with "CONSTRAINT " are passed over. EXPECT inside the loop lets one run report
    // all the missing lines and not just the first.
    for (const QString& line : expected)
        if (!line.startsWith(QLatin1String("CONSTRAINT ")))
            EXPECT_TRUE(extracted.contains(line)) << line.left(400).toStdString();
}

// Goes the whole way for the small set of changes in Older: the plan holds exactly the needed
// statements, the upgrade runs them, the extracted structures become equal, the rights and the
// company's own row are in order, and the replaced procedure behaves as the script has it.
TEST_F(StructureUpgradeTest, AnOlderStructureGetsOnlyTheNeededStatementsAndEndsEqual)
{
    auto current = testsupport::OpenCompany(Current.Path());
    auto old = testsupport::OpenCompany(Old.Path());
    // The order in Older matters. The insert names the Memo column and so has to run before the
    // statement that drops it. The row it leaves is data, not structure: it adds no statement to
    // the plan, but its name is read back after the upgrade to show that the table was altered and
    // not made anew.
    ExecEach(*old, Older);
    // Proves first that the two companies really differ. If the changes had not taken hold, the
    // equality asserted after the upgrade would say nothing.
    ASSERT_NE(ExtractMetadataText(old.get()), ExtractMetadataText(current.get()));

    // The plan is taken before the upgrade runs, since the same call afterwards returns an empty
    // list.
    const QStringList script = BuiltScript(*old);
    // Three statements for the three changes of structure: one procedure body, one column, one
    // index. A fourth would mean that the compare touches something that was already level, a
    // smaller number that it overlooked a change.
    ASSERT_EQ(script.size(), 3) << script.join(QStringLiteral("\n---\n")).left(3000).toStdString();
    // The procedure is matched by its opening words, since its body is long. The \b ends the name
    // at a word boundary, so a procedure whose name merely starts with GETJVID is not counted, and
    // the size of 1 also rules out a repeated statement.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE OR ALTER PROCEDURE GETJVID\\b"))).size(), 1)
        << script.join(u'|').toStdString();
    // The column and the index are short enough to be compared as whole statements, with the type,
    // the table and the key column. This also fixes the spacing and the upper case in which the
    // comparer writes them.
    EXPECT_TRUE(script.contains(QStringLiteral("ALTER TABLE COMPANY ADD MEMO VARCHAR(255)"))) << script.join(u'|').toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral("CREATE INDEX XITEMLFT ON ITEM (LFT)"))) << script.join(u'|').toStdString();

    // CompareDatabaseWith plans and runs in one call. It answers 1 when the upgrade went through,
    // as here, and 0 when it failed and was undone, as in the test with the broken script.
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // Full equality of both lists, in the same order, is stronger than the one-way check of the
    // first test. It can be asked for here because nothing of the older structure is meant to
    // remain.
    EXPECT_EQ(ExtractMetadataText(old.get()), ExtractMetadataText(current.get()));
    // An upgrade that wrote a structure slightly unlike what it reads back would plan the same
    // statement at each start. An empty second plan shows that what was written and what is read
    // agree.
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // One privilege row for the table and one for the procedure make 2. System names are stored in
    // upper case, which is why the three names in the text are written so.
    EXPECT_EQ(Rows(*old, QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST' and "
                                        "RDB$Relation_Name in ('COMPANY', 'GETJVID')")),
              QStringList{QStringLiteral("2")})
        << "after the upgrade GUEST reads the tables and runs the procedures";
    // The upgrade leaves three marks in the company row: the name is still the one inserted
    // before, AfterCompare is 0, and Metadata holds as many bytes as the script file has.
    // octet_length counts bytes, as QFile::size does, so characters outside ASCII would not upset
    // the comparison. The size is read from the file at run time, so a longer script needs no
    // change here.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CompanyName, AfterCompare, octet_length(Metadata) from Company")),
              QStringList{QStringLiteral("PT Lama|0|%1").arg(QFile(DataSql).size())});
    // The procedure runs as the script has it.
    EXPECT_EQ(Rows(*old, QStringLiteral("select gen_id(JV_GEN, 0) from RDB$DATABASE")), QStringList{QStringLiteral("0")});
    // Selecting from the procedure runs it, and the row it returns is dropped because only the
    // step of the generator is wanted.
    Rows(*old, QStringLiteral("select JVID from GETJVID"));
    // The step tells which body is in place: the older one adds 2 and would leave the generator at
    // 2, the script's adds 1. Generators stand outside transactions in Firebird, so the number
    // stays moved however the query's transaction ended.
    EXPECT_EQ(Rows(*old, QStringLiteral("select gen_id(JV_GEN, 0) from RDB$DATABASE")), QStringList{QStringLiteral("1")});
}

// The upgrade has to be all or nothing. The script used here asks for the three changes of Older
// and two more, the last of which cannot run, and afterwards neither the structure nor the company
// row may show a trace of the statements that did run.
TEST_F(StructureUpgradeTest, AFailingStatementLeavesTheDatabaseAsItWas)
{
    auto old = testsupport::OpenCompany(Old.Path());
    ExecEach(*old, Older);
    // Taken after Older was applied, so the state to return to is the older structure and not the
    // one the company was made with.
    const QStringList before = ExtractMetadataText(old.get());
    // A script whose last statement cannot run: everything before it is undone with it.
    QTemporaryDir dir;
    // The broken statements go into a copy in a temporary directory. The script itself is shared
    // by all the tests here and must stay as it is.
    const QString broken = dir.path() + QStringLiteral("/Data.SQL");
    QFile::copy(DataSql, broken);
    {
        // The block ends the life of the file object before the compare starts. Closing it writes
        // out what is still buffered, and without that the comparer could read the copy without
        // its new last lines.
        QFile f(broken);
        // If the copy cannot be opened, nothing would be appended and the upgrade would succeed,
        // so the test stops at once and does not report a misleading result further down.
        ASSERT_TRUE(f.open(QIODevice::Append));
        // The table is valid and comes first; the index after it names a column the table does not
        // have. The failure therefore falls at a point where there is already work to undo,
        // ZZ_LATER among it, which a faulty first statement would not show.
        f.write("\r\nCREATE TABLE ZZ_LATER (ID INTEGER NOT NULL, CONSTRAINT PK_ZZ_LATER PRIMARY KEY (ID));\r\n"
                "CREATE INDEX XZZBROKEN ON ZZ_LATER (NO_SUCH_COLUMN);\r\n");
    }
    // The failure comes back as the result 0. No exception reaches the test.
    EXPECT_EQ(CompareDatabaseWith(old.get(), broken), 0);
    // Comparing the whole extracted text catches both leftovers, such as ZZ_LATER, and older parts
    // that were changed and not put back.
    EXPECT_EQ(ExtractMetadataText(old.get()), before);
    // The company row is as the insert left it. After a successful upgrade AfterCompare would be 0
    // and Metadata would hold the script, so the two nulls show that these marks are undone
    // together with the structure.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CompanyName, AfterCompare, Metadata from Company")),
              QStringList{QStringLiteral("PT Lama|<null>|<null>")});
}

// Uses a second attachment to the same database as a probe. While the upgrade reports its
// statements, the probe tries to take the company row and must be refused each time; when the
// upgrade is over, the same probe must succeed.
TEST_F(StructureUpgradeTest, ASecondAttachmentCannotTakeTheCompanyRowWhileTheUpgradeRuns)
{
    auto old = testsupport::OpenCompany(Old.Path());
    ExecEach(*old, Older);
    // A second attachment is needed because the lock has to be seen from outside: the upgrade's
    // own connection holds the row and would not stand in for a user who signs in elsewhere.
    auto other = testsupport::OpenCompany(Old.Path());
    int refused = 0, statements = 0;
    // The probe sets a column to its own value. That changes no data, yet the server needs the
    // write lock on the row for it, just as for a real change. It opens a new transaction each
    // time, so no try is affected by the one before.
    const auto tryCompanyRow = [&other](bool& locked) {
        TIBTransaction tr;
        tr.SetDefaultDatabase(other.get());
        // With nowait a held row raises an error at once. The probe runs on the same thread as the
        // upgrade, inside its callback, so a waiting transaction would wait for an upgrade that
        // cannot go on until the probe returns. The other two settings let it read the last
        // committed version of a row that has an uncommitted change.
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("update company set CompanyNo = companyNo"));
        // Set before the try, so that the flag speaks for this attempt and not for whatever the
        // caller passed in.
        locked = false;
        // The lock conflict surfaces as an exception from ExecQuery and is turned into the flag
        // here. It must not leave the lambda, since it would then pass through the callback into
        // the running upgrade and break it.
        try {
            q.ExecQuery();
        } catch (const Exception&) {
            locked = true;
        }
        // The query is closed while its transaction is still active, and then the transaction is
        // rolled back whether the update went through or not. A successful probe thus leaves no
        // change behind and gives the row free again.
        q.Close();
        tr.Rollback();
    };
    // The third argument is a function that gets the comparer before the upgrade starts, which is
    // the place to attach handlers to it. The handler set here captures the counters by reference;
    // they live in the test body, which outlasts the call.
    const std::uint8_t result = CompareDatabaseWith(old.get(), DataSql, [&](TdmComparer& c) {
        c.OnStatement = [&](const QString&) {
            // Counted apart from the refusals, so that the two can be compared at the end. Without
            // this count a handler that was not called at all would give 0 refusals out of 0 tries
            // and look like success.
            ++statements;
            bool locked = false;
            // The flag starts as false and is set again by the probe; a refusal adds 1. For the
            // three statements of this upgrade both counters have to reach 3.
            tryCompanyRow(locked);
            refused += locked ? 1 : 0;
        };
    });
    // The probe must not disturb the upgrade: the refused updates end in the other attachment, and
    // the compare still answers 1.
    EXPECT_EQ(result, 1);
    // The same three statements that the plan holds for Older, reported one by one through
    // OnStatement.
    EXPECT_EQ(statements, 3);
    EXPECT_EQ(refused, statements) << "every try during the upgrade found the row held";
    // Starts as true so that the check below can pass only if the probe has really cleared it.
    bool locked = true;
    // This last try also gives meaning to the refusals. The same update on the same attachment now
    // goes through, so what stopped it before was the held row and not a statement that cannot
    // run.
    tryCompanyRow(locked);
    EXPECT_FALSE(locked) << "free again afterwards";
}

// Creating a missing table is not enough when the table holds data derived from rows that are
// already there. The upgrade must also fill it, and in the same way as the trigger does for a
// company made now, which is why the two companies are compared row by row and not with a fixed
// list.
TEST_F(StructureUpgradeTest, ItemsHeldBeforeTheNumberEndingsCameAreFoundByAnyPartOfTheirNumberAfterTheUpgrade)
{
    // The same items in a company made now and in one whose structure had no table of the
    // numbers' endings yet: after the upgrade both hold the same endings.
    const QStringList items{
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('KBL-01', 'Kabel', 0, 0, 0, 1, 2, 'MTR')"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('lmp-9w', 'Lampu', 0, 0, 0, 3, 4, 'PCS')"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('X', 'Satu huruf', 0, 0, 0, 5, 6, 'PCS')"),
    };
    // In this company the trigger is in place when the items arrive, so it writes the endings
    // itself. That makes it the reference for what the upgrade has to produce.
    auto current = testsupport::OpenCompany(Current.Path());
    ExecEach(*current, items);
    auto old = testsupport::OpenCompany(Old.Path());
    // The trigger goes before the table, since Firebird refuses to drop an object that another one
    // still depends on.
    ExecEach(*old, QStringList{QStringLiteral("DROP TRIGGER ITEM_AIUD_NOSUFFIX"), QStringLiteral("DROP TABLE ITEMNOSUFFIX")});
    // The items are inserted after the drops, so the older company holds them without any endings.
    // Inserted before, they would have passed through the trigger of a current company.
    ExecEach(*old, items);

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // Sorted by both columns, because two items can share an ending and their order would
    // otherwise be left to the server.
    const QString endings = QStringLiteral("select Suffix, ItemNo from ItemNoSuffix order by Suffix, ItemNo");
    const QStringList expected = Rows(*current, endings);
    // Guards the comparison that follows: two empty lists would be equal too, and the upgrade
    // would seem to have filled a table that it left empty.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(Rows(*old, endings), expected);
    // What the item search asks for a part of a number typed in either case.
    const QString found = QStringLiteral("select i.ItemNo from (select n.ItemNo from Item n where n.ItemNo starting with '%1' union "
                                         "select s.ItemNo from ItemNoSuffix s where s.Suffix starting with '%1') sfx "
                                         "join Item i on i.ItemNo = sfx.ItemNo order by i.ItemNo");
    // "L-0" begins no item number, but it begins "L-01", an ending of KBL-01, so the hit comes
    // from the second half of the union. The join back to Item turns the hit into the number, and
    // the union drops doubles where a number matches through both halves or through several
    // endings.
    EXPECT_EQ(Rows(*old, found.arg(QStringLiteral("L-0"))), QStringList{QStringLiteral("KBL-01")});
    // The item is held as lmp-9w and still found by "9W". "starting with" minds upper and lower
    // case, so the endings must be kept in capitals, and a search has to capitalise what was typed
    // before it asks.
    EXPECT_EQ(Rows(*old, found.arg(QStringLiteral("9W"))), QStringList{QStringLiteral("lmp-9w")});
    // A second upgrade run adds nothing twice; an item saved afterwards gets its endings as usual.
    EXPECT_TRUE(BuiltScript(*old).isEmpty());
    // Changing a number is the harder case for the restored trigger: the endings of KBL-01 have to
    // go and those of KBL-02 have to come. The same change is made in both companies.
    ExecEach(*old, QStringList{QStringLiteral("update ITEM set ITEMNO = 'KBL-02' where ITEMNO = 'KBL-01'")});
    ExecEach(*current, QStringList{QStringLiteral("update ITEM set ITEMNO = 'KBL-02' where ITEMNO = 'KBL-01'")});
    // Equal again after the change, so the trigger that the upgrade created works like the
    // original one and no ending of the former number was left in either table alone.
    EXPECT_EQ(Rows(*old, endings), Rows(*current, endings));
}

// ITEM.ONORDER is a running total that a trigger on the order lines keeps. A company without that
// trigger has figures that are empty or wrong, so the upgrade has to count them once from the
// lines, and the trigger has to carry on from there without counting anything twice.
TEST_F(StructureUpgradeTest, OrdersHeldBeforeTheQuantityOnOrderWasKeptCountAfterTheUpgrade)
{
    // A company whose order lines moved no quantity on order yet: its open lines (one bought by
    // the box of 12, one partly received, one closed, one received in full) and an item whose
    // figure had drifted.
    const QStringList master{
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1, ONORDER) values "
                       "('BAUT', 'Baut', 0, 0, 0, 1, 2, 'PCS', null)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1, ONORDER) values "
                       "('MUR', 'Mur', 0, 0, 0, 3, 4, 'PCS', 99)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1, ONORDER) values "
                       "('RING', 'Ring', 0, 0, 0, 5, 6, 'PCS', 7)"),
        QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID) values (1, 'PO-1', '2026-03-02', 1)"),
    };
    // The four lines cover the cases of the sum, quantity less received, times the unit ratio, for
    // lines that are open: 2.5 x 12 = 30 and (10 - 3.25) x 1 = 6.75 for BAUT, a closed line of 5
    // that counts as nothing for MUR, and 4 - 4 = 0 for RING.
    const QStringList lines{
        QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, QTYRECV, UNITRATIO, CLOSED) values (1, 0, 'BAUT', 2.5, 0, 12, 0)"),
        QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, QTYRECV, UNITRATIO, CLOSED) values (1, 1, 'BAUT', 10, 3.25, 1, 0)"),
        QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, QTYRECV, UNITRATIO, CLOSED) values (1, 2, 'MUR', 5, 0, 1, 1)"),
        QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, QTYRECV, UNITRATIO, CLOSED) values (1, 3, 'RING', 4, 4, 1, 0)"),
    };
    auto old = testsupport::OpenCompany(Old.Path());
    // The trigger is dropped before the order lines go in, so they move no figure and ONORDER
    // keeps what the items were inserted with. The items come before the lines in the joined list
    // because the lines name them.
    ExecEach(*old, QStringList{QStringLiteral("DROP TRIGGER PODET_AIUD_ONORDER")} + master + lines);
    // coalesce shows an empty figure as 0. The query is kept in a variable, since the same reading
    // is made before the upgrade, after it and in the other company.
    const QString onOrder = QStringLiteral("select ITEMNO, coalesce(ONORDER, 0) from ITEM order by ITEMNO");
    // The starting point: empty, 99 and 7. The last two fit no order line, so they must be
    // replaced by the count and not added to it.
    ASSERT_EQ(Rows(*old, onOrder), (QStringList{QStringLiteral("BAUT|0"), QStringLiteral("MUR|99"), QStringLiteral("RING|7")}));

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // 2.5 boxes of 12 and 6.75 pieces are still to come; nothing of the closed or received lines.
    const QStringList counted{QStringLiteral("BAUT|36.75"), QStringLiteral("MUR|0"), QStringLiteral("RING|0")};
    // BAUT gets 30 + 6.75 = 36.75. MUR falls from 99 and RING from 7 to 0, which shows that the
    // upgrade also corrects an item whose count comes to nothing and does not stop at items with
    // something still to come.
    EXPECT_EQ(Rows(*old, onOrder), counted);
    // A company made now from the same work holds the same figures.
    auto current = testsupport::OpenCompany(Current.Path());
    // Here the trigger is in place while the lines are inserted, so it must start from empty
    // figures; the drifted 99 and 7 are replaced by null in copies of the statements, because
    // replace changes its string in place and the list is constant. The line statements are the
    // same as in the older company.
    ExecEach(*current, QStringList{master[0], QString(master[1]).replace(QStringLiteral("99)"), QStringLiteral("null)")),
                                   QString(master[2]).replace(QStringLiteral("7)"), QStringLiteral("null)")), master[3]} + lines);
    // The count made at once by the upgrade and the sum kept line by line by the trigger have to
    // agree.
    EXPECT_EQ(Rows(*current, onOrder), counted);
    // A second run changes nothing; from now on the trigger keeps the figure.
    EXPECT_TRUE(BuiltScript(*old).isEmpty());
    // Receiving the rest of the second line takes its 6.75 off the total. Had the upgrade left a
    // figure the trigger does not agree with, the difference would show here.
    ExecEach(*old, QStringList{QStringLiteral("update PODET set QTYRECV = 10 where POID = 1 and SEQ = 1")});
    // 36.75 - 6.75 = 30, which is the 2.5 boxes of 12 that are still to come.
    EXPECT_EQ(Scalar(*old, QStringLiteral("select ONORDER from ITEM where ITEMNO = 'BAUT'")), QStringLiteral("30"));
}

// The column has to change its type from INTEGER to NUMERIC(18,4) while it holds data. The danger
// lies in the scale: taken over as raw stored numbers, 33 would read as 0.0033, so the values are
// compared before and after as well as the type.
TEST_F(StructureUpgradeTest, AdjustmentSharesHeldAsWholePercentsKeepTheirValuesAsFourDecimals)
{
    // A company whose adjustment lines held their allocated share as a whole number of percents.
    auto old = testsupport::OpenCompany(Old.Path());
    // Dropping the column and adding it again with the older type gives the older structure. It
    // empties the column, so the rows are inserted afterwards.
    ExecEach(*old, QStringList{QStringLiteral("ALTER TABLE ITADJDET DROP ALLOCATED"),
                               QStringLiteral("ALTER TABLE ITADJDET ADD ALLOCATED INTEGER")});
    // Built once and run before and after the upgrade, so that both readings ask for the same
    // column.
    const QString type = ColumnTypeQuery("ITADJDET", "ALLOCATED");
    // Confirms that the column is a plain INTEGER at this point; otherwise the upgrade would have
    // nothing to convert and the values would be kept trivially.
    ASSERT_EQ(Rows(*old, type), QStringList{QStringLiteral("8|0|0")});
    // The shares are chosen for their edges: two ordinary ones, a negative one, the largest 32-bit
    // integer and an empty one. 2147483647 with four decimals is stored as 21474836470000, which
    // no longer fits in 32 bits, so a conversion that passed through the smaller type would fail
    // on it.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('BAUT', 'Baut', 0, 0, 0, 1, 2, 'PCS')"),
        QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJCHECK) values (1, 'ADJ-1', '2026-03-02', 0)"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ALLOCATED) values (1, 1, 'BAUT', 33)"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ALLOCATED) values (1, 2, 'BAUT', 67)"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ALLOCATED) values (1, 3, 'BAUT', -5)"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ALLOCATED) values (1, 4, 'BAUT', 2147483647)"),
        QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ALLOCATED) values (1, 5, 'BAUT', null)"),
    });

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // NUMERIC(18,4): stored as a 64-bit integer of ten-thousandths.
    EXPECT_EQ(Rows(*old, type), QStringList{QStringLiteral("16|18|-4")});
    // Whole numbers are read back without decimals and the empty share is still empty, not 0. The
    // statement sorts by SEQ, so each value is compared with the line it was entered on.
    EXPECT_EQ(Rows(*old, QStringLiteral("select SEQ, ALLOCATED from ITADJDET order by SEQ")),
              (QStringList{QStringLiteral("1|33"), QStringLiteral("2|67"), QStringLiteral("3|-5"),
                           QStringLiteral("4|2147483647"), QStringLiteral("5|<null>")}));
    // A share of four decimals is kept as it is given.
    ExecEach(*old, QStringList{QStringLiteral("update ITADJDET set ALLOCATED = 33.3333 where SEQ = 1")});
    // The new type really takes four decimals: 33.3333 is stored as 333333 ten-thousandths and
    // comes back unrounded. The older INTEGER column could have kept just 33.
    EXPECT_EQ(Scalar(*old, QStringLiteral("select ALLOCATED from ITADJDET where SEQ = 1")), QStringLiteral("33.3333"));
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
}

// The same change of type on another table, with an ordinary value and an empty one. It shows that
// the conversion is not tied to the adjustment lines.
TEST_F(StructureUpgradeTest, RevaluationSalvageValuesHeldAsWholeNumbersKeepThemAndTakeFourDecimals)
{
    // A company whose revaluations kept their salvage value as a whole number.
    auto old = testsupport::OpenCompany(Old.Path());
    // As with the adjustments, the column is taken away and added as INTEGER before any row
    // exists, so the rows below are held in the older form.
    ExecEach(*old, QStringList{QStringLiteral("ALTER TABLE FAREVALUATION DROP RESIDU"),
                               QStringLiteral("ALTER TABLE FAREVALUATION ADD RESIDU INTEGER")});
    const QString type = ColumnTypeQuery("FAREVALUATION", "RESIDU");
    // The test is worth running only if the older type is really in place, which is why it stops
    // here when it is not.
    ASSERT_EQ(Rows(*old, type), QStringList{QStringLiteral("8|0|0")});
    // One salvage value is a whole number that must survive unchanged. The other is empty; it must
    // stay empty through the upgrade and is then used to store a value with decimals.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into FAREVALUATION (FAREVID, ASSETID, REVDATE, AMOUNT, RESIDU) values (1, 1, '2024-01-31', 100, 1235)"),
        QStringLiteral("insert into FAREVALUATION (FAREVID, ASSETID, REVDATE, AMOUNT, RESIDU) values (2, 1, '2024-02-29', 100, null)"),
    });

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_EQ(Rows(*old, type), QStringList{QStringLiteral("16|18|-4")});
    // 1235 is still 1235 and not 0.1235, and the empty value has not turned into 0.
    EXPECT_EQ(Rows(*old, QStringLiteral("select FAREVID, RESIDU from FAREVALUATION order by FAREVID")),
              (QStringList{QStringLiteral("1|1235"), QStringLiteral("2|<null>")}));
    ExecEach(*old, QStringList{QStringLiteral("update FAREVALUATION set RESIDU = 1234.5678 where FAREVID = 2")});
    // Four decimals are kept in the row that was empty before: 1234.5678 is stored as 12345678
    // ten-thousandths.
    EXPECT_EQ(Scalar(*old, QStringLiteral("select RESIDU from FAREVALUATION where FAREVID = 2")), QStringLiteral("1234.5678"));
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
}

// A change of type that the server does not do in place has to go through a second column: the
// values are carried over, the old column gives way and the new one takes its name and its
// position. The test looks at all that can go wrong on the way: type, values, the order of the
// columns and a leftover helper column.
TEST_F(StructureUpgradeTest, ResultTimesHeldAsDatesBecomeTimesOfDayAtTheirPlace)
{
    // A company whose product results kept their time in a date column (at its place among the
    // result's columns). The server changes no date into a time in place.
    auto old = testsupport::OpenCompany(Old.Path());
    // A column that is added goes to the end of the table, so the third statement moves it back to
    // the sixth place. Without it the test could not tell whether the upgrade preserves the
    // position or just leaves the column last.
    ExecEach(*old, QStringList{QStringLiteral("ALTER TABLE PRODRESULT DROP RESULTTIME"),
                               QStringLiteral("ALTER TABLE PRODRESULT ADD RESULTTIME DATE"),
                               QStringLiteral("ALTER TABLE PRODRESULT ALTER RESULTTIME POSITION 6")});
    const QString type = ColumnTypeQuery("PRODRESULT", "RESULTTIME");
    // Lists the table's column names in the order of their positions. Compared before and after,
    // the list shows a moved column as well as an additional one.
    const QString place = QStringLiteral("select RDB$FIELD_NAME from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PRODRESULT' "
                                         "order by RDB$FIELD_POSITION");
    // Type 12 is the DATE that the older company has here.
    ASSERT_EQ(Rows(*old, type), QStringList{QStringLiteral("12|<null>|0")});
    // The order as it stands before the upgrade is the expected result afterwards.
    const QStringList columns = Rows(*old, place);
    // Position 6 in SQL counts from 1, index 5 in the list from 0. value() gives an empty string
    // for an index past the end, so a short list fails the check and does not crash the test.
    ASSERT_EQ(columns.value(5), QStringLiteral("RESULTTIME"));
    // One result has a date in the time column and one has none. The columns around it are filled
    // as well, so that a mix-up of columns during the move would be seen in the rows.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, RESULTTIME, DESCRIPTION) values (1, 'R-1', "
                       "'2026-03-02', '2026-03-02', 'Kursi')"),
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, RESULTTIME, DESCRIPTION) values (2, 'R-2', "
                       "'2026-03-03', null, 'Meja')"),
    });

    // One call is enough for the whole move, though it takes more than one pass inside: the next
    // test stops after the first pass and looks at what is left.
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // TIME: 13.
    EXPECT_EQ(Rows(*old, type), QStringList{QStringLiteral("13|<null>|0")});
    // Equality with the list from before covers both points: RESULTTIME is again the sixth column,
    // and there is no additional name in the table.
    EXPECT_EQ(Rows(*old, place), columns) << "the column keeps its place; no passing column is left";
    // A date carries no time of day, so the filled value becomes midnight, 00:00:00.000, and the
    // empty one stays empty. Number, date and description of both rows are as they were entered.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID, RESULTNO, RESULTDATE, RESULTTIME, DESCRIPTION from PRODRESULT order by ID")),
              (QStringList{QStringLiteral("1|R-1|2026-03-02|00:00:00.000|Kursi"), QStringLiteral("2|R-2|2026-03-03|<null>|Meja")}));
    // Writing a time into the row that was empty proves that the column now takes what its new
    // type allows.
    ExecEach(*old, QStringList{QStringLiteral("update PRODRESULT set RESULTTIME = '14:30' where ID = 2")});
    EXPECT_EQ(Scalar(*old, QStringLiteral("select RESULTTIME from PRODRESULT where ID = 2")), QStringLiteral("14:30:00.000"));
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
}

// The first step of the move stands alone when the upgrade stops after it: the next compare
// carries the values over and ends level.
TEST_F(StructureUpgradeTest, AResultTimeMoveStoppedHalfWayIsFinishedByTheNextCompare)
{
    // This company differs from the one above in that RESULTTIME stays at the end of the table, as
    // the position is not part of this test. One filled row is enough to see whether the values
    // are carried over after the interruption.
    auto old = testsupport::OpenCompany(Old.Path());
    ExecEach(*old, QStringList{QStringLiteral("ALTER TABLE PRODRESULT DROP RESULTTIME"),
                               QStringLiteral("ALTER TABLE PRODRESULT ADD RESULTTIME DATE"),
                               QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTTIME) values (1, 'R-1', '2026-03-02')")});
    // The first plan contains nothing but the helper column. In Firebird a new column can be used
    // by other statements once the change of structure is committed, so the values cannot be
    // carried over in the same pass.
    const QStringList first = BuiltScript(*old);
    // The helper's name is the column's name with _RETYPED added. A later compare can tell by it
    // that a move is under way, so the name is part of what links the two passes.
    ASSERT_EQ(first, QStringList{QStringLiteral("ALTER TABLE PRODRESULT ADD RESULTTIME_RETYPED TIME")});
    // The comparer is driven by hand here. CompareDatabaseWith would go on until the database is
    // level, while this test needs to stop after one pass.
    TdmComparer comparer(nullptr, old.get());
    comparer.SetScriptFile(DataSql);
    // The three calls build on each other: the script has to be loaded before the plan is built,
    // and the plan is what gets run. A failure in one of them ends the test, since the state it
    // wants to look at would not come about.
    ASSERT_TRUE(comparer.LoadScripts());
    ASSERT_TRUE(comparer.RunUpgradeScript(comparer.BuildUpgradeScript()));
    // After a pass that only prepared a move, the comparer reports that it is not done. A caller
    // must ask this and go round again; running one plan is not proof that the database is level.
    EXPECT_TRUE(comparer.AnotherPassNeeded());
    // A new comparer, as after a restart: it has to recognise the half-finished state from the
    // database alone, since nothing is handed over from the comparer that ran the first pass.
    const QStringList second = BuiltScript(*old);
    // Four statements finish the move. The size is asserted first because the next line reads the
    // first element.
    ASSERT_EQ(second.size(), 4) << second.join(u'|').toStdString();
    // Copying the values has to be the first of the four, before the old column goes. The iif
    // keeps an empty time empty and gives any other row midnight.
    EXPECT_EQ(second.at(0), QStringLiteral("UPDATE PRODRESULT SET RESULTTIME_RETYPED = iif(RESULTTIME is null, null, time '00:00:00')"));
    // CompareDatabaseWith takes up the half-done move like any other difference and brings it to
    // its end.
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID, RESULTTIME from PRODRESULT")), QStringList{QStringLiteral("1|00:00:00.000")});
    // The helper column must be gone under its own name once RESULTTIME is a TIME column.
    EXPECT_EQ(Rows(*old, QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'PRODRESULT' and "
                                        "RDB$FIELD_NAME = 'RESULTTIME_RETYPED'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(BuiltScript(*old).isEmpty());
}

// New columns on old documents are useless when they stay empty, so the upgrade derives them from
// what the documents already hold: the period from the invoice date, the source flags from the
// lines, the group links from the order of the lines. The two invoices are laid out so that each
// rule has a case where it applies and one where it does not.
TEST_F(StructureUpgradeTest, InvoicesHeldBeforeTheirPeriodSourceAndPostedColumnsCameGetThem)
{
    // A company whose invoices had no posted mark, term discount or quotation flag yet and kept
    // their period, source flags, members' group and control quantities empty.
    auto old = testsupport::OpenCompany(Old.Path());
    // The columns are dropped before the inserts, and the columns that remain but are not named in
    // the inserts, such as GLYEAR and GLPERIOD, start empty as in the older company. PAKET has
    // item type 3 and is the group in front of its member; the "--" at the start of a description
    // marks a member, with or without a blank before it.
    ExecEach(*old, QStringList{
        QStringLiteral("ALTER TABLE ARINV DROP POSTED"),
        QStringLiteral("ALTER TABLE ARINV DROP TERMDISCOUNT"),
        QStringLiteral("ALTER TABLE ARINV DROP GETFROMQUOTE"),
        QStringLiteral("ALTER TABLE ARINV DROP PARENTARINVID"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('BAUT', 'Baut', 0, 0, 0, 1, 2, 'PCS')"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1) values "
                       "('PAKET', 'Paket', 3, 0, 0, 3, 4, 'SET')"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE) values (1, 'SI-1', 0, "
                       "'2026-03-05')"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE) values (2, 'DO-1', 1, "
                       "'2025-12-31')"),
        QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMOVDESC) values (1, 1, 'PAKET', 1, 'Paket')"),
        QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMOVDESC) values (1, 2, 'BAUT', 4, ' --Baut')"),
        QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMOVDESC, DOID, DOSEQ, SOID, QTYCONTROL) "
                       "values (1, 3, 'BAUT', 2, 'Baut', 2, 1, 5, 7)"),
        QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMOVDESC) values (1, 4, 'BAUT', 1, '--Baut')"),
        QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMOVDESC) values (2, 1, 'BAUT', 2, '--Baut')"),
    });

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    // The statement names both the restored columns and the ones that were just empty, so one
    // reading per invoice covers all the derived header values.
    const QString header = QStringLiteral("select ARINVOICEID, GLYEAR, GLPERIOD, GETFROMSO, GETFROMDO, GETFROMQUOTE, POSTED, "
                                          "TERMDISCOUNT, PARENTARINVID from ARINV order by 1");
    // Invoice 1 is dated 2026-03-05, hence 2026 and 3, and both source flags are 1 because its
    // third line names a sales order (SOID 5) and a delivery order (DOID 2). Invoice 2 is dated
    // 2025-12-31, hence 2025 and 12, and its only line names neither. Both count as posted, with a
    // term discount of 0 and no quotation.
    EXPECT_EQ(Rows(*old, header), (QStringList{QStringLiteral("1|2026|3|1|1|0|1|0|<null>"),
                                               QStringLiteral("2|2025|12|0|0|0|1|0|<null>")}));
    // Only the member right after its group line is the group's; a "--" line after a plain line
    // or at the start of a document belongs to none.
    const QString lines = QStringLiteral("select ARINVOICEID, SEQ, GROUPSEQ, QTYCONTROL from ARINVDET order by 1, 2");
    EXPECT_EQ(Rows(*old, lines), (QStringList{QStringLiteral("1|1|<null>|0"), QStringLiteral("1|2|1|0"),
                                              QStringLiteral("1|3|<null>|7"), QStringLiteral("1|4|<null>|0"),
                                              QStringLiteral("2|1|<null>|0")}));
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
}

// Missing procedures have to be created and one with an older result list has to be replaced, in
// an order the server accepts, since some of them read others. Asking them for figures afterwards
// shows that they run on the rows the company held and not just that they exist.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheLedgerReportsGainsTheirProcedures)
{
    // A company made before the ledger reports: none of their procedures, and the account
    // balance without its BALANCE column.
    auto old = testsupport::OpenCompany(Old.Path());
    // Firebird refuses to drop a procedure that another one still uses, so the order of the drops
    // is part of the setup. GET_SALDOACCOUNT is replaced and not dropped: its older form returns
    // three columns without BALANCE and always answers 0. The two ledger rows lie in January and
    // in February, on either side of the first day asked for below.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE GLHISTDISTINCT"),
        QStringLiteral("DROP PROCEDURE GET_REALIZEDETAIL"),
        QStringLiteral("DROP PROCEDURE VIEW_TRIALBALANCE"),
        QStringLiteral("DROP PROCEDURE VIEW_TRIALBALANCE_CLASSIC"),
        QStringLiteral("DROP PROCEDURE LOOKUP_GLDETIL"),
        QStringLiteral("DROP PROCEDURE GET_LASTRATE"),
        QStringLiteral("DROP PROCEDURE GET_LINERATE"),
        QStringLiteral("DROP PROCEDURE GET_CHANGESALDO"),
        QStringLiteral("DROP PROCEDURE BLANKSTRINGFIELD"),
        QStringLiteral("CREATE OR ALTER PROCEDURE GET_SALDOACCOUNT (AGLACCOUNT VARCHAR(30), ADATETO DATE, ADATEFROM DATE) "
                       "RETURNS (GLACCOUNT VARCHAR(30), BASEAMOUNT NUMERIC(18,4), PRIMEAMOUNT NUMERIC(18,4)) AS BEGIN "
                       "GLACCOUNT = AGLACCOUNT; BASEAMOUNT = 0; PRIMEAMOUNT = 0; SUSPEND; END"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1100', 'Kas', 7, 1, 2)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (1, 0, '1100', '2026-01-05', 1000, 1000, 'GL', 'JV')"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (2, 0, '1100', '2026-02-10', -250.5, -250.5, 'GL', 'JV')"),
    });
    // Read before the upgrade, since the same call gives an empty list once the procedures are
    // there.
    const QStringList script = BuiltScript(*old);
    // The pattern accepts both ways of writing the statement, CREATE and CREATE OR ALTER, as a
    // procedure may be new or replaced. An underscore counts as part of a word, so
    // VIEW_TRIALBALANCE followed by \b does not match VIEW_TRIALBALANCE_CLASSIC, and each name is
    // counted on its own.
    for (const char* name : {"VIEW_TRIALBALANCE", "VIEW_TRIALBALANCE_CLASSIC", "LOOKUP_GLDETIL", "GET_LINERATE", "GET_CHANGESALDO",
                             "BLANKSTRINGFIELD", "GET_SALDOACCOUNT"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The procedures answer as a new company's do.
    EXPECT_EQ(Rows(*old, QStringLiteral("select BASEDEBET, BASEKREDIT, ACCDEBET, ACCKREDIT, JMLDEBET, JMLKREDIT from "
                                        "VIEW_TRIALBALANCE('1100', '2026-02-01', '2026-02-28')")),
              QStringList{QStringLiteral("1000|0|0|250.5|749.5|0")});
    // January's 1000 is the opening balance. February brings a credit of 250.5 and no debit, so
    // the net change is -250.5 and the closing balance 749.5. Credits are held as negative amounts
    // in GLHIST and come back here as positive figures in their own column.
    EXPECT_EQ(Rows(*old, QStringLiteral("select BEGBAL, CHANGEDEBIT, CHANGEKREDIT, NETCHANGE, ENDBAL from "
                                        "GET_CHANGESALDO('1100', '2026-02-01', '2026-02-28', 1)")),
              QStringList{QStringLiteral("1000|0|250.5|-250.5|749.5")});
    // The column that the older form lacked. The end date comes before the start date in the
    // arguments, as in the declaration above, and at the end of February the balance is 1000 -
    // 250.5 = 749.5.
    EXPECT_EQ(Rows(*old, QStringLiteral("select BALANCE from GET_SALDOACCOUNT('1100', '2026-02-28', '2026-02-01')")),
              QStringList{QStringLiteral("749.5")});
}

// A company whose tax number ranges were entered before their key procedure came: it gains the
// procedure, its generator and the ranges' announcement, and a new range's key passes over the
// keys the ranges already hold.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheTaxNumberKeysGainsThemAndPassesOverHeldKeys)
{
    // A generator that is created by the upgrade starts at 0, while the table it numbers already
    // has rows. The two ranges inserted here hold the keys 1 and 2, which a first draw would hand
    // out again.
    auto old = testsupport::OpenCompany(Old.Path());
    // The trigger and the procedure go before the generator, so that nothing still uses it when it
    // is dropped.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP TRIGGER TAXNUMBER_EVENT"),
        QStringLiteral("DROP PROCEDURE GETTAXNUMBERID"),
        QStringLiteral("DROP GENERATOR TAXNUMBER_GEN"),
        QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, ACTIVENUMBER) values (1, 1, '001', '100', 1)"),
        QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, ACTIVENUMBER) values (2, 2, '101', '200', 0)"),
    });
    const QStringList script = BuiltScript(*old);
    // The missing key procedure has to be planned exactly once, whichever of the two forms of
    // CREATE the script uses.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE GETTAXNUMBERID\\b"))).size(), 1)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The first two numbers would collide with the held keys 1 and 2, so the first key given out
    // after the upgrade is 3.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TAXNUMBERID from GETTAXNUMBERID")), QStringList{QStringLiteral("3")});
}

// The change here is in the argument list: the procedure gets a fourth argument that selects whose
// ledger rows are read. The older form has to be replaced under the same name, and the new one is
// then called with each of the three kinds of value the argument can take.
TEST_F(StructureUpgradeTest, TheLedgerDetailOfAnOlderCompanyGainsTheConsolidationCompanyArgument)
{
    // A company whose ledger detail procedure still takes the account and the dates only.
    auto old = testsupport::OpenCompany(Old.Path());
    // The older body takes three arguments and sums the beginning balance without regard to a
    // company. Calling the procedure with four arguments, as at the end of the test, would be an
    // error as long as this form is in place. Person 31 is the consolidation company that some of
    // the ledger rows refer to.
    ExecEach(*old, QStringList{
        QStringLiteral("CREATE OR ALTER PROCEDURE LOOKUP_GLDETIL (AGLACCOUNT VARCHAR(30), ADATE1 DATE, ADATE2 DATE) RETURNS "
                       "(GLACCOUNT VARCHAR(30), BEGBAL NUMERIC(18,4), BDEBIT NUMERIC(18,4), BCREDIT NUMERIC(18,4)) AS BEGIN "
                       "GLACCOUNT = AGLACCOUNT; SELECT COALESCE(SUM(BASEAMOUNT), 0) FROM GLHIST WHERE GLACCOUNT = :AGLACCOUNT AND "
                       "TRANSDATE < :ADATE1 INTO :BEGBAL; BDEBIT = 0; BCREDIT = 0; SUSPEND; END"),
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (31, 'K-01', 2, 'PT Anak')"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1100', 'Kas', 7, 1, 2)"),
    });
    // Five ledger rows, written as a table so that the expected balances can be followed. Amounts
    // and companies are kept as SQL text and go into the statement unquoted, which lets "null"
    // stand for a row of the company itself.
    const struct {
        int Id;
        const char* Date;
        const char* Amount;
        const char* Company;
    } rows[] = {{1, "2026-01-05", "1000", "null"}, {2, "2026-01-06", "400.25", "31"}, {3, "2026-02-10", "-250.5", "null"},
                {4, "2026-02-11", "75.5", "31"}, {5, "2026-02-12", "-20", "31"}};
    QStringList inserts;
    // The first arg call fills %1, the lowest place, with the number; the second fills the
    // remaining three in one go. %3 stands twice in the text, so the base amount and the prime
    // amount are the same.
    for (const auto& r : rows)
        inserts << QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE, "
                                  "CONSOLIDATIONID) values (%1, 0, '1100', '%2', %3, %3, 'GL', 'JV', %4)")
                       .arg(r.Id)
                       .arg(QLatin1String(r.Date), QLatin1String(r.Amount), QLatin1String(r.Company));
    // Inserted before the upgrade, so the new procedure is asked about rows the older company
    // already held.
    ExecEach(*old, inserts);
    const QStringList script = BuiltScript(*old);
    // A change of arguments is enough for the procedure to be planned again, and it must be
    // planned once.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE LOOKUP_GLDETIL\\b"))).size(), 1)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The company's own rows (-1), the consolidation company's, and all of them (Null): the
    // beginning balance and the lines of February.
    const struct {
        // Spliced into the call as it stands: the number -1, the key 31 or the word Null.
        const char* Company;
        // One string for each ledger line of February. The beginning balance is the same on each
        // line of an answer, as it is the sum of January and not a running figure.
        QStringList Expected;
    } cases[] = {{"-1", {QStringLiteral("1000|0|250.5|2026-02-10")}},
                 {"31", {QStringLiteral("400.25|75.5|0|2026-02-11"), QStringLiteral("400.25|0|20|2026-02-12")}},
                 {"Null", {QStringLiteral("1400.25|0|250.5|2026-02-10"), QStringLiteral("1400.25|75.5|0|2026-02-11"),
                           QStringLiteral("1400.25|0|20|2026-02-12")}}};
    // Own rows: 1000 from January, then the credit of 250.5. Company 31: 400.25, then 75.5 as a
    // debit and 20 as a credit. With Null both sets are read together, so the opening balance is
    // 1000 + 400.25 = 1400.25 and all three February lines follow in order of date. c.Company in
    // the message names the case that failed.
    for (const auto& c : cases)
        EXPECT_EQ(Rows(*old, QStringLiteral("select BEGBAL, BDEBIT, BCREDIT, TRANSDATE from LOOKUP_GLDETIL('1100', '2026-02-01', "
                                            "'2026-02-28', %1)")
                                 .arg(QLatin1String(c.Company))),
                  c.Expected)
            << c.Company;
}

// The same array of names serves for the drops and for the search in the plan, so a procedure
// added to it is both taken away and looked for.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheJournalAndExchangeReportsGainsTheirProcedures)
{
    auto old = testsupport::OpenCompany(Old.Path());
    // The order of the names is the order in which they are dropped, so a procedure that reads
    // another has to stand before it.
    const char* const names[] = {"GET_CRDR", "GET_DEPARTMENT_INDENT", "GLHISTDISTINCT", "JV_DEBIT_CREDIT", "GET_REALIZEDETAIL",
                                 "GET_UNREALIZEDETAIL"};
    QStringList drops;
    for (const char* name : names)
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The account and its one posting are added to the same list and run after the drops. The
    // posting is a credit, hence negative, on an account of type 13.
    drops << QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('2100', 'Hutang', 13, 1, 2)")
          << QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                            "values (7, 0, '2100', '2026-03-05', -1250.25, -1250.25, 'GL', 'JV')");
    ExecEach(*old, drops);
    // The drops must have run by now, since the plan is built from the database as it stands at
    // this call.
    const QStringList script = BuiltScript(*old);
    for (const char* name : names)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name;
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The procedures answer as a new company's do: a payable's credit balance prints positive.
    EXPECT_EQ(Rows(*old, QStringLiteral("select STATUS, PARDETAIL, COUNTCHILD, BALANCE from GET_CRDR('2100', -1250.25, 13)")),
              QStringList{QStringLiteral("Cr|Detail|0|1250.25")});
    // The one journal of March, asked for through the restored procedure: SOURCETRANS joins source
    // GL and type JV to "GLJV", and the amount of -1250.25 appears as 1250.25 on the credit side
    // with 0 as debit.
    EXPECT_EQ(Rows(*old, QStringLiteral("select SOURCETRANS, CSEQ, CGLACCOUNT, CBDEBIT, CBCREDIT from "
                                        "GLHISTDISTINCT('2026-03-01', '2026-03-31', 0)")),
              QStringList{QStringLiteral("GLJV|0|2100|0|1250.25")});
}

// Mixes the two ways in which a company can be behind: six procedures that are not there at all,
// and two, VIEW_PR and GET_PERSONBALANCE, that are there with fewer result columns. The documents
// of one vendor in dollars give the restored procedures something to add up.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeThePurchaseListReportsGainsTheirProceduresAndColumns)
{
    // A company made before the purchase list reports: none of their procedures, the return
    // amounts without their parts and the person balance without its part in other currencies.
    auto old = testsupport::OpenCompany(Old.Path());
    // VIEW_PR is dropped and created again with a single amount, while GET_PERSONBALANCE is
    // altered to answer 0 without OTHERAMOUNT. The ledger row is consistent in its rate, 1005 x
    // 15000 = 15075000, and is negative because it is owed. The two payment lines have discounts
    // of 12.5 and 0.25.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE GET_PURCHASEAPINV"),
        QStringLiteral("DROP PROCEDURE GET_PURCHASEAPRETURN"),
        QStringLiteral("DROP PROCEDURE GET_OTHERAPINVDATA"),
        QStringLiteral("DROP PROCEDURE GET_OTHERREQDATA"),
        QStringLiteral("DROP PROCEDURE GET_APCHEQAMOUNT"),
        QStringLiteral("DROP PROCEDURE DISCOUNT_APCHEQ"),
        QStringLiteral("DROP PROCEDURE VIEW_PR"),
        QStringLiteral("CREATE PROCEDURE VIEW_PR (AAPRETURNID INTEGER, AVENDORID INTEGER) RETURNS (APRETURNID INTEGER, "
                       "RETURNAMOUNT NUMERIC(18,4)) AS BEGIN FOR SELECT APRETURNID, INVOICEAMOUNT FROM APRETURN INTO :APRETURNID, "
                       ":RETURNAMOUNT DO SUSPEND; END"),
        QStringLiteral("CREATE OR ALTER PROCEDURE GET_PERSONBALANCE (PERSONID INTEGER, ASOFDATE DATE, MONTHSTART DATE) RETURNS "
                       "(ID INTEGER, AMOUNT NUMERIC(18,4), AMOUNTDC NUMERIC(18,4)) AS BEGIN ID = PERSONID; AMOUNT = 0; "
                       "AMOUNTDC = 0; SUSPEND; END"),
        QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (2, 'USD', 15000)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('2102', 'Utang USD', "
                       "13, 2, 1, 2)"),
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (21, 'V-21', 1, 'Overseas', 2)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE, PERSONID) "
                       "values (1, 0, '2102', '2026-01-05', -15075000, -1005, 'AP', 'INV', 21)"),
        QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, INVOICEAMOUNT, TAX1AMOUNT, INCLUSIVETAX, RATETYPE, "
                       "VENDORID) values (5, 'RET-5', '2026-01-06', 1000, 100, 0, 0, 21)"),
        QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, PAYMENTDATE, CHEQUEAMOUNT, VENDORID) values (7, 'PAY-7', "
                       "'2026-01-07', 400, 21)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (7, 1, 1, 400, 12.5)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT, DISCOUNT) values (7, 2, 2, 100, 0.25)"),
    });
    // The plan has to hold both kinds of statement, for the missing and for the shortened
    // procedures; the loop below does not distinguish them.
    const QStringList script = BuiltScript(*old);
    for (const char* name : {"GET_PURCHASEAPINV", "GET_PURCHASEAPRETURN", "GET_OTHERAPINVDATA", "GET_OTHERREQDATA", "GET_APCHEQAMOUNT",
                             "DISCOUNT_APCHEQ", "VIEW_PR", "GET_PERSONBALANCE"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The procedures answer as a new company's do: the balance in dollars and in rupiah, the
    // return with its tax (no fiscal rate: 1), the payment's amount and discounts.
    EXPECT_EQ(Rows(*old, QStringLiteral("select AMOUNT, AMOUNTDC, OTHERAMOUNT from GET_PERSONBALANCE(21, '2026-01-31', '2026-01-01')")),
              QStringList{QStringLiteral("1005|15075000|0")});
    // The older VIEW_PR gave back the invoice amount alone. The restored one gives the 1000 and,
    // beside it, the return with its tax: INCLUSIVETAX is 0, so the 100 comes on top and makes
    // 1100.
    EXPECT_EQ(Rows(*old, QStringLiteral("select INVOICEAMOUNT, RETURNAMOUNT from VIEW_PR(5, null)")), QStringList{QStringLiteral("1000|1100")});
    // The amount is that of the payment itself, 400, and not the sum of its lines, which would be
    // 500.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CHEQUEAMOUNT from GET_APCHEQAMOUNT(7)")), QStringList{QStringLiteral("400")});
    // The discounts of the two lines are added: 12.5 + 0.25 = 12.75.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TOTALDISCOUNT from DISCOUNT_APCHEQ(7)")), QStringList{QStringLiteral("12.75")});
}

// The procedures of this group call one another, so the list for the drops is separate from the
// list for the search: the first has to follow the dependencies, the second is free in its order.
// Two documents are then used to check the arithmetic, one for its rounding and one for a discount
// taken from two prices.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeThePurchaseAnalysisReportsGainsTheirProcedures)
{
    // A company made before the purchase analysis reports: none of their procedures, one
    // posted expense invoice in dollars and an order line half received.
    const char* const procedures[] = {"GET_VALUE_PODET",       "PO_HISTORY",           "RI_HISTORY",
                                      "REQ_HISTORY",           "GETDOWNPAYMENTBYAPINV", "GET_ITEMHASPURCHASE",
                                      "GET_PURCHASEPERITEM",   "GET_PURCHASEITEMPERINVOICE", "GET_VENDORHASPURCHASE",
                                      "GET_PURCHASEPERPERSON", "GET_PURCHASEPERSONPERINVOICE", "GET_INVOICEHASEXPENSE", "GET_PURCHASELINES"};
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // Ordered so that a procedure is gone before the ones it reads. Dropped in another order, the
    // server would refuse as soon as it met one that is still in use.
    for (const char* name : {"GET_PURCHASEITEMPERINVOICE", "GET_PURCHASEPERSONPERINVOICE", "GET_PURCHASEPERITEM", "GET_PURCHASEPERPERSON",
                             "GET_ITEMHASPURCHASE", "GET_VENDORHASPURCHASE", "GET_PURCHASELINES", "GET_VALUE_PODET", "PO_HISTORY",
                             "RI_HISTORY", "REQ_HISTORY", "GETDOWNPAYMENTBYAPINV", "GET_INVOICEHASEXPENSE"})
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The drops run on their own, ahead of the rows.
    ExecEach(*old, drops);
    // The figures are chosen for their results. The expense of 2.3333 at a rate of 15000.5 is
    // 35000.66665, exactly halfway between two amounts of four decimals, and so shows how a tie is
    // rounded: to the even digit, 35000.6666. The order line has a price of 1250.5 beside a gross
    // price of 1300.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (31, 'V-31', 1, 'Abroad', 1)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, RATE, RATETYPE, VENDORID) values "
                       "(41, 'S-41', 'EXP-41', 1, '2026-01-10', 15000.5, 0, 31)"),
        QStringLiteral("insert into APINVDET (APINVOICEID, SEQ, GLACCOUNT, GLAMOUNT) values (41, 1, '2102', 2.3333)"),
        QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID) values (51, 'PO-51', '2026-01-05', 31)"),
        QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, QTYRECV, UNITPRICE, BRUTOUNITPRICE) values "
                       "(51, 0, null, 4, 2, 1250.5, 1300)"),
    });
    const QStringList script = BuiltScript(*old);
    // Goes by the list in its free order; the position of a statement in the plan is not part of
    // the check, only that it occurs once.
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // They answer as a new company's do: the line's rupiah with the tie to even, the order line
    // on process with its amount and discount.
    EXPECT_EQ(Rows(*old, QStringLiteral("select APINVOICEID, SEQ, BASEAMOUNT from GET_INVOICEHASEXPENSE('2026-01-01', '2026-01-31')")),
              QStringList{QStringLiteral("41|1|35000.6666")});
    // The line of 4 pieces is worth 4 x 1250.5 = 5002, and the discount is the distance to the
    // gross price, 4 x (1300 - 1250.5) = 198. With 2 of the 4 received the line is on process,
    // which is status 2.
    EXPECT_EQ(Rows(*old, QStringLiteral("select STATUSITEM, EXTAMOUNT, ITEMDISC from GET_VALUE_PODET(0, 51)")),
              QStringList{QStringLiteral("2|5002|198")});
}

// An aging report has to say what was owed on a past day, although the invoice row holds what is
// owed now. The procedures get there by adding back the payments made after that day, and the
// index the company lacks is the one that finds the payments of an invoice.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeThePayablesReportsGainsTheirProceduresAndIndex)
{
    // A company made before the payables reports: none of their procedures, no index of the
    // payments by invoice; a rupiah invoice partly paid after the aging date.
    auto old = testsupport::OpenCompany(Old.Path());
    // The invoice of 1000 has 600 left. The payment of 1 March accounts for the other 400, of
    // which 390 was paid and 10 taken as discount. The terms allow 30 days, so the due date is 9
    // February 2026.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE AP_AGINGPAYMENT"),
        // The aging by currency came later and stands on the aging.
        QStringLiteral("DROP PROCEDURE AP_AGINGPAY_BYCURR"),
        QStringLiteral("DROP PROCEDURE AP_AGINGPAYDET"),
        QStringLiteral("DROP PROCEDURE OWING_PI"),
        QStringLiteral("DROP PROCEDURE GET_APCHEQDET"),
        QStringLiteral("DROP PROCEDURE PERSON_PRIMEANDBASE"),
        QStringLiteral("DROP PROCEDURE PERSON_STATEMENTSUM"),
        QStringLiteral("DROP INDEX XAPINVCHQAPINV"),
        QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'n/30', 30)"),
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'V-20', 1, 'CV Pemasok', null)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, TERMSID, VENDORID, INVOICEAMOUNT, OWING, "
                       "OWINGDC) values (1, 'S-1', 'INV-1', 1, '2026-01-10', 1, 20, 1000, 600, 0)"),
        QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, PAYMENTDATE, CHEQUEAMOUNT, VENDORID) values (7, 'PAY-7', '2026-03-01', 390, 20)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, DISCOUNT, PPH23AMOUNT) values (7, 1, 70, 1, "
                       "390, 10, 0)"),
    });
    const QStringList script = BuiltScript(*old);
    // Checks the procedures by name; the index is looked for separately, since its statement
    // begins with other words.
    for (const char* name : {"AP_AGINGPAYMENT", "AP_AGINGPAYDET", "OWING_PI", "GET_APCHEQDET", "PERSON_PRIMEANDBASE", "PERSON_STATEMENTSUM"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    // The pattern is written without UNIQUE, so it also says what kind of index is meant: one
    // invoice may have several payments.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX XAPINVCHQAPINV\\b"))).size(), 1);
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The procedures answer as a new company's do: on 15 February the invoice still owed what
    // the March payment took, 45 days after its invoice date and 15 past its due date.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING, OWINGDC from OWING_PI('2026-02-15', 1)")), QStringList{QStringLiteral("1000|0")});
    // Asked for a day after the payment, nothing has to be added back and the answer is the 600
    // the invoice holds. Together with the 1000 for February this shows that the date makes the
    // difference.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING from OWING_PI('2026-03-15', 1)")), QStringList{QStringLiteral("600")});
    // From 10 January to 24 February are 45 days, from the due date of 9 February 15. With steps
    // of 30 days and the last argument 0, the 1000 stands in the first step, where 15 days belong,
    // and nothing is left as not yet due.
    EXPECT_EQ(Rows(*old, QStringLiteral("select NOTYET, OWING1, OWING2, AGEFRINV, AGEFRDUE from AP_AGINGPAYDET('2026-02-24', 30, 0)")),
              QStringList{QStringLiteral("0|1000|0|45|15")});
    // With 1 as the last argument the same 1000 is in the second step, 31 to 60 days, where the 45
    // days since the invoice date belong. The summary by vendor therefore gives the same amount
    // for the total and for OWING2.
    EXPECT_EQ(Rows(*old, QStringLiteral("select VENDORID, OWINGP, OWING2 from AP_AGINGPAYMENT('2026-02-24', 30, 1)")),
              QStringList{QStringLiteral("20|1000|1000")});
    // The paid total of the line is the payment with its discount, 390 + 10 = 400, which is also
    // the amount that the invoice went down by.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TYPEINV, INVOICENO, TOTALPAID, DISCOUNTTOT from GET_APCHEQDET(7)")),
              QStringList{QStringLiteral("0|INV-1|400|10")});
}

// One procedure comes back and is asked for the opening balance of a year. Two postings, one
// before the year and one in it, show where the line is drawn.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheLedgerBalanceListsGainsTheOpeningBalanceProcedure)
{
    auto old = testsupport::OpenCompany(Old.Path());
    // The amounts differ so much, 1250.25 against 99, that a result with the wrong posting in it
    // would be seen at once.
    ExecEach(*old, {QStringLiteral("DROP PROCEDURE GET_OBGLACTUAL"),
                    QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1110', 'Kas', 7, 1, 2)"),
                    QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                                   "values (7, 0, '1110', '2025-12-05', 1250.25, 1250.25, 'GL', 'JV')"),
                    QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                                   "values (8, 0, '1110', '2026-01-05', 99, 99, 'GL', 'JV')")});
    const QStringList script = BuiltScript(*old);
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE GET_OBGLACTUAL\\b"))).size(), 1);
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The posting of December 2025 makes the opening balance of 2026. The one of 5 January belongs
    // to the year itself and is left out; counted in, the answer would be 1349.25.
    EXPECT_EQ(Rows(*old, QStringLiteral("select GLACCOUNT, GLYEAR, BASEAMOUNTOPBAL, PRIMEAMOUNTOPBAL from GET_OBGLACTUAL('1110', 2026)")),
              QStringList{QStringLiteral("1110|2026|1250.25|1250.25")});
}

// The counterpart on the customers' side, with the ledger rows of the invoice and its receipt
// added, because the subsidiary ledgers are read from GLHIST and have to name the documents behind
// the rows.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheReceivablesAgingAndTheSubsidiaryLedgersGainsTheirProcedures)
{
    // A company made before the receivables aging and the subsidiary ledgers: none of their
    // procedures; a rupiah invoice on n/30 terms partly paid after the aging date, with its
    // ledger rows.
    auto old = testsupport::OpenCompany(Old.Path());
    // The aging procedures are dropped before OWING_SI, and the two that read the ledger before
    // VIEW_ARAPGLHIST, so that nothing in use is dropped. INVOICEID in the ledger rows is 1 for
    // the invoice and 7 for the receipt: it points to a different table depending on the type of
    // the row.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE AR_AGINGPAYMENT"),
        QStringLiteral("DROP PROCEDURE AR_AGINGPAY_BYCURR"),
        QStringLiteral("DROP PROCEDURE AR_AGINGPAYDET"),
        QStringLiteral("DROP PROCEDURE GET_OTHERARINVDATA"),
        QStringLiteral("DROP PROCEDURE OWING_SI"),
        QStringLiteral("DROP PROCEDURE VIEW_AR_SUBS"),
        QStringLiteral("DROP PROCEDURE VIEW_PERSONSUBS"),
        QStringLiteral("DROP PROCEDURE VIEW_ARAPGLHIST"),
        QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'n/30', 30)"),
        QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"),
        QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 1"),
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'C-20', 0, 'PT Pelanggan', 1)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, TERMSID, CUSTOMERID, INVOICEAMOUNT, OWING, OWINGDC, "
                       "SHIPTO1, SHIPTO2) values (1, 'SI-1', '2026-01-10', 1, 20, 1000, 600, 0, 'Jl. Merdeka 1', 'Bandung')"),
        QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, CHEQUEDATE, CHEQUEAMOUNT, BILLTOID) values (7, 'R-7', "
                       "'2026-03-01', '2026-03-01', 390, 20)"),
        QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT) values (7, 1, 1, "
                       "390, 10, 0)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Piutang', 8, 1)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID, "
                       "PERSONID) values (1, 1, '1201', 'AR', 'INV', '2026-01-10', 1000, 1000, 1, 20)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, INVOICEID, "
                       "PERSONID) values (2, 1, '1201', 'AR', 'PMT', '2026-03-01', -400, -400, 7, 20)"),
    });
    const QStringList script = BuiltScript(*old);
    // Each name is closed by \b, so AR_AGINGPAYMENT and AR_AGINGPAYDET, which share their first
    // letters, are counted apart.
    for (const char* name : {"AR_AGINGPAYMENT", "AR_AGINGPAYDET", "GET_OTHERARINVDATA", "OWING_SI", "VIEW_AR_SUBS", "VIEW_PERSONSUBS", "VIEW_ARAPGLHIST"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The procedures answer as a new company's do: on 15 February the invoice still owed what
    // the March receipt took, 45 days after its invoice date and 15 past its due date; before
    // its date it owes nothing, and the procedure still answers.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING, OWINGDC from OWING_SI('2026-02-15', 1)")), QStringList{QStringLiteral("1000|0")});
    // After the receipt of 1 March the stored 600 stands as it is. For February the 390 and the 10
    // of discount are added back, which gives the full 1000.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING from OWING_SI('2026-03-15', 1)")), QStringList{QStringLiteral("600")});
    // One day before the invoice there is a row with two zeros. A caller that joins the procedure
    // keeps its own row this way; an empty answer would make the invoice vanish from an inner
    // join.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING, OWINGDC from OWING_SI('2026-01-09', 1)")), QStringList{QStringLiteral("0|0")});
    // Same dates and terms as on the vendors' side: 45 days from 10 January, 15 from 9 February,
    // and so the first step of 30 days.
    EXPECT_EQ(Rows(*old, QStringLiteral("select NOTYET, OWING1, OWING2, AGEFRINV, AGEFRDUE from AR_AGINGPAYDET('2026-02-24', 30, 0)")),
              QStringList{QStringLiteral("0|1000|0|45|15")});
    // Aged from the invoice date, the amount moves to the second step, and the customer's total is
    // the same 1000.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CUSTOMERID, OWINGP, OWING2 from AR_AGINGPAYMENT('2026-02-24', 30, 1)")),
              QStringList{QStringLiteral("20|1000|1000")});
    // 10 January plus 30 days is 9 February. The two address lines that are filled are joined by a
    // line break, with none after the last.
    EXPECT_EQ(Rows(*old, QStringLiteral("select DUEDATE, STATUS, SHIPTO from GET_OTHERARINVDATA(1)")),
              QStringList{QStringLiteral("2026-02-09|0|Jl. Merdeka 1\nBandung")});
    // Each ledger row gets the number of its own document, SI-1 from the invoice and R-7 from the
    // receipt, though both are found through the same column. The receipt's -400 covers the 390
    // paid and the 10 of discount.
    EXPECT_EQ(Rows(*old, QStringLiteral("select SRCDATA, SOURCENO, PRIMEAMOUNT, TAXAMOUNT from VIEW_ARAPGLHIST(20, '2026-01-01', '2026-03-31')")),
              (QStringList{QStringLiteral("AR INV|SI-1|1000|1000"), QStringLiteral("AR PMT|R-7|-400|-400")}));
    // The same two rows summed into columns by kind: the invoice under SI, the receipt under PMT
    // as a positive 400, nothing from journals, and 2 as the number of movements.
    EXPECT_EQ(Rows(*old, QStringLiteral("select SI, PMT, JVAMT, MOVEMENTS from VIEW_AR_SUBS(20, '2026-01-01', '2026-03-31')")),
              QStringList{QStringLiteral("1000|400|0|2")});
}

// The lists of receivables and the matching ones for payables come back together. The customers'
// side is set up before the upgrade; the vendors' side is entered after it, so the restored
// procedures are seen to work on rows of both ages.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheReceivablesListsGainsTheirProcedures)
{
    // A company made before the receivables lists: none of their procedures (the owing at a
    // date came with the aging); a rupiah invoice
    // partly received after the date of the list, with a discount.
    auto old = testsupport::OpenCompany(Old.Path());
    // The customer is given the company's own currency through a subselect, so that the invoice is
    // one in rupiah whatever key that currency has. The receipt again consists of 390 and a
    // discount of 10.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE SI_PAID"),
        QStringLiteral("DROP PROCEDURE GET_SI_TAXAMOUNT"),
        QStringLiteral("DROP PROCEDURE ARPMTDET"),
        QStringLiteral("DROP PROCEDURE GET_PERSONBALANCE_RPT"),
        QStringLiteral("DROP PROCEDURE GET_OTHER_CONTACTS"),
        QStringLiteral("DROP PROCEDURE AP_INVPAID"),
        QStringLiteral("DROP PROCEDURE VIEW_APINV"),
        QStringLiteral("DROP PROCEDURE GET_CHEQAMOUNT"),
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (10, 'C-10', 0, 'PT Pelanggan', "
                       "(select DEFAULTCURRENCYID from COMPANY))"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, INVOICEAMOUNT, OWING, OWINGDC) values "
                       "(1, 'SI-1', '2026-01-10', 10, 1000, 600, 0)"),
        QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, CHEQUEDATE, CHEQUENO, CHEQUEAMOUNT, BILLTOID) values "
                       "(7, 'RC-7', '2026-03-01', '2026-03-01', 'CHQ-7', 390, 10)"),
        QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PAYMENTAMOUNT, DISCTAKENAMOUNT, PPH23AMOUNT) values "
                       "(7, 1, 70, 1, 390, 10, 0)"),
    });
    const QStringList script = BuiltScript(*old);
    // All eight dropped procedures are looked for, those of the payables included.
    for (const char* name : {"SI_PAID", "GET_SI_TAXAMOUNT", "ARPMTDET", "GET_PERSONBALANCE_RPT", "GET_OTHER_CONTACTS", "AP_INVPAID",
                             "VIEW_APINV", "GET_CHEQAMOUNT"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // They answer as a new company's do: on 15 February the invoice still owed what the March
    // receipt took; the receipt is its one payment.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING, OWINGDC from OWING_SI('2026-02-15', 1)")), QStringList{QStringLiteral("1000|0")});
    // After the day of the receipt the invoice's own figure is used. Together with the 1000 above
    // it brackets 1 March.
    EXPECT_EQ(Rows(*old, QStringLiteral("select OWING from OWING_SI('2026-03-15', 1)")), QStringList{QStringLiteral("600")});
    // The one receipt with its cheque number. The paid 390 and the discount of 10 stay in separate
    // columns here, and SOURCETRANS says that the row comes from ARPMT.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TRANSID, CHEQUENO, PAYMENTAMOUNT, INVOICEPAID, DISCTAKENAMOUNT, SOURCETRANS from SI_PAID(1)")),
              QStringList{QStringLiteral("7|CHQ-7|390|390|10|ARPMT")});
    // The invoice has no lines and no tax, so its amount comes back whole and the tax as 0, not as
    // null.
    EXPECT_EQ(Rows(*old, QStringLiteral("select INVAMOUNT, TAXAMOUNT from GET_SI_TAXAMOUNT(1)")), QStringList{QStringLiteral("1000|0")});
    // In this list the total combines both parts, 390 + 10 = 400, and the parts are given beside
    // it.
    EXPECT_EQ(Rows(*old, QStringLiteral("select INVOICENO, TOTALPAID, PAYMENTAMT, DISCOUNTTOT from ARPMTDET(7)")),
              QStringList{QStringLiteral("SI-1|400|390|10")});
    // A customer without further contacts still has a row. The text after the bar is an empty
    // string; a null would have been printed as <null>.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID, CONTACTS from GET_OTHER_CONTACTS(10)")), QStringList{QStringLiteral("10|")});
    // Just the number of rows is compared: the procedure runs for a person and a period and
    // answers once.
    EXPECT_EQ(Rows(*old, QStringLiteral("select count(*) from GET_PERSONBALANCE_RPT(10, '2026-01-01', '2026-03-31')")), QStringList{QStringLiteral("1")});
    // The payables side: a purchase invoice with one payment.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (20, 'V-20', 1, 'CV Pemasok')"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, VENDORID, INVOICEAMOUNT, OWING, OWINGDC) "
                       "values (1, 'S-1', 'INV-1', 1, '2026-01-10', 20, 1000, 600, 0)"),
        QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, PAYMENTDATE, CHEQUEDATE, CHEQUEAMOUNT, VENDORID) values "
                       "(7, 'PAY-7', '2026-03-01', '2026-03-01', 390, 20)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, DISCOUNT, PPH23AMOUNT) values (7, 1, 70, 1, "
                       "390, 10, 0)"),
    });
    // The payment on the vendors' side: 390 paid, 10 of discount, and a fiscal amount that is 0
    // and not null.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CHEQUEID, PAYMENTAMOUNT, FISCALAMOUNT, DISCOUNT, STATUS from AP_INVPAID(1)")),
              QStringList{QStringLiteral("7|390|0|10|0")});
    // The invoice amount comes back unchanged, with 0 for the fiscal amount, as none was entered.
    EXPECT_EQ(Rows(*old, QStringLiteral("select INVAMOUNT, FISCALAMOUNT from VIEW_APINV(1)")), QStringList{QStringLiteral("1000|0")});
    // The three arguments here are 7, 1 and 1, and the answer is the payment line's own two
    // figures, 390 and 10.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PAYMENTAMOUNT, DISCOUNT from GET_CHEQAMOUNT(7, 1, 1)")), QStringList{QStringLiteral("390|10")});
}

// The largest group of procedures, with seven indexes. Since many of them read others, the drops
// need care: a list in order of dependency first, then whatever it does not name.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheSalesDocumentReportsGainsTheirProceduresAndIndexes)
{
    // A company made before the sales document reports: none of their procedures or indexes; an
    // order line of four sacks at 1,500 less 10% with one shipped, and a sales return of one
    // sack at 1,500; and the product of a large amount divided without overflow.
    const char* const procedures[] = {"GET_SALESARINV", "GET_SALESARREFUND", "VIEW_SR",          "SALESRPT_DOCUMENTSALES",
                                      "GET_VALUE_SODET", "GET_VALUE_QUOTEDET", "SALESRPT_LINEAMOUNT", "SALESRPT_MULROUND",
                                      "SO_HISTORY",     "DO_HISTORY",        "QUOTE_HISTORY",       "GETDOWNPAYMENTBYARINV",
                                      "SALESRPT_MULDIV", "SALESRPT_SALESLINES", "GET_ITEMHASSALES", "GET_SALESPERITEM",
                                      "GET_SALESITEMPERINVOICE", "GET_CUSTOMERHASSALES", "GET_SALESPERSONPERINVOICE", "GET_SALESPERPERSON",
                                      "GET_SALESPERSALESMAN", "GET_CUSTOMERHASCOMISSION", "GET_SALESPERSONPERINVOICECOMM",
                                      "GET_SALESITEMPERSALESMAN", "GET_ITEMHASCOMMISSION", "GET_SALESITEMPERINVOICECOMM",
                                      "GET_COMMISSIONINVOICEPERINVOICE", "GET_COMMISSIONITEMPERINVOICE"};
    // Used twice, for the drops and for the search in the plan.
    const char* const indexes[] = {"XARINVDATE", "XARREFUNDDATE", "XARINVDETSO", "XARINVDETDO", "XARINVDETQUOTE", "XSODETQUOTE", "XGLHISTDOCUMENT"};
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // (Those that call others first.)
    for (const char* name : {"GET_COMMISSIONINVOICEPERINVOICE", "GET_COMMISSIONITEMPERINVOICE", "GET_SALESITEMPERSALESMAN", "GET_ITEMHASCOMMISSION", "GET_SALESITEMPERINVOICECOMM", "GET_SALESPERSALESMAN",
                             "GET_CUSTOMERHASCOMISSION", "GET_SALESPERSONPERINVOICECOMM", "GET_SALESPERPERSON",
                             "GET_SALESPERSONPERINVOICE", "GET_SALESPERITEM", "GET_SALESITEMPERINVOICE",
                             "GET_RMAPROFIT", "GET_INVOICEDRMA", "SALESRPT_NETLINEAMOUNT",
                             "SALESRPT_SALESLINES", "SALESRPT_MULDIV", "GET_ITEMHASSALES", "GET_CUSTOMERHASSALES", "GETDOWNPAYMENTBYARINV"})
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // Adds the names that the ordered list above did not contain. The contains check is needed
    // because dropping a procedure a second time is an error. The ordered list also has three
    // names that are not in procedures, GET_RMAPROFIT, GET_INVOICEDRMA and SALESRPT_NETLINEAMOUNT;
    // they are dropped along with the rest but not looked for in the plan.
    for (const char* name : procedures)
        if (!drops.contains(QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name))))
            drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The indexes depend on none of the procedures as far as dropping goes, so they can follow in
    // any order.
    for (const char* name : indexes)
        drops << QStringLiteral("DROP INDEX %1").arg(QLatin1String(name));
    // Structure first, rows second: with this order the inserted documents are rows of a company
    // that has none of the procedures.
    ExecEach(*old, drops);
    // Four sacks at 1,500 make 6000, and DISCPC is a text, '10', which takes off 600 and leaves
    // 5400. The return has one line of 1500 and no tax, so its amounts are the same before and
    // after tax.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (10, 'C-10', 0, 'PT Pelanggan', "
                       "(select DEFAULTCURRENCYID from COMPANY))"),
        QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (61, 'SO-61', '2026-01-05', 10)"),
        QStringLiteral("insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, QTYSHIPPED, UNITPRICE, DISCPC) values (61, 1, null, 4, 1, 1500, '10')"),
        QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEDATE, CUSTOMERID, INVOICEAMOUNT, RATE) values "
                       "(71, 'SR-71', '2026-01-20', 10, 1500, 1)"),
        QStringLiteral("insert into ARREFDET (ARREFUNDID, SEQ, ITEMNO, QUANTITY, UNITPRICE) values (71, 1, null, 1, 1500)"),
    });
    const QStringList script = BuiltScript(*old);
    // Each procedure is searched for by its full name; SALESRPT_MULDIV and SALESRPT_MULROUND, for
    // instance, differ only in their last letters.
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    // The word CREATE directly before INDEX means that none of the seven is expected to be unique:
    // a date or an order can occur in many documents.
    for (const char* name : indexes)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX %1\\b").arg(QLatin1String(name)))).size(), 1) << name;
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // They answer as a new company's do: the line on process with its amount and discount, no
    // use of it yet, the return's amounts.
    EXPECT_EQ(Rows(*old, QStringLiteral("select STATUSITEM, EXTAMOUNT, ITEMDISC from GET_VALUE_SODET(1, 61)")),
              QStringList{QStringLiteral("2|5400|600")});
    // Nothing has been made from the order line, and the procedure says so with a row of -1 and an
    // empty number. A history of a line is thus one row at least, and the caller tells an unused
    // line by the -1.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PROCEEDTYPE, PROCEEDINVOICENO from SO_HISTORY(61, 1)")), QStringList{QStringLiteral("-1|<null>")});
    // The return of one sack at 1500: invoice amount and return amount agree, as there is no tax,
    // and the discount is 0.
    EXPECT_EQ(Rows(*old, QStringLiteral("select INVOICEAMOUNT, RETURNAMOUNT, DEFQUANTITY, DISC from VIEW_SR(71, null)")),
              QStringList{QStringLiteral("1500|1500|1|0")});
    // No down payment exists, and here that gives no row at all, unlike the order history above.
    EXPECT_EQ(Rows(*old, QStringLiteral("select AMOUNTDP, USEDDP, AVAILABLEDP from GETDOWNPAYMENTBYARINV(71)")), QStringList{});
    // The customer has no invoice in this company. What there is in January is the order and the
    // return, and the customer is listed all the same.
    EXPECT_EQ(Rows(*old, QStringLiteral("select CUSTOMERID from GET_CUSTOMERHASSALES('2026-01-01', '2026-01-31')")), QStringList{QStringLiteral("10")});
    // 922337203685477 x 9000 is 8301034833169293000, and a seventh of that is 1185862119024184714
    // with a remainder of 2. All nineteen digits must be right, which a calculation in double
    // precision, good for about sixteen, could not deliver.
    EXPECT_EQ(Rows(*old, QStringLiteral("select RESULT from SALESRPT_MULDIV(922337203685477, 9000, 7)")),
              QStringList{QStringLiteral("1185862119024184714")});
}

// A company whose commission rule still multiplied its percentage in one product, which overflows
// at thirty-seven billion: the compare gives it the rule of a new company, which pays on it.
TEST_F(StructureUpgradeTest, ACompanyWithTheOlderCommissionRuleGainsTheOneThatPaysOnAnyAmount)
{
    // Just one procedure body is older here; the test needs no document rows, because the rule
    // gets all its figures as arguments.
    auto old = testsupport::OpenCompany(Old.Path());
    // The older rule multiplies PCBASE by RATE before it divides by 100. Two values of
    // NUMERIC(18,4) give a product with eight decimals, so the room left of the point shrinks:
    // 37,000,000,000 x 2.5 = 92,500,000,000 needs 9.25 x 10^18 units, while 64 bits end at about
    // 9.22 x 10^18.
    ExecEach(*old, QStringList{QStringLiteral(
        "CREATE OR ALTER PROCEDURE GET_COMMISSIONOFRULE (\n"
        "  BASIS NUMERIC(18,4),\n"
        "  PCBASE NUMERIC(18,4),\n"
        "  SELRANGE INTEGER,\n"
        "  FROMAMT NUMERIC(18,4),\n"
        "  TOAMT NUMERIC(18,4),\n"
        "  COMTYPE INTEGER,\n"
        "  RATE NUMERIC(18,4))\n"
        "RETURNS (\n"
        "  COMMISSION NUMERIC(18,4))\n"
        "AS\n"
        "DECLARE VARIABLE STEPS INTEGER;\n"
        "BEGIN\n"
        "  COMMISSION = 0;\n"
        "  FROMAMT = COALESCE(FROMAMT, 0);\n"
        "  TOAMT = COALESCE(TOAMT, 0);\n"
        "  RATE = COALESCE(RATE, 0);\n"
        "  PCBASE = COALESCE(PCBASE, 0);\n"
        "  IF (BASIS IS NOT NULL) THEN\n"
        "  BEGIN\n"
        "    STEPS = 0;\n"
        "    IF (COALESCE(SELRANGE, 0) = 0) THEN\n"
        "    BEGIN\n"
        "      IF (BASIS >= FROMAMT AND (TOAMT = 0 OR BASIS <= TOAMT)) THEN\n"
        "        STEPS = 1;\n"
        "    END\n"
        "    ELSE IF (FROMAMT > 0) THEN\n"
        "      STEPS = FLOOR(BASIS / FROMAMT);\n"
        "    IF (STEPS > 0) THEN\n"
        "    BEGIN\n"
        "      IF (COMTYPE = 1) THEN\n"
        "        COMMISSION = CAST(PCBASE * RATE / 100 AS NUMERIC(18,4));\n"
        "      ELSE\n"
        "        COMMISSION = STEPS * RATE;\n"
        "    END\n"
        "  END\n"
        "  SUSPEND;\n"
        "END\n"
        )});
    // Kept in a variable so that the call that fails before the upgrade is the very one that
    // answers after it. Its arguments lead into the multiplication: the basis lies above 0, the
    // upper limit of 0 means no limit, so STEPS is 1, and type 1 is the percentage.
    const QString commission = QStringLiteral("select COMMISSION from GET_COMMISSIONOFRULE(37000000000, 37000000000, 0, 0, 0, 1, 2.5)");
    // Shows that the overflow really happens with the older body. Without this the result after
    // the upgrade could have been reached by either rule.
    EXPECT_ANY_THROW(Rows(*old, commission)) << "the older rule overflows";
    const QStringList script = BuiltScript(*old);
    // The name and the arguments are unchanged and the difference lies in the body alone, which
    // still has to be noticed and planned.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE GET_COMMISSIONOFRULE\\b"))).size(), 1)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // 2.5% of 37,000,000,000 is 925,000,000, now returned without an error.
    EXPECT_EQ(Rows(*old, commission), QStringList{QStringLiteral("925000000")});
}

// Twenty procedures in several layers, checked with figures of two very different sizes: a sale in
// the thousands of billions and a drawing of 7. An exact sum keeps the 7, so a result such as
// 1999999999993 shows that nothing was rounded away on the way.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheLedgerAnalysesGainsTheirProcedures)
{
    // A company made before the retained earnings, the ratios and the cash flows: none of their
    // procedures; a
    // sale of a thousand billion rupiah in 2025 on credit and a drawing on retained earnings in
    // 2026.
    auto old = testsupport::OpenCompany(Old.Path());
    // The drops run from the reports down to the procedures they read. In the rows, the sale of
    // 2025 brings 3,000,000,000,000 in cash against 2,000,000,000,000 of sales and
    // 1,000,000,000,000 of debt, so the journal sums to zero. The journal of 2026 moves 7 from
    // cash to retained earnings. DEFACCNT tells the procedures which account holds those earnings.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP PROCEDURE AVG_COLLECTIONPERCUSTTYPE"),
        QStringLiteral("DROP PROCEDURE AVG_COLLECTIONPERCUSTOMER"),
        QStringLiteral("DROP PROCEDURE AVERAGE_COLLECTIONCUSTTYPE"),
        QStringLiteral("DROP PROCEDURE AVERAGE_COLLECTIONCUSTOMER"),
        QStringLiteral("DROP PROCEDURE AVERAGE_COLLECTION"),
        QStringLiteral("DROP PROCEDURE AR_PAIDINVOICES"),
        QStringLiteral("DROP PROCEDURE VIEW_FINANHIGH"),
        QStringLiteral("DROP PROCEDURE VIEW_FINANRATIO"),
        QStringLiteral("DROP PROCEDURE GET_FINANFIGURES"),
        QStringLiteral("DROP PROCEDURE RS_MAIN"),
        QStringLiteral("DROP PROCEDURE GET_EXACTRATIO"),
        QStringLiteral("DROP PROCEDURE GET_CASHFLOWDIRECT"),
        QStringLiteral("DROP PROCEDURE ACCOUNT_CASHFLOWSUM"),
        QStringLiteral("DROP PROCEDURE GETSALDOACC_PERIOD"),
        QStringLiteral("DROP PROCEDURE ACCOUNT_CASHFLOW"),
        QStringLiteral("DROP PROCEDURE CHANGE_EQUITY"),
        QStringLiteral("DROP PROCEDURE ACCOUNT_ANALYSISMONTH"),
        QStringLiteral("DROP PROCEDURE ACCOUNT_ANALYSIS"),
        QStringLiteral("DROP PROCEDURE AR_AGINGPAY_BYCURR"),
        QStringLiteral("DROP PROCEDURE AP_AGINGPAY_BYCURR"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1110', 'Kas', 7, 1, 2)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('2100', 'Hutang Lain', 14, 3, 4)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('3200', 'Laba Ditahan', 16, 5, 6)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('4100', 'Penjualan', 17, 7, 8)"),
        QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('RETAINED_EARNING', '3200') matching (NAME)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (1, 0, '1110', '2025-05-05', 3000000000000, 3000000000000, 'GL', 'JV')"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (1, 1, '4100', '2025-05-05', -2000000000000, -2000000000000, 'GL', 'JV')"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (1, 2, '2100', '2025-05-05', -1000000000000, -1000000000000, 'GL', 'JV')"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (2, 0, '3200', '2026-02-05', 7, 7, 'GL', 'JV')"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) "
                       "values (2, 1, '1110', '2026-02-05', -7, -7, 'GL', 'JV')"),
    });
    // Also here the plan is read before the upgrade; the loop that follows asks for all twenty
    // names.
    const QStringList script = BuiltScript(*old);
    // Several names are beginnings of others, such as ACCOUNT_ANALYSIS of ACCOUNT_ANALYSISMONTH
    // and AVERAGE_COLLECTION of AVERAGE_COLLECTIONCUSTOMER. The \b after the name keeps the longer
    // ones out of the count, which would otherwise be above 1.
    for (const char* name : {"GET_EXACTRATIO", "RS_MAIN", "GET_FINANFIGURES", "VIEW_FINANRATIO", "VIEW_FINANHIGH", "GET_CASHFLOWDIRECT", "ACCOUNT_CASHFLOW",
                             "GETSALDOACC_PERIOD", "ACCOUNT_CASHFLOWSUM", "CHANGE_EQUITY", "ACCOUNT_ANALYSIS",
                             "ACCOUNT_ANALYSISMONTH", "AR_AGINGPAY_BYCURR", "AP_AGINGPAY_BYCURR",
                             "AR_PAIDINVOICES", "AVERAGE_COLLECTION", "AVERAGE_COLLECTIONCUSTOMER", "AVERAGE_COLLECTIONCUSTTYPE",
                             "AVG_COLLECTIONPERCUSTOMER", "AVG_COLLECTIONPERCUSTTYPE"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // They answer as a new company's do: the year opens on 2025's sale, the drawing lowers it.
    EXPECT_EQ(Rows(*old, QStringLiteral("select LINETYPE, BALANCE from RS_MAIN(2026) where LINETYPE in (0, 15, 17)")),
              (QStringList{QStringLiteral("0|2000000000000"), QStringLiteral("15|-7"), QStringLiteral("17|1999999999993")}));
    // The 3 is the cash of 3,000,000,000,000 over the debt of 1,000,000,000,000, and 33.3333 is
    // the debt over the cash in percent. The 7 drawn in 2026 is too small to show in either at
    // four decimals, so both years agree.
    EXPECT_EQ(Rows(*old, QStringLiteral("select NCURRENT, NLAST from VIEW_FINANRATIO(2026) where RATIOTYPE in (11, 21)")),
              (QStringList{QStringLiteral("3|3"), QStringLiteral("33.3333|33.3333")}));
    // There are no sales in 2026 after the 2,000,000,000,000 of 2025, a fall of 100 percent. The
    // current year is 0 and not null, so the change can be calculated.
    EXPECT_EQ(Rows(*old, QStringLiteral("select NCURRENT, NLAST, PERINC from VIEW_FINANHIGH(2026) where LINETYPE = 0")),
              QStringList{QStringLiteral("0|2000000000000|-100")});
    // The sale brought its amount into cash over 2025.
    EXPECT_EQ(Rows(*old, QStringLiteral("select BALANCE from GET_CASHFLOWDIRECT('4100', 1, 2025, 12, 2025, 0)")),
              QStringList{QStringLiteral("2000000000000")});
    // The first row is the cash at the start of 2026, 3,000,000,000,000, and the second the cash
    // at its end, lower by the 7 that was drawn.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TYPEHEADERCF, BALANCE from ACCOUNT_CASHFLOWSUM(1, 2026, 12, 2026) where ACCOUNTTYPE = 7")),
              (QStringList{QStringLiteral("2|3000000000000"), QStringLiteral("3|2999999999993")}));
    // The steps from opening to closing equity: 2,000,000,000,000 at the start, 7 drawn, given
    // once as 7 and once as the change of -7, and 1,999,999,999,993 at the end. The lines without
    // an amount are there with 0.
    EXPECT_EQ(Rows(*old, QStringLiteral("select LINETYPE, BALANCE from CHANGE_EQUITY('2026-01-01', '2026-12-31')")),
              (QStringList{QStringLiteral("1|2000000000000"), QStringLiteral("2|0"), QStringLiteral("3|0"), QStringLiteral("4|7"),
                           QStringLiteral("5|-7"), QStringLiteral("6|1999999999993")}));
    // One row for the one month asked for, dated on its first day. Assets of 3,000,000,000,000
    // equal debt plus equity, 1,000,000,000,000 + 2,000,000,000,000, and the equity is the profit
    // of the sale.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TXDATE, TOTALASSET, TOTALLIABILITY, EQUITY, PROFITLOSS from ACCOUNT_ANALYSISMONTH(5, 2025, 5, 2025)")),
              QStringList{QStringLiteral("2025-05-01|3000000000000|1000000000000|2000000000000|2000000000000")});
    // No receivables exist, yet the steps are there with 0, so that a chart keeps its shape.
    // Filtering for 0 and 5 picks "Current" and ">120": with steps of 30 days, four of them end at
    // 120.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PERIOD, SEQ, AMOUNT from AR_AGINGPAY_BYCURR('2026-03-31', 30, 0, 1) where SEQ in (0, 5)")),
              (QStringList{QStringLiteral("Current|0|0"), QStringLiteral(">120|5|0")}));
    // A month in which nothing was collected still has its row, but with a null. An average over
    // no invoices is unknown, and 0 would say that the customers paid at once.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TXDATE, AMOUNT from AVERAGE_COLLECTION(1, 2026, 1, 2026)")), QStringList{QStringLiteral("2026-01-01|<null>")});
}

// Two things are new to this company: the procedures, most of which hand out keys, and two
// counters. The rows inserted hold keys that were given without the counters, so the first keys
// drawn afterwards must be higher than those.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheFixedAssetSourcesGainsTheirProceduresAndCounters)
{
    // A company made before them: none of the procedures, nor the counters of the new keys; a
    // work order kept with a line of planned materials and hours, a product result on it, and a
    // revaluation written before the counter was kept.
    auto old = testsupport::OpenCompany(Old.Path());
    // Serves for the drops, in this order, and for the search in the plan.
    const char* procedures[] = {"SAVE_DEPRECIATION", "GETFAREVID", "GETBOMID", "GETWORKORDERID", "GETWORKORDERDETID",
                                "GET_MTRLRELEASEID", "GETPRODUCTRESULTID", "GETPRODEXPENSEID", "GET_CONVERSIONSTDCOSTID",
                                "GET_ITEMSTDCOSTID", "GETMFSHTID", "GETCATEGORYID", "GET_PICID", "GETPRODDEPARTMENTID",
                                "GET_WODETTOTALCOST", "GET_WODETFINISHEDPORTION", "GET_PRODRESULTPORTION", "GETJCDETDATE",
                                "GET_LASTSTANDARDCOSTEEID"};
    QStringList drops;
    for (const char* name : procedures)
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The counters go after the procedures that draw from them. FAREV_GEN and WODET_GEN belong to
    // the tables that get a row with key 1 below.
    drops << QStringLiteral("DROP SEQUENCE FAREV_GEN") << QStringLiteral("DROP SEQUENCE WODET_GEN");
    ExecEach(*old, drops);
    // The planned line asks for 10 pieces with 4 units of material at 2500 and 3 units of expense
    // at 1500. The result reports 4 pieces with a portion of 40. The sheet 3 has one day in
    // MFSHTDET and two in MFSHTGL, one of which is the same day.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into FAREVALUATION (FAREVID, ASSETID, REVDATE, AMOUNT) values (1, 1, '2024-01-31', 100)"),
        QStringLiteral("insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, null, 10, 1)"),
        QStringLiteral("insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, COST) values (1, 1, null, 4, 2500)"),
        QStringLiteral("insert into WODETEXPENSE (WODETID, SEQ, PRODEXPENSEID, QUANTITY, STANDARDCOST) values (1, 1, null, 3, 1500)"),
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WODETID) values (7, 'R-7', '2024-02-01', 1)"),
        QStringLiteral("insert into PRODRESULTDET (ID, SEQ, QUANTITY, UNITRATIO, PORTION, WODETID) values (7, 1, 4, 1, 40, 1)"),
        QStringLiteral("insert into MFSHTDET (MFID, SEQ, MFDATE) values (3, 1, '2024-03-02')"),
        QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLDATE) values (3, 1, '2024-03-05')"),
        QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLDATE) values (3, 2, '2024-03-02')"),
    });
    const QStringList script = BuiltScript(*old);
    // The message carries the beginning of the plan as well as the name, since with nineteen
    // procedures the name alone does not say what was planned in its place.
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The key of a revaluation passes the one written before the counter.
    EXPECT_EQ(Rows(*old, QStringLiteral("select FAREVID from GETFAREVID")), QStringList{QStringLiteral("2")});
    // The planned line has key 1, so the new counter has to step over it and gives 2.
    EXPECT_EQ(Rows(*old, QStringLiteral("select WODETID from GETWORKORDERDETID")), QStringList{QStringLiteral("2")});
    // Materials and expenses of the line together: 4 x 2500 + 3 x 1500 = 10000 + 4500 = 14500.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TOTALCOST from GET_WODETTOTALCOST(1)")), QStringList{QStringLiteral("14500")});
    // 4 of the 10 planned pieces are done, which is the 40 percent that the result line carries as
    // its portion.
    EXPECT_EQ(Rows(*old, QStringLiteral("select FINISHEDPORTION from GET_WODETFINISHEDPORTION(1)")), QStringList{QStringLiteral("40")});
    // Asked by the result and not by the planned line, the answer is the same 40, as this is the
    // only result.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PORTION from GET_PRODRESULTPORTION(7)")), QStringList{QStringLiteral("40")});
    // Three dates are held for sheet 3 and two come back: 2 March is in both tables and counts
    // once. The 1 in "order by 1" is the first column of the answer.
    EXPECT_EQ(Rows(*old, QStringLiteral("select SHEETDATE from GETJCDETDATE(3) order by 1")),
              (QStringList{QStringLiteral("2024-03-02"), QStringLiteral("2024-03-05")}));
    // A depreciation voucher of one pair balances and is its own.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1802', 'Accumulated', 12)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Depreciation', 19)"),
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED) values (1, 'FA-1', 0)"),
    });
    // HASIL is 1 when the voucher was written. The first two arguments are the account to debit
    // and the one to credit, the third the amount; the accounts and the asset were inserted just
    // before, since the voucher refers to them.
    EXPECT_EQ(Rows(*old, QStringLiteral("select HASIL from SAVE_DEPRECIATION('6301', '1802', 125.5, '', '', 0, '2024-01-31', 1, 1, "
                                        "'FA', 'DPR', 'Fixed Asset Depreciation', 'Depreciation', '', '', 0, null, -1, 'JV-9')")),
              QStringList{QStringLiteral("1")});
    // These two are the only rows in the ledger, so the query needs no filter. The debit comes
    // first and the credit has the same amount with the opposite sign, so the pair sums to zero.
    EXPECT_EQ(Rows(*old, QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6301|125.5"), QStringLiteral("1802|-125.5")}));
}

// Brings together a tree walked through its parents, a single row of default accounts and a lookup
// of unit ratios. Each is also asked for something that is not there, because a report that joins
// such a procedure depends on whether it then gets an empty row or none.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheProjectSourcesGainsTheirProcedures)
{
    // A company made before them (and before the index of the parent links and the line
    // numbers of billing terms): a small project
    // tree, default project accounts and an item with three units are already kept.
    auto old = testsupport::OpenCompany(Old.Path());
    // The three procedures to take away and to look for. GETUNITRATIO stands on its own, so the
    // order does not matter for it.
    const char* procedures[] = {"PROJECT_INDENT", "GET_PROJECT_DEF_ACCOUNT", "GETUNITRATIO"};
    QStringList drops;
    for (const char* name : procedures)
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The index and the line number of the billing terms are parts of the older structure too; the
    // plan has to contain a statement for either.
    drops << QStringLiteral("DROP INDEX XPROJECTSUBPROJECT") << QStringLiteral("ALTER TABLE PROJECTPAYMENT DROP LINENO");
    ExecEach(*old, drops);
    // Projects 1 to 3 form a chain, A over A1 over A11. Projects 4 and 5 name each other as
    // parent, a circle that a careless walk would follow without end. The item has three units, of
    // which the third has a ratio of 0, and only two of the default accounts are filled.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID) values (1, 'A', null)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID) values (2, 'A1', 1)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID) values (3, 'A11', 2)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID) values (4, 'L1', 5)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID) values (5, 'L2', 4)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1301', 'Proyek Dalam Proses', 10)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4101', 'Pendapatan Proyek', 17)"),
        QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('PROJECT_PDP', '1301')"),
        QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('PROJECT_SALES', '4101')"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3) "
                       "values ('SEMEN', 'Semen', 'KG', 'ZAK', 'TRK', 50, 0)"),
    });
    const QStringList script = BuiltScript(*old);
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    // An ordinary index, not a unique one, as several projects can share a parent.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX XPROJECTSUBPROJECT\\b"))).size(), 1);
    // The column is matched up to its name; its type is left to the comparison of the whole
    // structure that follows with the empty second plan.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^ALTER TABLE PROJECTPAYMENT ADD LINENO\\b"))).size(), 1)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";

    // The path of numbers from the top and the top's number; a circle of parents ends.
    EXPECT_EQ(Rows(*old, QStringLiteral("select i.PROJECTID, i.PROJECTNO_INDENT, i.PARENTPROJECTNO from PROJECT p "
                                        "left join PROJECT_INDENT(p.PROJECTID) i on i.PROJECTID = p.PROJECTID "
                                        "where p.PROJECTID <= 3 order by i.PARENTPROJECTNO, i.PROJECTNO_INDENT")),
              (QStringList{QStringLiteral("1|A|A"), QStringLiteral("2|A A1|A"), QStringLiteral("3|A A1 A11|A")}));
    // Project 4 leads to 5 and 5 back to 4. The walk has to notice this and end, and the project
    // still gets its own row.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PROJECTID from PROJECT_INDENT(4)")), QStringList{QStringLiteral("4")});
    // An unknown project gives no row. This is why the query above uses a left join, which keeps
    // the project either way.
    EXPECT_TRUE(Rows(*old, QStringLiteral("select PROJECTID from PROJECT_INDENT(99)")).isEmpty());
    // One row of defaults, each with its account's name, empty where none is kept.
    EXPECT_EQ(Rows(*old, QStringLiteral("select coalesce(EXPENSE, '-'), PDP, PDPNAME, coalesce(PDD, '-'), SALES, SALESNAME, "
                                        "coalesce(COGS, '-') from GET_PROJECT_DEF_ACCOUNT(2)")),
              QStringList{QStringLiteral("-|1301|Proyek Dalam Proses|-|4101|Pendapatan Proyek|-")});
    // The ratio of each unit of the item; one that is none of its units counts as the first.
    QStringList ratios;
    // Rows returns a list for each unit and the lists are appended to one. A unit for which no row
    // came back would make the list shorter, and the comparison below would fail.
    for (const char* unit : {"KG", "ZAK", "TRK", "BOX", ""})
        ratios << Rows(*old, QStringLiteral("select UNITRATIO from GETUNITRATIO('SEMEN', '%1')").arg(QLatin1String(unit)));
    // KG is the first unit and counts 1, ZAK is 50 of them, and TRK gives the 0 it was entered
    // with and not a substitute. BOX and the empty text are none of the item's units and count as
    // 1.
    EXPECT_EQ(ratios, (QStringList{QStringLiteral("1"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("1"),
                                   QStringLiteral("1")}));
    // An unknown unit is answered with 1, an unknown item with no row at all, so a caller can tell
    // the two apart.
    EXPECT_TRUE(Rows(*old, QStringLiteral("select UNITRATIO from GETUNITRATIO('TIDAK', 'KG')")).isEmpty());
}

// The procedures build on each other from the job lines up to the overview. The figures are small
// enough to follow by hand: cement is planned in sacks, budgeted in kilograms and bought by the
// kilogram, so a forgotten conversion changes each result.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheProjectPrintoutsGainsTheirProceduresAndIndexes)
{
    // A company made before the project printouts, the budget by job last among them: none of
    // their procedures (the overview, which reads the job progress, dropped before it) or
    // indexes. A project whose budget keeps cement for the whole project and a sub-contract line
    // for one job; a job using 7 sacks of 40 kg at a factor of 1.5; the cement came in at 1,250 a
    // kilogram.
    const char* const procedures[] = {"GETPROJECTOVERVIEW", "ISCHILDPROJECT",   "PARENT_PROJECT",          "VIEW_PROJECTJOB",
                                      "VIEW_PROJECTBUDGET", "GETPROGRESSJOB",   "VIEW_MATINUSED",          "VIEW_PROJECTPRICEANALYSIS",
                                      "VIEWPROJECTJOBDETAIL", "VIEWPROJECTJOBDETAILRAP", "VIEWPROJECTBUDGETITEM", "GETLASTCOSTBYPROJECTJOB",
                                      "VIEW_PROJECTJOBITEM", "VIEW_PROJECTCONTROL_ITEM", "GET_PROJECTCONTROL"};
    // The three indexes find the requests, orders and received items of a project.
    const char* const indexes[] = {"XREQUISITIONDETPROJECT", "XPODETPROJECT", "XAPITMDETPROJECT"};
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // The order in the array is already the order for the drops, with GETPROJECTOVERVIEW in front,
    // since it reads the job progress that GETPROGRESSJOB supplies.
    for (const char* name : procedures)
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    for (const char* name : indexes)
        drops << QStringLiteral("DROP INDEX %1").arg(QLatin1String(name));
    // The rows follow in a second call, after all the drops.
    ExecEach(*old, drops);
    // Job 10 uses 7 sacks of 40 kg at a factor of 1.5, which is 420 kg, and the budget line for
    // the whole project holds the same 420. Job 11 goes to a sub-contractor and its budget line
    // names it in JOBID. Only the cement has a purchase in the item history, at 1250, against 1200
    // in the budget.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, TYPEOFPROJECT) values (1, 'K-1', 1)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, LINETYPE, FACTORQTY) values (10, 1, 1, 'Beton', 1, 1.5)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINENO, DESCRIPTION, LINETYPE, ISTOVENDOR) values (11, 1, 2, 'Atap', 1, 1)"),
        QStringLiteral("insert into PROJECTJOBITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDPRICE) values (10, 1, 'SEMEN', 7, 'ZAK', 40, 60000)"),
        QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, UNITCOST) values "
                       "(1, 1, 'SEMEN', 420, 'KG', 1, 1200, 1200)"),
        QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, UNITCOST, JOBID) values "
                       "(1, 2, 'SUBKON', 2, 'LS', 1, 5000000, 5000000, 11)"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE) values "
                       "(1, 'SEMEN', '2026-05-01', 100, 1250, 1250, 'RI')"),
    });
    const QStringList script = BuiltScript(*old);
    // VIEWPROJECTJOBDETAIL is the beginning of VIEWPROJECTJOBDETAILRAP, and VIEW_PROJECTJOB of
    // VIEW_PROJECTJOBITEM; the \b keeps them apart.
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    for (const char* name : indexes)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX %1\\b").arg(QLatin1String(name)))).size(), 1) << name;
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The job's detail at the budget cost: its kilograms at the budget's cost of one.
    EXPECT_EQ(Rows(*old, QStringLiteral("select DETAILTYPE, ITEMCOSTNO, QUANTITY, BUDGET, TOTALBUDGET from VIEWPROJECTJOBDETAILRAP(1, 10, 0)")),
              QStringList{QStringLiteral("1|SEMEN|10.5|48000|504000")});
    // The budget's items by item, the project's own line before a job's; the last cost from the
    // history, else from the budget line kept for the job; the job's kilograms and their cost,
    // the sub-contracted job's line on its own row only.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID, ITEMNO, JOBID from VIEWPROJECTBUDGETITEM(1)")),
              (QStringList{QStringLiteral("1|SEMEN|<null>"), QStringLiteral("1|SUBKON|11")}));
    // The history is asked first, so the cement costs the 1250 it was bought for and not the 1200
    // of the budget.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ITEMNO, LASTCOST from GETLASTCOSTBYPROJECTJOB('SEMEN', 0, 1, null)")),
              QStringList{QStringLiteral("SEMEN|1250")});
    // SUBKON has no history, so its cost comes from the budget line of job 11, which is the job
    // named in the last argument.
    EXPECT_EQ(Rows(*old, QStringLiteral("select LASTCOST from GETLASTCOSTBYPROJECTJOB('SUBKON', 1, 1, 11)")), QStringList{QStringLiteral("5000000")});
    // Without a job the line is not found, as it belongs to job 11, and the answer is 0 in a row
    // of its own.
    EXPECT_EQ(Rows(*old, QStringLiteral("select LASTCOST from GETLASTCOSTBYPROJECTJOB('SUBKON', 1, 1, null)")), QStringList{QStringLiteral("0")});
    // 7 x 40 x 1.5 = 420 kilograms at the given cost of 1250 make 525000.
    EXPECT_EQ(Rows(*old, QStringLiteral("select JOBID, ITEMNO, QUANTITYVIEW, PRICETOTALVIEW from VIEW_PROJECTJOBITEM(10, 'SEMEN', 1250, 0, null)")),
              QStringList{QStringLiteral("10|SEMEN|420|525000")});
    // Job 10 does not use the sub-contracted item. It is asked here with the line of job 11 and
    // must answer 0, so that the amount is not counted on two jobs.
    EXPECT_EQ(Rows(*old, QStringLiteral("select QUANTITYVIEW, PRICETOTALVIEW from VIEW_PROJECTJOBITEM(10, 'SUBKON', 5000000, 0, 11)")),
              QStringList{QStringLiteral("0|0")});
    // On its own row the sub-contracted job shows its budget line: 2 at 5,000,000, together
    // 10,000,000.
    EXPECT_EQ(Rows(*old, QStringLiteral("select QUANTITYVIEW, PRICETOTALVIEW from VIEW_PROJECTJOBITEM(11, 'SUBKON', 5000000, 1, 11)")),
              QStringList{QStringLiteral("2|10000000")});
    // And the other way round, the cement does not appear on the sub-contracted job.
    EXPECT_EQ(Rows(*old, QStringLiteral("select QUANTITYVIEW from VIEW_PROJECTJOBITEM(11, 'SEMEN', 1250, 1, null)")), QStringList{QStringLiteral("0")});
}

// Covers prices that depend on a date and analyses that contain other analyses. Besides the
// procedures, the company lacks triggers, two counters and a column, so the plan has to put
// several kinds of object back in a workable order.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheLabourCostSourcesGainsTheirProceduresCountersAndEvents)
{
    // A company made before them: none of the procedures, counters or event triggers; a labour
    // cost, two of its adjustments and an analysis holding another were written already.
    auto old = testsupport::OpenCompany(Old.Path());
    // The ten procedures to restore, in the order in which they can be dropped.
    const char* procedures[] = {"GETPPASTDCOST",     "PPA_ROUNDTOTAL",   "LOWERPPA",
                                "UPPERPPA",          "GET_PROJECTCOSTPRICE", "GET_PROJECT_DEF_ACCOUNT",
                                "GETPROJECTCOSTID",  "GETPROJECTSTDCOSTID", "GETPPACATEGORYID",
                                "GETPROJECTPRICEANALYSISID"};
    // What depends on the procedures and counters is dropped first. VIEW_PROJECTPRICEANALYSIS is
    // in the way for the reason given beside it and comes back with the rest, though it is not
    // among the names searched for.
    QStringList drops{QStringLiteral("DROP TRIGGER PROJECTCOST_EVENT"), QStringLiteral("DROP TRIGGER PROJECTSTANDARDCOST_EVENT"),
                      QStringLiteral("DROP TRIGGER PPACATEGORY_EVENT"), QStringLiteral("DROP TRIGGER PROJECTPRICEANALYSIS_EVENT"),
                      // the analysis printout's lines are priced by two of them
                      QStringLiteral("DROP PROCEDURE VIEW_PROJECTPRICEANALYSIS")};
    for (const char* name : procedures)
        drops << QStringLiteral("DROP PROCEDURE %1").arg(QLatin1String(name));
    // The counters follow the procedures that draw from them. UNIT is dropped here so that the
    // labour cost inserted below has none.
    drops << QStringLiteral("DROP SEQUENCE PROJECTCOST_GEN") << QStringLiteral("DROP SEQUENCE PROJECTPRICEANALYSIS_GEN")
          << QStringLiteral("ALTER TABLE PROJECTCOST DROP UNIT");
    ExecEach(*old, drops);
    // The labour cost has two adjustments, in force from 1 January and from 1 June 2026. Analysis
    // 1 uses 0.75 of it and analysis 2 uses 3.5 of analysis 1, so the price of the second can be
    // reached only through the first.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (1, 'L-1', 'Mason', 0)"),
        QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'S-1', '2026-01-01', '2026-01-01')"),
        QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 1, 100000.5, 120000.25)"),
        QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'S-2', '2026-01-01', '2026-06-01')"),
        QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (2, 1, 110000, 130000)"),
        QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO) values (1, 'P-1')"),
        QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO) values (2, 'P-2')"),
        QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (1, 1, 1, 0.75)"),
        QStringLiteral("insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (2, 1, 1, 3.5)"),
    });
    const QStringList script = BuiltScript(*old);
    for (const char* name : procedures)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    // The column is compared as a whole statement, because its length of 3 matters: it holds the
    // code of a unit.
    EXPECT_TRUE(script.contains(QStringLiteral("ALTER TABLE PROJECTCOST ADD UNIT VARCHAR(3)"))) << script.join(u'|').toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // New keys pass the rows written before the counters.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PROJECTCOSTID from GETPROJECTCOSTID")), QStringList{QStringLiteral("2")});
    // Two analyses are held, with the keys 1 and 2, so the next is 3. The labour costs have one
    // row, and their next key is 2.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID from GETPROJECTPRICEANALYSISID")), QStringList{QStringLiteral("3")});
    // The adjustment in force at a date; none before the first.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ADJID, STANDARDCOST, PRICE1 from GET_PROJECTCOSTPRICE(1, '2026-05-31')")),
              QStringList{QStringLiteral("1|100000.5|120000.25")});
    // The effective date itself belongs to the new adjustment: on 31 May the first still holds, on
    // 1 June the second does.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ADJID, STANDARDCOST, PRICE1 from GET_PROJECTCOSTPRICE(1, '2026-06-01')")),
              QStringList{QStringLiteral("2|110000|130000")});
    // Before the first adjustment there is a row with -1 in place of a key and a cost of 0, so a
    // sum over several costs is not lost to a null.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ADJID, STANDARDCOST from GET_PROJECTCOSTPRICE(1, '2025-12-31')")),
              QStringList{QStringLiteral("-1|0")});
    // 0.75 x 100000.5 = 75000.375, 3.5 of it 262501.3125; the price 3.5 x 90000.1875 = 315000.65625
    // goes to the even last digit.
    EXPECT_EQ(Rows(*old, QStringLiteral("select STANDARDCOST, PRICE1 from GETPPASTDCOST(2, '2026-03-01')")),
              QStringList{QStringLiteral("262501.3125|315000.6562")});
    // Looks down from an analysis to the ones it contains: 2 contains 1.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PPAID from LOWERPPA(2)")), QStringList{QStringLiteral("1")});
    // Looks up from an analysis to those that contain it: 1 is contained in 2. The two procedures
    // read the same PPAMULTI row from either end.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ID from UPPERPPA(1)")), QStringList{QStringLiteral("2")});
}

// A foreign key cannot be added while rows break it; the server would refuse and the whole upgrade
// would be undone. The upgrade therefore has to remove the lines that point to nothing before it
// adds the keys, and it must leave the others alone.
TEST_F(StructureUpgradeTest, APriceAnalysisLineOfNothingGoesBeforeTheLinesGainTheirKeys)
{
    // A company from before the keys of the analysis lines: lines naming an item, a labour cost
    // and an analysis that are gone stand beside lines that name existing ones.
    auto old = testsupport::OpenCompany(Old.Path());
    // Without the keys the server accepts lines that name missing rows, as the older company did.
    // This has to happen before the inserts.
    ExecEach(*old, QStringList{QStringLiteral("ALTER TABLE PPAMATERIAL DROP CONSTRAINT FKITEMNOPPAMATERIAL"),
                               QStringLiteral("ALTER TABLE PPACOST DROP CONSTRAINT FKCOSTIDPPACOST"),
                               QStringLiteral("ALTER TABLE PPAMULTI DROP CONSTRAINT FKPPAID_PPA")});
    // Each of the three tables gets two lines: SEQ 1 names something that exists, SEQ 2 something
    // that does not, the item HILANG, the cost 9 and the analysis 7. The good line next to the bad
    // one shows that the clearing goes by line and not by analysis.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, ITEMDESCRIPTION, UNIT1) values ('SEMEN', 0, 'Semen', 'ZAK')"),
        QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (1, 'L-1', 'Mason', 0)"),
        QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO) values (1, 'P-1')"),
        QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO) values (2, 'P-2')"),
        QStringLiteral("insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (2, 1, 'SEMEN', 1, 1)"),
        QStringLiteral("insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (2, 2, 'HILANG', 1, 1)"),
        QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (2, 1, 1, 0.75)"),
        QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (2, 2, 9, 0.75)"),
        QStringLiteral("insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (2, 1, 1, 3.5)"),
        QStringLiteral("insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (2, 2, 7, 3.5)"),
    });
    // The result 1 already says that the keys could be added, and so that the three stray lines
    // were out of the way in time.
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // What remains is the line with the existing item; HILANG is gone.
    EXPECT_EQ(Rows(*old, QStringLiteral("select ITEMNO from PPAMATERIAL order by SEQ")), QStringList{QStringLiteral("SEMEN")});
    // The line with cost 1 remains and the one with cost 9 is gone.
    EXPECT_EQ(Rows(*old, QStringLiteral("select COSTID from PPACOST order by SEQ")), QStringList{QStringLiteral("1")});
    // The same for the contained analyses: 1 stays and 7 goes.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PPAID from PPAMULTI order by SEQ")), QStringList{QStringLiteral("1")});
    // All three keys are back under their names. The lines could also have been cleared without
    // the keys being added, which the rows alone would not show.
    EXPECT_EQ(Rows(*old, QStringLiteral("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME in "
                                        "('FKITEMNOPPAMATERIAL', 'FKCOSTIDPPACOST', 'FKPPAID_PPA')")),
              QStringList{QStringLiteral("3")});
}

// Whole tables, single columns and a unique index are missing here. After the upgrade each of them
// is used once, since an insert is the simplest proof that a table or column is there and takes
// what it should.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheManufacturingSourcesGainsTheirTablesColumnsAndIndex)
{
    // A company made before production departments were told apart by their names, before
    // product categories, the standard costs' exchange rates and the material lines' free fields.
    auto old = testsupport::OpenCompany(Old.Path());
    // Dropping the unique index is what makes this the older company; the one department that is
    // inserted breaks no rule, so here the index can be created without any renaming.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP TABLE BOMCATEGORY"),
        QStringLiteral("DROP TABLE ITEMSTDCOSTCURRENCYRATE"),
        QStringLiteral("DROP TABLE CONVSTDCOSTCURRENCYRATE"),
        QStringLiteral("ALTER TABLE PRODBOMMAT DROP ITEMRESERVED1"),
        QStringLiteral("ALTER TABLE PRODBOMMAT DROP ITEMRESERVED10"),
        QStringLiteral("DROP INDEX XAK1PRODDEPARTMENT"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (1, 'Perakitan')"),
    });
    const QStringList script = BuiltScript(*old);
    // The word UNIQUE is part of the pattern, as an ordinary index would let two departments share
    // a name.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE UNIQUE INDEX XAK1PRODDEPARTMENT\\b"))).size(), 1)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The department held since before the upgrade counts for the index like any other: a second
    // Perakitan with another key is refused.
    EXPECT_ANY_THROW(ExecEach(*old, QStringList{QStringLiteral(
                         "insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (2, 'Perakitan')")}));
    ExecEach(*old, QStringList{QStringLiteral("insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (1, 'Mebel')")});
    EXPECT_EQ(Rows(*old, QStringLiteral("select CATEGORYID, DESCRIPTION from BOMCATEGORY")), QStringList{QStringLiteral("1|Mebel")});
    // The first and the tenth of the free fields stand for the two that were dropped, and a value
    // goes into either.
    ExecEach(*old, QStringList{QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, ITEMRESERVED1, ITEMRESERVED10) values (1, 1, 'a', 'j')")});
    EXPECT_EQ(Rows(*old, QStringLiteral("select ITEMRESERVED1, ITEMRESERVED10 from PRODBOMMAT")), QStringList{QStringLiteral("a|j")});
    // One rate goes into each of the two restored tables, with different figures, so that a mix-up
    // of the tables would be seen in the answer.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into ITEMSTDCOSTCURRENCYRATE (ITEMSTDCOSTID, CURRENCYID, EXCHANGERATE) values (1, 2, 15000)"),
        QStringLiteral("insert into CONVSTDCOSTCURRENCYRATE (CONVSTDCOSTID, CURRENCYID, EXCHANGERATE) values (1, 2, 14000)"),
    });
    EXPECT_EQ(Rows(*old, QStringLiteral("select EXCHANGERATE from ITEMSTDCOSTCURRENCYRATE union all select EXCHANGERATE from "
                                        "CONVSTDCOSTCURRENCYRATE")),
              (QStringList{QStringLiteral("15000"), QStringLiteral("14000")}));
}

// The history rows of an older company have to be given values for columns they did not have, from
// what the rows and the records they point to still hold. The four rows cover an account, an item,
// a customer and the customer's deletion, so the cases with and without a record behind them both
// occur.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheExchangeBetweenCompanyFilesGainsItsHistoryColumnsAndTables)
{
    // A company kept before the exchange: its registrations without the exchange columns, no
    // procedure naming their documents, no tables of runs and preferences; an account, an item
    // and a customer registered, the customer deleted since.
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // The triggers go first, because they use the columns, tables and the counter that are dropped
    // after them.
    for (const char* trigger : {"GLACCNT_AIU_HISTORYLFT", "ITEM_AIU_HISTORYLFT", "TRANSHISTORY_BIU_EXCHANGE",
                                "TRANSHISTORY_AIUD_EVENT", "BRANCHCODES_AIUD_EVENT", "EXPORTIMPORTHIST_BI",
                                "EXPORTIMPORTHIST_AIUD_EVENT", "EXIMPREFERENCE_AIUD_EVENT"})
        drops << QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger));
    // After the triggers come the procedure, the tables and the counter. The procedure names
    // documents by type and reads the history's columns, so it goes before the columns do.
    drops << QStringLiteral("DROP PROCEDURE GET_SOURCENO_TRANSHISTORY") << QStringLiteral("DROP TABLE EXPORTIMPORTHIST")
          << QStringLiteral("DROP TABLE EXIMPREFERENCE") << QStringLiteral("DROP TABLE EXIMPREFWAREHOUSE")
          << QStringLiteral("DROP SEQUENCE EXPORTIMPORTHIST_GEN");
    // Seven columns are dropped one by one, once nothing refers to them any longer.
    for (const char* column : {"TRANSTYPE", "CREATEDTIME", "HISTORYSTATE", "HISTORYMESSAGE", "REFERENCE", "DEL_TRANSACTIONID", "LFT"})
        drops << QStringLiteral("ALTER TABLE TRANSHISTORY DROP %1").arg(QLatin1String(column));
    ExecEach(*old, drops);
    // The expected values can be read off these rows: TRANSTYPE takes KINDCODE, CREATEDTIME takes
    // HISTORYDATE and REFERENCE takes DOCUMENTNO. LFT comes from the record with the same
    // transaction, 2 for the account and 5 for the item, and is empty for the customer, who is
    // gone. Row 4 has status 2, the deletion, and so gets its own 13 in DEL_TRANSACTIONID.
    ExecEach(*old, QStringList{
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, TRANSACTIONID) values "
                       "('1101', 'Kas', 7, 2, 3, 11)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, ISROOT, LFT, RGT, UNIT1, TRANSACTIONID) "
                       "values ('BAUT', 'Baut', 0, 0, 0, 5, 6, 'PCS', 12)"),
        QStringLiteral("insert into TRANSHISTORY (TRANSHISTORYID, TRANSACTIONID, KINDCODE, BRANCHCODEID, DOCUMENTNO, STATUS, "
                       "USERID, HISTORYDATE) values (1, 11, 10, 1, '', 1, 1, '2024-01-02 08:00:00')"),
        QStringLiteral("insert into TRANSHISTORY (TRANSHISTORYID, TRANSACTIONID, KINDCODE, BRANCHCODEID, DOCUMENTNO, STATUS, "
                       "USERID, HISTORYDATE) values (2, 12, 15, 1, '', 1, 1, '2024-01-03 09:00:00')"),
        QStringLiteral("insert into TRANSHISTORY (TRANSHISTORYID, TRANSACTIONID, KINDCODE, BRANCHCODEID, DOCUMENTNO, STATUS, "
                       "USERID, HISTORYDATE) values (3, 13, 45, 1, '', 1, 1, '2024-01-04 10:00:00')"),
        QStringLiteral("insert into TRANSHISTORY (TRANSHISTORYID, TRANSACTIONID, KINDCODE, BRANCHCODEID, DOCUMENTNO, STATUS, "
                       "USERID, HISTORYDATE) values (4, 13, 45, 1, 'C-0001', 2, 1, '2024-01-05 11:00:00')"),
    });

    const QStringList script = BuiltScript(*old);
    // The blank after the name plays the part of the word boundary here, as a type has to follow
    // it in the statement. Four of the seven columns are looked for.
    for (const char* column : {"TRANSTYPE", "HISTORYSTATE", "DEL_TRANSACTIONID", "LFT"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^ALTER TABLE TRANSHISTORY ADD %1 ").arg(QLatin1String(column)))).size(), 1)
            << column << "\n" << script.join(u'|').left(3000).toStdString();
    // The procedure that names the documents must be planned too; the check at the end of the test
    // joins it to the history.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?PROCEDURE GET_SOURCENO_TRANSHISTORY\\b"))).size(), 1);
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";

    // The kept rows are filled as they were kept, none counted as sent.
    EXPECT_EQ(Rows(*old, QStringLiteral("select TRANSHISTORYID, TRANSTYPE, CREATEDTIME, HISTORYSTATE, REFERENCE, "
                                        "DEL_TRANSACTIONID, LFT from TRANSHISTORY order by 1")),
              (QStringList{QStringLiteral("1|10|2024-01-02 08:00:00.000|-1||<null>|2"),
                           QStringLiteral("2|15|2024-01-03 09:00:00.000|-1||<null>|5"),
                           QStringLiteral("3|45|2024-01-04 10:00:00.000|-1||<null>|<null>"),
                           QStringLiteral("4|45|2024-01-05 11:00:00.000|-1|C-0001|13|<null>")}));
    // The procedure names the documents of the records still there.
    EXPECT_EQ(Rows(*old, QStringLiteral("select v.TXTYPE, v.TRANSACTIONID, v.SOURCENO from TRANSHISTORY a left outer join "
                                        "GET_SOURCENO_TRANSHISTORY(a.TRANSTYPE, a.TRANSACTIONID) v on a.TRANSTYPE = v.TXTYPE and "
                                        "a.TRANSACTIONID = v.TRANSACTIONID order by a.TRANSHISTORYID")),
              (QStringList{QStringLiteral("10|11|1101"), QStringLiteral("15|12|BAUT"), QStringLiteral("45|13|<null>"),
                           QStringLiteral("45|13|<null>")}));
    // The new tables take rows: a run numbered by the database with its date and time.
    ExecEach(*old, QStringList{QStringLiteral("insert into EXPORTIMPORTHIST (EXIMNAME, USERID, STATUSHIST) values ('cabang', 1, 1)"),
                               QStringLiteral("insert into EXIMPREFERENCE (CUSTOMERDATA) values (0)")});
    // The insert named neither a key nor a date. EXIMID is 1 because the database draws it from
    // the counter, and the iif gives 1 only if both date and time were filled in. Their values
    // depend on the clock, so they are not compared themselves.
    EXPECT_EQ(Rows(*old, QStringLiteral("select EXIMID, EXIMNAME, iif(EXIMDATE is null or EXIMTIME is null, 0, 1) from "
                                        "EXPORTIMPORTHIST")),
              QStringList{QStringLiteral("1|cabang|1")});
}

// A unique index cannot be created over names that occur twice, so the upgrade renames the later
// ones by adding a number. The names here are chosen to make that hard: one number is already in
// use, and one name leaves no room for an addition.
TEST_F(StructureUpgradeTest, AnOlderCompanysProductionDepartmentsOfOneNameAreToldApartBeforeTheirIndex)
{
    // A company that kept departments of one name, one of them already named as a renamed one
    // would be, and a name that fills its 20 characters; and before the standard-cost
    // adjustments' events.
    auto old = testsupport::OpenCompany(Old.Path());
    // The rows lead to these names: department 2 would become "Perakitan (2)", which department 3
    // already has, so it gets (3), and department 4 gets (4). "Pengecatan Rangka Ku" fills all 20
    // characters, so department 6 is cut to 16 and gets the four characters " (2)". The first
    // holder of each name keeps it.
    ExecEach(*old, QStringList{
        QStringLiteral("DROP INDEX XAK1PRODDEPARTMENT"),
        QStringLiteral("DROP TRIGGER ITEMSTDCOST_AIUD_EVENT"),
        QStringLiteral("DROP TRIGGER CONVSTDCOST_AIUD_EVENT"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (1, 'Perakitan')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (2, 'Perakitan')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (3, 'Perakitan (2)')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (4, 'Perakitan')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (5, 'Pengecatan Rangka Ku')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (6, 'Pengecatan Rangka Ku')"),
        QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (7, 'Gudang')"),
    });
    const QStringList script = BuiltScript(*old);
    // One pattern for both triggers, ITEMSTDCOST_AIUD_EVENT and CONVSTDCOST_AIUD_EVENT, hence a
    // size of 2.
    EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE TRIGGER (ITEM|CONV)STDCOST_AIUD_EVENT\\b"))).size(), 2)
        << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The order by key shows each department beside its former name. Department 7 has a name of
    // its own and is left as it was, which means that renaming is limited to the doubles.
    EXPECT_EQ(Rows(*old, QStringLiteral("select PRODDEPARTMENTID, PRODDEPARTMENTNAME from PRODDEPARTMENT order by 1")),
              (QStringList{QStringLiteral("1|Perakitan"), QStringLiteral("2|Perakitan (3)"), QStringLiteral("3|Perakitan (2)"),
                           QStringLiteral("4|Perakitan (4)"), QStringLiteral("5|Pengecatan Rangka Ku"),
                           QStringLiteral("6|Pengecatan Rangk (2)"), QStringLiteral("7|Gudang")}));
    // The index is in force once the names are told apart: a second Gudang is refused.
    EXPECT_ANY_THROW(ExecEach(*old, QStringList{QStringLiteral(
                         "insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (8, 'Gudang')")}));
}

// Four missing indexes and nothing else. The test makes sure that an index is compared in its own
// right, even though no data and no procedure depends on it.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheExchangeIndexesGainsThem)
{
    // Customers, vendors and items are found by their own and by the sender's transaction on
    // every record an exchange sends or receives.
    static const char* const indexes[] = {"XPERSONDATATRANSID", "XPERSONDATAIMPORTEDTRANSID", "XITEMTRANSID", "XITEMIMPORTEDTRANSID"};
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // One statement for each index; they are independent of each other, so the order is free.
    for (const char* name : indexes)
        drops << QStringLiteral("DROP INDEX %1").arg(QLatin1String(name));
    ExecEach(*old, drops);
    const QStringList script = BuiltScript(*old);
    // None of the four is unique, since the pattern has no room for that word. The name in the
    // message tells which one is missing.
    for (const char* name : indexes)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX %1\\b").arg(QLatin1String(name)))).size(), 1) << name;
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
}

// Goes further than the test before it: after the upgrade the system tables are asked on which
// table and column each index lies, so an index under the right name but on the wrong column would
// be caught.
TEST_F(StructureUpgradeTest, ACompanyFromBeforeTheProductionJobIndexesGainsThem)
{
    // A job's releases and results, and a work order's jobs, are found by the job and the work
    // order on every save of a release or a result; an older company has none of these indexes.
    static const struct {
        // The name under which the index is dropped, looked for in the plan and found in the
        // system tables.
        const char* Index;
        // The table that the index has to lie on after the upgrade.
        const char* Table;
        // The one column of the index. WOID names the work order and WODETID the job in it.
        const char* Column;
    } indexes[] = {{"XMATRLSWO", "MATRLS", "WOID"},           {"XMATRLSWODET", "MATRLS", "WODETID"},
                   {"XMATRLSDETWODET", "MATRLSDET", "WODETID"}, {"XPRODRESULTWO", "PRODRESULT", "WOID"},
                   {"XPRODRESULTDETWODET", "PRODRESULTDET", "WODETID"}, {"XWODETWO", "WODET", "WOID"}};
    auto old = testsupport::OpenCompany(Old.Path());
    QStringList drops;
    // Only the name is needed to drop an index in Firebird; the table is not part of the
    // statement.
    for (const auto& i : indexes)
        drops << QStringLiteral("DROP INDEX %1").arg(QLatin1String(i.Index));
    ExecEach(*old, drops);
    const QStringList script = BuiltScript(*old);
    // The plan is checked by name here. Table and column are left to the system tables, after the
    // statement has really run.
    for (const auto& i : indexes)
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE INDEX %1\\b").arg(QLatin1String(i.Index)))).size(), 1) << i.Index;
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // RDB$INDEX_SEGMENTS has a row for each column of an index, so the one expected string also
    // says that the index has no second column. System names are padded with blanks in their fixed
    // length, which is why both are trimmed before they are joined with the dot.
    for (const auto& i : indexes)
        EXPECT_EQ(Rows(*old, QStringLiteral("select trim(x.RDB$RELATION_NAME) || '.' || trim(s.RDB$FIELD_NAME) from RDB$INDICES x join "
                                            "RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = x.RDB$INDEX_NAME where x.RDB$INDEX_NAME = '%1'")
                                 .arg(QLatin1String(i.Index))),
                  QStringList{QStringLiteral("%1.%2").arg(QLatin1String(i.Table), QLatin1String(i.Column))})
            << i.Index;
}

// A company whose ledger audit trail took the user from the transaction history alone, which the
// postings through the balance queue do not fill: both triggers are replaced, and a posting of a
// clerk made afterwards records that clerk on its audit row.
TEST_F(StructureUpgradeTest, TheLedgerAuditTrailOfAnOlderCompanyRecordsTheClerkWhoPosts)
{
    // The posting that checks the new triggers is entered after the upgrade. What the older ones
    // wrote before is not part of this test.
    auto old = testsupport::OpenCompany(Old.Path());
    // Together the two older bodies lose the user. The first copies a queued line to GLHIST
    // without its USERID, and the second takes the user from TRANSHISTORY by the transaction of
    // the row, for which a queued posting has no entry. Replacing one alone would not be enough:
    // the user must be passed on by the first to be used by the second.
    ExecEach(*old, QStringList{
        QStringLiteral(
                       "CREATE OR ALTER TRIGGER GLBALANCETEMP_BI FOR GLBALANCETEMP\n"
                       "ACTIVE BEFORE INSERT POSITION 0\n"
                       "AS\n"
                       "BEGIN\n"
                       "  IF (NEW.SEQ = 0 OR NEW.GLACCOUNT IS NULL) THEN\n"
                       "    DELETE FROM GLHIST WHERE GLHISTID = NEW.GLHISTID;\n"
                       "  IF (NEW.GLACCOUNT IS NOT NULL AND COALESCE(NEW.OLDBASEAMOUNT, 0) = 0) THEN\n"
                       "    INSERT INTO GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE,\n"
                       "                        BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, PERSONID, FASSETID,\n"
                       "                        DEPTID, PROJECTID)\n"
                       "    VALUES (NEW.GLHISTID, NEW.SEQ, NEW.GLACCOUNT, NEW.GLYEAR, NEW.GLPERIOD, NEW.SOURCE, NEW.TRANSTYPE,\n"
                       "            NEW.TRANSDATE, NEW.NEWBASEAMOUNT, NEW.NEWPRIMEAMOUNT, NEW.TRANSDESCRIPTION, NEW.INVOICEID,\n"
                       "            NEW.PERSONID, NEW.FASSETID, NEW.DEPTID, NEW.PROJECTID);\n"
                       "END\n"),
        QStringLiteral(
                       "CREATE OR ALTER TRIGGER GLHIST_AUDIT FOR GLHIST\n"
                       "ACTIVE AFTER INSERT POSITION 10\n"
                       "AS\n"
                       "DECLARE VARIABLE JOURNALAUDITID INTEGER;\n"
                       "BEGIN\n"
                       "  IF (NOT EXISTS(SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'AUDIT_TRIG'\n"
                       "                 AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0)) THEN\n"
                       "    EXIT;\n"
                       "  SELECT MAX(AUDITID) FROM AUDIT WHERE GLHISTID = NEW.GLHISTID INTO :JOURNALAUDITID;\n"
                       "  IF (JOURNALAUDITID IS NULL OR\n"
                       "      EXISTS(SELECT 1 FROM AUDITDET WHERE AUDITID = :JOURNALAUDITID AND SEQ = COALESCE(NEW.SEQ, 0))) THEN\n"
                       "  BEGIN\n"
                       "    JOURNALAUDITID = GEN_ID(AUDIT_GEN, 1);\n"
                       "    INSERT INTO AUDIT (AUDITID, USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, COUPLEID, STATUS)\n"
                       "    VALUES (:JOURNALAUDITID,\n"
                       "            (SELECT FIRST 1 USERID FROM TRANSHISTORY WHERE TRANSACTIONID = NEW.TRANSACTIONID ORDER BY TRANSHISTORYID),\n"
                       "            NEW.SOURCE, NEW.TRANSTYPE, NEW.GLHISTID, NEW.TRANSDESCRIPTION, CURRENT_TIMESTAMP, GEN_ID(COUPLEID_GEN, 1), 1);\n"
                       "  END\n"
                       "  INSERT INTO AUDITDET (AUDITID, SEQ, TRANSDATE, GLACCOUNT, ACCOUNTNAME, BASEAMOUNT, DEPTNO, DEPTNAME, PROJECTNO, PROJECTNAME)\n"
                       "  VALUES (:JOURNALAUDITID, COALESCE(NEW.SEQ, 0), NEW.TRANSDATE, NEW.GLACCOUNT,\n"
                       "          (SELECT ACCOUNTNAME FROM GLACCNT WHERE GLACCOUNT = NEW.GLACCOUNT), NEW.BASEAMOUNT,\n"
                       "          (SELECT DEPTNO FROM DEPARTMENT WHERE DEPTID = NEW.DEPTID), (SELECT DEPTNAME FROM DEPARTMENT WHERE DEPTID = NEW.DEPTID),\n"
                       "          (SELECT PROJECTNO FROM PROJECT WHERE PROJECTID = NEW.PROJECTID),\n"
                       "          (SELECT PROJECTNAME FROM PROJECT WHERE PROJECTID = NEW.PROJECTID));\n"
                       "END\n"),
    });
    const QStringList script = BuiltScript(*old);
    // Triggers are compared by their bodies like procedures. Both names exist already, so the
    // statement has to replace them.
    for (const char* name : {"GLBALANCETEMP_BI", "GLHIST_AUDIT"})
        EXPECT_EQ(script.filter(QRegularExpression(QStringLiteral("^CREATE (OR ALTER )?TRIGGER %1\\b").arg(QLatin1String(name)))).size(), 1)
            << name << "\n" << script.join(u'|').left(3000).toStdString();
    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    ExecEach(*old, QStringList{
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1100', 'Kas', 7, 1, 2)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('4100', 'Sewa', 13, 3, 4)"),
        QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, NEWPRIMEAMOUNT, SOURCE, "
                       "TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values (77, 0, '1100', 2026, 1, 1500, 1500, 'GL', 'DPT', 'Sewa', "
                       "'2026-01-05', 31)"),
        QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, NEWPRIMEAMOUNT, SOURCE, "
                       "TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values (77, 1, '4100', 2026, 1, -1500, -1500, 'GL', 'DPT', 'Sewa', "
                       "'2026-01-05', 31)"),
    });
    // Both lines are found under user 31. A lost user would show as <null> in front of the bar,
    // and a line without its audit entry as a count of 1.
    EXPECT_EQ(Rows(*old, QStringLiteral("select A.USERID, count(D.SEQ) from AUDIT A join AUDITDET D on D.AUDITID = A.AUDITID where "
                                        "A.GLHISTID = 77 group by A.USERID")),
              QStringList{QStringLiteral("31|2")});
}

// A company from when the moving average was walked in floating point, its running figures kept
// in ITEMCOSTPOINT: the upgrade brings the exact walk, the exact product of an average and a quantity and the
// table of exact figures, and the procedures that used the old walk use the new one. The old
// table stays, read by nothing. The average of purchases of 1 at 100, 2 at 200 and 4 at 300 is
// then 242.8572 (500.0001 + 1,200, over 7), where the old walk gave 242.8571; the fold keeps its
// point in the new table.
TEST_F(StructureUpgradeTest, ACompanyWhoseAverageCostWasWalkedInFloatingPointGainsTheExactWalk)
{
    // The older company is built from inside out: the old table, then the procedures in their old
    // form, and then one item with three purchases, which the old procedures work on before the
    // upgrade.
    auto old = testsupport::OpenCompany(Old.Path());
    // The walk gets other arguments, so its callers are first given empty bodies and are put back
    // with their older contents once it is changed. The procedures that used EXACT_PRODUCT are
    // replaced before it is dropped. The select on ITEMSTATE_FOLD at the end is there for what it
    // does: it writes the point of item A to ITEMCOSTPOINT.
    ExecEach(*old, QStringList{
        QStringLiteral("CREATE TABLE ITEMCOSTPOINT (ITEMNO VARCHAR(30) NOT NULL, POINTDATE DATE NOT NULL, POINTID INTEGER NOT NULL, "
                       "ONHAND DOUBLE PRECISION NOT NULL, TOTAL DOUBLE PRECISION NOT NULL, AVERAGE DOUBLE PRECISION NOT NULL, "
                       "FOLDNO BIGINT NOT NULL, CONSTRAINT PK_ITEMCOSTPOINT PRIMARY KEY (ITEMNO))"),
        // What used the walk lets go of it while it is put back as it was.
        QStringLiteral("CREATE OR ALTER PROCEDURE GETLASTCOSTAVR (ITEMNO VARCHAR(30), ASOFDATE DATE, BEFOREHIST INTEGER) "
                       "RETURNS (COSTAVR NUMERIC(18,4)) AS BEGIN COSTAVR = 0; SUSPEND; END"),
        QStringLiteral("CREATE OR ALTER PROCEDURE ITEMSTATE_FOLD RETURNS (FOLDED INTEGER) AS BEGIN FOLDED = 0; SUSPEND; END"),
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE ITEMCOST_WALK (ITEMNO VARCHAR(30), FROMDATE DATE, FROMID INTEGER, ASOFDATE DATE, "
            "BEFOREHIST INTEGER, ONHAND DOUBLE PRECISION, TOTAL DOUBLE PRECISION, AVERAGE DOUBLE PRECISION) RETURNS "
            "(NEWONHAND DOUBLE PRECISION, NEWTOTAL DOUBLE PRECISION, NEWAVERAGE DOUBLE PRECISION, LASTDATE DATE, LASTID INTEGER) "
            "AS DECLARE VARIABLE Q NUMERIC(18,4); DECLARE VARIABLE C NUMERIC(18,4); BEGIN "
            "IF (FROMDATE IS NULL) THEN BEGIN FROMDATE = DATE '0001-01-01'; FROMID = -2147483647; END "
            "FOR SELECT COALESCE(H.QUANTITY, 0), COALESCE(H.COST, 0), H.TXDATE, H.ITEMHISTID FROM ITEMHIST H "
            "WHERE H.ITEMNO = :ITEMNO AND (H.TXDATE > :FROMDATE OR (H.TXDATE = :FROMDATE AND H.ITEMHISTID > :FROMID)) "
            "AND H.TXDATE <= :ASOFDATE AND (H.TXDATE < :ASOFDATE OR :BEFOREHIST = -1 OR H.ITEMHISTID < :BEFOREHIST) "
            "ORDER BY H.TXDATE, H.ITEMHISTID INTO :Q, :C, :LASTDATE, :LASTID DO BEGIN "
            "IF (Q > 0) THEN BEGIN TOTAL = TOTAL + CAST(Q AS DOUBLE PRECISION) * CAST(C AS DOUBLE PRECISION); "
            "ONHAND = ONHAND + Q; IF (ONHAND > 0) THEN AVERAGE = TOTAL / ONHAND; END "
            "ELSE BEGIN ONHAND = ONHAND + Q; TOTAL = ONHAND * AVERAGE; END END "
            "NEWONHAND = ONHAND; NEWTOTAL = TOTAL; NEWAVERAGE = AVERAGE; SUSPEND; END"),
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE GETLASTCOSTAVR (ITEMNO VARCHAR(30), ASOFDATE DATE, BEFOREHIST INTEGER) "
            "RETURNS (COSTAVR NUMERIC(18,4)) AS DECLARE VARIABLE AVERAGE DOUBLE PRECISION; DECLARE VARIABLE N INTEGER; BEGIN "
            "SELECT COUNT(*) FROM ITEMCOSTPOINT P WHERE P.ITEMNO = :ITEMNO INTO :N; "
            "SELECT W.NEWAVERAGE FROM ITEMCOST_WALK(:ITEMNO, NULL, NULL, :ASOFDATE, :BEFOREHIST, 0, 0, 0) W INTO :AVERAGE; "
            "COSTAVR = CAST(AVERAGE AS NUMERIC(18,4)); SUSPEND; END"),
        QStringLiteral(
            "CREATE OR ALTER PROCEDURE ITEMSTATE_FOLD RETURNS (FOLDED INTEGER) AS DECLARE VARIABLE ONHAND DOUBLE PRECISION; "
            "DECLARE VARIABLE TOTAL DOUBLE PRECISION; DECLARE VARIABLE AVERAGE DOUBLE PRECISION; DECLARE VARIABLE LASTDATE DATE; "
            "DECLARE VARIABLE LASTID INTEGER; BEGIN SELECT COUNT(*) FROM ITEMSTATE_UPDATE INTO :FOLDED; "
            "SELECT W.NEWONHAND, W.NEWTOTAL, W.NEWAVERAGE, W.LASTDATE, W.LASTID FROM ITEMCOST_WALK('A', NULL, NULL, CURRENT_DATE, -1, 0, 0, 0) W "
            "INTO :ONHAND, :TOTAL, :AVERAGE, :LASTDATE, :LASTID; IF (LASTID IS NOT NULL) THEN "
            "UPDATE OR INSERT INTO ITEMCOSTPOINT (ITEMNO, POINTDATE, POINTID, ONHAND, TOTAL, AVERAGE, FOLDNO) "
            "VALUES ('A', :LASTDATE, :LASTID, :ONHAND, :TOTAL, :AVERAGE, 1) MATCHING (ITEMNO); "
            "DELETE FROM ITEMSTATE_UPDATE; SUSPEND; END"),
        // The costs of a quantity took the average times the quantity in floating point.
        QStringLiteral("CREATE OR ALTER PROCEDURE GET_ITEMCOST (ITEMNO VARCHAR(30), ASOFDATE DATE, QTY NUMERIC(18,4), EXCLUDEHIST INTEGER) "
                       "RETURNS (COST NUMERIC(18,4)) AS DECLARE VARIABLE C NUMERIC(18,4); BEGIN "
                       "SELECT COSTAVR FROM GETLASTCOSTAVR(:ITEMNO, :ASOFDATE, -1) INTO :C; "
                       "COST = CAST(CAST(C AS DOUBLE PRECISION) * CAST(QTY AS DOUBLE PRECISION) AS NUMERIC(18,4)); SUSPEND; END"),
        QStringLiteral("CREATE OR ALTER PROCEDURE GET_ITEMCOSTSLICE (ITEMNO VARCHAR(30), ASOFDATE DATE, SKIPQTY NUMERIC(18,4), "
                       "QTY NUMERIC(18,4), DOCUMENTID INTEGER, DOCUMENTTYPE VARCHAR(3)) RETURNS (COST NUMERIC(18,4)) AS "
                       "DECLARE VARIABLE C NUMERIC(18,4); BEGIN SELECT COSTAVR FROM GETLASTCOSTAVR(:ITEMNO, :ASOFDATE, -1) INTO :C; "
                       "COST = CAST(CAST(C AS DOUBLE PRECISION) * CAST(QTY AS DOUBLE PRECISION) AS NUMERIC(18,4)); SUSPEND; END"),
        QStringLiteral("CREATE OR ALTER PROCEDURE GET_COSTITEMJC (AITEMHISTID INTEGER, ACOSTING INTEGER) RETURNS (COST NUMERIC(18,4)) AS "
                       "BEGIN COST = 0; SUSPEND; END"),
        QStringLiteral("DROP PROCEDURE EXACT_PRODUCT"),
        QStringLiteral("DROP TABLE ITEMAVERAGEPOINT"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE) values ('A', 0)"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE) values (1, 'A', '2024-01-01', 1, 100, 100, 'P')"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE) values (2, 'A', '2024-01-02', 2, 200, 0, 'P')"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE) values (3, 'A', '2024-01-03', 4, 300, 0, 'P')"),
        QStringLiteral("select FOLDED from ITEMSTATE_FOLD"),
    });
    // The old walk holds unrounded totals: 100, then 100 + 400 = 500 over 3, then 500 + 1200 =
    // 1700 over 7, which is 242.857142 and rounds to 242.8571. The assertion makes sure that this
    // older result is really what the upgrade starts from.
    ASSERT_EQ(Rows(*old, QStringLiteral("select COSTAVR from GETLASTCOSTAVR('A', '2024-01-31', -1)")), QStringList{QStringLiteral("242.8571")});
    // The fold has left its one point for item A in the old table, so the upgrade meets a table
    // with data in it and not just an empty one.
    ASSERT_EQ(Rows(*old, QStringLiteral("select count(*) from ITEMCOSTPOINT")), QStringList{QStringLiteral("1")});

    EXPECT_EQ(CompareDatabaseWith(old.get(), DataSql), 1);
    EXPECT_TRUE(BuiltScript(*old).isEmpty()) << "a second compare has nothing to do";
    // The exact walk works with averages of four decimals. After the second purchase the average
    // is 166.6667, so 3 pieces are worth 500.0001; with the 1200 of the third that is 1700.0001,
    // and a seventh of it is 242.857157, rounded to 242.8572.
    EXPECT_EQ(Rows(*old, QStringLiteral("select COSTAVR from GETLASTCOSTAVR('A', '2024-01-31', -1)")), QStringList{QStringLiteral("242.8572")});
    // The cost of 5 pieces is taken from the rounded average: 5 x 242.8572 = 1214.286. With the
    // older average it would be 1214.2855.
    EXPECT_EQ(Rows(*old, QStringLiteral("select COST from GET_ITEMCOST('A', '2024-01-31', 5, -1)")), QStringList{QStringLiteral("1214.286")});
    // The fold keeps its point in the new table; the walk from it answers the same.
    ExecEach(*old, {QStringLiteral("insert into ITEMSTATE_UPDATE (ITEMNO, ITEMHISTID, TXDATE, WAREHOUSEID, QTY, CONTROLQTY, NEWTXDATE) "
                                   "values ('A', 3, '2024-01-03', 1, 0, 0, '2024-01-03')"),
                    QStringLiteral("select FOLDED from ITEMSTATE_FOLD")});
    // The point stands at the last of the three purchases, number 3, with 1 + 2 + 4 = 7 on hand
    // and the new average.
    EXPECT_EQ(Rows(*old, QStringLiteral("select POINTID, ONHAND, AVERAGE from ITEMAVERAGEPOINT")),
              QStringList{QStringLiteral("3|7|242.8572")});
    // The same question as before the fold. Now the walk can start from the kept point, and the
    // answer must not depend on whether it does.
    EXPECT_EQ(Rows(*old, QStringLiteral("select COSTAVR from GETLASTCOSTAVR('A', '2024-01-31', -1)")), QStringList{QStringLiteral("242.8572")});
    // Every structure the file has is there as a new company has it.
    const QStringList current = ExtractMetadataText(testsupport::OpenCompany(Current.Path()).get());
    // Extracted once, ahead of the loop, since reading the whole structure is the costly part.
    const QStringList upgraded = ExtractMetadataText(old.get());
    // The check runs one way, from the new company to the upgraded one. Equality would fail here,
    // because the upgraded company still has ITEMCOSTPOINT, which a new one does not know.
    for (const QString& line : current)
        EXPECT_TRUE(upgraded.contains(line)) << line.left(300).toStdString();
}
