// What the inventory adjustment window asks of its module beyond the lines themselves: the
// custom values and serial numbers of a line, the lists its boxes offer, the template, and the
// memorized adjustments stored from a document and copied into one.

#include "AdjustItemDM.h"

#include "core/ItemCons.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityLookup.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "inventory/InsertSNDM.h"
#include "inventory/StockText.h"
#include "ledger/RecurringInvoice.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace AdjustLinesText {
constinit TResString PLUS_MINUS{"ADJ_PLUS_MINUS_QUANTITY", "(Plus/Minus) Quantity"};
constinit TResString MEMORIZED_NOT_ONE{"ADJ_MEMORIZED_NOT_ONE", "Assertion failure"};
const TResStringGroup AdjustLinesTexts{&PLUS_MINUS, &MEMORIZED_NOT_ONE};
} // namespace AdjustLinesText

namespace {

const QString AlAdjustmentElement = QStringLiteral("ITEMADJ");
const QString AlLineElement = QStringLiteral("ITEMLINE");
const QString AlListName = QStringLiteral("TRANSACTIONS");

Currency AlAbs(Currency v) { return v.Raw() < 0 ? -v : v; }
int AlSign(Currency v) { return v.Raw() > 0 ? 1 : (v.Raw() < 0 ? -1 : 0); }

const char* const AlReservedNames[10] = {"ITEMRESERVED1", "ITEMRESERVED2", "ITEMRESERVED3", "ITEMRESERVED4", "ITEMRESERVED5",
                                       "ITEMRESERVED6", "ITEMRESERVED7", "ITEMRESERVED8", "ITEMRESERVED9", "ITEMRESERVED10"};

} // namespace

Currency TItemAdjLine::CurrentQtyRatio() const
{
    return CurrentQty / (UnitRatio.Raw() == 0 ? Currency(1) : UnitRatio);
}

// ------------------------------------------------------------------ custom values

void TdmAdjustItem::SetLineReserved(int i, int index, const QString& value)
{
    if (index < 1 || index > 10)
        throw EAssertionFailed(QStringLiteral("Reserved field out of range (Source\\Ap\\AdjustItemDM)"));
    if (value.size() > 80)
        Fail(QString::fromLatin1(AlReservedNames[index - 1]), Format(MSG_LIMIT_EXCEEDED.Text(), {QStringLiteral("80")}));
    TItemAdjLine& l = EditLine(i);
    l.Reserved[size_t(index - 1)] = value;
}

// ------------------------------------------------------------------ lists of the window

void TdmAdjustItem::SetTemplateID(int id)
{
    if (id == FHeader.TemplateID)
        return;
    BeginEdit();
    FHeader.TemplateID = id;
    if (FHeaderStored && !FAdjustment.IsNew())
        FModified = true;
}

std::vector<std::pair<int, QString>> TdmAdjustItem::Templates()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select TemplateID, Name from Template Where TemplateType = ? order by TemplateID"), {13});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

std::vector<std::pair<QString, QString>> TdmAdjustItem::AccountList()
{
    std::vector<std::pair<QString, QString>> rows;
    TIBSQL& q = *FSQL;
    // The adjustment's own account, and every leaf account of the kinds an adjustment is booked
    // against that is no item's inventory account, no work-in-process default, not suspended and
    // kept in the home currency.
    ExecSQLValues(q, QStringLiteral(
                         "select a.GLAccount, a.AccountName from GLAccnt a where a.GLAccount = ? or (a.AccountType in "
                         "(6, 9, 10, 16, 17, 18, 19, 20, 21) and not exists (select 1 from GLAccnt c where "
                         "c.ParentAccount = a.GLAccount) and not exists (select 1 from Item i where i.ItemType = 0 and "
                         "i.InventoryGLAccnt = a.GLAccount) and not exists (select 1 from DefAccnt d where d.GLAccount = "
                         "a.GLAccount and d.Name in ('WIP_ACTUAL', 'WIP_STANDARD', 'WIP_INVENTORY')) and "
                         "coalesce(a.Suspended, 0) = 0 and (a.CurrencyID is null or a.CurrencyID = (select first 1 "
                         "DefaultCurrencyID from Company))) order by a.AccountName"),
                  {FHeader.AdjAccount});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

std::vector<std::pair<int, QString>> TdmAdjustItem::Warehouses()
{
    std::vector<std::pair<int, QString>> rows;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select WAREHOUSEID, NAME From WAREHS Where (WarehouseID = ?) or (coalesce(Suspended, 0) = 0) "
                                    "order by Name"),
                  {FHeader.WarehouseID});
    for (; !q.Eof(); q.Next())
        rows.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return rows;
}

