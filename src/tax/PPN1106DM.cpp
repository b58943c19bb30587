// The VAT return module: its records, the lifecycle of a return (new, open, save, navigate),
// the period checks and corrections, the options packed into LAMPIRAN and LAMPIRANBM, the
// carried-forward overpayments and the totals read from the database.

#include "tax/PPN1106DM.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/ExactAmount.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/TaxText.h"

#include <QtCore/QDate>

namespace PRS = ProjectResourceString;

namespace {

// The bare name is the event Connect subscribes to first. ReturnEventName appends the return's ID
// to it, so the return with ID 42 listens for PPN_110642. RegisterReturnEvent tells the two kinds
// apart by length, so a per-return name has to stay longer than this base.
const QString EventBase = QStringLiteral("PPN_1106");

const char* const MonthNames[12] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                    "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

// Months count from 1, so 3 gives "Maret". A number outside 1 to 12, such as the 0 that an empty
// period column reads as, gives an empty string instead of reading past the array; the callers put
// the result into messages and notes.
QString MonthName(int month)
{
    return month >= 1 && month <= 12 ? QString::fromLatin1(MonthNames[month - 1]) : QString();
}

// The column lists are written as adjacent string literals that the language joins into one text.
// Each piece therefore needs its trailing blank, or the last name of one line and the first of the
// next would merge into one unknown column. Doubled blanks do no harm because empty parts are
// skipped.
QStringList Split(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Money columns of the header: every one not listed as text, date or integer below.
const QStringList& HeaderTextColumns()
{
    // Built once, at the first call. SetHeaderValue turns a value into Currency when its column is
    // in none of the three lists, so a new text, date or integer column of the header has to be
    // entered in its list or it will be treated as money.
    static const QStringList c = Split("PPNNO NPWP JENISUSAHA AREACODE PHONENO HPNO CITY NAMA JABATAN NTPPKURANGBAYAR "
                                       "NTPPPEMBETULAN BUILDNTPP NTTPKURANGBAYARBM DATALAMPIRANKE2 PKPNAME ADDRESS NPPKP "
                                       "POSTCODE MEREKUSAHA LICENSENO KLU BRANCHCODE LAMPIRAN SEPARATORTAX");
    return c;
}

const QStringList& HeaderDateColumns()
{
    static const QStringList c = Split("PPNDATE TGLKURANGBAYAR TGLPEMBETULAN BUILDDATE TGLKURANGBAYARBM PKPDATE "
                                       "LICENSEDATE ASSETDATE");
    return c;
}

const QStringList& HeaderIntColumns()
{
    static const QStringList c = Split("ID FROMPERIOD TOPERIOD PPNYEAR PEMBETULAN TIPEPKP ISUSEROLEIN1 WAJIBPAJAK "
                                       "TIPELEBIHBAYAR TIPERESTITUSI TIPEKRITERIARESTITUSI LAMPIRANKE1 LAMPIRANKE2 "
                                       "NEWNAME NEWADDRESS NEWPHONENO NEWUSAHA LEMBARRESTITUSI LEMBARSPP");
    return c;
}

// A null field stays a null Variant instead of becoming the zero or empty text of its type, so the
// record can tell "not filled in" from 0 and writes null back when it is posted.
Variant ReadField(const TIBSQLField& f)
{
    return f.IsNull() ? VarNull() : f.AsVariant();
}

// The row of the statement into the record (every column by its name).
void ReadRecord(const TIBSQL& q, TPPNRecord& record)
{
    // Keys are stored in upper case because TPPNRecord::Get looks them up that way. DataState is
    // left alone: callers that keep the record set it themselves, while those that read a row just
    // to copy from it don't need it.
    record.Values.clear();
    for (int i = 0; i < q.FieldCount(); ++i)
        record.Values[q.Fields(i).Name().toUpper()] = ReadField(q.Fields(i));
    // The copy holds the row as the database has it. PostRecord takes the key for its update from
    // here, so the row is found again even when the key among the current values has changed.
    record.Saved = record.Values;
}

// A value as the column's type stores it: money as Currency, integers as int, dates as dates.
Variant Normalised(const QString& column, const Variant& v)
{
    // Null is settled first so that the text branch can't turn it into an empty string. Numbers
    // pass through as they came; SetHeaderValue converts them to int or Currency after this call,
    // once it has applied the sign rule for returned goods.
    if (VarIsNullOrEmpty(v))
        return VarNull();
    if (HeaderTextColumns().contains(column))
        return v.toString();
    if (HeaderDateColumns().contains(column) || column == QLatin1String("PERIODEKOMPENSASI") ||
        column == QLatin1String("TGLGAGAL"))
        return v;
    return v;
}

// rate % of amount, rounded once to four places, ties to even.
Currency PercentOf(Currency rate, Currency amount)
{
    // Both factors carry the scale of Currency, so the product is divided by the scale once and by
    // 100 for the percentage. With four places, 10 % of 1234.5678 is 100000 * 12345678 / 1000000 =
    // 1234567.8, rounded to 1234568, which is 123.4568. A tie goes to the even neighbour: 10 % of
    // 0.0005 gives 0 and 10 % of 0.0015 gives 0.0002.
    return RawRatio({rate.Raw(), amount.Raw()}, {100, Currency::Scale}, TRounding::HalfEven);
}

// Null counts as zero, so sums need no null checks of their own. A Currency is taken as it is; a
// value of another type is read through its text.
Currency CurOf(const Variant& v)
{
    if (VarIsNullOrEmpty(v))
        return Currency();
    if (VarIsCurrency(v))
        return v.value<Currency>();
    return Currency::FromString(v.toString());
}

} // namespace

// ---- TTaxTotal

const QStringList& TTaxTotal::YearToDateNames()
{
    // These are the aliases that the statements of LoadYearToDateTotals give their sums. The
    // capitals differ in places, for example TotExportTax1 here and TotEXPORTTAX1 there, which
    // doesn't matter to YearToDate because it looks names up in upper case.
    static const QStringList n = Split(
        "TotDppPakai TotExportTax1 TotDPPReturBebas TotReturExport TotPpnTdkTerutang TotPihakLain TotDppBebas "
        "TotDPPPemungut TotDPPReturLain TotExportNonLC TotTarifEfektif TotDppTunda TotRETURTDKTERUTANG "
        "TotITEMAMOUNTIN1 TotSERVICEAMOUNTIN1 TotAMOUNTTAXIN1 TotAMOUNTTAXOUT1 TotAMOUNTOTHERIN1 TotReturA1 "
        "TotTaxReturB1 TotTaxImpor TotTaxImporMTS TotTaxNonSSP TotTaxBapeksta TotTaxDN TotTaxDNMTS TotTaxSSP "
        "TotEXPORTTAXOUT2 TotPPNRate8A1 TotPPNRate3A3 TotPPNRate1A3 TotPPNRate1A1 TotEXPORTBM2 TotPPNRate8A3 "
        "TotPPNRate4A1 TotPPNRate4A3 TotPPNRate3A1 TotPPNRate2A1 TotPPNRate2A3 TotDPPA2 TotDPPRetur TotDPPRate8A1 "
        "TotDPPRate8A3 TotPPNRetur TotPPNRate4B1 TotPPNRate1B1 TotPPNRate2B1 TotPPNRate3B1 TotPPNRate8B1 TotPPNSSP "
        "TotPPNNonSSP TotPPNRate5A3 TotPPNRate7A3 TotPPNRate6A3 TotPPNRate5A1 TotPPNRate7A1 TotPPNRate6A1 "
        "TotPPNRate5B1 TotPPNRate7B1 TotPPNRate6B1");
    return n;
}

// A name that was not loaded gives zero, the same as a sum that really is zero. A misspelled name,
// or totals that are switched off, therefore show up as 0 and not as an error.
Currency TTaxTotal::YearToDate(const QString& name) const
{
    const auto it = FYearToDate.find(name.toUpper());
    return it == FYearToDate.end() ? Currency() : it->second;
}

void TTaxTotal::Reset1106()
{
    DPPPihakLain = DPPTunda = DPPBebas = DPPPemungut = PPnBMPihakLain = PPNBebas = DPPType10To12 = PPNTunda =
        PPNPemungut = PPNMasukan = Currency();
    FPPNPihakLain = Currency();
}

// Called whenever a header has been opened, so the bases of the return shown before can't leak
// into the next one. LoadReturnData sets them again when it prepares a new correction.
void TTaxTotal::ClearPayableBases()
{
    PPnBMPayableBase = Currency();
    PPNPayableBase = Currency();
}

void TTaxTotal::ResetYearToDate() { FYearToDate.clear(); }

// ---- records

Variant TPPNRecord::Get(const QString& column) const
{
    // A column that is not in the record reads as null, just like one the database holds as null.
    // The typed readers build on this, so a misspelled column name gives 0, an empty text or an
    // empty date without any error.
    const auto it = Values.find(column.toUpper());
    return it == Values.end() ? VarNull() : it->second;
}

int TPPNRecord::Int(const QString& column) const
{
    const Variant v = Get(column);
    return VarIsNullOrEmpty(v) ? 0 : v.toInt();
}

Currency TPPNRecord::Cur(const QString& column) const { return CurOf(Get(column)); }

QString TPPNRecord::Text(const QString& column) const
{
    const Variant v = Get(column);
    return VarIsNullOrEmpty(v) ? QString() : v.toString();
}

// The value may be a date or a plain day number, and both are accepted. Null gives a default
// TDateTime, which callers such as PeriodKompensasi recognise by testing Value() > 0.
TDateTime TPPNRecord::Date(const QString& column) const
{
    const Variant v = Get(column);
    if (VarIsNullOrEmpty(v))
        return TDateTime();
    return VarIsDateTime(v) ? v.value<TDateTime>() : TDateTime(v.toDouble());
}

bool TPPNRecord::IsNull(const QString& column) const { return VarIsNullOrEmpty(Get(column)); }

int TPPNList::Find(const QString& id) const
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].strInvoiceId == id)
            return int(i);
    return -1;
}

// Rows that are invoices are passed over, so whatever their ReturId holds can't match. The result
// is an index into Rows and is good until the list is loaded again; -1 means not found.
int TPPNList::FindReturn(int returId) const
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (!Rows[i].IsInvoice && Rows[i].ReturId == returId)
            return int(i);
    return -1;
}

// ---- columns

const QStringList& TdmPPN1106::HeaderColumns()
{
    // PostRecord builds its insert and update from this list, so a column missing here is still
    // read by the select of OpenHeader but not written back. ISVALID is left out on purpose: it is
    // computed in that select and in CheckPeriod and is no column of the table.
    static const QStringList c = Split(
        "ID PPNNO PPNDATE FROMPERIOD TOPERIOD PPNYEAR PEMBETULAN NPWP JENISUSAHA AREACODE PHONENO HPNO CITY NAMA "
        "JABATAN TIPEPKP EXPORTTAX1 AMOUNTTAXOUT1 ISUSEROLEIN1 ITEMRATEIN1 ITEMAMOUNTIN1 SERVICERATEIN1 "
        "SERVICEAMOUNTIN1 AMOUNTBEFOREIN1 AMOUNTTAXIN1 AMOUNTOTHERIN1 EXPORTTAXOUT2 AMOUNTTAXOUT2 PEMBETULANOUT2 "
        "WAJIBPAJAK TGLKURANGBAYAR NTPPKURANGBAYAR JUMLAHPEMBETULAN TGLPEMBETULAN NTPPPEMBETULAN TIPELEBIHBAYAR "
        "TIPERESTITUSI TIPEKRITERIARESTITUSI BUILDAMOUNT BUILDPPN BUILDDATE BUILDNTPP TGLKURANGBAYARBM "
        "NTTPKURANGBAYARBM LAMPIRANKE1 LAMPIRANKE2 DATALAMPIRANKE2 PPNTDKTERUTANG RETURTDKTERUTANG PKPNAME ADDRESS "
        "NPPKP PKPDATE POSTCODE MEREKUSAHA LICENSENO LICENSEDATE KLU BRANCHCODE NEWNAME NEWADDRESS NEWPHONENO "
        "NEWUSAHA EXPORTNONLC PIHAKLAIN RATETARIFEFEKTIF TARIFEFEKTIF DPPPAKAI RETUREXPORT DPPTUNDA DPPBEBAS "
        "DPPRETURBEBAS DPPPEMUNGUT DPPRETURLAIN ASSETAMOUNT ASSETPPN ASSETDATE LAMPIRAN LEMBARRESTITUSI LEMBARSPP "
        "SPPAMOUNT SEPARATORTAX");
    return c;
}

const QStringList& TdmPPN1106::DetailColumns()
{
    static const QStringList c = Split(
        "ID BARANGMODAL1 BARANGMODAL2 DPPPM1 DPPPM2 RATEPM3 DPPPM3 EXPORTBM2 LAMPIRANBM LEMBARSPPBM SPPAMOUNTBM "
        "NOTESBM NOTESKOMPENSASI PAIDAMOUNTBM SETORMUKABM PERIODEKOMPENSASI DPPDIGUNGGUNG PPNDIGUNGGUNG "
        "PPNBMDIGUNGGUNG PPNGAGAL TGLGAGAL NTTPGAGAL LEMBARPPN LEMBARPPNBM");
    return c;
}

const QStringList& TdmPPN1106::OpeningBalanceColumns()
{
    // Apart from PPNYEAR, which is the key, these columns are handled as money: OpenOpeningBalance
    // fills them with a Currency zero and PostOpeningBalance casts them to numeric(18,4). A column
    // of another type would need its own treatment in both places.
    static const QStringList c = Split(
        "PPNYEAR EXPORTTAX1 EXPORTNONLC RETUREXPORT DPPTUNDA DPPBEBAS DPPRETURBEBAS DPPPEMUNGUT PIHAKLAIN DPPPAKAI "
        "TARIFEFEKTIF DPPRETURLAIN PPNTDKTERUTANG RETURTDKTERUTANG PPNRETUR PPNSSP1 PPNSSP2 AMOUNTTAXOUT1 PPNIMPOR "
        "PPNDLMNEGERI PPNDLMNEGERIMTS PPNRETURIN LAIN2 NORMAHITUNG BAPEKSTA PPNPM PPNIMPORMTS PPNTDKKREDIT");
    return c;
}

