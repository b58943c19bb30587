/*
 * Copies the currencies, accounts, projects, departments, default accounts and ledger rows of
 * another company's database into the open one, and marks the ledger rows with the ID of a person
 * that stands for that company. Execute asks and checks first, then runs the imports in a fixed
 * order inside one destination transaction, so a failure takes back the whole run. The early
 * imports fill maps from source keys to destination keys, which the later ones read, and the
 * ledger therefore comes last. The steps share the same few query objects, so each closes them
 * before setting a new statement. The ledger queue is folded after the commit, in a transaction of
 * its own.
 */
#include "transfer/CompanyConsol.h"
#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "posting/UpdateThread.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "transfer/ConsolidationText.h"
#include "vcl/Dialogs.h"
#include "data/DB.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>
#include <QtCore/QSet>

namespace {

// Database and parameters are set before the start, as the transaction begins with what it holds
// at that moment.
void StartTransaction(TIBTransaction& tr, TIBDatabase* db, const QStringList& params)
{
    tr.SetDefaultDatabase(db);
    tr.SetParams(params);
    tr.StartTransaction();
}

void Bind(TIBSQL& q, TIBDatabase* db, TIBTransaction* tr)
{
    q.SetDatabase(db);
    q.SetTransaction(tr);
}

// For statements without parameters, since the text is executed at once. The query is closed first
// because the callers reuse one object for many statements.
void Run(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(sql);
    q.ExecQuery();
}

// No row and a null both give 0, and the callers read 0 as none. The call closes whatever was open
// on the query, so a loop must not pass the query it is reading from.
int FirstInteger(TIBSQL& q, const QString& sql)
{
    Run(q, sql);
    const int v = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return v;
}

// A column value copied from a source row into a destination parameter (null stays null).
void CopyValue(const TIBSQL& from, const QString& field, TIBSQL& to, const QString& param)
{
    const TIBSQLField& f = from.FieldByName(field);
    TIBSQLParam& p = to.ParamByName(param);
    if (f.IsNull())
        p.Clear();
    else
        p.SetAsVariant(f.AsVariant());
}

// An ID of the source means nothing in the destination, so one without a mapping becomes null
// instead of pointing at a foreign row. With a map of 4 to 19, a 4 is stored as 19 and a 7 as
// null.
void SetMappedOrNull(TIBSQLParam& p, const QHash<int, int>& map, const TIBSQLField& f)
{
    if (f.IsNull() || !map.contains(f.AsInteger()))
        p.Clear();
    else
        p.SetAsInteger(map.value(f.AsInteger()));
}

// The C locale gives English month names on every computer: 5 March 2024 reads 5 Mar 2024.
QString FilterDate(const QDate& d)
{
    return QLocale(QLocale::C).toString(d, QStringLiteral("d MMM yyyy"));
}

} // namespace

