// The recurring schedule window and its module: the planned dates, the schedule a clerk types
// into the window opened by a voucher's "Recurring" button, bad counts and dates refused with
// nothing written, the due row made into a new voucher from the window, two users on one
// schedule, a save that fails half-way, and the list of schedules with its filters and delete.
#include "ClerkFixture.h"

#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "ledger/LedgerForms.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/MemorizeList.h"
#include "ledger/RecurringDM.h"
#include "ledger/RecurringForm.h"
#include "ledger/RecurringInvoice.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "vcl/Messages.h"
#include "data/DB.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace jvtest;
using namespace testsupport;

namespace {

QDate D(const char* iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

// Planned dates: month ends stay month ends for the month-based periods; weeks are exact.
TEST(RecurringNextDate, PeriodsAndMonthEnds)
{
    struct Case {
        const char* from;
        int period;
        const char* next;
    } cases[] = {
        {"2021-01-31", 3, "2021-02-28"}, {"2021-02-28", 3, "2021-03-31"}, {"2021-03-31", 3, "2021-04-30"},
        {"2021-04-30", 3, "2021-05-31"}, {"2021-01-30", 3, "2021-02-28"}, {"2024-01-31", 3, "2024-02-29"},
        {"2024-02-28", 3, "2024-03-28"}, {"2021-02-15", 3, "2021-03-15"}, {"2021-12-31", 3, "2022-01-31"},
        {"2021-04-30", 1, "2021-05-07"}, {"2021-02-28", 2, "2021-03-14"}, {"2021-12-28", 1, "2022-01-04"},
        {"2021-11-30", 4, "2022-02-28"}, {"2021-10-31", 5, "2022-02-28"}, {"2021-06-30", 6, "2021-12-31"},
        {"2024-02-29", 7, "2025-02-28"}, {"2021-03-15", 9, "2021-03-15"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TdmRecurring::NextDateByPeriod(D(c.from), c.period), D(c.next)) << c.from << " period " << c.period;
    EXPECT_THROW(TdmRecurring::NextDateByPeriod(QDate(9999, 12, 31), 3), Exception);
}

class RecurringWindowTest : public ClerkFixture {
protected:
    void SetUp() override
    {
        ClerkFixture::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterJournalVoucherForms();
        RegisterLedgerForms();
        CollectErrors(false);
    }
    void TearDown() override
    {
        delete Window.data();
        delete ListWindow.data();
        DeleteOpenForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        ClerkFixture::TearDown();
    }

    // A saved journal voucher of 31 January 2021: office rent against cash. Returns its JVID.
    int SaveVoucher(const char* amount = "150000", const char* memo = "Office rent")
    {
        auto m = NewModule(1);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2021, 1, 31)));
        m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QString::fromLatin1(memo));
        AddLine(*m, "6201", amount);
        const QByteArray credit = QByteArray("-") + QByteArray(amount);
        AddLine(*m, "1101", credit.constData());
        m->Save();
        return m->JVID();
    }
    int TransactionOf(int jvid) { return Count(QStringLiteral("select TRANSACTIONID from JV where JVID = %1").arg(jvid)); }
    QStringList ScheduleRows(int id = 0)
    {
        return Rows(QStringLiteral("select SEQ, ESTIMATEDDATE, ESTIMATEDAMOUNT, STATUS, INVOICEID, ESTINVOICENO from "
                                   "RECURRINGDETAIL %1 order by ID, SEQ")
                        .arg(id ? QStringLiteral("where ID = %1").arg(id) : QString()));
    }
    // A stored schedule of the voucher, saved through the module: monthly, count times.
    int StoredSchedule(int jvid, int count = 3, bool assign = false)
    {
        TdmRecurring m(VoucherTypeCode::JournalVoucher, TransactionOf(jvid), Db.get(), -1);
        m.SetRecurringTotal(count);
        if (assign)
            m.SetAssignInvNo(true);
        m.Save(true);
        return m.Header().Id;
    }
    // The schedule window the page opens (a new schedule of the voucher, or a stored one).
    TfrmRecurring* OpenWindow(int scheduleID, int jvid = 0)
    {
        TRegisterShowPage* pages = GetRegisterShowPage();
        pages->ClearParams();
        if (scheduleID > 0)
            pages->SetIDText(QString::number(scheduleID));
        else {
            pages->Params().Int1 = TransactionOf(jvid);
            pages->Params().Int2 = VoucherTypeCode::JournalVoucher;
        }
        EXPECT_TRUE(RunGuarded([&] { pages->ShowPage(QStringLiteral("TShowPage_Recurring")); }));
        Window = FindWindow();
        if (Window)
            Show(Window.data());
        return Window.data();
    }
    static TfrmRecurring* FindWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmRecurring*>(w); f && !f->ClosedForGood())
                return f;
        return nullptr;
    }
    bool WindowGone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Window.isNull();
    }
    // Focuses the edit as a click would, selects its text and types over it.
    void TypeInto(QWidget* edit, const QString& text)
    {
        edit->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Type(text);
    }
    // F2 on the cell, the text typed over the editor's, Enter.
    void EditCell(int row, int column, const QString& text)
    {
        QTableWidget* grid = Window->DBGrid1;
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        editor->selectAll();
        Type(text);
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void ClickCell(int row, int column)
    {
        QTableWidget* grid = Window->DBGrid1;
        const QRect r = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    QStringList Grid()
    {
        QStringList out;
        QTableWidget* g = Window->DBGrid1;
        for (int r = 0; r < g->rowCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(g->item(r, TfrmRecurring::colDate)->text(), g->item(r, TfrmRecurring::colNumber)->text(),
                            g->item(r, TfrmRecurring::colAmount)->text(),
                            g->item(r, TfrmRecurring::colExecuted)->toolTip(), g->item(r, TfrmRecurring::colDescription)->text());
        return out;
    }

    std::unique_ptr<TdmDatabase> Dm;
    QObject Main;
    HWND MainHandle = 0;
    QPointer<TfrmRecurring> Window;
    QPointer<TfrmRecurrings> ListWindow;
};

// The voucher's "Recurring" button opens the window with the new schedule prepared and nothing
// stored yet; the clerk tabs through it, is refused a count of 0 and of 181 (nothing written),
// sets 4 weekly occurrences with numbers from "RENT-01", saves; the rows are in the database
// and the voucher window takes the first number and the schedule link.
TEST_F(RecurringWindowTest, AClerkMakesAWeeklyScheduleFromTheVoucherWindow)
{
    const int jvid = SaveVoucher();
    TfrmJV* voucher = Open(jvid);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    voucher->btnRecurring->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Window = FindWindow();
    ASSERT_TRUE(Window);
    Show(Window.data());
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("New Recurring"));
    EXPECT_EQ(Window->lblTitle->text(), QStringLiteral("Journal Voucher"));
    EXPECT_EQ(Window->edtRecurringNo->text(), QStringLiteral("1000"));
    EXPECT_EQ(Window->cboPerioda->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(Window->edtPeriodaTotal->text(), QStringLiteral("2"));
    EXPECT_FALSE(Window->btnCreateInv->isEnabled());
    EXPECT_FALSE(Window->btnSaveMaster->isEnabled());
    EXPECT_FALSE(Window->btnRefresh->isEnabled());
    EXPECT_FALSE(Window->edtStartFrom->isVisible());
    EXPECT_EQ(Grid(), (QStringList{QStringLiteral("31/01/2021|1000|150,000|CHECK|Office rent"),
                                   QStringLiteral("28/02/2021||150,000||")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);

    // Bad counts: a clear message each, the count stays, nothing stored.
    for (const char* bad : {"0", "181", "x1"}) {
        Errors.clear();
        TypeInto(Window->edtPeriodaTotal, QString::fromLatin1(bad));
        Key(Qt::Key_Tab);
        ASSERT_EQ(Errors.size(), 1) << bad;
        EXPECT_EQ(Window->edtPeriodaTotal->text(), QStringLiteral("2"));
    }
    EXPECT_EQ(Errors.last(), QStringLiteral("'x1' is not a valid number of times"));
    Errors.clear();
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("0"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Number of Times must be bigger than zero")});
    Errors.clear();
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("181"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Number of Times must be less than 181")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);
    EXPECT_EQ(Window->DBGrid1->rowCount(), 2);

    Errors.clear();
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("4"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Window->DBGrid1->rowCount(), 4);
    Window->cboPerioda->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Window->cboPerioda, Qt::Key_Home);
    EXPECT_EQ(Window->cboPerioda->currentText(), QStringLiteral("Weekly"));
    QTest::mouseClick(Window->cbassignInv, Qt::LeftButton, {}, QPoint(4, Window->cbassignInv->height() / 2));
    ASSERT_TRUE(Window->edtStartFrom->isVisible());
    TypeInto(Window->edtStartFrom, QStringLiteral("RENT-01"));
    Key(Qt::Key_Tab);
    TypeInto(Window->editDescription, QStringLiteral("Monthly office rent"));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Grid(), (QStringList{QStringLiteral("31/01/2021|RENT-01|150,000|CHECK|Office rent"),
                                   QStringLiteral("07/02/2021|RENT-02|150,000||"),
                                   QStringLiteral("14/02/2021|RENT-03|150,000||"),
                                   QStringLiteral("21/02/2021|RENT-04|150,000||")}));

    QTest::mouseClick(Window->btnSaveClose, Qt::LeftButton);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(WindowGone());
    const int id = Count(QStringLiteral("select ID from RECURRING"));
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, ISASSIGNINVNO, "
                                  "STARTINVNO, STATUS from RECURRING")),
              QStringList{QStringLiteral("1000:Monthly office rent:95:1:4:1:RENT-01:0")});
    EXPECT_EQ(ScheduleRows(id), (QStringList{QStringLiteral("1:2021-01-31:150000:1:%1:RENT-01").arg(jvid),
                                             QStringLiteral("2:2021-02-07:150000:0:null:RENT-02"),
                                             QStringLiteral("3:2021-02-14:150000:0:null:RENT-03"),
                                             QStringLiteral("4:2021-02-21:150000:0:null:RENT-04")}));
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(jvid)), id);
    // The snapshot reads back as the voucher.
    {
        CompanySession s(*Db);
        const QByteArray data = SelectValue(s.Q, QStringLiteral("select RECURRINGDATA from RECURRING")).toByteArray();
        const TVoucherCopy copy = TVoucherSnapshot::FromBytes(data);
        EXPECT_EQ(copy.Lines.size(), 2u);
        EXPECT_EQ(copy.TransDescription, QStringLiteral("Office rent"));
    }
    // The voucher window got the answer: the first number and the schedule.
    ASSERT_TRUE(WaitFor([&] { return voucher->editJVNumber->text() == QLatin1String("RENT-01"); }));
    EXPECT_EQ(voucher->Module()->tblJV.FieldByName(QStringLiteral("RECURRINGID"))->AsInteger(), id);
}