const QStringList& TdmPPN1106::OpeningBalanceBMColumns()
{
    static const QStringList c = Split(
        "PPNYEAR DPPEKSPORLC DPPEKSPORNONLC DPPA3_10 DPPA3_20 DPPA3_30 DPPA3_40 DPPA3_50 DPPA3_60 DPPA3_75 DPPA3_XX "
        "DPPA1_10 DPPA1_20 DPPA1_30 DPPA1_40 DPPA1_50 DPPA1_60 DPPA1_75 DPPA1_XX DPPA2 DPPRETUR PPNRETUR PPNSSP "
        "PPNNONSSP PPNIN10 PPNIN20 PPNIN30 PPNIN40 PPNIN50 PPNIN60 PPNIN75 PPNINXX PPNOUTXX");
    return c;
}

// ---- creation and connection

TdmPPN1106::TdmPPN1106(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userId, int recordId,
                       int correctedId)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FUserID(userId),
      FRecordID(recordId), FCorrectedID(correctedId)
{
    FNumbering = std::make_unique<TActivityNumber_PPN1106>();
    // A drawn number another user took meanwhile gives way to the next free one; the question goes
    // out through the module's event.
    FNumbering->OnConfirmChange = [this](void*, const QString& oldNumber, const QString& newNumber) {
        // Without a handler the change of number is accepted, so a save that nobody watches goes
        // on with the next free number instead of stopping.
        bool answer = true;
        if (OnGetContinueSave)
            OnGetContinueSave(this,
                              Format(PRS::MSG_CONFIRM_NUMBERCHANGE,
                                     {QString(TaxText::PPN_NUMBER_WORD) + QStringLiteral(" '") + oldNumber +
                                          QStringLiteral("'"),
                                      QStringLiteral("'") + newNumber + QStringLiteral("'")}),
                              answer);
        return answer;
    };
    // A caller that passes its transaction keeps control of it and of its isolation. Otherwise the
    // module owns one, and FOwnTransaction then also decides whether Connect listens for events
    // and whether the destructor rolls back.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        // Read committed lets checks made during the save see returns that other users have
        // committed since this one was opened. With nowait a row held by somebody else fails at
        // once instead of blocking the program, and SaveDocumentRow turns that failure into a
        // question.
        FOwnTransaction->SetParams(
            {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FTransaction = FOwnTransaction.get();
    }
    // The dates the return shows and the files it writes carry English month and day names.
    SetEnglishDateNames();
    // Two statements share the transaction. Much of the module runs on FMisc, while the period
    // checks, overpayments and year totals use FSelect. Each holds one result at a time, so a
    // method still reading from one must not call a helper that runs on the same one.
    FMisc = std::make_unique<TIBSQL>();
    FSelect = std::make_unique<TIBSQL>();
    for (TIBSQL* q : {FMisc.get(), FSelect.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
}

TdmPPN1106::~TdmPPN1106()
{
    // An exception that left the destructor would end the program, so errors while shutting down
    // are swallowed. Events and statements go before the transaction they work in; unsaved work is
    // rolled back when the transaction is the module's own and left to the caller otherwise.
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        FEvents.reset();
        FMisc.reset();
        FSelect.reset();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

void TdmPPN1106::Connect()
{
    // In a transaction of the caller the module doesn't listen: FEvents stays null,
    // RegisterReturnEvent does nothing and no save waits for its own alert. Registration has to
    // precede OpenRecord, because RegisterReturnEvent adds the return's event only to a set that
    // is already registered.
    if (FOwnTransaction) {
        FEvents = std::make_unique<TIBEvents>();
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        FEvents->SetEvents({EventBase});
        FEvents->RegisterEvents();
    }
    StartTransaction();
    OpenRecord(FRecordID);
}

void TdmPPN1106::StartTransaction()
{
    // Can be called at any time: a running transaction is kept, with the unsaved work in it.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

void TdmPPN1106::LoadPreferences()
{
    FTaxData.ApplyPreferences();
    FTaxData.SetFiscalRate(Currency(1));
    FTaxData.SetRateType(false);
}

// These three numbers go into the stored procedures so that the database rounds tax as the program
// does. Without rounding per invoice, or without preferences, they are 4, 0, 0. With rounding to 2
// places and to whole units, but not up, they are 2, 1, 0.
void TdmPPN1106::RoundingFlags(int& precision, int& toInteger, int& up) const
{
    const TPreferenceData* p = GetPreferenceData();
    const bool round = p && p->RoundTaxPerInvoice;
    // A company that rounds no tax keeps four places.
    precision = round ? p->TaxationNumber : 4;
    toInteger = round && p->TaxRoundToInteger ? 1 : 0;
    up = round && p->TaxRoundUp ? 1 : 0;
}

QString TdmPPN1106::ReturnEventName() const { return EventBase + QString::number(FHeader.Int(QStringLiteral("ID"))); }

void TdmPPN1106::EventAlert(const QString& eventName)
{
    if (eventName.compare(ReturnEventName(), Qt::CaseInsensitive) != 0)
        return;
    // The alert of this module's own save is not another user's change.
    if (FOwnCommitPending) {
        // One alert uses up the flag, so the next one for the same return is again taken as
        // somebody else's change.
        FOwnCommitPending = false;
        return;
    }
    // The return is not reloaded here, since the clerk may be reading it. The mark is acted on by
    // RefreshIfChanged when the next edit begins, and HeaderAfterOpen clears it because the data
    // has then just been read.
    FRefreshMark = true;
}

void TdmPPN1106::RegisterReturnEvent()
{
    if (!FEvents || !FEvents->Registered())
        return;
    // Names longer than the base that contain it belong to the return shown before and are
    // dropped; the bare base and unrelated names stay. The set is unregistered while it changes
    // and registered again with the event of the current ID.
    FEvents->UnRegisterEvents();
    QStringList names;
    for (const QString& n : FEvents->Events())
        if (!(n.contains(EventBase, Qt::CaseInsensitive) && n.size() > EventBase.size()))
            names << n;
    names << ReturnEventName();
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}

// ---- opening

void TdmPPN1106::OpenRecord(int id)
{
    // An id of -1 stands for a new return. The header is opened first in both cases, which resets
    // the remembered number, date, period and options; only then does NewHeader fill a new record,
    // or LoadReturnData read the documents of a stored one.
    FRecordID = id;
    FPPNInvoice.Clear();
    StartTransaction();
    LoadPreferences();
    // The detail row of the return shown before is closed while the new one's header opens.
    FDetail = TPPNRecord();
    OpenHeader(id);
    OpenDetail();
    // The detail row is filled after NewHeader because it needs two things made there: the ID
    // drawn for the return and the compensation note. CollectCompensations writes the note into
    // the row itself only when the row is already in Insert state, which it isn't yet at that
    // time.
    if (id == -1) {
        NewHeader();
        FDetail.DataState = TPPNRecord::State::Insert;
        FDetail.Values.clear();
        for (const QString& c : DetailColumns())
            FDetail.Values[c] = VarNull();
        FDetail.Values[QStringLiteral("ID")] = FHeader.Int(QStringLiteral("ID"));
        for (const char* c : {"BARANGMODAL1", "BARANGMODAL2"})
            FDetail.Values[QString::fromLatin1(c)] = 0;
        for (const char* c : {"DPPPM1", "DPPPM2", "RATEPM3", "DPPPM3", "PAIDAMOUNTBM"})
            FDetail.Values[QString::fromLatin1(c)] = QVariant::fromValue(Currency());
        FDetail.Values[QStringLiteral("NOTESKOMPENSASI")] = FCompensationNote;
    } else {
        LoadReturnData(id, true);
    }
    // Comes after the header is complete, since the year decides which balances belong to the
    // return. For a new return that year is not known before NewHeader has run.
    ReopenOpeningBalances();
    if (OnSetWajibPajak)
        OnSetWajibPajak(this, FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 1);
    if (OnSetPPNType)
        OnSetPPNType(this);
    // The value passed is true for a correction, whether a new one made from FCorrectedID or a
    // stored one with PEMBETULAN above 0, and false for a normal return.
    if (OnSetEnabledPeriod)
        OnSetEnabledPeriod(this, (FRecordID == -1 && FCorrectedID != -1) ||
                                     (FRecordID != -1 && FHeader.Int(QStringLiteral("PEMBETULAN")) > 0));
}

void TdmPPN1106::OpenHeader(int id)
{
    FHeader = TPPNRecord();
    // The extra column puts ISVALID into the record with 0. For a return being entered,
    // FillNewReturnDefaults and CheckPeriod set it, and SaveRecord refuses to store the return
    // while it is 0.
    ExecSQLValues(*FMisc, QStringLiteral("select p.*, 0 IsValid from PPN1106 p where Id = ?"), {id});
    if (!FMisc->Eof()) {
        ReadRecord(*FMisc, FHeader);
        FHeader.DataState = TPPNRecord::State::Browse;
    } else {
        // With no row, as for a new return, each column gets an explicit null so that the record
        // has its full set of names. The state stays Browse until NewHeader turns it into Insert.
        for (const QString& c : HeaderColumns())
            FHeader.Values[c] = VarNull();
        FHeader.Values[QStringLiteral("ISVALID")] = 0;
        FHeader.Saved = FHeader.Values;
        FHeader.DataState = TPPNRecord::State::Browse;
    }
    FMisc->Close();
    HeaderAfterOpen();
}

void TdmPPN1106::HeaderAfterOpen()
{
    // Cleared here for new returns too; NewHeader sets it again afterwards. What follows relies on
    // the header just read, so this method has to run after the values are in place and the
    // reading statement is closed.
    FIsNew = false;
    FPPNNo = FOriginalNumber = FHeader.Text(QStringLiteral("PPNNO"));
    FRememberedDate = FHeader.Date(QStringLiteral("PPNDATE"));
    FCompensationNote.clear();
    FTaxTotal.ClearPayableBases();
    ReadHeaderOptions();
    if (OnSetPPNNo)
        OnSetPPNNo(this, FPPNNo);
    if (OnSetUseRoleTaxIn1)
        OnSetUseRoleTaxIn1(this, FHeader.Int(QStringLiteral("ISUSEROLEIN1")) == 1);
    if (OnSetPembetulan)
        OnSetPembetulan(this, FHeader.Int(QStringLiteral("PEMBETULAN")) > 0);
    if (OnSetTipePKP)
        OnSetTipePKP(this);
    // KeepOldPeriod copies the remembered period, so it must come second here to make both equal
    // to the period just opened. PeriodChanged uses the reverse order, because there the old
    // period has to survive as the one before the change.
    RememberPeriod();
    KeepOldPeriod();
    if (OnSetFromToExport)
        OnSetFromToExport(this);
    RegisterReturnEvent();
    FRefreshMark = false;
    SetRelationID(QString::number(FHeader.Int(QStringLiteral("ID"))));
}

void TdmPPN1106::OpenDetail()
{
    FDetail = TPPNRecord();
    ExecSQLValues(*FMisc, QStringLiteral("select * from PPN1195Det where Id = ?"), {FRecordID});
    const bool found = !FMisc->Eof();
    if (found)
        ReadRecord(*FMisc, FDetail);
    FMisc->Close();
    FDetail.DataState = TPPNRecord::State::Browse;
    if (!found && FRecordID != -1) {
        // A stored return always has its companion row: one missing is made now, which edits
        // the return.
        EditHeader();
        // The state changes after EditHeader has succeeded. If that call throws for a missing
        // right or a locked return, the detail stays a plain empty record. With Insert the row is
        // later added by an insert; an update would find no row to change.
        FDetail.DataState = TPPNRecord::State::Insert;
        for (const QString& c : DetailColumns())
            FDetail.Values[c] = VarNull();
        FDetail.Values[QStringLiteral("ID")] = FHeader.Int(QStringLiteral("ID"));
        for (const char* c : {"BARANGMODAL1", "BARANGMODAL2"})
            FDetail.Values[QString::fromLatin1(c)] = 0;
        for (const char* c : {"DPPPM1", "DPPPM2", "RATEPM3", "DPPPM3", "PAIDAMOUNTBM"})
            FDetail.Values[QString::fromLatin1(c)] = QVariant::fromValue(Currency());
        FDetail.Values[QStringLiteral("NOTESKOMPENSASI")] = FCompensationNote;
    }
    // A detail row that is new or has no LAMPIRANBM gives an empty text, which switches all the
    // detail options off, so none carry over from the return shown before.
    ReadDetailOptions();
}

void TdmPPN1106::NewHeader()
{
    // In Insert state EditHeader returns at once, so filling a new return asks for no right and
    // locks no row, and PostRecord later writes an insert.
    FHeader.DataState = TPPNRecord::State::Insert;
    for (const QString& c : HeaderColumns())
        FHeader.Values[c] = VarNull();
    for (const QString& c :
         Split("ISUSEROLEIN1 LAMPIRANKE1 LAMPIRANKE2 NEWNAME NEWADDRESS NEWPHONENO NEWUSAHA LEMBARRESTITUSI LEMBARSPP "
               "TIPELEBIHBAYAR TIPERESTITUSI TIPEKRITERIARESTITUSI"))
        FHeader.Values[c] = 0;
    // These amounts start at zero instead of null, so the stored row holds real numbers. Columns
    // named in neither list stay null until the defaults, LoadReturnData or the clerk fill them.
    for (const QString& c :
         Split("AMOUNTTAXOUT2 PEMBETULANOUT2 AMOUNTBEFOREIN1 PPNTDKTERUTANG EXPORTNONLC PIHAKLAIN RATETARIFEFEKTIF "
               "TARIFEFEKTIF RETURTDKTERUTANG DPPPAKAI RETUREXPORT DPPTUNDA DPPBEBAS DPPRETURBEBAS DPPPEMUNGUT "
               "DPPRETURLAIN ASSETAMOUNT ASSETPPN SPPAMOUNT"))
        FHeader.Values[c] = QVariant::fromValue(Currency());
    FHeader.Values[QStringLiteral("WAJIBPAJAK")] = 1;
    FHeader.Values[QStringLiteral("PPNDATE")] = QVariant::fromValue(Date());
    FHeader.Values[QStringLiteral("ISVALID")] = 0;
    FRememberedDate = Date();
    FIsNew = true;
    // The ID is drawn before the defaults are filled, because they load the return's data and that
    // already uses the ID, for example as an argument of the year-to-date totals.
    FHeader.Values[QStringLiteral("ID")] = SelectInteger(*FMisc, QStringLiteral("select PPNId from GetPPN1106Id"));
    FillNewReturnDefaults();
    RememberPeriod();
    KeepOldPeriod();
    FPPNNo = FOriginalNumber = FNumbering->GetNextNumber(FMisc.get());
    if (OnSetPPNNo)
        OnSetPPNNo(this, FPPNNo);
    // The column holds a stand-by text built from the ID, such as $#42, while the number shown to
    // the clerk lives in FPPNNo. ValidateAndPost puts the real number into the column just before
    // the header is written.
    FHeader.Values[QStringLiteral("PPNNO")] = QString(QStringLiteral("$#") + QString::number(FHeader.Int(QStringLiteral("ID"))));
}

void TdmPPN1106::FillNewReturnDefaults()
{
    // While this is off, SetHeaderValue neither validates a period nor reacts to it, so handlers
    // can't disturb half-filled defaults. The small guard object switches it on again even when a
    // query throws, and then tells the form about the finished period.
    FPeriodHandlers = false;
    struct Restore {
        TdmPPN1106* M;
        ~Restore()
        {
            M->FPeriodHandlers = true;
            if (M->OnSetFromToExport)
                M->OnSetFromToExport(M);
        }
    } restore{this};
    auto& v = FHeader.Values;
    // Only normal returns count here, so the sequence of periods isn't led astray by a correction
    // of an old month entered later. With no return stored the result is 0 and the defaults come
    // from the company instead.
    FLastNormalID = SelectInteger(*FMisc, QStringLiteral("select max(Id) maxPPNId from PPN1106 where Pembetulan = 0"));
    FCarriedForward = FCarriedForward2 = Currency();
    FLastFromPeriod = 1;
    FLastToPeriod = 1;
    FLastYear = 1990;
    if (FLastNormalID != 0) {
        ExecSQLValues(*FMisc, QStringLiteral("select FromPeriod, ToPeriod, PpnYear from PPN1106 where Id = ?"),
                      {FLastNormalID});
        FLastFromPeriod = FMisc->Fields(0).AsInteger();
        FLastToPeriod = FMisc->Fields(1).AsInteger();
        FLastYear = FMisc->Fields(2).AsInteger();
        FMisc->Close();
        // The second query moves from the last normal return to the newest entry of the same
        // period. If that period has been corrected, names, address and the treatment of the
        // overpayment come from the latest correction and not from the return it replaced.
        ExecSQLValues(*FMisc,
                      QStringLiteral("select * from PPN1106 where Id = (select max(Id) from PPN1106 where Id >= ? and "
                                     "FromPeriod = ? and ToPeriod = ? and PpnYear = ?)"),
                      {FLastNormalID, FLastFromPeriod, FLastToPeriod, FLastYear});
        TPPNRecord last;
        ReadRecord(*FMisc, last);
        FMisc->Close();
        for (const QString& c :
             Split("PKPNAME NPWP JENISUSAHA AREACODE PHONENO HPNO CITY NAMA JABATAN TIPEPKP NPPKP KLU BRANCHCODE "
                   "ADDRESS PKPDATE POSTCODE MEREKUSAHA LICENSENO LICENSEDATE WAJIBPAJAK"))
            v[c] = last.Get(c);
        // The span keeps the rhythm of the last return. January to March gives TOPERIOD 3 and a
        // span of 2, so the next one proposed is April to June; a monthly return has a span of 0.
        NextFreePeriod(last.Int(QStringLiteral("TOPERIOD")), last.Int(QStringLiteral("PPNYEAR")),
                       last.Int(QStringLiteral("TOPERIOD")) - last.Int(QStringLiteral("FROMPERIOD")));
        AddPreviousOverpayment(last.Int(QStringLiteral("TIPELEBIHBAYAR")) == 1, last.Int(QStringLiteral("ID")));
        // ReturnOverpayment is negative when tax was still owed. Such a result is not carried into
        // the new return, where it would reduce the credits.
        if (FCarriedForward < Currency())
            FCarriedForward = Currency();
    } else {
        ExecSQLValues(*FMisc, QStringLiteral("select CompanyName, FiscalYear, Memo, PhoneNo, JenisUsaha, KLU, ZIPCODE, "
                                             "ADDRESSLINE1, ADDRESSLINE2, ADDRESSLINE3, ADDRESSLINE4, ADDRESSLINE5, "
                                             "TaxDate from Company"));
        TPPNRecord company;
        if (!FMisc->Eof())
            ReadRecord(*FMisc, company);
        FMisc->Close();
        v[QStringLiteral("PKPNAME")] = company.Text(QStringLiteral("COMPANYNAME")).left(80);
        v[QStringLiteral("JENISUSAHA")] = company.Get(QStringLiteral("JENISUSAHA"));
        v[QStringLiteral("PHONENO")] = company.Get(QStringLiteral("PHONENO"));
        v[QStringLiteral("KLU")] = company.Get(QStringLiteral("KLU"));
        v[QStringLiteral("POSTCODE")] = company.Get(QStringLiteral("ZIPCODE"));
        v[QStringLiteral("PKPDATE")] = company.Get(QStringLiteral("TAXDATE"));
        const QString memo = company.Text(QStringLiteral("MEMO"));
        const QStringList pieces = memo.split(QLatin1Char('|'));
        // Pieces are counted from 1. A number beyond the end gives the last piece that exists, so
        // a short memo can't cause an index error; an empty memo still splits into one empty
        // piece.
        const auto piece = [&](int n) { return pieces.value(std::min<int>(n, int(pieces.size())) - 1); };
        v[QStringLiteral("NPWP")] = piece(2).left(40);
        v[QStringLiteral("NPPKP")] = piece(3).left(40);
        v[QStringLiteral("BRANCHCODE")] = piece(6).left(10);
        QString address;
        for (int i = 1; i <= 5; ++i) {
            const QString line = company.Text(QStringLiteral("ADDRESSLINE%1").arg(i));
            if (line.isEmpty())
                continue;
            if (!address.isEmpty())
                address += i == 2 ? QStringLiteral("\r") : QStringLiteral(" ");
            address += line;
        }
        v[QStringLiteral("ADDRESS")] = address.left(256);
        const QDate today = Date().ToQDate();
        v[QStringLiteral("FROMPERIOD")] = today.month();
        v[QStringLiteral("TOPERIOD")] = today.month();
        v[QStringLiteral("PPNYEAR")] = today.year();
    }
    v[QStringLiteral("PEMBETULAN")] = 0;
    v[QStringLiteral("ISVALID")] = 1;
    SetAmountBeforeIn1();
    // A normal return loads its documents directly. A correction takes over the period of the
    // corrected return and goes through CheckPeriod, which finds the correction number and then
    // loads the data itself because FIsNew is already set.
    if (FCorrectedID == -1) {
        LoadReturnData(FRecordID, true);
    } else {
        ExecSQLValues(*FMisc,
                      QStringLiteral("select FromPeriod, ToPeriod, PPNYear, EXPORTTAX1, AMOUNTTAXOUT1 from PPN1106 "
                                     "where Id = ?"),
                      {FCorrectedID});
        TPPNRecord corrected;
        ReadRecord(*FMisc, corrected);
        FMisc->Close();
        for (const char* c : {"FROMPERIOD", "TOPERIOD", "PPNYEAR", "EXPORTTAX1", "AMOUNTTAXOUT1"})
            v[QString::fromLatin1(c)] = corrected.Get(QString::fromLatin1(c));
        CheckPeriod();
    }
}

void TdmPPN1106::NextFreePeriod(int to, int year, int span)
{
    // Starts with the month after the last return and, when that month is taken, jumps past the
    // end of the return that takes it. After December the year moves on. The end never runs past
    // December: a span of 2 starting in November gives 11 to 12. The guard stops a search that
    // doesn't end.
    for (int guard = 0; guard < 1000; ++guard) {
        const int from = to == 12 ? 1 : to + 1;
        if (to == 12)
            ++year;
        FHeader.Values[QStringLiteral("FROMPERIOD")] = from;
        FHeader.Values[QStringLiteral("TOPERIOD")] = std::min(from + span, 12);
        FHeader.Values[QStringLiteral("PPNYEAR")] = year;
        int takenTo = 0;
        if (!PeriodTaken(from, from, -2, year, &takenTo))
            return;
        to = takenTo;
    }
}

// ---- periods

bool TdmPPN1106::PeriodTaken(int from, int to, int excludeId, int year, int* toPeriod)
{
    // Any other return that overlaps counts, not only the first one read.
    const QString sql = from == to ? QStringLiteral("select Id, ToPeriod from PPN1106 where PPNYear = ? and ( "
                                                    "(FromPeriod<=?) and (ToPeriod >= ?))")
                                   : QStringLiteral("select Id, ToPeriod from PPN1106 where PPNYear = ? and ( "
                                                    "(FromPeriod>=?) and (ToPeriod <= ?))");
    // The two forms ask different things. For a single month a stored return counts when it
    // contains that month; for a range it counts when it lies entirely inside the range. Neither
    // form finds every overlap by itself, which is why callers check the first month, the last
    // month and the range.
    ExecSQLValues(*FSelect, sql, {year, from, to});
    bool taken = false;
    for (; !FSelect->Eof(); FSelect->Next())
        if (FSelect->Fields(0).AsInteger() != excludeId) {
            taken = true;
            if (toPeriod)
                *toPeriod = FSelect->Fields(1).AsInteger();
            break;
        }
    FSelect->Close();
    return taken;
}

void TdmPPN1106::RememberPeriod()
{
    FRememberedYear = FHeader.Int(QStringLiteral("PPNYEAR"));
    FRememberedFrom = FHeader.Int(QStringLiteral("FROMPERIOD"));
    FRememberedTo = FHeader.Int(QStringLiteral("TOPERIOD"));
}

void TdmPPN1106::KeepOldPeriod()
{
    // Takes the remembered period, not the one in the header, so it has to run before
    // RememberPeriod when the period before a change is wanted.
    FOldFromPeriod = FRememberedFrom;
    FOldToPeriod = FRememberedTo;
}

void TdmPPN1106::CheckPeriod()
{
    const int year = FHeader.Int(QStringLiteral("PPNYEAR")), from = FHeader.Int(QStringLiteral("FROMPERIOD")),
              to = FHeader.Int(QStringLiteral("TOPERIOD"));
    int next = 0, lastId = -1;
    FPPN.GetLastPembetulan(*FSelect, FRecordID, year, from, to, next, lastId);
    // A correction number above 0 means the same period already has a return, so this one is valid
    // as its correction. Otherwise the period must be free.
    bool valid = next > 0;
    if (!valid && to >= from) {
        const int exclude = FRecordID == -1 ? 0 : FRecordID;
        // All three questions are needed. Against a stored March to April, the period April to May
        // is caught by its first month, while January to June has both ends free and is caught
        // only by the range.
        valid = !PeriodTaken(from, from, exclude, year) && !PeriodTaken(to, to, exclude, year) &&
                !PeriodTaken(from, to, exclude, year);
    }
    valid = valid && to >= from;
    // From the fourth correction of a period on, the clerk is asked, but not when the correction
    // was started from a given return. Without a handler the answer counts as yes.
    if (valid && next > 3 && FCorrectedID == -1) {
        bool answer = true;
        if (OnOverPembetulan)
            OnOverPembetulan(this,
                             Format(PRS::STR_ERREXPDATE1, {QString(TaxText::PPN_PEMBETULAN), QStringLiteral("4")}) +
                                 QStringLiteral("\r") + QString(PRS::MSG_WARN_GLACCNT_2),
                             answer);
        if (!answer) {
            // The remembered values still hold the period from before the change, because
            // PeriodChanged calls RememberPeriod after this method. They are put back before the
            // abort so that the header doesn't keep a period that was refused.
            FHeader.Values[QStringLiteral("FROMPERIOD")] = FRememberedFrom;
            FHeader.Values[QStringLiteral("TOPERIOD")] = FRememberedTo;
            FHeader.Values[QStringLiteral("PPNYEAR")] = FRememberedYear;
            Abort();
        }
    }
    FHeader.Values[QStringLiteral("ISVALID")] = valid ? 1 : 0;
    const bool pembetulanChanged = FHeader.Int(QStringLiteral("PEMBETULAN")) != next;
    FHeader.Values[QStringLiteral("PEMBETULAN")] = next;
    if (pembetulanChanged && OnSetPembetulan)
        OnSetPembetulan(this, next > 0);
    // A new return takes its figures from the return it corrects, or starts empty. PEMBETULAN must
    // already be set, since LoadReturnData reads it to choose between the two. With an invalid
    // period the lists are just emptied. A stored return keeps its own documents.
    if (FIsNew)
        LoadReturnData(lastId, valid);
    if (OnSetDataIsValid)
        OnSetDataIsValid(this, valid && to >= from);
}

// A return that has been corrected must keep its period, or the correction would lose the return
// it belongs to. The query gives back the return's own ID when a later correction exists; a return
// not yet stored can't have one.
bool TdmPPN1106::HasLaterCorrection()
{
    if (FRecordID == -1)
        return false;
    return SelectInteger(*FSelect,
                         QStringLiteral("select Id from PPN1106 p where p.Id = ? and exists(select Id from PPN1106 "
                                        "where Id <> p.Id and FromPeriod = p.FromPeriod and ToPeriod = p.ToPeriod and "
                                        "PPNYear = p.PPNYear  and Pembetulan > p.Pembetulan)"),
                         {FRecordID}) == FRecordID;
}

bool TdmPPN1106::HasSamePeriodReturn(int from, int to, int year)
{
    if (FRecordID == -1)
        return false;
    return SelectInteger(*FSelect,
                         QStringLiteral("select Id from PPN1106 p where p.Id = ? and exists(select Id from PPN1106 "
                                        "where Id <> p.Id and FromPeriod = ? and ToPeriod = ? and PPNYear = ?)"),
                         {FRecordID, from, to, year}) == FRecordID;
}

// Runs before the value is stored, so a refusal leaves the header as it was. The period of a
// correction started from a given return is fixed, and every change to it is refused here.
void TdmPPN1106::PeriodValidate(const QString& column, int value)
{
    if (FCorrectedID != -1) {
        const QString word = column == QLatin1String("FROMPERIOD") ? QString(TaxText::PPN_FROM)
                             : column == QLatin1String("TOPERIOD") ? QString(TaxText::PPN_TO)
                                                                   : QString(TaxText::PPN_YEAR);
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_3, {word}));
    }
    if (column == QLatin1String("PPNYEAR") && value < 1900)
        throw Exception(Format(PRS::STR_SAMEORGREATER, {QString(TaxText::PPN_YEAR), QStringLiteral("1900")}));
    // The three locals form the period as it would be after the change, with the new value put in
    // place of one of them. The check against other returns uses them and not the header.
    int from = FHeader.Int(QStringLiteral("FROMPERIOD")), to = FHeader.Int(QStringLiteral("TOPERIOD")),
        year = FHeader.Int(QStringLiteral("PPNYEAR"));
    (column == QLatin1String("FROMPERIOD") ? from : column == QLatin1String("TOPERIOD") ? to : year) = value;
    if (HasLaterCorrection())
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1, {QString(TaxText::PPN_PEMBETULAN)}));
    if (HasSamePeriodReturn(from, to, year))
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1,
                               {Format(TaxText::PPN_RETURN_PERIOD, {MonthName(from), MonthName(to), year})}));
}

