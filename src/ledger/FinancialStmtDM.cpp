/*
 * Holds the editing rules for a financial statement definition: a header, its ordered lines and,
 * for the current line, its account ranges and its links to total lines. ConnectDatabase comes
 * first, since it picks the transaction, starts it and opens the statement; LoadLineDetails then
 * fills the two detail sets for the line under the cursor. The dataset events put the header into
 * edit before lines or details change, and that takes the right check and the row lock. A detail
 * insert first posts its line, and a line insert first posts a new header. SaveStatement posts
 * from the details up to the header and may commit, while RollbackWork drops the work.
 */
#include "FinancialStmtDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/FinancialStmtText.h"
#include "reports/financial/CustomFSUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <vector>

using namespace ProjectResourceString;
namespace LT = FinancialStmtLineType;

namespace {
// With no privilege object the answer is yes; otherwise the FINANCIALREPORTE flag decides.
bool StmtEditRight()
{
    const TUserPrivilage* p = GetUserPrivilage();
    return !p || p->FINANCIALREPORTE;
}

bool StmtEditing(const TDataSet* ds)
{
    return ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert;
}

// Turns a null or empty value into an empty string and returns other text as it stands, spaces
// included. A heading of one space therefore counts as filled in, and a caller that wants blanks
// ignored has to trim the result itself, as ValidateHeader does.
QString StmtTrimmed(const Variant& v)
{
    return VarIsNullOrEmpty(v) ? QString() : v.toString();
}
} // namespace

// Builds "family: variant" for a format index. The indexes run in blocks of five: for 6, the
// family comes from the part of the name before ": " and the variant is the standard word, as (6 -
// 1) % 5 is 0; for 3, the family is the profit-and-loss word and the variant is what follows ": ".
QString TdmFinancialStmt::ColumnFormatText(int formatIndex)
{
    // The family word and the variant word in the installed language; the profit-and-loss
    // family and the standard variant have words of their own here.
    const QString name = GetColumnFormatName(formatIndex);
    // An index without a name gives an empty text, so the splitting below is not tried on it.
    if (name.isEmpty()) return name;
    const QString family = formatIndex <= 5 ? FinancialStmtText::PROFIT_LOSS.Text() : name.left(name.indexOf(QStringLiteral(": ")));
    // The + 2 steps over the colon and the space, so the names must keep exactly that separator.
    const QString variant =
        (formatIndex - 1) % 5 == 0 ? FinancialStmtText::STANDARD.Text() : name.mid(name.indexOf(QStringLiteral(": ")) + 2);
    return family + QStringLiteral(": ") + variant;
}

