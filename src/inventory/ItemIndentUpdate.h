#pragma once
// The item list's tree upkeep: an item with transactions that is about to get its first sub-item
// moves to a unique sub-code with its history, and a new item with the old code and the same
// master data, saved through the item module, becomes its parent.

#include "core/IndentUpdate.h"

class TIndentUpdateItem : public TIndentUpdateRecode {
public:
    TIndentUpdateItem();

    QString ConvertToParent(TIBSQL& q, const QString& code, const QString& excluded, bool commitFirst,
                            bool retaining) override;
};
