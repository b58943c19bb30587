// The journal voucher module: the header as the clerk enters it (a new voucher, its date, bank
// account, rate and number), its checks before it is posted, the bank line and the line numbers.

#include "ledger/JVDM.h"
#include "ledger/JVDMInternal.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "ledger/JVText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <iterator>

namespace {

// Negative amounts come out in parentheses and up to four decimals are shown, so -1234.5 reads
// (1,234.5). HeaderBeforePost uses it for the difference in its out-of-balance message.
QString jvdmAmountText(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), c.Raw(), FormatSettings());
}

} // namespace

// ---- header

void TdmJV::HeaderNewRecord()
{
    // The right to create comes before any mark is reset and before new keys are drawn from the
    // database.
    CheckCreateRight(FRightCreate);
    FMarks.IsNewVoucher = true;
    FMarks.ProposalFromUndoneSave = false;
    FMarks.TotalDebit = FMarks.TotalCredit = FMarks.TotalPrime = FMarks.TypedAmount = Currency();
    // One is the neutral rate until a bank account brings its own; BankAccountChange falls back to
    // the same value.
    FRate = Currency(1);
    FNumberFromBank = false;
    FReconcileSnapshot.clear();
    ReportTotals();
    SetColumnVisible("PERSONNO", false);
    ApplyKindColumns();
    TIBSQL& q = Q(sqlKeys);
    // The new voucher's key and its journal's, the proposed number and the kind's default
    // printed form in one read.
    FPost->SetTemplateKind(FKind);
    const int templateType = FPost->GetTemplateType();
    ReadOneRow(q, QStringLiteral("select (select JVID from GetJVID), (%1), %2, (select GLHistID from GetGLHistID) "
                                    "from RDB$DATABASE")
                         .arg(FNumber->GetNextNumberSQL(), TPostGL::DefaultTemplateColumn()),
                  {templateType, templateType});
    // The four columns are read by position, so the order here must follow the select list above.
    // A null number is passed on as an empty string, and a null template becomes 0, which leaves
    // TEMPLATEID unset further down.
    FJVID = q.Fields(0).AsInteger();
    const QString nextNumber = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString();
    const int templateID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    // The journal's key is only held here. HeaderBeforePost writes it to GLHISTID when a new
    // voucher's header is saved with that field still null.
    FReservedGLHistID = q.Fields(3).AsInteger();
    q.Close();
    SetID(FJVID);
    tblJV.FieldByName(QStringLiteral("JVID"))->SetAsInteger(FJVID);
    tblJVDet.ParamByName(QStringLiteral("JVID")).SetAsInteger(FJVID);
    // The row carries a placeholder built from its own key, such as $#512 for JVID 512, while the
    // proposed number lives in FMarks. HeaderBeforePost recognises exactly this text and lets the
    // row through without its checks, so the two places must build it the same way.
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("$#") + QString::number(FJVID));
    // The three marks start out equal. A later difference between VoucherNo and OpenedNo is how
    // the save tells that the number is no longer the proposed one.
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = TActivityNumber::NextNumberOrDefault(nextNumber);
    ReportVoucherNo();
    {
        // FOpening is held for this assignment alone. The direct call to TransDateChange after the
        // block then fills GLPERIOD and GLYEAR from today's date.
        JvdmGuard opening(FOpening);
        tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(Date());
    }
    TransDateChange();
    tblJV.FieldByName(QStringLiteral("AUTOREVERSED"))->SetAsInteger(0);
    tblJV.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(0);
    tblJV.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("GL"));
    tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"))->SetAsInteger(0);
    // FKind is the index into this array, so its order must stay in step with the values of
    // JVKind.
    static const char* const types[] = {"JV", "PMT", "DPT"};
    tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QString::fromLatin1(types[FKind]));
    if (templateID > 0)
        tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
    if (OnSetTransDateSetFocus)
        OnSetTransDateSetFocus(this);
    if (OnSetMultiCurrChecked)
        OnSetMultiCurrChecked(this, false);
    SetRelationID(QString());
    DoSetCaptionForm(Caption());
}

