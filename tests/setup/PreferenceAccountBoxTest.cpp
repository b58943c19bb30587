// The account boxes of the preferences window and its skin page as a clerk uses them: a new
// account made from a list's "<New GL Account>" entry arrives in the slot it was asked from;
// every box refuses an account that would leave the books inconsistent, with the window's
// message and nothing saved; the skin page changes the main window's look at once, Cancel
// brings the stored look back and OK stores it; settings without a box keep their values.

#include "AccountCardSteps.h"
#include "PreferenceWindowFixture.h"

#include "core/UtilitySettings.h"
#include "ledger/GLAccountForm.h"
#include "ledger/LedgerForms.h"
#include "settings/Registry.h"
#include "setup/PreferenceDM.h"
#include "support/QStringPrint.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>

using namespace setuptest;

namespace {

TEST_F(PreferenceWindowTest, NewAccountFromASlotListArrivesInThatSlotAndIsSaved)
{
    RegisterLedgerForms();
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    // A clerk without the right to make accounts is refused by the account page; the slot stays.
    ChoosePage(w, QStringLiteral("Taxation"));
    PickNewAccountEntry(w->SlotCombos[24]);
    EXPECT_EQ(WaitForAccountCard(300), nullptr);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(w->SlotEdits[24]->text(), QString());
    Errors.clear();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    struct Case { const char* page; int slot; const char* number; const char* name; int type; const char* currency; };
    const Case cases[] = {
        {"Taxation", 24, "620100", "Beban Pajak", 19, "null"},
        {"Currency Default Accnt.", 14, "210200", "Hutang Dagang Baru", 13, "1"},
        {"Item Default Accnt", 2, "410300", "Penjualan Jasa", 17, "null"},
        // Retained earnings are made as equity: a cash/bank account could never be taken.
        {"Company", 20, "320100", "Laba Ditahan Baru", 16, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ChoosePage(w, QString::fromLatin1(c.page));
        PickNewAccountEntry(w->SlotCombos[size_t(c.slot)]);
        TfrmGLAccount* card = WaitForAccountCard();
        ASSERT_NE(card, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
        // Closed again, the list's first entry is empty as before.
        EXPECT_EQ(w->SlotCombos[size_t(c.slot)]->itemText(0), QString());
        EXPECT_TRUE(TypeNewAccount(card, QString::fromLatin1(c.number), QString::fromLatin1(c.name)))
            << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return w->SlotEdits[size_t(c.slot)]->text() == QLatin1String(c.number); }));
        EXPECT_EQ(w->SlotCombos[size_t(c.slot)]->currentText(), QString::fromLatin1(c.name));
        EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE || ':' || coalesce(CURRENCYID, 'null') from GLACCNT "
                                        "where GLACCOUNT = '%1'").arg(QLatin1String(c.number))),
                  QStringLiteral("%1:%2").arg(c.type).arg(QLatin1String(c.currency)));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME || '=' || GLACCOUNT, ';') from (select NAME, GLACCOUNT from "
                                    "DEFACCNT where GLACCOUNT is not null order by NAME)")),
              QStringLiteral("1 Account Payable=210200;INCOME_TAX=620100;ITEM_SALES=410300;RETAINED_EARNING=320100"));
}

