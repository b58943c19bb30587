#pragma once
// The serial-number entry as a test answers it: while a ScopedSerialNumberEntry lives, every
// entry that opens is counted and answered by its Answer; the hook goes with the scope.

#include "support/ClerkKeyboard.h"

#include "inventory/InsertSNForm.h"
#include "vcl/Dialogs.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// The clerk at a shown entry: types each number into the number box with Enter, then presses OK.
inline std::function<TModalResult(TfrmInsertSN&)> TypedSerialNumbers(const QStringList& numbers)
{
    return [numbers](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.edtSN->setFocus();
        ClerkKeyboard keys;
        for (const QString& n : numbers)
            keys.Text(n).Key(Qt::Key_Return);
        EXPECT_TRUE(keys.Type(5000));
        f.btnOK->click();
        return f.ModalResult();
    };
}

class ScopedSerialNumberEntry {
public:
    explicit ScopedSerialNumberEntry(std::function<TModalResult(TfrmInsertSN&)> answer) : Answer(std::move(answer))
    {
        SetSerialNumberEntryHook([this](TfrmInsertSN& f) {
            ++Entries;
            return Answer(f);
        });
    }
    ~ScopedSerialNumberEntry() { SetSerialNumberEntryHook({}); }
    ScopedSerialNumberEntry(const ScopedSerialNumberEntry&) = delete;
    ScopedSerialNumberEntry& operator=(const ScopedSerialNumberEntry&) = delete;

    std::function<TModalResult(TfrmInsertSN&)> Answer;
    int Entries = 0;
};

} // namespace testsupport
