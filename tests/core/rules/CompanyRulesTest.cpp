// The shared company rules on a real company: default accounts found, set and created,
// currencies and their last rates, account currency checks, warehouses, persons, projects and
// departments that may (not) be used or deleted, remembered choices, company flags, and the
// serial-number rules with their messages and question through the dialogs service.

#include "RulesFixture.h"

#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilitySerialNumber.h"
#include "core/TextConstants.h"
#include "shell/ResourceStringUnit.h"
#include "rtl/Format.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace rulestest {

namespace {

using namespace ProjectResourceString;

// Each test starts from a company with two currencies the expectations lean on: 1 is the home
// currency, shown as "Default" in messages, and 2 is USD. The rules run on the query Q inside the
// open transaction Tr, while ExecOther and ExecOtherOpen play a second user, so locking and commit
// visibility are tested along with the results.
class CompanyRulesTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCompanyAndCurrencies();
    }

    // The data is reloaded before it is installed, and the move hands ownership over to the global
    // holder. Tests that ask about the home currency call it before their first rule.
    void LoadCompanyData()
    {
        auto c = TKestrovaGlobalData::Create<TCompanyData>();
        c->Reload();
        SetCompanyData(std::move(c));
    }

    // Stores the flag text and installs preferences reloaded from it. The commit also makes
    // permanent whatever the test had pending, so nothing entered before the call can be rolled
    // back. The returned reference is to the object now installed, so read it again after another
    // call.
    TPreferenceData& LoadPreferences(const QString& flags)
    {
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        Tr->Commit();
        Tr->StartTransaction();
        auto p = TKestrovaGlobalData::Create<TPreferenceData>();
        p->Reload();
        SetPreferenceData(std::move(p));
        return *GetPreferenceData();
    }

    // Positions count from 1, as the preference numbers do, while the string counts from 0:
    // Flags({1, 12}) sets f[0] and f[11]. A position must lie between 1 and PreferenceFlagCount,
    // since nothing here checks it.
    static QString Flags(std::initializer_list<int> positionsOn)
    {
        QString f(PreferenceFlagCount, QLatin1Char('0'));
        for (int p : positionsOn)
            f[p - 1] = QLatin1Char('1');
        return f;
    }

    // An empty result means that f raised nothing, so comparing with QString() is how the tests
    // say "the check passes". Anything thrown that is not an Exception goes on and fails the test.
    static QString Message(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    // Catches EAbort alone. An ordinary error escapes and fails the test, which is how the silent
    // abort is told apart from an error with a message for the user.
    QString RaisedSilently(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EAbort& e) {
            return e.Message();
        }
        return QString();
    }
};

// ------------------------------------------------------------------ default accounts

