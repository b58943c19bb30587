// Recurring and memorized vouchers: a saved voucher made into a monthly schedule, its next row
// filled into the shown window, saved and marked done, the row reopened when that voucher is
// deleted; two users on one schedule row; memorizing a voucher from the window and getting it
// back into a new one; stored documents that are not what they should be.
#include "ClerkFixture.h"

#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "ledger/JVsFormDM.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/RecurringInvoice.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace jvtest;
using namespace testsupport;

class VoucherRecurringTest : public ClerkFixture {
protected:
    // A saved journal voucher of 15 March 2021: office expense against cash. Returns its JVID.
    int SaveVoucher(const char* amount = "150000", const char* memo = "Office rent")
    {
        auto m = NewModule(1);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2021, 3, 15)));
        m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QString::fromLatin1(memo));
        AddLine(*m, "6201", amount);
        const QByteArray credit = QByteArray("-") + QByteArray(amount);
        AddLine(*m, "1101", credit.constData());
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("paid in cash"));
        m->tblJVDet.Post();
        m->Save();
        return m->JVID();
    }
    int TransactionOf(int jvid) { return Count(QStringLiteral("select TRANSACTIONID from JV where JVID = %1").arg(jvid)); }
    // Makes the monthly schedule of a saved voucher in a transaction of its own.
    int Schedule(int jvid)
    {
        CompanySession s(*Db);
        const int id = TRecurringObj::CreateFromDocument(s.Q, TransactionOf(jvid), VoucherTypeCode::JournalVoucher);
        s.T.Commit();
        return id;
    }
    // The voucher window opened by the page for a due schedule row (or, seq 0, a memorized one).
    TfrmJV* OpenFromPage(int recurringID, int seq)
    {
        Form = CreateForm<TfrmJV>(nullptr, 1, 1, -1, Db.get());
        Form->setProperty("RecurringId", recurringID);
        Form->setProperty("RecurringSeq", seq);
        PostMessage(Form->Handle(), 2248, 0, 0);
        Show(Form.data());
        QCoreApplication::processEvents();
        return Form.data();
    }
    QStringList Lines(int jvid)
    {
        return Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION from JVDET where JVID = %1 order by SEQ").arg(jvid));
    }
    // Runs the modal dialog the action opens: work gets the dialog when it stands on the screen.
    template <typename Dialog>
    void WithDialog(const std::function<void(Dialog&)>& work, const std::function<void()>& action)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
            auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            seen = true;
            work(*dialog);
        });
        action();
        EXPECT_TRUE(seen);
    }
    void StoreMemorized(const char* number, const QByteArray& data, int type = VoucherTypeCode::JournalVoucher)
    {
        CompanySession s(*Db);
        ExecSQLValues(s.Q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, Description, MemorizeData, TransType) "
                                          "values ((select MemorizeID from GetMemorizeDetailID), ?, 'stored', ?, ?)"),
                      {QString::fromLatin1(number), data, type});
        s.T.Commit();
    }
};

TEST_F(VoucherRecurringTest, ASavedVoucherBecomesAMonthlyScheduleOfTwoRows)
{
    const int jvid = SaveVoucher();
    const int id = Schedule(jvid);
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGNO, TRANSTYPE, PERIODA, RECURRINGTOTAL, STARTINVNO, DESCRIPTION, STATUS "
                                  "from RECURRING")),
              QStringList{QStringLiteral("1000:95:3:2:1000:Office rent:0")});
    // The voucher itself is the first, executed row; the next is due a month later.
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, ESTIMATEDAMOUNT, ESTIMATEDDATE, STATUS, INVOICEID, ESTINVOICENO "
                                  "from RECURRINGDETAIL where ID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("1:150000:2021-03-15:1:%1:1000").arg(jvid),
                           QStringLiteral("2:150000:2021-04-15:0:null:null")}));
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(jvid)), id);
    // The next schedule takes the next number.
    const int second = Schedule(SaveVoucher("20000", "Water"));
    EXPECT_EQ(Rows(QStringLiteral("select RECURRINGNO from RECURRING where ID = %1").arg(second)), QStringList{QStringLiteral("1001")});
}

