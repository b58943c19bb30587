// The sales invoices a company still owes on at the cut-off date, carried into the new file: each
// owes there, by the same number and customer, what it owed in the old file at the date (in the
// customer's currency and the tax part a dollar customer owes in rupiah), the receivable
// accounts agree with what the invoices owe, an invoice the new file refuses is named in the log
// with nothing of it written, and two cuts at one date give equal files. What the cut-off cannot
// carry yet of the sales side is refused before anything is made.
#include "CutOffFixture.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "core/UtilityQuery.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include "model/xml/SalesInvoiceSnapshot.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include <QtCore/QFile>
#include <functional>

using namespace cutofftest;

namespace {

const QDate CutDate(2026, 6, 30);

class CutOffSalesTest : public CutOffBooksTest {
protected:
    std::unique_ptr<TCutOff> Driver(const QString& fileName = QStringLiteral("company1.fdb"))
    {
        auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
        PrepareDriver(*driver, fileName, CutDate);
        return driver;
    }
    // A cut at the date of what no kind refuses, the run succeeding (and with no warning when
    // asked); the driver gone after it, so the files may be read.
    void CutWhole(bool withoutWarnings)
    {
        auto driver = Driver();
        ASSERT_EQ(driver->KindsNotCarried(), QStringList());
        ASSERT_TRUE(driver->Run(nullptr));
        EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
        if (withoutWarnings)
            EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    }
    // The order's down payments kept on the sales advance account, and a down-payment invoice of
    // that much on it at a date; its id.
    int OrderDownPayment(int order, const char* number, const QDate& date, const char* amount)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmSalesOrder so(nullptr, 1, nullptr, db.get());
        so.ConnectDatabase();
        so.Open(order);
        so.SetDPAccount(QString::fromLatin1(ledgertest::Accounts::SalesAdvance));
        so.SaveAndCommit();
        TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
        dp.IsRegisterEvent = false;
        dp.ConnectDatabase();
        dp.OpenInvoice(-1);
        dp.EnteredInvoiceNo = QString::fromLatin1(number);
        dp.SetInvoiceDate(TDateTime::FromQDate(date));
        dp.CreateDPInvoiceFromOrder(order);
        dp.SetLinePrice(0, ledgertest::C(amount));
        dp.SaveAndCommit();
        return dp.Header().ARInvoiceID;
    }
    // An order of the dollar customer of 2 June at 15,000: the service item, that many at 100
    // dollars, with the dollar down-payment account; its id.
    int DollarOrder(const char* number, const char* quantity)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmSalesOrder so(nullptr, 1, nullptr, db.get());
        so.ConnectDatabase();
        so.Open(-1);
        so.EnteredNumber = QString::fromLatin1(number);
        so.SetCustomerID(ledgertest::DollarCustomer);
        so.SetDate(TDateTime::FromQDate(QDate(2026, 6, 2)));
        so.SetRate(ledgertest::C("15000"));
        const int l = so.AppendLine(QStringLiteral("S"));
        so.SetLinePrice(l, ledgertest::C("100"));
        so.SetLineQuantity(l, ledgertest::C(quantity));
        so.SetDPAccount(QString::fromLatin1(ledgertest::Accounts::DollarSalesAdvance));
        so.SaveAndCommit();
        return Scalar(OldPath, QStringLiteral("select SOID from SO where SONO = '%1'").arg(QLatin1String(number))).toInt();
    }
    // A receipt of the dollar customer into the dollar bank at a date and rate, what it pays
    // filled in by the caller, its amount their total.
    void DollarReceipt(const char* number, const QDate& date, const char* rate, const std::function<void(TdmARPayment&)>& fill)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARPayment dm(nullptr, db.get(), nullptr, -1, 1);
        dm.IsRegisterEvent = false;
        dm.UseBankNumbering = false;
        dm.OpenData();
        dm.EnteredSequenceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::DollarCustomer);
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::DollarBank));
        dm.SetRate(ledgertest::C(rate));
        fill(dm);
        dm.SetChequeAmountToTotal();
        dm.SaveAndCommit();
    }
    // The sales documents of a file as they stand: invoices with their figures, their lines,
    // receipts with their allocations, and the journal per account.
    static QStringList Documents(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select INVOICENO, CUSTOMERID, INVOICEDATE, RATE, FISCALRATE, coalesce(CUSTOMERISTAXABLE, 0), TAX1ID, TAX2ID, INVOICEAMOUNT, "
            "ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, OWING, OWINGDC, ARACCOUNT from ARINV order by 1"));
        rows << Rows(path, QStringLiteral("select i.INVOICENO, d.SEQ, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, d.TAXCODES from ARINVDET d join ARINV i "
                                          "on i.ARINVOICEID = d.ARINVOICEID order by 1, 2"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, m.BILLTOID, m.CHEQUEDATE, m.FISCALPMT, m.BANKACCOUNT, m.CHEQUEAMOUNT, i.INVOICENO, "
                                          "d.PAYMENTAMOUNT, d.DISCTAKENAMOUNT from ARPMT m join ARINVPMT d on d.PAYMENTID = m.PAYMENTID join ARINV i on "
                                          "i.ARINVOICEID = d.ARINVOICEID order by 1, 4, 7"));
        rows << Rows(path, QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT), sum(PRIMEAMOUNT) from GLHIST group by 1 order by 1"));
        return rows;
    }
    // The invoices of a file not made by the cut-off with their customer, rates and receivable.
    static QStringList InvoiceTerms(const QString& path)
    {
        return Rows(path, QStringLiteral("select INVOICENO, CUSTOMERID, RATE, FISCALRATE, ARACCOUNT, coalesce(CUSTOMERISTAXABLE, 0), TAX1ID "
                                         "from ARINV where INVOICENO not starting with 'CutOff/' order by 1"));
    }
    // An invoice at a date billing that much of the order's first line.
    void BillOrder(const char* number, int order, const QDate& date, const char* quantity)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C(quantity));
        dm.SaveAndCommit();
    }
    static QStringList Unbalanced(const QString& path)
    {
        return Rows(path, QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0"));
    }    // DP-1 of 4,400 (tax included) on SO-1, 1,000 of it paid by CR-1 by the date and that much of
    // it used by SI-9 (that many of SO-1's line) then; its id.
    int DownPaymentUsedByTheDate(const char* quantity, const char* used)
    {
        using namespace ledgertest;
        const int order = SalesDocument(true, "SO-1", QDate(2026, 5, 2), "10");
        const int dpId = OrderDownPayment(order, "DP-1", QDate(2026, 5, 3), "4400");
        SalesReceipt("CR-1", Customer, QDate(2026, 5, 4), dpId, "1000");
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-9");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 10)));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C(quantity));
        dm.UseDPInvoices({dpId});
        dm.SetDPUseAmount(0, ledgertest::C(used));
        dm.SaveAndCommit();
        return dpId;
    }
};

} // namespace

TEST_F(CutOffSalesTest, TheInvoicesOwingAtTheDateOweTheSameInTheNewFileAndTheReceivablesAgree)
{
    SalesBooks();
    // SI-1: 11,000 less 4,000 settled (PPh 23 and a discount of it); SI-2 paid in full; SI-3 6,000
    // with 10% and 20% tax; SI-4 200 dollars (150 left) whose 300,000 rupiah tax was paid 100,000
    // by a fiscal receipt; SI-5 80 dollars without tax. SI-3 was paid 1,000 by a receipt of 1,300
    // and 100 by the overpayment, which keeps 200.
    const QStringList owings{"SI-1|10|7000|0", "SI-3|10|6700|0", "SI-4|11|150|200000", "SI-5|11|80|0"};
    ASSERT_EQ(Owings(OldPath, CutDate), owings);
    ASSERT_EQ(ReceivableAgainstOwing(OldPath, CutDate), QStringList{"0|0"});
    const QStringList ledger = Ledger(OldPath, CutDate);
    QStringList terms = InvoiceTerms(OldPath);
    terms.removeAt(1); // SI-2, paid in full
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));

    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), QStringList{"0|0"});
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // Carried at the date on the opening-balance item, each under its own number and customer
    // with the old invoice's rates, taxes and receivable account; the paid invoice stays behind.
    EXPECT_EQ(InvoiceTerms(NewPath), terms);
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINV where INVOICEDATE <> '2026-06-30'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET where ITEMNO <> '0'")), QStringLiteral("0"));
    // The overpayment left is a cut-off receipt's, which pays off a cut-off invoice of 100 by a
    // discount on the opening-balance equity. SI-4's rupiah tax cannot be hit to the rupiah by a
    // tax worked in dollars of four decimals (13.3333 dollars are 199,999.5 rupiah): it is carried
    // at the next step above, and a fiscal cut-off receipt takes the excess rupiah off on the
    // opening-balance equity.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.BILLTOID, m.CHEQUEDATE, m.FISCALPMT, m.BANKACCOUNT, m.CHEQUEAMOUNT, m.OVERPAY, "
                                           "i.INVOICENO, d.PAYMENTAMOUNT, d.DISCTAKENAMOUNT, e.DISCACCOUNTID from ARPMT m join ARINVPMT d on "
                                           "d.PAYMENTID = m.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID join ARINVPMT_DISC e on "
                                           "e.INVPMTID = d.INVPMTID order by 1")),
              (QStringList{"CutOff/30062026/0001|10|2026-06-30|0|1101|200|200|CutOff/30062026/0001|0|100|3101",
                           "CutOff/30062026/0002|11|2026-06-30|1|1101|0|0|SI-4|0|1|3101"}));
    // The old file keeps its documents.
    EXPECT_EQ(Scalar(OldPath, QStringLiteral("select count(*) from ARINV")), QStringLiteral("5"));
    EXPECT_EQ(Scalar(OldPath, QStringLiteral("select count(*) from ARPMT")), QStringLiteral("6"));
}

TEST_F(CutOffSalesTest, AnInvoiceTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    SalesBooks();
    const QStringList ledger = Ledger(OldPath, CutDate);
    auto driver = Driver();
    // The dollar customer suspended in the new file's master data before the invoices come: the
    // invoice module refuses its invoices.
    TCutOff* d = driver.get();
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_SI")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = ?"), {ledgertest::DollarCustomer});
            q.Close();
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sales Invoice 'SI-4': "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("Sales Invoice 'SI-5': "))) << errors[1].toStdString();
    driver.reset();
    // Nothing of them, neither header nor line; the rupiah invoices are there, and the dollar
    // customer's balance still came over, as the balance steps carry a person's balance no
    // document explains.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO from ARINV where INVOICENO starting with 'SI-' order by 1")),
              (QStringList{"SI-1", "SI-3"}));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET d where not exists(select 1 from ARINV i where i.ARINVOICEID = "
                                             "d.ARINVOICEID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    QStringList owings = Owings(NewPath, CutDate);
    owings.removeIf([](const QString& row) { return !row.startsWith(QLatin1String("SI-")); });
    EXPECT_EQ(owings, (QStringList{"SI-1|10|7000|0", "SI-3|10|6700|0"}));
    // (The rupiah tax the dollar customer owed, which no dollar balance holds, lies on a cut-off
    // person of the receivable.)
    const QStringList after = Ledger(NewPath, CutDate);
    EXPECT_TRUE(after.contains(QStringLiteral("1|200000"))) << after.join(QLatin1Char(' ')).toStdString();
    QStringList rest = after;
    rest.removeAll(QStringLiteral("1|200000"));
    EXPECT_EQ(rest, ledger);
}

TEST_F(CutOffSalesTest, TheCarriedInvoicesLeaveTheSeriesNextNumberAfterTheLastOfThem)
{
    SalesBooks();
    auto driver = Driver();
    // The next number goes with each carried invoice's save in the run's transaction: right
    // after the step it follows the last of them, there and for another attachment alike.
    TCutOff* d = driver.get();
    QString before, inRun, apart;
    const QString next = QStringLiteral("select coalesce(max(NextNumber), '-') from NextInvoiceNumber where ModuleID = 4");
    driver->BeforeStage = [&](const QString& stage) {
        if (stage == QLatin1String("TImport_SI")) {
            before = Scalar(NewPath, next);
        } else if (stage == QLatin1String("TImport_DPBefore")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, next);
            inRun = q.Fields(0).AsString();
            q.Close();
            apart = Scalar(NewPath, next);
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(before, QStringLiteral("SI-6"));
    EXPECT_EQ(inRun, QStringLiteral("SI-6"));
    EXPECT_EQ(apart, inRun);
}

TEST_F(CutOffSalesTest, AnInvoiceAlreadyInTheNewFileIsAWarningAndWhatItOwesLessAnError)
{
    SalesBooks();
    auto driver = Driver();
    // SI-1 of the same customer put into the new file before the invoices come, owing nothing.
    TCutOff* d = driver.get();
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_SI")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER, OWING, OWINGDC) "
                                            "values (900, 'SI-1', ?, ?, 0, 0, 0)"),
                          {ledgertest::Customer, CutDate});
            q.Close();
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList{QStringLiteral("Sales Invoice 'SI-1': already in the new data, not carried again")});
    // No receipt can add owing: the difference is the bookkeeper's to mend, named.
    EXPECT_EQ(driver->GetErrorLog().Errors,
              QStringList{QStringLiteral("Sales Invoice 'SI-1': owes 7,000 less in the new data than at the cut-off date")});
    driver.reset();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINV where INVOICENO = 'SI-1'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = 900")), QStringLiteral("0"));
}

TEST_F(CutOffSalesTest, AtACutInsideAMonthAForeignInvoiceOfAnEarlierMonthTakesTheNewFilesRate)
{
    using namespace ledgertest;
    SalesSetup();
    SalesInvoice("SI-4", DollarCustomer, QDate(2026, 4, 20), "2", "100", "P", "15000");
    SalesInvoice("SI-6", DollarCustomer, QDate(2026, 6, 5), "1", "80", "", "14500");
    Exec(OldPath, {QStringLiteral("update CURRENCY set EXCHANGERATE = 16000 where CURRENCYID = %1").arg(Dollar)});
    const QDate mid(2026, 6, 15);
    const QStringList owings = Owings(OldPath, mid);
    ASSERT_EQ(owings, (QStringList{"SI-4|11|200|300000", "SI-6|11|80|0"}));
    auto driver = Driver();
    driver->SetCutOffDate(mid);
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO, INVOICEDATE, RATE, FISCALRATE from ARINV where INVOICENO starting with 'SI-' order by 1")),
              (QStringList{"SI-4|2026-06-15|16000|15000", "SI-6|2026-06-15|14500|15000"}));
    EXPECT_EQ(Owings(NewPath, mid), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, mid), QStringList{"0|0"});
}

TEST_F(CutOffSalesTest, QuotationsAndOrdersCarryWhatTheirLinesHadOpenAtTheDate)
{
    SalesSetup();
    // SO-1: 10 ordered, 4 billed before the date; SO-2 billed whole; Q-1: 5 quoted, 2 of them
    // ordered by SO-3 before the date; Q-2 ordered whole by SO-5.
    const int first = SalesDocument(true, "SO-1", QDate(2026, 5, 1), "10");
    BillOrder("SI-7", first, QDate(2026, 5, 20), "4");
    BillOrder("SI-8", SalesDocument(true, "SO-2", QDate(2026, 5, 2), "2.5"), QDate(2026, 5, 21), "2.5");
    const int quote = SalesDocument(false, "Q-1", QDate(2026, 5, 3), "5");
    SalesDocument(true, "SO-3", QDate(2026, 6, 1), "2", quote);
    SalesDocument(true, "SO-5", QDate(2026, 6, 2), "4", SalesDocument(false, "Q-2", QDate(2026, 5, 4), "4"));
    ASSERT_NO_FATAL_FAILURE(CutWhole(false));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SONO, m.SODATE, d.ITEMNO, d.QUANTITY, d.UNITPRICE from SO m join SODET d on d.SOID = m.SOID "
                                           "order by 1, d.SEQ")),
              (QStringList{"SO-1|2026-06-30|S|6|1000", "SO-3|2026-06-30|S|2|1000", "SO-5|2026-06-30|S|4|1000"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.QUOTENO, m.QUOTEDATE, d.ITEMNO, d.QUANTITY, d.UNITPRICE from QUOTATION m join QUOTATIONDET d "
                                           "on d.QUOTEID = m.QUOTEID order by 1, d.SEQ")),
              QStringList{"Q-1|2026-06-30|S|3|1000"});
    // The invoice of the order before the date is carried with its owing.
    EXPECT_EQ(Owings(NewPath, CutDate), Owings(OldPath, CutDate));
}

