// Journal vouchers saved and posted through the module, as the entry form and the modules
// without a form drive it; afterwards the test reads JV, JVDET and GLHIST as committed.
#include "JVFixture.h"

#include "support/ScriptedDialogs.h"

#include "core/ActivityNumber.h"
#include "core/UtilityQuery.h"
#include "ledger/JVsFormDM.h"
#include "templates/TemplatesDM.h"
#include "rtl/SysUtils.h"

#include <QtCore/QThread>
#include <thread>

using namespace jvtest;

class VoucherSaveTest : public JVTest {};

TEST_F(VoucherSaveTest, ABalancedVoucherIsStoredNumberedAndPostedAsOneJournal)
{
    auto m = NewModule();
    EXPECT_TRUE(m->IsNewVoucher());
    AddLine(*m, "6201", "150000");
    // Only an account: the line receives the amount that balances the voucher, as a credit.
    AddLine(*m, "1101", nullptr);
    EXPECT_EQ(m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-150000"));
    EXPECT_EQ(m->TotalDebit(), C("150000"));
    EXPECT_EQ(m->TotalCredit(), C("-150000"));
    m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Stamps"));
    m->Save();
    const int jvid = m->JVID();
    const QStringList header = Rows(QStringLiteral("select JVNUMBER, SOURCE, TRANSTYPE, JVAMOUNT, GLHISTID, TRANSACTIONID, "
                                                   "POSTED from JV where JVID = %1").arg(jvid));
    ASSERT_EQ(header.size(), 1);
    const QStringList h = header.first().split(QLatin1Char(':'));
    EXPECT_EQ(h[0], QStringLiteral("1000"));
    EXPECT_EQ(h[1], QStringLiteral("GL"));
    EXPECT_EQ(h[2], QStringLiteral("JV"));
    EXPECT_EQ(C(h[3].toLatin1().constData()), C("150000"));
    EXPECT_NE(h[4], QStringLiteral("null"));
    EXPECT_NE(h[5], QStringLiteral("null"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = %1").arg(jvid)), 2);
    const int glHistID = h[4].toInt();
    const QStringList journal = Journal(glHistID);
    ASSERT_EQ(journal.size(), 2);
    EXPECT_TRUE(journal[0].startsWith(QStringLiteral("6201:150000")));
    EXPECT_TRUE(journal[1].startsWith(QStringLiteral("1101:-150000")));
    EXPECT_EQ(Rows(QStringLiteral("select distinct SOURCE, TRANSTYPE, TRANSDESCRIPTION, INVOICEID from GLHIST where "
                                  "GLHISTID = %1").arg(glHistID)),
              QStringList{QStringLiteral("GL:JV:Stamps:%1").arg(jvid)});
    // The next voucher proposes the next number.
    EXPECT_EQ(NewModule()->VoucherNo(), QStringLiteral("1001"));
}

// An unbalanced voucher, a voucher in a closed period and one without lines are refused with
// their messages; nothing of them reaches the database, and the voucher stays as typed.
TEST_F(VoucherSaveTest, RefusedVouchersWriteNothingAndStayAsTyped)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> lines;
        const char* date;
        QString message;
    };
    const Case cases[] = {
        {"unbalanced", {{"6201", "100"}, {"1101", "-90"}}, nullptr,
         QStringLiteral("Debits and Credits are out of balance by  10")},
        {"off by a thousandth", {{"6201", "100.001"}, {"1101", "-100"}}, nullptr,
         QStringLiteral("Debits and Credits are out of balance by  0.001")},
        {"closed period", {{"6201", "100"}, {"1101", "-100"}}, "2020-05-10", QString()},
        {"no lines", {}, nullptr, QStringLiteral("Detail has not been entered")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = NewModule();
        if (c.date)
            m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(
                TDateTime::FromQDate(QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate)));
        for (const auto& [account, amount] : c.lines)
            AddLine(*m, account, amount);
        const QString error = ErrorOf([&] { m->Save(); });
        if (c.message.isEmpty())
            EXPECT_FALSE(error.isEmpty());
        else
            EXPECT_EQ(error, c.message);
        // Nothing is committed, the voucher is on screen as it was and still editable.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
        EXPECT_EQ(m->tblJVDet.RecordCount(), int(c.lines.size()));
        EXPECT_TRUE(m->IsNewVoucher());
    }
    // A refused voucher corrected and saved again is stored once.
    auto m = NewModule();
    AddLine(*m, "6201", "100");
    AddLine(*m, "1101", "-90");
    EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    m->tblJVDet.Last();
    m->tblJVDet.Edit();
    m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("100"));
    m->tblJVDet.Post();
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:100"), QStringLiteral("1:1101:-100")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

TEST_F(VoucherSaveTest, ADifferenceWithinTheToleranceComesOffTheFirstJournalLine)
{
    auto m = NewModule();
    AddLine(*m, "6201", "100.0003");
    AddLine(*m, "1101", "-100");
    m->Save();
    const int glHistID = m->tblJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    const QStringList journal = Journal(glHistID);
    ASSERT_EQ(journal.size(), 2);
    EXPECT_TRUE(journal[0].startsWith(QStringLiteral("6201:100:"))) << journal[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// Foreign amounts: dollars at 15,000 (home = dollars x rate) and units at 15,000 the other way
// round (home = units / rate); every amount is exact to four decimals.
TEST_F(VoucherSaveTest, ForeignCurrencyLinesConvertExactly)
{
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1501"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("RATE"))->AsCurrency(), C("15000"));
    d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("2.5001"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("37501.5"));
    d.Post();
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1502"));
    d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("2"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("0.0001"));
    d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("300"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("0.02"));
    d.Post();
    AddLine(*m, "4101", nullptr);
    EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-37501.52"));
    // A home-currency line typed with a rate other than 1 is set back and refused.
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1101"));
    d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(C("2"));
    EXPECT_EQ(ErrorOf([&] { d.Post(); }), QStringLiteral("Default Currency's rate must be = 1"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("RATE"))->AsCurrency(), C("1"));
    d.Cancel();
    m->Save();
    const int glHistID = m->tblJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    const QStringList journal = Journal(glHistID);
    ASSERT_EQ(journal.size(), 3);
    const auto cell = [](const QString& row, int i) { return Currency::FromString(row.split(QLatin1Char(':'))[i]); };
    EXPECT_EQ(cell(journal[0], 1), C("37501.5"));
    EXPECT_EQ(cell(journal[0], 2), C("2.5001"));
    EXPECT_EQ(cell(journal[1], 1), C("0.02"));
    EXPECT_EQ(cell(journal[1], 2), C("300"));
    EXPECT_EQ(cell(journal[2], 1), C("-37501.52"));
}

// A posted line shows its account's name, type and currency as the account was read when the
// account was entered (its insert does not read them again), the same as the voucher opened
// again reads them.
TEST_F(VoucherSaveTest, APostedLineShowsItsAccountAsTheVoucherOpenedAgainShowsIt)
{
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1502"));
    d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("300"));
    d.Post();
    AddLine(*m, "4101", nullptr);
    const QStringList columns{QStringLiteral("ACCOUNTNAME"), QStringLiteral("ACCOUNTTYPE"), QStringLiteral("CURRENCYID"),
                              QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATETYPE"), QStringLiteral("RATE")};
    const auto shown = [&] {
        QStringList rows;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << d.FieldByName(c)->AsString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList posted = shown();
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[0].section(QLatin1Char('|'), 0, 4), QStringLiteral("Advance UNIT|10|3|UNIT|1"));
    m->Save();
    const int jvid = m->tblJV.FieldByName(QStringLiteral("JVID"))->AsInteger();
    m->OpenVoucher(jvid);
    EXPECT_EQ(shown(), posted);
}

TEST_F(VoucherSaveTest, LineRulesRefuseWhatTheLedgerCannotTake)
{
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    const struct {
        const char* account;
        QString message;
    } cases[] = {
        {"9999", QStringLiteral("9999 not found.\rPress Esc or enter a different value")},
        {"6299", QStringLiteral("6299 has been suspended")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        d.Append();
        EXPECT_EQ(ErrorOf([&] { d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(c.account)); }),
                  c.message);
        d.Cancel();
    }
    // A line without an account, a receivable line without its customer.
    d.Append();
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("5"));
    EXPECT_EQ(ErrorOf([&] { d.Post(); }), QStringLiteral("Field GL Account must have a value"));
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1201"));
    EXPECT_EQ(ErrorOf([&] { d.Post(); }), QStringLiteral("Subsidiary must have a value"));
    d.Cancel();
    EXPECT_EQ(m->TotalDebit(), Currency());
}

// Changing a saved voucher re-posts its journal in place; deleting it takes its journal out
// again: the ledger is then what it would be had the voucher never been posted.
TEST_F(VoucherSaveTest, ChangingAndDeletingAVoucherReverseExactlyWhatItPosted)
{
    // A voucher that stays throughout.
    {
        auto other = NewModule();
        AddLine(*other, "6201", "7.25");
        AddLine(*other, "1101", nullptr);
        other->Save();
    }
    const QStringList neverPosted = Ledger();
    int jvid = 0;
    {
        auto m = NewModule();
        AddLine(*m, "6201", "500");
        AddLine(*m, "4101", "-200");
        AddLine(*m, "1101", nullptr);
        m->Save();
        jvid = m->JVID();
    }
    EXPECT_EQ(Ledger().size(), neverPosted.size() + 3);
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, 1, jvid, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(jvid);
        EXPECT_FALSE(m->IsNewVoucher());
        EXPECT_EQ(m->TotalDebit(), C("500"));
        TDataSet& d = m->tblJVDet;
        d.First();
        d.Edit();
        d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("450"));
        d.Post();
        d.Last();
        d.Delete();
        AddLine(*m, "1101", nullptr);
        EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("-250"));
        m->Save();
    }
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("0:6201:450"), QStringLiteral("1:4101:-200"), QStringLiteral("2:1101:-250")}));
    const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
    EXPECT_EQ(Journal(glHistID).size(), 3);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6201' and GLHISTID = %1").arg(glHistID)),
              450);

    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    EXPECT_EQ(list.qryJV.RecordCount(), 2);
    ASSERT_TRUE(list.DeleteVoucher(jvid));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = %1").arg(jvid)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = %1").arg(jvid)), 0);
    EXPECT_EQ(Ledger(), neverPosted);
    EXPECT_EQ(list.qryJV.RecordCount(), 1);
    EXPECT_FALSE(list.DeleteVoucher(jvid));
}

