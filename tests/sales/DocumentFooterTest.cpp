// The footer lines of stored invoices and orders: what has happened to an invoice since it was
// saved, each amount of a foreign-currency invoice with its tax-currency part, amounts with up
// to four decimals in thousands, the term discount last; an order's down payment, as the
// purchase order window shows it too.

#include "SalesWindowsFixture.h"

#include "purchase/PurchaseOrderDM.h"

namespace {

class DocumentFooterTest : public SalesWindowsTest {
protected:
    // Each segment followed by the three blanks of the gap.
    static QString Segments(const QStringList& segments)
    {
        QString text;
        for (const QString& s : segments)
            text += s + QStringLiteral("   ");
        return text;
    }
    static QString Shown(const char* v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), C(v).Raw(), FormatSettings()); }
};

// A stored invoice of the home-currency customer and of a dollar customer, by the figures the
// company holds for it.
TEST_F(DocumentFooterTest, AStoredInvoiceTellsWhatHappenedToItSinceItWasSaved)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) select 31, 'P31', 0, 'Dollar Ltd', "
                        "CURRENCYID from CURRENCY where CURRENCYNAME = 'USD'"));
    Commit();
    using namespace SalesFormText;
    const QString B = BALANCE.Text(), P = PAID.Text(), D = PAID_DISC.Text(), H = PPH23.Text(), R = RETURN_AMOUNT.Text(),
                  T = TERM_DISC.Text();
    const struct {
        const char* Name;
        int Customer;
        const char* Figures;   // INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, TAXPAIDAMOUNT, DISCPAYMENT, TAXDISCPAYMENT,
                               // RETURNAMOUNT, TAXRETURNAMOUNT, PPH23AMOUNT
        QStringList Expected;
    } cases[] = {
        {"paid in full", 10, "1000, 0, 0, 1000, 0, 0, 0, 0, 0, 0",
         {B + QStringLiteral(" 0"), P + QLatin1Char(' ') + Shown("1000"), D + QStringLiteral(" 0"), H + QStringLiteral(" 0"),
          R + QStringLiteral(" 0"), T + QStringLiteral(" 0")}},
        {"four decimals", 10, "2469, 1234.5, 0, 1000.1234, 0, 34.375, 0, 200, 0, 0.02",
         {B + QLatin1Char(' ') + Shown("1234.5"), P + QLatin1Char(' ') + Shown("1000.1234"), D + QLatin1Char(' ') + Shown("34.375"),
          H + QLatin1Char(' ') + Shown("0.02"), R + QLatin1Char(' ') + Shown("200"), T + QStringLiteral(" 0")}},
        {"dollars", 31, "100, 40, 150000, 50, 0, 5, 1000, 5, 500, 2.5",
         {B + QLatin1Char(' ') + Shown("40") + QLatin1Char('+') + Shown("150000"),
          P + QLatin1Char(' ') + Shown("50") + QStringLiteral("+0"),
          D + QLatin1Char(' ') + Shown("5") + QLatin1Char('+') + Shown("1000"), H + QLatin1Char(' ') + Shown("2.5"),
          R + QLatin1Char(' ') + Shown("5") + QLatin1Char('+') + Shown("500"), T + QStringLiteral(" 0")}},
    };
    int id = 800;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, INVOICEAMOUNT, OWING, OWINGDC, "
                            "PAIDAMOUNT, TAXPAIDAMOUNT, DISCPAYMENT, TAXDISCPAYMENT, RETURNAMOUNT, TAXRETURNAMOUNT, "
                            "PPH23AMOUNT) values (%1, 'SI-%1', %2, '2026-01-10', %3)")
                 .arg(id)
                 .arg(c.Customer)
                 .arg(QLatin1String(c.Figures)));
        Commit();
        TdmARInvoice invoice(nullptr, false, 1, nullptr, Db.get());
        invoice.ConnectDatabase();
        invoice.OpenInvoice(id);
        ASSERT_FALSE(invoice.IsNewDocument());
        TNvARFooterInfo footer(invoice);
        EXPECT_EQ(footer.FooterText(true), Segments(c.Expected));
    }
    // 1234.5 in the English separators
    EXPECT_EQ(Shown("1234.5"), QString(QStringLiteral("1") + FormatSettings().ThousandSeparator + QStringLiteral("234") +
                                       FormatSettings().DecimalSeparator + QStringLiteral("5")));
}

// The purchase order window's footer is the order's footer text: each amount as the order keeps
// it, to its fourth decimal however large.
TEST_F(DocumentFooterTest, APurchaseOrdersFooterTellsItsDownPaymentToTheLastDecimal)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, VENDORID, PODATE, DP, DPUSED) values (73, 'PO-73', %1, '2026-01-10', "
                        "12345678901234.5678, 1234.5)")
             .arg(Vendor));
    Commit();
    TdmPurchaseOrder order(nullptr, 1, nullptr, Db.get());
    order.ConnectDatabase();
    order.OpenOrder(73);
    using namespace SalesFormText;
    EXPECT_EQ(order.FooterText(), Segments({DOWN_PAYMENT.Text() + QLatin1Char(' ') + Shown("12345678901234.5678"),
                                            DP_USED.Text() + QLatin1Char(' ') + Shown("1234.5"),
                                            AVAILABLE_DP.Text() + QLatin1Char(' ') + Shown("12345678900000.0678")}));
    EXPECT_EQ(order.FooterText(), TNvPOFooterInfo(order).GetText());
}

} // namespace
