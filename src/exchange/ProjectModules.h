#pragma once
// The document modules of contractor projects and project price analyses. They read a stored
// project (with its jobs and each job's items, costs and sub-analyses) or a price analysis
// (with its materials, costs and sub-analyses) into business objects for an export; they take
// nothing from an exchange document: a project is planned in the file it belongs to.

#include "exchange/ExchangeModule.h"

class TNvReadOnlyDocumentModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;

protected:
    // An "Add" is refused by name after the branch and duplicate checks.
    void InsertRecord() override;
    // Projects and analyses are planned here and carry no transaction of their own: a read
    // names the record by its key in the transaction's place.
    void ResolveRecordID() override;
    // The stored row's columns into the properties of the object that bear their names (a
    // reference with its record's business keys).
    void ReadRow(TIBSQL& q, TNvCustomObjectTable& object);
    // Every row of the statement, one new line of the list each.
    void ReadLines(const QString& sql, int key, TNvObjDetailsTable& list, const std::function<void(TNvCustomObjectTable&)>& each = nullptr);
};

class TNvProjectModule : public TNvReadOnlyDocumentModule {
public:
    using TNvReadOnlyDocumentModule::TNvReadOnlyDocumentModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void CompleteResult() override;
};

class TNvWPAModule : public TNvReadOnlyDocumentModule {
public:
    using TNvReadOnlyDocumentModule::TNvReadOnlyDocumentModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void CompleteResult() override;
};

void RegisterProjectModules();
