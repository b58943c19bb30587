/*
 * Opens one purchase return for entry, reads what it takes from its vendor invoice, and guards it
 * against changes by other users. ConnectDatabase prepares the statements, rights and preferences
 * and ends in OpenReturn, which either starts a new return or runs LoadHeader, LoadSourceInfo and
 * LoadLines. While loading, fingerprints of the invoice and of each item are kept in FSourceStamp
 * and FItemStamps. BeginEdit later takes them again and reloads the return if they differ.
 * TInfo_PI and TInfo_PIDet hold the values copied from the invoice and from one of its lines, and
 * many loaders share one statement, so each result is closed before the next query.
 */
#include "purchase/DebitMemoDM.h"
#include "purchase/DebitMemoDMInternal.h"

#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"

#include "core/ReturnDocument.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/ItemCons.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

using namespace ProjectResourceString;

// ------------------------------------------------------------------ TAPRetInvoice

void TAPRetInvoice::CalcInvoiceTaxes(int rateType, TInvoiceTaxAmount& tax1Amount, Currency taxableTotal1,
                                     Currency taxableTotal2, Currency tax1Rate, Currency tax2Rate, Currency fiscalRate,
                                     Currency cashDiscount, Currency itemAmount, TInvoiceTaxAmount& tax2Amount) const
{
    // With a zero item amount the inherited calculation is skipped and both results are reset, so
    // amounts left in the caller's variables from an earlier call do not survive.
    if (itemAmount.Raw() == 0) {
        tax1Amount = tax2Amount = TInvoiceTaxAmount();
        return;
    }
    TAPInvoice::CalcInvoiceTaxes(rateType, tax1Amount, taxableTotal1, taxableTotal2, tax1Rate, tax2Rate, fiscalRate,
                                 cashDiscount, itemAmount, tax2Amount);
}

// ------------------------------------------------------------------ TInfo_PI

