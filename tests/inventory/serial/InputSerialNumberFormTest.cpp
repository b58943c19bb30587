// The "Transaction Serial Numbers" window typed into as a clerk types: the kind of transaction
// and the transfer picked with the keyboard, the serial-number column opened with Enter and the
// numbers keyed in the dialog, Ctrl+S; closing a changed document asks, and No drops what was
// entered. The window shows its Indonesian texts; the results are read from the database.

#include "SerialFixture.h"
#include "Screenshot.h"
#include "support/ClerkKeyboard.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "inventory/SNText.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InputSerialNumberDM.h"
#include "report/Report.h"
#include "templates/TemplatesDM.h"
#include "inventory/InputSerialNumberForm.h"
#include "inventory/InsertSNForm.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

// Drives the transaction serial-number window through its keyboard and buttons, then checks the
// screen and the rows left in the database. SetUp adds one transfer with a single line of two
// pieces, puts the application's database module on the fixture's connection and opens the window
// on a new document. The number dialog never runs its own loop: a hook keys whatever ToKey holds
// and presses OK, so a test fills ToKey before it opens the serial-number column. Shown errors,
// dialog titles and questions are collected in lists that keep growing through a test.
class InputSerialNumberFormTest : public SerialFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the connection Db and the transaction Tr used from
        // here on are its own.
        SerialFixture::SetUp();
        ExecCommit(QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSFERDATE, FROMWHID, TOWHID, DESCRIPTION) "
                                  "values (71, 'TR-71', '2026-03-05', 0, 1, 'Pindah')"));
        // The quantity of 2 is the right-hand figure of the "0 / 2" that the serial-number cell
        // shows before anything is keyed.
        ExecCommit(QStringLiteral("insert into WTRANDET (TRANSFERID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO) values "
                                  "(71, 1, 'S', 2, 'PCS', 1)"));
        Dm = std::make_unique<TdmDatabase>();
        // The module borrows the fixture's connection. TearDown detaches it again before the
        // module is destroyed, so the connection stays with the base fixture.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        RecordShownErrors(Errors);
        // The language has to be in place before Open builds the window, because the tests compare
        // its captions with Indonesian texts.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // the dialog is run here instead of its modal loop: the clerk keys the numbers and OK
        SetSerialNumberEntryHook([this](TfrmInsertSN& f) {
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            f.edtSN->setFocus();
            ClerkKeyboard keys;
            // ToKey is read when the dialog opens, not when the hook is set. With SN-1 and SN-3 in
            // it the keys are SN-1, Enter, SN-3, Enter, collected first and sent by the one Type
            // below.
            for (const QString& n : ToKey)
                keys.Text(n).Key(Qt::Key_Return);
            EXPECT_TRUE(keys.Type(5000));
            DialogTitles << f.windowTitle();
            f.btnOK->click();
            // OK has set the modal result by now; returning it gives the window the answer a modal
            // run of the dialog would have given.
            return f.ModalResult();
        });
        // An id of -1 opens a new document; a real entry id such as 910 opens the stored one.
        Open(-1);
    }
    void TearDown() override
    {
        // The window goes first, while the connection, the database module and the hook it works
        // with still exist.
        Form.reset();
        // The hook captures this fixture, so it must not outlive the test.
        SetSerialNumberEntryHook({});
        Messages.RestoreLanguage();
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        // A test may have left Tr committed; the base TearDown is always entered with a
        // transaction running.
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        SerialFixture::TearDown();
    }
    void Open(int id)
    {
        // The new window is built before the assignment frees the old one, so tests that reopen
        // call Form.reset() first and never have two windows alive. An ASSERT that fails in here
        // leaves only this helper, and the calling test goes on.
        Form = std::make_unique<TfrmTransactionSerialNumber>(nullptr, Db.get(), 1, id);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The clerk picks the item transfer and TR-71 with the keyboard.
    bool PickTransfer()
    {
        // No focus is set for these keys: a newly opened window starts in the transaction type
        // list, and "Pem" lands on "Pemindahan Barang". Called with the focus elsewhere, the
        // letters would go into another control. The result is a bool so that the caller's
        // ASSERT_TRUE can stop the test itself.
        if (!ClerkKeyboard().Text(QStringLiteral("Pem")).Type(3000))
            return false;
        Form->dbLookInvoiceNo->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("TR")).Type(3000);
    }

    std::unique_ptr<TdmDatabase> Dm;
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    // Never cleared between the steps of a test, so a size that stays at 1 later on means that no
    // further error was shown.
    QStringList Errors;
    QStringList ToKey;
    QStringList DialogTitles;
    // Declared last and therefore destroyed first, before the lists and helpers above it.
    std::unique_ptr<TfrmTransactionSerialNumber> Form;
};

} // namespace

