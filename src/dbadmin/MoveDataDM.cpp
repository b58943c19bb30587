/*
 * Moves the rows of one company database into a newly created one, table by table. TMoveDataUnit
 * creates the target and hands it to TdmMoveData, whose Execute connects both files, marks the
 * target as incomplete, clears its default rows, raises its generators, copies the tables with
 * many insert triggers switched off, and takes the mark away last. Columns that point to rows not
 * yet present go in as null and are filled afterwards. Rows the target refuses are written to an
 * error log, and whether that log exists decides the result reported at the end.
 */
#include "dbadmin/MoveDataDM.h"
#include "core/ProjectResourceString.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/MetadataComparer.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTextStream>
#include <QtWidgets/QProgressBar>

Q_LOGGING_CATEGORY(lcMoveData, "kestrova.dbadmin.movedata")

namespace MoveDataText {
QString ErrorWhenImportData() { return QStringLiteral("Error when Import Data"); }
QString CreateDatabase() { return ProjectResourceString::strCreateDatabase.Text(); }
QString MovingData() { return QStringLiteral("Moving data from \"%1\" to \"%2\""); }
QString SomeDataMissing()
{
    return QStringLiteral("Repair is finished, but some data are missing. \r\nPlease look in %1 to see what are missing.");
}
QString RepairFinished() { return QStringLiteral("Repair finished. Your repaired database file is"); }
} // namespace MoveDataText

namespace {

// MoveData leaves these out of the triggers it switches off, so they stay active while the rows
// are moved. A name must match the one in the system table exactly.
const QStringList MvdBalanceTriggers{QStringLiteral("AI_GLACTUAL"), QStringLiteral("AI_GLHIST"), QStringLiteral("AI_ITEMBALANCE"),
                                     QStringLiteral("AI_ITEMHIST"), QStringLiteral("AI_PERSONBALANCE")};

// Columns inserted as null and filled once their table is complete.
bool MvdDeferred(const QString& table, const QString& column)
{
    // Parent columns refer to rows of the same table that may come later in the copy; PROJECT also
    // names an item, and ITEM is moved after PROJECT. AfterTableCopied has to fill whatever is
    // listed here, or the column stays null in the new file.
    static const QHash<QString, QStringList> deferred{
        {QStringLiteral("GLACCNT"), {QStringLiteral("PARENTACCOUNT"), QStringLiteral("FIRSTPARENTACCOUNT")}},
        {QStringLiteral("ARINV"), {QStringLiteral("PARENTARINVID")}},
        {QStringLiteral("ITEM"), {QStringLiteral("PARENTITEM"), QStringLiteral("FIRSTPARENTITEM")}},
        {QStringLiteral("DEPARTMENT"), {QStringLiteral("SUBDEPTID"), QStringLiteral("PARENTDEPTID")}},
        {QStringLiteral("PROJECT"),
         {QStringLiteral("SUBPROJECTID"), QStringLiteral("PARENTPROJECTID"), QStringLiteral("ITEMNO"), QStringLiteral("ITEMVENDOR")}},
        {QStringLiteral("PROJECTJOB"), {QStringLiteral("TOTALID")}},
    };
    // The comparison is case-sensitive, so the names above are in upper case, as the system tables
    // hold them.
    const auto it = deferred.find(table);
    return it != deferred.end() && it->contains(column);
}

// An older source may hold one serial number of an item on several rows, which the destination's
// unique index refuses: the repeats are left out (the first row taking a kind or an expiry date only
// they have), and what refers to one (its history and its service actions) goes to the number's
// first row, a line that had two of them once, summed.
QString MvdKeptSNID(const QString& alias)
{
    // With rows 5 and 9 holding the same number of the same item, the expression gives 5 for both.
    // The coalesce falls back to the row's own SNID when the inner select finds nothing, for
    // example because the number is null.
    return QStringLiteral("coalesce((select min(K.SNID) from SERIALNUMBERS R join SERIALNUMBERS K on K.ITEMNO = R.ITEMNO "
                          "and K.SERIALNUMBER = R.SERIALNUMBER where R.SNID = %1.SNID), %1.SNID)")
        .arg(alias);
}

// Works on the exact text that CopyTable builds, "Select A, B from T"; anything else, an empty
// text included, comes back unchanged. The order and names of the columns must survive the
// rewriting, because MoveTable pairs fields with parameters by position and chooses its special
// cases by field name.
QString MvdSourceSelect(const QString& table, const QString& select)
{
    const QString from = QStringLiteral(" from ") + table;
    if (!select.endsWith(from))
        return select;
    const QString prefix = QStringLiteral("Select ");
    // From "Select SNID, ITEMNO from SERIALNUMBERS" this cuts out "SNID, ITEMNO" and splits it
    // into the two names.
    QStringList cols = select.mid(prefix.size(), select.size() - prefix.size() - from.size()).split(QStringLiteral(", "));
    if (table == QLatin1String("SERIALNUMBERS")) {
        // the kind and the expiry date of the earliest repeat that has them, where the first row has none
        for (QString& c : cols)
            c = c == QLatin1String("SNTYPE") || c == QLatin1String("EXPIREDDATE")
                    ? QStringLiteral("coalesce(S.%1, (select first 1 K.%1 from SERIALNUMBERS K where K.ITEMNO = S.ITEMNO and "
                                     "K.SERIALNUMBER = S.SERIALNUMBER and K.%1 is not null order by K.SNID)) %1")
                          .arg(c)
                    : QStringLiteral("S.") + c;
        // A row stays only if no row with the same item and number has a lower SNID: of 5 and 9,
        // row 9 is left out.
        return prefix + cols.join(QStringLiteral(", ")) + from
               + QStringLiteral(" S where not exists (select 1 from SERIALNUMBERS K where K.ITEMNO = S.ITEMNO and "
                                "K.SERIALNUMBER = S.SERIALNUMBER and K.SNID < S.SNID)");
    }
    // The derived table is again called SNHISTORY and offers just the four columns named inside,
    // so the column list in front may hold no others. A history line with serial rows 5 and 9 of
    // one number, quantity 1 each, becomes a single row for 5 with quantity 2.
    if (table == QLatin1String("SNHISTORY"))
        return select.left(select.size() - from.size())
               + QStringLiteral(" from (select ITEMHISTID, SNID, sum(QUANTITY) QUANTITY, max(SNSIGN) SNSIGN from "
                                "(select H.ITEMHISTID, %1 SNID, H.QUANTITY, H.SNSIGN from SNHISTORY H) M "
                                "group by ITEMHISTID, SNID) SNHISTORY")
                     .arg(MvdKeptSNID(QStringLiteral("H")));
    if (table == QLatin1String("ACTIONACTIVITY")) {
        // Only SNID is rewritten, and the alias behind the expression gives the column its name
        // back. Rows are not merged here, so their number stays the same.
        for (QString& c : cols)
            c = c == QLatin1String("SNID") ? MvdKeptSNID(QStringLiteral("A")) + QStringLiteral(" SNID") : QStringLiteral("A.") + c;
        return prefix + cols.join(QStringLiteral(", ")) + from + QStringLiteral(" A");
    }
    return select;
}

// Date columns that a date given to MoveTable raises to that date.
bool MvdDatedColumn(const QString& table, const QString& column)
{
    static const QHash<QString, QStringList> dated{
        {QStringLiteral("ITEMPRICEADJ"), {QStringLiteral("ITEMPRICEADJDATE"), QStringLiteral("EFFECTIVEDATE")}},
        {QStringLiteral("ITEMSTANDARDCOST"), {QStringLiteral("EFFECTIVEDATE"), QStringLiteral("STDCOSTADJDATE")}},
        {QStringLiteral("CONVERSIONSTANDARDCOST"), {QStringLiteral("STDCOSTDATE"), QStringLiteral("EFFECTIVEDATE")}},
        {QStringLiteral("WORKORDER"), {QStringLiteral("STARTDATE"), QStringLiteral("EXPECTEDDATE")}},
    };
    const auto it = dated.find(table);
    return it != dated.end() && it->contains(column);
}

void MvdCopyValue(const TIBSQLField& f, TIBSQLParam& p)
{
    if (f.IsNull()) {
        p.Clear();
        return;
    }
    // The lowest bit of a Firebird type code says only that the column may be null, so 521 is
    // treated like 520.
    if ((f.SQLType() & ~1) == 520) { // blobs, text or binary, as their bytes
        p.SetAsBytes(f.AsBytes());
        return;
    }
    try {
        p.SetAsVariant(f.AsVariant());
    } catch (const Exception&) {
        // Reached when the value cannot be passed on as a variant; a failure of this second
        // attempt goes up to the caller.
        p.SetAsInteger(f.AsInteger());
    }
}

// Gives the names in field order, or an empty list for a table the database lacks. The statement
// passed in is closed and its text replaced, so it must not be in the middle of a read.
QStringList MvdColumns(TIBSQL& q, const QString& table)
{
    q.Close();
    q.SetSQLText(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T ORDER BY RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("T")).SetAsString(table);
    QStringList cols;
    // System table names can come padded with blanks, which would spoil the comparison between the
    // two files.
    for (q.ExecQuery(); !q.Eof(); q.Next())
        cols << q.Fields(0).AsString().trimmed();
    q.Close();
    return cols;
}

// Does nothing while a transaction is active, so it can follow a commit, a rollback or neither.
void MvdRestart(TIBTransaction& tr)
{
    if (!tr.InTransaction())
        tr.StartTransaction();
}

} // namespace

