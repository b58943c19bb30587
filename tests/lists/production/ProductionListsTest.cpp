// The production lists (work orders, product results, material releases, bills of materials,
// conversion costs, persons in charge, production departments) opened by their pages as the
// menu opens them in a new (Indonesian) installation: refused without their right, each filter
// against a plain select of the same rows, sorting by a title twice, deleting what nothing uses
// (its lines along) and refusing what something uses or another user holds with nothing stored,
// the printed list's rows and totals against a plain SQL sum in its PDF and XLSX, and another
// user's saved change marking the list stale until Refresh.

#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetListForms.h"
#include "assets/FixedAssetTypeForms.h"
#include "manufacturing/JobCostListDM.h"
#include "manufacturing/ProductionListDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "manufacturing/ProductionListForms.h"
#include "manufacturing/ProductionMasterForms.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/WarehouseReports.h"
#include "reports/other/OtherReports.h"
#include "ui/SICMHistoryForm.h"
#include "rtl/Format.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>

#include <algorithm>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include "ui/ShowPageReport.h"
#include "data/MemTable.h"
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;
namespace PRS = ProjectResourceString;

namespace productionlists {

// Both dates are read once when the program starts, so the seeded rows, the filters typed by the
// tests and the plain selects that give the expected rows all speak of the same day. Seeds are
// placed relative to these dates, which keeps each row on its side of a filter whatever day the
// tests run.
const QDate Today = QDate::currentDate();
// The first day of the current month, for 17 May it is 1 May. The lists' default date range runs
// from here to Today and not to the month's end. On the first of a month both dates are equal and
// the range is one day long.
const QDate MonthStart(Today.year(), Today.month(), 1);

// Gives year-month-day with leading zeros, such as 2024-03-05. The result is spliced between
// quotes into SQL text, so its form must stay one the server reads as a date whatever the local
// date format is.
QString Iso(QDate d)
{
    return d.toString(Qt::ISODate);
}

// Each test gets the company seeded here, opens a list through its page, works its controls and
// compares what the list holds with a query on the same tables. Because the expected rows are
// queried and not written out, a new seed row must still leave each filter something to show and
// something to hide. The few literal counts and numbers in the tests depend on the seed too.
class ProductionListsTest : public ReportProgramTest {
protected:
    // The text has the form of SQL assignments to the rights columns that the tests later switch
    // in USERS for user 1. Two zeros matter: with FAD = 0 the fixed-asset list must refuse its
    // delete, and with STDCOSTE = 0 the item standard-cost page has to open on the create and
    // delete columns alone. Setting FAD to 1 would break the refusal checked in the fixed-asset
    // test.
    const char* ClerkRights() const override
    {
        return "PORDERL = 1, PORDERD = 1, PORDERC = 1, PORDERR = 1, FGL = 1, FGD = 1, FGR = 1, MRL = 1, MRD = 1, MRC = 1, MRR = 1, "
               "BOML = 1, BOMD = 1, BOMC = 1, BOMR = 1, STDCOSTC = 1, STDCOSTE = 0, STDCOSTD = 1, STDCOSTR = 1, CONVSTDCOSTR = 1, FAL = 1, FAD = 0, FAE = 1, "
               "FAC = 1, FAR = 1, CONVSTDCOSTC = 1, JOBCOSTINGL = 1, JOBCOSTINGD = 1, JOBCOSTINGR = 1";
    }
    void RegisterForms() override
    {
        // Both groups are needed, because the tests reach lists of either group by page name only.
        RegisterManufactureForms();
        RegisterFixedAssetForms();
        // The list reports, as the program registers them at start.
        RegisterInventoryReports();
        // The print buttons of the lists open report previews, so the report groups are set up
        // beside the forms that call them.
        RegisterOtherReports();
    }
    // Collects all statements in one list and runs them at the end in that order, so a row must be
    // added after the rows it names: persons, departments and items, then work orders, their jobs,
    // and last the results and releases of those jobs.
    void SeedCompany() override
    {
        // A company whose fiscal year is open since last year.
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) values "
                           "(0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE) values (1, 'P-01', 'Andi', 'Mandor')",
            "insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE) values (2, 'P-02', 'Budi O''Hara', 'Kepala')",
            "insert into PERSONINCHARGE (INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE) values (3, 'P-03', 'Citra', 'Staf')",
            "insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME, DESCRIPTION) values (1, 'Rakit', 'Perakitan')",
            "insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME, DESCRIPTION) values (2, 'Cat', 'Pengecatan')",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('MEJA', 'Meja kayu', 0)",
            "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('KURSI', 'Kursi kayu', 0)",
        };
        // Work orders: number, start date, expected date, closed, person, department.
        const struct {
            // The id is fixed by the seed because the job, result and release rows further down,
            // and conditions such as WOID = 1 in the tests, refer to it by number.
            int Id;
            const char* No;
            // The start dates split the orders by month: 40 days back is before the first of this
            // month on any day, so WO-003 falls outside the default range and the other three
            // inside. The expected dates lie 5, 30, 3 and 40 days ahead, so a range of 4 to 31
            // days keeps WO-001 and WO-002 and drops the two others by a day or more at each end.
            QDate Start, Expected;
            // Finished is 0 for an order on process and 1 for a closed one. WO-002 is the one
            // closed order. Persons and departments are crossed so that each choice of either
            // picks two orders, and not the same two.
            int Finished, Person, Dept;
            const char* Description;
        } orders[] = {{1, "WO-001", Today, Today.addDays(5), 0, 1, 1, "Meja makan"},
                      {2, "WO-002", MonthStart, Today.addDays(30), 1, 2, 2, "Kursi tamu"},
                      {3, "WO-003", Today.addDays(-40), Today.addDays(3), 0, 1, 2, "Lemari"},
                      {4, "WO-004", Today, Today.addDays(40), 0, 2, 1, "Rak O'Neil"}};
        // Each arg call fills the lowest numbered markers still left, so the calls must follow the
        // order of the columns; the middle call fills three at once. The description has its
        // quotes doubled, so Rak O'Neil goes into the SQL as 'Rak O''Neil' and is stored with one
        // quote.
        for (const auto& o : orders)
            sql << QStringLiteral("insert into WO (ID, WONO, WODATE, EXPECTEDDATE, FINISHED, PERSONINCHARGEID, PRODDEPARTMENTID, "
                                  "DESCRIPTION) values (%1, '%2', '%3', '%4', %5, %6, %7, '%8')")
                       .arg(o.Id)
                       .arg(QLatin1String(o.No), Iso(o.Start), Iso(o.Expected))
                       .arg(o.Finished)
                       .arg(o.Person)
                       .arg(o.Dept)
                       .arg(QString::fromLatin1(o.Description).replace(u'\'', QStringLiteral("''")));
        // A job's id is its order's id times ten plus a running number, so 11 and 12 belong to
        // WO-001 and 21 to WO-002. WO-001 has two jobs so that the job filter has something to
        // choose between. WO-003 has a job but gets neither results nor releases, which makes it
        // the order that can be deleted together with its lines.
        sql << "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, STATUS) values (11, 1, 'Rakit meja', 'MEJA', 2, 0)"
            << "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, STATUS) values (12, 1, 'Cat meja', 'MEJA', 2, 0)"
            << "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, STATUS) values (21, 2, 'Rakit kursi', 'KURSI', 4, 0)"
            << "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, STATUS) values (31, 3, 'Rakit lemari', 'MEJA', 1, 0)"
            << "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, STATUS) values (41, 4, 'Rakit rak', 'KURSI', 1, 0)";
        // Results with their portions, releases.
        sql << QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID, WODETID) values (1, 'PR-001', '%1', 1, 11)").arg(Iso(Today))
            << QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID, WODETID) values (2, 'PR-002', '%1', 1, 12)").arg(Iso(MonthStart))
            << QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID, WODETID) values (3, 'PR-003', '%1', 4, 41)").arg(Iso(Today))
            << QStringLiteral("insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID, WODETID) values (4, 'PR-004', '%1', 1, 11)")
                   .arg(Iso(Today.addDays(-40)))
            << "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, PORTION, WODETID) values (1, 1, 'MEJA', 1, 40.5, 11)"
            << "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, PORTION, WODETID) values (1, 2, 'MEJA', 1, 9.25, 11)"
            << "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, PORTION, WODETID) values (2, 1, 'MEJA', 1, 30, 12)"
            << "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, PORTION, WODETID) values (3, 1, 'KURSI', 1, 100, 41)"
            << "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, PORTION, WODETID) values (4, 1, 'MEJA', 1, 50, 11)";
        // MR-001 uses WO-002, which is what blocks the delete of that order. WO-001 gets two
        // releases, one of them 40 days old and so outside the month, and WO-004 gets none, which
        // gives the history pop-up an empty case.
        sql << QStringLiteral("insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID, DESCRIPTION) values (1, 'MR-001', '%1', 2, 21, "
                              "'Kayu jati')").arg(Iso(Today))
            << QStringLiteral("insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID, DESCRIPTION) values (2, 'MR-002', '%1', 1, 12, "
                              "'Cat')").arg(Iso(Today))
            << QStringLiteral("insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID, WODETID, DESCRIPTION) values (3, 'MR-003', '%1', 1, 11, "
                              "'Paku')").arg(Iso(Today.addDays(-40)));
        // Bills of materials and conversion costs.
        sql << "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED, BOMISDEFAULT) values (1, 'BOM-01', 'Meja standar', 'MEJA', 0, 1)"
            << "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED, BOMISDEFAULT) values (2, 'BOM-02', 'Meja lama', 'MEJA', 1, 0)"
            << "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED, BOMISDEFAULT) values (3, 'BOM-03', 'Kursi', 'KURSI', 0, 1)"
            << "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, 'BK-01', 'Tenaga', 12500.5, 0)"
            << "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (2, 'BK-02', 'Listrik', 3000.25, 0)"
            << "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (3, 'BK-03', 'Lama', 999, 1)";
        // Fixed assets: code, type, method, disposed, intangible, fiscal, usage date, cost.
        sql << "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (1, 'Kendaraan')"
            << "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (2, 'Bangunan')";
        // The four assets differ in each filtered column: A-02 is the one disposed, A-03 the one
        // intangible, A-01 the one fiscal. Methods give 11 to A-01 and A-04. A-03 was put to use
        // on 1 January of last year, so a usage range of this month leaves it out on any day of
        // the year.
        const struct {
            int Id;
            const char* Code;
            int Type, Method, Disposed, Intangible, Fiscal;
            QDate Usage;
            // The cost is kept as text and copied as it stands into the SQL, so 75000.5 reaches
            // the server without passing through a floating-point number or a local decimal sign.
            const char* Cost;
        } assets[] = {{1, "A-01", 1, 11, 0, 0, 1, Today, "1000000"},
                      {2, "A-02", 2, 10, 1, 0, 0, MonthStart, "250000"},
                      {3, "A-03", 1, 13, 0, 1, 0, QDate(Today.year() - 1, 1, 1), "75000.5"},
                      {4, "A-04", 2, 11, 0, 0, 0, Today, "5000"}};
        // Two markers occur twice and are filled together: the code also ends the name, giving
        // 'A-01' and 'Aktiva A-01', and the usage date serves as the purchase date too. The order
        // of the arg calls has to match the marker numbers one to nine.
        for (const auto& a : assets)
            sql << QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, DEPMETHOD, DISPOSED, INTANGIBLE, "
                                  "FISASSET, USAGEDATE, PURCHASEDATE, ASSETCOST, QUANTITY) values (%1, '%2', 'Aktiva %2', %3, %4, %5, "
                                  "%6, %7, '%8', '%8', %9, 1)")
                       .arg(a.Id)
                       .arg(QLatin1String(a.Code))
                       .arg(a.Type)
                       .arg(a.Method)
                       .arg(a.Disposed)
                       .arg(a.Intangible)
                       .arg(a.Fiscal)
                       .arg(Iso(a.Usage), QLatin1String(a.Cost));
        // Job-costing sheets: two on process, one finished.
        sql << QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, DESCRIPTION, ACCOUNTAMOUNT, FINISHED) values (1, 'JC-01', '%1', "
                              "'Batch satu', 500, 0)").arg(Iso(Today))
            << QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, DESCRIPTION, ACCOUNTAMOUNT, FINISHED) values (2, 'JC-02', '%1', "
                              "'Batch dua', 700, 1)").arg(Iso(MonthStart))
            << QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, DESCRIPTION, ACCOUNTAMOUNT, FINISHED) values (3, 'JC-03', '%1', "
                              "'Batch tiga', 900, 0)").arg(Iso(Today.addDays(-60)));
        // Conversion standard-cost adjustments: adjustment date, effective date; one with lines.
        sql << QStringLiteral("insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, STDCOSTDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (1, 'SK-01', '%1', '%2', 'Awal bulan')").arg(Iso(MonthStart), Iso(Today))
            << QStringLiteral("insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, STDCOSTDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (2, 'SK-02', '%1', '%2', 'Lama')").arg(Iso(Today.addDays(-70)), Iso(Today.addDays(-60)))
            << QStringLiteral("insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, STDCOSTDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (3, 'SK-03', '%1', '%2', 'Dimajukan')").arg(Iso(Today.addDays(-45)), Iso(MonthStart))
            << "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (2, 1, 12000)"
            // Item standard-cost adjustments: adjustment date, effective date; one with lines and a rate.
            << QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (1, 'SB-01', '%1', '%2', 'Awal bulan')").arg(Iso(MonthStart), Iso(Today))
            << QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (2, 'SB-02', '%1', '%2', 'Lama; O''Hara')").arg(Iso(Today.addDays(-70)), Iso(Today.addDays(-60)))
            << QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE, DESCRIPTION) "
                              "values (3, 'SB-03', '%1', '%2', 'Dimajukan')").arg(Iso(Today.addDays(-45)), Iso(MonthStart))
            << "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'MEJA', 150000)"
            << "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'KURSI', 75000.5)"
            << "insert into ITEMSTDCOSTCURRENCYRATE (ITEMSTDCOSTID, CURRENCYID, EXCHANGERATE) values (2, 1, 1)"
            << "insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (1, 'Mebel')"
            << "insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (2, 'Rak')";
        // The statements run one by one in list order, so a row's parents are stored before the
        // row itself.
        for (const QString& s : sql)
            ExecCommit(s);
    }

    // A test that stops at a failed assertion leaves its preview window open. Those windows are
    // deleted first, while the program they belong to is still up, and then the base class takes
    // down the rest.
    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    // Opens a page by name and hands back the window it showed, or null when none appeared, as
    // when a right is missing. The caller says which form class it expects; a common base such as
    // TfrmList is enough when only shared controls are used. A refusal's message is then found in
    // Errors.
    template <class TForm> TForm* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        // Parameters left by an earlier page are dropped, so the list opens with its own defaults
        // as it does from the menu.
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        // Showing the page does not return the form, so it is searched among the top-level windows
        // by object name. The visibility test passes over a window that is closed but not yet
        // deleted, and the cast passes over one of another class instead of returning a wrong
        // pointer.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                if (auto* f = dynamic_cast<TForm*>(w))
                    return f;
        return nullptr;
    }

    // The values of a column of the list as it shows them now, in order.
    static QStringList Shown(TfrmProductionList* list, const char* field)
    {
        QStringList out;
        TDataSet& ds = list->Module()->tblList;
        // A closed or empty dataset gives an empty list at once, before a record number is asked
        // for. Tests that expect no rows rely on this.
        if (!ds.Active() || ds.IsEmpty())
            return out;
        // Walking the rows moves the current record, which is the one that Delete, the history
        // buttons and Locate work on. The position is kept here and set back after the walk, so
        // reading the list does not change what the next click acts on.
        const int at = ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QLatin1String(field))->AsString();
        ds.SetRecNo(at);
        return out;
    }

    // Choosing by text keeps the tests independent of the order of the entries. Changing the index
    // by code raises the combo box's currentIndexChanged signal but not its activated signal, and
    // raises nothing when the entry is already the current one.
    static void ChooseText(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        // A fatal assertion leaves only this helper, so the test itself goes on; the text in the
        // message tells which choice was not offered.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // Setting a date by code does not move the focus, so the signal that a clerk causes by leaving
    // the box is emitted by hand. Filters that react to leaving the box would otherwise keep their
    // old range.
    static void TypeDate(TDateEdit* edit, QDate d)
    {
        edit->SetDate(TDateTime::FromQDate(d));
        Q_EMIT edit->editingFinished();
        QCoreApplication::processEvents();
    }

    // The list's print: its preview exported to PDF, CSV and XLSX.
    void PrintList(TfrmProductionList* list, const char* stem, PreviewExports& files)
    {
        // Previews that are already open are noted first, so the one this click adds can be told
        // from them.
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        list->btnPrint->click();
        // The preview may appear some time after the click, so the test waits for it. The
        // collected messages are printed on failure, as a refused print shows up as a message and
        // not as a window.
        ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // A fatal failure inside the export ends only that function. The wrapper carries it to
        // this one, so no caller goes on to compare half-filled files.
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QLatin1String(stem), files));
        const QByteArray shot = QByteArray(stem).append("-report");
        ShotsOnScreens(preview, shot.constData(), "1600x1000");
        preview->close();
        // Closing alone need not free the window. It is deleted here so that the next print starts
        // without it; when an assertion above fails first, TearDown does this instead.
        delete preview;
    }
};

