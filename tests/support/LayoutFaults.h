#pragma once
// What a clerk cannot read on a shown window: a label that covers a box beside it (the first
// digits of the amount typed there disappear under it) and a label or button whose text does not
// fit it. Every page of the window's tab controls is looked at in turn.

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <functional>

namespace testsupport {

inline QString LayoutName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The faults of the widgets shown now: "lblCost covers edtCost", "lblTotal is clipped (90 > 60)".
inline QStringList ShownLayoutFaults(QWidget* form)
{
    QStringList faults;
    const auto isBox = [](const QWidget* w) {
        return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
               qobject_cast<const QTextEdit*>(w);
    };
    const QList<QWidget*> all = form->findChildren<QWidget*>();
    QList<QWidget*> boxes;
    for (QWidget* w : all)
        if (w->isVisible() && isBox(w) && !isBox(w->parentWidget()))
            boxes << w;
    for (QWidget* w : all) {
        if (!w->isVisible() || w->width() <= 0)
            continue;
        auto* label = qobject_cast<QLabel*>(w);
        auto* button = qobject_cast<QAbstractButton*>(w);
        if (!label && !button)
            continue;
        const QString text = label ? label->text() : button->text();
        if (text.trimmed().isEmpty() || (label && (label->wordWrap() || !label->pixmap().isNull())))
            continue;
        // A button's style asks for a least width of its own; its text is what must fit.
        const auto* tool = qobject_cast<QToolButton*>(w);
        const bool iconBeside = button && !button->icon().isNull() &&
                                !(tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
        const int needed = label ? w->sizeHint().width()
                                 : w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&'))) +
                                       (iconBeside ? button->iconSize().width() + 4 : 0) + 6;
        if (needed > w->width() + 1)
            faults << QStringLiteral("%1 \"%2\" is clipped (%3 > %4)")
                          .arg(LayoutName(w), text)
                          .arg(needed)
                          .arg(w->width());
        if (!label)
            continue;
        const QRect mine(w->mapTo(form, QPoint(0, 0)), w->size());
        for (QWidget* box : boxes) {
            if (box->isAncestorOf(w) || w->isAncestorOf(box))
                continue;
            const QRect theirs(box->mapTo(form, QPoint(0, 0)), box->size());
            // a label paints its whole rectangle (the skin fills it): none of it may lie over a box
            const QRect ink = mine;
            if (ink.intersects(theirs))
                faults << QStringLiteral("%1 \"%2\" covers %3").arg(LayoutName(w), text, LayoutName(box));
        }
    }
    return faults;
}

// The faults of every page of the window's tab controls, each page made current in turn.
inline QStringList LayoutFaults(QWidget* form)
{
    QStringList faults;
    std::function<void(int)> walk;
    QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
    walk = [&](int at) {
        if (at == tabs.size()) {
            QCoreApplication::processEvents();
            for (const QString& f : ShownLayoutFaults(form))
                if (!faults.contains(f))
                    faults << f;
            return;
        }
        QTabWidget* t = tabs.at(at);
        if (!t->isVisible()) {
            walk(at + 1);
            return;
        }
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i) || !t->isTabVisible(i))
                continue;
            t->setCurrentIndex(i);
            walk(at + 1);
        }
        t->setCurrentIndex(was);
    };
    walk(0);
    return faults;
}

} // namespace testsupport
