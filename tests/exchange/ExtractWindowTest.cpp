// The window "Ekspor Impor Transaksi" as the clerks of A and B use it, in Indonesian as a new
// installation shows it: kinds ticked in the type tree with the keyboard, the selection ticked
// with the space key and the buttons, two exports to an enciphered and a plain file, the filter
// stored and found again, the history page with a run's log; in B both files imported in one
// go, the records equal to A's by business key, the stale caption on the import's events until
// the clerk refreshes, a run written back to files and a run deleted; a clerk without the
// rights is refused.
#include "CardRecords.h"
#include "exchange/ExchangePassword.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"
#include "exchange/ExtractMaintainForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "fb/IBEvents.h"
#include "setup/CusTypeForm.h"
#include "vcl/DBCtrls.h"
#include "setup/SetupCardForms.h"
#include "shell/ShowPageForms.h"
#include "shell/ResourceStringUnit.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

using namespace exchangetest;

namespace {

// Searches all levels and gives the first node whose whole caption matches, or null. Because the
// match is exact, "Pelanggan" does not find "Tipe Pelanggan".
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& caption)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Gives -1 for a caption that is not in the tree. That differs from all Qt check states, so a
// missing node cannot pass for an unticked one.
int CheckOf(QTreeWidget* tree, const QString& caption)
{
    QTreeWidgetItem* item = FindItem(tree, caption);
    return item ? int(item->checkState(0)) : -1;
}

// The clerk moves to the node and presses the space key.
void SpaceOn(QTreeWidget* tree, const QString& caption)
{
    // The ASSERT leaves only this helper. A missing caption is reported with its text and no key
    // is pressed.
    QTreeWidgetItem* item = FindItem(tree, caption);
    ASSERT_TRUE(item) << caption.toStdString();
    tree->setFocus();
    // The space key acts on the current item, so the node has to be made current before the key is
    // sent.
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_Space);
}

// A cell without an item gives an empty text, so the list has as many entries as the grid has rows
// and positions can be compared.
QStringList Column(QTableWidget* grid, int column)
{
    QStringList texts;
    for (int i = 0; i < grid->rowCount(); ++i)
        texts << (grid->item(i, column) ? grid->item(i, column)->text() : QString());
    return texts;
}

// Compares column 5, which holds the kind in the language of the window, so the caller passes the
// translated name. The space key toggles, so the rows should be unticked before.
void TickRowsOfType(TfrmMaintainExtractor& w, const QString& type)
{
    w.DBGrid->setFocus();
    for (int i = 0; i < w.DBGrid->rowCount(); ++i)
        if (w.DBGrid->item(i, 5)->text() == type) {
            // The current cell is in the reference column, while the tick it changes is shown in
            // column 0 of the same row.
            w.DBGrid->setCurrentCell(i, 2);
            QTest::keyClick(w.DBGrid, Qt::Key_Space);
        }
}

// Brings a window into the state in which a clerk meets it: set up, translated, shown. The wait at
// the end matters because the tests send real mouse clicks, which need a window that is on screen.
void ShowWindow(TfrmMaintainExtractor& w)
{
    w.AfterConstruction();
    w.LoadOwnLanguage();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

} // namespace

// Adds to the two companies what the window needs beyond the engine tests: a currency, an exchange
// password and the Indonesian texts. The language setting and the texts outlast a single test, so
// TearDown puts both back.
class ExtractWindowTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        // The base class makes A and B, so it has to run before the loop that fills them.
        ExchangeTest::SetUp();
        for (TCompanyRun* run : {A.get(), B.get()}) {
            // The customer saved in the first test refers to currency 1, and B needs the same
            // currency by name to take the customer in.
            run->Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
            TIBSQL q;
            q.SetDatabase(run->Db.get());
            q.SetTransaction(run->Tr.get());
            // Both companies store the same password; otherwise B could not read a file that A has
            // enciphered.
            exchange::StoreExchangePassword(q, QStringLiteral("kunci-cabang"));
            run->Tr->CommitRetaining();
        }
        // The setting is saved before the texts are loaded, so that loading follows the new
        // language.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // The next tests read the built-in English texts again.
        Messages.RestoreLanguage();
        SaveLanguageSetting(0);
        ExchangeTest::TearDown();
    }
    // Kept as a member because the object that loads the Indonesian texts in SetUp is also the one
    // that restores the English ones in TearDown.
    TLanguageResourceMsg Messages;
};

