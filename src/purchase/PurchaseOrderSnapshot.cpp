/*
 * Carries a saved purchase order or requisition from the database into a plain struct, from there
 * into the XML of a memorized transaction, and back. Read fills the struct through the caller's
 * TIBSQL, Write turns it into document bytes, and Memorize chains the two and hands the result to
 * StoredDocumentFields for storing. FromNode goes the other way, from a stored element to the
 * struct, refusing elements of the wrong kind. The methods share no state, but the element names
 * that Write puts and FromNode looks up have to stay the same.
 */
#include "PurchaseOrderSnapshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace sdf = StoredDocumentFields;

namespace {

// These serve as element names on both writing and reading, and entry k belongs to Reserved[k]:
// Reserved[0] is ITEMRESERVED1, Reserved[9] is ITEMRESERVED10. The queries below select the
// columns in this same order.
const char* const ReservedNames[10] = {"ITEMRESERVED1", "ITEMRESERVED2", "ITEMRESERVED3", "ITEMRESERVED4",
                                       "ITEMRESERVED5", "ITEMRESERVED6", "ITEMRESERVED7", "ITEMRESERVED8",
                                       "ITEMRESERVED9", "ITEMRESERVED10"};
// Entry k belongs to ShipTo[k], in step with the SHIPTO columns that the order query selects.
const char* const ShipToNames[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};

// Used by both Write methods, so order lines and requisition lines store these fields alike and
// TakeReserved can read either.
void PutReserved(TNvXMLNode& n, const std::array<QString, 10>& reserved)
{
    for (int k = 0; k < 10; ++k)
        sdf::Put(n, ReservedNames[k], reserved[size_t(k)]);
}

// Counterpart of PutReserved. A value longer than 80 characters is cut, not refused.
void TakeReserved(const TNvXMLNode& n, std::array<QString, 10>& reserved)
{
    for (int k = 0; k < 10; ++k)
        reserved[size_t(k)] = sdf::Text(n, ReservedNames[k]).left(80);
}

} // namespace

// ------------------------------------------------------------------ purchase orders

const QString TPurchaseOrderSnapshot::ElementName = QStringLiteral("PURCHASEORDER");