void TdmJV::HeaderBeforeEdit()
{
    // A new voucher has no earlier stored state to protect, and an edit begun from inside the
    // header's own post must not lock and reload the voucher again.
    if (FMarks.IsNewVoucher || FInHeaderPost)
        return;
    TIBSQL& q = Q();
    // SkipChecks lifts only the period check; the edit right, the lock and the test for another
    // user's change still apply. The date tested is the one the voucher has before this edit
    // changes it.
    if (!SkipChecks)
        CheckTransactionPeriod(q, JVText::DATE_LABEL.Text(), nullptr,
                               tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime(), false);
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    // The lock is taken before looking for another user's change. In the other order a change
    // could slip in between the two steps and be overwritten by this edit.
    LockVoucher();
    // Another user's change: the voucher is shown again as stored and this edit is dropped.
    if (RefreshIfChanged())
        Abort();
    // These marks are read only after the lock and the refresh test, so they describe the voucher
    // as it stands when the edit really begins. OpenedNo is what the save compares the number
    // with.
    FMarks.OpenedNo = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    FMarks.NextSeq = NextSeqFromDatabase();
    TakeReconcileSnapshot();
}

int TdmJV::NextSeqFromDatabase() const
{
    TIBSQL& q = const_cast<TdmJV*>(this)->Q();
    const Variant maxSeq = SelectValue(q, QStringLiteral("select max(SEQ) from JVDET where JVID = ?"), {FJVID});
    // A voucher without lines starts at 0 for a journal voucher, but at 1 for the other kinds,
    // whose SEQ 0 belongs to the bank line that WriteBankLine writes. With lines present the next
    // number is one past the highest, so a maximum of 4 gives 5, and gaps are not filled here.
    if (VarIsNullOrEmpty(maxSeq))
        return FKind == JVKind::JournalVoucher ? 0 : 1;
    return maxSeq.toInt() + 1;
}

void TdmJV::TakeReconcileSnapshot()
{
    FReconcileSnapshot.clear();
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select SEQ, GLACCOUNT, POSTED, RECONCILEID from JVDET where JVID = ?"), {FJVID});
    while (!q.Eof()) {
        // Nulls are flattened on the way in: a null POSTED counts as not posted and a null
        // RECONCILEID as 0, so users of the snapshot need not handle nulls.
        FReconcileSnapshot.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                                      !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1,
                                      q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger()});
        q.Next();
    }
    q.Close();
}

void TdmJV::LockVoucher()
{
    FPost->LockForEdit(Q(), FJVID, true);
}

void TdmJV::EnsureHeaderEditing()
{
    // A header already being inserted or edited is left as it is, so repeated calls are harmless.
    // Starting from browse goes through the dataset's Edit.
    if (tblJV.State() == TDataSetState::dsBrowse)
        tblJV.Edit();
}

void TdmJV::CheckSpecialVoucher()
{
    TIBSQL& q = Q();
    // The opening balance test stands before the SkipChecks return on purpose of order: SkipChecks
    // does not lift it, only AllowOpeningBalanceEdit does.
    if (!AllowOpeningBalanceEdit &&
        SelectExists(q, QStringLiteral("select JVID from DEPTPROJECTOB where JVID = ?"), {FJVID}))
        throw Exception(JVText::EDIT_OPENING_BALANCE.Text());
    if (SkipChecks)
        return;
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    // The depreciation and period-end types are refused whatever their source, while the rollover
    // and project payment types below are refused only when the source is GL. RollOverCorrection
    // opens the rollover type alone.
    if (type == QLatin1String("DPR"))
        throw Exception(JVText::EDIT_DEPRECIATION.Text());
    if (type == QLatin1String("UGL") || type == QLatin1String("MFG") || type == QLatin1String("MF3"))
        throw Exception(JVText::EDIT_PERIOD_END.Text());
    if (source == QLatin1String("GL") && type == QLatin1String("RO") && !RollOverCorrection)
        throw Exception(JVText::EDIT_ROLLOVER.Text());
    if (source == QLatin1String("GL") && type == QLatin1String("PRJ"))
        throw Exception(JVText::EDIT_PROJECT_PAYMENT.Text());
}

