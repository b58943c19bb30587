// The default printed forms of the sales documents besides the invoice and of the tax
// invoices: the rows each builder writes in a new company, the stored layouts loaded and
// printed over real documents (orders, quotations, deliveries, returns, receipts and tax
// invoices, with their grouped lines and texts typed with quotes and line breaks), and the
// company-database procedures those layouts read.

#include "templates/TemplateLayoutFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "dbadmin/DbAdminFixture.h"

#include "fb/IBSQL.h"
#include <QtCore/QLocale>
#include <QtCore/QMap>
#include <algorithm>
#include "report/Report.h"
#include "rtl/SysUtils.h"
#include "templates/AccessFRF.h"
#include "core/AmountInWords.h"
#include "core/UtilitySettings.h"
#include "templates/TemplateCreateARForms.h"
#include "templates/TemplateCreateVAT.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"

#include <cmath>

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::Scalar;

namespace {

// A customer name and a description as a clerk may type them: quotes and a line break.
const QString HostileName = QStringLiteral("PT \"Maju\" O'Neil");
const QString HostileDescription = QStringLiteral("Kirim ke gudang 'B'\r\nlantai 2");

class SalesFormLayoutTest : public TemplateLayoutTest {
protected:
    QString Text(const QString& sql) { return Scalar(*Db, sql); }

    // One document of every sales kind, for one customer, with the rows the printed forms join.
    void InsertDocuments()
    {
        if (Scalar(*Db, QStringLiteral("select count(*) from Company")) == QLatin1String("0"))
            ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName) values (1, 'PT Uji')"));
        ExecCommit(
            QStringLiteral("update Company set TaxCompanyName = 'PT Pajak Uji', Memo = '010|01.234.567.8-901.000|"
                           "PKP-77', TaxDate = '2020-03-05', TaxationNumber = 1"));
        const char* rows[] = {
            "insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values (951, 'Rupiah Uji', "
            "'RpU', 1)",
            "insert into PersonData (ID, PersonNo, PersonType, Name, AddressLine1, City, CurrencyID, TaxAddress1, "
            "Tax1ExemptionNo) values (9501, 'C-95', 0, 'PT \"Maju\" O''Neil', 'Jl. Asia 5', 'Medan', 951, "
            "'Jl. Pajak 1', '02.111.222.3-444.000')",
            "insert into Salesman (SalesmanID, FirstName, LastName) values (951, 'Budi', 'Santoso')",
            "insert into Tax (TaxID, TaxName, Rate, TaxCode) values (951, 'PPN', 10, 'T')",
            "insert into Tax (TaxID, TaxName, Rate, TaxCode) values (952, 'PPnBM', 20, 'L')",
            "insert into Item (ItemNo, ItemDescription, ItemType, Unit1) values ('BRG-1', 'Kertas', 0, 'PCS')",
            "insert into Item (ItemNo, ItemDescription, ItemType, Unit1) values ('BRG-2', 'Tinta', 0, 'PCS')",
            "insert into Item (ItemNo, ItemDescription, ItemType, Unit1, MinimumQty) values ('GRP-1', 'Paket "
            "lengkap', 3, 'SET', 1)",
            "insert into Item (ItemNo, ItemDescription, ItemType, Unit1, MinimumQty) values ('GRP-2', 'Paket "
            "ringkas', 3, 'SET', 0)",
            "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('1-1951', 'Bank Uji', 7, "
            "951)",
            "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('4-9510', 'Potongan "
            "Penjualan', 14, 951)",
            "insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values ('4-9511', 'Potongan "
            "Khusus', 14, 951)",
            // A sales order: a goods line, a group that lists its components with one component,
            // and a group that does not, whose component stays off the form.
            "insert into SO (SOID, SONo, SODate, CustomerID, SalesmanID, InvAmount, CashDiscount, Freight, Tax1ID, "
            "Tax1Rate, Tax1Amount, RoundedTax1Amount, Tax2Amount, RoundedTax2Amount, TaxInclusive, Rate, DP, DPUsed, "
            "DPAccount, Description, ShipTo1) values (701, 'SO-0701', '2026-06-01', 9501, 951, 3000, 100, 50, 951, "
            "10, 290, 290, 0, 0, 0, 1, "
            "500, 200, '1-1951', 'Kirim ke gudang ''B''' || ascii_char(13) || ascii_char(10) || 'lantai 2', "
            "'Gudang Utara')",
            "insert into SODet (SOID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice, DiscPC, QtyShipped) values (701, "
            "0, 'BRG-1', 'Kertas', 2, 1000, '', 1)",
            "insert into SODet (SOID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice) values (701, 1, 'GRP-1', 'Paket "
            "lengkap', 1, 1000)",
            "insert into SODet (SOID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice, GroupSeq) values (701, 2, "
            "'BRG-2', '--Tinta', 1, 0, 1)",
            "insert into SODet (SOID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice) values (701, 3, 'GRP-2', 'Paket "
            "ringkas', 1, 0)",
            "insert into SODet (SOID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice, GroupSeq) values (701, 4, "
            "'BRG-1', '--Kertas', 1, 0, 3)",
            // A quotation with the same shape.
            "insert into Quotation (QuoteID, QuoteNo, QuoteDate, CustomerID, SalesmanID, InvAmount, CashDiscount, "
            "Freight, Tax1ID, Tax1Rate, Tax1Amount, RoundedTax1Amount, Tax2Amount, RoundedTax2Amount, TaxInclusive, "
            "Rate, "
            "Description, QuoteTo1) values (801, 'QT-0801', '2026-05-20', 9501, 951, 1500, 0, 0, 951, 10, 150, 150, 0, "
            "0, 1, 1, 'Penawaran', "
            "'Kantor Pusat')",
            "insert into QuotationDet (QuoteID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice, ItemDiscPC, QtyShip) "
            "values (801, 0, 'BRG-1', 'Kertas', 3, 500, '', 2)",
            "insert into QuotationDet (QuoteID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice) values (801, 1, "
            "'GRP-2', 'Paket ringkas', 1, 0)",
            "insert into QuotationDet (QuoteID, Seq, ItemNo, ItemOvDesc, Quantity, UnitPrice, GroupSeq) values (801, "
            "2, 'BRG-2', '--Tinta', 1, 0, 1)",
            // A sales invoice with its tax form number, two taxed lines, a down payment it uses,
            // a delivery order, and a return of one line with two serial numbers.
            "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, InvoiceAmount, Rate, "
            "FiscalRate, Tax1ID, Tax1Code, Tax1Rate, Tax2ID, Tax2Code, Tax2Rate, Tax1Amount, RoundedTax1Amount, "
            "Tax2Amount, RoundedTax2Amount, CashDiscount, TaxFormCode, TaxFormNumber, TaxDate, Description, "
            "InclusiveTax, CustomerIsTaxable) values (901, 'SI-0901', 0, '2026-06-10', 9501, 3100, 1, 1, 951, 'T', "
            "10, 952, 'L', 20, 200, 200, 100, 100, 0, '010.000-26', '12345678', '2026-06-11', 'Faktur Juni', 0, 1)",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice, "
            "ItemDiscPC, TaxCodes, TaxableAmount1, TaxableAmount2) values (901, 0, 'BRG-1', 'Kertas', 2, 500, 500, "
            "'', 'TL', 1000, 500)",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice, "
            "ItemDiscPC, TaxCodes, TaxableAmount1, TaxableAmount2) values (901, 1, 'BRG-2', 'Tinta', 1, 1000, 1000, "
            "'', 'T', 1000, 0)",
            "insert into ARDPDET (ARInvoiceID, DPID, DPSeq, ItemNo, BrutoUnitPrice, TaxCodes, InclusiveTax) values "
            "(901, 905, 0, '-1', 330, 'T', 1)",
            "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, InvoiceAmount, Rate, "
            "FiscalRate, Freight, Description) values (902, 'DO-0902', 1, '2026-06-12', 9501, 0, 1, 1, 25, 'Antar')",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice, "
            "ItemDiscPC) values (902, 0, 'BRG-1', 'Kertas', 4, 0, 0, '')",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice) values "
            "(902, 1, 'GRP-2', 'Paket ringkas', 1, 0, 0)",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice, "
            "GroupSeq) "
            "values (902, 2, 'BRG-2', '--Tinta', 1, 0, 0, 1)",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice) values "
            "(902, 3, 'GRP-1', 'Paket lengkap', 2, 0, 0)",
            "insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, UnitPrice, "
            "GroupSeq) "
            "values (902, 4, 'BRG-2', '--Tinta', 2, 0, 0, 3)",
            "insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (9511, 'SN-X1', 'BRG-1', "
            "'2027-01-31')",
            "insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (9512, 'SN-X2', 'BRG-1', "
            "'2026-12-31')",
            "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (95100, 9511, 1, 1)",
            "insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (95100, 9512, 1, 1)",
            "insert into ARRefund (ARRefundID, InvoiceNo, InvoiceDate, CustomerID, ARInvoiceID, InvoiceAmount, Rate, "
            "FiscalRate, Description, InclusiveTax, CustomerIsTaxable) values (1001, 'SR-1001', '2026-06-20', 9501, "
            "901, 1000, 1, 1, 'Rusak', 0, 1)",
            "insert into ARRefDet (ARRefundID, Seq, ItemNo, ItemOvDesc, Quantity, BruttoUnitPrice, UnitPrice, "
            "ItemDiscPC, ItemHistID) values (1001, 0, 'BRG-1', 'Kertas', 2, 500, 500, '', 95100)",
            // A receipt paying the invoice with two discount lines and a down payment on the order.
            "insert into ARPmt (PaymentID, SequenceNo, BankAccount, PaymentDate, ChequeNo, ChequeAmount, "
            "DiscountAmount, Rate, BillToID, Description, FiscalPmt, Void) values (1101, 'CR-1101', '1-1951', "
            "'2026-06-25', 'BG-95', 1500, 30, 1, 9501, 'Pelunasan', 0, 0)",
            "insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount, DiscTakenAmount, "
            "PPH23Amount) values (1101, 0, 9511, 901, 1000, 30, 0)",
            "insert into ARInvPmt_Disc (InvPmtID, Seq, Discount, DiscAccountID) values (9511, 0, 20, '4-9510')",
            "insert into ARInvPmt_Disc (InvPmtID, Seq, Discount, DiscAccountID) values (9511, 1, 10, '4-9511')",
            "insert into ARSOPmt (PaymentID, SOID, Seq, PaymentAmount, SOPmtID) values (1101, 701, 1, 500, 9521)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromUtf8(sql));
    }

    // The template's layout built again from its rows as they now stand, and stored.
    void RebuildLayout(int type)
    {
        const int id = TemplateOf(type);
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TAccessFRF converter(type);
        std::unique_ptr<TTemplateBuilder> builder = CreateDefaultLayoutBuilder(type);
        auto* create = dynamic_cast<TCreateTemplate*>(builder.get());
        ASSERT_NE(create, nullptr);
        create->BuildLayout(q, id, &converter);
        TemplateStore::StoreLayout(q, id, converter.LayoutBytes());
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The stored layout of a template, attached to the company and printed for one document;
    // the function library answers as the printing side offers it.
    QMap<QString, QStringList> Print(int type, const QString& keyVariable, int id)
    {
        TfrxReport r;
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(TemplateOf(type)));
        q.ExecQuery();
        EXPECT_FALSE(q.Eof());
        const QByteArray bytes = q.Eof() ? QByteArray() : q.Fields(0).AsBytes();
        q.Close();
        r.LoadFromString(QString::fromUtf8(bytes));
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(keyVariable, id);
        // The printed-form functions (amounts in words, discounts, tax rounding, tokens, months)
        // are the program's own, known to every report from start-up.
        QMap<QString, QStringList> objects;
        try {
            r.PrepareReport();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "type " << type << ": " << e.what();
            return objects;
        }
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    objects[it.Style->Name] << it.Text;
        return objects;
    }
};

