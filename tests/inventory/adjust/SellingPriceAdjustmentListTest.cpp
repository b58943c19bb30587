// The selling-price adjustment list opened through its page in a new (Indonesian) installation
// and worked as a clerk works it: both date switches against a plain select, a date typed while
// its switch is off, find as typed and the sort menu, New and Edit opening the adjustment window,
// deleting with and without the right, and the printed list read back from its PDF and XLSX.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBEvents.h"
#include "inventory/InventoryForms.h"
#include "inventory/MaterialStdCostDM.h"
#include "inventory/MaterialStdCostForm.h"
#include "inventory/MaterialStdCostsForm.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace pricelist {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);
QString Iso(QDate d) { return d.toString(Qt::ISODate); }

class SellingPriceAdjustmentListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "PRICEADJC = 1, PRICEADJE = 1, PRICEADJD = 1, PRICEADJR = 1"; }
    void RegisterForms() override { RegisterInventoryForms(); }
    void SeedCompany() override
    {
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, RESERVED3, FISCALYEAR, STARTDATE) values "
                                  "(0, 'PT Uji', 'AVERAGE', %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        for (const char* s : {"insert into Item (ItemNo, ItemType, ItemDescription, UnitPrice, Suspended, Lft, Rgt) values "
                              "('BAUT', 0, 'Baut', 500, 0, 2, 3)",
                              "insert into Item (ItemNo, ItemType, ItemDescription, UnitPrice, Suspended, Lft, Rgt) values "
                              "('MUR', 0, 'Mur', 90, 0, 4, 5)"})
            ExecCommit(QLatin1String(s));
    }
    void SetUp() override
    {
        ReportProgramTest::SetUp();
        // Adjustments: number, adjustment date, effective date, description, as the adjustment
        // window's module saves them.
        Save("PJ-01", MonthStart.addDays(-40), Today, "Harga baru bulan ini");
        Save("PJ-02", Today, Today.addDays(-40), "Koreksi lama");
        Save("PJ-03", Today, Today, "Harga O'Neil");
        Save("PJ-04", Today.addDays(-45), Today.addDays(-45), "Arsip");
    }
    void Save(const char* number, QDate date, QDate effective, const char* description)
    {
        TdmMaterialStdCost dm(nullptr, false, 1, -1, nullptr, Db.get());
        dm.SetupDataSets();
        dm.AddItem(QStringLiteral("BAUT"));
        dm.AddItem(QStringLiteral("MUR"));
        dm.Rows[0].Price[0] = Currency(600);
        dm.SetDocumentNumber(QLatin1String(number));
        dm.SetStandardDate(TDateTime::FromQDate(date));
        dm.SetEffectiveDate(TDateTime::FromQDate(effective));
        dm.SetDescription(QString::fromUtf8(description));
        dm.SaveData(true);
    }
    TfrmMaterialStdCosts* Open()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListMatStdCost")); });
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMaterialStdCosts"))
                if (auto* f = dynamic_cast<TfrmMaterialStdCosts*>(w))
                    return f;
        return nullptr;
    }
    // The numbers the list shows, top to bottom (the clerk's row stays).
    static QStringList Shown(TfrmMaterialStdCosts* list)
    {
        QStringList result;
        TDataSet& q = list->ListData();
        const Variant at = q.IsEmpty() ? Variant() : q.FieldByName(QStringLiteral("ID"))->Value();
        for (q.First(); !q.Eof(); q.Next())
            result << q.FieldByName(QStringLiteral("STANDARDNO"))->AsString();
        if (!at.isNull())
            q.Locate(QStringLiteral("ID"), at);
        return result;
    }
    QStringList Plain(const QString& condition)
    {
        return Rows(QStringLiteral("select STANDARDNO from MATERIALSTANDARDCOST where ") + condition +
                    QStringLiteral(" order by STANDARDNO"));
    }
    static void TypeDate(TDateEdit* edit, QDate d)
    {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        edit->SetDate(TDateTime::FromQDate(d));
        Q_EMIT edit->editingFinished();
    }
    template <class TForm> static TForm* ShownOf()
    {
        TForm* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = dynamic_cast<TForm*>(w); f && w->isVisible())
                    found = f;
            return found != nullptr;
        });
        return found;
    }
};