// Each list opens from its page (the menu item's command) with its Indonesian caption and
// column titles; without its list right the page is refused with the menu's message.
TEST_F(ProductionListsTest, EachListOpensFromItsPageInIndonesianAndOnlyWithItsRight)
{
    // One row for each of the fourteen lists. Three rows share the FAL right, so the refusal part
    // of the loop must leave the rights as it found them.
    const struct {
        const char* Page;
        const char* Window;
        const char* Right;  // empty: every user
        const char* Caption;
        const char* FirstTitle;
    } lists[] = {{"TShowPage_ListWorkOrder", "frmWOList", "PORDERL", "Daftar Perintah Kerja", "No. Perintah Kerja"},
                 {"TShowPage_ListProductResult", "frmProdMatResults", "FGL", "Daftar Hasil Produksi", "No. Hasil"},
                 {"TShowPage_ListMaterialRelease", "frmMaterialReleases", "MRL", "Daftar Pengeluaran Bahan", "No. Pengeluaran"},
                 {"TShowPage_ListBOM", "frmBOMList", "BOML", "Daftar Bahan (BOM)", "No. BOM"},
                 {"TShowPage_ListConversionStandardCost", "frmLstConvertionCost", "", "Biaya Konversi", "No. Biaya Konversi"},
                 {"TShowPage_ListPersonInCharge", "frmPersonsInCharge", "", "Daftar Penanggung Jawab", "No. Penanggung Jawab"},
                 {"TShowPage_ListProdDepartment", "frmProdDepartments", "", "Departemen Produksi", "Nama"},
                 {"TShowPage_ListBOMCategory", "frmBOMCategorys", "", "Kategori Produk", "Keterangan Kategori"},
                 {"TShowPage_ListConversionStandardCostAdj", "frmConvStandardCosts", "", "Penyesuaian Biaya Konversi Standar",
                  "No. Penyesuaian"},
                 {"TShowPage_ListItemStandardCostAdj", "frmItemStandardCosts", "", "Penyesuaian Biaya Standar Barang",
                  "No. Penyesuaian"},
                 {"TShowPage_ListJobCosting", "frmJobCosts", "JOBCOSTINGL", "Daftar Biaya Pekerjaan", "No. Batch"},
                 {"TShowPage_ListFixedAsset", "frmFixedAssets", "FAL", "Daftar Aktiva Tetap", "Kode Aktiva"},
                 {"TShowPage_ListFixedAssetType", "frmFATypes", "FAL", "Tipe Aktiva Tetap", "Nama"},
                 {"TShowPage_ListFiscalFixedAssetType", "frmFisFATypes", "FAL", "Tipe Aktiva Tetap Fiskal", "Nama"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        // The common base class is enough here, because caption, grid, New button and closing by
        // key are shared by all the lists.
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // Only the start of the caption is compared, since some lists add a mark such as
        // [Tersaring] while a filter is on.
        EXPECT_TRUE(list->Caption().startsWith(QString::fromUtf8(l.Caption))) << list->Caption().toStdString();
        EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QString::fromUtf8(l.FirstTitle));
        EXPECT_EQ(list->btnNew->text(), QStringLiteral("Ba&ru"));
        ShotsOnScreens(list, l.Window, "1600x1000");
        // Esc closes it, as every list.
        QTest::keyClick(list->DBGrid, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // A closed window is no longer visible, so OpenList returning null for its name is the
        // sign that Esc worked.
        EXPECT_TRUE(WaitFor([&] { return OpenList<TfrmList>("", l.Window) == nullptr; }));
        DeleteOpenForms(false);
        // A list with no right of its own is open to every user and has no refusal to check.
        if (!*l.Right)
            continue;
        // The right is switched off in the database and the rights are then read again; without
        // the reload the running program would go on with the values it had already read.
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(l.Right)));
        GetUserPrivilage()->Reload();
        Errors.clear();
        EXPECT_EQ(OpenList<TfrmList>(l.Page, l.Window), nullptr);
        // Exactly one message is expected, so a refusal told twice fails as well as one not told
        // at all.
        EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
        // The right is given back before the next row, because a later list may need the same one:
        // the two fixed-asset type lists open under FAL just as the asset list does.
        ExecCommit(QStringLiteral("update USERS set %1 = 1 where USERID = 1").arg(QLatin1String(l.Right)));
        GetUserPrivilage()->Reload();
        Errors.clear();
    }
}

