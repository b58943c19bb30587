/*
 * Keeps the opening balance of one department or project as a journal voucher plus a DEPTPROJECTOB
 * row that points to it by JVID. AttachDatabase binds the datasets, OpenOB shows a stored row or
 * starts a new one, and LoadJournalLines reads the voucher's lines and remembers them as text.
 * Each later change of a stored balance first locks the voucher and compares it with that text.
 * SaveOB rewrites voucher and row together; it commits only when the module runs on its own
 * transaction, while a caller's transaction is left for the caller to end.
 */
#include "setup/OBDeptProjectDM.h"

#include "core/UserPrivilage.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSavepoint.h"
#include "ledger/JVDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SetupText.h"

namespace {

// Type 1 means a project, and every other value a department. The word is trimmed because callers
// add their own space before the owner's number.
QString OBDPOwnerWord(int obType)
{
    return (obType == 1 ? ProjectResourceString::STR_PROJECT.Text() : ProjectResourceString::STR_DEPARTMENT.Text()).trimmed();
}
} // namespace

TdmOBDP::TdmOBDP(QObject* owner, TIBDatabase* database, int deptProjectID, int jvid, int obType, int userID,
                 TIBTransaction* transaction)
    : TAnchestorDataModule(owner), OBType(obType), DeptProjectID(deptProjectID), FJVID(jvid), FUserID(userID),
      FDatabase(database), FOutside(transaction)
{
    DataModuleCreate(this);
    TblOBDP.SetName(QStringLiteral("TblOBDP"));
    // With nowait, a row held by another user fails at once instead of blocking the window;
    // HoldVoucher turns that failure into its "cannot lock" message.
    Transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TransCheck.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TblOBDP.AddField<TIntegerField>(QStringLiteral("JVID"));
    TField* dept = TblOBDP.AddField<TIntegerField>(QStringLiteral("DEPTID"));
    TField* project = TblOBDP.AddField<TIntegerField>(QStringLiteral("PROJECTID"));
    TblOBDP.AddField<TSmallintField>(QStringLiteral("ISDEPT"));
    TblOBDP.AddField<TDateField>(QStringLiteral("OBDATE"));
    TblOBDP.SetSelectSQL(
        QStringLiteral("Select JVID, DEPTID, PROJECTID, ISDEPT, OBDATE from DEPTPROJECTOB Where JVID=:JVID"));
    TblOBDP.SetInsertSQL(QStringLiteral("insert into DEPTPROJECTOB (JVID, DEPTID, PROJECTID, ISDEPT, OBDATE) values "
                                        "(:JVID, :DEPTID, :PROJECTID, :ISDEPT, :OBDATE)"));
    TblOBDP.SetModifySQL(QStringLiteral("update DEPTPROJECTOB set JVID = :JVID, DEPTID = :DEPTID, PROJECTID = :PROJECTID, "
                                        "ISDEPT = :ISDEPT, OBDATE = :OBDATE where JVID = :OLD_JVID"));
    TblOBDP.SetDeleteSQL(QStringLiteral("delete from DEPTPROJECTOB where JVID = :OLD_JVID"));
    TblOBDP.SetRefreshSQL(
        QStringLiteral("Select JVID, DEPTID, PROJECTID, ISDEPT, OBDATE from DEPTPROJECTOB Where JVID=:JVID"));
    TblOBDP.OnNewRecord = [this](TDataSet*) { NewRow(); };
    TblOBDP.BeforeEdit = [this](TDataSet*) {
        // Whatever starts the change (an amount, the date), a voucher another user rewrote
        // since it was shown is not changed from the old view.
        if (!HoldVoucher())
            throw Exception(ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
        // Remembered before the row can change, so that OwnerChanged can put this owner back when
        // the newly picked one is refused.
        FPreviousOwner = TblOBDP.FieldByName(OBType == 1 ? QStringLiteral("PROJECTID") : QStringLiteral("DEPTID"))->Value();
    };
    TblOBDP.AfterOpen = [this](TDataSet*) {
        if (!OnSetCaption)
            return;
        OnSetCaption(this, OBDPOwnerWord(OBType) + QLatin1Char(' ') + OwnerNumber());
    };
    dept->OnChange = [this](TField* f) { OwnerChanged(f); };
    project->OnChange = [this](TField* f) { OwnerChanged(f); };
    qryDept.AddField<TIntegerField>(QStringLiteral("DEPTID"));
    qryDept.AddField<TStringField>(QStringLiteral("DEPTNO"), 30);
    qryDept.AddField<TStringField>(QStringLiteral("DEPTNAME"), 60);
    qryDept.SetSQLText(QStringLiteral("Select DEPTID, DEPTNO, DEPTNAME from Department where 1=1"));
    qryProject.AddField<TIntegerField>(QStringLiteral("PROJECTID"));
    qryProject.AddField<TStringField>(QStringLiteral("PROJECTNO"), 30);
    qryProject.AddField<TStringField>(QStringLiteral("PROJECTNAME"), 60);
    qryProject.SetSQLText(QStringLiteral("Select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT  where 1=1"));
}

TdmOBDP::~TdmOBDP()
{
    // An exception leaving a destructor would end the program, so a failing rollback is swallowed.
    // A transaction passed in by the caller is not touched here.
    try {
        if (!FOutside && Transaction.InTransaction())
            Transaction.Rollback();
    } catch (...) {
    }
}

// Must run before OpenOB, since the constructor only describes the fields and statements.
// TransCheck gets its database here but is started only for the short check in OwnerChanged.
void TdmOBDP::AttachDatabase()
{
    Transaction.SetDefaultDatabase(FDatabase);
    TransCheck.SetDefaultDatabase(FDatabase);
    TIBTransaction* tr = WorkTransaction();
    for (TIBCustomDataSet* ds : {static_cast<TIBCustomDataSet*>(&TblOBDP), static_cast<TIBCustomDataSet*>(&qryDept),
                                 static_cast<TIBCustomDataSet*>(&qryProject)}) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(tr);
    }
    SQLMisc.SetDatabase(FDatabase);
    SQLMisc.SetTransaction(tr);
    if (!tr->InTransaction())
        tr->StartTransaction();
}

