// The ledger engine: journal lines, the rows a posting leaves in GLHIST and the work table,
// locks, checks of accounts, departments and projects, and the posting classes.
#include "InvoicePosting.h"
#include "support/LedgerFixture.h"

#include "core/ProjectResourceString.h"
#include "posting/SalesInvoicePoster.h"
#include "posting/VoucherPoster.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "support/IndonesianMessages.h"
#include "support/ScriptedDialogs.h"

using namespace ledgertest;
using namespace testsupport;

namespace {

// Builds one journal line from text amounts. With no prime given the base is used for both, which
// makes the line look like a home-currency one. Note the order: department comes before project
// here, while JournalLine takes project before department, so the two are swapped in the call
// below.
TJurnalLineRec L(const char* account, const char* base, const char* prime = nullptr, int dept = 0, int project = 0)
{
    return JournalLine(QString::fromLatin1(account), C(base), C(prime ? prime : base), project, dept);
}

// Adds only a ready-made journal header to the ledger fixture; the connection, the transaction and
// the row-reading helpers used by the tests come from LedgerTest.
class JournalEngineTest : public LedgerTest {
protected:
    // A voucher header dated 30 April 2024 with Customer as its person and 77 as its invoice.
    // Tests rely on these values: a line without a date of its own lands in period 4, and
    // INVOICEID reads back as 77.
    TJurnalRec Header(int glHistID, const QString& description = QStringLiteral("Test journal"))
    {
        return TJurnalRec(glHistID, QStringLiteral("GL"), QStringLiteral("JV"), description, EncodeDate(2024, 4, 30),
                          QVariant(Customer), 77, 3);
    }
};

// Each case puts a second line beside the same first one (Sales, -10 base, -1 prime) and counts
// what is left: one line if they joined, two if some part of the key differs.
TEST_F(JournalEngineTest, MergingJoinsOnlyLinesOfTheSameAccountDepartmentProjectDateAndAsset)
{
    struct Case {
        const char* name;
        TJurnalLineRec second;
        size_t lines;
    };
    // The variants start from the same Sales line and change one field each, so a case that fails
    // points at the one field that was wrongly put into the key or left out of it.
    TJurnalLineRec dated = L(Accounts::Sales, "-5");
    dated.TransDate = EncodeDate(2024, 3, 15);
    TJurnalLineRec asset = L(Accounts::Sales, "-5");
    asset.FAssetID = 9;
    TJurnalLineRec described = L(Accounts::Sales, "-5");
    described.Description = QStringLiteral("other text");
    const Case cases[] = {
        {"same key", L(Accounts::Sales, "-5", "-0.5"), 1},
        {"other department", L(Accounts::Sales, "-5", "-5", Dept), 2},
        {"other project", L(Accounts::Sales, "-5", "-5", 0, Project), 2},
        {"other date", dated, 2},
        {"other asset", asset, 2},
        {"other description still merges", described, 1},
        {"account compared with case", L("4101 ", "-5"), 2},
    };
    for (const Case& c : cases) {
        TPost_JV post;
        TJurnalLineList lines;
        post.AddOrMergeLine(lines, L(Accounts::Sales, "-10", "-1"));
        // The second line goes through the same routine as the first, which either adds to the
        // line already in the list or appends a new one.
        post.AddOrMergeLine(lines, c.second);
        ASSERT_EQ(lines.size(), c.lines) << c.name;
        if (c.lines == 1) {
            EXPECT_EQ(lines[0].BaseAmount, C("-10") + c.second.BaseAmount) << c.name;
            EXPECT_EQ(lines[0].PrimeAmount, C("-1") + c.second.PrimeAmount) << c.name;
            // The first line's description stays after a merge. It was empty, so even the case
            // that brings "other text" leaves it empty.
            EXPECT_TRUE(lines[0].Description.isEmpty()) << c.name;
        }
    }
    // The list routine of receipts merges on the account alone.
    TJurnalLineList lines;
    // These two lines differ in department and in project, which AddOrMergeLine would keep apart;
    // here they become one line of 10 + 5 = 15.
    MergeJournalLine(lines, L(Accounts::Receivable, "10", "10", Dept));
    MergeJournalLine(lines, L(Accounts::Receivable, "5", "5", 0, Project));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(SumJournalLines(lines), C("15"));
    // An empty list sums to zero, so callers need no special case for it.
    EXPECT_EQ(SumJournalLines({}), Currency());
}

// Posts two lines that differ in where their date, text and person come from, then reads the rows
// back field by field. The first line carries its own date and text, the second leaves both to the
// header.
TEST_F(JournalEngineTest, PostingWritesOneHistoryRowPerLineThroughTheWorkTable)
{
    TPost_JV post;
    TJurnalLineList lines;
    TJurnalLineRec dated = L(Accounts::Cash, "150000.0001", "10", Dept, Project);
    // A March date under an April header: the row must take both its TRANSDATE and its GLPERIOD
    // from the line, hence period 3 below and not 4.
    dated.TransDate = EncodeDate(2024, 3, 15);
    dated.Description = QStringLiteral("own text");
    post.AddLine(lines, dated);
    TJurnalLineRec person = L(Accounts::Sales, "-150000.0001", "-10");
    // Only this line names a person. A voucher takes the person from the line and not from the
    // header, so this row gets Vendor and the other one stays null although the header holds
    // Customer.
    person.PersonID = Vendor;
    post.AddLine(lines, person);
    // 81 characters go in and the header cuts them to 80, so the text that reaches
    // TRANSDESCRIPTION is already shortened before anything is written.
    TJurnalRec header = Header(501, QString(81, QLatin1Char('x')));
    EXPECT_EQ(header.Description().size(), 80);
    post.PostJournal(Q(), header, lines);
    // A successful posting empties the caller's list. Code that wants to post again has to fill it
    // anew, as the reposting test does.
    EXPECT_TRUE(lines.empty());
    Commit();

    ExecSQLValues(Q(), QStringLiteral("select SEQ, GLACCOUNT, GLYEAR, GLPERIOD, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                                      "TRANSDESCRIPTION, PERSONID, INVOICEID, DEPTID, PROJECTID, FASSETID, SOURCE, "
                                      "TRANSTYPE from GLHIST where GLHISTID = 501 order by SEQ"));
    ASSERT_FALSE(Q().Eof());
    // SEQ counts from 0 in the order the lines were added, and the checks that follow rely on that
    // order.
    EXPECT_EQ(Q().Fields(0).AsInteger(), 0);
    EXPECT_EQ(Q().Fields(1).AsString(), QString(Accounts::Cash));
    EXPECT_EQ(Q().Fields(2).AsInteger(), 2024);
    EXPECT_EQ(Q().Fields(3).AsInteger(), 3);
    EXPECT_EQ(Q().Fields(4).AsDateTime(), EncodeDate(2024, 3, 15));
    EXPECT_EQ(Q().Fields(5).AsCurrency(), C("150000.0001"));
    EXPECT_EQ(Q().Fields(6).AsCurrency(), C("10"));
    EXPECT_EQ(Q().Fields(7).AsString(), QStringLiteral("own text"));
    EXPECT_TRUE(Q().Fields(8).IsNull()) << "a voucher writes the line's person, and this line has none";
    // The invoice number comes from the header and is the same for both rows, unlike the person.
    EXPECT_EQ(Q().Fields(9).AsInteger(), 77);
    EXPECT_EQ(Q().Fields(10).AsInteger(), Dept);
    EXPECT_EQ(Q().Fields(11).AsInteger(), Project);
    EXPECT_TRUE(Q().Fields(12).IsNull());
    EXPECT_EQ(Q().Fields(13).AsString(), QStringLiteral("GL"));
    ASSERT_TRUE(Q().Next());
    EXPECT_EQ(Q().Fields(0).AsInteger(), 1);
    EXPECT_EQ(Q().Fields(3).AsInteger(), 4) << "the header's date gives the period";
    EXPECT_EQ(Q().Fields(4).AsDateTime(), EncodeDate(2024, 4, 30));
    EXPECT_EQ(Q().Fields(7).AsString(), QString(80, QLatin1Char('x')));
    EXPECT_EQ(Q().Fields(8).AsInteger(), Vendor);
    EXPECT_TRUE(Q().Fields(10).IsNull());
    EXPECT_TRUE(Q().Fields(11).IsNull());
    // Exactly two rows: the posting adds no rounding or balancing row of its own when the journal
    // already balances.
    EXPECT_FALSE(Q().Next());
    Q().Close();
    // GLBALANCETEMP is only a passage: its rows are gone once the posting is done. GLHIST_UPDATE
    // keeps one entry for each row written, with INVERT = 1 for an amount put in.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE where INVERT = 1")), 2);
}

// The rows of a long journal go to the server many at a time: every row is written with its own
// sequence, account, amounts, department and date, whatever the number of lines (one row alone,
// a group of two, a voucher's six, a full group of sixteen, a full group and a row or two after
// it, two full groups, two and a row after them), and a row
// another user holds the account of, in the middle of a later group, is refused as a single row
// always was (named, the rows before it written, none after).
TEST_F(JournalEngineTest, LongJournalsWriteEveryRowAndARowHeldLaterIsRefusedByName)
{
    // The counts sit on both sides of the sixteen-row group: 16 fills one, 17 and 18 spill into a
    // second, 32 fills two and 33 starts a third. An error in the leftover rows shows at one of
    // these.
    for (const int count : {1, 2, 6, 16, 17, 18, 32, 33}) {
        SCOPED_TRACE(count);
        TPost_JV post;
        TJurnalLineList lines;
        std::vector<GLRow> expected;
        Currency total;
        for (int i = 0; i < count - 1; ++i) {
            // Each amount is different (1.0001, 2.0001, 3.0001 and so on), so a row written with
            // its neighbour's values cannot pass unnoticed. The last digit also shows that no
            // decimals are lost.
            const Currency a = Currency(i + 1) + C("0.0001");
            // Odd rows carry a department and even rows none, so a null and a value alternate
            // within one group and a parameter left over from the row before would show.
            TJurnalLineRec line = JournalLine(QString(Accounts::Cash), a, a, 0, i % 2 ? Dept : 0);
            // The day stays between 1 and 28, which is valid in any month. Row 12, for example,
            // gets 13 January: the month has wrapped round while the day goes on.
            line.TransDate = EncodeDate(2024, 1 + i % 12, 1 + i % 28);
            post.AddLine(lines, line);
            expected.push_back(GLRow{QString(Accounts::Cash), a, a, i % 2 ? Dept : 0, 0});
            total += a;
        }
        // The closing line balances the rest. With six lines the five before it add up to 15 +
        // 0.0005, so it is -15.0005. It has no date and must take the header's.
        post.AddLine(lines, JournalLine(QString(Accounts::Sales), -total, -total, 0, 0));
        expected.push_back(GLRow{QString(Accounts::Sales), -total, -total, 0, 0});
        // Adding the count to 700 gives each journal its own number, so the journals of the
        // earlier rounds stay in the table without disturbing this one.
        TJurnalRec header = Header(700 + count);
        post.PostJournal(Q(), header, lines);
        EXPECT_EQ(Journal(700 + count), expected);
        ExecSQLValues(Q(), QStringLiteral("select SEQ, TRANSDATE, GLPERIOD from GLHIST where GLHISTID = ? order by SEQ"),
                      {700 + count});
        // The sequence must run without a gap across group boundaries, so it is compared with the
        // loop counter and not just checked for order.
        for (int i = 0; i < count; ++i, Q().Next()) {
            ASSERT_FALSE(Q().Eof());
            EXPECT_EQ(Q().Fields(0).AsInteger(), i);
            // Rows before the last have the date worked out above; the last one has the header's
            // 30 April, so its period is 4 whatever the count.
            const TDateTime date = i < count - 1 ? EncodeDate(2024, 1 + i % 12, 1 + i % 28) : EncodeDate(2024, 4, 30);
            EXPECT_EQ(Q().Fields(1).AsDateTime(), date);
            EXPECT_EQ(Q().Fields(2).AsInteger(), i < count - 1 ? 1 + i % 12 : 4);
        }
        Q().Close();
    }
    Commit();

    // The account is committed before the second user starts, since an uncommitted row would not
    // be visible to another transaction.
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                        "('4199', 'Being removed', 14, 1)"));
    Commit();
    // Taken before the failing posting, so that the rollback at the end can be shown to bring back
    // exactly this number of rows.
    const int before = RowCount(QStringLiteral("select count(*) from GLHIST"));
    // The second user's delete stays open while this object lives, so the account is held during
    // the whole posting below.
    SecondUser other(Company.Path(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '4199'"));
    TPost_JV post;
    TJurnalLineList lines;
    for (int i = 0; i < 20; ++i)
        post.AddLine(lines, L(i == 18 ? "4199" : Accounts::Cash, i < 19 ? "1" : "-19"));
    TJurnalRec header = Header(800);
    try {
        post.PostJournal(Q(), header, lines);
        ADD_FAILURE() << "the held account was taken";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("4199"))) << e.Message().toStdString();
    }
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = 800")), 18)
        << "the rows before the held one";
    Tr->Rollback();
    Tr->StartTransaction();
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST")), before);
}

