/*
 * Saves a line's serial numbers under an item history row and reads them back into a list. Saving
 * depends on SetItem having run first, because SaveSerialNumber writes with the item number,
 * number type and expiry setting it loads; reading needs only the history row's ID. One query
 * object on the exchange's transaction serves every statement, so values are copied out of a
 * result before the next statement runs. TNvTxSNModule wraps both directions for the document
 * modules and keeps the order of calls.
 */
#include "exchange/SerialNumberAssign.h"

#include "core/UtilityQuery.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/table/NvCustomObject.h"

#include "fb/IBSQL.h"

TNvAssignSN::TNvAssignSN(TNvExchangeContext& context) : FContext(context), FSQL(std::make_unique<TIBSQL>())
{
    FSQL->SetDatabase(context.Database);
    FSQL->SetTransaction(context.Transaction);
}

TNvAssignSN::~TNvAssignSN() = default;

void TNvAssignSN::SetItem(const QString& itemNo)
{
    ItemNo = itemNo.trimmed();
    ExecSQLValues(*FSQL, QStringLiteral("select SERIALNUMBERTYPE, MANAGEEXPIRED from ITEM where ITEMNO = ?"), {ItemNo});
    // An unknown item or an empty type column gives type 0, so nothing of the item set before
    // carries over.
    SerialNumberType = FSQL->Eof() || FSQL->Fields(0).IsNull() ? 0 : FSQL->Fields(0).AsInteger();
    ManageExpired = !FSQL->Eof() && !FSQL->Fields(1).IsNull() && FSQL->Fields(1).AsInteger() == 1;
    FSQL->Close();
}

void TNvAssignSN::SaveSerialNumbers(int itemHistID, TNvObjectList& list)
{
    for (int i = 1; i <= list.Count(); ++i)
        if (auto* number = dynamic_cast<TNvObjSNDetail*>(list.GetItem(i)))
            SaveSerialNumber(itemHistID, *number);
}

void TNvAssignSN::SaveSerialNumber(int itemHistID, TNvObjSNDetail& s)
{
    // Checked before the first statement, so a bad ID leaves no number behind without its history
    // row.
    if (itemHistID <= 0)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    TIBSQL& q = *FSQL;
    s.ItemNo.SetText(ItemNo);
    const QString serial = s.SerialNumber.IsNull() ? QString() : s.SerialNumber.GetText().trimmed();
    const Variant expiry = s.ExpiredDate.IsNull() ? VarNull() : s.ExpiredDate.GetValue();
    // A missing sign is stored as 0, and just a sign of 1 can reach the expiry update below.
    const int sign = !s.SNSign.IsNull() && s.SNSign.GetValue().toBool() ? 1 : 0;
    ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where SERIALNUMBER = ? and ITEMNO = ?"), {serial, ItemNo});
    // The same number may exist for another item, so the search takes both; -1 marks that this
    // item has none yet.
    int snID = q.Eof() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    if (snID == -1) {
        snID = SelectInteger(q, QStringLiteral("select SNID from GET_SNID"));
        ExecSQLValues(q, QStringLiteral("insert into SERIALNUMBERS (EXPIREDDATE, SERIALNUMBER, SNID, SNTYPE, ITEMNO) values (?, ?, ?, ?, ?)"),
                      {expiry, serial, snID, SerialNumberType, ItemNo});
    } else if (sign == 1 && ManageExpired
               && !SelectExists(q, QStringLiteral("select 1 from SNHISTORY where SNID = ? and SNSIGN = 1"), {snID})) {
        // A number received for the first time takes the expiry date the receipt gives it.
        ExecSQLValues(q, QStringLiteral("update SERIALNUMBERS set EXPIREDDATE = ? where SNID = ?"), {expiry, snID});
    }
    // Written after the expiry check: were this row already there, a first receipt would find
    // itself as an earlier one and its expiry date would not be taken.
    ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, ?)"),
                  {itemHistID, snID, Variant::fromValue(s.Quantity.IsNull() ? Currency() : s.Quantity.GetCurrency()), sign});
    q.Close();
}

void TNvAssignSN::LoadSerialNumbers(TNvObjectList& list, int itemHistID, Currency quantity, Currency offset)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER, S.EXPIREDDATE, H.QUANTITY, H.SNSIGN, S.ITEMNO from SNHISTORY H inner join "
                                    "SERIALNUMBERS S on H.SNID = S.SNID where H.ITEMHISTID = ? order by S.SERIALNUMBER"),
                  {itemHistID});
    const bool all = quantity.Raw() < 0;
    Currency skip = all || offset.Raw() < 0 ? Currency() : offset;
    Currency taken;
    for (; !q.Eof(); q.Next()) {
        const Currency rowQuantity = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
        Currency take = rowQuantity;
        if (!all) {
            // With rows of 5, 5 and 5, an offset of 3 and a quantity of 6, the first row gives 5 -
            // 3 = 2, the second is cut from 5 to 4, and the third ends the loop. An offset of 5
            // would pass over the whole first row.
            if (skip >= rowQuantity) {
                skip -= rowQuantity;
                continue;
            }
            take = rowQuantity - skip;
            skip = Currency();
            if (taken >= quantity)
                break;
            if (take > quantity - taken)
                take = quantity - taken;
            taken += take;
        }
        auto* number = static_cast<TNvObjSNDetail*>(list.AddNew());
        // Written out with its line.
        number->PrepareXMLKeys();
        number->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(number->SerialNumber, q.Fields(0).AsVariant());
        SetExchangedValue(number->ExpiredDate, q.Fields(1).AsVariant());
        SetExchangedValue(number->Quantity, Variant::fromValue(take));
        SetExchangedValue(number->SNSign, Variant(!q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1));
        SetExchangedValue(number->ItemNo, q.Fields(4).AsVariant());
    }
    q.Close();
}

TNvTxSNModule::TNvTxSNModule(TNvExchangeContext& context)
    : TNvDataModuleObject(context), FAssignSN(std::make_unique<TNvAssignSN>(context))
{
}

TNvTxSNModule::~TNvTxSNModule() = default;

void TNvTxSNModule::ImportSerialNumbers(int itemHistID, TNvObjectList& list, const QString& itemNo)
{
    // The item is set anew for each line, since one TNvAssignSN serves all lines of the module.
    FAssignSN->SetItem(itemNo);
    FAssignSN->SaveSerialNumbers(itemHistID, list);
}

void TNvTxSNModule::ExportSerialNumbers(TNvObjectList& list, int itemHistID)
{
    // No quantity window: every number of the row.
    FAssignSN->LoadSerialNumbers(list, itemHistID, Currency::FromRaw(-100000000), Currency::FromRaw(-100000000));
}
