#pragma once
// Price-analysis categories: a name only, unique, by which price analyses are grouped. A category
// a price analysis carries cannot be deleted. The card answers the window that asked for a new
// category with its key (the owner's message).

#include "core/MasterRecordDM.h"

class TdmWpaCategory : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list; categoryID -1 a new category.
    TdmWpaCategory(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle, int ownerMessage,
                   int categoryID, int openMode);

    bool SaveCategory() { return SaveRecord(); }
    void DeleteCategory() { DeleteRecord(false); }

protected:
    void DefineFields() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    QString DuplicateMessage() const override;
};
