#include "PurchaseReportsFixture.h"

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/ReportPrintout.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "purchase/PurchaseForms.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

namespace purchasereporttest {

namespace {

Currency PC(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

const char* const PurchaseReportSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01', "
    "COMPANYNAME = 'PT Pembelian'",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'PPh 23 payable', 14, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', 'Order down payments', 8, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2401', 'PPh 23')",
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

void PurchaseReportsTest::SetUp()
{
    ProgramCompanyTest::SetUp();
    Indonesian = std::make_unique<testsupport::ScopedIndonesianMessages>();
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ledgertest::LedgerTest::SeedCompany(q);
        for (const char* s : PurchaseReportSeed)
            ExecSQLValues(q, QString::fromLatin1(s));
        q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    AddUser(1, QStringLiteral("BUDI"), 2);
    ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(ClerkRights())));
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
    SetMainWindowHandle(MainHandle);
    RegisterShowPageForms(CreateRegisterShowPage());
    if (TRegisterObject::Instance().Count() == 0)
        RegisterBusinessObjects();
    RegisterPurchaseForms();
    InstallReportFramework();
    InstallReportGenerator();
    testsupport::RecordShownErrors(Errors);
}

void PurchaseReportsTest::TearDown()
{
    SetApplicationExceptionHandler({});
    testsupport::DeleteOpenForms();
    TfrmReportPriview::SetExportFileAsker({});
    SetReportPreviewService({});
    LastReport.reset();
    LastGenerator.reset();
    FreeRegisterShowPage();
    SetMainWindowHandle(0);
    UnregisterWindow(MainHandle);
    FreeUserPrivilage();
    Indonesian.reset();
    ProgramCompanyTest::TearDown();
}

void PurchaseReportsTest::BuildCompany()
{
    // 3 March: ten sacks asked for.
    {
        TDMRequisition dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenRequisition(-1);
        dm.SetReqDate(D(2026, 3, 3));
        dm.SetDescription(QStringLiteral("Semen untuk gudang"));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, PC("10"));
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
        dm.SetFreight(PC("25000"));
        dm.SetFreightAccnt(QStringLiteral("6101"));
        dm.SetDPAccount(QStringLiteral("1503"));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, PC("10"));
        dm.SetLinePrice(i, PC("5000"));
        dm.SaveAndCommit();
        Order = dm.Header().POID;
        orderNo = dm.Header().PONo;
    }
    {
        TdmAPCheque dm(nullptr, Db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.OpenCheque(-1);
        dm.SetVendorID(HomeVendor);
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetPaymentDate(D(2026, 3, 4));
        dm.SetChequeDate(D(2026, 3, 4));
        dm.SetOrderDownPayment(Order, PC("10000"));
        dm.SaveAndCommit();
    }
    // 5 and 8 March: four and two sacks received; the first receipt is billed on 7 March.
    const auto receipt = [&](int day, const char* qty) {
        TdmAPInvoice dm(nullptr, true, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(HomeVendor);
        dm.SetInvoiceDate(D(2026, 3, day));
        dm.SetInvoiceNo(QStringLiteral("SJ-%1").arg(day));
        dm.GetFromPOs({orderNo});
        dm.SetLineQuantity(0, PC(qty));
        dm.SaveAndCommit();
        return dm.Header().APInvoiceID;
    };
    BilledReceipt = receipt(5, "4");
    OpenReceipt = receipt(8, "2");
    // 6 March: five sacks bought outright with 10% VAT on 30 days.
    const auto invoice = [&](int vendor, int day, const char* number, const std::function<void(TdmAPInvoice&)>& fill) {
        TdmAPInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(D(2026, 3, day));
        dm.SetInvoiceNo(QString::fromLatin1(number));
        fill(dm);
        dm.SaveAndCommit();
        return dm.Header().APInvoiceID;
    };
    TaxedInvoice = invoice(HomeVendor, 6, "INV-0306", [](TdmAPInvoice& dm) {
        dm.SetTermsID(1);
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, PC("5"));
        dm.SetLinePrice(i, PC("6000.55"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    ReceiptBill = invoice(HomeVendor, 7, "INV-0307", [&](TdmAPInvoice& dm) { dm.CopyReceiveItem(BilledReceipt); });
    // 9 March: the rest of the order billed with its freight.
    OrderBill = invoice(HomeVendor, 9, "INV-0309", [&](TdmAPInvoice& dm) { dm.GetFromPOs({orderNo}); });
    // 10 March: three cubic metres from abroad at 120.5 dollars, rate 15,000, with VAT.
    DollarInvoice = invoice(DollarVendor, 10, "US-0310", [](TdmAPInvoice& dm) {
        dm.SetRate(PC("15000"));
        dm.SetTaxes(1, 0);
        const int i = dm.AppendLine(QStringLiteral("B"));
        dm.SetLineQuantity(i, PC("3"));
        dm.SetLinePrice(i, PC("120.5"));
        dm.SetLineTaxCodes(i, QStringLiteral("P"));
    });
    OddInvoice = invoice(OddVendor, 12, "ON-100%_1", [](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, PC("2"));
        dm.SetLinePrice(i, PC("1500"));
    });
    // 11 March: 10,000 of the taxed invoice paid with 500 discount and PPh 23 withheld.
    {
        TdmAPCheque dm(nullptr, Db.get(), nullptr, -1, 1);
        dm.ConnectDatabase();
        dm.OpenCheque(-1);
        dm.SetVendorID(HomeVendor);
        dm.SetBankAccount(QStringLiteral("1101"));
        dm.SetPaymentDate(D(2026, 3, 11));
        dm.SetChequeDate(D(2026, 3, 11));
        dm.SetChequeNo(QStringLiteral("CHQ-11"));
        dm.SetInvoicePayment(TaxedInvoice, PC("10000"));
        dm.SetInvoiceDiscounts(TaxedInvoice, {{QStringLiteral("6201"), PC("500"), 0, 0}});
        dm.SetInvoicePPh23(TaxedInvoice, 3, QStringLiteral("BP-23/11"));
        dm.SaveAndCommit();
        Payment = dm.Header().ChequeID;
    }
    // 13 March: one sack of the taxed invoice and one of the odd vendor's returned.
    const auto giveBack = [&](int vendor, int invoiceID, int day) {
        TdmDebitMemo dm(nullptr, -1, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.SetVendorID(vendor);
        dm.SetInvoiceDate(D(2026, 3, day));
        dm.SetInvoiceID(invoiceID);
        const int i = dm.AddSourceLine(1);
        dm.SetLineQuantity(i, PC("1"));
        dm.SaveAndCommit();
        return dm.Header().APReturnID;
    };
    Return = giveBack(HomeVendor, TaxedInvoice, 13);
    OddReturn = giveBack(OddVendor, OddInvoice, 13);
}

QStringList PurchaseReportsTest::Printed(TNvxReport& r)
{
    const QStringList rows = testsupport::PrintReportDefinition(r.SaveDefinition(), Db.get(), LastGenerator, LastReport, LastSql);
    LastBodyColumns = LastGenerator->BodyColumnNames;
    return rows;
}

QStringList PurchaseReportsTest::RowWith(const QStringList& rows, const QString& cell)
{
    for (const QString& row : rows) {
        const QStringList cells = testsupport::ReportRowCells(row);
        if (cells.contains(cell))
            return cells;
    }
    return {};
}

QStringList PurchaseReportsTest::Rows(const QString& sql)
{
    return testsupport::RowsAfterCommit(*Db, *Tr, sql);
}

} // namespace purchasereporttest
