#include "inventory/SNText.h"

namespace SNText {
// The texts, one line a text, are listed in SNText.def: TEXT(NAME, "English") is known by the key
// "SNE_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"SNE_" #name, english};
#define TEXT_KEYED(name, key, english) constinit TResString name{key, english};
#include "inventory/SNText.def"
#undef TEXT
#undef TEXT_KEYED

const TResStringGroup SNTexts{
#define TEXT(name, english) &name,
#define TEXT_KEYED(name, key, english) &name,
#include "inventory/SNText.def"
#undef TEXT
#undef TEXT_KEYED
};

QString TypeNameText(int type)
{
    static const TResString* const names[12] = {&TYPE_1, &TYPE_2, &TYPE_3, &TYPE_4,  &TYPE_5,  &TYPE_6,
                                                &TYPE_7, &TYPE_8, &TYPE_9, &TYPE_10, &TYPE_11, &TYPE_12};
    return type >= 1 && type <= 12 ? names[type - 1]->Text() : QString();
}
} // namespace SNText
