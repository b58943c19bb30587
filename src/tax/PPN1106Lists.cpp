// The VAT return's two document lists: loading the sales and purchase documents of a return and
// the unreported ones, classifying each row (tax type, the state of each of its two taxes,
// document type), the running totals of the form lines as rows are loaded and reclassified, the
// edits of a row with the write-back of tax dates and numbers into the documents, and the row
// services the form and the exports use.

#include "tax/PPN1106DM.h"

#include "core/PreferenceData.h"
#include "core/TaxUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/TaxText.h"

#include <QtCore/QDate>
#include <QtCore/QHash>

#include <algorithm>

namespace PRS = ProjectResourceString;

namespace {

// The columns of the statements being read, by the names this file asks them by: each name is
// looked up once a statement text, not once a row (a list of thousands of documents asks some
// forty columns of every row). The text is held, so that a new text is told by its data alone;
// two statements are remembered, the list's and the one a row reads its document on.
struct TColumnMemo {
    // Compared by address and not followed, so a statement that no longer exists does no harm
    // here.
    const TIBSQL* Statement = nullptr;
    QString Text;
    // The hash works on the address of the name, not on its letters. Names must therefore be
    // string literals; a reused buffer with another name in it would find the old column.
    QHash<const char*, int> Index;
    // Tick of the last use; 0 marks an entry not used yet, which makes it the first to be filled.
    uint64_t LastUse = 0;
};

// Finds a column by name and gives null when the statement has no columns or lacks this one. The
// readers below turn that null into their empty value, which is why one loader can serve
// statements with different column lists.
const TIBSQLField* Field(const TIBSQL& q, const char* name)
{
    if (q.FieldCount() == 0)
        return nullptr;
    // Held per thread, so no lock is needed.
    thread_local TColumnMemo memos[2];
    thread_local uint64_t clock = 0;
    TColumnMemo* memo = nullptr;
    for (TColumnMemo& m : memos)
        if (m.Statement == &q && m.Text.isSharedWith(q.SQLText()))
            memo = &m;
    if (!memo) {
        // The entry used longest ago is given up. While the list statement and the document
        // statement alternate, both keep their entries; a third statement in turn would push one
        // out.
        memo = memos[0].LastUse <= memos[1].LastUse ? &memos[0] : &memos[1];
        memo->Statement = &q;
        memo->Text = q.SQLText();
        memo->Index.clear();
    }
    memo->LastUse = ++clock;
    auto it = memo->Index.constFind(name);
    // A column that is not found is remembered too, with its negative index, so a missing name is
    // also looked up just once for a text.
    if (it == memo->Index.constEnd())
        it = memo->Index.insert(name, q.FieldIndex(QString::fromLatin1(name)));
    return *it < 0 || *it >= q.FieldCount() ? nullptr : &q.Fields(*it);
}

// A missing column and an SQL null both come back as null, so callers cannot tell them apart.
Variant Value(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = Field(q, name);
    return !f || f->IsNull() ? VarNull() : f->AsVariant();
}

// Null counts as zero. The amounts come partly from outer joins that may yield no row, and the
// sums below rely on that.
Currency Money(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = Field(q, name);
    return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

int Integer(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = Field(q, name);
    return !f || f->IsNull() ? 0 : f->AsInteger();
}

// Blanks at the ends are cut, so a code field of blanks alone tests as empty.
QString Text(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = Field(q, name);
    return !f || f->IsNull() ? QString() : f->AsString().trimmed();
}

// No date becomes the zero TDateTime, which the purchase write-back turns into null again.
TDateTime DateOf(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = Field(q, name);
    return !f || f->IsNull() ? TDateTime() : f->AsDateTime();
}

// A tax type that is null or stored as -1 means that the tax is not chosen; 0 is a real type and
// is not caught here.
bool NullOrMinusOne(const Variant& v) { return VarIsNullOrEmpty(v) || v.toInt() == -1; }

// Maps a tax type to the check column it ticks. The numbers do not follow the column names: type 2
// ticks P135 and type 3 ticks P132. Type -1 has no entry, so such a row ticks nothing.
const std::map<int, const char*>& SalesChecks()
{
    static const std::map<int, const char*> m{{0, "PIgnore"}, {1, "P131"},  {2, "P135"},   {3, "P132"},  {4, "P133"},
                                              {5, "P134"},    {6, "P136"},  {7, "P137"},   {8, "P138"},  {9, "P139"},
                                              {10, "P1310"},  {11, "P1311"}, {12, "P1312"}};
    return m;
}

const std::map<int, const char*>& PurchaseChecks()
{
    static const std::map<int, const char*> m{
        {0, "PIgnore"}, {1, "PB12"},   {2, "PB2"},    {3, "PB111"},  {4, "PB112"},  {5, "PB111"},
        {6, "PB113"},   {7, "II_3"},   {8, "II_4"},   {9, "II_6"},   {10, "II_9"},  {11, "III_2"},
        {12, "III_3"},  {13, "III_4"}, {14, "III_6"}, {15, "III_7"}, {16, "III_8"}, {17, "III_9"}};
    return m;
}

// All check columns of one side. TaxTypeChanged resets each of them before it ticks one, so a
// column that is added to a map must be listed here too or its old tick would stay.
const QStringList& CheckColumns(bool purchase)
{
    static const QStringList sales = QString::fromLatin1("PIgnore P131 P132 P133 P134 P135 P136 P137 P138 P139 P1310 "
                                                         "P1311 P1312")
                                         .split(QLatin1Char(' '));
    static const QStringList buy = QString::fromLatin1("PIgnore PB111 PB112 PB113 PB12 PB2 PBB2 II_3 II_4 II_6 II_9 "
                                                       "III_2 III_3 III_4 III_6 III_7 III_8 III_9")
                                       .split(QLatin1Char(' '));
    return purchase ? buy : sales;
}

bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Null becomes 0, which is no document type on either side, so the rules below replace it with a
// default.
int DocType(const Variant& v) { return VarIsNullOrEmpty(v) ? 0 : v.toInt(); }

// A statement for the documents' reported flags that treats a flag never set as 0.
QString Unreported(const char* alias, int tax) { return QStringLiteral("coalesce(%1.ReportedTax%2, 0) = 0").arg(QLatin1String(alias)).arg(tax); }

} // namespace

// ---- fragments of the list queries

QString TdmPPN1106::SeqColumn(bool fromTable, bool first) const
{
    // Rows of a stored return bring their own sequence numbers, others the constant -1. The loader
    // takes a number from 0 up as proof that the row exists in the return's table. The two results
    // carry different names, so both taxes fit into one statement.
    if (fromTable)
        return first ? QStringLiteral("v.Seq") : QStringLiteral("v2.Seq SeqTax2");
    return first ? QStringLiteral("-1 Seq") : QStringLiteral("-1 SeqTax2");
}

// The value counts only when the flag is not read from the table. For example (false, true, 1)
// gives "1 OldIsReported", while (true, false, 1) gives the stored flag under the name
// OldReportedTax2.
QString TdmPPN1106::OldReportedColumn(bool fromTable, bool first, int value) const
{
    if (fromTable)
        return first ? QStringLiteral("v.OldIsReported") : QStringLiteral("v2.OldIsReported OldReportedTax2");
    return QStringLiteral("%1 %2").arg(value ? 1 : 0).arg(first ? QStringLiteral("OldIsReported")
                                                               : QStringLiteral("OldReportedTax2"));
}

// A closed header has no separator to read, so "-" stands in for it. With "-" the code 010 and the
// serial 123 give "010-123"; without a code the serial stands alone, with no leading separator.
QString TdmPPN1106::FormatTaxInvoiceNumber(const QString& code, const QString& serial) const
{
    const QString separator = FHeader.DataState == TPPNRecord::State::Closed ? QStringLiteral("-")
                                                                             : FHeader.Text(QStringLiteral("SEPARATORTAX"));
    return code.isEmpty() ? serial : code + separator + serial;
}

// ---- loading

void TdmPPN1106::LoadSalesList(int id, bool isCorrection)
{
    // The list is put together from six statements: invoices reported for the first tax, invoices
    // reported for the second tax alone, the same two for sales returns, then unreported invoices
    // and unreported returns. Their "not exists" conditions keep them apart, so that no document
    // is loaded and totalled twice. For a new return the sequence numbers and old flags are
    // constants, even where rows are read from the tables.
    const bool fromTable = !FIsNew;
    const QString s1 = SeqColumn(fromTable, true), s2 = SeqColumn(fromTable, false);
    const QString o1 = OldReportedColumn(fromTable, true, 1), o2 = OldReportedColumn(fromTable, false, 1);
    const QString n1 = SeqColumn(false, true), o10 = OldReportedColumn(false, true, 0);
    // The first parameter belongs to the join on the second tax, the second to the row itself. The
    // join is an outer one, so an invoice reported for the first tax alone still appears, with a
    // null Tax2Type.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, v.InvoiceId, v.TaxType, v.DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, a.InvoiceNo, a.TAX1AMOUNT "
            "TaxAmount, a.TAXFORMCODE, a.TAXFORMNUMBER, 1 FiscalRate, d.DPPTax1 TAXABLEAMOUNT1, a.TAX1AMOUNTDP "
            "PaymentTax1, a.TAX2AMOUNTDP PaymentTax2, a.TAX1RATE, a.TAX2RATE, d.Payment1, d.Payment2, p.PersonNo, "
            "p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 1 Reported, %3, %4, a.Tax2Amount Tax2Amount, "
            "d.DPPTax2 TaxableAmount2, v2.TaxType Tax2Type, a.ReportedTax1, a.ReportedTax2, a.IsTaxPayment, p.nik "
            "from PPNOutTax1 v inner join ARInv a on v.InvoiceId = a.ARInvoiceId and a.DeliveryOrder <> 1 inner join "
            "PersonData p on (a.CustomerId = p.Id) left outer join PPNOutTax2 v2 on v.InvoiceId = v2.InvoiceId and "
            "v2.Id = ? and v2.ReturnId is Null left outer join GetDPPSI(v.InvoiceId, 1) d on v.InvoiceId = "
            "d.ARInvoiceId where v.Id = ? and v.ReturnId is Null")
            .arg(s1, s2, o1, o2),
        {id, id}, isCorrection, true);
    // These invoices have no row for the first tax, so its sequence is -1 and its old flag 0 even
    // in a stored return.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, v2.InvoiceId, Null TaxType, Null DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, a.InvoiceNo, "
            "a.Tax1Amount TaxAmount, a.TAXFORMCODE, a.TAXFORMNUMBER, 1 FiscalRate,  d.DPPTax1 TAXABLEAMOUNT1, "
            "a.TAX1AMOUNTDP PaymentTax1, a.TAX2AMOUNTDP PaymentTax2, a.TAX1RATE, a.TAX2RATE, p.PersonNo, p.Name, "
            "p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 1 Reported, %3, %4, a.Tax2Amount Tax2Amount, d.DPPTax2 "
            "TaxableAmount2, v2.TaxType Tax2Type, a.ReportedTax1, a.ReportedTax2, a.IsTaxPayment, d.Payment1, "
            "d.Payment2, p.nik from PPNOutTax2 v2 inner join ARInv a on v2.InvoiceId = a.ARInvoiceId and "
            "a.DeliveryOrder <> 1 inner join PersonData p on (a.CustomerId = p.Id) left outer join "
            "GetDPPSI(v2.InvoiceId, 1) d on v2.InvoiceId = d.ARInvoiceId where v2.Id = ? and v2.ReturnId is Null and "
            "not exists(select InvoiceId from PPNOutTax1 where Id = ? and InvoiceId = v2.InvoiceId)")
            .arg(n1, s2, o10, o2),
        {id, id}, isCorrection, true);
    // Returns carry negated amounts and so lower the totals without any special case later. The
    // form code and number are those of the invoice they belong to, while TaxNo is the return's
    // own number.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, v.ReturnId, v.TaxType, v.DOCUMENTTYPE, r.ARInvoiceId InvoiceId, r.InvoiceDate, r.TaxDate, "
            "r.InvoiceNo, r.TaxNo, 1 FiscalRate,  -r.Tax1Amount TaxAmount, a.TAXFORMCODE, a.TAXFORMNUMBER, -d.DPPTax1 "
            "TAXABLEAMOUNT1, r.Tax1Rate, r.Tax2Rate,p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, "
            "1 Reported, %3, %4, -r.Tax2Amount Tax2Amount, -d.DPPTax2 TAXABLEAMOUNT2, v2.TaxType Tax2Type, "
            "r.ReportedTax1, r.ReportedTax2, r.IsTaxPayment, p.nik from PPNOutTax1 v inner join ARRefund r on "
            "v.ReturnId = r.ARRefundId left outer join GetDPPSR(r.ARRefundId) d on r.ARRefundId = d.ARRefundId inner "
            "join ARInv a on r.ARInvoiceId = a.ARInvoiceId and a.DeliveryOrder <> 1 inner join PersonData p on "
            "(a.CustomerId = p.Id) left outer join PPNOutTax2 v2 on v.ReturnId = v2.ReturnId and v2.Id = ? and "
            "v2.InvoiceId is Null where v.Id = ? and v.InvoiceId is Null")
            .arg(s1, s2, o1, o2),
        {id, id}, isCorrection, false);
    // Sales returns reported for the second tax alone; the "not exists" leaves those with a
    // first-tax row to the statement before.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, v2.ReturnId, Null TaxType, Null DOCUMENTTYPE, r.ARInvoiceId InvoiceId, r.InvoiceDate, "
            "r.TaxDate, r.InvoiceNo, r.TaxNo, 1 FiscalRate,  -r.Tax1Amount TaxAmount, a.TAXFORMCODE, a.TAXFORMNUMBER, "
            "-d.DPPTax1 TAXABLEAMOUNT1, r.Tax1Rate, r.Tax2Rate,p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType "
            "DefaultTaxType, 1 Reported, %3, %4, -r.Tax2Amount Tax2Amount, -d.DPPTax2 TAXABLEAMOUNT2, v2.TaxType "
            "Tax2Type, r.ReportedTax1, r.ReportedTax2, r.IsTaxPayment, p.nik from PPNOutTax2 v2 inner join ARRefund r "
            "on v2.ReturnId = r.ARRefundId left outer join GetDPPSR(r.ARRefundId) d on r.ARRefundId = d.ARRefundId "
            "inner join ARInv a on r.ARInvoiceId = a.ARInvoiceId and a.DeliveryOrder <> 1 inner join PersonData p on "
            "(a.CustomerId = p.Id) where v2.Id = ? and v2.InvoiceId is Null and not exists(select ReturnId from "
            "PPNOutTax1 where Id = ? and ReturnId = v2.ReturnId)")
            .arg(n1, s2, o10, o2),
        {id, id}, isCorrection, false);
    const QString m1 = SeqColumn(false, true), m2 = SeqColumn(false, false);
    // Invoices in neither table of this return. They need a taxable customer, a tax form number
    // and at least one tax not yet flagged as reported. No period is asked here: the loader
    // decides from the date whether such a row starts selected.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, a.ARInvoiceId InvoiceId, Null TaxType, Null DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, "
            "a.InvoiceNo, a.Tax1Amount TaxAmount, a.TAXFORMCODE, a.TAXFORMNUMBER, 1 FiscalRate,  d.DPPTax1 "
            "TAXABLEAMOUNT1, a.Tax2Amount Tax2Amount, d.Payment1, d.Payment2, d.DPPTax2 TaxableAmount2, a.TAX1AMOUNTDP "
            "PaymentTax1, a.TAX2AMOUNTDP PaymentTax2, a.TAX1RATE, a.TAX2RATE,p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, "
            "p.TaxType DefaultTaxType, 0 Reported, 0 OldIsReported, 0 OldReportedTax2, Null Tax2Type, a.ReportedTax1, "
            "a.ReportedTax2, a.IsTaxPayment, p.nik from ARInv a inner join PersonData p on a.CustomerId = p.Id left "
            "outer join GetDPPSI(a.ARInvoiceId, 1) d on a.ARInvoiceId = d.ARInvoiceId where (a.CUSTOMERISTAXABLE =1) "
            "and (a.DeliveryOrder <> 1) and (coalesce(TAXFORMNUMBER,'') <> '') and  ( (%3) or   (%4) ) and not "
            "exists(select InvoiceId from PPNOutTax1 where Id = ? and InvoiceId = a.ARInvoiceId) and not "
            "exists(select InvoiceId from PPNOutTax2 where Id = ? and InvoiceId = a.ARInvoiceId)")
            .arg(m1, m2, Unreported("a", 1), Unreported("a", 2)),
        {id, id}, isCorrection, true);
    // A tax of a return counts here only when it is unreported and its own base is not zero. Where
    // the base function yields no row, the base is null and the comparison fails, so that return
    // is left out.
    LoadDocumentRows(
        FOut,
        QStringLiteral(
            "select %1, %2, r.ARRefundId ReturnId, r.ARInvoiceId InvoiceId, Null TaxType, Null DOCUMENTTYPE, "
            "r.InvoiceDate, r.TaxDate, 1 FiscalRate,  r.InvoiceNo, r.TaxNo, -r.Tax1Amount TaxAmount, -r.Tax2Amount "
            "Tax2Amount, a.TAXFORMCODE, a.TAXFORMNUMBER, a.Tax1Rate, a.Tax2Rate,-d.DPPTax1 TAXABLEAMOUNT1, -d.DPPTax2 "
            "TAXABLEAMOUNT2, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 0 Reported, 0 "
            "OldIsReported, 0 OldReportedTax2, Null Tax2Type, r.ReportedTax1, r.ReportedTax2, r.IsTaxPayment, p.nik "
            "from ARRefund r inner join ARInv a on r.ARInvoiceId = a.ARInvoiceId and a.DeliveryOrder <> 1 inner join "
            "PersonData p on r.CustomerId = p.Id left outer join GetDPPSR(r.ARRefundId) d on r.ARRefundId = "
            "d.ARRefundId where (r.CUSTOMERISTAXABLE =1) and ( ((%3) and (d.DPPTax1 <> 0)) or ((%4) and (d.DPPTax2 <> "
            "0))) and not exists(select ReturnId from PPNOutTax1 where Id = ? and ReturnId = r.ARRefundId) and not "
            "exists(select ReturnId from PPNOutTax2 where Id = ? and ReturnId = r.ARRefundId)")
            .arg(m1, m2, Unreported("r", 1), Unreported("r", 2)),
        {id, id}, isCorrection, false);
    // Sorted once after all six statements, as each of them appends its rows behind those of the
    // one before.
    SortList(FOut, OrderOut1, DescOut1);
}

