// Rules of the purchase invoice and receipt of goods worked through their data module on a
// company of the tests: a receipt of a taxable vendor keeps its taxes for its bill; a line's
// split is exact and rounded once (halves away from zero), inclusive or not, with its discount
// per unit unrounded; a whole return of a bill returns exactly the bill's tax; a vendor's
// opening-balance bill is kept by the vendor's card; the vendor stays while lines are entered;
// a document without terms takes the first; a suspended payable is refused as the company's
// accounts allow; and a total that moved under the clerk is refused with what it is made of.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/APInvoice.h"
#include "core/PurchaseText.h"
#include "setup/OBInvoiceWriter.h"
#include "support/CompanyFixture.h"

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

// A receipt of goods of the taxed vendor (10 %) is split and taxed as its bill will be: its
// line carries its taxable base and the receipt its tax, though it owes none and posts none;
// its bill owes the tax.
TEST_F(PurchaseTest, AReceiptOfATaxedVendorKeepsItsTaxesForItsBill)
{
    auto ri = Invoice({{"A", "1", "450000"}}, Vendor, true);
    EXPECT_TRUE(ri->Header().InvoiceIsTaxable);
    EXPECT_EQ(ri->Line(0).TaxableAmount1, C("450000"));
    EXPECT_EQ(ri->Header().Tax1Amount, C("45000"));
    EXPECT_EQ(ri->Header().InvoiceAmount, C("450000"));
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    const QString row = QStringLiteral(" from APINV where APINVOICEID = %1").arg(riID);
    EXPECT_EQ(Read(QStringLiteral("select INVOICEISTAXABLE") + row), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT") + row), C("45000"));
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT") + row), C("45000"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT") + row), C("450000"));
    EXPECT_EQ(Read(QStringLiteral("select TAXABLEAMOUNT1 from APITMDET where APINVOICEID = %1").arg(riID)), C("450000"));
    EXPECT_EQ(JournalAmount(ri->Header().GLHistID, Accounts::VATIn), Currency());

    auto bill = Module();
    bill->CopyReceiveItem(riID);
    EXPECT_EQ(bill->Header().Tax1Amount, C("45000"));
    EXPECT_EQ(bill->Header().InvoiceAmount, C("495000"));
    bill->SaveAndCommit();
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::VATIn), C("45000"));
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::Payable), C("-495000"));
    ExpectBooksBalance();
}

// A receipt whose prices include their taxes is billed with them in: the bill takes the
// receipt's inclusive prices, owes what the receipt was priced at and claims the tax they hold
// once (110,000 with 10 % in it: 10,000), not 10 % again on top.
TEST_F(PurchaseTest, AnInclusiveReceiptIsBilledWithItsTaxesIn)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "1", "110000"}}, Vendor, true);
    ri->SetInclusiveTax(true);
    EXPECT_EQ(ri->Header().InvoiceAmount, C("110000"));
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    EXPECT_EQ(JournalAmount(ri->Header().GLHistID, Accounts::VATIn), Currency());

    auto bill = Module();
    bill->CopyReceiveItem(riID);
    EXPECT_TRUE(bill->Header().InclusiveTax);
    EXPECT_EQ(bill->Line(0).TaxableAmount1, C("100000"));
    EXPECT_EQ(bill->Header().Tax1Amount, C("10000"));
    EXPECT_EQ(bill->Header().InvoiceAmount, C("110000"));
    bill->SaveAndCommit();
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::VATIn), C("10000"));
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::Payable), C("-110000"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    ExpectBooksBalance();
}

