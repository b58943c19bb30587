// The list of job-costing sheets: its filter by date and status, its refresh keeping the clerk's
// place, and the deletion of one sheet that leaves the ledger and the item history exactly as
// they were before the sheet was saved; a deletion refused (right, finished sheet, a clerk
// holding it) or failing before its commit leaves the sheet and its postings whole.

#include "manufacturing/JobCostFixture.h"

#include "core/ProjectResourceString.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostListDM.h"
#include "rtl/SysUtils.h"

#include <QtGui/QGuiApplication>

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace jobcosttest;
using testsupport::SecondUser;

namespace {

class JobCostListTest : public JobCostTest {
protected:
    int SavedSheet(const char* wood, const char* labour)
    {
        auto dm = Sheet();
        dm->SetWIPAccount(QStringLiteral("1310"));
        Item(*dm, "M1", wood, MainWarehouse);
        Item(*dm, "M2", "3", SecondWarehouse);
        Expense(*dm, "6101", labour);
        dm->SaveAndCommit();
        return dm->Sheet().MFID;
    }
    std::unique_ptr<TdmJobCosts> List()
    {
        auto dm = std::make_unique<TdmJobCosts>(nullptr, 1, nullptr, Db.get());
        dm->IsRegisterEvent = false;
        dm->Open();
        return dm;
    }
    static void Select(TdmJobCosts& list, int mfID)
    {
        for (int i = 0; i < int(list.Rows().size()); ++i)
            if (list.Rows()[size_t(i)].MFID == mfID)
                list.SetCurrentRow(i);
    }
    QStringList Books()
    {
        return Rows(QStringLiteral("select 'GL', GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, DEPTID from GLHIST union all select 'IH', "
                                   "ITEMHISTID, 0, ITEMNO, QUANTITY, WAREHOUSEID from ITEMHIST order by 1, 2, 3"));
    }
};

} // namespace

TEST_F(JobCostListTest, DeletingASheetLeavesTheBooksAsTheyWereBeforeIt)
{
    const int kept = SavedSheet("2", "1000");
    const QStringList before = Books();
    const int id = SavedSheet("5", "250000");
    // Changed once and saved again before it is deleted.
    {
        auto edit = Sheet(id);
        edit->SetLineQuantity(0, C("4"));
        edit->PostItemLine(0);
        Expense(*edit, "6201", "12.5");
        edit->SaveAndCommit();
    }
    EXPECT_NE(Books(), before);
    auto list = List();
    ASSERT_EQ(list->Rows().size(), 2u);
    Select(*list, id);
    EXPECT_EQ(list->Rows()[size_t(list->CurrentRow())].TotalJC, C("4800") + C("999.9999") + C("250012.5"));
    EXPECT_EQ(list->Rows()[size_t(list->CurrentRow())].StringStatus, FSTR_ONPROCESS.Text());
    const QString number = list->Rows()[size_t(list->CurrentRow())].MFNo;
    QString asked;
    list->OnConfirmDelete = [&](const QString& number) {
        asked = number;
        return true;
    };
    list->DeleteJobCost(true);
    EXPECT_EQ(asked, number);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(Rows(QStringLiteral("select MFID from MFSHT")), QStringList{QString::number(kept)});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTDET where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTGL where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(list->Rows().size(), 1u);
    EXPECT_EQ(StockByProcedure(), StockByHistory());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

TEST_F(JobCostListTest, RefusedOrFailedDeletionsLeaveTheSheetWhole)
{
    const int id = SavedSheet("2", "1000");
    const QStringList books = Books();
    auto list = List();
    Select(*list, id);
    // The clerk says no: nothing happens, silently.
    list->OnConfirmDelete = [](const QString&) { return false; };
    EXPECT_THROW(list->DeleteJobCost(true), EAbort);
    list->OnConfirmDelete = nullptr;
    // Another clerk holds the sheet.
    {
        SecondUser other(Company.Path(), QStringLiteral("update MFSHT set MFID = MFID where MFID = %1").arg(id));
        EXPECT_EQ(MessageOf([&] { list->DeleteJobCost(true); }), MSG_CANNOT_LOCKED.Text());
    }
    // A deletion whose commit fails.
    list->OnBeforeCommit = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { list->DeleteJobCost(true); }), QStringLiteral("disk full"));
    list->OnBeforeCommit = nullptr;
    EXPECT_EQ(Books(), books);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTDET where MFID = %1").arg(id)), QStringList{QStringLiteral("2")});
    // Without the right.
    Exec(QStringLiteral("update USERS set JOBCOSTINGD = 0 where USERID = 1"));
    Commit();
    EXPECT_EQ(MessageOf([&] { list->DeleteJobCost(true); }), MSG_NOTALLOW_DELETE.Text());
    Exec(QStringLiteral("update USERS set JOBCOSTINGD = 1 where USERID = 1"));
    Commit();
    // A finished sheet keeps its roll-over.
    TdmJCRollOver ro(nullptr, Currency(), 1, id, nullptr, Db.get());
    ro.ExecuteRollOver(1, ro.Job().MFNo, -1, QString(), QString(), QStringLiteral("5101"), QString(), Date());
    list->SetFilter(-1, list->DateFrom, list->DateTo);
    Select(*list, id);
    EXPECT_EQ(list->Rows()[size_t(list->CurrentRow())].StringStatus, FSTR_FINISHED.Text());
    EXPECT_EQ(MessageOf([&] { list->DeleteJobCost(true); }), MSG_CANNOTDELHASFIN.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHT")), QStringList{QStringLiteral("1")});
}

