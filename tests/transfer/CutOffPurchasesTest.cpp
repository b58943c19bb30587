// The purchase documents of a cut-off: requisitions and purchase orders open at the date carried
// with what is left of their lines, later ones whole with their requisition links at the copies,
// receipts of goods not yet billed carried with their stock; a document the new file refuses is
// an error of the run naming it, with nothing of it written. The company is cut through the
// wizard as a clerk runs it and the two files are compared by plain statements.
#include "CutOffFixture.h"
#include "transfer/CutOffForm.h"
#include "transfer/CutOffPurchases.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "rtl/Format.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "core/PreferenceData.h"
#include "vcl/Controls.h"
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>

using namespace cutofftest;

namespace {

Currency C(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
TDateTime D(int y, int m, int d) { return TDateTime::FromQDate(QDate(y, m, d)); }

class CutOffPurchasesTest : public CutOffBooksTest {
protected:
    void SetUp() override
    {
        CutOffBooksTest::SetUp();
        Exec(OldPath, {QStringLiteral("update USERS set REQUISITION_C = 1, REQUISITION_E = 1, POC = 1, POE = 1, RECEIVEITEMC = 1, "
                                      "RECEIVEITEME = 1, PURCHASEC = 1, PURCHASEE = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, DMC = 1, DME = 1 where USERID = 1"),
                       QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values "
                                      "(1, 'P', 10, '2201', '1601', 'PPN')"),
                       QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(ledgertest::Vendor),
                       QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (70, 'Retur Pembelian', 7)"),
                       QStringLiteral("update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10 where ITEMNO = 'A'"),
                       QStringLiteral("update ITEM set UNIT1 = 'M3' where ITEMNO = 'B'"),
                       QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD) values ('C', 'Kapur', 0, "
                                      "'SAK', 'AVERAGE')"),
                       QStringLiteral("update ITEM set INVENTORYGLACCNT = '%1', COGSGLACCNT = '%2' where ITEMTYPE = 0")
                           .arg(QLatin1String(ledgertest::Accounts::Inventory), QLatin1String(ledgertest::Accounts::COGS))});
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        CutOffBooksTest::TearDown();
    }

    struct Line { const char* item; const char* quantity; const char* unit = nullptr; };
    int Requisition(const char* number, const TDateTime& date, std::initializer_list<Line> lines, bool close = false)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TDMRequisition dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenRequisition(-1);
        dm.CurrentNumber = QString::fromLatin1(number);
        dm.SetReqDate(date);
        for (const Line& l : lines) {
            const int i = dm.AppendLine(QString::fromLatin1(l.item));
            if (l.unit)
                dm.SetLineUnit(i, QString::fromLatin1(l.unit));
            dm.SetLineQuantity(i, C(l.quantity));
        }
        if (close)
            dm.SetClosed(true);
        dm.SaveAndCommit();
        return dm.Header().ReqID;
    }
    void CloseRequisition(int id)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TDMRequisition dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenRequisition(id);
        dm.SetClosed(true);
        dm.SaveAndCommit();
    }
    struct OrderLine { const char* item; const char* quantity; const char* price; const char* taxes = ""; };
    // An order as a clerk enters it: the requisitions' open lines taken in first (their quantities
    // set to the ones given, in order), then lines of its own.
    int Order(const char* number, const TDateTime& date, int vendor, const QStringList& requisitions,
              std::initializer_list<OrderLine> fromRequisitions, std::initializer_list<OrderLine> own, bool close = false)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmPurchaseOrder dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.PONumberText = QString::fromLatin1(number);
        dm.SetVendorID(vendor);
        dm.SetPODate(date);
        if (!requisitions.isEmpty()) {
            dm.ImportRequisitionLines(requisitions);
            int i = 0;
            for (const OrderLine& l : fromRequisitions) {
                EXPECT_EQ(dm.Line(i).ItemNo, QString::fromLatin1(l.item));
                dm.SetLineQuantity(i, C(l.quantity));
                dm.SetLinePrice(i, C(l.price));
                dm.SetLineTaxCodes(i, QString::fromLatin1(l.taxes));
                ++i;
            }
            while (dm.LineCount() > i)
                dm.DeleteLine(dm.LineCount() - 1);
        }
        for (const OrderLine& l : own) {
            const int i = dm.AppendLine(QString::fromLatin1(l.item));
            dm.SetLineQuantity(i, C(l.quantity));
            dm.SetLinePrice(i, C(l.price));
            dm.SetLineTaxCodes(i, QString::fromLatin1(l.taxes));
        }
        dm.SaveAndCommit();
        if (close) {
            dm.SetClosed(true);
            dm.SaveAndCommit();
        }
        return dm.Header().POID;
    }
    // A receipt of goods of the orders' open lines, the quantities cut to the ones given in order
    // (the rest of the lines taken off).
    void Receipt(const char* number, const TDateTime& date, int vendor, const QStringList& orders, std::initializer_list<const char*> quantities)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPInvoice dm(nullptr, true, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(date);
        dm.SetInvoiceNo(QString::fromLatin1(number));
        dm.SetWarehouseID(ledgertest::MainWarehouse);
        dm.GetFromPOs(orders);
        int i = 0;
        for (const char* q : quantities)
            dm.SetLineQuantity(i++, C(q));
        while (dm.LineCount() > i)
            dm.DeleteLine(dm.LineCount() - 1);
        dm.SaveAndCommit();
    }

    // The purchase documents of the company at 30 June 2026.
    void Purchases()
    {
        using namespace ledgertest;
        Books();
        Stock();
        // R-1: 10 A, 4 B; PO-1 orders 6 of its A and 3 B of its own; RI-1 receives 2 of the A.
        Requisition("R-1", D(2026, 5, 10), {{"A", "10"}, {"B", "4"}});
        Order("PO-1", D(2026, 5, 20), Vendor, {QStringLiteral("R-1")}, {{"A", "6", "1000", "P"}}, {{"B", "3", "500.25"}});
        Receipt("RI-1", D(2026, 6, 10), Vendor, {QStringLiteral("PO-1")}, {"2"});
        // PO-2 received whole by RI-2: the order stays behind, the unbilled receipt is carried.
        Order("PO-2", D(2026, 4, 1), Vendor, {}, {}, {{"B", "2.5", "800"}});
        Receipt("RI-2", D(2026, 4, 5), Vendor, {QStringLiteral("PO-2")}, {"2.5"});
        // PO-3 closed by the clerk: nothing of it is open.
        Order("PO-3", D(2026, 5, 25), Vendor, {}, {}, {{"A", "9", "1100"}}, true);
        // R-2 ordered whole only after the date (PO-4), then closed: carried, and closed again.
        const int r2 = Requisition("R-2", D(2026, 5, 1), {{"A", "1.5", "BOX"}});
        Order("PO-4", D(2026, 7, 10), Vendor, {QStringLiteral("R-2")}, {{"A", "1.5", "9000"}}, {});
        CloseRequisition(r2);
        // A fully ordered closed requisition with no later order stays behind.
        Requisition("R-4", D(2026, 3, 1), {{"B", "1"}});
        Order("PO-6", D(2026, 3, 2), Vendor, {QStringLiteral("R-4")}, {{"B", "1", "700"}}, {});
        Receipt("RI-6", D(2026, 3, 3), Vendor, {QStringLiteral("PO-6")}, {"1"});
        // A dollar order; a requisition and an order of C after the date.
        Order("PO-5", D(2026, 6, 15), DollarVendor, {}, {}, {{"A", "3", "12.5"}});
        Requisition("R-3", D(2026, 7, 2), {{"C", "7"}});
        const int po7 = Order("PO-7", D(2026, 7, 3), Vendor, {QStringLiteral("R-3")}, {{"C", "4", "300"}}, {});
        // Receipts after the date: PO-4 whole, 1 of PO-7, which the clerk then closes.
        Receipt("RI-9", D(2026, 7, 12), Vendor, {QStringLiteral("PO-4")}, {"1.5"});
        Receipt("RI-10", D(2026, 7, 13), Vendor, {QStringLiteral("PO-7")}, {"1"});
        {
            auto db = testsupport::OpenCompany(OldPath);
            TdmPurchaseOrder dm(nullptr, 1, nullptr, db.get());
            dm.ConnectDatabase();
            dm.OpenOrder(po7);
            dm.SetClosed(true);
            dm.SaveAndCommit();
        }
        RebuildOldHistories();
    }


    // A purchase invoice of one line as a clerk enters it (tax 1 on the line when taxed); its id.
    int Bill(const char* number, const TDateTime& date, int vendor, const char* item, const char* quantity, const char* price,
             bool taxed, const char* rate = nullptr)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(date);
        dm.SetInvoiceNo(QString::fromLatin1(number));
        dm.SetWarehouseID(ledgertest::MainWarehouse);
        if (rate) {
            dm.SetRate(C(rate));
            dm.SetFiscalRate(C(rate));
        }
        dm.SetTaxes(taxed ? 1 : 0, 0);
        dm.SetInvoiceIsTaxable(taxed);
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, C(quantity));
        dm.SetLinePrice(i, C(price));
        dm.SetLineTaxCodes(i, taxed ? QStringLiteral("P") : QString());
        dm.SaveAndCommit();
        return dm.Header().APInvoiceID;
    }
    // A purchase invoice (or receipt of goods) as a clerk enters it: vendor, date and warehouse,
    // then what the fill adds; its id.
    int Invoice(const TDateTime& date, int vendor, const std::function<void(TdmAPInvoice&)>& fill, bool receipt = false)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPInvoice dm(nullptr, receipt, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(date);
        dm.SetWarehouseID(ledgertest::MainWarehouse);
        fill(dm);
        dm.SaveAndCommit();
        return dm.Header().APInvoiceID;
    }
    static void AddLine(TdmAPInvoice& dm, const char* item, const char* quantity, const char* price, const char* taxes,
                        const QStringList& serials = {})
    {
        const int i = dm.AppendLine(QString::fromLatin1(item));
        dm.SetLineQuantity(i, C(quantity));
        dm.SetLinePrice(i, C(price));
        dm.SetLineTaxCodes(i, QString::fromLatin1(taxes));
        if (!serials.isEmpty())
            dm.SetLineSerialNumbers(i, serials);
    }
    // A purchase return as a clerk enters it: against the invoice's lines (by line number) or,
    // without an invoice, of free lines at a price.
    struct ReturnLine { int invoiceSeq; const char* item; const char* quantity; const char* price = nullptr; };
    int Return(const char* number, const TDateTime& date, int vendor, int invoice, std::initializer_list<ReturnLine> lines)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmDebitMemo dm(nullptr, -1, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OnConfirmReturnAll = [] { return false; };
        dm.EnteredNo = QString::fromLatin1(number);
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(date);
        if (invoice > 0)
            dm.SetInvoiceID(invoice);
        else
            dm.SetWithoutInvoice(true);
        for (const ReturnLine& l : lines) {
            const int i = invoice > 0 ? dm.AddSourceLine(l.invoiceSeq) : dm.AppendLine(QString::fromLatin1(l.item));
            dm.SetLineQuantity(i, C(l.quantity));
            if (l.price)
                dm.SetLinePrice(i, C(l.price));
        }
        dm.SaveAndCommit();
        return dm.Header().APReturnID;
    }
    int Id(const char* sql) const { return Scalar(OldPath, QString::fromLatin1(sql)).toInt(); }
    // Every purchase invoice, receipt and return after the date with its lines, rounded taxes, tax
    // numbers, links (by number and line) and serial numbers, by plain statements.
    static QStringList DocumentsAfter(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select a.INVOICENO, a.SEQUENCENO, a.POSTED, a.INVOICEDATE, a.VENDORID, a.RATE, a.FISCALRATE, a.INVOICEAMOUNT, "
            "coalesce(a.ROUNDEDTAX1AMOUNT, 0), coalesce(a.ROUNDEDTAX2AMOUNT, 0), coalesce(a.INVTAXNO1, ''), coalesce(a.DPAMOUNT, 0), "
            "coalesce(a.ISDPPO, 0), coalesce(a.INVFROMPR, 0) from APINV a where a.INVOICEDATE > '2026-06-30' order by 1, 3"));
        rows << Rows(path, QStringLiteral(
            "select a.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.BRUTOUNITPRICE, coalesce(d.TAXCODES, ''), d.WAREHOUSEID, "
            "coalesce(r.INVOICENO, ''), coalesce(d.RISEQ, 0), coalesce(p.PONO, ''), coalesce(d.POSEQ, 0), (select list(n.SERIALNUMBER "
            "|| ':' || s.QUANTITY) from SNHISTORY s join SERIALNUMBERS n on n.SNID = s.SNID where s.ITEMHISTID = d.ITEMHISTID) "
            "from APINV a join APITMDET d on d.APINVOICEID = a.APINVOICEID left join APINV r on r.APINVOICEID = d.RIID left join PO p "
            "on p.POID = d.POID where a.INVOICEDATE > '2026-06-30' order by 1, 2"));
        rows << Rows(path, QStringLiteral(
            "select a.INVOICENO, m.INVOICENO, u.DPSEQ, u.BRUTOUNITPRICE from APDPDET u join APINV a on a.APINVOICEID = u.APINVOICEID "
            "join APINV m on m.APINVOICEID = u.DPID where a.INVOICEDATE > '2026-06-30' order by 1, 2, 3"));
        rows << Rows(path, QStringLiteral(
            "select r.INVOICENO, r.INVOICEDATE, r.VENDORID, coalesce(r.WITHOUTPI, 0), coalesce(a.INVOICENO, ''), r.INVOICEAMOUNT, "
            "d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, coalesce(d.INVOICESEQ, 0) from APRETURN r left join APINV a on "
            "a.APINVOICEID = r.APINVOICEID join APRETDET d on d.APRETURNID = r.APRETURNID where r.INVOICEDATE > '2026-06-30' "
            "order by 1, 7"));
        return rows;
    }
    // What every serial number has in stock.
    static QStringList SerialStock(const QString& path)
    {
        return Rows(path, QStringLiteral("select n.ITEMNO, n.SERIALNUMBER, sum(s.QUANTITY * s.SNSIGN) from SNHISTORY s join SERIALNUMBERS "
                                         "n on n.SNID = s.SNID group by 1, 2 order by 1, 2"));
    }
    // What each invoice owes at the year's end (every posted invoice, all dates).
    static QStringList OwingLater(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.INVOICENO, o.OWING, o.OWINGDC from APINV a left join OWING_PI('2026-12-31', "
                                         "a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID where a.POSTED = 1 and (o.OWING <> 0 or "
                                         "o.OWINGDC <> 0) order by 1"));
    }

    // The vendor without a tax of its own, and the purchase advance account of the kind an
    // order's down payments take.
    void UntaxedVendorWithOrderAdvances()
    {
        Exec(OldPath, {QStringLiteral("update PERSONDATA set TAX1ID = null where ID = %1").arg(ledgertest::Vendor),
                       QStringLiteral("update GLACCNT set ACCOUNTTYPE = 8 where GLACCOUNT = '%1'")
                           .arg(QLatin1String(ledgertest::Accounts::PurchaseAdvance))});
    }
    // The order's down payments kept on the purchase advance account.
    void TakeDownPayments(int po)
    {
        Exec(OldPath, {QStringLiteral("update PO set DPACCOUNT = '%1' where POID = %2")
                           .arg(QLatin1String(ledgertest::Accounts::PurchaseAdvance))
                           .arg(po)});
    }
    // A payment to a vendor from a bank at a date, its number typed when one is given, what it pays
    // filled in by the caller; its id.
    int VendorPayment(const char* number, const TDateTime& date, const std::function<void(TdmAPCheque&)>& fill,
                      int vendor = ledgertest::Vendor, const char* bank = ledgertest::Accounts::Cash)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.SetVendorID(vendor);
        dm.SetChequeDate(date);
        dm.SetPaymentDate(date);
        dm.SetBankAccount(QString::fromLatin1(bank));
        if (number)
            dm.EnteredSequenceNo = QString::fromLatin1(number);
        fill(dm);
        dm.SaveAndCommit();
        return dm.Header().ChequeID;
    }
    // A payment of part of an invoice; a fiscal one pays its tax in the home currency.
    void Pay(const TDateTime& date, int vendor, int invoice, const char* amount, const char* bank, bool fiscal = false,
             const char* discount = nullptr, int pph23 = 0)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.SetVendorID(vendor);
        dm.SetChequeDate(date);
        dm.SetPaymentDate(date);
        if (fiscal)
            dm.SetFiscalPayment(true);
        dm.SetBankAccount(QString::fromLatin1(bank));
        dm.SetInvoicePayment(invoice, C(amount));
        if (discount)
            dm.SetInvoiceDiscounts(invoice, {{QString::fromLatin1(ledgertest::Accounts::OfficeExpense), C(discount), ledgertest::Dept, 0}});
        if (pph23)
            dm.SetInvoicePPh23(invoice, pph23, QStringLiteral("BP-%1").arg(invoice));
        dm.SetInvoicePayment(invoice, C(amount));
        dm.SaveAndCommit();
    }
    // The payments after the date, row by row, with their withholding and discounts.
    static QStringList PaymentsAfter(const QString& path)
    {
        return Rows(path, QStringLiteral("select c.SEQUENCENO, c.CHEQUEDATE, c.PAYMENTDATE, c.BANKACCNT, c.VENDORID, c.CHEQUEAMOUNT, "
                                         "coalesce(c.FISCALPMT, 0), a.INVOICENO, p.PAYMENTAMOUNT, coalesce(p.TAXPPH23, 0), p.PPH23AMOUNT, "
                                         "p.PPH23RATE, p.PPH23NUMBER, (select list(d.DISCACCOUNT || ':' || d.DISCOUNT || ':' || "
                                         "coalesce(d.DEPTID, 0)) from APINVCHQ_DISC d where d.INVCHQID = p.INVCHQID) from APCHEQ c join "
                                         "APINVCHQ p on p.CHEQUEID = c.CHEQUEID join APINV a on a.APINVOICEID = p.APINVOICEID where "
                                         "coalesce(c.CHEQUEDATE, c.PAYMENTDATE) > '2026-06-30' order by 1, 8"));
    }
    static QStringList OwingAtYearEnd(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.INVOICENO, o.OWING, o.OWINGDC from APINV a left join OWING_PI('2026-12-31', a.APINVOICEID) "
                                         "o on o.APINVOICEID = a.APINVOICEID where a.POSTED = 1 and a.INVOICEDATE <= '2026-06-30' and "
                                         "(o.OWING <> 0 or o.OWINGDC <> 0) order by 1"));
    }
    // Every purchase invoice owing at the date, its owing and tax owing, by the file's procedure.
    static QStringList Owing(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.INVOICENO, a.VENDORID, o.OWING, o.OWINGDC from APINV a left join OWING_PI('2026-06-30', "
                                         "a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID where a.POSTED = 1 and (o.OWING <> 0 or "
                                         "o.OWINGDC <> 0) order by 1"));
    }
    // The payable per vendor and account by the ledger, beside what the vendor's invoices owe.
    static QStringList Payable(const QString& path)
    {
        return Rows(path, QStringLiteral("select h.PERSONID, h.GLACCOUNT, sum(h.PRIMEAMOUNT), (select sum(o.OWING) from APINV a left join "
                                         "OWING_PI('2026-06-30', a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID where a.VENDORID = "
                                         "h.PERSONID and a.POSTED = 1) from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT where "
                                         "g.ACCOUNTTYPE = 13 and h.TRANSDATE <= '2026-06-30' and h.PERSONID is not null group by 1, 2 "
                                         "having sum(h.PRIMEAMOUNT) <> 0 order by 1, 2"));
    }

    // The ledger at the date per account (the amount in the account's own currency only for
    // accounts of another currency: a dollar bill books its dollars on rupiah accounts too), and
    // every person's balance.
    static QStringList Ledger(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT), sum(iif(coalesce(g.CURRENCYID, 1) = 1, 0, h.PRIMEAMOUNT)) "
                                                     "from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT where h.TRANSDATE <= "
                                                     "'2026-06-30' group by 1 having sum(h.BASEAMOUNT) <> 0 or sum(iif(coalesce(g.CURRENCYID, 1) = 1, 0, "
                                                     "h.PRIMEAMOUNT)) <> 0 order by 1"));
        rows << Rows(path, QStringLiteral("select p.ID, b.AMOUNT from PERSONDATA p left join GET_PERSONBALANCE(p.ID, '2026-06-30', "
                                          "'2026-01-01') b on b.ID = p.ID where b.AMOUNT <> 0 order by 1"));
        return rows;
    }

    // The wizard walked with Enter at 30 June 2026 to the new file company1.fdb.
    bool CutThroughTheWizard()
    {
        auto db = testsupport::OpenCompany(OldPath);
        TformCutOff w(nullptr, db.get(), 1, LocalInfo(OldPath));
        w.AfterConstruction();
        w.Driver().GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
        Enter(&w);
        w.edtCutOffDate()->setFocus();
        w.edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w.edtCutOffDate(), QStringLiteral("30/06/2026"));
        for (int page = 1; page <= 5; ++page)
            Enter(&w);
        EXPECT_EQ(w.ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
        w.edtFileName()->selectAll();
        QTest::keyClicks(w.edtFileName(), QStringLiteral("company1.fdb"));
        Enter(&w);
        EXPECT_EQ(w.ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
        LogErrors = w.Driver().GetErrorLog().Errors;
        LogWarnings = w.Driver().GetErrorLog().Warnings;
        const bool succeeded = w.Succeeded();
        Enter(&w);
        return succeeded;
    }
    static void Enter(QWidget* w) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return); }

    // What is left of each requisition and order line on or before the date, worked out by plain
    // sums over the old file: the quantity less what the orders (receipts and bills) took, in
    // base units over the line's ratio.
    static QStringList OpenAtTheDate(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select 'R', m.REQNO, d.ITEMNO, cast(d.QUANTITY - coalesce((select sum(o.QUANTITY * o.UNITRATIO) from PODET o join PO p on "
            "p.POID = o.POID where p.PODATE <= '2026-06-30' and o.REQID = d.REQID and o.REQSEQ = d.SEQ), 0) / d.UNITRATIO as numeric(18,4)) "
            "from REQUISITION m join REQUISITIONDET d on d.REQID = m.REQID where m.REQDATE <= '2026-06-30' and (coalesce(m.ISCLOSED, 0) = 0 or "
            "exists(select 1 from PODET o join PO p on p.POID = o.POID where p.PODATE > '2026-06-30' and o.REQID = d.REQID and o.REQSEQ = d.SEQ)) "
            "order by 2, 3"));
        rows << Rows(path, QStringLiteral(
            "select 'O', m.PONO, d.ITEMNO, cast(d.QUANTITY - coalesce((select sum(i.QUANTITY * i.UNITRATIO) from APITMDET i join APINV a on "
            "a.APINVOICEID = i.APINVOICEID where a.INVOICEDATE <= '2026-06-30' and i.POID = d.POID and i.POSEQ = d.SEQ and i.RIID is null), 0) / "
            "d.UNITRATIO as numeric(18,4)), d.BRUTOUNITPRICE, coalesce(d.TAXCODES, ''), m.VENDORID from PO m join PODET d on d.POID = m.POID "
            "where m.PODATE <= '2026-06-30' and coalesce(d.CLOSED, 0) = 0 order by 2, 3"));
        rows << Rows(path, QStringLiteral(
            "select 'G', a.INVOICENO, d.ITEMNO, cast(d.QUANTITY - coalesce((select sum(i.QUANTITY * i.UNITRATIO) from APITMDET i join APINV b on "
            "b.APINVOICEID = i.APINVOICEID where b.INVOICEDATE <= '2026-06-30' and i.RIID = d.APINVOICEID and i.RISEQ = d.SEQ), 0) / d.UNITRATIO "
            "as numeric(18,4)), d.BRUTOUNITPRICE, d.WAREHOUSEID from APINV a join APITMDET d on d.APINVOICEID = a.APINVOICEID "
            "where coalesce(a.POSTED, 0) = 0 and a.INVOICEDATE <= '2026-06-30' order by 2, 3"));
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const QString& r) { return r.section(QLatin1Char('|'), 3, 3).toDouble() <= 0; }),
                   rows.end());
        return rows;
    }
    // The same lines as the new file holds them (all its documents on or before the date are
    // carried ones).
    static QStringList Carried(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select 'R', m.REQNO, d.ITEMNO, d.QUANTITY from REQUISITION m join REQUISITIONDET d on "
                                                     "d.REQID = m.REQID where m.REQDATE <= '2026-06-30' order by 2, 3"));
        rows << Rows(path, QStringLiteral("select 'O', m.PONO, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, coalesce(d.TAXCODES, ''), m.VENDORID "
                                          "from PO m join PODET d on d.POID = m.POID where m.PODATE <= '2026-06-30' order by 2, 3"));
        rows << Rows(path, QStringLiteral("select 'G', a.INVOICENO, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, d.WAREHOUSEID from APINV a join "
                                          "APITMDET d on d.APINVOICEID = a.APINVOICEID where coalesce(a.POSTED, 0) = 0 and a.INVOICEDATE <= '2026-06-30' "
                                          "order by 2, 3"));
        return rows;
    }
    // The documents after the date, their requisition links by number and line.
    static QStringList After(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select m.REQNO, m.REQDATE, coalesce(m.ISCLOSED, 0), d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT "
                                                     "from REQUISITION m join REQUISITIONDET d on d.REQID = m.REQID where m.REQDATE > '2026-06-30' "
                                                     "order by 1, 4"));
        rows << Rows(path, QStringLiteral("select m.PONO, m.PODATE, m.VENDORID, d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.BRUTOUNITPRICE, "
                                          "r.REQNO, d.REQSEQ from PO m join PODET d on d.POID = m.POID left join REQUISITION r on "
                                          "r.REQID = d.REQID where m.PODATE > '2026-06-30' order by 1, 4"));
        rows << Rows(path, QStringLiteral("select m.PONO, coalesce(m.CLOSED, 0), d.SEQ, coalesce(d.CLOSED, 0), d.QTYRECV from PO m join "
                                          "PODET d on d.POID = m.POID where m.PODATE > '2026-06-30' order by 1, 3"));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, a.INVOICEDATE, a.VENDORID, d.SEQ, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, "
                                          "d.BRUTOUNITPRICE, d.WAREHOUSEID, p.PONO, d.POSEQ from APINV a join APITMDET d on d.APINVOICEID = "
                                          "a.APINVOICEID left join PO p on p.POID = d.POID where coalesce(a.POSTED, 0) = 0 and "
                                          "a.INVOICEDATE > '2026-06-30' order by 1, 4"));
        return rows;
    }

    QStringList Errors, LogErrors, LogWarnings;
    testsupport::ScriptedDialogs Dialogs;
    // The bill's copy renamed away in the new file while the payments after the date are first
    // copied and, when it comes back, renamed back before their second attempt.
    static void HideBillFromFirstPaymentAttempt(TCutOff& driver, const QString& number, bool comesBack)
    {
        driver.BeforeStage = [&driver, number, comesBack, returns = 0](const QString& stage) mutable {
            TIBSQL& q = driver.Context().NewSQL();
            if (stage == QLatin1String("TImport_VPAfter"))
                ExecSQLValues(q, QStringLiteral("update APINV set INVOICENO = '%1X' where INVOICENO = '%1'").arg(number));
            else if (stage == QLatin1String("TImport_PRAfter") && ++returns == 2 && comesBack)
                ExecSQLValues(q, QStringLiteral("update APINV set INVOICENO = '%1' where INVOICENO = '%1X'").arg(number));
            q.Close();
        };
    }
};


