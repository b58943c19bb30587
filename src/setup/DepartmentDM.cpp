#include "setup/DepartmentDM.h"

#include "core/ActivityNumber.h"
#include "core/IndentUpdate.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/JVsFormDM.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace {
const QString Order = QStringLiteral("order by PARENT_DEPTNO, DEPTNO_INDENT, DEPTNO, DEPTNAME, DESCRIPTION");
QString DepartmentCaption() { return ProjectResourceString::O_Department.Text(); }
}

TdmDepartment::TdmDepartment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID,
                             int userID, int openMode)
    : TMasterRecordDM(owner, database, transaction, 0, 0, recordID, openMode, userID,
                      {QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"), QStringLiteral("DEPTNAME"),
                       QStringLiteral("select * from LIST_DEPARTMENT(:DEPTID)"), Order, Order, QStringLiteral("DEPTID"),
                       QStringLiteral("select DEPTID from Get_DeptID"), {QStringLiteral("DEPARTMENT")}, -1, false}),
      FTree(std::make_unique<TIndentUpdateDepartment>()), FNumbering(std::make_unique<TActivityNumber_Department>())
{
    SetAudit(std::make_unique<TPostAudit_Department>());
    DataSet()->BeforeInsert = [](TDataSet*) {
        const TUserPrivilage* rights = GetUserPrivilage();
        CheckCreateRight(rights && rights->DEPTC);
    };
    const TDataSetNotifyEvent baseAfterOpen = DataSet()->AfterOpen;
    DataSet()->AfterOpen = [this, baseAfterOpen](TDataSet* ds) {
        baseAfterOpen(ds);
        AfterOpenWork();
    };
}

TdmDepartment::~TdmDepartment() = default;

QString TdmDepartment::Number() const
{
    return Field(QStringLiteral("DEPTNO"))->AsString();
}