// The Recurring button of a new voucher: the voucher is saved and the window opens on its
// schedule; saved, the voucher carries the schedule (also after its own later save), and asked
// again the button is refused.
TEST_F(RecurringWindowTest, TheRecurringButtonSavesTheVoucherAndSchedulesOnce)
{
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("75000"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    f->btnRecurring->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    const int jvid = f->Module()->JVID();
    ASSERT_GT(jvid, 0);
    Window = FindWindow();
    ASSERT_TRUE(Window);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);
    Show(Window.data());
    QTest::mouseClick(Window->btnSaveClose, Qt::LeftButton);
    ASSERT_TRUE(WindowGone());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    const int id = Count(QStringLiteral("select ID from RECURRING"));
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(jvid)), id);
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("RECURRINGID"))->AsInteger(), id);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = %1").arg(id)), 2);

    f->btnRecurring->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Recurring already exist")});
    EXPECT_FALSE(FindWindow());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 1);
    Show(f);
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(jvid)), id);
}

// Esc with changes asks; No leaves nothing stored and the voucher unlinked and unlocked.
TEST_F(RecurringWindowTest, EscapeWithoutSavingStoresNothing)
{
    const int jvid = SaveVoucher();
    ASSERT_TRUE(OpenWindow(-1, jvid));
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("6"));
    Key(Qt::Key_Tab);
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    dialogs.Answer(mrNo);
    Window->DBGrid1->setFocus();
    Key(Qt::Key_Escape);
    EXPECT_FALSE(WindowGone());
    Window->DBGrid1->setFocus();
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WindowGone());
    EXPECT_EQ(dialogs.Messages(), (QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                                               ProjectResourceString::MSG_CONFIRM_SAVE.Text()}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRINGDETAIL")), 0);
    EXPECT_EQ(Count(QStringLiteral("select coalesce(RECURRINGID, 0) from JV where JVID = %1").arg(jvid)), 0);
    // The voucher is free again: a schedule can be made of it.
    EXPECT_GT(StoredSchedule(jvid), 0);
}