// A bill after the date keeps its freight, its printed form and the recurring schedule that made
// it; the job of one of its lines, which the new file lacks, is named among the warnings and the
// line carried without it.
TEST_F(CutOffPurchasesTest, ABillAfterTheDateKeepsItsFreightFormAndScheduleAndNamesAJobTheNewFileLacks)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (71, 'Faktur Pembelian B', 4)"),
                   QStringLiteral("update PROJECT set PDPACCOUNT = '%1' where PROJECTID = %2").arg(QLatin1String(Accounts::Inventory)).arg(Project),
                   QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, LINETYPE) values (201, %1, 1, 'J-1', "
                                  "'Pondasi', 0)")
                       .arg(Project),
                   QStringLiteral("insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERSONID, STATUS) values (5, 'RC-5', "
                                  "'Sewa gudang', 2, %1, 0)")
                       .arg(Vendor)});
    const int bill = Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-70"));
        dm.SetInvoiceIsTaxable(false);
        dm.SetTemplateID(71);
        AddLine(dm, "B", "2", "1000", "");
        dm.SetLineProjectID(0, Project);
        dm.SetLineJobID(0, 201);
        AddLine(dm, "A", "1", "700", "");
        dm.SetFreight(::C("250"), QString::fromLatin1(Accounts::FreightExpense));
    });
    Exec(OldPath, {QStringLiteral("update APINV set RECURRINGID = 5 where APINVOICEID = %1").arg(bill),
                   QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDAMOUNT, ESTIMATEDDATE, STATUS, INVOICEID) values "
                                  "(5, 1, 2950, '2026-07-03', 1, %1)")
                       .arg(bill)});
    const auto header = [](const QString& path) {
        return Rows(path, QStringLiteral("select a.INVOICENO, a.INVOICEAMOUNT, a.FREIGHT, a.FREIGHTACCNT, a.TEMPLATEID, a.RECURRINGID, "
                                         "(select count(*) from RECURRINGDETAIL r where r.ID = a.RECURRINGID and r.INVOICEID = "
                                         "a.APINVOICEID), (select sum(h.BASEAMOUNT) from GLHIST h where h.GLHISTID = a.GLHISTID and "
                                         "h.GLACCOUNT = '%1') from APINV a where a.INVOICENO = 'PI-70'")
                              .arg(QLatin1String(Accounts::FreightExpense)));
    };
    const QStringList old = header(OldPath), later = OwingLater(OldPath);
    ASSERT_EQ(old, QStringList{QStringLiteral("PI-70|2950|250|%1|71|5|1|250").arg(QLatin1String(Accounts::FreightExpense))});
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_PIAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from PROJECTJOB where ID = 201"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver.GetErrorLog().Warnings,
              QStringList{Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), QStringLiteral("PI-70"),
                                                                   Format(CutOffText::STR_JOB_NOT_CARRIED.Text(), {QStringLiteral("1"),
                                                                                                                   QStringLiteral("J-1")})})});
    EXPECT_EQ(header(NewPath), old);
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.SEQ, d.ITEMNO, coalesce(d.PROJECTID, 0), coalesce(d.JOBID, 0) from APITMDET d join APINV a "
                                           "on a.APINVOICEID = d.APINVOICEID where a.INVOICENO = 'PI-70' order by 1")),
              (QStringList{QStringLiteral("1|B|%1|0").arg(Project), QStringLiteral("2|A|0|0")}));
}

// A down payment of an order not yet paid at the date, part of which a bill by the date used,
// owes more than is left of it: carried owing what it owed, only what is left of it still to be
// used, with no error.
TEST_F(CutOffPurchasesTest, AnUnpaidOrderDownPaymentPartlyUsedByTheDateOwesWhatItOwedAndKeepsWhatIsLeft)
{
    using namespace ledgertest;
    Purchases();
    const int po = Order("PO-30", D(2026, 5, 1), Vendor, {}, {}, {{"A", "10", "1000", "P"}});
    Invoice(D(2026, 5, 2), Vendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po);
        dm.SetInvoiceNo(QStringLiteral("DP-1"));
        dm.SetLinePrice(0, ::C("5500"));
    });
    for (const auto& [number, date, quantity, used] : {std::tuple{"PI-30", D(2026, 6, 1), "2", "2200"}, std::tuple{"PI-31", D(2026, 7, 5), "3", "3300"}})
        Invoice(date, Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QString::fromLatin1(number));
            dm.GetFromPOs({QStringLiteral("PO-30")});
            dm.SetLineQuantity(0, ::C(quantity));
            ASSERT_EQ(dm.DownPayments().size(), size_t(1));
            dm.SetDownPaymentRowAmount(0, ::C(used));
        });
    RebuildOldHistories();
    const QStringList documents = DocumentsAfter(OldPath), owing = Owing(OldPath), payable = Payable(OldPath), later = OwingLater(OldPath);
    ASSERT_EQ(owing.filter(QStringLiteral("DP-1|")).size(), 1) << owing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // What is left to use on the order's copy; the rest of what it owed beside it, on the
    // opening-balance item.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.BRUTOUNITPRICE, coalesce(p.PONO, '') from APINV a join APITMDET d on "
                                           "d.APINVOICEID = a.APINVOICEID left join PO p on p.POID = d.POID where a.INVOICENO = 'DP-1' "
                                           "order by d.SEQ")),
              (QStringList{QStringLiteral("-1|3300|PO-30"), QStringLiteral("0|%1|").arg(Scalar(NewPath, QStringLiteral(
                                                                 "select d.BRUTOUNITPRICE from APITMDET d join APINV a on a.APINVOICEID = "
                                                                 "d.APINVOICEID where a.INVOICENO = 'DP-1' and d.ITEMNO = '0' and "
                                                                 "d.BRUTOUNITPRICE > 0")))}));
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(OwingLater(NewPath), later);
}

// A payment dated before its bill, the bill after the date: the bill's copy owes what the bill
// owes, settled at the date by a cut-off payment on the opening-balance equity.
TEST_F(CutOffPurchasesTest, APaymentByTheDateOfABillAfterItLeavesTheBillsCopyOwingWhatTheBillOwes)
{
    using namespace ledgertest;
    Purchases();
    const int bill = Bill("PI-80", D(2026, 7, 5), Vendor, "B", "2", "500", false);
    Pay(D(2026, 6, 20), Vendor, bill, "300", Accounts::Cash);
    Pay(D(2026, 7, 8), Vendor, bill, "200", Accounts::Cash);
    RebuildOldHistories();
    const QStringList later = OwingLater(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    ASSERT_EQ(later, QStringList{QStringLiteral("PI-80|500|0")}) << later.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select c.CHEQUEDATE, coalesce(c.DESCRIPTION, ''), p.PAYMENTAMOUNT, d.DISCACCOUNT, d.DISCOUNT "
                                           "from APCHEQ c join APINVCHQ p on p.CHEQUEID = c.CHEQUEID join APINVCHQ_DISC d on d.INVCHQID = "
                                           "p.INVCHQID join APINV a on a.APINVOICEID = p.APINVOICEID where a.INVOICENO = 'PI-80' and "
                                           "c.CHEQUEDATE <= '2026-06-30'")),
              QStringList{QStringLiteral("2026-06-30|CutOff|0|%1|300").arg(Scalar(NewPath, QStringLiteral("select first 1 GLACCOUNT from "
                                                                                                          "DEFACCNT where NAME = 'OPENING BALANCE EQUITY'")))});
}

// Returns dated by the date of bills after it (the return module takes a return dated before its
// bill, of goods in stock before it or not): each bill's copy owes what the bill owes, the
// return's part settled at the date by a cut-off payment on the opening-balance equity.
TEST_F(CutOffPurchasesTest, AReturnByTheDateOfABillAfterItLeavesTheBillsCopyOwingWhatTheBillOwes)
{
    using namespace ledgertest;
    Purchases();
    const int b = Bill("PI-70", D(2026, 7, 5), Vendor, "B", "2", "500", false);
    Return("PR-70", D(2026, 6, 25), Vendor, b, {{1, "B", "1"}});
    // C has no stock before its bill.
    const int c = Bill("PI-71", D(2026, 7, 6), Vendor, "C", "2", "300", false);
    Return("PR-71", D(2026, 6, 26), Vendor, c, {{1, "C", "1"}});
    RebuildOldHistories();
    const QStringList later = OwingLater(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList stock = ItemState(OldPath, QDate(2026, 12, 31));
    ASSERT_EQ(later, (QStringList{QStringLiteral("PI-70|500|0"), QStringLiteral("PI-71|300|0")})) << later.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), stock);
}

// A return after the date of goods a receipt brought in and a bill by the date billed whole and
// was paid for: neither stays owing, so the return goes back without an invoice, with no error.
TEST_F(CutOffPurchasesTest, AReturnAfterTheDateOfAReceiptBilledWholeByItIsCarriedWithoutAnInvoice)
{
    using namespace ledgertest;
    Purchases();
    const int ri = Invoice(D(2026, 6, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("RI-90"));
        AddLine(dm, "B", "2", "400", "");
    }, true);
    const int bill = Invoice(D(2026, 6, 10), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-90"));
        dm.SetInvoiceIsTaxable(false);
        dm.CopyReceiveItem(ri);
    });
    Pay(D(2026, 6, 12), Vendor, bill, "800", Accounts::Cash);
    Return("PR-90", D(2026, 7, 5), Vendor, bill, {{1, "B", "1"}});
    RebuildOldHistories();
    const QStringList stock = ItemState(OldPath, QDate(2026, 12, 31)), later = OwingLater(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select r.INVOICENO, coalesce(r.WITHOUTPI, 0), r.INVOICEAMOUNT, d.ITEMNO, d.QUANTITY from APRETURN r "
                                           "join APRETDET d on d.APRETURNID = r.APRETURNID where r.INVOICEDATE > '2026-06-30'")),
              QStringList{QStringLiteral("PR-90|1|%1|B|1").arg(Scalar(OldPath, QStringLiteral("select INVOICEAMOUNT from APRETURN where "
                                                                                            "INVOICENO = 'PR-90'")))});
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), stock);
    EXPECT_EQ(OwingLater(NewPath), later);
}

