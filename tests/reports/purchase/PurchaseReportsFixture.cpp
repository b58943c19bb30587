/*
 * Seeds a company's master rows by SQL, then drives the purchase data modules to save one linked
 * chain of documents in March 2026. A requisition stands alone, while an order feeds two receipts,
 * the bill of the first receipt and a last bill for what remains. Each step keeps the ID of what
 * it saved in a fixture member or local, and later steps pass those IDs on, so the steps can't be
 * reordered freely. The seed rows have to be in place first, because the documents name their tax,
 * terms and account codes.
 */
#include "PurchaseReportsFixture.h"

#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseForms.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"

namespace purchasereporttest {

namespace {

// Statement order matters where rows refer to each other: account 2401 goes in before the tax that
// posts to it. Vendors 22 and 23 are a pair: read as a LIKE pattern, "100%_Jaya" also matches
// "100xxJaya", so a filter that fails to escape the name picks up both. The doubled apostrophe is
// SQL's escape for a single one.
const char* const PurchaseReportSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Pembelian'",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'PPh 23 payable', 14, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', 'Order down payments', 8, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2401', '2401', 'PPh 23')",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (1, 'n/30', '0', 0, 30)",
    "update PERSONDATA set TAX1ID = 1 where ID in (20, 21)",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, PHONE, CONTACT) values "
    "(22, 'P22', 1, 'CV O''Neil 100%_Jaya', 1, '021-555', 'Bu Rina')",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, 'CV O''Neil 100xxJaya', 1)",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P' where ITEMNO = 'B'",
    // Returned goods leave the inventory account; the printed form of purchase returns a new
    // company has.
    "update ITEM set PURCHASERETGLACCNT = '1301' where ITEMTYPE = 0",
    "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)",
};

} // namespace

std::span<const char* const> PurchaseReportsTest::CompanySeed() const { return PurchaseReportSeed; }

void PurchaseReportsTest::RegisterForms() { RegisterPurchaseForms(); }

void PurchaseReportsTest::BuildCompany()
{
    // 3 March: ten sacks asked for.
    {
        TDMRequisition dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        // The -1 matches no stored requisition, so a new one is started; its ID is read only after
        // the save.
        dm.OpenRequisition(-1);
        dm.SetReqDate(D(2026, 3, 3));
        dm.SetDescription(QStringLiteral("Semen untuk gudang"));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Amount("10"));
        dm.SaveAndCommit();
        Requisition = dm.Header().ReqID;
    }
    // 4 March: the order of ten sacks at 5,000 with 25,000 freight, and 100,000 paid down on it.
    QString orderNo;
    {
        TdmPurchaseOrder dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(HomeVendor);
        dm.SetPODate(D(2026, 3, 4));
        dm.SetDescription(QStringLiteral("Pesanan semen"));
        dm.SetFreight(Amount("25000"));
        dm.SetFreightAccnt(QStringLiteral("6101"));
        dm.SetDPAccount(QStringLiteral("1503"));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Amount("10"));
        dm.SetLinePrice(i, Amount("5000"));
        dm.SaveAndCommit();
        Order = dm.Header().POID;
        // The number is kept beside the ID because GetFromPOs looks orders up by number, while the
        // down payment takes the ID.
        orderNo = dm.Header().PONo;
    }
    SaveVendorPayment(HomeVendor, "1101", D(2026, 3, 4), [&](TdmAPCheque& dm) { dm.SetOrderDownPayment(Order, Amount("10000")); });
    // 5 and 8 March: four and two sacks received; the first receipt is billed on 7 March.
    const auto receipt = [&](int day, const char* qty) {
        // The day gives both the date and the number, so day 5 becomes SJ-5. The closing true
        // marks a receipt; the invoice helper below leaves it out.
        return SavePurchaseInvoice(HomeVendor, D(2026, 3, day), QStringLiteral("SJ-%1").arg(day),
                                   [&](TdmAPInvoice& dm) {
                                       dm.GetFromPOs({orderNo});
                                       dm.SetLineQuantity(0, Amount(qty));
                                   },
                                   true);
    };
    // Four and then two of the ten sacks arrive, which leaves 10 - 4 - 2 = 4 for the order's last
    // bill.
    BilledReceipt = receipt(5, "4");
    OpenReceipt = receipt(8, "2");
    // 6 March: five sacks bought outright with 10% VAT on 30 days.
    const auto invoice = [&](int vendor, int day, const char* number, const std::function<void(TdmAPInvoice&)>& fill) {
        return SavePurchaseInvoice(vendor, D(2026, 3, day), QString::fromLatin1(number), fill);
    };
    TaxedInvoice = invoice(HomeVendor, 6, "INV-0306", [](TdmAPInvoice& dm) {
        dm.SetTermsID(1);
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Amount("5"));
        // Five at 6,000.55 make 30,002.75 before VAT, so the later payment of 10,000 with its 500
        // discount leaves the invoice partly open.
        dm.SetLinePrice(i, Amount("6000.55"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    // Copies the saved receipt instead of the order, so its four sacks aren't drawn from the order
    // a second time.
    ReceiptBill = invoice(HomeVendor, 7, "INV-0307", [&](TdmAPInvoice& dm) { dm.CopyReceiveItem(BilledReceipt); });
    // 9 March: the rest of the order billed with its freight.
    OrderBill = invoice(HomeVendor, 9, "INV-0309", [&](TdmAPInvoice& dm) { dm.GetFromPOs({orderNo}); });
    // 10 March: three cubic metres from abroad at 120.5 dollars, rate 15,000, with VAT.
    DollarInvoice = invoice(DollarVendor, 10, "US-0310", [](TdmAPInvoice& dm) {
        // At this rate the line's 3 x 120.5 = 361.5 dollars come to 5,422,500 rupiah before VAT.
        dm.SetRate(Amount("15000"));
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, Amount("3"));
        dm.SetLinePrice(i, Amount("120.5"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    OddInvoice = invoice(OddVendor, 12, "ON-100%_1", [](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Amount("2"));
        dm.SetLinePrice(i, Amount("1500"));
    });
    // 11 March: 10,000 of the taxed invoice paid with 500 discount and PPh 23 withheld.
    Payment = SaveVendorPayment(HomeVendor, "1101", D(2026, 3, 11), [&](TdmAPCheque& dm) {
        dm.SetChequeNo(QStringLiteral("CHQ-11"));
        dm.SetInvoicePayment(TaxedInvoice, Amount("10000"));
        dm.SetInvoiceDiscounts(TaxedInvoice, {{QStringLiteral("6201"), Amount("500"), 0, 0}});
        // Tax 3 is the seeded 2 percent withholding tax, not the VAT with ID 1 that the invoice
        // carries.
        dm.SetInvoicePPh23(TaxedInvoice, 3, QStringLiteral("BP-23/11"));
    });
    // 13 March: one sack of the taxed invoice and one of the odd vendor's returned.
    const auto giveBack = [&](int vendor, int invoiceID, int day) {
        return SavePurchaseReturn(vendor, D(2026, 3, day), invoiceID, [](TdmDebitMemo& dm) {
            // The argument picks the line on the source invoice; the result is the line's index on
            // the return, which the quantity call needs. Returning one sack leaves both invoices
            // only partly returned, four of five and one of two remaining.
            const int i = dm.AddSourceLine(1);
            dm.SetLineQuantity(i, Amount("1"));
        });
    };
    Return = giveBack(HomeVendor, TaxedInvoice, 13);
    OddReturn = giveBack(OddVendor, OddInvoice, 13);
}

} // namespace purchasereporttest
