// The bill-of-materials window as a clerk uses it: opened by its page, a bill typed with the
// keyboard (the number searches opening on the first key typed into an empty number cell, Tab
// and Enter through the grids), saved with Ctrl+S while a cell editor is still open; a refused
// save and a commit the server refuses keep everything typed and store nothing; a memorized bill
// taken back into a new one; the bill printed through its template to PDF; the window in
// Indonesian.

#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/PreviewWindow.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/BOMForm.h"
#include "manufacturing/ManufactureText.h"
#include "manufacturing/ProductionMasterForms.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShowPageForms.h"
#include "templates/TemplatesDM.h"
#include "ui/BOMSearchForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/ConversionCostSelectionForm.h"
#include "ui/DocumentPreview.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::ClerkKeyboard;
using testsupport::RowsOnFile;

namespace {

class BOMWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2) values "
                 "('P', 'Kursi', 0, 3, 'PCS', 'LSN', 12)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, UNIT2, RATIO2, "
                 "DEFSTANDARDCOST) values ('M1', 'Kayu', 0, 0, 'KG', 'SAK', 50, 1000)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, DEFSTANDARDCOST) values "
                 "('M2', 'Paku', 0, 1, 'PCS', 250.5)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, "
                 "'CC-1', 'Jam mesin', 1500.25, 0)",
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '2020-01-01')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'M1', 1200.1234)",
             })
            Exec(QString::fromLatin1(s));
        Commit();
        testsupport::AttachProgramDatabase(Dm, Db.get());
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        ExecCommit(QStringLiteral("update USERS set BOMC = 1, BOME = 1, BOMV = 1, STDCOSTR = 1, CONVSTDCOSTR = 1, STDCOSTC = 1 where USERID = 1"));
        testsupport::SignInUser(1);
        // The bills are typed in units other than the items' first: a company with more units per item.
        Preferences = std::make_unique<testsupport::ScopedPreferences>();
        GetPreferenceData()->MultiUnit = true;
        testsupport::OpenPageRegistry();
        RegisterManufactureForms();
        testsupport::RecordShownDialogs(Errors, Dialogs);
    }
    void TearDown() override
    {
        TfrmBOM::SetPrintHook({});
        testsupport::ClosePageWindows(Dialogs);
        Preferences.reset();
        testsupport::DetachProgramDatabase(Dm);
        LedgerTest::TearDown();
    }
    // The window of the bill (-1 a new one) opened by its page, its searches answering from the
    // test's tables: the typed text that starts a number and the number chosen.
    TfrmBOM* Open(int id = -1)
    {
        auto* found = testsupport::OpenPageWindow<TfrmBOM>("TShowPage_BOM", "frmBOM", id, Errors);
        if (!found)
            return nullptr;
        found->SearchItem = [this](const QString& typed, bool product) {
            Searched << (product ? QStringLiteral("product:") : QStringLiteral("item:")) + typed;
            return ItemAnswers.value(typed);
        };
        found->SearchExpense = [this](const QString& typed) {
            Searched << QStringLiteral("cost:") + typed;
            return typed.startsWith(u'C') ? QStringLiteral("CC-1") : QString();
        };
        return found;
    }
    static void Type(QWidget* w, const QString& text, bool leave = true)
    {
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, text);
        if (leave)
            QTest::keyClick(w, Qt::Key_Tab);
    }
    static void Save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
    // The header typed, the product chosen, two materials and one conversion line typed through
    // the grids; the last cell left open.
    void TypeBill(TfrmBOM& w)
    {
        Type(w.edtDescription, QStringLiteral("Kursi jati"));
        w.cbReferenceToProduct->click();
        Type(w.edtItemNo, QStringLiteral("P"));
        w.grdMaterial->setFocus(Qt::OtherFocusReason);
        w.grdMaterial->SetSelectedIndex(TfrmBOM::mcItemNo);
        // "M" opens the item search, which answers M1; the quantity 2 and the unit SAK typed in,
        // Enter on the last cell to the next line; then M2 by its search, 3 of them.
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("M"))
                        .Then([&] { w.grdMaterial->SetSelectedIndex(TfrmBOM::mcQuantity); })
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QStringLiteral("2"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QStringLiteral("SAK"))
                        .Key(Qt::Key_Return)
                        .Type());
        ASSERT_TRUE(RunGuarded([&] { w.Module().tblBOMMatDet.CheckBrowseMode(); })) << Errors.join(u'|').toStdString();
        w.grdMaterial->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_I, Qt::ControlModifier)
                        .Then([&] { w.grdMaterial->SetSelectedIndex(TfrmBOM::mcQuantity); })
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QStringLiteral("3"))
                        .Key(Qt::Key_Tab)
                        .Type());
        w.Pages->setCurrentIndex(1);
        w.grdExpense->setFocus(Qt::OtherFocusReason);
        w.grdExpense->SetSelectedIndex(TfrmBOM::ecCostNo);
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("C"))
                        .Then([&] { w.grdExpense->SetSelectedIndex(TfrmBOM::ecHour); })
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(QStringLiteral("2"))
                        .Type());
        EXPECT_TRUE(w.grdExpense->EditorMode());
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    static void Shots(QWidget* form, const char* name) { testsupport::ShotsOnScreens(form, name, "1920x1080"); }
    static QString Shown(const char* amount) { return FormatCurrUnits(QStringLiteral("#,##0.####"), C(amount).Raw(), FormatSettings()); }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QStringList Errors;
    QStringList Searched;
    QHash<QString, QString> ItemAnswers{{QStringLiteral("M"), QStringLiteral("M1")}, {QString(), QStringLiteral("M2")}};
};

