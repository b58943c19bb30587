#pragma once
// The clerk at the shown import wizard, as the wizard tests of this folder share it: the company
// with its clerk RINA signed in and the program in Indonesian, the source files written, the
// wizard opened on a kind, the file's name typed, a box's text replaced, a value picked from a
// grid's drop-down with the keys, a source column given its field on the map grid, the error
// logs read back.

#include "ImportTestSupport.h"

#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "importer/ImportForm.h"

#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"

#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "shell/ResourceStringUnit.h"
#include "ui/NvDBGrid.h"
#include "ui/NvDBGridInplaceEdit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace importtest {

// Types into the box, replacing what it holds.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Picks in the drop-down of the grid's current row, in the column given, the first value the
// test takes, as the clerk does: Alt+Down opens it, the arrows walk to the value, Enter takes it
// and closes it. Empty when the value was taken, else why not (a drop-down that holds no such
// value is left with Esc).
inline QString PickInDropDown(TNvDBGrid* grid, int column, const std::function<bool(const QString&)>& wanted)
{
    grid->setFocus();
    grid->SetSelectedIndex(column);
    QTest::keyClick(grid, Qt::Key_Down, Qt::AltModifier);
    auto* editor = dynamic_cast<TNvDBGridInplaceEdit*>(grid->InplaceEditor());
    if (!editor)
        return QStringLiteral("the cell has no editor");
    if (!editor->ListVisible())
        return QStringLiteral("the drop-down does not open");
    TNvPopupListbox* list = editor->PickList();
    QStringList offered;
    int at = -1;
    for (int i = 0; i < list->count(); ++i) {
        offered << list->item(i)->text();
        if (at < 0 && wanted(offered.last()))
            at = i;
    }
    if (at < 0) {
        QTest::keyClick(editor, Qt::Key_Escape);
        return QStringLiteral("not in the drop-down (") + offered.join(u',') + QLatin1Char(')');
    }
    for (int i = list->currentRow(); i < at; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    for (int i = list->currentRow(); i > at; --i)
        QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Return);
    if (editor->ListVisible())
        return QStringLiteral("the drop-down stays open after Enter");
    return QString();
}

inline QString PickInDropDown(TNvDBGrid* grid, int column, const QString& value)
{
    return PickInDropDown(grid, column, [&](const QString& text) { return text == value; });
}

// The value picked, or the test is told why it could not be.
inline void Choose(TNvDBGrid* grid, int column, const QString& value)
{
    const QString why = PickInDropDown(grid, column, value);
    ASSERT_TRUE(why.isEmpty()) << value.toStdString() << ": " << why.toStdString();
}

// The import company with, open on it, the wizard the test drives.
class ImportWizardCompanyTest : public ImportCompanyTest {
protected:
    void TearDown() override
    {
        if (Wizard)
            delete Wizard.data();
        Messages.RestoreLanguage();
        ImportCompanyTest::TearDown();
    }

    // The clerk signs in with the rights given (as "COLUMN=1" settings of the users' table); the
    // company keeps its books in rupiah from 2026 and holds the rows given; the program speaks
    // Indonesian.
    void SignInClerk(const QString& rights, std::initializer_list<const char*> rows)
    {
        ExecCommit(QStringLiteral("update USERS set ") + rights + QStringLiteral(" where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED3) "
                 "values (0, 'PT Uji', 1, 2026, '2026-01-01', 'AVERAGE') matching (COMPANYNO)"})
            ExecCommit(QString::fromLatin1(sql));
        for (const char* sql : rows)
            ExecCommit(QString::fromLatin1(sql));
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        ASSERT_TRUE(Logs.isValid());
    }

    // The wizard opened by the clerk on the kind (and the document) given, shown and active.
    TfrmImport* OpenWizard(int importType, int recordID = 0)
    {
        Wizard = new TfrmImport(nullptr, Db.get(), nullptr, 41, importType, recordID, 0, 0);
        Wizard->LogFolder = Logs.path();
        Wizard->AfterConstruction();
        Wizard->show();
        Wizard->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Wizard.data()));
        return Wizard.data();
    }

    // The source's name typed into the wizard's box and left with Tab.
    void TypeFileName(const QString& file)
    {
        QTest::keyClicks(Wizard->EdtFileName, file);
        QTest::keyClick(Wizard->EdtFileName, Qt::Key_Tab);
    }

    void Next() { QTest::mouseClick(Wizard->btnNext, Qt::LeftButton); }

    // Import Data clicked: true once the run is through and the wizard has closed.
    bool ImportAndWaitClosed(int timeoutMs = 30000)
    {
        QTest::mouseClick(Wizard->btnSaveClose, Qt::LeftButton);
        return testsupport::WaitFor([&] { return Wizard.isNull(); }, timeoutMs);
    }

    // What the boxes told the clerk: the messages, then the questions.
    QStringList Said() const
    {
        QStringList said = Dialogs.Messages();
        for (const auto& q : Dialogs.Questions())
            said << q.message;
        return said;
    }

    // The map row of the source column (from 1) given its field.
    void MapColumn(int column, const QString& field)
    {
        TMemTable& map = Wizard->Driver()->Module()->RxMemoryMap();
        Wizard->GridSourceMap->setFocus();
        // the clerk walks down to the row
        while (map.RecNo() < column && !map.Eof())
            QTest::keyClick(Wizard->GridSourceMap, Qt::Key_Down);
        while (map.RecNo() > column)
            QTest::keyClick(Wizard->GridSourceMap, Qt::Key_Up);
        const QString why = PickInDropDown(Wizard->GridSourceMap, 1, Wizard->FieldDisplayName(field));
        EXPECT_TRUE(why.isEmpty()) << field.toStdString() << ": " << why.toStdString();
    }

    // Read on a connection of its own: what the wizard committed.
    QStringList Rows(const QString& sql) { return testsupport::RowsOnFile(Company.Path(), sql); }

    // Every error log written so far, to tell why a row was refused.
    QString LogsText() const
    {
        QString text;
        for (const QFileInfo& f : QDir(Logs.path()).entryInfoList(QDir::Files)) {
            QFile in(f.filePath());
            if (in.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(in.readAll());
        }
        return text;
    }

    TLanguageResourceMsg Messages;
    testsupport::ScriptedDialogs Dialogs;
    QPointer<TfrmImport> Wizard;
};

} // namespace importtest
