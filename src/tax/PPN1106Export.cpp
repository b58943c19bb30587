// The e-invoice and e-SPT files of an open VAT return.

#include "tax/PPN1106Export.h"

#include "core/DocumentText.h"
#include "core/InputTaxExport.h"
#include "core/MasterTaxExport.h"
#include "core/OutputTaxExport.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnTaxExport.h"
#include "core/TaxUnit.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesFormText.h"
#include "tax/TaxText.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <memory>
#include <set>

using namespace TaxUnit;
namespace PRS = ProjectResourceString;

namespace {

// Line ending handed to WriteTaxFile by the e-invoice exports and the e-SPT exports alike.
const QString CRLF = QStringLiteral("\r\n");

// Decides two things: ExportedRows compares it with a row's IsInvoice, and WriteDocumentFile fills
// the reference number and date only when it is true.
bool IsReturnFile(TPPNExportKind kind)
{
    return kind == TPPNExportKind::OutputReturns || kind == TPPNExportKind::InputReturns ||
           kind == TPPNExportKind::OtherDocumentReturns;
}

// Whole days: a window takes both of its days whatever time of day a document carries.
bool InWindow(TDateTime value, TDateTime from, TDateTime to)
{
    // Both sides are cut to the day before comparing. With a window ending on 31 January at 00:00,
    // a document of 31 January 15:30 becomes 31 January and still fits. A window whose start lies
    // after its end takes nothing.
    const double d = DateOf(value).Value();
    return DateOf(from).Value() <= d && d <= DateOf(to).Value();
}

// The row builder of a document file.
std::unique_ptr<TExportTax> NewBuilder(TPPNExportKind kind)
{
    // The same kind gives the header builder and the row builders of a file, so titles and columns
    // come from one class. The five kinds WriteDocumentFile is called with each have a case of
    // their own here.
    switch (kind) {
    case TPPNExportKind::InputInvoices: return std::make_unique<TExportTaxIn>();
    case TPPNExportKind::OutputReturns: return std::make_unique<TExportTaxOutReturn>();
    case TPPNExportKind::InputReturns: return std::make_unique<TExportTaxInReturn>();
    case TPPNExportKind::OtherDocuments: return std::make_unique<TExportOtherDocument>();
    case TPPNExportKind::OtherDocumentReturns: return std::make_unique<TExportOtherDocumentReturn>();
    default: return std::make_unique<TExportTaxOut>();
    }
}

QString TwoDigits(int v)
{
    return PadZeros(true, QString::number(v), 2);
}

// Day, month, year: 5 March 2024 gives 05/03/2024. A zero date would come out as 30/12/1899, so
// callers have to test the date before they let the text into a file.
QString ESPTDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    // The first arg call fills %1 and %2 in one pass; the year then takes the one placeholder
    // left, %3.
    return QStringLiteral("%1/%2/%3").arg(TwoDigits(d), TwoDigits(m)).arg(y);
}

// "###0": whole units, halves away from zero, no separators.
QString ESPTAmount(Currency v)
{
    // RoundedAway does the rounding and Trunc only turns the whole result into an integer: 1250.50
    // gives 1251 and -1250.50 gives -1251.
    return QString::number(v.RoundedAway(0).Trunc());
}

} // namespace

TPPN1106Export::TPPN1106Export(TdmPPN1106& module, TIBDatabase* database) : FModule(module), FDatabase(database)
{
    // Default way to show a finished file: the desktop's own application for it. The path is made
    // absolute first, because a relative one would not give a complete file URL. Run tests the
    // callback before calling it, so it may also be empty.
    OnOpenFile = [](const QString& fileName) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    };
}

TPPN1106Export::~TPPN1106Export() = default;

// Opens one transaction and two queries that share it. The operations that read the database call
// this first and create a TExportReading directly afterwards, which calls End for them.
void TPPN1106Export::Begin()
{
    FTransaction = std::make_unique<TIBTransaction>();
    // Read-only, and at read committed level with record versions: a row another user is changing
    // is read in its last committed state, and nowait keeps the export from waiting on a lock. Two
    // statements of one export may therefore see different committed states.
    FTransaction->SetParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                             QStringLiteral("nowait")});
    // The parameters and the database have to be set before StartTransaction, which uses them.
    FTransaction->SetDefaultDatabase(FDatabase);
    FTransaction->StartTransaction();
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction.get());
    // The second query exists so that a list of ids can be read apart from FSQL, which the
    // builders are given to load their data.
    FSQL2 = std::make_unique<TIBSQL>();
    FSQL2->SetDatabase(FDatabase);
    FSQL2->SetTransaction(FTransaction.get());
}

// Counterpart of Begin. The queries go first because they were given a plain pointer to the
// transaction, which must outlive them.
void TPPN1106Export::End()
{
    FSQL.reset();
    FSQL2.reset();
    // Nothing was written, so the commit only closes the transaction. The test lets End run when
    // none was started or it has already ended.
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Commit();
    FTransaction.reset();
}