void TdmDepartment::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("DEPTID"))->SetRequired(true);
    TField* number = ds->AddField<TStringField>(QStringLiteral("DEPTNO"), 30);
    TField* name = ds->AddField<TStringField>(QStringLiteral("DEPTNAME"), 60);
    ds->AddField<TStringField>(QStringLiteral("DESCRIPTION"), 240);
    ds->AddField<TSmallintField>(QStringLiteral("SUSPENDED"));
    ds->AddField<TSmallintField>(QStringLiteral("ISSUBDEPT"));
    TField* parent = ds->AddField<TIntegerField>(QStringLiteral("SUBDEPTID"));
    ds->AddField<TStringField>(QStringLiteral("CONTACT_NAME"), 60);
    ds->AddField<TIntegerField>(QStringLiteral("INDENTLEVEL"));
    ds->AddField<TIntegerField>(QStringLiteral("PARENTDEPTID"));
    TField* parentNo = ds->AddField<TStringField>(QStringLiteral("SUBDEPTNO"), 30);
    ds->AddField<TIntegerField>(QStringLiteral("COUNTCHILD"));
    ds->AddField<TStringField>(QStringLiteral("STATUS"), 10, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("DEPTNOINDENT"), 50, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("DEPTNAMEINDENT"), 80, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("bHeader"), 1, TFieldKind::fkCalculated);
    ds->OnCalcFields = [this](TDataSet* d) {
        const QString indent(2 * d->FieldByName(QStringLiteral("INDENTLEVEL"))->AsInteger(), QLatin1Char(' '));
        d->FieldByName(QStringLiteral("STATUS"))
            ->SetAsString(d->FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1 ? ProjectResourceString::STR_Suspended.Text()
                                                                                        : ProjectResourceString::STR_Active.Text());
        d->FieldByName(QStringLiteral("DEPTNOINDENT"))->SetAsString(indent + d->FieldByName(QStringLiteral("DEPTNO"))->AsString());
        d->FieldByName(QStringLiteral("DEPTNAMEINDENT"))
            ->SetAsString(indent + d->FieldByName(QStringLiteral("DEPTNAME"))->AsString());
        if (OpenMode() == 2)
            d->FieldByName(QStringLiteral("bHeader"))
                ->SetAsString(d->FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() > 0 ? QStringLiteral("Y")
                                                                                           : QStringLiteral("N"));
    };
    number->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), SetupText::DEPT_NO.Text()); };
    name->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), SetupText::DEPT_NAME.Text()); };
    parentNo->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString().trimmed();
        if (value.isEmpty())
            return;
        const QString what = DepartmentCaption() + QLatin1Char(' ') + value;
        if (Exists(QStringLiteral("select DEPTID from CHILD_DEPARTMENT(%1, 0) where DEPTNO = %2")
                       .arg(CurrentKey())
                       .arg(QuotedSQLStr(value))))
            throw Exception(Format(SetupText::DEPT_SUB_OWN.Text(), {DepartmentCaption(), what}));
        if (!Exists(QStringLiteral("select DEPTID from DEPARTMENT where DEPTNO = %1").arg(QuotedSQLStr(value))))
            throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(), {what}));
    };
    parentNo->OnChange = [this](TField* f) { ParentNumberChanged(f); };
    parent->OnValidate = [this](TField*) {
        if (FSettingParent && DataSet()->State() == TDataSetState::dsEdit &&
            !FTree->LockTree(SQL(), QStringLiteral("DEPARTMENT"), CurrentKey(), QStringLiteral("SUBDEPTID"),
                             QStringLiteral("DEPTID")))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED_RELATED.Text());
    };
    const QStringList columns{QStringLiteral("DEPTID"),       QStringLiteral("DEPTNO"),      QStringLiteral("DEPTNAME"),
                              QStringLiteral("DESCRIPTION"),  QStringLiteral("SUSPENDED"),   QStringLiteral("ISSUBDEPT"),
                              QStringLiteral("SUBDEPTID"),    QStringLiteral("CONTACT_NAME"), QStringLiteral("INDENTLEVEL"),
                              QStringLiteral("PARENTDEPTID")};
    ds->SetRefreshSQL(QStringLiteral("select * from LIST_DEPARTMENT(:DEPTID)"));
    SetWriteStatements(columns, columns.mid(1));
}

void TdmDepartment::BuildListSelect(QStringList& select)
{
    if (FListCondition.isEmpty()) {
        TMasterRecordDM::BuildListSelect(select);
        return;
    }
    // The select, the condition, the order: a list's grid rewrites the order line, which stays
    // when the list is read again.
    QString order = Order;
    if (KeepListOrder)
        for (int i = select.size() - 1; i >= 1; --i)
            if (select[i].trimmed().startsWith(QLatin1String("order"), Qt::CaseInsensitive)) {
                order = select[i];
                break;
            }
    select = QStringList{Definition().SelectLine, FListCondition, order};
}

bool TdmDepartment::InsertOnOpen() const
{
    return OpenMode() == 0 && RecordID() < 0;
}

void TdmDepartment::AfterOpenWork()
{
    const int key = CurrentKey();
    FOldLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
    FOldParent = Field(QStringLiteral("SUBDEPTID"))->IsNull() ? -1 : Field(QStringLiteral("SUBDEPTID"))->AsInteger();
    if (OnSetEnabledOBBtn)
        OnSetEnabledOBBtn(this, IsLeaf());
    if (OnSetEnabledcbSubDept)
        OnSetEnabledcbSubDept(this, key == 0 || DataSet()->State() == TDataSetState::dsInsert ||
                                        Exists(QStringLiteral("select SUBDEPTID from DEPARTMENT where DEPTID=%1").arg(key)));
    if (OnSetEnabledSuspended)
        OnSetEnabledSuspended(
            this, !Exists(QStringLiteral("select first 1 1 from DEPARTMENT where SUBDEPTID = %1 and SUSPENDED = 0").arg(key)));
}