void TdmPPN1106::PeriodChanged(const QString& column)
{
    // CheckPeriod comes first because it may abort and needs the remembered period to go back to.
    // Only an accepted period moves on: the remembered one becomes the old one, and the header's
    // becomes the remembered one.
    CheckPeriod();
    KeepOldPeriod();
    RememberPeriod();
    if (column == QLatin1String("FROMPERIOD") && OnSetFromToExport)
        OnSetFromToExport(this);
    if (column == QLatin1String("PPNYEAR")) {
        if (OnChangePPNYear)
            OnChangePPNYear(this);
        // Opening balances belong to a year, so another year needs another row. Balances typed for
        // the former year and not yet saved are replaced by this.
        ReopenOpeningBalances();
    }
}

// ---- the header as the clerk edits it

void TdmPPN1106::EditHeader()
{
    // The gate that setters of the header, detail and opening balances pass before they change a
    // stored return. The checks run once, at the change from Browse; while the header is in Edit
    // or Insert state the call costs nothing.
    if (FHeader.DataState != TPPNRecord::State::Browse)
        return;
    if (!FIsNew && FRecordID != -1) {
        const TUserPrivilage* rights = GetUserPrivilage();
        if (!rights || !rights->TAXE)
            throw Exception(PRS::MSG_CANNOT_EDIT);
        // A return another user deleted is not refreshed into an empty one: the clerk is told.
        ExecSQLValues(*FMisc, QStringLiteral("select 1 from PPN1106 where ID = ?"), {FHeader.Int(QStringLiteral("ID"))});
        const bool stored = !FMisc->Eof();
        FMisc->Close();
        if (!stored)
            throw Exception(PRS::MSG_DATAHASDELETE);
        // Checked before the lock is asked for. When another user has changed the return, it is
        // reopened and the edit is abandoned, so nobody types over values they haven't seen.
        RefreshIfChanged();
        TPost_PPN1106 post;
        post.LockForEdit(*FMisc, FHeader.Int(QStringLiteral("ID")), false);
    }
    // Set last, so a missing right, a deleted return or a lock held elsewhere leaves the header in
    // Browse and the next attempt runs all the checks again.
    FHeader.DataState = TPPNRecord::State::Edit;
}

