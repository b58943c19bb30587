#pragma once
// The ledger company of the report tests with trade on it, made through the data modules: a
// chart of three levels with rupiah and dollar accounts, a rupiah sales invoice and bill with tax
// and line discounts, their receipt and payment, a dollar customer's invoice and a dollar
// vendor's bill revalued by the March period end at 15,500 and settled in April at 15,800, and
// journal vouchers whose numbers hold "_" and a letter in its place.

#include "LedgerReportsFixture.h"

#include <utility>

class TdmAPInvoice;
class TdmARInvoice;

namespace ledgerreporttest {

class TradingLedgerTest : public LedgerReportsTest {
protected:
    const char* ClerkRights() const override
    {
        return "COAC = 1, COAE = 1, COAR = 1, JVC = 1, JVE = 1, JVD = 1, JVR = 1, OPC = 1, OPE = 1, ODC = 1, ODE = 1, "
               "FINANCIALREPORTR = 1, DEPTC = 1, DEPTE = 1, DEPTR = 1, SALESC = 1, SALESE = 1, CASHRECEIVEC = 1, "
               "CASHRECEIVEE = 1, PURCHASEC = 1, PURCHASEE = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1";
    }
    void BuildTradingCompany();
    void Account(const char* no, const char* name, int type, const char* parent, int currency = 1);
    // A journal voucher of the number and date: (account, amount) lines, debit positive.
    int Voucher(const char* number, const char* date, std::initializer_list<Line> lines);
    void RunPeriodEnd(TDateTime date, const char* dollarRate);
    // A new invoice or bill of the person and date (at the rate, when given).
    void OpenSale(TdmARInvoice& sale, int customer, TDateTime date, const char* rate);
    void OpenBill(TdmAPInvoice& bill, int vendor, TDateTime date, const char* rate);
    // The invoice received, the bill paid, into or from the bank (at the rate, when given): the
    // document's key and its journal.
    std::pair<int, int> Receive(int customer, int invoiceID, const char* bank, TDateTime date, const char* rate);
    std::pair<int, int> Pay(int vendor, int billID, Currency amount, const char* bank, TDateTime date, const char* rate);

    // The documents and their journals.
    int SaleID = 0, SaleGL = 0, BillID = 0, BillGL = 0, ReceiptGL = 0, PaymentGL = 0;
    int DollarSaleID = 0, DollarBillID = 0, DollarReceiptID = 0, DollarReceiptGL = 0, DollarPaymentID = 0,
        DollarPaymentGL = 0;
    QString SaleNo, UnderscoreJV = QStringLiteral("JV_01"), LetterJV = QStringLiteral("JVA01");
};

} // namespace ledgerreporttest
