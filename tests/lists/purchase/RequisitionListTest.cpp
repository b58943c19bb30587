// The requisition list opened by its page as the menu opens it in a new (Indonesian)
// installation: refused without its right; the states and the dates against a plain select of
// the same rows; the find boxes and the sort items; the printed list read back from its PDF;
// deletes refused without the right, declined, refused for a requisition an order draws on and
// while another user holds it, with nothing stored, and done; another user's requisition marking
// the list stale until Refresh.

#include "support/IndonesianMessages.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/PurchaseForms.h"
#include "purchase/RequisitionDM.h"
#include "purchase/RequisitionsForm.h"
#include "reports/generator/ReportPriview.h"
#include "reports/purchase/PurchaseListReports.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace requisitionlist {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

QString Iso(QDate d) { return d.toString(Qt::ISODate); }

class RequisitionListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "REQUISITIONL = 1, REQUISITION_C = 1, REQUISITION_E = 1, REQUISITION_D = 1, REQUISITION_R = 1";
    }
    void RegisterForms() override
    {
        RegisterPurchaseForms();
        RegisterPurchaseListReports();
    }
    void SeedCompany() override
    {
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                           "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('MEJA', 'Meja kayu', 0)",
        };
        // Requisitions: waiting (no line ordered), on process (part ordered), closed by hand, and
        // ordered in full by a purchase order.
        const struct {
            int Id;
            const char* No;
            QDate Date;
            int Closed;
            const char* Description;
        } reqs[] = {{1, "REQ-01", Today, 0, "Kursi kantor"},
                    {2, "REQ-02", MonthStart, 0, "Meja O'Neil"},
                    {3, "REQ-03", Today.addDays(-40), 1, "Lama"},
                    {4, "REQ-04", Today, 0, "Dipesan semua"},
                    {5, "REQ-05", Today.addDays(-45), 0, "Menunggu lama"}};
        for (const auto& r : reqs)
            sql << QStringLiteral("insert into REQUISITION (REQID, REQNO, REQDATE, ISCLOSED, DESCRIPTION) values (%1, '%2', '%3', %4, "
                                  "'%5')")
                       .arg(r.Id)
                       .arg(QLatin1String(r.No), Iso(r.Date))
                       .arg(r.Closed)
                       .arg(QString::fromLatin1(r.Description).replace(u'\'', QStringLiteral("''")));
        sql << "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY) values (1, 1, 'MEJA', 3)"
            << "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, QTYORDERED) values (2, 1, 'MEJA', 10, 4)"
            << "insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY) values (4, 1, 'MEJA', 5)"
            << QStringLiteral("insert into PO (POID, PONO, PODATE) values (1, 'PO-01', '%1')").arg(Iso(Today))
            << "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, REQID, REQSEQ) values (1, 1, 'MEJA', 5, 4, 1)";
        for (const QString& s : sql)
            ExecCommit(s);
    }

    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    TfrmReqs* OpenList()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListRequisition")); });
        QCoreApplication::processEvents();
        return Find();
    }
    static TfrmReqs* Find()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmReqs") && w->isVisible())
                if (auto* f = dynamic_cast<TfrmReqs*>(w))
                    return f;
        return nullptr;
    }
    // The numbers the list shows, in order.
    static QStringList Shown(TfrmReqs* list)
    {
        QStringList out;
        TDataSet& ds = list->Module().qryRequisition;
        if (!ds.Active() || ds.IsEmpty())
            return out;
        const int at = ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("REQNO"))->AsString();
        ds.SetRecNo(at);
        return out;
    }
    QStringList Select(const QString& where, const char* order = "r.REQDATE, r.REQNO")
    {
        return Rows(QStringLiteral("select r.REQNO from REQUISITION r left join GET_OTHERREQDATA(r.REQID) g on g.REQID = r.REQID "
                                   "where ") +
                    where + QStringLiteral(" order by ") + QLatin1String(order));
    }
    static bool Locate(TfrmReqs* list, const QString& number)
    {
        return list->Module().qryRequisition.Locate(QStringLiteral("REQNO"), number, {});
    }
    // The title of each shown column of the grid.
    static QStringList Titles(TfrmReqs* list)
    {
        QStringList out;
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            if (list->DBGrid->Columns().Items(i)->Visible())
                out << list->DBGrid->Columns().Items(i)->Title().Caption();
        return out;
    }
};