const QString RowColumns = QStringLiteral(
    "Caption||'|'||DefaultCaption||'|'||Screen||EnableScreen||Print||DefaultPrint||EnablePrint||'|'||ShowLabel||"
    "ShowField||'|'||LabelX||','||LabelY||','||LabelDX||','||LabelDY||'|'||FieldX||','||FieldY||','||FieldDX||','||"
    "FieldDY||'|'||LabelFrame||'/'||FieldFrame||'|'||coalesce(FieldData,'<null>')||'|'||FieldType");

// Rows per section of every form of these families in a new company, and the page each
// layout prints on.
TEST_F(SalesFormLayoutTest, NewCompanyHoldsEverySalesFormWithItsRowsAndPage)
{
    CreateDefaults();
    const struct {
        int Type;
        const char* Sections;
        int PaperSize;
        const char* Datasets;
    } cases[] = {
        {1, "0:6,1:9,2:27,3:16,5:10", 256, "qryCompany,qrySOMaster,qrySODetail"},
        {2, "0:5,1:5,2:30,3:18,5:10", 256, "qryCompany,qrySIARInv,qrySIARInvDet"},
        {3, "0:4,1:9,2:28,3:14,5:10", 256, "qryCompany,qryARRefund,qryARRefDetail"},
        {9, "0:15,2:3,3:14", 1, "qryCompany,qrySIARInv,qrySIARInvDet"},
        {11, "0:9,1:8,2:13,3:11,5:8", 1, "qryCompany,ARPmt,ARInvPmt,qryARPaymentSO"},
        {17, "0:18,2:4,3:22", 1, "qryCompany,qrySIARInv,qrySIARInvDet"},
        {27, "0:6,1:6,2:26,3:14,5:10", 256, "qryCompany,qryQuoteMaster,qryQuoteDetail"},
    };
    for (const auto& c : cases) {
        const int id = TemplateOf(c.Type);
        ASSERT_GT(id, 0) << c.Type;
        EXPECT_EQ(Q(QStringLiteral("select Section || ':' || count(*) from TemplDet where TemplateID=%1 group by "
                                   "Section order by Section")
                        .arg(id))
                      .join(QLatin1Char(',')),
                  QString::fromLatin1(c.Sections))
            << "type " << c.Type;
        // Every row was positioned, and no row kept its screen default apart from its switch; only
        // the signature boxes name their font (the one their lines fit in).
        EXPECT_EQ(Text(QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and (ShowLabel is null or "
                                      "DefaultScreen<>Screen or (FontSize<>0 and not (FontSize = 9 and FieldData "
                                      "containing '__________')))")
                           .arg(id)),
                  QStringLiteral("0"))
            << "type " << c.Type;
        TfrxReport r;
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(id));
        q.ExecQuery();
        ASSERT_FALSE(q.Fields(0).IsNull()) << c.Type;
        r.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
        q.Close();
        QStringList names;
        for (TfrxComponent* o : r.DataPage(true)->Objects())
            if (qobject_cast<TfrxIBXQuery*>(o))
                names << o->Name();
        EXPECT_EQ(names.join(QLatin1Char(',')), QString::fromLatin1(c.Datasets)) << "type " << c.Type;
        TfrxReportPage* page = nullptr;
        for (TfrxPage* p : r.Pages())
            if ((page = qobject_cast<TfrxReportPage*>(p)))
                break;
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PaperSize(), c.PaperSize) << "type " << c.Type;
    }
    // The tax invoices print neither the company's name nor its address from the template row.
    EXPECT_EQ(Q(QStringLiteral("select TemplateType||':'||PrintCompanyName||PrintCompanyAdd||UseLogo from Template "
                               "where TemplateType in (9, 17) order by TemplateType")),
              (QStringList{QStringLiteral("9:000"), QStringLiteral("17:000")}));
}