// Closes the reading side on every way out of an operation.
struct TExportReading {
    explicit TExportReading(std::function<void()> end) : FEnd(std::move(end)) {}
    // Runs on a normal return and when an exception leaves the operation. Objects declared after
    // the guard are destroyed before it, so they are gone when End releases the queries.
    ~TExportReading() { FEnd(); }
    // Must hold a callable: the destructor calls it without a test, and an empty std::function
    // would throw there.
    std::function<void()> FEnd;
};

// Switches the second tax on. The builders get it through SetIncludeLuxuryTax, and the e-SPT lines
// write a zero in their last column when it is false.
bool TPPN1106Export::Wajib() const
{
    return FModule.Header().Int(QStringLiteral("WAJIBPAJAK")) == 1;
}

// First period of the return, which the builders get as their period. The e-SPT lines do not use
// this method, as they write the first and last period together.
int TPPN1106Export::FromPeriod() const
{
    return FModule.Header().Int(QStringLiteral("FROMPERIOD"));
}

int TPPN1106Export::Year() const
{
    return FModule.Header().Int(QStringLiteral("PPNYEAR"));
}

// The base follows the first tax when its data type is 1, otherwise it is the second tax's base. A
// row with Tax1DataType 0, DPP 500 and DPPTax2 800 reports 800. Tax2DataType is not looked at
// here.
Currency TPPN1106Export::ReportedBaseAmount(const TPPNListRow& row)
{
    return row.Tax1DataType == 1 ? row.DPP : row.DPPTax2;
}

// A first tax with another data type than 1 counts as zero, even if the row holds an amount for
// it. Such a row still reports a base, taken from the second tax.
Currency TPPN1106Export::ReportedTax1Amount(const TPPNListRow& row)
{
    return row.Tax1DataType == 1 ? row.PPN : Currency();
}

// Same rule for the second tax. Whether the return shows this tax at all is a separate matter,
// decided by Wajib.
Currency TPPN1106Export::ReportedTax2Amount(const TPPNListRow& row)
{
    return row.Tax2DataType == 1 ? row.PPNTax2 : Currency();
}

// Returns positions in the module's sales or purchase list, in list order. They are valid only for
// that same list and only until it is reloaded, so callers use them at once and do not keep them.
std::vector<int> TPPN1106Export::ExportedRows(TPPNExportKind kind, bool purchase) const
{
    const TPPNList& list = purchase ? FModule.PurchaseList() : FModule.SalesList();
    std::vector<int> out;
    for (std::size_t i = 0; i < list.Rows.size(); ++i) {
        const TPPNListRow& row = list.Rows[i];
        // The two date windows are independent. When both are switched on, a row has to lie within
        // both.
        if (FModule.TaxDateFilter && !InWindow(row.TglPajak, FModule.FromTaxDate, FModule.ToTaxDate))
            continue;
        if (FModule.InvoiceDateFilter && !InWindow(row.InvoiceDate, FModule.FromInvoiceDate, FModule.ToInvoiceDate))
            continue;
        // For the e-SPT file the line builder itself is the rule: an empty line means the row does
        // not belong. The line is thrown away here and built again by ExportESPT, so selection and
        // output cannot disagree. Invoices and returns both pass, and the checks further down do
        // not apply.
        if (kind == TPPNExportKind::ESPTDocuments) {
            if (!(purchase ? BuildPurchaseESPTLine(row) : BuildSalesESPTLine(row)).isEmpty())
                out.push_back(int(i));
            continue;
        }
        // Equal values mean a mismatch: an invoice in a return file (true and true) or a return in
        // an invoice file (false and false).
        if (row.IsInvoice == IsReturnFile(kind))
            continue;
        if (!FModule.RowReportable(row) || row.TaxType == 0)
            continue;
        // Has to come before the conversion: a missing type could turn into 0, and 0 would pass as
        // an other document because it is not 1.
        if (row.DocumentType.isNull())
            continue;
        const int type = row.DocumentType.toInt();
        bool fits = false;
        // Type 1 goes to the tax invoice files and their returns, other types to the
        // other-document files. Type 8 is the exception: a purchase of type 8 goes into
        // OtherDocuments, a sale of type 8 does not, and a return of type 8 is left out on both
        // sides.
        switch (kind) {
        case TPPNExportKind::OtherDocuments: fits = type != 1 && (purchase || type != 8); break;
        case TPPNExportKind::OtherDocumentReturns: fits = type != 1 && type != 8; break;
        default: fits = type == 1; break;
        }
        if (fits)
            out.push_back(int(i));
    }
    return out;
}

// ---- the e-invoice files

