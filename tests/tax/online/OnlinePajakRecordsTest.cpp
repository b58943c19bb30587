// The upload records of the online tax service without a company: the taxpayer and tax-invoice
// number formats, the short and full JSON forms member by member, the line values at the
// invoice's own VAT rate, the invoices that would divide by zero, and the user ID caught from the
// registration's callback address.

#include "support/QStringPrint.h"

#include "tax/InvoiceListOP.h"
#include "tax/OnlinePajakBrowser.h"
#include "tax/OnlinePajakSvrConn.h"
#include "tax/TaxText.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <gtest/gtest.h>

namespace onlinepajak {

// Amounts are given as decimal text and never pass through a double, so the expected values in the
// tests below compare exactly.
Currency C(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

TEST(OnlinePajakFormats, TaxpayerNumbers)
{
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"", "00.000.000.0-000.000"},
        {"01.234.567.8-901.000", "01.234.567.8-901.000"},
        {"12345", "12.345.000.0-000.000"},
        {"01-234 567.8/901.000.999", "01.234.567.8-901.000"},
        {"abc", "00.000.000.0-000.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNPWP(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;
}

// The tax type picks the prefix set before the number: 1 gives 010 and a sale of type 2 gives 070.
// In the rows that fill Add, that text becomes the prefix itself, as in 04.000-19.00000001. "ABC"
// comes back as it went in, for a sale and for a purchase.
TEST(OnlinePajakFormats, TaxInvoiceNumbersAndCodes)
{
    const struct {
        bool Purchase;
        int TaxType;
        const char* Add;
        const char* TaxNo;
        const char* Out;
    } cases[] = {
        {false, 1, "", "000-19.00000001", "010.000-19.00000001"},
        {false, 1, "", "000-19.0001", "010.000-19.0001"},
        {false, 2, "", "000-19.00000001", "070.000-19.00000001"},
        {false, 10, "04", "000-19.00000001", "04.000-19.00000001"},
        {false, 10, "", "ABC", "ABC"},
        {true, 3, "", "ABC", "ABC"},
        {true, 1, "", "000-19.00000001", "010.000-19.00000001"},
        {true, 5, "", "000-19.00000001", "00.000-19.00000001"},
        {true, 6, "07", "0001912345678", "07.0001912345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildTaxInvoiceNumber(c.Purchase, c.TaxType, QString::fromLatin1(c.Add), QString::fromLatin1(c.TaxNo)),
                  QString::fromLatin1(c.Out))
            << c.Purchase << " " << c.TaxType << " " << c.TaxNo;
    QString type, detail;
    SalesTransactionCodes(8, type, detail);
    EXPECT_EQ(type + detail, QStringLiteral("52"));
    SalesTransactionCodes(11, type, detail);
    // The slash keeps the two codes apart: joined directly, 4 and 11 would read the same as 41 and
    // 1.
    EXPECT_EQ(type + QLatin1Char('/') + detail, QStringLiteral("4/11"));
    PurchaseTransactionCodes(17, type, detail);
    EXPECT_EQ(type + detail, QStringLiteral("39"));
    // The call for 17 left both strings filled, so finding them empty here shows that a type
    // without codes clears its output parameters instead of leaving the last answer in them.
    PurchaseTransactionCodes(5, type, detail);
    EXPECT_TRUE(type.isEmpty() && detail.isEmpty());
    EXPECT_EQ(SalesDocumentTypeCode(7), QStringLiteral("6"));
    EXPECT_EQ(SalesDocumentTypeCode(8), QStringLiteral("1"));
    EXPECT_EQ(PurchaseDocumentTypeCode(6), QStringLiteral("8"));
    EXPECT_EQ(PurchaseDocumentTypeCode(2), QStringLiteral("5"));
}

// An invoice of two lines (300 and 700) with the VAT the rate gives.
TInvoiceOP& TwoLines(TInvoiceListOP& list, const char* rate, const char* tax)
{
    // The reference is to the record inside the list, so a test that changes it afterwards changes
    // what the list totals and writes.
    TInvoiceOP& r = *list.AddInvoice();
    r.invoiceNumber = QStringLiteral("SI-1");
    r.invoiceType = QStringLiteral("A");
    r.tax1Rate = C(rate);
    // The exact and the rounded tax are set alike, so the expected amounts do not depend on which
    // of the two the calculation takes.
    r.tax1Amount = r.roundedTax1Amount = C(tax);
    const char* prices[] = {"100", "100"};
    const char* quantities[] = {"3", "7"};
    for (int i = 0; i < 2; ++i) {
        TInvoiceItemOP* line = r.invoiceItems.AddItem();
        line->description = QStringLiteral("Line %1").arg(i + 1);
        line->invoiceUnitPrice = C(prices[i]);
        line->invoiceQuantity = C(quantities[i]);
        line->invoiceUnitRatio = C("1");
    }
    // The values are computed once here with the lines as given. A test that alters a line
    // afterwards has to call ComputeLineValues again, or it checks the old result.
    r.ComputeLineValues(0, false, false);
    return r;
}

// The base is worked back from the tax, tax * 100 / rate, and shared over the lines by their own
// amounts. A tax of 100 at 10 percent is a base of 1000; the first line holds 300 of the 1000,
// gets 300, and divided by its quantity of 3 that is a unit price of 100.
TEST(OnlinePajakRecords, LineValuesAtTheInvoicesOwnRate)
{
    TInvoiceListOP list;
    // Ten percent: the lines' shares are their own amounts.
    TInvoiceOP& ten = TwoLines(list, "10", "100");
    ASSERT_TRUE(ten.RefusalReason.isEmpty());
    EXPECT_EQ(ten.invoiceItems.Items(0)->totalAmount, C("300"));
    EXPECT_EQ(ten.invoiceItems.Items(1)->totalAmount, C("700"));
    EXPECT_EQ(ten.invoiceItems.Items(0)->unitPrice, C("100"));
    EXPECT_EQ(ten.invoiceItems.Items(1)->unitPrice, C("100"));
    EXPECT_EQ(ten.ItemsTotal(), C("1000"));
    // Eleven percent: 110 of tax is a base of 1000, not of 1100.
    TInvoiceOP& eleven = TwoLines(list, "11", "110");
    ASSERT_TRUE(eleven.RefusalReason.isEmpty());
    EXPECT_EQ(eleven.invoiceItems.Items(0)->totalAmount, C("300"));
    EXPECT_EQ(eleven.invoiceItems.Items(1)->totalAmount, C("700"));
    EXPECT_EQ(eleven.ItemsTotal(), C("1000"));
    // Both invoices so far are of type "A", so the sales total is 1000 + 1000 and the purchase
    // total stays 0. The totals are asked for before the next invoices join the same list.
    EXPECT_EQ(list.SalesTotal(), C("2000"));
    EXPECT_EQ(list.PurchaseTotal(), Currency());

    // A down payment's tax is taken off first; a discount comes off the line's amount.
    TInvoiceOP& dp = *list.AddInvoice();
    dp.tax1Rate = C("10");
    dp.tax1Amount = dp.roundedTax1Amount = C("180");
    dp.tax1AmountDP = dp.roundedTax1DP = C("30");
    TInvoiceItemOP* l1 = dp.invoiceItems.AddItem();
    l1->invoiceUnitPrice = C("1000");
    l1->invoiceQuantity = C("2");
    l1->invoiceUnitRatio = C("1");
    l1->itemDiscPC = QStringLiteral("10");
    dp.ComputeLineValues(0, false, false);
    // The line's weight is 1000 * 2 less 10 percent, 1800. The tax left after the down payment is
    // 180 - 30 = 150, which at 10 percent is a base of 1500; the only line takes all of it, and
    // 1500 / 2 gives the unit price of 750.
    EXPECT_EQ(l1->proportionalValue, C("1800"));
    EXPECT_EQ(l1->totalAmount, C("1500"));
    EXPECT_EQ(l1->quantity, C("2"));
    EXPECT_EQ(l1->unitPrice, C("750"));

    // Lines above a milliard are taken at a thousandth for their shares.
    TInvoiceOP& big = *list.AddInvoice();
    big.tax1Rate = C("10");
    big.tax1Amount = big.roundedTax1Amount = C("200000000");
    for (const char* amount : {"500000000", "1500000000"}) {
        TInvoiceItemOP* l = big.invoiceItems.AddItem();
        l->invoiceUnitPrice = C(amount);
        l->invoiceQuantity = C("1");
        l->invoiceUnitRatio = C("1");
    }
    big.ComputeLineValues(0, false, false);
    // The line of 500 million is scaled down too, though it lies below a milliard itself: shares
    // are right only if all lines of an invoice are scaled alike. 500000 of 2000000 is a quarter,
    // and a quarter of the base of 2000000000 is the 500000000 expected below.
    EXPECT_EQ(big.invoiceItems.Items(0)->proportionalValue, C("500000"));
    EXPECT_EQ(big.invoiceItems.Items(1)->proportionalValue, C("1500000"));
    EXPECT_EQ(big.invoiceItems.Items(0)->totalAmount, C("500000000"));
    EXPECT_EQ(big.invoiceItems.Items(1)->totalAmount, C("1500000000"));
}

TEST(OnlinePajakRecords, InvoicesThatWouldDivideByZeroAreRefusedByName)
{
    TInvoiceListOP list;
    TInvoiceOP& zeroQty = TwoLines(list, "10", "100");
    // A ratio of 0 turns the line's quantity in the base unit into 7 * 0 = 0, by which the unit
    // price would be divided.
    zeroQty.invoiceItems.Items(1)->invoiceUnitRatio = Currency();
    zeroQty.ComputeLineValues(0, false, false);
    EXPECT_TRUE(zeroQty.RefusalReason.contains(QStringLiteral("Line 2"))) << zeroQty.RefusalReason.toStdString();

    TInvoiceOP& zeroTotal = TwoLines(list, "10", "100");
    // 300 and -300: the lines add up to 0.
    zeroTotal.invoiceItems.Items(1)->invoiceUnitPrice = C("-100");
    zeroTotal.invoiceItems.Items(1)->invoiceQuantity = C("3");
    zeroTotal.ComputeLineValues(0, false, false);
    EXPECT_EQ(zeroTotal.RefusalReason, TaxText::OP_ZERO_TOTAL.Text());

    TInvoiceOP& noRate = TwoLines(list, "0", "100");
    // This invoice is refused by the call inside TwoLines already; a rate of 0 cannot be divided
    // by to find the base.
    EXPECT_FALSE(noRate.RefusalReason.isEmpty());

    // An invoice without lines sends none and is not refused.
    TInvoiceOP& none = *list.AddInvoice();
    none.ComputeLineValues(0, false, false);
    EXPECT_TRUE(none.RefusalReason.isEmpty());
}

TEST(OnlinePajakRecords, ShortAndFullForms)
{
    TInvoiceListOP list;
    TInvoiceOP& r = TwoLines(list, "10", "100");
    r.invoiceDate = EncodeDate(2026, 3, 4);
    r.dueDate = EncodeDate(2026, 4, 3);
    r.taxAddress1 = QStringLiteral("Jl. A");
    r.taxAddress2 = QStringLiteral("Blok B");
    r.vendor = QStringLiteral("PT \"Maju\" Jaya\u00e9");
    r.serialNumber = QStringLiteral("null");
    r.additionalDocument = QStringLiteral("DOC");
    r.tax1Amount = C("100");
    r.cashDiscount = C("1.5");
    // Replaces the computed quantity of 3, so the "quantity":2 looked for in the text below can
    // only come from this value.
    r.invoiceItems.Items(0)->quantity = C("2");

    const QByteArray shortText = r.Body();
    EXPECT_FALSE(shortText.contains('\n'));
    EXPECT_TRUE(shortText.contains("Jaya\xc3\xa9")) << "characters outside ASCII are written as themselves";
    const QJsonObject s = QJsonDocument::fromJson(shortText).object();
    // Malformed text parses to a null document and so to an empty object; the check stops here
    // rather than let the tests for absent members pass on nothing.
    ASSERT_FALSE(s.isEmpty()) << shortText.constData();
    EXPECT_EQ(s.value(QStringLiteral("vendorAddress")).toString(), QStringLiteral("Jl. A\\nBlok B"));
    // The two address parts are joined by a backslash and the letter n as two characters: 5 + 2 +
    // 6 = 13. A real line break would make it 12.
    EXPECT_EQ(s.value(QStringLiteral("vendorAddress")).toString().size(), 13);
    EXPECT_EQ(s.value(QStringLiteral("invoiceDate")).toString(), QStringLiteral("2026-03-04"));
    EXPECT_EQ(s.value(QStringLiteral("dueDate")).toString(), QStringLiteral("2026-04-03"));
    EXPECT_FALSE(s.contains(QStringLiteral("paymentDate")));
    EXPECT_FALSE(s.contains(QStringLiteral("sspDate")));
    EXPECT_FALSE(s.contains(QStringLiteral("serialNumber"))) << "\"null\" counts as empty";
    EXPECT_EQ(s.value(QStringLiteral("additionalDocument")).toString(), QStringLiteral("DOC"));
    for (const char* full : {"tax1Amount", "cashDiscount", "fiscalRate", "taxAddress1", "isTaxable", "invoiceSubTotal"})
        EXPECT_FALSE(s.contains(QString::fromLatin1(full))) << full;
    const QJsonObject line = s.value(QStringLiteral("invoiceItems")).toArray().at(0).toObject();
    // keys() returns the names sorted, so this settles which members a line has, not the order
    // they are written in.
    EXPECT_EQ(line.keys(), (QStringList{QStringLiteral("description"), QStringLiteral("quantity"), QStringLiteral("unitPrice")}));
    EXPECT_TRUE(shortText.contains("\"quantity\":2,")) << "whole numbers without decimals";

    const QByteArray fullText = r.ToJSON(true, TJsonText::Style::IndentedAscii);
    EXPECT_TRUE(fullText.contains('\n'));
    EXPECT_TRUE(fullText.contains("Jaya\\u00e9")) << "the log's form escapes characters outside ASCII";
    EXPECT_TRUE(fullText.contains("\"cashDiscount\": 1.5"));
    const QJsonObject f = QJsonDocument::fromJson(fullText).object();
    ASSERT_FALSE(f.isEmpty());
    EXPECT_EQ(f.value(QStringLiteral("vendor")).toString(), r.vendor);
    EXPECT_EQ(f.value(QStringLiteral("tax1Amount")).toDouble(), 100.0);
    EXPECT_EQ(f.value(QStringLiteral("fiscalRate")).toDouble(), 1.0);
    EXPECT_EQ(f.value(QStringLiteral("isTaxable")).toBool(true), false);
    const QJsonObject fullLine = f.value(QStringLiteral("invoiceItems")).toArray().at(1).toObject();
    EXPECT_EQ(fullLine.value(QStringLiteral("proportionalValue")).toDouble(), 700.0);
    EXPECT_EQ(fullLine.value(QStringLiteral("totalAmount")).toDouble(), 700.0);
    EXPECT_EQ(QJsonDocument::fromJson(list.ToJSON(true, TJsonText::Style::IndentedAscii)).array().size(), 1);
}

TEST(OnlinePajakRecords, UserIdFromTheCallbackAddress)
{
    const QString callback = QStringLiteral("http://localhost");
    const struct {
        const char* Address;
        bool Caught;
        const char* Id;
    } cases[] = {
        {"http://localhost/?user_id=U1&x=1", true, "U1"},
        {"http://localhost/?userId=U2", true, "U2"},
        {"http://localhost/?user_id=&userId=U3", true, "U3"},
        {"http://localhost/?USER_ID=%42%4", true, "B%4"},
        {"http://localhost/?user_id=a+b", true, "a+b"},
        {"http://localhost/?x=1", true, ""},
        {"http://localhost/", false, ""},
        {"http://127.0.0.1:5000/marketplace/register/k?callback=http://localhost", false, ""},
        {"http://evil.example/?u=http://localhost/?user_id=U9", false, ""},
    };
    for (const auto& c : cases) {
        // The ID starts with a text no case expects, so the rows that are not caught also show
        // that the function empties it.
        QString id = QStringLiteral("unchanged");
        // The parameter name is matched without regard to case, an empty user_id gives way to
        // userId, %42 is decoded to B while the incomplete %4 stays, and a plus sign is kept. The
        // callback address must be where the browser is, not merely appear inside another
        // address's query.
        EXPECT_EQ(TfrmBrowser::UserIdFromAddress(QString::fromLatin1(c.Address), callback, id), c.Caught) << c.Address;
        EXPECT_EQ(id, QString::fromLatin1(c.Id)) << c.Address;
    }
}

TEST(OnlinePajakRecords, AddressesCarryEveryValueWhole)
{
    TOnlinePajakSettings s;
    // One address ends in a slash and the other does not; the paths checked below must come out
    // with a single slash either way.
    s.ApiAddress = QStringLiteral("https://api.example/");
    s.RegisterAddress = QStringLiteral("https://app.example");
    s.ApiKey = QStringLiteral("k&y=1#2 3");
    TOnlinePajakSvrConn c(s);
    const QUrl upload = c.UploadAddress(QStringLiteral("u+1&x"));
    EXPECT_EQ(upload.path(), QStringLiteral("/marketplace/v1/invoices"));
    const QUrlQuery q(upload.query(QUrl::FullyEncoded));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("api_key"), QUrl::FullyDecoded), s.ApiKey);
    EXPECT_EQ(q.queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded), QStringLiteral("u+1&x"));
    // An ampersand left unescaped in the key or the user ID would split it and add items here.
    EXPECT_EQ(q.queryItems().size(), 2);
    const QUrl reg = c.RegistrationAddress(QStringLiteral("PT A & B #1"), QStringLiteral("01.234.567.8-901.000"),
                                           QStringLiteral("a+b@x.id"), QStringLiteral("http://localhost"));
    EXPECT_TRUE(reg.path().startsWith(QStringLiteral("/marketplace/register/")));
    const QUrlQuery r(reg.query(QUrl::FullyEncoded));
    EXPECT_EQ(r.queryItemValue(QStringLiteral("ne"), QUrl::FullyDecoded), QStringLiteral("PT A & B #1"));
    EXPECT_EQ(r.queryItemValue(QStringLiteral("el"), QUrl::FullyDecoded), QStringLiteral("a+b@x.id"));
    EXPECT_EQ(r.queryItemValue(QStringLiteral("callback"), QUrl::FullyDecoded), QStringLiteral("http://localhost"));
    // An unescaped # in the company name would end the query and turn the rest of the address into
    // a fragment.
    EXPECT_TRUE(reg.fragment().isEmpty());
}

} // namespace onlinepajak
