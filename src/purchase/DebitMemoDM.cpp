#include "purchase/DebitMemoDM.h"

#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"
#include "purchase/PurchaseVendorMemory.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/DocumentLines.h"
#include "core/ReturnDocument.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityLookup.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "core/ItemCons.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "settings/Registry.h"
#include "core/CommonText.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <algorithm>
#include <cmath>
#include <map>

using namespace ProjectResourceString;

namespace DebitMemoImpl {

using DocumentFields::CurOf;
using DocumentFields::IntOf;
using DocumentFields::WarehouseOf;
using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
Currency RatioOrOne(Currency r) { return r.Raw() <= 0 ? Currency(1) : r; }

// a x b, halves away from zero (a base quantity, as the statements' casts count it).
Currency Times(Currency a, Currency b) { return RawRatio({a.Raw(), b.Raw()}, {10000}, TRounding::HalfAway); }

// A line's amount, price x quantity.
Currency LineAmountOf(Currency price, Currency quantity)
{
    return RawRatio({price.Raw(), quantity.Raw()}, {10000}, RoundingPolicy::PurchaseDocumentAmount);
}

// A base quantity back in a unit of the given ratio, halves to even.
Currency InUnit(Currency base, Currency ratio)
{
    return RawRatio({base.Raw(), 10000}, {RatioOrOne(ratio).Raw()}, TRounding::HalfEven);
}

// What the numbers of a line take back together, in base units: a batch number its quantity,
// a serial number one.
Currency SerialQuantityOf(const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    Currency total;
    for (const QString& number : numbers)
        total += LineSerialQuantity(batchQuantities, number);
    return total;
}

bool HasCode(const QString& codes, const QString& code) { return !code.isEmpty() && codes.contains(code); }

QString TaxName(TIBSQL& q, int taxID)
{
    if (taxID <= 0)
        return QString();
    return SelectText(q, QStringLiteral("select coalesce(nullif(trim(TAXDESCRIPTION), ''), TAXNAME, TAXCODE) from TAX "
                                        "where TAXID = ?"),
                      {taxID});
}

// The description of a line taken from the document: its first ";" is a blank (";" separates
// the number of the window's pick list from the text).
QString PickFreeText(QString text)
{
    if (const int semicolon = text.indexOf(QLatin1Char(';')); semicolon >= 0)
        text[semicolon] = QLatin1Char(' ');
    return text.left(240);
}

const TPreferenceData* Prefs() { return GetPreferenceData(); }
bool MultiWarehouse() { return Prefs() && Prefs()->MultiWarehouse; }
bool WarehousePerLine() { return Prefs() && Prefs()->WarehousePerItem; }
bool MultiUnit() { return !Prefs() || Prefs()->MultiUnit; }

// The settings switch of a notice the clerk may switch off ("Preferences", true when absent).
bool NoticeShown(const char* name)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    return ini.ReadBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), true);
}

void HideNotice(const char* name)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    ini.WriteBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), false);
}

// Where a purchase return keeps its keys, and how it counts a line's quantity.
const TReturnSessionSide<TDebitMemoHeader, TDebitMemoLine>& ReturnSessionSide()
{
    static const TReturnSessionSide<TDebitMemoHeader, TDebitMemoLine> side{
        TReturnSide::Purchase(), &TDebitMemoHeader::APReturnID, &TDebitMemoHeader::APInvoiceID, &TDebitMemoLine::InvRI,
        Times, InUnit, [] { return STR_ITEM.Text(); }};
    return side;
}

} // namespace DebitMemoImpl

using namespace DebitMemoImpl;

// ------------------------------------------------------------------ TAPRetInvoice

void TAPRetInvoice::CalcInvoiceTaxes(int rateType, TInvoiceTaxAmount& tax1Amount, Currency taxableTotal1,
                                     Currency taxableTotal2, Currency tax1Rate, Currency tax2Rate, Currency fiscalRate,
                                     Currency cashDiscount, Currency itemAmount, TInvoiceTaxAmount& tax2Amount) const
{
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
    ExecSQLValues(q, QStringLiteral("select a.TAX1ID, a.TAX2ID, a.TAX1CODE, a.TAX2CODE, a.TAX1RATE, a.TAX2RATE, "
                                    "a.WAREHOUSEID, a.APACCOUNT, a.FISCALRATE, coalesce(a.INVOICEISTAXABLE, 0), "
                                    "coalesce(a.INCLUSIVETAX, 0), coalesce(a.ITEMAMOUNT, 0), a.VENDORID, "
                                    "(select coalesce(sum(GLAMOUNT), 0) from APINVDET where APINVOICEID = a.APINVOICEID "
                                    "and ALLOCTOITEMCOST = 1), coalesce(a.POSTED, 0), coalesce(a.CASHDISCOUNT, 0), "
                                    "v.CURRENCYID, coalesce(a.ROUNDEDTAX1AMOUNT, 0), coalesce(a.ROUNDEDTAX2AMOUNT, 0), "
                                    "coalesce(a.RATETYPE, 0) from APINV a join PERSONDATA v on v.ID = a.VENDORID where "
                                    "a.APINVOICEID = ?"),
                  {apInvoiceID});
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
    IsItemReceipt = IntOf(q, 14) == 0;
    const Currency cashDiscount = CurOf(q, 15);
    CurrencyID = IntOf(q, 16);
    const Currency rounded1 = CurOf(q, 17), rounded2 = CurOf(q, 18);
    RateType = IntOf(q, 19);
    q.Close();
    GrossItemAmount = itemAmount - cashDiscount;
    if (InclusiveTax == 1) {
        GrossItemAmount -= RawRatio({(rounded1 + rounded2).Raw(), Currency(1).Raw()}, {FiscalRate.Raw()},
                                    RoundingPolicy::PurchaseDocumentAmount);
        ExecSQLValues(q, QStringLiteral("select coalesce(sum(TAXABLEAMOUNT1), 0), coalesce(sum(TAXABLEAMOUNT2), 0) from "
                                        "APITMDET where APINVOICEID = ?"),
                      {apInvoiceID});
        const Currency taxTot1 = CurOf(q, 0), taxTot2 = CurOf(q, 1);
        q.Close();
        TInvoiceTaxAmount t1, t2;
        TAPInvoice().CalcInvoiceTaxes(RateType, t1, taxTot1, taxTot2, Tax1Rate, Tax2Rate, FiscalRate, cashDiscount,
                                      itemAmount, t2);
        TaxRoundingDifference = (t1 + t2).Rounded(RoundingPolicy::PurchaseInvoiceTax) - (rounded1 + rounded2);
        const Currency absolute = TaxRoundingDifference.Raw() < 0 ? -TaxRoundingDifference : TaxRoundingDifference;
        if (absolute <= Currency(1)) {
            ExecSQLValues(q, QStringLiteral("select first 1 d.ITEMHISTID, d.UNITRATIO, d.QUANTITY from APITMDET d join "
                                            "ITEM i on d.ITEMNO = i.ITEMNO and i.ITEMTYPE = 0 where d.APINVOICEID = ? "
                                            "order by d.SEQ"),
                          {apInvoiceID});
            if (!q.Eof()) {
                FirstInventoryItemHistID = IntOf(q, 0);
                const Currency ratio = CurOf(q, 1), qty = CurOf(q, 2);
                FirstInventoryBaseQty = ratio.Raw() == 0 ? qty : Times(qty, ratio);
            }
            q.Close();
        }
    }
    Rate = RatioOrOne(TAPInvoice::GetInvoiceRate(q, apInvoiceID, vendorID));
    HomeCurrencyID = DocumentFields::HomeCurrency(q);
    const auto amountOfType = [&](int itemType) {
        return SelectCurrency(q, QStringLiteral("select coalesce(sum(cast(d.QUANTITY * d.UNITPRICE as numeric(18, 4))), 0) "
                                                "from APITMDET d join ITEM i on i.ITEMNO = d.ITEMNO where "
                                                "d.APINVOICEID = ? and i.ITEMTYPE = ?"),
                              {apInvoiceID, itemType});
    };
    NetItemAmount = GrossItemAmount - amountOfType(1);
    Tax1Name = TaxName(q, Tax1ID);
    Tax2Name = TaxName(q, Tax2ID);
    InventoryAmount = NetItemAmount;
    if (TaxRoundingDifference.Raw() != 0)
        InventoryAmount = amountOfType(0) - cashDiscount;
}

void TInfo_PI::LoadFromVendor(TIBSQL& q, int vendorID)
{
    *this = TInfo_PI();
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
    IsTaxable = Tax1ID > 0 || Tax2ID > 0 ? 1 : 0;
    InclusiveTax = 0;
    HomeCurrencyID = DocumentFields::HomeCurrency(q);
    Rate = FiscalRate = Currency(1);
    if (CurrencyID > 0 && CurrencyID != HomeCurrencyID) {
        Rate = GetLastCurrencyRate(q, CurrencyID);
        if (Rate.Raw() <= 0)
            Rate = GetPersonExchangeRate(q, vendorID);
        Rate = RatioOrOne(Rate);
        FiscalRate = Rate;
    }
    APAccount = GetDefaultAPAccount(q, CurrencyID);
}

