#include "CreditMemoDM.h"

#include "core/DocumentStatements.h"
#include "core/ItemCons.h"

#include "core/ARInvoiceAmounts.h"
#include "core/ReturnDocument.h"
#include "ReturnText.h"
#include "SalesHelpers.h"
#include "SalesDocumentDM.h"
#include "UpdateOwingInvoice.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityEvents.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "core/PurchaseText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace SalesAmounts;

namespace CreditMemoImpl {

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }
QVariant IdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
using DocumentFields::CurOf;
using DocumentFields::IntOf;
Currency RatioOrOne(Currency r) { return r.Raw() <= 0 ? Currency(1) : r; }

// The return's own figures: each product is rounded where it is stored, halves to even.
constexpr TRounding ReturnRule = RoundingPolicy::SalesReturnAmount;

// a x b / c; 0 when c is 0.
Currency Share(Currency a, Currency b, Currency c)
{
    if (c.Raw() == 0)
        return Currency();
    return RawRatio({a.Raw(), b.Raw()}, {c.Raw()}, ReturnRule);
}

// a x b.
Currency Times(Currency a, Currency b)
{
    return RawRatio({a.Raw(), b.Raw()}, {10000}, ReturnRule);
}

// A base quantity in a unit of the given ratio.
Currency InUnit(Currency base, Currency ratio)
{
    return RawRatio({base.Raw(), 10000}, {ratio.Raw()}, ReturnRule);
}

// Where a sales return keeps its keys, and how it counts a line's quantity.
const TReturnSessionSide<TCreditMemoHeader, TCreditMemoLine>& ReturnSessionSide()
{
    static const TReturnSessionSide<TCreditMemoHeader, TCreditMemoLine> side{
        TReturnSide::Sales(), &TCreditMemoHeader::ARRefundID, &TCreditMemoHeader::ARInvoiceID, &TCreditMemoLine::InvDO,
        Times, InUnit, [] { return ProjectResourceString::STR_ITEMNO.Text(); }};
    return side;
}

} // namespace CreditMemoImpl

using namespace CreditMemoImpl;

TdmCreditMemo::TdmCreditMemo(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TReturnSession(owner, userID, transaction, database, ReturnSessionSide(),
                     std::make_unique<TActivityNumber_SalesReturn>())
{
}

TdmCreditMemo::~TdmCreditMemo()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FOwing.reset();
}

void TdmCreditMemo::ConnectDatabase()
{
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    FCostingMethod = SelectText(q, QStringLiteral("select first 1 RESERVED3 from COMPANY")).trimmed().toUpper();
    ReadDocumentRights(QStringLiteral("select CMC, CME, FINANCIALREPORTR from USERS where USERID = ?"), {&FRightJournal});
    const TPreferenceData* prefs = GetPreferenceData();
    FAnyItem = prefs && prefs->AnyItemInSalesReturn;
    if (IsRegisterEvent)
        RegisterEvents();
}

// What other users change: the return itself (marked, and read again before it is changed),
// and the lists the window offers.
void TdmCreditMemo::RegisterEvents()
{
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
    }
    QStringList names{QStringLiteral("AR_REFUND"),   QStringLiteral("COMPANY"),   QStringLiteral("GL_ACCOUNT"),
                      QStringLiteral("ITEM"),        QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA"),
                      QStringLiteral("SALESMAN"),    QStringLiteral("TEMPLATE"),  QStringLiteral("WAREHOUSES")};
    if (FHeader.ARRefundID > 0 && !FNew)
        names << QStringLiteral("AR_REFUND") + QString::number(FHeader.ARRefundID);
    if (FEvents->Registered() && FEvents->Events() == names)
        return;
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}

void TdmCreditMemo::EventAlert(const QString& eventName)
{
    if (!FNew && eventName == QStringLiteral("AR_REFUND") + QString::number(FHeader.ARRefundID)) {
        FChangedByOther = true;
        return;
    }
    if (eventName == QLatin1String("PERSON_DATA") || eventName == QLatin1String("SALESMAN") ||
        eventName == QLatin1String("TEMPLATE") || eventName == QLatin1String("WAREHOUSES") ||
        eventName == QLatin1String("GL_ACCOUNT") || eventName == QLatin1String("COMPANY")) {
        if (OnLookupsChanged)
            OnLookupsChanged();
        return;
    }
    if (eventName.startsWith(QLatin1String("ITEM")))
        FChangedByOther = FChangedByOther || !FNew;
}

void TdmCreditMemo::OpenReturn(int id)
{
    StartTransaction();
    FTax.ApplyPreferences();
    FHeader = TCreditMemoHeader();
    ResetReturn();
    FChangedByOther = false;
    FCarryingInvoiceNew = false;
    if (id < 0) {
        StartNewReturn(QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs"));
        if (OnSetCaptionForm)
            OnSetCaptionForm(ReturnText::NEW_RETURN.Text());
        if (FEvents)
            RegisterEvents();
        return;
    }
    FNew = false;
    LoadHeader(id);
    LoadLines(id);
    LoadSerialNumbers();
    KeepOpenedReturn(id);
    if (FEvents)
        RegisterEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(ReturnText::RETURN_CAPTION.Text() + FHeader.InvoiceNo);
}

void TdmCreditMemo::LoadTax(int taxID, QString& code, Currency& rate, QString& account)
{
    const TDocumentTax tax = ReadDocumentTax(Statement("tax"), taxID, "TAXGLACCOUNT");
    code = tax.Code;
    rate = tax.Rate;
    account = tax.Account;
}

void TdmCreditMemo::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    TCreditMemoHeader& h = FHeader;
    const TReturnParty party = ReadReturnHeader(q, TReturnSide::Sales(), id,
                                                QStringLiteral(", r.SALESMANID, r.RATE, r.FISCALRATE, r.CUSTOMERISTAXABLE, "
                                                               "r.TAX1ID, r.TAX2ID, r.CASHDISCOUNT, r.CASHDISCPC, r.WITHOUTSI"),
                                                h);
    h.ARRefundID = id;
    h.CustomerID = party.PartyID;
    h.ARInvoiceID = party.SourceID;
    h.SalesmanID = DocumentColumns::IntByName(q, QStringLiteral("SALESMANID"));
    h.Rate = RatioOrOne(DocumentColumns::CurByName(q, QStringLiteral("RATE")));
    h.FiscalRate = RatioOrOne(DocumentColumns::CurByName(q, QStringLiteral("FISCALRATE")));
    h.CustomerIsTaxable = DocumentColumns::FlagByName(q, QStringLiteral("CUSTOMERISTAXABLE"));
    h.Tax1ID = DocumentColumns::IntByName(q, QStringLiteral("TAX1ID"));
    h.Tax2ID = DocumentColumns::IntByName(q, QStringLiteral("TAX2ID"));
    h.CashDiscount = DocumentColumns::CurByName(q, QStringLiteral("CASHDISCOUNT"));
    // A typed amount is stored with the mark "#" in CASHDISCPC, a typed formula as itself.
    const QString pc = q.FieldByName(QStringLiteral("CASHDISCPC")).AsString().trimmed();
    h.CashDiscountTyped = !pc.isEmpty();
    h.CashDiscPC = pc == QLatin1String("#") ? QString() : pc;
    h.WithoutSI = DocumentColumns::FlagByName(q, QStringLiteral("WITHOUTSI"));
    q.Close();
    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    LoadSource(h.ARInvoiceID);
}

// What the return takes from the document it returns against: its number, date, kind,
// receivable account, cash discount and the sum of its lines after their discounts.
void TdmCreditMemo::LoadSource(int arInvoiceID)
{
    TCreditMemoHeader& h = FHeader;
    h.SourceNo.clear();
    h.SourceIsDO = false;
    h.ARAccount.clear();
    h.SourceCashDiscount = h.SourceLineTotal = Currency();
    h.SourceCashDiscPC.clear();
    h.SourceDate = TDateTime();
    if (arInvoiceID <= 0)
        return;
    TIBSQL& q = Statement("source");
    ExecSQLValues(q, QStringLiteral("select INVOICENO, INVOICEDATE, coalesce(DELIVERYORDER, 0), ARACCOUNT, "
                                    "CASHDISCOUNT, CASHDISCPC from ARINV where ARINVOICEID = ?"),
                  {arInvoiceID});
    if (q.Eof()) {
        q.Close();
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    }
    h.SourceNo = q.Fields(0).AsString();
    h.SourceDate = q.Fields(1).AsDateTime();
    h.SourceIsDO = IntOf(q, 2) == 1;
    h.ARAccount = q.Fields(3).AsString();
    h.SourceCashDiscount = h.SourceIsDO ? Currency() : CurOf(q, 4);
    h.SourceCashDiscPC = h.SourceIsDO ? QString() : q.Fields(5).AsString().trimmed();
    q.Close();
    ExecSQLValues(q, QStringLiteral("select coalesce(QUANTITY, 0), coalesce(BRUTOUNITPRICE, 0), ITEMDISCPC from "
                                    "ARINVDET where ARINVOICEID = ?"),
                  {arInvoiceID});
    Currency total;
    for (; !q.Eof(); q.Next())
        total += LineAmount(q.Fields(2).AsString(), CurOf(q, 1), CurOf(q, 0), ReturnRule);
    q.Close();
    h.SourceLineTotal = h.SourceIsDO ? Currency() : total;
}

QString TdmCreditMemo::ShownCashDiscPC() const
{
    if (FHeader.CashDiscountTyped || FHeader.ARInvoiceID <= 0)
        return FHeader.CashDiscPC;
    return FHeader.SourceCashDiscPC;
}

void TdmCreditMemo::LoadItem(TCreditMemoLine& l)
{
    TIBSQL& q = Statement("item");
    TInfo_Item item;
    item.LoadItem(q, l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    l.ItemType = item.ItemType;
    const TInfo_Item::TSalesAccounts accounts = item.SalesAccounts(q);
    l.InventoryAccount = accounts.Inventory;
    l.ReturnAccount = accounts.SalesReturn;
    l.CogsAccount = accounts.COGS;
    l.DiscountAccount = accounts.SalesDiscount;
    l.TransitAccount = accounts.GoodsTransit;
    if (l.Seq < 0 && l.ItemUnit.isEmpty()) {
        l.ItemUnit = item.Unit1;
        l.Description = item.ItemDescription;
        l.TaxCodes = item.TaxCodes.trimmed();
    }
    const bool suspended = item.Suspended == 1;
    l.ManageSN = item.ManageSN;
    l.ForceSN = item.ForceSN;
    if (l.Seq < 0 && suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}));
    if (l.ItemType == 2)
        throw Exception(ReturnText::SERVICE_NOT_ALLOWED.Text());
}

void TdmCreditMemo::LoadLines(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC as DESCRIPTION, d.QUANTITY, d.ITEMUNIT, "
                                    "d.UNITRATIO, d.BRUTTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.INVDO, d.INVOICESEQ, "
                                    "d.ITEMHISTID, d.WAREHOUSEID, d.DEPTID, d.PROJECTID, d.QTYCONTROL, d.GROUPSEQ, t.DEPTNO, "
                                    "j.PROJECTNO, w.NAME, d.ITEMRESERVED1, d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, "
                                    "d.ITEMRESERVED5, d.ITEMRESERVED6, d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, "
                                    "d.ITEMRESERVED10 from ARREFDET d left join DEPARTMENT t on t.DEPTID = d.DEPTID left join "
                                    "PROJECT j on j.PROJECTID = d.PROJECTID left join WAREHS w on w.WAREHOUSEID = "
                                    "d.WAREHOUSEID where d.ARREFUNDID = ? order by d.SEQ"),
                  {id});
    std::vector<TCreditMemoLine> lines;
    for (; !q.Eof(); q.Next()) {
        TCreditMemoLine l;
        ReadReturnLine(q, l);
        ReadReturnLineReserved(q, l.Reserved);
        l.BruttoUnitPrice = CurOf(q, 6);
        l.ItemDiscPC = q.Fields(7).AsString();
        l.InvDO = IntOf(q, 9);
        l.GroupSeq = IntOf(q, 16);
        l.DeptNo = q.Fields(17).AsString();
        l.ProjectNo = q.Fields(18).AsString();
        l.WarehouseName = q.Fields(19).AsString();
        lines.push_back(l);
    }
    q.Close();
    FNextSeq = 1;
    for (TCreditMemoLine& l : lines) {
        LoadItem(l);
        PriceLine(l);
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
    }
    FLines = std::move(lines);
}

