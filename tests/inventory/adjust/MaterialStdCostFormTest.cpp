// The selling-price and standard-cost adjustment window and the item selection dialog, used as
// a clerk uses them: items chosen, prices typed into the grid, a bulk adjustment on the items
// the value filter shows, the items' default prices saved from the document (all or nothing),
// the search boxes, the columns shown; then what the database holds.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "ReportSession.h"

#include "core/UtilitySettings.h"
#include "inventory/MaterialStdCostDM.h"
#include "inventory/MaterialStdCostForm.h"
#include "ui/ItemSelectionForm.h"
#include "ui/ShowPage.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Messages.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

class MaterialStdCostFormTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
                 "insert into Item (ItemNo, ItemType, ItemDescription, UnitPrice, UnitPrice2, Suspended, Lft, Rgt) values ('A', 0, "
                 "'Baut', 500, 450, 0, 2, 3)",
                 "insert into Item (ItemNo, ItemType, ItemDescription, UnitPrice, Suspended, Lft, Rgt) values ('B', 0, 'Mur', 90, 0, "
                 "4, 5)",
                 "insert into Item (ItemNo, ItemType, ItemDescription, UnitPrice, Suspended, Lft, Rgt) values ('C', 0, 'Cat', 1200, "
                 "0, 6, 7)"})
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set PRICEADJC = 1, PRICEADJE = 1, PRICEADJD = 1 where USERID = 1"));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Open(-1);
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    void Open(int id)
    {
        Form.reset();
        Form = std::make_unique<TfrmMaterialStdCost>(nullptr, Db.get(), 1, id);
        Form->ChooseItems = [this](QStringList& items) {
            items = Chosen;
            return true;
        };
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    QStringList GridColumn(int column) const
    {
        QStringList texts;
        for (int r = 0; r < Form->DBGrid1->rowCount(); ++r)
            texts << Form->DBGrid1->item(r, column)->text();
        return texts;
    }
    // The clerk picks a choice of a list by its text with the keyboard.
    static void Pick(QComboBox* box, const QString& text)
    {
        box->setFocus();
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        box->activated(index);
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    QStringList Chosen{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    std::unique_ptr<TfrmMaterialStdCost> Form;
};

// The columns shown, the search boxes, a price typed into the grid, the bulk adjustment on the
// filtered items only, and the saved document.
TEST_F(MaterialStdCostFormTest, AClerkFiltersAdjustsAndSaves)
{
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmMaterialStdCost::ColStandardCost));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmMaterialStdCost::ColLastCost));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmMaterialStdCost::ColLastPrice1));
    EXPECT_FALSE(Form->edtRounded->isVisible());
    EXPECT_FALSE(Form->btnfilter->isVisible());
    Form->btnSelectItem->click();
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColItemNo), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColPrice1), (QStringList{"0", "0", "0"}));
    Form->resize(1024, 768);
    ShotOfWindow(Form.get(), "price-adjustment");
    // Ticked, the last prices show; the last cost stays hidden.
    Form->cbShowLastPrice->click();
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmMaterialStdCost::ColLastPrice5));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmMaterialStdCost::ColLastCost));
    Form->cbShowLastPrice->click();

    // The search box goes to the item typed; a character no item continues is refused.
    Form->edtSearchItemDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("MX")).Type(3000));
    EXPECT_EQ(Form->edtSearchItemDesc->text(), QStringLiteral("M"));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);

    // Prices typed: A 500, B 90, C 1200 (from the items' defaults), then C's first price by hand.
    Form->btnLoadDefault->click();
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColPrice1), (QStringList{"500", "90", "1,200"}));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(2, TfrmMaterialStdCost::ColPrice1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1300")).Key(Qt::Key_Return).Type(3000));
    // Typing into the description does nothing.
    Form->DBGrid1->setCurrentCell(0, TfrmMaterialStdCost::ColDescription);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("X")).Type(3000));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmMaterialStdCost::ColDescription)->text(), QStringLiteral("Baut"));

    // Only the items with a first price above 400 are shown and raised by 10 %, rounded up to 100.
    Pick(Form->lcFilterItems, QStringLiteral("Tampilkan Barang yang memiliki"));
    ASSERT_TRUE(Form->btnfilter->isVisible());
    Pick(Form->lcFilterColumnPrice, QStringLiteral("Harga Baru 1"));
    Pick(Form->lcSign, QStringLiteral(">"));
    Form->edtFilterValue->setText(QStringLiteral("400"));
    Form->btnfilter->click();
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColItemNo), (QStringList{"A", "C"}));
    Pick(Form->lcAdjust, QStringLiteral("Harga Baru 1"));
    Pick(Form->lcAdjColumnCost, QStringLiteral("Nilai Saat Ini"));
    Pick(Form->lcPercentageVal, QStringLiteral("Persentase Dibulatkan (Ke Atas)"));
    EXPECT_TRUE(Form->edtRounded->isVisible());
    Form->edtAdjStdCost->setText(QStringLiteral("10"));
    Form->edtRounded->setText(QStringLiteral("100"));
    Form->BtnSetCost->click();
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColPrice1), (QStringList{"600", "1,500"}));
    // A negative rounding is refused.
    Dialogs.Answer(mrOk);
    Form->edtRounded->setText(QStringLiteral("-5"));
    Form->BtnSetCost->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Nilai harus lebih besar dari atau sama dengan 0"));
    // Back to every item: B kept its price.
    Pick(Form->lcFilterItems, QStringLiteral("Tidak Tersaring"));
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColPrice1), (QStringList{"600", "90", "1,500"}));

    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Harga Juli")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Price1 from MaterialStdCostDet order by ItemNo")),
              (QStringList{"A|600", "B|90", "C|1500"}));
    EXPECT_EQ(Rows(QStringLiteral("select Description from MaterialStandardCost")), QStringList{QStringLiteral("Harga Juli")});
}