// In the grid of a stored schedule: a bad date and a change of the executed row are refused
// with a message and nothing written; a date typed into a pending row, and a row marked skipped
// with the space key, are stored by "Save && Close".
TEST_F(RecurringWindowTest, TheClerkEditsTheRowsOfAStoredSchedule)
{
    const int id = StoredSchedule(SaveVoucher(), 3);
    ASSERT_TRUE(OpenWindow(id));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Recurring 1000"));
    EditCell(1, TfrmRecurring::colDate, QStringLiteral("45/13/2021"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("'45/13/2021' is not a valid date")});
    EXPECT_EQ(Window->DBGrid1->item(1, TfrmRecurring::colDate)->text(), QStringLiteral("28/02/2021"));

    Errors.clear();
    EditCell(0, TfrmRecurring::colDate, QStringLiteral("01/02/2021"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot change This Record, Invoice exist....")});
    EXPECT_EQ(Window->DBGrid1->item(0, TfrmRecurring::colDate)->text(), QStringLiteral("31/01/2021"));
    EXPECT_EQ(ScheduleRows(id).value(0).section(QLatin1Char(':'), 1, 1), QStringLiteral("2021-01-31"));

    Errors.clear();
    EditCell(1, TfrmRecurring::colDate, QStringLiteral("25/02/2021"));
    Window->DBGrid1->setFocus();
    Window->DBGrid1->setCurrentCell(2, TfrmRecurring::colExecuted);
    Key(Qt::Key_Space);
    // Typing into the amount does nothing.
    Window->DBGrid1->setCurrentCell(2, TfrmRecurring::colAmount);
    Type(QStringLiteral("9"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Grid().mid(1), (QStringList{QStringLiteral("25/02/2021||150,000||"), QStringLiteral("31/03/2021||150,000|CROSS|")}));
    // Nothing is stored before the save.
    EXPECT_EQ(ScheduleRows(id).value(1), QStringLiteral("2:2021-02-28:150000:0:null:null"));
    QTest::mouseClick(Window->btnSaveClose, Qt::LeftButton);
    ASSERT_TRUE(WindowGone());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ScheduleRows(id).mid(1), (QStringList{QStringLiteral("2:2021-02-25:150000:0:null:null"),
                                                    QStringLiteral("3:2021-03-31:150000:2:null:null")}));
}

// "Create Invoice" on the due row opens a new voucher filled from it; saved, the row is done;
// the window shows it executed after "Refresh", and the row can no longer be made again.
TEST_F(RecurringWindowTest, TheDueRowBecomesANewVoucherFromTheWindow)
{
    const int first = SaveVoucher();
    const int id = StoredSchedule(first, 3, true);
    ASSERT_TRUE(OpenWindow(id));
    ClickCell(1, TfrmRecurring::colNumber);
    ASSERT_TRUE(Window->btnCreateInv->isEnabled());
    ClickCell(0, TfrmRecurring::colNumber);
    EXPECT_FALSE(Window->btnCreateInv->isEnabled());
    EXPECT_TRUE(Window->btnSaveMaster->isEnabled());
    ClickCell(1, TfrmRecurring::colNumber);
    Window->btnCreateInv->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    TfrmJV* made = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TfrmJV*>(w); f && f->isVisible() && f->Module()->tblJVDet.RecordCount() == 2)
                made = f;
        return made != nullptr;
    }));
    Form = made;
    EXPECT_EQ(made->editJVNumber->text(), QStringLiteral("1001"));
    Show(made);
    made->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    const int jvid = Count(QStringLiteral("select JVID from JV where JVNUMBER = '1001'"));
    ASSERT_GT(jvid, 0);
    EXPECT_EQ(ScheduleRows(id).value(1), QStringLiteral("2:2021-02-28:150000:1:%1:1001").arg(jvid));
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE, RECURRINGID from JV where JVID = %1").arg(jvid)),
              QStringList{QStringLiteral("2021-02-28:%1").arg(id)});

    // The window shows the row executed once it is read again.
    Show(Window.data());
    Window->btnRefresh->click();
    EXPECT_EQ(Grid().value(1), QStringLiteral("28/02/2021|1001|150,000|CHECK|Office rent"));
    ClickCell(1, TfrmRecurring::colNumber);
    EXPECT_FALSE(Window->btnCreateInv->isEnabled());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Two users on one schedule: the second cannot change it while the first holds it; a user whose
// copy is older than another's new document is told and gets the schedule read again, so the
// executed row is never turned back.
TEST_F(RecurringWindowTest, TwoUsersOnOneSchedule)
{
    const int first = SaveVoucher();
    const int id = StoredSchedule(first, 3);
    auto db2 = OpenCompany(Company.Path());
    TdmRecurring a(0, 0, Db.get(), id);
    TdmRecurring b(0, 0, db2.get(), id);
    a.SetDescription(QStringLiteral("held by a"));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        EXPECT_THROW(b.SetRecurringTotal(5), EAbort);
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
    }
    EXPECT_EQ(b.RowCount(), 3);
    a.Save(true);
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from RECURRING")), QStringList{QStringLiteral("held by a")});

    // A voucher made from row 2 by a third party while b still shows it pending.
    {
        auto m = NewModule(1);
        m->FillFromRecurring(id, 2);
        m->Save();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        EXPECT_THROW(b.SetRecurringTotal(2), EAbort);
        EXPECT_EQ(dialogs.Messages().size(), 1);
    }
    // b reads the schedule again: row 2 executed, and trimming stops at it.
    EXPECT_EQ(b.Rows()[1].Status, RecurringStatus::Executed);
    b.SetRecurringTotal(2);
    EXPECT_EQ(b.RowCount(), 2);
    b.Save(true);
    const QStringList rows = ScheduleRows(id);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2:2021-02-28:150000:1:"))) << rows[1].toStdString();
}

