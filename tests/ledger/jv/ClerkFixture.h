#pragma once
// A clerk at the shown voucher window: keys go to whatever has the focus, as they would from a
// keyboard; errors the application's handler receives are collected (and shown in a message
// box when asked).

#include "JVFixture.h"
#include "SearchSteps.h"

#include "support/ScriptedDialogs.h"

#include "ledger/JVForm.h"
#include "ledger/JVsForm.h"
#include "lists/SearchForms.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"

#include <QtCore/QPointer>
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
        // This clerk types account numbers straight into the grid: no search pops up.
        SetAutoSearch(false);
        CollectErrors(false);
        // A search no step of the test waits for would stand modal for ever: it is a failure,
        // and it is cancelled.
        SetSearchFormShowHook([this](TNvSearchForm* f) {
            Shown << f->objectName();
            ADD_FAILURE() << "a search was shown that the test did not expect: " << f->objectName().toStdString();
            QPointer<TNvSearchForm> form(f);
            QTimer::singleShot(0, f, [form] {
                if (form)
                    form->SetModalResult(mrCancel);
            });
        });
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
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        ASSERT_TRUE(target->isVisible()) << target->objectName().toStdString();
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    void Type(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = Focus();
            ASSERT_TRUE(target);
            QTest::keyClick(target, c.toLatin1());
        }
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
    void OnSearch(std::function<void(TNvSearchForm*)> step) { OnNextSearch(Shown, std::move(step)); }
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
