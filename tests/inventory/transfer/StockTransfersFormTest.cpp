// The list of item transfers on a new (Indonesian) installation: the transfers of the period,
// narrowed to a source warehouse (warehouse 0 a real choice), Enter opening the current one,
// Ctrl+Del asking first (No changes nothing) and deleting with the stock given back, and a
// transfer whose goods have moved on refused with its reason and kept.

#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/OtherWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"
#include "support/Screenshot.h"
#include "support/WholeTitles.h"

#include "inventory/StockTransDM.h"
#include "inventory/StockTransfersForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

// Every transfer the fixture saves gets this day. It lies after the opening stock of 2 January
// 2026, so there are goods to move, and before the 2099 date at which Stock() reads the balance.
const TDateTime TransfersDay = EncodeDate(2026, 3, 5);

// Each test starts from a chain of two transfers. Warehouse 0 opens with 40 of B, 15 go from 0 to
// 1, and 10 of those go on from 1 to 2, which leaves 25, 5 and 10. The second transfer can be
// taken back, but the first cannot while the second stands, as warehouse 1 holds only 5 of its 15.
class StockTransfersFormTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The item and warehouse rows go in before the stock row that names them. That last row
        // brings in the 40 of B in warehouse 0 from which the first transfer takes.
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', '1301', 'Mur')",
                 "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
                 "insert into WareHs (WarehouseID, Name) values (1, 'Cabang')",
                 "insert into WareHs (WarehouseID, Name) values (2, 'Timur')",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
                 "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'B', 40, 0, 0, 2026, 1, 'P', "
                 "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        // These rights go to user 1, the same number under which the form is opened and the
        // transfers are saved.
        ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERC = 1, ITEMTRANSFERE = 1, ITEMTRANSFERD = 1 where USERID = 1"));
        // The order matters: warehouse 1 has nothing to send on until the first transfer has
        // brought its 15.
        First = Transfer(0, 1, 15);
        Second = Transfer(1, 2, 10);
        // The language is saved, then loaded, and only then is the form built, because the tests
        // compare its titles and messages with the Indonesian texts.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = std::make_unique<TfrmStockTransfers>(nullptr, Db.get(), 1);
        // The callback only notes the id, so a test can see which transfer Enter opened without a
        // second window taking the focus.
        Form->OpenTransfer = [this](int id) { Opened << id; };
        Form->show();
        Form->activateWindow();
        // The tests work by keystrokes, which need an active window. A failed assertion here keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        // The form was given the raw Db pointer. As a member it would otherwise outlive the base
        // class's TearDown, so it is destroyed first.
        Form.reset();
        Messages.RestoreLanguage();
        CompanyTest::TearDown();
    }
    // Saves a transfer of one line through the data module, with its own commit, and returns the
    // id read from the header after saving.
    int Transfer(int from, int to, int qty)
    {
        TdmStockTrans dm(nullptr, 1, -1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.SetTransferDate(TransfersDay);
        dm.SetFromWHID(from);
        dm.SetToWHID(to);
        // The quantity becomes part of the description, as in "Pindah 15". The tests find rows by
        // that text, so each transfer needs a different quantity.
        dm.SetDescription(QStringLiteral("Pindah %1").arg(qty));
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QStringLiteral("B"));
        dm.SetLineQuantity(i, Currency(qty));
        dm.PostLine(i);
        dm.SaveAndCommit();
        return dm.Header().TransferID;
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // Gives one text per row in the order on screen, such as "Pindah 15|Utama|Cabang", so
    // comparing the list checks the sorting too.
    QStringList Shown() const
    {
        QStringList rows;
        for (int r = 0; r < Form->DBGrid->rowCount(); ++r)
            rows << Form->DBGrid->item(r, TfrmStockTransfers::ColDescription)->text() + QLatin1Char('|') +
                        Form->DBGrid->item(r, TfrmStockTransfers::ColFrom)->text() + QLatin1Char('|') +
                        Form->DBGrid->item(r, TfrmStockTransfers::ColTo)->text();
        return rows;
    }
    // Makes the row with this description current and gives the grid the focus, so that the next
    // keys act on it. With no match the current row stays as it was.
    void GotoRow(const QString& description)
    {
        for (int r = 0; r < Form->DBGrid->rowCount(); ++r)
            if (Form->DBGrid->item(r, TfrmStockTransfers::ColDescription)->text() == description)
                Form->DBGrid->setCurrentCell(r, 0);
        Form->DBGrid->setFocus();
        QApplication::processEvents();
    }
    // The far date takes in every movement. The balance comes back as text, and as an empty string
    // if the query gives no row.
    QString Stock(int wh)
    {
        return Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'B', %1)").arg(wh)).value(0);
    }

    TLanguageResourceMsg Messages;
    // Answers are queued before the keys that raise the dialogs. The questions add up over a test,
    // so later checks count from an earlier size.
    ScriptedDialogs Dialogs;
    // Held by pointer because it can be built only after the company data and the language are
    // ready.
    std::unique_ptr<TfrmStockTransfers> Form;
    QList<int> Opened;
    int First = 0, Second = 0;
};

} // namespace

