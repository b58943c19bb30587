// The preferences module on a real company: the switch string, the costing method and the tax
// precision, the user's own settings, the audit-trail switch, and the default accounts: which
// the slots offer, which are refused (missing, a parent, an unusual type not confirmed, a
// receivable or payable of another currency, clashing project accounts) with nothing stored,
// and which are stored and read back by a module opened afterwards.

#include "support/CompanyFixture.h"
#include "core/SettingsSandbox.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "setup/PreferenceDM.h"

#include <QtCore/QDir>

using namespace testsupport;

namespace {

// Each test starts from a fresh fixture: SetUp stores two currencies, one company row and a small
// chart of accounts, then the test drives modules made by OpenModule. Tests change data through a
// module, commit its work transaction, and check the result through Committed or through a second
// module, so what is compared comes from storage and not from the first module's memory.
class PreferenceModuleTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (2, 'USD', 15000, 0)"));
        // Matching on COMPANYNO makes this work whether or not row 0 is already there. The tests
        // rely on these values: default currency 1 (IDR), costing method FIFO, and a switch string
        // of 28 characters, the length BuildPreferenceFlags also gives.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                  "RESERVED1, RESERVED3, TAXATIONNUMBER) values (0, 'PT Uji', 1, 2026, "
                                  "'0000000000000000000000000000', 'FIFO', 2) matching (COMPANYNO)"));
        // Columns are account number, name, account type and currency id. Type and currency go
        // into the SQL without quotes, so the text "null" becomes a real null. Only the
        // receivables (type 8) and payables (type 13) carry a currency, which the refusal cases
        // for slots 14 and 15 need.
        const char* accounts[][4] = {
            {"110100", "Persediaan", "9", "null"},       {"410100", "Penjualan", "17", "null"},
            {"410200", "Retur Penjualan", "17", "null"}, {"410300", "Diskon Penjualan", "17", "null"},
            {"510100", "HPP", "18", "null"},             {"610100", "Beban Pembelian", "19", "null"},
            {"210500", "Barang Belum Ditagih", "14", "null"}, {"110200", "Barang Dalam Perjalanan", "9", "null"},
            {"110300", "Piutang IDR", "8", "1"},         {"110310", "Piutang USD", "8", "2"},
            {"210100", "Hutang IDR", "13", "1"},         {"210110", "Hutang USD", "13", "2"},
            {"310000", "Modal Induk", "16", "null"},     {"310100", "Laba Ditahan", "16", "null"},
            {"910100", "Selisih Kurs", "19", "null"},    {"120000", "Persediaan WIP", "9", "null"},
        };
        for (const auto& a : accounts)
            ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) "
                                      "values ('%1', '%2', %3, %4, 0)")
                           .arg(QLatin1String(a[0]), QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3])));
        // This child turns 310000 into a parent account, which may then no longer be offered or
        // stored as a default.
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, SUSPENDED) "
                                  "values ('310010', 'Modal Anak', 16, '310000', 0)"));
        // Has the same type as the sales accounts, so only its SUSPENDED flag can keep it out of
        // the slot 2 list.
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) "
                                  "values ('410900', 'Penjualan Lama', 17, 1)"));
    }

    // Gives a module with its data loaded and its account lists filled, no window needed. Both
    // Attached flags are set before the lists are refreshed. The caller owns the module; opening
    // another one shows what was stored.
    std::unique_ptr<TdmPreference> OpenModule()
    {
        auto m = std::make_unique<TdmPreference>(nullptr, Db.get(), nullptr, 1);
        m->OpenData();
        m->CombosAttached = m->EditsAttached = true;
        m->RefreshAccountLists();
        return m;
    }

    // Reads through a session of its own. Firebird doesn't show one transaction the uncommitted
    // changes of another, so a test must commit the module's work transaction before it expects to
    // see its changes here.
    QString Committed(const QString& sql)
    {
        CompanySession s(*Db);
        return SelectText(s.Q, sql);
    }

    // Puts the whole DEFACCNT table into one text, so two snapshots can be compared directly. The
    // coalesce matters: joining a null account would make the entry null, and list() skips nulls,
    // so a row without an account would vanish from the snapshot.
    QString DefAccntRows()
    {
        return Committed(QStringLiteral("select list(NAME || '=' || coalesce(GLACCOUNT, '-'), ';') from "
                                        "(select NAME, GLACCOUNT from DEFACCNT order by NAME)"));
    }

    // Slots of a valid set of default accounts for the IDR currency.
    static void FillValid(TdmPreference& m)
    {
        // Slots may share an account, as 1 and 6 or 18 and 19 do. The payable in 14 and the
        // receivable in 15 are IDR accounts, so the set is valid only when saved for IDR. Slots
        // not named here keep what the module loaded.
        const std::pair<int, const char*> slots[] = {
            {1, "110100"}, {2, "410100"}, {3, "410200"}, {4, "410300"}, {5, "510100"}, {6, "110100"},
            {7, "610100"}, {8, "210500"}, {9, "110200"}, {12, "120000"}, {14, "210100"}, {15, "110300"},
            {18, "910100"}, {19, "910100"}, {20, "310100"}};
        for (const auto& [slot, account] : slots)
            m.SlotAccount[size_t(slot)] = QString::fromLatin1(account);
    }

    // As a member it is built before SetUp runs and lasts until the test object is destroyed, so
    // it covers every module a test opens.
    coretest::SettingsSandbox Sandbox;
};

