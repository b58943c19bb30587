/*
 * Loads the exchange preferences of a company file into plain members, which a caller may edit,
 * and writes them back as one step. Connect has to come first, since it binds the single statement
 * the other database methods share, starts the transaction and loads the values. Save checks the
 * members, replaces the stored rows under a savepoint and then writes the two folder paths, which
 * are kept in the program's settings and not in the database. As the statement is shared, a result
 * is read to its end and closed before the next query runs.
 */
#include "exchange/EximPreferencesDM.h"
#include "exchange/ExchangePassword.h"
#include "exchange/ExchangeText.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"

#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "settings/Registry.h"

namespace {

// The settings section of both folder paths; DefaultFolder and Save must use the same one, or a
// saved folder is not found again.
const QString Preferences = QStringLiteral("PREFERENCES");

// Raises the message with the caption of the empty field put in, so Check stops at the first
// faulty row.
[[noreturn]] void Required(const char* caption)
{
    throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QString::fromLatin1(caption)}));
}

} // namespace

// A null transaction is allowed: Connect then makes one. Nothing reaches the database before
// Connect.
TdmEximPref::TdmEximPref(TIBDatabase* database, TIBTransaction* transaction)
    : FDatabase(database), FTransaction(transaction), FSQL(std::make_unique<TIBSQL>())
{
}

// Only a transaction made by Connect is rolled back here; one handed in stays as it is, with its
// uncommitted work, for its owner to end.
TdmEximPref::~TdmEximPref()
{
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
}

TIBSQL& TdmEximPref::Q() { return *FSQL; }

void TdmEximPref::Connect()
{
    // With nowait, a row locked by another user fails at once instead of holding up the caller. A
    // second call finds FTransaction set and goes on with the same transaction.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTransaction = FOwnTransaction.get();
    }
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction);
    // A transaction handed in may already be running and is then joined, so the values read
    // include its own uncommitted changes.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    OpenData();
}

// Replaces whatever the members hold, so edits not yet saved are lost. The lists are cleared
// before they are filled, which keeps a repeated call from doubling the rows.
void TdmEximPref::OpenData()
{
    ExecSQLValues(Q(), QStringLiteral("select CUSTOMERDATA, WAREHOUSEDATA, DEPARTMENTDATA from EXIMPREFERENCE"));
    // A missing row and a null column both give mode 0: without a preferences row all three modes
    // are 0, while a stored -1 for departments stays -1. It reads the open result, so it may be
    // called only before the Close below.
    const auto mode = [&](int i) { return Q().Eof() || Q().Fields(i).AsVariant().isNull() ? 0 : Q().Fields(i).AsVariant().toInt(); };
    CustomerData = mode(0);
    WarehouseData = mode(1);
    DepartmentData = mode(2);
    Q().Close();
    // Raises when the stored password cannot be deciphered, and the lists and folders are then not
    // loaded.
    Password = exchange::ReadExchangePassword(Q());
    Customers.clear();
    ExecSQLValues(Q(), QStringLiteral("select BRANCHCODE, CURRENCYNAME, CUSTOMERID from EXIMPREFCUSTOMER order by 1, 2"));
    for (; !Q().Eof(); Q().Next())
        Customers.push_back({Q().Fields(0).AsString(), Q().Fields(1).AsString(), Q().Fields(2).AsVariant().toInt()});
    Q().Close();
    Warehouses.clear();
    ExecSQLValues(Q(), QStringLiteral("select BRANCHCODE, WAREHOUSEID from EXIMPREFWAREHOUSE order by 1"));
    for (; !Q().Eof(); Q().Next())
        Warehouses.push_back({Q().Fields(0).AsString(), Q().Fields(1).AsVariant().toInt()});
    Q().Close();
    Departments.clear();
    ExecSQLValues(Q(), QStringLiteral("select BRANCHCODE, DEPTID from EXIMPREFDEPARTMENT order by 1"));
    for (; !Q().Eof(); Q().Next())
        Departments.push_back({Q().Fields(0).AsString(), Q().Fields(1).AsVariant().toInt()});
    Q().Close();
    PathExtract = DefaultFolder(false);
    PathImport = DefaultFolder(true);
}