// Lines deleted while a voucher is typed, the first or one in the middle, leave their numbers
// free: the stored lines are numbered 0, 1, 2 ... in the order they show, and the journal
// follows them.
TEST_F(VoucherSaveTest, LinesDeletedWhileTypingLeaveTheStoredLinesNumberedInOrder)
{
    struct Case { const char* name; int deleted; QStringList expected; };
    const Case cases[] = {
        {"the first line", 0, {QStringLiteral("0:4101:-30"), QStringLiteral("1:6201:50"), QStringLiteral("2:1101:-20")}},
        {"a line in the middle", 1, {QStringLiteral("0:6201:100"), QStringLiteral("1:6201:50"), QStringLiteral("2:1101:-150")}},
        {"none", -1, {QStringLiteral("0:6201:100"), QStringLiteral("1:4101:-30"), QStringLiteral("2:6201:50"),
                      QStringLiteral("3:1101:-120")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = NewModule();
        AddLine(*m, "6201", "100");
        AddLine(*m, "4101", "-30");
        AddLine(*m, "6201", "50");
        if (c.deleted >= 0) {
            TDataSet& d = m->tblJVDet;
            d.First();
            for (int i = 0; i < c.deleted; ++i)
                d.Next();
            d.Delete();
        }
        AddLine(*m, "1101", nullptr);
        m->Save();
        const int jvid = m->JVID();
        EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
                  c.expected);
        const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
        EXPECT_EQ(Journal(glHistID).size(), c.expected.size());
    }
}

// The journal a save posts is the voucher's lines as stored, line by line: when the module
// builds it from the lines it holds (every line typed in this voucher, numbered without a
// gap) as when it reads them back (a line deleted while typing, a voucher opened again and
// changed), after a save refused on the way, and with one journal key per voucher.
TEST_F(VoucherSaveTest, TheJournalOfASaveIsTheVoucherAsStoredLineByLine)
{
    const auto stored = [this](int jvid) {
        return Rows(QStringLiteral("select GLACCOUNT, cast(GLAMOUNT as numeric(18,4)), cast(PRIMEAMOUNT as numeric(18,4)) "
                                   "from JVDET where JVID = %1 order by SEQ").arg(jvid));
    };
    const auto posted = [this](int jvid) {
        return Rows(QStringLiteral("select h.GLACCOUNT, cast(h.BASEAMOUNT as numeric(18,4)), cast(h.PRIMEAMOUNT as "
                                   "numeric(18,4)) from GLHIST h join JV j on j.GLHISTID = h.GLHISTID where j.JVID = %1 "
                                   "order by h.SEQ").arg(jvid));
    };
    struct Case { const char* name; int deleted; bool refusedFirst; bool reopenAndChange; };
    const Case cases[] = {
        {"lines typed in order", -1, false, false},
        {"a line deleted while typing", 1, false, false},
        {"a save refused first", -1, true, false},
        {"opened again and a line changed", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = NewModule();
        AddLine(*m, "6201", "100");
        AddLine(*m, "4101", "-30.5");
        AddLine(*m, "6201", "50.25");
        if (c.deleted >= 0) {
            TDataSet& d = m->tblJVDet;
            d.First();
            for (int i = 0; i < c.deleted; ++i)
                d.Next();
            d.Delete();
        }
        if (c.refusedFirst) {
            AddLine(*m, "1101", "-1");
            EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
            m->tblJVDet.Last();
            m->tblJVDet.Delete();
        }
        AddLine(*m, "1101", nullptr);
        ASSERT_EQ(ErrorOf([&] { m->Save(); }), QString());
        const int jvid = m->JVID();
        if (c.reopenAndChange) {
            auto again = NewModule();
            again->OpenVoucher(jvid);
            TDataSet& d = again->tblJVDet;
            d.First();
            d.Edit();
            d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("119.75"));
            d.Post();
            d.Last();
            d.Edit();
            d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("139.5"));
            d.Post();
            ASSERT_EQ(ErrorOf([&] { again->Save(); }), QString());
        }
        const QStringList lines = stored(jvid);
        EXPECT_EQ(lines.size(), c.deleted >= 0 ? 3 : 4);
        EXPECT_EQ(posted(jvid), lines);
        EXPECT_EQ(Count(QStringLiteral("select count(distinct GLHISTID) from GLHIST where GLHISTID = "
                                       "(select GLHISTID from JV where JVID = %1)").arg(jvid)), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where GLHISTID = (select GLHISTID from JV where JVID = %1)")
                            .arg(jvid)), 1);
    }
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// Another user changed the amounts of a voucher's lines and committed before the clerk, who
// has it open, heard of it; the clerk changes only the header and saves. The journal posted is
// the lines as stored (the other user's amounts), never the clerk's stale copy of them.
TEST_F(VoucherSaveTest, AHeaderOnlySaveOverLinesAnotherUserChangedPostsTheLinesAsStored)
{
    int jvid = 0;
    {
        auto m = NewModule();
        AddLine(*m, "6201", "100");
        AddLine(*m, "1101", "-100");
        ASSERT_EQ(ErrorOf([&] { m->Save(); }), QString());
        jvid = m->JVID();
    }
    auto a = NewModule();
    a->OpenVoucher(jvid);
    {
        auto other = testsupport::OpenCompany(Company.Path());
        testsupport::CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("update JVDET set GLAMOUNT = iif(SEQ = 0, 250, -250), "
                                          "PRIMEAMOUNT = iif(SEQ = 0, 250, -250) where JVID = ?"),
                      {jvid});
        ExecSQLValues(s.Q, QStringLiteral("update JV set JVAMOUNT = 250 where JVID = ?"), {jvid});
        s.T.Commit();
    }
    a->tblJV.Edit();
    a->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Checked"));
    ASSERT_EQ(ErrorOf([&] { a->Save(); }), QString());
    const QStringList stored = Rows(QStringLiteral("select GLACCOUNT, cast(GLAMOUNT as numeric(18,4)) from JVDET "
                                                   "where JVID = %1 order by SEQ").arg(jvid));
    EXPECT_EQ(Rows(QStringLiteral("select h.GLACCOUNT, cast(h.BASEAMOUNT as numeric(18,4)) from GLHIST h join JV j on "
                                  "j.GLHISTID = h.GLHISTID where j.JVID = %1 order by h.SEQ").arg(jvid)),
              stored);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// A new voucher whose lines were typed and then changed (amounts, an account of another
