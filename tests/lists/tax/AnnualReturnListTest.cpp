// The list of annual income-tax returns as a bookkeeper uses it in a new (Indonesian)
// installation: opened from its page with the company's returns against a plain select, sorted
// by its column titles, closed by Esc; New, Edit, Enter and the jump into the return window;
// refused rights; Auto Create making a whole return; deletes refused, cancelled, blocked by
// another user's open change and done, read back by plain SQL over every table of a return; and
// another user's return reaching the open list.

#include "support/ClerkKeyboard.h"
#include "support/LedgerFixture.h"
#include "support/ModalWindow.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/PopupMenuKeys.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/CustomSPTDM.h"
#include "tax/CustomSPTForm.h"
#include "tax/SPTPPDM.h"
#include "tax/SPTPPForm.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace annualreturnlist {

class AnnualReturnListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "TAXR = 1, TAXC = 1, TAXE = 1, TAXD = 1";
    }
    void RegisterForms() override
    {
        RegisterCustomSPTForm();
        RegisterSPTPPForm();
    }

    void SeedCompany() override
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ledgertest::LedgerTest::SeedCompany(q);
        Tr->Commit();
        Tr->StartTransaction();
        ExecCommit(QStringLiteral("update COMPANY set FISCALYEAR = 2025, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya'"));
        // Two returns numbered against their order of date and year.
        ExecCommit(QStringLiteral("insert into SPTPPWPB (SPTPPWPBID, SPTPPNO, SPTDATE, FISCALYEAR, TAHUNPAJAK, TAHUNSAMPAI) "
                                  "values (901, 'SPT-B', '2025-03-31', 2024, 2024, 2024)"));
        ExecCommit(QStringLiteral("insert into SPTPPWPB (SPTPPWPBID, SPTPPNO, SPTDATE, FISCALYEAR, TAHUNPAJAK, TAHUNSAMPAI) "
                                  "values (902, 'SPT-A', '2026-03-30', 2025, 2025, 2025)"));
    }

    void TearDown() override
    {
        DeleteOpenForms(false);
        ReportProgramTest::TearDown();
    }

    TfrmCustomSPT* Open()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListCustomSPT")); });
        QCoreApplication::processEvents();
        return ShownTopLevel<TfrmCustomSPT>("frmCustomSPT");
    }
    void SetRights(const QString& sets)
    {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(sets));
        GetUserPrivilage()->Reload();
    }
    // The numbers the grid shows, top to bottom.
    static QStringList Numbers(TfrmCustomSPT* w)
    {
        QStringList out;
        TDataSet* ds = w->grdStmts->DataSet();
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QStringLiteral("SPTPPNO"))->AsString();
        ds->SetRecNo(at);
        return out;
    }
    static void Pick(TfrmCustomSPT* w, const char* number)
    {
        ASSERT_TRUE(w->Module()->QrySPTs()->Locate(QStringLiteral("SPTPPNO"), QVariantList{QString::fromLatin1(number)}, {}))
            << number;
    }
    void ClickTitle(TfrmCustomSPT* w, int column)
    {
        QTest::mouseClick(w->grdStmts->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(w->grdStmts->columnViewportPosition(column) + 5, 5));
    }
    // The rows a return holds in each of its tables, as one text.
    QString Held(int id)
    {
        QStringList parts;
        for (const char* table : {"SPTPPWPB", "SPTPPWPB_1771VIB", "SPTPPWPB_1771VIA", "SPTPPWPB_1771VB", "SPTPPWPB_1771VA",
                                  "SPTPPWPB_1771IVB", "SPTPPWPB_1771IVA", "SPTPPWPB_1771III", "SPTPPWPB_TARIF",
                                  "SPTPPWPB_FISCALCORRECTION", "SPTPPWPB_1771I", "SPTPPWPB_URAIAN"})
            parts << QStringLiteral("(select count(*) from %1 where SPTPPWPBID = %2)").arg(QLatin1String(table)).arg(id);
        parts << QStringLiteral("(select count(*) from SPTPPWPB_URAIAN_RUMUS r where r.RUMUSID in (select u.RUMUSID from "
                                "SPTPPWPB_URAIAN u where u.SPTPPWPBID = %1) or r.DETAILID in (select d.DETAILID from "
                                "SPTPPWPB_1771I d where d.SPTPPWPBID = %1))")
                     .arg(id);
        parts << QStringLiteral("(select count(*) from SPTPPWPB_1771IGLACCOUNT g where g.DETAILID in (select d.DETAILID from "
                                "SPTPPWPB_1771I d where d.SPTPPWPBID = %1))")
                     .arg(id);
        return Rows(QStringLiteral("select ") + parts.join(QStringLiteral(" || '/' || ")) + QStringLiteral(" from RDB$DATABASE"))
            .value(0);
    }
    // A whole return made through the list's Auto Create; its key.
    int AutoCreated(TfrmCustomSPT* w)
    {
        Errors.clear();
        w->btnCreate->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        return Rows(QStringLiteral("select max(SPTPPWPBID) from SPTPPWPB where SPTPPWPBID < 900")).value(0).toInt();
    }
};