// The rows that tell the members apart, as each writes them.
TEST_F(SalesFormLayoutTest, EachMemberWritesItsOwnRows)
{
    CreateDefaults();
    const struct {
        int Type, Section, Seq;
        QString Row;
    } cases[] = {
        // Delivery order: prices hidden, taxes and balance never printable, the amount in words off.
        {2, 0, 3,
         QStringLiteral("Delivery Date|Delivery D&ate|11111|11|470,80,100,15|470,95,100,15|15/15|[Invoice Date]|9")},
        {2, 1, 0, QStringLiteral("Terms|Ter&ms|01001|11|30,190,100,15|30,205,100,15|15/15|[Terms]|1")},
        {2, 1, 4, QStringLiteral("Warehouse|Warehouse|00001|11|30,190,100,15|30,205,100,15|15/15|[Warehouse]|1")},
        {2, 2, 3, QStringLiteral("Unit Price|Unit Price|01001|11|30,225,40,15|30,240,40,15|15/5|[Unit Price]|7")},
        {2, 3, 5, QStringLiteral("Tax 1|[Tax 1 Name] :|00000|11|470,380,100,15|570,380,100,15|15/15|[Tax 1 Amount]|7")},
        {2, 3, 11, QStringLiteral("Payment|Payment :|00000|11|470,470,100,15|570,470,100,15|15/15|[Down Payment]|7")},
        {2, 3, 13, QStringLiteral("Say|Say|00001|11|30,320,62,15|95,320,365,15|0/15|[Say]|1")},
        // Sales order: salesman beside the number, estimated freight, a payment row never shown.
        {1, 0, 1,
         QStringLiteral("Order by|&Order by|10111|11|30,90,200,15|30,105,200,75|15/15|[Customer Name]\r"
                        "[Address 1]\r[Address 2]\r[City] [Zip Code]\r[State/Province] [Country]|1")},
        {1, 0, 5, QStringLiteral("Salesman|&Salesman|10111|11|590,120,100,15|590,135,100,15|15/15|[Salesman]|1")},
        {1, 1, 3, QStringLiteral("Ship Date|&Ship Date|11111|11|30,190,100,15|30,205,100,15|15/15|[Ship Date]|9")},
        {1, 2, 25, QStringLiteral("Shipped|Shipped|00001|11|30,225,30,15|30,240,30,15|15/5|[QtyShipped]|7")},
        {1, 3, 8,
         QStringLiteral("Freight|Estimated Freight :|11111|11|470,425,100,15|570,425,100,15|15/15|[Freight]|7")},
        {1, 3, 10,
         QStringLiteral("Total Order|Total Order :|11111|11|470,455,100,15|570,455,100,15|15/15|[Invoice Amount]|7")},
        {1, 3, 11, QStringLiteral("Payment|Payment :|00000|11|470,470,100,15|570,470,100,15|15/15|[Down Payment]|7")},
        // Quotation: salesman in the header and again in the cells.
        {27, 0, 2,
         QStringLiteral("Quote To|&Quote To|11111|11|240,90,200,15|240,105,200,75|15/15|[Ship to 1]\r[Ship to 2]"
                        "\r[Ship to 3]\r[Ship to 4]\r[Ship to 5]|1")},
        {27, 0, 4,
         QStringLiteral("Quote Number|Quote Nu&mber|10111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Number]|1")},
        {27, 1, 2, QStringLiteral("Salesman|Salesman|00001|11|30,190,100,15|30,205,100,15|15/15|[Salesman]|1")},
        {27, 3, 11, QStringLiteral("Say|Say|00111|11|30,320,62,15|95,320,365,15|0/15|[Say]|1")},
        // Sales return: number first, no ship-to block, its own cells.
        {3, 0, 2, QStringLiteral("SR Number|S&R No.|10111|11|470,80,100,15|470,95,100,15|15/15|[Invoice Number]|1")},
        {3, 0, 3, QStringLiteral("Return Date|&Date|11111|11|590,80,100,15|590,95,100,15|15/15|[Invoice Date]|9")},
        {3, 1, 0,
         QStringLiteral("Sales Inv.No.|Sales &Inv.No.|10111|11|30,190,150,15|30,205,150,15|15/15|[Sales Inv No]|1")},
        {3, 1, 6, QStringLiteral("Rate|Rate|00111|11|30,190,60,15|30,205,60,15|15/15|[Rate]|7")},
        {3, 3, 8,
         QStringLiteral("Total Return|Total Return :|11111|11|470,425,100,15|570,425,100,15|15/15|[Invoice Amount]|7")},
        // Customer receipt: its own header, cells and invoice columns; footer 100 units lower.
        {11, 0, 0, QStringLiteral("Title|Cust. Receipt|11111|10|460,20,250,36|0,0,0,0|2/15|<null>|1")},
        {11, 0, 8,
         QStringLiteral("Project |Pro&ject :|10001|11|253,150,213,15|253,165,213,15|15/15|[Project No], "
                        "[Project Name]|1")},
        {11, 1, 4,
         QStringLiteral("from Credit|Apply from Credit|00001|11|30,190,100,15|30,205,100,15|15/15|[Apply From "
                        "Credit]|5")},
        {11, 2, 6, QStringLiteral("Owing|Owing|11111|11|30,225,100,15|30,240,100,15|15/5|[Invoice Owing]|7")},
        {11, 3, 2,
         QStringLiteral("Tot.Payment|   Total Payment: |11111|11|470,450,100,15|570,450,100,15|15/15|[[Cheque "
                        "Amount]-[OverPay]]|7")},
        {11, 3, 9, QStringLiteral("Paid By|Paid By|00111|01|0,0,0,0|210,540,88,54|0/0|Paid By\r__________\rDate:|1")},
        {11, 5, 0, QStringLiteral("Cust. Phone|Customer Phone|00001|01|0,0,0,0|225,518,114,13|15/15|[Phone]|1")},
        // Tax invoices: fixed Indonesian texts, footnote marks by currency.
        {9, 0, 1,
         QStringLiteral("No.Faktur Pjk|Kode dan Nomor Seri Faktur Pajak  : |00111|11|44,98,250,15|295,98,200,15|"
                        "0/0|[Inv Tax Code]-[Inv Tax No]|1")},
        {9, 0, 8,
         QStringLiteral("Tgl.Serah|Tanggal Penyerahan/Pembayaran *):|00001|11|43,220,242,15|295,220,125,15|0/0|"
                        "[DAYOF([Tax Date])] [GETSTRMONTH([MONTHOF([Tax Date])], 'mmmm', 1)] [YEAROF([Tax "
                        "Date])]|1")},
        {17, 0, 8,
         QStringLiteral("Tgl.Serah|Tanggal Penyerahan/Pembayaran **):|00001|11|43,220,242,15|295,220,125,15|"
                        "0/0|[DAYOF([Tax Date])] [GETSTRMONTH([MONTHOF([Tax Date])], 'mmmm', 1)] [YEAROF([Tax "
                        "Date])]|1")},
        {9, 0, 9, QStringLiteral("Data Pembeli|PEMBELI BKP/ PENERIMA JKP|00111|10|48,248,380,15|0,0,0,0|0/0|<null>|1")},
        {9, 2, 2,
         QStringLiteral("Amount|Harga Jual / Penggantian / Uang\rmuka / Termin (Rp.)|00111|11|30,360,286,32|"
                        "30,390,286,18|15/5|[Amount]|7")},
        {17, 0, 17,
         QStringLiteral("Caption 3|Harga Jual / Penggantian / Uang\rmuka / Termin|00111|10|435,360,284,30|"
                        "0,0,0,0|15/0|<null>|1")},
        {17, 2, 3, QStringLiteral("Amount|Rp.|00111|11|30,390,142,16|30,390,142,18|7/5|<null>|7")},
        {9, 3, 0,
         QStringLiteral("Sub Total|Harga Jual / Penggantian / Uang Muka / Termin  *) |00111|11|36,591,398,20|"
                        "434,591,285,20|7/7|[SubTot_]|7")},
        {17, 3, 7, QStringLiteral("Total| |00111|01|0,0,0,0|577,665,142,20|15/15|[Grand Total Base_]|7")},
        {17, 3, 15,
         QStringLiteral("Fiscal Rate|Kurs: |00101|01|42,834,64,14|42,848,380,14|2/0|Nilai tukar kurs: Rp. "
                        "[Fiscal Rate] / 1 [Currency]|1")},
        {9, 3, 13, QStringLiteral("Coret|*) Coret yang tidak perlu|00111|10|37,882,191,14|0,0,0,0|0/0|<null>|1")},
        {17, 3, 21, QStringLiteral("Coret|**) Coret yang tidak perlu|00111|10|37,927,191,14|0,0,0,0|0/0|<null>|1")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QStringLiteral("select %1 from TemplDet where TemplateID=%2 and Section=%3 and Seq=%4")
                        .arg(RowColumns)
                        .arg(TemplateOf(c.Type))
                        .arg(c.Section)
                        .arg(c.Seq)),
                  QStringList{c.Row})
            << "type " << c.Type << " section " << c.Section << " seq " << c.Seq;
}