// Only builds the objects; FTrans stays null until ConnectDatabase chooses between the caller's
// transaction and TransLin, so no statement work may run before that.
TdmFinancialStmt::TdmFinancialStmt(QObject* owner, int statementID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FGivenTrans(transaction), FTrans(nullptr),
      TransLin(std::make_unique<TIBTransaction>()), sqlMisc(std::make_unique<TIBSQL>()), sqlCheck(std::make_unique<TIBSQL>()),
      sqlCdg(std::make_unique<TIBSQL>()), SuperIB(new TIBEvents(this)), FStatementID(statementID)
{
    // With nowait, a row held by another transaction raises an error at once, which
    // tblFStmtBeforeEdit turns into a message. With read_committed, a reopened dataset shows what
    // other users have committed meanwhile, which the reloads in SuperIBEventAlert depend on.
    TransLin->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    BuildDataSets();
}

TdmFinancialStmt::~TdmFinancialStmt()
{
    // Closing without saving discards the work of the module's own transaction.
    for (TDataSet* ds : std::initializer_list<TDataSet*>{tblFStmtLTo, tblFStmtLAc, tblFStmtLin, tblFStmt, qryTotal}) {
        // Each step has its own catch, because an exception leaving a destructor ends the program
        // and one failing dataset must not keep the others from being closed.
        try {
            if (StmtEditing(ds)) ds->Cancel();
            ds->Close();
        } catch (...) {
        }
    }
    try {
        // Only TransLin is rolled back. When the caller gave a transaction, the work done in it
        // stays open for the caller to commit or roll back.
        if (TransLin->InTransaction()) TransLin->Rollback();
    } catch (...) {
    }
    // The events are unregistered before the datasets are deleted, since the alert handler reads
    // those datasets.
    try {
        if (SuperIB->Registered()) SuperIB->UnRegisterEvents();
    } catch (...) {
    }
    // The sets with lookup fields go before the sets they look into: tblFStmtLTo before qryTotal,
    // and tblFStmtLAc before qryAccountType.
    delete tblFStmtLTo;
    delete tblFStmtLAc;
    delete tblFStmtLin;
    delete tblFStmt;
    delete qryTotal;
    delete qryColumnFormat;
    delete qryAccountType;
}

// Creates the datasets with their SQL, fields and events, without touching the database. The field
// names must match the parameter names in the insert and update statements, and an OLD_ parameter
// stands for the value the row had before the edit, so a row is still found when a key column was
// changed.
void TdmFinancialStmt::BuildDataSets()
{
    tblFStmt = new TIBDataSet;
    tblFStmt->SetName(QStringLiteral("tblFStmt"));
    tblFStmt->SetSelectSQL(QStringLiteral("Select * from FStmt where StmtID = :ID"));
    tblFStmt->SetInsertSQL(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, COLUMNFORMAT, ISDEFAULT, FORMATINDEX) "
                                          "values (:STMTID, :STMTTITLE, :COLUMNFORMAT, :ISDEFAULT, :FORMATINDEX)"));
    tblFStmt->SetModifySQL(QStringLiteral("update FSTMT set STMTTITLE = :STMTTITLE, COLUMNFORMAT = :COLUMNFORMAT, "
                                          "ISDEFAULT = :ISDEFAULT, FORMATINDEX = :FORMATINDEX where STMTID = :OLD_STMTID"));
    tblFStmt->SetDeleteSQL(QStringLiteral("delete from FSTMT where STMTID = :OLD_STMTID"));
    tblFStmt->AddField(QStringLiteral("STMTID"), TFieldType::ftInteger);
    tblFStmt->AddField(QStringLiteral("STMTTITLE"), TFieldType::ftString, 60)->SetDisplayLabel(STR_TITLE.Text());
    tblFStmt->AddField(QStringLiteral("FORMATINDEX"), TFieldType::ftInteger);
    tblFStmt->AddField(QStringLiteral("ISDEFAULT"), TFieldType::ftSmallint);
    tblFStmt->AddField(QStringLiteral("COLUMNFORMAT"), TFieldType::ftString, 60);
    tblFStmt->AfterOpen = [this](TDataSet* d) { tblFStmtAfterOpen(d); };
    tblFStmt->BeforeEdit = [this](TDataSet* d) { tblFStmtBeforeEdit(d); };
    tblFStmt->BeforeInsert = [this](TDataSet* d) { tblFStmtBeforeInsert(d); };
    tblFStmt->BeforePost = [this](TDataSet* d) { tblFStmtBeforePost(d); };
    tblFStmt->OnNewRecord = [this](TDataSet* d) { tblFStmtNewRecord(d); };
    tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->OnValidate = [this](TField* f) { tblFStmtSTMTTITLEValidate(f); };
    tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->OnChange = [this](TField* f) { tblFStmtFORMATINDEXChange(f); };

    tblFStmtLin = new TIBDataSet;
    tblFStmtLin->SetName(QStringLiteral("tblFStmtLin"));
    // The order by Seq gives the statement its line order, so a changed SEQ shows up only after
    // the set is reopened.
    tblFStmtLin->SetSelectSQL(QStringLiteral("select StmtLinID,StmtID,Seq,LineHeading,LineType, LINENO\nfrom FStmtLin\n"
                                             "where StmtID = :ID\norder by Seq"));
    tblFStmtLin->SetInsertSQL(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINEHEADING, LINETYPE, LINENO) "
                                             "values (:STMTLINID, :STMTID, :SEQ, :LINEHEADING, :LINETYPE, :LINENO)"));
    tblFStmtLin->SetModifySQL(QStringLiteral("update FSTMTLIN set SEQ = :SEQ, LINEHEADING = :LINEHEADING, LINETYPE = :LINETYPE, "
                                             "LINENO = :LINENO where STMTLINID = :OLD_STMTLINID"));
    tblFStmtLin->SetDeleteSQL(QStringLiteral("delete from FSTMTLIN where STMTLINID = :OLD_STMTLINID"));
    tblFStmtLin->AddField(QStringLiteral("STMTLINID"), TFieldType::ftInteger);
    tblFStmtLin->AddField(QStringLiteral("STMTID"), TFieldType::ftInteger);
    tblFStmtLin->AddField(QStringLiteral("SEQ"), TFieldType::ftInteger);
    tblFStmtLin->AddField(QStringLiteral("LINEHEADING"), TFieldType::ftString, 256)->SetDisplayLabel(strLineHeading.Text());
    tblFStmtLin->AddField(QStringLiteral("LINETYPE"), TFieldType::ftString, 10)->SetDisplayLabel(strLineType.Text());
    tblFStmtLin->AddField(QStringLiteral("LINENO"), TFieldType::ftSmallint)->SetDisplayLabel(QStringLiteral("Level"));
    tblFStmtLin->OnNewRecord = [this](TDataSet* d) { tblFStmtLinNewRecord(d); };
    tblFStmtLin->BeforeInsert = [this](TDataSet* d) { tblFStmtLinBeforeInsert(d); };
    tblFStmtLin->BeforeEdit = [this](TDataSet* d) { tblFStmtLinBeforeEdit(d); };
    tblFStmtLin->BeforePost = [this](TDataSet* d) { tblFStmtLinBeforePost(d); };
    tblFStmtLin->AfterPost = [this](TDataSet* d) { tblFStmtLinAfterPost(d); };
    tblFStmtLin->BeforeDelete = [this](TDataSet* d) { tblFStmtLinBeforeDelete(d); };
    tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->OnValidate = [this](TField* f) { tblFStmtLinLINEHEADINGValidate(f); };

    qryAccountType = new TMemTable;
    qryAccountType->SetName(QStringLiteral("qryAccountType"));
    qryAccountType->AddField(QStringLiteral("accounttype"), TFieldType::ftInteger);
    qryAccountType->AddField(QStringLiteral("sAccountType"), TFieldType::ftString, 40);

    qryColumnFormat = new TMemTable;
    qryColumnFormat->SetName(QStringLiteral("qryColumnFormat"));
    qryColumnFormat->AddField(QStringLiteral("FormatIndex"), TFieldType::ftInteger);
    qryColumnFormat->AddField(QStringLiteral("ColumnFormat"), TFieldType::ftString, 60);
    // Opening the set is what fills it: the rows with the ten formats are appended by this event.
    qryColumnFormat->AfterOpen = [this](TDataSet* d) { qryColumnFormatAfterOpen(d); };

    tblFStmtLAc = new TIBDataSet;
    tblFStmtLAc->SetName(QStringLiteral("tblFStmtLAc"));
    tblFStmtLAc->SetSelectSQL(QStringLiteral("select * from FStmtLAc where StmtLinID = :ID"));
    tblFStmtLAc->SetInsertSQL(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTTYPE, ACCOUNTFROM, ACCOUNTTO) "
                                             "values (:STMTLINID, :SEQ, :ACCOUNTTYPE, :ACCOUNTFROM, :ACCOUNTTO)"));
    // An account row has either an account or an account type, so one of the two key columns is
    // normally null. "is not distinct from" treats two nulls as equal, where "=" would find no row
    // and the update would be lost.
    tblFStmtLAc->SetModifySQL(QStringLiteral("update FSTMTLAC set SEQ = :SEQ, ACCOUNTTYPE = :ACCOUNTTYPE, ACCOUNTFROM = :ACCOUNTFROM, "
                                             "ACCOUNTTO = :ACCOUNTTO where STMTLINID = :OLD_STMTLINID and "
                                             "ACCOUNTFROM is not distinct from :OLD_ACCOUNTFROM and "
                                             "ACCOUNTTYPE is not distinct from :OLD_ACCOUNTTYPE"));
    tblFStmtLAc->SetDeleteSQL(QStringLiteral("delete from FSTMTLAC where STMTLINID = :OLD_STMTLINID and "
                                             "ACCOUNTFROM is not distinct from :OLD_ACCOUNTFROM and "
                                             "ACCOUNTTYPE is not distinct from :OLD_ACCOUNTTYPE"));
    tblFStmtLAc->AddField(QStringLiteral("STMTLINID"), TFieldType::ftInteger);
    tblFStmtLAc->AddField(QStringLiteral("SEQ"), TFieldType::ftInteger);
    tblFStmtLAc->AddField(QStringLiteral("ACCOUNTTYPE"), TFieldType::ftSmallint);
    tblFStmtLAc->AddField(QStringLiteral("ACCOUNTFROM"), TFieldType::ftString, 30)->SetDisplayLabel(strFrom.Text());
    tblFStmtLAc->AddField(QStringLiteral("ACCOUNTTO"), TFieldType::ftString, 30)->SetDisplayLabel(strTo.Text());
    // The type name is looked up in qryAccountType by ACCOUNTTYPE and is not stored; the insert
    // and update statements leave it out.
    TField* accType = tblFStmtLAc->AddField(QStringLiteral("sAccType"), TFieldType::ftString, 40, TFieldKind::fkLookup);
    accType->SetKeyFields(QStringLiteral("ACCOUNTTYPE"));
    accType->SetLookupDataSet(qryAccountType);
    accType->SetLookupKeyFields(QStringLiteral("accounttype"));
    accType->SetLookupResultField(QStringLiteral("sAccountType"));
    accType->SetDisplayLabel(QStringLiteral("or Account Type"));
    tblFStmtLAc->OnNewRecord = [this](TDataSet* d) { tblFStmtLAcNewRecord(d); };
    tblFStmtLAc->BeforeInsert = [this](TDataSet* d) { tblFStmtLAcBeforeInsert(d); };
    tblFStmtLAc->BeforeEdit = [this](TDataSet* d) { tblFStmtLAcBeforeEdit(d); };
    tblFStmtLAc->BeforePost = [this](TDataSet* d) { tblFStmtLAcBeforePost(d); };
    tblFStmtLAc->BeforeDelete = [this](TDataSet* d) { tblFStmtLAcBeforeDelete(d); };
    tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTYPE"))->OnChange = [this](TField* f) { tblFStmtLAcACCOUNTTYPEChange(f); };
    tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->OnChange = [this](TField* f) { tblFStmtLAcACCOUNTFROMChange(f); };

    qryTotal = new TIBQuery;
    qryTotal->SetName(QStringLiteral("qryTotal"));
    // Lists the statement's total lines, the choices for a link. Both parameters are set in
    // tblFStmtLToBeforeOpen.
    qryTotal->SetSQLText(QStringLiteral("select StmtLinID,LineHeading from FStmtLin where (LineType = :sTotal)\nand (StmtID =:iID)"));

    tblFStmtLTo = new TIBDataSet;
    tblFStmtLTo->SetName(QStringLiteral("tblFStmtLTo"));
    // Despite its name, TOTALLINESEQ holds the STMTLINID of the total line, as this join shows,
    // and not its SEQ. Links therefore survive when lines are reordered. The inner join also hides
    // a link whose total line no longer exists.
    tblFStmtLTo->SetSelectSQL(QStringLiteral("select l.LineHeading,t.*\nfrom FStmtLTo t\ninner join FStmtLin l on l.StmtLinID = "
                                             "t.TotallineSeq\nwhere t.StmtLinID = :ID\norder by t.SeqEntered"));
    tblFStmtLTo->SetInsertSQL(QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) "
                                             "values (:STMTLINID, :TOTALLINESEQ, :SEQENTERED)"));
    tblFStmtLTo->SetModifySQL(QStringLiteral("update FSTMTLTO set TOTALLINESEQ = :TOTALLINESEQ where STMTLINID = :OLD_STMTLINID "
                                             "and TOTALLINESEQ = :OLD_TOTALLINESEQ"));
    tblFStmtLTo->SetDeleteSQL(QStringLiteral("delete from FSTMTLTO where STMTLINID = :OLD_STMTLINID and TOTALLINESEQ = :OLD_TOTALLINESEQ"));
    tblFStmtLTo->AddField(QStringLiteral("LINEHEADING"), TFieldType::ftString, 256);
    tblFStmtLTo->AddField(QStringLiteral("STMTLINID"), TFieldType::ftInteger);
    tblFStmtLTo->AddField(QStringLiteral("TOTALLINESEQ"), TFieldType::ftInteger);
    tblFStmtLTo->AddField(QStringLiteral("SEQENTERED"), TFieldType::ftInteger);
    // Shows the heading of the linked total, found in qryTotal by the line ID, which is why
    // qryTotal has to be open before this set.
    TField* total = tblFStmtLTo->AddField(QStringLiteral("sTotal"), TFieldType::ftString, 256, TFieldKind::fkLookup);
    total->SetKeyFields(QStringLiteral("TOTALLINESEQ"));
    total->SetLookupDataSet(qryTotal);
    total->SetLookupKeyFields(QStringLiteral("STMTLINID"));
    total->SetLookupResultField(QStringLiteral("LINEHEADING"));
    total->SetDisplayLabel(MSG_TOTAL.Text());
    tblFStmtLTo->OnNewRecord = [this](TDataSet* d) { tblFStmtLToNewRecord(d); };
    tblFStmtLTo->BeforeInsert = [this](TDataSet* d) { tblFStmtLToBeforeInsert(d); };
    tblFStmtLTo->BeforeEdit = [this](TDataSet* d) { tblFStmtLToBeforeEdit(d); };
    tblFStmtLTo->BeforeOpen = [this](TDataSet* d) { tblFStmtLToBeforeOpen(d); };
    tblFStmtLTo->BeforePost = [this](TDataSet* d) { tblFStmtLToBeforePost(d); };
    tblFStmtLTo->BeforeDelete = [this](TDataSet* d) { tblFStmtLToBeforeDelete(d); };
    tblFStmtLTo->FieldByName(QStringLiteral("TOTALLINESEQ"))->OnValidate = [this](TField* f) { tblFStmtLToTOTALLINESEQValidate(f); };

    // SuperIBEventAlert compares against these same three names, so a new event needs a branch
    // there too.
    SuperIB->SetEvents({QStringLiteral("FSTMTLAC"), QStringLiteral("FSTMTLIN"), QStringLiteral("FSTMTLTO")});
    SuperIB->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        try {
            SuperIBEventAlert(name);
        } catch (...) {
            // another user's change must never break the editor; the lists stay as they were
        }
    };
}

