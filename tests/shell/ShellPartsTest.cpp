// The smaller pieces of the shell: exception messages, the page registry's caption, kept pages
// and memorized-transaction types, the help index document, navigation links, the welcome and
// about windows, the side tree menu's commands, and the main window's period and date rules.
#include "shell/AboutForm.h"
#include "shell/AppException.h"
#include "shell/HelpFileIndex.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "ui/ShowPage.h"
#include "ui/SplashForm.h"
#include "shell/TreeViewMenu.h"
#include "shell/WelcomeForm.h"

#include "core/DatabaseDM.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "fb/IBError.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "support/ScriptedDialogs.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Gives the text the handler would show, not the exception's own what(), so the checks below
// compare what a user reads.
QString Shown(const std::exception& e)
{
    return AppExceptionMessageText(e);
}

} // namespace

// Each case is raised and caught as std::exception, and its shown text is compared in full. The
// table mixes messages that are replaced with messages that must come through untouched, so a rule
// made broader by mistake fails here too.
TEST(AppException, ReplacesRawMessagesByPlainOnes)
{
    // Date settings are shared by the whole process. The expected hint writes 12 April 2006 as
    // 12/04/2006, which holds only with the day first, so the format is fixed before anything is
    // raised.
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    struct Case {
        // The throw sits in a callable so that the table can be built without raising; the
        // exception starts only inside the loop's try block.
        std::function<void()> Raise;
        const char* Expected;
    };
    // Neighbouring cases differ in one detail. '12abc' gets the 922 trillion text while '1E+20x',
    // raised with the same wording, is only called not valid. The two permission errors share text
    // and server code, but only the one with SQL code -551 is replaced; with -902 the raw text
    // stays.
    const Case cases[] = {
        {[] { throw EDatabaseError(QStringLiteral("'12abc' is not a valid floating point value")); },
         "Invalid value format or value can't be more than 922 trillion!"},
        {[] { throw EDatabaseError(QStringLiteral("'1E+20x' is not a valid floating point value")); }, "'1E+20x' is not a valid value!"},
        {[] { throw EInvalidOp(QStringLiteral("Invalid floating point operation")); },
         "Invalid value format or value can't be more than 922 trillion!"},
        {[] { throw EDatabaseError(QStringLiteral("Field 'QTY' must have a value")); }, "Field 'QTY' must have a value"},
        {[] { throw EConvertError(QStringLiteral("'31/02/2006' is not a valid date")); },
         "Wrong date format, for example : 12 April 2006 must be written 12/04/2006"},
        {[] { throw EDBEditError(QStringLiteral("Invalid input value.  Use escape key to abandon changes")); },
         "Invalid Input Value. Press Esc or enter a different value"},
        {[] { throw EIBInterBaseError(QStringLiteral("no permission for read/select access"), -551, {335544352}); },
         "Can not open Data.\n\rMake sure the Database's property is not read-only"},
        {[] { throw EIBInterBaseError(QStringLiteral("no permission for read/select access"), -902, {335544352}); },
         "no permission for read/select access"},
        {[] { throw Exception(QStringLiteral("lock conflict on no wait transaction\nviolation of FOREIGN KEY constraint \"X\"")); },
         "lock conflict on no wait transaction\nviolation of FOREIGN KEY constraint \"X\""},
        {[] { throw Exception(QStringLiteral("Plain message")); }, "Plain message"},
    };
    for (const Case& c : cases) {
        try {
            c.Raise();
            // Without this a case that raised nothing would pass unnoticed. It records the failure
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception& e) {
            EXPECT_EQ(Shown(e), QString::fromUtf8(c.Expected));
        }
    }
    // A lock conflict on a template's key names the template: told by the server's codes (the
    // same words in a plain error, above, are shown as they are).
    try {
        // Two server codes are given together, the lock conflict and the foreign key, and the
        // constraint name in the text tells which key was hit.
        throw EIBInterBaseError(QStringLiteral("lock conflict on no wait transaction\nviolation of FOREIGN KEY constraint \"FKTEMPLATEID\""),
                                -530, {IBErrorCodes::LockConflict, IBErrorCodes::ForeignKey});
    } catch (const Exception& e) {
        EXPECT_NE(Shown(e), e.Message());
        // The search is case-sensitive, so the raw FKTEMPLATEID cannot satisfy it; the word has to
        // come from the replacement message.
        EXPECT_TRUE(Shown(e).contains(QLatin1String("Template")));
    }
}