TEST_F(CutOffSalesTest, AnOrderWhoseItemTheNewFileLacksIsAnErrorAndNothingOfItIsWritten)
{
    SalesSetup();
    SalesDocument(true, "SO-1", QDate(2026, 5, 1), "10");
    SalesDocument(false, "Q-1", QDate(2026, 5, 3), "5");
    auto driver = Driver();
    TCutOff* d = driver.get();
    // The service item gone from the new file's master data after the quotations are carried.
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_SOBefore")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'S'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sales Order 'SO-1': "))) << errors[0].toStdString();
    driver.reset();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from SO")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from SODET")), QStringLiteral("0"));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select QUOTENO from QUOTATION")), QStringList{"Q-1"});
}

TEST_F(CutOffSalesTest, ADownPaymentLeftToUseAtTheDateIsCarriedOnTheDownPaymentItemOnItsCarriedOrder)
{
    using namespace ledgertest;
    SalesSetup();
    // An order of 10 at 1,000 with 10% tax; its down-payment invoice of 4,400 (tax included),
    // received in full; an invoice by the date billing 3 of the order and using 1,100 of it.
    const int order = SalesDocument(true, "SO-1", QDate(2026, 5, 2), "10");
    const int dpId = OrderDownPayment(order, "DP-1", QDate(2026, 5, 3), "4400");
    SalesReceipt("CR-1", Customer, QDate(2026, 5, 4), dpId, "4400");
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-9");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 10)));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C("3"));
        dm.UseDPInvoices({dpId});
        ASSERT_EQ(dm.DPUseCount(), 1);
        dm.SetDPUseAmount(0, ledgertest::C("1100"));
        dm.SaveAndCommit();
    }
    // What each down-payment line had left at the date, by plain sums.
    const QString left = QStringLiteral(
        "select i.INVOICENO, i.CUSTOMERID, coalesce(i.GETFROMOTHER, 0), d.ITEMNO, d.TAXCODES, d.BRUTOUNITPRICE - coalesce((select "
        "sum(u.BRUTOUNITPRICE) from ARDPDET u join ARINV m on m.ARINVOICEID = u.ARINVOICEID where u.DPID = d.ARINVOICEID and u.DPSEQ = "
        "d.SEQ and m.INVOICEDATE <= '2026-06-30'), 0), s.SONO from ARINV i join ARINVDET d on d.ARINVOICEID = i.ARINVOICEID left join SO "
        "s on s.SOID = d.SOID where d.ITEMNO = '-1' order by 1, d.SEQ");
    ASSERT_EQ(Rows(OldPath, left), QStringList{"DP-1|10|2|-1|P|3300|SO-1"});
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_EQ(owings, QStringList{"SI-9|10|2200|0"});
    const QStringList ledger = Ledger(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(false));

    // The copy is a down-payment invoice of what was left, on the carried order, owing what the
    // old one owed at the date; the invoice that used a part owes the rest as before.
    EXPECT_EQ(Rows(NewPath, left), Rows(OldPath, left));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select i.INVOICEDATE, coalesce(i.INCLUSIVETAX, 0), i.TAX1ID from ARINV i where i.INVOICENO = 'DP-1'")),
              QStringList{"2026-06-30|1|1"});
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), QStringList{"0|0"});
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // The order carried with what it still had open.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SONO, d.QUANTITY from SO m join SODET d on d.SOID = m.SOID")), QStringList{"SO-1|7"});
}

// DP-1 of 4,400 on an order of 10 at 1,000 (10% tax), received in full by CR-1, then 8 of the
// order billed by SI-9 using none of it: the 2,200 left of the order is less than the down
// payment, which is carried whole on the order's copy all the same.
TEST_F(CutOffSalesTest, ADownPaymentInvoiceLargerThanWhatIsLeftOfItsOrderIsCarriedWholeOnTheOrder)
{
    using namespace ledgertest;
    SalesSetup();
    const int order = SalesDocument(true, "SO-1", QDate(2026, 5, 2), "10");
    const int dpId = OrderDownPayment(order, "DP-1", QDate(2026, 5, 3), "4400");
    SalesReceipt("CR-1", Customer, QDate(2026, 5, 4), dpId, "4400");
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-9");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 10)));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C("8"));
        // The clerk takes off the down payment the order brought.
        while (dm.DPUseCount() > 0)
            dm.DeleteDPUse(0);
        dm.SaveAndCommit();
    }
    // What each down-payment line had left at the date and at the end of the year, by plain sums.
    const QString left = QStringLiteral(
        "select i.INVOICENO, d.BRUTOUNITPRICE - coalesce((select sum(u.BRUTOUNITPRICE) from ARDPDET u join ARINV m on m.ARINVOICEID = "
        "u.ARINVOICEID where u.DPID = d.ARINVOICEID and u.DPSEQ = d.SEQ and m.INVOICEDATE <= '%1'), 0), s.SONO from ARINV i join ARINVDET "
        "d on d.ARINVOICEID = i.ARINVOICEID left join SO s on s.SOID = d.SOID where d.ITEMNO = '-1' order by 1, d.SEQ");
    ASSERT_EQ(Rows(OldPath, left.arg(QLatin1String("2026-06-30"))), QStringList{"DP-1|4400|SO-1"});
    const QString orderLeft = QStringLiteral("select SONO, coalesce(DP, 0) - coalesce(DPUSED, 0) from SO order by 1");
    const QStringList owings = Owings(OldPath, CutDate);
    const QStringList ledger = Ledger(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(false));
    EXPECT_EQ(Rows(NewPath, left.arg(QLatin1String("2026-06-30"))), Rows(OldPath, left.arg(QLatin1String("2026-06-30"))));
    EXPECT_EQ(Rows(NewPath, left.arg(QLatin1String("2026-12-31"))), Rows(OldPath, left.arg(QLatin1String("2026-12-31"))));
    EXPECT_EQ(Rows(NewPath, orderLeft), Rows(OldPath, orderLeft));
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // The 2 left open on the order's copy.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SONO, d.ITEMNO, d.QUANTITY from SO m join SODET d on d.SOID = m.SOID where "
                                           "coalesce(d.CLOSED, 0) = 0")),
              QStringList{"SO-1|S|2"});
}

TEST_F(CutOffSalesTest, DeliveryOrdersCarryWhatWasNotBilledWithItsStockAtTheOldCost)
{
    Books();
    Stock();
    SalesSetup();
    // DO-1 delivers 4 of A, of which SI-7 bills 1 by the date; DO-2 delivers 2 of B, billed whole;
    // DO-3 delivers 1 of A and 3 of B from the third warehouse, none billed.
    const int first = Delivery("DO-1", QDate(2026, 6, 5), {{"A", 1, "4"}});
    const int second = Delivery("DO-2", QDate(2026, 6, 6), {{"B", 1, "2"}});
    Delivery("DO-3", QDate(2026, 6, 20), {{"A", 3, "1"}, {"B", 3, "3"}});
    BillDelivery("SI-7", first, QDate(2026, 6, 10), "1");
    BillDelivery("SI-8", second, QDate(2026, 6, 12), "2");
    const QStringList unbilled{"DO-1|10|A|1|3", "DO-3|10|A|3|1", "DO-3|10|B|3|3"};
    ASSERT_EQ(Unbilled(OldPath), unbilled);
    const QStringList items = ItemState(OldPath, CutDate);
    const QStringList owings = Owings(OldPath, CutDate);
    const QStringList ledger = Ledger(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(false));

    // Each carried at the date with what it had not billed, and nothing billed of it yet.
    EXPECT_EQ(Unbilled(NewPath), unbilled);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct INVOICEDATE from ARINV where DELIVERYORDER = 1")), QStringList{"2026-06-30"});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET where DOID is not null or SOID is not null")), QStringLiteral("0"));
    // The stock is the old file's at the date, per warehouse and in value, after the deliveries.
    EXPECT_EQ(ItemState(NewPath, CutDate), items);
    // The carried deliveries took their goods out at the unit cost the old deliveries took them at.
    const QString left = QStringLiteral("(d.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x where x.DOID = m.ARINVOICEID and "
                                        "x.DOSEQ = d.SEQ), 0))");
    const QStringList oldCost = Rows(OldPath, QStringLiteral(
        "select d.ITEMNO, h.WAREHOUSEID, sum(-1 * %1), sum(cast(-1 * h.COST * %1 as numeric(18, 4))) from ARINV m join ARINVDET d on "
        "d.ARINVOICEID = m.ARINVOICEID join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where m.DELIVERYORDER = 1 and m.INVOICENO <> 'DO-2' "
        "group by 1, 2 order by 1, 2").arg(left));
    ASSERT_EQ(oldCost.size(), 3);
    EXPECT_EQ(DeliveredStock(NewPath), oldCost);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

TEST_F(CutOffSalesTest, ADeliveryOrderTheNewFileRefusesLeavesNeitherItselfNorItsStockAndIsAnError)
{
    Books();
    Stock();
    SalesSetup();
    // DO-3's second line is of an item the new file lacks; its first line's goods must not stay.
    Delivery("DO-1", QDate(2026, 6, 5), {{"A", 1, "2"}});
    Delivery("DO-3", QDate(2026, 6, 20), {{"A", 3, "1"}, {"B", 2, "3"}});
    auto driver = Driver();
    TCutOff* d = driver.get();
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_DOBefore")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'B'"));
            q.Close();
        }
        if (stage == QLatin1String("TImport_DPBefore")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update ITEM set SUSPENDED = 0 where ITEMNO = 'B'"));
            q.Close();
        }
    };
    const QStringList items = ItemState(OldPath, CutDate);
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Delivery Order 'DO-3': "))) << errors[0].toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO from ARINV where DELIVERYORDER = 1")), QStringList{"DO-1"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.QUANTITY from ARINVDET d join ARINV m on m.ARINVOICEID = d.ARINVOICEID")),
              QStringList{"A|2"});
    // Only DO-1's goods came in ahead of it; the stock is still the old file's.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select h.ITEMNO, h.WAREHOUSEID, h.QUANTITY from ITADJDET d join ITEMADJ a on a.ITEMADJID = "
                                           "d.ITEMADJID join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where a.DESCRIPTION starting with "
                                           "'Delivery Order'")),
              QStringList{"A|1|2"});
    EXPECT_EQ(ItemState(NewPath, CutDate), items);
}

TEST_F(CutOffSalesTest, DocumentsAfterTheDateAreCopiedWholeWithTheirLinksAtTheCopies)
{
    SalesAfterBooks();
    const QStringList after = AfterDocuments(OldPath);
    // Six headers and eight lines (the return without invoice has its carrying invoice), a down
    // payment used, four receipts and a credit used.
    ASSERT_EQ(after.size(), 6 + 8 + 1 + 4 + 1) << after.join(QLatin1Char('\n')).toStdString();
    const QStringList returns = AfterReturns(OldPath);
    ASSERT_EQ(returns.size(), 2 + 2) << returns.join(QLatin1Char('\n')).toStdString();
    const QStringList owings = Owings(OldPath, CutDate);
    const QStringList ledger = Ledger(OldPath, CutDate);
    const QStringList yearEnd = ItemState(OldPath, QDate(2026, 12, 31));
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));

    // Equal to their originals, every link at the copy of the same number and at a line of the
    // same item, the goods of delivered lines not taken out again.
    EXPECT_EQ(AfterDocuments(NewPath), after);
    // The returns against the copies of their invoices, and the stock after everything as the
    // old file holds it.
    EXPECT_EQ(AfterReturns(NewPath), returns);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), yearEnd);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // What is left of the order and of the first down payment after the documents after the date.
    const QString orderLeft = QStringLiteral("select d.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x where x.SOID = d.SOID and "
                                             "x.SOSEQ = d.SEQ), 0) from SODET d join SO m on m.SOID = d.SOID where m.SONO = 'SO-1'");
    EXPECT_EQ(Rows(NewPath, orderLeft), QStringList{"7"});
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.DPUSED from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID where i.INVOICENO = "
                                           "'DP-1'")),
              QStringList{"1100"});
}

TEST_F(CutOffSalesTest, ALinkWhoseTargetIsGoneIsAWarningAndADocumentRefusedAnErrorWithNothingOfIt)
{
    SalesAfterBooks();
    auto driver = Driver();
    TCutOff* d = driver.get();
    // The order under another number in the new file, the second warehouse suspended there, as
    // the documents after the date are copied.
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_SIAfter")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update SO set SONO = 'SO-X' where SONO = 'SO-1'"));
            ExecSQLValues(q, QStringLiteral("update WAREHS set SUSPENDED = 1 where WAREHOUSEID = 2"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    // The order's line named by its number and line; the down payment names the order.
    const QString line = Scalar(OldPath, QStringLiteral("select min(SEQ) from SODET"));
    const QString link = Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_SALES_ORDER.Text(), QStringLiteral("SO-1"), line});
    EXPECT_EQ(driver->GetErrorLog().Warnings,
              (QStringList{QStringLiteral("Sales Down Payment 'DP-2': ") + Format(CutOffText::STR_DOCUMENT_LINK_NOT_FOUND.Text(),
                                                                                 {CutOffText::STR_KIND_SALES_ORDER.Text(), QStringLiteral("SO-1")}),
                           QStringLiteral("Sales Invoice 'SI-20': ") + link}));
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 4) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Delivery Order 'DO-5': "))) << errors[0].toStdString();
    // The receipt of the refused invoice is refused, and the receipt using its overpayment too,
    // each named once after its second attempt.
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("Sales Receipt 'CR-23': "))) << errors[2].toStdString();
    EXPECT_EQ(errors[3], QStringLiteral("Sales Receipt 'CR-22': ") +
                             Format(CutOffText::STR_NOT_FOUND.Text(), {QStringLiteral("Sales Invoice 'SI-21'")}));
    // The invoice billing the refused delivery is refused too: billed without it, its goods would
    // leave the stock again.
    EXPECT_EQ(errors[1], QStringLiteral("Sales Invoice 'SI-21': ") +
                             Format(CutOffText::STR_DELIVERY_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_DELIVERY_ORDER.Text(), QStringLiteral("DO-5"),
                                                                                     Scalar(OldPath, QStringLiteral("select SEQ from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID where i.INVOICENO = 'DO-5'"))}));
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO from ARINV where INVOICEDATE > '2026-06-30' order by 1")),
              (QStringList{"DP-2", "SI-20", "SI-22", "SR-31"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select SEQUENCENO from ARPMT where CHEQUEDATE > '2026-06-30' order by 1")),
              (QStringList{"CR-20", "CR-21"}));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID where "
                                             "i.INVOICENO in ('DO-5', 'SI-21')")),
              QStringLiteral("0"));
    // The order's line went without its link; the rest of SI-20 kept its links.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.QUANTITY, coalesce(d.SOID, 0), o.INVOICENO from ARINVDET d join ARINV i on "
                                           "i.ARINVOICEID = d.ARINVOICEID left join ARINV o on o.ARINVOICEID = d.DOID where i.INVOICENO = "
                                           "'SI-20' order by 1, 2")),
              (QStringList{"A|2|0|DO-1", "S|1|0|<null>", "S|3|0|<null>"}));
}

TEST_F(CutOffSalesTest, TwoCutsAtOneDateGiveEqualFiles)
{
    SalesBooks();
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        auto driver = Driver(QString::fromLatin1(name));
        ASSERT_TRUE(driver->Run(nullptr));
        EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    }
    const QString second = Company.FileInFolder(QStringLiteral("company2.fdb"));
    const QStringList documents = Documents(NewPath);
    EXPECT_GT(documents.size(), 8);
    EXPECT_EQ(Documents(second), documents);
    EXPECT_EQ(Ledger(second, CutDate), Ledger(NewPath, CutDate));
}

TEST_F(CutOffSalesTest, TwoCutsOfACompanyWithDocumentsAfterTheDateGiveEqualFiles)
{
    SalesAfterBooks();
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        auto driver = Driver(QString::fromLatin1(name));
        ASSERT_TRUE(driver->Run(nullptr));
        EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    }
    const QString second = Company.FileInFolder(QStringLiteral("company2.fdb"));
    EXPECT_EQ(Documents(second), Documents(NewPath));
    EXPECT_EQ(AfterDocuments(second), AfterDocuments(NewPath));
    EXPECT_EQ(AfterReturns(second), AfterReturns(NewPath));
    EXPECT_EQ(Ledger(second, CutDate), Ledger(NewPath, CutDate));
    EXPECT_EQ(ItemState(second, QDate(2026, 12, 31)), ItemState(NewPath, QDate(2026, 12, 31)));
}

