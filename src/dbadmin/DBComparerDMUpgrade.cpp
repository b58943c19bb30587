// The structure compare: the upgrade script run on the database (each step short and on its own),
// the old rows set right before it and the new columns filled after it, the triggers and
// procedures rebuilt, and the passes of a compare.

#include "dbadmin/DBComparerDM.h"
#include "dbadmin/DBComparerDMInternal.h"
#include "dbadmin/UpgradeUnit.h"

#include "core/UtilityMasterRecord.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>

namespace DBComparerDetail {

// Runs one statement in the transaction; its error reaches the caller.
void MetaExec(TIBDatabase* db, TIBTransaction& tr, const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

bool MetaMentions(const QString& statement, const char* pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption).match(statement).hasMatch();
}

// The data that keeps an old database from taking a key of the file: the rows are set right
// before the key is added (the key's own check runs only when the upgrade commits).
QStringList MetaDataRepairs(const QString& statement)
{
    // One row per serial number of an item: an older file's repeats of a number become its
    // first row (with the kind and the expiry date of the earliest repeat that has them where the
    // first row has none), their history moved onto it (summed where one line had two), and its
    // service actions (a file from before them gets the table later in the same compare).
    if (MetaMentions(statement, "^\\s*CREATE\\s+UNIQUE\\s+(ASC\\s+)?INDEX\\s+\"?XSERIALNUMBERITEM\\b"))
        return {QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VSNID INTEGER; DECLARE VKEEP INTEGER; DECLARE VHIST INTEGER; DECLARE VQTY NUMERIC(18,4); "
            "DECLARE VACTIONS INTEGER = 0; "
            "BEGIN "
            "IF (EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'ACTIONACTIVITY')) THEN VACTIONS = 1; "
            "FOR SELECT S.SNID, (SELECT MIN(K.SNID) FROM SERIALNUMBERS K WHERE K.ITEMNO = S.ITEMNO AND "
            "K.SERIALNUMBER = S.SERIALNUMBER) FROM SERIALNUMBERS S WHERE EXISTS (SELECT 1 FROM SERIALNUMBERS K WHERE "
            "K.ITEMNO = S.ITEMNO AND K.SERIALNUMBER = S.SERIALNUMBER AND K.SNID < S.SNID) ORDER BY S.SNID INTO :VSNID, :VKEEP DO "
            "BEGIN "
            "UPDATE SERIALNUMBERS SET SNTYPE = COALESCE(SNTYPE, (SELECT SNTYPE FROM SERIALNUMBERS WHERE SNID = :VSNID)), "
            "EXPIREDDATE = COALESCE(EXPIREDDATE, (SELECT EXPIREDDATE FROM SERIALNUMBERS WHERE SNID = :VSNID)) "
            "WHERE SNID = :VKEEP; "
            "FOR SELECT ITEMHISTID, QUANTITY FROM SNHISTORY WHERE SNID = :VSNID INTO :VHIST, :VQTY DO "
            "IF (EXISTS (SELECT 1 FROM SNHISTORY WHERE ITEMHISTID = :VHIST AND SNID = :VKEEP)) THEN "
            "BEGIN "
            "UPDATE SNHISTORY SET QUANTITY = COALESCE(QUANTITY, 0) + COALESCE(:VQTY, 0) WHERE ITEMHISTID = :VHIST AND "
            "SNID = :VKEEP; "
            "DELETE FROM SNHISTORY WHERE ITEMHISTID = :VHIST AND SNID = :VSNID; "
            "END "
            "ELSE UPDATE SNHISTORY SET SNID = :VKEEP WHERE ITEMHISTID = :VHIST AND SNID = :VSNID; "
            "IF (VACTIONS = 1) THEN "
            "EXECUTE STATEMENT ('UPDATE ACTIONACTIVITY SET SNID = ? WHERE SNID = ?') (:VKEEP, :VSNID); "
            "DELETE FROM SERIALNUMBERS WHERE SNID = :VSNID; "
            "END "
            "END")};
    // Production departments are told apart by their names: of an older file's departments of one
    // name the first keeps it, each later one takes the name followed by " (2)", " (3)" ... (the
    // first such name no department has, the name cut to leave room within its 20 characters).
    if (MetaMentions(statement, "^\\s*CREATE\\s+UNIQUE\\s+(ASC\\s+)?INDEX\\s+\"?XAK1PRODDEPARTMENT\\b"))
        return {QStringLiteral(
            "EXECUTE BLOCK AS DECLARE VID INTEGER; DECLARE VNAME VARCHAR(20); DECLARE VNEW VARCHAR(20); "
            "DECLARE N INTEGER; DECLARE VSUFFIX VARCHAR(14); "
            "BEGIN "
            "FOR SELECT D.PRODDEPARTMENTID, D.PRODDEPARTMENTNAME FROM PRODDEPARTMENT D WHERE EXISTS (SELECT 1 FROM "
            "PRODDEPARTMENT K WHERE K.PRODDEPARTMENTNAME = D.PRODDEPARTMENTNAME AND K.PRODDEPARTMENTID < "
            "D.PRODDEPARTMENTID) ORDER BY D.PRODDEPARTMENTID INTO :VID, :VNAME DO "
            "BEGIN "
            "N = 2; "
            "VSUFFIX = ' (2)'; "
            "VNEW = LEFT(TRIM(VNAME), 20 - CHAR_LENGTH(VSUFFIX)) || VSUFFIX; "
            "WHILE (EXISTS (SELECT 1 FROM PRODDEPARTMENT WHERE PRODDEPARTMENTNAME = :VNEW)) DO "
            "BEGIN "
            "N = N + 1; "
            "VSUFFIX = ' (' || N || ')'; "
            "VNEW = LEFT(TRIM(VNAME), 20 - CHAR_LENGTH(VSUFFIX)) || VSUFFIX; "
            "END "
            "UPDATE PRODDEPARTMENT SET PRODDEPARTMENTNAME = :VNEW WHERE PRODDEPARTMENTID = :VID; "
            "END "
            "END")};
    if (!MetaMentions(statement, "\\bADD\\s+CONSTRAINT\\b"))
        return {};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?WTRANDET\\b") && MetaMentions(statement, "\\bFKITEMNO13\\b"))
        return {QStringLiteral("delete from WTranDet d where not exists (select itemno from item where itemno = d.itemno)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PEPRODUCTION\\b") && MetaMentions(statement, "\\bFKPEIDPEPRODUCTION\\b"))
        return {QStringLiteral("delete from peproduction p where not exists (select peid from period_end where peid = p.peid) ")};
    // A line of a price analysis whose item, labour cost or contained analysis is gone prices
    // nothing: it goes before its key.
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPAMATERIAL\\b") && MetaMentions(statement, "\\bFKITEMNOPPAMATERIAL\\b"))
        return {QStringLiteral("delete from PPAMATERIAL l where l.ITEMNO is not null and not exists (select 1 from ITEM i where i.ITEMNO = l.ITEMNO)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPACOST\\b") && MetaMentions(statement, "\\bFKCOSTIDPPACOST\\b"))
        return {QStringLiteral("delete from PPACOST l where l.COSTID is not null and not exists (select 1 from PROJECTCOST c where c.ID = l.COSTID)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?PPAMULTI\\b") && MetaMentions(statement, "\\bFKPPAID_PPA\\b"))
        return {QStringLiteral("delete from PPAMULTI l where l.PPAID is not null and not exists (select 1 from PROJECTPRICEANALYSIS a where a.ID = l.PPAID)")};
    // An account of an older file whose currency or parent is gone keeps no reference to it: a
    // currency-bearing one asks for its currency again at its next save, one without its parent
    // stands at the top of the chart.
    if (MetaMentions(statement, "\\bTABLE\\s+\"?GLACCNT\\b") && MetaMentions(statement, "\\bFKCURRENCYID1\\b"))
        return {QStringLiteral("update GLACCNT g set CURRENCYID = null where CURRENCYID is not null and not exists (select 1 "
                               "from CURRENCY c where c.CURRENCYID = g.CURRENCYID)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?GLACCNT\\b") && MetaMentions(statement, "\\bFKPARENTACCOUNT1\\b"))
        return {QStringLiteral("update GLACCNT g set PARENTACCOUNT = null, SUBACCOUNT = 0 where PARENTACCOUNT is not null "
                               "and not exists (select 1 from GLACCNT p where p.GLACCOUNT = g.PARENTACCOUNT)")};
    // An adjustment of an older file whose account is gone keeps no account (its next save asks
    // for one); a line whose item, department or project is gone keeps its quantities and values
    // without it.
    if (MetaMentions(statement, "\\bTABLE\\s+\"?ITEMADJ\\b") && MetaMentions(statement, "\\bFKADJACCOUNT1\\b"))
        return {QStringLiteral("update ITEMADJ a set ADJACCOUNT = null where ADJACCOUNT is not null and not exists (select 1 "
                               "from GLACCNT g where g.GLACCOUNT = a.ADJACCOUNT)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?ITADJDET\\b") && MetaMentions(statement, "\\bFKITEMNO6\\b"))
        return {QStringLiteral("update ITADJDET d set ITEMNO = null where ITEMNO is not null and not exists (select 1 "
                               "from ITEM i where i.ITEMNO = d.ITEMNO)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?ITADJDET\\b") && MetaMentions(statement, "\\bFKDEPTID8\\b"))
        return {QStringLiteral("update ITADJDET d set DEPTID = null where DEPTID is not null and not exists (select 1 "
                               "from DEPARTMENT t where t.DEPTID = d.DEPTID)")};
    // A group member whose item is gone is no member.
    if (MetaMentions(statement, "\\bTABLE\\s+\"?GROUPDET\\b") && MetaMentions(statement, "\\bFKITEMNO5\\b"))
        return {QStringLiteral("delete from GROUPDET d where ITEMNO is not null and not exists (select 1 from ITEM i where "
                               "i.ITEMNO = d.ITEMNO)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?ITADJDET\\b") && MetaMentions(statement, "\\bFKPROJECTID10\\b"))
        return {QStringLiteral("update ITADJDET d set PROJECTID = null where PROJECTID is not null and not exists (select 1 "
                               "from PROJECT p where p.PROJECTID = d.PROJECTID)")};
    if (MetaMentions(statement, "\\bTABLE\\s+\"?FASETTYP\\b") && MetaMentions(statement, "\\bFKAFISTYPEID_ASSETTYPE\\b"))
        return {QStringLiteral("update FASETTYP d set AFISTYPEID = null where not exists (select ASSETFISTYPE from FAFISCAL where "
                               "ASSETFISTYPE = d.AFISTYPEID)")};
    return {};
}