// Follows one document from the proposed number to the stored rows: pick the transfer, key both
// numbers, name the preparer, save, close.
TEST_F(InputSerialNumberFormTest, AClerkCompletesATransferAndSavesWithCtrlS)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Entri Nomor Seri Transaksi Baru"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblTxType"))->text(), QStringLiteral("Tipe Transaksi"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("No. Seri"));
    EXPECT_TRUE(Form->dbLookTxType->hasFocus());
    const QString number = Form->edtEntryNo->text();
    EXPECT_EQ(number, QStringLiteral("1000"));
    ASSERT_TRUE(PickTransfer());
    EXPECT_EQ(Form->Module().Header().TransactionType, 9);
    EXPECT_EQ(Form->dbLookTxType->currentText(), QStringLiteral("Pemindahan Barang"));
    EXPECT_EQ(Form->Module().Header().TransactionID, 71);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 1);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColDescription)->text(), QStringLiteral("Mesin"));
    // The cell reads numbers keyed, then quantity of the line. It goes from "0 / 2" to "2 / 2"
    // once the hook has entered SN-1 and SN-3.
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("0 / 2"));

    ToKey = {QStringLiteral("SN-1"), QStringLiteral("SN-3")};
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmTransactionSerialNumber::ColSN);
    // Enter on the cell opens the number dialog, so the hook runs inside this call and the cell
    // can be checked straight after it.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(10000));
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("Pilih Barang \"S\" Nomor Seri")});
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("2 / 2"));
    SaveScreenshots(Form.get(), QStringLiteral("frmTransactionSerialNumber"));
    Form->edtPreparedBy->setFocus();
    // Ctrl+S is pressed with the cursor still in the name box. "Budi" in the stored row shows that
    // the save takes the text without the box being left first.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Nomor Seri Transaksi 1000"));
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO, TRANSACTIONTYPE, TRANSACTIONID, PERSONCHARGE from SERIALNUMBERENTRY")),
              QStringList{"1000|9|71|Budi"});
    // The join goes through ITEMHISTID, so a number is listed only if its history row points at
    // the transfer's own line. The insert in SetUp gives that line no ITEMHISTID.
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER, H.SNSIGN from SNHistory H inner join SerialNumbers S on S.SNID = "
                                  "H.SNID inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID order by 1")),
              (QStringList{"SN-1|0", "SN-3|0"}));
    // saved and untouched: closing asks nothing
    Form->close();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

TEST_F(InputSerialNumberFormTest, ClosingAChangedDocumentAsksAndNoDropsTheNumbers)
{
    ASSERT_TRUE(PickTransfer());
    ToKey = {QStringLiteral("SN-2")};
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmTransactionSerialNumber::ColSN);
    // F2 opens the dialog just as Enter does in the other tests. One number for a quantity of two
    // is accepted here and shows as "1 / 2".
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(10000));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("1 / 2"));
    // Ctrl+Delete removes no line here
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Form->DBGrid1->rowCount(), 1);
    // The answer is queued before close() because the question comes up inside that call. Cancel
    // keeps the window open with its changes, so the second close has to ask again, which gives
    // two equal messages.
    Dialogs.Answer(mrCancel);
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    Dialogs.Answer(mrNo);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Messages(), (QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                                               ProjectResourceString::MSG_CONFIRM_SAVE.Text()}));
    // Counting starts only when the window and its module are gone, so the zeros also cover
    // whatever their destruction does. SNSIGN 0 is the sign that the numbers of a saved transfer
    // carry.
    Form.reset();
    EXPECT_EQ(Count("select count(*) from SNHistory where SNSIGN = 0"), 0);
    EXPECT_EQ(Count("select count(*) from SERIALNUMBERENTRY"), 0);
}