void TInfo_PI::Load(TIBSQL& q, int apInvoiceID)
{
    *this = TInfo_PI();
    // The columns are read by position below, so the select list and the indexes must change
    // together. The inner join means that an invoice whose vendor row is missing counts as not
    // existing. The subselect sums only the invoice's account lines that are allocated to item
    // cost, and that sum becomes Freight.
    ExecSQLValues(q, QStringLiteral("select a.TAX1ID, a.TAX2ID, a.TAX1CODE, a.TAX2CODE, a.TAX1RATE, a.TAX2RATE, "
                                    "a.WAREHOUSEID, a.APACCOUNT, a.FISCALRATE, coalesce(a.INVOICEISTAXABLE, 0), "
                                    "coalesce(a.INCLUSIVETAX, 0), coalesce(a.ITEMAMOUNT, 0), a.VENDORID, "
                                    "(select coalesce(sum(GLAMOUNT), 0) from APINVDET where APINVOICEID = a.APINVOICEID "
                                    "and ALLOCTOITEMCOST = 1), coalesce(a.POSTED, 0), coalesce(a.CASHDISCOUNT, 0), "
                                    "v.CURRENCYID, coalesce(a.ROUNDEDTAX1AMOUNT, 0), coalesce(a.ROUNDEDTAX2AMOUNT, 0), "
                                    "coalesce(a.RATETYPE, 0) from APINV a join PERSONDATA v on v.ID = a.VENDORID where "
                                    "a.APINVOICEID = ?"),
                  {apInvoiceID});
    // The object was reset before the query, so after this exception it holds defaults and not the
    // values of an earlier invoice. The statement is closed first because the caller goes on using
    // it.
    if (q.Eof()) {
        q.Close();
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    }
    Tax1ID = IntOf(q, 0);
    Tax2ID = IntOf(q, 1);
    Tax1Code = q.Fields(2).AsString().trimmed();
    Tax2Code = q.Fields(3).AsString().trimmed();
    Tax1Rate = CurOf(q, 4);
    Tax2Rate = CurOf(q, 5);
    WarehouseID = IntOf(q, 6);
    APAccount = q.Fields(7).AsString();
    FiscalRate = RatioOrOne(CurOf(q, 8));
    IsTaxable = IntOf(q, 9);
    InclusiveTax = IntOf(q, 10);
    const Currency itemAmount = CurOf(q, 11);
    const int vendorID = IntOf(q, 12);
    Freight = CurOf(q, 13);
    // A document whose POSTED is 0 or null is taken as an item receipt, any other as an invoice.
    IsItemReceipt = IntOf(q, 14) == 0;
    const Currency cashDiscount = CurOf(q, 15);
    CurrencyID = IntOf(q, 16);
    const Currency rounded1 = CurOf(q, 17), rounded2 = CurOf(q, 18);
    RateType = IntOf(q, 19);
    q.Close();
    // The gross amount is the item amount after the cash discount and, when prices include tax,
    // also without the tax. With an item amount of 1110, a discount of 10, stored taxes of 100 and
    // a fiscal rate of 1, it goes from 1110 to 1100 and then to 1000.
    GrossItemAmount = itemAmount - cashDiscount;
    if (InclusiveTax == 1) {
        GrossItemAmount -= RawRatio({(rounded1 + rounded2).Raw(), Currency(1).Raw()}, {FiscalRate.Raw()},
                                    RoundingPolicy::PurchaseDocumentAmount);
        // The taxes are worked out again from the taxable amounts of the lines, to compare them
        // with the rounded taxes stored on the invoice.
        ExecSQLValues(q, QStringLiteral("select coalesce(sum(TAXABLEAMOUNT1), 0), coalesce(sum(TAXABLEAMOUNT2), 0) from "
                                        "APITMDET where APINVOICEID = ?"),
                      {apInvoiceID});
        const Currency taxTot1 = CurOf(q, 0), taxTot2 = CurOf(q, 1);
        q.Close();
        TInvoiceTaxAmount t1, t2;
        TAPInvoice().CalcInvoiceTaxes(RateType, t1, taxTot1, taxTot2, Tax1Rate, Tax2Rate, FiscalRate, cashDiscount,
                                      itemAmount, t2);
        // The difference is signed: recalculated minus stored. Recalculated taxes of 101 against
        // stored taxes of 100 give 1, and 99 against 100 give -1.
        TaxRoundingDifference = (t1 + t2).Rounded(RoundingPolicy::PurchaseInvoiceTax) - (rounded1 + rounded2);
        const Currency absolute = TaxRoundingDifference.Raw() < 0 ? -TaxRoundingDifference : TaxRoundingDifference;
        // The first inventory line is looked up when the difference is at most 1 either way, zero
        // included. With a larger one, FirstInventoryItemHistID and FirstInventoryBaseQty keep
        // their defaults, as they do when the invoice has no inventory line.
        if (absolute <= Currency(1)) {
            ExecSQLValues(q, QStringLiteral("select first 1 d.ITEMHISTID, d.UNITRATIO, d.QUANTITY from APITMDET d join "
                                            "ITEM i on d.ITEMNO = i.ITEMNO and i.ITEMTYPE = 0 where d.APINVOICEID = ? "
                                            "order by d.SEQ"),
                          {apInvoiceID});
            if (!q.Eof()) {
                FirstInventoryItemHistID = IntOf(q, 0);
                const Currency ratio = CurOf(q, 1), qty = CurOf(q, 2);
                // The quantity is converted to the base unit: 5 of a unit with ratio 12 make 60. A
                // ratio of 0 or null would wipe out the quantity, so the quantity is then taken as
                // it stands.
                FirstInventoryBaseQty = ratio.Raw() == 0 ? qty : Times(qty, ratio);
            }
            q.Close();
        }
    }
    Rate = RatioOrOne(TAPInvoice::GetInvoiceRate(q, apInvoiceID, vendorID));
    HomeCurrencyID = DocumentFields::HomeCurrency(q);
    // Sums quantity times price over the lines of one item type. Each product is cast to four
    // decimals before it is added, so rounding takes place per line, and an invoice without such
    // lines gives 0.
    const auto amountOfType = [&](int itemType) {
        return SelectCurrency(q, QStringLiteral("select coalesce(sum(cast(d.QUANTITY * d.UNITPRICE as numeric(18, 4))), 0) "
                                                "from APITMDET d join ITEM i on i.ITEMNO = d.ITEMNO where "
                                                "d.APINVOICEID = ? and i.ITEMTYPE = ?"),
                              {apInvoiceID, itemType});
    };
    // Lines of item type 1 count in the gross amount but not in the net one: a gross of 1000 with
    // 200 on such lines leaves 800.
    NetItemAmount = GrossItemAmount - amountOfType(1);
    Tax1Name = TaxName(q, Tax1ID);
    Tax2Name = TaxName(q, Tax2ID);
    InventoryAmount = NetItemAmount;
    // Normally the inventory amount equals the net amount. Once there is a rounding difference, it
    // is taken straight from the type 0 lines less the cash discount, so lines of 900 with a
    // discount of 10 give 890, whatever the net amount is.
    if (TaxRoundingDifference.Raw() != 0)
        InventoryAmount = amountOfType(0) - cashDiscount;
}