bool TInfo_PIDet::Load(TIBSQL& q, int apInvoiceID, int seq)
{
    *this = TInfo_PIDet();
    ExecSQLValues(q, QStringLiteral("select a.ITEMNO, a.ITEMOVDESC, a.TAXCODES, a.ITEMUNIT, a.QUANTITY, a.ITEMRESERVED1, "
                                    "a.ITEMRESERVED2, a.ITEMRESERVED3, a.ITEMRESERVED4, a.ITEMRESERVED5, a.ITEMRESERVED6, "
                                    "a.ITEMRESERVED7, a.ITEMRESERVED8, a.ITEMRESERVED9, a.ITEMRESERVED10, a.DEPTID, "
                                    "a.PROJECTID, a.QTYCONTROL, a.UNITRATIO, a.WAREHOUSEID, a.ITEMHISTID, a.POID, a.POSEQ "
                                    "from APITMDET a where a.APINVOICEID = ? and a.SEQ = ?"),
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
    q.Close();
    if (WarehouseID >= 0)
        WarehouseID = GetActiveWarehouseID(q, WarehouseID);
    return true;
}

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

void TdmDebitMemo::ConnectDatabase()
{
    ConnectSession();
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    FStatements.SetTransaction(FTransaction);
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    FCostingMethod = TAPInvoice::GetCompanyReserved3(q).trimmed().toUpper();
    ReadDocumentRights(QStringLiteral("select DMC, DME from USERS where USERID = ?"));
    FAnyItem = Prefs() && Prefs()->AnyItemInPurchaseReturn;
    OpenReturn(FInitialID);
}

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
                FModified = false;
            }
        if (OnSetCaptionForm)
            OnSetCaptionForm(DebitMemoText::NEW_RETURN.Text());
        return;
    }
    FNew = false;
    LoadHeader(id);
    LoadLines(id);
    KeepOpenedReturn(id);
    if (OnSetCaptionForm)
        OnSetCaptionForm(DebitMemoText::RETURN_CAPTION.Text() + QLatin1Char(' ') + FHeader.InvoiceNo);
}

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
    h.OpenedWithoutInvoice = h.WithoutPI;
    h.ImportedTransactionID = DocumentColumns::IntByName(q, QStringLiteral("IMPORTEDTRANSACTIONID"));
    h.IsTaxable = DocumentColumns::FlagByName(q, QStringLiteral("ISTAXABLE"));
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
        if (!h.WithoutPI) {
            FInfo = TInfo_PI();
            FInfo.HomeCurrencyID = FHomeCurrency;
        }
        return;
    }
    TIBSQL& q = Statement("source info");
    FSourceStamp = SourceStamp(h.APInvoiceID);
    FInfo.Load(q, h.APInvoiceID);
    ExecSQLValues(q, QStringLiteral("select coalesce(nullif(trim(INVOICENO), ''), SEQUENCENO), INVOICEDATE from APINV "
                                    "where APINVOICEID = ?"),
                  {h.APInvoiceID});
    if (!q.Eof()) {
        h.SourceNo = q.Fields(0).AsString();
        h.SourceDate = q.Fields(1).AsDateTime();
    }
    q.Close();
}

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
        l.TaxCodes = (item.PTaxCodes.trimmed().isEmpty() ? item.TaxCodes : item.PTaxCodes).trimmed();
        for (int k = 0; k < 10; ++k)
            l.ItemReserved[size_t(k)] = item.Reserved[size_t(k)];
    }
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
        if (l.ItemHistID > 0) {
            const TLineSerialNumbers numbers = ReadLineSerialNumbers(s, l.ItemHistID);
            l.Serials = numbers.Numbers;
            l.SerialQuantities = numbers.BatchQuantities;
        }
    }
    FLines = std::move(lines);
}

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

QString TdmDebitMemo::ItemStamp(const QString& itemNo)
{
    TIBSQL& q = Statement("item stamp");
    ExecSQLValues(q, QStringLiteral("select ITEMTYPE, SUSPENDED, ISROOT, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
                                    "INVENTORYGLACCNT, PURCHASERETGLACCNT, COGSGLACCNT, UNBILLEDACCOUNT, MANAGESN, FORCESN, "
                                    "SERIALNUMBERTYPE, DELIVERNOSTOCKSN, COSTMETHOD, TAXCODES, PTAXCODES from ITEM where "
                                    "ITEMNO = ?"),
                  {itemNo});
    QStringList values;
    if (!q.Eof())
        for (int k = 0; k < q.FieldCount(); ++k)
            values << (q.Fields(k).IsNull() ? QStringLiteral("~") : q.Fields(k).AsString());
    q.Close();
    return values.isEmpty() ? QString() : values.join(QChar(0x1f));
}

QString TdmDebitMemo::SourceStamp(int apInvoiceID)
{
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
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.InvoiceDate, false);
    HoldStoredReturn();
    if (FHeader.APInvoiceID > 0)
        HoldSource(FHeader.APInvoiceID, FHeader.SourceNo);
    // The document (held from here on) or an item of the lines changed by another user since the
    // return was read: it is read again before it is changed.
    if (!FHeader.WithoutPI && SourceStamp(FHeader.APInvoiceID) != FSourceStamp) {
        OpenReturn(id);
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    if (ItemsChangedByOther()) {
        OpenReturn(id);
        throw Exception(Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()}));
    }
    FEditing = true;
    FModified = true;
}

void TdmDebitMemo::CheckNoLines(const QString& caption) const
{
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {caption}));
}

// ---- header

void TdmDebitMemo::SetVendorID(int vendorID)
{
    if (vendorID == FHeader.VendorID)
        return;
    if (FHeader.APInvoiceID > 0 || FHeader.WithoutPI)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {DebitMemoText::VENDORS.Text()}));
    CheckNoLines(STR_VENDOR.Text());
    TIBSQL& q = *FSQL;
    int currency = 0;
    if (vendorID > 0) {
        ExecSQLValues(q, QStringLiteral("select NAME, coalesce(SUSPENDED, 0), CURRENCYID from PERSONDATA where ID = ? and "
                                        "PERSONTYPE = 1"),
                      {vendorID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
        }
        const QString name = q.Fields(0).AsString();
        const bool suspended = IntOf(q, 1) == 1;
        currency = IntOf(q, 2);
        q.Close();
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    }
    BeginEdit();
    FHeader.VendorID = vendorID;
    FHeader.CurrencyID = vendorID > 0 ? currency : FHomeCurrency;
    FHeader.WithoutPI = false;
    Recompute();
}

void TdmDebitMemo::SetPersonNo(const QString& personNo)
{
    const QString number = personNo.trimmed();
    if (number.isEmpty()) {
        SetVendorID(0);
        return;
    }
    const int id = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(ID), 0) from PERSONDATA where PERSONTYPE = 1 and "
                                                       "PERSONNO = ?"),
                                 {number});
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {QStringLiteral("Vendor No.'") + number + QLatin1Char('\'')}));
    SetVendorID(id);
}

std::vector<TdmDebitMemo::TInvoiceChoice> TdmDebitMemo::InvoiceChoices()
{
    std::vector<TInvoiceChoice> out;
    if (FHeader.VendorID <= 0)
        return out;
    TIBSQL& q = *FSQL;
    const bool outstandingOnly = Prefs() && Prefs()->PurchaseReturnOutstandingOnly;
    QString filter = outstandingOnly ? QStringLiteral(" (M.OutstandingRI = 1) and ((M.IsOutstanding = 1) or (M.Posted=0)) ")
                                     : QStringLiteral(" (M.Posted = 1) or (M.OutstandingRI = 1)");
    // The accountant returns against posted invoices only.
    if (SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and upper(USERNAME) = 'AKUNTAN'"), {FUserID}))
        filter += QStringLiteral(" and (M.Posted = 1)");
    filter += QStringLiteral(" and (M.InvFromPR is null or M.InvFromPR = 0)");
    ReadSourceChoices(QStringLiteral("select M.APINVOICEID, coalesce(nullif(trim(M.INVOICENO), ''), M.SEQUENCENO), "
                                     "M.INVOICEDATE, coalesce(M.POSTED, 0) from APINV M where M.VENDORID = ? and "
                                     "coalesce(M.IsDPPO, 0) = 0 and ((M.APInvoiceID = ?) or (%1)) order by 2")
                          .arg(filter),
                      {FHeader.VendorID, FHeader.APInvoiceID},
                      [&](int id, const QString& number, TDateTime date, int posted) {
                          out.push_back({id, number, date, posted == 0});
                      });
    return out;
}

void TdmDebitMemo::SetInvoiceID(int apInvoiceID)
{
    if (apInvoiceID == FHeader.APInvoiceID && !(apInvoiceID > 0 && FHeader.WithoutPI))
        return;
    CheckNoLines(strInvoiceNo.Text());
    if (FHeader.WithoutPI && FHeader.OpenedWithoutInvoice)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    TIBSQL& q = *FSQL;
    if (apInvoiceID <= 0) {
        BeginEdit();
        FHeader.APInvoiceID = 0;
        LoadSourceInfo();
        Recompute();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select coalesce(nullif(trim(INVOICENO), ''), SEQUENCENO), VENDORID, "
                                    "coalesce(ISDPPO, 0), coalesce(INVFROMPR, 0) from APINV where APINVOICEID = ?"),
                  {apInvoiceID});
    if (q.Eof() || FHeader.VendorID <= 0 || IntOf(q, 1) != FHeader.VendorID || IntOf(q, 2) == 1 || IntOf(q, 3) == 1) {
        q.Close();
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    }
    const QString number = q.Fields(0).AsString();
    q.Close();
    BeginEdit();
    // Held until the transaction ends: no other clerk returns against it, or bills it, meanwhile.
    LockSource(apInvoiceID, number);
    TDebitMemoHeader& h = FHeader;
    h.APInvoiceID = apInvoiceID;
    h.WithoutPI = false;
    LoadSourceInfo();
    if (FInfo.WarehouseID >= 0)
        h.WarehouseID = FInfo.WarehouseID;
    h.IsTaxable = FInfo.IsTaxable == 1;
    h.InclusiveTax = FInfo.InclusiveTax == 1;
    h.RateType = FInfo.RateType;
    Recompute();
}

void TdmDebitMemo::SetWithoutInvoice(bool without)
{
    if (without == FHeader.WithoutPI)
        return;
    CheckNoLines(strInvoiceNo.Text());
    if (FHeader.OpenedWithoutInvoice)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    if (without && FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}));
    // Goods go back without an invoice only where the company lets returns go beyond invoices.
    if (without && !FAnyItem)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    BeginEdit();
    TDebitMemoHeader& h = FHeader;
    h.WithoutPI = without;
    h.APInvoiceID = 0;
    InvNoNone.clear();
    if (without) {
        FInfo.LoadFromVendor(*FSQL, h.VendorID);
        h.IsTaxable = FInfo.IsTaxable == 1;
        h.InclusiveTax = false;
        h.RateType = FInfo.RateType;
    } else {
        FInfo = TInfo_PI();
        FInfo.HomeCurrencyID = FHomeCurrency;
    }
    Recompute();
}

void TdmDebitMemo::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    TDebitMemoHeader& h = FHeader;
    // The tax date follows the date while it is the same and no tax of the return is reported.
    const bool taxDateFollows = h.TaxDate == h.InvoiceDate && !h.ReportedTax1 && !h.ReportedTax2;
    h.InvoiceDate = date;
    if (taxDateFollows)
        SetTaxDate(date);
}