TEST(AppException, TheHandlerShowsMessagesButNotTheSilentAbort)
{
    testsupport::ScriptedDialogs dialogs;
    // A single answer is queued because a single dialog is expected: EAbort must pass without
    // showing one, and only the conversion error reaches the user.
    dialogs.Answer(mrOk);
    ShowApplicationException(EAbort());
    ShowApplicationException(EConvertError(QStringLiteral("'x' is not a valid date")));
    // The count must hold before front() is read, since an empty list has no first message. It
    // also proves that the abort stayed silent.
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_TRUE(dialogs.Messages().front().startsWith(QStringLiteral("Wrong date format")));
}

namespace {

constexpr char CaptionPageName[] = "TShowPage_Captioned";
class TCaptionedPage : public TShowPage {
public:
    static constexpr const char* PageClassName = CaptionPageName;
    TCaptionedPage()
    {
        // The caption is set during construction, so it can be read from a page that has never
        // been shown, as the registry test does.
        SetCaption(QStringLiteral("Captioned Page"));
        ++Made;
    }
    void Show() override
    {
        Seen = Params();
        SeenID = RecordIDText();
        TShowPage::Show();
    }
    static inline int Made = 0;
    static inline TParamData Seen;
    static inline QString SeenID;
};

// A template argument of this kind must point to an object with static storage, not to a string
// literal, hence the named character arrays below. Each name makes a separate class with its own
// static members, so what one page records never mixes with another's.
template <const char* Name>
class TNamedPage : public TShowPage {
public:
    static constexpr const char* PageClassName = Name;
    // The base Show is left out on purpose: the page only notes that it was asked for and with
    // which parameters. Statics hold the notes because the page object may be gone by the time the
    // test looks.
    void Show() override
    {
        LastPage = QString::fromLatin1(Name);
        LastParams = Params();
    }
    static inline QString LastPage;
    static inline TParamData LastParams;
};
constexpr char SalesInvoiceName[] = "TShowPage_SalesInvoice";
constexpr char PurchaseInvoiceName[] = "TShowPage_PurchaseInvoice";
constexpr char AdjustmentName[] = "TShowPage_InventoryAdjustment";

} // namespace

