/*
 * Looks up entered codes in their tables and turns a code that may not be used into an exception.
 * The code lookups share one helper, which binds the code as a parameter and leaves the found row
 * on the caller's statement. The item and account checks run such a lookup first and then read the
 * flags from that same row, so nothing else may run on the statement in between. Account type
 * names and codes are both resolved through one static table, without the database. The remaining
 * account checks build their SQL text themselves and only test whether a row comes back.
 */
#include "UtilityLookup.h"

#include "ProjectResourceString.h"
#include "UtilitySQL.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace LookupDetail {

// Closes the statement, puts the lookup's text in place, binds the code as text and runs it.
bool RunCodeLookup(TIBSQL& q, const QString& statementText, const QString& paramName, const QString& code)
{
    // The statement may still hold an earlier result of the caller, so it is closed before its
    // text is replaced.
    q.Close();
    q.SetSQLText(statementText);
    q.ParamByName(paramName).SetAsString(code);
    q.ExecQuery();
    // The row stays open here on purpose: callers read its fields straight after a true result.
    return q.RecordCount() > 0;
}

// The label of a message about one code: the kind's name, a blank and the code in double quotes.
QString CodeLabel(const TResString& kindName, const QString& code)
{
    return kindName.Text() + QLatin1Char(' ') + QLatin1Char('"') + code + QLatin1Char('"');
}

// A flag column holds 1.
bool FlagSet(const TIBSQL& q, const char* column)
{
    const TIBSQLField& f = q.FieldByName(QLatin1String(column));
    // Null is tested first and counts as not set, as does a number other than 1.
    return !f.IsNull() && f.AsInteger() == 1;
}

// Pairs a type code with the address of its name constant. The text is fetched through the pointer
// at each call, so a name is not frozen when the table is built.
struct AccountTypeEntry {
    int Code;
    const TResString* Name;
};

// In the order in which a name is matched back to its code.
const AccountTypeEntry AccountTypesByName[] = {
    {atCashBank, &ProjectResourceString::ACCOUNTNAME_BANK},
    {atAccountReceivable, &ProjectResourceString::ACCOUNTNAME_AR},
    {atInventory, &ProjectResourceString::ACCOUNTNAME_INVENTORY},
    {atOtherCurrentAsset, &ProjectResourceString::ACCOUNTNAME_OTR_CURR_ASSET},
    {atFixedAsset, &ProjectResourceString::ACCOUNTNAME_FA},
    {atAccumulatedDepreciation, &ProjectResourceString::ACCOUNTNAME_ACCDEP},
    {atOtherAsset, &ProjectResourceString::ACCOUNTNAME_OTHER_ASSET},
    {atAccountPayable, &ProjectResourceString::ACCOUNTNAME_AP},
    {atOtherCurrentLiability, &ProjectResourceString::ACCOUNTNAME_OTR_CURR_LIA},
    {atLongTermLiability, &ProjectResourceString::ACCOUNTNAME_LONG_TERM_LIA},
    {atEquity, &ProjectResourceString::ACCOUNTNAME_EQUITY},
    {atRevenue, &ProjectResourceString::ACCOUNTNAME_REVENUE},
    {atCostOfGoodsSold, &ProjectResourceString::ACCOUNTNAME_COGS},
    {atExpense, &ProjectResourceString::ACCOUNTNAME_EXPENSE},
    {atOtherExpense, &ProjectResourceString::ACCOUNTNAME_OTR_EXPENSE},
    {atOtherIncome, &ProjectResourceString::ACCOUNTNAME_OTR_INCOME},
};

// The item account columns looked at, in the order they are looked at. The unbilled-goods
// account is not among them.
const char* const ItemAccountColumns[] = {
    "INVENTORYGLACCNT", "COGSGLACCNT", "PURCHASERETGLACCNT", "SALESGLACCNT",
    "SALESRETGLACCNT", "SALESDISCOUNTACCNT", "GOODSTRANSITACCNT",
};

} // namespace LookupDetail

