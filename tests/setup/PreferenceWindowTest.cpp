// The preferences window as a clerk uses it from the menu: each page chosen in the list at the
// left, its boxes clicked or typed into (Tab leaving an account box), saved with OK, the window
// reopened and read back, and what the database and the user's settings hold; the company-wide
// preference object every open window reads follows the save through the database events;
// refused accounts keep the window open with nothing saved; a restricted user sees three pages.

#include "PreferenceWindowFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ProductFeaturesSetting.h"

#include "core/PreferenceData.h"
#include "fb/IBEvents.h"
#include "setup/PreferenceDM.h"
#include "setup/PreferenceForm.h"
#include "core/UtilitySettings.h"
#include "core/TextConstants.h"
#include "shell/ResourceStringUnit.h"
#include "core/PrefrencesReminder.h"
#include "support/QStringPrint.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace setuptest;

namespace {

TEST_F(PreferenceWindowTest, EachPageIsChangedSavedAndReadBack)
{
    // Departments are a product feature the installation turns on.
    testsupport::TProductFeaturesSetting features;
    // The company-wide preferences every window reads, listening for the company's events.
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->Reload();
    ASSERT_TRUE(WaitFor([] { return !GetPreferenceData()->Events()->AwaitingFirstAnswer(); }));
    ASSERT_FALSE(GetPreferenceData()->MultiWarehouse);

    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->PageCaptions(), (QStringList{"Company", "Feature", "Currency Default Accnt.", "Item Default Accnt",
                                              "Templates Setting", "Reminder", "Sales", "Purchases", "Job Costing",
                                              "Font Setting", "Taxation", "Miscellaneous", "Skin Option"}));
    EXPECT_EQ(w->SlotEdits[20]->text(), QStringLiteral("310100"));

    struct Step { const char* page; const char* control; const char* account; };
    const Step steps[] = {
        {"Company", "chkconfirm", nullptr},           // user setting off
        {"Feature", "chkMultiWarehouse", nullptr},    // company switch on
        {"Feature", "chkCostCenter", nullptr},
        {"Feature", "chkMultiDept", nullptr},
        {"Item Default Accnt", "editSales", "410100"},
        {"Item Default Accnt", "editInventory", "110100"},
        {"Item Default Accnt", "editCOGS", "510100"},
        {"Currency Default Accnt.", "editAP", "210100"},
        {"Currency Default Accnt.", "editAR", "110300"},
        {"Sales", "cbErrorCOGS", nullptr},
        {"Sales", "cbRememberCust", nullptr},
        {"Purchases", "cbRememberVendor", nullptr},
        {"Taxation", "edtIncometax", "610100"},
        {"Taxation", "cbkIncludeCode", nullptr},
        {"Miscellaneous", "cbAutoSearchForm", nullptr},
        {"Miscellaneous", "rbEnglish", nullptr},
    };
    for (const Step& s : steps) {
        ChoosePage(w, QString::fromLatin1(s.page));
        if (s.account)
            TypeAccount(w, s.control, QString::fromLatin1(s.account));
        else
            Click(w, s.control);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w->PageCaptions().contains(QStringLiteral("Cost & Profit Center")));
    EXPECT_FALSE(Control<QCheckBox>(w, "cbWarnCOGS")->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(w, "cbAutoSearchOnDesc")->isEnabled());
    ChoosePage(w, QStringLiteral("Font Setting"));
    Click(w, "optLargeFont");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));

    // The database, the company-wide preferences reloaded through the events, the registry.
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("1000000010000010000010000000"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME || '=' || GLACCOUNT, ';') from (select NAME, GLACCOUNT from "
                                    "DEFACCNT where GLACCOUNT is not null order by NAME)")),
              QStringLiteral("1 Account Payable=210100;1 Account Receivable=110300;INCOME_TAX=610100;ITEM_COGS=510100;"
                             "ITEM_INVENTORY=110100;ITEM_SALES=410100;RETAINED_EARNING=310100"));
    EXPECT_TRUE(WaitFor([] { return GetPreferenceData()->MultiWarehouse && GetPreferenceData()->MultiDepartment &&
                                    GetPreferenceData()->IncomeTaxAccount == QLatin1String("610100"); }));
    EXPECT_TRUE(GetPreferenceData()->CodeInTaxInvoiceNo);

    w = Open();
    ASSERT_FALSE(w.isNull());
    auto checked = [&](const char* name) { return Control<QAbstractButton>(w, name)->isChecked(); };
    EXPECT_FALSE(checked("chkconfirm"));
    EXPECT_TRUE(checked("chkMultiWarehouse"));
    EXPECT_TRUE(checked("chkCostCenter"));
    EXPECT_TRUE(checked("chkMultiDept"));
    EXPECT_TRUE(checked("cbErrorCOGS"));
    EXPECT_TRUE(checked("cbRememberCust"));
    EXPECT_TRUE(checked("cbRememberVendor"));
    EXPECT_TRUE(checked("cbkIncludeCode"));
    EXPECT_FALSE(checked("cbAutoSearchForm"));
    EXPECT_TRUE(checked("rbEnglish"));
    EXPECT_TRUE(checked("optLargeFont"));
    EXPECT_EQ(w->SlotEdits[2]->text(), QStringLiteral("410100"));
    EXPECT_EQ(w->SlotCombos[2]->currentText(), QStringLiteral("Penjualan"));
    EXPECT_EQ(w->SlotEdits[24]->text(), QStringLiteral("610100"));
    ChoosePage(w, QStringLiteral("Currency Default Accnt."));
    EXPECT_EQ(w->cboCurrency->currentText(), QStringLiteral("IDR"));
    EXPECT_EQ(w->SlotEdits[14]->text(), QStringLiteral("210100"));
    EXPECT_EQ(w->SlotEdits[15]->text(), QStringLiteral("110300"));
    FreePreferenceData();
}

