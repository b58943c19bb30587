/*
 * Holds one purchase order in memory for its entry window, and in a second class the list of
 * orders with its filter and deletion. A change passes through BeginEdit, which locks the stored
 * order, reads it again and refuses it if another user changed it; the line is then priced by
 * PriceLine and the order totalled by Recompute. SaveOrder checks the whole order and writes
 * header, lines, requisition items, audit and number inside one savepoint, and SaveAndCommit ends
 * the transaction. The flags FNew, FEditing, FModified and FIsClosed steer this path, and the
 * stored taxes are kept beside the computed ones so that small manual differences survive.
 * OpenOrder has to run before the setters, since it resets this state and starts the transaction.
 */
#include "PurchaseOrderDM.h"

#include "PurchaseDocumentText.h"
#include "PurchaseFooterInfo.h"
#include "core/ItemCons.h"
#include "PurchaseItemKind.h"
#include "PurchaseOrderSnapshot.h"
#include "PurchaseOrderText.h"
#include "PurchaseVendorMemory.h"
#include "core/DocumentText.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/NumberedSave.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityEvents.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/RecurringInvoice.h"
#include "core/ProjectJobActivities.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "core/SalesOrderText.h"
#include "core/TaxData.h"
#include "core/PostAudit.h"
#include "core/CommonText.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace ProjectResourceString;

namespace {

// The history type under which both the save (StampNewDocument) and the deletion
// (AddDeleteHistory) record a purchase order; the two must use the same value.
constexpr int PoHistoryType = 110;

// Day 0 of a TDateTime is 30 December 1899 and the fraction is the time of day, which the cast
// drops: 45000.75 gives 15 March 2023.
QDate PoDateOf(TDateTime t) { return QDate(1899, 12, 30).addDays(qint64(t.Value())); }

QVariant PoCur(Currency v) { return QVariant::fromValue(v); }
// Zero or a negative ID means "none" in memory and is stored as null, so that it does not point at
// a record that does not exist. The text and date helpers below do the same for empty text and for
// a date of zero.
QVariant PoIdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant PoTextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant PoDateOrNull(TDateTime t) { return t.Value() > 0 ? QVariant::fromValue(t) : QVariant(); }

// The highest whole amount whose raw value, counted in ten-thousandths, still fits 64 bits.
// PriceLine holds a line's quantity times price against it before any Currency is made of the
// product.
const Currency PoOrderAmountLimit = Currency(int64_t(922337203685477));

// The stored tax stays when it lies within one unit of the fiscal currency of the computed one
// (a tax typed or rounded by hand); the order total always follows the tax held.
Currency PoKeptTax(Currency stored, Currency computed)
{
    // A stored 10.50 against a computed 10.00 is kept, and so is 11.00, since a difference of
    // exactly one still counts as within the unit. A stored 11.01 gives way to 10.00. The larger
    // is reduced by the smaller, so the test works in both directions.
    const Currency one(1);
    const Currency diff = stored > computed ? stored - computed : computed - stored;
    return diff > one ? computed : stored;
}

// One tax of the order in the home currency: the lines' taxable sum x tax rate / 100 x
// (1 - discount / subtotal), at the order's rate (divided for an inverse rate; 0 counts as 1),
// rounded once. Lines summing to zero or less leave no discount to share: the plain rate of
// their base.
Currency PoTax(Currency taxable, Currency rate, bool inverse, Currency taxRate, Currency discount, Currency subtotal)
{
    // For a taxable sum of 1000 out of a subtotal of 1000, a discount of 100 and a tax of 10
    // percent, rate 1 gives 1000 x 10 / 100 x 900 / 1000 = 90. At an inverse rate of 2 the result
    // is 45. Without a positive subtotal kept and s are both 1, which takes the discount out of
    // the ratio and avoids a division by zero.
    const bool shared = subtotal.Raw() > 0;
    const __int128 s = shared ? subtotal.Raw() : 1;
    const __int128 kept = shared ? __int128(subtotal.Raw()) - discount.Raw() : 1;
    const Currency f = rate.Raw() == 0 ? Currency(1) : rate;
    if (!inverse)
        // T F R (S - D) / (100 S): raw = T F R (S-D) / (10^10 S).
        return RawRatio({taxable.Raw(), f.Raw(), taxRate.Raw(), kept}, {__int128(10000000000LL), s},
                        RoundingPolicy::PurchaseOrderTax);
    // T / F x R / 100 x (S - D) / S: raw = T R (S-D) / (F 100 S).
    return RawRatio({taxable.Raw(), taxRate.Raw(), kept}, {f.Raw(), 100, s}, RoundingPolicy::PurchaseOrderTax);
}

// A home-currency tax back in the order's currency at its rate.
Currency PoTaxInOrderCurrency(Currency tax, Currency rate, bool inverse)
{
    // The reverse of the rate step in PoTax: a home tax of 90 at rate 2 is 45 in the order's
    // currency, and 180 when the rate is inverse. A rate of 0 counts as 1 here as well, so the two
    // functions stay each other's inverse apart from rounding.
    const Currency f = rate.Raw() == 0 ? Currency(1) : rate;
    if (f == Currency(1))
        return tax;
    if (inverse)
        return RawRatio({tax.Raw(), f.Raw()}, {Currency(1).Raw()}, RoundingPolicy::PurchaseDocumentAmount);
    return RawRatio({tax.Raw(), Currency(1).Raw()}, {f.Raw()}, RoundingPolicy::PurchaseDocumentAmount);
}

} // namespace

// Builds the helpers and hands the project-job object its view of the order as callbacks. They
// capture this and read FLines when called, so they follow later changes of the lines; FProjectJob
// must not be used once the order is gone.
TdmPurchaseOrder::TdmPurchaseOrder(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TNumberedDocumentSession(owner, userID, transaction, database),
      FNumbering(std::make_unique<TActivityNumber_PurchaseOrder>()),
      FPoster(std::make_unique<TPost_PO>()), FRequisitionLock(std::make_unique<TPost_Requisition>()),
      FAudit(std::make_unique<TPostAudit_PO>()),
      FProjectJob(std::make_unique<TProjectJobActivities>(TProjectJobDocument::PurchaseOrder, userID))
{
    FAudit->SetUserID(userID);
    // The project-job object reads the order's lines and adds its lines through the order's own
    // item rules.
    FProjectJob->LineCount = [this] { return LineCount(); };
    FProjectJob->Line = [this](int i) {
        const TPurchaseOrderLine& l = FLines.at(size_t(i));
        return TProjectJobLine{l.ItemNo, l.ProjectID, l.JobID, l.Quantity, l.UnitRatio};
    };
    FProjectJob->AddToLine = [this](int i, Currency quantity) {
        // Only the line is priced again here. The order's totals change with the next Recompute,
        // which SaveOrder runs in any case before it writes.
        TPurchaseOrderLine& l = FLines.at(size_t(i));
        l.Quantity += quantity;
        PriceLine(l);
    };
    FProjectJob->AppendLine = [this](const TProjectJobNewLine& n) {
        TPurchaseOrderLine l;
        l.ItemNo = n.ItemNo;
        // LoadItem comes first because it fills in the item's defaults, among them quantity 1 and
        // no department or project. TakeProjectLine then works on those defaults; in the other
        // order LoadItem would wipe what the project line brought.
        LoadItem(l, true);
        TakeProjectLine(l, n);
        InsertLine(l);
    };
    FProjectJob->OnMessageConfirm = [this](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        // Without a window to ask, the question counts as answered with yes, so the order can be
        // worked on without a user.
        return OnSetMsgDialog ? OnSetMsgDialog(text, type, buttons) : TModalResult(mrYes);
    };
    FProjectJob->UnsavedQuantity = [this](int projectID, int jobID, const QString& itemNo) {
        // The difference, in base units, between what the order holds now and what its stored
        // lines hold for the same project, job and item. A line stored as 2 boxes of 12 and now
        // changed to 3 gives 36 - 24 = 12; a reduced line gives a negative figure. A job ID of 0
        // or less takes the project's lines whatever their job. A unit ratio of 0 counts as 1 on
        // both sides, otherwise such a line would weigh nothing.
        Currency held;
        for (const TPurchaseOrderLine& l : FLines)
            if (l.ProjectID == projectID && l.ItemNo == itemNo && (jobID <= 0 || l.JobID == jobID))
                held += l.Quantity * (l.UnitRatio.Raw() == 0 ? Currency(1) : l.UnitRatio);
        const Currency stored = SelectCurrency(
            Statement("project quantity stored"),
            QStringLiteral("select coalesce(sum(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO)), 0) from PODET "
                           "where POID = ? and PROJECTID = ? and ITEMNO = ? and (? <= 0 or JOBID = ?)"),
            {FHeader.POID, projectID, itemNo, jobID, jobID});
        return held - stored;
    };
    AskBeforeRenumbering(*FNumbering, OnConfirmNumberChange);
}

TdmPurchaseOrder::~TdmPurchaseOrder()
{
    // The events call back into this object through a captured this, so the registration is ended
    // before the members are gone.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmPurchaseOrder::ConnectDatabase()
{
    // The session is connected first, because FSQL is used straight after. The home currency read
    // here decides later whether an order may have a rate other than 1.
    ConnectSession();
    TIBSQL& q = *FSQL;
    FHomeCurrency = DocumentFields::HomeCurrency(q);
    ReadDocumentRights(QStringLiteral("select POC, POE from USERS where USERID = ?"));
    // FEvents is made once, so connecting a second time does not register the same events again.
    // An alert can arrive outside any user action, and RunGuarded keeps an exception in it from
    // leaving the callback.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AP_INVOICE"), QStringLiteral("COMPANY"), QStringLiteral("CURRENCY"),
                            QStringLiteral("DEPARTMENT"), QStringLiteral("GL_ACCOUNT"), QStringLiteral("ITEM"),
                            QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PERSON_DATA"), QStringLiteral("PODET"),
                            QStringLiteral("PROJECTDATA"), QStringLiteral("PURCHASE_ORDER"), QStringLiteral("SHIPMENT"),
                            QStringLiteral("TEMPLATE"), QStringLiteral("TERMS_OF_PMT")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            RunGuarded([&] { EventAlert(name); });
        };
        FEvents->RegisterEvents();
    }
}

// The order as the clerk entered it; what receipts and bills move on it (received quantities,
// the fully-received mark, the down payment used) is read back without telling him.
QString TdmPurchaseOrder::ShownState() const
{
    // BeginEdit compares this text from before and after its second read to find out whether
    // somebody changed the order. A new header or line field a user can edit has to be added here,
    // or another user's change to it goes unnoticed. The taxes are the stored ones, since the
    // computed ones are derived. The control characters 1 and 2 part the values, so text moved
    // from one field to its neighbour still changes the result.
    const TPurchaseOrderHeader& h = FHeader;
    QStringList parts;
    const auto cur = [](Currency v) { return QString::number(v.Raw()); };
    parts << h.PONo << QString::number(qint64(h.PODate.Value())) << QString::number(qint64(h.Expected.Value()))
          << QString::number(h.VendorID) << h.Description << QStringList(h.ShipTo.begin(), h.ShipTo.end()).join(QChar(1))
          << QString::number(h.ShipVia) << QString::number(h.TermID) << h.FOB << QString::number(h.Closed) << cur(h.Rate)
          << QString::number(h.RateType) << QString::number(h.VendorIsTaxable) << QString::number(h.InclusiveTax)
          << QString::number(h.Tax1ID) << QString::number(h.Tax2ID) << h.CashDiscPC.trimmed() << cur(h.CashDiscount)
          << cur(h.Freight) << h.FreightAccnt << cur(h.DP) << h.DPAccount << QString::number(h.TemplateID)
          << cur(FStoredTax1) << cur(FStoredTax2);
    for (const TPurchaseOrderLine& l : FLines)
        parts << QString::number(l.Seq) << l.ItemNo << l.Description << cur(l.Quantity) << l.ItemUnit << cur(l.UnitRatio)
              << cur(l.UnitPrice) << l.DiscPC.trimmed() << l.TaxCodes.trimmed() << QString::number(l.DeptID) << QString::number(l.ProjectID)
              << QString::number(l.Closed) << QString::number(l.ReqID) << QString::number(l.ReqSeq)
              << QStringList(l.Reserved.begin(), l.Reserved.end()).join(QChar(1)) << QString::number(l.JobID);
    return parts.join(QChar(2));
}

// ---- opening

// An order opened from the reorder reminder: the item's preferred vendor, unless suspended, and
// a line of the item for its minimum quantity (at least 1). Nothing is filled for an item without
// a preferred vendor; a vendor of the home currency leaves nothing to ask.
void TdmPurchaseOrder::AutoInsertItemLine()
{
    // Called from OpenOrder for a new order only. The vendor is set before the line is added
    // because SetVendorID refuses an order that has lines.
    const QString itemNo = AutoInsertItemNo.trimmed();
    if (itemNo.isEmpty())
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select i.PREFEREDVENDOR, i.MINIMUMQTY, coalesce(p.SUSPENDED, 0), p.CURRENCYID from "
                                    "ITEM i join PERSONDATA p on p.ID = i.PREFEREDVENDOR where i.ITEMNO = ?"),
                  {itemNo});
    // The inner join gives no row when the item is unknown or has no preferred vendor, and the
    // order then stays empty for the user to fill.
    if (q.Eof()) {
        q.Close();
        return;
    }
    const int vendor = DocumentFields::IntOf(q, 0);
    const Currency minimum = DocumentFields::CurOf(q, 1);
    const bool suspended = DocumentFields::IntOf(q, 2) == 1;
    const int currency = DocumentFields::IntOf(q, 3);
    q.Close();
    if (vendor <= 0 || suspended)
        return;
    SetVendorID(vendor);
    const int i = AppendLine(itemNo);
    // A minimum quantity of 12 orders 12, while 0 or 0.5 orders 1. AppendLine has already given
    // the line quantity 1, so this only raises it.
    SetLineQuantity(i, minimum > Currency(1) ? minimum : Currency(1));
    if ((currency <= 0 || currency == FHomeCurrency) && OnButtonOKFocus)
        OnButtonOKFocus();
}