// While the value filter hides some items, the search boxes still look through every item of
// the document: a shown item is gone to, an item the filter hides is accepted but the grid
// stays, and only a character no item of the document continues is refused.
TEST_F(MaterialStdCostFormTest, TheSearchLooksThroughEveryItemWhileAFilterIsOn)
{
    Form->btnSelectItem->click();
    Form->btnLoadDefault->click();
    Pick(Form->lcFilterItems, QStringLiteral("Tampilkan Barang yang memiliki"));
    Pick(Form->lcFilterColumnPrice, QStringLiteral("Harga Baru 1"));
    Pick(Form->lcSign, QStringLiteral(">"));
    Form->edtFilterValue->setText(QStringLiteral("400"));
    Form->btnfilter->click();
    ASSERT_EQ(GridColumn(TfrmMaterialStdCost::ColItemNo), (QStringList{"A", "C"}));

    Form->edtSearchItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("c")).Type(3000));
    EXPECT_EQ(Form->edtSearchItemNo->text(), QStringLiteral("c"));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    // "Mur" (B) is hidden by the filter but is in the document: the text is kept, the grid stays.
    Form->edtSearchItemDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("MuX")).Type(3000));
    EXPECT_EQ(Form->edtSearchItemDesc->text(), QStringLiteral("Mu"));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColItemNo), (QStringList{"A", "C"}));
    // Back to every item, the same search goes to B.
    Pick(Form->lcFilterItems, QStringLiteral("Tidak Tersaring"));
    Form->edtSearchItemDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Mu")).Type(3000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    EXPECT_EQ(Form->DBGrid1->item(1, TfrmMaterialStdCost::ColItemNo)->text(), QStringLiteral("B"));
}

