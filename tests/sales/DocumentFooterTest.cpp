// The footer lines of stored invoices and orders: what has happened to an invoice since it was
// saved, each amount of a foreign-currency invoice with its tax-currency part, amounts with up
// to four decimals in thousands, the term discount last; an order's down payment, as the
// purchase order window shows it too.

#include "SalesWindowsFixture.h"

#include "core/NvInvoiceSummary.h"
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

// The owing summaries read every figure of a stored sales or purchase invoice as the company holds
// it, each on its own (an invoice owing nothing may still owe its fiscal part), say whether the
// customer or vendor deals in the home currency, and read afresh at every load.
TEST_F(DocumentFooterTest, TheOwingSummariesReadEachFigureAfreshAtEveryLoad)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) select 31, 'P31', 0, 'Dollar Ltd', "
                        "CURRENCYID from CURRENCY where CURRENCYNAME = 'USD'"));
    const char* const columns = "OWING, OWINGDC, PAIDAMOUNT, TAXPAIDAMOUNT, DISCPAYMENT, TAXDISCPAYMENT, RETURNAMOUNT, "
                                "TAXRETURNAMOUNT, PPH23AMOUNT";
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, %1) values (811, 'SI-811', 10, "
                        "0, 1500.25, 1.1, 2.2, 3.3, 4.4, 5.5, 6.6, 7.7)").arg(QLatin1String(columns)));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, %1) values (812, 'SI-812', 31, "
                        "10, 0, 0, 0, 0, 0, 0, 0, 0)").arg(QLatin1String(columns)));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, VENDORID, %1) values (813, 'PI-813', %2, "
                        "9.0001, 8, 7, 6, 5, 4, 3, 2, 1)").arg(QLatin1String(columns)).arg(Vendor));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, VENDORID, %1) values (814, 'PI-814', %2, "
                        "0, 0, 0, 0, 0, 0, 0, 0, 0)").arg(QLatin1String(columns)).arg(DollarVendor));
    Commit();
    const auto figures = [](const TNvInvoiceSummary& s) {
        return QStringList{s.Owing.ToString(),         s.OwingDC.ToString(),        s.PaidAmount.ToString(),
                           s.TaxPaidAmount.ToString(), s.DiscPayment.ToString(),    s.TaxDiscPayment.ToString(),
                           s.ReturnAmount.ToString(),  s.TaxReturnAmount.ToString(), s.PPh23Amount.ToString()};
    };
    const auto stored = [&](const char* table, const char* key, int id) {
        QStringList values;
        for (const QString& column : QString::fromLatin1(columns).split(QStringLiteral(", ")))
            values << Read(QStringLiteral("select %1 from %2 where %3 = %4").arg(column, QLatin1String(table), QLatin1String(key)).arg(id))
                          .ToString();
        return values;
    };
    const struct {
        const char* Name;
        bool Sales;
        int ID;
        bool Home;
    } cases[] = {{"owing nothing but its fiscal part", true, 811, true},
                 {"dollar customer", true, 812, false},
                 {"rupiah vendor", false, 813, true},
                 {"dollar vendor", false, 814, false}};
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TNvInvoiceSummary> summary =
            c.Sales ? std::unique_ptr<TNvInvoiceSummary>(std::make_unique<TNvARSummary>()) : std::make_unique<TNvAPSummary>();
        summary->SetTransaction(&t);
        summary->SetInvoiceID(c.ID);
        summary->Load();
        const char* table = c.Sales ? "ARINV" : "APINV";
        const char* key = c.Sales ? "ARINVOICEID" : "APINVOICEID";
        EXPECT_EQ(figures(*summary), stored(table, key, c.ID));
        EXPECT_EQ(summary->IsHomeCurrency, c.Home);
        // Paid meanwhile: the next load tells it.
        Exec(QStringLiteral("update %1 set OWING = OWING + 1, PAIDAMOUNT = PAIDAMOUNT + 2 where %2 = %3")
                 .arg(QLatin1String(table), QLatin1String(key))
                 .arg(c.ID));
        Commit();
        t.Commit();
        t.StartTransaction();
        summary->Load();
        EXPECT_EQ(figures(*summary), stored(table, key, c.ID));
        EXPECT_EQ(summary->InvoiceID, c.ID);
    }
    t.Commit();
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
