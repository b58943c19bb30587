#include "model/objects/NvObjDepartment.h"
#include "model/objects/NvObjDefine.h"
#include "core/ProjectResourceString.h"

NV_IMPLEMENT_CLASS(TNvObjDepartment, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjDepartment>, {
    info.SetXMLName(QStringLiteral("DEPARTMENT")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("DEP"));
})
NV_IMPLEMENT_CLASS(TNvObjSimpleDepartment, &TNvObjDepartment::ClassInfo(), &NvFactory<TNvObjSimpleDepartment>, {})

void TNvObjDepartment::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("DEPARTMENT"));
    SetKeyField(QStringLiteral("DEPTID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&DeptNo, "DEPTNO", "Department No", 120},
                     {&DeptName, "DEPTNAME", "Department Name", 140},
                     {&SubDeptID, "SUBDEPTID", "Sub Department ID"},
                     {&IndentLevel, "INDENTLEVEL", "Indent Level"},
                     {&ParentDeptID, "PARENTDEPTID", "Parent Department ID"},
                     {&Suspended, "SUSPENDED", "Status"},
                     {&Description, "DESCRIPTION", "Description", 180},
                     {&IsSubDept, "ISSUBDEPT", "Is Sub Department"},
                     {&ContactName, "CONTACT_NAME", "Contact Name", 100}});
    // The root row of the department tree stays out of the pick lists.
    const QString notRoot = QStringLiteral("COALESCE(ISROOT,0)=0");
    NvSetListSource(DeptNo, QStringLiteral("DEPTNO"), QStringLiteral("DEPTNO"), QStringLiteral("DEPARTMENT"), notRoot);
    NvSetListSource(DeptName, QStringLiteral("DEPTNAME"), QStringLiteral("DEPTNAME"), QStringLiteral("DEPARTMENT"), notRoot);
    IndentLevel.SetVisible(false);
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {ProjectResourceString::STR_Active.Text(), ProjectResourceString::STR_Inactive.Text()});
    UniqueKeys().Add(&DeptNo);
}

void TNvObjDepartment::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "DEPTID"}, {&DeptNo, "DEPTNO", true}, {&DeptName, "DEPTNAME"}});
}

void TNvObjSimpleDepartment::DefineFields()
{
    TNvObjDepartment::DefineFields();
    NvClearCaptions({&SubDeptID, &IndentLevel, &ParentDeptID, &Suspended, &Description, &IsSubDept, &ContactName});
}