// Both databases must be connected. The probe uses two short transactions of its own and leaves
// those of the import alone.
bool IsSameDatabase(TIBDatabase* open, TIBDatabase* other)
{
    // A path, a server name, a link or another name of this computer can all lead to one file;
    // what tells it for sure is whether the other attachment sees the open one. The open
    // attachment carries a token of this moment in a variable of its session, and the other
    // looks for that attachment with that token among the database's attachments (a user sees
    // its own attachments there, and both are signed in alike).
    const QString name = QStringLiteral("KESTROVA_CONSOLIDATION_PROBE");
    // The attachment number alone would not do, since two different databases can both have an
    // attachment 57. A fresh token makes the pair unique.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    TIBTransaction openTr;
    StartTransaction(openTr, open, {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL mark;
    Bind(mark, open, &openTr);
    // One select returns the number of the open attachment and sets the variable in its session.
    mark.SetSQLText(QStringLiteral("select CURRENT_CONNECTION, RDB$SET_CONTEXT('USER_SESSION', '%1', cast(:TOKEN as varchar(64))) "
                                   "from RDB$DATABASE")
                        .arg(name));
    mark.ParamByName(QStringLiteral("TOKEN")).SetAsString(token);
    mark.ExecQuery();
    const qint64 attachment = mark.Fields(0).AsInt64();
    mark.Close();
    // Takes the token away on every way out, exceptions included. It is declared after the query
    // and the transaction it uses, so it is destroyed before them. Errors are swallowed because an
    // exception leaving a destructor would end the program.
    struct TClear {
        TIBSQL& q;
        QString name;
        ~TClear()
        {
            try {
                q.SetSQLText(QStringLiteral("select RDB$SET_CONTEXT('USER_SESSION', '%1', null) from RDB$DATABASE").arg(name));
                q.ExecQuery();
                q.Close();
            } catch (...) {
            }
        }
    } clear{mark, name};
    // The monitoring tables show the state at a transaction's first look at them, so this look has
    // to come after the token is set.
    TIBTransaction otherTr;
    StartTransaction(otherTr, other, {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read"), QStringLiteral("nowait")});
    TIBSQL look;
    Bind(look, other, &otherTr);
    look.SetSQLText(QStringLiteral("select count(*) from MON$CONTEXT_VARIABLES where MON$ATTACHMENT_ID = :ID "
                                   "and MON$VARIABLE_NAME = '%1' and MON$VARIABLE_VALUE = cast(:TOKEN as varchar(64))")
                        .arg(name));
    look.ParamByName(QStringLiteral("ID")).SetAsInt64(attachment);
    look.ParamByName(QStringLiteral("TOKEN")).SetAsString(token);
    look.ExecQuery();
    // A count above 0 means that the other connection sees the marked attachment, so both lead to
    // one database.
    const bool same = look.Fields(0).AsInteger() > 0;
    look.Close();
    otherTr.Commit();
    return same;
}

TCompanyConsol::TCompanyConsol(TIBDatabase* source, TIBDatabase* dest, int userID)
    : FSource(source), FDest(dest), FUserID(userID), FSourceTr(std::make_unique<TIBTransaction>()),
      FDestTr(std::make_unique<TIBTransaction>()), FSrc(std::make_unique<TIBSQL>()), FSrc2(std::make_unique<TIBSQL>()),
      FDst(std::make_unique<TIBSQL>()), FDst2(std::make_unique<TIBSQL>())
{
}

// The queries are bound to the transactions and go first. A run that was refused or cancelled
// before its writes leaves the transactions open, and they are rolled back here.
TCompanyConsol::~TCompanyConsol()
{
    FSrc.reset();
    FSrc2.reset();
    FDst.reset();
    FDst2.reset();
    if (FDestTr->InTransaction())
        FDestTr->Rollback();
    if (FSourceTr->InTransaction())
        FSourceTr->Rollback();
}

void TCompanyConsol::SetConnection(const QString& connectionName, const QString& serverName, const QString& location, bool remote)
{
    FConnectionName = connectionName;
    FServerName = serverName;
    FLocation = location;
    FRemote = remote;
}

QString TCompanyConsol::SuccessText() const
{
    return ConsolidationText::STR_SUCCESS.Text() + (FRemote ? FServerName + QLatin1Char(' ') : QString()) + FLocation;
}

// Returns true after the commit, and false when ledger rows would land on parent accounts, which
// OnErrorList then receives. A cancelled question, a refusal and a failed import come out as
// exceptions.
bool TCompanyConsol::Execute()
{
    FFilter = false;
    if (IsSameDatabase(FDest, FSource))
        throw Exception(ConsolidationText::STR_SAME_COMPANY.Text());
    // The other company in one read-only snapshot; the open company read committed, not waiting.
    if (!FSourceTr->InTransaction())
        StartTransaction(*FSourceTr, FSource, {QStringLiteral("concurrency"), QStringLiteral("read"), QStringLiteral("nowait")});
    // After a run refused before the writes both transactions are still open and a new call goes
    // on in them, so the source is then seen as it was at the first attempt.
    if (!FDestTr->InTransaction())
        StartTransaction(*FDestTr, FDest, {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    Bind(*FSrc, FSource, FSourceTr.get());
    Bind(*FSrc2, FSource, FSourceTr.get());
    Bind(*FDst, FDest, FDestTr.get());
    Bind(*FDst2, FDest, FDestTr.get());

    // The order counts: the login reads the source through FSrc, which has just been bound, and
    // the count needs the date filter that AskMergeAccounts sets.
    ValidateLogin();
    AskMergeAccounts();
    FRecordTotal = CountRecords();
    if (FRecordTotal == 0)
        throw Exception(ConsolidationText::STR_EMPTY_DATABASE.Text());
    FPosition = 0;
    // The maximum is one more than the records, so the bar is not full while the last record is
    // being counted.
    if (OnProgress)
        OnProgress(0, FRecordTotal + 1);
    // The check compares the ledger's accounts with the destination's before anything is written,
    // so the clerk can correct the merge list and start again.
    const QStringList errors = CheckParentAccounts();
    if (!errors.isEmpty()) {
        Dialogs().ShowMessage(ConsolidationText::STR_CHECK_FILE.Text());
        if (OnErrorList)
            OnErrorList(errors);
        return false;
    }
    FSrc->Close();
    Run(*FSrc, QStringLiteral("select first 1 COMPANYNAME from COMPANY"));
    // The trimmed name is the key by which a later import finds this company again.
    FCompanyName = FSrc->Eof() ? QString() : FSrc->Fields(0).AsString().trimmed();
    FSrc->Close();
    // The person is found, then locked, then used to look for earlier rows. Locking before
    // RefuseOverlap keeps another import of the same company from adding rows between the check
    // and the writes.
    FindCompanyPerson();
    HoldCompanyPerson();
    // Refused before anything is written: the company's rows of an overlapping period are there.
    RefuseOverlap();
    try {
        // The first import of a company creates its person, with the type and name that
        // FindCompanyPerson searches for. The person must exist before the ledger is written,
        // because its ID goes into each imported row. The used number is saved only after the
        // insert has succeeded.
        if (!FPersonExisted) {
            TActivityNumber_Vendor numbering;
            const QString number = numbering.FindFreeNumber(FDst.get(), QString(), -1);
            FConsolidationID = FirstInteger(*FDst, QStringLiteral("select PERSONID from GETPERSONID"));
            FDst->Close();
            FDst->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, NOTES) values (:ID, :NO, 2, :NAME, :NOTES)"));
            FDst->ParamByName(QStringLiteral("ID")).SetAsInteger(FConsolidationID);
            FDst->ParamByName(QStringLiteral("NO")).SetAsString(number);
            FDst->ParamByName(QStringLiteral("NAME")).SetAsString(FCompanyName);
            FDst->ParamByName(QStringLiteral("NOTES")).SetAsString(FRemote ? FServerName + QLatin1Char(' ') + FLocation : FLocation);
            FDst->ExecQuery();
            FDst->Close();
            numbering.SaveNextNumber(FDst.get(), number, true);
        }
        // Accounts need the currency map, default accounts need the currency and account maps, and
        // the ledger needs the project and department maps, so these calls cannot change places
        // freely.
        ImportCurrencies();
        ImportAccounts();
        ImportProjects();
        ImportDepartments();
        ImportDefaultAccounts();
        ImportGLHistory();
        SetDefaultCurrency();
        FDst->Close();
        FDst2->Close();
        FDestTr->Commit();
        FSrc->Close();
        FSrc2->Close();
        // The source was only read, so this commit merely ends its snapshot.
        FSourceTr->Commit();
    } catch (const std::exception& e) {
        // All the queries are closed before the transactions they run in are rolled back.
        FSrc->Close();
        FSrc2->Close();
        FDst->Close();
        FDst2->Close();
        if (FDestTr->InTransaction())
            FDestTr->Rollback();
        if (FSourceTr->InTransaction())
            FSourceTr->Rollback();
        // The clerk is told what stopped the run under the message.
        const auto* shown = dynamic_cast<const Exception*>(&e);
        // The program's own exceptions carry their text as a QString; that of any other is read as
        // UTF-8.
        throw Exception(ConsolidationText::STR_IMPORT_ERROR.Text() + QLatin1Char('\n') + (shown ? shown->Message() : QString::fromUtf8(e.what())));
    }
    // Its own transaction sees the imported rows only once they are committed. It stands outside
    // the try block, so an error here is not reported as a failed import and the imported rows
    // stay.
    FoldLedgerQueue(FDest);
    if (OnStatus)
        OnStatus(ConsolidationText::STR_FINISHED.Text());
    return true;
}

// Accepts only users of the source whose USERLEVEL is 0. Several rows can match when the names
// differ only in case, so each is tried until one passes. The rehash answer goes unused, as the
// source transaction is read-only and could not store a new hash.
bool TCompanyConsol::LoginPasses(const QString& user, const QString& password)
{
    TIBSQL& q = *FSrc;
    q.Close();
    q.SetSQLText(QStringLiteral("select USERPASSWORD from USERS where upper(USERNAME) = :NAME and USERLEVEL = 0"));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(user.toUpper());
    q.ExecQuery();
    bool passes = false;
    for (; !q.Eof() && !passes; q.Next()) {
        bool rehash = false;
        passes = VerifyUserPassword(user.toUpper(), password.toUpper(), q.Fields(0).AsString(), rehash);
    }
    q.Close();
    return passes;
}

// Ends with a login that passes or with an exception when the dialog is cancelled; a missing
// OnAskLogin counts as cancelled.
void TCompanyConsol::ValidateLogin()
{
    for (;;) {
        QString user, password;
        if (!OnAskLogin || !OnAskLogin(user, password))
            throw Exception(ConsolidationText::STR_CANCELED.Text());
        user = user.trimmed().toUpper();
        password = password.toUpper();
        // An empty name or password brings the question back without a warning.
        if (user.isEmpty() || password.isEmpty())
            continue;
        if (LoginPasses(user, password))
            return;
        MessageDlg(ConsolidationText::STR_NOT_ALLOWED.Text(), TMsgDlgType::mtWarning, mbOK);
    }
}

// The answers are stored only once they are confirmed. The old merge list is cleared first, so a
// second run does not inherit rows of the one before. Both dates start as today.
void TCompanyConsol::AskMergeAccounts()
{
    TMergeAccountList list;
    bool filter = false;
    QDate from = QDate::currentDate(), to = QDate::currentDate();
    if (!OnAskMerge || !OnAskMerge(list, filter, from, to))
        throw Exception(ConsolidationText::STR_CANCELED.Text());
    FMerge.Clear();
    FMerge.AddFrom(list);
    FFilter = filter;
    FFrom = from;
    FTo = to;
}

// Returns a complete where clause, or nothing without a filter, so it fits only statements that
// have no where of their own. Both end dates are included.
QString TCompanyConsol::DateCondition(const QString& column) const
{
    return FFilter ? QStringLiteral(" where %1 between :DFROM and :DTO").arg(column) : QString();
}

// Pairs with DateCondition: without a filter the statement has no such parameters, and setting
// them is skipped. Call it after the SQL text is set and before the query is executed.
void TCompanyConsol::BindDates(TIBSQL& q) const
{
    if (!FFilter)
        return;
    q.ParamByName(QStringLiteral("DFROM")).SetAsDate(TDateTime::FromQDate(FFrom));
    q.ParamByName(QStringLiteral("DTO")).SetAsDate(TDateTime::FromQDate(FTo));
}

// The total serves the progress display and the test for an empty source. It includes COMPANY rows
// and root accounts, for which StepProgress is not called, so the position can end below the
// total.
int TCompanyConsol::CountRecords()
{
    int total = 0;
    for (const char* table : {"CURRENCY", "COMPANY", "GLACCNT", "PROJECT", "DEPARTMENT"})
        total += FirstInteger(*FSrc, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table)));
    FSrc->Close();
    FSrc->SetSQLText(QStringLiteral("select count(*) from GLHIST") + DateCondition(QStringLiteral("TRANSDATE")));
    BindDates(*FSrc);
    FSrc->ExecQuery();
    total += FSrc->Fields(0).AsInteger();
    FSrc->Close();
    return total;
}

// An account that another one names as its parent may not receive ledger rows. If source account
// 1100 is merged into 1200, and 1200 is the parent of 1210 in the destination, the error names
// 1200, the account the rows would go to.
QStringList TCompanyConsol::CheckParentAccounts()
{
    QSet<QString> parents;
    Run(*FDst, QStringLiteral("select distinct PARENTACCOUNT from GLACCNT where PARENTACCOUNT is not null"));
    for (; !FDst->Eof(); FDst->Next())
        parents.insert(FDst->Fields(0).AsString().trimmed());
    FDst->Close();
    QStringList errors;
    FSrc->Close();
    FSrc->SetSQLText(QStringLiteral("select distinct GLACCOUNT from GLHIST") + DateCondition(QStringLiteral("TRANSDATE")) +
                     QStringLiteral(" order by 1"));
    BindDates(*FSrc);
    FSrc->ExecQuery();
    for (; !FSrc->Eof(); FSrc->Next()) {
        const QString source = FSrc->Fields(0).AsString().trimmed();
        // The account the rows go to: a merged account goes where its rows are booked.
        const TMergeAccount* merged = FMerge.FindBySource(source, 0, false);
        const QString target = merged ? merged->Dest().Account() : source;
        if (parents.contains(target))
            errors << Format(ConsolidationText::STR_PARENT_ACCOUNT.Text(), {target});
    }
    FSrc->Close();
    // Several source accounts can be merged into one target, which would otherwise be listed once
    // for each.
    errors.removeDuplicates();
    return errors;
}

// If several persons bear the name, the one with the lowest ID is taken, so repeated runs settle
// on the same one. Without a match the ID is 0 until Execute creates the person.
void TCompanyConsol::FindCompanyPerson()
{
    FDst->Close();
    FDst->SetSQLText(QStringLiteral("select ID from PERSONDATA where PERSONTYPE = 2 and NAME = :NAME order by ID"));
    FDst->ParamByName(QStringLiteral("NAME")).SetAsString(FCompanyName);
    FDst->ExecQuery();
    FPersonExisted = !FDst->Eof();
    FConsolidationID = FPersonExisted ? FDst->Fields(0).AsInteger() : 0;
    FDst->Close();
}

void TCompanyConsol::HoldCompanyPerson()
{
    if (!FPersonExisted)
        return;
    // The company's person is held until the run ends: another computer importing or undoing the
    // same company meanwhile stops on it, so a period never comes in twice and no imported row is
    // left behind a removed company. The run that finds it held stops before writing.
    try {
        FDst->Close();
        // The transaction does not wait, so a row held elsewhere raises a lock conflict at once
        // instead of stopping the clerk's screen.
        FDst->SetSQLText(QStringLiteral("select ID from PERSONDATA where ID = :ID and PERSONTYPE = 2 with lock"));
        FDst->ParamByName(QStringLiteral("ID")).SetAsInteger(FConsolidationID);
        FDst->ExecQuery();
        const bool held = !FDst->Eof();
        FDst->Close();
        if (!held) {
            // Undone meanwhile: the company comes in as a new one.
            FPersonExisted = false;
            FConsolidationID = 0;
        }
    } catch (const std::exception& e) {
        FDst->Close();
        // Only a row another computer holds means busy; any other failure is told as it is.
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(ConsolidationText::STR_IMPORT_ERROR.Text() + QLatin1Char('\n') +
                        Format(ConsolidationText::STR_COMPANY_BUSY.Text(), {FCompanyName}));
    }
}

// Compares periods, not single rows. If the source brings January and March and the destination
// already has this company's February, the run is refused, as February lies between the first and
// last date.
void TCompanyConsol::RefuseOverlap()
{
    if (!FPersonExisted)
        return;
    FSrc->Close();
    FSrc->SetSQLText(QStringLiteral("select min(TRANSDATE), max(TRANSDATE) from GLHIST") + DateCondition(QStringLiteral("TRANSDATE")));
    BindDates(*FSrc);
    FSrc->ExecQuery();
    // An aggregate returns one row even for no data, so an empty period shows as null and not as
    // the end of the query.
    if (FSrc->Fields(0).IsNull()) {
        FSrc->Close();
        return;
    }
    // Both dates are taken out before the query is closed; they are needed for the second
    // statement.
    const TDateTime first = FSrc->Fields(0).AsDateTime(), last = FSrc->Fields(1).AsDateTime();
    FSrc->Close();
    FDst->Close();
    FDst->SetSQLText(QStringLiteral("select min(TRANSDATE), max(TRANSDATE) from GLHIST where CONSOLIDATIONID = :ID "
                                    "and TRANSDATE between :DFROM and :DTO"));
    FDst->ParamByName(QStringLiteral("ID")).SetAsInteger(FConsolidationID);
    FDst->ParamByName(QStringLiteral("DFROM")).SetAsDate(first);
    FDst->ParamByName(QStringLiteral("DTO")).SetAsDate(last);
    FDst->ExecQuery();
    if (FDst->Fields(0).IsNull()) {
        FDst->Close();
        return;
    }
    // These are the dates already present within the incoming period, and they are what the
    // message names. With January to March coming in and rows from 15 February to 30 April
    // present, it can name nothing later than 31 March.
    const QDate from = FDst->Fields(0).AsDateTime().ToQDate(), to = FDst->Fields(1).AsDateTime().ToQDate();
    FDst->Close();
    throw Exception(Format(ConsolidationText::STR_ALREADY_IMPORTED.Text(), {FCompanyName, FilterDate(from), FilterDate(to)}));
}

// Reports at records 1, 51, 101 and so on, so that updating the screen does not slow the import
// down.
void TCompanyConsol::StepProgress()
{
    ++FPosition;
    if (OnStatus && FPosition % 50 == 1)
        OnStatus(Format(ConsolidationText::STR_RECORD_STATUS.Text(), {QString::number(FPosition), QString::number(FRecordTotal)}));
    if (OnProgress && FPosition % 50 == 1)
        OnProgress(FPosition, FRecordTotal + 1);
}

// Currencies are matched by name without regard to case, because the IDs of two companies differ.
// If usd is 3 in the source and USD is 1 here, the map gets 3 to 1 and the destination keeps its
// own rates.
void TCompanyConsol::ImportCurrencies()
{
    QHash<QString, int> byName;
    Run(*FDst, QStringLiteral("select CURRENCYID, CURRENCYNAME from CURRENCY"));
    for (; !FDst->Eof(); FDst->Next())
        byName.insert(FDst->Fields(1).AsString().trimmed().toUpper(), FDst->Fields(0).AsInteger());
    FDst->Close();
    FDst2->Close();
    FDst2->SetSQLText(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, TRANSLATIONRATE, COUNTRYNAME, "
                                     "CURRENCYSYMBOL) values (:ID, :CURRENCYNAME, :EXCHANGERATE, :TRANSLATIONRATE, :COUNTRYNAME, :CURRENCYSYMBOL)"));
    Run(*FSrc, QStringLiteral("select * from CURRENCY"));
    for (; !FSrc->Eof(); FSrc->Next()) {
        const QString key = FSrc->FieldByName(QStringLiteral("CURRENCYNAME")).AsString().trimmed().toUpper();
        int id = byName.value(key, 0);
        if (id == 0) {
            // The new ID is fetched through FDst, because FDst2 holds the insert statement that is
            // used again for each new currency.
            id = FirstInteger(*FDst, QStringLiteral("select CURRID from GETCURRENCYID"));
            FDst2->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            for (const char* c : {"CURRENCYNAME", "EXCHANGERATE", "TRANSLATIONRATE", "COUNTRYNAME", "CURRENCYSYMBOL"})
                CopyValue(*FSrc, QString::fromLatin1(c), *FDst2, QString::fromLatin1(c));
            FDst2->ExecQuery();
            // A second source row with the same name then finds this ID and is not inserted again.
            byName.insert(key, id);
        }
        FCurrencyMap.insert(FSrc->FieldByName(QStringLiteral("CURRENCYID")).AsInteger(), id);
        StepProgress();
    }
    FSrc->Close();
    FDst2->Close();
}

// Accounts keep their numbers, so the map leads each one to itself and mainly tells which accounts
// the source has. An account already in the destination is left unchanged, and only missing ones
// are created.
void TCompanyConsol::ImportAccounts()
{
    QSet<QString> existing;
    Run(*FDst, QStringLiteral("select GLACCOUNT from GLACCNT"));
    for (; !FDst->Eof(); FDst->Next())
        existing.insert(FDst->Fields(0).AsString().trimmed());
    FDst->Close();
    std::unique_ptr<TdmGLAccount> chart;
    // Root rows are left out. The order by indent level brings parents before their children, so a
    // parent exists by the time an account naming it is saved.
    Run(*FSrc, QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT, SUSPENDED, MEMO, CURRENCYID "
                              "from GLACCNT where ISROOT is null or ISROOT = 0 order by INDENTLEVEL, GLACCOUNT"));
    for (; !FSrc->Eof(); FSrc->Next()) {
        const QString account = FSrc->Fields(0).AsString().trimmed();
        FAccountMap.insert(account, account);
        if (!existing.contains(account)) {
            // The chart module is created at the first missing account, so a run that adds none
            // does without it. It is given the run's destination transaction, so that new accounts
            // belong to the same unit of work as the other imports.
            if (!chart) {
                chart = std::make_unique<TdmGLAccount>(nullptr, 0, FUserID, QString(), FDestTr.get(), FDest);
                chart->ApplyRules = true;
                chart->AskDeleteConfirmation = false;
                chart->IsRegisterEvent = false;
                chart->AttachDatabase(true);
            }
            chart->NewAccount();
            TDataSet& ds = chart->tblGLAccnt();
            ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
            for (const char* c : {"ACCOUNTNAME", "ACCOUNTTYPE", "SUBACCOUNT", "PARENTACCOUNT", "SUSPENDED", "MEMO"}) {
                const TIBSQLField& f = FSrc->FieldByName(QString::fromLatin1(c));
                // A null in the source is skipped, which leaves whatever NewAccount put into the
                // field.
                if (TField* target = ds.FindField(QString::fromLatin1(c)); target && !f.IsNull())
                    target->SetValue(f.AsVariant());
            }
            const TIBSQLField& currency = FSrc->FieldByName(QStringLiteral("CURRENCYID"));
            // The source's currency ID is translated through the map; without a mapping the field
            // stays as NewAccount left it.
            if (!currency.IsNull() && FCurrencyMap.contains(currency.AsInteger()))
                ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(FCurrencyMap.value(currency.AsInteger()));
            chart->SaveAccount();
            existing.insert(account);
        }
        StepProgress();
    }
    FSrc->Close();
}

// Projects are matched by number, except the root, which is matched by its mark. If the
// destination's root has ID 12, the source's root maps to 12 even when its number differs.
// Existing projects are not changed.
void TCompanyConsol::ImportProjects()
{
    QHash<QString, int> byNumber;
    Run(*FDst, QStringLiteral("select PROJECTID, PROJECTNO, ISROOT from PROJECT"));
    int destRoot = 0;
    for (; !FDst->Eof(); FDst->Next()) {
        byNumber.insert(FDst->Fields(1).AsString().trimmed(), FDst->Fields(0).AsInteger());
        if (FDst->Fields(2).AsInteger() == 1)
            destRoot = FDst->Fields(0).AsInteger();
    }
    FDst->Close();
    FDst2->Close();
    // LINKEDCUSTOMER is written as null, since the source's customers are not imported and their
    // IDs would point at other persons here.
    FDst2->SetSQLText(QStringLiteral(
        "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, DESCRIPTION, CONTACTNAME, MANAGERNAME, START_DATE, FINSHED_DATE, "
        "INDENTLEVEL, SUSPENDED, FINISHED, SUBPROJECT, PERCENTCOMPLETED, SUBPROJECTID, PARENTPROJECTID, LINKEDCUSTOMER) values "
        "(:ID, :PROJECTNO, :PROJECTNAME, :DESCRIPTION, :CONTACTNAME, :MANAGERNAME, :START_DATE, :FINSHED_DATE, :INDENTLEVEL, "
        ":SUSPENDED, :FINISHED, :SUBPROJECT, :PERCENTCOMPLETED, :SUBPROJECTID, :PARENTPROJECTID, null)"));
    // Parents come before their children by indent level, so FProjectMap already holds a parent's
    // new ID when a child is inserted. In another order the link would be stored as null.
    Run(*FSrc, QStringLiteral("select * from PROJECT order by INDENTLEVEL, PROJECTNO"));
    for (; !FSrc->Eof(); FSrc->Next()) {
        const int sourceID = FSrc->FieldByName(QStringLiteral("PROJECTID")).AsInteger();
        const QString number = FSrc->FieldByName(QStringLiteral("PROJECTNO")).AsString().trimmed();
        int id = FSrc->FieldByName(QStringLiteral("ISROOT")).AsInteger() == 1 && destRoot ? destRoot : byNumber.value(number, 0);
        if (id == 0) {
            id = FirstInteger(*FDst, QStringLiteral("select PROJECTID from GET_PROJECTID"));
            FDst2->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            for (const char* c : {"PROJECTNO", "PROJECTNAME", "DESCRIPTION", "CONTACTNAME", "MANAGERNAME", "START_DATE", "FINSHED_DATE",
                                  "INDENTLEVEL", "SUSPENDED", "FINISHED", "SUBPROJECT", "PERCENTCOMPLETED"})
                CopyValue(*FSrc, QString::fromLatin1(c), *FDst2, QString::fromLatin1(c));
            SetMappedOrNull(FDst2->ParamByName(QStringLiteral("SUBPROJECTID")), FProjectMap, FSrc->FieldByName(QStringLiteral("SUBPROJECTID")));
            SetMappedOrNull(FDst2->ParamByName(QStringLiteral("PARENTPROJECTID")), FProjectMap,
                            FSrc->FieldByName(QStringLiteral("PARENTPROJECTID")));
            FDst2->ExecQuery();
            byNumber.insert(number, id);
        }
        // Recorded for existing projects as well as new ones, since ledger rows can refer to
        // either.
        FProjectMap.insert(sourceID, id);
        StepProgress();
    }
    FSrc->Close();
    FDst2->Close();
}

// Works as ImportProjects does: the root by its mark, the others by number, and the parent links
// through the map filled so far.
void TCompanyConsol::ImportDepartments()
{
    QHash<QString, int> byNumber;
    int destRoot = 0;
    Run(*FDst, QStringLiteral("select DEPTID, DEPTNO, ISROOT from DEPARTMENT"));
    for (; !FDst->Eof(); FDst->Next()) {
        byNumber.insert(FDst->Fields(1).AsString().trimmed(), FDst->Fields(0).AsInteger());
        if (FDst->Fields(2).AsInteger() == 1)
            destRoot = FDst->Fields(0).AsInteger();
    }
    FDst->Close();
    FDst2->Close();
    FDst2->SetSQLText(QStringLiteral(
        "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, INDENTLEVEL, SUSPENDED, DESCRIPTION, ISSUBDEPT, CONTACT_NAME, SUBDEPTID, "
        "PARENTDEPTID) values (:ID, :DEPTNO, :DEPTNAME, :INDENTLEVEL, :SUSPENDED, :DESCRIPTION, :ISSUBDEPT, :CONTACT_NAME, :SUBDEPTID, "
        ":PARENTDEPTID)"));
    // The order matters for SUBDEPTID and PARENTDEPTID, which are looked up in FDeptMap and become
    // null if their department has not been handled yet.
    Run(*FSrc, QStringLiteral("select * from DEPARTMENT order by INDENTLEVEL, DEPTNO"));
    for (; !FSrc->Eof(); FSrc->Next()) {
        const int sourceID = FSrc->FieldByName(QStringLiteral("DEPTID")).AsInteger();
        const QString number = FSrc->FieldByName(QStringLiteral("DEPTNO")).AsString().trimmed();
        int id = FSrc->FieldByName(QStringLiteral("ISROOT")).AsInteger() == 1 && destRoot ? destRoot : byNumber.value(number, 0);
        if (id == 0) {
            id = FirstInteger(*FDst, QStringLiteral("select DEPTID from GET_DEPTID"));
            FDst2->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            for (const char* c : {"DEPTNO", "DEPTNAME", "INDENTLEVEL", "SUSPENDED", "DESCRIPTION", "ISSUBDEPT", "CONTACT_NAME"})
                CopyValue(*FSrc, QString::fromLatin1(c), *FDst2, QString::fromLatin1(c));
            SetMappedOrNull(FDst2->ParamByName(QStringLiteral("SUBDEPTID")), FDeptMap, FSrc->FieldByName(QStringLiteral("SUBDEPTID")));
            SetMappedOrNull(FDst2->ParamByName(QStringLiteral("PARENTDEPTID")), FDeptMap, FSrc->FieldByName(QStringLiteral("PARENTDEPTID")));
            FDst2->ExecQuery();
            byNumber.insert(number, id);
        }
        FDeptMap.insert(sourceID, id);
        StepProgress();
    }
    FSrc->Close();
    FDst2->Close();
}

// A default without digits in its name is added only if it is missing, so the open company keeps
// its own choice. A default of one currency is written under the translated currency ID and
// replaces the account already there.
void TCompanyConsol::ImportDefaultAccounts()
{
    QHash<QString, bool> existing;
    Run(*FDst, QStringLiteral("select NAME from DEFACCNT"));
    for (; !FDst->Eof(); FDst->Next())
        existing.insert(FDst->Fields(0).AsString().trimmed(), true);
    FDst->Close();
    Run(*FSrc, QStringLiteral("select NAME, GLACCOUNT from DEFACCNT"));
    for (; !FSrc->Eof(); FSrc->Next()) {
        const QString name = FSrc->Fields(0).AsString().trimmed();
        const QString sourceAccount = FSrc->Fields(1).AsString().trimmed();
        // A source account that is null or was not taken into the map gives an empty string, which
        // the branches below treat as no account.
        const QString account = FAccountMap.value(sourceAccount);
        QString digits;
        for (QChar c : name)
            if (c.isDigit())
                digits += c;
        QString destName = name;
        bool overwrite = false;
        if (!digits.isEmpty()) {
            // A default of one currency: the currency's ID in front of the role. A currency the
            // run did not map leaves the row out.
            const int currency = FCurrencyMap.value(digits.toInt(), 0);
            if (currency == 0)
                continue;
            // The source's ID is cut off and the destination's put in front: with currency 3
            // mapped to 1, 3SALES becomes 1SALES. As many characters are dropped as there are
            // digits, so the digits have to lead the name.
            destName = QString::number(currency) + name.mid(digits.size());
            overwrite = true;
        }
        FDst->Close();
        if (existing.contains(destName)) {
            // An existing default is not overwritten with an empty account.
            if (overwrite && !account.isEmpty()) {
                FDst->SetSQLText(QStringLiteral("update DEFACCNT set GLACCOUNT = :ACC where NAME = :NAME"));
                FDst->ParamByName(QStringLiteral("ACC")).SetAsString(account);
                FDst->ParamByName(QStringLiteral("NAME")).SetAsString(destName);
                FDst->ExecQuery();
            }
        } else {
            FDst->SetSQLText(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values (:NAME, :ACC)"));
            FDst->ParamByName(QStringLiteral("NAME")).SetAsString(destName);
            if (account.isEmpty())
                FDst->ParamByName(QStringLiteral("ACC")).Clear();
            else
                FDst->ParamByName(QStringLiteral("ACC")).SetAsString(account);
            FDst->ExecQuery();
            // The set also covers rows added in this run, so a name that turns up again takes the
            // update branch and is not inserted twice.
            existing.insert(destName, true);
        }
        FDst->Close();
    }
    FSrc->Close();
}

// A row of the merge list decides both the account and the person. Otherwise the account keeps its
// number and the person becomes the one of the imported company: 1100 with no merge row and a
// FConsolidationID of 57 gives 1100 and 57.
void TCompanyConsol::MapAccount(const QString& account, int personID, bool subsidiary, QString& destAccount, int& destPerson) const
{
    if (const TMergeAccount* row = FMerge.FindBySource(account, personID, subsidiary)) {
        destAccount = row->Dest().Account();
        destPerson = row->Dest().PersonID();
        return;
    }
    destAccount = account.trimmed();
    destPerson = FConsolidationID;
}

void TCompanyConsol::ImportGLHistory()
{
    // The journals of the run, each one new ledger ID: the whole range taken in one step of the
    // generator, so that what others post meanwhile gets the numbers after it.
    FSrc->Close();
    FSrc->SetSQLText(QStringLiteral("select count(distinct GLHISTID) from GLHIST") + DateCondition(QStringLiteral("TRANSDATE")));
    BindDates(*FSrc);
    FSrc->ExecQuery();
    const int journals = FSrc->Fields(0).AsInteger();
    FSrc->Close();
    // Nothing in the period means no ledger IDs are taken from the generator.
    if (journals == 0)
        return;
    FDst->Close();
    FDst->SetSQLText(QStringLiteral("select gen_id(GLHIST_GEN, cast(:N as integer)) from RDB$DATABASE"));
    FDst->ParamByName(QStringLiteral("N")).SetAsInteger(journals);
    FDst->ExecQuery();
    const int last = FDst->Fields(0).AsInteger();
    FDst->Close();
    // The generator returns the end of the reserved range. Standing at 500, with 20 journals to
    // import, it returns 520, and the run uses 501 to 520.
    int next = last - journals + 1;

    FDst2->Close();
    FDst2->SetSQLText(QStringLiteral(
        "insert into GLHIST (GLHISTID, GLACCOUNT, SEQ, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
        "TRANSDESCRIPTION, INVOICEID, FASSETID, PERSONID, DEPTID, PROJECTID, CONSOLIDATIONID) values (:GLHISTID, :GLACCOUNT, :SEQ, "
        ":GLYEAR, :GLPERIOD, :SOURCE, :TRANSTYPE, :TRANSDATE, :BASEAMOUNT, :PRIMEAMOUNT, :TRANSDESCRIPTION, null, null, :PERSONID, "
        ":DEPTID, :PROJECTID, :CONSOLIDATIONID)"));
    // Prepared once for all the rows. The parameter references taken below are used throughout the
    // loop, so the SQL text of FDst2 must not be replaced before it ends.
    FDst2->Prepare();
    FSrc->Close();
    // The order keeps the rows of a journal together, and the numbering in the loop relies on
    // that: a journal split in two would get two new IDs. The join supplies the account type,
    // which is read by position as field 14, so new columns belong at the end.
    FSrc->SetSQLText(QStringLiteral("select h.GLHISTID, h.GLACCOUNT, h.SEQ, h.GLYEAR, h.GLPERIOD, h.SOURCE, h.TRANSTYPE, h.TRANSDATE, "
                                    "h.BASEAMOUNT, h.PRIMEAMOUNT, h.TRANSDESCRIPTION, h.PERSONID, h.DEPTID, h.PROJECTID, a.ACCOUNTTYPE "
                                    "from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT") +
                     DateCondition(QStringLiteral("h.TRANSDATE")) + QStringLiteral(" order by h.GLHISTID, h.SEQ"));
    BindDates(*FSrc);
    FSrc->ExecQuery();
    TIBSQLParam& pID = FDst2->ParamByName(QStringLiteral("GLHISTID"));
    TIBSQLParam& pAccount = FDst2->ParamByName(QStringLiteral("GLACCOUNT"));
    TIBSQLParam& pPerson = FDst2->ParamByName(QStringLiteral("PERSONID"));
    TIBSQLParam& pDept = FDst2->ParamByName(QStringLiteral("DEPTID"));
    TIBSQLParam& pProject = FDst2->ParamByName(QStringLiteral("PROJECTID"));
    // The same for every row of the run, and therefore set once. RefuseOverlap finds earlier
    // imports by this column.
    FDst2->ParamByName(QStringLiteral("CONSOLIDATIONID")).SetAsInteger(FConsolidationID);
    static const char* copied[] = {"SEQ", "GLYEAR", "GLPERIOD", "SOURCE", "TRANSTYPE", "TRANSDATE", "BASEAMOUNT", "PRIMEAMOUNT",
                                   "TRANSDESCRIPTION"};
    int sourceJournal = 0;
    bool first = true;
    // Starts one below the range because the first row already steps it up: with 501 as the first
    // ID it begins at 500.
    int current = next - 1;
    for (; !FSrc->Eof(); FSrc->Next()) {
        const int journal = FSrc->Fields(0).AsInteger();
        // The first flag makes the first row open a journal even if its source ID is 0, the
        // starting value of sourceJournal.
        if (first || journal != sourceJournal) {
            first = false;
            sourceJournal = journal;
            ++current;
            // The count and the rows come from one snapshot, so they should agree. If they do not,
            // the run stops before using an ID outside its reserved range.
            if (current > last)
                throw Exception(ConsolidationText::STR_LEDGER_GREW.Text());
        }
        pID.SetAsInteger(current);
        const int type = FSrc->Fields(14).AsInteger();
        const bool personRow = !FSrc->Fields(11).IsNull();
        QString account;
        int person = 0;
        // A row without a person is looked up with person 0. Account types 8 and 13 are looked up
        // as subsidiary, which has to agree with how the merge list was filled.
        MapAccount(FSrc->Fields(1).AsString(), personRow ? FSrc->Fields(11).AsInteger() : 0, type == 8 || type == 13, account, person);
        pAccount.SetAsString(account);
        // MapAccount returns a person for rows that had none, too. Such a row stays without one,
        // and so does a row whose merge target has person 0.
        if (personRow && person != 0)
            pPerson.SetAsInteger(person);
        else
            pPerson.Clear();
        for (const char* c : copied)
            CopyValue(*FSrc, QString::fromLatin1(c), *FDst2, QString::fromLatin1(c));
        // Departments and projects without a mapping leave the column null; the row itself is
        // still imported.
        SetMappedOrNull(pDept, FDeptMap, FSrc->Fields(12));
        SetMappedOrNull(pProject, FProjectMap, FSrc->Fields(13));
        FDst2->ExecQuery();
        ++FLedgerRows;
        StepProgress();
        if (OnLedgerRow)
            OnLedgerRow(FLedgerRows);
    }
    FSrc->Close();
    FDst2->Close();
}

// Fills in the default currency only where it is missing. The candidate is the currency with
// exchange rate 1 and the lowest ID, which may have come in with this run; if there is none, the
// column stays null.
void TCompanyConsol::SetDefaultCurrency()
{
    Run(*FDst, QStringLiteral("select count(*) from COMPANY where DEFAULTCURRENCYID is null"));
    const bool missing = FDst->Fields(0).AsInteger() > 0;
    FDst->Close();
    if (!missing)
        return;
    const int currency = FirstInteger(*FDst, QStringLiteral("select first 1 CURRENCYID from CURRENCY where EXCHANGERATE = 1 order by CURRENCYID"));
    if (currency == 0)
        return;
    FDst->SetSQLText(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = :ID where DEFAULTCURRENCYID is null"));
    FDst->ParamByName(QStringLiteral("ID")).SetAsInteger(currency);
    FDst->ExecQuery();
    FDst->Close();
}

// Uses its own transaction, so that the imported ledger stays committed whatever happens here.
void FoldLedgerQueue(TIBDatabase* database)
{
    TIBTransaction tr;
    StartTransaction(tr, database, {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    Bind(q, database, &tr);
    TItemHist_Update lock;
    // Another workstation's rebuild holding the lock folds the queue itself.
    if (lock.TryLock(q)) {
        TGLHist_Update ledger;
        // Each call works off a part of the queue and tells whether to go on, so the loop needs no
        // body.
        while (ledger.ApplyGLHistUpdates(q, nullptr)) {
        }
    }
    q.Close();
    // Reached with or without the lock, so the transaction is not left open when another
    // workstation does the work.
    tr.Commit();
}
