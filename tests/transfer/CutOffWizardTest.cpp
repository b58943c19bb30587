// The cut-off as a clerk runs it: the wizard's pages walked with the keyboard, the period end of
// the cut-off month answered in its own window, the proposed file name taken, the run, the end
// page; the new company has the old one's balances, passes the structure compare and signs its
// user in. A company another user is signed in to is refused on the first page.
#include "CutOffFixture.h"
#include "transfer/CutOffForm.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "dbadmin/DBComparerDM.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "ledger/PeriodEndForm.h"
#include "support/IndonesianMessages.h"
#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

using namespace cutofftest;

namespace {

class CutOffWizardTest : public CutOffBooksTest {
protected:
    void SetUp() override
    {
        CutOffBooksTest::SetUp();
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        CutOffBooksTest::TearDown();
    }
    std::unique_ptr<TformCutOff> Wizard(TIBDatabase& db)
    {
        auto form = std::make_unique<TformCutOff>(nullptr, &db, 1, LocalInfo(OldPath));
        form->AfterConstruction();
        form->Driver().GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The pages walked with Enter at 30 June 2026, the period end answered, the file company1.fdb.
    void RunToTheEnd(TformCutOff* w)
    {
        w->RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
        Enter(w);
        w->edtCutOffDate()->setFocus();
        w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
        for (int page = 1; page <= 5; ++page)
            Enter(w);
        ASSERT_EQ(w->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
        w->edtFileName()->selectAll();
        QTest::keyClicks(w->edtFileName(), QStringLiteral("company1.fdb"));
        Enter(w);
    }
    // A customer without a type, which the customer card refuses, whose balance holds a journal
    // entry no voucher holds (so that only the card could carry it).
    void RefusedCustomerBalance()
    {
        Exec(OldPath, {QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = null where ID = %1").arg(ledgertest::Customer),
                       QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, "
                                      "PRIMEAMOUNT, PERSONID) values (9001, 0, '%1', '2026-02-01', 2026, 2, 500, 500, %2)")
                           .arg(QLatin1String(ledgertest::Accounts::Receivable))
                           .arg(ledgertest::Customer),
                       QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, "
                                      "PRIMEAMOUNT) values (9001, 1, '%1', '2026-02-01', 2026, 2, -500, -500)")
                           .arg(QLatin1String(ledgertest::Accounts::Sales))});
    }
    // Stock per item and warehouse (receipts and issues on their warehouse, transfers from one to
    // the other), and per item its quantity and the average cost its last movement left, by plain
    // statements at the date.
    static QStringList PlainStock(const QString& path, const QDate& date)
    {
        const QString d = date.toString(Qt::ISODate);
        QStringList rows = Rows(path, QStringLiteral(
            "select X.ITEMNO, X.WH, sum(X.QTY) from (select ITEMNO, WAREHOUSEID WH, QUANTITY QTY from ITEMHIST where TXDATE <= '%1' "
            "union all select t.ITEMNO, w.TOWHID, t.QUANTITY from WTRANDET t join WTRAN w on w.TRANSFERID = t.TRANSFERID where w.TRANSFERDATE <= '%1' "
            "union all select t.ITEMNO, w.FROMWHID, -t.QUANTITY from WTRANDET t join WTRAN w on w.TRANSFERID = t.TRANSFERID "
            "where w.TRANSFERDATE <= '%1') X group by 1, 2 having sum(X.QTY) <> 0 order by 1, 2").arg(d));
        rows << Rows(path, QStringLiteral("select 'V', h.ITEMNO, sum(h.QUANTITY), (select first 1 x.COSTAVR from ITEMHIST x where x.ITEMNO = h.ITEMNO "
                                          "and x.TXDATE <= '%1' order by x.TXDATE desc, x.ITEMHISTID desc) from ITEMHIST h where h.TXDATE <= '%1' "
                                          "group by h.ITEMNO order by 2").arg(d));
        return rows;
    }
    // Every item document after 30 June as it stands.
    static QStringList DocumentsAfter(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select a.ADJNO, a.ADJDATE, a.ADJACCOUNT, a.WAREHOUSEID, d.ITEMNO, d.WAREHOUSEID, d.QTYDIFFERENCE, d.VALUEDIFFERENCE "
            "from ITEMADJ a join ITADJDET d on d.ITEMADJID = a.ITEMADJID where a.ADJDATE > '2026-06-30' order by 1, 5"));
        rows << Rows(path, QStringLiteral("select m.TRANSFERNO, m.TRANSFERDATE, m.FROMWHID, m.TOWHID, d.ITEMNO, d.QUANTITY from WTRAN m "
                                          "join WTRANDET d on d.TRANSFERID = m.TRANSFERID where m.TRANSFERDATE > '2026-06-30' order by 1, 5"));
        rows << Rows(path, QStringLiteral("select j.JVNUMBER, j.TRANSDATE, h.GLACCOUNT, h.BASEAMOUNT, h.PRIMEAMOUNT, h.DEPTID, h.PROJECTID, h.PERSONID "
                                          "from JV j join GLHIST h on h.GLHISTID = j.GLHISTID where j.TRANSDATE > '2026-06-30' and j.SOURCE = 'GL' "
                                          "order by 1, 3, 4"));
        return rows;
    }
    static void Enter(QWidget* w) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return); }
    static QString LabelText(QWidget* w, const char* name) { return w->findChild<QLabel*>(QLatin1String(name))->text(); }
    QStringList Errors;
    QStringList OpenedLogs;
    testsupport::ScriptedDialogs Dialogs;
};

} // namespace

