/*
 * Copies a stored sales invoice into a reusable template and back. Memorize drives the storing
 * side: Read loads header and lines into a TSalesInvoiceCopy, Write turns that into XML bytes, and
 * the bytes go into a MemorizeDetail row. FromNode is the way back, from an XML element to the
 * same structure. Write leaves out empty and zero values and FromNode fills the gaps with
 * defaults, so element names and defaults must stay matched between the two. Everything runs on
 * the caller's statement object and no step commits.
 */
#include "SalesInvoiceSnapshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

// Handed to the document as its list name; Write hangs the invoice element under that list.
const QString snapList = QStringLiteral("TRANSACTIONS");

// An absent child and an empty one give the same empty string, which is what lets snapPut drop
// empty values without losing anything.
QString snapText(const TNvXMLNode& parent, const char* name)
{
    const TNvXMLNode* child = parent.FirstChild(QString::fromLatin1(name));
    return child ? child->Text() : QString();
}

// Absent means zero, but text that does not parse as an amount raises EDocumentInvalid, so a
// damaged price is never read as 0.
Currency snapAmount(const TNvXMLNode& parent, const char* name)
{
    const QString text = snapText(parent, name);
    if (text.isEmpty())
        return Currency();
    Currency value;
    if (!Currency::TryFromString(text, value))
        throw EDocumentInvalid();
    return value;
}

// Same rule as snapAmount: absent is 0, while "abc", "1.5" or a number too large for an int is
// refused.
int snapInt(const TNvXMLNode& parent, const char* name)
{
    const QString text = snapText(parent, name);
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EDocumentInvalid();
    return value;
}

// The two overloads below end here, so the rule of writing no empty element is kept in one place.
void snapPut(TNvXMLNode& parent, const char* name, const QString& value)
{
    if (!value.isEmpty())
        parent.AddChild(QString::fromLatin1(name))->SetText(value);
}

// A zero is left out because snapInt returns 0 for a missing element; an id of 0 and "no id" are
// therefore the same in a template.
void snapPut(TNvXMLNode& parent, const char* name, int value)
{
    if (value != 0)
        snapPut(parent, name, QString::number(value));
}

// Tests the raw value, so even the smallest amount other than zero is written. The text has to
// stay readable by Currency::TryFromString, which snapAmount uses.
void snapPut(TNvXMLNode& parent, const char* name, Currency value)
{
    if (value.Raw() != 0)
        snapPut(parent, name, value.ToString());
}

// NULL columns become zero here and in CurAt, the same default a missing element gets when the
// template is read back.
int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

} // namespace

const QString TSalesInvoiceSnapshot::ElementName = QStringLiteral("SALESINVOICE");

// Two queries share q, header first and then lines, each closed before the next. Fields are
// fetched by position, so a column added to or moved in a select list shifts the indexes below it.
TSalesInvoiceCopy TSalesInvoiceSnapshot::Read(TIBSQL& q, int id)
{
    TSalesInvoiceCopy c;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID, ARACCOUNT, WAREHOUSEID, RATE, FISCALRATE, CUSTOMERISTAXABLE, "
                                    "INCLUSIVETAX, TAX1ID, TAX2ID, DESCRIPTION, CASHDISCOUNT, CASHDISCPC, FREIGHT, "
                                    "FREIGHTACCNT, TERMSID, SALESMANID, SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, FOB "
                                    "from ARINV where ARINVOICEID = ? and DELIVERYORDER = 0"),
                  {id});
    // No row means the invoice is gone or its DELIVERYORDER is not 0. The statement is closed
    // before the throw so that the caller gets it back free for other use.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    c.CustomerID = IntAt(q, 0);
    c.ARAccount = q.Fields(1).AsString();
    c.WarehouseID = IntAt(q, 2);
    c.Rate = CurAt(q, 3);
    c.FiscalRate = CurAt(q, 4);
    c.CustomerIsTaxable = IntAt(q, 5) == 1;
    c.InclusiveTax = IntAt(q, 6) == 1;
    c.Tax1ID = IntAt(q, 7);
    c.Tax2ID = IntAt(q, 8);
    c.Description = q.Fields(9).AsString();
    // A discount worked from a formula is kept as the formula.
    c.CashDiscPC = q.Fields(11).AsString();
    // With CASHDISCPC "10" and CASHDISCOUNT 50, only "10" is kept and the amount becomes 0, which
    // Write then omits. A formula of blanks alone counts as none, and the amount is kept.
    c.CashDiscount = c.CashDiscPC.trimmed().isEmpty() ? CurAt(q, 10) : Currency();
    c.Freight = CurAt(q, 12);
    c.FreightAccount = q.Fields(13).AsString();
    c.TermsID = IntAt(q, 14);
    c.SalesmanID = IntAt(q, 15);
    // SHIPTO1 to SHIPTO5 are columns 16 to 20 of the select list, which is why SHIPVIA follows at
    // 21.
    for (int k = 0; k < 5; ++k)
        c.ShipTo[k] = q.Fields(16 + k).AsString();
    c.ShipVia = IntAt(q, 21);
    c.FOB = q.Fields(22).AsString();
    q.Close();
    // Lines of down payments and of other documents' goods are not kept: a new invoice bills
    // goods and services of its own.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, TAXCODES, BRUTOUNITPRICE, "
                                    "ITEMDISCPC, WAREHOUSEID, DEPTID, PROJECTID from ARINVDET where ARINVOICEID = ? and "
                                    "ITEMNO <> '-1' and DOID is null order by SEQ"),
                  {id});
    // SEQ sorts the lines but is not copied: from here on the order of the vector is the order of
    // the lines.
    for (; !q.Eof(); q.Next()) {
        TSalesInvoiceLineCopy l;
        l.ItemNo = q.Fields(0).AsString();
        l.Description = q.Fields(1).AsString();
        l.Quantity = CurAt(q, 2);
        l.ItemUnit = q.Fields(3).AsString();
        // A NULL ratio counts as 1 instead of 0, since a ratio of 0 would turn the line's base
        // quantity into nothing.
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        // Trimming makes a code of blanks empty, so Write leaves it out.
        l.TaxCodes = q.Fields(5).AsString().trimmed();
        l.BrutoUnitPrice = CurAt(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.WarehouseID = IntAt(q, 8);
        l.DeptID = IntAt(q, 9);
        l.ProjectID = IntAt(q, 10);
        c.Lines.push_back(l);
    }
    q.Close();
    return c;
}

