// Void documents in the cash-and-bank reports: a void other payment or deposit is listed with the
// void caption and counts 0 in its line and in every total; a void customer receipt or vendor
// payment is no outstanding cheque and leaves what its invoice owes as it was.
#include "CashBankFixture.h"

#include "purchase/APChequeDM.h"
#include "reports/other/CashBankReports.h"
#include "sales/ARPaymentDM.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace cashbanktest;

namespace {

const TDateTime VoidFrom = EncodeDate(2026, 1, 1);
const TDateTime VoidTo = EncodeDate(2026, 1, 31);

} // namespace

class VoidDocumentsTest : public CashBankTest {
protected:
    void SetUp() override
    {
        CashBankTest::SetUp();
        VoidPayment = BankVoucher(2, "1101", D(2026, 1, 14), "KK-X1", "Toko Jaya",
                                  {{"6201", "123456.78", "Sewa alat"}, {"6101", "65432.1", "Kurir kota"}}, true);
        VoidDeposit = BankVoucher(3, "1103", D(2026, 1, 14), "KM-X1", "Penyewa Lama", {{"4102", "234567.89", "Sewa lapak"}}, true);
    }
    int VoidPayment = 0, VoidDeposit = 0;
};

// The void vouchers moved no money, and their source lines say so: void, amount 0, base amount 0.
TEST_F(VoidDocumentsTest, AVoidVoucherPostsNothingAndItsSourceLinesCountNothing)
{
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST H join JV J on J.GLHISTID = H.GLHISTID where J.JVID in (%1, %2)")
                       .arg(VoidPayment)
                       .arg(VoidDeposit)),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select D.SEQ, V.VOIDED, V.AMOUNT, V.BASEAMOUNT from JVDET D left join VIEW_OTHER_PAYMENT(D.JVID, D.SEQ) V on "
                                  "1 = 1 where D.JVID in (%1, %2) order by D.JVID, D.SEQ")
                       .arg(VoidPayment)
                       .arg(VoidDeposit)),
              (QStringList{QStringLiteral("0:1:0:0"), QStringLiteral("1:1:0:0"), QStringLiteral("2:1:0:0"), QStringLiteral("0:1:0:0"),
                           QStringLiteral("1:1:0:0")}));
    // A voucher that is not void counts what the voucher and its lines hold.
    EXPECT_EQ(Rows(QStringLiteral("select D.SEQ, V.VOIDED, V.AMOUNT from JVDET D left join VIEW_OTHER_PAYMENT(D.JVID, D.SEQ) V on 1 = 1 "
                                  "where D.JVID = %1 order by D.SEQ")
                       .arg(Payment1)),
              (QStringList{QStringLiteral("0:0:545000.5"), QStringLiteral("1:0:300000"), QStringLiteral("2:0:200000"),
                           QStringLiteral("3:0:45000.5")}));
}

