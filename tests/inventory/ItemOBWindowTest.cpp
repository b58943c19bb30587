// The item card's opening-balance window and its extra-units dialog, shown as a new
// (Indonesian) installation shows them and typed into as a clerk types: an opening balance
// split over two warehouses and posted line by line when the card is saved, the entries the
// window refuses, a save that fails half-way leaving nothing, and the unit rows the extra-units
// dialog refuses, also when it is closed without "OK".

#include "ItemWindowFixture.h"

#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/WholeTitles.h"

#include "core/ActivityNumber.h"
#include "data/DB.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "inventory/ExtraUnitForm.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemOBForm.h"
#include "settings/Registry.h"
#include "vcl/Controls.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

// Drives the item card and its two dialogs through real key presses and mouse clicks, then
// compares what the windows show with what is committed in the database. A test opens a card,
// installs a dialog hook and clicks a card button; the hook is handed the dialog, shows it, types
// into it and returns the modal result the card goes on with. Messages gather in Errors, so a test
// clears it before a step whose messages it compares. Hooks hold references to locals of the test
// body, so they must be taken off before those locals matter again. Unless a test adds to them,
// the warehouses are 1, Pusat, and 2, Cabang.
class ItemOBWindowTest : public ItemWindowFixture {
protected:
    // KBL-01 starts without an opening balance. LAIN starts with 5 at 100, so one adjustment and a
    // journal of 500 are already stored before a test begins; the counts and sums over whole
    // tables further down include them.
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        // Several warehouses, several units and control quantities in use.
        UseCompanySwitches("1100000000000000000001000000");
        Tr->StartTransaction();
        NewItem(QStringLiteral("KBL-01"), 0);
        NewItem(QStringLiteral("LAIN"), 0, "5", "100");
        Tr->Commit();
    }
    // Writes the company's switch string and makes the program read it again. The first character
    // decides between several warehouses (1) and one (0). A card opened earlier is not rebuilt
    // here, so call this before ShowCard.
    void UseCompanySwitches(const char* reserved1)
    {
        // A transaction that is already open is used as it is, and the commit below then also
        // commits whatever was pending in it.
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        Exec(QStringLiteral("update Company set Reserved1 = '%1'").arg(QString::fromLatin1(reserved1)));
        Tr->Commit();
        // The old object is destroyed before the new one is built. Assigning the new one directly
        // would construct it first and run the old destructor after it, over the fresh
        // preferences.
        Preferences.reset();
        Preferences = std::make_unique<ScopedPreferences>();
        Tr->StartTransaction();
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Tr->Commit();
    }
    // Ends the preferences at this point instead of leaving them to the destructor of the test
    // object, which GoogleTest runs only after TearDown.
    void BeforeDetach() override { Preferences.reset(); }
    std::unique_ptr<ScopedPreferences> Preferences;
    void TearDown() override
    {
        // The hook goes first: it refers to locals of a test body that has already ended, so a
        // dialog opened during the base class's teardown would call into variables that are gone.
        SetItemCardDialogHook({});
        ItemWindowFixture::TearDown();
    }
    // Opens the card of a stored item, or an empty card for a new item when itemNo is empty. The
    // form has no parent and the tests hold it in a QPointer, which does not own it but turns null
    // when the form is destroyed. The check is an EXPECT because GoogleTest's ASSERT macros cannot
    // be used in a function that returns a value.
    TfrmItem* ShowCard(const QString& itemNo)
    {
        auto* card = CreateForm<TfrmItem>(nullptr, Db.get(), itemNo, 1);
        card->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        QApplication::setActiveWindow(card);
        return card;
    }
    // Called by the hooks themselves, as a dialog is handed to them unshown. Waiting for exposure
    // and activating the window lets the following keys and focus checks meet a window that can
    // take the focus.
    static void Show(TAnchestorForm& d)
    {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::setActiveWindow(&d);
    }
    static void Click(QWidget* w)
    {
        // A failed ASSERT leaves only this function, not the test that called it, so the test runs
        // on without the click and usually fails again at its next check.
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        // The click lands near the left edge at half height, which hits the indicator of a radio
        // button even when the button is wider than its text.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    // The clerk saves the card with Ctrl+S from the description.
    static void SaveWithCtrlS(TfrmItem* card)
    {
        QApplication::setActiveWindow(card);
        // Moving the focus here also makes the box the clerk was in lose it, so an entry still
        // being typed there is finished before the save starts.
        card->edtDescription->setFocus();
        QApplication::processEvents();
        QTest::keyClick(card->edtDescription, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // The clerk goes to a cell of the grid and types there.
    static bool TypeAt(TfrmItemOB* ob, int row, int column, ClerkKeyboard& keys)
    {
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(row, column);
        QApplication::processEvents();
        return keys.Type(5000);
    }
    // Number (kept as proposed), date (kept), warehouse, quantity, cost, serial numbers (passed),
    // control quantity: each followed by Enter, the last one finishing the row.
    static ClerkKeyboard Line(const QString& warehouse, const QString& qty, const QString& cost)
    {
        ClerkKeyboard keys;
        keys.Key(Qt::Key_Return).Key(Qt::Key_Return).Text(warehouse).Key(Qt::Key_Return).Text(qty).Key(Qt::Key_Return)
            .Text(cost).Key(Qt::Key_Return).Key(Qt::Key_Return).Key(Qt::Key_Return);
        return keys;
    }
};

} // namespace

TEST_F(ItemOBWindowTest, TwoLinesInTwoWarehousesArePostedLineByLineWhenTheCardIsSaved)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    QStringList numbers;
    // Starts as a value the test does not expect, so a hook that never runs is noticed by the
    // check for mrOk.
    TModalResult result = mrNone;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        // The hook returns a value, so ASSERT cannot stop it; the expectation reports the wrong
        // dialog and the explicit return leaves before the null pointer is used.
        EXPECT_TRUE(ob);
        if (!ob)
            return mrCancel;
        Show(d);
        EXPECT_EQ(ob->windowTitle(), QStringLiteral("Saldo Awal Barang"));
        EXPECT_EQ(ob->Grid1->horizontalHeaderItem(TfrmItemOB::ColNumber)->text(), QStringLiteral("No. Faktur"));
        EXPECT_EQ(ob->Grid1->horizontalHeaderItem(TfrmItemOB::ColWarehouse)->text(), QStringLiteral("Gudang"));
        EXPECT_FALSE(ob->Grid1->isColumnHidden(TfrmItemOB::ColWarehouse));
        EXPECT_FALSE(ob->Grid1->isColumnHidden(TfrmItemOB::ColControl));
        EXPECT_EQ(CutTitles(ob->Grid1), QStringList()) << "every column of the window shows whole";
        EXPECT_EQ(ob->Grid1->rowCount(), 1);
        EXPECT_FALSE(ob->Grid1->item(0, TfrmItemOB::ColNumber)->text().isEmpty()) << "the next number is proposed";
        ClerkKeyboard first = Line(QStringLiteral("Cabang"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        ClerkKeyboard second = Line(QStringLiteral("Pusat"), QStringLiteral("30"), QStringLiteral("2000"));
        EXPECT_TRUE(second.Type(5000));
        // Down on the empty last line adds no row.
        ClerkKeyboard down;
        down.Key(Qt::Key_Down);
        EXPECT_TRUE(down.Type(3000));
        // Two typed lines and the empty one that finishing the second line began. LineCount counts
        // that empty line as well.
        EXPECT_EQ(ob->Grid1->rowCount(), 3);
        EXPECT_EQ(ob->LineCount(), 3);
        // The third line is the empty one, so the numbers of the first two are kept for comparison
        // with the stored adjustments.
        for (int i = 0; i < 2; ++i)
            numbers << ob->Line(i).Number;
        ShotOfWindow(ob, "item-opening-balance");
        Click(ob->btnOK);
        result = d.ModalResult();
        return result;
    });
    Click(card->btnSplit);
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_NE(numbers[0], numbers[1]);
    // The card shows the totals and no longer takes a single quantity and cost.
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("40"));
    // The cost is the average weighted by quantity: (10 x 1000 + 30 x 2000) / 40 = 70000 / 40 =
    // 1750. A plain average of the two costs would give 1500.
    EXPECT_EQ(card->edtCost->text(), QStringLiteral("1,750"));
    EXPECT_FALSE(card->edtQuantity->isEnabled());
    ShotOfWindow(card, "item-card-split-opening-balance");
    // The one adjustment counted here is the opening balance of LAIN from SetUp. OK in the window
    // hands the lines to the card and writes no adjustment yet.
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemAdj")), QStringList{"1"}) << "nothing before the save";

    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'KBL-01'")), QStringList{"40|1750"});
    // Sorting by quantity brings the lines back in the order they were typed, 10 before 30, so
    // each can be matched with its own number. The value difference is quantity times cost: 10 x
    // 1000 = 10000 and 30 x 2000 = 60000.
    EXPECT_EQ(Committed(QStringLiteral("select a.AdjNo, a.WarehouseID, d.QtyDifference, d.ValueDifference from ItemAdj a "
                                       "join ItAdjDet d on d.ItemAdjID = a.ItemAdjID where d.ItemNo = 'KBL-01' order by d.QtyDifference")),
              (QStringList{numbers[0] + QStringLiteral("|2|10|10000"), numbers[1] + QStringLiteral("|1|30|60000")}));
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, sum(Quantity) from ItemHist where ItemNo = 'KBL-01' group by 1 order by 1")),
              (QStringList{"1|30", "2|10"}));
    // The sum covers both items: 10000 + 60000 from the two lines and 5 x 100 = 500 from LAIN,
    // with a negative sign on this account.
    EXPECT_EQ(Committed(QStringLiteral("select sum(BaseAmount) from GLHist where GLAccount = '3001'")), QStringList{"-70500"});
}

