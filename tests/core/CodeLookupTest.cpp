// Lookups of entered codes and the checks of items, accounts and commission codes, over a
// real company: found, not found, suspended, parents, item kinds, account types, and codes
// holding a single quote.
#include "support/CompanyFixture.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <functional>
#include <optional>

using namespace testsupport;

namespace {

// The carriage return in front is part of the text, and the tests compare whole messages, so a
// change in that character alone makes a case fail.
const QString CodeLookupPressEsc = QStringLiteral("\rPress Esc or enter a different value");

// For the label Account "9999" this gives: Account "9999" not found. The carriage return and the
// Esc hint follow directly, without a blank.
QString CodeLookupNotFound(const QString& label) { return label + QStringLiteral(" not found.") + CodeLookupPressEsc; }
// Unlike the other two messages, this one has no closing full stop and no Esc hint.
QString CodeLookupSuspended(const QString& label) { return label + QStringLiteral(" has been suspended"); }
QString CodeLookupParent(const QString& label)
{
    return label + QStringLiteral(" is a parent,\rIt cannot be used for transaction.") + CodeLookupPressEsc;
}

// The message the call raised with the program's general exception; nullopt when it passed.
std::optional<QString> CodeLookupRaised(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EAbort&) {
        // EAbort has to be caught before Exception, its base class, or this branch could not be
        // reached. The marker text equals no expected message, so a silent abort fails a case
        // instead of looking like a pass.
        return QStringLiteral("<silent abort>");
    } catch (const Exception& e) {
        return e.Message();
    }
    return std::nullopt;
}

// The rows are inserted through Tr and the lookups read through Q on the same transaction, so
// nothing has to be committed for them to be seen.
class CodeLookupTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Db and Tr are used here right after the base SetUp, so that call must stay first.
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());

        // Accounts: detail, parent, suspended detail, suspended parent, no tree position yet,
        // and numbers holding a single quote.
        struct Account { const char* No; const char* Name; int Type; int Suspended; int Lft; int Rgt; };
        // Lft and Rgt describe a tree in which a parent's range encloses those of its children.
        // 1300 spans 20 to 23 and holds 1310 at 21 to 22. A leaf has a difference of 1, as 1100
        // with 12 - 11. A larger one marks a parent, as 1000 with 17 - 10 = 7.
        const Account accounts[] = {
            {"1000", "Current Assets", 10, 0, 10, 17},
            {"1100", "Cash", 7, 0, 11, 12},
            {"1200", "Old Bank", 7, 1, 13, 14},
            {"1300", "Closed Group", 10, 1, 20, 23},
            {"1310", "Closed Detail", 10, 0, 21, 22},
            {"O'BRIEN", "Quoted Detail", 19, 0, 30, 31},
            {"X' OR '1'='1", "Quoted Trap", 19, 1, 32, 33},
        };
        for (const Account& a : accounts) {
            // The values are bound as parameters, so O'BRIEN is stored as it stands, without
            // doubling its quote.
            Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) "
                                "values (:NO, :NAME, :TYPE, :SUSP, :LFT, :RGT)"),
                 {{"NO", QString::fromUtf8(a.No)}, {"NAME", QString::fromUtf8(a.Name)}, {"TYPE", a.Type},
                  {"SUSP", a.Suspended}, {"LFT", a.Lft}, {"RGT", a.Rgt}});
        }
        // LFT and RGT stay unset and SUSPENDED is null. The cases for 1400 expect such an account
        // to count as neither a parent nor suspended.
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('1400', 'Unplaced', 9, null)"), {});

        // Items: every material group, a non-inventory part, a suspended one, the root and a quoted number.
        struct Item { const char* No; int Type; int Group; int Suspended; int IsRoot; };
        // Type 0 is the inventory part in the cases below, and its groups 0 to 4 are RAW, SUB,
        // WIP, FG and OTHER in that order. The items of type 1 and 2 have group 0 like RAW, so
        // their refusal must come from the type and not from the group.
        const Item items[] = {
            {"RAW", 0, 0, 0, 0},     {"SUB", 0, 1, 0, 0},  {"WIP", 0, 2, 0, 0},
            {"FG", 0, 3, 0, 0},      {"OTHER", 0, 4, 0, 0}, {"NONINV", 1, 0, 0, 0},
            {"SERVICE", 2, 0, 0, 0}, {"SUSP", 0, 0, 1, 0}, {"-170381", 0, 0, 0, 1},
            {"IT'Q", 0, 3, 0, 0},
        };
        for (const Item& i : items) {
            // NO stands twice in the statement, for the number and the description, but is set
            // once by name.
            Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, SUSPENDED, ISROOT) "
                                "values (:NO, :NO, :TYPE, :GRP, :SUSP, :ROOT)"),
                 {{"NO", QString::fromUtf8(i.No)}, {"TYPE", i.Type}, {"GRP", i.Group}, {"SUSP", i.Suspended},
                  {"ROOT", i.IsRoot}});
        }
    }

    struct ParamValue { const char* Name; QVariant Value; };
    void Exec(const QString& sql, std::initializer_list<ParamValue> params)
    {
        // A statement of its own leaves the SQL and the current row of Q untouched.
        TIBSQL s;
        s.SetDatabase(Db.get());
        s.SetTransaction(Tr.get());
        s.SetSQLText(sql);
        for (const ParamValue& p : params) {
            TIBSQLParam& param = s.ParamByName(QString::fromUtf8(p.Name));
            // Text is recognised by its QVariant type, and any other type goes through toInt. A
            // null QVariant would therefore be stored as 0, which is why the null flag of 1400 is
            // written in the SQL itself.
            if (p.Value.typeId() == QMetaType::QString)
                param.SetAsString(p.Value.toString());
            else
                param.SetAsInteger(p.Value.toInt());
        }
        s.ExecQuery();
    }

    // The lookups share this statement, so a new call replaces the row left by the one before.
    // Read the fields before calling the next lookup.
    TIBSQL Q;
};