// Every stored layout prints its document: the header values, the lines in order (a component
// line only under a group item that lists its components), totals, and the texts typed with
// quotes and line breaks exactly as typed.
TEST_F(SalesFormLayoutTest, StoredLayoutsPrintTheirDocuments)
{
    CreateDefaults();
    InsertDocuments();
    // The return prints the serial numbers of its lines.
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=2 and Seq=26")
                   .arg(TemplateOf(3)));
    RebuildLayout(3);
    const struct {
        int Type;
        const char* Key;
        int Id;
        QMap<QString, QStringList> Expected;
    } cases[] = {
        {1,
         "SOID",
         701,
         {{QStringLiteral("MEMO04L"), {QStringLiteral("SO-0701")}},
          {QStringLiteral("MEMO05L"), {QStringLiteral("Budi Santoso")}},
          {QStringLiteral("MEMO20L"),
           {QStringLiteral("BRG-1"), QStringLiteral("GRP-1"), QStringLiteral("BRG-2"), QStringLiteral("GRP-2")}},
          {QStringLiteral("MEMO22L"),
           {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}},
          // 3000 + freight 50 + tax 290 - discount 100.
          {QStringLiteral("MEMO310L"), {QStringLiteral("3,240")}},
          {QStringLiteral("MEMO32L"), {HostileDescription + QStringLiteral("\n ")}}}},
        {27,
         "QuoteID",
         801,
         {{QStringLiteral("MEMO04L"), {QStringLiteral("QT-0801")}},
          {QStringLiteral("MEMO02L"), {QStringLiteral("Kantor Pusat\n\n\n\n")}},
          {QStringLiteral("MEMO20L"), {QStringLiteral("BRG-1"), QStringLiteral("GRP-2")}},
          // prices include tax: 1500 + 0 - 0.
          {QStringLiteral("MEMO310L"), {QStringLiteral("1,500")}}}},
        {2,
         "ARINVOICEID",
         902,
         {{QStringLiteral("MEMO04L"), {QStringLiteral("DO-0902")}},
          {QStringLiteral("MEMO20L"),
           {QStringLiteral("BRG-1"), QStringLiteral("GRP-2"), QStringLiteral("GRP-1"), QStringLiteral("BRG-2")}},
          {QStringLiteral("MEMO22L"),
           {QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")}}}},
        {3,
         "ARRefundID",
         1001,
         {{QStringLiteral("MEMO02L"), {QStringLiteral("SR-1001")}},
          {QStringLiteral("MEMO10L"), {QStringLiteral("SI-0901")}},
          {QStringLiteral("MEMO20L"), {QStringLiteral("BRG-1")}},
          {QStringLiteral("MEMO226L"), {QStringLiteral("SN-X1, SN-X2")}},
          {QStringLiteral("MEMO38L"), {QStringLiteral("1,000")}}}},
        {11,
         "PaymentID",
         1101,
         {{QStringLiteral("MEMO02L"), {QStringLiteral("CR-1101")}},
          {QStringLiteral("MEMO06L"), {QStringLiteral("1,500")}},
          {QStringLiteral("MEMO10L"), {QStringLiteral("1-1951-Bank Uji")}},
          {QStringLiteral("MEMO21L"), {QStringLiteral("SI-0901")}},
          {QStringLiteral("MEMO25L"), {QStringLiteral("3,100")}},
          // 3100 less the return before it: what the receipt paid against.
          {QStringLiteral("MEMO26L"), {QStringLiteral("2,100")}},
          {QStringLiteral("MEMO27L"), {QStringLiteral("1,000")}},
          {QStringLiteral("MEMO29L"), {QStringLiteral("30")}}}},
        {9,
         "ARINVOICEID",
         901,
         {{QStringLiteral("MEMO01L"), {QStringLiteral("010.000-26-12345678")}},
          {QStringLiteral("MEMO03L"), {QStringLiteral("PT Pajak Uji")}},
          {QStringLiteral("MEMO05L"), {QStringLiteral("01.234.567.8-901.000")}},
          {QStringLiteral("MEMO010L"), {HostileName}},
          {QStringLiteral("MEMO012L"), {QStringLiteral("02.111.222.3-444.000")}},
          {QStringLiteral("MEMO21L"), {QStringLiteral("Kertas"), QStringLiteral("Tinta")}},
          {QStringLiteral("MEMO310L"), {QStringLiteral("11 Juni 2026")}}}},
    };
    for (const auto& c : cases) {
        const QMap<QString, QStringList> printed = Print(c.Type, QString::fromLatin1(c.Key), c.Id);
        for (auto it = c.Expected.begin(); it != c.Expected.end(); ++it)
            EXPECT_EQ(printed.value(it.key()), it.value()) << "type " << c.Type << " " << it.key().toStdString() << " "
                                                           << printed.value(it.key())
                                                                  .join(QLatin1Char('|'))
                                                                  .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                                                                  .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                                                  .toStdString();
    }
}

// A receipt prints what each invoice owed as it paid it, just before it: a later receipt or a
// later return leaves a receipt printed again as it was, and the later receipt prints its own.
TEST_F(SalesFormLayoutTest, AReceiptPrintsTheOwingAsAtItsDateWhateverCameLater)
{
    CreateDefaults();
    InsertDocuments();
    const QStringList before = Print(11, QStringLiteral("PaymentID"), 1101).value(QStringLiteral("MEMO26L"));
    EXPECT_EQ(before, QStringList{QStringLiteral("2,100")});
    // Later: a receipt of 500 with 20 of PPh 23, a void one, and a return of 100.
    for (const char* sql : {
             "insert into ARPmt (PaymentID, SequenceNo, BankAccount, PaymentDate, ChequeAmount, Rate, BillToID, Void) "
             "values (1105, 'CR-1105', '1-1951', '2026-06-28', 500, 1, 9501, 0)",
             "insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount, PPH23Amount) values (1105, 0, "
             "9515, 901, 500, 20)",
             "insert into ARPmt (PaymentID, SequenceNo, BankAccount, PaymentDate, ChequeAmount, Rate, BillToID, Void) "
             "values (1106, 'CR-1106', '1-1951', '2026-06-25', 300, 1, 9501, 1)",
             "insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount) values (1106, 0, 9516, 901, 300)",
             "insert into ARRefund (ARRefundID, InvoiceNo, InvoiceDate, CustomerID, ARInvoiceID, InvoiceAmount, Rate, "
             "FiscalRate, InclusiveTax, CustomerIsTaxable) values (1002, 'SR-1002', '2026-06-30', 9501, 901, 100, 1, 1, 0, 1)",
         })
        ExecCommit(QString::fromLatin1(sql));
    // The invoice owes 3100 - 1030 - 520 - 1000 - 100 now.
    EXPECT_EQ(Q(QStringLiteral("select PrimeOwing from GET_VALUE_SI(901)")), QStringList{QStringLiteral("450")});
    EXPECT_EQ(Print(11, QStringLiteral("PaymentID"), 1101).value(QStringLiteral("MEMO26L")), before);
    // 2100 less the 1030 of the first receipt; the return came after it.
    EXPECT_EQ(Print(11, QStringLiteral("PaymentID"), 1105).value(QStringLiteral("MEMO26L")),
              QStringList{QStringLiteral("1,070")});
    const struct {
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        {"select ARInvoiceID, PrimeOwing, BaseOwing from GET_VALUE_SI_ATPAYMENT(901, 1101)",
         {QStringLiteral("901|2100|2100")}},
        {"select PrimeOwing from GET_VALUE_SI_ATPAYMENT(901, 1105)", {QStringLiteral("1070")}},
        // an unknown receipt: the owing now; an unknown invoice: nothing
        {"select PrimeOwing from GET_VALUE_SI_ATPAYMENT(901, -1)", {QStringLiteral("450")}},
        {"select count(*) from GET_VALUE_SI_ATPAYMENT(-1, 1101)", {QStringLiteral("0")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QString::fromLatin1(c.Sql)), c.Rows) << c.Sql;
}

// The procedures the layouts read, on the documents above: amounts to the last rupiah, the
// empty answers of documents without rows, and unknown documents.
TEST_F(SalesFormLayoutTest, ProceduresTheFormsReadAnswerFromTheDocuments)
{
    InsertDocuments();
    ExecCommit(
        QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate) "
                       "values (903, 'SI-0903', 0, 9501, 700, 15000)"));
    ExecCommit(
        QStringLiteral("insert into ARPmt (PaymentID, SequenceNo, BankAccount, ChequeAmount, BillToID, Void) values "
                       "(1102, 'CR-1102', '1-1951', 100, 9501, 1)"));
    ExecCommit(
        QStringLiteral("insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount) values (1102, 0, "
                       "9512, 903, 100)"));
    ExecCommit(
        QStringLiteral("insert into ARPmt (PaymentID, SequenceNo, BankAccount, ChequeAmount, BillToID, Void) values "
                       "(1103, 'CR-1103', '1-1951', 150.5, 9501, 0)"));
    ExecCommit(QStringLiteral("insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount, "
                              "DiscTakenAmount, PPH23Amount) values (1103, 0, 9513, 903, 150.5, 0.25, 10)"));
    const struct {
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        // Lines at net prices, taxable amounts per tax; the down payment includes 10% tax: 300.
        {"select SubTotal, TaxableAmount1, TaxableAmount2, TaxableDP1, TaxableDP2, TotalGFO from GET_AR_SUBTOTAL(901, "
         "1)",
         {QStringLiteral("2000|2000|500|300|0|2000")}},
        {"select TaxableDP1, TaxableDP2 from GET_AR_SUBTOTAL(901, 0)", {QStringLiteral("0|0")}},
        {"select ARId, SubTotal, TaxableDP1 from GET_AR_SUBTOTAL(-5, 1)", {QStringLiteral("-5|0|0")}},
        {"select ItemHistID, SNLine, ExpDateLine from VIEW_SN_BYITEMHIST(95100, 0)",
         {QStringLiteral("95100|SN-X1, SN-X2|2026-12-31")}},
        {"select SNLine from VIEW_SN_BYITEMHIST(95100, 1)", {QStringLiteral("SN-X1\r\nSN-X2")}},
        {"select ItemHistID, SNLine, ExpDateLine from VIEW_SN_BYITEMHIST(null, 0)",
         {QStringLiteral("<null>|<null>|<null>")}},
        {"select ItemHistID, SNLine from VIEW_SN_BYITEMHIST(1, 0)", {QStringLiteral("1|<null>")}},
        // 3100 - (1000 + 30) paid - 1000 returned.
        {"select ARInvoiceID, PrimeOwing, BaseOwing, TotalOwing from GET_VALUE_SI(901)",
         {QStringLiteral("901|1070|1070|1070")}},
        // The void receipt does not count; 700 - (150.5 + 0.25 + 10), at the rate 15000.
        {"select PrimeOwing, BaseOwing from GET_VALUE_SI(903)", {QStringLiteral("539.25|8088750")}},
        {"select count(*) from GET_VALUE_SI(-1)", {QStringLiteral("0")}},
        {"select Invpayment_ID, List_AccNo, List_AccName from GET_DISCACC_CR(9511)",
         {QStringLiteral("9511|4-9510, 4-9511|Potongan Penjualan, Potongan Khusus")}},
        {"select Invpayment_ID, List_AccNo, List_AccName from GET_DISCACC_CR(9513)",
         {QStringLiteral("9513|<null>|<null>")}},
        // 3000 - 100 + 50 + 290.
        {"select SOID, SOAmount from GET_SOAMOUNT(701)", {QStringLiteral("701|3240")}},
        {"select count(*) from GET_SOAMOUNT(-1)", {QStringLiteral("0")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QString::fromLatin1(c.Sql)), c.Rows) << c.Sql;
    // Prices that include tax leave the taxes out of the order's amount.
    ExecCommit(QStringLiteral("update SO set TaxInclusive = 1 where SOID = 701"));
    EXPECT_EQ(Text(QStringLiteral("select SOAmount from GET_SOAMOUNT(701)")), QStringLiteral("2950"));
}

// What an invoice still owes counts what was paid on the invoice itself: cash taken with it (in
// the customer's currency when it went into an account of another), and down payments it uses
// with their tax when the customer deals in the home currency. Amounts of hundreds of billions of
// rupiah keep their values: an invoice's owing, and a down payment with its tax included.
TEST_F(SalesFormLayoutTest, OwingCountsPaymentsTakenWithTheInvoice)
{
    InsertDocuments();
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 951"));
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate, Payment, "
        "DepositTo) values (905, 'SI-0905', 0, 9501, 1100, 1, 400, '1-1951')"));
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate, Payment, "
        "RoundedTax1DP, Tax1Code, Tax1Rate) values (906, 'SI-0906', 0, 9501, 1100, 1, 500, 50, 'T', 10)"));
    ExecCommit(QStringLiteral("insert into ARPmt (PaymentID, SequenceNo, BankAccount, ChequeAmount, BillToID, Void) "
                              "values (1104, 'CR-1104', '1-1951', 100, 9501, 0)"));
    ExecCommit(QStringLiteral("insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount, "
                              "DiscTakenAmount, PPH23Amount) values (1104, 0, 9514, 906, 100, 5, 2)"));
    ExecCommit(QStringLiteral("insert into ARDPDET (ARInvoiceID, DPID, DPSeq, BrutoUnitPrice, TaxCodes, InclusiveTax) "
                              "values (906, 907, 0, 110000000000, 'T', 1)"));
    // A customer in dollars pays with the invoice into the rupiah bank, and one in rupiah into a
    // dollar account.
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(952, 'Dolar Uji', 'USU', 15000)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                              "('1-1952', 'Bank Dolar', 7, 952)"));
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, CurrencyID) values (9502, "
                              "'C-96', 0, 'Dollar Ltd', 952)"));
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate, Payment, "
        "DepositTo, RoundedTax1DP) values (907, 'SI-0907', 0, 9502, 100, 15000, 300000, '1-1951', 1500)"));
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate, Payment, "
        "DepositTo) values (908, 'SI-0908', 0, 9501, 1000000, 15000, 20, '1-1952')"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, Quantity, UnitPrice, TaxableAmount1) "
                              "values (906, 0, 'BRG-1', 1000, 100000000.5, 100000000500)"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, Quantity, UnitPrice, TaxableAmount1) "
                              "values (906, 1, 'BRG-2', 0.3333, 3, 0.9999)"));
    // Hundreds of billions of rupiah, and ten million dollars paid in rupiah.
    ExecCommit(QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, "
                              "Rate) values (909, 'SI-0909', 0, 9501, 150000000000, 1)"));
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, CustomerID, InvoiceAmount, Rate, Payment, "
        "DepositTo) values (910, 'SI-0910', 0, 9502, 12000000, 15000, 150000000000, '1-1951')"));
    const struct {
        const char* Sql;
        QStringList Rows;
    } cases[] = {
        // 1100 less the 400 taken in cash with the invoice.
        {"select PrimeOwing, TotalOwing from GET_VALUE_SI(905)", {QStringLiteral("700|700")}},
        // 1100 less the down payment of 500 and its tax of 50, less the receipt's 100 + 5 + 2.
        {"select PrimeOwing, TotalOwing from GET_VALUE_SI(906)", {QStringLiteral("443|443")}},
        // 300,000 rupiah at 15,000 are 20 dollars; the tax of a down payment is not owed in dollars.
        {"select PrimeOwing from GET_VALUE_SI(907)", {QStringLiteral("80")}},
        // 20 dollars at 15,000 are 300,000 rupiah.
        {"select PrimeOwing from GET_VALUE_SI(908)", {QStringLiteral("700000")}},
        {"select PrimeOwing, BaseOwing from GET_VALUE_SI(909)", {QStringLiteral("150000000000|150000000000")}},
        {"select PrimeOwing, BaseOwing from GET_VALUE_SI(910)", {QStringLiteral("2000000|30000000000")}},
        // 110,000,000,000 with 10% tax included: 100,000,000,000 taxable; 1000 x 100,000,000.50
        // and 0.3333 x 3 as lines.
        {"select SubTotal, TaxableAmount1, TaxableDP1 from GET_AR_SUBTOTAL(906, 1)",
         {QStringLiteral("100000000500.9999|100000000500.9999|100000000000")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q(QString::fromLatin1(c.Sql)), c.Rows) << c.Sql;
}

// Building one of these forms on its own: a second template of a type gets all its rows and its
// layout under the name as typed.
TEST_F(SalesFormLayoutTest, AnotherTemplateOfATypeIsWhole)
{
    CreateDefaults();
    TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
    for (int type : {1, 3, 11, 17}) {
        const int before =
            Text(QStringLiteral("select count(*) from TemplDet where TemplateID=%1").arg(TemplateOf(type))).toInt();
        const int id = module.CreateDefaultTemplate(type, QStringLiteral("Kedua 'baru'"), QString());
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(Text(QStringLiteral("select count(*) from TemplDet where TemplateID=%1").arg(id)).toInt(), before)
            << type;
        EXPECT_EQ(Text(QStringLiteral("select Name from Template where TemplateID=%1").arg(id)),
                  QStringLiteral("Kedua 'baru'"));
        EXPECT_EQ(
            Text(QStringLiteral("select count(*) from Template where TemplateID=%1 and Layout is not null").arg(id)),
            QStringLiteral("1"))
            << type;
    }
}

} // namespace

