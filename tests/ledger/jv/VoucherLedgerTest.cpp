// What the ledger holds after vouchers are changed, refused, deleted and worked on by two users:
// the running totals the balance check relies on, the limits of the amounts, the tolerance, the
// closed periods, a posting that fails at save, and the queue the balance rebuild reads.
#include "JVFixture.h"

#include "support/ScriptedDialogs.h"

#include "ledger/JVsForm.h"
#include "ledger/JVsFormDM.h"
#include "rtl/SysUtils.h"
#include <QtWidgets/QCheckBox>

using namespace jvtest;

namespace {

TDateTime LedgerDate(const char* iso)
{
    return TDateTime::FromQDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

const QString DividedPeriodMessage =
    QStringLiteral("You cannot add, edited or delete transaction on or before the \rdividing period");

} // namespace

class VoucherLedgerTest : public JVTest {
protected:
    std::unique_ptr<TdmJV> OpenModule(int jvid, TIBDatabase* db = nullptr)
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, 1, jvid, nullptr, db ? db : Db.get());
        m->AttachDatabase();
        m->OpenVoucher(jvid);
        return m;
    }
    // Saves a voucher of the lines (the last takes the balance) on the date; its JVID.
    int SaveVoucher(const char* date, std::initializer_list<const char*> lines)
    {
        auto m = NewModule();
        if (date)
            m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(LedgerDate(date));
        for (size_t i = 0; i + 2 <= lines.size(); i += 2)
            AddLine(*m, lines.begin()[i], lines.begin()[i + 1]);
        m->Save();
        return m->JVID();
    }
    // GLHIST folded per account and period.
    QStringList HistSums()
    {
        return Rows(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST "
                                   "group by 1, 2, 3 having sum(BASEAMOUNT) <> 0 or sum(PRIMEAMOUNT) <> 0 order by 1, 2, 3"));
    }
    // What the balance rebuild will fold in: GLHIST_UPDATE per account and period.
    QStringList QueueSums()
    {
        return Rows(QStringLiteral("select GLACCOUNT, GLYEAR, GLPERIOD, sum(BASEAMOUNT * INVERT), sum(PRIMEAMOUNT * INVERT) "
                                   "from GLHIST_UPDATE group by 1, 2, 3 having sum(BASEAMOUNT * INVERT) <> 0 or "
                                   "sum(PRIMEAMOUNT * INVERT) <> 0 order by 1, 2, 3"));
    }
};

// A line deleted while it is being edited leaves the totals without what it held when stored;
// what was typed into it does not count.
TEST_F(VoucherLedgerTest, ALineDeletedWhileBeingEditedLeavesTheTotalsWithoutItsStoredAmount)
{
    auto m = NewModule();
    AddLine(*m, "6201", "100");
    AddLine(*m, "4101", "-60");
    AddLine(*m, "1101", nullptr);
    TDataSet& d = m->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("30"));
    d.Delete();
    EXPECT_EQ(m->TotalDebit(), Currency());
    EXPECT_EQ(m->TotalCredit(), C("-100"));
    // The voucher is then balanced by the clerk and saved as the lines say.
    AddLine(*m, "6201", nullptr);
    EXPECT_EQ(d.FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("100"));
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("4101:-60"), QStringLiteral("1101:-40"), QStringLiteral("6201:100")}));
}

