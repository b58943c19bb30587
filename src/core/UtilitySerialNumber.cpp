#include "UtilitySerialNumber.h"

#include "LockConflictUnit.h"
#include "PreferenceData.h"
#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QList>
#include <tuple>
#include <vector>

namespace SerialNumberDetail {

bool ItemFlag(TIBSQL& q, const char* column, const QString& itemNo)
{
    return SelectInteger(q, QStringLiteral("select i.%1 from Item i where i.ItemNo = ?").arg(QLatin1String(column)),
                         {itemNo})
           == 1;
}

[[noreturn]] void AbortNoSN()
{
    throw EAbort(QStringLiteral("ERRHAVENOSN"));
}

// Runs a delete; a refusal of the database is ignored and the walk goes on.
void DeleteQuietly(TIBSQL& q, const QString& sql, const QVariantList& values)
{
    try {
        ExecSQLValues(q, sql, values);
        q.Close();
    } catch (const Exception&) {
        q.Close();
    }
}

} // namespace SerialNumberDetail

using namespace SerialNumberDetail;

TSNMessageCallback DialogsSNMessageCallback()
{
    return [](const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons) {
        return Dialogs().MessageDlg(title, message, type, buttons);
    };
}

bool IsItemForceSN(TIBSQL& q, const QString& itemNo)
{
    return ItemFlag(q, "ForceSN", itemNo);
}

bool IsItemManageSN(TIBSQL& q, const QString& itemNo)
{
    return ItemFlag(q, "ManageSN", itemNo);
}

bool IsItemDeliverNoStockSN(TIBSQL& q, const QString& itemNo)
{
    return ItemFlag(q, "DeliverNoStockSN", itemNo);
}

Currency GetSNHistoryQuantity(TIBSQL& q, int itemHistID)
{
    return SelectCurrency(q, QStringLiteral("Select Sum(Quantity) Quantity from SNHistory where ItemHistID=?"),
                          {itemHistID});
}

void ValidateSerialNumbers(TIBSQL& q, const QString& itemNo, int forceSN, bool check,
                           const TSNMessageCallback& showMessage, const TSNEntryCallback& showEntry, Currency quantity,
                           Currency unitRatio, int itemHistID, int itemType)
{
    using namespace ProjectResourceString;
    if (itemNo.isEmpty() || itemHistID == 0 || !check || itemType != 0)
        return;
    const Currency required = quantity * unitRatio;
    if (forceSN == 1) {
        if (GetSNHistoryQuantity(q, itemHistID) == required)
            return;
        if (showMessage)
            showMessage(QString(),
                        Format(STR_MUSTHAVESERIALNUMBER.Text() + QLatin1Char('\r') + STR_SELECTSERIALNUMBERQTY.Text(),
                               {itemNo, static_cast<int>(required.Trunc())}),
                        TMsgDlgType::mtError, mbOK);
        if (showEntry)
            showEntry();
        if (GetSNHistoryQuantity(q, itemHistID) == required)
            return;
        const QString incomplete = Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {itemNo});
        if (!showMessage)
            throw Exception(incomplete);
        showMessage(QString(), incomplete, TMsgDlgType::mtError, mbOK);
        AbortNoSN();
    }
    if (forceSN != 0)
        return;
    const Currency entered = GetSNHistoryQuantity(q, itemHistID);
    if (entered > required) {
        if (showMessage)
            showMessage(QString(), STR_SNMORETHANQTY.Text(), TMsgDlgType::mtError, mbOK);
        if (showEntry)
            showEntry();
        AbortNoSN();
    }
    const TPreferenceData* prefs = GetPreferenceData();
    if (entered < required && prefs && prefs->WarnSerialNumberNotSet && showMessage) {
        if (showMessage(QString(), Format(MSG_WARNSNHASNOTCOMPLETELYENTERED.Text(), {itemNo}),
                        TMsgDlgType::mtConfirmation, mbYes | mbNo)
            == mrYes) {
            if (showEntry)
                showEntry();
            AbortNoSN();
        }
    }
}