// ---------------------------------------------------------------- TdmMoveData

TdmMoveData::TdmMoveData(QObject* owner)
    : TAnchestorDataModule(owner), FdbSource(std::make_unique<TIBDatabase>()), FdbDest(std::make_unique<TIBDatabase>()),
      FtxSource(std::make_unique<TIBTransaction>()), FtxDest(std::make_unique<TIBTransaction>()),
      FsqlSource(std::make_unique<TIBSQL>()), FsqlDest(std::make_unique<TIBSQL>())
{
    // Each file has a transaction of its own, so the target can be committed table by table while
    // the source stays open for reading.
    const QStringList params{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    FtxSource->SetParams(params);
    FtxDest->SetParams(params);
    FtxSource->SetDefaultDatabase(FdbSource.get());
    FtxDest->SetDefaultDatabase(FdbDest.get());
    FsqlSource->SetDatabase(FdbSource.get());
    FsqlSource->SetTransaction(FtxSource.get());
    FsqlDest->SetDatabase(FdbDest.get());
    FsqlDest->SetTransaction(FtxDest.get());
}

TdmMoveData::~TdmMoveData()
{
    // The statements go before the transactions they use; the databases are left to the member
    // destructors and outlive both.
    FsqlSource.reset();
    FsqlDest.reset();
    FtxSource.reset();
    FtxDest.reset();
}

// An open connection is closed first, since the name and parameters are set anew. Without a user
// name SYSDBA is used, and an empty password adds no parameter at all.
void TdmMoveData::Connect(TIBDatabase& db, const QString& name, const TDBInfo& info)
{
    if (db.Connected())
        db.Close();
    db.SetDatabaseName(name);
    db.Params().clear();
    db.Params() << QStringLiteral("user_name=") + (info.ServerUser.isEmpty() ? QStringLiteral("SYSDBA") : info.ServerUser);
    const QString password = ConnectionPassword(info);
    if (!password.isEmpty())
        db.Params() << QStringLiteral("password=") + password;
    db.Open();
}

// The same file serves every move. MoveData deletes an old one before it copies, so a log found
// after the move holds rows refused in that move.
QString TdmMoveData::GetErrorLogName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Import.err");
}

// Counts the table list, so the value is meaningful only after FillTableList has run.
int TdmMoveData::GetProgressMax()
{
    return int(FTables.size()) + 3;
}

// Takes every generator. SyncGenerators asks only about those whose source value is ahead of the
// target's.
bool TdmMoveData::AcceptGenerator(const QString&)
{
    return true;
}

// Events are handled even without a progress bar, which keeps the windows alive during a long
// copy. It also means that other event handlers can run in the middle of a move.
void TdmMoveData::StepProgress()
{
    if (FProgress) {
        FProgress->setVisible(true);
        FProgress->setValue(std::min(FProgress->value() + 1, FProgress->maximum()));
    }
    QCoreApplication::processEvents();
}

