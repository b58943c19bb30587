/*
 * Turns a stored purchase invoice into XML bytes, and one such element back into a copy, leaving
 * header and item lines to TInvoiceSnapshot and handling the expense lines here. PurchaseSide and
 * PurchaseParty tell that shared code which names and fields to use, whether it reads from the
 * database or from XML. Memorize chains Read and Write, and FromNode is the way back. Nothing is
 * kept between calls, but Read works on the caller's statement and closes it at the end.
 */
#include "model/xml/PurchaseInvoiceSnapshot.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

namespace sdf = StoredDocumentFields;

namespace {

const TInvoiceSnapshotSide PurchaseSide{"APINV",     "APITMDET",   "APINVOICEID", "VENDORID", "APACCOUNT",
                                        "INVOICEISTAXABLE", "SEQUENCENO", "POSTED", "RIID", 60};

// Gives the shared code the three fields that TInvoiceCopy itself lacks, so the copy passed in
// must outlive the result.
TInvoiceCopyParty PurchaseParty(TPurchaseInvoiceCopy& c) { return {c.VendorID, c.APAccount, c.InvoiceIsTaxable}; }

} // namespace

const QString TPurchaseInvoiceSnapshot::ElementName = QStringLiteral("PURCHASEINVOICE");

TPurchaseInvoiceCopy TPurchaseInvoiceSnapshot::Read(TIBSQL& q, int id, bool receiveItem)
{
    TPurchaseInvoiceCopy c;
    // Lines billing a receipt of goods are not kept (a receipt of goods is not posted).
    TInvoiceSnapshot::Read(q, PurchaseSide, id, receiveItem ? 0 : 1, c, PurchaseParty(c));
    // Expenses charged on to another vendor belong to that bill's arrangement: not kept.
    ExecSQLValues(q, QStringLiteral("select GLACCOUNT, GLAMOUNT, DESCRIPTION, ALLOCTOITEMCOST, DEPTID, PROJECTID from "
                                    "APINVDET where APINVOICEID = ? and coalesce(CHARGETOVENDOR, 0) = 0 order by SEQ"),
                  {id});
    // Columns are taken by position, so the select list and these indexes must change together.
    // Only a 1 in ALLOCTOITEMCOST counts as true; null reads as 0 and so as false.
    for (; !q.Eof(); q.Next())
        c.Expenses.push_back({q.Fields(0).AsString(), sdf::CurAt(q, 1), q.Fields(2).AsString(), sdf::IntAt(q, 3) == 1, sdf::IntAt(q, 4),
                              sdf::IntAt(q, 5)});
    q.Close();
    return c;
}

QByteArray TPurchaseInvoiceSnapshot::Write(const TPurchaseInvoiceCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    TInvoiceSnapshot::WriteHeader(*e, PurchaseSide, c, c.VendorID, c.APAccount, c.InvoiceIsTaxable);
    TInvoiceSnapshot::WriteDocumentAndLines(*e, PurchaseSide, c);
    for (const TPurchaseExpenseCopy& x : c.Expenses) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("EXPENSELINE"));
        sdf::Put(*n, "GLACCOUNT", x.GLAccount);
        sdf::Put(*n, "GLAMOUNT", x.Amount);
        sdf::Put(*n, "DESCRIPTION", x.Description);
        // False becomes 0, which Put leaves out; FromNode reads the missing element as 0 and so
        // gets false again.
        sdf::Put(*n, "ALLOCTOITEMCOST", x.AllocToItemCost ? 1 : 0);
        sdf::Put(*n, "DEPTID", x.DeptID);
        sdf::Put(*n, "PROJECTID", x.ProjectID);
    }
    return doc.SaveToBytes();
}

TPurchaseInvoiceCopy TPurchaseInvoiceSnapshot::FromNode(const TNvXMLNode& e)
{
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TPurchaseInvoiceCopy c;
    TInvoiceSnapshot::HeaderFromNode(e, PurchaseSide, c, PurchaseParty(c));
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        // Item lines are consumed here. The header values are children of the same element, so
        // they pass through this loop too and match neither test.
        if (TInvoiceSnapshot::TakeLine(n, PurchaseSide, c))
            continue;
        if (n.NodeName() == QLatin1String("EXPENSELINE")) {
            TPurchaseExpenseCopy x;
            // Text is cut on reading, not on writing: an account of 35 characters loses its last
            // 5.
            x.GLAccount = sdf::Text(n, "GLACCOUNT").left(30);
            x.Amount = sdf::Amount(n, "GLAMOUNT");
            x.Description = sdf::Text(n, "DESCRIPTION").left(80);
            x.AllocToItemCost = sdf::Int(n, "ALLOCTOITEMCOST") == 1;
            x.DeptID = sdf::Int(n, "DEPTID");
            x.ProjectID = sdf::Int(n, "PROJECTID");
            // One expense without an account refuses the whole document, not just that line.
            if (x.GLAccount.isEmpty())
                throw EDocumentInvalid();
            c.Expenses.push_back(x);
        }
    }
    return c;
}

int TPurchaseInvoiceSnapshot::Memorize(TIBSQL& q, int apInvoiceID, const QString& memorizeNo, const QString& description,
                                       int userID, bool isAdministrator, int typeCode)
{
    // The copy is made inside a callback, so a refused number costs no read of the invoice. Type
    // 135 makes Read pass 0 to the shared reader, the default 80 makes it pass 1.
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, apInvoiceID, typeCode == 135)); }, typeCode, memorizeNo, description,
                                          userID, isAdministrator);
}