void CheckSNDeletable(TIBSQL& q, int snID, const QString& serialNumber, Currency quantity)
{
    const Currency stock =
        SelectCurrency(q, QStringLiteral("Select Sum(Quantity * SNSign) CurrQuantity from SNHistory where SNID=?"), {snID});
    if (stock - quantity < Currency())
        throw Exception(Format(ProjectResourceString::STR_CANNOTDELETESNDETAIL.Text(), {serialNumber}));
}

void CheckLineSNsDeletable(TIBSQL& q, int itemHistID)
{
    std::vector<std::tuple<int, QString, Currency>> numbers;
    ExecSQLValues(q, QStringLiteral("select h.SNID, s.SerialNumber, h.Quantity * h.SNSign from SNHistory h inner join "
                                    "SerialNumbers s on s.SNID = h.SNID where h.ItemHistID = ?"),
                  {itemHistID});
    for (; !q.Eof(); q.Next())
        numbers.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency());
    q.Close();
    for (const auto& [snID, number, quantity] : numbers)
        CheckSNDeletable(q, snID, number, quantity);
}

void DeleteSerialNumber(TIBSQL& q, int snID)
{
    DeleteQuietly(q, QStringLiteral("Delete from SerialNumbers where SNID=?"), {snID});
}

void DeleteSNHistoryOf(TIBSQL& q, const QString& detailTable, const QString& keyColumn,
                       const QString& extraCondition, int keyValue)
{
    TIBSQL lines;
    lines.SetDatabase(q.Database());
    lines.SetTransaction(q.Transaction());
    TIBSQL numbers;
    numbers.SetDatabase(q.Database());
    numbers.SetTransaction(q.Transaction());
    // The caller's extra condition is program text (a fixed condition per detail table).
    ExecSQLValues(lines,
                  QStringLiteral("Select ItemHistID from %1 where %2=? %3").arg(detailTable, keyColumn, extraCondition),
                  {keyValue});
    while (!lines.Eof()) {
        const int itemHistID = lines.Fields(0).IsNull() ? 0 : lines.Fields(0).AsInteger();
        ExecSQLValues(numbers, QStringLiteral("Select SNID from SNHistory where ItemHistID=?"), {itemHistID});
        QList<int> snIDs;
        for (; !numbers.Eof(); numbers.Next())
            snIDs.append(numbers.Fields(0).AsInteger());
        numbers.Close();
        for (int snID : snIDs) {
            DeleteQuietly(q, QStringLiteral("Delete from SNHistory where ItemHistID=? and SNID=?"), {itemHistID, snID});
            DeleteQuietly(q, QStringLiteral("Delete from SerialNumbers where SNID=?"), {snID});
        }
        lines.Next();
    }
}

TLineSerialNumbers ReadLineSerialNumbers(TIBSQL& q, int itemHistID)
{
    TLineSerialNumbers out;
    // a number without its kind on file (older files) is of the item's kind
    ExecSQLValues(q, QStringLiteral("select a.SERIALNUMBER, h.QUANTITY, coalesce(a.SNTYPE, i.SERIALNUMBERTYPE) from SNHISTORY h "
                                    "join SERIALNUMBERS a on a.SNID = h.SNID left join ITEM i on i.ITEMNO = a.ITEMNO "
                                    "where h.ITEMHISTID = ? order by a.SERIALNUMBER"),
                  {itemHistID});
    for (; !q.Eof(); q.Next()) {
        const QString number = q.Fields(0).AsString();
        out.Numbers << number;
        if (!q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 2)
            out.BatchQuantities.insert(number, q.Fields(1).AsCurrency());
    }
    q.Close();
    return out;
}

TLineSerialNumbers TakeEntrySerialNumbers(TIBSQL& q, const QString& itemNo, int lastSNID, int itemHistID)
{
    DropUnusedNewSerialNumbers(q, itemNo, lastSNID);
    return ReadLineSerialNumbers(q, itemHistID);
}

Currency LineSerialQuantity(const QMap<QString, Currency>& batchQuantities, const QString& number)
{
    return batchQuantities.value(number, Currency(1));
}

int ItemSerialNumberType(TIBSQL& q, const QString& itemNo)
{
    ExecSQLValues(q, QStringLiteral("select SERIALNUMBERTYPE from ITEM where ITEMNO = ?"), {itemNo});
    const int kind = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 2 ? 2 : 1;
    q.Close();
    return kind;
}
