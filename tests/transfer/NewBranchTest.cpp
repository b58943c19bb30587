// Berkas > Buat Cabang Baru as a clerk of a new installation uses it: the head office's file A
// with a year of vouchers and stock, the window in Indonesian, the name typed and the customers
// ticked, "Buat"; the branch's file B is read by plain statements: the master data equal to A's
// by their keys, no transactions, no stock, one native branch with a code of its own. A failure
// half-way leaves no branch file and says so.
#include "CutOffFixture.h"
#include "transfer/BranchCopyText.h"
#include "transfer/NewBranch.h"
#include "transfer/NewBranchForm.h"
#include "core/CompanyServices.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "support/IndonesianMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace cutofftest;

namespace {

// Each test works on state that outlives it: the value behind GetDBInfo() and the application's
// exception handler. SetUp swaps both and TearDown puts the value back and removes the handler. A
// failure can reach a test by two ways: as an exception collected in Errors, or as a dialog text
// collected by ScriptedDialogs.
class NewBranchTest : public CutOffBooksTest {
protected:
    void SetUp() override
    {
        CutOffBooksTest::SetUp();
        Books();
        Stock();
        // A head office with a tax that already knows one other branch.
        Exec(OldPath, {QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, RATE, TAXGLACCOUNT) values (1, 'P', 'PPN', 11, '2201')"),
                       QStringLiteral("delete from BRANCHCODES"),
                       QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (1, 'HO', 'Pusat', 1)"),
                       QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (2, 'SBY', 'Surabaya', 0)")});
        // Kept before the next line overwrites it. GetDBInfo() hands out a reference, so the
        // assignment would otherwise still be seen by tests that run later in this process.
        InfoBefore = GetDBInfo();
        GetDBInfo() = LocalInfo(OldPath);
        // The handler holds this, so it may stay installed only while the fixture lives.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        // Removed while the fixture still exists; a later call would append to an Errors that has
        // been destroyed.
        SetApplicationExceptionHandler(nullptr);
        GetDBInfo() = InfoBefore;
        CutOffBooksTest::TearDown();
    }
    // The form gets a bare pointer to db, so the caller has to keep the connection open longer
    // than the form. The wait for exposure comes before any test sets the focus. The check is an
    // EXPECT because a gtest ASSERT can't be used in a function that returns a value.
    std::unique_ptr<TfrmExportNewBranch> Window(TIBDatabase& db)
    {
        auto form = std::make_unique<TfrmExportNewBranch>(&db);
        form->AfterConstruction();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }
    // The name typed over the proposed one, Tab to the customers, ticked with the space bar.
    void TypeNameAndTickCustomers(TfrmExportNewBranch* w, const QString& name)
    {
        // Qt gives the keyboard focus only within the active window, and the Tab below relies on
        // it.
        w->activateWindow();
        w->edtFileName->setFocus();
        // Without the selection the keys would be added to the proposed name instead of replacing
        // it.
        w->edtFileName->selectAll();
        QTest::keyClicks(w->edtFileName, name);
        QTest::keyClick(w->edtFileName, Qt::Key_Tab);
        // Space is sent straight to the check box below, so this line alone proves that Tab leads
        // there from the name.
        EXPECT_EQ(QApplication::focusWidget(), w->cbImportCustomer);
        QTest::keyClick(w->cbImportCustomer, Qt::Key_Space);
    }
    // Finds the button by its whole text, the & of the shortcut included, so "B&uat" matches only
    // while the Indonesian messages are in force. Gives nullptr when no visible button bears the
    // text.
    QPushButton* Button(QWidget* w, const QString& text)
    {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }
    // Looks only in the folder of the head office's file, whatever the extension. A test that
    // makes its branch elsewhere must look in that folder too.
    QStringList WorkFiles() const
    {
        return QDir(QFileInfo(OldPath).path()).entryList({QStringLiteral("NB_WORK_*")}, QDir::Files);
    }
    TDBInfo InfoBefore;
    QStringList Errors;
};

TEST_F(NewBranchTest, TheBranchHasTheMasterDataButNoTransactionsNoStockAndABranchCodeOfItsOwn)
{
    // Set before the window is made and kept to the end of the test, since the button is found and
    // the dialog compared by Indonesian text.
    testsupport::ScopedIndonesianMessages indonesian;
    testsupport::ScriptedDialogs dialogs;
    // The answer is laid ready before the click: click() returns only after the button's handler
    // has run, so the test could not answer in between.
    dialogs.Answer(mrOk);
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Window(*db);
    TfrmExportNewBranch* w = form.get();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Buat Cabang Baru"));
    EXPECT_EQ(w->cbImportCustomer->text(), QStringLiteral("Impor &Pelanggan"));
    EXPECT_EQ(w->cbImportVendor->text(), QStringLiteral("Impor Pe&masok"));
    EXPECT_EQ(w->edtFileName->text(), QStringLiteral("NewBranch.GDB"));
    testsupport::ShotOfWindow(w, "newbranch-id");
    TypeNameAndTickCustomers(w, QStringLiteral("Cabang1"));
    // Leaving the name gave it its extension.
    EXPECT_EQ(w->edtFileName->text(), QStringLiteral("Cabang1.GDB"));
    ASSERT_TRUE(w->cbImportCustomer->isChecked());
    EXPECT_FALSE(w->cbImportVendor->isChecked());
    QPushButton* create = Button(w, QStringLiteral("B&uat"));
    ASSERT_TRUE(create);
    create->click();
    const QString branch = QFileInfo(OldPath).path() + QStringLiteral("/Cabang1.GDB");
    // An ASSERT, because first() below needs a list that is not empty. If no dialog came, the
    // collected Errors tell why.
    ASSERT_EQ(dialogs.Messages().size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Cabang baru telah dibuat di %1!").arg(branch));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(QFileInfo::exists(branch));
    EXPECT_TRUE(WorkFiles().isEmpty());
    db->Close();

    // The master data, by their keys.
    for (const char* sql : {"select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID from GLACCNT order by 1",
                            "select ITEMNO, ITEMDESCRIPTION, ITEMTYPE from ITEM order by 1",
                            "select NAME, DESCRIPTION from WAREHS order by 1",
                            "select CURRENCYNAME, EXCHANGERATE from CURRENCY order by 1",
                            "select TAXCODE, TAXNAME, RATE from TAX order by 1",
                            "select PERSONNO, NAME from PERSONDATA where PERSONTYPE = 0 order by 1"}) {
        const QStringList head = Rows(OldPath, QString::fromLatin1(sql));
        // Two empty results would be equal as well, so the head office must have rows for the
        // comparison to mean anything.
        EXPECT_FALSE(head.isEmpty()) << sql;
        EXPECT_EQ(Rows(branch, QString::fromLatin1(sql)), head) << sql;
    }
    // Vendors were not ticked.
    EXPECT_NE(Scalar(OldPath, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 1")), QStringLiteral("0"));
    // The head office has vendors, as the line above shows, so the zero here comes from the box
    // left unticked.
    EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 1")), QStringLiteral("0"));
    // No transactions and no stock.
    EXPECT_NE(Scalar(OldPath, QStringLiteral("select count(*) from GLHIST")), QStringLiteral("0"));
    EXPECT_NE(Scalar(OldPath, QStringLiteral("select count(*) from ITEMHIST")), QStringLiteral("0"));
    for (const char* table : {"GLHIST", "JV", "JVDET", "ITEMHIST", "ITEMADJ", "WTRAN", "ARINV", "APINV", "ARPMT", "APCHEQ", "SERIALNUMBERS",
                              "GLACTUAL", "SO", "PO"})
        EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringLiteral("0")) << table;
    // Zero and NULL both pass, since NULL <> 0 is not true in SQL.
    EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from ITEM where QUANTITY <> 0 or QTYCONTROL <> 0 or COST <> 0")),
              QStringLiteral("0"));
    // TRANSHISTORY need not be empty: rows with another STATUS than 2 and a TRANSTYPE of at most
    // 50 may stay.
    EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from TRANSHISTORY where STATUS = 2 or TRANSTYPE > 50")), QStringLiteral("0"));
    // One branch of its own, native, with a code of its own and the name left for the clerk to
    // give; beside it only the head office, under the code and name it has there.
    const QStringList codes =
        Rows(branch, QStringLiteral("select BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE from BRANCHCODES order by ISNATIVE desc"));
    // The descending order puts the native row first: codes[0] is the new branch, codes[1] the
    // head office. Two rows also mean that SBY, the other branch the head office knows, was not
    // carried over.
    ASSERT_EQ(codes.size(), 2);
    // Section 1 onwards drops the id: "5|HO|Pusat|0" gives "HO|Pusat|0". ISNATIVE is 1 for this
    // row in the head office's own file and has to be 0 here.
    EXPECT_EQ(codes[1].section(QLatin1Char('|'), 1), QStringLiteral("HO|Pusat|0"));
    // The head office has id 1 in its own file, but in the branch's file 1 belongs to the native
    // branch, so it must have moved to a higher one.
    EXPECT_GT(codes[1].section(QLatin1Char('|'), 0, 0).toInt(), 1);
    const QStringList code = codes.first().split(QLatin1Char('|'));
    EXPECT_EQ(code[0], QStringLiteral("1"));
    EXPECT_NE(code[1], QStringLiteral("HO"));
    bool numeric = false;
    // toLongLong gives 0 for text that is no number, which would pass this line; numeric, set by
    // the same call, is what tells the two apart.
    EXPECT_GE(code[1].toLongLong(&numeric), 0);
    EXPECT_TRUE(numeric) << code[1].toStdString();
    EXPECT_EQ(code[2], QStringLiteral("< Nama Cabang >"));
    EXPECT_EQ(code[3], QStringLiteral("1"));
    // "is distinct from" counts a NULL as different from 1, where <> would pass over it, so a row
    // without a branch id fails too.
    for (const char* table : {"ITEM", "GLACCNT", "PERSONDATA", "CURRENCY", "TAX", "TRANSHISTORY"})
        EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from %1 where BRANCHCODEID is distinct from 1").arg(QLatin1String(table))),
                  QStringLiteral("0"))
            << table;
    // Whole: the move's unfinished mark is gone.
    EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1'").arg(QLatin1String(MoveDataIncompleteMark))),
              QStringLiteral("0"));
    // The head office is as it was.
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select BRANCHCODE from BRANCHCODES order by 1")), (QStringList{"HO", "SBY"}));
}

TEST_F(NewBranchTest, AFailureHalfWayLeavesNoBranchFileAndSaysSo)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const QString branch = QFileInfo(OldPath).path() + QStringLiteral("/Cabang2.GDB");
    // The same branch name serves all three rounds, and each has to end without that file, so the
    // next one starts from a free name.
    for (const char* failingStep : {"items", "branch", "rename"}) {
        // Made anew in each round, so that exactly one message is expected every time.
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto db = testsupport::OpenCompany(OldPath);
        auto form = Window(*db);
        TfrmExportNewBranch* w = form.get();
        QStringList seen;
        // OnPrepare hands the test the window's own TNewBranchFile, so OnStep can be hooked before
        // the steps run. The hook is set here but fires only during the click below.
        w->OnPrepare = [&](TNewBranchFile& file) {
            file.OnStep = [&, failingStep](const QString& step) {
                // Noted before the throw, so that seen also holds the failing step.
                seen << step;
                if (step == QLatin1String(failingStep))
                    throw Exception(QStringLiteral("disk full"));
            };
        };
        TypeNameAndTickCustomers(w, QStringLiteral("Cabang2"));
        Button(w, QStringLiteral("B&uat"))->click();
        ASSERT_EQ(dialogs.Messages().size(), 1) << failingStep;
        EXPECT_EQ(dialogs.Messages().first(),
                  QStringLiteral("KESTROVA gagal membuat cabang baru: disk full\rTidak ada berkas cabang yang tertinggal."))
            << failingStep;
        // Proves that the run got as far as the chosen step and did not fail earlier for another
        // reason.
        EXPECT_TRUE(seen.contains(QLatin1String(failingStep)));
        EXPECT_FALSE(QFileInfo::exists(branch)) << failingStep;
        EXPECT_TRUE(WorkFiles().isEmpty()) << failingStep << WorkFiles().join(u',').toStdString();
        // The window stays for another try, its button enabled again.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnExport->isEnabled());
        form->close();
    }
}

