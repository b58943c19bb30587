/*
 * Writes each change to a document line's serial or batch numbers straight to SNHistory and
 * SerialNumbers, inside the transaction the document supplies. AttachDetail has to run first,
 * since it binds the shared query FSQLMisc and loads the item settings and user rights the other
 * methods decide by. An addition then finds or creates the number, holds it, tests the stock,
 * writes the line's row and tells the listeners through Changed. One query object serves all the
 * SQL, so results are copied into locals and the query is closed before the next step uses it.
 * FSelectedBatchQty caches the line's total: additions adjust it, other changes read it again.
 */
#include "inventory/InsertSNDM.h"

#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/SNText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;

namespace {

// Currency is not a type QVariant knows by itself, so it is wrapped with fromValue before it can
// stand in a list of SQL values.
QVariant SnCur(Currency v) { return QVariant::fromValue(v); }
QVariant SnDay(TDateTime d) { return QVariant::fromValue(d); }

// The '#' digits are optional, so decimals are not padded with zeros: 1250.5 reads 1,250.5, with
// up to four decimals shown.
QString SnAmount(Currency v) { return FormatFloat(QStringLiteral("#,###.####"), v.ToDouble()); }

// A refusal: raised, or on import the row is dropped.
struct SnRefusal {
    // The finished text for the user. AddSerialNumber turns it into an Exception for a typed
    // number and discards it for an imported row.
    QString Message;
};

} // namespace