TEST_F(CutOffSalesTest, WhatTheSalesStepsCannotCarryYetIsRefusedNamingItsKind)
{
    using namespace ledgertest;
    auto driver = Driver();
    const QString invoice = QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER, GETFROMOTHER) "
                                           "values (%1, '%2', %3, '%4', %5, %6)");
    const QString line = QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE, DOID, DOSEQ) values "
                                        "(%1, %2, 'S', %3, %4, %5, %6)");
    struct Case {
        const char* what;
        QStringList rows;
        QStringList refused;
    };
    const QString none = QStringLiteral("null");
    const Case cases[] = {
        {"an invoice before the date is carried", {invoice.arg(1).arg(QStringLiteral("SI-1")).arg(Customer).arg(QStringLiteral("2026-06-01")).arg(0).arg(none)}, {}},
        {"an invoice after it is copied", {invoice.arg(1).arg(QStringLiteral("SI-1")).arg(Customer).arg(QStringLiteral("2026-07-01")).arg(0).arg(none)}, {}},
        {"a down payment used up by the date is done with",
         {invoice.arg(1).arg(QStringLiteral("DP-1")).arg(Customer).arg(QStringLiteral("2026-05-01")).arg(0).arg(2), line.arg(1).arg(0).arg(1).arg(500).arg(none, none),
          invoice.arg(2).arg(QStringLiteral("SI-2")).arg(Customer).arg(QStringLiteral("2026-06-01")).arg(0).arg(none),
          QStringLiteral("insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, ITEMNO, BRUTOUNITPRICE) values (2, 1, 0, '-1', 500)")},
         {}},
        {"a down payment left to use at the date is carried, the invoice after it that uses it copied",
         {invoice.arg(1).arg(QStringLiteral("DP-1")).arg(Customer).arg(QStringLiteral("2026-05-01")).arg(0).arg(2), line.arg(1).arg(0).arg(1).arg(500).arg(none, none),
          invoice.arg(2).arg(QStringLiteral("SI-2")).arg(Customer).arg(QStringLiteral("2026-07-01")).arg(0).arg(none),
          QStringLiteral("insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, ITEMNO, BRUTOUNITPRICE) values (2, 1, 0, '-1', 500)")},
         {}},
        {"a delivery order billed whole by the date is done with",
         {invoice.arg(1).arg(QStringLiteral("DO-1")).arg(Customer).arg(QStringLiteral("2026-05-01")).arg(1).arg(none), line.arg(1).arg(0).arg(4).arg(0).arg(none, none),
          invoice.arg(2).arg(QStringLiteral("SI-2")).arg(Customer).arg(QStringLiteral("2026-06-01")).arg(0).arg(none), line.arg(2).arg(0).arg(4).arg(1000).arg(1).arg(0)},
         {}},
        {"a delivery order billed in part is carried",
         {invoice.arg(1).arg(QStringLiteral("DO-1")).arg(Customer).arg(QStringLiteral("2026-05-01")).arg(1).arg(none), line.arg(1).arg(0).arg(4).arg(0).arg(none, none),
          invoice.arg(2).arg(QStringLiteral("SI-2")).arg(Customer).arg(QStringLiteral("2026-06-01")).arg(0).arg(none), line.arg(2).arg(0).arg(3).arg(1000).arg(1).arg(0)},
         {}},
        {"a delivery order after the date is copied",
         {invoice.arg(1).arg(QStringLiteral("DO-1")).arg(Customer).arg(QStringLiteral("2026-07-01")).arg(1).arg(none), line.arg(1).arg(0).arg(4).arg(0).arg(none, none)},
         {}},
        {"a receipt before the date is in the owing", {QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, OVERPAY) "
                                                                      "values (1, 'CR-1', 10, '2026-06-01', 0)")},
         {}},
        {"a receipt after it is copied", {QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, OVERPAY) "
                                                         "values (1, 'CR-1', 10, '2026-07-01', 0)")},
         {}},
        {"an overpayment left at the date is carried",
         {QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, OVERPAY, OVERPAYUSED) values (1, 'CR-1', 10, "
                         "'2026-06-01', 300, 100)")},
         {}},
        {"a quotation by the date is carried", {QStringLiteral("insert into QUOTATION (QUOTEID, QUOTENO, CUSTOMERID, QUOTEDATE) values "
                                                               "(1, 'Q-1', 10, '2026-06-30')")},
         {}},
        {"a quotation after it is copied", {QStringLiteral("insert into QUOTATION (QUOTEID, QUOTENO, CUSTOMERID, QUOTEDATE) values "
                                                           "(1, 'Q-1', 10, '2026-07-01')")},
         {}},
        {"an order after it is copied", {QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID, SODATE) values (1, 'SO-1', 10, '2026-07-01')")},
         {}},
        {"an order by the date is carried", {QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID, SODATE) values (1, 'SO-1', 10, '2026-06-01')")},
         {}},
        {"an order with a down payment is carried", {QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID, SODATE, DP) values "
                                                                    "(1, 'SO-1', 10, '2026-06-01', 500)")},
         {}},
        {"an order paid in advance by a receipt by the date is carried with the receipt",
         {QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID, SODATE) values (1, 'SO-1', 10, '2026-06-01')"),
          QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, OVERPAY) values (1, 'CR-1', 10, '2026-06-30', 0)"),
          QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, SEQ, PAYMENTAMOUNT, SOPMTID) values (1, 1, 0, 500, 1)")},
         {}},
        {"an order paid in advance by a receipt after the date is copied with the receipt",
         {QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID, SODATE) values (1, 'SO-1', 10, '2026-06-01')"),
          QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, CHEQUEDATE, OVERPAY) values (1, 'CR-1', 10, '2026-07-01', 0)"),
          QStringLiteral("insert into ARSOPMT (PAYMENTID, SOID, SEQ, PAYMENTAMOUNT, SOPMTID) values (1, 1, 0, 500, 1)")},
         {}},
        {"a return before the date is in the owing", {QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, CUSTOMERID, INVOICEDATE) "
                                                                     "values (1, 'SR-1', 10, '2026-06-01')")},
         {}},
        {"a return after it is copied", {QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, CUSTOMERID, INVOICEDATE) values "
                                                        "(1, 'SR-1', 10, '2026-07-01')")},
         {}},
    };
    for (const Case& c : cases) {
        Exec(OldPath, c.rows);
        EXPECT_EQ(driver->KindsNotCarried(), c.refused) << c.what;
        Exec(OldPath, {QStringLiteral("delete from ARDPDET"), QStringLiteral("delete from ARINVDET"), QStringLiteral("delete from ARINV"),
                       QStringLiteral("delete from ARPMT"), QStringLiteral("delete from ARREFUND"), QStringLiteral("delete from QUOTATION"),
                       QStringLiteral("delete from ARSOPMT"), QStringLiteral("delete from SO")});
    }
    EXPECT_FALSE(QFile::exists(NewPath));
}

namespace {

// The quotations and orders dated after the date as they stand, each link by the number of
// what it points at and the item and quantity of the line it points at, the invoice lines after
// the date with their quotation and order links, and what is left of every quotation line by
// plain sums of the orders and invoices that took of it.
QStringList AfterQuotesAndOrders(const QString& path)
{
    QStringList rows = Rows(path, QStringLiteral(
        "select m.QUOTENO, m.QUOTEDATE, m.CUSTOMERID, d.ITEMNO, d.QUANTITY, d.UNITPRICE, d.TAXCODES from QUOTATION m join QUOTATIONDET d on "
        "d.QUOTEID = m.QUOTEID where m.QUOTEDATE > '2026-06-30' order by 1, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select m.SONO, m.SODATE, m.CUSTOMERID, d.ITEMNO, d.QUANTITY, d.UNITPRICE, d.TAXCODES, q.QUOTENO, ql.ITEMNO, ql.QUANTITY from SO m "
        "join SODET d on d.SOID = m.SOID left join QUOTATION q on q.QUOTEID = d.QUOTEID left join QUOTATIONDET ql on ql.QUOTEID = "
        "d.QUOTEID and ql.SEQ = d.QUOTESEQ where m.SODATE > '2026-06-30' order by 1, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select i.INVOICENO, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, q.QUOTENO, ql.QUANTITY, so.SONO, sl.QUANTITY from ARINVDET d join "
        "ARINV i on i.ARINVOICEID = d.ARINVOICEID left join QUOTATION q on q.QUOTEID = d.QUOTEID left join QUOTATIONDET ql on ql.QUOTEID "
        "= d.QUOTEID and ql.SEQ = d.QUOTESEQ left join SO so on so.SOID = d.SOID left join SODET sl on sl.SOID = d.SOID and sl.SEQ = "
        "d.SOSEQ where i.INVOICEDATE > '2026-06-30' order by 1, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select m.QUOTENO, d.ITEMNO, d.QUANTITY - coalesce((select sum(o.QUANTITY) from SODET o where o.QUOTEID = d.QUOTEID and o.QUOTESEQ "
        "= d.SEQ), 0) - coalesce((select sum(x.QUANTITY) from ARINVDET x where x.QUOTEID = d.QUOTEID and x.QUOTESEQ = d.SEQ), 0) from "
        "QUOTATION m join QUOTATIONDET d on d.QUOTEID = m.QUOTEID order by 1, d.SEQ"));
    return rows;
}

} // namespace

// Q-1 quoted before the date, nothing ordered of it by then; after the date Q-10 (6) and Q-12 of
// the stock item B, SO-10 ordering 4 of Q-10, SO-11 ordering 2 of Q-1 and a line of its own,
// SI-30 billing what is left of Q-10 straight from it and SI-31 billing 3 of SO-10.
class CutOffSalesAfterQuotesTest : public CutOffSalesTest {
protected:
    void QuoteBooks()
    {
        SalesSetup();
        const int q1 = SalesDocument(false, "Q-1", QDate(2026, 5, 3), "5");
        const int q10 = SalesDocument(false, "Q-10", QDate(2026, 7, 2), "6");
        {
            auto db = testsupport::OpenCompany(OldPath);
            TdmQuotation dm(nullptr, 1, nullptr, db.get());
            dm.ConnectDatabase();
            dm.Open(-1);
            dm.EnteredNumber = QStringLiteral("Q-12");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetDate(TDateTime::FromQDate(QDate(2026, 7, 3)));
            const int i = dm.AppendLine(QStringLiteral("B"));
            dm.SetLineQuantity(i, ledgertest::C("2"));
            dm.SaveAndCommit();
        }
        const int so10 = SalesDocument(true, "SO-10", QDate(2026, 7, 4), "4", q10);
        {
            auto db = testsupport::OpenCompany(OldPath);
            TdmSalesOrder dm(nullptr, 1, nullptr, db.get());
            dm.ConnectDatabase();
            dm.Open(-1);
            dm.EnteredNumber = QStringLiteral("SO-11");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetDate(TDateTime::FromQDate(QDate(2026, 7, 5)));
            dm.CopyQuotations({q1});
            dm.SetLineQuantity(0, ledgertest::C("2"));
            const int own = dm.AppendLine(QStringLiteral("S"));
            dm.SetLineQuantity(own, ledgertest::C("7"));
            dm.SaveAndCommit();
        }
        {
            auto db = testsupport::OpenCompany(OldPath);
            TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QStringLiteral("SI-30");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 6)));
            dm.CopyQuotation(q10);
            dm.SaveAndCommit();
        }
        BillOrder("SI-31", so10, QDate(2026, 7, 7), "3");
    }
};

TEST_F(CutOffSalesAfterQuotesTest, QuotationsAndOrdersAfterTheDateAreCopiedWholeWithTheirLinksAtTheCopies)
{
    QuoteBooks();
    const QStringList after = AfterQuotesAndOrders(OldPath);
    // Two quotations after the date, SO-10's line and SO-11's two, SI-30's and SI-31's lines, and
    // the three quotation lines left.
    ASSERT_EQ(after.size(), 2 + 3 + 2 + 3) << after.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select count(*) from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID where i.INVOICENO = "
                                           "'SI-30' and d.QUOTEID is not null")),
              QStringList{"1"});
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    // Equal to their originals, each link at the copy of the same number and at a line of the
    // same item and quantity, and every quotation line with as much left.
    EXPECT_EQ(AfterQuotesAndOrders(NewPath), after);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // The quotation before the date carried whole at the date: the order taking of it is later.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.QUOTEDATE, d.QUANTITY from QUOTATION m join QUOTATIONDET d on d.QUOTEID = m.QUOTEID "
                                           "where m.QUOTENO = 'Q-1'")),
              QStringList{"2026-06-30|5"});
}

TEST_F(CutOffSalesAfterQuotesTest, AQuotationLinkWhoseTargetIsGoneIsAWarningAndARefusedQuotationAnErrorWithNothingOfIt)
{
    QuoteBooks();
    auto driver = Driver();
    TCutOff* d = driver.get();
    // The stock item gone from the new file as the quotations after the date are copied; Q-1's
    // copy under another number as the orders are.
    driver->BeforeStage = [d](const QString& stage) {
        TIBSQL& q = d->Context().NewSQL();
        if (stage == QLatin1String("TImport_QuoAfter"))
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'B'"));
        else if (stage == QLatin1String("TImport_SOAfter"))
            ExecSQLValues(q, QStringLiteral("update QUOTATION set QUOTENO = 'Q-X' where QUOTENO = 'Q-1'"));
        q.Close();
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Sales Quotation 'Q-12': "))) << errors[0].toStdString();
    const QString line = Scalar(OldPath, QStringLiteral("select d.SEQ from QUOTATIONDET d join QUOTATION m on m.QUOTEID = d.QUOTEID where "
                                                        "m.QUOTENO = 'Q-1'"));
    EXPECT_EQ(driver->GetErrorLog().Warnings,
              QStringList{QStringLiteral("Sales Order 'SO-11': ") +
                          Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffText::STR_KIND_QUOTATION.Text(), QStringLiteral("Q-1"), line})});
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select QUOTENO from QUOTATION order by 1")), (QStringList{"Q-10", "Q-X"}));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from QUOTATIONDET where ITEMNO = 'B'")), QStringLiteral("0"));
    // SO-11 whole, its first line without the link.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.QUANTITY, d.UNITPRICE, coalesce(d.QUOTEID, 0) from SODET d join SO m on "
                                           "m.SOID = d.SOID where m.SONO = 'SO-11' order by d.SEQ")),
              (QStringList{"S|2|1000|0", "S|7|1000|0"}));
}

