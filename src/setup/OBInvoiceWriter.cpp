/*
 * Turns an opening balance given for a customer or vendor into an invoice header, a single line,
 * an owing figure and a ledger journal, and can take all of that back. Save drives the work: it
 * finds the person's currency, control account and rate type, then either inserts a new invoice or
 * compares the stored one and rewrites it only when something differs. The statements share one
 * query object, so each result is closed before the next step. The header goes in before the line,
 * the owing and the journal, which depend on its ID. A failure part-way leaves earlier writes in
 * the transaction for the caller to undo.
 */
#include "setup/OBInvoiceWriter.h"

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "posting/SalesInvoicePoster.h"
#include "posting/PurchasePoster.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <memory>

namespace {

QVariant ObwValue(Currency c)
{
    // fromValue keeps the Currency type inside the variant, so the parameter binding receives the
    // amount as a Currency and not as some other number type.
    return QVariant::fromValue(c);
}

QVariant ObwDate(TDateTime d)
{
    return QVariant::fromValue(d);
}

// Null terms become an invalid QVariant, not 0, because 0 would be written as a terms ID.
QVariant ObwTerms(const Variant& terms)
{
    return VarIsNullOrEmpty(terms) ? QVariant() : QVariant(terms.toInt());
}

bool ObwSameTerms(const Variant& a, const Variant& b)
{
    // Nulls are settled before any conversion to int: null and null are the same, null and 0
    // differ, 3 and 3 are the same. Comparing the integers alone could make missing terms look
    // equal to ID 0.
    const bool an = VarIsNullOrEmpty(a), bn = VarIsNullOrEmpty(b);
    if (an || bn)
        return an == bn;
    return a.toInt() == b.toInt();
}

int ObwHomeCurrency(TIBSQL& q)
{
    // The company's default currency comes first. When it is missing or not positive, the lowest
    // currency ID with exchange rate 1 stands in: with rate 1 on IDs 2 and 5 the result is 2. When
    // that finds nothing either the result is 0, and PostJournal then treats every person with a
    // nonzero currency as foreign.
    Variant v = SelectValue(q, QStringLiteral("select DefaultCurrencyID from Company"));
    if (VarIsNullOrEmpty(v) || v.toInt() <= 0)
        v = SelectValue(q, QStringLiteral("select first 1 CurrencyID from Currency where ExchangeRate = 1 "
                                          "order by CurrencyID"));
    return VarIsNullOrEmpty(v) ? 0 : v.toInt();
}

// A unique key the server refused, by its error code, and the key it named.
bool ObwUniqueKeyError(const Exception& e, const char* key)
{
    // The cast gives null for an exception that is no database error, so such an error never
    // counts as a key conflict. The key name is searched for with its quotes, so a longer key name
    // that merely contains it does not match.
    const auto* db = dynamic_cast<const EIBError*>(&e);
    return db && (db->HasGDSCode(IBErrorCodes::UniqueKeyViolation) || db->HasGDSCode(IBErrorCodes::NoDup)) &&
           e.Message().contains(QLatin1Char('"') + QLatin1String(key) + QLatin1Char('"'), Qt::CaseInsensitive);
}

// The vendor already has an invoice of this bill number (stored by another user, committed or
// not): the number is the vendor's, not the series', so it is refused, never renumbered.
[[noreturn]] void ObwRefuseBillNumber()
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(),
                           {ProjectResourceString::strInvoiceNo.Text()}));
}

// Each call builds a new numbering object. InsertHeader therefore keeps one for its whole retry
// loop, since the numbers refused so far are remembered in that object.
std::unique_ptr<TActivityNumber> ObwNumbering(bool sales)
{
    if (sales)
        return std::make_unique<TActivityNumber_SalesInvoice>();
    return std::make_unique<TActivityNumber_PurchaseInvoice>();
}

} // namespace

// Snapshot of an invoice as the database holds it. Save compares it with the given data to decide
// whether to write at all, and takes from it what a rewrite must keep, such as the journal number.
struct TOBInvoiceWriter::TStored {
    QString InvoiceNo;  // a vendor invoice: the vendor's own number
    QString SequenceNo; // a vendor invoice: the number of the purchase-invoice series

