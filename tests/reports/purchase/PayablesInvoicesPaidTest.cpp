// The payables invoices-paid reports over the purchase reports' company: each purchase invoice of
// the dates with every payment made on it, the totals paid and, under them, the invoice's amount
// and what it still owes, against plain SQL over the purchase tables; opened from the report
// index under "Utang Usaha & Pemasok", refused without the purchase right.
#include "PayablesReportsFixture.h"

#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/purchase/PayablesInvoicesPaid.h"
#include "ui/AnchestorForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

Currency PaidAmount(const QString& text) { return Currency::FromString(text.isEmpty() ? QStringLiteral("0") : text); }

class PayablesInvoicesPaidTest : public PayablesReportsTest {
protected:
    Currency Sum(const QString& sql) { return PaidAmount(Rows(sql).value(0)); }
    // A second payment of the taxed invoice on 2 April, after the report's dates, and a void one.
    void PayAgain()
    {
        for (bool voided : {false, true}) {
            TdmAPCheque dm(nullptr, Db.get(), nullptr, -1, 1);
            dm.ConnectDatabase();
            dm.OpenCheque(-1);
            dm.SetVendorID(HomeVendor);
            dm.SetBankAccount(QStringLiteral("1101"));
            dm.SetPaymentDate(D(2026, 4, 2));
            dm.SetChequeDate(D(2026, 4, 2));
            dm.SetChequeNo(voided ? QStringLiteral("CHQ-VOID") : QStringLiteral("CHQ-0402"));
            dm.SetInvoicePayment(TaxedInvoice, PaidAmount(QStringLiteral("1000")));
            dm.SaveAndCommit();
            if (voided)
                ExecCommit(QStringLiteral("update APCHEQ set VOID = 1 where CHEQUEID = %1").arg(dm.Header().ChequeID));
        }
    }
};

