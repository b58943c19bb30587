// The payment of a contractor project's labour costs (a mason on expense account 6301 and a
// foreman on 6302) from the cash account: one "PRJ" voucher whose six lines carry the project,
// the work in process debited and the cash credited with the total, each expense account passed
// through; the refusals; a payment whose commit fails stores nothing; the account search that
// pops up from the line's account cell as the clerk types.

#include "support/LedgerFixture.h"
#include "support/AccountSearchClerk.h"
#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/SearchForms.h"
#include "fb/IBDatabase.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectExpensePaymentDM.h"
#include "projects/ProjectExpensePaymentForm.h"
#include "rtl/Format.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "rtl/SysUtils.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace expensetest {
using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class ProjectExpensePaymentTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Upah tukang', 19)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6302', 'Upah mandor', 19)",
                 "update PROJECT set TYPEOFPROJECT = 1, PDPACCOUNT = '1320' where PROJECTID = 6",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT) values (1, 'TK', 'Tukang', 0, '6301')",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT) values (2, 'MD', 'Mandor', 0, '6302')",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (3, 'KN', 'Kenek', 0)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 1, 1, 1, 1, 1)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 2, 2, 1, 1, 1)",
                 "insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (6, 3, 3, 1, 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("KASIR"), 2);
        Exec(QStringLiteral("update USERS set PROJEXPENSEPAYMENT = 1, JVC = 1, JVE = 1 where USERID = 1"));
        Commit();
    }
    std::unique_ptr<TdmProjectExpensePayment> Module()
    {
        auto dm = std::make_unique<TdmProjectExpensePayment>(nullptr, Db.get(), nullptr, 1);
        dm->SetRegisterEvents(false);
        dm->ConnectDatabase();
        dm->NewPayment();
        dm->PaymentDate = EncodeDate(2026, 3, 12);
        return dm;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

} // namespace

TEST_F(ProjectExpensePaymentTest, APaymentWritesOneProjectVoucherThroughTheExpenseAccounts)
{
    auto dm = Module();
    QStringList told;
    dm->OnMessageUser = [&](const QString& text) { told << text; };
    ASSERT_TRUE(dm->SetProject(Project));
    EXPECT_EQ(told, QStringList{Format(MatInUsedText::MISSING_EXPENSE_ACCOUNTS.Text(), {QStringLiteral("\"KN\"")})});
    EXPECT_EQ(dm->ExpenseAccounts(), (QStringList{QStringLiteral("6301"), QStringLiteral("6302")}));
    dm->SetPaid(QString::fromLatin1(Accounts::Cash));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QString::fromLatin1(Accounts::OfficeExpense), C("1")); }),
              MatInUsedText::NOT_EXPENSE_ACCOUNT.Text());
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("6301"), Currency()); }),
              Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_AMOUNT.Text()}));
    dm->AppendLine(QStringLiteral("6301"), C("300"), QStringLiteral("Minggu 1"));
    dm->AppendLine(QStringLiteral("6302"), C("200"));
    EXPECT_EQ(dm->Total(), C("500"));
    const QString number = dm->VoucherNo;
    EXPECT_FALSE(number.isEmpty());

    // A refused commit stores nothing; the payment saves once afterwards.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), QStringLiteral("connection lost"));
    dm->OnBeforeCommit = nullptr;
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(dm->Save(true));
    EXPECT_EQ(dm->VoucherNumber(), number);
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, TRANSTYPE, TRANSDESCRIPTION from JV")),
              QStringList{number + QStringLiteral("|PRJ|") + Format(MatInUsedText::PAYMENT_DESCRIPTION.Text(), {QStringLiteral("Gedung")})});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, PROJECTID from JVDET order by SEQ")),
              (QStringList{QStringLiteral("1320|500|6"), QStringLiteral("6301|-300|6"), QStringLiteral("6302|-200|6"),
                           QStringLiteral("6301|300|6"), QStringLiteral("6302|200|6"), QStringLiteral("1101|-500|6")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Balance("1320"), C("500"));
    EXPECT_EQ(Balance("1101"),
              Currency::FromString(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101'")).value(0)));
    EXPECT_EQ(Balance("6301"), Currency());
}

TEST_F(ProjectExpensePaymentTest, RefusalsNameWhatIsMissing)
{
    auto dm = Module();
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SetProject(99); }), Format(MSG_ERROR_INVALID.Text(), {STR_PROJ.Text()}));
    dm->SetProject(Project);
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {MatInUsedText::PAID.Text()}));
    dm->SetPaid(QString::fromLatin1(Accounts::Cash));
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), Format(MSG_ERROR_EMPTY.Text(), {MatInUsedText::EXPENSE.Text()}));
    dm->SetPaid(QString::fromLatin1(Accounts::Payable));
    dm->AppendLine(QStringLiteral("6301"), C("10"));
    EXPECT_EQ(MessageOf([&] { dm->Save(true); }), MatInUsedText::SUBSIDIARY_REQUIRED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
}