// SO-40 after the date and SO-41 before it, both with the down-payment account; after the date
// CR-40 receives 1,000 in advance on SO-40 and CR-41 500 on SO-41, SI-40 bills 2 of SO-40 and
// CR-42 pays it with 300 of CR-40's down payment and the rest in cash.
TEST_F(CutOffSalesAfterQuotesTest, ReceiptsAfterTheDatePayingOrdersInAdvanceAreCopiedOnTheOrdersCopies)
{
    using ledgertest::C;
    SalesSetup();
    const int so40 = SalesDocument(true, "SO-40", QDate(2026, 7, 2), "5");
    const int so41 = SalesDocument(true, "SO-41", QDate(2026, 6, 10), "3");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    const auto receipt = [this](const char* number, const QDate& date, const std::function<void(TdmARPayment&)>& fill) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARPayment dm(nullptr, db.get(), nullptr, -1, 1);
        dm.IsRegisterEvent = false;
        dm.UseBankNumbering = false;
        dm.OpenData();
        dm.EnteredSequenceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
        fill(dm);
        dm.SetChequeAmountToTotal();
        dm.SaveAndCommit();
    };
    receipt("CR-40", QDate(2026, 7, 3), [&](TdmARPayment& dm) { dm.SetOrderPayment(so40, C("1000")); });
    receipt("CR-41", QDate(2026, 7, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so41, C("500")); });
    BillOrder("SI-40", so40, QDate(2026, 7, 6), "2");
    const int si40 = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-40'")).toInt();
    receipt("CR-42", QDate(2026, 7, 7), [&](TdmARPayment& dm) {
        const auto open = dm.OpenDownPayments(so40);
        ASSERT_EQ(open.size(), 1u);
        dm.SetOrderSettlements(so40, {{open[0].SOPmtID, C("300")}});
        dm.TogglePayment(si40);
    });
    // Every order row of the receipts after the date by plain statements: receipt, order, amount,
    // the receipts whose down payments it used, and the orders' down-payment totals.
    const auto orderRows = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral(
            "select m.SEQUENCENO, m.CHEQUEAMOUNT, s.SONO, r.PAYMENTAMOUNT, (select list(p.SEQUENCENO || ':' || t.SETLMENTAMOUNT) from "
            "ARSOPMT_DET t join ARSOPMT u on u.SOPMTID = t.PARENTSOPMTID join ARPMT p on p.PAYMENTID = u.PAYMENTID where t.SOPMTID = "
            "r.SOPMTID) from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID join SO s on s.SOID = r.SOID order by 1, 3"));
        rows << Rows(path, QStringLiteral("select SONO, coalesce(DP, 0), coalesce(DPUSED, 0) from SO order by 1"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, i.INVOICENO, d.PAYMENTAMOUNT from ARINVPMT d join ARPMT m on m.PAYMENTID = "
                                          "d.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID order by 1, 2"));
        rows << Rows(path, QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST where TRANSDATE > '2026-06-30' group by 1 order by 1"));
        return rows;
    };
    const QStringList before = orderRows(OldPath);
    // Three order rows, two orders, one invoice row, and the journal after the date.
    ASSERT_GT(before.size(), 3 + 2 + 1) << before.join(QLatin1Char('\n')).toStdString();
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    EXPECT_EQ(orderRows(NewPath), before);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// Before the date SO-50 (5) and SO-51 (3) with the down-payment account; CR-50 receives 1,000 in
// advance on SO-50 and CR-53 500 on SO-51, SI-50 bills 2 of SO-50 and all of SO-51 and CR-51 pays
// 200 of it out of CR-50's down payment; after the date SI-51 bills 1 of SO-50, CR-52 pays it
// with 300 of CR-50's down payment and CR-54 pays SI-50 with all of CR-53's; CR-55 of June paid
// 400 in advance on SO-55 of July.
class CutOffSalesOrderPaymentTest : public CutOffSalesAfterQuotesTest {
protected:
    void Receipt(const char* number, const QDate& date, const std::function<void(TdmARPayment&)>& fill)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARPayment dm(nullptr, db.get(), nullptr, -1, 1);
        dm.IsRegisterEvent = false;
        dm.UseBankNumbering = false;
        dm.OpenData();
        dm.EnteredSequenceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetBankAccount(QString::fromLatin1(ledgertest::Accounts::Cash));
        fill(dm);
        dm.SetChequeAmountToTotal();
        dm.SaveAndCommit();
    }
    // Pays the invoice that much out of the down payment the receipt received on the order.
    void UseDownPayment(TdmARPayment& dm, int order, const char* receivedBy, int invoice, const char* amount)
    {
        const int parent = Scalar(OldPath, QStringLiteral("select r.SOPMTID from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID where "
                                                          "m.SEQUENCENO = '%1' and r.SOID = %2").arg(QString::fromLatin1(receivedBy)).arg(order))
                               .toInt();
        dm.SetOrderSettlements(order, {{parent, ledgertest::C(amount)}});
        dm.SetInvoicePayment(invoice, ledgertest::C(amount));
    }
    void OrderPaymentBooks()
    {
        using ledgertest::C;
        SalesSetup();
        const int so50 = SalesDocument(true, "SO-50", QDate(2026, 6, 2), "5");
        const int so51 = SalesDocument(true, "SO-51", QDate(2026, 6, 3), "3");
        Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
        Receipt("CR-50", QDate(2026, 6, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so50, C("1000")); });
        Receipt("CR-53", QDate(2026, 6, 5), [&](TdmARPayment& dm) { dm.SetOrderPayment(so51, C("500")); });
        {
            auto db = testsupport::OpenCompany(OldPath);
            TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QStringLiteral("SI-50");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 10)));
            dm.CopySalesOrder(so50);
            dm.SetLineQuantity(0, C("2"));
            dm.CopySalesOrder(so51);
            dm.SaveAndCommit();
        }
        const int si50 = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-50'")).toInt();
        Receipt("CR-51", QDate(2026, 6, 20), [&](TdmARPayment& dm) { UseDownPayment(dm, so50, "CR-50", si50, "200"); });
        BillOrder("SI-51", so50, QDate(2026, 7, 3), "1");
        const int si51 = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-51'")).toInt();
        Receipt("CR-52", QDate(2026, 7, 4), [&](TdmARPayment& dm) { UseDownPayment(dm, so50, "CR-50", si51, "300"); });
        Receipt("CR-54", QDate(2026, 7, 5), [&](TdmARPayment& dm) { UseDownPayment(dm, so51, "CR-53", si50, "500"); });
        // SO-55 of July paid in advance by CR-55 of June.
        const int so55 = SalesDocument(true, "SO-55", QDate(2026, 7, 2), "1");
        Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1' where SOID = %2").arg(QLatin1String(ledgertest::Accounts::SalesAdvance)).arg(so55)});
        Receipt("CR-55", QDate(2026, 6, 28), [&](TdmARPayment& dm) { dm.SetOrderPayment(so55, C("400")); });
    }
    // What is left of every order's down payments received by receipts, per order: as the receipts
    // received and used them, and as the orders keep them.
    static QStringList DownPaymentsLeft(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select s.SONO, sum(r.PAYMENTAMOUNT) from ARSOPMT r join SO s on s.SOID = r.SOID join ARPMT m on m.PAYMENTID = r.PAYMENTID "
            "where coalesce(m.VOID, 0) = 0 group by 1 order by 1"));
        rows << Rows(path, QStringLiteral("select SONO, coalesce(DP, 0) - coalesce(DPUSED, 0) from SO order by 1"));
        return rows;
    }
    // The receipts after the date with the orders they pay and the receipts whose down payments
    // they use, and what they pay of which invoice.
    static QStringList ReceiptsAfter(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral(
            "select m.SEQUENCENO, m.CHEQUEAMOUNT, s.SONO, r.PAYMENTAMOUNT, (select list(p.SEQUENCENO || ':' || t.SETLMENTAMOUNT) from "
            "ARSOPMT_DET t join ARSOPMT u on u.SOPMTID = t.PARENTSOPMTID join ARPMT p on p.PAYMENTID = u.PAYMENTID where t.SOPMTID = "
            "r.SOPMTID) from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID join SO s on s.SOID = r.SOID where m.CHEQUEDATE > "
            "'2026-06-30' order by 1, 3"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, i.INVOICENO, d.PAYMENTAMOUNT from ARINVPMT d join ARPMT m on m.PAYMENTID = "
                                          "d.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID where m.CHEQUEDATE > '2026-06-30' "
                                          "order by 1, 2"));
        return rows;
    }
};

TEST_F(CutOffSalesOrderPaymentTest, DownPaymentsReceiptsByTheDateLeftUnusedAreCarriedOnTheOrdersCopies)
{
    OrderPaymentBooks();
    const QStringList left = DownPaymentsLeft(OldPath);
    ASSERT_EQ(left, (QStringList{"SO-50|500", "SO-51|0", "SO-55|400", "SO-50|500", "SO-51|0", "SO-55|400"}));
    const QStringList after = ReceiptsAfter(OldPath);
    const QStringList ledger = Ledger(OldPath, CutDate);
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    // CR-50 carried with the 800 left of it at the date and CR-53 with its 500, each under its own
    // number at the date; SO-51, with nothing left to bill, carried closed for its down payment.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.CHEQUEDATE, m.BANKACCOUNT, m.CHEQUEAMOUNT, s.SONO, r.PAYMENTAMOUNT from "
                                           "ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID join SO s on s.SOID = r.SOID where "
                                           "m.CHEQUEDATE <= '2026-06-30' order by 1")),
              (QStringList{QStringLiteral("CR-50|2026-06-30|%1|800|SO-50|800").arg(QLatin1String(ledgertest::Accounts::Cash)),
                           QStringLiteral("CR-53|2026-06-30|%1|500|SO-51|500").arg(QLatin1String(ledgertest::Accounts::Cash)),
                           QStringLiteral("CR-55|2026-06-30|%1|400|SO-55|400").arg(QLatin1String(ledgertest::Accounts::Cash))}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select s.SONO, coalesce(s.CLOSED, 0), d.QUANTITY, coalesce(d.CLOSED, 0) from SO s join SODET d on "
                                           "d.SOID = s.SOID order by 1, d.SEQ")),
              (QStringList{"SO-50|0|3|0", "SO-51|1|3|1", "SO-55|0|1|0"}));
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(ReceiptsAfter(NewPath), after);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// CR-50 stands under no number of its own: it is carried at the date under one of the cut-off
// series, and CR-52 after the date uses the down payment of that copy.
TEST_F(CutOffSalesOrderPaymentTest, ADownPaymentReceiptWithoutANumberIsCarriedInTheCutOffSeriesAndTheLaterReceiptUsesItsCopy)
{
    OrderPaymentBooks();
    Exec(OldPath, {QStringLiteral("update ARPMT set SEQUENCENO = '' where SEQUENCENO = 'CR-50'")});
    const QStringList left = DownPaymentsLeft(OldPath), after = ReceiptsAfter(OldPath);
    const QStringList ledger = Ledger(OldPath, CutDate), owings = Owings(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    const QString number = Scalar(NewPath, QStringLiteral("select m.SEQUENCENO from ARPMT m join ARSOPMT r on r.PAYMENTID = m.PAYMENTID join SO s "
                                                          "on s.SOID = r.SOID where s.SONO = 'SO-50' and m.CHEQUEDATE <= '2026-06-30'"));
    EXPECT_TRUE(number.startsWith(QStringLiteral("CutOff/30062026/"))) << number.toStdString();
    QStringList expected = after;
    expected.replaceInStrings(QStringLiteral("|:"), QStringLiteral("|%1:").arg(number));
    ASSERT_NE(expected, after);
    EXPECT_EQ(ReceiptsAfter(NewPath), expected);
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

TEST_F(CutOffSalesOrderPaymentTest, ADownPaymentReceiptWhoseOrderIsGoneIsAnErrorAndNothingOfItIsWritten)
{
    OrderPaymentBooks();
    auto driver = Driver();
    TCutOff* d = driver.get();
    driver->BeforeStage = [d](const QString& stage) {
        if (stage != QLatin1String("TImport_SOPmtBefore"))
            return;
        TIBSQL& q = d->Context().NewSQL();
        ExecSQLValues(q, QStringLiteral("update SO set SONO = 'SO-X' where SONO = 'SO-51'"));
        q.Close();
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_EQ(errors[0], QStringLiteral("Sales Receipt 'CR-53': ") +
                             Format(CutOffText::STR_NOT_FOUND.Text(), {QStringLiteral("Sales Order 'SO-51'")}))
        << errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select SEQUENCENO from ARPMT where SEQUENCENO in ('CR-50', 'CR-53') order by 1")),
              QStringList{"CR-50"});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARSOPMT r join SO s on s.SOID = r.SOID where s.SONO = 'SO-X'")),
              QStringLiteral("0"));
}

// An order of 10 at 1,000 paid 5,000 in advance by CR-70, then billed 8 by SI-70 without using
// any of it: what is left of the order at the date comes to less than its down payment, so its
// copy keeps the rest of its old amount on a closed line of the opening-balance item.
TEST_F(CutOffSalesOrderPaymentTest, AnOrderWithLessLeftThanItsDownPaymentIsCarriedWithTheDownPaymentWhole)
{
    using ledgertest::C;
    SalesSetup();
    const int so70 = SalesDocument(true, "SO-70", QDate(2026, 6, 2), "10");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    Receipt("CR-70", QDate(2026, 6, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so70, C("5000")); });
    BillOrder("SI-70", so70, QDate(2026, 6, 10), "8");
    const QStringList left = DownPaymentsLeft(OldPath);
    ASSERT_EQ(left, (QStringList{"SO-70|5000", "SO-70|5000"}));
    const QStringList ledger = Ledger(OldPath, CutDate);
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(false));
    // The 2 left open, and the rest of what it came to then closed on item "0".
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select s.SONO, d.ITEMNO, d.QUANTITY, coalesce(d.CLOSED, 0) from SO s join SODET d on "
                                           "d.SOID = s.SOID order by 1, d.SEQ")),
              (QStringList{"SO-70|S|2|0", "SO-70|0|1|1"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.CHEQUEAMOUNT, s.SONO, r.PAYMENTAMOUNT from ARSOPMT r join ARPMT m on "
                                           "m.PAYMENTID = r.PAYMENTID join SO s on s.SOID = r.SOID order by 1")),
              QStringList{"CR-70|5000|SO-70|5000"});
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// SO-80 (3 at 1,000) paid 500 in advance by CR-80 and billed whole by SI-80 by the date; SO-90
// (10 at 1,000) paid 5,000 by CR-90 and billed 8 by SI-90 by then. After the date CR-81 pays SO-80
// 700 more in advance and DP-82 bills it 300 down, CR-91 pays SO-90 4,000 more, DP-92 bills it
// 1,000 down and SI-91 bills its 2 left: each order's copy takes the later down payments too,
// SO-90's rest line sized for all of them.
TEST_F(CutOffSalesOrderPaymentTest, DownPaymentsAfterTheDateOnOrdersCarriedFromBeforeItAreTakenOnTheirCopies)
{
    using ledgertest::C;
    SalesSetup();
    const int so80 = SalesDocument(true, "SO-80", QDate(2026, 6, 2), "3");
    const int so90 = SalesDocument(true, "SO-90", QDate(2026, 6, 2), "10");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    Receipt("CR-80", QDate(2026, 6, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so80, C("500")); });
    Receipt("CR-90", QDate(2026, 6, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so90, C("5000")); });
    BillOrder("SI-80", so80, QDate(2026, 6, 10), "3");
    BillOrder("SI-90", so90, QDate(2026, 6, 10), "8");
    Receipt("CR-81", QDate(2026, 7, 5), [&](TdmARPayment& dm) { dm.SetOrderPayment(so80, C("700")); });
    Receipt("CR-91", QDate(2026, 7, 5), [&](TdmARPayment& dm) { dm.SetOrderPayment(so90, C("4000")); });
    BillOrder("SI-91", so90, QDate(2026, 7, 10), "2");
    for (const auto& [number, order, amount] : {std::tuple{"DP-82", so80, "300"}, std::tuple{"DP-92", so90, "1000"}}) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
        dp.IsRegisterEvent = false;
        dp.ConnectDatabase();
        dp.OpenInvoice(-1);
        dp.EnteredInvoiceNo = QString::fromLatin1(number);
        dp.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 6)));
        dp.CreateDPInvoiceFromOrder(order);
        dp.SetLinePrice(0, C(amount));
        dp.SaveAndCommit();
    }
    const QStringList left = DownPaymentsLeft(OldPath);
    ASSERT_EQ(left, (QStringList{"SO-80|1200", "SO-90|9000", "SO-80|1500", "SO-90|10000"}));
    // What the invoices after the date billed of which order.
    const QString billed = QStringLiteral("select i.INVOICENO, s.SONO, d.QUANTITY, d.BRUTOUNITPRICE from ARINVDET d join ARINV i on i.ARINVOICEID = "
                                          "d.ARINVOICEID join SO s on s.SOID = d.SOID where i.INVOICEDATE > '2026-06-30' order by 1, d.SEQ");
    const QStringList bills = Rows(OldPath, billed);
    ASSERT_EQ(bills, (QStringList{"DP-82|SO-80|1|300", "DP-92|SO-90|1|1000", "SI-91|SO-90|2|1000"}));
    const QStringList after = ReceiptsAfter(OldPath);
    const QStringList ledger = Ledger(OldPath, CutDate);
    const QStringList ledgerLater = Ledger(OldPath, QDate(2026, 12, 31));
    const QStringList owings = Owings(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    driver.reset();
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(ReceiptsAfter(NewPath), after);
    EXPECT_EQ(Rows(NewPath, billed), bills);
    // SO-80 carried closed; SO-90 with its 2 left and the rest of the 9,000 it holds, beyond what
    // the 2 come to, closed on item "0".
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select s.SONO, coalesce(s.CLOSED, 0), d.ITEMNO, d.QUANTITY, coalesce(d.CLOSED, 0) from SO s join "
                                           "SODET d on d.SOID = s.SOID where d.ITEMNO <> 'S' or s.SONO = 'SO-80' order by 1, d.SEQ")),
              (QStringList{"SO-80|1|S|3|1", "SO-90|0|0|1|1"}));
    // The copy of SO-90 comes to exactly the down payments it holds, by the old file's receipts
    // and down-payment invoices.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select (select a.SOAMOUNT from GET_SOAMOUNT(s.SOID) a) from SO s where s.SONO = 'SO-90'")),
              Scalar(OldPath, QStringLiteral("select (select sum(r.PAYMENTAMOUNT) from ARSOPMT r where r.SOID = s.SOID) + (select "
                                             "sum(d.BRUTOUNITPRICE) from ARINVDET d where d.SOID = s.SOID and d.ITEMNO = '-1') from SO s "
                                             "where s.SONO = 'SO-90'")));
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledgerLater);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// SO-95 (10 at 1,000) holds every kind of down payment: DP-95 of 2,000 billed and paid by the
// date, CR-96 receiving 1,500 by the date; SI-95 billed 9 by the date using 1,000 of DP-95, and
// CR-95 paid it using 500 of CR-96. After the date DP-97 bills 1,000 down, CR-97 receives 800 and
// SI-97 bills the last one using the other 1,000 of DP-95. Every down payment has as much left in
// the new file as in the old, at the date and at the year's end, and the books agree.
TEST_F(CutOffSalesOrderPaymentTest, AnOrderWithDownPaymentsOfEveryKindBeforeAndAfterTheDatePartlyUsedKeepsWhatEachHasLeft)
{
    using ledgertest::C;
    SalesSetup();
    const int so = SalesDocument(true, "SO-95", QDate(2026, 6, 2), "10");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    const auto downPaymentInvoice = [&](const char* number, const QDate& date, const char* amount) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
        dp.IsRegisterEvent = false;
        dp.ConnectDatabase();
        dp.OpenInvoice(-1);
        dp.EnteredInvoiceNo = QString::fromLatin1(number);
        dp.SetInvoiceDate(TDateTime::FromQDate(date));
        dp.CreateDPInvoiceFromOrder(so);
        dp.SetLinePrice(0, C(amount));
        dp.SaveAndCommit();
        return Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = '%1'").arg(QLatin1String(number))).toInt();
    };
    const auto bill = [&](const char* number, const QDate& date, const char* quantity, int dpId, const char* used) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.CopySalesOrder(so);
        dm.SetLineQuantity(0, C(quantity));
        while (dm.DPUseCount() > 0)
            dm.DeleteDPUse(0);
        dm.UseDPInvoices({dpId});
        dm.SetDPUseAmount(0, C(used));
        dm.SaveAndCommit();
        return Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = '%1'").arg(QLatin1String(number))).toInt();
    };
    const int dp95 = downPaymentInvoice("DP-95", QDate(2026, 6, 3), "2000");
    SalesReceipt("CR-94", ledgertest::Customer, QDate(2026, 6, 4), dp95, "2000");
    Receipt("CR-96", QDate(2026, 6, 5), [&](TdmARPayment& dm) { dm.SetOrderPayment(so, C("1500")); });
    const int si95 = bill("SI-95", QDate(2026, 6, 10), "9", dp95, "1000");
    Receipt("CR-95", QDate(2026, 6, 20), [&](TdmARPayment& dm) { UseDownPayment(dm, so, "CR-96", si95, "500"); });
    downPaymentInvoice("DP-97", QDate(2026, 7, 2), "1000");
    Receipt("CR-97", QDate(2026, 7, 3), [&](TdmARPayment& dm) { dm.SetOrderPayment(so, C("800")); });
    bill("SI-97", QDate(2026, 7, 10), "1", dp95, "1000");
    // What each down-payment invoice line had left at a date, by plain sums.
    const QString dpLeft = QStringLiteral(
        "select i.INVOICENO, d.BRUTOUNITPRICE - coalesce((select sum(u.BRUTOUNITPRICE) from ARDPDET u join ARINV m on m.ARINVOICEID = "
        "u.ARINVOICEID where u.DPID = d.ARINVOICEID and u.DPSEQ = d.SEQ and m.INVOICEDATE <= '%1'), 0), s.SONO from ARINV i join ARINVDET "
        "d on d.ARINVOICEID = i.ARINVOICEID left join SO s on s.SOID = d.SOID where d.ITEMNO = '-1' order by 1, d.SEQ");
    const QString orderLeft = QStringLiteral("select SONO, coalesce(DP, 0) - coalesce(DPUSED, 0) from SO order by 1");
    // What the order's lines have left to bill once every invoice is in.
    const QString open = QStringLiteral("select m.SONO, d.ITEMNO, d.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x where "
                                        "x.SOID = m.SOID and x.SOSEQ = d.SEQ and x.ITEMNO = d.ITEMNO), 0) from SO m join SODET d on "
                                        "d.SOID = m.SOID where d.ITEMNO <> '0' order by 1, d.SEQ");
    const QStringList atDate = Rows(OldPath, dpLeft.arg(QLatin1String("2026-06-30")));
    ASSERT_EQ(atDate, (QStringList{"DP-95|1000|SO-95", "DP-97|1000|SO-95"}));
    const QStringList atEnd = Rows(OldPath, dpLeft.arg(QLatin1String("2026-12-31")));
    const QStringList orders = Rows(OldPath, orderLeft), openLines = Rows(OldPath, open);
    const QStringList left = DownPaymentsLeft(OldPath), after = ReceiptsAfter(OldPath);
    const QStringList ledger = Ledger(OldPath, CutDate), ledgerLater = Ledger(OldPath, QDate(2026, 12, 31));
    const QStringList owings = Owings(OldPath, CutDate), owingsLater = Owings(OldPath, QDate(2026, 12, 31));
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    EXPECT_EQ(Rows(NewPath, dpLeft.arg(QLatin1String("2026-12-31"))), atEnd);
    EXPECT_EQ(Rows(NewPath, orderLeft), orders);
    EXPECT_EQ(Rows(NewPath, open), openLines);
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(ReceiptsAfter(NewPath), after);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledgerLater);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Owings(NewPath, QDate(2026, 12, 31)), owingsLater);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// SO-87 (10 at 1,000 with PPN) billed 9 by the date by SI-87, then billed 3,000 down, PPN within, by
// DP-88 after it and paid by CR-88: the copy, with its one line left, holds the down payment
// and its tax, and every figure agrees.
TEST_F(CutOffSalesOrderPaymentTest, ATaxedDownPaymentInvoiceAfterTheDateLargerThanWhatIsLeftOfItsOrderIsCarriedOnItsCopy)
{
    using ledgertest::C;
    SalesSetup();
    const int so = SalesDocument(true, "SO-87", QDate(2026, 6, 2), "10");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    BillOrder("SI-87", so, QDate(2026, 6, 10), "9");
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
        dp.IsRegisterEvent = false;
        dp.ConnectDatabase();
        dp.OpenInvoice(-1);
        dp.EnteredInvoiceNo = QStringLiteral("DP-88");
        dp.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 6)));
        dp.CreateDPInvoiceFromOrder(so);
        dp.SetLinePrice(0, C("3000"));
        dp.SetLineTaxCodes(0, QStringLiteral("P"));
        dp.SaveAndCommit();
    }
    const int dp88 = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DP-88'")).toInt();
    const QString owed = Scalar(OldPath, QStringLiteral("select OWING from ARINV where INVOICENO = 'DP-88'"));
    SalesReceipt("CR-88", ledgertest::Customer, QDate(2026, 7, 8), dp88, qPrintable(owed));
    const QString docs = QStringLiteral("select INVOICENO, INVOICEAMOUNT, ROUNDEDTAX1AMOUNT, OWING from ARINV where INVOICEDATE > "
                                        "'2026-06-30' order by 1");
    const QStringList invoices = Rows(OldPath, docs);
    ASSERT_NE(Scalar(OldPath, QStringLiteral("select ROUNDEDTAX1AMOUNT from ARINV where INVOICENO = 'DP-88'")), QStringLiteral("0"));
    const QStringList ledger = Ledger(OldPath, CutDate), ledgerLater = Ledger(OldPath, QDate(2026, 12, 31));
    const QStringList owings = Owings(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(Rows(NewPath, docs), invoices);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledgerLater);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// Orders and a quotation the clerk closed by hand, each with part of it still unbilled: SO-60 (10)