// A window's new order starts with the vendor of the last new order when the workstation
// remembers vendors; a vendor that cannot be used any more leaves it empty (an order the reorder
// reminder filled keeps its own).
void TdmPurchaseOrder::ApplyRememberedVendor()
{
    // OnSetCaptionForm stands for a window being attached; an order made by other code gets no
    // vendor it did not ask for. The tests on vendor and lines leave an order filled from the
    // reminder alone.
    if (!OnSetCaptionForm || FHeader.VendorID > 0 || !FLines.empty())
        return;
    const int vendor = PurchaseVendorMemory::RememberedVendor(*FSQL, PurchaseVendorMemory::PurchaseOrderModule);
    if (vendor <= 0)
        return;
    const bool modified = FModified;
    // The rate of a remembered vendor is not asked for: the clerk has not chosen him yet.
    struct TRateUnhooked {
        std::function<void(const QString&)>& Hook;
        std::function<void(const QString&)> Kept;
        ~TRateUnhooked() { Hook = std::move(Kept); }
    } unhooked{OnGetRate, std::exchange(OnGetRate, nullptr)};
    try {
        SetVendorID(vendor);
    } catch (const Exception&) {
        // SetVendorID may fail after it has begun to fill the header, for instance in a later
        // lookup, so vendor and currency are cleared again rather than left half set.
        FHeader.VendorID = 0;
        FHeader.CurrencyID = 0;
    }
    // SetVendorID marks the order as modified. The flag goes back to its former value, so a new
    // order nobody touched is not taken for one that needs saving.
    FModified = modified;
}

// A poID of -1 opens a new order, -2 a new one filled from the reorder reminder, and 0 or more a
// stored one. The state is reset before anything is read, so nothing of the order shown before
// remains, not even when the read then fails.
void TdmPurchaseOrder::OpenOrder(int poID)
{
    StartTransaction();
    TIBSQL& q = *FSQL;
    // FStoredTax1 and FStoredTax2 are reset along with the header, because Recompute weighs them
    // against the computed taxes and would otherwise use those of the former order.
    FHeader = TPurchaseOrderHeader();
    FLines.clear();
    ForgetUncommittedSave();
    FEditing = false;
    FItemsAtEdit.clear();
    FModified = false;
    FIsClosed = false;
    FStoredTax1 = FStoredTax2 = Currency();
    FReloaded = false;
    if (poID < 0) {
        if (!FRightCreate)
            throw Exception(MSG_CANNOT_INSERT.Text());
        FNew = true;
        FNumbering->ResetRenumbering();
        // The ID is drawn at opening, not at the save, so lookups by POID work on an order that
        // has no row yet and find nothing.
        FHeader.POID = SelectInteger(q, QStringLiteral("select POID from GETPOID"));
        FHeader.PODate = Date();
        FHeader.TemplateID = FPoster->GetDefaultTemplateID(q);
        FProposedNo = FNumbering->GetNextNumber(FSQL.get());
        PONumberText = FProposedNo;
        // The proposed number lives in PONumberText, where the user can change it. The header
        // carries a placeholder built from the ID, such as $#57, until SaveOrder puts in the
        // checked number.
        FHeader.PONo = QStringLiteral("$#%1").arg(FHeader.POID);
        if (ShipToCompanyAddress) {
            ExecSQLValues(q, QStringLiteral("select first 1 ADDRESSLINE1, ADDRESSLINE2, ADDRESSLINE3, ADDRESSLINE4, "
                                            "ADDRESSLINE5 from COMPANY"),
                          {});
            int line = 0;
            for (int k = 0; !q.Eof() && k < 5; ++k)
                if (!q.Fields(k).IsNull())
                    FHeader.ShipTo[size_t(line++)] = q.Fields(k).AsString().left(35);
            q.Close();
        }
        FNextSeq = 0;
        Recompute();
        if (OnSetCaptionForm)
            OnSetCaptionForm(QStringLiteral("New ") + MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text());
        if (OnSetPONumber)
            OnSetPONumber(PONumberText);
        if (OnSetTxtTotal)
            OnSetTxtTotal(QStringLiteral("0"));
        if (poID == -2)
            AutoInsertItemLine();
        // Runs after the reminder's line is in, so an order that already has a vendor or a line
        // keeps what it has.
        ApplyRememberedVendor();
        RegisterOrderEvents();
        return;
    }
    FNew = false;
    // The header comes before the lines because LoadLines prices them with the header's tax codes,
    // rates and inclusive flag.
    LoadHeader(poID);
    LoadLines(poID);
    FProposedNo = FHeader.PONo;
    PONumberText = FHeader.PONo;
    Recompute();
    RegisterOrderEvents();
    // Has to follow Recompute, which works out the taxes this step compares with the stored ones.
    TakeReplacedTaxes();
    if (OnSetPONumber)
        OnSetPONumber(PONumberText);
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text() + QLatin1Char(' ') + FHeader.PONo);
}

// A stored tax more than one unit off what the lines give was replaced when the order was read:
// the order goes into edit with it, so that the next save stores the tax and the total that
// follows it. An order the clerk may not change now (no right, closed or received, held by
// another clerk, in a closed period, or an edit he declined) shows the figures without storing
// them.
void TdmPurchaseOrder::TakeReplacedTaxes()
{
    // Recompute has kept a stored tax unless it was more than one unit off, so any difference here
    // means that it was replaced. With a stored 50 and a computed 90, the order holds 90 and goes
    // into edit.
    if (FNew || (FHeader.Tax1Amount == FStoredTax1 && FHeader.Tax2Amount == FStoredTax2))
        return;
    // Checked up front so that an order that may not be edited is opened for viewing without a
    // lock attempt. BeginEdit repeats the tests on the data it reads under the lock.
    if (!FRightEdit || (FHeader.VendorID > 0 && (FHeader.Proceed || FHeader.Closed)))
        return;
    try {
        // A refusal by rule, a held lock or a question answered with no only leaves the order in
        // view mode. A database error is passed on, and its catch must stand first because the
        // catch of Exception would otherwise take it too.
        BeginEdit();
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception&) {
        return;
    }
    // BeginEdit totals the order before it sets FModified. With the flag on, a tax stored as 0 is
    // no longer kept, so the order is totalled once more to bring in the computed one.
    Recompute();
}

void TdmPurchaseOrder::LoadHeader(int id)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select o.PONO, o.PODATE, o.EXPECTED, o.VENDORID, p.CURRENCYID, o.DESCRIPTION, "
                                    "o.SHIPTO1, o.SHIPTO2, o.SHIPTO3, o.SHIPTO4, o.SHIPTO5, o.SHIPVIA, o.TERMID, o.FOB, "
                                    "o.PROCEED, o.CLOSED, o.RATE, o.RATETYPE, o.VENDORISTAXABLE, o.INCLUSIVETAX, "
                                    "o.TAX1ID, o.TAX2ID, o.TAX1CODE, o.TAX2CODE, o.TAX1RATE, o.TAX2RATE, o.TAX1AMOUNT, "
                                    "o.TAX2AMOUNT, o.CASHDISCPC, o.CASHDISCOUNT, o.FREIGHT, o.FREIGHTACCNT, o.DP, "
                                    "o.DPUSED, o.DPACCOUNT, o.TEMPLATEID, o.TRANSACTIONID, o.BRANCHCODEID from PO o "
                                    "left join PERSONDATA p on p.ID = o.VENDORID where o.POID = ?"),
                  {id});
    // The order may have been deleted since the list or the navigation found its ID, and the user
    // is told so. The statement is closed first, as FSQL is shared by the other reads.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TPurchaseOrderHeader& h = FHeader;
    h.POID = id;
    h.PONo = q.Fields(0).AsString();
    h.PODate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
    h.Expected = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
    h.VendorID = DocumentFields::IntOf(q, 3);
    // The currency is not stored with the order; it comes from the vendor's record, and an order
    // without a vendor has currency 0.
    h.CurrencyID = DocumentFields::IntOf(q, 4);
    h.Description = q.Fields(5).AsString();
    for (int k = 0; k < 5; ++k)
        h.ShipTo[size_t(k)] = q.Fields(6 + k).AsString();
    h.ShipVia = DocumentFields::IntOf(q, 11);
    h.TermID = DocumentFields::IntOf(q, 12);
    h.FOB = q.Fields(13).AsString();
    h.Proceed = DocumentFields::IntOf(q, 14) == 1;
    h.Closed = DocumentFields::IntOf(q, 15) == 1;
    // An order stored without a rate counts as rate 1, since the amounts are multiplied or divided
    // by it.
    h.Rate = q.Fields(16).IsNull() ? Currency(1) : q.Fields(16).AsCurrency();
    h.RateType = DocumentFields::IntOf(q, 17);
    h.VendorIsTaxable = DocumentFields::IntOf(q, 18) == 1;
    h.InclusiveTax = DocumentFields::IntOf(q, 19) == 1;
    h.Tax1ID = DocumentFields::IntOf(q, 20);
    h.Tax2ID = DocumentFields::IntOf(q, 21);
    h.Tax1Code = q.Fields(22).AsString().trimmed();
    h.Tax2Code = q.Fields(23).AsString().trimmed();
    h.Tax1Rate = DocumentFields::CurOf(q, 24);
    h.Tax2Rate = DocumentFields::CurOf(q, 25);
    // The stored taxes go into their own fields, not into Tax1Amount and Tax2Amount. Recompute
    // decides between them and the computed ones and fills the header's amounts.
    FStoredTax1 = DocumentFields::CurOf(q, 26);
    FStoredTax2 = DocumentFields::CurOf(q, 27);
    h.CashDiscPC = q.Fields(28).AsString().trimmed();
    h.CashDiscount = DocumentFields::CurOf(q, 29);
    h.Freight = DocumentFields::CurOf(q, 30);
    h.FreightAccnt = q.Fields(31).AsString();
    h.DP = DocumentFields::CurOf(q, 32);
    h.DPUsed = DocumentFields::CurOf(q, 33);
    h.DPAccount = q.Fields(34).AsString();
    h.TemplateID = DocumentFields::IntOf(q, 35);
    h.TransactionID = DocumentFields::IntOf(q, 36);
    h.BranchCodeID = DocumentFields::IntOf(q, 37);
    q.Close();
}

// Adds to FLines, which the caller has to have emptied, and expects the header to be loaded.
// FLinesRead counts the reads.
void TdmPurchaseOrder::LoadLines(int id)
{
    ++FLinesRead;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.ITEMUNIT, d.UNITRATIO, "
                                    "d.BRUTOUNITPRICE, d.ITEMDISCPC, d.TAXCODES, d.DEPTID, d.PROJECTID, d.QTYRECV, "
                                    "d.CLOSED, d.REQID, d.REQSEQ, r.REQNO, d.ITEMRESERVED1, d.ITEMRESERVED2, "
                                    "d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, d.ITEMRESERVED6, d.ITEMRESERVED7, "
                                    "d.ITEMRESERVED8, d.ITEMRESERVED9, d.ITEMRESERVED10, d.JOBID, j.DESCRIPTION from PODET "
                                    "d left join REQUISITION r on r.REQID = d.REQID left join PROJECTJOB j on j.ID = "
                                    "d.JOBID where d.POID = ? order by d.SEQ"),
                  {id});
    FNextSeq = 0;
    for (; !q.Eof(); q.Next()) {
        TPurchaseOrderLine l;
        l.Seq = q.Fields(0).AsInteger();
        l.ItemNo = q.Fields(1).AsString();
        l.Description = q.Fields(2).AsString();
        l.Quantity = DocumentFields::CurOf(q, 3);
        l.ItemUnit = q.Fields(4).AsString();
        l.UnitRatio = DocumentFields::RateOf(q, 5);
        l.UnitPrice = DocumentFields::CurOf(q, 6);
        l.DiscPC = q.Fields(7).AsString().trimmed();
        l.TaxCodes = q.Fields(8).AsString().trimmed();
        l.DeptID = DocumentFields::IntOf(q, 9);
        l.ProjectID = DocumentFields::IntOf(q, 10);
        l.QtyRecv = DocumentFields::CurOf(q, 11);
        l.Closed = DocumentFields::IntOf(q, 12) == 1;
        l.ReqID = DocumentFields::IntOf(q, 13);
        // Line numbers start at 0, so a missing requisition line is -1 in memory and null in the
        // table.
        l.ReqSeq = q.Fields(14).IsNull() ? -1 : q.Fields(14).AsInteger();
        l.ReqNo = q.Fields(15).AsString();
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = q.Fields(16 + k).AsString();
        l.JobID = DocumentFields::IntOf(q, 26);
        l.JobDescription = q.Fields(27).AsString();
        FNextSeq = std::max(FNextSeq, l.Seq + 1);
        FLines.push_back(l);
    }
    q.Close();
    // The amounts and taxable bases are not read but worked out from quantity, price, discount and
    // tax codes, so they agree with what the later edits compute.
    for (TPurchaseOrderLine& l : FLines)
        PriceLine(l);
}

void TdmPurchaseOrder::LoadTax(int taxID, QString& code, Currency& rate)
{
    const TDocumentTax tax = ReadDocumentTax(Statement("tax"), taxID, "PTAXGLACCOUNT");
    code = tax.Code;
    rate = tax.Rate;
}

// ---- editing

void TdmPurchaseOrder::CheckEditable(bool reopening) const
{
    // FIsClosed is set in BeginEdit, when the order has been read under the lock, so until then
    // this passes and BeginEdit does the refusing. A fully received order is refused even while
    // reopening; one that is merely closed lets a reopening through.
    if (!FIsClosed)
        return;
    if (FHeader.Proceed)
        throw Exception(MSG_PO_EDIT_FULL_RECEIVED.Text());
    if (FHeader.Closed && !reopening)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
}

bool TdmPurchaseOrder::IsReopening() const { return FReopening; }