void TdmPPN1106::RefreshIfChanged()
{
    if (!FRefreshMark)
        return;
    if (InformRefreshToUser && OnTransactionChanged)
        OnTransactionChanged(this);
    // After reloading, the action that started the edit is aborted as well. It was meant for the
    // old values; the clerk sees the new ones and can repeat it.
    OpenRecord(FHeader.Int(QStringLiteral("ID")));
    Abort();
}

void TdmPPN1106::SetPPNNo(const QString& value)
{
    if (value == FPPNNo)
        return;
    EditHeader();
    FPPNNo = value;
}

// The order matters: validate the period, pass the edit gate, convert, store, then react. The
// first two may throw, and the old value then still stands. For the remaining columns the reaction
// depends on which totals or rows the column feeds.
void TdmPPN1106::SetHeaderValue(const QString& name, const Variant& value)
{
    const QString column = name.toUpper();
    const bool period = column == QLatin1String("FROMPERIOD") || column == QLatin1String("TOPERIOD") ||
                        column == QLatin1String("PPNYEAR");
    if (period && FPeriodHandlers)
        PeriodValidate(column, value.toInt());
    EditHeader();
    Variant v = Normalised(column, value);
    // Returned goods are kept as negative amounts so that totals can simply add them. A typed 500
    // is stored as -500, and a typed -500 stays as it is.
    if ((column == QLatin1String("RETURTDKTERUTANG") || column == QLatin1String("RETUREXPORT")) && CurOf(v) > Currency())
        v = QVariant::fromValue(-CurOf(v));
    // Columns outside the three lists are money and become Currency here. A null stays null, so
    // clearing a field doesn't turn it into 0.
    if (!HeaderTextColumns().contains(column) && !HeaderDateColumns().contains(column) &&
        !HeaderIntColumns().contains(column) && !VarIsNull(v))
        v = QVariant::fromValue(CurOf(v));
    if (HeaderIntColumns().contains(column) && !VarIsNull(v))
        v = v.toInt();
    FHeader.Values[column] = v;
    if (period) {
        if (FPeriodHandlers)
            PeriodChanged(column);
        return;
    }
    static const QStringList masterAmounts =
        Split("AMOUNTTAXOUT1 AMOUNTTAXIN1 AMOUNTOTHERIN1 ITEMRATEIN1 ITEMAMOUNTIN1 SERVICERATEIN1 SERVICEAMOUNTIN1 "
              "AMOUNTBEFOREIN1");
    static const QStringList headerAmounts =
        Split("EXPORTTAX1 EXPORTNONLC TARIFEFEKTIF DPPPAKAI PPNTDKTERUTANG RETURTDKTERUTANG RETUREXPORT RATETARIFEFEKTIF");
    if (masterAmounts.contains(column))
        DoSetMasterAmount();
    else if (column == QLatin1String("PEMBETULANOUT2") || column == QLatin1String("JUMLAHPEMBETULAN"))
        HeaderAmountChanged();
    else if (headerAmounts.contains(column))
        HeaderAmountChanged();
    else if (column == QLatin1String("EXPORTTAXOUT2")) {
        if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 1)
            HeaderAmountChanged();
    } else if (column == QLatin1String("PEMBETULAN")) {
        if (OnSetPembetulan)
            OnSetPembetulan(this, FHeader.Int(column) > 0);
        if (FDetail.DataState != TPPNRecord::State::Closed) {
            // Option 9 becomes the tenth character of LAMPIRANBM. ReturnOverpayment looks at that
            // character to decide whether the correction amount counts, so the option follows
            // whether this return is a correction.
            FDetailOptions[9] = FHeader.Int(column) > 0;
            if (OnSetLebihBayarPembetulan)
                OnSetLebihBayarPembetulan(this);
        }
    } else if (column == QLatin1String("ISUSEROLEIN1")) {
        ApplyInputTaxRole(FHeader.Int(column) == 1);
        if (OnSetUseRoleTaxIn1)
            OnSetUseRoleTaxIn1(this, FHeader.Int(column) == 1);
    } else if (column == QLatin1String("WAJIBPAJAK")) {
        SelectSecondTaxForAll();
    } else if (column == QLatin1String("SEPARATORTAX")) {
        RebuildTaxNumbers(FOut);
        RebuildTaxNumbers(FIn);
    } else if (column == QLatin1String("PPNDATE")) {
        // Payment dates that still equal the former return date move along with it, while dates
        // set to something else stay. With the return date going from the 10th to the 12th, a
        // payment date of the 10th becomes the 12th and one of the 5th is untouched.
        const TDateTime date = FHeader.Date(column);
        for (const char* c : {"TGLKURANGBAYAR", "TGLPEMBETULAN", "BUILDDATE", "TGLKURANGBAYARBM", "ASSETDATE"})
            if (!FHeader.IsNull(QString::fromLatin1(c)) && FHeader.Date(QString::fromLatin1(c)) == FRememberedDate)
                FHeader.Values[QString::fromLatin1(c)] = QVariant::fromValue(date);
        FRememberedDate = date;
    }
}

// The header is put into edit state as well, because SaveRecord posts only when the header is
// being edited; a change to the detail alone would otherwise not be stored. Values are kept as
// given, without the conversions SetHeaderValue makes.
void TdmPPN1106::SetDetailValue(const QString& name, const Variant& value)
{
    const QString column = name.toUpper();
    EditHeader();
    if (FDetail.DataState == TPPNRecord::State::Browse)
        FDetail.DataState = TPPNRecord::State::Edit;
    FDetail.Values[column] = value;
    if (column == QLatin1String("EXPORTBM2")) {
        if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 1)
            HeaderAmountChanged();
    } else if (column == QLatin1String("SETORMUKABM")) {
        HeaderAmountChanged();
    }
}

void TdmPPN1106::SetOpeningBalanceValue(const QString& name, const Variant& value)
{
    const QString column = name.toUpper();
    EditHeader();
    // Tells PostOpeningBalance that the clerk typed balances for the year. They then replace a row
    // another user may have stored meanwhile, which an untouched zero row must not do.
    FOBTouched = true;
    if (FOB.DataState == TPPNRecord::State::Browse)
        FOB.DataState = TPPNRecord::State::Edit;
    Currency v = CurOf(value);
    static const QStringList returns =
        Split("RETUREXPORT DPPRETURBEBAS DPPRETURLAIN RETURTDKTERUTANG PPNRETUR PPNRETURIN");
    if (returns.contains(column) && v > Currency())
        v = -v;
    FOB.Values[column] = QVariant::fromValue(v);
    // Amounts of returned goods recalculate the totals at once. For the others, except the two
    // named columns, the form is asked first, and without a handler the answer is no and the
    // totals stay.
    if (returns.contains(column)) {
        HeaderAmountChanged();
    } else if (column != QLatin1String("PPNIMPORMTS") && column != QLatin1String("PPNTDKKREDIT") && !FOBGuard) {
        bool answer = false;
        if (OnShowPPNTotal)
            OnShowPPNTotal(this, QString(), answer);
        if (answer)
            HeaderAmountChanged();
    }
}

// Works like the setter of the other balances, with its own touched flag, guard and question. The
// two columns for returned goods are kept negative here too.
void TdmPPN1106::SetOpeningBalanceBMValue(const QString& name, const Variant& value)
{
    const QString column = name.toUpper();
    EditHeader();
    FOBBMTouched = true;
    if (FOBBM.DataState == TPPNRecord::State::Browse)
        FOBBM.DataState = TPPNRecord::State::Edit;
    Currency v = CurOf(value);
    if ((column == QLatin1String("DPPRETUR") || column == QLatin1String("PPNRETUR")) && v > Currency())
        v = -v;
    FOBBM.Values[column] = QVariant::fromValue(v);
    if (!FOBBMGuard) {
        bool answer = false;
        if (OnShowPPNBMTotal)
            OnShowPPNBMTotal(this, QString(), answer);
        if (answer && OnSet1195BMTotal)
            OnSet1195BMTotal(this);
    }
}

void TdmPPN1106::DoSetMasterAmount()
{
    if (OnSetMasterAmount)
        OnSetMasterAmount(this);
}

void TdmPPN1106::HeaderAmountChanged()
{
    // While LoadReturnData is running the lists are incomplete, so single changes don't trigger a
    // calculation. It asks for one itself when it has finished.
    if (FListsLoaded)
        DoSetMasterAmount();
}

// One column holds one of several exclusive choices, and each switch stands for one value of it.
// Turning on the switch for 3 replaces a stored 1; turning off the switch for 1 afterwards changes
// nothing, because the column no longer holds 1.
void TdmPPN1106::SetColumnSwitch(const QString& column, int value, bool on)
{
    const int current = FHeader.Int(column);
    if (on == (current == value))
        return;
    EditHeader();
    FHeader.Values[column] = on ? value : 0;
}

void TdmPPN1106::SetIsRestitusiTerlampir(bool value)
{
    const int current = FHeader.Int(QStringLiteral("TIPERESTITUSI"));
    if (value == IsRestitusiTerlampir())
        return;
    EditHeader();
    if (value) {
        // The column combines two choices: 1 and 2 are the two ways of handing in the papers, and
        // 3 and 4 are the same two with the activity switch on. Going from 2 gives 1 and going
        // from 4 gives 3, so the activity choice survives. Switching off clears both choices and
        // the sheet count.
        FHeader.Values[QStringLiteral("TIPERESTITUSI")] = current < 3 ? 1 : 3;
    } else {
        FHeader.Values[QStringLiteral("TIPERESTITUSI")] = 0;
        FHeader.Values[QStringLiteral("LEMBARRESTITUSI")] = 0;
    }
}

void TdmPPN1106::SetIsRestitusiDisusulkan(bool value)
{
    const int current = FHeader.Int(QStringLiteral("TIPERESTITUSI"));
    if (value == IsRestitusiDisusulkan())
        return;
    EditHeader();
    // The counterpart with 2 and 4: from 1 it goes to 2 and from 3 to 4, keeping the activity
    // choice. Switching off sets 0, which drops that choice as well.
    FHeader.Values[QStringLiteral("TIPERESTITUSI")] = value ? (current < 3 ? 2 : 4) : 0;
}

