/*
 * Binds the reconciliation object to the RECONCILIATION table, keyed by RECONCILEID, and gives its
 * properties matching XML tags. Both hooks run the inherited setup first, then add their own on
 * top.
 */
#include "model/objects/NvObjReconciliation.h"
#include "model/objects/NvObjDefine.h"

NV_IMPLEMENT_CLASS(TNvObjReconciliation, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjReconciliation>,
                   { info.SetXMLName(QStringLiteral("RECONCILIATION")); })

void TNvObjReconciliation::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("RECONCILIATION"));
    SetKeyField(QStringLiteral("RECONCILEID"));
    NvNoBranchColumn(*this);
    // Each row holds a property, its column, its caption and, where given, a width. The key is
    // absent because SetKeyField names it.
    NvDefineColumns({{&GLAccountID, "GLACCOUNT", "Account"},
                     {&LastPostedDate, "LASTPOSTEDDATE", "Statement Date", 100},
                     {&LastBankBalance, "LASTBANKBALANCE", "Bank Statement Balance", 150},
                     {&BankBookBalance, "BANKBOOKBALANCE", "Bank Book Balance"}});
}

void TNvObjReconciliation::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    // Id is listed here, unlike in the columns, so the key gets a tag too.
    NvDefineTags({{&Id, "RECONCILEID"},
                  {&GLAccountID, "GLACCOUNT"},
                  {&LastPostedDate, "LASTPOSTEDDATE"},
                  {&LastBankBalance, "LASTBANKBALANCE"},
                  {&BankBookBalance, "BANKBOOKBALANCE"}});
}
