// A voucher of a closed period is not deleted, whoever asks the voucher list's module: the list
// window and the department card alike. One of an open period is.
#include "JVFixture.h"

#include "ledger/JVsFormDM.h"
#include "rtl/SysUtils.h"

using namespace jvtest;

class VoucherPeriodTest : public JVTest {
protected:
    QString DeleteError(TdmJVs& list, int jvid, bool& deleted)
    {
        deleted = false;
        try {
            deleted = list.DeleteVoucher(jvid);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
};

TEST_F(VoucherPeriodTest, TheListsModuleRefusesToDeleteAVoucherOfAClosedPeriod)
{
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD) "
                        "values (9100, 'OLD-1', 'GL', 'JV', '2019-03-01', 2019, 3)"));
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT) values (9100, 0, '6201', 10)"));
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD) "
                        "values (9101, 'NEW-1', 'GL', 'JV', '2024-03-01', 2024, 3)"));
    struct Case {
        const char* Name;
        TIBTransaction* Outside;
    };
    TIBTransaction outside;
    outside.SetDefaultDatabase(Db.get());
    outside.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    outside.StartTransaction();
    const Case cases[] = {{"in its own transaction", nullptr}, {"in a caller's transaction (the department card)", &outside}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TdmJVs list(nullptr, c.Outside, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        bool deleted = true;
        const QString error = DeleteError(list, 9100, deleted);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(deleted);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = 9100")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = 9100")), 1);
    }
    outside.Rollback();
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    bool deleted = false;
    EXPECT_EQ(DeleteError(list, 9101, deleted), QString());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = 9101")), 0);
}

// The list window checks the period before it asks for confirmation; another user moves the
// voucher into a closed period while the question is on screen: the deletion is refused.
TEST_F(VoucherPeriodTest, AVoucherMovedIntoAClosedPeriodWhileItsDeletionIsConfirmedStays)
{
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD) "
                        "values (9101, 'NEW-1', 'GL', 'JV', '2024-03-01', 2024, 3)"));
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT) values (9101, 0, '6201', 10)"));
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    EXPECT_NO_THROW(list.CheckDeletePeriod(9101));
    ExecOnFile(Company.Path(), QStringLiteral("update JV set TRANSDATE = '2019-03-01', GLYEAR = 2019 where JVID = 9101"));
    bool deleted = true;
    EXPECT_FALSE(DeleteError(list, 9101, deleted).isEmpty());
    EXPECT_FALSE(deleted);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = 9101")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = 9101")), 1);
}

// Each save moves the company's default period on to the voucher's period when that is later and
// not in the future, and leaves it otherwise, as another user left it: one open voucher window
// keeps no memory of it between its saves.
TEST_F(VoucherPeriodTest, EachSaveMovesTheDefaultPeriodOnAsTheCompanyHoldsIt)
{
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1), before = today.addMonths(-3);
    struct Case {
        const char* Name;
        QDate Stored;  // the default period before the save (null: none yet)
        QDate Voucher; // the voucher's date
        QDate Expected;
    };
    const Case cases[] = {
        {"a later period up to now", before, lastMonth, lastMonth},
        {"the current month", lastMonth, today, today},
        {"an earlier period", today, lastMonth, today},
        {"the same period", lastMonth, lastMonth, lastMonth},
        {"no default period yet", QDate(), before, before},
        {"moved back by another user since the last save", before, lastMonth, lastMonth},
    };
    auto m = NewModule();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::SetDefaultPeriodOnFile(Company.Path(), c.Stored);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(c.Voucher));
        AddLine(*m, "6201", "1000");
        AddLine(*m, "1101", "-1000");
        ASSERT_EQ(ErrorOf([&] { m->SaveAndNew(true); }), QString());
        EXPECT_EQ(Rows(QStringLiteral("select DEFAULTPERIODPP, DEFAULTPERIODYYYY from COMPANY")),
                  QStringList{QStringLiteral("%1:%2").arg(c.Expected.month()).arg(c.Expected.year())});
    }
}

// A stored voucher whose date is changed: its save moves the company's default period on as the
// company holds it, from a later period up to now, never back nor into the future.
TEST_F(VoucherPeriodTest, AStoredVoucherSavedMovesTheDefaultPeriodOnAsTheCompanyHoldsIt)
{
    const QDate today = QDate::currentDate();
    const QDate lastMonth = today.addMonths(-1), before = today.addMonths(-3), future = today.addMonths(2);
    struct Case {
        const char* Name;
        QDate Stored, Voucher, Expected;
    };
    const Case cases[] = {
        {"a later period up to now", before, lastMonth, lastMonth},
        {"an earlier period", today, before, today},
        {"the future", lastMonth, future, lastMonth},
        {"no default period yet", QDate(), before, before},
    };
    auto first = NewModule();
    first->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(before));
    AddLine(*first, "6201", "1000");
    AddLine(*first, "1101", "-1000");
    ASSERT_EQ(ErrorOf([&] { first->Save(); }), QString());
    const int jvid = first->JVID();
    first.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        testsupport::SetDefaultPeriodOnFile(Company.Path(), c.Stored);
        auto m = NewModule();
        m->OpenVoucher(jvid);
        m->tblJV.Edit();
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(c.Voucher));
        ASSERT_EQ(ErrorOf([&] { m->Save(); }), QString());
        EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE from JV where JVID = %1").arg(jvid)).join(QString()).left(10),
                  c.Voucher.toString(Qt::ISODate));
        const QString expected = c.Expected.isValid() ? QStringLiteral("%1:%2").arg(c.Expected.month()).arg(c.Expected.year())
                                                      : QStringLiteral("null:null");
        EXPECT_EQ(Rows(QStringLiteral("select DEFAULTPERIODPP, DEFAULTPERIODYYYY from COMPANY")), QStringList{expected});
    }
}