TEST_F(PreferenceModuleTest, SwitchStringHoldsEachSwitchAtItsPosition)
{
    TCompanyPreferenceValues off;
    // With default values position 15 already holds '1'; the other 27 hold '0'.
    EXPECT_EQ(BuildPreferenceFlags(off), QStringLiteral("0000000000000010000000000000"));
    // Positions count from 1, as the switch string is described, so the check below subtracts 1
    // for the index.
    struct Case { std::function<void(TCompanyPreferenceValues&)> set; int position; QChar ch; };
    const std::vector<Case> cases = {
        {[](auto& v) { v.ItemCostUpdateType = 2; }, 24, QLatin1Char('2')},
        {[](auto& v) { v.SalesReturnShow = 1; }, 4, QLatin1Char('1')},
        {[](auto& v) { v.PurchaseReturnShow = 1; }, 6, QLatin1Char('1')},
        {[](auto& v) { v.MultiWarehouse = true; }, 1, QLatin1Char('1')},
        {[](auto& v) { v.UpdateCostOnResaveSalesReturn = true; }, 27, QLatin1Char('1')},
        {[](auto& v) { v.RoundTaxPerItem = true; }, 18, QLatin1Char('1')},
        {[](auto& v) { v.TaxReport1107 = true; }, 15, QLatin1Char('1')},
    };
    for (const Case& c : cases) {
        // New values for each case, so a switch set by one case can't show up in the next.
        TCompanyPreferenceValues v;
        c.set(v);
        const QString flags = BuildPreferenceFlags(v);
        // An ASSERT and not an EXPECT: it leaves the test on a wrong length, before at() could
        // read past the end.
        ASSERT_EQ(flags.size(), 28);
        EXPECT_EQ(flags.at(c.position - 1), c.ch) << c.position;
    }
}