// currency, the balancing line) posts what is stored of each line, base and foreign amounts.
TEST_F(VoucherSaveTest, ANewVouchersLinesChangedAfterTypingArePostedAsStored)
{
    auto m = NewModule();
    AddLine(*m, "1102", "150000");
    AddLine(*m, "6201", "50000");
    AddLine(*m, "4101", nullptr);
    TDataSet& d = m->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("300000"));
    d.Post();
    d.Next();
    d.Edit();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1501"));
    d.Post();
    d.Last();
    d.Edit();
    d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("350000"));
    d.Post();
    d.First();
    ASSERT_EQ(ErrorOf([&] { m->Save(); }), QString());
    const int jvid = m->JVID();
    const QStringList stored = Rows(QStringLiteral("select GLACCOUNT, cast(GLAMOUNT as numeric(18,4)), cast(PRIMEAMOUNT "
                                                   "as numeric(18,4)) from JVDET where JVID = %1 order by SEQ").arg(jvid));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.first(), QStringLiteral("1102:300000:20"));
    EXPECT_EQ(Rows(QStringLiteral("select h.GLACCOUNT, cast(h.BASEAMOUNT as numeric(18,4)), cast(h.PRIMEAMOUNT as "
                                  "numeric(18,4)) from GLHIST h join JV j on j.GLHISTID = h.GLHISTID where j.JVID = %1 "
                                  "order by h.SEQ").arg(jvid)),
              stored);
}

