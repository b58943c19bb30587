#pragma once
// A cut-off between two files of one temporary folder: the company (seeded with the ledger
// fixture's chart, currencies, persons, items and warehouses) and a new file with the bare
// structure, and the run's context over both.

#include "transfer/CutOffContext.h"
#include "transfer/CutOffUnit.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cutofftest {

// Connection data for files on this computer (embedded engine).
TDBInfo LocalInfo(const QString& databaseName);

// The rows of a statement on a file in a connection of its own, columns joined with '|'.
QStringList Rows(const QString& path, const QString& sql);
QString Scalar(const QString& path, const QString& sql);
void Exec(const QString& path, const QStringList& statements);
// The statement as another user would run it, not waiting for rows held by others.
void ExecNoWait(const QString& path, const QString& sql);
// A file with the structure of a company and nothing in it.
void CreateBareCompany(const QString& path);

class CutOffTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The context over the company and the new file (made bare and connected, its transaction
    // started).
    void OpenContext(bool withNewFile = true);
    // The company's item and ledger histories rebuilt and committed, as the cut-off reads them.
    void RebuildOldHistories();
    // A driver over the company made ready to run: its log in the company's folder, the date, the
    // costing method read and the new file named.
    void PrepareDriver(TCutOff& driver, const QString& fileName = QStringLiteral("company1.fdb"),
                       const QDate& date = QDate(2026, 6, 30));

    testsupport::TempCompany Company;
    QString OldPath;
    QString NewPath;
    std::unique_ptr<TReffCutOff> Context;
};

// One line of a voucher: debit positive, credit negative, in the account's currency (the dollar
// bank's and the dollar receivable's in dollars).
struct VoucherLine {
    const char* account;
    const char* amount;
    int dept = 0;
    int project = 0;
    int person = 0;
};

// The company with a year of books written through the voucher module: sales and expenses on a
// department and a project, a dollar bank, a customer's and a vendor's balance.
class CutOffBooksTest : public CutOffTest {
protected:
    void SetUp() override;
    // A voucher saved through the voucher module, as a clerk enters it.
    void Voucher(const QDate& date, std::initializer_list<VoucherLine> lines);
    void Books();
    // What both files must agree on at the date, read by plain statements: the trial balance
    // per account, the year's profit and loss per project and department, every person's balance.
    static QStringList Balances(const QString& path, const QDate& date);
    // Stock written as a clerk writes it: an adjustment of one line (no value keeps the
    // quantity's cost), a transfer of one item.
    void Adjust(const QDate& date, int warehouse, const char* item, int quantity, const char* value = nullptr);
    void Transfer(const QDate& date, int from, int to, const char* item, int quantity);
    // Two items in three warehouses, bought at changing costs, issued and moved before 30 June.
    void Stock();
    // What the two files must agree on for the items: quantity per warehouse, quantity and value
    // on hand, and the cost of taking 1, 5, 9 and all units at the date (the cost layers).
    static QStringList ItemState(const QString& path, const QDate& date);

    // Sales written as a clerk writes them, before 30 June 2026: rupiah invoices of the first and
    // both taxes, a dollar invoice with its tax, an untaxed dollar invoice, receipts in part
    // (withholding PPh 23, a discount, a fiscal receipt of a dollar invoice's tax) and one in
    // full, and an overpayment of which a later receipt uses a part. The invoice numbers are SI-1
    // to SI-5.
    void SalesBooks();
    // The clerk's rights, the taxes (10% and 20% sales taxes, 2% PPh 23) and the service item
    // the sales documents take.
    void SalesSetup();
    // A sales invoice of the service item at a date: quantity, price and the taxes it carries
    // ("P" the first, "PB" both, "" none); its id.
    int SalesInvoice(const char* number, int customer, const QDate& date, const char* quantity, const char* price,
                     const char* taxCodes, const char* rate = nullptr);
    // A receipt at a date paying the invoice that much (fiscal: of its tax part), with PPh 23
    // withheld and a discount when asked.
    void SalesReceipt(const char* number, int customer, const QDate& date, int invoice, const char* amount, bool fiscal = false,
                      bool pph23 = false, const char* discount = nullptr);
    // Every invoice owing at the date in either figure, by plain statements: number, customer,
    // owing and fiscal owing.
    static QStringList Owings(const QString& path, const QDate& date);
    struct InvoiceOwing {
        QString Number;
        int Customer = 0;
        int CurrencyId = 0;
        Currency Owing;
        Currency OwingDC;
    };
    // Every sales invoice by the date with its owing there (each asked on its own).
    static std::vector<InvoiceOwing> InvoiceOwings(const QString& path, const QDate& date);
    // The receivable accounts at the date against what the invoices owe: the rupiah receivable's
    // balance less the rupiah invoices' owing and the dollar invoices' tax part, the dollar
    // receivable's dollars less the dollar invoices' owing, each with the overpayments left on it
    // added back (both 0 when they agree).
    static QStringList ReceivableAgainstOwing(const QString& path, const QDate& date);
    // The ledger at the date per account (the dollars of the dollar accounts beside the rupiah:
    // what a document in dollars posts on a rupiah account in dollars is no balance of it) and
    // every person's balance.
    static QStringList Ledger(const QString& path, const QDate& date);

