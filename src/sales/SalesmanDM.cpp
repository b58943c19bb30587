/*
 * Reads, edits, saves, deletes and lists salesmen together with the commission codes assigned to
 * them. OpenSalesman loads one record into memory, Change, AddCommission and DeleteCommission
 * alter it there, and SaveSalesman writes it inside a savepoint without committing.
 * SaveAndCommitSalesman adds the commit, while DeleteSalesman works on a stored ID and commits by
 * itself. FNew and FModified decide whether there is anything to save, and FSavedUncommitted
 * remembers a save that still waits for its commit.
 */
#include "sales/SalesmanDM.h"

#include "core/CompanyData.h"
#include "core/DocumentStatements.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace SalesmanText {
constinit TResString SALESMAN{"SLS_SALESMAN", "Salesman"};
constinit TResString SALESMAN_NAME{"SLS_SALESMAN_NAME", "Salesman Name"};
constinit TResString ALREADY_EXISTS{"SLS_ALREADY_EXISTS", "%s already exists"};
constinit TResString CODE{"SLS_CODE", "Code"};
// The %s in this and the next four texts is filled with the salesman's name by DeleteSalesman,
// which pairs each text with the table it checks.
constinit TResString QUOTATION_EXISTS{"SLS_QUOTATION_EXISTS", "Unable to delete '%s'...\rSales Quotation(s) exist for this salesman"};
constinit TResString INVOICE_EXISTS{"SLS_INVOICE_EXISTS", "Unable to delete '%s'...\rSales invoice(s) exist for this salesman"};
constinit TResString ORDER_EXISTS{"SLS_ORDER_EXISTS", "Unable to delete '%s'...\rSales Order(s) exist for this salesman"};
constinit TResString RETURN_EXISTS{"SLS_RETURN_EXISTS", "Unable to delete '%s'...\rSales Return(s) exist for this salesman"};
constinit TResString CUSTOMER_EXISTS{"SLS_CUSTOMER_EXISTS", "Unable to delete '%s'...\rCustomer(s) exist for this salesman"};

// Holds the addresses of the texts above, so a text added there has to be entered here too to
// belong to the group.
const TResStringGroup SalesmanTexts{&SALESMAN,       &SALESMAN_NAME,  &ALREADY_EXISTS, &CODE,           &QUOTATION_EXISTS,
                                    &INVOICE_EXISTS, &ORDER_EXISTS,   &RETURN_EXISTS,  &CUSTOMER_EXISTS};
} // namespace SalesmanText

using namespace SalesmanText;

QString TSalesmanRecord::FullName() const
{
    // Both parts are trimmed before the test, so a name of blanks counts as empty. "A" and "B"
    // give "A B", while an empty first name and "B" give "B" without a leading space.
    const QString first = FirstName.trimmed(), last = LastName.trimmed();
    return !first.isEmpty() && !last.isEmpty() ? QString(first + QLatin1Char(' ') + last) : QString(first + last);
}

TdmSalesman::TdmSalesman(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TDocumentSession(owner, userID, transaction, database)
{
    FAudit.SetUserID(userID);
}

TdmSalesman::~TdmSalesman()
{
    // The event handler holds a pointer to this object, so the events are unregistered before the
    // object goes.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmSalesman::ConnectDatabase()
{
    ConnectSession();
    // IsRegisterEvent has to be set before this call to have effect. A second call finds FEvents
    // already made and does not register twice.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("SALESMAN")});
        // OnRefresh is looked up when the event arrives, so it may be assigned or cleared after
        // connecting. Registration comes last, when the event name and the handler are in place.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) {
            if (OnRefresh)
                OnRefresh();
        };
        FEvents->RegisterEvents();
    }
}