// Runs two queries one after the other on the same q, header first and lines second, and closes q
// before each reuse and on each normal way out. Fields are fetched by position, so a change to a
// select list means renumbering the indexes below it.
TPurchaseOrderCopy TPurchaseOrderSnapshot::Read(TIBSQL& q, int poID)
{
    TPurchaseOrderCopy c;
    ExecSQLValues(q, QStringLiteral("select VENDORID, RATE, SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, DPACCOUNT, "
                                    "FOB, INCLUSIVETAX, VENDORISTAXABLE, CASHDISCOUNT, CASHDISCPC, TERMID, FREIGHT, "
                                    "FREIGHTACCNT, DESCRIPTION from PO where POID = ?"),
                  {poID});
    // No header row means there is no such order, for instance one that was never saved. q is
    // closed before the throw so that its next user does not find it open.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    c.VendorID = sdf::IntAt(q, 0);
    c.Rate = sdf::CurAt(q, 1);
    // SHIPTO1 to SHIPTO5 are fields 2 to 6, so k = 4 reads field 6 and SHIPVIA follows at 7.
    for (int k = 0; k < 5; ++k)
        c.ShipTo[size_t(k)] = q.Fields(2 + k).AsString();
    c.ShipVia = sdf::IntAt(q, 7);
    c.DPAccount = q.Fields(8).AsString();
    c.FOB = q.Fields(9).AsString();
    // Only 1 counts as true; Write stores the flags as 1 or 0 and FromNode tests them the same
    // way.
    c.InclusiveTax = sdf::IntAt(q, 10) == 1;
    c.VendorIsTaxable = sdf::IntAt(q, 11) == 1;
    // A discount worked from a formula is kept as the formula.
    c.CashDiscPC = q.Fields(13).AsString();
    // Field 13 has to be read before field 12, as it decides whether the amount counts. With "10%"
    // and an amount of 50 the copy holds "10%" and 0; with a blank formula it holds 50.
    c.CashDiscount = c.CashDiscPC.trimmed().isEmpty() ? sdf::CurAt(q, 12) : Currency();
    c.TermID = sdf::IntAt(q, 14);
    c.Freight = sdf::CurAt(q, 15);
    c.FreightAccnt = q.Fields(16).AsString();
    c.Description = q.Fields(17).AsString();
    q.Close();
    // SEQ gives the lines their order, which the copy and the stored document then keep. The price
    // taken is BRUTOUNITPRICE, stored by Write under the name UNITPRICE.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, TAXCODES, "
                                    "ITEMDISCPC, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, "
                                    "ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10 from PODET "
                                    "where POID = ? order by SEQ"),
                  {poID});
    for (; !q.Eof(); q.Next()) {
        TPurchaseOrderLineCopy l;
        l.ItemNo = q.Fields(0).AsString();
        l.Description = q.Fields(1).AsString();
        l.Quantity = sdf::CurAt(q, 2);
        l.ItemUnit = q.Fields(3).AsString();
        // A null ratio becomes 1, so that the unit counts one for one. A stored 0 stays 0 here and
        // is replaced by 1 only when the line is copied into an order.
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        l.UnitPrice = sdf::CurAt(q, 5);
        // Surrounding blanks are dropped here because FromNode keeps just the first three
        // characters, and leading blanks would use them up.
        l.TaxCodes = q.Fields(6).AsString().trimmed();
        l.ItemDiscPC = q.Fields(7).AsString();
        // The reserved columns are fields 8 to 17.
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(8 + k).AsString();
        c.Lines.push_back(l);
    }
    q.Close();
    return c;
}

// Builds a document with a single PURCHASEORDER element, as UseMemorizedTransactions refuses one
// whose content count is not 1. Header values go on that element and each line becomes an ITEMLINE
// child, in the order of c.Lines.
QByteArray TPurchaseOrderSnapshot::Write(const TPurchaseOrderCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    sdf::Put(*e, "VENDORID", c.VendorID);
    sdf::Put(*e, "RATE", c.Rate);
    for (int k = 0; k < 5; ++k)
        sdf::Put(*e, ShipToNames[k], c.ShipTo[size_t(k)]);
    sdf::Put(*e, "SHIPVIA", c.ShipVia);
    sdf::Put(*e, "DPACCOUNT", c.DPAccount);
    sdf::Put(*e, "FOB", c.FOB);
    sdf::Put(*e, "INCLUSIVETAX", c.InclusiveTax ? 1 : 0);
    sdf::Put(*e, "VENDORISTAXABLE", c.VendorIsTaxable ? 1 : 0);
    sdf::Put(*e, "CASHDISCOUNT", c.CashDiscount);
    sdf::Put(*e, "CASHDISCPC", c.CashDiscPC);
    sdf::Put(*e, "TERMID", c.TermID);
    sdf::Put(*e, "FREIGHT", c.Freight);
    sdf::Put(*e, "FREIGHTACCNT", c.FreightAccnt);
    sdf::Put(*e, "DESCRIPTION", c.Description);
    for (const TPurchaseOrderLineCopy& l : c.Lines) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("ITEMLINE"));
        sdf::Put(*n, "ITEMNO", l.ItemNo);
        sdf::Put(*n, "ITEMOVDESC", l.Description);
        sdf::Put(*n, "QUANTITY", l.Quantity);
        sdf::Put(*n, "ITEMUNIT", l.ItemUnit);
        sdf::Put(*n, "UNITRATIO", l.UnitRatio);
        sdf::Put(*n, "UNITPRICE", l.UnitPrice);
        sdf::Put(*n, "TAXCODES", l.TaxCodes);
        sdf::Put(*n, "ITEMDISCPC", l.ItemDiscPC);
        PutReserved(*n, l.Reserved);
    }
    return doc.SaveToBytes();
}