// The list opens from its page with its Indonesian caption, titles and buttons and shows every
// return of the company in number order; the column titles sort it; Esc closes it; without any
// tax right the page is refused.
TEST_F(AnnualReturnListTest, OpensFromItsPageInIndonesianWithTheCompanysReturns)
{
    TfrmCustomSPT* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->Caption(), QStringLiteral("Daftar Surat Pemberitahuan Tahunan"));
    QStringList titles;
    for (int i = 0; i < w->grdStmts->Columns().Count(); ++i)
        titles << w->grdStmts->Columns().Items(i)->Title().Caption();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. SPT"), QStringLiteral("Tanggal"), QStringLiteral("Tahun Pajak")}));
    const struct {
        QPushButton* Button;
        const char* Text;
    } buttons[] = {{w->btnNew, "Ba&ru"},           {w->btnEdit, "Ub&ah"},  {w->btnDelete, "&Hapus"},
                   {w->btnCreate, "Buat &Otomatis"}, {w->btnCancel, "&Batal"}};
    for (const auto& b : buttons)
        EXPECT_EQ(b.Button->text(), QLatin1String(b.Text));
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTPPNO")));
    EXPECT_EQ(Numbers(w), (QStringList{QStringLiteral("SPT-A"), QStringLiteral("SPT-B")}));
    ShotsOnScreens(w, "frmCustomSPT", "1600x1000");
    ClickTitle(w, 2);
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by TAHUNSAMPAI, SPTPPNO")));
    ClickTitle(w, 2);
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by TAHUNSAMPAI desc, SPTPPNO desc")));
    // Another column keeps the direction chosen last.
    ClickTitle(w, 1);
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTDATE desc, SPTPPNO desc")));
    ClickTitle(w, 1);
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTDATE, SPTPPNO")));
    QPointer<TfrmCustomSPT> guard(w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }));
    DeleteOpenForms(false);
    SetRights(QStringLiteral("TAXR = 0, TAXC = 0, TAXE = 0, TAXD = 0"));
    Errors.clear();
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListCustomSPT")); });
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == QLatin1String("frmCustomSPT") && top->isVisible());
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

// New opens a new return, Edit, a double click and Enter the current one; without the create
// right New only says so and Auto Create is refused.
TEST_F(AnnualReturnListTest, NewEditAndEnterOpenTheReturnPageAndFollowTheCreateRight)
{
    TfrmCustomSPT* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QStringList opened;
    w->OpenPage = [&opened](const QString& id) { opened << (id.isEmpty() ? QStringLiteral("new") : id); };
    w->btnNew->click();
    Pick(w, "SPT-B");
    w->btnEdit->click();
    Pick(w, "SPT-A");
    w->grdStmts->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->grdStmts, Qt::Key_Return);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("new"), QStringLiteral("901"), QStringLiteral("902")}));
    // The buttons' Indonesian access keys: Alt+R a new return, Alt+A the current one.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->grdStmts->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_R, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return opened.size() == 4; }));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::AltModifier).Type(3000));
    EXPECT_TRUE(WaitFor([&] { return opened.size() == 5; }));
    EXPECT_EQ(opened.mid(3), (QStringList{QStringLiteral("new"), QStringLiteral("902")}));
    // The pop-up menu by the Menu key: its Indonesian entries, "Ubah" chosen.
    QStringList offered;
    ASSERT_TRUE(ClerkKeyboard().Then(PressMenuKey).Then([&] { offered = ChoosePopupEntry(1); }).Type(3000));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Baru"), QStringLiteral("Ubah"), QStringLiteral("Hapus"),
                                    QStringLiteral("Buat Otomatis")}));
    EXPECT_TRUE(WaitFor([&] { return opened.size() == 6; }));
    EXPECT_EQ(opened.value(5), QStringLiteral("902"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    opened = opened.mid(0, 3);
    SetRights(QStringLiteral("TAXC = 0"));
    const QString before = Rows(QStringLiteral("select count(*) from SPTPPWPB")).value(0);
    ScriptedDialogs dialogs;
    w->btnNew->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{PRS::strMsg.Text()});
    w->btnCreate->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_INSERT.Text()});
    EXPECT_EQ(opened.size(), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB")).value(0), before);
    EXPECT_TRUE(w->btnCreate->isEnabled());
    EXPECT_FALSE(w->ProgressBar1->isVisible());
}