void TdmPPN1106::SetIsKegiatan(bool value)
{
    const int current = FHeader.Int(QStringLiteral("TIPERESTITUSI"));
    if (value == IsKegiatan())
        return;
    EditHeader();
    if (value) {
        // Adding 2 keeps the way the papers are handed in: 1 becomes 3 and 2 becomes 4. Switching
        // off doesn't go back to 1 or 2 but to 0, and the sheet count is cleared too.
        FHeader.Values[QStringLiteral("TIPERESTITUSI")] = current + 2;
    } else {
        FHeader.Values[QStringLiteral("TIPERESTITUSI")] = 0;
        FHeader.Values[QStringLiteral("LEMBARRESTITUSI")] = 0;
    }
}

void TdmPPN1106::SetIsLebihBayarPembetulan(bool value)
{
    if (FDetailOptions[9] == value)
        return;
    EditHeader();
    if (FDetail.DataState == TPPNRecord::State::Browse)
        FDetail.DataState = TPPNRecord::State::Edit;
    FDetailOptions[9] = value;
}

// ---- calculated columns

Currency TdmPPN1106::TotalItem()
{
    // The tax passes through FTaxData to get the rounding of the company's preferences. The object
    // is shared, and TotTarifEfektif uses the same slot, so the result has to be read right after
    // the amount is set, as it is here.
    FTaxData.SetTax1Amount(PercentOf(FHeader.Cur(QStringLiteral("ITEMRATEIN1")), FHeader.Cur(QStringLiteral("ITEMAMOUNTIN1"))));
    return FTaxData.RoundedTax1Amount();
}

Currency TdmPPN1106::TotalService()
{
    FTaxData.SetTax2Amount(PercentOf(FHeader.Cur(QStringLiteral("SERVICERATEIN1")), FHeader.Cur(QStringLiteral("SERVICEAMOUNTIN1"))));
    return FTaxData.RoundedTax2Amount();
}

Currency TdmPPN1106::TotTarifEfektif()
{
    FTaxData.SetTax1Amount(PercentOf(FHeader.Cur(QStringLiteral("RATETARIFEFEKTIF")), FHeader.Cur(QStringLiteral("TARIFEFEKTIF"))));
    return FTaxData.RoundedTax1Amount();
}

Currency TdmPPN1106::TotTdkTerutang() const
{
    // Returned goods are stored as negative amounts, so adding them takes them off: 1000 and -200
    // give 800.
    return FHeader.Cur(QStringLiteral("PPNTDKTERUTANG")) + FHeader.Cur(QStringLiteral("RETURTDKTERUTANG"));
}

// These columns are computed at each call from the balance row and are not stored. An unknown name
// gives zero. Returned goods are negative in the row and are therefore added, while payments
// already made are subtracted.
Currency TdmPPN1106::OpeningBalanceCalc(const QString& name) const
{
    const auto c = [this](const char* col) { return FOB.Cur(QString::fromLatin1(col)); };
    const Currency base10 = c("DPPPEMUNGUT") + c("PIHAKLAIN") + c("DPPPAKAI");
    const Currency jumlah2 = c("EXPORTTAX1") + c("EXPORTNONLC") + c("RETUREXPORT") + c("DPPTUNDA") + c("DPPBEBAS") +
                             c("DPPRETURBEBAS") + c("DPPPEMUNGUT") + c("PIHAKLAIN") + c("DPPPAKAI") +
                             c("TARIFEFEKTIF") + c("DPPRETURLAIN");
    const Currency ppn10 = PercentOf(Currency(10), base10);
    // The rate is the one on the return's header, not a value of the balance row, so changing the
    // header's rate changes this total too.
    const Currency ef = PercentOf(FHeader.Cur(QStringLiteral("RATETARIFEFEKTIF")), c("TARIFEFEKTIF"));
    const QString n = name.toUpper();
    if (n == QLatin1String("JUMLAH1"))
        return base10;
    if (n == QLatin1String("JUMLAH2"))
        return jumlah2;
    if (n == QLatin1String("JUMLAH3"))
        return c("PPNTDKTERUTANG") + c("RETURTDKTERUTANG");
    if (n == QLatin1String("JUMLAH4"))
        return jumlah2 + c("PPNTDKTERUTANG") + c("RETURTDKTERUTANG");
    if (n == QLatin1String("PPN10TOT"))
        return ppn10;
    if (n == QLatin1String("PPNEFTOT"))
        return ef;
    if (n == QLatin1String("JUMLAH5"))
        return ppn10 + ef;
    if (n == QLatin1String("JUMLAH6"))
        return ppn10 + ef + c("PPNRETUR");
    // What remains to be paid. With a 10 % base of 1000 and an effective tax of 20, the output tax
    // is 120; returns of -10 bring it to 110, and payments of 30 leave 80.
    if (n == QLatin1String("JUMLAH7"))
        return ppn10 + ef + c("PPNRETUR") - c("PPNSSP1") - c("PPNSSP2") - c("AMOUNTTAXOUT1");
    if (n == QLatin1String("JUMLAH8"))
        return c("PPNIMPOR") + c("PPNDLMNEGERI") + c("PPNIMPORMTS") + c("PPNDLMNEGERIMTS") + c("PPNRETURIN") +
               c("LAIN2");
    return Currency();
}

Currency TdmPPN1106::OpeningBalanceBMCalc(const QString& name) const
{
    const auto c = [this](const QString& col) { return FOBBM.Cur(col); };
    static const QStringList rates = Split("10 20 30 40 50 60 75");
    Currency a3, a1;
    for (const QString& r : rates + QStringList{QStringLiteral("XX")}) {
        a3 += c(QStringLiteral("DPPA3_") + r);
        a1 += c(QStringLiteral("DPPA1_") + r);
    }
    const QString n = name.toUpper();
    if (n == QLatin1String("DPPA3TOTAL"))
        return a3;
    if (n == QLatin1String("DPPA1TOTAL"))
        return a1;
    if (n == QLatin1String("DPPDLMNEGERI"))
        return a3 + a1 + c(QStringLiteral("DPPA2"));
    if (n == QLatin1String("DPPTOTAL"))
        return a3 + a1 + c(QStringLiteral("DPPEKSPORLC")) + c(QStringLiteral("DPPEKSPORNONLC")) +
               c(QStringLiteral("DPPA2")) + c(QStringLiteral("DPPRETUR"));
    // The rate in the column name is also the percentage. For "20", DPPA1_20 of 100 and DPPA3_20
    // of 400 give 20 % of 500, which is 100.
    const auto out = [&](const QString& r) {
        const Currency base = c(QStringLiteral("DPPA1_") + r) + c(QStringLiteral("DPPA3_") + r);
        return PercentOf(Currency(r.toInt()), base);
    };
    for (const QString& r : rates)
        if (n == QStringLiteral("PPNOUT%1TOT").arg(r))
            return out(r);
    if (n == QLatin1String("PPNOUTTOTAL")) {
        // The XX group has no single rate to compute with, so its tax is the amount entered in the
        // balance row. The groups with a fixed rate are computed and added to it.
        Currency t = c(QStringLiteral("PPNOUTXX"));
        for (const QString& r : rates)
            t += out(r);
        return t;
    }
    if (n == QLatin1String("PPNINTOTAL")) {
        Currency t = c(QStringLiteral("PPNINXX"));
        for (const QString& r : rates)
            t += c(QStringLiteral("PPNIN") + r);
        return t;
    }
    return Currency();
}

// ---- options

void TdmPPN1106::ReadHeaderOptions()
{
    // Each option is one character of the text, and '1' means on. "101" switches on options 0 and
    // 2. A text shorter than the set of options, or an empty one, leaves the rest off.
    const QString s = FHeader.Text(QStringLiteral("LAMPIRAN"));
    for (std::size_t i = 0; i < FHeaderOptions.size(); ++i)
        FHeaderOptions[i] = int(i) < s.size() && s.at(int(i)) == QLatin1Char('1');
}

void TdmPPN1106::ReadDetailOptions()
{
    const QString s = FDetail.Text(QStringLiteral("LAMPIRANBM"));
    for (std::size_t i = 0; i < FDetailOptions.size(); ++i)
        FDetailOptions[i] = int(i) < s.size() && s.at(int(i)) == QLatin1Char('1');
    if (OnSetLebihBayarPembetulan)
        OnSetLebihBayarPembetulan(this);
}

// The edit gate comes before the change because it may throw or reopen the return; the option then
// keeps the value that matches the stored row. Setting the same value again starts no edit.
void TdmPPN1106::SetHeaderOption(int index, bool value)
{
    if (FHeaderOptions[std::size_t(index)] == value)
        return;
    EditHeader();
    FHeaderOptions[std::size_t(index)] = value;
}

void TdmPPN1106::SetDetailOption(int index, bool value)
{
    if (FDetailOptions[std::size_t(index)] == value)
        return;
    // With the detail closed there is no row to edit, so the option changes in memory alone and
    // the return is not put into edit state.
    if (FDetail.DataState != TPPNRecord::State::Closed) {
        EditHeader();
        if (FDetail.DataState == TPPNRecord::State::Browse)
            FDetail.DataState = TPPNRecord::State::Edit;
    }
    FDetailOptions[std::size_t(index)] = value;
}

