// The customer receipts of a cut-off: those dated after the date, the overpayments, the cut-off
// receipts that settle what the carried invoices owe, and the invoices after the date that
// receipts or returns before it had paid in part.

#include "transfer/CutOffSales.h"
#include "transfer/CutOffSalesRows.h"
#include "transfer/CutOffProjects.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "inventory/AdjustItemDM.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesOrderDM.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <algorithm>
#include <vector>

// ---------------------------------------------------------------- TImport_CRAfter

void TImport_CRAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select m.PaymentId, m.SequenceNo, m.BillToId, m.BankAccount, m.PaymentDate, m.ChequeNo, m.ChequeDate, "
                         "coalesce(m.ChequeAmount, 0), coalesce(m.Rate, 1), m.Description, coalesce(m.FiscalPmt, 0), coalesce(m.DeptId, 0), "
                         "coalesce(m.ProjectId, 0), coalesce(m.Void, 0), coalesce(m.ApplyFromCredit, 0), coalesce(m.ReturnCredit, 0), "
                         "coalesce(m.TemplateId, 0) from ARPmt m where coalesce(m.ChequeDate, m.PaymentDate) > ? order by "
                         "coalesce(m.ChequeDate, m.PaymentDate), m.PaymentId");
    values = {Context->GetCutOffDate()};
}