// A new item's opening balance split over two warehouses before the card was ever saved: the
// save posts both lines, the item's figures and its history agree.
TEST_F(ItemOBWindowTest, ANewItemsSplitOpeningBalanceIsPostedWhenTheCardIsFirstSaved)
{
    QPointer<TfrmItem> card = ShowCard(QString());
    card->edtItemNo->setFocus();
    ClerkKeyboard head;
    // Ctrl+A first, so the typed number replaces whatever the box holds. Enter then carries the
    // clerk on to the description, where the next text goes.
    head.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("TEH-01")).Key(Qt::Key_Return).Text(QStringLiteral("Teh celup"))
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(head.Type());
    card->edtUnit1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("BOX")).Key(Qt::Key_Tab).Type());
    TModalResult result = mrNone;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Cabang"), QStringLiteral("10"), QStringLiteral("2000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        ClerkKeyboard second = Line(QStringLiteral("Pusat"), QStringLiteral("15"), QStringLiteral("2100"));
        EXPECT_TRUE(second.Type(5000));
        Click(ob->btnOK);
        result = d.ModalResult();
        return result;
    });
    Click(card->btnSplit);
    // An ASSERT, since saving without accepted lines would only produce misleading failures
    // further down.
    ASSERT_EQ(result, mrOk);
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("25"));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The average cost is (10 x 2000 + 15 x 2100) / 25 = 51500 / 25 = 2060.
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'TEH-01'")), QStringList{"25|2060"});
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, sum(Quantity) from ItemHist where ItemNo = 'TEH-01' group by 1 order by 1")),
              (QStringList{"1|15", "2|10"}));
    // One detail row for each line: the split is not merged into a single adjustment row of 25.
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'TEH-01'")), QStringList{"2"});
}

// The clerk opens the opening-balance window. In a company of several warehouses the button is
// "..." beside the opening balance's warehouse, which Tab reaches from the cost; in a company of
// one warehouse there is no warehouse to choose and "Rincian SA" stands in its place, taken
// with Alt+C.
TEST_F(ItemOBWindowTest, TheOpeningBalanceWindowOpensFromTheButtonBesideOrInPlaceOfTheWarehouse)
{
    // The case of several warehouses comes first because SetUp has already set the switches for
    // it; the second round changes them before its card is built.
    for (const bool several : {true, false}) {
        SCOPED_TRACE(several ? "several warehouses" : "one warehouse");
        if (!several)
            UseCompanySwitches("0100000000000000000001000000");
        QPointer<TfrmItem> card = ShowCard(QString());
        bool opened = false;
        SetItemCardDialogHook([&](TAnchestorForm& d) {
            // It is enough to know which dialog was asked for. The hook cancels without showing
            // it, so the card stays unchanged.
            opened = qobject_cast<TfrmItemOB*>(&d) != nullptr;
            return mrCancel;
        });
        if (several) {
            EXPECT_EQ(card->btnSplit->text(), QStringLiteral("..."));
            EXPECT_EQ(card->btnSplit->width(), 21);
            // QRect::right() is x + width - 1, so adding 1 gives the true edge and 5 is the gap. A
            // box at x 100 that is 80 wide has right() 179, and the button belongs at 185.
            EXPECT_EQ(card->btnSplit->x(), card->cbWarehouse->geometry().right() + 1 + 5);
            card->edtCost->setFocus();
            QTest::keyClick(card->edtCost, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), card->cbWarehouse);
            // Tab on to the button, Space presses it.
            QTest::keyClick(card->cbWarehouse, Qt::Key_Tab);
            // Stops the test if Tab went elsewhere, as the Space below is sent to the button
            // directly and would open the window whatever the tab order is.
            ASSERT_EQ(QApplication::focusWidget(), card->btnSplit);
            QTest::keyClick(card->btnSplit, Qt::Key_Space);
        } else {
            EXPECT_FALSE(card->cbWarehouse->isVisible());
            EXPECT_EQ(card->btnSplit->text(), QStringLiteral("Rin&cian SA"));
            // The button has to cover exactly the place of the hidden warehouse box, in position
            // and in size.
            EXPECT_EQ(card->btnSplit->geometry(), card->cbWarehouse->geometry());
            card->edtCost->setFocus();
            // Alt+C matches the letter marked by & in the caption. The key goes to whatever holds
            // the focus, as a clerk's key would, so the shortcut is tested from inside the card
            // and not on the button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        }
        QApplication::processEvents();
        ASSERT_TRUE(WaitFor([&] { return opened; }));
        // The hook refers to opened, which ends with this round of the loop, so it is taken off
        // before that and before the card is deleted.
        SetItemCardDialogHook({});
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The card has no parent to delete it. Removing it here lets the second round build its
        // own card under the new switches with no older one on the screen.
        delete card.data();
    }
}

