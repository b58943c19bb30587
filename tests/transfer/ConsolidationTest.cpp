// The consolidation of a second company into a first, as a clerk runs it through the windows in
// Indonesian, its undo, and the balance import of the older Paradox tables. Every figure is read
// back by plain statements.

#include "transfer/CompanyConsol.h"
#include "transfer/ConsolidationForms.h"
#include "transfer/ImportBal.h"
#include "transfer/MergingAccountForm.h"
#include "transfer/UndoConsolidation.h"
#include "imports/ParadoxTable.h"
#include "core/UtilitySettings.h"
#include "dbadmin/DataFileModule.h"
#include "shell/ResourceStringUnit.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/LedgerFixture.h"
#include "support/ModalWindow.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testsupport;

namespace consoltest {

// Both sides of the tests lean on this one name: Seed writes it into the other company's COMPANY
// row, the import stores it as the name of a PERSONDATA row of type 2, and ConsolidationID finds
// the imported company by it. The undo list and the refusal of a second import are checked against
// it too.
const QString OtherName = QStringLiteral("PT Cabang Surabaya");
const QDate Year(2026, 1, 1);

// Gives the first row of the statement as text and drops any further rows. No row gives an empty
// string, which toInt turns into 0, so a caller that needs a real ID has to check that it is above
// 0. Columns of a row come joined by a bar, so use it for one-column statements.
QString Scalar(const QString& path, const QString& sql)
{
    const QStringList rows = RowsOnFile(path, sql);
    return rows.isEmpty() ? QString() : rows.first();
}

// Each statement goes through a call of its own, in list order, so a later one may build on an
// earlier one, as when an account is inserted first and then given its parent.
void Exec(const QString& path, const QStringList& statements)
{
    for (const QString& s : statements)
        ExecOnFile(path, s);
}

// A journal of the company written straight into its ledger: its lines (account, amount, person,
// department, project), one new ledger ID.
struct Line {
    // Both are text. The amount is parsed as a decimal by ledgertest::C, so 120000.5 never passes
    // through a double on its way to the money type.
    const char* account;
    const char* amount;
    // In these three, 0 means that the line has none; Journal then writes null, not 0, because the
    // checks tell rows with a person from rows without by "is not null".
    int person = 0;
    int dept = 0;
    int project = 0;
};

// Opens its own attachment and transaction and commits before it returns, so it can stand for
// another user's posting while an import is still writing through a different attachment. It
// neither checks that the lines add up to zero nor folds the update queue: a caller that goes on
// to read balances must call FoldOn first.
void Journal(const QString& path, const QDate& date, std::initializer_list<Line> lines, const char* text = "Jurnal")
{
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    // The ID is drawn once per journal and shared by its lines, which are told apart by SEQ
    // counting from 0: a journal of two lines gets one GLHISTID with SEQ 0 and 1. The checks on
    // journals keeping together count distinct GLHISTID values.
    q.SetSQLText(QStringLiteral("select GLHISTID from GETGLHISTID"));
    q.ExecQuery();
    const int id = q.Fields(0).AsInteger();
    q.Close();
    int seq = 0;
    for (const Line& l : lines) {
        // The one AMT parameter fills both BASEAMOUNT and PRIMEAMOUNT, so the tests may sum either
        // column and get the same figure: the account sums read the first, the sums per person the
        // second.
        q.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                    "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, PERSONID, DEPTID, PROJECTID) values (:ID, :SEQ, :ACC, :Y, "
                                    ":P, 'GL', 'JV', :D, :AMT, :AMT, :TXT, :PERSON, :DEPT, :PROJECT)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("SEQ")).SetAsInteger(seq++);
        q.ParamByName(QStringLiteral("ACC")).SetAsString(QString::fromLatin1(l.account));
        q.ParamByName(QStringLiteral("Y")).SetAsInteger(date.year());
        q.ParamByName(QStringLiteral("P")).SetAsInteger(date.month());
        q.ParamByName(QStringLiteral("D")).SetAsDate(TDateTime::FromQDate(date));
        q.ParamByName(QStringLiteral("AMT")).SetAsCurrency(ledgertest::C(l.amount));
        q.ParamByName(QStringLiteral("TXT")).SetAsString(QString::fromLatin1(text));
        // The statement text is set again for each line, so each of the three optional parameters
        // is given either a value or an explicit null every time.
        for (auto [name, value] : {std::pair{"PERSON", l.person}, std::pair{"DEPT", l.dept}, std::pair{"PROJECT", l.project}}) {
            if (value)
                q.ParamByName(QString::fromLatin1(name)).SetAsInteger(value);
            else
                q.ParamByName(QString::fromLatin1(name)).Clear();
        }
        q.ExecQuery();
        q.Close();
    }
    // Without the commit, no other attachment would see the journal, and the tests read the ledger
    // back through attachments of their own.
    tr.Commit();
}

// Fills a template copy with the shared test masters, then names the company and starts its books
// on 1 January 2026. The fiscal year has to be 2026, since the journals of these tests are dated
// in it and the trial balance is read from its first day to its last.
void Seed(const QString& path, const QString& name)
{
    auto db = OpenCompany(path);
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    ledgertest::LedgerTest::SeedCompany(q);
    q.SetSQLText(QStringLiteral("update COMPANY set COMPANYNAME = :N, FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01'"));
    q.ParamByName(QStringLiteral("N")).SetAsString(name);
    q.ExecQuery();
    q.Close();
    tr.Commit();
}

// The trial balance at the end of 2026 as the program reports it (from the period balances):
// account and ending balance, debit positive, accounts with a balance only.
std::map<QString, QString> TrialBalance(const QString& path)
{
    std::map<QString, QString> out;
    // Only leaf accounts are read: roots and accounts that are the parent of another are left out.
    // The result is compared with ledger sums, which are keyed by the accounts the rows are posted
    // to, so a parent's total would appear as an extra entry.
    for (const QString& row : RowsOnFile(path, QStringLiteral(
                                                   "select g.GLACCOUNT, t.JMLDEBET - t.JMLKREDIT from GLACCNT g cross join "
                                                   "VIEW_TRIALBALANCE(g.GLACCOUNT, '2026-01-01', '2026-12-31') t "
                                                   "where coalesce(g.ISROOT, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by 1"))) {
        const QStringList parts = row.split(QLatin1Char('|'));
        // Accounts that net to zero are skipped, as Added skips them; otherwise an account whose
        // movements cancel out would be in one map and not in the other.
        if (ledgertest::C(parts[1].toLatin1().constData()) != Currency())
            out[parts[0]] = ledgertest::C(parts[1].toLatin1().constData()).ToString();
    }
    return out;
}

// Ledger sums per account by a plain statement (account text as the statement gives it).
std::map<QString, Currency> Sums(const QString& path, const QString& sql)
{
    // Rows of one key are added up here, so the statement needs no grouping and may map several
    // accounts onto one key. The amounts stay in Currency all the way, so the sums are exact.
    std::map<QString, Currency> out;
    for (const QString& row : RowsOnFile(path, sql)) {
        const QStringList parts = row.split(QLatin1Char('|'));
        out[parts[0]] += ledgertest::C(parts[1].toLatin1().constData());
    }
    return out;
}

// Takes the first map by value as its working copy, adds the second and drops zeros, so the result
// can be compared directly with TrialBalance. With the ledgers of SetUp, 1101 gives 1000000 +
// 500000 - 120000.5 - 75000 = 1304999.5, and an account that is in one map only keeps its own sum.
std::map<QString, QString> Added(std::map<QString, Currency> a, const std::map<QString, Currency>& b)
{
    for (const auto& [k, v] : b)
        a[k] += v;
    std::map<QString, QString> out;
    for (const auto& [k, v] : a)
        if (v != Currency())
            out[k] = v.ToString();
    return out;
}

// The caption is matched exactly, the ampersand of its access key included, and only among visible
// buttons. A miss is recorded as a failure and gives null, so the caller has to cope with null.
QPushButton* ButtonOf(QWidget* window, const QString& caption)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString() << " in " << window->objectName().toStdString();
    return nullptr;
}

// A missing button was already reported by ButtonOf, so the click is simply left out here. When
// the button opens a modal window, this call does not return until that window has closed.
void Click(QWidget* window, const QString& caption)
{
    if (QPushButton* b = ButtonOf(window, caption))
        QTest::mouseClick(b, Qt::LeftButton);
}

// A window just shown takes the keys once the window system made it the active one (later on a
// busy machine).
void Ready(QWidget* window)
{
    // The wait matters because Type and Key ask the application for its focus widget, and there is
    // none while no window of it is active. A window that is not active within ten seconds is
    // recorded as a failure, but the steps after it still run.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 10000)) << window->objectName().toStdString();
}

// Keys as a clerk types them, each into what has the focus when it comes.
void Type(const QString& text)
{
    // The focus is looked up again for each character, since the first one typed into a grid cell
    // opens an editor that takes the focus, and the rest has to go there. With no focus widget the
    // assertion leaves only this function, not the test that called it.
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClicks(w, QString(c));
        QApplication::processEvents();
    }
}

void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(key), mods);
    // Several passes, because handling one event can queue another, such as a move to the next
    // cell followed by a change of focus.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // An access key presses its button as a click does, a moment later.
    if (mods & Qt::AltModifier)
        QTest::qWait(250);
}