// The work-order filters: each choice shows exactly the rows a plain select of the same
// condition gives, in number order; a title clicked twice reverses the order.
TEST_F(ProductionListsTest, WorkOrderFiltersShowTheRowsOfAPlainSelect)
{
    auto* list = OpenList<TfrmWOList>("TShowPage_ListWorkOrder", "frmWOList");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // Sorting by number matches the order in which the list opens, so the comparison checks rows
    // and order at once.
    const auto select = [this](const QString& where) {
        return Rows(QStringLiteral("select WONO from WO where ") + where + QStringLiteral(" order by WONO"));
    };
    // The range ends today. On the seed it holds WO-001, WO-002 and WO-004, and with FINISHED = 0
    // it leaves WO-001 and WO-004.
    const QString month = QStringLiteral("WODATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    // A new list: this month's work orders on process.
    EXPECT_EQ(Shown(list, "WONO"), select(month + QStringLiteral(" and FINISHED = 0")));
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_TRUE(list->cbproceed->isChecked());
    EXPECT_FALSE(list->cbClosed->isChecked());
    // Neither status: nothing; both: no status condition.
    list->cbproceed->click();
    // With neither status ticked the list is to be empty, which differs from dropping the
    // condition. Ticking Closed alone then leaves WO-002, and ticking both gives the three orders
    // of the month.
    EXPECT_TRUE(Shown(list, "WONO").isEmpty());
    list->cbClosed->click();
    EXPECT_EQ(Shown(list, "WONO"), select(month + QStringLiteral(" and FINISHED = 1")));
    list->cbproceed->click();
    EXPECT_EQ(Shown(list, "WONO"), select(month));
    // A person whose name holds a quote.
    ChooseText(list->cboPIC, QStringLiteral("Budi O'Hara"));
    EXPECT_EQ(Shown(list, "WONO"), select(month + QStringLiteral(" and PERSONINCHARGEID = 2")));
    // The first entry means no choice. The person is cleared before the department is chosen, as
    // both conditions would otherwise apply together. Department 1 then gives WO-001 and WO-004,
    // while person 2 gave WO-002 and WO-004.
    list->cboPIC->setCurrentIndex(0);
    ChooseText(list->cboProdDepartment, QStringLiteral("Rakit"));
    EXPECT_EQ(Shown(list, "WONO"), select(month + QStringLiteral(" and PRODDEPARTMENTID = 1")));
    list->cboProdDepartment->setCurrentIndex(0);
    // The start date off, the expected date on: leaving its "From" changes only its own range.
    list->chkDate->click();
    // Both statuses are still ticked and all choices cleared, so with the date range off nothing
    // is left to narrow the list and all four orders show.
    EXPECT_EQ(Shown(list, "WONO"), select(QStringLiteral("1 = 1")));
    list->cbExpected->click();
    // From 4 to 31 days ahead keeps the orders expected in 5 and 30 days, WO-001 and WO-002, and
    // leaves out those expected in 3 and 40.
    TypeDate(list->edtStartExp, Today.addDays(4));
    TypeDate(list->edtEndExp, Today.addDays(31));
    // The start-date range keeps its first day although it is switched off, so it still stands
    // when the clerk ticks it again.
    EXPECT_EQ(list->WOList()->WODateFrom.ToQDate(), MonthStart);
    EXPECT_EQ(Shown(list, "WONO"),
              select(QStringLiteral("EXPECTEDDATE between '%1' and '%2'").arg(Iso(Today.addDays(4)), Iso(Today.addDays(31)))));
    // Sorted by description, then reversed.
    list->btnReset->click();
    // Reset brings back the opening state, this month's orders on process. Ticking Closed as well
    // removes the status condition, so the plain select below needs the month alone.
    list->cbClosed->click();
    // The number breaks ties in the same direction as the description, so a reversed list is the
    // exact mirror of the first. On the seed ascending gives WO-002, WO-001, WO-004 (Kursi, Meja,
    // Rak).
    const auto byDescription = [&](const char* direction) {
        return Rows(QStringLiteral("select WONO from WO where %1 order by DESCRIPTION %2, WONO %2").arg(month, QLatin1String(direction)));
    };
    list->SortByField(QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(Shown(list, "WONO"), byDescription("asc"));
    // The same field a second time turns the order round; another field would start a new
    // ascending sort.
    list->SortByField(QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(Shown(list, "WONO"), byDescription("desc"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Results and releases: the date range, a work order (its jobs only) and a job (its work order
// chosen with it), each the rows of a plain select.
TEST_F(ProductionListsTest, ResultAndReleaseFiltersShowTheRowsOfAPlainSelect)
{
    // Both lists share the filters of TfrmProductionDocuments, so one run of steps serves both and
    // only the table and column names differ.
    const struct {
        const char* Page;
        const char* Window;
        const char* Table;
        const char* Number;
        const char* Date;
    } lists[] = {{"TShowPage_ListProductResult", "frmProdMatResults", "PRODRESULT", "RESULTNO", "RESULTDATE"},
                 {"TShowPage_ListMaterialRelease", "frmMaterialReleases", "MATRLS", "RELEASENO", "RELEASEDATE"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        auto* list = OpenList<TfrmProductionDocuments>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        const auto select = [&](const QString& where) {
            return Rows(QStringLiteral("select %1 from %2 where %3 order by %1").arg(QLatin1String(l.Number), QLatin1String(l.Table), where));
        };
        // The cast drops a time of day, so a document dated today in the afternoon still counts as
        // within a range that ends today.
        const QString month = QStringLiteral("cast(%1 as date) between '%2' and '%3'").arg(QLatin1String(l.Date), Iso(MonthStart), Iso(Today));
        EXPECT_EQ(Shown(list, l.Number), select(month));
        ChooseText(list->cboWO, QStringLiteral("WO-001"));
        // Within the month this leaves PR-001 and PR-002 of the results and MR-002 of the
        // releases.
        EXPECT_EQ(Shown(list, l.Number), select(month + QStringLiteral(" and WOID = 1")));
        // Only the jobs of that work order are offered.
        EXPECT_EQ(list->cboWODet->count(), 3);
        ChooseText(list->cboWODet, QStringLiteral("Rakit meja"));
        // Job 11 has PR-001 this month, but its one release, MR-003, is 40 days old, so the
        // release list is expected to be empty here. Both sides of the comparison are then empty
        // lists.
        EXPECT_EQ(Shown(list, l.Number), select(month + QStringLiteral(" and WODETID = 11")));
        list->chkDate->click();
        // With the date range off the old documents come in: PR-001 and PR-004 for the results,
        // MR-003 for the releases.
        EXPECT_EQ(Shown(list, l.Number), select(QStringLiteral("WODETID = 11")));
        // Clearing the work order has to clear the job chosen under it as well. A job condition
        // left behind would keep the list narrowed, and the select without any condition would not
        // match.
        list->cboWO->setCurrentIndex(0);
        EXPECT_EQ(Shown(list, l.Number), select(QStringLiteral("1 = 1")));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        // The pop-up's Filter item follows the Filter button: offered while the panel is closed.
        list->btnFilterClose->click();
        EXPECT_FALSE(list->FilterPanel->isVisible());
        // The handler that runs as the pop-up menu opens is called directly, since it is what sets
        // the state of the menu items.
        list->PopupMenuPopup();
        EXPECT_EQ(list->popFilter->isVisible(), list->btnFilter->isVisible());
        EXPECT_TRUE(list->btnFilter->isEnabled());
        EXPECT_TRUE(list->popFilter->isEnabled());
        list->popFilter->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(list->FilterPanel->isVisible());
        // The menu's state is worked out when it opens, so the handler must run again after the
        // panel has appeared before the item can be compared with the button.
        list->PopupMenuPopup();
        EXPECT_FALSE(list->btnFilter->isEnabled());
        EXPECT_FALSE(list->popFilter->isEnabled());
        // The list is removed before the next one opens, so that the windows of one round do not
        // meet those of the next.
        DeleteOpenForms(false);
    }
}

// Bills of materials: active ones first; suspended, all; one product.
TEST_F(ProductionListsTest, BillOfMaterialFiltersShowTheRowsOfAPlainSelect)
{
    auto* list = OpenList<TfrmBOMList>("TShowPage_ListBOM", "frmBOMList");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const auto select = [this](const QString& where) {
        return Rows(QStringLiteral("select BOMNO from PRODBOM where ") + where + QStringLiteral(" order by BOMNO"));
    };
    // A new list shows the bills in use, BOM-01 and BOM-03. Suspended gives BOM-02, the older bill
    // for the same product as BOM-01.
    EXPECT_EQ(Shown(list, "BOMNO"), select(QStringLiteral("SUSPENDED = 0")));
    list->optSuspendedYes->click();
    EXPECT_EQ(Shown(list, "BOMNO"), select(QStringLiteral("SUSPENDED = 1")));
    list->optSuspendedAll->click();
    EXPECT_EQ(Shown(list, "BOMNO"), select(QStringLiteral("1 = 1")));
    // The choices read as number, dash and description, so the whole text must be given. With All
    // still chosen, the product filter finds both of its bills, the suspended one too.
    ChooseText(list->cboItemNo, QStringLiteral("MEJA - Meja kayu"));
    EXPECT_EQ(Shown(list, "BOMNO"), select(QStringLiteral("ITEMNO = 'MEJA'")));
    list->btnReset->click();
    // Reset must clear the product and the status together; if the product stayed, BOM-03 would be
    // absent.
    EXPECT_EQ(Shown(list, "BOMNO"), select(QStringLiteral("SUSPENDED = 0")));
    EXPECT_TRUE(list->optSuspendedNo->isChecked());
    // The status texts as the clerk reads them.
    list->Locate(QStringLiteral("BOMNO"), QStringLiteral("BOM-01"));
    // The display text is compared and not the stored value: the column holds 0 and the clerk
    // reads Aktif.
    EXPECT_EQ(list->Module()->tblList.FieldByName(QStringLiteral("SUSPENDED"))->DisplayText(), QStringLiteral("Aktif"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Deletes: a work order nothing uses goes with its jobs; one a release uses, a person a work
// order names, or a row another user holds is refused with its message and nothing stored;
// without the delete right the list refuses before asking.
TEST_F(ProductionListsTest, DeletesTakeTheLinesAlongAndRefuseWhatIsUsedOrHeld)
{
    // The steps follow the cases from refused to done on one open list, and each checks the
    // database as well as the message, since a refusal that had already removed the jobs would
    // still look right on the screen.
    auto* list = OpenList<TfrmWOList>("TShowPage_ListWorkOrder", "frmWOList");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->chkDate->click();
    // With the date range off and Closed ticked all four orders are listed. Locate below needs
    // that, as WO-002 is closed and WO-003 is older than this month.
    list->cbClosed->click();
    QStringList asked;
    // The hook answers yes in place of a message box and keeps each question. An empty record
    // later proves that a refusal came before the question.
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    // The stored orders before any delete; each refusal is checked against this list.
    const QStringList before = Rows(QStringLiteral("select WONO from WO order by WONO"));
    // Used by a release.
    ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QStringLiteral("WO-002")));
    Errors.clear();
    list->btnDelete->click();
    // The question is asked before the check for use, so here both a question and a refusal are
    // expected, while a missing right is refused with no question.
    EXPECT_EQ(asked, QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("WO-002")})});
    // The message names the order and also the kind of document that holds it, here the material
    // release MR-001.
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("WO-002"), PRS::TypeMaterialRelease.Text()})});
    EXPECT_EQ(Rows(QStringLiteral("select WONO from WO order by WONO")), before);
    // The order's own job must still be there, which shows that a refused delete undoes all of its
    // steps and not only the last one.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODET where WOID = 2")), QStringList{QStringLiteral("1")});
    // Held by another user (changed, not committed).
    {
        // The second user's change stays uncommitted as long as this object lives, so the row is
        // held through the whole block. It ends with the block, which frees WO-003 for the
        // successful delete that follows.
        SecondUser other(Company.Path(), QStringLiteral("update WO set DESCRIPTION = 'dipegang' where ID = 3"));
        ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QStringLiteral("WO-003")));
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(Rows(QStringLiteral("select WONO from WO order by WONO")), before);
    }
    // Nothing uses it: gone with its jobs.
    ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QStringLiteral("WO-003")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WO where ID = 3")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WODET where WOID = 3")), QStringList{QStringLiteral("0")});
    // The list itself must drop the deleted row without a Refresh by the clerk.
    EXPECT_FALSE(Shown(list, "WONO").contains(QStringLiteral("WO-003")));
    // Without the delete right: refused before the question.
    ExecCommit(QStringLiteral("update USERS set PORDERD = 0 where USERID = 1"));
    // The open list has to notice the new rights, so they are read again without reopening it.
    GetUserPrivilage()->Reload();
    asked.clear();
    Errors.clear();
    ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QStringLiteral("WO-004")));
    list->btnDelete->click();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    // WO-004 exists and was the current row, so the refusal is due to the right and not to an
    // empty choice.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WO where ID = 4")), QStringList{QStringLiteral("1")});
    DeleteOpenForms(false);

    // A person in charge a work order names.
    auto* persons = OpenList<TfrmPersonsInCharge>("TShowPage_ListPersonInCharge", "frmPersonsInCharge");
    ASSERT_NE(persons, nullptr) << Errors.join(u'|').toStdString();
    // Deletes are confirmed without keeping the question, as only the outcome matters in this
    // part.
    persons->ConfirmDelete = [](const QString&) { return true; };
    ASSERT_TRUE(persons->Locate(QStringLiteral("INCHARGENO"), QStringLiteral("P-01")));
    Errors.clear();
    persons->btnDelete->click();
    // P-01 is still named by WO-001; its other order, WO-003, went with the delete above.
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("P-01"), PRS::TypeWorkOrder.Text()})});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PERSONINCHARGE")), QStringList{QStringLiteral("3")});
    // No seeded order names P-03, so this person can go, and the two who are named by orders stay.
    ASSERT_TRUE(persons->Locate(QStringLiteral("INCHARGENO"), QStringLiteral("P-03")));
    Errors.clear();
    persons->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select INCHARGENO from PERSONINCHARGE order by 1")),
              QStringList({QStringLiteral("P-01"), QStringLiteral("P-02")}));
}