// The clerk at the keyboard: the window opens on the page list, Down chooses "Feature", Tab goes
// into that page (its first box, then the second, "Multi Warehouse"), Space ticks it, Alt+O
// saves.
TEST_F(PreferenceWindowTest, TabGoesFromThePageListIntoThePageShown)
{
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    ASSERT_EQ(QApplication::focusWidget(), w->lstSelection);
    QTest::keyClick(w->lstSelection, Qt::Key_Down);
    ASSERT_EQ(w->lstSelection->currentItem(), w->PageItem(QStringLiteral("Feature")));
    QTest::keyClick(w->lstSelection, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(w, "cboUseCategory"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Control(w, "chkMultiWarehouse"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(Control<QCheckBox>(w, "chkMultiWarehouse")->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select substring(RESERVED1 from 1 for 1) from COMPANY")), QStringLiteral("1"));
}

TEST_F(PreferenceWindowTest, RefusedAccountsKeepTheBoxAndSaveNothing)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    struct Case { const char* page; const char* box; const char* account; const char* message; };
    const Case cases[] = {
        {"Item Default Accnt", "editSales", "999999", "Account No.999999 not found"},
        {"Item Default Accnt", "editInventory", "111000", "Account No.111000 (Cash/Bank) can not be used"},
        {"Currency Default Accnt.", "editAP", "410100", "Account Type must be Account Payable"},
        {"Currency Default Accnt.", "editReal", "310100", "Account type must be Revenue/Expense/Other Expense/Other Income"},
    };
    for (const Case& c : cases) {
        Errors.clear();
        ChoosePage(w, QString::fromLatin1(c.page));
        TypeAccount(w, c.box, QString::fromLatin1(c.account));
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(Control(w, c.box)->hasFocus()) << c.box;
        // Escape puts back what the box held.
        QTest::keyClick(Control(w, c.box), Qt::Key_Escape);
        EXPECT_EQ(Control<QLineEdit>(w, c.box)->text(), QString()) << c.box;
    }
    // An unusual type that is not strict asks; Cancel keeps the box without a message.
    Errors.clear();
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    dialogs.Answer(mrCancel);
    TypeAccount(w, "editSales", QStringLiteral("510100"));
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Sales Account usually is a/an Revenue, do you want to continue?")});
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_TRUE(w->SlotEdits[2]->hasFocus());
    // The clerk takes it back (OK would check it again).
    QTest::keyClick(w->SlotEdits[2], Qt::Key_Escape);
    EXPECT_EQ(w->SlotEdits[2]->text(), QString());
    // A missing account still in the box at OK is refused and nothing is saved.
    w->SlotEdits[5]->setText(QStringLiteral("888888"));
    w->SlotCombos[5]->setCurrentIndex(w->SlotCombos[5]->findData(QStringLiteral("510100")));
    Errors.clear();
    Save(w);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Account No.888888 not found")});
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where GLACCOUNT is not null and NAME <> 'RETAINED_EARNING'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("0000000000000000000000000000"));
}

TEST_F(PreferenceWindowTest, SaveWhileAnotherUserHoldsTheCompanyRowIsRefusedAndCanBeRetried)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    ChoosePage(w, QStringLiteral("Item Default Accnt"));
    TypeAccount(w, "editSales", QStringLiteral("410100"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update COMPANY set PHONENO = '021-1'"));
        Save(w);
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Can not saved, it is being saved/Edited by another user.")});
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->btnOK->isEnabled());
        other.Commit();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME = 'ITEM_SALES'")), QStringLiteral("0"));
    Errors.clear();
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 || '/' || PHONENO from COMPANY")),
              QStringLiteral("0100000000000010000000000000/021-1"));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_SALES'")), QStringLiteral("410100"));
}

TEST_F(PreferenceWindowTest, RestrictedUserSeesFontMiscellaneousAndSkin)
{
    SignIn(2);
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->PageCaptions(), (QStringList{"Font Setting", "Miscellaneous", "Skin Option"}));
    EXPECT_EQ(w->PageControl1->currentWidget()->objectName(), QStringLiteral("tsFont"));
    ChoosePage(w, QStringLiteral("Miscellaneous"));
    EXPECT_FALSE(Control(w, "pnl")->isVisible());
    EXPECT_FALSE(Control(w, "chkEditInvNo")->isEnabled());
}

} // namespace

