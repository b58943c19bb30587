// The material-release and product-result windows as a clerk uses them: opened by their pages for
// a work order (its single job named), a release line added with Ctrl+Insert and the item search,
// the plan's quantity proposed and saved with Ctrl+S; a line asking more than the stock refused
// with the cursor on its quantity and nothing stored; the job chosen on a result bringing its
// product line at 100 % of the job's cost, the cost not typed over, saved with Ctrl+S; the windows
// in Indonesian.

#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/SerialNumberClerk.h"
#include "support/PreviewWindow.h"
#include "support/WarehouseSearchClerk.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "inventory/InsertSNForm.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/MaterialReleaseForm.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProdMatResultForm.h"
#include "manufacturing/ProductionText.h"
#include "manufacturing/WorkOrderDM.h"
#include "manufacturing/WorkOrderForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPageForms.h"
#include "inventory/DocumentPrint.h"
#include "templates/TemplatesDM.h"
#include "ui/ItemSelectionForm.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Consts.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::ClerkKeyboard;
using testsupport::RowsOnFile;

namespace {

class ProductionWindowsTest : public LedgerTest {
protected:
    // The grid's column showing the field, null when none does.
    static TColumn* ColumnOf(TNvDBGrid& grid, const char* field)
    {
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i]->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                return grid.Columns()[i];
        return nullptr;
    }
    // A caption row of a document template: its section, place, caption, whether it is shown and its order.
    void TemplateRow(int id, int section, int seq, const char* caption, int screen, const char* order)
    {
        Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) values "
                            "(%1, %2, %3, '%4', '%4', %5, %6)")
                 .arg(id).arg(section).arg(seq).arg(QString::fromLatin1(caption)).arg(screen).arg(QString::fromLatin1(order)));
    }
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 9)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1310')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT) values ('P', "
                 "'Kursi', 0, 3, 'PCS', '1301')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) "
                 "values ('M1', 'Kayu', 0, 0, 'KG', 1000, '1301')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST, INVENTORYGLACCNT) "
                 "values ('M3', 'Lem', 0, 1, 'BTL', 75, '1301')",
                 "insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, TRANSDATE, "
                 "COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9001, 'M1', 100, 0, 0, 2026, 1, 'P', "
                 "'2026-01-10', 1200, 1200, 1, 1, 0)",
                 "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, MINQTY, UNIT, UNITRATIO, BOMISDEFAULT, "
                 "SUSPENDED) values (1, 'B-1', 'Kursi makan', 'P', 2, 4, 'PCS', 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (1, 1, 'M1', 3, 'KG', 1)",
             })
            Exec(QString::fromLatin1(s));
        Commit();
        testsupport::AttachProgramDatabase(Dm, Db.get());
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        ExecCommit(QStringLiteral("update USERS set PORDERC = 1, PORDERE = 1, MRC = 1, MRE = 1, MRV = 1, FGC = 1, FGE = 1, FGV = 1 where USERID = 1"));
        testsupport::SignInUser(1);
        testsupport::OpenPageRegistry();
        RegisterProductionForms();
        testsupport::RecordShownDialogs(Errors, Dialogs);
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        TdmWorkOrder order(p);
        order.RegisterEvents = false;
        order.SetupDataSets();
        order.OpenDocument(-1);
        order.FillFromBOM(1, true);
        order.SaveData(true);
        WorkOrder = order.CurrentDocumentKey();
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        SetInventoryPrinterStandIn({});
        testsupport::ClosePageWindows(Dialogs);
        testsupport::DetachProgramDatabase(Dm);
        LedgerTest::TearDown();
    }
    // The window of a new document of the page, for the work order.
    template <class TForm> TForm* OpenFor(const char* page, const char* name)
    {
        auto* found = testsupport::OpenPageWindow<TForm>(page, name, -1, Errors, [this](TParamData& p) { p.Int1 = WorkOrder; });
        if (!found)
            return nullptr;
        found->SearchItem = [this](const QString& typed) {
            Searched << typed;
            return Answer;
        };
        return found;
    }
    TfrmMaterialRelease* Open() { return OpenFor<TfrmMaterialRelease>("TShowPage_MaterialRelease", "frmMaterialRelease"); }
    static void Save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
    // Motor M4, which keeps serial numbers: one in stock as A-1; the clerk enters serial numbers.
    void AddSerialItem()
    {
        for (const char* s : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, INVENTORYGLACCNT, MANAGESN, "
                              "FORCESN, SERIALNUMBERTYPE) values ('M4', 'Motor', 0, 1, 'PCS', '1301', 1, 1, 1)",
                              "insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9002, 'M4', 1, 0, 0, 2026, "
                              "1, 'P', '2026-01-10', 500, 500, 1, 1, 0)",
                              "insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'A-1', 1, 'M4')",
                              "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (9002, 901, 1, 1)",
                              "update USERS set ENTERSERIALNUMBER = 1 where USERID = 1"})
            ExecCommit(QString::fromLatin1(s));
    }
    // A release of the work order taking the wood, stored through the module; its id.
    int StoredRelease()
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        TdmMaterialRelease release(p);
        release.RegisterEvents = false;
        release.SetupDataSets();
        release.OpenDocument(-1);
        release.tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(WorkOrder);
        release.tblMatRlsDet.Append();
        release.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("M1"));
        release.tblMatRlsDet.Post();
        release.SaveData(true);
        return release.CurrentDocumentKey();
    }
    // A new release with the motor that keeps its serial number picked on its first line by
    // Ctrl+Insert in the grid (null where the window or the line did not come).
    TfrmMaterialRelease* OpenWithTheMotor()
    {
        AddSerialItem();
        TfrmMaterialRelease* w = Open();
        if (!w)
            return nullptr;
        Answer = QStringLiteral("M4");
        w->DBGrid1->setFocus(Qt::OtherFocusReason);
        if (!ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type()) {
            ADD_FAILURE() << "Ctrl+Insert was not typed";
            return nullptr;
        }
        return w;
    }
    // The clerk double-clicks the cell of the field on the grid's current line.
    static void DoubleClickCell(TNvDBGrid* grid, const char* field)
    {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                const QRect cell = grid->CellRect(i + grid->IndicatorOffset(), grid->Row());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->viewport()->mapFrom(grid, cell.center()));
                return;
            }
        ADD_FAILURE() << "no column " << field;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    static void Shots(QWidget* form, const char* name) { testsupport::ShotsOnScreens(form, name, "1920x1080"); }
    // The window as a clerk sees it spread over a large screen.
    static void ShotMaximised(QWidget* form, const char* name)
    {
        const QSize before = form->size();
        form->resize(1600, 1000);
        qputenv("KESTROVA_SCREEN", "1600x1000");
        testsupport::ShotOfWindow(form, name);
        qunsetenv("KESTROVA_SCREEN");
        form->resize(before);
    }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QStringList Errors;
    QStringList Searched;
    QString Answer = QStringLiteral("M1");
    int WorkOrder = 0;
};

} // namespace