// The query is created unbound; it gets its database and transaction in AttachDetail, so no method
// that runs SQL may be called earlier.
TdmInsertSN::TdmInsertSN(QObject* owner, TIBDatabase* database, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FUserID(userID), FSQLMisc(std::make_unique<TIBSQL>())
{
}

TdmInsertSN::~TdmInsertSN() { FSQLMisc->Close(); }

QString TdmInsertSN::Quoted(const QString& number) { return QLatin1Char('"') + number + QLatin1Char('"'); }

// The order matters: the query needs its transaction before the first select, the title needs the
// number type read from the item, and the snapshot of the line's numbers needs the bound query. A
// missing transaction is refused before any SQL runs.
void TdmInsertSN::AttachDetail(const TInsertSNForm_Data& data)
{
    FData = data;
    if (!FData.SNTransaction)
        throw Exception(QStringLiteral("The serial numbers of the line have no transaction"));
    FSQLMisc->SetDatabase(FDatabase);
    FSQLMisc->SetTransaction(FData.SNTransaction);
    if (!FData.SNTransaction->InTransaction())
        FData.SNTransaction->StartTransaction();
    TIBSQL& q = *FSQLMisc;
    ExecSQLValues(q, QStringLiteral("Select UNIT1, SerialNumberType, ManageExpired, ForceSN, DeliverNoStockSN from Item "
                                    "where ItemNo = ?"),
                  {FData.SNItemNo});
    // When the item is not found, the settings keep the values they had, which on a first attach
    // are the defaults of the class.
    if (!q.Eof()) {
        FUnit1 = q.Fields(0).AsString();
        // A stored 2 makes the item a batch item; null or any other value counts as 1, where each
        // number stands for one piece.
        FSNType = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 2 ? 2 : 1;
        FManageExpired = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
        FDeliverNoStock = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1;
    }
    q.Close();
    ExecSQLValues(q, QStringLiteral("select CREATESERIALNUMBER, ENTERSERIALNUMBER from USERS where USERID = ?"), {FUserID});
    // A missing user row or a null column gives no right.
    FRightCreate = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    FRightEnter = !q.Eof() && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    if (OnSetDialogTitle)
        OnSetDialogTitle(Format(SNText::TITLE.Text(), {IsIncoming() ? SNText::INSERT.Text() : SNText::SELECT.Text(),
                                                       FData.SNItemNo,
                                                       FSNType == 1 ? SNText::SERIAL.Text() : SNText::BATCH.Text()}));
    // The ids the line holds at this moment are what RemoveAddedRows later compares with, so the
    // list is emptied first in case the module is attached again.
    FInitialSNIDs.clear();
    for (const TInsertSNRow& r : Rows())
        FInitialSNIDs.push_back(r.SNID);
    RecalcSelection();
}

// Reads the line from the database on every call, so the result includes changes made earlier in
// the same transaction. The query is closed before returning, which lets callers run SQL while
// they walk the rows.
std::vector<TInsertSNRow> TdmInsertSN::Rows()
{
    std::vector<TInsertSNRow> rows;
    TIBSQL& q = *FSQLMisc;
    ExecSQLValues(q, QStringLiteral("select H.SNID, S.SERIALNUMBER, H.QUANTITY, H.SNSIGN, S.EXPIREDDATE, S.SNTYPE from "
                                    "SNHistory H inner join SerialNumbers S on S.SNID = H.SNID where H.ItemHistID = ? "
                                    "order by S.SERIALNUMBER, H.SNID"),
                  {FData.SNDetail});
    for (; !q.Eof(); q.Next()) {
        TInsertSNRow r;
        r.SNID = q.Fields(0).AsInteger();
        r.SerialNumber = q.Fields(1).AsString();
        r.Quantity = q.Fields(2).AsCurrency();
        r.SNSign = q.Fields(3).AsInteger();
        r.HasExpiry = !q.Fields(4).IsNull();
        if (r.HasExpiry)
            r.ExpiredDate = q.Fields(4).AsDateTime();
        r.SNType = q.Fields(5).IsNull() ? 1 : q.Fields(5).AsInteger();
        rows.push_back(r);
    }
    q.Close();
    return rows;
}

// ------------------------------------------------------------------ stock queries

bool TdmInsertSN::FindNumber(const QString& number, Found& f)
{
    // The search stays within the line's item, so the same text under another item is a different
    // number. If several rows match, the lowest SNID is taken; if none does, f is left as it was.
    TIBSQL& q = *FSQLMisc;
    ExecSQLValues(q, QStringLiteral("select first 1 SNID, SNTYPE, EXPIREDDATE from SerialNumbers where ItemNo = ? and "
                                    "SerialNumber = ? order by SNID"),
                  {FData.SNItemNo, number});
    const bool found = !q.Eof();
    if (found) {
        f.SNID = q.Fields(0).AsInteger();
        // A number stored without a type takes the item's type. AddSerialNumber decides by this
        // type of the number rather than by the item's current setting.
        f.Type = q.Fields(1).IsNull() ? FSNType : q.Fields(1).AsInteger();
        f.HasExpiry = !q.Fields(2).IsNull();
        if (f.HasExpiry)
            f.Expiry = q.Fields(2).AsDateTime();
    }
    q.Close();
    return found;
}

// Adds up the signed history of the number without this line's own row, which gives the stock the
// line may draw on. With 10 received, 4 sold elsewhere and 3 on this outgoing line, the result is
// 6, so changing the line does not count its own 3 against it.
Currency TdmInsertSN::StockOutsideLine(const QString& number)
{
    return SelectCurrency(*FSQLMisc,
                          QStringLiteral("select coalesce(sum(cast(H.Quantity * H.SNSign as numeric(18,4))), 0) from "
                                         "SNHISTORY H inner join SERIALNUMBERS S on S.SNID = H.SNID where S.ItemNo = ? and "
                                         "S.SERIALNUMBER = ? and H.ItemHistID <> ?"),
                          {FData.SNItemNo, number, FData.SNDetail});
}

// Includes this line's row, unlike StockOutsideLine: with 10 received, 4 sold elsewhere and 3 on
// this line, 3 are left to propose for a further addition.
Currency TdmInsertSN::StockEverywhere(int snID)
{
    return SelectCurrency(*FSQLMisc,
                          QStringLiteral("select coalesce(sum(cast(Quantity * SNSign as numeric(18,4))), 0) from SNHISTORY "
                                         "where SNID = ?"),
                          {snID});
}

// Looks for an incoming history row of the number on another line of type P or AV. The present
// line is left out so that it cannot trigger the question about itself.
bool TdmInsertSN::BoughtBefore(int snID)
{
    return SelectExists(*FSQLMisc,
                        QStringLiteral("select S.SNID from SNHistory S inner join Itemhist I on I.ItemHistID = S.ItemhistID "
                                       "where S.SNID = ? and S.SNSign = 1 and I.TxType in ('P','AV') and S.ItemhistID <> ?"),
                        {snID, FData.SNDetail});
}

// The outgoing counterpart of BoughtBefore, with sign -1 and the types S and SD.
bool TdmInsertSN::SoldBefore(int snID)
{
    return SelectExists(*FSQLMisc,
                        QStringLiteral("select S.SNID from SNHistory S inner join Itemhist I on I.ItemHistID = S.ItemhistID "
                                       "where S.SNID = ? and S.SNSign = -1 and I.TxType in ('S','SD') and S.ItemhistID <> ?"),
                        {snID, FData.SNDetail});
}

// Holds the number until the caller's transaction ends: another clerk putting it on a line
// meanwhile is refused at once, and after the commit finds the stock this line left.
void TdmInsertSN::HoldNumber(int snID, const QString& number)
{
    HoldSerialNumber(*FSQLMisc, snID, number);
}

// The check of a row before it is written on the line.
void TdmInsertSN::CheckRow(int, const QString& number, Currency quantity)
{
    // The quantity is the total the row is to hold, not the amount being added; zero and negative
    // totals are refused.
    if (quantity.Raw() <= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    // The test goes by direction, so a transfer (0) is checked like an outgoing line. Using up the
    // stock exactly is allowed: with 6 outside the line, a total of 6 passes and 7 is refused.
    if (FData.SNDirection != 1 && !FDeliverNoStock && (StockOutsideLine(number) - quantity).Raw() < 0)
        throw Exception(Format(SNText::NO_STOCK.Text(), {Quoted(number)}));
}

// ------------------------------------------------------------------ adding

bool TdmInsertSN::AddSerialNumber(const QString& itemNo, const QString& typedNumber, Currency quantity, TDateTime expiry,
                                  bool createIfMissing, bool batchQtyFromStock, bool fromImport)
{
    // blanks around a number (pieces typed as "N-1; N-2") are no part of it
    const QString number = typedNumber.trimmed();
    if (!FRightEnter)
        throw Exception(SNText::NO_RIGHT_INPUT.Text());
    // An import row that names another item is dropped without a message; the comparison ignores
    // case.
    if (!itemNo.isEmpty() && itemNo.compare(FData.SNItemNo, Qt::CaseInsensitive) != 0)
        return false;
    if (number.isEmpty())
        return false;
    if (number.size() > 50)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SERIALNUMBER.Text()}));
    const QString numberArg = SNText::NUMBER.Text() + QLatin1Char(' ') + Quoted(number);
    const QString blankQuoted = QLatin1Char(' ') + Quoted(number);
    try {
        Found f;
        if (FindNumber(number, f)) {
            // The hold comes before the stock is read, so another clerk cannot take the number
            // between the check and the write.
            HoldNumber(f.SNID, number);
            if (FData.SNDirection == 1 && f.Type == 1) {
                // a unique number in stock is never received a second time
                if (StockOutsideLine(number).Raw() > 0)
                    throw SnRefusal{Format(SNText::HAS_STOCK.Text(), {blankQuoted})};
                // The question appears when the caller asked for the warning, an earlier purchase
                // exists, the preference is on and a handler is set. If one of these is missing
                // the number goes through; a No refuses it.
                if (FData.WarnDuplicateSN && BoughtBefore(f.SNID) && TPreferenceData::GetWarnSameSNPurchase() &&
                    OnConfirm && !OnConfirm(Format(SNText::PURCHASED_BEFORE.Text(), {blankQuoted})))
                    throw SnRefusal{Format(SNText::ALREADY_EXIST.Text(), {numberArg})};
            } else if (FData.SNDirection == -1 && f.Type == 1 && FData.WarnDuplicateSN && SoldBefore(f.SNID) &&
                       TPreferenceData::GetWarnSameSNSales() && OnConfirm &&
                       !OnConfirm(Format(SNText::SOLD_BEFORE.Text(), {blankQuoted}))) {
                throw SnRefusal{Format(SNText::ALREADY_EXIST.Text(), {numberArg})};
            }
            // A number without any incoming history yet takes the expiry date given now. Once an
            // incoming row exists, on this line or another, the stored date stays as it is.
            if (IsIncoming() && FManageExpired &&
                !SelectExists(*FSQLMisc, QStringLiteral("Select SNID from SNHISTORY where SNID = ? and SNSIGN = 1"), {f.SNID})) {
                ExecSQLValues(*FSQLMisc, QStringLiteral("update SerialNumbers set EXPIREDDATE = ? where SNID = ?"),
                              {SnDay(expiry), f.SNID});
                FSQLMisc->Close();
                f.HasExpiry = true;
                f.Expiry = expiry;
            }
        } else {
            // Incoming lines, sales returns included, may create a number; an outgoing line may do
            // so when the item can be delivered without stock. A plain transfer cannot, because it
            // moves numbers that already exist.
            const bool creatable =
                createIfMissing && (IsIncoming() || (FData.SNDirection == -1 && FDeliverNoStock));
            if (!creatable) {
                if (!fromImport)
                    throw Exception(Format(SNText::NOT_FOUND.Text(), {numberArg}));
                if (OnInformation)
                    OnInformation(Format(SNText::NOT_FOUND.Text(), {numberArg}) + QStringLiteral(". ") +
                                  Format(SNText::SKIPPED.Text(), {SNText::NUMBER.Text()}));
                return false;
            }
            // Creating a number from an outgoing import is confirmed first; a No drops this row
            // and lets the import go on.
            if (fromImport && FData.SNDirection == -1 && OnConfirm &&
                !OnConfirm(Format(SNText::NOT_IN_DATABASE.Text(), {blankQuoted})))
                return false;
            // another clerk may have created it and committed meanwhile
            if (FindNumber(number, f)) {
                HoldNumber(f.SNID, number);
                if (FData.SNDirection == 1 && f.Type == 1 && StockOutsideLine(number).Raw() > 0)
                    throw SnRefusal{Format(SNText::HAS_STOCK.Text(), {blankQuoted})};
            } else {
                // held until the caller's transaction ends: a second clerk creating the same
                // number meanwhile is refused, one creating another number of the item is not
                f.SNID = CreateSerialNumber(*FSQLMisc, FData.SNItemNo, number, FSNType, SnDay(expiry));
                // Repeats in f what was just written, so the steps below treat a new number and a
                // found one alike.
                f.Type = FSNType;
                f.HasExpiry = true;
                f.Expiry = expiry;
            }
        }

        if (f.Type == 1)
            quantity = Currency(1);
        else if (FData.SNDirection != 1 && batchQtyFromStock) {
            // Proposes what the line still lacks, limited by the stock. For a line of 10 with 6
            // selected, 4 remain: a stock of 9 gives 4, a stock of 3 gives 3.
            const Currency stock = StockEverywhere(f.SNID);
            const Currency remaining = FData.BaseQuantity - FSelectedBatchQty;
            quantity = remaining.Raw() > 0 && remaining < stock ? remaining : stock;
            // With the line already full or no stock left the proposal falls back to 1, and
            // CheckRow then decides whether that piece may be added.
            if (quantity.Raw() <= 0)
                quantity = Currency(1);
        }

        // the number's row on the line, read alone: a long run must not read the whole line each time
        ExecSQLValues(*FSQLMisc, QStringLiteral("select Quantity from SNHistory where ItemHistID = ? and SNID = ?"),
                      {FData.SNDetail, f.SNID});
        const bool present = !FSQLMisc->Eof();
        const Currency onLine = present && !FSQLMisc->Fields(0).IsNull() ? FSQLMisc->Fields(0).AsCurrency() : Currency();
        FSQLMisc->Close();
        if (present) {
            // A unique number cannot be on the line twice, so it is skipped with a notice; a batch
            // number goes on and has its quantity raised.
            if (f.Type != 2) {
                if (OnInformation)
                    OnInformation(Format(SNText::ALREADY_EXIST.Text(), {Quoted(number)}) + QStringLiteral(". ") +
                                  Format(SNText::SKIPPED.Text(), {SNText::NUMBER.Text()}));
                return false;
            }
            // The whole new total is checked because StockOutsideLine leaves this row out: 2 on
            // the line and 3 added are tested as 5.
            CheckRow(f.SNID, number, onLine + quantity);
            ExecSQLValues(*FSQLMisc, QStringLiteral("update SNHistory set Quantity = ? where ItemHistID = ? and SNID = ?"),
                          {SnCur(onLine + quantity), FData.SNDetail, f.SNID});
        } else {
            CheckRow(f.SNID, number, quantity);
            // The quantity is stored positive and the direction goes into SNSign. The stock sums
            // multiply the two, so a transfer's 0 leaves the stock unchanged.
            ExecSQLValues(*FSQLMisc,
                          QStringLiteral("insert into SNHistory (ItemHistID, SNID, Quantity, SNSign) values (?, ?, ?, ?)"),
                          {FData.SNDetail, f.SNID, SnCur(quantity), FData.SNDirection});
        }
        FSQLMisc->Close();
        // the line grows by what was put on it: no need to add the whole line up again
        FSelectedBatchQty = FSelectedBatchQty + quantity;
    } catch (const SnRefusal& r) {
        FSQLMisc->Close();
        if (fromImport)
            return false;
        throw Exception(r.Message);
    } catch (...) {
        FSQLMisc->Close();
        throw;
    }
    // No recount is needed, as the cached total was raised by the added quantity above.
    Changed(false);
    return true;
}