void TdmJV::TransDateChange()
{
    TField* date = tblJV.FieldByName(QStringLiteral("TRANSDATE"));
    // The type tests concern a user changing the date of a stored voucher. While a voucher is
    // opened or newly made they are passed over, but the period fields at the end are still set.
    if (!FOpening && !FMarks.IsNewVoucher && !SkipChecks) {
        const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
        if (type == QLatin1String("DPR"))
            throw Exception(JVText::EDIT_DEPRECIATION.Text());
        if (type == QLatin1String("UGL") || type == QLatin1String("MFG") || type == QLatin1String("MF3"))
            throw Exception(JVText::EDIT_PERIOD_END.Text());
        // A rollover voucher may not be dated before the sheet it is tied to. With a sheet date of
        // 15 March, 14 March is refused and 15 March is accepted; no matching row, or a null sheet
        // date, sets no limit.
        if (type == QLatin1String("RO") && !date->IsNull()) {
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select SheetDate from MFShtRO inner join MFSht on MFSht.MFID = MfShtRO.MFID "
                                            "where ROReffID = ? and ROType = 1"),
                          {FJVID});
            const bool found = !q.Eof() && !q.Fields(0).IsNull();
            const TDateTime sheetDate = found ? q.Fields(0).AsDateTime() : TDateTime();
            // The result is copied out and the query closed before the comparison, so the
            // exception does not leave the shared query open.
            q.Close();
            if (found && date->AsDateTime() < sheetDate)
                throw Exception(Format(JVText::ROLLOVER_DATE.Text(),
                                       {FormatDateTime(QStringLiteral("dd mmm yyyy"), sheetDate)}));
        }
    }
    // An emptied date leaves GLPERIOD and GLYEAR at their former values; HeaderBeforePost refuses
    // an empty date when an edited header is saved.
    if (date->IsNull())
        return;
    int year, month, day;
    DecodeDate(date->AsDateTime(), year, month, day);
    // The period is simply the calendar month, so 15 March 2024 gives period 3 of year 2024.
    tblJV.FieldByName(QStringLiteral("GLPERIOD"))->SetAsInteger(month);
    tblJV.FieldByName(QStringLiteral("GLYEAR"))->SetAsInteger(year);
}

void TdmJV::BankAccountChange()
{
    if (FOpening || FKind == JVKind::JournalVoucher)
        return;
    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    TIBSQL& q = Q();
    // The outer join keeps the account's row even when it has no currency, so both fields then
    // become null through the first branch. The second branch serves an account that is empty or
    // not found.
    ExecSQLValues(q, QStringLiteral("select g.CurrencyID, c.ExchangeRateType from GLACCNT g left outer join Currency c "
                                    "on g.CurrencyId = c.CurrencyId where GLAccount = ?"),
                  {account});
    if (!q.Eof()) {
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(q.Fields(0).IsNull() ? VarNull() : Variant(q.Fields(0).AsInteger()));
        tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(q.Fields(1).IsNull() ? VarNull() : Variant(q.Fields(1).AsInteger()));
    } else {
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->Clear();
        tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->Clear();
    }
    q.Close();
    const Currency rate = account.isEmpty() ? Currency()
                                            : SelectCurrency(q, QStringLiteral("select c.ExchangeRate from Currency c, GLAccnt a "
                                                                               "where a.CurrencyID = c.CurrencyID and a.GLAccount = ?"),
                                                             {account});
    // A zero rate is replaced by 1, since a zero rate would be refused when the header is saved.
    // FRate is assigned directly and not through SetRate, so this line does not reconvert the
    // voucher's lines; the event follows once the new rate is in place.
    FRate = rate == Currency() ? Currency(1) : rate;
    if (OnSetRateCurr)
        OnSetRateCurr(this);
    // Only a new voucher takes its number from the bank account. DefaultNo is left untouched here
    // so that it can be restored: with a default of 1001, a bank that proposes its own number
    // replaces it, and moving on to a bank that proposes none brings 1001 back.
    if (FMarks.IsNewVoucher && NumberByBankAccount && !account.isEmpty()) {
        FBankNumber = FNumber->GetBankNextNumber(&q, account);
        if (!FBankNumber.isEmpty()) {
            FMarks.VoucherNo = FBankNumber;
            FNumberFromBank = true;
        } else {
            FMarks.VoucherNo = FMarks.DefaultNo;
            FNumberFromBank = false;
        }
    } else {
        FMarks.VoucherNo = FMarks.DefaultNo;
        FNumberFromBank = false;
    }
    ReportVoucherNo();
}