QString TdmOBDP::OwnerNumber()
{
    const QString field = OBType == 1 ? QStringLiteral("PROJECTID") : QStringLiteral("DEPTID");
    TField* id = TblOBDP.Active() ? TblOBDP.FieldByName(field) : nullptr;
    // The owner typed in the row comes first; the one given to the constructor serves while the
    // dataset is closed or the field is empty.
    const int key = id && !id->IsNull() ? id->AsInteger() : DeptProjectID;
    return OBType == 1 ? SelectText(SQLMisc, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {key})
                       : SelectText(SQLMisc, QStringLiteral("select DEPTNO from DEPARTMENT where DEPTID = ?"), {key});
}

void TdmOBDP::NewRow()
{
    TblOBDP.FieldByName(QStringLiteral("OBDATE"))->SetAsDateTime(GetCompanyStartDate(SQLMisc));
    // Filling in the default owner would fire OwnerChanged through the field's OnChange; the flag
    // keeps that check quiet while the row is being set up. An owner of -1 means none was given,
    // and the field stays empty for the clerk to choose.
    FRestoring = true;
    if (OBType == 1) {
        TblOBDP.FieldByName(QStringLiteral("ISDEPT"))->SetAsInteger(1);
        if (DeptProjectID != -1)
            TblOBDP.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(DeptProjectID);
    } else {
        TblOBDP.FieldByName(QStringLiteral("ISDEPT"))->SetAsInteger(0);
        if (DeptProjectID != -1)
            TblOBDP.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(DeptProjectID);
    }
    FRestoring = false;
    // The caption still names the owner the row was made for.
    FPreviousOwner = DeptProjectID == -1 ? Variant() : Variant(DeptProjectID);
}