// Each element bears the name of its database column, and FromNode looks up these same names: a
// field added here needs its counterpart there.
QByteArray TSalesInvoiceSnapshot::Write(const TSalesInvoiceCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), snapList);
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    snapPut(*e, "CUSTOMERID", c.CustomerID);
    snapPut(*e, "ARACCOUNT", c.ARAccount);
    snapPut(*e, "WAREHOUSEID", c.WarehouseID);
    snapPut(*e, "RATE", c.Rate);
    snapPut(*e, "FISCALRATE", c.FiscalRate);
    snapPut(*e, "CUSTOMERISTAXABLE", c.CustomerIsTaxable ? 1 : 0);
    snapPut(*e, "INCLUSIVETAX", c.InclusiveTax ? 1 : 0);
    snapPut(*e, "TAX1ID", c.Tax1ID);
    snapPut(*e, "TAX2ID", c.Tax2ID);
    snapPut(*e, "DESCRIPTION", c.Description);
    snapPut(*e, "CASHDISCOUNT", c.CashDiscount);
    snapPut(*e, "CASHDISCPC", c.CashDiscPC);
    snapPut(*e, "FREIGHT", c.Freight);
    snapPut(*e, "FREIGHTACCNT", c.FreightAccount);
    snapPut(*e, "TERMSID", c.TermsID);
    snapPut(*e, "SALESMANID", c.SalesmanID);
    static const char* const shipTo[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};
    for (int k = 0; k < 5; ++k)
        snapPut(*e, shipTo[k], c.ShipTo[k]);
    snapPut(*e, "SHIPVIA", c.ShipVia);
    snapPut(*e, "FOB", c.FOB);
    // Lines are children of the same element as the header fields, one ITEMLINE each in vector
    // order; FromNode tells them apart by node name.
    for (const TSalesInvoiceLineCopy& l : c.Lines) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("ITEMLINE"));
        snapPut(*n, "ITEMNO", l.ItemNo);
        snapPut(*n, "ITEMOVDESC", l.Description);
        snapPut(*n, "QUANTITY", l.Quantity);
        snapPut(*n, "ITEMUNIT", l.ItemUnit);
        snapPut(*n, "UNITRATIO", l.UnitRatio);
        snapPut(*n, "TAXCODES", l.TaxCodes);
        snapPut(*n, "BRUTOUNITPRICE", l.BrutoUnitPrice);
        snapPut(*n, "ITEMDISCPC", l.ItemDiscPC);
        snapPut(*n, "WAREHOUSEID", l.WarehouseID);
        snapPut(*n, "DEPTID", l.DeptID);
        snapPut(*n, "PROJECTID", l.ProjectID);
    }
    return doc.SaveToBytes();
}