// In each of the eight shapes the void voucher is listed with the void caption, none of its
// amounts prints, and each bank's total is the plain sum of the vouchers that are not void.
TEST_F(VoidDocumentsTest, AVoidVoucherPrintsMarkedVoidWithNothingInAnyTotal)
{
    struct Shape {
        std::unique_ptr<TNvxReport> Report;
        bool Payment;
        int VoidLines; // the lines the void voucher prints
        bool ByBank;   // with a total per bank and currency
    };
    std::vector<Shape> shapes;
    shapes.push_back({Report<TNvxReportOtherPaymentListSummary>(VoidFrom, VoidTo), true, 1, false});
    shapes.push_back({Report<TNvxReportOtherPaymentListDetail>(VoidFrom, VoidTo), true, 2, false});
    shapes.push_back({Report<TNvxReportOtherPaymentByBankSummary>(VoidFrom, VoidTo), true, 1, true});
    shapes.push_back({Report<TNvxReportOtherPaymentByBankDetail>(VoidFrom, VoidTo), true, 2, true});
    shapes.push_back({Report<TNvxReportOtherDepositListSummary>(VoidFrom, VoidTo), false, 1, false});
    shapes.push_back({Report<TNvxReportOtherDepositListDetail>(VoidFrom, VoidTo), false, 1, false});
    shapes.push_back({Report<TNvxReportOtherDepositByBankSummary>(VoidFrom, VoidTo), false, 1, true});
    shapes.push_back({Report<TNvxReportOtherDepositByBankDetail>(VoidFrom, VoidTo), false, 1, true});
    const QString voidCaption = QStringLiteral("Batal");
    for (Shape& s : shapes) {
        SCOPED_TRACE(s.Report->ClassName().toStdString());
        const QStringList printed = Printed(*s.Report);
        const QString all = Joined(printed);
        const int voided = s.Payment ? VoidPayment : VoidDeposit;
        EXPECT_TRUE(all.contains(Number(voided))) << all.toStdString();
        EXPECT_EQ(printed.filter(voidCaption).size(), s.VoidLines) << all.toStdString();
        // The void voucher's own lines: each marked, and the vouchers that are not void never.
        for (const QString& line : printed.filter(voidCaption))
            EXPECT_TRUE(line.contains(Money(Currency()))) << line.toStdString();
        for (const char* amount : {"123456.78", "65432.1", "188888.88", "234567.89"})
            EXPECT_FALSE(all.contains(Money(Amount(amount)))) << amount << "\n" << all.toStdString();
        if (!s.ByBank)
            continue;
        // Each bank's total: the plain sum of the vouchers of the range that are not void; with
        // the void voucher's amount it would be another figure.
        const QString type = s.Payment ? QStringLiteral("PMT") : QStringLiteral("DPT");
        const char* bank = s.Payment ? "1101" : "1103";
        const Currency total =
            Sum(QStringLiteral("select sum(iif(coalesce(J.VOIDCHEQUE, 0) = 1, 0, J.JVAMOUNT)) from JV J join JVDET D on D.JVID = J.JVID and "
                               "D.SEQ = 0 where J.TRANSTYPE = '%1' and D.GLACCOUNT = '%2' and J.TRANSDATE between '2026-01-01' and '2026-01-31'")
                    .arg(type, QLatin1String(bank)));
        const Currency withVoid = total + Sum(QStringLiteral("select JVAMOUNT from JV where JVID = %1").arg(voided));
        EXPECT_TRUE(all.contains(Money(total))) << Money(total).toStdString() << "\n" << all.toStdString();
        EXPECT_FALSE(all.contains(Money(withVoid))) << Money(withVoid).toStdString() << "\n" << all.toStdString();
    }
}