// A SEQUENCENO that is to become NOT NULL while rows still lack it (a compare that stopped
// between adding the column and filling it): the empty ones take the row's own number first.
QString MetaSequenceNoRepair(const QString& statement)
{
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?(APINV|APCHEQ|ARPMT)\"?\\s+ALTER\\s+\"?SEQUENCENO\"?\\s+TYPE\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return QString();
    const QString table = m.captured(1).toUpper();
    const QString key = table == QLatin1String("APINV") ? QStringLiteral("APInvoiceID")
                        : table == QLatin1String("APCHEQ") ? QStringLiteral("ChequeID")
                                                           : QStringLiteral("PaymentID");
    return QStringLiteral("update %1 set SequenceNo=%2 where SequenceNo is null").arg(table, key);
}

bool MetaIsDisposalKey(const QString& statement)
{
    return MetaMentions(statement, "\\bADD\\s+CONSTRAINT\\b") && MetaMentions(statement, "\\bTABLE\\s+\"?FADISPOSED\\b") &&
           MetaMentions(statement, "\\b(FKSELLINGACC_FADISPOSED|FKGLACCOUNT_FADISPOSED)\\b");
}

// The one old statement that gives PEPRODUCTION its key column: it runs in steps.
bool MetaIsProductionKeyStatement(const QString& statement)
{
    return MetaMentions(statement, "^\\s*ALTER\\s+TABLE\\s+\"?PEPRODUCTION\\b") &&
           MetaMentions(statement, "\\bALTER\\s+\"?GLACCOUNT\"?\\s+TYPE\\s+\"?VARCHAR30\\b") &&
           MetaMentions(statement, "\\bADD\\s+\"?ID\"?\\s+\"?INTEGER_1\"?\\s+NOT\\s+NULL\\b") &&
           MetaMentions(statement, "\\bADD\\s+\"?ISDETAILMANUAL\"?\\s+\"?BOOLEAN\\b") &&
           MetaMentions(statement, "\\bPRIMARY\\s+KEY\\s*\\(\\s*\"?ID\"?\\s*\\)");
}

