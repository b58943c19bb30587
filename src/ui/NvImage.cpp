/*
 * Swaps a label's pixmap as the mouse enters and leaves, and passes mouse, focus and scroll events
 * on to callbacks. The picture changes before the enter or leave callback runs, and its file is
 * read again at each swap.
 */
#include "ui/NvImage.h"

#include "vcl/Controls.h"

#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>

TNvImage::TNvImage(QWidget* parent)
    : QLabel(parent)
{
    // Tab focus only: a mouse press takes no focus, so one click does not raise OnClick twice.
    setFocusPolicy(Qt::TabFocus);
}

QPixmap TNvImage::Picture() const
{
    return pixmap();
}

void TNvImage::SetPicture(const QPixmap& picture)
{
    setPixmap(picture);
    FPictureFile.clear();
}

void TNvImage::LoadPictureFrom(const QString& fileName)
{
    // A missing or unreadable picture file leaves the current picture.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    // Loaded aside first, so a failed load leaves picture and FPictureFile in agreement.
    QPixmap picture;
    if (!picture.load(fileName))
        return;
    setPixmap(picture);
    FPictureFile = fileName;
}

void TNvImage::MouseEnter()
{
    // A disabled image keeps its picture, but the callback still runs.
    if (isEnabled())
        LoadPictureFrom(FHotImageFile);
    if (OnMouseEnter)
        RunGuarded([this] { OnMouseEnter(this); });
}

void TNvImage::MouseLeave()
{
    if (isEnabled())
        LoadPictureFrom(FImageFile);
    if (OnMouseLeave)
        RunGuarded([this] { OnMouseLeave(this); });
}

void TNvImage::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    MouseEnter();
}

void TNvImage::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    MouseLeave();
}

void TNvImage::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    if (OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TNvImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the image cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        RunGuarded([this] { OnClick(this); });
}

void TNvRxCheckListBox::scrollContentsBy(int dx, int dy)
{
    if (dy != 0 && OnVerticalScroll)
        RunGuarded([this] { OnVerticalScroll(this); });
    TRxCheckListBox::scrollContentsBy(dx, dy);
}