QString TdmEximPref::DefaultFolder(bool import)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    return settings.ReadString(Preferences, import ? QStringLiteral("PathImportData") : QStringLiteral("PathExtractData"), QString());
}

// The codes of the other branches, those a mapping can name; a null ISNATIVE counts as not native.
QStringList TdmEximPref::ListBranchCodes()
{
    QStringList codes;
    ExecSQLValues(Q(), QStringLiteral("select BRANCHCODE from BRANCHCODES where ISNATIVE = 0 or ISNATIVE is null order by 1"));
    for (; !Q().Eof(); Q().Next())
        codes << Q().Fields(0).AsString().trimmed();
    Q().Close();
    return codes;
}

QStringList TdmEximPref::ListCurrencies()
{
    QStringList names;
    ExecSQLValues(Q(), QStringLiteral("select CURRENCYNAME from CURRENCY order by CURRENCYNAME"));
    for (; !Q().Eof(); Q().Next())
        names << Q().Fields(0).AsString().trimmed();
    Q().Close();
    return names;
}

// The customers offered for one currency, whose name must match the stored one. A null SUSPENDED
// counts as not suspended, and a person without a currency drops out through the join. A person
// named Miller with number 1001 is shown as "Miller, 1001".
std::vector<TEximCustomerChoice> TdmEximPref::CustomerChoices(const QString& currencyName)
{
    std::vector<TEximCustomerChoice> choices;
    ExecSQLValues(Q(), QStringLiteral("select p.ID, p.NAME, p.PERSONNO from PERSONDATA p join CURRENCY c on c.CURRENCYID = "
                                      "p.CURRENCYID where p.PERSONTYPE = 0 and coalesce(p.SUSPENDED, 0) = 0 and c.CURRENCYNAME = ? "
                                      "order by p.NAME, p.PERSONNO"),
                  {currencyName});
    for (; !Q().Eof(); Q().Next())
        choices.push_back({Q().Fields(0).AsVariant().toInt(),
                           Q().Fields(1).AsString().trimmed() + QStringLiteral(", ") + Q().Fields(2).AsString().trimmed()});
    Q().Close();
    return choices;
}

// Works on the members alone and changes nothing, so a refusal leaves the stored preferences as
// they were.
void TdmEximPref::Check() const
{
    for (const TEximCustomerMap& m : Customers) {
        if (m.BranchCode.trimmed().isEmpty())
            Required("Branch ID");
        if (m.CurrencyName.trimmed().isEmpty())
            Required("Currency Name");
        if (m.CustomerID <= 0)
            Required("Customer");
    }
    for (const TEximWarehouseMap& m : Warehouses) {
        if (m.BranchCode.trimmed().isEmpty())
            Required("Branch ID");
        // Key 0 passes as a warehouse, unlike the customer and department keys, which must be
        // above 0.
        if (m.WarehouseID < 0)
            Required("Warehouse");
    }
    for (const TEximDepartmentMap& m : Departments) {
        if (m.BranchCode.trimmed().isEmpty())
            Required("Branch ID");
        if (m.DeptID <= 0)
            Required("Department");
    }
    // Mode 1 takes its records from the mapping list, so an empty list is refused: DepartmentData
    // 1 without rows raises, while 0 or -1 passes. Rows kept under another mode are accepted and
    // saved too.
    if ((CustomerData == 1 && Customers.empty()) || (WarehouseData == 1 && Warehouses.empty())
        || (DepartmentData == 1 && Departments.empty()))
        throw Exception(ExchangeText::STR_DETAIL_MAP_MISSING.Text());
}