// Save and new, one voucher after another, then back and forth between the stored vouchers
// and a new one: each new voucher starts empty, each stored one shows its own lines, and a
// stored one changed afterwards posts its lines as stored.
TEST_F(VoucherSaveTest, NewVouchersAfterSaveAndNewStartEmptyAndStoredOnesShowTheirLines)
{
    auto m = NewModule();
    AddLine(*m, "6201", "10");
    AddLine(*m, "1101", nullptr);
    const int first = m->JVID();
    ASSERT_EQ(ErrorOf([&] { m->SaveAndNew(true); }), QString());
    EXPECT_TRUE(m->IsNewVoucher());
    EXPECT_NE(m->JVID(), first);
    EXPECT_EQ(m->tblJVDet.RecordCount(), 0);
    AddLine(*m, "6201", "20");
    AddLine(*m, "4101", "5");
    AddLine(*m, "1101", nullptr);
    const int second = m->JVID();
    ASSERT_EQ(ErrorOf([&] { m->SaveAndNew(true); }), QString());
    EXPECT_EQ(m->tblJVDet.RecordCount(), 0);
    // A new voucher given up, as the window gives one up: nothing of it is stored.
    AddLine(*m, "6201", "30");
    m->tblJV.Cancel();
    m->OwnTransaction()->Rollback();
    m->OwnTransaction()->StartTransaction();
    m->OpenVoucher(first);
    EXPECT_EQ(m->tblJVDet.RecordCount(), 2);
    m->OpenVoucher(-1);
    EXPECT_EQ(m->tblJVDet.RecordCount(), 0);
    EXPECT_TRUE(m->IsNewVoucher());
    m->OpenVoucher(second);
    ASSERT_EQ(m->tblJVDet.RecordCount(), 3);
    TDataSet& d = m->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("40"));
    d.Post();
    d.Last();
    d.Edit();
    d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("45"));
    d.Post();
    ASSERT_EQ(ErrorOf([&] { m->SaveAndReopen(); }), QString());
    EXPECT_EQ(m->tblJVDet.RecordCount(), 3);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 2);
    for (const int jvid : {first, second}) {
        SCOPED_TRACE(jvid);
        EXPECT_EQ(Rows(QStringLiteral("select h.GLACCOUNT, cast(h.BASEAMOUNT as numeric(18,4)) from GLHIST h join JV j on "
                                      "j.GLHISTID = h.GLHISTID where j.JVID = %1 order by h.SEQ").arg(jvid)),
                  Rows(QStringLiteral("select GLACCOUNT, cast(GLAMOUNT as numeric(18,4)) from JVDET where JVID = %1 "
                                      "order by SEQ").arg(jvid)));
    }
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, cast(GLAMOUNT as numeric(18,4)) from JVDET where JVID = %1 order by SEQ")
                       .arg(second)),
              (QStringList{"6201:40", "4101:5", "1101:-45"}));
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// A voucher being edited by another user (its row locked) cannot be deleted; nothing changes.
TEST_F(VoucherSaveTest, AVoucherHeldByAnotherUserIsNotDeleted)
{
    auto m = NewModule();
    AddLine(*m, "6201", "10");
    AddLine(*m, "1101", nullptr);
    m->Save();
    const int jvid = m->JVID();
    m.reset();
    const QStringList before = Ledger();
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update JV set JVID = JVID where JVID = %1").arg(jvid));
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    // The lock conflict is shown in a box; the deletion stops there.
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    EXPECT_FALSE(ErrorOf([&] { list.DeleteVoucher(jvid); }).isEmpty());
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    other.Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = %1").arg(jvid)), 1);
    EXPECT_EQ(Ledger(), before);
}