namespace {

// The workstation switch that makes the searches pop up as a clerk types, set for one test and
// given back as a new installation has it.
struct SearchPopsUp {
    explicit SearchPopsUp(bool on) { Write(on); }
    ~SearchPopsUp() { Write(true); }
    static void Write(bool on)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), on);
    }
};

// The account numbers the search shows, top to bottom (its cursor left where it was).
QStringList ShownAccounts(TfrmGLAccountSearch* search)
{
    QStringList accounts;
    TIBQuery& q = search->tblGLAccnt();
    const QString current = search->GetGLAccount();
    for (q.First(); !q.Eof(); q.Next())
        accounts << q.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    q.Locate(QStringLiteral("GLACCOUNT"), Variant(current));
    return accounts;
}

void ShowActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Down (or Up) in the closed list until it shows the entry whose data is wanted, as a clerk
// walks it; false when the list has no such entry.
bool WalkTo(QComboBox* combo, const QVariant& wanted)
{
    combo->setFocus();
    for (int i = 0; i <= combo->count() + 1 && combo->currentData() != wanted; ++i)
        QTest::keyClick(combo, combo->currentIndex() < combo->findData(wanted) ? Qt::Key_Down : Qt::Key_Up);
    return combo->currentData() == wanted;
}

} // namespace