// The split of one line, exactly: the gross is quantity x (price - discount per unit), the
// discount worked to eight decimals and not rounded first; an inclusive line's bases and net
// price are what is left after the shares of its taxes; each rounded once, halves away from
// zero.
TEST(PurchaseInvoiceSplitTest, ALineIsSplitExactlyAndRoundedOnce)
{
    struct Case {
        const char *Codes, *Discount;
        int Inclusive;
        const char *Rate1, *Rate2, *Qty, *Price, *Gross, *Taxable1, *Taxable2, *Net;
    };
    const Case cases[] = {
        // 1.25 x 8.0002 = 10.00025: the tie goes up
        {"P", "", 0, "10", "2", "1.25", "8.0002", "10.0003", "10.0003", "0", "8.0002"},
        // a discount of 12.345 % of 1 is 0.12345 a unit: 100 x 0.87655, not 100 x 0.8765
        {"P", "12.345", 0, "10", "2", "100", "1", "87.655", "87.655", "0", "1"},
        // 5.6014 with both taxes (10 and 2) included: 5.6014 x 100 / 112 = 5.00125
        {"PL", "", 1, "10", "2", "1", "5.6014", "5.6014", "5.0013", "5.0013", "5.0013"},
        // 112 with both: shares 10 and 2, both bases 100
        {"PL", "", 1, "10", "2", "1", "112", "112", "100", "100", "100"},
        // neither code: nothing included, nothing taxed
        {"X", "", 1, "10", "2", "2", "333.3333", "666.6666", "0", "0", "333.3333"},
    };
    for (const Case& c : cases) {
        Currency t1, t2, net;
        const Currency gross = TAPInvoice::SplitLineTaxes(
            QString::fromLatin1(c.Codes), QStringLiteral("P"), QStringLiteral("L"), QString::fromLatin1(c.Discount),
            c.Inclusive, C(c.Rate1), C(c.Rate2), C(c.Qty), C(c.Price), t1, t2, &net);
        const std::string which = std::string(c.Qty) + " x " + c.Price + " " + c.Codes;
        EXPECT_EQ(gross, C(c.Gross)) << which;
        EXPECT_EQ(t1, C(c.Taxable1)) << which;
        EXPECT_EQ(t2, C(c.Taxable2)) << which;
        EXPECT_EQ(net, C(c.Net)) << which;
    }
}

// The invoice's taxes are exact until their rounding: 10 % of 1,234,567.8915 is 123,456.78915,
// 123,456.7892 halves away; with a tenth of the items as cash discount and at a fiscal rate of 2
// either way.
TEST(PurchaseInvoiceSplitTest, TheInvoiceTaxesAreExactUntilRounded)
{
    TAPInvoice calc;
    TInvoiceTaxAmount t1, t2;
    calc.CalcInvoiceTaxes(0, t1, C("1234567.8915"), C("1000"), C("10"), C("2"), C("1"), Currency(), Currency(), t2);
    EXPECT_EQ(t1.Rounded(RoundingPolicy::PurchaseInvoiceTax), C("123456.7892"));
    EXPECT_EQ(t2.Rounded(RoundingPolicy::PurchaseInvoiceTax), C("20"));
    EXPECT_EQ((t1 + t2).Rounded(RoundingPolicy::PurchaseInvoiceTax), C("123476.7892"));
    calc.CalcInvoiceTaxes(0, t1, C("1000"), C("500"), C("10"), C("2"), C("2"), C("100"), C("1000"), t2);
    EXPECT_EQ(t1.Rounded(RoundingPolicy::PurchaseInvoiceTax), C("180"));
    EXPECT_EQ(t2.Rounded(RoundingPolicy::PurchaseInvoiceTax), C("18"));
    EXPECT_EQ(t1.Over(C("2")).Rounded(RoundingPolicy::PurchaseInvoiceTax), C("90"));
    calc.CalcInvoiceTaxes(1, t1, C("1000"), C("500"), C("10"), C("2"), C("2"), Currency(), Currency(), t2);
    EXPECT_EQ(t1.Rounded(RoundingPolicy::PurchaseInvoiceTax), C("50"));
    EXPECT_EQ(t2.Times(C("2")).Rounded(RoundingPolicy::PurchaseInvoiceTax), C("10"));
}