// A down payment billed on an expense line, paid, part of it used by a bill by the date and part
// by one after it: carried with what is left of it on its expense row, its tax in proportion; the
// later bill uses the copy; one after the date copied whole and used by a bill after it.
TEST_F(CutOffPurchasesTest, ADownPaymentOnAnExpenseLineIsCarriedWithWhatIsLeftAndTheLaterBillsUseItsCopy)
{
    using namespace ledgertest;
    Purchases();
    const int dp = Invoice(D(2026, 5, 2), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("DP-E1"));
        dm.SetIsDownPayment(true);
        dm.SetTaxes(1, 0);
        dm.SetInvoiceIsTaxable(true);
        dm.AppendExpense(QString::fromLatin1(Accounts::PurchaseAdvance), ::C("4000"));
    });
    Pay(D(2026, 5, 3), Vendor, dp, "4400", Accounts::Cash);
    for (const auto& [number, date, used] : {std::tuple{"PI-E1", D(2026, 6, 1), "2200"}, std::tuple{"PI-E2", D(2026, 7, 5), "1100"}})
        Invoice(date, Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QString::fromLatin1(number));
            dm.SetTaxes(1, 0);
            dm.SetInvoiceIsTaxable(true);
            AddLine(dm, "B", "2", "1500", "P");
            dm.SetDownPaymentUse(dp, ::C(used));
        });
    const int later = Invoice(D(2026, 7, 6), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("DP-E2"));
        dm.SetIsDownPayment(true);
        dm.SetTaxes(0, 0);
        dm.SetInvoiceIsTaxable(false);
        dm.AppendExpense(QString::fromLatin1(Accounts::PurchaseAdvance), ::C("1000"));
    });
    Invoice(D(2026, 7, 7), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-E3"));
        dm.SetInvoiceIsTaxable(false);
        AddLine(dm, "B", "1", "900", "");
        dm.SetDownPaymentUse(later, ::C("500"));
    });
    RebuildOldHistories();
    {
        TCutOff check(OldPath, nullptr, 1, LocalInfo(OldPath));
        check.SetCutOffDate(QDate(2026, 6, 30));
        EXPECT_EQ(check.KindsNotCarried(), QStringList());
    }
    const QStringList documents = DocumentsAfter(OldPath), owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList owingLater = OwingLater(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // 4,400 less the 2,200 used by the date: 2,000 on the advance and 200 of tax.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, a.INVOICEAMOUNT, a.ROUNDEDTAX1AMOUNT, e.GLACCOUNT, e.GLAMOUNT from APINV a join "
                                           "APINVDET e on e.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-E1'")),
              QStringList{QStringLiteral("DP-E1|2200|200|%1|2000").arg(QLatin1String(Accounts::PurchaseAdvance))});
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), owingLater);
}

// A vendor payment after the date paying a down payment of an order carried at the date, and a
// later one settling part of it with a bill of the order: both copied, the order's copy paid and
// settled as the order was; a down payment of an order paid by the date still stops the run.
TEST_F(CutOffPurchasesTest, PaymentsAfterTheDateOfAnOrdersDownPaymentsAreCopiedOntoTheOrdersCopy)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("update PERSONDATA set TAX1ID = null where ID = %1").arg(Vendor)});
    const int po = Order("PO-40", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    // The advance account of the order's down payments, of the kind an order takes.
    Exec(OldPath, {QStringLiteral("update GLACCNT set ACCOUNTTYPE = 8 where GLACCOUNT = '%1'").arg(QLatin1String(Accounts::PurchaseAdvance)),
                   QStringLiteral("update PO set DPACCOUNT = '%1' where POID = %2").arg(QLatin1String(Accounts::PurchaseAdvance)).arg(po)});
    VendorPayment(nullptr, D(2026, 7, 2), [&](TdmAPCheque& dm) { dm.SetOrderDownPayment(po, ::C("1000")); });
    const int bill = Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-40"));
        dm.SetInvoiceIsTaxable(false);
        dm.GetFromPOs({QStringLiteral("PO-40")});
        dm.SetLineQuantity(0, ::C("2"));
        while (!dm.DownPayments().empty())
            dm.DeleteDownPaymentRow(0);
    });
    VendorPayment(nullptr, D(2026, 7, 9), [&](TdmAPCheque& dm) {
        dm.SetInvoicePayment(bill, ::C("2000"));
        const std::vector<TAPOrderDownPayment> open = dm.OrderDownPayments(po);
        ASSERT_EQ(open.size(), size_t(1));
        dm.SetOrderSettlement(po, open.front().POCheqID, ::C("600"));
    });
    RebuildOldHistories();
    const auto orderPayments = [](const QString& path) {
        return Rows(path, QStringLiteral("select m.SEQUENCENO, m.CHEQUEDATE, m.CHEQUEAMOUNT, p.PONO, c.PAYMENTAMOUNT, (select list(x.SEQUENCENO "
                                         "|| ':' || t.SETLMENTAMOUNT) from APPOCHQ_DET t join APPOCHQ u on u.POCHEQID = t.PARENTPOCHEQID "
                                         "join APCHEQ x on x.CHEQUEID = u.CHEQUEID where t.POCHEQID = c.POCHEQID), coalesce(p.DP, 0), "
                                         "coalesce(p.DPUSED, 0) from APPOCHQ c join APCHEQ m on m.CHEQUEID = c.CHEQUEID join PO p on "
                                         "p.POID = c.POID order by 1"));
    };
    const QStringList old = orderPayments(OldPath), later = OwingLater(OldPath), payments = PaymentsAfter(OldPath);
    ASSERT_EQ(old.size(), 2) << old.join(QLatin1Char(' ')).toStdString();
    {
        TCutOff check(OldPath, nullptr, 1, LocalInfo(OldPath));
        check.SetCutOffDate(QDate(2026, 6, 30));
        EXPECT_EQ(check.KindsNotCarried(), QStringList());
        // Nor where the down payment was paid and is still to be settled.
        check.SetCutOffDate(QDate(2026, 7, 3));
        EXPECT_EQ(check.KindsNotCarried(), QStringList());
    }
    // Cut by the driver: the wizard asks first at the year's end, where the order was paid.
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver.GetErrorLog().Warnings, QStringList());
    EXPECT_EQ(orderPayments(NewPath), old);
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    EXPECT_EQ(OwingLater(NewPath), later);
}

// Down payments vendor payments by the date paid on orders: each carried by a payment of the same
// number at the date with what payments by the date left of it, on the order's copy (an order with
// nothing left of its lines carried for it, closed; one dated after the date copied whole first),
// so that the payments after the date settle the copies; in rupiah and in dollars.
TEST_F(CutOffPurchasesTest, OrderDownPaymentsPaidByTheDateAreCarriedWithWhatIsLeftForThePaymentsAfterItToSettle)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("update PERSONDATA set TAX1ID = null where ID in (%1, %2)").arg(Vendor).arg(DollarVendor),
                   QStringLiteral("update GLACCNT set ACCOUNTTYPE = 8 where GLACCOUNT in ('%1', '%2')")
                       .arg(QLatin1String(Accounts::PurchaseAdvance), QLatin1String(Accounts::DollarPurchaseAdvance))});
    const auto order = [&](const char* number, int vendor, const char* item, const char* quantity, const char* price, const char* account) {
        const int po = Order(number, D(2026, 6, 1), vendor, {}, {}, {{item, quantity, price}});
        Exec(OldPath, {QStringLiteral("update PO set DPACCOUNT = '%1' where POID = %2").arg(QLatin1String(account)).arg(po)});
        return po;
    };
    const auto pay = [&](const TDateTime& date, int vendor, const char* bank, const std::function<void(TdmAPCheque&)>& fill) {
        VendorPayment(nullptr, date, fill, vendor, bank);
    };
    const auto bill = [&](const char* number, const TDateTime& date, const char* orderNo, const char* quantity) {
        return Invoice(date, Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QString::fromLatin1(number));
            dm.SetInvoiceIsTaxable(false);
            dm.GetFromPOs({QString::fromLatin1(orderNo)});
            dm.SetLineQuantity(0, ::C(quantity));
            while (!dm.DownPayments().empty())
                dm.DeleteDownPaymentRow(0);
        });
    };
    const auto settle = [](TdmAPCheque& dm, int po, const char* amount) {
        const std::vector<TAPOrderDownPayment> open = dm.OrderDownPayments(po);
        ASSERT_EQ(open.size(), size_t(1));
        dm.SetOrderSettlement(po, open.front().POCheqID, ::C(amount));
    };
    // PO-40: 1,000 down, 600 of it settled by the date, 300 after it.
    const int po40 = order("PO-40", Vendor, "A", "4", "1000", Accounts::PurchaseAdvance);
    pay(D(2026, 6, 5), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-40");
        dm.SetOrderDownPayment(po40, ::C("1000"));
    });
    const int pi40 = bill("PI-40", D(2026, 6, 10), "PO-40", "2");
    pay(D(2026, 6, 20), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-41");
        dm.SetInvoicePayment(pi40, ::C("2000"));
        settle(dm, po40, "600");
    });
    const int pi41 = bill("PI-41", D(2026, 7, 5), "PO-40", "1");
    pay(D(2026, 7, 9), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-42");
        dm.SetInvoicePayment(pi41, ::C("1000"));
        settle(dm, po40, "300");
    });
    // PO-42 billed whole by the date, its 200 down still unused: carried for it, closed.
    const int po42 = order("PO-42", Vendor, "B", "1", "500", Accounts::PurchaseAdvance);
    pay(D(2026, 6, 6), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-43");
        dm.SetOrderDownPayment(po42, ::C("200"));
    });
    bill("PI-42", D(2026, 6, 15), "PO-42", "1");
    // PO-43: 20 dollars down at 14,000.
    const int po43 = order("PO-43", DollarVendor, "A", "3", "12.5", Accounts::DollarPurchaseAdvance);
    pay(D(2026, 6, 7), DollarVendor, Accounts::DollarBank, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-44");
        dm.SetRate(::C("14000"));
        dm.SetOrderDownPayment(po43, ::C("20"));
    });
    // PO-45 dated after the date, its 100 down paid before it.
    const int po45 = Order("PO-45", D(2026, 7, 2), Vendor, {}, {}, {{"B", "2", "100"}});
    TakeDownPayments(po45);
    pay(D(2026, 6, 28), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-45");
        dm.SetOrderDownPayment(po45, ::C("100"));
    });
    // PO-46: 3,000 down on 4,000, three of its four billed by the date: more down payment left
    // than the one line left comes to.
    const int po46 = order("PO-46", Vendor, "A", "4", "1000", Accounts::PurchaseAdvance);
    pay(D(2026, 6, 2), Vendor, Accounts::Cash, [&](TdmAPCheque& dm) {
        dm.EnteredSequenceNo = QStringLiteral("VP-46");
        dm.SetOrderDownPayment(po46, ::C("3000"));
    });
    bill("PI-46", D(2026, 6, 12), "PO-46", "3");
    RebuildOldHistories();
    // What payments by the date left of each order's down payments, by plain sums; what is left of
    // them at the year's end by the orders' own figures.
    const auto leftAtTheDate = [](const QString& path) {
        return Rows(path, QStringLiteral("select p.PONO, p.VENDORID, sum(r.PAYMENTAMOUNT - coalesce((select sum(t.SETLMENTAMOUNT) from "
                                         "APPOCHQ_DET t join APPOCHQ u on u.POCHEQID = t.POCHEQID join APCHEQ x on x.CHEQUEID = "
                                         "u.CHEQUEID where t.PARENTPOCHEQID = r.POCHEQID and x.CHEQUEDATE <= '2026-06-30'), 0)) from "
                                         "APPOCHQ r join APCHEQ m on m.CHEQUEID = r.CHEQUEID join PO p on p.POID = r.POID where "
                                         "r.PAYMENTAMOUNT > 0 and m.CHEQUEDATE <= '2026-06-30' group by 1, 2 order by 1"));
    };
    const auto leftLater = [](const QString& path) {
        return Rows(path, QStringLiteral("select PONO, coalesce(DP, 0) - coalesce(DPUSED, 0) from PO where coalesce(DP, 0) <> 0 order by 1"));
    };
    const QStringList left = leftAtTheDate(OldPath), later = leftLater(OldPath), payments = PaymentsAfter(OldPath);
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), owingLater = OwingLater(OldPath);
    ASSERT_EQ(left, (QStringList{QStringLiteral("PO-40|%1|400").arg(Vendor), QStringLiteral("PO-42|%1|200").arg(Vendor),
                                 QStringLiteral("PO-43|%1|20").arg(DollarVendor), QStringLiteral("PO-45|%1|100").arg(Vendor),
                                 QStringLiteral("PO-46|%1|3000").arg(Vendor)}));
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(leftAtTheDate(NewPath), left);
    EXPECT_EQ(leftLater(NewPath), later);
    // The copies: same numbers, banks and rates, at the date, on the orders' copies.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.VENDORID, m.CHEQUEDATE, m.BANKACCNT, m.RATE, m.CHEQUEAMOUNT, p.PONO, "
                                           "r.PAYMENTAMOUNT from APCHEQ m join APPOCHQ r on r.CHEQUEID = m.CHEQUEID join PO p on p.POID = "
                                           "r.POID where m.CHEQUEDATE <= '2026-06-30' order by 1")),
              (QStringList{QStringLiteral("VP-40|%1|2026-06-30|%2|1|400|PO-40|400").arg(Vendor).arg(QLatin1String(Accounts::Cash)),
                           QStringLiteral("VP-43|%1|2026-06-30|%2|1|200|PO-42|200").arg(Vendor).arg(QLatin1String(Accounts::Cash)),
                           QStringLiteral("VP-44|%1|2026-06-30|%2|14000|20|PO-43|20").arg(DollarVendor).arg(QLatin1String(Accounts::DollarBank)),
                           QStringLiteral("VP-45|%1|2026-06-30|%2|1|100|PO-45|100").arg(Vendor).arg(QLatin1String(Accounts::Cash)),
                           QStringLiteral("VP-46|%1|2026-06-30|%2|1|3000|PO-46|3000").arg(Vendor).arg(QLatin1String(Accounts::Cash))}));
    // The order billed whole is there for its down payment only: closed, its line as ordered. The
    // one whose line left comes to less than its down payment has the rest of its amount on a
    // closed line of the opening-balance item.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.PONO, coalesce(m.CLOSED, 0), d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, coalesce(d.CLOSED, 0), "
                                           "m.POAMOUNT from PO m join PODET d on d.POID = m.POID where m.PONO in ('PO-42', 'PO-46') order by 1, d.SEQ")),
              (QStringList{QStringLiteral("PO-42|1|B|1|500|1|500"), QStringLiteral("PO-46|0|A|1|1000|0|3000"),
                           QStringLiteral("PO-46|0|0|1|2000|1|3000")}));
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), owingLater);
}

// VP-40 paid 1,000 down on PO-40 by the date under no number of its own; VP-42 after the date
// pays PI-41 and settles 300 of that down payment; VP-43 after the date bears by hand the first
// number of the cut-off series at the date, on the same bank. The down payment is carried under
// the first number of the series neither file holds, VP-42 settles that copy and VP-43 keeps
// its number; cutting the company again at the same date gives an equal file.
TEST_F(CutOffPurchasesTest, APaymentByTheDateWithoutANumberTakesAFreeCutOffNumberThatLaterPaymentsFindAndTwoCutsAgree)
{
    using namespace ledgertest;
    Purchases();
    UntaxedVendorWithOrderAdvances();
    const int po = Order("PO-40", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    TakeDownPayments(po);
    VendorPayment("VP-40", D(2026, 6, 5), [&](TdmAPCheque& dm) { dm.SetOrderDownPayment(po, ::C("1000")); });
    // The payment as an older release or an import left it: no number.
    Exec(OldPath, {QStringLiteral("update APCHEQ set SEQUENCENO = '' where SEQUENCENO = 'VP-40'")});
    const int pi41 = Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-41"));
        dm.SetInvoiceIsTaxable(false);
        dm.GetFromPOs({QStringLiteral("PO-40")});
        dm.SetLineQuantity(0, ::C("1"));
        while (!dm.DownPayments().empty())
            dm.DeleteDownPaymentRow(0);
    });
    VendorPayment("VP-42", D(2026, 7, 9), [&](TdmAPCheque& dm) {
        dm.SetInvoicePayment(pi41, ::C("1000"));
        const std::vector<TAPOrderDownPayment> open = dm.OrderDownPayments(po);
        ASSERT_EQ(open.size(), size_t(1));
        dm.SetOrderSettlement(po, open.front().POCheqID, ::C("300"));
    });
    const int pi43 = Bill("PI-43", D(2026, 7, 10), Vendor, "B", "1", "500", false);
    VendorPayment("CutOff/30062026/0001", D(2026, 7, 12), [&](TdmAPCheque& dm) { dm.SetInvoicePayment(pi43, ::C("500")); });
    RebuildOldHistories();
    // Every payment by number with what it paid on orders and whose down payments it settled (by
    // the settled payment's order and amount), and what it paid of invoices.
    const auto payments = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral(
            "select m.SEQUENCENO, m.CHEQUEDATE, m.BANKACCNT, m.CHEQUEAMOUNT, p.PONO, r.PAYMENTAMOUNT, (select list(x.SEQUENCENO || ':' || "
            "t.SETLMENTAMOUNT) from APPOCHQ_DET t join APPOCHQ u on u.POCHEQID = t.PARENTPOCHEQID join APCHEQ x on x.CHEQUEID = u.CHEQUEID "
            "where t.POCHEQID = r.POCHEQID) from APCHEQ m join APPOCHQ r on r.CHEQUEID = m.CHEQUEID join PO p on p.POID = r.POID order by 1, 5"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, a.INVOICENO, d.PAYMENTAMOUNT from APINVCHQ d join APCHEQ m on m.CHEQUEID = "
                                          "d.CHEQUEID join APINV a on a.APINVOICEID = d.APINVOICEID order by 1, 2"));
        return rows;
    };
    const auto leftLater = [](const QString& path) {
        return Rows(path, QStringLiteral("select PONO, coalesce(DP, 0) - coalesce(DPUSED, 0) from PO where coalesce(DP, 0) <> 0 order by 1"));
    };
    const QStringList owing = Owing(OldPath), owingLater = OwingLater(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList paidAfter = PaymentsAfter(OldPath), later = leftLater(OldPath), stock = ItemState(OldPath, QDate(2026, 12, 31));
    ASSERT_EQ(later, QStringList{"PO-40|700"});
    QStringList files;
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(driver, QString::fromLatin1(name));
        ASSERT_TRUE(driver.Run(nullptr));
        EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
        EXPECT_EQ(driver.GetErrorLog().Warnings, QStringList());
        files << Company.FileInFolder(QString::fromLatin1(name));
    }
    // The old file holds the series' first number: the down payment takes the next; VP-42 settles
    // 300 of it as it did of the old payment.
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select m.SEQUENCENO, r.PAYMENTAMOUNT, (select list(x.SEQUENCENO || ':' || t.SETLMENTAMOUNT) from "
                                           "APPOCHQ_DET t join APPOCHQ u on u.POCHEQID = t.PARENTPOCHEQID join APCHEQ x on x.CHEQUEID = "
                                           "u.CHEQUEID where t.POCHEQID = r.POCHEQID) from APCHEQ m join APPOCHQ r on r.CHEQUEID = m.CHEQUEID "
                                           "order by 1")),
              (QStringList{"|1000|<null>", "VP-42|-300|:300.0000"}));
    EXPECT_EQ(payments(files[0]),
              (QStringList{QStringLiteral("CutOff/30062026/0002|2026-06-30|%1|1000|PO-40|1000|<null>").arg(QLatin1String(Accounts::Cash)),
                           QStringLiteral("VP-42|2026-07-09|%1|700|PO-40|-300|CutOff/30062026/0002:300.0000").arg(QLatin1String(Accounts::Cash)),
                           QStringLiteral("CutOff/30062026/0001|PI-43|500"), QStringLiteral("VP-42|PI-41|1000")}));
    for (const QString& file : files) {
        EXPECT_EQ(PaymentsAfter(file), paidAfter);
        EXPECT_EQ(leftLater(file), later);
        EXPECT_EQ(Owing(file), owing);
        EXPECT_EQ(OwingLater(file), owingLater);
        EXPECT_EQ(Payable(file), payable);
        EXPECT_EQ(Ledger(file), ledger);
        EXPECT_EQ(ItemState(file, QDate(2026, 12, 31)), stock);
    }
    // The second cut: every document by number, what each invoice owes, the ledger per account
    // and the stock per item and warehouse as the first one made them.
    const auto state = [&](const QString& path) {
        QStringList rows = payments(path) + Carried(path) + After(path) + DocumentsAfter(path) + Owing(path) + Ledger(path) +
                           ItemState(path, QDate(2026, 12, 31));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, a.POSTED, a.INVOICEDATE, a.VENDORID, a.INVOICEAMOUNT from APINV a order by 1, 2"));
        return rows;
    };
    const QStringList first = state(files[0]);
    EXPECT_GT(first.size(), 20);
    EXPECT_EQ(state(files[1]), first);
}