// Both connections are closed at the end, whether the move succeeds or raises. The progress bar is
// borrowed for the length of the call and forgotten afterwards.
void TdmMoveData::Execute(const QString& sourceName, const QString& destName, const TDBInfo& info, QProgressBar* progress)
{
    FProgress = progress;
    try {
        Connect(*FdbSource, sourceName, info);
        Connect(*FdbDest, destName, info);
        // The copy writes whole tables: the destination's row events stay silent, each of its
        // transactions tells every listener once to read everything again.
        FtxDest->SetRowEventsSuspended(true);
        for (TIBTransaction* tr : {FtxSource.get(), FtxDest.get()}) {
            if (tr->InTransaction())
                tr->Rollback();
            tr->StartTransaction();
        }
        FsqlSource->SetSQLText(QStringLiteral("Select Reserved2 from Company"));
        FsqlSource->ExecQuery();
        // The first character decides, and an empty Company table counts as a newer source.
        // AfterTableCopied uses the flag to leave out columns that an old source does not have.
        FSourceIsVersion2 = !FsqlSource->Eof() && FsqlSource->Fields(0).AsString().startsWith(QLatin1Char('2'));
        FsqlSource->Close();
        // Committed before anything is deleted or copied, so a move broken off at any later point
        // leaves a target that is recognised as incomplete.
        SetMark(true);
        PrepareDestination();
        MoveData();
        // The mark is cleared only after the whole copy, because a full move also copies the table
        // UPGRADE, which can bring marks of the source along. With KeepIncompleteMark set, the
        // mark stays for whoever continues with the file.
        if (!KeepIncompleteMark)
            SetMark(false);
    } catch (...) {
        // Statements are closed before the rollbacks, and the transactions end before their
        // connections are closed.
        FsqlSource->Close();
        FsqlDest->Close();
        // The destination keeps what was committed, with its mark of an incomplete move.
        if (FtxDest->InTransaction())
            FtxDest->Rollback();
        if (FtxSource->InTransaction())
            FtxSource->Rollback();
        if (FdbSource->Connected())
            FdbSource->Close();
        if (FdbDest->Connected())
            FdbDest->Close();
        FProgress = nullptr;
        throw;
    }
    if (FtxDest->InTransaction())
        FtxDest->Commit();
    // The category renames were committed to the source when they were made, so this merely ends
    // the reading.
    if (FtxSource->InTransaction())
        FtxSource->Rollback();
    FdbSource->Close();
    FdbDest->Close();
    FProgress = nullptr;
}

// Commits the mark at once, together with whatever else is pending in the target, and leaves a new
// transaction running for the steps that follow.
void TdmMoveData::SetMark(bool incomplete)
{
    MvdRestart(*FtxDest);
    FsqlDest->Close();
    if (incomplete)
        WriteIncompleteMark(*FsqlDest);
    else
        ClearIncompleteMark(*FsqlDest);
    FtxDest->Commit();
    FtxDest->StartTransaction();
}

// Execute closes the target, so MoveInto calls this with reconnect set, and the file is opened,
// committed and closed again. Without reconnect it commits what is pending on a connection that is
// still open.
void TdmMoveData::CommitDestination(const QString& destName, const TDBInfo& info, bool reconnect)
{
    if (reconnect) {
        Connect(*FdbDest, destName, info);
        MvdRestart(*FtxDest);
    }
    if (FtxDest->InTransaction())
        FtxDest->Commit();
    if (reconnect)
        FdbDest->Close();
}

void TdmMoveData::PrepareDestination()
{
    try {
        DeleteDefaultsAndCopyTemplates();
        FtxDest->Commit();
    } catch (const Exception& e) {
        // A failure here does not stop the move. The deletes and the copied templates are rolled
        // back together, so the default rows stay in the target, where they can clash with rows of
        // the source.
        qCWarning(lcMoveData) << "Preparing the destination failed:" << e.Message();
        FsqlDest->Close();
        if (FtxDest->InTransaction())
            FtxDest->Rollback();
    }
    MvdRestart(*FtxDest);
}

void TdmMoveData::DeleteDefaultsAndCopyTemplates()
{
    // The target was created with default rows that would get in the way of the source's own. The
    // order puts the details first: the FSTMT line tables before FSTMT, TemplDet before Template.
    for (const char* table : {"Company", "Users", "WareHS", "FSTMTLTO", "FSTMTLAC", "FSTMTLIN", "FSTMT", "DefAccnt", "TaxType_In",
                              "TaxType_Out", "TRANSHISTORY", "BranchCodes", "DELETED_TRANSACTIONS", "TemplDet", "Template"}) {
        FsqlDest->Close();
        FsqlDest->SetSQLText(QStringLiteral("Delete from ") + QString::fromLatin1(table));
        FsqlDest->ExecQuery();
    }
    FsqlDest->Close();
    QString select, insert;
    int count = 0;
    // Templates are copied at this point because FillTableList names TEMPLDET but not TEMPLATE,
    // and the details follow later. An insert that fails here is not skipped as in MoveTable; it
    // undoes the whole preparation.
    CopyTable(QStringLiteral("TEMPLATE"), select, QString(), count, insert);
    if (select.isEmpty())
        return;
    TIBSQL src;
    src.SetDatabase(FdbSource.get());
    src.SetTransaction(FtxSource.get());
    src.SetSQLText(select);
    FsqlDest->SetSQLText(insert);
    for (src.ExecQuery(); !src.Eof(); src.Next()) {
        for (int i = 0; i < count; ++i)
            MvdCopyValue(src.Fields(i), FsqlDest->Params(i));
        FsqlDest->ExecQuery();
    }
    FsqlDest->Close();
}

