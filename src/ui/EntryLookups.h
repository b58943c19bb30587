#pragma once
// The small reads of the company an entry window makes while the clerk types: the numbers its
// line grid shows for the IDs its lines hold (department, project, warehouse, order ...) and the
// IDs of typed numbers. Each runs in a transaction of its own.

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QString>
#include <utility>

// read(q) on a statement of a read transaction of its own; its result is returned.
template <class Read>
auto ReadCompany(TIBDatabase* database, Read&& read)
{
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    auto result = read(q);
    q.Close();
    t.Commit();
    return result;
}

// read(q) on a statement of the given transaction when it is running, else of a read
// transaction of its own; its result is returned.
template <class Read>
auto ReadOnTransaction(TIBDatabase* database, TIBTransaction* transaction, Read&& read)
{
    if (!transaction || !transaction->InTransaction())
        return ReadCompany(database, std::forward<Read>(read));
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    auto result = read(q);
    q.Close();
    return result;
}

// The code of the row whose idColumn is id ("" for an id of 0 or below, or none found).
QString CodeOfID(TIBDatabase* database, const char* table, const char* codeColumn, const char* idColumn, int id);
// The ID of the typed code (0 for an empty text); a code nothing has is refused.
int IDOfCode(TIBDatabase* database, const char* table, const char* idColumn, const char* codeColumn,
             const QString& text);
// A warehouse by its id and by its typed name: warehouse 0 (the one a company is made with) is
// one like any other; -1 names none ("" shown, an empty text typed). A name nothing has is refused.
QString WarehouseNameOfID(TIBDatabase* database, int warehouseID);
int WarehouseIDOfName(TIBDatabase* database, const QString& text);
// The display format of a document's amounts in the currency of currencyID: its symbol in front,
// the bare grouped number for a currency without one (or for no currency, 0).
QString CurrencyAmountFormatOf(TIBDatabase* database, int currencyID);
// The integer the select sql reads for the typed number (trimmed) as its one parameter.
int IDOfNumber(TIBDatabase* database, const QString& sql, const QString& number);