// Fills the tax, currency, rate and account fields from the vendor's record instead of an invoice.
// Fields that only an invoice can supply, such as its amounts, warehouse and freight, stay at
// their defaults. An unknown vendor raises no error here; the tax and currency fields are simply
// left empty.
void TInfo_PI::LoadFromVendor(TIBSQL& q, int vendorID)
{
    *this = TInfo_PI();
    // The left joins keep a vendor who has only one tax, no tax or no currency; inner joins would
    // drop the whole row.
    ExecSQLValues(q, QStringLiteral("select p.TAX1ID, p.TAX2ID, t1.TAXCODE, t1.RATE, t2.TAXCODE, t2.RATE, p.CURRENCYID, "
                                    "coalesce(c.EXCHANGERATETYPE, 0) from PERSONDATA p left join TAX t1 on "
                                    "t1.TAXID = p.TAX1ID left join TAX t2 on t2.TAXID = p.TAX2ID left join CURRENCY c "
                                    "on c.CURRENCYID = p.CURRENCYID where p.ID = ?"),
                  {vendorID});
    if (!q.Eof()) {
        Tax1ID = IntOf(q, 0);
        Tax2ID = IntOf(q, 1);
        Tax1Code = q.Fields(2).AsString().trimmed();
        Tax1Rate = CurOf(q, 3);
        Tax2Code = q.Fields(4).AsString().trimmed();
        Tax2Rate = CurOf(q, 5);
        CurrencyID = IntOf(q, 6);
        RateType = IntOf(q, 7);
    }
    q.Close();
    Tax1Name = TaxName(q, Tax1ID);
    Tax2Name = TaxName(q, Tax2ID);
    // One tax on the vendor is enough to make the return taxable, and prices taken this way never
    // include tax.
    IsTaxable = Tax1ID > 0 || Tax2ID > 0 ? 1 : 0;
    InclusiveTax = 0;
    HomeCurrencyID = DocumentFields::HomeCurrency(q);
    Rate = FiscalRate = Currency(1);
    // The home currency, or none at all, keeps both rates at 1. For another currency the latest
    // known rate is used, and the vendor's own rate only when that one is 0 or less. The fiscal
    // rate then takes the same value as the rate.
    if (CurrencyID > 0 && CurrencyID != HomeCurrencyID) {
        Rate = GetLastCurrencyRate(q, CurrencyID);
        if (Rate.Raw() <= 0)
            Rate = GetPersonExchangeRate(q, vendorID);
        Rate = RatioOrOne(Rate);
        FiscalRate = Rate;
    }
    APAccount = GetDefaultAPAccount(q, CurrencyID);
}