void TdmPPN1106::LoadPurchaseList(int id, bool isCorrection)
{
    // The same six steps as for sales, over purchase invoices and purchase returns. Documents
    // count only when the invoice is posted. The invoice's two tax number fields are renamed to
    // TAXFORMCODE and TAXFORMNUMBER, so the loader reads both sides by the same names.
    const bool stored = !FIsNew;
    const QString s1 = SeqColumn(stored, true), s2 = SeqColumn(stored, false);
    const QString o1 = OldReportedColumn(stored, true, 1), o2 = OldReportedColumn(stored, false, 1);
    const QString n1 = SeqColumn(false, true), o10 = OldReportedColumn(false, true, 0);
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, v.InvoiceId, v.TaxType, v.DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, a.InvoiceNo, a.Tax1Amount "
            "TaxAmount, a.INVTAXNO1 TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, a.SSPDate, 1 FiscalRate, a.tax1Rate, "
            "a.Tax2Rate, d.DPPTax1 TAXABLEAMOUNT1, d.DPPTax2 TAXABLEAMOUNT2,a.TAX1AMOUNTDP PaymentTax1, a.TAX2AMOUNTDP "
            "PaymentTax2, d.Payment1, d.Payment2, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 1 "
            "Reported, %3, %4, a.Tax2Amount Tax2Amount, v2.TaxType Tax2Type, a.ReportedTax1, a.ReportedTax2 from "
            "PPNInTax1 v inner join APInv a on v.InvoiceId = a.APInvoiceId and a.Posted <> 0 inner join PersonData p on "
            "a.VendorId = p.Id left outer join PPNInTax2 v2 on v.InvoiceId = v2.InvoiceId and v2.Id = ? and "
            "v2.ReturnId is Null left outer join GetDPPPI(v.InvoiceId) d on v.InvoiceId = d.APInvoiceId where v.Id = ? "
            "and v.ReturnId is Null")
            .arg(s1, s2, o1, o2),
        {id, id}, isCorrection, true);
    // Purchase invoices reported for the second tax alone, again with fixed values in place of the
    // missing first-tax row.
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, v2.InvoiceId, Null TaxType, Null DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, a.InvoiceNo, "
            "a.Tax1Amount TaxAmount, a.INVTAXNO1 TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, a.SSPDate, a.Tax1Rate, "
            "a.Tax2Rate, 1 FiscalRate,   d.DPPTax1 TAXABLEAMOUNT1, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType "
            "DefaultTaxType, 1 Reported, %3, %4, a.Tax2Amount Tax2Amount, d.DPPTax2 TaxableAmount2, v2.TaxType "
            "Tax2Type, a.TAX1AMOUNTDP PaymentTax1, a.TAX2AMOUNTDP PaymentTax2, d.Payment1, d.Payment2, a.ReportedTax1, "
            "a.ReportedTax2 from PPNInTax2 v2 inner join APInv a on v2.InvoiceId = a.APInvoiceId and a.Posted <> 0 "
            "inner join PersonData p on (a.VendorId = p.Id) left outer join GetDPPPI(v2.InvoiceId) d on v2.InvoiceId = "
            "d.APInvoiceId where v2.Id = ? and v2.ReturnId is Null and not exists(select InvoiceId from PPNInTax1 "
            "where Id = ? and InvoiceId = v2.InvoiceId)")
            .arg(n1, s2, o10, stored ? o2 : OldReportedColumn(false, false, 1)),
        {id, id}, isCorrection, true);
    // Purchase returns, negated like the sales returns. The posted test and the form numbers
    // belong to the invoice returned against; the dates are the return's own.
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, v.ReturnId, v.TaxType, v.DOCUMENTTYPE, r.APInvoiceId InvoiceId, r.InvoiceDate, r.TaxDate, "
            "r.InvoiceNo, a.FiscalRate,  a.tax1Rate, a.Tax2Rate,-r.Tax1Amount TaxAmount, r.TaxNo, a.INVTAXNO1 "
            "TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, r.SSPDate, -d.DPPTax1 TAXABLEAMOUNT1, -d.DPPTax2 TAXABLEAMOUNT2, "
            "p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 1 Reported, %3, %4, -r.Tax2Amount "
            "Tax2Amount, v2.TaxType Tax2Type, r.ReportedTax1, r.ReportedTax2 from PPNInTax1 v inner join APreturn r on "
            "v.ReturnId = r.APReturnId left outer join GetDPPPR(r.APReturnId) d on r.APReturnId = d.APReturnId inner "
            "join APInv a on r.APInvoiceId = a.APInvoiceId and a.Posted <> 0 inner join PersonData p on (a.VendorId = "
            "p.Id) left outer join PPNInTax2 v2 on v.ReturnId = v2.ReturnId and v2.Id = ? and v2.InvoiceId is Null "
            "where v.Id = ? and v.InvoiceId is Null")
            .arg(s1, s2, o1, o2),
        {id, id}, isCorrection, false);
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, v2.ReturnId, Null TaxType, Null DOCUMENTTYPE, r.APInvoiceId InvoiceId, r.InvoiceDate, "
            "r.TaxDate, r.InvoiceNo, a.FiscalRate, a.tax1Rate, a.Tax2Rate,-r.Tax1Amount TaxAmount, r.TaxNo, "
            "a.INVTAXNO1 TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, r.SSPDate, -d.DPPTax1 TAXABLEAMOUNT1, p.PersonNo, "
            "p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, 1 Reported, %3, %4, -r.Tax2Amount Tax2Amount, "
            "-d.DPPTax2 TAXABLEAMOUNT2, v2.TaxType Tax2Type, r.ReportedTax1, r.ReportedTax2 from PPNInTax2 v2 inner "
            "join APReturn r on v2.ReturnId = r.APReturnId left outer join GetDPPPR(r.APReturnId) d on r.APReturnId = "
            "d.APReturnId inner join APInv a on r.APInvoiceId = a.APInvoiceId and a.Posted <> 0 inner join PersonData "
            "p on (a.VendorId = p.Id) where v2.Id = ? and v2.InvoiceId is Null and not exists(select ReturnId from "
            "PPNInTax1 where Id = ? and ReturnId = v2.ReturnId)")
            .arg(n1, s2, o10, stored ? o2 : OldReportedColumn(false, false, 1)),
        {id, id}, isCorrection, false);
    const QString m1 = SeqColumn(false, true), m2 = SeqColumn(false, false);
    // Unreported purchase invoices need the taxable mark, a posted state and a filled InvTaxNo2.
    // The second tax and the taxes on down payments are taken from the rounded fields here, unlike
    // in the statements for reported rows.
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, a.APInvoiceId InvoiceId, Null TaxType, Null DOCUMENTTYPE, a.InvoiceDate, a.TaxDate, "
            "a.InvoiceNo, a.Tax1Amount TaxAmount, a.INVTAXNO1 TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, a.SSPDate, "
            "a.tax1Rate, a.Tax2Rate,1 FiscalRate,  d.DPPTax1 TAXABLEAMOUNT1, a.RoundedTax2Amount Tax2Amount, d.DPPTax2 "
            "TaxableAmount2, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, p.TaxType DefaultTaxType, a.ROUNDEDTAX1DP "
            "PaymentTax1, a.ROUNDEDTAX2DP PaymentTax2, d.Payment1, d.Payment2, 0 Reported, 0 OldIsReported, 0 "
            "OldReportedTax2, Null Tax2Type, a.ReportedTax1, a.ReportedTax2 from APInv a inner join PersonData p on "
            "a.VendorId = p.Id left outer join GetDPPPI(a.APInvoiceId) d on a.APInvoiceId = d.APInvoiceId where "
            "(a.INVOICEISTAXABLE = 1) and (a.Posted <> 0) and (coalesce(INVTAXNO2,'') <> '') and ( (%3) or   (%4) ) "
            "and not exists(select InvoiceId from PPNInTax1 where Id = ? and InvoiceId = a.APInvoiceId) and not "
            "exists(select InvoiceId from PPNInTax2 where Id = ? and InvoiceId = a.APInvoiceId)")
            .arg(m1, m2, Unreported("a", 1), Unreported("a", 2)),
        {id, id}, isCorrection, true);
    // As with sales, an unreported return needs a non-zero base in the same tax that is still
    // unreported; a base in the other tax does not help.
    LoadDocumentRows(
        FIn,
        QStringLiteral(
            "select %1, %2, r.APReturnId ReturnId, r.APInvoiceId InvoiceId, Null TaxType, Null DOCUMENTTYPE, "
            "r.InvoiceDate, r.TaxDate, 1 FiscalRate, a.tax1Rate, a.Tax2Rate,r.InvoiceNo, r.TaxNo, -r.Tax1Amount "
            "TaxAmount, -r.RoundedTax2Amount Tax2Amount, a.INVTAXNO1 TAXFORMCODE, a.INVTAXNO2 TAXFORMNUMBER, "
            "r.SSPDate, -d.DPPTax1 TAXABLEAMOUNT1, -d.DPPTax2 TAXABLEAMOUNT2, p.PersonNo, p.Name, p.TAX1EXEMPTIONNO, "
            "p.TaxType DefaultTaxType, 0 Reported, 0 OldIsReported, 0 OldReportedTax2, Null Tax2Type, r.ReportedTax1, "
            "r.ReportedTax2 from APReturn r inner join APInv a on r.APInvoiceId = a.APInvoiceId and a.Posted <> 0 "
            "inner join PersonData p on r.VendorId = p.Id left outer join GetDPPPR(r.APReturnId) d on r.APReturnId = "
            "d.APReturnId where (r.ISTAXABLE = 1) and ( ((%3) and (d.DPPTax1 <> 0)) or ((%4) and (d.DPPTax2 <> 0))) "
            "and not exists(select ReturnId from PPNInTax1 where Id = ? and ReturnId = r.APReturnId) and not "
            "exists(select ReturnId from PPNInTax2 where Id = ? and ReturnId = r.APReturnId)")
            .arg(m1, m2, Unreported("r", 1), Unreported("r", 2)),
        {id, id}, isCorrection, false);
    SortList(FIn, OrderIn1, DescIn1);
}