TEST_F(CompanyRulesTest, DefaultAccountsReadAndSetByName)
{
    EXPECT_EQ(GetDefaultAccount(*Q, QStringLiteral("ITEM_SALES")), QString());
    // Setting a role to no account still creates its row, with a null account. GetDefaultAccount
    // answers empty both for this row and for a missing one, so the row itself has to be counted
    // to see the difference.
    SetDefaultAccount(*Q, QString(), QStringLiteral("ITEM_SALES"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEFACCNT where NAME = 'ITEM_SALES' and GLACCOUNT is null")), 1);
    EXPECT_EQ(GetDefaultAccount(*Q, QStringLiteral("ITEM_SALES")), QString());
    SetDefaultAccount(*Q, QStringLiteral("4100"), QStringLiteral("ITEM_SALES"));
    EXPECT_EQ(GetDefaultAccount(*Q, QStringLiteral("ITEM_SALES")), QStringLiteral("4100"));
    // The role is given as a LIKE pattern here, so the start of a name followed by % is enough to
    // find it.
    EXPECT_EQ(GetDefAccntLike(*Q, QStringLiteral("ITEM_SAL%")), QStringLiteral("4100"));
    EXPECT_TRUE(IsDefaultAccount(*Q, QStringLiteral("4100")));
    // The quotes belong to the account number being looked up. The text has to be compared as a
    // value, which matches no row; pasted into the statement it would turn the condition true.
    EXPECT_FALSE(IsDefaultAccount(*Q, QStringLiteral("4100' or ''='")));
    // Clearing a role empties the account in the existing row. The count of 1 shows that the row
    // is neither deleted nor doubled.
    SetDefaultAccount(*Q, QString(), QStringLiteral("ITEM_SALES"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEFACCNT where NAME = 'ITEM_SALES' and GLACCOUNT is null")), 1);

    // The per-currency roles are named by the currency's ID, a space and the kind, so "2 Account
    // Receivable" is what GetDefaultARAccount finds for currency 2. Currency 1 has no payable role
    // here and reads as empty.
    SetDefaultAccount(*Q, QStringLiteral("1103"), QStringLiteral("2 Account Receivable"));
    SetDefaultAccount(*Q, QStringLiteral("2101"), QStringLiteral("2 Account Payable"));
    SetDefaultAccount(*Q, QStringLiteral("5900"), QStringLiteral("ROLLOVER_JC"));
    EXPECT_EQ(GetDefaultARAccount(*Q, 2), QStringLiteral("1103"));
    EXPECT_EQ(GetDefaultAPAccount(*Q, 2), QStringLiteral("2101"));
    EXPECT_EQ(GetDefaultAPAccount(*Q, 1), QString());
    EXPECT_EQ(GetRolloverJCAccount(*Q), QStringLiteral("5900"));
}

TEST_F(CompanyRulesTest, PerCurrencyAccountTakesTheNextFreeNumber)
{
    // The base number and the one after it are taken, so the search that starts at 110301 has to
    // step twice and stop at 110303.
    for (const char* n : {"110301", "110302"})
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('%1', 'AR', 8)").arg(QLatin1String(n)));
    CreateNumberedDefaultAccount(*Q, 110301, 8, QStringLiteral("Account Receivable"), QStringLiteral("USD"), 2);
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '110303'")),
              QStringLiteral("Account Receivable USD"));
    EXPECT_EQ(Int(QStringLiteral("select CURRENCYID from GLACCNT where GLACCOUNT = '110303'")), 2);
    EXPECT_EQ(GetDefaultARAccount(*Q, 2), QStringLiteral("110303"));
    // Creating the account also leaves one history row; the test below on a failed creation checks
    // that this row disappears too.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 10")), 1);

    // A second one overwrites the mapping; a gain-or-loss account carries no currency.
    CreateNumberedDefaultAccount(*Q, 110301, 8, QStringLiteral("Account Receivable"), QStringLiteral("USD"), 2);
    EXPECT_EQ(GetDefaultARAccount(*Q, 2), QStringLiteral("110304"));
    // 910001 is still free, so the base number is used as it is. The account belongs to the USD
    // role, yet its own CURRENCYID stays null, unlike the receivable account above.
    CreateNumberedDefaultAccount(*Q, 910001, 19, QStringLiteral("Realize Gain or Loss"), QStringLiteral("USD"), 2);
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '2 Realize Gain or Loss'")), QStringLiteral("910001"));
    EXPECT_TRUE(Value(QStringLiteral("select CURRENCYID from GLACCNT where GLACCOUNT = '910001'")).isNull());
}

// With the Indonesian texts (a new installation's language) a currency's accounts are named in
// Indonesian; the role they are mapped under keeps the English kind the program looks up.
TEST_F(CompanyRulesTest, PerCurrencyAccountsAreNamedInTheLanguageOfTheSetting)
{
    // Loading the language changes text constants shared by the whole program, which is why the
    // test has to put them back at its end.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    // The kind is both the argument and the end of the role name, while name is what the account
    // must be called. The chart starts empty, so each base number is free and is expected
    // unchanged.
    struct Case {
        int base, type;
        const char* kind;
        const char* name;
    } const cases[] = {{110301, 8, "Account Receivable", "Piutang Usaha USD"},
                       {210201, 13, "Advance Sales", "Uang Muka Penjualan USD"},
                       {910001, 19, "Realize Gain or Loss", "Laba/Rugi Selisih Kurs Terealisasi USD"},
                       {410103, 17, "Sales Term Discount", "Diskon Termin Penjualan USD"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CreateNumberedDefaultAccount(*Q, c.base, c.type, QString::fromLatin1(c.kind), QStringLiteral("USD"), 2);
        EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(c.base)),
                  QString::fromUtf8(c.name));
        EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '2 %1'").arg(QLatin1String(c.kind))),
                  QString::number(c.base));
    }
    // Later tests in the same process compare with the default texts and would fail if these
    // stayed Indonesian. A failed EXPECT in the loop does not leave the test, so a mismatch still
    // gets here.
    messages.RestoreLanguage();
    RestoreAllTextConstants();
}

TEST_F(CompanyRulesTest, ANumberAnotherUserIsSavingLeavesNothingHalfDone)
{
    // The other user's new account is not committed yet: the free-number search cannot see it.
    ExecOtherOpen(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('110301', 'AR', 8)"));
    // The search takes 110301 for free, and only the insert runs into the other user's pending row
    // with the same key. The error therefore comes after the creation has begun, when there may
    // already be something to undo.
    const QString error = Message([&] {
        CreateNumberedDefaultAccount(*Q, 110301, 8, QStringLiteral("Account Receivable"), QStringLiteral("USD"), 2);
    });
    // The clash can be reported as a duplicate key or as a row being edited by someone else, and
    // both messages are accepted. The text is printed on failure because EXPECT_TRUE would not
    // show it.
    EXPECT_TRUE(error == Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("110301")})
                || error == FormatEditedByOtherMsg(QStringLiteral("GLACCNT"), QStringLiteral("110301")))
        << error.toStdString();
    // Only the work of the failed call is undone; the caller's transaction stays open and usable.
    // The counts below would show an account, a history row or a role left over from it.
    EXPECT_TRUE(Tr->InTransaction());
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT")), 0) << "not even the tree root stays";
    EXPECT_EQ(Int(QStringLiteral("select count(*) from TRANSHISTORY")), 0);
    EXPECT_EQ(GetDefaultARAccount(*Q, 2), QString());
    // Once the row is committed the search sees it, and the same call moves on to 110302. Tr is
    // not restarted in between, so its reads have to pick up what others commit meanwhile.
    OtherOpenTransaction().Commit();
    CreateNumberedDefaultAccount(*Q, 110301, 8, QStringLiteral("Account Receivable"), QStringLiteral("USD"), 2);
    EXPECT_EQ(GetDefaultARAccount(*Q, 2), QStringLiteral("110302"));
}

TEST_F(CompanyRulesTest, OpeningBalanceEquityIsFoundByNameOrCreated)
{
    // Both names contain the phrase if case is ignored, but only 3-2 has it in capitals, and there
    // after another word. The expected answer is 3-2, so neither the lower number nor a name
    // without a prefix is preferred.
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('3-1', 'Opening balance EQUITY', 16)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('3-2', 'old OPENING BALANCE EQUITY', 16)"));
    EXPECT_EQ(FindOpeningBalanceEquity(*Q), QStringLiteral("3-2"));
    EXPECT_EQ(GetOpeningBalanceEquity(*Q), QStringLiteral("3-2"));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT")), 2) << "none was created";

    // An empty chart: 310001, or 310002 when that one is taken by another account.
    Exec(QStringLiteral("delete from GLACCNT"));
    // The accounts are gone, so a role that still pointed at 3-2 would name an account that no
    // longer exists. Emptying the roles makes the next call work from the chart alone.
    Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = null"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('310001', 'Capital', 16)"));
    EXPECT_EQ(FindOpeningBalanceEquity(*Q), QStringLiteral("310002"));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '310002'")), QStringLiteral("OPENING BALANCE EQUITY"));
    // The new account is recorded under its role in exactly one row, so a later lookup does not
    // meet two candidates.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'")), 1);
}