QString TdmCreditMemo::Fingerprint(int id)
{
    return DocumentFingerprint(Statement("stamp of header"),
                               QStringLiteral("select INVOICENO, INVOICEDATE, CUSTOMERID, ARINVOICEID, WAREHOUSEID, DESCRIPTION, "
                                              "CASHDISCOUNT, INVOICEAMOUNT, TAX1AMOUNT, TAX2AMOUNT, GLHISTID from ARREFUND where "
                                              "ARREFUNDID = ?"),
                               Statement("stamp of lines"),
                               {QStringLiteral("select SEQ, ITEMNO, QUANTITY, ITEMUNIT, BRUTTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                               "INVDO, INVOICESEQ, ITEMHISTID, WAREHOUSEID from ARREFDET where ARREFUNDID = ? "
                                               "order by SEQ")},
                               id);
}

// The first change of a stored return holds its row and its invoice; one that another user
// changed or deleted since it was opened is read again (or refused) instead of written over.
void TdmCreditMemo::BeginEdit()
{
    if (MarkChangeOfHeld())
        return;
    // A clerk who may not change the return, or one of a closed period, is refused before it is
    // held: the return stays free for those who may.
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    CheckTransactionPeriod(*FSQL, STR_DATE.Text(), nullptr, FHeader.InvoiceDate, false);
    HoldStoredReturn([this] {
        if (InformRefreshToUser) {
            ShowTransactionChangedMsg(parent());
            Abort();
        }
    });
    if (FHeader.ARInvoiceID > 0)
        HoldSource(FHeader.ARInvoiceID, FHeader.SourceNo);
    FEditing = true;
    FModified = true;
}

void TdmCreditMemo::SetCustomerID(int customerID)
{
    if (customerID == FHeader.CustomerID)
        return;
    if (FHeader.ARInvoiceID > 0)
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_CUSTOMER.Text()}));
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_CUSTOMER.Text()}));
    TIBSQL& q = *FSQL;
    int currency = 0, tax1 = 0, tax2 = 0, salesman = 0;
    if (customerID > 0) {
        ExecSQLValues(q, QStringLiteral("select CURRENCYID, TAX1ID, TAX2ID, coalesce(SUSPENDED, 0), NAME, SALESMANID "
                                        "from PERSONDATA where ID = ? and PERSONTYPE = 0"),
                      {customerID});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_CUSTOMER.Text()}));
        }
        currency = IntOf(q, 0);
        tax1 = IntOf(q, 1);
        tax2 = IntOf(q, 2);
        const bool suspended = IntOf(q, 3) == 1;
        const QString name = q.Fields(4).AsString();
        salesman = IntOf(q, 5);
        q.Close();
        if (suspended)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {name}));
    }
    BeginEdit();
    TCreditMemoHeader& h = FHeader;
    h.WithoutSI = false;
    h.ARAccount.clear();
    h.CustomerID = customerID;
    h.CurrencyID = currency;
    h.Tax1ID = tax1;
    h.Tax2ID = tax2;
    h.SalesmanID = salesman;
    LoadTax(tax1, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(tax2, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    h.CustomerIsTaxable = tax1 > 0 || tax2 > 0;
    h.InclusiveTax = false;
    h.Rate = h.FiscalRate = Currency(1);
    h.RateType = currency > 0 ? SelectInteger(q, QStringLiteral("select coalesce(EXCHANGERATETYPE, 0) from CURRENCY "
                                                                 "where CURRENCYID = ?"),
                                              {currency})
                              : 0;
    Recompute();
}

std::vector<TdmCreditMemo::TInvoiceChoice> TdmCreditMemo::InvoiceChoices()
{
    std::vector<TInvoiceChoice> out;
    if (FHeader.CustomerID <= 0)
        return out;
    const TPreferenceData* prefs = GetPreferenceData();
    const bool outstanding = prefs && prefs->SalesReturnOutstandingOnly;
    const QString which = outstanding ? QStringLiteral("((M.IsOutstanding = 1) or (M.DeliveryOrder = 1))")
                                      : QStringLiteral("((M.DeliveryOrder = 0) or (M.OutstandingDO = 1))");
    ReadSourceChoices(QStringLiteral("select M.ARINVOICEID, M.INVOICENO, M.INVOICEDATE, coalesce(M.DELIVERYORDER, 0) "
                                     "from ARINV M where M.CUSTOMERID = ? and coalesce(M.GETFROMOTHER, 0) <> 2 and "
                                     "((M.ARINVOICEID = ?) or (%1 and coalesce(M.INVFROMSR, 0) = 0)) "
                                     "order by M.INVOICEDATE, M.INVOICENO")
                          .arg(which.contains(QLatin1String("OutstandingDO"))
                                   ? QStringLiteral("(M.DeliveryOrder = 0 or exists (select 1 from ARINVDET D where "
                                                    "D.ARINVOICEID = M.ARINVOICEID and D.QUANTITY > "
                                                    "coalesce(D.SISTATQTY, 0)))")
                                   : which),
                      {FHeader.CustomerID, FHeader.ARInvoiceID},
                      [&](int id, const QString& number, TDateTime date, int deliveryOrder) {
                          out.push_back({id, number, date, deliveryOrder == 1});
                      });
    return out;
}

void TdmCreditMemo::SetInvoiceID(int arInvoiceID)
{
    if (arInvoiceID == FHeader.ARInvoiceID)
        return;
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    // A stored return without invoice keeps the invoice that carries it.
    if (FHeader.WithoutSI && FStoredInvoiceID > 0)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    TIBSQL& q = *FSQL;
    if (arInvoiceID <= 0) {
        BeginEdit();
        LoadSource(0);
        FHeader.ARInvoiceID = 0;
        FHeader.CashDiscount = Currency();
        FHeader.CashDiscountTyped = false;
        FHeader.CashDiscPC.clear();
        Recompute();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select INVOICENO, CUSTOMERID, coalesce(GETFROMOTHER, 0), coalesce(INVFROMSR, 0), "
                                    "RATE, FISCALRATE, coalesce(RATETYPE, 0), coalesce(INCLUSIVETAX, 0), "
                                    "coalesce(CUSTOMERISTAXABLE, 0), TAX1ID, TAX2ID, WAREHOUSEID, SALESMANID from ARINV "
                                    "where ARINVOICEID = ?"),
                  {arInvoiceID});
    if (q.Eof() || IntOf(q, 1) != FHeader.CustomerID || FHeader.CustomerID <= 0 || IntOf(q, 2) == 2 || IntOf(q, 3) == 1) {
        q.Close();
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    }
    const QString number = q.Fields(0).AsString();
    const Currency rate = RatioOrOne(CurOf(q, 4)), fiscal = RatioOrOne(CurOf(q, 5));
    const int rateType = IntOf(q, 6);
    const bool inclusive = IntOf(q, 7) == 1, taxable = IntOf(q, 8) == 1;
    const int tax1 = IntOf(q, 9), tax2 = IntOf(q, 10), warehouse = IntOf(q, 11), salesman = IntOf(q, 12);
    q.Close();
    BeginEdit();
    // Held until the transaction ends: no other clerk returns against it meanwhile.
    LockSource(arInvoiceID, number);
    TCreditMemoHeader& h = FHeader;
    h.WithoutSI = false;
    LoadSource(arInvoiceID);
    h.ARInvoiceID = arInvoiceID;
    h.Rate = rate;
    h.FiscalRate = fiscal;
    h.RateType = rateType;
    h.InclusiveTax = inclusive;
    h.CustomerIsTaxable = taxable;
    h.Tax1ID = tax1;
    h.Tax2ID = tax2;
    LoadTax(tax1, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
    LoadTax(tax2, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
    if (warehouse >= 0)
        h.WarehouseID = warehouse;
    if (salesman > 0)
        h.SalesmanID = salesman;
    h.CashDiscountTyped = false;
    h.CashDiscPC.clear();
    Recompute();
}

void TdmCreditMemo::SetInvoiceDate(TDateTime date)
{
    BeginEdit();
    const bool taxDateFollows = FHeader.TaxDate == FHeader.InvoiceDate;
    FHeader.InvoiceDate = date;
    if (taxDateFollows)
        FHeader.TaxDate = date;
}

void TdmCreditMemo::SetWarehouseID(int warehouseID)
{
    if (warehouseID >= 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from WAREHS where WAREHOUSEID = ? and coalesce(SUSPENDED, 0) = 0"),
                      {warehouseID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_WAREHOUSE.Text()}));
    BeginEdit();
    FHeader.WarehouseID = warehouseID;
}

void TdmCreditMemo::SetSalesmanID(int salesmanID)
{
    if (salesmanID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from SALESMAN where SALESMANID = ?"), {salesmanID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_SALESMAN.Text()}));
    BeginEdit();
    FHeader.SalesmanID = salesmanID;
}

void TdmCreditMemo::SetTemplateID(int templateID)
{
    if (templateID == FHeader.TemplateID)
        return;
    if (templateID > 0 &&
        !SelectExists(*FSQL, QStringLiteral("select 1 from TEMPLATE where TEMPLATEID = ? and TEMPLATETYPE = 3"), {templateID}))
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {Str_Template.Text()}));
    BeginEdit();
    FHeader.TemplateID = templateID > 0 ? templateID : 0;
}

// The cash discount as a formula of percentages over the lines ("10", "5+2", fixed amounts
// marked with "#"); an empty formula leaves no discount.
void TdmCreditMemo::SetCashDiscPC(const QString& formula)
{
    const QString pc = formula.trimmed();
    if (!pc.isEmpty() && !IsValidDiscountFormula(pc))
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    if (pc.size() > 60)
        throw Exception(MSG_DISCOUNT_MORE100.Text());
    BeginEdit();
    const TCreditMemoHeader before = FHeader;
    FHeader.CashDiscountTyped = true;
    FHeader.CashDiscPC = pc;
    if (pc.isEmpty())
        FHeader.CashDiscount = Currency();
    try {
        Recompute();
    } catch (...) {
        FHeader = before;
        Recompute();
        throw;
    }
}

void TdmCreditMemo::SetTaxDate(TDateTime date)
{
    if (date == FHeader.TaxDate)
        return;
    BeginEdit();
    FHeader.TaxDate = date;
}

// The customer by the number the clerk types (whatever its letter case); empty: none.
void TdmCreditMemo::SetCustomerNo(const QString& text)
{
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        SetCustomerID(0);
        return;
    }
    const int id = SelectInteger(*FSQL, QStringLiteral("select first 1 ID from PERSONDATA where PERSONTYPE = 0 and "
                                                        "upper(PERSONNO) = upper(?) order by ID"),
                                 {number});
    if (id <= 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                               {STR_CUSTNO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    SetCustomerID(id);
}

QString TdmCreditMemo::CustomerNo()
{
    if (FHeader.CustomerID <= 0)
        return {};
    return SelectText(*FSQL, QStringLiteral("select PERSONNO from PERSONDATA where ID = ?"), {FHeader.CustomerID});
}

// The customer's address on one line: the first line, then the second, the city, the province
// and the post code, each after a comma when the customer has it.
QString TdmCreditMemo::CustomerAddress()
{
    if (FHeader.CustomerID <= 0)
        return {};
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select ADDRESSLINE1, ADDRESSLINE2, CITY, STATEPROV, ZIPCODE from PERSONDATA where ID = ? "
                                    "and PERSONTYPE = 0"),
                  {FHeader.CustomerID});
    QString address;
    if (!q.Eof()) {
        address = q.Fields(0).AsString();
        for (int k = 1; k < 5; ++k)
            if (!q.Fields(k).IsNull())
                address += QLatin1Char(',') + q.Fields(k).AsString() + (k == 3 ? QStringLiteral(" ") : QString());
    }
    q.Close();
    return address;
}

