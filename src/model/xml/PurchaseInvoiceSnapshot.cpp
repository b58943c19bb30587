#include "model/xml/PurchaseInvoiceSnapshot.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace sdf = StoredDocumentFields;

const QString TPurchaseInvoiceSnapshot::ElementName = QStringLiteral("PURCHASEINVOICE");

TPurchaseInvoiceCopy TPurchaseInvoiceSnapshot::Read(TIBSQL& q, int id, bool receiveItem)
{
    TPurchaseInvoiceCopy c;
    ExecSQLValues(q, QStringLiteral("select VENDORID, APACCOUNT, WAREHOUSEID, RATE, FISCALRATE, INVOICEISTAXABLE, "
                                    "INCLUSIVETAX, TAX1ID, TAX2ID, DESCRIPTION, CASHDISCOUNT, CASHDISCPC, SEQUENCENO, INVOICEDATE, INVOICEAMOUNT from APINV where "
                                    "APINVOICEID = ? and POSTED = ?"),
                  {id, receiveItem ? 0 : 1});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    c.VendorID = sdf::IntAt(q, 0);
    c.APAccount = q.Fields(1).AsString();
    c.WarehouseID = DocumentFields::WarehouseOf(q, 2);
    c.Rate = sdf::CurAt(q, 3);
    c.FiscalRate = sdf::CurAt(q, 4);
    c.InvoiceIsTaxable = sdf::IntAt(q, 5) == 1;
    c.InclusiveTax = sdf::IntAt(q, 6) == 1;
    c.Tax1ID = sdf::IntAt(q, 7);
    c.Tax2ID = sdf::IntAt(q, 8);
    c.Description = q.Fields(9).AsString();
    // A discount worked from a formula is kept as the formula.
    c.CashDiscPC = q.Fields(11).AsString();
    c.CashDiscount = c.CashDiscPC.trimmed().isEmpty() ? sdf::CurAt(q, 10) : Currency();
    c.DocumentNo = q.Fields(12).AsString();
    c.DocumentDate = q.Fields(13).IsNull() ? QDate() : q.Fields(13).AsDateTime().ToQDate();
    c.DocumentAmount = sdf::CurAt(q, 14);
    q.Close();
    // Down-payment lines and lines billing a receipt of goods are not kept: a new invoice bills
    // goods and services of its own.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, TAXCODES, BRUTOUNITPRICE, "
                                    "ITEMDISCPC, WAREHOUSEID, DEPTID, PROJECTID from APITMDET where APINVOICEID = ? and "
                                    "ITEMNO <> '-1' and RIID is null order by SEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TPurchaseInvoiceLineCopy l;
        l.ItemNo = q.Fields(0).AsString();
        l.Description = q.Fields(1).AsString();
        l.Quantity = sdf::CurAt(q, 2);
        l.ItemUnit = q.Fields(3).AsString();
        l.UnitRatio = q.Fields(4).IsNull() ? Currency(1) : q.Fields(4).AsCurrency();
        l.TaxCodes = q.Fields(5).AsString().trimmed();
        l.BrutoUnitPrice = sdf::CurAt(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.WarehouseID = DocumentFields::WarehouseOf(q, 8);
        l.DeptID = sdf::IntAt(q, 9);
        l.ProjectID = sdf::IntAt(q, 10);
        c.Lines.push_back(l);
    }
    q.Close();
    // Expenses charged on to another vendor belong to that bill's arrangement: not kept.
    ExecSQLValues(q, QStringLiteral("select GLACCOUNT, GLAMOUNT, DESCRIPTION, ALLOCTOITEMCOST, DEPTID, PROJECTID from "
                                    "APINVDET where APINVOICEID = ? and coalesce(CHARGETOVENDOR, 0) = 0 order by SEQ"),
                  {id});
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
    sdf::Put(*e, "VENDORID", c.VendorID);
    sdf::Put(*e, "APACCOUNT", c.APAccount);
    sdf::PutWarehouse(*e, "WAREHOUSEID", c.WarehouseID);
    sdf::Put(*e, "RATE", c.Rate);
    sdf::Put(*e, "FISCALRATE", c.FiscalRate);
    sdf::Put(*e, "INVOICEISTAXABLE", c.InvoiceIsTaxable ? 1 : 0);
    sdf::Put(*e, "INCLUSIVETAX", c.InclusiveTax ? 1 : 0);
    sdf::Put(*e, "TAX1ID", c.Tax1ID);
    sdf::Put(*e, "TAX2ID", c.Tax2ID);
    sdf::Put(*e, "DESCRIPTION", c.Description);
    sdf::Put(*e, "CASHDISCOUNT", c.CashDiscount);
    sdf::Put(*e, "CASHDISCPC", c.CashDiscPC);
    sdf::Put(*e, "SEQUENCENO", c.DocumentNo);
    sdf::Put(*e, "INVOICEDATE", c.DocumentDate.isValid() ? c.DocumentDate.toString(Qt::ISODate) : QString());
    sdf::Put(*e, "INVOICEAMOUNT", c.DocumentAmount);
    for (const TPurchaseInvoiceLineCopy& l : c.Lines) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("ITEMLINE"));
        sdf::Put(*n, "ITEMNO", l.ItemNo);
        sdf::Put(*n, "ITEMOVDESC", l.Description);
        sdf::Put(*n, "QUANTITY", l.Quantity);
        sdf::Put(*n, "ITEMUNIT", l.ItemUnit);
        sdf::Put(*n, "UNITRATIO", l.UnitRatio);
        sdf::Put(*n, "TAXCODES", l.TaxCodes);
        sdf::Put(*n, "BRUTOUNITPRICE", l.BrutoUnitPrice);
        sdf::Put(*n, "ITEMDISCPC", l.ItemDiscPC);
        sdf::PutWarehouse(*n, "WAREHOUSEID", l.WarehouseID);
        sdf::Put(*n, "DEPTID", l.DeptID);
        sdf::Put(*n, "PROJECTID", l.ProjectID);
    }
    for (const TPurchaseExpenseCopy& x : c.Expenses) {
        TNvXMLNode* n = e->AddChild(QStringLiteral("EXPENSELINE"));
        sdf::Put(*n, "GLACCOUNT", x.GLAccount);
        sdf::Put(*n, "GLAMOUNT", x.Amount);
        sdf::Put(*n, "DESCRIPTION", x.Description);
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
    c.VendorID = sdf::Int(e, "VENDORID");
    c.APAccount = sdf::Text(e, "APACCOUNT").left(30);
    c.WarehouseID = sdf::Warehouse(e, "WAREHOUSEID");
    c.Rate = sdf::Amount(e, "RATE");
    c.FiscalRate = sdf::Amount(e, "FISCALRATE");
    c.InvoiceIsTaxable = sdf::Int(e, "INVOICEISTAXABLE") == 1;
    c.InclusiveTax = sdf::Int(e, "INCLUSIVETAX") == 1;
    c.Tax1ID = sdf::Int(e, "TAX1ID");
    c.Tax2ID = sdf::Int(e, "TAX2ID");
    c.Description = sdf::Text(e, "DESCRIPTION").left(2000);
    c.CashDiscount = sdf::Amount(e, "CASHDISCOUNT");
    c.CashDiscPC = sdf::Text(e, "CASHDISCPC").left(60);
    c.DocumentNo = sdf::Text(e, "SEQUENCENO").left(30);
    c.DocumentDate = QDate::fromString(sdf::Text(e, "INVOICEDATE"), Qt::ISODate);
    c.DocumentAmount = sdf::Amount(e, "INVOICEAMOUNT");
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        if (n.NodeName() == QLatin1String("ITEMLINE")) {
            TPurchaseInvoiceLineCopy l;
            l.ItemNo = sdf::Text(n, "ITEMNO").left(30);
            l.Description = sdf::Text(n, "ITEMOVDESC").left(240);
            l.Quantity = sdf::Amount(n, "QUANTITY");
            l.ItemUnit = sdf::Text(n, "ITEMUNIT").left(3);
            l.UnitRatio = sdf::Text(n, "UNITRATIO").isEmpty() ? Currency(1) : sdf::Amount(n, "UNITRATIO");
            l.TaxCodes = sdf::Text(n, "TAXCODES").left(3);
            l.BrutoUnitPrice = sdf::Amount(n, "BRUTOUNITPRICE");
            l.ItemDiscPC = sdf::Text(n, "ITEMDISCPC").left(60);
            l.WarehouseID = sdf::Warehouse(n, "WAREHOUSEID");
            l.DeptID = sdf::Int(n, "DEPTID");
            l.ProjectID = sdf::Int(n, "PROJECTID");
            if (l.ItemNo.isEmpty())
                throw EDocumentInvalid();
            c.Lines.push_back(l);
        } else if (n.NodeName() == QLatin1String("EXPENSELINE")) {
            TPurchaseExpenseCopy x;
            x.GLAccount = sdf::Text(n, "GLACCOUNT").left(30);
            x.Amount = sdf::Amount(n, "GLAMOUNT");
            x.Description = sdf::Text(n, "DESCRIPTION").left(80);
            x.AllocToItemCost = sdf::Int(n, "ALLOCTOITEMCOST") == 1;
            x.DeptID = sdf::Int(n, "DEPTID");
            x.ProjectID = sdf::Int(n, "PROJECTID");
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
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, apInvoiceID, typeCode == 135)); }, typeCode, memorizeNo, description,
                                          userID, isAdministrator);
}
