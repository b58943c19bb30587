#pragma once
// The production masters of one table and one row (conversion costs, persons in charge,
// production departments) on the manufacturing base: the row's dataset, its key from the table's
// key procedure, the window caption for a new and a stored row, and the save of the row.

#include "manufacturing/ManufactureActivityDM.h"
#include "data/IBCustomDataSet.h"

#include <functional>

class TManufactureMasterDM : public TManufactureDM {
public:
    // keyField names the key column and the parameter of the select; newIDSQL selects a new key.
    TManufactureMasterDM(const TDMPrerequisite& prerequisite, const QString& keyField, const QString& newIDSQL);
    ~TManufactureMasterDM() override;

    int GetNewID() override;
    void OpenDocument(int id) override;
    bool PostPendingEdits() override;

    TIBDataSet tblMaster;
    std::function<void(QObject* sender, const QString& caption)> OnSetCaption;
    // The row was saved: sender, its key.
    std::function<void(QObject* sender, int id)> OnAfterPosting;

    void SaveData(bool commit) override;

protected:
    // The creation record with the company connection when it names no database.
    static TDMPrerequisite WithCompanyDatabase(TDMPrerequisite p);
    // The caption of the open row (new: none stored yet).
    virtual QString Caption(bool isNew) const = 0;
    // Binds the dataset to the database and working transaction and names the key; the module
    // names the rest, then hooks the base's handlers.
    void BindMaster();
    // The text of a field of the row.
    QString Text(const char* field) const;
    // Refuses an empty field: the focus request first, then "%s has not been entered".
    void RequireFilled(const char* field, const QString& caption, const TDMNotifyEvent& focus);

private:
    QString FKeyField;
    QString FNewIDSQL;
};