TEST_F(CutOffWizardTest, AClerkCutsTheCompanyThroughTheWizardAndTheNewCompanyOpens)
{
    Books();
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    testsupport::ShotOfWindow(w, "cutoff-0-welcome");
    EXPECT_FALSE(w->btnPrior()->isEnabled());

    Enter(w);
    ASSERT_EQ(w->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->edtCutOffDate()->date(), QDate(QDate::currentDate().year() - (QDate::currentDate().month() == 12 && QDate::currentDate().day() == 31 ? 0 : 1), 12, 31));
    w->edtCutOffDate()->setFocus();
    w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
    EXPECT_EQ(w->edtCutOffDate()->date(), date);
    testsupport::ShotOfWindow(w, "cutoff-1-date");
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 2);
    EXPECT_EQ(LabelText(w, "lblCurrentCost"), QStringLiteral("Metode biaya Anda sekarang : AVERAGE"));
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("LblNewCost"))->isVisible());
    testsupport::ShotOfWindow(w, "cutoff-2-cost");
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 3);
    EXPECT_EQ(w->findChild<QTableWidget*>(QStringLiteral("grdMove"))->rowCount(), 61);
    testsupport::ShotOfWindow(w, "cutoff-3-move");
    Enter(w);
    testsupport::ShotOfWindow(w, "cutoff-4-ignore");
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 5);
    EXPECT_EQ(LabelText(w, "lblPE2"), QStringLiteral("Tanggal tutup buku Anda : 30 Juni 2026"));
    testsupport::ShotOfWindow(w, "cutoff-5-summary");
    // The period end of June in its own window, confirmed as the clerk would.
    QStringList periods;
    w->RunPeriodEndWindow = [&periods](TIBDatabase* database, int user, QStringList* list) {
        periods = *list;
        return ShowPeriodEnd(database, user, list);
    };
    Dialogs.Answer(mrYes);
    testsupport::WhenModalShown<TfrmPeriodEnd>(w, [](TfrmPeriodEnd* pe) {
        testsupport::ShotOfWindow(pe, "cutoff-5-period-end");
        pe->btnOK->click();
    });
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString() << Dialogs.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Dialogs.Remaining(), 0);
    EXPECT_EQ(periods, QStringList{QStringLiteral("6;2026")});
    EXPECT_EQ(w->edtFileName()->text(), QStringLiteral("COMPANY1.FDB"));
    testsupport::ShotOfWindow(w, "cutoff-6-start");
    w->edtFileName()->selectAll();
    QTest::keyClicks(w->edtFileName(), QStringLiteral("company1.fdb"));
    // The run page once, while its tasks go.
    bool shot = false;
    const auto progress = w->Driver().Context().OnProgress;
    w->Driver().SetOnProgress([&shot, progress, w] {
        progress();
        if (!shot && w->ActivePage() == 7) {
            shot = true;
            testsupport::ShotOfWindow(w, "cutoff-7-run");
        }
    });
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LabelText(w, "lblSuccess"), QStringLiteral("Berhasil..!!!"));
    EXPECT_FALSE(w->chkDelete()->isVisible());
    EXPECT_EQ(w->btnNext()->text(), QStringLiteral("Selesai"));
    EXPECT_FALSE(w->btnPrior()->isEnabled());
    EXPECT_FALSE(w->btnCancel()->isEnabled());
    testsupport::ShotOfWindow(w, "cutoff-8-end");
    EXPECT_TRUE(w->Succeeded());
    EXPECT_EQ(w->ConnectionData().DatabaseName, NewPath);
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();

    EXPECT_EQ(Balances(NewPath, date), before);
    EXPECT_EQ(Balances(OldPath, date), before);
    // The new company has the program's structure and its clerk.
    auto fresh = testsupport::OpenCompany(NewPath);
    TdmComparer comparer(nullptr, fresh.get());
    comparer.SetScriptFile(QStringLiteral(KESTROVA_DATA_SQL));
    ASSERT_TRUE(comparer.LoadScripts()) << comparer.LastError().toStdString();
    EXPECT_EQ(comparer.BuildUpgradeScript(), QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select USERNAME, JVC from USERS where USERID = 1")), QStringList{"CLERK|1"});
}