// A negative ID starts a new salesman, any other loads the stored one.
void TdmSalesman::OpenSalesman(int salesmanID)
{
    StartTransactionIfIdle(*FTransaction);
    // Cleared before anything is read, so an ID that is no longer stored leaves an empty record
    // and not the salesman opened before.
    FSalesman = TSalesmanRecord();
    FCommissions.clear();
    FModified = false;
    TIBSQL& q = Sql();
    if (salesmanID < 0) {
        FNew = true;
        // The ID is drawn when the new record is opened, not when it is saved, so the name check
        // and the commission rows can already use it.
        FSalesman.SalesmanID = SelectInteger(q, QStringLiteral("select SALESMANID from GETSALESMANID"));
        SetRelationID(QString());
        return;
    }
    FNew = false;
    ExecSQLValues(q, QStringLiteral("select LASTNAME, FIRSTNAME, JOBTITLE, BUSINESSPHONE, BUSINESSPHONEEXT, BUSINESSPHONE2, "
                                    "BUSINESSPHONE2EXT, HOMEPHONE, FAX, CELLULAR, PAGER, EMAIL, NOTES, SUSPENDED, "
                                    "TRANSACTIONID, BRANCHCODEID from SALESMAN where SALESMANID = ?"),
                  {salesmanID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TSalesmanRecord& s = FSalesman;
    s.SalesmanID = salesmanID;
    // The order must match the first 13 columns of the select, fields 0 to 12. A column added
    // among them would shift the three fields read by number below.
    QString* texts[] = {&s.LastName, &s.FirstName, &s.JobTitle, &s.BusinessPhone, &s.BusinessPhoneExt, &s.BusinessPhone2,
                        &s.BusinessPhone2Ext, &s.HomePhone, &s.Fax, &s.Cellular, &s.Pager, &s.Email, &s.Notes};
    for (int i = 0; i < 13; ++i)
        *texts[i] = q.Fields(i).AsString();
    // A null SUSPENDED counts as not suspended, as in List.
    s.Suspended = !q.Fields(13).IsNull() && q.Fields(13).AsInteger() == 1;
    // Null becomes 0 here and in the branch below, and SaveSalesman writes 0 back as null, so a
    // missing value survives a load and a save.
    s.TransactionID = q.Fields(14).IsNull() ? 0 : q.Fields(14).AsInteger();
    s.BranchCodeID = q.Fields(15).IsNull() ? 0 : q.Fields(15).AsInteger();
    q.Close();
    ExecSQLValues(q, QStringLiteral("select c.COMISSIONID, r.CODE from SALESMANCOMISSION c join COMISSIONRANGE r on "
                                    "r.COMISSIONID = c.COMISSIONID where c.SALESMANID = ? order by r.CODE"),
                  {salesmanID});
    for (; !q.Eof(); q.Next())
        FCommissions.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), QString()});
    q.Close();
    TIBSQL d;
    d.SetDatabase(FDatabase);
    d.SetTransaction(FTransaction);
    // A second pass with a query of its own, after the list has been read in full; the description
    // was left empty in the first.
    for (TSalesmanCommission& c : FCommissions)
        c.Description = FComDesc.GetDescription(d, c.ComissionID).left(200);
    SetRelationID(QString::number(salesmanID));
    // The state before editing, kept for the audit trail. Two names of 30 characters with the
    // comma and space make 62, so the text is cut to 60.
    FAudit.SetOldDescription(QString(s.LastName + QStringLiteral(", ") + s.FirstName).left(60));
}

void TdmSalesman::Change(const std::function<void(TSalesmanRecord&)>& change)
{
    // The change is made on a copy. If the caller's function or a check raises, the record and
    // FModified stay as they were.
    TSalesmanRecord s = FSalesman;
    change(s);
    CheckRejectedChars(s.FirstName, SALESMAN.Text());
    CheckRejectedChars(s.LastName, SALESMAN.Text());
    // The names are cut at once to the width they are saved with, so the record in memory shows
    // what will be stored. The other texts are cut only in SaveSalesman.
    s.FirstName = s.FirstName.left(30);
    s.LastName = s.LastName.left(30);
    FSalesman = s;
    FModified = true;
}

void TdmSalesman::CheckName(const QString& name)
{
    CheckRejectedChars(name, SALESMAN.Text());
}