// An inclusive line of 5.6014 with both taxes (10 and 2): its net price is 5.00125 rounded up,
// as the invoice stores it.
TEST_F(PurchaseTest, AnInclusiveLinesNetPriceRoundsItsTieUp)
{
    Exec(QStringLiteral("update TAX set RATE = 2 where TAXID = 2"));
    Exec(QStringLiteral("update PERSONDATA set TAX2ID = 2 where ID = 20"));
    Commit();
    auto dm = Invoice({{"A", "1", "5.6014"}});
    dm->SetInclusiveTax(true);
    dm->SetLineTaxCodes(0, QStringLiteral("PL"));
    EXPECT_EQ(dm->Line(0).UnitPrice, C("5.0013"));
    EXPECT_EQ(dm->Line(0).TaxableAmount1, C("5.0013"));
    EXPECT_EQ(dm->Line(0).TaxableAmount2, C("5.0013"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select UNITPRICE from APITMDET where APINVOICEID = %1").arg(dm->Header().APInvoiceID)),
              C("5.0013"));
    ExpectBooksBalance();
}

// A whole return of a bill of 1 x 1,234,567.8915 at 10 % returns the bill's own tax,
// 123,456.7892, and the bill owes nothing after it.
// With the company's tax rounding off the rounded tax is the tax itself; with it on, both take
// the same whole rupiah (cut down).
TEST_F(ReturnTest, AWholeReturnReturnsExactlyTheBillsTax)
{
    for (bool rounding : {false, true}) {
        GetPreferenceData()->RoundTaxPerInvoice = rounding;
        GetPreferenceData()->TaxRoundToInteger = rounding;
        const int bill = SavedInvoice("A", "1", "1234567.8915");
        const QString billRow = QStringLiteral(" from APINV where APINVOICEID = %1").arg(bill);
        EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT") + billRow), C("123456.7892")) << rounding;
        EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT") + billRow), C(rounding ? "123456" : "123456.7892"))
            << rounding;
        const int ret = SavedReturn(bill, 1, "1");
        const QString returnRow = QStringLiteral(" from APRETURN where APRETURNID = %1").arg(ret);
        EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT") + returnRow), C("123456.7892")) << rounding;
        EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT") + returnRow), Read(QStringLiteral("select ROUNDEDTAX1AMOUNT") + billRow))
            << rounding;
        EXPECT_EQ(Read(QStringLiteral("select OWING") + billRow), Currency()) << rounding;
    }
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The price a line of a tax-inclusive dollar bill is returned at is its cost at the bill's rate
// with the tax put back, rounded once: a cost of 150,000.7455 at 15,000 is 10.00000497 dollars,
// with 10 % of 10.0000 back 11.00000497, so 11.0000 (not 11.0001 from the cost brought to six
// decimals first).
TEST_F(ReturnTest, AnInclusiveBillsReturnPriceIsRoundedOnce)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarVendor));
    Commit();
    auto bill = Invoice({{"A", "1", "11"}}, DollarVendor);
    bill->SetRate(C("15000"));
    bill->SetInclusiveTax(true);
    bill->SaveAndCommit();
    const int pi = bill->Header().APInvoiceID;
    bill.reset();
    ExecCommit(QStringLiteral("update ITEMHIST set COST = 150000.7455 where ITEMHISTID = (select ITEMHISTID from "
                              "APITMDET where APINVOICEID = %1 and SEQ = 1)")
                   .arg(pi));
    auto dm = Return(-1, DollarVendor);
    dm->SetInvoiceID(pi);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("11"));
}

