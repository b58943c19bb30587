#include "model/xml/InvoiceSnapshot.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace sdf = StoredDocumentFields;

namespace {
const char* const ReservedNames[10] = {"ITEMRESERVED1", "ITEMRESERVED2", "ITEMRESERVED3", "ITEMRESERVED4",
                                       "ITEMRESERVED5", "ITEMRESERVED6", "ITEMRESERVED7", "ITEMRESERVED8",
                                       "ITEMRESERVED9", "ITEMRESERVED10"};
} // namespace

void TInvoiceSnapshot::Read(TIBSQL& q, const TInvoiceSnapshotSide& side, int id, int kind, TInvoiceCopy& c,
                            TInvoiceCopyParty party, const QString& moreColumns,
                            const std::function<void(TIBSQL&)>& readMore)
{
    ExecSQLValues(q, QStringLiteral("select %1, %2, WAREHOUSEID, RATE, FISCALRATE, %3, INCLUSIVETAX, TAX1ID, TAX2ID, "
                                    "DESCRIPTION, CASHDISCOUNT, CASHDISCPC, %4, INVOICEDATE, INVOICEAMOUNT%5 from %6 "
                                    "where %7 = ? and %8 = ?")
                         .arg(QLatin1String(side.PersonColumn), QLatin1String(side.AccountColumn),
                              QLatin1String(side.TaxableColumn), QLatin1String(side.NumberColumn),
                              moreColumns.isEmpty() ? QString() : QStringLiteral(", ") + moreColumns,
                              QLatin1String(side.HeaderTable), QLatin1String(side.KeyColumn),
                              QLatin1String(side.KindColumn)),
                  {id, kind});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    party.PersonID = sdf::IntAt(q, 0);
    party.Account = q.Fields(1).AsString();
    c.WarehouseID = DocumentFields::WarehouseOf(q, 2);
    c.Rate = sdf::CurAt(q, 3);
    c.FiscalRate = sdf::CurAt(q, 4);
    party.Taxable = sdf::IntAt(q, 5) == 1;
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
    if (readMore)
        readMore(q);
    q.Close();
    // Down-payment lines and lines taking another document's goods are not kept: a new invoice
    // bills goods and services of its own.
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, QUANTITY, ITEMUNIT, UNITRATIO, TAXCODES, BRUTOUNITPRICE, "
                                    "ITEMDISCPC, WAREHOUSEID, DEPTID, PROJECTID, QTYCONTROL, ITEMRESERVED1, "
                                    "ITEMRESERVED2, ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, "
                                    "ITEMRESERVED7, ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10 from %1 where %2 = ? and "
                                    "ITEMNO <> '-1' and %3 is null order by SEQ")
                         .arg(QLatin1String(side.LineTable), QLatin1String(side.KeyColumn),
                              QLatin1String(side.SourceLineColumn)),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TInvoiceLineCopy l;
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
        l.QtyControl = sdf::CurAt(q, 11);
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(12 + k).AsString();
        c.Lines.push_back(l);
    }
    q.Close();
}

void TInvoiceSnapshot::WriteHeader(TNvXMLNode& e, const TInvoiceSnapshotSide& side, const TInvoiceCopy& c,
                                   int personID, const QString& account, bool taxable)
{
    sdf::Put(e, side.PersonColumn, personID);
    sdf::Put(e, side.AccountColumn, account);
    sdf::PutWarehouse(e, "WAREHOUSEID", c.WarehouseID);
    sdf::Put(e, "RATE", c.Rate);
    sdf::Put(e, "FISCALRATE", c.FiscalRate);
    sdf::Put(e, side.TaxableColumn, taxable ? 1 : 0);
    sdf::Put(e, "INCLUSIVETAX", c.InclusiveTax ? 1 : 0);
    sdf::Put(e, "TAX1ID", c.Tax1ID);
    sdf::Put(e, "TAX2ID", c.Tax2ID);
    sdf::Put(e, "DESCRIPTION", c.Description);
    sdf::Put(e, "CASHDISCOUNT", c.CashDiscount);
    sdf::Put(e, "CASHDISCPC", c.CashDiscPC);
}