// Reads one invoice line by its invoice and sequence number. Unlike TInfo_PI::Load, a missing line
// is not an exception: the result is false and the object is left blank, so callers must test the
// result.
bool TInfo_PIDet::Load(TIBSQL& q, int apInvoiceID, int seq)
{
    *this = TInfo_PIDet();
    ExecSQLValues(q, QStringLiteral("select a.ITEMNO, a.ITEMOVDESC, a.TAXCODES, a.ITEMUNIT, a.QUANTITY, a.ITEMRESERVED1, "
                                    "a.ITEMRESERVED2, a.ITEMRESERVED3, a.ITEMRESERVED4, a.ITEMRESERVED5, a.ITEMRESERVED6, "
                                    "a.ITEMRESERVED7, a.ITEMRESERVED8, a.ITEMRESERVED9, a.ITEMRESERVED10, a.DEPTID, "
                                    "a.PROJECTID, a.QTYCONTROL, a.UNITRATIO, a.WAREHOUSEID, a.ITEMHISTID, a.POID, a.POSEQ, "
                                    "a.JOBID from APITMDET a where a.APINVOICEID = ? and a.SEQ = ?"),
                  {apInvoiceID, seq});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    APInvoiceID = apInvoiceID;
    Seq = seq;
    ItemNo = q.Fields(0).AsString();
    ItemOvDesc = q.Fields(1).AsString();
    TaxCodes = q.Fields(2).AsString().trimmed();
    ItemUnit = q.Fields(3).AsString();
    Quantity = CurOf(q, 4);
    // The ten reserved texts fill columns 5 to 14, which is why DEPTID follows at 15. A column
    // added before them shifts every index after it.
    for (int k = 0; k < 10; ++k)
        ItemReserved[size_t(k)] = q.Fields(5 + k).AsString();
    DeptID = IntOf(q, 15);
    ProjectID = IntOf(q, 16);
    QtyControl = CurOf(q, 17);
    UnitRatio = RatioOrOne(CurOf(q, 18));
    WarehouseID = WarehouseOf(q, 19);
    ItemHistID = IntOf(q, 20);
    POID = IntOf(q, 21);
    POSeq = IntOf(q, 22);
    JobID = IntOf(q, 23);
    q.Close();
    // This lookup runs on the same statement, so it must come after the close above. A negative
    // warehouse value is left as it is.
    if (WarehouseID >= 0)
        WarehouseID = GetActiveWarehouseID(q, WarehouseID);
    return true;
}

// The amount is worked out from price and quantity at each call, so it cannot fall behind a change
// of either.
Currency TDebitMemoLine::ExtAmount() const { return LineAmountOf(BrutoUnitPrice, Quantity); }

// ------------------------------------------------------------------ TdmDebitMemo

