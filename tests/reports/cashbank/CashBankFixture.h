#pragma once
// The program side of the cash-and-bank and audit report tests: a signed-in clerk with the bank,
// payment, deposit, reconciliation and financial report rights over the ledger company, with two
// more rupiah banks of the same name, and the company's documents made through the data modules
// as clerks make them: other payments and deposits of several lines through a rupiah and a dollar
// bank, open sales and purchase invoices in two currencies, a customer receipt and a vendor
// payment with post-dated cheques, goods bought and sold, a voucher posted to the inventory
// account, two reconciliations of the cash account and a voucher made, changed and deleted while
// the audit trail is on.

#include "support/ReportCompanyTest.h"

#include <QtCore/QString>

namespace cashbanktest {

class CashBankTest : public testsupport::ReportCompanyTest {
protected:
    const char* ClerkRights() const override
    {
        return "BANKBOOK = 1, OPC = 1, OPE = 1, OPR = 1, ODC = 1, ODE = 1, ODR = 1, BRR = 1, BRC = 1, BRE = 1, "
               "FINANCIALREPORTR = 1, JVC = 1, JVE = 1, JVD = 1, SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, "
               "CASHRECEIVEE = 1, PURCHASEC = 1, PURCHASEE = 1, MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, USERLEVEL = 0";
    }
    std::span<const char* const> CompanySeed() const override;
    void RegisterForms() override;
    void SetUp() override;
    // The clerk's rights become the SET list given (the privileges are read again).
    void SetClerkRights(const char* setList);

    struct Line {
        const char* Account;
        const char* Amount;
        const char* Description;
    };
    // An other payment (kind 2) or deposit (kind 3) of the number through the bank, its lines as
    // typed; void: saved with its void box ticked.
    int BankVoucher(int kind, const char* bank, TDateTime date, const char* number, const char* payee, std::initializer_list<Line> lines,
                    bool voided = false);
    // A reconciliation of the account on the statement date with the entered bank balance, the
    // movements of the numbers cleared.
    int Reconcile(const char* account, TDateTime date, const char* bankBalance, std::initializer_list<const char*> cleared);

    // The documents' ids.
    int OpeningCash = 0, Payment1 = 0, Payment2 = 0, Deposit1 = 0, MandiriDeposit = 0, MandiriPayment = 0;
    int HomeInvoice = 0, DollarInvoice = 0, HomeBill = 0, DollarBill = 0, GoodsBill = 0, GoodsSale = 0;
    int Receipt = 0, VendorPayment = 0, InventoryVoucher = 0, ChangedVoucher = 0;
    int FirstReconcile = 0, SecondReconcile = 0;

    // The voucher's number.
    QString Number(int jvid) { return Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(jvid)).value(0); }
    // The printed rows as one text.
    static QString Joined(const QStringList& rows) { return rows.join(u'\n'); }
    static QString SqlDate(TDateTime d) { return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d); }
};

} // namespace cashbanktest
