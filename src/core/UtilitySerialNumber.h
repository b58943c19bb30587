#pragma once
// Serial-number rules shared by the document modules: an item's serial-number settings, whether
// the numbers entered for a line match its quantity (with the messages and the question that
// lead the user to the serial-number entry), whether a number may be deleted, and the removal
// of a document's serial-number history. Every routine runs on the caller's statement in the
// caller's transaction and never ends it. Quantities are fixed-point values.

#include "rtl/Currency.h"
#include "vcl/Dialogs.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class TIBSQL;

// Shows a message box: an empty title, the message, the dialog type and the buttons; returns
// the button pressed. Data modules fill it from their event OnShowMsgSuficientSN.
using TSNMessageCallback =
    std::function<TModalResult(const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)>;
// Opens the serial-number entry of the current line (the module's event OnShowupInsertSNForm).
using TSNEntryCallback = std::function<void()>;

// A message callback that asks through the program's dialogs service.
TSNMessageCallback DialogsSNMessageCallback();

bool IsItemForceSN(TIBSQL& q, const QString& itemNo);
bool IsItemManageSN(TIBSQL& q, const QString& itemNo);
bool IsItemDeliverNoStockSN(TIBSQL& q, const QString& itemNo);
// The serial-number quantity entered for the line; 0 without any.
Currency GetSNHistoryQuantity(TIBSQL& q, int itemHistID);
// Checks the serial numbers of one line against its quantity in base units (quantity times
// unit ratio). A forced line must match exactly; a line that is not forced may not have more
// numbers than units, and with fewer the user is asked when the preference wants a warning.
// A refusal after the user was told aborts silently with "ERRHAVENOSN"; without a message
// callback a forced line that does not match raises MSG_SNHASNOTCOMPLETELYENTERED.
void ValidateSerialNumbers(TIBSQL& q, const QString& itemNo, int forceSN, bool check,
                           const TSNMessageCallback& showMessage, const TSNEntryCallback& showEntry, Currency quantity,
                           Currency unitRatio, int itemHistID, int itemType);
// Raises STR_CANNOTDELETESNDETAIL when taking the quantity away would leave the number's stock below 0.
void CheckSNDeletable(TIBSQL& q, int snID, const QString& serialNumber, Currency quantity);
// CheckSNDeletable for every number of one document line (the SNHISTORY rows of its item-history
// id): taking the line's numbers away must leave each number's stock at 0 or above.
void CheckLineSNsDeletable(TIBSQL& q, int itemHistID);
// Deletes the serial number; a refusal of the database is ignored.
void DeleteSerialNumber(TIBSQL& q, int snID);
// Removes the serial-number history of every line of one document, and the numbers themselves
// where the database allows it. extraCondition follows the key test ("and DOID is null").
void DeleteSNHistoryOf(TIBSQL& q, const QString& detailTable, const QString& keyColumn,
                       const QString& extraCondition, int keyValue);

// The numbers on one document line (the SNHISTORY rows of its item-history id) in number order,
// with what each batch number among them carries, in base units; a serial number carries one.
struct TLineSerialNumbers {
    QStringList Numbers;
    QMap<QString, Currency> BatchQuantities;
};
TLineSerialNumbers ReadLineSerialNumbers(TIBSQL& q, int itemHistID);
// What a line holds once the serial-number entry closes: the numbers the entry made after
// lastSNID and took off again are dropped (they are no one's), then the line's numbers are read.
TLineSerialNumbers TakeEntrySerialNumbers(TIBSQL& q, const QString& itemNo, int lastSNID, int itemHistID);
// What a number carries on a line: a batch number the quantity it has there, any other one.
Currency LineSerialQuantity(const QMap<QString, Currency>& batchQuantities, const QString& number);
// The kind of number the item keeps: 2 batch numbers with quantities, 1 unique serial numbers.
int ItemSerialNumberType(TIBSQL& q, const QString& itemNo);
