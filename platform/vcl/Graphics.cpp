/*
 * Converts between stored colour values and Qt colours.
 */
#include "vcl/Graphics.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>

QColor ColorToQColor(TColor color)
{
    // The low byte is an index into the palette here; unlisted indexes give the window colour.
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (color & 0xFFu) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);
        case 16: return pal.color(QPalette::Dark);
        case 18: return pal.color(QPalette::ButtonText);
        case 20: return pal.color(QPalette::Light);
        default: return pal.color(QPalette::Window);
        }
    }
    // Red sits in the lowest byte: $00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

// Alpha is dropped and the top byte stays 0, so a system colour comes back as a plain one.
TColor QColorToColor(const QColor& c)
{
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}