// The old procedures whose change the server refuses while they are in use: dropped (with
// the procedures that use them) and created anew.
QString MetaRecreatedProcedure(const QString& statement, QStringList& drops)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:CREATE\\s+OR\\s+)?ALTER\\s+PROCEDURE\\s+\"?(VIEW_ITEMSWS|COA|VIEW_ITEMS|SELISIHFIXASSET)\"?(?=[\\s(]|$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(statement);
    if (!m.hasMatch())
        return QString();
    const QString name = m.captured(1).toUpper();
    if (name == QLatin1String("VIEW_ITEMS"))
        drops << QStringLiteral("?drop procedure VIEW_ITEMTOT") << QStringLiteral("?drop procedure BANDINGQTY");
    drops << QStringLiteral("drop procedure ") + name;
    static const QRegularExpression opening(QStringLiteral("^\\s*(?:CREATE\\s+OR\\s+)?ALTER\\b"), QRegularExpression::CaseInsensitiveOption);
    return QString(statement).replace(opening, QStringLiteral("CREATE"));
}

// How a short step's transaction reads, and where its failure is logged.
enum class TStepIsolation { ReadCommitted, Concurrency };
enum class TStepLog { Warning, Debug };

// One short step in a "nowait" transaction of its own: started, the step, committed (unless the
// step ended the transaction itself). A failure is logged as "<text>: <the server's message>"
// and the transaction rolled back; its message is returned. Nothing when the step came through.
std::optional<QString> MetaShortStep(TIBDatabase* db, const QString& logText,
                                     const std::function<void(TIBTransaction&)>& step,
                                     TStepIsolation isolation = TStepIsolation::ReadCommitted,
                                     TStepLog log = TStepLog::Warning)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(db);
    if (isolation == TStepIsolation::Concurrency)
        tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    else
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    try {
        tr.StartTransaction();
        step(tr);
        if (tr.InTransaction())
            tr.Commit();
        return std::nullopt;
    } catch (const Exception& e) {
        if (log == TStepLog::Debug)
            qDebug().noquote() << logText + QLatin1Char(':') << e.Message();
        else
            qWarning().noquote() << logText + QLatin1Char(':') << e.Message();
        try {
            if (tr.InTransaction())
                tr.Rollback();
        } catch (const Exception&) {
            // The connection itself is gone: the transaction ends with it.
        }
        return e.Message();
    }
}

// A short step of one statement.
std::optional<QString> MetaShortStatement(TIBDatabase* db, const QString& logText, const QString& sql,
                                          TStepIsolation isolation = TStepIsolation::ReadCommitted,
                                          TStepLog log = TStepLog::Warning)
{
    return MetaShortStep(db, logText, [&](TIBTransaction& tr) { MetaExec(db, tr, sql); }, isolation, log);
}

} // namespace DBComparerDetail

void TdmComparer::FillSequenceNo(const QStringList& done)
{
    // A new SEQUENCENO of the payment and invoice tables starts as the row's own number.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?(\\w+)\"?\\s+ADD\\s+\"?SEQUENCENO\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList fills;
    for (const QString& statement : done) {
        const QRegularExpressionMatch m = re.match(statement);
        if (!m.hasMatch())
            continue;
        const QString table = m.captured(1).toUpper();
        if (table == QLatin1String("APINV"))
            fills << QStringLiteral("update APINV set SequenceNo=APInvoiceID");
        else if (table == QLatin1String("APCHEQ"))
            fills << QStringLiteral("update APCHEQ set SequenceNo=ChequeID");
        else if (table == QLatin1String("ARPMT"))
            fills << QStringLiteral("update ARPMT set SequenceNo=PaymentID");
    }
    if (fills.isEmpty())
        return;
    FAnotherPass = true;
    RunFills(QStringLiteral("The structure upgrade could not fill SEQUENCENO"), fills);
}

void TdmComparer::RunFills(const QString& logText, const QStringList& fills)
{
    const auto failed = MetaShortStep(FDatabase, logText,
                                      [&](TIBTransaction& tr) {
                                          MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                                          for (const QString& fill : fills) {
                                              if (OnStatement)
                                                  OnStatement(fill);
                                              MetaExec(FDatabase, tr, fill);
                                          }
                                      },
                                      TStepIsolation::Concurrency);
    if (failed) {
        FFailures << fills.join(QLatin1Char('\n'));
        FLastError = *failed;
        FAnotherPass = false;
    }
}