TEST_F(StockTransfersFormTest, TheClerkNarrowsTheListOpensATransferAndDeletesOnlyWhatCanGoBack)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Daftar Pemindahan Barang"));
    EXPECT_EQ(Form->DBGrid->horizontalHeaderItem(TfrmStockTransfers::ColFrom)->text(), QStringLiteral("Pindah Dari"));
    // The transfers are of March 2026, not of this month: the date filter off shows them all.
    EXPECT_EQ(Form->DBGrid->rowCount(), 0);
    Form->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    // The newest transfer first.
    EXPECT_EQ(Shown(), (QStringList{"Pindah 10|Cabang|Timur", "Pindah 15|Utama|Cabang"}));
    ShotOfWindow(Form.get(), "item-transfer-list");
    EXPECT_EQ(CutTitles(Form->DBGrid), QStringList());
    // Warehouse 0 is a real source.
    Form->cboFrom->setCurrentIndex(Form->cboFrom->findData(0));
    QApplication::processEvents();
    EXPECT_EQ(Shown(), QStringList{"Pindah 15|Utama|Cabang"});
    // Index 0 is the entry that does not narrow the list. Warehouse 0 is a different entry, found
    // above by its data, and leaving it brings both transfers back.
    Form->cboFrom->setCurrentIndex(0);
    QApplication::processEvents();
    ASSERT_EQ(Form->DBGrid->rowCount(), 2);

    GotoRow(QStringLiteral("Pindah 10"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Opened, QList<int>{Second});

    // The first transfer's goods moved on to Timur: refused, kept.
    GotoRow(QStringLiteral("Pindah 15"));
    // Two answers in the order of the dialogs: Yes to the deletion, then OK to the refusal, which
    // names item B.
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_GE(Dialogs.Questions().size(), 2u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("Pemindahan Barang '"))) << Dialogs.Questions()[0].message.toStdString();
    EXPECT_TRUE(Dialogs.Questions()[1].message.contains(QStringLiteral("'B'"))) << Dialogs.Questions()[1].message.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{"2"});
    EXPECT_EQ(Stock(2), QStringLiteral("10"));

    // No to the question changes nothing; Yes deletes the second and its goods go back.
    const size_t asked = Dialogs.Questions().size();
    GotoRow(QStringLiteral("Pindah 10"));
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    // Exactly one more question: after No, nothing further is asked.
    EXPECT_EQ(Dialogs.Questions().size(), asked + 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from WTran")), QStringList{"2"});
    GotoRow(QStringLiteral("Pindah 10"));
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Rows(QStringLiteral("select Description from WTran")), QStringList{"Pindah 15"});
    EXPECT_EQ(Shown(), QStringList{"Pindah 15|Utama|Cabang"});
    // The 10 are back in Cabang, 5 + 10 = 15, and Timur is down to 10 - 10 = 0.
    EXPECT_EQ(Stock(1), QStringLiteral("15"));
    EXPECT_EQ(Stock(2), QStringLiteral("0"));
}

TEST_F(StockTransfersFormTest, AWrongDateIsSaidOnceNotEachTimeTheWindowComesBack)
{
    // More answers than the single message expected, so a repeated message would be answered and
    // then show in the counts below.
    for (int i = 0; i < 4; ++i)
        Dialogs.Answer(mrOk);
    Form->edtFromDate->setFocus();
    QApplication::processEvents();
    // Ctrl+A selects the old date so that typing replaces it, and Tab leaves the field. February
    // has no 31st.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("31/02/2026")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, QStringLiteral("'31/02/2026' bukan tanggal yang sah"));
    // Another window comes to the front and goes again, twice.
    WithOtherWindowInFront();
    WithOtherWindowInFront();
    EXPECT_EQ(Dialogs.Questions().size(), 1u);
    // The list still shows what the last good filter gave, and follows a transfer saved meanwhile.
    Form->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(Shown().size(), 2);
    // Timur holds 10, enough to send 3 back to warehouse 0.
    Transfer(2, 0, 3);
    WithOtherWindowInFront();
    EXPECT_EQ(Shown().size(), 3);
}

// The list stays current while it is the active window: another user's change of a transfer and a
// new warehouse name reach it through the database events, on the transfer that was current.
TEST_F(StockTransfersFormTest, AnotherUsersTransfersReachTheListWhileItStaysActive)
{
    Form->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(Shown(), (QStringList{"Pindah 10|Cabang|Timur", "Pindah 15|Utama|Cabang"}));
    GotoRow(QStringLiteral("Pindah 15"));
    // The listener has to be ready before the change is made, or the event could pass before
    // anyone waits for it.
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("update WTran set Description = 'Pindah lima belas' where TransferID = %1").arg(First));
    // The event arrives in its own time, so the rows are read afresh until they match instead of
    // being compared once.
    EXPECT_TRUE(WaitFor([&] { return Shown() == QStringList{"Pindah 10|Cabang|Timur", "Pindah lima belas|Utama|Cabang"}; }))
        << Shown().join(QStringLiteral(" / ")).toStdString();
    // Row 1 is still the transfer chosen before the change, so the refresh has kept the clerk's
    // place.
    EXPECT_EQ(Form->DBGrid->currentRow(), 1);
    ExecOnFile(Company.Path(), QStringLiteral("update WareHs set Name = 'Gudang Timur' where WarehouseID = 2"));
    EXPECT_TRUE(WaitFor([&] { return Shown().value(0) == QStringLiteral("Pindah 10|Cabang|Gudang Timur"); }))
        << Shown().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}