// The two refusals arrive differently: the empty name as an exception in Errors, the existing file
// as a dialog. No Indonesian messages are set here, so the texts are the English ones.
TEST_F(NewBranchTest, AnEmptyNameOrAFileThatExistsIsRefusedBeforeAnythingIsMade)
{
    testsupport::ScriptedDialogs dialogs;
    auto db = testsupport::OpenCompany(OldPath);
    auto form = Window(*db);
    TfrmExportNewBranch* w = form.get();
    w->activateWindow();
    w->edtFileName->clear();
    w->btnExport->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), QStringLiteral("File Name has not been entered"));
    EXPECT_EQ(QApplication::focusWidget(), w->edtFileName);
    // A name that is a file already: nothing is touched.
    const QString taken = QFileInfo(OldPath).path() + QStringLiteral("/Taken.GDB");
    {
        // The inner block closes the file, and so writes it out, before the window meets the name.
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a company");
    }
    dialogs.Answer(mrOk);
    // Set without leaving the field, yet the message must name Taken.GDB: the extension counts at
    // the export too, not just on leaving the name.
    w->edtFileName->setText(QStringLiteral("Taken"));
    w->btnExport->click();
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().first().contains(QStringLiteral("The file %1 exists already").arg(taken))) << dialogs.Messages().first().toStdString();
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The unchanged bytes show that the file was neither replaced nor emptied.
    EXPECT_EQ(f.readAll(), QByteArray("not a company"));
    // Esc closes the window.
    w->activateWindow();
    w->edtFileName->setFocus();
    QTest::keyClick(w->edtFileName, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// A name with a folder of its own: the branch is made there, under that very name; a folder that
// is not there is said to be missing, and no file is said to exist that does not.
TEST_F(NewBranchTest, ANameWithItsOwnFolderIsMadeThereAndAMissingFolderIsNamedAsSuch)
{
    testsupport::ScopedIndonesianMessages indonesian;
    // Removes the folder with its contents when destroyed. Being declared before db and the forms,
    // it goes after them.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString branch = elsewhere.path() + QStringLiteral("/Cabang3.GDB");
    const QString missing = elsewhere.path() + QStringLiteral("/tidak-ada/Cabang4.GDB");
    auto db = testsupport::OpenCompany(OldPath);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto form = Window(*db);
        TfrmExportNewBranch* w = form.get();
        TypeNameAndTickCustomers(w, missing);
        Button(w, QStringLiteral("B&uat"))->click();
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages().first(),
                  QStringLiteral("KESTROVA gagal membuat cabang baru: Folder %1/tidak-ada/ tidak ada; pilih folder lain untuk cabang "
                                 "baru.\rTidak ada berkas cabang yang tertinggal.")
                      .arg(elsewhere.path()));
        // "sudah ada" means "exists already", the wrong reason for a folder that is missing.
        EXPECT_FALSE(dialogs.Messages().first().contains(QStringLiteral("sudah ada")));
        EXPECT_TRUE(w->isVisible());
        form->close();
    }
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto form = Window(*db);
        TfrmExportNewBranch* w = form.get();
        TypeNameAndTickCustomers(w, branch);
        Button(w, QStringLiteral("B&uat"))->click();
        ASSERT_EQ(dialogs.Messages().size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        // The path typed comes back unchanged, not joined to the head office's folder.
        EXPECT_EQ(dialogs.Messages().first(), QStringLiteral("Cabang baru telah dibuat di %1!").arg(branch));
    }
    db->Close();
    ASSERT_TRUE(QFileInfo::exists(branch));
    // The exact list also rules out a working file left in this folder, where WorkFiles() does not
    // look.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("Cabang3.GDB")});
    EXPECT_TRUE(WorkFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(OldPath).path() + QStringLiteral("/Cabang3.GDB")));
    EXPECT_EQ(Scalar(branch, QStringLiteral("select count(*) from BRANCHCODES where ISNATIVE = 1")), QStringLiteral("1"));
}

