// A branch's file and the exchange between the two company files in the real program, keys only:
// the built `kestrova` on a display of its own with a new installation's settings, a company made
// through File > New with the quick setup's chart of accounts. Berkas > Buat Cabang Baru makes the
// branch's file beside the company's; a journal voucher is typed into the company (Aktivitas >
// Buku Besar > Bukti Jurnal Umum), ticked in Berkas > Ekspor Impor Transaksi and exported through
// its save dialog; the branch's file is opened (Berkas > Buka/Masuk) and the file imported
// through the same window's "Impor". The closed branch file is then read back: the voucher with
// its number, date, memo and lines as the company holds them, posted into the branch's ledger.
// The screenshots stay in walk-shots/branch.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"
#include "walk/FeatureWalk.h"
#include "walk/ReportWalk.h"
#include "walk/TradingWalk.h"
#include "walk/WalkCompany.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

class BranchWalk : public TWalkTest {
protected:
    BranchWalk() : TWalkTest(QStringLiteral("pusat.gdb")) {}
    QString Branch() const { return FFolder.path() + QStringLiteral("/CABANG.GDB"); }
    QString Exchange() const { return FFolder.path() + QStringLiteral("/kirim-ke-cabang.xml"); }
};

namespace branchwalk {

using reportwalk::Shown;

const QString NewBranchWindow = QStringLiteral("Buat Cabang Baru");
const QString Information = QStringLiteral("Informasi");
const QString OpenDatabase = QStringLiteral("Buka Database");
const QString AccountSearch = QStringLiteral("Akun Buku Besar");

// The message box of that title with the keyboard: OK (Enter).
void AnswerOK(TXClerk& clerk, const QString& title, int milliseconds = 30000)
{
    ASSERT_TRUE(clerk.WaitForWindow(title, milliseconds)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the message shown"));
    Shown(clerk, QStringLiteral("message"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(title)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the message gone"));
}

// Berkas > Buat Cabang Baru (its N): "Nama Berkas" (Alt+B) the branch's name typed over the one
// offered, "Buat" (Alt+U); the notice that it was made, OK.
void MakeBranch(TXClerk& clerk, const QString& name)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("b"), QStringLiteral("n")});
    ASSERT_TRUE(clerk.WaitForWindow(NewBranchWindow)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Press({QStringLiteral("alt+b"), QStringLiteral("ctrl+a")});
    clerk.Type(name);
    Shown(clerk, QStringLiteral("new-branch"));
    clerk.Press(QStringLiteral("alt+u"));
    ASSERT_NO_FATAL_FAILURE(AnswerOK(clerk, Information, 180000));
    Shown(clerk, QStringLiteral("branch-made"));
}

// Aktivitas > Buku Besar > Bukti Jurnal Umum (A, K, J): the date as offered; "Keterangan" (Alt+E)
// typed; Tab into the grid: the bank's account (110102) taken from the account search its first
// digit brings up, Tab to the debit, the amount; Down for the second line, the cash account
// (110101) from the search; Ctrl+S with its cell still open (the line takes the balance).
void TypeVoucher(TXClerk& clerk, const QString& memo, const QString& amount)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("j")});
    clerk.WaitUntilIdle(QStringLiteral("the page shown"));
    Shown(clerk, QStringLiteral("voucher-new"));
    clerk.Press(QStringLiteral("alt+e"));
    clerk.Type(memo);
    clerk.Press(QStringLiteral("Tab"));
    Shown(clerk, QStringLiteral("voucher-grid"));
    ASSERT_NO_FATAL_FAILURE(featurewalk::TakeFromSearch(clerk, AccountSearch, QStringLiteral("110102")));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(amount);
    clerk.Press(QStringLiteral("Down"));
    ASSERT_NO_FATAL_FAILURE(featurewalk::TakeFromSearch(clerk, AccountSearch, QStringLiteral("110101")));
    Shown(clerk, QStringLiteral("voucher-typed"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Shown(clerk, QStringLiteral("voucher-saved"));
}

// Berkas > Ekspor Impor Transaksi (its O): the page with the keyboard.
void OpenExchange(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("b"), QStringLiteral("o")});
    clerk.WaitUntilIdle(QStringLiteral("the page shown"));
    Shown(clerk, QStringLiteral("exchange"));
}

// The file dialog the window opens, the path typed over what it offers, Enter.
void TypeIntoFileDialog(TXClerk& clerk, const QString& path, const QString& step)
{
    clerk.Settle(800);
    clerk.WaitUntilIdle(QStringLiteral("the dialog shown"));
    const QString title = clerk.ActiveTitle();
    Shown(clerk, step + QStringLiteral("-dialog"));
    clerk.Press(QStringLiteral("ctrl+a"));
    clerk.Type(path);
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(title)) << title.toStdString() << " " << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the dialog gone"));
}