// A new account the card made of a type the slot does not take is reported as a typed one
// would be, and the slot stays empty.
TEST_F(PreferenceWindowTest, NewAccountTheSlotCannotTakeIsReportedAndLeftOut)
{
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Currency Default Accnt."));
    PickNewAccountEntry(w->SlotCombos[18]);
    TfrmGLAccount* card = WaitForAccountCard();
    ASSERT_NE(card, nullptr);
    // The clerk makes it an equity account instead of the expense offered.
    card->cbAccType->setFocus();
    card->cbAccType->setCurrentIndex(card->cbAccType->findText(QStringLiteral("Equity")));
    EXPECT_TRUE(TypeNewAccount(card, QStringLiteral("330100"), QStringLiteral("Modal Lain")));
    EXPECT_TRUE(WaitFor([&] { return !Errors.isEmpty(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '330100'")), QStringLiteral("16"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Account type must be Revenue/Expense/Other Expense/Other Income")});
    EXPECT_EQ(w->SlotEdits[18]->text(), QString());
    EXPECT_EQ(w->SlotCombos[18]->currentData().toString(), QString());
}

// Two account cards open at once, asked from two lists: each new account arrives in the slot
// whose list it was asked from, whichever card is saved first.
TEST_F(PreferenceWindowTest, NewAccountsFromTwoListsAtOnceArriveEachInItsOwnSlot)
{
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    PickNewAccountEntry(w->SlotCombos[2]);
    QPointer<TfrmGLAccount> forSales = WaitForAccountCard();
    ASSERT_FALSE(forSales.isNull());
    w->activateWindow();
    PickNewAccountEntry(w->SlotCombos[3]);
    QPointer<TfrmGLAccount> forReturns;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(t); c && c != forSales && c->isVisible())
                forReturns = c;
        return !forReturns.isNull();
    }));
    EXPECT_TRUE(TypeNewAccount(forSales, QStringLiteral("410300"), QStringLiteral("Penjualan Jasa")));
    EXPECT_TRUE(WaitFor([&] { return w->SlotEdits[2]->text() == QLatin1String("410300"); }));
    EXPECT_EQ(w->SlotEdits[3]->text(), QString());
    EXPECT_TRUE(TypeNewAccount(forReturns, QStringLiteral("410400"), QStringLiteral("Retur Jasa")));
    EXPECT_TRUE(WaitFor([&] { return w->SlotEdits[3]->text() == QLatin1String("410400"); }));
    EXPECT_EQ(w->SlotEdits[2]->text(), QStringLiteral("410300"));
    EXPECT_EQ(w->SlotCombos[3]->currentText(), QStringLiteral("Retur Jasa"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The clerk closes the preferences window while the account card it opened is still open: the
// card is then saved (or closed) on its own, and nothing is handed to the window that is gone.
TEST_F(PreferenceWindowTest, AccountCardOutlivingTheWindowThatOpenedItIsSavedOnItsOwn)
{
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    SignIn(1);
    ScriptedDialogs dialogs;
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "saved" : "closed");
        QPointer<TfrmPreference> w = Open();
        ASSERT_FALSE(w.isNull());
        ChoosePage(w, QStringLiteral("Taxation"));
        PickNewAccountEntry(w->SlotCombos[24]);
        QPointer<TfrmGLAccount> card = WaitForAccountCard();
        ASSERT_FALSE(card.isNull());
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return w.isNull(); }));
        // The memory the window held is taken for other work meanwhile.
        std::vector<std::unique_ptr<unsigned char[]>> reused;
        for (int i = 0; i < 64; ++i) {
            reused.emplace_back(new unsigned char[sizeof(TfrmPreference)]);
            std::fill_n(reused.back().get(), sizeof(TfrmPreference), 0xA5);
        }
        if (save) {
            EXPECT_TRUE(TypeNewAccount(card, QStringLiteral("620100"), QStringLiteral("Beban Pajak")));
        } else {
            card->Close();
            EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        }
        QApplication::processEvents();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '620100'")), QStringLiteral("19"));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'INCOME_TAX'")), QString());
}

class PreferenceRefusalTest : public PreferenceWindowTest {
protected:
    void SetUp() override
    {
        PreferenceWindowTest::SetUp();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (2, 'USD', 15000, 0)"));
        const char* accounts[][6] = {
            {"120100", "Uang Muka Lama", "10", "null", "1", "null"},
            {"130000", "Piutang Lain", "10", "null", "0", "null"},
            {"130100", "Piutang Karyawan", "10", "null", "0", "'130000'"},
            {"210900", "Hutang USD", "13", "2", "0", "null"},
        };
        for (const auto& a : accounts)
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED, "
                                      "PARENTACCOUNT, SUBACCOUNT) values ('%1', '%2', %3, %4, %5, %6, %7)")
                           .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3]),
                                QLatin1String(a[4]), QLatin1String(a[5]),
                                QLatin1String(qstrcmp(a[5], "null") ? "1" : "0")));
    }
};

