// The selections of a work order's lines as a clerk uses them: what is left of each planned
// material to release (exact to four decimals: 0.9999 and 0.0001 left are offered, nothing left
// is not), the items to reverse with the result quantity typed, the products still to make;
// ticks by Space and by a click, the number filter as the clerk types, OK with no tick changed
// answering Cancel, and the keys the caller receives.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportProgramTest.h"

#include "rtl/Format.h"
#include "ui/ItemSelectionForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace woselection {

class WorkOrderSelectionTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "MRC = 1, FGC = 1"; }
    void RegisterForms() override {}
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('A', 'Tepung', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('B', 'Gula', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('C', 'Mentega', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('C%', 'Cokelat 100%', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('P', 'Roti', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('Q', 'Kue', 0)",
                 "insert into WO (ID, WONO, WODATE) values (1, 'WO-1', '2026-03-01')",
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 1, 'Roti tawar', "
                 "'P', 10, 'PCS', 1)",
                 "insert into WODET (ID, WOID, JOBDESCRIPTION, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (12, 1, 'Kue kering', "
                 "'Q', 5, 'PCS', 1)",
                 // Planned materials: A 1 of which 0.0001 released; B 2 boxes of 3, 6 released
                 // (nothing left); C 1 box of 3, 2.9997 released (0.0001 box left); C% untouched.
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 1, 'A', 1, 'KG', 1)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 2, 'B', 2, 'BOX', 3)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 3, 'C', 1, 'BOX', 3)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 4, 'C%', 0.5, 'KG', 1)",
                 "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (12, 1, 'A', 4, 'KG', 1)",
                 "insert into MATRLS (ID, RELEASENO, WODETID, WOID) values (1, 'MR-1', 11, 1)",
                 "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WOSEQ) values (1, 1, 'A', 0.0001, 1, 1)",
                 "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WOSEQ) values (1, 2, 'B', 6, 1, 2)",
                 "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WOSEQ) values (1, 3, 'C', 2.9997, 1, 3)",
                 // Products made: the first line in full, the second two of five (40 per cent).
                 "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PORTION, WODETID) values (1, 1, 'P', 10, 1, 100, 11)",
                 "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PORTION, WODETID) values (1, 2, 'Q', 2, 1, 40, 12)",
             })
            ExecCommit(QLatin1String(sql));
    }
    // The planned materials of the line with what is left in the smallest unit, by a plain
    // select in exact decimals; those with something left.
    QStringList MaterialsLeft(int woDetID)
    {
        return Rows(QStringLiteral("select m.ITEMNO from WODETMAT m where m.WODETID = %1 and m.QUANTITY * "
                                   "coalesce(nullif(m.UNITRATIO, 0), 1) > coalesce((select sum(d.QUANTITY * "
                                   "coalesce(nullif(d.UNITRATIO, 0), 1)) from MATRLSDET d join MATRLS r on r.ID = d.ID where "
                                   "coalesce(d.WODETID, r.WODETID) = m.WODETID and d.ITEMNO = m.ITEMNO and d.WOSEQ = m.SEQ), 0) "
                                   "order by m.SEQ")
                        .arg(woDetID));
    }
    static QStringList Column(const TfrmDataSelection& d, int column)
    {
        QStringList out;
        for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
            out << (d.DBGrid1->item(r, column) ? d.DBGrid1->item(r, column)->text() : QString());
        return out;
    }
    template <class W>
    void Show(W& d)
    {
        d.AfterConstruction();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    }
};

// The materials of a line: those with something left, with what is left in their unit; the
// clerk ticks one with Space and another with a click on its box; OK hands over their keys.
TEST_F(WorkOrderSelectionTest, MaterialsLeftAreExactAndTheTickedKeysGoToTheCaller)
{
    QStringList keys;
    TfrmWOJobMaterialSelection d(&Main, Db.get(), Tr.get(), &keys);
    d.WODetID = 11;
    d.WOID = 1;
    Show(d);
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber), MaterialsLeft(11));
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("C%")}));
    const QChar dot = FormatSettings().DecimalSeparator;
    EXPECT_EQ(Column(d, TfrmDataSelection::ColCount),
              (QStringList{QStringLiteral("0") + dot + QStringLiteral("9999"), QStringLiteral("0") + dot + QStringLiteral("0001"),
                           QStringLiteral("0") + dot + QStringLiteral("5")}));
    EXPECT_EQ(d.DBGrid1->horizontalHeaderItem(TfrmDataSelection::ColCount)->text(), QStringLiteral("Sisa Kuantitas"));
    EXPECT_EQ(d.Caption(), QStringLiteral("Pekerjaan"));
    EXPECT_EQ(ShownAccessKeyClashes(&d), QStringList());
    ShotsOnScreens(&d, "frmWOJobMaterialSelection", "1600x1000");
    d.DBGrid1->setFocus();
    d.DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
    QTest::keyClick(d.DBGrid1, Qt::Key_Space);
    const QRect box = d.DBGrid1->visualItemRect(d.DBGrid1->item(1, TfrmDataSelection::ColSelected));
    QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("11'1'A"), QStringLiteral("11'3'C")}));
}

