// The inventory-adjustment list opened by its page as the menu opens it in a new (Indonesian)
// installation: refused without its right; each filter (dates, kinds, warehouse) against a plain
// select of the same rows; the warehouse shown only while the company keeps several warehouses;
// the find boxes and the sort items; the printed list read back from its PDF against plain
// selects; deletes refused without the right, declined, refused for an RMA action's adjustment
// and while another user holds the adjustment, with nothing stored, and done; the roll-over
// warning; another user's saved adjustment marking the list stale until Refresh.

#include "support/IndonesianMessages.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjInvtoriesForm.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InventoryForms.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace adjinventorieslist {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

QString Iso(QDate d) { return d.toString(Qt::ISODate); }

class AdjInventoriesListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "INVADJUSTMENTL = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, INVADJUSTMENTD = 1, INVADJUSTMENTR = 1";
    }
    void RegisterForms() override
    {
        RegisterInventoryForms();
        RegisterInventoryReports();
    }
    void SeedCompany() override
    {
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            // Several warehouses, not one per item.
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED1) "
                           "values (0, 'PT Uji', 1, %1, '%1-01-01', '1') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Gudang Utama')",
            "insert into WAREHS (WAREHOUSEID, NAME) values (2, 'Toko O''Neil')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('MEJA', 'Meja kayu', 0)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6105', 'Selisih Persediaan', 15)",
        };
        // Adjustments: number, date, kind (1 value), warehouse, roll-over, description.
        const struct {
            int Id;
            const char* No;
            QDate Date;
            int Check, Warehouse, Production;
            const char* Description;
        } adjustments[] = {{1, "ADJ-01", Today, 0, 1, 0, "Hitung ulang"},
                           {2, "ADJ-02", MonthStart, 1, 2, 0, "Nilai; \"baru\""},
                           {3, "ADJ-03", Today.addDays(-40), 0, 2, 0, "Lama"},
                           {4, "ADJ-04", Today, 1, 1, 1, "Roll over"},
                           {5, "ADJ-05", Today, 0, 1, 0, "Dari RMA"}};
        for (const auto& a : adjustments)
            sql << QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJCHECK, WAREHOUSEID, PRODUCTION, DESCRIPTION, "
                                  "GLHISTID, ADJACCOUNT) values (%1, '%2', '%3', %4, %5, %6, '%7', %1, '6105')")
                       .arg(a.Id)
                       .arg(QLatin1String(a.No), Iso(a.Date))
                       .arg(a.Check)
                       .arg(a.Warehouse)
                       .arg(a.Production)
                       .arg(QString::fromLatin1(a.Description).replace(u'\'', QStringLiteral("''")));
        sql << "insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, VALUEDIFFERENCE) values (2, 1, 'MEJA', 1250000.5)"
            << "insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, VALUEDIFFERENCE) values (2, 2, 'MEJA', -250000.25)"
            << "insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, VALUEDIFFERENCE) values (4, 1, 'MEJA', 300.75)"
            << "insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, REDUCESTOCKID) values (1, 'RA-01', 5)";
        for (const QString& s : sql)
            ExecCommit(s);
    }

    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    TfrmAdjInventories* OpenList()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListInventoryAdjustment")); });
        QCoreApplication::processEvents();
        return Find();
    }
    // The list window shown, if any.
    static TfrmAdjInventories* Find()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmAdjInventories") && w->isVisible())
                if (auto* f = dynamic_cast<TfrmAdjInventories*>(w))
                    return f;
        return nullptr;
    }

    // The numbers the list shows, in order.
    static QStringList Shown(TfrmAdjInventories* list)
    {
        QStringList out;
        TDataSet& ds = list->Module().tblItemAdj;
        if (!ds.Active() || ds.IsEmpty())
            return out;
        const int at = ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("ADJNO"))->AsString();
        ds.SetRecNo(at);
        return out;
    }
    QStringList Select(const QString& where, const char* order = "A.ADJDATE desc, A.ADJNO desc")
    {
        return Rows(QStringLiteral("select A.ADJNO from ITEMADJ A left join WAREHS B on B.WAREHOUSEID = A.WAREHOUSEID where ") +
                    where + QStringLiteral(" order by ") + QLatin1String(order));
    }
    static bool Locate(TfrmAdjInventories* list, const QString& number)
    {
        return list->Module().tblItemAdj.Locate(QStringLiteral("ADJNO"), number, {});
    }
};

