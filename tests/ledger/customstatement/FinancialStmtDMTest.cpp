// The definition module of one custom statement, driven as its editor drives it: the header
// checks, the lines and their order, the account rows with their overlap question, the total
// links, copying, and what is stored after a save, a failed save and a close without saving.
#include "CustomStatementFixture.h"
#include "support/IndonesianMessages.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/FinancialStmtText.h"
#include "rtl/Format.h"

#include <memory>

using namespace fstest;
using namespace ProjectResourceString;

namespace {
// The expected text is built from the program's own message, so the comparison holds in whichever
// language the messages are set to.
QString MustHave(const QString& what)
{
    return Format(MSG_ERROR_UPDATEDATA_1.Text(), {what});
}
// The value appears in the message exactly as it was typed, so callers pass the spelling they
// assigned, not the one already stored.
QString Exists(const QString& what)
{
    return Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {what});
}
} // namespace

// Drives the module without its window. The module's questions and focus requests arrive through
// callbacks, which this fixture records in Asked and Focus, so a test can check what the clerk
// would have been asked and where the caret would have gone.
class FinancialStmtDMTest : public CustomStatementTest {
protected:
    // A negative ID starts a new statement, any other opens a stored one. The callbacks are set
    // before ConnectDatabase so that nothing raised while connecting is missed. They capture the
    // fixture, so the module must be gone before the fixture is.
    std::unique_ptr<TdmFinancialStmt> Open(int id)
    {
        auto dm = std::make_unique<TdmFinancialStmt>(nullptr, id, nullptr, Db.get());
        dm->OnMsgContinue = [this](QObject*, const QString& text, bool& stop) {
            Asked << text;
            // The answer is read when the question comes, so a test may change StopOnOverlap after
            // opening the module.
            stop = StopOnOverlap;
        };
        dm->OnFocusedStmtTitle = [this](QObject*) { Focus << QStringLiteral("title"); };
        dm->OnFocusedStmtFormat = [this](QObject*) { Focus << QStringLiteral("format"); };
        dm->OnFocusedAccFrom = [this](QObject*) { Focus << QStringLiteral("from"); };
        dm->ConnectDatabase();
        return dm;
    }
    // Only fills the fields; the header is left unposted, as it is while a clerk is still typing.
    static void Header(TdmFinancialStmt& dm, const QString& title, int format)
    {
        dm.tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(title);
        dm.tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->SetAsInteger(format);
    }
    static void Line(TdmFinancialStmt& dm, const QString& heading, const QString& type)
    {
        dm.tblFStmtLin->Append();
        dm.tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(heading);
        // Without a type the field is left untouched rather than set to an empty text. The dash
        // lines are made this way.
        if (!type.isEmpty()) dm.tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->SetAsString(type);
        dm.tblFStmtLin->Post();
    }
    // Locate alone only moves the line cursor. LoadLineDetails then brings up the account rows and
    // total links of that line, so rows appended afterwards belong to it. The ASSERT leaves only
    // this helper, so after a heading that is not found the test itself runs on.
    static void GoLine(TdmFinancialStmt& dm, const QString& heading)
    {
        ASSERT_TRUE(dm.tblFStmtLin->Locate(QStringLiteral("LINEHEADING"), Variant(heading)));
        dm.LoadLineDetails();
    }
    // Empty texts and type 0 mean "not entered", and those fields are not assigned at all. The
    // type goes in first because assigning an account clears it. When an assignment or the Post
    // throws, the row stays open and the caller has to cancel it.
    static void AccountRow(TdmFinancialStmt& dm, const QString& from, const QString& to, int type = 0)
    {
        dm.tblFStmtLAc->Append();
        if (type) dm.tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
        if (!from.isEmpty()) dm.tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->SetAsString(from);
        if (!to.isEmpty()) dm.tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->SetAsString(to);
        dm.tblFStmtLAc->Post();
    }
    QStringList Lines(int id)
    {
        // Lines may share a SEQ, so the line ID settles the order between them. A missing type
        // reads as an empty last cell, as in "3:-:".
        return Rows(QStringLiteral("select SEQ, LINEHEADING, coalesce(LINETYPE, '') from FSTMTLIN where STMTID = %1 order by SEQ, STMTLINID").arg(id));
    }