bool TImport_CRAfter::ImportRows(TIBSQL& source)
{
    struct Row {
        int id = 0;
        QString invoiceNo;
        Currency amount, pph23Amount;
        int pph23Tax = 0;
        QString pph23Number;
        std::vector<TARPaymentDiscount> discounts;
    };
    // An order the receipt pays: a down payment received (above 0), or earlier down payments of
    // the order used, each by the receipt that received it (its number to name it).
    struct Settlement {
        int receipt = 0;
        QString number;
        Currency amount;
    };
    struct OrderRow {
        int id = 0;
        QString orderNo;
        Currency amount;
        std::vector<Settlement> settlements;
    };
    struct Receipt {
        int id = 0, customer = 0, dept = 0, project = 0, templateId = 0;
        QString number, bank, chequeNo, description;
        // What the log names it by: its number, else its date, customer and bank.
        QString name;
        QDate paymentDate, chequeDate;
        Currency cheque, rate;
        bool fiscal = false, isVoid = false, fromCredit = false, returnCredit = false;
        std::vector<Row> rows;
        std::vector<OrderRow> orders;
    };
    std::vector<Receipt> receipts;
    for (; !source.Eof(); source.Next()) {
        Receipt r;
        r.id = source.Fields(0).AsInteger();
        r.number = CutOffText_(source, 1);
        r.customer = source.Fields(2).AsInteger();
        r.bank = CutOffText_(source, 3);
        r.paymentDate = CutOffDate(source, 4);
        r.chequeNo = CutOffText_(source, 5);
        r.chequeDate = CutOffDate(source, 6);
        if (!r.chequeDate.isValid())
            r.chequeDate = r.paymentDate;
        if (!r.paymentDate.isValid())
            r.paymentDate = r.chequeDate;
        r.cheque = source.Fields(7).AsCurrency();
        r.rate = source.Fields(8).AsCurrency();
        r.description = source.Fields(9).IsNull() ? QString() : source.Fields(9).AsString();
        r.fiscal = source.Fields(10).AsInteger() == 1;
        r.dept = source.Fields(11).AsInteger();
        r.project = source.Fields(12).AsInteger();
        r.isVoid = source.Fields(13).AsInteger() == 1;
        r.fromCredit = source.Fields(14).AsInteger() == 1;
        r.returnCredit = source.Fields(15).AsInteger() == 1;
        r.templateId = source.Fields(16).AsInteger();
        receipts.push_back(r);
    }
    source.Close();
    if (receipts.empty())
        return false;
    // One without a number of its own takes one of the cut-off series.
    int counter = 0;
    for (Receipt& r : receipts) {
        r.name = r.number.isEmpty() ? UnnumberedName(r.chequeDate, r.customer, r.bank) : r.number;
        if (r.number.isEmpty())
            r.number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), counter);
    }
    TIBSQL& old = Context->OldSQL();
    for (Receipt& r : receipts) {
        for (ExecSQLValues(old, QStringLiteral("select p.InvPmtId, i.InvoiceNo, coalesce(p.PaymentAmount, 0), coalesce(p.TaxPPh23, 0), "
                                               "coalesce(p.PPh23Amount, 0), p.PPh23Number from ARInvPmt p join ARInv i on i.ARInvoiceId = "
                                               "p.ARInvoiceId where p.PaymentId = ? order by p.Seq, p.InvPmtId"),
                           {r.id});
             !old.Eof(); old.Next()) {
            Row row;
            row.id = old.Fields(0).AsInteger();
            row.invoiceNo = CutOffText_(old, 1);
            row.amount = old.Fields(2).AsCurrency();
            row.pph23Tax = old.Fields(3).AsInteger();
            row.pph23Amount = old.Fields(4).AsCurrency();
            row.pph23Number = CutOffText_(old, 5);
            r.rows.push_back(row);
        }
        old.Close();
        for (Row& row : r.rows) {
            for (ExecSQLValues(old, QStringLiteral("select DiscAccountId, coalesce(Discount, 0), coalesce(DeptId, 0), coalesce(ProjectId, 0) "
                                                   "from ARInvPmt_Disc where InvPmtId = ? order by Seq"),
                               {row.id});
                 !old.Eof(); old.Next())
                row.discounts.push_back({CutOffText_(old, 0), old.Fields(1).AsCurrency(), old.Fields(2).AsInteger(), old.Fields(3).AsInteger()});
            old.Close();
        }
        for (ExecSQLValues(old, QStringLiteral("select r.SOPmtId, s.SONo, coalesce(r.PaymentAmount, 0) from ARSOPmt r join SO s on s.SOId = "
                                               "r.SOID where r.PaymentId = ? order by r.Seq, r.SOPmtId"),
                           {r.id});
             !old.Eof(); old.Next())
            r.orders.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), old.Fields(2).AsCurrency(), {}});
        old.Close();
        for (OrderRow& o : r.orders) {
            for (ExecSQLValues(old, QStringLiteral("select p.PaymentId, p.SequenceNo, coalesce(t.SetlmentAmount, 0) from ARSOPmt_Det t join ARSOPmt "
                                                   "u on u.SOPmtId = t.ParentSOPmtId join ARPmt p on p.PaymentId = u.PaymentId where "
                                                   "t.SOPmtId = ? order by p.SequenceNo, p.PaymentId"),
                               {o.id});
                 !old.Eof(); old.Next())
                o.settlements.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), old.Fields(2).AsCurrency()});
            old.Close();
        }
    }
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    TIBSQL& q = Context->NewSQL();
    const auto write = [&](const Receipt& r) {
        dm.OpenPayment(-1);
        dm.EnteredSequenceNo = r.number;
        dm.SetCustomerID(r.customer);
        if (r.fiscal)
            dm.SetFiscalPayment(true);
        dm.SetBankAccount(r.bank);
        if (r.rate.Raw() > 0 && r.rate != Currency(1))
            dm.SetRate(r.rate);
        dm.SetChequeDate(TDateTime::FromQDate(r.chequeDate));
        dm.SetPaymentDate(TDateTime::FromQDate(r.paymentDate));
        if (!r.chequeNo.isEmpty())
            dm.SetChequeNo(r.chequeNo);
        dm.SetDescription(r.description);
        if (r.templateId > 0)
            dm.SetTemplateID(r.templateId);
        if (r.dept > 0)
            dm.SetDeptID(r.dept);
        if (r.project > 0)
            dm.SetProjectID(r.project);
        if (r.fromCredit)
            dm.SetApplyFromCredit(true);
        for (const Row& row : r.rows) {
            // The invoice's copy: the same number of the same customer.
            ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                          {row.invoiceNo, r.customer});
            const int invoice = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            if (invoice <= 0)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                       {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_INVOICE.Text(), row.invoiceNo)}));
            // The module takes the withholding and the discounts out of the amount it is given.
            Currency gross = row.amount + row.pph23Amount;
            Currency taken = row.pph23Amount;
            for (const TARPaymentDiscount& discount : row.discounts) {
                gross += discount.Amount;
                taken += discount.Amount;
            }
            // The withholding and discounts of the old row on one invoice, with the cash given.
            const auto settle = [&](int target, Currency amount) {
                dm.SetInvoicePayment(target, amount);
                if (!row.discounts.empty())
                    dm.SetInvoiceDiscounts(target, row.discounts);
                if (row.pph23Tax > 0) {
                    dm.SetInvoicePPh23(target, row.pph23Tax, row.pph23Number);
                    const TARInvoicePayment* paid = dm.FindPayment(target);
                    if (paid && paid->PPh23Amount != row.pph23Amount)
                        dm.SetInvoicePPh23Amount(target, row.pph23Amount);
                }
            };
            // A down payment whose old owing was carried in part apart: the two together owe what
            // the old one owed, and the row settles them as it settled the old one. The cash goes
            // to the part apart first; the withholding and discounts stay with the down payment's
            // copy (its number and tax invoice) when its owing takes them, else they go with the
            // part apart, which then takes the cash up to its owing and the copy the rest.
            const int apart = Context->SalesOwingApart.value(QStringLiteral("%1|%2").arg(r.customer).arg(row.invoiceNo));
            if (apart > 0) {
                const QString owingOf = r.fiscal ? QStringLiteral("select coalesce(OwingDC, 0) from ARInv where ARInvoiceId = ?")
                                                 : QStringLiteral("select coalesce(Owing, 0) from ARInv where ARInvoiceId = ?");
                const Currency apartOwing = SelectCurrency(q, owingOf, {apart});
                q.Close();
                const Currency copyOwing = SelectCurrency(q, owingOf, {invoice});
                q.Close();
                const Currency cash = gross - taken;
                const Currency part = std::min(apartOwing, cash);
                if (taken.Raw() != 0 && copyOwing < gross - part && apartOwing >= taken) {
                    const Currency apartGross = taken + std::min(cash, apartOwing - taken);
                    settle(apart, apartGross);
                    if ((gross - apartGross).Raw() > 0)
                        dm.SetInvoicePayment(invoice, gross - apartGross);
                    continue;
                }
                if (part.Raw() > 0) {
                    dm.SetInvoicePayment(apart, part);
                    gross -= part;
                }
                if (gross.Raw() == 0)
                    continue;
            }
            settle(invoice, gross);
        }
        // The orders' copies by number; the down payments used, of the copies of the receipts
        // that received them. A missing one refuses the receipt: its money would go elsewhere.
        for (const OrderRow& o : r.orders) {
            const int order = SelectInteger(q, QStringLiteral("select coalesce(max(SOId), 0) from SO where SONo = ? and CustomerId = ?"),
                                            {o.orderNo, r.customer});
            q.Close();
            if (order <= 0)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                       {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_ORDER.Text(), o.orderNo)}));
            if (o.settlements.empty()) {
                dm.SetOrderPayment(order, o.amount);
                continue;
            }
            std::vector<std::pair<int, Currency>> used;
            for (const Settlement& t : o.settlements) {
                // The copy the run made of the receipt, whatever number it is stored under.
                const int copy = Context->CopiedSalesReceipts.value(t.receipt);
                const int parent = copy <= 0 ? 0
                                             : SelectInteger(q, QStringLiteral("select coalesce(max(SOPmtId), 0) from ARSOPmt where PaymentId = ? "
                                                                               "and SOID = ? and PaymentAmount > 0"),
                                                             {copy, order});
                q.Close();
                if (parent <= 0)
                    throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(),
                                           {QStringLiteral("%1 '%2'").arg(CutOffText::STR_KIND_SALES_RECEIPT.Text(), t.number)}));
                used.push_back({parent, t.amount});
            }
            dm.SetOrderSettlements(order, used);
        }
        if (r.returnCredit)
            dm.SetReturnCredit(true);
        else
            dm.SetChequeAmount(r.cheque);
        if (r.isVoid)
            dm.SetVoid(true);
        dm.SavePayment();
        Context->CopiedSalesReceipts.insert(r.id, dm.Header().PaymentID);
    };
    bool written = false;
    std::vector<const Receipt*> refused;
    for (const Receipt& r : receipts) {
        const int errors = int(Context->ErrorLog().Errors.size());
        if (WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, r.name, [&] { write(r); })) {
            written = true;
            CommitEvery(FCommitCounter, true);
        } else if (int(Context->ErrorLog().Errors.size()) > errors) {
            // Named for now: the second attempt takes the error back when it carries the receipt.
            refused.push_back(&r);
        }
        Context->StepProgress();
    }
    for (const Receipt* r : refused) {
        QStringList& errors = Context->ErrorLog().Errors;
        const QString prefix = Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_SALES_RECEIPT.Text(), r->name, QString()});
        if (!WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, r->name, [&] { write(*r); })) {
            // Named once, as the second attempt found it.
            for (int i = int(errors.size()) - 2; i >= 0; --i)
                if (errors[i].startsWith(prefix)) {
                    errors.removeAt(i);
                    break;
                }
            continue;
        }
        for (int i = int(errors.size()) - 1; i >= 0; --i)
            if (errors[i].startsWith(prefix)) {
                errors.removeAt(i);
                break;
            }
        written = true;
        CommitEvery(FCommitCounter, true);
    }
    return written;
}