TEST_F(CutOffWizardTest, TheWizardRefusesToStartWhileAnotherUserIsSignedIn)
{
    auto db = testsupport::OpenCompany(OldPath);
    auto other = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    Enter(form.get());
    EXPECT_EQ(form->ActivePage(), 0);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Other users are signed in to this company ("))) << Errors.first().toStdString();
    other.reset();
    Errors.clear();
    Enter(form.get());
    EXPECT_EQ(form->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    // Someone who signs in while the clerk reads the pages stops the run on its page, before
    // anything is made.
    form->RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
    for (int page = 1; page < 6; ++page)
        Enter(form.get());
    ASSERT_EQ(form->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
    auto late = testsupport::OpenCompany(OldPath);
    Enter(form.get());
    EXPECT_EQ(form->ActivePage(), 6);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Other users are signed in to this company ("))) << Errors.first().toStdString();
    EXPECT_FALSE(QFile::exists(NewPath));
    EXPECT_TRUE(form->btnNext()->isEnabled());
    EXPECT_TRUE(form->btnCancel()->isEnabled());
}

TEST_F(CutOffWizardTest, TheWizardSpeaksIndonesianAndRefusesWhatItCannotCarryNamingIt)
{
    testsupport::ScopedIndonesianMessages indonesian;
    Books();
    Exec(OldPath, {QStringLiteral("insert into WO (ID, WONO, WODATE, DESCRIPTION) values (1, 'WO-1', '2026-02-01', 'Lemari')")});
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tutup Buku"));
    EXPECT_EQ(form->btnNext()->text(), QStringLiteral("&Lanjut"));
    EXPECT_EQ(LabelText(form.get(), "lblHeadWelcome"), QStringLiteral("Selamat datang di fitur Tutup Buku"));
    testsupport::ShotOfWindow(form.get(), "cutoff-0-welcome-id");
    // A work order, which the cut-off cannot carry yet: the date page is reached all the same,
    // and leaving it is refused, naming the work order with its date.
    Enter(form.get());
    ASSERT_EQ(form->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Enter(form.get());
    EXPECT_EQ(form->ActivePage(), 1);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Perusahaan ini memuat data yang belum dapat dibawa oleh tutup buku pada 31 Desember")))
        << Errors.first().toStdString();
    EXPECT_TRUE(Errors.first().endsWith(QStringLiteral(": Manufaktur - WO-1 (1 Februari 2026). Tutup buku tidak dimulai, tidak ada yang "
                                                       "diubah.\rPilih tanggal tutup buku lain di halaman ini untuk melanjutkan.")))
        << Errors.first().toStdString();
    EXPECT_TRUE(form->btnNext()->isEnabled());
    EXPECT_TRUE(form->btnPrior()->isEnabled());
}

// Ledger records after the proposed date that no document the cut-off copies holds (a fixed
// asset's, one that says only what it is): the clerk reaches the date page, is told which records
// stand in the way with their dates, types a later date on the same page and goes on.
TEST_F(CutOffWizardTest, ADateThatCannotBeCarriedNamesTheDocumentsAndTheClerkChoosesAnother)
{
    testsupport::ScopedIndonesianMessages indonesian;
    Books();
    Exec(OldPath, {QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME) values (1, 'AT-01', 'Mobil')"),
                   QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, FASSETID) values "
                                  "(9001, 0, '6201', '2026-06-03', 1, 1, 1)"),
                   QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION) values "
                                  "(9002, 0, '6201', '2026-06-02', 1, 1, 'Koreksi kas')")});
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    w->edtCutOffDate()->setFocus();
    w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("31/05/2026"));
    Enter(w);
    EXPECT_EQ(w->ActivePage(), 1);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), QStringLiteral("Perusahaan ini memuat data yang belum dapat dibawa oleh tutup buku pada 31 Mei 2026: %1 - Koreksi kas "
                                             "(2 Juni 2026), AT-01 (3 Juni 2026). Tutup buku tidak dimulai, tidak ada yang diubah.\rPilih "
                                             "tanggal tutup buku lain di halaman ini untuk melanjutkan.")
                                  .arg(CutOffText::STR_KIND_LEDGER_AFTER.Text()));
    // Another date on the same page, by keys: the wizard goes on.
    Errors.clear();
    w->edtCutOffDate()->setFocus();
    w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
    Enter(w);
    EXPECT_EQ(w->ActivePage(), 2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->Driver().GetCutOffDate(), QDate(2026, 6, 30));
}