TEST(NewBranchNames, TheExtensionIsAddedOnlyWhenTheNameHasNone)
{
    // Blanks around the name are dropped before the extension is added.
    EXPECT_EQ(TNewBranchFile::WithExtension(QStringLiteral(" Cabang ")), QStringLiteral("Cabang.GDB"));
    // An extension already there is kept in its own case.
    EXPECT_EQ(TNewBranchFile::WithExtension(QStringLiteral("cabang.gdb")), QStringLiteral("cabang.gdb"));
    for (const char* name : {"/data/b.GDB", "\\\\server\\b.GDB", "D:\\data\\b.GDB", "d:/b.GDB"})
        EXPECT_TRUE(TNewBranchFile::IsAbsoluteName(QString::fromLatin1(name))) << name;
    // "D:b.GDB" names a drive but no root: Windows reads it from the current folder of D, so it is
    // not absolute.
    for (const char* name : {"b.GDB", "data/b.GDB", "D:b.GDB"})
        EXPECT_FALSE(TNewBranchFile::IsAbsoluteName(QString::fromLatin1(name))) << name;
    // The code differs from call to call, so one good result would prove little.
    for (int i = 0; i < 50; ++i) {
        const QString code = TNewBranchFile::NewBranchCode();
        bool ok = false;
        EXPECT_GE(code.toLongLong(&ok), 0);
        EXPECT_TRUE(ok);
        // Ten digits can exceed a 32-bit int, as 9999999999 does, hence toLongLong above.
        EXPECT_LE(code.size(), 10);
    }
}

} // namespace
