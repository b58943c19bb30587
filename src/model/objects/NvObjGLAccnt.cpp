/*
 * Binds the ledger account to its table GLACCNT, to its captions and value lists, and to its XML
 * form. The account type is a number in the table but a word in XML: two hooks set in DefineXML
 * translate it in each direction, through AccountTypeToText and TextToAccountType. Reports use a
 * third form, the localized names that DefineFields pairs with the codes. All of these rely on
 * arrays kept in the order of the codes.
 */
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"
#include "core/ProjectResourceString.h"
#include "rtl/ResString.h"

NV_IMPLEMENT_CLASS(TNvObjGLAccnt, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjGLAccnt>, {
    info.SetXMLName(QStringLiteral("ACCOUNT"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("ACC"))
        .SetTransactionType(10);
})

namespace {
// The type codes do not start at zero: a code is this value plus the position in the arrays, so
// the 16 types run from 6, Other Asset, to 21, Other Income.
constexpr int FirstAccountType = 6;
const char* const AccountTypeCaptions[] = {"Other Asset", "Cash/Bank", "Account Receivable", "Inventory",
                                           "Other Current Asset", "Fixed Asset", "Accumulated Depreciation",
                                           "Account Payable", "Other Current Liability", "Long Term Liability",
                                           "Equity", "Revenue", "Cost of Goods Sold", "Expense", "Other Expense",
                                           "Other Income"};
// The words written to and read from XML. They are not localized, so files pass between
// installations in different languages; changing a word stops older files from matching it. A type
// inserted in the middle would shift the codes of all types after it.
const char* const AccountTypeTexts[] = {"Other Asset", "Cash/Bank", "Account Receivable", "Inventory",
                                        "Other Current Asset", "Fixed Asset", "Accumulated Depreciation",
                                        "Account Payable", "Other Current Liability", "Long Term Liability",
                                        "Equity", "Revenue", "COGS", "Expense", "Other Expense", "Other Income"};
// Sets the limit for the range check and for the loops over the types.
constexpr int AccountTypeCount = int(std::size(AccountTypeTexts));

// The account number's caption as the reports title its column.
constinit TResString CAP_ACCOUNT_NO{"GLACCNTOBJ_ACCOUNT_NO", "Account No"};
const TResStringGroup GLAccntObjectTexts{&CAP_ACCOUNT_NO};

// The shown names of the account types, in the order of their codes.
const TResString* const AccountTypeNames[] = {
    &ProjectResourceString::ACCOUNTNAME_OTHER_ASSET,  &ProjectResourceString::ACCOUNTNAME_BANK,
    &ProjectResourceString::ACCOUNTNAME_AR,           &ProjectResourceString::ACCOUNTNAME_INVENTORY,
    &ProjectResourceString::ACCOUNTNAME_OTR_CURR_ASSET, &ProjectResourceString::ACCOUNTNAME_FA,
    &ProjectResourceString::ACCOUNTNAME_ACCDEP,       &ProjectResourceString::ACCOUNTNAME_AP,
    &ProjectResourceString::ACCOUNTNAME_OTR_CURR_LIA, &ProjectResourceString::ACCOUNTNAME_LONG_TERM_LIA,
    &ProjectResourceString::ACCOUNTNAME_EQUITY,       &ProjectResourceString::ACCOUNTNAME_REVENUE,
    &ProjectResourceString::ACCOUNTNAME_COGS,         &ProjectResourceString::ACCOUNTNAME_EXPENSE,
    &ProjectResourceString::ACCOUNTNAME_OTR_EXPENSE,  &ProjectResourceString::ACCOUNTNAME_OTR_INCOME};
// DefineFields indexes the names up to AccountTypeCount, which is taken from AccountTypeTexts, so
// all three arrays must be extended together and in the same order.
static_assert(std::size(AccountTypeNames) == std::size(AccountTypeCaptions));
} // namespace

TNvObjGLAccnt::TNvObjGLAccnt() { SetKeyProcedure(NvNew<TNvSproc_GETACCOUNTID>()); }

// A code outside 6 to 21 gives "Cash/Bank", the text of code 7, and so comes back as 7 when the
// XML is read.
QString TNvObjGLAccnt::AccountTypeToText(int code)
{
    if (code < FirstAccountType || code >= FirstAccountType + AccountTypeCount)
        return QStringLiteral("Cash/Bank");
    // The code is turned back into a position: 18 - 6 = 12 is "COGS". The check above keeps the
    // index inside the array.
    return QLatin1String(AccountTypeTexts[code - FirstAccountType]);
}

// Tries the words first, ignoring case, and then a plain number, so both "equity" and "16" give
// 16. Anything else, an empty text included, gives 7, in line with the default of
// AccountTypeToText.
int TNvObjGLAccnt::TextToAccountType(const QString& text)
{
    for (int i = 0; i < AccountTypeCount; ++i)
        if (text.compare(QLatin1String(AccountTypeTexts[i]), Qt::CaseInsensitive) == 0)
            return FirstAccountType + i;
    bool ok = false;
    // Spaces are trimmed only for the number; a word has to match in full.
    const int code = text.trimmed().toInt(&ok);
    return ok ? code : 7;
}

void TNvObjGLAccnt::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("GLACCNT"));
    // AccountNo itself serves as the key property, so the key and the account number share the
    // column GLACCOUNT.
    SetKeyField(QStringLiteral("GLACCOUNT"), AccountNo);
    NvDefineColumns({{&AccountNo, "GLACCOUNT", "Account No", 100},
                     {&CurrencyID, "CURRENCYID", "Currency"},
                     {&AccountName, "ACCOUNTNAME", "Account Name", 160},
                     {&AccountType, "ACCOUNTTYPE", "Account Type", 120},
                     {&SubAccount, "SUBACCOUNT", "Sub Account"},
                     {&ParentAccountID, "PARENTACCOUNT", "Parent Acc"},
                     {&Suspended, "SUSPENDED", "Status"},
                     {&Memo, "MEMO", "Notes"},
                     {&FirstParentAccountID, "FIRSTPARENTACCOUNT", "First Parent"},
                     {&IndentLevel, "INDENTLEVEL", "Indent Level"},
                     {&IsFiscal, "ISFISCAL", "Is Fiscal"},
                     {&IsAllocToProd, "ISALLOCTOPROD", nullptr},
                     {&Lft, "LFT", "Left Node"},
                     {&Rgt, "RGT", "Right Node"}});
    // The captions a report shows, in the language of the program.
    AccountNo.SetCaption(CAP_ACCOUNT_NO.Text());
    // Replaces the English caption from the column list, so it must stay below it.
    AccountName.SetCaption(ProjectResourceString::STR_ACCOUNTNAME.Text());
    AccountType.SetCaption(ProjectResourceString::O_ACCOUNTTYPE.Text());
    // Keeps accounts without a name out of both value lists.
    const QString named = QStringLiteral("ACCOUNTNAME is not null");
    NvSetListSource(AccountNo, QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCNT"), named);
    NvSetListSource(AccountName, QStringLiteral("ACCOUNTNAME"), QStringLiteral("ACCOUNTNAME"), QStringLiteral("GLACCNT"), named);
    QStringList codes, captions;
    for (int i = 0; i < AccountTypeCount; ++i) {
        // Builds "6" to "21", each paired with the localized name at the same position.
        codes << QString::number(FirstAccountType + i);
        captions << AccountTypeNames[i]->Text();
    }
    NvSetCoded(AccountType, codes, captions);
    UniqueKeys().Add(&AccountNo);
}