// Replaces the row's quantity rather than adding to it. A number that is not on the line is
// ignored, and the rows are read to get the number's text, which the hold and the stock check
// need.
void TdmInsertSN::SetRowQuantity(int snID, Currency quantity)
{
    QString number;
    bool present = false;
    for (const TInsertSNRow& r : Rows())
        if (r.SNID == snID) {
            present = true;
            number = r.SerialNumber;
        }
    if (!present)
        return;
    HoldNumber(snID, number);
    CheckRow(snID, number, quantity);
    ExecSQLValues(*FSQLMisc, QStringLiteral("update SNHistory set Quantity = ? where ItemHistID = ? and SNID = ?"),
                  {SnCur(quantity), FData.SNDetail, snID});
    FSQLMisc->Close();
    Changed();
}

// ------------------------------------------------------------------ removing

void TdmInsertSN::RemoveNumber(int snID)
{
    if (Rows().empty())
        throw Exception(MSG_NO_RECORD_DELETE.Text());
    ExecSQLValues(*FSQLMisc, QStringLiteral("delete from SNHistory where ItemHistID = ? and SNID = ?"), {FData.SNDetail, snID});
    FSQLMisc->Close();
    // This has to follow the delete above: the number itself can go only when no SNHistory row
    // refers to it, this line's included.
    DeleteMasterNumber(snID);
    Changed();
}