// A clerk pays the mason and the foreman in the shown dialog: the project chosen in its list
// tells of the labour cost without expense account; Enter goes from box to box and, in the grid,
// from cell to cell; an account outside the project's labour costs is refused with the cursor
// kept in its cell; OK clicked with the last amount's editor still open saves the voucher of six
// lines and closes. A second dialog offers neither suspended accounts nor the separator to the
// arrow keys, shows the person list for a payable account, and goes with Esc leaving nothing.
TEST_F(ProjectExpensePaymentTest, AClerkPaysTheLabourInTheShownDialogAndSavesWithACellOpen)
{
    // A workstation whose searches do not pop up: the accounts are typed into their cells.
    const SearchPopsUp typedIntoCells(false);
    testsupport::ScriptedDialogs dialogs;
    auto form = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), -1, 1);
    form->AfterConstruction();
    ShowActive(form.get());
    EXPECT_EQ(QApplication::focusWidget(), form->edtVoucherNo);
    EXPECT_FALSE(form->edtVoucherNo->text().isEmpty());
    QStringList titles;
    for (int c = 0; c < form->grdExpense->columnCount(); ++c)
        titles << form->grdExpense->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Akun"), QStringLiteral("Nama Akun"), QStringLiteral("Jumlah"),
                                   QStringLiteral("Memo")}));
    ASSERT_NE(form->findChild<QLabel*>(QStringLiteral("lblPaid")), nullptr);
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblPaid"))->text(), QStringLiteral("&Dibayar dari"));
    EXPECT_TRUE(form->cboSubsidiary->isHidden());
    form->edtDate->selectAll();
    form->edtDate->setFocus();
    QTest::keyClicks(form->edtDate, FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2026, 3, 12)));
    QTest::keyClick(form->edtDate, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->cboProject);
    dialogs.Answer(mrOk);
    ASSERT_TRUE(WalkTo(form->cboProject, Project));
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(MatInUsedText::MISSING_EXPENSE_ACCOUNTS.Text(), {QStringLiteral("\"KN\"")})});
    EXPECT_EQ(form->Module().ProjectID, Project);
    ASSERT_TRUE(WalkTo(form->cboPaid, QString::fromLatin1(Accounts::Cash)));
    EXPECT_EQ(form->Module().Paid, QString::fromLatin1(Accounts::Cash));
    EXPECT_TRUE(form->edtRate->isHidden());
    // Tab goes on to the grid, whose first cell opens for typing.
    QTest::keyClick(form->cboPaid, Qt::Key_Tab);
    EXPECT_TRUE(QApplication::focusWidget() == form->grdExpense || form->grdExpense->isAncestorOf(QApplication::focusWidget()));

    QTableWidget* grid = form->grdExpense;
    const auto cell = [grid](int row, int column) {
        return [grid, row, column] {
            grid->setFocus();
            grid->setCurrentCell(row, column);
        };
    };
    dialogs.Restart();
    dialogs.Answer(mrOk);
    testsupport::ClerkKeyboard refused;
    refused.Then(cell(0, TfrmProjectExpensePayment::ColAccount)).Text(QString::fromLatin1(Accounts::OfficeExpense)).Key(Qt::Key_Return);
    ASSERT_TRUE(refused.Type());
    EXPECT_EQ(dialogs.Messages(), QStringList{MatInUsedText::NOT_EXPENSE_ACCOUNT.Text()});
    EXPECT_EQ(grid->currentColumn(), TfrmProjectExpensePayment::ColAccount);
    EXPECT_TRUE(form->Module().Lines.empty());

    dialogs.Restart();
    testsupport::ClerkKeyboard lines;
    lines.Then(cell(0, TfrmProjectExpensePayment::ColAccount)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("6301")).Key(Qt::Key_Return);
    lines.Text(QStringLiteral("300")).Key(Qt::Key_Return).Text(QStringLiteral("Minggu 1")).Key(Qt::Key_Return);
    lines.Text(QStringLiteral("6302")).Key(Qt::Key_Return).Text(QStringLiteral("200"));
    ASSERT_TRUE(lines.Type());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(form->Module().Lines.size(), 1u);
    EXPECT_EQ(grid->item(0, TfrmProjectExpensePayment::ColAccountName)->text(), QStringLiteral("Upah tukang"));
    EXPECT_EQ(form->Module().Lines[0].Memo, QStringLiteral("Minggu 1"));
    EXPECT_EQ(form->lblTotal->text(), QStringLiteral("%1 : %2").arg(MatInUsedText::TOTAL_EXPENSE.Text(), QStringLiteral("300")));
    testsupport::ShotOfWindow(form.get(), "project-expense-payment");
    const QString number = form->Module().VoucherNo;
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !form->isVisible(); }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, TRANSTYPE, TRANSDATE from JV")), QStringList{number + QStringLiteral("|PRJ|2026-03-12")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, PROJECTID, coalesce(DESCRIPTION, '') from JVDET order by SEQ")),
              (QStringList{QStringLiteral("1320|500|6|"), QStringLiteral("6301|-300|6|Minggu 1"), QStringLiteral("6302|-200|6|"),
                           QStringLiteral("6301|300|6|Minggu 1"), QStringLiteral("6302|200|6|"), QStringLiteral("1101|-500|6|")}));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Balance("1320"), Currency::FromString(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1320' "
                                                                        "and PROJECTID = 6")).value(0)));
    EXPECT_EQ(Balance("1320"), C("500"));
    form.reset();

    // Opened for the project: its labour cost without account told at once.
    dialogs.Restart();
    dialogs.Answer(mrOk);
    auto second = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), Project, 1);
    second->AfterConstruction();
    ShowActive(second.get());
    EXPECT_EQ(second->cboProject->currentData().toInt(), Project);
    ASSERT_TRUE(WalkTo(second->cboPaid, QString::fromLatin1(Accounts::Payable)));
    EXPECT_EQ(dialogs.Messages().size(), 1) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(second->cboPaid->findData(QStringLiteral("1199")), -1);
    EXPECT_FALSE(second->cboSubsidiary->isHidden());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("1")});
}

