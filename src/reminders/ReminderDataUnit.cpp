#include "reminders/ReminderDataUnit.h"

#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace {

// The parts the receivable and payable statements share; the kind decides the table, the person
// type and whether only posted invoices count.
struct TRmdInvoiceKind {
    const char* Table;     // ARInv or APInv
    const char* Key;       // ARInvoiceId or APInvoiceId
    const char* Person;    // CustomerId or VendorId
    int PersonType;
    bool PostedOnly;
};

const TRmdInvoiceKind RmdReceivable{"ARInv", "ARInvoiceId", "CustomerId", 0, false};
const TRmdInvoiceKind RmdPayable{"APInv", "APInvoiceId", "VendorId", 1, true};

QString RmdInvoiceFrom(const TRmdInvoiceKind& k, bool discount)
{
    // An invoice without terms (an opening balance) falls due on its date; only one with terms
    // has a discount to take.
    return QStringLiteral("from Currency c inner join persondata p on p.CurrencyId = c.CURRENCYID inner join %1 a on a.%2 = "
                          "p.Id %3 Join Termopmt t on t.TermID = a.TermsID%4 ")
        .arg(QLatin1String(k.Table), QLatin1String(k.Person),
             discount ? QStringLiteral("Inner") : QStringLiteral("Left"),
             discount ? QStringLiteral(" and (t.COD <>1) and (t.DiscDays <>0)") : QString());
}

// The condition of an invoice due (net days) or discount due (discount days still to come).
QString RmdInvoiceWhere(const TRmdInvoiceKind& k, bool discount, const QString& today, int days)
{
    QString w = QStringLiteral("where (p.PersonType = %1) and (a.Owing <> 0)").arg(k.PersonType);
    // Only posted purchase invoices fall due; a discount counts on any open invoice.
    if (k.PostedOnly && !discount)
        w += QStringLiteral(" and (a.Posted = 1)");
    if (discount)
        w += QStringLiteral(" and (a.InvoiceDate + t.DiscDays >= '%1') and ((a.InvoiceDate + t.DiscDays - %2) <= '%1') ")
                 .arg(today)
                 .arg(days);
    else
        w += QStringLiteral(" and ((a.InvoiceDate + coalesce(t.NetDays, 0) - %1) <= '%2') ").arg(days).arg(today);
    return w;
}

QString RmdInvoiceSummary(const TRmdInvoiceKind& k, bool discount, const QString& today, int days)
{
    return QStringLiteral("select c.CurrencyName Description, Sum(a.Owing) Total ") + RmdInvoiceFrom(k, discount) +
        RmdInvoiceWhere(k, discount, today, days) + QStringLiteral("group by c.CurrencyName order by c.CurrencyName ");
}

QString RmdInvoiceDetail(const TRmdInvoiceKind& k, bool discount, const QString& today, int days)
{
    return QStringLiteral("select a.%1 InvID, a.InvoiceNo, c.CurrencyName, a.%2 PersonID, a.InvoiceDate, a.Owing PrimeOwing, "
                          "p.Name PersonName, coalesce(t.%3, 0) NetDays ")
               .arg(QLatin1String(k.Key), QLatin1String(k.Person),
                    discount ? QStringLiteral("DiscDays") : QStringLiteral("NetDays")) +
        RmdInvoiceFrom(k, discount) + RmdInvoiceWhere(k, discount, today, days) +
        QStringLiteral("order by CurrencyName, PersonName, InvoiceDate, InvoiceNo ");
}

// Receipts (ARPMT) and vendor payments (APCHEQ) not reconciled yet.
struct TRmdPaymentKind {
    const char* Table;
    const char* Key;
    const char* Bank;
    const char* Person;
    bool VoidCounts;
};

const TRmdPaymentKind RmdReceipt{"ARPMT", "PAYMENTID", "BANKACCOUNT", "BILLTOID", false};
const TRmdPaymentKind RmdVendorPayment{"APCHEQ", "CHEQUEID", "BANKACCNT", "VENDORID", true};

QString RmdPaymentBody(const TRmdPaymentKind& k, const QString& upTo)
{
    return QStringLiteral("from %1 a inner join GLAccnt g on a.%2 = g.GLAccount inner join PersonData p on a.%3 = p.Id inner "
                          "join Currency c on g.CurrencyId = c.CurrencyId where (a.RECONCILEID is Null) and ( a.CHEQUEDATE <= "
                          "'%4')%5 ")
        .arg(QLatin1String(k.Table), QLatin1String(k.Bank), QLatin1String(k.Person), upTo,
             k.VoidCounts ? QStringLiteral(" and coalesce(a.void,0)=0") : QString());
}