TEST_F(ItemOBWindowTest, TheWindowRefusesWhatCannotBeAnOpeningBalanceLine)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // The number of LAIN's adjustment serves as one already in use. value(0) gives an empty string
    // when there is no row, which the next check catches.
    const QString taken = Committed(QStringLiteral("select AdjNo from ItemAdj")).value(0);
    ASSERT_FALSE(taken.isEmpty());
    // Starts as mrOk because the test expects mrNone: if the hook never got as far as its OK
    // click, the check would fail.
    TModalResult firstOK = mrOk;
    int costRow = -1, costColumn = -1;
    QStringList shown;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        // The entries are typed one after another into the same row, so each one also shows that
        // the refusal before it left the window usable. The number of 31 digits is one longer than
        // the 30 allowed.
        const struct {
            int Column;
            QString Text;
            QString Message;
        } refusals[] = {
            {TfrmItemOB::ColNumber, QString(31, QLatin1Char('7')), QStringLiteral("Nomor Faktur hanya boleh berisi 30 karakter")},
            {TfrmItemOB::ColNumber, taken, QStringLiteral("No. Faktur : ") + taken + QStringLiteral(" sudah ada")},
            {TfrmItemOB::ColWarehouse, QStringLiteral("Gudang X"), QStringLiteral("Gudang tidak ditemukan")},
            {TfrmItemOB::ColQuantity, QStringLiteral("-5"), QStringLiteral("Kuantitas tidak boleh kurang dari nol")},
            {TfrmItemOB::ColCost, QStringLiteral("-1"), QStringLiteral("Biaya tidak boleh kurang dari nol")},
        };
        for (const auto& r : refusals) {
            Errors.clear();
            ClerkKeyboard keys;
            // Tab leaves the cell, and leaving it is what has the entry checked.
            keys.Text(r.Text).Key(Qt::Key_Tab);
            EXPECT_TRUE(TypeAt(ob, 0, r.Column, keys));
            QApplication::processEvents();
            // The whole list is compared, so a message shown twice fails just like a wrong one.
            EXPECT_EQ(Errors, QStringList{r.Message});
        }
        EXPECT_EQ(ob->LineCount(), 1);
        // After all the refusals the line still holds its proposed number and a zero quantity: a
        // refused entry does not reach the line.
        EXPECT_NE(ob->Line(0).Number, taken);
        EXPECT_EQ(ob->Line(0).Quantity, Currency());
        // A quantity without its cost: OK is refused on the cost.
        Errors.clear();
        ClerkKeyboard qty;
        qty.Text(QStringLiteral("4")).Key(Qt::Key_Tab);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColQuantity, qty));
        Click(ob->btnOK);
        // Read right after the click. mrNone means OK has not ended the dialog.
        firstOK = d.ModalResult();
        QApplication::processEvents();
        costRow = ob->Grid1->currentRow();
        costColumn = ob->Grid1->currentColumn();
        // Copied out because Errors is cleared for the next step, while the checks after the hook
        // still need this message.
        shown = Errors;
        // Deleting the only line leaves one empty row; OK then leaves no opening balance.
        Errors.clear();
        ob->Grid1->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
        // The grid keeps one empty row to type in although no line is left, so the number of lines
        // and the number of rows differ here.
        EXPECT_EQ(ob->LineCount(), 0);
        EXPECT_EQ(ob->Grid1->rowCount(), 1);
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_EQ(firstOK, mrNone) << "the window stays open";
    EXPECT_EQ(shown, QStringList{QStringLiteral("Biaya harus lebih besar dari nol")});
    EXPECT_EQ(costRow, 0);
    EXPECT_EQ(costColumn, int(TfrmItemOB::ColCost));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    card->btnOKClick();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // No detail row at all: an emptied window must not be saved as an opening balance of zero.
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'KBL-01'")), QStringList{"0"});
}

TEST_F(ItemOBWindowTest, ASaveFailingAtTheSecondLineStoresNothingAndTheNextSavePostsBoth)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        // Pusat comes first here and Cabang second. The warehouse removed later is Cabang, so the
        // line that can be posted comes before the one that fails.
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        ClerkKeyboard second = Line(QStringLiteral("Cabang"), QStringLiteral("30"), QStringLiteral("2000"));
        EXPECT_TRUE(second.Type(5000));
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Meanwhile the second line's warehouse is taken away: the save fails after the first
    // line has been posted.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    // Number 2 is Cabang, which the card's second line already refers to. The removal is
    // committed, so the save meets it as another user's change.
    ExecCommit(QStringLiteral("delete from WareHs where WarehouseID = 2"));
    SaveWithCtrlS(card);
    // The one message asks the clerk to check the item's opening balance.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Silakan periksa Saldo Awal Barang Anda")});
    // The card has to outlive the failed save because it holds the typed lines; the QPointer would
    // show its destruction as null.
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    // The first line was posted before the second failed, so zero rows in the details and the
    // history and a zero quantity on the item show that the whole save was rolled back, not just
    // its last step.
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'KBL-01'")), QStringList{"0"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemHist where ItemNo = 'KBL-01'")), QStringList{"0"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from GLHist")), QStringList{"2"}) << "only the other item's journal";
    EXPECT_EQ(Committed(QStringLiteral("select Quantity from Item where ItemNo = 'KBL-01'")), QStringList{"0"});

    Errors.clear();
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    // The warehouse returns under the same number 2, so the line kept by the card fits again. The
    // window is not opened a second time: the next save has to post from the lines the card still
    // holds.
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (2, 'Cabang')"));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, sum(Quantity) from ItemHist where ItemNo = 'KBL-01' group by 1 order by 1")),
              (QStringList{"1|10", "2|30"}));
    // The totals are those of a first save, (10 x 1000 + 30 x 2000) / 40 = 1750. Had the failed
    // attempt left anything behind, the quantity would not be 40.
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'KBL-01'")), QStringList{"40|1750"});
}