bool TdmComparer::RunUpgradeScript(const QStringList& listedScript)
{
    FFailures.clear();
    FDroppedProcedures.clear();
    QStringList script = listedScript;
    RunDataRepairs(script);
    TIBTransaction tr;
    tr.SetDefaultDatabase(FDatabase);
    tr.SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&tr);
    SetProgressMax(int(script.size()) + 1);
    const QString holdRow = QStringLiteral("update Company set CompanyNo = CompanyNo");
    try {
        // The company row stays held until the end: a sign-in elsewhere finds it locked.
        MetaExec(FDatabase, tr, holdRow);
    } catch (const Exception& e) {
        FFailures << holdRow << e.Message();
        FLastError = e.Message();
        tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    QStringList done;
    const auto run = [&](const QString& statement) {
        if (OnStatement)
            OnStatement(statement);
        q.Close();
        q.SetSQLText(statement);
        q.ExecQuery();
        q.Close();
    };
    for (const QString& listed : script) {
        StepProgress();
        QCoreApplication::processEvents();
        QString statement = listed;
        if (IsScriptTransactionDirective(statement))
            continue;
        bool marked = false;
        try {
            marked = !MetaDataRepairs(statement).isEmpty() || MetaIsDisposalKey(statement) || MetaIsProductionKeyStatement(statement);
            if (MetaIsProductionKeyStatement(statement)) {
                // The new ID is filled from its generator, which needs the column committed.
                run(QStringLiteral("ALTER TABLE PEPRODUCTION alter GLACCOUNT type VARCHAR30"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION add \"ID\"\t\"INTEGER_1\" NOT NULL"));
                tr.CommitRetaining();
                run(holdRow);
                run(QStringLiteral("UPDATE peproduction set ID = (SELECT GEN_ID( PEPRODUCTION_GEN, 1 ) FROM RDB$DATABASE) where ID is null"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION ADD PRIMARY KEY (\"ID\")"));
                run(QStringLiteral("ALTER TABLE PEPRODUCTION DROP SEQ"));
                done << statement;
                continue;
            }
            run(statement);
            done << statement;
        } catch (const Exception& e) {
            qWarning().noquote() << "The structure upgrade failed at" << statement.left(200) << ":" << e.Message();
            if (marked)
                FFailures << QStringLiteral("gagal di sini");
            FFailures << statement;
            FLastError = e.Message();
            q.Close();
            // The run goes on: every failing statement of the pass is known at its end.
        }
    }
    if (FFailures.isEmpty())
        FillQuantityOnOrder(done, run);
    if (!FFailures.isEmpty()) {
        tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    try {
        // The work that needs the new structure committed first comes after it; the snapshot is
        // stored once nothing is left to do.
        const bool more = FAnotherPass || !done.filter(QRegularExpression(QStringLiteral("\\bADD\\s+\"?SEQUENCENO\\b"),
                                                                          QRegularExpression::CaseInsensitiveOption))
                                                .isEmpty();
        if (!more && !FHoldSnapshot)
            StoreSnapshot(tr);
        tr.Commit();
    } catch (const Exception& e) {
        qWarning().noquote() << "The structure upgrade could not be committed:" << e.Message();
        FFailures << QStringLiteral("COMMIT") << e.Message();
        FLastError = e.Message();
        if (tr.InTransaction())
            tr.Rollback();
        RestoreDroppedProcedures();
        return false;
    }
    FDroppedProcedures.clear();
    FillSequenceNo(done);
    FillItemNoSuffix(done);
    FillInvoiceColumns(done);
    FillTransHistoryColumns(done);
    FillKeys();
    StepProgress();
    return FFailures.isEmpty();
}

void TdmComparer::FillQuantityOnOrder(const QStringList& done, const std::function<void(const QString&)>& run)
{
    // The order lines' trigger keeps each item's quantity on order by the difference every
    // change of a line makes; the orders a company already held when the trigger came never
    // counted. Once it is (re)created, every item gets what its open order lines still have to
    // bring in, line by line in the item's base unit as the trigger counts them, in the
    // upgrade's own transaction: nobody changes an order meanwhile, and a second run changes
    // nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?TRIGGER\\s+\"?PODET_AIUD_ONORDER\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QString open = QStringLiteral(
        "(SELECT CAST(COALESCE(SUM(CAST((D.QUANTITY - COALESCE(D.QTYRECV, 0)) * "
        "IIF(COALESCE(D.UNITRATIO, 0) = 0, 1, D.UNITRATIO) AS NUMERIC(18,4))), 0) AS NUMERIC(18,4)) FROM PODET D "
        "WHERE D.ITEMNO = I.ITEMNO AND COALESCE(D.CLOSED, 0) <> 1 AND COALESCE(D.QUANTITY, 0) > COALESCE(D.QTYRECV, 0))");
    const QString fill = QStringLiteral("UPDATE ITEM I SET I.ONORDER = %1 WHERE COALESCE(I.ONORDER, 0) <> %1").arg(open);
    try {
        run(fill);
    } catch (const Exception& e) {
        qWarning().noquote() << "The structure upgrade could not count the quantities on order:" << e.Message();
        FFailures << fill;
        FLastError = e.Message();
    }
}

void TdmComparer::FillItemNoSuffix(const QStringList& done)
{
    // The item search finds a number by any part of it through the endings the item's trigger
    // keeps; the items a company held before the table came get theirs here, as the trigger
    // writes them. An item that already has its endings is left alone, so a second run adds none.
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+(TABLE\\s+\"?ITEMNOSUFFIX|TRIGGER\\s+\"?ITEM_AIUD_NOSUFFIX)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QString fill =
        QStringLiteral("EXECUTE BLOCK AS DECLARE I TYPE OF COLUMN ITEM.ITEMNO; DECLARE T TYPE OF COLUMN ITEM.ITEMNO; "
                       "DECLARE N INTEGER; BEGIN "
                       "FOR SELECT i.ITEMNO FROM ITEM i WHERE NOT EXISTS (SELECT 1 FROM ITEMNOSUFFIX s WHERE s.ITEMNO = i.ITEMNO) "
                       "INTO :I DO BEGIN T = UPPER(:I); N = IIF(T = I, 2, 1); WHILE (N <= CHAR_LENGTH(T)) DO BEGIN "
                       "INSERT INTO ITEMNOSUFFIX (SUFFIX, ITEMNO) VALUES (SUBSTRING(:T FROM :N), :I); N = N + 1; END END END");
    if (OnStatement)
        OnStatement(fill);
    if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not fill ITEMNOSUFFIX"), fill,
                                               TStepIsolation::Concurrency)) {
        FFailures << fill;
        FLastError = *failed;
        FAnotherPass = false;
    }
}