void TPPN1106Export::ExportCustomers(const QString& fileName, bool includeCustomers, bool includeVendors)
{
    // From here until the function ends, FSQL is usable. The output is collected in memory and
    // written in one go at the end, so a failing query leaves before WriteTaxFile is reached.
    Begin();
    TExportReading reading([this] { End(); });
    TExportCustomer header;
    header.SetSeparator(QStringLiteral(","));
    QStringList lines{header.GetHeader()};
    QString filter;
    // Both flags together need no filter. Otherwise vendors select Persontype 1 and the remaining
    // cases Persontype 0, so a call with neither flag lists the same persons as one with customers
    // alone.
    if (!(includeCustomers && includeVendors))
        filter = QStringLiteral(" and Persontype = %1").arg(includeVendors ? 1 : 0);
    ExecSQLValues(*FSQL, QStringLiteral("select ID from PersonData where suspended = 0 %1 and ((Tax1Id is not null) or "
                                        "(Tax2Id is not null)) order by Persontype, ID")
                             .arg(filter));
    // The ids are read to the end and the query is closed before any person is loaded, because
    // LoadCustomer runs on the same FSQL and would disturb the open result.
    std::vector<int> ids;
    for (; !FSQL->Eof(); FSQL->Next())
        ids.push_back(FSQL->Fields(0).AsInteger());
    FSQL->Close();
    for (int id : ids) {
        // A fresh builder for every person, so a field missing for one cannot show the value of
        // the previous one.
        TExportCustomer builder;
        builder.SetSeparator(QStringLiteral(","));
        builder.SetIncludeLuxuryTax(Wajib());
        builder.SetReferencePeriod(FromPeriod());
        builder.SetReferenceYear(Year());
        builder.LoadCustomer(*FSQL, id);
        // An empty row means the builder has nothing to write for this person. It is dropped
        // without a note, as this export returns none.
        if (const QString row = builder.GetRow(); !row.isEmpty())
            lines << row;
    }
    WriteTaxFile(fileName, lines, CRLF);
}

void TPPN1106Export::ExportItems(const QString& fileName)
{
    Begin();
    TExportReading reading([this] { End(); });
    // One builder serves the header and the item rows. That works because the loop sets code, name
    // and price anew for every item, and because the builder does not read from FSQL while the
    // result is open.
    TExportItem builder;
    builder.SetSeparator(QStringLiteral(","));
    builder.SetIncludeLuxuryTax(Wajib());
    builder.SetReferencePeriod(FromPeriod());
    builder.SetReferenceYear(Year());
    QStringList lines{builder.GetHeader()};
    // Only the lowest level of the item tree is listed: an item that another item names as its
    // ParentItem is left out, as is a suspended one.
    ExecSQLValues(*FSQL, QStringLiteral("select ItemNo, ItemDescription, UnitPrice from Item i where "
                                        "coalesce(TAXCODES, '') <> '' and not exists(select * from item where "
                                        "ParentItem = i.Itemno) and Suspended = 0 order by ItemNo"));
    for (; !FSQL->Eof(); FSQL->Next()) {
        builder.SetItemCode(FSQL->Fields(0).AsString());
        // The item description travels in the builder's person name field.
        builder.SetPersonName(FSQL->Fields(1).AsString());
        // A null price has to be set to zero explicitly, or the shared builder would keep the
        // price of the item before.
        builder.SetUnitPrice(FSQL->Fields(2).IsNull() ? Currency() : FSQL->Fields(2).AsCurrency());
        lines << builder.GetRow();
    }
    FSQL->Close();
    WriteTaxFile(fileName, lines, CRLF);
}

// Writes up to three kinds of row per invoice and returns a message for invoices that were refused
// for a reason the clerk can act on.
QStringList TPPN1106Export::ExportOutputInvoices(const QString& fileName, bool includeCounterpart)
{
    Begin();
    TExportReading reading([this] { End(); });
    TIBSQL& q = *FSQL;
    TExportTaxOut header;
    header.SetSeparator(QStringLiteral(","));
    // The three header lines are written whatever includeCounterpart says; the flag only governs
    // the counterpart rows below them.
    QStringList lines{header.GetHeader(), header.GetCounterpartHeader(), header.GetObjectHeader()};
    QStringList skipped;
    const TPPNList& list = FModule.SalesList();
    for (int index : ExportedRows(TPPNExportKind::OutputInvoices, false)) {
        const TPPNListRow& row = list.Rows[std::size_t(index)];
        ExecSQLValues(q, QStringLiteral("select a.CustomerId, a.FiscalRate, c.Tax1ExemptionNo, a.Tax1Rate from ARInv a "
                                        "inner join PersonData c on c.id = a.customerid where a.ARInvoiceId = ?"),
                      {row.InvoiceId});
        // No result if the invoice is gone or its customer is missing, since the join needs both.
        // The row is passed over without a note.
        if (q.Eof()) {
            q.Close();
            continue;
        }
        // The values are copied and the query closed before the builder is used, because
        // LoadPersonData and BuildInvoiceRows get the same query.
        const int customerID = q.Fields(0).AsInteger();
        // A null FiscalRate is read as 1, while a null Tax1Rate on the next line is read as 0.
        const Currency fiscalRate = q.Fields(1).IsNull() ? Currency(1) : q.Fields(1).AsCurrency();
        const Currency rate = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
        q.Close();
        // A builder of its own for every invoice: nothing of one buyer carries over to the next.
        TExportTaxOut builder;
        builder.SetSeparator(QStringLiteral(","));
        builder.SetIncludeLuxuryTax(Wajib());
        builder.SetIncludeCounterpartRow(includeCounterpart);
        builder.SetTaxPeriod(FromPeriod());
        builder.SetTaxYear(Year());
        builder.SetTaxBase(ReportedBaseAmount(row), Currency());
        builder.SetTaxRate(rate);
        // Loaded before the tax type, number and date of the row are set, so that the values
        // stored in the return have the last word over anything the person's data brings.
        builder.LoadPersonData(q, customerID);
        builder.SetCustomerTaxType(row.TaxType);
        builder.SetTaxNumber(row.AddNoPajak, row.TaxNo);
        builder.SetTaxDate(row.TglPajak);
        builder.SetTaxAmount(ReportedTax1Amount(row));
        builder.SetLuxuryTaxAmount(ReportedTax2Amount(row));
        builder.SetInvoiceNo(row.InvoiceNo);
        builder.SetFiscalRate(fiscalRate);
        builder.SetDocumentType(row.DocumentType.toInt());
        QString fk;
        // Only Written makes the builder's rows usable. They are added in the order of the header
        // lines: invoice, counterpart, objects. The next three results each leave a message with
        // the invoice number, and NotExported drops the invoice silently.
        switch (builder.BuildInvoiceRows(q, row.InvoiceId, fk)) {
        case TOutputTaxBuild::Written:
            lines << fk;
            if (includeCounterpart)
                lines << builder.CounterpartRow();
            lines << builder.ObjectRows();
            break;
        case TOutputTaxBuild::NoSubtotal:
            skipped << Format(SalesFormText::EFAKTUR_NO_SUBTOTAL.Text(), {row.InvoiceNo});
            break;
        case TOutputTaxBuild::NoTaxDate:
            skipped << Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {row.InvoiceNo});
            break;
        case TOutputTaxBuild::NotTaxNumber:
            skipped << Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {row.InvoiceNo, row.NoFakturPajak});
            break;
        case TOutputTaxBuild::NotExported: break;
        }
    }
    // Written even when no invoice qualified; the file then holds just its header lines.
    WriteTaxFile(fileName, lines, CRLF);
    return skipped;
}