// The page's work order and its single job are on the new release; Ctrl+Insert and the item
// search give the wood line, which proposes the 6 kg the job plans; the clerk types 5 over it and
// saves with Ctrl+S from the open cell: 5 kg leave the stock and the journal takes 5 x 1,200.
TEST_F(ProductionWindowsTest, ALineFromTheSearchSavedWithCtrlS)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->edtReleaseNo);
    EXPECT_EQ(w->Module().tblMatRls.FieldByName(QStringLiteral("WOID"))->AsInteger(), WorkOrder);
    EXPECT_FALSE(w->Module().tblMatRls.FieldByName(QStringLiteral("WODETID"))->IsNull());
    EXPECT_FALSE(w->DBGrid1->Columns()[TfrmMaterialRelease::cJob]->Visible());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    EXPECT_EQ(w->Module().tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), C("6"));
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), int(TfrmMaterialRelease::cQuantity));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("5")).Type());
    EXPECT_TRUE(w->DBGrid1->EditorMode());
    Shots(w, "frmMaterialRelease");
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, TXTYPE from ITEMHIST where TXTYPE = 'MR'")), QStringList{QStringLiteral("M1|-5|MR")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'PD' order by BASEAMOUNT")),
              (QStringList{QStringLiteral("1301|-6000"), QStringLiteral("1310|6000")}));
}

// The release's template lays the window out: the title and the header's captions, a free field
// hidden, and the line columns' captions, visibility and places (from the last number down); the
// unit, warehouse and control-quantity columns follow the preferences whatever the template says.
// A template without a row 20 (an older layout) numbers the reserved fields from 8. Without a
// template the columns keep their own places.
TEST_F(ProductionWindowsTest, TheReleasesTemplateLaysTheWindowOut)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    const auto column = [w](const char* field) { return ColumnOf(*w->DBGrid1, field); };
    EXPECT_EQ(w->Pages->tabText(0), QStringLiteral("Materials"));
    ASSERT_NE(column("SN"), nullptr);
    ASSERT_NE(column("ITEMRESERVED10"), nullptr);
    ASSERT_NE(column("ItemImage"), nullptr);
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmMaterialRelease::cJob]->FieldName(), QStringLiteral("JOBDESCRIPTION"));
    const auto row = [this](int id, int section, int seq, const char* caption, int screen, const char* order) {
        TemplateRow(id, section, seq, caption, screen, order);
    };
    for (const int id : {771, 772})
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (%1, 21, 'Bon %1', 0)").arg(id));
    row(771, 0, 0, "Bon Ambil Bahan", 1, "null");
    row(771, 0, 1, "No. Bon", 1, "null");
    row(771, 1, 1, "Mesin", 0, "null");
    row(771, 2, 1, "Kode", 1, "2");
    row(771, 2, 2, "Nama", 1, "1");
    row(771, 2, 4, "Sat", 1, "null");
    row(771, 2, 6, "Kontrol", 1, "null");
    row(771, 2, 7, "Catatan", 0, "null");
    row(771, 2, 9, "Warna", 1, "null");
    row(771, 2, 20, "Gambar", 1, "null");
    row(772, 2, 8, "Warna Lama", 1, "null");
    row(772, 2, 19, "Gambar Lama", 1, "null");
    Commit();
    TField* templateID = w->Module().tblMatRls.FieldByName(QStringLiteral("TEMPLATEID"));
    templateID->SetAsInteger(771);
    const TPreferenceData* p = GetPreferenceData();
    EXPECT_EQ(w->lblInvoice->text(), QStringLiteral("Bon Ambil Bahan"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblReleaseNo"))->text(), QStringLiteral("No. Bon"));
    EXPECT_FALSE(w->EdtReserved[1]->isVisibleTo(w));
    EXPECT_EQ(column("ITEMNO")->Title().Caption(), QStringLiteral("Kode"));
    EXPECT_EQ(column("ITEMNO")->Index(), 1);
    EXPECT_EQ(column("ITEMDESCRIPTION")->Index(), 0);
    EXPECT_EQ(column("UNIT")->Title().Caption(), QStringLiteral("Sat"));
    EXPECT_EQ(column("UNIT")->Visible(), p && p->MultiUnit);
    EXPECT_EQ(column("QTYCONTROL")->Visible(), p && p->ControlQtyMeasurement);
    EXPECT_FALSE(column("NOTES")->Visible());
    EXPECT_TRUE(column("ITEMRESERVED1")->Visible());
    EXPECT_EQ(column("ITEMRESERVED1")->Title().Caption(), QStringLiteral("Warna"));
    EXPECT_EQ(column("ItemImage")->Title().Caption(), QStringLiteral("Gambar"));
    EXPECT_TRUE(column("ItemImage")->Visible());
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), 0);

    templateID->SetAsInteger(772);
    EXPECT_EQ(column("ITEMRESERVED1")->Title().Caption(), QStringLiteral("Warna Lama"));
    EXPECT_EQ(column("ItemImage")->Title().Caption(), QStringLiteral("Gambar Lama"));
    EXPECT_NE(column("SN")->Title().Caption(), QStringLiteral("Gambar Lama"));
}