// Product categories are deleted under the right that changes them, asked by name; a category
// others still name is refused naming "Category Name"; an empty list has no record to delete; a
// clerk without the right is refused before the question.
TEST_F(ProductionListsTest, ProductCategoriesDeleteUnderTheirChangeRight)
{
    // The change right is on and the delete right for bills is off. At the end of the test the two
    // are swapped, so together the two halves show which of them decides.
    ExecCommit(QStringLiteral("update USERS set BOME = 1, BOMD = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    auto* list = OpenList<TfrmBOMCategorys>("TShowPage_ListBOMCategory", "frmBOMCategorys");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    QStringList asked;
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    // Another record still names it: the server's refusal told in the category's words.
    ASSERT_TRUE(list->Locate(QStringLiteral("DESCRIPTION"), QStringLiteral("Rak")));
    // No seeded row refers to a category, so the server's refusal is raised by hand at the last
    // step before the commit, in the form of a foreign-key violation. The delete itself has run by
    // then, so the check that both categories are still stored also proves the rollback.
    list->Module()->OnBeforeCommit = [] {
        throw EIBError(QStringLiteral("violation of FOREIGN KEY constraint \"FKCATEGORYID1\""), -530,
                       {IBErrorCodes::ForeignKey, IBErrorCodes::ForeignKeyReferencesPresent});
    };
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(asked, QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("Rak")})});
    // The two message texts are joined by a carriage return first and filled in afterwards, so the
    // argument goes wherever the joined text has its marker.
    EXPECT_EQ(Errors, QStringList{Format(PRS::MSG_ERRDEL.Text() + QStringLiteral("\r") + PRS::MSG_TRANSACTIONS_EXIST.Text(),
                                         {PRS::STR_CATEGORYNAME.Text()})});
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from BOMCATEGORY order by 1")),
              QStringList({QStringLiteral("Mebel"), QStringLiteral("Rak")}));
    // The hook must be taken off, or the real deletes below would be refused in the same way.
    list->Module()->OnBeforeCommit = nullptr;
    // Both go; then nothing is left to delete.
    for (const char* name : {"Rak", "Mebel"}) {
        // Rak goes before Mebel, and the trail is read back in the order of its ids, so changing
        // the order of the names here changes the expected trail too.
        ASSERT_TRUE(list->Locate(QStringLiteral("DESCRIPTION"), QLatin1String(name)));
        Errors.clear();
        list->btnDelete->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from BOMCATEGORY")), QStringList{QStringLiteral("0")});
    // The trail names each deleted category.
    if (Rows(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'AUDIT_TRIG'")) ==
        QStringList{QStringLiteral("0")})
        EXPECT_EQ(Rows(QStringLiteral("select STATUS, TRANSDESCRIPTION from AUDIT where TRANSTYPE = 'BMC' order by AUDITID")),
                  (QStringList{QStringLiteral("0:") + PRS::STR_CATEGORY.Text() + QStringLiteral(" Rak"),
                               QStringLiteral("0:") + PRS::STR_CATEGORY.Text() + QStringLiteral(" Mebel")}));
    // The questions of the deletes above are dropped, so that an empty record shows that an empty
    // list is refused without asking.
    asked.clear();
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NO_RECORD_DELETE.Text()});
    EXPECT_TRUE(asked.isEmpty());
    // The list is closed and opened again for the second half, so it starts under the swapped
    // rights and with the newly added category on show.
    DeleteOpenForms(false);

    // Without the change right (the right to delete a bill of materials does not count).
    ExecCommit(QStringLiteral("insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (3, 'Lemari')"));
    // The opposite of the rights at the start: deleting bills is allowed, changing them is not.
    ExecCommit(QStringLiteral("update USERS set BOME = 0, BOMD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    list = OpenList<TfrmBOMCategorys>("TShowPage_ListBOMCategory", "frmBOMCategorys");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The list was opened anew and carries no hook from before, so it is set again.
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    Errors.clear();
    list->btnDelete->click();
    // Unlike the work-order list, which answers with the menu's message, this list has a text of
    // its own for a missing right.
    EXPECT_EQ(Errors, QStringList{PRS::MSG_NOTALLOW_DELETE.Text()});
    EXPECT_TRUE(asked.isEmpty());
    // The added category is the one row in the table, so a delete that went through would leave 0.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from BOMCATEGORY")), QStringList{QStringLiteral("1")});
}

// The printed lists: the listed rows and nothing else, and the totals a plain SQL sum gives, in
// the PDF and the XLSX.
TEST_F(ProductionListsTest, ThePrintedListsHoldTheListedRowsAndTheirTotals)
{
    {
        auto* list = OpenList<TfrmProdMatResults>("TShowPage_ListProductResult", "frmProdMatResults");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // PR-003 belongs to another order and PR-004, though of WO-001, is 40 days old, so each
        // condition keeps one result out of the print.
        ChooseText(list->cboWO, QStringLiteral("WO-001"));
        const QString where = QStringLiteral("RESULTDATE between '%1' and '%2' and WOID = 1").arg(Iso(MonthStart), Iso(Today));
        const QStringList numbers = Rows(QStringLiteral("select RESULTNO from PRODRESULT where ") + where);
        // The size is fixed so that the checks below cannot pass on an empty selection.
        ASSERT_EQ(numbers.size(), 2);
        // The portions come from a stored procedure called once for each result, and their sum is
        // the expected total. The condition is the same as above, with the two column names tied
        // to the result table because the procedure's output is joined in.
        const Currency total =
            Sum(QStringLiteral("select sum(p.PORTION) from PRODRESULT r cross join GET_PRODRESULTPORTION(r.ID) p where ") +
                QString(where).replace(QStringLiteral("RESULTDATE"), QStringLiteral("r.RESULTDATE")).replace(QStringLiteral("WOID"), QStringLiteral("r.WOID")));
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "prodresults", files));
        // Each number must be printed exactly when it is listed, so a row too many fails as well
        // as a missing one. The text of the PDF is added to the message to show what was printed.
        for (const char* n : {"PR-001", "PR-002", "PR-003", "PR-004"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), numbers.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.PdfText.contains(Money(total))) << Money(total).toStdString() << "\n" << files.PdfText.toStdString();
        // The sheet stores the plain number inside its value element, without thousands
        // separators: 1,234.5 is looked for as 1234.5. The PDF is searched for the formatted
        // amount instead.
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(total.ToString().remove(u',')))) << total.ToString().toStdString();
        DeleteOpenForms(false);
    }
    {
        auto* list = OpenList<TfrmLstConvertionCost>("TShowPage_ListConversionStandardCost", "frmLstConvertionCost");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The total must follow the filter. Costs in use are 12500.5 and 3000.25, together
        // 15500.75; with the suspended 999 the sum is 16499.75.
        for (QRadioButton* option : {list->optSuspendNo, list->optSuspendAll}) {
            option->click();
            const QString where = option == list->optSuspendAll ? QStringLiteral("1 = 1") : QStringLiteral("SUSPENDED = 0");
            const Currency total = Sum(QStringLiteral("select sum(DEFSTANDARDCOST) from PRODEXPENSE where ") + where);
            const QStringList numbers = Rows(QStringLiteral("select EXPENSENO from PRODEXPENSE where ") + where);
            EXPECT_EQ(Shown(list, "EXPENSENO"), numbers);
            // The exports are declared inside the loop, so the second round cannot find text left
            // over from the first.
            PreviewExports files;
            ASSERT_NO_FATAL_FAILURE(PrintList(list, "convcosts", files));
            for (const char* n : {"BK-01", "BK-02", "BK-03"})
                EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), numbers.contains(QLatin1String(n))) << n;
            EXPECT_TRUE(files.PdfText.contains(Money(total))) << Money(total).toStdString() << "\n" << files.PdfText.toStdString();
            EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(total.ToString().remove(u','))));
        }
        DeleteOpenForms(false);
    }
    // The lists without amounts: their rows, a name with a quote filtered exactly.
    {
        auto* list = OpenList<TfrmWOList>("TShowPage_ListWorkOrder", "frmWOList");
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        ChooseText(list->cboPIC, QStringLiteral("Budi O'Hara"));
        // With the date range off and both statuses ticked only the person narrows the list,
        // leaving WO-002 and WO-004. The quote in the name must pass through both the list's
        // filter and the report's.
        list->chkDate->click();
        list->cbClosed->click();
        const QStringList numbers = Rows(QStringLiteral("select WONO from WO where PERSONINCHARGEID = 2 order by WONO"));
        EXPECT_EQ(Shown(list, "WONO"), numbers);
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, "workorders", files));
        for (const char* n : {"WO-001", "WO-002", "WO-003", "WO-004"})
            EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), numbers.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("WO-004")));
        DeleteOpenForms(false);
    }
    // The window name serves as the file stem too, so the exports of the four lists do not
    // overwrite one another. Each expected text belongs to a row shown under the list's opening
    // filter: MR-002 is dated today and BOM-03 is in use.
    for (const auto& [page, window, number] : {std::tuple{"TShowPage_ListMaterialRelease", "frmMaterialReleases", "MR-002"},
                                               std::tuple{"TShowPage_ListBOM", "frmBOMList", "BOM-03"},
                                               std::tuple{"TShowPage_ListPersonInCharge", "frmPersonsInCharge", "P-02"},
                                               std::tuple{"TShowPage_ListProdDepartment", "frmProdDepartments", "Pengecatan"}}) {
        SCOPED_TRACE(page);
        auto* list = OpenList<TfrmProductionList>(page, window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, window, files));
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(number))) << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QLatin1String(number)));
        DeleteOpenForms(false);
    }
}