// Every account box the clerk can reach, each with every account that would leave the books
// inconsistent: the window's message, the focus kept in the box, and nothing saved.
TEST_F(PreferenceRefusalTest, EveryAccountBoxRefusesWhatWouldLeaveTheBooksInconsistent)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    // The pages of production, cost centres and job costing are opened as a clerk does.
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkManufacturing");
    Click(w, "chkCostCenter");
    Click(w, "chkMultiProject");
    ChoosePage(w, QStringLiteral("Job Costing"));
    Click(w, "chkUpdateJC");

    struct Box { const char* page; const char* edit; };
    const Box boxes[] = {
        {"Company", "editRE"},
        {"Currency Default Accnt.", "editAP"}, {"Currency Default Accnt.", "editAR"},
        {"Currency Default Accnt.", "editSalesDisc"}, {"Currency Default Accnt.", "editReal"},
        {"Currency Default Accnt.", "editUnreal"}, {"Currency Default Accnt.", "editSalesDP"},
        {"Currency Default Accnt.", "editPurchaseDP"},
        {"Item Default Accnt", "editInventory"}, {"Item Default Accnt", "editSales"},
        {"Item Default Accnt", "editSalesRet"}, {"Item Default Accnt", "EditItemDiscount"},
        {"Item Default Accnt", "editCOGS"}, {"Item Default Accnt", "editPurchaseRet"},
        {"Item Default Accnt", "editPurchase"}, {"Item Default Accnt", "edtUnbilled"},
        {"Item Default Accnt", "edtGoodINtransit"},
        {"Production Def. Accnt.", "editWIPInventory"}, {"Production Def. Accnt.", "editVariance"},
        {"Production Def. Accnt.", "EditConvCost"},
        {"Purchases", "edtDiffUnbilled"},
        {"Cost & Profit Center", "editExpenseAcc"}, {"Cost & Profit Center", "editPDPAccount"},
        {"Cost & Profit Center", "editPDDAccount"}, {"Cost & Profit Center", "editSalesAccount"},
        {"Cost & Profit Center", "editCOGSAccount"},
        {"Job Costing", "editAccountJC"},
        {"Taxation", "edtIncometax"},
    };
    struct Refused { const char* account; const char* message; };
    const Refused everywhere[] = {
        {"999999", "Account No.999999 not found"},
        {"120100", "Account No.120100 has been suspended"},
        {"130000", "Account No.130000 is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"},
        {"111000", "Account No.111000 (Cash/Bank) can not be used"},
    };
    // The boxes whose use allows only some types, with an account of another type.
    struct Strict { const char* edit; const char* account; const char* message; };
    const Strict strict[] = {
        {"editAP", "410100", "Account Type must be Account Payable"},
        {"editSalesDP", "410100", "Account Type must be Account Payable"},
        {"editAR", "410100", "Account Type must be Account Receivable"},
        {"editPurchaseDP", "410100", "Account Type must be Account Receivable"},
        {"editReal", "310100", "Account type must be Revenue/Expense/Other Expense/Other Income"},
        {"editUnreal", "310100", "Account type must be Revenue/Expense/Other Expense/Other Income"},
        {"editWIPInventory", "410100", "Account type must be Inventory"},
        {"editVariance", "410100", "Account type must be Cost of Goods Sold"},
        {"EditConvCost", "410100", "Account type must be Expense/Other Expense/Cost of Goods Sold"},
        {"editExpenseAcc", "410100", "Account type must be Expense/Other Expense/Cost of Goods Sold/Other Current Asset"},
        // A payable account of another currency.
        {"editAP", "210900", "Can not assign 210900 for currency: IDR"},
    };
    auto attempt = [&](const Box& b, const char* account, const char* message) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(b.edit), QLatin1String(account)).toStdString());
        ChoosePage(w, QString::fromLatin1(b.page));
        auto* edit = Control<QLineEdit>(w, b.edit);
        const int slot = edit->property("Tag").toInt();
        const QString comboBefore = w->SlotCombos[size_t(slot)]->currentData().toString();
        const QString before = edit->text();
        Errors.clear();
        TypeAccount(w, b.edit, QString::fromLatin1(account));
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(message)});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(w->SlotCombos[size_t(slot)]->currentData().toString(), comboBefore);
        // Back to what the box held: Escape where the box knows it, otherwise emptied.
        const bool escapable = (slot >= 1 && slot <= 9) || (slot >= 14 && slot <= 20) || (slot >= 22 && slot <= 26);
        if (escapable) {
            QTest::keyClick(edit, Qt::Key_Escape);
            EXPECT_EQ(edit->text(), before);
        } else {
            TypeInto(w, b.edit, QString());
        }
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(Errors.size() == 1) << Errors.join(QLatin1Char('|')).toStdString();
    };
    for (const Box& b : boxes)
        for (const Refused& r : everywhere)
            attempt(b, r.account, r.message);
    for (const Strict& s : strict)
        for (const Box& b : boxes)
            if (qstrcmp(b.edit, s.edit) == 0)
                attempt(b, s.account, s.message);

    // The job-cost account is required while differences are saved to it.
    Errors.clear();
    Save(w);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Job Cost Account has not been entered")});
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME, ';') from DEFACCNT where GLACCOUNT is not null")),
              QStringLiteral("RETAINED_EARNING"));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("0000000000000000000000000000"));
}