// What each invoice owes at the date, a down payment's owing carried apart (on an invoice of the
// cut-off series named in its description) counted on it.
static QStringList OwingWithApart(const QString& path)
{
    return Rows(path, QStringLiteral("select coalesce(m.INVOICENO, a.INVOICENO), a.VENDORID, sum(o.OWING), sum(o.OWINGDC) from APINV a "
                                     "left join OWING_PI('2026-06-30', a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID left join APINV m "
                                     "on a.INVOICENO starting with 'CutOff/' and a.DESCRIPTION containing ('''' || m.INVOICENO || ''':') and m.VENDORID = "
                                     "a.VENDORID and m.POSTED = 1 and m.INVOICENO not starting with 'CutOff/' where a.POSTED = 1 group by 1, 2 "
                                     "having sum(o.OWING) <> 0 or sum(o.OWINGDC) <> 0 order by 1"));
}

// A down payment billed on an expense line, used by the date beyond what was paid of it: the copy
// owes what is left of it to use, the rest of what it owed on an invoice of the cut-off series,
// which the payment after the date pays first; the bill after the date uses the copy.
TEST_F(CutOffPurchasesTest, AnExpenseDownPaymentUsedBeyondWhatWasPaidByTheDateOwesTheRestApartWhichTheLaterPaymentPaysFirst)
{
    using namespace ledgertest;
    Purchases();
    const int dp = Invoice(D(2026, 5, 2), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("DP-E1"));
        dm.SetIsDownPayment(true);
        dm.SetTaxes(1, 0);
        dm.SetInvoiceIsTaxable(true);
        dm.AppendExpense(QString::fromLatin1(Accounts::PurchaseAdvance), ::C("4000"));
    });
    Pay(D(2026, 5, 3), Vendor, dp, "1000", Accounts::Cash);
    for (const auto& [number, date, used] : {std::tuple{"PI-E1", D(2026, 6, 1), "2200"}, std::tuple{"PI-E2", D(2026, 7, 5), "1100"}})
        Invoice(date, Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QString::fromLatin1(number));
            dm.SetTaxes(1, 0);
            dm.SetInvoiceIsTaxable(true);
            AddLine(dm, "B", "2", "1500", "P");
            dm.SetDownPaymentUse(dp, ::C(used));
        });
    Pay(D(2026, 7, 10), Vendor, dp, "3400", Accounts::Cash);
    RebuildOldHistories();
    const QStringList owing = OwingWithApart(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), later = OwingLater(OldPath);
    const QStringList documents = DocumentsAfter(OldPath), payments = PaymentsAfter(OldPath);
    ASSERT_EQ(owing.filter(QStringLiteral("DP-E1|")), QStringList{QStringLiteral("DP-E1|%1|3400|0").arg(Vendor)});
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // 2,200 left to use on the copy; the 1,200 more it owed apart.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, o.OWING from APINV a left join OWING_PI('2026-06-30', a.APINVOICEID) o on "
                                           "o.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-E1' or a.INVOICENO starting with 'CutOff/' "
                                           "order by 1")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|1200"), QStringLiteral("DP-E1|2200")}));
    EXPECT_EQ(OwingWithApart(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    // The payment after the date: the part apart first, the rest on the copy.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, p.PAYMENTAMOUNT from APCHEQ c join APINVCHQ p on p.CHEQUEID = c.CHEQUEID join "
                                           "APINV a on a.APINVOICEID = p.APINVOICEID where c.CHEQUEDATE > '2026-06-30' order by 1")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|1200"), QStringLiteral("DP-E1|2200")}));
    EXPECT_EQ(OwingLater(NewPath), later);
}

// A dollar vendor's taxed order down payment, not paid and used in part by the date: the copy owes
// what the down payment owed in dollars (what is left to use and the rest on the opening-balance
// item); the tax it owed in rupiah beyond the tax of what is left, on an invoice of the cut-off
// series, which the fiscal payment after the date pays first.
TEST_F(CutOffPurchasesTest, ADollarVendorsTaxedOrderDownPaymentUsedBeforeItWasPaidOwesItsTaxInRupiahAsBefore)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarVendor)});
    const int po = Order("PO-50", D(2026, 5, 1), DollarVendor, {}, {}, {{"A", "10", "10", "P"}});
    const int dp = Invoice(D(2026, 5, 2), DollarVendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po);
        dm.SetInvoiceNo(QStringLiteral("DP-50"));
        dm.SetRate(::C("14000"));
        dm.SetFiscalRate(::C("14000"));
        dm.SetTaxes(1, 0);
        dm.SetInvoiceIsTaxable(true);
        dm.SetLinePrice(0, ::C("100"));
        dm.SetLineTaxCodes(0, QStringLiteral("P"));
    });
    Invoice(D(2026, 6, 1), DollarVendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-50"));
        dm.SetRate(::C("14000"));
        dm.SetFiscalRate(::C("14000"));
        dm.GetFromPOs({QStringLiteral("PO-50")});
        dm.SetLineQuantity(0, ::C("4"));
        ASSERT_EQ(dm.DownPayments().size(), size_t(1));
        dm.SetDownPaymentRowAmount(0, ::C("40"));
    });
    RebuildOldHistories();
    const QStringList owing = OwingWithApart(OldPath), payable = Payable(OldPath);
    const QStringList dpOwing = owing.filter(QStringLiteral("DP-50|"));
    ASSERT_EQ(dpOwing.size(), 1) << owing.join(QLatin1Char(' ')).toStdString();
    ASSERT_NE(dpOwing.first().section(QLatin1Char('|'), 3, 3), QStringLiteral("0")) << dpOwing.first().toStdString();
    // Paid after the date: its dollars from the dollar bank, its tax in rupiah by a fiscal payment.
    Pay(D(2026, 7, 10), DollarVendor, dp, dpOwing.first().section(QLatin1Char('|'), 2, 2).toLatin1().constData(), Accounts::DollarBank);
    Pay(D(2026, 7, 11), DollarVendor, dp, dpOwing.first().section(QLatin1Char('|'), 3, 3).toLatin1().constData(), Accounts::Cash, true);
    RebuildOldHistories();
    const QStringList laterPaid = OwingLater(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.BRUTOUNITPRICE, coalesce(d.TAXCODES, '') from APINV a join APITMDET d on "
                                           "d.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-50' and d.ITEMNO = '-1'")),
              QStringList{QStringLiteral("-1|60|P")});
    // The dollars on the copy; the rupiah tax beyond the tax of what is left, apart.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, o.OWING, o.OWINGDC from APINV a left join OWING_PI('2026-06-30', "
                                           "a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-50' or "
                                           "a.INVOICENO starting with 'CutOff/' order by 1")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|0|50909.04"), QStringLiteral("DP-50|90.9091|76363.7")}));
    // The fiscal payment after the date pays the part apart first.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select c.FISCALPMT, a.INVOICENO, p.PAYMENTAMOUNT from APCHEQ c join APINVCHQ p on p.CHEQUEID = "
                                           "c.CHEQUEID join APINV a on a.APINVOICEID = p.APINVOICEID where c.CHEQUEDATE > '2026-06-30' "
                                           "order by 1, 2")),
              (QStringList{QStringLiteral("0|DP-50|90.9091"), QStringLiteral("1|CutOff/30062026/0001|50909.04"),
                           QStringLiteral("1|DP-50|76363.7")}));
    EXPECT_EQ(OwingWithApart(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(OwingLater(NewPath), laterPaid);
}

// A down payment paid by the date on an order the new file refuses is an error naming the payment
// and the order, with nothing of the payment written; the other documents are carried.
TEST_F(CutOffPurchasesTest, ADownPaymentByTheDateWhoseOrderTheNewFileLacksIsAnErrorAndNothingOfItIsWritten)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('D', 'Cat', 0, 'KLG')"),
                   QStringLiteral("update PERSONDATA set TAX1ID = null where ID = %1").arg(Vendor),
                   QStringLiteral("update GLACCNT set ACCOUNTTYPE = 8 where GLACCOUNT = '%1'").arg(QLatin1String(Accounts::PurchaseAdvance))});
    const int po = Order("PO-8", D(2026, 6, 20), Vendor, {}, {}, {{"D", "2", "1000"}});
    TakeDownPayments(po);
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.SetVendorID(Vendor);
        dm.SetChequeDate(D(2026, 6, 21));
        dm.SetPaymentDate(D(2026, 6, 21));
        dm.SetBankAccount(QString::fromLatin1(Accounts::Cash));
        dm.EnteredSequenceNo = QStringLiteral("VP-8");
        dm.SetOrderDownPayment(po, ::C("500"));
        dm.SaveAndCommit();
    }
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_POBefore")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("%1 'PO-8': ").arg(CutOffText::STR_KIND_PURCHASE_ORDER.Text()))) << errors.at(0).toStdString();
    EXPECT_EQ(errors.at(1), Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_PURCHASE_PAYMENT.Text(), QStringLiteral("VP-8"),
                                                                      Format(CutOffText::STR_NOT_FOUND.Text(), {QStringLiteral("%1 'PO-8'").arg(
                                                                          CutOffText::STR_KIND_PURCHASE_ORDER.Text())})}));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APCHEQ where SEQUENCENO = 'VP-8'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APPOCHQ c where not exists(select 1 from APCHEQ m where m.CHEQUEID = "
                                             "c.CHEQUEID)")),
              QStringLiteral("0"));
}


// Order down payments paid on both sides of the date, the order mostly billed by it: the copy,
// holding only the line left, still takes the down payment paid after the date, and the files
// agree on what is left of each order at the date and at the year's end.
TEST_F(CutOffPurchasesTest, AnOrderMostlyBilledByTheDateTakesTheDownPaymentsPaidAfterItOnItsCopy)
{
    using namespace ledgertest;
    Purchases();
    UntaxedVendorWithOrderAdvances();
    struct Case { const char* order; const char* before; const char* after; };
    // Four of 1,000 ordered, three billed by the date: the one line left comes to 1,000.
    const Case cases[] = {{"PO-50", "800", "500"}, {"PO-51", nullptr, "2000"}, {"PO-52", "1500", "900"}};
    const auto pay = [&](const char* number, const TDateTime& date, int po, const char* amount) {
        VendorPayment(number, date, [&](TdmAPCheque& dm) { dm.SetOrderDownPayment(po, ::C(amount)); });
    };
    int n = 0;
    for (const Case& c : cases) {
        const int po = Order(c.order, D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
        TakeDownPayments(po);
        if (c.before)
            pay(qPrintable(QStringLiteral("VP-B%1").arg(n)), D(2026, 6, 2), po, c.before);
        Invoice(D(2026, 6, 12), Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QStringLiteral("PI-B%1").arg(n));
            dm.SetInvoiceIsTaxable(false);
            dm.GetFromPOs({QString::fromLatin1(c.order)});
            dm.SetLineQuantity(0, ::C("3"));
            while (!dm.DownPayments().empty())
                dm.DeleteDownPaymentRow(0);
        });
        pay(qPrintable(QStringLiteral("VP-A%1").arg(n)), D(2026, 7, 3), po, c.after);
        ++n;
    }
    RebuildOldHistories();
    const auto left = [](const QString& path, const char* date) {
        return Rows(path, QStringLiteral("select p.PONO, sum(r.PAYMENTAMOUNT) from APPOCHQ r join APCHEQ m on m.CHEQUEID = r.CHEQUEID join "
                                         "PO p on p.POID = r.POID where r.PAYMENTAMOUNT > 0 and coalesce(m.VOID, 0) = 0 and m.CHEQUEDATE <= '%1' "
                                         "and p.PONO in ('PO-50', 'PO-51', 'PO-52') group by 1 order by 1").arg(QLatin1String(date)));
    };
    const QStringList atTheDate = left(OldPath, "2026-06-30"), later = left(OldPath, "2026-12-31"), payments = PaymentsAfter(OldPath);
    const QStringList ledger = Ledger(OldPath);
    ASSERT_EQ(later, (QStringList{QStringLiteral("PO-50|1300"), QStringLiteral("PO-51|2000"), QStringLiteral("PO-52|2400")}));
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(left(NewPath, "2026-06-30"), atTheDate);
    EXPECT_EQ(left(NewPath, "2026-12-31"), later);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.CHEQUEDATE, m.CHEQUEAMOUNT from APCHEQ m where m.SEQUENCENO starting "
                                           "with 'VP-A' order by 1")),
              (QStringList{QStringLiteral("VP-A0|2026-07-03|500"), QStringLiteral("VP-A1|2026-07-03|2000"), QStringLiteral("VP-A2|2026-07-03|900")}));
    // The line left is still there to bill; what the down payments come to beyond it stands closed.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.PONO, d.ITEMNO, d.QUANTITY, coalesce(d.CLOSED, 0), m.POAMOUNT from PO m join PODET d on "
                                           "d.POID = m.POID where m.PONO in ('PO-50', 'PO-51', 'PO-52') and d.ITEMNO = 'A' order by 1")),
              (QStringList{QStringLiteral("PO-50|A|1|0|1300"), QStringLiteral("PO-51|A|1|0|2000"), QStringLiteral("PO-52|A|1|0|2400")}));
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    EXPECT_EQ(Ledger(NewPath), ledger);
}

// PO-60 (four of 1,000) paid 800 in advance by VP-60 and billed whole by PI-60 by the date, then
// paid 500 more in advance by VP-61 after it: the order's copy, carried for its down payment,
// takes the later one too, and ends closed with nothing left to receive or bill.
TEST_F(CutOffPurchasesTest, AnOrderBilledWholeByTheDateTakesAFurtherDownPaymentAfterItOnItsCopy)
{
    using namespace ledgertest;
    Purchases();
    UntaxedVendorWithOrderAdvances();
    const auto pay = [&](const char* number, const TDateTime& date, int po, const char* amount) {
        VendorPayment(number, date, [&](TdmAPCheque& dm) { dm.SetOrderDownPayment(po, ::C(amount)); });
    };
    const int po = Order("PO-60", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    TakeDownPayments(po);
    pay("VP-60", D(2026, 6, 2), po, "800");
    Invoice(D(2026, 6, 12), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-60"));
        dm.SetInvoiceIsTaxable(false);
        dm.GetFromPOs({QStringLiteral("PO-60")});
        while (!dm.DownPayments().empty())
            dm.DeleteDownPaymentRow(0);
    });
    pay("VP-61", D(2026, 7, 3), po, "500");
    RebuildOldHistories();
    // What the order was paid in advance by a date, and what of its lines was left to bill.
    const auto paid = [](const QString& path, const char* date) {
        return Rows(path, QStringLiteral("select p.PONO, sum(r.PAYMENTAMOUNT) from APPOCHQ r join APCHEQ m on m.CHEQUEID = r.CHEQUEID join "
                                         "PO p on p.POID = r.POID where r.PAYMENTAMOUNT > 0 and coalesce(m.VOID, 0) = 0 and m.CHEQUEDATE <= '%1' "
                                         "and p.PONO = 'PO-60' group by 1 order by 1").arg(QLatin1String(date)));
    };
    const QStringList atTheDate = paid(OldPath, "2026-06-30"), later = paid(OldPath, "2026-12-31"), payments = PaymentsAfter(OldPath);
    ASSERT_EQ(later, QStringList{QStringLiteral("PO-60|1300")});
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select coalesce(d.CLOSED, 0), d.QUANTITY - coalesce((select sum(i.QUANTITY) from APITMDET i where "
                                           "i.POID = d.POID and i.POSEQ = d.SEQ), 0) from PODET d where d.POID = %1").arg(po)),
              QStringList{QStringLiteral("0|0")});
    const QStringList ledger = Ledger(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(paid(NewPath, "2026-06-30"), atTheDate);
    EXPECT_EQ(paid(NewPath, "2026-12-31"), later);
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    // Nothing of the copy is left to receive or bill.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.PONO, coalesce(m.CLOSED, 0), d.ITEMNO, coalesce(d.CLOSED, 0) from PO m join PODET d on "
                                           "d.POID = m.POID where m.PONO = 'PO-60' order by 1, d.SEQ")),
              QStringList{QStringLiteral("PO-60|1|A|1")});
    EXPECT_EQ(Ledger(NewPath), ledger);
}