// The list opens from its page in Indonesian, only with its right, and closes with Esc.
TEST_F(RequisitionListTest, OpensFromItsPageInIndonesianOnlyWithItsRight)
{
    TfrmReqs* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(list->Caption(), QStringLiteral("Permintaan Pembelian ") + PRS::STR_SFiltered.Text());
    EXPECT_EQ(Titles(list), (QStringList{"No.", "Tanggal", "Keterangan", "Status"}));
    EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
    EXPECT_EQ(list->cbOnProcess->text(), QStringLiteral("Dalam &Proses"));
    EXPECT_EQ(list->cbWaiting->text(), QStringLiteral("&Menunggu"));
    EXPECT_EQ(list->cbClosed->text(), QStringLiteral("Di&tutup"));
    EXPECT_EQ(list->edtFindCode->placeholderText(), QStringLiteral("< No. Permintaan >"));
    EXPECT_EQ(list->edtFindDesc->placeholderText(), QStringLiteral("< Keterangan >"));
    // Each row's state in words.
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-02")));
    EXPECT_EQ(list->Module().qryRequisition.FieldByName(QStringLiteral("STATUSDESC"))->Text(), QStringLiteral("Dalam Proses"));
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-01")));
    EXPECT_EQ(list->Module().qryRequisition.FieldByName(QStringLiteral("STATUSDESC"))->Text(), QStringLiteral("Menunggu"));
    ShotsOnScreens(list, "frmReqs", "1600x1000");
    QTest::keyClick(list->DBGrid, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitFor([&] { return Find() == nullptr; }));
    ExecCommit(QStringLiteral("update USERS set REQUISITIONL = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

// The dates show as the preferences say.
TEST_F(RequisitionListTest, TheDatesShowInThePreferredFormat)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("yyyy.mm.dd"));
    TfrmReqs* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-02")));
    EXPECT_EQ(list->Module().qryRequisition.FieldByName(QStringLiteral("REQDATE"))->DisplayText(),
              MonthStart.toString(QStringLiteral("yyyy.MM.dd")));
    // Every field of a requisition's row the list holds, the template and branch as stored.
    ExecCommit(QStringLiteral("update REQUISITION set TEMPLATEID = 12, BRANCHCODEID = 3 where REQID = 2"));
    list->btnRefresh->click();
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-02")));
    for (const char* name : {"REQID", "REQNO", "REQDATE", "DESCRIPTION", "TEMPLATEID", "STATUS", "STATUSDESC", "BRANCHCODEID",
                             "TRANSACTIONID"})
        EXPECT_NE(list->Module().qryRequisition.FindField(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(list->CurrentText(QStringLiteral("TEMPLATEID")), QStringLiteral("12"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("BRANCHCODEID")), QStringLiteral("3"));
    list->close();
}

// The states and the dates show exactly the rows of a plain select; the caption says when the
// dates narrow; "Sort by" and the find boxes; the printed list holds the listed ones only.
TEST_F(RequisitionListTest, FiltersSortFindAndPrintShowThePlainSelectsRows)
{
    TfrmReqs* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QString month = QStringLiteral("r.REQDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    // This month's requisitions on process and waiting at first.
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_EQ(Shown(list), Select(month + QStringLiteral(" and g.STATUS in (2, 3)")));
    // Off: the first to the last requisition, in the hidden edits.
    list->chkDate->click();
    EXPECT_EQ(list->edtStartDate->Date().ToQDate(), Today.addDays(-45));
    EXPECT_EQ(list->edtEndDate->Date().ToQDate(), Today);
    EXPECT_EQ(list->Caption(), QStringLiteral("Permintaan Pembelian"));
    // The states: each set of boxes against the plain select (none ticked: every state).
    const struct {
        bool Closed, OnProcess, Waiting;
        const char* Where;
        const char* Printed;
    } states[] = {{false, true, true, "g.STATUS in (2, 3)", "GET_OTHERREQDATA.STATUS#in#('2','3')"},
                  {true, false, false, "g.STATUS = 1", "GET_OTHERREQDATA.STATUS#in#('1')"},
                  {false, false, true, "g.STATUS = 3", "GET_OTHERREQDATA.STATUS#in#('3')"},
                  {true, true, true, "g.STATUS in (1, 2, 3)", "GET_OTHERREQDATA.STATUS#in#('1','2','3')"},
                  {false, false, false, "1 = 1", nullptr}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.Where);
        if (list->cbClosed->isChecked() != s.Closed)
            list->cbClosed->click();
        if (list->cbOnProcess->isChecked() != s.OnProcess)
            list->cbOnProcess->click();
        if (list->cbWaiting->isChecked() != s.Waiting)
            list->cbWaiting->click();
        EXPECT_EQ(Shown(list), Select(QLatin1String(s.Where)));
        EXPECT_EQ(list->PrintFilters(), s.Printed ? QStringList{QLatin1String(s.Printed)} : QStringList());
    }
    // Typed dates narrow the list as typed.
    list->chkDate->click();
    list->edtStartDate->SetDate(EncodeDate(Today.addDays(-41).year(), Today.addDays(-41).month(), Today.addDays(-41).day()));
    Q_EMIT list->edtStartDate->editingFinished();
    EXPECT_EQ(Shown(list), Select(QStringLiteral("r.REQDATE between '%1' and '%2'").arg(Iso(Today.addDays(-41)), Iso(Today))));
    list->chkDate->click();
    // Sorted by description, then by number descending by its title's second click.
    QAction* byDescription = list->SortItem(QStringLiteral("Description1"));
    ASSERT_NE(byDescription, nullptr);
    byDescription->trigger();
    EXPECT_TRUE(byDescription->isChecked());
    EXPECT_FALSE(list->SortItem(QStringLiteral("Date1"))->isChecked());
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1"), "r.DESCRIPTION, r.REQNO"));
    // The find boxes: the first number, the first description starting with the typed text.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("req-03"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("REQNO")), QStringLiteral("REQ-03"));
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("meja"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("REQNO")), QStringLiteral("REQ-02"));

    // The printed list of this month's waiting and on-process requisitions: those, no other.
    list->chkDate->click();
    list->cbOnProcess->click();
    list->cbWaiting->click();
    const QStringList printed = Select(month + QStringLiteral(" and g.STATUS in (2, 3)"));
    ASSERT_EQ(Shown(list).size(), printed.size());
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*NewReportPreview(before), QStringLiteral("requisitions"), files));
    for (const QString& n : printed)
        EXPECT_TRUE(files.PdfText.contains(n)) << n.toStdString() << "\n" << files.PdfText.toStdString();
    for (const QString& n : Select(QStringLiteral("not (") + month + QStringLiteral(" and g.STATUS in (2, 3))")))
        EXPECT_FALSE(files.PdfText.contains(n)) << n.toStdString();
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Meja O'Neil")));
}