// The due row is filled into the shown window, the clerk saves with Ctrl+S, the row is marked
// done with the new voucher; the number the schedule gave does not move the voucher counter;
// deleting the voucher reopens the row.
TEST_F(VoucherRecurringTest, TheDueRowFilledIntoTheWindowIsSavedMarkedDoneAndReopenedByTheDelete)
{
    const int first = SaveVoucher();
    const int id = Schedule(first);
    ExecCommit(QStringLiteral("update RECURRINGDETAIL set ESTINVOICENO = 'RENT-04', ESTDESCRIPTION = 'Office rent April' "
                              "where ID = %1 and SEQ = 2").arg(id));
    TfrmJV* f = OpenFromPage(id, 2);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("RENT-04"));
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime().ToQDate(), QDate(2021, 4, 15));
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString(), QStringLiteral("Office rent April"));
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(f->lblTotals->text().simplified(), QStringLiteral("Debit: 150,000 Credit: 150,000"));
    // The clerk types a memo into the first line before saving.
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    GoTo(1, "DESCRIPTION");
    Type(QStringLiteral("April rent"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());

    const int made = Count(QStringLiteral("select JVID from JV where JVNUMBER = 'RENT-04'"));
    ASSERT_GT(made, 0);
    EXPECT_EQ(Count(QStringLiteral("select RECURRINGID from JV where JVID = %1").arg(made)), id);
    EXPECT_EQ(Lines(made), (QStringList{QStringLiteral("0:6201:150000:April rent"), QStringLiteral("1:1101:-150000:paid in cash")}));
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("1:1:%1").arg(first), QStringLiteral("2:1:%1").arg(made)}));
    EXPECT_EQ(Rows(QStringLiteral("select g.GLACCOUNT, g.BASEAMOUNT from GLHIST g join JV j on j.GLHISTID = g.GLHISTID "
                                  "where j.JVID = %1 order by g.SEQ").arg(made)),
              (QStringList{QStringLiteral("6201:150000"), QStringLiteral("1101:-150000")}));
    // The schedule's number was not counted: the next new voucher is offered 1001.
    EXPECT_EQ(Open()->editJVNumber->text(), QStringLiteral("1001"));
    delete Form.data();

    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    ASSERT_TRUE(list.DeleteVoucher(made));
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("1:1:%1").arg(first), QStringLiteral("2:0:null")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = %1").arg(made)), 0);
}

// A window closed without saving leaves the row due: its marking was part of the unsaved voucher.
TEST_F(VoucherRecurringTest, AFilledVoucherDroppedWithoutSavingLeavesTheRowDue)
{
    const int id = Schedule(SaveVoucher());
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    OpenFromPage(id, 2);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Form->close();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Data has not been saved yet, do you wish to save your data?")});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("0:null")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
}

// Two users open the same due row: the second is refused while the first holds it, and once the
// first has saved, the row is not made a second time.
TEST_F(VoucherRecurringTest, TwoUsersOnOneScheduleRow)
{
    const int id = Schedule(SaveVoucher());
    TfrmJV* f = OpenFromPage(id, 2);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    auto db2 = testsupport::OpenCompany(Company.Path());
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto second = NewModule(1, db2.get());
        EXPECT_THROW(second->FillFromRecurring(id, 2), EAbort);
        EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(second->tblJVDet.RecordCount(), 0);
    }
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(FormGone());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    auto again = NewModule(1, db2.get());
    try {
        again->FillFromRecurring(id, 2);
        ADD_FAILURE() << "the row was made a second time";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The recurring transaction of 1000 has already been created"));
    }

    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where RECURRINGID = %1").arg(id)), 2);
}

TEST_F(VoucherRecurringTest, VouchersOtherModulesMadeCannotRecur)
{
    struct Case {
        const char* Source;
        const char* Type;
        const char* Message;
    };
    const Case cases[] = {{"FA", "DPR", "Cannot recurring Depreciation Asset"},
                          {"PE", "UGL", "Cannot recurring Period End"},
                          {"GL", "RO", "Cannot recurring Roll Over Goods"}};
    const int jvid = SaveVoucher();
    for (const Case& c : cases) {
        ExecCommit(QStringLiteral("update JV set SOURCE = '%1', TRANSTYPE = '%2' where JVID = %3").arg(c.Source, c.Type).arg(jvid));
        Errors.clear();
        TfrmJV* f = Open(jvid);
        f->btnRecurring->click();
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.Message)}) << c.Type;
        delete Form.data();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RECURRING")), 0);
}

