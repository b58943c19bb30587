#pragma once
// The fields of a document kept in a stored transaction document (a memorized or recurring
// transaction): values written as child elements, left out when empty or zero, and read back
// with every value checked; and the storing of such a document as a memorized transaction.

#include "model/xml/NvXMLDocument.h"
#include "rtl/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>

class TIBSQL;

namespace StoredDocumentFields {

QString Text(const TNvXMLNode& parent, const char* name);
// An amount or a whole number; empty reads as 0, anything unreadable refuses the document.
Currency Amount(const TNvXMLNode& parent, const char* name);
int Int(const TNvXMLNode& parent, const char* name);

void Put(TNvXMLNode& parent, const char* name, const QString& value);
void Put(TNvXMLNode& parent, const char* name, int value);
void Put(TNvXMLNode& parent, const char* name, Currency value);
// A warehouse: written also when it is 0 (the one a company is made with), left out for none
// (below 0); read back as -1 when left out (documents kept before held no warehouse 0).
int Warehouse(const TNvXMLNode& parent, const char* name);
void PutWarehouse(TNvXMLNode& parent, const char* name, int warehouseID);

// The column as a number, 0 or an empty amount when null.
int IntAt(TIBSQL& q, int i);
Currency CurAt(TIBSQL& q, int i);

// Stores the document as a memorized transaction of the type under the number and description
// in the statement's transaction (assigned to a user who is not an administrator); its ID. An
// empty number or one in use is refused before the document is read (data).
int Memorize(TIBSQL& q, const std::function<QByteArray()>& data, int typeCode, const QString& memorizeNo, const QString& description,
             int userID, bool isAdministrator);

} // namespace StoredDocumentFields