// The date typed whole over 30 June, then the page left with the mouse on Next: the date the
// clerk typed is the driver's, even where its day is past the end of the month it replaces, and
// a date the calendar has not stays on the page as typed, refused by name in a message box the
// clerk answers with Enter; the box then still shows the typing, focused and selected, to be
// mended.
TEST_F(CutOffWizardTest, ADateTypedWholeIsTakenWholeAndAnImpossibleDayIsRefused)
{
    // The refusal is shown as the program shows it: a message box over the wizard.
    SetApplicationExceptionHandler([this](const std::exception& e) {
        Errors << QString::fromUtf8(e.what());
        TWidgetDialogService().MessageDlg(QApplication::applicationName(), QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    });
    struct Case {
        const char* typed;
        QDate stored;      // the driver's date after Next; invalid when the page refuses
        const char* error; // the refusal, empty when the wizard goes on
    };
    const Case cases[] = {
        {"31/05/2026", QDate(2026, 5, 31), ""},
        {"31/06/2026", QDate(), "'31/06/2026' bukan tanggal yang sah"},
        {"29/02/2026", QDate(), "'29/02/2026' bukan tanggal yang sah"},
        {"29/02/2028", QDate(2028, 2, 29), ""},
    };
    testsupport::ScopedIndonesianMessages indonesian;
    Books();
    auto db = testsupport::OpenCompany(OldPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Errors.clear();
        auto form = Wizard(*db);
        TformCutOff* w = form.get();
        Enter(w);
        ASSERT_EQ(w->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        w->edtCutOffDate()->setFocus();
        w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
        ASSERT_EQ(w->edtCutOffDate()->date(), QDate(2026, 6, 30));
        const QDate before = w->Driver().GetCutOffDate();
        w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w->edtCutOffDate(), QString::fromLatin1(c.typed));
        bool answered = false;
        testsupport::WhenModalShown<QMessageBox>(w, [&answered](QMessageBox* box) {
            answered = true;
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(w->btnNext(), Qt::LeftButton);
        if (c.stored.isValid()) {
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(w->ActivePage(), 2);
            EXPECT_EQ(w->Driver().GetCutOffDate(), c.stored);
        } else {
            EXPECT_EQ(w->ActivePage(), 1);
            EXPECT_EQ(Errors, QStringList{QString::fromUtf8(c.error)});
            // Nothing moved unseen: the refusal names what was typed, the driver keeps its date.
            EXPECT_EQ(w->Driver().GetCutOffDate(), before);
            // The message answered, the box shows what was typed, ready to be typed over.
            EXPECT_TRUE(answered);
            // The offscreen platform has no window manager: the wizard is made active again as a
            // desktop makes the window under a closed message box active.
            if (!QApplication::activeWindow())
                QApplication::setActiveWindow(w);
            auto* line = w->edtCutOffDate()->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->edtCutOffDate()->hasFocus(); }, 1000));
            EXPECT_EQ(line->selectedText(), QString::fromLatin1(c.typed));
            // Typed over, the mended date is taken.
            QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
            Errors.clear();
            QTest::mouseClick(w->btnNext(), Qt::LeftButton);
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(w->ActivePage(), 2);
            EXPECT_EQ(w->Driver().GetCutOffDate(), QDate(2026, 6, 30));
        }
        w->close();
    }
}