// The list opens once from its page and only with a price-adjustment right, in Indonesian, its
// access keys its own, and closes with Esc.
TEST_F(SellingPriceAdjustmentListTest, OpensOnceInIndonesianAndClosesWithEsc)
{
    QPointer<TfrmMaterialStdCosts> list = Open();
    ASSERT_TRUE(list) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Open(), list.data());
    list->show();
    list->resize(1024, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
    EXPECT_EQ(ShownLayoutFaults(list), QStringList());
    const QStringList titles{QStringLiteral("No. Penyesuaian"), QStringLiteral("Tgl. Penyesuaian"), QStringLiteral("Tgl. Berlaku"),
                             QStringLiteral("Keterangan")};
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(list->DBGrid->Columns().Items(i)->Title().Caption(), titles[i]);
    EXPECT_EQ(list->cbEffDate->text(), QStringLiteral("Menurut Tanggal Berla&ku"));
    // A new list: this month's effective dates, the caption saying it is filtered.
    EXPECT_EQ(list->Caption(), QStringLiteral("Penyesuaian Harga Jual ") + ProjectResourceString::STR_SFiltered.Text());
    EXPECT_TRUE(list->cbEffDate->isChecked());
    EXPECT_FALSE(list->chkDate->isChecked());
    ShotsOnScreens(list, "frmMaterialStdCosts", "1600x1000");
    list->DBGrid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << "stays open";
    delete list.data();
    ExecCommit(QStringLiteral("update USERS set PRICEADJC = 0, PRICEADJE = 0, PRICEADJD = 0, PRICEADJR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
}

// Each setting of the two switches lists what a plain select of the same dates lists; a date
// typed while its switch is off is kept for when it is switched on.
TEST_F(SellingPriceAdjustmentListTest, TheDateSwitchesListWhatAPlainSelectLists)
{
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QString month = QStringLiteral("between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    struct Case {
        bool byDate, byEffective;
        QString condition;
    };
    const Case cases[] = {
        {false, true, QStringLiteral("EFFECTIVEDATE ") + month},
        {true, true, QStringLiteral("STANDARDDATE %1 and EFFECTIVEDATE %1").arg(month)},
        {true, false, QStringLiteral("STANDARDDATE ") + month},
        {false, false, QStringLiteral("1 = 1")},
    };
    for (const Case& c : cases) {
        if (list->chkDate->isChecked() != c.byDate)
            list->chkDate->click();
        if (list->cbEffDate->isChecked() != c.byEffective)
            list->cbEffDate->click();
        EXPECT_EQ(Shown(list), Plain(c.condition)) << c.condition.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_EQ(list->Caption().contains(ProjectResourceString::STR_SFiltered.Text()), c.byDate || c.byEffective);
        EXPECT_EQ(list->PrintFilters().size(), int(c.byDate) + int(c.byEffective));
    }
    // Both off: every document. A "From" typed now changes nothing yet ...
    ASSERT_FALSE(list->chkDate->isChecked());
    TypeDate(list->edtStartDate, Today.addDays(-50));
    EXPECT_EQ(Shown(list), Plain(QStringLiteral("1 = 1")));
    // ... and is the start of the range once "by Date" is on.
    list->chkDate->click();
    EXPECT_EQ(list->edtStartDate->Date(), TDateTime::FromQDate(Today.addDays(-50)));
    EXPECT_EQ(Shown(list), Plain(QStringLiteral("STANDARDDATE between '%1' and '%2'").arg(Iso(Today.addDays(-50)), Iso(Today))));
    EXPECT_EQ(list->PrintFilters(),
              QStringList{QStringLiteral("MATERIALSTANDARDCOST.STANDARDDATE##MATERIALSTANDARDCOST.STANDARDDATE BETWEEN '%1' AND '%2'")
                              .arg(Today.addDays(-50).toString(QStringLiteral("M/d/yyyy")), Today.toString(QStringLiteral("M/d/yyyy")))});
}

// Typing a number finds the first that starts with it; a key that finds nothing is dropped; the
// description box finds by description; the sort items sort and the printed order follows.
TEST_F(SellingPriceAdjustmentListTest, FindingAsTypedAndSorting)
{
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    list->cbEffDate->click();
    ASSERT_EQ(Shown(list).size(), 4);
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindCode, QStringLiteral("pj-03"));
    EXPECT_EQ(list->ListData().FieldByName(QStringLiteral("STANDARDNO"))->AsString(), QStringLiteral("PJ-03"));
    QTest::keyClick(list->edtFindCode, Qt::Key_X);
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("pj-03"));
    list->edtFindDesc->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("kor"));
    EXPECT_EQ(list->ListData().FieldByName(QStringLiteral("STANDARDNO"))->AsString(), QStringLiteral("PJ-02"));
    // By effective date, twice: ascending then descending, the printed list on the same keys.
    QAction* byEffective = list->SortItems.at(2);
    byEffective->trigger();
    const QStringList ascending = Shown(list);
    EXPECT_EQ(ascending, Rows(QStringLiteral("select STANDARDNO from MATERIALSTANDARDCOST order by EFFECTIVEDATE, STANDARDNO")));
    EXPECT_TRUE(byEffective->isChecked());
    EXPECT_EQ(list->DBGrid->ReportOrderExpression().left(34), QStringLiteral("MATERIALSTANDARDCOST.EFFECTIVEDATE"));
    byEffective->trigger();
    EXPECT_EQ(Shown(list),
              Rows(QStringLiteral("select STANDARDNO from MATERIALSTANDARDCOST order by EFFECTIVEDATE desc, STANDARDNO desc")));
}

