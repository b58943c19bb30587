/*
 * Holds the pointer to the registered data module and answers questions through it: the
 * connection, the current user, currency symbols and tax types. The free routines go from the
 * module to its wrapper and on to the connection, giving null, zero or empty when a link is
 * missing. Reads go through PrivateQuery, so they neither join nor disturb a transaction the
 * caller has open. Currency and tax rows stay in the module's memory tables, where an open table
 * counts as a filled cache for tax types, while currencies are looked up by ID and reloaded on a
 * miss.
 */
#include "DatabaseDM.h"

#include "NvDataAccess.h"
#include "UserPrivilage.h"
#include "UtilityTransHistory.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"

namespace DatabaseDMDetail {

// The module is only pointed to, not owned: its creator frees it, and its destructor clears this
// pointer.
TdmDatabase*& Singleton()
{
    static TdmDatabase* module = nullptr;
    return module;
}

// A select in a private transaction on the global connection; the reader sees the statement
// on its first row. Statement and transaction are freed (the transaction rolled back) also
// when a step raises.
template <class Reader>
void PrivateQuery(const QString& text, Reader&& read)
{
    // The wrapper is not checked for null here, so callers test IsDatabaseConnected first.
    TNvDatabase* db = GetNvDatabase();
    auto tr = std::make_unique<TNvTransaction>();
    auto q = std::make_unique<TNvSQL>();
    // Declared after the transaction and the statement, so its destructor runs before theirs and
    // also when the reader raises. The statement is closed and freed before the transaction it
    // runs in. Errors are swallowed because an exception leaving a destructor, above all while
    // another one is under way, would end the program.
    struct Cleanup {
        std::unique_ptr<TNvTransaction>& tr;
        std::unique_ptr<TNvSQL>& q;
        ~Cleanup()
        {
            try {
                if (q)
                    q->Close();
            } catch (...) {
            }
            q.reset();
            try {
                if (tr && tr->InTransaction())
                    tr->Rollback();
            } catch (...) {
            }
            tr.reset();
        }
    } cleanup{tr, q};
    tr->SetDatabase(db);
    q->SetDatabase(db);
    q->SetTransaction(tr.get());
    if (!tr->InTransaction())
        tr->StartTransaction();
    ExecNvSQL(*q, text);
    read(*q);
}

void DefineTaxTypeFields(TMemTable& table)
{
    table.AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    table.AddField(QStringLiteral("TaxCode"), TFieldType::ftString, 30);
    table.AddField(QStringLiteral("TaxName"), TFieldType::ftString, 60);
}

// The member pointer picks which of the module's two tables to fill, so both directions share one
// loader. A filled table comes back as the last caller left it, cursor included.
TMemTable* TaxTypeList(TMemTable& (TdmDatabase::*list)() const, const QString& sql)
{
    if (!IsDatabaseConnected())
        return nullptr;
    TMemTable& table = (GetDatabaseDM()->*list)();
    if (table.Active())
        return &table;
    // Opening comes before the read because rows can only be appended to an open table. From here
    // on the table already looks filled to the Active test above, which is why a failure has to
    // close it again.
    table.Open();
    try {
        PrivateQuery(sql, [&table](TNvSQL& q) {
            for (; !q.Eof(); q.Next()) {
                table.Append();
                table.FieldByName(QStringLiteral("ID"))->SetAsInteger(q.FieldAsInteger(QStringLiteral("ID")));
                table.FieldByName(QStringLiteral("TaxCode"))->SetAsString(q.FieldAsString(QStringLiteral("TaxCode")));
                table.FieldByName(QStringLiteral("TaxName"))->SetAsString(q.FieldAsString(QStringLiteral("TaxName")));
                table.Post();
            }
        });
    } catch (...) {
        // No half-filled cache: the next call tries again.
        if (table.State() != TDataSetState::dsBrowse)
            table.Cancel();
        table.Close();
        throw;
    }
    // Appending leaves the cursor on the last row; a caller that walks the fresh list starts at
    // the top.
    table.First();
    return &table;
}

// Moves the list's cursor to the row found. On a miss the symbol is left untouched, so the
// caller's value stands.
bool LocateCurrency(TMemTable& list, int currencyID, QString& symbol)
{
    if (!list.Locate(QStringLiteral("CurrencyID"), Variant(currencyID)))
        return false;
    symbol = list.FieldByName(QStringLiteral("CurrencySymbol"))->AsString();
    return true;
}

} // namespace DatabaseDMDetail

