/*
 * Builds the small company that the cash-and-bank and audit report tests read. SQL statements
 * supply accounts, terms and item settings, and everything else is saved through the program's own
 * data modules, so the ledger and audit rows come from real postings. The setup keeps the ids of
 * most saved documents in fixture fields, and its later steps use them: receipts pay earlier
 * invoices, and reconciliations tick earlier vouchers by number. Dates, amounts and posting order
 * are therefore fixed points that the tests' expected figures rest on.
 */
#include "CashBankFixture.h"

#include "core/UserPrivilage.h"
#include "ledger/BankReconcileDM.h"
#include "ledger/JVDM.h"
#include "ledger/JVForm.h"
#include "ledger/JVsFormDM.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "reports/other/OtherReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentForm.h"

#include <gtest/gtest.h>

namespace cashbanktest {

namespace {

// The statements depend on their order: accounts 1103 and 1104 are inserted before the updates
// that place them in the tree. LFT and RGT nest, so 1100 at 1 to 4 encloses 1101 at 2 to 3, and an
// account whose RGT is one above its LFT is a leaf.
const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', STARTDATE = '2026-01-01', FISCALYEAR = 2026, STARTMONTH = 1, COMPANYNAME = 'PT Kas Bank'",
    // Two rupiah banks of one name, told apart by their numbers only.
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1103', 'Bank Mandiri', 7, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1104', 'Bank Mandiri', 7, 1)",
    // The cash and bank accounts' places in the account tree (the payment windows offer leaves).
    "update GLACCNT set LFT = 1, RGT = 4 where GLACCOUNT = '1100'",
    "update GLACCNT set LFT = 2, RGT = 3 where GLACCOUNT = '1101'",
    "update GLACCNT set LFT = 5, RGT = 6 where GLACCOUNT = '1102'",
    "update GLACCNT set LFT = 7, RGT = 8 where GLACCOUNT = '1103'",
    "update GLACCNT set LFT = 9, RGT = 10 where GLACCOUNT = '1104'",
    "update GLACCNT set LFT = 11, RGT = 12 where GLACCOUNT = '1199'",
    "insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (1, 'n/30', '0', 0, 30)",
    "update ITEM set INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101', SALESGLACCNT = '4101' where ITEMNO in ('A', 'B')",
    "update ITEM set UNITPRICE = 1000, SALESGLACCNT = '4102' where ITEMNO = 'S'",
};

// Amounts are written as decimal text, so a value such as 45000.5 reaches Currency without passing
// through a floating-point literal.
Currency Cash(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

} // namespace

std::span<const char* const> CashBankTest::CompanySeed() const
{
    // The span points into an array of static storage, so it stays valid after the return.
    return Seed;
}

void CashBankTest::RegisterForms()
{
    ReportCompanyTest::RegisterForms();
    // Repeating this registration adds no class; the class tests call it a second time and compare
    // the counts.
    RegisterOtherReports();
    // The voucher and receipt windows the reports' lines open.
    RegisterJournalVoucherForms();
    RegisterReceiptForms();
}

// The argument is the text of the SET clause, column assignments separated by commas, and it
// changes user 1 only, the clerk the fixture's documents are posted under.
void CashBankTest::SetClerkRights(const char* setList)
{
    ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(setList)));
    // The reload follows the commit so that it reads the rights just written.
    GetUserPrivilage()->Reload();
}

// Saves a new bank voucher and returns its id. Kind 3 brings money into the bank and kind 2 pays
// it out; the line amounts are given as positive numbers in both cases, in the bank's own
// currency.
int CashBankTest::BankVoucher(int kind, const char* bank, TDateTime date, const char* number, const char* payee,
                              std::initializer_list<Line> lines, bool voided)
{
    auto m = std::make_unique<TdmJV>(nullptr, kind, 1, -1, nullptr, Db.get());
    m->AttachDatabase();
    // An id of -1 opens a new voucher; an existing id opens that voucher for change, as the setup
    // does later.
    m->OpenVoucher(-1);
    // With the handler cleared and confirmation off, typing a number of one's own raises no
    // question that a test could not answer.
    m->NumberGenerator()->OnConfirmChange = nullptr;
    m->NumberGenerator()->ConfirmRequired = false;
    m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
    m->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(bank));
    m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QLatin1String(number));
    // Without a payee the field is left alone and the description below reads "Bukti kas".
    if (payee)
        m->tblJV.FieldByName(QStringLiteral("PAYEE"))->SetAsString(QString::fromUtf8(payee));
    m->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Bukti %1").arg(QString::fromUtf8(payee ? payee : "kas")));
    Currency total;
    for (const Line& l : lines)
        total += Cash(l.Amount);
    // The header amount is the sum of the lines: 300,000 + 200,000 + 45,000.50 gives 545,000.50
    // for the first payment.
    m->SetTypedAmount(total);
    if (voided)
        m->tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"))->SetAsInteger(1);
    for (const Line& l : lines) {
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
        m->tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(Cash(l.Amount));
        m->tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QString::fromUtf8(l.Description));
        m->tblJVDet.Post();
    }
    m->Save();
    // Read after saving, since the voucher was opened without an id.
    return m->JVID();
}

