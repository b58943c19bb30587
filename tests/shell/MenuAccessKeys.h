#pragma once
// The access keys of a menu bar as a clerk uses them: each visible entry of a menu or sub-menu
// has an underlined letter, and no two entries of one menu share it.
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <functional>

namespace shelltest {

// "Berkas > Baru: no key for …", "Daftar: s for Persediaan, Pesanan" — empty when every key is its own.
inline QStringList MenuAccessKeyFaults(QMenuBar* bar)
{
    QStringList found;
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
        QMap<QChar, QStringList> byKey;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            if (key.isEmpty())
                found << path + QStringLiteral(": no key for ") + a->text();
            else
                byKey[QChar(key[0].key()).toLower()] << a->text();
            if (a->menu())
                walk(a->menu(), path + QStringLiteral(" > ") + a->text());
        }
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
            if (it.value().size() > 1)
                found << path + QStringLiteral(": ") + it.key() + QStringLiteral(" for ") + it.value().join(QStringLiteral(", "));
    };
    for (QAction* top : bar->actions())
        if (top->isVisible() && top->menu())
            walk(top->menu(), top->text());
    return found;
}

} // namespace shelltest