// A run that could not carry a customer's balance (the card refuses a customer without a type):
// the end page says the data is defective and offers, ticked, to remove it; the clerk unticks it
// to keep the file for inspection, and the kept file is marked as a move that did not finish.
TEST_F(CutOffWizardTest, ARunWithErrorsKeepsItsFileOnlyWhenAskedAndMarksItIncomplete)
{
    Books();
    RefusedCustomerBalance();
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    w->OpenLog = [this](const QString& file) { OpenedLogs << file; };
    RunToTheEnd(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w->Succeeded());
    EXPECT_EQ(LabelText(w, "lblSuccess"), QStringLiteral("Proses tutup buku gagal dan log kesalahan telah dibuat."));
    ASSERT_TRUE(w->chkDelete()->isVisible());
    EXPECT_TRUE(w->chkDelete()->isChecked());
    // The page says how many documents stayed behind, and so does the head of the log.
    const int errors = int(w->Driver().GetErrorLog().Errors.size());
    ASSERT_GE(errors, 1);
    const QString notCarried = QStringLiteral("%1 document(s) could not be carried into the new data.").arg(errors);
    QLabel* count = w->findChild<QLabel*>(QStringLiteral("lblNotCarried"));
    ASSERT_TRUE(count && count->isVisible());
    EXPECT_EQ(count->text(), notCarried);
    QLabel* keep = w->findChild<QLabel*>(QStringLiteral("lblKeepIncomplete"));
    ASSERT_TRUE(keep);
    EXPECT_FALSE(keep->isVisible());
    const QString log = w->Driver().GetErrorLog().GetFileName();
    QPushButton* show = w->findChild<QPushButton*>(QStringLiteral("btnShowLog"));
    ASSERT_TRUE(show->isVisible());
    show->click();
    EXPECT_EQ(OpenedLogs, QStringList{log});
    const auto logLines = [&log] {
        QFile f(log);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return lines;
    };
    ASSERT_FALSE(logLines().isEmpty());
    EXPECT_EQ(logLines().first(), notCarried);
    testsupport::ShotOfWindow(w, "cutoff-8-end-failed");
    // The clerk keeps the file for inspection, and reads what that means before closing; ticked
    // again the note goes, unticked it is back.
    w->chkDelete()->setFocus();
    QTest::keyClick(w->chkDelete(), Qt::Key_Space);
    EXPECT_FALSE(w->chkDelete()->isChecked());
    EXPECT_TRUE(keep->isVisible());
    EXPECT_EQ(keep->text(), CutOffText::STR_KEEP_INCOMPLETE.Text());
    QTest::keyClick(w->chkDelete(), Qt::Key_Space);
    EXPECT_FALSE(keep->isVisible());
    QTest::keyClick(w->chkDelete(), Qt::Key_Space);
    EXPECT_TRUE(keep->isVisible());
    testsupport::ShotOfWindow(w, "cutoff-8-end-kept");
    w->btnNext()->setFocus();
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"1"});
    // The log ends with what became of the file.
    EXPECT_EQ(logLines().last(), CutOffText::STR_KEEP_INCOMPLETE.Text());
}

