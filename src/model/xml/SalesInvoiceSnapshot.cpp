#include "model/xml/SalesInvoiceSnapshot.h"

#include "model/xml/StoredDocumentFields.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace sdf = StoredDocumentFields;


const QString TSalesInvoiceSnapshot::ElementName = QStringLiteral("SALESINVOICE");

TSalesInvoiceCopy TSalesInvoiceSnapshot::Read(TIBSQL& q, int id, bool deliveryOrder)
{
    TSalesInvoiceCopy c;
    ExecSQLValues(q, QStringLiteral("select CUSTOMERID, ARACCOUNT, WAREHOUSEID, RATE, FISCALRATE, CUSTOMERISTAXABLE, "
                                    "INCLUSIVETAX, TAX1ID, TAX2ID, DESCRIPTION, CASHDISCOUNT, CASHDISCPC, FREIGHT, "
                                    "FREIGHTACCNT, TERMSID, SALESMANID, SHIPTO1, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5, SHIPVIA, FOB, "
                                    "INVOICENO, INVOICEDATE, INVOICEAMOUNT "
                                    "from ARINV where ARINVOICEID = ? and DELIVERYORDER = ?"),
                  {id, deliveryOrder ? 1 : 0});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    c.CustomerID = sdf::IntAt(q, 0);
    c.ARAccount = q.Fields(1).AsString();
    c.WarehouseID = DocumentFields::WarehouseOf(q, 2);
    c.Rate = sdf::CurAt(q, 3);
    c.FiscalRate = sdf::CurAt(q, 4);
    c.CustomerIsTaxable = sdf::IntAt(q, 5) == 1;
    c.InclusiveTax = sdf::IntAt(q, 6) == 1;
    c.Tax1ID = sdf::IntAt(q, 7);
    c.Tax2ID = sdf::IntAt(q, 8);
    c.Description = q.Fields(9).AsString();
    // A discount worked from a formula is kept as the formula.
    c.CashDiscPC = q.Fields(11).AsString();
    c.CashDiscount = c.CashDiscPC.trimmed().isEmpty() ? sdf::CurAt(q, 10) : Currency();
    c.Freight = sdf::CurAt(q, 12);
    c.FreightAccount = q.Fields(13).AsString();
    c.TermsID = sdf::IntAt(q, 14);
    c.SalesmanID = sdf::IntAt(q, 15);
    for (int k = 0; k < 5; ++k)
        c.ShipTo[k] = q.Fields(16 + k).AsString();
    c.ShipVia = sdf::IntAt(q, 21);
    c.FOB = q.Fields(22).AsString();
    c.DocumentNo = q.Fields(23).AsString();
    c.DocumentDate = q.Fields(24).IsNull() ? QDate() : q.Fields(24).AsDateTime().ToQDate();
    c.DocumentAmount = sdf::CurAt(q, 25);
    q.Close();
    // Lines of down payments and of other documents' goods are not kept: a new invoice bills
    // goods and services of its own.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, TAXCODES, BRUTOUNITPRICE, "
                                    "ITEMDISCPC, WAREHOUSEID, DEPTID, PROJECTID from ARINVDET where ARINVOICEID = ? and "
                                    "ITEMNO <> '-1' and DOID is null order by SEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TSalesInvoiceLineCopy l;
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
    return c;
}

QByteArray TSalesInvoiceSnapshot::Write(const TSalesInvoiceCopy& c)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode* e = doc.TransactionList().AddChild(ElementName);
    sdf::Put(*e, "CUSTOMERID", c.CustomerID);
    sdf::Put(*e, "ARACCOUNT", c.ARAccount);
    sdf::PutWarehouse(*e, "WAREHOUSEID", c.WarehouseID);
    sdf::Put(*e, "RATE", c.Rate);
    sdf::Put(*e, "FISCALRATE", c.FiscalRate);
    sdf::Put(*e, "CUSTOMERISTAXABLE", c.CustomerIsTaxable ? 1 : 0);
    sdf::Put(*e, "INCLUSIVETAX", c.InclusiveTax ? 1 : 0);
    sdf::Put(*e, "TAX1ID", c.Tax1ID);
    sdf::Put(*e, "TAX2ID", c.Tax2ID);
    sdf::Put(*e, "DESCRIPTION", c.Description);
    sdf::Put(*e, "CASHDISCOUNT", c.CashDiscount);
    sdf::Put(*e, "CASHDISCPC", c.CashDiscPC);
    sdf::Put(*e, "FREIGHT", c.Freight);
    sdf::Put(*e, "FREIGHTACCNT", c.FreightAccount);
    sdf::Put(*e, "TERMSID", c.TermsID);
    sdf::Put(*e, "SALESMANID", c.SalesmanID);
    static const char* const shipTo[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};
    for (int k = 0; k < 5; ++k)
        sdf::Put(*e, shipTo[k], c.ShipTo[k]);
    sdf::Put(*e, "SHIPVIA", c.ShipVia);
    sdf::Put(*e, "FOB", c.FOB);
    sdf::Put(*e, "INVOICENO", c.DocumentNo);
    sdf::Put(*e, "INVOICEDATE", c.DocumentDate.isValid() ? c.DocumentDate.toString(Qt::ISODate) : QString());
    sdf::Put(*e, "INVOICEAMOUNT", c.DocumentAmount);
    for (const TSalesInvoiceLineCopy& l : c.Lines) {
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
    return doc.SaveToBytes();
}

