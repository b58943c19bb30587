#include "shell/PageFocus.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

TPageFocus::TPageFocus(QMdiArea* area) : QObject(area), FArea(area)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

void TPageFocus::Adopt(QWidget* form)
{
    if (!form)
        return;
    if (!FControls.contains(form))
        connect(form, &QObject::destroyed, this, [this](QObject* gone) { FControls.remove(gone); });
    QWidget* chosen = form->focusWidget();
    Keep(form, chosen != form ? chosen : nullptr);
}

void TPageFocus::Keep(const QObject* form, QWidget* control)
{
    TKept kept{control, nullptr};
    for (QWidget* w = control ? control->parentWidget() : nullptr; w && w != form; w = w->parentWidget())
        if (auto* grid = qobject_cast<QAbstractItemView*>(w))
            kept.Grid = grid;
    FControls.insert(form, kept);
}

void TPageFocus::Shown(QWidget* form)
{
    if (!form)
        return;
    if (QWidget* chosen = form->focusWidget(); chosen && chosen != form && chosen->isVisible())
        Keep(form, chosen);
    if (QMdiSubWindow* sub = FrameOf(form)) {
        // The frame moves the keyboard into its page as it activates, to the page's first control
        // once the page lost its own: that move is the frame's, not the clerk's.
        if (!FFrames.contains(sub)) {
            FFrames.insert(sub);
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, sub] { Activated(sub); });
            sub->installEventFilter(this);
            connect(sub, &QObject::destroyed, this, [this, sub] { FFrames.remove(sub); });
        }
        Activated(sub);
    }
}

QWidget* TPageFocus::Control(const QWidget* form) const
{
    const TKept kept = FControls.value(form);
    if (kept.Control && kept.Control->isVisible())
        return kept.Control.data();
    return kept.Grid.data();
}

QMdiSubWindow* TPageFocus::FrameOf(QWidget* w) const
{
    for (; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea() == FArea)
            return sub;
    return nullptr;
}

bool TPageFocus::eventFilter(QObject* watched, QEvent* event)
{
    // A frame maximized, restored, hidden or shown hands the keyboard of a control it hides on to
    // the next one: until the area is through, the keyboard moves are the frames'.
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::Show:
        if (!FShuffling) {
            FShuffling = true;
            QTimer::singleShot(0, this, [this] { FShuffling = false; });
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(watched); sub && FArea->activeSubWindow() == sub)
            Activated(sub);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TPageFocus::FocusChanged(QWidget* now)
{
    QMdiSubWindow* sub = FrameOf(now);
    if (!sub || FShuffling || sub == FArriving || FArea->activeSubWindow() != sub || !sub->widget() || !FControls.contains(sub->widget()) || now == sub->widget())
        return;
    Keep(sub->widget(), now);
}

void TPageFocus::Activated(QMdiSubWindow* sub)
{
    if (!sub || !sub->widget() || !FControls.contains(sub->widget()))
        return;
    FArriving = sub;
    // Once the frame and the area are through with the activation.
    QTimer::singleShot(0, this, [this, page = QPointer<QMdiSubWindow>(sub)] {
        if (!page)
            return;
        GiveBack(page);
        if (FArriving == page)
            FArriving = nullptr;
    });
}

void TPageFocus::GiveBack(QMdiSubWindow* sub)
{
    QWidget* control = Control(sub->widget());
    if (!control || FArea->activeSubWindow() != sub || !sub->isAncestorOf(control) || !control->isVisible() ||
        !control->isEnabled() || QApplication::focusWidget() == control)
        return;
    // a modal window over the main window keeps the keyboard
    if (QApplication::activeModalWidget())
        return;
    control->setFocus(Qt::OtherFocusReason);
}