void TdmCreditMemo::SetTaxNo(const QString& number)
{
    BeginEdit();
    FHeader.TaxNo = number.left(50);
}

void TdmCreditMemo::SetCashDiscount(Currency amount)
{
    BeginEdit();
    FHeader.CashDiscPC.clear();
    if (amount.Raw() < 0) {
        FHeader.CashDiscountTyped = false;
    } else {
        FHeader.CashDiscountTyped = true;
        FHeader.CashDiscount = amount;
    }
    Recompute();
}

// What a return without invoice takes when it is chosen: the rate of the customer's currency
// (the last one its sales invoices used, else the currency's), and the currency's receivable
// account.
void TdmCreditMemo::LoadDefaultsWithoutInvoice()
{
    TCreditMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    h.Rate = h.FiscalRate = Currency(1);
    if (h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency) {
        Currency rate = SelectCurrency(q, QStringLiteral("select first 1 coalesce(I.RATE, 0) from ARINV I join PERSONDATA P on "
                                                         "P.ID = I.CUSTOMERID where P.CURRENCYID = ? and coalesce(I.RATE, 0) > 0 "
                                                         "order by I.INVOICEDATE desc, I.ARINVOICEID desc"),
                                       {h.CurrencyID});
        if (rate.Raw() <= 0)
            rate = SelectCurrency(q, QStringLiteral("select coalesce(EXCHANGERATE, 1) from CURRENCY where CURRENCYID = ?"),
                                  {h.CurrencyID});
        h.Rate = h.FiscalRate = RatioOrOne(rate);
    }
    h.ARAccount = h.CurrencyID > 0 ? GetDefaultARAccount(q, h.CurrencyID) : QString();
}

void TdmCreditMemo::SetWithoutSI(bool withoutSI)
{
    if (withoutSI == FHeader.WithoutSI)
        return;
    if (!FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    if (FStoredInvoiceID > 0 && FHeader.WithoutSI)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    BeginEdit();
    TCreditMemoHeader& h = FHeader;
    h.CashDiscount = Currency();
    h.CashDiscountTyped = false;
    h.CashDiscPC.clear();
    h.WithoutSI = withoutSI;
    if (withoutSI) {
        LoadSource(0);
        h.ARInvoiceID = 0;
        h.InvNoNone.clear();
        // The customer's own taxes and rate type, not those of an invoice chosen before.
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select P.TAX1ID, P.TAX2ID, coalesce(C.EXCHANGERATETYPE, 0) from PERSONDATA P left "
                                        "join CURRENCY C on C.CURRENCYID = P.CURRENCYID where P.ID = ?"),
                      {h.CustomerID});
        h.Tax1ID = q.Eof() ? 0 : IntOf(q, 0);
        h.Tax2ID = q.Eof() ? 0 : IntOf(q, 1);
        h.RateType = q.Eof() ? 0 : IntOf(q, 2);
        q.Close();
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
        h.InclusiveTax = false;
        h.CustomerIsTaxable = h.Tax1ID > 0 || h.Tax2ID > 0;
        LoadDefaultsWithoutInvoice();
    } else {
        h.ARAccount.clear();
    }
    Recompute();
}

std::vector<std::pair<QString, QString>> TdmCreditMemo::ARAccountChoices()
{
    std::vector<std::pair<QString, QString>> out;
    if (FHeader.CustomerID <= 0)
        return out;
    TIBSQL& q = Statement("receivable accounts");
    ExecSQLValues(q, QStringLiteral("select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G where G.ACCOUNTTYPE = 8 and G.CURRENCYID = "
                                    "? and coalesce(G.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT C where "
                                    "C.PARENTACCOUNT = G.GLACCOUNT) order by G.GLACCOUNT"),
                  {FHeader.CurrencyID});
    for (; !q.Eof(); q.Next())
        out.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    return out;
}

void TdmCreditMemo::SetARAccountForSI(const QString& account)
{
    const QString a = account.trimmed();
    if (a == FHeader.ARAccount)
        return;
    if (!a.isEmpty()) {
        const auto choices = ARAccountChoices();
        if (std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return c.first == a; }))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    }
    BeginEdit();
    FHeader.ARAccount = a;
}

void TdmCreditMemo::SetCarryingInvoiceNo(const QString& number)
{
    if (!FHeader.WithoutSI)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    BeginEdit();
    FHeader.InvNoNone = number.trimmed().left(30);
}

void TdmCreditMemo::SetRate(Currency rate)
{
    SetHeaderRate(FHeader.Rate, rate, STR_RATE.Text());
}

void TdmCreditMemo::SetFiscalRate(Currency rate)
{
    SetHeaderRate(FHeader.FiscalRate, rate, STR_FISCALRATE.Text());
}

// A rate of a return without invoice: 1 in the company's currency, above 0 in another, and
// fixed once a receipt paid the invoice that carries the return.
void TdmCreditMemo::SetHeaderRate(Currency& field, Currency rate, const QString& name)
{
    TCreditMemoHeader& h = FHeader;
    if (rate == field)
        return;
    if (!h.WithoutSI)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {name}));
    if ((h.CurrencyID == FHomeCurrency || h.CurrencyID <= 0) && rate != Currency(1))
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {name, QStringLiteral("1")}));
    if (rate.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {name}));
    if (h.ARInvoiceID > 0 &&
        SelectExists(*FSQL, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {h.ARInvoiceID}))
        throw Exception(Format(ReturnText::CANNOT_CHANGE_EXIST.Text(), {name, ReturnText::SALES_RECEIPT.Text()}));
    BeginEdit();
    field = rate;
    Recompute();
}

void TdmCreditMemo::PriceAllLines()
{
    for (TCreditMemoLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmCreditMemo::SetCustomerIsTaxable(bool taxable)
{
    if (taxable == FHeader.CustomerIsTaxable)
        return;
    if (FHeader.SourceIsDO)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_CUSTOMER.Text()}));
    if (taxable && FHeader.Tax1ID <= 0 && FHeader.Tax2ID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_TAXNAME.Text()}));
    BeginEdit();
    FHeader.CustomerIsTaxable = taxable;
    if (!taxable)
        FHeader.InclusiveTax = false;
    PriceAllLines();
}

void TdmCreditMemo::SetInclusiveTax(bool inclusive)
{
    if (inclusive == FHeader.InclusiveTax)
        return;
    if (FHeader.SourceIsDO)
        throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_INCLUSIVETAX.Text()}));
    if (inclusive && !FHeader.CustomerIsTaxable)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_TAXNAME.Text()}));
    BeginEdit();
    FHeader.InclusiveTax = inclusive;
    PriceAllLines();
}

// ---- lines

void TdmCreditMemo::PriceLine(TCreditMemoLine& l) const
{
    const TCreditMemoHeader& h = FHeader;
    // A line's quantity times its price must stay within the fifteen digits an amount has.
    constexpr __int128 limit = __int128(922337203685477) * Currency::Scale * Currency::Scale;
    const __int128 gross = __int128(l.Quantity.Raw()) * l.BruttoUnitPrice.Raw();
    if (gross > limit || gross < -limit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    l.UnitPrice = NetUnitPrice(h.Tax1Code, h.Tax2Code, h.InclusiveTax, l.TaxCodes, l.BruttoUnitPrice, h.Tax2Rate, h.Tax1Rate);
    l.Amount = LineAmount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity, ReturnRule);
    l.DiscountValue = LineDiscount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity, h.Tax1Code, h.Tax2Code, l.TaxCodes,
                                   h.InclusiveTax, h.Tax1Rate, h.Tax2Rate);
    l.DiscountTax = Currency();
    if (h.InclusiveTax && l.DiscountValue.Raw() != 0)
        l.DiscountTax = Times(l.Quantity, l.BruttoUnitPrice) - l.Amount - l.DiscountValue;
    if (!h.CustomerIsTaxable || h.SourceIsDO) {
        l.TaxableAmount1 = l.TaxableAmount2 = Currency();
        return;
    }
    const TTaxable t = TaxableAmounts(h.InclusiveTax, l.TaxCodes, h.Tax2Code, h.Tax1Code, l.Amount, h.Tax2Rate, h.Tax1Rate);
    l.TaxableAmount1 = t.Amount1;
    l.TaxableAmount2 = t.Amount2;
}

int TdmCreditMemo::LineWarehouse(const TCreditMemoLine& l) const
{
    return DocumentLineWarehouse(l.WarehouseID, FHeader.WarehouseID);
}

// More than the source line has left: where any item may come back, a line of a sales invoice
// lets go of its source line and comes back as a free line; otherwise it is refused.
void TdmCreditMemo::CheckSourceQuantity(TCreditMemoLine& l)
{
    if (l.InvDO <= 0 || l.InvoiceSeq <= 0)
        return;
    const Currency sold = SourceBaseQuantity(l.InvDO, l.InvoiceSeq);
    const Currency taken = TakenOfSource(l.InvDO, l.InvoiceSeq, l.Seq);
    if (sold >= Times(l.Quantity, l.UnitRatio) + taken)
        return;
    if (FAnyItem && !FHeader.SourceIsDO) {
        l.InvDO = 0;
        l.InvoiceSeq = 0;
        return;
    }
    throw Exception(Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
}

std::vector<TCreditMemoSourceLine> TdmCreditMemo::SourceLines()
{
    // A line whose description begins with "--" is a remark, not goods.
    return ReadSourceLines<TCreditMemoSourceLine>(
        QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.ITEMUNIT, d.QUANTITY, d.UNITRATIO from ARINVDET d join "
                       "ITEM i on i.ITEMNO = d.ITEMNO where d.ARINVOICEID = ? and coalesce(i.SUSPENDED, 0) = 0 and "
                       "coalesce(i.ITEMTYPE, 0) <> 2 and d.QUANTITY > coalesce(d.SISTATQTY, 0) and d.ITEMNO <> '-1' "
                       "order by d.SEQ"),
        [](TCreditMemoSourceLine& s) { return !s.Description.startsWith(QLatin1String("--")); });
}