QString RmdPaymentSummary(const TRmdPaymentKind& k, const QString& upTo)
{
    return QStringLiteral("select Sum(a.CHEQUEAMOUNT) Total, c.CurrencyName Description ") + RmdPaymentBody(k, upTo) +
        QStringLiteral("group by c.CurrencyName order by c.CurrencyName");
}

QString RmdPaymentDetail(const TRmdPaymentKind& k, const QString& upTo)
{
    // Only payments whose journal has its line on the bank account wait for the reconciliation.
    return QStringLiteral("select a.%1 BankAccount, a.%2 InvID, a.%3, a.SEQUENCENO, a.CHEQUEAMOUNT, a.CHEQUEDATE, a.ChequeNo, "
                          "g.AccountName, p.Name, g.CurrencyId, c.CurrencyName ")
               .arg(QLatin1String(k.Bank), QLatin1String(k.Key), QLatin1String(k.Person)) +
        RmdPaymentBody(k, upTo) +
        QStringLiteral("and exists( select GLAccount from GLHist where GLHistId = a.GLHistId and GLAccount = a.%1) order by "
                       "CurrencyName, AccountName, Name, ChequeDate, SequenceNo")
            .arg(QLatin1String(k.Bank));
}

QString RmdRecurringBody(const QString& upTo, int type)
{
    return QStringLiteral("from Recurring m inner join RecurringDetail d on m.Id = d.Id and d.EstimatedDate <= '%1' and d.Status = "
                          "0 left outer join PersonData p on m.PersonId = p.Id left outer join GLAccnt a on m.GLAccount = "
                          "a.GLAccount where m.TransType = %2 and m.Status = 0")
        .arg(upTo)
        .arg(type);
}

Currency RmdMoney(const TIBSQL& q, const char* column)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(column));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

int RmdInt(const TIBSQL& q, const char* column)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(column));
    return f.IsNull() ? 0 : f.AsInteger();
}

TDateTime RmdDate(const TIBSQL& q, const char* column)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(column));
    return f.IsNull() ? TDateTime() : f.AsDateTime();
}

QString RmdText(const TIBSQL& q, const char* column)
{
    return q.FieldByName(QString::fromLatin1(column)).AsString();
}

} // namespace

// ---------------------------------------------------------------------- base

TReminderData::TReminderData(TIBSQL* sql) : SQL(sql), Today(Date())
{
    if (!sql)
        throw EAssertionFailed(QStringLiteral("Connection not provided"));
    Preferences.LoadFromRegistry();
}

TReminderData::~TReminderData() = default;

void TReminderData::Run(const QString& text)
{
    SQL->Close();
    SQL->SetSQLText(text);
    SQL->ExecQuery();
}

QString TReminderData::DateText(TDateTime date)
{
    return DateToMDYStr(date);
}

TDateTime TReminderData::TodayPlus(int days) const
{
    return IncDay(Today, days);
}

bool TReminderData::Right(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QString::fromLatin1(column));
}

bool TReminderData::Eof() const
{
    return !SQL->Open() || SQL->Eof();
}

void TReminderData::Next()
{
    SQL->Next();
}

void TReminderData::ReadTotal(TReminderTotalData& data) const
{
    if (Eof())
        return;
    data.Description = RmdText(*SQL, "Description");
    data.Total = RmdMoney(*SQL, "Total");
}

void TReminderData::OpenSummaryIfEnabled()
{
    if (IsEnabled())
        OpenSummary();
}

void TReminderData::OpenSummary()
{
    SQL->Close();
    // A window left open overnight counts from the day its statements run.
    Today = Clock ? Clock() : Date();
}

void TReminderData::OpenDetail()
{
    SQL->Close();
    Today = Clock ? Clock() : Date();
}

void TReminderData::ReadItemOrder(TReminderItemOrderData& data) const
{
    if (!Preferences.Preferences.ShowItemReorder || Eof())
        return;
    data.ReorderQty = RmdMoney(*SQL, "OWE");
    data.ItemNo = RmdText(*SQL, "InvNo");
    data.Description = RmdText(*SQL, "Descr");
    data.Quantity = RmdMoney(*SQL, "QtyItem");
}

// ---------------------------------------------------------------------- items to reorder

bool TRmdItemReOrderData::IsEnabled() const
{
    return Preferences.Preferences.ShowItemReorder && Right("ITEMREMINDER");
}

void TRmdItemReOrderData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(QStringLiteral("select First 11 InvNo Description, OWE Total from Reminder (0, '%1', -1, -1, 0 )").arg(DateText(Today)));
}

