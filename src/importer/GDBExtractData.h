#pragma once
// Master records read straight from another company file (a name holding ".GDB", on this
// computer or on a server), one reader an entity: the entity's records with a fixed query, laid
// out as the cell table in a fixed column order, codes already turned into the texts the
// import's lookups take (account type names, true/false words, depreciation method names).
// The source is only read, in a read-only transaction that is never committed.

#include "importer/ExtractData.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <memory>

class QObject;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;

class TGDBExtractData : public TExtractData {
public:
    explicit TGDBExtractData(QObject* owner = nullptr);
    ~TGDBExtractData() override;

    // The connection parameters (user name, password, ...); the caller's, not owned.
    void SetDBParams(const QStringList* params) { FDBParams = params; }
    // The server port to reach the source through; the machine's Database\Port setting unless set.
    void SetServerPort(int port) { FServerPort = port; FPortSet = true; }

    // Connects and reads; true when at least one row was read.
    bool Extract() override;
    // Runs the entity's query and fills the table; a failing query gives false.
    virtual bool ReadCompanyData() = 0;

    // 2 for a source whose Company.Reserved2 begins with "3", 3 for "4" or "5", else 0; raises
    // "Please choose the correct database" for a file that is no company.
    int GetSourceVersion();

    // The name with the server port put in: C:\x.GDB -> /port:C:\x.GDB, srv:path -> srv/port:path.
    static QString ApplyServerPort(const QString& fileName, int port);
    // The machine's Database\Port value; 0 when there is none.
    static int GetServerPort();

    TIBDatabase& SourceDatabase() { return *FSourceDatabase; }

protected:
    TIBSQL& MainSQL() { return *FMainSQL; }
    TIBSQL& SecondSQL() { return *FSecondSQL; }
    // Starts a new table of the given width (0: the first row's).
    void BeginTable(int columns);
    void AddRow(const QStringList& row);
    bool EndTable();
    // Values as cell texts in the run's format.
    QString MoneyText(const class Currency& value) const;
    QString DateText(const QDate& date) const;
    // The balance dates: 1 and 31 December of the greatest year of the table's GLYEAR, else the
    // first of this month and today.
    void BalanceDates(const QString& table, QDate& firstDate, QDate& lastDate);
    bool HasColumn(const QString& table, const QString& column);

private:
    const QStringList* FDBParams = nullptr;
    int FServerPort = 0;
    bool FPortSet = false;
    std::unique_ptr<TIBDatabase> FSourceDatabase;
    std::unique_ptr<TIBTransaction> FSourceTransaction;
    std::unique_ptr<TIBSQL> FMainSQL;
    std::unique_ptr<TIBSQL> FSecondSQL;
    QStringList FRowsCells;
};

// "number, name", or the number alone when it is empty or blank.
QString JoinCodeName(const QString& number, const QString& name);

#define KESTROVA_GDB_READER(Class)                                                                                   \
    class Class : public TGDBExtractData {                                                                           \
    public:                                                                                                          \
        using TGDBExtractData::TGDBExtractData;                                                                      \
        bool ReadCompanyData() override;                                                                             \
    };

KESTROVA_GDB_READER(TGDBExtractData_GLAcc)
KESTROVA_GDB_READER(TGDBExtractData_Item)
KESTROVA_GDB_READER(TGDBExtracData_FAFiscal)
KESTROVA_GDB_READER(TGDBExtracData_FAType)
KESTROVA_GDB_READER(TGDBExtractData_FixedAsset)
KESTROVA_GDB_READER(TGDBExtractData_Dept)
KESTROVA_GDB_READER(TGDBExtractData_Project)
KESTROVA_GDB_READER(TGDBExtractData_ItemCategory)
KESTROVA_GDB_READER(TGDBExtractData_WpaCategory)
KESTROVA_GDB_READER(TGDBExtractData_ProjectCost)
KESTROVA_GDB_READER(TGDBExtractData_Analysis)
KESTROVA_GDB_READER(TGDBExtractData_SalesPrice)
KESTROVA_GDB_READER(TGDBExtractData_BOM)
#undef KESTROVA_GDB_READER

class TGDBExtractData_Person : public TGDBExtractData {
public:
    using TGDBExtractData::TGDBExtractData;
    bool ReadCompanyData() override;
    // 0 customers, 1 vendors.
    virtual int GetPersonType() const = 0;
};

class TGDBExtractData_Customer : public TGDBExtractData_Person {
public:
    using TGDBExtractData_Person::TGDBExtractData_Person;
    int GetPersonType() const override { return 0; }
};

class TGDBExtractData_Vendor : public TGDBExtractData_Person {
public:
    using TGDBExtractData_Person::TGDBExtractData_Person;
    int GetPersonType() const override { return 1; }
};
