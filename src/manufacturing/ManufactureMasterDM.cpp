/*
 * Opens, inserts and saves a single row through tblMaster and reports the result to its owner.
 * BindMaster has to run before OpenDocument, since it gives the dataset its database and
 * transaction. A save goes through the base's SaveData, and the owner hears of it afterwards.
 */
#include "manufacturing/ManufactureMasterDM.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

TDMPrerequisite TManufactureMasterDM::WithCompanyDatabase(TDMPrerequisite p)
{
    if (!p.Database)
        p.Database = GetIBDatabase();
    return p;
}

TManufactureMasterDM::TManufactureMasterDM(const TDMPrerequisite& prerequisite, const QString& keyField,
                                           const QString& newIDSQL)
    : TManufactureDM(prerequisite), FKeyField(keyField), FNewIDSQL(newIDSQL)
{
}

// The pending edit is cancelled and the dataset closed before the transaction they use is rolled
// back. Failures are swallowed because a destructor must not throw.
TManufactureMasterDM::~TManufactureMasterDM()
{
    try {
        if (tblMaster.State() == TDataSetState::dsEdit || tblMaster.State() == TDataSetState::dsInsert)
            tblMaster.Cancel();
        tblMaster.Close();
        RollbackDocument();
    } catch (...) {
    }
}

int TManufactureMasterDM::GetNewID()
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(FNewIDSQL);
    q.ExecQuery();
    const int id = q.Fields(0).AsInteger();
    q.Close();
    return id;
}

void TManufactureMasterDM::BindMaster()
{
    // Comes first, because the dataset is given the working transaction just below.
    BindTransaction();
    tblMaster.SetDatabase(Database());
    tblMaster.SetTransaction(ActiveTransaction());
    MasterDataSet = &tblMaster;
    IDField = tblMaster.FieldByName(FKeyField);
}

// An id of -1 means a new row: the select still opens the dataset, and the insert follows on it.
void TManufactureMasterDM::OpenDocument(int id)
{
    tblMaster.Close();
    tblMaster.ParamByName(FKeyField).SetAsInteger(id);
    tblMaster.Open();
    if (id == -1)
        tblMaster.Insert();
    if (OnSetCaption)
        OnSetCaption(this, Caption(id == -1));
}

bool TManufactureMasterDM::PostPendingEdits()
{
    TManufactureDM::PostPendingEdits();
    PostMaster();
    // Always a save: a record posted earlier without its commit is committed now too.
    return true;
}

void TManufactureMasterDM::SaveData(bool commit)
{
    TManufactureDM::SaveData(commit);
    // Reached only when the base's save did not throw, so a failure that leaves it as an exception
    // is not announced.
    if (OnAfterPosting)
        OnAfterPosting(this, CurrentDocumentKey());
}

QString TManufactureMasterDM::Text(const char* field) const
{
    return tblMaster.FieldByName(QString::fromLatin1(field))->AsString();
}

// Text of blanks alone counts as empty. The focus moves before the throw, so the clerk is already
// on the field when the message comes.
void TManufactureMasterDM::RequireFilled(const char* field, const QString& caption, const TDMNotifyEvent& focus)
{
    if (!Text(field).trimmed().isEmpty())
        return;
    if (focus)
        focus(this);
    throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {caption}));
}