// "Save to Default" writes the new prices into the items with the document, after the clerk's
// yes; a document that cannot be saved leaves the items' prices as they were.
TEST_F(MaterialStdCostFormTest, SaveToDefaultIsAllOrNothing)
{
    Form->btnSelectItem->click();
    Form->btnLoadDefault->click();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmMaterialStdCost::ColPrice1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("777")).Key(Qt::Key_Return).Type(3000));
    // Without a number the document cannot be saved: nothing is written to the items either.
    Form->editStandardNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Delete).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    Form->btnSetDefault->click();
    ASSERT_EQ(Dialogs.Messages().size(), 2u);
    EXPECT_EQ(Rows(QStringLiteral("select UnitPrice from Item where ItemNo = 'A'")), QStringList{QStringLiteral("500")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MaterialStandardCost")), QStringList{QStringLiteral("0")});
    // With a number: the prices go into the items and the document is saved.
    Form->editStandardNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PA-1")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Answer(mrYes);
    Form->btnSetDefault->click();
    EXPECT_EQ(Dialogs.Messages().size(), 3u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select UnitPrice from Item where ItemNo = 'A'")), QStringList{QStringLiteral("777")});
    EXPECT_EQ(Rows(QStringLiteral("select StandardNo from MaterialStandardCost")), QStringList{QStringLiteral("PA-1")});
    // Answered Cancel, nothing happens.
    Dialogs.Answer(mrCancel);
    Form->btnSetDefault->click();
    EXPECT_EQ(Dialogs.Messages().size(), 4u);
}

// Import saves the document first and opens the import page for it; the page's report of the
// end reloads the document.
TEST_F(MaterialStdCostFormTest, ImportOpensTheImportPageForTheSavedDocument)
{
    QStringList opened;
    Form->OpenPage = [&](const QString& page, const QString&, const TParamData& p) {
        opened << QStringLiteral("%1/%2/%3/%4").arg(page).arg(p.Int1).arg(p.Int2).arg(p.CallerMessage);
    };
    Form->btnSelectItem->click();
    Form->btnImport->click();
    ASSERT_FALSE(Form->Module().IsNewDocument());
    const int id = Form->Module().GetDocumentID();
    EXPECT_EQ(opened, QStringList{QStringLiteral("TShowPage_Import/11/%1/2049").arg(id)});
    // The import wrote a price meanwhile.
    ExecCommit(QStringLiteral("update MaterialStdCostDet set Price1 = 55 where ItemNo = 'B'"));
    PostMessage(Form->Handle(), 2049, WPARAM(id), 0);
    QTest::qWait(100);
    EXPECT_EQ(GridColumn(TfrmMaterialStdCost::ColPrice1), (QStringList{"0", "55", "0"}));
}

// Closing asks only with unsaved work.
TEST_F(MaterialStdCostFormTest, ClosingAsksOnlyWithUnsavedWork)
{
    Form->close();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    Open(-1);
    Form->btnSelectItem->click();
    Dialogs.Answer(mrCancel);
    Form->buttonCancel->click();
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    Dialogs.Answer(mrNo);
    Form->buttonCancel->click();
    EXPECT_FALSE(Form->isVisible());
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MaterialStandardCost")), QStringList{QStringLiteral("0")});
}

// The item selection: filtered by description 300 ms after the last key, rows ticked with the
// space bar, Select All ticks only what the filter shows, OK without a change answers Cancel.
TEST_F(MaterialStdCostFormTest, TheItemSelectionTicksWhatTheClerkChooses)
{
    Form.reset();
    QStringList list{QStringLiteral("C")};
    TfrmItemSelection dialog(nullptr, Db.get(), nullptr, &list);
    dialog.AfterConstruction();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_EQ(dialog.DBGrid1->rowCount(), 3);
    EXPECT_EQ(dialog.DBGrid1->item(2, TfrmDataSelection::ColSelected)->checkState(), Qt::Checked);
    EXPECT_FALSE(dialog.pnlSearchBy->isVisible());
    dialog.resize(600, 460);
    ShotOfWindow(&dialog, "item-selection");
    dialog.btnOK->click();
    EXPECT_EQ(dialog.ModalResult(), mrCancel);
    dialog.editFindItemDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("u")).Type(3000));
    QTest::qWait(400);
    ASSERT_EQ(dialog.DBGrid1->rowCount(), 2);   // Baut, Mur
    dialog.btnSelectAll->click();
    EXPECT_EQ(list, (QStringList{"A", "B", "C"}));
    dialog.DBGrid1->setFocus();
    dialog.DBGrid1->setCurrentCell(0, TfrmDataSelection::ColNumber);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(list, (QStringList{"B", "C"}));
    dialog.btnOK->click();
    EXPECT_EQ(dialog.ModalResult(), mrOk);
}

// Preview saves the adjustment and shows its printout, through its number: the number, the
// dates and the description over its lines with the prices typed.
TEST_F(MaterialStdCostFormTest, PreviewSavesTheAdjustmentAndShowsItsPrintout)
{
    ExecCommit(QStringLiteral("update USERS set CHANGESELLINGPRICE = 1 where USERID = 1"));
    ReportSession session(Db.get(), 1);
    Form->btnSelectItem->click();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmMaterialStdCost::ColPrice1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("650")).Key(Qt::Key_Return).Type(5000));
    Form->PriviewButton->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QString number = Rows(QStringLiteral("select StandardNo from MaterialStandardCost")).value(0);
    ASSERT_FALSE(number.isEmpty());
    const QString all = ReportSession::PreviewedRows().join(u'\n');
    EXPECT_TRUE(all.contains(QLatin1String("Penyesuaian Anggaran & Harga"))) << all.toStdString();
    EXPECT_TRUE(all.contains(number)) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("650.00"))) << all.toStdString();
    for (const char* item : {";Baut;", ";Mur;", ";Cat;"})
        EXPECT_TRUE(all.contains(QLatin1String(item))) << item << '\n' << all.toStdString();
    ASSERT_FALSE(ReportSession::Previews().isEmpty());
    ShotOfWindow(ReportSession::Previews().last(), "price-adjustment-printout");
}
