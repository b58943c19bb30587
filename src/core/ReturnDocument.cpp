/*
 * Holds the reading, writing and quantity counting that purchase and sales returns share. A
 * TReturnSide supplies the table and column names that are placed into the SQL, while keys and
 * values are bound as parameters or go through a TDocumentRow. A module reads a stored return's
 * header and lines, or fetches keys for a new one, and later builds its rows from the same
 * structures. The last three functions measure a source line in base units, so that their results
 * can be set against each other. The query object is the caller's throughout, and some readers
 * leave it open on their row.
 */
#include "ReturnDocument.h"

#include "core/DocumentColumns.h"
#include "core/ItemCons.h"
#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/TaxUnit.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace DocumentColumns;

namespace {
// A line table's quantity in base units, summed as the statements count it.
const QString BaseQuantitySum = QStringLiteral("coalesce(sum(cast(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO) "
                                               "as numeric(18, 4))), 0)");
} // namespace

// The initialiser is positional and every field is a QString, so names given in the wrong order
// still compile; keep it in step with the field order of TReturnSide. The static is built on the
// first call, and the reference stays valid afterwards.
const TReturnSide& TReturnSide::Purchase()
{
    // APITMDET stands here twice, as the source lines and as the later lines: a later line is a
    // row of the same table that points back through RIID and RISEQ. The header names its source
    // APINVOICEID, whereas the return lines name theirs INVRI.
    static const TReturnSide side{QStringLiteral("APRETURN"), QStringLiteral("select APRETID from GETAPRET_ID_NO"),
                                  QStringLiteral("VENDORID"), QStringLiteral("APINVOICEID"),
                                  QStringLiteral("APITMDET"), QStringLiteral("APINVOICEID"), QStringLiteral("APRETDET"),
                                  QStringLiteral("INVRI"),    QStringLiteral("APRETURNID"),  QStringLiteral("APITMDET"),
                                  QStringLiteral("RIID"),     QStringLiteral("RISEQ"),
                                  QStringLiteral("WITHOUTPI"), QStringLiteral("ISTAXABLE"),
                                  QStringLiteral("ITEMDESCRIPTION")};
    return side;
}

const TReturnSide& TReturnSide::Sales()
{
    // Same layout as the purchase side, with ARINVDET in both roles and DOID with DOSEQ as the way
    // back to the source line.
    static const TReturnSide side{QStringLiteral("ARREFUND"), QStringLiteral("select ARREFUNDID from GETARREFID"),
                                  QStringLiteral("CUSTOMERID"), QStringLiteral("ARINVOICEID"),
                                  QStringLiteral("ARINVDET"), QStringLiteral("ARINVOICEID"), QStringLiteral("ARREFDET"),
                                  QStringLiteral("INVDO"),    QStringLiteral("ARREFUNDID"),  QStringLiteral("ARINVDET"),
                                  QStringLiteral("DOID"),     QStringLiteral("DOSEQ"),
                                  QStringLiteral("WITHOUTSI"), QStringLiteral("CUSTOMERISTAXABLE"),
                                  QStringLiteral("ITEMOVDESC")};
    return side;
}