void TdmDebitMemo::SetTaxDate(TDateTime date)
{
    BeginEdit();
    const bool sspFollows = FHeader.SSPDate == FHeader.TaxDate;
    FHeader.TaxDate = date;
    if (sspFollows)
        FHeader.SSPDate = date;
}

void TdmDebitMemo::SetSSPDate(TDateTime date)
{
    BeginEdit();
    FHeader.SSPDate = date;
}

void TdmDebitMemo::SetTaxNo(const QString& number)
{
    BeginEdit();
    FHeader.TaxNo = number.trimmed().left(50);
}

void TdmDebitMemo::SetWarehouseID(int warehouseID)
{
    if (warehouseID == FHeader.WarehouseID)
        return;
    if (warehouseID >= 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {warehouseID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_WAREHOUSE.Text()}));
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmDebitMemo::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 7"), {templateID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {CommonText::STR_TEMPLATE.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID;
}

void TdmDebitMemo::SetIsTaxable(bool taxable)
{
    if (taxable == FHeader.IsTaxable)
        return;
    BeginEdit();
    FHeader.IsTaxable = taxable;
    if (!taxable)
        SetInclusiveTax(false);
    Recompute();
}

void TdmDebitMemo::SetInclusiveTax(bool inclusive)
{
    if (inclusive && !FHeader.IsTaxable)
        inclusive = false;
    if (inclusive == FHeader.InclusiveTax)
        return;
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    // Every line is priced again: the net price and the taxable amounts change, the entered
    // price stays.
    for (TDebitMemoLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmDebitMemo::SetRate(Currency rate)
{
    if (rate == FInfo.Rate)
        return;
    if (rate.Raw() <= 0)
        throw Exception(DebitMemoText::RATE_ZERO.Text());
    const bool home = FHeader.CurrencyID <= 0 || FHeader.CurrencyID == FHomeCurrency;
    if (home && rate != Currency(1))
        throw Exception(Format(DebitMemoText::MUST_BE.Text(), {DebitMemoText::RATE.Text(), QStringLiteral("1")}));
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::RATE.Text()}));
    if (FHeader.APInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
        throw Exception(Format(DebitMemoText::CANNOT_CHANGE_EXIST.Text(),
                               {DebitMemoText::RATE.Text(), DebitMemoText::PURCHASE_PAYMENT.Text()}));
    BeginEdit();
    FInfo.Rate = rate;
}

void TdmDebitMemo::SetFiscalRate(Currency rate)
{
    if (rate == FInfo.FiscalRate)
        return;
    if (rate.Raw() <= 0)
        throw Exception(DebitMemoText::RATE_ZERO.Text());
    const bool home = FHeader.CurrencyID <= 0 || FHeader.CurrencyID == FHomeCurrency;
    if (home && rate != Currency(1))
        throw Exception(Format(DebitMemoText::MUST_BE.Text(), {DebitMemoText::FISCAL_RATE.Text(), QStringLiteral("1")}));
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::FISCAL_RATE.Text()}));
    if (FHeader.APInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {FHeader.APInvoiceID}))
        throw Exception(Format(DebitMemoText::CANNOT_CHANGE_EXIST.Text(),
                               {DebitMemoText::FISCAL_RATE.Text(), DebitMemoText::PURCHASE_PAYMENT.Text()}));
    BeginEdit();
    FInfo.FiscalRate = rate;
    Recompute();
}

std::vector<std::pair<QString, QString>> TdmDebitMemo::APAccountChoices()
{
    std::vector<std::pair<QString, QString>> out;
    TIBSQL& q = Statement("payable accounts");
    const int currency = FHeader.CurrencyID > 0 ? FHeader.CurrencyID : FHomeCurrency;
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ? and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from "
                                    "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) order by g.ACCOUNTNAME"),
                  {currency});
    for (; !q.Eof(); q.Next())
        out.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return out;
}

void TdmDebitMemo::SetAPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FInfo.APAccount)
        return;
    if (!FHeader.WithoutPI)
        throw Exception(Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {DebitMemoText::AP_ACCOUNT.Text()}));
    const auto choices = APAccountChoices();
    if (!a.isEmpty() && std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return c.first == a; }))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + a + QLatin1Char('\'')}));
    BeginEdit();
    FInfo.APAccount = a;
}

// The company lets returns go beyond their invoice, and the source is a posted invoice (goods of
// a receipt not billed yet go back only as far as they came in).
bool TdmDebitMemo::MayReturnBeyondSource() const { return FAnyItem && !FInfo.IsItemReceipt; }

bool TdmDebitMemo::CanAddLinesFreely() const
{
    if (FHeader.WithoutPI)
        return true;
    if (FHeader.APInvoiceID <= 0)
        return false;
    return !FInfo.IsItemReceipt && FAnyItem;
}

bool TdmDebitMemo::HasTaxCodeLines() const
{
    if (!FHeader.IsTaxable || (FInfo.Tax1Code.isEmpty() && FInfo.Tax2Code.isEmpty()))
        return false;
    return std::any_of(FLines.begin(), FLines.end(), [&](const TDebitMemoLine& l) {
        return HasCode(l.TaxCodes, FInfo.Tax1Code) || HasCode(l.TaxCodes, FInfo.Tax2Code);
    });
}

Currency TdmDebitMemo::ReturnTotal() const
{
    const TDebitMemoHeader& h = FHeader;
    return h.InvoiceAmount + (h.InclusiveTax ? Currency() : h.Tax1DocAmount + h.Tax2DocAmount);
}

// ---- lines

// The default price of a line taken from a purchase invoice: what one base unit of the goods cost
// on the invoice (its item history's cost, in the invoice's currency), less its share of the
// expenses charged into the cost and of the invoice's tax rounding, with the taxes put back when
// the invoice is tax-inclusive, for one unit of the line. A receipt of goods is returned at its
// own cost: no price.
Currency TdmDebitMemo::GetReturnUnitPrice(const TInfo_PIDet& s, Currency unitRatio)
{
    if (FInfo.IsItemReceipt)
        return Currency();
    TIBSQL& q = Statement("return price");
    ExecSQLValues(q, QStringLiteral("select i.COST, a.TAXCODES, a.ITEMHISTID from ITEMHIST i, APITMDET a where "
                                    "a.APINVOICEID = ? and a.SEQ = ? and i.ITEMHISTID = a.ITEMHISTID"),
                  {s.APInvoiceID, s.Seq});
    if (q.Eof()) {
        q.Close();
        // No stock of its own (a non-inventory line, a bill of a receipt): the line's own cost.
        ExecSQLValues(q, QStringLiteral("select ITEMCOST from APITMDET where APINVOICEID = ? and SEQ = ?"),
                      {s.APInvoiceID, s.Seq});
        if (q.Eof()) {
            q.Close();
            throw EAssertionFailed(QStringLiteral("The returned line is not on its invoice"));
        }
        const Currency cost = CurOf(q, 0);
        q.Close();
        return cost;
    }
    const Currency homeCost = CurOf(q, 0);
    const QString taxCodes = q.Fields(1).AsString().trimmed();
    const int itemHistID = IntOf(q, 2);
    q.Close();
    if (unitRatio.Raw() == 0)
        throw EAssertionFailed(QStringLiteral("Unit ratio of a returned line is 0"));
    const TInfo_PI& p = FInfo;
    // The cost in the bill's currency, C = cost x a / b (raw values): multiplied by the bill's
    // rate for an inverse rate, divided otherwise.
    const Currency rate = RatioOrOne(p.Rate);
    const __int128 a = p.RateType == 1 ? rate.Raw() : Currency(1).Raw();
    const __int128 b = p.RateType == 1 ? Currency(1).Raw() : rate.Raw();
    const bool first = itemHistID == p.FirstInventoryItemHistID;
    const Currency difference = p.TaxRoundingDifference;
    const Currency absDifference = difference.Raw() < 0 ? -difference : difference;
    // The bill's tax rounding: spread over the lines by their cost when it is large, else all on
    // the first stock line; rounded on its own.
    Currency roundingShare;
    if (difference.Raw() != 0 && p.IsTaxable == 1 && p.InclusiveTax == 1) {
        const Currency grossAndFreight = p.GrossItemAmount + p.Freight;
        if (absDifference > Currency(1)) {
            // C x D / (rate x (gross + freight) x fiscal): raw = cost a D 10^8 / (b rate G F).
            if (grossAndFreight.Raw() != 0)
                roundingShare = RawRatio({homeCost.Raw(), a, difference.Raw(), __int128(100000000)},
                                         {b, rate.Raw(), grossAndFreight.Raw(), p.FiscalRate.Raw()},
                                         RoundingPolicy::PurchaseReturnTaxRoundingShare);
        } else if (first && p.FirstInventoryBaseQty.Raw() != 0) {
            // D / fiscal / base quantity: raw = D 10^8 / (F Q).
            roundingShare = RawRatio({difference.Raw(), __int128(100000000)},
                                     {p.FiscalRate.Raw(), p.FirstInventoryBaseQty.Raw()},
                                     RoundingPolicy::PurchaseReturnTaxRoundingShare);
        }
    }
    // The freight the bill carried into the goods' cost stays with the bill: C - freight share is
    // C x base / (freight + base).
    __int128 kept = 1, whole = 1;
    if (p.Freight.Raw() != 0) {
        Currency base = p.NetItemAmount;
        if (difference.Raw() != 0 && absDifference <= Currency(1))
            base = first ? p.NetItemAmount + p.TaxRoundingDifference : p.InventoryAmount;
        if ((p.Freight + base).Raw() != 0) {
            kept = base.Raw();
            whole = (p.Freight + base).Raw();
        }
    }
    // The price: (C - freight share - rounding share + included taxes) x unit ratio, rounded
    // once. Without either share or included tax it is one exact ratio.
    const bool inclusive = p.IsTaxable == 1 && p.InclusiveTax == 1;
    if (roundingShare.Raw() == 0 && !inclusive)
        return RawRatio({homeCost.Raw(), a, kept, unitRatio.Raw()}, {b, whole, Currency(1).Raw()},
                        RoundingPolicy::PurchaseReturnPrice);
    // Otherwise M = C - freight share - rounding share stays exact; the included taxes X are
    // those of M taken as an amount (to four decimals). The return's tax arithmetic takes no cash
    // discount, and the fiscal rate it applies is taken off again, so X is M x the rates of the
    // line's taxes / 100 exactly: in raw values X = m (r1 + r2) / 10^6. The price,
    // (M + X) x unit ratio, is rounded once:
    // raw = C a kept ratio / (b whole 10^4) + (m (r1 + r2) - R 10^6) ratio / 10^10.
    __int128 taxes = 0;
    if (inclusive) {
        const Currency m = RawRatioSum({homeCost.Raw(), a, kept}, {b, whole}, {-__int128(roundingShare.Raw())}, {1},
                                       RoundingPolicy::PurchaseDocumentAmount);
        const __int128 rates = (HasCode(taxCodes, p.Tax1Code) ? __int128(p.Tax1Rate.Raw()) : 0) +
                               (HasCode(taxCodes, p.Tax2Code) ? __int128(p.Tax2Rate.Raw()) : 0);
        taxes = __int128(m.Raw()) * rates;
    }
    return RawRatioSum({homeCost.Raw(), a, kept, unitRatio.Raw()}, {b, whole, Currency(1).Raw()},
                       {taxes - __int128(roundingShare.Raw()) * 1000000, unitRatio.Raw()}, {RawPow10(10)},
                       RoundingPolicy::PurchaseReturnPrice);
}