TEST_F(ItemOBWindowTest, TheExtraUnitsDialogRefusesIncompleteRowsAndRatiosOfZeroOrOne)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // No first unit: the dialog is not opened.
    bool opened = false;
    SetItemCardDialogHook([&](TAnchestorForm&) {
        opened = true;
        return mrCancel;
    });
    card->edtUnit1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Key(Qt::Key_Tab).Type(3000));
    Click(card->btnAddUnit);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Satuan harus diisi")});
    // The unit is typed in again because the dialog opens only with a first unit, and its
    // reference label shows this one.
    card->edtUnit1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PCS")).Key(Qt::Key_Tab).Type(3000));

    struct Case {
        const char* Unit2;
        const char* Ratio2;
        const char* Unit3;
        const char* Ratio3;
        const char* Message;
        const char* Focus;
    };
    // The rows also fix which check speaks first. Unit 3 without unit 2 gets its own message. A
    // ratio of 0 counts as not filled in, although the message about ratios names both 0 and 1; of
    // the typed ratios here, 1 gets that message. The last field is the box the focus must be put
    // in, which is the one to be filled or corrected.
    const Case cases[] = {
        {"", "", "BOX", "144", "Satuan 2 tidak boleh kosong. Satuan 3 ada.", "editUnit2"},
        {"LSN", "", "", "", "Field Satuan 2 : harus diisi", "editRatioUnit2"},
        {"LSN", "0", "", "", "Field Satuan 2 : harus diisi", "editRatioUnit2"},
        {"", "12", "", "", "Field Satuan 2 : harus diisi", "editUnit2"},
        {"LSN", "12", "BOX", "", "Field Satuan 3 : harus diisi", "editRatioUnit3"},
        {"LSN", "12", "", "144", "Field Satuan 3 : harus diisi", "editUnit3"},
        {"LSN", "1", "", "", "Rasio tidak boleh berisi 0 / 1", "editRatioUnit2"},
        {"LSN", "12", "BOX", "1", "Rasio tidak boleh berisi 0 / 1", "editRatioUnit3"},
    };
    QString focused;
    // Counts the openings of the dialog. The first runs the table and ends with a valid OK; the
    // second tries the window's close button on the units stored by the first.
    int round = 0;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* units = qobject_cast<TfrmExtraUnit*>(&d);
        if (!units)
            return mrCancel;
        Show(d);
        EXPECT_EQ(units->windowTitle(), QStringLiteral("Satuan Tambahan"));
        EXPECT_EQ(units->lblRefUnit2->text(), QStringLiteral("X    PCS"));
        if (round++ == 0) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.Unit2) + "/" + c.Ratio2 + "/" + c.Unit3 + "/" + c.Ratio3);
                Errors.clear();
                // The boxes and the texts below stand in the same order, so one index serves both.
                QLineEdit* edits[4] = {units->editUnit2, units->editRatioUnit2, units->editUnit3, units->editRatioUnit3};
                const char* texts[4] = {c.Unit2, c.Ratio2, c.Unit3, c.Ratio3};
                for (int i = 0; i < 4; ++i) {
                    edits[i]->setFocus();
                    ClerkKeyboard keys;
                    // Each box is emptied first, because the texts of the case before it are still
                    // there after a refusal.
                    keys.Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Text(QString::fromLatin1(texts[i]));
                    EXPECT_TRUE(keys.Type(3000));
                }
                Click(units->btnOK);
                // The dialog must still be open, since the next case is typed into the same one.
                EXPECT_EQ(d.ModalResult(), mrNone);
                EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.Message)});
                EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                          QString::fromLatin1(c.Focus));
            }
            // Then typed right, with Enter from edit to edit.
            Errors.clear();
            units->editUnit2->setFocus();
            ClerkKeyboard keys;
            // No Enter follows the last ratio; the dialog is then accepted by the click on OK.
            keys.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("LSN")).Key(Qt::Key_Return)
                .Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("12")).Key(Qt::Key_Return)
                .Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("BOX")).Key(Qt::Key_Return)
                .Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("144"));
            EXPECT_TRUE(keys.Type(3000));
            ShotOfWindow(units, "item-extra-units");
            Click(units->btnOK);
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
            return d.ModalResult();
        }
        // Second time: unit 2 cleared while unit 3 stays, and the dialog closed by its window
        // button: refused, the dialog stays.
        Errors.clear();
        units->editUnit2->setFocus();
        // Clears unit 2, then its ratio, which Tab reaches. BOX and 144 stay, so this is the gap
        // that the first row of the table also describes.
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Key(Qt::Key_Tab)
                        .Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Type(3000));
        // close() takes the same way as the window's close button, so the check must run there too
        // and not just behind OK.
        units->close();
        QApplication::processEvents();
        EXPECT_TRUE(units->isVisible());
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Satuan 2 tidak boleh kosong. Satuan 3 ada.")});
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // The returned mrCancel ends the dialog for the card, which must then keep the units of
        // the first opening.
        return mrCancel;
    });
    Click(card->btnAddUnit);
    EXPECT_EQ(card->edtUnit2->text(), QStringLiteral("LSN"));
    EXPECT_EQ(card->edtRatio3->text(), QStringLiteral("144"));
    Click(card->btnAddUnit);
    // The refused close also puts the focus on the box that has to be filled.
    EXPECT_EQ(focused, QStringLiteral("editUnit2"));
    EXPECT_EQ(card->edtUnit2->text(), QStringLiteral("LSN")) << "the refused close changed nothing";
    Errors.clear();
    card->btnOKClick();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Both ratios count in the first unit, as the dialog's label "X PCS" says: 12 PCS to a LSN and
    // 144 PCS to a BOX.
    EXPECT_EQ(Committed(QStringLiteral("select Unit1, Unit2, Ratio2, Unit3, Ratio3 from Item where ItemNo = 'KBL-01'")),
              QStringList{"PCS|LSN|12|BOX|144"});
}