// Fills the lookup list of account types. The rows are appended in the order they are to be
// listed, which is not the order of the numbers: 6 stands between 12 and 13.
void TdmFinancialStmt::BuildAccountTypes()
{
    const std::pair<int, const TResString*> rows[] = {
        {7, &ACCOUNTNAME_BANK},     {8, &ACCOUNTNAME_AR},          {9, &ACCOUNTNAME_INVENTORY},      {10, &ACCOUNTNAME_OTR_CURR_ASSET},
        {11, &ACCOUNTNAME_FA},      {12, &ACCOUNTNAME_ACCDEP},     {6, &ACCOUNTNAME_OTHER_ASSET},    {13, &ACCOUNTNAME_AP},
        {14, &ACCOUNTNAME_OTR_CURR_LIA}, {15, &ACCOUNTNAME_LONG_TERM_LIA}, {16, &ACCOUNTNAME_EQUITY}, {17, &ACCOUNTNAME_REVENUE},
        {18, &ACCOUNTNAME_COGS},    {19, &ACCOUNTNAME_EXPENSE},    {20, &ACCOUNTNAME_OTR_EXPENSE},   {21, &ACCOUNTNAME_OTR_INCOME},
    };
    qryAccountType->Close();
    qryAccountType->Open();
    for (const auto& [type, name] : rows) {
        qryAccountType->Append();
        qryAccountType->FieldByName(QStringLiteral("accounttype"))->SetAsInteger(type);
        qryAccountType->FieldByName(QStringLiteral("sAccountType"))->SetAsString(name->Text());
        qryAccountType->Post();
    }
    qryAccountType->First();
}

// Appends formats 1 to 10 with their texts in the installed language, then returns to the first
// row.
void TdmFinancialStmt::qryColumnFormatAfterOpen(TDataSet*)
{
    for (int i = 1; i <= 10; ++i) {
        qryColumnFormat->Append();
        qryColumnFormat->FieldByName(QStringLiteral("FormatIndex"))->SetAsInteger(i);
        qryColumnFormat->FieldByName(QStringLiteral("ColumnFormat"))->SetAsString(ColumnFormatText(i));
        qryColumnFormat->Post();
    }
    qryColumnFormat->First();
}