// Gives each test two fresh company files with known books. The other company has five journals of
// two lines, ten ledger rows, and owns a person, an account, a department and a project that the
// open one lacks. Tests reach the engine directly, through Import, or through the windows, and
// read the results back from the files by separate attachments.
class ConsolidationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Open = Company.Path();
        Other = Company.FileInFolder(QStringLiteral("cabang.fdb"));
        ASSERT_TRUE(QFile::copy(TemplateCompanyPath(), Other));
        // QFile::copy carries over the permissions of its source, so the copy is made writable
        // before anything is seeded into it, in case the template is read-only.
        QFile(Other).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Seed(Open, QStringLiteral("PT Induk Jakarta"));
        Seed(Other, OtherName);
        // The passwords are hashed from capitals, while some tests type them in small letters or
        // mixed case, which is how the sign-in is shown to ignore case. Level 0 is the
        // administrator that may import; the cashier has a correct password too, so that a refusal
        // can come only from the level.
        Exec(Other, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (1, 'ADMIN', 0, '%1')")
                         .arg(HashUserPassword(QStringLiteral("RAHASIA"))),
                     QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (2, 'KASIR', 2, '%1')")
                         .arg(HashUserPassword(QStringLiteral("KASIR"))),
                     QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (12, 'P12', 0, 'Toko Cabang', 1)"),
                     QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Biaya cabang', 19)"),
                     QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Gudang Surabaya')"),
                     QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (8, 'P-8', 'Ruko', 0)")});
        // The open company's own books.
        Journal(Open, QDate(2026, 3, 10), {{"1101", "1000000"}, {"4101", "-1000000"}});
        // This row gives the open company's customer a balance of 250000 of its own, so the checks
        // per person can tell what an import adds to it and what an undo takes off again.
        Journal(Open, QDate(2026, 4, 1), {{"1201", "250000", ledgertest::Customer}, {"4101", "-250000"}});
        // The other company's books: several accounts merge onto one, a receivable with its
        // person onto another person, an account the open company lacks, a department and a
        // project of its own.
        Journal(Other, QDate(2026, 2, 5), {{"1101", "500000"}, {"4102", "-500000"}});
        // The half in 120000.5 makes a whole-number shortcut anywhere on the way show up in the
        // sums.
        Journal(Other, QDate(2026, 3, 15), {{"6201", "120000.5"}, {"1101", "-120000.5"}});
        // Person 12 exists only in the other company. Tests that give a merge row for it send
        // these 300000 to the open company's customer.
        Journal(Other, QDate(2026, 4, 20), {{"1201", "300000", 12}, {"4101", "-300000"}});
        // Both lines carry department 7, but only the first carries project 8, so exactly one
        // imported row must join to both.
        Journal(Other, QDate(2026, 5, 2), {{"6301", "75000", 0, 7, 8}, {"1101", "-75000", 0, 7}});
        // The person here is one the open company has as well, but no merge row names it. Its
        // 40000 therefore has to land on the person made for the imported company, not on the open
        // company's customer of the same ID.
        Journal(Other, QDate(2026, 6, 30), {{"1201", "40000", ledgertest::Customer}, {"4102", "-40000"}});
        // The journals went straight into the ledger, so the balances follow only once the queue
        // is folded. Without this, TrialBalance would start from figures that lack them.
        FoldOn(Open);
        FoldOn(Other);
        // The setting is saved before the messages are loaded, so that the Indonesian captions and
        // messages the tests compare are the ones in force. TearDown puts the language back for
        // the tests that run afterwards.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }

    void TearDown() override
    {
        Messages.RestoreLanguage();
        // An import that ends in an exception might leave a wait cursor set; this takes one off,
        // and Qt ignores the call when none is set.
        QApplication::restoreOverrideCursor();
    }

    // Works through an attachment of its own, so it sees committed rows only; commit the journals
    // first.
    static void FoldOn(const QString& path)
    {
        auto db = OpenCompany(path);
        FoldLedgerQueue(db.get());
    }

    // The open company's ledger before the import, per account.
    std::map<QString, Currency> OwnSums() const
    {
        // A null CONSOLIDATIONID marks the company's own rows, so this also works after an import.
        // A row a clerk enters by hand counts as own even when it names the imported company's
        // person.
        return Sums(Open, QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where CONSOLIDATIONID is null"));
    }
    // The other company's ledger per account as the merge rows map it (4102 onto 4101).
    std::map<QString, Currency> MappedSums(const QString& path) const
    {
        // The three revenue rows of SetUp show the mapping: -500000 and -40000 on 4102 and -300000
        // on 4101 come out together as 4101 with -840000.
        return Sums(path, QStringLiteral("select iif(GLACCOUNT = '4102', '4101', GLACCOUNT), BASEAMOUNT from GLHIST"));
    }

    // The other company's administrator signing in when the engine asks.
    static void SignInAsAdministrator(TCompanyConsol& engine)
    {
        // Returning true hands the typed name and password to the engine; returning false would be
        // the clerk cancelling.
        engine.OnAskLogin = [](QString& u, QString& p) {
            u = QStringLiteral("ADMIN");
            p = QStringLiteral("RAHASIA");
            return true;
        };
    }
    // One import of the other company by the engine, signed in as its administrator, over the
    // period when one is given (its whole ledger for null dates), each ledger row written told to
    // onRow.
    bool Import(const QDate& from, const QDate& to, std::function<void(int)> onRow = nullptr)
    {
        // Each call opens two attachments of its own, so an Import started from within another
        // one's onRow behaves like a second computer: it has its own transaction and meets the
        // first one's uncommitted work only as locks.
        auto db = OpenCompany(Open);
        auto other = OpenCompany(Other);
        TCompanyConsol engine(other.get(), db.get(), 0);
        SignInAsAdministrator(engine);
        // With null dates the filter and both dates are left as the engine passed them in, which
        // takes the whole ledger.
        engine.OnAskMerge = [from, to](TMergeAccountList&, bool& filter, QDate& f, QDate& t) {
            if (from.isValid()) {
                filter = true;
                f = from;
                t = to;
            }
            return true;
        };
        engine.OnLedgerRow = std::move(onRow);
        // Exceptions of the run pass straight to the caller; the tests that expect a refusal catch
        // them there. An empty onRow is allowed.
        return engine.Execute();
    }

    // Gives 0 when the company was never imported, or when an undo has removed its person; hence
    // the callers assert that the ID is above 0 before building statements with it.
    int ConsolidationID() const
    {
        return Scalar(Open, QStringLiteral("select ID from PERSONDATA where PERSONTYPE = 2 and NAME = '%1'").arg(OtherName)).toInt();
    }

    // The clerk's import through the windows: the file, the login (a wrong one first), the
    // merge rows typed into the grid.
    void ImportThroughWindows(const QString& file, bool shots = false, int serverPort = 0)
    {
        // The windows open inside one another, so the steps are nested: each handler is registered
        // before the key or click that opens its window, because that key or click returns only
        // when the window has closed. Registering a handler after it would be too late. The
        // context object has to outlive them all.
        auto db = OpenCompany(Open);
        QObject context;
        WhenModalShown<TfrmConsolidation>(&context, [&](TfrmConsolidation* form) {
            Ready(form);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Impor Laporan Keuangan"));
            if (shots)
                ShotOfWindow(form, "frmConsolidation");
            // A port of 0 means a file of this computer. Otherwise the remote choice is made by
            // its access key, after which the server name can be typed and the search button is
            // gone.
            if (serverPort) {
                // Another computer's file: "Jarak Jauh" and the server's name.
                Key(Qt::Key_J, Qt::AltModifier);
                EXPECT_TRUE(form->rbRemote->isChecked());
                EXPECT_FALSE(form->SBtnSearch->isVisible());
                Key(Qt::Key_N, Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), form->editServerName);
                Type(QStringLiteral("localhost"));
            }
            Key(Qt::Key_D, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), form->edtLocation);
            Type(file);
            WhenModalShown<TfrmImportLogin>(&context, [&](TfrmImportLogin* login) {
                Ready(login);
                EXPECT_EQ(login->windowTitle(), QStringLiteral("Validasi Database Impor"));
                if (shots)
                    ShotOfWindow(login, "frmImportLogin");
                // A cashier of the other company is no administrator: refused, asked again.
                Type(QStringLiteral("kasir"));
                Key(Qt::Key_Tab);
                Type(QStringLiteral("kasir"));
                // Set up before Return is pressed, since the refusal opens the second login while
                // this handler is still running.
                WhenModalShown<TfrmImportLogin>(&context, [&](TfrmImportLogin* again) {
                    Ready(again);
                    Type(QStringLiteral("admin"));
                    Key(Qt::Key_Tab);
                    Type(QStringLiteral("rahasia"));
                    // The merge window appears once the administrator's login is accepted, so its
                    // handler has to be in place before OK is clicked.
                    WhenModalShown<TfrmMergeAccount>(&context, [&](TfrmMergeAccount* merge) { TypeMergeRows(merge, shots); });
                    Click(again, QStringLiteral("&OK"));
                });
                Key(Qt::Key_Return);
            });
            Click(form, QStringLiteral("&OK"));
        });
        // The whole sequence above runs inside this call: it shows the form modally and returns 1
        // when the form is done.
        EXPECT_EQ(ShowConsolidation(db.get(), 0, serverPort ? serverPort : 3051), 1);
    }

    // Types two merge rows by keyboard alone. Return moves to the next open cell: 4102 is no
    // subsidiary account, so Return goes from it straight to the destination, while 1201 is a
    // receivable and stops at its person first.
    void TypeMergeRows(TfrmMergeAccount* merge, bool shots)
    {
        Ready(merge);
        EXPECT_EQ(merge->windowTitle(), QStringLiteral("Gabung Akun"));
        QTableWidget* grid = merge->dbgSourceAcc;
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Akun Sumber"));
        EXPECT_EQ(grid->horizontalHeaderItem(5)->text(), QStringLiteral("Buku Pembantu Tujuan"));
        EXPECT_EQ(QApplication::focusWidget(), grid);
        // Revenue of services onto sales; the branch's shop onto the open company's customer.
        Type(QStringLiteral("4102"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("4101"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("1201"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("P12"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("1201"));
        Key(Qt::Key_Return);
        Type(QStringLiteral("P10"));
        Key(Qt::Key_Return);
        // Columns 1 and 4 are filled in by the window from the accounts typed, the source name
        // from the other company and the destination name from the open one, so each is compared
        // with its own file.
        EXPECT_EQ(grid->item(0, 1)->text(), Scalar(Other, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '4102'")));
        EXPECT_EQ(grid->item(0, 4)->text(), Scalar(Open, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '4101'")));
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("P12"));
        EXPECT_EQ(grid->item(1, 5)->text(), QStringLiteral("P10"));
        // Two rows are complete, so the cursor has moved on to a third, empty one. That row is not
        // meant to become a merge row when OK is clicked.
        EXPECT_EQ(grid->currentRow(), 2);
        if (shots)
            ShotOfWindow(merge, "frmMergeAccount");
        Click(merge, QStringLiteral("&OK"));
    }

    TempCompany Company;
    QString Open, Other;
    TLanguageResourceMsg Messages;
};

// Goes through the life of one import: the windows, the ledger that results, the refusal of a
// repeat, a manual row posted afterwards and the undo. Each stage builds on the one before, so the
// order of the blocks matters.
TEST_F(ConsolidationTest, ASecondCompanyImportedThroughTheWindowsAddsItsMappedLedgerAndUndoRestoresTheTrialBalance)
{
    // Taken before the import and used afterwards as the first half of the expected trial balance.
    const auto own = OwnSums();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk); // "make sure nobody works in it"
    dialogs.Answer(mrOk); // the refused login
    dialogs.Answer(mrOk); // "import successful"
    ImportThroughWindows(Other, true);
    const QStringList asked = dialogs.Messages();
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(asked.size(), 3) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(asked[0], QStringLiteral("Transaksi laporan keuangan pada '%1' akan diimpor! Pastikan tidak ada yang terhubung ke data tersebut.").arg(Other));
    EXPECT_EQ(asked[1], QStringLiteral("Tidak dapat mengimpor data! Anda tidak diizinkan menjalankan proses ini!"));
    EXPECT_EQ(asked[2], QStringLiteral("Impor berhasil dari ") + Other);

    const int id = ConsolidationID();
    ASSERT_GT(id, 0);
    // Per account after the merge rows, the imported rows equal the other company's.
    std::map<QString, QString> imported, source;
    for (const auto& [k, v] : Sums(Open, QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where CONSOLIDATIONID = %1").arg(id)))
        imported[k] = v.ToString();
    for (const auto& [k, v] : MappedSums(Other))
        source[k] = v.ToString();
    // Account 4102 is already folded into 4101 on the source side, so the two maps agree only if
    // the merge row was applied to each of its rows.
    EXPECT_EQ(imported, source);
    // Five journals of two lines each: no row is dropped or merged away, even where two accounts
    // become one.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID = %1").arg(id)), QStringLiteral("10"));
    // The branch's shop went onto the open company's customer; a person row of no merge row onto
    // the company's own person; rows without a person stay without.
    std::map<QString, Currency> byPerson = Sums(Open, QStringLiteral("select PERSONID, BASEAMOUNT from GLHIST where CONSOLIDATIONID = %1 "
                                                                     "and PERSONID is not null").arg(id));
    // Only the two receivable rows carry a person: 300000 came from person 12 through the merge
    // row to person 10, and 40000 had no merge row and went to the imported company's own person.
    EXPECT_EQ(byPerson, (std::map<QString, Currency>{{QString::number(id), ledgertest::C("40000")}, {QStringLiteral("10"), ledgertest::C("300000")}}));
    // The journals keep together under new IDs of their own.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(distinct GLHISTID) from GLHIST where CONSOLIDATIONID = %1").arg(id)), QStringLiteral("5"));
    // The account, department and project the open company lacked were added.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '6301'")), QStringLiteral("Biaya cabang"));
    // Joined by the numbers D-7 and P-8 and not by ID, since the open company may give the added
    // department and project IDs of its own.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST h join DEPARTMENT d on d.DEPTID = h.DEPTID join PROJECT p on "
                                          "p.PROJECTID = h.PROJECTID where h.CONSOLIDATIONID = %1 and d.DEPTNO = 'D-7' and p.PROJECTNO = 'P-8'")
                         .arg(id)),
              QStringLiteral("1"));
    // The trial balance right after: the open company's own plus the mapped other company.
    EXPECT_EQ(TrialBalance(Open), Added(own, MappedSums(Other)));

    // A second import of the same period is refused, naming the company and the period.
    {
        auto db = OpenCompany(Open);
        auto other = OpenCompany(Other);
        TCompanyConsol again(other.get(), db.get(), 0);
        again.OnAskLogin = [](QString& u, QString& p) {
            u = QStringLiteral("admin");
            p = QStringLiteral("rahasia");
            return true;
        };
        // June lies inside the whole ledger taken before, so even this narrower period overlaps
        // and has to be refused.
        again.OnAskMerge = [](TMergeAccountList&, bool& filter, QDate& from, QDate& to) {
            filter = true;
            from = QDate(2026, 6, 1);
            to = QDate(2026, 6, 30);
            return true;
        };
        try {
            again.Execute();
            // Adding a failure does not throw, so a run that is wrongly accepted is reported here
            // and not mistaken for the refusal caught below.
            ADD_FAILURE() << "a second import was taken";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(OtherName)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("30 Jun 2026"))) << e.Message().toStdString();
        }
    }
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID = %1").arg(id)), QStringLiteral("10"));

    // A clerk enters a row with the imported company's person by hand; the undo keeps it.
    Journal(Open, QDate(2026, 7, 1), {{"1101", "5000"}, {"4101", "-5000", id}}, "Koreksi manual");
    FoldOn(Open);
    const auto withHand = OwnSums();
    // Clears the messages recorded during the import, so that the undo's message can be compared
    // as the only one.
    dialogs.Restart();
    dialogs.Answer(mrOk); // "undo successful"
    {
        auto db = OpenCompany(Open);
        QObject context;
        WhenModalShown<TfrmUndoConsolidation>(&context, [&](TfrmUndoConsolidation* form) {
            Ready(form);
            EXPECT_EQ(form->windowTitle(), QStringLiteral("Batalkan Impor Perusahaan"));
            ASSERT_EQ(form->ListCompany->count(), 1);
            EXPECT_EQ(form->ListCompany->item(0)->text(), OtherName);
            ShotOfWindow(form, "frmUndoConsolidation");
            // The list has the focus when the window opens, so Space ticks its first company.
            Key(Qt::Key_Space);
            EXPECT_EQ(form->ListCompany->item(0)->checkState(), Qt::Checked);
            Click(form, QStringLiteral("&OK"));
        });
        EXPECT_EQ(ShowUndoConsolidation(db.get()), 1);
    }
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Pembatalan impor perusahaan berhasil")});
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID is not null")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where TRANSDESCRIPTION = 'Koreksi manual'")), QStringLiteral("2"));
    std::map<QString, QString> expected;
    // TrialBalance leaves out zero balances, so they are left out here too. The manual journal
    // moves 1101 to 1005000 and 4101 to -1255000; 1201 stays at 250000.
    for (const auto& [k, v] : withHand)
        if (v != Currency())
            expected[k] = v.ToString();
    EXPECT_EQ(TrialBalance(Open), expected);
    // The person the hand-entered row names stays, with that row's balance only.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where ID = %1").arg(id)), QStringLiteral("1"));
}