QStringList TdmAdjustItem::GetItemUnits(const QString& itemNo)
{
    TInfo_Item item;
    item.LoadItem(*FSQL, itemNo);
    QStringList units;
    for (const QString& unit : item.Units())
        if (!units.contains(unit))
            units << unit;
    return units;
}

bool TdmAdjustItem::ItemExists(const QString& itemNo)
{
    // As the item lookup finds items: the hidden root of the item tree is none.
    const bool found = SelectItemByNo(*FSQL, itemNo);
    FSQL->Close();
    return found;
}

bool TdmAdjustItem::ValueAdjustmentAllowed()
{
    if (FHeader.Production != 0)
        return false;
    for (const TItemAdjLine& l : FLines)
        if (l.CostMethod == QLatin1String("FIFO"))
            return false;
    return true;
}

bool TdmAdjustItem::UserHasRight(const QString& column)
{
    static const QStringList known{QStringLiteral("INVADJUSTMENTC"), QStringLiteral("INVADJUSTMENTE"),
                                   QStringLiteral("INVADJUSTMENTV"), QStringLiteral("COAC"), QStringLiteral("WAREHOUSEC")};
    if (!known.contains(column))
        return false;
    TIBSQL& q = *FSQL;
    // The column name is one of the fixed names above, never outside text.
    ExecSQLValues(q, QStringLiteral("select coalesce(UserLevel, 3), %1 from USERS where USERID = ?").arg(column), {FUserID});
    const bool right = !q.Eof() && (q.Fields(0).AsInteger() == 0 || (!q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1));
    q.Close();
    return right;
}

// ------------------------------------------------------------------ serial numbers

TInsertSNForm_Data TdmAdjustItem::LineSerialNumberData(int i)
{
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemNo.isEmpty())
        Fail(QStringLiteral("ITEMNO"), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    if (FLines[size_t(i)].ManageSN != 1)
        Fail(QStringLiteral("SN"), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    // The line is stored first: its numbers hang on its item-history id.
    PostLine(i);
    const TItemAdjLine& l = FLines[size_t(i)];
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    const bool incoming = l.QtyDifference.Raw() >= 0;
    d.SNDirection = incoming ? 1 : -1;
    // The numbers count base units: the quantity difference as stored, made positive.
    d.BaseQuantity = AlAbs(l.QtyDifference);
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = incoming;
    d.SalesReturnID = 0;
    return d;
}

Currency TdmAdjustItem::LineSerialNumberQuantity(int i)
{
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemHistID <= 0)
        return Currency();
    return GetSNHistoryQuantity(*FSQL, FLines[size_t(i)].ItemHistID);
}

void TdmAdjustItem::DeleteLineSNs(const TItemAdjLine& l)
{
    if (l.ItemHistID <= 0 || !l.Stored)
        return;
    TIBSQL& q = *FSQL;
    std::vector<int> numbers;
    ExecSQLValues(q, QStringLiteral("select SNID from SNHistory where ItemHistID = ?"), {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        numbers.push_back(q.Fields(0).AsInteger());
    q.Close();
    if (numbers.empty())
        return;
    ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {l.ItemHistID});
    q.Close();
    for (const int snID : numbers)
        DeleteSerialNumber(q, snID);
}

// A line whose quantity turns from plus to minus (or back) keeps its numbers only when no other
// transaction uses them: a minus line turning plus takes them in again, and a plus line turning
// minus only for an item whose numbers may be delivered without stock.
void TdmAdjustItem::CheckSNSignChange(TItemAdjLine& l, Currency oldDifference)
{
    if (l.ManageSN != 1 || l.ItemHistID <= 0 || !l.Stored)
        return;
    const int oldSign = AlSign(oldDifference), newSign = AlSign(l.QtyDifference);
    if (oldSign == newSign || newSign == 0)
        return;
    TIBSQL& q = *FSQL;
    if (!SelectExists(q, QStringLiteral("select 1 from SNHistory where ItemHistID = ?"), {l.ItemHistID}))
        return;
    const QString refused = Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {AdjustLinesText::PLUS_MINUS.Text()});
    if (SelectExists(q, QStringLiteral("select 1 from SNHistory h where h.ItemHistID = ? and exists (select 1 from SNHistory o "
                                       "where o.SNID = h.SNID and o.ItemHistID <> ?)"),
                     {l.ItemHistID, l.ItemHistID}))
        Fail(FAdjustment.IsNew() ? QStringLiteral("NEWQTY") : QStringLiteral("QTYDIFFERENTRATIO"), refused);
    if (oldSign == 1 && l.DeliverNoStockSN != 1)
        Fail(FAdjustment.IsNew() ? QStringLiteral("NEWQTY") : QStringLiteral("QTYDIFFERENTRATIO"), refused);
    ExecSQLValues(q, QStringLiteral("update SNHistory set SNSign = ? where ItemHistID = ?"), {newSign, l.ItemHistID});
    q.Close();
}