TEST_F(CompanyRulesTest, RetainedEarningSetsTheFirstFiscalYear)
{
    // The year is cleared so that the 2019 expected below can only come from the call. It is the
    // earliest GLYEAR in the history: of 2019 and 2021 the lower is taken, although the later row
    // has the higher ID.
    Exec(QStringLiteral("update COMPANY set FISCALYEAR = 0"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1100', 'Kas', 7)"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, GLYEAR, GLPERIOD) values (1, '1100', 2019, 3)"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, GLYEAR, GLPERIOD) values (2, '1100', 2021, 1)"));
    EXPECT_EQ(FindRetainedEarning(*Q), QStringLiteral("320001"));
    EXPECT_EQ(Int(QStringLiteral("select FISCALYEAR from COMPANY")), 2019);
    // The new account also gets an actual-figures row, and its year has to be the fiscal year just
    // set. Were the row written before the year was known, it would carry the wrong one.
    EXPECT_EQ(Int(QStringLiteral("select GLYEAR from GLACTUAL where GLACCOUNT = '320001' and ACTUALBUDGET = 'A'")), 2019);
    EXPECT_EQ(GetDefaultAccount(*Q, QStringLiteral("RETAINED_EARNING")), QStringLiteral("320001"));

    // A role row without an account answers empty and creates nothing.
    Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = null where NAME = 'RETAINED_EARNING'"));
    // An existing role row with a null account counts as an answer, so the creation is not
    // repeated. Only a role with no row at all led to 320001 above.
    EXPECT_EQ(FindRetainedEarning(*Q), QString());
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT")), 3) << "1100, the root and 320001";
}

TEST_F(CompanyRulesTest, CreatorsWithoutADefaultCurrencyWriteNothing)
{
    // No currency has the ID 7, so the company points at one that does not exist. Both creators
    // have to notice this before their first write: neither an account, nor the tree root, nor a
    // role row may be left behind.
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 7"));
    EXPECT_EQ(IsDefaultCurrencyExist(*Q), -1);
    EXPECT_EQ(FindOpeningBalanceEquity(*Q), QString());
    EXPECT_EQ(FindRetainedEarning(*Q), QString());
    EXPECT_EQ(Int(QStringLiteral("select count(*) from GLACCNT")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from DEFACCNT")), 0);
    Exec(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 1"));
    EXPECT_EQ(IsDefaultCurrencyExist(*Q), 1);
}

// ------------------------------------------------------------------ currencies and rates

TEST_F(CompanyRulesTest, LastRateComesFromTheLatestPostedDocumentInTheCurrency)
{
    LoadCompanyData();
    // Currency::FromRaw takes ten-thousandths, so 10000 is a rate of 1. Without documents the home
    // currency answers 1, and a foreign one answers 0, which callers have to treat as no rate
    // known.
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency()) << "a foreign currency without documents";
    EXPECT_EQ(GetLastCurrencyRate(*Q, 1), Currency::FromRaw(10000)) << "the home currency without documents";

    // The invoices below carry no currency of their own; it comes from the customer or vendor, and
    // both persons are in USD. GLHISTID is the posting order by which the latest document is
    // chosen.
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (10, 'C-10', 'Acme Ltd', 0, 2)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID) values (20, 'V-20', 'Supplier Inc', 1, 2)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1110', 'Bank IDR', 7, 1)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1120', 'Bank USD', 7, 2)"));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, RATE, GLHISTID, INVOICEDATE, FISCALRATE) "
                        "values (1, 'SI-1', 10, 15000, 5, '2024-03-01', 15100)"));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, VENDORID, RATE, GLHISTID, INVOICEDATE, FISCALRATE) "
                        "values (1, 'PI-1', 20, 15200, 5, '2024-03-01', 15300)"));
    // Both invoices have posting 5, with 15000 on the sale and 15200 on the purchase. The sale
    // wins the tie, giving 15000 x 10000 = 150000000 raw.
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency::FromRaw(150000000)) << "a tie goes to the earlier source";
    // A receipt into a home-currency bank account does not count; one into the USD bank does.
    Exec(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, BILLTOID, RATE, GLHISTID) values (1, 'R-1', '1110', 10, 16000, 9)"));
    // The receipt has the highest posting so far, 9, and its payer is a USD customer. It is still
    // passed over, because for payments the currency of the bank account decides.
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency::FromRaw(150000000));
    // Posting 7 is later than the invoices' 5 and the bank account is in USD, so the rate becomes
    // 15700.
    Exec(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, BANKACCNT, VENDORID, RATE, GLHISTID) values (1, 'P-1', '1120', 20, 15700, 7)"));
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency::FromRaw(157000000));

    // Another user's invoice counts once it is committed.
    ExecOtherOpen(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, RATE, GLHISTID) values (2, 'SI-2', 10, 15900, 8)"));
    // The other user's invoice has posting 8 and would win over 7, but until it is committed the
    // answer stays at 15700. After the commit it is 15900, without a new transaction on this side.
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency::FromRaw(157000000));
    OtherOpenTransaction().Commit();
    EXPECT_EQ(GetLastCurrencyRate(*Q, 2), Currency::FromRaw(159000000));
    // With SI-2 removed, the fiscal checks below have just one sale and one purchase to choose
    // between.
    Exec(QStringLiteral("delete from ARINV where ARINVOICEID = 2"));

    // Fiscal rates: same date, the higher posting wins; a later sale with fiscal rate 0 does not.
    EXPECT_EQ(GetLastFiscalRate(*Q, 2), Currency::FromRaw(153000000)) << "same date and posting: the purchase";
    // On a full tie the purchase's 15300 won, the opposite of the plain rate, where the sale did.
    // Raising the sale to posting 6 on the same date turns the answer to its 15100.
    Exec(QStringLiteral("update ARINV set GLHISTID = 6"));
    EXPECT_EQ(GetLastFiscalRate(*Q, 2), Currency::FromRaw(151000000));
    // The sale now has the later date and the higher posting, but a fiscal rate of 0 means none
    // was entered. It is skipped, and the older purchase answers with 15300.
    Exec(QStringLiteral("update ARINV set INVOICEDATE = '2024-04-01', FISCALRATE = 0"));
    EXPECT_EQ(GetLastFiscalRate(*Q, 2), Currency::FromRaw(153000000));
    EXPECT_EQ(GetLastFiscalRate(*Q, 3), Currency());

    // 15500 is not the rate of any document above, so the person's rate does not follow the last
    // posting. An unknown person gives 0 and raises nothing.
    EXPECT_EQ(GetPersonExchangeRate(*Q, 10), Currency::FromRaw(155000000));
    EXPECT_EQ(GetPersonExchangeRate(*Q, 99), Currency());
    EXPECT_EQ(GetPersonExchangeRateType(*Q, 20), 1);
    EXPECT_EQ(GetAccountExchangeRateType(*Q, QStringLiteral("1120")), 1);
    EXPECT_EQ(GetCurrencyName(*Q, 2), QStringLiteral("USD"));
    EXPECT_EQ(GetCurrencyName(*Q, 9), QString());
    EXPECT_TRUE(IsHomeCurrency(*Q, 1));
    EXPECT_FALSE(IsHomeCurrency(*Q, 2));
}