// ------------------------------------------------------------------ TdmDatabase

TdmDatabase::TdmDatabase(QObject* owner)
    : TAnchestorDataModule(owner), FListCurrency(std::make_unique<TMemTable>()),
      FListTaxType_In(std::make_unique<TMemTable>()), FListTaxType_Out(std::make_unique<TMemTable>())
{
    FListCurrency->AddField(QStringLiteral("CurrencyID"), TFieldType::ftInteger);
    FListCurrency->AddField(QStringLiteral("CurrencyName"), TFieldType::ftString, 60);
    FListCurrency->AddField(QStringLiteral("CurrencySymbol"), TFieldType::ftString, 10);
    DatabaseDMDetail::DefineTaxTypeFields(*FListTaxType_In);
    DatabaseDMDetail::DefineTaxTypeFields(*FListTaxType_Out);
    // The wrapper exists as soon as the constructor returns, though the module is reached by the
    // free routines only after SetDatabaseDM.
    DataModuleCreate(this);
}

TdmDatabase::~TdmDatabase()
{
    // Unregister before the wrapper is freed, so that neither the free routines nor the
    // transaction history can reach a deleted connection. The comparison leaves another module's
    // registration alone.
    if (GetDatabaseDM() == this)
        SetDatabaseDM(nullptr);
    DataModuleDestroy(this);
}

void TdmDatabase::DataModuleCreate(QObject*)
{
    // A second call keeps the existing wrapper, so pointers handed out earlier stay valid.
    if (!FNvDatabase)
        FNvDatabase = new TNvDatabase(this);
}

void TdmDatabase::DataModuleDestroy(QObject*)
{
    delete FNvDatabase;
    // Nulling the pointer makes a repeated call harmless, since deleting null does nothing.
    FNvDatabase = nullptr;
}

// ------------------------------------------------------------------ routines

TdmDatabase* GetDatabaseDM()
{
    return DatabaseDMDetail::Singleton();
}

void SetDatabaseDM(TdmDatabase* module)
{
    DatabaseDMDetail::Singleton() = module;
    TTransHistoryServices& history = TransHistoryServices();
    if (module) {
        // The history gets functions rather than values: each call looks up the connection and
        // user at that moment, so a later sign-in is seen without registering again.
        history.CompanyDatabase = [] { return GetIBDatabase(); };
        history.CurrentUserID = [] { return GetCurrentUserID(); };
    } else {
        history.CompanyDatabase = nullptr;
        history.CurrentUserID = nullptr;
    }
}

bool DatabaseDMExists()
{
    return GetDatabaseDM() != nullptr;
}

TNvDatabase* GetNvDatabase()
{
    TdmDatabase* dm = GetDatabaseDM();
    return dm ? dm->NvDatabase() : nullptr;
}

TIBDatabase* GetIBDatabase()
{
    TNvDatabase* db = GetNvDatabase();
    return db ? db->IBDatabase() : nullptr;
}

bool IsDatabaseConnected()
{
    TNvDatabase* db = GetNvDatabase();
    // Checked from the outside in: no module, no backend or a closed connection each give false
    // without touching the next link.
    return db && db->Backend() && db->Backend()->GetConnected();
}

void SetCurrentUserID(int userID)
{
    if (TdmDatabase* dm = GetDatabaseDM())
        dm->SetUserID(userID);
}

