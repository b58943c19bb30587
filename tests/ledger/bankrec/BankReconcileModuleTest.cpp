// The reconciliation module: the movements of the account up to the statement date, the totals
// and balances as movements are ticked, what a save stores, what a later reconciliation builds
// on, the questions of the save, and two clerks reconciling one account at the same time.

#include "BankRecFixture.h"

#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "ledger/BankReconcileText.h"
#include "reports/framework/ReportConst.h"
#include "rtl/Format.h"

using namespace brctest;
using namespace ProjectResourceString;

namespace {

// Drives the reconciliation module the way its window would: a test opens a header, sets the
// statement date to load the list, ticks movements by number and compares the list and totals with
// the committed rows. Database events are off in these modules, so a test that needs a refresh
// calls it directly. Tests with two clerks give the second one a connection of its own, because
// what they check is how one clerk's unsaved or newly saved work looks from the other's
// transaction.
class BankReconcileModuleTest : public BankRecTest {};

// The six movements dated up to 31 January, in list order and unticked. Their signed amounts are
// +1000, -300, -150, +400, +200 and +50, together 1200; the totals expected in the tests below are
// built from these figures.
const QStringList JanuaryUncleared{"DPT-1:0", "PMT-1:0", "VP-1:0", "CR-1:0", "JV-1:0", "SI-1:0"};

} // namespace

TEST_F(BankReconcileModuleTest, NewReconciliationListsTheMonthsMovementsWithTheirTotals)
{
    QString lastDate, outBalance, currency;
    // Built by hand because NewModule returns a module that is already connected, and the
    // callbacks have to be in place before the connection and the opening report through them.
    auto m = std::make_unique<TdmBankReconcile>(nullptr, Db.get(), -1, QStringLiteral("1102"), 1);
    m->SetEventsEnabled(false);
    m->OnSetLastRecDate = [&](const QString& t) { lastDate = t; };
    m->OnSetOutBalance = [&](const QString& t) { outBalance = t; };
    m->OnSetCurrency = [&](const QString& t) { currency = t; };
    m->ConnectDatabase();
    m->OpenReconcile(-1, QStringLiteral("1102"));
    SetDate(*m, D(2024, 1, 31));
    EXPECT_EQ(Listed(*m), JanuaryUncleared);
    // With nothing ticked the whole sum is outstanding: 1000 - 300 - 150 + 400 + 200 + 50 = 1200.
    EXPECT_EQ(m->TotalOutstanding(), C("1200"));
    EXPECT_EQ(m->TotalClear(), C("0"));
    EXPECT_EQ(lastDate, QStringLiteral("-")) << "an account never reconciled has no last date";
    EXPECT_EQ(currency, QStringLiteral("IDR"));
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency(), C("0"));
    EXPECT_EQ(outBalance, QStringLiteral("0"));
    // The vendor payment shows its withdrawal; a deposit row an empty one.
    ASSERT_TRUE(m->TblBankRecDet.Locate(QStringLiteral("NUMBER"), Variant(QStringLiteral("VP-1"))));
    // STRWITHDRAWL is the text shown for the amount, so a row without a withdrawal has to give an
    // empty string here and not a zero.
    EXPECT_EQ(m->TblBankRecDet.FieldByName(QStringLiteral("STRWITHDRAWL"))->DisplayText(), QStringLiteral("150"));
    ASSERT_TRUE(m->TblBankRecDet.Locate(QStringLiteral("NUMBER"), Variant(QStringLiteral("DPT-1"))));
    EXPECT_EQ(m->TblBankRecDet.FieldByName(QStringLiteral("STRWITHDRAWL"))->DisplayText(), QString());
    // Changing only the date keeps a typed statement balance.
    SetStatementBalance(*m, "999");
    // Moving the date reloads the list, which must not reset the header's balance to the value it
    // was opened with. The seven rows are the six of January and DPT-2.
    SetDate(*m, D(2024, 2, 29));
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency(), C("999"));
    EXPECT_EQ(Listed(*m).size(), 7) << "February's deposit joins the list";
}