TEST_F(CompanyRulesTest, AccountCurrencyChecks)
{
    LoadCompanyData();
    // The currency is kept as text so that "null" can go into the statement unquoted. The account
    // type matters as much as the currency: several rows share currency 2 and still get different
    // answers.
    struct Row {
        const char* account;
        int type;
        const char* currency;
    } rows[] = {{"1120", 7, "2"}, {"2150", 14, "2"}, {"1150", 10, "null"}, {"1160", 10, "1"}, {"1400", 9, "2"}, {"1170", 6, "2"}};
    for (const Row& r : rows)
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('%1', 'x', %2, %3)")
                 .arg(QLatin1String(r.account)).arg(r.type).arg(QLatin1String(r.currency)));
    const QString wrong = MSG_ACCOUNTINCORRECTCURRENCY.Text();
    EXPECT_EQ(Message([&] { CheckAccountHomeCurrency(*Q, QStringLiteral("1120")); }), QString()) << "a foreign bank passes";
    // Account 2150 is in USD just like 1120, but its type is 14 instead of 7, so it is refused as
    // not being in the home currency. The message names the currency that was expected.
    EXPECT_EQ(Message([&] { CheckAccountHomeCurrency(*Q, QStringLiteral("2150")); }),
              Format(wrong, {QStringLiteral("2150"), QStringLiteral("Default")}));
    EXPECT_EQ(Message([&] { CheckAccountHomeCurrency(*Q, QStringLiteral("1150")); }), QString());
    EXPECT_EQ(Message([&] { CheckAccountCurrency(*Q, QStringLiteral("1150"), 2); }),
              Format(wrong, {QStringLiteral("1150"), QStringLiteral("USD")}))
        << "a missing currency is neither the home nor the document's";
    // For a USD document both the home currency (1160) and the document's own (1170) are accepted.
    // Only an account with neither, such as 1150 with none at all, is refused.
    EXPECT_EQ(Message([&] { CheckAccountCurrency(*Q, QStringLiteral("1160"), 2); }), QString());
    EXPECT_EQ(Message([&] { CheckAccountCurrency(*Q, QStringLiteral("1170"), 2); }), QString());

    // Both inventory accounts are in USD, so the account type alone separates the items: 1400 of
    // type 9 passes and 1170 of type 6 is refused.
    Exec(QStringLiteral("insert into ITEM (ITEMNO, INVENTORYGLACCNT) values ('BOLT', '1400')"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, INVENTORYGLACCNT) values ('NUT', '1170')"));
    EXPECT_EQ(Message([&] { CheckItemInventoryAccount(*Q, QStringLiteral("BOLT")); }), QString());
    EXPECT_EQ(Message([&] { CheckItemInventoryAccount(*Q, QStringLiteral("NUT")); }),
              Format(MSG_ITEMACCOUNTINCORRECT.Text(), {STR_INVACC.Text(), QStringLiteral("NUT"), QStringLiteral("Default")}));
}

// ------------------------------------------------------------------ warehouses, persons, projects, departments

