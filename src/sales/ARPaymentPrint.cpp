// The printed forms of a customer receipt: the receipt itself and the certificate of the income
// tax article 23 that the customer withheld on one invoice, both from layouts stored as
// printed-form templates; and the withholding a clerk types instead of the one its rate gives.

#include "ARPaymentDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "sales/ReceiptText.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

using namespace ProjectResourceString;

namespace {

// Selects the default certificate template when the caller names none.
constexpr int PPh23CertificateTemplateType = 31;

// Gives one record for one invoice row of a receipt, with the receipt, the customer and the
// invoice joined to it. The joins are inner, so a row lacking any of the three gives no record.
const char* const CertificateRowSql = "select V.PaymentAmount, V.PPh23Rate, V.PPh23Amount, V.PPH23Number, v.Pph23Type,\n"
                                      "A.*, M.FiscalRate, P.* from ARINVPMT V\n"
                                      "inner join ARPMT A on A.PAYMENTID=V.PAYMENTID\n"
                                      "inner join PersonData P on P.ID=A.BILLTOID\n"
                                      "inner join ARINV M on M.ARINVOICEID=V.ARINVOICEID\n"
                                      "where V.INVPMTID=:INVCHQID";

// The tax address and tax name are returned under the plain field names, so a layout that reads
// COMPANYNAME or ADDRESSLINE1 prints the tax data without being changed.
const char* const CertificateCompanySql =
    "select TAXADDRESSLINE1 ADDRESSLINE1, TAXADDRESSLINE2 ADDRESSLINE2, TAXADDRESSLINE3 ADDRESSLINE3, ADDRESSLINE4, "
    "ADDRESSLINE5, TAXCOMPANYNAME COMPANYNAME, MEMO, RESERVED1, TAXATIONNUMBER, TAXDATE from COMPANY";

// The statement of a "Data Excel" file when the company keeps one, else the built-in one.
QString StatementOf(const QString& folder, const char* file, const char* builtIn)
{
    QFile f(folder + QStringLiteral("/Data Excel/") + QString::fromLatin1(file));
    // A file that is missing, cannot be opened or holds only white space falls through to the
    // built-in statement. It is read again at each call, so an edited file counts from the next
    // print.
    if (f.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(f.readAll()).trimmed();
        if (!text.isEmpty())
            return text;
    }
    return QString::fromLatin1(builtIn);
}

void LoadLayout(TIBSQL& q, TfrxReport& report, int templateID)
{
    ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"), {templateID});
    // An unknown template and a null layout both end as an empty byte array. The bytes are taken
    // before the query is closed, which frees it for the caller's next statement.
    const QByteArray layout = q.Eof() || q.Fields(0).IsNull() ? QByteArray() : q.Fields(0).AsBytes();
    q.Close();
    // A template without a layout prints an empty report.
    report.Clear();
    if (!layout.trimmed().isEmpty())
        report.LoadFromString(QString::fromUtf8(layout));
}

// The database components come with the layout, so this must run after LoadLayout; before it there
// would be none of the layout's components to connect.
void ConnectDatabases(TfrxReport& report, TIBDatabase* database)
{
    for (TfrxIBXDatabase* db : report.findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(database);
}

// The row query of the certificate reads the invoice row named by the report's INVCHQID.
void MakeCertificateRowQuery(TfrxIBXQuery& query, const QString& sql)
{
    query.SetSQLText(sql);
    // The old parameters belong to the statement just replaced. Each parameter of the new one,
    // whatever its name, is bound to the same report variable, so a statement from a file may only
    // take parameters that mean the invoice row.
    query.Params().clear();
    for (const QString& name : query.StatementParamNames())
        query.AddParam(name, QStringLiteral("ftInteger"), QStringLiteral("[INVCHQID]"));
}

void SwapVariables(TfrxVariables& variables, const QString& a, const QString& b)
{
    // A layout that has only one of the two variables keeps it unchanged.
    if (!variables.Contains(a) || !variables.Contains(b))
        return;
    const QVariant va = variables.Value(a);
    variables.SetValue(a, variables.Value(b));
    variables.SetValue(b, va);
}

} // namespace

// Holds the row's settled sum fixed and moves money between withholding and payment. With 1,000
// settled and a discount of 50, a withholding of 20 leaves a payment of 930.
void TdmARPayment::SetInvoicePPh23Amount(int arInvoiceID, Currency amount)
{
    // An invoice's withholding is recorded on one receipt only.
    if (amount.Raw() != 0) {
        // Not asked for a zero amount, so a withholding can be cleared here even when another
        // receipt records one.
        const QString other = OtherPPh23Payment(*FSQL, Side(), arInvoiceID, FHeader.PaymentID);
        if (!other.isEmpty()) {
            const QString number =
                SelectText(*FSQL, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = ?"), {arInvoiceID});
            throw Exception(Format(MSG_PI_PPH23_EXISTS.Text(), {number, other}));
        }
    }
    // Looked up before TakeAllocation, so an invoice without an allocation or without this tax is
    // refused before anything is changed.
    TARInvoicePayment* found = FindAllocation(arInvoiceID);
    if (!found || found->TaxPPh23 <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {QStringLiteral("PPh 23")}));
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    const Currency gross = a.Settled();
    const Currency net = gross - amount - a.Discount();
    // With 1,000 settled and a discount of 50, a withholding of 950 is the highest accepted: it
    // leaves a payment of 0, and 960 would leave -10.
    if (amount.Raw() < 0 || net.Raw() < 0)
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    // A row that settles or pays nothing has no payment to take the tax from, so the call ends
    // without an error and records nothing.
    if (gross.Raw() == 0 || a.PaymentAmount.Raw() == 0)
        return;
    a.PPh23Amount = amount;
    a.PaymentAmount = net;
}

// The checks all come before the first assignment, so a refused call leaves kind and rate as they
// were. Kind 0 is accepted; a rate of 0 is not.
void TdmARPayment::SetInvoicePPh23Info(int arInvoiceID, int incomeKind, Currency fiscalRate)
{
    if (fiscalRate.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_FISCALRATE.Text()}));
    if (incomeKind < 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PPHPS23.Text()}));
    TARInvoicePayment* found = FindAllocation(arInvoiceID);
    if (!found)
        throw Exception(ReceiptText::SELECT_INVOICE_FIRST.Text());
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    a.PPh23Type = incomeKind;
    a.FiscalRate = fiscalRate;
}

