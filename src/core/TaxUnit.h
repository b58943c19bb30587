#pragma once
// The row builders of the text files the tax office's e-invoice application imports: a builder
// holds the values of one row, set one by one by the exporting module, and gives the file's
// header row and the data row. The base keeps the counterpart (tax number, name, address, tax
// type), the tax invoice's number and date, the return's number and date, the amounts, and the
// text forms shared by every row kind; the kinds give their own header and row.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;

namespace TaxUnit {

class TExportTax {
public:
    TExportTax() = default;
    virtual ~TExportTax() = default;

    virtual QString GetHeader() const = 0;
    virtual QString GetRow() const { return {}; }

    void SetSeparator(const QString& separator) { FSeparator = separator; }
    // The digits alone; fifteen zeros when none remains.
    void SetTaxID(const QString& text);
    void SetPersonName(const QString& text);
    void SetAddress(const QString& first, const QString& second);
    void SetTaxNumber(const QString& code, const QString& serial);
    void SetReferenceNumber(const QString& text) { FReferenceNumber = LettersDigits(text); }
    void SetTaxDate(TDateTime date) { FTaxDate = date; }
    void SetReferenceDate(TDateTime date) { FReferenceDate = date; }
    void SetTaxPeriod(int v) { FTaxPeriod = v; }
    void SetTaxYear(int v) { FTaxYear = v; }
    void SetReferencePeriod(int v) { FReferencePeriod = v; }
    void SetReferenceYear(int v) { FReferenceYear = v; }
    void SetTaxRate(Currency v) { FTaxRate = v; }
    void SetTaxAmount(Currency v) { FTaxAmount = v; }
    void SetFiscalRate(Currency v) { FFiscalRate = v; }
    void SetLuxuryTaxAmount(Currency v) { FLuxuryTaxAmount = FIncludeLuxuryTax ? v : Currency(); }
    void SetTaxBase(Currency first, Currency second);
    void SetIncludeLuxuryTax(bool v) { FIncludeLuxuryTax = v; }
    void SetDocumentType(int type);
    void SetVendorTaxType(int type);
    void SetCustomerTaxType(int type);
    // The counterpart of the row: its tax number, name (a buyer without one by its identity
    // number), tax address and tax type.
    void LoadPersonData(TIBSQL& q, int personID);

    const QString& TaxID() const { return FTaxID; }
    const QString& PersonName() const { return FPersonName; }
    const QString& TransactionCode() const { return FTransactionCode; }
    const QString& TaxCode() const { return FTaxCode; }
    const QString& TaxSerial() const { return FTaxSerial; }
    const QString& Address() const { return FAddress; }
    const QString& ReferenceNumber() const { return FReferenceNumber; }
    Currency TaxBase() const { return FTaxBase; }
    int DocumentKind() const { return FDocumentKind; }
    int PersonTaxType() const { return FPersonTaxType; }

    QString GetTaxPeriodText() const;
    QString GetTaxYearText() const;
    QString GetReferencePeriodText() const;
    QString GetReferenceYearText() const;
    QString GetTaxDateText() const;
    QString GetReferenceDateText() const;
    int IsReplacement() const;
    Currency GetReportedTaxBase() const;
    // What a tax file may carry: a tax date after day zero (an empty date reads as day zero), and
    // a tax invoice number as the tax office gives it: digits alone, at least the two of the
    // year and the eight of the sequence, at most the sixteen of the whole number with its
    // transaction code, status and branch.
    static bool IsDate(TDateTime date);
    static bool IsTaxInvoiceSerial(const QString& serial);
    bool HasTaxDate() const { return IsDate(FTaxDate); }
    bool HasReferenceDate() const { return IsDate(FReferenceDate); }
    bool HasTaxInvoiceNumber() const { return IsTaxInvoiceSerial(FTaxSerial); }
    static QString LettersDigits(const QString& text);
    static QString QuoteEscape(const QString& text);
    // A text as it stands between the quotes of a field: on one line, a backslash doubled and a
    // double quote escaped, so that no text can end its field early (a name ending in a
    // backslash would otherwise escape the closing quote).
    static QString QuotedText(const QString& text);
    // The text on one line: each run of line breaks and other control characters one blank.
    static QString OneLine(const QString& text);
    // A text field of a row whose fields stand without quotes, as the file's reader takes it:
    // on one line, and when it holds the separator, a comma, a semicolon or a double quote,
    // enclosed in double quotes with each double quote inside doubled; any other text as it
    // stands.
    static QString RowField(const QString& text, const QString& separator);
    QString RowField(const QString& text) const { return RowField(text, FSeparator); }
    // A text as it may stand in a field of a row whose reader knows no quotes: on one line,
    // without the separator and without double quotes (single ones in their place).
    static QString PlainText(const QString& text, const QString& separator);
    // "###0.####" with "." as decimal separator.
    static QString Amount(Currency v);

protected:
    // Each field quoted, joined by the separator; a header ends with one more separator.
    QString Join(const QStringList& fields, bool trailingSeparator) const;

    QString FTaxID;
    QString FPersonName;
    QString FTransactionCode = QStringLiteral("00");
    QString FTaxCode;
    QString FTaxSerial;
    Currency FTaxRate;
    QString FAddress;
    TDateTime FTaxDate;
    QString FReferenceNumber;
    TDateTime FReferenceDate;
    Currency FTaxAmount;
    Currency FLuxuryTaxAmount;
    Currency FTaxBase;
    Currency FFiscalRate;
    int FPersonTaxType = 0;
    int FTaxPeriod = -1;
    int FTaxYear = -1;
    int FReferencePeriod = -1;
    int FReferenceYear = -1;
    QString FSeparator = QStringLiteral(";");
    int FTransactionKind = 0;
    bool FIsInput = false;
    int FDocumentKind = 0;
    bool FQuoteText = true;
    bool FIncludeLuxuryTax = true;
};

// The "FM" rows of input VAT.
class TExportTaxIn : public TExportTax {
public:
    QString GetHeader() const override;
    QString GetRow() const override;
    int IsCreditable() const;
};

// The "RK" rows of sales returns.
class TExportTaxOutReturn : public TExportTaxIn {
public:
    QString GetHeader() const override;
    QString GetRow() const override;
};

// Why a row a file of tax invoices would take must stay out of it, as the clerk is told; empty
// when it may go in. The tax office's application reads an empty date as 30/12/1899 and takes
// any number for a tax invoice's, so a file never carries either. The row's values are set:
// for an invoice its tax number and tax date; for a return (an "RK" or "RM" row) the returned
// invoice's tax number and tax date, and the return's own date as the reference date.
// `shownNumber` is the tax number as the clerk reads it.
QString InvoiceLeftOutReason(const TExportTax& row, const QString& invoiceNo, const QString& shownNumber);
QString ReturnLeftOutReason(const TExportTax& row, const QString& returnNo, const QString& returnedInvoiceNo,
                            const QString& shownNumber);
// A tax invoice's number as the clerk reads it from its two parts (code and serial).
QString TaxNumberText(const QString& code, const QString& serial);

} // namespace TaxUnit