    QStringList Asked, Focus;
    bool StopOnOverlap = false;
};

// Both ways out are tried: an explicit save with only a header, and a module destroyed without any
// save. Neither may leave a header row behind.
TEST_F(FinancialStmtDMTest, ANewStatementSavedOrClosedWithoutLinesLeavesNoRow)
{
    {
        auto dm = Open(-1);
        Header(*dm, QStringLiteral("Neraca Saya"), 6);
        dm->SaveStatement(true);
    }
    {
        auto dm = Open(-1);
        Header(*dm, QStringLiteral("Laba Saya"), 1);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMT")), 0);
}

// Builds a statement with every kind of detail in one unsaved session, then checks the header,
// lines, account range and total link that one save stores.
TEST_F(FinancialStmtDMTest, ANewStatementWithLinesIsStoredWholeOnSave)
{
    int id = 0;
    {
        auto dm = Open(-1);
        // The ID is already given out before anything is saved, so it can be kept for the reads
        // after the module is gone.
        id = dm->StatementID();
        Header(*dm, QStringLiteral("Neraca Saya"), 7);
        Line(*dm, QStringLiteral("Aktiva"), QStringLiteral("Heading"));
        Line(*dm, QStringLiteral("Kas"), QStringLiteral("Detail"));
        GoLine(*dm, QStringLiteral("Kas"));
        AccountRow(*dm, QStringLiteral("1101"), QStringLiteral("1102"));
        Line(*dm, QStringLiteral("-"), QString());
        Line(*dm, QStringLiteral("Jumlah"), QStringLiteral("Total"));
        // Adding more lines moved the cursor away from Kas. It has to be the current line again,
        // with its details loaded, or the link would not be attached to it.
        GoLine(*dm, QStringLiteral("Kas"));
        dm->tblFStmtLTo->Append();
        // Jumlah is the only total line here, so the current row of qryTotal must be it. Despite
        // the field's name, TOTALLINESEQ takes the line's ID and not its SEQ.
        dm->tblFStmtLTo->FieldByName(QStringLiteral("TOTALLINESEQ"))->SetAsInteger(dm->qryTotal->FieldByName(QStringLiteral("STMTLINID"))->AsInteger());
        dm->tblFStmtLTo->Post();
        // nothing is visible to others before the save
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from FSTMTLIN")), QStringList{QStringLiteral("0")});
        dm->SaveStatement(true);
    }
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE, FORMATINDEX, ISDEFAULT, COLUMNFORMAT from FSTMT")),
              QStringList{QStringLiteral("Neraca Saya:7:0:") + TdmFinancialStmt::ColumnFormatText(7)});
    // SEQ runs from 1 in the order the lines were appended, and the dash line keeps its place with
    // no type.
    EXPECT_EQ(Lines(id), (QStringList{QStringLiteral("1:Aktiva:Heading"), QStringLiteral("2:Kas:Detail"), QStringLiteral("3:-:"),
                                      QStringLiteral("4:Jumlah:Total")}));
    const int kas = LineID(id, QStringLiteral("Kas"));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTFROM, ACCOUNTTO, SEQ from FSTMTLAC where STMTLINID = %1").arg(kas)),
              QStringList{QStringLiteral("1101:1102:1")});
    // The stored link must hold the ID that Jumlah has in the database, which shows that line and
    // link were saved with matching IDs.
    EXPECT_EQ(Rows(QStringLiteral("select TOTALLINESEQ from FSTMTLTO where STMTLINID = %1").arg(kas)),
              QStringList{QString::number(LineID(id, QStringLiteral("Jumlah")))});
}

// With both fields missing there is one message naming both, but only one focus request, for the
// title. Once the title is filled, the message and the focus move on to the format.
TEST_F(FinancialStmtDMTest, TitleAndFormatAreAskedForBeforeTheFirstLine)
{
    auto dm = Open(-1);
    EXPECT_EQ(ErrorOf([&] { dm->ValidateHeader(); }), MustHave(FinancialStmtText::TITLE.Text() + QStringLiteral(", ") + FinancialStmtText::FORMAT.Text()));
    dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(QStringLiteral("Neraca"));
    EXPECT_EQ(ErrorOf([&] { dm->ValidateHeader(); }), MustHave(FinancialStmtText::FORMAT.Text()));
    EXPECT_EQ(Focus, (QStringList{QStringLiteral("title"), QStringLiteral("format")}));
    dm->tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->SetAsInteger(3);
    EXPECT_EQ(ErrorOf([&] { dm->ValidateHeader(); }), QString());
    // The column format was never typed: it follows from the chosen format, here 3.
    EXPECT_EQ(dm->tblFStmt->FieldByName(QStringLiteral("COLUMNFORMAT"))->AsString(), TdmFinancialStmt::ColumnFormatText(3));
}