// Common path of five files: input invoices, output and input returns, other documents and their
// returns. The kind chooses the builder, the lists to read, the dates and the check that may keep
// a row out. Returns the messages for refused rows.
QStringList TPPN1106Export::WriteDocumentFile(TPPNExportKind kind, const QString& fileName)
{
    Begin();
    TExportReading reading([this] { End(); });
    TIBSQL& q = *FSQL;
    const bool returns = IsReturnFile(kind);
    std::unique_ptr<TExportTax> header = NewBuilder(kind);
    header->SetSeparator(QStringLiteral(","));
    QStringList lines{header->GetHeader()};
    QStringList skipped;
    // Index 0 is the sales list, index 1 the purchase list. Input invoices and input returns read
    // purchases only, output returns sales only, and the two other-document kinds read both, sales
    // first.
    const bool sides[2] = {kind != TPPNExportKind::InputInvoices && kind != TPPNExportKind::InputReturns,
                           kind != TPPNExportKind::OutputReturns};
    for (int side = 0; side < 2; ++side) {
        if (!sides[side])
            continue;
        const bool purchase = side == 1;
        const TPPNList& list = purchase ? FModule.PurchaseList() : FModule.SalesList();
        for (int index : ExportedRows(kind, purchase)) {
            const TPPNListRow& row = list.Rows[std::size_t(index)];
            std::unique_ptr<TExportTax> b = NewBuilder(kind);
            b->SetSeparator(QStringLiteral(","));
            b->SetIncludeLuxuryTax(Wajib());
            // The return's own period and year, for the invoice and the return columns alike.
            b->SetTaxPeriod(FromPeriod());
            b->SetTaxYear(Year());
            b->SetReferencePeriod(FromPeriod());
            b->SetReferenceYear(Year());
            // The rows of a return hold its amounts already signed as the return lowers them.
            b->SetTaxBase(ReportedBaseAmount(row), Currency());
            // Both queries return the same four columns in the same order, so the code after them
            // need not know the side. For a return row, InvoiceId leads to the invoice that was
            // returned.
            const QString sql =
                purchase ? QStringLiteral("select VendorId, TaxDate, tax1Rate, InvoiceNo from APInv where APInvoiceId = ?")
                         : QStringLiteral("select CustomerId, TaxDate, tax1Rate, InvoiceNo from ARInv where ARInvoiceId = ?");
            ExecSQLValues(q, sql, {row.InvoiceId});
            if (q.Eof()) {
                q.Close();
                continue;
            }
            const int personID = q.Fields(0).AsInteger();
            // A null date becomes an empty TDateTime here and is not rejected yet; DocumentFault
            // looks at the dates once the builder is filled.
            const TDateTime invoiceTaxDate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
            const Currency rate = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
            const QString returnedInvoiceNo = q.Fields(3).AsString();
            q.Close();
            b->SetTaxRate(rate);
            b->LoadPersonData(q, personID);
            // The tax type is set through the method for the side the row comes from, after the
            // person's data has been loaded.
            if (purchase)
                b->SetVendorTaxType(row.TaxType);
            else
                b->SetCustomerTaxType(row.TaxType);
            b->SetTaxNumber(row.AddNoPajak, row.TaxNo);
            // A return of a tax invoice carries two dates. If the invoice was taxed on 10 January
            // and returned on 5 March, the tax date is 10 January, from the invoice record, and
            // the reference date is 5 March, from the row. A return of an other document uses the
            // row's date for both.
            const bool invoiceDateOfReturn =
                kind == TPPNExportKind::OutputReturns || kind == TPPNExportKind::InputReturns;
            b->SetTaxDate(invoiceDateOfReturn ? invoiceTaxDate : row.TglPajak);
            if (returns) {
                b->SetReferenceNumber(row.NoFakturPajak);
                b->SetReferenceDate(row.TglPajak);
            }
            b->SetTaxAmount(ReportedTax1Amount(row));
            b->SetLuxuryTaxAmount(ReportedTax2Amount(row));
            // Fixed at 1 in these files; only ExportOutputInvoices passes on the rate of the
            // invoice.
            b->SetFiscalRate(Currency(1));
            b->SetDocumentType(row.DocumentType.toInt());
            // An empty row is dropped before the fault check, so the clerk gets no message about a
            // document the file would not take anyway.
            const QString text = b->GetRow();
            if (text.isEmpty())
                continue;
            if (const QString fault = DocumentFault(kind, row, *b, returnedInvoiceNo); !fault.isEmpty()) {
                skipped << fault;
                continue;
            }
            lines << text;
        }
    }
    WriteTaxFile(fileName, lines, CRLF);
    return skipped;
}