// ---------------------------------------------------------------- TImport_OverpayCR

const TResString& TImport_OverpayCR::Caption() const
{
    return CutOffText::STR_KIND_OVERPAYMENT;
}

void TImport_OverpayCR::GetSourceSQL(QString& sql, QVariantList& values)
{
    // What a receipt by the date received beyond its invoices and was not used by then: what is
    // left of it now and what receipts after the date used of it.
    sql = QStringLiteral(
        "select m.BillToId, p.CurrencyId, p.Name, coalesce(m.FiscalPmt, 0), m.OverPay - coalesce(m.OverPayUsed, 0) + coalesce((select "
        "sum(u.Amount) from ARPmt_UseCredit u join ARPmt a on a.PaymentId = u.PaymentId where u.ParentPaymentId = m.PaymentId and "
        "a.ChequeDate > ?), 0) from ARPmt m join PersonData p on p.Id = m.BillToId where m.OverPay > 0 and m.ChequeDate < ? and "
        "coalesce(m.Void, 0) = 0 order by 4, 1");
    const QDate date = Context->GetCutOffDate();
    values = {date, DayAfter(date)};
}

bool TImport_OverpayCR::ImportRows(TIBSQL& source)
{
    TIBSQL& q = Context->NewSQL();
    EnsureOpeningBalanceItem(q, false);
    q.Close();
    std::vector<Group> groups;
    for (; !source.Eof(); source.Next()) {
        const int customer = source.Fields(0).AsInteger();
        const bool fiscal = CutOffInt(source, 3) == 1;
        const Currency amount = source.Fields(4).AsCurrency();
        if (groups.empty() || groups.back().CustomerId != customer || groups.back().Fiscal != fiscal)
            groups.push_back({customer, CutOffInt(source, 1), CutOffText_(source, 2), fiscal, Currency()});
        groups.back().Amount += amount;
    }
    source.Close();
    bool written = false;
    int ticks = 0, counter = 0;
    for (const Group& g : groups) {
        if (g.Amount.Raw() > 0)
            written |= CarryGroup(g);
        CountProgress(ticks, counter);
    }
    return written;
}