// The Journal button shows the release's ledger rows: source "PDMR", the release date, the number
// as the window shows it.
TEST_F(ProductionWindowsTest, TheJournalButtonShowsTheReleasesJournal)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    QStringList journal;
    ActivityFormServices().PreviewReportPage = [&](const QString& report, const QStringList& filters) { journal << report << filters; };
    w->edtReleaseNo->setText(QStringLiteral("MR-0007"));
    ASSERT_NE(w->btnJournal, nullptr);
    w->btnJournal->click();
    ActivityFormServices().PreviewReportPage = nullptr;
    const QString date = w->Module().tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime().ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("TNvxReportTransactionJournal"), QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('PDMR')"),
                                    QStringLiteral("PARAMDATE1#=#") + date, QStringLiteral("PARAMDATE2#=#") + date,
                                    QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('MR-0007')")}));
}

// Delete in the job box lets go of the job; in the work-order box, of the work order and its job.
TEST_F(ProductionWindowsTest, DeleteInTheWorkOrderBoxesClearsThem)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    TField* wo = w->Module().tblMatRls.FieldByName(QStringLiteral("WOID"));
    TField* job = w->Module().tblMatRls.FieldByName(QStringLiteral("WODETID"));
    ASSERT_FALSE(job->IsNull());
    w->cboWODet->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboWODet, Qt::Key_Delete);
    EXPECT_TRUE(job->IsNull());
    EXPECT_EQ(wo->AsInteger(), WorkOrder);
    job->SetAsInteger(SelectInteger(w->Module().GetMiscSQL(), QStringLiteral("select min(ID) from WODET where WOID = ?"), {WorkOrder}));
    w->cboWO->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboWO, Qt::Key_Delete);
    EXPECT_TRUE(wo->IsNull());
    EXPECT_TRUE(job->IsNull());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The warehouse of a line with an item is picked from the warehouse search: by a double click on