// The position in the text is the index of the option, so new options belong at the end. Inserting
// one in the middle would shift the meaning of those in returns already stored.
QString TdmPPN1106::PackedHeaderOptions() const
{
    QString s;
    for (bool b : FHeaderOptions)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString TdmPPN1106::PackedDetailOptions() const
{
    QString s;
    for (bool b : FDetailOptions)
        s += b ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// -1 means no compensation period is set. The year counterpart gives 0 in that case, so callers
// have to test for different values.
int TdmPPN1106::PeriodKompensasi() const
{
    const TDateTime d = FDetail.Date(QStringLiteral("PERIODEKOMPENSASI"));
    return d.Value() > 0 ? d.ToQDate().month() : -1;
}

int TdmPPN1106::YearKompensasi() const
{
    const TDateTime d = FDetail.Date(QStringLiteral("PERIODEKOMPENSASI"));
    return d.Value() > 0 ? d.ToQDate().year() : 0;
}

void TdmPPN1106::SetPeriodeKompensasi(TDateTime date, bool validate)
{
    const QString column = QStringLiteral("PERIODEKOMPENSASI");
    const TDateTime stored = FDetail.IsNull(column) ? TDateTime() : FDetail.Date(column);
    // Returns when nothing would change, which includes an empty column that is given an empty
    // date. Without this, showing the form again could put an unchanged return into edit state.
    if (stored.Value() == date.Value() && (!FDetail.IsNull(column) || date.Value() == 0))
        return;
    if (validate)
        CheckCompensationPeriod(date);
    SetDetailValue(column, QVariant::fromValue(date));
}

// Applies while the overpayment is carried to a chosen period. The date must not lie before the
// last day of the return's own period: for a return ending in March, 15 March is refused and 1
// April passes. An empty date is refused as well. PostHeader checks again, because the period may
// have changed after the date was chosen.
void TdmPPN1106::CheckCompensationPeriod(TDateTime date)
{
    if (!IskompensasiKe() || FDetail.DataState == TPPNRecord::State::Closed)
        return;
    if (MonthEndDate(FHeader.Int(QStringLiteral("TOPERIOD")), FHeader.Int(QStringLiteral("PPNYEAR"))) > date)
        throw Exception(Format(PRS::STR_ERREXPDATE2, {QString(TaxText::PPN_KOMPENSASI), QString(TaxText::PPN_MASA_PAJAK)}));
}

// ---- opening balances

void TdmPPN1106::ReopenOpeningBalances()
{
    const int year = FHeader.Int(QStringLiteral("PPNYEAR"));
    // A balance row that is already open for the year is kept, together with what the clerk has
    // typed into it. Only a closed row or another year causes a new read.
    if (FOB.DataState == TPPNRecord::State::Closed || FOB.Int(QStringLiteral("PPNYEAR")) != year)
        OpenOpeningBalance(FOB, QStringLiteral("PPNOB"), OpeningBalanceColumns());
    if (FOBBM.DataState == TPPNRecord::State::Closed || FOBBM.Int(QStringLiteral("PPNYEAR")) != year)
        OpenOpeningBalance(FOBBM, QStringLiteral("PPNOBBM"), OpeningBalanceBMColumns());
}

void TdmPPN1106::OpenOpeningBalance(TPPNRecord& record, const QString& table, const QStringList& columns)
{
    // Which touched flag and guard apply is decided by the address of the record, so the method
    // must be called with FOB or FOBBM itself and not with a copy.
    record = TPPNRecord();
    (&record == &FOB ? FOBTouched : FOBBMTouched) = false;
    const int year = FHeader.Int(QStringLiteral("PPNYEAR"));
    ExecSQLValues(*FMisc, QStringLiteral("select * from %1 where PPNYear = ?").arg(table), {year});
    if (!FMisc->Eof()) {
        ReadRecord(*FMisc, record);
        record.DataState = TPPNRecord::State::Browse;
        FMisc->Close();
        return;
    }
    FMisc->Close();
    // A year without balances gets a zero row, stored with the return.
    bool& guard = &record == &FOB ? FOBGuard : FOBBMGuard;
    guard = true;
    for (const QString& c : columns)
        record.Values[c] = QVariant::fromValue(Currency());
    // Set after the loop, because PPNYEAR is among the columns just filled with zero.
    record.Values[QStringLiteral("PPNYEAR")] = year;
    record.DataState = TPPNRecord::State::Insert;
    guard = false;
}

// ---- overpayments carried forward

Currency TdmPPN1106::ReturnOverpayment(int id)
{
    // Positive means overpaid, negative means tax was owed. With credits of 500, output tax of 300
    // and 20 already paid on it, the result is 500 - (300 - 20) = 220; a correction of 30 that
    // counts raises it to 250. It reads the stored return, so edits not yet posted don't enter.
    ExecSQLValues(*FSelect, QStringLiteral("select * from PPN1106 where Id = ?"), {id});
    TPPNRecord row;
    if (!FSelect->Eof())
        ReadRecord(*FSelect, row);
    FSelect->Close();
    int precision = 0, toInteger = 0, up = 0;
    RoundingFlags(precision, toInteger, up);
    const bool roleUsed = row.Int(QStringLiteral("ISUSEROLEIN1")) == 1;
    Currency correction = row.Int(QStringLiteral("PEMBETULAN")) > 0 ? row.Cur(QStringLiteral("JUMLAHPEMBETULAN"))
                                                                     : Currency();
    Currency credits = row.Cur(QStringLiteral("AMOUNTTAXIN1")) + row.Cur(QStringLiteral("AMOUNTBEFOREIN1")) +
                       row.Cur(QStringLiteral("AMOUNTOTHERIN1"));
    if (roleUsed) {
        // A calculator of its own is used, so that the amounts in FTaxData for the return on
        // screen are not disturbed.
        TTaxData calc;
        calc.ApplyPreferences();
        calc.SetFiscalRate(Currency(1));
        calc.SetTax1Amount(PercentOf(row.Cur(QStringLiteral("ITEMRATEIN1")), row.Cur(QStringLiteral("ITEMAMOUNTIN1"))));
        calc.SetTax2Amount(PercentOf(row.Cur(QStringLiteral("SERVICERATEIN1")), row.Cur(QStringLiteral("SERVICEAMOUNTIN1"))));
        credits = calc.RoundedTax1Amount() + calc.RoundedTax2Amount() + credits;
    }
    const Currency taxOut = row.Cur(QStringLiteral("AMOUNTTAXOUT1"));
    const Currency output = SelectCurrency(
        *FSelect, QStringLiteral("select Tax1Total from GETTOTAL1107A2(?, 0, ?, ?, ?)"), {id, precision, toInteger, up});
    // Without the role, the credit from purchases is the total of the stored documents. With it,
    // that total is replaced by the tax computed above from the goods and service amounts. The
    // typed amounts are added in both cases.
    if (!roleUsed)
        credits = SelectCurrency(*FSelect, QStringLiteral("select Tax1Total from GetTotal1107B6(?, ?, ?, ?)"),
                                 {id, precision, toInteger, up}) +
                  credits;
    const QString lampiran = SelectText(*FSelect, QStringLiteral("select LampiranBM from PPN1195Det where Id = ?"), {id});
    // The correction counts only when the tenth detail option was stored as on. A missing detail
    // row or a shorter text is treated as off.
    if (lampiran.size() < 10 || lampiran.at(9) != QLatin1Char('1'))
        correction = Currency();
    return credits - (output - taxOut) + correction;
}

void TdmPPN1106::AddPreviousOverpayment(bool compensated, int id)
{
    if (compensated)
        FCarriedForward += ReturnOverpayment(id);
}

void TdmPPN1106::SetAmountBeforeIn1()
{
    // The first part comes from the previous return and the second from normal returns whose
    // compensation falls into this period. Both must be known, so LoadReturnData calls this again
    // after CollectCompensations.
    FHeader.Values[QStringLiteral("AMOUNTBEFOREIN1")] = QVariant::fromValue(FCarriedForward + FCarriedForward2);
}

void TdmPPN1106::CollectCompensations()
{
    const int year = FHeader.Int(QStringLiteral("PPNYEAR"));
    const TDateTime fromDate = EncodeDate(year, FHeader.Int(QStringLiteral("FROMPERIOD")), 1);
    // The stored compensation date is matched against a window from day 1 of the first month to
    // day 10 of the last. For a return of March alone that is 1 to 10 March.
    const TDateTime toDate = EncodeDate(year, FHeader.Int(QStringLiteral("TOPERIOD")), 10);
    ExecSQLValues(*FSelect,
                  QStringLiteral("select m.Id, m.FromPeriod, m.ToPeriod, m.PPNYear, m.TipeLebihBayar, m.Pembetulan "
                                 "from PPN1106 m where ((m.Pembetulan > 0) and (m.Id > ?) and (m.TipeLebihBayar =1)) or "
                                 "((m.TipeLebihBayar =3) and exists(select Id from PPN1195Det where Id = m.Id and "
                                 "PERIODEKOMPENSASI between ? and ?)) "),
                  {FLastNormalID, QVariant::fromValue(fromDate), QVariant::fromValue(toDate)});
    FCompensationNote.clear();
    FCarriedForward2 = Currency();
    // Holds one entry per period, the one with the highest correction number. Without it a return
    // and its corrections would each be added, and the same overpayment would count several times.
    TTaxPembetulan collection;
    for (; !FSelect->Eof(); FSelect->Next()) {
        const int id = FSelect->Fields(0).AsInteger(), from = FSelect->Fields(1).AsInteger(),
                  to = FSelect->Fields(2).AsInteger(), y = FSelect->Fields(3).AsInteger(),
                  type = FSelect->Fields(4).AsInteger(), pembetulan = FSelect->Fields(5).AsInteger();
        // The overpayment of this period has already been carried forward by
        // AddPreviousOverpayment, which reads the latest return of the period. Adding its
        // correction here would count it twice.
        if (from == FLastFromPeriod && to == FLastToPeriod && y == FLastYear && pembetulan > 0 && type == 1)
            continue;
        TTaxRec* r = collection.FindTaxRec(y, from, to);
        if (r) {
            if (r->Pembetulan() < pembetulan) {
                r->SetPembetulan(pembetulan);
                r->SetOverPayType(type);
                r->SetPPNId(id);
            }
        } else {
            r = collection.AddTaxRec();
            r->SetPPNYear(y);
            r->SetFromPeriod(from);
            r->SetToPeriod(to);
            r->SetPembetulan(pembetulan);
            r->SetOverPayType(type);
            r->SetPPNId(id);
        }
    }
    // Has to be closed before the loop below, because ReturnOverpayment runs its own queries on
    // the same statement. That is why the rows are gathered first and evaluated afterwards.
    FSelect->Close();
    Currency sum;
    for (int i = 0; i < collection.Count(); ++i) {
        TTaxRec* r = collection.GetTaxRec(i);
        if (r->OverPayType() != 1 && r->OverPayType() != 3)
            continue;
        const Currency e = ReturnOverpayment(r->PPNId());
        if (e <= Currency())
            continue;
        // Overpayments from corrections are summed into AMOUNTOTHERIN1 and named in the note;
        // those from normal returns go into the amount brought forward. With two corrections the
        // note reads " Januari - Januari 2024, Maret - Maret 2024", including the leading blank.
        if (r->Pembetulan() != 0) {
            if (!FCompensationNote.isEmpty())
                FCompensationNote += QLatin1Char(',');
            FCompensationNote = Format(QStringLiteral("%s %s - %s %d"), {FCompensationNote, MonthName(r->FromPeriod()),
                                                                         MonthName(r->ToPeriod()), r->PPNYear()});
            sum += e;
        } else {
            FCarriedForward2 += e;
        }
    }
    FHeader.Values[QStringLiteral("AMOUNTOTHERIN1")] = QVariant::fromValue(sum);
    // Written straight into the row only when a new detail row is already open, as when the clerk
    // changes the period. While a return is being created the row doesn't exist yet, and
    // OpenRecord copies the note later.
    if (FDetail.DataState == TPPNRecord::State::Insert)
        FDetail.Values[QStringLiteral("NOTESKOMPENSASI")] = FCompensationNote;
}

// ---- totals from the database

void TdmPPN1106::ComputePayable(int returnId)
{
    // Works from the stored rows, so the correction that is subtracted is the one in the database
    // and not a value just typed. The tax is rounded by the same flags as the rest of the return.
    FTaxTotal.PPNPayable = Currency();
    int precision = 0, toInteger = 0, up = 0;
    RoundingFlags(precision, toInteger, up);
    FTaxTotal.PPnBMPayable = SelectCurrency(*FSelect, QStringLiteral("select Tax2Total from GETTOTAL1107A2(?, 1, ?, ?, ?)"),
                                            {returnId, precision, toInteger, up});
    FTaxTotal.PPnBMPayable -=
        SelectCurrency(*FSelect, QStringLiteral("select PEMBETULANOUT2 from PPN1106 where Id = ?"), {returnId});
}

void TdmPPN1106::SetIsShowTotal(bool value)
{
    if (value == FIsShowTotal)
        return;
    FIsShowTotal = value;
    LoadYearToDateTotals();
    if (OnSetTotalAmount)
        OnSetTotalAmount(this);
}

void TdmPPN1106::LoadYearToDateTotals()
{
    // The old sums go even when the totals are switched off, so YearToDate then gives zero and not
    // figures of another return or year.
    FTaxTotal.ResetYearToDate();
    if (!FIsShowTotal)
        return;
    // Exact sums of the numeric columns.
    const QString list = QStringLiteral("LISTPPN1195(?, ?, ?)");
    const QVariantList args{FHeader.Int(QStringLiteral("ID")), FHeader.Int(QStringLiteral("FROMPERIOD")),
                            FHeader.Int(QStringLiteral("PPNYEAR"))};
    // The sections' procedures round each document's tax by the flags they are given, as the
    // return's own lines are rounded; constant zeros there would round every tax to whole units
    // and the year would not add up to its returns.
    int precision = 0, toInteger = 0, up = 0;
    RoundingFlags(precision, toInteger, up);
    // The flags are numbers made by the program and are written into the text of the statement.
    // This leaves the three question marks of the list procedure as the sole parameters, which the
    // counting below depends on.
    const QString flags = QStringLiteral("%1, %2, %3").arg(precision).arg(toInteger).arg(up);
    QStringList header;
    for (const char* c : {"EXPORTTAX1", "EXPORTNONLC", "RETUREXPORT", "DPPTUNDA", "DPPBEBAS", "DPPRETURBEBAS",
                          "DPPPEMUNGUT", "PIHAKLAIN", "DPPPAKAI", "DPPRETURLAIN", "TARIFEFEKTIF", "PPNTDKTERUTANG",
                          "RETURTDKTERUTANG", "AMOUNTTAXOUT1", "AMOUNTOTHERIN1", "ITEMAMOUNTIN1", "SERVICEAMOUNTIN1",
                          "AMOUNTTAXIN1", "EXPORTTAXOUT2"}) {
        const QString col = QString::fromLatin1(c);
        QString alias = QStringLiteral("Tot") + col;
        header << QStringLiteral("sum(p.%1) %2").arg(col, alias);
    }
    const QStringList statements{
        QStringLiteral("select %1 from %2 l inner join PPN1106 p on l.PPNId = p.Id").arg(header.join(QStringLiteral(", ")), list),
        QStringLiteral(
            "select sum((select Tax1Total from GETTOTAL1195A1(l.PPNId, 1, 1, %2, 0))) TotReturA1, "
            "sum((select Tax1Total from GETTOTAL1195A3(l.PPNId, 1, 0, %2))) TotTaxSSP, "
            "sum((select Tax1Total from GETTOTAL1195A3(l.PPNId, 0, 0, %2))) TotTaxNonSSP, "
            "sum((select Tax1Total from GETTOTAL1195B1(l.PPNId, 0, 0, 0, 1))) TotTaxDN, "
            "sum((select Tax1Total from GETTOTAL1195B1(l.PPNId, 0, 0, 1, 1))) TotTaxDNMTS, "
            "sum((select Tax1Total from GETTOTAL1195B1(l.PPNId, 0, 0, 0, 3))) TotTaxImpor, "
            "sum((select Tax1Total from GETTOTAL1195B1(l.PPNId, 0, 0, 1, 3))) TotTaxImporMTS, "
            "sum((select Tax1Total from GETTOTAL1195B1(l.PPNId, 1, 0, -1, -1))) TotTaxReturB1, "
            "sum((select Tax1Total from GETTOTAL1195B2(l.PPNId, 0))) TotTaxBapeksta from %1 l")
            .arg(list, flags),
        QStringLiteral("select sum(d.EXPORTBM2) TotEXPORTBM2 from %1 l inner join PPN1195Det d on l.PPNId = d.Id").arg(list),
        QStringLiteral("select sum(p.PPNRate1) TotPPNRate1A3, sum(p.PPNRate2) TotPPNRate2A3, sum(p.PPNRate3) "
                       "TotPPNRate3A3, sum(p.PPNRate4) TotPPNRate4A3, sum(p.PPNRate5) TotPPNRate5A3, sum(p.PPNRate6) "
                       "TotPPNRate6A3, sum(p.PPNRate7) TotPPNRate7A3, sum(p.DPPRate8) TotDPPRate8A3, sum(p.PPNRate8) "
                       "TotPPNRate8A3 from %1 l left outer join GetTotalPPNBMWithRate(l.PPNId, 3, %2) p on "
                       "l.PPNId = p.Id")
            .arg(list, flags),
        QStringLiteral("select sum(d.PPNRate1) TotPPNRate1A1, sum(d.PPNRate2) TotPPNRate2A1, sum(d.PPNRate3) "
                       "TotPPNRate3A1, sum(d.PPNRate4) TotPPNRate4A1, sum(d.PPNRate5) TotPPNRate5A1, sum(d.PPNRate6) "
                       "TotPPNRate6A1, sum(d.PPNRate7) TotPPNRate7A1, sum(d.DPPRate8) TotDPPRate8A1, sum(d.PPNRate8) "
                       "TotPPNRate8A1 from %1 l left outer join GetTotalPPNBMWithRate(l.PPNId, 1, %2) d on "
                       "l.PPNId = d.Id")
            .arg(list, flags),
        QStringLiteral("select sum(p2.DPPAmount) TotDPPA2 from %1 l left outer join GetTotalPPNBMWithRate(l.PPNId, 2, %2) p2 on l.PPNId = p2.Id")
            .arg(list, flags),
        QStringLiteral("select sum(r.DPPAmount) TotDPPRetur, sum(r.PPNAmount) TotPPNRetur from %1 l left outer join "
                       "GetTotalPPNBMWithRate(l.PPNId, 4, %2) r on l.PPNId = r.Id")
            .arg(list, flags),
        QStringLiteral("select sum(ti.PPNRate1) TotPPNRate1B1, sum(ti.PPNRate2) TotPPNRate2B1, sum(ti.PPNRate3) "
                       "TotPPNRate3B1, sum(ti.PPNRate4) TotPPNRate4B1, sum(ti.PPNRate5) TotPPNRate5B1, sum(ti.PPNRate6) "
                       "TotPPNRate6B1, sum(ti.PPNRate7) TotPPNRate7B1, sum(ti.PPNRate8) TotPPNRate8B1 from %1 l left "
                       "outer join GetTotalPPNBMWithRate(l.PPNId, 5, %2) ti on l.PPNId = ti.Id")
            .arg(list, flags),
        QStringLiteral("select sum(s.Tax2Total) TotPPNSSP, sum(ns.Tax2Total) TotPPNNonSSP from %1 l left outer join "
                       "GETTOTAL1195A3(l.PPNId, 1, 1, %2) s on l.PPNId = s.Id left outer join "
                       "GETTOTAL1195A3(l.PPNId, 0, 1, %2) ns on l.PPNId = ns.Id")
            .arg(list, flags),
    };
    for (const QString& sql : statements) {
        QVariantList params;
        // Each use of the list procedure brings three question marks and needs the three arguments
        // once. A statement that is given a parameter of another kind would break this count.
        for (int i = 0; i < sql.count(QLatin1Char('?')) / 3; ++i)
            params << args;
        ExecSQLValues(*FSelect, sql, params);
        if (!FSelect->Eof())
            for (int i = 0; i < FSelect->FieldCount(); ++i) {
                const TIBSQLField& f = FSelect->Fields(i);
                // A sum over no rows is null in SQL and is stored as zero. The column's alias is
                // the key, so the aliases must agree with the names YearToDate is asked for.
                FTaxTotal.SetYearToDate(f.Name(), f.IsNull() ? Currency() : f.AsCurrency());
            }
        FSelect->Close();
    }
}

void TdmPPN1106::CopyTotalsToHeader()
{
    // For a new return this passes at once. The sums are those gathered while the documents were
    // loaded, so both lists must have been read before.
    EditHeader();
    auto& v = FHeader.Values;
    v[QStringLiteral("PIHAKLAIN")] = QVariant::fromValue(FTaxTotal.DPPPihakLain);
    v[QStringLiteral("DPPTUNDA")] = QVariant::fromValue(FTaxTotal.DPPTunda);
    v[QStringLiteral("DPPBEBAS")] = QVariant::fromValue(FTaxTotal.DPPBebas);
    v[QStringLiteral("DPPRETURBEBAS")] = QVariant::fromValue(FTaxTotal.DPPReturBebas);
    v[QStringLiteral("DPPRETURLAIN")] = QVariant::fromValue(FTaxTotal.DPPReturLain);
    v[QStringLiteral("DPPPEMUNGUT")] = QVariant::fromValue(FTaxTotal.DPPPemungut);
}

// ---- loading the return's documents

void TdmPPN1106::LoadReturnData(int id, bool reload)
{
    // Keeps HeaderAmountChanged quiet while lists and amounts are incomplete. The guard object
    // sets it back even when a query throws, or later edits would no longer recalculate.
    FListsLoaded = false;
    struct Restore {
        TdmPPN1106* M;
        ~Restore() { M->FListsLoaded = true; }
    } restore{this};
    FPPNInvoice.Clear();
    FOut.Rows.clear();
    FIn.Rows.clear();
    FOut.Current = FIn.Current = -1;
    FIn.Purchase = true;
    FTaxTotal.Reset1106();
    FTaxTotal.PPNPayable = Currency();
    FTaxTotal.PPNPihakLainExtra = Currency();
    const int year = FHeader.Int(QStringLiteral("PPNYEAR"));
    // A period not yet chosen reads as 0, so the months are held between 1 and 12 to keep the
    // dates valid.
    FPeriodStart = EncodeDate(year, std::clamp(FHeader.Int(QStringLiteral("FROMPERIOD")), 1, 12), 1);
    FPeriodEnd = MonthEndDate(std::clamp(FHeader.Int(QStringLiteral("TOPERIOD")), 1, 12), year);
    if (reload) {
        const bool normal = FHeader.Int(QStringLiteral("PEMBETULAN")) < 1;
        auto& v = FHeader.Values;
        // A new normal return starts with zero amounts plus what is carried forward.
        // CollectCompensations has to run before SetAmountBeforeIn1, because it finds the second
        // part of that sum.
        if (FIsNew && normal) {
            for (const char* c : {"EXPORTTAX1", "AMOUNTTAXOUT1", "ITEMRATEIN1", "ITEMAMOUNTIN1", "SERVICERATEIN1",
                                  "SERVICEAMOUNTIN1", "AMOUNTTAXIN1", "AMOUNTOTHERIN1", "EXPORTTAXOUT2",
                                  "JUMLAHPEMBETULAN"})
                v[QString::fromLatin1(c)] = QVariant::fromValue(Currency());
            v[QStringLiteral("ISUSEROLEIN1")] = 0;
            v[QStringLiteral("AMOUNTBEFOREIN1")] = QVariant::fromValue(FCarriedForward);
            CollectCompensations();
            SetAmountBeforeIn1();
        } else if (FIsNew) {
            ExecSQLValues(*FMisc, QStringLiteral("select * from PPN1106 where Id = ?"), {id});
            TPPNRecord corrected;
            if (!FMisc->Eof())
                ReadRecord(*FMisc, corrected);
            FMisc->Close();
            // A new correction starts from the figures of the return it corrects, so the clerk
            // enters only what differs. A stored return takes neither branch and keeps the values
            // read with its header.
            for (const char* c :
                 {"EXPORTTAX1", "AMOUNTTAXOUT1", "ISUSEROLEIN1", "AMOUNTTAXIN1", "AMOUNTOTHERIN1", "ITEMRATEIN1",
                  "ITEMAMOUNTIN1", "SERVICERATEIN1", "SERVICEAMOUNTIN1", "EXPORTTAXOUT2", "EXPORTNONLC", "RETUREXPORT",
                  "RATETARIFEFEKTIF", "TARIFEFEKTIF", "PPNTDKTERUTANG", "RETURTDKTERUTANG", "DPPPAKAI", "WAJIBPAJAK",
                  "AMOUNTBEFOREIN1"})
                v[QString::fromLatin1(c)] = corrected.Get(QString::fromLatin1(c));
            v[QStringLiteral("JUMLAHPEMBETULAN")] = QVariant::fromValue(Currency());
            // Keeps the result of the corrected return as the base that the correction is measured
            // against. It is taken before ComputePayable and used right after it.
            FTaxTotal.PPNPayableBase = ReturnOverpayment(id);
        }
        LoadSalesList(id, !normal);
        LoadPurchaseList(id, !normal);
        if (FIsNew)
            CopyTotalsToHeader();
        ComputePayable(id);
        if (FIsNew && !normal) {
            v[QStringLiteral("JUMLAHPEMBETULAN")] =
                QVariant::fromValue(FTaxTotal.PPNPayable - FTaxTotal.PPNPayableBase);
            FTaxTotal.PPnBMPayableBase = FTaxTotal.PPnBMPayable;
            v[QStringLiteral("PEMBETULANOUT2")] = QVariant::fromValue(FTaxTotal.PPnBMPayableBase);
        }
        if (OnSetJumlahPembetulan)
            OnSetJumlahPembetulan(this);
        LoadYearToDateTotals();
    }
    // Called directly and not through HeaderAmountChanged, which would do nothing here as the
    // lists still count as unloaded. It also runs when nothing was reloaded, so the form shows the
    // emptied lists.
    DoSetMasterAmount();
}

bool TdmPPN1106::HasReportedDocuments() const
{
    for (const TPPNList* l : {&FOut, &FIn})
        for (const TPPNListRow& r : l->Rows)
            if (r.ReportedTax)
                return true;
    return false;
}

// The order is that of the IDs, not of the periods. After the last return, and from a new one, the
// result is -1, which OpenRecord takes as a request for a new return.
int TdmPPN1106::FindNextID(bool allReturns)
{
    if (FRecordID == -1)
        return -1;
    const int id = SelectInteger(*FSelect, QStringLiteral("select min(Id) MaxPpnId from PPN1106 where Id > ? %1")
                                               .arg(allReturns ? QString() : QStringLiteral("and Pembetulan = 0")),
                                 {FRecordID});
    return id == 0 ? -1 : id;
}

// From a new return this goes to the newest stored one of either kind. From the first return it
// gives back the return's own ID, so the caller stays where it is.
int TdmPPN1106::FindPreviousID(bool allReturns)
{
    const int id = FRecordID == -1
                       ? SelectInteger(*FSelect, QStringLiteral("select max(Id) MaxPpnId from PPN1106"))
                       : SelectInteger(*FSelect, QStringLiteral("select max(Id) MaxPpnId from PPN1106 where Id < ? %1")
                                                     .arg(allReturns ? QString() : QStringLiteral("and Pembetulan = 0")),
                                       {FRecordID});
    return id == 0 ? FRecordID : id;
}

// ---- saving

void TdmPPN1106::SaveRecord(bool commit)
{
    if (FIsNew && FHeader.DataState == TPPNRecord::State::Insert) {
        const int valid = FHeader.Int(QStringLiteral("ISVALID"));
        if (valid == 0)
            throw Exception(TaxText::PPN_PERIOD_INVALID);
        if (valid != 1)
            return;
        // Another user may have saved a return of the period since it was chosen.
        const int year = FHeader.Int(QStringLiteral("PPNYEAR")), from = FHeader.Int(QStringLiteral("FROMPERIOD")),
                  to = FHeader.Int(QStringLiteral("TOPERIOD"));
        // A correction number worked out when the period was chosen may be outdated. If the period
        // was free and somebody has saved it since, the number no longer agrees with the header
        // and the save is refused.
        int next = 0, lastId = -1;
        FPPN.GetLastPembetulan(*FSelect, FRecordID, year, from, to, next, lastId);
        const bool taken = next == 0 && (PeriodTaken(from, from, 0, year) || PeriodTaken(to, to, 0, year) ||
                                         PeriodTaken(from, to, 0, year));
        if (taken || next != FHeader.Int(QStringLiteral("PEMBETULAN")))
            throw Exception(TaxText::PPN_PERIOD_INVALID);
    }
    if (FPPNNo != FHeader.Text(QStringLiteral("PPNNO")) && FHeader.DataState == TPPNRecord::State::Browse)
        EditHeader();
    SetRelationID(QString::number(FHeader.Int(QStringLiteral("ID"))));
    // A return that wasn't edited writes nothing, yet the commit below still runs when asked for
    // and ends the transaction with its locks.
    if (FHeader.Editing())
        ValidateAndPost();
    if (OnSetPPNType)
        OnSetPPNType(this);
    if (commit) {
        // Without the commit the posted rows stay in the transaction for the caller to settle, and
        // FPostedSinceCommit remembers them until a later save commits. A new transaction starts
        // at once because reading goes on after the save.
        FTransaction->Commit();
        // The alert this commit posts for the return is the module's own.
        FOwnCommitPending = FEvents != nullptr && FPostedSinceCommit;
        FPostedSinceCommit = false;
        StartTransaction();
    }
}

void TdmPPN1106::ValidateAndPost()
{
    if (FHeader.Int(QStringLiteral("TOPERIOD")) < FHeader.Int(QStringLiteral("FROMPERIOD"))) {
        if (OnFocusToPeriod)
            OnFocusToPeriod(this);
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_6, {QString(TaxText::PPN_TO), QString(TaxText::PPN_FROM)}));
    }
    if (FPPNNo.contains(QLatin1Char('\'')) || FPPNNo.trimmed().isEmpty()) {
        if (OnFocusPPNNo)
            OnFocusPPNNo(this);
        if (FPPNNo.trimmed().isEmpty())
            throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1, {QString(TaxText::PPN_NUMBER_CAPTION)}));
        CheckRejectedChars(FPPNNo, TaxText::PPN_NUMBER_CHARS);
    }
    // What the save changes in memory comes back when it fails: the return stays on screen as it was.
    const TPPNRecord header = FHeader, detail = FDetail, ob = FOB, obbm = FOBBM;
    const TPPNList out = FOut, in = FIn;
    const bool wasNew = FIsNew;
    const int recordId = FRecordID;
    const QString number = FPPNNo;
    // Limits a failure to this save: work done earlier in the same transaction stays, and that
    // transaction may belong to the caller.
    TIBSavepoint save(FDatabase, FTransaction);
    try {
        if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 0 && FHeader.Int(QStringLiteral("PEMBETULAN")) > 0)
            FHeader.Values[QStringLiteral("PEMBETULANOUT2")] = QVariant::fromValue(Currency());
        if (FOB.Editing())
            PostOpeningBalance(FOB, QStringLiteral("PPNOB"), OpeningBalanceColumns(), FOBTouched);
        if (FOBBM.Editing())
            PostOpeningBalance(FOBBM, QStringLiteral("PPNOBBM"), OpeningBalanceBMColumns(), FOBBMTouched);
        // Replaces the stand-by text of a new return and brings in a number the clerk has changed.
        // It has to happen before PostHeader, which writes the column.
        FHeader.Values[QStringLiteral("PPNNO")] = FPPNNo;
        PostHeader();
        if (FDetail.Editing()) {
            FDetail.Values[QStringLiteral("LAMPIRANBM")] = PackedDetailOptions();
            FDetail.Values[QStringLiteral("ID")] = FHeader.Int(QStringLiteral("ID"));
            PostRecord(FDetail, QStringLiteral("PPN1195Det"), QStringLiteral("ID"), DetailColumns());
        }
        SaveDocumentLists();
        // The number is recorded as used after the other writes have succeeded and inside the
        // savepoint, so a failed save doesn't use one up. The header's number is taken, since
        // PostHeader may have changed it.
        if (FIsNew)
            FNumbering->StoreNextNumberBeforeCommit(FMisc.get(), FHeader.Text(QStringLiteral("PPNNO")), true);
        save.Release();
    } catch (...) {
        // Database and memory go back together. If only the rows were undone, the records would
        // count as stored and the next save would update rows that don't exist.
        save.Rollback();
        FHeader = header;
        FDetail = detail;
        FOB = ob;
        FOBBM = obbm;
        FOut = out;
        FIn = in;
        FIsNew = wasNew;
        FRecordID = recordId;
        FPPNNo = number;
        throw;
    }
    // From here on a new return is an ordinary stored one: a further save updates it, moving on
    // starts from its ID, and its own event is listened for.
    FRecordID = FHeader.Int(QStringLiteral("ID"));
    FIsNew = false;
    FPostedSinceCommit = true;
    FOriginalNumber = FPPNNo;
    RegisterReturnEvent();
}