// With the company's printed forms the new document takes the default one; Preview saves the
// document first and prints it through that template with its number and the numbers keyed.
// A document without its transaction is refused at the save and prints nothing.
TEST_F(InputSerialNumberFormTest, PreviewSavesTheDocumentAndPrintsItThroughItsTemplate)
{
    // A new document takes its default template when it is opened. The window from SetUp was
    // opened before the forms existed, so it is dropped, the templates are committed and a new one
    // is opened.
    Form.reset();
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Open(-1);
    EXPECT_GT(Form->Module().Header().TemplateID, 0);
    EXPECT_GT(Form->cboTemplate->currentIndex(), 0);
    QStringList printed;
    int prints = 0;
    // The hook receives the finished report in place of a real print and keeps the trimmed text of
    // each non-empty item. It refers to local variables, so it is cleared before the test ends.
    SetInventoryPrintHook([&](TfrxReport& r, bool preview) {
        ++prints;
        EXPECT_TRUE(preview);
        for (int i = 0; i < r.PreparedPages().Count(); ++i)
            for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
                if (!item.Text.isEmpty())
                    printed << item.Text.trimmed();
    });
    // The type alone: refused at the save, nothing printed.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Pem")).Type(3000));
    // Only the kind of transaction is chosen, so the save that Preview starts is refused, and the
    // report is never reached.
    Form->btnPreview->click();
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    // The same window carries on with the type already chosen, so only the transfer number is left
    // to pick.
    Form->dbLookInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("TR")).Type(3000));
    ToKey = {QStringLiteral("SN-2")};
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmTransactionSerialNumber::ColSN);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(10000));
    Form->btnPreview->click();
    SetInventoryPrintHook({});
    // The count spans both presses of Preview: none from the refused one, one from this.
    ASSERT_EQ(prints, 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO from SERIALNUMBERENTRY")), QStringList{"1000"});
    // Searching the joined text finds the number even inside a longer caption. The checks on the
    // list itself further down need an item that is exactly "SN-2" or "Mesin".
    EXPECT_TRUE(printed.join(u'|').contains(QStringLiteral("1000"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.join(u'|').contains(QStringLiteral("TR-71"))) << printed.join(u'|').toStdString();
    // The transfer's line with the number keyed.
    EXPECT_TRUE(printed.contains(QStringLiteral("SN-2"))) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Mesin"))) << printed.join(u'|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible()) {
            SaveScreenshots(w, QStringLiteral("frmTransactionSerialNumber-preview"));
            w->close();
        }
    SaveScreenshots(Form.get(), QStringLiteral("frmTransactionSerialNumber-template"));
}

// A saved document held by another clerk: the clerk types who prepared it and presses Preview;
// the refusal is said once and nothing is printed (not the document as saved before). Once the
// other clerk lets go, Preview saves the name typed and prints; a later change is saved as well.
TEST_F(InputSerialNumberFormTest, PreviewOfADocumentHeldByAnotherClerkIsRefusedOnceThenSavesAndPrints)
{
    Form.reset();
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Open(-1);
    ASSERT_TRUE(PickTransfer());
    ToKey = {QStringLiteral("SN-2")};
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmTransactionSerialNumber::ColSN);
    // Enter runs the dialog through the hook, and Ctrl+S then saves the document, which the rest
    // of the test needs as a stored one with an EntryID.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Key(Qt::Key_S, Qt::ControlModifier).Type(10000));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    const int entryID = Form->Module().Header().EntryID;
    ASSERT_GT(entryID, 0);
    ASSERT_FALSE(Form->Module().IsNew());

    // The other clerk works over a second connection to the same company database, so the two
    // compete as separate users.
    auto other = OpenCompany(Company.Path());
    auto theirs = std::make_unique<TdmTransactionSN>(nullptr, other.get(), 1);
    theirs->SetupDataSets();
    theirs->OpenEntry(entryID);
    // The change is never saved; having it pending is enough to hold the document against the
    // first window.
    theirs->SetPersonCharge(QStringLiteral("Ani"));

    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    // Types the name into the window (brought back in front of any preview) and presses Preview.
    const auto previewWithName = [&](const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
                w->close();
        // A preview left open would keep the keyboard, so the window must be active again before
        // the name is typed.
        Form->activateWindow();
        if (!QTest::qWaitForWindowActive(Form.get()))
            return false;
        Form->edtPreparedBy->setFocus();
        // The old name is selected so that typing replaces it; "Citra" then takes the place of
        // "Budi" instead of being added to it.
        Form->edtPreparedBy->selectAll();
        if (!ClerkKeyboard().Text(name).Type(3000))
            return false;
        Form->btnPreview->click();
        return true;
    };
    ASSERT_TRUE(previewWithName(QStringLiteral("Budi")));
    // The stored version could have been printed, but a refused save stops the preview altogether.
    // The stored name is still empty: "Ani" was never saved and "Budi" was turned away.
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select PERSONCHARGE from SERIALNUMBERENTRY")), QStringList{""});

    // Dropping the pending change lets go of the document. The module is then destroyed ahead of
    // its connection, which is closed at the end of the test.
    theirs->CancelChanges();
    theirs.reset();
    ASSERT_TRUE(previewWithName(QStringLiteral("Budi")));
    EXPECT_EQ(prints, 1) << Errors.join(QLatin1Char('|')).toStdString();
    // Still the one refusal from the first press; this press and the next add none.
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONCHARGE from SERIALNUMBERENTRY")), QStringList{"Budi"});

    ASSERT_TRUE(previewWithName(QStringLiteral("Citra")));
    SetInventoryPrintHook({});
    EXPECT_EQ(prints, 2) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PERSONCHARGE from SERIALNUMBERENTRY")), QStringList{"Citra"});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            w->close();
    other->Close();
}