// Orders the clerk closed by hand with part of them never billed: PO-70 (four of 1,000) paid 800
// in advance by VP-70 with none of it used, PO-71 (four) billed one by PI-71 after the date, PO-72
// after the date billed one by PI-72. Their copies stay closed, PO-70's keeping its down payment,
// and the bills after the date bill their copies.
TEST_F(CutOffPurchasesTest, OrdersClosedByHandStayClosedOnTheirCopies)
{
    using namespace ledgertest;
    Purchases();
    UntaxedVendorWithOrderAdvances();
    const int po70 = Order("PO-70", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    const int po71 = Order("PO-71", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    TakeDownPayments(po70);
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.SetVendorID(Vendor);
        dm.SetChequeDate(D(2026, 6, 2));
        dm.SetPaymentDate(D(2026, 6, 2));
        dm.SetBankAccount(QString::fromLatin1(Accounts::Cash));
        dm.EnteredSequenceNo = QStringLiteral("VP-70");
        dm.SetOrderDownPayment(po70, ::C("800"));
        dm.SaveAndCommit();
    }
    const int po72 = Order("PO-72", D(2026, 7, 2), Vendor, {}, {}, {{"A", "4", "1000"}});
    for (const char* number : {"PO-71", "PO-72"})
        Invoice(D(2026, 7, 12), Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QStringLiteral("PI-%1").arg(QLatin1String(number + 3)));
            dm.SetInvoiceIsTaxable(false);
            dm.GetFromPOs({QString::fromLatin1(number)});
            dm.SetLineQuantity(0, ::C("1"));
        });
    for (int id : {po70, po71, po72}) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmPurchaseOrder dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(id);
        dm.SetClosed(true);
        dm.SaveAndCommit();
    }
    RebuildOldHistories();
    const QString state = QStringLiteral("select m.PONO, coalesce(m.CLOSED, 0), (select count(*) from PODET d where d.POID = m.POID and "
                                         "coalesce(d.CLOSED, 0) = 0) from PO m where m.PONO in ('PO-70', 'PO-71', 'PO-72') order by 1");
    const QStringList closed = Rows(OldPath, state);
    ASSERT_EQ(closed, (QStringList{QStringLiteral("PO-70|1|0"), QStringLiteral("PO-71|1|0"), QStringLiteral("PO-72|1|0")}));
    const QString paid = QStringLiteral("select p.PONO, sum(r.PAYMENTAMOUNT) from APPOCHQ r join APCHEQ m on m.CHEQUEID = r.CHEQUEID join PO p "
                                        "on p.POID = r.POID where coalesce(m.VOID, 0) = 0 group by 1 order by 1");
    const QStringList payments = Rows(OldPath, paid), ledger = Ledger(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, state), closed);
    EXPECT_EQ(Rows(NewPath, paid), payments);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select i.INVOICENO, p.PONO, d.QUANTITY from APITMDET d join APINV i on i.APINVOICEID = "
                                           "d.APINVOICEID join PO p on p.POID = d.POID where i.INVOICENO in ('PI-71', 'PI-72') order by 1")),
              (QStringList{QStringLiteral("PI-71|PO-71|1"), QStringLiteral("PI-72|PO-72|1")}));
    EXPECT_EQ(Ledger(NewPath), ledger);
}

// A payment by the date of two orders' down payments, one order refused by the new file: the
// payment is an error naming it, and nothing of it is on the other order's copy.
TEST_F(CutOffPurchasesTest, APaymentByTheDateOfTwoOrdersOneRefusedIsAnErrorAndNothingOfItIsOnTheOther)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('D', 'Cat', 0, 'KLG')"),
                   QStringLiteral("update PERSONDATA set TAX1ID = null where ID = %1").arg(Vendor),
                   QStringLiteral("update GLACCNT set ACCOUNTTYPE = 8 where GLACCOUNT = '%1'").arg(QLatin1String(Accounts::PurchaseAdvance))});
    const int kept = Order("PO-60", D(2026, 6, 10), Vendor, {}, {}, {{"A", "2", "1000"}});
    const int refused = Order("PO-61", D(2026, 6, 11), Vendor, {}, {}, {{"D", "2", "1000"}});
    Exec(OldPath, {QStringLiteral("update PO set DPACCOUNT = '%1' where POID in (%2, %3)").arg(QLatin1String(Accounts::PurchaseAdvance)).arg(kept).arg(refused)});
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.SetVendorID(Vendor);
        dm.SetChequeDate(D(2026, 6, 21));
        dm.SetPaymentDate(D(2026, 6, 21));
        dm.SetBankAccount(QString::fromLatin1(Accounts::Cash));
        dm.EnteredSequenceNo = QStringLiteral("VP-60");
        dm.SetOrderDownPayment(kept, ::C("300"));
        dm.SetOrderDownPayment(refused, ::C("400"));
        dm.SaveAndCommit();
    }
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_POBefore")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.at(0).startsWith(QStringLiteral("%1 'PO-61': ").arg(CutOffText::STR_KIND_PURCHASE_ORDER.Text()))) << errors.at(0).toStdString();
    EXPECT_TRUE(errors.at(1).startsWith(QStringLiteral("%1 'VP-60': ").arg(CutOffText::STR_KIND_PURCHASE_PAYMENT.Text()))) << errors.at(1).toStdString();
    EXPECT_TRUE(errors.at(1).contains(QStringLiteral("'PO-61'"))) << errors.at(1).toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APCHEQ where SEQUENCENO = 'VP-60'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APPOCHQ")), QStringLiteral("0"));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select PONO, coalesce(DP, 0), coalesce(DPUSED, 0), coalesce(CLOSED, 0) from PO where PONO "
                                           "starting with 'PO-6' order by 1")),
              QStringList{QStringLiteral("PO-60|0|0|0")});
}

} // namespace

TEST(CutOffPurchaseQuantities, WhatIsLeftOfALineIsItsQuantityLessWhatWasTakenInBaseUnitsOverItsRatio)
{
    struct Case { const char* quantity; const char* used; const char* ratio; const char* left; };
    const Case cases[] = {
        {"10", "6", "1", "4"},
        {"1.5", "5", "10", "1"},          // boxes of ten: five units are half a box
        {"3", "0", "0", "3"},             // a ratio of 0 counts as 1
        {"2.0003", "2.0001", "1", "0.0002"},
        {"1", "0.0002", "3", "0.9999"},    // the share in four decimals, halves away from zero
        {"1", "0.0001", "3", "1"},
        {"4", "4", "1", "0"},
        {"4", "5", "1", "-1"},
    };
    for (const Case& c : cases) {
        TCutOffPurchaseLine l;
        l.Quantity = C(c.quantity);
        l.Used = C(c.used);
        l.UnitRatio = C(c.ratio);
        EXPECT_EQ(CutOffRemainingQuantity(l), C(c.left)) << c.quantity << " less " << c.used << " over " << c.ratio;
    }
}

TEST_F(CutOffPurchasesTest, AClerkCutsACompanyWithOpenPurchaseDocumentsAndTheFilesAgreeByPlainSums)
{
    Purchases();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList open = OpenAtTheDate(OldPath), after = After(OldPath);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    // The figures themselves: R-1 has 4 A and 4 B left, R-2 its 1.5 boxes; PO-1 4 A and 3 B, PO-5
    // its dollars; RI-1 2 A, RI-2 2.5 B, RI-6 1 B. PO-2 (received), PO-3 (closed) and R-4
    // (closed, ordered) stay behind.
    ASSERT_EQ(open, (QStringList{
                        QStringLiteral("R|R-1|A|4"), QStringLiteral("R|R-1|B|4"), QStringLiteral("R|R-2|A|1.5"),
                        QStringLiteral("O|PO-1|A|4|1000|P|%1").arg(ledgertest::Vendor),
                        QStringLiteral("O|PO-1|B|3|500.25||%1").arg(ledgertest::Vendor),
                        QStringLiteral("O|PO-5|A|3|12.5||%1").arg(ledgertest::DollarVendor),
                        QStringLiteral("G|RI-1|A|2|1000|1"), QStringLiteral("G|RI-2|B|2.5|800|1"),
                        QStringLiteral("G|RI-6|B|1|700|1")}))
        << open.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(after.size(), 7) << after.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Carried(NewPath), open);
    // Dated at the cut-off date, the requisition ordered after it closed again by the order's copy.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct REQDATE from REQUISITION where REQNO in ('R-1', 'R-2') union "
                                           "select distinct PODATE from PO where PONO in ('PO-1', 'PO-5') union select distinct INVOICEDATE "
                                           "from APINV where POSTED = 0 and INVOICENO in ('RI-1', 'RI-2', 'RI-6')")),
              QStringList{QStringLiteral("2026-06-30")});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select ISCLOSED from REQUISITION where REQNO = 'R-2'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select coalesce(ISCLOSED, 0) from REQUISITION where REQNO = 'R-1'")), QStringLiteral("0"));
    // Every document after the date as it was, its links at the copies.
    EXPECT_EQ(After(NewPath), after);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from PODET d join PO m on m.POID = d.POID join REQUISITIONDET r on r.REQID = d.REQID "
                                           "and r.SEQ = d.REQSEQ and r.ITEMNO = d.ITEMNO where m.PODATE > '2026-06-30'")),
              QStringList{QStringLiteral("2")});
    // The stock after the receipts, the ledger and the persons' balances as the old file had them.
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from ITEMHIST h join APITMDET d on d.ITEMHISTID = h.ITEMHISTID where "
                                           "h.TXDATE = '2026-06-30'")),
              QStringList{QStringLiteral("3")});
}

TEST_F(CutOffPurchasesTest, AnOrderTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    Purchases();
    // PO-8 holds an A line and a line of D, an item the new file will not know.
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('D', 'Cat', 0, 'KLG')")});
    Order("PO-8", D(2026, 6, 20), ledgertest::Vendor, {}, {}, {{"A", "2", "1000"}, {"D", "1", "50"}});
    const QStringList open = OpenAtTheDate(OldPath);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_POBefore")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 'PO-8': ").arg(CutOffText::STR_KIND_PURCHASE_ORDER.Text())))
        << errors.first().toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PO where PONO = 'PO-8'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PODET d where not exists(select 1 from PO m where m.POID = d.POID)")),
              QStringLiteral("0"));
    // Everything else carried as it was open.
    QStringList expected = open;
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](const QString& r) { return r.startsWith(QLatin1String("O|PO-8|")); }),
                   expected.end());
    EXPECT_EQ(Carried(NewPath), expected);
}

TEST_F(CutOffPurchasesTest, PurchaseDocumentsAfterTheDateAndDownPaymentsOnAnExpenseLineNoLongerStopTheRun)
{
    Purchases();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    driver.SetCutOffDate(QDate(2026, 6, 30));
    EXPECT_EQ(driver.KindsNotCarried(), QStringList());
    const int bill = Bill("PI-9", D(2026, 7, 4), ledgertest::Vendor, "B", "1", "100", false);
    Pay(D(2026, 7, 5), ledgertest::Vendor, bill, "50", ledgertest::Accounts::Cash);
    EXPECT_EQ(driver.KindsNotCarried(), QStringList());
    // A down payment billed on an expense line, not on the down-payment item.
    Exec(OldPath, {QStringLiteral("update APINV set ISDPPO = 1 where INVOICENO = 'PI-9'"),
                   QStringLiteral("update APITMDET set ITEMNO = 'B' where APINVOICEID = %1").arg(bill)});
    EXPECT_EQ(driver.KindsNotCarried(), QStringList());
}

TEST_F(CutOffPurchasesTest, InvoicesOwingAtTheDateOweWhatTheyOwedAndThePaymentsAfterTheDatePayTheirCopies)
{
    using namespace ledgertest;
    Purchases();
    // Untaxed 1,000 of which 400 paid; taxed 2 x 1,000 + 10 % of which 1,000 paid; one paid in
    // full; a dollar bill of 3 x 12.5 at 14,000 with its tax, 10 dollars paid and the tax owed in
    // rupiah, of which 20,000 paid.
    const int untaxed = Bill("PI-1", D(2026, 4, 10), Vendor, "B", "1", "1000", false);
    Pay(D(2026, 5, 1), Vendor, untaxed, "400", Accounts::Cash);
    const int taxed = Bill("PI-2", D(2026, 5, 12), Vendor, "A", "2", "1000", true);
    Pay(D(2026, 6, 2), Vendor, taxed, "1000", Accounts::Cash);
    const int paid = Bill("PI-3", D(2026, 3, 12), Vendor, "B", "2", "300", false);
    Pay(D(2026, 3, 20), Vendor, paid, "600", Accounts::Cash);
    const int dollar = Bill("PI-4", D(2026, 6, 5), DollarVendor, "A", "3", "12.5", true, "14000");
    Pay(D(2026, 6, 20), DollarVendor, dollar, "10", Accounts::DollarBank);
    Pay(D(2026, 6, 21), DollarVendor, dollar, "20000", Accounts::Cash, true);
    // After the date: 250 of the untaxed one with a discount of 50, 1,000 of the taxed one with
    // PPh 23 withheld, and the rest of the dollars.
    Exec(OldPath, {QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values "
                                  "(3, 'W', 2, '2201', '2201', 'PPh 23')")});
    Pay(D(2026, 7, 5), Vendor, untaxed, "250", Accounts::Cash, false, "50");
    Pay(D(2026, 7, 6), Vendor, taxed, "1000", Accounts::Cash, false, nullptr, 3);
    Pay(D(2026, 7, 7), DollarVendor, dollar, "27.5", Accounts::DollarBank);
    RebuildOldHistories();
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList paymentsAfter = PaymentsAfter(OldPath), yearEnd = OwingAtYearEnd(OldPath);
    ASSERT_EQ(paymentsAfter.size(), 3) << paymentsAfter.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(owing, (QStringList{QStringLiteral("PI-1|%1|600|0").arg(Vendor), QStringLiteral("PI-2|%1|1200|0").arg(Vendor),
                                  QStringLiteral("PI-4|%1|27.5|32500").arg(DollarVendor)}))
        << owing.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    // The payments after the date as they were, paying the copies: what is left owing at the
    // year's end is the same.
    EXPECT_EQ(PaymentsAfter(NewPath), paymentsAfter);
    EXPECT_EQ(OwingAtYearEnd(NewPath), yearEnd);
    // The copies: same number, vendor and rates, dated at the date, of the opening-balance item.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct d.ITEMNO from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID "
                                           "where a.POSTED = 1")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO, INVOICEDATE, RATE, FISCALRATE from APINV where POSTED = 1 order by 1")),
              (QStringList{QStringLiteral("PI-1|2026-06-30|1|1"), QStringLiteral("PI-2|2026-06-30|1|1"),
                           QStringLiteral("PI-4|2026-06-30|14000|14000")}));
}

TEST_F(CutOffPurchasesTest, APaymentWhoseInvoiceTheNewFileLacksIsAnErrorNamingItAndNothingOfItIsWritten)
{
    using namespace ledgertest;
    Purchases();
    const int first = Bill("PI-1", D(2026, 4, 10), Vendor, "B", "1", "1000", false);
    const int second = Bill("PI-2", D(2026, 4, 11), Vendor, "B", "1", "500", false);
    // One payment after the date pays both; another pays the second alone.
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmAPCheque dm(nullptr, db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.EnteredSequenceNo = QStringLiteral("VP-7");
        dm.SetVendorID(Vendor);
        dm.SetChequeDate(D(2026, 7, 8));
        dm.SetPaymentDate(D(2026, 7, 8));
        dm.SetBankAccount(QString::fromLatin1(Accounts::Cash));
        dm.SetInvoicePayment(second, ::C("100"));
        dm.SetInvoicePayment(first, ::C("300"));
        dm.SaveAndCommit();
    }
    Pay(D(2026, 7, 9), Vendor, second, "200", Accounts::Cash);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    // The copy of PI-1 gone from the new file before the payments come.
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_VPAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update APINV set INVOICENO = 'PI-1X' where INVOICENO = 'PI-1'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 'VP-7': ").arg(CutOffText::STR_KIND_PURCHASE_PAYMENT.Text())))
        << errors.first().toStdString();
    EXPECT_TRUE(errors.first().contains(QStringLiteral("'PI-1'"))) << errors.first().toStdString();
    // Nothing of it in the new file; the other payment is there, paying the copy of PI-2.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select c.SEQUENCENO, a.INVOICENO, p.PAYMENTAMOUNT from APCHEQ c join APINVCHQ p on "
                                           "p.CHEQUEID = c.CHEQUEID join APINV a on a.APINVOICEID = p.APINVOICEID order by 1")),
              QStringList{QStringLiteral("%1|PI-2|200").arg(Scalar(OldPath, QStringLiteral("select SEQUENCENO from APCHEQ where "
                                                                                          "CHEQUEDATE = '2026-07-09'")))});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APINVCHQ p where not exists(select 1 from APCHEQ c where "
                                             "c.CHEQUEID = p.CHEQUEID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from GLHIST where TRANSDATE = '2026-07-08'")), QStringLiteral("0"));
}

TEST_F(CutOffPurchasesTest, CuttingTheSameCompanyTwiceAtTheSameDateGivesTheSameDocumentsAndBalances)
{
    using namespace ledgertest;
    Purchases();
    const int bill = Bill("PI-1", D(2026, 4, 10), DollarVendor, "B", "2", "40", true, "14000");
    Pay(D(2026, 5, 1), DollarVendor, bill, "30", Accounts::DollarBank);
    Pay(D(2026, 7, 5), DollarVendor, bill, "20", Accounts::DollarBank);
    QStringList files;
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(driver, QString::fromLatin1(name));
        ASSERT_TRUE(driver.Run(nullptr));
        EXPECT_TRUE(driver.Succeeded()) << driver.GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
        files << Company.FileInFolder(QString::fromLatin1(name));
    }
    const auto state = [](const QString& path) {
        QStringList rows = Carried(path) + After(path) + Owing(path) + PaymentsAfter(path) + Ledger(path) + ItemState(path, QDate(2026, 12, 31));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, a.SEQUENCENO, a.INVOICEDATE, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, "
                                          "coalesce(d.TAXCODES, '') from APINV a join APITMDET d on d.APINVOICEID = a.APINVOICEID "
                                          "where a.POSTED = 1 order by 1, 4"));
        return rows;
    };
    const QStringList first = state(files[0]);
    EXPECT_GT(first.size(), 20);
    EXPECT_EQ(state(files[1]), first);
    EXPECT_EQ(Owing(files[0]), Owing(OldPath));
}