// On process only at first; all, or finished only, by the status; a date range; the refresh
// stays on the clerk's sheet.
TEST_F(JobCostListTest, FilterAndRefreshKeepThePlace)
{
    const int a = SavedSheet("1", "10");
    const int b = SavedSheet("1", "20");
    const int c = SavedSheet("1", "30");
    TdmJCRollOver ro(nullptr, Currency(), 1, a, nullptr, Db.get());
    ro.ExecuteRollOver(1, ro.Job().MFNo, -1, QString(), QString(), QStringLiteral("5101"), QString(), Date());
    auto list = List();
    const auto ids = [&] {
        QStringList r;
        for (const TdmJobCosts::Row& row : list->Rows())
            r << QString::number(row.MFID);
        return r;
    };
    EXPECT_EQ(ids(), (QStringList{QString::number(b), QString::number(c)}));
    list->SetFilter(-1, list->DateFrom, list->DateTo);
    EXPECT_EQ(ids(), (QStringList{QString::number(a), QString::number(b), QString::number(c)}));
    list->SetFilter(1, list->DateFrom, list->DateTo);
    EXPECT_EQ(ids(), QStringList{QString::number(a)});
    list->SetFilter(-1, IncDay(Date(), 1), IncDay(Date(), 5));
    EXPECT_TRUE(ids().isEmpty());
    list->SetFilter(-1, Date(), Date());
    Select(*list, c);
    // Another clerk deletes the first sheet of the list: the place stays on the same sheet.
    Exec(QStringLiteral("delete from MFSHTRO where MFID = %1").arg(a));
    Exec(QStringLiteral("update MFSHT set FINISHED = 0 where MFID = %1").arg(a));
    Commit();
    auto other = List();
    Select(*other, a);
    other->DeleteJobCost(true);
    list->RefreshKeepPosition();
    EXPECT_EQ(list->Rows()[size_t(list->CurrentRow())].MFID, c);

    // A list that follows the database's events reads itself again when another clerk's change
    // of a sheet is committed.
    auto following = std::make_unique<TdmJobCosts>(nullptr, 1, nullptr, Db.get());
    following->Open();
    following->SetFilter(-1, Date(), Date());
    ASSERT_EQ(following->Rows().size(), 2u);
    ASSERT_TRUE(testsupport::WaitFor([&] { return true; }, 300));
    Select(*following, c);
    SavedSheet("1", "40");
    EXPECT_TRUE(testsupport::WaitFor([&] { return following->Rows().size() == 3u; }));
    EXPECT_EQ(following->Rows()[size_t(following->CurrentRow())].MFID, c);
}