TEST_F(ItemOBWindowTest, AnItemTurnedIntoAServiceAfterItsOpeningBalanceWasSplitPostsNoStock)
{
    // A stored item keeps its kind: its kind buttons are off.
    QPointer<TfrmItem> stored = ShowCard(QStringLiteral("KBL-01"));
    EXPECT_TRUE(stored->rbInventory->isChecked());
    for (QRadioButton* r : {stored->rbInventory, stored->rbNonInventory, stored->rbService})
        EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
    // This card was needed for its disabled buttons only; it is removed before the card of the new
    // item is opened.
    delete stored.data();
    // A card for a new item, because its kind can still be changed after the lines have been
    // entered.
    QPointer<TfrmItem> card = ShowCard(QString());
    card->edtItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("KBL-02"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("Kabel baru"))
                    .Key(Qt::Key_Tab)
                    .Type());
    card->edtUnit1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("MTR")).Key(Qt::Key_Tab).Type());
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        ClerkKeyboard second = Line(QStringLiteral("Cabang"), QStringLiteral("30"), QStringLiteral("2000"));
        EXPECT_TRUE(second.Type(5000));
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The clerk then makes the new item a service and saves it.
    Click(card->rbService);
    EXPECT_FALSE(card->btnSplit->isEnabled()) << "a service has no opening stock to split";
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The stored kind 2 is the service. Quantity and cost are 0 although the card had taken lines
    // of 10 and 30 in the window.
    EXPECT_EQ(Committed(QStringLiteral("select ItemType, Quantity, Cost from Item where ItemNo = 'KBL-02'")), QStringList{"2|0|0"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'KBL-02'")), QStringList{"0"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItemHist where ItemNo = 'KBL-02'")), QStringList{"0"});
}

TEST_F(ItemOBWindowTest, AmountsTooLargeForALineAreRefusedInTheClerksLanguage)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // Starts as mrOk, so the later check for mrNone holds only if the hook saw OK refused.
    TModalResult result = mrOk;
    QStringList shown;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        // Each figure passes its own cell, but together they make a value of 10^18. The limit is
        // thus tested on the product, which no single cell can check.
        ClerkKeyboard second = Line(QStringLiteral("Cabang"), QStringLiteral("1000000000"), QStringLiteral("1000000000"));
        EXPECT_TRUE(second.Type(5000));
        // Three lines show that the second was finished and began an empty one, so the refusal
        // does not come while typing.
        EXPECT_EQ(ob->LineCount(), 3);
        // Clearing here leaves just the message of the OK click in the list.
        Errors.clear();
        Click(ob->btnOK);
        result = d.ModalResult();
        shown = Errors;
        // The card goes by the value the hook returns, so this stands for the clerk cancelling
        // after the refusal.
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_EQ(result, mrNone);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Total nilai terlalu besar")});
    // The refused lines, then cancelled, left the item as it was: saving it posts nothing.
    Errors.clear();
    QApplication::setActiveWindow(card);
    card->edtDescription->setFocus();
    QApplication::processEvents();
    // End takes away a selection the focus may have made, so the text is added to the description
    // instead of replacing it. The changed description gives the card something of its own to
    // save.
    EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral(" baru")).Type(3000));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Committed(QStringLiteral("select Quantity, Cost from Item where ItemNo = 'KBL-01'")), QStringList{"0|0"});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'KBL-01'")), QStringList{"0"});
}

TEST_F(ItemOBWindowTest, ANumberTheWindowProposedAndAnotherClerkTookMeanwhileMovesOnAtTheSave)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    QStringList numbers;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        // The second line's number typed by the clerk.
        ClerkKeyboard second;
        // Ctrl+A lets the typed number replace the proposed one. The two Enters after it pass the
        // number and the date, and from the warehouse on the keys are those of Line.
        second.Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("OB-KBL")).Key(Qt::Key_Return).Key(Qt::Key_Return)
            .Text(QStringLiteral("Cabang")).Key(Qt::Key_Return).Text(QStringLiteral("30")).Key(Qt::Key_Return)
            .Text(QStringLiteral("2000")).Key(Qt::Key_Return).Key(Qt::Key_Return).Key(Qt::Key_Return);
        EXPECT_TRUE(second.Type(5000));
        for (int i = 0; i < 2; ++i)
            numbers << ob->Line(i).Number;
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_EQ(numbers[1], QStringLiteral("OB-KBL"));
    // Meanwhile another clerk's adjustment takes the number proposed for the first line.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    // The other clerk's adjustment has a header without details, so the joined query below does
    // not return it; it merely occupies the number.
    ExecCommit(QStringLiteral("insert into ItemAdj (ItemAdjID, AdjNo) values (9001, '%1')").arg(numbers[0]));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    const QStringList saved = Committed(QStringLiteral("select a.AdjNo, d.QtyDifference from ItemAdj a join ItAdjDet d on "
                                                       "d.ItemAdjID = a.ItemAdjID where d.ItemNo = 'KBL-01' order by d.QtyDifference"));
    ASSERT_EQ(saved.size(), 2);
    // Sorted by quantity, the first row is the line of 10, whose proposed number is now taken. It
    // must have been posted under another one instead of failing the save.
    EXPECT_NE(saved[0], numbers[0] + QStringLiteral("|10")) << "a number of its own";
    // A number the clerk typed is kept exactly as typed; the one that moved on is the proposed
    // number.
    EXPECT_EQ(saved[1], QStringLiteral("OB-KBL|30"));
    EXPECT_EQ(Committed(QStringLiteral("select AdjNo from ItemAdj where ItemAdjID = 9001")), QStringList{numbers[0]});
    // The numbering has moved past what was saved: the next proposal is free.
    TActivityNumber_ItemOB next;
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    const QString proposed = next.GetNextNumber(Q.get());
    // Rows reads inside the transaction opened above, the same one in which the number was
    // proposed; the Commit after it ends that transaction.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemAdj where AdjNo = '%1'").arg(proposed)), QStringList{"0"}) << proposed.toStdString();
    Tr->Commit();
}

