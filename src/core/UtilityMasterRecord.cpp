/*
 * Answers whether warehouses, persons, projects and departments may be used or deleted, and keeps
 * small remembered values such as the last person and the last freight account. Most routines run
 * one or two short queries on the caller's statement, which replaces any result it held; the
 * warehouse suspension checks use a private statement, so the caller's result survives them. Flags
 * count as set only when they hold 1, which makes null the same as not set. Routines that read
 * several fields copy them before closing the statement or running the next query on it.
 */
#include "UtilityMasterRecord.h"

#include "PreferenceData.h"
#include "ProjectResourceString.h"
#include "UtilityLookup.h"
#include "UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QUuid>
#include <cstdlib>

namespace MasterRecordDetail {

// A statement of its own on the caller's database and transaction, freed on every path.
struct PrivateSQL {
    TIBSQL Q;
    explicit PrivateSQL(const TIBSQL& caller)
    {
        // Sharing the caller's transaction lets the private statement see changes that the caller
        // has not committed yet.
        Q.SetDatabase(caller.Database());
        Q.SetTransaction(caller.Transaction());
    }
};

bool FlagIsOne(const Variant& v)
{
    // The text is trimmed before the comparison, so a blank-padded "1 " counts as set while "01"
    // does not.
    return !VarIsNullOrEmpty(v) && v.toString().trimmed() == QLatin1String("1");
}

void RaiseWarehouseSuspended(const QString& name)
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_SUSPENDED.Text(),
                           {ProjectResourceString::STR_WAREHOUSE.Text() + QLatin1Char(' ') + name}));
}

} // namespace MasterRecordDetail

using namespace MasterRecordDetail;

int GetItemWarehouseID(TIBSQL& q, const QString& itemNo)
{
    // This runs before the preferences are looked at, so the caller's statement is used even when
    // the result ends up being 0.
    const int warehouseID = SelectInteger(q, QStringLiteral("select WarehouseID from ITEM where ItemNo=?"), {itemNo});
    const TPreferenceData* prefs = GetPreferenceData();
    // Without loaded preferences both options are treated as off.
    if (prefs && prefs->MultiWarehouse && prefs->WarehousePerItem)
        return GetActiveWarehouseID(q, warehouseID);
    return 0;
}

int GetActiveWarehouseID(TIBSQL& q, int warehouseID)
{
    PrivateSQL p(q);
    // Warehouse 0 is the fallback. With warehouse 5 suspended the result is 0; otherwise 5 is
    // returned as given.
    if (SelectInteger(p.Q, QStringLiteral("Select Suspended from WareHS where WarehouseID = ?"), {warehouseID}) == 1)
        return SelectInteger(p.Q, QStringLiteral("Select WarehouseID from WareHS where WarehouseID = 0"));
    return warehouseID;
}

void CheckWarehouseSuspended(TIBSQL& q, int warehouseID)
{
    PrivateSQL p(q);
    ExecSQLValues(p.Q, QStringLiteral("select Name, Suspended from WareHS where WarehouseID = ?"), {warehouseID});
    // An unknown warehouse passes silently, so this check does not prove that the ID exists.
    if (!p.Q.Eof() && !p.Q.Fields(1).IsNull() && p.Q.Fields(1).AsInteger() == 1)
        RaiseWarehouseSuspended(p.Q.Fields(0).AsString());
}

void CheckWarehouseNameSuspended(TIBSQL& q, const QString& name)
{
    PrivateSQL p(q);
    // Both sides are put in upper case, so the letter case of the typed name does not matter. The
    // message repeats the name as the caller gave it, not as it is stored.
    if (SelectInteger(p.Q, QStringLiteral("select Suspended from WareHS where Upper(Name) = Upper(?)"), {name}) == 1)
        RaiseWarehouseSuspended(name);
}

bool SelectWarehouseByName(TIBSQL& q, const QString& name)
{
    // The result stays open on the caller's statement, which must be read before it is used again.
    ExecSQLValues(q, QStringLiteral("Select WarehouseID, Name from warehs Where Upper(Name)=Upper(?)"), {name});
    return !q.Eof();
}