// Two users save a new voucher with the same automatic number at the same time: the second
// takes the next free number; a number the user typed is refused instead. Both journals stay
// whole.
TEST_F(VoucherSaveTest, ASecondAttachmentSavingTheSameNumberAtOnce)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    TIBTransaction firstTr;
    firstTr.SetDefaultDatabase(Db.get());
    firstTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    firstTr.StartTransaction();
    // Both users begin a new voucher: both are offered the number 1000.
    auto automatic = NewModule(1, db2.get());
    AddLine(*automatic, "6201", "33");
    AddLine(*automatic, "1101", nullptr);
    EXPECT_EQ(automatic->VoucherNo(), QStringLiteral("1000"));
    // The first user's voucher is posted, not yet committed.
    auto first = std::make_unique<TdmJV>(nullptr, 1, 1, -1, &firstTr, Db.get());
    first->AttachDatabase();
    first->OpenVoucher(-1);
    AddLine(*first, "6201", "11");
    AddLine(*first, "1101", nullptr);
    ASSERT_TRUE(first->ValidateAndPost());
    EXPECT_EQ(first->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("1000"));

    // The second user typed the same number: refused, nothing written, still on screen.
    auto typed = NewModule(1, db2.get());
    AddLine(*typed, "6201", "22");
    AddLine(*typed, "1101", nullptr);
    typed->SetVoucherNo(QStringLiteral("1000"));
    EXPECT_EQ(ErrorOf([&] { typed->Save(); }), QStringLiteral("Number '1000' already exist"));
    EXPECT_EQ(typed->tblJVDet.RecordCount(), 2);

    // The second user with the automatic number is offered the next free one and takes it.
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    EXPECT_EQ(ErrorOf([&] { automatic->Save(); }), QString());
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_NE(automatic->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("1000"));
    EXPECT_FALSE(automatic->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString().startsWith(QLatin1Char('$')));
    firstTr.Commit();

    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")).size(), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 4);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
    // The typed voucher saves once its number is changed.
    typed->SetVoucherNo(QStringLiteral("A-7"));
    EXPECT_EQ(ErrorOf([&] { typed->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVNUMBER = 'A-7'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 6);
}

// A payment of 100 from a dollar bank at 15,000 with one home-currency expense line: the bank
// line is stored with prime -100 and base -1,500,000 and the journal balances.
TEST_F(VoucherSaveTest, APaymentFromAForeignBankStoresItsBankLine)
{
    auto m = NewModule(2);
    m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1102"));
    EXPECT_EQ(m->Rate(), C("15000"));
    m->SetTypedAmount(C("100"));
    TDataSet& d = m->tblJVDet;
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
    d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("100"));
    d.Post();
    m->Save();
    const int jvid = m->JVID();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, PRIMEAMOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ")
                       .arg(jvid)),
              (QStringList{QStringLiteral("0:1102:-100:-1500000"), QStringLiteral("1:6201:100:100")}));
    const int glHistID = m->tblJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    QStringList journal = Journal(glHistID);
    journal.sort();
    ASSERT_EQ(journal.size(), 2);
    EXPECT_TRUE(journal[0].startsWith(QStringLiteral("1102:-1500000:-100"))) << journal[0].toStdString();
    EXPECT_TRUE(journal[1].startsWith(QStringLiteral("6201:1500000"))) << journal[1].toStdString();
}

// Another user deletes the printed form chosen for a voucher while the voucher is typed, and
// commits before it is saved (no notice of it has reached the voucher): the voucher is stored
// with its kind's default form, the marked one or else the lowest left; a form still there is
// kept.
TEST_F(VoucherSaveTest, APrintedFormDeletedByAnotherUserGivesWayToTheDefaultOneAtSave)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 0 where TEMPLATETYPE = 14"));
    const int standard = Count(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 14"));
    ASSERT_GT(standard, 0);
    const QString ownRow = QStringLiteral(
        "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (9001, 14, 'Own voucher', %1)");
    struct Case {
        const char* Name;
        bool OwnIsMarked;
        int Chosen;
        int Deleted;
        int Stored;
    };
    const Case cases[] = {
        {"the chosen form is still there", false, 9001, 0, 9001},
        {"the chosen form is gone: the lowest of the kind", false, 9001, 9001, standard},
        {"the chosen form is gone: the one marked default", true, standard, standard, 9001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9001"));
        Exec(ownRow.arg(c.OwnIsMarked ? 1 : 0));
        auto m = NewModule(1);
        m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(c.Chosen);
        AddLine(*m, "6201", "40");
        AddLine(*m, "1101", nullptr);
        if (c.Deleted)
            testsupport::SecondUser(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = %1").arg(c.Deleted))
                .Commit();
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
        EXPECT_EQ(Count(QStringLiteral("select TEMPLATEID from JV where JVID = %1").arg(m->JVID())), c.Stored);
        EXPECT_EQ(m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), c.Stored);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where TEMPLATEID is null")), 0);
}

// Another user is deleting the voucher's printed form and has not committed yet: the save
// cannot know whether the form stays, so it refuses with the usual notice of a record held by
// another user and stores nothing; once the delete is committed the save takes the kind's
// default form. The form never ends up deleted under a stored voucher.
TEST_F(VoucherSaveTest, APrintedFormBeingDeletedByAnotherUserIsNotStoredWithTheVoucher)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int standard = Count(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 14"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (9001, 14, 'Own voucher', 0)"));
    auto m = NewModule(1);
    m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(9001);
    AddLine(*m, "6201", "40");
    AddLine(*m, "1101", nullptr);
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9001"));
        const QString error = ErrorOf([&] { m->Save(); });
        EXPECT_TRUE(error.contains(QStringLiteral("Own voucher"))) << error.toStdString();
        other.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV j where j.TEMPLATEID is not null and not exists "
                                   "(select 1 from TEMPLATE t where t.TEMPLATEID = j.TEMPLATEID)")),
              0);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select TEMPLATEID from JV where JVID = %1").arg(m->JVID())), standard);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 2);
}