// Stored lines of a bill: material, quantity, unit and ratio; then conversion, hours.
const char* const MaterialRows = "select MATERIALNO, MATERIALQTY, UNIT, UNITRATIO from PRODBOMMAT order by BOMID, SEQ";

} // namespace

// A bill typed by the keyboard and saved with Ctrl+S from the open hour cell: what the window
// shows (page captions and the total at today's standard cost, worked by hand) and what is stored.
// 2 SAK of M1 = 2 x 50 x 1,200.1234 = 120,012.34; 3 of M2 at 250.5 = 751.5; 2 hours of CC-1 at
// 1,500.25 = 3,000.5; the total 123,764.34.
TEST_F(BOMWindowTest, BillTypedAndSavedWithCtrlS)
{
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w->edtBOMNo);
    EXPECT_FALSE(w->edtItemNo->isEnabled());
    TypeBill(*w);
    EXPECT_EQ(Searched, (QStringList{QStringLiteral("item:M"), QStringLiteral("item:"), QStringLiteral("cost:C")}));
    const QString number = w->edtBOMNo->text();
    EXPECT_FALSE(number.isEmpty());
    Shots(w, "frmBOM");
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, UNIT from PRODBOM")),
              QStringList{number + QStringLiteral("|Kursi jati|P|1|PCS")});
    EXPECT_EQ(Rows(QString::fromLatin1(MaterialRows)),
              (QStringList{QStringLiteral("M1|2|SAK|50"), QStringLiteral("M2|3|PCS|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select e.EXPENSENO, d.CONVHOUR from PRODBOMEXPENSE d join PRODEXPENSE e on e.EXPENSEID = "
                                  "d.PRODEXPENSEID")),
              QStringList{QStringLiteral("CC-1|2")});
    EXPECT_EQ(w->Pages->tabText(0), STR_MATERIAL.Text() + QStringLiteral("   ") + Shown("120763.84"));
    EXPECT_EQ(w->Pages->tabText(1), STR_COST.Text() + QStringLiteral("   ") + Shown("3000.5"));
    EXPECT_EQ(w->lblTotal->text(), Shown("123764.34"));
}