// Uses the sales invoice class because it takes the person from the header; a voucher would take
// it from the lines and tell nothing here.
TEST_F(JournalEngineTest, HeaderPersonAndInvoiceOfZeroOrNullAreWrittenAsNull)
{
    // The three rounds post under the same journal number. Each posting replaces the one before,
    // so the count of rows stays at 2 and does not grow to 4 and 6.
    for (const Variant& person : {Variant(0), VarNull(), Variant(Customer)}) {
        TPost_SI post;
        TJurnalLineList lines{L(Accounts::Receivable, "10"), L(Accounts::Sales, "-10")};
        // The invoice is given as 0 here, which must be stored as null: a 0 would point to a
        // document that does not exist.
        TJurnalRec header(600, QString(), QString(), QStringLiteral("x"), EncodeDate(2024, 1, 2), person, 0, 1);
        post.PostJournal(Q(), header, lines);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = 600 and INVOICEID is null")), 2);
        // count(PERSONID) skips nulls, so it gives 0 for the person 0 and for the null person, and
        // 2 only when Customer was written on both rows.
        EXPECT_EQ(RowCount(QStringLiteral("select count(PERSONID) from GLHIST where GLHISTID = 600")),
                  person.toInt() == Customer ? 2 : 0);
    }
}

// An empty list is accepted quietly, without raising a balance error, so a caller whose document
// produces no lines can post without asking first.
TEST_F(JournalEngineTest, EmptyListWritesNothingAndRaisesNothing)
{
    TPost_JV post;
    TJurnalLineList lines;
    TJurnalRec header = Header(502);
    post.PostJournal(Q(), header, lines);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST")), 0);
}

// Follows one journal number through its life: posted with three lines, posted again with two,
// voided through the delete mark, posted once more and finally removed by the deletion row.
TEST_F(JournalEngineTest, RepostingReplacesTheJournalAndTheDeletionRowRemovesIt)
{
    TPost_JV post;
    TJurnalLineList lines{L(Accounts::Cash, "100"), L(Accounts::Sales, "-60"), L(Accounts::ServiceRevenue, "-40")};
    TJurnalRec first = Header(503);
    post.PostJournal(Q(), first, lines);
    // The list is filled again because the first posting emptied it. The service revenue line is
    // left out on purpose, to show that rows no longer in the journal disappear.
    lines = {L(Accounts::Cash, "70"), L(Accounts::Sales, "-70")};
    TJurnalRec again = Header(503);
    post.PostJournal(Q(), again, lines);
    EXPECT_EQ(Journal(503), (std::vector<GLRow>{{Accounts::Cash, C("70"), C("70")},
                                                {Accounts::Sales, C("-70"), C("-70")}}));

    // Void rows (delete mark) remove the journal without writing rows.
    lines = {L(Accounts::Cash, "70"), L(Accounts::Sales, "-70")};
    // With the delete mark set the lines are still passed in, but they only accompany the removal:
    // the old rows go and none of these two is written.
    TJurnalRec voided = Header(503);
    voided.SetDeleteMark(true);
    post.PostJournal(Q(), voided, lines);
    EXPECT_TRUE(Journal(503).empty());

    lines = {L(Accounts::Cash, "5"), L(Accounts::Sales, "-5")};
    TJurnalRec last = Header(503);
    post.PostJournal(Q(), last, lines);
    // The deletion row needs only the journal number and no lines, so a document can be removed by
    // a caller that no longer knows what was posted.
    post.InsertBalanceTemp(Q(), 3, 503, QStringLiteral("Delete Journal Voucher JV-1"));
    EXPECT_TRUE(Journal(503).empty());
    // Every amount written was taken back in the rebuild's work table.
    EXPECT_EQ(Amount(QStringLiteral("select coalesce(sum(INVERT * BASEAMOUNT), 0) from GLHIST_UPDATE")), Currency());
    // The -40 line was in the first posting only, so its account has two entries in the work
    // table: one when it was written and one with the opposite sign when the reposting took it
    // back.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST_UPDATE where GLACCOUNT = '4102'")), 2);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
    // A journal without rows: the deletion row writes nothing.
    post.InsertBalanceTemp(Q(), 3, 999, QStringLiteral("Delete nothing"));
    // The number 999 was never posted. The call must neither fail nor leave a trace in the
    // history.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST")), 0);
}

