#pragma once
// The clerk's steps of making a ledger account from an account list: the list opened and its
// "<New GL Account>" entry picked, the account card that opens, its number and name typed and
// Ctrl+S.

#include "SettingsWindowFixture.h"
#include "ledger/GLAccountForm.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

namespace setuptest {

// Opens an account list and picks its first entry, "<New GL Account>", with the keyboard.
inline void PickNewAccountEntry(QComboBox* combo)
{
    combo->setFocus(Qt::MouseFocusReason);
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_EQ(combo->itemText(0), QStringLiteral("<New GL Account>"));
    QAbstractItemView* view = combo->view();
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
}

inline TfrmGLAccount* WaitForAccountCard(int timeout = 5000)
{
    TfrmGLAccount* card = nullptr;
    WaitFor(
        [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible())
                card = c;
        return card != nullptr;
        },
        timeout);
    return card;
}

// Types the number and name into the card and saves it with Ctrl+S; true once it has closed.
inline bool TypeNewAccount(TfrmGLAccount* card, const QString& number, const QString& name)
{
    QPointer<TfrmGLAccount> guard(card);
    for (auto [edit, text] : {std::pair{card->edtGLAccount, number}, std::pair{card->edtAccName, name}}) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    QTest::keyClick(card->edtAccName, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    return WaitFor([&] { return guard.isNull() || !guard->isVisible(); });
}

} // namespace setuptest