// Every setter calls this before it writes to the header, because the first edit of a stored order
// reads header and lines again and would overwrite a value set earlier. It either returns with the
// row held and the order unchanged since it was shown, or raises.
void TdmPurchaseOrder::BeginEdit(bool reopening)
{
    // A new order has no row to lock, and one already in edit is held. Only the closed state is
    // tested again, as it can have changed within the edit, for instance through SetClosed.
    if (FNew || FEditing) {
        if (!FNew)
            CheckEditable(reopening);
        FModified = true;
        return;
    }
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    // The lock comes before the second read. The other way round, a change committed between the
    // read and the lock would be missed.
    if (!FPoster->LockRecord(q, FHeader.POID, true))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Held now: the order is read again, with what receipts and invoices took of its lines. An
    // order another clerk changed since it was shown is shown as it stands now and the change
    // starts again: his work is never written over unseen.
    const int id = FHeader.POID;
    const QString shown = ShownState();
    FLines.clear();
    LoadHeader(id);
    LoadLines(id);
    Recompute();
    // Both texts are taken by the same function, one from the order as shown and one from the rows
    // read under the lock. Receipts that merely raised a received quantity do not count as a
    // change.
    const bool changed = ShownState() != shown;
    FHeaderStale = false;
    FLinesStale = false;
    if (changed) {
        FProposedNo = FHeader.PONo;
        PONumberText = FHeader.PONo;
        // FEditing is still false here, so the next attempt goes through the whole check again,
        // now against the order the user has seen. The window is refreshed before the message
        // appears.
        FReloaded = true;
        RegisterOrderEvents();
        if (OnSetPONumber)
            OnSetPONumber(PONumberText);
        if (OnSetCaptionForm)
            OnSetCaptionForm(MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text() + QLatin1Char(' ') + FHeader.PONo);
        if (OnOrderReloaded)
            OnOrderReloaded();
        // Either the message is shown here and Abort ends the edit, or the text travels with the
        // exception for the caller to show. Both ways the requested change is not applied.
        if (InformRefreshToUser) {
            ShowTransactionChangedMsg(this);
            Abort();
        }
        throw Exception(MSG_TRANSACTIONHASCAHANGED.Text());
    }
    // Set only now, from the values read under the lock, and used by the check on the next line
    // and by later calls of CheckEditable.
    FIsClosed = FHeader.VendorID > 0 && (FHeader.Proceed || FHeader.Closed);
    CheckEditable(reopening);
    CheckTransactionPeriod(q, STR_PO_DATE.Text(), nullptr, FHeader.PODate, false);
    // An order whose lines appear on a purchase invoice can still be changed, but the user is
    // asked first. With no handler the edit goes on.
    if (SelectExists(q, QStringLiteral("select 1 from APITMDET where POID = ?"), {id}) && OnConfirmEditBilledOrder &&
        !OnConfirmEditBilledOrder(MSG_PO_USED_BY_INVOICE.Text()))
        Abort();
    LockRequisitions();
    // The audit keeps the description and number from before the change. SaveOrder adds the new
    // ones, so this has to happen before a setter touches the header.
    FAudit->SetOldDescription(FHeader.Description);
    FAudit->SetOldNumber(FHeader.PONo);
    FItemsAtEdit.clear();
    // Remembers the state of each item once, however many lines use it. SaveOrder has the items
    // checked against these states while the order is in edit.
    for (const TPurchaseOrderLine& l : FLines)
        if (!l.ItemNo.isEmpty() && !FItemsAtEdit.count(l.ItemNo))
            FItemsAtEdit[l.ItemNo] = ItemState(l.ItemNo);
    FEditing = true;
    FModified = true;
}

// Requisitions the lines came from stay as they are while the order changes.
void TdmPurchaseOrder::LockRequisitions()
{
    TIBSQL& q = Statement("requisition lock");
    // Several lines may come from one requisition; the list makes sure it is locked once. Lines
    // without a requisition are passed over.
    QList<int> done;
    for (const TPurchaseOrderLine& l : FLines) {
        if (l.ReqID <= 0 || done.contains(l.ReqID))
            continue;
        done << l.ReqID;
        if (!FRequisitionLock->LockRecord(q, l.ReqID, false))
            throw Exception(Format(MSG_PO_REQUISITION_EDITED.Text(), {l.ReqNo}));
    }
}

void TdmPurchaseOrder::LoadVendorTaxes()
{
    TPurchaseOrderHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    // A vendor that is not found gives 0 for both IDs. LoadTax runs for both in any case, so code
    // and rate of the former vendor are replaced too.
    ExecSQLValues(q, QStringLiteral("select TAX1ID, TAX2ID from PERSONDATA where ID = ?"), {h.VendorID});
    h.Tax1ID = q.Eof() ? 0 : DocumentFields::IntOf(q, 0);
    h.Tax2ID = q.Eof() ? 0 : DocumentFields::IntOf(q, 1);
    q.Close();
    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate);
    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate);
}

// Changes the vendor and what follows from it: currency, rate, taxes, terms, description and the
// two accounts. The new vendor is read and checked before BeginEdit, so an unknown or suspended
// one is refused without the order going into edit.
void TdmPurchaseOrder::SetVendorID(int vendorID)
{
    if (vendorID == FHeader.VendorID)
        return;
    if (!FNew)
        CheckEditable();
    // Lines carry prices in the vendor's currency and bases for his taxes, so the vendor can only
    // change while there are none.
    if (!FLines.empty())
        throw Exception(Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_VENDOR.Text()}));
    TIBSQL& q = *FSQL;
    // Taking the vendor out also drops the down-payment account, which belongs to his currency.
    if (vendorID <= 0) {
        BeginEdit();
        FHeader.VendorID = 0;
        FHeader.CurrencyID = 0;
        FHeader.DPAccount.clear();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select p.CURRENCYID, p.SUSPENDED, p.NAME, p.DEFAULTINCLUSIVETAX, c.EXCHANGERATE, "
                                    "c.EXCHANGERATETYPE, p.TERMSID, p.DEFAULTINVDESCRIPTION, p.TAX1ID, p.TAX2ID, "
                                    "c.CURRENCYNAME from PERSONDATA p left join CURRENCY c on c.CURRENCYID = p.CURRENCYID "
                                    "where p.ID = ? and p.PERSONTYPE = 1"),
                  {vendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
    }
    if (DocumentFields::IntOf(q, 1) == 1) {
        const QString name = q.Fields(2).AsString();
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    }
    const int currency = DocumentFields::IntOf(q, 0);
    const bool inclusive = DocumentFields::IntOf(q, 3) == 1;
    const Currency rate = DocumentFields::CurOf(q, 4);
    const int rateType = DocumentFields::IntOf(q, 5);
    int terms = DocumentFields::IntOf(q, 6);
    const QString defaultDescription = q.Fields(7).AsString();
    const bool taxable = DocumentFields::IntOf(q, 8) > 0 || DocumentFields::IntOf(q, 9) > 0;
    const QString currencyName = q.Fields(10).AsString();
    q.Close();
    // Invoice lines with item number -1 are down payments. Once one is billed against the order,
    // the vendor it was billed for has to stay.
    if (!FNew && SelectExists(q, QStringLiteral("select 1 from APITMDET where ITEMNO = '-1' and POID = ?"), {FHeader.POID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strDownPayment.Text()}));
    BeginEdit();
    TPurchaseOrderHeader& h = FHeader;
    h.VendorID = vendorID;
    h.CurrencyID = currency;
    // Only a foreign currency takes the rate from the currency table, and only a positive one;
    // otherwise the rate is 1, so Recompute does not have to deal with a missing rate.
    h.Rate = currency > 0 && currency != FHomeCurrency && rate.Raw() > 0 ? rate : Currency(1);
    h.RateType = currency != FHomeCurrency ? rateType : 0;
    LoadVendorTaxes();
    // An account left from the former vendor is dropped when its currency differs from the new
    // one. max with coalesce gives 0 for an unknown account, which differs from a real currency
    // and so clears it too.
    if (!h.DPAccount.isEmpty() &&
        SelectInteger(q, QStringLiteral("select coalesce(max(CURRENCYID), 0) from GLACCNT where GLACCOUNT = ?"),
                      {h.DPAccount}) != currency)
        h.DPAccount.clear();
    // A vendor without terms gets the cash-on-delivery terms; without such terms the ID stays 0
    // and is stored as null.
    if (terms <= 0)
        terms = SelectInteger(q, QStringLiteral("select coalesce(max(TERMID), 0) from TERMOPMT where COD = 1"));
    h.TermID = terms;
    if (h.Description.isEmpty())
        h.Description = defaultDescription;
    h.VendorIsTaxable = taxable;
    h.InclusiveTax = taxable && inclusive;
    // Recompute and PriceLine go by the tax codes as well as the IDs, so the codes are emptied to
    // switch the taxes off.
    if (!taxable) {
        h.Tax1Code.clear();
        h.Tax2Code.clear();
    }
    // The freight account last used, while it may still take freight.
    if (h.FreightAccnt.isEmpty()) {
        // The remembered account may have been suspended or given sub-accounts since it was last
        // used, so it has to pass the same conditions as one typed into SetFreightAccnt. If it
        // does not, the field stays empty and SaveOrder asks for an account once there is freight.
        const QString freight = GetLastFreightAccount(q, 1);
        if (!freight.isEmpty() &&
            SelectExists(q, QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE not in (7, 8, 13) "
                                           "and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                           "c.PARENTACCOUNT = g.GLACCOUNT) and "
                                           "(g.CURRENCYID is null or g.CURRENCYID = ?)"),
                         {freight, FHomeCurrency}))
            h.FreightAccnt = freight;
    }
    // The currency's advance account, when it is a down-payment account of that currency.
    if (h.DPAccount.isEmpty()) {
        // The default account is looked up by a name that starts with the currency's ID, such as
        // "2 Advance Purchase" for currency 2. Nothing is found when no such default exists or the
        // account does not fit, and the field stays empty.
        const QString advance = SelectText(q, QStringLiteral("select d.GLACCOUNT from DEFACCNT d join GLACCNT g on "
                                                             "g.GLACCOUNT = d.GLACCOUNT where d.NAME = ? and "
                                                             "g.ACCOUNTTYPE = 8 and g.CURRENCYID = ? and "
                                                             "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 "
                                                             "from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)"),
                                           {QStringLiteral("%1 Advance Purchase").arg(currency), currency});
        h.DPAccount = advance;
    }
    Recompute();
    // A foreign currency's rate changes from day to day: the window asks the clerk for today's.
    if (h.Rate.Raw() != 0 && h.Rate != Currency(1) && OnGetRate)
        OnGetRate(currencyName);
}

void TdmPurchaseOrder::SetPODate(TDateTime date)
{
    // The call comes before the assignment here and in the setters that follow: the first edit of
    // a stored order reloads FHeader, and a date set earlier would be lost.
    BeginEdit();
    FHeader.PODate = date;
}

void TdmPurchaseOrder::SetExpected(TDateTime date)
{
    BeginEdit();
    FHeader.Expected = date;
}

void TdmPurchaseOrder::EditNumber() { BeginEdit(); }

void TdmPurchaseOrder::SetDescription(const QString& text)
{
    BeginEdit();
    // The text is cut without a message. The same holds for the other left calls in the setters:
    // 35 characters for a ship-to line and 20 for FOB.
    FHeader.Description = text.left(2000);
}

void TdmPurchaseOrder::SetShipTo(int index, const QString& text)
{
    // An index outside the five lines is ignored before BeginEdit, so it does not put the order
    // into edit.
    if (index < 0 || index >= 5)
        return;
    BeginEdit();
    FHeader.ShipTo[size_t(index)] = text.left(35);
}

void TdmPurchaseOrder::SetShipVia(int shipID)
{
    BeginEdit();
    FHeader.ShipVia = shipID;
}

void TdmPurchaseOrder::SetTermID(int termID)
{
    BeginEdit();
    FHeader.TermID = termID;
}

void TdmPurchaseOrder::SetFOB(const QString& text)
{
    BeginEdit();
    FHeader.FOB = text.left(20);
}

void TdmPurchaseOrder::SetRate(Currency rate)
{
    // The rate divides or multiplies the taxes, so zero and negative values are refused before
    // anything else is looked at.
    if (rate.Raw() == 0)
        throw Exception(ERR_RATE_ZERO.Text());
    if (rate.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_RATE.Text()}));
    // A home-currency order keeps rate 1; an order whose down payment was used keeps its rate.
    if (FHeader.CurrencyID == FHomeCurrency || FHeader.CurrencyID <= 0 || FHeader.DPUsed.Raw() != 0)
        throw Exception(Format(MSG_CANNOT_CHANGE.Text(), {STR_RATE.Text()}));
    BeginEdit();
    FHeader.Rate = rate;
    Recompute();
}

void TdmPurchaseOrder::SetInclusiveTax(bool inclusive)
{
    BeginEdit();
    // A price can only include tax when the vendor is taxable, so the request is dropped for
    // others. The lines are priced again because the flag changes their taxable bases, and only
    // then totalled.
    FHeader.InclusiveTax = inclusive && FHeader.VendorIsTaxable;
    for (TPurchaseOrderLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmPurchaseOrder::SetVendorIsTaxable(bool taxable)
{
    BeginEdit();
    TPurchaseOrderHeader& h = FHeader;
    h.VendorIsTaxable = taxable;
    if (taxable) {
        // Switching tax on takes the taxes from the vendor's record as it is now, not the ones the
        // order held before. Switching it off leaves the tax IDs and empties the codes, which is
        // enough for PriceLine and Recompute to leave the taxes out.
        LoadVendorTaxes();
    } else {
        h.Tax1Code.clear();
        h.Tax2Code.clear();
        h.InclusiveTax = false;
    }
    for (TPurchaseOrderLine& l : FLines)
        PriceLine(l);
    Recompute();
}

void TdmPurchaseOrder::SetCashDiscPC(const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && f != QLatin1String("0") && !IsValidDiscountFormula(f))
        throw Exception(PurchaseDocumentText::DISCOUNT_OVER_100.Text());
    BeginEdit();
    // A typed 0 is kept as an empty formula. The amount is then cleared as well: without a formula
    // Recompute leaves CashDiscount as it stands, and the discount of the former formula would
    // remain.
    FHeader.CashDiscPC = f == QLatin1String("0") ? QString() : f;
    if (FHeader.CashDiscPC.isEmpty())
        FHeader.CashDiscount = Currency();
    Recompute();
}

void TdmPurchaseOrder::SetCashDiscount(Currency amount)
{
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {strDiscount.Text()}));
    BeginEdit();
    // The formula has to go when an amount is typed, because Recompute works the amount out again
    // from any formula that is left and would overwrite the one typed.
    FHeader.CashDiscPC.clear();
    FHeader.CashDiscount = amount;
    Recompute();
}