TEST_F(CodeLookupTest, ValidateGLAccountCases)
{
    struct Case { const char* Account; std::optional<QString> Message; };
    const QString label = QStringLiteral("Account \"%1\"");
    // An empty account passes, as nothing was entered. The match is case-sensitive: O'BRIEN is
    // found and o'brien is not. The last two rows hold quotes and SQL words that must be compared
    // as plain text. One names a stored suspended account, the other names no row, and each must
    // get its own message.
    const Case cases[] = {
        {"", std::nullopt},
        {"1100", std::nullopt},
        {"1310", std::nullopt},
        {"1400", std::nullopt}, // no tree position and no suspended flag yet
        {"O'BRIEN", std::nullopt},
        {"9999", CodeLookupNotFound(label.arg(QStringLiteral("9999")))},
        {"o'brien", CodeLookupNotFound(label.arg(QStringLiteral("o'brien")))},
        {"1200", CodeLookupSuspended(label.arg(QStringLiteral("1200")))},
        {"1000", CodeLookupParent(label.arg(QStringLiteral("1000")))},
        {"1300", CodeLookupSuspended(label.arg(QStringLiteral("1300")))}, // suspended wins over parent
        {"X' OR '1'='1", CodeLookupSuspended(label.arg(QStringLiteral("X' OR '1'='1")))},
        {"' OR '1'='1", CodeLookupNotFound(label.arg(QStringLiteral("' OR '1'='1")))},
    };
    for (const Case& c : cases) {
        const QString account = QString::fromUtf8(c.Account);
        SCOPED_TRACE(c.Account);
        // An empty optional equals only another empty one, so a case that expects no message fails
        // on any text, and a case with a message fails when the call passes.
        EXPECT_EQ(CodeLookupRaised([&] { ValidateGLAccount(Q, account); }), c.Message);
    }
}

TEST_F(CodeLookupTest, SelectGLAccountLeavesTheRowOnTheStatement)
{
    // An assertion stops the test here, because the field reads below need a current row.
    ASSERT_TRUE(SelectGLAccount(Q, QStringLiteral("O'BRIEN")));
    EXPECT_EQ(Q.RecordCount(), 1);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("GLACCOUNT")).AsString(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(Q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString(), QStringLiteral("Quoted Detail"));
    EXPECT_EQ(Q.FieldByName(QStringLiteral("ACCOUNTTYPE")).AsInteger(), 19);
    // RGTLFT is the tree range of the account: 31 - 30 = 1, the value of a leaf.
    EXPECT_EQ(Q.FieldByName(QStringLiteral("RGTLFT")).AsInteger(), 1);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("SUSPENDED")).AsInteger(), 0);

    // The failed lookup runs on the same statement and must leave it empty and at its end, not
    // still on O'BRIEN.
    EXPECT_FALSE(SelectGLAccount(Q, QStringLiteral("NOPE")));
    EXPECT_EQ(Q.RecordCount(), 0);
    EXPECT_TRUE(Q.Eof());
}

