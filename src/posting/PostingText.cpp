#include "posting/PostingText.h"

namespace PostingText {
constinit TResString INVALID_MONTH{"PE_INVALID_MONTH", "Invalid month"};
constinit TResString INVALID_YEAR{"PE_INVALID_YEAR", "Year invalid...\rEnter year as 2 digits"};
} // namespace PostingText