TdmDebitMemo::TdmDebitMemo(QObject* owner, int returnID, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TReturnSession(owner, userID, transaction, database, ReturnSessionSide(),
                     std::make_unique<TActivityNumber_PurchaseReturn>()),
      FInitialID(returnID), FInvoiceNumbering(std::make_unique<TActivityNumber_PurchaseInvoice>())
{
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TdmDebitMemo::~TdmDebitMemo() = default;

// The order matters: the statements need the session's connection, and OpenReturn comes last
// because it relies on the home currency and the create right read before it.
void TdmDebitMemo::ConnectDatabase()
{
    ConnectSession();
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    FStatements.SetTransaction(FTransaction);
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    // Trimmed and in upper case, so that later comparisons need not care how the company setting
    // was typed.
    FCostingMethod = TAPInvoice::GetCompanyReserved3(q).trimmed().toUpper();
    ReadDocumentRights(QStringLiteral("select DMC, DME from USERS where USERID = ?"));
    // Without a preferences object the option counts as off.
    FAnyItem = Prefs() && Prefs()->AnyItemInPurchaseReturn;
    OpenReturn(FInitialID);
}

// A negative id starts a new return, any other loads the stored one. Everything kept about the
// previous return, including the fingerprints, is dropped first, since an old fingerprint would
// make BeginEdit compare against the wrong document.
void TdmDebitMemo::OpenReturn(int id)
{
    // A new return needs the right to create returns: refused before anything of the return
    // shown now is let go (the save asks it again).
    if (id < 0)
        CheckCreateRight(FRightCreate);
    StartTransaction();
    TIBSQL& q = *FSQL;
    FTax.ApplyPreferences();
    FHeader = TDebitMemoHeader();
    FInfo = TInfo_PI();
    ResetReturn();
    FInvoiceNextNumber.Forget();
    FItemStamps.clear();
    FSourceStamp.clear();
    InvNoNone.clear();
    if (id < 0) {
        StartNewReturn(QStringLiteral("select coalesce(min(WAREHOUSEID), 0) from WAREHS where coalesce(SUSPENDED, 0) = 0"));
        // Must follow StartNewReturn, as it copies the invoice date of the return just started.
        FHeader.SSPDate = FHeader.InvoiceDate;
        FInfo.HomeCurrencyID = FHomeCurrency;
        // A window remembers the vendor of the last return when the workstation asks it to.
        if (OnSetCaptionForm && TPreferenceData::GetRememberVendor())
            if (const int last = GetLastPersonID(q, 2); last > 0) {
                try {
                    SetVendorID(last);
                } catch (const Exception&) {
                    // A vendor suspended since: the clerk chooses another.
                }
                // Filling in the remembered vendor is not an edit by the clerk, so the new return
                // still counts as unchanged.
                FModified = false;
            }
        SetRelationID(QString::number(FHeader.APReturnID));
        if (OnSetCaptionForm)
            OnSetCaptionForm(DebitMemoText::NEW_RETURN.Text());
        return;
    }
    // The header goes first because it also brings in the source invoice. The return is registered
    // as opened only once both header and lines have been read, so a failed load does not get that
    // far.
    FNew = false;
    LoadHeader(id);
    LoadLines(id);
    KeepOpenedReturn(id);
    // The record the window stands on, for the list of recently opened records.
    SetRelationID(QString::number(FHeader.APReturnID));
    if (OnSetCaptionForm)
        OnSetCaptionForm(DebitMemoText::RETURN_CAPTION.Text() + QLatin1Char(' ') + FHeader.InvoiceNo);
}

// Reads the fields shared by all returns through ReadReturnHeader, then the purchase columns by
// name from the same open row. For that reason the extra column list starts with a comma, and the
// statement is closed only after the last of them.
void TdmDebitMemo::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TDebitMemoHeader& h = FHeader;
    const TReturnParty party = ReadReturnHeader(
        q, TReturnSide::Purchase(), id,
        QStringLiteral(", r.WITHOUTPI, r.IMPORTEDTRANSACTIONID, r.ISTAXABLE, r.SSPDATE, r.REPORTEDTAX1, r.REPORTEDTAX2"), h);
    h.APReturnID = id;
    h.VendorID = party.PartyID;
    h.APInvoiceID = party.SourceID;
    h.WithoutPI = DocumentColumns::FlagByName(q, QStringLiteral("WITHOUTPI"));
    // Keeps the flag as stored, so that it can still be told after WithoutPI has been changed.
    h.OpenedWithoutInvoice = h.WithoutPI;
    h.ImportedTransactionID = DocumentColumns::IntByName(q, QStringLiteral("IMPORTEDTRANSACTIONID"));
    h.IsTaxable = DocumentColumns::FlagByName(q, QStringLiteral("ISTAXABLE"));
    // The tax date is handed over as the fallback for SSPDATE, so it must already have been read
    // into the header.
    h.SSPDate = DocumentColumns::DateByName(q, QStringLiteral("SSPDATE"), h.TaxDate);
    h.ReportedTax1 = DocumentColumns::FlagByName(q, QStringLiteral("REPORTEDTAX1"));
    h.ReportedTax2 = DocumentColumns::FlagByName(q, QStringLiteral("REPORTEDTAX2"));
    q.Close();
    LoadSourceInfo();
}

// What the return takes of its document: the document's number and date and its taxes, rates and
// payable account.
void TdmDebitMemo::LoadSourceInfo()
{
    TDebitMemoHeader& h = FHeader;
    h.SourceNo.clear();
    h.SourceDate = TDateTime();
    FSourceStamp.clear();
    if (h.APInvoiceID <= 0) {
        // A return marked as having no invoice keeps the FInfo it has, since there is no invoice
        // to read it from again. Otherwise the missing invoice blanks FInfo, and only the home
        // currency is put back.
        if (!h.WithoutPI) {
            FInfo = TInfo_PI();
            FInfo.HomeCurrencyID = FHomeCurrency;
        }
        return;
    }
    TIBSQL& q = Statement("source info");
    // The fingerprint is taken before the values. A change that becomes visible between the two
    // reads then shows up as a difference in BeginEdit; the other way round it would go unnoticed.
    FSourceStamp = SourceStamp(h.APInvoiceID);
    FInfo.Load(q, h.APInvoiceID);
    // The invoice's own number is shown when it has one. An INVOICENO that is null, empty or only
    // spaces is replaced by SEQUENCENO.
    ExecSQLValues(q, QStringLiteral("select coalesce(nullif(trim(INVOICENO), ''), SEQUENCENO), INVOICEDATE from APINV "
                                    "where APINVOICEID = ?"),
                  {h.APInvoiceID});
    if (!q.Eof()) {
        h.SourceNo = q.Fields(0).AsString();
        h.SourceDate = q.Fields(1).AsDateTime();
    }
    q.Close();
}

// Completes a line from its item. With fresh set, for a newly chosen item, it also fills in the
// description, unit, taxes and reserved texts and checks that the item may be returned. Without
// it, the texts stored on the line are kept. The line is filled before those checks, so a caller
// that catches an exception holds a line already altered.
void TdmDebitMemo::LoadItem(TDebitMemoLine& l, bool fresh)
{
    // The item as first read: a change another user commits since is told at the edit or save.
    if (!FItemStamps.contains(l.ItemNo))
        FItemStamps.insert(l.ItemNo, ItemStamp(l.ItemNo));
    TIBSQL& q = Statement("item");
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found || item.IsRoot)
        throw Exception(Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(),
                               {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}));
    // The company's item defaults where the item names none (an inventory item goes back to the
    // purchase return account, any other to the purchase account).
    bool inserted = false;
    const TItemDefAccounts defaults = GetItemDefaultAccounts(q, inserted);
    const auto orDefault = [](const QString& account, const QString& fallback) {
        return account.isEmpty() ? fallback : account;
    };
    l.ItemType = item.ItemType;
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    l.ReturnAccount = orDefault(item.PurchaseRetGLAccnt, l.ItemType == 0 ? defaults.PurchaseRet : defaults.Purchase);
    l.CogsAccount = orDefault(item.COGSGLAccnt, defaults.COGS);
    l.UnbilledAccount = orDefault(item.UnbilledAccount, defaults.Unbilled);
    const bool suspended = item.Suspended == 1;
    if (fresh) {
        l.Description = PickFreeText(item.ItemDescription);
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        // The item's purchase tax codes win; its general codes are used only when those are blank.
        l.TaxCodes = (item.PTaxCodes.trimmed().isEmpty() ? item.TaxCodes : item.PTaxCodes).trimmed();
        for (int k = 0; k < 10; ++k)
            l.ItemReserved[size_t(k)] = item.Reserved[size_t(k)];
    }
    // Stored lines stop here, so a return made before its item was suspended can still be opened.
    if (!fresh)
        return;
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(),
                               {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}));
    if (l.ItemType == 2)
        throw Exception(DebitMemoText::SERVICE_NOT_ALLOWED.Text());
    if (l.ItemType == 3)
        throw Exception(DebitMemoText::GROUP_NOT_ALLOWED.Text());
    TPostItem::CheckItemNotParent(q, l.ItemNo);
}