TEST_F(BankReconcileModuleTest, TickingMovesTotalsAndBalanceBothWaysAndTheSaveStoresTheMarks)
{
    auto m = NewModule();
    SetDate(*m, D(2024, 1, 31));
    // Each step gives the state after its tick, built on the steps before it. Clear and
    // outstanding add up to 1200 in every row, and outstanding may go negative: with DPT-1, VP-1
    // and CR-1 ticked, 1000 - 150 + 400 = 1250 is cleared and -50 is left. The last step undoes
    // the one before it and must return to the same three figures.
    const struct {
        const char* Number;
        int Value;
        const char* Clear;
        const char* Outstanding;
        const char* Book;
    } steps[] = {
        {"DPT-1", 1, "1000", "200", "1000"}, {"VP-1", 1, "850", "350", "850"},  {"CR-1", 1, "1250", "-50", "1250"},
        {"PMT-1", 1, "950", "250", "950"},   {"PMT-1", 0, "1250", "-50", "1250"},
    };
    for (const auto& s : steps) {
        Tick(*m, s.Number, s.Value);
        EXPECT_EQ(m->TotalClear(), C(s.Clear)) << s.Number << " " << s.Value;
        EXPECT_EQ(m->TotalOutstanding(), C(s.Outstanding)) << s.Number << " " << s.Value;
        // No earlier reconciliation exists for this account, so the book balance starts at 0 and
        // equals the cleared total.
        EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C(s.Book));
    }
    // The key is known before the save, and the stored rows are compared with it further down.
    const int id = m->ReconcileID();
    // Nothing is seen by others before the save.
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RECONCILIATION")),
              QStringList{"0"});
    // Equal to the cleared 1250, so the save has no difference to ask about.
    SetStatementBalance(*m, "1250");
    m->SaveReconcile();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{"1102:2024-01-31:1250:1250"});
    EXPECT_EQ(Rows(QStringLiteral("select JVID, SEQ, RECONCILEID, POSTED from JVDET where GLACCOUNT = '1102' order by JVID")),
              (QStringList{QStringLiteral("1:0:%1:1").arg(id), "2:0:null:0", "3:1:null:0", "4:0:null:0"}));
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, RECONCILED from APCHEQ")), QStringList{QStringLiteral("%1:1").arg(id)});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID from ARPMT")), QStringList{QString::number(id)});
    m.reset();

    // Opened again by its key it shows its marks and totals as saved.
    auto again = NewModule(id, QString());
    EXPECT_EQ(Listed(*again),
              (QStringList{"DPT-1:1", "PMT-1:0", "VP-1:1", "CR-1:1", "JV-1:0", "SI-1:0"}));
    EXPECT_EQ(again->TotalClear(), C("1250"));
    EXPECT_EQ(again->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("1250"));
}

TEST_F(BankReconcileModuleTest, TheNextReconciliationStartsFromWhatTheEarlierOneCleared)
{
    {
        // PMT-1 and JV-1 stay unticked, so the later reconciliation has something to take over.
        // The typed 1300 equals 1000 - 150 + 400 + 50.
        auto first = NewModule();
        SetDate(*first, D(2024, 1, 31));
        for (const char* n : {"DPT-1", "VP-1", "CR-1", "SI-1"})
            Tick(*first, n);
        SetStatementBalance(*first, "1300");
        first->SaveReconcile();
    }
    QString lastDate;
    auto m = std::make_unique<TdmBankReconcile>(nullptr, Db.get(), -1, QString(), 1);
    m->SetEventsEnabled(false);
    m->OnSetLastRecDate = [&](const QString& t) { lastDate = t; };
    m->ConnectDatabase();
    m->OpenReconcile(-1, QString());
    // The date is set while no account is chosen yet, and the account follows. Choosing the
    // account must therefore load the list, the last reconciliation date and the opening balances
    // by itself; other tests pass the account when opening.
    SetDate(*m, D(2024, 2, 29));
    m->TblBankReconcile.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1102"));
    EXPECT_EQ(Listed(*m), (QStringList{"PMT-1:0", "JV-1:0", "DPT-2:0"})) << "what January cleared is not listed again";
    EXPECT_EQ(lastDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency(), C("1300"))
        << "the statement balance starts at the previous statement's";
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("1300"))
        << "1000 + 400 - 150 + 50 cleared in January";
    // DPT-2 brings in 700 and PMT-1 takes out 300, so 1300 becomes 1700. JV-1, at 200, is then the
    // one movement left outstanding.
    Tick(*m, "DPT-2");
    Tick(*m, "PMT-1");
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("1700"));
    EXPECT_EQ(m->TotalOutstanding(), C("200"));
}