// Saves the window refuses or the server refuses: nothing stored, the window open with every
// line typed; a missing description puts the cursor on it; a commit that fails keeps the bill,
// which then saves whole.
TEST_F(BOMWindowTest, RefusedSavesKeepWhatWasTyped)
{
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    TypeBill(*w);
    w->edtDescription->setFocus(Qt::OtherFocusReason);
    w->edtDescription->selectAll();
    QTest::keyClick(w->edtDescription, Qt::Key_Delete);
    w->grdExpense->setFocus(Qt::OtherFocusReason);
    Save();
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_DESCRIPTION.Text()})});
    EXPECT_EQ(QApplication::focusWidget(), w->edtDescription);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM")).isEmpty());
    EXPECT_EQ(w->grdMaterial->model()->rowCount(), 2);
    Errors.clear();
    Type(w->edtDescription, QStringLiteral("Kursi"), false);
    w->Module().OnBeforeCommit = [] { throw Exception(QStringLiteral("lock conflict on no wait transaction")); };
    Save();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Rows(QStringLiteral("select BOMID from PRODBOM")).isEmpty());
    EXPECT_TRUE(Rows(QString::fromLatin1(MaterialRows)).isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->grdMaterial->model()->rowCount(), 2);
    EXPECT_EQ(w->grdExpense->model()->rowCount(), 1);
    EXPECT_EQ(w->edtDescription->text(), QStringLiteral("Kursi"));
    Errors.clear();
    w->Module().OnBeforeCommit = {};
    QTest::mouseClick(w->btnSaveClose, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QString::fromLatin1(MaterialRows)),
              (QStringList{QStringLiteral("M1|2|SAK|50"), QStringLiteral("M2|3|PCS|1")}));
}