bool TImport_OverpayCR::CarryGroup(const Group& g)
{
    const QDate date = Context->GetCutOffDate();
    const QString invoiceNo = MakeCutOffNumber(QStringLiteral("ARInv"), QStringLiteral("InvoiceNo"), FInvoiceCounter,
                                               QStringLiteral("and DeliveryOrder = 0"));
    const QString receiptNo = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FReceiptCounter);
    // The invoice and its receipt go in together or not at all.
    const bool written = WriteDocument(Caption(), g.Name, [&] {
        TdmARInvoice& dm = Module();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = invoiceNo;
        dm.SetCustomerID(g.CustomerId);
        dm.SetInvoiceDate(TDateTime::FromQDate(date));
        dm.SetCashDiscPC(QString());
        dm.SetDescription(QStringLiteral("Overpay"));
        dm.SetShipDate(true, TDateTime::FromQDate(date));
        QString taxCode;
        if (g.Fiscal) {
            // Only the tax of the invoice is owed: it is what a fiscal receipt pays.
            dm.SetCustomerIsTaxable(true);
            TIBSQL& q = Context->NewSQL();
            ExecSQLValues(q, QStringLiteral("select first 1 TaxId from Tax order by iif(Rate = 10, 0, 1), TaxId"));
            const int tax = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            dm.SetTaxes(tax, 0);
            dm.SetInclusiveTax(false);
            taxCode = dm.Header().Tax1Code;
            if (taxCode.isEmpty())
                throw Exception(CutOffText::STR_NO_TAX_FOR_FISCAL_OWING.Text());
        } else {
            dm.SetCustomerIsTaxable(false);
        }
        int line = dm.AppendLine(QStringLiteral("0"));
        dm.SetLineQuantity(line, Currency(1));
        dm.SetLineTaxCodes(line, taxCode);
        dm.SetLinePrice(line, Currency(100));
        if (g.Fiscal) {
            line = dm.AppendLine(QStringLiteral("0"));
            dm.SetLineQuantity(line, Currency(1));
            dm.SetLineTaxCodes(line, QString());
            dm.SetLinePrice(line, Currency(-100));
        }
        dm.CheckStockAtSave = false;
        dm.SaveInvoice();
        const int invoiceId = dm.Header().ARInvoiceID;
        RememberInvoice(g.CustomerId);

        TdmARPayment receipt(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
        receipt.IsRegisterEvent = false;
        receipt.UseBankNumbering = false;
        receipt.OpenData();
        receipt.OpenPayment(-1);
        receipt.EnteredSequenceNo = receiptNo;
        receipt.SetCustomerID(g.CustomerId);
        receipt.SetFiscalPayment(g.Fiscal);
        const QString bank = g.Fiscal ? FindCurrencyAccount(Context->HomeCurrencyId, Context->HomeCurrencyId)
                                      : FindCurrencyAccount(g.CurrencyId, Context->HomeCurrencyId);
        if (bank.isEmpty())
            throw Exception(CutOffText::STR_NO_BANK_ACCOUNT.Text());
        receipt.SetBankAccount(bank);
        receipt.SetChequeDate(TDateTime::FromQDate(date));
        receipt.SetPaymentDate(TDateTime::FromQDate(date));
        receipt.SetDescription(QStringLiteral("Overpay"));
        receipt.TogglePayment(invoiceId);
        const TARInvoicePayment* paid = receipt.FindPayment(invoiceId);
        if (!paid)
            throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(), {invoiceNo}));
        TIBSQL& q = Context->NewSQL();
        const QString equity = GetOpeningBalanceEquity(q);
        q.Close();
        receipt.SetInvoiceDiscounts(invoiceId, {TARPaymentDiscount{equity, paid->Settled(), 0, 0}});
        // The overpaid amount in the bank's currency.
        Currency cheque = g.Amount;
        const TARPaymentHeader& h = receipt.Header();
        if (!g.Fiscal && h.BankCurrencyID != g.CurrencyId) {
            const Currency rate = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
            cheque = h.CustomerRateType != 0 ? g.Amount / rate : g.Amount * rate;
        }
        receipt.SetChequeAmount(cheque);
        receipt.SavePayment();
    });
    if (written)
        CommitEvery(FCommitCounter, true);
    return written;
}

