// The grouping window used as a clerk uses it: a new grouping keyed with its accounts, members and
// print choice and saved with Ctrl+S; the unit column and its list; the item search that never
// offers the grouping itself; a new account from an account list; commissions; previous and
// next by transaction; a save another clerk's lock stops, leaving everything typed and nothing
// written. Then what the database holds.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/OtherUserEvents.h"
#include "support/ScriptedDialogs.h"

#include "ReportSession.h"

#include "core/UtilitySettings.h"
#include "inventory/AssemblyDM.h"
#include "inventory/AssemblyFrm.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "data/DB.h"
#include "inventory/ExtraUnitPriceForm.h"
#include "inventory/ItemSearchForm.h"
#include "ui/ShowPage.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

class AssemblyFormTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('4101', 'Penjualan', 17)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('4102', 'Retur penjualan', 17)",
                 "insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2, ItemDescription, Suspended, Lft, Rgt) values ('A', 0, "
                 "'PCS', 'BOX', 12, 'Baut', 0, 2, 3)",
                 "insert into Item (ItemNo, ItemType, Unit1, ItemDescription, Suspended, Lft, Rgt) values ('B', 0, 'BOX', 'Mur', 0, 4, "
                 "5)",
                 "insert into ComissionRange (ComissionID, Code, CalculateFromOf) values (7, 'K1', 1)"})
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set ITEMC = 1, ITEME = 1, GROUPINGC = 1, GROUPINGE = 1 where USERID = 1"));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Open(QStringLiteral("-1"));
    }
    void TearDown() override
    {
        Form.reset();
        Preferences.reset();
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    void Open(const QString& groupNo)
    {
        Form.reset();
        Form = std::make_unique<TfrmAssembly>(nullptr, 1, groupNo, Db.get());
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The clerk keys a grouping: number, description, the two sales accounts, and the members.
    bool KeyGrouping(const QString& number)
    {
        Form->editGroupNo->setFocus();
        if (!ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(number).Type(3000))
            return false;
        Form->editDescription->setFocus();
        if (!ClerkKeyboard().Text(QStringLiteral("Paket baut")).Type(3000))
            return false;
        Form->editSales->setFocus();
        if (!ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("4101")).Key(Qt::Key_Tab).Type(3000))
            return false;
        Form->editSalesRet->setFocus();
        if (!ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("4102")).Key(Qt::Key_Tab).Type(3000))
            return false;
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColItemNo);
        return ClerkKeyboard()
            .Text(QStringLiteral("A"))
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(QStringLiteral("4"))
            .Key(Qt::Key_Down)
            .Key(Qt::Key_Home)
            .Text(QStringLiteral("B"))
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(QStringLiteral("1"))
            .Key(Qt::Key_Down)
            .Type(8000);
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<ScopedPreferences> Preferences;
    std::unique_ptr<TfrmAssembly> Form;
};

// A new grouping keyed and saved: its row of type 3 with the print choice, its members in order,
// its transaction of kind 16; opened again the print choice shows ticked, and a click on it
// changes the grouping.
TEST_F(AssemblyFormTest, AClerkKeysANewGroupingAndSavesIt)
{
    EXPECT_TRUE(Form->Module().NewGroup());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pengelompokan - Kelompok Baru"));
    // Nothing typed yet: closing asks nothing.
    Form->resize(1024, 768);
    ShotOfWindow(Form.get(), "grouping-new");
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Form->Module().Members.size(), 2u);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAssembly::ColDescription)->text(), QStringLiteral("Baut"));
    Form->DBGrid1->setCurrentCell(1, TfrmAssembly::ColItemNo);
    EXPECT_EQ(Form->PageControl1->tabText(0), QStringLiteral("#2 | 2 Barang"));
    Form->cboPrint->click();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemType, MinimumQty, SalesGLAccnt, SalesRetGLAccnt, FirstParentItem from Item where "
                                  "ItemNo = 'G1'")),
              QStringList{QStringLiteral("3|1|4101|4102|G1")});
    EXPECT_EQ(Rows(QStringLiteral("select Seq, ItemNo, ItemUnit, Quantity from GroupDet where GroupNo = 'G1' order by Seq")),
              (QStringList{QStringLiteral("0|A|PCS|4"), QStringLiteral("1|B|BOX|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select h.KindCode from TransHistory h join Item i on i.TransactionID = h.TransactionID where "
                                  "i.ItemNo = 'G1'")),
              QStringList{QStringLiteral("16")});
    Form->resize(1600, 1000);
    ShotOfWindow(Form.get(), "grouping-saved");

    Open(QStringLiteral("G1"));
    EXPECT_TRUE(Form->cboPrint->isChecked());
    EXPECT_FALSE(Form->Module().IsModified());
    Form->cboPrint->click();
    EXPECT_TRUE(Form->Module().IsModified());
    Form->btnSaveClose->click();
    EXPECT_EQ(Rows(QStringLiteral("select MinimumQty from Item where ItemNo = 'G1'")), QStringList{QStringLiteral("0")});
}