// The engine writes no journal whose base amounts do not add up to exactly zero: even a
// difference of one ten-thousandth is refused, before any row is written, and the list is
// left as it was.
TEST_F(JournalEngineTest, UnbalancedJournalIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* difference;
        bool refused;
    };
    // The middle cases, 0.0089 and 0.009, lie within the limit that the document rounding policy
    // would accept. They are refused here because this Post names no policy and so is held to an
    // exact balance.
    const Case cases[] = {{"0", false},      {"0.0001", true}, {"-0.0001", true}, {"0.0089", true},
                          {"-0.0089", true}, {"0.009", true},  {"-0.01", true},   {"1000", true}};
    int id = 700;
    for (const Case& c : cases) {
        TPost_SI post;
        // Only the base side is put out; the prime amounts are 1000 and -1000 in each case. The
        // refusal therefore comes from the base amounts alone.
        TJurnalLineList lines{L(Accounts::Receivable, "1000"),
                              JournalLine(QString(Accounts::Sales), C("-1000") + C(c.difference),
                                                             C("-1000"))};
        try {
            // The description is left empty here, which is allowed because Post fills in a default
            // text before the engine looks at the header.
            TJurnalRec header(id, QString(), QString(), QString(), EncodeDate(2024, 5, 1), VarNull(), 0, 1);
            post.Post(Q(), header, QStringLiteral("SI-%1").arg(id), 0, lines);
            EXPECT_FALSE(c.refused) << c.difference;
        } catch (const Exception& e) {
            EXPECT_TRUE(c.refused) << c.difference;
            EXPECT_EQ(e.Message(), QStringLiteral("Double Entry Error, try again! "));
            // A refused posting must not empty the list as a successful one does, so the caller
            // can correct the lines and try again with them.
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[0].BaseAmount, C("1000")) << "the list is left as it was";
        }
        // Either both rows are there or none: the balance is checked before the first row goes
        // out, so no rollback is needed to get a clean table.
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)), c.refused ? 0 : 2);
        ++id;
    }
    // Looks over the whole ledger and not only the journals of this test's loop, so a journal
    // written out of balance under some other number would show too.
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// Whoever posts: a posting class's own operation, the engine called directly, the voucher's
// poster or the sales invoice's poster, a journal out by more than the rounding line its
// poster names (none for the posting classes) never reaches the ledger. Here it is out by 0.01,
// beyond the voucher's 0.0005 and the sales invoice's 0.009.
TEST_F(JournalEngineTest, UnbalancedJournalIsRefusedAtTheEngineWhateverTheCaller)
{
    using Poster = std::function<void(TIBSQL&, TJurnalRec&, TJurnalLineList&)>;
    // Each entry hides one way of posting behind the same signature, so that one loop can send
    // them all the same unbalanced lines. An entry for a new posting class belongs here too.
    const std::pair<const char*, Poster> callers[] = {
        {"engine", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().PostJournal(q, h, l); }},
        {"sales invoice", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_SI().Post(q, h, "SI-1", 0, l); }},
        {"purchase invoice", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_PI().Post(q, h, "PI-1", 1, l); }},
        {"customer receipt", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_CR().Post(q, h, "CR-1", l); }},
        {"sales return", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_CM().Post(q, h, "SR-1", l); }},
        {"vendor payment", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_MP().Post(q, h, "VP-1", l); }},
        {"purchase return", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_DM().Post(q, h, "PR-1", l); }},
        {"job costing", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JC().Post(q, h, "JC-1", l); }},
        {"adjustment", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_IA().Post(q, h, "adj", l); }},
        {"voucher", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().Post(q, h, 0, "jv", l); }},
        {"production result", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_ProdResult().Post(q, h, "R1", l); }},
        {"material release",
         [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_MaterialRelease().Post(q, h, "M1", "m", l); }},
        {"material in use", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_MatInUsed().Post(q, h, "U1", l); }},
        {"asset disposal", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_DisposedFA().Post(q, h, l); }},
        {"asset acquisition", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_AquisitionFA().Post(q, h, l); }},
        {"voucher poster",
         [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) {
             // The voucher poster takes a document and not a journal, so the unbalanced lines are
             // copied into one. It builds its own journal from them and posts it with the rounding
             // that vouchers allow.
             TVoucherPosting v;
             v.GLHistID = h.GLHistID();
             v.TransDate = h.TransDate();
             v.Description = QStringLiteral("jv");
             for (const TJurnalLineRec& line : l) {
                 TVoucherLine vl;
                 vl.GLAccount = line.GLAccount;
                 // Base and prime are copied as they are, so the difference of 0.01 arrives
                 // unchanged at the poster's own balance check.
                 vl.GLAmount = line.BaseAmount;
                 vl.PrimeAmount = line.PrimeAmount;
                 v.Lines.push_back(vl);
             }
             TPost_JV post;
             TVoucherPoster(post).Post(q, v);
         }},
        {"sales invoice poster",
         [](TIBSQL& q, TJurnalRec& h, TJurnalLineList&) {
             // Figures no rounding explains: cash received into a bank quoted the other way
             // round from the invoice's currency, so that the bank and the receivable differ.
             TSalesInvoicePosting inv;
             // The journal lines are ignored for this caller, because the poster works out its
             // lines from the invoice's figures. Only the number and the date are taken from the
             // header.
             inv.GLHistID = h.GLHistID();
             inv.InvoiceNo = QStringLiteral("SI-9");
             inv.InvoiceDate = inv.ChequeDate = h.TransDate();
             // Customer, currency and receivable account are all in dollars, so these fit
             // together; the imbalance comes from the payment side alone.
             inv.CustomerID = DollarCustomer;
             inv.CurrencyID = Dollar;
             inv.CustomerForeign = true;
             inv.Rate = C("15000");
             inv.ARAccount = QString(Accounts::DollarReceivable);
             inv.Subtotal = C("100");
             inv.Items = {SalesLine("S", "1", "100", "0")};
             inv.DepositTo = QString(Accounts::DollarBank);
             // 40 of the 100 is paid at once. Without a payment no bank line would arise and the
             // invoice would have nothing to put it out of balance.
             inv.Payment = C("40");
             inv.BankForeign = true;
             inv.BankRateType = 1;
             TPost_SI post;
             post.Post(q, inv);
         }},
    };
    // Each caller gets its own journal number, so rows left by one could not be taken for those of
    // another.
    int id = 720;
    for (const auto& [name, post] : callers) {
        TJurnalRec header(id, QString(), QString(), QStringLiteral("x"), EncodeDate(2024, 5, 1), VarNull(), 0, 1);
        // 1000 against -999.99 leaves 0.01, twenty times the voucher's limit and just over the
        // sales invoice's.
        TJurnalLineList lines{L(Accounts::Cash, "1000"), L(Accounts::Sales, "-999.99")};
        try {
            post(Q(), header, lines);
            ADD_FAILURE() << name << ": posted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Double Entry Error, try again! ")) << name;
        }
        // The work table is checked as well as the history: a row left behind there would still be
        // waiting to be handled although the journal was refused.
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0) << name;
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)), 0) << name;
        ++id;
    }
}