int TdmCreditMemo::AddSourceLine(int invoiceSeq, bool returnAll, bool ask)
{
    if (FHeader.ARInvoiceID <= 0)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    TIBSQL& q = Statement("source line");
    ExecSQLValues(q, QStringLiteral("select ITEMNO, ITEMOVDESC, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, ITEMDISCPC, TAXCODES, "
                                    "WAREHOUSEID, DEPTID, PROJECTID, QUANTITY, QTYCONTROL, ITEMRESERVED1, ITEMRESERVED2, "
                                    "ITEMRESERVED3, ITEMRESERVED4, ITEMRESERVED5, ITEMRESERVED6, ITEMRESERVED7, "
                                    "ITEMRESERVED8, ITEMRESERVED9, ITEMRESERVED10 from ARINVDET where "
                                    "ARINVOICEID = ? and SEQ = ?"),
                  {FHeader.ARInvoiceID, invoiceSeq});
    if (q.Eof()) {
        q.Close();
        throw Exception(ReturnText::LINE_NOT_IN_INVOICE.Text());
    }
    TCreditMemoLine l;
    l.ItemNo = q.Fields(0).AsString();
    QString description = q.Fields(1).AsString();
    if (const int colon = description.indexOf(QLatin1Char(':')); colon >= 0)
        description[colon] = QLatin1Char(' ');
    l.Description = description;
    l.ItemUnit = q.Fields(2).AsString();
    const TPreferenceData* prefs = GetPreferenceData();
    const bool multiUnit = !prefs || prefs->MultiUnit;
    const Currency sourceRatio = RatioOrOne(CurOf(q, 3));
    l.UnitRatio = multiUnit ? sourceRatio : Currency(1);
    l.BruttoUnitPrice = FHeader.SourceIsDO ? Currency() : CurOf(q, 4);
    l.ItemDiscPC = FHeader.SourceIsDO ? QString() : q.Fields(5).AsString();
    l.TaxCodes = FHeader.SourceIsDO ? QString() : q.Fields(6).AsString().trimmed();
    l.WarehouseID = DocumentFields::WarehouseOf(q, 7);
    l.DeptID = IntOf(q, 8);
    l.ProjectID = IntOf(q, 9);
    const Currency sourceQty = CurOf(q, 10);
    const Currency sourceControl = CurOf(q, 11);
    for (int k = 0; k < 10; ++k)
        l.Reserved[size_t(k)] = q.Fields(12 + k).AsString();
    q.Close();
    l.InvDO = FHeader.ARInvoiceID;
    l.InvoiceSeq = invoiceSeq;
    const QString taxCodes = l.TaxCodes;
    LoadItem(l);
    // A line taken from its source keeps the source's description and taxes (also when the
    // source sold it without a unit): the item's are the defaults of a line the clerk enters,
    // not what the invoice charged.
    l.Description = description;
    l.TaxCodes = taxCodes;
    BeginEdit();
    if (returnAll && (!ask || !OnGetReturnAllItem || OnGetReturnAllItem())) {
        const Currency left = Times(sourceQty, sourceRatio) - TakenOfSource(l.InvDO, l.InvoiceSeq, -1);
        if (left.Raw() > 0) {
            l.Quantity = RawRatio({left.Raw(), 10000}, {l.UnitRatio.Raw()}, ReturnRule);
            if (sourceQty.Raw() != 0)
                l.QtyControl = RawRatio({l.Quantity.Raw(), sourceControl.Raw()}, {sourceQty.Raw()}, ReturnRule);
            if (l.QtyControl < Currency(1))
                l.QtyControl = Currency();
        }
    }
    l.Seq = FNextSeq++;
    return PushLine(l);
}

int TdmCreditMemo::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    if (item == QLatin1String("-1"))
        throw Exception(ReturnText::SERVICE_NOT_ALLOWED.Text());
    if (FHeader.ARInvoiceID <= 0 && !FHeader.WithoutSI)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    // The first line of the invoice with the item that no other line of this return uses.
    TIBSQL& q = Statement("first source of item");
    ExecSQLValues(q, QStringLiteral("select SEQ from ARINVDET where ARINVOICEID = ? and ITEMNO = ? and QUANTITY > "
                                    "coalesce(SISTATQTY, 0) order by SEQ"),
                  {FHeader.ARInvoiceID, item});
    int found = 0, last = 0;
    for (; FHeader.ARInvoiceID > 0 && !q.Eof(); q.Next()) {
        const int seq = q.Fields(0).AsInteger();
        last = seq;
        const bool used = std::any_of(FLines.begin(), FLines.end(), [&](const TCreditMemoLine& l) {
            return l.InvDO == FHeader.ARInvoiceID && l.InvoiceSeq == seq;
        });
        if (!used && found == 0)
            found = seq;
    }
    q.Close();
    if (found == 0)
        found = last;
    if (found > 0)
        return AddSourceLine(found, true);
    if (!FAnyItem && !FHeader.WithoutSI)
        throw Exception(ReturnText::LINE_NOT_IN_INVOICE.Text());
    TCreditMemoLine l;
    l.ItemNo = item;
    LoadItem(l);
    // A free line takes the item's own reserved fields.
    TIBSQL& r = Statement("item reserved");
    ExecSQLValues(r, QStringLiteral("select RESERVED1, RESERVED2, RESERVED3, RESERVED4, RESERVED5, RESERVED6, RESERVED7, "
                                    "RESERVED8, RESERVED9, RESERVED10 from ITEM where ITEMNO = ?"),
                  {item});
    for (int k = 0; !r.Eof() && k < 10; ++k)
        l.Reserved[size_t(k)] = r.Fields(k).AsString().left(80);
    r.Close();
    BeginEdit();
    l.Seq = FNextSeq++;
    l.Quantity = Currency(1);
    l.WarehouseID = l.ItemType == 0 ? FHeader.WarehouseID : -1;
    return PushLine(l);
}

// Adds a priced line at the end, a grouped item with its members; a member refused takes the
// whole line back.
int TdmCreditMemo::PushLine(TCreditMemoLine l)
{
    PriceLine(l);
    const std::vector<TCreditMemoLine> before = FLines;
    const int nextSeq = FNextSeq;
    FLines.push_back(l);
    const int at = int(FLines.size()) - 1;
    try {
        if (l.ItemType == 3)
            ExpandGroup(at);
    } catch (...) {
        FLines = before;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    Recompute();
    return at;
}

int TdmCreditMemo::GroupEnd(int i) const
{
    int end = i + 1;
    if (i < 0 || i >= int(FLines.size()) || FLines[size_t(i)].ItemType != 3)
        return end;
    const int seq = FLines[size_t(i)].Seq;
    while (end < int(FLines.size()) && FLines[size_t(end)].GroupSeq == seq)
        ++end;
    return end;
}

// The member lines of a grouped item come right after its line: each member of the group
// (with a source document only those it sold too, linked to their lines there), the member's
// quantity for each grouped unit, at no price of their own. A member that cannot come back as
// wanted refuses the whole grouped line.
void TdmCreditMemo::ExpandGroup(int i)
{
    const TCreditMemoLine g = FLines.at(size_t(i));
    TIBSQL& q = Statement("group members");
    struct Member {
        QString ItemNo, Unit;
        Currency Quantity;
    };
    std::vector<Member> members;
    ExecSQLValues(q, QStringLiteral("select g.ITEMNO, g.QUANTITY, g.ITEMUNIT from GROUPDET g join ITEM i on i.ITEMNO = g.ITEMNO "
                                    "where g.GROUPNO = ? and coalesce(i.SUSPENDED, 0) = 0 and coalesce(i.ITEMTYPE, 0) <> 2 "
                                    "order by g.SEQ"),
                  {g.ItemNo});
    for (; !q.Eof(); q.Next())
        members.push_back({q.Fields(0).AsString(), q.Fields(2).AsString(), CurOf(q, 1)});
    q.Close();
    FNextSeq = std::max(FNextSeq, g.Seq + 1);
    std::vector<TCreditMemoLine> added;
    for (const Member& m : members) {
        TCreditMemoLine l;
        l.ItemNo = m.ItemNo;
        int sourceSeq = 0;
        if (g.InvDO > 0) {
            ExecSQLValues(q, QStringLiteral("select first 1 SEQ, TAXCODES, ITEMOVDESC, DEPTID, PROJECTID from ARINVDET where "
                                            "ARINVOICEID = ? and ITEMNO = ? and SEQ > ? order by SEQ"),
                          {g.InvDO, m.ItemNo, g.InvoiceSeq});
            if (q.Eof()) {
                q.Close();
                continue;
            }
            sourceSeq = q.Fields(0).AsInteger();
            l.TaxCodes = FHeader.SourceIsDO ? QString() : q.Fields(1).AsString().trimmed();
            l.Description = q.Fields(2).AsString();
            l.DeptID = IntOf(q, 3);
            l.ProjectID = IntOf(q, 4);
            q.Close();
        }
        const QString typedDescription = l.Description;
        const QString taxCodes = l.TaxCodes;
        LoadItem(l);
        if (g.InvDO > 0) {
            l.Description = typedDescription;
            l.TaxCodes = taxCodes;
        } else {
            l.DeptID = g.DeptID;
            l.ProjectID = g.ProjectID;
            l.DeptNo = g.DeptNo;
            l.ProjectNo = g.ProjectNo;
        }
        if (!l.Description.contains(QLatin1String("--")))
            l.Description = QStringLiteral("--") + l.Description;
        if (const int colon = l.Description.indexOf(QLatin1Char(':')); colon >= 0)
            l.Description[colon] = QLatin1Char(' ');
        // The member's unit as the group names it.
        TInfo_Item item;
        item.LoadItem(q, m.ItemNo);
        Currency ratio(1);
        QString spelled;
        const QString unit1 = item.Unit1;
        const bool unitFound = m.Unit.isEmpty() || item.FindUnit(m.Unit, spelled, ratio);
        if (!unitFound)
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
        l.ItemUnit = m.Unit.isEmpty() ? unit1 : m.Unit.toUpper();
        const TPreferenceData* prefs = GetPreferenceData();
        l.UnitRatio = (!prefs || prefs->MultiUnit) ? ratio : Currency(1);
        l.BruttoUnitPrice = Currency();
        l.ItemDiscPC.clear();
        l.GroupSeq = g.Seq;
        l.InvDO = sourceSeq > 0 ? g.InvDO : 0;
        l.InvoiceSeq = sourceSeq;
        l.Quantity = Times(m.Quantity, g.Quantity);
        l.WarehouseID = l.ItemType == 0 ? (g.WarehouseID >= 0 ? g.WarehouseID : FHeader.WarehouseID) : -1;
        l.Seq = FNextSeq++;
        // A grouped line taken without its quantity gives its members theirs when it gets one.
        if (l.Quantity.Raw() <= 0 && g.Quantity.Raw() > 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        // A member that the source line cannot give any more of counts as none: refused.
        try {
            CheckSourceQuantity(l);
        } catch (const Exception&) {
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        }
        PriceLine(l);
        added.push_back(l);
        FLines.insert(FLines.begin() + i + 1 + int(added.size()) - 1, l);
    }
}

// A grouped line's new quantity goes to its members.
void TdmCreditMemo::UpdateGroupMembers(int i)
{
    const TCreditMemoLine& g = FLines.at(size_t(i));
    TIBSQL& q = Statement("group member quantity");
    for (int k = i + 1; k < GroupEnd(i); ++k) {
        TCreditMemoLine& m = FLines[size_t(k)];
        const Currency per = SelectCurrency(q, QStringLiteral("select first 1 coalesce(QUANTITY, 0) from GROUPDET where GROUPNO = ? "
                                                              "and ITEMNO = ? order by SEQ"),
                                            {g.ItemNo, m.ItemNo});
        m.Quantity = Times(per, g.Quantity);
        if (m.Quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        CheckSourceQuantity(m);
        PriceLine(m);
    }
}

void TdmCreditMemo::SetLineQuantity(int i, Currency quantity)
{
    // The return is held (and read again when another user changed it) before it is changed.
    EditLine(i);
    const std::vector<TCreditMemoLine> before = FLines;
    try {
        ChangeLine(i, [&](TCreditMemoLine& l) {
            if (quantity.Raw() <= 0)
                throw Exception(MSG_GROUP_ZERO_QTY.Text());
            l.Quantity = quantity;
            CheckSourceQuantity(l);
        });
        if (FLines[size_t(i)].ItemType == 3)
            UpdateGroupMembers(i);
    } catch (...) {
        FLines = before;
        Recompute();
        throw;
    }
    Recompute();
}

void TdmCreditMemo::SetLineDeptNo(int i, const QString& text)
{
    const QString deptNo = text.trimmed();
    int id = 0;
    QString stored;
    if (!deptNo.isEmpty()) {
        TIBSQL& q = Statement("department");
        // The number as stored, whatever the letter case typed.
        const QString number = SelectText(q, QStringLiteral("select first 1 DEPTNO from DEPARTMENT where upper(DEPTNO) = "
                                                            "upper(?) order by DEPTNO"),
                                          {deptNo});
        stored = number.isEmpty() ? deptNo : number;
        if (FPoster.CheckDepartment(q, stored))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {deptNo}));
        id = SelectInteger(q, QStringLiteral("select DEPTID from AVAILABLE_DEPARTMENTS where DEPTNO = ?"), {stored});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.DeptID = id;
        l.DeptNo = stored;
    });
}

