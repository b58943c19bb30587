#pragma once
// Paints prepared pages. One routine serves the preview, the printer, PDF and image export:
// it draws a page onto any QPainter at a given scale (device pixels per millimetre), so text
// stays text on a PDF device and fonts come out the same size on every device.

#include "report/PreparedPages.h"

#include <QtCore/QPointF>
#include <QtGui/QFont>

class QPainter;

struct TfrxRenderOptions {
    bool Printing = false;       // leave out items that are shown in the preview only
    bool PageBackground = true;  // fill the page with white first
    bool Background = true;      // fill colours of text items and shapes
};

// Paints the page with its top-left corner at `origin` (device pixels); `scale` is device
// pixels per millimetre. The painter's state is restored afterwards.
void frxRenderPage(QPainter& painter, const TfrxPreparedPage& page, double scale, QPointF origin = {},
                   const TfrxRenderOptions& options = {});

// Paints one item (same coordinates as frxRenderPage).
void frxRenderItem(QPainter& painter, const TfrxPreparedItem& item, double scale, QPointF origin = {},
                   const TfrxRenderOptions& options = {});

// The font of an item as it must be set on a painter of this device to come out at `scale`
// device pixels per millimetre.
QFont frxDeviceFont(const TfrxPreparedFont& font, double scale, const QPaintDevice* device);

// Device rectangle of a rectangle in millimetres.
QRectF frxToDevice(const QRectF& mm, double scale, QPointF origin = {});

// Width of a designer-pixel pen in device pixels.
double frxPenWidth(double designerPixels, double scale);