bool TdmDepartment::IsLeaf()
{
    const int key = CurrentKey();
    return key == 0 || !Exists(QStringLiteral("select first 1 1 from DEPARTMENT where SUBDEPTID = %1").arg(key));
}

void TdmDepartment::SetNewRecordDefaults()
{
    const int key = CurrentKey();
    QString number = FNumbering->GetNextNumber(&SQL());
    while (!number.isEmpty() &&
           FTree->IsCodeUsedByOther(SQL(), QStringLiteral("DEPARTMENT"), key, number, QStringLiteral("DEPTNO"),
                                    QStringLiteral("DEPTID"))) {
        FNumbering->SaveNextNumber(&SQL(), number, true);
        number = FNumbering->GetNextNumber(&SQL());
    }
    Field(QStringLiteral("DEPTNO"))->SetAsString(number);
    Field(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    Field(QStringLiteral("ISSUBDEPT"))->SetAsInteger(0);
    Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(0);
    Field(QStringLiteral("PARENTDEPTID"))->SetAsInteger(key);
    FOldParent = -1;
    FOldLevel = 0;
    FOldNumber.clear();
}

void TdmDepartment::BeforeEditWork()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!(rights && rights->DEPTE))
        throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
    if (!FTree->LockRecord(SQL(), QStringLiteral("DEPARTMENT"), CurrentKey(), QStringLiteral("DEPTID")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    FOldParent = Field(QStringLiteral("SUBDEPTID"))->IsNull() ? -1 : Field(QStringLiteral("SUBDEPTID"))->AsInteger();
    FOldLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
    FOldNumber = Number();
}

void TdmDepartment::ParentNumberChanged(TField* f)
{
    const QString value = f->AsString().trimmed();
    int parentID = 0;
    if (!value.isEmpty()) {
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral(
            "select DEPTID from DEPARTMENT where DEPTNO = :DEPTNO and SUSPENDED = 0 and DEPTID <> :ID and "
            "(PARENTDEPTID <> :TOP or INDENTLEVEL <= :LVL)"));
        q.ParamByName(QStringLiteral("DEPTNO")).SetAsString(value);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(CurrentKey());
        q.ParamByName(QStringLiteral("TOP")).SetAsInteger(Field(QStringLiteral("PARENTDEPTID"))->AsInteger());
        q.ParamByName(QStringLiteral("LVL")).SetAsInteger(Field(QStringLiteral("INDENTLEVEL"))->AsInteger());
        q.ExecQuery();
        if (!q.Eof())
            parentID = q.Fields(0).AsInteger();
        q.Close();
    }
    FSettingParent = true;
    try {
        if (parentID > 0) {
            Field(QStringLiteral("SUBDEPTID"))->SetAsInteger(parentID);
            Field(QStringLiteral("ISSUBDEPT"))->SetAsInteger(1);
        } else {
            Field(QStringLiteral("SUBDEPTID"))->Clear();
            Field(QStringLiteral("ISSUBDEPT"))->SetAsInteger(0);
        }
    } catch (...) {
        FSettingParent = false;
        throw;
    }
    FSettingParent = false;
}