namespace {

// The tax invoices' tax base block from a sales invoice: the taxable subtotal, the taxable down
// payment it uses (its tax taken off the VAT), the tax base, the VAT, and the luxury-goods tax
// table with the tax-2 base; the foreign form repeats the base and the VAT in rupiah.
TEST_F(SalesFormLayoutTest, TaxInvoicesPrintTheTaxBaseBlockOfTheInvoice)
{
    CreateDefaults();
    InsertDocuments();
    const auto first = [](const QStringList& texts) {
        return texts.isEmpty() ? QString() : texts.first().split(QLatin1Char('\n')).first();
    };
    for (int type : {9, 17}) {
        const QMap<QString, QStringList> p = Print(type, QStringLiteral("ARINVOICEID"), 901);
        const bool foreign = type == 17;
        const auto footer = [&](int localSeq, int foreignSeq) {
            return p.value(QStringLiteral("MEMO3%1L").arg(foreign ? foreignSeq : localSeq));
        };
        // Lines at their taxable amounts: 1000 + 1000.
        EXPECT_EQ(footer(0, 0), QStringList{QStringLiteral("2,000")}) << type;
        // The down payment of 330 with tax included: 300 taxable.
        EXPECT_EQ(footer(2, 4), QStringList{QStringLiteral("300")}) << type;
        EXPECT_EQ(footer(3, 6), QStringList{QStringLiteral("1,700")}) << type;
        // The invoice's VAT of 200 less the 30 of the down payment.
        EXPECT_EQ(footer(4, 8), QStringList{QStringLiteral("170")}) << type;
        // Tax 2 of 100 at 20%: a base of 500 less the down payment's 300; its amount less 60.
        EXPECT_EQ(first(footer(6, 11)), QStringLiteral("20 % ")) << type;
        EXPECT_EQ(first(footer(7, 12)), QStringLiteral(" Rp. 200")) << type;
        EXPECT_EQ(first(footer(8, 13)), QStringLiteral(" Rp. 40")) << type;
        if (foreign) {
            // The rupiah column: ten times the VAT as the base, the VAT itself.
            EXPECT_EQ(p.value(QStringLiteral("MEMO37L")), QStringList{QStringLiteral("1,700")});
            EXPECT_EQ(p.value(QStringLiteral("MEMO39L")), QStringList{QStringLiteral("170")});
        }
    }
    // Without a second tax the table prints its dotted placeholders.
    ExecCommit(QStringLiteral("update ARINV set Tax2Amount = 0, RoundedTax2Amount = 0 where ARInvoiceID = 901"));
    const QMap<QString, QStringList> p = Print(9, QStringLiteral("ARINVOICEID"), 901);
    EXPECT_EQ(first(p.value(QStringLiteral("MEMO36L"))), QStringLiteral("  ........ % "));
    EXPECT_EQ(first(p.value(QStringLiteral("MEMO37L"))), QStringLiteral(" Rp. ..........."));
    EXPECT_EQ(first(p.value(QStringLiteral("MEMO38L"))), QStringLiteral(" Rp. ..........."));
}

// The sales invoice prints its amount in words through the program's own function, in the
// user's language (Indonesian in a new installation, English when the user chose it).
TEST_F(SalesFormLayoutTest, TheSalesInvoicePrintsItsAmountInWords)
{
    CreateDefaults();
    InsertDocuments();
    const Currency amount = Currency::FromString(S(QStringLiteral("select InvoiceAmount from ARINV where ARInvoiceID = 901")));
    ASSERT_NE(amount.Raw(), 0);
    const int setting = ReadLanguageSetting();
    for (int language : {1, 0}) {
        SaveLanguageSetting(language);
        const QMap<QString, QStringList> p = Print(0, QStringLiteral("ARINVOICEID"), 901);
        QStringList texts;
        for (const QStringList& t : p)
            texts << t;
        const QString words = AmountToWords(language == 1, amount);
        ASSERT_FALSE(words.isEmpty());
        EXPECT_TRUE(texts.contains(words)) << words.toStdString() << "\n" << texts.join(QLatin1Char('\n')).toStdString();
    }
    SaveLanguageSetting(setting);
}

// A tax invoice of more pages prints its totals on the last page only.
TEST_F(SalesFormLayoutTest, TaxInvoiceTotalsPrintOnTheLastPageOnly)
{
    CreateDefaults();
    InsertDocuments();
    ExecCommit(
        QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                       "InvoiceAmount, Rate, FiscalRate, Tax1ID, Tax1Code, Tax1Rate, Tax1Amount, RoundedTax1Amount, "
                       "Tax2Amount, RoundedTax2Amount, TaxDate) values (904, 'SI-0904', 0, '2026-07-01', 9501, "
                       "6600, 1, 1, 951, 'T', 10, 600, 600, 0, 0, '2026-07-01')"));
    for (int i = 0; i < 60; ++i)
        ExecCommit(
            QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                           "UnitPrice, ItemDiscPC, TaxCodes, TaxableAmount1, TaxableAmount2) values (904, %1, "
                           "'BRG-1', 'Baris %1', 1, 100, 100, '', 'T', 100, 0)")
                .arg(i));
    const QMap<QString, QStringList> p = Print(9, QStringLiteral("ARINVOICEID"), 904);
    const QStringList subTotals = p.value(QStringLiteral("MEMO30L"));
    ASSERT_GT(subTotals.size(), 1) << "one page only";
    EXPECT_EQ(subTotals.last(), QStringLiteral("6,000"));
    const QStringList vat = p.value(QStringLiteral("MEMO34L"));
    ASSERT_EQ(vat.size(), subTotals.size());
    EXPECT_EQ(vat.last(), QStringLiteral("600"));
    for (qsizetype i = 0; i + 1 < subTotals.size(); ++i) {
        EXPECT_TRUE(subTotals[i].isEmpty() || subTotals[i] == QLatin1String("0")) << i << subTotals[i].toStdString();
        EXPECT_TRUE(vat[i].isEmpty() || vat[i] == QLatin1String("0")) << i << vat[i].toStdString();
    }
}

} // namespace

