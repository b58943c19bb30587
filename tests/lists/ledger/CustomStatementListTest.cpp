// The custom financial statement list as a bookkeeper uses it in a new (Indonesian) installation:
// opened from its page, only the company's own statements against a plain select; the buttons
// following the list; the two-page wizard's period controls per column format and the dates each
// statement report gets; refused rights; date checks; deletes refused, cancelled and done; Auto
// Create cancelled, empty and done; another user's statement reaching the list; and a balance
// sheet previewed from the list read back from its PDF against a plain sum of the ledger.

#include "support/ClerkKeyboard.h"
#include "support/LedgerFixture.h"
#include "support/ModalWindow.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "ledger/GLReportsDM.h"
#include "ledger/GLReportsForm.h"
#include "ledger/InTitleForm.h"
#include "ledger/LedgerForms.h"
#include "posting/UpdateThread.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace statementlist {

class CustomStatementListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "FINANCIALREPORTR = 1, FINANCIALREPORTC = 1, FINANCIALREPORTE = 1, FINANCIALREPORTD = 1";
    }
    void RegisterForms() override { RegisterLedgerForms(); }

    void SeedCompany() override
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ledgertest::LedgerTest::SeedCompany(q);
        Tr->Commit();
        Tr->StartTransaction();
        const int y = QDate::currentDate().year();
        // Cash received and spent this year, capital paid in last year.
        const struct {
            int Hist, Seq;
            const char* Account;
            QDate Date;
            const char* Amount;
        } lines[] = {{1, 0, "1101", QDate(y - 1, 6, 1), "5000000"}, {1, 1, "3101", QDate(y - 1, 6, 1), "-5000000"},
                     {2, 0, "1101", QDate(y, 1, 2), "1250000.5"},   {2, 1, "4101", QDate(y, 1, 2), "-1250000.5"},
                     {3, 0, "6201", QDate(y, 1, 3), "300000"},      {3, 1, "1101", QDate(y, 1, 3), "-300000"}};
        for (const auto& l : lines)
            ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                      "BASEAMOUNT, PRIMEAMOUNT) values (%1, %2, '%3', %4, %5, 'GL', 'JV', '%6', %7, %7)")
                           .arg(l.Hist)
                           .arg(l.Seq)
                           .arg(QLatin1String(l.Account))
                           .arg(l.Date.year())
                           .arg(l.Date.month())
                           .arg(l.Date.toString(Qt::ISODate), QLatin1String(l.Amount)));
        // The company's own statements of several formats, and one built-in statement.
        const struct {
            int Id;
            const char* Title;
            int Format;
            int Default;
        } statements[] = {{11, "Laba Rugi Bulanan", 2, 0}, {12, "Neraca Kami", 6, 0},    {13, "Laba Rugi Banding", 3, 0},
                          {14, "Laba Rugi Standar", 1, 0}, {15, "Neraca Anggaran", 10, 0}, {16, "Format Empat", 4, 0},
                          {17, "Neraca Bawaan", 6, 1}};
        for (const auto& s : statements)
            ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values "
                                      "(%1, '%2', %3, %4, 'Format %3')")
                           .arg(s.Id)
                           .arg(QLatin1String(s.Title))
                           .arg(s.Format)
                           .arg(s.Default));
        ExecCommit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINEHEADING, LINETYPE) values (9001, 12, 1, 'Kas', 'Detail')"));
        ExecCommit(QStringLiteral("set generator GLHIST_GEN to 100"));
    }

    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    TfrmGLReports* Open()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListCustomFinancialStatment")); });
        QCoreApplication::processEvents();
        return ShownTopLevel<TfrmGLReports>("frmGLReports");
    }
    void SetRights(const QString& sets)
    {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(sets));
        GetUserPrivilage()->Reload();
    }
    static QStringList Titles(TfrmGLReports* w)
    {
        QStringList out;
        TDataSet* ds = w->grdStmts->DataSet();
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("STMTTITLE"))->AsString();
        ds->SetRecNo(at);
        return out;
    }
    static void Pick(TfrmGLReports* w, const char* title)
    {
        ASSERT_TRUE(w->Module()->tblFStmt->Locate(QStringLiteral("STMTTITLE"), QVariantList{QString::fromUtf8(title)}, {})) << title;
    }
    // The report the preview made, with the dates it got.
    struct Shown {
        QString Class;
        QDate Dates[4];
        int Statement = 0;
    };
};

