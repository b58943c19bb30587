/*
 * Paints the calendar picture in code, without an image resource, and sets the program's defaults
 * on each date edit as it is constructed.
 */
#include "ui/NVDBDateEdit.h"

#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

// A small calendar sheet: a coloured header band over a grid of day cells.
QPixmap NvDateButtonGlyph()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(178, 34, 34));
    // y takes 8, 10 and 12 and x takes 3, 6, 9 and 12: three rows of four cells.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, QColor(64, 64, 64));
    return pm;
}

TNvDBDateEdit::TNvDBDateEdit(QWidget* parent) : TDBDateEdit(parent)
{
    SetGlyph(QIcon(NvDateButtonGlyph()));
    SetClickKey(QKeySequence(Qt::CTRL | Qt::Key_Return));
    SetCheckOnExit(true);
    SetDefaultToday(true);
    SetYearDigits(TYearDigits::dyFour);
    SetButtonWidth(21);
}
