// The window asking for the item default accounts a database lacks after an upgrade: only the
// missing ones are shown, OK without one keeps the window with that box focused, an account
// of an unexpected type asks first, the saved accounts reach DEFACCNT and the items without
// them, and the caller hears of the closing once.

#include "AccountCardSteps.h"
#include "SettingsWindowFixture.h"
#include "ledger/LedgerForms.h"

#include "dbadmin/DefAccver2DM.h"
#include "setup/DefAccver2Form.h"
#include "support/ClosedListKeys.h"
#include "support/IndonesianMessages.h"

#include "core/TextConstants.h"
#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace setuptest;

namespace {

// Starts each test from a small chart of accounts with one default account and one item, so that
// the other item accounts count as missing. It also plays the caller: a plain widget registered
// for messages counts how often the window reports back.
class DefAccver2WindowTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        // The base comes first because the inserts below need the database it sets up.
        SettingsWindowTest::SetUp();
        // Number, name and the value for ACCOUNTTYPE. The pairs matter: 110200 and 110100 share
        // type 9, so only use can tell them apart, and 410100 has type 17 where 510200 has 18,
        // which provokes the question about an unexpected type.
        const char* accounts[][3] = {{"410300", "Diskon Penjualan", "17"}, {"210500", "Barang Belum Ditagih", "14"},
                                     {"110200", "Barang Dalam Perjalanan", "9"}, {"510200", "Selisih Ditagih", "18"},
                                     {"110100", "Persediaan", "9"}, {"410100", "Penjualan", "17"}};
        for (const auto& a : accounts)
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values "
                                      "('%1', '%2', %3, 0)").arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2])));
        // 110100 is taken twice, as the default inventory account and by the item below. It must
        // therefore be missing from the goods in transit choices, although its type fits.
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '110100')"));
        ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, INVENTORYGLACCNT) values ('A-1', 'Baut', '110100')"));
        Replies = 0;
        // Counts only message 2098, the number that Open hands to the window; the two must stay
        // equal or no reply is counted.
        ReplyHandle = RegisterWindow(&Caller, [this](const TMessageEvent& m) {
            if (m.Msg == 2098)
                ++Replies;
        });
    }
    void TearDown() override
    {
        // Unregistered before the base is torn down, because the callback captures this fixture
        // and must not be called once it goes away.
        UnregisterWindow(ReplyHandle);
        SettingsWindowTest::TearDown();
    }

    TfrmDefAccver2* Open()
    {
        // A non-fatal check, since an ASSERT cannot be used in a function that returns a value.
        // The window is then searched for among the visible top-level widgets, and null is
        // returned if there is none.
        EXPECT_EQ(ShowDefaultAccountsForm(Db.get(), nullptr, ReplyHandle, 2098), 1);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmDefAccver2*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // The assertion leaves only this helper. After a failed choice the test goes on, and its later
    // checks fail as well.
    static void Pick(QComboBox* box, const QString& account)
    {
        ASSERT_TRUE(testsupport::ChooseInClosedList(box, account)) << account.toStdString();
    }

    QWidget Caller;
    HWND ReplyHandle = 0;
    int Replies = 0;
};