void TdmPurchaseOrder::SetFreight(Currency amount)
{
    BeginEdit();
    FHeader.Freight = amount;
    Recompute();
}

void TdmPurchaseOrder::SetFreightAccnt(const QString& account)
{
    const QString a = account.trimmed();
    // An empty account is accepted here; SaveOrder refuses the order only when it carries freight.
    // An account that is given must be active, without sub-accounts and either without a currency
    // or in the home currency.
    if (!a.isEmpty()) {
        TIBSQL& q = *FSQL;
        if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE not in (7, 8, "
                                            "13) and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c "
                                            "where c.PARENTACCOUNT = g.GLACCOUNT) and (g.CURRENCYID is null or "
                                            "g.CURRENCYID = ?)"),
                          {a, FHomeCurrency}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '%1'").arg(a)}));
    }
    BeginEdit();
    FHeader.FreightAccnt = a;
}

void TdmPurchaseOrder::SetDPAccount(const QString& account)
{
    const QString a = account.trimmed();
    if (!a.isEmpty()) {
        TIBSQL& q = *FSQL;
        // Unlike the freight account, this one must carry the order's own currency, because down
        // payments are made in it.
        if (!SelectExists(q, QStringLiteral("select 1 from GLACCNT g where g.GLACCOUNT = ? and g.ACCOUNTTYPE = 8 and "
                                            "coalesce(g.SUSPENDED, 0) = 0 and g.CURRENCYID = ? and not exists (select 1 "
                                            "from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)"),
                          {a, FHeader.CurrencyID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '%1'").arg(a)}));
    }
    // The down payments of an order billed more than once are settled on its bills' account.
    if (a != FHeader.DPAccount && !FNew && FHeader.VendorID > 0 &&
        SelectInteger(*FSQL, QStringLiteral("select count(distinct APINVOICEID) from APITMDET where POID = ?"),
                      {FHeader.POID}) > 1)
        throw Exception(MSG_PO_EDIT_BILLED.Text());
    BeginEdit();
    FHeader.DPAccount = a;
}

int TdmPurchaseOrder::TemplateType() const { return FPoster->GetTemplateType(); }

void TdmPurchaseOrder::SetTemplateID(int templateID)
{
    BeginEdit();
    FHeader.TemplateID = templateID;
}

void TdmPurchaseOrder::SetClosed(bool closed)
{
    // The flag is up only while BeginEdit runs, so that IsReopening can tell code called meanwhile
    // that a closed order is being reopened. It is lowered on failure too, or later edits would
    // look like reopenings.
    FReopening = !closed;
    try {
        BeginEdit(!closed);
    } catch (...) {
        FReopening = false;
        throw;
    }
    FReopening = false;
    if (FHeader.Proceed)
        throw Exception(MSG_PO_EDIT_FULL_RECEIVED.Text());
    FHeader.Closed = closed;
    // Closing the order closes its lines. Reopening opens a line unless it came in full: with 4 of
    // 10 received it is open again, with 10 of 10 it stays closed.
    for (TPurchaseOrderLine& l : FLines)
        l.Closed = closed ? true : (l.QtyRecv >= l.Quantity && l.QtyRecv.Raw() > 0);
    // Without this the next CheckEditable would go by the state read when the edit began.
    if (!closed)
        FIsClosed = false;
}

// ---- lines

void TdmPurchaseOrder::LoadItem(TPurchaseOrderLine& l, bool fresh)
{
    TInfo_Item item;
    item.LoadItem(Statement("item"), l.ItemNo);
    if (!item.Found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ITEM.Text()}));
    if (item.Suspended == 1)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {l.ItemNo}));
    const int type = item.ItemType;
    if (type == 2 || type == 3)
        CheckPurchasedItemType(type);
    // Only a newly chosen item is tested for being a parent, so a line that already holds one can
    // still change its unit.
    if (fresh)
        CheckPurchasedItemNotParent(Statement("item parent"), l.ItemNo);
    if (fresh) {
        l.ItemUnit = item.Unit1;
        l.UnitRatio = Currency(1);
        l.UnitPrice = Currency();
        l.TaxCodes = item.PTaxCodes.trimmed();
        l.Description = item.ItemDescription;
        l.Quantity = Currency(1);
        l.DiscPC.clear();
        for (int k = 0; k < 10; ++k)
            l.Reserved[size_t(k)] = item.Reserved[size_t(k)].left(80);
        l.DeptID = 0;
        l.ProjectID = 0;
    } else if (l.ItemUnit.isEmpty()) {
        l.UnitRatio = Currency(1);
    } else {
        // The ratio belongs to the unit, so a unit the item does not know is refused instead of
        // leaving the ratio of the former one. A blank unit counts as the base unit, ratio 1.
        if (!item.HasUnit(l.ItemUnit))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_UNIT.Text() + QLatin1Char(' ') + l.ItemUnit}));
        l.UnitRatio = item.GetUnitRatio(l.ItemUnit);
    }
}

// The line's amount after its discount and its two taxable bases.
void TdmPurchaseOrder::PriceLine(TPurchaseOrderLine& l) const
{
    const TPurchaseOrderHeader& h = FHeader;
    // Both raw values count ten-thousandths, so their product can leave 64 bits although the
    // result fits: 100,000 pieces at 1,000,000 multiply to 10^19 raw, above the 64-bit limit of
    // about 9.2 x 10^18, while the amount is only 10^11. The 128-bit product allows the limit to
    // be tested before LineAmount runs.
    const __int128 gross = __int128(l.Quantity.Raw()) * l.UnitPrice.Raw() / Currency::Scale;
    if (gross > PoOrderAmountLimit.Raw() || -gross > PoOrderAmountLimit.Raw())
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    l.Amount = SalesAmounts::LineAmount(l.DiscPC, l.UnitPrice, l.Quantity);
    const QString code1 = h.VendorIsTaxable ? h.Tax1Code : QString();
    const QString code2 = h.VendorIsTaxable ? h.Tax2Code : QString();
    // The call takes tax 2 before tax 1, for the codes as well as the rates. The pairs must stay
    // in step or each tax gets the other's base. Empty codes are passed for a vendor who is not
    // taxable.
    const SalesAmounts::TTaxable t = SalesAmounts::TaxableAmounts(h.InclusiveTax, l.TaxCodes, code2, code1, l.Amount, h.Tax2Rate, h.Tax1Rate);
    l.TaxableAmount1 = t.Amount1;
    l.TaxableAmount2 = t.Amount2;
}

// Gives the line itself, not a copy. The reference ends when FLines is filled anew, which
// BeginEdit can do, so callers fetch it after the edit has begun.
TPurchaseOrderLine& TdmPurchaseOrder::EditLine(int i)
{
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    return FLines[size_t(i)];
}

// A line receipts took from keeps more than they took, and its item and unit.
void TdmPurchaseOrder::CheckReceived(const TPurchaseOrderLine& l) const
{
    // With 4 received, a quantity of 5 passes and one of 4 is refused. As ChangeLine calls this
    // after each change, a line that came in full takes no change at all through it, not even of
    // its price.
    if (l.QtyRecv.Raw() != 0 && l.QtyRecv >= l.Quantity)
        throw Exception(Format(MSG_PO_ITEM_RECEIVED.Text(), {STR_QTY.Text()}));
}

// The place of a line after the edit began: the order is read again then, so lines another
// clerk removed or added meanwhile move the others. A line that is gone is not replaced by the
// one that took its place.
int TdmPurchaseOrder::BeginLineEdit(int i, bool reopening)
{
    // Seq is what identifies a line; the index is only its present place. It is read before
    // BeginEdit, which may empty and refill FLines, and looked up again afterwards. Callers must
    // go on with the index returned.
    const int seq = EditLine(i).Seq;
    if (!FNew)
        CheckEditable(reopening);
    BeginEdit(reopening);
    for (int k = 0; k < LineCount(); ++k)
        if (FLines[size_t(k)].Seq == seq)
            return k;
    throw Exception(MSG_DATAHASDELETE.Text());
}

void TdmPurchaseOrder::RefuseLineEdit(const TPurchaseOrderLine& l, TLineField field) const
{
    // A new order can be marked closed while it is still being entered, and its lines remain open
    // to changes.
    const bool closedOrder = FHeader.Closed && !FNew;
    if (l.QtyRecv.Raw() > 0) {
        // What receipts took from: its item and unit stay, and so do the quantity and the closing
        // once all of it came in.
        const bool full = l.Quantity <= l.QtyRecv;
        QString what;
        if (field == TLineField::Item)
            what = QLatin1Char('\'') + l.ItemNo + QLatin1Char('\'');
        else if (field == TLineField::Quantity && full)
            what = STR_QTY.Text();
        else if (field == TLineField::Unit)
            what = STR_PO_LINE_UNIT.Text();
        else if (field == TLineField::Closed && full)
            what = STR_PO_LINE_CLOSE.Text();
        if (!what.isEmpty())
            throw Exception(Format(MSG_PO_ITEM_RECEIVED.Text(), {what}));
        if (closedOrder)
            throw Exception((l.Closed ? MSG_PO_CLOSED_ORDER_LINE : MSG_PO_EDIT_CLOSED).Text());
        return;
    }
    if (!closedOrder)
        return;
    QString what;
    if (field == TLineField::Item)
        what = STR_ITEMNO_LINE.Text();
    else if (field == TLineField::Quantity)
        what = STR_QTY.Text();
    else if (field == TLineField::Unit)
        what = STR_PO_LINE_UNIT.Text();
    if (!what.isEmpty())
        throw Exception(Format(MSG_PO_ITEM_CLOSED.Text(), {what}));
    // The other fields of a closed order's lines stay as they were too.
    throw Exception(MSG_PO_EDIT_CLOSED.Text());
}

// The common path of the line setters: begin the edit, refuse by field, apply the change, check
// quantity and receipts, price and total. A setter only supplies the change itself and, where the
// rules differ, the field.
void TdmPurchaseOrder::ChangeLine(int i, const std::function<void(TPurchaseOrderLine&)>& change, TLineField field)
{
    i = BeginLineEdit(i);   // the lines as committed now, with what was received of them
    // The change works on a copy that is put back after the checks and the pricing have passed, so
    // a refusal leaves the line as it was.
    TPurchaseOrderLine l = EditLine(i);
    RefuseLineEdit(l, field);
    change(l);
    if (l.Quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    CheckReceived(l);
    PriceLine(l);
    FLines[size_t(i)] = l;
    Recompute();
}

int TdmPurchaseOrder::InsertLine(TPurchaseOrderLine l)
{
    // The number is given here, whatever the caller had in Seq. The order is not totalled:
    // AppendLine and ImportRequisitionLines do that once after their lines are in.
    l.Seq = FNextSeq++;
    PriceLine(l);
    FLines.push_back(l);
    return LineCount() - 1;
}

void TdmPurchaseOrder::CheckItemEntered(const QString& itemNo)
{
    if (itemNo.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO_LINE.Text()}));
}

void TdmPurchaseOrder::CheckPONumber() const
{
    if (PONumberText.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PO_NO.Text()}));
}

int TdmPurchaseOrder::AppendLine(const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    // Item number -1 marks down payments on invoice lines and cannot be ordered as an item.
    if (item == QLatin1String("-1"))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    CheckItemEntered(item);
    if (!FNew)
        CheckEditable();
    TPurchaseOrderLine l;
    l.ItemNo = item;
    // The item is read before BeginEdit, so a wrong number is refused without locking the order.
    LoadItem(l, true);
    BeginEdit();
    if (FHeader.Closed && !FNew)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
    const int i = InsertLine(l);
    Recompute();
    return i;
}

void TdmPurchaseOrder::SetLineItem(int i, const QString& itemNo)
{
    const QString item = itemNo.trimmed();
    if (item == QLatin1String("-1"))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    if (item.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    ChangeLine(
        i,
        [&](TPurchaseOrderLine& l) {
            // Choosing the same item again keeps quantity, price and the rest; LoadItem would set
            // them back to the item's defaults.
            if (l.ItemNo == item)
                return;
            // LoadItem with fresh resets most of the line. The values that belong to the line and
            // not to the item are set aside first and put back after it. Quantity goes to 1 and
            // price to 0, and the job is dropped because it goes with the project, which LoadItem
            // clears.
            const int seq = l.Seq;
            const int reqID = l.ReqID, reqSeq = l.ReqSeq;
            const QString reqNo = l.ReqNo;
            const QString discount = l.DiscPC;
            l.ItemNo = item;
            LoadItem(l, true);
            l.Seq = seq;
            l.DiscPC = discount;    // the line's discount stays with the line
            l.JobID = 0;
            l.JobDescription.clear();
            // The requisition link stays only for a requisition line that named no item: the
            // order names it for the requisition at the save.
            if (reqID > 0 && SelectExists(Statement("requisition line"),
                                          QStringLiteral("select 1 from REQUISITIONDET where REQID = ? and SEQ = ? and "
                                                         "ITEMNO is null"),
                                          {reqID, reqSeq})) {
                l.ReqID = reqID;
                l.ReqSeq = reqSeq;
                l.ReqNo = reqNo;
            } else {
                l.ReqID = 0;
                l.ReqSeq = -1;
                l.ReqNo.clear();
            }
        },
        TLineField::Item);
}

void TdmPurchaseOrder::SetLineDescription(int i, const QString& text)
{
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.Description = text.left(240); });
}