// The named rounding policies: a difference up to the limit comes off the first line, and the
// journal written balances exactly; one unit beyond it refuses.
TEST_F(JournalEngineTest, RoundingPoliciesTakeSmallDifferencesOntoTheFirstLineAndRefuseTheRest)
{
    struct Case {
        const char* name;
        TBalancePolicy policy;
        const char* difference;
        bool refused;
    };
    // Every policy is tried at its limit and just past it. The limit itself is still accepted:
    // 0.0005 passes and 0.0006 does not, 0.009 passes and 0.0091 does not. The sign makes no
    // difference.
    const Case cases[] = {
        {"exact, none", JournalBalance::Exact, "0", false},
        {"exact, one unit", JournalBalance::Exact, "0.0001", true},
        {"voucher at its limit", JournalBalance::VoucherRounding, "0.0005", false},
        {"voucher the other way", JournalBalance::VoucherRounding, "-0.0005", false},
        {"voucher beyond", JournalBalance::VoucherRounding, "0.0006", true},
        {"revaluation at 0.04", JournalBalance::RevaluationRounding, "0.04", false},
        {"revaluation at its limit", JournalBalance::RevaluationRounding, "-0.05", false},
        {"revaluation at 0.06", JournalBalance::RevaluationRounding, "0.06", true},
        {"document at its limit", JournalBalance::DocumentRounding, "0.009", false},
        {"document beyond", JournalBalance::DocumentRounding, "-0.0091", true},
    };
    int id = 760;
    for (const Case& c : cases) {
        TPost_JV post;
        // The first two lines cancel out, so the third is the whole difference. It is taken off
        // the first line: with 0.0005 the cash line becomes 499.9995, with -0.05 it becomes
        // 500.05.
        TJurnalLineList lines{L(Accounts::Cash, "500", "500"), L(Accounts::Sales, "-500"),
                              JournalLine(QString(Accounts::ServiceRevenue), C(c.difference), Currency())};
        TJurnalRec header = Header(id);
        try {
            // The policy is the optional last argument; where it is left out, as in the tests
            // above, the engine demands an exact balance.
            post.PostJournal(Q(), header, lines, c.policy);
            EXPECT_FALSE(c.refused) << c.name;
            // A rupiah line: its prime amount follows its base.
            EXPECT_EQ(Journal(id)[0], (GLRow{QString(Accounts::Cash), C("500") - C(c.difference),
                                             C("500") - C(c.difference)}))
                << c.name;
            // Summed by the database from the stored rows, so it proves that the corrected first
            // line was really written and not only changed in memory.
            EXPECT_EQ(Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = %1").arg(id)), Currency())
                << c.name;
        } catch (const Exception& e) {
            EXPECT_TRUE(c.refused) << c.name;
            EXPECT_EQ(e.Message(), QStringLiteral("Double Entry Error, try again! ")) << c.name;
            EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)), 0) << c.name;
        }
        // The check without writing agrees with the engine.
        TJurnalLineList again{L(Accounts::Cash, "500"), L(Accounts::Sales, "-500"),
                              JournalLine(QString(Accounts::ServiceRevenue), C(c.difference), {})};
        // BalanceJournal does the balance check on its own, without a database. It must refuse in
        // the same cases as the posting, or a check made beforehand would promise what the engine
        // then rejects.
        if (c.refused)
            EXPECT_THROW(BalanceJournal(again, c.policy), Exception) << c.name;
        else {
            // The call changes the first line in the caller's list, which is why the sum of the
            // list is zero afterwards.
            BalanceJournal(again, c.policy);
            EXPECT_EQ(SumJournalLines(again), Currency()) << c.name;
        }
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// The rounding line only rounds: a difference within the limit that the first line cannot take
// without being emptied, changing sides, or receiving an amount it never had is refused like
// any other, and nothing is written. Differences it can take are taken, in either direction.
TEST_F(JournalEngineTest, TheRoundingLineNeverVanishesNorChangesSides)
{
    // The lines of each case differ by no more than 0.0005, which is within the voucher policy.
    // What decides is whether the first line can bear the correction.
    struct Case {
        const char* name;
        TJurnalLineList lines;
        const char* firstAfter; // nullptr: refused
    };
    // Worked out: 0.0003 less the difference of 0.0005 would be -0.0002, a change of side, so it
    // is refused; 0.0002 less -0.0003 is 0.0005, which stays a debit and is taken. For the credit,
    // -100 less 0.0003 gives -100.0003.
    const Case cases[] = {
        {"two debits 0.0003 and 0.0002, no credit: the first would become a credit",
         {L(Accounts::OfficeExpense, "0.0003"), L(Accounts::Cash, "0.0002")}, nullptr},
        {"one line of 0.0004: it would be emptied", {L(Accounts::OfficeExpense, "0.0004")}, nullptr},
        {"credit first, out by -0.0005: it would become a debit",
         {L(Accounts::Cash, "-0.0002"), L(Accounts::OfficeExpense, "-0.0003")}, nullptr},
        {"first line of no home amount (a foreign cent at a tiny rate)",
         {L(Accounts::DollarBank, "0", "0.0001"), L(Accounts::OfficeExpense, "0.0003")}, nullptr},
        {"a small first line growing on its side", {L(Accounts::OfficeExpense, "0.0002"),
                                                    L(Accounts::Cash, "-0.0005")}, "0.0005"},
        {"a small first line shrinking on its side",
         {L(Accounts::OfficeExpense, "0.0004"), L(Accounts::Cash, "-0.0001")}, "0.0001"},
        {"a credit first line", {L(Accounts::Cash, "-100"), L(Accounts::OfficeExpense, "100.0003")}, "-100.0003"},
        {"a dollar first line: its dollars stay", {L(Accounts::DollarBank, "1500000", "100"),
                                                   L(Accounts::OfficeExpense, "-1500000.0003")},
         "1500000.0003"},
    };
    int id = 790;
    for (const Case& c : cases) {
        TPost_JV post;
        // A copy is posted because a successful posting empties the list, and the checks below
        // still need the lines as they were.
        TJurnalLineList lines = c.lines;
        TJurnalRec header = Header(id);
        try {
            post.PostJournal(Q(), header, lines, JournalBalance::VoucherRounding);
            // A null text marks a case that must be refused, so arriving here with one means the
            // engine accepted a correction it should have turned down.
            EXPECT_TRUE(c.firstAfter) << c.name << ": posted";
            if (c.firstAfter) {
                const GLRow first = Journal(id).at(0);
                EXPECT_EQ(first.Base, C(c.firstAfter)) << c.name;
                // A home-currency line keeps its prime equal to its base; a foreign one keeps its own.
                const TJurnalLineRec& before = c.lines.front();
                // Equal base and prime mark a line as home currency, and its prime follows the
                // correction. The dollar line has 1,500,000 against 100, so its base becomes
                // 1500000.0003 and the 100 stays.
                EXPECT_EQ(first.Prime, before.PrimeAmount == before.BaseAmount ? first.Base : before.PrimeAmount)
                    << c.name;
            }
        } catch (const Exception& e) {
            EXPECT_FALSE(c.firstAfter) << c.name << ": " << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QStringLiteral("Double Entry Error, try again! ")) << c.name;
            EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)), 0) << c.name;
            // As many lines as before: a refusal does not empty the list.
            EXPECT_EQ(lines.size(), c.lines.size()) << c.name;
        }
        ++id;
    }
    // No stored row may have a base of zero, which is what would have remained of the single line
    // of 0.0004 if the correction had gone through.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where BASEAMOUNT = 0")), 0);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// Amounts at the edge of the currency range: lines whose running sum leaves the range are
// refused before anything is written, whatever the policy, even when they would balance in the
// end; the largest amount that balances is written as it is.
TEST_F(JournalEngineTest, AmountsAtTheEdgeOfTheRangeAreRefusedOrWrittenWhole)
{
    // The largest amount a Currency can hold: it is a 64-bit whole number counting
    // ten-thousandths, so one unit more no longer fits.
    const char* max = "922337203685477.5807";
    // The negative of the same figure, so that the two cancel out exactly and neither leaves the
    // range when its sign is turned.
    const char* negMax = "-922337203685477.5807";
    struct Case {
        const char* name;
        TJurnalLineList lines;
        TBalancePolicy policy;
        bool refused;
    };
    // In the first two cases the sum after the second debit would be twice the maximum. The
    // credits would bring it back to zero, but the sum must not be allowed to wrap round on the
    // way, so the journal is refused at that point.
    const Case cases[] = {
        {"two debits at the top of the range, then two credits",
         {L(Accounts::Cash, max), L(Accounts::OfficeExpense, max), L(Accounts::Sales, negMax),
          L(Accounts::ServiceRevenue, negMax)}, JournalBalance::Exact, true},
        {"the same under the voucher's rounding line",
         {L(Accounts::Cash, max), L(Accounts::OfficeExpense, max), L(Accounts::Sales, negMax),
          L(Accounts::ServiceRevenue, negMax)}, JournalBalance::VoucherRounding, true},
        {"the top of the range one unit out", {L(Accounts::Cash, max), L(Accounts::Sales, "-922337203685477.5806")},
         JournalBalance::Exact, true},
        {"the top of the range against itself", {L(Accounts::Cash, max), L(Accounts::Sales, negMax)},
         JournalBalance::VoucherRounding,
         false},
    };
    int id = 820;
    for (const Case& c : cases) {
        TPost_JV post;
        TJurnalLineList lines = c.lines;
        TJurnalRec header = Header(id);
        bool refused = false;
        try {
            // The exception is caught by its general type below, so these cases establish that the
            // journal is refused but not with which message.
            post.PostJournal(Q(), header, lines, c.policy);
        } catch (const std::exception&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.name;
        // All or nothing: no row for a refused journal, and one for each line when the amounts are
        // accepted.
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)),
                  c.refused ? 0 : int(c.lines.size()))
            << c.name;
        if (refused)
            EXPECT_EQ(lines.size(), c.lines.size()) << c.name;
        ++id;
    }
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// Checks two things for each case: that the suspended account is reported before a row is written,
// and that the same list can be posted once the check is switched off.
TEST_F(JournalEngineTest, SuspendedAccountStopsThePostingBeforeAnyRowUnlessTheCheckIsOff)
{
    // Journals written in one block (which asks of the accounts itself) and in several, the
    // suspended account first, last or on a line whose department does not exist.
    struct Case {
        int lines;
        int suspendedAt; // the line on the suspended account
        bool badDepartment;
    };
    // Two and sixteen lines fit in one block, seventeen and forty need more. With 17 lines the
    // suspended account is alone in the second block, so it must be found before the first block
    // is written.
    const Case cases[] = {{2, 1, false}, {2, 0, false}, {16, 15, false}, {16, 7, true}, {17, 16, false}, {40, 0, false}};
    int id = 5040;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SCOPED_TRACE(c.suspendedAt);
        TPost_JV post;
        TJurnalLineList lines;
        for (int i = 0; i < c.lines; ++i) {
            const bool last = i == c.lines - 1;
            // All lines but the last are 1 and the last takes back their sum, for example 15 times
            // 1 and one of -15. The journal balances, so the balance check cannot refuse it first.
            const Currency a = last ? -Currency(c.lines - 1) : Currency(1);
            // The suspended account wins over the Sales account when it is on the last line. In
            // the case with a bad department both faults are on the same line, and the suspension
            // must be the one reported.
            TJurnalLineRec line = JournalLine(QString::fromLatin1(i == c.suspendedAt ? Accounts::SuspendedCash : last ? Accounts::Sales : Accounts::Cash), a, a,
                                              0, c.badDepartment && i == c.suspendedAt ? 987654 : 0);
            line.TransDate = EncodeDate(2024, 1 + i % 12, 1 + i % 28);
            post.AddLine(lines, line);
        }
        TJurnalRec header = Header(id);
        try {
            post.PostJournal(Q(), header, lines);
            ADD_FAILURE() << "posted on a suspended account";
        } catch (const Exception& e) {
            // The engine names the account with its number and its name. CheckSuspendedAccount,
            // tested further down, reports the number alone.
            EXPECT_EQ(e.Message(), QStringLiteral("Account '1199', Old cash has been suspended"));
        }
        // The list is kept whole after the refusal, which is what allows the second posting below
        // to use it again.
        EXPECT_EQ(lines.size(), size_t(c.lines));
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id)), 0);
        EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP where GLHISTID = %1").arg(id)), 0);
        // The case with the unknown department is left out, since that row could not be written
        // even with the suspended check off.
        if (!c.badDepartment) {
            // The switch belongs to the posting object, so it affects the next posting of this
            // object only and not those of others.
            post.CheckSuspended = false;
            post.PostJournal(Q(), header, lines);
            EXPECT_EQ(Journal(id).size(), size_t(c.lines));
        }
        ++id;
    }
}