// Memorize Transaction from the window: the voucher is saved and stored under the number typed
// into the dialog; Get from Memorize brings its lines into a new voucher.
TEST_F(VoucherRecurringTest, AVoucherMemorizedFromTheWindowIsGotBackIntoANewOne)
{
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("42000"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    WithDialog<TfrmMemorizeDetail>(
        [this](TfrmMemorizeDetail& d) {
            // An empty number is refused and the dialog stays; then the clerk types one.
            d.btnOK->click();
            EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Memorize No must have a value")});
            EXPECT_TRUE(d.isVisible());
            d.edtMemorizeNo->setFocus();
            QTest::keyClicks(d.edtMemorizeNo, QStringLiteral("TEA"));
            d.edtDescription->setFocus();
            QTest::keyClicks(d.edtDescription, QStringLiteral("Tea and coffee"));
            d.btnOK->click();
        },
        [f] { f->mnuMemorizeTransaction->trigger(); });
    Errors.clear();
    // The button takes the caption of the item chosen (in the window's language).
    EXPECT_EQ(f->btnMemorize->text(), f->mnuMemorizeTransaction->text());
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO, DESCRIPTION, TRANSTYPE from MEMORIZEDETAIL")),
              QStringList{QStringLiteral("TEA:Tea and coffee:95")});
    // The clerk is no administrator: the memorized voucher is assigned to him.
    EXPECT_EQ(Rows(QStringLiteral("select u.USERID from USERS_MEMTRANS u join MEMORIZEDETAIL m on m.ID = u.MEMORIZEID")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);

    // A second voucher: the clerk picks the memorized one and saves.
    f->btnSaveNew->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    WithDialog<TfrmChooseInvoice>(
        [](TfrmChooseInvoice& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Memorize Transaction"));
            ASSERT_EQ(d.RowCount(), 1);
            EXPECT_EQ(d.Cell(0, 0) + QStringLiteral("  -  ") + d.Cell(0, 1), QStringLiteral("TEA  -  Tea and coffee"));
            d.SetTicked(0, true);
            d.BitBtn1->click();
        },
        [f] { f->mnuGetMemorize->trigger(); });
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->btnMemorize->text(), f->mnuGetMemorize->text());
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    // The window is active again once the dialog has closed.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(FormGone());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV order by JVID")), (QStringList{QStringLiteral("1000"), QStringLiteral("1001")}));
    const int made = Count(QStringLiteral("select max(JVID) from JV"));
    EXPECT_EQ(Lines(made), (QStringList{QStringLiteral("0:6201:42000:null"), QStringLiteral("1:1101:-42000:null")}));
}

// The page opens the window for a memorized transaction by its ID.
TEST_F(VoucherRecurringTest, ThePageFillsANewVoucherFromAMemorizedOne)
{
    const int jvid = SaveVoucher("9000", "Stamps");
    {
        CompanySession s(*Db);
        TMemorizeDetail::Memorize(s.Q, TransactionOf(jvid), VoucherTypeCode::JournalVoucher, QStringLiteral("STAMP"),
                                  QStringLiteral("Stamps"), 1, true);
        s.T.Commit();
    }
    // An administrator's memorized voucher is assigned to nobody.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from USERS_MEMTRANS")), 0);
    const int id = Count(QStringLiteral("select ID from MEMORIZEDETAIL"));
    TfrmJV* f = OpenFromPage(id, 0);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString(), QStringLiteral("Stamps"));
    EXPECT_TRUE(f->Module()->tblJV.FieldByName(QStringLiteral("RECURRINGID"))->IsNull());
}

// Stored documents that are not one voucher are refused and add nothing to the voucher.
TEST_F(VoucherRecurringTest, StoredDocumentsThatAreNotOneVoucherAreRefused)
{
    TVoucherCopy one;
    one.TransType = QStringLiteral("JV");
    one.Lines.push_back({QStringLiteral("6201"), C("5"), Currency(1), 0, QString(), QString(), QString(), C("5")});
    const QByteArray valid = TVoucherSnapshot::Write(one);
    QByteArray twice = valid;
    twice.replace("</VOUCHER>", "</VOUCHER><VOUCHER><TRANSTYPE>JV</TRANSTYPE></VOUCHER>");
    QByteArray badAmount = valid;
    badAmount.replace("<GLAMOUNT>5</GLAMOUNT>", "<GLAMOUNT>5'; drop table JV</GLAMOUNT>");
    TVoucherCopy payment = one;
    payment.TransType = QStringLiteral("PMT");
    struct Case {
        const char* Number;
        QByteArray Data;
    };
    const Case cases[] = {{"GARBAGE", QByteArray("\x01\x02not xml at all")},
                          {"EMPTY", QByteArray()},
                          {"TWICE", twice},
                          {"AMOUNT", badAmount},
                          {"PAYMENT", TVoucherSnapshot::Write(payment)}};
    for (const Case& c : cases)
        StoreMemorized(c.Number, c.Data);
    ASSERT_TRUE(valid.contains("<GLAMOUNT>5</GLAMOUNT>")) << valid.toStdString();
    for (const Case& c : cases) {
        auto m = NewModule(1);
        EXPECT_THROW(m->FillFromMemorized({QString::fromLatin1(c.Number)}), Exception) << c.Number;
        EXPECT_EQ(m->tblJVDet.RecordCount(), 0) << c.Number;
    }
    auto m = NewModule(1);
    EXPECT_THROW(m->FillFromMemorized({QStringLiteral("NO SUCH")}), Exception);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
}