// At save: a line of an item managed by serial numbers carries as many as its quantity (a forced
// item exactly that many; otherwise the clerk is asked), and an outgoing line's numbers are in
// stock once this adjustment takes them.
void TdmAdjustItem::CheckLineSerialNumbers(int i)
{
    const TItemAdjLine& l = FLines[size_t(i)];
    if (l.ManageSN != 1 || l.ItemNo.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    FSNLine = i;
    struct Reset {
        int& Line;
        ~Reset() { Line = -1; }
    } reset{FSNLine};
    ValidateSerialNumbers(q, l.ItemNo, l.ForceSN, true, OnShowMsgSuficientSN, OnShowupInsertSNForm, AlAbs(l.QtyDifference),
                          Currency(1), l.ItemHistID > 0 ? l.ItemHistID : 0, 0);
    if (l.QtyDifference.Raw() >= 0 || l.ItemHistID <= 0)
        return;
    std::vector<std::pair<int, QString>> numbers;
    ExecSQLValues(q, QStringLiteral("select h.SNID, s.SerialNumber from SNHistory h inner join SerialNumbers s on s.SNID = h.SNID "
                                    "where h.ItemHistID = ?"),
                  {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        numbers.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    for (const auto& [snID, number] : numbers)
        if (SelectCurrency(q, QStringLiteral("select coalesce(sum(Quantity * SNSign), 0) from SNHistory where SNID = ?"), {snID})
                .Raw() < 0)
            Fail(QStringLiteral("SN"), Format(StockText::SN_NO_STOCK.Text(), {QLatin1Char('"') + number + QLatin1Char('"')}));
}

void TdmAdjustItem::CheckSuspendedAccount()
{
    if (FHeader.AdjAccount.isEmpty() ||
        !SelectExists(*FSQL, QStringLiteral("select 1 from GLAccnt where GLAccount = ? and Suspended = 1"), {FHeader.AdjAccount}))
        return;
    const QString question = Format(MSG_ERROR_SUSPENDED.Text(), {STR_ADJUSTMENT_ACCOUNT.Text()}) + QLatin1Char('\r') +
                             MSG_WARN_GLACCNT_2.Text();
    if (OnGetContinueSuspend && !OnGetContinueSuspend(question)) {
        if (OnFocusColumn)
            OnFocusColumn(QStringLiteral("ADJACCOUNT"));
        throw EAbort();
    }
}

// ------------------------------------------------------------------ memorized adjustments

QByteArray TdmAdjustItem::MemorizedDocument()
{
    using namespace StoredDocumentFields;
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), AlListName);
    TNvXMLNode& e = *doc.TransactionList().AddChild(AlAdjustmentElement);
    Put(e, "ADJACCOUNT", FHeader.AdjAccount);
    Put(e, "ADJCHECK", QString::number(FHeader.AdjCheck));
    Put(e, "DESCRIPTION", FHeader.Description);
    Put(e, "WAREHOUSEID", QString::number(FHeader.WarehouseID));
    for (const TItemAdjLine& l : FLines) {
        if (!l.Stored)
            continue;
        TNvXMLNode& n = *e.AddChild(AlLineElement);
        Put(n, "ITEMNO", l.ItemNo);
        Put(n, "ITEMUNIT", l.ItemUnit);
        Put(n, "UNITRATIO", l.UnitRatio);
        for (int r = 0; r < 10; ++r)
            Put(n, AlReservedNames[r], l.Reserved[size_t(r)]);
        Put(n, "DEPTID", l.DeptID);
        Put(n, "QUANTITY", l.QtyDiffRatio);
        Put(n, "VALUEDIFFERENCE", l.ValueDifference);
        Put(n, "QTYCONTROL", l.QtyControl);
    }
    return doc.SaveToBytes();
}

int TdmAdjustItem::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    if (FAdjustment.IsNew() || !FHeaderStored)
        throw Exception(MSG_DATAHASDELETE.Text());
    return StoredDocumentFields::Memorize(*FSQL, [this] { return MemorizedDocument(); }, MemorizeTypeCode(), memorizeNo,
                                          description, FUserID, isAdministrator);
}