// Adds to the list in memory only; the row is written by SaveSalesman.
void TdmSalesman::AddCommission(const QString& text)
{
    const QString code = text.trimmed();
    if (code.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {CODE.Text()}));
    TIBSQL& q = Sql();
    // The aggregate gives one row even when no code matches, and coalesce turns that into 0 for
    // "unknown". Letter case is ignored, and if several codes differ only in case the highest ID
    // is taken.
    const int id = SelectInteger(q, QStringLiteral("select coalesce(max(COMISSIONID), 0) from COMISSIONRANGE where "
                                                   "upper(CODE) = upper(?)"),
                                 {code});
    if (id == 0) {
        // The company's own refusal of an unknown commission code.
        ValidateCommissionCode(q, code);
        // Reached if the check above lets the code pass, so an ID of 0 never gets into the list.
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {CODE.Text()}));
    }
    // Compared by ID and not by text, so "a1" is refused when "A1" is already in the list.
    for (const TSalesmanCommission& c : FCommissions)
        if (c.ComissionID == id)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {code}));
    TIBSQL d;
    d.SetDatabase(FDatabase);
    d.SetTransaction(FTransaction);
    // The code is read back from the table, so the list shows it as stored and not as typed.
    FCommissions.push_back({id, SelectText(q, QStringLiteral("select CODE from COMISSIONRANGE where COMISSIONID = ?"), {id}),
                            FComDesc.GetDescription(d, id).left(200)});
    FModified = true;
}

void TdmSalesman::DeleteCommission(int i)
{
    // An index outside the list is ignored and does not mark the record as modified.
    if (i < 0 || i >= int(FCommissions.size()))
        return;
    FCommissions.erase(FCommissions.begin() + i);
    FModified = true;
}