TEST_F(PreferenceModuleTest, SavedSwitchesAreReadBackByTheNextModule)
{
    {
        auto m = OpenModule();
        // Starts from the loaded values, so fields not touched below are saved as they were.
        TCompanyPreferenceValues v = m->Working;
        v.MultiWarehouse = true;
        v.MultiDepartment = true;
        v.UseCategory = true;
        v.StartMonth = 4;
        v.ItemCostUpdateType = 1;
        v.SalesReturnShow = 1;
        m->SetTaxationNumber(3);
        m->SaveCompanyPreferences(v);
        m->SaveAgingSettings(45, true);
        m->WorkTransaction()->Commit();
    }
    // The ones in the switch string stand at positions 1 (MultiWarehouse), 4 (SalesReturnShow), 9,
    // 15 and 24 (ItemCostUpdateType 1). After it come category 1, start month 4, tax number 3 in
    // place of the seeded 2, aging range 45 and aging from due date 1.
    EXPECT_EQ(Committed(QStringLiteral("select RESERVED1 || '/' || USECATEGORY || '/' || STARTMONTH || '/' || "
                                       "TAXATIONNUMBER || '/' || AGINGRANGE || '/' || AGINGFROMDUE from COMPANY")),
              QStringLiteral("1001000010000010000000010000/1/4/3/45/1"));
    auto again = OpenModule();
    EXPECT_TRUE(again->Working.MultiWarehouse);
    EXPECT_TRUE(again->Working.MultiDepartment);
    EXPECT_TRUE(again->Working.UseCategory);
    EXPECT_EQ(again->Working.SalesReturnShow, 1);
    EXPECT_EQ(again->Working.ItemCostUpdateType, 1);
    EXPECT_EQ(again->Working.StartMonth, 4);
    EXPECT_EQ(again->TaxationNumber, 3);
    EXPECT_EQ(again->AgingRange, 45);
}

// The method may change while no item history exists, and then both the company row and the items
// must carry the new one. Once ITEMHIST has a row, a change is refused.
TEST_F(PreferenceModuleTest, CostingMethodFollowsItemsUnlessHistoryExists)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, COSTMETHOD) values ('A-1', 'Baut', 'FIFO')"));
    {
        auto m = OpenModule();
        // Choosing, saving and applying are separate calls. Together they must move both RESERVED3
        // and the item's COSTMETHOD from FIFO to AVERAGE.
        m->SetCostingMethod(QStringLiteral("AVERAGE"));
        m->SaveCompanyPreferences(m->Working);
        m->ApplyCostingMethod();
        m->WorkTransaction()->Commit();
    }
    EXPECT_EQ(Committed(QStringLiteral("select (select RESERVED3 from COMPANY) || '/' || COSTMETHOD from ITEM")),
              QStringLiteral("AVERAGE/AVERAGE"));
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO) values (1, 'A-1')"));
    auto m = OpenModule();
    try {
        m->SetCostingMethod(QStringLiteral("FIFO"));
        // FAIL records the failure and returns from the test; by default it throws nothing, so the
        // catch below can't swallow it.
        FAIL() << "changed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not edit Costing Method. Transactions exist!"));
    }
    // AVERAGE is already the stored method. Setting it again is no change, so it passes in spite
    // of the history.
    EXPECT_NO_THROW(m->SetCostingMethod(QStringLiteral("AVERAGE")));
}

// One number has two meanings. As decimal places it must lie from 0 to 4; as a rounding unit it
// must be above 0, and 100 is fine. A null error in a case means the value must be accepted and
// kept in TaxationNumber.
TEST_F(PreferenceModuleTest, TaxPrecisionIsCheckedForTheChosenMode)
{
    struct Case { bool roundToInteger; Variant value; const char* error; };
    const Case cases[] = {
        {false, Variant(), "Number has not been entered"},
        {false, Variant(-1), "Number cannot be less than zero"},
        {false, Variant(5), "Decimal Places must be less than 5"},
        {false, Variant(0), nullptr},
        {false, Variant(4), nullptr},
        {true, Variant(0), "Rounded (Upper)/Rounded (Lower) must be greater than 0"},
        {true, Variant(100), nullptr},
    };
    auto m = OpenModule();
    for (const Case& c : cases) {
        m->Working.TaxRoundToInteger = c.roundToInteger;
        try {
            m->SetTaxationNumber(c.value);
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(m->TaxationNumber, c.value.toInt());
        } catch (const Exception& e) {
            ASSERT_NE(c.error, nullptr) << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
        }
    }
    // The window's current choice wins over the stored one.
    m->Working.TaxRoundToInteger = false;
    // Working says decimal places, where 50 would be over the limit of 4. The handler answers that
    // decimal mode is off, so 50 is judged as a rounding unit and passes.
    m->OnGetDecimalPlaces = [](QObject*, bool& decimalMode) { decimalMode = false; };
    EXPECT_NO_THROW(m->SetTaxationNumber(50));
}