// Why a row the file would take must stay out of it: a date the tax office's application would
// read as 30/12/1899, or a number that is not a tax invoice's. Empty when the row may go in.
QString TPPN1106Export::DocumentFault(TPPNExportKind kind, const TPPNListRow& row, const TExportTax& builder,
                                      const QString& returnedInvoiceNo)
{
    // Called after the builder has been filled, since the tests read the dates and the number from
    // it.
    switch (kind) {
    case TPPNExportKind::InputInvoices: return InvoiceLeftOutReason(builder, row.InvoiceNo, row.NoFakturPajak);
    case TPPNExportKind::OtherDocuments:
        // Only the date is tested, because the number of an other document need not have the form
        // of a tax invoice number.
        return builder.HasTaxDate() ? QString() : Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {row.InvoiceNo});
    case TPPNExportKind::OutputReturns:
    case TPPNExportKind::InputReturns:
        // Judged by the invoice that was returned, so its number and tax invoice number are passed
        // along with the return's own number.
        return ReturnLeftOutReason(builder, row.InvoiceNo, returnedInvoiceNo, row.FakturInvoice);
    case TPPNExportKind::OtherDocumentReturns:
        // Here the reference date is tested, which WriteDocumentFile took from the return row
        // itself.
        return builder.HasReferenceDate() ? QString()
                                          : Format(DocumentText::EFAKTUR_RETURN_NO_TAX_DATE.Text(), {row.InvoiceNo});
    default: return {};
    }
}

QStringList TPPN1106Export::ExportInputInvoices(const QString& fileName)
{
    return WriteDocumentFile(TPPNExportKind::InputInvoices, fileName);
}

QStringList TPPN1106Export::ExportOutputReturns(const QString& fileName)
{
    return WriteDocumentFile(TPPNExportKind::OutputReturns, fileName);
}

QStringList TPPN1106Export::ExportInputReturns(const QString& fileName)
{
    return WriteDocumentFile(TPPNExportKind::InputReturns, fileName);
}

QStringList TPPN1106Export::ExportOtherDocuments(const QString& fileName)
{
    return WriteDocumentFile(TPPNExportKind::OtherDocuments, fileName);
}

QStringList TPPN1106Export::ExportOtherDocumentReturns(const QString& fileName)
{
    return WriteDocumentFile(TPPNExportKind::OtherDocumentReturns, fileName);
}

// ---- the e-SPT files

namespace {

// Nineteen titles. Both line builders add their fields strictly in this order, including empty
// ones, so a field added or removed in one place has to be changed in all three.
QString ESPTHeader()
{
    return QStringLiteral(
        "Kode Pajak;Kode Transaksi;Kode Status;Kode Dokumen;VAT;NPWP/Nomor Paspor Lawan Transaksi;Nama Lawan "
        "Transaksi;Nomor Dokumen;Jenis Dokumen;No. Faktur Yang Diganti / Diretur;Jenis Dokumen yang Diganti / "
        "Diretur;Tanggal Faktur;Tanggal SSP;Masa Pajak;Tahun Pajak;Pembetulan;Dasar Pengenaan Pajak (DPP);PPN;PPnBM");
}

// Punctuation is removed, and a number without a single digit is written as a row of zeros, so the
// field is never blank.
QString ESPTTaxID(const QString& npwp)
{
    const QString digits = DigitsOnly(npwp);
    return digits.isEmpty() ? QStringLiteral("000000000000000") : digits;
}

// A text as it may stand in a field of the semicolon-separated file: on one line, without the
// separator and without double quotes, so that no name or number can shift the line's fields.
QString ESPTText(const QString& text)
{
    return TExportTax::PlainText(text, QStringLiteral(";"));
}

// The separator and quotes are taken out first, so the limit of 50 applies to the text as it will
// be written.
QString ESPTName(const QString& name)
{
    // Cut before a character that would not fit whole, never inside it.
    return TExportLawanTransaction::Cut(ESPTText(name), 50);
}

// Tells a numeric prefix such as 010. from a lettered one such as EBKP. An empty text counts as
// not starting with a digit, and the test for it protects the access to the first character.
bool StartsWithDigit(const QString& s)
{
    return !s.isEmpty() && s.at(0).isDigit();
}

} // namespace