namespace {

// Another workstation saves the company switches while this clerk's preferences window is open:
// what it saved shows in the open window as the company's event arrives, the switch the clerk
// changed keeps the clerk's choice, and the clerk's save keeps both.
TEST_F(PreferenceWindowTest, AnotherUsersSavedSwitchesArriveInTheOpenWindowAndSurviveItsSave)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    Click(w, "chkDoubleQty");
    {
        auto db = OpenCompany(Company.Path());
        TdmPreference other(nullptr, db.get(), nullptr, 2);
        other.OpenData();
        TCompanyPreferenceValues v = other.Working;
        v.MultiWarehouse = true;
        v.Manufacturing = true;
        v.ControlQtyMeasurement = false;
        other.SaveCompanyPreferences(v);
        other.WorkTransaction()->Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return Control<QCheckBox>(w, "chkMultiWarehouse")->isChecked(); }));
    EXPECT_TRUE(Control<QCheckBox>(w, "chkManufacturing")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w, "chkMultiUnit")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w, "chkDoubleQty")->isChecked());
    // The clerk turns the arrived warehouse switch off again, then saves.
    Click(w, "chkMultiWarehouse");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("0100000100000010000001000000"));
}

// The merge behind it, value by value: the clerk's change wins, everything else is the stored one.
TEST_F(PreferenceWindowTest, MergeTakesTheClerksChangesOverTheStoredValues)
{
    TCompanyPreferenceValues shown;
    shown.StartMonth = 1;
    TCompanyPreferenceValues mine = shown;
    mine.MultiUnit = true;          // changed here
    mine.ItemCostUpdateType = 2;    // changed here and there: the clerk's value
    TCompanyPreferenceValues stored = shown;
    stored.MultiWarehouse = true;   // changed there
    stored.ItemCostUpdateType = 1;
    stored.StartMonth = 4;
    const TCompanyPreferenceValues r = TdmPreference::MergeCompanyPreferences(mine, shown, stored);
    EXPECT_TRUE(r.MultiUnit);
    EXPECT_TRUE(r.MultiWarehouse);
    EXPECT_EQ(r.ItemCostUpdateType, 2);
    EXPECT_EQ(r.StartMonth, 4);
    EXPECT_EQ(BuildPreferenceFlags(r), BuildPreferenceFlags([&] {
                  TCompanyPreferenceValues e = stored;
                  e.MultiUnit = true;
                  e.ItemCostUpdateType = 2;
                  return e;
              }()));
}

} // namespace

