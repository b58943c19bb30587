// The production request and material resource schedules: their periods (weeks ending on
// Saturday, months), every cell equal to a plain SQL sum over the period's document lines, the
// families the three events bring up to date, and the windows as a clerk opens them from their
// pages, types a date range, picks Monthly and finds an item as typed.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "manufacturing/ProductRequestDM.h"
#include "manufacturing/ProductRequestForm.h"
#include "rtl/DateTime.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStatusBar>

void RegisterProductionForms();

using testsupport::RowsOnFile;

namespace {

const char* const ScheduleSeed[] = {
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('W', 'Rangka', 0, 2, 'PCS')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('M1', 'Kayu', 0, 0, 'KG')",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('M2', 'Paku', 0, 1, 'PCS')",
    // Sales orders shipping on the Saturday of the first week, the Sunday of the second and after the range.
    "insert into SO (SOID, SONO, SODATE, ESTSHIPDATE) values (1, 'SO-1', '2026-03-01', '2026-03-07')",
    "insert into SO (SOID, SONO, SODATE, ESTSHIPDATE) values (2, 'SO-2', '2026-03-01', '2026-03-08')",
    "insert into SO (SOID, SONO, SODATE, ESTSHIPDATE) values (3, 'SO-3', '2026-03-01', '2026-03-18')",
    "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 1, 'P', 3, 1, 3, 1)",
    "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 2, 'P', 1.5, 2, 0, 0)",
    "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (2, 1, 'W', 4, 1, 0, 0)",
    "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (3, 1, 'P', 9, 1, 0, 0)",
    // Work orders: one for a sales order expected on the last day, one without expected on the first.
    "insert into WO (ID, WONO, WODATE, EXPECTEDDATE) values (1, 'WO-1', '2026-03-04', '2026-03-17')",
    "insert into WO (ID, WONO, WODATE, EXPECTEDDATE) values (2, 'WO-2', '2026-03-10', '2026-03-04')",
    "insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, SOID, STATUS) values (1, 1, 'P', 2, 1, 1, 0)",
    "insert into WODET (ID, WOID, ITEMNO, QUANTITY, UNITRATIO, STATUS) values (2, 2, 'W', 5, 1, 1)",
    "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (1, 1, 'M1', 3, 1)",
    "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (2, 1, 'M1', 2.5, 1)",
    "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (2, 2, 'W', 1, 1)",
    // Purchase orders: one expected in the third week, one without an expected date placed by its order date.
    "insert into PO (POID, PONO, PODATE, EXPECTED) values (1, 'PO-1', '2026-03-01', '2026-03-16')",
    "insert into PO (POID, PONO, PODATE) values (2, 'PO-2', '2026-03-09')",
    "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 1, 'M1', 10, 1, 0, 0)",
    "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (2, 1, 'M2', 2, 12, 2, 0)",
};

// What the plain SQL puts into each cell of a family, for the period's dates.
struct ScheduleFamily {
    int Mode;
    const char* Family;
    const char* Sql; // %1 item, %2 and %3 the period's dates
};
const ScheduleFamily ScheduleFamilies[] = {
    {2, "ORDER", "select sum(d.QUANTITY * d.UNITRATIO) from SO s join SODET d on d.SOID = s.SOID where d.ITEMNO = '%1' and "
                 "s.ESTSHIPDATE between '%2' and '%3'"},
    {2, "PRODORDER", "select sum(d.QUANTITY * d.UNITRATIO) from WO s join WODET d on d.WOID = s.ID where d.ITEMNO = '%1' and "
                     "d.SOID is not null and s.EXPECTEDDATE between '%2' and '%3'"},
    {2, "PRODUCTION", "select sum(d.QUANTITY * d.UNITRATIO) from WO s join WODET d on d.WOID = s.ID where d.ITEMNO = '%1' and "
                      "d.SOID is null and s.EXPECTEDDATE between '%2' and '%3'"},
    {1, "REQUEST", "select sum(m.QUANTITY * m.UNITRATIO) from WO w join WODET d on d.WOID = w.ID join WODETMAT m on m.WODETID = d.ID "
                   "where m.ITEMNO = '%1' and w.WODATE between '%2' and '%3'"},
    {1, "ORDER", "select sum(d.QUANTITY * d.UNITRATIO) from PO p join PODET d on d.POID = p.POID where d.ITEMNO = '%1' and "
                 "coalesce(p.EXPECTED, p.PODATE) between '%2' and '%3'"},
};

class ProductRequestTest : public ledgertest::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : ScheduleSeed)
            Exec(QString::fromLatin1(s));
        Commit();
    }
    std::unique_ptr<TdmProductRequest> Schedule(int mode, int periodType = 0)
    {
        auto dm = std::make_unique<TdmProductRequest>(nullptr, Db.get(), mode);
        dm->SetPeriodType(periodType);
        dm->SetDateFrom(EncodeDate(2026, 3, 4));
        dm->SetDateTo(EncodeDate(2026, 3, 17));
        dm->Connect(false);
        return dm;
    }
    static QStringList Periods(TdmProductRequest& dm)
    {
        QStringList out;
        for (dm.tblPeriode.First(); !dm.tblPeriode.Eof(); dm.tblPeriode.Next())
            out << dm.tblPeriode.FieldByName(QStringLiteral("StartDate"))->AsDateTime().ToQDate().toString(Qt::ISODate) + u'/' +
                       dm.tblPeriode.FieldByName(QStringLiteral("ToDate"))->AsDateTime().ToQDate().toString(Qt::ISODate);
        return out;
    }
    // Every cell of the schedule against the plain sum of its family over its period.
    void ExpectCellsEqualPlainSums(TdmProductRequest& dm)
    {
        int nonZero = 0;
        for (dm.tblRequest.First(); !dm.tblRequest.Eof(); dm.tblRequest.Next()) {
            const QString item = dm.tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString();
            int n = 0;
            for (dm.tblPeriode.First(); !dm.tblPeriode.Eof(); dm.tblPeriode.Next()) {
                ++n;
                const QString from = dm.tblPeriode.FieldByName(QStringLiteral("StartDate"))->AsDateTime().ToQDate().toString(Qt::ISODate);
                const QString to = dm.tblPeriode.FieldByName(QStringLiteral("ToDate"))->AsDateTime().ToQDate().toString(Qt::ISODate);
                for (const ScheduleFamily& f : ScheduleFamilies) {
                    if (f.Mode != dm.Mode())
                        continue;
                    const QString plain = RowsOnFile(Company.Path(), QString::fromLatin1(f.Sql).arg(item, from, to)).value(0);
                    const Currency expected = plain == QLatin1String("<null>") ? Currency() : Currency::FromString(plain);
                    const Currency shown = dm.tblRequest.FieldByName(QString::fromLatin1(f.Family) + QString::number(n))->AsCurrency();
                    EXPECT_EQ(shown, expected) << item.toStdString() << " " << f.Family << n;
                    nonZero += shown != Currency();
                }
            }
        }
        EXPECT_GT(nonZero, 3);
    }
};

} // namespace

