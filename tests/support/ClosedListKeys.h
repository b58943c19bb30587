#pragma once
// An entry of a closed drop-down list chosen with the keyboard, as a clerk who clicked into the
// list moves through it: Home, then Down until the entry whose data is given. False when the
// list has no such entry or the keys did not reach it.

#include <QtCore/QVariant>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>

namespace testsupport {

inline bool ChooseInClosedList(QComboBox* box, const QVariant& data)
{
    box->setFocus(Qt::MouseFocusReason);
    const int index = box->findData(data);
    if (index < 0)
        return false;
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    return box->currentIndex() == index;
}

} // namespace testsupport