namespace {

// The reminder page: every reminder on with no look-ahead for a user who never saved; boxes
// clicked and day counts typed (Tab leaving each), a count that is not a whole number of days
// refused on leaving the box and again on saving, with nothing saved; the saved switches and
// counts read back by the next window and by the reminders' own settings.
TEST_F(PreferenceWindowTest, ReminderPageKeepsSwitchesAndDayCounts)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Reminder"));
    EXPECT_TRUE(Control<QCheckBox>(w, "cbxItemReorder")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(w, "cbxRecurringPI")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(w, "editARDueDay")->text(), QStringLiteral("0"));

    Click(w, "cbxItemReorder");
    Click(w, "cbxRecurringOD");
    struct Typed { const char* box; const char* text; const char* error; };
    const Typed typed[] = {
        {"editARDueDay", "5", ""},
        {"edtRecurringJV", "abc", "Value must be an integer"},
        {"editExpiredSNBefore", "-3", "Value must be greater than or same as Zero"},
        {"edtRecurringJV", "12", ""},
        {"editExpiredSNBefore", "30", ""},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.box);
        Errors.clear();
        TypeInto(w, t.box, QString::fromLatin1(t.text));
        QTest::keyClick(Control(w, t.box), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(Errors.join(QLatin1Char('|')), QString::fromLatin1(t.error));
        if (*t.error)
            EXPECT_EQ(QApplication::focusWidget(), Control(w, t.box));
    }
    // A count typed and never left is checked on saving: the window stays, nothing is saved.
    Errors.clear();
    TypeInto(w, "edtAPPmt", QStringLiteral("1x"));
    Save(w);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Value must be an integer")});
    ASSERT_FALSE(w.isNull());
    TObjPrefrencesReminder stored;
    stored.LoadFromRegistry();
    EXPECT_TRUE(stored.Preferences.ShowItemReorder);
    EXPECT_EQ(stored.Preferences.ShowRecvAfterDays, 0);

    Errors.clear();
    TypeInto(w, "edtAPPmt", QStringLiteral("2"));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    stored.LoadFromRegistry();
    TPrefrencesReminder expected;
    expected.ShowExpiredSN = expected.ShowPayDue = expected.ShowAPDisc = expected.ShowAPCheque = expected.ShowRecvDue =
        expected.ShowARDisc = expected.ShowARPayment = expected.ShowRecurring = expected.ShowRecurringSI =
            expected.ShowRecurringPI = expected.ShowRecurringJV = expected.ShowRecurringOP = true;
    expected.ShowRecvAfterDays = 5;
    expected.ShowRecurringJVDays = 12;
    expected.ShowExpiredSNBeforeDays = 30;
    expected.ShowAPCheqBeforeDays = 2;
    EXPECT_TRUE(stored.Preferences == expected);

    w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(Control<QCheckBox>(w, "cbxItemReorder")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(w, "cbxRecurringOD")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(w, "edtRecurringJV")->text(), QStringLiteral("12"));
    EXPECT_EQ(Control<QLineEdit>(w, "edtAPPmt")->text(), QStringLiteral("2"));
}

} // namespace

namespace {

// Another workstation moves the tax precision to rounding by 100, the costing method to average and
// the aging to 45 days from the due date, and commits, while this clerk's window is open: the
// arrived values show in the window, the clerk changes a switch and the aging days, and the save
// keeps the other user's tax precision and costing method beside the clerk's own changes.
TEST_F(PreferenceWindowTest, AnotherUsersTaxPrecisionCostingAndAgingSurviveTheSave)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(Scalar(QStringLiteral("select coalesce(RESERVED3, '') from COMPANY")), QStringLiteral("FIFO"));
    {
        auto db = OpenCompany(Company.Path());
        TdmPreference other(nullptr, db.get(), nullptr, 2);
        other.OpenData();
        TCompanyPreferenceValues v = other.Working;
        v.TaxRoundToInteger = true;
        other.Working.TaxRoundToInteger = true;
        other.SetTaxationNumber(100);
        other.SetCostingMethod(QStringLiteral("AVERAGE"));
        other.SaveCompanyPreferences(v);
        other.SaveAgingSettings(45, true);
        other.WorkTransaction()->Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return Control<QComboBox>(w, "cboNumber")->currentIndex() == 1; }));
    EXPECT_EQ(Control<QLineEdit>(w, "edtTaxationNumber")->text(), QStringLiteral("100"));
    EXPECT_EQ(Control<QComboBox>(w, "cboCosting")->currentText(), QStringLiteral("AVERAGE"));
    EXPECT_EQ(Control<QLineEdit>(w, "edtAgingRange")->text(), QStringLiteral("45"));
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    Control<QLineEdit>(w, "edtAgingRange")->setText(QStringLiteral("60"));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select TAXATIONNUMBER || ':' || RESERVED3 || ':' || AGINGRANGE || ':' || AGINGFROMDUE "
                                    "|| ':' || RESERVED1 from COMPANY")),
              QStringLiteral("100:AVERAGE:60:1:0100000000000011000000000000"));
}

} // namespace