// Decides whether a document belongs in the list at all. Any amount, or being reported in this
// return already, is enough. A document without amounts is kept only if one of its lines carries
// one of its tax codes, so that a zero-value taxed delivery still shows.
bool TdmPPN1106::RowIsShown(bool purchase, bool isInvoice, int invoiceId, int returnId, const TIBSQL& q)
{
    if (Money(q, "TAXABLEAMOUNT1").Raw() != 0 || Money(q, "TAXABLEAMOUNT2").Raw() != 0 ||
        Money(q, "TAXAMOUNT").Raw() != 0 || Money(q, "TAX2AMOUNT").Raw() != 0 || Integer(q, "REPORTED") == 1)
        return true;
    // Only the invoice statements bring down payment taxes, and they may be the one amount a
    // document has.
    if (isInvoice && (Money(q, "PAYMENTTAX1").Raw() != 0 || Money(q, "PAYMENTTAX2").Raw() != 0))
        return true;
    QString table, key, detail, detailKey;
    // For a purchase return this stays the invoice's ID: the tax codes are then read from the
    // invoice, but the lines from the return. A sales return uses its own ID for both.
    int docId = invoiceId;
    if (!purchase && isInvoice) {
        table = QStringLiteral("ARInv"), key = QStringLiteral("ARInvoiceId");
        detail = QStringLiteral("ARInvDet"), detailKey = key;
    } else if (!purchase) {
        table = QStringLiteral("ARRefund"), key = QStringLiteral("ARRefundId"), docId = returnId;
        detail = QStringLiteral("ARRefDet"), detailKey = key;
    } else {
        table = QStringLiteral("APInv"), key = QStringLiteral("APInvoiceId");
        detail = isInvoice ? QStringLiteral("APItmDet") : QStringLiteral("APRetDet");
        detailKey = isInvoice ? key : QStringLiteral("APReturnId");
    }
    ExecSQLValues(*FSelect, QStringLiteral("select * from %1 where %2 = ?").arg(table, key), {invoiceId == docId ? invoiceId : docId});
    QStringList codes;
    if (!FSelect->Eof()) {
        if (!Value(*FSelect, "TAX1ID").isNull() && !VarIsNull(Value(*FSelect, "TAX1ID")))
            codes << Text(*FSelect, "TAX1CODE");
        if (!VarIsNull(Value(*FSelect, "TAX2ID")))
            codes << Text(*FSelect, "TAX2CODE");
    }
    FSelect->Close();
    // An empty code would become the pattern "%%", which matches any filled tax code field and
    // would let untaxed documents in.
    codes.removeAll(QString());
    if (codes.isEmpty())
        return false;
    // One condition per code, joined by "or": codes A and B give two "TaxCodes like ?" with the
    // values %A% and %B%. The document ID comes first in the parameters, as its mark stands first
    // in the statement.
    QStringList conditions;
    QVariantList params{isInvoice || !purchase ? docId : returnId};
    for (const QString& c : codes) {
        conditions << QStringLiteral("TaxCodes like ?");
        params << QString(QStringLiteral("%") + c + QStringLiteral("%"));
    }
    const int shown = SelectInteger(*FSelect,
                                    QStringLiteral("select 1 IsShowTax from ABS(1) where exists (select * from %1 where "
                                                   "(%2 = ?) and (%3))")
                                        .arg(detail, detailKey, conditions.join(QStringLiteral(" or "))),
                                    params);
    return shown == 1;
}

