#pragma once
// What a clerk cannot read on a shown window: a label that covers a box beside it (the first
// digits of the amount typed there disappear under it) and a label or button whose text does not
// fit it, a grid column whose title is wider than the column, and two controls that answer to
// the same access key. Every page of the window's tab controls is looked at in turn.

#include <QtCore/QCoreApplication>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include "vcl/DBGrids.h"

#include <algorithm>
#include <functional>

namespace testsupport {

inline QString LayoutName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The width of the field a combo box draws its text in (a few pixels in from its edge).
inline int ComboTextField(QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.rect = box->rect();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
}

// Where the shown window's combo box cuts its current text, the window resized to a large size
// and a small one: "Pembayaran Pembelian in 121 pixels at 820" (empty when it reads whole).
inline QStringList ComboTextCutOnResize(QWidget* window, QComboBox* box)
{
    QStringList cut;
    for (const QSize size : {QSize(1400, 860), QSize(820, 500)}) {
        window->resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // the box draws its text a few pixels in from the edge of its field
        const int field = ComboTextField(box);
        if (field < box->fontMetrics().horizontalAdvance(box->currentText()) + 6)
            cut << QStringLiteral("%1 in %2 pixels at %3").arg(box->currentText()).arg(field).arg(size.width());
    }
    return cut;
}

// The titles of a shown grid's columns that do not fit their column: "DBGrid1 column "Harga beli
// terakhir/satuan" is clipped (150 > 100)". A program grid writes its titles 2 pixels in from
// either edge in the title font; another grid's header adds the style's margins.
inline QStringList ClippedColumnTitles(QTableView* grid)
{
    QStringList faults;
    QHeaderView* header = grid->horizontalHeader();
    if (!header || !header->isVisible() || !grid->model())
        return faults;
    auto* programGrid = qobject_cast<TDBGrid*>(grid);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) <= 0)
            continue;
        QString title;
        int needed = 0;
        if (programGrid) {
            if (section >= programGrid->Columns().Count())
                continue;
            TColumn* column = programGrid->Columns().Items(section);
            title = column->Title().Caption();
            needed = QFontMetrics(column->Title().Font()).horizontalAdvance(title) + 5;
        } else {
            title = grid->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            int widest = 0;
            for (const QString& line : title.split(QLatin1Char('\n')))
                widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
            needed = widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        }
        if (title.trimmed().isEmpty())
            continue;
        if (needed > header->sectionSize(section) + 1)
            faults << QStringLiteral("%1 column \"%2\" is clipped (%3 > %4)")
                          .arg(LayoutName(grid), title)
                          .arg(needed)
                          .arg(header->sectionSize(section));
    }
    return faults;
}

// The access key a caption marks ("Pra&tinjau": T), or a null character when it marks none.
inline QChar AccessKeyOf(const QString& caption)
{
    for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2)) {
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
    }
    return {};
}

// Access keys that two controls of the window shown now share, so that the key reaches one of
// them only: "access key Alt+T is btnClose "&Tutup" and btnPreview "Pra&tinjau"". Buttons, check
// and radio boxes, captions with a control to go to, group boxes' titles and the tabs of a tab
// control count while they are shown and enabled; with `disabledToo`, also while shown and
// disabled (a command that waits for some state, as Cancel waits for a running preparation,
// must not then take another command's key).
inline QStringList ShownAccessKeyClashes(QWidget* form, bool disabledToo = false)
{
    QMap<QChar, QStringList> owners;
    const auto take = [&](const QString& who, const QString& caption) {
        const QChar key = AccessKeyOf(caption);
        if (!key.isNull())
            owners[key] << QStringLiteral("%1 \"%2\"").arg(who, caption);
    };
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || (!w->isEnabled() && !disabledToo))
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            take(LayoutName(w), button->text());
        else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && label->buddy()->isEnabled())
            take(LayoutName(w), label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            take(LayoutName(w), group->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(w); tabs && tabs->tabBar()->isVisible())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                    take(LayoutName(w) + QStringLiteral(" tab"), tabs->tabText(i));
    }
    QStringList faults;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (it.value().size() > 1)
            faults << QStringLiteral("access key Alt+%1 is %2").arg(it.key(), it.value().join(QStringLiteral(" and ")));
    return faults;
}

// Access keys that two visible entries of one menu share ("ExportPopup: Alt+P is &PDF and
// &Print"), for every menu of the window and each of their sub-menus, level by level.
inline QStringList MenuAccessKeyClashes(QWidget* form)
{
    QStringList faults;
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
        QMap<QChar, QStringList> owners;
        for (QAction* a : menu->actions()) {
            if (!a->isVisible() || a->isSeparator())
                continue;
            const QChar key = AccessKeyOf(a->text());
            if (!key.isNull())
                owners[key] << QStringLiteral("\"%1\"").arg(a->text());
            if (a->menu())
                walk(a->menu(), path + QStringLiteral(" > ") + a->text());
        }
        for (auto it = owners.cbegin(); it != owners.cend(); ++it)
            if (it.value().size() > 1)
                faults << QStringLiteral("%1: Alt+%2 is %3").arg(path, it.key(), it.value().join(QStringLiteral(" and ")));
    };
    for (QMenu* menu : form->findChildren<QMenu*>())
        if (!qobject_cast<QMenu*>(menu->parentWidget()))
            walk(menu, menu->objectName());
    return faults;
}

// The faults of the widgets shown now: "lblCost covers edtCost", "lblTotal is clipped (90 > 60)",
// and access keys that two controls share.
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
        if (auto* grid = qobject_cast<QTableView*>(w))
            faults << ClippedColumnTitles(grid);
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
    faults << ShownAccessKeyClashes(form);
    return faults;
}

// The faults of every page of the window's tab controls and page stacks (a wizard's steps), each
// page made current in turn.
inline QStringList LayoutFaults(QWidget* form)
{
    QStringList faults;
    std::function<void(int)> walk;
    // A tab control's own stack is walked through the tab control.
    QList<QStackedWidget*> stacks;
    for (QStackedWidget* s : form->findChildren<QStackedWidget*>())
        if (!qobject_cast<QTabWidget*>(s->parentWidget()))
            stacks << s;
    const QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
    const int holders = int(tabs.size() + stacks.size());
    walk = [&](int at) {
        if (at == holders) {
            QCoreApplication::processEvents();
            for (const QString& f : ShownLayoutFaults(form))
                if (!faults.contains(f))
                    faults << f;
            return;
        }
        QTabWidget* t = at < tabs.size() ? tabs.at(at) : nullptr;
        QStackedWidget* s = t ? nullptr : stacks.at(at - tabs.size());
        QWidget* holder = t ? static_cast<QWidget*>(t) : s;
        if (!holder->isVisible()) {
            walk(at + 1);
            return;
        }
        const int was = t ? t->currentIndex() : s->currentIndex();
        const int count = t ? t->count() : s->count();
        for (int i = 0; i < count; ++i) {
            if (t && (!t->isTabEnabled(i) || !t->isTabVisible(i)))
                continue;
            if (t)
                t->setCurrentIndex(i);
            else
                s->setCurrentIndex(i);
            walk(at + 1);
        }
        if (t)
            t->setCurrentIndex(was);
        else
            s->setCurrentIndex(was);
    };
    walk(0);
    return faults;
}

} // namespace testsupport