TReturnParty ReadReturnHeader(TIBSQL& q, const TReturnSide& side, int id, const QString& extraColumns,
                              TReturnHeaderBase& h)
{
    // The five names are put in by one arg call, so a percent sign within extraColumns is not
    // taken for a placeholder. The left join keeps a return whose party has no PERSONDATA row.
    ExecSQLValues(q, QStringLiteral("select r.INVOICENO, r.INVOICEDATE, r.%2 as PARTYID, p.CURRENCYID as PARTYCURRENCYID, "
                                    "r.%3 as SOURCEID, r.DESCRIPTION, r.WAREHOUSEID, r.TEMPLATEID, r.GLHISTID, "
                                    "r.TRANSACTIONID, r.BRANCHCODEID, r.RATETYPE, r.INCLUSIVETAX, r.TAXNO, r.TAXDATE%5 from "
                                    "%1 r left join PERSONDATA p on p.ID = r.%2 where r.%4 = ?")
                         .arg(side.Header, side.Party, side.Source, side.ReturnKey, extraColumns),
                  {id});
    // The query is closed before the throw so that the caller can use it again; on success it
    // stays open on the row.
    if (q.Eof()) {
        q.Close();
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    }
    h.InvoiceNo = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
    h.InvoiceDate = q.FieldByName(QStringLiteral("INVOICEDATE")).AsDateTime();
    h.CurrencyID = IntByName(q, QStringLiteral("PARTYCURRENCYID"));
    h.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    h.WarehouseID = IntByName(q, QStringLiteral("WAREHOUSEID"));
    h.TemplateID = IntByName(q, QStringLiteral("TEMPLATEID"));
    // A null journal becomes -1, the value a fresh header starts with.
    const TIBSQLField& journal = q.FieldByName(QStringLiteral("GLHISTID"));
    h.GLHistID = journal.IsNull() ? -1 : journal.AsInteger();
    h.TransactionID = IntByName(q, QStringLiteral("TRANSACTIONID"));
    h.BranchCodeID = IntByName(q, QStringLiteral("BRANCHCODEID"));
    h.RateType = IntByName(q, QStringLiteral("RATETYPE"));
    h.InclusiveTax = FlagByName(q, QStringLiteral("INCLUSIVETAX"));
    h.TaxNo = q.FieldByName(QStringLiteral("TAXNO")).AsString();
    // InvoiceDate is handed in here, so it has to be read before this line.
    h.TaxDate = DateByName(q, QStringLiteral("TAXDATE"), h.InvoiceDate);
    // Party and source go back as the result because TReturnHeaderBase has no field for either
    // key. SourceNo and SourceDate are not filled here.
    return {IntByName(q, QStringLiteral("PARTYID")), IntByName(q, QStringLiteral("SOURCEID"))};
}

// Fills only what the line row itself stores in common columns. UnitPrice, the taxable amounts and
// the fields taken from the item keep their earlier values, so the caller has to set them.
void ReadReturnLine(const TIBSQL& q, TReturnLineBase& l)
{
    l.Seq = q.FieldByName(QStringLiteral("SEQ")).AsInteger();
    l.ItemNo = q.FieldByName(QStringLiteral("ITEMNO")).AsString();
    l.Description = q.FieldByName(QStringLiteral("DESCRIPTION")).AsString();
    l.Quantity = CurByName(q, QStringLiteral("QUANTITY"));
    l.ItemUnit = q.FieldByName(QStringLiteral("ITEMUNIT")).AsString();
    // A ratio of 0 or below becomes one whole unit, so 5 pieces with ratio 0 count as 5 base units
    // and not as none.
    const Currency ratio = CurByName(q, QStringLiteral("UNITRATIO"));
    l.UnitRatio = ratio.Raw() <= 0 ? Currency(1) : ratio;
    l.TaxCodes = q.FieldByName(QStringLiteral("TAXCODES")).AsString().trimmed();
    l.InvoiceSeq = IntByName(q, QStringLiteral("INVOICESEQ"));
    l.DeptID = IntByName(q, QStringLiteral("DEPTID"));
    l.ProjectID = IntByName(q, QStringLiteral("PROJECTID"));
    // Null is tested on the field itself, since it must stay distinct from a stored 0.
    const TIBSQLField& warehouse = q.FieldByName(QStringLiteral("WAREHOUSEID"));
    l.WarehouseID = warehouse.IsNull() ? -1 : warehouse.AsInteger();
    l.ItemHistID = IntByName(q, QStringLiteral("ITEMHISTID"));
    l.QtyControl = CurByName(q, QStringLiteral("QTYCONTROL"));
}

void ReadReturnLineReserved(const TIBSQL& q, std::array<QString, 10>& reserved)
{
    // Column names count from 1 and the array from 0: reserved[0] holds ITEMRESERVED1, reserved[9]
    // holds ITEMRESERVED10.
    for (int k = 0; k < 10; ++k)
        reserved[size_t(k)] = q.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(k + 1)).AsString();
}

