// The page registry: registration by class name, the call parameters and their clean-up, the
// record key as the page receives it, and what the base Show does to the form (page name,
// help topic, bring to front, modal dialogs); the help-file index it reads.

#include "DrillDownPages.h"

#include "ui/ShowPage.h"
#include "support/WarningCapture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <gtest/gtest.h>

using namespace drilldowntest;

namespace showpagetest {

// Gives each test a fresh registry with three pages, at index 0, 1 and 2 in the order of
// registration. The purchase page is left out, so a test must not expect it here.
class ShowPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().Clear();
        Registry = &CreateRegisterShowPage();
        Registry->RegisterClasses({ShowPageClass<TTestDocumentPage<SalesInvoicePage>>(), ShowPageClass<TFailingPage>(),
                                   ShowPageClass<TRecordingPage>()});
    }
    void TearDown() override
    {
        // Forms outlive the call that opened them, so they are closed here before the registry
        // goes. Registry points to nothing valid after the free.
        CloseLoggedForms();
        FreeRegisterShowPage();
    }

    TRegisterShowPage* Registry = nullptr;
};

TEST_F(ShowPageTest, RegistersEachClassNameOnceAndComparesNamesExactly)
{
    EXPECT_EQ(GetRegisterShowPage(), Registry);
    // Creating the registry while one exists returns the existing one, with its classes kept.
    EXPECT_EQ(&CreateRegisterShowPage(), Registry);
    EXPECT_EQ(Registry->Count(), 3);
    Registry->RegisterClass(ShowPageClass<TRecordingPage>());
    EXPECT_EQ(Registry->Count(), 3);
    EXPECT_EQ(Registry->IndexOf(QStringLiteral("TShowPage_SalesInvoice")), 0);
    EXPECT_EQ(Registry->IndexOf(QStringLiteral("TShowPage_Recording")), 2);
    // Letter case matters here, unlike in the help index, where page names match in any case.
    EXPECT_EQ(Registry->IndexOf(QStringLiteral("tshowpage_salesinvoice")), -1);
    EXPECT_EQ(Registry->FindClass(QStringLiteral("TShowPage_Failing")), ShowPageClass<TFailingPage>());
    EXPECT_EQ(Registry->FindClass(QStringLiteral("TShowPage_Nothing")), nullptr);

    // A name that is not registered opens nothing and raises nothing.
    Registry->SetIDText(QStringLiteral("5"));
    EXPECT_NO_THROW(Registry->ShowPage(QStringLiteral("TShowPage_Nothing")));
    EXPECT_TRUE(Log().RecordIDTexts.empty());
}

TEST_F(ShowPageTest, PageReceivesTheKeyAsTextAndNumber)
{
    struct Case {
        const char* idText;
        const char* recordIDText;
        int recordID;
    } cases[] = {
        {"", "-1", -1},      {"-", "-1", -1},   {" ", "", -1},     {"00012", "00012", 12},
        {"20", "20", 20},    {"-7", "-7", -7},  {"1100-01", "1100-01", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idText);
        Log().Clear();
        Registry->ClearParams();
        Registry->SetIDText(QString::fromLatin1(c.idText));
        Registry->ShowPage(QStringLiteral("TShowPage_Recording"));
        ASSERT_EQ(Log().RecordIDTexts.size(), 1u);
        EXPECT_EQ(Log().RecordIDTexts[0], QString::fromLatin1(c.recordIDText));
        EXPECT_EQ(Log().RecordIDs[0], c.recordID);
        // The registry forgets the key after each call, so every caller must set it anew.
        EXPECT_TRUE(Registry->IDText().isEmpty());
    }
}

