// What other clerks do while an order is open. The order's own event and its items' events only
// mark it: it is read again when the next change begins. What receipts, bills and vendor payments
// move on a shown order (received quantities, the fully-received mark, its down payments) is read
// at once. A master record another clerk deletes or changes away is dropped from the order being
// entered, so that its save does not meet a record that is gone.

#include "PurchaseOrderDM.h"

#include "core/DocumentStatements.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"

// The listener follows the open order by its own names, and the items of its lines.
void TdmPurchaseOrder::RegisterOrderEvents()
{
    FHeaderStale = false;
    FLinesStale = false;
    if (!FEvents)
        return;
    UnregisterRecordEvents(FEvents, QStringLiteral("PURCHASE_ORDER"));
    UnregisterRecordEvents(FEvents, QStringLiteral("APPOCHQ"));
    UnregisterRecordEvents(FEvents, QStringLiteral("ITEM"));
    QStringList names = FEvents->Events();
    if (!FNew && FHeader.POID > 0) {
        names << QStringLiteral("PURCHASE_ORDER%1").arg(FHeader.POID) << QStringLiteral("APPOCHQ%1").arg(FHeader.POID);
        for (const TPurchaseOrderLine& l : FLines) {
            const QString name = QStringLiteral("ITEM") + l.ItemNo;
            if (!l.ItemNo.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
                names << name;
        }
    }
    FEvents->SetEvents(names);
    if (!FEvents->Registered())
        FEvents->RegisterEvents();
}

void TdmPurchaseOrder::EventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    if (FHeader.POID <= 0)
        return;
    ClearMissingLookups(name);
    if (OnLookupChanged &&
        QStringList({QStringLiteral("GL_ACCOUNT"), QStringLiteral("PERSON_DATA"), QStringLiteral("TEMPLATE"),
                     QStringLiteral("SHIPMENT"), QStringLiteral("TERMS_OF_PMT")})
            .contains(name))
        OnLookupChanged(name);
    if (name == QLatin1String("COMPANY") && OnCekPreferences)
        OnCekPreferences();
    if (FNew)
        return;
    if (name == QStringLiteral("PURCHASE_ORDER%1").arg(FHeader.POID))
        FHeaderStale = true;
    else if (name == QLatin1String("AP_INVOICE"))
        RefreshOrderRows();
    else if (name == QStringLiteral("APPOCHQ%1").arg(FHeader.POID)) {
        RefreshOrderRows();
        if (OnSetFooterInfo)
            OnSetFooterInfo(FooterText());
    } else if (name.startsWith(QLatin1String("ITEM")) && name.size() > 4 && name != QLatin1String("ITEMNOCHANGE"))
        FLinesStale = true;
}