// The net price and the taxable amounts of a line at the document's taxes.
void TdmDebitMemo::PriceLine(TDebitMemoLine& l) const
{
    Currency t1, t2, net;
    TAPInvoice::SplitLineTaxes(l.TaxCodes, FInfo.Tax1Code, FInfo.Tax2Code, QString(), FHeader.InclusiveTax ? 1 : 0,
                               FInfo.Tax1Rate, FInfo.Tax2Rate, l.Quantity, l.BrutoUnitPrice, t1, t2, &net);
    l.UnitPrice = net;
    l.TaxableAmount1 = t1;
    l.TaxableAmount2 = t2;
}

int TdmDebitMemo::LineWarehouse(const TDebitMemoLine& l) const
{
    if (l.ItemType != 0)
        return 0;
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

bool TdmDebitMemo::ExceedsSourceQuantity(const TDebitMemoLine& l)
{
    if (l.InvRI <= 0 || l.InvoiceSeq <= 0)
        return false;
    return SourceBaseQuantity(l.InvRI, l.InvoiceSeq) < Times(l.Quantity, l.UnitRatio) + TakenOfSource(l.InvRI, l.InvoiceSeq, l.Seq);
}

// A line never takes back more than its source line took in, less what was returned and billed
// of it; where the company allows returns beyond the invoice and the source is a posted invoice,
// such a line becomes a free line instead.
void TdmDebitMemo::CheckSourceQuantity(TDebitMemoLine& l)
{
    if (!ExceedsSourceQuantity(l))
        return;
    if (!MayReturnBeyondSource())
        throw Exception(DebitMemoText::RETURN_OVER_PURCHASE.Text());
    // Gone beyond the bill's line, the goods go back against neither that line nor the order line
    // it billed: counted against the order, they would open it for more than was ordered.
    l.InvoiceSeq = 0;
    l.InvRI = 0;
    l.POID = 0;
    l.POSeq = 0;
}

// A free line of a return against a purchase invoice (one that went beyond its line, and was
// unlinked) goes back against the invoice's first line of its item again once it fits there: a
// line of the invoice no other line of the return takes, whose quantity still has room for it.
void TdmDebitMemo::RelinkFreeLine(TDebitMemoLine& l)
{
    if (l.InvoiceSeq > 0 || FHeader.WithoutPI || FHeader.APInvoiceID <= 0 || FInfo.IsItemReceipt)
        return;
    const int seq = SelectInteger(Statement("relink source"),
                                  QStringLiteral("select coalesce(min(SEQ), 0) from APITMDET where APINVOICEID = ? and "
                                                 "ITEMNO = ?"),
                                  {FHeader.APInvoiceID, l.ItemNo});
    if (seq <= 0)
        return;
    for (const TDebitMemoLine& o : FLines)
        if (&o != &l && o.InvRI == FHeader.APInvoiceID && o.InvoiceSeq == seq)
            return;
    TDebitMemoLine linked = l;
    linked.InvRI = FHeader.APInvoiceID;
    linked.InvoiceSeq = seq;
    if (ExceedsSourceQuantity(linked))
        return;
    TInfo_PIDet source;
    if (!source.Load(Statement("source line"), FHeader.APInvoiceID, seq))
        return;
    l.InvRI = FHeader.APInvoiceID;
    l.InvoiceSeq = seq;
    l.POID = source.POID;
    l.POSeq = source.POSeq;
}

// The stock the line takes out must be there, unless the company allows negative stock (then the
// clerk is asked).
void TdmDebitMemo::CheckStock(const TDebitMemoLine& l)
{
    if (l.ItemType != 0 || l.ItemNo.isEmpty())
        return;
    const int warehouse = LineWarehouse(l);
    Currency wanted, storedOwn;
    for (const TDebitMemoLine& o : FLines)
        if (o.ItemNo == l.ItemNo && LineWarehouse(o) == warehouse)
            wanted += Times(o.Quantity, o.UnitRatio);
    for (const TDebitMemoLine& s : FStoredLines)
        if (s.ItemNo == l.ItemNo && LineWarehouse(s) == warehouse)
            storedOwn += Times(s.Quantity, s.UnitRatio);
    const Currency onHand = SelectCurrency(Statement("stock"), QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH(?, ?, ?)"),
                                           {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), l.ItemNo, warehouse});
    const Currency available = onHand + storedOwn;
    if (wanted <= available)
        return;
    const QString name = SelectText(Statement("stock"), QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"),
                                    {warehouse});
    const QString text = Format(MSG_ONHAND_NOT_ENOUGH.Text(), {l.ItemNo, name}) +
                         QStringLiteral("\r[Available Qty = %1 %2]")
                             .arg(FormatFloat(QStringLiteral("#,##0.##"), InUnit(available, l.UnitRatio).ToDouble()),
                                  l.ItemUnit);
    if (!Prefs() || !Prefs()->WarehouseQtyCanBeNegative)
        throw Exception(text);
    if (OnConfirmStockShortage && !OnConfirmStockShortage(text + QStringLiteral("\rDo you want to continue?")))
        Abort();
}

std::vector<TDebitMemoSourceLine> TdmDebitMemo::SourceLines()
{
    int n = 0;
    return ReadSourceLines<TDebitMemoSourceLine>(
        QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, ITEMUNIT, QUANTITY, UNITRATIO from APITMDET where APINVOICEID = ? "
                       "order by SEQ"),
        [&](TDebitMemoSourceLine& s) {
            s.Number = ++n;
            s.APInvoiceID = FHeader.APInvoiceID;
            return true;
        });
}

// Fills a line from the line of the document it returns: unit, price, description, taxes,
// custom fields, department, project, warehouse and, when the clerk agrees, all that is left.
void TdmDebitMemo::FillFromSource(TDebitMemoLine& l, const TInfo_PIDet& s, bool returnAll)
{
    TInfo_Item item;
    item.LoadItem(Statement("units"), s.ItemNo);
    Currency ratio = Currency(1);
    QString spelled;
    if (!item.FindUnit(s.ItemUnit, spelled, ratio))
        ratio = Currency(1);
    l.InvRI = s.APInvoiceID;
    l.InvoiceSeq = s.Seq;
    l.POID = s.POID;
    l.POSeq = s.POSeq;
    l.ItemUnit = s.ItemUnit;
    // A receipt's goods go back in the very ratio they came in.
    l.UnitRatio = FInfo.IsItemReceipt ? s.UnitRatio : ratio;
    l.BrutoUnitPrice = GetReturnUnitPrice(s, l.UnitRatio);
    l.Description = PickFreeText(s.ItemOvDesc);
    l.TaxCodes = s.TaxCodes;
    l.ItemReserved = s.ItemReserved;
    TIBSQL& u = Statement("usable");
    l.ProjectID = s.ProjectID > 0 && IsProjectUsable(u, s.ProjectID, false) ? s.ProjectID : 0;
    l.JobID = l.ProjectID > 0 ? s.JobID : 0;
    l.DeptID = s.DeptID > 0 && IsDepartmentUsable(u, s.DeptID) ? s.DeptID : 0;
    if (l.ItemType == 0) {
        if (MultiWarehouse() && WarehousePerLine())
            l.WarehouseID = s.WarehouseID >= 0 ? s.WarehouseID : FHeader.WarehouseID;
        else
            l.WarehouseID = WarehousePerLine() ? -1 : FHeader.WarehouseID;
    }
    l.Quantity = Currency();
    l.QtyControl = Currency();
    if (returnAll && (!OnConfirmReturnAll || OnConfirmReturnAll())) {
        const Currency left = Times(s.Quantity, s.UnitRatio) - TakenOfSource(s.APInvoiceID, s.Seq, l.Seq);
        if (left.Raw() > 0) {
            l.Quantity = InUnit(left, l.UnitRatio);
            if (s.Quantity.Raw() != 0)
                l.QtyControl = RawRatio({l.Quantity.Raw(), s.QtyControl.Raw()}, {s.Quantity.Raw()},
                                        RoundingPolicy::PurchaseDocumentAmount);
            if (l.QtyControl < Currency(1))
                l.QtyControl = Currency();
        }
    }
}

// The first line of the document with the item that no other line of this return uses, else the
// first line with the item; 0 when the document has none.
int TdmDebitMemo::FirstSourceLineOf(const QString& itemNo, int selfIndex)
{
    if (FHeader.APInvoiceID <= 0)
        return 0;
    TIBSQL& q = Statement("first source of item");
    ExecSQLValues(q, QStringLiteral("select SEQ from APITMDET where APINVOICEID = ? and ITEMNO = ? order by SEQ"),
                  {FHeader.APInvoiceID, itemNo});
    int found = 0, firstSeq = 0;
    for (; !q.Eof(); q.Next()) {
        const int seq = q.Fields(0).AsInteger();
        if (firstSeq == 0)
            firstSeq = seq;
        bool used = false;
        for (size_t k = 0; k < FLines.size(); ++k)
            if (int(k) != selfIndex && FLines[k].InvRI == FHeader.APInvoiceID && FLines[k].InvoiceSeq == seq)
                used = true;
        if (!used && found == 0)
            found = seq;
    }
    q.Close();
    return found > 0 ? found : firstSeq;
}