void TInvoiceSnapshot::WriteDocumentAndLines(TNvXMLNode& e, const TInvoiceSnapshotSide& side, const TInvoiceCopy& c)
{
    sdf::Put(e, side.NumberColumn, c.DocumentNo);
    sdf::Put(e, "INVOICEDATE", c.DocumentDate.isValid() ? c.DocumentDate.toString(Qt::ISODate) : QString());
    sdf::Put(e, "INVOICEAMOUNT", c.DocumentAmount);
    for (const TInvoiceLineCopy& l : c.Lines) {
        TNvXMLNode* n = e.AddChild(QStringLiteral("ITEMLINE"));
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
        if (l.QtyControl.Raw() != 0)
            sdf::Put(*n, "QTYCONTROL", l.QtyControl);
        for (int k = 0; k < 10; ++k)
            sdf::Put(*n, ReservedNames[k], l.Reserved[size_t(k)]);
    }
}

void TInvoiceSnapshot::HeaderFromNode(const TNvXMLNode& e, const TInvoiceSnapshotSide& side, TInvoiceCopy& c,
                                      TInvoiceCopyParty party)
{
    party.PersonID = sdf::Int(e, side.PersonColumn);
    party.Account = sdf::Text(e, side.AccountColumn).left(30);
    c.WarehouseID = sdf::Warehouse(e, "WAREHOUSEID");
    c.Rate = sdf::Amount(e, "RATE");
    c.FiscalRate = sdf::Amount(e, "FISCALRATE");
    party.Taxable = sdf::Int(e, side.TaxableColumn) == 1;
    c.InclusiveTax = sdf::Int(e, "INCLUSIVETAX") == 1;
    c.Tax1ID = sdf::Int(e, "TAX1ID");
    c.Tax2ID = sdf::Int(e, "TAX2ID");
    c.Description = sdf::Text(e, "DESCRIPTION").left(2000);
    c.CashDiscount = sdf::Amount(e, "CASHDISCOUNT");
    c.CashDiscPC = sdf::Text(e, "CASHDISCPC").left(side.DiscountLength);
    c.DocumentNo = sdf::Text(e, side.NumberColumn).left(30);
    c.DocumentDate = QDate::fromString(sdf::Text(e, "INVOICEDATE"), Qt::ISODate);
    c.DocumentAmount = sdf::Amount(e, "INVOICEAMOUNT");
}

bool TInvoiceSnapshot::TakeLine(const TNvXMLNode& n, const TInvoiceSnapshotSide& side, TInvoiceCopy& c)
{
    if (n.NodeName() != QLatin1String("ITEMLINE"))
        return false;
    TInvoiceLineCopy l;
    l.ItemNo = sdf::Text(n, "ITEMNO").left(30);
    l.Description = sdf::Text(n, "ITEMOVDESC").left(240);
    l.Quantity = sdf::Amount(n, "QUANTITY");
    l.ItemUnit = sdf::Text(n, "ITEMUNIT").left(3);
    l.UnitRatio = sdf::Text(n, "UNITRATIO").isEmpty() ? Currency(1) : sdf::Amount(n, "UNITRATIO");
    l.TaxCodes = sdf::Text(n, "TAXCODES").left(3);
    l.BrutoUnitPrice = sdf::Amount(n, "BRUTOUNITPRICE");
    l.ItemDiscPC = sdf::Text(n, "ITEMDISCPC").left(side.DiscountLength);
    l.WarehouseID = sdf::Warehouse(n, "WAREHOUSEID");
    l.DeptID = sdf::Int(n, "DEPTID");
    l.ProjectID = sdf::Int(n, "PROJECTID");
    l.QtyControl = sdf::Amount(n, "QTYCONTROL");
    for (int k = 0; k < 10; ++k)
        l.Reserved[size_t(k)] = sdf::Text(n, ReservedNames[k]).left(80);
    if (l.ItemNo.isEmpty())
        throw EDocumentInvalid();
    c.Lines.push_back(l);
    return true;
}