// The registry is one shared object that carries the key and parameters to the next page. The test
// creates it, registers its own pages, follows what a page takes over, and frees it at the end.
TEST(PageRegistry, CaptionsKeptPagesReportsAndMemorizedTypes)
{
    TRegisterShowPage& registry = CreateRegisterShowPage();
    registry.RegisterClasses({ShowPageClass<TCaptionedPage>(), ShowPageClass<TNamedPage<SalesInvoiceName>>(),
                              ShowPageClass<TNamedPage<PurchaseInvoiceName>>(), ShowPageClass<TNamedPage<AdjustmentName>>()});
    EXPECT_EQ(registry.GetPageCaption(QString::fromLatin1(CaptionPageName)), QStringLiteral("Captioned Page"));
    EXPECT_TRUE(registry.GetPageCaption(QStringLiteral("TShowPage_Unknown")).isEmpty());

    registry.ClearParams();
    registry.SetIDText(QStringLiteral("00012"));
    registry.Params().Text1 = QStringLiteral("kept");
    // Making a page moves the request into it. The text key 00012 keeps its zeros in RecordIDText
    // and reads as 12 in RecordID, while the registry's own key is empty afterwards and cannot
    // leak into the next page.
    std::unique_ptr<TShowPage> kept = registry.CreatePage(QString::fromLatin1(CaptionPageName));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->RecordID(), 12);
    EXPECT_EQ(kept->RecordIDText(), QStringLiteral("00012"));
    EXPECT_EQ(kept->Params().Text1, QStringLiteral("kept"));
    EXPECT_TRUE(registry.IDText().isEmpty());
    // A report's name has no page class, so no page is made and the result is null. ShowPage below
    // hands the same name to the report runner instead.
    EXPECT_FALSE(registry.CreatePage(QStringLiteral("TNvxReportFR3")));

    // A name that is no page goes to the report runner; the plain-layout flag is cleared with
    // the other parameters.
    QString ranReport;
    // Starts at a value that is neither 0 nor 1, so a runner that was never called cannot look
    // like one that saw the flag.
    int plain = -1;
    // The runner holds references to this test's local variables, so it has to be taken out again
    // before the test returns; the call with nullptr further down does that.
    SetReportPageRunner([&](const QString& name, TRegisterShowPage& r) {
        ranReport = name;
        plain = r.PlainLayout();
        return true;
    });
    registry.SetPlainLayout(1);
    registry.ShowPage(QStringLiteral("TNvxReportFR3"));
    EXPECT_EQ(ranReport, QStringLiteral("TNvxReportFR3"));
    EXPECT_EQ(plain, 1);
    registry.ClearParams();
    EXPECT_EQ(registry.PlainLayout(), 0);
    SetReportPageRunner(nullptr);

    struct Case {
        int Type;
        const char* Page;
        // A pointer to the member that should carry the transaction's number, since it differs by
        // type: 65 passes it in Int2, 80 in Int3 and 125 in Int1.
        int32_t TParamData::*Param;
    };
    // Type 70 stands for a type without a page here: the expected name is empty, and the null
    // member pointer skips the parameter check.
    const Case cases[] = {{65, SalesInvoiceName, &TParamData::Int2}, {80, PurchaseInvoiceName, &TParamData::Int3},
                          {125, AdjustmentName, &TParamData::Int1}, {70, "", nullptr}};
    for (const Case& c : cases) {
        // The names are static and outlive a case, so without clearing them the page opened by the
        // previous type would be counted again.
        TNamedPage<SalesInvoiceName>::LastPage.clear();
        TNamedPage<PurchaseInvoiceName>::LastPage.clear();
        TNamedPage<AdjustmentName>::LastPage.clear();
        OpenNewTransactionByType(555, c.Type);
        // Joining the three names checks two things at once: the right page opened and no other
        // did. For type 80 the result must be TShowPage_PurchaseInvoice alone; a second page would
        // lengthen the string.
        const QString opened = TNamedPage<SalesInvoiceName>::LastPage + TNamedPage<PurchaseInvoiceName>::LastPage +
                               TNamedPage<AdjustmentName>::LastPage;
        EXPECT_EQ(opened, QString::fromLatin1(c.Page)) << c.Type;
        if (c.Param) {
            const TParamData& p = c.Type == 65 ? TNamedPage<SalesInvoiceName>::LastParams
                                  : c.Type == 80 ? TNamedPage<PurchaseInvoiceName>::LastParams
                                                 : TNamedPage<AdjustmentName>::LastParams;
            EXPECT_EQ(p.*c.Param, 555) << c.Type;
        }
    }
    FreeRegisterShowPage();
}

TEST(HelpFileIndexDocument, WritesWhatThePagesRead)
{
    QTemporaryDir dir;
    THelpFileIndex index;
    index.Add() = {QStringLiteral("TShowPage_SalesInvoice"), QStringLiteral("sales_invoice.htm")};
    index.Add() = {QStringLiteral("tshowpage_salesinvoice"), QStringLiteral("second.htm")};
    // Insertion at 0 puts this entry in front of the two added before, so it must come back as
    // pages[0]. Its ampersand has to be escaped on writing and restored on reading.
    index.Insert(0) = {QStringLiteral("TShowPage_Item"), QStringLiteral("item & price.htm")};
    // The index holds three entries at this point, so position 5 lies beyond the end, and in the
    // next check page 3 is one past the last valid number, 2. Both are refused by assertion.
    EXPECT_THROW(index.Insert(5), EAssertionFailed);
    EXPECT_THROW(index.Page(3), EAssertionFailed);
    const QString file = dir.filePath(QStringLiteral("HelpFileIndex.XML"));
    index.SaveToFile(file);
    const std::vector<THelpIndexPage> pages = LoadHelpFileIndex(file);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].HelpName, QStringLiteral("item & price.htm"));
    bool found = false;
    // Two entries carry this name, differing only in letter case. The expected topic is that of
    // the first one, sales_invoice.htm, not second.htm.
    EXPECT_EQ(FindHelpTopic(pages, QStringLiteral("TShowPage_SalesInvoice"), found), QStringLiteral("sales_invoice.htm"));
    EXPECT_TRUE(found);
    EXPECT_EQ(HelpFileIndexFile(dir.path()), file);
    EXPECT_EQ(LoadHelpFileIndexOrNone(file).size(), 3u);

    // A damaged index gives none for a page being made, and raises nothing.
    const QByteArray damaged[] = {"<HELPFILEINDEX><PAGE></HELPFILEINDEX>", "<HELPINDEX><PAGE/></HELPINDEX>", "", "\xff\xfe\x00<",
                                  "<!DOCTYPE HELPFILEINDEX [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                  "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                                  "<HELPFILEINDEX><PAGE><PAGENAME>&d;&d;&d;&d;&d;</PAGENAME></PAGE></HELPFILEINDEX>"};
    // The damaged texts include an unclosed element, a wrong root and an empty file. In the last
    // one each entity repeats the one before it a dozen times, so a short file would grow past a
    // hundred thousand characters if it were expanded.
    for (const QByteArray& text : damaged) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // The file is closed before it is loaded, since buffered bytes might otherwise not be on
        // disk yet.
        f.close();
        EXPECT_TRUE(LoadHelpFileIndexOrNone(file).empty()) << text.left(40).constData();
    }
}