// its cell, and by the search request of its field (message 2058 with 3). The line takes the
// warehouse's name and key.
TEST_F(ProductionWindowsTest, TheLinesWarehouseFromTheWarehouseSearch)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (7, 'GUDANG B', 0)"));
    ExecCommit(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (8, 'GUDANG C', 0)"));
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    TDataSet& l = w->Module().tblMatRlsDet;
    ASSERT_EQ(l.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("M1"));
    const int column = int(TfrmMaterialRelease::cWarehouse);
    const struct {
        const char* how;
        const char* warehouse;
        int id;
        std::function<void()> open;
    } cases[] = {
        {"double click", "GUDANG B", 7, [&] {
             w->DBGrid1->SetSelectedIndex(column);
             w->DBGrid1->OnDblClick(w->DBGrid1);
         }},
        {"search request", "GUDANG C", 8, [&] {
             w->DBGrid1->SetSelectedIndex(column);
             PostMessage(w->Handle(), 2058, 3, 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const testsupport::WarehousePick pick = testsupport::PickWarehouseFromSearch(w, c.open, QString::fromLatin1(c.warehouse));
        ASSERT_TRUE(pick.Closed) << "no warehouse search";
        EXPECT_TRUE(pick.Taken) << "the search did not take the warehouse";
        EXPECT_EQ(l.FieldByName(QStringLiteral("WHNAME"))->AsString(), QString::fromLatin1(c.warehouse));
        EXPECT_EQ(l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger(), c.id);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The result window's Journal button: source "PDRES", the result date, the number as shown.
TEST_F(ProductionWindowsTest, TheJournalButtonShowsTheResultsJournal)
{
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    QStringList journal;
    ActivityFormServices().PreviewReportPage = [&](const QString& report, const QStringList& filters) { journal << report << filters; };
    w->edtResultNo->setText(QStringLiteral("RS-0003"));
    ASSERT_NE(w->btnJournal, nullptr);
    w->btnJournal->click();
    ActivityFormServices().PreviewReportPage = nullptr;
    const QString date = w->Module().tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->AsDateTime().ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(journal, (QStringList{QStringLiteral("TNvxReportTransactionJournal"), QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('PDRES')"),
                                    QStringLiteral("PARAMDATE1#=#") + date, QStringLiteral("PARAMDATE2#=#") + date,
                                    QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('RS-0003')")}));
}

// The result line's warehouse from the warehouse search: its field's search request (2058 with 5).
TEST_F(ProductionWindowsTest, TheResultLinesWarehouseFromTheWarehouseSearch)
{
    ExecCommit(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (7, 'GUDANG B', 0)"));
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    TDataSet& l = w->Module().tblProdResultDet;
    if (l.IsEmpty()) {
        w->DBGrid1->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    }
    ASSERT_FALSE(l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty());
    const testsupport::WarehousePick pick = testsupport::PickWarehouseFromSearch(
        w,
        [w] {
            w->DBGrid1->SetSelectedIndex(int(TfrmProdMatResult::cWarehouse));
            PostMessage(w->Handle(), 2058, 5, 5);
        },
        QStringLiteral("GUDANG B"));
    ASSERT_TRUE(pick.Closed) << "no warehouse search";
    EXPECT_TRUE(pick.Taken);
    EXPECT_EQ(l.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("GUDANG B"));
    EXPECT_EQ(l.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger(), 7);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The result's template lays its window out as the release's does, with its own numbers (1..23;
// from 11 in an older layout without row 23); the cost columns show only for a clerk with the
// standard-cost and conversion-cost rights.
TEST_F(ProductionWindowsTest, TheResultsTemplateLaysTheWindowOut)
{
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    const auto column = [w](const char* field) { return ColumnOf(*w->DBGrid1, field); };
    ASSERT_NE(column("ITEMRESERVED10"), nullptr);
    ASSERT_NE(column("SN"), nullptr);
    ASSERT_NE(column("ItemImage"), nullptr);
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmProdMatResult::cJob]->FieldName(), QStringLiteral("JOBDESCRIPTION"));
    const auto row = [this](int id, int section, int seq, const char* caption, int screen, const char* order) {
        TemplateRow(id, section, seq, caption, screen, order);
    };
    for (const int id : {791, 792})
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (%1, 23, 'Hasil %1', 0)").arg(id));
    row(791, 0, 0, "Hasil Produksi", 1, "null");
    row(791, 0, 1, "No. Hasil", 1, "null");
    row(791, 1, 0, "Shift", 0, "null");
    row(791, 2, 1, "Kode", 1, "2");
    row(791, 2, 2, "Nama", 1, "1");
    row(791, 2, 7, "Biaya", 1, "null");
    row(791, 2, 8, "Total Biaya", 1, "null");
    row(791, 2, 10, "Catatan", 0, "null");
    row(791, 2, 12, "Warna", 1, "null");
    row(791, 2, 23, "Gambar", 1, "null");
    row(792, 2, 11, "Warna Lama", 1, "null");
    row(792, 2, 22, "Gambar Lama", 1, "null");
    Exec(QStringLiteral("update USERS set STDCOSTC = 0, STDCOSTE = 1, CONVSTDCOSTC = 0, CONVSTDCOSTE = 0 where USERID = 1"));
    Commit();
    TField* templateID = w->Module().tblProdResult.FieldByName(QStringLiteral("TEMPLATEID"));
    templateID->SetAsInteger(791);
    EXPECT_EQ(w->lblInvoice->text(), QStringLiteral("Hasil Produksi"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblResultNo"))->text(), QStringLiteral("No. Hasil"));
    EXPECT_FALSE(w->EdtReserved[0]->isVisibleTo(w));
    EXPECT_EQ(column("ITEMNO")->Title().Caption(), QStringLiteral("Kode"));
    EXPECT_EQ(column("ITEMNO")->Index(), 1);
    EXPECT_EQ(column("ITEMDESCRIPTION")->Index(), 0);
    EXPECT_EQ(column("COST")->Title().Caption(), QStringLiteral("Biaya"));
    EXPECT_FALSE(column("COST")->Visible());
    EXPECT_FALSE(column("TOTALCOST")->Visible());
    EXPECT_FALSE(column("NOTES")->Visible());
    EXPECT_EQ(column("ITEMRESERVED1")->Title().Caption(), QStringLiteral("Warna"));
    EXPECT_TRUE(column("ItemImage")->Visible());

    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTC = 1 where USERID = 1"));
    templateID->SetAsInteger(792);
    EXPECT_EQ(column("ITEMRESERVED1")->Title().Caption(), QStringLiteral("Warna Lama"));
    EXPECT_EQ(column("ItemImage")->Title().Caption(), QStringLiteral("Gambar Lama"));
    templateID->SetAsInteger(791);
    EXPECT_TRUE(column("COST")->Visible());
    EXPECT_TRUE(column("TOTALCOST")->Visible());
}

// Entering the unit column of a result line offers the item's units; entering the job column of a
// result without a job offers the work order's jobs.
TEST_F(ProductionWindowsTest, TheResultGridOffersUnitsAndJobs)
{
    ExecCommit(QStringLiteral("update ITEM set UNIT2 = 'SAK', RATIO2 = 50 where ITEMNO = 'M1'"));
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    w->Module().tblProdResult.FieldByName(QStringLiteral("WODETID"))->Clear();
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    ASSERT_EQ(w->Module().tblProdResultDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("M1"));
    w->DBGrid1->SetSelectedIndex(int(TfrmProdMatResult::cUnit));
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmProdMatResult::cUnit]->PickList(), (QStringList{QStringLiteral("KG"), QStringLiteral("SAK")}));
    w->DBGrid1->SetSelectedIndex(int(TfrmProdMatResult::cJob));
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmProdMatResult::cJob]->PickList(),
              Rows(QStringLiteral("select JOBDESCRIPTION from WODET where WOID = %1 order by ID").arg(WorkOrder)));
}

// A line of 5 bottles of glue when none is in stock: the line is refused with the shortage, the
// cursor on its quantity, and nothing is stored.
TEST_F(ProductionWindowsTest, MoreThanTheStockIsRefusedOnItsQuantity)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    Answer = QStringLiteral("M3");
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("5"))
                    .Type());
    Save();
    EXPECT_EQ(Errors, QStringList{Format(MSG_ONHAND_NOT_ENOUGH.Text(), {QStringLiteral("'M3'"), QString()}) + QStringLiteral("\r[") +
                                  STR_AVAILABLEQTY.Text() + QStringLiteral(" = 0 BTL]")});
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), int(TfrmMaterialRelease::cQuantity));
    EXPECT_TRUE(Rows(QStringLiteral("select ID from MATRLS")).isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// A motor that keeps its serial number: saved without it the clerk is told and nothing is stored;
// Ctrl+O on the line opens the serial-number entry, where he keys A-1; Ctrl+S then takes the
// motor out of stock with its number.
TEST_F(ProductionWindowsTest, ASerialNumberKeyedWithCtrlO)
{
    testsupport::ScopedSerialNumberEntry entry(testsupport::TypedSerialNumbers({QStringLiteral("A-1")}));
    TfrmMaterialRelease* w = OpenWithTheMotor();
    ASSERT_NE(w, nullptr);
    Save();
    EXPECT_EQ(Errors, QStringList{Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("M4")})});
    EXPECT_TRUE(Rows(QStringLiteral("select ID from MATRLS")).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1);
    Errors.clear();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type());
    EXPECT_EQ(entry.Entries, 1);
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN, i.QUANTITY, i.TXTYPE from MATRLSDET d join SNHISTORY h on h.ITEMHISTID = "
                                  "d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on i.ITEMHISTID = d.ITEMHISTID")),
              QStringList{QStringLiteral("A-1|-1|-1|MR")});
}