TEST_F(CutOffPurchasesTest, PurchaseDocumentsAfterTheDateAreCopiedWholeWithTheirLinksAtTheCopies)
{
    using namespace ledgertest;
    // The company lets goods go back without an invoice.
    testsupport::ScopedPreferences prefs;
    GetPreferenceData()->AnyItemInPurchaseReturn = true;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, MANAGESN, INVENTORYGLACCNT, "
                                  "COGSGLACCNT) values ('P', 'Pompa', 0, 'PCS', 'AVERAGE', 1, '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS))});
    // After the date: a taxed bill with its tax invoice number, of A and two numbered pumps.
    const int pi20 = Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-20"));
        dm.SetTaxes(1, 0);
        dm.SetInvoiceIsTaxable(true);
        dm.SetInvTaxNo1(QStringLiteral("010.000-26.00000001"));
        AddLine(dm, "A", "2", "1000", "P");
        AddLine(dm, "P", "2", "500", "P", {QStringLiteral("S-1"), QStringLiteral("S-2")});
    });
    // A receipt of a third pump, billed together with what is left of RI-1 (carried at the date).
    const int ri20 = Invoice(D(2026, 7, 4), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("RI-20"));
        AddLine(dm, "P", "1", "510", "", {QStringLiteral("S-3")});
    }, true);
    const int ri1 = Id("select APINVOICEID from APINV where INVOICENO = 'RI-1'");
    Invoice(D(2026, 7, 8), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-21"));
        dm.SetInvTaxNo1(QStringLiteral("010.000-26.00000002"));
        dm.CopyReceiveItem(ri1);
        dm.CopyReceiveItem(ri20);
    });
    // A dollar bill with its tax.
    Invoice(D(2026, 7, 9), DollarVendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-22"));
        dm.SetRate(::C("14100"));
        dm.SetFiscalRate(::C("14100"));
        dm.SetTaxes(1, 0);
        dm.SetInvoiceIsTaxable(true);
        AddLine(dm, "A", "1", "12.5", "P");
    });
    // One A of PI-20 sent back; a B sent back without an invoice; a part of PI-20 paid.
    Return("PR-1", D(2026, 7, 10), Vendor, pi20, {{1, "A", "1"}});
    Return("PR-2", D(2026, 7, 11), Vendor, 0, {{0, "B", "1", "800"}});
    Pay(D(2026, 7, 12), Vendor, pi20, "500", Accounts::Cash);
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList documents = DocumentsAfter(OldPath), serials = SerialStock(OldPath), later = OwingLater(OldPath);
    const QStringList ledger = Ledger(OldPath), stock = ItemState(OldPath, yearEnd), payments = PaymentsAfter(OldPath);
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath);
    // The figures themselves: PI-21 bills RI-1's 2 A and RI-20's pump, with their links.
    ASSERT_TRUE(documents.contains(QStringLiteral("PI-21|1|A|2|PCS|1000|P|1|RI-1|1|PO-1|0|<null>"))) << documents.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(documents.filter(QStringLiteral("|010.000-26.00000001|")).size() == 1) << documents.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(serials.size(), 3) << serials.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // The bill of a carried receipt bills the receipt's copy; the carried receipt keeps no order
    // link (its order is carried with what is left of it), so neither does the bill's line.
    QStringList expected = documents;
    expected.replaceInStrings(QStringLiteral("PI-21|1|A|2|PCS|1000|P|1|RI-1|1|PO-1|0|"), QStringLiteral("PI-21|1|A|2|PCS|1000|P|1|RI-1|1||0|"));
    EXPECT_EQ(DocumentsAfter(NewPath), expected);
    EXPECT_EQ(SerialStock(NewPath), serials);
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    // After the date the average costs are worked out again from the stock carried at the date:
    // the quantities are the same, the values within the rounding of a unit cost in four decimals.
    const QStringList newStock = ItemState(NewPath, yearEnd);
    ASSERT_EQ(newStock.size(), stock.size());
    for (int r = 0; r < stock.size(); ++r) {
        const QStringList a = newStock[r].split(QLatin1Char('|')), b = stock[r].split(QLatin1Char('|'));
        ASSERT_EQ(a.size(), b.size()) << stock[r].toStdString();
        EXPECT_EQ(a.mid(0, 2), b.mid(0, 2));
        for (int f = 2; f < a.size(); ++f)
            EXPECT_NEAR(a[f].toDouble(), b[f].toDouble(), 0.01) << stock[r].toStdString();
    }
    EXPECT_EQ(ItemState(NewPath, date), ItemState(OldPath, date));
}

TEST_F(CutOffPurchasesTest, APaymentWhoseInvoiceCameOnlyAfterItIsCarriedAtTheSecondAttemptWithoutAnError)
{
    using namespace ledgertest;
    Purchases();
    const int bill = Bill("PI-20", D(2026, 7, 3), Vendor, "B", "2", "400", false);
    Pay(D(2026, 7, 6), Vendor, bill, "300", Accounts::Cash);
    const QStringList payments = PaymentsAfter(OldPath);
    ASSERT_EQ(payments.size(), 1);
    for (const bool comesBack : {true, false}) {
        const QString file = comesBack ? QStringLiteral("company1.fdb") : QStringLiteral("company2.fdb");
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(driver, file);
        HideBillFromFirstPaymentAttempt(driver, QStringLiteral("PI-20"), comesBack);
        ASSERT_TRUE(driver.Run(nullptr));
        const QStringList errors = driver.GetErrorLog().Errors;
        const QString path = Company.FileInFolder(file);
        if (comesBack) {
            EXPECT_EQ(errors, QStringList());
            EXPECT_EQ(PaymentsAfter(path), payments);
        } else {
            ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 '%2': ").arg(CutOffText::STR_KIND_PURCHASE_PAYMENT.Text(),
                                                                                   payments.first().section(QLatin1Char('|'), 0, 0))))
                << errors.first().toStdString();
            EXPECT_EQ(Scalar(path, QStringLiteral("select count(*) from APCHEQ where CHEQUEDATE > '2026-06-30'")), QStringLiteral("0"));
        }
    }
}

TEST_F(CutOffPurchasesTest, ABillAfterTheDateTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, INVENTORYGLACCNT, COGSGLACCNT) "
                                  "values ('D', 'Cat', 0, 'KLG', 'AVERAGE', '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS))});
    Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-25"));
        AddLine(dm, "A", "1", "1000", "");
        AddLine(dm, "D", "3", "50", "");
    });
    const QStringList documents = DocumentsAfter(OldPath);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_PIAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 'PI-25': ").arg(CutOffText::STR_KIND_PURCHASE_INVOICE.Text())))
        << errors.first().toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APINV where INVOICENO = 'PI-25'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APITMDET d where not exists(select 1 from APINV a where "
                                             "a.APINVOICEID = d.APINVOICEID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from GLHIST where TRANSDATE = '2026-07-03'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMHIST where TXDATE = '2026-07-03'")), QStringLiteral("0"));
    QStringList expected = documents;
    expected.erase(std::remove_if(expected.begin(), expected.end(), [](const QString& r) { return r.startsWith(QLatin1String("PI-25|")); }),
                   expected.end());
    EXPECT_EQ(DocumentsAfter(NewPath), expected);
}

// PI-26 after the date, of 1 A and 3 of the item D, which the new file loses before the bills after
// the date are copied, and PR-26 after it returning the A: the bill is refused, and so is its
// return, which does not go back without the bill.
TEST_F(CutOffPurchasesTest, AReturnOfABillAfterTheDateTheNewFileRefusedIsAnErrorAndNothingOfItIsWritten)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, INVENTORYGLACCNT, COGSGLACCNT) "
                                  "values ('D', 'Cat', 0, 'KLG', 'AVERAGE', '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS))});
    const int bill = Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-26"));
        AddLine(dm, "A", "1", "1000", "");
        AddLine(dm, "D", "3", "50", "");
    });
    const int aSeq = Id("select SEQ from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where a.INVOICENO = 'PI-26' and d.ITEMNO = 'A'");
    Return("PR-26", D(2026, 7, 8), Vendor, bill, {{aSeq, "A", "1"}});
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_PIAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("%1 'PI-26': ").arg(CutOffText::STR_KIND_PURCHASE_INVOICE.Text()))) << errors[0].toStdString();
    EXPECT_EQ(errors[1], QStringLiteral("%1 'PR-26': ").arg(CutOffText::STR_KIND_PURCHASE_RETURN.Text()) +
                             Format(CutOffText::STR_NOT_FOUND.Text(),
                                    {QStringLiteral("%1 'PI-26'").arg(CutOffText::STR_KIND_PURCHASE_INVOICE.Text())}))
        << errors[1].toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APRETURN where INVOICENO = 'PR-26'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APRETDET d where not exists(select 1 from APRETURN r where "
                                             "r.APRETURNID = d.APRETURNID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from GLHIST where TRANSDATE = '2026-07-08'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMHIST where TXDATE = '2026-07-08'")), QStringLiteral("0"));
}

// PR-27 after the date sends back one of PI-27's A; the new file takes the return from its
// first save but refuses the second one (the signed-in user lost the right to edit returns in
// it): an error of the run naming the return, which stays as first saved, whole.
TEST_F(CutOffPurchasesTest, AReturnTheNewFileRefusesToSaveAgainIsAnErrorNamingItAndStaysWholeAsFirstSaved)
{
    using namespace ledgertest;
    Purchases();
    const int bill = Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-27"));
        AddLine(dm, "A", "2", "1000", "");
    });
    Return("PR-27", D(2026, 7, 8), Vendor, bill, {{1, "A", "1"}});
    // The return by plain statements: header and lines, its item history and its journal.
    const auto returned = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral(
            "select r.INVOICENO, r.INVOICEDATE, r.VENDORID, a.INVOICENO, r.INVOICEAMOUNT, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE "
            "from APRETURN r join APINV a on a.APINVOICEID = r.APINVOICEID join APRETDET d on d.APRETURNID = r.APRETURNID order by 1, 6"));
        rows << Rows(path, QStringLiteral("select h.ITEMNO, h.TXTYPE, h.QUANTITY, h.WAREHOUSEID from ITEMHIST h where h.TXDATE = '2026-07-08' "
                                          "order by 1, 2"));
        rows << Rows(path, QStringLiteral("select count(*) from GLHIST where TRANSDATE = '2026-07-08'"));
        return rows;
    };
    const QStringList before = returned(OldPath);
    ASSERT_EQ(before.size(), 3) << before.join(QLatin1Char(' ')).toStdString();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_PRResave")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update USERS set DME = 0 where USERID = 1"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    EXPECT_EQ(driver.GetErrorLog().Errors,
              QStringList{QStringLiteral("%1 'PR-27': %2").arg(CutOffText::STR_KIND_PURCHASE_RETURN.Text(), ProjectResourceString::MSG_CANNOT_EDIT.Text())});
    EXPECT_EQ(driver.GetErrorLog().Warnings, QStringList());
    EXPECT_EQ(returned(NewPath), before);
}

// PO-51 after the date of A and B, billed whole by PI-51 after it; the new file loses the order's
// copy before the bills are copied: the bill is carried, each line named by the order's line as
// the clerk counts it (the first is line 1).
TEST_F(CutOffPurchasesTest, ABillLineWhoseOrderLineIsGoneIsNamedByTheLineAsTheClerkCountsIt)
{
    using namespace ledgertest;
    Purchases();
    Order("PO-51", D(2026, 7, 2), Vendor, {}, {}, {{"A", "1", "1000"}, {"B", "2", "500"}});
    Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-51"));
        dm.GetFromPOs({QStringLiteral("PO-51")});
        ASSERT_EQ(dm.LineCount(), 2);
    });
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_PIAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update PO set PONO = 'PO-51X' where PONO = 'PO-51'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
    const QStringList warnings = driver.GetErrorLog().Warnings;
    QStringList expected;
    for (const int line : {1, 2})
        expected << Format(CutOffText::STR_LOG_LINE.Text(),
                           {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), QStringLiteral("PI-51"),
                            Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                                   {CutOffText::STR_KIND_PURCHASE_ORDER.Text(), QStringLiteral("PO-51"), QString::number(line)})});
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where "
                                             "a.INVOICENO = 'PI-51' and d.POID is null")),
              QStringLiteral("2"));
}

TEST_F(CutOffPurchasesTest, AnOrderDownPaymentOpenAtTheDateIsCarriedAndTheLaterBillUsesItsCopy)
{
    using namespace ledgertest;
    Purchases();
    const int po = Order("PO-30", D(2026, 5, 1), Vendor, {}, {}, {{"A", "10", "1000", "P"}});
    const int dp = Invoice(D(2026, 5, 2), Vendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po);
        dm.SetInvoiceNo(QStringLiteral("DP-1"));
        dm.SetLinePrice(0, ::C("5500"));
    });
    Pay(D(2026, 5, 3), Vendor, dp, "5500", Accounts::Cash);
    // 2,200 of it used by a bill by the date, 3,300 by one after it.
    for (const auto& [number, date, quantity, used] : {std::tuple{"PI-30", D(2026, 6, 1), "2", "2200"}, std::tuple{"PI-31", D(2026, 7, 5), "3", "3300"}})
        Invoice(date, Vendor, [&](TdmAPInvoice& dm) {
            dm.SetInvoiceNo(QString::fromLatin1(number));
            dm.GetFromPOs({QStringLiteral("PO-30")});
            dm.SetLineQuantity(0, ::C(quantity));
            ASSERT_EQ(dm.DownPayments().size(), size_t(1));
            dm.SetDownPaymentRowAmount(0, ::C(used));
        });
    // A second down payment of the order after the date, copied whole on the order's copy.
    Invoice(D(2026, 7, 6), Vendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po);
        dm.SetInvoiceNo(QStringLiteral("DP-2"));
        dm.SetLinePrice(0, ::C("1100"));
    });
    RebuildOldHistories();
    const QStringList documents = DocumentsAfter(OldPath), owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList later = OwingLater(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // The down payment carried with what is left of it at the date, on the order's copy.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, d.SEQ, d.ITEMNO, d.BRUTOUNITPRICE, p.PONO from APINV a join APITMDET d on "
                                           "d.APINVOICEID = a.APINVOICEID left join PO p on p.POID = d.POID where a.ISDPPO = 1 order by 1")),
              (QStringList{QStringLiteral("DP-1|1|-1|3300|PO-30"), QStringLiteral("DP-2|1|-1|1100|PO-30")}));
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), later);
}

TEST_F(CutOffPurchasesTest, ABillWhoseChargedExpensesACarrierBillsAfterTheDateIsCarriedForTheCarriersBill)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, 'CV Angkut', 1)")});
    // Paid in full by the date, its freight charged on to the carrier, who bills 600 after it.
    const int bill = Invoice(D(2026, 6, 10), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-40"));
        dm.SetInvoiceIsTaxable(false);
        AddLine(dm, "B", "10", "1000", "");
        const int freight = dm.AppendExpense(QString::fromLatin1(Accounts::FreightExpense), ::C("500"));
        dm.SetExpenseChargeToVendor(freight, true);
        dm.SetChargedVendorID(23);
    });
    Pay(D(2026, 6, 12), Vendor, bill, "10000", Accounts::Cash);
    Invoice(D(2026, 7, 6), 23, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-41"));
        dm.AppendExpense(QString::fromLatin1(Accounts::FreightExpense), ::C("600"));
        dm.SetExpensesOfBill(QStringLiteral("PI-40"), QString::fromLatin1(Accounts::OfficeExpense));
    });
    RebuildOldHistories();
    const auto expenses = [](const QString& path) {
        return Rows(path, QStringLiteral("select a.INVOICENO, a.VENDORID, e.GLACCOUNT, e.GLAMOUNT, coalesce(e.CHARGETOVENDOR, 0), "
                                         "coalesce(m.INVOICENO, ''), coalesce(a.EXPENSESOFBILLACCNT, '') from APINV a join APINVDET e on "
                                         "e.APINVOICEID = a.APINVOICEID left join APINV m on m.APINVOICEID = a.EXPENSESOFBILLID where "
                                         "a.INVOICEDATE > '2026-06-30' order by 1, 3"));
    };
    const QStringList after = expenses(OldPath), owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath);
    const QStringList later = OwingLater(OldPath), stock = ItemState(OldPath, QDate(2026, 6, 30));
    ASSERT_EQ(after, QStringList{QStringLiteral("PI-41|23|%1|600|0|PI-40|%2").arg(QLatin1String(Accounts::FreightExpense),
                                                                                 QLatin1String(Accounts::OfficeExpense))});
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // The charged bill's copy holds the charged freight and owes nothing; the carrier's bill
    // names it.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.INVOICENO, a.SHIPVENDID, e.GLACCOUNT, e.GLAMOUNT, e.CHARGETOVENDOR, a.OWING from APINV a "
                                           "join APINVDET e on e.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'PI-40'")),
              QStringList{QStringLiteral("PI-40|23|%1|500|1|0").arg(QLatin1String(Accounts::FreightExpense))});
    EXPECT_EQ(expenses(NewPath), after);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), later);
    // The goods the freight was charged on come in with it; the stock at the date is the old one.
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 6, 30)), stock);
}

TEST_F(CutOffPurchasesTest, ACarriersBillByTheDateOfABillAfterItGetsACutOffCopyPointingAtThatBillsCopy)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, 'CV Angkut', 1)")});
    Invoice(D(2026, 7, 2), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-50"));
        dm.SetInvoiceIsTaxable(false);
        AddLine(dm, "B", "10", "1000", "");
        const int freight = dm.AppendExpense(QString::fromLatin1(Accounts::FreightExpense), ::C("500"));
        dm.SetExpenseChargeToVendor(freight, true);
        dm.SetChargedVendorID(23);
    });
    // The carrier's bill of that freight, dated by the date and still owing.
    Invoice(D(2026, 6, 25), 23, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-51"));
        dm.AppendExpense(QString::fromLatin1(Accounts::FreightExpense), ::C("600"));
        dm.SetExpensesOfBill(QStringLiteral("PI-50"), QString::fromLatin1(Accounts::OfficeExpense));
    });
    RebuildOldHistories();
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), later = OwingLater(OldPath);
    ASSERT_TRUE(owing.contains(QStringLiteral("PI-51|23|600|0"))) << owing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // A copy in the cut-off series, at the date, owing nothing, naming the bill's copy, with the
    // freight rows the bill charged.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.SEQUENCENO, a.INVOICENO, a.INVOICEDATE, a.VENDORID, m.INVOICENO, e.GLACCOUNT, e.GLAMOUNT, "
                                           "o.OWING from APINV a join APINV m on m.APINVOICEID = a.EXPENSESOFBILLID join APINVDET e on "
                                           "e.APINVOICEID = a.APINVOICEID left join OWING_PI('2026-06-30', a.APINVOICEID) o on "
                                           "o.APINVOICEID = a.APINVOICEID where a.INVOICEDATE <= '2026-06-30'")),
              QStringList{QStringLiteral("CutOff/30062026/0001|CutOff/30062026/0001|2026-06-30|23|PI-50|%1|600|0")
                              .arg(QLatin1String(Accounts::FreightExpense))});
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), later);
}

TEST_F(CutOffPurchasesTest, AReturnAfterTheDateOfABillOwingAtTheDateGoesBackAgainstItsCopyAndTheVendorOwesAsBefore)
{
    using namespace ledgertest;
    Purchases();
    // 3 B at 1,000 by the date, 1,000 of it paid; one B goes back after the date, and a dollar
    // bill's tax owed in rupiah is paid after the date by a fiscal payment.
    const int bill = Bill("PI-60", D(2026, 6, 10), Vendor, "B", "3", "1000", false);
    Pay(D(2026, 6, 15), Vendor, bill, "1000", Accounts::Cash);
    const int dollar = Bill("PI-61", D(2026, 6, 5), DollarVendor, "A", "2", "10", true, "14000");
    Pay(D(2026, 6, 20), DollarVendor, dollar, "5", Accounts::DollarBank);
    Return("PR-60", D(2026, 7, 10), Vendor, bill, {{1, "B", "1"}});
    Pay(D(2026, 7, 12), DollarVendor, dollar, "28000", Accounts::Cash, true);
    // A bill paid off by the date whose goods go back after it, in a company whose returns keep
    // to their invoices.
    const int settled = Bill("PI-64", D(2026, 6, 11), Vendor, "B", "1", "700", false);
    Pay(D(2026, 6, 12), Vendor, settled, "700", Accounts::Cash);
    Return("PR-61", D(2026, 7, 11), Vendor, settled, {{1, "B", "1"}});
    RebuildOldHistories();
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), later = OwingLater(OldPath);
    const QStringList payments = PaymentsAfter(OldPath);
    ASSERT_TRUE(later.contains(QStringLiteral("PI-60|1000|0"))) << later.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(later.contains(QStringLiteral("PI-61|15|0"))) << later.join(QLatin1Char(' ')).toStdString();
    ASSERT_FALSE(payable.isEmpty());
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    // The copy of the bill holds what it owed, not its lines: the return names the line it lost.
    EXPECT_EQ(LogWarnings, QStringList{Format(CutOffText::STR_LOG_LINE.Text(),
                                              {CutOffText::STR_KIND_PURCHASE_RETURN.Text(), QStringLiteral("PR-60"),
                                               Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                                                      {CutOffText::STR_KIND_PURCHASE_INVOICE.Text(), QStringLiteral("PI-60"), QStringLiteral("1")})})});
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(PaymentsAfter(NewPath), payments);
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select r.INVOICENO, a.INVOICENO, r.INVOICEAMOUNT from APRETURN r left join APINV a on "
                                           "a.APINVOICEID = r.APINVOICEID order by 1")),
              (QStringList{QStringLiteral("PR-60|PI-60|1000"), QStringLiteral("PR-61|PI-64|700")}));
    const QStringList stock = ItemState(OldPath, QDate(2026, 12, 31)), newStock = ItemState(NewPath, QDate(2026, 12, 31));
    ASSERT_EQ(newStock.size(), stock.size());
    for (int r = 0; r < stock.size(); ++r)
        EXPECT_EQ(newStock[r].section(QLatin1Char('|'), 0, 2), stock[r].section(QLatin1Char('|'), 0, 2));
}