// The list opens from its page with its Indonesian caption, titles and buttons and shows the
// company's own statements only, in title order; Esc closes it; without any statement right the
// page is refused.
TEST_F(CustomStatementListTest, OpensFromItsPageInIndonesianWithTheCompanysOwnStatements)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->Caption(), QStringLiteral("Laporan Keuangan Kustom"));
    EXPECT_EQ(w->grdStmts->Columns().Items(0)->Title().Caption(), QStringLiteral("Judul"));
    EXPECT_EQ(w->grdStmts->Columns().Items(1)->Title().Caption(), QStringLiteral("Format"));
    EXPECT_EQ(w->lblSelect->text(), QStringLiteral("Pilih laporan keuangan."));
    const struct {
        QPushButton* Button;
        const char* Text;
    } buttons[] = {{w->btnNew, "Ba&ru"},        {w->btnEdit, "&Ubah"},      {w->btnDelete, "&Hapus"},
                   {w->btnCreate, "Buat &Otomatis"}, {w->btnBack, "< &Kembali"}, {w->btnNext, "&Lanjut >"},
                   {w->btnCancel, "&Batal"}};
    for (const auto& b : buttons)
        EXPECT_EQ(b.Button->text(), QLatin1String(b.Text));
    EXPECT_EQ(Titles(w), Rows(QStringLiteral("select STMTTITLE from FSTMT where ISDEFAULT = 0 order by STMTTITLE")));
    EXPECT_FALSE(Titles(w).contains(QStringLiteral("Neraca Bawaan")));
    EXPECT_FALSE(w->btnBack->isEnabled());
    EXPECT_TRUE(w->btnNext->isEnabled());
    // The format column sorts the list by its title.
    QTest::mouseClick(w->grdStmts->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(w->grdStmts->columnViewportPosition(1) + 5, 5));
    EXPECT_EQ(Titles(w).first(), Rows(QStringLiteral("select first 1 STMTTITLE from FSTMT where ISDEFAULT = 0 order by COLUMNFORMAT")).first());
    ShotsOnScreens(w, "frmGLReports", "1600x1000");
    Pick(w, "Laba Rugi Standar");
    w->btnNext->click();
    ShotsOnScreens(w, "frmGLReports-period", "1600x1000");
    QPointer<TfrmGLReports> guard(w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }));
    DeleteOpenForms(false);
    SetRights(QStringLiteral("FINANCIALREPORTR = 0, FINANCIALREPORTC = 0, FINANCIALREPORTE = 0, FINANCIALREPORTD = 0"));
    Errors.clear();
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListCustomFinancialStatment")); });
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == QLatin1String("frmGLReports") && top->isVisible());
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

// The clerk works the wizard by its access keys: Alt+L to the period page, Alt+K back, Alt+R
// opens a new statement.
TEST_F(CustomStatementListTest, TheWizardGoesByItsAccessKeys)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QStringList opened;
    w->OpenPage = [&opened](const QString& id) { opened << (id.isEmpty() ? QStringLiteral("new") : id); };
    Pick(w, "Laba Rugi Standar");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->grdStmts->setFocus(Qt::TabFocusReason);
    // A button's access key clicks it as a press would show it, a moment later.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_L, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return w->OnPeriodPage(); }));
    EXPECT_TRUE(w->deAwal->isVisible());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_K, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return !w->OnPeriodPage(); }));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_R, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringList{QStringLiteral("new")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// With no statement of the company's own, Edit, Delete and Next are disabled; another user's new
// statement reaches the open list and enables them.
TEST_F(CustomStatementListTest, TheButtonsFollowTheListAndAnotherUsersStatementReachesIt)
{
    ExecCommit(QStringLiteral("delete from FSTMTLIN"));
    ExecCommit(QStringLiteral("delete from FSTMT where ISDEFAULT = 0"));
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(w->btnEdit->isEnabled());
    EXPECT_FALSE(w->btnDelete->isEnabled());
    EXPECT_FALSE(w->btnNext->isEnabled());
    EXPECT_FALSE(w->popEdit->isEnabled());
    EXPECT_TRUE(w->btnNew->isEnabled());
    auto other = OpenCompany(Company.Path());
    {
        CompanySession s(*other);
        s.Q.SetSQLText(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values "
                                      "(30, 'Neraca Lain', 6, 0, 'Standar')"));
        s.Q.ExecQuery();
        s.T.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return Titles(w) == QStringList{QStringLiteral("Neraca Lain")}; }));
    EXPECT_TRUE(w->btnEdit->isEnabled());
    EXPECT_TRUE(w->btnDelete->isEnabled());
    EXPECT_TRUE(w->btnNext->isEnabled());
}

