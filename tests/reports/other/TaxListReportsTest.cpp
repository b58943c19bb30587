// The tax lists on documents saved through their modules: the fiscal rates of the foreign-currency
// sales invoices (never a rupiah invoice), the PPh 23 slips of vendor payments and of customer
// receipts (never a paid line without withholding), each printed row checked against the plain
// tables and the printed amounts adding up to a plain SQL sum; the list of tax number ranges
// printed from the Tax Numbers list in the list's order; the lists refused without the tax report
// right.
#include "OtherReportsFixture.h"

#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "reports/other/TaxListReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "tax/TaxNumberForm.h"
#include "ui/NvDBGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;
using namespace testsupport::reportcompany;

namespace {

const char* const TaxListSeed[] = {
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (30, 'W', 2, '2201', '2201', 'PPh 23')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (31, 'X', 15, '2201', '2201', 'PPh 23 Bunga')",
    "update ITEM set UNITPRICE = 1000, SALESGLACCNT = '4102' where ITEMNO = 'S'",
};

} // namespace

class TaxListReportsTest : public OtherReportsTest {
protected:
    const char* ClerkRights() const override
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, PURCHASEC = 1, PURCHASEE = 1, "
               "MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, CHANGESELLINGPRICE = 1, TAXR = 1, USERLEVEL = 0";
    }
    void SetUp() override
    {
        OtherReportsTest::SetUp();
        for (const char* s : TaxListSeed)
            ExecCommit(QString::fromLatin1(s));
        LoadCompanyData();
    }
    int Sale(int customer, TDateTime day, const char* price, const char* rate = nullptr, const char* fiscal = nullptr)
    {
        return SaveSalesInvoice(customer, day, nullptr, [&](TdmARInvoice& dm) {
            if (rate) {
                dm.SetRate(Amount(rate));
                dm.SetFiscalRate(Amount(fiscal));
            }
            const int i = dm.AppendLine(QStringLiteral("S"));
            dm.SetLineQuantity(i, Amount("1"));
            dm.SetLinePrice(i, Amount(price));
        });
    }
    int Bill(TDateTime day, const char* number, const char* price)
    {
        return SavePurchaseInvoice(HomeVendor, day, QString::fromLatin1(number), [&](TdmAPInvoice& dm) {
            dm.SetTaxes(0, 0);
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Amount("1"));
            dm.SetLinePrice(i, Amount(price));
        });
    }
    // The printed rows that hold the text as a cell.
    static QStringList RowsWith(const QStringList& rows, const QString& cell)
    {
        QStringList out;
        for (const QString& r : rows)
            if (r.split(u';').contains(cell))
                out << r;
        return out;
    }
};

// Per currency, each foreign-currency invoice of the range with its fiscal rate; a rupiah invoice
// and an invoice outside the range are left out.
TEST_F(TaxListReportsTest, TheExchangeRateListShowsTheForeignCurrencyInvoicesOfTheRange)
{
    Sale(DollarCustomer, D(2026, 3, 2), "10", "15000", "15100");
    Sale(DollarCustomer, D(2026, 3, 20), "12", "15200", "15250.5");
    Sale(DollarCustomer, D(2026, 4, 2), "12", "15200", "15300");
    Sale(HomeCustomer, D(2026, 3, 5), "1000");
    std::unique_ptr<TNvxReport> r = Report<TNvxReportKursDirjenPajak>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where DELIVERYORDER = 0 and FISCALRATE <> 1 and INVOICEDATE "
                                  "between '2026-03-01' and '2026-03-31'")),
              QStringList{QStringLiteral("2")});
    const QString joined = printed.join(u'\n');
    EXPECT_EQ(RowsWith(printed, Money(Amount("15100"))).size(), 1) << joined.toStdString();
    EXPECT_EQ(RowsWith(printed, Money(Amount("15250.5"))).size(), 1) << joined.toStdString();
    EXPECT_TRUE(RowsWith(printed, Money(Amount("15300"))).isEmpty()) << joined.toStdString();
    EXPECT_TRUE(RowsWith(printed, QStringLiteral("USD")).size() == 1) << joined.toStdString();
    // The rupiah invoice's rate of 1 stands on no row.
    for (const QString& row : printed)
        EXPECT_FALSE(row.split(u';').contains(QStringLiteral("1"))) << row.toStdString();
}

