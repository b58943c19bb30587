// The rest of the trading path's purchase side: the bill made of the receipt with the freight,
// its preview, its payment from the bank and the goods sent back against it; and the read-back
// of what they stored.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

namespace {

// The notice of the cost of goods sent back.
const QString CostNotice = QStringLiteral("Informasi");
// The bill's preview: its title names the bill's form number.
const QString BillPreview = QStringLiteral("Pratinjau Faktur Pembelian");

// What the display shows now, for the log of a walk looked at afterwards.
void LogShown(const TXClerk& clerk, const char* step)
{
    std::printf("[walk] %s: active \"%s\", shown %s\n", step, qPrintable(clerk.ActiveTitle()),
                qPrintable(clerk.WindowTitles().join(QStringLiteral(" | "))));
    std::fflush(stdout);
}

void ShotAndLog(TXClerk& clerk, const char* step)
{
    clerk.Shot(QString::fromLatin1(step));
    LogShown(clerk, step);
}

} // namespace

void CloseWindowsThroughMenuBar(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt"), QStringLiteral("j"), QStringLiteral("s")});
}

void BillFromReceipt(TXClerk& clerk)
{
    // "Buat Faktur" (Alt+F) on the saved receipt.
    clerk.Press(QStringLiteral("alt+f"));
    ShotAndLog(clerk, "bill-new");
    // The bill opens with the keyboard on its "No. Faktur": the vendor's bill number.
    clerk.Type(QString::fromLatin1(BillNumber));
    // Page "Biaya" (Alt+I): the keyboard is in the expense grid, on the account: the freight's
    // account, Tab past its name to the amount, Enter.
    clerk.Press(QStringLiteral("alt+i"));
    clerk.Type(QStringLiteral("610104"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QString::fromLatin1(Freight));
    clerk.Press(QStringLiteral("Return"));
    ShotAndLog(clerk, "bill-freight");
    clerk.Press(QStringLiteral("ctrl+s"));
    ShotAndLog(clerk, "bill-saved");
}

void PreviewBill(TXClerk& clerk)
{
    // "Pratinjau" (Alt+U) on the saved bill: the preview comes up with the amount in words; its
    // Tutup (Alt+T) closes it.
    clerk.Press(QStringLiteral("alt+u"));
    ASSERT_TRUE(clerk.WaitForWindowStarting(BillPreview, 15000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    ShotAndLog(clerk, "bill-preview");
    const QString preview = clerk.ActiveTitle();
    ASSERT_TRUE(preview.startsWith(BillPreview)) << preview.toStdString();
    clerk.Press(QStringLiteral("alt+t"));
    ASSERT_TRUE(clerk.WaitUntilGone(preview, 10000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    ShotAndLog(clerk, "bill-preview-closed");
}

// The vendor's number, Tab past its name to the bank's number (the account offered typed
// over), Tab past its name, the rate, "Batalkan Cek", the form's number and the payment date
// to "No. Cek": the cheque's number; Tab past its date, the template and the payee into the
// grid, on the first bill's "Dibayar"; the bill of the receipt is the second line (the opening
// bill of the quick setup first): Down, Space; Ctrl+S.
void PayBill(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(PurchaseWindow(clerk, 4));
    ShotAndLog(clerk, "payment-new");
    clerk.Type(QStringLiteral("1001"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("110102"));
    clerk.Press(QStringLiteral("Tab"));
    ShotAndLog(clerk, "payment-bank");
    for (int i = 0; i < 5; ++i)
        clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QString::fromLatin1(ChequeNumber));
    for (int i = 0; i < 4; ++i)
        clerk.Press(QStringLiteral("Tab"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("space")});
    ShotAndLog(clerk, "payment-bill-paid");
    clerk.Press(QStringLiteral("ctrl+s"));
    ShotAndLog(clerk, "payment-saved");
}

// The vendor's number, Tab past its name to "No. Penerimaan/Faktur": Down twice (past the
// opening bill) to the bill of the receipt; Tab past the warehouse, the two switches, the
// return's number, date and template and the fiscal date and number into the grid: the
// sugar's number, Tab; Ya takes what is left of it; Tab past its description, the quantity
// typed over it; Ctrl+S, OK to the notice of the cost.
void ReturnToVendor(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(PurchaseWindow(clerk, 5));
    ShotAndLog(clerk, "return-new");
    clerk.Type(QStringLiteral("1001"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Down")});
    ShotAndLog(clerk, "return-bill");
    for (int i = 0; i < 9; ++i)
        clerk.Press(QStringLiteral("Tab"));
    ShotAndLog(clerk, "return-grid");
    clerk.Type(QStringLiteral("2"));
    clerk.Press(QStringLiteral("Tab"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation, 10000)) << ShownTitles(clerk);
    ShotAndLog(clerk, "return-item-all");
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation, 10000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    // The keyboard is on the line's description: Tab to the quantity.
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("5"));
    ShotAndLog(clerk, "return-quantity");
    clerk.Press(QStringLiteral("ctrl+s"));
    ASSERT_TRUE(clerk.WaitForWindow(CostNotice, 10000)) << ShownTitles(clerk);
    ShotAndLog(clerk, "return-cost-notice");
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(CostNotice, 10000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    ShotAndLog(clerk, "return-saved");
}

void CheckBillPaymentAndReturn(const QString& company)
{
    const auto rows = [&](const QString& sql) { return RowsOnFile(company, sql); };
    const auto amounts = [&](const char* sql) { return AmountsByKey(company, QString::fromLatin1(sql)); };
    const QString first = rows(QStringLiteral("select NAME from WAREHS order by WAREHOUSEID")).value(0);
    const QString bill = QString::fromLatin1(BillNumber);

    // The bill: the goods received (20 x 16,000 + 50 x 12,500), the freight and the VAT of the
    // goods, in the warehouse the goods came into, the freight on its account.
    const Currency goods = Currency(20 * 16000 + 50 * 12500);
    const Currency freight = Currency(150000);
    const Currency vat = Currency(94500);
    const Currency billed = goods + freight + vat;
    EXPECT_EQ(rows(QStringLiteral("select w.NAME from APINV a join WAREHS w on w.WAREHOUSEID = a.WAREHOUSEID where a.INVOICENO = '%1'")
                       .arg(bill)),
              QStringList{first});
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select 'bill', INVOICEAMOUNT from APINV where INVOICENO = '%1' union all "
                                                   "select 'tax', TAX1AMOUNT from APINV where INVOICENO = '%1'").arg(bill)),
              (QMap<QString, Currency>{{QStringLiteral("bill"), billed}, {QStringLiteral("tax"), vat}}));
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select e.GLACCOUNT, e.GLAMOUNT from APINVDET e join APINV a on a.APINVOICEID = "
                                                   "e.APINVOICEID where a.INVOICENO = '%1'").arg(bill)),
              (QMap<QString, Currency>{{QStringLiteral("610104"), freight}}));

    // The payment: the bill whole, from the bank, with the cheque's number.
    EXPECT_EQ(rows(QStringLiteral("select BANKACCNT || '|' || CHEQUENO || '|' || VOID from APCHEQ")),
              QStringList{QStringLiteral("110102|") + QString::fromLatin1(ChequeNumber) + QStringLiteral("|0")});
    EXPECT_EQ(amounts("select 'cheque', CHEQUEAMOUNT from APCHEQ"), (QMap<QString, Currency>{{QStringLiteral("cheque"), billed}}));
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select a.INVOICENO, c.PAYMENTAMOUNT from APINVCHQ c join APINV a on "
                                                   "a.APINVOICEID = c.APINVOICEID")),
              (QMap<QString, Currency>{{bill, billed}}));

    // The return: five kilos of sugar (item 2) at the bill's 12,500, and their VAT.
    const Currency returned = Currency(5 * 12500);
    const Currency returnedVat = Currency(6250);
    EXPECT_EQ(rows(QStringLiteral("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) || '|' || a.INVOICENO || '|' || w.NAME from "
                                  "APRETDET d join APRETURN r on r.APRETURNID = d.APRETURNID join APINV a on a.APINVOICEID = "
                                  "r.APINVOICEID join WAREHS w on w.WAREHOUSEID = d.WAREHOUSEID")),
              QStringList{QStringLiteral("2|5|") + bill + u'|' + first});
    EXPECT_EQ(amounts("select 'return', INVOICEAMOUNT from APRETURN union all select 'tax', TAX1AMOUNT from APRETURN"),
              (QMap<QString, Currency>{{QStringLiteral("return"), returned}, {QStringLiteral("tax"), returnedVat}}));

    // What each bill owes: the opening bill of the quick setup all of its 1,750,000; the bill of
    // the receipt its amount less the payment and the return with its VAT.
    const Currency billOwes = billed - billed - (returned + returnedVat);
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select case when INVOICENO = '%1' then 'bill' else 'opening' end, OWING from "
                                                   "APINV where POSTED = 1").arg(bill)),
              (QMap<QString, Currency>{{QStringLiteral("opening"), Currency(1750000)}, {QStringLiteral("bill"), billOwes}}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from APINV where POSTED = 1")), QStringList{QStringLiteral("2")});

}

} // namespace tradingwalk