// Refuses an owner that already has an opening balance as soon as it is picked: the field goes
// back to its former owner and Onraise gets the message. SaveOB checks again for new rows, because
// the answer can be out of date by then.
void TdmOBDP::OwnerChanged(TField* field)
{
    if (FRestoring || field->IsNull() || !Editing())
        return;
    const bool project = field->FieldName() == QLatin1String("PROJECTID");
    // Only the column that matches OBType decides the owner; a change in the other one is not
    // checked.
    if (project != (OBType == 1))
        return;
    const int id = field->AsInteger();
    // Another opening balance of that owner, read as committed in a short transaction of its own.
    TIBSQL check;
    check.SetDatabase(FDatabase);
    check.SetTransaction(&TransCheck);
    int other = 0;
    try {
        TransCheck.StartTransaction();
        const Variant found = SelectValue(check,
                                          project ? QStringLiteral("select JVID from DEPTPROJECTOB where PROJECTID = ?")
                                                  : QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = ?"),
                                          {id});
        const Variant own = TblOBDP.FieldByName(QStringLiteral("JVID"))->Value();
        // The row's own voucher is no conflict. With own JVID 12, finding 12 leaves the choice
        // alone and finding 30 refuses it; a new row has no JVID yet, so any voucher found refuses
        // it.
        if (!VarIsNullOrEmpty(found) && (VarIsNullOrEmpty(own) || found.toInt() != own.toInt()))
            other = found.toInt();
        TransCheck.Commit();
    } catch (...) {
        if (TransCheck.InTransaction())
            TransCheck.Rollback();
        throw;
    }
    if (other == 0)
        return;
    FRestoring = true;
    // This is the owner noted when the edit or insert began. Setting it fires OnChange again,
    // which the flag stops from starting a second check.
    field->SetValue(FPreviousOwner);
    FRestoring = false;
    if (Onraise) {
        TIBQuery& list = OwnerList();
        QString name;
        if (list.Active() && list.Locate(project ? QStringLiteral("PROJECTID") : QStringLiteral("DEPTID"), Variant(id)))
            name = list.FieldByName(project ? QStringLiteral("PROJECTNAME") : QStringLiteral("DEPTNAME"))->AsString();
        Onraise(this, Format(SetupText::OB_OWNER_HAS_OB.Text(), {name}));
    }
}

// Opens the row of a voucher, or goes straight into insert when the number is negative or no row
// is found. FJVID is then -1, which tells HoldVoucher that there is nothing to lock and
// ReadJournalLines that there is nothing to read. The journal lines are not read here: call
// LoadJournalLines before a stored balance is edited, or HoldVoucher compares the voucher with
// outdated text.
void TdmOBDP::OpenOB(int jvid)
{
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    TblOBDP.Close();
    TblOBDP.ParamByName(QStringLiteral("JVID")).SetAsInteger(jvid);
    TblOBDP.Open();
    FJVID = jvid;
    if (jvid < 0 || TblOBDP.IsEmpty()) {
        FJVID = -1;
        TblOBDP.Insert();
    }
    qryDept.Close();
    qryDept.Open();
    qryProject.Close();
    qryProject.Open();
}

bool TdmOBDP::Editing() const
{
    return TblOBDP.State() == TDataSetState::dsInsert || TblOBDP.State() == TDataSetState::dsEdit;
}