// One line for a sales document, or an empty text if it does not belong in the file. ExportedRows
// relies on the empty text to select the rows.
QString TPPN1106Export::BuildSalesESPTLine(const TPPNListRow& row) const
{
    // The range check also keeps the lookups below within their twelve entries.
    if (!FModule.RowReportable(row) || row.TaxType < 1 || row.TaxType > 12)
        return {};
    static const int transaction[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1};
    // Both tables are read at tax type minus one. Type 2 gives transaction 2 and status 7; type 10
    // gives transaction 1 and status 1.
    static const int status[] = {1, 7, 3, 4, 6, 8, 9, 2, 4, 1, 2, 3};
    const int t = row.TaxType;
    const int s = status[t - 1];
    const bool invoice = row.IsInvoice;
    const bool exportType = t >= 10;
    QString p;
    // Types 1 to 9 build the prefix from the status: type 2 has status 7, which gives 070 and,
    // with the dot, 070. in front of the number. Type 10 takes the stored prefix, and when that is
    // empty no dot is added.
    if (t <= 9)
        p = QStringLiteral("0%1").arg(s) + QLatin1Char('0');
    else if (t == 10)
        p = row.AddNoPajak;
    else if (t == 11)
        p = QStringLiteral("EBKP");
    else
        p = QStringLiteral("EJKP");
    if (!p.isEmpty())
        p += QLatin1Char('.');
    // A return writes a zero amount as -0, an invoice as 0.
    const QString zero = invoice ? QStringLiteral("0") : QStringLiteral("-0");
    const TPPNRecord& h = FModule.Header();
    QStringList f;
    // The fourth field is 6 for types 10 to 12, whether invoice or return, otherwise 1 for an
    // invoice and 2 for a return. The document number of an invoice is prefix plus number; a
    // return shows its own number here.
    f << QStringLiteral("A") << QString::number(transaction[t - 1]) << QString::number(s)
      << (exportType ? QStringLiteral("6") : invoice ? QStringLiteral("1") : QStringLiteral("2")) << QStringLiteral("0")
      << ESPTTaxID(row.NPWP) << ESPTName(row.PersonName) << ESPTText(invoice ? p + row.TaxNo : row.NoFakturPajak);
    if (t <= 9)
        f << (StartsWithDigit(p) ? (invoice ? QStringLiteral("0") : QStringLiteral("1")) : QStringLiteral("1"));
    else
        f << QStringLiteral("1");
    // For a return, prefix and TaxNo belong to the invoice it returns, so they fill the column of
    // the returned number. An invoice leaves this column and the next one empty.
    f << (invoice ? QString() : ESPTText(p + row.TaxNo));
    f << (invoice ? QString() : StartsWithDigit(row.FakturInvoice) ? QStringLiteral("0") : QStringLiteral("1"));
    // The empty field after the date is the payment date, which a sales line does not carry. It
    // has to stay, or the later columns would move.
    f << ESPTDate(row.TglPajak) << QString();
    // First and last period side by side: a return for March alone gives 0303, one for January to
    // March 0103.
    f << TwoDigits(h.Int(QStringLiteral("FROMPERIOD"))) + TwoDigits(h.Int(QStringLiteral("TOPERIOD")));
    f << QString::number(h.Int(QStringLiteral("PPNYEAR"))) << QString::number(h.Int(QStringLiteral("PEMBETULAN")));
    f << ESPTAmount(ReportedBaseAmount(row));
    // Types 10 to 12 write a plain 0 for both taxes, even on a return, whatever amounts the row
    // holds.
    if (exportType)
        f << QStringLiteral("0") << QStringLiteral("0");
    else {
        f << (row.Tax1DataType == 1 && row.PPN.Raw() != 0 ? ESPTAmount(row.PPN) : zero);
        f << (Wajib() && row.Tax2DataType == 1 && row.PPNTax2.Raw() != 0 ? ESPTAmount(row.PPNTax2) : zero);
    }
    return f.join(QLatin1Char(';'));
}