// A void customer receipt and a void vendor payment with cheques not yet due: neither is an
// outstanding cheque, and what their invoices still owe is what the other payments leave.
TEST_F(VoidDocumentsTest, VoidReceiptsAndPaymentsAreNoOutstandingChequeNorProjectedFlow)
{
    using namespace testsupport::reportcompany;
    const int receipt = SaveReceipt(HomeCustomer, D(2026, 1, 22), [&](TdmARPayment& dm) {
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetChequeNo(QStringLiteral("BG-X22"));
        dm.SetChequeDate(D(2026, 2, 20));
        dm.SetInvoicePayment(HomeInvoice, Amount("300000"));
    });
    const int payment = SaveVendorPayment(HomeVendor, "1101", D(2026, 1, 22), [&](TdmAPCheque& dm) {
        dm.SetChequeNo(QStringLiteral("CHQ-X22"));
        dm.SetChequeDate(D(2026, 2, 20));
        dm.SetInvoicePayment(HomeBill, Amount("100000"));
    });
    {
        TdmARPayment dm(nullptr, Db.get(), nullptr, receipt, 1);
        dm.OpenData();
        dm.SetVoid(true);
        dm.SaveAndCommit();
    }
    {
        TdmAPCheque dm(nullptr, Db.get(), nullptr, payment, 1);
        dm.ConnectDatabase();
        dm.SetVoid(true);
        dm.SaveAndCommit();
    }
    ASSERT_EQ(Rows(QStringLiteral("select VOID from ARPMT where PAYMENTID = %1").arg(receipt)), QStringList{QStringLiteral("1")});
    ASSERT_EQ(Rows(QStringLiteral("select VOID from APCHEQ where CHEQUEID = %1").arg(payment)), QStringList{QStringLiteral("1")});

    // The outstanding cheques of 31 January: the cheques that are not void, with their totals.
    const QString cheques = Joined(Printed(*Report<TNvxReportPostDatedList>(VoidTo, VoidTo)));
    EXPECT_TRUE(cheques.contains(QStringLiteral("BG-0215"))) << cheques.toStdString();
    EXPECT_TRUE(cheques.contains(QStringLiteral("CHQ-0210"))) << cheques.toStdString();
    EXPECT_FALSE(cheques.contains(QStringLiteral("BG-X22"))) << cheques.toStdString();
    EXPECT_FALSE(cheques.contains(QStringLiteral("CHQ-X22"))) << cheques.toStdString();
    const Currency deposits = Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from ARPMT where BANKACCOUNT = '1101' and coalesce(VOID, 0) = 0 and "
                                                 "PAYMENTDATE <= '2026-01-31' and CHEQUEDATE > '2026-01-31'"));
    const Currency payments = Sum(QStringLiteral("select sum(CHEQUEAMOUNT) from APCHEQ where BANKACCNT = '1101' and coalesce(VOID, 0) = 0 and "
                                                 "PAYMENTDATE <= '2026-01-31' and CHEQUEDATE > '2026-01-31'"));
    EXPECT_TRUE(cheques.contains(Money(deposits))) << Money(deposits).toStdString() << "\n" << cheques.toStdString();
    EXPECT_TRUE(cheques.contains(Money(payments))) << Money(payments).toStdString() << "\n" << cheques.toStdString();

    // What the two invoices still owe: their amount less what the payments that are not void paid.
    const QString owing = QStringLiteral(
        "select 0, M.ARINVOICEID, M.INVOICEAMOUNT - coalesce((select sum(D.PAYMENTAMOUNT) from ARINVPMT D join ARPMT P on P.PAYMENTID = "
        "D.PAYMENTID where D.ARINVOICEID = M.ARINVOICEID and coalesce(P.VOID, 0) = 0), 0) from ARINV M where M.ARINVOICEID = %1 union all "
        "select 1, M.APINVOICEID, M.INVOICEAMOUNT - coalesce((select sum(C.PAYMENTAMOUNT) from APINVCHQ C join APCHEQ Q on Q.CHEQUEID = "
        "C.CHEQUEID where C.APINVOICEID = M.APINVOICEID and coalesce(Q.VOID, 0) = 0), 0) from APINV M where M.APINVOICEID = %2 order by 1");
    const QStringList plain = Rows(owing.arg(HomeInvoice).arg(HomeBill));
    EXPECT_EQ(plain, (QStringList{QStringLiteral("0:%1:1500000").arg(HomeInvoice), QStringLiteral("1:%1:300000").arg(HomeBill)}));
    QStringList source;
    for (const QString& row : Rows(QStringLiteral("select P.ARAP, P.INVOICEID, P.AMOUNT from PROJECTEDLOOP L left join PROJECTED_CASHFLOWS("
                                                  "L.INVOICEID, L.SOURCE, L.TRANSTYPE) P on P.HISTID = L.GLHISTID order by 1, 2")))
        if (row.startsWith(QStringLiteral("0:%1:").arg(HomeInvoice)) || row.startsWith(QStringLiteral("1:%1:").arg(HomeBill)))
            source << row;
    EXPECT_EQ(source, plain);
    const QString detail = Joined(Printed(*Report<TNvxReportPCFDet>(D(2026, 3, 31), D(2026, 3, 31))));
    EXPECT_TRUE(detail.contains(Money(Amount("1500000")))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(Money(Amount("300000")))) << detail.toStdString();
}