int CashBankTest::Reconcile(const char* account, TDateTime date, const char* bankBalance, std::initializer_list<const char*> cleared)
{
    auto m = std::make_unique<TdmBankReconcile>(nullptr, Db.get(), -1, QLatin1String(account), 1);
    m->SetEventsEnabled(false);
    m->ConnectDatabase();
    m->OpenReconcile(-1, QLatin1String(account));
    // Edit is called only from browse state, so a record already being inserted or edited carries
    // on as it is.
    if (m->TblBankReconcile.State() == TDataSetState::dsBrowse)
        m->TblBankReconcile.Edit();
    m->TblBankReconcile.FieldByName(QStringLiteral("LASTPOSTEDDATE"))->SetAsDateTime(date);
    for (const char* number : cleared) {
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a
        // function that returns an int.
        EXPECT_TRUE(m->TblBankRecDet.Locate(QStringLiteral("NUMBER"), Variant(QString::fromLatin1(number)))) << number;
        // Acts on the row that Locate has just made current, so the two calls belong together.
        m->ToggleCurrent(1);
    }
    if (m->TblBankReconcile.State() == TDataSetState::dsBrowse)
        m->TblBankReconcile.Edit();
    m->TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->SetAsCurrency(Cash(bankBalance));
    m->SaveReconcile();
    return m->ReconcileID();
}