// A save that fails half-way (another attachment holds the key the second row needs) leaves no
// schedule, no link and no used number; the values stay and the repeated save stores them.
TEST_F(RecurringWindowTest, ASaveFailingHalfWayLeavesNothing)
{
    const int jvid = SaveVoucher();
    TdmRecurring m(VoucherTypeCode::JournalVoucher, TransactionOf(jvid), Db.get(), -1);
    m.SetRecurringTotal(3);
    m.SetDescription(QStringLiteral("kept"));
    auto db2 = OpenCompany(Company.Path());
    const int next = Count(QStringLiteral("select gen_id(RECURRING_GEN, 0) + 1 from RDB$DATABASE"));
    auto blocker = std::make_unique<CompanySession>(*db2);
    ExecSQLValues(blocker->Q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, STATUS) values (?, 2, 0)"), {next});
    EXPECT_THROW(m.Save(true), Exception);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);
    EXPECT_EQ(Count(QStringLiteral("select coalesce(RECURRINGID, 0) from JV where JVID = %1").arg(jvid)), 0);
    EXPECT_TRUE(m.IsNew());
    EXPECT_EQ(m.Header().Description, QStringLiteral("kept"));
    EXPECT_EQ(m.RowCount(), 3);
    blocker->T.Rollback();
    blocker.reset();
    m.Save(true);
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGNO, DESCRIPTION, RECURRINGTOTAL from RECURRING")),
              QStringList{QStringLiteral("1000:kept:3")});
    EXPECT_EQ(ScheduleRows().size(), 3);
    // The number was counted once.
    TdmRecurring again(VoucherTypeCode::JournalVoucher, TransactionOf(SaveVoucher("5000", "Water")), Db.get(), -1);
    EXPECT_EQ(again.Header().RecurringNo, QStringLiteral("1001"));
}

// Rules of the module: the count of 1 is refused on saving, 180 is accepted; numbers follow the
// count; the period change rebuilds the pending rows without numbers; a typed number in use is
// refused naming it; a proposed number taken meanwhile gives way to the next free one.
TEST_F(RecurringWindowTest, ScheduleRules)
{
    const int jvid = SaveVoucher();
    TdmRecurring m(VoucherTypeCode::JournalVoucher, TransactionOf(jvid), Db.get(), -1);
    m.SetRecurringTotal(1);
    try {
        m.Save(false);
        ADD_FAILURE() << "a count of 1 was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number of Times must be greater than 1"));
    }
    m.SetRecurringTotal(180);
    EXPECT_EQ(m.RowCount(), 180);
    EXPECT_EQ(m.Rows().back().EstimatedDate, QDate(2035, 12, 31));
    m.SetRecurringTotal(3);
    m.SetAssignInvNo(true);
    m.SetStartInvNo(QStringLiteral("A-9"));
    QStringList numbers;
    for (const TRecurringRow& r : m.Rows())
        numbers << r.InvoiceNo;
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("A-9"), QStringLiteral("A-10"), QStringLiteral("A-11")}));
    m.SetRecurringTotal(5);
    EXPECT_EQ(m.Rows().back().InvoiceNo, QStringLiteral("A-13"));
    m.SetPerioda(6);
    EXPECT_EQ(m.RowCount(), 5);
    EXPECT_EQ(m.Rows()[1].EstimatedDate, QDate(2021, 7, 31));
    EXPECT_TRUE(m.Rows()[1].EstimatedInvNo.isEmpty());
    m.SetAssignInvNo(false);
    for (const TRecurringRow& r : m.Rows().size() > 1 ? std::vector<TRecurringRow>(m.Rows().begin() + 1, m.Rows().end())
                                                      : std::vector<TRecurringRow>())
        EXPECT_TRUE(r.EstimatedInvNo.isEmpty());

    // Another user's schedule takes 1000 meanwhile: with consent the next free number.
    const int other = StoredSchedule(SaveVoucher("7000", "Parking"), 2);
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGNO from RECURRING where ID = %1").arg(other)), QStringList{QStringLiteral("1000")});
    QStringList asked;
    m.OnConfirmNextNumber = [&](const QString& taken) {
        asked << taken;
        return true;
    };
    m.Save(true);
    EXPECT_EQ(asked, QStringList{QStringLiteral("1000")});
    EXPECT_EQ(m.Header().RecurringNo, QStringLiteral("1001"));

    // A typed number in use is refused by name.
    m.SetRecurringNo(QStringLiteral("1000"));
    try {
        m.Save(true);
        ADD_FAILURE() << "a number in use was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number '1000' already exist"));
    }
    m.SetRecurringNo(QString());
    EXPECT_THROW(m.Save(true), Exception);
}