void TdmJV::BankAccountValidate()
{
    if (FKind == JVKind::JournalVoucher)
        return;
    TField* f = tblJV.FieldByName(QStringLiteral("GLACCOUNT"));
    // The value still being entered is checked, not the one the field already holds. An empty
    // entry passes here, and HeaderBeforePost requires the account at save time.
    const QString account = f->ValidatingValue().toString();
    if (account.isEmpty())
        return;
    TIBSQL& q = Q();
    // The bank list is reopened so that the search runs on freshly read accounts.
    qryBank.Close();
    qryBank.Open();
    if (qryBank.Locate(QStringLiteral("GLACCOUNT"), Variant(account))) {
        if (!SelectGLAccount(q, account))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
        const int suspended = q.FieldByName(QStringLiteral("SUSPENDED")).IsNull() ? 0 : q.FieldByName(QStringLiteral("SUSPENDED")).AsInteger();
        const int type = q.FieldByName(QStringLiteral("ACCOUNTTYPE")).AsInteger();
        // Both values are copied out before the query is closed, because the same query object is
        // handed to CheckAccountNotParent below.
        q.Close();
        if (suspended == 1)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {account}));
        if (type != 7)
            throw Exception(Format(JVText::WRONG_BANK_TYPE.Text(), {account}));
        FPost->CheckAccountNotParent(q, account);
        return;
    }
    // The account is not in the bank list, so this only chooses the message: an account that
    // exists under any letter case is of the wrong type, otherwise it is reported as not found.
    if (SelectExists(q, QStringLiteral("select GLAccount from GLAccnt where Upper(GLAccount) = ?"), {account.toUpper()}))
        throw Exception(Format(JVText::WRONG_BANK_TYPE.Text(), {account}));
    throw Exception(Format(JVText::NOT_FOUND.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
}

void TdmJV::SetRate(Currency value)
{
    // The rate is kept even when nothing is recalculated. Lines are reconverted only for a payment
    // or deposit whose header is being edited and which has lines.
    FRate = value;
    if (FKind == JVKind::JournalVoucher || !jvdmEditing(tblJV) || tblJVDet.IsEmpty())
        return;
    const Variant bankCurrency = tblJV.FieldByName(QStringLiteral("CURRENCYID"))->Value();
    const int rateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
    // A line still being edited is settled first, so the walk below starts from browse state and
    // the bookmark marks a settled row.
    tblJVDet.CheckBrowseMode();
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    try {
        const bool keep = UpdateChange;
        UpdateChange = false;
        tblJVDet.First();
        while (!tblJVDet.Eof()) {
            // Only lines in the bank account's own currency follow the header's rate; lines in
            // another currency keep theirs, and with no bank currency no line changes.
            if (!VarIsNullOrEmpty(bankCurrency) &&
                tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == bankCurrency.toInt()) {
                tblJVDet.Edit();
                const Currency prime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
                // The base amount is worked out afresh from PRIMEAMOUNT and never from the old
                // GLAMOUNT, so changing the rate several times does not pile up rounding
                // differences.
                tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(ConvertAmount(prime, FRate, rateType));
                tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(FRate);
                tblJVDet.Post();
            }
            tblJVDet.Next();
        }
        UpdateChange = keep;
    } catch (...) {
        UpdateChange = true;
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
}

void TdmJV::SetVoucherNo(const QString& number)
{
    FMarks.VoucherNo = number;
    // While the number came from the bank account, typing over it leaves DefaultNo alone, so
    // BankAccountChange can still return to the ordinary number.
    if (!FNumberFromBank)
        FMarks.DefaultNo = number;
}

QString TdmJV::SharedNumberSQL() const
{
    // The numbers a voucher shares its numbering with, other than its own row.
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    // Payments are numbered among GL payments and deposits among GL deposits, so a payment and a
    // deposit may both be number 15. All other types share one range. Both statements take the
    // same two parameters, the voucher's key and then the number, which CheckNumberUnique relies
    // on.
    if (type == QLatin1String("PMT") || type == QLatin1String("DPT"))
        return QStringLiteral("select JVNumber from JV where JVID <> ? and JVNumber = ? and Source in ('GL') and "
                              "Transtype in ('%1')").arg(type);
    return QStringLiteral("select JVNumber from JV where JVID <> ? and JVNumber = ? and Source in ('PE','GL','FA') and "
                          "Transtype in ('JV','UGL','MFG','MF3','RO','DPR','PRJ')");
}

void TdmJV::CheckNumberUnique(bool withPeriod, TPeriodCheck& period)
{
    TIBSQL& q = Q();
    const QString sql = SharedNumberSQL();
    // Whether such a row exists, in one call; a save's period check and whether it moves the
    // company's default period come with it.
    const TDateTime date = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    // The values must follow the order of the question marks in the assembled select: key and
    // number for the exists test, then the period check, then the default period.
    QList<QVariant> values{FJVID, FMarks.VoucherNo};
    QString columns = QStringLiteral("iif(exists(%1), 1, 0)").arg(sql);
    if (withPeriod) {
        columns += QStringLiteral(", %1, %2").arg(PeriodCheckColumns(), DefaultPeriodMovesColumn());
        values << PeriodCheckValues(date) << DefaultPeriodMoveValues(date);
    }
    bool taken = false;
    try {
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(columns), values);
        taken = q.Fields(0).AsInteger() != 0;
        if (withPeriod) {
            // Column 0 is the exists flag, the period check takes columns 1 to 3 and the default
            // period flag is column 4. A change in the number of columns PeriodCheckColumns
            // returns would shift that last index.
            period = PeriodCheckOf(q, 1);
            FDefaultPeriodMoves = q.Fields(4).AsInteger() != 0;
        }
        q.Close();
    } catch (...) {
        q.Close();
        throw;
    }
    if (!taken)
        return;
    // A clash is settled silently only for a new voucher whose number still equals OpenedNo. If
    // two clerks were both offered 1042 and the other saved first, this one moves to a free
    // number; a changed number or a stored voucher gets the error instead.
    const bool userChanged = FMarks.VoucherNo != FMarks.OpenedNo;
    if (userChanged || !FMarks.IsNewVoucher)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FMarks.VoucherNo + QLatin1Char('\'')}));
    // A new voucher with its automatic number: the next free one.
    const QString next = FNumber->FindFreeNumber(&q, FMarks.VoucherNo, FJVID);
    // Getting the same number back means no other was found, so the clash is reported after all.
    if (next == FMarks.VoucherNo)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FMarks.VoucherNo + QLatin1Char('\'')}));
    // All three marks move together, so the replacement still counts as the automatic number and
    // HeaderBeforePost does not take it for a typed one.
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = next;
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(next);
    ReportVoucherNo();
}