// OK reached while an account is still in its box, not yet checked (clicked, or Alt+O), or the
// currency changed under it: the account is checked as leaving the box would, refused with the
// box's message, the focus back in the box and nothing saved; an account that is fine is saved.
TEST_F(PreferenceRefusalTest, AccountStillInItsBoxIsCheckedByOK)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '210100')"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    const QString stored = QStringLiteral("select list(NAME || '=' || GLACCOUNT, ';') from (select NAME, GLACCOUNT from "
                                          "DEFACCNT where GLACCOUNT is not null order by NAME)");
    const QString before = Scalar(stored);
    struct Case { const char* page; const char* edit; const char* account; bool altO; const char* message; };
    const Case cases[] = {
        {"Taxation", "edtIncometax", "111000", false, "Account No.111000 (Cash/Bank) can not be used"},
        {"Company", "editRE", "999999", true, "Account No.999999 not found"},
        {"Currency Default Accnt.", "editAP", "410100", false, "Account Type must be Account Payable"},
        {"Currency Default Accnt.", "editAP", "210900", true, "Can not assign 210900 for currency: IDR"},
        {"Item Default Accnt", "editInventory", "130000", false,
         "Account No.130000 is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"},
        {"Item Default Accnt", "editSales", "120100", true, "Account No.120100 has been suspended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.edit), QLatin1String(c.account)).toStdString());
        ChoosePage(w, QString::fromLatin1(c.page));
        auto* edit = Control<QLineEdit>(w, c.edit);
        const QString held = edit->text();
        Errors.clear();
        TypeInto(w, c.edit, QString::fromLatin1(c.account));
        if (c.altO) {
            QTest::keyClick(edit, Qt::Key_O, Qt::AltModifier);
            QTest::qWait(300);
        } else {
            Save(w);
        }
        QApplication::processEvents();
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(w->btnOK->isEnabled());
        EXPECT_EQ(Scalar(stored), before);
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), held);
    }
    // The currency turned with the mouse wheel over its list while an account is still in its
    // box: checked first, and the currency stays.
    ChoosePage(w, QStringLiteral("Currency Default Accnt."));
    Errors.clear();
    TypeInto(w, "editAP", QStringLiteral("410100"));
    QComboBox* currency = w->cboCurrency;
    ASSERT_EQ(currency->currentText(), QStringLiteral("IDR"));
    const QPoint at(currency->width() / 2, currency->height() / 2);
    QWheelEvent wheel(at, currency->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(currency, &wheel);
    QApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Account Type must be Account Payable")});
    EXPECT_EQ(currency->currentText(), QStringLiteral("IDR"));
    EXPECT_TRUE(w->SlotEdits[14]->hasFocus());
    QTest::keyClick(w->SlotEdits[14], Qt::Key_Escape);
    EXPECT_EQ(w->SlotEdits[14]->text(), QStringLiteral("210100"));
    // Left as it was, the wheel moves on to the next currency.
    QApplication::sendEvent(currency, &wheel);
    QApplication::processEvents();
    EXPECT_EQ(currency->currentText(), QStringLiteral("USD"));
    EXPECT_EQ(Scalar(stored), before);
    // An unusual type asks at OK as on leaving; Cancel keeps the window open, nothing saved.
    Errors.clear();
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    dialogs.Answer(mrCancel);
    TypeInto(w, "editSales", QStringLiteral("510100"));
    Save(w);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Sales Account usually is a/an Revenue, do you want to continue?")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->SlotEdits[2]->hasFocus());
    EXPECT_EQ(Scalar(stored), before);
    // Fine accounts typed and not left are saved.
    TypeInto(w, "editSales", QStringLiteral("410100"));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(stored), QStringLiteral("1 Account Payable=210100;ITEM_SALES=410100;RETAINED_EARNING=310100"));
}