TEST_F(ShowPageTest, ParametersReachThePageAndClearParamsResetsThem)
{
    Registry->ClearParams();
    // A reference into the registry, so the assignments below change what the next ShowPage hands
    // to its page.
    TParamData& p = Registry->Params();
    p.Text1 = QStringLiteral("DO-0001");
    p.Text3 = QStringLiteral("Q-9");
    p.Int2 = 44;
    p.Int6 = -3;
    p.CallerHandle = 77;
    p.CallerMessage = 1300;
    int buffer = 0;
    // Only the address is compared afterwards; nothing is written to the buffer.
    p.ResultBuffer = &buffer;
    Registry->SetIDText(QStringLiteral("3"));
    Registry->ShowPage(QStringLiteral("TShowPage_Recording"));
    ASSERT_EQ(Log().Params.size(), 1u);
    const TParamData& got = Log().Params[0];
    EXPECT_EQ(got.Text1, QStringLiteral("DO-0001"));
    EXPECT_EQ(got.Text3, QStringLiteral("Q-9"));
    EXPECT_EQ(got.Int2, 44);
    EXPECT_EQ(got.Int6, -3);
    EXPECT_EQ(got.CallerHandle, HWND(77));
    EXPECT_EQ(got.CallerMessage, 1300);
    EXPECT_EQ(got.ResultBuffer, &buffer);
    // Only the key is emptied by the call; the rest waits for the next caller's ClearParams.
    EXPECT_EQ(Registry->Params().Int2, 44);

    Registry->SetIDText(QStringLiteral("9"));
    Registry->ClearParams();
    const TParamData& cleared = Registry->Params();
    EXPECT_TRUE(Registry->IDText().isEmpty());
    EXPECT_TRUE(cleared.Text1.isEmpty() && cleared.Text2.isEmpty() && cleared.Text3.isEmpty());
    // The OR is 0 only if all six numbers are 0. A sum could hide leftovers that cancel out, like
    // 3 and -3.
    EXPECT_EQ(cleared.Int1 | cleared.Int2 | cleared.Int3 | cleared.Int4 | cleared.Int5 | cleared.Int6, 0);
    EXPECT_EQ(cleared.CallerHandle, HWND(0));
    EXPECT_EQ(cleared.CallerMessage, 0);
    EXPECT_EQ(cleared.ResultBuffer, nullptr);
    EXPECT_EQ(cleared.Transaction, nullptr);
    EXPECT_EQ(cleared.Report, nullptr);
}

TEST_F(ShowPageTest, RefusingPageRaisesToTheCallerAndTheKeyIsEmptied)
{
    Registry->SetIDText(QStringLiteral("15"));
    try {
        Registry->ShowPage(QStringLiteral("TShowPage_Failing"));
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "the page's refusal did not reach the caller";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("You do not have the right to view this transaction.\rAsk your supervisor"));
    }
    // The key is emptied on the error path too, so a refused call leaves nothing for the next one.
    EXPECT_TRUE(Registry->IDText().isEmpty());
}

TEST_F(ShowPageTest, OpensTheFormWithItsPageNameAndBringsAnOpenOneToTheFront)
{
    Registry->ClearParams();
    Registry->SetIDText(QStringLiteral("20"));
    // Any number will do, because the test only checks that the form receives it. It is no real
    // window, so the form opens without a modal loop.
    Registry->Params().CallerHandle = HWND(4242);
    Registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
    ASSERT_EQ(Log().FormsCreated, 1);
    TTestDocumentForm* first = Log().Forms[0];
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->PageName(), QStringLiteral("TShowPage_SalesInvoice"));
    EXPECT_EQ(first->CallerHandle(), HWND(4242));
    // No help index beside the test program: the form keeps its own topic.
    EXPECT_EQ(first->HelpFileName(), QStringLiteral("own-topic"));

    // Brought to the front by a call without a caller: the form's caller follows the call.
    first->showMinimized();
    Registry->ClearParams();
    Registry->SetIDText(QStringLiteral("20"));
    Registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
    EXPECT_EQ(Log().FormsCreated, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isMinimized());
    EXPECT_EQ(first->CallerHandle(), HWND(0));

    Registry->ClearParams();
    Registry->SetIDText(QStringLiteral("21"));
    Registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
    // Forms are found by their key: 20 was reused above, while 21 gets a form of its own.
    EXPECT_EQ(Log().FormsCreated, 2);
}