QString TdmAdjustItem::MemorizedNumber(int memorizeID)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizeID});
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString() : QString();
    q.Close();
    if (!found)
        throw Exception(MSG_DATAHASDELETE.Text());
    return number;
}

void TdmAdjustItem::CopyMemorizedLines(const QStringList& memorizeNos)
{
    using namespace StoredDocumentFields;
    if (memorizeNos.isEmpty())
        return;
    // Every stored document is read and checked before the adjustment is touched.
    const std::vector<std::unique_ptr<TNvXMLDocument>> documents = TObjCopyDetail::LoadSingleDocuments(
        FSQL.get(), memorizeNos, AlAdjustmentElement, [](const QString&) {
            throw EAssertionFailed(AdjustLinesText::MEMORIZED_NOT_ONE.Text() + QStringLiteral(" (Source\\Ap\\AdjustItemDM)"));
        });
    // A copy that fails on any line leaves the adjustment as it was.
    const TItemAdjHeader header = FHeader;
    const std::vector<TItemAdjLine> lines = FLines;
    const TItemList records = FAdjustment.Line.ItemRecords;
    const Currency total = FAdjustment.TotalValue;
    const int nextSeq = FNextSeq;
    const bool headerStored = FHeaderStored, modified = FModified;
    TIBSavepoint step(FDatabase, FTransaction);
    FCopyingLines = true;
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            const QString account = Text(e, "ADJACCOUNT").trimmed();
            if (FHeader.AdjAccount.isEmpty() && !account.isEmpty())
                SetAdjAccount(account);
            if (FLines.empty() || (FLines.size() == 1 && FLines[0].ItemNo.isEmpty()))
                SetAdjustValue(Int(e, "ADJCHECK") == 1);
            if (FHeader.Description.isEmpty())
                SetDescription(Text(e, "DESCRIPTION"));
            if (const int warehouse = Int(e, "WAREHOUSEID"); FHeader.WarehouseID <= 0 && warehouse > 0)
                SetWarehouseID(warehouse);
            for (int k = 0; k < e.ChildCount(); ++k) {
                const TNvXMLNode& n = *e.Child(k);
                if (n.NodeName() != AlLineElement)
                    continue;
                const int i = AppendLine();
                SetLineItemNo(i, Text(n, "ITEMNO"));
                if (const QString unit = Text(n, "ITEMUNIT").trimmed(); !unit.isEmpty() && unit != FLines[size_t(i)].ItemUnit)
                    SetLineUnit(i, unit);
                for (int r = 0; r < 10; ++r)
                    if (const QString v = Text(n, AlReservedNames[r]); !v.isEmpty())
                        SetLineReserved(i, r + 1, v.left(80));
                if (const int dept = Int(n, "DEPTID"); dept > 0) {
                    const QString deptNo =
                        SelectText(*FSQL, QStringLiteral("Select DeptNo from DEPARTMENT where DeptID = ?"), {dept});
                    if (!deptNo.isEmpty())
                        SetLineDeptNo(i, deptNo);
                }
                const Currency quantity = Amount(n, "QUANTITY");
                if (FAdjustment.IsNew())
                    SetLineNewQty(i, FLines[size_t(i)].CurrentQtyRatio() + quantity);
                else
                    SetLineQtyDifference(i, quantity);
                if (FHeader.AdjCheck == 1) {
                    const Currency value = Amount(n, "VALUEDIFFERENCE");
                    if (FAdjustment.IsNew())
                        SetLineNewValue(i, FLines[size_t(i)].CurrentValue + value);
                    else
                        SetLineValueDifference(i, value);
                }
                EditLine(i).QtyControl = Amount(n, "QTYCONTROL");
                FAdjustment.Line.SetQtyControl(FLines[size_t(i)].QtyControl);
                PostLine(i);
            }
        }
    } catch (...) {
        FCopyingLines = false;
        step.Rollback();
        FHeader = header;
        FLines = lines;
        FAdjustment.Line.ItemRecords = records;
        FAdjustment.TotalValue = total;
        FAdjustment.AdjAccount = header.AdjAccount;
        FAdjustment.Description = header.Description;
        FAdjustment.WarehouseID = header.WarehouseID;
        FAdjustment.SetAdjustValue(header.AdjCheck == 1);
        FNextSeq = nextSeq;
        FHeaderStored = headerStored;
        FModified = modified;
        FCurrentLine = -1;
        if (OnUpdateTotalValue)
            OnUpdateTotalValue(FAdjustment.TotalValue);
        throw;
    }
    FCopyingLines = false;
    step.Release();
}