// The check runs when the title is assigned, before any Post, and compares only with statements
// whose ISDEFAULT is 0.
TEST_F(FinancialStmtDMTest, TitlesAreUniqueAmongUserStatementsWithoutRegardToCase)
{
    Statement(QStringLiteral("Neraca Bulanan"), 6);
    // A title belonging to a default statement stays free for users, so the same words in lower
    // case are accepted below.
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT) values (900, 'Neraca Standar', 6, 1)"));
    auto dm = Open(-1);
    TField* title = dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"));
    EXPECT_EQ(ErrorOf([&] { title->SetAsString(QStringLiteral("NERACA bulanan")); }), Exists(QStringLiteral("NERACA bulanan")));
    EXPECT_EQ(ErrorOf([&] { title->SetAsString(QStringLiteral("neraca standar")); }), QString());
}

// Separators and blank lines may repeat within a statement, while any other heading is compared
// without regard to case.
TEST_F(FinancialStmtDMTest, LineHeadingsAreUniqueExceptBlankAndDash)
{
    const int id = Statement(QStringLiteral("Laba"), 1);
    auto dm = Open(id);
    Line(*dm, QStringLiteral("-"), QString());
    Line(*dm, QStringLiteral("-"), QString());
    Line(*dm, QStringLiteral(" "), QStringLiteral("Heading"));
    Line(*dm, QStringLiteral(" "), QStringLiteral("Heading"));
    Line(*dm, QStringLiteral("Sales"), QStringLiteral("Detail"));
    dm->tblFStmtLin->Append();
    // The refused heading leaves the new row open, so another one can be typed into the same row.
    EXPECT_EQ(ErrorOf([&] { dm->tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(QStringLiteral("SALES")); }),
              Exists(QStringLiteral("SALES")));
    dm->tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(QStringLiteral("Beban"));
    // A line with a real heading needs a type, whereas the dash lines above were posted without
    // one.
    EXPECT_EQ(ErrorOf([&] { dm->tblFStmtLin->Post(); }), MustHave(FinancialStmtText::TYPE.Text()));
    dm->tblFStmtLin->Cancel();
    dm->SaveStatement(true);
    // The five are two dashes, two blanks and Sales; the cancelled Beban row is not among them.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLIN where STMTID = %1").arg(id)), 5);
}

// The two ways of choosing accounts exclude each other, and the last one entered wins. Entering a
// type empties the range, and entering an account empties the type.
TEST_F(FinancialStmtDMTest, AnAccountRowHoldsAnAccountRangeOrATypeNeverBoth)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    auto dm = Open(id);
    GoLine(*dm, QStringLiteral("Kas"));
    dm->tblFStmtLAc->Append();
    TField* from = dm->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"));
    TField* to = dm->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"));
    TField* type = dm->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTYPE"));
    from->SetAsString(QStringLiteral("1101"));
    to->SetAsString(QStringLiteral("1103"));
    // The type is chosen by its displayed name. The module translates it to the number 7 and drops
    // the range 1101 to 1103 entered just before.
    dm->tblFStmtLAc->FieldByName(QStringLiteral("sAccType"))->SetAsString(ACCOUNTNAME_BANK.Text());
    EXPECT_EQ(type->AsInteger(), 7);
    EXPECT_TRUE(from->IsNull());
    EXPECT_TRUE(to->IsNull());
    from->SetAsString(QStringLiteral("1201"));
    EXPECT_TRUE(type->IsNull());
    dm->tblFStmtLAc->Post();
    EXPECT_EQ(dm->qryAccountType->RecordCount(), 16);
    dm->SaveStatement(true);
    // Only the last entry is stored. The emptied end of the range and the emptied type are nulls,
    // not an empty text or a zero.
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTFROM, ACCOUNTTO, ACCOUNTTYPE from FSTMTLAC")), QStringList{QStringLiteral("1201:null:null")});
}