TEST_F(CompanyRulesTest, WarehousesOfItemsAndSuspendedWarehouses)
{
    // Despite its name, warehouse 0 is not suspended here; it is the ID that GetItemWarehouseID
    // falls back to. Only warehouse 2 has the flag set.
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (0, 'Suspended stock', 0)"));
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (1, 'Gudang Utama', 0)"));
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (2, 'Gudang Lama', 1)"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, WAREHOUSEID) values ('A', 1)"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, WAREHOUSEID) values ('B', 2)"));
    Tr->Commit();
    Tr->StartTransaction();

    LoadPreferences(Flags({1}));
    EXPECT_EQ(GetItemWarehouseID(*Q, QStringLiteral("A")), 0) << "multi warehouse without warehouse per item";
    // Position 1 turns on multiple warehouses and 12 a warehouse per item. Only with both does
    // item A give its own warehouse 1; with the first alone it gave 0.
    LoadPreferences(Flags({1, 12}));
    EXPECT_EQ(GetItemWarehouseID(*Q, QStringLiteral("A")), 1);
    EXPECT_EQ(GetItemWarehouseID(*Q, QStringLiteral("B")), 0) << "its warehouse is suspended";
    // No warehouse 5 exists, and the ID comes back unchanged. Only a warehouse found to be
    // suspended is replaced, so this call does not prove that an ID exists.
    EXPECT_EQ(GetActiveWarehouseID(*Q, 5), 5);

    const QString suspended = Format(MSG_ERROR_SUSPENDED.Text(), {STR_WAREHOUSE.Text() + QStringLiteral(" Gudang Lama")});
    EXPECT_EQ(Message([&] { CheckWarehouseSuspended(*Q, 2); }), suspended);
    EXPECT_EQ(Message([&] { CheckWarehouseSuspended(*Q, 1); }), QString());
    // The name is matched without regard to case, but the message repeats it as the caller typed
    // it. The check by ID above shows the stored name instead.
    EXPECT_EQ(Message([&] { CheckWarehouseNameSuspended(*Q, QStringLiteral("gudang LAMA")); }),
              Format(MSG_ERROR_SUSPENDED.Text(), {STR_WAREHOUSE.Text() + QStringLiteral(" gudang LAMA")}));
    // The whole text is one warehouse name and matches none, so the check passes. If its "or 1=1"
    // took effect, the suspended warehouse 2 would be found and an error raised.
    EXPECT_EQ(Message([&] { CheckWarehouseNameSuspended(*Q, QStringLiteral("x') or 1=1 or ('")); }), QString());
    // The function leaves Q open on the row it found, so the caller reads the fields and closes
    // it. ASSERT is used because without a row there would be no field to read.
    ASSERT_TRUE(SelectWarehouseByName(*Q, QStringLiteral("GUDANG UTAMA")));
    EXPECT_EQ(Q->FieldByName(QStringLiteral("WarehouseID")).AsInteger(), 1);
    Q->Close();
    EXPECT_EQ(GetWarehouseName(*Q, 2), QStringLiteral("Gudang Lama"));
}

TEST_F(CompanyRulesTest, SuspendedPersonsAndRememberedChoices)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, SUSPENDED) values (1, 'C-1', 'Toko Baru', 0, 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, SUSPENDED) values (2, 'V-2', 'CV Pemasok', 1, 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, SUSPENDED) values (3, 'C-3', 'Active', 0, 0)"));
    // The same message is used for both kinds of person, and PERSONTYPE picks the word before the
    // name: 0 gives customer and 1 gives vendor.
    EXPECT_EQ(Message([&] { CheckPersonSuspended(*Q, 1); }),
              Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {STR_CUSTOMER.Text() + QStringLiteral(" Toko Baru")}));
    EXPECT_EQ(Message([&] { CheckPersonSuspended(*Q, 2); }),
              Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {STR_VENDOR.Text() + QStringLiteral(" CV Pemasok")}));
    EXPECT_EQ(Message([&] { CheckPersonSuspended(*Q, 3); }), QString());

    EXPECT_EQ(GetLastPersonID(*Q, 8), -1);
    // The second choice for the same key replaces the first, so 1 is read back and not 3.
    SetLastPersonID(*Q, 8, 3);
    SetLastPersonID(*Q, 8, 1);
    EXPECT_EQ(GetLastPersonID(*Q, 8), 1);
    // The other user can only delete person 1 once the row is committed. The remembered choice is
    // committed with it and still holds the ID 1 when the person has gone.
    Tr->Commit();
    Tr->StartTransaction();
    ExecOther(QStringLiteral("delete from PERSONDATA where ID = 1"));
    EXPECT_EQ(GetLastPersonID(*Q, 8), -1) << "a remembered person another user deleted reads as none";

    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, SUSPENDED) values ('6100', 0)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, SUSPENDED) values ('6200', 0)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, SUSPENDED) values ('6300', 1)"));
    SaveLastFreightAccount(*Q, QString(), 0, TDateTime(45000));
    EXPECT_EQ(GetLastFreightAccount(*Q, 0), QString());
    SaveLastFreightAccount(*Q, QStringLiteral("6100"), 0, TDateTime(45000));
    // Day 44990 is before the stored 45000, so 6200 is not taken over. Entering an old document
    // late does not change what is offered for new ones.
    SaveLastFreightAccount(*Q, QStringLiteral("6200"), 0, TDateTime(44990));
    EXPECT_EQ(GetLastFreightAccount(*Q, 0), QStringLiteral("6100")) << "an older document leaves the stored account";
    // Saving does not look at the suspended flag: the table holds 6300. The filter is in the
    // reading, so the stored choice is kept although nothing is offered.
    SaveLastFreightAccount(*Q, QStringLiteral("6300"), 0, TDateTime(45010));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from LASTFREIGHTACCNT where FREIGHTTYPE = 0")), QStringLiteral("6300"));
    EXPECT_EQ(GetLastFreightAccount(*Q, 0), QString()) << "a suspended account is not offered";
    // Another user is changing the stored row: the save gives way silently and changes nothing.
    Tr->Commit();
    // The commit before this gives up our own hold on the stored row; otherwise the other user's
    // update would be the one to meet a conflict.
    Tr->StartTransaction();
    // Setting LASTDATE to itself changes no value but still holds the row until that transaction
    // ends. Since 45100 is newer than the stored 45010, only this hold can keep the next save from
    // going through.
    ExecOtherOpen(QStringLiteral("update LASTFREIGHTACCNT set LASTDATE = LASTDATE where FREIGHTTYPE = 0"));
    SaveLastFreightAccount(*Q, QStringLiteral("6100"), 0, TDateTime(45100));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from LASTFREIGHTACCNT where FREIGHTTYPE = 0")), QStringLiteral("6300"));
    // A conflict on this convenience setting must not cost the user the document being saved, so
    // the surrounding transaction has to survive it.
    EXPECT_TRUE(Tr->InTransaction());
    OtherOpenTransaction().Rollback();
    EXPECT_EQ(GetLastFreightAccount(*Q, 1), QString());
}