// New opens an empty adjustment window, Edit (and Enter on a row) the adjustment of the row.
TEST_F(SellingPriceAdjustmentListTest, NewAndEditOpenTheAdjustmentWindow)
{
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->ListData().Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-03"))));
    list->btnEdit->click();
    TfrmMaterialStdCost* window = ShownOf<TfrmMaterialStdCost>();
    ASSERT_NE(window, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(window->Module().StandardNo(), QStringLiteral("PJ-03"));
    EXPECT_EQ(window->Module().Rows.size(), 2u);
    window->close();
    delete window;
    QCoreApplication::processEvents();
    list->btnNew->click();
    window = ShownOf<TfrmMaterialStdCost>();
    ASSERT_NE(window, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(window->Module().IsNewDocument());
    window->close();
    delete window;
}

// Deleting: Cancel keeps the adjustment; OK deletes it with its lines and the list follows;
// without the right it is refused with the message before any question.
TEST_F(SellingPriceAdjustmentListTest, DeletingAsksAndNeedsTheRight)
{
    ScriptedDialogs dialogs;
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    list->cbEffDate->click();
    TDataSet& q = list->ListData();
    ASSERT_TRUE(q.Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-02"))));
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QStringLiteral("PJ-02")})});
    EXPECT_EQ(Plain(QStringLiteral("STANDARDNO = 'PJ-02'")), QStringList{QStringLiteral("PJ-02")});
    ASSERT_TRUE(q.Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-02"))));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    list->btnDelete->click();
    Errors.removeAll(QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Plain(QStringLiteral("STANDARDNO = 'PJ-02'")), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATERIALSTDCOSTDET d where not exists (select 1 from MATERIALSTANDARDCOST m "
                                  "where m.ID = d.ID)")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Shown(list), Plain(QStringLiteral("1 = 1")));
    // Without the delete right (a list opened afresh reads the rights).
    list->close();
    delete list;
    ExecCommit(QStringLiteral("update USERS set PRICEADJD = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    list = Open();
    ASSERT_NE(list, nullptr);
    list->cbEffDate->click();
    dialogs.Restart();
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATERIALSTANDARDCOST")), QStringList{QStringLiteral("3")});
}

// Another clerk's saved adjustment marks the open list stale without reloading it; Refresh
// shows it and keeps the clerk's row.
TEST_F(SellingPriceAdjustmentListTest, AnotherClerksAdjustmentMarksTheListStaleUntilRefresh)
{
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->Module()->Events() && !list->Module()->Events()->AwaitingFirstAnswer(); }));
    const QStringList before = Shown(list);
    ASSERT_TRUE(list->ListData().Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-03"))));
    Save("PJ-05", Today, Today, "Dari kasir lain");
    ASSERT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_EQ(Shown(list), before);
    list->Timer1Timer();
    EXPECT_EQ(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    EXPECT_NE(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    EXPECT_EQ(list->ListData().FieldByName(QStringLiteral("STANDARDNO"))->AsString(), QStringLiteral("PJ-03"));
    EXPECT_EQ(Shown(list), Plain(QStringLiteral("EFFECTIVEDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today))));
    EXPECT_TRUE(Shown(list).contains(QStringLiteral("PJ-05")));
}

// Print: the preview, its PDF and XLSX hold exactly the listed adjustments, in the list's order.
TEST_F(SellingPriceAdjustmentListTest, ThePrintedListHoldsTheListedAdjustmentsInTheirOrder)
{
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    list->chkDate->click();
    list->cbEffDate->click();
    list->SortItems.at(3)->trigger();
    const QStringList listed = Shown(list);
    EXPECT_EQ(listed, Rows(QStringLiteral("select STANDARDNO from MATERIALSTANDARDCOST where STANDARDDATE between '%1' and '%2' "
                                          "order by DESCRIPTION")
                               .arg(Iso(MonthStart), Iso(Today))));
    ASSERT_EQ(listed.size(), 2);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; }, 2000)) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("pricelist"), files));
    for (const char* no : {"PJ-01", "PJ-02", "PJ-03", "PJ-04"}) {
        EXPECT_EQ(files.PdfText.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no << "\n"
                                                                                                  << files.PdfText.toStdString();
        EXPECT_EQ(files.Csv.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no;
    }
    // The description with an apostrophe prints as typed; the rows come in the list's order.
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Harga O'Neil")) || files.PdfText.contains(QStringLiteral("Harga O\u2019Neil")))
        << files.PdfText.toStdString();
    qsizetype at = -1;
    for (const QString& no : listed) {
        const qsizetype next = files.Csv.indexOf(no);
        EXPECT_GT(next, at) << no.toStdString();
        at = next;
    }
    ShotsOnScreens(preview, "pricelist-report", "1600x1000");
    preview->close();
    delete preview;
}


// Deleting an adjustment another clerk holds (its document open and changed, not yet saved)
// is refused with a message and stores nothing; one another clerk deleted meanwhile says so.
TEST_F(SellingPriceAdjustmentListTest, DeletingWhatAnotherClerkHoldsStoresNothing)
{
    ScriptedDialogs dialogs;
    TfrmMaterialStdCosts* list = Open();
    ASSERT_NE(list, nullptr);
    list->cbEffDate->click();
    TDataSet& q = list->ListData();
    ASSERT_TRUE(q.Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-03"))));
    const QStringList lines = Rows(QStringLiteral("select ITEMNO || '|' || coalesce(PRICE1, 0) from MATERIALSTDCOSTDET d join "
                                                  "MATERIALSTANDARDCOST m on m.ID = d.ID where m.STANDARDNO = 'PJ-03' order by 1"));
    ASSERT_EQ(lines.size(), 2);
    {
        SecondUser other(Company.Path(), QStringLiteral("update MATERIALSTANDARDCOST set DESCRIPTION = 'Sedang diubah' where "
                                                        "STANDARDNO = 'PJ-03'"));
        dialogs.Answer(mrOk);
        Errors.clear();
        list->btnDelete->click();
        Errors.removeAll(QString());
        ASSERT_EQ(Errors.size(), 1) << dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        other.Commit();
    }
    EXPECT_EQ(Plain(QStringLiteral("STANDARDNO = 'PJ-03'")), QStringList{QStringLiteral("PJ-03")});
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO || '|' || coalesce(PRICE1, 0) from MATERIALSTDCOSTDET d join "
                                  "MATERIALSTANDARDCOST m on m.ID = d.ID where m.STANDARDNO = 'PJ-03' order by 1")),
              lines);
    // The list window still works: the next delete of the same row goes through.
    ASSERT_TRUE(q.Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-03"))));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    Errors.removeAll(QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Plain(QStringLiteral("STANDARDNO = 'PJ-03'")), QStringList());

    // Another clerk deletes PJ-01 while the list still shows it.
    ASSERT_TRUE(q.Locate(QStringLiteral("STANDARDNO"), Variant(QStringLiteral("PJ-01"))));
    ExecCommit(QStringLiteral("delete from MATERIALSTDCOSTDET where ID = (select ID from MATERIALSTANDARDCOST where STANDARDNO = 'PJ-01')"));
    ExecCommit(QStringLiteral("delete from MATERIALSTANDARDCOST where STANDARDNO = 'PJ-01'"));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    Errors.removeAll(QString());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_DATAHASDELETE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MATERIALSTANDARDCOST")), QStringList{QStringLiteral("2")});
}

} // namespace pricelist
