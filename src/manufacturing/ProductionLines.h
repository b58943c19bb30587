#pragma once
// The rules the line grids of material releases and product results share: the warehouse typed by
// its key or by its name (each filling the other), the job typed by its key or by its description
// within the document's work order, and the unit checked against the item's three units with its
// ratio taken from them.

#include "rtl/Currency.h"

#include <QtCore/QString>

#include <initializer_list>

class TDataSet;
class TField;
class TIBEvents;
class TIBItemUnitQuery;
class TIBSQL;
class TUpdateWODet;

namespace ProductionLines {
// Lines keep warehouses of their own ("Warehouse Per Item").
bool WarehousePerItem();
// The warehouse's name into nameField; a warehouse that does not exist is refused.
void FillWarehouseName(TIBSQL& q, TField* idField, TField* nameField);
// The warehouse of the typed name into idField (none for an empty name).
void FillWarehouseID(TIBSQL& q, TField* nameField, TField* idField);
// A typed name must name a warehouse that is not suspended.
void ValidateWarehouseName(TIBSQL& q, const QString& name);
// The job's description into descriptionField (none without a job).
void FillJobDescription(TIBSQL& q, TField* jobField, TField* descriptionField);
// The job of the work order with the typed description into jobField (none for an empty one).
void FillJobID(TIBSQL& q, int workOrderID, TField* descriptionField, TField* jobField);
// A typed description must name a job of the work order.
void ValidateJobDescription(TIBSQL& q, int workOrderID, const QString& description);
// The unit must be one of the item's three units (case aside).
void ValidateUnit(TIBSQL& q, const QString& itemNo, const QString& unit);
// The ratio of the item's unit from its unit list (1 when the unit has none).
Currency UnitRatioOf(TIBItemUnitQuery& units, const QString& itemNo, const QString& unit);

// ---- what the release and result modules share around their lines
// Holds the work order of a document; another user's hold is refused naming it.
void LockWorkOrder(TIBSQL& q, int workOrderID);
// The jobs a document touches: its header job, else every job of its stored lines.
void RegisterJobs(TIBSQL& q, TUpdateWODet& jobs, int workOrderID, const TField* headerJob, const QString& lineTable, int documentID);
// The work-in-process account of the defaults; refused when none is set.
QString WipAccount(TIBSQL& q);
// The datasets cancelled and closed, the events let go: a module being freed.
void CloseQuietly(TIBEvents* events, std::initializer_list<TDataSet*> dataSets);
} // namespace ProductionLines