// The first range: with no open sheet the first of this month to today, with open sheets from the
// earliest to the latest of them or to today when that is later; with the date filter off every
// sheet from the date origin to today + 2000 days; an empty list's delete is refused before the
// clerk is asked.
TEST_F(JobCostListTest, TheFirstRangeTheUnfilteredListAndTheEmptyDelete)
{
    const TDateTime today = Date();
    const QDate t = today.ToQDate();
    auto empty = List();
    EXPECT_EQ(empty->DateFrom, EncodeDate(t.year(), t.month(), 1));
    EXPECT_EQ(empty->DateTo, today);
    bool asked = false;
    empty->OnConfirmDelete = [&](const QString&) { return asked = true; };
    EXPECT_EQ(MessageOf([&] { empty->DeleteJobCost(true); }), MSG_NO_RECORD_DELETE.Text());
    EXPECT_FALSE(asked);

    const QString far = IncDay(today, 1500).ToQDate().toString(Qt::ISODate);
    for (const QString& s : {QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, FINISHED) values (901, 'JC-A', '2020-01-05', 0)"),
                             QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, FINISHED) values (902, 'JC-B', '2020-02-10', 0)"),
                             QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, FINISHED) values (903, 'JC-C', '1990-06-01', 1)"),
                             QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, FINISHED) values (904, 'JC-D', '%1', 0)").arg(far)})
        Exec(s);
    Commit();
    auto list = List();
    EXPECT_EQ(list->DateFrom, EncodeDate(2020, 1, 5));
    EXPECT_EQ(list->DateTo, IncDay(today, 1500));
    EXPECT_EQ(list->Status, 0);
    list->FilterByDate = false;
    list->SetFilter(-1, list->DateFrom, list->DateTo);
    QStringList numbers;
    for (const TdmJobCosts::Row& r : list->Rows())
        numbers << r.MFNo;
    EXPECT_EQ(numbers, Rows(QStringLiteral("select MFNO from MFSHT order by MFNO")));
    EXPECT_EQ(numbers.size(), 4);
}