// Another user holds the printed form for a moment and commits: another clerk's save on the
// same form (which keeps it), or a delete (after which the kind's default form is taken). This
// save waits for the moment rather than being refused.
TEST_F(VoucherSaveTest, APrintedFormHeldForAMomentByAnotherUserDoesNotRefuseTheSave)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int standard = Count(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 14"));
    struct Case {
        const char* Holder;
        int Stored;
    };
    const Case cases[] = {
        {"select TEMPLATEID from TEMPLATE where TEMPLATEID = 9001 with lock", 9001},
        {"delete from TEMPLATE where TEMPLATEID = 9001", standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Holder);
        Exec(QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9001"));
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (9001, 14, 'Own voucher', 0)"));
        auto m = NewModule(1);
        m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(9001);
        AddLine(*m, "6201", "40");
        AddLine(*m, "1101", nullptr);
        testsupport::SecondUser other(Company.Path(), QString::fromLatin1(c.Holder));
        std::thread done([&other] {
            QThread::msleep(150);
            other.Commit();
        });
        const QString error = ErrorOf([&] { m->Save(); });
        done.join();
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Count(QStringLiteral("select TEMPLATEID from JV where JVID = %1").arg(m->JVID())), c.Stored);
    }
}

// Another clerk changes the account of a line while the line is being typed (after the account
// was chosen, before the line and the voucher are saved): the account is checked again before
// anything is posted, an account that can no longer take postings is refused with its message,
// and nothing of the voucher is stored; once the account is usable again the voucher is saved
// once, as typed.
TEST_F(VoucherSaveTest, AnAccountChangedByAnotherClerkWhileItsLineIsTypedIsCheckedAgainBeforeTheSave)
{
    struct Case {
        const char* Name;
        const char* Change;
        const char* Undo;
        QString Message;
    };
    const Case cases[] = {
        {"suspended", "update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '6201'",
         "update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '6201'", QStringLiteral("has been suspended")},
        {"became a parent",
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT, LFT, RGT) "
         "values ('6201-1', 'Stamps', 19, 1, '6201', 20, 21)",
         "delete from GLACCNT where GLACCOUNT = '6201-1'", QStringLiteral("is a parent")},
    };
    const auto stored = [this] {
        return Rows(QStringLiteral("select (select count(*) from JV), (select count(*) from JVDET), (select count(*) "
                                   "from GLHIST), (select list(NEXTNUMBER) from NEXTINVOICENUMBER) from RDB$DATABASE"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList before = stored();
        auto m = NewModule();
        TDataSet& d = m->tblJVDet;
        d.Append();
        d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.Change));
        d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("10"));
        const QString error = ErrorOf([&] {
            d.Post();
            AddLine(*m, "1101", nullptr);
            m->Save();
        });
        EXPECT_TRUE(error.contains(QStringLiteral("6201")) && error.contains(c.Message)) << error.toStdString();
        EXPECT_EQ(stored(), before);

        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(c.Undo));
        EXPECT_EQ(ErrorOf([&] {
                      if (d.State() == TDataSetState::dsInsert || d.State() == TDataSetState::dsEdit)
                          d.Post();
                      if (d.RecordCount() < 2)
                          AddLine(*m, "1101", nullptr);
                      m->Save();
                  }),
                  QString());
        const int jvid = m->JVID();
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
                  (QStringList{QStringLiteral("6201:10"), QStringLiteral("1101:-10")}));
        EXPECT_EQ(Rows(QStringLiteral("select H.GLACCOUNT, H.BASEAMOUNT from GLHIST H join JV J on J.GLHISTID = "
                                      "H.GLHISTID where J.JVID = %1 order by H.SEQ").arg(jvid)),
                  (QStringList{QStringLiteral("6201:10"), QStringLiteral("1101:-10")}));
    }
}

// The clerk changes a line's account to another and back, and cancels a line (Esc): what the
// line shows and stores is always the account now on it, as the database holds it now.
TEST_F(VoucherSaveTest, ALineShowsAndStoresTheAccountNowOnIt)
{
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    const auto shown = [&d] {
        QStringList cells;
        for (const char* f : {"GLACCOUNT", "ACCOUNTNAME", "ACCOUNTTYPE", "CURRENCYID", "CURRENCYNAME"})
            cells << (d.FieldByName(QString::fromLatin1(f))->IsNull() ? QStringLiteral("null")
                                                                     : d.FieldByName(QString::fromLatin1(f))->AsString());
        return cells.join(QLatin1Char(':'));
    };
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
    EXPECT_EQ(shown(), QStringLiteral("6201:Office expense:19:null:null"));
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1501"));
    EXPECT_EQ(shown(), QStringLiteral("1501:Advance USD:10:2:USD"));
    // Renamed by another clerk meanwhile: chosen again, the account shows as it is now.
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Stamps' where GLACCOUNT = '6201'"));
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
    EXPECT_EQ(shown(), QStringLiteral("6201:Stamps:19:null:null"));
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("10"));
    d.Post();
    EXPECT_EQ(shown(), QStringLiteral("6201:Stamps:19:null:null"));
    // Esc on a line whose account another clerk suspends meanwhile: the account chosen again
    // on a new line is refused.
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1101"));
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1101'"));
    d.Cancel();
    d.Append();
    EXPECT_TRUE(ErrorOf([&] { d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1101")); })
                    .contains(QStringLiteral("has been suspended")));
    d.Cancel();
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '1101'"));
    AddLine(*m, "1101", nullptr);
    m->Save();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("6201:10"), QStringLiteral("1101:-10")}));
}