// A journal whose block fails (a department, project, asset or account that does not exist, or
// one another user holds while deleting it) is described alike with the suspended check on or
// off, whether the block asked of the accounts itself (up to sixteen lines) or not, and leaves
// the same rows.
TEST_F(JournalEngineTest, AFailingBlockIsDescribedAsWithTheSuspendedCheckOff)
{
    // Both rows are committed before use because a second user's connection has to see them in
    // order to hold them.
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (77, 'D-77', 'Going')"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                        "('4199', 'Being removed', 14, 1)"));
    Commit();
    struct Case {
        const char* name;
        const char* account;
        int dept, project, asset;
        const char* heldBy; // a second user's uncommitted delete, or none
    };
    // Each case spoils one reference of a single line and leaves the others at 0, so the message
    // can only be about that one.
    const Case cases[] = {
        {"department", Accounts::Cash, 987654, 0, 0, nullptr},
        {"project", Accounts::Cash, 0, 987654, 0, nullptr},
        {"asset", Accounts::Cash, 0, 0, 987654, nullptr},
        {"account", "9999", 0, 0, 0, nullptr},
        {"held department", Accounts::Cash, 77, 0, 0, "delete from DEPARTMENT where DEPTID = 77"},
        {"held account", "4199", 0, 0, 0, "delete from GLACCNT where GLACCOUNT = '4199'"},
    };
    int id = 5100;
    for (const Case& c : cases)
        for (const int count : {2, 5, 16, 17}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(count);
            // The second user is created anew for each count and released at the end of the round,
            // so both postings of a pair meet the same held row.
            std::unique_ptr<SecondUser> other;
            if (c.heldBy)
                other = std::make_unique<SecondUser>(Company.Path(), QString::fromLatin1(c.heldBy));
            // Index 0 holds the outcome with the suspended check off and index 1 the one with it
            // on; the two are compared after the loop.
            QString message[2];
            int rows[2] = {0, 0};
            for (int check = 0; check < 2; ++check) {
                TPost_JV post;
                // Apart from this switch the two rounds build identical journals.
                post.CheckSuspended = check == 1;
                TJurnalLineList lines;
                for (int i = 0; i < count; ++i) {
                    const bool last = i == count - 1, odd = i == count / 2;
                    const Currency a = last ? -Currency(count - 1) : Currency(1);
                    // The faulty line keeps its regular amount and only its references change, so
                    // the journal still balances and gets past the balance check.
                    TJurnalLineRec line = JournalLine(QString::fromLatin1(odd ? c.account : last ? Accounts::Sales : Accounts::Cash), a, a,
                                                      odd ? c.project : 0, odd ? c.dept : 0);
                    if (odd)
                        line.FAssetID = c.asset;
                    line.TransDate = EncodeDate(2024, 1 + i % 12, 1 + i % 28);
                    post.AddLine(lines, line);
                }
                // A fresh number for each posting: rows written before a failure stay until the
                // rollback at the end, and a shared number would mix up the two counts.
                TJurnalRec header = Header(++id);
                try {
                    post.PostJournal(Q(), header, lines);
                    ADD_FAILURE() << "the journal was written";
                } catch (const Exception& e) {
                    message[check] = e.Message();
                }
                // Not compared with a fixed number, since how many rows come before the failure
                // depends on the line's place. What counts is that both ways leave the same.
                rows[check] = RowCount(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(id));
            }
            // Without this, two postings that both gave no message would count as being alike.
            EXPECT_FALSE(message[1].isEmpty());
            EXPECT_EQ(message[1], message[0]);
            EXPECT_EQ(rows[1], rows[0]);
        }
    // Clears away the rows that the failed postings left in this transaction.
    Tr->Rollback();
    Tr->StartTransaction();
}

// These faults are raised as EAssertionFailed and not with a text for the user, since a user
// cannot cause them by entering a wrong value.
TEST_F(JournalEngineTest, EmptyDescriptionOrAccountIsAProgrammingFault)
{
    TPost_JV post;
    TJurnalLineList lines{L(Accounts::Cash, "10"), L("", "-10")};
    TJurnalRec noDescription = Header(505, QString());
    EXPECT_THROW(post.PostJournal(Q(), noDescription, lines), EAssertionFailed);
    TJurnalRec header = Header(505);
    // With the suspended check off, the empty account must still be caught by the engine. The
    // amounts of 10 and -10 balance, so the balance check is not what stops it.
    post.CheckSuspended = false;
    EXPECT_THROW(post.PostJournal(Q(), header, lines), EAssertionFailed);
}