// Next shows the period page with the controls of the statement's column format and turns into
// Preview; each format's report gets the dates of its table; Back returns to the list. A format
// without a report previews nothing.
TEST_F(CustomStatementListTest, TheWizardAsksThePeriodOfEachFormatAndHandsItToItsReport)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    std::vector<Shown> shown;
    w->ShowReport = [&shown](TNvxReport& r) {
        Shown s;
        s.Class = r.ClassName();
        const char* names[] = {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4"};
        for (int i = 0; i < 4; ++i)
            s.Dates[i] = r.Definition().Date(names[i]).ToQDate();
        s.Statement = r.Definition().Integer("FINANCIALSTATMENTID");
        shown.push_back(s);
    };
    // Proposed: this month so far; the months two back to this one.
    const QDate today = QDate::currentDate();
    const QDate twoBack = today.addMonths(-2);
    EXPECT_EQ(w->deAwal->Date().ToQDate(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(w->deAkhir->Date().ToQDate(), today);
    EXPECT_EQ(w->PerMonthFrom->value(), twoBack.month());
    EXPECT_EQ(w->PerYearFrom->value(), twoBack.year());
    EXPECT_EQ(w->PerMonthTo->value(), today.month());
    const int y = today.year();
    const struct {
        const char* Title;
        const char* Report;
        bool Months, From, To;
        const char* SecondLabel;
        QDate Dates[4];
    } cases[] = {
        {"Laba Rugi Standar", "TNvxReportProfitLoss_Standard", false, true, true, "Sampai", {QDate(y, 1, 1), QDate(y, 1, 31)}},
        {"Laba Rugi Bulanan", "TNvxReportProfitLoss_MultiPeriod", true, false, false, "Sampai", {QDate(y - 1, 11, 1), QDate(y, 2, 1)}},
        {"Laba Rugi Banding", "TNvxReportProfitLoss_ComparePeriod", true, false, false, "Sampai",
         {QDate(y - 1, 11, 1), QDate(y - 1, 11, 30), QDate(y, 2, 1), QDate(y, 2, 29).isValid() ? QDate(y, 2, 29) : QDate(y, 2, 28)}},
        {"Neraca Kami", "TNvxReportBalanceSheet_Standard", false, false, true, "Per", {QDate(y, 1, 31)}},
        {"Neraca Anggaran", "TNvxReportBalanceSheet_CompareBudget", false, false, true, "Per", {QDate(y, 1, 31)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        Pick(w, c.Title);
        w->btnNext->click();
        ASSERT_TRUE(w->OnPeriodPage());
        EXPECT_EQ(w->btnNext->text(), QStringLiteral("&Pratinjau"));
        EXPECT_TRUE(w->btnBack->isEnabled());
        EXPECT_FALSE(w->grdStmts->isVisible());
        EXPECT_EQ(w->PerMonthFrom->isVisible(), c.Months);
        EXPECT_EQ(w->PerYearTo->isVisible(), c.Months);
        EXPECT_EQ(w->deAwal->isVisible(), c.From);
        EXPECT_EQ(w->deAkhir->isVisible(), c.To);
        EXPECT_EQ(w->Label1->isVisible(), c.Months || c.From);
        EXPECT_EQ(w->Label2->text(), QLatin1String(c.SecondLabel));
        // The clerk gives the period: January of this year, or November last year to February.
        w->deAwal->SetDate(TDateTime::FromQDate(QDate(y, 1, 1)));
        w->deAkhir->SetDate(TDateTime::FromQDate(QDate(y, 1, 31)));
        w->PerMonthFrom->setValue(11);
        w->PerYearFrom->setValue(y - 1);
        w->PerMonthTo->setValue(2);
        w->PerYearTo->setValue(y);
        EXPECT_EQ(w->PerMonthTo->text(), QStringLiteral("02"));
        shown.clear();
        Errors.clear();
        w->btnNext->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Class, QLatin1String(c.Report));
            EXPECT_EQ(shown[0].Statement,
                      Rows(QStringLiteral("select STMTID from FSTMT where STMTTITLE = '%1'").arg(QLatin1String(c.Title))).value(0).toInt());
            for (int i = 0; i < 4; ++i)
                if (c.Dates[i].isValid())
                    EXPECT_EQ(shown[0].Dates[i], c.Dates[i]) << "PARAMDATE" << i + 1;
        }
        w->btnBack->click();
        EXPECT_FALSE(w->OnPeriodPage());
        EXPECT_EQ(w->btnNext->text(), QStringLiteral("&Lanjut >"));
        EXPECT_FALSE(w->btnBack->isEnabled());
    }
    // A format no statement report prints: refused on the list, nothing previewed.
    Pick(w, "Format Empat");
    shown.clear();
    Errors.clear();
    w->btnNext->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Laporan dengan format kolom ini tidak dapat dipratinjau")});
    EXPECT_FALSE(w->OnPeriodPage());
    EXPECT_TRUE(shown.empty());
}

// On the period page: an empty date is refused and gets the focus; a from date after the to date
// is refused on leaving it with the two labels; without the report right Preview only says so.
TEST_F(CustomStatementListTest, ThePeriodPageRefusesBadDatesAndTheMissingRight)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    int previews = 0;
    w->ShowReport = [&previews](TNvxReport&) { ++previews; };
    Pick(w, "Laba Rugi Standar");
    w->btnNext->click();
    w->deAwal->ClearDate();
    Errors.clear();
    w->btnNext->click();
    EXPECT_EQ(Errors, QStringList{Format(QStringLiteral("%s bukan tanggal yang sah"), {QString()})});
    EXPECT_EQ(QApplication::focusWidget(), w->deAwal);
    EXPECT_EQ(previews, 0);
    const int y = QDate::currentDate().year();
    w->deAkhir->SetDate(TDateTime::FromQDate(QDate(y, 1, 31)));
    w->deAwal->setFocus(Qt::TabFocusReason);
    w->deAwal->SetDate(TDateTime::FromQDate(QDate(y, 3, 1)));
    Errors.clear();
    QTest::keyClick(w->deAwal, Qt::Key_Tab);
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_ERROR_UPDATEDATA_3.Text(), {QStringLiteral("Dari"), QStringLiteral("Sampai")})});
    // A balance sheet asks only the date as of: a to date before the hidden from date moves it.
    w->btnBack->click();
    Pick(w, "Neraca Kami");
    w->btnNext->click();
    w->deAwal->SetDate(TDateTime::FromQDate(QDate(y, 3, 1)));
    w->deAkhir->setFocus(Qt::TabFocusReason);
    w->deAkhir->SetDate(TDateTime::FromQDate(QDate(y, 2, 1)));
    Errors.clear();
    QTest::keyClick(w->deAkhir, Qt::Key_Tab);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->deAwal->Date().ToQDate(), QDate(y, 2, 1));
    ScriptedDialogs dialogs;
    SetRights(QStringLiteral("FINANCIALREPORTR = 0"));
    w->btnNext->click();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(dialogs.Messages(), QStringList{PRS::strMsg.Text()});
}

