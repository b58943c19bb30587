// The items-by-warehouse window on a new (Indonesian) installation: one quantity column per
// ticked warehouse, equal to what the item history holds; the clerk unticks a warehouse with the
// space bar and the grid follows; parents show quantities only when asked; more than fifty
// warehouses ticked are announced and the first fifty-one shown; the ticks are kept per company.

#include "ItemWindowFixture.h"
#include "adjust/ReportSession.h"

#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "data/DB.h"
#include "inventory/ItemByWHDM.h"
#include "inventory/ItemByWarehsForm.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemSearchForm.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "report/ReportPreview.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/WarehouseReports.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

class ItemByWarehsTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override { return "ITEMC = 1, ITEME = 1, ITEMD = 1, WAREHOUSER = 1"; }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        // The reports the window prints through, shown in the report preview window.
        RegisterBusinessObjects();
        RegisterInventoryReports();
        InstallReportGenerator();
        Exec(QStringLiteral("update Company set Reserved1 = '1'"));
        NewItem(QStringLiteral("KBL-01"), 0, "10", "1000", 1);
        NewItem(QStringLiteral("LMP-01"), 0, "4", "500", 2);
        NewItem(QStringLiteral("INDUK"), 0);
        {
            auto m = Module();
            m->NewItem(0);
            TDataSet& d = m->dstItem();
            d.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(QStringLiteral("ANAK"));
            d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Anak"));
            d.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("PCS"));
            d.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(QStringLiteral("INDUK"));
            d.FieldByName(QStringLiteral("QUANTITY"))->SetAsCurrency(Amt("3"));
            d.FieldByName(QStringLiteral("COST"))->SetAsCurrency(Amt("100"));
            m->SetCardWarehouseID(1);
            m->SaveItem();
        }
        Tr->Commit();
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : Previews())
            delete w;
        SetReportPreviewService({});
        if (Form)
            delete Form.data();
        QFile::remove(SettingsFile);
        ItemWindowFixture::TearDown();
    }
    TfrmItemByWarehs* ShowForm()
    {
        Form = new TfrmItemByWarehs(nullptr, Db.get(), 1);
        SettingsFile = Form->SettingsFile();
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form));
        QApplication::setActiveWindow(Form);
        return Form;
    }
    // The grid as shown: each row's number, then its quantities by column title.
    static QStringList Shown(TfrmItemByWarehs* f)
    {
        QStringList rows;
        for (int r = 0; r < f->DBGrid->rowCount(); ++r) {
            QString row = f->DBGrid->item(r, 0)->text().trimmed();
            for (int c = 2; c < f->DBGrid->columnCount(); ++c)
                row += QLatin1Char('|') + f->DBGrid->horizontalHeaderItem(c)->text() + QLatin1Char('=') +
                       f->DBGrid->item(r, c)->text();
            rows << row;
        }
        return rows;
    }
    // The clerk ticks or unticks a warehouse with the space bar.
    static void Toggle(TfrmItemByWarehs* f, const QString& name)
    {
        const auto found = f->CkListWH->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        f->CkListWH->setFocus();
        f->CkListWH->setCurrentItem(found[0]);
        QTest::keyClick(f->CkListWH, Qt::Key_Space);
        QApplication::processEvents();
    }

    static void Click(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    static QList<TfrmReportPriview*> Previews() { return ReportSession::Previews(); }
    // The pages of the one preview window the clerk's click opened, one text line per row.
    static QStringList PreviewedRows()
    {
        EXPECT_EQ(Previews().size(), 1);
        return ReportSession::PreviewedRows();
    }
    static QString RowOf(const QStringList& rows, const QString& text)
    {
        for (const QString& r : rows)
            if (r.contains(text))
                return r;
        return QString();
    }

    QPointer<TfrmItemByWarehs> Form;
    QString SettingsFile;
};

} // namespace