// The deletion's transaction is handed over as the call says: idle for a deletion the module
// starts and commits, started by a caller who commits it; handed over otherwise the call is a
// programming fault that deletes nothing and leaves the transaction as it was. In a caller's
// transaction a failing deletion undoes only what it wrote. The hourglass shows from the
// clerk's yes to the end, not while the clerk is asked.
TEST_F(JobCostListTest, TheDeletionsTransactionIsHandedOverAsTheCallSays)
{
    const int kept = SavedSheet("1", "10");
    const int id = SavedSheet("2", "1000");
    const QStringList books = Books();
    const auto whole = [&] {
        EXPECT_EQ(Books(), books);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHTDET where MFID = %1").arg(id)), QStringList{QStringLiteral("2")});
    };
    {
        SCOPED_TRACE("its own transaction, said to be started");
        auto list = List();
        Select(*list, id);
        EXPECT_THROW(list->DeleteJobCost(false), EAssertionFailed);
        EXPECT_FALSE(list->WorkTransaction()->InTransaction());
        whole();
    }

    testsupport::CompanySession caller(*Db);
    const auto given = [&] {
        auto dm = std::make_unique<TdmJobCosts>(nullptr, 1, &caller.T, Db.get());
        dm->IsRegisterEvent = false;
        dm->Open();
        Select(*dm, id);
        return dm;
    };
    {
        SCOPED_TRACE("the caller's started transaction, said to be idle");
        auto list = given();
        EXPECT_THROW(list->DeleteJobCost(true), EAssertionFailed);
        EXPECT_TRUE(caller.T.InTransaction());
        whole();
    }
    {
        SCOPED_TRACE("a failure in the caller's transaction");
        ExecSQLValues(caller.Q, QStringLiteral("update MFSHT set DESCRIPTION = 'tetap' where MFID = ?"), {kept});
        caller.Q.Close();
        auto list = given();
        list->OnBeforeCommit = [] { throw Exception(QStringLiteral("disk full")); };
        EXPECT_EQ(MessageOf([&] { list->DeleteJobCost(false); }), QStringLiteral("disk full"));
        ASSERT_TRUE(caller.T.InTransaction());
        caller.T.Commit();
        whole();
        EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from MFSHT where MFID = %1").arg(kept)), QStringList{QStringLiteral("tetap")});
    }
    {
        SCOPED_TRACE("the caller's transaction, committed by the caller");
        caller.T.StartTransaction();
        auto list = given();
        list->DeleteJobCost(false);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("1")});
        caller.T.Commit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHT where MFID = %1").arg(id)), QStringList{QStringLiteral("0")});
    }
    {
        SCOPED_TRACE("the hourglass");
        auto list = List();
        Select(*list, kept);
        bool busyWhileAsked = true, busyWhileDeleting = false;
        list->OnConfirmDelete = [&](const QString&) {
            busyWhileAsked = QGuiApplication::overrideCursor() != nullptr;
            return true;
        };
        list->OnBeforeCommit = [&] {
            const QCursor* c = QGuiApplication::overrideCursor();
            busyWhileDeleting = c && c->shape() == Qt::WaitCursor;
        };
        list->DeleteJobCost(true);
        EXPECT_FALSE(busyWhileAsked);
        EXPECT_TRUE(busyWhileDeleting);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHT")), QStringList{QStringLiteral("0")});
    }
}

// Each listed sheet carries who holds it, since when and for how many days, and its amounts: the
// item lines' by the job-costing amount procedure and the account lines' as stored, with their sum.
TEST_F(JobCostListTest, AListedSheetCarriesItsHolderAndItsAmounts)
{
    const int held = SavedSheet("2", "1000");
    const int free = SavedSheet("1", "10");
    Exec(QStringLiteral("update MFSHT set LOCKED_BY = 'ANI', LOCKED_TIME = current_date - 3 where MFID = %1").arg(held));
    Commit();
    auto list = List();
    const auto row = [&](int id) {
        for (const TdmJobCosts::Row& r : list->Rows())
            if (r.MFID == id)
                return r;
        ADD_FAILURE() << "sheet " << id << " not listed";
        return TdmJobCosts::Row();
    };
    EXPECT_EQ(row(held).LockedBy, QStringLiteral("ANI"));
    EXPECT_EQ(row(held).LockedTime, IncDay(Date(), -3));
    EXPECT_EQ(row(held).LockedDays, 3);
    EXPECT_EQ(row(free).LockedBy, QString());
    EXPECT_EQ(row(free).LockedDays, 0);
    for (const int id : {held, free}) {
        SCOPED_TRACE(id);
        const QStringList sums = Rows(QStringLiteral("select (select AMOUNTITEM from GET_AMOUNTJOBCOST(m.MFID)), m.ACCOUNTAMOUNT from MFSHT m "
                                                     "where m.MFID = %1").arg(id)).value(0).split(u'|');
        ASSERT_EQ(sums.size(), 2);
        EXPECT_EQ(row(id).ItemAmount, C(sums[0].toLatin1().constData()));
        EXPECT_EQ(row(id).AccountAmount, C(sums[1].toLatin1().constData()));
        EXPECT_EQ(row(id).TotalJC, row(id).ItemAmount + row(id).AccountAmount);
    }
}