TEST_F(CutOffPurchasesTest, AReceiptOfNumberedAndBatchedGoodsBilledInPartByTheDateIsBilledAfterItWithItsNumbers)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, MANAGESN, INVENTORYGLACCNT, "
                                  "COGSGLACCNT) values ('P', 'Pompa', 0, 'PCS', 'AVERAGE', 1, '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS)),
                   QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, MANAGESN, FORCESN, SERIALNUMBERTYPE, "
                                  "INVENTORYGLACCNT, COGSGLACCNT) values ('L', 'Lem', 0, 'KLG', 'AVERAGE', 1, 0, 2, '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS))});
    const int ri = Invoice(D(2026, 6, 10), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("RI-60"));
        AddLine(dm, "A", "4", "1000", "");
        AddLine(dm, "P", "2", "500", "", {QStringLiteral("S-1"), QStringLiteral("S-2")});
        const int i = dm.AppendLine(QStringLiteral("L"));
        dm.SetLineQuantity(i, ::C("5"));
        dm.SetLinePrice(i, ::C("20"));
        dm.SetLineSerialNumbers(i, {QStringLiteral("LOT-1"), QStringLiteral("LOT-2")},
                                {{QStringLiteral("LOT-1"), ::C("3")}, {QStringLiteral("LOT-2"), ::C("2")}});
    }, true);
    // One A billed by the date; the rest after it.
    Invoice(D(2026, 6, 20), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-62"));
        dm.CopyReceiveItem(ri);
        while (dm.LineCount() > 1)
            dm.DeleteLine(dm.LineCount() - 1);
        dm.SetLineQuantity(0, ::C("1"));
    });
    Invoice(D(2026, 7, 5), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-63"));
        dm.CopyReceiveItem(ri);
    });
    RebuildOldHistories();
    const QStringList documents = DocumentsAfter(OldPath), serials = SerialStock(OldPath), open = OpenAtTheDate(OldPath);
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), later = OwingLater(OldPath);
    ASSERT_EQ(documents.filter(QStringLiteral("PI-63|")).size(), 4) << documents.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(serials.size(), 4) << serials.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Carried(NewPath), open);
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(SerialStock(NewPath), serials);
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), later);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 6, 30)), ItemState(OldPath, QDate(2026, 6, 30)));
}

TEST_F(CutOffPurchasesTest, OrderDownPaymentsPaidAndUsedInPartAreCarriedAndSettledPerVendorInTheCutOffSeries)
{
    using namespace ledgertest;
    Purchases();
    // 100 dollars down on a dollar order at 14,000 (the dollar's rate is 15,000 now), paid; 40 of
    // it used by a bill by the date.
    const int po = Order("PO-40", D(2026, 5, 1), DollarVendor, {}, {}, {{"A", "10", "10"}});
    const int dp = Invoice(D(2026, 5, 2), DollarVendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po);
        dm.SetInvoiceNo(QStringLiteral("DP-40"));
        dm.SetRate(::C("14000"));
        dm.SetFiscalRate(::C("14000"));
        dm.SetLinePrice(0, ::C("100"));
    });
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select a.RATE, a.INVOICEAMOUNT, o.OWING from APINV a left join OWING_PI('2026-12-31', "
                                           "a.APINVOICEID) o on o.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-40'")),
              QStringList{QStringLiteral("14000|100|100")});
    Pay(D(2026, 5, 3), DollarVendor, dp, "100", Accounts::DollarBank);
    Invoice(D(2026, 6, 1), DollarVendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-40"));
        dm.SetRate(::C("14000"));
        dm.SetFiscalRate(::C("14000"));
        dm.GetFromPOs({QStringLiteral("PO-40")});
        dm.SetLineQuantity(0, ::C("4"));
        ASSERT_EQ(dm.DownPayments().size(), size_t(1));
        dm.SetDownPaymentRowAmount(0, ::C("40"));
    });
    // A rupiah vendor's down payment likewise: 1,000 paid, 400 used by the date.
    const int po41 = Order("PO-41", D(2026, 5, 1), Vendor, {}, {}, {{"B", "10", "100"}});
    const int dp41 = Invoice(D(2026, 5, 2), Vendor, [&](TdmAPInvoice& dm) {
        dm.PrepareDownPaymentFromPO(po41);
        dm.SetInvoiceNo(QStringLiteral("DP-41"));
        dm.SetLinePrice(0, ::C("1000"));
    });
    Pay(D(2026, 5, 3), Vendor, dp41, "1000", Accounts::Cash);
    Invoice(D(2026, 6, 2), Vendor, [&](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-41"));
        dm.GetFromPOs({QStringLiteral("PO-41")});
        dm.SetLineQuantity(0, ::C("4"));
        ASSERT_EQ(dm.DownPayments().size(), size_t(1));
        dm.SetDownPaymentRowAmount(0, ::C("400"));
    });
    RebuildOldHistories();
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), later = OwingLater(OldPath);
    // Paid in full, they owe nothing at the date: their copies owe what is left of them to use, settled.
    ASSERT_TRUE(owing.filter(QStringLiteral("DP-4")).isEmpty()) << owing.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.BRUTOUNITPRICE, coalesce(d.TAXCODES, '') from APINV a join APITMDET d on "
                                           "d.APINVOICEID = a.APINVOICEID where a.INVOICENO = 'DP-40'")),
              QStringList{QStringLiteral("-1|60|")});
    // One settlement per vendor, numbered in turn in the cut-off series, each paying what the
    // copy owes by a discount on the opening-balance equity.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select c.SEQUENCENO, c.VENDORID, coalesce(c.FISCALPMT, 0), a.INVOICENO, e.DISCACCOUNT, e.DISCOUNT "
                                           "from APCHEQ c join APINVCHQ p on p.CHEQUEID = c.CHEQUEID join APINV a on a.APINVOICEID = "
                                           "p.APINVOICEID join APINVCHQ_DISC e on e.INVCHQID = p.INVCHQID order by 1")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|%1|0|DP-40|%2|60").arg(DollarVendor).arg(QLatin1String(Accounts::OpeningEquity)),
                           QStringLiteral("CutOff/30062026/0002|%1|0|DP-41|%2|600").arg(Vendor).arg(QLatin1String(Accounts::OpeningEquity))}));
    EXPECT_EQ(Owing(NewPath), owing);
    EXPECT_EQ(Payable(NewPath), payable);
    EXPECT_EQ(Ledger(NewPath), ledger);
    EXPECT_EQ(OwingLater(NewPath), later);
}

TEST_F(CutOffPurchasesTest, AnOrderLineLeftOpenBehindAReceivedOneKeepsItsLineNumberForTheBillAfterTheDate)
{
    using namespace ledgertest;
    Purchases();
    // PO-50's first line received whole by the date, its second billed after it, which closes it.
    Order("PO-50", D(2026, 5, 5), Vendor, {}, {}, {{"A", "5", "1000"}, {"B", "3", "500"}});
    Receipt("RI-50", D(2026, 6, 1), Vendor, {QStringLiteral("PO-50")}, {"5"});
    Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-50"));
        dm.GetFromPOs({QStringLiteral("PO-50")});
        ASSERT_EQ(dm.LineCount(), 1);
        ASSERT_EQ(dm.Line(0).ItemNo, QStringLiteral("B"));
    });
    RebuildOldHistories();
    const QStringList documents = DocumentsAfter(OldPath), open = OpenAtTheDate(OldPath);
    const auto order = [](const QString& path) {
        return Rows(path, QStringLiteral("select d.SEQ, d.ITEMNO, d.QUANTITY, coalesce(d.QTYRECV, 0), coalesce(d.CLOSED, 0) from PO m join "
                                         "PODET d on d.POID = m.POID where m.PONO = 'PO-50' and d.ITEMNO = 'B'"));
    };
    const QStringList billed = order(OldPath);
    ASSERT_EQ(billed.size(), 1);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Carried(NewPath), open);
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    // The carried line keeps its number, and the bill takes it up as in the old file.
    EXPECT_EQ(order(NewPath), billed);
}

TEST_F(CutOffPurchasesTest, ARequisitionLineLeftOpenBehindAnOrderedOneKeepsItsLineNumberForTheOrderAfterTheDate)
{
    using namespace ledgertest;
    Purchases();
    // R-5's first line ordered whole by the date, its second ordered after it.
    Requisition("R-5", D(2026, 5, 5), {{"A", "2"}, {"B", "4"}});
    Order("PO-51", D(2026, 5, 6), Vendor, {QStringLiteral("R-5")}, {{"A", "2", "1000"}}, {});
    Order("PO-52", D(2026, 7, 6), Vendor, {QStringLiteral("R-5")}, {{"B", "4", "500"}}, {});
    const QStringList after = After(OldPath), open = OpenAtTheDate(OldPath);
    ASSERT_FALSE(after.filter(QStringLiteral("PO-52|2026-07-06|%1|0|B|4|M3|500|R-5|1").arg(Vendor)).isEmpty())
        << after.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Carried(NewPath), open);
    EXPECT_EQ(After(NewPath), after);
}

TEST_F(CutOffPurchasesTest, AReturnAfterTheDateOfGoodsReceivedByItAndNotBilledGoesBackAgainstTheReceiptsCopy)
{
    using namespace ledgertest;
    Purchases();
    // RI-2 (2.5 B received by the date, not billed) sends 1 B back after it.
    const int ri2 = Id("select APINVOICEID from APINV where INVOICENO = 'RI-2'");
    Return("PR-70", D(2026, 7, 10), Vendor, ri2, {{Id("select min(SEQ) from APITMDET where APINVOICEID = (select APINVOICEID from APINV "
                                                        "where INVOICENO = 'RI-2')"),
                                                     "B", "1"}});
    RebuildOldHistories();
    const QStringList documents = DocumentsAfter(OldPath), ledger = Ledger(OldPath);
    ASSERT_FALSE(documents.filter(QStringLiteral("PR-70|")).isEmpty()) << documents.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(Ledger(NewPath), ledger);
    const QStringList stock = ItemState(OldPath, QDate(2026, 12, 31)), newStock = ItemState(NewPath, QDate(2026, 12, 31));
    ASSERT_EQ(newStock.size(), stock.size());
    for (int r = 0; r < stock.size(); ++r)
        EXPECT_EQ(newStock[r].section(QLatin1Char('|'), 0, 2), stock[r].section(QLatin1Char('|'), 0, 2));
}

// The stock item A ordered by the box of 10 on PO-80 and received in part by RI-80 by the date,
// billed by the box on PI-80 after it and sent back on PR-80; the clerk then drops the box from
// the item. Every copy keeps its box, and the item its units.
TEST_F(CutOffPurchasesTest, ALineInAUnitTheItemNoLongerHasIsCopiedInItAndTheItemKeepsItsUnits)
{
    using namespace ledgertest;
    Books();
    Stock();
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmPurchaseOrder dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.PONumberText = QStringLiteral("PO-80");
        dm.SetVendorID(Vendor);
        dm.SetPODate(D(2026, 6, 5));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineUnit(i, QStringLiteral("BOX"));
        dm.SetLineQuantity(i, ledgertest::C("3"));
        dm.SetLinePrice(i, ledgertest::C("9000"));
        dm.SetLineTaxCodes(i, QString());
        dm.SaveAndCommit();
    }
    Receipt("RI-80", D(2026, 6, 10), Vendor, {QStringLiteral("PO-80")}, {"1"});
    const int pi80 = Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-80"));
        dm.SetTaxes(0, 0);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineUnit(i, QStringLiteral("BOX"));
        dm.SetLineQuantity(i, ledgertest::C("2"));
        dm.SetLinePrice(i, ledgertest::C("9500"));
        dm.SetLineTaxCodes(i, QString());
    });
    Return("PR-80", D(2026, 7, 8), Vendor, pi80, {{Id("select min(SEQ) from APITMDET where APINVOICEID = (select APINVOICEID from APINV "
                                                        "where INVOICENO = 'PI-80')"),
                                                     "A", "1"}});
    RebuildOldHistories();
    Exec(OldPath, {QStringLiteral("update ITEM set UNIT2 = null, RATIO2 = null where ITEMNO = 'A'")});
    const auto lines = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select m.PONO, d.ITEMUNIT, d.UNITRATIO from PODET d join PO m on "
                                                     "m.POID = d.POID order by 1"));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY, d.BRUTOUNITPRICE from APITMDET d join "
                                          "APINV a on a.APINVOICEID = d.APINVOICEID where a.INVOICENO in ('RI-80', 'PI-80') order by 1"));
        rows << Rows(path, QStringLiteral("select r.INVOICENO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY from APRETDET d join APRETURN r on "
                                          "r.APRETURNID = d.APRETURNID"));
        rows << Rows(path, QStringLiteral("select UNIT1, coalesce(UNIT2, ''), coalesce(UNIT3, ''), coalesce(RATIO2, 0), coalesce(RATIO3, 0) "
                                          "from ITEM where ITEMNO = 'A'"));
        rows << Rows(path, QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST where TXDATE > '2026-06-30' group by 1, 2"));
        return rows;
    };
    const QStringList before = lines(OldPath), documents = DocumentsAfter(OldPath);
    ASSERT_EQ(before.first(), QStringLiteral("PO-80|BOX|10")) << before.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(lines(NewPath), before);
    EXPECT_EQ(DocumentsAfter(NewPath), documents);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), ItemState(OldPath, QDate(2026, 12, 31)));
}

// At a cut inside a month, a dollar bill of an earlier month takes the rate the dollar has in the
// new file, one of the cut's own month keeps its rate; both keep their fiscal rate and owe, in
// dollars and in tax, what they owed at the date.
TEST_F(CutOffPurchasesTest, AtACutInsideAMonthAForeignBillOfAnEarlierMonthTakesTheNewFilesRate)
{
    using namespace ledgertest;
    Books();
    Stock();
    Bill("PI-40", D(2026, 4, 20), DollarVendor, "A", "2", "100", true, "15000");
    Bill("PI-41", D(2026, 6, 5), DollarVendor, "A", "1", "80", false, "14500");
    Exec(OldPath, {QStringLiteral("update CURRENCY set EXCHANGERATE = 16000 where CURRENCYID = %1").arg(Dollar)});
    const auto owing = [](const QString& path) {
        return Rows(path, QStringLiteral("select a.INVOICENO, o.OWING, o.OWINGDC from APINV a left join OWING_PI('2026-06-15', a.APINVOICEID) o "
                                         "on o.APINVOICEID = a.APINVOICEID where a.POSTED = 1 and a.INVOICEDATE <= '2026-06-15' and "
                                         "(o.OWING <> 0 or o.OWINGDC <> 0) order by 1"));
    };
    // The dollars the dollar payable holds at the date, per vendor.
    const auto payable = [](const QString& path) {
        return Rows(path, QStringLiteral("select h.PERSONID, sum(h.PRIMEAMOUNT) from GLHIST h where h.GLACCOUNT = '%1' and h.TRANSDATE <= "
                                         "'2026-06-15' group by 1 having sum(h.PRIMEAMOUNT) <> 0 order by 1")
                              .arg(QLatin1String(Accounts::DollarPayable)));
    };
    const QStringList owed = owing(OldPath), held = payable(OldPath);
    ASSERT_EQ(owed, (QStringList{"PI-40|200|300000", "PI-41|80|0"}));
    const QDate mid(2026, 6, 15);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver, QStringLiteral("company1.fdb"), mid);
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_TRUE(driver.Succeeded()) << driver.GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO, INVOICEDATE, RATE, FISCALRATE from APINV where INVOICENO starting with 'PI-' "
                                           "order by 1")),
              (QStringList{"PI-40|2026-06-15|16000|15000", "PI-41|2026-06-15|14500|14500"}));
    EXPECT_EQ(owing(NewPath), owed);
    EXPECT_EQ(payable(NewPath), held);
    // The books carry what they held at the date: the dollar payable keeps its rupiah, whatever
    // rate the bill now has for what is paid on it later; every journal balances.
    const QString rupiah = QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= "
                                          "'2026-06-15'").arg(QLatin1String(Accounts::DollarPayable));
    EXPECT_EQ(Rows(NewPath, rupiah), Rows(OldPath, rupiah));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0)")),
              QStringList{QStringLiteral("0")});
}