// Without a line the materials of every line of the work order, each with its job; the number
// filter follows the typing (a typed "%" finds itself); OK with no tick changed is Cancel.
TEST_F(WorkOrderSelectionTest, WholeWorkOrderNumberFilterAndOkWithoutChange)
{
    QStringList keys{QStringLiteral("12'1'A")};
    TfrmWOJobMaterialSelection d(&Main, Db.get(), Tr.get(), &keys);
    d.WOID = 1;
    Show(d);
    QStringList expected = MaterialsLeft(11);
    expected << MaterialsLeft(12);
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber), expected);
    EXPECT_EQ(Column(d, TfrmDataSelection::ColCount + 2).last(), QStringLiteral("Kue kering"));
    // The caller's key shows ticked.
    EXPECT_EQ(d.DBGrid1->item(d.DBGrid1->rowCount() - 1, TfrmDataSelection::ColSelected)->checkState(), Qt::Checked);
    d.editFindItemNo->setFocus();
    QTest::keyClicks(d.editFindItemNo, QStringLiteral("c%"));
    ASSERT_TRUE(WaitFor([&] { return d.DBGrid1->rowCount() == 1; }));
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber), QStringList{QStringLiteral("C%")});
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult(), mrCancel);
    EXPECT_EQ(keys, QStringList{QStringLiteral("12'1'A")});
}

// The items released to the line, with the result quantity the clerk types: a finer number is
// kept to four decimals.
TEST_F(WorkOrderSelectionTest, ReversalListsTheReleasedItemsAndReadsTheResultQuantity)
{
    QStringList items;
    TfrmReversalMRSelection d(&Main, Db.get(), Tr.get(), &items);
    d.WODetID = 11;
    d.SetResultQuantity(Currency::FromString(QStringLiteral("10")));
    Show(d);
    EXPECT_TRUE(d.PanelResultQty->isVisible());
    EXPECT_EQ(ShownAccessKeyClashes(&d), QStringList());
    ShotsOnScreens(&d, "frmReversalMRSelection", "1600x1000");
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber),
              Rows(QStringLiteral("select distinct d.ITEMNO from MATRLSDET d join MATRLS m on m.ID = d.ID where "
                                  "coalesce(d.WODETID, m.WODETID) = 11 order by 1")));
    const QChar dot = FormatSettings().DecimalSeparator;
    struct Case {
        QString Typed;
        const char* Expected;
    };
    for (const Case& c : {Case{QStringLiteral("1") + dot + QStringLiteral("23456"), "1.2346"},
                          Case{QStringLiteral("1") + dot + QStringLiteral("23454"), "1.2345"},
                          Case{QStringLiteral("7"), "7"}}) {
        d.editResultQty->setFocus();
        d.editResultQty->selectAll();
        QTest::keyClicks(d.editResultQty, c.Typed);
        EXPECT_EQ(d.ResultQuantity(), Currency::FromString(QLatin1String(c.Expected))) << c.Typed.toStdString();
    }
    d.SelectAll(true);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(d.ModalResult(), mrOk);
    EXPECT_EQ(items, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

// The lines of the work order not finished in full, with the quantity still to make.
TEST_F(WorkOrderSelectionTest, ProductsStillToMake)
{
    QStringList keys;
    TfrmProdResultSelection d(&Main, Db.get(), Tr.get(), &keys);
    d.WOID = 1;
    Show(d);
    EXPECT_EQ(Column(d, TfrmDataSelection::ColNumber),
              Rows(QStringLiteral("select j.ITEMNO from WODET j where j.WOID = 1 and coalesce((select sum(r.PORTION) from "
                                  "PRODRESULTDET r where r.WODETID = j.ID), 0) < 100 order by j.ID")));
    EXPECT_EQ(Column(d, TfrmDataSelection::ColCount), QStringList{QStringLiteral("3")});
    ShotsOnScreens(&d, "frmProdResultSelection", "1600x1000");
    d.DBGrid1->setFocus();
    d.DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
    QTest::keyClick(d.DBGrid1, Qt::Key_Space);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    EXPECT_EQ(keys, QStringList{QStringLiteral("12'Q")});
}

// Neither a line nor a work order: nothing is listed. Esc after a tick answers Cancel.
TEST_F(WorkOrderSelectionTest, WithoutAWorkOrderNothingIsListedAndEscCancels)
{
    QStringList keys;
    {
        TfrmWOJobMaterialSelection d(&Main, Db.get(), Tr.get(), &keys);
        Show(d);
        EXPECT_EQ(d.DBGrid1->rowCount(), 0);
    }
    TfrmWOJobMaterialSelection d(&Main, Db.get(), Tr.get(), &keys);
    d.WODetID = 11;
    Show(d);
    d.DBGrid1->setFocus();
    d.DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
    QTest::keyClick(d.DBGrid1, Qt::Key_Space);
    QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(d.ModalResult(), mrCancel);
}

} // namespace woselection
