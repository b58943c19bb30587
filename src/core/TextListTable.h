// The entries of the catalogue table of the list file TEXT_LIST: each key with its constant, in
// the group TEXT_LIST_GROUP, in list order (see TextListDefinitions.h).
// (No include guard: read once per list, with TEXT_LIST naming the list file and TEXT_LIST_GROUP its group.)
#define TEXT(name, english) {#name, &name, TEXT_LIST_GROUP},
#define TEXT_UNLISTED(name, english)
#define TEXT_KEY(key, constant) {#key, &constant, TEXT_LIST_GROUP},
#define TEXT_FROM(space, name) {#name, &space::name, TEXT_LIST_GROUP},
#define TEXT_ALIAS(name, text)
#define TEXT_SECOND_KEY(name, text) {#name, &text, TEXT_LIST_GROUP},
#include TEXT_LIST
#include "core/TextListEnd.h"