// The five price levels from "...", the unit, the tax code, "Suspended" and "Auto calculate" are
// stored with the grouping and shown again; walking through an unchanged grouping's boxes
// changes nothing, so closing it asks nothing.
TEST_F(AssemblyFormTest, PriceLevelsUnitTaxCodeAndFlagsAreStoredAndShownAgain)
{
    ExecCommit(QStringLiteral("insert into Tax (TaxID, TaxCode, TaxName) values (1, 'P', 'PPN')"));
    ExecCommit(QStringLiteral("insert into Tax (TaxID, TaxCode, TaxName) values (2, 'B', 'PPn BM')"));
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G4")));
    Form->editUnitPrice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("15000")).Key(Qt::Key_Tab).Type(3000));
    QString levelOne;
    // The click comes from the event loop, as the mouse's does, so the keys reach the dialog.
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] { QMetaObject::invokeMethod(Form->btnUnitPrice, &QPushButton::click, Qt::QueuedConnection); })
                    .Then([&] {
                        auto* levels = qobject_cast<TfrmExtraUnitPrice*>(QApplication::activeModalWidget());
                        ASSERT_NE(levels, nullptr);
                        levelOne = levels->DBEdit[0]->text();
                        levels->DBEdit[1]->setFocus();
                    })
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("14000"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("13000"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("12000"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("11000"))
                    .Then([&] { static_cast<TfrmExtraUnitPrice*>(QApplication::activeModalWidget())->btnOK->click(); })
                    .Type(8000));
    EXPECT_EQ(levelOne, QStringLiteral("15000"));
    Form->DBEdit1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PKT")).Type(3000));
    Form->editTaxCode->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("pb")).Type(3000));
    Form->checkSuspended->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    Form->cbAutoCalc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select UnitPrice, UnitPrice2, UnitPrice3, UnitPrice4, UnitPrice5, Unit1, TaxCodes, Suspended, "
                                  "ImportDuty_Type from Item where ItemNo = 'G4'")),
              QStringList{QStringLiteral("15000|14000|13000|12000|11000|PKT|PB|1|1")});

    Open(QStringLiteral("G4"));
    EXPECT_EQ(Form->editUnitPrice->text(), QStringLiteral("15,000"));
    EXPECT_EQ(Form->DBEdit1->text(), QStringLiteral("PKT"));
    EXPECT_EQ(Form->editTaxCode->text(), QStringLiteral("PB"));
    EXPECT_TRUE(Form->checkSuspended->isChecked());
    EXPECT_TRUE(Form->cbAutoCalc->isChecked());
    Form->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Then([&] { Form->editUnitPrice->setFocus(); }).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Type(3000));
    EXPECT_FALSE(Form->Module().IsModified());
    Form->close();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The unit column shows only where several units are kept, takes no typing, and lists only the
