#pragma once
// The sales invoice of the benches that save one: a company with five stock items and a taxed
// customer, the invoice module of a clerk's open window saving invoices of five lines, the same
// rows written by raw statements on the client library's object API, and the columns two sides
// cannot write alike.
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/LedgerFixture.h"
#include "sales/ARInvoiceDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QStringList>

namespace salesinvoicebench {

constexpr int Lines = 5;
inline const TDateTime InvDate = EncodeDate(2026, 3, 5);

inline QString ItemOf(int i) { return QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')); }

inline void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    const char* rows[] = {
        "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
        "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
        "update PERSONDATA set TAX1ID = 1 where ID = 10",
        "insert into USERS (USERID, USERNAME, USERLEVEL, SALESC, SALESE, DOC, DOE) values (1, 'CLERK', 2, 1, 1, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, UnitPrice, TaxCodes) values "
                                          "(?, 0, 'PCS', 5000, 'P')"),
                      {ItemOf(i)});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 1000000, 0, 0, "
                                          "2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)"),
                      {ItemOf(i)});
    }
    s.T.Commit();
}


// The module of a clerk's open window: made once, one new invoice after another.
struct ModuleSide {
    // keep false: the module's transaction keeps no statements across its commits.
    explicit ModuleSide(TIBDatabase& db, bool keep = true) : Module(nullptr, false, 1, nullptr, &db)
    {
        Module.ConnectDatabase();
        if (!keep)
            Module.WorkTransaction()->SetKeepsStatements(false);
        Module.OpenInvoice(-1);
    }
    void SaveOne()
    {
        Module.SetCustomerID(ledgertest::Customer);
        Module.SetInvoiceDate(InvDate);
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendLine(ItemOf(i));
            Module.SetLineQuantity(k, Currency(2));
        }
        // Save and new, as a clerk entering one invoice after another does.
        Module.SaveAndCommitThenNew();
    }
    TdmARInvoice Module;
};