bool SelectItemByNo(TIBSQL& q, const QString& itemNo)
{
    // A null IsRoot is read as 0, so items that never had the flag filled in are still found.
    return LookupDetail::RunCodeLookup(q,
        QStringLiteral("Select ItemNo, ItemDescription, ItemType, InventoryGroup, Suspended from Item i "
                       "Where (coalesce(IsRoot,0)=0) and ItemNo=:in"),
        QStringLiteral("in"), itemNo);
}

bool SelectGLAccount(TIBSQL& q, const QString& account)
{
    return LookupDetail::RunCodeLookup(q,
        QStringLiteral("Select Suspended, AccountType, GLAccount, AccountName, (Rgt-Lft) RGTLFT from GLAccnt "
                       "Where (coalesce(IsRoot,0)=0) and GLAccount=:an"),
        QStringLiteral("an"), account);
}

// Needs a preceding SelectItemByNo or SelectGLAccount that returned true; the other lookups here
// do not select the Suspended column.
bool LookupSuspended(const TIBSQL& q)
{
    return LookupDetail::FlagSet(q, "SUSPENDED");
}

bool SelectCommissionCode(TIBSQL& q, const QString& code)
{
    return LookupDetail::RunCodeLookup(q, QStringLiteral("Select Code from ComissionRange Where Code=:in"),
                                       QStringLiteral("in"), code);
}

bool SelectProjectCostNo(TIBSQL& q, const QString& projectCostNo)
{
    return LookupDetail::RunCodeLookup(q,
        QStringLiteral("Select ProjectCostNo, DESCRIPTION from ProjectCost Where ProjectCostNo=:in"),
        QStringLiteral("in"), projectCostNo);
}

bool SelectProdExpenseNo(TIBSQL& q, const QString& expenseNo)
{
    return LookupDetail::RunCodeLookup(q, QStringLiteral("Select ExpenseNo from ProdExpense Where ExpenseNo=:in"),
                                       QStringLiteral("in"), expenseNo);
}

// The checks run from general to specific and the first failure decides the message: missing,
// suspended, wrong type, wrong group. The item's row is left on the statement when the check
// passes.
void ValidateItemNo(TIBSQL& q, const QString& itemNo, int kind)
{
    namespace R = ProjectResourceString;
    if (itemNo.isEmpty())
        return;
    const QString label = LookupDetail::CodeLabel(R::STR_ITEM, itemNo);
    if (!SelectItemByNo(q, itemNo))
        throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_5.Text(), {label}));
    if (LookupDetail::FlagSet(q, "SUSPENDED"))
        throw Exception(Format(R::MSG_ERROR_SUSPENDED.Text(), {label}));
    const int itemType = q.FieldByName(QStringLiteral("ITEMTYPE")).AsInteger();
    // Type 0 is the inventory part. For inkInventoryPart and inkInventoryPart2 this is the last
    // check that can fail.
    if (kind != inkAnyItem && itemType != 0)
        throw Exception(R::MSG_ERR_NOT_INV_PART.Text());
    const int group = q.FieldByName(QStringLiteral("INVENTORYGROUP")).AsInteger();
    const QString separator = QStringLiteral(" / ");
    // Groups 0 to 2 pass here and groups 2 to 3 pass for inkFinishedWIP, so group 2 (work in
    // process) suits both kinds. An item of group 3 is refused here but accepted there.
    if (kind == inkRawSubsidiaryWIP && (group < 0 || group > 2))
        throw Exception(Format(R::MSG_ERROR_MUST_SPECIFIC.Text(),
                               {R::STR_ITEM.Text(), R::STR_SUBSIDIARYMTRL.Text() + separator + R::STR_RAWMTRL.Text()
                                                        + separator + R::STR_WIPMTRL.Text()}));
    if (kind == inkFinishedWIP && (group < 2 || group > 3))
        throw Exception(Format(R::MSG_ERROR_MUST_SPECIFIC.Text(),
                               {R::STR_ITEM.Text(), R::STR_FINGOODSMTRL.Text() + separator + R::STR_WIPMTRL.Text()}));
}