// The list: filters and caption, deletion refused while a later row has a document, allowed
// when only the source voucher is linked (which loses its link).
TEST_F(RecurringWindowTest, TheListFiltersAndDeletes)
{
    TdmRecurrings list(nullptr, Db.get(), nullptr, 1);
    EXPECT_EQ(list.FilterLine(), QStringLiteral("Status in ('0') "));
    EXPECT_EQ(list.Caption(), QStringLiteral("Recurring [Filtered]"));
    list.Closed = list.Stopped = true;
    EXPECT_EQ(list.FilterLine(), QStringLiteral("1=1"));
    EXPECT_EQ(list.Caption(), QStringLiteral("Recurring"));
    list.SalesInvoice = list.OtherDeposit = false;
    list.Stopped = false;
    EXPECT_EQ(list.FilterLine(), QStringLiteral("TransType in ('80','95','100') and Status in ('0','1') "));
    list.PurchaseInvoice = list.JournalVoucher = list.OtherPayment = false;
    list.Active = list.Closed = false;
    EXPECT_EQ(list.FilterLine(), QStringLiteral("TransType in (-1) and Status in (-1) "));

    const int firstVoucher = SaveVoucher();
    const int a = StoredSchedule(firstVoucher, 3);
    const int b = StoredSchedule(SaveVoucher("5000", "Water"), 2);
    ExecCommit(QStringLiteral("update RECURRING set STATUS = 2 where ID = %1").arg(b));
    {
        auto m = NewModule(1);
        m->FillFromRecurring(a, 2);
        m->Save();
    }

    ListWindow = CreateForm<TfrmRecurrings>(nullptr, Db.get(), 1);
    Show(ListWindow.data());
    EXPECT_EQ(int(ListWindow->Module()->List().size()), 1);
    EXPECT_EQ(ListWindow->windowTitle(), QStringLiteral("Recurring [Filtered]"));
    QTest::mouseClick(ListWindow->cbStopped, Qt::LeftButton, {}, QPoint(4, ListWindow->cbStopped->height() / 2));
    ASSERT_EQ(int(ListWindow->Module()->List().size()), 2);
    EXPECT_EQ(TdmRecurrings::StatusText(ListWindow->Module()->List()[1].Status), QStringLiteral("Stopped"));
    EXPECT_EQ(ListWindow->Module()->List()[0].sType, QStringLiteral("Journal Voucher"));
    EXPECT_EQ(ListWindow->Module()->List()[0].sPerioda, QStringLiteral("Monthly"));

    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    ListWindow->Module()->tblRecurring.SetRecNo(1);
    ListWindow->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot delete Recurring, Transaction(s) exist.")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = %1").arg(a)), 3);
    Errors.clear();
    ListWindow->Module()->tblRecurring.SetRecNo(2);
    ListWindow->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING where ID = %1").arg(b)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRINGDETAIL where ID = %1").arg(b)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where RECURRINGID = %1").arg(b)), 0);
    EXPECT_EQ(int(ListWindow->Module()->List().size()), 1);
    // Edit opens the schedule's window.
    ListWindow->Module()->tblRecurring.SetRecNo(1);
    ListWindow->btnEdit->click();
    Window = FindWindow();
    ASSERT_TRUE(Window);
    EXPECT_EQ(Window->Module()->Header().Id, a);
}

// "Save To Master" takes a later voucher's amount into the pending rows and the snapshot; a
// stopped schedule offers no "Create Invoice"; previous and next walk the stored schedules.
TEST_F(RecurringWindowTest, SaveToMasterStoppedSchedulesAndBrowsing)
{
    const int first = StoredSchedule(SaveVoucher(), 4);
    {
        auto m = NewModule(1);
        m->FillFromRecurring(first, 2);
        m->tblJVDet.First();
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(C("175000"));
        m->tblJVDet.Post();
        m->tblJVDet.Next();
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(C("-175000"));
        m->tblJVDet.Post();
        m->Save();
    }
    const int second = StoredSchedule(SaveVoucher("5000", "Water"), 2);
    ASSERT_TRUE(OpenWindow(first));
    ClickCell(1, TfrmRecurring::colNumber);
    ASSERT_TRUE(Window->btnSaveMaster->isEnabled());
    Window->btnSaveMaster->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Grid().value(2).section(QLatin1Char('|'), 2, 2), QStringLiteral("175,000"));
    // Stopped: no document can be made from the schedule.
    QTest::mouseClick(Window->cbStop, Qt::LeftButton, {}, QPoint(4, Window->cbStop->height() / 2));
    ClickCell(2, TfrmRecurring::colNumber);
    EXPECT_FALSE(Window->btnCreateInv->isEnabled());
    EXPECT_FALSE(Window->btnSaveMaster->isEnabled());
    // Next saves and shows the next schedule.
    Window->NextButton->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Window->Module()->Header().Id, second);
    EXPECT_EQ(Window->edtReference->text(), QStringLiteral("Journal Voucher"));
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from RECURRING where ID = %1").arg(first)), QStringList{QStringLiteral("2")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, ESTIMATEDAMOUNT, STATUS from RECURRINGDETAIL where ID = %1 order by SEQ").arg(first)),
              (QStringList{QStringLiteral("1:150000:1"), QStringLiteral("2:150000:1"), QStringLiteral("3:175000:0"),
                           QStringLiteral("4:175000:0")}));
    {
        CompanySession s(*Db);
        const QByteArray data =
            SelectValue(s.Q, QStringLiteral("select RECURRINGDATA from RECURRING where ID = ?"), {first}).toByteArray();
        EXPECT_EQ(TVoucherSnapshot::FromBytes(data).JVAmount, C("175000"));
    }
    Window->Previousbutton->click();
    EXPECT_EQ(Window->Module()->Header().Id, first);
    EXPECT_TRUE(Window->cbStop->isChecked());
    Window->Previousbutton->click();
    EXPECT_EQ(Window->Module()->Header().Id, first);
}