TEST_F(ItemOBWindowTest, EscInAnOpenCellTakesBackOnlyWhatWasTypedThere)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool openAfterEsc = false;
    Currency kept;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        // The clerk starts a new quantity on the first line, then thinks better of it.
        ClerkKeyboard esc;
        // The cell holds 10 when 99 is typed. Esc has to be used up by the cell's editor, because
        // Qt passes a key that a widget ignores on to its parent, up to the window.
        esc.Text(QStringLiteral("99")).Key(Qt::Key_Escape);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColQuantity, esc));
        QApplication::processEvents();
        // Both conditions are needed: the window must be on the screen and no modal result may be
        // set.
        openAfterEsc = ob->isVisible() && d.ModalResult() == mrNone;
        kept = ob->Line(0).Quantity;
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_TRUE(openAfterEsc) << "Esc in the cell closes the cell, not the window";
    EXPECT_EQ(kept, Currency(10));
    // The card received 10 and not 99, so OK also worked with the value from before the abandoned
    // entry.
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("10"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A new company's first warehouse, made with it, has the number 0: opening balances go there
// like anywhere else, from the card and from the window.
TEST_F(ItemOBWindowTest, TheFirstWarehouseOfACompanyTakesOpeningBalancesFromTheCardAndTheWindow)
{
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    // Zero is a real warehouse number here. Code that takes 0 to mean that no warehouse was chosen
    // would fail in both halves of this test.
    ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (0, 'CENTRE')"));
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    EXPECT_EQ(card->cbWarehouse->currentText(), QStringLiteral("CENTRE")) << "the warehouse the save will use";
    card->edtQuantity->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    card->edtCost->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("100")).Key(Qt::Key_Tab).Type(3000));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The row of warehouse 0 holds all five pieces, and no other warehouse has a row for the item.
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, sum(Quantity) from ItemHist where ItemNo = 'KBL-01' group by 1")),
              QStringList{"0|5"});

    Errors.clear();
    // Only the pointer moves on to a new card; assigning a QPointer does not delete the form it
    // pointed to before.
    card = ShowCard(QStringLiteral("LAIN"));
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        // LAIN was stored by SetUp, so its window opens on an existing line in warehouse 1 and not
        // on an empty one.
        EXPECT_EQ(ob->Grid1->item(0, TfrmItemOB::ColWarehouse)->text(), QStringLiteral("Pusat"));
        // The stored line moved to CENTRE, and a second line in Cabang.
        ClerkKeyboard first;
        first.Text(QStringLiteral("CENTRE")).Key(Qt::Key_Return);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColWarehouse, first));
        ClerkKeyboard tail;
        // The four Enters pass quantity, cost, serial numbers and control quantity unchanged. The
        // last finishes the stored line and begins the row that the second line is typed into.
        tail.Key(Qt::Key_Return).Key(Qt::Key_Return).Key(Qt::Key_Return).Key(Qt::Key_Return);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColQuantity, tail));
        ClerkKeyboard second = Line(QStringLiteral("Cabang"), QStringLiteral("3"), QStringLiteral("200"));
        EXPECT_TRUE(second.Type(5000));
        EXPECT_EQ(ob->LineCount(), 3);
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The five pieces have moved from warehouse 1 to 0, and no row for warehouse 1 is left, not
    // even one that adds up to zero.
    EXPECT_EQ(Committed(QStringLiteral("select WarehouseID, sum(Quantity) from ItemHist where ItemNo = 'LAIN' group by 1 order by 1")),
              (QStringList{"0|5", "2|3"}));
}

TEST_F(ItemOBWindowTest, WhatIsNoNumberIsRefusedInEveryAmountCellAndTheLineKeepsItsValue)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // Differences are collected with their text and column and compared once at the end, so one
    // run names every combination that failed, not just the first.
    QStringList problems;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        // Exponent, hexadecimal and fraction forms, misplaced signs, digits followed by letters,
        // and twenty nines, which are more than a 64-bit integer can hold. A converter that stops
        // at the first strange character would take "12abc" as 12 and "1/2" as 1.
        const char* hostile[] = {"1e5", "--5", "5-", "12abc", "99999999999999999999", "0x10", "1/2"};
        for (int column : {int(TfrmItemOB::ColQuantity), int(TfrmItemOB::ColCost), int(TfrmItemOB::ColControl)}) {
            for (const char* text : hostile) {
                Errors.clear();
                ClerkKeyboard keys;
                keys.Text(QString::fromLatin1(text)).Key(Qt::Key_Tab);
                EXPECT_TRUE(TypeAt(ob, 0, column, keys));
                QApplication::processEvents();
                const QString expected = QStringLiteral("'%1' bukan angka yang valid").arg(QString::fromLatin1(text));
                // The message must quote the text as typed and appear exactly once.
                if (Errors != QStringList{expected})
                    problems << QStringLiteral("%1 in %2: %3").arg(QString::fromLatin1(text)).arg(column).arg(Errors.join(QLatin1Char('|')));
            }
        }
        // After seven refusals in each of the three columns the line holds what was first typed.
        // The control quantity is zero because Line passes that cell without an entry.
        EXPECT_EQ(ob->Line(0).Quantity, Currency(10));
        EXPECT_EQ(ob->Line(0).UnitCost, Currency(1000));
        EXPECT_EQ(ob->Line(0).QuantityControl, Currency());
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_EQ(problems, QStringList());
}

// A refused entry's message is a modal window whose own event loop runs while it is up: an amount
// cell left with Enter holding what is no number shows the message once, and the window goes on
// working under the same cell.
TEST_F(ItemOBWindowTest, ARefusalLeftWithEnterShowsItsMessageOnceAndTheWindowGoesOn)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool checked = false;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        // the message as the program shows it: a window of its own, its events running
        SetApplicationExceptionHandler([this](const std::exception& e) {
            Errors << QString::fromUtf8(e.what());
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
        });
        Errors.clear();
        ClerkKeyboard typed;
        typed.Text(QStringLiteral("CENTRE")).Key(Qt::Key_Return);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColQuantity, typed));
        for (int i = 0; i < 5; ++i) {
            // Qt's processEvents does not carry out deferred deletions, so they are sent
            // explicitly. An editor that has been let go is then really destroyed before the
            // checks. The rounds repeat because one event may post another.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
        // A single entry: had the same editor handed in its text a second time while the message
        // was up, the list would hold two.
        EXPECT_EQ(Errors, QStringList{QStringLiteral("'CENTRE' bukan angka yang valid")});
        EXPECT_EQ(ob->Line(0).Quantity, Currency(10));
        ClerkKeyboard again;
        again.Text(QStringLiteral("20")).Key(Qt::Key_Return);
        // The same cell is opened again and takes a valid amount, which shows that the refusal
        // left no dead editor or blocked state behind.
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColQuantity, again));
        QApplication::processEvents();
        EXPECT_EQ(ob->Line(0).Quantity, Currency(20));
        // Set as the last step, so the check after the click proves that the hook ran to its end.
        checked = true;
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_TRUE(checked);
}