// Binds the datasets and queries to one transaction, so that direct SQL and dataset posts see each
// other's uncommitted rows and are committed or rolled back together.
void TdmFinancialStmt::ConnectDatabase()
{
    FTrans = FGivenTrans ? FGivenTrans : TransLin.get();
    TransLin->SetDefaultDatabase(FDatabase);
    for (TIBCustomDataSet* ds : std::initializer_list<TIBCustomDataSet*>{tblFStmt, tblFStmtLin, tblFStmtLAc, tblFStmtLTo, qryTotal}) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(FTrans);
    }
    for (TIBSQL* q : {sqlMisc.get(), sqlCheck.get(), sqlCdg.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTrans);
    }
    // A transaction the caller has already started is joined, not restarted.
    if (!FTrans->InTransaction()) FTrans->StartTransaction();
    SuperIB->SetDatabase(FDatabase);
    SuperIB->RegisterEvents();
    // The lookup lists are filled before the statement is opened, so that type names and format
    // texts can be found as soon as rows are shown.
    BuildAccountTypes();
    qryColumnFormat->Close();
    qryColumnFormat->Open();
    OpenStatement(FStatementID);
}

// Shows the statement with this ID, or begins a new one for a negative ID. The parameters are set
// while the sets are closed, and later reopenings of the header reuse the value given here.
void TdmFinancialStmt::OpenStatement(int id)
{
    // a negative argument opens a new statement (-1 with a fresh ID)
    const bool insert = id < 0;
    // The need for an insert was noted above because id is overwritten here.
    if (id == -1) id = SelectInteger(*sqlMisc, QStringLiteral("Select FStmtID from GetFStmtID"));
    FStatementID = id;
    tblFStmtLin->Close();
    tblFStmt->Close();
    tblFStmt->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    tblFStmt->Open();
    tblFStmtLin->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    tblFStmtLin->Open();
    // The insert has to follow Open: tblFStmtAfterOpen clears FNewStatement, and
    // tblFStmtBeforeInsert sets it again. FStatementID must be set by now too, since
    // tblFStmtNewRecord writes it into the row.
    if (insert) tblFStmt->Insert();
}

// Does not return: it throws with the given field name in the message, and callers rely on that to
// stop the post or the change.
void TdmFinancialStmt::MustHaveValue(const QString& what)
{
    throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {what}));
}

void TdmFinancialStmt::CheckEditRight()
{
    if (!StmtEditRight()) throw Exception(MSG_CANNOT_EDIT.Text());
}

// ---- header

void TdmFinancialStmt::tblFStmtAfterOpen(TDataSet*)
{
    FNewStatement = false;
    FReopenAfterPost = false;
    FHasInsertSeq = false;
}