namespace {

// The per-item tax rounding switch has no box the clerk can see; a company that has it on keeps
// it on when the clerk saves an unrelated preference.
TEST_F(PreferenceWindowTest, HiddenPerItemTaxRoundingIsKeptBySaving)
{
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = '0000000000000011010100000000'"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("0100000000000011010100000000"));
}

// A day count that is no whole number is refused in the language the clerk works in.
TEST_F(PreferenceWindowTest, ARefusedDayCountReadsIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Reminder"));
    Errors.clear();
    TypeInto(w, "edtRecurringJV", QStringLiteral("abc"));
    QTest::keyClick(Control(w, "edtRecurringJV"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Nilai harus bilangan bulat")});
    EXPECT_EQ(QApplication::focusWidget(), Control(w, "edtRecurringJV"));
    TypeInto(w, "edtRecurringJV", QStringLiteral("12"));
}

// A company that rounds its tax to whole numbers and has no number stored (no switches stored
// either: a new or an older company) shows 1, which rounds as the missing number does, and OK
// saves it without a refusal. A number another workstation stores while the window is open
// arrives in the box and survives the save, as the clerk never touched the box; OK pressed on
// another page takes it for the rounding multiple it is, not for a count of decimals.
TEST_F(PreferenceWindowTest, WholeNumberTaxRoundingWithoutANumberShowsOneAndKeepsAnotherUsersNumber)
{
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "another user stores 100" : "saved as shown");
        ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = null, TAXATIONNUMBER = null"));
        ScriptedDialogs dialogs;
        Errors.clear();
        QPointer<TfrmPreference> w = Open();
        ASSERT_FALSE(w.isNull());
        ChoosePage(w, QStringLiteral("Taxation"));
        EXPECT_TRUE(Control<QCheckBox>(w, "chkInvoice")->isChecked());
        EXPECT_EQ(Control<QComboBox>(w, "cboNumber")->currentText(), QStringLiteral("Rounded (Lower)"));
        EXPECT_EQ(Control<QLineEdit>(w, "edtTaxationNumber")->text(), QStringLiteral("1"));
        if (otherUser) {
            auto db = OpenCompany(Company.Path());
            TdmPreference other(nullptr, db.get(), nullptr, 2);
            other.OpenData();
            other.Working.TaxRoundToInteger = true;
            other.SetTaxationNumber(100);
            other.SaveCompanyPreferences(other.Working);
            other.WorkTransaction()->Commit();
            EXPECT_TRUE(WaitFor([&] { return Control<QLineEdit>(w, "edtTaxationNumber")->text() == QLatin1String("100"); }))
                << Control<QLineEdit>(w, "edtTaxationNumber")->text().toStdString();
        }
        ChoosePage(w, QStringLiteral("Feature"));
        Click(w, "chkMultiUnit");
        Save(w);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
        EXPECT_EQ(Scalar(QStringLiteral("select TAXATIONNUMBER from COMPANY")), otherUser ? QStringLiteral("100") : QStringLiteral("1"));
    }
}

} // namespace