// Builds the two statements and copies nothing itself. Columns present in both files are used, in
// the source's order; without a common column both texts are empty and the count is 0. For a table
// TAX with the common columns ID and RATE the result is "Select ID, RATE from TAX" and "Insert
// Into TAX (ID, RATE) values (:ID, :RATE)", so field i belongs to parameter i.
void TdmMoveData::CopyTable(const QString& table, QString& selectSQL, const QString& exclusion, int& columnCount,
                            QString& insertSQL)
{
    const QStringList sourceCols = MvdColumns(*FsqlSource, table);
    const QStringList destCols = MvdColumns(*FsqlDest, table);
    const QStringList excluded = exclusion.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList cols;
    for (const QString& c : sourceCols) {
        if (!destCols.contains(c))
            continue;
        bool skip = false;
        // An exclusion matches any part of a name, ignoring case: "date" would drop both
        // INVOICEDATE and DUEDATE.
        for (const QString& e : excluded)
            skip = skip || c.contains(e.trimmed(), Qt::CaseInsensitive);
        if (!skip)
            cols << c;
    }
    columnCount = int(cols.size());
    if (cols.isEmpty()) {
        selectSQL.clear();
        insertSQL.clear();
        return;
    }
    // MvdSourceSelect takes this text apart by its exact spelling, blanks included, so the two
    // must change together.
    selectSQL = QStringLiteral("Select ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table;
    insertSQL = QStringLiteral("Insert Into ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                + QStringLiteral(") values (:") + cols.join(QStringLiteral(", :")) + QStringLiteral(")");
}

// The list order is the copy order, so a table added here belongs after the tables its rows refer
// to. The !m groups go only with a full move, the !m || c groups also with a cut-off copy: with
// MasterDataOnly and CutOffCopy both set, GLHIST is copied and SO is not. A name that one of the
// files lacks does no harm, as CopyTable then returns empty texts and MoveTable just advances the
// progress bar.
void TdmMoveData::FillTableList()
{
    const bool m = MasterDataOnly, c = CutOffCopy;
    FTables.clear();
    auto add = [this](bool when, const char* names) {
        if (when)
            FTables << QString::fromLatin1(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    add(true, "USERS,BRANCHCODES,TRANSHISTORY,CURRENCY,GLACCNT,ITEMCATEGORY,WAREHS,COMISSIONRANGE,SALESMAN,CUSTTYPE,TERMOPMT,TAX,"
              "TAXNUMBER,PERSONDATA");
    add(!m, "PROJECT");
    add(true, "DEPARTMENT,ITEM,PROJECTCOST,PPACATEGORY,PROJECTPRICEANALYSIS,PPACOST,PPAMATERIAL,PPAMULTI");
    // Serial numbers come ahead of ACTIONACTIVITY and SNHISTORY, whose rows refer to them by SNID.
    add(!m || c, "SERIALNUMBERS");
    add(true, "COMPANY,DEFACCNT,SALESMANCOMISSION,SHIPMENT,CONTACT,TEMPLDET");
    // Rows of GLACTUAL are brought over for a cut-off only.
    add(c, "GLACTUAL");
    add(!m || c, "PROJECTBUDGET,DEPARTMENTBUDGET");
    add(!m, "PROJECTBUDGET_EXPENSE,PROJECTBUDGET_ITEM,PROJECTBUDGET_REVENUE,RECONCILIATION,PROJECTJOB,PROJECTJOBCOST,PROJECTJOBITEM,"
            "PROJECTJOBMULTI,PROJECTBUDGETCOST,PROJECTBUDGETITEM,PROJECTPAYMENT,PROJECTSURVEY,PROJECTSURVEYDET,MATINUSED,"
            "MATINUSEDCOST,MATINUSEDITEM,PROJECTENDING");
    add(true, "FAFISCAL,FASETTYP");
    add(!m || c, "FIXASSET,FADEPHIS,FAREVALUATION,FASETDET,FACHANGES,FADISPOSED,GLHIST,JV,JVDET");
    add(!m, "GLBALANCETEMP,GLHIST_UPDATE,PERIODEN,AUDIT,AUDITDET");
    add(true, "FSTMT,FSTMTLIN,FSTMTLAC,FSTMTLTO");
    add(!m, "WTRAN,WTRANDET");
    add(true, "GROUPDET");
    add(!m, "WAREUPDATE,ITEMHIST,ITEMADJ,ITADJDET,ITEMBALTEMP,ITEMHIST_UPDATE,ITEMHIST_RECALC,STOCKOPNAME,STOCKOPNAMEDETAIL");
    add(true, "ITEMCOMISSION");
    add(!m, "MFSHT,MFJOBLST,MFSHTDET,MFSHTGL,MFSHTRO,QUOTATION,QUOTATIONDET,SO,SODET,ARINV,RMA,ACTIONACTIVITY,ARINVDET,ARDPDET,"
            "CUSTOMEROBLIST,ARPMT,ARINVPMT,ARINVPMT_DISC,ARPMT_USECREDIT,ARSOPMT,ARSOPMT_DET,ARREFUND,ARREFDET,REQUISITION,"
            "REQUISITIONDET,PO,PODET,APINV,APINVDET,APITMDET,APDPDET,APCHEQ,APINVCHQ,APINVCHQ_DISC,APPOCHQ,APPOCHQ_DET,APRETURN,"
            "APRETDET");
    add(true, "PRODEXPENSE,PERSONINCHARGE,PRODDEPARTMENT,BOMCATEGORY,BOM,BOMDLABORDET,BOMMATDET,BOMMOHDET,BOMMATBOMDET,"
              "BOMPRODEXPENSEDET,PRODBOM,PRODBOMMAT,PRODBOMEXPENSE");
    add(!m, "WO,WODET,WODETMAT,WODETEXPENSE,MATRLS,MATRLSDET,PRODRESULT,PRODRESULTDET,WORKORDER,WORKORDERDET,WORKORDERRATE,"
            "WOFORMULA,WODET_SO,WOEXECUTION,WOEXECUTIONDET,WOEXECUTIONMAT,MTRLADJ,MTRLADJDET,MATERIALRELEASE,MATRELEASEDET,"
            "CANCELWOE,CANCELWOEDET,CANCELWOEMAT,PRODUCTRESULT,PRODUCTRESULTDET,DEPTPROJECTOB,GLACCNTOBLIST,VENDOROBLIST,"
            "ITEMOBLIST,GRAPHICREPORT");
    add(true, "MEMREPORTS,USERS_MEMREPORTS");
    add(!m || c, "ITEMSTANDARDCOST,ITEMSTANDARDCOSTDET,CONVERSIONSTANDARDCOST,CONVERSIONSTANDARDCOSTDET");
    add(!m, "REPORTFORMAT,SPTPPWPB,SPTPPWPB_1771I,SPTPPWPB_1771IGLACCOUNT,SPTPPWPB_1771III,SPTPPWPB_1771IVA,SPTPPWPB_1771IVB,"
            "SPTPPWPB_1771VA,SPTPPWPB_1771VB,SPTPPWPB_1771VIA,SPTPPWPB_1771VIB,SPTPPWPB_TARIF,SPTPPWPB_URAIAN,"
            "SPTPPWPB_URAIAN_RUMUS,SPTPPWPB_FISCALCORRECTION,UPGRADE,ITEMSTDCOSTCURRENCYRATE,ITEMPRICEADJ,ITEMPRICEADJDET,"
            "PECURRENCY,PERIOD_END,PEPRODUCTION,PEEXPENSEPROD,PRODUCTMATERIALSTATUS,CONVSTDCOSTCURRENCYRATE,"
            "ITEM_INVENTORYACCNT,PPN1106,PPNOUTTAX1,PPNOUTTAX2,PPNINTAX1,PPNINTAX2,PPN1195DET,PPNOB,PPNOBBM,NEXTINVOICENUMBER");
    add(true, "TAXTYPE_IN,TAXTYPE_OUT,PERSONCUSTOMFIELD");
    add(!m || c, "RECURRING,RECURRINGDETAIL,MEMORIZEDETAIL,USERS_MEMTRANS,MATERIALSTANDARDCOST,MATERIALSTDCOSTDET,"
                 "PROJECTSTANDARDCOST,PROJECTSTANDARDCOSTDET");
    // ITEMBALANCEWAREHOUSE is copied here but emptied again by MoveData once all tables are in.
    // EXPORTIMPORTHIST takes a path of its own in MoveTable.
    add(!m, "SERIALNUMBER_EXPIRED,SNHISTORY,RMACOMPONENTUSED,SERIALNUMBERENTRY,LASTFREIGHTACCNT,CLAIMRETURN,CLAIMRETURNDET,"
            "DELETED_TRANSACTIONS,EXIMPREFCUSTOMER,EXIMPREFDEPARTMENT,EXIMPREFERENCE,EXIMPREFWAREHOUSE,EXPORTIMPORTHIST,"
            "ITEMBALANCEWAREHOUSE");
}

// Makes the category descriptions distinct in the source file itself, and commits there, so the
// new names stay even if the move fails later. The list is read before any rename: with categories
// 3 and 7 both named Frame, the pass for 3 renames 7 to Frame-7, and the pass for 7, still
// searching for Frame, renames 3 to Frame-3.
void TdmMoveData::RenameDuplicateBOMCategories()
{
    TIBSQL find;
    find.SetDatabase(FdbSource.get());
    find.SetTransaction(FtxSource.get());
    if (MvdColumns(*FsqlSource, QStringLiteral("BOMCATEGORY")).isEmpty())
        return; // a structure without bills of material
    FsqlSource->SetSQLText(QStringLiteral("select CategoryID, Description from BOMCategory"));
    struct Cat { int id; QString description; };
    std::vector<Cat> cats;
    for (FsqlSource->ExecQuery(); !FsqlSource->Eof(); FsqlSource->Next())
        cats.push_back({FsqlSource->Fields(0).AsInteger(), FsqlSource->Fields(1).AsString()});
    FsqlSource->Close();
    for (const Cat& c : cats) {
        find.Close();
        find.SetSQLText(QStringLiteral("select CategoryID from BOMCategory where Description = :D and CategoryID <> :ID"));
        find.ParamByName(QStringLiteral("D")).SetAsString(c.description);
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(c.id);
        find.ExecQuery();
        if (find.Eof())
            continue;
        const int other = find.Fields(0).AsInteger();
        find.Close();
        find.SetSQLText(QStringLiteral("Update BOMCategory set Description=Description||'-'||CategoryID where CategoryID=:ID"));
        find.ParamByName(QStringLiteral("ID")).SetAsInteger(other);
        find.ExecQuery();
    }
    find.Close();
    // Retaining keeps the source transaction running for the reads that follow.
    FtxSource->CommitRetaining();
}

// Raises the target's generators to the source's values and never lowers one: with 500 in the
// source and 120 in the target it is set to 500, while a target at 900 stays. Otherwise new rows
// could be given numbers that moved rows already use. A generator the target lacks is passed over.
void TdmMoveData::SyncGenerators()
{
    FsqlSource->SetSQLText(QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG <> 1 OR "
                                          "RDB$SYSTEM_FLAG is NULL ORDER BY RDB$GENERATOR_ID"));
    // The names are collected first because the loop below reuses the same statement for the
    // values.
    QStringList names;
    for (FsqlSource->ExecQuery(); !FsqlSource->Eof(); FsqlSource->Next())
        names << FsqlSource->Fields(0).AsString().trimmed();
    FsqlSource->Close();
    // Quoting keeps the case of a name, and a quote inside it is doubled, as SQL requires.
    auto quoted = [](const QString& n) -> QString { return QLatin1Char('"') + QString(n).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); };
    for (const QString& name : names) {
        // Adding 0 reads the generator without advancing it.
        FsqlSource->SetSQLText(QStringLiteral("Select Gen_ID(%1, 0) from RDB$DATABASE").arg(quoted(name)));
        FsqlSource->ExecQuery();
        const qint64 sourceValue = FsqlSource->Fields(0).AsInt64();
        FsqlSource->Close();
        FsqlDest->SetSQLText(QStringLiteral("Select 1 from RDB$GENERATORS Where RDB$GENERATOR_NAME = :N"));
        FsqlDest->ParamByName(QStringLiteral("N")).SetAsString(name);
        FsqlDest->ExecQuery();
        const bool exists = !FsqlDest->Eof();
        FsqlDest->Close();
        if (!exists)
            continue;
        FsqlDest->SetSQLText(QStringLiteral("Select Gen_ID(%1, 0) from RDB$DATABASE").arg(quoted(name)));
        FsqlDest->ExecQuery();
        const qint64 destValue = FsqlDest->Fields(0).AsInt64();
        FsqlDest->Close();
        if (destValue < sourceValue && AcceptGenerator(name)) {
            FsqlDest->SetSQLText(QStringLiteral("SET GENERATOR %1 TO %2").arg(quoted(name)).arg(sourceValue));
            FsqlDest->ExecQuery();
            FsqlDest->Close();
        }
    }
    FtxDest->Commit();
    FtxDest->StartTransaction();
}

void TdmMoveData::MoveData()
{
    const QString log = GetErrorLogName();
    if (QFile::exists(log))
        QFile::remove(log);
    RenameDuplicateBOMCategories();
    SyncGenerators();
    FillTableList();
    if (FProgress) {
        FProgress->setMaximum(GetProgressMax());
        FProgress->setValue(0);
    }
    StepProgress();

    QStringList triggers;
    // Type 2 is an after-insert trigger in Firebird. All names are gathered before any trigger is
    // altered, since the same statement does both.
    FsqlDest->SetSQLText(QStringLiteral("select RDB$TRIGGER_NAME from RDB$TRIGGERS where RDB$TRIGGER_TYPE=2"));
    for (FsqlDest->ExecQuery(); !FsqlDest->Eof(); FsqlDest->Next()) {
        const QString name = FsqlDest->Fields(0).AsString().trimmed();
        if (!MvdBalanceTriggers.contains(name))
            triggers << name;
    }
    FsqlDest->Close();
    // Switched off by name in addition to the query above. Each is looked up first, because
    // altering a trigger the target does not have would raise.
    for (const char* extra : {"BI_FSTMTLIN", "BI_MEMREPORTS"}) {
        FsqlDest->SetSQLText(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N"));
        FsqlDest->ParamByName(QStringLiteral("N")).SetAsString(QString::fromLatin1(extra));
        FsqlDest->ExecQuery();
        if (!FsqlDest->Eof())
            triggers << QString::fromLatin1(extra);
        FsqlDest->Close();
    }
    // Each change is committed by itself, as altered metadata takes effect with the commit, and
    // the next statement needs a new transaction.
    auto switchTriggers = [this, &triggers](bool active) {
        for (const QString& t : triggers) {
            FsqlDest->SetSQLText(QStringLiteral("alter trigger \"%1\" %2").arg(t, active ? QStringLiteral("Active") : QStringLiteral("InActive")));
            FsqlDest->ExecQuery();
            FsqlDest->Close();
            FtxDest->Commit();
            FtxDest->StartTransaction();
        }
    };
    // The switching is committed, so a move that fails later leaves the triggers off; the
    // incomplete mark, still set at that point, identifies such a file.
    switchTriggers(false);
    for (const QString& table : std::as_const(FTables)) {
        QCoreApplication::processEvents();
        try {
            // A cost method of -1 keeps the one each item has, and a date of 0 leaves the dates as
            // they are.
            MoveTable(table, -1, 0);
        } catch (const Exception& e) {
            // The cause goes to the log, while the exception passed on names just the table.
            qCWarning(lcMoveData) << "Moving" << table << "failed:" << e.Message();
            throw Exception(MoveDataText::ErrorWhenImportData() + QStringLiteral(" : ") + table);
        }
    }
    switchTriggers(true);
    // The kept quantities per warehouse and cost points are worked out again from the moved
    // history, whose rows wait for the fold in the new company: kept rows brought along would
    // count them twice.
    for (const char* kept : {"ITEMBALANCEWAREHOUSE", "ITEMAVERAGEPOINT"}) {
        FsqlDest->SetSQLText(QStringLiteral("delete from %1").arg(QLatin1String(kept)));
        FsqlDest->ExecQuery();
        FsqlDest->Close();
    }
    FtxDest->Commit();
    FtxDest->StartTransaction();
    // The COMPANY row moved from the source may have brought its own Metadata along, so the
    // program's current script is stored over it after the copy. A failure to store it does not
    // stop the move.
    TNvMetadata metadata(FdbDest.get(), FtxDest.get());
    metadata.StoreFile(GetDataSQLFileName());
    StepProgress();
}

// Copies one table and commits it, so tables finished earlier stay when a later one fails. A
// costMethod of 0 or more replaces the cost method of each item, and a date above 0 raises earlier
// dates in the columns named by MvdDatedColumn.
void TdmMoveData::MoveTable(const QString& table, int costMethod, double date)
{
    if (table == QLatin1String("EXPORTIMPORTHIST")) {
        try {
            CopyExportImportHistory();
            FtxDest->Commit();
        } catch (const Exception& e) {
            // A failure rolls back this table alone and the move goes on, even with StopOnError
            // set.
            qCWarning(lcMoveData) << "The export and import history was not moved:" << e.Message();
            FsqlDest->Close();
            if (FtxDest->InTransaction())
                FtxDest->Rollback();
        }
        MvdRestart(*FtxDest);
        StepProgress();
        return;
    }
    QString select, insert;
    int count = 0;
    CopyTable(table, select, QString(), count, insert);
    select = MvdSourceSelect(table, select);
    // MvdSourceSelect leaves the text of this table unchanged, so it still ends with the from
    // clause and the order can be appended.
    if (table == QLatin1String("ARINVDET") && !select.isEmpty())
        select += QStringLiteral(" ORDER BY DOID, ARINVOICEID");
    if (!select.isEmpty() && !insert.isEmpty()) {
        FsqlSource->SetSQLText(select);
        // Parameters of the select, if it has any, must be set after its text and before it runs.
        BindSelectValues(table, *FsqlSource);
        FsqlSource->ExecQuery();
        if (!FsqlSource->Eof()) {
            FsqlDest->SetSQLText(insert);
            // Prepared once and run for each row, with only the parameter values changing.
            FsqlDest->Prepare();
            for (; !FsqlSource->Eof(); FsqlSource->Next()) {
                for (int i = 0; i < count; ++i) {
                    const TIBSQLField& f = FsqlSource->Fields(i);
                    TIBSQLParam& p = FsqlDest->Params(i);
                    // The name steers the cases below, and a deferred column is tested first, so
                    // it stays null whatever the other rules say. With a date of 45000, an
                    // EFFECTIVEDATE of 44990 is written as 45000, while 45010 or a null stays as
                    // it is.
                    const QString column = f.Name();
                    if (MvdDeferred(table, column))
                        p.Clear();
                    else if (table == QLatin1String("ITEM") && column == QLatin1String("COSTMETHOD") && costMethod >= 0)
                        p.SetAsInteger(costMethod);
                    else if (date > 0 && MvdDatedColumn(table, column) && !f.IsNull() && f.AsDateTime().Value() < date)
                        p.SetAsDateTime(TDateTime(date));
                    else
                        MvdCopyValue(f, p);
                }
                // Only a refused insert is forgiven here; a value that cannot be carried over
                // fails above and stops the move. The source still stands on the row, so
                // LogFailedRow can write out its fields.
                try {
                    FsqlDest->ExecQuery();
                } catch (const Exception& e) {
                    if (StopOnError)
                        throw;
                    LogFailedRow(table, e.Message(), count, *FsqlSource);
                }
            }
            FsqlDest->Close();
            FsqlDest->Unprepare();
            // Runs before the commit below, so the rows and their parent columns are committed
            // together. The source has been read to its end, which leaves its statement free for
            // reuse.
            AfterTableCopied(table);
        }
        FsqlSource->Close();
        FtxDest->Commit();
        FtxDest->StartTransaction();
    }
    StepProgress();
}

void TdmMoveData::AfterTableCopied(const QString& table)
{
    // The field first is the parent column, and rest lists further columns with the key last;
    // rest2 replaces rest for an old source. The condition picks the source rows to read, and top,
    // where given, makes the rows at the top of a tree name themselves as first parent.
    struct Fill { const char* table; const char* first; const char* rest; const char* rest2; const char* condition;
                  const char* top; };
    static const Fill fills[] = {
        // Every account that names a parent gets it back, whatever its sub-account flag says: an
        // account whose flag was left 0 under a parent would otherwise arrive at the top of the chart.
        {"GLACCNT", "PARENTACCOUNT", "FIRSTPARENTACCOUNT, GLACCOUNT", "GLACCOUNT", "PARENTACCOUNT IS NOT NULL",
         "Update GLACCNT set FIRSTPARENTACCOUNT=GLACCOUNT where PARENTACCOUNT is null"},
        {"ITEM", "PARENTITEM", "FIRSTPARENTITEM, ITEMNO", "ITEMNO", "SUBITEM=1",
         "Update ITEM set FIRSTPARENTITEM=ITEMNO where SUBITEM=0"},
        {"ARINV", "PARENTARINVID", "ARINVOICEID", "ARINVOICEID", "PARENTARINVID IS NOT NULL", nullptr},
        {"DEPARTMENT", "SUBDEPTID", "PARENTDEPTID, DEPTID", "PARENTDEPTID, DEPTID", "ISSUBDEPT=1",
         "Update DEPARTMENT set PARENTDEPTID=DEPTID where ISSUBDEPT=0"},
        {"PROJECT", "SUBPROJECTID", "PARENTPROJECTID, PROJECTID", "PARENTPROJECTID, PROJECTID", "SUBPROJECT=1",
         "Update PROJECT set PARENTPROJECTID=PROJECTID where SUBPROJECT=0"},
        {"PROJECTJOB", "TOTALID", "ID", "ID", "TOTALID IS NOT NULL", nullptr},
    };
    const Fill* fill = nullptr;
    for (const Fill& f : fills)
        if (table == QLatin1String(f.table))
            fill = &f;
    if (!fill)
        return;
    // A version-2 source has no first-parent columns in its trees.
    const bool v2tree = FSourceIsVersion2 && (table == QLatin1String("GLACCNT") || table == QLatin1String("ITEM"));
    // For GLACCNT this gives PARENTACCOUNT, FIRSTPARENTACCOUNT, GLACCOUNT. The last one is the key
    // and the others are set, so the update sets both parent columns where GLACCOUNT matches. For
    // an old source the middle column drops out.
    const QString colText = QString::fromLatin1(fill->first) + QStringLiteral(", ")
                            + QString::fromLatin1(v2tree ? fill->rest2 : fill->rest);
    const QStringList cols = colText.split(QStringLiteral(", "));
    const QString key = cols.last();
    QStringList sets;
    for (int i = 0; i + 1 < cols.size(); ++i)
        sets << QStringLiteral("%1 = :%1").arg(cols[i]);
    const QString update = QStringLiteral("update %1 set %2 where %3=:%3").arg(table, sets.join(QStringLiteral(", ")), key);
    try {
        FsqlDest->SetSQLText(update);
        FsqlDest->Prepare();
        FsqlSource->Close();
        FsqlSource->SetSQLText(QStringLiteral("select %1 from %2 where %3").arg(cols.join(QStringLiteral(", ")), table,
                                                                                QString::fromLatin1(fill->condition)));
        for (FsqlSource->ExecQuery(); !FsqlSource->Eof(); FsqlSource->Next()) {
            // A parent that is missing in the target, because its own row was refused, costs this
            // row its parent and not the whole table.
            try {
                for (int i = 0; i < cols.size(); ++i)
                    MvdCopyValue(FsqlSource->Fields(i), FsqlDest->ParamByName(cols[i]));
                FsqlDest->ExecQuery();
            } catch (const Exception& e) {
                qCWarning(lcMoveData) << "Parent of a row of" << table << "not filled:" << e.Message();
            }
        }
        FsqlSource->Close();
        FsqlDest->Close();
        // PROJECT was copied before ITEM with its item columns null, and they can be filled now
        // that the items exist. Fields and parameters are paired by position, so the two column
        // lists must keep the same order.
        if (table == QLatin1String("ITEM")) {
            FsqlSource->SetSQLText(QStringLiteral("select ItemNo, ItemVendor, ProjectId from Project where (ItemNo is not Null) or (ItemVendor is not Null)"));
            FsqlDest->SetSQLText(QStringLiteral("update Project set ItemNo = :ItemNo, ItemVendor = :ItemVendor where ProjectId = :ProjectId"));
            for (FsqlSource->ExecQuery(); !FsqlSource->Eof(); FsqlSource->Next()) {
                try {
                    for (int i = 0; i < 3; ++i)
                        MvdCopyValue(FsqlSource->Fields(i), FsqlDest->Params(i));
                    FsqlDest->ExecQuery();
                } catch (const Exception& e) {
                    qCWarning(lcMoveData) << "Item of a project not filled:" << e.Message();
                }
            }
            FsqlSource->Close();
            FsqlDest->Close();
        }
        // For an old source the first-parent column of GLACCNT and ITEM is written neither here
        // nor in the loop above.
        if (fill->top && !v2tree) {
            FsqlDest->SetSQLText(QString::fromLatin1(fill->top));
            FsqlDest->ExecQuery();
            FsqlDest->Close();
        }
    } catch (const Exception& e) {
        // The copied rows stay and the move continues; only the rest of the filling for this table
        // is given up.
        qCWarning(lcMoveData) << "Parents of" << table << "not filled:" << e.Message();
        FsqlSource->Close();
        FsqlDest->Close();
    }
}

// Copies the values unchanged and leaves commit and rollback to MoveTable. A refused row is logged
// and skipped unless StopOnError is set.
void TdmMoveData::CopyExportImportHistory()
{
    QString select, insert;
    int count = 0;
    CopyTable(QStringLiteral("EXPORTIMPORTHIST"), select, QString(), count, insert);
    if (select.isEmpty())
        return;
    FsqlSource->SetSQLText(select);
    FsqlDest->SetSQLText(insert);
    for (FsqlSource->ExecQuery(); !FsqlSource->Eof(); FsqlSource->Next()) {
        for (int i = 0; i < count; ++i)
            MvdCopyValue(FsqlSource->Fields(i), FsqlDest->Params(i));
        try {
            FsqlDest->ExecQuery();
        } catch (const Exception& e) {
            if (StopOnError)
                throw;
            LogFailedRow(QStringLiteral("EXPORTIMPORTHIST"), e.Message(), count, *FsqlSource);
        }
    }
    FsqlSource->Close();
    FsqlDest->Close();
}

// Appends one block for each refused row. The first call creates the file, and its existence alone
// makes TMoveDataUnit::Execute report missing data. The source must still stand on the refused
// row, because the fields are read from it.
void TdmMoveData::LogFailedRow(const QString& table, const QString& error, int columnCount, TIBSQL& source)
{
    QFile f(GetErrorLogName());
    if (!f.open(QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcMoveData) << "Cannot write the error log" << f.fileName();
        return;
    }
    QTextStream out(&f);
    out << QStringLiteral("Table Name = %1, Error Message : %2").arg(table, error) << '\n' << "Fields :" << '\n';
    for (int i = 0; i < columnCount && i < source.FieldCount(); ++i) {
        try {
            const TIBSQLField& fld = source.Fields(i);
            out << QStringLiteral("%1=%2").arg(fld.Name(), fld.IsNull() ? QString() : fld.AsString()) << '\n';
        } catch (const Exception&) {
            // A column that cannot be shown as text is left out.
        }
    }
    out << " ***** " << '\n';
}

// ---------------------------------------------------------------- TMoveDataUnit

void TMoveDataUnit::Notify(const QString& text)
{
    if (OnMessage)
        OnMessage(text);
}

void TMoveDataUnit::StepProgress()
{
    if (ProgressBar)
        ProgressBar->setValue(std::min(ProgressBar->value() + 1, ProgressBar->maximum()));
}

// With the server srv, port 3051 and the path /data/a.fdb this gives srv/3051:/data/a.fdb, or
// srv:/data/a.fdb without the port. A server name that already holds a slash keeps the port it
// has.
QString TMoveDataUnit::BuildDatabaseName(const QString& path, bool withPort) const
{
    // No server named: a file on this computer, opened by the embedded engine.
    if (ServerName.trimmed().isEmpty())
        return path;
    QString base = ServerName.trimmed();
    if (withPort && ConnectionData.Port > 0 && !base.contains(QLatin1Char('/')))
        base = QStringLiteral("%1/%2").arg(base).arg(ConnectionData.Port);
    // A path that already carries the server part is not given it a second time.
    if (path.toUpper().contains(base.toUpper()))
        return path;
    return base + QLatin1Char(':') + path;
}

QString TMoveDataUnit::CreateTarget()
{
    TdbCreate creator(ProgressBar);
    // Marked unfinished from its first table; the move takes the mark away at its end, or the
    // maker of the file when it goes on after the move.
    creator.LeaveIncompleteMark = true;
    TIBDatabase connection;
    connection.SetLoginPrompt(false);
    // The port is shown in this message, while CreateDatabase gets the name without it and adds it
    // from the connection data.
    Notify(MoveDataText::CreateDatabase() + QStringLiteral(" \"") + BuildDatabaseName(TargetPath, true) + QLatin1Char('"'));
    TDBInfo info = ConnectionData;
    // The default rows are written here as well; the mover deletes them again in
    // PrepareDestination before it brings in the source's.
    creator.CreateDatabase(&connection, BuildDatabaseName(TargetPath, false), false, info);
    // Read while the connection is still open: this is the name the new file was really opened
    // under, and the move connects with it.
    const QString created = connection.DatabaseName();
    connection.Close();
    StepProgress();
    return created;
}

// MakeMover, when set, supplies the mover to use. The options are set before Execute, which acts
// on them. The path of the log is returned whether or not a log was written.
QString TMoveDataUnit::MoveInto(const QString& destName)
{
    std::unique_ptr<TdmMoveData> mover = MakeMover ? MakeMover() : std::make_unique<TdmMoveData>();
    mover->StopOnError = StopOnError;
    mover->MasterDataOnly = MasterDataOnly;
    mover->KeepIncompleteMark = KeepIncompleteMark;
    mover->Execute(SourceName, destName, ConnectionData, ProgressBar);
    mover->CommitDestination(destName, ConnectionData, true);
    return mover->GetErrorLogName();
}

// Returns false when the move ran to its end but some rows were refused and logged; the new file
// is kept in that case. Errors that stop the work are raised and not returned as false.
bool TMoveDataUnit::Execute()
{
    StepProgress();
    const QString created = CreateTarget();
    Notify(MoveDataText::MovingData().arg(SourceName, created));
    const QString log = MoveInto(created);
    if (QFile::exists(log)) {
        Notify(MoveDataText::SomeDataMissing().arg(log));
        return false;
    }
    Notify(MoveDataText::RepairFinished() + QStringLiteral(" \"") + created + QLatin1Char('"'));
    return true;
}