// The default descriptions are the program's language texts: a journal posted in Indonesian
// keeps its Indonesian words, one posted in English before keeps its English ones.
TEST_F(JournalEngineTest, PostOperationsStampCodesAndDescriptions)
{
    // The field "given" is the description the header already has when Post is called; the last
    // four are what must be found in the stored rows.
    struct Case {
        const char* name;
        std::function<void(TIBSQL&, TJurnalRec&, TJurnalLineList&)> post;
        const char* given;
        const char* source;
        const char* type;
        const char* description;
        const char* indonesian;
    };
    // Two habits show up here. Sales invoices and asset acquisitions keep a text the header
    // already has, while adjustments, vouchers and material releases put their own in its place.
    // Voucher kind 3 leaves the type as the header had it.
    const Case cases[] = {
        {"invoice", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_SI().Post(q, h, "SI-1", 0, l); }, "",
         "AR", "INV", "Sales Invoice : SI-1", "Faktur Penjualan : SI-1"},
        {"delivery", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_SI().Post(q, h, "DO-1", 1, l); }, "",
         "AR", "DLV", "Delivery Order : DO-1", "Pengiriman Barang : DO-1"},
        {"invoice keeps text", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_SI().Post(q, h, "SI-1", 0, l); },
         "mine", "AR", "INV", "mine", "mine"},
        {"purchase invoice", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_PI().Post(q, h, "PI-1", 1, l); },
         "", "AP", "INV", "Purchase Invoice :PI-1", "Faktur Pembelian :PI-1"},
        {"receipt of goods", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_PI().Post(q, h, "RI-1", 2, l); },
         "", "AP", "RCV", "Receive Item :RI-1", "Penerimaan Barang :RI-1"},
        {"customer receipt", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_CR().Post(q, h, "CR-1", l); }, "",
         "AR", "PMT", "Sales Receipt : CR-1", "Penerimaan Penjualan : CR-1"},
        {"sales return", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_CM().Post(q, h, "SR-1", l); }, "",
         "AR", "RTR", "Sales Return : SR-1", "Retur Penjualan : SR-1"},
        {"vendor payment", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_MP().Post(q, h, "VP-1", l); }, "",
         "AP", "CHQ", "Purchase Payment : VP-1", "Pembayaran Pembelian : VP-1"},
        {"purchase return", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_DM().Post(q, h, "PR-1", l); }, "",
         "AP", "RTR", "Purchase Return : PR-1", "Retur Pembelian : PR-1"},
        {"job costing", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JC().Post(q, h, "JC-1", l); }, "",
         "PR", "JOB", "Job Costing : JC-1", "Biaya Pekerjaan : JC-1"},
        {"adjustment replaces", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_IA().Post(q, h, "adj", l); },
         "mine", "IT", "ADJ", "adj", "adj"},
        {"voucher kind 0", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().Post(q, h, 0, "jv", l); },
         "mine", "GL", "JV", "jv", "jv"},
        {"voucher kind 1", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().Post(q, h, 1, "p", l); }, "",
         "GL", "PMT", "p", "p"},
        {"voucher kind 2", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().Post(q, h, 2, "d", l); }, "",
         "GL", "DPT", "d", "d"},
        {"voucher kind 3 keeps type", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_JV().Post(q, h, 3, "u", l); },
         "", "GL", "UGL", "u", "u"},
        {"production result", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_ProdResult().Post(q, h, "R1", l); },
         "", "PD", "RES", "Product And Material Result R1", "Hasil Produk dan Bahan R1"},
        {"material release", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) {
             // The text passed in is empty, so the default with the release number is used. The
             // header's own "mine" is not kept, unlike with the sales invoice.
             TPost_MaterialRelease().Post(q, h, "M1", "", l); },
         "mine", "PD", "MR", "Material Release,Release No.M1", "Pengeluaran Bahan,No. PengeluaranM1"},
        {"material in use", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_MatInUsed().Post(q, h, "U1", l); },
         "", "IN", "USE", "Material In Used U1", "Bahan Terpakai U1"},
        {"asset disposal", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_DisposedFA().Post(q, h, l); }, "",
         "FA", "DIS", "Fixed Asset (Disposed)", "Aktiva Tetap (Dilepas)"},
        {"asset acquisition", [](TIBSQL& q, TJurnalRec& h, TJurnalLineList& l) { TPost_AquisitionFA().Post(q, h, l); },
         "bought", "FA", "ACQ", "bought", "bought"},
    };
    // Posts the cases under consecutive numbers from the given one. The check below counts in the
    // same order, so case and journal number stay together.
    const auto postAll = [&](int first) {
        int id = first;
        for (const Case& c : cases) {
            // The header starts with codes that the posting has to overwrite. If a class forgot to
            // stamp its source, XX would be found in the row.
            TJurnalRec header(id++, QStringLiteral("XX"), QStringLiteral("UGL"), QString::fromLatin1(c.given),
                              EncodeDate(2024, 6, 1), VarNull(), 0, 1);
            // The list is made inside the loop because each posting empties it.
            TJurnalLineList lines{L(Accounts::Cash, "1"), L(Accounts::Sales, "-1")};
            c.post(Q(), header, lines);
        }
    };
    const auto check = [&](int first, bool indonesian) {
        int id = first;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (indonesian ? " (Indonesian)" : " (English)"));
            // Only the first row is read, as source, type and text are taken from the header and
            // these lines bring no text of their own.
            ExecSQLValues(Q(), QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION from GLHIST where GLHISTID = ? "
                                              "and SEQ = 0"),
                          {id++});
            ASSERT_FALSE(Q().Eof());
            EXPECT_EQ(Q().Fields(0).AsString(), QString::fromLatin1(c.source));
            EXPECT_EQ(Q().Fields(1).AsString(), QString::fromLatin1(c.type));
            EXPECT_EQ(Q().Fields(2).AsString(), QString::fromLatin1(indonesian ? c.indonesian : c.description));
            Q().Close();
        }
    };
    postAll(800);
    {
        // Indonesian applies to this block only. The English journals are read inside it and the
        // Indonesian ones again after it, which shows that the words are stored with the row and
        // not translated when read.
        ScopedIndonesianMessages indonesian;
        postAll(900);
        check(800, false);
        check(900, true);
    }
    check(800, false);
    check(900, true);
}

// The table name and the key field are used to find a document's row, so a wrong one would send a
// lock or a lookup to the wrong place. The comparison minds upper and lower case.
TEST_F(JournalEngineTest, EveryPostingClassNamesItsTableKeyAndTemplateType)
{
    struct Case {
        std::unique_ptr<TPostGL> post;
        const char* table;
        const char* key;
        int type;
    };
    std::vector<Case> cases;
    // Takes over the bare pointer and puts it into a unique_ptr at once, so the list frees the
    // objects at the end of the test.
    const auto add = [&](TPostGL* p, const char* table, const char* key, int type) {
        cases.push_back({std::unique_ptr<TPostGL>(p), table, key, type});
    };
    // The types listed are those of a newly made object. For invoices, purchases and vouchers,
    // whose form depends on the document's kind, GetTemplateForType changes the value later.
    add(new TPost_SI, "ARInv", "ARInvoiceID", 0);
    add(new TPost_PI, "APInv", "APInvoiceID", 0);
    add(new TPost_PO, "PO", "POID", 6);
    add(new TPost_MP, "APCheq", "ChequeID", 10);
    add(new TPost_DM, "APReturn", "APReturnID", 7);
    add(new TPost_SO, "SO", "SOID", 1);
    add(new TPost_CR, "ARPmt", "PaymentID", 11);
    add(new TPost_CM, "ARRefund", "ARRefundID", 3);
    add(new TPost_IA, "ItemAdj", "ItemAdjID", 13);
    add(new TPost_JV, "JV", "JVID", 0);
    add(new TPost_IT, "WTran", "TransferID", 8);
    add(new TPost_JC, "MfSht", "MfID", 12);
    add(new TPost_BOM, "PRODBOM", "BOMID", 18);
    add(new TPost_WO, "WO", "ID", 19);
    add(new TPost_WODet, "WODET", "ID", -1);
    add(new TPostPersonData, "PersonData", "ID", -1);
    add(new TPost_ProdResult, "ProdResult", "ID", 23);
    add(new TPost_MaterialRelease, "MATRLS", "ID", 21);
    add(new TPost_PersonInCharge, "PERSONINCHARGE", "InChargeID", -1);
    add(new TPost_ProductCategories, "BOMCATEGORY", "CATEGORYID", -1);
    add(new TPost_ConvertionCost, "PRODEXPENSE", "EXPENSEID", -1);
    add(new TPost_ProductionDepartment, "PRODDEPARTMENT", "PRODDEPARTMENTID", -1);
    add(new TPost_StdCostAdj, "ItemStandardCost", "ID", -1);
    add(new TPost_FA, "FixAsset", "AssetID", -1);
    add(new TPost_Currency, "CURRENCY", "CURRENCYID", -1);
    add(new TPost_ConversionStdCost, "ConversionStandardCost", "ID", -1);
    add(new TPost_Warehouse, "WareHS", "WarehouseID", -1);
    add(new TPost_SPTPPWPB, "SPTPPWPB", "SPTPPWPBID", -1);
    add(new TPost_PPN1106, "PPN1106", "ID", -1);
    add(new TPost_Quotation, "QUOTATION", "QuoteID", 27);
    add(new TPost_Requisition, "REQUISITION", "ReqID", 28);
    add(new TPost_Template, "TEMPLATE", "TEMPLATEID", -1);
    add(new TPost_Recurring, "RECURRING", "ID", -1);
    add(new TPost_RMA, "RMA", "RMAID", -1);
    add(new TPost_ActionActivity, "ACTIONACTIVITY", "ACTIONACTIVITYID", 33);
    add(new TPost_ProjectCost, "ProjectCost", "Id", -1);
    add(new TPost_ProjectStdCost, "ProjectStandardCost", "Id", -1);
    add(new TPost_MaterialStdCost, "MaterialStandardCost", "Id", -1);
    add(new TPost_PriceAnalysis, "ProjectPriceAnalysis", "Id", -1);
    add(new TPost_SNEntry, "SERIALNUMBERENTRY", "ENTRYID", -1);
    add(new TPost_MatInUsed, "MatInUsed", "Id", -1);
    add(new TPost_ProjectEnding, "ProjectEnding", "Id", -1);
    add(new TPost_ProjectSurvey, "ProjectSurvey", "Id", -1);
    add(new TPost_DisposedFA, "FADisposed", "DisposedId", -1);
    // Acquisitions live in the same table as the assets themselves, but their key is spelled
    // AssetId here and AssetID there. SQL treats these as the same name; this text comparison does
    // not.
    add(new TPost_AquisitionFA, "FixAsset", "AssetId", -1);
    add(new TPost_StockOpname, "StockOpname", "Id", -1);
    add(new TPost_PeriodEnd, "PERIOD_END", "PEID", -1);
    for (const Case& c : cases) {
        EXPECT_EQ(c.post->GetTableName(), QString::fromLatin1(c.table));
        EXPECT_EQ(c.post->GetKeyField(), QString::fromLatin1(c.key)) << c.table;
        EXPECT_EQ(c.post->GetTemplateType(), c.type) << c.table;
        // The lock conflict settings and the suspended check are common to all classes, so each
        // one is expected to start with them.
        EXPECT_EQ(c.post->LockConflict().Count(), 6) << c.table;
        EXPECT_TRUE(c.post->CheckSuspended) << c.table;
    }
    // Whether the receivable account is checked differs by class: sales returns start with it on,
    // receipts with it off.
    EXPECT_TRUE(TPost_CM().CheckReceivableAccount);
    EXPECT_FALSE(TPost_CR().CheckReceivableAccount);
}