// "Get Materials": the job's planned materials that releases have not taken in full are offered
// with what is left; the clerk ticks one with Space and presses Enter, and the release takes that
// material's line. Once released in full it is offered no more.
TEST_F(ProductionWindowsTest, GetMaterialsOffersWhatIsLeftAndTakesTheTickedOne)
{
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    QStringList offered, left;
    testsupport::WhenModalShown<TfrmWOJobMaterialSelection>(w, [&](TfrmWOJobMaterialSelection* d) {
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r) {
            offered << d->DBGrid1->item(r, TfrmDataSelection::ColNumber)->text();
            left << d->DBGrid1->item(r, TfrmDataSelection::ColCount)->text();
        }
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        QTest::keyClick(d->DBGrid1, Qt::Key_Return);
    });
    QTest::mouseClick(w->btnGetMaterials, Qt::LeftButton);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(offered, Rows(QStringLiteral("select m.ITEMNO from WODETMAT m join WODET d on d.ID = m.WODETID where d.WOID = %1 "
                                           "order by m.SEQ")
                               .arg(WorkOrder)));
    EXPECT_EQ(left, Rows(QStringLiteral("select cast(m.QUANTITY as integer) from WODETMAT m join WODET d on d.ID = m.WODETID "
                                        "where d.WOID = %1 order by m.SEQ")
                             .arg(WorkOrder)));
    TDataSet& lines = w->Module().tblMatRlsDet;
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("M1"));
    w->activateWindow();
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->DBGrid1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Everything released: the next release is offered nothing.
    ASSERT_EQ(Rows(QStringLiteral("select ITEMNO from MATRLSDET")), QStringList{QStringLiteral("M1")});
    w->close();
    QApplication::processEvents();
    TfrmMaterialRelease* next = Open();
    ASSERT_NE(next, nullptr);
    int rows = -1;
    testsupport::WhenModalShown<TfrmWOJobMaterialSelection>(next, [&](TfrmWOJobMaterialSelection* d) {
        rows = d->DBGrid1->rowCount();
        d->btnCancel->click();
    });
    QTest::mouseClick(next->btnGetMaterials, Qt::LeftButton);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(next->Module().tblMatRlsDet.RecordCount(), 0);
}

// The window in Indonesian.
TEST_F(ProductionWindowsTest, WindowSpeaksIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmMaterialRelease* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblReleaseNo"))->text(), QStringLiteral("No. &Pengeluaran"));
    EXPECT_EQ(w->btnGetMaterials->text(), QStringLiteral("Ambil Bahan"));
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmMaterialRelease::cItemNo]->Title().Caption(), QStringLiteral("No. Barang"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pengeluaran Bahan Baru"));
    Shots(w, "frmMaterialRelease-id");
}

// After a release of the job's 6 kg (7,200 into work in process) the clerk picks the job on a new
// result: its product line comes with the 4 chairs and 100 %, at 1,800 each; a key typed into the
// cost cell changes nothing; Ctrl+S stores it and work in process is back at 0.
TEST_F(ProductionWindowsTest, AResultOfTheJobChosenAndSavedWithCtrlS)
{
    StoredRelease();
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->edtResultNo);
    EXPECT_TRUE(w->btnProduct->isVisible());
    w->cboWODet->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboWODet, Qt::Key_Down);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    TDataSet& lines = w->Module().tblProdResultDet;
    ASSERT_EQ(lines.RecordCount(), 1);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), C("4"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("PORTION"))->AsCurrency(), C("100"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("COST"))->AsCurrency(), C("1800"));
    EXPECT_EQ(w->lblTotalPortion->text(), Format(ProductionText::TOTAL_PORTION_SHOWN.Text(), {QStringLiteral("100")}));
    EXPECT_FALSE(w->btnProduct->isVisible());
    EXPECT_FALSE(w->DBGrid1->Columns()[TfrmProdMatResult::cJob]->Visible());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    w->DBGrid1->SetSelectedIndex(TfrmProdMatResult::cCost);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Type());
    EXPECT_EQ(lines.FieldByName(QStringLiteral("COST"))->AsCurrency(), C("1800"));
    Shots(w, "frmProdMatResult");
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, TXTYPE from ITEMHIST where TXTYPE = 'RG'")), QStringList{QStringLiteral("P|4|RG")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1310'")), QStringList{QStringLiteral("0")});
}

// The result window in Indonesian.
TEST_F(ProductionWindowsTest, ResultWindowSpeaksIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblResultNo"))->text(), QStringLiteral("No. &Hasil"));
    EXPECT_EQ(w->btnProduct->text(), QStringLiteral("Ambil Produk"));
    EXPECT_EQ(w->DBGrid1->Columns()[TfrmProdMatResult::cPortion]->Title().Caption(), QStringLiteral("Porsi"));
    EXPECT_EQ(w->Pages->tabText(0), QStringLiteral("Hasil"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hasil Produk dan Bahan Baru"));
    Shots(w, "frmProdMatResult-id");
}

// The release window with the quantity's cell editor open: Esc takes back what was typed into the
// cell and keeps the window and the line; Esc again would drop the new line, asked first: Cancel
// keeps it. Closing the window then asks whether to save: Yes stores the line at the 6 kg the job
// plans (not the 5 typed and taken back), and the window closes.
TEST_F(ProductionWindowsTest, EscWithTheCellOpenTakesBackTheCellAndClosingAsksToSave)
{
    QPointer<TfrmMaterialRelease> w = Open();
    ASSERT_FALSE(w.isNull());
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("5"))
                    .Type());
    ASSERT_TRUE(w->DBGrid1->EditorMode());
    Dialogs->Restart();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->DBGrid1->EditorMode());
    EXPECT_EQ(Dialogs->Messages(), QStringList());
    EXPECT_EQ(w->Module().tblMatRlsDet.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency(), C("6"));
    Dialogs->Answer(mrCancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Messages(), QStringList{vclconsts::SDeleteRecordQuestion.Text()});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Module().tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("M1"));
    Dialogs->Restart();
    Dialogs->Answer(mrYes);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(Dialogs->Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, QUANTITY, TXTYPE from ITEMHIST where TXTYPE = 'MR'")), QStringList{QStringLiteral("M1|-6|MR")});
}