// The journal button shows the journal of the transaction the document completes: a material
// taken into a project shows its "INUSE" journal of that day and number; an item transfer
// posts no journal, so the button is off for it.
TEST_F(InputSerialNumberFormTest, JournalShowsTheJournalOfTheTransactionCompleted)
{
    ExecCommit(QStringLiteral("insert into MatInUsed (ID, UsedNo, UsedDate, Description, ProjectID, WarehouseID) values (81, "
                              "'MU-81', '2026-03-07', 'Ke proyek', 1, 0)"));
    ExecCommit(QStringLiteral("insert into MatInUsedItem (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, WAREHOUSEID, ITEMHISTID) "
                              "values (81, 1, 'S', 2, 'PCS', 1, 0, 4810)"));
    // The entry is written straight into the table and opened by its id, so the window meets it as
    // a stored document. Type 12 with id 81 points at the material usage above.
    ExecCommit(QStringLiteral("insert into SERIALNUMBERENTRY (ENTRYID, ENTRYNO, ENTRYDATE, TRANSACTIONTYPE, TRANSACTIONID) "
                              "values (910, 'SNE-910', '2026-03-07', 12, 81)"));
    QStringList shown;
    // Stands in for the report page and flattens the report name and its filters into one list. It
    // holds a reference to a local, so it is emptied right after the click.
    ActivityFormServices().PreviewReportPage = [&](const QString& report, const QStringList& filters) {
        shown << report << filters;
    };
    Form.reset();
    Open(910);
    EXPECT_TRUE(Form->btnJurnal->isEnabled());
    Form->btnJurnal->click();
    ActivityFormServices().PreviewReportPage = {};
    // The day 2026-03-07 is written day first as 07/03/2026 and used for both ends of the range,
    // which narrows the journal to one day. The number filtered on is the transaction's MU-81, not
    // the entry's SNE-910.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("TNvxReportTransactionJournal"),
                                  QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('INUSE')"), QStringLiteral("PARAMDATE1#=#07/03/2026"),
                                  QStringLiteral("PARAMDATE2#=#07/03/2026"), QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('MU-81')")}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    Form.reset();
    Open(-1);
    // A new document has no transaction yet, so there is no journal to show; picking the transfer
    // does not change that.
    EXPECT_FALSE(Form->btnJurnal->isEnabled());
    ASSERT_TRUE(PickTransfer());
    EXPECT_EQ(Form->Module().Header().TransactionType, 9);
    EXPECT_FALSE(Form->btnJurnal->isEnabled());
}