// Payments and deposits, from a home-currency and a foreign-currency bank: the schedule's next
// voucher stores the same bank line and lines as the voucher it was made from.
TEST_F(VoucherRecurringTest, PaymentsAndDepositsRecurWithTheirBankLineAndPayee)
{
    struct Case {
        int Kind;
        const char* Bank;
        const char* Amount;
    };
    const Case cases[] = {{2, "1101", "250000"}, {2, "1102", "100"}, {3, "1101", "80000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bank);
        auto m = NewModule(c.Kind);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(QDate(2021, 5, 10)));
        m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(c.Bank));
        m->tblJV.FieldByName(QStringLiteral("PAYEE"))->SetAsString(QStringLiteral("PT Sumber Air"));
        m->SetTypedAmount(C(c.Amount));
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
        m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(C(c.Amount));
        m->tblJVDet.Post();
        m->Save();
        const int source = m->JVID();
        const int type = VoucherTypeCode::OfKind(c.Kind);
        int id = 0;
        {
            CompanySession s(*Db);
            id = TRecurringObj::CreateFromDocument(s.Q, TransactionOf(source), type);
            s.T.Commit();
        }
        EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE, GLACCOUNT from RECURRING where ID = %1").arg(id)),
                  QStringList{QStringLiteral("%1:%2").arg(type).arg(QString::fromLatin1(c.Bank))});
        EXPECT_EQ(Rows(QStringLiteral("select ESTIMATEDAMOUNT from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
                  QStringList{QString::fromLatin1(c.Amount)});

        auto next = NewModule(c.Kind);
        next->FillFromRecurring(id, 2);
        EXPECT_EQ(next->TypedAmount(), C(c.Amount));
        next->Save();
        const int made = next->JVID();
        const QString lines = QStringLiteral("select SEQ, GLACCOUNT, PRIMEAMOUNT, GLAMOUNT from JVDET where JVID = %1 order by SEQ");
        EXPECT_EQ(Rows(lines.arg(made)), Rows(lines.arg(source)));
        EXPECT_EQ(Rows(QStringLiteral("select PAYEE, TRANSTYPE, RECURRINGID from JV where JVID = %1").arg(made)),
                  QStringList{QStringLiteral("PT Sumber Air:%1:%2").arg(c.Kind == 2 ? "PMT" : "DPT").arg(id)});
        EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
                  QStringList{QStringLiteral("1:%1").arg(made)});
    }
}

// A payment without its cash or bank account cannot get memorized lines; the recurring page's
// answer (message 2056) gives the voucher its number and schedule.
TEST_F(VoucherRecurringTest, MemorizeNeedsTheBankAccountAndTheRecurringPageAnswerSetsNumberAndSchedule)
{
    Form = CreateForm<TfrmJV>(nullptr, 2, 1, -1, Db.get());
    Show(Form.data());
    Form->mnuGetMemorize->trigger();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Account has not been entered")});
    delete Form.data();

    Errors.clear();
    const int id = Schedule(SaveVoucher());
    TfrmJV* f = Open();
    f->RecurringBuffer() = QStringLiteral("R-77");
    PostMessage(f->Handle(), 2056, 0, id);
    QCoreApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("R-77"));
    EXPECT_EQ(f->Module()->VoucherNo(), QStringLiteral("R-77"));
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("RECURRINGID"))->AsInteger(), id);
    EXPECT_TRUE(f->RecurringBuffer().isEmpty());
}

// The schedule gives a number another voucher already has: the save is refused and writes
// nothing; with another number the same voucher is saved and the row is marked done with it.
TEST_F(VoucherRecurringTest, ARefusedSaveOfAFilledVoucherKeepsTheRowForTheCorrectedSave)
{
    const int first = SaveVoucher();
    const int id = Schedule(first);
    ExecCommit(QStringLiteral("update RECURRINGDETAIL set ESTINVOICENO = '1000' where ID = %1 and SEQ = 2").arg(id));
    auto m = NewModule(1);
    m->FillFromRecurring(id, 2);
    EXPECT_TRUE(m->NumberFromRecurring());
    try {
        m->Save();
        ADD_FAILURE() << "a number in use was saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Number '1000' already exist"));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("0:null")});
    m->SetVoucherNo(QStringLiteral("1000-B"));
    m->Save();
    const int made = m->JVID();
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, RECURRINGID from JV where JVID = %1").arg(made)),
              QStringList{QStringLiteral("1000-B:%1").arg(id)});
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("1:%1").arg(made)});
}

