// The clean-up steps of the data upgrade on a company file written by an older program, opened
// through File > Open: the two old tree indexes are made inactive at the first opening and
// dropped at the next; blanks and no-break spaces in front of numbers and names are trimmed
// and items that are their own parent become roots; the component lines of grouped items get
// their group line. A third opening changes nothing.
#include "OldCompanyOpening.h"
#include "TableDigest.h"

#include "fb/IBDatabase.h"

#include <gtest/gtest.h>

using namespace dbadmintest;

namespace cleanupupgradetest {

// Seeds a company file in an older program's state, opens it as the program does and compares the
// resulting rows with literal expectations. In both tests the seed comes first, then an opening,
// then queries on the file. The openings build on each other: a step's progress is kept in the
// Upgrade table, so a later opening continues from what the earlier one left there. The first test
// follows the steps to completion and checks that a further opening is idle; the second makes one
// step fail and then removes the cause.
const QString Nbsp = QString(QChar(0xA0));

class CleanupUpgradeTest : public OldCompanyOpening {
protected:
    // The step's row in Upgrade as a list. In these tests 1 is seeded for pending, 0 is expected
    // once the step is done, and a failure raises the number, so a failed step must not be tested
    // for with 1.
    QStringList Status(const char* step)
    {
        return RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = '%1'").arg(QLatin1String(step)));
    }
    // Tells three states apart: "1" for an inactive index, "0" for an active one and an empty list
    // for an index that no longer exists. The name must be given in upper case, because Firebird
    // stores unquoted identifiers that way.
    QStringList Index(const char* name)
    {
        // The flag can be null for an active index, hence the coalesce; without it an active index
        // would not reliably read as "0".
        return RowsOf(QStringLiteral("select coalesce(RDB$index_inactive, 0) from RDB$indices where RDB$index_name = '%1'")
                          .arg(QLatin1String(name)));
    }
};

} // namespace cleanupupgradetest

using namespace cleanupupgradetest;