// Rebuilds the copy from a stored element. Texts are cut to fixed lengths instead of being
// refused, so a ship-to line of 40 characters loses its last 5, while a wrong element name or a
// line without an item rejects the whole document.
TPurchaseOrderCopy TPurchaseOrderSnapshot::FromNode(const TNvXMLNode& e)
{
    // Checked before anything is read, so a REQUISITION element cannot pass for an order with
    // empty fields.
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TPurchaseOrderCopy c;
    c.VendorID = sdf::Int(e, "VENDORID");
    c.Rate = sdf::Amount(e, "RATE");
    for (int k = 0; k < 5; ++k)
        c.ShipTo[size_t(k)] = sdf::Text(e, ShipToNames[k]).left(35);
    c.ShipVia = sdf::Int(e, "SHIPVIA");
    c.DPAccount = sdf::Text(e, "DPACCOUNT").left(30);
    c.FOB = sdf::Text(e, "FOB").left(20);
    c.InclusiveTax = sdf::Int(e, "INCLUSIVETAX") == 1;
    c.VendorIsTaxable = sdf::Int(e, "VENDORISTAXABLE") == 1;
    // Both discount fields are taken as stored, since Read has already settled which one counts:
    // where there is a formula the amount was written as 0.
    c.CashDiscount = sdf::Amount(e, "CASHDISCOUNT");
    c.CashDiscPC = sdf::Text(e, "CASHDISCPC").left(60);
    c.TermID = sdf::Int(e, "TERMID");
    c.Freight = sdf::Amount(e, "FREIGHT");
    c.FreightAccnt = sdf::Text(e, "FREIGHTACCNT").left(30);
    c.Description = sdf::Text(e, "DESCRIPTION").left(2000);
    // Children with other names are passed over, so the element may hold more than its lines.
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        if (n.NodeName() != QLatin1String("ITEMLINE"))
            continue;
        TPurchaseOrderLineCopy l;
        l.ItemNo = sdf::Text(n, "ITEMNO").left(30);
        l.Description = sdf::Text(n, "ITEMOVDESC").left(240);
        l.Quantity = sdf::Amount(n, "QUANTITY");
        l.ItemUnit = sdf::Text(n, "ITEMUNIT").left(3);
        // The text is tested first to tell a missing ratio, which becomes 1, from a written one,
        // which is kept even if it is 0.
        l.UnitRatio = sdf::Text(n, "UNITRATIO").isEmpty() ? Currency(1) : sdf::Amount(n, "UNITRATIO");
        l.UnitPrice = sdf::Amount(n, "UNITPRICE");
        l.TaxCodes = sdf::Text(n, "TAXCODES").left(3);
        l.ItemDiscPC = sdf::Text(n, "ITEMDISCPC").left(60);
        TakeReserved(n, l.Reserved);
        // An order line has to name an item; unlike on a requisition, a description alone is not
        // enough.
        if (l.ItemNo.isEmpty())
            throw EDocumentInvalid();
        c.Lines.push_back(l);
    }
    return c;
}

// Read and Write run inside the lambda, when StoredDocumentFields::Memorize calls it, and on the
// same q that function was given. The qualified name is needed, because a plain Memorize here
// would find this method itself.
int TPurchaseOrderSnapshot::Memorize(TIBSQL& q, int poID, const QString& memorizeNo, const QString& description,
                                     int userID, bool isAdministrator)
{
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, poID)); }, TypeCode, memorizeNo, description,
                                          userID, isAdministrator);
}

// ------------------------------------------------------------------ requisitions

const QString TRequisitionSnapshot::ElementName = QStringLiteral("REQUISITION");

