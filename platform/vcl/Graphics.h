#pragma once
// Colour values as the program stores them: $00BBGGRR for a plain colour, $FF000000 plus an
// index for a system colour (window $FF000005, window text $FF000008, highlight $FF00000D ...).

#include <QtGui/QColor>
#include <cstdint>

using TColor = std::uint32_t;

// A colour value as a Qt colour; system colours come from the application's palette.
QColor ColorToQColor(TColor color);
// A Qt colour as a plain colour value.
TColor QColorToColor(const QColor& color);