void TdmPPN1106::PostHeader()
{
    FHeader.Values[QStringLiteral("LAMPIRAN")] = PackedHeaderOptions();
    CheckCompensationPeriod(FDetail.Date(QStringLiteral("PERIODEKOMPENSASI")));
    // Two attempts at most. Only a clash of the return's number is retried, and only once; other
    // errors, or a second clash, go to the caller, which rolls back. PostRecord leaves the state
    // untouched when it fails, so the retry is still an insert.
    for (int attempt = 0;; ++attempt) {
        try {
            PostRecord(FHeader, QStringLiteral("PPN1106"), QStringLiteral("ID"), HeaderColumns());
            return;
        } catch (const EIBError& e) {
            FMisc->Close();
            if (attempt > 0 || !FNumbering->IsUniqueKeyError(e.Message()))
                throw;
            if (OnFocusPPNNo)
                OnFocusPPNNo(this);
            // A drawn number another user took meanwhile gives way to the next free one; a typed one
            // that exists is refused.
            QString remembered = FOriginalNumber, typed = FPPNNo;
            // Copies are passed, and the number to use comes back in the second one. It must reach
            // both FPPNNo and the header's column, or the retry would send the number that was
            // just refused.
            FNumbering->ResolveNumberConflict(FMisc.get(), remembered, typed, e.Message(), FIsNew, false);
            FPPNNo = typed;
            FHeader.Values[QStringLiteral("PPNNO")] = typed;
        }
    }
}