TSalesInvoiceCopy TSalesInvoiceSnapshot::FromNode(const TNvXMLNode& e)
{
    if (e.NodeName() != ElementName)
        throw EDocumentInvalid();
    TSalesInvoiceCopy c;
    c.CustomerID = sdf::Int(e, "CUSTOMERID");
    c.ARAccount = sdf::Text(e, "ARACCOUNT").left(30);
    c.WarehouseID = sdf::Warehouse(e, "WAREHOUSEID");
    c.Rate = sdf::Amount(e, "RATE");
    c.FiscalRate = sdf::Amount(e, "FISCALRATE");
    c.CustomerIsTaxable = sdf::Int(e, "CUSTOMERISTAXABLE") == 1;
    c.InclusiveTax = sdf::Int(e, "INCLUSIVETAX") == 1;
    c.Tax1ID = sdf::Int(e, "TAX1ID");
    c.Tax2ID = sdf::Int(e, "TAX2ID");
    c.Description = sdf::Text(e, "DESCRIPTION").left(2000);
    c.CashDiscount = sdf::Amount(e, "CASHDISCOUNT");
    c.CashDiscPC = sdf::Text(e, "CASHDISCPC").left(30);
    c.DocumentNo = sdf::Text(e, "INVOICENO").left(30);
    c.DocumentDate = QDate::fromString(sdf::Text(e, "INVOICEDATE"), Qt::ISODate);
    c.DocumentAmount = sdf::Amount(e, "INVOICEAMOUNT");
    c.Freight = sdf::Amount(e, "FREIGHT");
    c.FreightAccount = sdf::Text(e, "FREIGHTACCNT").left(30);
    c.TermsID = sdf::Int(e, "TERMSID");
    c.SalesmanID = sdf::Int(e, "SALESMANID");
    static const char* const shipTo[5] = {"SHIPTO1", "SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"};
    for (int k = 0; k < 5; ++k)
        c.ShipTo[k] = sdf::Text(e, shipTo[k]).left(80);
    c.ShipVia = sdf::Int(e, "SHIPVIA");
    c.FOB = sdf::Text(e, "FOB").left(20);
    for (int i = 0; i < e.ChildCount(); ++i) {
        const TNvXMLNode& n = *e.Child(i);
        if (n.NodeName() != QLatin1String("ITEMLINE"))
            continue;
        TSalesInvoiceLineCopy l;
        l.ItemNo = sdf::Text(n, "ITEMNO").left(30);
        l.Description = sdf::Text(n, "ITEMOVDESC").left(240);
        l.Quantity = sdf::Amount(n, "QUANTITY");
        l.ItemUnit = sdf::Text(n, "ITEMUNIT").left(3);
        l.UnitRatio = sdf::Text(n, "UNITRATIO").isEmpty() ? Currency(1) : sdf::Amount(n, "UNITRATIO");
        l.TaxCodes = sdf::Text(n, "TAXCODES").left(3);
        l.BrutoUnitPrice = sdf::Amount(n, "BRUTOUNITPRICE");
        l.ItemDiscPC = sdf::Text(n, "ITEMDISCPC").left(30);
        l.WarehouseID = sdf::Warehouse(n, "WAREHOUSEID");
        l.DeptID = sdf::Int(n, "DEPTID");
        l.ProjectID = sdf::Int(n, "PROJECTID");
        if (l.ItemNo.isEmpty())
            throw EDocumentInvalid();
        c.Lines.push_back(l);
    }
    return c;
}

int TSalesInvoiceSnapshot::Memorize(TIBSQL& q, int arInvoiceID, const QString& memorizeNo, const QString& description,
                                    int userID, bool isAdministrator, int typeCode)
{
    return StoredDocumentFields::Memorize(q, [&] { return Write(Read(q, arInvoiceID, typeCode == 60)); }, typeCode, memorizeNo, description,
                                          userID, isAdministrator);
}