void TRmdItemReOrderData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(QStringLiteral("select InvNo, Descr, QtyItem, OWE from Reminder (0, '%1', -1, -1, 0 )").arg(DateText(Today)));
}

// ---------------------------------------------------------------------- expiring serial numbers

bool TRmdExpiredSNData::IsEnabled() const
{
    return Preferences.Preferences.ShowExpiredSN && Right("ITEMREMINDER");
}

void TRmdExpiredSNData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(QStringLiteral("select First 10 s.ItemNo Description, sum(r.Quantity * r.SNSign) Total from SerialNumbers s inner "
                           "join Item i on i.ItemNo = s.ItemNo left join SNHistory r on r.SNID=s.SNID where (ExpiredDate "
                           "between '%1' and '%2') and i.ManageExpired = 1 group by s.ItemNo having sum(r.Quantity * "
                           "r.SNSign) > 0 order by s.ItemNo ")
                .arg(DateText(Today), DateText(TodayPlus(Preferences.Preferences.ShowExpiredSNBeforeDays))));
}

void TRmdExpiredSNData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(QStringLiteral("select s.ItemNo, s.SerialNumber, s.ExpiredDate, sum(r.Quantity * r.SNSign) availbleQty from "
                           "SerialNumbers s inner join Item i on i.ItemNo = s.ItemNo left join SNHistory r on r.SNID=s.SNID "
                           "where (ExpiredDate between '%1' and '%2') and i.ManageExpired = 1 group by s.ItemNo, "
                           "s.SerialNumber, s.ExpiredDate having sum(r.Quantity * r.SNSign) > 0 order by s.ItemNo, "
                           "s.ExpiredDate, s.SerialNumber ")
                .arg(DateText(Today), DateText(TodayPlus(Preferences.Preferences.ShowExpiredSNBeforeDays))));
}

void TRmdExpiredSNData::ReadExpiredSN(TReminderExpiredSNData& data) const
{
    if (Eof())
        return;
    data.ItemNo = RmdText(*SQL, "ItemNo");
    data.SerialNumber = RmdText(*SQL, "SerialNumber");
    data.ExpiredDate = RmdDate(*SQL, "ExpiredDate");
    data.Quantity = RmdMoney(*SQL, "availbleQty");
}

// ---------------------------------------------------------------------- invoices due

void TRmdInvoiceDueData::ReadInvoice(TReminderInvoiceData& data) const
{
    if (Eof())
        return;
    data.Number = RmdText(*SQL, "InvoiceNo");
    data.Date = IncDay(RmdDate(*SQL, "InvoiceDate"), RmdInt(*SQL, "NetDays"));
    data.Amount = RmdMoney(*SQL, "PrimeOwing");
    data.CurrencyName = RmdText(*SQL, "CurrencyName");
    data.PersonName = RmdText(*SQL, "PersonName");
    data.ID = RmdInt(*SQL, "InvID");
    data.PersonID = RmdInt(*SQL, "PersonID");
}

bool TRmdARDueData::IsEnabled() const
{
    return Preferences.Preferences.ShowRecvDue && Right("ARREMINDER");
}

void TRmdARDueData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdInvoiceSummary(RmdReceivable, false, DateText(Today), Preferences.Preferences.ShowRecvAfterDays));
}

void TRmdARDueData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdInvoiceDetail(RmdReceivable, false, DateText(Today), Preferences.Preferences.ShowRecvAfterDays));
}

bool TRmdARDiscountDueData::IsEnabled() const
{
    return Preferences.Preferences.ShowARDisc && Right("ARREMINDER");
}

void TRmdARDiscountDueData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdInvoiceSummary(RmdReceivable, true, DateText(Today), Preferences.Preferences.ShowARDiscBeforeDays));
}

void TRmdARDiscountDueData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdInvoiceDetail(RmdReceivable, true, DateText(Today), Preferences.Preferences.ShowARDiscBeforeDays));
}

bool TRmdAPDueData::IsEnabled() const
{
    return Preferences.Preferences.ShowPayDue && Right("APREMINDER");
}

void TRmdAPDueData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdInvoiceSummary(RmdPayable, false, DateText(Today), Preferences.Preferences.ShowPayBeforeDays));
}

void TRmdAPDueData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdInvoiceDetail(RmdPayable, false, DateText(Today), Preferences.Preferences.ShowPayBeforeDays));
}

bool TRmdAPDiscountDueData::IsEnabled() const
{
    return Preferences.Preferences.ShowAPDisc && Right("APREMINDER");
}