// A return line of 1.25 at 8.0002 is taxed on 10.0003, its tie rounded up.
TEST_F(ReturnTest, AReturnLinesTaxableBaseRoundsItsTieUp)
{
    const int bill = SavedInvoice("A", "5", "8.0002");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("1.25"));
    dm->SetLinePrice(i, C("8.0002"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("10.0003"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1"));
}

// A vendor's opening-balance bill is changed only from the vendor's card: as a purchase invoice
// it is refused before anything changes, and the purchase invoice list does not delete it; the
// card's own module still changes it.
TEST_F(PurchaseTest, AVendorsOpeningBalanceBillIsKeptByTheVendorsCard)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT) values ('0', "
                        "'Opening balance', 1, '3101')"));
    Commit();
    int id = -1;
    {
        testsupport::CompanySession s(*Db);
        TOBInvoiceWriter writer(false, Db.get(), &s.T, Clerk);
        TOBInvoiceData d;
        d.InvoiceNo = QStringLiteral("OB-1");
        d.InvoiceDate = EncodeDate(2025, 12, 31);
        d.Amount = C("1000");
        d.PersonID = Vendor;
        d.PersonNo = QStringLiteral("P20");
        ASSERT_TRUE(writer.Save(d));
        id = d.InvoiceID;
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&s.T);
        ExecSQLValues(q, QStringLiteral("insert into VENDOROBLIST (VENDORID, APINVOICEID) values (?, ?)"), {Vendor, id});
        s.T.Commit();
    }
    auto dm = Module(id);
    const QString refused = Format(MSG_PI_OPENING_BALANCE.Text(), {STR_VENDOR.Text()});
    EXPECT_EQ(MessageOf([&] { dm->SetDescription(QStringLiteral("changed")); }), refused);
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("A")); }), refused);
    EXPECT_FALSE(dm->IsModified());
    dm.reset();
    // Nor is it deleted from the purchase invoice list.
    {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), refused);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV a join VENDOROBLIST o on o.APINVOICEID = a.APINVOICEID "
                                  "where a.APINVOICEID = %1").arg(id)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and ITEMNO = 'A'").arg(id)),
              Currency());

    testsupport::CompanySession s(*Db);
    TdmPIinVendor card(nullptr, Db.get(), Clerk, id, &s.T);
    card.ConnectDatabase();
    card.OpenInvoice(id);
    card.SetDescription(QStringLiteral("Saldo awal"));
    EXPECT_TRUE(card.SaveInvoice());
    s.T.Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and DESCRIPTION = 'Saldo awal'")
                       .arg(id)),
              1);
}

// The vendor stays while the document has lines, even for a vendor of the same currency; without
// lines it changes.
TEST_F(PurchaseTest, TheVendorStaysWhileTheInvoiceHasLines)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                        "'UD Kedua', 1)"));
    Commit();
    const QString refused = Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()});
    for (bool receipt : {false, true}) {
        auto dm = Invoice({{"A", "1", "100"}}, Vendor, receipt);
        EXPECT_EQ(MessageOf([&] { dm->SetVendorID(22); }), refused) << receipt;
        EXPECT_EQ(MessageOf([&] { dm->SetVendorID(0); }), refused) << receipt;
        EXPECT_EQ(dm->Header().VendorID, Vendor);
        dm->DeleteLine(0);
        dm->SetVendorID(22);
        EXPECT_EQ(dm->Header().VendorID, 22);
    }
}

// A document saved without terms takes the company's first terms (the lowest number); terms
// chosen stay.
TEST_F(PurchaseTest, ADocumentWithoutTermsTakesTheFirstTerms)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (5, 'Net 60', 60)"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (3, 'Net 30', 30)"));
    Commit();
    for (bool receipt : {false, true}) {
        auto dm = Invoice({{"A", "1", "100"}}, Vendor, receipt);
        EXPECT_EQ(dm->Header().TermsID, 0);
        dm->SaveAndCommit();
        EXPECT_EQ(Read(QStringLiteral("select TERMSID from APINV where APINVOICEID = %1").arg(dm->Header().APInvoiceID)),
                  C("3"));
    }
    auto chosen = Invoice({{"A", "1", "100"}});
    chosen->SetTermsID(5);
    chosen->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select TERMSID from APINV where APINVOICEID = %1").arg(chosen->Header().APInvoiceID)),
              C("5"));
}

// A suspended payable: the currency's only one gives the vendor no payable to take; with
// another one it is refused when chosen, unless the document was stored with it.
TEST_F(PurchaseTest, ASuspendedPayableIsRefusedAsTheAccountsAllow)
{
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '2101'"));
    Commit();
    auto dm = Module(-1, false, 0);
    EXPECT_EQ(MessageOf([&] { dm->SetVendorID(Vendor); }),
              Format(MSG_PI_ONLY_PAYABLE_SUSPENDED.Text(), {STR_APACCOUNT.Text() + QStringLiteral(" 'Payable IDR'")}));
    EXPECT_EQ(dm->Header().VendorID, 0);
    dm.reset();

    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '2101'"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2103', "
                        "'Payable import', 13, 1)"));
    Commit();
    auto stored = Invoice({{"A", "1", "100"}});
    stored->SetAPAccount(QStringLiteral("2103"));
    stored->SaveAndCommit();
    const int id = stored->Header().APInvoiceID;
    stored.reset();
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '2103'"));
    Commit();
    auto fresh = Invoice({{"A", "1", "100"}});
    EXPECT_EQ(MessageOf([&] { fresh->SetAPAccount(QStringLiteral("2103")); }),
              Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("'Payable import'")}));
    EXPECT_EQ(fresh->Header().APAccount, QString(Accounts::Payable));
    fresh.reset();
    auto again = Module(id);
    again->SetAPAccount(QString(Accounts::Payable));
    again->SetAPAccount(QStringLiteral("2103"));
    EXPECT_EQ(again->Header().APAccount, QStringLiteral("2103"));
}