// The delete has its own condition on SNHistory, so calling it for a number still in use leaves
// that number in place. A database error is swallowed, which lets the removal from the line stand.
void TdmInsertSN::DeleteMasterNumber(int snID)
{
    try {
        ExecSQLValues(*FSQLMisc,
                      QStringLiteral("delete from SerialNumbers where SNID = ? and ItemNo = ? and not exists "
                                     "(select 1 from SNHistory where SNID = ?)"),
                      {snID, FData.SNItemNo, snID});
    } catch (const std::exception&) {
        // still referenced (another clerk's line): the number stays
    }
    FSQLMisc->Close();
}

void TdmInsertSN::RemoveAddedRows()
{
    std::vector<TInsertSNRow> rows = Rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (std::find(FInitialSNIDs.begin(), FInitialSNIDs.end(), it->SNID) != FInitialSNIDs.end())
            continue;
        // Each delete is tried on its own, so a row that cannot be removed does not keep the
        // others on the line.
        try {
            ExecSQLValues(*FSQLMisc, QStringLiteral("delete from SNHistory where ItemHistID = ? and SNID = ?"),
                          {FData.SNDetail, it->SNID});
        } catch (const std::exception&) {
        }
        FSQLMisc->Close();
    }
    // The listeners are told once after the loop, when the total is read again, instead of after
    // each row.
    Changed();
}