void ValidateGLAccount(TIBSQL& q, const QString& account)
{
    namespace R = ProjectResourceString;
    if (account.isEmpty())
        return;
    const QString label = LookupDetail::CodeLabel(R::STR_ACCOUNT, account);
    if (!SelectGLAccount(q, account))
        throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_5.Text(), {label}));
    if (LookupDetail::FlagSet(q, "SUSPENDED"))
        throw Exception(Format(R::MSG_ERROR_SUSPENDED.Text(), {label}));
    // Lft and Rgt number the account tree as nested sets. A leaf with Lft 4 and Rgt 5 gives 1 and
    // passes; a parent with one child, Lft 4 and Rgt 7, gives 3 and is refused. A null difference
    // passes as a leaf.
    const TIBSQLField& span = q.FieldByName(QStringLiteral("RGTLFT"));
    if (!span.IsNull() && span.AsInt64() > 1)
        throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_7.Text(), {label}));
}

void ValidateCommissionCode(TIBSQL& q, const QString& code)
{
    namespace R = ProjectResourceString;
    if (code.isEmpty())
        return;
    if (!SelectCommissionCode(q, code))
        throw Exception(Format(R::MSG_ERROR_KEY_VIOLATE_5.Text(), {LookupDetail::CodeLabel(R::SCode, code)}));
}

bool IsGLAccountSuspended(TIBSQL& q, const QString& account)
{
    // The account becomes part of the SQL text, so its quotes must be escaped or one of them would
    // end the literal early. Unlike SelectGLAccount, this query does not leave out the root row.
    ExecSQLText(q, QStringLiteral("Select Suspended from GLAccnt where GLAccount='") + SQLQuoteEscape(account)
                       + QStringLiteral("'"));
    // An unknown account gives false, the same answer as an active one.
    return !q.Eof() && LookupDetail::FlagSet(q, "SUSPENDED");
}

bool GLAccountExists(TIBSQL& q, const QString& account)
{
    ExecSQLText(q, QStringLiteral("Select GLAccount from GLACCNT Where GLAccount='%1'").arg(SQLQuoteEscape(account)));
    return !q.Eof();
}

bool IsAccountUnusedByItems(TIBSQL& q, const QString& account)
{
    // Without this exit an empty account would be compared with the item columns.
    if (account.isEmpty())
        return true;
    const QString escaped = SQLQuoteEscape(account);
    for (const char* column : LookupDetail::ItemAccountColumns) {
        const QString name = QLatin1String(column);
        // Both values are filled in by one arg call, so a percent sign followed by a digit inside
        // the account is not taken for a placeholder. The column name comes from the fixed list
        // and needs no escaping.
        ExecSQLText(q, QStringLiteral("Select %1 from Item where %1='%2'").arg(name, escaped));
        if (!q.Eof())
            return false;
    }
    return true;
}

const TResString* AccountTypeNameConstant(int accountType)
{
    for (const auto& entry : LookupDetail::AccountTypesByName)
        if (entry.Code == accountType)
            return entry.Name;
    // Callers must test for null before using the result, as AccountTypeName does.
    return nullptr;
}

QString AccountTypeName(int accountType)
{
    const TResString* name = AccountTypeNameConstant(accountType);
    return name ? name->Text() : QString();
}

int AccountTypeFromName(const QString& typeName)
{
    // If two types carry the same text, the one listed first in the table wins.
    for (const auto& entry : LookupDetail::AccountTypesByName)
        if (entry.Name->Text() == typeName)
            return entry.Code;
    // No type uses 0, the lowest code being 6, so the result cannot be mistaken for a type.
    return 0;
}

QString GetAllTaxCodes(TIBSQL& q)
{
    QString codes;
    ExecSQLText(q, QStringLiteral("select distinct TAXCODE from TAX order by TAXCODE"));
    // Codes "A" and "B" come back as "AB", so the result can be split again only if the caller
    // knows the length of a code. An empty table gives an empty text.
    while (!q.Eof()) {
        codes += q.Fields(0).AsString();
        q.Next();
    }
    q.Close();
    return codes;
}
