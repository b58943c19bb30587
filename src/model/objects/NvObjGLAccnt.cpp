#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"

NV_IMPLEMENT_CLASS(TNvObjGLAccnt, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjGLAccnt>, {
    info.SetXMLName(QStringLiteral("ACCOUNT"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("ACC"))
        .SetTransactionType(10);
})

namespace {
constexpr int FirstAccountType = 6;
const char* const AccountTypeCaptions[] = {"Other Asset", "Cash/Bank", "Account Receivable", "Inventory",
                                           "Other Current Asset", "Fixed Asset", "Accumulated Depreciation",
                                           "Account Payable", "Other Current Liability", "Long Term Liability",
                                           "Equity", "Revenue", "Cost of Goods Sold", "Expense", "Other Expense",
                                           "Other Income"};
const char* const AccountTypeTexts[] = {"Other Asset", "Cash/Bank", "Account Receivable", "Inventory",
                                        "Other Current Asset", "Fixed Asset", "Accumulated Depreciation",
                                        "Account Payable", "Other Current Liability", "Long Term Liability",
                                        "Equity", "Revenue", "COGS", "Expense", "Other Expense", "Other Income"};
constexpr int AccountTypeCount = int(std::size(AccountTypeTexts));
} // namespace

TNvObjGLAccnt::TNvObjGLAccnt() { SetKeyProcedure(NvNew<TNvSproc_GETACCOUNTID>()); }

QString TNvObjGLAccnt::AccountTypeToText(int code)
{
    if (code < FirstAccountType || code >= FirstAccountType + AccountTypeCount)
        return QStringLiteral("Cash/Bank");
    return QLatin1String(AccountTypeTexts[code - FirstAccountType]);
}

int TNvObjGLAccnt::TextToAccountType(const QString& text)
{
    for (int i = 0; i < AccountTypeCount; ++i)
        if (text.compare(QLatin1String(AccountTypeTexts[i]), Qt::CaseInsensitive) == 0)
            return FirstAccountType + i;
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    return ok ? code : 7;
}

void TNvObjGLAccnt::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("GLACCNT"));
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
    const QString named = QStringLiteral("ACCOUNTNAME is not null");
    NvSetListSource(AccountNo, QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCNT"), named);
    NvSetListSource(AccountName, QStringLiteral("ACCOUNTNAME"), QStringLiteral("ACCOUNTNAME"), QStringLiteral("GLACCNT"), named);
    QStringList codes, captions;
    for (int i = 0; i < AccountTypeCount; ++i) {
        codes << QString::number(FirstAccountType + i);
        captions << QLatin1String(AccountTypeCaptions[i]);
    }
    NvSetCoded(AccountType, codes, captions);
    UniqueKeys().Add(&AccountNo);
}

void TNvObjGLAccnt::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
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
    AccountType.OnGetXMLValue = [](TNvObjectProperty& prop, Variant& value) {
        value = AccountTypeToText(static_cast<TNvSmallintProperty&>(prop).GetSmallint());
    };
    AccountType.OnSetXMLValue = [](TNvObjectProperty& prop, const Variant& value) {
        if (VarIsNullOrEmpty(value))
            return;
        prop.SetValue(TextToAccountType(nvprop::VariantToText(value)));
    };
}