// The gate for changes to a stored statement: other events call tblFStmt->Edit() to pass through
// here. The right is checked for a new statement too, before the lock is skipped.
void TdmFinancialStmt::tblFStmtBeforeEdit(TDataSet*)
{
    CheckEditRight();
    if (FNewStatement) return;
    // The stored statement is held for this editor until it saves or closes: a second
    // workstation changing the same definition at once would number its lines over ours.
    try {
        // Setting STMTID to itself changes nothing, but it makes the transaction hold the row
        // until commit or rollback.
        ExecSQLValues(*sqlMisc, QStringLiteral("update FSTMT set STMTID = STMTID where STMTID = ?"), {FStatementID});
    } catch (const std::exception& e) {
        // Only a row held elsewhere gets the "locked" message; other database errors go on
        // unchanged.
        if (IsRowHeldError(e)) throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

void TdmFinancialStmt::tblFStmtBeforeInsert(TDataSet*)
{
    FNewStatement = true;
}

void TdmFinancialStmt::tblFStmtNewRecord(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("STMTID"))->SetAsInteger(FStatementID);
    ds->FieldByName(QStringLiteral("ISDEFAULT"))->SetAsInteger(0);
}

// Keeps the stored format text in step with the index, and clears it when the index is cleared.
// The text is in the language in use when the format was chosen.
void TdmFinancialStmt::tblFStmtFORMATINDEXChange(TField* sender)
{
    tblFStmt->FieldByName(QStringLiteral("COLUMNFORMAT"))->SetAsString(sender->IsNull() ? QString() : ColumnFormatText(sender->AsInteger()));
}

// Checks the title as soon as it is entered. In a new statement a blank title passes here, because
// ValidateHeader reports it when the row is posted; in a stored one it is refused at once.
void TdmFinancialStmt::tblFStmtSTMTTITLEValidate(TField* sender)
{
    const QString title = sender->AsString();
    if (title.trimmed().isEmpty()) {
        if (!FNewStatement) MustHaveValue(FinancialStmtText::TITLE.Text());
        return;
    }
    // Titles are compared without regard to case, so "Cash Flow" clashes with "CASH FLOW".
    // Statements marked ISDEFAULT = 1 are not compared, and the statement itself is left out by
    // its ID.
    if (SelectExists(*sqlCheck, QStringLiteral("select STMTID from FSTMT where ISDEFAULT = 0 and upper(STMTTITLE) = upper(?) "
                                               "and STMTID <> ?"), {title, FStatementID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {title}));
}

// Checks a new header for title and format, and names both in a single message when both are
// missing.
void TdmFinancialStmt::ValidateHeader()
{
    if (!FNewStatement) return;
    const bool noTitle = StmtTrimmed(tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->Value()).trimmed().isEmpty();
    const bool noFormat = tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->IsNull();
    if (!noTitle && !noFormat) return;
    QString missing;
    if (noTitle) missing = FinancialStmtText::TITLE.Text();
    if (noFormat) missing += (missing.isEmpty() ? QString() : QStringLiteral(", ")) + FinancialStmtText::FORMAT.Text();
    if (noTitle && noFormat) {
        if (OnFocusedStmtTitle) OnFocusedStmtTitle(this);
    } else if (noFormat) {
        if (OnFocusedStmtFormat) OnFocusedStmtFormat(this);
    }
    // The focus callbacks have run by now, because this call throws and nothing after it would be
    // reached.
    MustHaveValue(missing);
}

void TdmFinancialStmt::tblFStmtBeforePost(TDataSet* ds)
{
    if (ds->State() == TDataSetState::dsInsert) ValidateHeader();
}

// Stores a new header so that its row exists before lines are written for it. If title or format
// is missing, the post throws, and the insert of the line that asked for it stops as well.
void TdmFinancialStmt::PostNewHeader()
{
    if (tblFStmt->State() == TDataSetState::dsInsert) {
        tblFStmt->Post();
        FNewStatement = true; // the header row exists now, but the statement is still the one made here
        // The header goes straight back to edit, so later changes to lines and details do not find
        // it in browse, and SaveStatement posts it once more. As FNewStatement is true, this Edit
        // skips the lock.
        tblFStmt->Edit();
    }
}

// ---- lines

void TdmFinancialStmt::tblFStmtLinBeforeInsert(TDataSet*)
{
    PostNewHeader();
    FReopenAfterPost = true;
}

// The line gets its ID on insert and not on post, so account rows and links can refer to it. The
// old heading is cleared so that whatever is typed counts as new in the heading check.
void TdmFinancialStmt::tblFStmtLinNewRecord(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("STMTLINID"))->SetAsInteger(SelectInteger(*sqlMisc, QStringLiteral("select FStmtLin from GetFStmtLinID")));
    ds->FieldByName(QStringLiteral("STMTID"))->SetAsInteger(FStatementID);
    ds->FieldByName(QStringLiteral("LINENO"))->SetAsInteger(0);
    FOldHeading.clear();
    if (OnFocusedDBGrid0) OnFocusedDBGrid0(this);
}

// A header in browse is put into edit, which checks the right and takes the lock. If the header is
// in edit already, the lock has been dealt with and just the right is checked again.
void TdmFinancialStmt::tblFStmtLinBeforeEdit(TDataSet* ds)
{
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    else if (!FNewStatement) CheckEditRight();
    FOldHeading = StmtTrimmed(ds->FieldByName(QStringLiteral("LINEHEADING"))->Value());
}

// An emptied heading is refused here only if the line had one before; for a line without one,
// tblFStmtLinBeforePost reports it.
void TdmFinancialStmt::tblFStmtLinLINEHEADINGValidate(TField* sender)
{
    const QString heading = sender->AsString();
    if (heading.isEmpty()) {
        if (!FOldHeading.isEmpty()) MustHaveValue(FinancialStmtText::LINE_HEADING.Text());
        return;
    }
    // A single space and a single dash may be used on many lines; other headings must be unique
    // within the statement.
    if (heading == QLatin1String(" ") || heading == QLatin1String("-")) return;
    // A change of case alone, such as "Total Assets" to "TOTAL ASSETS", needs no query.
    if (heading.compare(FOldHeading, Qt::CaseInsensitive) == 0 && !FOldHeading.isEmpty()) return;
    const Variant id = tblFStmtLin->FieldByName(QStringLiteral("STMTLINID"))->Value();
    // The line itself is excluded by its ID. When there is no ID yet, -1 is used so that the
    // comparison still has a value; a null there would make the condition match nothing.
    if (SelectExists(*sqlCheck, QStringLiteral("select STMTLINID from FSTMTLIN where STMTID = ? and upper(LINEHEADING) = upper(?) "
                                               "and STMTLINID <> ?"), {FStatementID, heading, VarIsNull(id) ? -1 : id.toInt()}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {heading}));
}

void TdmFinancialStmt::tblFStmtLinBeforePost(TDataSet* ds)
{
    const QString heading = StmtTrimmed(ds->FieldByName(QStringLiteral("LINEHEADING"))->Value());
    if (heading.isEmpty()) MustHaveValue(FinancialStmtText::LINE_HEADING.Text());
    // A line whose heading is a dash may go without a type; one whose heading is a single space
    // may not.
    if (heading != QLatin1String("-") && StmtTrimmed(ds->FieldByName(QStringLiteral("LINETYPE"))->Value()).isEmpty())
        MustHaveValue(FinancialStmtText::TYPE.Text());
    TField* seq = ds->FieldByName(QStringLiteral("SEQ"));
    // A line without a number goes to the end: after 1, 2 and 3 it gets 4, and in an empty
    // statement coalesce makes it 1. A number set by InsertLineHere is kept.
    if (seq->IsNull())
        seq->SetAsInteger(SelectInteger(*sqlCheck, QStringLiteral("select coalesce(max(SEQ), 0) + 1 from FSTMTLIN where STMTID = ?"),
                                        {FStatementID}));
}

// Reloads the list once after an inserted line is posted; an edited line causes no reload. The
// mark is cleared even when FSkipReopen holds the reload back, so a later post does not make up
// for it.
void TdmFinancialStmt::tblFStmtLinAfterPost(TDataSet*)
{
    if (FReopenAfterPost) {
        FReopenAfterPost = false;
        if (!FSkipReopen) ReopenLines();
    }
}

// Posts the current line while the dataset stays open with its cursor in place.
void TdmFinancialStmt::PostLineWithoutReopen()
{
    if (!StmtEditing(tblFStmtLin)) return;
    FSkipReopen = true;
    try {
        tblFStmtLin->Post();
    } catch (...) {
        // The flag must be reset on failure too; otherwise a refused post would switch off the
        // reload for the lines inserted afterwards.
        FSkipReopen = false;
        throw;
    }
    FSkipReopen = false;
}

// Clears what hangs on the line before its row goes: its accounts, the links of other lines that
// add into it, and its own links to totals. These deletes run in the same transaction, so
// RollbackWork undoes them.
void TdmFinancialStmt::tblFStmtLinBeforeDelete(TDataSet* ds)
{
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    const int id = ds->FieldByName(QStringLiteral("STMTLINID"))->AsInteger();
    // The detail sets show rows that are about to be deleted, so they are closed; LoadLineDetails
    // must run again for the line that becomes current.
    if (tblFStmtLAc->Active()) tblFStmtLAc->Close();
    if (tblFStmtLTo->Active()) tblFStmtLTo->Close();
    ExecSQLValues(*sqlMisc, QStringLiteral("delete from FSTMTLAC where STMTLINID = ?"), {id});
    ExecSQLValues(*sqlMisc, QStringLiteral("delete from FSTMTLTO where TOTALLINESEQ = ?"), {id});
    ExecSQLValues(*sqlMisc, QStringLiteral("delete from FSTMTLTO where STMTLINID = ?"), {id});
}

// Reloads a set and returns to the same position, not to the same record. From row 5 of a list
// that now has 3 rows the cursor goes to row 3; an empty list is left as it is.
void TdmFinancialStmt::ReopenKeeping(TDataSet* ds)
{
    const int pos = ds->RecNo();
    ds->Close();
    ds->Open();
    if (pos > 0 && !ds->IsEmpty()) ds->SetRecNo(std::min(pos, ds->RecordCount()));
}

// Reloads the lines and returns to the same line by its ID, since its position may have changed
// with SEQ. When there is no ID to return to, the cursor rests on the last line.
void TdmFinancialStmt::ReopenLines()
{
    const Variant id = tblFStmtLin->Active() ? tblFStmtLin->FieldByName(QStringLiteral("STMTLINID"))->Value() : VarNull();
    tblFStmtLin->Close();
    tblFStmtLin->ParamByName(QStringLiteral("ID")).SetAsInteger(FStatementID);
    tblFStmtLin->Open();
    tblFStmtLin->Last();
    if (!VarIsNull(id)) tblFStmtLin->Locate(QStringLiteral("STMTLINID"), id);
}

// Writes the line to the database before a detail row is added to it, then keeps it in edit.
// Posting an inserted line reloads the list, and ReopenLines finds the line again, so Edit acts on
// the same one.
void TdmFinancialStmt::PostPendingLine()
{
    if (StmtEditing(tblFStmtLin)) {
        tblFStmtLin->Post();
        tblFStmtLin->Edit();
    }
}

// ---- details of the current line

void TdmFinancialStmt::CloseLineDetails()
{
    if (tblFStmtLAc->Active()) {
        // A new account row in which nothing was entered is dropped; posting it would fail on the
        // missing account. A row with anything filled in is posted and checked.
        if (tblFStmtLAc->State() == TDataSetState::dsInsert && tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->IsNull() &&
            tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->IsNull() &&
            tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull())
            tblFStmtLAc->Cancel();
        else if (StmtEditing(tblFStmtLAc))
            tblFStmtLAc->Post();
    }
    if (tblFStmtLTo->Active() && StmtEditing(tblFStmtLTo)) tblFStmtLTo->Post();
    tblFStmtLAc->Close();
    tblFStmtLTo->Close();
}

// Moves the detail sets to the line under the cursor, saving the rows of the line shown before, so
// it can throw when one of those is incomplete. It has to be called after each change of line, as
// no dataset event here does it.
void TdmFinancialStmt::LoadLineDetails()
{
    CloseLineDetails();
    const Variant id = tblFStmtLin->FieldByName(QStringLiteral("STMTLINID"))->Value();
    // An empty list has no line ID; -1 is used so the sets still open.
    const int lineID = VarIsNull(id) ? -1 : id.toInt();
    tblFStmtLAc->ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    tblFStmtLAc->Open();
    tblFStmtLTo->ParamByName(QStringLiteral("ID")).SetAsInteger(lineID);
    tblFStmtLTo->Open();
    const QString type = StmtTrimmed(tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->Value());
    // The account and total panels apply to the two detail types; for other lines the form is told
    // to hide them.
    if (OnVisibleAccountTotal) OnVisibleAccountTotal(this, type == LT::Detail || type == LT::ListDetail);
    if (OnSetDescription) OnSetDescription(this, StmtTrimmed(tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->Value()));
}

static int CurrentLineID(TIBDataSet* lines)
{
    return lines->FieldByName(QStringLiteral("STMTLINID"))->AsInteger();
}

// The line is posted first, so that the account row belongs to a stored line. The old range is
// emptied because a new row has none.
void TdmFinancialStmt::tblFStmtLAcBeforeInsert(TDataSet*)
{
    PostPendingLine();
    FOldFrom.clear();
    FOldTo.clear();
}

void TdmFinancialStmt::tblFStmtLAcNewRecord(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("STMTLINID"))->SetAsInteger(CurrentLineID(tblFStmtLin));
    if (OnFocusedGridAcc0) OnFocusedGridAcc0(this);
}

