#pragma once
// The mark of a serial-number cell in the document grids: a small barcode, black on white.

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <iterator>

inline QIcon SerialNumberBarcodeIcon()
{
    static const QIcon icon = [] {
        QPixmap pixmap(18, 14);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        int x = 1;
        for (const int width : {1, 2, 1, 1, 3, 1, 2, 1, 1, 2}) {
            painter.fillRect(x, 1, width, 12, Qt::black);
            x += width + 1;
            if (x > 16)
                break;
        }
        return QIcon(pixmap);
    }();
    return icon;
}

// The narrower mark of the serial-number cells in the opening-balance and production grids:
// 16 by 16, every other bar of the pattern drawn.
inline const QPixmap& SerialNumberBarcodePicture()
{
    static const QPixmap picture = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        const int widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1};
        int x = 1;
        for (int i = 0; i < int(std::size(widths)) && x < 15; ++i) {
            if (i % 2 == 0)
                painter.fillRect(x, 2, widths[i], 12, Qt::black);
            x += widths[i];
        }
        return pixmap;
    }();
    return picture;
}