void TdmARPayment::PrintReceipt(TfrxReport& report)
{
    // The report reads the receipt from the database by its ID, so unsaved changes have to be
    // stored first. The ID is kept across the save to open the same receipt again, and its
    // template is then read from the reopened header.
    const int id = FHeader.PaymentID;
    SaveAndCommit();
    OpenPayment(id);
    LoadLayout(*FSQL, report, FHeader.TemplateID);
    report.Variables()->SetValue(QStringLiteral("PaymentID"), id);
    ConnectDatabases(report, FDatabase);
}

void TdmARPayment::PrintPPh23Certificate(TfrxReport& report, int invPmtID, int templateID)
{
    const int id = FHeader.PaymentID;
    SaveAndCommit();
    OpenPayment(id);
    // -1 asks for the default template of the certificate type; another value is used as given.
    if (templateID == -1)
        templateID = SelectInteger(*FSQL, QStringLiteral("select first 1 TemplateID from Template where TemplateType = ? "
                                                         "and IsDefTemplate = 1"),
                                   {PPh23CertificateTemplateType});
    LoadLayout(*FSQL, report, templateID);
    TfrxVariables& v = *report.Variables();
    // The row query's parameters are bound to this variable, so it decides which invoice row is
    // printed. Variables are set after the load because the exchange below works on those the
    // layout brings.
    v.SetValue(QStringLiteral("INVCHQID"), invPmtID);
    v.SetValue(QStringLiteral("TypePPh23"), 2);
    // On a customer's receipt the customer is the one who withheld the tax.
    SwapVariables(v, QStringLiteral("Wajib Pajak"), QStringLiteral("Company Name"));
    SwapVariables(v, QStringLiteral("NPWP"), QStringLiteral("NPWP Wajib Pajak"));
    // Stored as an expression for the report to evaluate, not as the finished address.
    v.SetValue(QStringLiteral("Alamat Wajib Pajak"), QStringLiteral("UPPERCASE( [Company Addr 1] + ' ' + [Company Addr 2] )"));
    // StatementFolder takes precedence when set; otherwise the program's own folder is searched.
    const QString folder = StatementFolder.isEmpty() ? QCoreApplication::applicationDirPath() : StatementFolder;
    const QString rowSql = StatementOf(folder, "PPh23ARPayment.sql", CertificateRowSql);
    bool rowQueryFound = false;
    // The layout's queries are recognised by their text, whatever the case of the letters, but
    // with exactly one space after "from". A query that matches both tests is treated as the row
    // query.
    for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>()) {
        const QString text = query->SQLText();
        if (text.contains(QStringLiteral("from APINVCHQ"), Qt::CaseInsensitive)) {
            MakeCertificateRowQuery(*query, rowSql);
            rowQueryFound = true;
        } else if (text.contains(QStringLiteral("from COMPANY"), Qt::CaseInsensitive)) {
            query->SetSQLText(StatementOf(folder, "PPh23Company.sql", CertificateCompanySql));
        }
    }
    if (!rowQueryFound) {
        // A layout may name its row query only through the "Company Name" variable
        // ("DialogForm.<query>.<field>"), as designed (now under "Wajib Pajak" after the
        // exchange above) or as exchanged.
        for (const char* variable : {"Company Name", "Wajib Pajak"}) {
            // A value such as "DialogForm.Query1.NAME" gives "Query1" as the query to look for. A
            // value without a dot, or with another first part, names no query and is skipped.
            const QStringList parts = v.Value(QString::fromLatin1(variable)).toString().split(QLatin1Char('.'));
            if (parts.size() < 2 || parts[0].trimmed().compare(QLatin1String("DialogForm"), Qt::CaseInsensitive) != 0)
                continue;
            const QString name = parts[1].trimmed();
            for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>())
                if (query->Name().compare(name, Qt::CaseInsensitive) == 0)
                    MakeCertificateRowQuery(*query, rowSql);
        }
    }
    // Comes last, so the replaced statements are in place before the layout's database components
    // are pointed at the open database.
    ConnectDatabases(report, FDatabase);
}