// New and Edit open the statement editor (New needs the create right); Delete needs the delete
// right, asks with the title, stores nothing when cancelled and takes the statement with its
// lines when answered OK.
TEST_F(CustomStatementListTest, NewEditAndDeleteFollowTheRights)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QStringList opened;
    w->OpenPage = [&opened](const QString& id) { opened << (id.isEmpty() ? QStringLiteral("new") : id); };
    w->btnNew->click();
    Pick(w, "Neraca Kami");
    w->btnEdit->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("new"), QStringLiteral("12")}));
    SetRights(QStringLiteral("FINANCIALREPORTC = 0, FINANCIALREPORTD = 0"));
    Errors.clear();
    w->btnNew->click();
    w->btnDelete->click();
    w->btnCreate->click();
    EXPECT_EQ(Errors, (QStringList{PRS::MSG_CANNOT_INSERT.Text(), PRS::MSG_NOTALLOW_DELETE.Text(), PRS::MSG_CANNOT_INSERT.Text()}));
    EXPECT_EQ(opened.size(), 2);
    // The delete right without the edit right is not enough either.
    SetRights(QStringLiteral("FINANCIALREPORTD = 1, FINANCIALREPORTE = 0"));
    Errors.clear();
    w->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    SetRights(QLatin1String(ClerkRights()));
    const QString held = QStringLiteral("select (select count(*) from FSTMT where STMTID = 12) || '/' || "
                                        "(select count(*) from FSTMTLIN where STMTID = 12) from RDB$DATABASE");
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    Pick(w, "Neraca Kami");
    Errors.clear();
    w->btnDelete->click();
    EXPECT_EQ(Rows(held), QStringList{QStringLiteral("1/1")});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("'Neraca Kami'"))) << dialogs.Questions()[0].message.toStdString();
    dialogs.Answer(mrOk);
    Pick(w, "Neraca Kami");
    w->btnDelete->click();
    Errors.removeAll(EAbort().Message());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(held), QStringList{QStringLiteral("0/0")});
    EXPECT_FALSE(Titles(w).contains(QStringLiteral("Neraca Kami")));
}