// paid 1,000 in advance by CR-60 with none of it used, SO-61 (5) billed 2 by SI-61 after the date,
// SO-62 (billed 1 by SI-62) and QU-62 dated after the date, and the second line of SO-64 after it;
// after the date CR-63 uses 600 of SO-60's down payment. Their copies stay closed with nothing of
// them open, and SO-60's copy keeps its down payment for CR-63's copy to use.
TEST_F(CutOffSalesOrderPaymentTest, OrdersAndQuotationsClosedByHandStayClosedOnTheirCopies)
{
    using ledgertest::C;
    SalesSetup();
    const int so60 = SalesDocument(true, "SO-60", QDate(2026, 6, 2), "10");
    const int so61 = SalesDocument(true, "SO-61", QDate(2026, 6, 2), "5");
    const int so62 = SalesDocument(true, "SO-62", QDate(2026, 7, 2), "4");
    const int qu62 = SalesDocument(false, "QU-62", QDate(2026, 7, 2), "3");
    Exec(OldPath, {QStringLiteral("update SO set DPACCOUNT = '%1'").arg(QLatin1String(ledgertest::Accounts::SalesAdvance))});
    Receipt("CR-60", QDate(2026, 6, 4), [&](TdmARPayment& dm) { dm.SetOrderPayment(so60, C("1000")); });
    BillOrder("SI-61", so61, QDate(2026, 7, 3), "2");
    BillOrder("SI-62", so62, QDate(2026, 7, 4), "1");
    {
        auto db = testsupport::OpenCompany(OldPath);
        for (int id : {so60, so61, so62}) {
            TdmSalesOrder so(nullptr, 1, nullptr, db.get());
            so.ConnectDatabase();
            so.Open(id);
            so.SetClosed(true);
            so.SaveAndCommit();
        }
        TdmQuotation qu(nullptr, 1, nullptr, db.get());
        qu.ConnectDatabase();
        qu.Open(qu62);
        qu.SetClosed(true);
        qu.SaveAndCommit();
    }
    // SO-64 after the date with its second line of two closed by hand, the first left open.
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmSalesOrder so(nullptr, 1, nullptr, db.get());
        so.ConnectDatabase();
        so.Open(-1);
        so.EnteredNumber = QStringLiteral("SO-64");
        so.SetCustomerID(ledgertest::Customer);
        so.SetDate(TDateTime::FromQDate(QDate(2026, 7, 4)));
        for (const char* quantity : {"2", "3"}) {
            const int i = so.AppendLine(QStringLiteral("S"));
            so.SetLineQuantity(i, C(quantity));
        }
        so.SaveAndCommit();
        so.Open(so.Header().ID);
        so.SetLineClosed(1, true);
        so.SaveAndCommit();
    }
    // After the date CR-63 pays SI-63 with 600 of what CR-60 left on the closed SO-60.
    const int si63 = SalesInvoice("SI-63", ledgertest::Customer, QDate(2026, 7, 5), "1", "1000", "P");
    Receipt("CR-63", QDate(2026, 7, 6), [&](TdmARPayment& dm) { UseDownPayment(dm, so60, "CR-60", si63, "600"); });
    const QString state = QStringLiteral(
        "select s.SONO, coalesce(s.CLOSED, 0), (select count(*) from SODET d where d.SOID = s.SOID and coalesce(d.CLOSED, 0) = 0) from SO s "
        "union all select q.QUOTENO, coalesce(q.CLOSED, 0), (select count(*) from QUOTATIONDET d where d.QUOTEID = q.QUOTEID and "
        "coalesce(d.CLOSED, 0) = 0) from QUOTATION q order by 1");
    const QStringList closed = Rows(OldPath, state);
    ASSERT_EQ(closed, (QStringList{"QU-62|1|0", "SO-60|1|0", "SO-61|1|0", "SO-62|1|0", "SO-64|0|1"}));
    const QString lines = QStringLiteral("select s.SONO, d.SEQ, d.QUANTITY, coalesce(d.CLOSED, 0) from SO s join SODET d on d.SOID = s.SOID "
                                         "where s.SONO = 'SO-64' order by 2");
    const QStringList soLines = Rows(OldPath, lines);
    const QStringList left = DownPaymentsLeft(OldPath), after = ReceiptsAfter(OldPath);
    ASSERT_EQ(after, (QStringList{"CR-63|0|SO-60|-600|CR-60:600.0000", "CR-63|SI-63|600"}));
    const QStringList ledger = Ledger(OldPath, CutDate), ledgerLater = Ledger(OldPath, QDate(2026, 12, 31));
    const QStringList owings = Owings(OldPath, CutDate), owingsLater = Owings(OldPath, QDate(2026, 12, 31));
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(Rows(NewPath, state), closed);
    EXPECT_EQ(Rows(NewPath, lines), soLines);
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(ReceiptsAfter(NewPath), after);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledgerLater);
    EXPECT_EQ(Owings(NewPath, QDate(2026, 12, 31)), owingsLater);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select i.INVOICENO, s.SONO, d.QUANTITY from ARINVDET d join ARINV i on i.ARINVOICEID = "
                                           "d.ARINVOICEID join SO s on s.SOID = d.SOID order by 1")),
              (QStringList{"SI-61|SO-61|2", "SI-62|SO-62|1"}));
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
}

// SI-60 of the dollar customer and SI-61 owing at the date, paid after it by CR-60 in part (PPh 23
// withheld) and CR-61 whole: the receipts' copies pay the carried invoices, which then owe what
// the old ones owe.
TEST_F(CutOffSalesTest, AReceiptAfterTheDatePaysTheCopyOfAnInvoiceCarriedFromBeforeIt)
{
    SalesSetup();
    const int dollar = SalesInvoice("SI-60", ledgertest::DollarCustomer, QDate(2026, 6, 10), "2", "50", "P", "15000");
    const int rupiah = SalesInvoice("SI-61", ledgertest::Customer, QDate(2026, 6, 12), "1", "1000", "P");
    SalesReceipt("CR-60", ledgertest::DollarCustomer, QDate(2026, 7, 5), dollar, "40", false, true);
    SalesReceipt("CR-61", ledgertest::Customer, QDate(2026, 7, 6), rupiah, "1100");
    // What each invoice owes now and what each receipt paid of it, by plain statements.
    const auto paid = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select INVOICENO, CUSTOMERID, OWING, OWINGDC from ARINV where INVOICENO in ('SI-60', 'SI-61') "
                                                     "order by 1"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, m.CHEQUEDATE, m.CHEQUEAMOUNT, i.INVOICENO, d.PAYMENTAMOUNT, d.PPH23AMOUNT from "
                                          "ARPMT m join ARINVPMT d on d.PAYMENTID = m.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID "
                                          "where m.CHEQUEDATE > '2026-06-30' order by 1"));
        return rows;
    };
    const QStringList before = paid(OldPath);
    ASSERT_EQ(before.size(), 4) << before.join(QLatin1Char('\n')).toStdString();
    const QStringList owings = Owings(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(paid(NewPath), before);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select OWING from ARINV where INVOICENO = 'SI-61'")), QStringList{"0"});
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

TEST_F(CutOffSalesTest, InvoicesOwingToTheLastOfFourDecimalsOweExactlyThatInTheNewFile)
{
    using namespace ledgertest;
    SalesSetup();
    // SI-7 left owing 0.0001, SI-8 a third of a thousand with its tax, paid but 0.0001 of it, SI-9
    // 80.0001 dollars paid but one ten-thousandth of a dollar.
    const int tiny = SalesInvoice("SI-7", Customer, QDate(2026, 6, 10), "1", "1000.0001", "");
    SalesReceipt("CR-7", Customer, QDate(2026, 6, 11), tiny, "1000");
    const int third = SalesInvoice("SI-8", Customer, QDate(2026, 6, 12), "3", "333.3333", "P");
    SalesReceipt("CR-8", Customer, QDate(2026, 6, 13), third, "1099.9998");
    const int dollar = SalesInvoice("SI-9", DollarCustomer, QDate(2026, 6, 14), "1", "80.0001", "", "14500");
    SalesReceipt("CR-9", DollarCustomer, QDate(2026, 6, 15), dollar, "80");
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_EQ(owings, (QStringList{"SI-7|10|0.0001|0", "SI-8|10|0.0001|0", "SI-9|11|0.0001|0"}));
    const QStringList receivables = ReceivableAgainstOwing(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), receivables);
}