namespace {

// A company whose costing method is not stored yet and whose items have history: saving an
// unrelated preference neither refuses the costing method the clerk never touched nor stores one.
TEST_F(PreferenceWindowTest, UnsetCostingMethodIsNotTakenForAChangeOnSaving)
{
    ExecCommit(QStringLiteral("update COMPANY set RESERVED3 = null"));
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID) values (1)"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    Click(w, "chkMultiUnit");
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(RESERVED3, 'null') || ':' || RESERVED1 from COMPANY")),
              QStringLiteral("null:0100000000000010000000000000"));
}

} // namespace

namespace {

// The tax precision number is checked for the rounding mode as the clerk leaves its box, and a
// rounding mode chosen over a zero makes it 1; the accepted number is what OK stores.
TEST_F(PreferenceWindowTest, TaxPrecisionNumberIsCheckedOnLeavingItsBox)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Taxation"));
    Click(w, "chkInvoice");
    auto* mode = Control<QComboBox>(w, "cboNumber");
    auto* number = Control<QLineEdit>(w, "edtTaxationNumber");
    ASSERT_TRUE(number->isVisible());
    EXPECT_EQ(mode->currentText(), QStringLiteral("Decimal Places"));
    struct Case { int mode; const char* text; const char* error; };
    const Case cases[] = {
        {0, "5", "Decimal Places must be less than 5"},
        {0, "-1", "Number cannot be less than zero"},
        {1, "0", "Rounded (Lower) must be greater than 0"},
        {2, "0", "Rounded (Upper) must be greater than 0"},
        {2, "100", ""},
        {0, "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mode->setCurrentIndex(c.mode);
        Errors.clear();
        TypeInto(w, "edtTaxationNumber", QString::fromLatin1(c.text));
        QTest::keyClick(number, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(Errors.join(QLatin1Char('|')), QString::fromLatin1(c.error));
        if (*c.error)
            EXPECT_TRUE(number->hasFocus());
    }
    // A rounding mode chosen by keyboard while the number is 0 makes it 1.
    TypeInto(w, "edtTaxationNumber", QStringLiteral("0"));
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_Down);
    EXPECT_EQ(mode->currentText(), QStringLiteral("Rounded (Lower)"));
    EXPECT_EQ(number->text(), QStringLiteral("1"));
    Errors.clear();
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select TAXATIONNUMBER from COMPANY")), QStringLiteral("1"));
}

} // namespace

namespace {

// Switches whose change reaches beyond the preferences: the audit trail toggled away and back
// warns once and is left as it was; a language change tells the main window exactly once, and
// a save without one not at all; the date format chosen becomes the program's; the sales-return
// confirmation follows "any item"; the costing method is closed once items have history.
TEST_F(PreferenceWindowTest, SwitchesThatReachBeyondThePreferences)
{
    // The program's date format is put back for the tests that follow.
    struct KeepDateFormat {
        QString Saved = FormatSettings().ShortDateFormat;
        ~KeepDateFormat() { FormatSettings().ShortDateFormat = Saved; }
    } keepDateFormat;
    QList<long long> languageMessages;
    UnregisterWindow(MainHandle);
    MainHandle = RegisterWindow(&Main, [&languageMessages](const TMessageEvent& m) {
        if (m.Msg == 2055)
            languageMessages << (long long)m.LParam;
    });
    SetMainWindowHandle(MainHandle);
    const QString auditBefore =
        Scalar(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'AUDIT_TRIG'"));

    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    EXPECT_TRUE(Control(w, "cboCosting")->isEnabled());
    dialogs.Answer(mrOk);
    Click(w, "chkAudit");
    Click(w, "chkAudit");
    EXPECT_EQ(dialogs.Messages().size(), 1);

    ChoosePage(w, QStringLiteral("Sales"));
    auto* confirm = Control<QCheckBox>(w, "cbConfirmCreateSI");
    EXPECT_FALSE(confirm->isEnabled());
    Click(w, "cbxAnyItemCM");
    EXPECT_TRUE(confirm->isEnabled());
    if (!confirm->isChecked())
        Click(w, "cbConfirmCreateSI");
    Click(w, "cbxAnyItemCM");
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_FALSE(confirm->isChecked());

    ChoosePage(w, QStringLiteral("Miscellaneous"));
    const bool agingFromDue = Control<QRadioButton>(w, "rbAgingDueDate")->isChecked();
    ASSERT_NE(agingFromDue, Control<QRadioButton>(w, "rbAgingInvoiceDate")->isChecked());
    Click(w, "rbEnglish");
    // The two languages exclude each other, and leave the aging choice beside them as it was.
    EXPECT_FALSE(Control<QRadioButton>(w, "rbIndonesia")->isChecked());
    EXPECT_EQ(Control<QRadioButton>(w, "rbAgingDueDate")->isChecked(), agingFromDue);
    EXPECT_NE(Control<QRadioButton>(w, "rbAgingInvoiceDate")->isChecked(), agingFromDue);
    auto* dates = Control<QComboBox>(w, "cboDateformat");
    dates->setFocus();
    dates->setCurrentIndex(dates->findText(QStringLiteral("mmm dd yy")));
    Save(w);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(WaitFor([&] { return !languageMessages.isEmpty(); }));
    QTest::qWait(20);
    EXPECT_EQ(languageMessages, QList<long long>{1});
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where RDB$TRIGGER_NAME = "
                                    "'AUDIT_TRIG'")),
              auditBefore);

    // Saved again without a change of language: no message; with item history the costing
    // method is closed.
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID) values (1)"));
    w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(Control<QRadioButton>(w, "rbEnglish")->isChecked());
    EXPECT_EQ(Control<QComboBox>(w, "cboDateformat")->currentText(), QStringLiteral("mmm dd yy"));
    ChoosePage(w, QStringLiteral("Feature"));
    EXPECT_FALSE(Control(w, "cboCosting")->isEnabled());
    Save(w);
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    QTest::qWait(20);
    EXPECT_EQ(languageMessages, QList<long long>{1});
}

} // namespace