QString GetWarehouseName(TIBSQL& q, int warehouseID)
{
    return SelectText(q, QStringLiteral("Select Name from warehs Where WarehouseID=?"), {warehouseID});
}

void CheckPersonSuspended(TIBSQL& q, int personID)
{
    ExecSQLValues(q, QStringLiteral("select Suspended, PersonType, Name from Persondata where ID=?"), {personID});
    // All values are copied out before the close, because the fields belong to the open result,
    // and the close comes before the exception so that the caller gets the statement back closed.
    // An unknown ID passes.
    const bool suspended = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    // PersonType 1 is a vendor; other values, null included, are reported as a customer.
    const bool vendor = suspended && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    const QString name = suspended ? q.Fields(2).AsString() : QString();
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_6.Text(),
                               {(vendor ? ProjectResourceString::STR_VENDOR.Text()
                                        : ProjectResourceString::STR_CUSTOMER.Text())
                                + QLatin1Char(' ') + name}));
}

int GetLastPersonID(TIBSQL& q, int moduleID)
{
    // The inner join drops a remembered ID whose person no longer exists, so a stale entry reads
    // the same as none.
    const Variant v = SelectValue(q,
                                  QStringLiteral("Select l.LastPersonID from LastPerson l inner join PersonData p on "
                                                 "l.LastPersonID = p.ID where ModuleID = ?"),
                                  {moduleID});
    return VarIsNullOrEmpty(v) ? -1 : v.toInt();
}

void SetLastPersonID(TIBSQL& q, int moduleID, int personID)
{
    const bool exists =
        SelectExists(q, QStringLiteral("Select LastPersonID from LastPerson where ModuleID = ?"), {moduleID});
    // Both statements name LastPersonID first and ModuleID second, which is why one list of values
    // fits either. Changing the order in one of them would swap the two numbers.
    ExecSQLValues(q,
                  exists ? QStringLiteral("Update LastPerson Set LastPersonID = ? where ModuleID = ?")
                         : QStringLiteral("Insert Into LastPerson (LastPersonID, ModuleID) Values (?, ?)"),
                  {personID, moduleID});
    q.Close();
}

QString GetLastFreightAccount(TIBSQL& q, int freightType)
{
    const QString account =
        SelectText(q, QStringLiteral("select GLACCOUNT from LASTFREIGHTACCNT where FreightType=?"), {freightType});
    // The suspension check runs on the same statement, so the account has to be held in a local
    // text by now. The stored row is kept, and the account is offered again once it is no longer
    // suspended.
    if (!account.isEmpty() && IsGLAccountSuspended(q, account))
        return QString();
    return account;
}

void SaveLastFreightAccount(TIBSQL& q, const QString& account, int freightType, TDateTime documentDate)
{
    if (account.isEmpty())
        return;
    const Variant stored =
        SelectValue(q, QStringLiteral("select GlAccount from LASTFREIGHTACCNT where FreightType=?"), {freightType});
    // An unchanged account ends here without a write.
    if (!VarIsNullOrEmpty(stored) && stored.toString() == account)
        return;
    // A TDateTime counts days with the time as fraction, so 45000.75 becomes 45000 and only the
    // day is passed on.
    const Variant date = QVariant::fromValue(TDateTime(std::floor(documentDate.Value())));
    try {
        // An invalid value means that the freight type has no row yet, while a row with an empty
        // account still takes the update branch.
        if (!stored.isValid())
            ExecSQLValues(q, QStringLiteral("Insert into LASTFREIGHTACCNT (GLAccount, LASTDATE, FreightType) Values(?, ?, ?)"),
                          {account, date, freightType});
        else
            ExecSQLValues(q,
                          QStringLiteral("Update LASTFREIGHTACCNT set GlAccount=? where FreightType=? and Lastdate < ?"),
                          {account, freightType, date});
        q.Close();
    } catch (const Exception&) {
        // Remembering the account is a convenience; the document is saved all the same.
        q.Close();
    }
}

bool IsCustomerLinkedToProject(TIBSQL& q, int personID)
{
    return SelectExists(q, QStringLiteral("Select LINKEDCUSTOMER from Project where LINKEDCUSTOMER=?"), {personID});
}