// The other company's login: only an administrator of that company passes, whatever the case of
// the letters typed; a wrong password, a cashier, a typed statement are refused and the login is
// asked again, an empty field asks again without a word; cancelling the login or the merge window
// stops the run with nothing written.
TEST_F(ConsolidationTest, TheOtherCompanysLoginIsAskedAgainUntilAnAdministratorSignsInOrTheClerkCancels)
{
    const QString rows = Scalar(Open, QStringLiteral("select count(*) from GLHIST"));
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    struct Login {
        const char* user;
        const char* password;
    };
    // The first five are turned away: a wrong password, a cashier, two empty fields and a typed
    // statement. Three of them bring a message and the empty fields none. The last one has blanks
    // around the name and mixed case in the password and has to pass.
    const QList<Login> logins{{"admin", "salah"}, {"kasir", "kasir"}, {"", "rahasia"}, {"admin", ""}, {"ADMIN' or '1'='1", "x"},
                              {" Admin ", "RaHaSiA"}};
    for (bool mergeCancelled : {false, true}) {
        SCOPED_TRACE(mergeCancelled ? "the merge window cancelled" : "the login cancelled");
        ScriptedDialogs dialogs;
        // One answer more than the three messages expected, so an unexpected dialog shows up in
        // the comparison below and does not run out of answers.
        for (int i = 0; i < 4; ++i)
            dialogs.Answer(mrOk);
        TCompanyConsol engine(other.get(), db.get(), 0);
        int asked = 0;
        bool merged = false;
        // The last login is the administrator's: without it the clerk cancels at the login.
        const int last = mergeCancelled ? int(logins.size()) : int(logins.size()) - 1;
        engine.OnAskLogin = [&](QString& u, QString& p) {
            // Counted before it is raised, so a cancelled request does not count and the final
            // value equals the number of logins handed over.
            if (asked >= last)
                return false;
            u = QString::fromLatin1(logins[asked].user);
            p = QString::fromLatin1(logins[asked].password);
            ++asked;
            return true;
        };
        engine.OnAskMerge = [&](TMergeAccountList&, bool&, QDate&, QDate&) {
            merged = true;
            return false;
        };
        try {
            engine.Execute();
            ADD_FAILURE() << "the run went on";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Impor data dibatalkan!"));
        }
        // The merge step may be reached only after an accepted login, so it is reached in the
        // second pass and not in the first.
        EXPECT_EQ(merged, mergeCancelled);
        EXPECT_EQ(asked, last);
        const QString refused = QStringLiteral("Tidak dapat mengimpor data! Anda tidak diizinkan menjalankan proses ini!");
        // The same three refusals in both passes: the accepted login and the cancel add no message
        // of their own.
        EXPECT_EQ(dialogs.Messages(), (QStringList{refused, refused, refused}));
    }
    // Checked after both passes, so neither way of cancelling may have left a ledger row or a
    // company's person behind.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST")), rows);
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("0"));
}

// The subsidiary balances follow the import and the undo: per person, the balance table holds what
// the ledger's receivable rows of that person sum to, the imported company's own person included;
// after the undo only the row a clerk entered by hand with that person is left in its balance.
TEST_F(ConsolidationTest, ThePersonBalancesFollowTheImportAndTheUndoByAPlainSum)
{
    // Adds up the opening figure and the twelve periods of both sets of columns, which gives one
    // closing figure per person. People at zero are left out, so the map can be compared directly
    // with the one from the ledger.
    const auto personBalances = [this] {
        std::map<QString, QString> out;
        for (const QString& row : RowsOnFile(Open, QStringLiteral(
                 "select PERSONID, AMOUNTOPBAL + AMOUNT1 + AMOUNT2 + AMOUNT3 + AMOUNT4 + AMOUNT5 + AMOUNT6 + AMOUNT7 + AMOUNT8 + "
                 "AMOUNT9 + AMOUNT10 + AMOUNT11 + AMOUNT12 + AMOUNTDCOPBAL + AMOUNTDC1 + AMOUNTDC2 + AMOUNTDC3 + AMOUNTDC4 + AMOUNTDC5 + "
                 "AMOUNTDC6 + AMOUNTDC7 + AMOUNTDC8 + AMOUNTDC9 + AMOUNTDC10 + AMOUNTDC11 + AMOUNTDC12 from PERSONBALANCE where GLYEAR = 2026"))) {
            const QStringList parts = row.split(QLatin1Char('|'));
            const Currency v = ledgertest::C(parts[1].toLatin1().constData());
            if (v != Currency())
                out[parts[0]] = v.ToString();
        }
        return out;
    };
    // The ledger's side of the comparison: only accounts of type 8 count, since the person
    // balances follow receivables. A person named on a revenue row must not enter here.
    const auto ledgerByPerson = [this] {
        std::map<QString, QString> out;
        for (const auto& [k, v] : Sums(Open, QStringLiteral("select h.PERSONID, h.PRIMEAMOUNT from GLHIST h join GLACCNT a on a.GLACCOUNT = "
                                                            "h.GLACCOUNT where a.ACCOUNTTYPE = 8 and h.PERSONID is not null and h.GLYEAR = 2026")))
            if (v != Currency())
                out[k] = v.ToString();
        return out;
    };
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    {
        TCompanyConsol engine(other.get(), db.get(), 0);
        SignInAsAdministrator(engine);
        engine.OnAskMerge = [](TMergeAccountList& list, bool&, QDate&, QDate&) {
            // The row is built by hand, so its account types have to be set as well; in the window
            // they come from the accounts typed.
            TMergeAccount& m = list.Add();
            m.Source().SetAccount(QStringLiteral("1201"));
            m.Source().SetAccountType(8);
            m.Source().SetPersonID(12);
            m.Dest().SetAccount(QStringLiteral("1201"));
            m.Dest().SetAccountType(8);
            m.Dest().SetPersonID(ledgertest::Customer);
            return true;
        };
        ASSERT_TRUE(engine.Execute());
    }
    const int id = ConsolidationID();
    ASSERT_GT(id, 0);
    const auto afterImport = ledgerByPerson();
    EXPECT_EQ(afterImport.at(QString::number(id)), QStringLiteral("40000"));
    // The customer's own 250000 plus the 300000 of person 12 sent here by the merge row. The other
    // company's 40000 on the same person ID went to the imported company's person.
    EXPECT_EQ(afterImport.at(QString::number(ledgertest::Customer)), QStringLiteral("550000"));
    EXPECT_EQ(personBalances(), afterImport);

    // A receivable row a clerk enters by hand with the imported company's person.
    Journal(Open, QDate(2026, 7, 1), {{"1201", "2500", id}, {"4101", "-2500"}}, "Koreksi manual");
    FoldOn(Open);
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    // The form is used directly and not modally, so AfterConstruction has to be called by hand
    // after the constructor and before the form is shown.
    TfrmUndoConsolidation form(nullptr, db.get());
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.ListCompany->count(), 1);
    form.ListCompany->item(0)->setCheckState(Qt::Checked);
    // RunGuarded runs the handler as the program would, turning an exception into a message, and
    // tells whether it got through without one.
    EXPECT_TRUE(RunGuarded([&] { form.btnOKClick(); }));
    form.close();
    const auto afterUndo = ledgerByPerson();
    // Of 42500 only the manual 2500 is left, and the customer is back at 250000, so the undo took
    // out exactly what the import had added.
    EXPECT_EQ(afterUndo.at(QString::number(id)), QStringLiteral("2500"));
    EXPECT_EQ(afterUndo.at(QString::number(ledgertest::Customer)), QStringLiteral("250000"));
    EXPECT_EQ(personBalances(), afterUndo);
}

// The other company is copied into the server's own folder and reached by server name and port, as
// a file of another computer would be.
TEST_F(ConsolidationTest, TheOtherCompanyOnAServerIsImportedThroughItsServerName)
{
    TestFirebirdServer server;
    server.Start();
    const QString remote = server.DataFolder() + QStringLiteral("/cabang.fdb");
    ASSERT_TRUE(QFile::copy(Other, remote));
    QFile(remote).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto own = OwnSums();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    ImportThroughWindows(remote, false, server.Port());
    const QStringList asked = dialogs.Messages();
    ASSERT_EQ(asked.size(), 3) << asked.join(QLatin1Char('|')).toStdString();
    // The warning names the database as it is attached, with host, port and path, while the
    // success message and the stored note use only the host and the path.
    EXPECT_TRUE(asked[0].contains(QStringLiteral("localhost/%1:%2").arg(server.Port()).arg(remote))) << asked[0].toStdString();
    EXPECT_EQ(asked[2], QStringLiteral("Impor berhasil dari localhost ") + remote);
    const int id = ConsolidationID();
    // The note keeps where the company came from, with the server name in front of the path.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select NOTES from PERSONDATA where ID = %1").arg(id)), QStringLiteral("localhost ") + remote);
    EXPECT_EQ(TrialBalance(Open), Added(own, MappedSums(remote)));

    // A file the server does not hold is named as missing on that computer.
    auto db = OpenCompany(Open);
    // The form is used without its window here: setting the fields and calling the OK handler lets
    // the exception reach the test and not a dialog.
    TfrmConsolidation form(nullptr, db.get(), 0, server.Port());
    form.AfterConstruction();
    form.rbRemote->setChecked(true);
    form.editServerName->setText(QStringLiteral("localhost"));
    form.edtLocation->setText(server.DataFolder() + QStringLiteral("/tidak-ada.fdb"));
    dialogs.Restart();
    try {
        form.btnOkClick();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Berkas tidak ditemukan di komputer jarak jauh localhost !"))) << e.Message().toStdString();
    }
    // Still the one company from the successful import above; the missing file added none.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("1"));
}

TEST_F(ConsolidationTest, AFailureHalfWayThroughTheImportLeavesTheOpenCompanyAsItWas)
{
    // These are the tables whose row counts are compared. The counts show additions left behind,
    // and the trial balance shows amounts left behind.
    const QStringList tables{QStringLiteral("GLHIST"), QStringLiteral("GLACCNT"), QStringLiteral("PERSONDATA"), QStringLiteral("DEPARTMENT"),
                             QStringLiteral("PROJECT"), QStringLiteral("CURRENCY"), QStringLiteral("DEFACCNT"), QStringLiteral("GLACTUAL")};
    const auto count = [&] {
        QStringList out;
        for (const QString& t : tables)
            out << t + QLatin1Char('=') + Scalar(Open, QStringLiteral("select count(*) from %1").arg(t));
        return out;
    };
    const QStringList before = count();
    const auto balance = TrialBalance(Open);
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    TCompanyConsol engine(other.get(), db.get(), 0);
    engine.OnAskLogin = [](QString& u, QString& p) {
        u = QStringLiteral("ADMIN");
        p = QStringLiteral("rahasia");
        return true;
    };
    engine.OnAskMerge = [](TMergeAccountList&, bool&, QDate&, QDate&) { return true; };
    // Fails once four of the ten ledger rows are written. By then new masters and the company's
    // person may have been written too, so the rollback has more than ledger rows to take back.
    engine.OnLedgerRow = [](int written) {
        if (written == 4)
            throw Exception(QStringLiteral("the disk is full"));
    };
    try {
        engine.Execute();
        ADD_FAILURE() << "the failed import reported success";
    } catch (const Exception& e) {
        // The engine puts its own heading before the original text, on a line of its own, so the
        // clerk sees both.
        EXPECT_EQ(e.Message(), QStringLiteral("Kesalahan saat mengimpor data\nthe disk is full"));
    }
    // Folded before comparing, so that anything the failed run had left in the update queue would
    // reach the balances and show.
    FoldOn(Open);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(TrialBalance(Open), balance);
}

TEST_F(ConsolidationTest, AnotherUserPostingDuringTheImportGetsNoLedgerIDTwice)
{
    // Two journals of another clerk, committed while the import writes.
    ASSERT_TRUE(Import(QDate(), QDate(), [this](int written) {
        // Journal commits through another attachment in the middle of the run, once early and once
        // late, so new IDs are drawn by both sides in turn.
        if (written == 2 || written == 7)
            Journal(Open, QDate(2026, 8, 1), {{"1101", "700"}, {"4101", "-700"}}, "Kasir lain");
    }));
    // No ledger ID holds rows of two journals.
    EXPECT_EQ(RowsOnFile(Open, QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having count(distinct "
                                              "coalesce(CONSOLIDATIONID, 0) || TRANSDESCRIPTION) > 1")),
              QStringList());
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(distinct GLHISTID) from GLHIST where TRANSDESCRIPTION = 'Kasir lain'")), QStringLiteral("2"));
    // The generator never went back: a journal posted now takes a number after all of them.
    const int highest = Scalar(Open, QStringLiteral("select max(GLHISTID) from GLHIST")).toInt();
    // Reading from GETGLHISTID draws a new number, so this is the ID the next journal would get.
    // If it were not above the highest in use, that journal would share an ID with existing rows.
    EXPECT_GT(Scalar(Open, QStringLiteral("select GLHISTID from GETGLHISTID")).toInt(), highest);
}