// ---------------------------------------------------------------- TImport_CR

namespace {

// What a cut-off receipt takes off one invoice of the new file.
struct TCutOffSettlement {
    int Id = 0;
    QString Number;
    Currency Amount;
};

// One cut-off receipt of the customer at the date whose discounts on the opening-balance equity
// take each amount off its invoice, the cheque 0; true when it was saved (its refusal an error
// of the run naming it).
bool SaveSettlementReceipt(TImportTx& step, TReffCutOff& c, TdmARPayment& dm, int customerId, int currencyId, bool fiscal,
                           const QString& number, const std::vector<TCutOffSettlement>& settlements)
{
    if (settlements.empty())
        return false;
    const QDate date = c.GetCutOffDate();
    const QString equity = GetOpeningBalanceEquity(c.NewSQL());
    c.NewSQL().Close();
    return step.WriteDocument(CutOffText::STR_KIND_SALES_RECEIPT, number, [&] {
        dm.OpenPayment(-1);
        dm.EnteredSequenceNo = number;
        dm.SetCustomerID(customerId);
        dm.SetFiscalPayment(fiscal);
        const QString bank = fiscal ? step.FindCurrencyAccount(c.HomeCurrencyId, c.HomeCurrencyId)
                                    : step.FindCurrencyAccount(currencyId, c.HomeCurrencyId);
        if (bank.isEmpty())
            throw Exception(CutOffText::STR_NO_BANK_ACCOUNT.Text());
        dm.SetBankAccount(bank);
        if (!fiscal && currencyId != c.HomeCurrencyId)
            dm.SetRate(step.GetExchangeRate(currencyId));
        dm.SetChequeDate(TDateTime::FromQDate(date));
        dm.SetPaymentDate(TDateTime::FromQDate(date));
        dm.SetDescription(QStringLiteral("CutOff"));
        for (const TCutOffSettlement& d : settlements)
            dm.SetInvoiceDiscounts(d.Id, {TARPaymentDiscount{equity, d.Amount, 0, 0}});
        dm.SetChequeAmount(Currency());
        dm.SavePayment();
    });
}

} // namespace

