#pragma once
// The export and import preferences of a company file: the customer, warehouse and department
// modes, the mapping of each other branch (and, for customers, each currency) to a record of
// this file, the exchange password (kept enciphered) and the two default folders of this
// workstation. Changes stay in the module's transaction until Save; a failed save leaves
// everything as it was typed.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

struct TEximCustomerMap {
    QString BranchCode;
    QString CurrencyName;
    int CustomerID = 0;
};
struct TEximWarehouseMap {
    QString BranchCode;
    int WarehouseID = -1;
};
struct TEximDepartmentMap {
    QString BranchCode;
    int DeptID = 0;
};
// One customer of the pick list: its ID and "Name, number", so that two of one name are told
// apart.
struct TEximCustomerChoice {
    int ID = 0;
    QString Caption;
};

class TdmEximPref {
public:
    // Without a transaction the module works in one of its own (rolled back when it goes away).
    TdmEximPref(TIBDatabase* database, TIBTransaction* transaction = nullptr);
    ~TdmEximPref();

    void Connect();
    void OpenData();

    int CustomerData = 0;   // 0 must exist, 1 mapped
    int WarehouseData = 0;  // 0 must exist, 1 mapped
    int DepartmentData = 0; // -1 not imported, 0 imported if it exists, 1 mapped
    QString Password;
    QString PathExtract, PathImport;
    // The stored default folder of exported (PathExtractData) or imported (PathImportData) files.
    static QString DefaultFolder(bool import);
    std::vector<TEximCustomerMap> Customers;
    std::vector<TEximWarehouseMap> Warehouses;
    std::vector<TEximDepartmentMap> Departments;

    // The branches that can be mapped (every one but this file's own).
    QStringList ListBranchCodes();
    QStringList ListCurrencies();
    // The active customers of the currency, by name.
    std::vector<TEximCustomerChoice> CustomerChoices(const QString& currencyName);

    // Checks and stores everything; commits when asked. Raises the first refusal.
    void Save(bool commit);

private:
    void Check() const;
    TIBSQL& Q();
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSQL;
};