// Only a shown order is read again: one being changed keeps what the clerk holds, and its save
// reads the received quantities afresh under the order's lock.
void TdmPurchaseOrder::RefreshOrderRows()
{
    if (FNew || FEditing)
        return;
    TIBSQL& q = Statement("event refresh");
    ExecSQLValues(q, QStringLiteral("select coalesce(DP, 0), coalesce(DPUSED, 0), coalesce(PROCEED, 0) from PO where POID = ?"),
                  {FHeader.POID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    FHeader.DP = DocumentFields::CurOf(q, 0);
    FHeader.DPUsed = DocumentFields::CurOf(q, 1);
    FHeader.Proceed = DocumentFields::IntOf(q, 2) == 1;
    q.Close();
    ExecSQLValues(q, QStringLiteral("select SEQ, coalesce(QTYRECV, 0) from PODET where POID = ?"), {FHeader.POID});
    for (; !q.Eof(); q.Next()) {
        const int seq = q.Fields(0).AsInteger();
        for (TPurchaseOrderLine& l : FLines)
            if (l.Seq == seq)
                l.QtyRecv = DocumentFields::CurOf(q, 1);
    }
    q.Close();
    if (OnRowsRefreshed)
        OnRowsRefreshed();
}

// The master records of an order being entered: one another clerk deleted (or changed so that it
// no longer fits its field) is cleared; the template falls back to the default one.
void TdmPurchaseOrder::ClearMissingLookups(const QString& name)
{
    if (!FNew && !FEditing)
        return;
    TIBSQL& q = Statement("event lookups");
    TPurchaseOrderHeader& h = FHeader;
    const auto missing = [&](const QString& sql, const QVariantList& values) { return !SelectExists(q, sql, values); };
    bool changed = false;
    if (name == QLatin1String("GL_ACCOUNT") && !h.FreightAccnt.isEmpty() &&
        missing(QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE not in (7, 8, 13) and "
                               "not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and "
                               "(g.CURRENCYID is null or g.CURRENCYID = ?)"),
                {h.FreightAccnt, FHomeCurrency})) {
        h.FreightAccnt.clear();
        changed = true;
    }
    if (name == QLatin1String("PERSON_DATA") && h.VendorID > 0 &&
        missing(QStringLiteral("select 1 from PERSONDATA where ID = ? and PERSONTYPE = 1"), {h.VendorID})) {
        h.VendorID = 0;
        h.CurrencyID = 0;
        h.DPAccount.clear();
        changed = true;
    }
    if (name == QLatin1String("TEMPLATE") && h.TemplateID > 0 &&
        missing(QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = ?"),
                {h.TemplateID, TemplateType()})) {
        h.TemplateID = FPoster->GetDefaultTemplateID(q);
        changed = true;
    }
    if (name == QLatin1String("SHIPMENT") && h.ShipVia > 0 &&
        missing(QStringLiteral("select 1 from SHIPMENT where SHIPID = ?"), {h.ShipVia})) {
        h.ShipVia = 0;
        changed = true;
    }
    if (name == QLatin1String("TERMS_OF_PMT") && h.TermID > 0 &&
        missing(QStringLiteral("select 1 from TERMOPMT where TERMID = ?"), {h.TermID})) {
        h.TermID = 0;
        changed = true;
    }
    const auto clearLines = [&](const char* sql, int TPurchaseOrderLine::*field) {
        for (TPurchaseOrderLine& l : FLines)
            if (l.*field > 0 && missing(QString::fromLatin1(sql), {l.*field})) {
                l.*field = 0;
                changed = true;
            }
    };
    if (name == QLatin1String("DEPARTMENT"))
        clearLines("select 1 from DEPARTMENT where DEPTID = ?", &TPurchaseOrderLine::DeptID);
    if (name == QLatin1String("PROJECTDATA"))
        clearLines("select 1 from PROJECT where PROJECTID = ?", &TPurchaseOrderLine::ProjectID);
    if (changed) {
        FModified = true;
        if (OnRowsRefreshed)
            OnRowsRefreshed();
    }
}

// An item of the lines as it stands: what defines it (not the balances orders and receipts move).
QString TdmPurchaseOrder::ItemState(const QString& itemNo)
{
    TIBSQL& q = Statement("item state");
    ExecSQLValues(q, QStringLiteral("select ITEMTYPE, ITEMDESCRIPTION, SUSPENDED, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
                                    "PTAXCODES from ITEM where ITEMNO = ?"),
                  {itemNo});
    QStringList state;
    if (!q.Eof())
        for (int k = 0; k < q.FieldCount(); ++k)
            state << (q.Fields(k).IsNull() ? QStringLiteral("<null>") : q.Fields(k).AsString());
    q.Close();
    return state.isEmpty() ? QStringLiteral("<gone>") : state.join(QLatin1Char('|'));
}

void TdmPurchaseOrder::CheckItemsUnchanged()
{
    for (const auto& [itemNo, state] : FItemsAtEdit)
        if (ItemState(itemNo) != state)
            RaiseItemChanged(1);
}