// The skin page as a clerk tries it: the main window follows each click at once, Cancel brings
// the stored look back, and OK stores the chosen skin and colour.
class PreferenceSkinTest : public PreferenceWindowTest {
protected:
    void Hook(TfrmPreference* w)
    {
        ASSERT_TRUE(Skins.isValid());
        for (const char* name : {"KESTROVA Default", "Biru"}) {
            QFile f(QDir(Skins.path()).filePath(QString::fromLatin1(name) + QStringLiteral(".ssk")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        w->SkinFolder = Skins.path();
        w->FillSkins();
        w->SetMainSkinActive = [this](bool on) { Look << (on ? QStringLiteral("skin on") : QStringLiteral("skin off")); };
        w->ApplyMainSkin = [this](const QString& file) { Look << QStringLiteral("apply ") + QFileInfo(file).fileName(); };
        w->RefreshMainColor = [this](TColor c) { Look << QStringLiteral("color %1").arg(c, 6, 16, QLatin1Char('0')); };
        w->AskColor = [](TColor& c) {
            c = 0x00336699;
            return true;
        };
    }
    QTemporaryDir Skins;
    QStringList Look;
};

TEST_F(PreferenceSkinTest, ClicksChangeTheLookAtOnceAndCancelRestoresTheStoredOne)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    Hook(w);
    ChoosePage(w, QStringLiteral("Skin Option"));
    auto enabled = [&](const char* name) { return Control(w, name)->isEnabled(); };
    // Classic as stored: the colour buttons, not the skin ones.
    EXPECT_FALSE(enabled("listSkin"));
    EXPECT_FALSE(enabled("btnApply"));
    EXPECT_TRUE(enabled("btnChangeColor"));
    Click(w, "btnChangeColor");
    Click(w, "btnDefaultColor");
    EXPECT_EQ(Look, (QStringList{"color 336699", "color a7844e"}));
    Look.clear();

    Click(w, "rbSkin");
    EXPECT_EQ(Look, (QStringList{"skin on", "apply KESTROVA Default.ssk"}));
    EXPECT_TRUE(enabled("listSkin"));
    EXPECT_FALSE(enabled("btnChangeColor"));
    EXPECT_FALSE(enabled("btnApply"));
    auto* list = Control<QListWidget>(w, "listSkin");
    const auto biru = list->findItems(QStringLiteral("Biru"), Qt::MatchExactly);
    ASSERT_EQ(biru.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(biru.first()).center());
    EXPECT_TRUE(enabled("btnApply"));
    Look.clear();
    Click(w, "btnApply");
    EXPECT_FALSE(enabled("btnApply"));
    Click(w, "btnDefaultSkin");
    EXPECT_EQ(Look, (QStringList{"apply Biru.ssk", "apply KESTROVA Default.ssk"}));
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("KESTROVA Default"));

    Look.clear();
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Look, (QStringList{"skin off", "color a7844e"}));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), false));
}

TEST_F(PreferenceSkinTest, ChosenSkinAndColourAreStoredAndASkinMustBeChosen)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    Hook(w);
    ChoosePage(w, QStringLiteral("Skin Option"));
    Click(w, "btnChangeColor");
    // Skinned with no skin file there: the clerk is told, and OK asks for a skin.
    QDir(Skins.path()).removeRecursively();
    w->FillSkins();
    Click(w, "rbSkin");
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Skin KESTROVA Default not found")});
    Save(w);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Please select a skin")});
    ASSERT_FALSE(w.isNull());
    Errors.clear();
    Click(w, "rbClassic");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), true));
    TColor stored = 0;
    EXPECT_TRUE(TryStringToColor(reg.ReadString(QStringLiteral("Preferences"), QStringLiteral("ExplorerColor"), QString()), stored));
    EXPECT_EQ(stored, TColor(0x00336699));

    // Skinned with a skin chosen: stored, and applied once by OK.
    ASSERT_TRUE(QDir().mkpath(Skins.path()));
    w = Open();
    ASSERT_FALSE(w.isNull());
    Hook(w);
    ChoosePage(w, QStringLiteral("Skin Option"));
    Click(w, "rbSkin");
    auto* list = Control<QListWidget>(w, "listSkin");
    const auto biru = list->findItems(QStringLiteral("Biru"), Qt::MatchExactly);
    ASSERT_EQ(biru.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(biru.first()).center());
    Look.clear();
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Look, QStringList{QStringLiteral("apply Biru.ssk")});
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("SkinName"), QString()), QStringLiteral("Biru"));
}

