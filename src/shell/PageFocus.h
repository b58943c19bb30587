#pragma once
// The keyboard of the pages of the main window's area. A page keeps the control that has the
// keyboard in it: a new page gets the control its form chose while it was built (the area takes
// the form in under a new parent, which drops that choice), a page brought back to the front the
// control it had when the clerk left it (the area would otherwise move on to the next control or
// to the first one).

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class TPageFocus : public QObject {
public:
    explicit TPageFocus(QMdiArea* area);

    // Before the form goes into the area: the control its building gave the keyboard.
    void Adopt(QWidget* form);
    // Once the form is shown in its frame: a control its show chose wins over the building's.
    void Shown(QWidget* form);
    // The control the page gives the keyboard to when it comes to the front (nullptr when none).
    QWidget* Control(const QWidget* form) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FocusChanged(QWidget* now);
    void Activated(QMdiSubWindow* sub);
    void GiveBack(QMdiSubWindow* sub);
    QMdiSubWindow* FrameOf(QWidget* w) const;

    QMdiArea* FArea;
    struct TKept {
        QPointer<QWidget> Control;
        // The grid a cell editor belongs to: the grid takes the keyboard when the editor is gone.
        QPointer<QWidget> Grid;
    };
    void Keep(const QObject* form, QWidget* control);

    QHash<const QObject*, TKept> FControls;
    QSet<const QObject*> FFrames;
    // The page coming to the front: the area's own moves of the keyboard into it are not the clerk's.
    QPointer<QMdiSubWindow> FArriving;
    bool FShuffling = false;
};