// A posted line shows what the database holds: what the insert hands back is what a read of the
// stored lines gives, field by field (nulls, the names looked up, amounts with four decimals,
// dates, text beyond plain letters).
TEST_F(VoucherSaveTest, APostedLineShowsWhatAReadOfTheStoredLineGives)
{
    for (const char* sql :
         {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (1, 'ADM', 'Administration', 0, 0)",
          "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT) "
          "values (1, 'P-100', 'Bridge', 0, 0, 0, 0)",
          "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (1, 'C-01', 'Ani', 0, 1, 0)"})
        Exec(QString::fromLatin1(sql));
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1201"));
    d.FieldByName(QStringLiteral("PERSONNO"))->SetAsString(QStringLiteral("C-01"));
    d.FieldByName(QStringLiteral("DEPTNO"))->SetAsString(QStringLiteral("ADM"));
    d.FieldByName(QStringLiteral("PROJECTNO"))->SetAsString(QStringLiteral("P-100"));
    d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Biaya \u00e9t\u00e9 \u20ac 50%"));
    d.FieldByName(QStringLiteral("TXDATE"))->SetAsDateTime(EncodeDate(2021, 2, 28));
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("1234.5678"));
    d.Post();
    d.Append();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1501"));
    d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(C("15000.1234"));
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("0.0001"));
    d.Post();
    AddLine(*m, "1101", nullptr);
    const auto lines = [&d] {
        QStringList rows;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList cells;
            for (int i = 0; i < d.FieldCount(); ++i) {
                const TField* f = d.Fields(i);
                cells << f->FieldName() + QLatin1Char('=') + (f->IsNull() ? QStringLiteral("null") : f->AsString());
            }
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList posted = lines();
    ASSERT_EQ(posted.size(), 3);
    d.Close();
    d.Open();
    EXPECT_EQ(lines(), posted);
}

// A clerk's open voucher window keeps what it prepared, writes included, from save to save on a
// connection that has posted before. Another user switching the audit trail on or off in
// between (the preferences alter its trigger) holds for the clerk's very next voucher, and the
// one after it, in either direction.
TEST_F(VoucherSaveTest, AnotherUsersSwitchOfTheAuditTrailHoldsForTheNextVoucherOfAnOpenWindow)
{
    auto m = NewModule();
    const auto save = [&](int amount) {
        const QByteArray text = QByteArray::number(amount);
        AddLine(*m, "6201", text.constData());
        AddLine(*m, "1101", nullptr);
        const int jvid = m->JVID();
        m->SaveAndNew(true);
        const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
        EXPECT_GT(glHistID, 0);
        return Count(QStringLiteral("select count(*) from AUDITDET D join AUDIT A on A.AUDITID = D.AUDITID "
                                    "where A.GLHISTID = %1").arg(glHistID));
    };
    Exec(QStringLiteral("alter trigger AUDIT_TRIG active"));
    EXPECT_EQ(save(1000), 2) << "one line of the trail for each of the journal's two rows";
    struct Round { const char* Alter; int Lines; };
    const Round rounds[] = {{"alter trigger AUDIT_TRIG inactive", 0},
                            {"alter trigger AUDIT_TRIG active", 2},
                            {"alter trigger AUDIT_TRIG inactive", 0}};
    int amount = 1000;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.Alter);
        testsupport::ExecOnFile(Company.Path(), QString::fromLatin1(r.Alter));
        for (int voucher = 1; voucher <= 2; ++voucher)
            EXPECT_EQ(save(amount += 1000), r.Lines) << "voucher " << voucher << " after the switch";
    }
}

