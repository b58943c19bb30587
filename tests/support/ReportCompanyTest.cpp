/*
 * Seeds the company the report tests run on and saves its documents through the program's own data
 * modules. Apart from the voucher builder, each builder opens a local data module on Db, sets the
 * person and dates, lets the caller's fill add the rest, saves, and returns the id from the saved
 * header. SeedCompany has to run first, since the builders take customers, vendors and accounts by
 * their keys. LoadCompanyData comes after the documents it should reflect.
 */
#include "support/ReportCompanyTest.h"

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseForms.h"
#include "reports/generator/ReportPriview.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/SalesForms.h"
#include "sales/SalesOrderDM.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

namespace testsupport {

void ReportCompanyTest::SeedCompany()
{
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    // A transaction may already be open on entry; it is then reused, and the commit below ends it
    // too.
    if (!Tr->InTransaction())
        Tr->StartTransaction();
    ledgertest::LedgerTest::SeedCompany(q);
    // The test's rows go in after the ledger company's, so they can refer to or change rows
    // already there.
    for (const char* s : CompanySeed())
        ExecSQLValues(q, QString::fromLatin1(s));
    q.Close();
    // The builders hand their data modules Db but not Tr, so the seeded rows must be committed
    // before another transaction can see them. A new transaction is started at once, leaving Tr
    // active for the caller as it was during seeding.
    Tr->Commit();
    Tr->StartTransaction();
}

void ReportCompanyTest::RegisterForms()
{
    // As the program starts: the purchase side registers the person-balance query objects too.
    RegisterPurchaseForms();
    RegisterSalesForms();
}

void ReportCompanyTest::LoadCompanyData()
{
    auto company = TKestrovaGlobalData::Create<TCompanyData>();
    // Filled before it is handed over, so the program's company data is replaced by a loaded
    // object; ownership moves with it.
    company->Reload();
    SetCompanyData(std::move(company));
}

int ReportCompanyTest::SaveSalesInvoice(int customer, TDateTime date, const char* number, const std::function<void(TdmARInvoice&)>& fill)
{
    TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetCustomerID(customer);
    dm.SetInvoiceDate(date);
    // Null leaves the module's own EnteredInvoiceNo alone; without the test, fromLatin1 would turn
    // null into an empty string and overwrite it.
    if (number)
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
    // Runs after customer and date are set, so fill can build on them or replace them.
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().ARInvoiceID;
}

int ReportCompanyTest::SaveSalesOrder(int customer, TDateTime date, const std::function<void(TdmSalesOrder&)>& fill)
{
    TdmSalesOrder dm(nullptr, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.Open(-1);
    dm.SetCustomerID(customer);
    dm.SetDate(date);
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().ID;
}

// The three saves must keep this order, because each later document is made from the ids of the
// earlier ones. With amount "1000" and paidDown "300", the order has one line of 1 x 1000, the
// down-payment invoice has its line priced 300, and the last invoice copies the order and applies
// that down payment. The first two share the date ordered.
ReportCompanyTest::UsedDownPayment ReportCompanyTest::SaveUsedDownPayment(int customer, const char* account, TDateTime ordered, const char* amount,
                                                                          const char* paidDown, TDateTime invoiced)
{
    UsedDownPayment u;
    u.Order = SaveSalesOrder(customer, ordered, [&](TdmSalesOrder& dm) {
        const int i = dm.AppendLine(QStringLiteral("S"));
        dm.SetLineQuantity(i, Amount("1"));
        dm.SetLinePrice(i, Amount(amount));
        dm.SetDPAccount(QLatin1String(account));
    });
    u.DownPayment = SaveSalesInvoice(customer, ordered, nullptr, [&](TdmARInvoice& dm) {
        dm.CreateDPInvoiceFromOrder(u.Order);
        dm.SetLinePrice(0, Amount(paidDown));
    });
    u.Invoice = SaveSalesInvoice(customer, invoiced, nullptr, [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(u.Order);
        dm.UseDPInvoices({u.DownPayment});
    });
    return u;
}

int ReportCompanyTest::SaveReceipt(int customer, TDateTime date, const std::function<void(TdmARPayment&)>& fill)
{
    TdmARPayment dm(nullptr, Db.get(), nullptr, -1, 1);
    dm.OpenData();
    dm.SetCustomerID(customer);
    dm.SetChequeDate(date);
    dm.SetPaymentDate(date);
    fill(dm);
    // Must follow fill, since the total depends on what fill enters; a cheque amount set inside
    // fill is overwritten here.
    dm.SetChequeAmountToTotal();
    dm.SaveAndCommit();
    return dm.Header().PaymentID;
}

int ReportCompanyTest::SaveSalesReturn(int customer, TDateTime date, int invoice, const std::function<void(TdmCreditMemo&)>& fill)
{
    TdmCreditMemo dm(nullptr, 1, nullptr, Db.get());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    dm.OpenReturn(-1);
    dm.SetCustomerID(customer);
    dm.SetInvoiceDate(date);
    // The returned invoice is set before fill, so fill can work on a return already tied to it.
    dm.SetInvoiceID(invoice);
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().ARRefundID;
}

int ReportCompanyTest::SavePurchaseInvoice(int vendor, TDateTime date, const QString& number, const std::function<void(TdmAPInvoice&)>& fill,
                                           bool receiving)
{
    TdmAPInvoice dm(nullptr, receiving, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenInvoice(-1);
    dm.SetVendorID(vendor);
    dm.SetInvoiceDate(date);
    dm.SetInvoiceNo(number);
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().APInvoiceID;
}

// Unlike SaveReceipt, this sets no cheque amount after fill.
int ReportCompanyTest::SaveVendorPayment(int vendor, const char* bank, TDateTime date, const std::function<void(TdmAPCheque&)>& fill)
{
    TdmAPCheque dm(nullptr, Db.get(), nullptr, -1, 1);
    dm.ConnectDatabase();
    dm.SetVendorID(vendor);
    dm.SetBankAccount(QLatin1String(bank));
    dm.SetPaymentDate(date);
    dm.SetChequeDate(date);
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().ChequeID;
}

int ReportCompanyTest::SavePurchaseReturn(int vendor, TDateTime date, int invoice, const std::function<void(TdmDebitMemo&)>& fill)
{
    TdmDebitMemo dm(nullptr, -1, 1, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.SetVendorID(vendor);
    dm.SetInvoiceDate(date);
    dm.SetInvoiceID(invoice);
    fill(dm);
    dm.SaveAndCommit();
    return dm.Header().APReturnID;
}

// Writes the voucher's header fields, then one detail row per line. Debits and credits are not
// totalled here, so balancing the lines is up to the caller.
int ReportCompanyTest::Voucher(const char* number, TDateTime date, std::initializer_list<VoucherLine> lines)
{
    auto m = std::make_unique<TdmJV>(nullptr, 1, 1, -1, nullptr, Db.get());
    m->AttachDatabase();
    m->OpenVoucher(-1);
    m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
    m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QLatin1String(number));
    for (const VoucherLine& l : lines) {
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QLatin1String(l.Account));
        const Currency a = Amount(l.Amount);
        // The sign picks the column and the stored value is never negative: "250" becomes DEBIT
        // 250, "-250" becomes CREDIT 250, and zero goes to DEBIT.
        if (a >= Currency())
            m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
        // Person 0 means no person, and SUBSIDIARY is then left unset.
        if (l.Person)
            m->tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.Person);
        m->tblJVDet.Post();
    }
    m->Save();
    return m->JVID();
}

} // namespace testsupport