// Deleting: refused without the right, declined, refused for a requisition an order draws on
// and while another user holds it, each storing nothing; done; another user's requisition marks
// the list stale until Refresh.
TEST_F(RequisitionListTest, DeleteIsRefusedDeclinedOrDoneAndOtherUsersMarkTheListStale)
{
    TfrmReqs* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->chkDate->click();
    list->cbClosed->click();
    const auto count = [this] { return Rows(QStringLiteral("select count(*) from REQUISITION")); };
    QStringList asked;
    bool answer = false;
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return answer;
    };
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-01")));
    ExecCommit(QStringLiteral("update USERS set REQUISITION_D = 0 where USERID = 1"));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_TRUE(asked.isEmpty());
    ExecCommit(QStringLiteral("update USERS set REQUISITION_D = 1 where USERID = 1"));
    // Declined: asked by its number, nothing stored.
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], Format(QStringLiteral("Anda ingin menghapus %s ?"), {QStringLiteral("REQ-01")}));
    // A declined question ends the command silently (an abort shows no message).
    EXPECT_EQ(Errors.join(QString()), QString());
    EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
    // Ordered by a purchase order: refused naming it.
    answer = true;
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-04")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_REQ_DELETE_USED.Text(), {QStringLiteral("REQ-04")})});
    EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
    // Another user holds it with a change not committed: refused, nothing stored.
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-01")));
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("update REQUISITION set DESCRIPTION = 'dipegang' where REQID = 1"));
        q.ExecQuery();
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
        t.Rollback();
    }
    // Done: the requisition and its lines go.
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-01")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(count(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITIONDET where REQID = 1")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1")));

    // Another user's saved requisition: stale until Refresh, then listed.
    EXPECT_FALSE(list->Timer1->isActive());
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("insert into REQUISITION (REQID, REQNO, REQDATE) values (9, 'REQ-09', current_date)"));
        q.ExecQuery();
        t.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_FALSE(Shown(list).contains(QStringLiteral("REQ-09")));
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    EXPECT_TRUE(Shown(list).contains(QStringLiteral("REQ-09")));
}