TEST_F(CompanyRulesTest, UsableProjectsAndDepartments)
{
    // The values are ID, number, parent, suspended, finished, type and linked customer. Project 2
    // names 1 as its parent, which makes 1 a header; 3 is suspended, 4 is finished and 5 is of
    // type 1.
    for (const char* row : {"1, 'P-1', null, 0, 0, 0, 5", "2, 'P-2', 1, 0, 0, 0, null", "3, 'P-3', null, 1, 0, 0, null",
                            "4, 'P-4', null, 0, 1, 0, null", "5, 'P-5', null, 0, 0, 1, null"})
        Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, SUBPROJECTID, SUSPENDED, FINISHED, TYPEOFPROJECT, "
                            "LINKEDCUSTOMER) values (%1)")
                 .arg(QLatin1String(row)));
    // Headers, suspended and finished projects are refused in either mode. Type 1 is refused only
    // when checkType is set, as the two rows for project 5 show. The unknown ID 99 counts as
    // usable, so a true answer does not mean that the project exists.
    struct ProjectCase {
        int id;
        bool checkType, usable;
    } projects[] = {{1, false, false}, {2, true, true}, {3, false, false}, {4, false, false}, {5, false, true},
                    {5, true, false}, {99, true, true}};
    for (const ProjectCase& c : projects)
        EXPECT_EQ(IsProjectUsable(*Q, c.id, c.checkType), c.usable) << c.id << " " << c.checkType;
    // In spite of its name the function is used here as a yes or no. An unknown number again
    // counts as usable, and P-5 is refused, so the type check is included.
    EXPECT_TRUE(GetUsableProjectID(*Q, QStringLiteral("P-404")));
    EXPECT_FALSE(GetUsableProjectID(*Q, QStringLiteral("P-5")));
    EXPECT_TRUE(GetUsableProjectID(*Q, QStringLiteral("P-2")));
    EXPECT_TRUE(IsProjectTypeOne(*Q, 5));
    // The 5 here is a customer, the one linked to project 1, and not the project 5 of the line
    // above. Customer 6 is linked to none.
    EXPECT_TRUE(IsCustomerLinkedToProject(*Q, 5));
    EXPECT_FALSE(IsCustomerLinkedToProject(*Q, 6));

    for (const char* row : {"1, 'D-1', null, 0", "2, 'D-2', 1, 0", "3, 'D-3', null, 1"})
        Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUBDEPTID, SUSPENDED) values (%1)").arg(QLatin1String(row)));
    EXPECT_FALSE(IsDepartmentUsable(*Q, 1)) << "a header";
    EXPECT_TRUE(IsDepartmentUsable(*Q, 2));
    EXPECT_FALSE(IsDepartmentUsable(*Q, 3)) << "suspended";
    // The sense is reversed here: true means that the department may not be used. An unknown
    // number gives false, so it passes in the same way as an unknown project does.
    EXPECT_TRUE(IsDepartmentNoUnusable(*Q, QStringLiteral("D-3")));
    EXPECT_FALSE(IsDepartmentNoUnusable(*Q, QStringLiteral("D-2")));
    EXPECT_FALSE(IsDepartmentNoUnusable(*Q, QStringLiteral("D-404")));
}

TEST_F(CompanyRulesTest, DepartmentsAndProjectsInUseCannotBeDeleted)
{
    // The department and the project share the ID 7, so only the last argument of the check, false
    // for a department and true for a project, tells which of them is meant.
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO) values (7, 'D-7')"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO) values (7, 'P-7')"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('1100', 'Cash')"));
    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (1, 'OB-1', 'JV', 'JV')"));
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, DEPTID, PROJECTID) values (1, 1, '1100', 7, 7)"));
    // This row ties journal 1 to department 7 as its opening balance. The journal line also names
    // project 7, but nothing ties the journal to the project, so the same line blocks only the
    // project.
    Exec(QStringLiteral("insert into DEPTPROJECTOB (ID, DEPTID, JVID) values (1, 7, 1)"));
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, false); }), QString())
        << "used only on its own opening-balance journal";
    const QString voucher = Format(MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("P-7"), STR_VOUCHERTRANSACTION.Text()});
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, true); }), voucher)
        << "that journal is the department's, not the project's";
    // Removing the line leaves the project unused, so the refusals that follow come from the rows
    // added next and not from this journal.
    Exec(QStringLiteral("delete from JVDET"));

    Exec(QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DEPTID) values (1, 'FA-1', 7)"));
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, true); }), QString());
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, false); }),
              Format(MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("D-7"), STR_FIXEDASSET.Text()}));

    // The asset from above still uses the department, yet the invoice line is what gets reported.
    // The check stops at its first finding, and its message covers invoices and delivery orders
    // together.
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, DEPTID) values (1, 1, 7)"));
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, false); }),
              Format(MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("D-7"), TypeSalesInvoice.Text() + QStringLiteral(" or ") +
                                                                             TypeDeliveryOrder.Text()}));
    // The sales order is now named although the invoice line and the asset remain. The order of
    // the checks is therefore part of what users see: sales order, then invoice or delivery order,
    // then fixed asset.
    Exec(QStringLiteral("insert into SODET (SOID, SEQ, DEPTID) values (1, 1, 7)"));
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, false); }),
              Format(MSG_DELETE_DEPTPROJ.Text(), {QStringLiteral("D-7"), TypeSalesOrder.Text()}));

    Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (2, 'OP-1', 'OP', 'OP')"));
    // Journal 1 has no lines any more, so this refusal can only come from journal 2. It has a
    // different source and no opening-balance row, and it counts as use in the same way.
    Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, PROJECTID) values (2, 1, '1100', 7)"));
    EXPECT_EQ(Message([&] { CheckDeptProjectDeletable(*Q, 7, true); }), voucher);
}

