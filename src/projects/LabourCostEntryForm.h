#pragma once
// The base of the labour cost adjustment, price analysis and contractor project windows: the
// adjustment windows' base (closing buttons, save and moves, own caption) and the memorizing of
// the saved document.

#include "inventory/AdjustmentEntryForm.h"
#include "projects/LabourCostForms.h"

#include <QtCore/QString>
#include <functional>

class TIBDatabase;

class TfrmLabourCostEntry : public TfrmAdjustmentEntry {
public:
    // The number and description a memorized document is kept under (false: cancelled); the
    // "Memorize Detail" dialog when none is given.
    std::function<bool(QString& number, QString& description)> AskMemorize;

protected:
    using TfrmAdjustmentEntry::TfrmAdjustmentEntry;

    // Saves the document and keeps the stored one (documentID) as a memorized transaction of
    // typeCode; a document still new after the save is not kept. check (when given) runs on the
    // saved document before anything is asked and stops the memorizing by throwing.
    template <class TModule>
    void SaveMemorizeOf(TModule& module, TIBDatabase* database, int typeCode, const std::function<int()>& documentID,
                        const std::function<void()>& check = {})
    {
        SaveReloadedThen([&] {
            if (module.IsNew())
                return;
            if (check)
                check();
            if (AskMemorize) {
                QString number, description;
                if (AskMemorize(number, description))
                    module.Memorize(number, description, true);
                return;
            }
            ShowMemorizeDetail(this, database, documentID(), typeCode, module.UserID(),
                               [&module] { return module.MemorizedDocument(); });
        });
    }
};