// Totals may take the whole range of the amounts on each side: a balanced voucher of 900
// trillion is saved; a debit total beyond the range is refused with the limit message.
TEST_F(VoucherLedgerTest, TotalsUseTheWholeRangeOfTheAmounts)
{
    auto m = NewModule();
    AddLine(*m, "6201", "900000000000000");
    EXPECT_EQ(ErrorOf([&] { AddLine(*m, "6201", "900000000000000"); }), QStringLiteral("15 digit Limit exceeded"));
    m->tblJVDet.Cancel();
    EXPECT_EQ(m->TotalDebit(), C("900000000000000"));
    AddLine(*m, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:900000000000000"), QStringLiteral("1101:-900000000000000")}));
}

// Hostile input to the line fields: refused with a clear message, nothing stored.
TEST_F(VoucherLedgerTest, HostileLineInputIsRefused)
{
    auto m = NewModule();
    TDataSet& d = m->tblJVDet;
    const struct {
        const char* field;
        std::function<void(TField*)> write;
        QString message;
    } cases[] = {
        {"GLACCOUNT", [](TField* f) { f->SetAsString(QStringLiteral("1'01")); },
         QStringLiteral("1'01 not found.\rPress Esc or enter a different value")},
        {"GLACCOUNT", [](TField* f) { f->SetAsString(QStringLiteral("6201' or '1'='1")); },
         QStringLiteral("6201' or '1'='1 not found.\rPress Esc or enter a different value")},
        {"DEBIT", [](TField* f) { f->SetAsString(QStringLiteral("abc")); }, QStringLiteral("'abc' is not a valid amount")},
        {"PRIMEAMOUNT", [](TField* f) { f->SetAsCurrency(C("900000000000")); }, QStringLiteral("Currency value out of range")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        d.Append();
        d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1501"));
        EXPECT_EQ(ErrorOf([&] { c.write(d.FieldByName(QString::fromLatin1(c.field))); }), c.message);
        d.Cancel();
    }
    EXPECT_EQ(m->TotalDebit(), Currency());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
}

// The balance tolerance: a difference up to 0.0005 is taken off the first journal line, one
// beyond is refused with the difference in the message; nothing is written then.
TEST_F(VoucherLedgerTest, TheBalanceToleranceOnBothSides)
{
    const struct {
        const char* debit;
        QString message;
    } cases[] = {
        {"100.0001", QString()},
        {"100.0005", QString()},
        {"99.9995", QString()},
        {"100.0006", QStringLiteral("Debits and Credits are out of balance by  0.0006")},
        {"99.9994", QStringLiteral("Debits and Credits are out of balance by  (0.0006)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debit);
        Exec(QStringLiteral("delete from JV"));
        Exec(QStringLiteral("delete from GLHIST"));
        auto m = NewModule();
        AddLine(*m, "6201", c.debit);
        AddLine(*m, "1101", "-100");
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
                      (QStringList{QStringLiteral("6201:100"), QStringLiteral("1101:-100")}));
        } else {
            EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
            EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
        }
    }
}

// A voucher changed into another period, with a line deleted, one changed and one added, and
// saved twice: GLHIST holds only the new version, and the rebuild queue agrees with it.
TEST_F(VoucherLedgerTest, ResavingIntoAnotherPeriodLeavesOnlyTheNewVersion)
{
    const int jvid = SaveVoucher("2021-03-10", {"6201", "500", "4101", "-200", "1101", nullptr});
    {
        auto m = OpenModule(jvid);
        m->tblJV.Edit();
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(LedgerDate("2021-04-02"));
        TDataSet& d = m->tblJVDet;
        d.First();
        d.Delete();
        d.First();
        d.Edit();
        d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("50"));
        d.Post();
        AddLine(*m, "6201", nullptr);
        m->Save();
        m->tblJV.Edit();
        m->Save();
    }
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:4101:-50"), QStringLiteral("1:1101:-300"), QStringLiteral("2:6201:350")}));
    const QStringList expected{QStringLiteral("1101:2021:4:-300:-300"), QStringLiteral("4101:2021:4:-50:-50"),
                               QStringLiteral("6201:2021:4:350:350")};
    EXPECT_EQ(HistSums(), expected);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 3);
    EXPECT_EQ(QueueSums(), expected);
}