// Another user's saved work order marks the list stale; it shows it only after Refresh.
TEST_F(ProductionListsTest, AnotherUsersChangeMarksTheListStaleUntilRefresh)
{
    auto* list = OpenList<TfrmWOList>("TShowPage_ListWorkOrder", "frmWOList");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The rows before the other user's insert, needed to show that the list does not change by
    // itself.
    const QStringList before = Shown(list, "WONO");
    {
        // A separate connection to the same company file plays the other user, as the program
        // would know of a change made through its own.
        auto other = OpenCompany(Company.Path());
        CompanySession s(*other);
        s.Q.SetSQLText(QStringLiteral("insert into WO (ID, WONO, WODATE, FINISHED) values (9, 'WO-009', current_date, 0)"));
        s.Q.ExecQuery();
        // Other users can see the row only once it is committed, so without this line there would
        // be nothing to report.
        s.T.Commit();
    }
    // The running timer is the mark of a stale list. The news of the change arrives some time
    // after the commit, hence the wait and not a single look.
    EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_EQ(Shown(list, "WONO"), before);
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    // WO-009 is dated today and on process, so it falls within the opening filter and must show
    // after Refresh.
    EXPECT_TRUE(Shown(list, "WONO").contains(QStringLiteral("WO-009")));
}

// "Pengeluaran" and "Hasil" on the work-order list: the releases and the results of the current
// work order in the one history pop-up, the rows of a plain select; on an empty list nothing.
TEST_F(ProductionListsTest, WorkOrderHistoryShowsTheReleasesAndResultsOfTheCurrentOrder)
{
    auto* list = OpenList<TfrmWOList>("TShowPage_ListWorkOrder", "frmWOList");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(list->btnReserved1->isVisible());
    ASSERT_TRUE(list->btnReserved2->isVisible());
    EXPECT_EQ(list->btnReserved1->text(), QStringLiteral("Pengeluaran"));
    EXPECT_EQ(list->btnReserved2->text(), QStringLiteral("Hasil"));
    // Two buttons were added to those every list has, so the access keys of the window are checked
    // for doubles.
    EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
    // Reads one column of the pop-up as text from top to bottom; an empty pop-up gives an empty
    // list, which compares equal to a select without rows.
    const auto column = [](const THistoryPopup* w, int c) {
        QStringList out;
        for (int r = 0; r < w->RowCount(); ++r)
            out << w->Cell(r, c);
        return out;
    };
    // Each button is tried on an order with several documents and on one with few: WO-001 has two
    // releases and three results, WO-004 no release and one result. Where there are several, the
    // select sorts by date and then by number, so MR-003 of 40 days ago comes before MR-002.
    const struct {
        QToolButton* Button;
        const char* WorkOrder;
        const char* Select;
        const char* Caption;
    } cases[] = {{list->btnReserved1, "WO-001",
                  "select r.RELEASENO from MATRLS r join WO w on w.ID = r.WOID where w.WONO = 'WO-001' "
                  "order by cast(r.RELEASEDATE as date), r.RELEASENO",
                  "Pengeluaran Bahan"},
                 {list->btnReserved2, "WO-001",
                  "select r.RESULTNO from PRODRESULT r join WO w on w.ID = r.WOID where w.WONO = 'WO-001' "
                  "order by r.RESULTDATE, r.RESULTNO",
                  "Hasil Produksi"},
                 {list->btnReserved1, "WO-004",
                  "select r.RELEASENO from MATRLS r join WO w on w.ID = r.WOID where w.WONO = 'WO-004'", "Pengeluaran Bahan"},
                 {list->btnReserved2, "WO-004",
                  "select r.RESULTNO from PRODRESULT r join WO w on w.ID = r.WOID where w.WONO = 'WO-004'", "Hasil Produksi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WorkOrder);
        // The buttons work on the current row, so the order must be found first. Both orders used
        // here lie within the opening filter.
        ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QString::fromLatin1(c.WorkOrder)));
        Errors.clear();
        c.Button->click();
        // The pointer turns null by itself if the pop-up is destroyed, so a window that closes at
        // once fails the check below and is not read after its end.
        QPointer<TfrmSICMHistory> history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
        ASSERT_TRUE(history) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(history->isVisible());
        // The document number is in the second column. For the releases of WO-004 both sides are
        // empty, and the pop-up is still expected to open.
        EXPECT_EQ(column(history, 1), Rows(QLatin1String(c.Select)));
        EXPECT_TRUE(history->Caption().startsWith(QLatin1String(c.Caption))) << history->Caption().toStdString();
        EXPECT_TRUE(history->Caption().endsWith(QLatin1String(c.WorkOrder))) << history->Caption().toStdString();
        // Numbered as releases or results, without the invoices' amount column.
        EXPECT_EQ(history->DBGrid1->horizontalHeaderItem(1)->text(),
                  c.Button == list->btnReserved1 ? QStringLiteral("No. Pengeluaran") : QStringLiteral("No. Hasil"));
        // The same pop-up also serves invoices; its amount column has no meaning for these
        // documents.
        EXPECT_TRUE(history->DBGrid1->isColumnHidden(2));
    }
    // WO-001 has two releases and three results: the table above is not empty by chance.
    ASSERT_TRUE(list->Locate(QStringLiteral("WONO"), QStringLiteral("WO-001")));
    list->btnReserved2->click();
    QPointer<TfrmSICMHistory> history = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
    ASSERT_TRUE(history);
    // PR-001, PR-002 and PR-004. The history is not narrowed by the list's month, so the result of
    // 40 days ago counts.
    EXPECT_EQ(history->RowCount(), 3);
    ShotsOnScreens(history, "frmSICMHistory-results", "1600x1000");
    // The pop-up must be gone before the last part, which proves that nothing opens by finding no
    // window of this name.
    delete history.data();
    // Neither on process nor closed: no work order, so neither button opens anything.
    list->cbproceed->click();
    // An empty list reports -1 as its current id, and both buttons have to stop on it silently,
    // with neither a message nor a pop-up.
    EXPECT_EQ(list->CurrentID(), -1);
    for (QToolButton* b : {list->btnReserved1, list->btnReserved2}) {
        Errors.clear();
        b->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory"), nullptr);
    }
}