void TdmDepartment::SetParent(int id, const QString& number)
{
    if (DataSet()->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
    Field(QStringLiteral("SUBDEPTNO"))->SetAsString(number);
    FSettingParent = true;
    try {
        Field(QStringLiteral("SUBDEPTID"))->SetAsInteger(id);
        Field(QStringLiteral("ISSUBDEPT"))->SetAsInteger(1);
    } catch (...) {
        FSettingParent = false;
        throw;
    }
    FSettingParent = false;
}

void TdmDepartment::SaveRolledBack()
{
    // The header made for the parent is gone with the savepoint: the record goes back under
    // the parent itself, as the clerk chose it.
    if (!FHeaderMade)
        return;
    FHeaderMade = false;
    if (!Editing())
        return;  // a post that went through is put back whole from the record set aside
    FSettingParent = true;
    Field(QStringLiteral("SUBDEPTID"))->SetValue(FParentBeforeHeader);
    FSettingParent = false;
    Field(QStringLiteral("PARENTDEPTID"))->SetValue(FTopBeforeHeader);
}

void TdmDepartment::CheckBeforePost()
{
    FHeaderMade = false;
    if (Number().trimmed().isEmpty()) {
        if (OnDeptNoSetFocus)
            OnDeptNoSetFocus(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {SetupText::DEPT_NO.Text()}));
    }
    if (Field(QStringLiteral("DEPTNAME"))->AsString().trimmed().isEmpty()) {
        if (OnDeptNameSetFocusQS)
            OnDeptNameSetFocusQS(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {SetupText::DEPT_NAME.Text()}));
    }
    TField* parent = Field(QStringLiteral("SUBDEPTID"));
    if (Field(QStringLiteral("ISSUBDEPT"))->AsInteger() == 0)
        parent->Clear();
    const int key = CurrentKey();
    if (parent->IsNull()) {
        Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(0);
        Field(QStringLiteral("PARENTDEPTID"))->SetAsInteger(key);
        return;
    }
    const int parentID = parent->AsInteger();
    ExecSQLText(SQL(), QStringLiteral("select IndentLevel, ParentDeptID from DEPARTMENT where DEPTID = %1").arg(parentID));
    if (SQL().Eof()) {
        // The parent chosen was deleted by another user meanwhile: the department would hang
        // under a row that is no longer in the tree.
        SQL().Close();
        throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(),
                               {DepartmentCaption() + QLatin1Char(' ') + Field(QStringLiteral("SUBDEPTNO"))->AsString()}));
    }
    const int level = SQL().Fields(0).AsInteger();
    const int top = SQL().Fields(1).AsInteger();
    SQL().Close();
    Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(level + 1);
    Field(QStringLiteral("PARENTDEPTID"))->SetAsInteger(top);
    if (Exists(QStringLiteral("select first 1 1 from GLHIST where DEPTID = %1").arg(parentID)) ||
        Exists(QStringLiteral("select first 1 1 from PODET where DEPTID = %1").arg(parentID)))
        ConvertParentToHeader(parentID);
}