// One row per paid bill that withheld PPh 23 on the payments of the range, none for a bill paid
// without it; the printed withholdings add up to the plain sum.
TEST_F(TaxListReportsTest, ThePaymentSlipListShowsEveryWithholdingOfTheRange)
{
    const int first = Bill(D(2026, 3, 1), "B-1", "1000000");
    const int second = Bill(D(2026, 3, 1), "B-2", "250000");
    const int plain = Bill(D(2026, 3, 1), "B-3", "70000");
    const int later = Bill(D(2026, 3, 1), "B-4", "90000");
    SaveVendorPayment(HomeVendor, "1101", D(2026, 3, 10), [&](TdmAPCheque& dm) {
        dm.TogglePayment(first);
        dm.SetInvoicePPh23(first, 30, QStringLiteral("BP-001"));
        dm.TogglePayment(second);
        dm.SetInvoicePPh23(second, 31, QStringLiteral("BP-002"));
        dm.TogglePayment(plain);
    });
    SaveVendorPayment(HomeVendor, "1101", D(2026, 4, 10), [&](TdmAPCheque& dm) {
        dm.TogglePayment(later);
        dm.SetInvoicePPh23(later, 30, QStringLiteral("BP-009"));
    });
    std::unique_ptr<TNvxReport> r = Report<TNvxReportPPh23Payment>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QStringList a = RowsWith(printed, QStringLiteral("BP-001"));
    const QStringList b = RowsWith(printed, QStringLiteral("BP-002"));
    ASSERT_EQ(a.size(), 1) << printed.join(u'\n').toStdString();
    ASSERT_EQ(b.size(), 1) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(RowsWith(printed, QStringLiteral("BP-009")).isEmpty());
    EXPECT_TRUE(a[0].split(u';').contains(QStringLiteral("CV Pemasok")));
    const Currency sum = Sum(QStringLiteral("select sum(d.PPH23AMOUNT) from APINVCHQ d join APCHEQ c on c.CHEQUEID = d.CHEQUEID "
                                            "where c.PAYMENTDATE between '2026-03-01' and '2026-03-31' and d.PPH23AMOUNT <> 0"));
    EXPECT_EQ(sum, Amount("57500"));   // 2 % of 1,000,000 and 15 % of 250,000
    // The withholding is each row's last cell.
    Currency printedSum;
    for (const QStringList& rows : {a, b})
        printedSum += Amount(QString(rows[0].split(u';').last()).remove(u','));
    EXPECT_EQ(printedSum, sum);
    EXPECT_EQ(a[0].split(u';').last(), Money(Amount("20000")));
    EXPECT_EQ(b[0].split(u';').last(), Money(Amount("37500")));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ d join APCHEQ c on c.CHEQUEID = d.CHEQUEID where "
                                  "c.PAYMENTDATE between '2026-03-01' and '2026-03-31' and d.PPH23AMOUNT <> 0")),
              QStringList{QStringLiteral("2")});
}

// The receipts' slips the same way.
TEST_F(TaxListReportsTest, TheReceiptSlipListShowsEveryWithholdingOfTheRange)
{
    const int first = Sale(HomeCustomer, D(2026, 3, 1), "500000");
    const int plain = Sale(HomeCustomer, D(2026, 3, 1), "80000");
    SaveReceipt(HomeCustomer, D(2026, 3, 15), [&](TdmARPayment& dm) {
        dm.TogglePayment(first);
        dm.SetInvoicePPh23(first, 30, QStringLiteral("BPR-01"));
        dm.TogglePayment(plain);
    });
    std::unique_ptr<TNvxReport> r = Report<TNvxReportPPh23Receipt>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QStringList rows = RowsWith(printed, QStringLiteral("BPR-01"));
    ASSERT_EQ(rows.size(), 1) << printed.join(u'\n').toStdString();
    const Currency sum = Sum(QStringLiteral("select sum(d.PPH23AMOUNT) from ARINVPMT d join ARPMT p on p.PAYMENTID = d.PAYMENTID "
                                            "where p.PAYMENTDATE between '2026-03-01' and '2026-03-31' and d.PPH23AMOUNT <> 0"));
    ASSERT_NE(sum.Raw(), 0);
    EXPECT_TRUE(rows[0].split(u';').contains(Money(sum))) << rows[0].toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINVPMT where PPH23AMOUNT <> 0")), QStringList{QStringLiteral("1")});
}