TEST_F(CleanupUpgradeTest, OldIndexesBlanksSelfParentsAndGroupLinesAreCleanedUpOverTwoOpenings)
{
    SeedCompany();
    // Each arg(Nbsp) replaces every %1 in its statement, so '%1Bank%1BCA' gets a no-break space in
    // front and another inside. The detail lines already name the items without blanks. Only one
    // index step is put into Upgrade, though two indexes are created and both are expected to go.
    ExecAll({
        // The indexes an older program kept on the trees.
        QStringLiteral("create index IDX_LEFTRIGHTNODE on ITEM (LFT, RGT)"),
        QStringLiteral("create index IE_FIRSTPARENTLFT on GLACCNT (FIRSTPARENTACCOUNT, LFT)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values (' 1101', 'Kas', 1, 0)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('1102', '%1Bank%1BCA', 1, 0)")
            .arg(Nbsp),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SalesDiscountAccnt, GoodsTransitAccnt, "
                       "UnbilledAccount) values ('%1B-1', 'Mur%1besar', 0, '1102', '1102', '1102')")
            .arg(Nbsp),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, ParentItem, SalesDiscountAccnt) values ('G-1', "
                       "' Paket', 3, 'G-1', '1102')"),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SalesDiscountAccnt) values ('G-2', '%1Paket 2', 3, "
                       "'1102')")
            .arg(Nbsp),
        QStringLiteral("insert into PERSONDATA (ID, PersonType, PersonNo, Name) values (31, 0, ' C-1', '%1Toko Maju')").arg(Nbsp),
        // A sales order: group line 1, components 2 and 3, group line 4, component 5; an
        // invoice whose one group line runs to its end.
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 1, 'G-1', 'Paket')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 2, 'B-1', '--Mur')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 3, 'B-1', '--Mur')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 4, 'G-2', 'Paket 2')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 5, 'B-1', '--Mur')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (2, 1, 'B-1', 'Mur')"),
        QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc) values (9, 1, 'G-2', 'Paket 2')"),
        QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc) values (9, 2, 'B-1', '--Mur')"),
        QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc) values (9, 3, 'B-1', '--Mur')"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_RemoveIdx_LeftRightNode', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_TrimLeft', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_GroupingSeq', 1)"),
    });
    OpenThroughFileOpen();

    // The index checks have to stand before the second opening, since after it the rows in
    // RDB$indices are gone.
    EXPECT_EQ(Index("IDX_LEFTRIGHTNODE"), QStringList{QStringLiteral("1")}) << "made inactive at the first opening";
    EXPECT_EQ(Index("IE_FIRSTPARENTLFT"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Status("TUpgrade_RemoveIdx_LeftRightNode"), QStringList{QStringLiteral("1")}) << "still pending";

    // The filter names the trimmed numbers, so an account still stored as ' 1101' would be missing
    // from the result rather than show up with its blank. Account 1102 shows the other half: the
    // leading no-break space of its name is removed and the inner one becomes a plain blank.
    EXPECT_EQ(RowsOf(QStringLiteral("select GLAccount, AccountName from GLACCNT where GLAccount in ('1101', '1102') order by 1")),
              (QStringList{QStringLiteral("1101|Kas"), QStringLiteral("1102|Bank BCA")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select ItemNo, ItemDescription, SalesDiscountAccnt from ITEM where ItemNo in ('B-1', "
                                    "'G-1', 'G-2') order by 1")),
              (QStringList{QStringLiteral("B-1|Mur besar|1102"), QStringLiteral("G-1|Paket|1102"),
                           QStringLiteral("G-2|Paket 2|1102")}));
    // A null parent reads as "-". As a root, G-1 is its own first parent at level 0, so the tree
    // columns must be right as well as ParentItem.
    EXPECT_EQ(RowsOf(QStringLiteral("select coalesce(ParentItem, '-'), FirstParentItem, IndentLevel from ITEM where ItemNo = "
                                    "'G-1'")),
              QStringList{QStringLiteral("-|G-1|0")})
        << "the item that was its own parent is a root";
    EXPECT_EQ(RowsOf(QStringLiteral("select PersonNo, Name from PERSONDATA where ID = 31")),
              QStringList{QStringLiteral("C-1|Toko Maju")});
    EXPECT_EQ(RowsOf(QStringLiteral("select SOID, Seq, coalesce(GroupSeq, 0) from SODET order by 1, 2")),
              (QStringList{QStringLiteral("1|1|0"), QStringLiteral("1|2|1"), QStringLiteral("1|3|1"),
                           QStringLiteral("1|4|0"), QStringLiteral("1|5|4"), QStringLiteral("2|1|0")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select Seq, coalesce(GroupSeq, 0) from ARINVDET order by 1")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|1"), QStringLiteral("3|1")}));
    EXPECT_EQ(Status("TUpgrade_TrimLeft"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Status("TUpgrade_GroupingSeq"), QStringList{QStringLiteral("0")});

    OpenThroughFileOpen();
    // An empty list means the index is gone; a reactivated one would give "0" and fail here.
    EXPECT_TRUE(Index("IDX_LEFTRIGHTNODE").isEmpty()) << "dropped at the next opening";
    EXPECT_TRUE(Index("IE_FIRSTPARENTLFT").isEmpty());
    EXPECT_EQ(Status("TUpgrade_RemoveIdx_LeftRightNode"), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();

    // The digest is taken after the second opening, when no step is pending any more. The test's
    // own connection is closed before the program opens the file again.
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(Path);
    const auto before = DigestTables(*db);
    db->Close();
    OpenThroughFileOpen();
    db = testsupport::OpenCompany(Path);
    const auto after = DigestTables(*db);
    // A table that appeared during the third opening has no entry in before and is compared with a
    // default value.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.key() != QLatin1String("AUDIT")) // the sign-in trail grows by the opening's line
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
    db->Close();
}

// Trimming a number that another row already holds would merge two records: the step is
// undone, logged with the database's reason and left pending, while the other steps are done.
TEST_F(CleanupUpgradeTest, ATrimThatWouldMergeTwoItemsFailsAloneAndStaysPendingWithItsReason)
{
    SeedCompany();
    // The blank in front of the second B-1 is the conflict: trimmed, it would equal the first
    // item's number. The grouping step is pending too, with one group line and one component, to
    // show that it does not depend on the trim.
    ExecAll({
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values (' 1101', 'Kas', 1, 0)"),
        QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('1200', 'Lain', 1, 0)"),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SalesDiscountAccnt, GoodsTransitAccnt, "
                       "UnbilledAccount) values ('B-1', 'Mur', 1, '1200', '1200', '1200')"),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SalesDiscountAccnt, GoodsTransitAccnt, "
                       "UnbilledAccount) values (' B-1', 'Mur lain', 1, '1200', '1200', '1200')"),
        QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SalesDiscountAccnt) values ('G-1', 'Paket', 3, "
                       "'1200')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 1, 'G-1', 'Paket')"),
        QStringLiteral("insert into SODET (SOID, Seq, ItemNo, ItemOvDesc) values (1, 2, 'B-1', '--Mur')"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_TrimLeft', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_GroupingSeq', 1)"),
    });
    OpenThroughFileOpen();
    EXPECT_EQ(RowsOf(QStringLiteral("select GLAccount from GLACCNT where AccountName = 'Kas'")), QStringList{QStringLiteral("1101")})
        << "the trimmed account stays only while the whole step succeeds";
    // The seeded 1 plus one failure gives 2.
    EXPECT_EQ(Status("TUpgrade_TrimLeft"), QStringList{QStringLiteral("2")}) << "pending, its one failure counted";
    EXPECT_EQ(Status("TUpgrade_GroupingSeq"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(RowsOf(QStringLiteral("select GroupSeq from SODET where Seq = 2")), QStringList{QStringLiteral("1")});
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("[UpgradeTrimLeft]"))) << log.toStdString();
    // The database words the error differently for a key constraint and for a unique index, and
    // contains is case-sensitive, so any one of the three words is accepted.
    EXPECT_TRUE(log.contains(QStringLiteral("PRIMARY")) || log.contains(QStringLiteral("unique")) ||
                log.contains(QStringLiteral("duplicate")))
        << log.toStdString();

    // The clerk renames the second item; the next opening completes the step.
    testsupport::ExecOnFile(Path, QStringLiteral("update ITEM set ItemNo = ' B-2' where ItemDescription = 'Mur lain'"));
    // The new number ' B-2' still has its leading blank, so the step has something left to trim,
    // but the result no longer collides. This also shows that a step with status 2 is tried again.
    OpenThroughFileOpen();
    EXPECT_EQ(Status("TUpgrade_TrimLeft"), QStringList{QStringLiteral("0")});
    // The pattern matches only numbers that begin with B, so an untrimmed ' B-2' would be missing;
    // two rows prove that both items survived separately.
    EXPECT_EQ(RowsOf(QStringLiteral("select ItemNo from ITEM where ItemNo like 'B-%' order by 1")),
              (QStringList{QStringLiteral("B-1"), QStringLiteral("B-2")}));
}