// The same rows by the object API, every value bound: the ids in one read, the header, the
// lines with their item-balance rows, the journal's balance rows, the transaction history
// (whose procedure writes the audit rows), the next number; one commit.
struct RawSide {
    RawSide(TIBDatabase& db, int module, const TBenchHistoryKind& history)
        : Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              RawIdsSql({{"ARINV_GEN", 1}, {"GLHIST_GEN", 1}, {"ITEMHIST_GEN", Lines}}, module).constData(),
              Counts),
          History(Att, T.Handle(), RawHistorySql(history).constData(), Counts),
          Header(Att, T.Handle(),
                 "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, WAREHOUSEID, ARACCOUNT, "
                 "RATE, FISCALRATE, RATETYPE, CUSTOMERISTAXABLE, INCLUSIVETAX, TAX1ID, TAX1CODE, TAX1RATE, CASHDISCOUNT, "
                 "FREIGHT, GLHISTID, PAYMENT, TAX1AMOUNT, TAX2AMOUNT, INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, "
                 "RETURNAMOUNT, PRINTED, TRANSACTIONID, GLYEAR, GLPERIOD, TAX2RATE, DPAMOUNT, DPTAX, TAXPAIDAMOUNT, "
                 "DISCPAYMENT, TAXDISCPAYMENT, TAXRETURNAMOUNT, GETFROMSO, GETFROMDO, GETFROMQUOTE, ROUNDEDTAX1AMOUNT, "
                 "ROUNDEDTAX2AMOUNT, PPH23AMOUNT, CHEQUEDATE, INVAMTBEFORETAX, BASETAXINVAMT, RETURNNOTAX, ISOUTSTANDING, "
                 "COGSAMOUNT, PROJECTAMOUNT, BILLTO1, CASHSALES, POSTED, TAXFORMNUMBER, TAXDATE) values (?, ?, 0, ?, 10, 1, '1201', 1, "
                 "1, 0, 1, 0, 1, 'P', 10, 0, 0, ?, 0, ?, 0, ?, ?, ?, 0, 0, 0, ?, 2026, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, 0, "
                 "0, ?, ?, ?, 0, 1, 0, 0, 'PT Pelanggan', 0, 1, ?, ?)",
                 Counts),
          Line(Att, T.Handle(),
               "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID, ITEMCOST, ITEMCOSTBASE, QTYCONTROL) values "
               "(?, ?, ?, 2, 'PCS', 1, 5000, 5000, 'P', 10000, 0, ?, 1, 5000, 5000, 0)",
               Counts),
          Item(Att, T.Handle(),
               "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
               "TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, OrderID, "
               "OldOrderID, QtyControl) values (?, ?, -2, 0, 0, ?, ?, 'S', ?, ?, 5000, 1000, 1000, -1, 1, ?, 0, 0, 0)",
               Counts),
          Ledger(Att, T.Handle(),
                 "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                 "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, PersonID, InvoiceID, "
                 "UserID) values (?, ?, ?, ?, ?, ?, 0, ?, 0, 'AR', 'INV', ?, ?, 10, ?, 1)",
                 Counts),
          Next(Att, T.Handle(),
               RawNextNumberSql(module).constData(),
               Counts)
    {
    }
    // The texts the module gives the journal and the item history of an invoice.
    static QByteArray LedgerDescription(const QByteArray& number) { return QByteArrayLiteral("Sales Invoice : ") + number; }
    static QByteArray ItemDescription() { return QByteArrayLiteral("Sales Invoice"); }
    // The invoice's row, with every figure the module gives it: the owing, with the tax in it,
    // as one amount (a customer in the home currency owes no amount of its own currency apart).
    void WriteHeader(Firebird::ITransaction* t, int64_t id, const QByteArray& number, int64_t gl, int64_t transaction)
    {
        const Currency subtotal(10000 * Lines), tax(1000 * Lines), total = subtotal + tax;
        Header.SetInt(0, id);
        Header.SetText(1, number);
        Header.SetDate(2, InvDate);
        Header.SetInt(3, gl);
        Header.SetAmount(4, tax);
        Header.SetAmount(5, total);
        Header.SetAmount(6, total);
        Header.SetAmount(7, Currency());
        Header.SetInt(8, transaction);
        Header.SetAmount(9, tax);
        Header.SetDate(10, InvDate);
        Header.SetAmount(11, subtotal);
        Header.SetAmount(12, tax);
        // The customer has no tax registration number: its tax invoice goes by the invoice's own.
        Header.SetText(13, number);
        // A new invoice's tax date is its own date.
        Header.SetDate(14, InvDate);
        Header.Execute(t);
    }
    // Writes one invoice; with commit, the next number too and the commit (the raw side),
    // without, those are left to the caller (the floor). Returns the invoice's key.
    int64_t SaveOne(bool commit = true)
    {
        Ids.SelectInt(T.Handle());
        const int64_t id = Ids.Column(0), gl = Ids.Column(1), lastHist = Ids.Column(2), number = Ids.Column(3);
        const QByteArray numberText = QByteArray::number(number);
        History.SetText(0, numberText);
        const int64_t transaction = History.SelectInt(T.Handle());
        const Currency subtotal(10000 * Lines), tax(1000 * Lines), total = subtotal + tax;
        const QByteArray description = LedgerDescription(numberText), itemDescription = ItemDescription();
        WriteHeader(T.Handle(), id, numberText, gl, transaction);
        for (int i = 0; i < Lines; ++i) {
            const int64_t hist = lastHist - Lines + 1 + i;
            const QByteArray item = ItemOf(i).toUtf8();
            Line.SetInt(0, id);
            Line.SetInt(1, i + 1);
            Line.SetText(2, item);
            Line.SetInt(3, hist);
            Line.Execute(T.Handle());
            Item.SetInt(0, hist);
            Item.SetText(1, item);
            Item.SetInt(2, 2026);
            Item.SetInt(3, 3);
            Item.SetDate(4, InvDate);
            Item.SetText(5, itemDescription);
            Item.SetInt(6, id);
            Item.Execute(T.Handle());
        }
        const struct {
            const char* account;
            Currency amount;
        } rows[] = {{"1201", total}, {"2201", -tax}, {"4101", -subtotal}, {"5101", Currency(2000 * Lines)},
                    {"1301", Currency(-2000 * Lines)}};
        int seq = 0;
        for (const auto& r : rows) {
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, seq++);
            Ledger.SetText(2, QByteArray(r.account));
            Ledger.SetInt(3, 2026);
            Ledger.SetInt(4, 3);
            Ledger.SetAmount(5, r.amount);
            Ledger.SetAmount(6, r.amount);
            Ledger.SetText(7, description);
            Ledger.SetDate(8, InvDate);
            Ledger.SetInt(9, id);
            Ledger.Execute(T.Handle());
        }
        LastNumber = number;
        if (!commit)
            return id;
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(T.Handle());
        T.Commit();
        T.Start();
        return id;
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, History, Header, Line, Item, Ledger, Next;
    int64_t LastNumber = 0;
};

// What two sides cannot write alike: the keys from the generators, the numbers and the
// numbering row each side has (and the journal's texts, the history's reference and the tax
// invoice's number that are the invoice's number), the moments of entry.
inline const QStringList SalesMasked = {QStringLiteral("ARINVOICEID"), QStringLiteral("INVOICENO"), QStringLiteral("GLHISTID"),
                                 QStringLiteral("ITEMHISTID"), QStringLiteral("INVOICEID"), QStringLiteral("AUDITID"),
                                 QStringLiteral("TRANSACTIONID"), QStringLiteral("TRANSHISTORYID"),
                                 QStringLiteral("COUPLEID"), QStringLiteral("MODIDATE"), QStringLiteral("CHANGEDID"),
                                 QStringLiteral("RECALC_ITEMHIST"), QStringLiteral("ITEMHIST_UPDATE.SEQ"),
                                 QStringLiteral("ITEMHIST_RECALC.SEQ"), QStringLiteral("ITEMSTATE_UPDATE.SEQ"),
                                 QStringLiteral("NEXTINVOICENUMBER.MODULEID"), QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"),
                                 QStringLiteral("TRANSHISTORY.DOCUMENTNO"), QStringLiteral("TRANSHISTORY.REFERENCE"),
                                 QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("TRANSHISTORY.CREATEDTIME"),
                                 QStringLiteral("ARINV.TAXFORMNUMBER"),
                                 QStringLiteral("GLHIST.TRANSDESCRIPTION"), QStringLiteral("AUDIT.TRANSDESCRIPTION")};

} // namespace salesinvoicebench