// Works as the order's Read does, with a header of one field. It throws when the requisition no
// longer exists.
TRequisitionCopy TRequisitionSnapshot::Read(TIBSQL& q, int reqID)
{
    TRequisitionCopy c;
    ExecSQLValues(q, QStringLiteral("select DESCRIPTION from REQUISITION where REQID = ?"), {reqID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    c.Description = q.Fields(0).AsString();
    q.Close();
    // DEPTID and PROJECTID are fields 6 and 7, which makes the reserved columns start at 8, as
    // they do for order lines.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, NOTES, DEPTID, PROJECTID, "
                                    "ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, "
                                    "ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10 from "
                                    "REQUISITIONDET where REQID = ? order by SEQ"),
                  {reqID});
    for (; !q.Eof(); q.Next()) {
        TRequisitionLineCopy l;
        l.ItemNo = q.Fields(0).AsString();
        l.Description = q.Fields(1).AsString();
        l.Quantity = sdf::CurAt(q, 2);
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        l.Notes = q.Fields(5).AsString();
        l.DeptID = sdf::IntAt(q, 6);
        l.ProjectID = sdf::IntAt(q, 7);
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(8 + k).AsString();
        c.Lines.push_back(l);
    }
    q.Close();
    return c;
}

// Gives a document of one REQUISITION element. Department and project are written on each line,
// because a requisition has none in its header.
QByteArray TRequisitionSnapshot::Write(const TRequisitionCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    sdf::Put(*e, "DESCRIPTION", c.Description);
    for (const TRequisitionLineCopy& l : c.Lines) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("ITEMLINE"));
        sdf::Put(*n, "ITEMNO", l.ItemNo);
        sdf::Put(*n, "ITEMOVDESC", l.Description);
        sdf::Put(*n, "QUANTITY", l.Quantity);
        sdf::Put(*n, "ITEMUNIT", l.ItemUnit);
        sdf::Put(*n, "UNITRATIO", l.UnitRatio);
        sdf::Put(*n, "NOTES", l.Notes);
        sdf::Put(*n, "DEPTID", l.DeptID);
        sdf::Put(*n, "PROJECTID", l.ProjectID);
        PutReserved(*n, l.Reserved);
    }
    return doc.SaveToBytes();
}

// Follows the same pattern as the order's FromNode: the name is checked first, texts are cut to
// length, and one bad line refuses the whole document.
TRequisitionCopy TRequisitionSnapshot::FromNode(const TNvXMLNode& e)
{
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TRequisitionCopy c;
    c.Description = sdf::Text(e, "DESCRIPTION").left(2000);
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        if (n.NodeName() != QLatin1String("ITEMLINE"))
            continue;
        TRequisitionLineCopy l;
        l.ItemNo = sdf::Text(n, "ITEMNO").left(30);
        l.Description = sdf::Text(n, "ITEMOVDESC").left(240);
        l.Quantity = sdf::Amount(n, "QUANTITY");
        l.ItemUnit = sdf::Text(n, "ITEMUNIT").left(3);
        l.UnitRatio = sdf::Text(n, "UNITRATIO").isEmpty() ? Currency(1) : sdf::Amount(n, "UNITRATIO");
        l.Notes = sdf::Text(n, "NOTES").left(240);
        l.DeptID = sdf::Int(n, "DEPTID");
        l.ProjectID = sdf::Int(n, "PROJECTID");
        TakeReserved(n, l.Reserved);
        // A line is an item or a description.
        if (l.ItemNo.isEmpty() && l.Description.isEmpty())
            throw EDocumentInvalid();
        c.Lines.push_back(l);
    }
    return c;
}

// Differs from the order's Memorize in what it reads and in the TypeCode it stores under, which
// keeps the two kinds apart.
int TRequisitionSnapshot::Memorize(TIBSQL& q, int reqID, const QString& memorizeNo, const QString& description,
                                   int userID, bool isAdministrator)
{
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, reqID)); }, TypeCode, memorizeNo, description,
                                          userID, isAdministrator);
}