TEST_F(ProductRequestTest, WeeksAndMonthsCutTheRange)
{
    auto dm = Schedule(2);
    EXPECT_EQ(Periods(*dm), QStringList({"2026-03-04/2026-03-07", "2026-03-08/2026-03-14", "2026-03-15/2026-03-17"}));
    dm->SetPeriodType(1);
    dm->SetDateFrom(EncodeDate(2026, 1, 15));
    dm->SetDateTo(EncodeDate(2026, 3, 10));
    EXPECT_EQ(Periods(*dm), QStringList({"2026-01-15/2026-01-31", "2026-02-01/2026-02-28", "2026-03-01/2026-03-10"}));
    dm->SetDateFrom(EncodeDate(2026, 3, 10));
    EXPECT_EQ(Periods(*dm), QStringList({"2026-03-10/2026-03-10"}));
    dm->SetDateFrom(EncodeDate(2026, 3, 11));
    EXPECT_EQ(Periods(*dm), QStringList());
}

// Mode 2 lists the finished goods and work in process, mode 1 the materials and work in process;
// each cell is the plain sum of its family's lines over its period, weekly and monthly.
TEST_F(ProductRequestTest, CellsEqualPlainSumsPerPeriod)
{
    for (int mode : {2, 1})
        for (int periodType : {0, 1}) {
            SCOPED_TRACE(mode * 10 + periodType);
            auto dm = Schedule(mode, periodType);
            QStringList items;
            for (dm->tblRequest.First(); !dm->tblRequest.Eof(); dm->tblRequest.Next())
                items << dm->tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString();
            EXPECT_EQ(items, mode == 2 ? QStringList({"P", "W"}) : QStringList({"M1", "M2", "W"}));
            ExpectCellsEqualPlainSums(*dm);
        }
    auto dm = Schedule(2);
    dm->tblRequest.Locate(QStringLiteral("ITEMNO"), Variant(QStringLiteral("P")));
    // 1.5 dozen... 1.5 times 2 on the Saturday, the closed and shipped line counted as well.
    EXPECT_EQ(dm->tblRequest.FieldByName(QStringLiteral("ORDER1"))->AsCurrency(), Currency(6));
    EXPECT_EQ(dm->tblRequest.FieldByName(QStringLiteral("PRODORDER3"))->AsCurrency(), Currency(2));
}

