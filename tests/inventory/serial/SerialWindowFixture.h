/*
 * Puts the serial-number dialog on screen over the seeded company so that tests can work it as a
 * user would. SetUp opens a transaction of its own for the line, Show builds the dialog on that
 * transaction, and LineRows commits it and reads back what reached the file. Show has to run
 * before a test touches Form.
 */
#pragma once
// The serial-number entry dialog shown on a line of the serial-number company, in Indonesian,
// with the line's own transaction; refusals the dialog shows are collected.

#include "SerialFixture.h"

#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "inventory/InsertSNForm.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <memory>

class SerialWindowTest : public SerialFixture {
protected:
    void SetUp() override
    {
        SerialFixture::SetUp();
        testsupport::RecordShownErrors(Errors);
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // With nowait, a lock conflict raises an error at once instead of leaving the test
        // hanging.
        Line.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Line.SetDefaultDatabase(Db.get());
        Line.StartTransaction();
    }
    void TearDown() override
    {
        // The dialog was given the address of Line, so it goes before Line is rolled back.
        Form.reset();
        if (Line.InTransaction())
            Line.Rollback();
        Messages.RestoreLanguage();
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms();
        SerialFixture::TearDown();
    }
    void Show(const char* item, int direction, int qty, int histID = 5000)
    {
        TInsertSNForm_Data d;
        d.SNDetail = histID;
        d.SNTransaction = &Line;
        d.SNItemNo = QString::fromLatin1(item);
        d.SNDirection = direction;
        d.BaseQuantity = Currency(qty);
        d.WarnDuplicateSN = true;
        Form = std::make_unique<TfrmInsertSN>(nullptr, Db.get(), 1, d);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        Form->edtSN->setFocus();
    }
    // What the line holds once committed: number, quantity, sign.
    QStringList LineRows()
    {
        // The commit ends Line, so TearDown finds no transaction to roll back. The query looks for
        // 5000, Show's default histID.
        Line.Commit();
        return Rows(QStringLiteral("select S.SERIALNUMBER, H.QUANTITY, H.SNSIGN from SNHistory H inner join SerialNumbers S "
                                   "on S.SNID = H.SNID where H.ItemHistID = 5000 order by 1"));
    }

    TIBTransaction Line;
    TLanguageResourceMsg Messages;
    testsupport::ScriptedDialogs Dialogs;
    QStringList Errors;
    std::unique_ptr<TfrmInsertSN> Form;
};