// The server refuses the commit of the document the clerk keyed: Ctrl+S tells the error and the
// window stays on the new document with its number and the numbers entered, nothing of it stored
// and the document still counted as changed; the next Ctrl+S stores it once with its numbers.
TEST_F(InputSerialNumberFormTest, ADocumentWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    const QString number = Form->edtEntryNo->text();
    ASSERT_TRUE(PickTransfer());
    ToKey = {QStringLiteral("SN-1"), QStringLiteral("SN-3")};
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmTransactionSerialNumber::ColSN);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(10000));
    ASSERT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("2 / 2"));
    // The refusal is marked on the transaction the module saves with, and only once the numbers
    // are keyed, so that it is the save that fails.
    MarkCommitRefused(*Db, *Form->Module().ModulTransaction(), true);
    Form->edtPreparedBy->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Entri Nomor Seri Transaksi Baru"));
    EXPECT_EQ(Form->edtEntryNo->text(), number);
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_TRUE(Form->Module().IsChanged());
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(), QStringLiteral("2 / 2"));
    // A failed commit leaves nothing half done: no entry, no number history and no advance of the
    // number series.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERENTRY")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSIGN = 0")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from NEXTINVOICENUMBER where MODULEID = 56")), QStringList{"0"});

    MarkCommitRefused(*Db, *Form->Module().ModulTransaction(), false);
    Form->edtPreparedBy->setFocus();
    // Nothing is retyped for the second save. The name and both numbers in the row below are those
    // that survived the failed one.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Nomor Seri Transaksi ") + number);
    EXPECT_EQ(Rows(QStringLiteral("select ENTRYNO, TRANSACTIONTYPE, TRANSACTIONID, PERSONCHARGE from SERIALNUMBERENTRY")),
              QStringList{number + QStringLiteral("|9|71|Budi")});
    EXPECT_EQ(Rows(QStringLiteral("select S.SERIALNUMBER, H.SNSIGN from SNHistory H inner join SerialNumbers S on S.SNID = "
                                  "H.SNID inner join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID order by 1")),
              (QStringList{"SN-1|0", "SN-3|0"}));
    // The series moves once, from the stored 1000 to 1001. Had the failed attempt used up a number
    // as well, the next one would be higher.
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 56")), QStringList{"1001"});
    Form->close();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

// The entry number box: a single quote typed is swallowed, one pasted goes when the box is left,
// and Esc puts back the number the series proposed.
TEST_F(InputSerialNumberFormTest, TheEntryNumberTakesNoQuoteAndEscPutsBackTheProposedNumber)
{
    EXPECT_EQ(Form->edtEntryNo->text(), QStringLiteral("1000"));
    Form->edtEntryNo->setFocus();
    Form->edtEntryNo->selectAll();
    // The quote is dropped as it is typed, so "A'B" arrives as "AB".
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A'B")).Type(5000));
    EXPECT_EQ(Form->edtEntryNo->text(), QStringLiteral("AB"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(5000));
    EXPECT_EQ(Form->edtEntryNo->text(), QStringLiteral("1000"));
    // setText goes past the key handling, as pasted text does, so the quote gets into the box and
    // is removed only when Tab leaves it: "X'Y" becomes "XY".
    Form->edtEntryNo->setText(QStringLiteral("X'Y"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->edtEntryNo->text(), QStringLiteral("XY"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The document's printed-form template names and hides the window's labels and grid columns; the
// description and the serial numbers stay shown, the unit only in a company of several units.
TEST_F(InputSerialNumberFormTest, TheTemplateNamesAndHidesTheLabelsAndColumns)
{
    Form.reset();
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values "
                                        "(930, 30, 'Nomor Seri', 1)"));
        // Each row is section, sequence, caption and shown flag. Sections 0 and 3 reach the labels
        // and section 2 the grid columns. A flag of 0 hides the preparer label, while the
        // description (2, 1) and the serial number (2, 4) stay visible and keep the window's own
        // headings.
        const char* const rows[][4] = {{"0", "0", "Lengkapi Nomor Seri", "1"}, {"0", "1", "Nomor Dokumen", "1"},
                                       {"3", "0", "Petugas", "0"},            {"2", "0", "Kode", "1"},
                                       {"2", "1", "Uraian", "0"},             {"2", "3", "Satuan", "1"},
                                       {"2", "4", "Nomor", "0"}};
        for (const auto& r : rows)
            ExecSQLValues(q, QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, Caption, Screen) values (930, ?, ?, ?, ?)"),
                          {QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]).toInt(), QString::fromLatin1(r[2]),
                           QString::fromLatin1(r[3]).toInt()});
        q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    using F = TfrmTransactionSerialNumber;
    struct Case {
        const char* Reserved1;
        bool UnitShown;
    };
    // The two settings differ only in their second character, and a 1 there brings out the unit
    // column. The window is closed, the setting committed and a new window opened for each case,
    // so that it is built under that setting.
    for (const Case& c : {Case{"0000000000000", false}, Case{"0100000000000", true}}) {
        Form.reset();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("update Company set Reserved1 = ?"), {QString::fromLatin1(c.Reserved1)});
        q.Close();
        Tr->Commit();
        Tr->StartTransaction();
        Open(-1);
        EXPECT_EQ(Form->Module().Header().TemplateID, 930);
        const auto label = [&](const char* name) { return Form->findChild<QLabel*>(QString::fromLatin1(name)); };
        EXPECT_EQ(label("lblTitle")->text(), QStringLiteral("Lengkapi Nomor Seri"));
        EXPECT_EQ(label("lblEntryNo")->text(), QStringLiteral("Nomor Dokumen"));
        // A child of a hidden window is never visible in Qt, so this check means something only
        // because Open has shown the window.
        EXPECT_FALSE(label("lblPreparedBy")->isVisible());
        // The template has no row for this label, so it keeps its own text.
        EXPECT_EQ(label("lblEntryDate")->text(), QStringLiteral("Tgl. Entri"));
        EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(F::ColItem)->text(), QStringLiteral("Kode"));
        EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(F::ColDescription)->text(), QStringLiteral("Keterangan Barang"));
        EXPECT_FALSE(Form->DBGrid1->isColumnHidden(F::ColDescription));
        EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(F::ColSN)->text(), SNText::SERIAL_NUMBER.Text());
        EXPECT_FALSE(Form->DBGrid1->isColumnHidden(F::ColSN));
        EXPECT_EQ(Form->DBGrid1->isColumnHidden(F::ColUnit), !c.UnitShown) << c.Reserved1;
        // The template's caption is set on the unit column in both cases, even while the column is
        // hidden.
        EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(F::ColUnit)->text(), QStringLiteral("Satuan"));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A printed form another clerk adds while the window is open is offered from the next document on.