TEST_F(BankReconcileModuleTest, TheSaveAsksAboutNothingClearedAndADifferenceAndCancelStoresNothing)
{
    testsupport::ScriptedDialogs dialogs;
    auto m = NewModule();
    QStringList focused;
    // Errors become exceptions so that ErrorOf can return their text. A cancelled question is
    // different: it ends in the silent abort, which ErrorOf reports as "<abort>".
    m->OnErrorMessage = [](const QString& t) { throw Exception(t); };
    m->OnFocusedClear = [&] { focused << QStringLiteral("clear"); };
    m->OnFocusedBankAmount = [&] { focused << QStringLiteral("amount"); };
    SetDate(*m, D(2024, 1, 31));
    // Nothing is ticked and both balances are 0, so the question about nothing cleared is the
    // single one asked.
    dialogs.Answer(mrCancel);
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), QStringLiteral("<abort>"));
    EXPECT_EQ(dialogs.Messages(), QStringList{BankReconcileText::NOT_CLEARED.Text()});
    Tick(*m, "DPT-1");
    // With DPT-1 ticked the first question no longer applies, but the book balance of 1000 now
    // differs from the statement's 0, which brings up the second.
    dialogs.Answer(mrCancel);
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), QStringLiteral("<abort>"));
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(dialogs.Messages().last(), BankReconcileText::BALANCE_DIFFERENT.Text());
    // Each cancelled question sends the clerk to the place to correct: the tick column for the
    // first, the statement amount for the second.
    EXPECT_EQ(focused, (QStringList{"clear", "amount"}));
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RECONCILIATION")),
              QStringList{"0"});
    // The clerk answers yes the second time: an unbalanced reconciliation is stored.
    dialogs.Answer(mrYes);
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{"0:1000"});
    // The one scripted yes was used, so the last save did ask about the difference again before
    // storing 0 against 1000.
    EXPECT_EQ(dialogs.Remaining(), 0);
}

TEST_F(BankReconcileModuleTest, AMovementClearedAfterTheStatementDateBlocksTheSave)
{
    auto m = NewModule();
    // DPT-2 can be ticked while the statement date is in February; moving the date back afterwards
    // leaves a ticked movement that is later than the statement.
    SetDate(*m, D(2024, 2, 29));
    Tick(*m, "DPT-2");
    SetDate(*m, D(2024, 1, 31));
    EXPECT_TRUE(Listed(*m).contains(QStringLiteral("DPT-2:1"))) << "a movement of this reconciliation stays listed";
    const QString expected = S_BANKRECON.Text() + QStringLiteral(": ") +
                             Format(MSG_ERROR_UPDATEDATA_4.Text(), {S_INVDATE.Text(), ReportConst::STR_RECONCILEDATE.Text()});
    // The statement balance is still 0 against a ticked 700, yet the save ends with the date error
    // and not with the question about the difference.
    EXPECT_EQ(ErrorOf([&] { m->SaveReconcile(); }), expected);
    EXPECT_EQ(m->TblBankRecDet.FieldByName(QStringLiteral("NUMBER"))->AsString(), QStringLiteral("DPT-2"))
        << "the offending movement is the current one";
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RECONCILIATION")),
              QStringList{"0"});
}