bool TdmSalesman::SaveSalesman()
{
    // False means there was nothing to write. A new record goes on even when unmodified, and is
    // then refused below for its empty name.
    if (!FModified && !FNew)
        return false;
    TSalesmanRecord& s = FSalesman;
    // One of the two names is enough. The focus callback runs before the exception, so the field
    // is already chosen when the message appears.
    if (s.FirstName.trimmed().isEmpty() && s.LastName.trimmed().isEmpty()) {
        if (OnSetFocusSalesmanName)
            OnSetFocusSalesmanName();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {SALESMAN_NAME.Text()}));
    }
    TIBSQL& q = Sql();
    StartTransactionIfIdle(*FTransaction);
    // Null and empty names are treated alike, and the salesman's own ID is left out so that saving
    // him unchanged does not clash with himself.
    if (SelectExists(q, QStringLiteral("select 1 from SALESMAN where SALESMANID <> ? and upper(coalesce(FIRSTNAME, '')) = "
                                       "upper(?) and upper(coalesce(LASTNAME, '')) = upper(?)"),
                     {s.SalesmanID, s.FirstName.trimmed(), s.LastName.trimmed()})) {
        if (OnSetFocusSalesmanName)
            OnSetFocusSalesmanName();
        throw Exception(Format(ALREADY_EXISTS.Text(), {SALESMAN_NAME.Text()}));
    }
    // The work in the savepoint may fill in the branch and the transaction ID. When it fails they
    // must go back to their old values: a retry that found a TransactionID above 0 would skip
    // AddTransactionHistory and point to an entry that was undone.
    const TSalesmanRecord before = s;
    try {
        RunInSavepoint(q, [&] {
            // The branch is settled first because the history entry below is made with it. Without
            // company data it stays as it is and is stored as null.
            if (FNew && s.BranchCodeID <= 0)
                if (const TCompanyData* company = GetCompanyData())
                    s.BranchCodeID = company->NativeBranchCodeID;
            if (FNew && s.TransactionID <= 0)
                s.TransactionID = AddTransactionHistory(q, 30, s.BranchCodeID, FUserID);
            // Trimmed before it is cut, so leading blanks do not use up the width.
            const auto text = [](const QString& t, int width) { return QVariant(t.trimmed().left(width)); };
            // One list of 17 values serves both statements. SALESMANID stands last because the
            // update needs it in its where clause, and the insert names its columns in the same
            // order.
            const QVariantList values{text(s.LastName, 30),  text(s.FirstName, 30),  text(s.JobTitle, 40),
                                      text(s.BusinessPhone, 20), text(s.BusinessPhoneExt, 10), text(s.BusinessPhone2, 20),
                                      text(s.BusinessPhone2Ext, 10), text(s.HomePhone, 20), text(s.Fax, 20),
                                      text(s.Cellular, 20), text(s.Pager, 20), text(s.Email, 60), text(s.Notes, 240),
                                      s.Suspended ? 1 : 0, s.TransactionID > 0 ? QVariant(s.TransactionID) : QVariant(),
                                      s.BranchCodeID > 0 ? QVariant(s.BranchCodeID) : QVariant(), s.SalesmanID};
            ExecSQLValues(q, FNew ? QStringLiteral("insert into SALESMAN (LASTNAME, FIRSTNAME, JOBTITLE, BUSINESSPHONE, "
                                                   "BUSINESSPHONEEXT, BUSINESSPHONE2, BUSINESSPHONE2EXT, HOMEPHONE, FAX, "
                                                   "CELLULAR, PAGER, EMAIL, NOTES, SUSPENDED, TRANSACTIONID, BRANCHCODEID, "
                                                   "SALESMANID) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  : QStringLiteral("update SALESMAN set LASTNAME = ?, FIRSTNAME = ?, JOBTITLE = ?, "
                                                   "BUSINESSPHONE = ?, BUSINESSPHONEEXT = ?, BUSINESSPHONE2 = ?, "
                                                   "BUSINESSPHONE2EXT = ?, HOMEPHONE = ?, FAX = ?, CELLULAR = ?, PAGER = ?, "
                                                   "EMAIL = ?, NOTES = ?, SUSPENDED = ?, TRANSACTIONID = ?, BRANCHCODEID = ? "
                                                   "where SALESMANID = ?"),
                          values);
            // The commissions are replaced as a whole, which covers added and removed ones alike.
            // They are written after the salesman's own row, which a new salesman does not have
            // before.
            ExecSQLValues(q, QStringLiteral("delete from SALESMANCOMISSION where SALESMANID = ?"), {s.SalesmanID});
            for (const TSalesmanCommission& c : FCommissions)
                ExecSQLValues(q, QStringLiteral("insert into SALESMANCOMISSION (SALESMANID, COMISSIONID) values (?, ?)"),
                              {s.SalesmanID, c.ComissionID});
            q.Close();
            FAudit.SetNewDescription(QString(s.LastName.trimmed() + QStringLiteral(", ") + s.FirstName.trimmed()).left(60));
            // Written inside the savepoint, so a save that fails leaves no audit entry. A record
            // without a transaction ID passes -1.
            if (TPostAudit::IsAuditTriggerActive(q))
                FAudit.WriteAuditTrail(q, FNew ? TPostAudit::amNew : TPostAudit::amEdit,
                                       s.TransactionID > 0 ? s.TransactionID : -1);
        });
    } catch (const std::exception& e) {
        q.Close();
        s = before;
        // Another salesman has the name in some letter case: stored, or being stored by another
        // clerk right now (the database's index on the name in capitals holds both back).
        const QString text = QString::fromUtf8(e.what());
        // The earlier check cannot see a name another clerk has not committed yet, so the
        // database's refusal is recognised by the index name in its message and given the same
        // wording. Other errors go on unchanged.
        if (text.contains(QLatin1String("XAKSALESMANNAMEKEY"), Qt::CaseInsensitive) ||
            text.contains(QLatin1String("XAKSALESMANNAME"), Qt::CaseInsensitive)) {
            if (OnSetFocusSalesmanName)
                OnSetFocusSalesmanName();
            throw Exception(Format(ALREADY_EXISTS.Text(), {SALESMAN_NAME.Text()}));
        }
        throw;
    }
    // For a new salesman this is the first time the relation gets an ID; OpenSalesman left it
    // empty.
    SetRelationID(QString::number(s.SalesmanID));
    if (FReplyWindow && FReplyMessage)
        PostMessage(FReplyWindow, FReplyMessage, 0, LPARAM(s.SalesmanID));
    // From here on a further save updates the row instead of inserting it again.
    FNew = false;
    FModified = false;
    FSavedUncommitted = true;
    return true;
}

void TdmSalesman::SaveAndCommitSalesman()
{
    // A save written earlier and not yet committed is committed now too.
    if (!SaveSalesman() && !FSavedUncommitted)
        return;
    FSQL->Close();
    CommitOrRollBack(*FTransaction, nullptr, [] {});
    FSavedUncommitted = false;
    // A new transaction is begun at once so that reading can go on after the commit.
    StartTransactionIfIdle(*FTransaction);
}