// Called for a tax whose data type is still 0, and either locks it with 2 or 3 or leaves it open
// at 0. The cases are tried in order, so a tax without amounts gets 2 even if its document is also
// flagged as reported.
void TdmPPN1106::ClassifyDataType(TPPNListRow& row, int n, bool purchase, const TIBSQL& q)
{
    int& type = n == 1 ? row.Tax1DataType : row.Tax2DataType;
    const Currency base1 = Money(q, "TAXABLEAMOUNT1"), base2 = Money(q, "TAXABLEAMOUNT2");
    // This tax has neither amount nor base while the other has both, so there is nothing to tick
    // here. With a first tax of 0 on 0 and a second of 200 on 1,000, the first is locked and the
    // second stays open.
    if (n == 1 && row.PPN.Raw() == 0 && base1.Raw() == 0 && row.PPNTax2.Raw() != 0 && base2.Raw() != 0) {
        type = 2;
        return;
    }
    if (n == 2 && row.PPNTax2.Raw() == 0 && base2.Raw() == 0 && row.PPN.Raw() != 0 && base1.Raw() != 0) {
        type = 2;
        return;
    }
    // A document with no tax number and no amounts at all locks both taxes, as the test is the
    // same for either one.
    if (Text(q, "TAXFORMNUMBER").isEmpty() && row.PPN.Raw() == 0 && base1.Raw() == 0 && row.PPNTax2.Raw() == 0 &&
        base2.Raw() == 0) {
        type = 2;
        return;
    }
    // The document itself says that this tax is reported, though this return holds no type for it.
    // It gets its own value 3 because the loader lets a row with 3 keep its tax type, which it
    // does not do for 2.
    if (Integer(q, n == 1 ? "REPORTEDTAX1" : "REPORTEDTAX2") == 1) {
        type = 3;
        return;
    }
    // A stored return may be opened after later ones were made. A tax found under a higher ID
    // belongs to such a later return and is locked here. A new return skips the query.
    if (!FIsNew) {
        const QString table = QStringLiteral("%1Tax%2").arg(purchase ? QStringLiteral("PPNIn") : QStringLiteral("PPNOut")).arg(n);
        const int later = row.IsInvoice
                              ? SelectInteger(*FSelect, QStringLiteral("select max(Id) Id from %1 where InvoiceId = ?").arg(table),
                                              {row.InvoiceId})
                              : SelectInteger(*FSelect, QStringLiteral("select max(Id) Id from %1 where ReturnId = ?").arg(table),
                                              {row.ReturId});
        if (later > FRecordID)
            type = 2;
    }
}

// Turns the records of one statement into list rows. The order matters: amounts first, then tax
// type and data types, then checks and document type, and last the contribution to the totals and
// the old values, as each step reads what the earlier ones set. The statement stays open on FMisc
// throughout, so nothing called in the loop may use FMisc.
void TdmPPN1106::LoadDocumentRows(TPPNList& list, const QString& sql, const QVariantList& params, bool isCorrection,
                                  bool isInvoice)
{
    const bool purchase = list.Purchase;
    const auto round = [this](Currency v) { return FTaxData.RoundTaxAmount(true, v); };
    TIBSQL& q = *FMisc;
    ExecSQLValues(q, sql, params);
    std::vector<TPPNListRow> rows;
    // The tax-code check of a row without amounts reads the document on the other statement.
    for (; !q.Eof(); q.Next()) {
        const int invoiceId = Integer(q, "INVOICEID");
        // The invoice statements have no return ID, so 0 stands for it.
        const int returnId = isInvoice ? 0 : Integer(q, "RETURNID");
        if (!RowIsShown(purchase, isInvoice, invoiceId, returnId, q))
            continue;
        TPPNListRow row;
        row.InvoiceId = invoiceId;
        row.IsInvoice = isInvoice;
        // The key that Find looks for: invoice 12 gives "12Y", a return against it "12N". Two
        // returns of one invoice share a key, which is why returns are looked up by their own ID.
        row.strInvoiceId = QString::number(invoiceId) + (isInvoice ? QStringLiteral("Y") : QStringLiteral("N"));
        row.ReturId = returnId;
        row.PersonNo = Text(q, "PERSONNO");
        row.PersonName = Text(q, "NAME");
        row.NPWP = Text(q, "TAX1EXEMPTIONNO");
        const QString code = Text(q, "TAXFORMCODE"), serial = Text(q, "TAXFORMNUMBER");
        // An invoice shows its number built from code and serial. A return shows its own number
        // and keeps that of its invoice in a second field.
        if (isInvoice) {
            row.NoFakturPajak = FormatTaxInvoiceNumber(code, serial);
        } else {
            row.NoFakturPajak = Text(q, "TAXNO");
            row.FakturInvoice = FormatTaxInvoiceNumber(code, serial);
        }
        // Kept on the row even when a stored type is used, as ticking and the reset functions go
        // back to it.
        row.DefaultTaxType = ProposedTaxType(purchase, Integer(q, "DEFAULTTAXTYPE"));
        const Variant seq = Value(q, "SEQ"), seq2 = Value(q, "SEQTAX2");
        row.Seq = VarIsNull(seq) ? -1 : seq.toInt();
        // A sequence from 0 up means the row is in the return's table already; null and -1 mean it
        // is not.
        row.IsData = !VarIsNull(seq) && seq.toInt() >= 0;
        row.InvoiceDate = DateOf(q, "INVOICEDATE");
        row.InvoiceNo = Text(q, "INVOICENO");
        row.NIK = Text(q, "NIK");
        row.TglPajak = DateOf(q, "TAXDATE");
        row.SeqTax2 = VarIsNull(seq2) ? -1 : seq2.toInt();
        row.Tax2IsData = !VarIsNull(seq2) && seq2.toInt() >= 0;
        row.Tax2Rate = Money(q, "TAX2RATE");
        if (isInvoice) {
            // Each part is rounded before the subtraction, not the difference. If amounts round to
            // whole units, 100.6 less 50.4 gives 101 - 50 = 51, where rounding the difference 50.2
            // would give 50.
            row.DPP = round(Money(q, "TAXABLEAMOUNT1")) - round(Money(q, "PAYMENT1"));
            row.DPPTax2 = round(Money(q, "TAXABLEAMOUNT2")) - round(Money(q, "PAYMENT2"));
            row.PPN = round(Money(q, "TAXAMOUNT")) - round(Money(q, "PAYMENTTAX1"));
            row.PPNTax2 = round(Money(q, "TAX2AMOUNT")) - round(Money(q, "PAYMENTTAX2"));
        } else {
            // Returns have no payments to take off, and their amounts are negative already.
            row.DPP = round(Money(q, "TAXABLEAMOUNT1"));
            row.PPN = round(Money(q, "TAXAMOUNT"));
            row.DPPTax2 = round(Money(q, "TAXABLEAMOUNT2"));
            row.PPNTax2 = round(Money(q, "TAX2AMOUNT"));
        }
        // The payment mark exists on sales documents and the payment date on purchases. The values
        // on the other side stay at their defaults, so they show no change when a row is posted.
        if (!purchase)
            row.IsSSP = row.OldIsSSP = Integer(q, "ISTAXPAYMENT") == 1;
        // The old values are what PostRow compares with to decide which fields of a document it
        // must write.
        row.OldTaxDate = row.TglPajak;
        // For a return these are the code and serial of its invoice, not its own number; the
        // write-back therefore sends them to the invoice.
        row.TaxNo = row.OldTaxNo = serial;
        row.AddNoPajak = row.OldAddNoPajak = code;
        if (purchase)
            row.TglSSP = row.OldTglSSP = DateOf(q, "SSPDATE");
        const Variant qType = Value(q, "TAXTYPE"), qType2 = Value(q, "TAX2TYPE");
        row.Tax1Type = VarIsNull(qType) ? -1 : qType.toInt();
        row.Tax2Type = VarIsNull(qType2) ? -1 : qType2.toInt();
        bool typeSet = false;
        // A row has one tax type for both taxes. The first tax's type wins, then the second's, and
        // the partner's proposed type is used further down if neither is set.
        if (!NullOrMinusOne(qType)) {
            row.TaxType = qType.toInt();
            typeSet = true;
        } else if (!NullOrMinusOne(qType2)) {
            row.TaxType = qType2.toInt();
            typeSet = true;
        }
        row.Tax1DataType = !NullOrMinusOne(qType) ? 1 : 0;
        row.Tax2DataType = !NullOrMinusOne(qType2) ? 1 : 0;
        // A new return's statement gives the flag as a constant 1, so a real stored type is asked
        // for as well before the row counts as reported earlier.
        row.OldIsData = Integer(q, "OLDISREPORTED") == 1 && (!FIsNew || (!VarIsNull(qType) && qType.toInt() >= 0));
        row.OldTax2IsData =
            Integer(q, "OLDREPORTEDTAX2") == 1 && (!FIsNew || (!VarIsNull(qType2) && qType2.toInt() >= 0));
        if (!typeSet)
            row.TaxType = row.DefaultTaxType;
        // Documents that come from the two unreported statements: here it is decided whether they
        // start selected.
        if (Integer(q, "REPORTED") == 0) {
            // A document without a tax date is not one of before the period: its own date
            // decides whether it starts selected.
            const TDateTime day = TaxUnit::TExportTax::IsDate(row.TglPajak) ? row.TglPajak : row.InvoiceDate;
            // Both ends of the period count. A correction and a stored return preselect nothing,
            // so that newly found documents do not enter them unasked.
            const bool preselect = FIsNew && !isCorrection && FPeriodStart <= day && day <= FPeriodEnd;
            if (preselect) {
                // With this header setting on, purchases of type 3 or 4 start as type 0.
                if (purchase && FIsNew && FHeader.Int(QStringLiteral("ISUSEROLEIN1")) == 1 && OneOf(row.TaxType, {3, 4}))
                    row.TaxType = 0;
            } else {
                // An unselected row normally gets -1. Only in a first return, with no normal one
                // before it, do documents from before the period get 0. For a period starting 1
                // March, a document of 10 February gets 0 in the first return and -1 in a later
                // one, and one of 5 April gets -1 in both.
                row.TaxType = FLastNormalID == 0 && FIsNew && day < FPeriodStart ? 0 : -1;
            }
            // The data types must agree with the type: none is ticked on an unreported row, and on
            // a reported one each tax that has an amount or a base is.
            if (row.TaxType == -1) {
                if (row.Tax1DataType == 1)
                    row.Tax1DataType = 0;
                if (row.Tax2DataType == 1)
                    row.Tax2DataType = 0;
            } else {
                if (row.Tax1DataType == 0 && (row.PPN.Raw() != 0 || Money(q, "TAXABLEAMOUNT1").Raw() != 0))
                    row.Tax1DataType = 1;
                if (row.Tax2DataType == 0 && (row.PPNTax2.Raw() != 0 || Money(q, "TAXABLEAMOUNT2").Raw() != 0))
                    row.Tax2DataType = 1;
            }
            row.OldTax1Type = row.Tax1DataType;
            row.OldTax2Type = row.Tax2DataType;
        }
        // A stored type of -1 skips the classification, so that tax stays at 0 and open for
        // ticking instead of being locked.
        if (row.Tax1DataType == 0 && !(VarIsNull(qType) ? false : qType.toInt() == -1))
            ClassifyDataType(row, 1, purchase, q);
        if (row.Tax2DataType == 0 && !(VarIsNull(qType2) ? false : qType2.toInt() == -1))
            ClassifyDataType(row, 2, purchase, q);
        // A tax type needs at least one tax that is ticked or flagged as reported. If both are
        // open or locked with 2, the row falls back to unreported.
        if (row.TaxType >= 0 && !OneOf(row.Tax1DataType, {1, 3}) && !OneOf(row.Tax2DataType, {1, 3}))
            row.TaxType = -1;
        // The checks and a default document type follow from the type. The last argument is false
        // so that the data types just worked out are not worked out anew.
        TaxTypeChanged(list, row, false);
        // A stored document type replaces the default, so this must come after TaxTypeChanged,
        // which sets it.
        if (const Variant d = Value(q, "DOCUMENTTYPE"); !VarIsNull(d)) {
            row.DocumentType = d.toInt();
            row.strDocType = DocumentTypeName(purchase, d.toInt());
        }
        row.OldTaxType = -1;
        {
            // A row adds its contribution once as it is loaded: its old state is "not reported".
            AddBuckets(true, row.TaxType, row, row.Tax1DataType == 1, row.Tax2DataType == 1, purchase, false,
                       row.NPWP.isEmpty());
        }
        // From here on old and current state are equal, so the first posting moves only what the
        // clerk changed and does not count the loaded row again.
        row.OldTaxType = row.TaxType;
        row.OldTax1Type = row.Tax1DataType;
        row.OldTax2Type = row.Tax2DataType;
        SetTaxSortKeys(row);
        SetTaxDateName(row);
        // The default order as one text: reported before unreported, then invoices before returns,
        // then by date. A reported invoice of 5 March 2024 gives "0020240305", an unreported
        // return of that day "1120240305".
        row.strOrder = QStringLiteral("%1%2%3").arg(row.TaxType < 0 ? 1 : 0).arg(isInvoice ? 0 : 1).arg(
            row.InvoiceDate.ToQDate().toString(QStringLiteral("yyyyMMdd")));
        // With both taxes locked there is nothing to choose, so the row is dropped. The totals are
        // not touched by it: neither tax was ticked, and AddBuckets adds nothing then.
        if (row.Tax1DataType > 1 && row.Tax2DataType > 1)
            continue;
        // Listed documents are registered with their invoice, so that a changed tax number can
        // later be passed on to all returns of that invoice. It has to happen before the row is
        // moved into the list.
        if (purchase) {
            if (isInvoice)
                FPPNInvoice.AddInputInvoice(row.InvoiceId);
            else
                FPPNInvoice.AddInputReturn(row.InvoiceId, row.ReturId);
        } else {
            if (isInvoice)
                FPPNInvoice.AddOutputInvoice(row.InvoiceId);
            else
                FPPNInvoice.AddOutputReturn(row.InvoiceId, row.ReturId);
        }
        list.Rows.push_back(std::move(row));
    }
    q.Close();
}