TEST_F(JournalEngineTest, KindSelectorsChooseTheTemplateType)
{
    // Template 31 is entered before 30, so an answer of 30 shows that the lowest number is chosen
    // and not the first one entered.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (31, 2, 'DO a', 0)"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (30, 2, 'DO b', 0)"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (40, 4, 'PI', 0)"));
    // The default has the higher number here. It must win over 40, so the lowest number counts
    // only where no template is marked as default.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (41, 4, 'PI def', 1)"));
    TPost_SI si;
    EXPECT_EQ(si.GetTemplateForType(Q(), 2), 30) << "lowest when none is the default";
    EXPECT_EQ(si.TemplateType, 2);
    // Kind 7 is unknown, so the type 2 set by the call before stays and the same template is
    // found. This line depends on that order of calls.
    EXPECT_EQ(si.GetTemplateForType(Q(), 7), 30) << "other kinds keep the type";
    // Kind 4 selects type 17, for which nothing was entered. The answer 0 means "none", and the
    // type is still changed, as the next line shows.
    EXPECT_EQ(si.GetTemplateForType(Q(), 4), 0) << "a type without templates";
    EXPECT_EQ(si.TemplateType, 17);
    si.GetTemplateForType(Q(), 3);
    EXPECT_EQ(si.TemplateType, 9);
    si.GetTemplateForType(Q(), 1);
    EXPECT_EQ(si.TemplateType, 0);
    TPost_PI pi;
    // True selects type 4, the one with two templates above; false selects type 5.
    EXPECT_EQ(pi.GetTemplateForType(Q(), true), 41);
    pi.GetTemplateForType(Q(), false);
    EXPECT_EQ(pi.TemplateType, 5);
    TPost_JV jv;
    // Kinds 0, 1 and 2 give the types 14, 15 and 16. Kind 9 also gives 16, so for vouchers an
    // unknown kind falls to the last type instead of keeping the current one.
    for (auto [kind, type] : {std::pair{0, 14}, {1, 15}, {2, 16}, {9, 16}}) {
        jv.GetTemplateForType(Q(), kind);
        EXPECT_EQ(jv.TemplateType, type) << kind;
    }
}

// A record kind that prints on no form (its type is none of the template types) asked for a
// default template is refused, as the template store refuses a type without templates; a
// template type no template of which exists yet still answers 0.
TEST_F(JournalEngineTest, AKindWithoutATemplateTypeIsRefusedItsDefaultTemplate)
{
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (42, 18, 'BOM', 1)"));
    TPost_BOM bom;
    EXPECT_EQ(bom.GetDefaultTemplateID(Q()), 42);
    TPost_SI si;
    // The type can be set directly. 22 is a valid template type with no template entered, so the
    // answer is 0 and not an error.
    si.TemplateType = 22;
    EXPECT_EQ(si.GetDefaultTemplateID(Q()), 0) << "a template type without templates";
    const std::unique_ptr<TPostGL> kinds[] = {std::make_unique<TPost_WODet>(), std::make_unique<TPostPersonData>(),
                                              std::make_unique<TPost_Template>()};
    for (const auto& post : kinds) {
        // Checked first, because the refusal below only says something about kinds whose type
        // really is -1.
        ASSERT_EQ(post->GetTemplateType(), -1);
        try {
            post->GetDefaultTemplateID(Q());
            ADD_FAILURE() << post->GetTableName().toStdString() << " was given a template";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Template type does not exist")) << post->GetTableName().toStdString();
        }
    }
    // A type past the end of the template types is refused in the same way as -1, so both ends of
    // the range are guarded.
    si.TemplateType = 34;
    EXPECT_THROW(si.GetDefaultTemplateID(Q()), EAssertionFailed);
}

// Three rules for the person on a row: vouchers use the line's and treat 0 or less as nobody,
// transfers write none at all, and the sales invoice uses the header's whatever the line says.
TEST_F(JournalEngineTest, LinePersonsOfVouchersAndTransfers)
{
    TPost_JV jv;
    EXPECT_TRUE(VarIsNull(jv.GetLinePersonID(QVariant(Customer), -1)));
    EXPECT_TRUE(VarIsNull(jv.GetLinePersonID(QVariant(Customer), 0)));
    EXPECT_EQ(jv.GetLinePersonID(QVariant(Customer), Vendor).toInt(), Vendor);
    EXPECT_TRUE(VarIsNull(TPost_IT().GetLinePersonID(QVariant(Customer), Vendor)));
    EXPECT_EQ(TPost_SI().GetLinePersonID(QVariant(Customer), Vendor).toInt(), Customer);
}

TEST_F(JournalEngineTest, ChecksOfAccountsDepartmentsProjectsWarehousesAndCurrencies)
{
    // D-51 names department 5 as the one above it, which makes D-5 a parent. No other change is
    // needed for the refusal of D-5 below.
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID) values (51, 'D-51', 5)"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUSPENDED) values (52, 'D-52', 1)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, TYPEOFPROJECT, SUBPROJECTID) values (61, 'P-61', 1, 6)"));
    // P-62 has the same project type as P-61 and is finished, so the different answers for the two
    // come from that mark alone.
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, TYPEOFPROJECT, FINISHED) values (62, 'P-62', 1, 1)"));
    TPost_JV post;
    // An empty account passes: whether an account must be given at all is for the caller to
    // decide.
    EXPECT_NO_THROW(post.CheckSuspendedAccount(Q(), QString()));
    EXPECT_NO_THROW(post.CheckSuspendedAccount(Q(), QString(Accounts::Cash)));
    try {
        post.CheckSuspendedAccount(Q(), QString(Accounts::SuspendedCash));
        ADD_FAILURE();
    } catch (const Exception& e) {
        // Just the number, without the account's name that the engine's own refusal includes.
        EXPECT_EQ(e.Message(), QStringLiteral("Account '1199' has been suspended"));
    }
    try {
        post.CheckAccountNotParent(Q(), QStringLiteral("1100"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Account '1100' is a parent,\rIt cannot be used for transaction.\r"
                                              "Press Esc or enter a different value"));
    }
    EXPECT_NO_THROW(post.CheckAccountNotParent(Q(), QString(Accounts::Cash)));

    // No department is a valid choice and is answered with false, meaning there is nothing to
    // object to.
    EXPECT_FALSE(post.CheckDepartment(Q(), QString()));
    EXPECT_THROW(post.CheckDepartment(Q(), QStringLiteral("D-5")), Exception) << "a parent department";
    EXPECT_FALSE(post.CheckDepartment(Q(), QStringLiteral("D-51")));
    EXPECT_TRUE(post.CheckDepartment(Q(), QStringLiteral("D-52"))) << "not available: the caller refuses it";

    // The answers: 0 means the project can be used or none was given. 1 is given for P-6, which
    // has a project under it, for the finished P-62 and for the unknown P-99. -1 is given for P-6
    // when the expected type is another one.
    const struct {
        const char* project;
        int expected;
        int result;
    } projects[] = {{"", 1, 0}, {"P-6", 1, 1}, {"P-6", 0, -1}, {"P-6", 5, -1}, {"P-61", 1, 0}, {"P-62", 1, 1},
                    {"P-99", 9, 1}};
    for (const auto& p : projects)
        EXPECT_EQ(post.CheckProject(Q(), QString::fromLatin1(p.project), p.expected), p.result) << p.project;

    EXPECT_TRUE(post.WarehouseExists(Q(), QStringLiteral("pusat")));
    EXPECT_FALSE(post.WarehouseExists(Q(), QStringLiteral("Gudang")));
    EXPECT_EQ(post.GetAccountType(Q(), QString(Accounts::Receivable)), 8);

    EXPECT_NO_THROW(post.CheckLineAccountCurrency(Q(), QString(Accounts::DollarBank), QStringLiteral("Invoice"),
                                                  Dollar));
    EXPECT_NO_THROW(post.CheckLineAccountCurrency(Q(), QString(Accounts::Cash), QStringLiteral("Invoice"), Dollar))
        << "home-currency accounts serve every document";
    EXPECT_NO_THROW(post.CheckLineAccountCurrency(Q(), QString(Accounts::Sales), QStringLiteral("Invoice"), Dollar));
    try {
        // The other way round from the call that passed: a dollar account on a rupiah document.
        // The account number and the document's name given by the caller both appear in the
        // message.
        post.CheckLineAccountCurrency(Q(), QString(Accounts::DollarReceivable), QStringLiteral("Invoice"), Rupiah);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Currency of Account '1202' is different with Invoice currency."));
    }
    try {
        // The same rule for an account that belongs to an item; here the message names the item
        // and the kind of account instead of the account's number.
        post.CheckAccountCurrency(Q(), QStringLiteral("A"), QString(Accounts::DollarReceivable),
                                  QStringLiteral("Inventory Account"),
                                  QStringLiteral("Invoice"), Rupiah);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Inventory Account currency of Item 'A' is different with Invoice currency."));
    }
    // An account that does not exist is a fault of the program at this point, as the account
    // should have been looked up before its currency is compared.
    EXPECT_THROW(post.CheckLineAccountCurrency(Q(), QStringLiteral("9999"), QStringLiteral("x"), Rupiah), EAssertionFailed);

    // Default accounts are found by a name that begins with the number of the currency, so
    // removing this one affects dollars and leaves the rupiah default in place.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Sales Term Discount'"));
    // The switches decide which defaults are asked for. With the receivable alone the missing
    // discount account goes unnoticed; it is reported only after its own switch is turned on
    // below.
    post.CheckReceivableAccount = true;
    EXPECT_NO_THROW(post.CheckCurrencyAccounts(Q(), Dollar));
    post.CheckSalesDiscountAccount = true;
    try {
        post.CheckCurrencyAccounts(Q(), Dollar);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Default Sales Discount for USD is not yet defined....\rSee \"Preferences\""));
    }
    TPostPersonData person;
    // Without any switch on, the home currency is offered as it is.
    EXPECT_EQ(person.GetDefaultCurrencyID(Q()), Rupiah);
    person.CheckPayableAccount = true;
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Account Payable'"));
    // A missing default account is answered here with -1 and not with an exception, so the caller
    // has to test for it before using the currency.
    EXPECT_EQ(person.GetDefaultCurrencyID(Q()), -1);
}

