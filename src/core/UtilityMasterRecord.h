#pragma once
// Whether a warehouse, customer or vendor, project or department may still be used (not
// suspended, not finished, a leaf of its tree) or deleted, which warehouse an item takes by
// default, the customer or vendor and the freight account a user picked last, the company's
// feature flags and its own branch code. Every routine runs on the caller's statement in the
// caller's transaction (the warehouse checks on a private statement there) and never ends it.

#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;

// The item's own warehouse when both "Multi Warehouse" and "Warehouse Per Item" are on (0 when
// that warehouse is suspended); else 0.
int GetItemWarehouseID(TIBSQL& q, const QString& itemNo);
// The ID, or 0 when that warehouse is suspended.
int GetActiveWarehouseID(TIBSQL& q, int warehouseID);
// Raise MSG_ERROR_SUSPENDED ("Warehouse <name>") for a suspended warehouse.
void CheckWarehouseSuspended(TIBSQL& q, int warehouseID);
void CheckWarehouseNameSuspended(TIBSQL& q, const QString& name);
// Leaves WarehouseID, Name of the warehouse of that name (any letter case) on the statement.
bool SelectWarehouseByName(TIBSQL& q, const QString& name);
QString GetWarehouseName(TIBSQL& q, int warehouseID);
// Raises MSG_ERROR_KEY_VIOLATE_6 ("Customer <name>" / "Vendor <name>") for a suspended person.
void CheckPersonSuspended(TIBSQL& q, int personID);
// The remembered person of the module; -1 when none or deleted since.
int GetLastPersonID(TIBSQL& q, int moduleID);
void SetLastPersonID(TIBSQL& q, int moduleID, int personID);
// The remembered freight account of the type (0 sales, 1 purchases); empty when none or suspended.
QString GetLastFreightAccount(TIBSQL& q, int freightType);
// Stores the account; an existing row changes only for a later document date. Errors of the
// write are ignored.
void SaveLastFreightAccount(TIBSQL& q, const QString& account, int freightType, TDateTime documentDate);
bool IsCustomerLinkedToProject(TIBSQL& q, int personID);
bool IsProjectTypeOne(TIBSQL& q, int projectID);
// No sub-projects, not suspended, not finished, and (when asked) not of type 1.
bool IsProjectUsable(TIBSQL& q, int projectID, bool checkType);
// The project of that number is usable (type checked), or no project has it.
bool GetUsableProjectID(TIBSQL& q, const QString& projectNo);
// No sub-departments and not suspended.
bool IsDepartmentUsable(TIBSQL& q, int deptID);
// The department of that number exists and is not usable.
bool IsDepartmentNoUnusable(TIBSQL& q, const QString& deptNo);
// Raises MSG_DELETE_DEPTPROJ with the record's number and the kind of document that uses it.
void CheckDeptProjectDeletable(TIBSQL& q, int id, bool isProject);
// Inserts the company's own branch code (a number taken from a new GUID).
void CreateNativeBranchCode(TIBSQL& q);
// Switches position (1-based) of COMPANY.RESERVED1 from "0" to "1". A shorter text is first
// padded as the preferences read it (each missing flag with its default, "0" beyond them),
// so no other flag changes its meaning.
void EnableCompanyFeatureFlag(TIBSQL& q, int position);
bool IsCompanyReserved10Set(TIBSQL& q);
bool IsAfterCompareSet(TIBSQL& q);