// An item that keeps serial numbers: the line's "SN" cell (and the menu's "Serial No.") opens the
// entry of the line's numbers; OK keeps them, and the card's save stores them on the line's item
// history. Cancel takes off only the numbers entered while the window was open.
TEST_F(ItemOBWindowTest, TheSerialNumbersOfALineAreEnteredFromItsCellAndCancelTakesOffOnlyTheNewOnes)
{
    Tr->StartTransaction();
    Exec(QStringLiteral("update Item set ManageSN = 1 where ItemNo = 'KBL-01'"));
    // The clerk may make and enter serial numbers.
    Exec(QStringLiteral("update USERS set CreateSerialNumber = 1, EnterSerialNumber = 1 where UserID = 1"));
    Tr->Commit();
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    QStringList typed;
    // Each opening takes one number from the typed list, so a test step must put one in before it
    // opens the entry; takeFirst must not be called on an empty list. An empty list afterwards
    // proves that the entry was opened.
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Text(typed.takeFirst()).Key(Qt::Key_Return).Type(5000));
        f.btnOK->click();
        return f.ModalResult();
    });
    // Takes the hook off at the end of the test and also when an ASSERT leaves it early. It is
    // declared after the locals the hook refers to, so it is destroyed before them.
    struct Unhook {
        ~Unhook() { SetSerialNumberEntryHook({}); }
    } unhook;
    // The click goes to the grid's viewport, because an item view receives its mouse events there
    // and visualItemRect gives its coordinates in it. The events are processed several times so
    // that an opening that is posted, not immediate, also happens before the checks.
    const auto clickSN = [](TfrmItemOB* ob, int row) {
        const QRect cell = ob->Grid1->visualItemRect(ob->Grid1->item(row, TfrmItemOB::ColSN));
        QTest::mouseClick(ob->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        EXPECT_EQ(ob->Grid1->horizontalHeaderItem(TfrmItemOB::ColSN)->text(), QStringLiteral("SN"));
        EXPECT_EQ(ob->mnSerialNo->text(), QStringLiteral("No. Seri"));
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        typed << QStringLiteral("KBL-SN-1");
        clickSN(ob, 0);
        EXPECT_TRUE(typed.isEmpty()) << "the cell's button opened the entry";
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    const QString onHistory = QStringLiteral(
        "select s.SerialNumber, h.SNSign, h.Quantity from SNHistory h join SerialNumbers s on s.SNID = h.SNID "
        "join ItAdjDet d on d.ItemHistID = h.ItemHistID where d.ItemNo = 'KBL-01' order by 1");
    // One number is stored for a line of 10 pieces. The item keeps serial numbers but does not
    // force them, so the missing nine do not hold up the save.
    EXPECT_EQ(Committed(onHistory), QStringList{QStringLiteral("KBL-SN-1|1|1")});

    // Once more: a number added by the menu's entry, then Cancel; the stored one stays.
    card = ShowCard(QStringLiteral("KBL-01"));
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ob->Grid1->setFocus();
        // The menu's entry works on the current line, so the cursor is first put on the stored
        // one.
        ob->Grid1->setCurrentCell(0, TfrmItemOB::ColQuantity);
        EXPECT_TRUE(ob->CanEnterSerialNumbers());
        typed << QStringLiteral("KBL-SN-2");
        ob->mnSerialNo->trigger();
        EXPECT_TRUE(typed.isEmpty());
        // Counted through the card's own module instead of with Committed, because the effect of
        // Cancel has to be seen while the window is still open and before any save.
        TIBSQL& q = card->Module()->LookupStatement();
        // The stored number and the one just entered. After the cancel button the count must be
        // back at 1, which is the stored one.
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SNHistory where ItemHistID = ?"), {ob->Line(0).ItemhistID.toInt()}), 2);
        Click(ob->BitBtn2);
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SNHistory where ItemHistID = ?"), {ob->Line(0).ItemhistID.toInt()}), 1);
        // The new number must also be gone from the list of serial numbers itself, not just from
        // the line's history.
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SerialNumbers where SerialNumber = 'KBL-SN-2'")), 0);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    card->close();
    EXPECT_EQ(Committed(onHistory), QStringList{QStringLiteral("KBL-SN-1|1|1")});
}

// An item whose serial numbers are forced: the card's opening balance saved without them is
// refused, the clerk told that the numbers do not match the quantity, and the opening-balance
// window opens for them; entered there through the line's cell, the next save stores the balance
// with its numbers.
TEST_F(ItemOBWindowTest, AForcedItemsOpeningBalanceSavedWithoutItsSerialNumbersOpensTheWindowForThem)
{
    Tr->StartTransaction();
    Exec(QStringLiteral("update Item set ManageSN = 1, ForceSN = 1 where ItemNo = 'KBL-01'"));
    Exec(QStringLiteral("update USERS set CreateSerialNumber = 1, EnterSerialNumber = 1 where UserID = 1"));
    Tr->Commit();
    // A silent abort shows nothing.
    RecordShownErrors(Errors, true);
    ScriptedDialogs dialogs;
    // Two answers for the two messages of the refused save. The count is checked after that save.
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    // Quantity and cost are typed on the card itself, so at this point the balance exists without
    // the window and without serial numbers.
    for (QLineEdit* box : {card->edtQuantity, card->edtCost}) {
        box->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(box == card->edtQuantity ? QStringLiteral("2")
                                                                                                     : QStringLiteral("1000"))
                        .Key(Qt::Key_Tab)
                        .Type());
    }
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        // Both numbers are entered in one opening, each finished by Enter, which makes as many as
        // the quantity of 2.
        EXPECT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("KBL-F-1")).Key(Qt::Key_Return)
                        .Text(QStringLiteral("KBL-F-2")).Key(Qt::Key_Return)
                        .Type(5000));
        f.btnOK->click();
        return f.ModalResult();
    });
    struct Unhook {
        ~Unhook() { SetSerialNumberEntryHook({}); }
    } unhook;
    // Counts how often the card opens the window by itself: once during the refused save and not
    // again during the next.
    int windows = 0;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        ++windows;
        Show(d);
        // The card's figures stand on the window's first line.
        EXPECT_EQ(ob->Line(0).Quantity, Amt("2"));
        const QRect cell = ob->Grid1->visualItemRect(ob->Grid1->item(0, TfrmItemOB::ColSN));
        QTest::mouseClick(ob->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        Click(ob->btnOK);
        return d.ModalResult();
    });
    const QString stored = QStringLiteral("select count(*) from ItAdjDet where ItemNo = 'KBL-01'");
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << "the refusal ends silently: " << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(windows, 1);
    // Entering the numbers in the window does not carry the refused save through; nothing is
    // stored until the clerk saves again.
    EXPECT_EQ(Committed(stored), QStringList{QStringLiteral("0")});
    // An ASSERT, because the second question is read by its index below.
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    // "The quantity required for Item \"%s\" does\rnot match the number of serial numbers entered."
    EXPECT_EQ(dialogs.Questions()[1].message,
              QStringLiteral("Kuantitas yang diperlukan untuk Barang \"KBL-01\"\rtidak sesuai dengan jumlah nomor seri yang dimasukkan."));
    SaveWithCtrlS(card);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The numbers now match the quantity, so the save goes through without opening the window
    // again.
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(Committed(stored), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Committed(QStringLiteral("select s.SerialNumber, h.SNSign, h.Quantity from SNHistory h "
                                       "join SerialNumbers s on s.SNID = h.SNID join ItAdjDet d on d.ItemHistID = h.ItemHistID "
                                       "where d.ItemNo = 'KBL-01' order by 1")),
              (QStringList{QStringLiteral("KBL-F-1|1|1"), QStringLiteral("KBL-F-2|1|1")}));
    // The total is 2 and not 4: the refused attempt left no history that the second save would
    // have added to.
    EXPECT_EQ(Committed(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'KBL-01'")), QStringList{QStringLiteral("2")});
}

// Without serial numbers kept by the item the entry stays shut.
TEST_F(ItemOBWindowTest, AnItemWithoutSerialNumbersOpensNoSerialNumberEntry)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool opened = false;
    // The hook only notes that it was called. The entry is not shown, so nothing has to be typed
    // or closed.
    SetSerialNumberEntryHook([&](TfrmInsertSN& f) {
        opened = true;
        return f.ModalResult();
    });
    struct Unhook {
        ~Unhook() { SetSerialNumberEntryHook({}); }
    } unhook;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ob->Grid1->setCurrentCell(0, TfrmItemOB::ColSN);
        EXPECT_FALSE(ob->CanEnterSerialNumbers());
        // Triggered on the line's own SN cell. The check accepts either way of keeping the entry
        // shut, a disabled menu item, for which trigger() does nothing, or a handler that
        // declines.
        ob->mnSerialNo->trigger();
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_FALSE(opened);
}