// Auto Create: the dialog cancelled asks whether to give up (No shows it again, Yes writes
// nothing); both statements unchecked write nothing and say nothing; both checked write a
// balance sheet and a profit-and-loss statement and say so.
TEST_F(CustomStatementListTest, AutoCreateCancelledEmptyAndDone)
{
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QString own = QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 0");
    const QString before = Rows(own).value(0);
    ScriptedDialogs dialogs;
    // Cancelled twice: No, then Yes.
    int shownTimes = 0;
    std::function<void(TfrmInTitle*)> cancel;
    cancel = [&](TfrmInTitle* d) {
        ++shownTimes;
        d->BitBtn2->click();
        if (shownTimes == 1)
            WhenModalShown<TfrmInTitle>(w, cancel);
    };
    WhenModalShown<TfrmInTitle>(w, cancel);
    dialogs.Answer(mrNo);
    dialogs.Answer(mrYes);
    Errors.clear();
    w->btnCreate->click();
    EXPECT_EQ(shownTimes, 2);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Batalkan Buat Otomatis ?"), QStringLiteral("Batalkan Buat Otomatis ?")}));
    EXPECT_EQ(Rows(own).value(0), before);
    // Nothing chosen.
    dialogs.Restart();
    WhenModalShown<TfrmInTitle>(w, [](TfrmInTitle* d) {
        d->cbBalanceSheet->setChecked(false);
        d->cbIncomeStat->setChecked(false);
        d->BitBtn1->click();
    });
    w->btnCreate->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(Rows(own).value(0), before);
    // Both.
    QString bsTitle, isTitle;
    WhenModalShown<TfrmInTitle>(w, [&](TfrmInTitle* d) {
        EXPECT_TRUE(d->cbBalanceSheet->isChecked());
        EXPECT_TRUE(d->cbIncomeStat->isChecked());
        bsTitle = d->edtBS->text();
        isTitle = d->edtIS->text();
        d->BitBtn1->click();
    });
    dialogs.Answer(mrOk);
    Errors.clear();
    w->btnCreate->click();
    Errors.removeAll(EAbort().Message());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Buat otomatis selesai...")});
    EXPECT_EQ(Rows(own).value(0).toInt(), before.toInt() + 2);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_TRUE(WaitFor([&] { return Titles(w).contains(bsTitle) && Titles(w).contains(isTitle); }))
        << bsTitle.toStdString() << " " << isTitle.toStdString();
}

// The company's balance sheet previewed from the list as of today, saved as PDF and exported to
// XLSX: its cash line is the plain sum of the ledger on the cash account.
TEST_F(CustomStatementListTest, ABalanceSheetPreviewedFromTheListPrintsTheLedgerSums)
{
    // The balance table as the program's rebuild makes it from the ledger.
    Tr->Commit();
    {
        auto db = OpenCompany(Company.Path());
        TThread_Item thread(*db, nullptr);
        QString error;
        thread.OnError = [&error](const QString& e) { error = e; };
        thread.start();
        thread.wait();
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    Tr->StartTransaction();
    // The company's own balance sheet names the cash account on its cash line.
    ExecCommit(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (9001, 1, '1101', '1101')"));
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    Pick(w, "Neraca Kami");
    w->btnNext->click();
    w->deAkhir->SetDate(TDateTime::FromQDate(QDate::currentDate()));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    w->btnNext->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("neraca"), files));
    const Currency cash = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= current_date"));
    EXPECT_TRUE(files.PdfText.contains(Money(cash))) << Money(cash).toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(cash.ToString().remove(u','))) << cash.ToString().toStdString();
    preview->close();
    delete preview;
}

} // namespace statementlist