TEST_F(CutOffSalesTest, AReturnAfterTheDateOfAnInvoicePaidOffByThenIsCarriedAndTheCustomerOwesAsBefore)
{
    using namespace ledgertest;
    Books();
    Stock();
    SalesSetup();
    // SI-7 of May billing four of A delivered by DO-7, paid in full in June; SR-7 of July takes
    // one of them back.
    BillDelivery("SI-7", Delivery("DO-7", QDate(2026, 5, 10), {{"A", 1, "4"}}), QDate(2026, 5, 11), "4");
    const int paid = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-7'")).toInt();
    SalesReceipt("CR-7", Customer, QDate(2026, 6, 1), paid, "6000");
    {
        auto company = testsupport::OpenCompany(OldPath);
        TdmCreditMemo dm(nullptr, 1, nullptr, company.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.EnteredNo = QStringLiteral("SR-7");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 10)));
        dm.SetInvoiceID(paid);
        const int seq = Scalar(OldPath, QStringLiteral("select SEQ from ARINVDET where ARINVOICEID = %1").arg(paid)).toInt();
        dm.SetLineQuantity(dm.AddSourceLine(seq, false, false), ledgertest::C("1"));
        dm.SaveAndCommit();
    }
    // What the customer owes at the end and what the return gave back, by plain sums.
    const auto owed = [](const QString& path) {
        return Rows(path, QStringLiteral("select CUSTOMERID, sum(OWING), sum(OWINGDC) from ARINV where DELIVERYORDER = 0 group by 1 order by 1"));
    };
    const auto returned = [](const QString& path) {
        return Rows(path, QStringLiteral("select r.INVOICENO, r.CUSTOMERID, r.INVOICEDATE, r.INVOICEAMOUNT, d.ITEMNO, d.QUANTITY, d.BRUTTOUNITPRICE "
                                         "from ARREFUND r join ARREFDET d on d.ARREFUNDID = r.ARREFUNDID order by 1, 5"));
    };
    // The goods at the end, the returned one back in.
    const auto stock = [](const QString& path) { return ItemState(path, QDate(2026, 12, 31)); };
    const QStringList owing = owed(OldPath);
    const QStringList back = returned(OldPath);
    const QStringList goods = stock(OldPath);
    ASSERT_EQ(back.size(), 1);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(returned(NewPath), back);
    EXPECT_EQ(owed(NewPath), owing);
    EXPECT_EQ(stock(NewPath), goods);
    // Without its invoice in the new file, the return shows the old invoice's number.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select coalesce(r.WITHOUTSI, 0), i.INVOICENO, i.CUSTOMERID from ARREFUND r join ARINV i on "
                                           "i.ARINVOICEID = r.ARINVOICEID")),
              QStringList{QStringLiteral("1|SI-7|%1").arg(Customer)});
}

TEST_F(CutOffSalesTest, AReturnWithoutInvoiceAfterTheDateKeepsTheNumberOfTheInvoiceCarryingItInTheOldFile)
{
    using namespace ledgertest;
    Books();
    Stock();
    SalesSetup();
    // Invoice SR-9 of May, paid in June, bears the number a return without invoice takes in July:
    // the old file carries that return on SR-9-R.
    const int paid = SalesInvoice("SR-9", Customer, QDate(2026, 5, 10), "1", "1000", "");
    SalesReceipt("CR-9", Customer, QDate(2026, 6, 1), paid, "1000");
    {
        auto company = testsupport::OpenCompany(OldPath);
        TdmCreditMemo dm(nullptr, 1, nullptr, company.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.EnteredNo = QStringLiteral("SR-9");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 10)));
        dm.SetWithoutSI(true);
        const int line = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(line, ledgertest::C("1"));
        dm.SetLinePrice(line, ledgertest::C("1200"));
        dm.SaveAndCommit();
    }
    const auto carrying = [](const QString& path) {
        return Rows(path, QStringLiteral("select r.INVOICENO, coalesce(r.WITHOUTSI, 0), i.INVOICENO, i.OWING from ARREFUND r join ARINV i on "
                                         "i.ARINVOICEID = r.ARINVOICEID"));
    };
    const QStringList old = carrying(OldPath);
    ASSERT_EQ(old, QStringList{"SR-9|1|SR-9-R|-1200"});
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(carrying(NewPath), old);
}

TEST_F(CutOffSalesTest, AnOrderLineLeftOpenByTheLastOfFourDecimalsIsCarriedWithExactlyThat)
{
    SalesSetup();
    // SO-7: 10 ordered, 9.9999 of them billed before the date.
    const int order = SalesDocument(true, "SO-7", QDate(2026, 5, 1), "10");
    BillOrder("SI-7", order, QDate(2026, 5, 20), "9.9999");
    const auto left = [](const QString& path) {
        return Rows(path, QStringLiteral("select m.SONO, d.QUANTITY - coalesce((select sum(i.QUANTITY) from ARINVDET i join ARINV a on "
                                         "a.ARINVOICEID = i.ARINVOICEID where i.SOID = d.SOID and i.SOSEQ = d.SEQ and a.INVOICEDATE <= "
                                         "'2026-06-30'), 0) from SO m join SODET d on d.SOID = m.SOID order by 1, d.SEQ"));
    };
    ASSERT_EQ(left(OldPath), QStringList{"SO-7|0.0001"});
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(left(NewPath), left(OldPath));
}

namespace {

// Every line of the sales documents as it stands, each member of a grouping item by the item of
// its group line: quotations, orders (with what is open of them), invoices and delivery orders.
QStringList GroupedLines(const QString& path)
{
    QStringList rows = Rows(path, QStringLiteral(
        "select m.QUOTENO, d.ITEMNO, d.QUANTITY, d.UNITPRICE, g.ITEMNO from QUOTATIONDET d join QUOTATION m on m.QUOTEID = d.QUOTEID "
        "left join QUOTATIONDET g on g.QUOTEID = d.QUOTEID and g.SEQ = d.GROUPSEQ order by 1, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select m.SONO, d.ITEMNO, d.QUANTITY, d.UNITPRICE, g.ITEMNO, coalesce(d.CLOSED, 0) from SODET d join SO m on m.SOID = d.SOID "
        "left join SODET g on g.SOID = d.SOID and g.SEQ = d.GROUPSEQ order by 1, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select i.INVOICENO, i.DELIVERYORDER, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, g.ITEMNO, h.WAREHOUSEID, h.QUANTITY from ARINVDET d "
        "join ARINV i on i.ARINVOICEID = d.ARINVOICEID left join ARINVDET g on g.ARINVOICEID = d.ARINVOICEID and g.SEQ = d.GROUPSEQ left "
        "join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where i.INVOICEDATE > '2026-06-30' order by 1, 2, d.SEQ"));
    rows << Rows(path, QStringLiteral(
        "select r.INVOICENO, d.ITEMNO, d.QUANTITY, g.ITEMNO, h.QUANTITY from ARREFDET d join ARREFUND r on r.ARREFUNDID = d.ARREFUNDID left "
        "join ARREFDET g on g.ARREFUNDID = d.ARREFUNDID and g.SEQ = d.GROUPSEQ left join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID "
        "order by 1, d.SEQ"));
    return rows;
}

} // namespace

// The package G (1 each of the stock items A and B) on SO-70 by the date and, after it, on Q-70,
// SO-71, DO-70 and SI-70, SR-70 taking back one package of SI-70; SI-71 made after the date from
// a recurring schedule.
TEST_F(CutOffSalesTest, GroupingItemsAndRecurringInvoicesAfterTheDateAreCopiedAsTheModulesWriteThem)
{
    using ledgertest::C;
    Books();
    Stock();
    SalesSetup();
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES) values ('G', 'Paket', "
                                  "3, 'SET', 5000, 'P')"),
                   QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY) values ('G', 1, 'A', 1)"),
                   QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY) values ('G', 2, 'B', 1)"),
                   QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (71, 'Faktur Paket', 0)"),
                   QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (72, 'Surat Jalan Paket', 2)")});
    const auto document = [this](bool order, const char* number, const QDate& date, const char* sets) {
        auto db = testsupport::OpenCompany(OldPath);
        std::unique_ptr<TdmSalesDocument> dm;
        if (order)
            dm.reset(new TdmSalesOrder(nullptr, 1, nullptr, db.get()));
        else
            dm.reset(new TdmQuotation(nullptr, 1, nullptr, db.get()));
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->EnteredNumber = QString::fromLatin1(number);
        dm->SetCustomerID(ledgertest::Customer);
        dm->SetDate(TDateTime::FromQDate(date));
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("G")), C(sets));
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("S")), C("1"));
        dm->SaveAndCommit();
    };
    document(true, "SO-70", QDate(2026, 6, 20), "3");
    document(false, "Q-70", QDate(2026, 7, 2), "2");
    document(true, "SO-71", QDate(2026, 7, 3), "1");
    const auto invoice = [this](bool delivery, const char* number, const QDate& date) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, delivery, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.SetWarehouseID(1);
        dm.SetTemplateID(delivery ? 72 : 71);
        dm.SetLineQuantity(dm.AppendLine(QStringLiteral("G")), C("1"));
        dm.SetLineQuantity(dm.AppendLine(QStringLiteral("S")), C("2"));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    };
    invoice(true, "DO-70", QDate(2026, 7, 4));
    const int si70 = invoice(false, "SI-70", QDate(2026, 7, 5));
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmCreditMemo sr(nullptr, 1, nullptr, db.get());
        sr.IsRegisterEvent = false;
        sr.ConnectDatabase();
        sr.OpenReturn(-1);
        sr.EnteredNo = QStringLiteral("SR-70");
        sr.SetCustomerID(ledgertest::Customer);
        sr.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 6)));
        sr.SetInvoiceID(si70);
        const int group = Scalar(OldPath, QStringLiteral("select SEQ from ARINVDET where ARINVOICEID = %1 and ITEMNO = 'G'").arg(si70)).toInt();
        sr.SetLineQuantity(sr.AddSourceLine(group, false, false), C("1"));
        sr.SaveAndCommit();
    }
    // A monthly schedule made of SI-70; its July row made SI-71.
    {
        auto db = testsupport::OpenCompany(OldPath);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&tr);
        ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) values (5, "
                                        "'R-5', 65, ?, ?, 0)"),
                      {ledgertest::Customer, TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, si70))});
        ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTDESCRIPTION, ESTINVOICENO) values "
                                        "(5, 1, '2026-07-10', 0, 'Tagihan Juli', 'SI-71')"));
        ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, ESTDESCRIPTION, ESTINVOICENO) values "
                                        "(5, 2, '2026-08-10', 0, 'Tagihan Agustus', 'SI-72')"));
        q.Close();
        tr.Commit();
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.FillFromRecurring(5, 1);
        dm.SetWarehouseID(1);
        dm.SaveAndCommit();
    }
    const QStringList lines = GroupedLines(OldPath);
    // The members carry their group line in every document of the old file.
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select count(*) from ARINVDET where GROUPSEQ is not null")), QStringList{"6"});
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select count(*) from ARREFDET where GROUPSEQ is not null")), QStringList{"2"});
    // The schedule's rows with the invoices they made, and every document's printed form.
    const auto recurring = [](const QString& path) {
        return Rows(path, QStringLiteral("select r.SEQ, r.STATUS, i.INVOICENO, i.RECURRINGID, i.TEMPLATEID from RECURRINGDETAIL r left join "
                                         "ARINV i on i.ARINVOICEID = r.INVOICEID order by r.ID, r.SEQ")) +
               Rows(path, QStringLiteral("select INVOICENO, DELIVERYORDER, TEMPLATEID from ARINV where INVOICEDATE > '2026-06-30' order by 1"));
    };
    const QStringList schedule = recurring(OldPath);
    ASSERT_EQ(schedule.first().section(QLatin1Char('|'), 0, 3), QStringLiteral("1|1|SI-71|5"));
    const QStringList after = AfterDocuments(OldPath);
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    EXPECT_EQ(GroupedLines(NewPath), lines);
    EXPECT_EQ(recurring(NewPath), schedule);
    EXPECT_EQ(AfterDocuments(NewPath), after);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// After the date SI-80 of 2 of the service and 1 of the stock item A at 1,000 with its tax and
// SI-81 of the dollar customer; before it CR-80 paid 500 of SI-80 and SR-80 took back the A, CR-81
// paid $50 of SI-81 and CR-82 its tax part in rupiah; after it CR-83 pays 300 more of SI-80.
TEST_F(CutOffSalesTest, InvoicesAfterTheDatePaidOrReturnedInPartByDocumentsByItOweInTheNewFileWhatTheyOwe)
{
    using namespace ledgertest;
    Books();
    Stock();
    SalesSetup();
    int si80 = 0;
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-80");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 15)));
        dm.SetWarehouseID(1);
        int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, ledgertest::C("2"));
        dm.SetLinePrice(i, ledgertest::C("1000"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
        i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLinePrice(i, ledgertest::C("1000"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
        dm.SaveAndCommit();
        si80 = dm.Header().ARInvoiceID;
    }
    const int si81 = SalesInvoice("SI-81", DollarCustomer, QDate(2026, 7, 6), "2", "100", "P", "15000");
    SalesReceipt("CR-80", Customer, QDate(2026, 6, 20), si80, "500");
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmCreditMemo dm(nullptr, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.EnteredNo = QStringLiteral("SR-80");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 25)));
        dm.SetInvoiceID(si80);
        const int i = dm.AddSourceLine(Scalar(OldPath, QStringLiteral("select SEQ from ARINVDET where ARINVOICEID = %1 and ITEMNO = 'A'")
                                                           .arg(si80)).toInt(),
                                       false, false);
        dm.SetLineQuantity(i, ledgertest::C("1"));
        dm.SaveAndCommit();
    }
    // The clerk then moves SI-80 to July.
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(si80);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 5)));
        dm.SaveAndCommit();
    }
    SalesReceipt("CR-81", DollarCustomer, QDate(2026, 6, 26), si81, "50");
    SalesReceipt("CR-82", DollarCustomer, QDate(2026, 6, 27), si81, "300000", true);
    SalesReceipt("CR-83", Customer, QDate(2026, 7, 10), si80, "300");
    const auto owing = [](const QString& path) {
        return Rows(path, QStringLiteral("select INVOICENO, OWING, OWINGDC from ARINV where INVOICENO in ('SI-80', 'SI-81') order by 1"));
    };
    const QStringList before = owing(OldPath);
    // 3,300 less 500 paid, 1,100 returned and 300 paid.
    ASSERT_EQ(before.first(), QStringLiteral("SI-80|1400|0"));
    const QStringList ledger = Ledger(OldPath, CutDate);
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    EXPECT_EQ(owing(NewPath), before);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
    // The cut-off receipts at the date: per customer what was taken off each invoice by then.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.FISCALPMT, m.BILLTOID, i.INVOICENO, d.DISCTAKENAMOUNT from ARPMT m join ARINVPMT d on "
                                           "d.PAYMENTID = m.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID where m.SEQUENCENO "
                                           "starting with 'CutOff/' order by 1, 3")),
              (QStringList{QStringLiteral("0|%1|SI-80|1600").arg(Customer), QStringLiteral("0|%1|SI-81|50").arg(DollarCustomer),
                           QStringLiteral("1|%1|SI-81|300000").arg(DollarCustomer)}));
}