// Works in two passes: first all rows are read and the statement closed, then each line is
// completed by further queries. FLines is replaced only at the end, so an exception for one item
// leaves no half-loaded list in it.
void TdmDebitMemo::LoadLines(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SEQ, ITEMNO, ITEMDESCRIPTION as DESCRIPTION, QUANTITY, ITEMUNIT, UNITRATIO, "
                                    "BRUTOUNITPRICE, TAXCODES, INVRI, INVOICESEQ, POID, POSEQ, DEPTID, PROJECTID, JOBID, "
                                    "WAREHOUSEID, ITEMHISTID, QTYCONTROL, ITEMRESERVED1, ITEMRESERVED2, ITEMRESERVED3, "
                                    "ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, ITEMRESERVED8, "
                                    "ITEMRESERVED9, ITEMRESERVED10 from APRETDET where APRETURNID = ? order by SEQ"),
                  {id});
    std::vector<TDebitMemoLine> lines;
    for (; !q.Eof(); q.Next()) {
        TDebitMemoLine l;
        ReadReturnLine(q, l);
        ReadReturnLineReserved(q, l.ItemReserved);
        l.BrutoUnitPrice = CurOf(q, 6);
        l.InvRI = IntOf(q, 8);
        l.POID = IntOf(q, 10);
        l.POSeq = IntOf(q, 11);
        l.JobID = IntOf(q, 14);
        lines.push_back(l);
    }
    q.Close();
    FNextSeq = 1;
    TIBSQL& s = Statement("serials of line");
    for (TDebitMemoLine& l : lines) {
        LoadItem(l, false);
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
        // Serial numbers hang on the line's item history record, so a line without one has none to
        // read.
        if (l.ItemHistID > 0) {
            const TLineSerialNumbers numbers = ReadLineSerialNumbers(s, l.ItemHistID);
            l.Serials = numbers.Numbers;
            l.SerialQuantities = numbers.BatchQuantities;
        }
    }
    FLines = std::move(lines);
}