// The list opens from its page in Indonesian, only with its right, and closes with Esc.
TEST_F(AdjInventoriesListTest, OpensFromItsPageInIndonesianOnlyWithItsRight)
{
    TfrmAdjInventories* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(list->Caption().startsWith(QStringLiteral("Penyesuaian Persediaan"))) << list->Caption().toStdString();
    EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QStringLiteral("Tanggal"));
    EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
    EXPECT_EQ(list->cbAdjValue->text(), QStringLiteral("&Nilai"));
    ShotsOnScreens(list, "frmAdjInventories", "1600x1000");
    QTest::keyClick(list->DBGrid, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(WaitFor([&] { return Find() == nullptr; }));
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTL = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(OpenList(), nullptr);
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
}

// Each filter shows exactly the rows of a plain select; the caption says when one narrows;
// "Sort by" orders by its column; the printed list holds the listed ones with their values.
TEST_F(AdjInventoriesListTest, FiltersSortAndPrintShowThePlainSelectsRows)
{
    TfrmAdjInventories* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QString month = QStringLiteral("A.ADJDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    EXPECT_TRUE(list->cbFilterDate->isChecked());
    EXPECT_EQ(Shown(list), Select(month));
    EXPECT_TRUE(list->Caption().endsWith(PRS::STR_SFiltered.Text())) << list->Caption().toStdString();
    // The warehouse shows: several warehouses, not one per item.
    EXPECT_TRUE(list->cboWH->isVisibleTo(list));
    list->cbFilterDate->click();
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1")));
    EXPECT_EQ(list->edtStartDate->Date().ToQDate(), Today.addDays(-40));
    EXPECT_EQ(list->Caption(), QStringLiteral("Penyesuaian Persediaan"));
    // The kinds: value only, quantity only, neither (no kind condition).
    list->cbAdjQty->click();
    EXPECT_EQ(Shown(list), Select(QStringLiteral("A.ADJCHECK = 1")));
    EXPECT_TRUE(list->PrintFilters().contains(QStringLiteral("ITEMADJ.ADJCHECK#in#('1')")));
    list->cbAdjValue->click();
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1")));
    EXPECT_TRUE(list->Caption().endsWith(PRS::STR_SFiltered.Text()));
    list->cbAdjValue->click();
    list->cbAdjQty->click();
    // One warehouse, the name with its quote kept whole in the printed list's filter.
    list->cboWH->setCurrentIndex(list->cboWH->findText(QStringLiteral("Toko O'Neil")));
    Q_EMIT list->cboWH->activated(list->cboWH->currentIndex());
    EXPECT_EQ(Shown(list), Select(QStringLiteral("A.WAREHOUSEID = 2")));
    EXPECT_TRUE(list->PrintFilters().contains(QStringLiteral("ITEMADJ_WAREHOUSEID.NAME#in#('Toko O''Neil')")));
    // A warehouse typed that is not one: told, the list as it was.
    list->cboWH->setEditText(QStringLiteral("Gudang Hilang"));
    Errors.clear();
    Q_EMIT list->cboWH->lineEdit()->editingFinished();
    EXPECT_EQ(Errors, QStringList{Format(QStringLiteral("%s tidak ditemukan"), {QStringLiteral("Gudang Hilang")})});
    list->cboWH->setEditText(QString());
    Q_EMIT list->cboWH->lineEdit()->editingFinished();
    EXPECT_EQ(list->cboWH->currentIndex(), 0);
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1")));
    // Sorted by number, then by total value.
    QAction* byNumber = list->SortItem(QStringLiteral("AdjNo1"));
    ASSERT_NE(byNumber, nullptr);
    byNumber->trigger();
    EXPECT_TRUE(byNumber->isChecked());
    // A new column keeps the direction of the list's (the newest first): highest number first.
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1"), "A.ADJNO desc"));
    // The find box: the first number starting with the typed text.
    QTest::keyClicks(list->edtFindCode, QStringLiteral("adj-03"));
    EXPECT_EQ(list->CurrentText(QStringLiteral("ADJNO")), QStringLiteral("ADJ-03"));

    // The printed list of this month: the listed adjustments with their values as a plain sum
    // gives them, none of an earlier month.
    list->cbFilterDate->click();
    ASSERT_EQ(Shown(list).size(), Select(month).size());
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*NewReportPreview(before), QStringLiteral("adjustments"), files));
    for (const QString& n : Select(month))
        EXPECT_TRUE(files.PdfText.contains(n)) << n.toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_FALSE(files.PdfText.contains(QStringLiteral("ADJ-03")));
    for (const QString& v : Rows(QStringLiteral("select sum(D.VALUEDIFFERENCE) from ITADJDET D join ITEMADJ A on A.ITEMADJID = "
                                                "D.ITEMADJID where ") + month + QStringLiteral(" group by D.ITEMADJID")))
        EXPECT_TRUE(files.PdfText.contains(Money(Amount(v)))) << Money(Amount(v)).toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Toko O'Neil")));
}

