/*
 * Moves invoice headers and lines between the database and the structs that purchase and sales
 * share. A TInvoiceSide supplies the table and column names that differ, and these are spliced
 * into the SQL text, while the row values travel as bound parameters. Reading runs a select and
 * copies the current row of the query into TInvoiceHeaderBase or TInvoiceLineBase by column name,
 * so a select list and its reader have to change together. Writing collects column and value pairs
 * in a TDocumentRow, which InsertDocumentRow or WriteDocumentRow turns into a statement.
 */
#include "InvoiceDocument.h"

#include "core/DocumentColumns.h"
#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

using namespace DocumentColumns;

const TInvoiceSide& TInvoiceSide::Purchase()
{
    // The seven strings fill TInvoiceSide by position: Header, HeaderKey, Party, Account, Taxable,
    // Bank, TaxAccount. They all have the same type, so two swapped entries would still compile
    // and send values to the wrong column. The object is built on the first call and shared by
    // reference afterwards.
    static const TInvoiceSide side{QStringLiteral("APINV"),      QStringLiteral("APINVOICEID"),
                                   QStringLiteral("VENDORID"),   QStringLiteral("APACCOUNT"),
                                   QStringLiteral("INVOICEISTAXABLE"), QStringLiteral("PAIDFROM"),
                                   QStringLiteral("PTAXGLACCOUNT")};
    return side;
}

const TInvoiceSide& TInvoiceSide::Sales()
{
    // Same positional order as in Purchase(). The fifth entry, for instance, makes
    // ReadInvoiceHeaderRow select CUSTOMERISTAXABLE where the purchase side selects
    // INVOICEISTAXABLE.
    static const TInvoiceSide side{QStringLiteral("ARINV"),      QStringLiteral("ARINVOICEID"),
                                   QStringLiteral("CUSTOMERID"), QStringLiteral("ARACCOUNT"),
                                   QStringLiteral("CUSTOMERISTAXABLE"), QStringLiteral("DEPOSITTO"),
                                   QStringLiteral("TAXGLACCOUNT")};
    return side;
}

// The variant holds the Currency itself, not a double, so no binary rounding enters on the way to
// the parameter.
QVariant AmountValue(Currency amount) { return QVariant::fromValue(amount); }
QVariant DateValue(TDateTime date) { return QVariant::fromValue(date); }
// Not for warehouse columns: 0 is a valid warehouse but would become null here, so those go
// through WarehouseOrNull.
QVariant KeyOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
// Only a text of zero length becomes null; one made of blanks is stored as it is.
QVariant TextValueOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

void InsertDocumentRow(TIBSQL& q, const QString& table, const TDocumentRow& row)
{
    // One mark is made per column, so a row of A and B gives "(A, B) values (?, ?)". Marks and
    // values match because TDocumentRow appends to both of its lists in the same call. The row
    // needs at least one column, or the statement has empty parentheses.
    ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)")
                         .arg(table, row.Columns().join(QStringLiteral(", ")),
                              QStringList(row.Columns().size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  row.Values());
}