void TdmJV::HeaderBeforePost()
{
    TField* number = tblJV.FieldByName(QStringLiteral("JVNUMBER"));
    // The automatic first post of a new voucher when its first line is posted.
    if (number->AsString() == QStringLiteral("$#") + QString::number(FJVID))
        return;
    // A number of blanks only counts as empty. As with the other checks here, the focus event is
    // raised before the exception so that the clerk lands on the field at fault.
    if (number->AsString().trimmed().isEmpty()) {
        if (OnSetJVNumberSetFocus)
            OnSetJVNumberSetFocus(this);
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {S_VOUCHERNO.Text()}));
    }
    if (FKind != JVKind::JournalVoucher && tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty()) {
        if (OnSetBankAccount)
            OnSetBankAccount(this);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {JVText::CASH_BANK.Text()}));
    }
    // CheckNumberUnique works on the mark and not on the field, so the field's number has to be
    // copied over first.
    FMarks.VoucherNo = number->AsString();
    const bool checkPeriod = tblJV.State() == TDataSetState::dsEdit && !SkipChecks;
    TPeriodCheck period;
    CheckNumberUnique(checkPeriod, period);
    // This is set after the uniqueness check because that call may replace both numbers; a
    // renumbered voucher must not look as if its number had been typed.
    FNumberTyped = FMarks.VoucherNo != FMarks.OpenedNo;
    // Inserting a header ends here. The balance, the bank line, the line numbers and the journal's
    // key are dealt with only when an already inserted header is saved from edit state.
    if (tblJV.State() != TDataSetState::dsEdit)
        return;
    // The period result was read together with the number check but is applied only now, so a
    // number clash is reported ahead of a period problem.
    if (checkPeriod)
        ApplyPeriodCheck(period, JVText::DATE_LABEL.Text(), nullptr, false);
    TIBSQL& q = Q();
    Currency difference;
    if (FKind == JVKind::JournalVoucher) {
        // Credits are held as negative amounts, so the two totals are added: 500 debit and -500
        // credit give 0.
        difference = FMarks.TotalDebit + FMarks.TotalCredit;
    } else {
        // For a payment or deposit the lines must add up to the amount typed in the header: lines
        // of 300 and 200 balance a typed 500. The rate is tested here too, before WriteBankLine
        // converts with it.
        difference = FMarks.TotalPrime - FMarks.TypedAmount;
        if (FRate == Currency()) {
            if (OnsetFocusRate)
                OnsetFocusRate(this);
            throw Exception(JVText::RATE_CANNOT_BE_ZERO.Text());
        }
    }
    // A difference up to and including the rounding limit passes, in either direction.
    if (jvdmAbs(difference) > JournalBalance::VoucherRoundingLimit) {
        if (OnDBGridSetFocus)
            OnDBGridSetFocus(this);
        throw Exception(Format(JVText::OUT_OF_BALANCE.Text(), {jvdmAmountText(difference)}));
    }
    if (tblJV.FieldByName(QStringLiteral("TRANSDATE"))->IsNull()) {
        if (OnSetTransDateSetFocus)
            OnSetTransDateSetFocus(this);
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {JVText::DATE_LABEL.Text()}));
    }
    // Lines are written or renumbered only once every check above has passed. Payments and
    // deposits keep their line numbers and get their bank line at SEQ 0; journal vouchers have no
    // such line and are numbered from 0.
    if (FKind != JVKind::JournalVoucher)
        WriteBankLine();
    else
        RenumberLines();
    // A voucher that already has a journal key keeps it, so saving again stays with the same
    // journal.
    if (tblJV.FieldByName(QStringLiteral("GLHISTID"))->IsNull()) {
        // The journal's key taken when the voucher was made, else a new one.
        const int glHistID = FMarks.IsNewVoucher && FReservedGLHistID > 0
                                 ? FReservedGLHistID
                                 : SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
        tblJV.FieldByName(QStringLiteral("GLHISTID"))->SetAsInteger(glHistID);
    }
    TField* locked = tblJV.FieldByName(QStringLiteral("LOCKED_TIME"));
    const TDateTime date = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    // The date only ever moves forward: with 10 March stored, a voucher date of 5 March changes
    // nothing, while 20 March replaces it.
    if (locked->IsNull() || date > locked->AsDateTime())
        locked->SetAsDateTime(date);
}

