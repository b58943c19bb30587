// The e-invoice import file of the purchase invoice list.

#include "purchase/APInvoiceDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/InputTaxExport.h"

#include <QtCore/QVariant>

// Writes the given invoices to the file in the order of their ids and returns the reasons for
// those that InvoiceLeftOutReason refused. An id that is not posted, not taxable, without a tax
// number or without a row text is passed over and leaves no reason. The file is written even when
// no invoice qualifies; it then holds the header line alone.
QStringList TdmAPInvoices::ExportEFaktur(const QString& fileName, const std::vector<int>& apInvoiceIDs)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TaxUnit::TExportTaxIn header;
    header.SetSeparator(QStringLiteral(","));
    QStringList lines{header.GetHeader()};
    QStringList skipped;
    TIBSQL& q = *FSQL;
    // Reads the row q stands on, a null as zero. The same query object serves the invoice, its tax
    // bases and the vendor's data in turn, so each value has to be copied out before q is closed
    // and used again.
    const auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    for (int id : apInvoiceIDs) {
        ExecSQLValues(q, QStringLiteral("select coalesce(INVOICEISTAXABLE, 0), INVTAXNO1, INVTAXNO2, VENDORID, TAXDATE, "
                                        "FISCALRATE, ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, TAX1RATE, INVOICENO from APINV where "
                                        "APINVOICEID = ? and POSTED = 1"),
                      {id});
        if (q.Eof()) {
            q.Close();
            continue;
        }
        const bool taxable = q.Fields(0).AsInteger() == 1;
        const QString taxNo1 = q.Fields(1).AsString(), taxNo2 = q.Fields(2).AsString();
        const int vendorID = q.Fields(3).AsInteger();
        const TDateTime taxDate = q.Fields(4).IsNull() ? TDateTime() : q.Fields(4).AsDateTime();
        const Currency fiscalRate = cur(5), tax1 = cur(6), tax2 = cur(7), rate = cur(8);
        const QString invoiceNo = q.Fields(9).AsString();
        q.Close();
        // One filled number is enough: a blank INVTAXNO1 with a filled INVTAXNO2 goes on, two
        // blank ones end here.
        if (!taxable || (taxNo1.trimmed().isEmpty() && taxNo2.trimmed().isEmpty()))
            continue;
        ExecSQLValues(q, QStringLiteral("select DPPTAX1, DPPTAX2 from GETDPPPI(?)"), {id});
        const Currency base1 = q.Eof() ? Currency() : cur(0);
        const Currency base2 = q.Eof() ? Currency() : cur(1);
        q.Close();
        // A builder of its own for every invoice: nothing of one vendor carries over to the next.
        TaxUnit::TExportTaxIn row;
        row.SetSeparator(QStringLiteral(","));
        row.SetTaxBase(base1, base2);
        row.LoadPersonData(q, vendorID);
        row.SetTaxNumber(taxNo1, taxNo2);
        row.SetTaxDate(taxDate);
        row.SetFiscalRate(fiscalRate);
        row.SetTaxAmount(tax1);
        row.SetLuxuryTaxAmount(tax2);
        row.SetTaxRate(rate);
        const QString text = row.GetRow();
        if (text.isEmpty())
            continue;
        // Only this refusal is told to the caller; the ones above are silent.
        if (const QString reason = TaxUnit::InvoiceLeftOutReason(row, invoiceNo, TaxUnit::TaxNumberText(taxNo1, taxNo2));
            !reason.isEmpty()) {
            skipped << reason;
            continue;
        }
        lines << text;
    }
    TaxUnit::WriteTaxFile(fileName, lines);
    return skipped;
}