// Memorized transactions: the list's type filter, the page showing a stored voucher whose number
// and description the clerk changes (a number in use refused by name, nothing written), and the
// delete that asks when users are assigned.
TEST_F(RecurringWindowTest, MemorizedTransactionsListAndPage)
{
    TdmMemorizeDetail filters(nullptr, Db.get(), nullptr, 1);
    EXPECT_EQ(filters.FilterLine(), QStringLiteral("1=1"));
    EXPECT_EQ(filters.Caption(), QStringLiteral("Memorize Transaction"));
    filters.Switches.fill(false);
    filters.Switches[8] = true;
    EXPECT_EQ(filters.FilterLine(), QStringLiteral("TransType in ('125','130')"));
    filters.Switches[8] = false;
    EXPECT_EQ(filters.FilterLine(), QStringLiteral("TransType in (-1)"));
    EXPECT_EQ(filters.Caption(), QStringLiteral("Memorize Transaction [Filtered]"));

    const int jvid = SaveVoucher();
    int rent = 0, water = 0;
    RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
        rent = TMemorizeDetail::Memorize(q, TransactionOf(jvid), 95, QStringLiteral("M-RENT"), QStringLiteral("rent"), 1, false);
        water = TMemorizeDetail::Memorize(q, TransactionOf(jvid), 100, QStringLiteral("M-WATER"), QStringLiteral("water"), 1, true);
    });
    auto* list = CreateForm<TfrmMemorizeDetails>(nullptr, Db.get(), 1);
    QPointer<TfrmMemorizeDetails> guard(list);
    Show(list);
    ASSERT_EQ(int(list->Module()->List().size()), 2);
    EXPECT_EQ(list->Module()->List()[0].sTransType, QStringLiteral("Journal Voucher"));
    QTest::mouseClick(list->cbTypes[2], Qt::LeftButton, {}, QPoint(4, list->cbTypes[2]->height() / 2));
    ASSERT_EQ(int(list->Module()->List().size()), 1);
    EXPECT_EQ(list->Module()->List()[0].MemorizeNo, QStringLiteral("M-WATER"));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Memorize Transaction [Filtered]"));
    QTest::mouseClick(list->cbTypes[2], Qt::LeftButton, {}, QPoint(4, list->cbTypes[2]->height() / 2));

    // The page of the voucher: its lines, debit and credit apart.
    list->Module()->tblMemorize.First();
    // A plain user may not open the page.
    list->btnEdit->click();
    EXPECT_EQ(Errors.size(), 1);
    Errors.clear();
    ExecCommit(QStringLiteral("update USERS set USERLEVEL = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    list->btnEdit->click();
    TfrmMemorize* page = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmMemorize*>(w); f && !f->ClosedForGood())
            page = f;
    ASSERT_TRUE(page);
    QPointer<TfrmMemorize> pageGuard(page);
    Show(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Memorize Transaction M-RENT"));
    EXPECT_EQ(page->lblTitle->text(), QStringLiteral("Journal Voucher"));
    ASSERT_EQ(page->gridJVDet->rowCount(), 2);
    EXPECT_EQ(page->gridJVDet->item(0, 1)->text(), QStringLiteral("Office expense"));
    EXPECT_EQ(page->gridJVDet->item(0, 2)->text(), QStringLiteral("150,000"));
    EXPECT_EQ(page->gridJVDet->item(1, 3)->text(), QStringLiteral("150,000"));
    TypeInto(page->edtMemorizeNo, QStringLiteral("M-WATER"));
    QTest::mouseClick(page->btnSaveClose, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Number 'M-WATER' already exist")});
    EXPECT_FALSE(pageGuard.isNull());
    EXPECT_EQ(page->edtMemorizeNo->text(), QStringLiteral("M-WATER"));
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = %1").arg(rent)), QStringList{QStringLiteral("M-RENT")});
    Errors.clear();
    TypeInto(page->edtMemorizeNo, QStringLiteral("M-RENT-2"));
    TypeInto(page->edtDescription, QStringLiteral("office rent"));
    // Next stores the change and shows the next one.
    page->NextButton->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(page->Module()->Id(), water);
    EXPECT_EQ(page->gridJVDet->isColumnHidden(4), false);
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO, DESCRIPTION from MEMORIZEDETAIL where ID = %1").arg(rent)),
              QStringList{QStringLiteral("M-RENT-2:office rent")});
    page->NextButton->click();
    EXPECT_EQ(page->Module()->Id(), water);
    delete page;

    // Without the voucher delete right: refused before any question.
    ExecCommit(QStringLiteral("update USERS set JVD = 0 where USERID = 1"));
    Errors.clear();
    list->Module()->tblMemorize.First();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_NOTALLOW_DELETE.Text()});
    Errors.clear();
    ExecCommit(QStringLiteral("update USERS set JVD = 1 where USERID = 1"));
    // Delete: the assigned one asks; Cancel keeps it, Yes removes it with its assignment.
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrCancel);
    dialogs.Answer(mrOk);
    dialogs.Answer(mrYes);
    list->btnRefresh->click();
    list->Module()->tblMemorize.First();
    list->btnDelete->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMORIZEDETAIL where ID = %1").arg(rent)), 1);
    // The refusal is a silent abort (no message of its own).
    EXPECT_EQ(Errors, QStringList{EAbort().Message()});
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMORIZEDETAIL where ID = %1").arg(rent)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USERS_MEMTRANS where MEMORIZEID = %1").arg(rent)), 0);
    EXPECT_EQ(dialogs.Messages().size(), 4);
    EXPECT_EQ(dialogs.Messages().value(1), QStringLiteral("Other user(s) uses this Memorized.\rAre you sure you want to delete it?"));
    EXPECT_EQ(int(list->Module()->List().size()), 1);
    delete guard.data();
}


// A cell still being typed into when the clerk clicks "Save && Close" or presses Ctrl+S is
// saved with the rest; a bad date typed so is refused, the window stays and nothing is written.
TEST_F(RecurringWindowTest, ACellStillBeingTypedIsTakenByTheSave)
{
    struct Case {
        const char* name;
        int column;
        const char* typed;
        bool ctrlS;
        const char* stored; // the row's date and description afterwards; empty: refused
    } cases[] = {
        {"description, Save && Close clicked", TfrmRecurring::colDescription, "Rent Feb", false, "2021-02-28:Rent Feb"},
        {"description, Ctrl+S", TfrmRecurring::colDescription, "Rent Feb", true, "2021-02-28:Rent Feb"},
        {"date, Ctrl+S", TfrmRecurring::colDate, "20/02/2021", true, "2021-02-20:null"},
        {"bad date, Ctrl+S", TfrmRecurring::colDate, "31/02/2021", true, ""},
    };
    const int jvid = SaveVoucher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors.clear();
        const int id = StoredSchedule(jvid, 3);
        ASSERT_TRUE(OpenWindow(id));
        QTableWidget* grid = Window->DBGrid1;
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, c.column);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        Type(QString::fromLatin1(c.typed));
        if (c.ctrlS)
            Key(Qt::Key_S, Qt::ControlModifier);
        else
            QTest::mouseClick(Window->btnSaveClose, Qt::LeftButton);
        const QString row = Rows(QStringLiteral("select ESTIMATEDDATE, ESTDESCRIPTION from RECURRINGDETAIL where ID = %1 and SEQ = 2")
                                     .arg(id))
                                .value(0);
        if (*c.stored) {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(WindowGone());
            EXPECT_EQ(row, QString::fromLatin1(c.stored));
        } else {
            EXPECT_EQ(Errors, QStringList{QStringLiteral("'31/02/2021' is not a valid date")});
            EXPECT_FALSE(WindowGone());
            EXPECT_EQ(row, QStringLiteral("2021-02-28:null"));
            EXPECT_EQ(grid->item(1, TfrmRecurring::colDate)->text(), QStringLiteral("28/02/2021"));
            delete Window.data();
        }
        // The schedule is given up so that the voucher can be scheduled again.
        RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("update JV set RECURRINGID = null where JVID = ?"), {jvid});
            ExecSQLValues(q, QStringLiteral("delete from RECURRINGDETAIL where ID = ?"), {id});
            ExecSQLValues(q, QStringLiteral("delete from RECURRING where ID = ?"), {id});
        });
    }
}