int TdmDebitMemo::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    if (item.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (item == QLatin1String("-1"))
        throw Exception(Format(DebitMemoText::CANNOT_BE_USED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
    if (FHeader.APInvoiceID <= 0 && !FHeader.WithoutPI)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    TDebitMemoLine l;
    l.ItemNo = item;
    LoadItem(l, true);
    const int seq = FirstSourceLineOf(item, -1);
    if (seq > 0)
        return AddSourceLine(seq);
    if (FInfo.IsItemReceipt && FHeader.APInvoiceID > 0)
        throw Exception(DebitMemoText::ONLY_RECEIPT_ITEMS.Text());
    if (!CanAddLinesFreely())
        throw Exception(DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    if (l.ItemType == 0) {
        TIBSQL& q = Statement("item warehouse");
        if (MultiWarehouse() && WarehousePerLine()) {
            const int own = GetItemWarehouseID(q, item);
            l.WarehouseID = own >= 0 ? own : FHeader.WarehouseID;
        } else {
            l.WarehouseID = WarehousePerLine() ? -1 : FHeader.WarehouseID;
        }
    }
    PriceLine(l);
    FLines.push_back(l);
    Recompute();
    return int(FLines.size()) - 1;
}

int TdmDebitMemo::AddSourceLine(int invoiceSeq)
{
    if (FHeader.APInvoiceID <= 0)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    TInfo_PIDet s;
    if (!s.Load(Statement("source line"), FHeader.APInvoiceID, invoiceSeq))
        throw Exception(DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    TDebitMemoLine l;
    l.ItemNo = s.ItemNo;
    LoadItem(l, true);
    BeginEdit();
    l.Seq = -1;
    FillFromSource(l, s, true);
    // Nothing left of the bill's line: refused, unless returns may go beyond their invoice; then
    // the line starts empty and goes free of the bill's line once its quantity is typed.
    if (l.Quantity.Raw() <= 0 && !MayReturnBeyondSource() &&
        SourceBaseQuantity(s.APInvoiceID, s.Seq) <= TakenOfSource(s.APInvoiceID, s.Seq, -1))
        throw Exception(DebitMemoText::RETURN_OVER_PURCHASE.Text());
    l.Seq = FNextSeq++;
    PriceLine(l);
    FLines.push_back(l);
    Recompute();
    return int(FLines.size()) - 1;
}

int TdmDebitMemo::PickSourceLine(const QString& text)
{
    const QString head = text.section(QLatin1Char(';'), 0, 0).trimmed();
    bool ok = false;
    const int n = head.toInt(&ok);
    const auto lines = SourceLines();
    if (!ok || n < 1 || n > int(lines.size()))
        throw Exception(Format(DebitMemoText::PICK_OUT_OF_LIST.Text(), {head}));
    const TDebitMemoSourceLine& s = lines[size_t(n - 1)];
    if (SelectExists(Statement("pick suspended"),
                     QStringLiteral("select 1 from ITEM where ITEMNO = ? and coalesce(SUSPENDED, 0) = 1"), {s.ItemNo}))
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text()}));
    return AddSourceLine(s.Seq);
}

void TdmDebitMemo::SetLineItem(int i, const QString& itemNo)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    if (itemNo.trimmed() == FLines[size_t(i)].ItemNo)
        return;
    // Another item is another line in its place.
    const TDebitMemoLine old = FLines[size_t(i)];
    const int index = AppendLine(itemNo);
    TDebitMemoLine added = FLines[size_t(index)];
    FLines.erase(FLines.begin() + index);
    added.Seq = old.Seq;
    FLines[size_t(i)] = added;
    Recompute();
}

void TdmDebitMemo::SetLineQuantity(int i, Currency quantity)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        l.Quantity = quantity;
        CheckSourceQuantity(l);
        RelinkFreeLine(l);
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLineUnit(int i, const QString& unit)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        Currency ratio;
        QString spelled;
        if (!ReadItemUnit(Statement("units"), l.ItemNo, unit.trimmed(), spelled, ratio))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + unit.trimmed()}));
        // The price follows the unit: per base unit it stays what it was.
        TInfo_Item item;
        item.LoadItem(Statement("units"), l.ItemNo);
        l.BrutoUnitPrice = item.ConvertQuantity(l.ItemUnit, spelled, l.BrutoUnitPrice);
        l.ItemUnit = spelled;
        l.UnitRatio = ratio;
        CheckSourceQuantity(l);
        RelinkFreeLine(l);
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLinePrice(int i, std::optional<Currency> price)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (IsFromItemReceipt() && l.InvoiceSeq > 0 && (!price || *price != l.BrutoUnitPrice))
            throw Exception(DebitMemoText::RECEIPT_PRICE_LOCKED.Text());
        // Only a price left empty is refused; any amount typed is the line's price.
        if (!price)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
        l.BrutoUnitPrice = *price;
    });
}

void TdmDebitMemo::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TDebitMemoLine& l) { l.Description = text.left(240); });
}

void TdmDebitMemo::SetLineTaxCodes(int i, const QString& codes)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        const QString upper = codes.trimmed().toUpper();
        const QString all = GetAllTaxCodes(Statement("tax codes"));
        QString kept;
        for (const QChar c : upper)
            if (all.contains(c) && !kept.contains(c))
                kept += c;
        l.TaxCodes = kept.left(3);
    });
}

void TdmDebitMemo::SetLineDeptID(int i, int deptID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (deptID > 0 && !IsDepartmentUsable(Statement("usable"), deptID))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {O_Department.Text()}));
        l.DeptID = std::max(0, deptID);
    });
}

void TdmDebitMemo::SetLineProjectID(int i, int projectID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (projectID > 0 && !IsProjectUsable(Statement("usable"), projectID, false))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text()}));
        if (projectID != l.ProjectID)
            l.JobID = 0;
        l.ProjectID = std::max(0, projectID);
    });
}

void TdmDebitMemo::SetLineJobID(int i, int jobID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (jobID > 0 && !SelectExists(Statement("job"), QStringLiteral("select 1 from PROJECTJOB where ID = ? and PROJECTID = ?"),
                                       {jobID, l.ProjectID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {DebitMemoText::JOB.Text()}));
        l.JobID = std::max(0, jobID);
    });
}

void TdmDebitMemo::SetLineWarehouseID(int i, int warehouseID)
{
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (l.ItemType != 0) {
            if (warehouseID >= 0)
                throw Exception(DebitMemoText::WAREHOUSE_NOT_ALLOWED.Text());
            l.WarehouseID = -1;
            return;
        }
        if (warehouseID < 0)
            throw Exception(DebitMemoText::WAREHOUSE_NEEDED.Text());
        TIBSQL& q = Statement("warehouse");
        ExecSQLValues(q, QStringLiteral("select NAME, coalesce(SUSPENDED, 0) from WAREHS where WAREHOUSEID = ?"), {warehouseID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(), {STR_WAREHOUSE.Text()}));
        }
        const QString name = q.Fields(0).AsString();
        const bool suspended = IntOf(q, 1) == 1;
        q.Close();
        if (suspended && WarehousePerLine())
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {name}));
        l.WarehouseID = warehouseID;
        CheckStock(l);
    });
}

void TdmDebitMemo::SetLineReserved(int i, int index, const QString& value)
{
    if (index < 1 || index > 10)
        return;
    ChangeLine(i, [&](TDebitMemoLine& l) { l.ItemReserved[size_t(index - 1)] = value.left(80); });
}

void TdmDebitMemo::SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities)
{
    QStringList clean;
    QMap<QString, Currency> quantities;
    for (const QString& n : numbers) {
        const QString t = n.trimmed();
        if (t.isEmpty())
            continue;
        if (clean.contains(t))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {t}));
        clean << t.left(50);
        auto given = batchQuantities.constFind(n);
        if (given == batchQuantities.cend())
            given = batchQuantities.constFind(t);
        if (given == batchQuantities.cend())
            continue;
        if (given.value().Raw() <= 0)
            throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
        quantities.insert(clean.last(), given.value());
    }
    ChangeLine(i, [&](TDebitMemoLine& l) {
        if (!l.ManageSN || l.ItemType != 0) {
            if (!clean.isEmpty())
                throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
            return;
        }
        if (SerialQuantityOf(clean, quantities) > Times(l.Quantity, l.UnitRatio))
            throw Exception(STR_SNMORETHANQTY.Text());
        l.Serials = clean;
        l.SerialQuantities = quantities;
    });
}

// The line's SNHISTORY rows made to hold what the line holds (they are gone when the
// transaction was rolled back, or the numbers were set without the entry).
void TdmDebitMemo::WriteLineSerialRows(const TDebitMemoLine& l)
{
    TIBSQL& q = Statement("serial entry");
    QMap<QString, Currency> present;
    ExecSQLValues(q, QStringLiteral("select a.SERIALNUMBER, h.QUANTITY from SNHISTORY h join SERIALNUMBERS a on a.SNID = "
                                    "h.SNID where h.ITEMHISTID = ?"),
                  {l.ItemHistID});
    for (; !q.Eof(); q.Next())
        present.insert(q.Fields(0).AsString(), q.Fields(1).AsCurrency());
    q.Close();
    QMap<QString, Currency> wanted;
    for (const QString& number : l.Serials)
        wanted.insert(number, LineSerialQuantity(l.SerialQuantities, number));
    if (present == wanted)
        return;
    RunInSavepoint(*FSQL, [&] {
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        q.Close();
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            ExecSQLValues(q, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, it.key()});
            const int snid = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
            // A number no longer on file stays on the line only: the save refuses it.
            if (snid <= 0)
                continue;
            HoldSerialNumber(Statement("serial hold"), snid, it.key());
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, -1)"),
                          {l.ItemHistID, snid, Cur(it.value())});
            q.Close();
        }
    });
}

