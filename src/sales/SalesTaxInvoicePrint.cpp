/*
 * Builds the printable tax invoice of one sales invoice. One read gathers whether the invoice
 * exists, whether it bears tax and which template to use; the checks then throw on the first
 * failing condition, and only a request that passes them reaches the document printer.
 */
#include "sales/SalesTaxInvoicePrint.h"

#include "core/DocumentStatements.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesTaxInvoiceText.h"
#include "ui/EntryLookups.h"

std::unique_ptr<TfrxReport> PrepareSalesTaxInvoiceReport(TIBDatabase* database, TIBTransaction* transaction, int templateID,
                                                         int arInvoiceID)
{
    struct TFound {
        bool Invoice = false;
        bool Taxed = false;
        int Template = 0;
    };
    const TFound found = ReadOnTransaction(database, transaction, [&](TIBSQL& q) {
        TFound f;
        ExecSQLValues(q,
                      QStringLiteral("select p.CURRENCYID, coalesce(a.TAX1AMOUNT, 0) + coalesce(a.TAX2AMOUNT, 0), a.TAX1ID, a.TAX2ID "
                                     "from ARINV a left join PERSONDATA p on p.ID = a.CUSTOMERID where a.ARINVOICEID = ?"),
                      {arInvoiceID});
        if (q.Eof())
            return f;
        f.Invoice = true;
        const int currency = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        // A tax code alone is enough: an invoice with TAX1ID set and both amounts 0 still counts
        // as taxed.
        f.Taxed = q.Fields(1).AsCurrency().Raw() != 0 || !q.Fields(2).IsNull() || !q.Fields(3).IsNull();
        // The same query object is handed on to the lookups below, so the invoice row is read out
        // first.
        q.Close();
        if (templateID > 0) {
            f.Template = templateID;
            return f;
        }
        // The tax invoice form of the customer's kind (home currency or not): its default, else
        // its first.
        const int home = DocumentFields::HomeCurrency(q);
        TPost_SI poster;
        // A missing customer or currency reads as 0 and takes the home-currency type, 3.
        f.Template = poster.GetTemplateForType(q, currency <= 0 || currency == home ? 3 : 4);
        return f;
    });
    // Tested first, since a missing invoice also leaves Taxed false and Template 0 and would
    // otherwise be reported as untaxed.
    if (!found.Invoice)
        throw Exception(SalesTaxInvoiceText::NO_INVOICE.Text());
    if (!found.Taxed)
        throw Exception(SalesTaxInvoiceText::NO_TAX.Text());
    if (found.Template <= 0)
        throw Exception(SalesTaxInvoiceText::NO_TEMPLATE.Text());
    TDocumentPrint print;
    print.TemplateID = found.Template;
    print.KeyVariable = QStringLiteral("ARINVOICEID");
    print.KeyValue = arInvoiceID;
    print.MaxDetail = InventoryLinesPerPage();
    return PrepareInventoryDocument(database, transaction, print);
}