void AddReturnLineColumns(const TReturnSide& side, const TReturnLineBase& l, const QVariant& warehouse,
                          const std::array<QString, 10>& reserved, TDocumentRow& row)
{
    // The description goes under the side's own column name, although ReadReturnLine expects it as
    // DESCRIPTION, so a select of stored lines needs an alias. Text beyond 240 characters is cut
    // off without notice.
    row(QStringLiteral("SEQ"), l.Seq)
       (QStringLiteral("ITEMNO"), l.ItemNo)
       (side.LineDescription, TextValueOrNull(l.Description.left(240)))
       (QStringLiteral("QUANTITY"), AmountValue(l.Quantity))
       (QStringLiteral("ITEMUNIT"), TextValueOrNull(l.ItemUnit))
       (QStringLiteral("UNITRATIO"), AmountValue(l.UnitRatio))
       (QStringLiteral("UNITPRICE"), AmountValue(l.UnitPrice))
       (QStringLiteral("TAXCODES"), TextValueOrNull(l.TaxCodes))
       (QStringLiteral("TAXABLEAMOUNT1"), AmountValue(l.TaxableAmount1))
       (QStringLiteral("TAXABLEAMOUNT2"), AmountValue(l.TaxableAmount2))
       (QStringLiteral("ITEMHISTID"), KeyOrNull(l.ItemHistID))
       (QStringLiteral("WAREHOUSEID"), warehouse)
       (QStringLiteral("DEPTID"), KeyOrNull(l.DeptID))
       (QStringLiteral("PROJECTID"), KeyOrNull(l.ProjectID))
       (QStringLiteral("QTYCONTROL"), AmountValue(l.QtyControl));
    for (int k = 0; k < 10; ++k)
        row(QStringLiteral("ITEMRESERVED%1").arg(k + 1), TextValueOrNull(reserved[size_t(k)]));
}

bool ReadStoredReturn(TIBSQL& q, const TReturnSide& side, int id, const QString& sourceTable, const QString& sourceNumber,
                      const QString& extraColumns, TStoredReturn& r)
{
    // The join uses one name on both sides, so the source table's key must be called the same as
    // the header's source column. A return without a source is still found, as the join is a left
    // one.
    ExecSQLValues(q, QStringLiteral("select R.GLHISTID, R.INVOICEDATE, R.INVOICENO, R.%3 as SOURCEID, R.WAREHOUSEID, "
                                    "R.TRANSACTIONID, R.BRANCHCODEID, %5 as SOURCENO%6 from %1 R left join %2 I on "
                                    "I.%3 = R.%3 where R.%4 = ?")
                         .arg(side.Header, sourceTable, side.Source, side.ReturnKey, sourceNumber, extraColumns),
                  {id});
    // Unlike ReadReturnHeader, a vanished return is reported by the result and not by an
    // exception, and r is left untouched.
    if (q.Eof()) {
        q.Close();
        return false;
    }
    r.GLHistID = IntByName(q, QStringLiteral("GLHISTID"));
    r.Date = DateByName(q, QStringLiteral("INVOICEDATE"), TDateTime());
    r.Number = q.FieldByName(QStringLiteral("INVOICENO")).AsString();
    r.SourceID = IntByName(q, QStringLiteral("SOURCEID"));
    r.WarehouseID = IntByName(q, QStringLiteral("WAREHOUSEID"));
    r.TransactionID = IntByName(q, QStringLiteral("TRANSACTIONID"));
    r.BranchCodeID = IntByName(q, QStringLiteral("BRANCHCODEID"));
    r.SourceNo = q.FieldByName(QStringLiteral("SOURCENO")).AsString();
    return true;
}

TNewReturnKeys ReadNewReturnKeys(TIBSQL& q, const TReturnSide& side, const QString& nextNumberSql)
{
    // RDB$DATABASE has exactly one row, so the three values arrive together in one row. Each
    // select stands in parentheses as a scalar and may therefore give one column and at most one
    // row.
    ExecSQLValues(q, QStringLiteral("select (%1), (%2), (select GLHistID from GetGLHistID) from RDB$DATABASE")
                         .arg(side.NewKey, nextNumberSql));
    // A series without a next number gives null, which becomes an empty string.
    TNewReturnKeys keys{q.Fields(0).AsInteger(), q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString(),
                        q.Fields(2).AsInteger()};
    q.Close();
    return keys;
}