// After the job's 6 kg are released (7,200), the result of half the job: the portion typed over
// with 50 and Ctrl+S pressed with its cell editor still open stores 50 % at half the job's cost;
// a second result typed at 60 % with the editor open is refused on the portion and stores
// nothing; typed at 50 % it stores the rest and work in process is back at 0.
TEST_F(ProductionWindowsTest, ResultPortionsTypedWithTheCellOpenNeverPassAHundredPercent)
{
    StoredRelease();
    const auto result = [&](const char* portion) {
        auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
        EXPECT_NE(w, nullptr);
        if (!w)
            return static_cast<TfrmProdMatResult*>(nullptr);
        w->cboWODet->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w->cboWODet, Qt::Key_Down);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        w->DBGrid1->setFocus(Qt::OtherFocusReason);
        w->DBGrid1->SetSelectedIndex(TfrmProdMatResult::cPortion);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QString::fromLatin1(portion)).Type());
        EXPECT_TRUE(w->DBGrid1->EditorMode());
        Save();
        return w;
    };
    QPointer<TfrmProdMatResult> first = result("50");
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PORTION, cast(QUANTITY * COST as numeric(18,4)) from PRODRESULTDET")),
              QStringList{QStringLiteral("50|3600")});
    first->close();

    QPointer<TfrmProdMatResult> second = result("60");
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(Errors, QStringList{MSG_CANNOT_MORE100.Text().replace(QStringLiteral("%s"), ProductionText::TOTAL_PORTION.Text())});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODRESULT")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->DBGrid1->SelectedIndex(), int(TfrmProdMatResult::cPortion));
    Errors.clear();
    second->DBGrid1->setFocus(Qt::OtherFocusReason);
    second->DBGrid1->SetSelectedIndex(TfrmProdMatResult::cPortion);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("50")).Type());
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select sum(PORTION), sum(cast(QUANTITY * COST as numeric(18,4))) from PRODRESULTDET")),
              QStringList{QStringLiteral("100|7200")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1310'")), QStringList{QStringLiteral("0")});
}

// A double click on the serial-number cell of a line opens the line's serial-number entry, as
// Ctrl+O does; the numbers keyed there leave the stock with the release.
TEST_F(ProductionWindowsTest, ADoubleClickOnTheSerialNumberCellOpensTheLinesEntry)
{
    testsupport::ScopedSerialNumberEntry entry(testsupport::TypedSerialNumbers({QStringLiteral("A-1")}));
    TfrmMaterialRelease* w = OpenWithTheMotor();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Module().tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("M4"));
    DoubleClickCell(w->DBGrid1, "SN");
    ASSERT_TRUE(testsupport::WaitFor([&] { return entry.Entries == 1; })) << Errors.join(u'|').toStdString();
    w->activateWindow();
    w->DBGrid1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->DBGrid1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select s.SERIALNUMBER, h.SNSIGN from MATRLSDET d join SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID join "
                                  "SERIALNUMBERS s on s.SNID = h.SNID")),
              QStringList{QStringLiteral("A-1|-1")});
}

// Printing a release needs the right to create or to edit releases; with it the release goes
// through its template to the preview, or straight to the printer when Printer is chosen.
TEST_F(ProductionWindowsTest, PrintingTheReleaseNeedsTheRightToCreateOrEdit)
{
    {
        TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
        ASSERT_GT(templates.CreateDefaultTemplate(21, QStringLiteral("Pengeluaran Bahan"), QString()), 0);
    }
    Commit();
    const int id = StoredRelease();
    ExecCommit(QStringLiteral("update USERS set MRC = 0, MRE = 0 where USERID = 1"));
    auto* w = testsupport::OpenPageWindow<TfrmMaterialRelease>("TShowPage_MaterialRelease", "frmMaterialRelease", id, Errors);
    ASSERT_NE(w, nullptr);
    QList<bool> printed;
    SetInventoryPrintHook([&](TfrxReport&, bool preview) { printed << preview; });
    SetInventoryPrinterStandIn([](TfrxReport&) {});
    Errors.clear();
    w->btnPreview->click();
    EXPECT_EQ(Errors, QStringList{strMsg.Text()});
    EXPECT_TRUE(printed.isEmpty());
    ExecCommit(QStringLiteral("update USERS set MRE = 1 where USERID = 1"));
    Errors.clear();
    w->btnPreview->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    w->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPrinter"))->trigger();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(printed, (QList<bool>{true, false}));
    // The window speaks a new installation's language, its Preview menu as well.
    EXPECT_EQ(w->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPreview"))->text(), QStringLiteral("Pratin&jau"));
}

// The result's header carries its time; both windows show "<All>" for a document without a job
// and keep their work-order entry buttons hidden; the result's Preview shows on screen first.
TEST_F(ProductionWindowsTest, TheHeadersTimeAllJobsAndHiddenButtons)
{
    auto* result = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->edtResultTime, nullptr);
    EXPECT_EQ(result->edtResultTime->DataField(), QStringLiteral("RESULTTIME"));
    EXPECT_EQ(result->findChild<QLabel*>(QStringLiteral("lblResultTime"))->buddy(), result->edtResultTime);
    QAction* preview = result->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isChecked());
    // A new result stands at the time of day it was made, shown as hours and minutes in the
    // box's picture.
    EXPECT_FALSE(result->edtResultTime->isReadOnly());
    EXPECT_EQ(result->edtResultTime->inputMask(), QStringLiteral("99:99;_"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(result->edtResultTime->text()).hasMatch())
        << result->edtResultTime->text().toStdString();
    TfrmMaterialRelease* release = Open();
    ASSERT_NE(release, nullptr);
    for (auto [window, button] : {std::pair<QWidget*, const char*>{result, "btnSelectWOE"}, std::pair<QWidget*, const char*>{release, "btnMaterialWOE"}}) {
        auto* job = window->findChild<QComboBox*>(QStringLiteral("cboWODet"));
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->placeholderText(), QStringLiteral("<All>"));
        auto* hidden = window->findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(hidden, nullptr) << button;
        EXPECT_FALSE(hidden->isVisible());
    }
    Shots(result, "frmProdMatResult-header");
}

