#pragma once
// A new branch's company file made from the open company: the master data (accounts, items,
// warehouses, taxes, currencies, and customers and vendors when asked), no transactions and no
// stock, every master record on the new file's own native branch, which gets a fresh branch
// code and a placeholder name, and the head office listed as a branch it takes documents from.
//
// The file is built under a working name beside the company and carries the "unfinished" mark
// from its first table on; only when every step is through is the mark taken away and the file
// given its name. A failure removes the working file: no branch file is left. A run stopped
// outright (the program killed) leaves no file under the branch's name, only the working file,
// marked unfinished or whole. A file the server holds cannot be renamed from here: on a server
// the file is built under the branch's own name, and a run stopped outright leaves it there,
// marked unfinished (or holding no company yet), or whole.

#include "core/CompanyServices.h"
#include <QtCore/QString>
#include <functional>
#include <memory>

class QProgressBar;
class TIBDatabase;
class TIBSQL;
class TdmMoveData;

class TNewBranchFile {
public:
    // database: the open company; info: its connection data.
    TNewBranchFile(TIBDatabase* database, const TDBInfo& info);

    bool ImportCustomers = false;
    bool ImportVendors = false;
    QProgressBar* ProgressBar = nullptr;
    // Each step's name as it starts ("move", "persons", "history", "items", "branch", "rename");
    // a test raises here to see a failure half-way.
    std::function<void(const QString& step)> OnStep;
    // The mover of the master data; the default moves with the error log beside the new file.
    std::function<std::unique_ptr<TdmMoveData>(const QString& errorLog)> MakeMover;

    // Makes the branch's file under the file name (in the company folder unless the name gives
    // a folder of its own) and returns its full name. Raises with the reason when it could not be made; nothing is then left of it.
    QString Create(const QString& fileName);

    // The company folder (with its last "/" or "\"), the server part of the company's name.
    QString CompanyFolder() const;
    QString ServerName() const;
    // The branch code of a new branch: the first 32 bits of a new GUID, as a positive number.
    static QString NewBranchCode();
    // The name given, with ".GDB" when its upper case has none.
    static QString WithExtension(const QString& fileName);
    // Whether the name gives its own folder ("/data/b.gdb", "\\data\\b.gdb", "D:\\b.gdb").
    static bool IsAbsoluteName(const QString& fileName);

private:
    void Step(const QString& name);
    void SplitName(QString& server, QString& path) const;
    QString Join(const QString& server, const QString& path) const;
    void Finish(const QString& name);
    void Drop(const QString& name);
    void AddHeadOffice(TIBSQL& q, const QString& code, QString name);
    TIBDatabase* FDatabase;
    TDBInfo FInfo;
};
