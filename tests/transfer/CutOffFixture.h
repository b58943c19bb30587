#pragma once
// A cut-off between two files of one temporary folder: the company (seeded with the ledger
// fixture's chart, currencies, persons, items and warehouses) and a new file with the bare
// structure, and the run's context over both.

#include "transfer/CutOffContext.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace cutofftest {

// Connection data for files on this computer (embedded engine).
TDBInfo LocalInfo(const QString& databaseName);

// The rows of a statement on a file in a connection of its own, columns joined with '|'.
QStringList Rows(const QString& path, const QString& sql);
QString Scalar(const QString& path, const QString& sql);
void Exec(const QString& path, const QStringList& statements);
// The statement as another user would run it, not waiting for rows held by others.
void ExecNoWait(const QString& path, const QString& sql);
// A file with the structure of a company and nothing in it.
void CreateBareCompany(const QString& path);

class CutOffTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The context over the company and the new file (made bare and connected, its transaction
    // started).
    void OpenContext(bool withNewFile = true);

    testsupport::TempCompany Company;
    QString OldPath;
    QString NewPath;
    std::unique_ptr<TReffCutOff> Context;
};

// One line of a voucher: debit positive, credit negative, in the account's currency (the dollar
// bank's and the dollar receivable's in dollars).
struct VoucherLine {
    const char* account;
    const char* amount;
    int dept = 0;
    int project = 0;
    int person = 0;
};

// The company with a year of books written through the voucher module: sales and expenses on a
// department and a project, a dollar bank, a customer's and a vendor's balance.
class CutOffBooksTest : public CutOffTest {
protected:
    void SetUp() override;
    // A voucher saved through the voucher module, as a clerk enters it.
    void Voucher(const QDate& date, std::initializer_list<VoucherLine> lines);
    void Books();
    // What both files must agree on at the date, read by plain statements: the trial balance
    // per account, the year's profit and loss per project and department, every person's balance.
    static QStringList Balances(const QString& path, const QDate& date);
    // Stock written as a clerk writes it: an adjustment of one line (no value keeps the
    // quantity's cost), a transfer of one item.
    void Adjust(const QDate& date, int warehouse, const char* item, int quantity, const char* value = nullptr);
    void Transfer(const QDate& date, int from, int to, const char* item, int quantity);
    // Two items in three warehouses, bought at changing costs, issued and moved before 30 June.
    void Stock();
    // What the two files must agree on for the items: quantity per warehouse, quantity and value
    // on hand, and the cost of taking 1, 5, 9 and all units at the date (the cost layers).
    static QStringList ItemState(const QString& path, const QDate& date);

    // Sales written as a clerk writes them, before 30 June 2026: rupiah invoices of the first and
    // both taxes, a dollar invoice with its tax, an untaxed dollar invoice, receipts in part
    // (withholding PPh 23, a discount, a fiscal receipt of a dollar invoice's tax) and one in
    // full, and an overpayment of which a later receipt uses a part. The invoice numbers are SI-1
    // to SI-5.
    void SalesBooks();
    // The clerk's rights, the taxes (10% and 20% sales taxes, 2% PPh 23) and the service item
    // the sales documents take.
    void SalesSetup();
    // A sales invoice of the service item at a date: quantity, price and the taxes it carries
    // ("P" the first, "PB" both, "" none); its id.
    int SalesInvoice(const char* number, int customer, const QDate& date, const char* quantity, const char* price,
                     const char* taxCodes, const char* rate = nullptr);
    // A receipt at a date paying the invoice that much (fiscal: of its tax part), with PPh 23
    // withheld and a discount when asked.
    void SalesReceipt(const char* number, int customer, const QDate& date, int invoice, const char* amount, bool fiscal = false,
                      bool pph23 = false, const char* discount = nullptr);
    // Every invoice owing at the date in either figure, by plain statements: number, customer,
    // owing and fiscal owing.
    static QStringList Owings(const QString& path, const QDate& date);
    struct InvoiceOwing {
        QString Number;
        int Customer = 0;
        int CurrencyId = 0;
        Currency Owing;
        Currency OwingDC;
    };
    // Every sales invoice by the date with its owing there (each asked on its own).
    static std::vector<InvoiceOwing> InvoiceOwings(const QString& path, const QDate& date);
    // The receivable accounts at the date against what the invoices owe: the rupiah receivable's
    // balance less the rupiah invoices' owing and the dollar invoices' tax part, the dollar
    // receivable's dollars less the dollar invoices' owing, each with the overpayments left on it
    // added back (both 0 when they agree).
    static QStringList ReceivableAgainstOwing(const QString& path, const QDate& date);
    // The ledger at the date per account (the dollars of the dollar accounts beside the rupiah:
    // what a document in dollars posts on a rupiah account in dollars is no balance of it) and
    // every person's balance.
    static QStringList Ledger(const QString& path, const QDate& date);
};

} // namespace cutofftest