void TdmJV::WriteBankLine()
{
    TIBSQL& q = Q();
    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    const int rateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
    // Money leaves the bank with a payment, so a typed 500 is written as -500 there and as 500 for
    // a deposit. The base amount takes its sign from this value.
    const Currency prime = FKind == JVKind::Payment ? -FMarks.TypedAmount : FMarks.TypedAmount;
    const Currency base = ConvertAmount(prime, FRate, rateType);
    try {
        // The bank line is always the row with SEQ 0, updated if it exists and inserted otherwise,
        // so saving repeatedly does not add a second one.
        if (SelectExists(q, QStringLiteral("select 1 from JVDET where JVID = ? and SEQ = 0"), {FJVID}))
            // A bank line a reconciliation cleared stays cleared in it while it stays on that
            // reconciliation's account; moved to another bank it is cleared nowhere (the flags
            // are set from the account as stored, before it is written).
            ExecSQLValues(q, QStringLiteral("update JVDET set POSTED = iif(GLACCOUNT = ?, POSTED, 0), "
                                            "RECONCILEID = iif(GLACCOUNT = ?, RECONCILEID, null), GLACCOUNT = ?, "
                                            "RATE = ?, PRIMEAMOUNT = ?, GLAMOUNT = ? where JVID = ? and SEQ = 0"),
                          {account, account, account, QVariant::fromValue(FRate), QVariant::fromValue(prime),
                           QVariant::fromValue(base), FJVID});
        else
            ExecSQLValues(q, QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) "
                                            "values (?, 0, ?, ?, ?, ?, 0)"),
                          {FJVID, account, QVariant::fromValue(base), QVariant::fromValue(FRate), QVariant::fromValue(prime)});
    } catch (const Exception& e) {
        // Only a lock conflict on this foreign key is turned into a message that another user is
        // editing the account; every other error goes on unchanged.
        if (IsLockConflictError(e) && e.Message().contains(QLatin1String("FKGLACCOUNT9")))
            throw Exception(FormatEditedByOtherMsg(STR_ACCOUNT.Text(), account));
        throw;
    }
}

