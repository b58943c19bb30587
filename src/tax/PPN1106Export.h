#pragma once
// The files an open VAT return writes for the tax office's applications: the eight import files
// of the e-invoice application (items, counterparts, output invoices with their counterparts and
// lines, input invoices, output and input returns, other documents and their returns) and the two
// files of the e-SPT application (the documents of the return and the counterparts).
//
// The writer takes the rows of the return's two lists as the module holds them, under the
// module's tax-date and invoice-date windows (each window takes both of its days), with the
// return's period and year. Every file is written whole or not at all: under a name of its own
// and put in place when complete, so that a file that cannot be written is reported by its name
// and neither a part of it nor a changed earlier file is left behind.

#include "core/TaxUnit.h"
#include "rtl/Currency.h"
#include "tax/PPN1106DM.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// The files one export writes.
enum class TPPNExportKind {
    Items,                // "OB"
    Counterparts,         // "LT" of customers and vendors
    OutputInvoices,       // "FK" with "LT" and "OF"
    InputInvoices,        // "FM"
    OutputReturns,        // "RK"
    InputReturns,         // "RM"
    OtherDocuments,       // "DK_DM"
    OtherDocumentReturns, // "RDK_RDM"
    ESPTDocuments,        // the e-SPT document file
    ESPTCounterparts,     // the e-SPT counterpart file
};

// The choices of the export page a file is written under.
struct TPPNExportOptions {
    bool IncludeCustomers = true;
    bool IncludeVendors = true;
    bool IncludeCounterpart = true;  // the "LT" row after each "FK" row
    bool FromSalesList = false;      // e-SPT counterparts: the buyers of the sales list too
};

class TPPN1106Export {
public:
    TPPN1106Export(TdmPPN1106& module, TIBDatabase* database);
    ~TPPN1106Export();

    // The rows of the list that go into a file of the kind, in list order (indexes into the
    // list's rows). Returns for the return files, invoices for the others; the date windows,
    // the reported tax, the document type and the tax type as each file asks.
    std::vector<int> ExportedRows(TPPNExportKind kind, bool purchase) const;

    // The operations, one per file. Each reads under a read-only transaction of its own (the
    // return is saved and committed before, see Run) and writes the file whole.
    void ExportCustomers(const QString& fileName, bool includeCustomers, bool includeVendors);
    void ExportItems(const QString& fileName);
    // The document files leave out, and name in what they return, the documents they cannot
    // carry: one without a tax date (or returning an invoice without one), a tax invoice whose
    // number is not a tax invoice number, an invoice whose lines cannot carry its cash discount.
    QStringList ExportOutputInvoices(const QString& fileName, bool includeCounterpart);
    QStringList ExportInputInvoices(const QString& fileName);
    QStringList ExportOutputReturns(const QString& fileName);
    QStringList ExportInputReturns(const QString& fileName);
    QStringList ExportOtherDocuments(const QString& fileName);
    QStringList ExportOtherDocumentReturns(const QString& fileName);
    QStringList ExportESPT(const QString& fileName);
    void ExportCounterparties(const QString& fileName, bool customers, bool vendors, bool fromSalesList);

    // The e-SPT line of a list row, empty when the row is not exported.
    QString BuildSalesESPTLine(const TPPNListRow& row) const;
    QString BuildPurchaseESPTLine(const TPPNListRow& row) const;

    // What the return's export command does: the user's view right ("TaxR"), the return saved,
    // committed and read again, the file written, the notes of the documents it left out handed
    // to OnLeftOut (when there are any), then the file to OnOpenFile (the desktop's default
    // application unless replaced). The notes are returned as well.
    QStringList Run(TPPNExportKind kind, const QString& fileName, const TPPNExportOptions& options);
    // Raises the message of a menu the user may not use unless the user has the view right.
    static void CheckRight();
    std::function<void(const QStringList& notes)> OnLeftOut;
    std::function<void(const QString& fileName)> OnOpenFile;

    // The reported amounts of a list row: the first tax's base unless only the second tax is
    // reported, the first tax when reported, the second tax when reported.
    static Currency ReportedBaseAmount(const TPPNListRow& row);
    static Currency ReportedTax1Amount(const TPPNListRow& row);
    static Currency ReportedTax2Amount(const TPPNListRow& row);

private:
    void Begin();
    void End();
    QStringList WriteDocumentFile(TPPNExportKind kind, const QString& fileName);
    static QString DocumentFault(TPPNExportKind kind, const TPPNListRow& row, const TaxUnit::TExportTax& builder,
                                 const QString& returnedInvoiceNo);
    bool Wajib() const;
    int FromPeriod() const;
    int Year() const;

    TdmPPN1106& FModule;
    TIBDatabase* FDatabase = nullptr;
    std::unique_ptr<TIBTransaction> FTransaction;
    std::unique_ptr<TIBSQL> FSQL, FSQL2;
};
