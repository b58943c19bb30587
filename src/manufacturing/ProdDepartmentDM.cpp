/*
 * Defines the production department record on the shared master-data module and keeps its name
 * unique. The constructor sets up fields, statements and events, and SetupDataSets binds them and
 * chooses audit, posting and rights. Uniqueness is guarded twice: BeforePost looks for the name
 * with a query, and OnPostError translates the index violation when the database refuses the row.
 * Both ways lead the user back to the name with the same message.
 */
#include "manufacturing/ProdDepartmentDM.h"

#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

TdmProdDepartment::TdmProdDepartment(const TDMPrerequisite& prerequisite)
    : TManufactureMasterDM(WithCompanyDatabase(prerequisite), QStringLiteral("PRODDEPARTMENTID"),
                           QStringLiteral("select ProdDepartmentID from GetProdDepartmentID"))
{
    tblMaster.SetName(QStringLiteral("tblProdDepartment"));
    tblMaster.AddField<TIntegerField>(QStringLiteral("PRODDEPARTMENTID"));
    tblMaster.AddField<TStringField>(QStringLiteral("PRODDEPARTMENTNAME"), 20);
    tblMaster.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 240);
    const QString select = QStringLiteral("select PRODDEPARTMENTID, PRODDEPARTMENTNAME, DESCRIPTION from ProdDepartment "
                                          "where ProdDepartmentID = :PRODDEPARTMENTID");
    tblMaster.SetSelectSQL(select);
    tblMaster.SetRefreshSQL(select);
    tblMaster.SetInsertSQL(QStringLiteral("insert into ProdDepartment (PRODDEPARTMENTID, PRODDEPARTMENTNAME, DESCRIPTION) "
                                          "values (:PRODDEPARTMENTID, :PRODDEPARTMENTNAME, :DESCRIPTION)"));
    tblMaster.SetModifySQL(QStringLiteral("update ProdDepartment set PRODDEPARTMENTNAME = :PRODDEPARTMENTNAME, "
                                          "DESCRIPTION = :DESCRIPTION where ProdDepartmentID = :OLD_PRODDEPARTMENTID"));
    tblMaster.OnNewRecord = [this](TDataSet*) {
        tblMaster.FieldByName(QStringLiteral("PRODDEPARTMENTID"))->SetAsInteger(GetNewID());
    };
    tblMaster.BeforePost = [this](TDataSet*) {
        RequireFilled("PRODDEPARTMENTNAME", PRS::STR_PRODDEPARTMENTNAME.Text(), OnProdDepartmentNameFocus);
        // The name is unique: told before the post, also when another user's department of that
        // name is not committed yet (the unique index then refuses the post below).
        TIBSQL& q = GetMiscSQL();
        // Case is ignored, so "cutting" collides with "Cutting". The record's own key is left out,
        // as otherwise saving an existing department under its unchanged name would find itself.
        q.SetSQLText(QStringLiteral("select 1 from ProdDepartment where upper(ProdDepartmentName) = upper(:NAME) and "
                                    "ProdDepartmentID <> :ID"));
        q.ParamByName(QStringLiteral("NAME")).SetAsString(Text("PRODDEPARTMENTNAME").trimmed());
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(CurrentDocumentKey());
        q.ExecQuery();
        // The result is taken before the query is closed, since Eof has to be read while the row
        // is still there.
        const bool taken = !q.Eof();
        q.Close();
        if (taken) {
            if (OnProdDepartmentNameFocus)
                OnProdDepartmentNameFocus(this);
            // An exception thrown before the post keeps the record from being written.
            throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {Text("PRODDEPARTMENTNAME")}));
        }
    };
    tblMaster.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) {
        // Only an error that names this index is turned into the duplicate-name message; any other
        // leaves with action unchanged and keeps its own text.
        if (!e.Message().contains(QStringLiteral("XAK1PRODDEPARTMENT"), Qt::CaseInsensitive))
            return;
        if (OnProdDepartmentNameFocus)
            OnProdDepartmentNameFocus(this);
        action = TDataAction::daAbort;
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {Text("PRODDEPARTMENTNAME")}));
    };
}

// No numbering class is set here, because a department has no number and its name is typed by the
// user.
void TdmProdDepartment::SetupDataSets()
{
    BindMaster();
    // The name is what the audit trail and the messages know a department by.
    NumberField = tblMaster.FieldByName(QStringLiteral("PRODDEPARTMENTNAME"));
    SetAuditClass<TPostAudit_ProdDepartment>();
    SetPosterClass<TPost_ProductionDepartment>();
    ReadRights(QStringLiteral("PORDERC"), QStringLiteral("PORDERE"));
    HookDataSetEvents();
}

// A new department is titled with the fixed text in angle brackets, an existing one with its label
// and name.
QString TdmProdDepartment::Caption(bool isNew) const
{
    if (isNew)
        return QStringLiteral("<%1>").arg(PRS::STR_NEWPRODDEPARTMENT.Text());
    return Format(QStringLiteral("%s %s"), {PRS::STR_PRODDEPARTMENT.Text(), Text("PRODDEPARTMENTNAME")});
}
