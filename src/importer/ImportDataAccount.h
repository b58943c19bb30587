#pragma once
// The import drivers of the chart of accounts and of customers and vendors: their target
// fields, defaults, required fields and lookup checks, and what they hand their importer. The
// company quick setup runs the account driver without the wizard to load a chart of accounts
// from a delimited text file (LoadChartOfAccounts).

#include <functional>

#include "importer/GLAccntImport.h"
#include "importer/ImportData.h"
#include "importer/PersonImport.h"

class TImportData_GLAcc : public TImportDataWith<TGLAccntImport> {
public:
    using TImportDataWith::TImportDataWith;

    int GetKind() override { return 5; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override;
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;
};

// Loads a chart of accounts from a delimited text file through the account driver, with no
// window: the columns are, in order, the account number, name, type (its name as the
// account-type list shows it) and parent account, after a heading row. Rows that are refused go
// to the driver's error log; the counts and the log's name come back.
struct TChartLoadResult {
    int Imported = 0, Failed = 0;
    QString LogFile;
};
TChartLoadResult LoadChartOfAccounts(const QString& fileName, QChar separator, int userID, TIBTransaction* transaction,
                                     TIBDatabase* database, const QString& logFolder = QString());
struct TChartLoadOptions {
    QChar Separator = u',';
    // The parent-account column is read (else every account is a top-level one).
    bool WithParents = true;
    // Only the rows of these account numbers, when given.
    QStringList AccountNos;
    // Sees the account numbers about to be imported, before anything is written; raises to stop.
    std::function<void(const QStringList& accountNos)> BeforeImport;
    // The chart is imported whole or not at all, in the caller's transaction and uncommitted: a
    // refused row takes back the rows before it and raises its reason.
    bool Whole = false;
    QString LogFolder;
};
TChartLoadResult LoadChartOfAccounts(const QString& fileName, const TChartLoadOptions& options, int userID,
                                     TIBTransaction* transaction, TIBDatabase* database);

class TImportData_Person : public TImportDataWith<TPersonImport> {
public:
    using TImportDataWith::TImportDataWith;

    int GetKind() override { return IsVendor() ? 1 : 0; }
    void BindFields() override;
    void GetTargetFields(QStringList& list) override;
    void GetDefaultFields(QStringList& list) override;
    void MapDatabaseColumns() override;
    bool IsDefaultMissing() override { return IsCustomerTypeMissing(); }
    void CheckLookups() override;
    void DoImport() override;
    void GetRequiredFields(QStringList& list) override;

    virtual bool IsVendor() = 0;
    virtual void GetNumberCaption(QString& text) = 0;
    virtual void GetNameCaption(QString& text) = 0;
    virtual bool IsCustomerTypeMissing() = 0;
    virtual void CheckCustomerType() = 0;
};

class TImportData_Customer : public TImportData_Person {
public:
    using TImportData_Person::TImportData_Person;
    bool IsVendor() override { return false; }
    void GetNumberCaption(QString& text) override { text = QStringLiteral("Customer No"); }
    void GetNameCaption(QString& text) override { text = QStringLiteral("Customer Name"); }
    bool IsCustomerTypeMissing() override;
    void CheckCustomerType() override;
};

class TImportData_Vendor : public TImportData_Person {
public:
    using TImportData_Person::TImportData_Person;
    bool IsVendor() override { return true; }
    void GetNumberCaption(QString& text) override { text = QStringLiteral("Vendor No"); }
    void GetNameCaption(QString& text) override { text = QStringLiteral("Vendor Name"); }
    bool IsCustomerTypeMissing() override { return false; }
    void CheckCustomerType() override {}
};