// From is required even when To is given, and each account entered must exist in the chart. A
// missing account is named in the message just as it was typed, quotes included.
TEST_F(FinancialStmtDMTest, AccountRowsAreCheckedBeforeTheyArePosted)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    auto dm = Open(id);
    GoLine(*dm, QStringLiteral("Kas"));
    const QString account = FinancialStmtText::ACCOUNT.Text();
    struct Case {
        const char* from;
        const char* to;
        QString error;
    };
    const Case cases[] = {
        {"", "", MustHave(FinancialStmtText::FROM.Text())},
        {"", "1102", MustHave(FinancialStmtText::FROM.Text())},
        {"9999", "", Format(FinancialStmtText::NO_LONGER_EXISTS.Text(), {account + QStringLiteral(" 9999")})},
        {"1101", "'; delete from GLACCNT; --", Format(FinancialStmtText::NO_LONGER_EXISTS.Text(), {account + QStringLiteral(" '; delete from GLACCNT; --")})},
        {"1101'", "", Format(FinancialStmtText::NO_LONGER_EXISTS.Text(), {account + QStringLiteral(" 1101'")})},
    };
    // AccountRow both assigns and posts, so a case passes whichever of the two steps raises the
    // expected error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ErrorOf([&] { AccountRow(*dm, QString::fromLatin1(c.from), QString::fromLatin1(c.to)); }), c.error);
        // A refused row is still open for editing; without the cancel it would be carried into the
        // next case and into the save.
        dm->tblFStmtLAc->Cancel();
    }
    EXPECT_TRUE(Focus.contains(QStringLiteral("from")));
    dm->SaveStatement(true);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLAC")), 0);
    // The six accounts from SetUp are all still there, so the text typed as an account was treated
    // as a value and not run as SQL.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT")), 6);
}

// The overlap is looked for across the lines of the whole statement: the range 1101 to 1102 sits
// on Kas, and the clash comes up while entering a row on Bank.
TEST_F(FinancialStmtDMTest, AccountsAlreadyUsedAreAskedAboutAndStopLeavesNothing)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail"), QStringLiteral("Bank:Detail")});
    auto dm = Open(id);
    GoLine(*dm, QStringLiteral("Kas"));
    AccountRow(*dm, QStringLiteral("1101"), QStringLiteral("1102"));
    GoLine(*dm, QStringLiteral("Bank"));
    StopOnOverlap = true;
    // The range 1102 to 1201 shares just one account with the row on Kas, so the question names
    // 1102 alone. Answering stop ends the Post with the silent abort.
    EXPECT_EQ(ErrorOf([&] { AccountRow(*dm, QStringLiteral("1102"), QStringLiteral("1201")); }), QStringLiteral("<abort>"));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("1102")});
    dm->tblFStmtLAc->Cancel();
    StopOnOverlap = false;
    // This range starts after 1102 and so has no account in common with the one on Kas.
    AccountRow(*dm, QStringLiteral("1103"), QStringLiteral("1201"));
    dm->SaveStatement(true);
    EXPECT_EQ(Rows(QStringLiteral("select l.LINEHEADING, a.ACCOUNTFROM, a.ACCOUNTTO from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID order by 1")),
              (QStringList{QStringLiteral("Bank:1103:1201"), QStringLiteral("Kas:1101:1102")}));
}

// A line inserted at B is given B's place, and the two then move as a pair. From A, B, C, moving
// down puts C at 2 and both B and B2 at 3, so four lines use only three SEQ values.
TEST_F(FinancialStmtDMTest, ALineInsertedHereMovesWithItsNeighbour)
{
    const int id = Statement(QStringLiteral("Laba"), 1, {QStringLiteral("A:Heading"), QStringLiteral("B:Heading"), QStringLiteral("C:Heading")});
    auto dm = Open(id);
    GoLine(*dm, QStringLiteral("B"));
    dm->InsertLineHere();
    dm->tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(QStringLiteral("B2"));
    dm->tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->SetAsString(QStringLiteral("Heading"));
    dm->tblFStmtLin->Post();
    dm->MoveLine(1);
    dm->ReopenLines();
    dm->SaveStatement(true);
    const QStringList lines = Lines(id);
    // Must stop the test on a wrong count, since the lines are indexed directly below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("1:A:Heading"));
    EXPECT_EQ(lines[1], QStringLiteral("2:C:Heading"));
    // The order within the pair is left open: only the shared SEQ 3 and the common first letter
    // are checked.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("3:B")) && lines[3].startsWith(QStringLiteral("3:B")));
}