// Expects the invoice element itself, not the document or its list. Texts longer than the length
// given to left() are cut, not refused, while malformed numbers raise EDocumentInvalid. Ids are
// taken as they stand, with no lookup of whether the customer, terms or warehouse still exist.
TSalesInvoiceCopy TSalesInvoiceSnapshot::FromNode(const TNvXMLNode& e)
{
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TSalesInvoiceCopy c;
    c.CustomerID = snapInt(e, "CUSTOMERID");
    c.ARAccount = snapText(e, "ARACCOUNT").left(30);
    c.WarehouseID = snapInt(e, "WAREHOUSEID");
    c.Rate = snapAmount(e, "RATE");
    c.FiscalRate = snapAmount(e, "FISCALRATE");
    c.CustomerIsTaxable = snapInt(e, "CUSTOMERISTAXABLE") == 1;
    c.InclusiveTax = snapInt(e, "INCLUSIVETAX") == 1;
    c.Tax1ID = snapInt(e, "TAX1ID");
    c.Tax2ID = snapInt(e, "TAX2ID");
    c.Description = snapText(e, "DESCRIPTION").left(2000);
    c.CashDiscount = snapAmount(e, "CASHDISCOUNT");
    c.CashDiscPC = snapText(e, "CASHDISCPC").left(30);
    c.Freight = snapAmount(e, "FREIGHT");
    c.FreightAccount = snapText(e, "FREIGHTACCNT").left(30);
    c.TermsID = snapInt(e, "TERMSID");
    c.SalesmanID = snapInt(e, "SALESMANID");
    static const char* const shipTo[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};
    for (int k = 0; k < 5; ++k)
        c.ShipTo[k] = snapText(e, shipTo[k]).left(80);
    c.ShipVia = snapInt(e, "SHIPVIA");
    c.FOB = snapText(e, "FOB").left(20);
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        // Header fields come by in this loop too, as do elements of unknown name; both are passed
        // over.
        if (n.NodeName() != QLatin1String("ITEMLINE"))
            continue;
        TSalesInvoiceLineCopy l;
        l.ItemNo = snapText(n, "ITEMNO").left(30);
        l.Description = snapText(n, "ITEMOVDESC").left(240);
        l.Quantity = snapAmount(n, "QUANTITY");
        l.ItemUnit = snapText(n, "ITEMUNIT").left(3);
        // Tested for absence first because snapAmount would give 0; a missing ratio has to mean 1,
        // as in Read.
        l.UnitRatio = snapText(n, "UNITRATIO").isEmpty() ? Currency(1) : snapAmount(n, "UNITRATIO");
        l.TaxCodes = snapText(n, "TAXCODES").left(3);
        l.BrutoUnitPrice = snapAmount(n, "BRUTOUNITPRICE");
        l.ItemDiscPC = snapText(n, "ITEMDISCPC").left(30);
        l.WarehouseID = snapInt(n, "WAREHOUSEID");
        l.DeptID = snapInt(n, "DEPTID");
        l.ProjectID = snapInt(n, "PROJECTID");
        // One line without an item number refuses the whole template, so a caller never receives
        // an invoice with lines silently dropped.
        if (l.ItemNo.isEmpty())
            throw EDocumentInvalid();
        c.Lines.push_back(l);
    }
    return c;
}

// Returns the id of the new template. Both checks on the number and the reading of the invoice
// come before the first insert, so a refusal there leaves nothing written.
int TSalesInvoiceSnapshot::Memorize(TIBSQL& q, int arInvoiceID, const QString& memorizeNo, const QString& description,
                                    int userID, bool isAdministrator)
{
    const QString number = memorizeNo.trimmed();
    if (number.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_Number.Text()}));
    // The trimmed number is compared, so " A1 " is refused when "A1" exists.
    if (SelectExists(q, QStringLiteral("select ID from MemorizeDetail where MemorizeNo = ?"), {number}))
        throw Exception(
            Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    // Read closes q when it is done, which frees it for the statements that follow.
    const QByteArray data = Write(Read(q, arInvoiceID));
    // Fetched ahead of the insert because the id is needed three times: for the template row, for
    // the user's row and as the result.
    const int id = SelectInteger(q, QStringLiteral("select MemorizeID from GetMemorizeDetailID"));
    ExecSQLValues(q, QStringLiteral("insert into MemorizeDetail (ID, MemorizeNo, Description, MemorizeData, TransType) "
                                    "values (?, ?, ?, ?, ?)"),
                  {id, number, description.left(256), data, TypeCode});
    q.Close();
    // Other users get a row tying the template to their own id; for an administrator none is
    // written.
    if (!isAdministrator) {
        ExecSQLValues(q, QStringLiteral("insert into Users_MemTrans (UserID, MemorizeID) values (?, ?)"), {userID, id});
        q.Close();
    }
    return id;
}