// Deleting: refused without the right, declined, refused for an RMA action's adjustment and
// while another user holds it, each storing nothing; the roll-over warning; done.
TEST_F(AdjInventoriesListTest, DeleteIsRefusedDeclinedOrDoneAndOtherUsersMarkTheListStale)
{
    TfrmAdjInventories* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->cbFilterDate->click();
    const auto count = [this] { return Rows(QStringLiteral("select count(*) from ITEMADJ")); };
    QStringList asked, told;
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return false;
    };
    list->ShowMessage = [&](const QString& m) { told << m; };
    ASSERT_TRUE(Locate(list, QStringLiteral("ADJ-03")));
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTD = 0 where USERID = 1"));
    list->btnDelete->click();
    EXPECT_EQ(told, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    EXPECT_TRUE(asked.isEmpty());
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTD = 1 where USERID = 1"));
    // Declined: asked by its number.
    list->btnDelete->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QStringLiteral("'ADJ-03'"))) << asked[0].toStdString();
    EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
    // A roll-over adjustment warns first.
    ASSERT_TRUE(Locate(list, QStringLiteral("ADJ-04")));
    asked.clear();
    list->btnDelete->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(u'\r')) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains(QStringLiteral("Roll Over"))) << asked[0].toStdString();
    // An RMA action's adjustment: refused naming the action.
    list->ConfirmDelete = [](const QString&) { return true; };
    ASSERT_TRUE(Locate(list, QStringLiteral("ADJ-05")));
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("RA-01"))) << Errors[0].toStdString();
    EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
    // Another user holds it with a change not committed: refused, nothing stored.
    ASSERT_TRUE(Locate(list, QStringLiteral("ADJ-03")));
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("update ITEMADJ set DESCRIPTION = 'dipegang' where ITEMADJID = 3"));
        q.ExecQuery();
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors.size(), 1);
        EXPECT_EQ(count(), QStringList{QStringLiteral("5")});
        t.Rollback();
    }
    // Done.
    ASSERT_TRUE(Locate(list, QStringLiteral("ADJ-03")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(count(), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Shown(list), Select(QStringLiteral("1 = 1")));

    // Another user's saved adjustment: stale until Refresh, then listed.
    EXPECT_FALSE(list->Timer1->isActive());
    {
        auto other = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(other.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(other.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJCHECK, WAREHOUSEID) values "
                                    "(9, 'ADJ-09', current_date, 0, 1)"));
        q.ExecQuery();
        t.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_FALSE(Shown(list).contains(QStringLiteral("ADJ-09")));
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    EXPECT_TRUE(Shown(list).contains(QStringLiteral("ADJ-09")));
}

// Another user switches the company to a single warehouse and back: the list's warehouse column
// and filter follow at once, before any refresh.
TEST_F(AdjInventoriesListTest, TheWarehouseColumnFollowsAnotherUsersCompanySwitch)
{
    TfrmAdjInventories* list = OpenList();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(list->cboWH->isVisible());
    QTest::qWait(300);  // the events' first answer
    ExecOnFile(Company.Path(), QStringLiteral("update COMPANY set RESERVED1 = '0'"));
    EXPECT_TRUE(WaitFor([&] { return !list->cboWH->isVisible(); }));
    ExecOnFile(Company.Path(), QStringLiteral("update COMPANY set RESERVED1 = '1'"));
    EXPECT_TRUE(WaitFor([&] { return list->cboWH->isVisible(); }));
}

} // namespace adjinventorieslist