TEST(NavigationLinks, FileOrDefaults)
{
    coretest::SettingsSandbox sandbox;
    // A file that is not there is no error: the three built-in links are given instead. A file
    // that exists but cannot be parsed raises, as the end of this test shows.
    const std::vector<TNavigationLink> defaults = LoadNavigationLinkFile(QStringLiteral("/nowhere/NavigationLinks.xml"));
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0].PageTitle, QStringLiteral("Solution Center"));
    EXPECT_EQ(defaults[2].Link.ImageIndex, 36);
    EXPECT_EQ(defaults[1].Link.PageName, QStringLiteral("TShowPage_WEBBrowser"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("NavigationLinks.xml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NAVIGATIONLINK><LINK><PAGENAME>TShowPage_WEBBrowser</PAGENAME><PAGETITLE>Manual</PAGETITLE>"
            "<PAGEVALUE>[PROGRAMPATH]manual.html</PAGEVALUE><IMAGEINDEX></IMAGEINDEX></LINK></NAVIGATIONLINK>");
    f.close();
    const std::vector<TNavigationLink> links = LoadNavigationLinkFile(file);
    ASSERT_EQ(links.size(), 1u);
    // The program path mark is kept as written; loading does not expand it. The empty image index
    // in the same link reads as 0.
    EXPECT_EQ(links[0].Link.PageValue, QStringLiteral("[PROGRAMPATH]manual.html"));
    EXPECT_EQ(links[0].Link.ImageIndex, 0);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<NAVIGATIONLINK><LINK>");
    f.close();
    EXPECT_THROW(LoadNavigationLinkFile(file), Exception);
}

TEST(WelcomeWindow, EscapeClosesWithCommandFourAndLastCompanyNeedsSettings)
{
    coretest::SettingsSandbox sandbox;
    {
        auto* welcome = CreateForm<TfrmWelcome>();
        // Starts true, the opposite of what is expected, so the check also fails if the timer's
        // code never ran.
        bool lastEnabled = true;
        // ShowModal blocks until the window closes, so the key press has to be queued beforehand;
        // the timer fires once the modal loop runs. The captured variable stays alive because the
        // loop ends inside this block.
        QTimer::singleShot(0, [welcome, &lastEnabled] {
            lastEnabled = welcome->findChild<QWidget*>(QStringLiteral("BtnLast70"))->isEnabled();
            QTest::keyClick(welcome, Qt::Key_Escape);
        });
        EXPECT_EQ(welcome->ShowModal(), mrOk);
        // Escape also ends with mrOk, so the modal result does not tell the choices apart; callers
        // have to look at the command, 4 here and 2 for the last company.
        EXPECT_EQ(welcome->Command(), 4);
        EXPECT_FALSE(lastEnabled);
        delete welcome;
    }
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), true);
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), QStringLiteral("/data/pt-abadi.fdb"));
    reg.WriteInteger(QStringLiteral("Database"), QStringLiteral("ConnectByWAN"), 1);
    // A second window is made after the settings are written, and its button for the last company
    // now takes the click. Directory and connection kind both come from the stored values.
    auto* welcome = CreateForm<TfrmWelcome>();
    QTimer::singleShot(0, [welcome] {
        QWidget* last = welcome->findChild<QWidget*>(QStringLiteral("BtnLast70"));
        QTest::mouseClick(last, Qt::LeftButton);
    });
    EXPECT_EQ(welcome->ShowModal(), mrOk);
    EXPECT_EQ(welcome->Command(), 2);
    EXPECT_EQ(welcome->LastDirectory(), QStringLiteral("/data/pt-abadi.fdb"));
    EXPECT_TRUE(welcome->LastConnectByWAN());
    delete welcome;
}