// Both windows in Indonesian with lines on them, as a clerk reads them: every caption, button,
// column title, tab and menu entry shown (the Preview button's Preview/Printer menu, the line
// menu) is in Indonesian, no English source text is left, no shown button is empty, the header's
// job box reads "<All>" in Indonesian when no job is named; the serial-number and picture columns
// carry no caption of their own on the release.
TEST_F(ProductionWindowsTest, BothWindowsWithLinesReadInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const int release = StoredRelease();
    struct Shown {
        QStringList texts;
        QStringList emptyButtons;
    };
    const auto read = [](QWidget* w, TNvDBGrid* grid) {
        Shown s;
        s.texts << w->windowTitle();
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                s.texts << QString(l->text()).remove(u'&');
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            // (The grid's own corner button carries nothing on purpose.)
            if (!b->isVisible() || b->inherits("QTableCornerButton"))
                continue;
            if (b->text().isEmpty() && b->icon().isNull())
                s.emptyButtons << b->objectName();
            else if (!b->text().isEmpty())
                s.texts << QString(b->text()).remove(u'&');
        }
        for (QMenu* m : w->findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator())
                    s.texts << QString(a->text()).remove(u'&');
        for (QTabWidget* t : w->findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i)
                s.texts << t->tabText(i);
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->Visible())
                s.texts << grid->Columns()[i]->Title().Caption();
        return s;
    };
    // What the windows say in English when the language file does not speak for them.
    const QStringList english{
        QStringLiteral("Material Release"), QStringLiteral("Product And Material Result"), QStringLiteral("Release No."),
        QStringLiteral("Result No"),        QStringLiteral("Date"),        QStringLiteral("Time"),
        QStringLiteral("WO No"),            QStringLiteral("Job"),         QStringLiteral("Warehouse"),
        QStringLiteral("Description"),      QStringLiteral("Get Materials"), QStringLiteral("Get Product"),
        QStringLiteral("Get Reversal"),     QStringLiteral("Journal"),     QStringLiteral("Preview"),
        QStringLiteral("Previous"),         QStringLiteral("Next"),        QStringLiteral("Save & New"),
        QStringLiteral("Save & Close"),     QStringLiteral("Cancel"),      QStringLiteral("Item No."),
        QStringLiteral("Item No"),          QStringLiteral("Item Description"), QStringLiteral("Quantity"),
        QStringLiteral("Unit"),             QStringLiteral("Notes"),       QStringLiteral("Image"),
        QStringLiteral("Portion"),          QStringLiteral("Cost"),        QStringLiteral("Cost Total"),
        QStringLiteral("Results"),          QStringLiteral("New"),         QStringLiteral("Delete"),
        QStringLiteral("Serial No."),       QStringLiteral("Get From Standard Cost"), QStringLiteral("<All>")};

    auto* r = testsupport::OpenPageWindow<TfrmMaterialRelease>("TShowPage_MaterialRelease", "frmMaterialRelease", release, Errors);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->Module().tblMatRlsDet.RecordCount(), 1);
    EXPECT_EQ(r->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPreview"))->text(), QStringLiteral("Pratin&jau"));
    EXPECT_EQ(r->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPrinter"))->text(), QStringLiteral("Pr&inter"));
    EXPECT_EQ(r->btnJournal->text(), QStringLiteral("Jurnal"));
    EXPECT_EQ(r->DBGrid1->Columns()[TfrmMaterialRelease::cSN]->Title().Caption(), QString());
    Shown shown = read(r, r->DBGrid1);
    for (const QString& e : english)
        EXPECT_FALSE(shown.texts.contains(e)) << e.toStdString() << " in " << shown.texts.join(u'|').toStdString();
    EXPECT_TRUE(shown.emptyButtons.isEmpty()) << "empty: " << shown.emptyButtons.join(u'|').toStdString();
    Shots(r, "frmMaterialRelease-lines-id");
    ShotMaximised(r, "frmMaterialRelease-lines-id-large");

    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cboWODet->placeholderText(), QStringLiteral("<Semua>"));
    w->cboWODet->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboWODet, Qt::Key_Down);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_EQ(w->Module().tblProdResultDet.RecordCount(), 1);
    EXPECT_EQ(w->btnPreview->menu()->findChild<QAction*>(QStringLiteral("popPreview"))->text(), QStringLiteral("Pratin&jau"));
    EXPECT_EQ(w->btnJournal->text(), QStringLiteral("Jurnal"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblResultTime"))->text(), QStringLiteral("&Jam"));
    shown = read(w, w->DBGrid1);
    for (const QString& e : english)
        EXPECT_FALSE(shown.texts.contains(e)) << e.toStdString() << " in " << shown.texts.join(u'|').toStdString();
    EXPECT_TRUE(shown.emptyButtons.isEmpty()) << "empty: " << shown.emptyButtons.join(u'|').toStdString();
    Shots(w, "frmProdMatResult-lines-id");
    ShotMaximised(w, "frmProdMatResult-lines-id-large");
}

// Tab walks each window's header as it reads, down the left column and then the work order's,
// the free fields and the header's button, to the line grid; hidden boxes take no stop.
TEST_F(ProductionWindowsTest, TabWalksTheHeaderAsItReads)
{
    const auto walk = [](QWidget* first, QWidget* grid) {
        QStringList seen;
        first->setFocus();
        for (int i = 0; i < 20; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f)
                break;
            seen << f->objectName();
            if (f == grid)
                break;
            QTest::keyClick(f, Qt::Key_Tab);
        }
        return seen.join(u' ');
    };
    const QString tail = QStringLiteral("EdtReserved1 EdtReserved2 EdtReserved3 EdtReserved4 %1 qt_tabwidget_tabbar DBGrid1");
    {
        TfrmMaterialRelease* r = Open();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(walk(r->edtReleaseNo, r->DBGrid1),
                  QStringLiteral("edtReleaseNo edtReleaseDate edtDesc cboWO cboWODet ") + tail.arg(QStringLiteral("btnGetMaterials")));
        // Closing asks whether to save the new release: no.
        Dialogs->Answer(mrNo);
        r->close();
    }
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(walk(w->edtResultNo, w->DBGrid1),
              QStringLiteral("edtResultNo edtResultDate edtDescription edtResultTime cboWO cboWODet ") + tail.arg(QStringLiteral("btnProduct")));
}