// The company's tax rounding changed while the clerk entered an invoice: the total the clerk
// was shown is not the one the save works out, and the save says what the grids total and
// what is left over, storing nothing; saved again, the invoice takes the new total.
TEST_F(PurchaseTest, ATotalThatMovedUnderTheClerkIsRefused)
{
    testsupport::ScopedPreferences preferences(Q());
    auto dm = Invoice({{"A", "3", "333.3333"}});
    dm->AppendExpense(QString(Accounts::FreightExpense), C("50"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("100"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("1149.9999"));
    GetPreferenceData()->RoundTaxPerInvoice = true;
    GetPreferenceData()->TaxRoundToInteger = true;
    GetPreferenceData()->TaxRoundUp = true;
    GetPreferenceData()->TaxationNumber = 1000;
    bool focused = false;
    dm->OnFocusActiveGrid = [&] { focused = true; };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
              Format(MSG_PI_TOTAL_IS.Text(), {STR_ITEM.Text(), QStringLiteral("999.9999")}) + QLatin1Char('\r') +
                  Format(MSG_PI_TOTAL_IS.Text(), {STR_EXPENSE.Text(), QStringLiteral("50")}) + QLatin1Char('\r') +
                  Format(MSG_PI_YET_ALLOCATED.Text(), {QStringLiteral("(900)")}));
    EXPECT_TRUE(focused);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    EXPECT_EQ(dm->Header().InvoiceAmount, C("2049.9999"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(dm->Header().APInvoiceID)),
              C("2049.9999"));
    ExpectBooksBalance();
}

} // namespace

// An expense line takes an account in use that is no cash or bank account and a project in use
// that is no contractor project, each refusal in its own words; a line of no amount is not
// saved; taking an expense out of the goods' cost takes it off the charged vendor, and the last
// goods gone take every expense out of their cost.
TEST_F(PurchaseTest, AnExpenseLineRefusesWhatItCannotCarry)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (7, 'PK-7', "
                        "'Kontrak', 1)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, FINISHED) values (8, "
                        "'P-8', 'Selesai', 0, 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (25, 'P25', 1, "
                        "'Ekspedisi', 1)"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('Z', 'Lama', 0, 1)"));
    Commit();
    auto dm = Invoice({{"A", "2", "4000"}});
    const int freight = dm->AppendExpense(QString(Accounts::FreightExpense), C("500"));
    const struct {
        const char* Name;
        std::function<void()> Action;
        QString Message;
    } cases[] = {
        {"unknown account", [&] { dm->AppendExpense(QStringLiteral("9999"), C("1")); },
         Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '9999'")})},
        {"suspended account", [&] { dm->AppendExpense(QString(Accounts::SuspendedCash), C("1")); },
         Format(MSG_ERROR_SUSPENDED.Text(), {STR_GLACCOUNT.Text() + QStringLiteral(" '1199'")})},
        {"cash account", [&] { dm->AppendExpense(QString(Accounts::Cash), C("1")); },
         Format(MSG_CANNOTUSED.Text(), {ACCOUNTNAME_BANK.Text()})},
        {"contractor project", [&] { dm->SetExpenseProjectID(freight, 7); },
         Format(MSG_CANNOTUSED.Text(), {Str_ContractorProject.Text() + QStringLiteral(" PK-7")})},
        {"finished project", [&] { dm->SetExpenseProjectID(freight, 8); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text() + QLatin1Char(' ')})},
        {"suspended item", [&] { dm->AppendLine(QStringLiteral("Z")); },
         Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QStringLiteral(" 'Z'")})},
        {"no item", [&] { dm->AppendLine(QStringLiteral("  ")); }, Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.Action), c.Message) << c.Name;
    ASSERT_EQ(dm->ExpenseCount(), 1);
    EXPECT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Expense(freight).ProjectID, 0);
    dm->SetExpenseProjectID(freight, Project);

    const int empty = dm->AppendExpense(QString(Accounts::OfficeExpense), Currency());
    EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_GLAMOUNT.Text()}));
    dm->DeleteExpense(empty);

    dm->SetChargedVendorID(25);
    dm->SetExpenseChargeToVendor(freight, true);
    EXPECT_TRUE(dm->Expense(freight).AllocToItemCost);
    dm->SetExpenseAllocToItemCost(freight, false);
    EXPECT_FALSE(dm->Expense(freight).ChargeToVendor);
    dm->SetExpenseAllocToItemCost(freight, true);
    // The item of the line changed: the expense stays in the goods' cost.
    dm->ReplaceLineItem(0, QStringLiteral("B"));
    EXPECT_TRUE(dm->Expense(freight).AllocToItemCost);
    dm->DeleteLine(0);
    EXPECT_FALSE(dm->Expense(freight).AllocToItemCost);
    EXPECT_FALSE(dm->Expense(freight).ChargeToVendor);
    dm->AppendLine(QStringLiteral("A"));
    dm->SetLinePrice(0, C("1000"));
    dm->SaveAndCommit();
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINVDET where APINVOICEID = %1 and ALLOCTOITEMCOST = 0 and "
                                  "PROJECTID = %2")
                       .arg(dm->Header().APInvoiceID)
                       .arg(Project)),
              C("1"));
}

