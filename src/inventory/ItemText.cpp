#include "inventory/ItemText.h"

namespace ItemText {
// The texts, one line a text, are listed in ItemText.def: TEXT(NAME, "English") is known by the key
// "ITEM_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"ITEM_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "inventory/ItemText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup ItemTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "inventory/ItemText.def"
#undef TEXT
#undef TEXT_KEYED
};

QString TypeName(int type)
{
    switch (type) {
    case 0: return TYPE_INVENTORY.Text();
    case 1: return TYPE_NON_INVENTORY.Text();
    case 2: return TYPE_SERVICE.Text();
    case 3: return TYPE_GROUPING.Text();
    default: return QString();
    }
}
} // namespace ItemText