// The argument is the direction: 1 moves a line down and 2 moves it up. Each end of the list has
// its own message.
TEST_F(FinancialStmtDMTest, TheFirstLineDoesNotMoveUpNorTheLastDown)
{
    const int id = Statement(QStringLiteral("Laba"), 1, {QStringLiteral("A:Heading"), QStringLiteral("B:Heading")});
    auto dm = Open(id);
    GoLine(*dm, QStringLiteral("A"));
    EXPECT_EQ(ErrorOf([&] { dm->MoveLine(2); }), MSG_FIRST_RECORD.Text());
    GoLine(*dm, QStringLiteral("B"));
    EXPECT_EQ(ErrorOf([&] { dm->MoveLine(1); }), FinancialStmtText::LAST_RECORD.Text());
    // The refused move left the cursor on B, so this moves B up and the two lines change places.
    dm->MoveLine(2);
    dm->SaveStatement(true);
    EXPECT_EQ(Lines(id), (QStringList{QStringLiteral("1:B:Heading"), QStringLiteral("2:A:Heading")}));
}

// A link is stored with the line that adds into the total, not with the total itself. Deleting the
// total must therefore also remove rows that belong to other lines.
TEST_F(FinancialStmtDMTest, DeletingATotalLineTakesEveryLinkIntoItAlong)
{
    const int id = Statement(QStringLiteral("Laba"), 1, {QStringLiteral("Penjualan:Detail"), QStringLiteral("Jumlah:Total")});
    const int sales = LineID(id, QStringLiteral("Penjualan"));
    const int total = LineID(id, QStringLiteral("Jumlah"));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)").arg(sales).arg(total));
    auto dm = Open(id);
    // The type passed in decides what counts as use: a detail line is in use through the link it
    // has into a total, a total through the link that points at it. Passed as a heading, the same
    // sales line is not in use.
    EXPECT_TRUE(dm->LineInUse(QStringLiteral("Detail"), sales));
    EXPECT_TRUE(dm->LineInUse(QStringLiteral("Total"), total));
    EXPECT_FALSE(dm->LineInUse(QStringLiteral("Heading"), sales));
    GoLine(*dm, QStringLiteral("Penjualan"));
    dm->tblFStmtLTo->Append();
    // A second link from the same line into the same total is refused on assignment, and the
    // message names the total by its heading rather than its ID.
    EXPECT_EQ(ErrorOf([&] { dm->tblFStmtLTo->FieldByName(QStringLiteral("TOTALLINESEQ"))->SetAsInteger(total); }), Exists(QStringLiteral("Jumlah")));
    // The refused value did not stay in the field, so the Post finds no total chosen.
    EXPECT_EQ(ErrorOf([&] { dm->tblFStmtLTo->Post(); }), MustHave(FinancialStmtText::TOTAL.Text()));
    dm->tblFStmtLTo->Cancel();
    GoLine(*dm, QStringLiteral("Jumlah"));
    dm->tblFStmtLin->Delete();
    dm->SaveStatement(true);
    // Counted over the whole table, because the link row carried the ID of Penjualan, a line that
    // still exists.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLTO")), 0);
    EXPECT_EQ(Lines(id), QStringList{QStringLiteral("1:Penjualan:Detail")});
}