namespace {

// Each page shows the headings and captions of its groups, so that no box or choice stands
// without words: the aging choice and its range, the production accounts, the sales and
// purchase groups, the font page's title, the language choice.
TEST_F(PreferenceWindowTest, EveryGroupOfAPageShowsItsHeading)
{
    TProductFeaturesSetting features;
    ScriptedDialogs dialogs;
    QPointer<TfrmPreference> w = Open();
    ASSERT_FALSE(w.isNull());
    ChoosePage(w, QStringLiteral("Feature"));
    if (!Control<QCheckBox>(w, "chkManufacturing")->isChecked())
        Click(w, "chkManufacturing");
    // The window reads as a new installation sets it: Indonesian. The hidden accounts (work in
    // process actual and standard, purchase discount) show no caption either.
    struct Case { const char* page; std::vector<const char*> captions; std::vector<const char*> hidden; };
    const Case cases[] = {
        {"Production Def. Accnt.", {"Akun Bawaan Produksi", "Akun Bawaan Biaya Konversi"},
         {"Barang Dalam Proses Aktual", "Barang Dalam Proses Standar"}},
        {"Currency Default Accnt.", {"Utang Usaha"}, {"Diskon Pembelian"}},
        {"Reminder", {"Tampilkan pengingat", "Yang ditampilkan"}, {}},
        {"Sales", {"Penjualan", "Retur Penjualan", "Penerimaan Penjualan"}, {}},
        {"Purchases", {"Retur Pembelian", "Penerimaan Barang", "Pembelian", "Biaya Penerimaan Bawaan"}, {}},
        {"Font Setting", {"Kestrova akan memakai pengaturan huruf ini pada semua formulir.", "Nama Huruf:"}, {}},
        {"Miscellaneous", {"Perilaku Kestrova :", "Umur Faktur", "Hitung Umur Dari:", "Rentang Umur:", "Hari", "Bahasa"}, {}},
    };
    for (const Case& c : cases) {
        ChoosePage(w, QString::fromLatin1(c.page));
        QWidget* page = w->PageControl1->currentWidget();
        ASSERT_NE(page, nullptr) << c.page;
        QStringList shown;
        for (QLabel* l : page->findChildren<QLabel*>())
            if (l->isVisible())
                shown << l->text();
        for (const char* caption : c.captions)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(caption)))
                << c.page << ": " << caption << " not shown among " << shown.join(QLatin1Char('|')).toStdString();
        for (const char* caption : c.hidden)
            EXPECT_FALSE(shown.contains(QString::fromUtf8(caption))) << c.page << ": " << caption << " shown";
    }
}

} // namespace