TEST_F(CodeLookupTest, ValidateItemNoCases)
{
    struct Case { const char* ItemNo; int Kind; std::optional<QString> Message; };
    const QString label = QStringLiteral("Item \"%1\"");
    const QString notInvPart = QStringLiteral("It is not an inventory part item");
    const QString mustRawSubWip = QStringLiteral("Item must be Subsidiary Material / Raw Material / WIP Material");
    const QString mustFinWip = QStringLiteral("Item must be Finished Goods Material / WIP Material");
    // Kind 0 accepts groups 0 to 2, and kind 3 accepts groups 2 and 3, so WIP passes both. FG
    // under kind 1 and OTHER under kind 2 pass, while kind 4 takes non-inventory items too. The
    // type is judged before the group: SERVICE with kind 3 has group 0, which kind 3 would refuse
    // as well, yet the message is about the inventory part. The root item is reported as not found
    // although its row exists.
    const Case cases[] = {
        {"", 0, std::nullopt},
        {"RAW", 0, std::nullopt},
        {"SUB", 0, std::nullopt},
        {"WIP", 0, std::nullopt},
        {"FG", 0, mustRawSubWip},
        {"OTHER", 0, mustRawSubWip},
        {"FG", 1, std::nullopt},
        {"OTHER", 2, std::nullopt},
        {"WIP", 3, std::nullopt},
        {"FG", 3, std::nullopt},
        {"RAW", 3, mustFinWip},
        {"SUB", 3, mustFinWip},
        {"OTHER", 3, mustFinWip},
        {"NONINV", 1, notInvPart},
        {"NONINV", 0, notInvPart},
        {"SERVICE", 3, notInvPart},
        {"NONINV", 4, std::nullopt},
        {"SERVICE", 4, std::nullopt},
        {"OTHER", 4, std::nullopt},
        {"SUSP", 4, CodeLookupSuspended(label.arg(QStringLiteral("SUSP")))},
        {"-170381", 4, CodeLookupNotFound(label.arg(QStringLiteral("-170381")))},
        {"NOPE", 1, CodeLookupNotFound(label.arg(QStringLiteral("NOPE")))},
        {"IT'Q", 3, std::nullopt},
        {"IT'Q", 0, mustRawSubWip},
        {"' OR ''='", 4, CodeLookupNotFound(label.arg(QStringLiteral("' OR ''='")))},
    };
    for (const Case& c : cases) {
        const QString itemNo = QString::fromUtf8(c.ItemNo);
        // The same item appears with several kinds, so the trace needs both values to point to one
        // row of the table.
        SCOPED_TRACE(QStringLiteral("%1 kind %2").arg(itemNo).arg(c.Kind).toStdString());
        EXPECT_EQ(CodeLookupRaised([&] { ValidateItemNo(Q, itemNo, c.Kind); }), c.Message);
    }
}

TEST_F(CodeLookupTest, MessagesFollowTheTranslatedTexts)
{
    namespace R = ProjectResourceString;
    // These texts are shared by the whole program, so a changed one would reach later tests. The
    // message is therefore caught in a variable and both texts are restored before it is checked.
    R::STR_ACCOUNT.Assign(QStringLiteral("Akun"));
    // The %s takes the finished label, here Akun "1200", so the words around it may change with
    // the language.
    R::MSG_ERROR_SUSPENDED.Assign(QStringLiteral("%s sudah dinonaktifkan"));
    const auto message = CodeLookupRaised([&] { ValidateGLAccount(Q, QStringLiteral("1200")); });
    R::STR_ACCOUNT.Restore();
    R::MSG_ERROR_SUSPENDED.Restore();
    EXPECT_EQ(message, QStringLiteral("Akun \"1200\" sudah dinonaktifkan"));
}