TDocumentRow ReturnHeaderColumns(const TReturnSide& side, const TReturnHeaderBase& h, const TReturnHeaderKeys& keys,
                                 const TReturnHeaderTaxes& taxes)
{
    // The accounting period follows the return's date: one dated in March is written with GLPERIOD
    // 3 and that date's year as GLYEAR.
    int year = 0, month = 0, day = 0;
    DecodeDate(h.InvoiceDate, year, month, day);
    TDocumentRow row;
    // Nothing is computed from the lines here, so the amounts and taxes in h must be up to date
    // before the call. RATETYPE comes from taxes, not from h.RateType. For TAXNO, a taxable return
    // numbered R-7 with no typed tax number gets R-7, and an untaxed one gets an empty text even
    // if h.TaxNo is filled. The return's key is not among these columns; WriteReturnHeaderRow
    // takes it separately.
    row(QStringLiteral("INVOICENO"), h.InvoiceNo)
       (QStringLiteral("INVOICEDATE"), DateValue(h.InvoiceDate))
       (side.Party, keys.PartyID)
       (side.Source, KeyOrNull(keys.SourceID))
       (side.Without, keys.Without ? 1 : 0)
       (QStringLiteral("DESCRIPTION"), TextValueOrNull(h.Description))
       (QStringLiteral("WAREHOUSEID"), WarehouseOrNull(h.WarehouseID))
       (QStringLiteral("TEMPLATEID"), KeyOrNull(h.TemplateID))
       (QStringLiteral("GLHISTID"), h.GLHistID)
       (QStringLiteral("GLPERIOD"), month)
       (QStringLiteral("GLYEAR"), year)
       (QStringLiteral("RATE"), AmountValue(taxes.Rate))
       (QStringLiteral("RATETYPE"), taxes.RateType)
       (side.Taxable, keys.Taxable ? 1 : 0)
       (QStringLiteral("INCLUSIVETAX"), h.InclusiveTax ? 1 : 0)
       (QStringLiteral("TAX1ID"), KeyOrNull(taxes.Tax1ID))
       (QStringLiteral("TAX1CODE"), TextValueOrNull(taxes.Tax1Code))
       (QStringLiteral("TAX1RATE"), AmountValue(taxes.Tax1Rate))
       (QStringLiteral("TAX2ID"), KeyOrNull(taxes.Tax2ID))
       (QStringLiteral("TAX2CODE"), TextValueOrNull(taxes.Tax2Code))
       (QStringLiteral("TAX2RATE"), AmountValue(taxes.Tax2Rate))
       (QStringLiteral("TAX1AMOUNT"), AmountValue(h.Tax1Amount))
       (QStringLiteral("TAX2AMOUNT"), AmountValue(h.Tax2Amount))
       (QStringLiteral("ROUNDEDTAX1AMOUNT"), AmountValue(h.RoundedTax1Amount))
       (QStringLiteral("ROUNDEDTAX2AMOUNT"), AmountValue(h.RoundedTax2Amount))
       (QStringLiteral("INVOICEAMOUNT"), AmountValue(h.InvoiceAmount))
       (QStringLiteral("TAXDATE"), DateValue(h.TaxDate))
       (QStringLiteral("TAXNO"), TextValueOrNull(keys.Taxable ? (h.TaxNo.isEmpty() ? h.InvoiceNo : h.TaxNo) : QString()))
       (QStringLiteral("TRANSACTIONID"), KeyOrNull(h.TransactionID))
       (QStringLiteral("BRANCHCODEID"), KeyOrNull(h.BranchCodeID));
    return row;
}

void WriteReturnHeaderRow(TIBSQL& q, const TReturnSide& side, bool insert, const TDocumentRow& row, int key,
                          const QStringList& zeroColumns)
{
    WriteDocumentRow(q, side.Header, side.ReturnKey, key, insert, row, {}, zeroColumns);
}