// A company of several warehouses that keeps one per line: a new stock line takes the warehouse
// its item names, a suspended one gives way to warehouse 0, an item naming none leaves the line
// the document's; with warehouses kept per document the line has none of its own.
TEST_F(PurchaseTest, ANewStockLineTakesItsItemsWarehouse)
{
    testsupport::ScopedPreferences preferences(Q());
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    Exec(QStringLiteral("update ITEM set WAREHOUSEID = %1 where ITEMNO = 'A'").arg(SecondWarehouse));
    Exec(QStringLiteral("update ITEM set WAREHOUSEID = null where ITEMNO = 'B'"));
    Commit();
    auto dm = Invoice({{"A", "2", "1000"}, {"B", "1", "500"}});
    EXPECT_EQ(dm->Line(0).WarehouseID, SecondWarehouse);
    EXPECT_EQ(dm->Line(1).WarehouseID, -1);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and ITEMNO = 'A' and "
                                  "WAREHOUSEID = %2").arg(dm->Header().APInvoiceID).arg(SecondWarehouse)),
              1);
    ExecCommit(QStringLiteral("update WAREHS set SUSPENDED = 1 where WAREHOUSEID = %1").arg(SecondWarehouse));
    auto second = Invoice({{"A", "1", "1000"}});
    EXPECT_EQ(second->Line(0).WarehouseID, 0);
    second->Cancel();
    GetPreferenceData()->WarehousePerItem = false;
    auto third = Invoice({{"A", "1", "1000"}});
    EXPECT_EQ(third->Line(0).WarehouseID, -1);
    third->Cancel();
}

// Taken off the tax, the invoice holds no taxes and its prices include none; taxed again, it
// takes the vendor's taxes. Stored untaxed, its row names none.
TEST_F(PurchaseTest, TheTaxableSwitchEmptiesAndTakesTheVendorsTaxes)
{
    const int vendorTax = Rows(QStringLiteral("select coalesce(TAX1ID, 0) from PERSONDATA where ID = %1").arg(Vendor));
    ASSERT_GT(vendorTax, 0);
    auto dm = Invoice({{"A", "2", "1000"}});
    dm->SetInclusiveTax(true);
    ASSERT_TRUE(dm->Header().InvoiceIsTaxable);
    dm->SetInvoiceIsTaxable(false);
    EXPECT_FALSE(dm->Header().InclusiveTax);
    EXPECT_EQ(dm->Header().Tax1ID, 0);
    EXPECT_EQ(dm->Header().Tax2ID, 0);
    EXPECT_TRUE(dm->Header().Tax1Code.isEmpty());
    EXPECT_EQ(dm->Header().Tax1Rate, Currency());
    EXPECT_EQ(dm->Header().Tax1Amount, Currency());
    EXPECT_EQ(dm->Header().InvoiceAmount, C("2000"));
    dm->SetInvoiceIsTaxable(true);
    EXPECT_EQ(dm->Header().Tax1ID, vendorTax);
    EXPECT_EQ(dm->Header().Tax2ID, 0);
    EXPECT_FALSE(dm->Header().Tax1Code.isEmpty());
    EXPECT_EQ(dm->Header().Tax1Amount, C("200"));
    dm->SetInvoiceIsTaxable(false);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and TAX1ID is null and TAX2ID is null "
                                  "and coalesce(INVOICEISTAXABLE, 0) = 0").arg(dm->Header().APInvoiceID)),
              1);
}