// The same run left ticked removes the new file.
TEST_F(CutOffWizardTest, ARunWithErrorsLeftTickedRemovesItsFile)
{
    Books();
    RefusedCustomerBalance();
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    RunToTheEnd(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(NewPath));
    Enter(w);
    EXPECT_FALSE(QFile::exists(NewPath));
}

// A company with stock in three warehouses and item documents and a voucher after the date, cut
// by a clerk who asks to change the costing method and thinks better of it, goes back a page and
// first types a file name outside the company's folder: the new file holds, by plain sums, the
// old file's stock per warehouse, its item values, its balances and its documents after the date.
TEST_F(CutOffWizardTest, AClerkCutsACompanyWithStockGoingBackAndTheFilesAgreeByPlainSums)
{
    using namespace ledgertest;
    Books();
    Stock();
    Adjust(QDate(2026, 7, 3), 3, "A", 2, "300");
    Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
    Voucher(QDate(2026, 7, 15), {{Accounts::OfficeExpense, "1000", Dept, Project}, {Accounts::Cash, "-1000"}});
    {
        TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
        settle.RebuildOldHistories();
        settle.OldTransaction().Commit();
    }
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList balances = Balances(OldPath, date), stock = PlainStock(OldPath, date);
    const QStringList yearEndStock = PlainStock(OldPath, yearEnd), after = DocumentsAfter(OldPath);
    const QStringList oldHistory = Rows(OldPath, QStringLiteral("select ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, WAREHOUSEID from ITEMHIST order by 1"));
    ASSERT_GE(stock.size(), 8) << stock.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(after.size(), 4) << after.join(QLatin1Char(' ')).toStdString();

    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    w->RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    w->edtCutOffDate()->setFocus();
    w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 2);
    // "here" asks whether to switch the method; the clerk cancels and nothing changes.
    Dialogs.Answer(mrCancel);
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("lblChangeCost")), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Remaining(), 0);
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("LblNewCost"))->isVisible());
    EXPECT_EQ(w->Driver().GetCostingMethodName(), QStringLiteral("AVERAGE"));
    // Back to the date, which kept what was typed, and on again.
    QTest::mouseClick(w->btnPrior(), Qt::LeftButton);
    ASSERT_EQ(w->ActivePage(), 1);
    EXPECT_EQ(w->edtCutOffDate()->date(), date);
    // Previous keeps the focus, where Enter would go back again: the clerk clicks Next.
    EXPECT_EQ(QApplication::focusWidget(), w->btnPrior());
    QTest::mouseClick(w->btnNext(), Qt::LeftButton);
    for (int page = 2; page <= 5; ++page)
        Enter(w);
    ASSERT_EQ(w->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
    // A name outside the company's folder is refused on its page, and nothing is made.
    w->edtFileName()->selectAll();
    QTest::keyClicks(w->edtFileName(), QStringLiteral("../company1.fdb"));
    Enter(w);
    EXPECT_EQ(w->ActivePage(), 6);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("../company1.fdb"))) << Errors.first().toStdString();
    Errors.clear();
    w->edtFileName()->setFocus();
    w->edtFileName()->selectAll();
    QTest::keyClicks(w->edtFileName(), QStringLiteral("company1.fdb"));
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->Succeeded()) << w->Driver().GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();

    EXPECT_EQ(PlainStock(NewPath, date), stock);
    EXPECT_EQ(PlainStock(NewPath, yearEnd), yearEndStock);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(DocumentsAfter(NewPath), after);
    EXPECT_EQ(PlainStock(OldPath, date), stock);
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, WAREHOUSEID from ITEMHIST order by 1")), oldHistory);
}