    TDateTime InvoiceDate;
    Variant TermsID;
    Currency Amount;
    Currency Rate;
    int RateType = 0;
    // The receivable or payable account; both queries name the column Account so that one read
    // serves both kinds.
    QString Account;
    int GLHistID = 0;
    // Gross unit price of the first line by Seq. With a quantity of 1 it should equal the invoice
    // amount, and a difference makes Save rewrite the line.
    Currency LinePrice;
    QString LineTaxCodes;
    // False makes Save insert the line instead of updating it.
    bool HasLine = false;
    // Owing was null in the header. It is kept apart from a stored zero, which is a valid figure
    // for a settled invoice.
    bool OwingMissing = false;
};

// The database and transaction are borrowed and must outlive the writer; the query object is owned
// and freed in the destructor. That raw ownership is why the class cannot be copied.
TOBInvoiceWriter::TOBInvoiceWriter(bool sales, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : FSales(sales), FDatabase(database), FTransaction(transaction), FUserID(userID), FQ(new TIBSQL)
{
    FQ->SetDatabase(database);
    FQ->SetTransaction(transaction);
}

TOBInvoiceWriter::~TOBInvoiceWriter()
{
    FQ->Close();
    delete FQ;
}

int TOBInvoiceWriter::AccountCurrency(TIBSQL& q, const QString& account)
{
    // The ID is looked up through Currency, so an account whose currency ID has no row there
    // counts as having no currency.
    return SelectInteger(q, QStringLiteral("select CurrencyID from Currency where CurrencyID = (select CurrencyID "
                                           "from GLAccnt where GLAccount = ?)"),
                         {account});
}

int TOBInvoiceWriter::PersonCurrency(TIBSQL& q, int personID)
{
    return SelectInteger(q, QStringLiteral("select CurrencyID from Currency where CurrencyID = (select CurrencyID "
                                           "from PersonData where ID = ?)"),
                         {personID});
}

QString TOBInvoiceWriter::Description(const TOBInvoiceData& invoice) const
{
    return Format(QStringLiteral("%s %s %s"), {FSales ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                                               QStringLiteral("Opening Balance"), invoice.PersonNo});
}

// Loads header and first line into the snapshot; false means that no header with this ID exists.
// The shared query is closed between the two selects and on both ways out.
bool TOBInvoiceWriter::ReadStored(int invoiceID, TStored& stored)
{
    TIBSQL& q = *FQ;
    ExecSQLValues(q, FSales ? QStringLiteral("select InvoiceNo, InvoiceDate, TermsID, InvoiceAmount, Rate, RateType, ARAccount "
                                             "Account, GLHistID, Owing from ARInv where ARInvoiceID = ?")
                            : QStringLiteral("select InvoiceNo, SequenceNo, InvoiceDate, TermsID, InvoiceAmount, Rate, RateType, "
                                             "APAccount Account, GLHistID, Owing from APInv where APInvoiceID = ?"),
                  {invoiceID});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    stored.InvoiceNo = q.FieldByName(QStringLiteral("InvoiceNo")).AsString();
    // A customer invoice has just one number, so it fills both fields and the later code can carry
    // a sequence number for either kind.
    stored.SequenceNo = FSales ? stored.InvoiceNo : q.FieldByName(QStringLiteral("SequenceNo")).AsString();
    stored.InvoiceDate = q.FieldByName(QStringLiteral("InvoiceDate")).AsDateTime();
    // This reference points into the open result, so it has to be used before the query is closed
    // below.
    const TIBSQLField& terms = q.FieldByName(QStringLiteral("TermsID"));
    stored.TermsID = terms.IsNull() ? Variant() : Variant(terms.AsInteger());
    stored.Amount = q.FieldByName(QStringLiteral("InvoiceAmount")).AsCurrency();
    stored.Rate = q.FieldByName(QStringLiteral("Rate")).AsCurrency();
    stored.RateType = q.FieldByName(QStringLiteral("RateType")).AsInteger();
    stored.Account = q.FieldByName(QStringLiteral("Account")).AsString();
    stored.GLHistID = q.FieldByName(QStringLiteral("GLHistID")).AsInteger();
    stored.OwingMissing = q.FieldByName(QStringLiteral("Owing")).IsNull();
    q.Close();
    ExecSQLValues(q, FSales ? QStringLiteral("select BrutoUnitPrice, TaxCodes from ARInvDet where ARInvoiceID = ? "
                                             "order by Seq")
                            : QStringLiteral("select BrutoUnitPrice, TaxCodes from APItmDet where APInvoiceID = ? "
                                             "order by Seq"),
                  {invoiceID});
    if (!q.Eof()) {
        stored.HasLine = true;
        stored.LinePrice = q.Fields(0).AsCurrency();
        stored.LineTaxCodes = q.Fields(1).AsString();
    }
    q.Close();
    return true;
}

// Returns the number itself when it is free, otherwise the free one found by the numbering.
// excludeID is the invoice being changed, so that it does not collide with itself; a new invoice
// passes -1.
QString TOBInvoiceWriter::FreeNumber(const QString& number, int excludeID)
{
    const std::unique_ptr<TActivityNumber> numbering = ObwNumbering(FSales);
    const QString free = numbering->FindFreeNumber(FQ, number, excludeID);
    FQ->Close();
    // The question comes up only when the number would change and questions are on. A refusal ends
    // in Abort, which raises: the callers get here before writing a header, so neither insert nor
    // update has run by then.
    if (free != number && ConfirmUsedNumber && !numbering->ConfirmNumberChange(nullptr, number, free))
        Abort();
    return free;
}

void TOBInvoiceWriter::InsertHeader(TOBInvoiceData& invoice, const QString& account, int glHistID)
{
    TIBSQL& q = *FQ;
    // The ledger year and period come straight from the invoice date: 15 March 2024 gives year
    // 2024, period 3.
    int year = 0, month = 0, day = 0;
    DecodeDate(invoice.InvoiceDate, year, month, day);
    const std::unique_ptr<TActivityNumber> numbering = ObwNumbering(FSales);
    // With questions off, the conflict handling in the loop below must not ask either, so its
    // callback is cleared as well.
    if (!ConfirmUsedNumber)
        numbering->OnConfirmChange = nullptr;
    // For a vendor this is the series number, seeded with the bill number. If bill "A-7" is
    // already used in the series, SequenceNo takes the next free number while InvoiceNo stays
    // "A-7".
    QString number = FreeNumber(invoice.InvoiceNo, -1);
    // Another user may hold the number in a save not yet committed: the unique index refuses
    // it and the next free number is tried (the failed ones are remembered and skipped).
    for (int attempt = 0;; ++attempt) {
        try {
            if (FSales)
                ExecSQLValues(q, QStringLiteral(
                                     "insert into ARInv (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                                     "TermsID, Description, ShipDate, Rate, FiscalRate, RateType, CashDiscPC, "
                                     "CashDiscount, TaxFormNumber, InvoiceAmount, PaidAmount, ARAccount, GLHistID, "
                                     "GLYear, GLPeriod, CustomerIsTaxable, InclusiveTax, Tax1Amount, Tax2Amount, "
                                     "Freight, Printed, InvFromSR) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, null, 0, "
                                     "null, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                              {invoice.InvoiceID, number, ObwDate(invoice.InvoiceDate), invoice.PersonID,
                               ObwTerms(invoice.TermsID), Description(invoice), ObwDate(invoice.InvoiceDate),
                               ObwValue(invoice.Rate), ObwValue(invoice.Rate), FRateType, ObwValue(invoice.Amount),
                               account, glHistID, year, month});
            else
                ExecSQLValues(q, QStringLiteral(
                                     "insert into APInv (APInvoiceID, SequenceNo, InvoiceNo, Posted, InvoiceDate, "
                                     "VendorID, WarehouseID, TermsID, Description, ShipDate, Rate, FiscalRate, RateType, "
                                     "InvoiceAmount, ItemAmount, ExpenseAmount, PaidAmount, InvoiceIsTaxable, "
                                     "InclusiveTax, Tax1Amount, Tax2Amount, Freight, APAccount, GLHistID, GLYear, "
                                     "GLPeriod, Bill, InvFromPR) values (?, ?, ?, 1, ?, ?, (select min(WAREHOUSEID) from "
                                     "WAREHS), ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, 0, 0)"),
                              {invoice.InvoiceID, number, invoice.InvoiceNo, ObwDate(invoice.InvoiceDate),
                               invoice.PersonID, ObwTerms(invoice.TermsID), Description(invoice),
                               ObwDate(invoice.InvoiceDate), ObwValue(invoice.Rate), ObwValue(invoice.Rate), FRateType,
                               ObwValue(invoice.Amount), ObwValue(invoice.Amount), account, glHistID, year, month});
            q.Close();
            break;
        } catch (const Exception& e) {
            // The failed statement is closed first because the same query object runs the next
            // attempt.
            q.Close();
            // Tested ahead of the general check: this key also reports a unique violation, and
            // here the user gets a message naming the invoice number instead of the server's text.
            if (!FSales && ObwUniqueKeyError(e, "XAK1APINV"))
                ObwRefuseBillNumber();
            // Only the form number's own key is a number conflict; any other refusal stands.
            const auto* db = dynamic_cast<const EIBError*>(&e);
            const bool uniqueKey = db && (db->HasGDSCode(IBErrorCodes::UniqueKeyViolation) ||
                                          db->HasGDSCode(IBErrorCodes::NoDup));
            // Attempts count from 0, so a limit of 3 would allow three renumberings and four
            // inserts before the server's error is passed on.
            if (!uniqueKey || !numbering->IsUniqueKeyError(e.Message()) || attempt >= TActivityNumber::MaxRenumberTries)
                throw;
            // The refused number is copied because the call receives it alongside number, which
            // holds what the next pass inserts.
            QString remembered = number;
            numbering->ResolveNumberConflict(&q, remembered, number, e.Message(), true, true);
            q.Close();
        }
    }
    // Hands the number used back to the caller. A vendor's own bill number is left as typed, and
    // only an empty one is filled in from the series.
    if (FSales || invoice.InvoiceNo.isEmpty())
        invoice.InvoiceNo = number;
}

// Rewrites the header in place under its existing ID. Paid amount and journal number are not in
// the update, so payments already recorded against the invoice and its link to the ledger survive.
void TOBInvoiceWriter::UpdateHeader(const TOBInvoiceData& invoice, const QString& account, const QString& sequenceNo)
{
    int year = 0, month = 0, day = 0;
    DecodeDate(invoice.InvoiceDate, year, month, day);
    if (FSales)
        ExecSQLValues(*FQ, QStringLiteral("update ARInv set InvoiceNo = ?, InvoiceDate = ?, TermsID = ?, Description = ?, "
                                          "ShipDate = ?, Rate = ?, FiscalRate = ?, RateType = ?, InvoiceAmount = ?, "
                                          "ARAccount = ?, GLYear = ?, GLPeriod = ? where ARInvoiceID = ?"),
                      {invoice.InvoiceNo, ObwDate(invoice.InvoiceDate), ObwTerms(invoice.TermsID), Description(invoice),
                       ObwDate(invoice.InvoiceDate), ObwValue(invoice.Rate), ObwValue(invoice.Rate), FRateType,
                       ObwValue(invoice.Amount), account, year, month, invoice.InvoiceID});
    else
        try {
            ExecSQLValues(*FQ, QStringLiteral("update APInv set SequenceNo = ?, InvoiceNo = ?, InvoiceDate = ?, "
                                              "TermsID = ?, Description = ?, ShipDate = ?, Rate = ?, FiscalRate = ?, "
                                              "RateType = ?, InvoiceAmount = ?, ItemAmount = ?, APAccount = ?, GLYear = ?, "
                                              "GLPeriod = ? where APInvoiceID = ?"),
                          {sequenceNo, invoice.InvoiceNo, ObwDate(invoice.InvoiceDate), ObwTerms(invoice.TermsID),
                           Description(invoice), ObwDate(invoice.InvoiceDate), ObwValue(invoice.Rate),
                           ObwValue(invoice.Rate), FRateType, ObwValue(invoice.Amount), ObwValue(invoice.Amount), account,
                           year, month, invoice.InvoiceID});
        } catch (const Exception& e) {
            // Closed before either throw so that the shared query is free for whatever the caller
            // does next.
            FQ->Close();
            if (ObwUniqueKeyError(e, "XAK1APINV"))
                ObwRefuseBillNumber();
            throw;
        }
    FQ->Close();
}

void TOBInvoiceWriter::WriteLine(const TOBInvoiceData& invoice, bool insert)
{
    // Only these fixed table and column names are put into the SQL text; the values are bound as
    // parameters.
    const QString table = FSales ? QStringLiteral("ARInvDet") : QStringLiteral("APItmDet");
    const QString key = FSales ? QStringLiteral("ARInvoiceID") : QStringLiteral("APInvoiceID");
    // Quantity and unit ratio are 1, so the unit price is the whole invoice: an amount of 250 is
    // stored as 1 x 250. The update branch filters by invoice only and would set the price on
    // every line the invoice has.
    if (insert)
        ExecSQLValues(*FQ, QStringLiteral("insert into %1 (%2, Seq, ItemNo, Quantity, UnitRatio, UnitPrice, "
                                          "BrutoUnitPrice, TaxCodes) values (?, 1, '0', 1, 1, ?, ?, '')")
                               .arg(table, key),
                      {invoice.InvoiceID, ObwValue(invoice.Amount), ObwValue(invoice.Amount)});
    else
        ExecSQLValues(*FQ, QStringLiteral("update %1 set TaxCodes = '', UnitPrice = ?, BrutoUnitPrice = ? where %2 = ?")
                               .arg(table, key),
                      {ObwValue(invoice.Amount), ObwValue(invoice.Amount), invoice.InvoiceID});
    FQ->Close();
}

void TOBInvoiceWriter::PostJournal(const TOBInvoiceData& invoice, const QString& account, int currencyID,
                                   int glHistID)
{
    TIBSQL& q = *FQ;
    // The other side of the journal goes to the account of item "0": its sales account for a
    // customer, its inventory account for a vendor. Without one the entry cannot balance, so
    // posting stops with an exception. By then Save has written header and line, so the caller
    // must roll back.
    const QString itemAccount =
        SelectText(q, FSales ? QStringLiteral("select SalesGLAccnt from Item where ItemNo = '0'")
                             : QStringLiteral("select InventoryGLAccnt from Item where ItemNo = '0'"));
    if (itemAccount.isEmpty())
        throw Exception(ProjectResourceString::MSG_ERR_DEF_ACCOUNTOBE.Text());
    // Decides whether the posting class treats the amount as foreign currency, to be converted
    // with the rate and rate type.
    const bool foreign = currencyID != ObwHomeCurrency(q);
    TJurnalLineList lines;
    TJurnalRec header(glHistID, QString(), QString(), QString(), invoice.InvoiceDate, QVariant(invoice.PersonID),
                      invoice.InvoiceID, FUserID);
    if (FSales) {
        TPost_SI post;
        TSalesInvoicePosting receivable;
        receivable.CustomerForeign = foreign;
        receivable.Rate = invoice.Rate;
        receivable.RateType = FRateType;
        receivable.ARAccount = account;
        receivable.Subtotal = invoice.Amount;
        post.AddReceivableLine(receivable, lines);
        // The balancing amount is summed from the line just built, not worked out again from
        // amount and rate, so both sides agree to the last digit. If the line comes to 500, the
        // item account gets -500. A zero sum needs no second line.
        const Currency base = SumJournalLines(lines);
        if (base != Currency())
            AddJournalLine(lines, JournalLine(itemAccount, -base, -base));
        post.Post(q, header, invoice.InvoiceNo, 0, lines);
    } else {
        TPost_PI post;
        TPurchaseInvoicePosting payable;
        payable.VendorForeign = foreign;
        payable.Rate = invoice.Rate;
        payable.RateType = FRateType;
        payable.APAccount = account;
        payable.Total = invoice.Amount;
        post.AddPayableLine(payable, lines);
        // Same balancing as for a customer, except that the item line is put in front of the
        // payable line.
        const Currency base = SumJournalLines(lines);
        if (base != Currency())
            lines.insert(lines.begin(), JournalLine(itemAccount, -base, -base));
        post.Post(q, header, invoice.InvoiceNo, 1, lines);
    }
    q.Close();
}

// What the invoice owes, as the receipts, payments and reminders read it: its amount less what
// has been paid, discounted or returned of it since. An opening balance carries no tax, so all of
// it is owed in the person's currency.
void TOBInvoiceWriter::WriteOwing(int invoiceID)
{
    if (FSales)
        ExecSQLValues(*FQ, QStringLiteral("update ARInv a set a.Owing = coalesce((select v.PrimeOwing from "
                                          "Get_Value_SI(a.ARInvoiceID) v), 0), a.OwingDC = 0, a.InvAmtBeforeTax = "
                                          "a.InvoiceAmount, a.BaseTaxInvAmt = 0 where a.ARInvoiceID = ?"),
                      {invoiceID});
    else
        ExecSQLValues(*FQ, QStringLiteral("update APInv a set a.Owing = coalesce((select v.PrimeOwing from "
                                          "Get_Value_PI(a.APInvoiceID) v), 0), a.OwingDC = coalesce((select "
                                          "v.BaseOwing from Get_Value_PI(a.APInvoiceID) v), 0) where a.APInvoiceID = ?"),
                      {invoiceID});
    FQ->Close();
    // Only customer invoices get the outstanding flag here. It needs a statement of its own
    // because it is derived from the Owing stored by the one before.
    if (FSales) {
        ExecSQLValues(*FQ, QStringLiteral("update ARInv set IsOutstanding = iif(coalesce(Owing, 0) <> 0, 1, 0) where "
                                          "ARInvoiceID = ?"),
                      {invoiceID});
        FQ->Close();
    }
}

bool TOBInvoiceWriter::Save(TOBInvoiceData& invoice)
{
    TIBSQL& q = *FQ;
    const int currencyID = PersonCurrency(q, invoice.PersonID);
    // The receivable or payable account of the person's currency must be set up.
    {
        // The check flags belong to the concrete posting classes, so each is set before the object
        // moves into the base pointer. Running this first refuses a missing account before
        // anything is written.
        std::unique_ptr<TPostGL> check;
        if (FSales) {
            auto post = std::make_unique<TPost_SI>();
            post->CheckReceivableAccount = true;
            check = std::move(post);
        } else {
            auto post = std::make_unique<TPost_PI>();
            post->CheckPayableAccount = true;
            check = std::move(post);
        }
        check->CheckCurrencyAccounts(q, currencyID);
    }
    const QString account = FSales ? GetDefaultARAccount(q, currencyID) : GetDefaultAPAccount(q, currencyID);
    q.Close();
    // A currency quoted the other way round (rate type 1) divides by its rate.
    FRateType = SelectInteger(q, QStringLiteral("select coalesce(ExchangeRateType, 0) from Currency where CurrencyID = ?"),
                              {currencyID});

    // A negative ID means a new invoice: invoice ID and journal number are drawn first because the
    // header stores both.
    if (invoice.InvoiceID < 0) {
        invoice.InvoiceID = FSales ? SelectInteger(q, QStringLiteral("select ARInvID from GetARInv_ID_No"))
                                   : SelectInteger(q, QStringLiteral("select APINVID from GETAPINVID"));
        const int glHistID = SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
        try {
            InsertHeader(invoice, account, glHistID);
        } catch (...) {
            // Back to -1, so that another Save with the same data takes the insert path and does
            // not look for a row that was never stored.
            invoice.InvoiceID = -1;
            throw;
        }
        WriteLine(invoice, true);
        WriteOwing(invoice.InvoiceID);
        PostJournal(invoice, account, currencyID, glHistID);
        return true;
    }

    TStored stored;
    // The invoice was there when the caller loaded it but has gone since, so there is nothing to
    // update.
    if (!ReadStored(invoice.InvoiceID, stored))
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    // The currency of the stored account is compared, not the account itself. A new default
    // account in the same currency is therefore no reason to rewrite, though a rewrite for another
    // reason does move the invoice to it.
    const bool headerSame = stored.InvoiceNo == invoice.InvoiceNo && stored.Amount == invoice.Amount &&
                            stored.InvoiceDate == invoice.InvoiceDate && ObwSameTerms(stored.TermsID, invoice.TermsID) &&
                            AccountCurrency(q, stored.Account) == currencyID;
    const bool lineSame = stored.HasLine && stored.LinePrice == invoice.Amount && stored.LineTaxCodes.isEmpty();
    // The rate is not part of the test: a stored opening balance keeps the value it was posted
    // at when only the currency's rate has moved since.
    if (headerSame && lineSame) {
        // One written before its owing was kept gets it now.
        if (stored.OwingMissing)
            WriteOwing(invoice.InvoiceID);
        return false;
    }
    // A changed customer invoice keeps its rate unless its currency changed; a vendor invoice
    // takes the current rate.
    if (FSales && AccountCurrency(q, stored.Account) == currencyID) {
        // The caller's rate is overwritten: with 2 stored and 3 passed in, the invoice stays at 2
        // and the caller reads 2 afterwards. The rate type goes with it, since Save has already
        // loaded the currency's present type and a rate only makes sense with its own.
        invoice.Rate = stored.Rate;
        FRateType = stored.RateType;
    }
    // Row lock first: an invoice another user is changing is refused at once.
    ExecSQLValues(q, FSales ? QStringLiteral("update ARInv set ARInvoiceID = ARInvoiceID where ARInvoiceID = ?")
                            : QStringLiteral("update APInv set APInvoiceID = APInvoiceID where APInvoiceID = ?"),
                  {invoice.InvoiceID});
    q.Close();
    // A vendor invoice keeps the vendor's number as typed; only its series number must be free.
    QString sequenceNo = stored.SequenceNo;
    // An unchanged number skips the search, so a rewrite of the amount or date alone never
    // renumbers the invoice or asks a question.
    if (stored.InvoiceNo != invoice.InvoiceNo) {
        if (FSales)
            invoice.InvoiceNo = sequenceNo = FreeNumber(invoice.InvoiceNo, invoice.InvoiceID);
        else
            sequenceNo = FreeNumber(invoice.InvoiceNo, invoice.InvoiceID);
    }
    UpdateHeader(invoice, account, sequenceNo);
    // The line is touched only when its price or tax codes are off, and is inserted when the
    // invoice had none.
    if (!lineSame)
        WriteLine(invoice, !stored.HasLine);
    int glHistID = stored.GLHistID;
    // An invoice stored without a journal number gets one now. It is written to the header too, so
    // that the next change posts under the same number.
    if (glHistID <= 0) {
        glHistID = SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
        ExecSQLValues(q, FSales ? QStringLiteral("update ARInv set GLHistID = ? where ARInvoiceID = ?")
                                : QStringLiteral("update APInv set GLHistID = ? where APInvoiceID = ?"),
                      {glHistID, invoice.InvoiceID});
        q.Close();
    }
    // Runs after header and line are rewritten, because the owing is calculated from the invoice
    // as stored.
    WriteOwing(invoice.InvoiceID);
    PostJournal(invoice, account, currencyID, glHistID);
    return true;
}

// Leaves the deletion to the posting class of the invoice kind, run on the writer's own query, so
// it stays within the caller's transaction and is undone by its rollback.
void TOBInvoiceWriter::Remove(int invoiceID)
{
    TItemList work;
    if (FSales) {
        TPost_SI post;
        post.DeleteInvoice(*FQ, invoiceID, FUserID, work);
    } else {
        TPost_PI post;
        post.DeleteInvoice(*FQ, invoiceID, FUserID, work);
    }
    FQ->Close();
}
