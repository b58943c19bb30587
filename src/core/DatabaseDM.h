#pragma once
// The one data module of the whole program that holds the company connection wrapper, the
// signed-in user's ID and small caches (currency symbols, incoming and outgoing tax types),
// with free routines that answer common questions, each in a short private transaction.
// All of it runs on the main thread.

#include "AnchestorDataModule.h"

#include <QtCore/QString>
#include <memory>

class TNvDatabase;
class TIBDatabase;
class TMemTable;

class TdmDatabase : public TAnchestorDataModule {
public:
    explicit TdmDatabase(QObject* owner = nullptr);
    ~TdmDatabase() override;

    // Creates the global connection wrapper (owned by the module).
    void DataModuleCreate(QObject* sender);
    // Frees the wrapper.
    void DataModuleDestroy(QObject* sender);

    TNvDatabase* NvDatabase() const { return FNvDatabase; }
    int UserID() const { return FUserID; }
    void SetUserID(int value) { FUserID = value; }

    // CurrencyID, CurrencyName, CurrencySymbol.
    TMemTable& ListCurrency() const { return *FListCurrency; }
    // ID, TaxCode, TaxName.
    TMemTable& ListTaxType_In() const { return *FListTaxType_In; }
    TMemTable& ListTaxType_Out() const { return *FListTaxType_Out; }

private:
    TNvDatabase* FNvDatabase = nullptr;
    int FUserID = 0;
    std::unique_ptr<TMemTable> FListCurrency;
    std::unique_ptr<TMemTable> FListTaxType_In;
    std::unique_ptr<TMemTable> FListTaxType_Out;
};

// The singleton, or none.
TdmDatabase* GetDatabaseDM();
// The main window registers the module it created (none when it goes). The module also
// becomes the source of the company connection and the user ID for the transaction history.
void SetDatabaseDM(TdmDatabase* module);
bool DatabaseDMExists();
// The global connection wrapper; none while the module does not exist.
TNvDatabase* GetNvDatabase();
// The connection object behind the global wrapper; none while the module does not exist.
TIBDatabase* GetIBDatabase();

// The module exists and its wrapper reports a connection.
bool IsDatabaseConnected();

void SetCurrentUserID(int userID);
int GetCurrentUserID();
// -1 when not connected; the UserLevel of the current user's row, or 3 (the least rights) when
// there is no row, the level is null or the user is deleted (level below 0).
int GetCurrentUserLevel();
// Empty when not connected or when the row does not exist.
QString GetCurrentUserName();

// The symbol of the currency without its dots; empty for an ID of 0 or less, when not
// connected or when the currency does not exist. A miss reloads the whole cache.
QString GetCurrencySymbol(int currencyID);
// Closes the currency cache, so that the next look-up fills it again.
void CloseCurrencyList();
// The incoming / outgoing tax types, filled on first use and kept while the module lives;
// none when not connected.
TMemTable* GetTaxTypeInList();
TMemTable* GetTaxTypeOutList();