void TdmDepartment::ConvertParentToHeader(int parentID)
{
    ExecSQLText(SQL(), QStringLiteral("select DEPTNO, DEPTNAME, DESCRIPTION, CONTACT_NAME, SUBDEPTID, PARENTDEPTID, "
                                      "ISSUBDEPT, INDENTLEVEL, ISROOT from DEPARTMENT where DEPTID = %1")
                           .arg(parentID));
    if (SQL().Eof()) {
        SQL().Close();
        return;
    }
    const QString number = SQL().Fields(0).AsString();
    const Variant name = SQL().Fields(1).AsVariant(), description = SQL().Fields(2).AsVariant(),
                  contact = SQL().Fields(3).AsVariant(), grandParent = SQL().Fields(4).AsVariant(),
                  isSub = SQL().Fields(6).AsVariant(), isRoot = SQL().Fields(8).AsVariant();
    const int top = SQL().Fields(5).AsInteger();
    const int level = SQL().Fields(7).AsInteger();
    SQL().Close();
    int k = 1;
    while (FTree->IsCodeUsedByOther(SQL(), QStringLiteral("DEPARTMENT"), parentID, number + QStringLiteral(".%1").arg(k),
                                    QStringLiteral("DEPTNO"), QStringLiteral("DEPTID")) ||
           number + QStringLiteral(".%1").arg(k) == Number())
        ++k;
    const QString moved = number + QStringLiteral(".%1").arg(k);
    if (!OnDeptNoSetFocus)
        FNumbering->OnParentChange = nullptr;
    if (!FNumbering->ConfirmParentChange(number, moved)) {
        if (OnDeptNoSetFocus)
            OnDeptNoSetFocus(this);
        Abort();
    }
    TIBSQL& q = SQL();
    q.Close();
    q.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTNO = :NO where DEPTID = :ID"));
    q.ParamByName(QStringLiteral("NO")).SetAsString(moved);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(parentID);
    q.ExecQuery();
    const int header = SelectInt(QStringLiteral("select DEPTID from Get_DeptID"));
    const int headerTop = top == parentID ? header : top;
    q.Close();
    q.SetSQLText(QStringLiteral(
        "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, DESCRIPTION, CONTACT_NAME, SUBDEPTID, INDENTLEVEL, "
        "PARENTDEPTID, SUSPENDED, ISSUBDEPT, ISROOT) values (:ID, :NO, :NAME, :DESCR, :CONTACT, :SUB, :LVL, :TOP, 0, "
        ":ISSUB, :ISROOT)"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(header);
    q.ParamByName(QStringLiteral("NO")).SetAsString(number);
    q.ParamByName(QStringLiteral("NAME")).SetAsVariant(name);
    q.ParamByName(QStringLiteral("DESCR")).SetAsVariant(description);
    q.ParamByName(QStringLiteral("CONTACT")).SetAsVariant(contact);
    q.ParamByName(QStringLiteral("SUB")).SetAsVariant(grandParent);
    q.ParamByName(QStringLiteral("LVL")).SetAsInteger(level);
    q.ParamByName(QStringLiteral("TOP")).SetAsInteger(headerTop);
    q.ParamByName(QStringLiteral("ISSUB")).SetAsVariant(isSub);
    q.ParamByName(QStringLiteral("ISROOT")).SetAsVariant(isRoot);
    q.ExecQuery();
    q.Close();
    Exec(QStringLiteral("update DEPARTMENT set ISSUBDEPT = 1, SUBDEPTID = %1, PARENTDEPTID = %2, INDENTLEVEL = %3 "
                        "where DEPTID = %4")
             .arg(header)
             .arg(headerTop)
             .arg(level + 1)
             .arg(parentID));
    FParentBeforeHeader = Field(QStringLiteral("SUBDEPTID"))->Value();
    FTopBeforeHeader = Field(QStringLiteral("PARENTDEPTID"))->Value();
    FHeaderMade = true;
    FSettingParent = true;
    Field(QStringLiteral("SUBDEPTID"))->SetAsInteger(header);
    FSettingParent = false;
    Field(QStringLiteral("PARENTDEPTID"))->SetAsInteger(headerTop);
}

void TdmDepartment::AfterPostWork(bool inserting)
{
    const int key = CurrentKey();
    const int newLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
    const int newParent = Field(QStringLiteral("SUBDEPTID"))->IsNull() ? -1 : Field(QStringLiteral("SUBDEPTID"))->AsInteger();
    if (!inserting && newParent != FOldParent)
        FTree->ChangeParent(SQL(), QStringLiteral("DEPARTMENT"), QStringLiteral("INDENTLEVEL"), QStringLiteral("DEPTID"),
                            QStringLiteral("SUBDEPTID"), QStringLiteral("PARENTDEPTID"),
                            Field(QStringLiteral("PARENTDEPTID"))->AsInteger(), newParent, key, newLevel - FOldLevel);
    if (inserting)
        FNumbering->SaveNextNumber(&SQL(), Number(), true);
    try {
        EnableCompanyFeatureFlag(SQL(), 9);
    } catch (const std::exception&) {
        // the switch is a convenience; the department is saved without it
    }
    FOldParent = newParent;
    FOldLevel = newLevel;
}

void TdmDepartment::Saved(bool /*inserting*/)
{
    const bool headerMade = FHeaderMade;
    FHeaderMade = false;
    if (OpenMode() != 2)
        return;
    // The quick setup's list shows the tree as the save left it: the header made for the parent
    // and the parent renumbered one level down under it, the parent's header mark, the parent's
    // number on the rows of a department's sub-departments. A row shown as it was before would
    // write its old number and place back when the clerk next changes it.
    if (!headerMade && Field(QStringLiteral("SUBDEPTID"))->IsNull() && IsLeaf())
        return;
    RefreshKeepPosition();
    if (OnRefresh)
        OnRefresh(this);
}

void TdmDepartment::SaveDepartment()
{
    if (!SaveRecord())
        return;
    if (OnSetHandleForm)
        OnSetHandleForm(this, CurrentKey());
    if (OnSounding)
        OnSounding(this);
}

QString TdmDepartment::ConfirmDelText() const
{
    return SetupText::DEPT_NO.Text() + QLatin1Char(' ') + Number();
}

QString TdmDepartment::AuditNumber() const
{
    return Number();
}

QString TdmDepartment::DuplicateMessage() const
{
    return Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {SetupText::DEPT_NO.Text() + QLatin1Char(' ') + Number()});
}

QString TdmDepartment::DeleteErrorMessage(const EDatabaseError& error) const
{
    // Rows of other tables that still point at the department (journal lines and the like).
    if (!IsForeignKeyViolation(error))
        return {};
    return Format(SetupText::DEPT_CANNOT_DELETE.Text(), {Number()}) + QLatin1Char(' ') +
           ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text();
}

void TdmDepartment::CheckBeforeDelete()
{
    const int key = CurrentKey();
    if (!FTree->LockRecord(SQL(), QStringLiteral("DEPARTMENT"), key, QStringLiteral("DEPTID")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    CheckDeptProjectDeletable(SQL(), key, false);
    const QString cannot = Format(SetupText::DEPT_CANNOT_DELETE.Text(), {Number()}) + QLatin1Char(' ');
    if (Exists(QStringLiteral("select first 1 1 from DEPARTMENT where SUBDEPTID = %1").arg(key)))
        throw Exception(cannot + Format(SetupText::DEPT_IS_PARENT.Text(), {Number(), DepartmentCaption()}));
    // The department's opening balance goes with it: its voucher, postings and all, through the
    // voucher list's own deletion, in this delete's transaction (a later failure undoes it).
    const int openingVoucher =
        SelectInteger(SQL(), QStringLiteral("select first 1 JVID from DEPTPROJECTOB where DEPTID = ?"), {key});
    if (openingVoucher > 0) {
        TdmJVs vouchers(nullptr, WorkTransaction(), 1, UserID(), Database());
        vouchers.IsRegisterEvent = false;
        vouchers.SetCondition(QStringLiteral("JVID = %1").arg(openingVoucher));
        vouchers.AttachDatabase();
        if (!vouchers.DeleteVoucher(openingVoucher))
            throw Exception(cannot + ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text());
    }
    ExecSQLValues(SQL(), QStringLiteral("delete from DEPARTMENTBUDGET where DEPTID = ?"), {key});
    ExecSQLValues(SQL(), QStringLiteral("delete from EXIMPREFDEPARTMENT where DEPTID = ?"), {key});
}

bool TdmDepartment::RefreshOnEvent(const QString& eventName) const
{
    (void)eventName;
    return WorkTransaction()->InTransaction();
}

void TdmDepartment::EventRefresh()
{
    if (OnSetEnabledOBBtn && DataSet()->Active())
        OnSetEnabledOBBtn(this, IsLeaf());
    if (ListMode()) {
        RefreshKeepPosition();
        if (OnRefresh)
            OnRefresh(this);
    }
}

void TdmDepartment::EventWhileEditing()
{
    if (OnSetEnabledOBBtn)
        OnSetEnabledOBBtn(this, IsLeaf());
    // A parent chosen on the open card that another user deleted meanwhile is taken away, with
    // the number shown for it.
    ClearMissingLookupRow(SQL(), *DataSet(), *Field(QStringLiteral("SUBDEPTID")), Field(QStringLiteral("SUBDEPTNO")), 0,
                          QString(), QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"));
}