TEST_F(CodeLookupTest, CommissionProjectCostAndExpenseLookups)
{
    Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE) values (1, 'C1')"), {});
    // Two quotes inside an SQL literal stand for one, so the stored code is C'2.
    Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE) values (2, 'C''2')"), {});
    Exec(QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION) values (1, 'PC''1', 'Scaffolding')"), {});
    Exec(QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO) values (1, 'EX''1')"), {});

    // Commission codes use the label Code, with the same not-found text as accounts and items.
    const QString codeNotFound = CodeLookupNotFound(QStringLiteral("Code \"C9\""));
    struct Case { const char* Code; std::optional<QString> Message; };
    const Case cases[] = {
        {"", std::nullopt}, {"C1", std::nullopt}, {"C'2", std::nullopt}, {"C9", codeNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(CodeLookupRaised([&] { ValidateCommissionCode(Q, QString::fromUtf8(c.Code)); }), c.Message);
    }

    EXPECT_TRUE(SelectCommissionCode(Q, QStringLiteral("C'2")));
    EXPECT_EQ(Q.FieldByName(QStringLiteral("CODE")).AsString(), QStringLiteral("C'2"));
    // The stored code is C1, so this shows that the case of letters counts here too.
    EXPECT_FALSE(SelectCommissionCode(Q, QStringLiteral("c1")));

    ASSERT_TRUE(SelectProjectCostNo(Q, QStringLiteral("PC'1")));
    EXPECT_EQ(Q.RecordCount(), 1);
    EXPECT_EQ(Q.FieldByName(QStringLiteral("DESCRIPTION")).AsString(), QStringLiteral("Scaffolding"));
    // The quote belongs to the number: PC1 must not find PC'1, and the row read above must be gone
    // from the statement.
    EXPECT_FALSE(SelectProjectCostNo(Q, QStringLiteral("PC1")));
    EXPECT_EQ(Q.RecordCount(), 0);

    ASSERT_TRUE(SelectProdExpenseNo(Q, QStringLiteral("EX'1")));
    EXPECT_EQ(Q.FieldByName(QStringLiteral("EXPENSENO")).AsString(), QStringLiteral("EX'1"));
    EXPECT_FALSE(SelectProdExpenseNo(Q, QStringLiteral("EX1")));
}

TEST_F(CodeLookupTest, AccountExistsAndSuspended)
{
    struct Case { const char* Account; bool Exists; bool Suspended; };
    // An account that does not exist is reported as not suspended, so a false from
    // IsGLAccountSuspended does not tell that the account is there. Unlike ValidateGLAccount,
    // which lets an empty account pass, GLAccountExists answers false for it.
    const Case cases[] = {
        {"1100", true, false},
        {"1200", true, true},
        {"1300", true, true},
        {"1400", true, false}, // flag never set
        {"O'BRIEN", true, false},
        {"X' OR '1'='1", true, true},
        {"' OR '1'='1", false, false},
        {"9999", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        const QString account = QString::fromUtf8(c.Account);
        SCOPED_TRACE(c.Account);
        EXPECT_EQ(GLAccountExists(Q, account), c.Exists);
        EXPECT_EQ(IsGLAccountSuspended(Q, account), c.Suspended);
    }
}

TEST_F(CodeLookupTest, AccountUsedByItems)
{
    struct Use { const char* Column; const char* Account; };
    // Each account stands in one column of one item, so a wrong answer for it points to the column
    // that was missed.
    const Use uses[] = {
        {"INVENTORYGLACCNT", "A-INV"},   {"COGSGLACCNT", "A-COGS"},         {"PURCHASERETGLACCNT", "A-PRET"},
        {"SALESGLACCNT", "A-SALES"},     {"SALESRETGLACCNT", "A-SRET"},     {"SALESDISCOUNTACCNT", "A'DISC"},
        {"GOODSTRANSITACCNT", "A-GIT"},  {"UNBILLEDACCOUNT", "A-UNBILLED"},
    };
    int n = 0;
    for (const Use& u : uses) {
        // A column name cannot be a bound parameter, so it is put into the text from the fixed
        // table above, while the values stay bound. The counter gives USE-1 to USE-8.
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, %1) values (:NO, 0, :ACC)").arg(QString::fromUtf8(u.Column)),
             {{"NO", QStringLiteral("USE-%1").arg(++n)}, {"ACC", QString::fromUtf8(u.Account)}});
    }

    struct Case { const char* Account; bool Unused; };
    // 1100 exists as an account but is put on no item here, so it counts as unused. The question
    // is about items, not about whether the account exists.
    const Case cases[] = {
        {"", true},
        {"A-INV", false}, {"A-COGS", false}, {"A-PRET", false}, {"A-SALES", false},
        {"A-SRET", false}, {"A'DISC", false}, {"A-GIT", false},
        {"A-UNBILLED", true}, // the unbilled-goods account is not looked at
        {"1100", true},
        {"' OR ''='", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Account);
        EXPECT_EQ(IsAccountUnusedByItems(Q, QString::fromUtf8(c.Account)), c.Unused);
    }
}