TEST_F(BankReconcileModuleTest, TwoClerksOnOneAccountKeepEachOthersMarks)
{
    // The second clerk works on a separate connection to the same company. It is declared before
    // the modules and closed after them, since module b runs on it.
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = NewModule();
    auto b = NewModule(-1, QStringLiteral("1102"), other.get());
    SetDate(*a, D(2024, 1, 31));
    SetDate(*b, D(2024, 1, 31));
    Tick(*a, "DPT-1");
    Tick(*a, "VP-1");
    Tick(*b, "CR-1");
    // A movement the first clerk holds is refused to the second, who keeps what they had.
    EXPECT_EQ(ErrorOf([&] { Tick(*b, "DPT-1"); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_TRUE(Listed(*b).contains(QStringLiteral("DPT-1:0")));
    EXPECT_EQ(b->TotalClear(), C("400"));
    // Each balance equals that clerk's own ticks, 1000 - 150 and 400, so neither save has a
    // difference to ask about.
    SetStatementBalance(*a, "850");
    SetStatementBalance(*b, "400");
    // Both save at the same moment: each had its work written and waiting, each commits.
    a->SaveReconcile();
    b->SaveReconcile();
    const int idA = a->ReconcileID(), idB = b->ReconcileID();
    ASSERT_NE(idA, idB);
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID from JVDET where JVID = 1 and SEQ = 0")), QStringList{QString::number(idA)});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID from APCHEQ")), QStringList{QString::number(idA)});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID from ARPMT")), QStringList{QString::number(idB)});
    // Still on the list read before the first clerk saved, the second clerk cannot take the
    // movement over, nor remove the first clerk's mark.
    EXPECT_EQ(ErrorOf([&] { Tick(*b, "DPT-1"); }), Format(BankReconcileText::CLEARED_ELSEWHERE.Text(), {QStringLiteral("DPT-1")}));
    // Saving again after the refusal checks that the unticked DPT-1 in this list is not written
    // back over the first clerk's link.
    b->SaveReconcile();
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, POSTED from JVDET where JVID = 1 and SEQ = 0")),
              QStringList{QStringLiteral("%1:1").arg(idA)});
    EXPECT_EQ(b->TotalClear(), C("400"));
    b.reset();
    a.reset();
    other->Close();
}

TEST_F(BankReconcileModuleTest, ClosingWithoutSavingDropsEveryMark)
{
    auto m = NewModule();
    SetDate(*m, D(2024, 1, 31));
    // The two ticks land in different tables, JVDET for the deposit and ARINV for the invoice, so
    // both are checked for leftovers.
    Tick(*m, "DPT-1");
    Tick(*m, "SI-1");
    EXPECT_TRUE(m->HasPendingChanges());
    m->DiscardChanges();
    m.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where RECONCILEID is not null or RECONCILED = 1")),
              QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
}

TEST_F(BankReconcileModuleTest, ClearAllStoppedByTheOtherClerksMovementLeavesListTotalsAndLinksAgreeing)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto b = NewModule(-1, QStringLiteral("1102"), other.get());
    SetDate(*b, D(2024, 1, 31));
    // Left unsaved, this tick holds CR-1 and makes the other module's SetAllClear fail on the way
    // through the list.
    Tick(*b, "CR-1");
    auto a = NewModule();
    SetDate(*a, D(2024, 1, 31));
    EXPECT_EQ(ErrorOf([&] { a->SetAllClear(1); }), MSG_CANNOT_LOCKED.Text());
    // What the list shows ticked is what the totals hold and what the documents point to.
    Currency ticked;
    int links = 0;
    TDataSet& d = a->TblBankRecDet;
    // A list still in edit state would mean that the refused row was left half changed.
    EXPECT_EQ(d.State(), TDataSetState::dsBrowse);
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(QStringLiteral("CLEAR"))->AsInteger() == 1) {
            ticked += d.FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency() - d.FieldByName(QStringLiteral("WITHDRAWL"))->AsCurrency();
            ++links;
        }
    EXPECT_EQ(a->TotalClear(), ticked);
    EXPECT_EQ(a->TotalClear() + a->TotalOutstanding(), C("1200"));
    EXPECT_EQ(a->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), ticked);
    SetStatementBalance(*a, "0");
    a->SaveReconcile();
    const int id = a->ReconcileID();
    // The movements of account 1102 are stored in these four tables, so their links together must
    // match the ticked rows one for one.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where RECONCILEID = %1").arg(id)) +
                  Count(QStringLiteral("select count(*) from APCHEQ where RECONCILEID = %1").arg(id)) +
                  Count(QStringLiteral("select count(*) from ARPMT where RECONCILEID = %1").arg(id)) +
                  Count(QStringLiteral("select count(*) from ARINV where RECONCILEID = %1").arg(id)),
              links);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ARPMT where RECONCILEID is not null")), 0)
        << "the other clerk's movement is theirs until they save";
    b.reset();
    a.reset();
    other->Close();
}