// A cell typed into when the clerk clicks Next belongs to the schedule it was typed in: it is
// stored with that one, and the next schedule's row of the same number stays as it was.
TEST_F(RecurringWindowTest, ACellTypedBeforeNextStaysWithItsSchedule)
{
    const int first = StoredSchedule(SaveVoucher(), 3);
    const int second = StoredSchedule(SaveVoucher("5000", "Water"), 3);
    ASSERT_TRUE(OpenWindow(first));
    QTableWidget* grid = Window->DBGrid1;
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(1, TfrmRecurring::colDescription);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    Type(QStringLiteral("Rent Feb"));
    Window->NextButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Window->Module()->Header().Id, second);
    EXPECT_EQ(Rows(QStringLiteral("select ID, ESTDESCRIPTION from RECURRINGDETAIL where SEQ = 2 order by ID")),
              (QStringList{QStringLiteral("%1:Rent Feb").arg(first), QStringLiteral("%1:null").arg(second)}));
    EXPECT_FALSE(Window->Module()->Modified());
}

// A bad number of times still in its edit when the clerk presses Esc: the message, and the
// window stays to be corrected (it is not closed under the clerk with the value thrown away).
TEST_F(RecurringWindowTest, ABadCountInTheEditKeepsTheWindowOnEscape)
{
    const int id = StoredSchedule(SaveVoucher(), 3);
    ASSERT_TRUE(OpenWindow(id));
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("0"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Number of Times must be bigger than zero")});
    EXPECT_FALSE(WindowGone());
    EXPECT_EQ(Window->edtPeriodaTotal->text(), QStringLiteral("3"));
    // Corrected, Esc asks about the change; No closes without storing it.
    Errors.clear();
    TypeInto(Window->edtPeriodaTotal, QStringLiteral("5"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(WindowGone());
    EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(ScheduleRows(id).size(), 3);
}

// A new schedule whose save failed gave the source voucher's lock back: another user who makes
// a schedule of that voucher meanwhile wins, and the repeated save is refused, so one voucher
// never starts two schedules.
TEST_F(RecurringWindowTest, ARepeatedSaveFindsTheVoucherScheduledByAnotherUser)
{
    const int jvid = SaveVoucher();
    TdmRecurring m(VoucherTypeCode::JournalVoucher, TransactionOf(jvid), Db.get(), -1);
    m.SetRecurringTotal(3);
    m.OnConfirmNextNumber = [](const QString&) { return true; };
    auto db2 = OpenCompany(Company.Path());
    const int next = Count(QStringLiteral("select gen_id(RECURRING_GEN, 0) + 1 from RDB$DATABASE"));
    {
        CompanySession blocker(*db2);
        ExecSQLValues(blocker.Q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, STATUS) values (?, 2, 0)"), {next});
        EXPECT_THROW(m.Save(true), Exception);
        blocker.T.Rollback();
    }
    int other = 0;
    {
        TdmRecurring b(VoucherTypeCode::JournalVoucher, TransactionOf(jvid), db2.get(), -1);
        b.OnConfirmNextNumber = [](const QString&) { return true; };
        b.Save(true);
        other = b.Header().Id;
    }
    try {
        m.Save(true);
        ADD_FAILURE() << "a second schedule of the voucher was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Recurring already exist"));
    }
    EXPECT_TRUE(m.IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select ID from RECURRING")), QStringList{QString::number(other)});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRINGDETAIL where INVOICEID = %1").arg(jvid)), 1);
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(jvid)), other);
}

// A memorized transaction whose stored snapshot is garbled: opened directly, a clear error and
// no page; reached with Next, the page shows that record (number and description, no lines)
// with the error, and a changed description is stored on it, never on the record shown before.
TEST_F(RecurringWindowTest, AGarbledMemorizedSnapshot)
{
    const int jvid = SaveVoucher();
    int rent = 0, water = 0;
    RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
        rent = TMemorizeDetail::Memorize(q, TransactionOf(jvid), 95, QStringLiteral("M-RENT"), QStringLiteral("rent"), 1, false);
        water = TMemorizeDetail::Memorize(q, TransactionOf(jvid), 95, QStringLiteral("M-WATER"), QStringLiteral("water"), 1, false);
    });
    const struct {
        const char* stored;
        const char* error;
    } cases[] = {
        {"<TRANSACTIONS><JV><garbage", "Invalid Document"},
        {"not a snapshot at all", "Invalid Document"},
        {"<?xml version=\"1.0\"?><NVXML/>", "The stored transaction must hold exactly one document"},
    };
    for (const auto& [g, error] : cases) {
        SCOPED_TRACE(g);
        Errors.clear();
        RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("update MEMORIZEDETAIL set MEMORIZEDATA = ?, DESCRIPTION = 'water' where ID = ?"),
                          {QByteArray(g), water});
        });
        EXPECT_THROW(TdmMemorize(Db.get(), water), Exception);
        auto* page = CreateForm<TfrmMemorize>(nullptr, Db.get(), rent);
        QPointer<TfrmMemorize> guard(page);
        Show(page);
        ASSERT_EQ(page->gridJVDet->rowCount(), 2);
        page->NextButton->click();
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(error)});
        EXPECT_EQ(page->Module()->Id(), water);
        EXPECT_EQ(page->edtMemorizeNo->text(), QStringLiteral("M-WATER"));
        EXPECT_EQ(page->gridJVDet->rowCount(), 0);
        Errors.clear();
        TypeInto(page->edtDescription, QStringLiteral("water bill"));
        QTest::mouseClick(page->btnSaveClose, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select ID, MEMORIZENO, DESCRIPTION from MEMORIZEDETAIL order by ID")),
                  (QStringList{QStringLiteral("%1:M-RENT:rent").arg(rent), QStringLiteral("%1:M-WATER:water bill").arg(water)}));
        delete guard.data();
    }
}