TEST_F(PreferenceModuleTest, UserSettingsAreWrittenAndReadBack)
{
    {
        // No OpenData here: the constructor alone loads the user's settings, with the defaults
        // when nothing is stored yet.
        TdmPreference m(nullptr, Db.get(), nullptr, 1);
        EXPECT_TRUE(m.UserPreference.ConfirmBeforeExit);
        EXPECT_EQ(m.UserPreference.FullLength, QStringLiteral("65"));
        TUserPreference p = m.UserPreference;
        p.ConfirmBeforeExit = false;
        p.Language = 0;
        p.FullLength = QStringLiteral("70");
        p.SaveOrder = true;
        p.RememberVendor = true;
        p.IncludeARFiscal = 2;
        // A file path goes in, but only its folder is kept: saving creates ekspor/baru and drops
        // data.txt, as the checks below show.
        p.PathExtractData = Sandbox.Path() + QStringLiteral("/ekspor/baru/data.txt");
        m.SaveUserPreferences(p);
    }
    EXPECT_TRUE(QDir(Sandbox.Path() + QStringLiteral("/ekspor/baru")).exists());
    TdmPreference m(nullptr, Db.get(), nullptr, 1);
    EXPECT_FALSE(m.UserPreference.ConfirmBeforeExit);
    EXPECT_EQ(m.UserPreference.Language, 0);
    EXPECT_EQ(m.UserPreference.FullLength, QStringLiteral("70"));
    // SaveOrder was saved as true, yet a new module starts with false: unlike the other settings
    // here, it isn't carried over.
    EXPECT_FALSE(m.UserPreference.SaveOrder);
    EXPECT_TRUE(m.UserPreference.RememberVendor);
    EXPECT_EQ(m.UserPreference.IncludeARFiscal, 2);
    EXPECT_EQ(m.UserPreference.PathExtractData, Sandbox.Path() + QStringLiteral("/ekspor/baru"));
    // A layout value that is no line count is put back to its default.
    {
        TRegistry reg;
        // With false the key isn't created when missing, so this also proves that the earlier save
        // made it.
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\NVR\\KestrovaVer5\\INVOICE"), false));
        reg.WriteString(QStringLiteral("FULL_LENGTH"), QStringLiteral("lima"));
    }
    m.LoadInvoiceLayouts();
    EXPECT_EQ(m.UserPreference.FullLength, QStringLiteral("65"));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\NVR\\KestrovaVer5\\INVOICE"), false));
    // The default must be written back to the registry, not just set in memory, or the bad text
    // would be met again at the next load.
    EXPECT_EQ(reg.ReadString(QStringLiteral("FULL_LENGTH")), QStringLiteral("65"));
}

TEST_F(PreferenceModuleTest, AuditTrailSwitchIsRecorded)
{
    auto m = OpenModule();
    m->SetAuditTrail(false);
    m->WorkTransaction()->Commit();
    // In Firebird's system table a value of 1 means the trigger is inactive.
    EXPECT_EQ(Committed(QStringLiteral("select RDB$TRIGGER_INACTIVE from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'AUDIT_TRIG'")),
              QStringLiteral("1"));
    // list() joins the rows of AUDIT, so this text also proves that switching off wrote exactly
    // one entry.
    EXPECT_EQ(Committed(QStringLiteral("select list(TRANSDESCRIPTION || '/' || USERID) from AUDIT")),
              QStringLiteral("Audit trail has been deactivated/1"));
}