void TdmEximPref::Save(bool commit)
{
    Check();
    // The savepoint lets a failed save undo its own statements only, leaving earlier work in a
    // transaction that was handed in.
    TIBSavepoint step(FDatabase, FTransaction);
    try {
        // The update has no condition because the table is used as a single row; the insert makes
        // that row on the first save.
        if (SelectExists(Q(), QStringLiteral("select first 1 1 from EXIMPREFERENCE")))
            ExecSQLValues(Q(), QStringLiteral("update EXIMPREFERENCE set CUSTOMERDATA = ?, WAREHOUSEDATA = ?, DEPARTMENTDATA = ?"),
                          {CustomerData, WarehouseData, DepartmentData});
        else
            ExecSQLValues(Q(), QStringLiteral("insert into EXIMPREFERENCE (CUSTOMERDATA, WAREHOUSEDATA, DEPARTMENTDATA) values (?, ?, ?)"),
                          {CustomerData, WarehouseData, DepartmentData});
        // Comes after the modes so that the row exists and the password is updated into it, not
        // inserted as a second row. An empty password is stored as empty text.
        exchange::StoreExchangePassword(Q(), Password);
        // The lists are stored by deleting all rows and inserting the members' rows, so a mapping
        // removed from a list disappears, and an edited one cannot collide with its own old row.
        ExecSQLValues(Q(), QStringLiteral("delete from EXIMPREFCUSTOMER"));
        ExecSQLValues(Q(), QStringLiteral("delete from EXIMPREFWAREHOUSE"));
        ExecSQLValues(Q(), QStringLiteral("delete from EXIMPREFDEPARTMENT"));
        for (const TEximCustomerMap& m : Customers)
            ExecSQLValues(Q(), QStringLiteral("insert into EXIMPREFCUSTOMER (BRANCHCODE, CURRENCYNAME, CUSTOMERID) values (?, ?, ?)"),
                          {m.BranchCode.trimmed(), m.CurrencyName.trimmed(), m.CustomerID});
        for (const TEximWarehouseMap& m : Warehouses)
            ExecSQLValues(Q(), QStringLiteral("insert into EXIMPREFWAREHOUSE (BRANCHCODE, WAREHOUSEID) values (?, ?)"),
                          {m.BranchCode.trimmed(), m.WarehouseID});
        for (const TEximDepartmentMap& m : Departments)
            ExecSQLValues(Q(), QStringLiteral("insert into EXIMPREFDEPARTMENT (BRANCHCODE, DEPTID) values (?, ?)"),
                          {m.BranchCode.trimmed(), m.DeptID});
        step.Release();
    } catch (const std::exception& e) {
        // The members keep the edited values, so the caller can correct them and save again.
        step.Rollback();
        // A duplicate mapping is recognised by the constraint name in the database's error text,
        // compared in upper case. These names must match those in the database schema; any other
        // error goes on unchanged.
        const QString text = QString::fromUtf8(e.what()).toUpper();
        if (text.contains(QLatin1String("FKUNIQUECUSTOMER_CURR_EXIMPREF")))
            throw Exception(ExchangeText::STR_SAME_BRANCH_CURRENCY.Text());
        if (text.contains(QLatin1String("FKUNIQUECUSTOMER_CUST_EXIMPREF")))
            throw Exception(ExchangeText::STR_SAME_BRANCH_CUSTOMER.Text());
        if (text.contains(QLatin1String("FKUNIQUEWAREHOUSE_EXIMPREF")) || text.contains(QLatin1String("FKUNIQUEDEPT_EXIMPREF")))
            throw Exception(ExchangeText::STR_SAME_BRANCH.Text());
        throw;
    }
    // Written only after the database step succeeded, because a rollback does not take settings
    // back.
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    settings.WriteString(Preferences, QStringLiteral("PathExtractData"), PathExtract);
    settings.WriteString(Preferences, QStringLiteral("PathImportData"), PathImport);
    // The retaining commit makes the changes permanent but keeps the transaction active, so the
    // object can be used further without another Connect. Without commit, the changes wait for the
    // transaction's owner.
    if (commit && FTransaction->InTransaction())
        FTransaction->CommitRetaining();
}