// The release list's print button carries its "Cetak Daftar" choice, checked; choosing it from
// the button's menu prints the listed releases.
TEST_F(ProductionListsTest, ReleaseListPrintsFromItsPrintListChoice)
{
    auto* list = OpenList<TfrmMaterialReleases>("TShowPage_ListMaterialRelease", "frmMaterialReleases");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_NE(list->btnPrint->menu(), nullptr);
    // Exactly one choice is expected, so the button's plain click and its menu lead to the same
    // print.
    const QList<QAction*> choices = list->btnPrint->menu()->actions();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.first()->text(), QStringLiteral("Cetak Daftar"));
    EXPECT_TRUE(choices.first()->isChecked());
    const QStringList numbers = Rows(QStringLiteral("select RELEASENO from MATRLS where cast(RELEASEDATE as date) between '%1' and '%2' "
                                                    "order by RELEASENO")
                                         .arg(Iso(MonthStart), Iso(Today)));
    // The expected numbers are written out once, so the comparisons below cannot agree on an empty
    // list. MR-003 is left out by its date.
    ASSERT_EQ(numbers, (QStringList{QStringLiteral("MR-001"), QStringLiteral("MR-002")}));
    EXPECT_EQ(Shown(list, "RELEASENO"), numbers);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    // PrintList is not used here because it clicks the button itself; the waiting and the deleting
    // of the preview are therefore repeated in this test.
    choices.first()->trigger();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    // Triggering a checkable menu item normally turns its mark off. The mark has to survive, as
    // this choice is the one the button prints.
    EXPECT_TRUE(choices.first()->isChecked());
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("releases-menu"), files));
    for (const char* n : {"MR-001", "MR-002", "MR-003"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(n)), numbers.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("MR-002")));
    delete preview;
}

