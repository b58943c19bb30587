#pragma once
// The tax invoices of one VAT return as the online tax service takes them: one record per
// output or input invoice with its lines, filled from the return's rows, the invoice tables and
// the partner's tax address, with the line values the service reads (the line's share of the
// invoice's tax base at the invoice's own VAT rate). Each record writes itself as JSON in a short
// form (what is sent) and a full form (what the test-mode log keeps).

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <memory>
#include <vector>

class QObject;
class TIBSQL;
class TdmPPN1106;
struct TPPNListRow;

// A JSON text written member by member: compact, or indented with every character outside ASCII
// escaped (the log's form).
class TJsonText {
public:
    enum class Style { Compact, IndentedAscii };
    static QByteArray String(const QString& text, bool asciiOnly);
    static QByteArray Number(Currency value) { return value.ToString().toLatin1(); }
    static QByteArray Bool(bool value) { return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false"); }
    // "yyyy-mm-dd", empty for a date of 0 or less.
    static QString Date(TDateTime date);
};

class TInvoiceOP;
class TInvoiceItemListOP;

class TInvoiceItemOP {
public:
    QString description;
    Currency quantity, unitPrice, totalAmount;
    Currency invoiceQuantity, invoiceUnitPrice, invoiceUnitRatio;
    QString itemDiscPC;
    Currency taxableAmount1, taxableAmount2;
    QString taxCodes;
    Currency proportionalValue;

    QByteArray ToJSON(bool full, TJsonText::Style style = TJsonText::Style::Compact, int indent = 0) const;
};

class TInvoiceItemListOP {
public:
    explicit TInvoiceItemListOP(TInvoiceOP* invoice) : FInvoice(invoice) {}
    TInvoiceItemOP* AddItem();
    int Count() const { return int(FItems.size()); }
    TInvoiceItemOP* Items(int index) const { return FItems.at(std::size_t(index)).get(); }
    TInvoiceOP* Invoice() const { return FInvoice; }
    QByteArray ToJSON(bool full, TJsonText::Style style = TJsonText::Style::Compact, int indent = 0) const;

private:
    TInvoiceOP* FInvoice;
    std::vector<std::unique_ptr<TInvoiceItemOP>> FItems;
};

class TInvoiceListOP;

class TInvoiceOP {
public:
    explicit TInvoiceOP(TInvoiceListOP* list);

    QString invoiceNumber;
    TDateTime invoiceDate, dueDate, paymentDate, sspDate;
    QString invoiceType, transactionType, transactionDetail, documentType, serialNumber, documentNumber,
        additionalDocument, npwp, vendor;
    int PartnerID = 0;
    QString vendorCity, vendorStateProv, vendorPostCode, vendorPhone;
    QString masaPajak, vatRate, tahunPajak, revision;
    QString taxAddress1, taxAddress2;
    bool isTaxable = false, inclusiveTax = false;
    QString tax1Code, tax2Code;
    Currency tax1Rate, tax2Rate, cashDiscount;
    Currency tax1Amount, tax2Amount, roundedTax1Amount, roundedTax2Amount;
    Currency dpAmount, tax1AmountDP, tax2AmountDP, roundedTax1DP, roundedTax2DP;
    Currency invoiceSubTotal, invoiceAmount;
    TInvoiceItemListOP invoiceItems;

    // Where the record came from: the invoice's key in ARInv or APInv.
    int InvoiceId = 0;
    // Why the record cannot be sent (empty when it can): its line values would divide by zero.
    QString RefusalReason;

    Currency fiscalRate() const { return FFiscalRate; }
    void SetFiscalRate(Currency rate) { FFiscalRate = rate == Currency() ? Currency::FromRaw(Currency::Scale) : rate; }
    bool IsSales() const { return invoiceType == QLatin1String("A"); }
    bool IsPurchase() const { return invoiceType == QLatin1String("B"); }
    // The sum over the lines of quantity x unit price, each step rounded.
    Currency ItemsTotal() const;
    // "\n" between the two tax address lines, as two characters.
    QString vendorAddress() const;

    QByteArray ToJSON(bool full, TJsonText::Style style = TJsonText::Style::Compact, int indent = 0) const;
    // The body of one upload: the short form, compact, UTF-8.
    QByteArray Body() const { return ToJSON(false).trimmed(); }
    // Computes every line's share of the tax base (the header and lines loaded). Sets
    // RefusalReason instead of dividing by zero. roundTax: the company's tax rounding.
    void ComputeLineValues(int precision, bool wholeUnits, bool roundUp);

private:
    TInvoiceListOP* FList;
    Currency FFiscalRate;
};

class TInvoiceListOP {
public:
    explicit TInvoiceListOP(QObject* owner = nullptr) : FOwner(owner) {}
    TInvoiceOP* AddInvoice();
    int Count() const { return int(FInvoices.size()); }
    TInvoiceOP* Items(int index) const { return FInvoices.at(std::size_t(index)).get(); }
    void Clear() { FInvoices.clear(); }
    void Remove(int index) { FInvoices.erase(FInvoices.begin() + index); }
    QObject* Owner() const { return FOwner; }
    QByteArray ToJSON(bool full, TJsonText::Style style = TJsonText::Style::Compact) const;
    Currency SalesTotal() const;
    Currency PurchaseTotal() const;

private:
    QObject* FOwner;
    std::vector<std::unique_ptr<TInvoiceOP>> FInvoices;
};

// The taxpayer number as 99.999.999.9-999.999: its digits, padded with "0" to fifteen.
QString FormatNPWP(const QString& text);
// The tax-invoice number of a row of the sales (purchase = false) or purchase list.
QString BuildTaxInvoiceNumber(bool purchase, int taxType, const QString& addNoPajak, const QString& taxNo);
// The codes of a row: transaction type and detail by the row's classification, document type by
// its document type.
void SalesTransactionCodes(int taxType, QString& transactionType, QString& transactionDetail);
void PurchaseTransactionCodes(int taxType, QString& transactionType, QString& transactionDetail);
QString SalesDocumentTypeCode(int documentType);
QString PurchaseDocumentTypeCode(int documentType);

// Fills a new record from a row of the return's sales (output) or purchase (input) list,
// reading the invoice, its lines and the partner on the statement given (its transaction open).
void FillSalesInvoiceOP(TInvoiceOP& record, const TPPNListRow& row, int ppnYear, TIBSQL& sql);
void FillPurchaseInvoiceOP(TInvoiceOP& record, const TPPNListRow& row, int ppnYear, TIBSQL& sql);