// Reaching the line's quantity exactly is accepted: for a line of 10, a selection of 10 passes and
// 11 is refused.
void TdmInsertSN::CheckOverQuantity()
{
    if (FData.CheckOverQuantity && Selected() > FData.BaseQuantity)
        throw Exception(SNText::OVER_QUANTITY.Text());
}

// ------------------------------------------------------------------ selection

void TdmInsertSN::RecalcSelection()
{
    // An empty line sums to null, which coalesce turns into 0. The plain quantities are added
    // without SNSign, so the total is positive for outgoing lines too.
    FSelectedBatchQty = SelectCurrency(*FSQLMisc, QStringLiteral("Select coalesce(Sum(Quantity), 0) from SNHistory where "
                                                                 "ItemHistID = ?"),
                                       {FData.SNDetail});
}

// The batch total comes from the cache, while the count of serial numbers reads the line again, so
// it needs no adjusting after a change.
Currency TdmInsertSN::Selected()
{
    if (FSNType == 2)
        return FSelectedBatchQty;
    return Currency(int(Rows().size()));
}

// Counts rows for both kinds of number: two batches of 50 show as 2 here, and their 100 appears in
// BatchTotalText.
QString TdmInsertSN::SelectedText()
{
    const int count = int(Rows().size());
    return Format(SNText::NUMBER_SELECTED.Text(), {count == 0 ? SNText::NO.Text() : SnAmount(Currency(count)),
                                                   FSNType == 1 ? SNText::SERIAL.Text() : SNText::BATCH.Text()});
}