// Remembers the range as it was, because tblFStmtLAcBeforePost compares it with the ranges found
// in the statement.
void TdmFinancialStmt::tblFStmtLAcBeforeEdit(TDataSet* ds)
{
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    FOldFrom = StmtTrimmed(ds->FieldByName(QStringLiteral("ACCOUNTFROM"))->Value());
    FOldTo = StmtTrimmed(ds->FieldByName(QStringLiteral("ACCOUNTTO"))->Value());
}

// A row names either a type or accounts, so choosing a type clears both accounts. With account
// 1100 entered and type 13 chosen, clearing the account fires tblFStmtLAcACCOUNTFROMChange, which
// returns on the empty value; without that test it would clear the 13 again.
void TdmFinancialStmt::tblFStmtLAcACCOUNTTYPEChange(TField* sender)
{
    if (sender->IsNull()) return;
    tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->Clear();
    tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->Clear();
}

void TdmFinancialStmt::tblFStmtLAcACCOUNTFROMChange(TField* sender)
{
    // An emptied account leaves the type alone, which ends the exchange between the two handlers.
    if (StmtTrimmed(sender->Value()).isEmpty()) return;
    tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTYPE"))->Clear();
}

// Accepts a type alone, one account or a range. It checks that the accounts exist and, for a full
// range, asks the user before accounts that are already used in the statement are taken in again.
void TdmFinancialStmt::tblFStmtLAcBeforePost(TDataSet* ds)
{
    const QString from = StmtTrimmed(ds->FieldByName(QStringLiteral("ACCOUNTFROM"))->Value());
    const QString to = StmtTrimmed(ds->FieldByName(QStringLiteral("ACCOUNTTO"))->Value());
    const bool hasType = !ds->FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull();
    const QString account = FinancialStmtText::ACCOUNT.Text();
    auto mustExist = [&](const QString& acc) {
        const bool found = SelectGLAccount(*sqlCheck, acc);
        // The query is closed before the exception is thrown, so the next check finds sqlCheck
        // free.
        sqlCheck->Close();
        if (!found)
            throw Exception(Format(FinancialStmtText::NO_LONGER_EXISTS.Text(), {account + QLatin1Char(' ') + acc}));
    };
    // The focus is moved first, since MustHaveValue throws.
    if (from.isEmpty() && !hasType) {
        if (OnFocusedAccFrom) OnFocusedAccFrom(this);
        MustHaveValue(FinancialStmtText::FROM.Text());
    }
    const int lineID = ds->FieldByName(QStringLiteral("STMTLINID"))->AsInteger();
    // Every account named must be in the chart of accounts: a range over accounts that do not
    // exist would silently show nothing.
    if (!from.isEmpty()) mustExist(from);
    if (!to.isEmpty()) {
        // Reached when a row has a type and an end account but no start account.
        if (from.isEmpty()) MustHaveValue(FinancialStmtText::FROM.Text());
        mustExist(to);
    }
    if (!from.isEmpty() && !to.isEmpty()) {
        const bool inserting = ds->State() == TDataSetState::dsInsert;
        QStringList used;
        sqlCdg->Close();
        // Each row pairs an account with the statement line and the range it was found in; one
        // account can come back several times.
        sqlCdg->SetSQLText(QStringLiteral("select ACCOUNT, STMTLINID, ACCOUNTFROM, ACCOUNTTO from CEK_ACCOUNTSTMT(:AFROM, :ATO, :ID)"));
        sqlCdg->ParamByName(QStringLiteral("AFROM")).SetAsString(from);
        sqlCdg->ParamByName(QStringLiteral("ATO")).SetAsString(to);
        sqlCdg->ParamByName(QStringLiteral("ID")).SetAsInteger(FStatementID);
        sqlCdg->ExecQuery();
        while (!sqlCdg->Eof()) {
            const QString acc = sqlCdg->FieldByName(QStringLiteral("ACCOUNT")).AsString().trimmed();
            bool counts = true;
            if (!inserting) {
                const QString rowFrom = sqlCdg->FieldByName(QStringLiteral("ACCOUNTFROM")).AsString().trimmed();
                const QString rowTo = sqlCdg->FieldByName(QStringLiteral("ACCOUNTTO")).AsString().trimmed();
                counts = sqlCdg->FieldByName(QStringLiteral("STMTLINID")).AsInteger() != lineID && rowFrom != FOldFrom &&
                    (FOldTo.isEmpty() ? rowTo.isEmpty() : rowTo != FOldTo);
            }
            // An account found in two ranges is named once in the question.
            if (counts && !acc.isEmpty() && !used.contains(acc)) used << acc;
            sqlCdg->Next();
        }
        sqlCdg->Close();
        // Without a handler for the question, the row is posted without asking.
        if (!used.isEmpty() && OnMsgContinue) {
            bool stop = false;
            OnMsgContinue(this, used.join(QStringLiteral(", ")), stop);
            // Abort ends the post without an error message, and the row stays in edit.
            if (stop) Abort();
        }
    }
    TField* seq = ds->FieldByName(QStringLiteral("SEQ"));
    // Accounts are numbered within their line, so each line starts again from 1.
    if (seq->IsNull())
        seq->SetAsInteger(SelectInteger(*sqlCheck, QStringLiteral("select coalesce(max(SEQ), 0) + 1 from FSTMTLAC where STMTLINID = ?"),
                                        {lineID}));
}