// line item's units; turning the preference on keeps the focused control.
TEST_F(AssemblyFormTest, TheUnitColumnFollowsThePreferenceAndTheItemsUnits)
{
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmAssembly::ColUnit));
    Form->editTaxCode->setFocus();
    Form->SetMultiUnit(true, true);
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmAssembly::ColUnit));
    EXPECT_EQ(QApplication::focusWidget(), Form->editTaxCode);
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G2")));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColUnit);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("XYZ")).Type(3000));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAssembly::ColUnit)->text(), QStringLiteral("PCS"));
    EXPECT_EQ(Form->Module().ItemUnits(QStringLiteral("A")), (QStringList{"PCS", "BOX"}));
    // Picked from its list (F2 opens it), the second unit.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Down).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->Module().Members[0].ItemUnit, QStringLiteral("BOX"));
}

// The item search of a grouping never offers the grouping's own item; Ctrl+I opens it.
TEST_F(AssemblyFormTest, TheItemSearchNeverOffersTheGroupingItself)
{
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    Open(QStringLiteral("G1"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(2, TfrmAssembly::ColItemNo);
    QString where;
    QStringList listed;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_I, Qt::ControlModifier)
                    .Then([&] {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                                where = s->qryItem.SQL().join(QLatin1Char(' '));
                                TDataSet& d = s->qryItem;
                                if (d.Active())
                                    for (d.First(); !d.Eof(); d.Next())
                                        listed << d.FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
                            }
                    })
                    .Key(Qt::Key_Escape)
                    .Type(8000));
    EXPECT_TRUE(where.contains(QStringLiteral("i.ItemNo <> 'G1'"))) << where.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("G1"))) << listed.join(QLatin1Char(',')).toStdString();
}

// "<New GL Account>" in the sales discount list opens the chart-of-account card; the account it
// saves is stored as the grouping's sales discount account. A commission is taken from its search.
TEST_F(AssemblyFormTest, ANewDiscountAccountAndACommission)
{
    ExecCommit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    QStringList opened;
    QString* buffer = nullptr;
    Form->OpenPage = [&](const QString& page, const QString&, const TParamData& params) {
        opened << page + QLatin1Char('/') + QString::number(params.CallerMessage);
        buffer = static_cast<QString*>(params.ResultBuffer);
    };
    Form->ChooseCommission = [](QString& code) {
        code = QStringLiteral("K1");
        return true;
    };
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G3")));
    Form->cboSlsDiscount->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { Form->cboSlsDiscount->showPopup(); })
                    .Key(Qt::Key_End)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_EQ(opened, QStringList{QStringLiteral("TShowPage_ChartOfAccount/1025")});
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('4103', 'Potongan', 17)"));
    *buffer = QStringLiteral("4103");
    PostMessage(Form->Handle(), 1025, 0, 0);
    QTest::qWait(100);
    EXPECT_EQ(Form->edtSlsDiscount->text(), QStringLiteral("4103"));
    Form->PageControl1->setCurrentIndex(1);
    Form->NvDBGrid1->setFocus();
    Form->NvDBGrid1->setCurrentCell(0, TfrmAssembly::ColCode);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Form->Module().Commissions.size(), 1u);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SalesDiscountAccnt from Item where ItemNo = 'G3'")), QStringList{QStringLiteral("4103")});
    EXPECT_EQ(Rows(QStringLiteral("select ComissionID from ItemComission where ItemNo = 'G3'")), QStringList{QStringLiteral("7")});
}