void TdmComparer::FillInvoiceColumns(const QStringList& done)
{
    // An invoice stored before these columns came was posted when it was saved; its period is
    // that of its date, its source flags are what its lines name, nothing was discounted of it by
    // its terms that the column knew of, and a line after a group line whose description begins
    // with "--" is a member of that group. Only what is still empty is filled, so a second run
    // changes nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?ARINV\"?\\s+ADD\\s+\"?POSTED\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const auto linesWith = [](const char* column) {
        return QStringLiteral("iif(exists(select 1 from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID and d.%1 is not "
                              "null), 1, 0)")
            .arg(QString::fromLatin1(column));
    };
    const QStringList fills{
        QStringLiteral("update ARINV a set a.GLYEAR = coalesce(a.GLYEAR, extract(year from a.INVOICEDATE)), a.GLPERIOD = "
                       "coalesce(a.GLPERIOD, extract(month from a.INVOICEDATE)), a.GETFROMSO = coalesce(a.GETFROMSO, %1), "
                       "a.GETFROMDO = coalesce(a.GETFROMDO, %2), a.GETFROMQUOTE = coalesce(a.GETFROMQUOTE, %3), a.POSTED = "
                       "coalesce(a.POSTED, 1), a.TERMDISCOUNT = coalesce(a.TERMDISCOUNT, 0) where a.GLYEAR is null or "
                       "a.GLPERIOD is null or a.GETFROMSO is null or a.GETFROMDO is null or a.GETFROMQUOTE is null or "
                       "a.POSTED is null or a.TERMDISCOUNT is null")
            .arg(linesWith("SOID"), linesWith("DOID"), linesWith("QUOTEID")),
        QStringLiteral("update ARINVDET set QTYCONTROL = 0 where QTYCONTROL is null"),
        QStringLiteral("EXECUTE BLOCK AS DECLARE INV INTEGER; DECLARE LASTINV INTEGER = -1; DECLARE S INTEGER; "
                       "DECLARE T INTEGER; DECLARE D VARCHAR(240); DECLARE G INTEGER; DECLARE GRP INTEGER = 0; BEGIN "
                       "FOR SELECT d.ARINVOICEID, d.SEQ, coalesce(i.ITEMTYPE, 0), d.ITEMOVDESC, d.GROUPSEQ FROM ARINVDET d "
                       "LEFT JOIN ITEM i ON i.ITEMNO = d.ITEMNO ORDER BY d.ARINVOICEID, d.SEQ INTO :INV, :S, :T, :D, :G DO "
                       "BEGIN IF (INV <> LASTINV) THEN GRP = 0; LASTINV = INV; "
                       "IF (T = 3) THEN GRP = S; "
                       "ELSE IF (GRP > 0 AND TRIM(coalesce(D, '')) STARTING WITH '--') THEN BEGIN "
                       "IF (G IS NULL) THEN UPDATE ARINVDET SET GROUPSEQ = :GRP WHERE ARINVOICEID = :INV AND SEQ = :S; END "
                       "ELSE GRP = 0; END END"),
    };
    RunFills(QStringLiteral("The structure upgrade could not fill the sales invoices"), fills);
}

void TdmComparer::FillTransHistoryColumns(const QStringList& done)
{
    // Registrations kept before the exchange between company files came: their kind, time and
    // document number are the ones they were kept with, a deletion names the record it deletes,
    // an account's or an item's takes its place in the tree, and none of them was ever sent to
    // another branch. Only what is still empty is filled, so a second run changes nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+\"?TRANSHISTORY\"?\\s+ADD\\s+\"?HISTORYSTATE\"?\\s"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (done.filter(re).isEmpty())
        return;
    const QStringList fills{
        QStringLiteral("update TRANSHISTORY set TRANSTYPE = coalesce(TRANSTYPE, KINDCODE), CREATEDTIME = coalesce(CREATEDTIME, "
                       "HISTORYDATE), HISTORYSTATE = coalesce(HISTORYSTATE, -1), REFERENCE = coalesce(REFERENCE, DOCUMENTNO), "
                       "DEL_TRANSACTIONID = iif(STATUS = 2, coalesce(DEL_TRANSACTIONID, TRANSACTIONID), DEL_TRANSACTIONID) "
                       "where TRANSTYPE is null or CREATEDTIME is null or HISTORYSTATE is null or (REFERENCE is null and "
                       "DOCUMENTNO is not null) or (STATUS = 2 and DEL_TRANSACTIONID is null)"),
        QStringLiteral("update TRANSHISTORY h set h.LFT = (select first 1 a.LFT from GLACCNT a where a.TRANSACTIONID = "
                       "h.TRANSACTIONID) where h.KINDCODE = 10 and h.LFT is null"),
        QStringLiteral("update TRANSHISTORY h set h.LFT = (select first 1 i.LFT from ITEM i where i.TRANSACTIONID = "
                       "h.TRANSACTIONID) where h.KINDCODE in (15, 16) and h.LFT is null"),
    };
    RunFills(QStringLiteral("The structure upgrade could not fill the transaction history"), fills);
}

void TdmComparer::FillKeys()
{
    // A primary-key column that joined a table with rows is numbered on from the highest number
    // there, row by row; its NOT NULL and the key follow in the next pass.
    for (const QString& fill : std::as_const(FKeyFills)) {
        const QString table = fill.section(QLatin1Char('.'), 0, 0), column = fill.section(QLatin1Char('.'), 1);
        const QString sql = QStringLiteral("EXECUTE BLOCK AS DECLARE N BIGINT; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
                                           "SELECT COALESCE(MAX(%2), 0) FROM %1 INTO :N; "
                                           "FOR SELECT RDB$DB_KEY FROM %1 WHERE %2 IS NULL INTO :K DO BEGIN "
                                           "N = N + 1; UPDATE %1 SET %2 = :N WHERE RDB$DB_KEY = :K; END END")
                                .arg(table, column);
        if (OnStatement)
            OnStatement(sql);
        if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not number ") + fill,
                                                   sql, TStepIsolation::Concurrency)) {
            FFailures << sql;
            FLastError = *failed;
            FAnotherPass = false;
        }
    }
    FKeyFills.clear();
}

