// Defines the texts of the list file TEXT_LIST inside the namespace that includes it. The list
// holds one line a text, in catalogue order:
//   TEXT(NAME, "English")            a text known by its own name
//   TEXT_UNLISTED(NAME, "English")   a text no message table binds
//   TEXT_KEY(KEY, Space::CONSTANT)   a key of a text defined elsewhere
//   TEXT_FROM(Space, NAME)           a text defined elsewhere, known here by its name and key
//   TEXT_ALIAS(NAME, OTHER)          a second name of a text (its key in a second spelling)
//   TEXT_SECOND_KEY(NAME, OTHER)     a second name of a text that is a key of its own
// (No include guard: read once per list, with TEXT_LIST naming the list file.)
#define TEXT(name, english) constinit TResString name{#name, english};
#define TEXT_UNLISTED(name, english) constinit TResString name{#name, english};
#define TEXT_KEY(key, constant)
#define TEXT_FROM(space, name)
#define TEXT_ALIAS(name, text) TResString& name = text;
#define TEXT_SECOND_KEY(name, text) TResString& name = text;
#include TEXT_LIST
#include "core/TextListEnd.h"