void TdmCreditMemo::SetLineProjectNo(int i, const QString& text)
{
    const QString projectNo = text.trimmed();
    int id = 0;
    QString stored;
    if (!projectNo.isEmpty()) {
        TIBSQL& q = Statement("project");
        const QString number = SelectText(q, QStringLiteral("select first 1 PROJECTNO from PROJECT where upper(PROJECTNO) = "
                                                            "upper(?) order by PROJECTNO"),
                                          {projectNo});
        stored = number.isEmpty() ? projectNo : number;
        const int check = FPoster.CheckProject(q, stored, -1);
        if (check < 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {STR_PROJECT.Text() + QStringLiteral(" '") + stored +
                                                                    QLatin1Char('\'')}));
        if (check > 0)
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {projectNo}));
        id = SelectInteger(q, QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = ?"), {stored});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.ProjectID = id;
        l.ProjectNo = stored;
    });
}

void TdmCreditMemo::SetLineWarehouseName(int i, const QString& text)
{
    const QString name = text.trimmed();
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    const bool inventory = FLines[size_t(i)].ItemType == 0;
    // Without a warehouse per line every line takes the return's own.
    const TPreferenceData* prefs = GetPreferenceData();
    if (!prefs || !prefs->WarehousePerItem)
        throw Exception(Format(ReturnText::CANNOT_BE_CHANGED.Text(), {STR_WAREHOUSE.Text()}));
    if (name.isEmpty()) {
        if (inventory)
            throw Exception(MSG_PI_ITEM_NEEDS_WAREHOUSE.Text());
        ChangeLine(i, [](TCreditMemoLine& l) {
            l.WarehouseID = -1;
            l.WarehouseName.clear();
        });
        return;
    }
    if (!inventory)
        throw Exception(ReturnText::ONLY_INVENTORY_WAREHOUSE.Text());
    TIBSQL& q = Statement("warehouse by name");
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME, coalesce(SUSPENDED, 0) from WAREHS where upper(NAME) = upper(?)"),
                  {name});
    const bool found = !q.Eof();
    const int id = found ? IntOf(q, 0) : 0;
    const QString stored = found ? q.Fields(1).AsString() : QString();
    const bool suspended = found && IntOf(q, 2) == 1;
    q.Close();
    if (!found)
        throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {name}));
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {stored}));
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.WarehouseID = id;
        l.WarehouseName = stored;
    });
}

QStringList TdmCreditMemo::ReturnableSerialNumbers(int i)
{
    QStringList out;
    if (i < 0 || i >= int(FLines.size()))
        return out;
    const TCreditMemoLine& l = FLines[size_t(i)];
    TIBSQL& q = Statement("returnable serial numbers");
    if (l.InvDO > 0 && l.InvoiceSeq > 0)
        ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER from ARINVDET D join SNHISTORY H on H.ITEMHISTID = coalesce((select "
                                        "o.ITEMHISTID from ARINVDET o where o.ARINVOICEID = D.DOID and o.SEQ = D.DOSEQ), "
                                        "D.ITEMHISTID) join SERIALNUMBERS S on S.SNID = H.SNID where D.ARINVOICEID = ? and D.SEQ = "
                                        "? and H.SNSIGN = -1 order by S.SERIALNUMBER"),
                      {l.InvDO, l.InvoiceSeq});
    else
        ExecSQLValues(q, QStringLiteral("select S.SERIALNUMBER from SERIALNUMBERS S where S.ITEMNO = ? and (select "
                                        "coalesce(sum(H.QUANTITY * H.SNSIGN), 0) from SNHISTORY H where H.SNID = S.SNID) <= 0 "
                                        "order by S.SERIALNUMBER"),
                      {l.ItemNo});
    for (; !q.Eof(); q.Next())
        out << q.Fields(0).AsString();
    q.Close();
    return out;
}

void TdmCreditMemo::SetLineSerialNumbers(int i, const QStringList& numbers)
{
    if (i < 0 || i >= int(FLines.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO.Text()}));
    const QString itemNo = FLines[size_t(i)].ItemNo;
    std::vector<TCreditMemoSerial> found;
    TIBSQL& q = Statement("serial number of item");
    for (const QString& typed : numbers) {
        const QString number = typed.trimmed();
        if (number.isEmpty())
            continue;
        const int id = SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS where ITEMNO = ? and "
                                                       "SERIALNUMBER = ?"),
                                     {itemNo, number});
        if (id <= 0)
            throw Exception(STR_SNNOTFOUND.Text() + QStringLiteral(": ") + number);
        if (std::none_of(found.begin(), found.end(), [&](const TCreditMemoSerial& f) { return f.SNID == id; }))
            found.push_back({id, number, Currency(1)});
    }
    ChangeLine(i, [&](TCreditMemoLine& l) { l.Serials = found; });
}

void TdmCreditMemo::LoadSerialNumbers()
{
    TIBSQL& q = Statement("line serial numbers");
    for (TCreditMemoLine& l : FLines) {
        l.Serials.clear();
        if (l.ItemHistID <= 0 || !l.ManageSN)
            continue;
        ExecSQLValues(q, QStringLiteral("select H.SNID, S.SERIALNUMBER, H.QUANTITY from SNHISTORY H join SERIALNUMBERS S on "
                                        "S.SNID = H.SNID where H.ITEMHISTID = ? order by S.SERIALNUMBER"),
                      {l.ItemHistID});
        for (; !q.Eof(); q.Next())
            l.Serials.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), CurOf(q, 2)});
        q.Close();
    }
}

// The numbers the lines bring back come into stock with them: a number still in stock cannot
// come back, and a line of an item kept by number holds no more than it brings back (all of
// them when the item forces it).
void TdmCreditMemo::WriteSerialNumbers()
{
    TIBSQL& q = Statement("serial history");
    for (const TCreditMemoLine& s : FStoredLines)
        if (s.ItemHistID > 0 && (s.ManageSN || !s.Serials.empty()))
            ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {s.ItemHistID});
    for (const TCreditMemoLine& l : FLines) {
        if (l.ItemHistID <= 0 || !l.ManageSN)
            continue;
        ExecSQLValues(q, QStringLiteral("delete from SNHISTORY where ITEMHISTID = ?"), {l.ItemHistID});
        Currency entered;
        for (const TCreditMemoSerial& n : l.Serials) {
            const Currency inStock = SelectCurrency(Statement("serial stock"),
                                                    QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY "
                                                                   "where SNID = ?"),
                                                    {n.SNID});
            if (inStock.Raw() > 0)
                throw Exception(Format(ReturnText::SN_IN_STOCK.Text(), {n.SerialNumber}));
            ExecSQLValues(q, QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (?, ?, ?, 1)"),
                          {l.ItemHistID, n.SNID, Cur(n.Quantity)});
            entered += n.Quantity;
        }
        const Currency required = Times(l.Quantity, l.UnitRatio);
        if (entered > required)
            throw Exception(STR_SNMORETHANQTY.Text());
        if (l.ForceSN && entered != required)
            throw Exception(Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {l.ItemNo}));
    }
    q.Close();
}

void TdmCreditMemo::SetLineReserved(int i, int index, const QString& text)
{
    if (index < 0 || index >= 10)
        return;
    ChangeLine(i, [&](TCreditMemoLine& l) { l.Reserved[size_t(index)] = text.left(80); });
}

// The second, control quantity the line brings back (a count kept beside the quantity).
void TdmCreditMemo::SetLineQtyControl(int i, Currency quantity)
{
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ChangeLine(i, [&](TCreditMemoLine& l) { l.QtyControl = quantity; });
}

void TdmCreditMemo::SetLinePrice(int i, Currency price)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        // Only a delivery order's return keeps its prices at 0.
        if (FHeader.SourceIsDO && price.Raw() != 0)
            throw Exception(Format(ReturnText::PRICE_LOCKED.Text(), {STR_UNITPRICE.Text()}));
        l.BruttoUnitPrice = price;
    });
}

void TdmCreditMemo::SetLinePriceInUnit(int i, Currency price, const QString& unit)
{
    if (i < 0 || i >= LineCount())
        return;
    const TCreditMemoLine& l = FLines[size_t(i)];
    // The unit as the item spells it; a unit the item no longer has leaves the price as it was sold.
    QString spelled;
    Currency ratio;
    if (ReadItemUnit(Statement("units"), l.ItemNo, unit.trimmed(), spelled, ratio)) {
        TInfo_Item item;
        item.LoadItem(Statement("units"), l.ItemNo);
        price = item.ConvertQuantity(spelled, l.ItemUnit, price);
    }
    SetLinePrice(i, price);
}

void TdmCreditMemo::SetLineDiscount(int i, const QString& formula)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        l.ItemDiscPC = formula.trimmed();
        // The formula's own check: a part above 100% or no number is refused.
        (void)LineAmount(l.ItemDiscPC, l.BruttoUnitPrice, l.Quantity);
    });
}

void TdmCreditMemo::SetLineUnit(int i, const QString& unit)
{
    ChangeLine(i, [&](TCreditMemoLine& l) {
        Currency ratio;
        QString spelled;
        if (!ReadItemUnit(Statement("units"), l.ItemNo, unit, spelled, ratio))
            throw Exception(Format(ReturnText::INVOICE_NOT_OF_CUSTOMER.Text(), {STR_UNIT.Text()}));
        // The price follows the unit: per base unit it stays what it was.
        if (!FHeader.SourceIsDO) {
            TInfo_Item item;
            item.LoadItem(Statement("units"), l.ItemNo);
            l.BruttoUnitPrice = item.ConvertQuantity(l.ItemUnit, spelled, l.BruttoUnitPrice);
        }
        l.ItemUnit = spelled;
        l.UnitRatio = ratio;
        CheckSourceQuantity(l);
    });
}

void TdmCreditMemo::DeleteLine(int i)
{
    EditLine(i);
    // A grouped line goes with its member lines.
    FLines.erase(FLines.begin() + i, FLines.begin() + GroupEnd(i));
    Recompute();
}