// Refuses a delete on an empty list, then puts the header into edit, so that a delete needs the
// same right and lock as a change.
void TdmFinancialStmt::tblFStmtLAcBeforeDelete(TDataSet* ds)
{
    if (ds->IsEmpty()) throw Exception(MSG_NO_RECORD_DELETE.Text());
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
}

// ---- total links

void TdmFinancialStmt::tblFStmtLToBeforeOpen(TDataSet*)
{
    qryTotal->Close();
    qryTotal->ParamByName(QStringLiteral("sTotal")).SetAsString(LT::Total);
    qryTotal->ParamByName(QStringLiteral("iID")).SetAsInteger(FStatementID);
    qryTotal->Open();
}

void TdmFinancialStmt::tblFStmtLToBeforeInsert(TDataSet*)
{
    PostPendingLine();
    // No line has the ID -1, so the first total chosen is checked and not taken for an unchanged
    // one.
    FOldTotal = -1;
}

void TdmFinancialStmt::tblFStmtLToNewRecord(TDataSet* ds)
{
    ds->FieldByName(QStringLiteral("STMTLINID"))->SetAsInteger(CurrentLineID(tblFStmtLin));
}

void TdmFinancialStmt::tblFStmtLToBeforeEdit(TDataSet* ds)
{
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    FOldTotal = ds->FieldByName(QStringLiteral("TOTALLINESEQ"))->AsInteger();
}

// Stops a line from adding into the same total twice. Keeping the present total passes before the
// query, which would otherwise count the link being edited and refuse it.
void TdmFinancialStmt::tblFStmtLToTOTALLINESEQValidate(TField* sender)
{
    if (sender->IsNull()) return;
    const int target = sender->AsInteger();
    if (target == FOldTotal) return;
    const int line = tblFStmtLTo->FieldByName(QStringLiteral("STMTLINID"))->AsInteger();
    if (SelectInteger(*sqlCheck, QStringLiteral("Select count(TotalLineSeq) TotSeq from FStmtLTo where StmtLinID = ? and TotalLineSeq = ?"),
                      {line, target}) != 0) {
        // The message names the total by its heading, as the user knows it, and not by its ID.
        const QString heading = SelectText(*sqlCheck, QStringLiteral("select LINEHEADING from FSTMTLIN where STMTLINID = ?"), {target});
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {heading}));
    }
}

void TdmFinancialStmt::tblFStmtLToBeforePost(TDataSet* ds)
{
    TField* target = ds->FieldByName(QStringLiteral("TOTALLINESEQ"));
    // Zero counts as no choice, the same as null.
    if (target->IsNull() || target->AsInteger() == 0) MustHaveValue(FinancialStmtText::TOTAL.Text());
}

void TdmFinancialStmt::tblFStmtLToBeforeDelete(TDataSet* ds)
{
    if (ds->IsEmpty()) throw Exception(MSG_NO_RECORD_DELETE.Text());
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
}

// Brings the choices up to date after lines have changed. A closed list stays closed, because
// tblFStmtLToBeforeOpen loads it when the links are opened.
void TdmFinancialStmt::RefreshTotalList()
{
    if (!qryTotal->Active()) return;
    if (qryTotal->IsEmpty()) {
        qryTotal->Close();
        qryTotal->Open();
    } else {
        ReopenKeeping(qryTotal);
    }
}

// ---- order of the lines

void TdmFinancialStmt::InsertLineHere()
{
    // The number is read before Insert, because afterwards the current record is the new one with
    // an empty SEQ. In an empty list there is nothing to read, and tblFStmtLinBeforePost numbers
    // the line.
    const Variant seq = tblFStmtLin->IsEmpty() ? VarNull() : tblFStmtLin->FieldByName(QStringLiteral("SEQ"))->Value();
    FHasInsertSeq = !VarIsNull(seq);
    FInsertSeq = FHasInsertSeq ? seq.toInt() : 0;
    tblFStmtLin->Insert();
    if (FHasInsertSeq) tblFStmtLin->FieldByName(QStringLiteral("SEQ"))->SetAsInteger(FInsertSeq);
}

// Swaps the line's number with that of its neighbour; direction 1 moves down and other values move
// up.
void TdmFinancialStmt::MoveLine(int direction)
{
    const bool down = direction == 1;
    int n = 0;
    int m = 0;
    if (FHasInsertSeq) {
        n = FInsertSeq;
        m = down ? n + 1 : n - 1;
        FHasInsertSeq = false;
    } else {
        n = tblFStmtLin->FieldByName(QStringLiteral("SEQ"))->AsInteger();
        const int lo = SelectInteger(*sqlCheck, QStringLiteral("select min(SEQ) from FSTMTLIN where STMTID = ?"), {FStatementID});
        const int hi = SelectInteger(*sqlCheck, QStringLiteral("select max(SEQ) from FSTMTLIN where STMTID = ?"), {FStatementID});
        // The ends are tested first, since at an end the search for a neighbour would find no
        // number.
        if (!down && n == lo) throw Exception(MSG_FIRST_RECORD.Text());
        if (down && n == hi) throw Exception(FinancialStmtText::LAST_RECORD.Text());
        // The neighbour is the nearest number in use, so gaps do no harm: with 3, 5 and 9, moving
        // 3 down swaps it with 5.
        m = SelectInteger(*sqlCheck, down ? QStringLiteral("select min(SEQ) from FSTMTLIN where STMTID = ? and SEQ > ?")
                                          : QStringLiteral("select max(SEQ) from FSTMTLIN where STMTID = ? and SEQ < ?"),
                          {FStatementID, n});
    }
    // The header goes into edit before the first update, so a missing right or a lock held
    // elsewhere stops the move with nothing changed.
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    // The line is parked on -1 so the two never share a number: for 3 and 5 the steps are 3 to -1,
    // 5 to 3, -1 to 5. Without the parking, the last update would also catch the neighbour.
    ExecSQLValues(*sqlMisc, QStringLiteral("update FSTMTLIN set SEQ = -1 where STMTID = ? and SEQ = ?"), {FStatementID, n});
    ExecSQLValues(*sqlMisc, QStringLiteral("update FSTMTLIN set SEQ = ? where STMTID = ? and SEQ = ?"), {n, FStatementID, m});
    ExecSQLValues(*sqlMisc, QStringLiteral("update FSTMTLIN set SEQ = ? where STMTID = ? and SEQ = -1"), {m, FStatementID});
    // The updates bypass the dataset, which shows the old numbers until it is reopened. The cursor
    // goes to the place the line will take, so a reload by position lands on the moved line.
    tblFStmtLin->MoveBy(down ? 1 : -1);
}

