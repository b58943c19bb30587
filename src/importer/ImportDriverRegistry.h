#pragma once
// The kinds of master record the import wizard offers, in the wizard's order (its import type
// 0 to 14): the name the wizard's caption shows, the driver's entity number and the making of
// the driver. Filled once, on first use, by explicit registration in that order.

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TIBDatabase;
class TIBTransaction;
class TImportData;
class TResString;

struct TImportKind {
    int Type = 0;       // the wizard's index
    int EntityNo = 0;   // TImportData::TEntity
    const TResString* EntityName = nullptr;
    std::function<std::unique_ptr<TImportData>(QObject* form, int entityNo, const QString& fileName, int userID,
                                               TIBTransaction* transaction, TIBDatabase* database)>
        Create;
};

// Every kind, by import type.
const std::vector<TImportKind>& ImportKinds();
// The kind of an import type; none for another number.
const TImportKind* ImportKindOfType(int type);
const TImportKind* ImportKindOfEntity(int entityNo);
// The driver of an import type; none for another number.
std::unique_ptr<TImportData> CreateImportDriver(int type, QObject* form, const QString& fileName, int userID,
                                                TIBTransaction* transaction, TIBDatabase* database);