// The ranges in the order given, Active shown as Yes or No; the three lists need the tax report
// right.
TEST_F(TaxListReportsTest, TheRangeListAndTheTaxReportRight)
{
    ExecCommit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                              "(1, 2, '010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
    ExecCommit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                              "(2, 1, '010.000-26.00000001', '010.000-26.00000100', '010.000-26.', 0)"));
    Indonesian.reset();
    std::unique_ptr<TNvxReport> r = Report<TNvxReportTaxNumberList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printed = Printed(*r);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const QStringList first = RowsWith(printed, QStringLiteral("010.000-26.00000001"));
    const QStringList second = RowsWith(printed, QStringLiteral("010.000-26.00000101"));
    ASSERT_EQ(first.size(), 1) << printed.join(u'\n').toStdString();
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(first[0].split(u';').contains(QStringLiteral("No"))) << first[0].toStdString();
    EXPECT_TRUE(second[0].split(u';').contains(QStringLiteral("Yes"))) << second[0].toStdString();

    SetClerkRights("TAXR = 0, FINANCIALREPORTR = 0");
    for (const QString& name : {QStringLiteral("TNvxReportKursDirjenPajak"), QStringLiteral("TNvxReportPPh23Payment"),
                                QStringLiteral("TNvxReportPPh23Receipt")}) {
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
        ASSERT_NE(cls, nullptr);
        EXPECT_THROW(cls->Create(false), Exception) << name.toStdString();
    }
    EXPECT_NO_THROW(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportTaxNumberList"))->Create(false));
}

// Print on the Tax Numbers list previews the ranges in the list's order: that of the ranges, or
// the column the clerk sorted by, turned round as the list shows it.
TEST_F(TaxListReportsTest, TheRangeListPrintsInTheOrderTheListShows)
{
    ExecCommit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                              "(1, 2, '010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
    ExecCommit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                              "(2, 1, '010.000-26.00000201', '010.000-26.00000300', '010.000-26.', 0)"));
    auto* list = CreateForm<TfrmTaxNumbers>(nullptr, Db.get(), 1);
    ASSERT_NE(list, nullptr);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const auto print = [&] {
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        QTest::mouseClick(list->btnPrint, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        if (!preview)
            return QString();
        const QString shown = PreviewPagesCsv(*preview);
        preview->close();
        return shown;
    };
    EXPECT_EQ(list->PrintOrder(), QStringLiteral("TAXNUMBER.LINE"));
    const QString byLine = print();
    ASSERT_TRUE(byLine.contains(QStringLiteral("010.000-26.00000201"))) << byLine.toStdString();
    EXPECT_LT(byLine.indexOf(QStringLiteral("010.000-26.00000201")), byLine.indexOf(QStringLiteral("010.000-26.00000101")));
    list->popFrom->trigger();
    EXPECT_EQ(list->PrintOrder(), QStringLiteral("TAXNUMBER.FROMNUMBER"));
    const QString byFrom = print();
    EXPECT_LT(byFrom.indexOf(QStringLiteral("010.000-26.00000101")), byFrom.indexOf(QStringLiteral("010.000-26.00000201")));
    list->popTo->trigger();
    list->popTo->trigger();
    EXPECT_EQ(list->PrintOrder(), QStringLiteral("TAXNUMBER.TONUMBER desc"));
    const QString byTo = print();
    EXPECT_LT(byTo.indexOf(QStringLiteral("010.000-26.00000201")), byTo.indexOf(QStringLiteral("010.000-26.00000101")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    list->close();
}