// Returns of one sold line, taken one after another, each worked out on its own quantity, can
// round to more or less than the line was sold for. The return that brings back the rest of a
// line therefore takes the rest of the line's amount and taxable amounts (what the invoice line
// came to less what the other returns of it came to); when nothing of the invoice is left after
// it, it takes the rest of the invoice's cash discount and taxes too. A partial return keeps its
// proportional share. Only the last return of a line takes the rest: a stored return with a
// later return of the same line keeps its share, so saving it again changes nothing.
TdmCreditMemo::TInvoiceRest TdmCreditMemo::TakeRestOfInvoice()
{
    TInvoiceRest rest;
    TCreditMemoHeader& h = FHeader;
    for (TCreditMemoLine& l : FLines)
        if (l.InvoiceSeq > 0)
            PriceLine(l);
    if (h.ARInvoiceID <= 0 || h.WithoutSI || h.SourceIsDO)
        return rest;
    struct TSold {
        Currency Quantity, Price, Ratio, Amount, Taxable1, Taxable2;
        QString Discount, TaxCodes;
        // what the other returns took of it
        Currency Taken, TakenAmount, TakenTaxable1, TakenTaxable2;
        bool Later = false;
        // this return's lines on it
        Currency Here;
        int Last = -1;
    };
    std::map<int, TSold> sold;
    TIBSQL& q = Statement("rest of invoice");
    ExecSQLValues(q, QStringLiteral("select SEQ, coalesce(QUANTITY, 0), UNITRATIO, coalesce(BRUTOUNITPRICE, 0), ITEMDISCPC, "
                                    "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2 from ARINVDET where ARINVOICEID = ?"),
                  {h.ARInvoiceID});
    for (; !q.Eof(); q.Next()) {
        TSold& s = sold[q.Fields(0).AsInteger()];
        const Currency quantity = CurOf(q, 1);
        s.Ratio = RatioOrOne(CurOf(q, 2));
        s.Quantity += Times(quantity, s.Ratio);
        s.Price = CurOf(q, 3);
        s.Discount = q.Fields(4).AsString().trimmed();
        s.TaxCodes = q.Fields(5).AsString().trimmed();
        // what the invoice line came to, by the invoice's own rule
        s.Amount += LineAmount(s.Discount, s.Price, quantity);
        s.Taxable1 += CurOf(q, 6);
        s.Taxable2 += CurOf(q, 7);
    }
    q.Close();
    bool laterReturn = false;
    ExecSQLValues(q, QStringLiteral("select INVOICESEQ, coalesce(QUANTITY, 0), UNITRATIO, coalesce(BRUTTOUNITPRICE, 0), "
                                    "ITEMDISCPC, TAXABLEAMOUNT1, TAXABLEAMOUNT2, ARREFUNDID from ARREFDET where INVDO = ? "
                                    "and ARREFUNDID <> ?"),
                  {h.ARInvoiceID, h.ARRefundID});
    for (; !q.Eof(); q.Next()) {
        const auto it = sold.find(IntOf(q, 0));
        if (it == sold.end())
            continue;
        TSold& s = it->second;
        const Currency quantity = CurOf(q, 1);
        s.Taken += Times(quantity, RatioOrOne(CurOf(q, 2)));
        s.TakenAmount += LineAmount(q.Fields(4).AsString(), CurOf(q, 3), quantity, ReturnRule);
        s.TakenTaxable1 += CurOf(q, 5);
        s.TakenTaxable2 += CurOf(q, 6);
        if (!FNew && IntOf(q, 7) > h.ARRefundID)
            s.Later = laterReturn = true;
    }
    q.Close();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TCreditMemoLine& l = FLines[i];
        if (l.InvDO != h.ARInvoiceID || l.InvoiceSeq <= 0)
            continue;
        const auto it = sold.find(l.InvoiceSeq);
        if (it == sold.end())
            continue;
        it->second.Here += Times(l.Quantity, l.UnitRatio);
        it->second.Last = int(i);
    }
    bool everyLineBack = !sold.empty();
    for (auto& [seq, s] : sold) {
        const bool back = s.Quantity.Raw() > 0 && s.Taken + s.Here == s.Quantity;
        if (s.Quantity.Raw() > 0 && !back)
            everyLineBack = false;
        if (!back || s.Later || s.Last < 0)
            continue;
        TCreditMemoLine& l = FLines[size_t(s.Last)];
        // The rest is the sold line's only at its own price and discount per base unit.
        if (__int128(l.BruttoUnitPrice.Raw()) * s.Ratio.Raw() != __int128(s.Price.Raw()) * l.UnitRatio.Raw() ||
            l.ItemDiscPC.trimmed() != s.Discount)
            continue;
        Currency here, here1, here2;
        for (size_t i = 0; i < FLines.size(); ++i)
            if (int(i) != s.Last && FLines[i].InvDO == h.ARInvoiceID && FLines[i].InvoiceSeq == seq) {
                here += FLines[i].Amount;
                here1 += FLines[i].TaxableAmount1;
                here2 += FLines[i].TaxableAmount2;
            }
        l.Amount = s.Amount - s.TakenAmount - here;
        if (h.CustomerIsTaxable && l.TaxCodes == s.TaxCodes) {
            l.TaxableAmount1 = s.Taxable1 - s.TakenTaxable1 - here1;
            l.TaxableAmount2 = s.Taxable2 - s.TakenTaxable2 - here2;
        }
    }
    if (!everyLineBack || laterReturn)
        return rest;
    ExecSQLValues(q, QStringLiteral("select a.CASHDISCOUNT, a.TAX1AMOUNT, a.TAX2AMOUNT, coalesce(a.ROUNDEDTAX1AMOUNT, "
                                    "a.TAX1AMOUNT), coalesce(a.ROUNDEDTAX2AMOUNT, a.TAX2AMOUNT), sum(r.CASHDISCOUNT), "
                                    "sum(r.TAX1AMOUNT), sum(r.TAX2AMOUNT), sum(coalesce(r.ROUNDEDTAX1AMOUNT, r.TAX1AMOUNT)), "
                                    "sum(coalesce(r.ROUNDEDTAX2AMOUNT, r.TAX2AMOUNT)) from ARINV a left join ARREFUND r on "
                                    "r.ARINVOICEID = a.ARINVOICEID and r.ARREFUNDID <> ? where a.ARINVOICEID = ? group by "
                                    "1, 2, 3, 4, 5"),
                  {h.ARRefundID, h.ARInvoiceID});
    if (!q.Eof()) {
        rest.Closed = true;
        rest.CashDiscount = CurOf(q, 0) - CurOf(q, 5);
        rest.Tax1 = CurOf(q, 1) - CurOf(q, 6);
        rest.Tax2 = CurOf(q, 2) - CurOf(q, 7);
        rest.RoundedTax1 = CurOf(q, 3) - CurOf(q, 8);
        rest.RoundedTax2 = CurOf(q, 4) - CurOf(q, 9);
    }
    q.Close();
    return rest;
}

void TdmCreditMemo::Recompute()
{
    TCreditMemoHeader& h = FHeader;
    const TInvoiceRest rest = TakeRestOfInvoice();
    Currency subtotal, fromSource, t1, t2;
    for (const TCreditMemoLine& l : FLines) {
        subtotal += l.Amount;
        if (l.InvoiceSeq > 0)
            fromSource += l.Amount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.Subtotal = subtotal;
    h.FromSourceTotal = fromSource;
    // The invoice's cash discount comes back in the share of its lines that comes back.
    if (!h.CashDiscountTyped && rest.Closed)
        h.CashDiscount = rest.CashDiscount;
    else if (!h.CashDiscountTyped)
        h.CashDiscount = h.SourceLineTotal.Raw() > 0 ? Share(h.SourceCashDiscount, fromSource, h.SourceLineTotal) : Currency();
    else if (!h.CashDiscPC.isEmpty())
        // A typed formula takes its share of what the lines come to now.
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(h.CashDiscPC, 4, subtotal));
    h.TaxableTotal1 = t1;
    h.TaxableTotal2 = t2;
    const bool inverse = h.RateType != 0;
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0 && subtotal.Raw() > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0 && subtotal.Raw() > 0;
    h.DiscountTax1 = tax1 ? DiscountTaxPart(h.Tax1Rate, t1, h.CashDiscount, subtotal) : Currency();
    h.DiscountTax2 = tax2 ? DiscountTaxPart(h.Tax2Rate, t2, h.CashDiscount, subtotal) : Currency();
    h.Tax1Amount = tax1 ? InvoiceTax(t1, h.FiscalRate, inverse, h.Tax1Rate, h.CashDiscount, subtotal, ReturnRule) : Currency();
    h.Tax2Amount = tax2 ? InvoiceTax(t2, h.FiscalRate, inverse, h.Tax2Rate, h.CashDiscount, subtotal, ReturnRule) : Currency();
    FTax.SetRateType(inverse);
    FTax.SetFiscalRate(h.FiscalRate);
    // Nothing of the invoice left: its taxes less the other returns' (with their own cash
    // discount, as the invoice worked them).
    const bool restOfTaxes = rest.Closed && !h.CashDiscountTyped;
    if (restOfTaxes) {
        h.Tax1Amount = tax1 ? rest.Tax1 : Currency();
        h.Tax2Amount = tax2 ? rest.Tax2 : Currency();
    }
    FTax.SetTax1Amount(h.Tax1Amount);
    FTax.SetTax2Amount(h.Tax2Amount);
    if (restOfTaxes) {
        FTax.SetRoundedTax1Amount(tax1 ? rest.RoundedTax1 : Currency());
        FTax.SetRoundedTax2Amount(tax2 ? rest.RoundedTax2 : Currency());
    }
    h.RoundedTax1Amount = FTax.RoundedTax1Amount();
    h.RoundedTax2Amount = FTax.RoundedTax2Amount();
    h.Tax1DocAmount = FTax.DocumentTax1Amount();
    h.Tax2DocAmount = FTax.DocumentTax2Amount();
    h.InvoiceAmount = InvoiceAmount(subtotal, h.CashDiscount, Currency(), h.Tax1DocAmount, h.Tax2DocAmount, h.InclusiveTax);
}

// ---- saving

void TdmCreditMemo::CheckBeforeSave()
{
    const TCreditMemoHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (h.CustomerID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    if (h.ARInvoiceID <= 0 && !h.WithoutSI)
        throw Exception(ReturnText::INVOICE_NOT_EXIST.Text());
    if (h.WithoutSI && h.ARInvoiceID <= 0 && h.ARAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    const TPreferenceData* prefs = GetPreferenceData();
    if (prefs && prefs->MultiWarehouse && !prefs->WarehousePerItem &&
        !DocumentWarehouseExists(Statement("warehouse"), h.WarehouseID))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    if (FLines.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()}));
    for (const TCreditMemoLine& l : FLines) {
        if (l.Quantity.Raw() <= 0)
            throw Exception(MSG_GROUP_ZERO_QTY.Text());
        if (l.ReturnAccount.isEmpty())
            throw Exception(ReturnText::NO_RETURN_ACCOUNT.Text());
        if (l.DiscountValue.Raw() != 0 && l.DiscountAccount.isEmpty())
            throw Exception(ReturnText::NO_DISCOUNT_ACCOUNT.Text());
    }
    if (!FAnyItem && !h.WithoutSI && h.SourceLineTotal < h.FromSourceTotal)
        throw Exception(ReturnText::RETURN_OVER_INVOICE.Text());
    if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.Subtotal)
        throw Exception(MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
    if (!h.WithoutSI && h.SourceDate.Value() != 0 && h.SourceDate > h.InvoiceDate)
        throw Exception(Format(ReturnText::BEFORE_INVOICE_DATE.Text(),
                               {STR_DATE.Text(), FormatDateTime(QStringLiteral("d/m/yyyy"), h.SourceDate)}));
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, h.InvoiceDate, false);
}

// The header row with its number. A number another return has (saved by another clerk,
// committed or not) is refused with its own message; the clerk types another.
void TdmCreditMemo::WriteNumberedHeader()
{
    try {
        // A refused insert leaves nothing: the statement is undone as a whole.
        WriteHeader();
    } catch (const Exception& e) {
        Statement(FNew ? "insert header" : "update header").Close();
        if (!FNumbering->IsUniqueKeyError(e.Message()))
            throw;
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FHeader.InvoiceNo + QLatin1Char('\'')}));
    }
}

void TdmCreditMemo::WriteHeader()
{
    const TCreditMemoHeader& h = FHeader;
    TIBSQL& q = Statement(FNew ? "insert header" : "update header");
    const TReturnSide& side = TReturnSide::Sales();
    TDocumentRow row = ReturnHeaderColumns(side, h, {h.CustomerID, h.ARInvoiceID, h.WithoutSI, h.CustomerIsTaxable},
                                           {h.Rate, h.RateType, h.Tax1ID, h.Tax2ID, h.Tax1Code, h.Tax2Code, h.Tax1Rate,
                                            h.Tax2Rate});
    row(QStringLiteral("SALESMANID"), IdOrNull(h.SalesmanID))
       (QStringLiteral("FISCALRATE"), Cur(h.FiscalRate))
       (QStringLiteral("CASHDISCPC"), !h.CashDiscPC.isEmpty() ? QVariant(h.CashDiscPC.left(60))
                                      : h.CashDiscountTyped   ? QVariant(QStringLiteral("#"))
                                                              : QVariant())
       (QStringLiteral("CASHDISCOUNT"), Cur(h.CashDiscount));
    WriteReturnHeaderRow(q, side, FNew, row, h.ARRefundID,
                         {QStringLiteral("REPORTEDTAX1"), QStringLiteral("REPORTEDTAX2"), QStringLiteral("PRINTED")});
    q.Close();
}