// With a new installation's settings a character typed into the account cell opens the account
// search on it, offering exactly the expense accounts of the project's labour costs: Esc leaves
// the cell as it was; typing on, the arrows and Enter take an account, whose name fills the line
// and the amount is next; typed over a chosen account, Ctrl+S in the search takes the account
// and saves the payment once.
TEST_F(ProjectExpensePaymentTest, TheAccountCellOpensTheSearchOfTheProjectsExpenseAccountsAsTheClerkTypes)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6303', 'Upah lembur', 19)"));
    Commit();
    const auto offered = [this](const QString& typed) {
        return Rows(QStringLiteral("select distinct g.GLACCOUNT from PROJECTBUDGETCOST b inner join PROJECTCOST c on c.ID = b.COSTID "
                                   "inner join GLACCNT g on g.GLACCOUNT = c.EXPENSEACCOUNT and g.ACCOUNTTYPE not in (8, 13) "
                                   "where b.ID = 6 and (upper(g.GLACCOUNT) like '%%1%' or upper(g.ACCOUNTNAME) like '%%1%') "
                                   "order by g.ACCOUNTNAME")
                        .arg(typed.toUpper()));
    };
    ASSERT_EQ(offered(QStringLiteral("630")), (QStringList{QStringLiteral("6302"), QStringLiteral("6301")}));

    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    auto form = std::make_unique<TfrmProjectExpensePayment>(nullptr, Db.get(), Project, 1);
    form->AfterConstruction();
    ShowActive(form.get());
    ASSERT_TRUE(WalkTo(form->cboPaid, QString::fromLatin1(Accounts::Cash)));
    QTableWidget* grid = form->grdExpense;
    const auto account = [grid](int row) { return grid->item(row, TfrmProjectExpensePayment::ColAccount)->text(); };
    const auto accountCell = [grid](int row) {
        return [grid, row] {
            grid->setFocus();
            grid->setCurrentCell(row, TfrmProjectExpensePayment::ColAccount);
        };
    };
    const auto typeInCell = [&](int row, const QString& key) {
        accountCell(row)();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        QTest::keyClicks(target, key);
    };
    const auto findBox = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };

    // Esc: nothing taken.
    dialogs.Restart();
    QString seeded;
    bool shown = false;
    testsupport::WhenModalShown<TfrmGLAccountSearch>(form.get(), [&](TfrmGLAccountSearch* search) {
        shown = true;
        // A loaded machine may show the search before its find box has the focus.
        EXPECT_TRUE(testsupport::WaitFor([&] { return findBox() && findBox()->window() == search; }));
        if (QLineEdit* find = findBox())
            seeded = find->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    typeInCell(0, QStringLiteral("6"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(seeded, QStringLiteral("6"));
    EXPECT_EQ(account(0), QString());
    EXPECT_TRUE(form->Module().Lines.empty());
    EXPECT_EQ(grid->currentColumn(), TfrmProjectExpensePayment::ColAccount);

    // Typed on in the search (one character opened it on the names, so the list goes by name),
    // Up and Enter: the row the arrow went to is taken, its name fills the line.
    QStringList shownAccounts;
    QString picked;
    shown = false;
    testsupport::WhenModalShown<TfrmGLAccountSearch>(form.get(), [&](TfrmGLAccountSearch* s) {
        shown = true;
        QWidget* find = QApplication::focusWidget();
        QTest::keyClicks(find, QStringLiteral("30"));
        shownAccounts = ShownAccounts(s);
        testsupport::ShotOfWindow(s, "project-expense-account-search");
        QTest::keyClick(find, Qt::Key_Up);
        picked = s->GetGLAccount();
        QTest::keyClick(find, Qt::Key_Return);
    });
    typeInCell(0, QStringLiteral("6"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(shownAccounts, offered(QStringLiteral("630")));
    EXPECT_EQ(picked, QStringLiteral("6302"));
    EXPECT_EQ(account(0), picked);
    QTest::qWait(20);
    EXPECT_EQ(grid->item(0, TfrmProjectExpensePayment::ColAccountName)->text(), QStringLiteral("Upah mandor"));
    EXPECT_EQ(grid->currentColumn(), TfrmProjectExpensePayment::ColAmount);
    // The dialog is the active window again once the search has gone.
    if (!QApplication::activeWindow())
        form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QWidget* amountCell = QApplication::focusWidget();
    ASSERT_NE(amountCell, nullptr);
    EXPECT_TRUE(amountCell == grid || grid->isAncestorOf(amountCell));
    QTest::keyClicks(amountCell, QStringLiteral("250"));
    QTest::keyClick(amountCell, Qt::Key_Return);
    QTest::qWait(20);
    ASSERT_EQ(form->Module().Lines.size(), 1u);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    // Over the chosen account: the search again, Ctrl+S in it takes 6301 and saves.
    const QString number = form->Module().VoucherNo;
    shown = false;
    // The search narrows after the clerk stops typing; Ctrl+S comes once it has.
    testsupport::TakeFromAccountSearch(form.get(), QStringLiteral("301"), QStringLiteral("6301"), &shown, Qt::ControlModifier,
                                       Qt::Key_S);
    typeInCell(0, QStringLiteral("6"));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !form->isVisible(); }));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV")), QStringList{number});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("1320|250"), QStringLiteral("6301|-250"), QStringLiteral("6301|250"),
                           QStringLiteral("1101|-250")}));
}