// Sums up the stored return and its lines for comparison. Another user's change is noticed only if
// it touches a column listed here, so a new column that matters must be added to the list.
QString TdmDebitMemo::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select INVOICENO, INVOICEDATE, VENDORID, APINVOICEID, WITHOUTPI, WAREHOUSEID, "
                                              "DESCRIPTION, INVOICEAMOUNT, TAX1AMOUNT, TAX2AMOUNT, ISTAXABLE, INCLUSIVETAX, "
                                              "GLHISTID, TEMPLATEID from APRETURN where APRETURNID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTOUNITPRICE, TAXCODES, INVRI, "
                                               "INVOICESEQ, ITEMHISTID, WAREHOUSEID from APRETDET where APRETURNID = ? "
                                               "order by SEQ")},
                               id);
}

// Covers the item columns that decide type, units, accounts, taxes and serial handling. A change
// of the description alone does not alter it, so that does not force a reload.
QString TdmDebitMemo::ItemStamp(const QString& itemNo)
{
    return RowFingerprint(Statement("item stamp"),
                          QStringLiteral("select ITEMTYPE, SUSPENDED, ISROOT, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
                                         "INVENTORYGLACCNT, PURCHASERETGLACCNT, COGSGLACCNT, UNBILLEDACCOUNT, MANAGESN, FORCESN, "
                                         "SERIALNUMBERTYPE, DELIVERNOSTOCKSN, COSTMETHOD, TAXCODES, PTAXCODES from ITEM where "
                                         "ITEMNO = ?"),
                          {itemNo});
}