// Walks one window through three presses of OK: an account missing, an account of a doubtful type
// refused by the user, and a complete set. Only the last one may write anything.
TEST_F(DefAccver2WindowTest, MissingAccountsAreAskedCheckedAndSaved)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '410300')"));
    ScriptedDialogs dialogs;
    QPointer<TfrmDefAccver2> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->Boxes[1]->isVisible());  // the discount account is there already
    EXPECT_TRUE(w->Boxes[2]->isVisible());
    // Goods in transit offers no inventory account already used by items or as a default.
    QStringList git;
    // Each list entry is a pair of account and name; only the account numbers are compared.
    for (const auto& [account, name] : w->Module()->List(TdmDefAccver2::tagGIT))
        git << account;
    EXPECT_EQ(git, QStringList{QStringLiteral("110200")});

    // A box and its account share one index: 1 is the sales discount, 2 unbilled goods, 3 goods in
    // transit and 4 the unbilled difference. Box 3 is filled first so that the missing one is not
    // simply the last.
    Pick(w->Boxes[3], QStringLiteral("110200"));
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    // Box 4 is empty too, yet there is a single message: the check stops at the first missing
    // account and puts the focus there.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Unbilled Goods Account has not been entered")});
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->Boxes[2]->hasFocus());

    Errors.clear();
    Pick(w->Boxes[2], QStringLiteral("210500"));
    Pick(w->Boxes[4], QStringLiteral("410100"));  // revenue where cost of goods sold is expected
    dialogs.Answer(mrCancel);
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Difference Unbilled Goods Account usually is a/an Cost of Goods Sold, do you want to continue?")});
    ASSERT_FALSE(w.isNull());
    // The unbilled account was valid, but Cancel on the type question for another box must hold
    // back the whole set.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME = 'ITEM_UNBILLED'")), QStringLiteral("0"));

    Pick(w->Boxes[4], QStringLiteral("510200"));
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    // The two defaults present from the start are still there beside the three new ones, each name
    // once.
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME || '=' || GLACCOUNT, ';') from (select * from DEFACCNT order by NAME)")),
              QStringLiteral("DIFFUNBILLED=510200;ITEM_GOODINTRANSIT=110200;ITEM_INVENTORY=110100;ITEM_SALESDISCOUNT=410300;"
                             "ITEM_UNBILLED=210500"));
    // The item is updated as well. SALESDISCOUNTACCNT gets 410300, the default that was present
    // before and never asked for in this window.
    EXPECT_EQ(Scalar(QStringLiteral("select SALESDISCOUNTACCNT || '/' || GOODSTRANSITACCNT || '/' || UNBILLEDACCOUNT from ITEM")),
              QStringLiteral("410300/110200/210500"));
    QApplication::processEvents();
    EXPECT_TRUE(WaitFor([&] { return Replies == 1; }));
    // Handles events once more after the first reply, so that a second one still queued would be
    // counted and break the check for exactly one.
    QApplication::processEvents();
    EXPECT_EQ(Replies, 1);
}

TEST_F(DefAccver2WindowTest, OldGoodsInTransitBecomesTheUnbilledAccount)
{
    // 210500 was created with type 14, not the 9 of the inventory accounts. Stored as goods in
    // transit, it is taken over as the unbilled account, so box 2 is not asked for and box 3 is
    // asked for anew.
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_GOODINTRANSIT', '210500')"));
    ExecCommit(QStringLiteral("update ITEM set GOODSTRANSITACCNT = '210500'"));
    ScriptedDialogs dialogs;
    QPointer<TfrmDefAccver2> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->Module()->Accounts[TdmDefAccver2::tagUnbilled], QStringLiteral("210500"));
    EXPECT_FALSE(w->Boxes[2]->isVisible());
    EXPECT_TRUE(w->Boxes[3]->isVisible());
}