QStringList ReturnTaxFileRows(TIBSQL& q, const QString& basesSql, const std::vector<TReturnTaxRow>& returns,
                              const std::function<std::unique_ptr<TaxUnit::TExportTax>()>& newRow,
                              QStringList& leftOut)
{
    // This first builder serves only for the heading line, so the result has one line even when no
    // return qualifies.
    const auto header = newRow();
    header->SetSeparator(QStringLiteral(","));
    QStringList lines{header->GetHeader()};
    for (const TReturnTaxRow& r : returns) {
        ExecSQLValues(q, basesSql, {r.ReturnID});
        // No row and a null base both count as 0.
        const Currency base1 = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
        const Currency base2 = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        // The query must be free again here, because LoadPersonData is given the same one below.
        q.Close();
        // The bases are tested one by one, not as a sum, so 5 and -5 still make a row. A return
        // skipped here is not named in leftOut.
        if (base1.Raw() == 0 && base2.Raw() == 0)
            continue;
        const auto row = newRow();
        row->SetSeparator(QStringLiteral(","));
        row->SetTaxBase(base1, base2);
        row->LoadPersonData(q, r.PartyID);
        // Two documents meet in one row: the tax number and tax date are the returned invoice's,
        // while the reference number and date are the return's own.
        row->SetTaxNumber(r.TaxCode, r.TaxNumber);
        row->SetTaxDate(r.InvoiceTaxDate);
        row->SetReferenceNumber(r.TaxNo);
        row->SetReferenceDate(r.TaxDate);
        row->SetFiscalRate(r.FiscalRate);
        row->SetTaxAmount(r.Tax);
        row->SetLuxuryTaxAmount(r.LuxuryTax);
        row->SetTaxRate(r.TaxRate);
        const QString text = row->GetRow();
        // An empty row is dropped without a reason, before the check that fills leftOut.
        if (text.isEmpty())
            continue;
        // The check takes the filled builder, so it can run only after the setters above.
        if (const QString reason = TaxUnit::ReturnLeftOutReason(*row, r.ReturnNo, r.InvoiceNo,
                                                                TaxUnit::TaxNumberText(r.TaxCode, r.TaxNumber));
            !reason.isEmpty()) {
            leftOut << reason;
            continue;
        }
        lines << text;
    }
    return lines;
}

bool ReadItemUnit(TIBSQL& q, const QString& itemNo, const QString& unit, QString& spelled, Currency& ratio)
{
    // The item is loaded anew on each call, so nothing is kept between two lookups, even of the
    // same item.
    TInfo_Item item;
    item.LoadItem(q, itemNo);
    return item.FindUnit(unit, spelled, ratio);
}

// Each row's quantity times ratio is cast to four decimals before the sum: 3 boxes of 12 give 36,
// and a null or 0 ratio counts as 1. A missing line gives 0, not an error. With 36 here, 12
// returned and 6 taken over, 18 are left to return.
Currency SourceLineBaseQuantity(TIBSQL& q, const TReturnSide& side, int source, int seq)
{
    return SelectCurrency(
        q, QStringLiteral("select %1 from %2 where %3 = ? and SEQ = ?").arg(BaseQuantitySum, side.SourceLines, side.SourceKey),
        {source, seq});
}

// The return's own stored rows are excluded because TakenOfSourceLine adds its lines from memory.
// If a stored 5 were changed to 8 and both were counted, the line would appear to take 13.
Currency ReturnedOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq, int returnID)
{
    return SelectCurrency(q,
                          QStringLiteral("select %1 from %2 where %3 = ? and INVOICESEQ = ? and %4 <> ?")
                              .arg(BaseQuantitySum, side.ReturnLines, side.ReturnSource, side.ReturnKey),
                          {source, seq, returnID});
}

// The filter is on the columns that point back to a source line, so although the table also holds
// source lines, only rows that refer to this one are summed. Without such rows the result is 0.
Currency TakenOverOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq)
{
    return SelectCurrency(q,
                          QStringLiteral("select %1 from %2 where %3 = ? and %4 = ?")
                              .arg(BaseQuantitySum, side.LaterLines, side.LaterSource, side.LaterSeq),
                          {source, seq});
}