void TdmPurchaseOrder::SetLineQuantity(int i, Currency quantity)
{
    if (quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.Quantity = quantity; }, TLineField::Quantity);
}

void TdmPurchaseOrder::SetLineUnit(int i, const QString& unit)
{
    ChangeLine(
        i,
        [&](TPurchaseOrderLine& l) {
            const QString oldUnit = l.ItemUnit;
            // The unit goes in first because LoadItem checks the unit it finds in the line and
            // takes the ratio from it. If the item does not have that unit, the exception leaves
            // the stored line untouched, as this is a copy.
            l.ItemUnit = unit.trimmed();
            LoadItem(l, false);
            // The price follows the unit: per base unit it stays the same.
            if (oldUnit != l.ItemUnit) {
                TInfo_Item item;
                item.LoadItem(Statement("item"), l.ItemNo);
                l.UnitPrice = item.ConvertQuantity(oldUnit, l.ItemUnit, l.UnitPrice);
            }
        },
        TLineField::Unit);
}

void TdmPurchaseOrder::SetLinePrice(int i, Currency price)
{
    // A price of 0 is accepted, which is also what a new line starts with.
    if (price.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {QStringLiteral("Price")}));
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.UnitPrice = price; });
}

void TdmPurchaseOrder::SetLineDiscount(int i, const QString& formula)
{
    const QString f = formula.trimmed();
    if (!f.isEmpty() && f != QLatin1String("0") && !IsValidDiscountFormula(f))
        throw Exception(PurchaseDocumentText::DISCOUNT_OVER_100.Text());
    // Both an empty text and 0 are kept as no discount, so the table holds null for either.
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.DiscPC = f == QLatin1String("0") ? QString() : f; });
}

void TdmPurchaseOrder::SetLineTaxCodes(int i, const QString& codes)
{
    // At most three codes are kept, in capitals, and PriceLine compares them with the codes of the
    // order's taxes to find the taxable bases.
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.TaxCodes = codes.trimmed().left(3).toUpper(); });
}

void TdmPurchaseOrder::SetLineDeptID(int i, int deptID)
{
    // An ID of 0 or less skips the checks and takes the department off the line. The department is
    // looked up by ID for its number first, because CheckDepartment works on the number.
    if (deptID > 0) {
        TIBSQL& q = *FSQL;
        const QString number = SelectText(q, QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {deptID});
        if (number.isEmpty())
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {O_Department.Text()}));
        // A suspended department is not one to charge; a parent department is refused by name.
        if (FPoster->CheckDepartment(q, number))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
    }
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.DeptID = deptID; });
}

void TdmPurchaseOrder::SetLineRequisition(int i, int reqID, int reqSeq)
{
    QString reqNo;
    if (reqID > 0) {
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select m.REQNO, d.ITEMNO from REQUISITION m join REQUISITIONDET d on d.REQID = m.REQID "
                                        "where m.REQID = ? and d.SEQ = ?"),
                      {reqID, reqSeq});
        // The link is only made when the requisition line names the same item as the order line.
        // An ID of 0 or less skips the search and removes the link, setting the line number to -1.
        const bool found = !q.Eof() && q.Fields(1).AsString().trimmed() == Line(i).ItemNo;
        reqNo = found ? q.Fields(0).AsString().trimmed() : QString();
        q.Close();
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_REQUISITIONNO.Text()}));
    }
    ChangeLine(i, [&](TPurchaseOrderLine& l) {
        l.ReqID = reqID > 0 ? reqID : 0;
        l.ReqSeq = reqID > 0 ? reqSeq : -1;
        l.ReqNo = reqNo;
    });
}

void TdmPurchaseOrder::SetLineProjectID(int i, int projectID)
{
    if (projectID > 0) {
        TIBSQL& q = *FSQL;
        const QString number = SelectText(q, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
        // The project must exist with a number and be neither suspended nor finished. The test for
        // sub-projects follows on its own so that its message can name the project's number.
        if (number.isEmpty() ||
            !SelectExists(q, QStringLiteral("select 1 from PROJECT where PROJECTID = ? and coalesce(SUSPENDED, 0) = 0 "
                                            "and coalesce(FINISHED, 0) = 0"),
                          {projectID}))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text()}));
        // A main project that has sub-projects takes nothing itself: its sub-projects do.
        if (FPoster->CheckProject(q, number, -1) != 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {number}));
    }
    ChangeLine(i, [&](TPurchaseOrderLine& l) {
        // Another project takes none of the former project's jobs.
        if (l.ProjectID != projectID) {
            // A job belongs to one project, and SetLineJobID accepts only jobs of the line's
            // project. Setting the same project again keeps the job.
            l.JobID = 0;
            l.JobDescription.clear();
        }
        l.ProjectID = projectID;
    });
}

void TdmPurchaseOrder::SetLineJobID(int i, int jobID)
{
    // The index is tested here because the query below uses the line's project before ChangeLine
    // gets to do its own test.
    if (i < 0 || i >= LineCount())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    QString description;
    if (jobID > 0) {
        TIBSQL& q = *FSQL;
        // The job has to belong to the project the line holds now and be marked for vendors, so
        // the project must be set before the job.
        ExecSQLValues(q, QStringLiteral("select DESCRIPTION from PROJECTJOB where ID = ? and PROJECTID = ? and "
                                        "coalesce(ISTOVENDOR, 0) = 1"),
                      {jobID, FLines[size_t(i)].ProjectID});
        const bool found = !q.Eof();
        description = found ? q.Fields(0).AsString() : QString();
        q.Close();
        if (!found)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_JOB.Text()}));
    }
    ChangeLine(i, [&](TPurchaseOrderLine& l) {
        l.JobID = std::max(jobID, 0);
        l.JobDescription = description;
    });
}

void TdmPurchaseOrder::SetLineReserved(int i, int index, const QString& text)
{
    if (index < 0 || index >= 10)
        return;
    ChangeLine(i, [&](TPurchaseOrderLine& l) { l.Reserved[size_t(index)] = text.left(80); });
}

void TdmPurchaseOrder::SetLineSeq(int i, int seq)
{
    // Only a new order may have its line numbers set: the rows of a stored one are found by their
    // number in WriteLines. Duplicates are refused for the same reason.
    if (!FNew || i < 0 || i >= LineCount() || seq < 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    for (int k = 0; k < LineCount(); ++k)
        if (k != i && FLines[size_t(k)].Seq == seq)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QString::number(seq)}));
    FLines[size_t(i)].Seq = seq;
    // Keeps the next number above the one just set: after 7 the next line gets 8, unless the
    // counter was already higher.
    FNextSeq = std::max(FNextSeq, seq + 1);
}

void TdmPurchaseOrder::SetLineClosed(int i, bool closed)
{
    // Does not go through ChangeLine, which would refuse a closed order. Passing the reopening on
    // lets BeginEdit accept one when a line is being opened.
    i = BeginLineEdit(i, !closed);
    TPurchaseOrderLine& l = EditLine(i);
    // A fully received line stays closed; closing one is no harm.
    if (!closed && l.QtyRecv.Raw() > 0 && l.QtyRecv >= l.Quantity)
        throw Exception(Format(MSG_PO_ITEM_RECEIVED.Text(), {STR_PO_LINE_CLOSE.Text()}));
    l.Closed = closed;
    // Starts as false for an order without lines, so such an order is not closed by the loop
    // finding nothing open.
    bool allClosed = !FLines.empty();
    for (const TPurchaseOrderLine& o : FLines)
        allClosed = allClosed && o.Closed;
    // Closing the last open line closes the order; reopening a line reopens it.
    if (allClosed)
        FHeader.Closed = true;
    else if (FHeader.Closed && !closed) {
        // Both flags are lowered: Closed is what gets stored, and FIsClosed would otherwise still
        // refuse the next edit.
        FHeader.Closed = false;
        FIsClosed = false;
    }
}

void TdmPurchaseOrder::DeleteLine(int i)
{
    i = BeginLineEdit(i);
    // A copy, since the messages below need the item number and the line itself is about to be
    // erased.
    const TPurchaseOrderLine l = EditLine(i);
    if (FHeader.Closed && !FNew)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
    // Receipt and invoice lines point at this line: it stays.
    if (l.QtyRecv.Raw() != 0)
        throw Exception(Format(MSG_PO_RECEIVED_LINE.Text(), {l.ItemNo}));
    FLines.erase(FLines.begin() + i);
    if (FLines.empty()) {
        // With the last line gone the subtotal is 0, and a discount left behind would exceed it
        // and be refused by SaveOrder for the next lines.
        FHeader.CashDiscount = Currency();
        FHeader.CashDiscPC.clear();
    }
    Recompute();
}

// ---- requisitions

void TdmPurchaseOrder::GetFromRequisition(bool askUser)
{
    // The window fills the list through its handler. Without a handler or a choice nothing
    // happens, and the order does not go into edit.
    QStringList list;
    if (OnSelectRequisition)
        OnSelectRequisition(list, askUser);
    if (list.isEmpty())
        return;
    ImportRequisitionLines(list);
}

// Adds the open rest of each named requisition as lines. Either all numbers are taken or, when one
// fails, none. Single lines may still be left out, for instance when the item is suspended or the
// user chooses none.
void TdmPurchaseOrder::ImportRequisitionLines(const QStringList& reqNumbers)
{
    if (reqNumbers.isEmpty())
        return;
    if (!FNew)
        CheckEditable();
    BeginEdit();
    if (FHeader.Closed && !FNew)
        throw Exception(MSG_PO_EDIT_CLOSED.Text());
    // Copies for the way back in the catch below: lines already added from an earlier requisition
    // go away again when a later one is unknown or locked.
    const std::vector<TPurchaseOrderLine> lines = FLines;
    const int nextSeq = FNextSeq;
    TIBSQL& q = Statement("requisition lines");
    try {
        for (const QString& number : reqNumbers) {
            const QString reqNo = number.trimmed();
            const int reqID = SelectInteger(q, QStringLiteral("select coalesce(max(REQID), 0) from REQUISITION where "
                                                              "REQNO = ?"),
                                            {reqNo});
            if (reqID <= 0)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {reqNo}));
            // Held until the transaction ends: another order cannot take the same lines meanwhile.
            if (!FRequisitionLock->LockRecord(q, reqID, false))
                throw Exception(Format(MSG_PO_REQUISITION_EDITED.Text(), {reqNo}));
            struct ReqLine {
                int Seq;
                QString ItemNo, Description, Unit;
                Currency Available, Ratio;
                int DeptID, ProjectID, JobID;
                std::array<QString, 10> Reserved;
            };
            // The lines are gathered before they are worked on, because the statement q is needed
            // again for the sums below.
            std::vector<ReqLine> open;
            ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY - coalesce(d.QTYORDERED, 0), "
                                            "d.ITEMUNIT, d.UNITRATIO, d.DEPTID, d.PROJECTID, d.ITEMRESERVED1, "
                                            "d.ITEMRESERVED2, d.ITEMRESERVED3, d.ITEMRESERVED4, d.ITEMRESERVED5, "
                                            "d.ITEMRESERVED6, d.ITEMRESERVED7, d.ITEMRESERVED8, d.ITEMRESERVED9, "
                                            "d.ITEMRESERVED10, d.JOBID from REQUISITIONDET d where d.REQID = ? order by d.SEQ"),
                          {reqID});
            for (; !q.Eof(); q.Next()) {
                ReqLine r;
                r.Seq = q.Fields(0).AsInteger();
                r.ItemNo = q.Fields(1).AsString().trimmed();
                r.Description = q.Fields(2).AsString();
                r.Available = DocumentFields::CurOf(q, 3);
                r.Unit = q.Fields(4).AsString();
                r.Ratio = DocumentFields::RateOf(q, 5);
                r.DeptID = DocumentFields::IntOf(q, 6);
                r.ProjectID = DocumentFields::IntOf(q, 7);
                for (int k = 0; k < 10; ++k)
                    r.Reserved[size_t(k)] = q.Fields(8 + k).AsString();
                r.JobID = DocumentFields::IntOf(q, 18);
                open.push_back(r);
            }
            q.Close();
            // The stored lines of this order count in what the requisition says was ordered; the
            // order as it stands now, saved or not, counts instead: what a changed or removed line
            // no longer takes is open again, what a new line takes is not.
            for (ReqLine& r : open) {
                // A requisition line of 10 boxes of 12, of which this order's stored line took 4,
                // reads as 6 available. If the order's line now holds 2 boxes, storedBase is 48
                // and heldBase 24, and (48 - 24) / 12 adds 2, so 8 are available. Working in base
                // units allows the order's line to use a different unit from the requisition's.
                const Currency storedBase = SelectCurrency(
                    q, QStringLiteral("select coalesce(sum(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO)), 0) "
                                      "from PODET where POID = ? and REQID = ? and REQSEQ = ?"),
                    {FHeader.POID, reqID, r.Seq});
                Currency heldBase;
                for (const TPurchaseOrderLine& l : FLines)
                    if (l.ReqID == reqID && l.ReqSeq == r.Seq)
                        heldBase += SalesAmounts::RawRatio({l.Quantity.Raw(), l.UnitRatio.Raw() == 0 ? Currency(1).Raw()
                                                                                                      : l.UnitRatio.Raw()},
                                                           {Currency(1).Raw()}, SalesAmounts::TRounding::HalfAway);
                const Currency ratio = r.Ratio.Raw() == 0 ? Currency(1) : r.Ratio;
                r.Available = r.Available + SalesAmounts::RawRatio({(storedBase - heldBase).Raw(), Currency(1).Raw()},
                                                                   {ratio.Raw()}, SalesAmounts::TRounding::HalfAway);
            }
            for (const ReqLine& r : open) {
                // Nothing is left when the line was ordered in full or the order already holds it,
                // so taking the same requisition again adds only what is still open.
                if (r.Available.Raw() <= 0)
                    continue;
                TPurchaseOrderLine l;
                l.ItemNo = r.ItemNo;
                if (l.ItemNo.isEmpty()) {
                    // The clerk is asked whether to choose or create the item; no skips the line.
                    if (OnSetMsgDialog &&
                        OnSetMsgDialog(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                              {QLatin1Char('\'') + r.Description + QLatin1Char('\'')}) +
                                           QLatin1Char('\r') + PurchaseDocumentText::BLANK_ITEM_QUESTION.Text(),
                                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                        continue;
                    // Without a handler, or when the user chooses nothing, the line is skipped and
                    // stays open in its requisition.
                    l.ItemNo = OnChooseItemForBlankLine ? OnChooseItemForBlankLine(r.Description).trimmed() : QString();
                    if (l.ItemNo.isEmpty())
                        continue;
                } else if (SelectExists(Statement("item"), QStringLiteral("select 1 from ITEM where ITEMNO = ? and "
                                                                          "coalesce(SUSPENDED, 0) = 1"),
                                        {l.ItemNo})) {
                    // A suspended item is not ordered: the clerk is told and the line skipped.
                    if (OnSetMsgDialog)
                        OnSetMsgDialog(Format(MSG_ERROR_SUSPENDED.Text(),
                                              {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}),
                                       TMsgDlgType::mtError, mbOK);
                    else if (OnMessage)
                        OnMessage(Format(MSG_ERROR_SUSPENDED.Text(),
                                         {STR_ITEM.Text() + QStringLiteral(" \"") + l.ItemNo + QLatin1Char('"')}));
                    continue;
                }
                try {
                    // A refused item is reported and left out, and the other lines go on. This
                    // inner catch keeps the failure from reaching the outer one, which would undo
                    // the whole import.
                    LoadItem(l, true);
                } catch (const Exception& e) {
                    if (OnMessage)
                        OnMessage(e.Message());
                    continue;
                }
                // The requisition's unit and ratio replace the item's. A requisition line that
                // named neither item nor unit has none to give, so the chosen item keeps its first
                // unit with ratio 1.
                if (!r.ItemNo.isEmpty() || !r.Unit.isEmpty()) {
                    l.ItemUnit = r.Unit;
                    l.UnitRatio = r.Unit.isEmpty() ? Currency(1) : r.Ratio;
                }
                if (!r.Description.isEmpty())
                    l.Description = r.Description;
                l.Quantity = r.Available;
                l.UnitPrice = Currency();
                l.ReqID = reqID;
                l.ReqSeq = r.Seq;
                l.ReqNo = reqNo;
                l.Reserved = r.Reserved;
                l.DeptID = r.DeptID;
                l.ProjectID = r.ProjectID;
                // The job last: a project is set before it.
                l.JobID = r.ProjectID > 0 ? r.JobID : 0;
                if (l.JobID > 0)
                    l.JobDescription = SelectText(Statement("job"), QStringLiteral("select DESCRIPTION from PROJECTJOB "
                                                                                   "where ID = ?"),
                                                  {l.JobID});
                InsertLine(l);
            }
        }
    } catch (...) {
        // Closed because the failure may have come while a query was open. The lines and the
        // counter go back together, so the numbers given out are used again.
        q.Close();
        FLines = lines;
        FNextSeq = nextSeq;
        Recompute();
        throw;
    }
    Recompute();
}