void WriteDocumentRow(TIBSQL& q, const QString& table, const QString& keyColumn, const QVariant& key, bool insert,
                      const TDocumentRow& row, const TDocumentRow& insertOnly, const QStringList& zeroColumns,
                      const QString& updateExtra)
{
    // The values are bound by position, so whatever is appended below must follow the order of the
    // marks in the statement.
    QVariantList values = row.Values();
    if (insert) {
        // The zero columns come last because they are written as literals and take no value. With
        // row A, B, key ID, insertOnly C and zero column D the statement reads "(A, B, ID, C, D)
        // values (?, ?, ?, ?, 0)" and four values are bound.
        const QStringList columns = row.Columns() + QStringList{keyColumn} + insertOnly.Columns() + zeroColumns;
        QStringList marks(row.Columns().size() + 1 + insertOnly.Columns().size(), QStringLiteral("?"));
        marks += QStringList(zeroColumns.size(), QStringLiteral("0"));
        values << key << insertOnly.Values();
        ExecSQLValues(q, QStringLiteral("insert into %1 (%2) values (%3)")
                             .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
    } else {
        // The join puts " = ?, " between the names and the last name gets its own " = ?": A and B
        // become "A = ?, B = ?". insertOnly and zeroColumns play no part in an update, so those
        // columns keep what is stored.
        QString assignments = row.Columns().join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
        if (!updateExtra.isEmpty())
            assignments += QStringLiteral(", ") + updateExtra;
        // The key is bound last because its mark stands in the where clause, after the
        // assignments. updateExtra is plain SQL without values; a ? in it would leave the
        // statement one value short.
        values << key;
        ExecSQLValues(q, QStringLiteral("update %1 set %2 where %3 = ?").arg(table, assignments, keyColumn), values);
    }
}

TInvoiceHeaderKeys ReadInvoiceHeaderRow(TIBSQL& q, TIBSQL& taxes, const TInvoiceSide& side, int id,
                                        const QString& extraColumns, TInvoiceHeaderBase& h)
{
    // The aliases PARTYID, PARTYACCOUNT, PARTYTAXABLE and CASHACCOUNT give both sides the same
    // names to read below. extraColumns lands directly behind a.FOB, hence its leading comma. The
    // left join keeps an invoice whose party has no PERSONDATA row. The currency comes from the
    // party's record, not from a column of the invoice.
    ExecSQLValues(q, QStringLiteral("select a.INVOICEDATE, a.%2 as PARTYID, p.CURRENCYID as PARTYCURRENCYID, a.WAREHOUSEID, "
                                    "a.TEMPLATEID, a.DESCRIPTION, a.PURCHASEORDERNO, a.%3 as PARTYACCOUNT, a.RATE, "
                                    "a.FISCALRATE, a.RATETYPE, a.%4 as PARTYTAXABLE, a.INCLUSIVETAX, a.TAX1ID, a.TAX2ID, "
                                    "a.CASHDISCPC, a.CASHDISCOUNT, a.GLHISTID, a.%5 as CASHACCOUNT, a.PAYMENT, a.CHEQUEDATE, "
                                    "a.TRANSACTIONID, a.BRANCHCODEID, a.TERMSID, a.SHIPVIA, a.FOB%7 from %1 a left join "
                                    "PERSONDATA p on p.ID = a.%2 where a.%6 = ?")
                         .arg(side.Header, side.Party, side.Account, side.Taxable, side.Bank, side.HeaderKey,
                              extraColumns),
                  {id});
    // The query is closed before the throw, so only a successful return leaves it open.
    if (q.Eof()) {
        q.Close();
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    }
    h.InvoiceDate = q.FieldByName(QStringLiteral("INVOICEDATE")).AsDateTime();
    h.CurrencyID = IntByName(q, QStringLiteral("PARTYCURRENCYID"));
    h.WarehouseID = IntByName(q, QStringLiteral("WAREHOUSEID"));
    h.TemplateID = IntByName(q, QStringLiteral("TEMPLATEID"));
    h.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    h.PurchaseOrderNo = q.FieldByName(QStringLiteral("PURCHASEORDERNO")).AsString();
    h.Rate = RateByName(q, QStringLiteral("RATE"));
    h.FiscalRate = RateByName(q, QStringLiteral("FISCALRATE"));
    h.RateType = IntByName(q, QStringLiteral("RATETYPE"));
    h.InclusiveTax = FlagByName(q, QStringLiteral("INCLUSIVETAX"));
    h.Tax1ID = IntByName(q, QStringLiteral("TAX1ID"));
    h.Tax2ID = IntByName(q, QStringLiteral("TAX2ID"));
    h.CashDiscPC = q.FieldByName(QStringLiteral("CASHDISCPC")).AsString();
    h.CashDiscount = CurByName(q, QStringLiteral("CASHDISCOUNT"));
    const TIBSQLField& journal = q.FieldByName(QStringLiteral("GLHISTID"));
    // A journal key that is null becomes -1, the field's default. AddInvoiceHeaderColumns writes
    // GLHISTID without KeyOrNull, so -1 goes back as a number and not as null.
    h.GLHistID = journal.IsNull() ? -1 : journal.AsInteger();
    h.Payment = CurByName(q, QStringLiteral("PAYMENT"));
    // InvoiceDate serves as the fallback here, so it has to be read first.
    h.ChequeDate = DateByName(q, QStringLiteral("CHEQUEDATE"), h.InvoiceDate);
    h.TransactionID = IntByName(q, QStringLiteral("TRANSACTIONID"));
    h.BranchCodeID = IntByName(q, QStringLiteral("BRANCHCODEID"));
    h.TermsID = IntByName(q, QStringLiteral("TERMSID"));
    h.ShipVia = IntByName(q, QStringLiteral("SHIPVIA"));
    h.FOB = q.FieldByName(QStringLiteral("FOB")).AsString();
    // The taxes need a query object of their own: q must stay on the header row for the reads in
    // the return below and for the caller's extra columns.
    ReadInvoiceTax(taxes, side, h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    ReadInvoiceTax(taxes, side, h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    // Filled by position: PartyID, Account, Taxable, Bank.
    return {IntByName(q, QStringLiteral("PARTYID")), q.FieldByName(QStringLiteral("PARTYACCOUNT")).AsString(),
            FlagByName(q, QStringLiteral("PARTYTAXABLE")), q.FieldByName(QStringLiteral("CASHACCOUNT")).AsString()};
}

void ReadInvoiceTax(TIBSQL& q, const TInvoiceSide& side, int taxID, QString& code, Currency& rate, QString& account)
{
    // The side's TaxAccount picks the ledger account column of the tax. The converted bytes are a
    // temporary that lives until this statement ends, so the pointer is good for this call only.
    const TDocumentTax tax = ReadDocumentTax(q, taxID, side.TaxAccount.toLatin1().constData());
    code = tax.Code;
    rate = tax.Rate;
    account = tax.Account;
}

void AddInvoiceHeaderColumns(const TInvoiceSide& side, const TInvoiceHeaderBase& h, const TInvoiceHeaderKeys& keys,
                             TDocumentRow& row)
{
    // The ledger year and period follow from the invoice date: 15 March 2024 gives GLYEAR 2024 and
    // GLPERIOD 3. The day is only there because DecodeDate returns it.
    int year = 0, month = 0, day = 0;
    DecodeDate(h.InvoiceDate, year, month, day);
    // Each call returns the row itself, which lets the columns chain. The purchase order number is
    // cut to 30 characters. Tax codes, rates and amounts are written here, yet the fixed select
    // list of ReadInvoiceHeaderRow leaves them out: code and rate are looked up again by tax key.
    row(QStringLiteral("INVOICEDATE"), DateValue(h.InvoiceDate))
       (side.Party, KeyOrNull(keys.PartyID))
       (QStringLiteral("WAREHOUSEID"), WarehouseOrNull(h.WarehouseID))
       (QStringLiteral("TEMPLATEID"), KeyOrNull(h.TemplateID))
       (QStringLiteral("DESCRIPTION"), TextValueOrNull(h.Description))
       (QStringLiteral("PURCHASEORDERNO"), TextValueOrNull(h.PurchaseOrderNo.left(30)))
       (side.Account, TextValueOrNull(keys.Account))
       (QStringLiteral("RATE"), AmountValue(h.Rate))
       (QStringLiteral("FISCALRATE"), AmountValue(h.FiscalRate))
       (QStringLiteral("RATETYPE"), h.RateType)
       (side.Taxable, keys.Taxable ? 1 : 0)
       (QStringLiteral("INCLUSIVETAX"), h.InclusiveTax ? 1 : 0)
       (QStringLiteral("TAX1ID"), KeyOrNull(h.Tax1ID))
       (QStringLiteral("TAX2ID"), KeyOrNull(h.Tax2ID))
       (QStringLiteral("TAX1CODE"), TextValueOrNull(h.Tax1Code))
       (QStringLiteral("TAX2CODE"), TextValueOrNull(h.Tax2Code))
       (QStringLiteral("TAX1RATE"), AmountValue(h.Tax1Rate))
       (QStringLiteral("TAX2RATE"), AmountValue(h.Tax2Rate))
       (QStringLiteral("CASHDISCPC"), TextValueOrNull(h.CashDiscPC))
       (QStringLiteral("CASHDISCOUNT"), AmountValue(h.CashDiscount))
       (QStringLiteral("GLHISTID"), h.GLHistID)
       (side.Bank, TextValueOrNull(keys.Bank))
       (QStringLiteral("TAX1AMOUNT"), AmountValue(h.Tax1Amount))
       (QStringLiteral("TAX2AMOUNT"), AmountValue(h.Tax2Amount))
       (QStringLiteral("ROUNDEDTAX1AMOUNT"), AmountValue(h.RoundedTax1Amount))
       (QStringLiteral("ROUNDEDTAX2AMOUNT"), AmountValue(h.RoundedTax2Amount))
       (QStringLiteral("INVOICEAMOUNT"), AmountValue(h.InvoiceAmount))
       (QStringLiteral("TRANSACTIONID"), KeyOrNull(h.TransactionID))
       (QStringLiteral("BRANCHCODEID"), KeyOrNull(h.BranchCodeID))
       (QStringLiteral("GLYEAR"), year)
       (QStringLiteral("GLPERIOD"), month)
       (QStringLiteral("TERMSID"), KeyOrNull(h.TermsID))
       (QStringLiteral("SHIPVIA"), KeyOrNull(h.ShipVia))
       (QStringLiteral("FOB"), TextValueOrNull(h.FOB));
}

QString InvoiceLineColumns(const QString& alias)
{
    // These are the entered values of a line. UNITPRICE and the two taxable amounts are written by
    // AddInvoiceLineColumns but not listed here, so a line just read does not have them filled.
    QStringList columns{QStringLiteral("SEQ"),       QStringLiteral("ITEMNO"),         QStringLiteral("ITEMOVDESC"),
                        QStringLiteral("QUANTITY"),  QStringLiteral("ITEMUNIT"),       QStringLiteral("UNITRATIO"),
                        QStringLiteral("BRUTOUNITPRICE"), QStringLiteral("ITEMDISCPC"), QStringLiteral("TAXCODES"),
                        QStringLiteral("WAREHOUSEID"), QStringLiteral("DEPTID"),       QStringLiteral("PROJECTID"),
                        QStringLiteral("ITEMHISTID"), QStringLiteral("QTYCONTROL")};
    for (int k = 1; k <= 10; ++k)
        columns << QStringLiteral("ITEMRESERVED%1").arg(k);
    // The separator carries the alias for every column but the first, which gets it in front:
    // alias "d" gives "d.SEQ, d.ITEMNO, ...". An empty alias would leave a stray dot.
    return alias + QLatin1Char('.') + columns.join(QStringLiteral(", ") + alias + QLatin1Char('.'));
}

// Works on the row q stands on and neither advances nor closes it, so the caller can run it in a
// loop over the lines.
void ReadInvoiceLine(const TIBSQL& q, TInvoiceLineBase& l)
{
    l.Seq = q.FieldByName(QStringLiteral("SEQ")).AsInteger();
    l.ItemNo = q.FieldByName(QStringLiteral("ITEMNO")).AsString();
    l.Description = q.FieldByName(QStringLiteral("ITEMOVDESC")).AsString();
    l.Quantity = CurByName(q, QStringLiteral("QUANTITY"));
    l.ItemUnit = q.FieldByName(QStringLiteral("ITEMUNIT")).AsString();
    l.UnitRatio = RateByName(q, QStringLiteral("UNITRATIO"));
    l.BrutoUnitPrice = CurByName(q, QStringLiteral("BRUTOUNITPRICE"));
    l.ItemDiscPC = q.FieldByName(QStringLiteral("ITEMDISCPC")).AsString();
    l.TaxCodes = q.FieldByName(QStringLiteral("TAXCODES")).AsString();
    // Null is told apart from 0 because 0 names a real warehouse, while -1 sends the line to the
    // header's.
    const TIBSQLField& warehouse = q.FieldByName(QStringLiteral("WAREHOUSEID"));
    l.WarehouseID = warehouse.IsNull() ? -1 : warehouse.AsInteger();
    l.DeptID = IntByName(q, QStringLiteral("DEPTID"));
    l.ProjectID = IntByName(q, QStringLiteral("PROJECTID"));
    l.ItemHistID = IntByName(q, QStringLiteral("ITEMHISTID"));
    l.QtyControl = CurByName(q, QStringLiteral("QTYCONTROL"));
    // The columns count from 1 and the array from 0: Reserved[0] holds ITEMRESERVED1 and
    // Reserved[9] holds ITEMRESERVED10.
    for (int k = 0; k < 10; ++k)
        l.Reserved[size_t(k)] = q.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(k + 1)).AsString();
}

void AddInvoiceLineColumns(const TInvoiceLineBase& l, int warehouse, TDocumentRow& row)
{
    // The warehouse written is the parameter, not l.WarehouseID, so the caller has to settle
    // beforehand what a line's -1 stands for. The description is cut to 240 characters. ITEMNO is
    // passed as it is, so an empty one does not become null as the optional texts do.
    row(QStringLiteral("SEQ"), l.Seq)
       (QStringLiteral("ITEMNO"), l.ItemNo)
       (QStringLiteral("QUANTITY"), AmountValue(l.Quantity))
       (QStringLiteral("ITEMUNIT"), TextValueOrNull(l.ItemUnit))
       (QStringLiteral("UNITRATIO"), AmountValue(l.UnitRatio))
       (QStringLiteral("ITEMOVDESC"), TextValueOrNull(l.Description.left(240)))
       (QStringLiteral("BRUTOUNITPRICE"), AmountValue(l.BrutoUnitPrice))
       (QStringLiteral("UNITPRICE"), AmountValue(l.UnitPrice))
       (QStringLiteral("ITEMDISCPC"), TextValueOrNull(l.ItemDiscPC))
       (QStringLiteral("TAXCODES"), TextValueOrNull(l.TaxCodes))
       (QStringLiteral("TAXABLEAMOUNT1"), AmountValue(l.TaxableAmount1))
       (QStringLiteral("TAXABLEAMOUNT2"), AmountValue(l.TaxableAmount2))
       (QStringLiteral("ITEMHISTID"), KeyOrNull(l.ItemHistID))
       (QStringLiteral("WAREHOUSEID"), WarehouseOrNull(warehouse))
       (QStringLiteral("DEPTID"), KeyOrNull(l.DeptID))
       (QStringLiteral("PROJECTID"), KeyOrNull(l.ProjectID))
       (QStringLiteral("QTYCONTROL"), AmountValue(l.QtyControl));
    for (int k = 0; k < 10; ++k)
        row(QStringLiteral("ITEMRESERVED%1").arg(k + 1), TextValueOrNull(l.Reserved[size_t(k)]));
}
