#pragma once
// Small controls of the program: an image that swaps to a "hot" picture while the mouse is
// over it, the program's label class, and a check list box that reports vertical scrolling.

#include "widgets/CheckListBox.h"

#include <QtWidgets/QLabel>

#include <functional>

// An image control: shows ImageFile normally and HotImageFile while the mouse is over it
// (when the files exist and the image is enabled). Taking the input focus acts as a click.
class TNvImage : public QLabel {
    Q_OBJECT
public:
    explicit TNvImage(QWidget* parent = nullptr);

    const QString& HotImageFile() const noexcept { return FHotImageFile; }
    void SetHotImageFile(const QString& fileName) { FHotImageFile = fileName; }
    const QString& ImageFile() const noexcept { return FImageFile; }
    void SetImageFile(const QString& fileName) { FImageFile = fileName; }

    // The picture shown.
    QPixmap Picture() const;
    void SetPicture(const QPixmap& picture);
    // The file the picture was loaded from last (empty when set in code).
    const QString& PictureFile() const noexcept { return FPictureFile; }

    // The mouse entered or left; forms may also send these themselves.
    void MouseEnter();
    void MouseLeave();

    std::function<void(QObject* sender)> OnMouseEnter;
    std::function<void(QObject* sender)> OnMouseLeave;
    std::function<void(QObject* sender)> OnClick;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LoadPictureFrom(const QString& fileName);
    QString FHotImageFile;
    QString FImageFile;
    QString FPictureFile;
};

// The program's label: a plain label; the language layer translates its caption like the
// platform's labels.
class TNvLabel : public QLabel {
    Q_OBJECT
public:
    explicit TNvLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

// A check list box that raises OnVerticalScroll before every vertical scroll.
class TNvRxCheckListBox : public TRxCheckListBox {
    Q_OBJECT
public:
    explicit TNvRxCheckListBox(QWidget* parent = nullptr) : TRxCheckListBox(parent) {}

    std::function<void(QObject* sender)> OnVerticalScroll;

protected:
    void scrollContentsBy(int dx, int dy) override;
};