// Two computers importing the same company's period at once: the second stops on what the first
// holds while it runs, so the period comes in once.
TEST_F(ConsolidationTest, TheSameCompanyImportedFromAnotherComputerMeanwhileIsRefused)
{
    // March came in earlier: the company's person and masters are there.
    ASSERT_TRUE(Import(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QString refused;
    const bool imported = Import(QDate(2026, 4, 1), QDate(2026, 4, 30), [&](int written) {
        // The second import is started only once, at the first row, while the first one holds its
        // uncommitted work.
        if (written != 1)
            return;
        try {
            Import(QDate(2026, 4, 1), QDate(2026, 4, 30));
            // A marker for the case where the second import went through: it does not begin with
            // the expected heading, so the check below fails and prints it.
            refused = QStringLiteral("taken");
        } catch (const Exception& e) {
            // The exception is kept here and not let out, since one that left the row callback
            // would make the outer import fail as well.
            refused = e.Message();
        }
    });
    EXPECT_TRUE(imported);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Kesalahan saat mengimpor data\n"))) << refused.toStdString();
    // April has to be there exactly once; had both imports gone through, the count here would be
    // double the other company's.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID is not null and TRANSDATE between '2026-04-01' "
                                          "and '2026-04-30'")),
              Scalar(Other, QStringLiteral("select count(*) from GLHIST where TRANSDATE between '2026-04-01' and '2026-04-30'")));
}

// The same two computers when nothing else of the run touches a row both would write (the other
// company keeps no default account of one currency): the second still stops, and an undo of the
// company started meanwhile leaves no imported row without its company.
TEST_F(ConsolidationTest, AnImportOrAnUndoOfTheSameCompanyMeanwhileStopsOnTheRunningImport)
{
    ExecOnFile(Other, QStringLiteral("delete from DEFACCNT"));
    ASSERT_TRUE(Import(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    const QString april = Scalar(Other, QStringLiteral("select count(*) from GLHIST where TRANSDATE between '2026-04-01' and '2026-04-30'"));
    // Guards the comparison further down, which would prove nothing if April had no rows.
    ASSERT_NE(april, QStringLiteral("0"));
    QString refused;
    EXPECT_TRUE(Import(QDate(2026, 4, 1), QDate(2026, 4, 30), [&](int written) {
        if (written != 1)
            return;
        try {
            Import(QDate(2026, 4, 1), QDate(2026, 4, 30));
            refused = QStringLiteral("taken");
        } catch (const Exception& e) {
            refused = e.Message();
        }
    }));
    // Compared in full this time: with no other row in contention, the stop has to come from the
    // company's own lock, and its message names the company.
    EXPECT_EQ(refused, QStringLiteral("Kesalahan saat mengimpor data\nBuku besar %1 sedang diimpor atau dibatalkan impornya di komputer "
                                      "lain. Ulangi setelah proses itu selesai.")
                           .arg(OtherName));
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID is not null and TRANSDATE between '2026-04-01' "
                                          "and '2026-04-30'")),
              april);

    // An undo of the company on another computer while May comes in.
    QString undo;
    EXPECT_TRUE(Import(QDate(2026, 5, 1), QDate(2026, 5, 31), [&](int written) {
        if (written != 1)
            return;
        auto db = OpenCompany(Open);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        // With nowait the conflicting write fails at once. The import it conflicts with waits for
        // this very callback to return, so a waiting transaction would never get its turn.
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.StartTransaction();
        TUndoConsolidation undoing(db.get(), &tr);
        QStringList names;
        // Loading fills the list that IDs returns, so it has to come before the loop even though
        // the names are not used.
        undoing.LoadCompanies(names);
        try {
            // The commit belongs to the attempt too: a conflict in any company, or at the commit
            // itself, counts as stopped and is rolled back.
            for (int id : undoing.IDs())
                undoing.UndoCompany(id);
            tr.Commit();
            undo = QStringLiteral("done");
        } catch (const std::exception& e) {
            tr.Rollback();
            undo = QStringLiteral("stopped");
        }
    }));
    EXPECT_EQ(undo, QStringLiteral("stopped"));
    // Every imported row still has its company, so the undo window can take it out.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST h where h.CONSOLIDATIONID is not null and not exists "
                                          "(select 1 from PERSONDATA p where p.ID = h.CONSOLIDATIONID and p.PERSONTYPE = 2)")),
              QStringLiteral("0"))
        << undo.toStdString();
}

// Two computers importing a company that came in never before: one of them takes it.
TEST_F(ConsolidationTest, TwoFirstImportsOfOneCompanyAtOnceBringItInOnce)
{
    ExecOnFile(Other, QStringLiteral("delete from DEFACCNT"));
    // Null dates take the whole ledger. The same lambda serves both computers; the inner call
    // passes no callback, so it cannot start a third run.
    const auto run = [this](std::function<void(int)> onRow) { return Import(QDate(), QDate(), std::move(onRow)); };
    QString second;
    EXPECT_TRUE(run([&](int written) {
        if (written != 1)
            return;
        try {
            run(nullptr);
            second = QStringLiteral("taken");
        } catch (const Exception& e) {
            second = e.Message();
        }
    }));
    EXPECT_TRUE(second.startsWith(QStringLiteral("Kesalahan saat mengimpor data\n"))) << second.toStdString();
    // One person and one set of ledger rows: both runs would otherwise create a person of the same
    // name and bring in the ten rows twice.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST where CONSOLIDATIONID is not null")),
              Scalar(Other, QStringLiteral("select count(*) from GLHIST")));
}

TEST_F(ConsolidationTest, AFailureOnTheSecondCompanyOfAnUndoLeavesBothInPlace)
{
    // A second branch: a copy of the first under another name.
    const QString third = Company.FileInFolder(QStringLiteral("cabang2.fdb"));
    ASSERT_TRUE(QFile::copy(Other, third));
    QFile(third).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The name is what makes it another company; without the change, the second import would be
    // refused as a repeat of the first.
    ExecOnFile(third, QStringLiteral("update COMPANY set COMPANYNAME = 'PT Cabang Medan'"));
    for (const QString& path : {Other, third}) {
        auto db = OpenCompany(Open);
        auto other = OpenCompany(path);
        TCompanyConsol engine(other.get(), db.get(), 0);
        SignInAsAdministrator(engine);
        engine.OnAskMerge = [](TMergeAccountList&, bool&, QDate&, QDate&) { return true; };
        ASSERT_TRUE(engine.Execute());
    }
    // The state to return to holds both imports, so it is taken after the loop and not before.
    const auto balance = TrialBalance(Open);
    const QString rows = Scalar(Open, QStringLiteral("select count(*) from GLHIST"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    auto db = OpenCompany(Open);
    TfrmUndoConsolidation form(nullptr, db.get());
    form.AfterConstruction();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.ListCompany->count(), 2);
    // Medan was imported second but is listed first, so the order of the list is not the order of
    // import.
    EXPECT_EQ(form.ListCompany->item(0)->text(), QStringLiteral("PT Cabang Medan"));
    for (int i = 0; i < 2; ++i)
        form.ListCompany->item(i)->setCheckState(Qt::Checked);
    int undone = 0;
    form.OnUndoCompany = [&](int) {
        // Fails on the second company, when the first is already undone within the same
        // transaction. Both have to come back, which needs one transaction for the whole
        // selection.
        if (++undone == 2)
            throw Exception(QStringLiteral("lock conflict"));
    };
    // False because the exception was shown as a message. The rollback must have happened by then,
    // as the checks below read the file from outside.
    EXPECT_FALSE(RunGuarded([&] { form.btnOKClick(); }));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Kesalahan saat membatalkan impor perusahaan\nlock conflict")});
    form.close();
    // Any queue entries left by the half-done undo would change the balances here, so they are
    // folded before the comparison.
    FoldOn(Open);
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST")), rows);
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("2"));
    EXPECT_EQ(TrialBalance(Open), balance);
}

QString HostName()
{
    // The buffer is zeroed and its last byte is withheld from the call, because gethostname need
    // not terminate a name that it cuts. If the name cannot be had, localhost stands in, and that
    // case then repeats the one before it.
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? QString::fromLocal8Bit(name) : QStringLiteral("localhost");
}