TEST_F(PayablesInvoicesPaidTest, EachInvoiceOfTheDatesPrintsItsPaymentsAndUnderThemItsAmountAndOwing)
{
    PayAgain();
    const QStringList payments = Rows(QStringLiteral(
        "select A.INVOICENO || '|' || Q.CHEQUENO || '|' || C.PAYMENTAMOUNT || '|' || coalesce(C.DISCOUNT, 0) from APINVCHQ C join APCHEQ Q on "
        "Q.CHEQUEID = C.CHEQUEID join APINV A on A.APINVOICEID = C.APINVOICEID where A.INVOICEDATE between '2026-03-01' and '2026-03-31' "
        "and coalesce(Q.VOID, 0) = 0 and coalesce(Q.FISCALPMT, 0) = 0"));
    ASSERT_EQ(payments.size(), 2) << payments.join(u'\n').toStdString();
    auto detail = Report<TNvxReportInvoicePaidDet>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printedDetail = Printed(*detail);
    auto summary = Report<TNvxReportInvoicePaidSummary>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList printedSummary = Printed(*summary);
    const QString detailText = printedDetail.join(u'\n'), summaryText = printedSummary.join(u'\n');
    for (const QString& p : payments) {
        SCOPED_TRACE(p.toStdString());
        const QStringList f = p.split(u'|');
        for (const QStringList* printed : {&printedDetail, &printedSummary}) {
            const QStringList line = RowWith(*printed, f[1]);
            ASSERT_FALSE(line.isEmpty()) << printed->join(u'\n').toStdString();
            EXPECT_TRUE(line.contains(Money(PaidAmount(f[2])))) << line.join(u'|').toStdString();
        }
        EXPECT_TRUE(RowWith(printedSummary, f[1]).contains(f[0])) << RowWith(printedSummary, f[1]).join(u'|').toStdString();
        if (PaidAmount(f[3]) != Currency())
            EXPECT_TRUE(RowWith(printedDetail, f[1]).contains(Money(PaidAmount(f[3])))) << RowWith(printedDetail, f[1]).join(u'|').toStdString();
    }
    // The void payment is no payment; an invoice without payments is not listed.
    EXPECT_FALSE(detailText.contains(QLatin1String("CHQ-VOID")));
    EXPECT_FALSE(summaryText.contains(QLatin1String("CHQ-VOID")));
    for (const char* unpaid : {"INV-0307", "INV-0309", "US-0310"}) {
        EXPECT_FALSE(detailText.contains(QLatin1String(unpaid))) << unpaid;
        EXPECT_TRUE(RowWith(printedSummary, QLatin1String(unpaid)).isEmpty()) << unpaid;
    }
    // Under the taxed invoice: its amount and what it owes now, with their labels; the totals
    // paid of its two payments.
    const QStringList invoice = Rows(QStringLiteral("select INVOICEAMOUNT || '|' || OWING from APINV where APINVOICEID = %1").arg(TaxedInvoice))
                                    .value(0)
                                    .split(u'|');
    const QStringList amountLine = RowWith(printedDetail, QStringLiteral("Nilai Faktur"));
    EXPECT_TRUE(amountLine.contains(Money(PaidAmount(invoice[0])))) << amountLine.join(u'|').toStdString() << "\n" << detailText.toStdString();
    const QStringList owingLine = RowWith(printedDetail, QStringLiteral("Sisa Faktur"));
    EXPECT_TRUE(owingLine.contains(Money(PaidAmount(invoice[1])))) << owingLine.join(u'|').toStdString();
    const Currency paid = Sum(QStringLiteral("select sum(C.PAYMENTAMOUNT) from APINVCHQ C join APCHEQ Q on Q.CHEQUEID = C.CHEQUEID where "
                                             "C.APINVOICEID = %1 and coalesce(Q.VOID, 0) = 0").arg(TaxedInvoice));
    EXPECT_TRUE(detailText.contains(Money(paid))) << Money(paid).toStdString() << "\n" << detailText.toStdString();
    EXPECT_TRUE(summaryText.contains(Money(paid))) << "the currency total\n" << summaryText.toStdString();
    // The procedures answer what the tables hold.
    EXPECT_EQ(Sum(QStringLiteral("select sum(PAYMENTAMOUNT) from AP_INVPAID(%1)").arg(TaxedInvoice)), paid);
    EXPECT_EQ(Sum(QStringLiteral("select INVAMOUNT from VIEW_APINV(%1)").arg(TaxedInvoice)), PaidAmount(invoice[0]));
    EXPECT_EQ(Sum(QStringLiteral("select PAYMENTAMOUNT from GET_CHEQAMOUNT(%1, 1, %2)").arg(Payment).arg(TaxedInvoice)),
              Sum(QStringLiteral("select PAYMENTAMOUNT from APINVCHQ where CHEQUEID = %1 and APINVOICEID = %2").arg(Payment).arg(TaxedInvoice)));
    // Preparing the detail again makes its footer lines once.
    detail->PrepareRelatedTables(detail->Definition());
    const QByteArray once = detail->SaveDefinition();
    detail->PrepareRelatedTables(detail->Definition());
    EXPECT_EQ(detail->SaveDefinition(), once);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(PayablesInvoicesPaidTest, AClerkWithoutThePurchaseRightIsRefusedBothFromTheIndex)
{
    const auto open = [&](const QString& title) {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Utang Usaha & Pemasok"));
        testsupport::ClickListRow(index->lvDetail, title);
        Errors.clear();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        delete index;
    };
    ExecCommit(QStringLiteral("update USERS set PURCHASER = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const char* title : {"Rincian Faktur Pembelian Dibayar", "Ringkasan Faktur Pembelian Dibayar"}) {
        open(QLatin1String(title));
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
}

// Every due date of a purchase invoice follows one rule of its terms, the one the terms'
// procedure gives: the net days after the invoice date, the invoice date itself for cash on
// delivery (whatever net days the term still holds) and for net days below nothing. The paid invoices, the invoice's other data and the payables aging all date it so.
TEST_F(PayablesInvoicesPaidTest, APaidInvoiceIsDueWhenItsTermsSayAsEveryOtherDueDateOfIt)
{
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS, COD) values (7, 'C.O.D 14', '0', 0, 14, 1)"));
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS, COD) values (8, 'Net -3', '0', 0, -3, 0)"));
    struct DueCase {
        int Terms;
        const char* Number;
        const char* Due;
    };
    const DueCase cases[] = {
        {1, "DUE-N30", "2026-04-19"},
        {7, "DUE-COD", "2026-03-20"},
        {8, "DUE-NEG", "2026-03-20"},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.Number);
        const int bill = SavePurchaseInvoice(HomeVendor, D(2026, 3, 20), QLatin1String(c.Number), [&](TdmAPInvoice& dm) {
            dm.SetTermsID(c.Terms);
            dm.AppendExpense(QStringLiteral("6201"), Amount("5000"));
        });
        SaveVendorPayment(HomeVendor, "1101", D(2026, 3, 25), [&](TdmAPCheque& dm) { dm.SetInvoicePayment(bill, Amount("1000")); });
        const QString at = QStringLiteral("select cast(%1 as varchar(10)) from %2");
        EXPECT_EQ(Rows(at.arg(QStringLiteral("DUEDATE"), QStringLiteral("AP_INVPAID(%1)").arg(bill))), QStringList{QLatin1String(c.Due)});
        EXPECT_EQ(Rows(at.arg(QStringLiteral("DUEDATE"), QStringLiteral("GET_OTHERAPINVDATA(%1)").arg(bill))), QStringList{QLatin1String(c.Due)});
        EXPECT_EQ(Rows(at.arg(QStringLiteral("cast('2026-05-31' as date) - AGEFRDUE"),
                              QStringLiteral("AP_AGINGPAYDET('2026-05-31', 30, 0) where APINVOICEID = %1").arg(bill))),
                  QStringList{QLatin1String(c.Due)});
        EXPECT_EQ(Rows(at.arg(QStringLiteral("DUEDATE"), QStringLiteral("GET_TERMSDUE(%1, '2026-03-20', '2026-05-31', %2)").arg(bill).arg(c.Terms))),
                  QStringList{QLatin1String(c.Due)});
    }
}

} // namespace