// DP-1 of 4,400 (tax included) on SO-1, 1,000 of it paid by the date and 1,100 used by SI-9 then:
// it owed 3,400 at the date with 3,300 left to use; CR-9 after the date pays the 3,400.
TEST_F(CutOffSalesTest, ADownPaymentOwingMoreAtTheDateThanItHasLeftCarriesTheRestAsAnInvoiceOfItsOwn)
{
    using namespace ledgertest;
    SalesSetup();
    const int dpId = DownPaymentUsedByTheDate("3", "1100");
    SalesReceipt("CR-9", Customer, QDate(2026, 7, 3), dpId, "3400");
    ASSERT_EQ(Owings(OldPath, CutDate), (QStringList{"DP-1|10|3400|0", "SI-9|10|2200|0"}));
    // What the customers owe at the date and now, by plain sums.
    const auto owed = [](const QString& path) {
        QStringList rows;
        Currency atDate;
        for (const InvoiceOwing& o : InvoiceOwings(path, CutDate))
            atDate += o.Owing;
        rows << atDate.ToString();
        rows << Rows(path, QStringLiteral("select CUSTOMERID, sum(OWING), sum(OWINGDC) from ARINV where DELIVERYORDER = 0 group by 1"));
        return rows;
    };
    const QStringList owing = owed(OldPath);
    const QStringList ledger = Ledger(OldPath, CutDate);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    // The copy owes the 3,300 it has left, the invoice of its own the 100 beyond; CR-9 pays that
    // first and the rest on the copy.
    EXPECT_EQ(Owings(NewPath, CutDate), (QStringList{"CutOff/30062026/0001|10|100|0", "DP-1|10|3300|0", "SI-9|10|2200|0"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select i.INVOICENO, d.PAYMENTAMOUNT from ARINVPMT d join ARPMT m on m.PAYMENTID = d.PAYMENTID join "
                                           "ARINV i on i.ARINVOICEID = d.ARINVOICEID where m.SEQUENCENO = 'CR-9' order by 1")),
              (QStringList{"CutOff/30062026/0001|100", "DP-1|3300"}));
    EXPECT_EQ(owed(NewPath), owing);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), QStringList{"0|0"});
    EXPECT_EQ(Ledger(NewPath, CutDate), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// DP-1 of 4,400 on SO-1, 1,000 paid by the date and 1,100 used by SI-9 then (it owed 3,400 at the
// date with 3,300 left to use); after the date CR-9 pays 150 of it with PPh 23 withheld and a
// discount of 20 (42 in cash), CR-10 158 more and SI-10 uses 500 of what is left.
TEST_F(CutOffSalesTest, ADownPaymentOwingMoreAtTheDatePaidInSmallPartsAfterItOwesWhatItOwed)
{
    using namespace ledgertest;
    SalesSetup();
    const int order = SalesDocument(true, "SO-1", QDate(2026, 5, 2), "10");
    const int dpId = OrderDownPayment(order, "DP-1", QDate(2026, 5, 3), "4400");
    SalesReceipt("CR-1", Customer, QDate(2026, 5, 4), dpId, "1000");
    const auto useDownPayment = [&](const char* number, const QDate& date, const char* quantity, const char* used) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C(quantity));
        while (dm.DPUseCount() > 0)
            dm.DeleteDPUse(0);
        dm.UseDPInvoices({dpId});
        dm.SetDPUseAmount(0, ledgertest::C(used));
        dm.SaveAndCommit();
    };
    useDownPayment("SI-9", QDate(2026, 6, 10), "3", "1100");
    SalesReceipt("CR-9", Customer, QDate(2026, 7, 3), dpId, "150", false, true, "20");
    SalesReceipt("CR-10", Customer, QDate(2026, 7, 4), dpId, "158");
    useDownPayment("SI-10", QDate(2026, 7, 5), "1", "500");
    ASSERT_EQ(Owings(OldPath, CutDate), (QStringList{"DP-1|10|3400|0", "SI-9|10|2200|0"}));
    const auto state = [](const QString& path) {
        QStringList rows;
        Currency owing;
        for (const InvoiceOwing& o : InvoiceOwings(path, QDate(2026, 12, 31)))
            owing += o.Owing;
        rows << owing.ToString();
        rows << Rows(path, QStringLiteral("select CUSTOMERID, sum(OWING), sum(OWINGDC) from ARINV where DELIVERYORDER = 0 group by 1"));
        // What the receipts after the date took off the down payment, whichever invoice of it they paid.
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, sum(d.PAYMENTAMOUNT), sum(d.PPH23AMOUNT), sum(d.DISCTAKENAMOUNT) from ARINVPMT d "
                                          "join ARPMT m on m.PAYMENTID = d.PAYMENTID where m.CHEQUEDATE > '2026-06-30' group by 1 order by 1"));
        // What is left to use of the down payment.
        rows << Rows(path, QStringLiteral("select sum(l.BRUTOUNITPRICE) - coalesce((select sum(u.BRUTOUNITPRICE) from ARDPDET u where u.DPID = "
                                          "i.ARINVOICEID), 0) from ARINV i join ARINVDET l on l.ARINVOICEID = i.ARINVOICEID where "
                                          "i.INVOICENO = 'DP-1' group by i.ARINVOICEID"));
        return rows;
    };
    const QStringList before = state(OldPath);
    const QStringList ledger = Ledger(OldPath, QDate(2026, 12, 31));
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(state(NewPath), before);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledger);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, QDate(2026, 12, 31)), QStringList{"0|0"});
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// The dollar customer's SO-D1 of June with its down-payment account: CR-D1 of June receives $100
// in advance on it at 15,000; after the date SI-D1 bills it and CR-D2 pays SI-D1 with $40 of
// CR-D1's down payment.
TEST_F(CutOffSalesTest, ADollarOrdersDownPaymentReceivedByTheDateIsCarriedAtItsRateAndUsedAfterIt)
{
    using namespace ledgertest;
    SalesSetup();
    Exec(OldPath, {QStringLiteral("update USERS set CHANGESELLINGPRICE = 1 where USERID = 1")});
    const int order = DollarOrder("SO-D1", "2");
    DollarReceipt("CR-D1", QDate(2026, 6, 4), "15000", [&](TdmARPayment& dm) { dm.SetOrderPayment(order, ledgertest::C("100")); });
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-D1");
        dm.SetCustomerID(DollarCustomer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 3)));
        dm.SetRate(ledgertest::C("15500"));
        dm.CopySalesOrder(order);
        dm.SaveAndCommit();
    }
    const int si = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-D1'")).toInt();
    const int parent = Scalar(OldPath, QStringLiteral("select r.SOPMTID from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID where "
                                                      "m.SEQUENCENO = 'CR-D1'")).toInt();
    DollarReceipt("CR-D2", QDate(2026, 7, 4), "15600", [&](TdmARPayment& dm) {
        dm.SetOrderSettlements(order, {{parent, ledgertest::C("40")}});
        dm.SetInvoicePayment(si, ledgertest::C("40"));
    });
    const auto state = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select s.SONO, coalesce(s.DP, 0) - coalesce(s.DPUSED, 0) from SO s order by 1"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, m.RATE, m.CHEQUEAMOUNT, r.PAYMENTAMOUNT, (select list(t.SETLMENTAMOUNT) from "
                                          "ARSOPMT_DET t where t.SOPMTID = r.SOPMTID) from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID "
                                          "where m.CHEQUEDATE > '2026-06-30' order by 1"));
        rows << Rows(path, QStringLiteral("select i.INVOICENO, i.OWING, i.OWINGDC from ARINV i where i.INVOICEDATE > '2026-06-30' order by 1"));
        return rows;
    };
    const QStringList before = state(OldPath);
    const QStringList ledgerAtDate = Ledger(OldPath, CutDate);
    const QStringList ledger = Ledger(OldPath, QDate(2026, 12, 31));
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.SEQUENCENO, m.RATE, m.BANKACCOUNT, r.PAYMENTAMOUNT from ARSOPMT r join ARPMT m on "
                                           "m.PAYMENTID = r.PAYMENTID where m.CHEQUEDATE <= '2026-06-30'")),
              QStringList{QStringLiteral("CR-D1|15000|%1|100").arg(QLatin1String(Accounts::DollarBank))});
    EXPECT_EQ(state(NewPath), before);
    EXPECT_EQ(Ledger(NewPath, CutDate), ledgerAtDate);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// SO-D5 of the dollar customer, 4 at 100 dollars at 15,000, paid 300 dollars in advance by CR-D5
// and billed 3 by SI-D5 without it by the date; after it SI-D6 bills the 1 left at 15,500 and
// CR-D6 pays it at 15,600 out of CR-D5's down payment. The copy keeps the 1 left and, in dollars,
// the rest of the 300 beyond it on item "0"; the later invoice and receipt come out in dollars and
// in rupiah as in the old file.
TEST_F(CutOffSalesTest, ADollarOrderBilledInPartByTheDateKeepsTheRestOfItsDownPaymentInDollars)
{
    using namespace ledgertest;
    SalesSetup();
    // The clerk may price by hand in the old file; the cut runs with a new installation's rights.
    const QString right = Scalar(OldPath, QStringLiteral("select coalesce(CHANGESELLINGPRICE, 0) from USERS where USERID = 1"));
    Exec(OldPath, {QStringLiteral("update USERS set CHANGESELLINGPRICE = 1 where USERID = 1")});
    const int order = DollarOrder("SO-D5", "4");
    const auto bill = [&](const char* number, const QDate& date, const char* rate, const char* quantity) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(DollarCustomer);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.SetRate(ledgertest::C(rate));
        dm.CopySalesOrder(order);
        dm.SetLineQuantity(0, ledgertest::C(quantity));
        dm.SaveAndCommit();
        return Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = '%1'").arg(QLatin1String(number))).toInt();
    };
    DollarReceipt("CR-D5", QDate(2026, 6, 4), "15000", [&](TdmARPayment& dm) { dm.SetOrderPayment(order, ledgertest::C("300")); });
    bill("SI-D5", QDate(2026, 6, 10), "15000", "3");
    const int si = bill("SI-D6", QDate(2026, 7, 3), "15500", "1");
    const int parent = Scalar(OldPath, QStringLiteral("select r.SOPMTID from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID where "
                                                      "m.SEQUENCENO = 'CR-D5'")).toInt();
    const Currency owed = ledgertest::C(qPrintable(Scalar(OldPath, QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(si))));
    const Currency used = std::min(owed, ledgertest::C("300"));
    DollarReceipt("CR-D6", QDate(2026, 7, 4), "15600", [&](TdmARPayment& dm) {
        dm.SetOrderSettlements(order, {{parent, used}});
        dm.SetInvoicePayment(si, used);
    });
    Exec(OldPath, {QStringLiteral("update USERS set CHANGESELLINGPRICE = %1 where USERID = 1").arg(right)});
    const auto state = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select s.SONO, coalesce(s.DP, 0) - coalesce(s.DPUSED, 0) from SO s order by 1"));
        rows << Rows(path, QStringLiteral("select m.SEQUENCENO, m.RATE, m.CHEQUEAMOUNT, r.PAYMENTAMOUNT, (select list(t.SETLMENTAMOUNT) from "
                                          "ARSOPMT_DET t where t.SOPMTID = r.SOPMTID) from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID "
                                          "where m.CHEQUEDATE > '2026-06-30' order by 1"));
        rows << Rows(path, QStringLiteral("select i.INVOICENO, i.RATE, i.INVOICEAMOUNT, i.OWING, i.OWINGDC, s.SONO, d.QUANTITY, d.BRUTOUNITPRICE "
                                          "from ARINV i join ARINVDET d on d.ARINVOICEID = i.ARINVOICEID left join SO s on s.SOID = d.SOID "
                                          "where i.INVOICEDATE > '2026-06-30' order by 1, d.SEQ"));
        return rows;
    };
    const QStringList before = state(OldPath);
    const QStringList owings = Owings(OldPath, CutDate);
    const QStringList ledgerAtDate = Ledger(OldPath, CutDate);
    const QStringList ledger = Ledger(OldPath, QDate(2026, 12, 31));
    ASSERT_NO_FATAL_FAILURE(CutWhole(true));
    // The 1 left at its dollar price, and the rest line closed: the copy comes to what the old
    // file's receipts left of the down payment at the date.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select s.RATE, d.ITEMNO, d.QUANTITY, coalesce(d.CLOSED, 0) from SO s join SODET d on d.SOID = "
                                           "s.SOID order by d.SEQ")),
              (QStringList{"15000|S|1|0", "15000|0|1|1"}));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select (select a.SOAMOUNT from GET_SOAMOUNT(s.SOID) a) from SO s")),
              Scalar(OldPath, QStringLiteral("select sum(r.PAYMENTAMOUNT) from ARSOPMT r join ARPMT m on m.PAYMENTID = r.PAYMENTID where "
                                             "r.PAYMENTAMOUNT > 0 and m.CHEQUEDATE <= '2026-06-30'")));
    EXPECT_EQ(state(NewPath), before);
    EXPECT_EQ(Owings(NewPath, CutDate), owings);
    EXPECT_EQ(ReceivableAgainstOwing(NewPath, CutDate), ReceivableAgainstOwing(OldPath, CutDate));
    EXPECT_EQ(Ledger(NewPath, CutDate), ledgerAtDate);
    EXPECT_EQ(Ledger(NewPath, QDate(2026, 12, 31)), ledger);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// Quotations and orders by the date and after it whose lines the clerk priced by hand away from
// the item's selling price of 1,000: the cut, run under a new installation's rights, carries each
// line at its own price.
TEST_F(CutOffSalesTest, LinesPricedByHandAreCarriedAtTheirOwnPriceWhateverTheRunningUsersRight)
{
    SalesSetup();
    const QString right = Scalar(OldPath, QStringLiteral("select coalesce(CHANGESELLINGPRICE, 0) from USERS where USERID = 1"));
    Exec(OldPath, {QStringLiteral("update USERS set CHANGESELLINGPRICE = 1 where USERID = 1")});
    struct Case { bool order; const char* number; QDate date; const char* quantity; const char* price; };
    const Case cases[] = {{false, "Q-40", QDate(2026, 6, 5), "5", "1234"},
                          {true, "SO-40", QDate(2026, 6, 6), "4", "1250.5"},
                          {false, "Q-41", QDate(2026, 7, 2), "2", "1300"},
                          {true, "SO-41", QDate(2026, 7, 3), "3", "1275"}};
    int so40 = 0;
    for (const Case& c : cases) {
        auto db = testsupport::OpenCompany(OldPath);
        std::unique_ptr<TdmSalesDocument> dm;
        if (c.order)
            dm.reset(new TdmSalesOrder(nullptr, 1, nullptr, db.get()));
        else
            dm.reset(new TdmQuotation(nullptr, 1, nullptr, db.get()));
        dm->ConnectDatabase();
        dm->Open(-1);
        dm->EnteredNumber = QString::fromLatin1(c.number);
        dm->SetCustomerID(ledgertest::Customer);
        dm->SetDate(TDateTime::FromQDate(c.date));
        const int l = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(l, ledgertest::C(c.price));
        dm->SetLineQuantity(l, ledgertest::C(c.quantity));
        dm->SaveAndCommit();
        if (QLatin1String(c.number) == QLatin1String("SO-40"))
            so40 = dm->Header().ID;
    }
    BillOrder("SI-40", so40, QDate(2026, 6, 12), "1");
    Exec(OldPath, {QStringLiteral("update USERS set CHANGESELLINGPRICE = %1 where USERID = 1").arg(right)});
    const QString prices = QStringLiteral("select m.QUOTENO, d.ITEMNO, d.UNITPRICE from QUOTATION m join QUOTATIONDET d on d.QUOTEID = m.QUOTEID "
                                          "union all select m.SONO, d.ITEMNO, d.UNITPRICE from SO m join SODET d on d.SOID = m.SOID order by 1");
    const QStringList old = Rows(OldPath, prices);
    ASSERT_EQ(old.size(), 4);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    driver.reset();
    EXPECT_EQ(Rows(NewPath, prices), old);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select SONO, d.QUANTITY from SO m join SODET d on d.SOID = m.SOID order by 1")),
              (QStringList{"SO-40|3", "SO-41|3"}));
}

// The stock item A ordered by the pack of 2 on SO-92 by the date and, after it, taken back by the
// pack without an invoice by SR-92; the clerk then makes the pack one of 3: the copies keep the
// pack of 2 their originals hold, and the stock the same quantities.
TEST_F(CutOffSalesTest, ALineInAUnitWhoseRatioChangedKeepsItsOwnRatio)
{
    using namespace ledgertest;
    Books();
    Stock();
    SalesSetup();
    Exec(OldPath, {QStringLiteral("update ITEM set UNIT1 = 'PCS', UNIT2 = 'PAK', RATIO2 = 2 where ITEMNO = 'A'")});
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmSalesOrder so(nullptr, 1, nullptr, db.get());
        so.ConnectDatabase();
        so.Open(-1);
        so.EnteredNumber = QStringLiteral("SO-92");
        so.SetCustomerID(Customer);
        so.SetDate(TDateTime::FromQDate(QDate(2026, 6, 12)));
        const int l = so.AppendLine(QStringLiteral("A"));
        so.SetLineUnit(l, QStringLiteral("PAK"));
        so.SetLineQuantity(l, ledgertest::C("2"));
        so.SaveAndCommit();
        TdmCreditMemo sr(nullptr, 1, nullptr, db.get());
        sr.IsRegisterEvent = false;
        sr.ConnectDatabase();
        sr.OpenReturn(-1);
        sr.EnteredNo = QStringLiteral("SR-92");
        sr.SetCustomerID(Customer);
        sr.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 8)));
        sr.SetWithoutSI(true);
        const int i = sr.AppendLine(QStringLiteral("A"));
        sr.SetLineUnit(i, QStringLiteral("PAK"));
        sr.SetLineQuantity(i, ledgertest::C("1"));
        sr.SetLinePrice(i, ledgertest::C("2000"));
        sr.SaveAndCommit();
    }
    Exec(OldPath, {QStringLiteral("update ITEM set RATIO2 = 3 where ITEMNO = 'A'")});
    const auto lines = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select m.SONO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY from SODET d join SO m on m.SOID = d.SOID"));
        rows << Rows(path, QStringLiteral("select r.INVOICENO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY, d.BRUTTOUNITPRICE from ARREFDET d join ARREFUND "
                                          "r on r.ARREFUNDID = d.ARREFUNDID"));
        rows << Rows(path, QStringLiteral("select UNIT1, coalesce(UNIT2, ''), coalesce(UNIT3, ''), coalesce(RATIO2, 0), coalesce(RATIO3, 0) "
                                          "from ITEM where ITEMNO = 'A'"));
        rows << Rows(path, QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST where TXDATE > '2026-06-30' group by 1, 2"));
        return rows;
    };
    const QStringList before = lines(OldPath);
    ASSERT_EQ(before.first(), QStringLiteral("SO-92|PAK|2|2"));
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(lines(NewPath), before);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), ItemState(OldPath, QDate(2026, 12, 31)));
}