TInsertSNForm_Data TdmDebitMemo::LineSerialNumberData(int i)
{
    if (i < 0 || i >= LineCount() || !FLines[size_t(i)].ManageSN || FLines[size_t(i)].ItemType != 0 ||
        FLines[size_t(i)].ItemNo.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    StartTransaction();
    TDebitMemoLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        l.ItemHistID = SelectInteger(Statement("history ids"), QStringLiteral("select ItemHistID from GETITEMHISTID"));
    if (l.UnitRatio.Raw() <= 0)
        l.UnitRatio = Currency(1);
    FSerialEntryHistIDs.insert(l.ItemHistID);
    WriteLineSerialRows(l);
    FSerialEntryLastSNID = LastSerialNumberID(Statement("serial last"));
    TInsertSNForm_Data d;
    d.SNDetail = l.ItemHistID;
    d.SNTransaction = FTransaction;
    d.SNItemNo = l.ItemNo;
    d.SNDirection = -1;
    d.BaseQuantity = Times(l.Quantity, l.UnitRatio);
    d.CheckOverQuantity = false;
    d.WarnDuplicateSN = false;
    d.SalesReturnID = 0;
    return d;
}

void TdmDebitMemo::TakeLineSerialNumbers(int i)
{
    TDebitMemoLine& l = EditLine(i);
    if (l.ItemHistID <= 0)
        return;
    TIBSQL& q = Statement("serial entry");
    const TLineSerialNumbers numbers = TakeEntrySerialNumbers(q, l.ItemNo, FSerialEntryLastSNID, l.ItemHistID);
    l.Serials = numbers.Numbers;
    l.SerialQuantities = numbers.BatchQuantities;
    Recompute();
}

void TdmDebitMemo::DeleteLine(int i)
{
    EditLine(i);
    FLines.erase(FLines.begin() + i);
    Recompute();
}

Currency TdmDebitMemo::ConvertUnitPrice(int i, const QString& fromUnit, Currency price)
{
    if (i < 0 || i >= int(FLines.size()))
        return Currency();
    const TDebitMemoLine& l = FLines[size_t(i)];
    TInfo_Item item;
    item.LoadItem(Statement("units"), l.ItemNo);
    return item.ConvertQuantity(fromUnit, l.ItemUnit, price);
}

// The two taxes from the lines' taxable amounts at the document's rates (none when the return is
// not taxable), rounded by the company's tax rounding, and the amounts of the return.
void TdmDebitMemo::Recompute()
{
    TDebitMemoHeader& h = FHeader;
    Currency amount, t1, t2;
    for (const TDebitMemoLine& l : FLines) {
        amount += l.ExtAmount();
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.InvoiceAmount = amount;
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    TInvoiceTaxAmount tax1, tax2;
    FRetInvoice.CalcInvoiceTaxes(FInfo.RateType, tax1, t1, t2, FInfo.Tax1Rate, FInfo.Tax2Rate, FInfo.FiscalRate, Currency(),
                                 h.IsTaxable ? Currency(1) : Currency(), tax2);
    FTax.SetRateType(FInfo.RateType != 0);
    FTax.SetFiscalRate(FInfo.FiscalRate);
    FTax.SetTax1Amount(FInfo.Tax1ID > 0 ? tax1.Rounded(RoundingPolicy::PurchaseReturnTax) : Currency());
    FTax.SetTax2Amount(FInfo.Tax2ID > 0 ? tax2.Rounded(RoundingPolicy::PurchaseReturnTax) : Currency());
    const bool taxable = h.IsTaxable;
    h.Tax1Amount = taxable && FTax.Tax1Amount().Raw() > 0 ? FTax.Tax1Amount() : Currency();
    h.Tax2Amount = taxable && FTax.Tax2Amount().Raw() > 0 ? FTax.Tax2Amount() : Currency();
    h.RoundedTax1Amount = h.Tax1Amount.Raw() != 0 ? FTax.RoundedTax1Amount() : Currency();
    h.RoundedTax2Amount = h.Tax2Amount.Raw() != 0 ? FTax.RoundedTax2Amount() : Currency();
    h.Tax1DocAmount = h.Tax1Amount.Raw() != 0 ? FTax.DocumentTax1Amount() : Currency();
    h.Tax2DocAmount = h.Tax2Amount.Raw() != 0 ? FTax.DocumentTax2Amount() : Currency();
}

// ---- saving

void TdmDebitMemo::CheckBeforeSave()
{
    TDebitMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (h.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    if (!SelectExists(q, QStringLiteral("select 1 from PERSONDATA where ID = ?"), {h.VendorID}))
        throw Exception(Format(DebitMemoText::NO_LONGER_EXISTS.Text(), {STR_VENDOR.Text()}));
    if (h.APInvoiceID <= 0 && !h.WithoutPI)
        throw Exception(DebitMemoText::INVOICE_NOT_EXIST.Text());
    if (h.TemplateID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {CommonText::STR_TEMPLATE.Text()}));
    if (MultiWarehouse() && !WarehousePerLine() && !DocumentWarehouseExists(Statement("warehouse"), h.WarehouseID))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
    const int currency = h.CurrencyID > 0 ? h.CurrencyID : FHomeCurrency;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TDebitMemoLine& l = FLines[i];
        if (l.ItemNo.isEmpty())
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
        if (l.Quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        if (l.ReturnAccount.isEmpty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_INVACC.Text()}));
        FPoster.CheckAccountCurrency(q, l.ItemNo, l.ReturnAccount, STR_INVACC.Text(), STR_VENDOR.Text(),
                                     currency);
        if (!l.CogsAccount.isEmpty())
            FPoster.CheckAccountCurrency(q, l.ItemNo, l.CogsAccount, STR_COGSACC.Text(), STR_VENDOR.Text(),
                                         currency);
        // A line of the document goes back once.
        for (size_t k = 0; k < i; ++k)
            if (l.InvoiceSeq > 0 && FLines[k].InvoiceSeq == l.InvoiceSeq && FLines[k].InvRI == l.InvRI &&
                FLines[k].ItemNo == l.ItemNo)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_ITEM.Text()}));
        if (l.ItemType == 0 && MultiWarehouse() && !DocumentWarehouseExists(Statement("warehouse"), LineWarehouse(l)))
            throw Exception(DebitMemoText::WAREHOUSE_NEEDED.Text());
        // A project's sub-contract item goes back against one of the project's jobs.
        if (l.ProjectID > 0 && l.InvRI <= 0 && l.JobID <= 0) {
            const QString vendorItem =
                SelectText(Statement("project item"), QStringLiteral("select ITEMVENDOR from PROJECT where PROJECTID = ?"),
                           {l.ProjectID});
            if (!vendorItem.isEmpty() && vendorItem == l.ItemNo)
                throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::JOB.Text()}));
        }
        // The serial-number rule of every stock document: as many numbers as base units for an
        // item that forces them, at most as many for one that only keeps them.
        if (l.ManageSN && l.ItemType == 0) {
            const Currency base = Times(l.Quantity, l.UnitRatio);
            const Currency entered = SerialQuantityOf(l.Serials, l.SerialQuantities);
            if (l.ForceSN && entered != base)
                throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
            if (entered > base)
                throw Exception(STR_SNMORETHANQTY.Text());
        }
    }
    // A return dated before its invoice goes on only when the clerk says so.
    if (!h.WithoutPI && h.SourceDate.Value() != 0 && h.InvoiceDate < h.SourceDate && OnGetStatusDateEarlier &&
        !OnGetStatusDateEarlier(DebitMemoText::DATE_EARLIER.Text()))
        Abort();
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
}

void TdmDebitMemo::WriteHeader(bool insert)
{
    const TDebitMemoHeader& h = FHeader;
    TIBSQL& q = Statement(insert ? "insert header" : "update header");
    const TReturnSide& side = TReturnSide::Purchase();
    TDocumentRow row = ReturnHeaderColumns(side, h, {h.VendorID, h.APInvoiceID, h.WithoutPI, h.IsTaxable},
                                           {FInfo.Rate, FInfo.RateType, FInfo.Tax1ID, FInfo.Tax2ID, FInfo.Tax1Code,
                                            FInfo.Tax2Code, FInfo.Tax1Rate, FInfo.Tax2Rate});
    row(QStringLiteral("SSPDATE"), Day(h.SSPDate));
    WriteReturnHeaderRow(q, side, insert, row, h.APReturnID,
                         {QStringLiteral("FREIGHT"), QStringLiteral("REPORTEDTAX1"), QStringLiteral("REPORTEDTAX2")});
    q.Close();
}

// The header row with its number. A number another clerk saved meanwhile (committed or not) gives
// way to the next free one, after the clerk agrees.
void TdmDebitMemo::WriteNumberedHeader()
{
    TIBSQL& writer = Statement(FNew ? "insert header" : "update header");
    WriteHeaderRenumbering(*FNumbering, *FSQL, writer, FNew, FProposedNo, FHeader.InvoiceNo, [this] { WriteHeader(FNew); });
}

void TdmDebitMemo::WriteLines()
{
    TIBSQL& del = Statement("delete lines");
    ExecSQLValues(del, QStringLiteral("delete from APRETDET where APRETURNID = ?"), {FHeader.APReturnID});
    del.Close();
    TIBSQL& q = Statement("insert line");
    const TReturnSide& side = TReturnSide::Purchase();
    for (const TDebitMemoLine& l : FLines) {
        TDocumentRow row;
        row(side.ReturnKey, FHeader.APReturnID);
        AddReturnLineColumns(side, l, l.ItemType == 0 ? QVariant(LineWarehouse(l)) : QVariant(), l.ItemReserved, row);
        row(QStringLiteral("BRUTOUNITPRICE"), Cur(l.BrutoUnitPrice))
           (side.ReturnSource, IdOrNull(l.InvRI))
           (QStringLiteral("INVOICESEQ"), l.InvRI > 0 ? QVariant(l.InvoiceSeq) : QVariant(0))
           (QStringLiteral("POID"), IdOrNull(l.POID))
           // An order's lines count from 0: the first is line 0, not none.
           (QStringLiteral("POSEQ"), l.POID > 0 ? QVariant(l.POSeq) : QVariant())
           (QStringLiteral("JOBID"), IdOrNull(l.JobID));
        InsertDocumentRow(q, side.ReturnLines, row);
        q.Close();
    }
}