// ---- classification of a row

void TdmPPN1106::TaxTypeChanged(TPPNList& list, TPPNListRow& row, bool withDataType)
{
    // Both data types are taken before anything is written, because the rule for the second tax
    // must see the first as it was, not as changed a few lines above it.
    const int t1 = row.Tax1DataType, t2 = row.Tax2DataType;
    row.ReportedTax = row.TaxType >= 0;
    // 2 stands for not ticked and 1 for ticked, which is also what sorts the ticked rows first.
    // All are reset, so that the tick of the earlier type goes away.
    for (const QString& c : CheckColumns(list.Purchase))
        row.Checks[c] = 2;
    const auto& table = list.Purchase ? PurchaseChecks() : SalesChecks();
    if (const auto it = table.find(row.TaxType); it != table.end())
        row.Checks[QString::fromLatin1(it->second)] = 1;
    // The present document type goes in and comes back unchanged if it suits the new tax type;
    // otherwise a default replaces it.
    const int doc = list.Purchase ? DefaultInputDocumentType(row.TaxType, row.DocumentType, row.NPWP)
                                  : DefaultOutputDocumentType(row.TaxType, row.DocumentType, row.NPWP);
    row.DocumentType = doc;
    row.strDocType = DocumentTypeName(list.Purchase, doc);
    // During loading the data types are decided by the loader, so the step below is left out.
    if (!withDataType)
        return;
    const bool r = row.ReportedTax;
    // A data type is worked out anew when both taxes are open and equal, when the other one is
    // locked, or when a row that had it ticked is no longer reported. With 1 and 0 on a reported
    // row neither case holds, so a clerk's choice of one tax survives a change of type. With 0 and
    // 2 the first is recalculated and the locked one stays.
    const bool first = (t1 < 2 && t1 == t2) || (t2 > 1 && t1 < 2) || (!r && t1 == 1);
    const bool second = (t1 < 2 && t1 == t2) || (t1 > 1 && t2 < 2) || (!r && t2 == 1);
    // For a purchase the base alone decides; for a sale the tax amount may also tick it when the
    // base is zero. An unreported row gets 0 in any case.
    if (first)
        row.Tax1DataType = r && (list.Purchase ? row.DPP.Raw() != 0 : (row.DPP.Raw() != 0 || row.PPN.Raw() != 0)) ? 1 : 0;
    if (second)
        row.Tax2DataType =
            r && (list.Purchase ? row.DPPTax2.Raw() != 0 : (row.DPPTax2.Raw() != 0 || row.PPNTax2.Raw() != 0)) ? 1 : 0;
}

// The reverse of TaxTypeChanged: here the tax type follows the tick. Ticking a tax on an
// unreported row gives the row a type, and unticking its last ticked tax takes the type away.
void TdmPPN1106::DataTypeChanged(TPPNList& list, TPPNListRow& row, bool first)
{
    // Until the lists are loaded the type is left alone, as the loader settles type and data types
    // itself.
    if (!FListsLoaded)
        return;
    const int value = first ? row.Tax1DataType : row.Tax2DataType;
    const int other = first ? row.Tax2DataType : row.Tax1DataType;
    if (value == 1 && row.TaxType == -1) {
        int type = row.DefaultTaxType;
        // With this header setting on, purchases whose own type is 1, 3 or 4 go to 0 when ticked.
        if (list.Purchase && FHeader.Int(QStringLiteral("ISUSEROLEIN1")) == 1 && OneOf(type, {1, 3, 4}))
            type = 0;
        row.TaxType = type;
        // The new type is set before this call, which reads it. A row at 0 and 0 with the first
        // tax ticked arrives as 1 and 0, which the rule there leaves as it is, so the second tax
        // is not ticked along with it.
        TaxTypeChanged(list, row, true);
    } else if (value == 0 && row.TaxType >= 0 && other != 1) {
        // Reached only if the other tax is not ticked either. With both ticked, unticking one
        // keeps the row and its type.
        row.TaxType = -1;
        TaxTypeChanged(list, row, true);
    }
}

// The partner's own type if it is valid for this side, otherwise 1. Sales end at type 12 and
// purchases at 17, so a partner type of 15 is kept on a purchase and becomes 1 on a sale.
int TdmPPN1106::ProposedTaxType(bool purchase, int personTaxType)
{
    // Type 0 is no choice: the partner cards offer none, and a new partner starts with it.
    if (personTaxType >= 1 && personTaxType <= (purchase ? 17 : 12))
        return personTaxType;
    return 1;
}

// Types 10 to 12 are decided before the tax number is looked at, so they get 7 even without one.
// Then a missing tax number gives 8, and otherwise 1 and 3 are kept and the rest becomes 1: a
// former 8 turns into 1 once a number is there. The results must stay within what
// ExpectedOutputDocumentTypes accepts, or PostRow would question its own defaults.
int TdmPPN1106::DefaultOutputDocumentType(int taxType, const Variant& documentType, const QString& npwp)
{
    if (taxType >= 10 && taxType <= 12)
        return 7;
    if (npwp.isEmpty())
        return 8;
    if (!OneOf(DocType(documentType), {1, 3}))
        return 1;
    return DocType(documentType);
}

// The input side has three groups. Type 1 and types 7 to 10 allow 1 or 2, types 3, 4 and 6 allow 4
// or 5, and the others allow 1, 2, 4, 5 and 6. A missing tax number gives 8 except in the middle
// group, which does not look at it. When the present type does not fit, types 7 and 12 get 2
// instead of 1.
int TdmPPN1106::DefaultInputDocumentType(int taxType, const Variant& documentType, const QString& npwp)
{
    const int doc = DocType(documentType);
    if (taxType == 1 || (taxType >= 7 && taxType <= 10)) {
        if (npwp.isEmpty())
            return 8;
        if (!OneOf(doc, {1, 2}))
            return taxType == 7 ? 2 : 1;
        return doc;
    }
    // The tax number plays no part here: an empty one still gives 4 or 5.
    if (OneOf(taxType, {3, 4, 6}))
        return OneOf(doc, {4, 5}) ? doc : 4;
    if (npwp.isEmpty())
        return 8;
    if (!OneOf(doc, {1, 2, 4, 5, 6}))
        return taxType == 12 ? 2 : 1;
    return doc;
}

// The same name has different numbers on the two sides: PPN_DOC_OTHER is 2 for purchases and 3 for
// sales, so the side must be given. A number unknown on that side gives an empty text, which
// SetRowStrDocType counts on.
QString TdmPPN1106::DocumentTypeName(bool purchase, int id)
{
    if (purchase) {
        switch (id) {
        case 1: return TaxText::PPN_DOC_FAKTUR;
        case 2: return TaxText::PPN_DOC_OTHER;
        case 4: return TaxText::PPN_DOC_PIBSSP;
        case 5: return TaxText::PPN_DOC_SSP;
        case 6: return TaxText::PPN_DOC_PIB;
        case 8: return TaxText::PPN_DOC_DIGUNGGUNG;
        default: return QString();
        }
    }
    switch (id) {
    case 1: return TaxText::PPN_DOC_FAKTUR;
    case 3: return TaxText::PPN_DOC_OTHER;
    case 7: return TaxText::PPN_DOC_EXPORT;
    case 8: return TaxText::PPN_DOC_DIGUNGGUNG;
    default: return QString();
    }
}