// Follows one exchange from end to end. A's window sends two files, a second window in A shows
// that the filter was stored, and B's window imports both files. Each part builds on the history
// entries and files left by the one before.
TEST_F(ExtractWindowTest, AClerkOfASendsTickedRecordsInTwoFilesAndTheClerkOfBImportsBoth)
{
    SaveThroughCard(*A, CustTypeKind(), {{"TYPENAME", QStringLiteral("Grosir")}});
    SaveThroughCard(*A, CustTypeKind(), {{"TYPENAME", QStringLiteral("Eceran")}});
    // The customer's card takes its type by id, and ids are given by the company file, so the id
    // is looked up and not assumed.
    const int grosir = IdOf(*A, QStringLiteral("select CUSTOMERTYPEID from CUSTTYPE where TYPENAME = 'Grosir'"));
    SaveThroughCard(*A, CustomerKind(), {{"PERSONNO", QStringLiteral("C-0001")}, {"NAME", QStringLiteral("Toko Sinar Jaya")},
                                         {"CURRENCYID", 1}, {"CUSTOMERTYPEID", grosir}});
    // Stands for the message boxes: answers are queued before the click that needs them, the texts
    // are collected, and Restart begins a new collection. It is declared outside the window blocks
    // because it serves all three windows.
    testsupport::ScriptedDialogs dialogs;
    {
        TfrmMaintainExtractor w(A->Db.get());
        ShowWindow(w);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Ekspor Impor Transaksi"));
        EXPECT_EQ(w.pgExtractData->tabText(0), QStringLiteral("Data Ekspor Impor"));
        EXPECT_EQ(w.pgExtractData->tabText(1), QStringLiteral("Riwayat Ekspor Impor"));
        EXPECT_EQ(w.btnExtractData->text(), QStringLiteral("&Ekspor"));
        EXPECT_EQ(w.btnSelectAll->text(), QStringLiteral("&Centang Semua"));
        EXPECT_EQ(w.TreeCheckFilter->topLevelItem(0)->text(0), QStringLiteral("<Semua> Jenis Data"));
        EXPECT_EQ(w.jvCheckTransType->topLevelItem(0)->child(5)->text(0), QStringLiteral("Kelompok Penjualan"));
        // A new installation lists the sales and journal kinds only: the master records are not
        // listed, and an export with nothing listed does nothing and says nothing.
        EXPECT_EQ(w.DBGrid->rowCount(), 0);
        EXPECT_FALSE(w.btnExtractData->isEnabled());
        w.ExportClick();
        EXPECT_TRUE(dialogs.Questions().empty());

        // The clerk ticks the customer types and the customers and refreshes.
        SpaceOn(w.jvCheckTransType, QStringLiteral("Tipe Pelanggan"));
        SpaceOn(w.jvCheckTransType, QStringLiteral("Pelanggan"));
        // The group has some ticked children and some unticked ones, so it must show the state in
        // between.
        EXPECT_EQ(CheckOf(w.jvCheckTransType, QStringLiteral("Kelompok Lain-lain")), int(Qt::PartiallyChecked));
        // Job costing, its roll-overs and inventory adjustments can be chosen too (not ticked here).
        for (const char* caption : {"Biaya Pekerjaan", "Pindah Saldo Biaya Pekerjaan", "Penyesuaian Persediaan"})
            EXPECT_EQ(CheckOf(w.jvCheckTransType, QString::fromLatin1(caption)), int(Qt::Unchecked)) << caption;
        QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
        ASSERT_EQ(w.DBGrid->rowCount(), 3);
        // Sorted by reference, which puts the customer in row 0 and the two types in rows 1 and 2.
        // The checks on ticks below rely on these positions.
        EXPECT_EQ(Column(w.DBGrid, 2), (QStringList{QStringLiteral("C-0001"), QStringLiteral("Eceran"), QStringLiteral("Grosir")}));
        EXPECT_EQ(Column(w.DBGrid, 6), QStringList(3, QStringLiteral("Asli")));
        EXPECT_EQ(Column(w.DBGrid, 7), QStringList(3, QStringLiteral("Ditambahkan")));
        EXPECT_EQ(Column(w.DBGrid, 8), QStringList(3, QString()));
        EXPECT_FALSE(w.btnExtractData->isEnabled());
        // With rows but none ticked, the pop-up's export says so.
        dialogs.Answer(mrOk);
        // The button is disabled while nothing is ticked, so the pop-up menu is the way to reach
        // this message. The entry is picked by position, and an action added before it would shift
        // the index.
        w.PopupMenu1->actions().at(3)->trigger();
        EXPECT_EQ(dialogs.Messages(), QStringList{ExchangeText::STR_NOTHING_TO_EXTRACT.Text()});
        EXPECT_TRUE(dialogs.Messages().value(0).startsWith(QLatin1String("KESTROVA Gagal Mengekstrak Data!")));
        dialogs.Restart();
        TickRowsOfType(w, QStringLiteral("Tipe Pelanggan"));
        EXPECT_TRUE(w.btnExtractData->isEnabled());
        // Row 1 is a customer type and ticked; row 0 is the customer and must have stayed as it
        // was.
        EXPECT_EQ(w.DBGrid->item(1, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(w.DBGrid->item(0, 0)->checkState(), Qt::Unchecked);

        // Replaces the save dialog with a fixed answer. The extension .ziz is what makes the
        // export encipher the file.
        w.AskSaveFileName = [this](const QString&) { return File(QStringLiteral("jenis.ziz")); };
        QTest::mouseClick(w.btnExtractData, Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Selesai Mengekspor Data")});
        EXPECT_FALSE(w.btnExtractData->isEnabled());
        // Only the two types of kind 35 were ticked, so the customer must still be unsent and
        // appear in the next refresh.
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = 0 and TRANSTYPE = 35")),
                  QStringList{QStringLiteral("2")});
        // An enciphered file is never plain text.
        QFile cipher(File(QStringLiteral("jenis.ziz")));
        ASSERT_TRUE(cipher.open(QIODevice::ReadOnly));
        // The name is looked for as plain bytes; finding it would mean that the content was
        // written unenciphered.
        EXPECT_FALSE(cipher.readAll().contains("Grosir"));

        // The sent rows leave the list; the customer goes in a plain file named without an extension.
        QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
        // The grid changes only on refresh. After it the two sent types are gone and the unticked
        // customer remains.
        ASSERT_EQ(Column(w.DBGrid, 2), QStringList{QStringLiteral("C-0001")});
        QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
        w.AskSaveFileName = [this](const QString&) { return File(QStringLiteral("pelanggan")); };
        dialogs.Restart();
        QTest::mouseClick(w.btnExtractData, Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Selesai Mengekspor Data")});
        EXPECT_TRUE(QFile::exists(File(QStringLiteral("pelanggan.XML"))));
        // Both exports together have covered all three entries, so none is left at -1.
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = -1")), QStringList{QStringLiteral("0")});

        // The filter is stored in the company file.
        QTest::mouseClick(w.btnSaveSetting, Qt::LeftButton);
        // One row is expected: the filter is stored for the company, where the second window below
        // finds it.
        EXPECT_EQ(A->Rows(QStringLiteral("select count(*) from EXIMPREFERENCE where XMLFILTEREXIM is not null")),
                  QStringList{QStringLiteral("1")});

        // The history page: both runs, newest first, and the log of the first.
        w.pgExtractData->setCurrentIndex(1);
        ASSERT_EQ(w.dbgEximHist->rowCount(), 2);
        // A run has the name of its file without the extension, and the later export stands on
        // top.
        EXPECT_EQ(Column(w.dbgEximHist, 1), (QStringList{QStringLiteral("pelanggan"), QStringLiteral("jenis")}));
        EXPECT_EQ(Column(w.dbgEximHist, 7), QStringList(2, QStringLiteral("Diekspor")));
        EXPECT_EQ(w.dbgEximHist->item(0, 5)->checkState(), Qt::Checked);
        // Row 1 is the older run, "jenis", whose log has two records.
        w.dbgEximHist->setCurrentCell(1, 1);
        QTest::mouseClick(w.btnExtractExim, Qt::LeftButton);
        EXPECT_TRUE(w.panelErrorLog->isVisible());
        // The log lists the types in the order they were saved, Grosir before Eceran, unlike the
        // sorted selection list.
        EXPECT_EQ(Column(w.dbgErrorLog, 0), (QStringList{QStringLiteral("Grosir"), QStringLiteral("Eceran")}));
        EXPECT_EQ(Column(w.dbgErrorLog, 1), QStringList(2, QStringLiteral("Tipe Pelanggan")));
        EXPECT_EQ(Column(w.dbgErrorLog, 2), QStringList(2, QString()));
        // Moving to another run hides the log, so that it never stands beside a run it does not
        // belong to. The next two lines open it again.
        w.dbgEximHist->setCurrentCell(0, 1);
        EXPECT_FALSE(w.panelErrorLog->isVisible());
        w.dbgEximHist->setCurrentCell(1, 1);
        QTest::mouseClick(w.btnExtractExim, Qt::LeftButton);
        // Takes two pictures at each screen size, the selection page and the history page with its
        // log. "1024x768" is split at the x into a width of 1024 and a height of 768.
        for (const char* size : {"1024x768", "1920x1080"}) {
            qputenv("KESTROVA_SCREEN", size);
            const QStringList wh = QString::fromLatin1(size).split(u'x');
            w.resize(wh[0].toInt(), wh[1].toInt());
            w.pgExtractData->setCurrentIndex(0);
            testsupport::ShotOfWindow(&w, "frmMaintainExtractor");
            w.pgExtractData->setCurrentIndex(1);
            w.dbgEximHist->setCurrentCell(1, 1);
            w.ShowLogClick();
            testsupport::ShotOfWindow(&w, "frmMaintainExtractor-history");
        }
    }
    // Opened again, the window ticks the stored kinds.
    {
        // A new window on the same company file; the first one is already destroyed, so the ticks
        // can only come from the stored filter.
        TfrmMaintainExtractor w(A->Db.get());
        ShowWindow(w);
        EXPECT_EQ(CheckOf(w.jvCheckTransType, QStringLiteral("Pelanggan")), int(Qt::Checked));
        // The clerk never touched the sales invoices. That they are still ticked shows that the
        // clerk's two kinds were added to the default ones and did not replace them.
        EXPECT_EQ(CheckOf(w.jvCheckTransType, QStringLiteral("Faktur Penjualan")), int(Qt::Checked));
        EXPECT_EQ(CheckOf(w.jvCheckTransType, QStringLiteral("Pemasok")), int(Qt::Unchecked));
        EXPECT_EQ(w.Filter().Types.size(), 10u);
    }

    // B imports both files in one go, in the order chosen.
    TfrmMaintainExtractor w(B->Db.get());
    ShowWindow(w);
    // Firebird answers a new event registration once without anything having happened. The test
    // waits for that answer, so that the events of the import are counted as news and mark the
    // window.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !w.IBEvents->AwaitingFirstAnswer(); }, 10000));
    // The order of the list is the order of import. The customer in the second file belongs to the
    // type Grosir, which arrives with the first.
    w.AskOpenFileNames = [this](const QString&) {
        return QStringList{File(QStringLiteral("jenis.ziz")), File(QStringLiteral("pelanggan.XML"))};
    };
    dialogs.Restart();
    QTest::mouseClick(w.btnImportData, Qt::LeftButton);
    // Each file gives two messages, its counts and the end of the import: 2 records for the types
    // and 1 for the customer. Four messages show that the files were handled one after the other.
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("2 Data Diimpor. 0 Data Gagal Diimpor"), QStringLiteral("Selesai Mengimpor Data"),
                                               QStringLiteral("1 Data Diimpor. 0 Data Gagal Diimpor"), QStringLiteral("Selesai Mengimpor Data")}));
    EXPECT_EQ(w.pnlStatusBar->value(), 0);
    // Currency and type are compared by name because their ids may differ between the companies.
    // The left join keeps a customer without a type in the result, so a lost link would show as a
    // difference and not as a missing row.
    for (const char* sql : {"select TYPENAME from CUSTTYPE order by 1",
                            "select p.PERSONNO, p.NAME, c.CURRENCYNAME, t.TYPENAME from PERSONDATA p join CURRENCY c on c.CURRENCYID = "
                            "p.CURRENCYID left join CUSTTYPE t on t.CUSTOMERTYPEID = p.CUSTOMERTYPEID order by 1"})
        EXPECT_EQ(B->Rows(QString::fromLatin1(sql)), A->Rows(QString::fromLatin1(sql))) << sql;
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from PERSONDATA")), QStringList{QStringLiteral("1")});
    // The import's events mark the window until the clerk refreshes.
    ASSERT_TRUE(testsupport::WaitFor([&] { return w.windowTitle().endsWith(TfrmMaintainExtractor::StaleMarker()); }, 10000));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ekspor Impor Transaksi - ") + ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    // A further event on a window already marked must not add the marker a second time, hence the
    // count of 1.
    w.MarkStale(QStringLiteral("TRANSHISTORY"));
    EXPECT_EQ(w.windowTitle().count(TfrmMaintainExtractor::StaleMarker()), 1);
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ekspor Impor Transaksi"));

    // Deleting while the selection page shows does nothing.
    w.DeleteRunClick();
    // The four entries are the import messages from above; a fifth would mean that the click on
    // the wrong page had asked whether to delete.
    EXPECT_TRUE(dialogs.Questions().size() == 4u);
    w.pgExtractData->setCurrentIndex(1);
    ASSERT_EQ(w.dbgEximHist->rowCount(), 2);
    EXPECT_EQ(Column(w.dbgEximHist, 7), QStringList(2, QStringLiteral("Diimpor")));
    // The newest run is on top, so the customer's single record comes before the two types.
    EXPECT_EQ(Column(w.dbgEximHist, 8), (QStringList{QStringLiteral("1 success, 0 fail"), QStringLiteral("2 success, 0 fail")}));
    // A run written back to a file.
    w.dbgEximHist->setCurrentCell(1, 1);
    // Set before the click on btnConvertLog, which asks for the file to write the run to.
    w.AskSaveFileName = [this](const QString&) { return File(QStringLiteral("kembali.xml")); };
    dialogs.Restart();
    QTest::mouseClick(w.btnExtractExim, Qt::LeftButton);
    QTest::mouseClick(w.btnConvertLog, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Selesai Mengekspor Data")});
    QFile back(File(QStringLiteral("kembali.xml")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // Checks only that the file holds the exchange's own markup, not that each record is in it.
    EXPECT_TRUE(back.readAll().contains("QRDXML"));
    // A run deleted after the question; cancelled first, nothing goes.
    dialogs.Answer(mrCancel);
    // The first click meets the queued cancel and leaves both runs; the second, after mrOk,
    // deletes the run in the current row.
    QTest::mouseClick(w.btnDeleteExim, Qt::LeftButton);
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from EXPORTIMPORTHIST")), QStringList{QStringLiteral("2")});
    dialogs.Answer(mrOk);
    QTest::mouseClick(w.btnDeleteExim, Qt::LeftButton);
    // Row 1 is still current, so the question names the older import. In B the runs have "_Log"
    // after the file's name.
    EXPECT_EQ(dialogs.Questions().back().message, QStringLiteral("Anda ingin menghapus jenis_Log ?"));
    EXPECT_EQ(B->Rows(QStringLiteral("select EXIMNAME from EXPORTIMPORTHIST")), QStringList{QStringLiteral("pelanggan_Log")});
    EXPECT_EQ(w.dbgEximHist->rowCount(), 1);
}

// The rights are tested at the buttons: listing and ticking still work, but export and import are
// refused before a file name is asked for.
TEST_F(ExtractWindowTest, AClerkWithoutTheRightsCanNeitherExportNorImport)
{
    SaveThroughCard(*B, CustTypeKind(), {{"TYPENAME", QStringLiteral("Grosir")}});
    B->Exec(QStringLiteral("update USERS set EXTRACTDATA = 0, IMPORTDATA = 0 where USERID = 1"));
    // The rights were changed by plain SQL, so they are loaded again before the window is made and
    // used.
    GetUserPrivilage()->Reload();
    testsupport::ScriptedDialogs dialogs;
    TfrmMaintainExtractor w(B->Db.get());
    ShowWindow(w);
    bool asked = false;
    w.AskSaveFileName = [&](const QString&) {
        asked = true;
        return File(QStringLiteral("x.xml"));
    };
    w.AskOpenFileNames = [&](const QString&) {
        asked = true;
        return QStringList{File(QStringLiteral("x.xml"))};
    };
    SpaceOn(w.jvCheckTransType, QStringLiteral("Tipe Pelanggan"));
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    ASSERT_EQ(w.DBGrid->rowCount(), 1);
    QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
    // One answer for each refused click. Without them the two messages would find no answer
    // queued.
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    QTest::mouseClick(w.btnExtractData, Qt::LeftButton);
    QTest::mouseClick(w.btnImportData, Qt::LeftButton);
    EXPECT_FALSE(asked);
    const QString refused = ProjectResourceString::strMsg.Text();
    EXPECT_EQ(dialogs.Messages(), (QStringList{refused, refused}));
    // A refused export or import must not leave a run behind either.
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from EXPORTIMPORTHIST")), QStringList{QStringLiteral("0")});
}

namespace {

// Gives the first visible top-level window of type T, or null. The null lets WaitFor call it again
// and again until the window has opened.
template <class T>
T* ShownWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The row must exist, so callers get it from RowOf. The mouse events go to the viewport because
// the rectangle of an item is given in the viewport's coordinates.
void DoubleClickRow(QTableWidget* grid, int row)
{
    // Aims at the reference column and not at the tick in column 0, so a double click does not
    // toggle the row.
    const QRect cell = grid->visualItemRect(grid->item(row, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Finds a row by its reference, since the position depends on the sorting; -1 when it is not
// listed.
int RowOf(QTableWidget* grid, const QString& sourceNo)
{
    for (int i = 0; i < grid->rowCount(); ++i)
        if (grid->item(i, 2)->text() == sourceNo)
            return i;
    return -1;
}

} // namespace

// Double clicks meet four cases in turn: no window registered for the kind, a card that opens, a
// page that is not available, and a record that is gone. The export at the end then reports its
// steps.
TEST_F(ExtractWindowTest, ADoubleClickOpensTheRowsRecordInItsWindowAndTheExportShowsItsProgress)
{
    // A program whose page registry holds no windows yet.
    CreateRegisterShowPage();
    SaveThroughCard(*B, CustTypeKind(), {{"TYPENAME", QStringLiteral("Grosir")}});
    SaveThroughCard(*B, CustTypeKind(), {{"TYPENAME", QStringLiteral("Eceran")}});
    // "Eceran" was sent and then deleted: its deletion is listed.
    B->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where TRANSACTIONID = (select TRANSACTIONID from CUSTTYPE where "
                           "TYPENAME = 'Eceran')"));
    // The creation had to be marked as sent before this, while the type still existed, because
    // that update finds the entry through the row in CUSTTYPE.
    DeleteThroughCard(*B, CustTypeKind(), IdOf(*B, QStringLiteral("select CUSTOMERTYPEID from CUSTTYPE where TYPENAME = 'Eceran'")));
    SaveSalesman(*B, QStringLiteral("Budi"), QStringLiteral("Santoso"));
    testsupport::ScriptedDialogs dialogs;
    TfrmMaintainExtractor w(B->Db.get());
    ShowWindow(w);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !w.IBEvents->AwaitingFirstAnswer(); }, 10000));
    SpaceOn(w.jvCheckTransType, QStringLiteral("Tipe Pelanggan"));
    SpaceOn(w.jvCheckTransType, QStringLiteral("Penjual"));
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    // The three rows are Grosir, the deletion of Eceran and the salesman. On failure the
    // references that were found are printed.
    ASSERT_EQ(w.DBGrid->rowCount(), 3) << Column(w.DBGrid, 2).join(u',').toStdString();

    const int grosir = RowOf(w.DBGrid, QStringLiteral("Grosir"));
    ASSERT_GE(grosir, 0);
    dialogs.Answer(mrOk);
    DoubleClickRow(w.DBGrid, grosir);
    // The registry is still empty, so the kind has no window and the clerk is told so by name.
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Jendela Tipe Pelanggan belum tersedia pada program ini.")});
    dialogs.Restart();
    // From here on the same double click can find a window; the registrations go into the registry
    // made at the start of the test.
    RegisterShowPageForms(*GetRegisterShowPage());
    RegisterSetupCardForms();
    // The customer type opens in its card, on the record of the row.
    DoubleClickRow(w.DBGrid, grosir);
    // The card opens some time after the click, so the test waits for it and prints the messages
    // if it does not come.
    ASSERT_TRUE(testsupport::WaitFor([] { return ShownWindow<TfrmCusType>() != nullptr; })) << dialogs.Messages().join(u'|').toStdString();
    TfrmCusType* card = ShownWindow<TfrmCusType>();
    EXPECT_EQ(card->editTypeName->text(), QStringLiteral("Grosir"));
    EXPECT_EQ(w.DBGrid->item(grosir, 0)->checkState(), Qt::Unchecked) << "a double click ticks nothing";
    // Closed so that the later searches for a visible window do not meet this card.
    card->close();
    // The salesman's window is not in this program's set-up cards: the page says so.
    DoubleClickRow(w.DBGrid, RowOf(w.DBGrid, QStringLiteral("Budi Santoso")));
    ASSERT_TRUE(testsupport::WaitFor([] { return ShownWindow<TfrmPageNotAvailable>() != nullptr; }));
    ShownWindow<TfrmPageNotAvailable>()->close();
    // The deleted type has nothing to open, and the clerk is told so in Indonesian.
    dialogs.Answer(mrOk);
    DoubleClickRow(w.DBGrid, RowOf(w.DBGrid, QStringLiteral("Eceran")));
    EXPECT_EQ(dialogs.Messages(),
              QStringList{QStringLiteral("Tipe Pelanggan Eceran sudah tidak ada pada data perusahaan ini; tidak ada yang dapat dibuka.")});

    // The export shows its progress record by record and ends with an empty bar.
    QList<QPair<int, int>> steps;
    // Collects each step as a pair of done and count. Three rows give (1, 3), (2, 3) and (3, 3),
    // so no step is left out or shown twice.
    w.OnProgressShown = [&](int done, int count) { steps << qMakePair(done, count); };
    QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
    w.AskSaveFileName = [this](const QString&) { return File(QStringLiteral("kemajuan.xml")); };
    dialogs.Restart();
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    QTest::mouseClick(w.btnExtractData, Qt::LeftButton);
    EXPECT_EQ(steps, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // The bar returns to 0 after the last step and does not stay full.
    EXPECT_EQ(w.pnlStatusBar->value(), 0);
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Selesai Mengekspor Data"));
    // The registry is shared by the whole program; it is freed so that later tests do not find
    // these windows registered.
    FreeRegisterShowPage();
}

// Leaves AskSaveFileName unset, so the real save dialog opens and the chosen file kind alone
// decides the extension and the enciphering.
TEST_F(ExtractWindowTest, AClerkWhoChoosesTheEncipheredKindInTheSaveDialogGetsAnEncipheredFile)
{
    SaveThroughCard(*A, CustTypeKind(), {{"TYPENAME", QStringLiteral("Grosir")}});
    testsupport::ScriptedDialogs dialogs;
    TfrmMaintainExtractor w(A->Db.get());
    ShowWindow(w);
    SpaceOn(w.jvCheckTransType, QStringLiteral("Tipe Pelanggan"));
    QTest::mouseClick(w.btnRefresh, Qt::LeftButton);
    ASSERT_EQ(w.DBGrid->rowCount(), 1);
    QTest::mouseClick(w.btnSelectAll, Qt::LeftButton);
    // In the save dialog the clerk picks the enciphered kind and types a name without extension.
    bool answered = false;
    // Set up before the click, because the click does not return until the modal dialog has
    // closed. The timer fires inside the dialog's own event loop, where the dialog can be found
    // and filled in.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->nameFilters().size(), 2);
        // The second of the two filters is the enciphered kind; the size was checked just before,
        // so the index exists.
        dialog->selectNameFilter(dialog->nameFilters().at(1));
        dialog->setDirectory(Dir.path());
        // This is the object name of the name field in Qt's own file dialog, so the lookup depends
        // on that dialog being shown and not a native one.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("rahasia"));
        QTest::keyClick(name, Qt::Key_Return);
        answered = true;
    });
    QTest::mouseClick(w.btnExtractData, Qt::LeftButton);
    // An ASSERT in the timer's function ends only that function. The flag tells the test whether
    // the dialog was really filled in to the end.
    ASSERT_TRUE(answered);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Selesai Mengekspor Data")});
    // The whole list is compared, so a second file, such as one with the plain extension, would
    // fail the test too.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rahasia.ziz")});
    QFile cipher(File(QStringLiteral("rahasia.ziz")));
    ASSERT_TRUE(cipher.open(QIODevice::ReadOnly));
    const QByteArray bytes = cipher.readAll();
    EXPECT_FALSE(bytes.contains("Grosir"));
    // The missing plain name alone could also mean an empty or broken file. Deciphering with the
    // stored password and finding the name shows that the record is inside.
    EXPECT_TRUE(exchange::DecipherText(bytes, QStringLiteral("kunci-cabang"), cipher.fileName()).contains("Grosir"));
}