// The serial numbers that go back with the lines: each must be in stock (taken in and not gone
// out, this return aside), and goes out once.
void TdmDebitMemo::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    for (const TDebitMemoLine& s : FStoredLines)
        if (s.ItemHistID > 0)
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    // Rows the serial-number entry wrote for lines deleted since.
    for (const int histID : FSerialEntryHistIDs)
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {histID});
    for (const TDebitMemoLine& l : FLines) {
        if (l.ItemHistID <= 0)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        if (!l.ManageSN)
            continue;
        for (const QString& number : l.Serials) {
            const Currency quantity = LineSerialQuantity(l.SerialQuantities, number);
            TIBSQL& f = Statement("serial find");
            ExecSQLValues(f, QStringLiteral("select SNID from SERIALNUMBERS where ITEMNO = ? and SERIALNUMBER = ?"),
                          {l.ItemNo, number});
            const int snid = f.Eof() ? 0 : f.Fields(0).AsInteger();
            f.Close();
            // Held until the commit: another clerk's return or sale of the number is refused
            // while this one has not been committed, so it never leaves twice.
            if (snid > 0)
                HoldSerialNumber(f, snid, number);
            const Currency inStock =
                snid > 0 ? SelectCurrency(Statement("serial stock"),
                                          QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where "
                                                         "SNID = ?"),
                                          {snid})
                         : Currency();
            // A batch number sends back no more than it has in stock (what came in of it and has
            // not gone out, this return aside), a serial number its one piece.
            if (inStock.Raw() <= 0 || inStock < quantity)
                throw Exception(Format(DebitMemoText::SERIAL_NOT_IN_STOCK.Text(), {number}));
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, -1)"),
                          {l.ItemHistID, snid, Cur(quantity)});
        }
    }
    q.Close();
}

// The opening-balance item the invoice of a return without invoice bills is the company's own
// record, not a part of the return: it is made in a transaction of its own and committed at
// once, so that a second clerk saving the company's first such return at the same moment finds
// it instead of being refused while the first clerk's save holds it. A clerk making it at that
// very instant is waited for a moment.
void TdmDebitMemo::EnsureOpeningBalanceItemCommitted()
{
    for (int attempt = 1;; ++attempt) {
        if (SelectExists(*FSQL, QStringLiteral("select 1 from ITEM where ITEMNO = '0'")))
            return;
        try {
            RunInOwnTransaction(FDatabase, [](TIBSQL& q) { EnsureOpeningBalanceItem(q, false); });
            return;
        } catch (const std::exception&) {
            if (attempt >= 20)
                throw;
        }
        QThread::msleep(100);
    }
}

// A return without invoice is posted against a purchase invoice of its own: one line of the
// opening-balance item and nothing to pay, in the return's rates and taxes, marked as made by a
// return. Made in the return's transaction; a failure goes to the save, which undoes it whole.
void TdmDebitMemo::CreateInvoiceForReturn()
{
    TDebitMemoHeader& h = FHeader;
    if (FInfo.APAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::AP_ACCOUNT.Text()}));
    TIBSQL& q = *FSQL;
    const bool created = h.APInvoiceID <= 0;
    if (created)
        EnsureOpeningBalanceItem(q, false);
    TdmPIinVendor invoice(nullptr, FDatabase, FUserID, created ? -1 : h.APInvoiceID, FTransaction);
    // Its series' next number is stored with the return's, as the return's save stores its own.
    invoice.LeaveNextNumberToCaller();
    bool forcedNumber = false;
    invoice.ConnectDatabase();
    invoice.OpenInvoice(created ? -1 : h.APInvoiceID);
    const bool foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    if (created) {
        invoice.SetVendorID(h.VendorID);
        invoice.SetInvoiceNo(InvNoNone.trimmed().isEmpty() ? h.InvoiceNo : InvNoNone.trimmed());
        // The invoice takes the return's number as its form number unless an invoice has that
        // number already; then the number its series proposes.
        if (!SelectExists(q, QStringLiteral("select 1 from APINV where SEQUENCENO = ? and POSTED = 1"), {h.InvoiceNo}))
            invoice.EnteredSequenceNo = h.InvoiceNo;
        forcedNumber = !invoice.EnteredSequenceNo.isEmpty();
        invoice.SetTaxes(FInfo.Tax1ID, FInfo.Tax2ID);
        invoice.SetDescription(DebitMemoText::RETURNED_INVOICE.Text());
        // No tax invoice of the vendor stands behind it: it offers none to the tax files.
        invoice.SetInvTaxNo1(QString());
        invoice.SetInvTaxNo2(QString());
    }
    invoice.SetInvoiceDate(h.InvoiceDate);
    if (h.WarehouseID >= 0)
        invoice.SetWarehouseID(h.WarehouseID);
    invoice.SetInvoiceIsTaxable(h.IsTaxable);
    invoice.SetInclusiveTax(h.InclusiveTax);
    if (foreign) {
        invoice.SetRate(FInfo.Rate);
        invoice.SetFiscalRate(FInfo.FiscalRate);
    }
    if (created) {
        const int i = invoice.AppendLine(QStringLiteral("0"));
        invoice.SetLineQuantity(i, Currency(1));
        invoice.SetLinePrice(i, Currency());
    }
    try {
        invoice.SaveInvoice();
    } catch (const Exception&) {
        // Another clerk's bill, saved and not yet committed, may hold the return's number as
        // its form number: the number the series proposes serves instead. The failed save left
        // nothing and the invoice as it was; a second failure is the save's own.
        if (!forcedNumber)
            throw;
        invoice.EnteredSequenceNo.clear();
        invoice.SaveInvoice();
    }
    if (created)
        FInvoiceNextNumber.Store(*FInvoiceNumbering, &q, invoice.Header().SequenceNo);
    const int id = invoice.Header().APInvoiceID;
    ExecSQLValues(q, QStringLiteral("update APINV set INVFROMPR = 1, APACCOUNT = ?, SHIPDATE = ? where APINVOICEID = ?"),
                  {FInfo.APAccount, Day(h.InvoiceDate), id});
    q.Close();
    h.APInvoiceID = id;
    h.SourceNo = invoice.Header().InvoiceNo;
    h.SourceDate = h.InvoiceDate;
    FHeldSource = true;
}