// An empty result means that the document type suits the row. Otherwise it is the text of the
// suitable ones, which PostRow puts into its question. The groups are those of
// DefaultOutputDocumentType and must change together with them.
QString TdmPPN1106::ExpectedOutputDocumentTypes(int taxType, const Variant& documentType, const QString& npwp)
{
    const int doc = DocType(documentType);
    if (taxType >= 10 && taxType <= 12)
        return doc == 7 ? QString() : QString(TaxText::PPN_DOC_EXPORT);
    if (!npwp.isEmpty())
        return OneOf(doc, {1, 3}) ? QString()
                                  : Format(QStringLiteral("%s/%s"), {QString(TaxText::PPN_DOC_OTHER), QString(TaxText::PPN_DOC_FAKTUR)});
    return doc == 8 ? QString() : QString(TaxText::PPN_DOC_DIGUNGGUNG);
}

// The input counterpart, with the groups of DefaultInputDocumentType. For instance type 3 with
// document type 1 names the two that stand for 4 and 5, while with 5 it returns nothing.
QString TdmPPN1106::ExpectedInputDocumentTypes(int taxType, const Variant& documentType, const QString& npwp)
{
    const int doc = DocType(documentType);
    if (taxType == 1 || (taxType >= 7 && taxType <= 10)) {
        if (!npwp.isEmpty())
            return OneOf(doc, {1, 2}) ? QString()
                                      : Format(QStringLiteral("%s/%s"),
                                               {QString(TaxText::PPN_DOC_OTHER), QString(TaxText::PPN_DOC_FAKTUR)});
        return doc == 8 ? QString() : QString(TaxText::PPN_DOC_DIGUNGGUNG);
    }
    if (OneOf(taxType, {3, 4, 6}))
        return OneOf(doc, {4, 5}) ? QString()
                                  : Format(QStringLiteral("%s/%s"), {QString(TaxText::PPN_DOC_PIBSSP), QString(TaxText::PPN_DOC_SSP)});
    if (!npwp.isEmpty())
        return OneOf(doc, {1, 2, 4, 5, 6})
                   ? QString()
                   : Format(QStringLiteral("%s/%s/%s/%s/%s"),
                            {QString(TaxText::PPN_DOC_OTHER), QString(TaxText::PPN_DOC_FAKTUR),
                             QString(TaxText::PPN_DOC_PIBSSP), QString(TaxText::PPN_DOC_SSP), QString(TaxText::PPN_DOC_PIB)});
    return doc == 8 ? QString() : QString(TaxText::PPN_DOC_DIGUNGGUNG);
}

// The data types do not sort in a useful order by themselves. Ticked (1) gets key 1, open (0) gets
// 2, reported elsewhere (3) gets 3 and locked (2) gets 4.
void TdmPPN1106::SetTaxSortKeys(TPPNListRow& row)
{
    const auto key = [](int type) { return type == 0 ? 2 : type == 1 ? 1 : type == 2 ? 4 : type == 3 ? 3 : 0; };
    row.PPajak1 = key(row.Tax1DataType);
    row.PPajak2 = key(row.Tax2DataType);
}

void TdmPPN1106::SetTaxDateName(TPPNListRow& row)
{
    // An invoice's shown number is built anew from its parts before it goes into the sort text. A
    // return keeps its own number, as its parts belong to the invoice.
    if (row.IsInvoice)
        row.NoFakturPajak = FormatTaxInvoiceNumber(row.AddNoPajak, row.TaxNo);
    const QDate d = row.TglPajak.ToQDate();
    // Month and day are padded to two digits, so that comparing the texts puts the dates in order.
    // 5 March 2024 with the number 010-123 gives "20240305010-123".
    row.TaxDateName = QStringLiteral("%1%2%3%4")
                          .arg(d.year())
                          .arg(d.month(), 2, 10, QLatin1Char('0'))
                          .arg(d.day(), 2, 10, QLatin1Char('0'))
                          .arg(row.NoFakturPajak);
}

// Makes the present state the one that later changes are measured against. PostRow may call it
// only after the write-back and the totals have used the old values.
void TdmPPN1106::RememberOldValues(TPPNListRow& row)
{
    row.OldTaxType = row.TaxType;
    row.OldTaxDate = row.TglPajak;
    row.OldTaxNo = row.TaxNo;
    row.OldAddNoPajak = row.AddNoPajak;
    row.OldTglSSP = row.TglSSP;
    row.OldIsSSP = row.IsSSP;
    row.OldTax1Type = row.Tax1DataType;
    row.OldTax2Type = row.Tax2DataType;
}

// ---- running totals of the form lines

void TdmPPN1106::AddBuckets(bool add, int taxType, const TPPNListRow& row, bool a, bool b, bool purchase, bool,
                            bool noNPWP)
{
    // One rule serves for adding and for taking away, so a row goes out of the very totals it went
    // into. The flags a and b tell whether the first and the second tax are ticked.
    TTaxTotal& t = FTaxTotal;
    const auto apply = [add](Currency& total, Currency amount) { total = AddOrSubtract(add, amount, total); };
    if (purchase) {
        // A purchase feeds a single total, with its first tax. Types 0 and 2 and those from 11 up
        // add nothing, and the second tax is not totalled here.
        if (a && (taxType == 1 || (taxType >= 3 && taxType <= 10)))
            apply(t.PPNMasukan, row.PPN);
        return;
    }
    // A buyer without a tax number is booked with the deliveries to other parties whatever the type
    // from 1 to 9; one of type 6 brings its bases only.
    const bool basesOnly = noNPWP && taxType == 6;
    // A row of type 3 without a tax number is thus booked as type 1, while types 0 and 10 to 12
    // keep their own rule.
    const int group = noNPWP && taxType >= 1 && taxType <= 9 ? 1 : taxType;
    // The base is taken once: from the first tax if it is ticked, otherwise from the second. With
    // both ticked on a base of 1,000 the total grows by 1,000, not 2,000.
    const Currency base = a ? row.DPP : (b ? row.DPPTax2 : Currency());
    if (!a && !b)
        return;
    if (OneOf(group, {1, 4, 5, 7, 9})) {
        apply(t.DPPPihakLain, base);
        if (a && !basesOnly) {
            // This total is reached through a getter and a setter, so its own part is read out,
            // changed and put back.
            Currency v = t.PPNPihakLainOwn();
            apply(v, row.PPN);
            t.SetPPNPihakLain(v);
        }
        // Of all the groups, only this one totals the second tax.
        if (b && !basesOnly)
            apply(t.PPnBMPihakLain, row.PPNTax2);
    } else if (group == 2) {
        apply(t.DPPTunda, base);
        if (a)
            apply(t.PPNTunda, row.PPN);
    } else if (OneOf(group, {3, 8})) {
        apply(t.DPPPemungut, base);
        if (a)
            apply(t.PPNPemungut, row.PPN);
    } else if (group == 6) {
        apply(t.DPPBebas, base);
        if (a)
            apply(t.PPNBebas, row.PPN);
    } else if (group >= 10 && group <= 12) {
        // Types 10 to 12 bring their base but no tax.
        apply(t.DPPType10To12, base);
    }
}

// Moves a row's amounts between totals after an edit. Both calls use the row's present amounts, so
// the sums hold only while an edit leaves the amounts themselves alone, as the row setters do. A
// row of 1,000 with tax 100 going from type 1 to 2 adds both to the Tunda totals and takes both
// from the PihakLain ones, provided the partner has a tax number.
void TdmPPN1106::UpdateTotals1106(const TPPNListRow& row, bool purchase, bool noNPWP)
{
    if (row.TaxType == row.OldTaxType && row.Tax1DataType == row.OldTax1Type && row.Tax2DataType == row.OldTax2Type)
        return;
    // The row's old contribution goes out and its new one comes in, both worked out by one rule.
    AddBuckets(true, row.TaxType, row, row.Tax1DataType == 1, row.Tax2DataType == 1, purchase, false, noNPWP);
    // Works with the old type and old data types, so it must run before RememberOldValues
    // overwrites them.
    AddBuckets(false, row.OldTaxType, row, row.OldTax1Type == 1, row.OldTax2Type == 1, purchase, false, noNPWP);
}

// ---- editing a row

TPPNListRow& TdmPPN1106::Editing(TPPNList& list)
{
    // Every row setter comes through here, so a change without EditRow before it raises an error
    // instead of touching some row.
    if (list.Current < 0 || list.Current >= int(list.Rows.size()))
        throw Exception(QStringLiteral("No row of the list is being edited"));
    return list.Rows[std::size_t(list.Current)];
}

// Opens a row for editing and posts the one still open. Asking for the open row again changes
// nothing and keeps its first copy. If that posting is refused, the exception leaves the earlier
// row open and the new one untouched.
void TdmPPN1106::EditRow(TPPNList& list, int index)
{
    if (list.Current == index)
        return;
    if (list.Current != -1)
        PostRow(list);
    if (index < 0 || index >= int(list.Rows.size()))
        throw Exception(QStringLiteral("No such row in the list"));
    // The header goes into edit together with the row, and before the row is marked as open; if it
    // raises, no row is left half open.
    EditHeader();
    TPPNListRow& row = list.Rows[std::size_t(index)];
    RememberOldValues(row);
    // A full copy for CancelRow, taken after the old values are set so that both describe the same
    // state.
    list.Before = row;
    list.Current = index;
}

void TdmPPN1106::SetRowTaxType(TPPNList& list, int value)
{
    TPPNListRow& row = Editing(list);
    row.TaxType = value;
    // After loading, the data types follow the new type; before that only the checks and the
    // document type do.
    TaxTypeChanged(list, row, FListsLoaded);
}

// Setting the tick may change the tax type too, and with it the checks and the document type.
void TdmPPN1106::SetRowTax1DataType(TPPNList& list, int value)
{
    TPPNListRow& row = Editing(list);
    row.Tax1DataType = value;
    DataTypeChanged(list, row, true);
}

void TdmPPN1106::SetRowTax2DataType(TPPNList& list, int value)
{
    TPPNListRow& row = Editing(list);
    row.Tax2DataType = value;
    DataTypeChanged(list, row, false);
}

void TdmPPN1106::SetRowDocumentType(TPPNList& list, const Variant& value)
{
    TPPNListRow& row = Editing(list);
    // Any number is taken here, suitable or not; whether it fits the tax type is asked when the
    // row is posted.
    row.DocumentType = VarIsNullOrEmpty(value) ? VarNull() : Variant(value.toInt());
    row.strDocType = VarIsNull(row.DocumentType) ? QString() : DocumentTypeName(list.Purchase, row.DocumentType.toInt());
}

void TdmPPN1106::SetRowStrDocType(TPPNList& list, const QString& value)
{
    TPPNListRow& row = Editing(list);
    row.strDocType = value;
    // The number is cleared first, so a name that matches nothing leaves the row with its text but
    // without a document type.
    row.DocumentType = VarNull();
    if (value.isEmpty())
        return;
    // Searches the names of this side without regard to letter case. Numbers that have no name
    // here give an empty text and are passed over.
    for (int id = 1; id <= 8; ++id)
        if (DocumentTypeName(list.Purchase, id).compare(value, Qt::CaseInsensitive) == 0 &&
            !DocumentTypeName(list.Purchase, id).isEmpty())
            row.DocumentType = id;
}

