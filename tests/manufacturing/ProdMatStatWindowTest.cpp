// The product and material status window as a clerk opens it from its page with a new
// installation's settings: the figures read once it is painted, its sections, the type boxes and
// the column filter clicked and typed, find as typed, and Print, whose preview, PDF and export
// carry the figures the window stored, each equal to plain SQL over the stored rows.

#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "manufacturing/ProdMatStatDM.h"
#include "manufacturing/ProdMatStatForm.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtTest/QTest>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

void RegisterProductionForms();

using namespace testsupport;

namespace {

class ProdMatStatWindowTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "PORDERR = 1, PRODUCTSTATUS = 1"; }
    void RegisterForms() override { RegisterProductionForms(); }
    void SeedCompany() override
    {
        for (const char* s : {
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('P', 'Kursi', 0, 3, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1) values ('W', 'Rangka', 0, 2, 'PCS')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, MINIMUMQTY) values ('M1', 'Kayu', 0, 0, "
                 "'KG', 10)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, MINIMUMQTY) values ('M2', 'Paku', 0, 1, "
                 "'PCS', 30)",
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (1, 'B-1', "
                 "'P', 2, 4, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 1, 'M1', 3, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 2, 'W', 1, 1)",
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, MINQTY, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (2, 'B-2', "
                 "'W', 1, 0, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 1, 'M2', 2, 1)",
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 1, 'M1', 10, 1, 4, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 1, 'P', 9, 1, 1, 0)",
                 "insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, TRANSDATE, COST, "
                 "COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9001, 'M1', 20, 0, 0, 2026, 1, 'P', '2026-01-10', 10, 10, 1, "
                 "1, 0)",
             })
            ExecCommit(QString::fromLatin1(s));
    }
    TfrmProdMatStat* OpenStatus()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->ShowPage(QStringLiteral("TShowPage_ListProductMaterialStatus"));
        TfrmProdMatStat* found = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TfrmProdMatStat*>(w); f && f->isVisible())
                    found = f;
            return found && found->Module()->FillCount > 0;
        })) << Errors.join(u'|').toStdString();
        if (found)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        return found;
    }
    static QStringList Shown(TfrmProdMatStat* f)
    {
        QStringList rows;
        TDataSet& ds = f->Module()->QryProdMatStat;
        for (ds.First(); !ds.Eof(); ds.Next())
            rows << ds.FieldByName(QStringLiteral("ItemNo"))->AsString();
        return rows;
    }
    static void Shot(QWidget* w, const char* name)
    {
        for (const char* size : {"1024x768", "1600x1000"}) {
            qputenv("KESTROVA_SCREEN", size);
            w->resize(QString::fromLatin1(size).section(u'x', 0, 0).toInt(), QString::fromLatin1(size).section(u'x', 1).toInt());
            ShotOfWindow(w, name);
        }
    }
};

} // namespace

TEST_F(ProdMatStatWindowTest, TheClerkFiltersFindsAndPrintsTheStatus)
{
    TfrmProdMatStat* f = OpenStatus();
    ASSERT_NE(f, nullptr);
    const QString goods = TdmProdMatStat::TypeCaption(3), wip = TdmProdMatStat::TypeCaption(2), sub = TdmProdMatStat::TypeCaption(1),
                  raw = TdmProdMatStat::TypeCaption(0);
    EXPECT_EQ(Shown(f), QStringList({goods, "P", "", wip, "W", "", sub, "M2", "", raw, "M1"}));
    // Only on hand, reorder and suggested production at first.
    QStringList visible;
    for (int i = 0; i < f->DBGrid->Columns().Count(); ++i)
        if (f->DBGrid->Columns().Items(i)->Visible())
            visible << f->DBGrid->Columns().Items(i)->FieldName();
    EXPECT_EQ(visible, QStringList({"ItemNoIndent", "ItemDescriptionIndent", "OnHand", "ToOrder", "ToProduce"}));
    Shot(f, "prodmatstat");

    // Raw material and work in process unticked.
    QTest::mouseClick(f->CheckBoxRawMat, Qt::LeftButton, {}, QPoint(4, f->CheckBoxRawMat->height() / 2));
    QTest::mouseClick(f->CheckBoxWIP, Qt::LeftButton, {}, QPoint(4, f->CheckBoxWIP->height() / 2));
    EXPECT_EQ(Shown(f), QStringList({goods, "P", "", sub, "M2"}));
    QTest::mouseClick(f->CheckBoxRawMat, Qt::LeftButton, {}, QPoint(4, f->CheckBoxRawMat->height() / 2));
    QTest::mouseClick(f->CheckBoxWIP, Qt::LeftButton, {}, QPoint(4, f->CheckBoxWIP->height() / 2));
    // Items whose suggested production is above 5: the chair (8).
    f->ComboBoxColumn->setCurrentIndex(11);
    ASSERT_TRUE(f->ComboBoxSign->isVisible());
    f->ComboBoxSign->setCurrentIndex(2);
    ASSERT_TRUE(f->edtValue1->isVisible());
    EXPECT_FALSE(f->edtValue2->isVisible());
    f->edtValue1->setFocus();
    QTest::keyClicks(f->edtValue1, QStringLiteral("5"));
    QTest::keyClick(f->edtValue1, Qt::Key_Tab);
    EXPECT_EQ(Shown(f), QStringList({goods, "P"}));
    f->ComboBoxColumn->setCurrentIndex(0);
    EXPECT_EQ(Shown(f).size(), 11);

    // Find as typed: "m2" finds the nails whatever the letter case.
    f->edtFindCode->setFocus();
    QTest::keyClicks(f->edtFindCode, QStringLiteral("m2"));
    EXPECT_EQ(f->Module()->QryProdMatStat.FieldByName(QStringLiteral("ItemNo"))->AsString(), QStringLiteral("M2"));

    // Print: the figures stored and previewed; what the PDF and the export carry is what the rows hold.
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(f->btnPrint, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    TfrmReportPriview* preview = NewReportPreview(before);
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, ONHAND, SUGGESTEDTOPRODUCE, REORDERQTY from PRODUCTMATERIALSTATUS where ITEMNO in "
                                  "('P', 'W', 'M1', 'M2') order by ITEMNO")),
              QStringList({"M1:20:0:0", "M2:0:0:38", "P:0:8:0", "W:0:4:0"}));
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("prodmatstat"), files));
    for (const char* item : {"Kursi", "Rangka", "Kayu", "Paku"})
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(item))) << item << "\n" << files.PdfText.toStdString();
    // the groups by part type as the list names them, in the program's language
    EXPECT_EQ(goods, QStringLiteral("Barang Jadi"));
    for (const QString& group : {goods, wip, sub, raw})
        EXPECT_TRUE(files.PdfText.contains(group)) << group.toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_FALSE(files.PdfText.contains(QStringLiteral("Finished Goods"))) << files.PdfText.toStdString();
    for (const char* amount : {"20", "38", "8", "4"})
        EXPECT_TRUE(files.Csv.contains(Money(Amount(amount)))) << amount << "\n" << files.Csv.toStdString();
    EXPECT_EQ(Sum(QStringLiteral("select sum(SUGGESTEDTOPRODUCE) from PRODUCTMATERIALSTATUS")), Amount("12"));
    Shot(preview, "prodmatstat-report");
    preview->close();
    f->close();
}