void CashBankTest::SetUp()
{
    ReportCompanyTest::SetUp();
    using namespace testsupport::reportcompany;
    // January 2026. The opening cash: 10,000,000 into the cash account, 5,000,000 into each
    // Mandiri account, 1,000 dollars into the dollar bank.
    OpeningCash = BankVoucher(3, "1101", D(2026, 1, 1), "KM-01", "Modal", {{"3101", "10000000", "Setoran modal"}});
    BankVoucher(3, "1103", D(2026, 1, 1), "KM-02", "Modal", {{"3101", "5000000", "Setoran modal"}});
    BankVoucher(3, "1104", D(2026, 1, 1), "KM-03", "Modal", {{"3101", "5000000", "Setoran modal"}});
    BankVoucher(3, "1102", D(2026, 1, 1), "KM-04", "Modal", {{"3101", "1000", "Setoran modal"}});
    // Other payments of several lines, one through the dollar bank; an apostrophe in the payee.
    Payment1 = BankVoucher(2, "1101", D(2026, 1, 5), "KK-05", "Toko O'Neil",
                           {{"6201", "300000", "Alat tulis"}, {"6101", "200000", "Ongkos kirim"}, {"6201", "45000.5", "Materai"}});
    Payment2 = BankVoucher(2, "1102", D(2026, 1, 8), "KK-06", "Overseas Agent", {{"6201", "50", "Licence"}, {"6101", "25.5", "Courier"}});
    Deposit1 = BankVoucher(3, "1101", D(2026, 1, 10), "KM-07", "Penyewa", {{"4102", "1000000", "Sewa gudang"}, {"4401", "150000", "Ongkos angkut"}});
    MandiriDeposit = BankVoucher(3, "1103", D(2026, 1, 12), "KM-08", "Penyewa Mandiri", {{"4102", "500000", "Sewa ruko"}});
    MandiriPayment = BankVoucher(2, "1104", D(2026, 1, 13), "KK-09", "Pemasok Mandiri", {{"6201", "100000", "Perbaikan"}});
    // Open invoices in two currencies.
    HomeInvoice = SaveSalesInvoice(HomeCustomer, D(2026, 1, 3), "SI-0103", [](TdmARInvoice& dm) {
        dm.SetTermsID(1);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Cash("2"));
        dm.SetLinePrice(i, Cash("1000000"));
        dm.SetLineTaxCodes(i, QString());
    });
    DollarInvoice = SaveSalesInvoice(DollarCustomer, D(2026, 1, 6), "SI-0106", [](TdmARInvoice& dm) {
        // At this rate the invoice's 120.25 dollars come to 1,803,750 rupiah.
        dm.SetRate(Cash("15000"));
        dm.SetTermsID(1);
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Cash("1"));
        dm.SetLinePrice(i, Cash("120.25"));
        dm.SetLineTaxCodes(i, QString());
    });
    HomeBill = SavePurchaseInvoice(HomeVendor, D(2026, 1, 4), QStringLiteral("PI-0104"), [](TdmAPInvoice& dm) {
        dm.SetTermsID(1);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Cash("10"));
        dm.SetLinePrice(i, Cash("50000"));
    });
    DollarBill = SavePurchaseInvoice(DollarVendor, D(2026, 1, 7), QStringLiteral("PI-0107"), [](TdmAPInvoice& dm) {
        dm.SetRate(Cash("15000"));
        const int i = dm.AppendLine(QStringLiteral("B"));
        // Three at 120.50 make 361.50 dollars, or 5,422,500 rupiah at the rate above.
        dm.SetLineQuantity(i, Cash("3"));
        dm.SetLinePrice(i, Cash("120.5"));
    });
    // Four sacks of the goods sold.
    GoodsSale = SaveSalesInvoice(HomeCustomer, D(2026, 1, 15), "SI-0115", [](TdmARInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, Cash("4"));
        dm.SetLinePrice(i, Cash("80000"));
        dm.SetLineTaxCodes(i, QString());
    });
    // Post-dated cheques: a receipt of 20 January due 15 February, a payment of 21 January due
    // 10 February.
    Receipt = SaveReceipt(HomeCustomer, D(2026, 1, 20), [&](TdmARPayment& dm) {
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetChequeNo(QStringLiteral("BG-0215"));
        dm.SetChequeDate(D(2026, 2, 15));
        // Pays part of the 2,000,000 invoice, leaving 1,500,000 open; the invoice must already be
        // saved for its id to be known here.
        dm.SetInvoicePayment(HomeInvoice, Cash("500000"));
    });
    VendorPayment = SaveVendorPayment(HomeVendor, "1101", D(2026, 1, 21), [&](TdmAPCheque& dm) {
        dm.SetChequeNo(QStringLiteral("CHQ-0210"));
        dm.SetChequeDate(D(2026, 2, 10));
        // The bill is 10 at 50,000, so 300,000 of its 500,000 stays open.
        dm.SetInvoicePayment(HomeBill, Cash("200000"));
    });
    // A voucher posted to the inventory account: the difference between the account and the goods.
    InventoryVoucher = Voucher("JV-INV", D(2026, 1, 25), {{"1301", "75000", 0}, {"3101", "-75000", 0}});
    // A voucher made, changed and deleted.
    ChangedVoucher = Voucher("JV-EDIT", D(2026, 1, 26), {{"6201", "1000", 0}, {"3101", "-1000", 0}});
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, 1, ChangedVoucher, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(ChangedVoucher);
        m->tblJVDet.First();
        m->tblJVDet.Edit();
        // Debit and credit both go from 1,000 to 1,500 so that the voucher still balances. The
        // audit test expects these changed amounts under the deletion.
        m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(Cash("1500"));
        m->tblJVDet.Post();
        m->tblJVDet.Next();
        m->tblJVDet.Edit();
        m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(Cash("1500"));
        m->tblJVDet.Post();
        m->Save();
    }
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        // The audit tests find this deletion by the highest GLHISTID in AUDIT, so a ledger posting
        // added to the setup after this voucher would make them pick the wrong rows.
        EXPECT_TRUE(list.DeleteVoucher(ChangedVoucher));
    }
    // Two reconciliations of the cash account: 15 January clears the opening and the first
    // payment, 31 January the deposit.
    const QString payment1No = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(Payment1)).value(0);
    const QString deposit1No = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(Deposit1)).value(0);
    const QString openingNo = Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(OpeningCash)).value(0);
    // These arrays own the characters that the constData pointers refer to and must outlive both
    // reconciliations.
    const QByteArray p1 = payment1No.toLatin1(), d1 = deposit1No.toLatin1(), o1 = openingNo.toLatin1();
    // The cleared items come to 10,000,000 - 545,000.50 = 9,454,999.50, so the stated bank balance
    // lies 4,999.50 below them.
    FirstReconcile = Reconcile("1101", D(2026, 1, 15), "9450000", {o1.constData(), p1.constData()});
    // The deposit of 1,150,000 raises the cleared total to 10,604,999.50, which is 95,000.50 below
    // the stated balance.
    SecondReconcile = Reconcile("1101", D(2026, 1, 31), "10700000", {d1.constData()});
    LoadCompanyData();
}

} // namespace cashbanktest