namespace {

// Every query on the data page of each stored layout, run as the layout stores it over the
// document of its type: each prepares, takes the document's key and finds the document's rows
// (the receipt's down payments on orders included, though no default row prints them).
TEST_F(SalesFormLayoutTest, EveryQueryOfTheStoredLayoutsRunsOverItsDocument)
{
    CreateDefaults();
    InsertDocuments();
    const struct {
        int Type;
        int Id;
        const char* Rows; // query name and row count, in data-page order
    } cases[] = {
        {1, 701, "qryCompany:1,qrySOMaster:1,qrySODetail:4"},
        {2, 902, "qryCompany:1,qrySIARInv:1,qrySIARInvDet:4"},
        {3, 1001, "qryCompany:1,qryARRefund:1,qryARRefDetail:1"},
        {9, 901, "qryCompany:1,qrySIARInv:1,qrySIARInvDet:2"},
        {11, 1101, "qryCompany:1,ARPmt:1,ARInvPmt:1,qryARPaymentSO:1"},
        {17, 901, "qryCompany:1,qrySIARInv:1,qrySIARInvDet:2"},
        {27, 801, "qryCompany:1,qryQuoteMaster:1,qryQuoteDetail:2"},
    };
    for (const auto& c : cases) {
        TfrxReport r;
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(TemplateOf(c.Type)));
        q.ExecQuery();
        r.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
        q.Close();
        QStringList counts;
        for (TfrxComponent* o : r.DataPage(true)->Objects()) {
            auto* query = qobject_cast<TfrxIBXQuery*>(o);
            if (!query)
                continue;
            q.SetSQLText(query->SQLText());
            try {
                q.Prepare();
                for (int i = 0; i < q.ParamCount(); ++i)
                    q.Params(i).SetAsInteger(c.Id);
                int rows = 0;
                for (q.ExecQuery(); !q.Eof(); q.Next())
                    ++rows;
                counts << QStringLiteral("%1:%2").arg(query->Name()).arg(rows);
            } catch (const std::exception& e) {
                counts << QStringLiteral("%1:%2").arg(query->Name(), QString::fromUtf8(e.what()));
            }
            q.Close();
        }
        EXPECT_EQ(counts.join(QLatin1Char(',')), QString::fromLatin1(c.Rows)) << "type " << c.Type;
    }
}

} // namespace