QString TdmInsertSN::BatchTotalText()
{
    if (FSNType != 2 || FSelectedBatchQty.Raw() <= 0)
        return QString();
    return Format(SNText::TOTAL_BATCH.Text(), {SnAmount(FSelectedBatchQty)});
}

// For a line of 10, a selection of 7 reports 3 more to complete. A selection of 12 gives a
// difference of -2, which is subtracted from zero to show an excess of 2.
QString TdmInsertSN::CompleteText()
{
    const Currency difference = FData.BaseQuantity - Selected();
    if (difference.Raw() > 0)
        return Format(SNText::MORE_TO_COMPLETE.Text(), {SnAmount(difference)});
    if (difference.Raw() < 0)
        return Format(SNText::EXCEEDED.Text(), {SnAmount(Currency() - difference)});
    return QString();
}

// The total is refreshed first so that both listeners read current figures; the document hears of
// the change before the dialog does.
void TdmInsertSN::Changed(bool recount)
{
    if (recount)
        RecalcSelection();
    if (FData.OnDetailChanged)
        FData.OnDetailChanged();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

// ------------------------------------------------------------------ auto-complete lists

void TdmInsertSN::ListNumbers(const QString& sql, const QVariantList& values, QStringList& list)
{
    // The SQL passed in must return the number, its expiry date and its quantity in that order,
    // since the fields are read by position.
    list.clear();
    TIBSQL& q = *FSQLMisc;
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next()) {
        QString entry = q.Fields(0).AsString();
        // Parts are joined by semicolons and left out when they do not apply, so the second part
        // is a quantity with its unit for a batch item but may be the date for a serial item.
        if (FSNType == 2)
            entry += QLatin1Char(';') + FormatFloat(QStringLiteral("#,##0.####"), q.Fields(2).AsCurrency().ToDouble()) +
                     QLatin1Char(' ') + FUnit1;
        if (FManageExpired && !q.Fields(1).IsNull())
            entry += QLatin1Char(';') + DateToStr(q.Fields(1).AsDateTime());
        list << entry;
    }
    q.Close();
}

// Nets incoming against outgoing rows over all lines of the item and lists the numbers with
// something left. Grouping by expiry date keeps equal numbers with different dates apart.
void TdmInsertSN::ListNumbersInStock(QStringList& list)
{
    ListNumbers(QStringLiteral("select s.SerialNumber, s.EXPIREDDATE, Sum(cast(H.Quantity * H.SNSign as numeric(18, 4))) "
                               "QUANTITY from SNHISTORY H inner join SERIALNUMBERS S on S.SNID = H.SNID where S.ItemNo = ? "
                               "group by s.SerialNumber, s.EXPIREDDATE having Sum(cast(H.Quantity * H.SNSign as "
                               "numeric(18, 4))) > 0 order by 1"),
                {FData.SNItemNo}, list);
}

// Counts the history rows of the invoice behind the sales return together with the rows of every
// return made against that invoice. Sales are negative and returns positive, so a sum below zero
// is still with the customer: 5 sold and 2 returned give -3 and the number is listed, while a
// fully returned one sums to 0 and drops out. The return's key is passed twice, once for each
// subquery.
void TdmInsertSN::ListReturnableNumbers(QStringList& list)
{
    ListNumbers(QStringLiteral("select s.SerialNumber, s.EXPIREDDATE, Sum(cast(H.Quantity * H.SNSign as numeric(18, 4))) "
                               "QUANTITY from SNHISTORY H inner join SERIALNUMBERS S on S.SNID = H.SNID where S.ItemNo = ? "
                               "and (exists (select ItemHistID from arinvdet where arinvoiceid = (select ARInvoiceID from "
                               "ARRefund where ARRefundID = ?) and itemhistID = H.ItemhistID) or exists (select ItemHistID "
                               "from arrefdet d inner join arrefund m on d.arrefundid = m.arrefundid where arinvoiceid = "
                               "(select ARInvoiceID from ARRefund where ARRefundID = ?) and itemhistID = H.ItemhistID)) "
                               "group by s.SerialNumber, s.EXPIREDDATE having Sum(cast(H.Quantity * H.SNSign as "
                               "numeric(18, 4))) < 0 order by 1"),
                {FData.SNItemNo, FData.SalesReturnID, FData.SalesReturnID}, list);
}
