#pragma once
// The mark of a serial-number cell in the document grids: a small barcode, black on white.

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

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