// A page whose form is a dialog: the base Show runs its modal loop.
struct TDialogPage : TShowPage {
    static constexpr const char* PageClassName = "TShowPage_Dialog";
    void Show() override
    {
        // The form is made with the record key as its text, as the other test pages do, and put in
        // the log so that the test and TearDown can reach it.
        auto* form = CreateForm<TTestDocumentForm>(RecordIDText());
        // The window modality is what marks this form as a dialog. TCardPage builds the same form
        // without it.
        form->setWindowModality(Qt::ApplicationModal);
        Log().Forms.emplace_back(form);
        // The base Show works on the form set here, so this must come before it.
        SetForm(form);
        // Queued before Show, which blocks until the form closes. The timer fires inside the modal
        // loop, logs what it sees and ends the loop; without it the test would hang.
        QTimer::singleShot(0, form, [form] {
            Log().RecordIDTexts.push_back(form->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"));
            form->SetModalResult(mrOk);
        });
        TShowPage::Show();
        // Runs only after the modal loop has ended, so a 0 shows that the dialog was already
        // hidden when Show returned.
        Log().RecordIDs.push_back(form->isVisible() ? 1 : 0);
    }
};

TEST_F(ShowPageTest, DialogFormIsShownModallyAndTheCallReturnsWhenItCloses)
{
    Registry->RegisterClass(ShowPageClass<TDialogPage>());
    Registry->ClearParams();
    Registry->Params().CallerHandle = HWND(99);
    Registry->ShowPage(QStringLiteral("TShowPage_Dialog"));
    // The text comes from inside the loop and the number below from after it; together they show
    // that the call waited.
    ASSERT_EQ(Log().RecordIDTexts.size(), 1u);
    EXPECT_EQ(Log().RecordIDTexts[0], QStringLiteral("visible"));
    ASSERT_EQ(Log().RecordIDs.size(), 1u);
    EXPECT_EQ(Log().RecordIDs[0], 0);
    ASSERT_TRUE(Log().Forms[0]);
    EXPECT_EQ(Log().Forms[0]->PageName(), QStringLiteral("TShowPage_Dialog"));
    EXPECT_EQ(Log().Forms[0]->CallerHandle(), HWND(99));
}

// A card page (its form a window of the main area) asked for by a dialog that holds the
// keyboard: its form shows over the dialog, itself modal, so that the clerk can use it; the call
// returns once it closes. Asked for by an ordinary window, it shows in the main area as before.
struct TCardPage : TShowPage {
    static constexpr const char* PageClassName = "TShowPage_Card";
    void Show() override
    {
        auto* form = CreateForm<TTestDocumentForm>(RecordIDText());
        Log().Forms.emplace_back(form);
        SetForm(form);
        // The same timer serves both ways of opening. Over a modal dialog it fires inside the loop
        // that Show runs; otherwise it waits until the test processes events, after the call has
        // returned.
        QTimer::singleShot(0, form, [form] {
            Log().RecordIDTexts.push_back(form->isModal() ? QStringLiteral("modal") : QStringLiteral("not modal"));
            form->close();
        });
        TShowPage::Show();
        // Logs 0 if Show waited for the card to close, 1 if it came back with the card still open.
        Log().RecordIDs.push_back(form->isVisible() ? 1 : 0);
    }
};

TEST_F(ShowPageTest, ACardAskedForByAModalDialogShowsOverItModally)
{
    Registry->RegisterClass(ShowPageClass<TCardPage>());
    auto* dialog = CreateForm<TTestDocumentForm>(QStringLiteral("dialog"));
    // Set before ShowModal so that the page is asked for while the dialog's own loop is running.
    // The card's loop then nests inside it.
    QTimer::singleShot(0, dialog, [this, dialog] {
        Registry->ClearParams();
        // The handle is how the page learns who asked. With a null handle the card would open
        // without a modal loop, as the test for an ordinary window shows.
        Registry->Params().CallerHandle = dialog->Handle();
        Registry->ShowPage(QStringLiteral("TShowPage_Card"));
        // Reached once the card has closed, and then ends the outer loop, letting ShowModal below
        // return.
        dialog->SetModalResult(mrOk);
    });
    dialog->ShowModal();
    ASSERT_EQ(Log().RecordIDTexts.size(), 1u);
    EXPECT_EQ(Log().RecordIDTexts[0], QStringLiteral("modal"));
    ASSERT_EQ(Log().RecordIDs.size(), 1u);
    EXPECT_EQ(Log().RecordIDs[0], 0);   // closed by the time the call returned
    // Not in Log().Forms, so CloseLoggedForms would not find it.
    delete dialog;
}

// The hourglass of the opening call is for the opening: a card or dialog the clerk works in shows
// the ordinary pointer, and the hourglass is back for what is left of the call once it closes.
struct TCursorPage : TShowPage {
    static constexpr const char* PageClassName = "TShowPage_Cursor";
    // Static because the registry creates the page itself and the test has no object to set it on.
    // Each round sets it before the call.
    static inline bool Dialog = false;
    void Show() override
    {
        auto* form = CreateForm<TTestDocumentForm>(RecordIDText());
        if (Dialog)
            form->setWindowModality(Qt::ApplicationModal);
        Log().Forms.emplace_back(form);
        SetForm(form);
        QTimer::singleShot(0, form, [form] {
            // Null when no override cursor is set, hence the check before its shape is read.
            const QCursor* cursor = QGuiApplication::overrideCursor();
            Log().RecordIDTexts.push_back(cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy") : QStringLiteral("idle"));
            form->close();
        });
        // The first text is logged by the timer while the form is open, the second below once Show
        // is back, so the order in the log is the order of events.
        TShowPage::Show();
        const QCursor* cursor = QGuiApplication::overrideCursor();
        Log().RecordIDTexts.push_back(cursor && cursor->shape() == Qt::WaitCursor ? QStringLiteral("busy after") : QStringLiteral("idle after"));
    }
};

TEST_F(ShowPageTest, AModalCardOrDialogIsWorkedInWithoutTheHourglass)
{
    Registry->RegisterClass(ShowPageClass<TCursorPage>());
    for (const bool overDialog : {false, true}) {
        SCOPED_TRACE(overDialog ? "a card over a dialog" : "a dialog page");
        Log().RecordIDTexts.clear();
        // The first round makes the page's own form the dialog and passes no caller. The second
        // makes it a card and passes the open dialog as caller, so that it turns modal through the
        // caller.
        TCursorPage::Dialog = !overDialog;
        auto* dialog = CreateForm<TTestDocumentForm>(QStringLiteral("dialog"));
        QTimer::singleShot(0, dialog, [this, dialog, overDialog] {
            Registry->ClearParams();
            Registry->Params().CallerHandle = overDialog ? dialog->Handle() : HWND(nullptr);
            Registry->ShowPage(QStringLiteral("TShowPage_Cursor"));
            dialog->SetModalResult(mrOk);
        });
        dialog->ShowModal();
        delete dialog;
        // Idle while the form is worked in, then busy after it closes, as the rest of ShowPage
        // still runs under the hourglass.
        EXPECT_EQ(Log().RecordIDTexts, (std::vector<QString>{QStringLiteral("idle"), QStringLiteral("busy after")}));
        // Qt keeps override cursors on a stack. A null here means that each one set during the
        // call was also taken off.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The same card asked for by a window that is not modal (or by a modal dialog no longer shown)
// opens in the main area and the call returns at once, the card still open.
TEST_F(ShowPageTest, ACardAskedForByAnOrdinaryWindowIsNotModal)
{
    Registry->RegisterClass(ShowPageClass<TCardPage>());
    auto* window = CreateForm<TTestDocumentForm>(QStringLiteral("window"));
    window->show();
    auto* hidden = CreateForm<TTestDocumentForm>(QStringLiteral("hidden dialog"));
    // Modal by its setting but never shown, so it does not hold the keyboard and must not make the
    // card modal.
    hidden->setWindowModality(Qt::ApplicationModal);
    for (HWND caller : {window->Handle(), hidden->Handle(), HWND(nullptr)}) {
        // The log is emptied each round, as the size checks below expect the entry of one call
        // only.
        Log().RecordIDTexts.clear();
        Log().RecordIDs.clear();
        Registry->ClearParams();
        Registry->Params().CallerHandle = caller;
        Registry->ShowPage(QStringLiteral("TShowPage_Card"));
        ASSERT_EQ(Log().RecordIDs.size(), 1u);
        EXPECT_EQ(Log().RecordIDs[0], 1);   // still open when the call returned
        // Lets the queued timer run now. It logs the modality and closes the card, so no card is
        // left open for the next round.
        QCoreApplication::processEvents();
        ASSERT_EQ(Log().RecordIDTexts.size(), 1u);
        EXPECT_EQ(Log().RecordIDTexts[0], QStringLiteral("not modal"));
    }
    delete window;
    delete hidden;
}

// ---- the help-file index

void WriteFile(const QString& path, const QByteArray& text)
{
    // Creates the folders on the way, so a nested path can be written directly. A failed open is a
    // fatal check, but it ends only this helper, and the calling test goes on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

TEST(HelpFileIndex, NestedFileWinsOverTheOneBesideTheProgramWhateverTheLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With no index anywhere the result is an empty path, which LoadHelpFileIndex takes as no
    // entries.
    EXPECT_TRUE(HelpFileIndexFile(dir.path()).isEmpty());
    WriteFile(dir.filePath(QStringLiteral("helpfileindex.xml")), "<HELPFILEINDEX/>");
    EXPECT_EQ(HelpFileIndexFile(dir.path()), dir.filePath(QStringLiteral("helpfileindex.xml")));
    // Both files now exist and the nested one is chosen. The result also keeps the letter case
    // found on disk.
    WriteFile(dir.filePath(QStringLiteral("WelcomePage/help/HelpFileIndex.XML")), "<HELPFILEINDEX/>");
    EXPECT_EQ(HelpFileIndexFile(dir.path()), dir.filePath(QStringLiteral("WelcomePage/help/HelpFileIndex.XML")));
}

TEST(HelpFileIndex, FirstEntryOfAPageGivesTheTopicIgnoringLetterCase)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("HelpFileIndex.XML"));
    // Two entries name the same page in different letter case, one has an empty topic and one has
    // no page name. They cover the first match, the empty topic and the orphan entry.
    WriteFile(file, "<?xml version=\"1.0\"?>\n<HELPFILEINDEX>"
                    "<PAGE><PAGENAME>tshowpage_salesinvoice</PAGENAME><HELPNAME>sales_invoice.htm</HELPNAME></PAGE>"
                    "<PAGE><PAGENAME>TShowPage_SalesInvoice</PAGENAME><HELPNAME>second.htm</HELPNAME></PAGE>"
                    "<PAGE><PAGENAME>TShowPage_PurchaseInvoice</PAGENAME><HELPNAME></HELPNAME></PAGE>"
                    "<PAGE><HELPNAME>orphan.htm</HELPNAME></PAGE>"
                    "</HELPFILEINDEX>");
    const auto index = LoadHelpFileIndex(file);
    // All four entries are loaded, even the orphan without a page name; it is the lookup that
    // passes over what does not fit.
    ASSERT_EQ(index.size(), 4u);
    struct Case {
        const char* page;
        bool found;
        const char* topic;
    } cases[] = {
        {"TShowPage_SalesInvoice", true, "sales_invoice.htm"},
        {"TShowPage_PurchaseInvoice", true, ""},
        {"TShowPage_DeliveryOrder", false, ""},
        {"", false, ""},
        {" TShowPage_SalesInvoice", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Starts as true, so the cases expecting false pass only if the lookup sets it.
        bool found = true;
        EXPECT_EQ(FindHelpTopic(index, QString::fromLatin1(c.page), found), QString::fromLatin1(c.topic));
        EXPECT_EQ(found, c.found);
    }
}

TEST(HelpFileIndex, MissingFileGivesNoEntriesAndABrokenOneRaises)
{
    QTemporaryDir dir;
    // A missing file and an empty path are both ordinary: pages then keep their own topics. Only a
    // file that exists but cannot be used raises.
    EXPECT_TRUE(LoadHelpFileIndex(dir.filePath(QStringLiteral("none.xml"))).empty());
    EXPECT_TRUE(LoadHelpFileIndex(QString()).empty());
    struct Case {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not well-formed", "<HELPFILEINDEX><PAGE></HELPFILEINDEX>"},
        {"other root", "<HELPINDEX><PAGE/></HELPINDEX>"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the file name, so each case reads a file of its own.
        const QString file = dir.filePath(QString::fromLatin1(c.name));
        WriteFile(file, c.text);
        EXPECT_THROW(LoadHelpFileIndex(file), Exception);
    }
}

// A help index beside the test program for the life of the object (none may be there before).
class HelpIndexBesideTheProgram {
public:
    explicit HelpIndexBesideTheProgram(const QByteArray& text)
        : FFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/Welcomepage"))
    {
        // Decided before anything is written. If the folder exists it belongs to someone else, and
        // neither the constructor nor the destructor touches it.
        FInstalled = !QFileInfo::exists(FFolder);
        if (FInstalled)
            WriteFile(FFolder + QStringLiteral("/Help/HelpFileIndex.XML"), text);
    }
    ~HelpIndexBesideTheProgram()
    {
        // Removes the folder only if this object made it, so that later tests again find no index
        // beside the program.
        if (FInstalled)
            QDir(FFolder).removeRecursively();
    }
    // Check this before relying on the index: when it is false the text was not written, and the
    // tests skip themselves.
    bool Installed() const { return FInstalled; }

private:
    QString FFolder;
    bool FInstalled = false;
};

TEST_F(ShowPageTest, FormTakesItsTopicFromTheHelpIndexBesideTheProgram)
{
    // A named object, so the file stays on disk until the end of the test. A temporary would
    // remove it before the page is opened.
    const HelpIndexBesideTheProgram index("<HELPFILEINDEX><PAGE><PAGENAME>TSHOWPAGE_SALESINVOICE</PAGENAME>"
                                          "<HELPNAME>Sales_Invoice.htm</HELPNAME></PAGE></HELPFILEINDEX>");
    if (!index.Installed())
        GTEST_SKIP() << "a help index is already installed beside the test program";
    Registry->ClearParams();
    Registry->SetIDText(QStringLiteral("31"));
    Registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice"));
    ASSERT_EQ(Log().Forms.size(), 1u);
    ASSERT_TRUE(Log().Forms[0]);
    // The page name in the index is in capitals, so this also shows that the match ignores letter
    // case on the way through Show. Without the entry the form would keep own-topic.
    EXPECT_EQ(Log().Forms[0]->HelpFileName(), QStringLiteral("Sales_Invoice.htm"));
}

TEST_F(ShowPageTest, AMalformedHelpIndexIsLoggedOnceAndPagesStillOpen)
{
    const HelpIndexBesideTheProgram index("<HELPFILEINDEX><PAGE><PAGENAME>TSHOWPAGE_SALESINVOICE");
    if (!index.Installed())
        GTEST_SKIP() << "a help index is already installed beside the test program";
    QStringList warnings;
    {
        // The inner scope ends the capture before the checks, so only warnings from the two calls
        // are collected; they are copied out while the capture still exists.
        const testsupport::WarningCapture log;
        // Two different keys, so that two forms are created and each goes through the search for
        // its help topic.
        for (const char* id : {"31", "32"}) {
            Registry->ClearParams();
            Registry->SetIDText(QString::fromLatin1(id));
            EXPECT_NO_THROW(Registry->ShowPage(QStringLiteral("TShowPage_SalesInvoice")));
        }
        warnings = log.Warnings();
    }
    ASSERT_EQ(Log().Forms.size(), 2u);
    for (const auto& form : Log().Forms) {
        ASSERT_TRUE(form);
        EXPECT_EQ(form->HelpFileName(), QStringLiteral("own-topic"));  // no topic from the index
    }
    // Other warnings may turn up during the calls, so only those naming the index file are
    // counted. Letter case is ignored because the file name may be written either way.
    const QStringList aboutTheIndex = warnings.filter(QStringLiteral("HelpFileIndex.XML"), Qt::CaseInsensitive);
    // One warning for two opened pages: the second call must not report the same broken file
    // again. On failure all captured warnings are printed.
    EXPECT_EQ(aboutTheIndex.size(), 1) << warnings.join(u'|').toStdString();
}

} // namespace showpagetest