// The clerk types the result's time into its picture and saves with Ctrl+S while still in the
// box: the company file keeps that time of day, and the stored result shows it again.
TEST_F(ProductionWindowsTest, TheResultsTimeTypedIntoItsPictureIsSavedAndShownAgain)
{
    StoredRelease();
    auto* w = OpenFor<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult");
    ASSERT_NE(w, nullptr);
    w->cboWODet->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->cboWODet, Qt::Key_Down);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    w->edtResultTime->setFocus(Qt::OtherFocusReason);
    w->edtResultTime->selectAll();
    QTest::keyClicks(w->edtResultTime, QStringLiteral("0745"));
    EXPECT_EQ(w->edtResultTime->text(), QStringLiteral("07:45"));
    Save();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select RESULTTIME from PRODRESULT")), QStringList{QStringLiteral("07:45:00.000")});
    const int id = Rows(QStringLiteral("select ID from PRODRESULT")).value(0).toInt();
    testsupport::DeleteOpenForms();
    auto* again = testsupport::OpenPageWindow<TfrmProdMatResult>("TShowPage_ProductResult", "frmProdMatResult", id, Errors);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->edtResultTime->text(), QStringLiteral("07:45"));
    Shots(again, "frmProdMatResult-time");
}

// The module's time of day: a new result takes the time it is made at (no day); a time is taken
// as hours and minutes and refused out of range; stored and read back as typed.
TEST_F(ProductionWindowsTest, TheResultModuleKeepsATimeOfDay)
{
    StoredRelease();
    TDMPrerequisite p;
    p.Database = Db.get();
    p.UserID = 1;
    int id = 0;
    {
        TdmProdMatResult result(p);
        result.RegisterEvents = false;
        result.SetupDataSets();
        result.OpenDocument(-1);
        TField* time = result.tblProdResult.FieldByName(QStringLiteral("RESULTTIME"));
        ASSERT_FALSE(time->IsNull());
        EXPECT_EQ(time->DataType(), TFieldType::ftTime);
        EXPECT_EQ(time->AsDateTime().Value(), time->AsDateTime().Value() - std::floor(time->AsDateTime().Value()))
            << "a time of day, no date";
        EXPECT_EQ(time->EditMask(), QStringLiteral("00:00;1;_"));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(time->DisplayText()).hasMatch());
        struct TCase {
            const char* Typed;
            const char* Shown; // nullptr: refused
        };
        for (const TCase& c : {TCase{"14:30", "14:30"}, TCase{"7:05", "07:05"}, TCase{"00:00", "00:00"}, TCase{"23:59", "23:59"},
                               TCase{"24:00", nullptr}, TCase{"12:60", nullptr}, TCase{"12", nullptr}, TCase{"ab:cd", nullptr}}) {
            time->SetText(QStringLiteral("09:15"));
            if (c.Shown) {
                time->SetText(QLatin1String(c.Typed));
                EXPECT_EQ(time->DisplayText(), QLatin1String(c.Shown)) << c.Typed;
                EXPECT_EQ(time->Text(), QLatin1String(c.Shown)) << c.Typed;
            } else {
                EXPECT_THROW(time->SetText(QLatin1String(c.Typed)), EConvertError) << c.Typed;
                EXPECT_EQ(time->DisplayText(), QStringLiteral("09:15")) << c.Typed;
            }
        }
        time->SetText(QString());
        EXPECT_TRUE(time->IsNull());
        time->SetText(QStringLiteral("16:20"));
        const int job = Rows(QStringLiteral("select ID from WODET where WOID = %1").arg(WorkOrder)).value(0).toInt();
        result.tblProdResult.FieldByName(QStringLiteral("WODETID"))->SetAsInteger(job);
        ASSERT_EQ(result.tblProdResultDet.RecordCount(), 1);
        result.SaveData(true);
        id = result.CurrentDocumentKey();
    }
    EXPECT_EQ(Rows(QStringLiteral("select RESULTTIME from PRODRESULT where ID = %1").arg(id)), QStringList{QStringLiteral("16:20:00.000")});
    TdmProdMatResult stored(p);
    stored.RegisterEvents = false;
    stored.SetupDataSets();
    stored.OpenDocument(id);
    EXPECT_EQ(stored.tblProdResult.FieldByName(QStringLiteral("RESULTTIME"))->DisplayText(), QStringLiteral("16:20"));
}
