#pragma once
// Messages of the posting floor (their English defaults); the folders above name them too.

#include "rtl/ResString.h"

namespace PostingText {
extern TResString INVALID_MONTH;
extern TResString INVALID_YEAR;
} // namespace PostingText