// DP-1 owed 3,400 at the date with only 400 left to use (SI-9 used 4,000 of it): the invoice of
// its own carries 3,000. CR-9 after the date settles the 3,400 with withholding and a discount of
// 500, more than the copy owes: they go with the invoice apart, which takes the cash up to what it
// owes, the copy the rest; both owe nothing after it, and the ledger holds the same withholding
// and discount as the old file's.
TEST_F(CutOffSalesTest, AReceiptAfterTheDateSettlesADownPaymentCarriedInTwoWithItsWithholdingAndDiscount)
{
    using namespace ledgertest;
    SalesSetup();
    const int dpId = DownPaymentUsedByTheDate("4", "4000");
    SalesReceipt("CR-9", Customer, QDate(2026, 7, 3), dpId, "3400", false, true, "500");
    ASSERT_EQ(Owings(OldPath, CutDate), (QStringList{"DP-1|10|3400|0", "SI-9|10|400|0"}));
    // The receipt's cash, withholding and discount, and what they book, by plain sums.
    const auto settled = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select sum(d.PAYMENTAMOUNT), sum(coalesce(d.PPH23AMOUNT, 0)), (select sum(x.DISCOUNT) from "
                                                     "ARINVPMT_DISC x join ARINVPMT y on y.INVPMTID = x.INVPMTID where y.PAYMENTID = m.PAYMENTID) "
                                                     "from ARINVPMT d join ARPMT m on m.PAYMENTID = d.PAYMENTID where m.SEQUENCENO = 'CR-9' group "
                                                     "by m.PAYMENTID"));
        rows << Rows(path, QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT) from GLHIST h join ARPMT m on m.GLHISTID = h.GLHISTID where "
                                          "m.SEQUENCENO = 'CR-9' group by 1 order by 1"));
        return rows;
    };
    const QStringList expected = settled(OldPath);
    const Currency pph = ledgertest::C(Scalar(OldPath, QStringLiteral("select d.PPH23AMOUNT from ARINVPMT d join ARPMT m on m.PAYMENTID = d.PAYMENTID "
                                                          "where m.SEQUENCENO = 'CR-9'")).toLatin1().constData());
    ASSERT_GT(pph.Raw(), 0);
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(Owings(NewPath, CutDate), (QStringList{"CutOff/30062026/0001|10|3000|0", "DP-1|10|400|0", "SI-9|10|400|0"}));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select i.INVOICENO, d.PAYMENTAMOUNT, coalesce(d.PPH23AMOUNT, 0), (select count(*) from ARINVPMT_DISC x "
                                           "where x.INVPMTID = d.INVPMTID) from ARINVPMT d join ARPMT m on m.PAYMENTID = d.PAYMENTID join ARINV i "
                                           "on i.ARINVOICEID = d.ARINVOICEID where m.SEQUENCENO = 'CR-9' order by 1")),
              (QStringList{QStringLiteral("CutOff/30062026/0001|%1|%2|1").arg((ledgertest::C("2500") - pph).ToString(), pph.ToString()),
                           QStringLiteral("DP-1|400|0|0")}));
    EXPECT_EQ(settled(NewPath), expected);
    // Nothing is owed on the down payment afterwards, in either file.
    const QString owingNow = QStringLiteral("select INVOICENO, OWING from ARINV where INVOICENO in ('DP-1', 'SI-9') or INVOICENO starting with "
                                            "'CutOff/' order by 1");
    EXPECT_EQ(Rows(OldPath, owingNow), (QStringList{"DP-1|0", "SI-9|400"}));
    EXPECT_EQ(Rows(NewPath, owingNow), (QStringList{"CutOff/30062026/0001|0", "DP-1|0", "SI-9|400"}));
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// The stock item A sold by the pack of 2 on SO-90 by the date and SI-90 after it, SR-90 taking
// the pack back; the clerk then drops the pack from the item.
TEST_F(CutOffSalesTest, ALineInAUnitTheItemNoLongerHasIsCopiedInItAndTheItemKeepsItsUnits)
{
    using namespace ledgertest;
    Books();
    Stock();
    SalesSetup();
    Exec(OldPath, {QStringLiteral("update ITEM set UNIT1 = 'PCS', UNIT2 = 'PAK', RATIO2 = 2 where ITEMNO = 'A'")});
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmSalesOrder so(nullptr, 1, nullptr, db.get());
        so.ConnectDatabase();
        so.Open(-1);
        so.EnteredNumber = QStringLiteral("SO-90");
        so.SetCustomerID(Customer);
        so.SetDate(TDateTime::FromQDate(QDate(2026, 6, 12)));
        const int l = so.AppendLine(QStringLiteral("A"));
        so.SetLineUnit(l, QStringLiteral("PAK"));
        so.SetLineQuantity(l, ledgertest::C("2"));
        so.SaveAndCommit();
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-90");
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 5)));
        dm.SetWarehouseID(1);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineUnit(i, QStringLiteral("PAK"));
        dm.SetLinePrice(i, ledgertest::C("2000"));
        dm.SaveAndCommit();
        const int si90 = dm.Header().ARInvoiceID;
        TdmCreditMemo sr(nullptr, 1, nullptr, db.get());
        sr.IsRegisterEvent = false;
        sr.ConnectDatabase();
        sr.OpenReturn(-1);
        sr.EnteredNo = QStringLiteral("SR-90");
        sr.SetCustomerID(Customer);
        sr.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 7, 8)));
        sr.SetInvoiceID(si90);
        sr.SetLineQuantity(sr.AddSourceLine(dm.Line(0).Seq, false, false), ledgertest::C("1"));
        sr.SaveAndCommit();
    }
    Exec(OldPath, {QStringLiteral("update ITEM set UNIT2 = null, RATIO2 = null where ITEMNO = 'A'")});
    const auto lines = [](const QString& path) {
        QStringList rows = Rows(path, QStringLiteral("select m.SONO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY from SODET d join SO m on m.SOID = d.SOID"));
        rows << Rows(path, QStringLiteral("select i.INVOICENO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY, d.BRUTOUNITPRICE from ARINVDET d join ARINV i "
                                          "on i.ARINVOICEID = d.ARINVOICEID where i.INVOICEDATE > '2026-06-30'"));
        rows << Rows(path, QStringLiteral("select r.INVOICENO, d.ITEMUNIT, d.UNITRATIO, d.QUANTITY, d.BRUTTOUNITPRICE from ARREFDET d join ARREFUND "
                                          "r on r.ARREFUNDID = d.ARREFUNDID"));
        rows << Rows(path, QStringLiteral("select UNIT1, coalesce(UNIT2, ''), coalesce(UNIT3, ''), coalesce(RATIO2, 0), coalesce(RATIO3, 0) "
                                          "from ITEM where ITEMNO = 'A'"));
        rows << Rows(path, QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST where TXDATE > '2026-06-30' group by 1, 2"));
        return rows;
    };
    const QStringList before = lines(OldPath);
    ASSERT_EQ(before.first(), QStringLiteral("SO-90|PAK|2|2"));
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(lines(NewPath), before);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), ItemState(OldPath, QDate(2026, 12, 31)));
}

// Receipts after the date of the dollar customer and the rupiah one: SI-70 received in part by
// the date with PPh 23 and a discount and after it with a discount, SI-71 after it with PPh 23;
// after the date a receipt without a number of its own on each bank on one day, and two
// receipts of one number on different banks. Each is copied once, the ones without a number in
// the cut-off series in the order they were made, the shared number kept on both; the invoices
// owe what they owed at the date and at the year's end; a second cut at the date agrees.
TEST_F(CutOffSalesTest, ReceiptsAfterTheDateWithoutANumberOrSharingOneAcrossBanksAreEachCopiedOnceAndTwoCutsAgree)
{
    using namespace ledgertest;
    SalesSetup();
    const int dollar = SalesInvoice("SI-70", DollarCustomer, QDate(2026, 6, 10), "2", "50", "P", "15000");
    const int rupiah = SalesInvoice("SI-71", Customer, QDate(2026, 6, 12), "3", "1000", "P");
    SalesReceipt("CR-70", DollarCustomer, QDate(2026, 6, 20), dollar, "20", false, true, "1");
    SalesReceipt("CR-71", DollarCustomer, QDate(2026, 7, 5), dollar, "30", false, false, "2");
    SalesReceipt("CR-72", DollarCustomer, QDate(2026, 7, 5), dollar, "10");
    SalesReceipt("CR-73", Customer, QDate(2026, 7, 6), rupiah, "1000", false, true);
    SalesReceipt("CR-74", DollarCustomer, QDate(2026, 7, 6), dollar, "5");
    SalesReceipt("CR-75", Customer, QDate(2026, 7, 5), rupiah, "500", false, false, "20");
    const QStringList ids = Rows(OldPath, QStringLiteral("select PAYMENTID from ARPMT where CHEQUEDATE > '2026-06-30' order by PAYMENTID"));
    ASSERT_EQ(ids.size(), 5);
    Exec(OldPath, {QStringLiteral("update ARPMT set SEQUENCENO = '' where PAYMENTID in (%1, %2)").arg(ids[0], ids[4]),
                   QStringLiteral("update ARPMT set SEQUENCENO = 'CR-7' where PAYMENTID in (%1, %2)").arg(ids[2], ids[3])});
    const auto receipts = [&](const QString& path, bool renumber) {
        const QString number = renumber ? QStringLiteral("case m.PAYMENTID when %1 then 'CutOff/30062026/0001' when %2 then "
                                                         "'CutOff/30062026/0002' else m.SEQUENCENO end")
                                              .arg(ids[0], ids[4])
                                        : QStringLiteral("m.SEQUENCENO");
        return Rows(path, QStringLiteral("select %1, m.BILLTOID, m.CHEQUEDATE, m.BANKACCOUNT, m.RATE, m.CHEQUEAMOUNT, i.INVOICENO, "
                                         "d.PAYMENTAMOUNT, coalesce(d.TAXPPH23, 0), d.PPH23AMOUNT, d.DISCTAKENAMOUNT from ARPMT m join ARINVPMT "
                                         "d on d.PAYMENTID = m.PAYMENTID join ARINV i on i.ARINVOICEID = d.ARINVOICEID where m.CHEQUEDATE > "
                                         "'2026-06-30' order by m.CHEQUEDATE, m.PAYMENTID, d.SEQ")
                                 .arg(number));
    };
    const QStringList expected = receipts(OldPath, true);
    ASSERT_EQ(expected.size(), 5);
    const QStringList owings = Owings(OldPath, CutDate), later = Owings(OldPath, QDate(2026, 12, 31));
    for (const char* name : {"company1.fdb", "company2.fdb"}) {
        auto driver = Driver(QString::fromLatin1(name));
        ASSERT_TRUE(driver->Run(nullptr));
        EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
        EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    }
    const QString second = Company.FileInFolder(QStringLiteral("company2.fdb"));
    for (const QString& file : {NewPath, second}) {
        EXPECT_EQ(receipts(file, false), expected);
        EXPECT_EQ(Owings(file, CutDate), owings);
        EXPECT_EQ(Owings(file, QDate(2026, 12, 31)), later);
        EXPECT_EQ(Unbalanced(file), QStringList());
    }
    EXPECT_EQ(Documents(second), Documents(NewPath));
    EXPECT_EQ(Ledger(second, CutDate), Ledger(NewPath, CutDate));
}

// A file cut before at the same date holds numbers of the cut-off series of its own: SI-5, owing
// at the date, is "CutOff/30062026/0001", and so is CR-6, which received 300 beyond SI-3. The
// overpayment is carried on an invoice and receipts of numbers neither file holds, and the
// invoice keeps its number, owing what it owed, without a warning.
TEST_F(CutOffSalesTest, NumbersOfTheCutOffSeriesTheOldFileHoldsAreNotTakenByTheDocumentsTheCutMakes)
{
    SalesBooks();
    Exec(OldPath, {QStringLiteral("update ARINV set INVOICENO = 'CutOff/30062026/0001' where INVOICENO = 'SI-5'"),
                   QStringLiteral("update ARPMT set SEQUENCENO = 'CutOff/30062026/0001' where SEQUENCENO = 'CR-6'")});
    const QStringList owings = Owings(OldPath, CutDate);
    ASSERT_TRUE(owings.filter(QStringLiteral("CutOff/30062026/0001|")).size() == 1) << owings.join(QLatin1Char(' ')).toStdString();
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    EXPECT_EQ(Owings(NewPath, CutDate).filter(QStringLiteral("CutOff/30062026/0001|")), owings.filter(QStringLiteral("CutOff/30062026/0001|")));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO, count(*) from ARINV group by 1 having count(*) > 1")), QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO from ARINV where INVOICENO starting with 'CutOff/' and DESCRIPTION = 'Overpay'")),
              QStringList{"CutOff/30062026/0002"});
    const QStringList receipts = Rows(NewPath, QStringLiteral("select SEQUENCENO from ARPMT where SEQUENCENO starting with 'CutOff/' order by 1"));
    EXPECT_FALSE(receipts.isEmpty());
    EXPECT_FALSE(receipts.contains(QStringLiteral("CutOff/30062026/0001"))) << receipts.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}

// CR-60 after the date, under no number of its own, receives 600 down on SO-50 on 6 July by a
// cheque of the 20th; CR-61 of the 9th uses 100 of it for SI-51. The receipts are copied in the
// order of their cheques: CR-61 comes before CR-60's copy is there, and is carried at the second
// attempt using that copy, without an error.
TEST_F(CutOffSalesOrderPaymentTest, AReceiptUsingTheDownPaymentOfALaterChequeWithoutANumberIsCarriedAtTheSecondAttempt)
{
    OrderPaymentBooks();
    const int so50 = Scalar(OldPath, QStringLiteral("select SOID from SO where SONO = 'SO-50'")).toInt();
    const int si51 = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'SI-51'")).toInt();
    Receipt("CR-60", QDate(2026, 7, 6), [&](TdmARPayment& dm) {
        dm.SetChequeDate(TDateTime::FromQDate(QDate(2026, 7, 20)));
        dm.SetOrderPayment(so50, ledgertest::C("600"));
    });
    Receipt("CR-61", QDate(2026, 7, 9), [&](TdmARPayment& dm) { UseDownPayment(dm, so50, "CR-60", si51, "100"); });
    Exec(OldPath, {QStringLiteral("update ARPMT set SEQUENCENO = '' where SEQUENCENO = 'CR-60'")});
    const QStringList left = DownPaymentsLeft(OldPath), after = ReceiptsAfter(OldPath), owings = Owings(OldPath, QDate(2026, 12, 31));
    ASSERT_EQ(after.filter(QStringLiteral("|:100")).size(), 1) << after.join(QLatin1Char(' ')).toStdString();
    auto driver = Driver();
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver->GetErrorLog().Warnings, QStringList());
    driver.reset();
    const QString number = Scalar(NewPath, QStringLiteral("select SEQUENCENO from ARPMT where CHEQUEDATE = '2026-07-20'"));
    EXPECT_TRUE(number.startsWith(QStringLiteral("CutOff/30062026/"))) << number.toStdString();
    QStringList expected = after;
    expected.replaceInStrings(QStringLiteral("|:"), QStringLiteral("|%1:").arg(number));
    for (QString& row : expected)
        if (row.startsWith(QLatin1Char('|')))
            row.prepend(number);
    QStringList copied = ReceiptsAfter(NewPath);
    expected.sort();
    copied.sort();
    EXPECT_EQ(copied, expected);
    EXPECT_EQ(DownPaymentsLeft(NewPath), left);
    EXPECT_EQ(Owings(NewPath, QDate(2026, 12, 31)), owings);
    EXPECT_EQ(Unbalanced(NewPath), QStringList());
}