// A requisition line that named no item takes the item the order chose for it.
void TdmPurchaseOrder::UpdateRequisitionItemNumbers()
{
    TIBSQL& q = Statement("requisition items");
    for (const TPurchaseOrderLine& l : FLines) {
        if (l.ReqID <= 0 || l.ReqSeq < 0)
            continue;
        // The condition on null makes the update harmless to repeat: a requisition line that
        // already names an item keeps it, and a later save changes nothing.
        ExecSQLValues(q, QStringLiteral("update REQUISITIONDET set ITEMNO = ? where REQID = ? and SEQ = ? and ITEMNO is "
                                        "null"),
                      {l.ItemNo, l.ReqID, l.ReqSeq});
        q.Close();
    }
}

// ---- amounts

void TdmPurchaseOrder::Recompute()
{
    TPurchaseOrderHeader& h = FHeader;
    Currency subtotal, t1, t2;
    for (const TPurchaseOrderLine& l : FLines) {
        subtotal += l.Amount;
        t1 += l.TaxableAmount1;
        t2 += l.TaxableAmount2;
    }
    h.SubTotal = subtotal;
    // Only a formula sets the discount here. Without one the amount typed by the user stands,
    // whatever the subtotal becomes.
    const QString pc = h.CashDiscPC.trimmed();
    if (!pc.isEmpty() && pc != QLatin1String("0"))
        h.CashDiscount = ExactToCurrency(CalcDiscountFormula(pc, 4, subtotal), RoundingPolicy::PurchaseDocumentAmount);
    const bool inverse = h.RateType != 0;
    const Currency rate = h.Rate.Raw() == 0 ? Currency(1) : h.Rate;
    // A tax needs a taxable vendor, an ID and a code. Emptying the code, as SetVendorID and
    // SetVendorIsTaxable do, is enough to switch it off.
    const bool tax1 = h.VendorIsTaxable && h.Tax1ID > 0 && !h.Tax1Code.isEmpty();
    const bool tax2 = h.VendorIsTaxable && h.Tax2ID > 0 && !h.Tax2Code.isEmpty();
    const Currency computed1 = tax1 ? PoTax(t1, rate, inverse, h.Tax1Rate, h.CashDiscount, subtotal) : Currency();
    const Currency computed2 = tax2 ? PoTax(t2, rate, inverse, h.Tax2Rate, h.CashDiscount, subtotal) : Currency();
    // A stored order keeps each tax it holds while the tax applies and lies within one unit of
    // the computed one, whatever else is changed; a new order, a tax that no longer applies and,
    // once the order is changed, a tax stored as 0 carry the computed one.
    const auto kept = [&](bool applies, Currency stored, Currency computed) {
        // For a stored order with a computed tax of 0.60: a stored 0.40 is kept; a stored 0 is
        // kept while the order is only viewed and becomes 0.60 once it is modified. A tax that no
        // longer applies becomes 0, as its computed value is 0.
        return !FNew && applies && (stored.Raw() != 0 || !FModified) ? PoKeptTax(stored, computed) : computed;
    };
    h.Tax1Amount = kept(tax1, FStoredTax1, computed1);
    h.Tax2Amount = kept(tax2, FStoredTax2, computed2);
    // The company's tax rounding gives the taxes the order adds, as its bill will.
    const TPreferenceData* preferences = GetPreferenceData();
    TTaxData rounding;
    rounding.ApplyPreferences();
    const bool round = preferences && preferences->RoundTaxPerInvoice;
    // Tax1Amount stays unrounded beside the rounded amount, because the unrounded one is what gets
    // stored and compared at the next opening. The amounts in the order's currency are taken from
    // the rounded ones.
    h.RoundedTax1Amount = round ? rounding.RoundTaxAmount(false, h.Tax1Amount) : h.Tax1Amount;
    h.RoundedTax2Amount = round ? rounding.RoundTaxAmount(false, h.Tax2Amount) : h.Tax2Amount;
    h.Tax1DocAmount = PoTaxInOrderCurrency(h.RoundedTax1Amount, rate, inverse);
    h.Tax2DocAmount = PoTaxInOrderCurrency(h.RoundedTax2Amount, rate, inverse);
    // The total is always worked forward from the lines and the taxes held, never the subtotal
    // back from a stored total: total and taxes agree whatever the stored row said.
    h.POAmount = SalesAmounts::InvoiceAmount(subtotal, h.CashDiscount, h.Freight, h.Tax1DocAmount, h.Tax2DocAmount, h.InclusiveTax);
    // The window's figure is the subtotal before discount, freight and taxes, not the order total.
    if (OnSetTxtTotal)
        OnSetTxtTotal(FormatFloat(QStringLiteral("#,##0.####"), subtotal.ToDouble()));
}

bool TdmPurchaseOrder::TaxShown(int tax) const
{
    const TPurchaseOrderHeader& h = FHeader;
    const int id = tax == 1 ? h.Tax1ID : h.Tax2ID;
    if (!h.VendorIsTaxable || id <= 0)
        return false;
    // A tax that comes to 0 is still shown when a line carries its code, for instance with a rate
    // of 0. The comparison ignores case, unlike a plain search for the code.
    if ((tax == 1 ? h.Tax1Amount : h.Tax2Amount).Raw() != 0)
        return true;
    const QString code = tax == 1 ? h.Tax1Code : h.Tax2Code;
    return !code.isEmpty() && std::any_of(FLines.begin(), FLines.end(), [&](const TPurchaseOrderLine& l) {
        return l.TaxCodes.contains(code, Qt::CaseInsensitive);
    });
}

QString TdmPurchaseOrder::FooterText() const { return TNvPOFooterInfo(*this).GetText(); }

// ---- saving

void TdmPurchaseOrder::UpdateOrderStatus()
{
    // Proceed needs at least one line, and each must have received something and no less than its
    // quantity: 10 of 10 beside 3 of 5 leaves the order in process. SaveOrder calls this just
    // before writing.
    bool allReceived = !FLines.empty();
    for (const TPurchaseOrderLine& l : FLines)
        allReceived = allReceived && l.QtyRecv.Raw() > 0 && l.QtyRecv >= l.Quantity;
    FHeader.Proceed = allReceived;
}

void TdmPurchaseOrder::CheckDownPaymentAgainstOrder()
{
    // A new order cannot have been billed yet. For a stored one the down payments on its invoices
    // are added up, and if they exceed the new total the user decides. Without a handler the save
    // goes on.
    if (FNew)
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from APITMDET where ITEMNO = '-1' and "
                                    "POID = ?"),
                  {FHeader.POID});
    const Currency totalDP = DocumentFields::CurOf(q, 0);
    q.Close();
    if (FHeader.POAmount < totalDP && OnGetContinueOverDP &&
        !OnGetContinueOverDP(Format(MSG_SO_LARGER_THAN.Text(),
                                    {strDownPayment.Text(), MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text()})))
        Abort();
}