bool IsProjectTypeOne(TIBSQL& q, int projectID)
{
    return SelectInteger(q, QStringLiteral("select TypeOfProject from Project where ProjectID=?"), {projectID}) == 1;
}

bool IsProjectUsable(TIBSQL& q, int projectID, bool checkType)
{
    // A child row carries its parent's ID in SubProjectID, so a hit means that this project has
    // sub-projects and is not a leaf.
    if (SelectExists(q, QStringLiteral("select ProjectID from Project where SubProjectID=?"), {projectID}))
        return false;
    ExecSQLValues(q, QStringLiteral("select Suspended, FINISHED, TypeOfProject from Project where ProjectID=?"),
                  {projectID});
    // An ID without a project row stays usable, because there is no flag to speak against it.
    bool usable = true;
    if (!q.Eof()) {
        auto is1 = [&](int i) { return !q.Fields(i).IsNull() && q.Fields(i).AsInteger() == 1; };
        // A project of type 1 is refused only when checkType is set; suspended and finished
        // projects are refused either way.
        usable = !is1(0) && !is1(1) && !(checkType && is1(2));
    }
    q.Close();
    return usable;
}

// Returns a yes or no, not an ID. True also covers an unknown number, so it does not prove that
// the project exists.
bool GetUsableProjectID(TIBSQL& q, const QString& projectNo)
{
    const Variant id = SelectValue(q, QStringLiteral("select ProjectID from Project where ProjectNo=?"), {projectNo});
    if (!id.isValid())
        return true;
    return IsProjectUsable(q, id.toInt(), true);
}

bool IsDepartmentUsable(TIBSQL& q, int deptID)
{
    // As with projects, SubDeptID holds the parent's ID, so a department that has children is
    // refused whatever its own flag says.
    if (SelectExists(q, QStringLiteral("select DeptID from Department where SubDeptID=?"), {deptID}))
        return false;
    return SelectInteger(q, QStringLiteral("select Suspended from Department where DeptID=?"), {deptID}) != 1;
}

// The answer is the reverse of IsDepartmentUsable, and an unknown number gives false. False
// therefore means either usable or not found.
bool IsDepartmentNoUnusable(TIBSQL& q, const QString& deptNo)
{
    const Variant id = SelectValue(q, QStringLiteral("select DeptID from Department where DeptNo=?"), {deptNo});
    if (!id.isValid())
        return false;
    return !IsDepartmentUsable(q, id.toInt());
}