TEST_F(PreferenceModuleTest, SlotListsOfferOnlyUsableAccountsOfTheirTypes)
{
    auto m = OpenModule();
    // Joins the offered account numbers in list order, so the checks cover the order as well as
    // the content.
    auto accounts = [&](int slot) {
        QStringList r;
        for (const auto& row : m->DefaultAccounts()->List(slot))
            r << row.first;
        return r.join(QLatin1Char(','));
    };
    // Sorted by name: Diskon Penjualan, Penjualan, Retur Penjualan. By number 410300 would come
    // last.
    EXPECT_EQ(accounts(2), QStringLiteral("410300,410100,410200"));   // by name; the suspended one left out
    EXPECT_EQ(accounts(20), QStringLiteral("310100,310010"));          // the child, not its parent
    // Receivables of both currencies are offered; the currency is checked when the slot is saved.
    EXPECT_EQ(accounts(15), QStringLiteral("110300,110310"));
    // Slot 23 offers the same accounts as slot 15.
    EXPECT_EQ(accounts(23), accounts(15));
    // The slot's current account is offered even when its type is another.
    m->DefaultAccounts()->CurrentAccount[2] = QStringLiteral("510100");
    // CurrentAccount has to be set before the refresh, which builds the list with it. Account
    // 510100 has type 18, while slot 2 otherwise offers type 17.
    m->RefreshAccountList(2);
    EXPECT_TRUE(m->DefaultAccounts()->ListContains(2, QStringLiteral("510100")));
    // A suspended one never.
    m->DefaultAccounts()->CurrentAccount[2] = QStringLiteral("410900");
    m->RefreshAccountList(2);
    EXPECT_FALSE(m->DefaultAccounts()->ListContains(2, QStringLiteral("410900")));
}

// Each case spoils one slot of an otherwise valid set, so the message can come only from that
// slot. No OnConfirmAccountType handler is set, so the question about an unusual type arrives as
// the exception's text and the save stops.
TEST_F(PreferenceModuleTest, RefusedDefaultAccountsLeaveNothingStored)
{
    struct Case { int slot; const char* account; const char* message; };
    const Case cases[] = {
        {2, "999999", "Account No.999999 not found"},
        {20, "310000", "Account No.310000 is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"},
        {2, "510100", "Sales Account usually is a/an Revenue, do you want to continue?"},
        {14, "110300", "AP Account usually is a/an Account Payable, do you want to continue?"},
        {14, "210110", "Can not assign 210110 for currency: IDR"},
        {15, "110310", "Can not assign 110310 for currency: IDR"},
        {28, "410100", "Project In Process Account usually is a/an Other Current Asset or Cost of Goods Sold, do you want to continue?"},
    };
    const QString before = DefAccntRows();
    for (const Case& c : cases) {
        auto m = OpenModule();
        FillValid(*m);
        // Must follow FillValid, which would otherwise put the valid account back.
        m->SlotAccount[size_t(c.slot)] = QString::fromLatin1(c.account);
        int focused = 0;
        // Records which slot the module wants focused, so that the user lands on the refused
        // account.
        m->OnSetFocusDefAccount = [&](QObject*, int slot) { focused = slot; };
        try {
            m->SaveAllDefaultAccounts(QStringLiteral("IDR"));
            FAIL() << c.account << " stored";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
        }
        if (c.slot == 2 || c.slot == 14 || c.slot == 15)
            EXPECT_EQ(focused, c.slot) << c.account;
        m->WorkTransaction()->Rollback();
        EXPECT_EQ(DefAccntRows(), before) << c.account;
    }
}