// Writes the row from one list of columns used for both insert and update, so a column added there
// is covered in both. DP and DPUSED are left out of the list on purpose: an update must not write
// back figures that payments may have moved since they were read.
void TdmPurchaseOrder::WriteHeader()
{
    const TPurchaseOrderHeader& h = FHeader;
    // The year and period columns follow the order's date, so a changed date moves the order to
    // its new period with the same save.
    const QDate date = PoDateOf(h.PODate);
    const std::vector<std::pair<QString, QVariant>> c = {
        {QStringLiteral("PONO"), h.PONo},
        {QStringLiteral("PODATE"), PoDateOrNull(h.PODate)},
        {QStringLiteral("GLYEAR"), date.year()},
        {QStringLiteral("GLPERIOD"), date.month()},
        {QStringLiteral("EXPECTED"), PoDateOrNull(h.Expected)},
        {QStringLiteral("VENDORID"), PoIdOrNull(h.VendorID)},
        {QStringLiteral("DESCRIPTION"), PoTextOrNull(h.Description)},
        {QStringLiteral("SHIPTO1"), PoTextOrNull(h.ShipTo[0])},
        {QStringLiteral("SHIPTO2"), PoTextOrNull(h.ShipTo[1])},
        {QStringLiteral("SHIPTO3"), PoTextOrNull(h.ShipTo[2])},
        {QStringLiteral("SHIPTO4"), PoTextOrNull(h.ShipTo[3])},
        {QStringLiteral("SHIPTO5"), PoTextOrNull(h.ShipTo[4])},
        {QStringLiteral("SHIPVIA"), PoIdOrNull(h.ShipVia)},
        {QStringLiteral("TERMID"), PoIdOrNull(h.TermID)},
        {QStringLiteral("FOB"), PoTextOrNull(h.FOB)},
        {QStringLiteral("PROCEED"), h.Proceed ? 1 : 0},
        {QStringLiteral("CLOSED"), h.Closed ? 1 : 0},
        {QStringLiteral("RATE"), PoCur(h.Rate)},
        {QStringLiteral("RATETYPE"), h.RateType},
        {QStringLiteral("VENDORISTAXABLE"), h.VendorIsTaxable ? 1 : 0},
        {QStringLiteral("INCLUSIVETAX"), h.InclusiveTax ? 1 : 0},
        {QStringLiteral("TAX1ID"), PoIdOrNull(h.Tax1ID)},
        {QStringLiteral("TAX2ID"), PoIdOrNull(h.Tax2ID)},
        {QStringLiteral("TAX1CODE"), PoTextOrNull(h.Tax1Code)},
        {QStringLiteral("TAX2CODE"), PoTextOrNull(h.Tax2Code)},
        {QStringLiteral("TAX1RATE"), PoCur(h.Tax1Rate)},
        {QStringLiteral("TAX2RATE"), PoCur(h.Tax2Rate)},
        {QStringLiteral("TAX1AMOUNT"), PoCur(h.Tax1Amount)},
        {QStringLiteral("TAX2AMOUNT"), PoCur(h.Tax2Amount)},
        {QStringLiteral("ROUNDEDTAX1AMOUNT"), PoCur(h.RoundedTax1Amount)},
        {QStringLiteral("ROUNDEDTAX2AMOUNT"), PoCur(h.RoundedTax2Amount)},
        {QStringLiteral("CASHDISCPC"), PoTextOrNull(h.CashDiscPC)},
        {QStringLiteral("CASHDISCOUNT"), PoCur(h.CashDiscount)},
        {QStringLiteral("FREIGHT"), PoCur(h.Freight)},
        {QStringLiteral("FREIGHTACCNT"), PoTextOrNull(h.FreightAccnt)},
        {QStringLiteral("POAMOUNT"), PoCur(h.POAmount)},
        {QStringLiteral("DPACCOUNT"), PoTextOrNull(h.DPAccount)},
        {QStringLiteral("TEMPLATEID"), PoIdOrNull(h.TemplateID)},
        {QStringLiteral("TRANSACTIONID"), PoIdOrNull(h.TransactionID)},
        {QStringLiteral("BRANCHCODEID"), PoIdOrNull(h.BranchCodeID)},
    };
    // The lists grow in step, and the values must keep the order of the names, as the parameters
    // are bound by position.
    QStringList names, sets, marks;
    QVariantList values;
    for (const auto& [name, value] : c) {
        names << name;
        sets << name + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
        values << value;
    }
    // Serves both statements: in the update it fills the condition at the end, in the insert it
    // belongs to POID, which is the first name added after the listed columns.
    values << h.POID;
    TIBSQL& q = Statement("header");
    if (FNew) {
        // DP and DPUSED belong to the payments and invoices: a new order starts with none.
        // The journal number the order's own down payment is booked under.
        names << QStringLiteral("POID") << QStringLiteral("DP") << QStringLiteral("DPUSED") << QStringLiteral("GLHISTID");
        // Only POID takes a parameter here; the two zeros and the subquery stand in the text, so
        // no values are added for them.
        marks << QStringLiteral("?") << QStringLiteral("0") << QStringLiteral("0")
              << QStringLiteral("(select GLHISTID from GETGLHISTID)");
        ExecSQLValues(q, QStringLiteral("insert into PO (%1) values (%2)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
    } else {
        ExecSQLValues(q, QStringLiteral("update PO set %1 where POID = ?").arg(sets.join(QStringLiteral(", "))), values);
    }
    q.Close();
}

// Lines are updated in place (what receipts took of them stays theirs: QTYRECV is never
// written here), new ones inserted and removed ones deleted.
void TdmPurchaseOrder::WriteLines()
{
    TIBSQL& q = Statement("lines");
    // The line numbers still held. Both queries below go by this list, and when it is empty their
    // extra condition is left out and they cover all lines of the order.
    QStringList kept;
    for (const TPurchaseOrderLine& l : FLines)
        kept << QString::number(l.Seq);
    // A line receipts took from never goes, whatever the module held.
    if (SelectExists(q, QStringLiteral("select 1 from PODET where POID = ? and coalesce(QTYRECV, 0) <> 0%1")
                            .arg(kept.isEmpty() ? QString()
                                                : QStringLiteral(" and SEQ not in (%1)").arg(kept.join(QStringLiteral(", ")))),
                     {FHeader.POID}))
        throw Exception(Format(MSG_PO_RECEIVED_LINE.Text(), {QString()}));
    // Runs after the test on received lines, so what it removes has received nothing. Removed rows
    // go before the others are written.
    ExecSQLValues(q, QStringLiteral("delete from PODET where POID = ?%1")
                         .arg(kept.isEmpty() ? QString()
                                             : QStringLiteral(" and SEQ not in (%1)").arg(kept.join(QStringLiteral(", ")))),
                  {FHeader.POID});
    q.Close();
    for (const TPurchaseOrderLine& l : FLines) {
        std::vector<std::pair<QString, QVariant>> c = {
            {QStringLiteral("ITEMNO"), l.ItemNo},
            {QStringLiteral("ITEMOVDESC"), PoTextOrNull(l.Description.left(240))},
            {QStringLiteral("QUANTITY"), PoCur(l.Quantity)},
            {QStringLiteral("ITEMUNIT"), PoTextOrNull(l.ItemUnit)},
            {QStringLiteral("UNITRATIO"), PoCur(l.UnitRatio)},
            {QStringLiteral("BRUTOUNITPRICE"), PoCur(l.UnitPrice)},
            {QStringLiteral("UNITPRICE"), PoCur(l.UnitPrice)},
            {QStringLiteral("ITEMDISCPC"), PoTextOrNull(l.DiscPC)},
            {QStringLiteral("TAXCODES"), PoTextOrNull(l.TaxCodes)},
            {QStringLiteral("DEPTID"), PoIdOrNull(l.DeptID)},
            {QStringLiteral("PROJECTID"), PoIdOrNull(l.ProjectID)},
            {QStringLiteral("TAXABLEAMOUNT1"), PoCur(l.TaxableAmount1)},
            {QStringLiteral("TAXABLEAMOUNT2"), PoCur(l.TaxableAmount2)},
            {QStringLiteral("CLOSED"), l.Closed ? 1 : 0},
            {QStringLiteral("REQID"), PoIdOrNull(l.ReqID)},
            {QStringLiteral("REQSEQ"), l.ReqID > 0 && l.ReqSeq >= 0 ? QVariant(l.ReqSeq) : QVariant()},
            {QStringLiteral("JOBID"), PoIdOrNull(l.JobID)},
        };
        for (int k = 0; k < 10; ++k)
            c.push_back({QStringLiteral("ITEMRESERVED%1").arg(k + 1), PoTextOrNull(l.Reserved[size_t(k)])});
        QStringList names, sets, marks;
        QVariantList values;
        for (const auto& [name, value] : c) {
            names << name;
            sets << name + QStringLiteral(" = ?");
            marks << QStringLiteral("?");
            values << value;
        }
        // The two key values close the update's parameters and, in the same order, match the POID
        // and SEQ names added for an insert.
        values << FHeader.POID << l.Seq;
        // The quantity is cut below what was received only against what is committed now.
        ExecSQLValues(q, QStringLiteral("update PODET set %1 where POID = ? and SEQ = ?").arg(sets.join(QStringLiteral(", "))),
                      values);
        // A count of 0 means the line has no row yet and is inserted. It is read before the
        // statement is closed and used again.
        const int updated = q.RowsAffected();
        q.Close();
        if (updated > 0)
            continue;
        // A new row starts with nothing received. The update above leaves QTYRECV alone, so a
        // receipt's figure is not overwritten by an older one from memory.
        names << QStringLiteral("POID") << QStringLiteral("SEQ") << QStringLiteral("QTYRECV");
        marks << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("0");
        ExecSQLValues(q, QStringLiteral("insert into PODET (%1) values (%2)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
        q.Close();
    }
    // What the receipts committed meanwhile: no line is left at or below its received quantity
    // unless it was received in full before.
    ExecSQLValues(q, QStringLiteral("select first 1 ITEMNO, QTYRECV from PODET where POID = ? and coalesce(QTYRECV, 0) > "
                                    "QUANTITY"),
                  {FHeader.POID});
    // Only a quantity below the received one is refused at this point: 10 ordered with 10 received
    // passes, 9 with 10 received does not. The exception makes SaveOrder's savepoint take back the
    // lines already written.
    if (!q.Eof()) {
        const QString item = q.Fields(0).AsString();
        const QString received = DocumentFields::CurOf(q, 1).ToString();
        q.Close();
        throw Exception(Format(MSG_PO_ITEM_RECEIVED.Text(), {STR_QUANTITY.Text() + QLatin1Char(' ') + item}));
    }
    q.Close();
}

// Checks and writes the order without committing. It returns false when nothing changed and true
// when written; a failure raises and leaves header and lines as they were before the call. A
// further save in the same transaction is possible, since the row stays held.
bool TdmPurchaseOrder::SaveOrder()
{
    if (!FModified)
        return false;
    TIBSQL& q = *FSQL;
    if (FNew && !FRightCreate)
        throw Exception(MSG_CANNOT_INSERT.Text());
    // Taken before Recompute and the defaults below change the order. The copies serve a failed
    // save, while before is kept for a commit that fails after the save went well.
    const TPurchaseOrderHeader header = FHeader;
    const std::vector<TPurchaseOrderLine> lines = FLines;
    const TPurchaseOrderSavedState before{
        {FNew, FHeader.PONo, FHeader.TransactionID, FHeader.BranchCodeID, FProposedNo, PONumberText.trimmed()},
        FStoredTax1,
        FStoredTax2};
    try {
        Recompute();
        const TPurchaseOrderHeader& h = FHeader;
        // The number is checked now but goes into the header only inside the savepoint, so until
        // then the header keeps its former one.
        const QString entered = CheckedTypedNumber(PONumberText, STR_PO_NO.Text());
        if (h.VendorID <= 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
        // Goods are expected on the order's day or later.
        if (h.Expected.Value() > 0 && int(h.PODate.Value()) > int(h.Expected.Value()))
            throw Exception(Format(PurchaseDocumentText::EXPECTED_BEFORE_DATE.Text(), {STR_EXP_DATE.Text(), STR_PO_DATE.Text()}));
        if (h.CashDiscount.Raw() != 0 && h.CashDiscount > h.SubTotal)
            throw Exception(MSG_SO_DISCOUNT_OVER_SUBTOTAL.Text());
        if (FLines.empty())
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
        if (FEditing)
            CheckItemsUnchanged();
        // A line received in full stays as it is; what receipts committed meanwhile is checked
        // against the lines as written.
        for (const TPurchaseOrderLine& l : FLines)
            if (l.Quantity.Raw() <= 0)
                throw Exception(MSG_GROUP_ZERO_QTY.Text());
        if (h.Rate.Raw() == 0)
            throw Exception(ERR_RATE_ZERO.Text());
        // Freight has to be booked somewhere, so an amount needs its account; an account without
        // freight is accepted.
        if (h.Freight.Raw() != 0 && h.FreightAccnt.isEmpty())
            throw Exception(MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
        // A new order is held to the company's periods as a stored one is.
        CheckTransactionPeriod(q, STR_PO_DATE.Text(), nullptr, h.PODate, false);
        CheckDownPaymentAgainstOrder();
        CheckSubConItems();
        // A company using departments is warned of lines without one (the clerk's no stops the
        // save at the lines).
        CheckDepartmentFilled(QStringLiteral("DBGrid1"), std::all_of(FLines.begin(), FLines.end(),
                                                                     [](const TPurchaseOrderLine& l) { return l.DeptID > 0; }));
        if (FHeader.TemplateID <= 0)
            FHeader.TemplateID = FPoster->GetDefaultTemplateID(q);
        if (FHeader.TermID <= 0)
            FHeader.TermID = SelectInteger(q, QStringLiteral("select coalesce(max(TERMID), 0) from TERMOPMT where COD = 1"));
        // Proceed is a column of the header, so it has to be settled before WriteHeader runs.
        UpdateOrderStatus();
        // The savepoint makes the writes one unit: when the lines or the budget check fail, the
        // header, the history entry and the number go back with them, while the transaction and
        // its locks remain for another try.
        RunInSavepoint(q, [&] {
            FHeader.PONo = entered;
            // Comes before the header is written, as it receives the header's transaction and
            // branch IDs, which WriteHeader stores.
            StampNewDocument(q, FNew, PoHistoryType, FUserID, FHeader.BranchCodeID, FHeader.TransactionID);
            WriteHeaderRenumbering(*FNumbering, q, Statement("header"), FNew, FProposedNo, FHeader.PONo,
                                   [this] { WriteHeader(); });
            try {
                WriteLines();
            } catch (const std::exception& e) {
                // The lines move their items' quantities on order: an item another clerk's order
                // or receipt is moving right now, not yet committed, holds this save back.
                if (IsRowLockConflict(e))
                    throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), QString()));
                throw;
            }
            // What the orders of the projects' items take, this one's lines as written included,
            // against their budgets.
            FProjectJob->CheckDocumentBudget(Statement("project budget"));
            UpdateRequisitionItemNumbers();
            // The old description and number were noted in BeginEdit. A new order never went
            // through that part, so they are emptied here and cannot stem from an order handled
            // before.
            if (IsAuditTriggerActive(q)) {
                FAudit->SetNewDescription(FHeader.Description);
                FAudit->SetNewNumber(FHeader.PONo);
                if (FNew) {
                    FAudit->SetOldDescription(QString());
                    FAudit->SetOldNumber(QString());
                }
                FAudit->WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, FHeader.TransactionID);
            }
            if (FNew)
                FNextNumber.Store(*FNumbering, &q, FHeader.PONo);
            if (!FHeader.FreightAccnt.isEmpty())
                SaveLastFreightAccount(q, FHeader.FreightAccnt, 1, FHeader.PODate);
            AdvanceDefaultPeriodUnlessHeld(FDatabase, FTransaction, q, FHeader.PODate);
        });
        // Done after the savepoint has succeeded, so a vendor is only remembered from an order
        // that was written, and only from a new one.
        if (FNew)
            PurchaseVendorMemory::RememberVendor(*FSQL, FDatabase, PurchaseVendorMemory::PurchaseOrderModule,
                                                 FHeader.VendorID);
    } catch (...) {
        // Statements may still be open on the failed query. The number goes back, then header and
        // lines are restored, so the window shows the order as the user entered it.
        CloseStatements();
        FNextNumber.PutBack(*FNumbering, &q);
        FHeader = header;
        FLines = lines;
        throw;
    }
    FNextNumber.Saved();
    // Handed over only after a successful save. RestoreUncommittedSave needs it when the commit
    // fails, because the flags and stored taxes set below would then describe rows that do not
    // exist.
    FUncommitted.Keep(before);
    FNew = false;
    FEditing = true;   // the row stays held until the transaction ends
    FModified = false;
    // From now on these are the taxes in the table, and the next Recompute measures its results
    // against them.
    FStoredTax1 = FHeader.Tax1Amount;
    FStoredTax2 = FHeader.Tax2Amount;
    PONumberText = FHeader.PONo;
    FProposedNo = FHeader.PONo;
    if (OnSetCaptionForm)
        OnSetCaptionForm(MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text() + QLatin1Char(' ') + FHeader.PONo);
    return true;
}

void TdmPurchaseOrder::SaveAndCommit()
{
    // An order saved earlier in the transaction is committed even when nothing changed since.
    if (SaveAndCommitNumbered([this] { return SaveOrder(); }, [this] { return FEditing; })) {
        // The commit has ended the lock, so the next change goes through BeginEdit in full and
        // reads the order again.
        FEditing = false;
        FItemsAtEdit.clear();
        if (OnPlaySound)
            OnPlaySound();
    }
}

// The commit failed and took every write of the saves with it: the order as entered stays,
// counted as not saved, so that the next save stores it whole (a new order again as new, with a
// new history entry and the number the series still proposes).
void TdmPurchaseOrder::RestoreUncommittedSave(const TPurchaseOrderSavedState* kept)
{
    // kept is null when no save went before the failed commit. Then only the flags below are
    // reset, as header and taxes still match the table.
    if (kept) {
        const QString typed = PONumberText;
        RestoreProposedNumber(kept->New, kept->ProposedNo, kept->EnteredNo, kept->Number, FHeader.PONo, FProposedNo,
                              PONumberText);
        // The window is told only when the restored number differs from the one it shows.
        if (PONumberText != typed && OnSetPONumber)
            OnSetPONumber(PONumberText);
        FNew = kept->New;
        FHeader.TransactionID = kept->TransactionID;
        FHeader.BranchCodeID = kept->BranchCodeID;
        FStoredTax1 = kept->StoredTax1;
        FStoredTax2 = kept->StoredTax2;
    }
    FNextNumber.Forget();
    // The row locks went with the transaction.
    FEditing = false;
    FItemsAtEdit.clear();
    // Set even if the order was unmodified before, because nothing of the last save is in the
    // table and SaveOrder would otherwise return without writing.
    FModified = true;
}

void TdmPurchaseOrder::Navigate(const QString& sql)
{
    // The statement gets the current order's ID as its only parameter and has to give 0 when there
    // is no such neighbour; a new order is opened then.
    const int target = SelectInteger(*FSQL, sql, {FHeader.POID});
    OpenOrder(target > 0 ? target : -1);
}

void TdmPurchaseOrder::SaveAndNew()
{
    // A failed save raises here, so the user stays on the order instead of losing it to the new
    // one.
    SaveAndCommit();
    OpenOrder(-1);
}

void TdmPurchaseOrder::NextOrder()
{
    // Going past the last order ends in a new one, as Navigate finds no higher ID.
    SaveAndCommit();
    Navigate(QStringLiteral("select coalesce(min(POID), 0) from PO where POID > ?"));
}

void TdmPurchaseOrder::PreviousOrder()
{
    // A new order without a vendor could not be saved, so it is discarded and the order with the
    // highest ID opens. Once a vendor is chosen, it is saved like any other before moving on.
    if (FNew && FHeader.VendorID <= 0) {
        RollBackSession();
        const int last = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(POID), 0) from PO"));
        OpenOrder(last > 0 ? last : -1);
        return;
    }
    SaveAndCommit();
    const int current = FHeader.POID;
    const int previous =
        SelectInteger(*FSQL, QStringLiteral("select coalesce(max(POID), 0) from PO where POID < ?"), {current});
    // At the first order there is nothing before it, and the same order is opened again instead of
    // a new one, unlike in NextOrder.
    OpenOrder(previous > 0 ? previous : current);
}

void TdmPurchaseOrder::Cancel()
{
    // Taken before the rollback. A new order that was cancelled makes way for another new one, and
    // a stored one is read again as it stands in the table.
    const int id = FNew ? -1 : FHeader.POID;
    RollBackSession();
    OpenOrder(id);
}

// ------------------------------------------------------------------ TdmPurchaseOrders

TdmPurchaseOrders::TdmPurchaseOrders(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FPoster(std::make_unique<TPost_PO>())
{
}

TdmPurchaseOrders::~TdmPurchaseOrders() = default;

void TdmPurchaseOrders::ConnectDatabase()
{
    ConnectSession();
}

QString TdmPurchaseOrders::StatusText(bool proceed, bool closed)
{
    // Received comes before closed, so an order that is both is shown as fully received.
    if (proceed)
        return STR_FULLRECV.Text();
    if (closed)
        return STR_CLOSED.Text();
    return STR_ONPROCESS.Text();
}

void TdmPurchaseOrders::ApplyFilter(TDateTime from, TDateTime to, int vendorID)
{
    TPurchaseOrderListFilter filter;
    filter.From = from;
    filter.To = to;
    filter.VendorID = vendorID;
    ApplyFilter(filter);
}

std::pair<TDateTime, TDateTime> TdmPurchaseOrders::DateRange()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select min(PODATE), max(PODATE) from PO"), {});
    std::pair<TDateTime, TDateTime> range;
    // An aggregate gives one row even for an empty table, with nulls in it. The pair then keeps
    // its default dates.
    if (!q.Eof() && !q.Fields(0).IsNull())
        range = {q.Fields(0).AsDateTime(), q.Fields(1).AsDateTime()};
    q.Close();
    return range;
}

void TdmPurchaseOrders::ApplyFilter(const TPurchaseOrderListFilter& filter)
{
    QString where;
    QVariantList values;
    // A given order ID sets aside the other filters, so that order is found whatever its date,
    // vendor or state.
    if (filter.POID > 0) {
        where += QStringLiteral(" and a.POID = ?");
        values << filter.POID;
    } else {
    if (filter.From.Value() > 0) {
        where += QStringLiteral(" and a.PODATE >= ?");
        values << QVariant::fromValue(filter.From);
    }
    if (filter.To.Value() > 0) {
        where += QStringLiteral(" and a.PODATE <= ?");
        values << QVariant::fromValue(filter.To);
    }
    if (filter.VendorID > 0) {
        where += QStringLiteral(" and a.VENDORID = ?");
        values << filter.VendorID;
    }
    if (filter.CurrencyID > 0) {
        where += QStringLiteral(" and b.CURRENCYID = ?");
        values << filter.CurrencyID;
    }
    // The list starts with -1, which keeps the in clause valid when neither state is ticked. On
    // process and closed together give (-1,0,1); with only the received ones wanted it stays at
    // (-1) and the test on PROCEED finds them.
    QString closed = QStringLiteral("-1");
    if (filter.OnProcess)
        closed += QStringLiteral(",0");
    if (filter.Closed)
        closed += QStringLiteral(",1");
    where += QStringLiteral(" and ((coalesce(a.CLOSED, 0) in (%1)) or (coalesce(a.PROCEED, 0) in (%2)))")
                 .arg(closed, filter.FullReceived ? QStringLiteral("-1,1") : QStringLiteral("-1"));
    // An order can be both closed and received. Without this line such an order would come in
    // through its closed state although the received ones are not wanted.
    if (!filter.FullReceived)
        where += QStringLiteral(" and coalesce(a.PROCEED, 0) = 0");
    }
    // Each column's order, ascending and descending; the number settles equal values.
    static const char* const orders[][2] = {
        {"a.PONO", "a.PONO desc"},
        {"a.PODATE, a.PONO", "a.PODATE desc, a.PONO desc"},
        {"a.PROCEED, a.CLOSED, a.PONO", "a.PROCEED desc, a.CLOSED desc, a.PONO desc"},
        {"b.NAME, a.PONO", "b.NAME desc, a.PONO desc"},
        {"a.EXPECTED, a.PONO", "a.EXPECTED desc, a.PONO desc"},
        {"a.FREIGHT, a.PONO", "a.FREIGHT desc, a.PONO desc"},
        {"a.POAMOUNT, a.PONO", "a.POAMOUNT desc, a.PONO desc"},
        {"a.DP, a.PONO", "a.DP desc, a.PONO desc"},
        {"a.DPUSED, a.PONO", "a.DPUSED desc, a.PONO desc"},
        {"a.DESCRIPTION, a.PONO", "a.DESCRIPTION desc, a.PONO desc"},
        {"u.CURRENCYNAME, a.PONO", "u.CURRENCYNAME desc, a.PONO desc"}};
    // The rows of the table above must keep the order of the sort values, since the value is the
    // index. One outside the range is moved to the nearest end.
    const int sort = std::clamp(int(filter.Sort), 0, int(std::size(orders)) - 1);
    where += QStringLiteral(" order by ") + QLatin1String(orders[sort][filter.Descending ? 1 : 0]);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select a.POID, a.PONO, a.PODATE, a.EXPECTED, a.VENDORID, b.PERSONNO, b.NAME, "
                                    "u.CURRENCYNAME, a.POAMOUNT, a.DP, a.DPUSED, a.FREIGHT, a.PROCEED, a.CLOSED, "
                                    "a.DESCRIPTION from PO a inner join PERSONDATA b on a.VENDORID = b.ID left join "
                                    "CURRENCY u on u.CURRENCYID = b.CURRENCYID where 1 = 1%1")
                         .arg(where),
                  values);
    // Emptied only after the query ran, so a failing query leaves the former rows. An order
    // without a vendor does not appear, as the vendor is joined with an inner join.
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.POID = q.Fields(0).AsInteger();
        r.PONo = q.Fields(1).AsString();
        r.PODate = q.Fields(2).IsNull() ? TDateTime() : q.Fields(2).AsDateTime();
        r.Expected = q.Fields(3).IsNull() ? TDateTime() : q.Fields(3).AsDateTime();
        r.VendorID = DocumentFields::IntOf(q, 4);
        r.PersonNo = q.Fields(5).AsString();
        r.Name = q.Fields(6).AsString();
        r.CurrencyName = q.Fields(7).AsString();
        r.POAmount = DocumentFields::CurOf(q, 8);
        r.DP = DocumentFields::CurOf(q, 9);
        r.DPUsed = DocumentFields::CurOf(q, 10);
        r.Freight = DocumentFields::CurOf(q, 11);
        r.Proceed = DocumentFields::IntOf(q, 12) == 1;
        r.Closed = DocumentFields::IntOf(q, 13) == 1;
        r.Status = StatusText(r.Proceed, r.Closed);
        r.Description = q.Fields(14).AsString();
        FRows.push_back(r);
    }
    q.Close();
    // From here on DeleteOrder accepts only orders among these rows; before the first read it does
    // not apply that test.
    FListRead = true;
}