// Esc leaves the wizard before the run and makes nothing; from the run on there is no way out:
// closing the window while the run goes is refused, and the end page still offers what to do
// with a file that holds errors.
TEST_F(CutOffWizardTest, EscLeavesBeforeTheRunAndTheWindowStaysUntilTheRunHasEnded)
{
    Books();
    {
        auto db = testsupport::OpenCompany(OldPath);
        auto form = Wizard(*db);
        TformCutOff* w = form.get();
        w->RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
        for (int page = 0; page < 6; ++page)
            Enter(w);
        ASSERT_EQ(w->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(QFile::exists(NewPath));
    }
    RefusedCustomerBalance();
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    bool closed = false;
    const auto progress = w->Driver().Context().OnProgress;
    w->Driver().SetOnProgress([&closed, progress, w] {
        progress();
        if (!closed && w->ActivePage() == 7) {
            closed = true;
            w->close();
        }
    });
    RunToTheEnd(w);
    EXPECT_TRUE(closed);
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w->Succeeded());
    ASSERT_TRUE(w->chkDelete()->isVisible());
    // Esc on the end page does nothing; Finish removes the defective file as ticked.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QFile::exists(NewPath));
    w->btnNext()->setFocus();
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFile::exists(NewPath));
}

// A step that fails half-way through the run: the end page says so and offers the log, the error
// reaches the clerk, the new file is gone and the old file's balances are as they were.
TEST_F(CutOffWizardTest, AStepFailingInTheRunEndsOnTheEndPageWithTheLogAndNoNewFile)
{
    Books();
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    w->OpenLog = [this](const QString& file) { OpenedLogs << file; };
    w->Driver().BeforeStage = [](const QString& name) {
        if (name == QLatin1String("TImport_BSPL"))
            throw Exception(QStringLiteral("disk full"));
    };
    RunToTheEnd(w);
    ASSERT_EQ(w->ActivePage(), 8);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), QStringLiteral("disk full"));
    EXPECT_FALSE(w->Succeeded());
    EXPECT_FALSE(QFile::exists(NewPath));
    EXPECT_EQ(LabelText(w, "lblSuccess"), QStringLiteral("Proses tutup buku gagal dan log kesalahan telah dibuat."));
    EXPECT_FALSE(w->chkDelete()->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblNewDB"))->isVisible());
    QPushButton* show = w->findChild<QPushButton*>(QStringLiteral("btnShowLog"));
    ASSERT_TRUE(show->isVisible());
    QTest::mouseClick(show, Qt::LeftButton);
    ASSERT_EQ(OpenedLogs.size(), 1);
    QFile log(OpenedLogs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("The cut-off stopped at TImport_BSPL: disk full")));
    EXPECT_EQ(w->btnNext()->text(), QStringLiteral("Selesai"));
    w->btnNext()->setFocus();
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();
    EXPECT_EQ(Balances(OldPath, date), before);
}