TEST_F(ItemByWarehsTest, TheQuantitiesPerWarehouseAreTheItemHistorysAndFollowTheTicks)
{
    TfrmItemByWarehs* f = ShowForm();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Barang per Gudang"));
    ShotOfWindow(f, "items-by-warehouse");
    EXPECT_EQ(f->cboCategory->itemText(0), QStringLiteral("<Semua>"));
    EXPECT_EQ(f->btnSelectAll->text(), QStringLiteral("&Batalkan Semua"));
    EXPECT_EQ(Shown(f), (QStringList{"KBL-01|Cabang=0|Pusat=10", "LMP-01|Cabang=4|Pusat=0", "INDUK|Cabang=|Pusat=",
                                    "ANAK|Cabang=0|Pusat=3"}));
    EXPECT_TRUE(f->DBGrid->item(2, 0)->font().bold()) << "a parent is drawn bold";
    EXPECT_EQ(f->DBGrid->item(3, 0)->text(), QStringLiteral("  ANAK")) << "a child is indented";
    // What the grid shows is what the item history holds.
    Tr->StartTransaction();
    for (const auto& row : f->Module().Rows())
        for (int i = 0; i < f->Module().ColumnIDs().size(); ++i)
            if (row.Quantities[size_t(i)])
                EXPECT_EQ(*row.Quantities[size_t(i)], HistQty(row.ItemNo, f->Module().ColumnIDs()[i])) << row.ItemNo.toStdString();
    Tr->Commit();

    Toggle(f, QStringLiteral("Cabang"));
    EXPECT_EQ(f->btnSelectAll->text(), QStringLiteral("&Pilih Semua"));
    EXPECT_EQ(Shown(f), (QStringList{"KBL-01|Pusat=10", "LMP-01|Pusat=0", "INDUK|Pusat=", "ANAK|Pusat=3"}));

    f->chkQtyOnParent->setFocus();
    QTest::keyClick(f->chkQtyOnParent, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(Shown(f).value(2), QStringLiteral("INDUK|Pusat=0"));

    // A category chosen: only its items.
    Tr->StartTransaction();
    Exec(QStringLiteral("insert into ItemCategory (CategoryID, Name) values (1, 'Listrik')"));
    Exec(QStringLiteral("update Item set CategoryID = 1 where ItemNo = 'LMP-01'"));
    Tr->Commit();
    delete f;
    f = ShowForm();
    EXPECT_EQ(f->CkListWH->findItems(QStringLiteral("Cabang"), Qt::MatchExactly)[0]->checkState(), Qt::Unchecked)
        << "the ticks are kept";
    f->cboCategory->setCurrentIndex(f->cboCategory->findText(QStringLiteral("Listrik")));
    QApplication::processEvents();
    EXPECT_EQ(Shown(f), QStringList{"LMP-01|Pusat=0"});
    // The parent's subtree.
    f->cboCategory->setCurrentIndex(0);
    f->cboParentItem->setCurrentIndex(f->cboParentItem->findData(QStringLiteral("INDUK")));
    QApplication::processEvents();
    EXPECT_EQ(Shown(f), (QStringList{"INDUK|Pusat=", "ANAK|Pusat=3"}));

    // Nothing ticked: number and description only.
    Click(f->btnSelectAll);
    Click(f->btnSelectAll);
    EXPECT_EQ(f->DBGrid->columnCount(), 2);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(ItemByWarehsTest, SixtyWarehousesTickedAreAnnouncedAndTheFirstFiftyOneShown)
{
    Tr->StartTransaction();
    for (int id = 3; id <= 60; ++id)
        Exec(QStringLiteral("insert into WareHs (WarehouseID, Name) values (%1, 'G%2')").arg(id).arg(id, 2, 10, QLatin1Char('0')));
    Tr->Commit();
    ScriptedDialogs dialogs;
    TfrmItemByWarehs* f = ShowForm();
    EXPECT_EQ(f->CkListWH->count(), 60);
    EXPECT_EQ(f->DBGrid->columnCount(), 2 + 51) << "the first 51 are ticked when the list is filled";
    EXPECT_TRUE(dialogs.Questions().empty());
    dialogs.Answer(mrOk);
    Click(f->btnSelectAll); // not all ticked: the button ticks all sixty
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("KESTROVA menampilkan paling banyak 50 gudang"));
    EXPECT_EQ(f->DBGrid->columnCount(), 2 + 51);
}

TEST(ItemByWHSettingsTest, TheSettingsFileIsNamedAfterTheCompanyFile)
{
    const struct {
        const char* Database;
        const char* File;
    } cases[] = {
        {"C:\\Data\\Shop.gdb", "ShopItByWH.ini"},
        {"/srv/kantor/Toko.Utama.GDB", "Toko.UtamaItByWH.ini"},
        {"localhost/3050:/srv/kantor/Toko.fdb", "ItByWH.ini"},
        {"Shop.gdb", "ItByWH.ini"},
        {"", "ItByWH.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItemByWHSettingsFileName(QString::fromLatin1(c.Database)), QString::fromLatin1(c.File)) << c.Database;
}

TEST_F(ItemByWarehsTest, TransfersMoveQuantitiesAndControlQuantitiesBetweenTheColumns)
{
    // Two transfers: four units of KBL-01 (two counted) from Pusat to Cabang, and six of LMP-01
    // (one counted) from Cabang to Pusat, which leaves Cabang short of two.
    Tr->StartTransaction();
    Exec(QStringLiteral("insert into WTran (TransferID, TransferNo, TransferDate, FromWHID, ToWHID) values (1, 'T-1', current_date, 1, 2)"));
    Exec(QStringLiteral("insert into WTranDet (TransferID, Seq, ItemNo, Quantity, UnitRatio, QtyControl) values (1, 1, 'KBL-01', 4, 1, 2)"));
    Exec(QStringLiteral("insert into WTran (TransferID, TransferNo, TransferDate, FromWHID, ToWHID) values (2, 'T-2', current_date, 2, 1)"));
    Exec(QStringLiteral("insert into WTranDet (TransferID, Seq, ItemNo, Quantity, UnitRatio, QtyControl) values (2, 1, 'LMP-01', 6, 1, 1)"));
    Tr->Commit();
    TfrmItemByWarehs* f = ShowForm();
    EXPECT_EQ(Shown(f), (QStringList{"KBL-01|Cabang=4|Pusat=6", "LMP-01|Cabang=(2)|Pusat=6", "INDUK|Cabang=|Pusat=",
                                    "ANAK|Cabang=0|Pusat=3"}));
    f->cbQtyType->setFocus();
    f->cbQtyType->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(Shown(f), (QStringList{"KBL-01|Cabang=2|Pusat=(2)", "LMP-01|Cabang=(1)|Pusat=1", "INDUK|Cabang=|Pusat=",
                                    "ANAK|Cabang=0|Pusat=0"}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Other users' postings show without a key pressed: a transfer committed by another attachment
// moves the quantities between the columns, and a warehouse added there comes into the list,
// ticked, with its column. The grid prints as shown.
TEST_F(ItemByWarehsTest, OtherUsersPostingsRefreshTheGridAndTheGridPrints)
{
    TfrmItemByWarehs* f = ShowForm();
    ASSERT_EQ(Shown(f).value(0), QStringLiteral("KBL-01|Cabang=0|Pusat=10"));
    ExecOnFile(Company.Path(),
               QStringLiteral("insert into WTran (TransferID, TransferNo, TransferDate, FromWHID, ToWHID) values (1, 'T-1', current_date, 1, 2)"));
    ExecOnFile(Company.Path(),
               QStringLiteral("insert into WTranDet (TransferID, Seq, ItemNo, Quantity, UnitRatio) values (1, 1, 'KBL-01', 4, 1)"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(f).value(0) == QStringLiteral("KBL-01|Cabang=4|Pusat=6"); }, 10000))
        << Shown(f).join(u' ').toStdString();

    ExecOnFile(Company.Path(), QStringLiteral("insert into WareHs (WarehouseID, Name) values (3, 'Timur')"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->CkListWH->count() == 3; }, 10000));
    const auto found = f->CkListWH->findItems(QStringLiteral("Timur"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->checkState(), Qt::Checked);
    EXPECT_EQ(Shown(f).value(0), QStringLiteral("KBL-01|Cabang=4|Pusat=6|Timur=0"));

    // The report of the quantities per warehouse, as the grid shows them.
    Click(f->btnPrint);
    const QStringList printed = PreviewedRows();
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Daftar Kuantitas Barang per Gudang"))) << all.toStdString();
    EXPECT_TRUE(RowOf(printed, QStringLiteral("No. Barang")).endsWith(QLatin1String("Cabang;Pusat;Timur"))) << all.toStdString();
    EXPECT_TRUE(RowOf(printed, QStringLiteral("KBL-01")).endsWith(QLatin1String("4.00;6.00;0.00"))) << all.toStdString();
    for (const char* text : {"LMP-01", "ANAK", "INDUK"})
        EXPECT_FALSE(RowOf(printed, QString::fromLatin1(text)).isEmpty()) << text << " in " << all.toStdString();
    ASSERT_FALSE(Previews().isEmpty());
    ShotOfWindow(Previews().last(), "items-by-warehouse-print");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// "Print by Item": the movements of the current item in the ticked warehouses, each warehouse
// from its balance before the period to the balance after the last movement. The print follows
// the grid's order: a click on a warehouse title sorts by it, a second click the other way
// round, and the report sorts the same way.
TEST_F(ItemByWarehsTest, PrintByItemShowsTheCurrentItemsMovementsAndPrintFollowsTheSortedColumn)
{
    Tr->StartTransaction();
    Exec(QStringLiteral("insert into WTran (TransferID, TransferNo, TransferDate, FromWHID, ToWHID, Description) values "
                        "(1, 'T-1', current_date, 1, 2, 'Ke cabang')"));
    Exec(QStringLiteral("insert into WTranDet (TransferID, Seq, ItemNo, Quantity, UnitRatio) values (1, 1, 'KBL-01', 4, 1)"));
    Tr->Commit();
    TfrmItemByWarehs* f = ShowForm();
    Toggle(f, QStringLiteral("Cabang"));
    f->DBGrid->setFocus();
    f->DBGrid->setCurrentCell(0, 0);
    ASSERT_EQ(f->DBGrid->item(0, 0)->text(), QStringLiteral("KBL-01"));
    Click(f->btnPrintByItem);
    QStringList printed = PreviewedRows();
    QString all = printed.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Mutasi per Barang per Gudang"))) << all.toStdString();
    // Only Pusat: the transfer out of it, from the opening 10 to 6.
    EXPECT_TRUE(RowOf(printed, QStringLiteral("T-1")).contains(QLatin1String("Ke cabang"))) << all.toStdString();
    EXPECT_TRUE(RowOf(printed, QStringLiteral("T-1")).endsWith(QLatin1String("4.00;6.00"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QLatin1String("Cabang;"))) << all.toStdString();
    for (TfrmReportPriview* w : Previews())
        delete w;

    // Sorted by Pusat, ascending then descending; the printout follows.
    const int pusat = 2;
    ASSERT_EQ(f->DBGrid->horizontalHeaderItem(pusat)->text(), QStringLiteral("Pusat"));
    QTest::mouseClick(f->DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f->DBGrid->horizontalHeader()->sectionViewportPosition(pusat) + 5, 5));
    QApplication::processEvents();
    EXPECT_EQ(f->ReportOrder(), QStringLiteral("GET_ITEMBALANCEWH_1.QUANTITY"));
    QStringList order;
    for (int r = 0; r < f->DBGrid->rowCount(); ++r)
        order << f->DBGrid->item(r, 0)->text().trimmed();
    EXPECT_LT(order.indexOf(QStringLiteral("LMP-01")), order.indexOf(QStringLiteral("KBL-01"))) << order.join(u' ').toStdString();
    Click(f->btnPrint);
    all = PreviewedRows().join(u'\n');
    EXPECT_LT(all.indexOf(QLatin1String("LMP-01")), all.indexOf(QLatin1String("KBL-01"))) << all.toStdString();
    for (TfrmReportPriview* w : Previews())
        delete w;
    QTest::mouseClick(f->DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(f->DBGrid->horizontalHeader()->sectionViewportPosition(pusat) + 5, 5));
    QApplication::processEvents();
    EXPECT_TRUE(f->Module().SortDescending());
    EXPECT_EQ(f->DBGrid->item(0, 0)->text(), QStringLiteral("KBL-01"));
    Click(f->btnPrint);
    all = PreviewedRows().join(u'\n');
    EXPECT_LT(all.indexOf(QLatin1String("KBL-01")), all.indexOf(QLatin1String("LMP-01"))) << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The parent item is found as the clerk types into the number box: the item search opens with
// the typed text, Enter takes the item, the grid shows its subtree and the box its number;
// emptying the box and leaving it shows every item again. The pop-up of the warehouse list
// unticks the highlighted warehouses; the find panel goes to the rows typed.
TEST_F(ItemByWarehsTest, TheNumberBoxFindsTheParentItemAndThePopupUnticksTheHighlightedWarehouses)
{
    TfrmItemByWarehs* f = ShowForm();
    EXPECT_EQ(f->edtFindItemNo->placeholderText(), QStringLiteral("<No. Barang>"));
    EXPECT_EQ(f->edtFindDescription->placeholderText(), QStringLiteral("<Keterangan Barang>"));
    bool searched = false;
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                searched = true;
                EXPECT_EQ(s->editFindItemNo->text(), QStringLiteral("IND"));
                QTest::qWait(400);
                QTest::keyClick(s->editFindItemNo, Qt::Key_Return);
            }
    });
    f->edtFindItemNo->setFocus();
    QTest::keyClicks(f->edtFindItemNo, QStringLiteral("IND"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->edtFindItemNo->text() == QLatin1String("INDUK"); }, 10000))
        << f->edtFindItemNo->text().toStdString();
    EXPECT_TRUE(searched);
    EXPECT_EQ(Shown(f), (QStringList{"INDUK|Cabang=|Pusat=", "ANAK|Cabang=0|Pusat=3"}));
    EXPECT_TRUE(f->edtFindDescription->text().isEmpty());

    // Back in the window, the clerk empties the box and leaves it.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->edtFindItemNo->setFocus();
    f->edtFindItemNo->selectAll();
    QTest::keyClick(f->edtFindItemNo, Qt::Key_Backspace);
    EXPECT_TRUE(f->edtFindItemNo->text().isEmpty());
    QTest::keyClick(f->edtFindItemNo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Shown(f).size(), 4) << Shown(f).join(u' ').toStdString();

    // Ctrl+F: the find panel goes to the first row holding the text typed; a text no row holds
    // is not taken.
    f->DBGrid->setFocus();
    QTest::keyClick(f->DBGrid, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(f->pnlFind->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), f->edtFindCode);
    QTest::keyClicks(f->edtFindCode, QStringLiteral("mp"));
    EXPECT_EQ(f->DBGrid->currentRow(), 1);
    QTest::keyClicks(f->edtFindCode, QStringLiteral("x"));
    EXPECT_EQ(f->edtFindCode->text(), QStringLiteral("mp"));
    f->edtFindDesc->setFocus();
    QTest::keyClicks(f->edtFindDesc, QStringLiteral("anak"));
    EXPECT_EQ(f->DBGrid->currentRow(), 3);
    QTest::keyClick(f->edtFindDesc, Qt::Key_Escape);
    EXPECT_FALSE(f->pnlFind->isVisible());

    for (int i = 0; i < f->CkListWH->count(); ++i)
        f->CkListWH->item(i)->setSelected(true);
    f->actDeselect->trigger();
    EXPECT_EQ(f->DBGrid->columnCount(), 2);
    f->CkListWH->clearSelection();
    f->CkListWH->findItems(QStringLiteral("Pusat"), Qt::MatchExactly)[0]->setSelected(true);
    f->actSelect->trigger();
    EXPECT_EQ(Shown(f).value(0), QStringLiteral("KBL-01|Pusat=10"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The grid's pop-up "Sort by" sorts by the number or the description as their titles do, the
// second choice of the same one the other way round.
TEST_F(ItemByWarehsTest, TheGridsSortByMenuSortsByNumberOrDescription)
{
    TfrmItemByWarehs* f = ShowForm();
    EXPECT_EQ(f->popSortby->title(), QStringLiteral("Urut&kan menurut"));
    EXPECT_EQ(f->mnSortItemNo->text(), QStringLiteral("No. Barang"));
    EXPECT_EQ(f->mnSortDescription->text(), QStringLiteral("Keterangan"));
    const auto firstColumn = [&](int column) {
        QStringList shown;
        for (int r = 0; r < f->DBGrid->rowCount(); ++r)
            shown << f->DBGrid->item(r, column)->text().trimmed();
        return shown;
    };
    Tr->StartTransaction();
    const QStringList byNumber = Rows(QStringLiteral("select ItemNo from Item where ItemType = 0 and coalesce(IsRoot, 0) = 0 order by ItemNo"));
    const QStringList byDescription =
        Rows(QStringLiteral("select ItemDescription from Item where ItemType = 0 and coalesce(IsRoot, 0) = 0 order by ItemDescription"));
    Tr->Commit();
    f->mnSortItemNo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(firstColumn(0), byNumber);
    f->mnSortDescription->trigger();
    QApplication::processEvents();
    EXPECT_EQ(firstColumn(1), byDescription);
    f->mnSortDescription->trigger();
    QApplication::processEvents();
    QStringList reversed(byDescription.rbegin(), byDescription.rend());
    EXPECT_EQ(firstColumn(1), reversed);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