// Returns normally when nothing blocks the deletion and raises at the first use found. The order
// of the checks therefore decides which kind of document the message names.
void CheckDeptProjectDeletable(TIBSQL& q, int id, bool isProject)
{
    using namespace ProjectResourceString;
    // The prefix forms the column names and the table is kept apart, because they differ for
    // departments: DEPT gives DEPTNO and DEPTID, but the table is DEPARTMENT.
    const QString prefix = isProject ? QStringLiteral("PROJECT") : QStringLiteral("DEPT");
    const QString table = isProject ? QStringLiteral("PROJECT") : QStringLiteral("DEPARTMENT");
    const QString number = SelectText(q, QStringLiteral("select %1NO Ino from %2 where %1ID=?").arg(prefix, table), {id});
    auto raise = [&](const QString& caption) {
        throw Exception(Format(MSG_DELETE_DEPTPROJ.Text(), {number, caption}));
    };
    // The queries select the searched ID itself, so a nonzero value means that a row uses it.
    auto used = [&](const QString& sql, const QVariantList& values) { return SelectInteger(q, sql, values) != 0; };
    const QString orText = QStringLiteral(" or ");
    const struct {
        const char* Table;
        QString Caption;
        bool DepartmentsOnly;
    } lines[] = {
        {"SODET", TypeSalesOrder.Text(), false},
        {"PODET", TypePurchaseOrder.Text(), false},
        {"ARINVDET", TypeSalesInvoice.Text() + orText + TypeDeliveryOrder.Text(), false},
        {"APITMDET", TypePurchaseInvoice.Text() + orText + TypeReceiveItem.Text(), false},
        {"APINVDET", TypePurchaseInvoice.Text(), false},
        {"MFSHTDET", TypeJobCosting.Text(), false},
        {"ARREFDET", TypeSalesReturn.Text(), false},
        {"APRETDET", TypePurchaseReturn.Text(), false},
        {"FIXASSET", STR_FIXEDASSET.Text(), true},
    };
    for (const auto& line : lines) {
        // FIXASSET is searched for departments only; its query is not run for a project.
        if (line.DepartmentsOnly && isProject)
            continue;
        if (used(QStringLiteral("select first 1 %1ID IID from %2 where %1ID=?").arg(prefix, QLatin1String(line.Table)),
                 {id}))
            raise(line.Caption);
    }
    // Lines in vouchers of a type other than 'JV' block the deletion without exception. The 'JV'
    // type is handled separately below because one such voucher may be the record's own.
    if (used(QStringLiteral("select first 1 D.%1ID IID from JVDET D inner join JV J on J.JVID=D.JVID where D.%1ID=? "
                            "and J.TRANSTYPE<>'JV'")
                 .arg(prefix),
             {id}))
        raise(STR_VOUCHERTRANSACTION.Text());
    // DEPTPROJECTOB names the voucher that belongs to this record itself, which must not block its
    // deletion. If that is voucher 120, lines in 120 are ignored, while a line in 'JV' voucher 121
    // raises.
    const int ownOpening =
        SelectInteger(q, QStringLiteral("select JVID from DEPTPROJECTOB where %1ID=?").arg(prefix), {id});
    if (used(QStringLiteral("select first 1 D.%1ID IID from JVDET D inner join JV J on J.JVID=D.JVID where D.%1ID=? "
                            "and J.TRANSTYPE='JV' and J.JVID<>?")
                 .arg(prefix),
             {id, ownOpening}))
        raise(STR_VOUCHERTRANSACTION.Text());
}

void CreateNativeBranchCode(TIBSQL& q)
{
    const QUuid guid = QUuid::createUuid();
    // Without a GUID no row is inserted and the caller gets no sign of it.
    if (guid.isNull())
        return;
    // The GUID's first 32 bits as a signed number; its magnitude in decimal (the lowest value
    // has no positive counterpart in 32 bits, so the magnitude is taken in 64).
    const int32_t first = static_cast<int32_t>(guid.data1);
    // A first part of FFFFFFFE hex is -2 as a signed number and gives the code "2"; 80000000 hex
    // gives "2147483648", the largest possible code, so a code has at most ten digits.
    const QString code = QString::number(std::llabs(static_cast<long long>(first)));
    ExecSQLValues(q, QStringLiteral("Insert Into BRANCHCODES(BranchCode, BranchName, IsNative) Values (?, '< Branch Name >', 1)"),
                  {code});
    q.Close();
}

void EnableCompanyFeatureFlag(TIBSQL& q, int position)
{
    // Positions count from 1, and a lower one would index before the start of the text below.
    if (position < 1)
        return;
    QString flags = PadPreferenceFlags(SelectText(q, QStringLiteral("Select Reserved1 from Company")));
    // The padding may still end before the wanted position. With 30 flags and position 33, three
    // zeros are added on the right, and the last of them is the one switched on.
    if (flags.size() < position)
        flags = flags.leftJustified(position, QLatin1Char('0'));
    // A flag that already differs from '0' is left as it is, and Company is not written at all,
    // not even with the padded text.
    if (flags.at(position - 1) != QLatin1Char('0'))
        return;
    flags[position - 1] = QLatin1Char('1');
    ExecSQLValues(q, QStringLiteral("Update Company set Reserved1=?"), {flags});
    q.Close();
}

bool IsCompanyReserved10Set(TIBSQL& q)
{
    // FlagIsOne takes a null or empty value as not set, so a company that never stored this field
    // gives false.
    return FlagIsOne(SelectValue(q, QStringLiteral("select Reserved10 from Company")));
}

bool IsAfterCompareSet(TIBSQL& q)
{
    return FlagIsOne(SelectValue(q, QStringLiteral("select AfterCompare from Company")));
}
