#pragma once
// With KESTROVA_SCREENSHOTS naming a folder, a window under test is saved there as it stands, at
// 1024x768 and 1600x1000, for a reviewer to look at; otherwise nothing happens.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

inline void SaveScreenshots(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    const QSize before = window->size();
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
    window->resize(before);
    QCoreApplication::processEvents();
}