// Another user holds the row: LockRecord answers false at once, LockForEdit shows the box and
// aborts silently; a deleted row is missing, not locked.
TEST_F(JournalEngineTest, LocksOfDocumentRowsAgainstASecondUser)
{
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE) values (1, 'SI-1', '2024-05-01')"));
    Exec(QStringLiteral("insert into WO (ID, WONO) values (3, 'WO-3')"));
    Exec(QStringLiteral("insert into WODET (ID, WOID) values (31, 3)"));
    Exec(QStringLiteral("insert into WODET (ID, WOID) values (32, 3)"));
    // Committed so that the second connection can see the rows and so that this transaction no
    // longer holds them.
    Commit();
    TPost_SI si;
    EXPECT_TRUE(si.LockRecord(Q(), 1, true));
    // Ends the transaction and with it the lock just taken; otherwise the second user's update
    // below could not get the row.
    Commit();
    {
        // The update stays uncommitted until the end of the block, which keeps the invoice held
        // for both attempts.
        SecondUser other(Company.Path(), QStringLiteral("update ARINV set DESCRIPTION = 'x' where ARINVOICEID = 1"));
        EXPECT_FALSE(si.LockRecord(Q(), 1, true));
        ScriptedDialogs dialogs;
        // The answer is prepared before the call, since LockForEdit shows its box and waits for
        // one before it raises EAbort.
        dialogs.Answer(mrOk);
        EXPECT_THROW(si.LockForEdit(Q(), 1, true), EAbort);
        // Exactly one box: EAbort is the silent exception, so nothing further should be shown to
        // the user on the way out.
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message,
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    }
    Tr->Rollback();
    Tr->StartTransaction();
    // The last argument says whether the row has to exist. With false a missing row is no
    // obstacle; with true the same call reports it as deleted.
    EXPECT_TRUE(si.LockRecord(Q(), 2, false)) << "a missing row counts as locked";
    try {
        si.LockRecord(Q(), 2, true);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot edit!. Data has been deleted by another user."));
    }
    // A work order is locked with its detail rows.
    Tr->Rollback();
    Tr->StartTransaction();
    TPost_WO wo;
    EXPECT_TRUE(wo.LockRecord(Q(), 3, true));
    // Gives back the locks on the order and its two detail rows, so that the second user can take
    // one of them.
    Tr->Rollback();
    Tr->StartTransaction();
    // The update changes no value, but it still makes a new version of the row and so holds it
    // like any other edit.
    SecondUser holdsLine(Company.Path(), QStringLiteral("update WODET set WOID = WOID where ID = 32"));
    // Row 31 and the order itself are free. One held detail row is enough to refuse the whole
    // order.
    EXPECT_FALSE(wo.LockRecord(Q(), 3, true)) << "one detail row is held by another user";
}

TEST_F(JournalEngineTest, RecurringLinksAndLocks)
{
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE) values (1, 'SI-1', '2024-05-01')"));
    TPost_Recurring rec;
    // The letter chooses the kind of document, and with it the table whose RECURRINGID is set; A
    // stands for the sales invoices here.
    rec.SetRecurringID(Q(), 42, 1, u'A');
    EXPECT_EQ(RowCount(QStringLiteral("select RECURRINGID from ARINV where ARINVOICEID = 1")), 42);
    // A negative number removes the link. It is stored as null and not as -1, so queries can look
    // for documents without a recurring entry by testing for null.
    rec.SetRecurringID(Q(), -1, 1, u'A');
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV where RECURRINGID is null")), 1);
    EXPECT_NO_THROW(rec.LockTransaction(Q(), 1, u'x', true)) << "other kinds lock nothing";
    EXPECT_NO_THROW(rec.LockTransaction(Q(), 1, u'A', true));
}

// Builds a sheet with two item lines and one account line, posts its journal, and then deletes it.
// The items are checked twice: as handed to the remover and as left in the caller's list.
TEST_F(JournalEngineTest, DeletingAJobCostingSheetTakesBackItsJournalAndHandsOverItsItems)
{
    Exec(QStringLiteral("insert into MFSHT (MFID, MFNO, GLHISTID, SHEETDATE, WAREHOUSEID) values (4, 'JC-4', 40, "
                        "'2024-05-03', 2)"));
    // The unit ratio is 0, as on a line where none was entered. Multiplying by it would lose the
    // quantity of 3.
    Exec(QStringLiteral("insert into MFSHTDET (MFID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WAREHOUSEID, ITEMHISTID, MFDATE) "
                        "values (4, 1, 'A', 3, 0, 2, 41, '2024-05-03')"));
    // This line lies in another warehouse than the sheet and has its own date and a ratio of 12,
    // so 2 units stand for 24.
    Exec(QStringLiteral("insert into MFSHTDET (MFID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WAREHOUSEID, ITEMHISTID, MFDATE) "
                        "values (4, 2, 'S', 2, 12, 1, 42, '2024-05-04')"));
    Exec(QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLACCOUNT, GLAMOUNT) values (4, 1, '5101', 10)"));
    // The audit entry knows the journal number only. On deletion it receives the sheet's number,
    // because the sheet can no longer be looked up afterwards.
    Exec(QStringLiteral("insert into AUDIT (AUDITID, GLHISTID) values (9, 40)"));
    TPost_JC post;
    TJurnalLineList lines{L(Accounts::COGS, "10"), L(Accounts::Inventory, "-10")};
    TJurnalRec header(40, QString(), QString(), QString(), EncodeDate(2024, 5, 3), VarNull(), 4, 1);
    post.Post(Q(), header, QStringLiteral("JC-4"), lines);
    // Makes sure there is a journal to take back; otherwise finding it empty after the deletion
    // would prove nothing.
    ASSERT_EQ(Journal(40).size(), 2u);

    QString removedKind;
    int removedCount = 0;
    TPost::ItemHistoryRemover() = [&](TIBSQL&, const QString& kind, int, TItemList& items, int warehouse, TDateTime,
                                      const QString& number) {
        removedKind = kind;
        removedCount = int(items.size());
        // The remover is given the sheet's warehouse, although one of the lines belongs to
        // another.
        EXPECT_EQ(warehouse, SecondWarehouse);
        EXPECT_EQ(number, QStringLiteral("JC-4"));
    };
    // The list begins with one empty record. It must be gone afterwards, so DeleteJobCosting
    // replaces the caller's list and does not add to it.
    TItemList items{TItemRecord()};
    post.DeleteJobCosting(Q(), 4, 1, items);
    // Has to be cleared before the test ends: the function refers to local variables, and a later
    // call from another test would reach variables that no longer exist.
    TPost::ItemHistoryRemover() = nullptr;
    EXPECT_EQ(removedKind, QStringLiteral("JC"));
    EXPECT_EQ(removedCount, 2);
    // Stops the test here if the number is wrong, since the lines below read both elements.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].OldQty, C("3")) << "a ratio of 0 counts as 1";
    EXPECT_EQ(items[0].UnitRatio, C("1"));
    // 2 times the ratio of 12, so the quantity handed over is in the item's smallest unit and not
    // in the unit of the line.
    EXPECT_EQ(items[1].OldQty, C("24"));
    EXPECT_EQ(items[1].LineDate, EncodeDate(2024, 5, 4));
    // The new side is zero and the old side holds the quantity, which is how an item record says
    // that the line is being removed.
    EXPECT_EQ(items[1].NewQty, Currency());
    EXPECT_TRUE(Journal(40).empty());
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select INVOICENO from AUDIT where AUDITID = 9")), QStringLiteral("JC-4"));
    // RDB$DATABASE is Firebird's table with exactly one row, used here to get a single figure.
    // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(RowCount(QStringLiteral("select (select count(*) from MFSHT) + (select count(*) from MFSHTDET) + "
                                      "(select count(*) from MFSHTGL) from RDB$DATABASE")),
              0);
}

} // namespace