// The clerk switches the new company to FIFO (OK in the message), thinks of undoing it and
// cancels that: the new file costs by FIFO and opens with the old stock per warehouse at the
// value the old costing gave it at the date.
TEST_F(CutOffWizardTest, TheCostingMethodSwitchedInTheWizardIsTheNewCompanysAndTheStockKeepsItsValue)
{
    Books();
    Stock();
    const QDate date(2026, 6, 30);
    const QStringList stock = PlainStock(OldPath, date);
    const QString value = QStringLiteral("select i.ITEMNO, (select COST from GET_ITEMCOST(i.ITEMNO, '2026-06-30', q.QTY, -1)) from ITEM i join "
                                         "(select ITEMNO, sum(QUANTITY) QTY from ITEMHIST where TXDATE <= '2026-06-30' group by ITEMNO) q "
                                         "on q.ITEMNO = i.ITEMNO order by 1");
    const QStringList values = Rows(OldPath, value);
    ASSERT_EQ(values.size(), 2);
    ASSERT_EQ(stock.size(), 8) << "six item-warehouse rows, then the two items' averages";
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    w->RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
    Enter(w);
    w->edtCutOffDate()->setFocus();
    w->edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClicks(w->edtCutOffDate(), QStringLiteral("30/06/2026"));
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 2);
    Dialogs.Answer(mrOk);
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("lblChangeCost")), Qt::LeftButton);
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("LblNewCost"))->isVisible());
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lblChangeCost"))->isEnabled());
    Dialogs.Answer(mrCancel);
    QTest::mouseClick(w->findChild<QLabel*>(QStringLiteral("lblUndo")), Qt::LeftButton);
    EXPECT_EQ(Dialogs.Remaining(), 0);
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("LblNewCost"))->isVisible());
    EXPECT_EQ(w->Driver().GetCostingMethodName(), QStringLiteral("FIFO"));
    w->btnNext()->setFocus();
    for (int page = 2; page <= 5; ++page)
        Enter(w);
    ASSERT_EQ(w->ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
    w->edtFileName()->selectAll();
    QTest::keyClicks(w->edtFileName(), QStringLiteral("company1.fdb"));
    Enter(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->Succeeded()) << w->Driver().GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    Enter(w);
    form.reset();
    db.reset();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("FIFO"));
    EXPECT_EQ(Scalar(OldPath, QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("AVERAGE"));
    // The quantities per warehouse (the averages of the last two rows mean nothing under FIFO).
    EXPECT_EQ(PlainStock(NewPath, date).mid(0, 6), stock.mid(0, 6));
    EXPECT_EQ(Rows(NewPath, value), values);
}

// A company with open and settled sales invoices in rupiah and dollars, cut by a clerk through
// the wizard: every invoice owing at the date owes the same in the new file, the receivables
// agree with what the invoices owe, and the balances are the old file's.
TEST_F(CutOffWizardTest, AClerkCutsACompanyWithOpenSalesInvoicesAndTheyOweTheSameInTheNewFile)
{
    SalesBooks();
    const QDate date(2026, 6, 30);
    const QStringList owings = Owings(OldPath, date);
    ASSERT_EQ(owings.size(), 4);
    const QStringList ledger = Ledger(OldPath, date);
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    RunToTheEnd(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->Succeeded()) << w->Driver().GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LabelText(w, "lblSuccess"), QStringLiteral("Berhasil..!!!"));
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();
    EXPECT_EQ(Owings(NewPath, date), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, date), QStringList{"0|0"});
    EXPECT_EQ(Ledger(NewPath, date), ledger);
}

// A clerk cuts through the wizard a company with every kind of sales document open at the date
// and after it: down payments, delivery orders billed in part, orders, invoices in rupiah and
// dollars with both taxes, receipts with PPh 23, discounts and overpayments, returns with and
// without an invoice. Read by plain statements, the new file owes what the old one owed at the
// date, holds its stock there and at the year's end, and every document after the date is its
// original with its links at the copies.
TEST_F(CutOffWizardTest, AClerkCutsACompanyWithSalesDocumentsOfEveryKindAndTheFilesAgreeByPlainSums)
{
    SalesAfterBooks();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList owings = Owings(OldPath, date);
    const QStringList receivable = ReceivableAgainstOwing(OldPath, date);
    const QStringList ledger = Ledger(OldPath, date);
    const QStringList items = ItemState(OldPath, date);
    const QStringList itemsLater = ItemState(OldPath, yearEnd);
    const QStringList after = AfterDocuments(OldPath);
    const QStringList returns = AfterReturns(OldPath);
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    TformCutOff* w = form.get();
    RunToTheEnd(w);
    ASSERT_EQ(w->ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->Succeeded()) << w->Driver().GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->Driver().GetErrorLog().Warnings, QStringList());
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();
    EXPECT_EQ(Owings(NewPath, date), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, date), receivable);
    EXPECT_EQ(Ledger(NewPath, date), ledger);
    EXPECT_EQ(ItemState(NewPath, date), items);
    EXPECT_EQ(ItemState(NewPath, yearEnd), itemsLater);
    EXPECT_EQ(AfterDocuments(NewPath), after);
    EXPECT_EQ(AfterReturns(NewPath), returns);
}