// Paid from the dollar bank the rate box comes up with the dollar's rate, which the last line of
// the voucher carries; paid from a payable account the last line carries the chosen person. The
// separator between the bank and the liability accounts is no account, and choosing another
// project empties the lines typed for the first.
TEST_F(ProjectExpensePaymentTest, ThePaidLineCarriesTheRateOrThePersonOfTheAccountPaidFrom)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT, FINISHED) values "
                        "(7, 'K7', 'Jembatan', 1, '1320', 0)"));
    Commit();
    auto dm = Module();
    bool subsidiaryShown = true;
    dm->OnVisibleSubsidiary = [&](bool shown) { subsidiaryShown = shown; };
    EXPECT_FALSE(MessageOf([&] { dm->SetPaid(QStringLiteral("-")); }).isEmpty());
    EXPECT_TRUE(dm->Paid.isEmpty());
    ASSERT_TRUE(dm->SetProject(Project));
    dm->AppendLine(QStringLiteral("6301"), C("300"));
    ASSERT_TRUE(dm->SetProject(7));
    EXPECT_TRUE(dm->Lines.empty());
    EXPECT_EQ(dm->Total(), Currency());
    ASSERT_TRUE(dm->SetProject(Project));

    dm->SetPaid(QString::fromLatin1(Accounts::DollarBank));
    EXPECT_FALSE(subsidiaryShown);
    EXPECT_TRUE(dm->PaidForeign);
    const QString dollar = Rows(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = 2")).value(0);
    EXPECT_EQ(dm->ExchangeRate, Currency::FromString(dollar));
    dm->AppendLine(QStringLiteral("6301"), C("300"));
    dm->AppendLine(QStringLiteral("6302"), C("200"));
    ASSERT_TRUE(dm->Save(true));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, coalesce(RATE, 1), coalesce(SUBSIDIARY, 0) from JVDET where SEQ = "
                                  "(select max(SEQ) from JVDET)")),
              QStringList{QStringLiteral("1102|-500|%1|0").arg(dollar)});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where coalesce(RATE, 1) <> 1 or SUBSIDIARY is not null")),
              QStringList{QStringLiteral("1")});

    dm->NewPayment();
    dm->PaymentDate = EncodeDate(2026, 3, 13);
    ASSERT_TRUE(dm->SetProject(Project));
    dm->SetPaid(QString::fromLatin1(Accounts::Payable));
    EXPECT_TRUE(subsidiaryShown);
    EXPECT_FALSE(dm->PaidForeign);
    dm->SetSubsidiary(Vendor);
    dm->AppendLine(QStringLiteral("6302"), C("125"));
    ASSERT_TRUE(dm->Save(true));
    EXPECT_EQ(Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT, d.SUBSIDIARY from JVDET d where d.JVID = (select max(JVID) from JV) "
                                  "order by d.SEQ desc rows 1")),
              QStringList{QStringLiteral("2101|-125|%1").arg(Vendor)});
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace expensetest
