#pragma once
// The account search a cell opens as the clerk types its first character: the clerk types the
// rest of the account into the search, waits for the list to narrow onto it and takes it with
// Enter (or Ctrl+S). Set up before the key that opens the search; `taken` tells whether the
// search came and held the account when the key was pressed.

#include "support/CompanyFixture.h"
#include "support/ModalWindow.h"

#include "ui/SearchForms.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace testsupport {

inline void TakeFromAccountSearch(QObject* context, const QString& rest, const QString& account, bool* taken = nullptr,
                                  Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::Key key = Qt::Key_Return)
{
    if (taken)
        *taken = false;
    WhenModalShown<TfrmGLAccountSearch>(context, [=](TfrmGLAccountSearch* search) {
        QWidget* find = QApplication::focusWidget();
        if (!find || !search->isAncestorOf(find))
            find = search;
        QTest::keyClicks(find, rest);
        const bool there = WaitFor([&] { return search->GetGLAccount() == account; }, 15000);
        if (taken)
            *taken = there;
        QTest::keyClick(find, key, mods);
    });
}

} // namespace testsupport
