#pragma once
// Item categories: one name per row, unique; refused for deletion while an item has the
// category. Card mode keeps one category, list mode all of them by name.

#include "core/MasterRecordDM.h"

class TdmItemCategory : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list; recordID -1 a new category.
    TdmItemCategory(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                    int ownerMessage, int recordID, int openMode, int userID);

    void SaveCategory() { SaveRecord(); }
    void DeleteCategory() { DeleteRecord(false); }
    // List mode: the categories by name, descending or ascending; reopens an open list.
    void SetNameOrder(bool descending);

protected:
    void DefineFields() override;
    void CheckBeforePost() override;
    void CheckBeforeDelete() override;
    QString DuplicateMessage() const override;
    void BuildListSelect(QStringList& select) override;
    // The caller learns of every saved category, new or changed.
    bool NotifyOwnerAfterEdit() const override { return true; }

private:
    QString FNameOrder;
};