// Leaving the grid for another control of the window takes the line, drops the empty last line
// a finished row began, and puts the grid back on its first cell.
TEST_F(ItemOBWindowTest, LeavingTheGridDropsTheEmptyLastLine)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool checked = false;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("10"), QStringLiteral("1000"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        EXPECT_EQ(ob->LineCount(), 2) << "the finished row began a new line";
        // The focus is moved without a click, so the window is tidied but not yet accepted and its
        // state can be looked at.
        ob->btnOK->setFocus();
        // Several rounds, so that work the grid posts when it loses the focus is done before the
        // lines are counted.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(ob->LineCount(), 1);
        EXPECT_EQ(ob->Grid1->rowCount(), 1);
        EXPECT_EQ(ob->Grid1->currentRow(), 0);
        EXPECT_EQ(ob->Grid1->currentColumn(), int(TfrmItemOB::ColNumber));
        // The finished line stays; it was the empty one behind it that went.
        EXPECT_EQ(ob->Line(0).Quantity, Currency(10));
        checked = true;
        Click(ob->btnOK);
        return d.ModalResult();
    });
    Click(card->btnSplit);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(card->edtQuantity->text(), QStringLiteral("10"));
}

// An amount shows grouped, "#,##0.####", and its editor opens on the plain "###0.####".
TEST_F(ItemOBWindowTest, AnAmountShowsGroupedAndIsEditedPlain)
{
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool checked = false;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first = Line(QStringLiteral("Pusat"), QStringLiteral("1500"), QStringLiteral("12500.25"));
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        EXPECT_EQ(ob->Grid1->item(0, TfrmItemOB::ColQuantity)->text(), QStringLiteral("1,500"));
        EXPECT_EQ(ob->Grid1->item(0, TfrmItemOB::ColCost)->text(), QStringLiteral("12,500.25"));
        // Both columns are edited in turn. The plain text has no grouping, so the editor never
        // hands "1,500" back to be read as a number.
        for (const auto& [column, plain] : {std::pair{int(TfrmItemOB::ColQuantity), "1500"}, std::pair{int(TfrmItemOB::ColCost), "12500.25"}}) {
            ob->Grid1->setFocus();
            ob->Grid1->setCurrentCell(0, column);
            QTest::keyClick(ob->Grid1, Qt::Key_F2);
            QApplication::processEvents();
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (!editor) {
                // Adds a failure and leaves the loop, as ASSERT cannot be used in a hook that
                // returns a value and the editor is needed below.
                ADD_FAILURE() << "no editor opened in column " << column;
                break;
            }
            EXPECT_EQ(editor->text(), QString::fromLatin1(plain));
            // Closes the editor without a change, so the next column can open its own and the line
            // keeps its values.
            QTest::keyClick(editor, Qt::Key_Escape);
            QApplication::processEvents();
        }
        // Compared with an amount read from text, so no binary fraction comes between the typed
        // and the stored value.
        EXPECT_EQ(ob->Line(0).UnitCost, Currency::FromString(QStringLiteral("12500.25")));
        checked = true;
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_TRUE(checked);
}

// A date shows in the user's date format (a new installation's "dd mmm yy") and is edited in the
// short date format.
TEST_F(ItemOBWindowTest, ADateShowsInTheUsersFormatAndIsEditedShort)
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    // Written before the card is opened, so that its windows find this format when they are built.
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd mmm yy"));
    // Removes the entry at the end of the test, also when it ends early, so the format does not
    // reach the tests that follow. It holds a reference, so reg has to be declared before it.
    struct Restore {
        TRegIniFile& Reg;
        ~Restore() { Reg.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat")); }
    } restore{reg};
    QPointer<TfrmItem> card = ShowCard(QStringLiteral("KBL-01"));
    bool checked = false;
    SetItemCardDialogHook([&](TAnchestorForm& d) {
        auto* ob = qobject_cast<TfrmItemOB*>(&d);
        if (!ob)
            return mrCancel;
        Show(d);
        ClerkKeyboard first;
        // The first Enter leaves the number as proposed and moves on to the date. Day 15 cannot be
        // a month, so the date can be read in one way only.
        first.Key(Qt::Key_Return).Text(QStringLiteral("15/03/2027")).Key(Qt::Key_Return);
        EXPECT_TRUE(TypeAt(ob, 0, TfrmItemOB::ColNumber, first));
        EXPECT_EQ(ob->Line(0).Date, EncodeDate(2027, 3, 15));
        // The grid shows the two-digit year, but the line above has kept the full date, and the
        // editor below has to show all four digits again.
        EXPECT_EQ(ob->Grid1->item(0, TfrmItemOB::ColDate)->text(), QStringLiteral("15 Mar 27"));
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(0, TfrmItemOB::ColDate);
        QTest::keyClick(ob->Grid1, Qt::Key_F2);
        QApplication::processEvents();
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        // Reported here and tested again below, because a hook that returns a value cannot be left
        // by an ASSERT.
        EXPECT_TRUE(editor);
        if (editor) {
            EXPECT_EQ(editor->text(), QStringLiteral("15/03/2027"));
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        checked = true;
        return mrCancel;
    });
    Click(card->btnSplit);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
