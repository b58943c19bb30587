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
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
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
}

TEST_F(CutOffWizardTest, TheWizardSpeaksIndonesianAndRefusesWhatItCannotCarryNamingIt)
{
    testsupport::ScopedIndonesianMessages indonesian;
    Books();
    Exec(OldPath, {QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER) values (1, 'SI-1', %1, '2026-02-01', 0)")
                       .arg(ledgertest::Customer)});
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Wizard(*db);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tutup Buku"));
    EXPECT_EQ(form->btnNext()->text(), QStringLiteral("&Lanjut"));
    EXPECT_EQ(LabelText(form.get(), "lblHeadWelcome"), QStringLiteral("Selamat datang di fitur Tutup Buku"));
    testsupport::ShotOfWindow(form.get(), "cutoff-0-welcome-id");
    // A sales invoice, which the cut-off cannot carry yet: the company is refused at once.
    Enter(form.get());
    EXPECT_EQ(form->ActivePage(), 0);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Perusahaan ini memuat data yang belum dapat dibawa oleh tutup buku pada 31 Desember")))
        << Errors.first().toStdString();
    EXPECT_TRUE(Errors.first().endsWith(QStringLiteral(": Faktur Penjualan. Tutup buku tidak dimulai, tidak ada yang diubah."))) << Errors.first().toStdString();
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
    const QString log = w->Driver().GetErrorLog().GetFileName();
    QPushButton* show = w->findChild<QPushButton*>(QStringLiteral("btnShowLog"));
    ASSERT_TRUE(show->isVisible());
    show->click();
    EXPECT_EQ(OpenedLogs, QStringList{log});
    testsupport::ShotOfWindow(w, "cutoff-8-end-failed");
    // The clerk keeps the file for inspection.
    w->chkDelete()->setFocus();
    QTest::keyClick(w->chkDelete(), Qt::Key_Space);
    EXPECT_FALSE(w->chkDelete()->isChecked());
    w->btnNext()->setFocus();
    Enter(w);
    EXPECT_FALSE(w->isVisible());
    form.reset();
    db.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"1"});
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