// Changes the row in memory; the document itself is written by PostRow, so CancelRow can still
// undo it.
void TdmPPN1106::SetRowTaxDate(TPPNList& list, TDateTime value) { Editing(list).TglPajak = value; }

// Code and serial are set together. On a return they are the parts of its invoice's number.
void TdmPPN1106::SetRowTaxNumber(TPPNList& list, const QString& code, const QString& serial)
{
    TPPNListRow& row = Editing(list);
    row.AddNoPajak = code;
    row.TaxNo = serial;
}

void TdmPPN1106::SetRowIsSSP(TPPNList& list, bool value) { Editing(list).IsSSP = value; }

void TdmPPN1106::SetRowTglSSP(TPPNList& list, TDateTime value) { Editing(list).TglSSP = value; }

void TdmPPN1106::CancelRow(TPPNList& list)
{
    if (list.Current == -1)
        return;
    // The copy brings back everything at once. The totals need no correction, because they change
    // only in PostRow.
    list.Rows[std::size_t(list.Current)] = list.Before;
    list.Current = -1;
}

// Ends an edit in a fixed order: question, write-back, sort keys, totals, new old values, header
// amounts, and last the other rows of the same invoice. The write-back and the totals both need
// the old values, so these are replaced only afterwards.
void TdmPPN1106::PostRow(TPPNList& list)
{
    TPPNListRow& row = Editing(list);
    // Only rows with a ticked tax are checked, and type 0 is left out, so such rows are posted
    // with any document type.
    if ((row.Tax1DataType == 1 || row.Tax2DataType == 1) && row.TaxType != 0) {
        const QString expected = list.Purchase ? ExpectedInputDocumentTypes(row.TaxType, row.DocumentType, row.NPWP)
                                               : ExpectedOutputDocumentTypes(row.TaxType, row.DocumentType, row.NPWP);
        if (!expected.isEmpty()) {
            // Without a handler the answer stays yes and the row is saved.
            bool answer = true;
            if (OnGetContinueSave)
                OnGetContinueSave(this, Format(PRS::MSG_ACCOUNT_USUALLY, {QString(TaxText::PPN_DOCUMENT_TYPE), expected}),
                                  answer);
            // Leaves before anything is written, so the row stays open with the clerk's changes
            // for another try or a cancel.
            if (!answer)
                Abort();
        }
    }
    if (list.Purchase)
        WriteBackPurchaseRow(row);
    else
        WriteBackSalesRow(row);
    SetTaxSortKeys(row);
    SetTaxDateName(row);
    UpdateTotals1106(row, list.Purchase, row.NPWP.isEmpty());
    // The copy still holds old and new values side by side. The propagation below needs both to
    // see what changed, while the row in the list loses its old ones two lines further on.
    const TPPNListRow posted = row;
    // The row counts as closed before the header is recalculated and other rows are changed.
    list.Current = -1;
    RememberOldValues(list.Rows[std::size_t(&row - list.Rows.data())]);
    if (FListsLoaded)
        DoSetMasterAmount();
    if (list.Purchase)
        PropagatePurchaseTaxData(posted);
    else
        PropagateSalesTaxData(posted);
}

// Writes only what differs from the old values, so an edit that merely moves the tax type does not
// touch the document.
void TdmPPN1106::WriteBackSalesRow(TPPNListRow& row)
{
    const bool paymentChanged = row.IsSSP != row.OldIsSSP;
    if (row.TglPajak != row.OldTaxDate || paymentChanged) {
        // The lock must match the document: invoices and returns have separate posting classes and
        // separate IDs.
        if (row.IsInvoice) {
            TPost_SI post;
            post.LockForEdit(*FMisc, row.InvoiceId, false);
        } else {
            TPost_CM post;
            post.LockForEdit(*FMisc, row.ReturId, false);
        }
        // Date and payment mark are written together, even if only one of them changed; the other
        // is written with its present value.
        ExecSQLValues(*FMisc,
                      row.IsInvoice
                          ? QStringLiteral("update ARInv set TaxDate = ?, IsTaxPayment = ? where ARInvoiceId = ?")
                          : QStringLiteral("update ARRefund set TaxDate = ?, IsTaxPayment = ? where ARRefundId = ?"),
                      {QVariant::fromValue(row.TglPajak), row.IsSSP ? 1 : 0, row.IsInvoice ? row.InvoiceId : row.ReturId});
        FMisc->Close();
    }
    // Code and serial are stored on the invoice, so a return locks and updates the invoice it
    // belongs to, not itself.
    if (row.TaxNo != row.OldTaxNo || row.AddNoPajak != row.OldAddNoPajak) {
        TPost_SI post;
        post.LockForEdit(*FMisc, row.InvoiceId, false);
        ExecSQLValues(*FMisc, QStringLiteral("update ARInv set TAXFORMCODE = ?, TAXFORMNUMBER = ? where ARInvoiceId = ?"),
                      {row.AddNoPajak, row.TaxNo, row.InvoiceId});
        FMisc->Close();
    }
}

void TdmPPN1106::WriteBackPurchaseRow(TPPNListRow& row)
{
    if (row.TglPajak != row.OldTaxDate || row.TglSSP != row.OldTglSSP) {
        if (row.IsInvoice) {
            TPost_PI post;
            post.LockForEdit(*FMisc, row.InvoiceId, false);
        } else {
            TPost_DM post;
            post.LockForEdit(*FMisc, row.ReturId, false);
        }
        // The zero date stands for no date and is written as null; otherwise the document would
        // get day zero, 30 December 1899, as its date.
        const auto date = [](TDateTime d) { return d.Value() == 0 ? VarNull() : QVariant::fromValue(d); };
        ExecSQLValues(*FMisc,
                      row.IsInvoice ? QStringLiteral("update APInv set TaxDate = ?, SSPDate = ? where APInvoiceId = ?")
                                    : QStringLiteral("update APReturn set TaxDate = ?, SSPDate = ? where APReturnId = ?"),
                      {date(row.TglPajak), date(row.TglSSP), row.IsInvoice ? row.InvoiceId : row.ReturId});
        FMisc->Close();
    }
    // As with sales, the number goes to the invoice by its ID even when the edited row is a
    // return.
    if (row.TaxNo != row.OldTaxNo || row.AddNoPajak != row.OldAddNoPajak) {
        TPost_PI post;
        post.LockForEdit(*FMisc, row.InvoiceId, false);
        ExecSQLValues(*FMisc, QStringLiteral("update APInv set InvTaxNo1 = ?, InvTaxNo2 = ? where APInvoiceId = ?"),
                      {row.AddNoPajak, row.TaxNo, row.InvoiceId});
        FMisc->Close();
    }
}

// Brings the other loaded rows in line with what was just written. The tax number belongs to the
// invoice and shows on all its returns, while a tax date belongs to a single document. Works on
// the posted copy, whose old values are still there to compare with.
void TdmPPN1106::PropagateSalesTaxData(const TPPNListRow& e)
{
    const bool numberChanged = e.TaxNo != e.OldTaxNo || e.AddNoPajak != e.OldAddNoPajak;
    const bool dateChanged = e.TglPajak != e.OldTaxDate;
    if (!numberChanged && !dateChanged)
        return;
    // Old and new are set alike, so the row does not count as changed and its next posting does
    // not write the number again.
    const auto setNumber = [](TPPNListRow& r, const QString& code, const QString& serial) {
        r.AddNoPajak = r.OldAddNoPajak = code;
        r.TaxNo = r.OldTaxNo = serial;
        if (r.IsInvoice)
            r.NoFakturPajak = code + (code.isEmpty() ? QString() : QStringLiteral("-")) + serial;
    };
    const auto setDate = [](TPPNListRow& r, TDateTime d) { r.TglPajak = r.OldTaxDate = d; };
    if (e.IsInvoice) {
        const int i = FOut.Find(QStringLiteral("%1Y").arg(e.InvoiceId));
        if (i >= 0 && numberChanged && FOut.Rows[std::size_t(i)].NoFakturPajak != FormatTaxInvoiceNumber(e.AddNoPajak, e.TaxNo))
            setNumber(FOut.Rows[std::size_t(i)], e.AddNoPajak, e.TaxNo);
        if (i >= 0 && dateChanged && FOut.Rows[std::size_t(i)].TglPajak != e.TglPajak)
            setDate(FOut.Rows[std::size_t(i)], e.TglPajak);
    }
    if (numberChanged) {
        int position = 0, returnId = 0;
        bool found = true;
        // The search takes position, found and returnId by reference, and the loop ends when found
        // comes back false. A return that is not in the list is passed over without ending the
        // search.
        while (true) {
            FPPNInvoice.FindOutputReturn(e.InvoiceId, position, found, returnId);
            if (!found)
                break;
            const int i = FOut.FindReturn(returnId);
            if (i < 0)
                continue;
            TPPNListRow& r = FOut.Rows[std::size_t(i)];
            if (r.TaxNo != e.TaxNo)
                setNumber(r, e.AddNoPajak, e.TaxNo);
            // The number goes to every return of the invoice, but the date only to the one that
            // was edited.
            if (!e.IsInvoice && e.ReturId == returnId && dateChanged && r.TglPajak != e.TglPajak)
                setDate(r, e.TglPajak);
        }
    } else if (dateChanged && !e.IsInvoice) {
        // The date alone changed on a return, so no other row is concerned and no search through
        // the invoice's returns is needed.
        const int i = FOut.FindReturn(e.ReturId);
        if (i >= 0 && FOut.Rows[std::size_t(i)].TglPajak != e.TglPajak)
            setDate(FOut.Rows[std::size_t(i)], e.TglPajak);
    }
}

void TdmPPN1106::PropagatePurchaseTaxData(const TPPNListRow& e)
{
    // Only the number is shared between purchase documents; a changed date or payment date stays
    // with its own row.
    if (e.TaxNo == e.OldTaxNo && e.AddNoPajak == e.OldAddNoPajak)
        return;
    const auto setNumber = [this](TPPNListRow& r, const QString& code, const QString& serial) {
        r.AddNoPajak = r.OldAddNoPajak = code;
        r.TaxNo = r.OldTaxNo = serial;
        // An invoice's shown number and the sort text of both kinds are made from these parts, so
        // they are renewed along with them.
        SetTaxDateName(r);
    };
    // An edit on a return has changed the invoice's number in the database, so the invoice's own
    // row has to follow if it is loaded.
    if (!e.IsInvoice) {
        const int i = FIn.Find(QStringLiteral("%1Y").arg(e.InvoiceId));
        if (i >= 0)
            setNumber(FIn.Rows[std::size_t(i)], e.AddNoPajak, e.TaxNo);
    }
    // Goes through all returns of the invoice, so that sister returns of an edited one change too.
    // The edited row already has the new number and is left alone by the comparison below.
    int position = 0, returnId = 0;
    bool found = true;
    while (true) {
        FPPNInvoice.FindInputReturn(e.InvoiceId, position, found, returnId);
        if (!found)
            break;
        const int i = FIn.FindReturn(returnId);
        if (i < 0)
            continue;
        TPPNListRow& r = FIn.Rows[std::size_t(i)];
        if (!(r.TaxNo == e.TaxNo && r.AddNoPajak == e.AddNoPajak))
            setNumber(r, e.AddNoPajak, e.TaxNo);
    }
}