// The open company named as the company to import is refused however it is named: its path, a
// link to it, or a server of this computer by any of its names with the path or a link. Nothing
// is asked and nothing is written.
TEST_F(ConsolidationTest, TheOpenCompanyIsRefusedAsItsOwnSourceHoweverItIsNamed)
{
    TestFirebirdServer server;
    server.Start();
    // The served company is a copy, so there are two files with the same content: Open, attached
    // directly, and this one, attached through the server.
    const QString served = server.DataFolder() + QStringLiteral("/induk.fdb");
    ASSERT_TRUE(QFile::copy(Open, served));
    QFile(served).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString servedLink = server.DataFolder() + QStringLiteral("/tautan.fdb");
    ASSERT_TRUE(QFile::link(served, servedLink));
    const QString localLink = Company.FileInFolder(QStringLiteral("tautan-induk.fdb"));
    ASSERT_TRUE(QFile::link(Open, localLink));
    const QString viaServer = server.DatabaseName(QStringLiteral("induk.fdb"));
    struct Case {
        const char* name;
        QString open;     // how the open company is attached
        QString server;   // empty: this computer's file
        QString location;
    } cases[] = {
        {"its own path", Open, QString(), Open},
        {"a link to it", Open, QString(), localLink},
        {"localhost and its path", viaServer, QStringLiteral("localhost"), served},
        {"the loopback address", viaServer, QStringLiteral("127.0.0.1"), served},
        {"this computer's name", viaServer, HostName(), served},
        {"a link on the server", viaServer, QStringLiteral("localhost"), servedLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are counted in the file that the case really has open: Open itself or the
        // served copy.
        const QString target = c.open == Open ? Open : served;
        const QString rows = Scalar(target, QStringLiteral("select count(*) from GLHIST"));
        {
            auto db = OpenCompany(c.open);
            ScriptedDialogs dialogs;
            QObject context;
            bool loginAsked = false;
            // Only a precaution: if the refusal fails and the login does open, it is cancelled, so
            // the test goes on and can report it.
            WhenModalShown<TfrmImportLogin>(&context, [&](TfrmImportLogin* login) {
                loginAsked = true;
                Click(login, QStringLiteral("&Batal"));
            });
            TfrmConsolidation form(nullptr, db.get(), 0, server.Port());
            form.AfterConstruction();
            // An empty server leaves the form on its choice of a file of this computer.
            if (!c.server.isEmpty()) {
                form.rbRemote->setChecked(true);
                form.editServerName->setText(c.server);
            }
            form.edtLocation->setText(c.location);
            try {
                form.btnOkClick();
                ADD_FAILURE() << "the open company was imported into itself";
            } catch (const Exception& e) {
                // The same message for each way of naming it; the clerk is told what is wrong, not
                // how it was found out.
                EXPECT_EQ(e.Message(), QStringLiteral("Perusahaan yang akan diimpor adalah perusahaan yang sedang dibuka."));
            }
            EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(loginAsked);
        }
        // Counted once the inner block has ended, when its form and attachment are gone, so
        // nothing of the attempt is still pending.
        EXPECT_EQ(Scalar(target, QStringLiteral("select count(*) from GLHIST")), rows);
        EXPECT_EQ(Scalar(target, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("0"));
    }

    // Two attachments of one database are one company to the engine too; another company is not.
    auto db = OpenCompany(viaServer);
    auto same = OpenCompany(viaServer);
    EXPECT_TRUE(IsSameDatabase(db.get(), same.get()));
    auto other = OpenCompany(Other);
    auto open = OpenCompany(Open);
    EXPECT_FALSE(IsSameDatabase(open.get(), other.get()));
    // The served copy began as the same bytes as Open, yet they are two databases, so the
    // comparison has to recognise the database itself and not its content.
    EXPECT_FALSE(IsSameDatabase(db.get(), open.get()));
}

// The open company on this computer's server named by its file as a company of this computer:
// the file is the open company's, so it is refused or not opened, never imported into itself.
// And the open attachment's own work rolled back meanwhile does not hide it.
TEST_F(ConsolidationTest, TheServedOpenCompanyNamedByItsFileIsNotImportedIntoItself)
{
    TestFirebirdServer server;
    server.Start();
    const QString served = server.DataFolder() + QStringLiteral("/induk.fdb");
    ASSERT_TRUE(QFile::copy(Open, served));
    QFile(served).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString rows = Scalar(server.DatabaseName(QStringLiteral("induk.fdb")), QStringLiteral("select count(*) from GLHIST"));
    {
        auto db = OpenCompany(server.DatabaseName(QStringLiteral("induk.fdb")));
        ScriptedDialogs dialogs;
        QObject context;
        bool loginAsked = false;
        WhenModalShown<TfrmImportLogin>(&context, [&](TfrmImportLogin* login) {
            loginAsked = true;
            Click(login, QStringLiteral("&Batal"));
        });
        TfrmConsolidation form(nullptr, db.get(), 0, server.Port());
        form.AfterConstruction();
        // The remote choice is left off on purpose: the path is given as a file of this computer,
        // while the server has the same file open.
        form.edtLocation->setText(served);
        QString message;
        try {
            form.btnOkClick();
        } catch (const Exception& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        EXPECT_FALSE(message.isEmpty());
        EXPECT_FALSE(loginAsked) << message.toStdString();
    }
    EXPECT_EQ(Scalar(server.DatabaseName(QStringLiteral("induk.fdb")), QStringLiteral("select count(*) from GLHIST")), rows);

    auto open = OpenCompany(Open);
    TIBTransaction tr;
    tr.SetDefaultDatabase(open.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(open.get());
    q.SetTransaction(&tr);
    // An update that changes nothing but still takes part in a transaction, which is then rolled
    // back before the comparison is made.
    q.SetSQLText(QStringLiteral("update COMPANY set COMPANYNAME = COMPANYNAME"));
    q.ExecQuery();
    q.Close();
    tr.Rollback();
    auto same = OpenCompany(Open);
    // Asked in both directions, since the attachment with the rolled-back work may be either the
    // one that asks or the one that is looked for.
    EXPECT_TRUE(IsSameDatabase(open.get(), same.get()));
    EXPECT_TRUE(IsSameDatabase(same.get(), open.get()));
    // The probe leaves nothing behind in the open attachment's session.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from MON$CONTEXT_VARIABLES where MON$VARIABLE_NAME = 'KESTROVA_CONSOLIDATION_PROBE'")),
              QStringLiteral("0"));
}

TEST_F(ConsolidationTest, TheFormChecksTheLocationAsAPathOfThisSystem)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("beta.fdb"));
    QFile f(file);
    // An empty file is enough, because the form checks here only that the file exists. The form
    // gets no database for the same reason.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    TfrmConsolidation form(nullptr, nullptr, 0, 3051);
    form.AfterConstruction();
    struct Case {
        QString typed;
        QString result; // the location used, or the start of the message
        bool ok;
    } cases[] = {
        {QStringLiteral("   "), QStringLiteral("Field Lokasi database harus diisi"), false},
        {dir.filePath(QStringLiteral("be'ta.fdb")), QStringLiteral("Nama Berkas tidak boleh berisi"), false},
        {QStringLiteral("C:\\data\\beta.gdb"), QStringLiteral("Lokasi C:"), false},
        {QStringLiteral("data/beta.fdb"), QStringLiteral("Lokasi data/beta.fdb bukan"), false},
        {dir.filePath(QStringLiteral("beta.")), file, true},
        {dir.filePath(QStringLiteral("beta/")), file, true},
        {dir.filePath(QStringLiteral("beta")), file, true},
        {file, file, true},
        {dir.filePath(QStringLiteral("missing.fdb")), QStringLiteral("Berkas tidak ditemukan"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        form.edtLocation->setText(c.typed);
        try {
            // When a location that should be refused is accepted instead, both checks fail: the
            // result is not the message, and ok is false.
            EXPECT_EQ(form.CheckedLocation(), c.result);
            EXPECT_TRUE(c.ok);
        } catch (const Exception& e) {
            EXPECT_FALSE(c.ok);
            EXPECT_TRUE(e.Message().startsWith(c.result)) << e.Message().toStdString();
        }
    }
    form.rbRemote->setChecked(true);
    EXPECT_TRUE(form.editServerName->isVisible() || !form.isVisible());
    form.edtLocation->setText(QStringLiteral("/srv/data/beta.fdb"));
    // With the remote choice on, the server's name is required. Once it is given, the same path
    // passes although this computer has no such file, since only the server can tell.
    EXPECT_THROW(form.CheckedLocation(), Exception);
    form.editServerName->setText(QStringLiteral("kantor"));
    EXPECT_EQ(form.CheckedLocation(), QStringLiteral("/srv/data/beta.fdb"));
}

TEST_F(ConsolidationTest, EachWindowOfTheEntryClosesWithEscapeAndNothingIsWritten)
{
    auto db = OpenCompany(Open);
    // The undo lists a company only once one was imported.
    Exec(Open, {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, NOTES) values (90, 'K-90', 2, 'PT Lama', '/data/lama.fdb')")});
    const QString rows = Scalar(Open, QStringLiteral("select count(*) from GLHIST"));
    struct Case {
        // The module is started by a letter: h opens the import, j the undo and g the balance
        // import. The window's object name confirms that the right one came up.
        int code;
        const char* window;
    } cases[] = {{'h', "frmConsolidation"}, {'j', "frmUndoConsolidation"}, {'g', "frmBalance"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QObject context;
        bool closed = false;
        // The three windows share this base class, so one handler serves them all.
        WhenModalShown<TAnchestorForm>(&context, [&](TAnchestorForm* form) {
            Ready(form);
            EXPECT_EQ(form->objectName(), QString::fromLatin1(c.window));
            Key(Qt::Key_Escape);
            closed = !form->isVisible();
        });
        TDLLData data;
        data.Database = db.get();
        EXPECT_EQ(ExecuteConsolidationModule(c.code, data), 1);
        EXPECT_TRUE(closed);
    }
    TDLLData data;
    // A letter that the module does not know gives -1 and opens no window, which is why no handler
    // is registered for it.
    EXPECT_EQ(ExecuteConsolidationModule('x', data), -1);
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST")), rows);
    // The one company is the row inserted above; closing the undo window did not remove it.
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("1"));
}

// Goes through the grid's rules by keyboard, then clicks OK and inspects the list that remains.
// The steps share one grid, so each depends on the cursor and contents that the previous one left.
TEST_F(ConsolidationTest, TheMergeWindowRefusesWhatCannotBeMergedAndDropsRowsWithoutADestination)
{
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.Answer(mrOk);
    TfrmMergeAccount merge(nullptr);
    merge.AfterConstruction();
    merge.SetDatabases(other.get(), db.get());
    merge.show();
    Ready(&merge);
    QTableWidget* grid = merge.dbgSourceAcc;
    // Types one merge row. A null string skips the cell altogether, for person cells that the
    // window keeps closed; an empty but non-null string would press Return on the cell without
    // typing.
    const auto row = [&](const QString& src, const QString& srcPerson, const QString& dest, const QString& destPerson) {
        for (const QString& cell : {src, srcPerson, dest, destPerson}) {
            if (cell.isNull())
                continue;
            if (!cell.isEmpty())
                Type(cell);
            Key(Qt::Key_Return);
        }
    };
    row(QStringLiteral("4102"), QString(), QStringLiteral("4101"), QString());
    // Finishing a row opens the next one and puts the cursor there.
    EXPECT_EQ(grid->currentRow(), 1);
    // The same source account again, even to another account.
    row(QStringLiteral("4102"), QString(), QStringLiteral("4101"), QString());
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Akun 4102 sudah ada"));
    // After the refusal the cursor is back on the source account of the same row, so the clerk can
    // type another one.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), int(TfrmMergeAccount::ColSrcAccount));
    // A non-subsidiary account keeps its subsidiary cell closed; a receivable opens it.
    grid->setCurrentCell(1, TfrmMergeAccount::ColSrcAccount);
    Type(QStringLiteral("1201"));
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->currentColumn(), int(TfrmMergeAccount::ColSrcPerson));
    // The receivable's person cell can be edited, while that of 4102 in the row above stays
    // closed.
    EXPECT_TRUE(grid->item(1, TfrmMergeAccount::ColSrcPerson)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid->item(0, TfrmMergeAccount::ColSrcPerson)->flags() & Qt::ItemIsEditable);
    // A person the other company lacks is refused; the cell stays empty.
    Type(QStringLiteral("P99"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(dialogs.Messages().value(1).startsWith(QStringLiteral("Pelanggan \"P99\" tidak ditemukan."))) << dialogs.Messages().value(1).toStdString();
    EXPECT_EQ(grid->item(1, TfrmMergeAccount::ColSrcPerson)->text(), QString());
    // The cursor is put back on the person cell explicitly, so the next keys do not depend on
    // where the refusal left it.
    grid->setCurrentCell(1, TfrmMergeAccount::ColSrcPerson);
    Type(QStringLiteral("P12"));
    Key(Qt::Key_Return);
    // Onto the dollar receivable: another currency.
    Type(QStringLiteral("1202"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("P11"));
    Key(Qt::Key_Return);
    // The currencies are compared between the two accounts of the row: 1201 cannot go onto 1202,
    // even though both are receivables with a person.
    EXPECT_EQ(dialogs.Messages().value(2), QStringLiteral("Mata uang Akun '1202' berbeda dengan mata uang 1201."));
    // Without a destination the row is dropped at OK; the other row is the list.
    grid->setCurrentCell(1, TfrmMergeAccount::ColDestAccount);
    grid->item(1, TfrmMergeAccount::ColDestAccount)->setText(QString());
    // Clearing the destination account clears its person with it, so no person is left without an
    // account.
    EXPECT_EQ(grid->item(1, TfrmMergeAccount::ColDestPerson)->text(), QString());
    // The period filter: the accounts of the other company's ledger in March only.
    merge.chkFilter->setChecked(true);
    merge.dtFrom->setDate(QDate(2026, 3, 1));
    merge.dtTo->setDate(QDate(2026, 3, 31));
    // In March the other company has only the journal of the 15th, which touches these two
    // accounts. The open company's journal of 10 March must not appear.
    EXPECT_EQ(merge.GetAccountsUsedInPeriod(), (QStringList{QStringLiteral("1101"), QStringLiteral("6201")}));
    Click(&merge, QStringLiteral("&OK"));
    EXPECT_EQ(merge.ModalResult(), mrOk);
    // The second row still has its source account and person, but with no destination it is left
    // out of the list without a message.
    ASSERT_EQ(merge.MergeList().Count(), 1);
    EXPECT_EQ(merge.MergeList().GetItem(0).Source().Account(), QStringLiteral("4102"));
    EXPECT_EQ(merge.MergeList().GetItem(0).Dest().Account(), QStringLiteral("4101"));
    // The type was never typed: the window took it from the account when 4102 was entered.
    EXPECT_EQ(merge.MergeList().GetItem(0).Source().AccountType(), 17);
    // Three refusals and nothing at OK; the fourth answer prepared above stays unused.
    EXPECT_EQ(dialogs.Messages().size(), 3) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
}

// Esc in the merge window while a cell is being typed drops the typing only; the next Esc
// cancels the window (and with it the run).
TEST_F(ConsolidationTest, EscapeInTheMergeWindowDropsTheTypedCellFirstAndThenCancels)
{
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    ScriptedDialogs dialogs;
    TfrmMergeAccount merge(nullptr);
    merge.AfterConstruction();
    merge.SetDatabases(other.get(), db.get());
    merge.show();
    Ready(&merge);
    QTableWidget* grid = merge.dbgSourceAcc;
    Type(QStringLiteral("41"));
    // Typing opened an editor inside the cell, which now has the focus. That editor is what the
    // first Esc closes.
    EXPECT_NE(QApplication::focusWidget(), grid);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(merge.isVisible());
    EXPECT_EQ(merge.ModalResult(), mrNone);
    EXPECT_EQ(grid->item(0, TfrmMergeAccount::ColSrcAccount)->text(), QString());
    // The focus may return a moment after the editor has closed. The second Esc has to wait for
    // it, or it would go to the wrong widget.
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == grid; }, 10000));
    Key(Qt::Key_Escape);
    EXPECT_EQ(merge.ModalResult(), mrCancel);
    EXPECT_EQ(merge.MergeList().Count(), 0);
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ConsolidationTest, ThePeriodFilterImportsTheRowsOfItsDaysAndAParentHereStopsTheRunWithItsErrorFile)
{
    auto db = OpenCompany(Open);
    auto other = OpenCompany(Other);
    {
        TCompanyConsol engine(other.get(), db.get(), 0);
        SignInAsAdministrator(engine);
        // Both ends of the period count.
        engine.OnAskMerge = [](TMergeAccountList&, bool& filter, QDate& from, QDate& to) {
            filter = true;
            from = QDate(2026, 3, 15);
            to = QDate(2026, 4, 20);
            return true;
        };
        ASSERT_TRUE(engine.Execute());
        // RDB$DATABASE has exactly one row, so it serves as the carrier for a sum of five counts.
        // The engine's total covers these five tables of the other company plus the ledger rows of
        // the period, here the four of 15 March and 20 April.
        const int masters = Scalar(Other, QStringLiteral("select (select count(*) from CURRENCY) + (select count(*) from COMPANY) + "
                                                         "(select count(*) from GLACCNT) + (select count(*) from PROJECT) + "
                                                         "(select count(*) from DEPARTMENT) from RDB$DATABASE"))
                                .toInt();
        EXPECT_EQ(engine.RecordTotal(), masters + 4);
        EXPECT_EQ(engine.LedgerRowsWritten(), 4);
    }
    EXPECT_EQ(RowsOnFile(Open, QStringLiteral("select distinct TRANSDATE from GLHIST where CONSOLIDATIONID is not null order by 1")),
              (QStringList{QStringLiteral("2026-03-15"), QStringLiteral("2026-04-20")}));
    // A later period of the same company is no second import of the rows already there.
    {
        TCompanyConsol engine(other.get(), db.get(), 0);
        SignInAsAdministrator(engine);
        engine.OnAskMerge = [](TMergeAccountList&, bool& filter, QDate& from, QDate& to) {
            filter = true;
            from = QDate(2026, 5, 1);
            to = QDate(2026, 5, 31);
            return true;
        };
        ASSERT_TRUE(engine.Execute());
        // The two rows of 2 May only. The company was imported before, but none of its May rows
        // were, so the period is accepted and joins the person that is already there.
        EXPECT_EQ(engine.LedgerRowsWritten(), 2);
    }
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 2")), QStringLiteral("1"));
    // An account of the other company's ledger that has sub-accounts here: nothing is written,
    // the error file names it and opens.
    Exec(Open, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6202', 'Biaya kantor cabang', 19)"),
                QStringLiteral("update GLACCNT set PARENTACCOUNT = '6201' where GLACCOUNT = '6202'")});
    // Taken after the two imports above, so it includes their rows; the run that follows must add
    // none.
    const QString rows = Scalar(Open, QStringLiteral("select count(*) from GLHIST"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    TfrmConsolidation form(nullptr, db.get(), 0, 3051);
    form.AfterConstruction();
    QString opened;
    // Takes the place of opening the file in a viewer and keeps its path, so the test can read the
    // log itself.
    form.OpenErrorFile = [&](const QString& file) { opened = file; };
    TCompanyConsol engine(other.get(), db.get(), 0);
    SignInAsAdministrator(engine);
    engine.OnAskMerge = [](TMergeAccountList&, bool&, QDate&, QDate&) { return true; };
    engine.OnErrorList = [&](const QStringList& errors) { form.WriteErrorLog(errors); };
    // A list of account errors ends the run with false and no exception; the form has already
    // shown its message and written the log by then.
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Impor menemui kesalahan, periksa berkas ini untuk melihat masalahnya.")});
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_TRUE(QFileInfo(opened).fileName().startsWith(QStringLiteral("ImportAccountErrLog")));
    QFile log(opened);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Trimmed to drop the line end, and compared whole, so 6201 has to be the only account listed.
    EXPECT_EQ(QString::fromUtf8(log.readAll()).trimmed(), QStringLiteral("Gagal mengimpor Akun '6201'. Di data tujuan, akun ini adalah Akun Induk."));
    EXPECT_EQ(Scalar(Open, QStringLiteral("select count(*) from GLHIST")), rows);
}

TEST(MergeAccountList, FindsTheRowOfTheSourceAccountAndPerson)
{
    TMergeAccountList list;
    TMergeAccount& a = list.Add();
    a.Source().SetAccount(QStringLiteral(" 1201 "));
    a.Source().SetPersonID(12);
    a.Dest().SetAccount(QStringLiteral("1202"));
    // So an account once set cannot be cleared through this setter.
    a.Dest().SetAccount(QString()); // an empty value keeps the account
    EXPECT_EQ(a.Dest().Account(), QStringLiteral("1202"));
    TMergeAccount& b = list.Add();
    b.Source().SetAccount(QStringLiteral("4102"));
    b.Dest().SetAccount(QStringLiteral("4101"));
    // The last argument decides whether the person has to match too. With true, 1201 is found for
    // person 12 and not for 13; with false the account alone is enough. Addresses are compared, so
    // the first row must also have stayed where it was when the second was added.
    EXPECT_EQ(list.FindBySource(QStringLiteral("1201"), 12, true), &a);
    EXPECT_EQ(list.FindBySource(QStringLiteral("1201"), 13, true), nullptr);
    EXPECT_EQ(list.FindBySource(QStringLiteral("1201 "), 13, false), &a);
    EXPECT_EQ(list.FindBySource(QStringLiteral("4102"), 0, false), &b);
    // AddFrom makes copies: the original is cleared below, and the copy still has both of its
    // rows.
    TMergeAccountList copy;
    copy.AddFrom(list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(0).Source().PersonID(), 12);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(copy.GetItem(1).Dest().Account(), QStringLiteral("4101"));
}

// ---- the balance import of the older tables

TParadoxTable Accounts(std::initializer_list<std::tuple<const char*, const char*, int>> rows)
{
    // Builds an account table in memory; calling Write on it puts it on disk. The values of a row
    // follow the order of Fields, so a change to one needs the same change to the other.
    TParadoxTable t;
    t.Fields = {{QStringLiteral("GLAccount"), TParadoxTable::Alpha, 30}, {QStringLiteral("AccountName"), TParadoxTable::Alpha, 60},
                {QStringLiteral("Notes"), TParadoxTable::Alpha, 120}, {QStringLiteral("AccountType"), TParadoxTable::Short, 2},
                {QStringLiteral("Suspended"), TParadoxTable::Logical, 1}};
    for (const auto& [account, name, type] : rows)
        t.Rows.append({QString::fromLatin1(account), QString::fromUtf8(name), QStringLiteral("catatan"), type, 0});
    return t;
}

// Builds a table of yearly figures: an opening balance and twelve period amounts for each account.
// The rows are marked A; a test that needs a budget row changes the mark afterwards.
TParadoxTable Figures(std::initializer_list<std::tuple<const char*, int, double, std::vector<double>>> rows)
{
    TParadoxTable t;
    t.Fields = {{QStringLiteral("GLAccount"), TParadoxTable::Alpha, 30}, {QStringLiteral("GLYear"), TParadoxTable::Short, 2},
                {QStringLiteral("ActualBudget"), TParadoxTable::Alpha, 1}, {QStringLiteral("OpeningBal"), TParadoxTable::Number, 8}};
    for (int p = 1; p <= 12; ++p)
        t.Fields.append({QStringLiteral("Amount%1").arg(p), TParadoxTable::Number, 8});
    for (const auto& [account, year, opening, amounts] : rows) {
        QVariantList row{QString::fromLatin1(account), year, QStringLiteral("A"), opening};
        // A list shorter than twelve is filled up with zeros, so two amounts stand for periods 1
        // and 2 and an empty list for a year without movement.
        for (int p = 0; p < 12; ++p)
            row.append(p < int(amounts.size()) ? amounts[size_t(p)] : 0.0);
        t.Rows.append(row);
    }
    return t;
}

// Gives each test a source and a target folder with small Paradox tables. The file names are in
// capitals in the source and in small letters in the target, so the import has to find them either
// way. The target already has account 1101 with a row for 2026.
class BalanceImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Source = Dir.filePath(QStringLiteral("lama"));
        Target = Dir.filePath(QStringLiteral("baru"));
        QDir().mkpath(Source);
        QDir().mkpath(Target);
        Accounts({{"1101", "Kas", 7}, {"1201", "Piutang", 8}, {"4101", "Penjualan", 17}, {"6101", "Biaya", 19}})
            .Write(Source + QStringLiteral("/GLACCNT.DB"));
        // Year 2025 is the one carried over. The fractions of 1201 lie halfway between two
        // ten-thousandths to exercise the rounding, and the row of 2024 gives the window a second
        // year to offer.
        Figures({{"1101", 2025, 1000, {250.25, -50}},
                 {"1201", 2025, 0.00005, {0.00025, 0.00035}},
                 {"4101", 2025, 0, {-900}},
                 {"6101", 2025, 0, {300}},
                 {"1101", 2024, 10, {}}})
            .Write(Source + QStringLiteral("/GLACTUAL.DB"));
        Accounts({{"1101", "Kas kantor", 7}}).Write(Target + QStringLiteral("/glaccnt.db"));
        // The opening balance of 5 is what an import of 2025 replaces, while the amount of period
        // 1 has to survive it.
        Figures({{"1101", 2026, 5, {1}}}).Write(Target + QStringLiteral("/glactual.db"));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override { Messages.RestoreLanguage(); }

    // An import from the folder refused on the memo of that record, naming its table.
    void ExpectMemoRefused(const QString& folder, int record)
    {
        try {
            TBalanceImport(Target).Import(folder, 2025);
            ADD_FAILURE() << "the spoilt memo was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Tabel %1/GLACCNT.DB tidak dapat dibaca: memo rekaman ke-%2 tidak utuh di berkas memonya "
                                                  "(.mb), atau berkas itu rusak atau terpotong")
                                       .arg(folder)
                                       .arg(record));
        }
    }
    // A file that cannot be read gives an empty array, so two missing files would compare as
    // equal. A test that relies on a file being there has to check that the result is not empty.
    QByteArray Bytes(const QString& name) const
    {
        QFile f(Target + QLatin1Char('/') + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList TargetRows(const QString& name) const
    {
        const TParadoxTable t = TParadoxTable::Read(Target + QLatin1Char('/') + name);
        QStringList out;
        for (const QVariantList& row : t.Rows) {
            // Doubles go through Currency to get one fixed text form. Only the first four cells
            // are kept: account, name, note and type in one table; account, year, mark and opening
            // balance in the other.
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.typeId() == QMetaType::Double ? Currency::FromDouble(v.toDouble()).ToString() : v.toString());
            out << cells.mid(0, 4).join(QLatin1Char('|'));
        }
        return out;
    }

    QTemporaryDir Dir;
    QString Source, Target;
    TLanguageResourceMsg Messages;
};

TEST_F(BalanceImportTest, TheClerkCarriesTheYearsClosingBalancesIntoNextYearsOpeningOnes)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    QObject context;
    WhenModalShown<TfrmBalance>(&context, [&](TfrmBalance* form) {
        Ready(form);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Impor Saldo"));
        // Replaces the folder dialog, so that the "..." button gets the source folder without a
        // system window.
        form->ChooseFolder = [this] { return Source; };
        form->edtTarget->setText(Target);
        Click(form, QStringLiteral("..."));
        // The list of years is filled from the source's figures once its folder is chosen, each
        // year once and in rising order, although four rows are of 2025.
        ASSERT_EQ(form->cboyear->count(), 2);
        EXPECT_EQ(form->cboyear->itemText(0), QStringLiteral("2024"));
        form->cboyear->setFocus();
        Key(Qt::Key_Down);
        EXPECT_EQ(form->cboyear->currentText(), QStringLiteral("2025"));
        ShotOfWindow(form, "frmBalance");
        Click(form, QStringLiteral("&OK"));
    });
    EXPECT_EQ(ShowImportBalance(), 1);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages()[0].startsWith(QStringLiteral("Saldo akhir 2025 menjadi saldo awal 2026"))) << dialogs.Messages()[0].toStdString();
    // The receivable came; neither the revenue nor the expense account.
    EXPECT_EQ(TargetRows(QStringLiteral("glaccnt.db")),
              (QStringList{QStringLiteral("1101|Kas kantor|catatan|7"), QStringLiteral("1201|Piutang|catatan|8")}));
    // 1000 + 250.25 - 50; the receivable's ten-thousandths each rounded half to even:
    // 0.5 -> 0, 0 + 2.5 -> 2, 2 + 3.5 -> 6.
    EXPECT_EQ(TargetRows(QStringLiteral("glactual.db")),
              (QStringList{QStringLiteral("1101|2026|A|1200.25"), QStringLiteral("1201|2026|A|0.0006")}));
    // The year's other figures of the target stay.
    const TParadoxTable figures = TParadoxTable::Read(Target + QStringLiteral("/glactual.db"));
    // Only the opening balance of an existing row is replaced; its 5 has become 1200.25, while its
    // movement stays at 1.
    EXPECT_DOUBLE_EQ(figures.Rows[0][figures.FieldIndex(QStringLiteral("Amount1"))].toDouble(), 1.0);

    // Again for the same year: the same balances, no account twice.
    TBalanceImport again(Target);
    const TBalanceImport::TResult result = again.Import(Source, 2025);
    EXPECT_EQ(result.AccountsAdded, 0);
    // The opening balances are written again, not added to, which is why a repeat gives the same
    // figures.
    EXPECT_EQ(result.BalancesWritten, 2);
    EXPECT_EQ(TargetRows(QStringLiteral("glactual.db")),
              (QStringList{QStringLiteral("1101|2026|A|1200.25"), QStringLiteral("1201|2026|A|0.0006")}));
}