// A stock line's own warehouse, with a warehouse per line: one that exists and is in use, never
// none; a bill's line stays in the warehouse its receipt took the goods into. Each refusal
// leaves the line as it was.
TEST_F(PurchaseTest, AStockLinesWarehouseIsRefusedInItsOwnWords)
{
    testsupport::ScopedPreferences preferences(Q());
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (7, 'Gudang Lama', 1)"));
    Commit();
    auto ri = Invoice({{"A", "3", "1000"}}, Vendor, true);
    ri->SetLineWarehouseID(0, MainWarehouse);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    auto dm = Invoice({{"B", "2", "500"}});
    dm->SetLineWarehouseID(0, SecondWarehouse);
    EXPECT_EQ(dm->Line(0).WarehouseID, SecondWarehouse);
    struct Case {
        int Warehouse;
        QString Message;
    } cases[] = {
        {99, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()})},
        {-1, MSG_PI_ITEM_NEEDS_WAREHOUSE.Text()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { dm->SetLineWarehouseID(0, c.Warehouse); }), c.Message) << c.Warehouse;
        EXPECT_EQ(dm->Line(0).WarehouseID, SecondWarehouse) << c.Warehouse;
    }
    EXPECT_FALSE(MessageOf([&] { dm->SetLineWarehouseID(0, 7); }).isEmpty()) << "a suspended warehouse";
    EXPECT_EQ(dm->Line(0).WarehouseID, SecondWarehouse);
    dm->CopyReceiveItem(riID);
    ASSERT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(MessageOf([&] { dm->SetLineWarehouseID(1, SecondWarehouse); }),
              Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {STR_WAREHOUSE.Text()}));
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and WAREHOUSEID = %2")
                       .arg(dm->Header().APInvoiceID)
                       .arg(SecondWarehouse)),
              1);
}

// The accounts a line posts to suit the vendor's currency: the stock account of a stock line, the
// expense account of another, the unbilled goods account; a dollar account serves a dollar
// vendor. Refused, nothing is stored.
TEST_F(PurchaseTest, ALinesAccountsSuitTheVendorsCurrency)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1309', 'Stok USD', 9, 2)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2209', "
                        "'Belum ditagih USD', 14, 2)"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGLACCNT) values ('NX', 'Alat tulis', 1, "
                        "'1309')"));
    Exec(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1309' where ITEMNO = 'B'"));
    Exec(QStringLiteral("update ITEM set UNBILLEDACCOUNT = '2209' where ITEMNO = 'A'"));
    Commit();
    const auto text = [](const TResString& account, const char* item) {
        return Format(MSG_ITEMACCOUNTINCORRECT.Text(), {account.Text(), QString::fromLatin1(item), STR_VENDOR.Text()});
    };
    struct Case {
        const char* Item;
        bool Receipt;
        QString Message;
    } cases[] = {
        {"B", false, text(STR_INVACC, "B")},
        {"NX", false, text(STR_EXPACC, "NX")},
        {"A", true, text(STR_UnBilledACC, "A")},
    };
    for (const Case& c : cases) {
        auto dm = Invoice({{c.Item, "1", "100"}}, Vendor, c.Receipt);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.Message) << c.Item;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(dm->Header().APInvoiceID)), 0)
            << c.Item;
    }
    auto dollar = Invoice({{"B", "1", "10"}}, DollarVendor);
    dollar->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(dollar->Header().APInvoiceID)), 1);
}