// Previous and Next walk the groupings by their transactions; Next after the newest opens a new one.
TEST_F(AssemblyFormTest, PreviousAndNextFollowTheTransactions)
{
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    Form->btnSaveNew->click();
    ASSERT_TRUE(Form->Module().NewGroup());
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G2")));
    Form->btnSaveNew->click();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Item where ItemType = 3")), QStringList{QStringLiteral("2")});
    Form->Previousbutton->click();
    EXPECT_EQ(Form->Module().ItemNo, QStringLiteral("G2"));
    Form->Previousbutton->click();
    EXPECT_EQ(Form->Module().ItemNo, QStringLiteral("G1"));
    Form->Previousbutton->click();
    EXPECT_EQ(Form->Module().ItemNo, QStringLiteral("G1"));
    Form->NextButton->click();
    EXPECT_EQ(Form->Module().ItemNo, QStringLiteral("G2"));
    Form->NextButton->click();
    EXPECT_TRUE(Form->Module().NewGroup());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// Another clerk holds the grouping while this clerk saves a change: nothing is written, the window
// keeps what was typed, and the next save stores it once. "&Delete" on an empty grid does nothing.
TEST_F(AssemblyFormTest, ASaveMeetingAHeldGroupingWritesNothingAndKeepsTheWindow)
{
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    Open(QStringLiteral("G1"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6")).Key(Qt::Key_Return).Type(3000));
    Dialogs.Answer(mrOk);
    {
        SecondUser other(Company.Path(), QStringLiteral("update Item set ItemDescription = 'x' where ItemNo = 'G1'"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), 1u);
        EXPECT_EQ(Rows(QStringLiteral("select Quantity from GroupDet where GroupNo = 'G1' order by Seq")), (QStringList{"4", "1"}));
        EXPECT_EQ(Form->DBGrid1->item(0, TfrmAssembly::ColQuantity)->text(), QStringLiteral("6"));
        other.Commit();
    }
    // The other clerk's change is committed now: the save is refused rather than writing over
    // it, and the window shows the grouping as stored; keyed again, the change is stored.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[1], Format(ItemText::CHANGED_BY_OTHER.Text(), {ItemText::ITEM_NO.Text() + QStringLiteral(" G1")}));
    EXPECT_EQ(Form->editDescription->toPlainText(), QStringLiteral("x"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAssembly::ColQuantity)->text(), QStringLiteral("4"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6")).Key(Qt::Key_Return).Type(3000));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GroupDet where GroupNo = 'G1' order by Seq")), (QStringList{"6", "1"}));
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription from Item where ItemNo = 'G1'")), QStringList{QStringLiteral("x")});

    Open(QStringLiteral("-1"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColItemNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_D, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Form->Module().Members.empty());
    Form->close();
    EXPECT_EQ(Dialogs.Messages().size(), 2);
}

// Preview saves the grouping keyed and shows its printout: the grouping's data in the header,
// its members in their order below. A clerk without a grouping right sees no printout.
TEST_F(AssemblyFormTest, PreviewSavesTheGroupingAndShowsItsPrintout)
{
    ReportSession session(Db.get(), 1);
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    Form->popPreview->trigger();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GroupDet where GroupNo = 'G1'")), QStringList{QStringLiteral("2")});
    const QStringList rows = ReportSession::PreviewedRows();
    const QString all = rows.join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Pengelompokan Barang"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String(":;G1"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String(":;Paket baut"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String(":;Penjualan"))) << all.toStdString();
    EXPECT_LT(all.indexOf(QLatin1String(";Baut;")), all.indexOf(QLatin1String(";Mur;"))) << all.toStdString();
    ASSERT_FALSE(ReportSession::Previews().isEmpty());
    ShotOfWindow(ReportSession::Previews().last(), "grouping-printout");
    for (TfrmReportPriview* w : ReportSession::Previews())
        delete w;

    ExecCommit(QStringLiteral("update USERS set GROUPINGC = 0, GROUPINGE = 0, GROUPINGR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Dialogs.Answer(mrOk);
    Form->popPreview->trigger();
    EXPECT_TRUE(ReportSession::Previews().isEmpty());
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini."));
}

// The grid's ask for a search list with a parameter that is not positive is a programming fault:
// it is shown as the plain assertion, and no search opens, also when the other parameter names
// the item search.
TEST_F(AssemblyFormTest, ASearchAskWithoutPositiveParametersIsRefusedAndOpensNothing)
{
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmAssembly::ColItemNo);
    bool searched = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                searched = true;
                s->close();
            }
    });
    poll.start();
    const std::pair<int, int> asks[] = {{0, 0}, {4, 0}, {0, 4}, {-4, 4}};
    for (const auto& [wParam, lParam] : asks) {
        SCOPED_TRACE(testing::Message() << wParam << ", " << lParam);
        Dialogs.Restart();
        searched = false;
        Dialogs.Answer(mrOk);
        PostMessage(Form->Handle(), 2058, WPARAM(wParam), LPARAM(lParam));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Assertion failure")});
        EXPECT_FALSE(searched);
    }
}

// "Save & New" and Ctrl+S on a grouping nothing was changed in write nothing: a clerk who may only
// view groupings moves on from a stored one to a new one without a refusal, the stored one is
// neither rewritten nor audited, and an untouched new grouping is not refused for having no members.
TEST_F(AssemblyFormTest, SaveAndNewOnAnUnchangedGroupingWritesNothing)
{
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    Form->btnSaveNew->click();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from Item where ItemType = 3")), QStringList{QStringLiteral("1")});
    const QStringList auditBefore = Rows(QStringLiteral("select count(*) from AUDIT"));
    // An untouched new grouping.
    Form->btnSaveNew->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Form->Module().NewGroup());
    // A clerk who may not edit groupings, on the stored one.
    ExecCommit(QStringLiteral("update USERS set ITEME = 0, GROUPINGE = 0 where USERID = 1"));
    Open(QStringLiteral("G1"));
    ASSERT_EQ(Form->Module().ItemNo, QStringLiteral("G1"));
    Form->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    Form->btnSaveNew->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Form->Module().NewGroup());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from AUDIT")), auditBefore);
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, ItemDescription from Item where ItemType = 3")),
              QStringList{QStringLiteral("G1|Paket baut")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GroupDet")), QStringList{QStringLiteral("2")});
}