// The source is a chain: Penjualan adds into Laba Kotor, which adds into Laba Bersih. The copies
// get new line IDs, so every link has to be rewritten to point at the copied total instead of the
// source's.
TEST_F(FinancialStmtDMTest, CopyingKeepsTheLinesAndLinksOfTotalsReadFirst)
{
    const int src = Statement(QStringLiteral("Sumber"), 1,
                              {QStringLiteral("Penjualan:Detail"), QStringLiteral("Laba Kotor:Total"), QStringLiteral("Laba Bersih:Total")});
    const int sales = LineID(src, QStringLiteral("Penjualan"));
    const int gross = LineID(src, QStringLiteral("Laba Kotor"));
    const int net = LineID(src, QStringLiteral("Laba Bersih"));
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (%1, 1, '4101', '4101')").arg(sales));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)").arg(sales).arg(gross));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 2)").arg(gross).arg(net));
    // The target already has a line of its own, which must survive: one line there plus three
    // copied make the four expected below.
    const int dst = Statement(QStringLiteral("Tujuan"), 2, {QStringLiteral("Judul:Heading")});
    {
        auto dm = Open(dst);
        dm->CopyLinesFrom(src);
        dm->ReopenLines();
        dm->SaveStatement(true);
    }
    EXPECT_EQ(Lines(dst).size(), 4);
    const int cSales = LineID(dst, QStringLiteral("Penjualan"));
    const int cGross = LineID(dst, QStringLiteral("Laba Kotor"));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTFROM from FSTMTLAC where STMTLINID = %1").arg(cSales)), QStringList{QStringLiteral("4101")});
    // The link leads to the copy of Laba Kotor, and SEQENTERED is carried over unchanged.
    EXPECT_EQ(Rows(QStringLiteral("select TOTALLINESEQ, SEQENTERED from FSTMTLTO where STMTLINID = %1").arg(cSales)),
              QStringList{QStringLiteral("%1:1").arg(cGross)});
    // Totals are read from the bottom of the statement up: the total lower down is copied
    // first, so a total adding into a total below it keeps its link, exactly once.
    const int cNet = LineID(dst, QStringLiteral("Laba Bersih"));
    EXPECT_EQ(Rows(QStringLiteral("select TOTALLINESEQ, SEQENTERED from FSTMTLTO where STMTLINID = %1").arg(cGross)),
              QStringList{QStringLiteral("%1:2").arg(cNet)});
    // Laba Bersih had no outgoing link in the source, so its copy must have none either.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLTO where STMTLINID = %1").arg(cNet)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLIN where STMTID = %1").arg(src)), 3);
}

// Every link between totals survives a copy, whichever of the two totals is read first: a total
// lower down that adds into a total above it keeps its link as well.
TEST_F(FinancialStmtDMTest, CopyingKeepsEveryLinkBetweenTotals)
{
    // The totals come before the detail line here, and the lower total adds into the upper one,
    // the reverse of the direction in the test above.
    const int src = Statement(QStringLiteral("Sumber Dua"), 1,
                              {QStringLiteral("Jumlah Atas:Total"), QStringLiteral("Jumlah Bawah:Total"),
                               QStringLiteral("Beban:Detail")});
    const int upper = LineID(src, QStringLiteral("Jumlah Atas"));
    const int lower = LineID(src, QStringLiteral("Jumlah Bawah"));
    const int expense = LineID(src, QStringLiteral("Beban"));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 1)").arg(lower).arg(upper));
    ExecCommit(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) values (%1, %2, 2)").arg(expense).arg(lower));
    const int dst = Statement(QStringLiteral("Tujuan Dua"), 2, {QStringLiteral("Judul:Heading")});
    {
        auto dm = Open(dst);
        dm->CopyLinesFrom(src);
        dm->SaveStatement(true);
    }
    const int cUpper = LineID(dst, QStringLiteral("Jumlah Atas"));
    const int cLower = LineID(dst, QStringLiteral("Jumlah Bawah"));
    const int cExpense = LineID(dst, QStringLiteral("Beban"));
    EXPECT_EQ(Rows(QStringLiteral("select TOTALLINESEQ, SEQENTERED from FSTMTLTO where STMTLINID = %1").arg(cLower)),
              QStringList{QStringLiteral("%1:1").arg(cUpper)});
    EXPECT_EQ(Rows(QStringLiteral("select TOTALLINESEQ, SEQENTERED from FSTMTLTO where STMTLINID = %1").arg(cExpense)),
              QStringList{QStringLiteral("%1:2").arg(cLower)});
    // Counts the links of the whole target, so a link copied twice or an extra one on any line
    // would show up as more than two.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLTO t join FSTMTLIN l on l.STMTLINID = t.STMTLINID where l.STMTID = %1")
                        .arg(dst)),
              2);
}