// The payments of the dollar vendor and the rupiah one: PI-61 (taxed, 4 x 12.5 at 14,000) paid
// in part by the date with PPh 23 withheld and a discount, and after it with a discount, PI-62
// after it with PPh 23 withheld; after the date a payment without a number of its own on each
// bank on one day, and two payments of one number on different banks. Each is copied once: the ones
// without a number in the cut-off series in the order they were made, the shared number kept on
// both; the bills owe what they owed at the date and at the year's end, and a second cut at the
// same date gives the same payments.
TEST_F(CutOffPurchasesTest, PaymentsAfterTheDateWithoutANumberOrSharingOneAcrossBanksAreEachCopiedOnce)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values "
                                  "(3, 'W', 2, '2201', '2201', 'PPh 23')")});
    const int dollar = Bill("PI-61", D(2026, 6, 5), DollarVendor, "A", "4", "12.5", true, "14000");
    Pay(D(2026, 6, 20), DollarVendor, dollar, "10", Accounts::DollarBank, false, "1", 3);
    const int dollar2 = Bill("PI-62", D(2026, 6, 8), DollarVendor, "B", "2", "20", false, "14000");
    const int rupiah = Bill("PI-63", D(2026, 6, 9), Vendor, "B", "3", "1000", false);
    const int rupiah2 = Bill("PI-64", D(2026, 6, 10), Vendor, "B", "1", "900", false);
    Pay(D(2026, 7, 5), DollarVendor, dollar, "15", Accounts::DollarBank, false, "2");
    Pay(D(2026, 7, 5), DollarVendor, dollar2, "10", Accounts::DollarBank, false, nullptr, 3);
    Pay(D(2026, 7, 6), Vendor, rupiah, "1000", Accounts::Cash);
    Pay(D(2026, 7, 6), DollarVendor, dollar2, "5", Accounts::DollarBank);
    Pay(D(2026, 7, 5), Vendor, rupiah2, "400", Accounts::Cash, false, "50");
    const QStringList ids = Rows(OldPath, QStringLiteral("select CHEQUEID from APCHEQ where CHEQUEDATE > '2026-06-30' order by CHEQUEID"));
    ASSERT_EQ(ids.size(), 5);
    // As an older release or an import left them: one without a number on each bank, and one
    // number on the rupiah cash and the dollar bank.
    Exec(OldPath, {QStringLiteral("update APCHEQ set SEQUENCENO = '' where CHEQUEID in (%1, %2)").arg(ids[0], ids[4]),
                   QStringLiteral("update APCHEQ set SEQUENCENO = 'VP-7' where CHEQUEID in (%1, %2)").arg(ids[2], ids[3])});
    RebuildOldHistories();
    // Every payment after the date row by row in the order it was made, the number a copy should
    // hold (the old one, or the series' next for one without) beside it.
    const auto payments = [&](const QString& path, bool renumber) {
        const QString number = renumber ? QStringLiteral("case c.CHEQUEID when %1 then 'CutOff/30062026/0001' when %2 then "
                                                         "'CutOff/30062026/0002' else c.SEQUENCENO end")
                                              .arg(ids[0], ids[4])
                                        : QStringLiteral("c.SEQUENCENO");
        return Rows(path, QStringLiteral("select %1, c.CHEQUEDATE, c.BANKACCNT, c.VENDORID, c.RATE, c.CHEQUEAMOUNT, a.INVOICENO, "
                                         "p.PAYMENTAMOUNT, coalesce(p.TAXPPH23, 0), p.PPH23AMOUNT, p.PPH23NUMBER, (select list(d.DISCACCOUNT "
                                         "|| ':' || d.DISCOUNT) from APINVCHQ_DISC d where d.INVCHQID = p.INVCHQID) from APCHEQ c join "
                                         "APINVCHQ p on p.CHEQUEID = c.CHEQUEID join APINV a on a.APINVOICEID = p.APINVOICEID where "
                                         "c.CHEQUEDATE > '2026-06-30' order by c.CHEQUEDATE, c.CHEQUEID, p.INVCHQID")
                                 .arg(number));
    };
    const QStringList expected = payments(OldPath, true);
    ASSERT_EQ(expected.size(), 5);
    const QStringList owing = Owing(OldPath), payable = Payable(OldPath), ledger = Ledger(OldPath), yearEnd = OwingAtYearEnd(OldPath);
    ASSERT_EQ(owing.size(), 4) << owing.join(QLatin1Char(' ')).toStdString();
    // What each bill owes at the date by plain sums (none is returned): a rupiah bill its amount,
    // a dollar bill its amount less its tax (kept in rupiah, in dollars at its fiscal rate) and
    // its tax in rupiah apart, less what payments by the date took (cash, withholding and
    // discounts; the tax payments in rupiah of the tax).
    const auto owingBySums = [](const QString& path) {
        return Rows(path, QStringLiteral(
            "select * from (select a.INVOICENO, a.VENDORID, a.INVOICEAMOUNT - iif(p.CURRENCYID = 1, 0, cast((coalesce(a.ROUNDEDTAX1AMOUNT, 0) + "
            "coalesce(a.ROUNDEDTAX2AMOUNT, 0)) / a.FISCALRATE as numeric(18, 4))) - coalesce((select sum(c.PAYMENTAMOUNT + coalesce(c.PPH23AMOUNT, 0) + coalesce(c.DISCOUNT, 0)) "
            "from APINVCHQ c join APCHEQ q on q.CHEQUEID = c.CHEQUEID where c.APINVOICEID = a.APINVOICEID and q.CHEQUEDATE <= '2026-06-30' "
            "and coalesce(q.VOID, 0) = 0 and coalesce(q.FISCALPMT, 0) = 0), 0) as OWING, iif(p.CURRENCYID = 1, 0, coalesce(a.ROUNDEDTAX1AMOUNT, 0) "
            "+ coalesce(a.ROUNDEDTAX2AMOUNT, 0) - coalesce((select sum(c.PAYMENTAMOUNT + coalesce(c.DISCOUNT, 0)) from APINVCHQ c "
            "join APCHEQ q on q.CHEQUEID = c.CHEQUEID where c.APINVOICEID = a.APINVOICEID and q.CHEQUEDATE <= '2026-06-30' and "
            "coalesce(q.VOID, 0) = 0 and q.FISCALPMT = 1), 0)) as OWINGDC from APINV a join PERSONDATA p on p.ID = a.VENDORID where "
            "a.POSTED = 1 and a.INVOICEDATE <= '2026-06-30') where OWING <> 0 or OWINGDC <> 0 order by 1"));
    };
    const QStringList bySums = owingBySums(OldPath);
    ASSERT_EQ(bySums, owing);
    QStringList files;
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(driver, QString::fromLatin1(name));
        ASSERT_TRUE(driver.Run(nullptr));
        EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
        EXPECT_EQ(driver.GetErrorLog().Warnings, QStringList());
        files << Company.FileInFolder(QString::fromLatin1(name));
    }
    for (const QString& file : files) {
        EXPECT_EQ(payments(file, false), expected);
        EXPECT_EQ(owingBySums(file), bySums);
        EXPECT_EQ(Owing(file), owing);
        EXPECT_EQ(Payable(file), payable);
        EXPECT_EQ(Ledger(file), ledger);
        EXPECT_EQ(OwingAtYearEnd(file), yearEnd);
    }
}

// VP-A after the date, without a number of its own, pays 1,000 down on PO-70 and 300 of PI-70
// (after the date); VP-B after it pays PI-71 and settles 300 of that down payment. The copy of
// PI-70 is away while the payments are first copied: VP-A waits for the second attempt, and
// VP-B, which settles it, with it; when the bill is back both are carried, VP-B settling VP-A's
// copy. When it is not, both are errors and nothing of either is in the new file.
TEST_F(CutOffPurchasesTest, APaymentSettlingADownPaymentOfAPaymentRefusedAtFirstFindsItsCopyAtTheSecondAttempt)
{
    using namespace ledgertest;
    Purchases();
    UntaxedVendorWithOrderAdvances();
    const int po = Order("PO-70", D(2026, 6, 1), Vendor, {}, {}, {{"A", "4", "1000"}});
    TakeDownPayments(po);
    const int pi70 = Bill("PI-70", D(2026, 7, 2), Vendor, "B", "1", "500", false);
    const int a = VendorPayment("VP-A", D(2026, 7, 4), [&](TdmAPCheque& dm) {
        dm.SetOrderDownPayment(po, ::C("1000"));
        dm.SetInvoicePayment(pi70, ::C("300"));
    });
    Exec(OldPath, {QStringLiteral("update APCHEQ set SEQUENCENO = '' where CHEQUEID = %1").arg(a)});
    const int pi71 = Invoice(D(2026, 7, 5), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-71"));
        dm.SetInvoiceIsTaxable(false);
        dm.GetFromPOs({QStringLiteral("PO-70")});
        dm.SetLineQuantity(0, ::C("1"));
        while (!dm.DownPayments().empty())
            dm.DeleteDownPaymentRow(0);
    });
    VendorPayment("VP-B", D(2026, 7, 9), [&](TdmAPCheque& dm) {
        dm.SetInvoicePayment(pi71, ::C("1000"));
        const std::vector<TAPOrderDownPayment> open = dm.OrderDownPayments(po);
        ASSERT_EQ(open.size(), size_t(1));
        dm.SetOrderSettlement(po, open.front().POCheqID, ::C("300"));
    });
    RebuildOldHistories();
    const auto payments = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral(
            "select m.SEQUENCENO, m.CHEQUEDATE, m.CHEQUEAMOUNT, p.PONO, r.PAYMENTAMOUNT, (select list(x.CHEQUEDATE || ':' || "
            "t.SETLMENTAMOUNT) from APPOCHQ_DET t join APPOCHQ u on u.POCHEQID = t.PARENTPOCHEQID join APCHEQ x on x.CHEQUEID = u.CHEQUEID "
            "where t.POCHEQID = r.POCHEQID) from APCHEQ m join APPOCHQ r on r.CHEQUEID = m.CHEQUEID join PO p on p.POID = r.POID "
            "where m.CHEQUEDATE > '2026-06-30' order by 2, 4"));
        rows << Rows(path, QStringLiteral("select m.CHEQUEDATE, a.INVOICENO, d.PAYMENTAMOUNT from APINVCHQ d join APCHEQ m on m.CHEQUEID = "
                                          "d.CHEQUEID join APINV a on a.APINVOICEID = d.APINVOICEID where m.CHEQUEDATE > '2026-06-30' "
                                          "order by 1, 2"));
        return rows;
    };
    QStringList expected = payments(OldPath);
    ASSERT_EQ(expected.size(), 4) << expected.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(expected[0].startsWith(QLatin1String("|2026-07-04|")));
    expected[0].prepend(QStringLiteral("CutOff/30062026/0001"));
    const QStringList owingLater = OwingLater(OldPath);
    for (const bool comesBack : {true, false}) {
        SCOPED_TRACE(comesBack ? "the bill comes back" : "the bill stays away");
        const QString file = comesBack ? QStringLiteral("company1.fdb") : QStringLiteral("company2.fdb");
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(driver, file);
        HideBillFromFirstPaymentAttempt(driver, QStringLiteral("PI-70"), comesBack);
        ASSERT_TRUE(driver.Run(nullptr));
        const QStringList errors = driver.GetErrorLog().Errors;
        const QString path = Company.FileInFolder(file);
        if (comesBack) {
            EXPECT_EQ(errors, QStringList());
            EXPECT_EQ(payments(path), expected);
            EXPECT_EQ(OwingLater(path), owingLater);
        } else {
            ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(errors[1].startsWith(QStringLiteral("%1 'VP-B': ").arg(CutOffText::STR_KIND_PURCHASE_PAYMENT.Text())))
                << errors[1].toStdString();
            EXPECT_EQ(Scalar(path, QStringLiteral("select count(*) from APCHEQ where CHEQUEDATE > '2026-06-30'")), QStringLiteral("0"));
            EXPECT_EQ(Scalar(path, QStringLiteral("select count(*) from APPOCHQ r where not exists(select 1 from APCHEQ c where "
                                                  "c.CHEQUEID = r.CHEQUEID)")),
                      QStringLiteral("0"));
            EXPECT_EQ(Scalar(path, QStringLiteral("select count(*) from GLHIST where TRANSDATE > '2026-07-03' and TRANSDATE < '2026-07-10' "
                                                  "and GLACCOUNT = '%1'").arg(QLatin1String(Accounts::Cash))),
                      QStringLiteral("0"));
        }
    }
}

// RI-80 by the date receives PO-80's 3 A and 1 B, not yet billed; the new file takes B for a
// suspended item while the receipts by the date are carried: RI-80, RI-2 and RI-6 (of B) are errors
// naming them, nothing of either is in the new file, and the stock at the date is still the old
// file's (the item balances make up what the receipts did not bring).
TEST_F(CutOffPurchasesTest, AReceiptOfGoodsByTheDateTheNewFileRefusesIsAnErrorWithNothingOfItAndTheStockStays)
{
    using namespace ledgertest;
    Purchases();
    Order("PO-80", D(2026, 6, 2), Vendor, {}, {}, {{"A", "3", "1000"}, {"B", "1", "600"}});
    Receipt("RI-80", D(2026, 6, 12), Vendor, {QStringLiteral("PO-80")}, {"3", "1"});
    RebuildOldHistories();
    const QStringList stock = ItemState(OldPath, QDate(2026, 6, 30)), ledger = Ledger(OldPath);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        TIBSQL& q = driver.Context().NewSQL();
        if (stage == QLatin1String("TImport_RIBefore"))
            ExecSQLValues(q, QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'B'"));
        else if (stage == QLatin1String("TImport_PI"))
            ExecSQLValues(q, QStringLiteral("update ITEM set SUSPENDED = 0 where ITEMNO = 'B'"));
        q.Close();
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
    errors.sort();
    const char* refused[] = {"RI-2", "RI-6", "RI-80"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(errors[i].startsWith(QStringLiteral("%1 '%2': ").arg(CutOffText::STR_KIND_RECEIVE_ITEMS.Text(), QLatin1String(refused[i]))))
            << errors[i].toStdString();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO from APINV where coalesce(POSTED, 0) = 0 and INVOICEDATE <= '2026-06-30' "
                                           "order by 1")),
              QStringList{"RI-1"});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APITMDET d where not exists(select 1 from APINV a where "
                                             "a.APINVOICEID = d.APINVOICEID)")),
              QStringLiteral("0"));
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 6, 30)), stock);
    EXPECT_EQ(Ledger(NewPath), ledger);
}

// PR-28 after the date sends back one of PI-28's A; before the returns are saved again the
// item's purchase-return account is one the new file's chart lacks, so the second save fails:
// an error naming the return, which stays whole as first saved (header, lines, history and
// journal).
TEST_F(CutOffPurchasesTest, AReturnWhoseSecondSaveFailsHalfWayStaysWholeAsFirstSaved)
{
    using namespace ledgertest;
    Purchases();
    const int bill = Invoice(D(2026, 7, 3), Vendor, [](TdmAPInvoice& dm) {
        dm.SetInvoiceNo(QStringLiteral("PI-28"));
        AddLine(dm, "A", "2", "1000", "");
    });
    Return("PR-28", D(2026, 7, 8), Vendor, bill, {{1, "A", "1"}});
    const auto returned = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral(
            "select r.INVOICENO, r.INVOICEDATE, r.VENDORID, a.INVOICENO, r.INVOICEAMOUNT, r.GLHISTID, d.SEQ, d.ITEMNO, d.QUANTITY, "
            "d.BRUTOUNITPRICE, d.ITEMHISTID from APRETURN r join APINV a on a.APINVOICEID = r.APINVOICEID join APRETDET d on "
            "d.APRETURNID = r.APRETURNID order by 1, 7"));
        rows << Rows(path, QStringLiteral("select h.ITEMHISTID, h.ITEMNO, h.TXTYPE, h.QUANTITY, h.COST, h.WAREHOUSEID from ITEMHIST h "
                                          "where h.TXDATE = '2026-07-08' order by 1"));
        rows << Rows(path, QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST where TRANSDATE = "
                                          "'2026-07-08' order by 1, 2"));
        return rows;
    };
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    QStringList firstSaved;
    driver.BeforeStage = [&](const QString& stage) {
        if (stage == QLatin1String("TImport_PRResave")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("select r.INVOICENO, r.INVOICEDATE, r.VENDORID, a.INVOICENO, r.INVOICEAMOUNT from APRETURN r "
                                            "join APINV a on a.APINVOICEID = r.APINVOICEID"));
            for (; !q.Eof(); q.Next())
                firstSaved << q.Fields(0).AsString() + QLatin1Char('|') + q.Fields(3).AsString() + QLatin1Char('|') + q.Fields(4).AsString();
            q.Close();
            ExecSQLValues(q, QStringLiteral("update ITEM set PURCHASERETGLACCNT = '1399' where ITEMNO = 'A'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("%1 'PR-28': ").arg(CutOffText::STR_KIND_PURCHASE_RETURN.Text()))) << errors[0].toStdString();
    ASSERT_EQ(firstSaved.size(), 1);
    const QStringList after = returned(NewPath);
    ASSERT_GE(after.size(), 3) << after.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("PR-28|2026-07-08|%1|PI-28|").arg(Vendor))) << after[0].toStdString();
    // Every history row the lines name is there, and the journal the header names balances.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APRETDET d where not exists(select 1 from ITEMHIST h where h.ITEMHISTID = "
                                             "d.ITEMHISTID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APRETURN r where not exists(select 1 from GLHIST h where h.GLHISTID = "
                                             "r.GLHISTID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1399'")), QStringLiteral("0"));
    const QString history = QStringLiteral("select h.ITEMNO, h.TXTYPE, h.QUANTITY from ITEMHIST h join APRETDET d on d.ITEMHISTID = h.ITEMHISTID");
    EXPECT_EQ(Rows(NewPath, history), Rows(OldPath, history));
}

// After the date R-95 asks for 2 A and 1 D, PO-95 orders them and RI-95 receives them; the new
// file loses the item D before the requisitions after the date are copied: each of the three is
// an error naming it, nothing of any of them is in the new file (no lines, stock or journal of
// the receipt), and the rest after the date is copied as it was.
TEST_F(CutOffPurchasesTest, RequisitionOrderAndReceiptAfterTheDateOfAnItemTheNewFileLostAreErrorsWithNothingOfThem)
{
    using namespace ledgertest;
    Purchases();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, COSTMETHOD, INVENTORYGLACCNT, COGSGLACCNT) "
                                  "values ('D', 'Cat', 0, 'KLG', 'AVERAGE', '%1', '%2')")
                       .arg(QLatin1String(Accounts::Inventory), QLatin1String(Accounts::COGS))});
    Requisition("R-95", D(2026, 7, 4), {{"A", "2"}, {"D", "1"}});
    Order("PO-95", D(2026, 7, 5), Vendor, {QStringLiteral("R-95")}, {{"A", "2", "1000"}, {"D", "1", "50"}}, {});
    Receipt("RI-95", D(2026, 7, 6), Vendor, {QStringLiteral("PO-95")}, {"2", "1"});
    RebuildOldHistories();
    const auto without95 = [](QStringList rows) {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [](const QString& r) { return r.contains(QLatin1String("-95|")); }), rows.end());
        return rows;
    };
    const QStringList after = without95(After(OldPath));
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_ReqAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'D'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 3) << errors.join(QLatin1Char('\n')).toStdString();
    const QString expected[] = {QStringLiteral("%1 'R-95': ").arg(CutOffText::STR_KIND_REQUISITION.Text()),
                                QStringLiteral("%1 'PO-95': ").arg(CutOffText::STR_KIND_PURCHASE_ORDER.Text()),
                                QStringLiteral("%1 'RI-95': ").arg(CutOffText::STR_KIND_RECEIVE_ITEMS.Text())};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(errors[i].startsWith(expected[i])) << errors[i].toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from REQUISITION where REQNO = 'R-95'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PO where PONO = 'PO-95'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from APINV where INVOICENO = 'RI-95'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select (select count(*) from REQUISITIONDET d where not exists(select 1 from REQUISITION m "
                                             "where m.REQID = d.REQID)) + (select count(*) from PODET d where not exists(select 1 from PO m "
                                             "where m.POID = d.POID)) + (select count(*) from APITMDET d where not exists(select 1 from APINV m "
                                             "where m.APINVOICEID = d.APINVOICEID)) from RDB$DATABASE")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMHIST where TXDATE = '2026-07-06'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from GLHIST where TRANSDATE = '2026-07-06'")), QStringLiteral("0"));
    EXPECT_EQ(After(NewPath), after);
}