// Names, branch and transaction ID are read from the stored row and not from FSalesman, so the
// salesman need not be open. They are needed after the row is gone, for the audit and the delete
// history.
void TdmSalesman::DeleteSalesman(int salesmanID)
{
    TIBSQL& q = Sql();
    StartTransactionIfIdle(*FTransaction);
    ExecSQLValues(q, QStringLiteral("select FIRSTNAME, LASTNAME, TRANSACTIONID, BRANCHCODEID from SALESMAN where "
                                    "SALESMANID = ?"),
                  {salesmanID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const QString first = q.Fields(0).AsString(), last = q.Fields(1).AsString();
    const int transactionID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const int branch = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    const QString name = last + QLatin1Char(' ') + first;
    // The tables that may refer to a salesman, each with its refusal text. The customer text gets
    // the first name alone, the others last name and first name.
    const struct {
        const char* Table;
        TResString* Message;
        bool FirstNameOnly;
    } uses[] = {{"QUOTATION", &QUOTATION_EXISTS, false},
                {"ARINV", &INVOICE_EXISTS, false},
                {"SO", &ORDER_EXISTS, false},
                {"ARREFUND", &RETURN_EXISTS, false},
                {"PERSONDATA", &CUSTOMER_EXISTS, true}};
    // The first table with a matching row refuses the deletion, before anything is changed. A
    // table name cannot be a parameter, so it is put into the statement from the list above, while
    // the ID is passed as one.
    for (const auto& u : uses)
        if (SelectExists(q, QStringLiteral("select 1 from %1 where SALESMANID = ?").arg(QLatin1String(u.Table)), {salesmanID}))
            throw Exception(Format(u.Message->Text(), {u.FirstNameOnly ? first : name}));
    try {
        RunInSavepoint(q, [&] {
            // The commission rows go first because they refer to the salesman by ID.
            ExecSQLValues(q, QStringLiteral("delete from SALESMANCOMISSION where SALESMANID = ?"), {salesmanID});
            ExecSQLValues(q, QStringLiteral("delete from SALESMAN where SALESMANID = ?"), {salesmanID});
            q.Close();
            FAudit.SetOldDescription(QString(last + QStringLiteral(", ") + first).left(60));
            if (TPostAudit::IsAuditTriggerActive(q))
                FAudit.WriteAuditTrail(q, TPostAudit::amDelete, -1);
            AddDeleteHistory(q, 30, branch, first + QLatin1Char(' ') + last, FUserID, transactionID);
            q.Close();
        });
        CommitOrRollBack(*FTransaction, nullptr, [] {});
    } catch (...) {
        q.Close();
        // A failure rolls back the whole transaction, not just the savepoint, and starts a new one
        // before the error goes on, so the module stays usable.
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransactionIfIdle(*FTransaction);
        throw;
    }
    StartTransactionIfIdle(*FTransaction);
}

std::vector<TSalesmanRecord> TdmSalesman::List(int suspendedFilter)
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = Sql();
    // 2 lists all salesmen, 1 the suspended ones and any other value those not suspended, where a
    // null SUSPENDED counts as not suspended.
    const QString where = suspendedFilter == 2 ? QString()
                                               : QStringLiteral("where coalesce(SUSPENDED, 0) = %1").arg(suspendedFilter == 1 ? 1 : 0);
    ExecSQLValues(q, QStringLiteral("select SALESMANID, FIRSTNAME, LASTNAME, SUSPENDED, JOBTITLE from SALESMAN %1 order by "
                                    "FIRSTNAME, LASTNAME").arg(where));
    std::vector<TSalesmanRecord> out;
    for (; !q.Eof(); q.Next()) {
        // Only these five fields are filled. The rest keep their defaults, so a record from this
        // list is for display and choice; editing starts from OpenSalesman.
        TSalesmanRecord s;
        s.SalesmanID = q.Fields(0).AsInteger();
        s.FirstName = q.Fields(1).AsString();
        s.LastName = q.Fields(2).AsString();
        s.Suspended = !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1;
        s.JobTitle = q.Fields(4).AsString();
        out.push_back(s);
    }
    q.Close();
    return out;
}