    // A quotation or an order of the service item for the customer at a date, its first line of
    // the quantity at 1,000 (an order may take its line from a quotation); its id.
    int SalesDocument(bool order, const char* number, const QDate& date, const char* quantity, int fromQuotation = 0)
    {
        auto db = testsupport::OpenCompany(OldPath);
        std::unique_ptr<TdmSalesDocument> dm;
        TdmSalesOrder* o = nullptr;
        if (order)
            dm.reset(o = new TdmSalesOrder(nullptr, 1, nullptr, db.get()));
        else
            dm.reset(new TdmQuotation(nullptr, 1, nullptr, db.get()));
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->EnteredNumber = QString::fromLatin1(number);
        dm->SetCustomerID(ledgertest::Customer);
        dm->SetDate(TDateTime::FromQDate(date));
        if (fromQuotation)
            o->CopyQuotations({fromQuotation});
        else
            dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), ledgertest::C("1000"));
        dm->SetLineQuantity(0, ledgertest::C(quantity));
        dm->SaveAndCommit();
        return Scalar(OldPath, QStringLiteral("select %1 from %2 where %3 = '%4'")
                                   .arg(order ? QStringLiteral("SOID") : QStringLiteral("QUOTEID"), order ? QStringLiteral("SO") : QStringLiteral("QUOTATION"),
                                        order ? QStringLiteral("SONO") : QStringLiteral("QUOTENO"), QString::fromLatin1(number)))
            .toInt();
    }
    struct DeliveryLine { const char* item; int warehouse; const char* quantity; };
    // A delivery order of the customer at a date from the warehouse of its first line (the company
    // keeps no warehouse per line); its id.
    int Delivery(const char* number, const QDate& date, std::initializer_list<DeliveryLine> lines)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, true, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.SetWarehouseID(lines.begin()->warehouse);
        for (const DeliveryLine& l : lines) {
            const int i = dm.AppendLine(QString::fromLatin1(l.item));
            dm.SetLineWarehouseID(i, l.warehouse);
            dm.SetLineQuantity(i, ledgertest::C(l.quantity));
        }
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    // An invoice at a date billing a delivery order: its first line that much, the others whole.
    void BillDelivery(const char* number, int delivery, const QDate& date, const char* quantity)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        // The invoice stays in its own warehouse rather than the delivery's.
        const int warehouse = dm.Header().WarehouseID;
        dm.CopyDeliveryOrder(delivery);
        dm.SetWarehouseID(warehouse);
        dm.SetLineQuantity(0, ledgertest::C(quantity));
        for (int i = 0; i < dm.LineCount(); ++i)
            dm.SetLinePrice(i, ledgertest::C("1500"));
        dm.SaveAndCommit();
    }
    // Every delivery-order line with what invoices dated by the date had not billed of it, by
    // plain sums.
    static QStringList Unbilled(const QString& path)
    {
        return Rows(path, QStringLiteral(
            "select m.INVOICENO, m.CUSTOMERID, d.ITEMNO, d.WAREHOUSEID, d.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x join "
            "ARINV i on i.ARINVOICEID = x.ARINVOICEID where x.DOID = m.ARINVOICEID and x.DOSEQ = d.SEQ and i.INVOICEDATE <= '2026-06-30'), 0) "
            "from ARINV m join ARINVDET d on d.ARINVOICEID = m.ARINVOICEID where m.DELIVERYORDER = 1 and d.QUANTITY > coalesce((select "
            "sum(x.QUANTITY) from ARINVDET x join ARINV i on i.ARINVOICEID = x.ARINVOICEID where x.DOID = m.ARINVOICEID and x.DOSEQ = "
            "d.SEQ and i.INVOICEDATE <= '2026-06-30'), 0) order by 1, 3"));
    }
    // What the delivery orders took out of stock, per item and warehouse: quantity and value (their
    // history keeps the unit cost).
    static QStringList DeliveredStock(const QString& path)
    {
        return Rows(path, QStringLiteral("select d.ITEMNO, h.WAREHOUSEID, sum(h.QUANTITY), sum(cast(h.QUANTITY * h.COST as numeric(18, 4))) "
                                         "from ARINV m join ARINVDET d on "
                                         "d.ARINVOICEID = m.ARINVOICEID join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where "
                                         "m.DELIVERYORDER = 1 group by 1, 2 order by 1, 2"));
    }
    // The sales documents dated after the date as they stand, each link by the number of what it
    // points at and the item of the line it points at: headers, lines and down payments used.
    static QStringList AfterDocuments(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER, coalesce(GETFROMOTHER, 0), RATE, FISCALRATE, coalesce(CUSTOMERISTAXABLE, 0), "
            "TAX1ID, TAX2ID, coalesce(INCLUSIVETAX, 0), CASHDISCOUNT, FREIGHT, INVOICEAMOUNT, ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, OWING, "
            "OWINGDC, ARACCOUNT, WAREHOUSEID from ARINV where INVOICEDATE > '2026-06-30' order by 1"));
        rows << Rows(path, QStringLiteral(
            "select i.INVOICENO, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, d.BRUTOUNITPRICE, d.TAXCODES, d.WAREHOUSEID, so.SONO, sl.ITEMNO, "
            "o.INVOICENO, ol.ITEMNO, h.QUANTITY from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID left join SO so on so.SOID = "
            "d.SOID left join SODET sl on sl.SOID = d.SOID and sl.SEQ = d.SOSEQ left join ARINV o on o.ARINVOICEID = d.DOID left join ARINVDET "
            "ol on ol.ARINVOICEID = d.DOID and ol.SEQ = d.DOSEQ left join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where i.INVOICEDATE > "
            "'2026-06-30' order by 1, 2, 3, 9, 11"));
        rows << Rows(path, QStringLiteral(
            "select i.INVOICENO, p.INVOICENO, pl.ITEMNO, pl.TAXCODES, u.BRUTOUNITPRICE from ARDPDET u join ARINV i on i.ARINVOICEID = "
            "u.ARINVOICEID join ARINV p on p.ARINVOICEID = u.DPID join ARINVDET pl on pl.ARINVOICEID = u.DPID and pl.SEQ = u.DPSEQ where "
            "i.INVOICEDATE > '2026-06-30' order by 1, 2"));
        rows << Rows(path, QStringLiteral(
            "select m.SEQUENCENO, m.BILLTOID, m.CHEQUEDATE, m.FISCALPMT, m.BANKACCOUNT, m.CHEQUEAMOUNT, m.RATE, m.OVERPAY, m.OVERPAYUSED, "
            "coalesce(m.APPLYFROMCREDIT, 0), i.INVOICENO, d.PAYMENTAMOUNT, d.TAXPPH23, d.PPH23AMOUNT, d.DISCTAKENAMOUNT, (select list(e.DISCACCOUNTID "
            "|| ':' || e.DISCOUNT) from ARINVPMT_DISC e where e.INVPMTID = d.INVPMTID) from ARPMT m left join ARINVPMT d on d.PAYMENTID = "
            "m.PAYMENTID left join ARINV i on i.ARINVOICEID = d.ARINVOICEID where m.CHEQUEDATE > '2026-06-30' order by 1, 11"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, p.SEQUENCENO, u.AMOUNT from ARPMT_USECREDIT u join ARPMT m on m.PAYMENTID = "
                                          "u.PAYMENTID join ARPMT p on p.PAYMENTID = u.PARENTPAYMENTID where m.CHEQUEDATE > '2026-06-30' order by 1, 2"));
        return rows;
    }
    // A company with open documents at the date and documents of each sales kind after it: SO-1
    // (10 of the service) with its down payment DP-1 of 4,400 received, DO-1 delivering 4 of A;
    // after the date SI-20 billing 2 of DO-1, 3 of SO-1 and a line of its own and using 1,100 of
    // DP-1, DO-5 delivering 1 of B from the second warehouse that SI-21 bills, SI-22 of the dollar customer with both
    // taxes, and DP-2 a second down payment of SO-1.
    void SalesAfterBooks()
    {
        using ledgertest::C;
        Books();
        Stock();
        SalesSetup();
        const int order = SalesDocument(true, "SO-1", QDate(2026, 5, 2), "10");
        auto db = testsupport::OpenCompany(OldPath);
        {
            TdmSalesOrder so(nullptr, 1, nullptr, db.get());
            so.ConnectDatabase();
            so.Open(order);
            so.SetDPAccount(QString::fromLatin1(ledgertest::Accounts::SalesAdvance));
            so.SaveAndCommit();
        }
        const auto downPayment = [&](const char* number, const QDate& date, const char* amount) {
            TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
            dp.IsRegisterEvent = false;
            dp.ConnectDatabase();
            dp.OpenInvoice(-1);
            dp.EnteredInvoiceNo = QString::fromLatin1(number);
            dp.SetInvoiceDate(TDateTime::FromQDate(date));
            dp.CreateDPInvoiceFromOrder(order);
            dp.SetLinePrice(0, C(amount));
            dp.SaveAndCommit();
            return dp.Header().ARInvoiceID;
        };
        const int dp1 = downPayment("DP-1", QDate(2026, 5, 3), "4400");
        db.reset();
        SalesReceipt("CR-1", ledgertest::Customer, QDate(2026, 5, 4), dp1, "4400");
        const int delivery = Delivery("DO-1", QDate(2026, 6, 5), {{"A", 1, "4"}});
        db = testsupport::OpenCompany(OldPath);
        {
            TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QStringLiteral("SI-20");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 5)));
            dm.CopyDeliveryOrder(delivery);
            dm.SetLineQuantity(0, C("2"));
            dm.SetLinePrice(0, C("1500"));
            dm.CopySalesOrder(order);
            dm.SetLineQuantity(1, C("3"));
            const int own = dm.AppendLine(QStringLiteral("S"));
            dm.SetLinePrice(own, C("500"));
            while (dm.DPUseCount() > 0)
                dm.DeleteDPUse(0);
            dm.UseDPInvoices({dp1});
            dm.SetDPUseAmount(0, C("1100"));
            dm.SaveAndCommit();
        }
        db.reset();
        const int later = Delivery("DO-5", QDate(2026, 7, 6), {{"B", 2, "1"}});
        BillDelivery("SI-21", later, QDate(2026, 7, 8), "1");
        SalesInvoice("SI-22", ledgertest::DollarCustomer, QDate(2026, 7, 9), "3", "70.25", "PB", "15250");
        db = testsupport::OpenCompany(OldPath);
        downPayment("DP-2", QDate(2026, 7, 10), "1000");
        db.reset();
        // Receipts after the date: CR-20 pays SI-20 in part with PPh 23 withheld and a discount,
        // CR-21 the dollar invoice in dollars, CR-22 SI-21 with 200 beyond it, and CR-23, dated
        // before CR-22, pays 150 of SI-20 out of CR-22's overpayment.
        const auto invoiceId = [this](const char* number) {
            return Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = '%1'").arg(QLatin1String(number))).toInt();
        };
        SalesReceipt("CR-20", ledgertest::Customer, QDate(2026, 7, 12), invoiceId("SI-20"), "2000", false, true, "50");
        SalesReceipt("CR-21", ledgertest::DollarCustomer, QDate(2026, 7, 13), invoiceId("SI-22"), "100");
        const auto receipt = [&](const char* number, const QDate& date, const char* invoice, const char* amount, const char* cheque,
                                 bool fromCredit) {
            auto company = testsupport::OpenCompany(OldPath);
            TdmARPayment dm(nullptr, company.get(), nullptr, -1, 1);
            dm.IsRegisterEvent = false;
            dm.UseBankNumbering = false;
            dm.OpenData();
            dm.EnteredSequenceNo = QString::fromLatin1(number);
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetChequeDate(TDateTime::FromQDate(date));
            dm.SetPaymentDate(TDateTime::FromQDate(date));
            dm.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
            if (fromCredit)
                dm.SetApplyFromCredit(true);
            dm.SetInvoicePayment(invoiceId(invoice), C(amount));
            dm.SetChequeAmount(C(cheque));
            dm.SaveAndCommit();
        };
        receipt("CR-22", QDate(2026, 7, 20), "SI-21", "1500", "1700", false);
        receipt("CR-23", QDate(2026, 7, 14), "SI-20", "150", "0", true);
        // Returns after the date: SR-30 takes 1 of A back from SI-20's delivered line, SR-31 1 of B
        // without an invoice at 1,200.
        auto company = testsupport::OpenCompany(OldPath);
        const auto salesReturn = [&](const char* number, const QDate& date, const char* invoice) {
            auto dm = std::make_unique<TdmCreditMemo>(nullptr, 1, nullptr, company.get());
            dm->IsRegisterEvent = false;
            dm->ConnectDatabase();
            dm->OpenReturn(-1);
            dm->EnteredNo = QString::fromLatin1(number);
            dm->SetCustomerID(ledgertest::Customer);
            dm->SetInvoiceDate(TDateTime::FromQDate(date));
            if (invoice)
                dm->SetInvoiceID(invoiceId(invoice));
            else
                dm->SetWithoutSI(true);
            return dm;
        };
        auto first = salesReturn("SR-30", QDate(2026, 7, 16), "SI-20");
        const int aLine = Scalar(OldPath, QStringLiteral("select d.SEQ from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID where "
                                                         "i.INVOICENO = 'SI-20' and d.ITEMNO = 'A'")).toInt();
        const int taken = first->AddSourceLine(aLine, false, false);
        first->SetLineQuantity(taken, C("1"));
        first->SaveAndCommit();
        auto free = salesReturn("SR-31", QDate(2026, 7, 17), nullptr);
        const int line = free->AppendLine(QStringLiteral("B"));
        free->SetLineQuantity(line, C("1"));
        free->SetLinePrice(line, C("1200"));
        free->SaveAndCommit();
    }
    // The sales returns after the date as they stand: headers with what they returned against,
    // lines with the item of the line they return and the goods they bring back.
    static QStringList AfterReturns(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select r.INVOICENO, r.CUSTOMERID, r.INVOICEDATE, coalesce(r.WITHOUTSI, 0), i.INVOICENO, i.CUSTOMERID, i.INVOICEAMOUNT, i.OWING, "
            "r.RATE, r.INVOICEAMOUNT, r.TAX1AMOUNT, r.ROUNDEDTAX1AMOUNT, r.CASHDISCOUNT from ARREFUND r left join ARINV i on i.ARINVOICEID = "
            "r.ARINVOICEID where r.INVOICEDATE > '2026-06-30' order by 1"));
        rows << Rows(path, QStringLiteral(
            "select r.INVOICENO, d.ITEMNO, d.QUANTITY, d.BRUTTOUNITPRICE, d.WAREHOUSEID, s.ITEMNO, h.QUANTITY, h.WAREHOUSEID from ARREFDET d "
            "join ARREFUND r on r.ARREFUNDID = d.ARREFUNDID left join ARINVDET s on s.ARINVOICEID = r.ARINVOICEID and s.SEQ = d.INVOICESEQ "
            "left join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where r.INVOICEDATE > '2026-06-30' order by 1, 2"));
        return rows;
    }
};

} // namespace cutofftest