// The product categories print as the list shows them: every category of a plain select, in the
// grid's order, reversed by a second click on the title.
TEST_F(ProductionListsTest, ProductCategoriesPrintInTheListsOrder)
{
    auto* list = OpenList<TfrmBOMCategorys>("TShowPage_ListBOMCategory", "frmBOMCategorys");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(list->btnPrint->isVisible());
    const QStringList ascending = Rows(QStringLiteral("select DESCRIPTION from BOMCATEGORY order by DESCRIPTION"));
    // Two categories are the least with which a reversed order differs from the first.
    ASSERT_EQ(ascending.size(), 2);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // Prints the list and checks that the names follow one another in the expected order. It
    // returns nothing, which lets fatal assertions be used inside; the callers pass such a failure
    // on with their own wrapper.
    const auto printedOrder = [&](const QStringList& expected, const char* stem) {
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(PrintList(list, stem, files));
        EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Daftar Kategori Produk"))) << files.PdfText.toStdString();
        int at = -1;
        for (const QString& name : expected) {
            // The position of each name must lie after that of the one before. A name that is not
            // found gives -1, which is not greater than the starting -1 either, so a missing name
            // fails even in first place.
            const int next = files.PdfText.indexOf(name);
            EXPECT_GT(next, at) << name.toStdString() << "\n" << files.PdfText.toStdString();
            at = next;
            EXPECT_TRUE(files.XlsxXml.contains(name)) << name.toStdString();
        }
    };
    // The grid sorted by the description's title, as the list opens or by a click on it.
    list->SortByField(QStringLiteral("DESCRIPTION"));
    // If the list already opened sorted by this column, the first call turned it to descending,
    // and a second one brings it back. After this the state is known whichever way the list
    // opened.
    if (Shown(list, "DESCRIPTION") != ascending)
        list->SortByField(QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(Shown(list, "DESCRIPTION"), ascending);
    ASSERT_NO_FATAL_FAILURE(printedOrder(ascending, "categories"));
    // From the ascending state one more call reverses the grid, and the print must follow it.
    list->SortByField(QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(Shown(list, "DESCRIPTION"), descending);
    ASSERT_NO_FATAL_FAILURE(printedOrder(descending, "categories-desc"));
}

// The lists without filters (product categories, persons in charge, production departments)
// still show their find boxes: a clerk's typed prefix, in any case, moves to the first row that
// starts with it; a key that matches nothing is dropped.
TEST_F(ProductionListsTest, ListsWithoutFiltersFindAsTheClerkTypes)
{
    // The typed texts differ in case from the stored ones: ra finds Rak, p-03 finds P-03 and CA
    // finds Cat. Two rows use the same page, once through the number's box and once through the
    // name's.
    const struct {
        const char* Page;
        const char* Window;
        bool Code;  // the number's box, else the name's
        const char* Typed;
        const char* Field;
        const char* Found;
    } cases[] = {{"TShowPage_ListBOMCategory", "frmBOMCategorys", false, "ra", "DESCRIPTION", "Rak"},
                 {"TShowPage_ListPersonInCharge", "frmPersonsInCharge", true, "p-03", "INCHARGENO", "P-03"},
                 {"TShowPage_ListPersonInCharge", "frmPersonsInCharge", false, "bud", "INCHARGENAME", "Budi O'Hara"},
                 {"TShowPage_ListProdDepartment", "frmProdDepartments", false, "CA", "PRODDEPARTMENTNAME", "Cat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto* list = OpenList<TfrmProductionList>(c.Page, c.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The number and the name have a box each, and the search runs in the column of the box
        // typed in.
        QLineEdit* box = c.Code ? list->edtFindCode : list->edtFindDesc;
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(list->btnFilter->isVisible());
        box->setFocus(Qt::TabFocusReason);
        // The keys are sent one after another, so the search runs on each growing prefix as it
        // does for a clerk.
        QTest::keyClicks(box, QLatin1String(c.Typed));
        EXPECT_EQ(list->CurrentText(QLatin1String(c.Field)), QString::fromLatin1(c.Found));
        // No row starts with the typed text followed by z, so both keys must be dropped: the row
        // stays where it was and the box keeps the text as typed, in its own case.
        QTest::keyClicks(box, QStringLiteral("zz"));
        EXPECT_EQ(list->CurrentText(QLatin1String(c.Field)), QString::fromLatin1(c.Found));
        EXPECT_EQ(box->text(), QLatin1String(c.Typed));
        ShotsOnScreens(list, QByteArray(c.Window).append("-find").constData(), "1600x1000");
        DeleteOpenForms(false);
    }
}

// The fixed-asset list: the assets in use under a "[Filtered]" caption; each filter the rows of a
// plain select and the printed list's filter; Delete without its right refused; the undo of the
// last change offered only where there is one to undo; the types and fiscal types listed.
TEST_F(ProductionListsTest, FixedAssetFiltersShowTheRowsOfAPlainSelect)
{
    auto* list = OpenList<TfrmFixedAssets>("TShowPage_ListFixedAsset", "frmFixedAssets");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // Walks the list's own table and leaves it at the end, so a step that needs a current row has
    // to call Locate first.
    const auto shown = [&] {
        QStringList out;
        TDataSet& ds = *list->Module()->tblFixAsset();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("ASSETCODE"))->AsString();
        return out;
    };
    const auto select = [this](const QString& where) {
        return Rows(QStringLiteral("select ASSETCODE from FIXASSET where ") + where + QStringLiteral(" order by ASSETCODE"));
    };
    // Fills the report's parameters without opening a preview and returns them as text, which
    // makes it cheap to check that the print gets the same filter as the list.
    const auto printed = [&] {
        TShowPage_Report page(QStringLiteral("TNvxReportFixedAssetList"));
        list->FillReport(page);
        return page.Document().toString();
    };
    // A new list shows A-01, A-03 and A-04 and leaves out the disposed A-02. The mark in the
    // caption tells the clerk that some assets are hidden.
    EXPECT_EQ(shown(), select(QStringLiteral("DISPOSED = 0")));
    EXPECT_TRUE(list->Caption().endsWith(QStringLiteral("[Tersaring]"))) << list->Caption().toStdString();
    EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QStringLiteral("Kode Aktiva"));
    // Neither in use nor disposed: nothing, and so printed.
    list->chkProceed->click();
    EXPECT_TRUE(shown().isEmpty());
    // The condition names -1, a value that no seeded asset has, so the printed list comes out
    // empty as the one on the screen does. Leaving the condition out would print all assets.
    EXPECT_TRUE(printed().contains(QStringLiteral("FIXASSET.DISPOSED#in#('-1')")));
    list->chkDisposed->click();
    EXPECT_EQ(shown(), select(QStringLiteral("DISPOSED = 1")));
    list->chkProceed->click();
    EXPECT_EQ(shown(), select(QStringLiteral("1 = 1")));
    // The straight-line method is code 11.
    ChooseText(list->cboDeprMethod, FixedAssetMethods::MethodText(FixedAssetMethods::StraightLine));
    // A-01 and A-04 are the two seeded with this method. The entry is chosen by its text and the
    // code is checked in the table, so the pairing of the two is tested as well.
    EXPECT_EQ(shown(), select(QStringLiteral("DEPMETHOD = 11")));
    EXPECT_TRUE(printed().contains(QStringLiteral("FIXASSET.DEPMETHOD#=#11")));
    list->cboDeprMethod->setCurrentIndex(0);
    ChooseText(list->cboAssetType, QStringLiteral("Kendaraan"));
    EXPECT_EQ(shown(), select(QStringLiteral("ASSETTYPE = 1")));
    list->cboAssetType->setCurrentIndex(0);
    // The options of this group are addressed by position: the second shows the intangible assets,
    // here A-03, and the third removes the condition again.
    list->optIntangible[1]->click();
    EXPECT_EQ(shown(), select(QStringLiteral("INTANGIBLE = 1")));
    // Each filter is put back before the next is set, so every select needs just one condition.
    list->optIntangible[2]->click();
    list->optFiscal[0]->click();
    EXPECT_EQ(shown(), select(QStringLiteral("FISASSET = 0")));
    list->optFiscal[2]->click();
    // The range applies only while its box is ticked, so the box comes before the dates. A-01,
    // A-02 and A-04 lie within the month.
    list->chkUsageDate->click();
    TypeDate(list->edtUsageFrom, MonthStart);
    TypeDate(list->edtUsageTo, Today);
    EXPECT_EQ(shown(), select(QStringLiteral("USAGEDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today))));
    // No change to undo on a new asset; no delete without the right, nothing stored.
    ASSERT_TRUE(list->Locate(QStringLiteral("A-01")));
    list->PopupMenuPopup();
    // The handler has just set the item for A-01, which has no recorded change, so there is
    // nothing to take back.
    EXPECT_FALSE(list->DeleteLastEdit1->isEnabled());
    Errors.clear();
    list->btnDelete->click();
    // The fixture gives this clerk no right to delete assets, and the message is the same as the
    // menu's.
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FIXASSET")), QStringList{QStringLiteral("4")});
    // The printed list holds the listed assets.
    PreviewExports files;
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("assets"), files));
    // The rows are read under the filter still in force, the usage range, so A-03 must be missing
    // from the print and the three others must be there.
    const QStringList listed = shown();
    for (const char* code : {"A-01", "A-02", "A-03", "A-04"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(code)), listed.contains(QLatin1String(code))) << code << "\n" << files.PdfText.toStdString();
    ShotsOnScreens(list, "frmFixedAssets", "1600x1000");
    delete preview;
    DeleteOpenForms(false);
    // The type lists.
    auto* types = OpenList<TfrmFATypes>("TShowPage_ListFixedAssetType", "frmFATypes");
    ASSERT_NE(types, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(types->Caption(), QStringLiteral("Tipe Aktiva Tetap"));
    // The name box says what it finds.
    EXPECT_EQ(types->edtFindDesc->placeholderText(), QStringLiteral("<Nama>"));
    ShotsOnScreens(types, "frmFATypes", "1600x1000");
    DeleteOpenForms(false);
    auto* fiscal = OpenList<TfrmFisFATypes>("TShowPage_ListFiscalFixedAssetType", "frmFisFATypes");
    ASSERT_NE(fiscal, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(fiscal->edtFindDesc->placeholderText(), QStringLiteral("<Nama>"));
    ShotsOnScreens(fiscal, "frmFisFATypes", "1600x1000");
}

// The job-costing list: the sheets on process from the first to the last of them, newest first,
// under "[Filtered]"; every sheet with the date filter off and "All"; a finished sheet's delete
// refused; the printed list holds the listed sheets.
TEST_F(ProductionListsTest, JobCostingListFiltersDeletesAndPrints)
{
    auto* list = OpenList<TfrmJobCosts>("TShowPage_ListJobCosting", "frmJobCosts");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // This list keeps its sheets in a memory table, so the rows are read from there and not
    // through the helper for the production lists.
    const auto shown = [&] {
        QStringList out;
        TMemTable& ds = *list->Sheets();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("MFNO"))->AsString();
        return out;
    };
    // The newest comes first, and the opening range reaches back to the oldest sheet on process,
    // so JC-03 of 60 days ago is included. JC-02 is finished and left out by its status.
    EXPECT_EQ(shown(), QStringList({QStringLiteral("JC-01"), QStringLiteral("JC-03")}));
    EXPECT_TRUE(list->Caption().endsWith(QStringLiteral("[Tersaring]"))) << list->Caption().toStdString();
    // The first status means all. Together with the date range off it takes away every condition,
    // so the mark in the caption must go too.
    list->cboStatus->setCurrentIndex(0);
    list->cbxFilterDate->click();
    EXPECT_EQ(shown(), Rows(QStringLiteral("select MFNO from MFSHT order by SHEETDATE desc, MFNO desc")));
    EXPECT_EQ(list->Caption().endsWith(QStringLiteral("[Tersaring]")), false) << list->Caption().toStdString();
    // A finished sheet stays.
    QStringList asked;
    list->ConfirmDelete = [&](const QString& q) {
        asked << q;
        return true;
    };
    // JC-02 is finished and can be found only because every sheet is listed at this point.
    ASSERT_TRUE(list->Locate(QStringLiteral("JC-02")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOTDELHASFIN.Text()});
    // A finished sheet is refused before the question, unlike a work order in use, where the
    // question comes first.
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MFSHT")), QStringList{QStringLiteral("3")});
    // Printed: the listed sheets, the status filter when one is chosen.
    list->cboStatus->setCurrentIndex(1);
    {
        TShowPage_Report page(QStringLiteral("TNvxReportJobCostingList"));
        list->FillReport(page);
        // The second status stands for the sheets on process, which the report receives as
        // FINISHED in ('0').
        EXPECT_TRUE(page.Document().toString().contains(QStringLiteral("MFSHT.FINISHED#in#('0')")));
    }
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*NewReportPreview(before), QStringLiteral("jobcosts"), files));
    for (const char* n : {"JC-01", "JC-03"})
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
    // The finished sheet must be absent from the print too, as the status filter is still on.
    EXPECT_FALSE(files.PdfText.contains(QStringLiteral("JC-02")));
    ShotsOnScreens(list, "frmJobCosts", "1600x1000");
}

// The conversion standard-cost adjustments: this month's effective dates at first; the adjustment
// dates instead; a delete takes the lines along; the printed list holds the listed ones.
TEST_F(ProductionListsTest, StandardConversionCostAdjustmentsFilterDeleteAndPrint)
{
    // The delete right for these adjustments is not among the fixture's rights, so it is given
    // here and read again before the list opens.
    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTC = 1, CONVSTDCOSTD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    auto* list = OpenList<TfrmConvStandardCosts>("TShowPage_ListConversionStandardCostAdj", "frmConvStandardCosts");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const auto select = [this](const QString& where) {
        return Rows(QStringLiteral("select CONVERSIONSTDCOSTNO from CONVERSIONSTANDARDCOST where ") + where +
                    QStringLiteral(" order by CONVERSIONSTDCOSTNO"));
    };
    // The range is kept without a column name, so the same text can follow either of the two
    // dates.
    const QString month = QStringLiteral("between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    EXPECT_FALSE(list->chkDate->isChecked());
    EXPECT_TRUE(list->cbEffDate->isChecked());
    // SK-01 takes effect today and SK-03 on the first of the month. By adjustment date SK-03 is 45
    // days old, so the second range leaves SK-01 alone; that difference shows which column the
    // filter uses.
    EXPECT_EQ(Shown(list, "CONVERSIONSTDCOSTNO"), select(QStringLiteral("EFFECTIVEDATE ") + month));
    list->cbEffDate->click();
    list->chkDate->click();
    EXPECT_EQ(list->edtStartDate->Date().ToQDate(), MonthStart);
    EXPECT_EQ(Shown(list, "CONVERSIONSTDCOSTNO"), select(QStringLiteral("STDCOSTDATE ") + month));
    list->chkDate->click();
    // With both ranges off all three are listed. The print and the delete of SK-02, whose dates
    // both lie before this month, depend on this.
    EXPECT_EQ(Shown(list, "CONVERSIONSTDCOSTNO"), select(QStringLiteral("1 = 1")));
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(PrintList(list, "stdconvcosts", files));
    for (const char* n : {"SK-01", "SK-02", "SK-03"})
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(n))) << n << "\n" << files.PdfText.toStdString();
    list->ConfirmDelete = [](const QString&) { return true; };
    ASSERT_TRUE(list->Locate(QStringLiteral("CONVERSIONSTDCOSTNO"), QStringLiteral("SK-02")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // SK-02 is the one adjustment seeded with a line, so the count of 0 shows that the line went
    // with it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from CONVERSIONSTANDARDCOSTDET where ID = 2")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(select(QStringLiteral("1 = 1")), QStringList({QStringLiteral("SK-01"), QStringLiteral("SK-03")}));
}

// The item standard-cost adjustments, as a clerk works them: this month's effective dates at
// first, each range against a plain select; "Sort by" orders by its column and marks its item;
// the printed list holds exactly the listed ones; a delete refused without the right, declined,
// or held by another user's uncommitted change stores nothing; a delete takes the lines and
// rates along; another user's saved adjustment marks the list stale.
TEST_F(ProductionListsTest, ItemStandardCostAdjustmentsFilterSortPrintAndDelete)
{
    // Without any of its three rights the page is refused with the menu's message.
    ExecCommit(QStringLiteral("update USERS set STDCOSTC = 0, STDCOSTE = 0, STDCOSTD = 0 where USERID = 1"));
    // The rights are read again before the page is tried, as the refusal is decided from what the
    // program has read.
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(OpenList<TfrmItemStandardCosts>("TShowPage_ListItemStandardCostAdj", "frmItemStandardCosts"), nullptr);
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    // Create and delete are given while the edit right stays off; any one of the three should be
    // enough to open the page.
    ExecCommit(QStringLiteral("update USERS set STDCOSTC = 1, STDCOSTD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    auto* list = OpenList<TfrmItemStandardCosts>("TShowPage_ListItemStandardCostAdj", "frmItemStandardCosts");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The order column defaults to the number, the list's opening order, and is given only where
    // another sort is tested.
    const auto select = [this](const QString& where, const char* order = "STDCOSTADJNO") {
        return Rows(QStringLiteral("select STDCOSTADJNO from ITEMSTANDARDCOST where ") + where + QStringLiteral(" order by ") +
                    QLatin1String(order));
    };
    const QString month = QStringLiteral("between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    EXPECT_FALSE(list->chkDate->isChecked());
    EXPECT_TRUE(list->cbEffDate->isChecked());
    // SB-01 and SB-03, whose effective dates are today and the first of the month.
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("EFFECTIVEDATE ") + month));
    // A "From" date typed while its range is off is kept for later and changes no row.
    EXPECT_FALSE(list->edtStartDate->isVisible());
    list->cbEffDate->click();
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1")));
    // Ticking the range makes its boxes visible, already filled with the first of the month, and
    // only now does it narrow the list.
    list->chkDate->click();
    EXPECT_TRUE(list->edtStartDate->isVisible());
    EXPECT_EQ(list->edtStartDate->Date().ToQDate(), MonthStart);
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("STDCOSTADJDATE ") + month));
    // Going back 50 days takes in SB-03, adjusted 45 days ago, and still leaves out SB-02 of 70
    // days ago.
    TypeDate(list->edtStartDate, Today.addDays(-50));
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"),
              select(QStringLiteral("STDCOSTADJDATE between '%1' and '%2'").arg(Iso(Today.addDays(-50)), Iso(Today))));
    // Both ranges: both conditions.
    list->cbEffDate->click();
    // The dates are filled into the first part before the month range is joined on, so that
    // range's own text is not touched. SB-01 and SB-03 meet both conditions.
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"),
              select(QStringLiteral("STDCOSTADJDATE between '%1' and '%2' and EFFECTIVEDATE ").arg(Iso(Today.addDays(-50)), Iso(Today)) +
                     month));
    list->chkDate->click();
    list->cbEffDate->click();
    // A fatal check: the sorting, the print and the deletes below need all three adjustments
    // listed.
    ASSERT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1")));

    // "Sort by" > "Effective Date": the list in effective-date order, the item marked.
    QAction* byEffective = list->SortItem(QStringLiteral("EffectiveDate1"));
    ASSERT_NE(byEffective, nullptr);
    EXPECT_EQ(byEffective->text(), QStringLiteral("Tanggal Berlaku"));
    byEffective->trigger();
    EXPECT_TRUE(byEffective->isChecked());
    // The effective dates are 60 days back, the first of the month and today, an order that
    // differs from that of the numbers, so a sort that did nothing would be noticed.
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1"), "EFFECTIVEDATE"));
    list->SortItem(QStringLiteral("AdjustmentNo1"))->trigger();
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1")));

    // The printed list: every listed adjustment, the hostile description whole.
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(PrintList(list, "itemstdcosts", files));
    // The description holds a semicolon and a quote, which would cut the text short if either were
    // taken for a separator or the end of a string on the way to the report.
    for (const char* n : {"SB-01", "SB-02", "SB-03", "Lama; O'Hara"})
        EXPECT_TRUE(files.PdfText.contains(QString::fromUtf8(n))) << n << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Daftar Penyesuaian Biaya Standar Barang"))) << files.PdfText.toStdString();

    // Puts three counts into one text, adjustments, lines and rates, so one comparison covers all
    // the tables a delete touches. The one-row system table serves as the source of the row.
    const auto stored = [this] {
        return Rows(QStringLiteral("select (select count(*) from ITEMSTANDARDCOST) || '/' || (select count(*) from "
                                   "ITEMSTANDARDCOSTDET) || '/' || (select count(*) from ITEMSTDCOSTCURRENCYRATE) from RDB$DATABASE"));
    };
    const QStringList before = stored();
    // Three adjustments, two lines and one rate. Both lines and the rate belong to SB-02, the one
    // deleted below.
    ASSERT_EQ(before, QStringList{QStringLiteral("3/2/1")});
    ASSERT_TRUE(list->Locate(QStringLiteral("STDCOSTADJNO"), QStringLiteral("SB-02")));
    // Without the right: the menu's refusal, nothing asked, nothing stored.
    ExecCommit(QStringLiteral("update USERS set STDCOSTD = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    QStringList asked;
    // This hook records the question and answers no. It stays in place after the right is given
    // back, so the next click tests the declined delete.
    list->ConfirmDelete = [&](const QString& q) { asked << q; return false; };
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_TRUE(asked.isEmpty());
    ExecCommit(QStringLiteral("update USERS set STDCOSTD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // Declined: asked by its number, nothing stored.
    Errors.clear();
    list->btnDelete->click();
    // One question in all: the refused click before it asked nothing.
    EXPECT_EQ(asked, QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("SB-02")})});
    EXPECT_EQ(stored(), before);
    // Another user holds it with an uncommitted change: refused, nothing stored.
    {
        auto other = OpenCompany(Company.Path());
        // The session's change is left uncommitted, so the row of SB-02 stays held until the
        // rollback at the end of the block.
        CompanySession session(*other);
        session.Q.SetSQLText(QStringLiteral("update ITEMSTANDARDCOST set DESCRIPTION = 'dipegang' where ID = 2"));
        session.Q.ExecQuery();
        // The answer is yes this time, so the refusal can come only from the held row and not from
        // the clerk.
        list->ConfirmDelete = [](const QString&) { return true; };
        Errors.clear();
        list->btnDelete->click();
        EXPECT_EQ(Errors, QStringList{PRS::MSG_CANNOT_LOCKED.Text()});
        EXPECT_EQ(stored(), before);
        // Rolling back frees the row and leaves its description unchanged, which the delete that
        // follows needs.
        session.T.Rollback();
    }
    // Done: the adjustment with its lines and rate.
    ASSERT_TRUE(list->Locate(QStringLiteral("STDCOSTADJNO"), QStringLiteral("SB-02")));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Two adjustments are left, and neither has lines or a rate.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("2/0/0")});
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1")));

    // Another user's saved adjustment: the list goes stale, and shows it after Refresh.
    EXPECT_FALSE(list->Timer1->isActive());
    {
        auto other = OpenCompany(Company.Path());
        CompanySession session(*other);
        session.Q.SetSQLText(QStringLiteral("insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, STDCOSTADJDATE, EFFECTIVEDATE) values "
                                            "(9, 'SB-09', current_date, current_date)"));
        session.Q.ExecQuery();
        // The commit makes the new adjustment visible to the list's connection; up to here there
        // is nothing to be stale about.
        session.T.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    // Both date ranges are still off, so SB-09 must be among the rows, in the order of its number.
    EXPECT_EQ(Shown(list, "STDCOSTADJNO"), select(QStringLiteral("1 = 1")));
    ShotsOnScreens(list, "frmItemStandardCosts", "1600x1000");
}