TEST_F(CodeLookupTest, TaxCodesJoinedInOrder)
{
    EXPECT_EQ(GetAllTaxCodes(Q), QString());
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME) values (1, 'S', 'Sales tax')"), {});
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME) values (2, 'P', 'VAT')"), {});
    // S has the lower TAXID but P comes first, so the order follows the code and not the id.
    EXPECT_EQ(GetAllTaxCodes(Q), QStringLiteral("PS"));
    // The four quotes are a literal holding one quote. That character sorts before the letters, so
    // it leads the result.
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME) values (3, '''', 'Quote')"), {});
    EXPECT_EQ(GetAllTaxCodes(Q), QStringLiteral("'PS"));
}

TEST(AccountTypeNames, NamesAndCodesBothWays)
{
    struct Case { int Code; const char* Name; };
    const Case cases[] = {
        {6, "Other Asset"}, {7, "Cash/Bank"}, {8, "Account Receivable"}, {9, "Inventory"},
        {10, "Other Current Asset"}, {11, "Fixed Asset"}, {12, "Accumulated Depreciation"},
        {13, "Account Payable"}, {14, "Other Current Liability"}, {15, "Long Term Liability"},
        {16, "Equity"}, {17, "Revenue"}, {18, "Cost of Goods Sold"}, {19, "Expense"},
        {20, "Other Expense"}, {21, "Other Income"},
    };
    // Each pair is checked in both directions, so two codes sharing a name would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(AccountTypeName(c.Code), QString::fromUtf8(c.Name));
        EXPECT_EQ(AccountTypeFromName(QString::fromUtf8(c.Name)), c.Code);
    }
    // A name must match exactly, including case and trailing blanks. Unknown or empty names give
    // 0, which lies outside the codes 6 to 21.
    EXPECT_EQ(AccountTypeFromName(QStringLiteral("inventory")), 0);
    EXPECT_EQ(AccountTypeFromName(QStringLiteral("Inventory ")), 0);
    EXPECT_EQ(AccountTypeFromName(QString()), 0);
    // 5 and 22 are the nearest codes outside the range and give an empty name.
    EXPECT_EQ(AccountTypeName(5), QString());
    EXPECT_EQ(AccountTypeName(22), QString());
    // The address is compared, not the text: the function must hand out the shared constant, which
    // keeps following later translations.
    EXPECT_EQ(AccountTypeNameConstant(9), &ProjectResourceString::ACCOUNTNAME_INVENTORY);
}

TEST(AccountTypeNames, FollowTheChosenLanguage)
{
    namespace R = ProjectResourceString;
    R::ACCOUNTNAME_BANK.Assign(QStringLiteral("Kas/Bank"));
    // The three results are collected while the translated text is in force and checked after it
    // is restored.
    const int translated = AccountTypeFromName(QStringLiteral("Kas/Bank"));
    const int english = AccountTypeFromName(QStringLiteral("Cash/Bank"));
    const QString name = AccountTypeName(7);
    R::ACCOUNTNAME_BANK.Restore();
    EXPECT_EQ(translated, 7);
    // The English name is no longer recognised once the text is translated, so names must be read
    // back in the language in which they were written.
    EXPECT_EQ(english, 0);
    EXPECT_EQ(name, QStringLiteral("Kas/Bank"));
}

} // namespace