TEST_F(CompanyRulesTest, CompanyFlagsAndTheOwnBranchCode)
{
    // Only two flags are stored. Switching on position 1 has to keep the 1 at position 2 and fill
    // up the rest with the defaults, which are not all zero: the expected text has further ones
    // that no call here set.
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '01'"));
    EnableCompanyFeatureFlag(*Q, 1);
    EXPECT_EQ(Text(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("1100000000000001001100000000"))
        << "the short text is padded as the preferences read it";
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '0100000000000001001100000000'"));
    // The commit releases the company row from the updates above. After that, only a write by
    // EnableCompanyFeatureFlag itself could get in the other user's way.
    Tr->Commit();
    Tr->StartTransaction();
    EnableCompanyFeatureFlag(*Q, 2);
    EXPECT_EQ(Text(QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("0100000000000001001100000000"));
    // Nothing was written: another user can still change the row without a conflict.
    ExecOther(QStringLiteral("update COMPANY set COMPANYNAME = 'PT Maju Jaya'"));

    EXPECT_FALSE(IsCompanyReserved10Set(*Q));
    Exec(QStringLiteral("update COMPANY set RESERVED10 = '1', AFTERCOMPARE = 1"));
    EXPECT_TRUE(IsCompanyReserved10Set(*Q));
    EXPECT_TRUE(IsAfterCompareSet(*Q));

    // The code differs from run to run, so the test checks only its form: text that reads as a
    // whole number and is not negative.
    CreateNativeBranchCode(*Q);
    const QString code = Text(QStringLiteral("select BRANCHCODE from BRANCHCODES where ISNATIVE = 1"));
    bool ok = false;
    // A failed conversion gives 0, which would satisfy this line too. That is why ok is checked as
    // well, and only after toLongLong has set it.
    EXPECT_GE(code.toLongLong(&ok), 0);
    EXPECT_TRUE(ok) << code.toStdString();
    EXPECT_EQ(Text(QStringLiteral("select BRANCHNAME from BRANCHCODES where ISNATIVE = 1")), QStringLiteral("< Branch Name >"));
}

// ------------------------------------------------------------------ serial numbers

class SerialNumberTest : public CompanyRulesTest {
protected:
    void SetUp() override
    {
        CompanyRulesTest::SetUp();
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, FORCESN, MANAGESN, DELIVERNOSTOCKSN) values ('HP', 0, 1, 1, 0)"));
        Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY) values (1, 'HP', 3)"));
    }

    // Adds new numbers to one history line, one unit each. Qt replaces both %1 in the first
    // statement, so ID 1 gets the text SN1. The counter runs on between calls, so a second call
    // does not repeat an ID.
    void EnterNumbers(int itemHistID, int count, int sign = 1)
    {
        for (int i = 0; i < count; ++i) {
            ++FNextSN;
            Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (%1, 'SN%1', 'HP')").arg(FNextSN));
            Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (%1, %2, 1, %3)")
                     .arg(itemHistID).arg(FNextSN).arg(sign));
        }
    }

    int FNextSN = 0;
};

TEST_F(SerialNumberTest, AForcedLineAsksForTheMissingNumbersAndAborts)
{
    EXPECT_TRUE(IsItemForceSN(*Q, QStringLiteral("HP")));
    EXPECT_TRUE(IsItemManageSN(*Q, QStringLiteral("HP")));
    EXPECT_FALSE(IsItemDeliverNoStockSN(*Q, QStringLiteral("HP")));
    EnterNumbers(1, 2);
    testsupport::ScriptedDialogs dialogs;
    // One answer is needed for each expected message: the first asks for the numbers, the second
    // reports that they are still incomplete after the entry.
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    int entries = 0;
    // Three units at a ratio of 1 need 3 numbers and 2 are there. The entry callback is run once
    // but adds nothing, so the second count falls short as well and the call ends in the silent
    // abort.
    const QString aborted = RaisedSilently([&] {
        ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, DialogsSNMessageCallback(), [&] { ++entries; },
                              Currency::FromRaw(30000), Currency::FromRaw(10000), 1, 0);
    });
    EXPECT_EQ(aborted, QStringLiteral("ERRHAVENOSN"));
    EXPECT_EQ(entries, 1);
    // ASSERT stops the test here if a message is missing, because the lines below index into the
    // list.
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[0].message,
              Format(STR_MUSTHAVESERIALNUMBER.Text() + QLatin1Char('\r') + STR_SELECTSERIALNUMBERQTY.Text(),
                     {QStringLiteral("HP"), 3}));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(dialogs.Questions()[1].message, Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("HP")}));

    // Without callbacks it is an error; entering the third number in the entry makes it pass.
    EXPECT_EQ(Message([&] {
                  ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, {}, {}, Currency::FromRaw(30000),
                                        Currency::FromRaw(10000), 1, 0);
              }),
              Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("HP")}));
    // This time the entry adds the third number, so the recount matches and the call returns
    // normally. A single answer is enough, and none may be left over, which shows that the second
    // message did not come.
    dialogs.Answer(mrOk);
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, DialogsSNMessageCallback(), [&] { EnterNumbers(1, 1); },
                          Currency::FromRaw(30000), Currency::FromRaw(10000), 1, 0);
    EXPECT_EQ(dialogs.Remaining(), 0);
}