TEST_F(InputSerialNumberFormTest, APrintedFormAddedMeanwhileIsOfferedFromTheNextDocument)
{
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        // Added as a form that is not the default, and committed so that the window's own
        // transaction can see it.
        ExecSQLValues(q, QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values "
                                        "(931, 30, 'Nomor Seri Gudang', 0)"));
        q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    EXPECT_EQ(Form->cboTemplate->findText(QStringLiteral("Nomor Seri Gudang")), -1);
    // The document is untouched, and the empty error list shows that the button moves on to a new
    // one without asking for a transaction. The list of forms is read again on the way.
    Form->btnSaveNew->click();
    EXPECT_GE(Form->cboTemplate->findText(QStringLiteral("Nomor Seri Gudang")), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A line's serial-number cell carries the barcode mark, and its ellipsis button opens the line's numbers.
TEST_F(InputSerialNumberFormTest, TheEllipsisButtonOfTheSerialNumberCellOpensTheLinesNumbers)
{
    // the lines' tab counts them once there are any
    const QString items = ProjectResourceString::STR_ITEMS.Text();
    EXPECT_EQ(Form->PageControl1->tabText(0), items);
    ASSERT_TRUE(PickTransfer());
    EXPECT_EQ(Form->PageControl1->tabText(0), QStringLiteral("#1 | 1 ") + items);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 1);
    // The button of the first line is found by its object name inside the grid.
    auto* button = Form->DBGrid1->findChild<QToolButton*>(QStringLiteral("btnSN0"));
    ASSERT_NE(button, nullptr);
    // the cell is marked as one that takes serial numbers
    QTableWidgetItem* cell = Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN);
    EXPECT_FALSE(cell->icon().isNull());
    EXPECT_EQ(cell->background().color(), QColor(Qt::white));
    ToKey = {QStringLiteral("SN-1"), QStringLiteral("SN-2")};
    QTest::mouseClick(button, Qt::LeftButton);
    const auto snCell = [&] { return Form->DBGrid1->item(0, TfrmTransactionSerialNumber::ColSN)->text(); };
    // The dialog need not have finished when the click returns, so the cell is polled. The text is
    // fetched from the grid each time instead of through the item pointer taken earlier, which may
    // be gone once the line is redrawn.
    ASSERT_TRUE(WaitFor([&] { return snCell() == QStringLiteral("2 / 2"); }, 10000)) << snCell().toStdString();
    EXPECT_EQ(DialogTitles, QStringList{QStringLiteral("Pilih Barang \"S\" Nomor Seri")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