// "Centang Semua" (Alt+C), "Ekspor" (Alt+E) into the file, the notice "Selesai Mengekspor Data" OK.
void ExportAll(TXClerk& clerk, const QString& file)
{
    clerk.Press(QStringLiteral("alt+c"));
    Shown(clerk, QStringLiteral("exchange-ticked"));
    clerk.Press(QStringLiteral("alt+e"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoFileDialog(clerk, file, QStringLiteral("export")));
    ASSERT_NO_FATAL_FAILURE(AnswerOK(clerk, Question, 120000));
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
}

// Berkas > Buka/Masuk (its U): the company closed (Ya to "Tutup Data?", Tidak to the backup),
// "Buka Database" the file's name typed, Enter; the sign-in as the SUPERVISOR it offers, without a
// password (Tidak to setting one now).
void OpenCompanyFile(TXClerk& clerk, const QString& file)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("b"), QStringLiteral("u")});
    // "Tutup Data?" Ya, Tidak to the backup on closing, as on leaving.
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    Shown(clerk, QStringLiteral("close-question"));
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    Shown(clerk, QStringLiteral("backup-question"));
    clerk.Press(QStringLiteral("t"));
    ASSERT_TRUE(clerk.WaitForWindow(OpenDatabase)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Type(file);
    Shown(clerk, QStringLiteral("open-database"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitForWindow(SignIn, 120000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    // The user who signed in last is offered, the keyboard in the password.
    Shown(clerk, QStringLiteral("branch-sign-in"));
    clerk.Press(QStringLiteral("Return"));
    // "Set a password now?": Tidak, as for the company.
    ASSERT_TRUE(clerk.WaitForWindow(Question)) << ShownTitles(clerk);
    Shown(clerk, QStringLiteral("branch-password-question"));
    clerk.Press(QStringLiteral("alt+t"));
    ASSERT_TRUE(clerk.WaitUntilGone(SignIn)) << ShownTitles(clerk);
    ASSERT_TRUE(clerk.WaitUntilGone(Question)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the sign-in"));
    Shown(clerk, QStringLiteral("branch-signed-in"));
    // the main window's caption names the company and the file opened
    ASSERT_TRUE(clerk.WaitForWindowStarting(MainWindow)) << ShownTitles(clerk);
    EXPECT_TRUE(clerk.WindowTitles().filter(MainWindow).join(u'|').endsWith(QStringLiteral("[%1]").arg(file))) << ShownTitles(clerk);
}

// "Impor" (Alt+M) of the file; the notices "1 Data Diimpor. 0 Data Gagal Diimpor" and "Selesai
// Mengimpor Data", one after the other under the same title, each OK.
void Import(TXClerk& clerk, const QString& file)
{
    clerk.Press(QStringLiteral("alt+m"));
    ASSERT_NO_FATAL_FAILURE(TypeIntoFileDialog(clerk, file, QStringLiteral("import")));
    ASSERT_TRUE(clerk.WaitForWindow(Question, 120000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the message shown"));
    Shown(clerk, QStringLiteral("import-counted"));
    clerk.Press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(AnswerOK(clerk, Question));
    Shown(clerk, QStringLiteral("imported"));
}

} // namespace branchwalk

TEST_F(BranchWalk, AVoucherOfTheCompanyIsExportedAndImportedIntoItsNewBranch)
{
    using namespace branchwalk;
    using tradingwalk::CloseWindowsThroughMenuBar;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("branch")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    ASSERT_NO_FATAL_FAILURE(walkcompany::StandardDataQuickSetup(clerk, QStringLiteral("PT Induk Jaya")));
    ASSERT_NO_FATAL_FAILURE(MakeBranch(clerk, QStringLiteral("CABANG")));
    ASSERT_TRUE(QFile::exists(Branch())) << Branch().toStdString();
    ASSERT_NO_FATAL_FAILURE(TypeVoucher(clerk, QStringLiteral("Modal kerja cabang"), QStringLiteral("5000000")));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenExchange(clerk));
    ASSERT_NO_FATAL_FAILURE(ExportAll(clerk, Exchange()));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenCompanyFile(clerk, Branch()));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(OpenExchange(clerk));
    ASSERT_NO_FATAL_FAILURE(Import(clerk, Exchange()));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    // ---- the voucher in the company: its number, date and memo, and its lines
    const QString voucher = QStringLiteral("select JVNUMBER || '|' || TRANSDATE || '|' || TRANSDESCRIPTION from JV where SOURCE = 'GL' "
                                           "and TRANSTYPE = 'JV'");
    const QString lines = QStringLiteral("select d.SEQ || '|' || d.GLACCOUNT || '|' || cast(d.GLAMOUNT as bigint) from JVDET d join JV j on "
                                         "j.JVID = d.JVID where j.SOURCE = 'GL' and j.TRANSTYPE = 'JV' order by d.SEQ");
    const QString posted = QStringLiteral("select h.GLACCOUNT || '|' || cast(h.BASEAMOUNT as bigint) from GLHIST h join JV j on "
                                          "j.GLHISTID = h.GLHISTID where j.SOURCE = 'GL' and j.TRANSTYPE = 'JV' order by h.SEQ");
    const QStringList inCompany = RowsOnFile(Company(), voucher);
    ASSERT_EQ(inCompany.size(), 1) << RowsOnFile(Company(), QStringLiteral("select SOURCE || '/' || TRANSTYPE || '|' || JVNUMBER from JV"))
                                          .join(u' ').toStdString();
    EXPECT_EQ(inCompany[0].section(u'|', 1, 1), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(inCompany[0].section(u'|', 2), QStringLiteral("Modal kerja cabang"));
    EXPECT_EQ(RowsOnFile(Company(), lines), (QStringList{QStringLiteral("0|110102|5000000"), QStringLiteral("1|110101|-5000000")}));
    EXPECT_EQ(RowsOnFile(Company(), posted), (QStringList{QStringLiteral("110102|5000000"), QStringLiteral("110101|-5000000")}));
    // ---- the branch holds it as the company does, taken from the file and posted into its ledger
    EXPECT_EQ(RowsOnFile(Branch(), voucher), inCompany);
    EXPECT_EQ(RowsOnFile(Branch(), lines), RowsOnFile(Company(), lines));
    EXPECT_EQ(RowsOnFile(Branch(), posted), RowsOnFile(Company(), posted));
    EXPECT_EQ(RowsOnFile(Branch(), QStringLiteral("select count(*) from JV where IMPORTEDTRANSACTIONID is not null")), QStringList{QStringLiteral("1")});
}