// A saved bill memorized, then taken back into a new bill from the window: the same lines.
TEST_F(BOMWindowTest, MemorizedBillTakenBackIntoANewOne)
{
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    TypeBill(*w);
    Save();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(RunGuarded([&] { w->Module().Memorize(QStringLiteral("KURSI"), QStringLiteral("Kursi jati"), true); }))
        << Errors.join(u'|').toStdString();
    ASSERT_TRUE(w->SaveAndNew());
    EXPECT_TRUE(w->Module().IsNew());
    w->ChooseMemorized = [] { return QStringList{QStringLiteral("KURSI")}; };
    w->GetFromMemorize();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(w->cbReferenceToProduct->isChecked());
    EXPECT_EQ(w->edtItemNo->text(), QStringLiteral("P"));
    w->edtDescription->setFocus(Qt::OtherFocusReason);
    Save();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QString::fromLatin1(MaterialRows)),
              (QStringList{QStringLiteral("M1|2|SAK|50"), QStringLiteral("M2|3|PCS|1"), QStringLiteral("M1|2|SAK|50"),
                           QStringLiteral("M2|3|PCS|1")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODBOM")), QStringList{QStringLiteral("2")});
}

// A memorized bill opened from the memorized transactions: its page opens a new bill with the
// memorized one copied in.
TEST_F(BOMWindowTest, MemorizedBillOpenedByItsPageIsCopiedIn)
{
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    TypeBill(*w);
    Save();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(RunGuarded([&] { w->Module().Memorize(QStringLiteral("KURSI"), QStringLiteral("Kursi jati"), true); }))
        << Errors.join(u'|').toStdString();
    w->close();
    QCoreApplication::processEvents();
    const int memorizedID = Rows(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'KURSI'")).value(0).toInt();
    ASSERT_GT(memorizedID, 0);
    RunGuarded([&] { OpenNewTransactionByType(memorizedID, 140); });
    TfrmBOM* copy = testsupport::ShownTopLevel<TfrmBOM>("frmBOM");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return copy->Module().tblBOMMatDet.RecordCount() == 2; }));
    EXPECT_TRUE(copy->Module().IsNew());
    EXPECT_EQ(copy->Module().tblBOMProdExpenseDet.RecordCount(), 1);
    EXPECT_TRUE(copy->cbReferenceToProduct->isChecked());
    EXPECT_EQ(copy->edtItemNo->text(), QStringLiteral("P"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Preview prints the saved bill through its template: the PDF carries its lines and totals.
TEST_F(BOMWindowTest, PreviewPrintsTheBillToPdf)
{
    // The bill's printed form as the template window makes it.
    int templateID = 0;
    {
        TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
        templateID = templates.CreateDefaultTemplate(18, QStringLiteral("Daftar Bahan"), QString());
    }
    Commit();
    ASSERT_GT(templateID, 0);
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    TypeBill(*w);
    EXPECT_EQ(w->Module().tblBOM.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), templateID);
    EXPECT_EQ(w->cboBOMTemplate->currentText(), QStringLiteral("Daftar Bahan"));
    Save();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    bool previewed = false;
    TfrmBOM::SetPrintHook([&](TfrxReport&, bool preview) { previewed = preview; });
    w->PrintBill(true);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(previewed);
    QString text;
    ASSERT_TRUE(testsupport::ShownPreviewText(text));
    for (const QString& expected : {QStringLiteral("Kursi jati"), QStringLiteral("M1"), QStringLiteral("Kayu"), QStringLiteral("M2"),
                                    QStringLiteral("Paku"), QStringLiteral("CC-1"), QStringLiteral("Jam mesin")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The totals on their rows, as the window showed them.
    const QStringList rows = text.split(u'\n');
    const auto row = [&rows](const QString& caption) {
        for (const QString& r : rows)
            if (r.contains(caption))
                return r.simplified();
        return QString();
    };
    EXPECT_TRUE(row(QStringLiteral("Total Material Amount")).endsWith(Shown("120763.84"))) << text.toStdString();
    EXPECT_TRUE(row(QStringLiteral("Total Conversion Amount")).endsWith(Shown("3000.5"))) << text.toStdString();
    EXPECT_TRUE(row(QStringLiteral("Total Amount")).endsWith(Shown("123764.34"))) << text.toStdString();
    EXPECT_TRUE(row(QStringLiteral("M1 ")).endsWith(QStringLiteral("2 SAK ") + Shown("60006.17") + u' ' + Shown("120012.34")))
        << text.toStdString();
}

// The window in Indonesian: its captions, its grid columns and its page captions with totals.
TEST_F(BOMWindowTest, WindowSpeaksIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblBOMNo"))->text(), QStringLiteral("N&o. BOM"));
    EXPECT_EQ(w->cbReferenceToProduct->text(), QStringLiteral("Mengacu ke Produk"));
    EXPECT_EQ(w->btnSaveClose->text(), QStringLiteral("Simpan && &Tutup"));
    EXPECT_EQ(w->grdMaterial->Columns()[TfrmBOM::mcItemNo]->Title().Caption(), QStringLiteral("No. Barang"));
    EXPECT_EQ(w->grdExpense->Columns()[TfrmBOM::ecHour]->Title().Caption(), QStringLiteral("Jam"));
    EXPECT_EQ(w->grdMaterial->Columns()[TfrmBOM::mcImage]->Title().Caption(), QStringLiteral("Gambar"));
    EXPECT_EQ(w->lblItemImage->text(), QStringLiteral("Gambar Produk"));
    EXPECT_EQ(w->lblMinQty->text(), QStringLiteral("&Kuantitas Minimum"));
    EXPECT_TRUE(w->Pages->tabText(1).startsWith(STR_COST.Text())) << w->Pages->tabText(1).toStdString();
    Shots(w, "frmBOM-Indonesian");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The searches and selections the bill and the standard-cost windows open: the conversion-cost
// search lists the active costs and positions on the typed number; the bill search lists the bills
// its condition lets through; the multi-selections hand back the ticked numbers, sorted.
TEST_F(BOMWindowTest, SearchesAndSelectionsListWhatMayBeTaken)
{
    for (const char* s : {"insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (2, "
                          "'CC-2', 'Listrik', 10, 0)",
                          "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (3, "
                          "'CC-3', 'Lama', 10, 1)",
                          "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) "
                          "values (7, 'B-7', 'Kursi', 'P', 1, 1, 1, 0)",
                          "insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values "
                          "(8, 'B-8', 'Meja lama', 1, 1, 0, 1)",
                          // two of the items as leaves of the item tree
                          "update ITEM set LFT = 901, RGT = 902 where ITEMNO = 'M1'",
                          "update ITEM set LFT = 903, RGT = 904 where ITEMNO = 'P'"})
        Exec(QString::fromLatin1(s));
    Commit();
    TfrmSearchExpense costs(nullptr);
    costs.AfterConstruction();
    costs.Bind(Db.get(), Tr.get());
    costs.OpenQuery();
    costs.StartSearch(QStringLiteral("CC-2"));
    costs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&costs));
    Shots(&costs, "frmSearchExpense");
    EXPECT_EQ(costs.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(costs.GetSelectedExpenseNo(), QStringLiteral("CC-2"));
    EXPECT_EQ(costs.GetSelectedExpenseID(), 2);
    costs.close();

    TfrmSearchBOM bills(nullptr, QStringLiteral("where b.SUSPENDED = 0"), Tr.get(), Db.get());
    bills.AfterConstruction();
    bills.OpenQuery();
    bills.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bills));
    Shots(&bills, "frmSearchBOM");
    EXPECT_EQ(bills.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(bills.GetSelectedBOMID(), 7);
    EXPECT_EQ(bills.GetSelectedItemNo(), QStringLiteral("P"));
    bills.close();

    QStringList chosenCosts{QStringLiteral("CC-2")};
    TfrmConversionCostSelection costSelection(nullptr, Db.get(), Tr.get(), &chosenCosts);
    costSelection.AfterConstruction();
    costSelection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&costSelection));
    Shots(&costSelection, "frmConversionCostSelection");
    ASSERT_EQ(costSelection.DBGrid1->rowCount(), 2);
    EXPECT_EQ(costSelection.DBGrid1->item(0, TfrmDataSelection::ColNumber)->text(), QStringLiteral("CC-1"));
    costSelection.ToggleRow(0);
    QTest::mouseClick(costSelection.btnOK, Qt::LeftButton);
    EXPECT_EQ(chosenCosts, (QStringList{QStringLiteral("CC-1"), QStringLiteral("CC-2")}));

    QStringList chosenItems;
    TfrmItemProdSelection itemSelection(nullptr, Db.get(), Tr.get(), &chosenItems);
    itemSelection.AfterConstruction();
    itemSelection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&itemSelection));
    Shots(&itemSelection, "frmItemProdSelection");
    EXPECT_EQ(itemSelection.DBGrid1->rowCount(),
              Rows(QStringLiteral("select count(*) from ITEM where SUSPENDED <> 1 and ITEMTYPE = 0 and RGT - LFT = 1 and "
                                  "coalesce(ISROOT, 0) = 0"))
                  .value(0)
                  .toInt());
    itemSelection.SelectAll(true);
    QTest::mouseClick(itemSelection.btnOK, Qt::LeftButton);
    EXPECT_EQ(chosenItems, Rows(QStringLiteral("select ITEMNO from ITEM where SUSPENDED <> 1 and ITEMTYPE = 0 and RGT - LFT = 1 "
                                               "and coalesce(ISROOT, 0) = 0 order by ITEMNO")));
    EXPECT_TRUE(chosenItems.contains(QStringLiteral("M1")));
    EXPECT_TRUE(chosenItems.contains(QStringLiteral("P")));
}