// Purchase counterpart of the sales line, with the same nineteen fields but its own codes. A
// payment date is written only for types other than 1 and 2.
QString TPPN1106Export::BuildPurchaseESPTLine(const TPPNListRow& row) const
{
    if (!FModule.RowReportable(row) || row.TaxType < 1 || row.TaxType > 17 || row.TaxType == 5)
        return {};
    // Type 5 has no codes of its own: its line cannot be read by the e-SPT application and is
    // left out rather than written with blank codes.
    static const int transaction[] = {2, 3, 1, 1, 0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    // Read at tax type minus one, like the sales tables. Type 7 gives transaction 2 and status 3,
    // hence the prefix 030. The zeros at type 5 are never read; they keep the later types in their
    // places.
    static const int status[] = {1, 1, 1, 3, 0, 2, 3, 4, 6, 9, 2, 3, 4, 6, 7, 8, 9};
    const int t = row.TaxType;
    const int s = status[t - 1];
    const bool invoice = row.IsInvoice;
    // These types keep the prefix stored in the row instead of one built from the status, and
    // their document code is the same for invoice and return.
    const bool own = t == 3 || t == 4 || t == 6;
    QString document;
    if (t == 3)
        document = QStringLiteral("2");
    else if (t == 4 || t == 6)
        document = QStringLiteral("3");
    else
        document = invoice ? QStringLiteral("1") : QStringLiteral("4");
    QString p = own ? row.AddNoPajak : QStringLiteral("0%1").arg(s) + QLatin1Char('0');
    if (!p.isEmpty())
        p += QLatin1Char('.');
    const QString zero = invoice ? QStringLiteral("0") : QStringLiteral("-0");
    const TPPNRecord& h = FModule.Header();
    QStringList f;
    f << QStringLiteral("B") << QString::number(transaction[t - 1]) << QString::number(s) << document
      << QStringLiteral("0") << ESPTTaxID(row.NPWP) << ESPTName(row.PersonName)
      << ESPTText(invoice ? p + row.TaxNo : row.NoFakturPajak);
    // Reads as own first, then the test of prefix and invoice together. 0 is left for an invoice
    // of the remaining types; a return gets 1.
    f << (own ? QStringLiteral("1") : StartsWithDigit(p) && invoice ? QStringLiteral("0") : QStringLiteral("1"));
    f << (invoice ? QString() : ESPTText(p + row.TaxNo));
    // Decided by the prefix here, whereas the sales line looks at the number of the returned
    // invoice.
    f << (invoice ? QString() : StartsWithDigit(p) ? QStringLiteral("0") : QStringLiteral("1"));
    // No payment date is an empty field, never day zero.
    f << ESPTDate(row.TglPajak)
      << (t == 1 || t == 2 || !TExportTax::IsDate(row.TglSSP) ? QString() : ESPTDate(row.TglSSP));
    f << TwoDigits(h.Int(QStringLiteral("FROMPERIOD"))) + TwoDigits(h.Int(QStringLiteral("TOPERIOD")));
    f << QString::number(h.Int(QStringLiteral("PPNYEAR"))) << QString::number(h.Int(QStringLiteral("PEMBETULAN")));
    f << ESPTAmount(ReportedBaseAmount(row));
    // Unlike the sales line there is no group of types without tax: every purchase type writes its
    // amounts, with 0 or -0 standing in where there is none.
    f << (row.Tax1DataType == 1 && row.PPN.Raw() != 0 ? ESPTAmount(row.PPN) : zero);
    f << (Wajib() && row.Tax2DataType == 1 && row.PPNTax2.Raw() != 0 ? ESPTAmount(row.PPNTax2) : zero);
    return f.join(QLatin1Char(';'));
}

// Works entirely from the header and lists the module already holds, so it needs no Begin and no
// transaction. Sales lines come first, then purchase lines.
QStringList TPPN1106Export::ExportESPT(const QString& fileName)
{
    QStringList lines{ESPTHeader()};
    QStringList skipped;
    for (int side = 0; side < 2; ++side) {
        const bool purchase = side == 1;
        const TPPNList& list = purchase ? FModule.PurchaseList() : FModule.SalesList();
        for (int index : ExportedRows(TPPNExportKind::ESPTDocuments, purchase)) {
            const TPPNListRow& row = list.Rows[std::size_t(index)];
            // A document without a tax date stays out: its line would carry 30/12/1899.
            if (!TExportTax::IsDate(row.TglPajak)) {
                // Refused documents are reported by their invoice number, so the clerk can find
                // and correct them.
                skipped << Format(TaxText::ESPT_NO_TAX_DATE.Text(), {row.InvoiceNo});
                continue;
            }
            // A tax invoice (or the invoice a return of one returns) whose number is not a tax
            // invoice number stays out as well: the e-SPT application would take it for one.
            if (row.DocumentType.toInt() == 1) {
                // Used only for its number test, on sales and purchases alike; nothing of this
                // builder reaches the file.
                TExportTaxIn number;
                number.SetTaxNumber(row.AddNoPajak, row.TaxNo);
                if (!number.HasTaxInvoiceNumber()) {
                    // The message shows the number that was tested: the document's own for an
                    // invoice, that of the returned invoice for a return.
                    skipped << Format(TaxText::ESPT_NOT_TAX_NUMBER.Text(),
                                      {row.InvoiceNo, row.IsInvoice ? row.NoFakturPajak : row.FakturInvoice});
                    continue;
                }
            }
            // Never empty, because ExportedRows has kept only rows for which the same builder gave
            // a line.
            lines << (purchase ? BuildPurchaseESPTLine(row) : BuildSalesESPTLine(row));
        }
    }
    WriteTaxFile(fileName, lines, CRLF);
    return skipped;
}

// Two sources can feed this file: the buyers found in the sales list and the persons selected from
// PersonData. With neither, the file holds only its header.
void TPPN1106Export::ExportCounterparties(const QString& fileName, bool customers, bool vendors, bool fromSalesList)
{
    Begin();
    TExportReading reading([this] { End(); });
    TIBSQL& q = *FSQL;
    TExportLawanTransaction header;
    header.SetSeparator(QStringLiteral(","));
    QStringList lines{header.GetHeader()};
    // Loads the person through q, so a result still open on q has to be closed before this is
    // called.
    auto personRow = [&](int id) {
        TExportLawanTransaction builder;
        builder.SetSeparator(QStringLiteral(","));
        builder.SetReferencePeriod(FromPeriod());
        builder.SetReferenceYear(Year());
        builder.LoadCustomer(q, id);
        const QString row = builder.GetRow();
        if (!row.isEmpty())
            lines << row;
    };
    // The sales list is a source only while customers are not requested as a whole. If vendors are
    // requested too, the later pass selects Persontype 1 alone.
    if (fromSalesList && !customers) {
        // A buyer with several invoices gets one row: insert reports false from the second time
        // on.
        std::set<int> written;
        for (const TPPNListRow& row : FModule.SalesList().Rows) {
            // At least one tax of the row must have data type 1, and a tax type must be set. The
            // date windows of the module play no part here.
            if (!((row.Tax1DataType == 1 || row.Tax2DataType == 1) && row.TaxType >= 1))
                continue;
            ExecSQLValues(q, QStringLiteral("select Id from PersonData where Id = (select CustomerId from ARInv where "
                                            "ARInvoiceId = ?)"),
                          {row.InvoiceId});
            // -1 marks an invoice or person that was not found; the test below then passes over
            // the row.
            const int id = q.Eof() ? -1 : q.Fields(0).AsInteger();
            q.Close();
            if (id < 0 || !written.insert(id).second)
                continue;
            personRow(id);
        }
    }
    if (customers || vendors) {
        QString filter;
        if (!(customers && vendors))
            filter = QStringLiteral(" and Persontype = %1").arg(vendors ? 1 : 0);
        // A person whose TAX1EXEMPTIONNO is null fails the comparison and is left out too, which
        // ExportCustomers does not demand.
        ExecSQLValues(*FSQL2, QStringLiteral("select Id from PersonData where suspended = 0 %1 and (TAX1EXEMPTIONNO <> "
                                             "'') and ((Tax1Id is not null) or (Tax2Id is not null)) order by "
                                             "Persontype, Id")
                                  .arg(filter));
        std::vector<int> ids;
        for (; !FSQL2->Eof(); FSQL2->Next())
            ids.push_back(FSQL2->Fields(0).AsInteger());
        FSQL2->Close();
        for (int id : ids)
            personRow(id);
    }
    WriteTaxFile(fileName, lines, CRLF);
}

// ---- the command

void TPPN1106Export::CheckRight()
{
    // Missing rights are treated like a refused one: without a rights object the export is denied.
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->TAXR)
        throw Exception(PRS::strMsg);
}