// The sales invoice that carries a return without invoice: of no value itself (one line of
// the item "0"), on the receivable account chosen for the return, so that what the return
// credits stands against it. A second save brings it up to date.
void TdmCreditMemo::WriteCarryingInvoice()
{
    TCreditMemoHeader& h = FHeader;
    TIBSQL& q = Statement("carrying invoice");
    if (h.ARAccount.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {ReturnText::AR_ACCOUNT.Text()}));
    int year = 0, month = 0, day = 0;
    DecodeDate(h.InvoiceDate, year, month, day);
    FCarryingInvoiceNew = h.ARInvoiceID <= 0;
    if (FCarryingInvoiceNew) {
        // The item "0" the invoice's line names.
        EnsureOpeningBalanceItem(q, false);
        if (!SelectExists(q, QStringLiteral("select 1 from ITEM where ITEMNO = '0'")))
            ExecSQLValues(q, QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED) values ('0', ?, 2, 0)"),
                          {StrReturnedInv.Text()});
        h.ARInvoiceID = SelectInteger(q, QStringLiteral("select ARINVID from GETARINV_ID_NO"));
        QString number = h.InvNoNone.trimmed().isEmpty() ? h.InvoiceNo : h.InvNoNone.trimmed();
        // Returns and sales invoices are numbered apart: when a sales invoice already bears the
        // return's number, the carrying invoice takes it with "-R" (then "-R2", ...) behind.
        if (h.InvNoNone.trimmed().isEmpty())
            for (int k = 1; SelectExists(q, QStringLiteral("select 1 from ARINV where INVOICENO = ? and DELIVERYORDER = 0"),
                                         {number});
                 ++k) {
                const QString suffix = k == 1 ? QStringLiteral("-R") : QStringLiteral("-R%1").arg(k);
                number = h.InvoiceNo.left(30 - suffix.size()) + suffix;
            }
        const int terms = SelectInteger(q, QStringLiteral("select first 1 TermId from TermOPmt where COD = 1 order by TermId"));
        try {
            ExecSQLValues(q, QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVFROMSR, CUSTOMERID, "
                                            "DESCRIPTION, TERMSID, ARACCOUNT, INVOICEDATE, SHIPDATE, CHEQUEDATE, RATE, "
                                            "FISCALRATE, RATETYPE, CUSTOMERISTAXABLE, INCLUSIVETAX, SALESMANID, CASHDISCPC, "
                                            "WAREHOUSEID, GLPERIOD, GLYEAR, INVOICEAMOUNT, OWING, OWINGDC, PAIDAMOUNT, "
                                            "RETURNAMOUNT, PRINTED, CASHDISCOUNT, TAX1ID, TAX2ID, TAX1CODE, TAX2CODE, "
                                            "TAX1RATE, TAX2RATE) values (?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                            "?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?)"),
                          {h.ARInvoiceID, number, h.CustomerID, StrReturnedInv.Text(), IdOrNull(terms), h.ARAccount,
                           Day(h.InvoiceDate), Day(h.InvoiceDate), Day(h.InvoiceDate), Cur(h.Rate), Cur(h.FiscalRate),
                           h.RateType, h.CustomerIsTaxable ? 1 : 0, h.InclusiveTax ? 1 : 0, IdOrNull(h.SalesmanID),
                           QVariant(), h.WarehouseID, month, year, IdOrNull(h.Tax1ID), IdOrNull(h.Tax2ID),
                           TextOrNull(h.Tax1Code), TextOrNull(h.Tax2Code), Cur(h.Tax1Rate), Cur(h.Tax2Rate)});
        } catch (const std::exception& e) {
            q.Close();
            if (QString::fromUtf8(e.what()).contains(QLatin1String("XAK1ARINV"), Qt::CaseInsensitive))
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                       {strInvoiceNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
            throw;
        }
        ExecSQLValues(q, QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, UNITRATIO, "
                                        "BRUTOUNITPRICE, UNITPRICE) values (?, 1, '0', ?, 1, 1, 0, 0)"),
                      {h.ARInvoiceID, StrReturnedInv.Text()});
        q.Close();
        h.SourceNo = number;
        h.SourceDate = h.InvoiceDate;
        return;
    }
    ExecSQLValues(q, QStringLiteral("update ARINV set ARACCOUNT = ?, INVOICEDATE = ?, SHIPDATE = ?, CHEQUEDATE = ?, RATE = ?, "
                                    "FISCALRATE = ?, CUSTOMERISTAXABLE = ?, INCLUSIVETAX = ?, SALESMANID = ?, WAREHOUSEID = ?, "
                                    "GLPERIOD = ?, GLYEAR = ? where ARINVOICEID = ?"),
                  {h.ARAccount, Day(h.InvoiceDate), Day(h.InvoiceDate), Day(h.InvoiceDate), Cur(h.Rate), Cur(h.FiscalRate),
                   h.CustomerIsTaxable ? 1 : 0, h.InclusiveTax ? 1 : 0, IdOrNull(h.SalesmanID), h.WarehouseID, month, year,
                   h.ARInvoiceID});
    q.Close();
}

void TdmCreditMemo::WriteLines()
{
    TIBSQL& del = Statement("delete lines");
    ExecSQLValues(del, QStringLiteral("delete from ARREFDET where ARREFUNDID = ?"), {FHeader.ARRefundID});
    del.Close();
    TIBSQL& q = Statement("insert line");
    const std::vector<TSalesLineCost> costs = LineCosts();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TCreditMemoLine& l = FLines[i];
        const TReturnSide& side = TReturnSide::Sales();
        TDocumentRow row;
        row(side.ReturnKey, FHeader.ARRefundID);
        AddReturnLineColumns(side, l, l.ItemType == 0 ? QVariant(LineWarehouse(l)) : QVariant(), l.Reserved, row);
        row(QStringLiteral("BRUTTOUNITPRICE"), Cur(l.BruttoUnitPrice))
           (QStringLiteral("ITEMDISCPC"), TextOrNull(l.ItemDiscPC))
           (side.ReturnSource, IdOrNull(l.InvDO))
           (QStringLiteral("INVOICESEQ"), IdOrNull(l.InvoiceSeq))
           (QStringLiteral("ITEMCOST"), costs[i].Cost ? Cur(*costs[i].Cost) : QVariant())
           (QStringLiteral("ITEMCOSTBASE"), costs[i].CostBase ? Cur(*costs[i].CostBase) : QVariant())
           (QStringLiteral("GROUPSEQ"), IdOrNull(l.GroupSeq));
        InsertDocumentRow(q, side.ReturnLines, row);
        q.Close();
    }
}

// What each line takes back a unit for, as the invoice's lines store what they sell a unit for:
// the price net of the taxes it includes, less its share of the return's cash discount (shared
// by the lines' values), with the included taxes' rounding spread over the stock lines.
std::vector<TSalesLineCost> TdmCreditMemo::LineCosts()
{
    std::vector<TSalesCostLine> lines;
    for (const TCreditMemoLine& l : FLines)
        lines.push_back({l.Seq, l.ItemNo, l.ItemType, l.Quantity, l.UnitRatio, l.BruttoUnitPrice, l.UnitPrice,
                         l.ItemDiscPC, l.TaxCodes});
    return FLineCosts.Compute(SalesCostHeaderOf(FHeader, FHomeCurrency), lines);
}

// The cost per base unit at which each line's goods come back: the cost their sale took them
// out at (the sold line's item history row), else the item's last cost before the return.
// Goods that come back from a delivery never left the company's books: they come back into
// stock at the item's last cost before the return, out of goods in transit at the cost the
// delivery took them out at; what the two costs differ by goes to the cost of goods sold.
void TdmCreditMemo::FindUnitCosts()
{
    TIBSQL& q = Statement("sold cost");
    const bool average = FCostingMethod == QLatin1String("AVERAGE");
    for (TCreditMemoLine& l : FLines) {
        l.UnitCost = Currency();
        l.TransitCost = Currency();
        l.TransitQuantity = Currency(1);
        if (l.ItemType != 0)
            continue;
        const bool fromDelivery = FHeader.SourceIsDO && l.InvDO > 0;
        bool found = false;
        if (l.InvDO > 0 && l.InvoiceSeq > 0) {
            ExecSQLValues(q, QStringLiteral("select h.COST, h.COSTAVR, h.QUANTITY from ARINVDET d join ITEMHIST h on "
                                            "h.ITEMHISTID = coalesce((select o.ITEMHISTID from ARINVDET o where "
                                            "o.ARINVOICEID = d.DOID and o.SEQ = d.DOSEQ), d.ITEMHISTID) where "
                                            "d.ARINVOICEID = ? and d.SEQ = ? and h.ITEMNO = ?"),
                          {l.InvDO, l.InvoiceSeq, l.ItemNo});
            if (!q.Eof()) {
                const Currency cost = CurOf(q, 0), costAvr = CurOf(q, 1), qty = CurOf(q, 2);
                if (average) {
                    l.UnitCost = costAvr.Raw() != 0 ? costAvr : cost;
                    l.TransitCost = l.UnitCost;
                } else if (qty.Raw() != 0) {
                    // Under first in, first out a sale's row holds the cost of its whole quantity.
                    l.UnitCost = RawRatio({cost.Raw(), 10000}, {-qty.Raw()}, TRounding::HalfAway);
                    l.TransitCost = cost;
                    l.TransitQuantity = -qty;
                }
                found = true;
            }
            q.Close();
        }
        if (fromDelivery)
            found = false;
        else
            l.TransitCost = Currency();
        if (!found)
            l.UnitCost = FItemPoster.GetLastCost(q, l.ItemNo, l.ItemHistID, FHeader.InvoiceDate);
        if (l.UnitCost.Raw() < 0)
            l.UnitCost = Currency();
        if (l.TransitCost.Raw() < 0 || l.TransitQuantity.Raw() <= 0) {
            l.TransitCost = Currency();
            l.TransitQuantity = Currency(1);
        }
    }
}

TItemList TdmCreditMemo::BuildItemRecords()
{
    TItemList items;
    auto stored = [this](const TCreditMemoLine& l) -> const TCreditMemoLine* {
        for (const TCreditMemoLine& s : FStoredLines)
            if (s.Seq == l.Seq && s.ItemNo == l.ItemNo)
                return &s;
        return nullptr;
    };
    auto fill = [&](TItemRecord& r, const TCreditMemoLine& l) {
        r.LineSeq = l.Seq;
        r.ItemNo = l.ItemNo;
        r.ItemHistID = l.ItemHistID;
        r.InventoryAccount = l.InventoryAccount;
        r.SalesAccount = l.ReturnAccount;
        r.CogsAccount = l.CogsAccount;
        r.SalesDiscountAccount = l.DiscountAccount;
        r.TransitAccount = l.TransitAccount;
        r.ItemType = l.ItemType;
        r.UnitRatio = l.UnitRatio;
        r.DeptID = l.DeptID;
        r.ProjectID = l.ProjectID;
        r.TxType = FHeader.SourceIsDO && l.InvDO > 0 ? QStringLiteral("CD") : QStringLiteral("C");
    };
    for (const TCreditMemoLine& l : FLines) {
        TItemRecord r;
        fill(r, l);
        r.NewQty = Times(l.Quantity, l.UnitRatio);
        r.NewValue = l.BruttoUnitPrice;
        r.EnteredValue = r.NewValue;
        r.DiscountAmount = l.DiscountValue;
        r.TaxableAmount1 = l.TaxableAmount1;
        r.TaxableAmount2 = l.TaxableAmount2;
        r.NewWarehouseID = LineWarehouse(l);
        r.OrderID = l.InvDO;
        r.LineCost = l.UnitCost;
        r.QtyControl = l.QtyControl;
        if (const TCreditMemoLine* s = stored(l)) {
            r.OldQty = Times(s->Quantity, s->UnitRatio);
            r.OldValue = s->BruttoUnitPrice;
            r.OldWarehouseID = LineWarehouse(*s);
        } else {
            r.OldWarehouseID = -1;
        }
        items.push_back(r);
    }
    for (const TCreditMemoLine& s : FStoredLines) {
        const bool kept = std::any_of(FLines.begin(), FLines.end(), [&](const TCreditMemoLine& l) {
            return l.Seq == s.Seq && l.ItemNo == s.ItemNo;
        });
        if (kept)
            continue;
        TItemRecord r;
        fill(r, s);
        r.OldQty = Times(s.Quantity, s.UnitRatio);
        r.OldValue = s.BruttoUnitPrice;
        r.OldWarehouseID = LineWarehouse(s);
        r.NewWarehouseID = r.OldWarehouseID;
        items.push_back(r);
    }
    return items;
}

