// Ends the reading of a text list: the forms of its lines are free again.
// (No include guard: read after each list.)
#undef TEXT
#undef TEXT_UNLISTED
#undef TEXT_KEY
#undef TEXT_FROM
#undef TEXT_ALIAS
#undef TEXT_SECOND_KEY