void TdmPPN1106::PostRecord(TPPNRecord& record, const QString& table, const QString& key, const QStringList& columns)
{
    // The values are bound in the order of the column list, which also builds the statement, so
    // the two can't drift apart. Columns absent from the record are written as null.
    QVariantList values;
    for (const QString& c : columns)
        values << record.Get(c);
    if (record.DataState == TPPNRecord::State::Insert) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        ExecSQLValues(*FMisc, QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = ?");
        // The key is the last parameter, after one for each column, and is the value the row had
        // when it was read.
        values << record.Saved[key];
        ExecSQLValues(*FMisc, QStringLiteral("update %1 set %2 where %3 = ?").arg(table, sets.join(QStringLiteral(", ")), key),
                      values);
    }
    FMisc->Close();
    // From now on the record counts as stored, which is right only if the whole save succeeds;
    // ValidateAndPost restores the former state otherwise.
    record.DataState = TPPNRecord::State::Browse;
    record.Saved = record.Values;
}

// A year's zero row the clerk left as it was is stored only when no other user stored the year's
// row meanwhile; balances the clerk typed are stored over it.
void TdmPPN1106::PostOpeningBalance(TPPNRecord& record, const QString& table, const QStringList& columns, bool touched)
{
    if (record.DataState != TPPNRecord::State::Insert) {
        PostRecord(record, table, QStringLiteral("PPNYEAR"), columns);
        return;
    }
    QVariantList values;
    QStringList marks;
    for (const QString& c : columns) {
        values << record.Get(c);
        marks << QStringLiteral("?");
    }
    // Matching on the year makes this an update when another user has added the row and an insert
    // otherwise, so typed balances are stored in both cases without a clash of keys.
    if (touched) {
        ExecSQLValues(*FMisc, QStringLiteral("update or insert into %1 (%2) values (%3) matching (PPNYEAR)")
                                  .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                      values);
    } else {
        // One value more than there are columns: the year again, for the test that no row exists
        // yet.
        values << record.Get(QStringLiteral("PPNYEAR"));
        QStringList casts;
        // In the select list a bare parameter has no type that the database could infer, so each
        // one is cast. RDB$DATABASE holds exactly one row, which makes the select yield one row
        // or, when the year exists, none.
        for (const QString& c : columns)
            casts << (c == QLatin1String("PPNYEAR") ? QStringLiteral("cast(? as integer)")
                                                    : QStringLiteral("cast(? as numeric(18,4))"));
        ExecSQLValues(*FMisc, QStringLiteral("insert into %1 (%2) select %3 from RDB$DATABASE where not exists (select 1 "
                                             "from %1 where PPNYEAR = ?)")
                                  .arg(table, columns.join(QStringLiteral(", ")), casts.join(QStringLiteral(", "))),
                      values);
    }
    FMisc->Close();
    record.DataState = TPPNRecord::State::Browse;
    record.Saved = record.Values;
}

void TdmPPN1106::SaveDocumentLists()
{
    // Both flags are shared by the two lists: an answer of "yes to all" given for a sales document
    // also covers the purchases, and one reported document in either list is enough.
    bool askOnConflict = true, reported = false;
    SaveDocumentList(FOut, QStringLiteral("PPNOutTax1"), QStringLiteral("PPNOutTax2"), askOnConflict, reported);
    SaveDocumentList(FIn, QStringLiteral("PPNINTax1"), QStringLiteral("PPNINTax2"), askOnConflict, reported);
    const int id = FHeader.Int(QStringLiteral("ID"));
    // Without this obligation the second tax isn't reported, so lines stored by an earlier save
    // are removed, and the rows in memory forget their sequence numbers. Otherwise a later save
    // would look for lines that are gone.
    if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) != 1) {
        try {
            ExecSQLValues(*FMisc, QStringLiteral("delete from PPNOutTax2 where Id = ?"), {id});
            ExecSQLValues(*FMisc, QStringLiteral("delete from PPNInTax2 where Id = ?"), {id});
            FMisc->Close();
        } catch (const std::exception& e) {
            FMisc->Close();
            // Lines another user holds are told as such; any other refusal as the database gave it.
            if (!IsRowLockConflict(e) && !IsLockConflictError(e))
                throw;
            throw Exception(PRS::MSG_CANNOT_LOCKED);
        }
        for (TPPNList* l : {&FOut, &FIn})
            for (TPPNListRow& r : l->Rows) {
                r.SeqTax2 = -1;
                r.Tax2IsData = false;
            }
    }
    // A return without any reported document may be intended, so the clerk is asked. A no aborts,
    // and ValidateAndPost then undoes everything written so far.
    if (!reported) {
        bool answer = true;
        if (OnGetContinueSave)
            OnGetContinueSave(this,
                              Format(PRS::MSG_ERROR_EMPTY, {QString(TaxText::PPN_DETAIL)}) + QStringLiteral("\r") +
                                  QString(PRS::MSG_WARN_GLACCNT_2),
                              answer);
        if (!answer)
            Abort();
    }
}

void TdmPPN1106::SaveDocumentList(TPPNList& list, const QString& table1, const QString& table2, bool& askOnConflict,
                                  bool& reported)
{
    const int id = FHeader.Int(QStringLiteral("ID"));
    // New lines continue after the highest sequence number stored for this return; with no lines
    // yet the first one gets 1. The two tables count separately.
    int seq1 = SelectInteger(*FMisc, QStringLiteral("select max(Seq) MaxSeqPpn from %1 where Id = ?").arg(table1), {id});
    int seq2 = SelectInteger(*FMisc, QStringLiteral("select max(Seq) MaxSeqPpn from %1 where Id = ?").arg(table2), {id});
    for (std::size_t i = 0; i < list.Rows.size(); ++i) {
        if (!reported)
            reported = list.Rows[i].TaxType >= 0;
        SaveDocumentRow(list, int(i), table1, seq1, askOnConflict, false);
        if (FHeader.Int(QStringLiteral("WAJIBPAJAK")) == 1)
            SaveDocumentRow(list, int(i), table2, seq2, askOnConflict, true);
    }
}

void TdmPPN1106::SaveDocumentRow(TPPNList& list, int index, const QString& table, int& seqCounter, bool& askOnConflict,
                                 bool secondTax)
{
    TPPNListRow& row = list.Rows[std::size_t(index)];
    const int dataType = secondTax ? row.Tax2DataType : row.Tax1DataType;
    int& seq = secondTax ? row.SeqTax2 : row.Seq;
    const bool oldIsData = secondTax ? row.OldTax2IsData : row.OldIsData;
    bool& isData = secondTax ? row.Tax2IsData : row.IsData;
    const int id = FHeader.Int(QStringLiteral("ID"));
    // A line carried over from earlier data that is now deselected is stored with -1 instead of
    // being removed, which keeps the record that it was once reported. In the other cases the
    // row's own tax type is stored.
    const int storedType = dataType == 0 && row.TaxType != -1 && oldIsData ? -1 : row.TaxType;
    const Variant docType = VarIsNullOrEmpty(row.DocumentType) ? VarNull() : row.DocumentType;
    try {
        if (isData) {
            ExecSQLValues(*FMisc, QStringLiteral("select TAXTYPE, DOCUMENTTYPE from %1 where ID = ? and Seq = ?").arg(table),
                          {id, seq});
            const bool exists = !FMisc->Eof();
            const Variant oldType = exists ? ReadField(FMisc->Fields(0)) : VarNull();
            const Variant oldDoc = exists ? ReadField(FMisc->Fields(1)) : VarNull();
            FMisc->Close();
            // A stored line stays when it is still selected or was carried over from earlier data,
            // and is deleted otherwise. A line that is already gone from the table is neither
            // updated nor deleted.
            if (exists && ((row.TaxType != -1 && dataType != 0) || oldIsData)) {
                const bool docDiffers = VarIsNull(oldDoc) != VarIsNull(docType) ||
                                        (!VarIsNull(oldDoc) && oldDoc.toInt() != docType.toInt());
                // Unchanged lines are not written again, which spares the work and avoids needless
                // conflicts with other users over them.
                if (VarIsNull(oldType) || oldType.toInt() != storedType || docDiffers)
                    ExecSQLValues(*FMisc,
                                  QStringLiteral("update %1 set TAXTYPE = ?, DOCUMENTTYPE = ? where ID = ? and SEQ = ?")
                                      .arg(table),
                                  {storedType, docType, id, seq});
            } else if (exists) {
                ExecSQLValues(*FMisc, QStringLiteral("delete from %1 where ID = ? and SEQ = ?").arg(table), {id, seq});
                isData = false;
                seq = -1;
            }
        } else if (!(!oldIsData && row.TaxType < 0) && (dataType == 1 || (dataType == 0 && oldIsData))) {
            const int newSeq = seqCounter + 1;
            ExecSQLValues(*FMisc,
                          QStringLiteral("insert into %1 (ID, SEQ, INVOICEID, RETURNID, TAXTYPE, OLDISREPORTED, "
                                         "DOCUMENTTYPE) values (?, ?, ?, ?, ?, ?, ?)")
                              .arg(table),
                          {id, newSeq, row.IsInvoice ? Variant(row.InvoiceId) : VarNull(),
                           row.IsInvoice ? VarNull() : Variant(row.ReturId), dataType == 1 ? row.TaxType : -1,
                           oldIsData ? 1 : 0, docType});
            // Counter and row are changed after the insert has succeeded, so a line passed over
            // because of a conflict uses up no number and still counts as not stored.
            seqCounter = newSeq;
            seq = newSeq;
            isData = true;
        }
        FMisc->Close();
    } catch (const EAbort&) {
        // An abort is the clerk's decision and not a database error, so it goes on unchanged and
        // ends the save.
        throw;
    } catch (const std::exception& e) {
        FMisc->Close();
        // Only a document another user holds may be passed over: any other refusal of the
        // database fails the save, which then stores nothing (the caller rolls back).
        if (!IsRowLockConflict(e) && !IsLockConflictError(e))
            throw;
        if (askOnConflict && OnConfirmLocking) {
            // Without a handler, or after "yes to all", a locked document is passed over and the
            // save goes on with the next one. A no ends the save, and nothing of it is kept.
            TLockAnswer answer = TLockAnswer::Yes;
            OnConfirmLocking(this,
                             QString(PRS::T_INVTAXNO) +
                                 Format(QStringLiteral("'%s' : "), {FormatTaxInvoiceNumber(row.AddNoPajak, row.TaxNo)}) +
                                 QString(PRS::MSG_CANNOT_LOCKED) + QStringLiteral("\r") +
                                 QString(PRS::MSG_WARN_GLACCNT_2),
                             answer);
            if (answer == TLockAnswer::No)
                Abort();
            if (answer == TLockAnswer::YesToAll)
                askOnConflict = false;
        }
    }
}

// FCorrectedID has to be cleared before a new return is opened, or FillNewReturnDefaults would
// prepare another correction of the same return. If the save throws, the current return stays
// open.
void TdmPPN1106::SaveAndNew(bool commit)
{
    SaveRecord(commit);
    FCorrectedID = -1;
    OpenRecord(-1);
}

void TdmPPN1106::SaveAndReload(bool commit)
{
    SaveRecord(commit);
    // Reopened, a saved correction is a return like any other: its period may be changed again.
    FCorrectedID = -1;
    // For a return just stored, FRecordID now holds its real ID, set by ValidateAndPost, so this
    // opens the saved row and not another new one.
    OpenRecord(FRecordID);
}

void TdmPPN1106::NextRecord(bool commit)
{
    SaveRecord(commit);
    StartTransaction();
    // Past the last return this is -1, so going forward from there opens a new one.
    const int id = FindNextID(true);
    FCorrectedID = -1;
    OpenRecord(id);
}

void TdmPPN1106::PreviousRecord(bool commit)
{
    // A new return without a reported document is taken as not wanted and is not saved when the
    // clerk goes back. With one or more reported documents it is saved first like any other, and a
    // failing save keeps it open.
    if (!(FHeader.DataState == TPPNRecord::State::Insert && !HasReportedDocuments()))
        SaveRecord(commit);
    else if (FTransaction->InTransaction())
        // The new return is dropped unsaved, and with it the tax dates and numbers its rows wrote
        // back into the documents: only a saved return makes them permanent.
        FTransaction->Rollback();
    StartTransaction();
    const int id = FindPreviousID(true);
    FCorrectedID = -1;
    // -1 comes back when no return is stored at all; there is then nothing to go back to.
    if (id != -1)
        OpenRecord(id);
}