void TNvObjGLAccnt::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    // The tags differ from the columns for the parents: PARENTACCOUNT is exported as
    // PARENTACCOUNTID and FIRSTPARENTACCOUNT as FIRSTPARENTACCOUNTID. OldAccountNo has a tag but
    // no column in DefineFields.
    NvDefineTags({{&OldAccountNo, "OLD_GLACCOUNT"},
                  {&AccountNo, "GLACCOUNT", true},
                  {&CurrencyID, "CURRENCYID"},
                  {&AccountName, "ACCOUNTNAME"},
                  {&AccountType, "ACCOUNTTYPE"},
                  {&SubAccount, "SUBACCOUNT"},
                  {&ParentAccountID, "PARENTACCOUNTID"},
                  {&Suspended, "SUSPENDED"},
                  {&Memo, "MEMO"},
                  {&FirstParentAccountID, "FIRSTPARENTACCOUNTID"},
                  {&IsFiscal, "ISFISCAL"}});
    // Writes the word and not the code, so 8 goes out as "Account Receivable". The cast requires
    // AccountType to be a TNvSmallintProperty; if its type changes, this line must change too.
    AccountType.OnGetXMLValue = [](TNvObjectProperty& prop, Variant& value) {
        value = AccountTypeToText(static_cast<TNvSmallintProperty&>(prop).GetSmallint());
    };
    AccountType.OnSetXMLValue = [](TNvObjectProperty& prop, const Variant& value) {
        // A null or empty value leaves the type as it is, where TextToAccountType would turn an
        // empty text into 7.
        if (VarIsNullOrEmpty(value))
            return;
        prop.SetValue(TextToAccountType(nvprop::VariantToText(value)));
    };
}