// Opening a new statement (a negative ID) from a module that shows a stored one starts a new
// header with a fresh ID; the stored statement stays as it was.
TEST_F(FinancialStmtDMTest, OpeningANewStatementAfterAStoredOneStartsANewHeader)
{
    const int stored = Statement(QStringLiteral("Tersimpan"), 1, {QStringLiteral("Judul:Heading")});
    auto dm = Open(stored);
    // Makes sure the module really starts out on the stored statement, or the switch to insert
    // below would prove nothing.
    ASSERT_EQ(dm->tblFStmt->State(), TDataSetState::dsBrowse);
    dm->OpenStatement(-1);
    EXPECT_EQ(dm->tblFStmt->State(), TDataSetState::dsInsert);
    // The new ID must also reach the header record, which the next check compares with the
    // module's own.
    EXPECT_NE(dm->StatementID(), stored);
    EXPECT_EQ(dm->tblFStmt->FieldByName(QStringLiteral("STMTID"))->AsInteger(), dm->StatementID());
    EXPECT_TRUE(dm->tblFStmtLin->IsEmpty());
    // only the format missing: the format is asked for; only the title: no focus request
    Focus.clear();
    dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(QStringLiteral("Baru"));
    EXPECT_EQ(ErrorOf([&] { dm->ValidateHeader(); }), MustHave(FinancialStmtText::FORMAT.Text()));
    // The reverse case: the format is there and the title is missing. The error names the title,
    // yet Focus still holds only the entry from the call before.
    dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->Clear();
    dm->tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->SetAsInteger(2);
    EXPECT_EQ(ErrorOf([&] { dm->ValidateHeader(); }), MustHave(FinancialStmtText::TITLE.Text()));
    EXPECT_EQ(Focus, QStringList{QStringLiteral("format")});
    // The new statement has neither title nor lines at this point. The save goes through without
    // an error and stores nothing, so the one row counted is the old statement.
    dm->SaveStatement(true);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMT")), 1);
}

// The save has three things to write: a changed title, a new line and a changed account row. Only
// the last one meets an obstacle, so whatever was written before it has to be taken back with it.
TEST_F(FinancialStmtDMTest, ASaveFailingHalfWayLeavesTheStoredStatementAsItWas)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail"), QStringLiteral("Bank:Detail")});
    const int bank = LineID(id, QStringLiteral("Bank"));
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM) values (%1, 1, '1102')").arg(bank));
    auto dm = Open(id);
    dm->tblFStmt->Edit();
    dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(QStringLiteral("Neraca Baru"));
    Line(*dm, QStringLiteral("Piutang"), QStringLiteral("Detail"));
    GoLine(*dm, QStringLiteral("Bank"));
    dm->tblFStmtLAc->Edit();
    dm->tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->SetAsString(QStringLiteral("1103"));
    {
        // another workstation holds the account row: the save fails after the header and the
        // new line went in
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update FSTMTLAC set SEQ = SEQ where STMTLINID = %1").arg(bank));
        // Any error will do here; the wording is not pinned down.
        EXPECT_NE(ErrorOf([&] { dm->SaveStatement(true); }), QString());
        other.Commit();
    }
    // The module goes away without another save, and its pending work with it, so the reads below
    // show only what was committed.
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE from FSTMT")), QStringList{QStringLiteral("Neraca")});
    EXPECT_EQ(Lines(id), (QStringList{QStringLiteral("1:Kas:Detail"), QStringLiteral("2:Bank:Detail")}));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTFROM from FSTMTLAC")), QStringList{QStringLiteral("1102")});
}