// The events bring up to date only the families they concern, for every row.
TEST_F(ProductRequestTest, EventsRecomputeTheirFamilies)
{
    auto requests = Schedule(2);
    auto materials = Schedule(1);
    Exec(QStringLiteral("update SODET set QUANTITY = 7 where SOID = 2 and SEQ = 1"));
    Exec(QStringLiteral("update PODET set QUANTITY = 20 where POID = 1 and SEQ = 1"));
    Exec(QStringLiteral("update WODETMAT set QUANTITY = 8 where WODETID = 1 and SEQ = 1"));
    Commit();
    const auto cell = [](TdmProductRequest& dm, const char* item, const char* field) {
        dm.tblRequest.Locate(QStringLiteral("ITEMNO"), Variant(QString::fromLatin1(item)));
        return dm.tblRequest.FieldByName(QString::fromLatin1(field))->AsCurrency();
    };
    requests->EventAlert(QStringLiteral("PURCHASE_ORDER"));
    EXPECT_EQ(cell(*requests, "W", "ORDER2"), Currency(4));
    requests->EventAlert(QStringLiteral("SALES_ORDER"));
    EXPECT_EQ(cell(*requests, "W", "ORDER2"), Currency(7));
    materials->EventAlert(QStringLiteral("SALES_ORDER"));
    EXPECT_EQ(cell(*materials, "M1", "ORDER3"), Currency(10));
    EXPECT_EQ(cell(*materials, "M1", "REQUEST1"), Currency(3));
    materials->EventAlert(QStringLiteral("PURCHASE_ORDER"));
    EXPECT_EQ(cell(*materials, "M1", "ORDER3"), Currency(20));
    EXPECT_EQ(cell(*materials, "M1", "REQUEST1"), Currency(3));
    materials->EventAlert(QStringLiteral("WORK_ORDER"));
    EXPECT_EQ(cell(*materials, "M1", "REQUEST1"), Currency(8));
    ExpectCellsEqualPlainSums(*materials);
    ExpectCellsEqualPlainSums(*requests);
}

namespace {

class ProductRequestWindowTest : public testsupport::ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "PRODUCTSTATUS = 1"; }
    void RegisterForms() override { RegisterProductionForms(); }
    void SeedCompany() override
    {
        for (const char* s : ScheduleSeed)
            ExecCommit(QString::fromLatin1(s));
    }
    TfrmProductRequest* Open(const char* page)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->ShowPage(QLatin1String(page));
        TfrmProductRequest* found = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TfrmProductRequest*>(w); f && f->isVisible())
                    found = f;
            return found != nullptr;
        })) << Errors.join(u'|').toStdString();
        if (found)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        return found;
    }
    static void TypeDate(TDateEdit* edit, TDateTime date)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, FormatDateTime(edit->DateFormat(), date));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(ProductRequestWindowTest, TheClerkTypesTheRangePicksMonthlyAndFinds)
{
    for (const char* page : {"TShowPage_ProductRequest", "TShowPage_MaterialResource"}) {
        SCOPED_TRACE(page);
        TfrmProductRequest* f = Open(page);
        ASSERT_NE(f, nullptr);
        TypeDate(f->edtEndDate, EncodeDate(2026, 3, 17));
        TypeDate(f->edtStartDate, EncodeDate(2026, 3, 4));
        EXPECT_EQ(f->Module()->tblPeriode.RecordCount(), 3);
        // Item columns and a band per week.
        EXPECT_EQ(f->DBGrid->Columns().Count(), 2 + 3 * f->Module()->Families().size());
        const QString mode = QString::number(f->Module()->Mode());
        for (const char* size : {"1024x768", "1600x1000"}) {
            qputenv("KESTROVA_SCREEN", size);
            f->resize(QString::fromLatin1(size).section(u'x', 0, 0).toInt(), QString::fromLatin1(size).section(u'x', 1).toInt());
            testsupport::ShotOfWindow(f, ("productrequest-" + mode).toLatin1().constData());
        }
        QTest::mouseClick(f->rbMonthly, Qt::LeftButton, {}, QPoint(4, f->rbMonthly->height() / 2));
        EXPECT_EQ(f->Module()->PeriodType(), 1);
        EXPECT_EQ(f->Module()->tblPeriode.RecordCount(), 1);
        EXPECT_EQ(f->DBGrid->Columns().Count(), 2 + f->Module()->Families().size());
        f->edtFindCode->setFocus();
        QTest::keyClicks(f->edtFindCode, QStringLiteral("w"));
        EXPECT_EQ(f->Module()->tblRequest.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("W"));
        QTest::keyClicks(f->edtFindCode, QStringLiteral("x"));
        EXPECT_EQ(f->edtFindCode->text(), QStringLiteral("w"));
        EXPECT_EQ(Errors, QStringList());
        f->close();
        QApplication::processEvents();
    }
}