namespace {

// Texts typed into a document that look like the layout's own expressions (brackets, angle
// brackets, braces) print as typed on every form, never evaluated.
TEST_F(SalesFormLayoutTest, TextsThatLookLikeExpressionsPrintAsTyped)
{
    CreateDefaults();
    InsertDocuments();
    const QString typed = QStringLiteral("Harga [Invoice Number] <ReportQuery.\"X\"> {1+1} 100% & 'a'");
    const QString quoted = QString(typed).replace(QLatin1Char('\''), QLatin1String("''"));
    ExecCommit(QStringLiteral("update SO set Description = '%1' where SOID = 701").arg(quoted));
    ExecCommit(QStringLiteral("update PersonData set Name = '%1' where ID = 9501").arg(quoted));
    const QMap<QString, QStringList> so = Print(1, QStringLiteral("SOID"), 701);
    EXPECT_EQ(so.value(QStringLiteral("MEMO32L")).value(0).trimmed(), typed);
    const QMap<QString, QStringList> vat = Print(9, QStringLiteral("ARINVOICEID"), 901);
    EXPECT_EQ(vat.value(QStringLiteral("MEMO010L")), QStringList{typed});
}

} // namespace

// The tax invoices' emphasis, set when the template is made: the invoice number and the
// buyer's tax number bold, the title of the item block and the first footer labels to the
// left, the tax-base labels centred and not bold, and the rate value centred at the foot of
// its cell. The foreign form keeps a rupiah column beside each footer line, so its labels
// go two numbers at a time.
TEST_F(SalesFormLayoutTest, TaxInvoiceLabelsTakeTheirEmphasisWhenTheTemplateIsMade)
{
    struct Case {
        int type;
        QStringList left;
        QStringList centred;
        const char* rate;
        QStringList absent; // rows the form does not print by default: nothing to change
    };
    const Case cases[] = {
        {9,
         {"MEMO08C", "MEMO30C", "MEMO31C", "MEMO32C", "MEMO33C", "MEMO34C"},
         {"MEMO36C", "MEMO37C", "MEMO38C", "MEMO39C", "MEMO311C", "MEMO312C"},
         "MEMO311L",
         {"MEMO08C", "MEMO312C"}},
        {17,
         {"MEMO08C", "MEMO30C", "MEMO32C", "MEMO34C", "MEMO36C", "MEMO38C"},
         {"MEMO311C", "MEMO312C", "MEMO313C", "MEMO314C", "MEMO317C", "MEMO318C"},
         "MEMO317L",
         {"MEMO08C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TdmTemplate module(nullptr, Db.get(), Tr.get(), false);
        const int id = module.CreateDefaultTemplate(c.type, QString(), QString());
        TfrxReport report;
        LoadLayout(id, report);
        ASSERT_FALSE(report.Pages().isEmpty());
        TfrxPage* page = report.Pages().first();
        QStringList absent;
        auto memo = [&](const QString& name) {
            auto* m = dynamic_cast<TfrxMemoView*>(page->FindObject(name));
            if (!m)
                absent << name;
            return m;
        };
        for (const char* name : {"MEMO01L", "MEMO03L"}) {
            SCOPED_TRACE(name);
            if (TfrxMemoView* m = memo(QLatin1String(name)))
                EXPECT_TRUE(m->Font()->Style() & fsBold);
        }
        for (const QString& name : c.left) {
            SCOPED_TRACE(name.toStdString());
            if (TfrxMemoView* m = memo(name))
                EXPECT_EQ(m->HAlign(), haLeft);
        }
        for (const QString& name : c.centred) {
            SCOPED_TRACE(name.toStdString());
            if (TfrxMemoView* m = memo(name)) {
                EXPECT_EQ(m->HAlign(), haCenter);
                EXPECT_FALSE(m->Font()->Style() & fsBold);
            }
        }
        if (TfrxMemoView* rate = memo(QLatin1String(c.rate))) {
            EXPECT_EQ(rate->HAlign(), haCenter);
            EXPECT_EQ(rate->VAlign(), vaBottom);
        }
        EXPECT_EQ(absent, c.absent);
    }
}

namespace {

// A receipt's cells the clerk may switch on print from the receipt: the amount in the customer's
// currency when the bank is in another, the amount to distribute with the existing credit, the
// total owing of its lines, and each line's discount and due dates from the invoice's terms.
TEST_F(SalesFormLayoutTest, ReceiptCellsSwitchedOnPrintFromTheReceipt)
{
    CreateDefaults();
    InsertDocuments();
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 951"));
    ExecCommit(QStringLiteral("insert into TermOPmt (TermID, TermName, DiscDays, NetDays) values (951, '2/10 n30', 10, 30)"));
    ExecCommit(QStringLiteral("update ARINV set TermsID = 951 where ARInvoiceID = 901"));
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(953, 'Dolar Terima', 'USDT', 15000)"));
    ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                              "('1-1953', 'Bank Dolar Terima', 7, 953)"));
    // Ten dollars into the dollar bank from a customer in rupiah, the existing credit applied.
    ExecCommit(QStringLiteral("insert into ARPmt (PaymentID, SequenceNo, BankAccount, PaymentDate, ChequeAmount, Rate, "
                              "BillToID, FiscalPmt, ApplyFromCredit, Void) values (1107, 'CR-1107', '1-1953', "
                              "'2026-06-26', 10, 15000, 9501, 0, 1, 0)"));
    ExecCommit(QStringLiteral("insert into ARInvPmt (PaymentID, Seq, InvPmtID, ARInvoiceID, PaymentAmount) values "
                              "(1107, 0, 9517, 901, 150000)"));
    const int id = TemplateOf(11);
    for (const char* cell : {"Section=1 and Seq in (5, 7)", "Section=2 and Seq in (3, 4)"})
        ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and %2").arg(id).arg(QLatin1String(cell)));
    RebuildLayout(11);
    const auto print = [&](int paymentID) {
        TfrxReport r;
        LoadLayout(id, r);
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(QStringLiteral("PaymentID"), paymentID);
        // The receipt window answers these while it prints.
        for (const char* f : {"function ExistingCredit: Variant", "function TotalSettlement: Variant"})
            r.AddFunction(QString::fromLatin1(f));
        r.OnUserFunction = [](const QString& name, QVariantList&) -> QVariant {
            return name == QLatin1String("EXISTINGCREDIT") ? QVariant(25) : QVariant(0);
        };
        r.PrepareReport();
        QMap<QString, QStringList> objects;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    objects[it.Style->Name] << it.Text;
        return objects;
    };
    const QMap<QString, QStringList> dollars = print(1107);
    EXPECT_EQ(dollars.value(TemplateStore::ValueObjectName(1, 5)), QStringList{QStringLiteral("150,000")});
    EXPECT_EQ(dollars.value(TemplateStore::ValueObjectName(1, 7)), QStringList{QStringLiteral("150,025")});
    const QMap<QString, QStringList> rupiah = print(1101);
    EXPECT_EQ(rupiah.value(TemplateStore::ValueObjectName(1, 5)), QStringList{QStringLiteral("1,500")});
    EXPECT_EQ(rupiah.value(TemplateStore::ValueObjectName(1, 7)), QStringList{QStringLiteral("1,500")});
    EXPECT_EQ(rupiah.value(TemplateStore::ValueObjectName(2, 3)), QStringList{QStringLiteral("20/06/2026")});
    EXPECT_EQ(rupiah.value(TemplateStore::ValueObjectName(2, 4)), QStringList{QStringLiteral("10/07/2026")});
    EXPECT_EQ(rupiah.value(TemplateStore::ValueObjectName(3, 0)), QStringList{QStringLiteral("2,100")});
}

} // namespace