// The database refuses the commit of a save (here a commit trigger of the test's own that
// fails while the transaction carries a mark): nothing is stored, the voucher stays on screen
// as typed and held in the window's transaction, another clerk goes on saving, and the next
// save stores the voucher, its lines and its journal once. The same for a stored voucher
// changed: the change is stored when saved again, never a journal without its voucher.
TEST_F(VoucherSaveTest, AVoucherWhoseCommitIsRefusedIsStoredWholeWhenSavedAgain)
{
    testsupport::CreateCommitRefusal(*Db);
    const auto refuse = [](TdmJV& m, bool on) { testsupport::MarkCommitRefused(*m.Database(), *m.ActiveTransaction(), on); };
    auto db2 = testsupport::OpenCompany(Company.Path());
    const auto otherClerkSaves = [&](const char* amount) {
        auto other = NewModule(1, db2.get());
        other->NumberGenerator()->OnConfirmChange = nullptr;
        other->NumberGenerator()->ConfirmRequired = false;
        AddLine(*other, "6201", amount);
        AddLine(*other, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());
        return other->VoucherNo();
    };

    auto m = NewModule();
    m->NumberGenerator()->OnConfirmChange = nullptr;
    m->NumberGenerator()->ConfirmRequired = false;
    AddLine(*m, "6201", "100");
    AddLine(*m, "1101", nullptr);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        refuse(*m, true);
        EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), attempt - 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2 * (attempt - 1));
        EXPECT_TRUE(m->IsNewVoucher());
        EXPECT_EQ(m->tblJVDet.RecordCount(), 2);
        // The refused save holds nothing another clerk needs: the next number is free to take.
        EXPECT_FALSE(otherClerkSaves("7").isEmpty());
    }
    refuse(*m, false);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    const int jvid = m->JVID();
    EXPECT_EQ(Rows(QStringLiteral("select J.JVAMOUNT, count(*) from JV J join JVDET D on D.JVID = J.JVID "
                                  "where J.JVID = %1 group by J.JVAMOUNT").arg(jvid)),
              QStringList{QStringLiteral("100:2")});
    const int glHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
    EXPECT_EQ(Journal(glHistID), (QStringList{QStringLiteral("6201:100:100"), QStringLiteral("1101:-100:-100")}));
    // Every journal is under its voucher, and the three vouchers' numbers are apart.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST H where not exists "
                                   "(select 1 from JV J where J.GLHISTID = H.GLHISTID)")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct JVNUMBER) from JV")), 3);

    // A stored voucher changed, refused, then saved.
    auto change = NewModule();
    change->OpenVoucher(jvid);
    change->tblJVDet.First();
    change->tblJVDet.Edit();
    change->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("250"));
    change->tblJVDet.Post();
    change->tblJVDet.Last();
    change->tblJVDet.Edit();
    change->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("250"));
    change->tblJVDet.Post();
    refuse(*change, true);
    EXPECT_FALSE(ErrorOf([&] { change->Save(); }).isEmpty());
    EXPECT_EQ(Journal(glHistID), (QStringList{QStringLiteral("6201:100:100"), QStringLiteral("1101:-100:-100")}));
    refuse(*change, false);
    EXPECT_EQ(ErrorOf([&] { change->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("250"), QStringLiteral("-250")}));
    const int changedHistID = Count(QStringLiteral("select GLHISTID from JV where JVID = %1").arg(jvid));
    EXPECT_EQ(Journal(changedHistID), (QStringList{QStringLiteral("6201:250:250"), QStringLiteral("1101:-250:-250")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST H where not exists "
                                   "(select 1 from JV J where J.GLHISTID = H.GLHISTID)")), 0);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// A payment and a deposit numbered from their bank's own series: each saved voucher leaves the
// bank's next number after its own, so the bank's next voucher proposes a free number.
TEST_F(VoucherSaveTest, ABankNumberedVoucherAdvancesItsBanksNextNumber)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        Exec(QStringLiteral("delete from GLHIST"));
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
        Exec(QStringLiteral("delete from NEXTINVOICENUMBER"));
        Exec(QStringLiteral("update GLACCNT set NEXTINVOICENO = 'BK-1' where GLACCOUNT = '1102'"));
        for (const char* expected : {"BK-1", "BK-2"}) {
            auto m = NewModule(kind);
            m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1102"));
            EXPECT_EQ(m->VoucherNo(), QString::fromLatin1(expected));
            m->SetTypedAmount(C("100"));
            m->tblJVDet.Append();
            m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
            m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C("100"));
            m->tblJVDet.Post();
            EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
            EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(m->JVID())),
                      QStringList{QString::fromLatin1(expected)});
        }
        EXPECT_EQ(Rows(QStringLiteral("select NEXTINVOICENO from GLACCNT where GLACCOUNT = '1102'")),
                  QStringList{QStringLiteral("BK-3")});
    }
}

// What a voucher keeps in its header as it is saved and saved again: POSTED as a new voucher
// got it (0) or as stored, and LOCKED_TIME the latest date the voucher has had, whether its
// date later moves on or back.
TEST_F(VoucherSaveTest, AVoucherKeepsItsPostedMarkAndTheLatestDateItHadAcrossSaves)
{
    auto m = NewModule();
    const QDate first = m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime().ToQDate();
    AddLine(*m, "6201", "250");
    AddLine(*m, "1101", nullptr);
    m->Save();
    const int jvid = m->JVID();
    const auto stored = [&] {
        return Rows(QStringLiteral("select POSTED, cast(LOCKED_TIME as varchar(10)), cast(TRANSDATE as varchar(10)) from JV "
                                   "where JVID = %1").arg(jvid));
    };
    const auto iso = [&first](int days) { return first.addDays(days).toString(Qt::ISODate); };
    EXPECT_EQ(stored(), QStringList{QStringLiteral("0:%1:%1").arg(iso(0))});
    struct Step {
        const char* Name;
        int Days;
        int LatestDays;
    };
    for (const Step& s : {Step{"moved on", 5, 5}, Step{"moved back", -3, 5}, Step{"moved on again", 7, 7}}) {
        SCOPED_TRACE(s.Name);
        m->OpenVoucher(jvid);
        m->tblJV.Edit();
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(first.addDays(s.Days)));
        m->Save();
        EXPECT_EQ(stored(), QStringList{QStringLiteral("0:%1:%2").arg(iso(s.LatestDays), iso(s.Days))});
    }
    // A mark stored by another part of the program stays as it is.
    Exec(QStringLiteral("update JV set POSTED = 1 where JVID = %1").arg(jvid));
    m->OpenVoucher(jvid);
    m->tblJV.Edit();
    m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("again"));
    m->Save();
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1:%1:%2").arg(iso(7), iso(7))});
}
