#pragma once
// With KESTROVA_SCREENSHOTS naming a folder, a shown window is saved there as a picture for a
// reviewer to look at. KESTROVA_SCREEN (e.g. 1024x768, default 1200x800) is the screen it is
// looked at on: a window larger than that screen is cut to it, as the screen would cut it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace testsupport {

inline void ShotOfWindow(QWidget* window, const char* name)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    const QString size = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800"));
    const QStringList wh = size.split(u'x');
    const QSize screen = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1200, 800);
    QApplication::processEvents();
    const QSize before = window->size();
    if (before.width() > screen.width() || before.height() > screen.height()) {
        window->resize(before.boundedTo(screen));
        QApplication::processEvents();
    }
    window->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, size, QLatin1String(name)));
    if (window->size() != before)
        window->resize(before);
}

} // namespace testsupport