// A stored voucher whose second line names an account the chart does not have: the fill is
// refused and leaves the voucher as it was; a due row is neither linked nor marked done, so
// that the clerk cannot save a voucher the schedule does not know about.
TEST_F(VoucherRecurringTest, AFillRefusedHalfWayLeavesTheVoucherAndTheRowAsTheyWere)
{
    TVoucherCopy bad;
    bad.TransType = QStringLiteral("JV");
    bad.TransDescription = QStringLiteral("from the store");
    bad.Lines.push_back({QStringLiteral("6201"), C("5000"), Currency(1), 0, QStringLiteral("kept?"), QString(), QString(), C("5000")});
    bad.Lines.push_back({QStringLiteral("NO-SUCH"), C("-5000"), Currency(1), 0, QString(), QString(), QString(), C("-5000")});
    const QByteArray data = TVoucherSnapshot::Write(bad);
    StoreMemorized("HALF", data);
    const int id = Schedule(SaveVoucher());
    {
        CompanySession s(*Db);
        ExecSQLValues(s.Q, QStringLiteral("update RECURRING set RECURRINGDATA = ? where ID = ?"), {data, id});
        s.T.Commit();
    }
    {
        auto m = NewModule(1);
        EXPECT_THROW(m->FillFromRecurring(id, 2), Exception);
        EXPECT_EQ(m->tblJVDet.RecordCount(), 0);
        EXPECT_NE(m->tblJVDet.State(), TDataSetState::dsInsert);
        EXPECT_TRUE(m->tblJV.FieldByName(QStringLiteral("RECURRINGID"))->IsNull());
        EXPECT_FALSE(m->NumberFromRecurring());
        EXPECT_EQ(m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString(), QString());
    }
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICEID from RECURRINGDETAIL where ID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("0:null")});
    {
        // A voucher with a line of its own keeps just that line.
        auto m = NewModule(1);
        AddLine(*m, "6201", "700");
        EXPECT_THROW(m->FillFromMemorized({QStringLiteral("HALF")}), Exception);
        EXPECT_EQ(m->tblJVDet.RecordCount(), 1);
        EXPECT_NE(m->tblJVDet.State(), TDataSetState::dsInsert);
        EXPECT_EQ(m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString(), QString());
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
}

// The clerk answers the memorize dialogs from the keyboard: Esc leaves them storing and copying
// nothing, Enter stores the number typed.
TEST_F(VoucherRecurringTest, TheMemorizeDialogsAnswerEscAndEnter)
{
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("1000"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    const auto pressOrGiveUp = [](TAnchestorForm& d, QWidget* target, int key, QPushButton* fallback) {
        QTest::keyClick(target, Qt::Key(key));
        if (d.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open after " << QKeySequence(key).toString().toStdString();
            fallback->click();
        }
    };
    WithDialog<TfrmMemorizeDetail>(
        [&](TfrmMemorizeDetail& d) {
            d.edtMemorizeNo->setFocus();
            QTest::keyClicks(d.edtMemorizeNo, QStringLiteral("ESC"));
            pressOrGiveUp(d, d.edtMemorizeNo, Qt::Key_Escape, d.btnCancel);
        },
        [f] { f->mnuMemorizeTransaction->trigger(); });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from MEMORIZEDETAIL")), 0);
    WithDialog<TfrmMemorizeDetail>(
        [&](TfrmMemorizeDetail& d) {
            d.edtMemorizeNo->setFocus();
            QTest::keyClicks(d.edtMemorizeNo, QStringLiteral("ENT"));
            pressOrGiveUp(d, d.edtMemorizeNo, Qt::Key_Return, d.btnOK);
        },
        [f] { f->mnuMemorizeTransaction->trigger(); });
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL")), QStringList{QStringLiteral("ENT")});

    f->btnSaveNew->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    WithDialog<TfrmChooseInvoice>(
        [&](TfrmChooseInvoice& d) {
            d.SetTicked(0, true);
            pressOrGiveUp(d, d.listInvoice, Qt::Key_Escape, d.BitBtn2);
        },
        [f] { f->mnuGetMemorize->trigger(); });
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 0);
    WithDialog<TfrmChooseInvoice>(
        [&](TfrmChooseInvoice& d) {
            d.SetTicked(0, true);
            pressOrGiveUp(d, d.listInvoice, Qt::Key_Return, d.BitBtn1);
        },
        [f] { f->mnuGetMemorize->trigger(); });
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
