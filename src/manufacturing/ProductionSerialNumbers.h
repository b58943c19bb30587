#pragma once
// The serial numbers of material-release and product-result lines: a line of an item that keeps
// serial or batch numbers carries them as SNHISTORY rows under its item-history id, outgoing (-1)
// on a release, incoming (+1) on a result. The numbers are put on a line through the shared
// serial-number entry (which refuses a number not in stock, one already on the line, and holds
// each number until the document's transaction ends); the line's post checks them against its
// quantity; deleting a line or a whole document takes them back.

#include "inventory/InsertSNDM.h"

class TDataSet;
class TIBDataSet;
class TIBSQL;
class TIBTransaction;
class TManufactureItemHistPost;

namespace ProductionSerialNumbers {
// The line's numbers: SNHISTORY joined with SERIALNUMBERS for the parameter ItemHistID.
void DefineDataSet(TIBDataSet& ds);
// Points the dataset at the current line's numbers.
void SetLineParams(TIBDataSet& ds, TDataSet& lines);
// What the serial-number entry needs for the current line, put in edit with its item-history id
// settled; a line without an item, or of an item without serial numbers, is refused.
TInsertSNForm_Data LineData(TDataSet& lines, TManufactureItemHistPost& itemHist, TIBTransaction* transaction, int direction);
// Before a whole document goes: each number may lose what the document's lines gave or took
// (a number a result brought in and that has left since is refused by name); then the lines'
// numbers are taken off, and numbers no other line refers to are removed.
void RemoveDocumentNumbers(TIBSQL& q, const QString& lineTable, int documentID);
} // namespace ProductionSerialNumbers