// A requisition the list shows that another user deleted meanwhile is told, and the list reads
// again without it; one the list does not show is not deleted; deleting the last one the list
// shows leaves it empty without a message.
TEST_F(RequisitionListTest, ADeleteTakesOnlyWhatTheListShowsAndTellsWhatAnotherUserDeleted)
{
    TfrmReqs* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->ConfirmDelete = [](const QString&) { return true; };
    list->chkDate->click();
    // A refused delete reads the list again on the refused requisition.
    if (!Locate(list, QStringLiteral("REQ-04")))
        list->cbClosed->click();
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-04")));
    ASSERT_GT(list->Module().qryRequisition.RecNo(), 1);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_REQ_DELETE_USED.Text(), {QStringLiteral("REQ-04")})});
    EXPECT_EQ(list->CurrentText(QStringLiteral("REQNO")), QStringLiteral("REQ-04"));
    // A deleted one: the list stands on the requisition that took its place.
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-02")));
    TDataSet& ds = list->Module().qryRequisition;
    const int at = ds.RecNo();
    ASSERT_LT(at, ds.RecordCount());
    ds.SetRecNo(at + 1);
    const QString next = list->CurrentText(QStringLiteral("REQNO"));
    ds.SetRecNo(at);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(list->CurrentText(QStringLiteral("REQNO")), next);

    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-05")));
    ExecCommit(QStringLiteral("delete from REQUISITION where REQID = 5"));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_DATAHASDELETE.Text()});
    EXPECT_EQ(PRS::MSG_DATAHASDELETE.Text(), QStringLiteral("Tidak dapat diubah!. Data sudah dihapus oleh pengguna lain."));
    EXPECT_FALSE(Shown(list).contains(QStringLiteral("REQ-05")));

    // REQ-03 is closed: the list of requisitions on process and waiting does not show it.
    if (list->cbClosed->isChecked())
        list->cbClosed->click();
    ASSERT_FALSE(Shown(list).contains(QStringLiteral("REQ-03")));
    EXPECT_FALSE(list->Module().DeleteRequisition(3));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION where REQID = 3")), QStringList{QStringLiteral("1")});

    list->chkDate->click();
    list->cbOnProcess->click();
    ASSERT_EQ(Shown(list), Select(QStringLiteral("r.REQDATE between '%1' and '%2' and g.STATUS = 3").arg(Iso(MonthStart), Iso(Today))));
    ASSERT_EQ(Shown(list), QStringList{QStringLiteral("REQ-01")});
    ASSERT_TRUE(Locate(list, QStringLiteral("REQ-01")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Shown(list).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from REQUISITION where REQID = 1")), QStringList{QStringLiteral("0")});
}

} // namespace requisitionlist