// Edit opens the return window on the chosen return, in its own window beside the list.
TEST_F(AnnualReturnListTest, EditOpensTheReturnWindowOnTheChosenReturn)
{
    TfrmCustomSPT* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    Pick(w, "SPT-B");
    Errors.clear();
    w->btnEdit->click();
    QCoreApplication::processEvents();
    auto* entry = ShownTopLevel<TfrmSPTPP>("frmSPTPP");
    ASSERT_NE(entry, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(entry->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPWPBID"))->AsInteger(), 901);
    EXPECT_EQ(entry->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString(), QStringLiteral("SPT-B"));
    EXPECT_TRUE(w->isVisible());
}

// Auto Create makes a whole return with its lines, committed, and stands the list on it; the
// progress bar is gone and the buttons are back afterwards. Another user's new return reaches
// the open list, and their delete leaves it.
TEST_F(AnnualReturnListTest, AutoCreateMakesAWholeReturnAndAnotherUsersReturnReachesTheList)
{
    TfrmCustomSPT* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const int id = AutoCreated(w);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB")).value(0), QStringLiteral("3"));
    EXPECT_GT(Rows(QStringLiteral("select count(*) from SPTPPWPB_URAIAN where SPTPPWPBID = %1").arg(id)).value(0).toInt(), 0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from SPTPPWPB_TARIF where SPTPPWPBID = %1").arg(id)).value(0).toInt(), 0);
    EXPECT_EQ(w->Module()->QrySPTs()->FieldByName(QStringLiteral("SPTPPWPBID"))->AsInteger(), id);
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTPPNO")));
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    for (QPushButton* b : {w->btnNew, w->btnEdit, w->btnDelete, w->btnCreate, w->btnCancel})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    auto other = OpenCompany(Company.Path());
    {
        CompanySession s(*other);
        s.Q.SetSQLText(QStringLiteral("insert into SPTPPWPB (SPTPPWPBID, SPTPPNO, SPTDATE, TAHUNPAJAK, TAHUNSAMPAI) values "
                                      "(950, 'SPT-C', '2026-04-01', 2025, 2025)"));
        s.Q.ExecQuery();
        s.T.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return Numbers(w).contains(QStringLiteral("SPT-C")); }));
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTPPNO")));
    // and their delete takes it away again.
    {
        CompanySession s(*other);
        s.Q.SetSQLText(QStringLiteral("delete from SPTPPWPB where SPTPPWPBID = 950"));
        s.Q.ExecQuery();
        s.T.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return !Numbers(w).contains(QStringLiteral("SPT-C")); }));
    EXPECT_EQ(Numbers(w), Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTPPNO")));
}

// Delete: refused without the delete right; answered No it keeps the return; while another user
// holds the return open it stores nothing and says why; answered Yes it takes the return with
// every row of every table, and the other returns stay.
TEST_F(AnnualReturnListTest, DeleteRefusedCancelledBlockedAndDone)
{
    TfrmCustomSPT* w = Open();
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const int id = AutoCreated(w);
    ASSERT_GT(id, 0);
    const QString whole = Held(id);
    ASSERT_FALSE(whole.startsWith(QStringLiteral("0/"))) << whole.toStdString();
    const QString number = Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(id)).value(0);

    SetRights(QStringLiteral("TAXD = 0"));
    Errors.clear();
    w->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    EXPECT_EQ(Held(id), whole);
    SetRights(QLatin1String(ClerkRights()));

    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    Errors.clear();
    w->btnDelete->click();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, Format(CommonText::MSG_DELETECONFIRM.Text(), {number}));
    EXPECT_EQ(Held(id), whole);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();

    // Another user has changed the return and not yet saved.
    auto other = OpenCompany(Company.Path());
    {
        CompanySession s(*other);
        s.Q.SetSQLText(QStringLiteral("update SPTPPWPB set NAMAKONSULTAN = 'Sari' where SPTPPWPBID = %1").arg(id));
        s.Q.ExecQuery();
        dialogs.Answer(mrYes);
        Errors.clear();
        w->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_TRUE(Numbers(w).contains(number));
        s.T.Rollback();
    }
    EXPECT_EQ(Held(id), whole);

    ASSERT_TRUE(w->Module()->QrySPTs()->Locate(QStringLiteral("SPTPPWPBID"), Variant(id)));
    dialogs.Answer(mrYes);
    Errors.clear();
    w->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Held(id), QStringLiteral("0/0/0/0/0/0/0/0/0/0/0/0/0/0"));
    EXPECT_EQ(Numbers(w), (QStringList{QStringLiteral("SPT-A"), QStringLiteral("SPT-B")}));
    EXPECT_EQ(Rows(QStringLiteral("select SPTPPNO from SPTPPWPB order by SPTPPNO")), Numbers(w));
}

} // namespace annualreturnlist