// The item record of a line: the goods that leave (new side) and, for a stored line, what it
// took out when it was last saved (old side).
TItemRecord TdmDebitMemo::ItemRecordOf(const TDebitMemoLine& l, bool stored)
{
    TItemRecord r;
    r.LineSeq = l.Seq;
    r.ItemNo = l.ItemNo.left(30);
    r.ItemHistID = l.ItemHistID;
    r.ItemType = l.ItemType;
    r.UnitRatio = RatioOrOne(l.UnitRatio);
    r.CogsAccount = l.CogsAccount;
    r.TransitAccount = l.UnbilledAccount;
    r.ProjectID = l.ProjectID;
    r.DeptID = l.DeptID;
    r.TxType = QStringLiteral("D");
    r.QtyControl = -l.QtyControl;
    r.InventoryAccount = l.ReturnAccount;
    // A project's job, or a non-inventory item of a contractor project, goes back against the
    // project's own account.
    bool projectAccount = l.JobID > 0;
    if (!projectAccount && l.ItemType == 1 && l.ProjectID > 0)
        projectAccount = SelectInteger(Statement("project type"),
                                       QStringLiteral("select coalesce(TYPEOFPROJECT, 0) from PROJECT where PROJECTID = ?"),
                                       {l.ProjectID}) == 1;
    if (projectAccount) {
        r.InventoryAccount =
            SelectText(Statement("project account"), QStringLiteral("select PDPACCOUNT from PROJECT where PROJECTID = ?"),
                       {l.ProjectID});
        if (r.InventoryAccount.isEmpty())
            throw Exception(Format(DebitMemoText::NO_PROJECT_ACCOUNT.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
    }
    if (l.ItemType == 0) {
        r.OrderID = l.InvoiceSeq > 0 ? TAPInvoice::GetLineItemHistID(Statement("source hist"), l.InvRI, l.InvoiceSeq) : 0;
    } else if (l.InvoiceSeq > 0) {
        r.OrderID = l.InvRI;
        r.LinkKind = l.InvoiceSeq;
    }
    const Currency qty = Times(l.Quantity, l.UnitRatio);
    const int warehouse = LineWarehouse(l);
    if (stored) {
        r.OldQty = qty;
        r.OldValue = l.UnitPrice;
        r.OldWarehouseID = warehouse;
        r.NewWarehouseID = warehouse;
    } else {
        r.NewQty = qty;
        r.NewValue = l.UnitPrice;
        r.EnteredValue = l.UnitPrice;
        r.NewWarehouseID = warehouse;
    }
    return r;
}

TItemList TdmDebitMemo::BuildItemRecords()
{
    TItemList items;
    const auto storedOf = [this](const TDebitMemoLine& l) -> const TDebitMemoLine* {
        for (const TDebitMemoLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    for (const TDebitMemoLine& l : FLines) {
        TItemRecord r = ItemRecordOf(l, false);
        if (const TDebitMemoLine* s = storedOf(l)) {
            const TItemRecord old = ItemRecordOf(*s, true);
            r.OldQty = old.OldQty;
            r.OldValue = old.OldValue;
            r.OldWarehouseID = old.OldWarehouseID;
        }
        items.push_back(r);
    }
    // Stored lines that are gone take their goods back into stock.
    for (const TDebitMemoLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(),
                                      [&](const TDebitMemoLine& l) { return l.Seq == s.Seq && l.ItemNo == s.ItemNo; });
        if (!kept)
            items.push_back(ItemRecordOf(s, true));
    }
    return items;
}

// The goods leave stock first (their item history holds the cost they leave at), then the
// journal is built from it and posted.
void TdmDebitMemo::Post(TItemList& items)
{
    TIBSQL& q = *FSQL;
    const TDebitMemoHeader& h = FHeader;
    FItemPoster.PostReturn(q, h.APReturnID, h.InvoiceDate, h.WarehouseID, FInfo.Rate, items, FCostingMethod);
    TPurchaseReturnPosting ret;
    ret.ReturnID = h.APReturnID;
    ret.ReturnNo = h.InvoiceNo;
    ret.GLHistID = h.GLHistID;
    ret.ReturnDate = h.InvoiceDate;
    ret.VendorID = h.VendorID;
    ret.UserID = FUserID;
    ret.Description = h.Description.left(80);
    ret.APInvoiceID = h.APInvoiceID;
    ret.Rate = RatioOrOne(TAPInvoice::GetInvoiceRate(q, h.APInvoiceID, h.VendorID));
    ret.RateType = FInfo.RateType;
    Currency net, gross;
    for (const TDebitMemoLine& l : FLines) {
        net += LineAmountOf(l.UnitPrice, l.Quantity);
        gross += l.ExtAmount();
    }
    ret.Subtotal = net;
    // An inclusive return owes back its lines' gross: what the net prices and the taxes leave of
    // it stays on the payable.
    if (h.IsTaxable && h.InclusiveTax)
        ret.Adjustment = gross - h.Tax1DocAmount - h.Tax2DocAmount - net;
    for (const TItemRecord& r : items)
        if (r.NewQty.Raw() > 0)
            ret.Items.push_back(r);
    const bool foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    if (h.RoundedTax1Amount.Raw() != 0 || h.RoundedTax2Amount.Raw() != 0) {
        // The taxes go back off the payable on which the bill owes them and its payments of the
        // tax part pay them: the home currency's payable for a foreign-currency bill.
        ret.TaxAPAccount = TAPInvoice::GetTaxAPAccount(q, foreign ? h.CurrencyID : FHomeCurrency, FInfo.APAccount,
                                                       FHomeCurrency);
        if (foreign)
            RequirePostingAccount(ret.TaxAPAccount, QStringLiteral("AP Account is empty"));
        else if (ret.TaxAPAccount.isEmpty())
            ret.TaxAPAccount = SelectText(q, QStringLiteral("select APACCOUNT from APINV where APINVOICEID = ?"),
                                          {h.APInvoiceID});
        ret.Tax1 = h.RoundedTax1Amount;
        ret.Tax2 = h.RoundedTax2Amount;
        ret.Tax1Account = TAPInvoice::GetPurchaseTaxAccount(q, FInfo.Tax1ID);
        ret.Tax2Account = TAPInvoice::GetPurchaseTaxAccount(q, FInfo.Tax2ID);
    }
    TPurchaseReturnPoster poster(FPoster);
    TJurnalLineList lines;
    poster.BuildJournal(q, ret, lines);
    FLastJournal = lines;
    if (lines.empty()) {
        // Nothing to post (nothing of value goes back): a journal stored earlier goes.
        if (!FNew)
            FPoster.InsertBalanceTemp(q, FUserID, h.GLHistID,
                                      DebitMemoText::DELETE_RETURN.Text() + QLatin1Char(' ') + h.InvoiceNo);
        return;
    }
    poster.Post(q, ret);
}

bool TdmDebitMemo::SaveReturn()
{
    QString entered;
    if (!BeginSave(entered))
        return false;
    const TInfo_PI info = FInfo;
    const bool heldSource = FHeldSource;
    TDebitMemoSavedState before{KeptState(entered)};
    before.SourceStamp = FSourceStamp;
    RunReturnSave(
        [&](TIBSQL& q) {
            FHeader.InvoiceNo = CheckedTypedNumber(entered.isEmpty() ? FProposedNo : entered, strInvoiceNo.Text());
            // The document is held (a clerk chose it before the save in this transaction, or now):
            // what other clerks committed of its returns and bills counts from here on.
            if (FHeader.APInvoiceID > 0)
                HoldSource(FHeader.APInvoiceID, FHeader.SourceNo);
            for (TDebitMemoLine& l : FLines)
                CheckSourceQuantity(l);
            for (const TDebitMemoLine& l : FLines)
                CheckStock(l);
            StampSavedDocument(q, 90, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            for (TDebitMemoLine& l : FLines)
                if (l.ItemType == 0 && l.ItemHistID <= 0)
                    l.ItemHistID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            if (FHeader.WithoutPI) {
                if (FHeader.APInvoiceID <= 0)
                    EnsureOpeningBalanceItemCommitted();
                // The return's number is settled first (another clerk's return, not yet
                // committed, may hold the one proposed): the invoice the return makes carries it.
                WriteNumberedHeader();
                CreateInvoiceForReturn();
                Recompute();
                WriteHeader(false);
            } else {
                Recompute();
                WriteNumberedHeader();
            }
            WriteLines();
            WriteSerialNumbers();
            if (OnAfterWrite)
                OnAfterWrite();
            TItemList items = BuildItemRecords();
            Post(items);
            RecalculateAPInvoiceOwing(q, FHeader.APInvoiceID);
            if (FStoredInvoiceID > 0 && FStoredInvoiceID != FHeader.APInvoiceID)
                RecalculateAPInvoiceOwing(q, FStoredInvoiceID);
        },
        [&] {
            FInfo = info;
            FHeldSource = heldSource;
            FSavePending = true;
            FInvoiceNextNumber.PutBack(*FInvoiceNumbering, FSQL.get());
        });
    FInvoiceNextNumber.Saved();
    FUncommitted.Keep(before);
    KeepSavedReturn();
    FHeader.OpenedWithoutInvoice = FHeader.WithoutPI;
    FSourceStamp = SourceStamp(FHeader.APInvoiceID);
    if (OnSetCaptionForm)
        OnSetCaptionForm(DebitMemoText::RETURN_CAPTION.Text() + QLatin1Char(' ') + FHeader.InvoiceNo);
    return true;
}

// The commit failed and took every write of the saves with it: the return as entered stays,
// counted as not saved, so that the next save stores it whole (a new return again as new, with
// new journal and history keys, the number the series still proposes and, entered without an
// invoice, the invoice the save made made again).
void TdmDebitMemo::RestoreUncommittedSave(const TDebitMemoSavedState* kept)
{
    if (kept) {
        const TDebitMemoSavedState& u = *kept;
        RestoreProposedNumber(u.New, u.ProposedNo, u.EnteredNo, u.Header.InvoiceNo, FHeader.InvoiceNo, FProposedNo,
                              EnteredNo);
        RestoreKeptReturn(u);
        FHeader.OpenedWithoutInvoice = u.Header.OpenedWithoutInvoice;
        if (FHeader.WithoutPI && u.Header.APInvoiceID <= 0) {
            FHeader.APInvoiceID = u.Header.APInvoiceID;
            FHeader.SourceNo = u.Header.SourceNo;
            FHeader.SourceDate = u.Header.SourceDate;
        }
        FSourceStamp = u.SourceStamp;
        // The lines as entered, without the item history rows the saves gave them.
        for (TDebitMemoLine& l : FLines) {
            const bool wasStored = std::any_of(FStoredLines.begin(), FStoredLines.end(), [&](const TDebitMemoLine& s) {
                return s.Seq == l.Seq && s.ItemHistID == l.ItemHistID;
            });
            if (!wasStored)
                l.ItemHistID = 0;
        }
    }
    ForgetHolds();
    FInvoiceNextNumber.Forget();
    // The rows of the serial-number entry went with the transaction.
    FSerialEntryHistIDs.clear();
    FModified = true;
    FSavePending = true;
}

void TdmDebitMemo::SaveAndCommit()
{
    const bool unchanged = !FNew && !FModified && !FSavePending && EnteredNo.trimmed() == FHeader.InvoiceNo;
    // Nothing typed and nothing saved in the transaction that waits for its commit.
    if (unchanged && !FEditing)
        return;
    bool created = false;
    if (!unchanged) {
        if (FLines.empty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
        // An item another user changed or deleted while the return was being entered: what the
        // lines took of it no longer holds, so the return is not saved and what was entered is
        // discarded, as the message says.
        if (ItemsChangedByOther()) {
            Cancel();
            RaiseItemChanged(1);
        }
        // The notice that the goods leave at their current cost, unless the clerk switched it off.
        if (OnInformCost && NoticeShown("Show_DM_Cost_Info") && OnInformCost(DebitMemoText::COST_NOTICE.Text()))
            HideNotice("Show_DM_Cost_Info");
        created = FHeader.WithoutPI && FHeader.APInvoiceID <= 0;
        const bool wasNew = FNew;
        // The returns' next number and that of the invoice a return without invoice makes.
        const bool own = OwnsTransaction();
        SaveNotingNextNumber(FInvoiceNextNumber, own, [&] {
            return SaveNotingNextNumber(FNextNumber, own, [this] { return SaveReturn(); });
        });
        // The vendor is kept as the last one in a short transaction of its own: two clerks
        // saving their returns at once never wait on each other for it.
        if (wasNew)
            PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase, PurchaseVendorMemory::PurchaseReturnModule,
                                                 FHeader.VendorID);
    }
    // A commit that fails forgets the invoices' next number with the restore.
    CommitNumbered([this] {
        // The invoice a return without invoice made numbers its own series.
        FInvoiceNextNumber.WriteBeforeCommit(*FInvoiceNumbering, &Statement("next number"));
        if (OnBeforeCommit)
            OnBeforeCommit();
    });
    FInvoiceNextNumber.Forget();
    FSerialEntryHistIDs.clear();
    FEditing = false;
    FHeldSource = false;
    if (created && OnConfirmCreatePI && NoticeShown("Show_DM_CreatePI") &&
        OnConfirmCreatePI(Format(DebitMemoText::INVOICE_CREATED.Text(),
                                 {DebitMemoText::PURCHASE_INVOICE.Text(), FHeader.SourceNo})))
        HideNotice("Show_DM_CreatePI");
}

void TdmDebitMemo::Cancel()
{
    CancelReturn([this](bool) { FSerialEntryHistIDs.clear(); });
}

// ---- navigation

void TdmDebitMemo::NextReturn()
{
    SaveAndCommit();
    StartTransaction();
    // After the last return (and after a new one, whose key is the newest) a new one opens.
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(APRETURNID), 0) from APRETURN where "
                                                         "APRETURNID > ?"),
                                   {FHeader.APReturnID});
    OpenReturn(next > 0 ? next : -1);
}

void TdmDebitMemo::PreviousReturn()
{
    if (FHeader.VendorID <= 0) {
        // A fresh return without a vendor is dropped: the last return opens.
        Cancel();
        const int last = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(APRETURNID), 0) from APRETURN"));
        OpenReturn(last > 0 ? last : -1);
        return;
    }
    SaveAndCommit();
    StartTransaction();
    const int current = FHeader.APReturnID;
    const int previous = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(APRETURNID), 0) from APRETURN where "
                                                             "APRETURNID < ?"),
                                       {current});
    OpenReturn(previous > 0 ? previous : current);
}

void TdmDebitMemo::SaveAndNew()
{
    SaveAndCommit();
    StartTransaction();
    OpenReturn(-1);
}
