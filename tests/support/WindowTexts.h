#pragma once
// What a clerk reads on a shown window, for the tests that compare a window in English and in
// Indonesian.

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <functional>

namespace testsupport {

// Every text a clerk reads on a shown window, each under a name that the same window made
// again gives it too (the chain of names, or of classes and places, from the window down): the
// title, labels, buttons, check and radio buttons, group boxes, tab captions, column titles,
// the entries of short lists, the hints of empty boxes and the tips of the controls. Texts the code sets by itself are
// read as they stand, whether a language file knows the control or not. skip names controls
// that show data rather than the window's own texts; hiddenTabBars: whether the captions of tabs
// that are never shown count.
inline QMap<QString, QString> ReadableTexts(QWidget* form, const QStringList& skip = {}, bool hiddenTabBars = true)
{
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), form->windowTitle());
    std::function<void(QWidget*, const QString&)> walk = [&](QWidget* parent, const QString& path) {
        int place = 0;
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow())
                continue;
            ++place;
            const QString id = path + QLatin1Char('/') +
                               (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) +
                                                                QLatin1Char('#') + QString::number(place)
                                                          : w->objectName());
            if (skip.contains(w->objectName()))
                continue;
            // The pages of a tab control are read all, the one shown or not.
            if (w->isHidden() && !(qobject_cast<QStackedWidget*>(parent) && qobject_cast<QTabWidget*>(parent->parentWidget())))
                continue;
            if (auto* l = qobject_cast<QLabel*>(w))
                texts.insert(id, l->text());
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                texts.insert(id, b->text());
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                texts.insert(id, g->title());
            if (auto* t = qobject_cast<QTabWidget*>(w); t && (hiddenTabBars || t->tabBar()->isVisibleTo(t)))
                for (int i = 0; i < t->count(); ++i)
                    texts.insert(id + QStringLiteral("[%1]").arg(i), t->tabText(i));
            if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->count() <= 40)
                for (int i = 0; i < c->count(); ++i)
                    texts.insert(id + QStringLiteral("[%1]").arg(i), c->itemText(i));
            if (auto* l = qobject_cast<QListWidget*>(w); l && l->count() <= 40)
                for (int i = 0; i < l->count(); ++i)
                    texts.insert(id + QStringLiteral("[%1]").arg(i), l->item(i)->text());
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QHeaderView*>(w) && v->model())
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    texts.insert(id + QStringLiteral(" column %1").arg(c),
                                 v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
            // The grey hint an empty box shows ("Cari...").
            if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->placeholderText().isEmpty())
                texts.insert(id + QStringLiteral(" placeholder"), e->placeholderText());
            if (auto* c = qobject_cast<QComboBox*>(w); c && !c->placeholderText().isEmpty())
                texts.insert(id + QStringLiteral(" placeholder"), c->placeholderText());
            if (!w->toolTip().isEmpty())
                texts.insert(id + QStringLiteral(" tip"), w->toolTip());
            walk(w, id);
        }
    };
    walk(form, QString());
    return texts;
}

} // namespace testsupport