// The fixed-asset, job-costing, bill-of-material and conversion-cost lists go stale on another
// user's saved row of their table, and show it after Refresh.
TEST_F(ProductionListsTest, TheOtherListsGoStaleOnAnotherUsersSavedRow)
{
    // Each row holds an insert into the table behind its list. The new ids are 9, which none of
    // the seeded rows use.
    const struct {
        const char* Page;
        const char* Window;
        const char* Insert;
    } lists[] = {{"TShowPage_ListFixedAsset", "frmFixedAssets",
                  "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETTYPE, DEPMETHOD, DISPOSED, INTANGIBLE, FISASSET, "
                  "QUANTITY) values (9, 'A-09', 'Baru', 1, 11, 0, 0, 0, 1)"},
                 {"TShowPage_ListJobCosting", "frmJobCosts",
                  "insert into MFSHT (MFID, MFNO, SHEETDATE, FINISHED) values (9, 'JC-09', current_date, 0)"},
                 {"TShowPage_ListBOM", "frmBOMList",
                  "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (9, 'BOM-09', 'Baru', 'MEJA', 0)"},
                 {"TShowPage_ListConversionStandardCost", "frmLstConvertionCost",
                  "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (9, 'BK-09', 'Baru', 0)"},
                 {"TShowPage_ListBOMCategory", "frmBOMCategorys", "insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (9, 'Lemari')"},
                 {"TShowPage_ListFixedAssetType", "frmFATypes", "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (9, 'Mesin')"},
                 {"TShowPage_ListFiscalFixedAssetType", "frmFisFATypes",
                  "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (9, 'Kelompok 9', 25, '4', 11)"}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Page);
        // Timer and Refresh button belong to the common base class, so one loop serves lists of
        // quite different kinds.
        auto* list = OpenList<TfrmList>(l.Page, l.Window);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The mark must be off at the start, or the wait below would pass without any change by
        // another user.
        EXPECT_FALSE(list->Timer1->isActive());
        {
            // A new connection is opened in each round and ends with the block, so no session of
            // the last round is left when the next list opens.
            auto other = OpenCompany(Company.Path());
            CompanySession session(*other);
            session.Q.SetSQLText(QLatin1String(l.Insert));
            session.Q.ExecQuery();
            session.T.Commit();
        }
        EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        list->btnRefresh->click();
        // Refresh must clear the mark. Here only the mark is compared; the rows after a Refresh
        // are compared in the tests of the work orders and the item adjustments.
        EXPECT_FALSE(list->Timer1->isActive());
        DeleteOpenForms(false);
    }
}

} // namespace productionlists