// The first to change a statement holds it until its save. The turn is then passed to the second
// workstation, and the refusal is checked in both directions.
TEST_F(FinancialStmtDMTest, TwoWorkstationsSavingOneStatementNeverMixTheirWork)
{
    const int id = Statement(QStringLiteral("Neraca"), 6, {QStringLiteral("Kas:Detail")});
    auto first = Open(id);
    auto db2 = testsupport::OpenCompany(Company.Path());
    // This module has its own database connection, as another workstation would. Its callbacks are
    // not set, so nothing it asks is recorded in Asked or Focus.
    auto second = std::make_unique<TdmFinancialStmt>(nullptr, id, nullptr, db2.get());
    second->ConnectDatabase();
    Line(*first, QStringLiteral("Bank"), QStringLiteral("Detail"));
    GoLine(*first, QStringLiteral("Bank"));
    first->tblFStmtLin->Edit();
    // the second workstation is refused at its first change, before it typed anything away
    EXPECT_EQ(ErrorOf([&] { second->tblFStmt->Edit(); }), MSG_CANNOT_LOCKED.Text());
    first->SaveStatement(true);
    // once saved the statement is free again; the second sees the first's line
    second->ReopenLines();
    EXPECT_EQ(second->tblFStmtLin->RecordCount(), 2);
    second->tblFStmt->Edit();
    Line(*second, QStringLiteral("Piutang"), QStringLiteral("Detail"));
    EXPECT_EQ(ErrorOf([&] { first->tblFStmt->Edit(); }), MSG_CANNOT_LOCKED.Text());
    second->SaveStatement(true);
    // The module works on the second connection and has to be released before it.
    second.reset();
    db2.reset();
    // Each workstation's line is there once, numbered on from the other's.
    EXPECT_EQ(Lines(id), (QStringList{QStringLiteral("1:Kas:Detail"), QStringLiteral("2:Bank:Detail"), QStringLiteral("3:Piutang:Detail")}));
}

// The texts contain quotes and pieces of SQL that would break or change a statement if they were
// pasted into it. They must come back unchanged, and the duplicate checks must treat them as plain
// text too.
TEST_F(FinancialStmtDMTest, QuotesAndSqlInTitlesAndHeadingsAreStoredAsTyped)
{
    const QString title = QStringLiteral("O'Neil'); delete from FSTMT; --");
    const QString heading = QStringLiteral("a' or '1'='1");
    int id = 0;
    {
        auto dm = Open(-1);
        id = dm->StatementID();
        Header(*dm, title, 1);
        Line(*dm, heading, QStringLiteral("Heading"));
        dm->tblFStmtLin->Append();
        // Differs from the stored heading only in case, so the check has to find it in spite of
        // the quotes.
        EXPECT_EQ(ErrorOf([&] { dm->tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(QStringLiteral("A' OR '1'='1")); }),
                  Exists(QStringLiteral("A' OR '1'='1")));
        dm->tblFStmtLin->Cancel();
        // Matches no existing heading and must be accepted. Read as a condition, its "or 1=1"
        // would hold for every line and make it look like a duplicate.
        Line(*dm, QStringLiteral("x' or 1=1 --"), QStringLiteral("Heading"));
        dm->SaveStatement(true);
    }
    EXPECT_EQ(Rows(QStringLiteral("select STMTTITLE from FSTMT")), QStringList{title});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FSTMTLIN where STMTID = %1").arg(id)), 2);
    // A second module compares the title with the one now stored in the database, again in another
    // case.
    auto dm = Open(-1);
    EXPECT_EQ(ErrorOf([&] { dm->tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(title.toUpper()); }), Exists(title.toUpper()));
}

// In Indonesian the editor's grids title their columns in Indonesian: the module's titles are
// the program's texts, not English words of its own.
TEST_F(FinancialStmtDMTest, GridTitlesFollowTheClerksLanguage)
{
    // Set before the module is opened and kept to the end of the test, so the language is in force
    // both when the titles are set up and when they are read.
    testsupport::ScopedIndonesianMessages indonesian;
    auto dm = Open(-1);
    struct Case {
        TIBDataSet* DataSet;
        const char* Field;
        const char* Title;
    };
    const Case cases[] = {
        {dm->tblFStmt, "STMTTITLE", "Judul"},     {dm->tblFStmtLin, "LINEHEADING", "Judul Baris"},
        {dm->tblFStmtLin, "LINETYPE", "Tipe"},    {dm->tblFStmtLAc, "ACCOUNTFROM", "Dari"},
        {dm->tblFStmtLAc, "ACCOUNTTO", "Ke"},
    };
    for (const Case& c : cases) {
        // Names the field in a failure message, as all cases share the one check below.
        SCOPED_TRACE(c.Field);
        EXPECT_EQ(c.DataSet->FieldByName(QString::fromLatin1(c.Field))->DisplayLabel(), QString::fromUtf8(c.Title));
    }
}