TSalesReturnPosting TdmCreditMemo::ReturnPosting(TItemList items) const
{
    const TCreditMemoHeader& h = FHeader;
    TSalesReturnPosting r;
    r.ReturnID = h.ARRefundID;
    r.ReturnNo = h.InvoiceNo;
    r.GLHistID = h.GLHistID;
    r.ReturnDate = h.InvoiceDate;
    r.CustomerID = h.CustomerID;
    r.UserID = FUserID;
    r.Description = h.Description;
    r.CurrencyID = h.CurrencyID;
    r.HomeCurrencyID = FHomeCurrency;
    r.Foreign = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    r.Rate = h.Rate;
    r.RateType = h.RateType;
    r.ARAccount = h.ARAccount;
    r.Subtotal = h.Subtotal;
    r.CashDiscount = h.CashDiscount;
    r.InclusiveTax = h.InclusiveTax;
    r.TaxableTotal1 = h.TaxableTotal1;
    r.TaxableTotal2 = h.TaxableTotal2;
    r.DiscountTax1 = h.DiscountTax1;
    r.DiscountTax2 = h.DiscountTax2;
    r.Tax1DocAmount = h.Tax1DocAmount;
    r.Tax2DocAmount = h.Tax2DocAmount;
    r.RoundedTax1Amount = h.RoundedTax1Amount;
    r.RoundedTax2Amount = h.RoundedTax2Amount;
    r.Tax1Account = h.Tax1Account;
    r.Tax2Account = h.Tax2Account;
    for (const TCreditMemoLine& l : FLines)
        r.Lines.push_back({l.Seq, l.Amount, l.DiscountValue, l.DiscountTax, l.TaxableAmount1, l.TaxableAmount2,
                           l.TransitCost, l.TransitQuantity});
    r.Items = std::move(items);
    r.NoReturnAccountText = ReturnText::NO_RETURN_ACCOUNT.Text();
    r.NoDiscountAccountText = ReturnText::NO_DISCOUNT_ACCOUNT.Text();
    r.NoTermDiscountAccountText =
        Format(ReturnText::NO_TERM_DISCOUNT_ACCOUNT.Text(), {Str_SalesDiscount.Text(), STR_CURRENCY.Text()});
    r.UnbalancedText = ReturnText::DOUBLE_ENTRY.Text();
    return r;
}

void TdmCreditMemo::Post()
{
    TIBSQL& q = *FSQL;
    TSalesReturnPosting ret = ReturnPosting(BuildItemRecords());
    TJurnalLineList lines;
    FPoster.BuildJournal(q, ret, lines);
    FLastJournal = lines;
    const TCreditMemoHeader& h = FHeader;
    if (lines.empty()) {
        // Nothing to post (prices and costs of nothing): a journal stored earlier goes.
        if (!FNew)
            FPoster.InsertBalanceTemp(q, FUserID, h.GLHistID, ReturnText::DELETE_RETURN.Text() + QLatin1Char(' ') + h.InvoiceNo);
    } else {
        FPoster.Post(q, ret, lines);
    }
    FItemPoster.PostReturn(q, h.ARRefundID, h.InvoiceDate, h.WarehouseID, h.InvoiceNo, h.Rate, ret.Items);
}

// A stored return that takes back less of an item than it did gives that much out of stock again
// (a line stored with its warehouse counts it there, whatever the header shows now).
void TdmCreditMemo::CheckStockTakenBack()
{
    if (FNew)
        return;
    std::map<std::pair<QString, int>, Currency> taken;
    for (const TCreditMemoLine& s : FStoredLines)
        if (s.ItemType == 0)
            taken[{s.ItemNo, s.WarehouseID >= 0 ? s.WarehouseID : LineWarehouse(s)}] -= Times(s.Quantity, s.UnitRatio);
    for (const TCreditMemoLine& l : FLines)
        if (l.ItemType == 0)
            taken[{l.ItemNo, LineWarehouse(l)}] += Times(l.Quantity, l.UnitRatio);
    CheckReturnWithdrawal(Statement("stock taken back"), taken);
}

void TdmCreditMemo::RepostAsStored()
{
    if (FNew)
        throw Exception(QStringLiteral("Only a stored return can be posted again"));
    // Held, read back as committed and marked changed: the save writes it whole again.
    BeginEdit();
    SaveReturn();
}

bool TdmCreditMemo::SaveReturn()
{
    QString entered;
    if (!BeginSave(entered))
        return false;
    const TCreditMemoSavedState before = KeptState(EnteredNo);
    RunReturnSave(
        [&](TIBSQL& q) {
            FHeader.InvoiceNo = NumberToSave(entered, strInvoiceNo.Text());
            CheckRejectedChars(FHeader.InvoiceNo, Str_Number.Text());
            if (FHeader.InvoiceNo.size() > 30)
                throw Exception(MSG_ERROR_NUMBER_TOOLONG.Text());
            // The invoice is held (a clerk chose it before the save in this transaction, or
            // now): what other clerks committed of its returns counts from here on. A new
            // return without invoice has none yet: its carrying invoice is written below.
            if (FHeader.ARInvoiceID > 0)
                HoldSource(FHeader.ARInvoiceID, FHeader.SourceNo);
            for (TCreditMemoLine& l : FLines)
                CheckSourceQuantity(l);
            CheckStockTakenBack();
            StampSavedDocument(q, 75, FHeader.GLHistID, FHeader.BranchCodeID, FHeader.TransactionID);
            for (TCreditMemoLine& l : FLines) {
                // The item's accounts and kind as they are now: another user may have changed them.
                LoadItem(l);
                if (l.ItemType == 0 && l.ItemHistID <= 0)
                    l.ItemHistID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            }
            FindUnitCosts();
            if (FHeader.WithoutSI)
                WriteCarryingInvoice();
            WriteNumberedHeader();
            WriteLines();
            WriteSerialNumbers();
            Post();
            if (!FOwing)
                FOwing = std::make_unique<TRecalculateOwing>(FTransaction, FDatabase);
            FOwing->Clear();
            if (!FHeader.SourceIsDO)
                FOwing->AddInvoice(FHeader.ARInvoiceID);
            if (FStoredInvoiceID > 0 && FStoredInvoiceID != FHeader.ARInvoiceID)
                FOwing->AddInvoice(FStoredInvoiceID);
            FOwing->Execute();
        },
        [this] { FCarryingInvoiceNew = false; });
    // Only SaveAndCommit commits the module's own transaction; a caller's transaction (or one
    // left open for the caller to commit) is the caller's.
    if (FOwnTransaction && !NoCommit)
        FUncommitted.Keep(before);
    KeepSavedReturn();
    FChangedByOther = false;
    if (FEvents)
        RegisterEvents();
    if (OnSetCaptionForm)
        OnSetCaptionForm(ReturnText::RETURN_CAPTION.Text() + FHeader.InvoiceNo);
    // A save about to be committed tells of its carrying invoice once the commit stored it.
    if (!FSavingToCommit)
        TellCarryingInvoiceMade();
    return true;
}

void TdmCreditMemo::TellCarryingInvoiceMade()
{
    if (FCarryingInvoiceNew && OnConfirmCreateSI) {
        FCarryingInvoiceNew = false;
        TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
        if (settings.ReadBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_CreateSI"), true) &&
            !OnConfirmCreateSI(Format(ReturnText::CREATED.Text(), {ReturnText::SALES_INVOICE.Text(), FHeader.SourceNo})))
            settings.WriteBool(QStringLiteral("Preferences"), QStringLiteral("Show_CM_CreateSI"), false);
    }
}

void TdmCreditMemo::SaveAndCommit()
{
    FSavingToCommit = !NoCommit;
    FNextNumber.Begin(FSavingToCommit && FOwnTransaction != nullptr);
    try {
        SaveReturn();
    } catch (...) {
        FSavingToCommit = false;
        FNextNumber.Forget();
        throw;
    }
    FSavingToCommit = false;
    if (NoCommit) {
        FNextNumber.Forget();
        return;
    }
    CommitNumbered(OnBeforeCommit);
    FEditing = false;
    FHeldSource = false;
    TellCarryingInvoiceMade();
}

// The commit failed and took every write of the saves with it: the return as entered stays,
// counted as not saved, so that the next save stores it whole (a new return again as new, with
// new journal and history keys, the number the series still proposes, and a return without
// invoice makes its carrying invoice again).
void TdmCreditMemo::RestoreUncommittedSave(const TCreditMemoSavedState* kept)
{
    if (kept) {
        // A number the save chose (the proposed one having been taken meanwhile) goes back
        // with it; one the clerk typed since stays.
        if (EnteredNo == FHeader.InvoiceNo)
            EnteredNo = kept->EnteredNo;
        RestoreKeptReturn(*kept);
        FHeader.InvoiceNo = kept->Header.InvoiceNo;
        FHeader.ARInvoiceID = kept->Header.ARInvoiceID;
        FHeader.SourceNo = kept->Header.SourceNo;
        FHeader.SourceDate = kept->Header.SourceDate;
        FProposedNo = kept->ProposedNo;
    }
    ForgetHolds();
    FCarryingInvoiceNew = false;
    // What a save stored is to be saved again; a commit that carried no save (nothing was
    // changed) leaves nothing the clerk changed. Every save in the module's own transaction kept
    // its state, so none was undone when none is kept.
    if (kept || !FOwnTransaction)
        FModified = true;
}

void TdmCreditMemo::OpenAfterSave(int id)
{
    if (FOwnTransaction && FTransaction->InTransaction() && !FModified) {
        // Nothing is pending: the locks of the return shown go with its transaction.
        CloseStatements();
        FTransaction->Commit();
    }
    StartTransaction();
    OpenReturn(id > 0 ? id : -1);
}

void TdmCreditMemo::SaveAndNew()
{
    SaveAndCommit();
    OpenAfterSave(-1);
}

void TdmCreditMemo::SaveAndNext()
{
    SaveAndCommit();
    const int id = FHeader.ARRefundID;
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(ARREFUNDID), 0) from ARREFUND where ARREFUNDID > ?"),
                                   {FNew ? 0 : id});
    OpenAfterSave(next > 0 && (FNew || next != id) ? next : -1);
}

void TdmCreditMemo::SaveAndPrevious()
{
    const int id = FNew ? -1 : FHeader.ARRefundID;
    if (FHeader.CustomerID > 0) {
        SaveAndCommit();
    } else if (FModified) {
        // A new return without a customer holds nothing to keep.
        Cancel();
    }
    TIBSQL& q = *FSQL;
    int previous = id > 0 ? SelectInteger(q, QStringLiteral("select coalesce(max(ARREFUNDID), 0) from ARREFUND where ARREFUNDID < ?"),
                                          {id})
                          : SelectInteger(q, QStringLiteral("select coalesce(max(ARREFUNDID), 0) from ARREFUND"));
    if (previous <= 0 && id > 0 && SelectExists(q, QStringLiteral("select 1 from ARREFUND where ARREFUNDID = ?"), {id}))
        previous = id;
    OpenAfterSave(previous);
}

void TdmCreditMemo::Cancel()
{
    CancelReturn();
}
