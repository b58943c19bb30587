/*
 * Keeps one repeating schedule in memory as a header and dated rows, and lists, filters and
 * deletes the stored schedules. TdmRecurring builds a new schedule from a source document or loads
 * a stored one, on a transaction of its own. Its setters go through BeginEdit, which locks and
 * rechecks a stored schedule, and then change memory only; Save writes header and rows together
 * and loads them back. A change of period or count runs RegenerateRows and then
 * AssignInvoiceNumbers, which do nothing while FUpdating is set. TdmRecurrings works on the
 * session's transaction with a dataset whose filter line Refresh rebuilds from the switches.
 */
#include "ledger/RecurringDM.h"

#include "core/ActivityNumber.h"
#include "core/ParentChild.h"
#include "fb/IBError.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBEvents.h"
#include "data/DB.h"
#include "vcl/Controls.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/MemorizeDetailForm.h"
#include "ledger/RecurringInvoice.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

namespace {

constinit TResString RC_WEEKLY{"STR_WEEKLY", "Weekly"};
constinit TResString RC_BIWEEKLY{"STR_BIWEEKLY", "Bi-Weekly"};
constinit TResString RC_MONTHLY{"STR_MONTHLY", "Monthly"};
constinit TResString RC_THIRDMONTHLY{"STR_THIRDMONTHLY", "Period"};
constinit TResString RC_QUARTERLY{"STR_QUARTERLY", "Quarterly"};
constinit TResString RC_SEMESTER{"STR_SEMESTER", "Semester"};
constinit TResString RC_YEARLY{"STR_YEARLY", "Yearly"};

// The %s places are filled by position from the lists the callers pass, so a changed text has to
// take the same values in the same order.
constinit TResString RC_NOT_ENTERED{"RECURRING_NOT_ENTERED", "%s has not been entered"};
constinit TResString RC_RECURRING_NO{"RECURRING_NO", "Recurring No."};
constinit TResString RC_AT_LEAST_ONE{"RECURRING_AT_LEAST_ONE", "Detail must have at least one column"};
constinit TResString RC_GREATER{"RECURRING_GREATER", "%s must be greater than %s"};
constinit TResString RC_BIGGER_ZERO{"RECURRING_BIGGER_ZERO", "%s must be bigger than zero"};
constinit TResString RC_LESS{"RECURRING_LESS", "%s must be less than %s"};
constinit TResString RC_NUMBER_OF_TIMES{"RECURRING_NUMBER_OF_TIMES", "Number of Times"};
constinit TResString RC_CANNOT_CHANGE{"RECURRING_CANNOT_CHANGE", "Cannot change %s, %s exist...."};
constinit TResString RC_THIS_RECORD{"RECURRING_THIS_RECORD", "This Record"};
constinit TResString RC_INVOICE{"RECURRING_INVOICE", "Invoice"};
constinit TResString RC_MAXIMAL{"RECURRING_MAXIMAL", "Maximal value for %s is %s"};
constinit TResString RC_ALREADY_EXIST{"RECURRING_NO_ALREADY_EXIST", "%s already exist"};
constinit TResString RC_NUMBER{"RECURRING_NUMBER_WORD", "Number"};
constinit TResString RC_NEW{"RECURRING_NEW", "New Recurring"};
constinit TResString RC_RECURRING{"RECURRING_CAPTION", "Recurring"};
// The first %s gets the number that is taken, the second the free one offered in its place.
constinit TResString RC_TAKEN{"RECURRING_NUMBER_TAKEN",
                              "Number %s has been used by another user, the next free number %s will be used. Continue?"};
constinit TResString RC_NO_TYPE{"RECURRING_NO_TYPE", "Cannot recurring %s"};
constinit TResString RC_DATA_DELETED{"RECURRING_DELETED", "Cannot edit!. Data has been deleted by another user."};
constinit TResString RC_CANNOT_DELETE{"RECURRING_CANNOT_DELETE", "Cannot delete %s, %s(s) exist."};
constinit TResString RC_TRANSACTION{"RECURRING_TRANSACTION", "Transaction"};
constinit TResString RC_FILTERED{"RECURRING_FILTERED", "[Filtered]"};
constinit TResString RC_TITLE_SI{"RECURRING_TITLE_SI", "Sales Invoice"};
constinit TResString RC_TITLE_PI{"RECURRING_TITLE_PI", "Purchase Invoice"};
constinit TResString RC_TITLE_JV{"RECURRING_TITLE_JV", "Journal Voucher"};
constinit TResString RC_TITLE_PMT{"RECURRING_TITLE_PMT", "Payment"};
constinit TResString RC_TITLE_DPT{"RECURRING_TITLE_DPT", "Deposit"};

// The message tables translate these texts.
const TResStringGroup RecurringDMTexts{&RC_WEEKLY, &RC_BIWEEKLY, &RC_MONTHLY, &RC_THIRDMONTHLY, &RC_QUARTERLY,
    &RC_SEMESTER, &RC_YEARLY, &RC_NOT_ENTERED, &RC_RECURRING_NO, &RC_AT_LEAST_ONE, &RC_GREATER,
    &RC_BIGGER_ZERO, &RC_LESS, &RC_NUMBER_OF_TIMES, &RC_CANNOT_CHANGE, &RC_THIS_RECORD, &RC_INVOICE,
    &RC_MAXIMAL, &RC_ALREADY_EXIST, &RC_NUMBER, &RC_NEW, &RC_RECURRING, &RC_TAKEN, &RC_NO_TYPE,
    &RC_DATA_DELETED, &RC_CANNOT_DELETE, &RC_TRANSACTION, &RC_FILTERED, &RC_TITLE_SI, &RC_TITLE_PI,
    &RC_TITLE_JV, &RC_TITLE_PMT, &RC_TITLE_DPT};

// The bound is inclusive: 180 is accepted and 181 refused, which is why the message prints
// MaxTimes + 1 as the value to stay below.
constexpr int MaxTimes = 180;

// A NULL date becomes an invalid QDate, which rcNullable turns back into NULL on saving, so a
// missing date survives a load and a save.
QDate rcDate(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? QDate() : q.Fields(i).AsDateTime().ToQDate(); }
Currency rcMoney(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
QVariant rcNullable(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant rcNullable(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

bool rcIsLeap(int year) { return QDate::isLeapYear(year); }

// The statement that reads one executed document: number, date, description, amount.
QString rcDocumentSQL(int type)
{
    // FillShown reads these columns by position, so each statement must give number, date,
    // description and amount in this order. Any type other than the two invoices is looked up as a
    // voucher.
    switch (type) {
    case RecurringType::SalesInvoice:
        return QStringLiteral("select InvoiceNo, InvoiceDate, Description, InvoiceAmount from ARINV where ARInvoiceId = ?");
    case RecurringType::PurchaseInvoice:
        return QStringLiteral("select SequenceNo, InvoiceDate, Description, InvoiceAmount from APINV where APInvoiceId = ?");
    default:
        return QStringLiteral("select JVNumber, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT from JV where JVId = ?");
    }
}

// Guards the updating flag and the progress report however the work ends.
class TRecurringUpdating {
public:
    // The flag is set before the report, so a progress handler that calls back into the module
    // already finds it busy.
    TRecurringUpdating(bool& flag, const std::function<void(bool)>& progress) : FFlag(flag), FProgress(progress)
    {
        FFlag = true;
        if (FProgress)
            FProgress(true);
    }
    // Runs on an exception too, for instance when RegenerateRows meets a date it cannot form; a
    // flag left set would make BeginEdit ignore every later edit. It clears the flag instead of
    // restoring an earlier value, so two guards on the same flag must not overlap.
    ~TRecurringUpdating()
    {
        FFlag = false;
        if (FProgress)
            FProgress(false);
    }
    // With a copy, the first of the two to end would clear the flag while the other is still at
    // work.
    TRecurringUpdating(const TRecurringUpdating&) = delete;
    TRecurringUpdating& operator=(const TRecurringUpdating&) = delete;

private:
    bool& FFlag;
    // A copy: the caller may hand over a temporary.
    const std::function<void(bool)> FProgress;
};

} // namespace

// An unknown type gives an empty text; PrepareNew relies on that to print the bare type code
// instead.
QString RecurringType::TypeTitle(int type)
{
    switch (type) {
    case SalesInvoice: return RC_TITLE_SI.Text();
    case PurchaseInvoice: return RC_TITLE_PI.Text();
    case JournalVoucher: return RC_TITLE_JV.Text();
    case Payment: return RC_TITLE_PMT.Text();
    case Deposit: return RC_TITLE_DPT.Text();
    default: return QString();
    }
}

// ====================================================================== TdmRecurring

TdmRecurring::TdmRecurring(int type, int sourceTransactionID, TIBDatabase* database, int scheduleID)
    : FDatabase(database), FSourceType(type), FSourceTransactionID(sourceTransactionID)
{
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(database);
    // With read_committed, CheckNotChanged sees what other users have committed since the schedule
    // was loaded; a snapshot transaction would go on showing the old rows. With nowait, a row held
    // by another user raises an error at once, which Save turns into a message, instead of
    // blocking the window.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    StartTransaction();
    // No caller can have set OnCaption or OnLoaded yet, so this first load reports to nobody. If
    // it throws, no object exists and the destructor below does not run.
    LoadSchedule(scheduleID);
}

TdmRecurring::~TdmRecurring()
{
    // The statement is closed before its transaction ends. The rollback drops whatever was not
    // committed and gives back the row locks taken by BeginEdit.
    if (FSQL)
        FSQL->Close();
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

void TdmRecurring::StartTransaction()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

QString TdmRecurring::PeriodText(int code)
{
    // Codes outside 1 to 7 give an empty text, among them the 0 that LoadStored uses for a NULL
    // period.
    switch (code) {
    case 1: return RC_WEEKLY.Text();
    case 2: return RC_BIWEEKLY.Text();
    case 3: return RC_MONTHLY.Text();
    case 4: return RC_THIRDMONTHLY.Text();
    case 5: return RC_QUARTERLY.Text();
    case 6: return RC_SEMESTER.Text();
    case 7: return RC_YEARLY.Text();
    default: return QString();
    }
}

QList<QPair<int, QString>> TdmRecurring::Periods()
{
    QList<QPair<int, QString>> list;
    // The bounds match the codes PeriodText knows and SetPerioda accepts; a new code has to be
    // added in all three places and in NextDateByPeriod.
    for (int code = 1; code <= 7; ++code)
        list << qMakePair(code, PeriodText(code));
    return list;
}

QDate TdmRecurring::NextDateByPeriod(const QDate& date, int period)
{
    // Month steps work on separate year, month and day numbers: a month end is marked as day 31,
    // the month is moved, and the day is cut to the length of the new month. So 30 April gives 31
    // May with code 3, and 31 January gives 28 February, or 29 February in a leap year.
    int year = date.year(), month = date.month(), day = date.day();
    // Codes 1 and 2 count days, not months, so a month end has no meaning for them.
    if (period != 1 && period != 2) {
        // A month end stays a month end.
        if (((month == 4 || month == 6 || month == 9 || month == 11) && day == 30)
            || (month == 2 && day == (rcIsLeap(year) ? 29 : 28)))
            day = 31;
    }
    switch (period) {
    case 1:
    case 2: {
        // An invalid date stays invalid after addDays, so it ends in the exception and not in a
        // row without a date.
        const QDate next = date.addDays(period == 1 ? 7 : 14);
        if (!next.isValid())
            throw EConvertError(QStringLiteral("Invalid argument to date encode"));
        return next;
    }
    case 3: month += 1; break;
    case 4: month += 3; break;
    case 5: month += 4; break;
    case 6: month += 6; break;
    case 7: year += 1; break;
    // An unknown code moves nothing: the day set to 31 above is cut back below, and the same date
    // comes out.
    default: break;
    }
    // The year must be carried before the day is cut, because the length of February depends on
    // it. 31 August 2023 with code 6 gives month 14, which becomes February 2024 and so day 29.
    while (month > 12) {
        month -= 12;
        year += 1;
    }
    if (month == 2)
        day = qMin(day, rcIsLeap(year) ? 29 : 28);
    else if (month == 4 || month == 6 || month == 9 || month == 11)
        day = qMin(day, 30);
    // QDate accepts years above 9999, so the upper limit needs a test of its own. An invalid input
    // date also ends here, as its parts are all 0.
    const QDate next(year, month, day);
    if (!next.isValid() || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return next;
}

QString TdmRecurring::Caption() const
{
    return IsNew() ? RC_NEW.Text() : RC_RECURRING.Text() + QLatin1Char(' ') + FHeader.RecurringNo;
}

void TdmRecurring::Report()
{
    if (OnCaption)
        OnCaption(Caption());
    if (OnLoaded)
        OnLoaded();
}

Currency TdmRecurring::SnapshotAmount(const QByteArray& data) const
{
    return TRecurringSource::AmountOf(FHeader.RecurringType, data);
}

// Loads all or nothing: the current state is copied, LoadInto clears and refills the members, and
// a throw puts the copies back. An id of 0 or less builds a new schedule from the source document
// given to the constructor.
void TdmRecurring::LoadSchedule(int id)
{
    StartTransaction();
    // A schedule that cannot be read (deleted by another user meanwhile) leaves the module on
    // the one it held, as the window still shows it.
    const TRecurringHeader header = FHeader;
    // Each member that LoadInto clears has a copy here and a line in the catch below; a member
    // added there needs both. The remembered period, total and numbering are not copied because
    // they change only after the load has succeeded.
    const std::vector<TRecurringRow> rows = FRows;
    const QList<int> deleted = FDeletedSeqs;
    const QStringList loadedState = FLoadedState;
    const QByteArray data = FRecurringData;
    const Currency amount = FDocumentAmount;
    const int personId = FPersonId, storedStatus = FStoredStatus, sourceKey = FSourceKey;
    const QString glAccount = FGLAccount, proposed = FProposedNumber, objectStart = FObjectStartNumber;
    const bool editing = FEditing;
    // Cleared first, so that a message found after the load belongs to this load. Save compares
    // against it as well.
    FSnapshotError.clear();
    try {
        LoadInto(id);
    } catch (...) {
        FHeader = header;
        FRows = rows;
        FDeletedSeqs = deleted;
        FLoadedState = loadedState;
        FRecurringData = data;
        FDocumentAmount = amount;
        FPersonId = personId;
        FStoredStatus = storedStatus;
        FSourceKey = sourceKey;
        FGLAccount = glAccount;
        FProposedNumber = proposed;
        FObjectStartNumber = objectStart;
        FEditing = editing;
        throw;
    }
    // Must follow a successful load: RegenerateRows and AssignInvoiceNumbers compare the header
    // with these values to find out what the user has changed.
    RememberAll();
    Report();
    // The schedule is shown; a stored snapshot that cannot be read is said now (its rows stay
    // usable, and "Save To Master" can take a document's snapshot again).
    if (!FSnapshotError.isEmpty())
        throw Exception(FSnapshotError);
}

void TdmRecurring::LoadInto(int id)
{
    // Everything is emptied first because the load below appends to FRows and FLoadedState and
    // sets only part of the other members, depending on the branch taken.
    FHeader = TRecurringHeader();
    FRows.clear();
    FDeletedSeqs.clear();
    FLoadedState.clear();
    FRecurringData.clear();
    FDocumentAmount = Currency();
    FPersonId = 0;
    FGLAccount.clear();
    FStoredStatus = 0;
    FSourceKey = 0;
    FProposedNumber.clear();
    FObjectStartNumber.clear();
    FEditing = false;
    {
        // The empty function means that a load reports no progress. The flag keeps BeginEdit from
        // locking or marking an edit while the members are half filled.
        TRecurringUpdating updating(FUpdating, std::function<void(bool)>());
        if (id <= 0)
            PrepareNew();
        else
            LoadStored(id);
        // Comes last because it needs the type, person and account that either branch has just
        // set.
        FHeader.Reference = ReferenceText();
    }
}

void TdmRecurring::RememberAll()
{
    // These four values are the state the rows currently match. Each setter moves its own value
    // only after the rows have been brought in line.
    FRememberedPeriod = FHeader.Perioda;
    FRememberedTotal = FHeader.RecurringTotal;
    FRememberedAssign = FHeader.IsAssignInvNo;
    FRememberedStart = FHeader.StartInvNo;
}

QString TdmRecurring::ReferenceText() const
{
    switch (FHeader.RecurringType) {
    case RecurringType::SalesInvoice:
    case RecurringType::PurchaseInvoice: {
        // 0 stands for no person, as LoadStored reads NULL as 0; the empty text avoids showing a
        // bare pair of brackets.
        if (FPersonId == 0)
            return QString();
        const QString no = SelectText(*FSQL, QStringLiteral("select PersonNo from PersonData where Id = ?"), {FPersonId});
        const QString name = SelectText(*FSQL, QStringLiteral("select Name from PersonData where Id = ?"), {FPersonId});
        // The two-argument form of arg fills both places in one pass, so a person number that
        // happens to contain "%2" is not replaced a second time.
        return QStringLiteral("(%1) %2").arg(no, name);
    }
    case RecurringType::JournalVoucher: return RC_TITLE_JV.Text();
    case RecurringType::Payment:
    case RecurringType::Deposit: {
        if (FGLAccount.isEmpty())
            return QString();
        const QString name =
            SelectText(*FSQL, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {FGLAccount});
        return QStringLiteral("(%1) %2").arg(FGLAccount, name);
    }
    default: return QString();
    }
}

void TdmRecurring::PrepareNew()
{
    // Sales invoices, purchase invoices and vouchers repeat; any other type leaves the schedule
    // empty.
    if (!RecurringType::IsRecurring(FSourceType))
        throw Exception(Format(RC_NO_TYPE.Text(), {RecurringType::TypeTitle(FSourceType).isEmpty()
                                                        ? QString::number(FSourceType)
                                                        : RecurringType::TypeTitle(FSourceType)}));
    // A key of 0 means the document is no longer there, so it is tested before Read is called.
    if (TRecurringSource::KeyOf(*FSQL, FSourceType, FSourceTransactionID) == 0)
        throw Exception(RC_DATA_DELETED.Text());
    const TRecurringSource v = TRecurringSource::Read(*FSQL, FSourceType, FSourceTransactionID);
    // A document can start only one schedule. InsertNew makes the same test again under a lock,
    // since another user may get there between opening and saving.
    if (TRecurringSource::IsScheduled(*FSQL, FSourceType, v.Key))
        throw Exception(Format(RC_ALREADY_EXIST.Text(), {RC_RECURRING.Text()}));
    // Kept for the save, which locks the source document by this key and links it to the new
    // schedule.
    FSourceKey = v.Key;
    FRecurringData = v.Data;
    FHeader.RecurringType = FSourceType;
    FDocumentAmount = v.Amount;
    TActivityNumber_Recurring numbers;
    QString number = numbers.GetNextNumber(FSQL.get());
    if (number.isEmpty())
        number = QStringLiteral("1000");
    // InsertNew offers another number only while the number being saved is still this proposal;
    // one the user typed is refused when taken.
    FProposedNumber = number;
    FHeader.RecurringNo = number;
    FHeader.Description = v.Description.left(256);
    FHeader.StartInvNo = v.Number;
    // Remembered apart from the header so that AssignInvoiceNumbers can put it back when numbering
    // is on and the start number is empty.
    FObjectStartNumber = v.Number;
    FHeader.StartDate = v.Date;
    // Two is the smallest count Save accepts: the source document and one repetition. With period
    // 3, a document of 31 January starts with that executed row and one more at the end of
    // February.
    FHeader.RecurringTotal = 2;
    FHeader.Perioda = 3;
    FHeader.Outstanding = true;
    FGLAccount = v.GLAccount;
    FPersonId = v.PersonId;
    // The voucher itself is the first, executed occurrence.
    TRecurringRow first;
    first.EstimatedAmount = FDocumentAmount;
    first.EstimatedDate = v.Date;
    first.EstimatedInvNo = v.Number;
    first.EstimatedDesc = v.Description.left(100);
    first.InvoiceId = v.Key;
    first.Status = RecurringStatus::Executed;
    // Needs the header's type and the row's status and InvoiceId to be set already, because it
    // reads the real document through them.
    FillShown(first, true);
    FRows.push_back(first);
    QDate date = v.Date;
    // Starts at 1 because the first row is already there. Each date is stepped from the one before
    // it, not from the start date.
    for (int i = 1; i < FHeader.RecurringTotal; ++i) {
        date = NextDate(date);
        TRecurringRow row;
        row.EstimatedAmount = FDocumentAmount;
        row.EstimatedDate = date;
        FillShown(row, true);
        FRows.push_back(row);
    }
    // A new schedule is unsaved from the start.
    FEditing = true;
}

void TdmRecurring::LoadStored(int id)
{
    TIBSQL& q = *FSQL;
    // The fields are read by position below, 0 to 10, so a column added or moved here shifts every
    // index after it.
    ExecSQLValues(q, QStringLiteral("select RecurringNo, Description, TransType, Perioda, RecurringTotal, IsAssignInvNo, "
                                    "StartInvNo, PersonId, GLAccount, RecurringData, Status from Recurring where Id = ?"),
                  {id});
    if (q.Eof()) {
        // FSQL is shared by the whole module, and the schedule that LoadSchedule puts back goes on
        // using it, so it is not left open.
        q.Close();
        throw Exception(RC_DATA_DELETED.Text());
    }
    FHeader.Id = id;
    FHeader.RecurringNo = q.Fields(0).AsString();
    FHeader.Description = q.Fields(1).AsString();
    FHeader.RecurringType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    FHeader.Perioda = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    FHeader.RecurringTotal = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
    FHeader.IsAssignInvNo = !q.Fields(5).IsNull() && q.Fields(5).AsInteger() == 1;
    // The stored start number is kept here in any case, while the header shows it only when
    // numbering is on. A schedule stored with "100" and numbering off shows an empty start;
    // switching numbering on brings "100" back.
    FObjectStartNumber = q.Fields(6).AsString();
    FHeader.StartInvNo = FHeader.IsAssignInvNo ? FObjectStartNumber : QString();
    FPersonId = q.Fields(7).IsNull() ? 0 : q.Fields(7).AsInteger();
    FGLAccount = q.Fields(8).AsString();
    FRecurringData = q.Fields(9).IsNull() ? QByteArray() : q.Fields(9).AsBytes();
    FStoredStatus = q.Fields(10).IsNull() ? 0 : q.Fields(10).AsInteger();
    q.Close();
    // The two flags come from one status. Closed in the header stands for the status Stopped,
    // which the user can switch; Outstanding is false only for the status Closed, which
    // UpdateStored never takes back. CanCreateInvoice needs both to be favourable.
    FHeader.Closed = FStoredStatus == RecurringStatus::Stopped;
    FHeader.Outstanding = FStoredStatus != RecurringStatus::Closed;
    // An unreadable snapshot must not stop the load, or the rows could not be seen. The message is
    // kept, the amount falls back to its default, and LoadSchedule throws the message once
    // everything is in place.
    try {
        FDocumentAmount = SnapshotAmount(FRecurringData);
    } catch (const Exception& e) {
        FDocumentAmount = Currency();
        FSnapshotError = e.Message();
    }
    // The order matters twice: the first row gives the start date, and CheckNotChanged compares
    // the rows one by one in the same order.
    ExecSQLValues(q, QStringLiteral("select Seq, EstimatedDate, EstimatedAmount, Status, EstInvoiceNo, EstDescription, "
                                    "InvoiceId from RecurringDetail where Id = ? order by Seq"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TRecurringRow row;
        row.Seq = q.Fields(0).AsInteger();
        row.EstimatedDate = rcDate(q, 1);
        row.EstimatedAmount = rcMoney(q, 2);
        row.Status = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        row.EstimatedInvNo = q.Fields(4).AsString();
        row.EstimatedDesc = q.Fields(5).AsString();
        row.InvoiceId = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        FRows.push_back(row);
        // One text for each row records what another user's work would change. Row 3, executed
        // with document 57, gives "3:1:57". NULL counts as 0, as with the coalesce in
        // CheckNotChanged.
        FLoadedState << QStringLiteral("%1:%2:%3").arg(row.Seq).arg(row.Status).arg(row.InvoiceId);
    }
    q.Close();
    // A separate pass after the close, because FillShown runs its own query on the same FSQL and
    // would end the detail query if called inside the loop above.
    for (TRecurringRow& row : FRows)
        FillShown(row, true);
    // The start date is not a column of the header; the first row is its only source.
    if (!FRows.empty())
        FHeader.StartDate = FRows.front().EstimatedDate;
}

void TdmRecurring::FillShown(TRecurringRow& row, bool reading)
{
    // A pending or skipped row has no document, so its shown fields simply follow the planned
    // ones. An executed row is filled only when reading is true; with false it is left alone, so
    // an edit cannot cover the document's values.
    if (row.Status != RecurringStatus::Executed) {
        row.InvDescription = row.EstimatedDesc;
        row.InvoiceDate = row.EstimatedDate;
        row.InvoiceNo = row.EstimatedInvNo;
        row.InvoiceAmount = row.EstimatedAmount;
        return;
    }
    if (!reading)
        return;
    // An executed row shows the real document.
    row.InvDescription = row.EstimatedDesc;
    row.InvoiceDate = row.EstimatedDate;
    row.InvoiceNo = row.EstimatedInvNo;
    row.InvoiceAmount = row.EstimatedAmount;
    if (row.InvoiceId == 0)
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, rcDocumentSQL(FHeader.RecurringType), {row.InvoiceId});
    // When the document is not found, the planned values copied above stay on show; the same holds
    // for an executed row with InvoiceId 0.
    if (!q.Eof()) {
        row.InvoiceNo = q.Fields(0).AsString();
        row.InvoiceDate = rcDate(q, 1);
        row.InvDescription = q.Fields(2).AsString();
        row.InvoiceAmount = rcMoney(q, 3);
    }
    q.Close();
}

bool TdmRecurring::CanCreateInvoice(int row) const
{
    // The bounds are tested before the row is indexed. A new schedule is refused because neither
    // it nor its rows are stored yet.
    return !IsNew() && row >= 0 && row < RowCount() && FRows[size_t(row)].Status == RecurringStatus::Pending
        && !FHeader.Closed && FHeader.Outstanding;
}

bool TdmRecurring::CanSaveToMaster(int row) const
{
    // Only an executed row has a document whose snapshot SaveToMaster could take.
    return !IsNew() && row >= 0 && row < RowCount() && FRows[size_t(row)].Status == RecurringStatus::Executed
        && !FHeader.Closed && FHeader.Outstanding;
}

// ---------------------------------------------------------------------- editing

void TdmRecurring::CheckNotChanged()
{
    TIBSQL& q = *FSQL;
    // Tested on its own so that a deleted schedule is reported as deleted, and not as one whose
    // rows have changed.
    if (!SelectExists(q, QStringLiteral("select Id from Recurring where Id = ?"), {FHeader.Id}))
        throw Exception(RC_DATA_DELETED.Text());
    QStringList now;
    ExecSQLValues(q, QStringLiteral("select Seq, coalesce(Status, 0), coalesce(InvoiceId, 0) from RecurringDetail "
                                    "where Id = ? order by Seq"),
                  {FHeader.Id});
    // The texts must be built exactly as in LoadStored. If a loaded "2:0:0" now reads "2:1:57",
    // another user has made document 57 from row 2.
    for (; !q.Eof(); q.Next())
        now << QStringLiteral("%1:%2:%3").arg(q.Fields(0).AsInteger()).arg(q.Fields(1).AsInteger()).arg(q.Fields(2).AsInteger());
    q.Close();
    if (now == FLoadedState)
        return;
    // Another user created or removed a document of the schedule since it was read: the
    // schedule is read again before anything is changed.
    ShowTransactionChangedMsg(nullptr);
    // The rollback gives back the lock BeginEdit has just taken, and LoadSchedule starts a new
    // transaction. Abort then stops the setter that asked for the edit, so its value is not
    // applied to the freshly read schedule.
    FTransaction->Rollback();
    LoadSchedule(FHeader.Id);
    Abort();
}

void TdmRecurring::BeginEdit()
{
    // The lock is taken at the first change and held until the transaction ends, so later changes
    // return here. While rows are being rebuilt or loaded, the call does nothing.
    if (FEditing || FUpdating)
        return;
    StartTransaction();
    if (!IsNew()) {
        // Lock first, compare second: in the other order another user could change a row between
        // the comparison and the lock. A new schedule has nothing stored to lock.
        TPost_Recurring lock;
        lock.LockForEdit(*FSQL, FHeader.Id, true);
        CheckNotChanged();
    }
    // Set last, so that after a failed lock or check the next change tries both again.
    FEditing = true;
}

void TdmRecurring::SetRecurringNo(const QString& number)
{
    // An unchanged value returns before BeginEdit, so merely leaving a field takes no lock and
    // marks nothing as unsaved. The other setters do the same.
    if (number == FHeader.RecurringNo)
        return;
    BeginEdit();
    FHeader.RecurringNo = number.left(30);
}

void TdmRecurring::SetDescription(const QString& text)
{
    if (text == FHeader.Description)
        return;
    BeginEdit();
    FHeader.Description = text.left(240);
}

void TdmRecurring::SetClosed(bool stopped)
{
    if (stopped == FHeader.Closed)
        return;
    BeginEdit();
    // Rows are not touched. UpdateStored turns the flag into the status Stopped or Active, unless
    // the stored status is Closed.
    FHeader.Closed = stopped;
}

void TdmRecurring::SetPerioda(int code)
{
    if (code == FHeader.Perioda)
        return;
    // An unknown code is ignored without a message and before any lock is taken.
    if (code < 1 || code > 7)
        return;
    BeginEdit();
    // Copied after BeginEdit and before the first change. RegenerateRows drops rows before it adds
    // new ones, so a date that cannot be formed halfway would otherwise leave a shortened
    // schedule.
    const TRecurringHeader header = FHeader;
    const std::vector<TRecurringRow> rows = FRows;
    const QList<int> deleted = FDeletedSeqs;
    FHeader.Perioda = code;
    try {
        if (FHeader.RecurringTotal > 0)
            RegenerateRows();
    } catch (...) {
        // A period that cannot be applied changes nothing.
        FHeader = header;
        FRows = rows;
        FDeletedSeqs = deleted;
        throw;
    }
    // Moved only now: RegenerateRows sees a changed period by comparing the header with this
    // value, and set any earlier it would keep the old rows.
    FRememberedPeriod = code;
}

void TdmRecurring::SetRecurringTotal(int count)
{
    // The range is checked before the comparison with the current count, so a bad value is
    // reported in any case and changes nothing.
    if (count <= 0)
        throw Exception(Format(RC_BIGGER_ZERO.Text(), {RC_NUMBER_OF_TIMES.Text()}));
    if (count > MaxTimes)
        throw Exception(Format(RC_LESS.Text(), {RC_NUMBER_OF_TIMES.Text(), QString::number(MaxTimes + 1)}));
    if (count == FHeader.RecurringTotal)
        return;
    BeginEdit();
    const TRecurringHeader header = FHeader;
    const std::vector<TRecurringRow> rows = FRows;
    const QList<int> deleted = FDeletedSeqs;
    FHeader.RecurringTotal = count;
    try {
        // Without a period there is no step from one date to the next, so only the count is
        // changed.
        if (FHeader.Perioda > 0)
            RegenerateRows();
    } catch (...) {
        FHeader = header;
        FRows = rows;
        FDeletedSeqs = deleted;
        throw;
    }
    // Must follow RegenerateRows, because AssignInvoiceNumbers recognises added rows by a total
    // above this value.
    FRememberedTotal = count;
}

void TdmRecurring::SetAssignInvNo(bool assign)
{
    if (assign == FHeader.IsAssignInvNo)
        return;
    BeginEdit();
    FHeader.IsAssignInvNo = assign;
    // Called before the remembered values move, since it returns at once when switch and start
    // number both equal them.
    AssignInvoiceNumbers();
    FRememberedAssign = assign;
    // Taken from the header again because AssignInvoiceNumbers may have filled an empty start
    // number.
    FRememberedStart = FHeader.StartInvNo;
}

void TdmRecurring::SetStartInvNo(const QString& number)
{
    if (number == FHeader.StartInvNo)
        return;
    BeginEdit();
    FHeader.StartInvNo = number.left(30);
    // With numbering on, clearing the start number does not leave it empty if FObjectStartNumber
    // holds one: that number is put back and the rows are counted from it.
    AssignInvoiceNumbers();
    FRememberedStart = FHeader.StartInvNo;
}

void TdmRecurring::RowEditable(int row) const
{
    // A row outside the list ends the edit silently through Abort. An executed row gets a message,
    // because its values belong to a real document.
    if (row < 0 || row >= RowCount())
        Abort();
    if (FRows[size_t(row)].Status == RecurringStatus::Executed)
        throw Exception(Format(RC_CANNOT_CHANGE.Text(), {RC_THIS_RECORD.Text(), RC_INVOICE.Text()}));
}

void TdmRecurring::SetRowDate(int row, const QDate& date)
{
    RowEditable(row);
    // BeginEdit may reload FRows and make this reference invalid, but on that path it leaves by an
    // exception, so r is not used afterwards. The next two setters rely on the same.
    TRecurringRow& r = FRows[size_t(row)];
    if (r.InvoiceDate == date)
        return;
    BeginEdit();
    r.InvoiceDate = date;
    // The planned date is the one that is saved, and FillShown copies it back to the shown one, so
    // both have to be set. An invalid date is stored as NULL.
    r.EstimatedDate = date;
    FillShown(r, false);
}

void TdmRecurring::SetRowDescription(int row, const QString& text)
{
    RowEditable(row);
    TRecurringRow& r = FRows[size_t(row)];
    if (r.InvDescription == text)
        return;
    BeginEdit();
    r.InvDescription = text.left(100);
    r.EstimatedDesc = r.InvDescription;
    FillShown(r, false);
}

void TdmRecurring::SetRowNumber(int row, const QString& number)
{
    RowEditable(row);
    TRecurringRow& r = FRows[size_t(row)];
    if (r.InvoiceNo == number)
        return;
    BeginEdit();
    r.InvoiceNo = number.left(30);
    // A typed number lasts until AssignInvoiceNumbers next goes through the rows; it then counts
    // on from the previous row, or clears the number if numbering is off.
    r.EstimatedInvNo = r.InvoiceNo;
    FillShown(r, false);
}

void TdmRecurring::ToggleRowSkipped(int row)
{
    // Unlike the row setters, this returns quietly for an executed row.
    if (row < 0 || row >= RowCount() || FRows[size_t(row)].Status == RecurringStatus::Executed)
        return;
    BeginEdit();
    TRecurringRow& r = FRows[size_t(row)];
    // Switches between two states only: any status that is not pending becomes pending.
    r.Status = r.Status == RecurringStatus::Pending ? RecurringStatus::Skipped : RecurringStatus::Pending;
}

// ---------------------------------------------------------------------- rows and numbers

void TdmRecurring::RegenerateRows()
{
    // Brings the rows in line with period and count in three steps: trim from the end, append
    // dated rows, then number them. This test stops a progress handler from starting the work a
    // second time inside itself.
    if (FUpdating)
        return;
    {
        TRecurringUpdating updating(FUpdating, OnProgress);
        // Trim: pending and skipped rows from the end, never past an executed one.
        const size_t keep = FHeader.Perioda == FRememberedPeriod ? qMin(FRows.size(), size_t(FHeader.RecurringTotal)) : 0;
        // With an unchanged period the first rows up to the new count stay; a changed period sets
        // keep to 0, so everything after the last executed row goes. Take four rows with only the
        // first executed: a count of 2 drops two rows, a new period drops three. If row 3 is
        // executed, a count of 2 still leaves three rows.
        while (FRows.size() > keep && FRows.back().Status != RecurringStatus::Executed) {
            // Only a row with a Seq is in the table and must be deleted on saving; a row added
            // since the load just disappears.
            if (FRows.back().Seq > 0)
                FDeletedSeqs << FRows.back().Seq;
            FRows.pop_back();
        }
        QDate date;
        int next = 1;
        if (FRows.empty()) {
            date = FHeader.StartDate;
        } else {
            // After an executed row the real document date counts, not the planned one. Planned
            // for 1 March but dated 5 March, a monthly schedule goes on at 5 April.
            const TRecurringRow& last = FRows.back();
            date = last.Status == RecurringStatus::Executed ? last.InvoiceDate : last.EstimatedDate;
            next = int(FRows.size()) + 1;
        }
        // A missing start date, or a last row without a date, falls back to today so that there is
        // something to step from.
        if (!date.isValid())
            date = QDate::currentDate();
        for (; next <= FHeader.RecurringTotal; ++next) {
            TRecurringRow row;
            row.EstimatedAmount = FDocumentAmount;
            // The first row takes the date as it stands; only later rows are a period further on.
            if (next > 1) {
                try {
                    date = NextDate(date);
                } catch (const Exception&) {
                    // Names the highest count that still fits: if row 12 cannot be dated, the
                    // message gives 11. The calling setter then restores the old rows.
                    throw Exception(Format(RC_MAXIMAL.Text(), {PeriodText(FHeader.Perioda), QString::number(next - 1)}));
                }
            }
            row.EstimatedDate = date;
            FillShown(row, false);
            FRows.push_back(row);
        }
    }
    // Stands outside the block above on purpose: while the guard lives, FUpdating is set and this
    // call would return without numbering anything.
    AssignInvoiceNumbers();
}

void TdmRecurring::AssignInvoiceNumbers()
{
    if (FUpdating)
        return;
    // Done before the comparison below, so that a start number filled in here counts as a change.
    if (FHeader.IsAssignInvNo && FHeader.StartInvNo.isEmpty() && !FObjectStartNumber.isEmpty())
        FHeader.StartInvNo = FObjectStartNumber;
    // Rows are renumbered only if the switch or the start number differs from the remembered one,
    // or if the total has grown with numbering on. In other cases numbers typed by hand stay.
    // SetRecurringTotal moves FRememberedTotal after this call, so the old total is still there to
    // compare with.
    if (FHeader.IsAssignInvNo == FRememberedAssign && FHeader.StartInvNo == FRememberedStart
        && !(FHeader.RecurringTotal > FRememberedTotal && FHeader.IsAssignInvNo && !FHeader.StartInvNo.isEmpty()))
        return;
    if (FRows.empty())
        return;
    TRecurringUpdating updating(FUpdating, OnProgress);
    QString running = FHeader.StartInvNo;
    for (size_t i = 0; i < FRows.size(); ++i) {
        TRecurringRow& row = FRows[i];
        if (!FHeader.IsAssignInvNo) {
            running.clear();
        } else if (row.Status == RecurringStatus::Executed) {
            // In a new schedule the first row is the source document itself, so it shows the
            // chosen start number. Only the row changes here; Save hands the number on through
            // OnAssignNumber.
            if (IsNew() && i == 0)
                row.InvoiceNo = FHeader.StartInvNo;
            // An executed row sets the count anew from its document. If rows 1 and 2 hold
            // documents 100 and 150, row 3 is counted on from 150.
            running = row.InvoiceNo;
        } else if (i > 0) {
            // A first row that is not executed keeps the start number itself, hence the test for
            // i. Skipped rows use up a number like pending ones.
            running = NextDocumentNumber(running).left(30);
        }
        row.EstimatedInvNo = running;
        FillShown(row, false);
    }
}

// ---------------------------------------------------------------------- saving

void TdmRecurring::InsertNew(TIBSQL& q, QString& number, int& id)
{
    // The source document is locked again for the save: a save that failed before gave its lock
    // back, and meanwhile another user may have deleted it or made a schedule of it.
    TPost_Recurring source;
    // The lock comes before the test on the next line, so that no other user can schedule the same
    // document between the two.
    source.LockTransaction(q, FSourceKey, TRecurringSource::LinkKind(FHeader.RecurringType), true);
    if (TRecurringSource::IsScheduled(q, FHeader.RecurringType, FSourceKey))
        throw Exception(Format(RC_ALREADY_EXIST.Text(), {RC_RECURRING.Text()}));
    TActivityNumber_Recurring numbers;
    // The proposed number taken by another user meanwhile gives way to the next free one once
    // the user agrees; a typed number in use is refused.
    for (int attempt = 0;; ++attempt) {
        if (!numbers.NumberExists(&q, number, -1))
            break;
        // One replacement is offered for each save. FProposedNumber follows the new number below,
        // so it is the attempt count that refuses a second clash and ends the loop.
        if (number != FProposedNumber || attempt > 0)
            throw Exception(Format(RC_ALREADY_EXIST.Text(), {RC_NUMBER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        const QString next = numbers.FindFreeNumber(&q, number, -1);
        // A handler, if set, takes the place of the dialog and is given only the number that is
        // taken.
        const bool agreed = OnConfirmNextNumber
            ? OnConfirmNextNumber(number)
            : MessageDlg(Format(RC_TAKEN.Text(), {number, next}), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
        // Abort passes through Save, which rolls back and keeps everything the user entered.
        if (!agreed)
            Abort();
        number = next;
        FProposedNumber = next;
    }
    id = SelectInteger(q, QStringLiteral("select RecurringID from GetRecurringID"));
    // Columns and values pair up by position. Empty texts and a person of 0 go in as NULL, which
    // LoadStored reads back as empty and 0.
    ExecSQLValues(q, QStringLiteral("insert into Recurring (ID, RecurringNo, Description, TransType, Perioda, RecurringTotal, "
                                    "IsAssignInvNo, StartInvNo, PersonId, GLAccount, RecurringData, Status) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, number, rcNullable(FHeader.Description), FHeader.RecurringType, FHeader.Perioda,
                   FHeader.RecurringTotal, FHeader.IsAssignInvNo ? 1 : 0, rcNullable(FHeader.StartInvNo),
                   FPersonId ? QVariant(FPersonId) : QVariant(), rcNullable(FGLAccount), FRecurringData,
                   FHeader.Closed ? RecurringStatus::Stopped : RecurringStatus::Active});
    // Fresh rows are numbered from 1 in list order, so the source document gets the lowest Seq.
    // DeleteSchedule finds it by that.
    WriteRows(q, id, true);
    TPost_Recurring link;
    // Passes the new id to the source document; DeleteSchedule makes the same call with -1 to undo
    // it.
    link.SetRecurringID(q, id, FSourceKey, TRecurringSource::LinkKind(FHeader.RecurringType));
    // The schedule's number is the last used one (in this transaction: a failed save does not
    // move the counter).
    numbers.SaveNextNumber(&q, number, true);
}

void TdmRecurring::UpdateStored(TIBSQL& q)
{
    // The schedule's own id is left out, or saving under an unchanged number would be refused.
    if (SelectExists(q, QStringLiteral("select ID from Recurring where RecurringNo = ? and ID <> ?"),
                     {FHeader.RecurringNo, FHeader.Id}))
        throw Exception(Format(RC_ALREADY_EXIST.Text(),
                               {RC_NUMBER.Text() + QStringLiteral(" '") + FHeader.RecurringNo + QLatin1Char('\'')}));
    // A stored status of Closed wins over the user's switch, so editing such a schedule neither
    // reopens nor stops it.
    const int status = FStoredStatus == RecurringStatus::Closed
        ? RecurringStatus::Closed
        : (FHeader.Closed ? RecurringStatus::Stopped : RecurringStatus::Active);
    // Type, person and account are not written: they come from the source document and are fixed
    // when the schedule is inserted.
    ExecSQLValues(q, QStringLiteral("update Recurring set RecurringNo = ?, Description = ?, Perioda = ?, RecurringTotal = ?, "
                                    "IsAssignInvNo = ?, StartInvNo = ?, RecurringData = ?, Status = ? where Id = ?"),
                  {FHeader.RecurringNo, rcNullable(FHeader.Description), FHeader.Perioda, FHeader.RecurringTotal,
                   FHeader.IsAssignInvNo ? 1 : 0, rcNullable(FHeader.StartInvNo),
                   FRecurringData.isEmpty() ? QVariant() : QVariant(FRecurringData), status, FHeader.Id});
    WriteRows(q, FHeader.Id, false);
}

void TdmRecurring::WriteRows(TIBSQL& q, int id, bool fresh)
{
    if (!fresh)
        for (int seq : FDeletedSeqs)
            // A row another user executed meanwhile is never removed.
            ExecSQLValues(q, QStringLiteral("delete from RecurringDetail where Id = ? and Seq = ? and "
                                            "coalesce(Status, 0) <> 1"),
                          {id, seq});
    // Read after the deletes, so freed numbers at the end are used again. With rows 1 to 4 stored
    // and 3 and 4 deleted, new rows get 3 and 4; if row 4 stayed because it was executed
    // meanwhile, they start at 5.
    int seq = fresh ? 0 : SelectInteger(q, QStringLiteral("select coalesce(max(Seq), 0) from RecurringDetail where Id = ?"), {id});
    for (const TRecurringRow& row : FRows) {
        if (!fresh && row.Seq > 0) {
            // For an executed row only the planned amount and number are written; date,
            // description, status and document link stay as stored. The update in the other branch
            // matches nothing if the row has become executed in the table since it was read.
            if (row.Status == RecurringStatus::Executed)
                ExecSQLValues(q, QStringLiteral("update RecurringDetail set EstimatedAmount = ?, EstInvoiceNo = ? "
                                                "where Id = ? and Seq = ?"),
                              {QVariant::fromValue(row.EstimatedAmount), rcNullable(row.EstimatedInvNo), id, row.Seq});
            else
                ExecSQLValues(q, QStringLiteral("update RecurringDetail set EstimatedAmount = ?, EstimatedDate = ?, "
                                                "EstInvoiceNo = ?, EstDescription = ?, Status = ? where Id = ? and Seq = ? "
                                                "and coalesce(Status, 0) <> 1"),
                              {QVariant::fromValue(row.EstimatedAmount), rcNullable(row.EstimatedDate),
                               rcNullable(row.EstimatedInvNo), rcNullable(row.EstimatedDesc), row.Status, id, row.Seq});
            continue;
        }
        ++seq;
        // In a new schedule the first row carries the key of the source document; a row without a
        // document stores NULL, not 0.
        ExecSQLValues(q, QStringLiteral("insert into RecurringDetail (ID, SEQ, ESTIMATEDAMOUNT, ESTIMATEDDATE, STATUS, "
                                        "INVOICEID, ESTDESCRIPTION, ESTINVOICENO) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, seq, QVariant::fromValue(row.EstimatedAmount), rcNullable(row.EstimatedDate), row.Status,
                       row.InvoiceId ? QVariant(row.InvoiceId) : QVariant(), rcNullable(row.EstimatedDesc),
                       rcNullable(row.EstimatedInvNo)});
    }
}

void TdmRecurring::Save(bool commit)
{
    // Next and Previous call Save on every move, so an untouched stored schedule returns here
    // without a lock or a write.
    if (!IsNew() && !FEditing)
        return;
    if (FHeader.RecurringNo.trimmed().isEmpty())
        throw Exception(Format(RC_NOT_ENTERED.Text(), {RC_RECURRING_NO.Text()}));
    // A count of 1 would be the source document with no repetition. It gets its own message, since
    // "bigger than zero" would not explain the refusal.
    if (FHeader.RecurringTotal == 1)
        throw Exception(Format(RC_GREATER.Text(), {RC_NUMBER_OF_TIMES.Text(), QStringLiteral("1")}));
    if (FHeader.RecurringTotal <= 0)
        throw Exception(Format(RC_BIGGER_ZERO.Text(), {RC_NUMBER_OF_TIMES.Text()}));
    if (FHeader.RecurringTotal > MaxTimes)
        throw Exception(Format(RC_LESS.Text(), {RC_NUMBER_OF_TIMES.Text(), QString::number(MaxTimes + 1)}));
    if (FRows.empty())
        throw Exception(RC_AT_LEAST_ONE.Text());
    FHeader.RecurringNo = FHeader.RecurringNo.trimmed();
    StartTransaction();
    // Noted before writing, because after the reload below the schedule has an id and no longer
    // counts as new.
    const bool wasNew = IsNew();
    // InsertNew may replace the number and fills in the id, so both are local copies; the header
    // gets the stored values through the reload.
    QString number = FHeader.RecurringNo;
    int id = FHeader.Id;
    try {
        if (wasNew) {
            InsertNew(*FSQL, number, id);
        } else {
            TPost_Recurring lock;
            lock.LockForEdit(*FSQL, FHeader.Id, true);
            UpdateStored(*FSQL);
        }
        // Without commit the work stays open in FTransaction, where the reload below can still
        // read it, and it is left to the caller to end it.
        if (commit)
            FTransaction->Commit();
    } catch (const EIBError& e) {
        // The statement is closed before the rollback. A new transaction is started before the
        // error goes on, so that the module can still read and the save can be tried again.
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        // A row another user has changed and not committed yet (a document made of it, say).
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        // What the user typed stays, so the save can be repeated; a stored schedule takes its
        // row lock again then.
        StartTransaction();
        throw;
    }
    // Copied now because the reload replaces the header they come from.
    const bool assigned = FHeader.IsAssignInvNo;
    const QString start = FHeader.StartInvNo;
    // The schedule as stored: row numbers, and the state later edits compare with. (A stored
    // snapshot that cannot be read was said when the schedule was loaded.)
    try {
        LoadSchedule(id);
    } catch (const Exception& e) {
        // A snapshot message is thrown only after the schedule is in place, so it may be dropped
        // here. The id alone would not prove that: a reload that fails earlier puts back the old
        // header, which for a stored schedule has the same id. Hence the test of the message too.
        if (FSnapshotError.isEmpty() || e.Message() != FSnapshotError || FHeader.Id != id)
            throw;
    }
    if (OnSaved)
        OnSaved(id, wasNew);
    // Only the first save of a schedule with numbering on passes the start number to the handler.
    if (wasNew && assigned && OnAssignNumber)
        OnAssignNumber(start, id);
}

void TdmRecurring::SaveAndReload(bool commit)
{
    Save(commit);
    // Whatever commit says, the work is committed by the end of this method; only the place
    // differs.
    if (!commit && FTransaction->InTransaction())
        FTransaction->Commit();
    // Read after Save, because a new schedule gets its id there.
    const int id = FHeader.Id;
    // After a commit inside Save, the reload has opened another transaction. It holds no changes
    // and is ended so that the last load starts on a fresh one.
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    LoadSchedule(id);
}

void TdmRecurring::Next(bool commit)
{
    Save(commit);
    const int id = FHeader.Id;
    if (FTransaction->InTransaction())
        FTransaction->Commit();
    StartTransaction();
    // Moves by id, not by the schedule's number. With ids 3, 7 and 9, it goes from 3 to 7; from 9
    // the query gives 0 and the same schedule is loaded again.
    const int next = SelectInteger(*FSQL, QStringLiteral("select coalesce(min(ID), 0) from Recurring where ID > ?"), {id});
    LoadSchedule(next > 0 ? next : id);
}

void TdmRecurring::Previous(bool commit)
{
    Save(commit);
    const int id = FHeader.Id;
    if (FTransaction->InTransaction())
        FTransaction->Commit();
    StartTransaction();
    // The mirror of Next: from the lowest id the query gives 0 and the schedule stays where it is.
    const int previous = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(ID), 0) from Recurring where ID < ?"), {id});
    LoadSchedule(previous > 0 ? previous : id);
}

void TdmRecurring::SaveToMaster(int documentKey)
{
    const int type = FHeader.RecurringType;
    if (!RecurringType::IsRecurring(type))
        return;
    // The lock is taken before the document is read, and if the schedule has changed meanwhile,
    // BeginEdit leaves before anything is replaced.
    BeginEdit();
    const QString sql = type == RecurringType::SalesInvoice
        ? QStringLiteral("select TransactionId from ARInv where ARInvoiceId = ?")
        : type == RecurringType::PurchaseInvoice ? QStringLiteral("select TransactionId from APInv where APInvoiceId = ?")
                                                 : QStringLiteral("select TransactionId from JV where JVId = ?");
    // The caller gives the key of the document table, while KeyOf and Read take a transaction id,
    // so the one is looked up from the other.
    const int transactionID = SelectInteger(*FSQL, sql, {documentKey});
    if (TRecurringSource::KeyOf(*FSQL, type, transactionID) == 0)
        throw Exception(RC_DATA_DELETED.Text());
    const TRecurringSource v = TRecurringSource::Read(*FSQL, type, transactionID);
    FRecurringData = v.Data;
    FDocumentAmount = v.Amount;
    // Later documents take the new amount, so pending and skipped rows follow it; executed rows
    // keep theirs. All of this stays in memory until Save.
    for (TRecurringRow& row : FRows)
        if (row.Status != RecurringStatus::Executed) {
            row.EstimatedAmount = FDocumentAmount;
            FillShown(row, false);
        }
}

// ====================================================================== TdmRecurrings

TdmRecurrings::TdmRecurrings(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TDocumentSession(owner, userID, transaction, database)
{
}

TdmRecurrings::~TdmRecurrings()
{
    // Registered is tested as well, because FEvents also exists after a failed registration. The
    // object itself is a child of this module and is deleted with it.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

namespace RecurringListText {
constinit TResString STATE_ACTIVE{"RECURRINGS_STATE_0", "Active"};
constinit TResString STATE_CLOSED{"RECURRINGS_STATE_1", "Closed"};
constinit TResString STATE_STOPPED{"RECURRINGS_STATE_2", "Stopped"};
const TResStringGroup RecurringListTexts{&STATE_ACTIVE, &STATE_CLOSED, &STATE_STOPPED};
} // namespace RecurringListText

QString TdmRecurrings::ListWord() { return RC_RECURRING.Text(); }

QString TdmRecurrings::StatusText(int status)
{
    using namespace RecurringListText;
    // A NULL status arrives here as 0 and shows as active, like any code that is neither closed
    // nor stopped.
    switch (status) {
    case RecurringStatus::Closed: return STATE_CLOSED.Text();
    case RecurringStatus::Stopped: return STATE_STOPPED.Text();
    default: return STATE_ACTIVE.Text();
    }
}

namespace {
// Line 8 is the filter, line 9 the order (see tblRecurring).
const char* const recurringSelect[] = {
    "select r.ID, r.RECURRINGNO, ",
    "r.DESCRIPTION,r.TRANSTYPE,r.PERIODA,",
    "r.RECURRINGTOTAL, r.ISASSIGNINVNO,r.STARTINVNO, r.PERSONID,",
    "r.GLACCOUNT, r.Status, p.PersonNo, p.Name, a.AccountName ",
    "from Recurring r",
    "left outer join PersonData p on r.PersonId = p.Id",
    "left outer join GLAccnt a on r.GLAccount = a.GLAccount",
    "WHERE",
    "1=1",
    "order by r.RecurringNo",
};

// Gives the list the same wording as TdmRecurring::ReferenceText, but from the joined columns, so
// no extra query is needed for each row.
QString RecurringReference(int type, const QString& personNo, const QString& name, const QString& account,
                           const QString& accountName)
{
    // A schedule without its person or account names none.
    if (type == RecurringType::SalesInvoice || type == RecurringType::PurchaseInvoice)
        return personNo.isEmpty() && name.isEmpty() ? QString() : QStringLiteral("(%1) %2").arg(personNo, name);
    if (type == RecurringType::JournalVoucher)
        return RC_TITLE_JV.Text();
    if (type == RecurringType::Payment || type == RecurringType::Deposit)
        return account.isEmpty() && accountName.isEmpty() ? QString() : QStringLiteral("(%1) %2").arg(account, accountName);
    return QString();
}
} // namespace

void TdmRecurrings::PrepareList()
{
    // Connect and Refresh both call this; a filled statement shows that the fields have already
    // been added and must not be added again.
    if (!tblRecurring.SelectSQL().isEmpty())
        return;
    tblRecurring.SetName(QStringLiteral("tblRecurring"));
    tblRecurring.SetDatabase(FDatabase);
    tblRecurring.SetTransaction(FTransaction);
    QStringList lines;
    for (const char* line : recurringSelect)
        lines << QString::fromLatin1(line);
    tblRecurring.SelectSQL() = lines;
    for (const char* name : {"sType", "sPerioda", "sStatus"})
        tblRecurring.AddField<TStringField>(QLatin1String(name), 40, TFieldKind::fkCalculated);
    tblRecurring.AddField<TStringField>(QStringLiteral("Reference"), 300, TFieldKind::fkCalculated);
    // Runs for each row and derives the four texts from stored codes, so they cannot be used in
    // the SQL filter or order. NULL codes are read as 0.
    tblRecurring.OnCalcFields = [](TDataSet* ds) {
        const auto text = [ds](const char* f) { return ds->FieldByName(QLatin1String(f))->AsString(); };
        const auto integer = [ds](const char* f) {
            TField* field = ds->FieldByName(QLatin1String(f));
            return field->IsNull() ? 0 : field->AsInteger();
        };
        const int type = integer("TRANSTYPE");
        const int perioda = integer("PERIODA");
        ds->FieldByName(QStringLiteral("sType"))->SetAsString(RecurringType::TypeTitle(type));
        // Code 4 shows no text in the list.
        ds->FieldByName(QStringLiteral("sPerioda"))->SetAsString(perioda == 4 ? QString() : TdmRecurring::PeriodText(perioda));
        ds->FieldByName(QStringLiteral("sStatus"))->SetAsString(TdmRecurrings::StatusText(integer("STATUS")));
        ds->FieldByName(QStringLiteral("Reference"))
            ->SetAsString(RecurringReference(type, text("PERSONNO"), text("NAME"), text("GLACCOUNT"), text("ACCOUNTNAME")));
    };
}

void TdmRecurrings::Connect()
{
    // The session has to be connected before the dataset is given its database and transaction and
    // opened by Refresh.
    ConnectSession();
    PrepareList();
    Refresh();
    // A second call keeps the existing object, even when its registration failed, so that is not
    // tried again.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("RECURRING_TX")});
        // Without a window the module reads itself again; a list window takes the alert over.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { Refresh(); }); };
        try {
            FEvents->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
}

bool TdmRecurrings::HasTypeRight(int transType)
{
    // Each type has its own column in USERS; a type without one is refused before any query. Only
    // the value 1 grants the right, and NULL counts as 0.
    const char* right = transType == RecurringType::SalesInvoice      ? "SALESC"
                        : transType == RecurringType::PurchaseInvoice ? "PURCHASEC"
                        : transType == RecurringType::JournalVoucher  ? "JVC"
                        : transType == RecurringType::Payment         ? "OPC"
                        : transType == RecurringType::Deposit         ? "ODC"
                                                                      : nullptr;
    if (!right)
        return false;
    StartTransaction();
    // The column is one of the program's own right names, never outside text.
    return SelectInteger(*FSQL, QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QLatin1String(right)),
                         {FUserID}) == 1;
}

QStringList TdmRecurrings::ReportFilterLines() const
{
    // Carries the same switches as FilterLine, but in fields parted by '#', and gives both lines
    // even when everything is on. With both invoice types and Active on, the lines are
    // "RECURRING.TRANSTYPE#in#(80,65)" and "RECURRING.STATUS#in#(0)". With nothing on, the code -1
    // stands in for an empty list.
    QStringList types, states;
    const std::pair<bool, int> kinds[] = {{PurchaseInvoice, 80}, {SalesInvoice, 65}, {JournalVoucher, 95}, {OtherPayment, 100},
                                          {OtherDeposit, 105}};
    for (const auto& [on, code] : kinds)
        if (on)
            types << QString::number(code);
    const std::pair<bool, int> statuses[] = {{Active, 0}, {Closed, 1}, {Stopped, 2}};
    for (const auto& [on, code] : statuses)
        if (on)
            states << QString::number(code);
    return {types.isEmpty() ? QStringLiteral("RECURRING.TRANSTYPE#=#-1")
                            : QStringLiteral("RECURRING.TRANSTYPE#in#(%1)").arg(types.join(QLatin1Char(','))),
            QStringLiteral("RECURRING.STATUS#in#(%1)").arg(states.isEmpty() ? QStringLiteral("-1") : states.join(QLatin1Char(',')))};
}

QString TdmRecurrings::FilterLine() const
{
    // A group whose switches are all on adds no condition, so rows with a NULL there are shown
    // too. Only sales invoices and only active gives "TransType in ('65') and Status in ('0') ".
    QString typePart, statusPart;
    if (!(PurchaseInvoice && SalesInvoice && JournalVoucher && OtherPayment && OtherDeposit)) {
        QString codes;
        const std::pair<bool, int> types[] = {{PurchaseInvoice, 80}, {SalesInvoice, 65}, {JournalVoucher, 95},
                                              {OtherPayment, 100}, {OtherDeposit, 105}};
        for (const auto& [on, code] : types)
            if (on)
                codes += QStringLiteral(",'%1'").arg(code);
        // Each code was added with a comma in front, so the first character is cut off. With no
        // type chosen, -1 keeps the SQL valid, as an empty "in ()" is not.
        codes = codes.isEmpty() ? QStringLiteral("-1") : codes.mid(1);
        typePart = QStringLiteral("TransType in (%1)").arg(codes);
    }
    if (!(Active && Closed && Stopped)) {
        QStringList codes;
        if (Active)
            codes << QStringLiteral("'0'");
        if (Closed)
            codes << QStringLiteral("'1'");
        if (Stopped)
            codes << QStringLiteral("'2'");
        statusPart = QStringLiteral("Status in (%1) ").arg(codes.isEmpty() ? QStringLiteral("-1") : codes.join(QLatin1Char(',')));
    }
    // Caption compares with this exact text to decide whether the list counts as filtered, so the
    // two must change together.
    if (typePart.isEmpty() && statusPart.isEmpty())
        return QStringLiteral("1=1");
    if (typePart.isEmpty())
        return statusPart;
    if (statusPart.isEmpty())
        return typePart;
    return typePart + QStringLiteral(" and ") + statusPart;
}

QString TdmRecurrings::Caption() const
{
    return FilterLine() == QLatin1String("1=1") ? RC_RECURRING.Text() : RC_RECURRING.Text() + QLatin1Char(' ') + RC_FILTERED.Text();
}

void TdmRecurrings::Refresh()
{
    StartTransaction();
    PrepareList();
    // The dataset is closed before its statement changes and opened again afterwards, so the new
    // filter takes effect.
    tblRecurring.Close();
    tblRecurring.SetTransaction(FTransaction);
    // The filter line is built from the switches only, never from typed text.
    tblRecurring.SelectSQL()[8] = FilterLine();
    tblRecurring.Open();
    if (OnCaption)
        OnCaption(Caption());
}

std::vector<TRecurringListRow> TdmRecurrings::List()
{
    std::vector<TRecurringListRow> rows;
    TDataSet& q = tblRecurring;
    // A list that has not been opened gives no rows instead of an error.
    if (!q.Active())
        return rows;
    // The loop below moves the dataset's own cursor, which a window may be showing, so the
    // position is kept and put back at the end. 0 stands for an empty list.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    const auto integer = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TRecurringListRow row;
        row.Id = integer("ID");
        row.RecurringNo = q.FieldByName(QStringLiteral("RECURRINGNO"))->AsString();
        row.Description = q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString();
        row.TransType = integer("TRANSTYPE");
        row.Perioda = integer("PERIODA");
        row.RecurringTotal = integer("RECURRINGTOTAL");
        row.Status = integer("STATUS");
        row.Reference = q.FieldByName(QStringLiteral("Reference"))->AsString();
        row.sType = q.FieldByName(QStringLiteral("sType"))->AsString();
        row.sPerioda = q.FieldByName(QStringLiteral("sPerioda"))->AsString();
        rows.push_back(row);
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    return rows;
}

void TdmRecurrings::DeleteSchedule(int id)
{
    try {
        // Checks, unlinking and both deletes share one transaction apart from the session's, so
        // they take effect together.
        RunInOwnTransaction(FDatabase, [id](TIBSQL& q) {
            // The lowest Seq is the source document's row. It had its document before the schedule
            // existed, so it alone may carry one without blocking the delete.
            const int first = SelectInteger(q, QStringLiteral("select coalesce(min(Seq), 0) from RecurringDetail where Id = ?"), {id});
            // This early test refuses the common case before any lock is taken.
            if (SelectExists(q, QStringLiteral("select Seq from RecurringDetail where (Id = ?) and (Seq > ?) and "
                                               "InvoiceId is not null"),
                             {id, first}))
                throw Exception(Format(RC_CANNOT_DELETE.Text(), {RC_RECURRING.Text(), RC_TRANSACTION.Text()}));
            TPost_Recurring post;
            post.LockForEdit(q, id, true);
            const int document = SelectInteger(
                q, QStringLiteral("select coalesce(InvoiceId, 0) from RecurringDetail where Id = ? and Seq = ?"), {id, first});
            const int type = SelectInteger(q, QStringLiteral("select coalesce(TransType, 0) from Recurring where Id = ?"), {id});
            const QChar kind = type == RecurringType::SalesInvoice ? QLatin1Char('A')
                : type == RecurringType::PurchaseInvoice             ? QLatin1Char('P')
                                                                     : QLatin1Char('_');
            // The source document itself is kept. It is locked first and then unlinked, with -1
            // standing for no schedule, so that it can start a new one later.
            if (document != 0) {
                post.LockTransaction(q, document, kind, false);
                post.SetRecurringID(q, -1, document, kind);
            }
            // Another row may have got a document since the check above: the check is made
            // again under the schedule's lock.
            if (SelectExists(q, QStringLiteral("select Seq from RecurringDetail where (Id = ?) and (Seq > ?) and "
                                               "InvoiceId is not null"),
                             {id, first}))
                throw Exception(Format(RC_CANNOT_DELETE.Text(), {RC_RECURRING.Text(), RC_TRANSACTION.Text()}));
            // The rows go before their header, so no row is left pointing at a schedule that is
            // gone.
            ExecSQLValues(q, QStringLiteral("delete from RecurringDetail where Id = ?"), {id});
            ExecSQLValues(q, QStringLiteral("delete from Recurring where Id = ?"), {id});
        });
    } catch (const EIBError& e) {
        // An open list is read again after a failure too, since the failure may come from a change
        // by another user that it does not show yet.
        if (tblRecurring.Active())
            Refresh();
        // A row of the schedule another user has changed and not committed yet.
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        if (tblRecurring.Active())
            Refresh();
        throw;
    }
    if (tblRecurring.Active())
            Refresh();
}
