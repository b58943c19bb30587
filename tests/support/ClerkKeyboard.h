#pragma once
// A clerk's keyboard: keys are typed one after the other into whatever has the focus when each
// key comes, as from a real keyboard. Between two keys the program's posted messages and
// timers run, so a window that a key brings up (a search list, a message box) takes the keys
// that follow, also while it runs its own modal loop.

#include "support/CompanyFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

class ClerkKeyboard {
public:
    struct TKey {
        int Key = 0;                  // a Qt key code, or 0 for a character
        QChar Char;                   // the character typed when Key is 0
        Qt::KeyboardModifiers Mods = Qt::NoModifier;
        std::function<void()> Step;   // instead of a key: the clerk's own step (see Then)
    };

    ClerkKeyboard& Text(const QString& text)
    {
        for (QChar c : text)
            FKeys.append({0, c, Qt::NoModifier, {}});
        return *this;
    }
    ClerkKeyboard& Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        FKeys.append({key, QChar(), mods, {}});
        return *this;
    }
    // A step of the clerk's own in the turn of a key, with whatever the keys before it brought
    // up on screen (answering a window they opened, as the clerk would before going on).
    ClerkKeyboard& Then(std::function<void()> step)
    {
        FKeys.append({0, QChar(), Qt::NoModifier, std::move(step)});
        return *this;
    }

    // Types every key queued, one per turn of the event loop; true when all went to a focused
    // widget and the program is idle (no modal window left) within the time given.
    bool Type(int timeoutMs = 10000)
    {
        int next = 0;
        bool lost = false;
        QTimer timer;
        timer.setInterval(5);
        QElapsedTimer clock;
        clock.start();
        QPointer<QWidget> home = QApplication::activeWindow();
        // A key's handler may leave work queued for the next turns of the event loop (a move
        // to the next cell two turns on, say). A clerk's next key comes after that work, also
        // when the machine is slow and the typing timer is late: the next key waits until
        // four zero-time turns, each queued behind what the turn before it queued, have passed
        // since the last key went (counted from before the key, as a key may open a window
        // whose own loop takes the keys that follow).
        constexpr int SettledTurns = 4;
        int turns = SettledTurns;
        std::function<void()> turn = [&] {
            if (++turns < SettledTurns)
                QTimer::singleShot(0, &timer, turn);
        };
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // A modal window nothing answers would stand for ever: past the time it is closed
            // and the typing counts as failed.
            if (clock.elapsed() > timeoutMs) {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    lost = true;
                    modal->close();
                }
                return;
            }
            if (next >= FKeys.size() || turns < SettledTurns)
                return;
            // The offscreen platform has no window manager: when a modal window closes, the
            // window under it is made active again as a desktop would.
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && home) {
                QApplication::setActiveWindow(home);
                return;
            }
            // A window that a key brought up takes the keys once it is on screen; a desktop
            // makes it the active window.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() &&
                QApplication::activeWindow() != modal) {
                QApplication::setActiveWindow(modal);
                return;
            }
            // A step of the clerk's own needs no focus (the window may have closed).
            QWidget* target = QApplication::focusWidget();
            if (!FKeys.at(next).Step && (!target || !target->isVisible()))
                return;
            const TKey k = FKeys.at(next++);
            turns = 0;
            QTimer::singleShot(0, &timer, turn);
            // A key is handled by the program's own handlers; an exception escaping one of them
            // would end a real program: it is a failure here.
            try {
                if (k.Step)
                    k.Step();
                else if (k.Key == 0)
                    QTest::keyClick(target, k.Char.toLatin1(), k.Mods);
                else
                    QTest::keyClick(target, Qt::Key(k.Key), k.Mods);
            } catch (const std::exception& e) {
                lost = true;
                ADD_FAILURE() << "key " << next << " into "
                              << (target ? target->objectName().toStdString() + " (" + target->metaObject()->className() + ")"
                                         : std::string("no window"))
                              << " raised: " << e.what();
            }
        });
        // A modal window a key brought up runs its own event loop inside that key, where the
        // typing timer above does not come again: a second timer closes it past the time.
        QTimer watchdog;
        watchdog.setInterval(100);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            if (clock.elapsed() <= timeoutMs)
                return;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                lost = true;
                modal->close();
            }
        });
        timer.start();
        watchdog.start();
        const bool done = WaitFor([&] { return next >= FKeys.size(); }, timeoutMs + 1000);
        watchdog.stop();
        // Let what the last key started finish.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && home)
                QApplication::setActiveWindow(home);
        }
        timer.stop();
        FKeys.clear();
        return done && !lost;
    }

private:
    QList<TKey> FKeys;
};

} // namespace testsupport
