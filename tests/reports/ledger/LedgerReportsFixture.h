#pragma once
// A company for the ledger reports, made through the data modules as a bookkeeper makes it: a
// chart of three levels typed into the account card with opening balances, a department, journal
// vouchers (one with a credit-only line to a department), an other payment and an other deposit,
// a sales invoice and a purchase invoice with tax and discounts each paid in part on the spot, a
// customer receipt and a vendor payment, and an account without a name. The reports are built as the program builds them and printed
// by the report generator; what they print is compared with plain sums over GLHIST.

#include "support/ReportProgramTest.h"

#include <initializer_list>

namespace ledgerreporttest {

class LedgerReportsTest : public testsupport::ReportProgramTest {
protected:
    // The company's home currency and its year.
    void SeedCompany() override;
    void RegisterForms() override;
    const char* ClerkRights() const override { return "COAC = 1, COAE = 1, COAR = 1, JVC = 1, JVE = 1, JVR = 1, OPC = 1, OPE = 1, "
                                                      "ODC = 1, ODE = 1, FINANCIALREPORTR = 1, DEPTC = 1, DEPTE = 1, SALESC = 1, SALESE = 1, PURCHASEC = 1, PURCHASEE = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1"; }

    // The company's accounts and documents.
    void BuildCompany();
    void SaleWithTaxAndDiscount();
    void PurchaseWithTaxAndDiscount();
    void ReceiptAndPayment();
    void NewAccount(const char* no, const char* name, int type, const char* parent, const char* opening = nullptr);
    // A voucher of the kind (1 journal, 2 payment, 3 deposit) on the date with the lines
    // (account, amount: positive a debit, negative a credit; department 0 none; the customer or
    // vendor of a receivable or payable line, 0 none).
    struct Line {
        const char* Account;
        const char* Amount;
        int Dept = 0;
        int Subsidiary = 0;
    };
    int SaveVoucher(int kind, const char* date, const char* bank, std::initializer_list<Line> lines);

    static QStringList Cells(const QString& row);
    // The printed row whose first cell is the text.
    static QStringList RowOf(const QStringList& rows, const QString& first);
};

} // namespace ledgerreporttest