void TdmComparer::RestoreDroppedProcedures()
{
    // The upgrade did not come through: what was dropped for it comes back as it was.
    for (int step = 0; step < 2; ++step)
        for (const QString& name : std::as_const(FDroppedProcedures)) {
            const TMetaObject* was = FCurrent.Find(QStringLiteral("PROCEDURE ") + name);
            if (!was || step >= was->Recreate.size())
                continue;
            MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not create %1 again").arg(name),
                               was->Recreate.at(step));
        }
    FDroppedProcedures.clear();
}

void TdmComparer::RunDataRepairs(QStringList& script)
{
    // Old procedures whose change the server refuses while others use them (it finds out when
    // the change is committed): they and those others are dropped first, each drop committed,
    // and the procedure is created anew by the script; the others come back with the script or
    // the next pass.
    {
        for (int i = 0; i < script.size(); ++i) {
            QStringList drops;
            const QString again = MetaRecreatedProcedure(script.at(i), drops);
            if (again.isEmpty())
                continue;
            const QString name = drops.last().section(QLatin1Char(' '), 2);
            if (!FCurrent.Find(QStringLiteral("PROCEDURE ") + name))
                continue;
            QStringList dropped;
            for (const QString& drop : drops) {
                const QString sql = drop.startsWith(QLatin1Char('?')) ? drop.mid(1) : drop;
                if (OnStatement)
                    OnStatement(sql);
                if (!MetaShortStatement(FDatabase, QStringLiteral("The structure upgrade could not ") + sql, sql,
                                        TStepIsolation::ReadCommitted, TStepLog::Debug) &&
                    drop.startsWith(QLatin1Char('?')))
                    dropped << sql.section(QLatin1Char(' '), 2);
            }
            script[i] = again;
            // The procedures that used it come back right after it when the file has them; an
            // old release's that the file no longer has stay dropped.
            QStringList back;
            for (const QString& user : dropped) {
                const QRegularExpression own(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?PROCEDURE\\s+\"?%1\"?(?=[\\s(]|$)")
                                                 .arg(QRegularExpression::escape(user)),
                                             QRegularExpression::CaseInsensitiveOption);
                for (int j = int(script.size()) - 1; j >= 0; --j)
                    if (j != i && own.match(script.at(j)).hasMatch()) {
                        script.removeAt(j);
                        if (j < i)
                            --i;
                    }
                if (const TMetaObject* file = FExpected.Find(QStringLiteral("PROCEDURE ") + user))
                    back << file->Statement;
            }
            FDroppedProcedures << dropped << name;
            for (int k = 0; k < back.size(); ++k)
                script.insert(i + 1 + k, back.at(k));
            i += int(back.size());
        }
    }
    // Rows an old database holds that a key of the script would refuse are set right first, and
    // committed: the server checks a new key against the table when the key is committed, and
    // then still sees rows deleted in the same transaction.
    QStringList repairs;
    bool disposals = false;
    for (const QString& statement : script) {
        repairs << MetaDataRepairs(statement);
        if (const QString fill = MetaSequenceNoRepair(statement); !fill.isEmpty())
            repairs << fill;
        disposals = disposals || MetaIsDisposalKey(statement);
    }
    if (repairs.isEmpty() && !disposals)
        return;
    // When this fails, the key's statement fails in its turn and is reported with the pass.
    MetaShortStep(FDatabase, QStringLiteral("The structure upgrade could not set the old rows right"),
                  [&](TIBTransaction& tr) {
                      MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                      for (const QString& repair : repairs) {
                          if (OnStatement)
                              OnStatement(repair);
                          MetaExec(FDatabase, tr, repair);
                      }
                      if (disposals)
                          RepairDisposals(tr);
                  },
                  TStepIsolation::Concurrency);
}

void TdmComparer::RepairDisposals(TIBTransaction& tr)
{
    // A disposal whose gain-or-loss or selling account is gone takes the account its journal
    // used, or none.
    TIBSQL rows, find;
    rows.SetDatabase(FDatabase);
    rows.SetTransaction(&tr);
    find.SetDatabase(FDatabase);
    find.SetTransaction(&tr);
    QList<QPair<int, int>> gainLoss; // disposal, journal
    rows.SetSQLText(QStringLiteral("select * from FADISPOSED p where p.GAINLOSSACCOUNT is not null and not exists (select glaccount "
                                   "from glaccnt where glaccount = p.GAINLOSSACCOUNT) "));
    for (rows.ExecQuery(); !rows.Eof(); rows.Next())
        gainLoss << qMakePair(rows.FieldByName(QStringLiteral("DISPOSEDID")).AsInteger(),
                              rows.FieldByName(QStringLiteral("GLHISTID")).AsInteger());
    rows.Close();
    for (const auto& [disposal, journal] : gainLoss) {
        find.SetSQLText(QStringLiteral("select first 1 h.glaccount from glhist h inner join glaccnt a on h.glaccount = a.glaccount and "
                                       "a.accountType not in (11, 12) where glhistid = :GLHistID"));
        find.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(journal);
        find.ExecQuery();
        const QString account = find.Eof() ? QString() : find.Fields(0).AsString().trimmed();
        find.Close();
        if (account.isEmpty()) {
            find.SetSQLText(QStringLiteral("update FaDisposed set GAINLOSSACCOUNT = null where DISPOSEDID = :ID"));
        } else {
            find.SetSQLText(QStringLiteral("update FaDisposed set GAINLOSSACCOUNT = :Account where DISPOSEDID = :ID"));
            find.ParamByName(QStringLiteral("Account")).SetAsString(account);
        }
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(disposal);
        find.ExecQuery();
        find.Close();
    }
    struct TSelling {
        int Disposal, Journal;
        QString GainLoss;
    };
    QList<TSelling> selling;
    rows.SetSQLText(QStringLiteral("select * from FADISPOSED p where p.SELLINGACCOUNT is not null and not exists (select glaccount "
                                   "from glaccnt where glaccount = p.SELLINGACCOUNT) "));
    for (rows.ExecQuery(); !rows.Eof(); rows.Next())
        selling << TSelling{rows.FieldByName(QStringLiteral("DISPOSEDID")).AsInteger(), rows.FieldByName(QStringLiteral("GLHISTID")).AsInteger(),
                            rows.FieldByName(QStringLiteral("GAINLOSSACCOUNT")).AsString().trimmed()};
    rows.Close();
    for (const TSelling& d : selling) {
        QString account;
        find.SetSQLText(QStringLiteral("select * from glhist where glhistid = :GLHistID"));
        find.ParamByName(QStringLiteral("GLHistID")).SetAsInteger(d.Journal);
        for (find.ExecQuery(); !find.Eof(); find.Next()) {
            const QString a = find.FieldByName(QStringLiteral("GLACCOUNT")).AsString().trimmed();
            if (a != d.GainLoss)
                account = a;
        }
        find.Close();
        if (account.isEmpty()) {
            find.SetSQLText(QStringLiteral("update FaDisposed set SELLINGACCOUNT = null where DISPOSEDID = :ID"));
        } else {
            find.SetSQLText(QStringLiteral("update FaDisposed set SELLINGACCOUNT = :Account where DISPOSEDID = :ID"));
            find.ParamByName(QStringLiteral("Account")).SetAsString(account);
        }
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(d.Disposal);
        find.ExecQuery();
        find.Close();
    }
}