// Returns false when the stored lines differ from those last loaded, and throws when the voucher
// is gone or cannot be locked. A balance not yet saved has no voucher and passes.
bool TdmOBDP::HoldVoucher()
{
    // A saved opening balance is changed by one user at a time: its voucher is held from the
    // first change on, until the save or the rollback ends the transaction.
    if (FJVID <= 0)
        return true;
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    if (!SelectExists(SQLMisc, QStringLiteral("select JVID from JV where JVID = ?"), {FJVID}))
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    try {
        // The update changes no value; it only makes the database hold the row for this
        // transaction. The lines are read after it, so that the comparison is made while the
        // voucher is already held.
        ExecSQLValues(SQLMisc, QStringLiteral("update JV set JVID = JVID where JVID = ?"), {FJVID});
    } catch (const EIBError&) {
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    TOBJournalLines stored;
    ReadJournalLines(stored);
    return LinesText(stored) == FLoadedLines;
}

// Gives the caller a plain false for an outdated view. Calling Edit directly leads to the same
// check in BeforeEdit, which throws instead. A row already being edited, or a closed dataset,
// counts as success.
bool TdmOBDP::EditRow()
{
    if (!TblOBDP.Active() || Editing())
        return true;
    if (!HoldVoucher())
        return false;
    TblOBDP.Edit();
    return true;
}

// Gives up what was typed. On the own transaction this also frees the voucher lock, and a new
// transaction starts at once for further reading; on a caller's transaction only the row is
// cancelled, and the lock lasts until the caller ends it.
void TdmOBDP::Rollback()
{
    if (TblOBDP.Active() && Editing())
        TblOBDP.Cancel();
    if (FOutside)
        return;
    if (Transaction.InTransaction())
        Transaction.Rollback();
    Transaction.StartTransaction();
}

void TdmOBDP::SaveOB(const TOBJournalLines& lines)
{
    // Changed amounts alone are not noticed here: the row must already be in edit or insert, which
    // EditRow or OpenOB brings about, otherwise the lines passed in are ignored.
    if (!Editing())
        return;
    // The opening balance is a change of its department or project.
    if (OBType == 1)
        CheckAnyUserRight({"PROJE"});
    else
        CheckAnyUserRight({"DEPTE"});
    TIBTransaction* tr = WorkTransaction();
    if (!tr->InTransaction())
        tr->StartTransaction();
    const int ownerID = TblOBDP.FieldByName(OBType == 1 ? QStringLiteral("PROJECTID") : QStringLiteral("DEPTID"))->AsInteger();
    if (ownerID <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {OBDPOwnerWord(OBType)}));
    const QString ownerText = OBDPOwnerWord(OBType) + QLatin1Char(' ') + OwnerNumber();
    // Another user may have entered this owner's opening balance since the window opened.
    if (TblOBDP.State() == TDataSetState::dsInsert &&
        SelectExists(SQLMisc,
                     OBType == 1 ? QStringLiteral("select JVID from DEPTPROJECTOB where PROJECTID = ?")
                                 : QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = ?"),
                     {ownerID}))
        throw Exception(Format(SetupText::OB_OWNER_HAS_OB.Text(), {ownerText}));
    // The voucher, its lines and the owner's row are saved under one savepoint: a step failing
    // half-way takes all of them back.
    TIBSavepoint step(FDatabase, tr);
    int savedJVID = FJVID;
    try {
        // The voucher module works on the same transaction, so its changes fall under the
        // savepoint and are committed or taken back together with the owner's row.
        TdmJV jv(nullptr, 1, FUserID, FJVID, tr, FDatabase);
        jv.AllowOpeningBalanceEdit = true;
        jv.NumberByBankAccount = false;
        jv.IsRegisterEvent = false;
        jv.AttachDatabase();
        jv.OpenVoucher(FJVID);
        if (FJVID > 0) {
            jv.LockVoucher();
            if (jv.tblJV.State() != TDataSetState::dsEdit && jv.tblJV.State() != TDataSetState::dsInsert)
                jv.tblJV.Edit();
        }
        jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))
            ->SetAsString(SetupText::OB_DESCRIPTION.Text() + ownerText);
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TblOBDP.FieldByName(QStringLiteral("OBDATE"))->AsDateTime());
        // The lines are rewritten whole. A line that will not go away ends the save with the
        // database's reason rather than trying again and again.
        jv.tblJVDet.First();
        // The count must fall with each deletion; if it does not, the loop would never end, so the
        // save is stopped.
        while (!jv.tblJVDet.IsEmpty()) {
            const int before = jv.tblJVDet.RecordCount();
            jv.tblJVDet.First();
            jv.tblJVDet.Delete();
            if (jv.tblJVDet.RecordCount() >= before)
                throw Exception(Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {OBDPOwnerWord(OBType)}));
        }
        const Variant dept = TblOBDP.FieldByName(QStringLiteral("DEPTID"))->Value();
        const Variant project = TblOBDP.FieldByName(QStringLiteral("PROJECTID"))->Value();
        // Two passes put all debits before the credits, and zero amounts are left out. Bases of
        // -200, 500, 0 and -300 become debit 500, credit 200 and credit 300; the sign is dropped
        // because the column already tells the side.
        for (const bool positive : {true, false}) {
            for (const TOBJournalLine& line : lines) {
                if (line.Base == Currency() || (line.Base > Currency()) != positive)
                    continue;
                jv.tblJVDet.Append();
                jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(line.Account);
                jv.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(line.Text.left(80));
                jv.tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
                if (positive)
                    jv.tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(line.Base);
                else
                    jv.tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-line.Base);
                // Only marked lines carry the owner. ReadJournalLines gets the marker back from
                // these two columns, so they are cleared on the other lines to keep a later
                // reading true.
                if (line.Marker == 1) {
                    jv.tblJVDet.FieldByName(QStringLiteral("DEPTID"))->SetValue(dept);
                    jv.tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->SetValue(project);
                } else {
                    jv.tblJVDet.FieldByName(QStringLiteral("DEPTID"))->Clear();
                    jv.tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->Clear();
                }
                jv.tblJVDet.Post();
            }
        }
        jv.SaveData(false);
        // A new voucher's number is known only after its save, so the owner's row is posted last,
        // with that number in it.
        FJVID = jv.JVID();
        TblOBDP.FieldByName(QStringLiteral("JVID"))->SetAsInteger(FJVID);
        TblOBDP.Post();
        step.Release();
        // What is shown now is what is stored.
        TOBJournalLines saved;
        // Read back rather than taken from the argument: the save leaves out zero lines and puts
        // debits first, so text made from the argument could differ from the stored lines and make
        // the next edit look like another user's change.
        ReadJournalLines(saved);
        FLoadedLines = LinesText(saved);
    } catch (...) {
        // A number given to a new voucher disappears with the rollback. Going back to the former
        // value, such as -1, lets another try create the voucher anew.
        FJVID = savedJVID;
        // Another user's opening balance of this owner, entered but not yet committed, holds
        // the owner's place: said as for one already committed.
        std::exception_ptr error = std::current_exception();
        // Rethrown only to learn its type. A duplicate or held row in one of the two owner indexes
        // gets the clearer message; any other error stays in the variable unchanged and is passed
        // on below.
        try {
            std::rethrow_exception(error);
        } catch (const EDatabaseError& e) {
            // A duplicate (or a row held) in the owner's unique index, which the message names.
            if ((IsUniqueKeyError(e) || IsRowHeldError(e)) &&
                (e.Message().contains(QLatin1String("XDEPTIDDEPTPROJECTOB"), Qt::CaseInsensitive) ||
                 e.Message().contains(QLatin1String("XPROJECTIDDEPTPROJECTOB"), Qt::CaseInsensitive)))
                error = std::make_exception_ptr(Exception(Format(SetupText::OB_OWNER_HAS_OB.Text(), {ownerText})));
        } catch (...) {
        }
        // A failure while taking the step back must not replace the error that ended the save.
        try {
            step.Rollback();
        } catch (...) {
        }
        if (!FOutside) {
            // The own transaction starts again; the row stays as typed for another try.
            try {
                if (Transaction.InTransaction())
                    Transaction.Rollback();
                Transaction.StartTransaction();
            } catch (...) {
            }
        }
        std::rethrow_exception(error);
    }
    // With a caller's transaction the work ends at the released savepoint, and the caller decides
    // whether it is kept. On the own transaction it is committed here and the row is read again,
    // so the module is back in browsing with a fresh transaction.
    if (!FOutside) {
        try {
            Transaction.Commit();
        } catch (...) {
            if (Transaction.InTransaction())
                Transaction.Rollback();
            // Started again before the error goes on, so that the module still has a running
            // transaction.
            Transaction.StartTransaction();
            throw;
        }
        Transaction.StartTransaction();
        OpenOB(FJVID);
    }
}