void TdmPurchaseOrders::CheckMayDelete()
{
    StartTransactionIfIdle(*FTransaction);
    // Reads the right at each call, so a change to it takes effect without a new login. max with
    // coalesce gives 0 for an unknown user, who is refused.
    if (SelectInteger(*FSQL, QStringLiteral("select coalesce(max(POD), 0) from USERS where USERID = ?"), {FUserID}) != 1)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
}

// Returns false when the order is not in the list, no longer exists or the user says no, and
// raises when a rule forbids the deletion.
bool TdmPurchaseOrders::DeleteOrder(int poID)
{
    // Only an order the list shows is deleted.
    if (FListRead && std::none_of(FRows.begin(), FRows.end(), [poID](const Row& r) { return r.POID == poID; }))
        return false;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PONO, PODATE, TRANSACTIONID, BRANCHCODEID, DESCRIPTION, DP, DPACCOUNT, "
                                    "GLHISTID from PO where POID = ?"),
                  {poID});
    if (q.Eof()) {
        q.Close();
        return false;
    }
    // The values are copied because the statement is closed and used again, and because the audit
    // and the history need them after the row is gone.
    const QString number = q.Fields(0).AsString();
    const TDateTime date = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
    const int transactionID = DocumentFields::IntOf(q, 2);
    const int branch = DocumentFields::IntOf(q, 3);
    const QString description = q.Fields(4).AsString();
    const bool bookedDownPayment = DocumentFields::CurOf(q, 5).Raw() > 0 && !q.Fields(6).IsNull();
    const int glHistID = DocumentFields::IntOf(q, 7);
    q.Close();
    CheckMayDelete();
    if (OnConfirmDel) {
        // Without a handler the answer stays yes, so code without a window can delete.
        bool yes = true;
        OnConfirmDel(Format(CommonText::MSG_DELETECONFIRM.Text(), {number}), yes);
        if (!yes)
            return false;
    }
    try {
        DeleteInListTransaction(q, *FTransaction, FOwnTransaction != nullptr, [&] {
            // The lock comes before the checks, so the order itself cannot be changed by another
            // user between a check and the deletion.
            if (!FPoster->LockRecord(q, poID, true))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            CheckOwnTransaction(q, transactionID);
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, date, false);
            if (SelectExists(q, QStringLiteral("select 1 from APPOCHQ where POID = ?"), {poID}))
                throw Exception(Format(MSG_PO_DELETE_DOWN_PAYMENT.Text(), {Format(PurchaseDocumentText::ORDER_NO_NAMED.Text(), {number})}));
            if (SelectExists(q, QStringLiteral("select 1 from APITMDET where POID = ?"), {poID}))
                throw Exception(Format(MSG_PO_DELETE_USED.Text(), {Format(PurchaseDocumentText::ORDER_NAMED.Text(), {number})}));
            if (SelectExists(q, QStringLiteral("select 1 from APRETDET where POID = ?"), {poID}))
                throw Exception(Format(MSG_PO_DELETE_RETURN.Text(), {number}));
            // Nothing of the order goes unless all of it goes, also in a transaction the caller goes on with.
            RunInSavepoint(q, [&] {
                // Deleting the lines takes what they still had to bring in off the items' quantity on
                // order (the database does it line by line, in this transaction), so a deletion that
                // fails later leaves the order and its quantities as they were.
                ExecSQLValues(q, QStringLiteral("delete from PODET where POID = ?"), {poID});
                q.Close();
                // Called while the order's row is still there and only when a down payment was
                // booked with an account and a journal number.
                if (bookedDownPayment && glHistID > 0)
                    FPoster->InsertBalanceTemp(q, FUserID, glHistID, QStringLiteral("Delete Purchase Orders"));
                ExecSQLValues(q, QStringLiteral("delete from PO where POID = ?"), {poID});
                q.Close();
                if (IsAuditTriggerActive(q)) {
                    TPostAudit_PO audit;
                    audit.SetUserID(FUserID);
                    audit.SetOldDescription(description);
                    audit.SetOldNumber(number);
                    audit.WriteAuditTrail(q, TPostAudit::amDelete, transactionID);
                }
                AddDeleteHistory(q, PoHistoryType, branch, number, FUserID, transactionID);
            });
        });
    } catch (const std::exception& e) {
        // A row another clerk holds (a line, the journal of the down payment), after the rollback.
        if (IsLockConflictError(e) || IsRowLockConflict(e) ||
            QString::fromUtf8(e.what()).contains(QLatin1String("lock conflict"), Qt::CaseInsensitive))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    return true;
}