void TdmComparer::AttachDatabase()
{
    FKeepTryLogin = false;
    MetaShortStep(FDatabase, QStringLiteral("The structure compare could not read Reserved10"), [&](TIBTransaction& tr) {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&tr);
        FKeepTryLogin = IsCompanyReserved10Set(q);
        q.Close();
    });
}

void TdmComparer::PrepareFirstPass()
{
    // VIEW_SO of old releases goes. A sign-in table of an old release without IPADDRESS is not
    // dropped here: the script gives it the column like any missing one, and a compare that
    // then failed would otherwise leave the company without its sign-in table.
    MetaShortStatement(FDatabase, QStringLiteral("The structure compare ignored: DROP PROCEDURE VIEW_SO"),
                       QStringLiteral("DROP PROCEDURE VIEW_SO"), TStepIsolation::ReadCommitted, TStepLog::Debug);
}

void TdmComparer::CutCompanyFlags()
{
    // The company's flags are 28 characters; a longer text keeps its first 28, before the
    // script runs, so that a script narrowing the column finds it fitting.
    MetaShortStep(FDatabase, QStringLiteral("The structure compare could not cut the company flags"), [&](TIBTransaction& tr) {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select reserved1 from Company"));
        q.ExecQuery();
        QString flags = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        const bool found = !q.Eof();
        q.Close();
        if (found && flags.size() > 28) {
            flags.truncate(28);
            q.SetSQLText(QStringLiteral("Update Company set Reserved1=:Flags"));
            q.ParamByName(QStringLiteral("Flags")).SetAsString(flags);
            q.ExecQuery();
            q.Close();
        }
    }, TStepIsolation::ReadCommitted, TStepLog::Debug);
}

void TdmComparer::DropTriggersAndProcedures()
{
    // Each drop is committed on its own; one that the server refuses is left (a procedure that
    // another one still uses goes in a later round, once that one is gone).
    const auto drop = [&](const QString& sql) {
        return !MetaShortStatement(FDatabase, QStringLiteral("The rebuilding pass could not ") + sql, sql,
                                   TStepIsolation::ReadCommitted, TStepLog::Debug);
    };
    const auto quoted = [](const QString& name) -> QString { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); };
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("TRIGGER") && !o.Recreate.isEmpty() && !o.Name.startsWith(QLatin1String("CHECK_")))
            drop(QStringLiteral("Drop Trigger ") + (o.SqlName.isEmpty() ? quoted(o.Name) : o.SqlName));
    QStringList left;
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("PROCEDURE") && !o.Recreate.isEmpty())
            left << (o.SqlName.isEmpty() ? quoted(o.Name) : o.SqlName);
    for (bool progress = true; progress && !left.isEmpty();) {
        progress = false;
        for (auto it = left.begin(); it != left.end();)
            if (drop(QStringLiteral("Drop Procedure ") + *it)) {
                it = left.erase(it);
                progress = true;
            } else {
                ++it;
            }
    }
}