void TdmOBDP::LoadJournalLines(TOBJournalLines& lines)
{
    ReadJournalLines(lines);
    FLoadedLines = LinesText(lines);
}

// Makes the text by which two readings of a voucher are compared: account, raw amount and marker
// of each line, in order. Raw amounts avoid differences from number formatting. Descriptions and
// prime amounts take no part, so a change in those alone does not count as a changed voucher.
QString TdmOBDP::LinesText(const TOBJournalLines& lines)
{
    QStringList text;
    for (const TOBJournalLine& line : lines)
        text << line.Account + QLatin1Char('\t') + QString::number(line.Base.Raw()) + QLatin1Char('\t') +
                    QString::number(line.Marker);
    return text.join(QLatin1Char('\n'));
}

// Fills the list without touching FLoadedLines, which lets HoldVoucher compare a fresh reading
// with the remembered one. The fixed order by SEQ matters, because the same lines in another order
// would give a different text.
void TdmOBDP::ReadJournalLines(TOBJournalLines& lines)
{
    lines.clear();
    if (FJVID <= 0)
        return;
    TIBSQL& q = SQLMisc;
    q.Close();
    q.SetSQLText(QStringLiteral("select GLACCOUNT, DESCRIPTION, GLAMOUNT, PRIMEAMOUNT, DEPTID, PROJECTID from JVDET "
                                "where JVID = :JVID order by SEQ"));
    q.ParamByName(QStringLiteral("JVID")).SetAsInteger(FJVID);
    q.ExecQuery();
    while (!q.Eof()) {
        TOBJournalLine line;
        line.Account = q.Fields(0).AsString();
        line.Text = q.Fields(1).AsString();
        line.Base = q.Fields(2).AsCurrency();
        line.Prime = q.Fields(3).AsCurrency();
        // Either column filled marks the line as belonging to the owner; which of the two it was
        // is not kept.
        line.Marker = (!q.Fields(4).IsNull() || !q.Fields(5).IsNull()) ? 1 : 0;
        lines.push_back(line);
        q.Next();
    }
    q.Close();
}
