#include "IdleMark.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// How long nothing may happen before the program counts as idle: what a key sets going (posted
// messages, short timers, the database work they start) is done by then.
constexpr qint64 QuietMs = 120;
// While a question waits, the quiet is watched at this pace; a tick that comes much later than
// asked means the program was busy in between.
constexpr int TickMs = 20;
constexpr qint64 LateMs = 60;

class TIdleMark final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TIdleMark(const QString& mark) : QObject(qApp), FMark(mark), FAsk(mark + QStringLiteral(".ask"))
    {
        FClock.start();
        FTick.setInterval(TickMs);
        QObject::connect(&FTick, &QTimer::timeout, this, [this] { Tick(); });
        // The question travels through the display: a property of a window of our own changed
        // by us comes back as an event behind every event the display sent before it.
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            FConnection = x11->connection();
        if (FConnection) {
            xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
            FWindow = xcb_generate_id(FConnection);
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, FWindow, screen->root, 0, 0, 1, 1, 0,
                              XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
            static const char name[] = "_KESTROVA_IDLE_MARK";
            xcb_intern_atom_reply_t* atom =
                xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, sizeof name - 1, name), nullptr);
            FAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
            free(atom);
            xcb_flush(FConnection);
            if (FAtom == XCB_ATOM_NONE)
                FConnection = nullptr;
        }
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
        const QString folder = QFileInfo(FAsk).absolutePath();
        QDir().mkpath(folder);
        FWatcher.addPath(folder);
        QObject::connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { ReadAsk(); });
        ReadAsk();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Timers that only look at something are not work, nor the painting of a style's
        // animation (a progress bar's stripes run as long as it is shown); what they set going
        // otherwise is. A long paint shows as a late tick.
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::StyleAnimationUpdate:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
            break;
        default:
            if (watched != &FTick)
                FLastEvent = FClock.elapsed();
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->isWindow()) {
                const Qt::WindowType type = widget->windowType();
                if (type == Qt::Window || type == Qt::Dialog) {
                    FShown.removeIf([widget](const QPointer<QWidget>& shown) { return shown == widget; });
                    if (event->type() == QEvent::Show)
                        FShown.append(widget);
                }
            }
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!FConnection || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window != FWindow || notify->atom != FAtom)
            return false;
        if (!FSent.empty()) {
            Reached(FSent.front());
            FSent.pop_front();
        }
        return true;
    }

private:
    void ReadAsk()
    {
        QFile file(FAsk);
        if (!file.open(QIODevice::ReadOnly))
            return;
        bool ok = false;
        const qint64 asked = QString::fromLatin1(file.readAll()).trimmed().toLongLong(&ok);
        if (!ok || asked <= FAsked)
            return;
        FAsked = asked;
        if (!FConnection) {
            Reached(asked);
            return;
        }
        const uint32_t value = uint32_t(asked);
        xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, FWindow, FAtom, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(FConnection);
        FSent.push_back(asked);
    }

    void Reached(qint64 asked)
    {
        FReached = asked;
        FQuietFrom = FLastTick = FClock.elapsed();
        if (!FTick.isActive())
            FTick.start();
    }

    void Tick()
    {
        const qint64 now = FClock.elapsed();
        if (now - FLastTick > TickMs + LateMs)
            FQuietFrom = now;
        FLastTick = now;
        if (now - std::max(FQuietFrom, FLastEvent) < QuietMs)
            return;
        if (FSent.empty())
            FTick.stop();
        if (FReached > FAnswered)
            Answer();
    }

    void Answer()
    {
        FAnswered = FReached;
        const QWindow* active = QGuiApplication::focusWindow();
        QWidget* newest = nullptr;
        FShown.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
        for (const QPointer<QWidget>& widget : FShown)
            if (widget->isVisible())
                newest = widget;
        quint64 activeId = active ? quint64(active->winId()) : 0;
        const quint64 newestId = newest && newest->windowHandle() ? quint64(newest->windowHandle()->winId()) : 0;
        // An open popup (a menu, a list) has the keyboard of the window it came from.
        if (QApplication::activePopupWidget())
            activeId = newestId;
        QSaveFile file(FMark);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("%1 %2 %3 %4\n")
                       .arg(FAnswered)
                       .arg(qint64(getpid()))
                       .arg(activeId)
                       .arg(newestId)
                       .toLatin1());
        file.commit();
    }

    QString FMark, FAsk;
    QFileSystemWatcher FWatcher;
    QTimer FTick;
    QElapsedTimer FClock;
    qint64 FLastEvent = 0, FQuietFrom = 0, FLastTick = 0;
    qint64 FAsked = 0, FReached = 0, FAnswered = 0;
    std::deque<qint64> FSent;
    QList<QPointer<QWidget>> FShown;
    xcb_connection_t* FConnection = nullptr;
    xcb_window_t FWindow = 0;
    xcb_atom_t FAtom = XCB_ATOM_NONE;
};

} // namespace

void InstallIdleMark()
{
    const QString mark = qEnvironmentVariable("KESTROVA_IDLE_MARK");
    if (!mark.isEmpty())
        new TIdleMark(mark);
}