TEST_F(BalanceImportTest, AFailureHalfWayOrADamagedTableLeavesTheTargetTablesAsTheyWere)
{
    const QByteArray accounts = Bytes(QStringLiteral("glaccnt.db")), figures = Bytes(QStringLiteral("glactual.db"));
    TBalanceImport import(Target);
    import.OnRecordWritten = [](int written) {
        // Fails at the third record, so some records have already been written to the working
        // copies and the run is neither at its beginning nor at its end.
        if (written == 3)
            throw Exception(QStringLiteral("the disk is full"));
    };
    EXPECT_THROW(import.Import(Source, 2025), Exception);
    EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
    EXPECT_EQ(Bytes(QStringLiteral("glactual.db")), figures);
    // Hidden entries are counted too, so no working copy or lock file may remain beside the two
    // tables.
    EXPECT_EQ(QDir(Target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 2);

    // Hostile tables: cut short, or not a table at all.
    struct Case {
        const char* name;
        QByteArray content;
    } cases[] = {{"cut", QByteArray()}, {"text", QByteArray("GLAccount;GLYear\r\n1101;2025\r\n")}, {"empty", QByteArray()}};
    {
        QFile f(Source + QStringLiteral("/GLACTUAL.DB"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The beginning of a real table: its first 700 bytes still look right, but the records are
        // gone. It is filled in here because the array above cannot read a file.
        cases[0].content = f.readAll().left(700);
    }
    const QString damaged = Dir.filePath(QStringLiteral("rusak"));
    QDir().mkpath(damaged);
    // The account table in this folder is intact, so the refusal can come only from the figures.
    QFile::copy(Source + QStringLiteral("/GLACCNT.DB"), damaged + QStringLiteral("/glaccnt.db"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(damaged + QStringLiteral("/glactual.db"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        TBalanceImport bad(Target);
        EXPECT_THROW(bad.Import(damaged, 2025), Exception);
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
        EXPECT_EQ(Bytes(QStringLiteral("glactual.db")), figures);
    }
    // A folder without the tables names what it lacks.
    try {
        // This folder was never created. The message has to name the table that is looked for, not
        // merely say that something failed.
        TBalanceImport(Target).Import(Dir.filePath(QStringLiteral("kosong")), 2025);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("glaccnt.db"))) << e.Message().toStdString();
    }
}

// An account's budget row of the year carries into next year's budget row; the actual row's
// closing balance is the actual opening balance, whichever of the two comes first.
TEST_F(BalanceImportTest, ABudgetRowOfTheYearNeverBecomesTheActualOpeningBalance)
{
    TParadoxTable figures = Figures({{"1101", 2025, 1000, {250.25, -50}}, {"1101", 2025, 7000, {}}, {"1201", 2025, 300, {}}});
    const int kind = figures.FieldIndex(QStringLiteral("ActualBudget"));
    // Figures marks its rows A, so the second one is turned into the budget row here. It belongs
    // to the same account and year as the first, and the mark alone tells them apart.
    figures.Rows[1][kind] = QStringLiteral("B");
    figures.Write(Source + QStringLiteral("/GLACTUAL.DB"));
    TBalanceImport import(Target);
    // Three balances: the actual and the budget row of 1101 and the actual row of 1201. The
    // target's existing row of 2026 takes the actual one, and the budget gets a new row.
    EXPECT_EQ(import.Import(Source, 2025).BalancesWritten, 3);
    EXPECT_EQ(TargetRows(QStringLiteral("glactual.db")),
              (QStringList{QStringLiteral("1101|2026|A|1200.25"), QStringLiteral("1101|2026|B|7000"), QStringLiteral("1201|2026|A|300")}));
}

// A source account number longer than the target's account field is refused: cut to the field
// it would become another account (here the target's own 1101).
TEST_F(BalanceImportTest, AnAccountLongerThanTheTargetsFieldIsRefusedNotCut)
{
    // Each pass narrows the account field of one of the two target tables, since the limit has to
    // be checked in both, whichever is the tighter.
    for (const char* table : {"glaccnt.db", "glactual.db"}) {
        SCOPED_TRACE(table);
        TParadoxTable accounts = Accounts({{"1101", "Kas kantor", 7}});
        TParadoxTable figures = Figures({{"1101", 2026, 5, {1}}});
        (QLatin1String(table) == QLatin1String("glaccnt.db") ? accounts : figures).Fields[0].Length = 4;
        accounts.Write(Target + QStringLiteral("/glaccnt.db"));
        figures.Write(Target + QStringLiteral("/glactual.db"));
        // Cut to four characters, 11011 would read 1101 and its 900 would overwrite the balance of
        // the target's cash account.
        Accounts({{"11011", "Kas cabang", 7}}).Write(Source + QStringLiteral("/GLACCNT.DB"));
        Figures({{"11011", 2025, 900, {}}}).Write(Source + QStringLiteral("/GLACTUAL.DB"));
        // Both tables joined into one value, so a single comparison after the refusal covers the
        // two.
        const QByteArray before = QByteArray(Bytes(QStringLiteral("glaccnt.db")) + Bytes(QStringLiteral("glactual.db")));
        try {
            TBalanceImport(Target).Import(Source, 2025);
            ADD_FAILURE() << "the account was cut";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Akun 11011 tidak muat di kolom akun %1/%2 (4 karakter).").arg(Target, QLatin1String(table)));
        }
        EXPECT_EQ(QByteArray(Bytes(QStringLiteral("glaccnt.db")) + Bytes(QStringLiteral("glactual.db"))), before);
    }
}

// What cannot be imported is told in Indonesian, naming the table or the account, and the target
// stays as it was: a damaged table, a table without a field the import needs, and a figure whose
// balance no amount can hold (a float of the table is far wider than the money type).
TEST_F(BalanceImportTest, WhatCannotBeImportedIsToldInIndonesianAndTheTargetStays)
{
    const QByteArray accounts = Bytes(QStringLiteral("glaccnt.db")), figures = Bytes(QStringLiteral("glactual.db"));
    const QString folder = Dir.filePath(QStringLiteral("asing"));
    QDir().mkpath(folder);
    const QString sourceFigures = folder + QStringLiteral("/glactual.db");
    QFile::copy(Source + QStringLiteral("/GLACCNT.DB"), folder + QStringLiteral("/glaccnt.db"));
    QByteArray cut;
    {
        QFile f(Source + QStringLiteral("/GLACTUAL.DB"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cut = f.readAll().left(700);
    }
    TParadoxTable noYear = Figures({{"1101", 2025, 10, {}}});
    // Only the field's name is changed, so the table can still be read and fails on the missing
    // column, not as damaged.
    noYear.Fields[1].Name = QStringLiteral("Tahun");
    const auto writeBytes = [&](const QByteArray& bytes) {
        QFile f(sourceFigures);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // Each case writes its own figures table when its turn comes, and the message is compared in
    // full. In the case of 10^15 a good row stands before the bad one, so a balance already worked
    // out must not reach the target either.
    struct Case {
        const char* name;
        std::function<void()> write;
        QString message;
    } cases[] = {
        {"cut short", [&] { writeBytes(cut); },
         QStringLiteral("Tabel %1 tidak dapat dibaca: bukan tabel Paradox, atau rusak atau terpotong").arg(sourceFigures)},
        {"a text file", [&] { writeBytes("GLAccount;GLYear\r\n1101;2025\r\n"); },
         QStringLiteral("Tabel %1 tidak dapat dibaca: bukan tabel Paradox, atau rusak atau terpotong").arg(sourceFigures)},
        {"no year field", [&] { noYear.Write(sourceFigures); },
         QStringLiteral("Tabel %1 tidak dapat dibaca: tidak memiliki kolom GLYear").arg(sourceFigures)},
        {"an opening balance of 10^15", [&] { Figures({{"1201", 2025, 1, {}}, {"1101", 2025, 1e15, {}}}).Write(sourceFigures); },
         QStringLiteral("Saldo akun 1101 pada tahun 2025 melampaui batas nilai uang.")},
        {"a movement of -10^17", [&] { Figures({{"1101", 2025, 0, {5, -1e17}}}).Write(sourceFigures); },
         QStringLiteral("Saldo akun 1101 pada tahun 2025 melampaui batas nilai uang.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous one's table, so a writer that did nothing could
        // not pass on an old file.
        QFile::remove(sourceFigures);
        c.write();
        try {
            TBalanceImport(Target).Import(folder, 2025);
            ADD_FAILURE() << "the import was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
        EXPECT_EQ(Bytes(QStringLiteral("glactual.db")), figures);
    }
    // An infinite figure has no place in the money type either, and it is refused before any
    // conversion is attempted.
    EXPECT_THROW(TBalanceImport::ClosingBalance(std::numeric_limits<double>::infinity(), {}), Exception);
}

// A memo is carried whole whatever its length: in the record (up to its leader), in a shared
// block of the memo file, or in a run of blocks of its own (here longer than a text field of
// any other import is taken). A memo file that is missing, cut
// short or spoilt is refused, naming the record, and the target stays as it was.
TParadoxTable AccountsWithMemos(const QList<std::pair<const char*, QString>>& rows)
{
    TParadoxTable t;
    // The 50 bytes of the memo field hold the first 40 of the text, the leader, and after it the
    // pointer into the memo file. A memo that fits in the leader needs no memo file at all.
    t.Fields = {{QStringLiteral("GLAccount"), TParadoxTable::Alpha, 30}, {QStringLiteral("AccountName"), TParadoxTable::Alpha, 60},
                {QStringLiteral("Notes"), TParadoxTable::Memo, 50}, {QStringLiteral("AccountType"), TParadoxTable::Short, 2},
                {QStringLiteral("Suspended"), TParadoxTable::Logical, 1}};
    for (const auto& [account, notes] : rows)
        t.Rows.append(QVariantList{QString::fromLatin1(account), QString(QStringLiteral("Akun ") + QLatin1String(account)), notes, 7, 0});
    return t;
}

// Makes a text of exactly this length that can be recognised again: characters count up from the
// first one, 26 in a cycle, and each seventh is an accented letter to test the encoding. Note(8,
// 'a') gives a to f, then the accented letter, then h. Different first characters keep the memos
// of one test apart.
QString Note(int length, QChar first)
{
    QString s;
    for (int i = 0; s.size() < length; ++i)
        s += i % 7 == 6 ? QChar(u'\u00e9') : QChar(first.unicode() + i % 26);
    return s;
}

TEST_F(BalanceImportTest, AMemoOfAnyLengthIsCarriedWholeAndASpoiltMemoFileIsRefused)
{
    // The lengths choose where each memo is stored: 30 fits in the record, 241 and 1500 share a
    // block with others, and 100000 needs a run of blocks. The 5000 belongs to the target's own
    // account and has to survive the import.
    const QString inRecord = Note(30, u'a'), shared = Note(241, u'b'), ownRun = Note(100000, u'c'), second = Note(1500, u'd'),
                  kept = Note(5000, u'e');
    const TParadoxTable source = AccountsWithMemos({{"1101", inRecord}, {"1102", shared}, {"1103", ownRun}, {"1104", second}, {"1105", QString()}});
    source.Write(Source + QStringLiteral("/GLACCNT.DB"));
    Figures({{"1103", 2025, 10, {}}}).Write(Source + QStringLiteral("/GLACTUAL.DB"));
    AccountsWithMemos({{"1101", kept}}).Write(Target + QStringLiteral("/glaccnt.db"));
    Figures({}).Write(Target + QStringLiteral("/glactual.db"));

    // Written and read back as it was.
    const TParadoxTable back = TParadoxTable::Read(Source + QStringLiteral("/GLACCNT.DB"));
    ASSERT_EQ(back.Rows.size(), source.Rows.size());
    const int notes = back.FieldIndex(QStringLiteral("Notes"));
    // The writer is checked before the import: if the tables did not hold the memos as given, the
    // comparisons further down would prove nothing about the import.
    for (int r = 0; r < source.Rows.size(); ++r)
        EXPECT_EQ(back.Rows[r][notes].toString(), source.Rows[r][notes].toString()) << "record " << r + 1;
    EXPECT_EQ(QFileInfo(Source + QStringLiteral("/GLACCNT.MB")).size() % 4096, 0);

    const auto targetNotes = [this] {
        const TParadoxTable t = TParadoxTable::Read(Target + QStringLiteral("/glaccnt.db"));
        QStringList out;
        for (const QVariantList& row : t.Rows)
            out << row[0].toString() + QLatin1Char('=') + row[t.FieldIndex(QStringLiteral("Notes"))].toString();
        return out;
    };
    const QStringList before = targetNotes();
    const QByteArray accounts = Bytes(QStringLiteral("glaccnt.db")), memos = Bytes(QStringLiteral("glaccnt.mb"));
    // Bytes gives an empty array for a missing file; without this check, the later comparisons
    // could pass with no memo file on either side.
    ASSERT_FALSE(memos.isEmpty());

    // Spoilt memo files of the source, each refused naming the first record it cannot give whole.
    const QString spoilt = Dir.filePath(QStringLiteral("memo-rusak"));
    QDir().mkpath(spoilt);
    QByteArray whole;
    {
        QFile f(Source + QStringLiteral("/GLACCNT.MB"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
    }
    QByteArray wrongBlock = whole;
    // The first byte of a block tells its kind, and 7 is none that the reader knows. This is the
    // block just after the header, where the memo of record 2 is stored.
    wrongBlock[4096] = char(7);
    QByteArray wrongLength = whole;
    // Changes the lowest byte of the length that the run itself states, so it no longer agrees
    // with the length in record 3.
    wrongLength[2 * 4096 + 3] = char(0x7f);
    ASSERT_GT(whole.size(), 26 * 4096); // the long memo's own run: 25 blocks from the third
    struct Case {
        const char* name;
        // No value means that no memo file is written at all, which is different from an empty
        // one.
        std::optional<QByteArray> memoFile;
        int record;
    } cases[] = {
        {"no memo file", std::nullopt, 2},
        {"cut in the long memo's blocks", whole.left(20 * 4096), 3},
        {"cut in its header", whole.left(100), 2},
        {"a block of no memo kind", wrongBlock, 2},
        {"a run whose length is not the record's", wrongLength, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, since QFile::copy does not overwrite an existing
        // file and an old memo file would hide a missing one.
        for (const QString& name : QDir(spoilt).entryList(QDir::Files))
            QFile::remove(spoilt + QLatin1Char('/') + name);
        QFile::copy(Source + QStringLiteral("/GLACCNT.DB"), spoilt + QStringLiteral("/GLACCNT.DB"));
        QFile::copy(Source + QStringLiteral("/GLACTUAL.DB"), spoilt + QStringLiteral("/GLACTUAL.DB"));
        if (c.memoFile) {
            QFile f(spoilt + QStringLiteral("/GLACCNT.MB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.memoFile);
        }
        // The expected number is the first record that cannot be given whole. Record 1 lies within
        // the table and never fails. Cut after 20 blocks, the shared block of record 2 is still
        // there and only the long memo breaks, hence 3; without a header, record 2 already fails.
        ExpectMemoRefused(spoilt, c.record);
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.mb")), memos);
        EXPECT_EQ(targetNotes(), before);
    }

    // The import carries every memo whole and keeps the target's own.
    TBalanceImport import(Target);
    // Four of the five source accounts are new. 1101 is in the target already, so neither its name
    // nor its memo is touched.
    EXPECT_EQ(import.Import(Source, 2025).AccountsAdded, 4);
    EXPECT_EQ(targetNotes(), (QStringList{QStringLiteral("1101=") + kept, QStringLiteral("1102=") + shared, QStringLiteral("1103=") + ownRun,
                                          QStringLiteral("1104=") + second, QStringLiteral("1105=")}));
    // Two tables and one memo file, with no working copy left over.
    EXPECT_EQ(QDir(Target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);
}

// Memo pointers and memo files made to mislead the reader: a pointer or a length beyond the file,
// a block named twice, a slot outside its block's table, a length of 2^31, an empty memo file or
// a folder in its place. Each is refused in Indonesian naming the record, and the target stays.
TEST_F(BalanceImportTest, AMemoPointerOrMemoFileMadeToMisleadIsRefusedNamingTheRecord)
{
    const QString shared = Note(241, u'b'), ownRun = Note(100000, u'c');
    AccountsWithMemos({{"1101", Note(30, u'a')}, {"1102", shared}, {"1103", ownRun}}).Write(Source + QStringLiteral("/GLACCNT.DB"));
    Figures({{"1103", 2025, 10, {}}}).Write(Source + QStringLiteral("/GLACTUAL.DB"));
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray table = read(Source + QStringLiteral("/GLACCNT.DB")), memoFile = read(Source + QStringLiteral("/GLACCNT.MB"));
    ASSERT_GT(memoFile.size(), 4096);
    // Where each record keeps its memo's pointer: right after the leader (the field's first 40 bytes).
    const auto pointerAt = [&](const QString& memo) {
        // Finds the record by the leader of its memo, which is unique because the memos begin with
        // different characters, and steps over the leader's 40 bytes. Not found gives -1, which
        // the assertions below catch before it is used as an offset.
        const qsizetype at = table.indexOf(memo.left(40).toLatin1());
        return at < 0 ? qsizetype(-1) : at + 40;
    };
    const qsizetype sharedPointer = pointerAt(shared), runPointer = pointerAt(ownRun);
    ASSERT_GT(sharedPointer, 0);
    ASSERT_GT(runPointer, 0);
    // Reads four bytes, lowest first, as the pointer fields of the table and the lengths in the
    // memo file are stored; put32 is its counterpart for writing.
    const auto le32 = [](const QByteArray& b, qsizetype at) {
        return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 | quint32(uchar(b[at + 3])) << 24;
    };
    const auto put32 = [](QByteArray& b, qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // The lowest byte of the pointer is the slot in the block, and the rest is the block's offset
    // in the memo file. A value of 0x103F, for example, would be slot 0x3F of the block at 0x1000.
    const quint32 sharedBlock = le32(table, sharedPointer) & 0xffffff00u, sharedSlot = le32(table, sharedPointer) & 0xffu;
    const quint32 runBlock = le32(table, runPointer) & 0xffffff00u;
    // These three checks confirm the layout that the cases rely on: the memo's length follows the
    // pointer, and a block begins with its kind, 3 for a shared one and 2 for a run. If the writer
    // changes, the test stops here and does not alter the wrong bytes.
    ASSERT_EQ(le32(table, sharedPointer + 4), 241u);
    ASSERT_EQ(uchar(memoFile[sharedBlock]), 3);
    ASSERT_EQ(uchar(memoFile[runBlock]), 2);
    // The table of slots begins 12 bytes into the block and has 5 bytes per slot, so slot 63 would
    // be at 12 + 63 * 5 = 327. The first byte of an entry gives the place of the text in the block
    // and the second its size in units.
    const qsizetype entry = sharedBlock + 12 + sharedSlot * 5;

    // Changes a copy, so each case differs from the good table by its own change only. It runs
    // while the array is being built, and the case keeps the finished bytes.
    const auto withTable = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray b = table;
        change(b);
        return b;
    };
    const auto withMemos = [&](const std::function<void(QByteArray&)>& change) {
        QByteArray b = memoFile;
        change(b);
        return b;
    };
    // Record 2 has the shared memo and record 3 the run, so the expected number follows from whose
    // pointer or block was changed. Record 1 keeps its memo in the table and is never the one
    // named.
    struct Case {
        const char* name;
        QByteArray table;
        std::optional<QByteArray> memos; // none: a folder stands where the memo file was
        int record;
    } cases[] = {
        {"a length of 2^31", withTable([&](QByteArray& b) { put32(b, sharedPointer + 4, 0x80000000u); }), memoFile, 2},
        {"a length of 2^32 - 1", withTable([&](QByteArray& b) { put32(b, sharedPointer + 4, 0xffffffffu); }), memoFile, 2},
        {"a block far beyond the file", withTable([&](QByteArray& b) { put32(b, sharedPointer, 0xffffff00u | sharedSlot); }), memoFile, 2},
        {"a block inside another", withTable([&](QByteArray& b) { put32(b, sharedPointer, (sharedBlock + 0x100) | sharedSlot); }), memoFile, 2},
        {"the header block", withTable([&](QByteArray& b) { put32(b, sharedPointer, sharedSlot); }), memoFile, 2},
        {"a slot outside the table", withTable([&](QByteArray& b) { b[sharedPointer] = char(200); }), memoFile, 2},
        {"the shared block named as a run", withTable([&](QByteArray& b) { put32(b, runPointer, sharedBlock | 0xffu); }), memoFile, 3},
        {"the run named as a slot", withTable([&](QByteArray& b) { put32(b, sharedPointer, runBlock | sharedSlot); }), memoFile, 2},
        {"a slot beyond its block's end", table, withMemos([&](QByteArray& b) { b[entry] = char(255); b[entry + 1] = char(255); }), 2},
        {"a slot of no units", table, withMemos([&](QByteArray& b) { b[entry + 1] = char(0); }), 2},
        {"a run of 65535 blocks and 2^31 bytes", withTable([&](QByteArray& b) { put32(b, runPointer + 4, 0x80000000u); }),
         withMemos([&](QByteArray& b) {
             // The two bytes after the kind are the number of blocks in the run and the next four
             // its length. The length is set to the same 2^31 as in the record, so the two agree
             // and the refusal has to come from the size of the file.
             b[runBlock + 1] = char(0xff);
             b[runBlock + 2] = char(0xff);
             put32(b, runBlock + 3, 0x80000000u);
         }),
         3},
        {"an empty memo file", table, QByteArray(), 2},
        {"a folder in the memo file's place", table, std::nullopt, 2},
    };
    const QByteArray accounts = Bytes(QStringLiteral("glaccnt.db")), figures = Bytes(QStringLiteral("glactual.db"));
    const QString spoilt = Dir.filePath(QStringLiteral("memo-palsu"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the whole folder, as the previous case may have left a folder where the memo
        // file belongs, which removing files alone would not clear.
        QDir(spoilt).removeRecursively();
        QDir().mkpath(spoilt);
        QFile::copy(Source + QStringLiteral("/GLACTUAL.DB"), spoilt + QStringLiteral("/GLACTUAL.DB"));
        {
            QFile f(spoilt + QStringLiteral("/GLACCNT.DB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.table);
        }
        if (c.memos) {
            QFile f(spoilt + QStringLiteral("/GLACCNT.MB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.memos);
        } else {
            ASSERT_TRUE(QDir().mkpath(spoilt + QStringLiteral("/GLACCNT.MB")));
        }
        ExpectMemoRefused(spoilt, c.record);
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
        EXPECT_EQ(Bytes(QStringLiteral("glactual.db")), figures);
    }
}

// Another program holding a table: a child process takes the lock and keeps it until the test
// closes the pipe it waits on (it also ends when the test does).
class TLockingProgram {
public:
    // Two pipes connect the processes: the child reports on the first that it has the lock and
    // waits on the second until the parent lets go. If a pipe cannot be made, the object stays as
    // not holding, which the test has to check through Held.
    explicit TLockingProgram(const QString& path)
    {
        int ready[2], hold[2];
        if (pipe(ready) != 0 || pipe(hold) != 0)
            return;
        // Made before the fork, so that the child has no memory to allocate: after a fork in a
        // process with several threads, only plain system calls can be relied on.
        const QByteArray name = QFile::encodeName(path);
        FPid = fork();
        if (FPid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const int fd = ::open(name.constData(), O_RDONLY);
            // The byte is sent only once the lock is held, so the parent cannot go on too early.
            if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(ready[1], "x", 1) == 1) {
                char c;
                // Nothing is ever written to this pipe, so the read waits until the parent's end
                // is closed. The child has closed its own copy of that end; otherwise it would
                // wait for itself forever.
                while (::read(hold[0], &c, 1) > 0) {
                }
            }
            // Leaves without running the exit handlers and destructors inherited from the test
            // program, which belong to the parent.
            _exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        FHold = hold[1];
        // The parent has closed its writing end, so a child that ends without the lock makes the
        // poll return at once and the read give 0. The ten seconds apply only to a child that
        // hangs.
        pollfd p{ready[0], POLLIN, 0};
        char c = 0;
        FHeld = ::poll(&p, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~TLockingProgram()
    {
        // Closing the pipe is what ends the child's wait, so it has to come before waitpid; the
        // other way round, both would wait for each other. Once waitpid returns, the child's
        // descriptors and its lock are gone, and the next table can be tried.
        if (FHold >= 0)
            ::close(FHold);
        if (FPid > 0)
            ::waitpid(FPid, nullptr, 0);
    }
    bool Held() const { return FHeld; }

private:
    pid_t FPid = -1;
    int FHold = -1;
    bool FHeld = false;
};

// The tables are the import's alone while it runs: a table another program holds, or a second
// import into the same folder, is told in Indonesian and nothing is written; once free, the import
// runs.
TEST_F(BalanceImportTest, ATableInUseOrASecondImportIntoTheSameFolderIsRefused)
{
    const QByteArray accounts = Bytes(QStringLiteral("glaccnt.db")), figures = Bytes(QStringLiteral("glactual.db"));
    const QString inUse = QStringLiteral("Tabel %1 sedang dipakai program lain. Tutup program itu, lalu ulangi.");
    for (const QString& table : QStringList{Target + QStringLiteral("/glaccnt.db"), Target + QStringLiteral("/glactual.db"),
                                            Source + QStringLiteral("/GLACCNT.DB"), Source + QStringLiteral("/GLACTUAL.DB")}) {
        SCOPED_TRACE(table.toStdString());
        TLockingProgram other(table);
        // Without the lock in place, the import would run and the test would blame it wrongly.
        ASSERT_TRUE(other.Held());
        try {
            TBalanceImport(Target).Import(Source, 2025);
            ADD_FAILURE() << "the import ran beside the other program";
        } catch (const Exception& e) {
            // The source tables are protected too, though they are only read: another program
            // could change them between two reads.
            EXPECT_EQ(e.Message(), inUse.arg(table));
        }
        EXPECT_EQ(Bytes(QStringLiteral("glaccnt.db")), accounts);
        EXPECT_EQ(Bytes(QStringLiteral("glactual.db")), figures);
    }

    // A second import starting while the first writes its copies.
    TBalanceImport first(Target);
    QString refused;
    first.OnRecordWritten = [&](int written) {
        if (written != 1)
            return;
        try {
            // Another year into the same folder: the refusal goes by the folder being written, not
            // by what is imported.
            TBalanceImport(Target).Import(Source, 2024);
            refused = QStringLiteral("taken");
        } catch (const Exception& e) {
            // Kept and not passed on, as an exception out of this callback would make the first
            // import fail.
            refused = e.Message();
        }
    };
    EXPECT_EQ(first.Import(Source, 2025).BalancesWritten, 2);
    EXPECT_EQ(refused, QStringLiteral("Folder %1 sedang ditulis oleh impor lain. Tunggu sampai selesai, lalu ulangi.").arg(Target));
    EXPECT_EQ(TargetRows(QStringLiteral("glactual.db")),
              (QStringList{QStringLiteral("1101|2026|A|1200.25"), QStringLiteral("1201|2026|A|0.0006")}));
    // Free again once the first has ended.
    EXPECT_EQ(TBalanceImport(Target).Import(Source, 2024).BalancesWritten, 1);
}

// A program that held a table and died (killed, no chance to unlock) leaves no lock behind: the
// import runs.
TEST_F(BalanceImportTest, ATableLockOfAProgramThatDiedIsGoneWithIt)
{
    const QByteArray name = QFile::encodeName(Target + QStringLiteral("/glaccnt.db"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int fd = ::open(name.constData(), O_RDONLY);
        // Waits with the lock held and nothing to wake it but a signal, so the process can end
        // only by being killed.
        if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(ready[1], "x", 1) == 1)
            ::pause();
        _exit(0);
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char c = 0;
    // Makes sure that the lock is held before the import is tried, so the refusal below is caused
    // by it.
    ASSERT_TRUE(::poll(&p, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1);
    ::close(ready[0]);
    EXPECT_THROW(TBalanceImport(Target).Import(Source, 2025), Exception);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // By now the dead process has been waited for, so its descriptors are closed and the kernel
    // has dropped the lock. Without that wait, this import could still come too early.
    EXPECT_EQ(TBalanceImport(Target).Import(Source, 2025).BalancesWritten, 2);
}

TEST(BalanceImportRounding, TheClosingBalanceRoundsEachStepToTheNearestTenThousandthHalfToEven)
{
    const double none[12] = {};
    const double moves[12] = {250.25, -50};
    const double halves[12] = {0.00025, 0.00035};
    // Plain amounts need no rounding: 1000 + 250.25 - 50.
    EXPECT_EQ(TBalanceImport::ClosingBalance(1000, moves).ToString(), QStringLiteral("1200.25"));
    EXPECT_EQ(TBalanceImport::ClosingBalance(0.00005, none).ToString(), QStringLiteral("0"));
    // 3.5 ten-thousandths go to the even 4, while the 0.5 of the line above goes to 0: a half goes
    // up or down depending on its neighbours.
    EXPECT_EQ(TBalanceImport::ClosingBalance(0.00035, none).ToString(), QStringLiteral("0.0004"));
    EXPECT_EQ(TBalanceImport::ClosingBalance(0.00005, halves).ToString(), QStringLiteral("0.0006"));
    // The rule is the same below zero: -2.5 ten-thousandths go to -2, the even neighbour, and not
    // to -3.
    EXPECT_EQ(TBalanceImport::ClosingBalance(-0.00025, none).ToString(), QStringLiteral("-0.0002"));
}

} // namespace consoltest