// The window as its page gives it: on tab image 22, the load's progress in the status bar under
// the grid, find as typed by the item's number and description also for an item indented in the
// item tree, and "Sort by" with an item per column, each shown only while its column is, and the
// hidden "Item No Indented" going back to the load's order.
TEST_F(ProdMatStatWindowTest, ProgressFindAndSortMenu)
{
    ExecCommit(QStringLiteral("update ITEM set INDENTLEVEL = 1 where ITEMNO in ('M2', 'W')"));
    TfrmProdMatStat* f = OpenStatus();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->TabImageIndex(), 22);

    auto* status = f->findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(f->ProgressBar->parentWidget(), status);
    EXPECT_EQ(f->ProgressBar->geometry(), QRect(0, 3, status->width() - 1, 16));
    f->resize(1100, 700);
    QApplication::processEvents();
    EXPECT_EQ(f->ProgressBar->geometry(), QRect(0, 3, status->width() - 1, 16));
    QList<int> steps;
    QObject::connect(f->ProgressBar, &QProgressBar::valueChanged, f->ProgressBar, [&](int v) { steps << v; });
    QTest::mouseClick(f->btnRefresh, Qt::LeftButton);
    EXPECT_GT(steps.size(), 10);
    EXPECT_EQ(f->ProgressBar->value(), 0);

    // Found by the number and the description without their indent.
    const struct {
        QLineEdit* Edit;
        const char* Typed;
        const char* Item;
    } finds[] = {{f->edtFindCode, "m2", "M2"}, {f->edtFindCode, "w", "W"}, {f->edtFindDesc, "rang", "W"}, {f->edtFindDesc, "pak", "M2"}};
    for (const auto& find : finds) {
        SCOPED_TRACE(find.Typed);
        find.Edit->setFocus();
        find.Edit->clear();
        QTest::keyClicks(find.Edit, QString::fromLatin1(find.Typed));
        EXPECT_EQ(find.Edit->text(), QString::fromLatin1(find.Typed));
        EXPECT_EQ(f->Module()->QryProdMatStat.FieldByName(QStringLiteral("ItemNo"))->AsString(), QString::fromLatin1(find.Item));
    }

    ASSERT_EQ(f->SortItems.size(), 13);
    // In the program's language, as the window is.
    EXPECT_EQ(f->SortItems[4]->text(), QStringLiteral("Proyeksi dari PK"));
    ASSERT_NE(f->ItemIndented1, nullptr);
    EXPECT_FALSE(f->ItemIndented1->isVisible());
    f->PopupMenuPopup();
    QStringList visible;
    for (QAction* a : f->SortItems)
        if (a->isVisible())
            visible << a->objectName();
    EXPECT_EQ(visible, QStringList({"ItemNo1", "ItemDescription1", "OnHand1", "ReOrderQty1", "SuggestedProdQty1"}));
    f->SortItems[1]->trigger();
    EXPECT_TRUE(f->SortItems[1]->isChecked());
    EXPECT_EQ(f->Module()->SortField(), QStringLiteral("ItemDescription"));
    f->ItemIndented1->trigger();
    EXPECT_EQ(f->Module()->SortField(), QString());
    const QString goods = TdmProdMatStat::TypeCaption(3), wip = TdmProdMatStat::TypeCaption(2), sub = TdmProdMatStat::TypeCaption(1),
                  raw = TdmProdMatStat::TypeCaption(0);
    EXPECT_EQ(Shown(f), QStringList({goods, "P", "", wip, "W", "", sub, "M2", "", raw, "M1"}));

    // A click into the finished-goods box selects what it holds.
    f->edtFGNo->deselect();
    QTest::mouseClick(f->edtFGNo, Qt::LeftButton, {}, QPoint(6, f->edtFGNo->height() / 2));
    EXPECT_EQ(f->edtFGNo->selectedText(), f->edtFGNo->text());
    EXPECT_FALSE(f->edtFGNo->text().isEmpty());
    EXPECT_EQ(Errors, QStringList());
    f->close();
}
