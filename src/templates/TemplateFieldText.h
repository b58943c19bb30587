#pragma once
// Captions of the field rows the default-layout builders write: language texts, taken at the
// moment a template is made. Also the switch sets and rectangles the builders pass around.

#include "rtl/ResString.h"

namespace TemplateFieldText {

#define TEXT(name, english) extern TResString name;
#define TEXT_KEYED(name, key, english) extern TResString name;
#include "templates/TemplateFieldText.def"
#undef TEXT
#undef TEXT_KEYED

// The switches of a row: screen, screen editable, print, print default, print editable.
struct TFlags {
    int S, ES, P, DP, EP;
};
inline constexpr TFlags All{1, 1, 1, 1, 1};
inline constexpr TFlags PrintOnlyEditable{0, 0, 0, 0, 1};
inline constexpr TFlags ShownFixed{1, 0, 1, 1, 1};
inline constexpr TFlags Signature{0, 0, 1, 1, 1};
inline constexpr TFlags ScreenOnly{1, 0, 0, 0, 1};

// A rectangle of a row: left, top, width, height.
struct TRect {
    int X, Y, W, H;
};

} // namespace TemplateFieldText
