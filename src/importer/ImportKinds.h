#pragma once
// The kinds of master record the import wizard offers, by the wizard's import type (0 to 14):
// the name a clerk reads, the driver's entity number and the factory of its driver. The names
// of all fifteen kinds are known here; a kind is offered once its driver is registered.

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TIBDatabase;
class TIBTransaction;
class TImportData;

using TImportDriverFactory = std::function<std::unique_ptr<TImportData>(
    QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction, TIBDatabase* database)>;

struct TImportKind {
    int ImportType = -1;
    int EntityNo = 0;
    TImportDriverFactory Create;
};

// The driver of a class, as a factory.
template <class Driver>
TImportDriverFactory ImportDriverOf()
{
    return [](QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
              TIBDatabase* database) -> std::unique_ptr<TImportData> {
        return std::make_unique<Driver>(form, entityNo, fileName, userID, transaction, database);
    };
}

// The number of import types the wizard knows.
inline constexpr int ImportTypeCount = 15;

// Registers (or replaces) the driver of an import type.
void RegisterImportKind(int importType, int entityNo, TImportDriverFactory factory);
// Takes the driver of an import type back (the type is no longer offered).
void UnregisterImportKind(int importType);
// The registered kinds, by import type.
std::vector<TImportKind> ImportKinds();
// The kind of that type; nullptr when no driver is registered for it.
const TImportKind* FindImportKind(int importType);
// The entity name of an import type in the language of the message tables ("Customers"),
// also for a type without a driver; empty for a number that is no import type.
QString ImportEntityName(int importType);
// Registers the drivers this program has, in the order of the import types. Calling it again
// changes nothing.
void RegisterImportDrivers();