// Closed periods (here the divided-off part of the company): a voucher cannot be moved into
// one, and one inside cannot be edited, re-dated, added to or deleted; the ledger stays.
TEST_F(VoucherLedgerTest, AClosedPeriodRefusesEveryChange)
{
    const int jvid = SaveVoucher("2021-03-10", {"6201", "500", "1101", nullptr});
    const QStringList before = HistSums();
    {
        auto m = OpenModule(jvid);
        m->tblJV.Edit();
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(LedgerDate("2020-05-10"));
        const QString e = ErrorOf([&] { m->Save(); });
        EXPECT_TRUE(e.startsWith(DividedPeriodMessage)) << e.toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE from JV")), QStringList{QStringLiteral("2021-03-10")});
    EXPECT_EQ(HistSums(), before);

    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = 6, DIVIDEDYEAR = 2021"));
    {
        auto m = OpenModule(jvid);
        TDataSet& d = m->tblJVDet;
        d.First();
        EXPECT_TRUE(ErrorOf([&] { d.Edit(); }).startsWith(DividedPeriodMessage));
        EXPECT_TRUE(ErrorOf([&] { AddLine(*m, "6201", "5"); }).startsWith(DividedPeriodMessage));
        EXPECT_TRUE(ErrorOf([&] { m->tblJV.Edit(); }).startsWith(DividedPeriodMessage));
        EXPECT_EQ(m->tblJV.State(), TDataSetState::dsBrowse);
    }
    {
        TfrmJVs list(nullptr, 1, 1, Db.get());
        list.FormCreate(&list);
        // Every voucher, whatever its date.
        list.chkDate->setChecked(false);
        bool asked = false;
        list.ConfirmDelete = [&asked](const QString&) { return asked = true; };
        EXPECT_TRUE(ErrorOf([&] { list.btnDeleteClick(); }).startsWith(DividedPeriodMessage));
        EXPECT_FALSE(asked);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 2);
    EXPECT_EQ(HistSums(), before);
    EXPECT_EQ(QueueSums(), before);
}

// The posting fails at save (an account suspended meanwhile by another user): the ledger and
// the voucher as stored stay, the voucher stays as typed; once the account is back the same
// save posts it once. For a changed voucher and for a new one.
TEST_F(VoucherLedgerTest, APostingThatFailsAtSaveIsSavedOnceWhenCorrected)
{
    const int jvid = SaveVoucher(nullptr, {"6201", "500", "1101", nullptr});
    const QStringList before = HistSums();
    auto m = OpenModule(jvid);
    TDataSet& d = m->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("700"));
    d.Post();
    d.Last();
    d.Edit();
    d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("700"));
    d.Post();
    AddLine(*m, "4101", "-1");
    AddLine(*m, "6201", nullptr);
    auto fresh = NewModule();
    AddLine(*fresh, "4101", "-3");
    AddLine(*fresh, "6201", nullptr);
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '4101'"));
    EXPECT_FALSE(ErrorOf([&] { m->Save(); }).isEmpty());
    EXPECT_EQ(HistSums(), before);
    EXPECT_EQ(QueueSums(), before);
    EXPECT_EQ(Rows(QStringLiteral("select JVAMOUNT from JV")), QStringList{QStringLiteral("500")});
    EXPECT_EQ(m->TotalDebit(), C("701"));

    EXPECT_FALSE(ErrorOf([&] { fresh->Save(); }).isEmpty());
    EXPECT_TRUE(fresh->IsNewVoucher());

    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '4101'"));
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(ErrorOf([&] { fresh->Save(); }), QString());
    EXPECT_EQ(fresh->VoucherNo(), QStringLiteral("1001"));
    m.reset();
    fresh.reset();
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000:701"), QStringLiteral("1001:3")}));
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("0:6201:700"), QStringLiteral("1:1101:-700"), QStringLiteral("2:4101:-1"),
                           QStringLiteral("3:6201:1")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 6);
    EXPECT_EQ(QueueSums(), HistSums());
}

// Two users: a voucher deleted by one cannot be edited by the other who still shows it; one
// being edited by a user cannot be deleted by the other, and the edit is then saved whole.
TEST_F(VoucherLedgerTest, DeletingAndEditingByTwoUsers)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    const int gone = SaveVoucher(nullptr, {"6201", "500", "1101", nullptr});
    const int held = SaveVoucher(nullptr, {"6201", "80", "1101", nullptr});
    auto shows = OpenModule(gone, db2.get());
    auto edits = OpenModule(held, db2.get());
    TDataSet& e = edits->tblJVDet;
    e.First();
    e.Edit();
    e.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("90"));
    e.Post();
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(gone));
        // The held voucher: the lock box, then the deletion stops.
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        EXPECT_FALSE(ErrorOf([&] { list.DeleteVoucher(held); }).isEmpty());
        EXPECT_EQ(dialogs.Questions().size(), 1u);
    }
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    EXPECT_FALSE(ErrorOf([&] {
                     shows->tblJVDet.First();
                     shows->tblJVDet.Edit();
                 }).isEmpty());
    shows.reset();
    e.Last();
    e.Edit();
    e.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("90"));
    e.Post();
    EXPECT_EQ(ErrorOf([&] { edits->Save(); }), QString());
    edits.reset();
    EXPECT_EQ(Rows(QStringLiteral("select JVID from JV")), QStringList{QString::number(held)});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 2);
    const QStringList hist = HistSums();
    ASSERT_EQ(hist.size(), 2);
    EXPECT_TRUE(hist[0].startsWith(QStringLiteral("1101:"))) << hist[0].toStdString();
    EXPECT_TRUE(hist[0].endsWith(QStringLiteral(":-90:-90"))) << hist[0].toStdString();
    EXPECT_TRUE(hist[1].endsWith(QStringLiteral(":90:90"))) << hist[1].toStdString();
    EXPECT_EQ(QueueSums(), hist);
}