TEST_F(BankReconcileModuleTest, AnotherUsersSavedDepositJoinsTheListAndTheTicksStay)
{
    auto m = NewModule();
    SetDate(*m, D(2024, 1, 31));
    Tick(*m, "DPT-1");
    Tick(*m, "VP-1");
    // Puts the clerk on a row below the place where DPT-9, dated 2 January, will be inserted. A
    // refresh that kept the row position instead of the movement would end up on VP-1.
    ASSERT_TRUE(m->TblBankRecDet.Locate(QStringLiteral("NUMBER"), Variant(QStringLiteral("CR-1"))));
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, GLHISTID, VOIDCHEQUE) "
                              "values (9, 'DPT-9', 'GL', 'DPT', '2024-01-02', 'Setoran lain', 109, 0)"));
    ExecCommit(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (9, 0, '1102', 75.5, 1, 75.5, 0)"));
    // The database event of the other user's voucher refreshes the list.
    m->RefreshFromEvent();
    EXPECT_EQ(m->TblBankRecDet.FieldByName(QStringLiteral("NUMBER"))->AsString(), QStringLiteral("CR-1"))
        << "the list stays on the movement the clerk was at, though one came in above it";
    EXPECT_EQ(Listed(*m), (QStringList{"DPT-9:0", "DPT-1:1", "PMT-1:0", "VP-1:1", "CR-1:0", "JV-1:0", "SI-1:0"}));
    EXPECT_EQ(m->TotalClear(), C("850"));
    // The new 75.5 is added to what is outstanding and leaves the cleared total alone: 1275.5 -
    // 850 = 425.5.
    EXPECT_EQ(m->TotalOutstanding(), C("425.5"));
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("850"));
    Tick(*m, "DPT-9");
    EXPECT_EQ(m->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("925.5"));
}

// Two clerks open the same saved reconciliation and each ticks a movement of their own; one
// saves, then the other: the calculated balance stored is that of every mark the reconciliation
// holds, the second save does not put back the figure it read before the first.
TEST_F(BankReconcileModuleTest, TwoClerksCorrectingOneSavedReconciliationKeepItsBalanceWhole)
{
    int id = 0;
    {
        auto first = NewModule();
        SetDate(*first, D(2024, 1, 31));
        Tick(*first, "DPT-1");
        SetStatementBalance(*first, "1000");
        first->SaveReconcile();
        id = first->ReconcileID();
    }
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = NewModule(id, QString());
    // Both modules read the header, with its balance of 1000, before either changes anything; the
    // second clerk's figures are out of date from the first one's save onwards.
    auto b = NewModule(id, QString(), other.get());
    SetStatementBalance(*a, "950");
    Tick(*a, "PMT-1");
    EXPECT_EQ(ErrorOf([&] { a->SaveReconcile(); }), QString());
    Tick(*b, "JV-1");
    // 1000 + 200 for JV-1; the 300 of PMT-1 that the first clerk has already stored is not in it.
    // Storing this figure would lose that payment.
    EXPECT_EQ(b->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("1200"))
        << "the second clerk still works on what was read before the first saved";
    EXPECT_EQ(ErrorOf([&] { b->SaveReconcile(); }), QString());
    // 1000 - 300 + 200; the statement balance the first clerk typed, which the second left alone
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{QStringLiteral("%1:950:900").arg(id)});
    EXPECT_EQ(Rows(QStringLiteral("select JVID, SEQ from JVDET where RECONCILEID is not null and POSTED = 1 order by JVID")),
              (QStringList{"1:0", "2:0", "3:1"}));
    // After the save the second window has caught up as well: it shows the balance of 900 and the
    // first clerk's tick on PMT-1.
    EXPECT_EQ(b->TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency(), C("900"));
    EXPECT_EQ(Listed(*b), (QStringList{"DPT-1:1", "PMT-1:1", "VP-1:0", "CR-1:0", "JV-1:1", "SI-1:0"}));
    b.reset();
    a.reset();
    other->Close();
}