TEST_F(PreferenceModuleTest, ConfirmedUnusualTypeAndValidAccountsAreStoredAndLoaded)
{
    {
        auto m = OpenModule();
        FillValid(*m);
        m->SlotAccount[2] = QStringLiteral("510100");
        QStringList asked;
        // Answers yes to each question and keeps its text, so the test can check that only the
        // sales account was asked about.
        m->OnConfirmAccountType = [&](QObject*, const QString& message, bool& yes) {
            asked << message;
            yes = true;
        };
        // The same receivable-type account serves as the gain or loss account of another currency.
        m->SaveAllDefaultAccounts(QStringLiteral("IDR"));
        // For USD the payable and receivable must be USD accounts, but the IDR receivable 110300
        // is accepted as its gain or loss account, without a question.
        m->SaveCurrencyDefaultAccounts(QStringLiteral("USD"), QStringLiteral("210110"), QStringLiteral("110310"),
                                       QString(), QString(), QStringLiteral("110300"), QString(), QString(), QString());
        m->WorkTransaction()->Commit();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Sales Account usually is a/an Revenue, do you want to continue?")});
    }
    EXPECT_EQ(Committed(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_SALES'")), QStringLiteral("510100"));
    // The names of currency defaults start with the currency id: '1 ' for IDR here, '2 ' for USD
    // below.
    EXPECT_EQ(Committed(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '1 Account Receivable'")),
              QStringLiteral("110300"));
    EXPECT_EQ(Committed(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '2 Realize Gain or Loss'")),
              QStringLiteral("110300"));
    auto m = OpenModule();
    m->LoadItemDefaultAccounts();
    m->LoadCurrencyDefaultAccounts(QStringLiteral("IDR"), true);
    EXPECT_EQ(m->SlotAccount[2], QStringLiteral("510100"));
    EXPECT_EQ(m->SlotAccount[1], QStringLiteral("110100"));
    EXPECT_EQ(m->SlotAccount[15], QStringLiteral("110300"));
    // The stored default counts as the slot's current account, so it is offered although its type
    // isn't the usual one.
    EXPECT_TRUE(m->DefaultAccounts()->ListContains(2, QStringLiteral("510100")));
    // A valid account the clerk typed survives a reload of the defaults; one not offered does not.
    m->SlotAccount[3] = QStringLiteral("410300");
    // Slot 3 was stored as 410200 and now holds 410300, which its list offers, so the reload
    // leaves it. Slot 4 holds an unknown number, so the reload restores the stored 410300.
    m->SlotAccount[4] = QStringLiteral("999999");
    m->LoadItemDefaultAccounts();
    EXPECT_EQ(m->SlotAccount[3], QStringLiteral("410300"));
    EXPECT_EQ(m->SlotAccount[4], QStringLiteral("410300"));
}

TEST_F(PreferenceModuleTest, ClashingProjectAccountsAreRefused)
{
    auto m = OpenModule();
    try {
        // The third and fourth accounts are both 110100 and the rest are empty; that one pair is
        // enough for a refusal.
        m->SaveProjectDefaultAccounts(QString(), QString(), QStringLiteral("110100"), QStringLiteral("110100"), QString(),
                                      QString());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Project In Process Account, Advance Revenue, Revenue, Cost of Goods Sold "
                                              "must be different"));
    }
}

// When no fitting account is found, the module makes one: it must have equity type 16 like the
// seeded 310100, be entered in DEFACCNT as RETAINED_EARNING, and have one row in GLACTUAL.
TEST_F(PreferenceModuleTest, RetainedEarningAccountIsFoundOrMade)
{
    {
        auto m = OpenModule();
        QString account;
        m->EnsureRetainedEarningAccount(true, account);  // "Laba Ditahan" has no such words: one is made
        m->WorkTransaction()->Commit();
        EXPECT_EQ(account, QStringLiteral("320001"));
    }
    EXPECT_EQ(Committed(QStringLiteral("select A.ACCOUNTTYPE || '/' || D.NAME from GLACCNT A join DEFACCNT D on "
                                       "D.GLACCOUNT = A.GLACCOUNT where A.GLACCOUNT = '320001'")),
              QStringLiteral("16/RETAINED_EARNING"));
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from GLACTUAL where GLACCOUNT = '320001'")), QStringLiteral("1"));
}

// Without a default currency the call doesn't throw: it leaves the account empty and stores no
// default, even after a commit.
TEST_F(PreferenceModuleTest, RetainedEarningIsNotMadeWithoutDefaultCurrency)
{
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = null"));
    auto m = OpenModule();
    QString account;
    m->EnsureRetainedEarningAccount(false, account);
    m->WorkTransaction()->Commit();
    EXPECT_TRUE(account.isEmpty());
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from DEFACCNT where NAME = 'RETAINED_EARNING'")), QStringLiteral("0"));
}

} // namespace