bool TImport_CR::SettleDifferences(TdmARPayment& dm, int customerId, int currencyId, bool fiscal, const QString& number)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    TIBSQL& old = Context->OldSQL();
    // The customer's carried invoices in the new file, by number, with what they owe there.
    struct Invoice { int id; QString number; Currency owing, owingDC; };
    std::vector<Invoice> invoices;
    for (ExecSQLValues(q, QStringLiteral("select ARInvoiceId, InvoiceNo from ARInv where CustomerId = ? and DeliveryOrder = 0 and "
                                         "InvoiceDate <= ? order by InvoiceNo"),
                       {customerId, date});
         !q.Eof(); q.Next())
        invoices.push_back({q.Fields(0).AsInteger(), CutOffText_(q, 1), Currency(), Currency()});
    q.Close();
    // Asked one invoice at a time: the owing procedure is not joined in a read-committed reading.
    // A down payment whose old owing was carried in part on an invoice of its own owes with it.
    for (Invoice& inv : invoices) {
        CutOffOwingAt(q, date, inv.id, inv.owing, inv.owingDC);
        const int apart = Context->SalesOwingApart.value(QStringLiteral("%1|%2").arg(customerId).arg(inv.number));
        if (apart > 0) {
            Currency owing, owingDC;
            CutOffOwingAt(q, date, apart, owing, owingDC);
            inv.owing += owing;
            inv.owingDC += owingDC;
        }
    }
    std::vector<TCutOffSettlement> differences;
    for (const Invoice& inv : invoices) {
        ExecSQLValues(old, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                      {inv.number, customerId});
        const int oldId = old.Eof() ? -1 : old.Fields(0).AsInteger();
        old.Close();
        if (oldId < 0)
            continue;
        Currency owing, owingDC;
        CutOffOwingAt(old, date, oldId, owing, owingDC);
        const Currency difference = fiscal ? inv.owingDC - owingDC : inv.owing - owing;
        // A receipt only takes owing off: an invoice that owes less in the new file than it did is
        // named, so that the bookkeeper corrects it.
        if (difference.Raw() < 0)
            LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_KIND_SALES_INVOICE.Text(), inv.number,
                                                              Format(CutOffText::STR_OWES_LESS.Text(), {FormatFloat(QStringLiteral("#,##0.####"), (-difference).ToDouble())})}));
        else if (difference.Raw() > 0)
            differences.push_back({inv.id, inv.number, difference});
    }
    return SaveSettlementReceipt(*this, *Context, dm, customerId, currencyId, fiscal, number, differences);
}

bool TImport_CR::ImportRows(TIBSQL& source)
{
    (void)source;
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    QStringList customers = *InvoiceList;
    customers.sort();
    TIBSQL& q = Context->NewSQL();
    bool written = false;
    for (const QString& text : customers) {
        const int customerId = text.toInt();
        ExecSQLValues(q, QStringLiteral("select coalesce(CurrencyId, 0) from PersonData where Id = ?"), {customerId});
        const int currencyId = q.Eof() ? Context->HomeCurrencyId : q.Fields(0).AsInteger();
        q.Close();
        const int counter = FCounter;
        const QString number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FCounter);
        bool saved = SettleDifferences(dm, customerId, currencyId, false, number);
        // A foreign customer's tax part is settled by a fiscal receipt of the same number.
        if (currencyId != Context->HomeCurrencyId)
            saved |= SettleDifferences(dm, customerId, currencyId, true, number);
        // A number no receipt took is drawn again for the next customer.
        if (!saved)
            FCounter = counter;
        written |= saved;
        Context->StepProgress();
    }
    return written;
}

// ---------------------------------------------------------------- TImport_SIAfterCRBefore