// Entry point for a single export. The right is checked before anything else, so a user without it
// does not even cause a save. The lists are reloaded before rows are selected, which keeps the
// positions from ExportedRows valid. An exception from an export skips both callbacks.
QStringList TPPN1106Export::Run(TPPNExportKind kind, const QString& fileName, const TPPNExportOptions& options)
{
    CheckRight();
    // The file shows the return as it is stored: what the clerk changed is saved first.
    FModule.SaveAndReload(true);
    QStringList notes;
    // Items and the two counterparty files return no messages, so notes stays empty for them.
    switch (kind) {
    case TPPNExportKind::Items: ExportItems(fileName); break;
    case TPPNExportKind::Counterparts:
        ExportCustomers(fileName, options.IncludeCustomers, options.IncludeVendors);
        break;
    case TPPNExportKind::OutputInvoices: notes = ExportOutputInvoices(fileName, options.IncludeCounterpart); break;
    case TPPNExportKind::InputInvoices: notes = ExportInputInvoices(fileName); break;
    case TPPNExportKind::OutputReturns: notes = ExportOutputReturns(fileName); break;
    case TPPNExportKind::InputReturns: notes = ExportInputReturns(fileName); break;
    case TPPNExportKind::OtherDocuments: notes = ExportOtherDocuments(fileName); break;
    case TPPNExportKind::OtherDocumentReturns: notes = ExportOtherDocumentReturns(fileName); break;
    case TPPNExportKind::ESPTDocuments: notes = ExportESPT(fileName); break;
    case TPPNExportKind::ESPTCounterparts:
        ExportCounterparties(fileName, options.IncludeCustomers, options.IncludeVendors, options.FromSalesList);
        break;
    }
    // What the file does not hold is told before it is shown: the clerk must not take it for whole.
    if (!notes.isEmpty() && OnLeftOut)
        OnLeftOut(notes);
    // The file is opened even when documents were left out.
    if (OnOpenFile)
        OnOpenFile(fileName);
    // Returned as well as passed to OnLeftOut, so a caller without that callback still learns what
    // is missing.
    return notes;
}