TEST(AboutWindow, DatabaseTextAndNotice)
{
    // The text stays empty if any one condition fails: the flag is false, the name is empty, or
    // the number is not 0. Each of these three calls breaks just one of them.
    EXPECT_TRUE(AboutDatabaseText(false, QStringLiteral("PT"), 0, QStringLiteral("srv:/data/a.fdb")).isEmpty());
    EXPECT_TRUE(AboutDatabaseText(true, QString(), 0, QStringLiteral("srv:/data/a.fdb")).isEmpty());
    EXPECT_TRUE(AboutDatabaseText(true, QStringLiteral("PT"), 1, QStringLiteral("srv:/data/a.fdb")).isEmpty());
    // A local server is dropped together with its port, leaving the bare path. For kantor/3051 the
    // port goes too, but the host is named in front of the path.
    EXPECT_EQ(AboutDatabaseText(true, QStringLiteral("PT"), 0, QStringLiteral("LOCALHOST/3051:/data/a.fdb")), QStringLiteral("/data/a.fdb"));
    EXPECT_EQ(AboutDatabaseText(true, QStringLiteral("PT"), 0, QStringLiteral("/data/a.fdb")), QStringLiteral("/data/a.fdb"));
    EXPECT_EQ(AboutDatabaseText(true, QStringLiteral("PT"), 0, QStringLiteral("kantor/3051:/data/a.fdb")),
              QStringLiteral("Remote Name : kantor, on /data/a.fdb"));
    EXPECT_TRUE(MakerNotice().contains(QString::number(QDate::currentDate().year())));
}