void TImport_SIAfterCRBefore::GetSourceSQL(QString& sql, QVariantList& values)
{
    // What the owing procedure adds back for documents after a date, here for those by it: the
    // receipts' payments, discounts and withholding (fiscal ones apart) and the returns' amounts
    // before tax and their tax.
    const QString receipts = QStringLiteral(
        "coalesce((select sum(iif(%1, coalesce(d.PaymentAmount, 0) + coalesce(d.DiscTakenAmount, 0)%2, 0)) from ARInvPmt d join ARPmt m "
        "on m.PaymentId = d.PaymentId where d.ARInvoiceId = i.ARInvoiceId and coalesce(m.ChequeDate, m.PaymentDate) <= ?), 0)");
    const QString returns = QStringLiteral(
        "coalesce((select sum(coalesce(t.%1, 0)) from ARRefund f left join GetInvoiceTaxAmount_SR(f.ARRefundId) t on t.ARRefundId = "
        "f.ARRefundId where f.ARInvoiceId = i.ARInvoiceId and f.InvoiceDate <= ?), 0)");
    sql = QStringLiteral("select i.InvoiceNo, i.CustomerId, coalesce(p.CurrencyId, 0), %1, %2, %3, %4 from ARInv i join PersonData p on "
                         "p.Id = i.CustomerId where i.InvoiceDate > ? and i.DeliveryOrder = 0 and coalesce(i.InvFromSR, 0) = 0 and "
                         "(exists(select 1 from ARInvPmt d join ARPmt m on m.PaymentId = d.PaymentId where d.ARInvoiceId = i.ARInvoiceId "
                         "and coalesce(m.ChequeDate, m.PaymentDate) <= ?) or exists(select 1 from ARRefund f where f.ARInvoiceId = "
                         "i.ARInvoiceId and f.InvoiceDate <= ?)) order by i.CustomerId, i.InvoiceNo")
              .arg(receipts.arg(QStringLiteral("coalesce(m.FiscalPmt, 0) = 0"), QStringLiteral(" + coalesce(d.PPh23Amount, 0)")),
                   receipts.arg(QStringLiteral("m.FiscalPmt = 1"), QString()), returns.arg(QStringLiteral("InvoiceBeforeTax")),
                   returns.arg(QStringLiteral("BaseTaxAmount")));
    const QDate date = Context->GetCutOffDate();
    values = {date, date, date, date, date, date, date};
}

bool TImport_SIAfterCRBefore::ImportRows(TIBSQL& source)
{
    struct Customer {
        int id = 0, currency = 0;
        std::vector<TCutOffSettlement> plain, fiscal;
    };
    std::vector<Customer> customers;
    TIBSQL& q = Context->NewSQL();
    for (; !source.Eof(); source.Next()) {
        const QString number = CutOffText_(source, 0);
        const int customer = source.Fields(1).AsInteger();
        const int currency = source.Fields(2).AsInteger();
        const Currency paid = source.Fields(3).AsCurrency(), taxPaid = source.Fields(4).AsCurrency();
        const Currency returned = source.Fields(5).AsCurrency(), returnedTax = source.Fields(6).AsCurrency();
        // One owing in the home currency; a foreign invoice keeps its tax part apart.
        const bool home = currency == 0 || currency == Context->HomeCurrencyId;
        const Currency plain = home ? paid + taxPaid + returned + returnedTax : paid + returned;
        const Currency fiscal = home ? Currency() : taxPaid + returnedTax;
        // The copy; one the new file lacks is named by the step that copied the invoices.
        ExecSQLValues(q, QStringLiteral("select ARInvoiceId from ARInv where InvoiceNo = ? and CustomerId = ? and DeliveryOrder = 0"),
                      {number, customer});
        const int id = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        if (id <= 0 || (plain.Raw() == 0 && fiscal.Raw() == 0))
            continue;
        if (customers.empty() || customers.back().id != customer)
            customers.push_back({customer, currency, {}, {}});
        if (plain.Raw() != 0)
            customers.back().plain.push_back({id, number, plain});
        if (fiscal.Raw() != 0)
            customers.back().fiscal.push_back({id, number, fiscal});
    }
    source.Close();
    if (customers.empty())
        return false;
    TdmARPayment dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, Context->UserID);
    dm.IsRegisterEvent = false;
    dm.UseBankNumbering = false;
    dm.OpenData();
    bool written = false;
    for (const Customer& c : customers) {
        const int counter = FCounter;
        const QString number = MakeCutOffNumber(QStringLiteral("ARPmt"), QStringLiteral("SequenceNo"), FCounter);
        bool saved = SaveSettlementReceipt(*this, *Context, dm, c.id, c.currency, false, number, c.plain);
        // The tax part by a fiscal receipt of the same number.
        saved |= SaveSettlementReceipt(*this, *Context, dm, c.id, c.currency, true, number, c.fiscal);
        if (!saved)
            FCounter = counter;
        written |= saved;
        Context->StepProgress();
    }
    return written;
}
