// Declares the texts of the list file TEXT_LIST (one line a text, see TextListDefinitions.h)
// inside the namespace that includes it.
// (No include guard: read once per list, with TEXT_LIST naming the list file.)
#define TEXT(name, english) extern TResString name;
#define TEXT_UNLISTED(name, english) extern TResString name;
#define TEXT_KEY(key, constant)
#define TEXT_FROM(space, name) using space::name;
#define TEXT_ALIAS(name, text) extern TResString& name;
#define TEXT_SECOND_KEY(name, text) extern TResString& name;
#include TEXT_LIST
#include "core/TextListEnd.h"
