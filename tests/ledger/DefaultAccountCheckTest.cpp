// The checks that the default accounts postings need are defined, and that production
// accounts stay apart from item accounts.
#include "support/LedgerFixture.h"

#include "core/UtilityDefAccount.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;

namespace {

// Turns the outcome of a call into text, so that a refusal and a pass are both checked with one
// EXPECT_EQ: the message of an Exception that was thrown, or an empty string when f returns
// normally. Anything thrown that is not an Exception passes through and fails the test.
QString Raised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Builds the expected text in one place. The carriage return is part of the message and is
// compared too, and both placeholders are filled by one arg call, so the owner cannot land in a
// marker brought in by the caption.
QString Missing(const char* caption, const char* owner)
{
    return QStringLiteral("Default %1 for %2 is not yet defined....\rSee \"Preferences\"")
        .arg(QString::fromLatin1(caption), QString::fromLatin1(owner));
}

class DefaultAccountCheckTest : public LedgerTest {};

// Each case makes one change to the fixture's accounts, so the message has to name exactly that
// gap. The first case changes nothing and proves that the setup passes as the fixture leaves it.
TEST_F(DefaultAccountCheckTest, OpeningBalanceSetupReportsTheFirstGap)
{
    struct Case {
        const char* name;
        const char* change;
        QString message;
    };
    // A default account counts as missing when its row is deleted and also when the row stays with
    // a null GLACCOUNT, as in the sales return case. For the per-currency accounts the number at
    // the start of NAME picks the currency reported: 2 gives USD, 1 gives IDR.
    const Case cases[] = {
        {"all defined", nullptr, QString()},
        {"no default currency", "update COMPANY set DEFAULTCURRENCYID = null",
         QStringLiteral("Default Currency does not exist,\rCheck your Company Info")},
        {"no opening-balance equity", "delete from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'",
         QStringLiteral("Opening Balance Equity Account does not exist,\rUse Quick Setup to define this account")},
        {"item sales return", "update DEFACCNT set GLACCOUNT = null where NAME = 'ITEM_SALESRET'",
         Missing("Sales Return Account", "Item Default Accnt")},
        {"item purchase", "delete from DEFACCNT where NAME = 'ITEM_PURCHASE'", Missing("Expense Account", "Item Default Accnt")},
        {"item goods in transit", "delete from DEFACCNT where NAME = 'ITEM_GOODINTRANSIT'",
         Missing("Goods In Transit Account", "Item Default Accnt")},
        {"item unbilled goods", "delete from DEFACCNT where NAME = 'ITEM_UNBILLED'",
         Missing("Unbilled Goods Account", "Item Default Accnt")},
        {"second currency's sales term discount", "delete from DEFACCNT where NAME = '2 Sales Term Discount'",
         Missing("Sales Discount", "USD")},
        {"first currency's unrealized gain or loss", "delete from DEFACCNT where NAME = '1 Unrealize Gain or Loss'",
         Missing("Unrealize gain or loss Account", "IDR")},
    };
    for (const Case& c : cases) {
        if (c.change)
            Exec(QString::fromLatin1(c.change));
        EXPECT_EQ(Raised([&] { CheckOpeningBalanceSetup(Q()); }), c.message) << c.name;
        // The change is undone before the next case, which would otherwise report an earlier
        // case's gap. A new transaction has to be started at once because the next Exec and check
        // run inside it.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

// The flags choose which accounts of a currency are looked at, and the result comes back as text
// instead of being thrown. With the dollar payable gone, the call with the first flag off returns
// nothing; with the first two flags on it names the payable.
TEST_F(DefaultAccountCheckTest, PerCurrencyAccountsOnlyAsFlagged)
{
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Account Payable'"));
    EXPECT_EQ(GetCurrencyDefaultAccount(Q(), Dollar, false, true, true, true, true), QString());
    EXPECT_EQ(GetCurrencyDefaultAccount(Q(), Dollar, true, true, false, false, false), Missing("Account Payable", "USD"));
    // Both dollar rows are gone from here on. The first flag is off, so the missing payable is
    // passed over and the receivable, asked for by the second flag, is the one named.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Account Receivable'"));
    EXPECT_EQ(GetCurrencyDefaultAccount(Q(), Dollar, false, true, false, false, false),
              Missing("Account Receivable", "USD"));
    // Goes in as true and must come back false, which shows that the call sets it when the item
    // accounts are found. The two deleted currency rows do not affect the item defaults.
    bool insertData = true;
    const TItemDefAccounts a = GetItemDefaultAccounts(Q(), insertData);
    EXPECT_FALSE(insertData);
    EXPECT_EQ(a.Sales, QString(Accounts::Sales));
    EXPECT_EQ(a.Inventory, QString(Accounts::Inventory));
    EXPECT_EQ(a.Unbilled, QString(Accounts::Unbilled));
    EXPECT_EQ(CheckItemDefaultAccounts(Q()), QString());
}

TEST_F(DefaultAccountCheckTest, ProductionAccountsStayApartFromItemAccounts)
{
    // Starts with a text so that the empty message expected below proves the call clears it. With
    // nine empty accounts the result is -1, the code for no conflict.
    QString message = QStringLiteral("x");
    EXPECT_EQ(CheckProductionDefaultAccounts(Q(), {}, {}, {}, {}, {}, {}, {}, {}, {}, message), -1);
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(CheckProductionDefaultsDefined(Q()), Missing("Account", "Work In Process Inventory"));
    // The two roles are defined one after the other to show the order of the check: work in
    // process is reported first, and the variance account once that is filled. The numbers given
    // are those of the fixture's goods in transit (1302) and sales (4101) accounts, which the
    // clashes below rely on.
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1302')"));
    EXPECT_EQ(CheckProductionDefaultsDefined(Q()), Missing("Account", "Variance Account"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('PO_VARIANT', '4101')"));
    EXPECT_EQ(CheckProductionDefaultsDefined(Q()), QString());

    struct Case {
        int slot;
        int code;
        const char* caption;
    };
    // The slot is the argument's position and the code is the expected result. Codes run one above
    // the slot except for the last two: slot 7 gives 9 and slot 8 gives 8.
    const Case cases[] = {{0, 1, "Inventory Account"}, {1, 2, "Sales Account"}, {2, 3, "Sales Return Account"},
                          {3, 4, "Item Sales Discount Account"}, {4, 5, "COGS Account"},
                          {5, 6, "Purchase Return Account"}, {6, 7, "Expense Account"},
                          {7, 9, "Goods In Transit Account"}, {8, 8, "Unbilled Goods Account"}};
    for (const Case& c : cases) {
        QString accounts[9];
        // One account is filled per case and the others stay empty, so the code can come from that
        // slot alone. Odd slots get the variance account and even slots the work in process
        // account, so both roles are matched.
        accounts[c.slot] = c.slot % 2 ? QString(Accounts::Sales) : QString(Accounts::GoodsInTransit);
        EXPECT_EQ(CheckProductionDefaultAccounts(Q(), accounts[0], accounts[1], accounts[2], accounts[3], accounts[4],
                                                 accounts[5], accounts[6], accounts[7], accounts[8], message),
                  c.code)
            << c.caption;
        EXPECT_EQ(message, QStringLiteral("Default %1 cannot same as production default account.")
                               .arg(QString::fromLatin1(c.caption)));
    }
    EXPECT_TRUE(IsNotProductionDefault(Q(), QString(Accounts::ServiceRevenue)));
    EXPECT_FALSE(IsNotProductionDefault(Q(), QString(Accounts::GoodsInTransit)));

    const QString invalid = QStringLiteral("%1 is invalid, It is %2.\rChoose another one from option box.");
    // The flag set to true lets the variance account through, and false refuses it. The work in
    // process account is refused even with true.
    EXPECT_EQ(Raised([&] { CheckNotSpecialAccount(Q(), QString(Accounts::Sales), true); }), QString());
    EXPECT_EQ(Raised([&] { CheckNotSpecialAccount(Q(), QString(Accounts::Sales), false); }),
              invalid.arg(QStringLiteral("Account No. 4101"), QStringLiteral("Variance Account")));
    EXPECT_EQ(Raised([&] { CheckNotSpecialAccount(Q(), QString(Accounts::GoodsInTransit), true); }),
              invalid.arg(QStringLiteral("Account No. 1302"), QStringLiteral("Work In Process Inventory")));
    Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = null where NAME = 'WIP_INVENTORY'"));
    EXPECT_EQ(Raised([&] { CheckNotSpecialAccount(Q(), QString(), true); }),
              invalid.arg(QStringLiteral("Account No. "), QStringLiteral("Work In Process Inventory")))
        << "a role without an account matches an empty account";
}

// An empty account is reported as a missing default, not as a bad number. Account 9999 gets the
// same refusal as the parent 1100, a suspended account has its own message, and the ordinary cash
// account passes.
TEST_F(DefaultAccountCheckTest, JobCostingAccount)
{
    const QString parent = QStringLiteral("%1 is a parent,\rIt cannot be used for transaction.\r"
                                          "Press Esc or enter a different value");
    EXPECT_EQ(Raised([&] { CheckJobCostingAccount(Q(), QString()); }), Missing("Account", "Job Costing"));
    EXPECT_EQ(Raised([&] { CheckJobCostingAccount(Q(), QStringLiteral("1100")); }),
              parent.arg(QStringLiteral("Account No. 1100")));
    EXPECT_EQ(Raised([&] { CheckJobCostingAccount(Q(), QStringLiteral("9999")); }),
              parent.arg(QStringLiteral("Account No. 9999")));
    EXPECT_EQ(Raised([&] { CheckJobCostingAccount(Q(), QString(Accounts::SuspendedCash)); }),
              QStringLiteral("Account No. 1199 has been suspended"));
    EXPECT_EQ(Raised([&] { CheckJobCostingAccount(Q(), QString(Accounts::Cash)); }), QString());
}

} // namespace