// Covers the invoice, its item lines and its account lines, the last because Freight is summed
// from them. The fixed order by SEQ keeps an unchanged invoice from looking changed through a
// different row order.
QString TdmDebitMemo::SourceStamp(int apInvoiceID)
{
    // No invoice gives an empty text, the same value LoadSourceInfo leaves in FSourceStamp, so the
    // two compare as equal.
    if (apInvoiceID <= 0)
        return QString();
    return DocumentFingerprint(Statement("stamp of source"),
                               QStringLiteral("select VENDORID, POSTED, INVOICEDATE, TAX1ID, TAX2ID, TAX1CODE, TAX2CODE, "
                                              "TAX1RATE, TAX2RATE, WAREHOUSEID, APACCOUNT, RATE, FISCALRATE, RATETYPE, "
                                              "INVOICEISTAXABLE, INCLUSIVETAX, ITEMAMOUNT, CASHDISCOUNT, ROUNDEDTAX1AMOUNT, "
                                              "ROUNDEDTAX2AMOUNT from APINV where APINVOICEID = ?"),
                               Statement("stamp of source lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, ITEMCOST, "
                                               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ITEMHISTID, WAREHOUSEID from APITMDET "
                                               "where APINVOICEID = ? order by SEQ"),
                                QStringLiteral("select SEQ, GLAMOUNT, ALLOCTOITEMCOST from APINVDET where APINVOICEID = ? "
                                               "order by SEQ")},
                               apInvoiceID);
}

// Compares the items of the lines with their fingerprints from the first read. Each item is
// queried once, so three lines of the same item cost one query, and an item without a kept
// fingerprint is passed over.
bool TdmDebitMemo::ItemsChangedByOther()
{
    QSet<QString> seen;
    for (const TDebitMemoLine& l : FLines) {
        if (l.ItemNo.isEmpty() || seen.contains(l.ItemNo))
            continue;
        seen.insert(l.ItemNo);
        const auto read = FItemStamps.constFind(l.ItemNo);
        if (read != FItemStamps.cend() && ItemStamp(l.ItemNo) != read.value())
            return true;
    }
    return false;
}

// The first change of a stored return holds its row and its document; one that another user
// changed or deleted since it was opened is read again (or refused) instead of written over.
void TdmDebitMemo::BeginEdit()
{
    // Nothing is typed into a new return without the right to create one (a module whose new
    // return was refused at its opening has none to type into).
    if (FNew)
        CheckCreateRight(FRightCreate);
    if (MarkChangeOfHeld())
        return;
    const int id = FHeader.APReturnID;
    // ResaveDM lets the change through even for a user without the edit right.
    if (!FRightEdit && !ResaveDM)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // The period is checked against the date the return has now, before anything is held, so a
    // return in a closed period is refused without locking its rows.
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.InvoiceDate, false);
    // The return and its invoice are held before the fingerprints are compared. Comparing first
    // would leave a gap in which another user could still change the invoice.
    HoldStoredReturn();
    if (FHeader.APInvoiceID > 0)
        HoldSource(FHeader.APInvoiceID, FHeader.SourceNo);
    // The document (held from here on) or an item of the lines changed by another user since the
    // return was read: it is read again before it is changed.
    if (!FHeader.WithoutPI && SourceStamp(FHeader.APInvoiceID) != FSourceStamp) {
        // The return is reloaded before the exception is raised, so the clerk sees the current
        // data along with the message and has to make the change again.
        OpenReturn(id);
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    if (ItemsChangedByOther()) {
        OpenReturn(id);
        throw Exception(Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()}));
    }
    // Set only after every check has passed, so a refused edit does not mark the return as being
    // changed.
    FEditing = true;
    FModified = true;
}

// Refuses a change of the field named by the caption while the return has any line, so the lines
// must be removed first.
void TdmDebitMemo::CheckNoLines(const QString& caption) const
{
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {caption}));
}