int GetCurrentUserID()
{
    TdmDatabase* dm = GetDatabaseDM();
    return dm ? dm->UserID() : 0;
}

int GetCurrentUserLevel()
{
    if (!IsDatabaseConnected())
        return -1;
    // No row, a row without a level or the row of a deleted user (level below 0): the least
    // rights, as the loaded privileges have them. -1 stays the mark of "not connected", which
    // a caller testing "level below 2" must never read from a user's row.
    int level = UnknownUserLevel;
    DatabaseDMDetail::PrivateQuery(QStringLiteral("select UserLevel from Users where UserID=%1").arg(GetCurrentUserID()),
                                   [&level](TNvSQL& q) {
                                       if (!q.Eof() && !VarIsNullOrEmpty(q.FieldAsVariant(QStringLiteral("UserLevel"))))
                                           level = q.FieldAsInteger(QStringLiteral("UserLevel"));
                                   });
    // A stored level of 1 comes back as 1, while a deleted user's -1 becomes UnknownUserLevel and
    // so cannot be taken for "not connected".
    return level < 0 ? UnknownUserLevel : level;
}

QString GetCurrentUserName()
{
    if (!IsDatabaseConnected())
        return QString();
    QString name;
    DatabaseDMDetail::PrivateQuery(QStringLiteral("select UserName from Users where UserID=%1").arg(GetCurrentUserID()),
                                   [&name](TNvSQL& q) {
                                       if (!q.Eof())
                                           name = q.FieldAsString(QStringLiteral("UserName"));
                                   });
    return name;
}

QString GetCurrencySymbol(int currencyID)
{
    QString result;
    if (!IsDatabaseConnected() || currencyID <= 0)
        return result;
    TMemTable& list = GetDatabaseDM()->ListCurrency();
    if (!list.Active())
        list.Open();
    // A hit never asks the database, so a symbol changed there shows only after CloseCurrencyList
    // or a reload. An ID that does not exist misses each time and so reloads each time.
    if (!DatabaseDMDetail::LocateCurrency(list, currencyID, result)) {
        // Read everything first, so that a failed read leaves the cache as it was.
        std::vector<std::pair<int, QString>> rows;
        // CurrencyName is not read, so that column of the cache stays unfilled.
        DatabaseDMDetail::PrivateQuery(QStringLiteral("select CurrencyID, CurrencySymbol from Currency"), [&rows](TNvSQL& q) {
            for (; !q.Eof(); q.Next())
                rows.emplace_back(q.FieldAsInteger(QStringLiteral("CurrencyID")), q.FieldAsString(QStringLiteral("CurrencySymbol")));
        });
        list.Close();
        list.Open();
        for (const auto& [id, symbol] : rows) {
            list.Append();
            list.FieldByName(QStringLiteral("CurrencyID"))->SetAsInteger(id);
            list.FieldByName(QStringLiteral("CurrencySymbol"))->SetAsString(symbol);
            list.Post();
        }
        result.clear();
        DatabaseDMDetail::LocateCurrency(list, currencyID, result);
    }
    // Only the returned copy loses its dots, the cache keeps the stored text: "Rp." is returned as
    // "Rp".
    result.remove(QLatin1Char('.'));
    return result;
}

void CloseCurrencyList()
{
    if (TdmDatabase* dm = GetDatabaseDM())
        if (dm->ListCurrency().Active())
            dm->ListCurrency().Close();
}

TMemTable* GetTaxTypeInList()
{
    return DatabaseDMDetail::TaxTypeList(&TdmDatabase::ListTaxType_In,
                                         QStringLiteral("select ID, TaxCode, TaxName from TaxType_In  order by TaxCode"));
}

TMemTable* GetTaxTypeOutList()
{
    return DatabaseDMDetail::TaxTypeList(&TdmDatabase::ListTaxType_Out,
                                         QStringLiteral("select ID, TaxCode, TaxName from TaxType_Out order by TaxCode"));
}