// "<New GL Account>" in a box opens the account card for an account of the box's type; the saved
// account fills the box and is the one saved. An account made of another type stays out.
TEST_F(DefAccver2WindowTest, NewAccountFromABoxFillsItWhenOfItsType)
{
    RegisterLedgerForms();
    // The rights are set before SignIn so that the session which opens the account card starts
    // with them.
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    ScriptedDialogs dialogs;
    QPointer<TfrmDefAccver2> w = Open();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->Boxes[1]->isVisible());
    PickNewAccountEntry(w->Boxes[1]);
    TfrmGLAccount* card = WaitForAccountCard();
    ASSERT_NE(card, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(TypeNewAccount(card, QStringLiteral("410400"), QStringLiteral("Potongan Penjualan")));
    // The account number is the data of the chosen entry, so the test compares that and not the
    // text shown in the box.
    EXPECT_TRUE(WaitFor([&] { return w->Boxes[1]->currentData().toString() == QLatin1String("410400"); }));
    EXPECT_EQ(w->Module()->Accounts[1], QStringLiteral("410400"));
    // The test never chose a type on the card, so 17 shows that the card was opened with the type
    // belonging to the box.
    EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '410400'")), QStringLiteral("17"));

    // Goods in transit asks for an inventory account; the clerk makes an expense account instead.
    PickNewAccountEntry(w->Boxes[3]);
    card = WaitForAccountCard();
    ASSERT_NE(card, nullptr);
    // Replaces the type the card came up with, so that the saved account no longer fits the box
    // that asked for it.
    card->cbAccType->setCurrentIndex(card->cbAccType->findText(QStringLiteral("Expense")));
    EXPECT_TRUE(TypeNewAccount(card, QStringLiteral("610900"), QStringLiteral("Beban Lain")));
    // Nothing is expected to change, so there is no condition to wait for. The short pause gives a
    // wrong, late filling of the box time to happen before it is checked.
    QTest::qWait(50);
    EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '610900'")), QStringLiteral("19"));
    EXPECT_EQ(w->Boxes[3]->currentData().toString(), QString());
    EXPECT_EQ(w->Module()->Accounts[3], QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Two account cards open at once, asked from the item discount and the difference unbilled
// boxes (both take revenue): each account arrives in the box it was asked from.
TEST_F(DefAccver2WindowTest, NewAccountsFromTwoBoxesAtOnceArriveEachInItsOwnBox)
{
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    ScriptedDialogs dialogs;
    QPointer<TfrmDefAccver2> w = Open();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(w->Boxes[1]->isVisible() && w->Boxes[4]->isVisible());
    PickNewAccountEntry(w->Boxes[1]);
    QPointer<TfrmGLAccount> forDiscount = WaitForAccountCard();
    ASSERT_FALSE(forDiscount.isNull());
    // Brings the asking window back to the front, since the first card is still open, before the
    // second box is used.
    w->activateWindow();
    PickNewAccountEntry(w->Boxes[4]);
    QPointer<TfrmGLAccount> forDifference;
    ASSERT_TRUE(WaitFor([&] {
        // The first card is still visible, so the search has to exclude it; otherwise the same
        // card could be found twice.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(t); c && c != forDiscount && c->isVisible())
                forDifference = c;
        return !forDifference.isNull();
    }));
    forDiscount->cbAccType->setCurrentIndex(forDiscount->cbAccType->findText(QStringLiteral("Revenue")));
    EXPECT_TRUE(TypeNewAccount(forDiscount, QStringLiteral("410400"), QStringLiteral("Potongan Penjualan")));
    EXPECT_TRUE(WaitFor([&] { return w->Boxes[1]->currentData().toString() == QLatin1String("410400"); }));
    // Checked while the second card is still unsaved: the first account must not land in the other
    // box, although its type would be accepted there.
    EXPECT_EQ(w->Module()->Accounts[4], QString());
    forDifference->cbAccType->setCurrentIndex(forDifference->cbAccType->findText(QStringLiteral("Revenue")));
    EXPECT_TRUE(TypeNewAccount(forDifference, QStringLiteral("410500"), QStringLiteral("Selisih Tagihan")));
    EXPECT_TRUE(WaitFor([&] { return w->Boxes[4]->currentData().toString() == QLatin1String("410500"); }));
    // Box 1 keeps 410400 after the second account arrives, so neither reply overwrites the other.
    EXPECT_EQ(w->Module()->Accounts[1], QStringLiteral("410400"));
    EXPECT_EQ(w->Module()->Accounts[4], QStringLiteral("410500"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// With the Indonesian setting the window reads Indonesian: its request and the caption of
// each box asked for.
TEST_F(DefAccver2WindowTest, TheRequestAndItsCaptionsReadIndonesian)
{
    // Must be in place before Open, as the texts are compared right after the window is shown.
    testsupport::ScopedIndonesianMessages indonesian;
    ScriptedDialogs dialogs;
    QPointer<TfrmDefAccver2> w = Open();
    ASSERT_FALSE(w.isNull());
    QStringList shown;
    // Only visible labels are collected. No default but the inventory one exists here, so the four
    // captions and the request make five.
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible())
            shown << l->text();
    // Sorted because the order in which findChildren returns the labels is not part of the test.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Akun Barang Belum Ditagih"), QStringLiteral("Akun Barang Dalam Perjalanan"),
                                  QStringLiteral("Akun Diskon Barang Penjualan"), QStringLiteral("Selisih Barang Belum Ditagih"),
                                  QStringLiteral("Silakan isi dulu akun bawaan untuk barang.")}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Program Akuntansi Kestrova"));
    // Puts all four accounts straight into the module without using the boxes, then closes the
    // window without OK. Slot 0 stays empty, as the boxes used here begin at 1.
    w->Module()->Accounts = {QString(), QStringLiteral("410300"), QStringLiteral("210500"), QStringLiteral("110200"),
                             QStringLiteral("510200")};
    w->close();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
}

} // namespace