// Settings that have no box on the pages (the start of the fiscal year, the paper lengths,
// the fiscal settlement choices) keep what they held through a save of something else.
TEST_F(PreferenceWindowTest, SettingsWithoutABoxKeepTheirValues)
{
    ExecCommit(QStringLiteral("update COMPANY set STARTMONTH = 4, STARTDAY = 15"));
    {
        auto db = OpenCompany(Company.Path());
        TdmPreference module(nullptr, db.get(), nullptr, 1);
        module.OpenData();
        module.LoadUserPreferences();
        TUserPreference u = module.UserPreference;
        u.FullLength = QStringLiteral("70");
        u.FullDetail = QStringLiteral("44");
        u.HalfLength = QStringLiteral("33");
        u.IncludeARFiscal = 2;
        u.IncludeAPFiscal = 1;
        u.DisplayCurrencyCent = false;
        module.SaveUserPreferences(u);
    }
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(Control(w, "cboStartmonth")->isVisibleTo(w));
    EXPECT_FALSE(Control(w, "editFullLength")->isVisibleTo(w));
    EXPECT_EQ(Control<QComboBox>(w, "cboStartmonth")->currentText(), QStringLiteral("April"));
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select STARTMONTH || ':' || STARTDAY || ':' || RESERVED1 from COMPANY")),
              QStringLiteral("4:15:0100000000000010000000000000"));
    auto db = OpenCompany(Company.Path());
    TdmPreference module(nullptr, db.get(), nullptr, 1);
    module.OpenData();
    module.LoadUserPreferences();
    const TUserPreference& u = module.UserPreference;
    EXPECT_EQ(QStringList({u.FullLength, u.FullDetail, u.HalfLength}), (QStringList{"70", "44", "33"}));
    EXPECT_EQ(u.IncludeARFiscal, 2);
    EXPECT_EQ(u.IncludeAPFiscal, 1);
    EXPECT_FALSE(u.DisplayCurrencyCent);
}

} // namespace

namespace {

// Another workstation saves default accounts while this clerk's preferences window is open: the
// accounts arrive in the slots the clerk has not touched, the slot the clerk changed keeps the
// clerk's account, and the clerk's save writes no stale account back over the other user's.
TEST_F(PreferenceWindowTest, AnotherUsersSavedAccountsArriveAndSurviveTheSave)
{
    ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '410100')"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    EXPECT_EQ(w->SlotEdits[2]->text(), QStringLiteral("410100"));
    TypeAccount(w, "editInventory", QStringLiteral("110100"));
    // The clerk is still typing into another box when the other user's accounts arrive.
    TypeInto(w, "editPurchase", QStringLiteral("999999"));
    {
        auto db = OpenCompany(Company.Path());
        TdmPreference other(nullptr, db.get(), nullptr, 2);
        other.OpenData();
        other.SaveItemDefaultAccounts(QStringLiteral("410200"), QString(), QString(), QStringLiteral("510100"), QString(),
                                      QString(), QString(), QString(), QString(), true);
        other.SaveIncomeTaxAccount(QStringLiteral("610100"));
        other.WorkTransaction()->Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return w->SlotEdits[2]->text() == QLatin1String("410200"); }));
    EXPECT_EQ(w->SlotCombos[2]->currentText(), QStringLiteral("Retur Penjualan"));
    EXPECT_EQ(w->SlotEdits[5]->text(), QStringLiteral("510100"));
    EXPECT_EQ(w->SlotEdits[24]->text(), QStringLiteral("610100"));
    EXPECT_EQ(w->SlotEdits[1]->text(), QStringLiteral("110100"));
    EXPECT_EQ(w->SlotCombos[1]->currentText(), QStringLiteral("Persediaan"));
    // The text being typed stays and is still checked when the clerk leaves the box.
    EXPECT_EQ(w->SlotEdits[7]->text(), QStringLiteral("999999"));
    EXPECT_TRUE(w->SlotEdits[7]->hasFocus());
    QTest::keyClick(w->SlotEdits[7], Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Account No.999999 not found")});
    QTest::keyClick(w->SlotEdits[7], Qt::Key_Escape);
    EXPECT_EQ(w->SlotEdits[7]->text(), QString());
    Errors.clear();
    // Saved again by the other user after the clerk's last look: the save still keeps it.
    ExecCommit(QStringLiteral("update DEFACCNT set GLACCOUNT = '410100' where NAME = 'ITEM_SALES'"));
    w->SlotEdits[2]->setText(QStringLiteral("410200"));  // as shown before the change arrived
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME || '=' || GLACCOUNT, ';') from (select NAME, GLACCOUNT from "
                                    "DEFACCNT where GLACCOUNT is not null order by NAME)")),
              QStringLiteral("INCOME_TAX=610100;ITEM_COGS=510100;ITEM_INVENTORY=110100;ITEM_SALES=410100;"
                             "RETAINED_EARNING=310100"));
}

} // namespace

