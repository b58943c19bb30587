#pragma once
// A clerk at the shown voucher window: keys go to whatever has the focus, as they would from a
// keyboard; errors the application's handler receives are collected (and shown in a message
// box when asked).

#include "JVFixture.h"
#include "SearchSteps.h"

#include "support/ClerkKeyboard.h"
#include "support/ScriptedDialogs.h"

#include "ledger/JVForm.h"
#include "ledger/JVsForm.h"
#include "ui/SearchForms.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"

#include <QtCore/QPointer>
#include <memory>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace jvtest {

using namespace testsupport;

class ClerkFixture : public JVTest {
protected:
    // The workstation switch "Auto pop-up Search" (on by default).
    static void SetAutoSearch(bool on)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
            .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), on);
    }
    void SetUp() override
    {
        JVTest::SetUp();
        // The workstation's settings are a new installation's: the search list pops up on the
        // first character typed into an account (or department, project) cell.
        CollectErrors(false);
        AnswerSearchesAsTheClerk();
    }
    void AnswerSearchesAsTheClerk()
    {
        SetSearchFormShowHook([this](TNvSearchForm* f) { Shown << f->objectName(); AnswerWhenIdle(f); });
    }
    // A search that comes up where no key of the test follows (a key the program handles inside
    // a message box of its own, say) is answered as the clerk would once it stands idle.
    static void AnswerWhenIdle(TNvSearchForm* f)
    {
        auto* idle = new QTimer(f);
        idle->setInterval(300);
        auto last = std::make_shared<QString>(QStringLiteral("\x01"));
        QObject::connect(idle, &QTimer::timeout, f, [f, last] {
            if (!f->isVisible() || QApplication::activeModalWidget() != f)
                return;
            const QString now = f->TypedText() + QLatin1Char('|') +
                                (f->editNo ? f->editNo->text() : QString()) + QLatin1Char('|') +
                                (f->editName ? f->editName->text() : QString());
            if (now != *last) {
                *last = now;
                return;
            }
            AnswerSearch();
        });
        idle->start();
    }
    void TearDown() override
    {
        SetSearchFormShowHook(nullptr);
        delete Form.data();
        delete List.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        SetAutoSearch(true);
        JVTest::TearDown();
    }
    void CollectErrors(bool inMessageBox)
    {
        SetApplicationExceptionHandler([this, inMessageBox](const std::exception& e) {
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
            if (inMessageBox)
                MessageDlg(Errors.last(), TMsgDlgType::mtError, mbOK);
        });
    }
    TfrmJV* Open(int jvid = -1)
    {
        Form = CreateForm<TfrmJV>(nullptr, 1, 1, jvid, Db.get());
        Show(Form.data());
        Form->DBGrid1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return Form.data();
    }
    static void Show(QWidget* w)
    {
        w->resize(900, 560);
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // Keys go one after the other into whatever has the focus, a search list a key brought up
    // included (its own modal loop runs between them).
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
        // A save may wait for a number another clerk holds (its lock wait is longer than a key's).
        const qsizetype before = Shown.size();
        EXPECT_TRUE(ClerkKeyboard().Key(key, mods).Then([] { AnswerSearch(); }).Type(30000));
        // Saving never brings up a search: the line's account is taken as it stands or refused.
        if (mods == Qt::ControlModifier && (key == Qt::Key_S || key == Qt::Key_N))
            EXPECT_EQ(Shown.mid(before), QStringList()) << "a search came up on the save";
    }
    void Type(const QString& text)
    {
        ASSERT_TRUE(Focus());
        EXPECT_TRUE(ClerkKeyboard().Text(text).Then([] { AnswerSearch(); }).Type(5000));
    }
    // A search the typed text brought up and that is still open after it: the clerk reads the
    // list and takes the row that holds what was typed with Enter, or leaves the search with Esc
    // when no row does (the text stays in the cell as typed).
    static void AnswerSearch()
    {
        auto* search = qobject_cast<TNvSearchForm*>(QApplication::activeModalWidget());
        if (!search || !search->isVisible())
            return;
        const QString typed = search->TypedText();
        bool found = false;
        if (!typed.isEmpty() && search->Query.Active() && !search->IsEmptyList())
            for (int i = 0; i < search->Query.FieldCount() && !found; ++i)
                found = search->Query.Fields(i)->AsString() == typed;
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != search)
            target = search;
        QPointer<TNvSearchForm> open(search);
        QTest::keyClick(target, found ? Qt::Key_Return : Qt::Key_Escape);
        if (open && open->isVisible() && found)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : open.data(), Qt::Key_Escape);
    }
    QString Selected() const
    {
        TField* f = Form->DBGrid1->SelectedField();
        return f ? f->FieldName() : QString();
    }
    // Tab from cell to cell until the column of the field is reached.
    void TabTo(const char* field)
    {
        for (int i = 0; i < 12 && Selected() != QLatin1String(field); ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Selected(), QString::fromLatin1(field));
    }
    void GoTo(int recNo, const char* field)
    {
        Form->Module()->tblJVDet.SetRecNo(recNo);
        SelectGridColumnByField(Form->DBGrid1, QString::fromLatin1(field));
    }
    // The next search dialog to be shown: the step runs once it is on screen; Shown names it.
    // The next search shown is answered by the test's own step; those after it as the clerk would.
    void OnSearch(std::function<void(TNvSearchForm*)> step)
    {
        OnNextSearch(Shown, [this, step](TNvSearchForm* f) {
            AnswerSearchesAsTheClerk();
            step(f);
        });
    }
    bool FormGone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Form.isNull();
    }
    QPointer<TfrmJV> Form;
    QPointer<TfrmJVs> List;
    QStringList Errors;
    QStringList Shown;  // the search dialogs shown, by object name
};

} // namespace jvtest