namespace statementlist {

// Auto Create with "Create Detail" ticked writes one line per account of the chart: under
// "Kas dan Bank" every cash account without sub-accounts, in account order, whether the chart
// flags its sub-accounts or only names their parents (as an imported chart may); a parent
// account stands as a heading over its sub-accounts; and across the balance sheet every
// balance-sheet account without sub-accounts is on exactly one line. All read back by plain SQL
// against the chart.
TEST_F(CustomStatementListTest, AutoCreateWithDetailWritesALinePerAccountOfTheChart)
{
    // 1101 names its parent without the flag; 1102 is a flagged sub-account of the same parent.
    ExecCommit(QStringLiteral("update GLACCNT set SUBACCOUNT = 1, PARENTACCOUNT = '1100' where GLACCOUNT = '1102'"));
    TfrmGLReports* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    ScriptedDialogs dialogs;
    WhenModalShown<TfrmInTitle>(w, [](TfrmInTitle* d) {
        EXPECT_TRUE(d->cbAccount->isChecked());
        d->edtBS->setText(QStringLiteral("Neraca Rinci"));
        d->cbIncomeStat->setChecked(false);
        d->BitBtn1->click();
    });
    dialogs.Answer(mrOk);
    Errors.clear();
    w->btnCreate->click();
    Errors.removeAll(EAbort().Message());
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QString id = Rows(QStringLiteral("select max(STMTID) from FSTMT where STMTTITLE = 'Neraca Rinci' and ISDEFAULT = 0")).value(0);
    ASSERT_FALSE(id.isEmpty());
    // The lines between the heading "Kas dan Bank" and its total.
    const QString block = QStringLiteral(
        "l.STMTID = %1 and l.SEQ > (select h.SEQ from FSTMTLIN h where h.STMTID = %1 and h.LINETYPE = 'Heading' and "
        "h.LINEHEADING = 'Kas dan Bank') and l.SEQ < (select t.SEQ from FSTMTLIN t where t.STMTID = %1 and "
        "t.LINETYPE = 'Total' and t.LINEHEADING like '% Kas dan Bank')")
                              .arg(id);
    const QString accountLines = QStringLiteral("select a.ACCOUNTFROM from FSTMTLAC a join FSTMTLIN l on l.STMTLINID = a.STMTLINID "
                                                "join GLACCNT g on g.GLACCOUNT = a.ACCOUNTFROM where l.LINETYPE = 'Detail' and ");
    const QString leaves = QStringLiteral("select g.GLACCOUNT from GLACCNT g where g.ACCOUNTTYPE %1 and not exists "
                                          "(select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by g.GLACCOUNT");
    const QStringList cash = Rows(accountLines + block + QStringLiteral(" order by l.SEQ"));
    EXPECT_EQ(cash, Rows(leaves.arg(QStringLiteral("= 7"))));
    EXPECT_EQ(cash, (QStringList{QStringLiteral("1101"), QStringLiteral("1102"), QStringLiteral("1199")}));
    // The parent is a heading of its own inside the block.
    EXPECT_EQ(Rows(QStringLiteral("select l.LINEHEADING from FSTMTLIN l where ") + block + QStringLiteral(" and l.LINETYPE = 'Heading'")),
              QStringList{QStringLiteral("Cash and bank")});
    // Every balance-sheet account without sub-accounts on exactly one line of the statement.
    EXPECT_EQ(Rows(accountLines + QStringLiteral("l.STMTID = %1 and g.ACCOUNTTYPE between 6 and 16 order by a.ACCOUNTFROM").arg(id)),
              Rows(leaves.arg(QStringLiteral("between 6 and 16"))));
}

} // namespace statementlist