TEST_F(SerialNumberTest, LinesThatPassOrAbortWithoutAsking)
{
    // Two boxes of twelve need 24 numbers.
    EnterNumbers(1, 24);
    // The two amounts are multiplied: 20000 raw is 2 and 120000 raw is 12, so 24 numbers are
    // needed and 24 are there.
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, {}, {}, Currency::FromRaw(20000), Currency::FromRaw(120000), 1, 0);
    // The same 24 numbers against 3 units are an error too. A forced line needs exactly as many as
    // it has units, not at least as many.
    EXPECT_NE(Message([&] {
                  ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, {}, {}, Currency::FromRaw(30000),
                                        Currency::FromRaw(10000), 1, 0);
              }),
              QString());
    // A non-inventory item, an unchecked line, an empty item or no history pass whatever they hold.
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, {}, {}, Currency::FromRaw(10000), Currency::FromRaw(10000), 1, 1);
    // Each of these calls needs 1 number while the line holds 24, so each would fail if it were
    // checked. They differ from a checked call in one argument at a time.
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, false, {}, {}, Currency::FromRaw(10000), Currency::FromRaw(10000), 1, 0);
    ValidateSerialNumbers(*Q, QString(), 1, true, {}, {}, Currency::FromRaw(10000), Currency::FromRaw(10000), 1, 0);
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 1, true, {}, {}, Currency::FromRaw(10000), Currency::FromRaw(10000), 0, 0);
    // A line that is not forced with more numbers than units always aborts, even without callbacks.
    EXPECT_EQ(RaisedSilently([&] {
                  ValidateSerialNumbers(*Q, QStringLiteral("HP"), 0, true, {}, {}, Currency::FromRaw(30000),
                                        Currency::FromRaw(10000), 1, 0);
              }),
              QStringLiteral("ERRHAVENOSN"));
    // With fewer numbers it passes while the warning preference is off.
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 0, true, DialogsSNMessageCallback(), {}, Currency::FromRaw(300000),
                          Currency::FromRaw(10000), 1, 0);
}

TEST_F(SerialNumberTest, TheWarningOfMissingNumbersIsAQuestion)
{
    // Position 23 turns on the warning about missing numbers. It has to be loaded first, because
    // with it off an unforced line with too few numbers passes without a word.
    LoadPreferences(Flags({23}));
    EnterNumbers(1, 1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    // One number is there and three are needed. Answering No accepts the line as it is: the call
    // returns normally, and the entry callback, left empty here, is not needed.
    ValidateSerialNumbers(*Q, QStringLiteral("HP"), 0, true, DialogsSNMessageCallback(), {}, Currency::FromRaw(30000),
                          Currency::FromRaw(10000), 1, 0);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, Format(MSG_WARNSNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("HP")}));
    EXPECT_EQ(dialogs.Questions()[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    // Yes means the user wants to complete the numbers: the entry is opened once, and since it
    // adds none the call ends in the silent abort, as for a forced line.
    dialogs.Answer(mrYes);
    int entries = 0;
    EXPECT_EQ(RaisedSilently([&] {
                  ValidateSerialNumbers(*Q, QStringLiteral("HP"), 0, true, DialogsSNMessageCallback(), [&] { ++entries; },
                                        Currency::FromRaw(30000), Currency::FromRaw(10000), 1, 0);
              }),
              QStringLiteral("ERRHAVENOSN"));
    EXPECT_EQ(entries, 1);
}

TEST_F(SerialNumberTest, DeletingNumbersAndADocumentsHistory)
{
    Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY) values (2, 'HP', -1)"));
    EnterNumbers(1, 1);
    // SN1 is now used by two lines, received on history 1 and issued on history 2. This shared use
    // is what keeps it alive further down.
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (2, 1, 1, -1)"));
    EXPECT_EQ(Message([&] { CheckSNDeletable(*Q, 1, QStringLiteral("SN1"), Currency::FromRaw(10000)); }),
              Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN1")}));
    // The number's history is the same as in the refused call; only the quantity differs. With 0
    // there is nothing to object to.
    EXPECT_EQ(Message([&] { CheckSNDeletable(*Q, 1, QStringLiteral("SN1"), Currency()); }), QString());
    EXPECT_EQ(GetSNHistoryQuantity(*Q, 1), Currency::FromRaw(10000));
    EXPECT_EQ(GetSNHistoryQuantity(*Q, 9), Currency());

    // The adjustment of two lines goes; the other document's line stays.
    EnterNumbers(1, 2);
    Exec(QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMHISTID) values (5, 1, 1)"));
    Exec(QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMHISTID) values (6, 1, 2)"));
    // The table and its key column are passed by name, and 5 selects the adjustment. Its line
    // leads to history 1, which holds SN1, SN2 and SN3. Numbers that no other line uses go with
    // the history, so SN2 and SN3 disappear and one is left.
    DeleteSNHistoryOf(*Q, QStringLiteral("ItAdjDet"), QStringLiteral("ItemAdjID"), QString(), 5);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SNHISTORY where ITEMHISTID = 1")), 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SNHISTORY where ITEMHISTID = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SERIALNUMBERS")), 1)
        << "the number still used by the other document stays";
    // SN1 still has its row on history 2, so it cannot be removed. The call raises nothing, so a
    // caller that needs to know has to look whether the number is still there.
    DeleteSerialNumber(*Q, 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SERIALNUMBERS")), 1) << "the refusal is ignored";
    // With the last use gone, the same call does delete the number, so it was the history that
    // held it before.
    Exec(QStringLiteral("delete from SNHISTORY"));
    DeleteSerialNumber(*Q, 1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from SERIALNUMBERS")), 0);
}

} // namespace

} // namespace rulestest