// A complete edit of one row, with totals and write-back. A refused question in PostRow leaves
// through an exception with the row still open, which also ends a loop that calls this.
void TdmPPN1106::MoveRowTaxType(TPPNList& list, int index, int taxType)
{
    EditRow(list, index);
    SetRowTaxType(list, taxType);
    PostRow(list);
}

// Switching the role on moves input rows of types 1, 3, 4, 5 and 6 to type 0. Switching it off
// clears four header figures and gives rows of type 0 their partner's type back.
void TdmPPN1106::ApplyInputTaxRole(bool use)
{
    bool older = !FIsNew || FLastNormalID != 0;
    if (!use) {
        for (const char* c : {"ITEMRATEIN1", "ITEMAMOUNTIN1", "SERVICERATEIN1", "SERVICEAMOUNTIN1"})
            FHeader.Values[QString::fromLatin1(c)] = QVariant::fromValue(Currency());
        // For a stored return the first guess is replaced by a look for any return with a lower
        // ID.
        if (!FIsNew)
            older = SelectInteger(*FSelect,
                                  QStringLiteral("select 1 LastExist from ABS(1) where exists(select Id from PPN1106 "
                                                 "where Id < ?)"),
                                  {FHeader.Int(QStringLiteral("ID"))}) == 1;
    }
    // The rows are edited in place and none is added or removed, so the index and the reference
    // stay valid during the moves.
    for (std::size_t i = 0; i < FIn.Rows.size(); ++i) {
        const TPPNListRow& r = FIn.Rows[i];
        if (use && OneOf(r.TaxType, {1, 3, 4, 5, 6}))
            MoveRowTaxType(FIn, int(i), 0);
        else if (!use && r.TaxType == 0 && (older || r.TglPajak >= FPeriodStart))
            MoveRowTaxType(FIn, int(i), r.DefaultTaxType);
    }
}

// Builds the shown numbers from code and serial again, so they follow the header's present
// separator. On a return this is the invoice's number, as its own is not made of parts. The rows
// are changed directly, without an edit or a write-back.
void TdmPPN1106::RebuildTaxNumbers(TPPNList& list)
{
    for (TPPNListRow& r : list.Rows) {
        if (r.IsInvoice)
            r.NoFakturPajak = FormatTaxInvoiceNumber(r.AddNoPajak, r.TaxNo);
        else
            r.FakturInvoice = FormatTaxInvoiceNumber(r.AddNoPajak, r.TaxNo);
        SetTaxDateName(r);
    }
}

void TdmPPN1106::SelectSecondTaxForAll()
{
    // Without this header value the second tax does not count for the return, so no row is
    // touched.
    if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) != 1)
        return;
    for (TPPNList* l : {&FOut, &FIn})
        for (std::size_t i = 0; i < l->Rows.size(); ++i)
            if (l->Rows[i].TaxType >= 0 && l->Rows[i].Tax2DataType == 0) {
                // Only open second taxes on reported rows get here; locked ones stay as they are.
                // As the row has a tax type already, ticking the second tax does not change that
                // type.
                EditRow(*l, int(i));
                SetRowTax2DataType(*l, 1);
                PostRow(*l);
            }
}

// Takes one row back to its partner's proposed type. Unreported rows stay unreported, so a reset
// does not add documents to the return.
void TdmPPN1106::ResetSalesRowTaxType(int index, bool anyDate)
{
    const TPPNListRow& r = FOut.Rows.at(std::size_t(index));
    if (r.TaxType < 0)
        return;
    // Type 0 outside the period may mean a document from before a first return, so it is kept
    // unless the caller says that earlier returns exist.
    if (r.TaxType == 0 && !anyDate && !(FPeriodStart <= r.TglPajak && r.TglPajak <= FPeriodEnd))
        return;
    // Nothing to change, so the posting, with its possible question, is spared.
    if (r.TaxType == r.DefaultTaxType)
        return;
    MoveRowTaxType(FOut, index, r.DefaultTaxType);
}

void TdmPPN1106::ResetPurchaseRowTaxType(int index, bool anyDate)
{
    const TPPNListRow& r = FIn.Rows.at(std::size_t(index));
    if (r.TaxType < 0)
        return;
    if (r.TaxType == 0 && !anyDate && !(FPeriodStart <= r.TglPajak && r.TglPajak <= FPeriodEnd))
        return;
    // While the role is on, a type 0 that stands for a partner type of 1, 3 or 4 comes from the
    // role and must not be undone here.
    if (r.TaxType == 0 && FHeader.Int(QStringLiteral("ISUSEROLEIN1")) == 1 && OneOf(r.DefaultTaxType, {1, 3, 4}))
        return;
    if (r.TaxType == r.DefaultTaxType)
        return;
    MoveRowTaxType(FIn, index, r.DefaultTaxType);
}

void TdmPPN1106::ResetAllTaxTypes()
{
    bool anyDate = false;
    // Both branches ask whether there is a return before this one. A new one knows it from the
    // last normal return, a stored one has to look for a lower ID.
    if (FHeader.DataState == TPPNRecord::State::Insert)
        anyDate = FLastNormalID != 0;
    else
        anyDate = SelectInteger(*FSelect,
                                QStringLiteral("select 1 LastExist from ABS(1) where exists(select Id from PPN1106 where "
                                               "Id < ?)"),
                                {FHeader.Int(QStringLiteral("ID"))}) == 1;
    for (std::size_t i = 0; i < FOut.Rows.size(); ++i)
        ResetSalesRowTaxType(int(i), anyDate);
    for (std::size_t i = 0; i < FIn.Rows.size(); ++i)
        ResetPurchaseRowTaxType(int(i), anyDate);
}

// Sorts the rows themselves, so indexes kept from before mean other rows afterwards. Nothing
// happens while IsOrder is off or the list is empty.
void TdmPPN1106::SortList(TPPNList& list, const QString& column, bool descending)
{
    if (!IsOrder || list.Rows.empty())
        return;
    const QString c = column.toLower();
    // Gives the value a row is sorted by. Dates and amounts become numbers and the rest stays
    // text; the comparison below tells the two apart by the type of the key.
    const auto key = [&c, &column](const TPPNListRow& r) -> Variant {
        if (c == QLatin1String("strorder")) return r.strOrder;
        if (c == QLatin1String("invoiceno")) return r.InvoiceNo;
        if (c == QLatin1String("invoicedate")) return r.InvoiceDate.Value();
        if (c == QLatin1String("tglpajak")) return r.TglPajak.Value();
        if (c == QLatin1String("personname")) return r.PersonName;
        if (c == QLatin1String("personno")) return r.PersonNo;
        if (c == QLatin1String("taxdatename")) return r.TaxDateName;
        if (c == QLatin1String("nofakturpajak")) return r.NoFakturPajak;
        if (c == QLatin1String("npwp")) return r.NPWP;
        if (c == QLatin1String("dpp")) return r.DPP.ToDouble();
        if (c == QLatin1String("ppn")) return r.PPN.ToDouble();
        if (c == QLatin1String("taxtype")) return r.TaxType;
        if (c == QLatin1String("ppajak1")) return r.PPajak1;
        if (c == QLatin1String("ppajak2")) return r.PPajak2;
        if (c == QLatin1String("dpptax2")) return r.DPPTax2.ToDouble();
        if (c == QLatin1String("ppntax2")) return r.PPNTax2.ToDouble();
        if (c == QLatin1String("issp")) return r.IsSSP ? 1 : 0;
        if (c == QLatin1String("tglssp")) return r.TglSSP.Value();
        if (c == QLatin1String("fakturinvoice")) return r.FakturInvoice;
        if (c == QLatin1String("addnopajak")) return r.AddNoPajak;
        if (c == QLatin1String("taxno")) return r.TaxNo;
        // A classification column: its ticked rows (1) before the others (2).
        for (const auto& [name, value] : r.Checks)
            if (name.compare(column, Qt::CaseInsensitive) == 0)
                return value;
        // A classification name that the row does not hold counts as not ticked in all rows, so
        // the order stays as it is.
        if (c.startsWith(QLatin1Char('p')) || c.startsWith(QLatin1String("ii")))
            return 2;
        // An unknown or empty column falls back to the default order: reported first, then
        // invoices, then by date.
        return r.strOrder;
    };
    // A stable sort keeps rows with equal keys in their earlier order, so sorting by date and then
    // by partner leaves each partner's rows by date.
    std::stable_sort(list.Rows.begin(), list.Rows.end(), [&](const TPPNListRow& a, const TPPNListRow& b) {
        const Variant ka = key(a), kb = key(b);
        int cmp = 0;
        // Both keys come from the same column, so testing the type of one is enough. Text is
        // compared without regard to letter case.
        if (ka.typeId() == QMetaType::QString)
            cmp = ka.toString().compare(kb.toString(), Qt::CaseInsensitive);
        else
            cmp = ka.toDouble() < kb.toDouble() ? -1 : ka.toDouble() > kb.toDouble() ? 1 : 0;
        // Descending turns the comparison round rather than negating it. Equal rows must give
        // false both ways, or the sort would break its contract.
        return descending ? cmp > 0 : cmp < 0;
    });
    // The index no longer points at the same row. An open edit should be posted or cancelled
    // before sorting, as its copy cannot be put back afterwards.
    list.Current = -1;
}

// Both ranges include their ends, and a row must pass each filter that is on. With neither on, all
// rows pass.
bool TdmPPN1106::RowInDateFilter(const TPPNListRow& row) const
{
    if (TaxDateFilter && !(FromTaxDate <= row.TglPajak && row.TglPajak <= ToTaxDate))
        return false;
    if (InvoiceDateFilter && !(FromInvoiceDate <= row.InvoiceDate && row.InvoiceDate <= ToInvoiceDate))
        return false;
    return true;
}

// A second tax alone makes a row reportable only while the header's WAJIBPAJAK is 1; a ticked
// first tax is enough in any case.
bool TdmPPN1106::RowReportable(const TPPNListRow& row) const
{
    return row.Tax1DataType == 1 || (FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 1 && row.Tax2DataType == 1);
}