bool TdmJV::HeldLinesNumbered()
{
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    bool numbered = true;
    int expected = 0;
    try {
        // The walk follows the dataset's own order and stops at the first number out of step: 0,
        // 1, 3 fails on the third line. An empty set counts as numbered. The cursor is put back
        // whether or not the walk fails.
        for (tblJVDet.First(); !tblJVDet.Eof() && numbered; tblJVDet.Next())
            numbered = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() == expected++;
    } catch (...) {
        if (tblJVDet.BookmarkValid(mark))
            tblJVDet.GotoBookmark(mark);
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
    return numbered;
}

void TdmJV::RenumberLines()
{
    // A new voucher saved in the module's own transaction: its stored lines are those the
    // lines' dataset holds (every line is written through it, and no other user can reach them
    // before this save commits). Numbered without a gap there, they are so stored, and nothing
    // is read.
    if (FMarks.IsNewVoucher && !OutsideTransaction() && tblJVDet.State() == TDataSetState::dsBrowse &&
        HeldLinesNumbered()) {
        FLinesHeldAsStored = true;
        return;
    }
    TIBSQL& q = Q();
    // Lines numbered 0, 1, 2 ... without a gap (the usual case: none was deleted) are seen in
    // one row; only a voucher with gaps has its numbers read one by one.
    ReadOneRow(q, QStringLiteral("select count(*), min(SEQ), max(SEQ) from JVDET where JVID = ?"), {FJVID});
    const int lineCount = q.Fields(0).AsInteger();
    // With distinct numbers, a lowest of 0 and a highest of count minus one leave no room for a
    // gap: four lines from 0 to 3 pass, while 0, 1, 3 has three lines and a highest of 3, not 2.
    // The count is tested first because min and max are null without lines.
    const bool numbered = lineCount == 0 || (q.Fields(1).AsInteger() == 0 && q.Fields(2).AsInteger() == lineCount - 1);
    q.Close();
    // Only a new voucher's lines are surely what the module holds: no other user can reach them
    // before this save commits. A stored voucher's lines may have been changed by another user
    // whose change the module has not heard of yet; its save reads them back.
    FLinesHeldAsStored = FMarks.IsNewVoucher && numbered && lineCount == tblJVDet.RecordCount() &&
                         tblJVDet.State() == TDataSetState::dsBrowse;
    if (numbered)
        return;
    // The numbers are collected before any is changed, since the same query object runs the
    // updates. For 0, 2, 5 the first line stays, 2 becomes 1 and then 5 becomes 2; going upwards
    // is what keeps each target number free.
    std::vector<int> seqs;
    ExecSQLValues(q, QStringLiteral("select SEQ from JVDET where JVID = ? order by SEQ"), {FJVID});
    while (!q.Eof()) {
        seqs.push_back(q.Fields(0).AsInteger());
        q.Next();
    }
    q.Close();
    bool gaps = false;
    for (size_t i = 0; i < seqs.size(); ++i)
        gaps = gaps || seqs[i] != int(i);
    if (!gaps)
        return;
    // Lines move to 0, 1, 2 ... in their order; a line only ever moves down, to a number the
    // lines before it have left free.
    for (size_t i = 0; i < seqs.size(); ++i)
        if (seqs[i] != int(i))
            ExecSQLValues(q, QStringLiteral("update JVDET set SEQ = ? where JVID = ? and SEQ = ?"), {int(i), FJVID, seqs[i]});
}

void TdmJV::HeaderPostError(EDatabaseError& e, TDataAction& action)
{
    // Only a duplicate key is handled here; for other errors the action stays as the caller set
    // it.
    if (FNumber->IsUniqueKeyError(e.Message())) {
        // A copy is passed, so OpenedNo itself changes only if the post is to be retried.
        QString remembered = FMarks.OpenedNo;
        FNumber->HandlePostError(&Q(), remembered, &tblJV, action, e, FMarks.IsNewVoucher, false, false,
                                 FKind != JVKind::JournalVoucher && FNumberFromBank,
                                 tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString());
        if (action == TDataAction::daRetry) {
            // On a retry the header's number is taken into all three marks, so the repeated
            // HeaderBeforePost sees it as the unchanged number and not as a typed one.
            FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            ReportVoucherNo();
        }
    }
}