void TRmdAPDiscountDueData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdInvoiceSummary(RmdPayable, true, DateText(Today), Preferences.Preferences.ShowAPDiscBeforeDays));
}

void TRmdAPDiscountDueData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdInvoiceDetail(RmdPayable, true, DateText(Today), Preferences.Preferences.ShowAPDiscBeforeDays));
}

// ---------------------------------------------------------------------- unreconciled payments

void TRmdInvoicePaymentData::ReadPayment(TReminderInvoiceData& data) const
{
    if (Eof())
        return;
    data.Number = RmdText(*SQL, "SequenceNo");
    data.Date = RmdDate(*SQL, "ChequeDate");
    data.Amount = RmdMoney(*SQL, "ChequeAmount");
    data.CurrencyName = RmdText(*SQL, "CurrencyName");
    data.AccountName = RmdText(*SQL, "AccountName");
    data.PersonName = RmdText(*SQL, "Name");
    data.ID = RmdInt(*SQL, "InvID");
    data.BankAccount = RmdText(*SQL, "BankAccount");
    data.ChequeNo = RmdText(*SQL, "ChequeNo");
}

bool TRmdARPaymentData::IsEnabled() const
{
    return Preferences.Preferences.ShowARPayment && Right("ARREMINDER");
}

void TRmdARPaymentData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdPaymentSummary(RmdReceipt, DateText(TodayPlus(Preferences.Preferences.ShowARPmtBeforeDays))));
}

void TRmdARPaymentData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdPaymentDetail(RmdReceipt, DateText(TodayPlus(Preferences.Preferences.ShowARPmtBeforeDays))));
}

bool TRmdAPPaymentData::IsEnabled() const
{
    return Preferences.Preferences.ShowAPCheque && Right("APREMINDER");
}

void TRmdAPPaymentData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (IsEnabled())
        Run(RmdPaymentSummary(RmdVendorPayment, DateText(TodayPlus(Preferences.Preferences.ShowAPCheqBeforeDays))));
}

void TRmdAPPaymentData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(RmdPaymentDetail(RmdVendorPayment, DateText(TodayPlus(Preferences.Preferences.ShowAPCheqBeforeDays))));
}

// ---------------------------------------------------------------------- recurring rows

bool TRmdRecurringData::IsTypeShown() const
{
    const TPrefrencesReminder& p = Preferences.Preferences;
    switch (TransType) {
    case 65: return p.ShowRecurringSI;
    case 80: return p.ShowRecurringPI;
    case 95: return p.ShowRecurringJV;
    case 100: return p.ShowRecurringOP;
    case 105: return p.ShowRecurringOD;
    default: return false;
    }
}

int TRmdRecurringData::DaysAhead() const
{
    const TPrefrencesReminder& p = Preferences.Preferences;
    switch (TransType) {
    case 65: return p.ShowRecurringSIDays;
    case 80: return p.ShowRecurringPIDays;
    case 95: return p.ShowRecurringJVDays;
    case 100: return p.ShowRecurringOPDays;
    case 105: return p.ShowRecurringODDays;
    default: return 0;
    }
}

bool TRmdRecurringData::IsEnabled() const
{
    return Preferences.Preferences.ShowRecurring && IsTypeShown();
}

void TRmdRecurringData::OpenSummary()
{
    TReminderData::OpenSummary();
    if (!IsEnabled())
        return;
    Run(QStringLiteral("select Sum(d.EstimatedAmount) Total, '' Description ") +
        RmdRecurringBody(DateText(TodayPlus(DaysAhead())), TransType));
    // A sum over no rows is null: nothing is due then.
    while (!Eof() && SQL->FieldByName(QStringLiteral("Total")).AsString().isEmpty())
        Next();
}

void TRmdRecurringData::OpenDetail()
{
    TReminderData::OpenDetail();
    if (IsEnabled())
        Run(QStringLiteral("select d.Id, d.Seq, d.EstimatedAmount, d.EstimatedDate, m.PERSONID, m.GLACCOUNT, p.Name, "
                           "a.AccountName ") +
            RmdRecurringBody(DateText(TodayPlus(DaysAhead())), TransType));
}

void TRmdRecurringData::ReadRecurring(TReminderRecurringData& data) const
{
    if (Eof())
        return;
    data.EstimatedDate = RmdDate(*SQL, "EstimatedDate");
    data.EstimatedAmount = RmdMoney(*SQL, "EstimatedAmount");
    data.AccountName = RmdText(*SQL, "AccountName");
    data.Name = RmdText(*SQL, "Name");
    data.ID = RmdInt(*SQL, "Id");
    data.Seq = RmdText(*SQL, "Seq");
}