// Tells whether rows depend on the line in its present type: for a detail line its accounts or its
// links to totals, for a total line the lines that add into it. Other types give false without a
// query.
bool TdmFinancialStmt::LineInUse(const QString& lineType, int lineID)
{
    if (lineType == LT::Detail)
        return SelectExists(*sqlCheck, QStringLiteral("select first 1 STMTLINID from FSTMTLAC where STMTLINID = ?"), {lineID}) ||
            SelectExists(*sqlCheck, QStringLiteral("select first 1 STMTLINID from FSTMTLTO where STMTLINID = ?"), {lineID});
    if (lineType == LT::Total)
        return SelectExists(*sqlCheck, QStringLiteral("select first 1 STMTLINID from FSTMTLTO where TOTALLINESEQ = ?"), {lineID});
    return false;
}

// ---- saving, copying

void TdmFinancialStmt::SaveStatement(bool commit)
{
    // A header still in insert is dropped here, not posted. A new statement is kept only when its
    // header has been stored before, as PostNewHeader does on the first line.
    if (tblFStmt->State() == TDataSetState::dsInsert) tblFStmt->Cancel();
    CloseLineDetails();
    // The line goes before the header because it may still put the header into edit, which the
    // next step then posts.
    if (StmtEditing(tblFStmtLin)) tblFStmtLin->Post();
    if (StmtEditing(tblFStmt)) tblFStmt->Post();
    if (commit && FTrans->InTransaction()) {
        // This also commits whatever else the caller did in a transaction it supplied, and it
        // releases the lock on the header.
        FTrans->Commit();
        // The reloads below and further editing need a running transaction.
        FTrans->StartTransaction();
        FNewStatement = false;
        ReopenKeeping(tblFStmt);
        ReopenLines();
    }
}

// Cancels the open edits, details first, and undoes the work since the last commit, in the
// caller's transaction too if one was given. Unlike SaveStatement it starts no new transaction, so
// ConnectDatabase has to run before more work is done.
void TdmFinancialStmt::RollbackWork()
{
    for (TDataSet* ds : std::initializer_list<TDataSet*>{tblFStmtLTo, tblFStmtLAc, tblFStmtLin, tblFStmt})
        if (StmtEditing(ds)) ds->Cancel();
    if (FTrans->InTransaction()) FTrans->Rollback();
}

// Adds copies of another statement's lines, with their accounts and total links, to the lines
// already here. It writes straight to the tables, so the dataset events and their checks do not
// run, and the line list shows the copies only after it is reopened.
void TdmFinancialStmt::CopyLinesFrom(int sourceID)
{
    PostNewHeader();
    if (tblFStmt->State() == TDataSetState::dsBrowse) tblFStmt->Edit();
    struct SourceLine {
        int id, seq, lineNo, totalType;
        bool hasSeq, hasLineNo, hasTotalType;
        QString heading, type;
    };
    // The source lines are read into memory first, because sqlMisc is needed again for the new IDs
    // and the inserts.
    std::vector<SourceLine> lines;
    sqlMisc->Close();
    // Totals first, and among lines of one type from the bottom of the statement up: a total
    // lower down is copied before the totals above it that add into it, so their links survive.
    sqlMisc->SetSQLText(QStringLiteral("select STMTLINID, SEQ, LINENO, LINEHEADING, LINETYPE, TOTALTYPE from FSTMTLIN "
                                       "where STMTID = :ID order by LINETYPE desc, SEQ desc, STMTLINID desc"));
    sqlMisc->ParamByName(QStringLiteral("ID")).SetAsInteger(sourceID);
    sqlMisc->ExecQuery();
    while (!sqlMisc->Eof()) {
        const TIBSQL& q = *sqlMisc;
        lines.push_back({q.FieldByName(QStringLiteral("STMTLINID")).AsInteger(), q.FieldByName(QStringLiteral("SEQ")).AsInteger(),
                         q.FieldByName(QStringLiteral("LINENO")).AsInteger(), q.FieldByName(QStringLiteral("TOTALTYPE")).AsInteger(),
                         !q.FieldByName(QStringLiteral("SEQ")).IsNull(), !q.FieldByName(QStringLiteral("LINENO")).IsNull(),
                         !q.FieldByName(QStringLiteral("TOTALTYPE")).IsNull(), q.FieldByName(QStringLiteral("LINEHEADING")).AsString(),
                         q.FieldByName(QStringLiteral("LINETYPE")).AsString()});
        sqlMisc->Next();
    }
    sqlMisc->Close();
    std::vector<std::pair<int, int>> totals; // source total line, its copy
    std::vector<std::pair<int, int>> copies; // every source line, its copy
    // Keeps an empty number empty in the copy; AsInteger alone would have turned it into a number.
    auto orNull = [](bool has, int v) { return has ? QVariant(v) : QVariant(); };
    for (const SourceLine& line : lines) {
        const int newID = SelectInteger(*sqlMisc, QStringLiteral("select FStmtLin from GetFStmtLinID"));
        ExecSQLValues(*sqlMisc, QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE, TOTALTYPE) "
                                               "values (?, ?, ?, ?, ?, ?, ?)"),
                      {newID, FStatementID, orNull(line.hasSeq, line.seq), orNull(line.hasLineNo, line.lineNo), line.heading,
                       line.type, orNull(line.hasTotalType, line.totalType)});
        // Totals are also kept in a list of their own, since only they can be the target of a
        // link.
        if (line.type.trimmed() == LT::Total) totals.emplace_back(line.id, newID);
        // The database copies the account rows itself, under the ID of the new line.
        ExecSQLValues(*sqlMisc, QStringLiteral("insert into FSTMTLAC (STMTLINID, ACCOUNTTO, SEQ, ACCOUNTTYPE, ACCOUNTFROM) "
                                               "select ?, ACCOUNTTO, SEQ, ACCOUNTTYPE, ACCOUNTFROM from FSTMTLAC where STMTLINID = ?"),
                      {newID, line.id});
        copies.emplace_back(line.id, newID);
    }
    // The links once every total is there: a total that adds into a total read after it keeps
    // its link too (copied line by line, it would be dropped).
    for (const auto& [sourceLine, newLine] : copies)
        for (const auto& [source, copy] : totals)
            ExecSQLValues(*sqlMisc, QStringLiteral("insert into FSTMTLTO (STMTLINID, TOTALLINESEQ, SEQENTERED) "
                                                   "select ?, ?, SEQENTERED from FSTMTLTO where STMTLINID = ? and TOTALLINESEQ = ?"),
                          {newLine, copy, sourceLine, source});
}

// ---- other users

void TdmFinancialStmt::SuperIBEventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    if (name == QLatin1String("FSTMTLIN")) {
        if (tblFStmtLin->State() == TDataSetState::dsBrowse) {
            ReopenKeeping(tblFStmtLin);
            // Total lines are lines too, so the choices for links may have changed as well.
            RefreshTotalList();
        }
    } else if (name == QLatin1String("FSTMTLAC")) {
        if (tblFStmtLAc->State() == TDataSetState::dsBrowse) ReopenKeeping(tblFStmtLAc);
    } else if (name == QLatin1String("FSTMTLTO")) {
        if (tblFStmtLTo->State() == TDataSetState::dsBrowse) ReopenKeeping(tblFStmtLTo);
    }
}