namespace {

// Another user adds an account while the window is open: the lists offer it at once, and every
// account the clerk has typed stays in its boxes.
TEST_F(PreferenceWindowTest, AccountAnotherUserAddsIsOfferedAndTypedAccountsStay)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    TypeAccount(w, "editSales", QStringLiteral("410100"));
    TypeAccount(w, "editCOGS", QStringLiteral("510100"));
    ASSERT_EQ(w->SlotCombos[2]->findData(QStringLiteral("410900")), -1);
    {
        SecondUser other(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, "
                                                        "SUSPENDED) values ('410900', 'Penjualan Lain', 17, 0)"));
        other.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return w->SlotCombos[2]->findData(QStringLiteral("410900")) >= 0; }));
    EXPECT_GE(w->SlotCombos[30]->findData(QStringLiteral("410900")), 0);  // the project revenue list too
    EXPECT_EQ(w->SlotEdits[2]->text(), QStringLiteral("410100"));
    EXPECT_EQ(w->SlotCombos[2]->currentText(), QStringLiteral("Penjualan"));
    EXPECT_EQ(w->SlotEdits[5]->text(), QStringLiteral("510100"));
    EXPECT_EQ(w->SlotCombos[5]->currentText(), QStringLiteral("HPP"));
    // The new account is picked from the list as a clerk does, by keyboard in the closed list.
    QComboBox* sales = w->SlotCombos[2];
    sales->setFocus();
    const int at = sales->findData(QStringLiteral("410900"));
    while (sales->currentIndex() < at)
        QTest::keyClick(sales, Qt::Key_Down);
    while (sales->currentIndex() > at)
        QTest::keyClick(sales, Qt::Key_Up);
    EXPECT_EQ(w->SlotEdits[2]->text(), QStringLiteral("410900"));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_SALES'")), QStringLiteral("410900"));
}

// The list a clerk picks from may be older than another user's change: an account suspended in
// the meantime is not taken, and the boxes stay as they were.
TEST_F(PreferenceWindowTest, AccountSuspendedSinceTheListWasReadIsNotTakenFromIt)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    QComboBox* sales = w->SlotCombos[2];
    const int at = sales->findData(QStringLiteral("410100"));
    ASSERT_GT(at, 0);
    {
        SecondUser other(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '410100'"));
        other.Commit();
    }
    // Picked by keyboard in the closed list before the window has heard of the change.
    sales->setFocus();
    sales->setCurrentIndex(at - 1);
    QTest::keyClick(sales, Qt::Key_Down);
    EXPECT_EQ(w->SlotEdits[2]->text(), QString());
    EXPECT_EQ(sales->currentData().toString(), QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Once it has, the list no longer offers it; OK stores no sales account.
    EXPECT_TRUE(WaitFor([&] { return sales->findData(QStringLiteral("410100")) < 0; }));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME = 'ITEM_SALES' and GLACCOUNT is not null")),
              QStringLiteral("0"));
}

} // namespace