// What the cards opened from the bill answer: a conversion cost saved on the card opened by
// "New Expense" (Ctrl+N on the conversion lines) comes back as a line of the bill.
TEST_F(BOMWindowTest, NewExpenseCardAnswersWithALine)
{
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    w->Pages->setCurrentIndex(1);
    w->grdExpense->setFocus(Qt::OtherFocusReason);
    ClerkKeyboard().Key(Qt::Key_N, Qt::ControlModifier).Type();
    QWidget* card = nullptr;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("frmConvertionCost") && t->isVisible())
                card = t;
        return card != nullptr;
    })) << Errors.join(u'|').toStdString() << Dialogs->Messages().join(u'|').toStdString();
    card->close();
    // The card's save answers the bill with the new cost's key.
    PostMessage(w->Handle(), WM_BOM_NEWEXPENSE, 0, 1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return w->grdExpense->model()->rowCount() == 1; }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->Module().tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->AsString(), QStringLiteral("CC-1"));
    EXPECT_EQ(w->Module().tblBOMProdExpenseDet.FieldByName(QStringLiteral("CONVHOUR"))->AsCurrency(), C("1"));
}

// The bill's template lays the window out: the header's captions and parts, the material columns
// it lists (one it does not list is hidden), the conversion columns (one it does not list keeps its
// place), the picture column opening the line item's picture; the unit column follows the
// company's preference for more units per item.
TEST_F(BOMWindowTest, TemplateLaysOutTheWindowAndTheUnitFollowsThePreference)
{
    int templateID = 0;
    {
        TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
        templateID = templates.CreateDefaultTemplate(18, QStringLiteral("Daftar Bahan"), QString());
    }
    Commit();
    ASSERT_GT(templateID, 0);
    const auto row = [&](int section, int seq, const QString& set) {
        Exec(QStringLiteral("update TEMPLDET set %1 where TEMPLATEID = %2 and SECTION = %3 and SEQ = %4")
                 .arg(set)
                 .arg(templateID)
                 .arg(section)
                 .arg(seq));
    };
    row(0, 0, QStringLiteral("DEFAULTCAPTION = 'Resep Produksi'"));
    row(0, 3, QStringLiteral("SCREEN = 0"));
    row(0, 5, QStringLiteral("SCREEN = 1"));
    row(1, 0, QStringLiteral("SCREEN = 1, DEFAULTCAPTION = 'Warna'"));
    row(2, 2, QStringLiteral("SCREEN = 0"));
    row(2, 7, QStringLiteral("SCREEN = 1, DEFAULTCAPTION = 'Kode Warna'"));
    row(2, 17, QStringLiteral("SCREEN = 1, ORDERNUMBER = 2"));
    row(6, 6, QStringLiteral("SCREEN = 1"));
    Exec(QStringLiteral("delete from TEMPLDET where TEMPLATEID = %1 and SECTION = 2 and SEQ = 3").arg(templateID));
    Exec(QStringLiteral("delete from TEMPLDET where TEMPLATEID = %1 and SECTION = 6 and SEQ = 3").arg(templateID));
    Commit();
    const auto shown = [](TNvDBGrid* grid) {
        QStringList fields;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->Visible())
                fields << grid->Columns()[i]->FieldName() + u'=' + grid->Columns()[i]->Title().Caption();
        return fields;
    };
    TfrmBOM* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Module().tblBOM.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), templateID);
    EXPECT_EQ(w->lblTitle->text(), QStringLiteral("Resep Produksi"));
    EXPECT_FALSE(w->lblQtyBuild->isVisible());
    EXPECT_FALSE(w->edtQtyBuild->isVisible());
    EXPECT_TRUE(w->lblMinQty->isVisible());
    EXPECT_TRUE(w->edtMinQty->isVisible());
    EXPECT_EQ(w->lblReserved[0]->text(), QStringLiteral("Warna"));
    EXPECT_TRUE(w->edtReserved[0]->isVisible());
    EXPECT_FALSE(w->edtReserved[1]->isVisible());
    // The description hidden, the quantity without its row hidden, the picture second.
    EXPECT_EQ(shown(w->grdMaterial), (QStringList{QStringLiteral("MATERIALNO=Item No."), QStringLiteral("ItemImage=Image"),
                                                 QStringLiteral("UNIT=Unit"), QStringLiteral("CostUnit=Standard Cost"),
                                                 QStringLiteral("TOTALCOST=Total Cost"),
                                                 QStringLiteral("ITEMRESERVED1=Kode Warna")}));
    // The hours without their row keep their place and their own caption; the first free field is shown.
    const QStringList expense = shown(w->grdExpense);
    ASSERT_GE(expense.size(), 3);
    EXPECT_TRUE(expense[2].startsWith(QStringLiteral("CONVHOUR="))) << expense.join(u'|').toStdString();
    EXPECT_TRUE(expense.last().startsWith(QStringLiteral("RESERVED1="))) << expense.join(u'|').toStdString();
    Shots(w, "frmBOM-template");
    // A click on a line's picture opens its item's picture.
    QStringList pictures;
    const TShowItemImageProc before = SetShowItemImageProc([&](const QString& item) { pictures << item; });
    w->grdMaterial->setFocus(Qt::OtherFocusReason);
    w->grdMaterial->SetSelectedIndex(TfrmBOM::mcItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("M")).Type());
    ASSERT_TRUE(RunGuarded([&] { w->Module().tblBOMMatDet.CheckBrowseMode(); })) << Errors.join(u'|').toStdString();
    TColumn* picture = nullptr;
    for (int i = 0; i < w->grdMaterial->Columns().Count(); ++i)
        if (w->grdMaterial->Columns()[i]->FieldName() == QLatin1String("ItemImage"))
            picture = w->grdMaterial->Columns()[i];
    ASSERT_NE(picture, nullptr);
    const int offset = w->grdMaterial->ColCount() - w->grdMaterial->Columns().Count();
    const QRect cell = w->grdMaterial->CellRect(picture->Index() + offset, 1);
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(w->grdMaterial->viewport(), Qt::LeftButton, Qt::NoModifier,
                      w->grdMaterial->viewport()->mapFrom(w->grdMaterial, cell.center()));
    EXPECT_EQ(pictures, QStringList{QStringLiteral("M1")});
    SetShowItemImageProc(before);
    // Esc on the number puts back the number the box held on entry.
    const QString number = w->edtBOMNo->text();
    w->edtBOMNo->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("77")).Key(Qt::Key_Escape).Type());
    EXPECT_EQ(w->edtBOMNo->text(), number);
    EXPECT_EQ(w->Module().NumberText, number);
    EXPECT_TRUE(w->isVisible());
    Dialogs->Answer(mrNo);
    w->close();
    // Without more units per item the unit is the item's first: no unit column.
    GetPreferenceData()->MultiUnit = false;
    TfrmBOM* single = nullptr;
    testsupport::DeleteOpenForms();
    single = Open();
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(shown(single->grdMaterial).join(u'|').contains(QStringLiteral("UNIT=")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The clerk's moves through a stored bill: Up and Down on the unit column offer each line's own
// units; leaving the conversion lines puts them back at their first line and column; the
// memorize button runs the command last chosen from its menu and bears its caption.
TEST_F(BOMWindowTest, ClerkMovesThroughAStoredBill)
{
    for (const char* s : {"insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) "
                          "values (9, 'B-9', 'Meja', 1, 1, 0, 0)",
                          "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (9, 1, 'M1', 2, 'KG', 1)",
                          "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO) values (9, 2, 'M2', 3, 'PCS', 1)",
                          "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (2, "
                          "'CC-2', 'Listrik', 10, 0)",
                          "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (9, 1, 1, 1)",
                          "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (9, 2, 2, 4)"})
        Exec(QString::fromLatin1(s));
    Commit();
    TfrmBOM* w = Open(9);
    ASSERT_NE(w, nullptr);
    TColumn* unit = nullptr;
    for (int i = 0; i < w->grdMaterial->Columns().Count(); ++i)
        if (w->grdMaterial->Columns()[i]->FieldName() == QLatin1String("UNIT"))
            unit = w->grdMaterial->Columns()[i];
    ASSERT_NE(unit, nullptr);
    const auto unitsOf = [this](const char* item) {
        QStringList units = Rows(QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = '%1'").arg(QLatin1String(item)))
                                .value(0)
                                .split(u'|');
        units.removeAll(QStringLiteral("<null>"));
        units.removeAll(QString());
        return units;
    };
    w->grdMaterial->setFocus(Qt::OtherFocusReason);
    w->grdMaterial->SetSelectedIndex(unit->Index());
    EXPECT_EQ(unit->PickList(), unitsOf("M1"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type());
    EXPECT_EQ(w->Module().tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->AsString(), QStringLiteral("M2"));
    EXPECT_EQ(unit->PickList(), unitsOf("M2"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Up).Type());
    EXPECT_EQ(unit->PickList(), unitsOf("M1"));

    w->Pages->setCurrentIndex(1);
    w->grdExpense->setFocus(Qt::TabFocusReason);
    w->grdExpense->SetSelectedIndex(TfrmBOM::ecHour);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type());
    EXPECT_EQ(w->Module().tblBOMProdExpenseDet.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 2);
    EXPECT_EQ(w->grdExpense->SelectedIndex(), TfrmBOM::ecHour);
    w->edtDescription->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w->Module().tblBOMProdExpenseDet.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 1);
    EXPECT_EQ(w->grdExpense->SelectedIndex(), TfrmBOM::ecCostNo);

    int chooses = 0;
    w->ChooseMemorized = [&chooses] {
        ++chooses;
        return QStringList();
    };
    QAction* get = w->findChild<QAction*>(QStringLiteral("MenuItem3"));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(w->MemorizeButton->text(), get->text());
    QTest::mouseClick(w->MemorizeButton, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(chooses, 1);
    // "Save Memorize" chosen from the menu: the memorize dialog each time, no choice of memorized bills.
    int memorizeDialogs = 0;
    const auto closeMemorizeDialog = [&memorizeDialogs] {
        QTimer::singleShot(50, [&memorizeDialogs] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String("frmMemorizeDetail") && top->isVisible()) {
                    ++memorizeDialogs;
                    top->close();
                }
        });
    };
    QAction* save = w->findChild<QAction*>(QStringLiteral("MenuItem4"));
    ASSERT_NE(save, nullptr);
    closeMemorizeDialog();
    save->trigger();
    EXPECT_EQ(w->MemorizeButton->text(), save->text());
    EXPECT_NE(save->text(), get->text());
    closeMemorizeDialog();
    QTest::mouseClick(w->MemorizeButton, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(memorizeDialogs, 2);
    EXPECT_EQ(chooses, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