bool TdmComparer::RebuildPass(const QStringList& script)
{
    // What is created again, in order: every procedure with an empty body first (so that those
    // that call each other find each other), then with its body, then the triggers. The file's
    // from the file, the database's own (and its TRY_LOGIN when the company keeps it) as they
    // are; when the script fails, everything as it was.
    struct TRoutine {
        QString Key;
        QStringList Statements; // the file's: stub and body, or the trigger
        QStringList Old;        // as the database has it
    };
    std::vector<TRoutine> procedures, triggers;
    const auto fileStatement = [](const QString& statement) {
        static const QRegularExpression opening(QStringLiteral("^\\s*CREATE\\s+(OR\\s+ALTER\\s+)?"), QRegularExpression::CaseInsensitiveOption);
        return QString(statement).replace(opening, QStringLiteral("CREATE OR ALTER "));
    };
    for (const TMetaObject& e : FExpected.Objects) {
        if (e.Kind != QLatin1String("PROCEDURE") && e.Kind != QLatin1String("TRIGGER"))
            continue;
        const TMetaObject* c = FCurrent.Find(e.Key());
        if (IsSkippedObject(e.Key())) {
            if (c && !c->Recreate.isEmpty())
                (e.Kind == QLatin1String("PROCEDURE") ? procedures : triggers).push_back({e.Key(), c->Recreate, c->Recreate});
            continue;
        }
        TRoutine r{e.Key(), {}, c ? c->Recreate : QStringList()};
        const QString full = fileStatement(e.Statement);
        if (e.Kind == QLatin1String("PROCEDURE")) {
            static const QRegularExpression asWord(QStringLiteral("\\bAS\\b"), QRegularExpression::CaseInsensitiveOption);
            const int nameAt = int(full.indexOf(e.Name, 0, Qt::CaseInsensitive));
            const QRegularExpressionMatch m = asWord.match(full, std::max(0, nameAt + int(e.Name.size())));
            const QString head = m.hasMatch() ? full.left(m.capturedStart()) : QString();
            static const QRegularExpression returns(QStringLiteral("\\bRETURNS\\b"), QRegularExpression::CaseInsensitiveOption);
            const QString stub = returns.match(head).hasMatch() ? QStringLiteral("AS BEGIN SUSPEND; END") : QStringLiteral("AS BEGIN EXIT; END");
            r.Statements << (m.hasMatch() ? head + stub : full) << full;
            procedures.push_back(r);
        } else {
            r.Statements << full;
            triggers.push_back(r);
        }
    }
    for (const TMetaObject& c : FCurrent.Objects)
        if ((c.Kind == QLatin1String("PROCEDURE") || c.Kind == QLatin1String("TRIGGER")) && !c.Recreate.isEmpty() &&
            !FExpected.Find(c.Key()))
            (c.Kind == QLatin1String("PROCEDURE") ? procedures : triggers).push_back({c.Key(), c.Recreate, c.Recreate});

    DropTriggersAndProcedures();
    FHoldSnapshot = true;
    const bool scriptRan = RunUpgradeScript(script);
    FHoldSnapshot = false;
    QStringList failures = FFailures;

    const auto run = [&](const QString& sql) {
        if (OnStatement)
            OnStatement(sql);
        if (const auto failed = MetaShortStatement(FDatabase, QStringLiteral("The rebuilding pass failed at ") + sql.left(200), sql)) {
            FLastError = *failed;
            return false;
        }
        return true;
    };
    // A statement of the file that fails gives way to the routine as it was.
    bool ok = scriptRan;
    const auto create = [&](const TRoutine& r, int step) {
        const QStringList& wanted = scriptRan ? r.Statements : r.Old;
        if (step >= wanted.size())
            return;
        if (run(wanted.at(step)))
            return;
        if (scriptRan) {
            failures << wanted.at(step);
            ok = false;
        }
        if (step < r.Old.size() && &wanted != &r.Old)
            run(r.Old.at(step));
    };
    SetProgressMax(int(procedures.size() * 2 + triggers.size()));
    for (int step = 0; step < 2; ++step)
        for (const TRoutine& r : procedures) {
            StepProgress();
            create(r, step);
        }
    for (const TRoutine& r : triggers) {
        StepProgress();
        create(r, 0);
    }
    FFailures = failures;
    if (ok && !FAnotherPass)
        MetaShortStep(FDatabase, QStringLiteral("The structure compare could not store its snapshot"),
                      [&](TIBTransaction& tr) { StoreSnapshot(tr); });
    return ok;
}

bool TdmComparer::CompanyRowFree()
{
    // The row is only tried: the step takes its touch back.
    const auto failed = MetaShortStep(FDatabase, QStringLiteral("The structure compare waits for the company row"),
                                      [&](TIBTransaction& tr) {
                                          MetaExec(FDatabase, tr, QStringLiteral("update Company set CompanyNo = CompanyNo"));
                                          tr.Rollback();
                                      },
                                      TStepIsolation::Concurrency);
    if (failed)
        FLastError = *failed;
    return !failed;
}

void TdmComparer::GrantUserRights()
{
    try {
        RunGrantUserUpgrade(FDatabase);
    } catch (const std::exception& e) {
        qWarning().noquote() << "The rights step after the structure compare failed:" << e.what();
    }
}

std::uint8_t TdmComparer::ComparePass(int pass, const QStringList& previousFailures)
{
    QCoreApplication::processEvents();
    FPass = pass;
    FPreviousFailures = previousFailures;
    // Another attachment that holds the company row (its work posted, not committed) keeps the
    // upgrade from running: nothing is dropped or repaired for it then.
    if (!CompanyRowFree()) {
        FFailures = {QStringLiteral("update Company set CompanyNo = CompanyNo"), QStringLiteral("The company row is in use elsewhere")};
        return 0;
    }
    if (pass == 1)
        PrepareFirstPass();
    if (!LoadScripts()) {
        FFailures = previousFailures;
        return 0;
    }
    const QStringList script = BuildUpgradeScript();
    CutCompanyFlags();
    // A trigger the company has switched off (the audit trail's, by the preferences) stays off
    // when the script makes it again.
    std::vector<std::pair<QString, QString>> switchedOff;
    for (const TMetaObject& o : FCurrent.Objects)
        if (o.Kind == QLatin1String("TRIGGER") && o.Inactive)
            switchedOff.emplace_back(o.Name, o.SqlName.isEmpty() ? o.Name : o.SqlName);
    const bool ok = pass != 2 ? RunUpgradeScript(script) : RebuildPass(script);
    KeepTriggersSwitchedOff(switchedOff);
    return ok ? 1 : 0;
}

void TdmComparer::KeepTriggersSwitchedOff(const std::vector<std::pair<QString, QString>>& triggers)
{
    for (const auto& [name, sqlName] : triggers) {
        bool switchedOn = false;
        MetaShortStep(FDatabase, QStringLiteral("The structure compare could not read the switch of ") + name,
                      [&](TIBTransaction& tr) {
                          TIBSQL q;
                          q.SetDatabase(FDatabase);
                          q.SetTransaction(&tr);
                          q.SetSQLText(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where "
                                                      "RDB$TRIGGER_NAME = ?"));
                          q.Params(0).SetAsString(name);
                          q.ExecQuery();
                          switchedOn = !q.Eof() && q.Fields(0).AsInteger() == 0;
                          q.Close();
                      });
        if (switchedOn)
            MetaShortStatement(FDatabase, QStringLiteral("The structure compare could not switch off again ") + name,
                               QStringLiteral("ALTER TRIGGER ") + sqlName + QStringLiteral(" INACTIVE"));
    }
}