TEST(MainWindowRules, FiscalPeriodDateFormatAndServerNames)
{
    struct Fiscal {
        int StartDay, StartMonth;
        QDate Date;
        int Month, Year;
    };
    // The fiscal year is named after the calendar year it ends in: with a start on 1 April, 31
    // March 2026 is month 12 of 2026 and the next day is month 1 of 2027. A start day of 25 moves
    // 25 December into month 1, but the expected year stays 2026. Start month 0 counts like
    // January.
    const Fiscal fiscal[] = {
        {1, 1, QDate(2026, 12, 17), 12, 2026}, {1, 0, QDate(2026, 3, 1), 3, 2026},  {1, 4, QDate(2026, 3, 31), 12, 2026},
        {1, 4, QDate(2026, 4, 1), 1, 2027},    {25, 1, QDate(2026, 12, 25), 1, 2026}, {25, 1, QDate(2026, 12, 24), 12, 2026},
        {15, 7, QDate(2026, 6, 20), 1, 2026},  {15, 7, QDate(2026, 7, 1), 1, 2027},
    };
    for (const Fiscal& f : fiscal) {
        int month = 0;
        int year = 0;
        GetFiscalMonthYear(f.StartDay, f.StartMonth, f.Date, month, year);
        EXPECT_EQ(month, f.Month) << f.Date.toString().toStdString();
        EXPECT_EQ(year, f.Year) << f.Date.toString().toStdString();
    }
    // The second argument is a fallback for settings that are not recognised. The first three
    // calls pass x to show it is not used; yyyy-mm-dd then takes the fallback, and with an empty
    // one the result is dd/mm/yy.
    EXPECT_EQ(ShortDateFormatFromSetting(QStringLiteral("dd mmm yy"), QStringLiteral("x")), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(ShortDateFormatFromSetting(QStringLiteral("mmm dd yy"), QStringLiteral("x")), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(ShortDateFormatFromSetting(QStringLiteral("mm/dd/yyyy"), QStringLiteral("x")), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(ShortDateFormatFromSetting(QStringLiteral("yyyy-mm-dd"), QStringLiteral("dd.mm.yyyy")), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(ShortDateFormatFromSetting(QStringLiteral("yyyy-mm-dd"), QString()), QStringLiteral("dd/mm/yy"));
    QString server;
    QString path;
    SplitServerAndPath(QStringLiteral("kantor/3051:/data/a.fdb"), server, path);
    EXPECT_EQ(server, QStringLiteral("kantor/3051"));
    EXPECT_EQ(path, QStringLiteral("/data/a.fdb"));
    // The colon after a drive letter does not separate a server. The same variables are used
    // again, so the empty server also proves that the value of the previous call was cleared.
    SplitServerAndPath(QStringLiteral("C:\\Data\\A.FDB"), server, path);
    EXPECT_TRUE(server.isEmpty());
    EXPECT_EQ(path, QStringLiteral("C:\\Data\\A.FDB"));
}

namespace shelltest {

constexpr char LedgerPageName[] = "TShowPage_ChartOfAccount";
using LedgerNamedPage = TNamedPage<LedgerPageName>;

// Each test gets a fresh menu holding the program's default folders and a registry with one
// recording page, so shortcuts can be opened without a real form.
class TreeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateRegisterShowPage().RegisterClasses({ShowPageClass<LedgerNamedPage>()});
        Menu = CreateForm<TfrmTreeViewMenu>();
        QTreeWidget* tree = Menu->MainTreeMenu();
        // With nothing stored, the default folders are returned. The tests rely on their order,
        // because they address folders by position.
        const TTreeMenu menu = TreeMenuFromStoredText({});
        for (const TTreeMenuFolder& f : menu) {
            // The frequently-used folder goes into a tree of its own, so it takes no position in
            // the main tree; the delete test counts four folders there.
            auto* node = new QTreeWidgetItem(f.FolderType == ftBufferFrequently ? Menu->TreeBufferFrequently() : tree, {f.Name});
            TfrmTreeViewMenu::SetNodeProperty(node, {QString(), QString(), f.FolderType, 34});
        }
        Menu->ShowSection(true);
        Menu->show();
    }
    void TearDown() override
    {
        // The menu goes before the registry it opens pages through, the reverse of the order in
        // SetUp.
        delete Menu;
        FreeRegisterShowPage();
    }
    QTreeWidgetItem* Folder(int i) const { return Menu->MainTreeMenu()->topLevelItem(i); }
    QTreeWidgetItem* AddShortcut(QTreeWidgetItem* folder, const QString& caption, int kind)
    {
        // Passing the folder as parent appends the node and gives the folder ownership, so the
        // tests never delete a shortcut themselves.
        auto* node = new QTreeWidgetItem(folder, {caption});
        TfrmTreeViewMenu::SetNodeProperty(node, {QString::fromLatin1(LedgerPageName), QString(), kind, 15});
        return node;
    }
    TfrmTreeViewMenu* Menu = nullptr;
    testsupport::ScriptedDialogs Dialogs;
};

TEST_F(TreeCommandsTest, DeleteRefusesProgramFoldersAndClearsGroups)
{
    // "Delete" on the recently-opened folder: asked, then refused.
    Menu->MainTreeMenu()->setCurrentItem(Folder(0));
    Dialogs.Answer(mrYes);
    // The Yes is used up by the question, and the refusal comes only afterwards as an exception.
    // The folder count and the recorded question below confirm both halves.
    EXPECT_THROW(Menu->DeleteTreeMenuClick(), Exception);
    EXPECT_EQ(Menu->MainTreeMenu()->topLevelItemCount(), 4);
    EXPECT_EQ(Dialogs.Messages().back(), QStringLiteral("Do you wish to delete Folder \"Recently Opened Forms\" ?"));

    // "Clear Shortcuts" of a group, answered Cancel then Yes.
    QTreeWidgetItem* group = Folder(2);
    AddShortcut(group, QStringLiteral("A"), ftGroup);
    AddShortcut(group, QStringLiteral("B"), ftGroup);
    Menu->MainTreeMenu()->setCurrentItem(group);
    Dialogs.Answer(mrCancel);
    Menu->ClearFolderContentClick();
    EXPECT_EQ(group->childCount(), 2);
    Dialogs.Answer(mrYes);
    Menu->ClearFolderContentClick();
    EXPECT_EQ(group->childCount(), 0);
    EXPECT_EQ(Dialogs.Messages().back(), QStringLiteral("Do you wish to delete shortcuts of Activities Shortcut ?"));

    // The Delete key on a shortcut, as a clerk presses it.
    QTreeWidgetItem* shortcut = AddShortcut(group, QStringLiteral("Ledger"), ftGroup);
    Menu->MainTreeMenu()->setCurrentItem(shortcut);
    Menu->MainTreeMenu()->setFocus();
    Dialogs.Answer(mrYes);
    QTest::keyClick(Menu->MainTreeMenu(), Qt::Key_Delete);
    EXPECT_EQ(group->childCount(), 0);
    // Every queued answer has been used, so each of the four commands really asked its question;
    // one that acted without asking would leave an answer over.
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

TEST_F(TreeCommandsTest, GroupsAreNamedApartAndNodesMoveOnlyAmongSiblings)
{
    Menu->Group1Click();
    Menu->Group1Click();
    Menu->Group1Click();
    // Counted after the three groups are added, so the new ones are the last three whatever number
    // of folders the program starts with.
    const int n = Menu->MainTreeMenu()->topLevelItemCount();
    EXPECT_EQ(Folder(n - 3)->text(0), QStringLiteral("New Group"));
    EXPECT_EQ(Folder(n - 2)->text(0), QStringLiteral("New Group (2)"));
    EXPECT_EQ(Folder(n - 1)->text(0), QStringLiteral("New Group (3)"));
    Menu->MainTreeMenu()->closePersistentEditor(Folder(n - 1));

    QTreeWidgetItem* a = AddShortcut(Folder(2), QStringLiteral("A"), ftGroup);
    QTreeWidgetItem* b = AddShortcut(Folder(2), QStringLiteral("B"), ftGroup);
    QTreeWidgetItem* c = AddShortcut(Folder(2), QStringLiteral("C"), ftGroup);
    // Dropping is allowed between shortcuts of one folder, not onto a different folder. The order
    // then goes from A B C to C A B, and back to A B C after the second move.
    EXPECT_FALSE(TfrmTreeViewMenu::CanDropOn(a, Folder(3)));
    EXPECT_TRUE(TfrmTreeViewMenu::CanDropOn(a, c));
    Menu->MoveNode(c, a);  // further up: in front of the target
    EXPECT_EQ(Folder(2)->child(0)->text(0), QStringLiteral("C"));
    Menu->MoveNode(Folder(2)->child(0), b);  // further down: to the end of the level
    EXPECT_EQ(Folder(2)->child(2)->text(0), QStringLiteral("C"));

    // Opening a shortcut goes through the registry with its record key.
    LedgerNamedPage::LastPage.clear();
    Menu->OpenShortcut(a);
    EXPECT_EQ(LedgerNamedPage::LastPage, QString::fromLatin1(LedgerPageName));
}

} // namespace shelltest

TEST(MainWindowStart, AFirstRunWritesTheDefaultSettings)
{
    coretest::SettingsSandbox sandbox;
    // Set to a format the start-up should replace, so the later check shows that the stored dd mmm
    // yy was applied as dd/mm/yyyy.
    FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    TfrmMain* main = CreateMainWindows();
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    // The fallback given here is the opposite of the expected value, as in the next check, so a
    // setting that was never written fails instead of passing by its default.
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), false));
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QString()), QStringLiteral("dd mmm yy"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("SkinName"), QString()), QStringLiteral("KESTROVA Default"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("INVOICE"), QStringLiteral("HALF_LENGTH"), QString()), QStringLiteral("35"));
    EXPECT_EQ(FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_TRUE(main->CurrentCompany().isEmpty());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("KESTROVA 5"));
    FinishProcess(main);
    if (TdmDatabase* dm = GetDatabaseDM()) {
        // The shared pointer is cleared before the object is deleted, so nothing that runs during
        // the deletion can reach it through GetDatabaseDM.
        SetDatabaseDM(nullptr);
        delete dm;
    }
    // The format belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    FormatSettings().ShortDateFormat = DefaultFormatSettings().ShortDateFormat;
}