// Another user adds an account and switches the company to several units while the grouping
// window is open: the account is offered in the account lists at once, each list keeping the
// account it shows, and the unit column appears.
TEST_F(AssemblyFormTest, WhatAnotherUserChangesIsOfferedWhileTheWindowIsOpen)
{
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecCommit(QStringLiteral("update Company set Reserved1 = '0'"));
    const QString shown = Form->cboSales->currentText();
    ExpectEachChangeTaken(Company.Path(),
                          {{"insert into GLAccnt (GLAccount, AccountName, AccountType) values ('4103', 'Penjualan jasa', 17)",
                            [&] { return Form->cboSales->findData(QStringLiteral("4103")) >= 0 &&
                                         Form->cboSlsDiscount->findData(QStringLiteral("4103")) >= 0; }},
                           {"update Company set Reserved1 = '01'",
                            [&] { return !Form->DBGrid1->isColumnHidden(TfrmAssembly::ColUnit); }}});
    EXPECT_EQ(Form->cboSales->currentText(), shown);
}

// Another user renames a member's item while the grouping is shown: the clerk's next key in the
// description is met by the items' notice, the grouping is shown as now stored (the member's new
// description in the grid) and the key dropped; the key after it is taken.
TEST_F(AssemblyFormTest, AMembersItemChangedByAnotherUserIsToldAtTheClerksNextKey)
{
    ASSERT_TRUE(KeyGrouping(QStringLiteral("G1")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    Open(QStringLiteral("G1"));
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("update Item set ItemDescription = 'Baut baja' where ItemNo = 'A'"));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().MembersChangedByOther(); }));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmAssembly::ColDescription)->text(), QStringLiteral("Baut"));
    Dialogs.Answer(mrOk);
    Form->editDescription->setFocus();
    Form->editDescription->moveCursor(QTextCursor::End);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("!")).Type(3000));
    ASSERT_TRUE(WaitFor([&] { return Form->DBGrid1->item(0, TfrmAssembly::ColDescription)->text() == QStringLiteral("Baut baja"); }));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(),
                                            {ProjectResourceString::STR_ITEMS.Text()}));
    EXPECT_EQ(Form->editDescription->toPlainText(), QStringLiteral("Paket baut"));
    Form->editDescription->moveCursor(QTextCursor::End);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("!")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemDescription from Item where ItemNo = 'G1'")), QStringList{QStringLiteral("Paket baut!")});
}