// A refresh steps the progress bar in the window's status bar (once per item list and per
// document line read), which goes back to 0 when the columns are built; the bar keeps to the
// status bar's width when the window is resized.
TEST_F(ProductRequestWindowTest, ARefreshStepsTheProgressBarInTheStatusBar)
{
    for (const char* page : {"TShowPage_ProductRequest", "TShowPage_MaterialResource"}) {
        SCOPED_TRACE(page);
        TfrmProductRequest* f = Open(page);
        ASSERT_NE(f, nullptr);
        auto* status = f->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
        ASSERT_NE(status, nullptr);
        auto* bar = status->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 100);
        TypeDate(f->edtEndDate, EncodeDate(2026, 3, 17));
        TypeDate(f->edtStartDate, EncodeDate(2026, 3, 4));
        QList<int> steps;
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int v) { steps << v; });
        QTest::mouseClick(f->btnRefresh, Qt::LeftButton);
        QApplication::processEvents();
        // The periods, the fields and the item list, then the five document lines of the range
        // each mode reads, then back to 0.
        ASSERT_GE(steps.size(), 3 + 5 + 1);
        EXPECT_EQ(steps.mid(0, 3), QList<int>({1, 2, 3}));
        EXPECT_EQ(steps.last(), 0);
        EXPECT_EQ(bar->value(), 0);
        f->resize(900, 600);
        QApplication::processEvents();
        EXPECT_EQ(bar->geometry(), QRect(0, 3, status->width() - 1, 16));
        f->resize(1200, 700);
        QApplication::processEvents();
        EXPECT_EQ(bar->geometry(), QRect(0, 3, status->width() - 1, 16));
        EXPECT_EQ(Errors, QStringList());
        f->close();
        QApplication::processEvents();
    }
}

// Each schedule opens as its page gives it: on its own tab image, with the filter panel open on
// the date range and Weekly / Monthly, and without the list commands it has no use for.
TEST_F(ProductRequestWindowTest, ASchedulesWindowOpensWithItsFilterPanel)
{
    for (const char* page : {"TShowPage_ProductRequest", "TShowPage_MaterialResource"}) {
        SCOPED_TRACE(page);
        TfrmProductRequest* f = Open(page);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), QStringLiteral("TfrmProductRequest_%1").arg(f->Module()->Mode()));
        EXPECT_EQ(f->TabImageIndex(), 22);
        EXPECT_TRUE(f->FilterPanel->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{f->edtStartDate, f->edtEndDate, f->rbWeekly, f->rbMonthly, f->edtFindCode})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        for (QWidget* w : std::initializer_list<QWidget*>{f->btnNew, f->btnEdit, f->btnDelete, f->btnPrint, f->btnReserved1,
                                                          f->btnReserved2, f->edtFindDesc})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        f->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(Errors, QStringList());
}

// The schedule's progress: once for the periods, once for the fields, once for the item list, then
// per item and family once per document line read, or once when the family has none for it.
TEST_F(ProductRequestTest, TheProgressStepsPerItemFamilyAndLine)
{
    // Mode 2: P has two sales-order lines and one work order for a sales order, W one sales-order
    // line and one other work order; mode 1: M1 two requirements and a purchase order, M2 a purchase
    // order, W one requirement.
    for (int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        auto dm = std::make_unique<TdmProductRequest>(nullptr, Db.get(), mode);
        dm->SetDateFrom(EncodeDate(2026, 3, 4));
        dm->SetDateTo(EncodeDate(2026, 3, 17));
        int steps = 0;
        dm->OnProgress = [&](TdmProductRequest&) { ++steps; };
        dm->Connect(false);
        EXPECT_EQ(steps, 3 + 7);
        steps = 0;
        dm->EventAlert(QStringLiteral("WORK_ORDER"));
        // Mode 2: P 1 + 1 (none without a sales order), W 1 + 1; mode 1: M1 2, M2 1 (none), W 1.
        EXPECT_EQ(steps, 4);
    }
}