namespace {

// The local tax invoice's tax-base block on an invoice with an untaxed line, an invoice discount
// and a down payment larger than what is left: the discount scaled to the taxable total of the
// first tax over the subtotal, the down payment capped at the subtotal less the discount, the tax
// base never negative; and the seller's confirmation date with the short month name.
TEST_F(SalesFormLayoutTest, TaxInvoiceScalesTheDiscountAndCapsTheDownPayment)
{
    CreateDefaults();
    InsertDocuments();
    ExecCommit(QStringLiteral(
        "insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, InvoiceAmount, Rate, "
        "FiscalRate, Tax1ID, Tax1Code, Tax1Rate, Tax1Amount, RoundedTax1Amount, Tax2Amount, RoundedTax2Amount, "
        "CashDiscount, TaxDate) values (920, 'SI-0920', 0, '2026-07-02', 9501, 1800, 1, 1, 951, 'T', 10, 90, 90, 0, "
        "0, 200, '2026-07-02')"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC, TaxCodes, TaxableAmount1, TaxableAmount2) values (920, 0, 'BRG-1', "
                              "'Kertas', 1, 1000, 1000, '', 'T', 1000, 0)"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC, TaxCodes, TaxableAmount1, TaxableAmount2) values (920, 1, 'BRG-2', "
                              "'Tinta', 1, 1000, 1000, '', '', 0, 0)"));
    ExecCommit(QStringLiteral("insert into ARDPDET (ARInvoiceID, DPID, DPSeq, ItemNo, BrutoUnitPrice, TaxCodes, "
                              "InclusiveTax) values (920, 921, 0, '-1', 3300, 'T', 1)"));
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=0 and Seq=7").arg(TemplateOf(9)));
    RebuildLayout(9);
    // What the procedure gives the form, and the form's own sums over its lines (1000 taxed, 1000 not).
    const QStringList sub = Text(QStringLiteral("select cast(SubTotal as double precision) || '|' || "
                                                "cast(TaxableAmount1 as double precision) || '|' || "
                                                "cast(TaxableDP1 as double precision) from GET_AR_SUBTOTAL(920, 1)"))
                                .split(QLatin1Char('|'));
    ASSERT_EQ(sub.size(), 3);
    const double subTotalAR = sub[0].toDouble(), taxable1 = sub[1].toDouble(), dp = sub[2].toDouble();
    ASSERT_GT(subTotalAR, 0);
    ASSERT_GT(dp, 2000);
    const double lines = 2000;
    const double discount = 200 * taxable1 / subTotalAR;
    const double cappedDP = std::min(dp, lines - discount);
    const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 0); };
    const QMap<QString, QStringList> p = Print(9, QStringLiteral("ARINVOICEID"), 920);
    EXPECT_EQ(p.value(QStringLiteral("MEMO30L")), QStringList{money(lines)});
    EXPECT_EQ(p.value(QStringLiteral("MEMO31L")), QStringList{money(discount)});
    EXPECT_EQ(p.value(QStringLiteral("MEMO32L")), QStringList{money(cappedDP)});
    EXPECT_EQ(p.value(QStringLiteral("MEMO33L")), QStringList{QStringLiteral("0")});
    // The company's confirmation date 5 March 2020, the month in three letters.
    EXPECT_EQ(p.value(QStringLiteral("MEMO07L")), QStringList{QStringLiteral("5 Mar 2020")});
}

} // namespace

// A dictionary field the user places on a sales form prints the document's value: the invoice's
// tax and total amounts behind the "GFO" fields, the order's payment, the return's tax rates and
// the account a receipt is deposited to (an order is paid into no bank: its bank rate is empty).
TEST_F(SalesFormLayoutTest, DictionaryFieldsPlacedOnTheFormsPrintTheDocumentsValues)
{
    CreateDefaults();
    InsertDocuments();
    ExecCommit(QStringLiteral("update SO set PaidAmount = 250 where SOID = 701"));
    ExecCommit(QStringLiteral("update ARRefund set Tax1Rate = 10, Tax2Rate = 20 where ARRefundID = 1001"));
    const struct {
        int Type;
        const char* Key;
        int Id;
        const char* Variable;
        const char* Source; // the value as the document's table holds it
    } cases[] = {
        {0, "ARInvoiceID", 901, "Tax 1 GFO", "select Tax1Amount from ARINV where ARInvoiceID = 901"},
        {0, "ARInvoiceID", 901, "Tax 2 GFO", "select Tax2Amount from ARINV where ARInvoiceID = 901"},
        {0, "ARInvoiceID", 901, "Total GFO", "select InvoiceAmount from ARINV where ARInvoiceID = 901"},
        {1, "SOID", 701, "Payment", "select PaidAmount from SO where SOID = 701"},
        {1, "SOID", 701, "BankRate", nullptr},
        {3, "ARRefundID", 1001, "Tax1Rate", "select Tax1Rate from ARRefund where ARRefundID = 1001"},
        {3, "ARRefundID", 1001, "Tax2Rate", "select Tax2Rate from ARRefund where ARRefundID = 1001"},
        {11, "PaymentID", 1101, "Deposit To", "select BankAccount from ARPmt where PaymentID = 1101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.Type) + " " + c.Variable);
        TfrxReport r;
        LoadLayout(TemplateOf(c.Type), r);
        ASSERT_NE(PlaceVariableOnHeading(r, QLatin1String(c.Variable)), nullptr);
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(QLatin1String(c.Key), c.Id);
        try {
            r.PrepareReport();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        QStringList printed;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text && it.Style->Name == QLatin1String("MemoPlaced"))
                    printed << it.Text.trimmed();
        ASSERT_FALSE(printed.isEmpty());
        if (!c.Source) {
            EXPECT_EQ(printed.first(), QString());
            continue;
        }
        const QString source = Text(QString::fromLatin1(c.Source));
        ASSERT_FALSE(source.isEmpty());
        ExpectPrintedAs(printed.first(), source);
    }
}