// The number row 2 was given in advance is taken by another user's voucher meanwhile: the
// voucher made of the row is refused naming the number, and the row stays due.
TEST_F(RecurringWindowTest, AnAdvanceNumberTakenMeanwhileIsRefusedAndTheRowStaysDue)
{
    const int id = StoredSchedule(SaveVoucher(), 3, true);
    {
        auto other = NewModule(1);
        other->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2021, 2, 1)));
        other->SetVoucherNo(QStringLiteral("1001"));
        AddLine(*other, "6201", "100");
        AddLine(*other, "1101", "-100");
        other->Save();
    }
    auto m = NewModule(1);
    m->FillFromRecurring(id, 2);
    try {
        m->Save();
        ADD_FAILURE() << "a second voucher 1001 was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number '1001' already exist"));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVNUMBER = '1001'")), 1);
    EXPECT_EQ(ScheduleRows(id).value(1), QStringLiteral("2:2021-02-28:150000:0:null:1001"));
}

// Another attachment has changed a row of the schedule and not committed (a document made of
// it): saving the edited schedule, and deleting it from the list, say the row is in use instead
// of the server's text, and leave the database as it was; once the other commits, the repeated
// save keeps the row it executed.
TEST_F(RecurringWindowTest, AnotherUsersUncommittedRowIsReportedAndNothingIsHalfDone)
{
    const int first = SaveVoucher();
    const int id = StoredSchedule(first, 3);
    const QStringList before = ScheduleRows(id);
    auto db2 = OpenCompany(Company.Path());
    auto other = std::make_unique<CompanySession>(*db2);
    ExecSQLValues(other->Q, QStringLiteral("update RECURRINGDETAIL set STATUS = 1, INVOICEID = ? where ID = ? and SEQ = 2"),
                  {first, id});
    TdmRecurring b(0, 0, Db.get(), id);
    b.SetRecurringTotal(2);
    try {
        b.Save(true);
        ADD_FAILURE() << "saved over a row held by another user";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    EXPECT_EQ(ScheduleRows(id), before);
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGTOTAL from RECURRING")), QStringList{QStringLiteral("3")});
    b.SetRecurringTotal(3);
    TdmRecurrings list(nullptr, Db.get(), nullptr, 1);
    try {
        list.DeleteSchedule(id);
        ADD_FAILURE() << "deleted a schedule whose row another user holds";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    EXPECT_EQ(ScheduleRows(id), before);
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(first)), id);
    other->T.Commit();
    other.reset();
    b.SetRecurringTotal(2);
    b.Save(true);
    const QStringList after = ScheduleRows(id);
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[1], QStringLiteral("2:2021-02-28:150000:1:%1:null").arg(first));
}


// The memorized page: Ctrl+S in the description being typed stores it and closes the page; Esc
// closes it without storing.
TEST_F(RecurringWindowTest, TheMemorizedPageAnswersCtrlSAndEsc)
{
    const int jvid = SaveVoucher();
    int rent = 0;
    RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
        rent = TMemorizeDetail::Memorize(q, TransactionOf(jvid), 95, QStringLiteral("M-RENT"), QStringLiteral("rent"), 1, false);
    });
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Ctrl+S" : "Esc");
        QPointer<TfrmMemorize> page(CreateForm<TfrmMemorize>(nullptr, Db.get(), rent));
        Show(page.data());
        TypeInto(page->edtDescription, save ? QStringLiteral("rent 2") : QStringLiteral("not kept"));
        if (save)
            Key(Qt::Key_S, Qt::ControlModifier);
        else
            Key(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(page.isNull());
        delete page.data();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from MEMORIZEDETAIL")), QStringList{QStringLiteral("rent 2")});
    }
}


// A schedule that cannot be read: its stored snapshot garbled, or the schedule deleted by another
// user. Opened directly, a clear error and no window; reached with Next, the window shows that
// schedule's rows with the error and a change is stored on it; "Refresh" of a schedule deleted
// meanwhile says so and the window stays on what it showed. Never a crash.
TEST_F(RecurringWindowTest, AScheduleThatCannotBeReadGivesAClearError)
{
    const int first = StoredSchedule(SaveVoucher(), 3);
    const int second = StoredSchedule(SaveVoucher("5000", "Water"), 2);
    for (const char* garbage : {"<broken", "", "<?xml version=\"1.0\"?><NVXML/>"}) {
        SCOPED_TRACE(garbage);
        Errors.clear();
        RunInOwnTransaction(Db.get(), [&](TIBSQL& q) {
            ExecSQLValues(q, QStringLiteral("update RECURRING set RECURRINGDATA = ?, DESCRIPTION = 'Water' where ID = ?"),
                          {QByteArray(garbage), second});
        });
        if (!*garbage) {
            // An empty snapshot is no error: the schedule simply has no amount of its own.
            TdmRecurring m(0, 0, Db.get(), second);
            EXPECT_EQ(m.RowCount(), 2);
            continue;
        }
        EXPECT_THROW(TdmRecurring(0, 0, Db.get(), second), Exception);
        ASSERT_TRUE(OpenWindow(first));
        Window->NextButton->click();
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Window->Module()->Header().Id, second);
        EXPECT_EQ(Window->editDescription->text(), QStringLiteral("Water"));
        EXPECT_EQ(Window->DBGrid1->rowCount(), 2);
        Errors.clear();
        TypeInto(Window->editDescription, QStringLiteral("Water bill"));
        QTest::mouseClick(Window->btnSaveClose, Qt::LeftButton);
        EXPECT_TRUE(WindowGone());
        EXPECT_EQ(Rows(QStringLiteral("select ID, DESCRIPTION from RECURRING order by ID")),
                  (QStringList{QStringLiteral("%1:Office rent").arg(first), QStringLiteral("%1:Water bill").arg(second)}));
        EXPECT_EQ(ScheduleRows(second).size(), 2);
    }

    // Deleted by another user while the window shows it.
    Errors.clear();
    ASSERT_TRUE(OpenWindow(first));
    {
        TdmRecurrings list(nullptr, Db.get(), nullptr, 1);
        list.DeleteSchedule(first);
    }
    Window->btnRefresh->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot edit!. Data has been deleted by another user.")});
    EXPECT_EQ(Window->Module()->Header().Id, first);
    EXPECT_EQ(Window->DBGrid1->rowCount(), 3);
    delete Window.data();
}


