// The open and create company dialog as a clerk uses it: this computer, a server in the local
// network (a private Firebird server on loopback), a server over the internet; the recent
// files, completion and aliases; the connection string forms; and the diagnosis shown when
// the server does not answer.
#include "DbAdminFixture.h"
#include "dbadmin/AliasForm.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/OpenCompanyForm.h"
#include "settings/Registry.h"
#include "support/FirebirdServer.h"
#include "support/ScriptedDialogs.h"
#include "core/UtilitySettings.h"
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace dbadmintest;
using namespace testsupport;

namespace {

TRegIniFile Settings() { return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)); }

void ClearSettings()
{
    TRegIniFile reg = Settings();
    for (const char* s : {"LastOpen", "Alias", "Database"})
        reg.EraseSection(QString::fromLatin1(s));
}

// Runs the command with the dialog shown; the clerk acts once it is on the screen.
void WithDialog(const std::function<void(TfrmOpenCompany*)>& clerk)
{
    QTimer::singleShot(0, [clerk] {
        auto* form = qobject_cast<TfrmOpenCompany*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "the dialog is not shown";
            return;
        }
        clerk(form);
    });
}

class OpenCompanyDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearSettings();
        Data.Database = &Db;
        Data.DBInfo = LocalInfo();
        Data.Silent = 1;
    }
    void TearDown() override
    {
        if (Db.Connected())
            Db.Close();
    }
    QString Path(const QString& name) const { return Dir.path() + QLatin1Char('/') + name; }
    // Creates a company through the dialog, typing its path and pressing Enter.
    void CreateLocal(const QString& typed)
    {
        WithDialog([typed](TfrmOpenCompany* f) {
            QTest::keyClicks(f->editDatabaseName(), typed);
            QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
        });
        Data.DBInfo = LocalInfo();
        EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::NewCompany, Data), 0);
    }
    void OpenLocal(const std::function<void(TfrmOpenCompany*)>& clerk)
    {
        WithDialog(clerk);
        Data.DBInfo = LocalInfo();
        EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::OpenCompany, Data), 0);
    }

    QTemporaryDir Dir;
    TIBDatabase Db;
    TDLLData Data;
};

TEST_F(OpenCompanyDialogTest, ClerkCreatesACompanyOnThisComputer)
{
    bool captionSeen = false, internetShown = true, aliasShown = true;
    WithDialog([&](TfrmOpenCompany* f) {
        captionSeen = f->windowTitle() == QStringLiteral("Create Database");
        internetShown = f->rbInternet()->isVisible();
        aliasShown = f->btnAlias()->isVisible();
        QTest::keyClicks(f->editDatabaseName(), Path(QStringLiteral("pt-maju")));
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
    });
    ExecuteDataFileModule(DataFileCommand::NewCompany, Data);
    EXPECT_TRUE(captionSeen);
    EXPECT_FALSE(internetShown) << "no internet choice when creating";
    EXPECT_FALSE(aliasShown);
    EXPECT_EQ(Data.DBInfo.DatabaseName, Path(QStringLiteral("pt-maju.gdb")));
    EXPECT_TRUE(Data.DBInfo.IsLocal);
    EXPECT_EQ(Data.DBInfo.ServerName, QStringLiteral("LOCALHOST"));
    ASSERT_TRUE(Db.Connected());
    EXPECT_EQ(Scalar(Db, QStringLiteral("select UserName from Users")), QStringLiteral("SUPERVISOR"));
}

TEST_F(OpenCompanyDialogTest, EmptyNameAndExistingFileKeepTheDialogOpen)
{
    const QString taken = Path(QStringLiteral("taken.gdb"));
    {
        QFile f(taken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a company");
    }
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    bool openAfterEmpty = false, openAfterTaken = false;
    WithDialog([&](TfrmOpenCompany* f) {
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
        openAfterEmpty = f->isVisible();
        QTest::keyClicks(f->editDatabaseName(), taken);
        QTest::mouseClick(f->btnOK(), Qt::LeftButton);
        openAfterTaken = f->isVisible() && f->btnOK()->isEnabled() && f->editDatabaseName()->isEnabled();
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Escape);
    });
    ExecuteDataFileModule(DataFileCommand::NewCompany, Data);
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_TRUE(openAfterTaken) << "a creation error leaves the dialog open with its controls enabled";
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Field Directory must have a value"),
                                               QStringLiteral("Database name already exist !, please choose another name.")}));
    EXPECT_TRUE(Data.DBInfo.DatabaseName.isEmpty());
    QFile f(taken);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a company"));
}

TEST_F(OpenCompanyDialogTest, OpenRemembersTheFileAndCompletesTyping)
{
    CreateLocal(Path(QStringLiteral("alpha")));
    Db.Close();
    const QString alpha = Path(QStringLiteral("alpha.gdb"));
    OpenLocal([&](TfrmOpenCompany* f) {
        QTest::keyClicks(f->editDatabaseName(), alpha);
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
    });
    EXPECT_EQ(Data.DBInfo.DatabaseName, alpha);
    EXPECT_TRUE(Db.Connected());
    EXPECT_EQ(Settings().ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_1"), QString()), alpha);
    EXPECT_EQ(Settings().ReadString(QStringLiteral("Database"), QStringLiteral("Directory"), QString()), alpha);
    Db.Close();

    // The next time the first characters bring the whole name back, the rest selected.
    QString shown, selected;
    OpenLocal([&](TfrmOpenCompany* f) {
        QTest::keyClicks(f->editDatabaseName(), Dir.path().left(4));
        shown = f->editDatabaseName()->text();
        selected = f->editDatabaseName()->selectedText();
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
    });
    EXPECT_EQ(shown, alpha);
    EXPECT_EQ(selected, alpha.mid(4));
    EXPECT_EQ(Data.DBInfo.DatabaseName, alpha);
}

TEST_F(OpenCompanyDialogTest, MissingFileIsNotFoundAndNothingIsOpened)
{
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk);
    bool openAfterEnter = false;
    OpenLocal([&](TfrmOpenCompany* f) {
        QTest::keyClicks(f->editDatabaseName(), Path(QStringLiteral("nowhere.gdb")));
        // Enter ends the dialog only when the open succeeded; OK ends it after the error.
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
        openAfterEnter = f->isVisible();
        QTest::mouseClick(f->btnOK(), Qt::LeftButton);
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_TRUE(Data.DBInfo.DatabaseName.isEmpty()) << "the caller reports that no company was opened";
    EXPECT_FALSE(Db.Connected());
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Database name is not found !"),
                                               QStringLiteral("Database name is not found !")}));
}

TEST_F(OpenCompanyDialogTest, RecentListKeepsFiveAndMovesARepeatToTheEnd)
{
    TfrmOpenCompany f;
    f.AfterConstruction();
    const QStringList files = {QStringLiteral("/d/a.gdb"), QStringLiteral("/d/b.gdb"), QStringLiteral("/d/c.gdb"),
                               QStringLiteral("/d/d.gdb"), QStringLiteral("/d/e.gdb")};
    for (const QString& file : files)
        f.RememberFile(file);
    f.RememberFile(QStringLiteral("/D/B.GDB"));
    EXPECT_EQ(f.RecentFiles(), (QStringList{QStringLiteral("/d/a.gdb"), QStringLiteral("/d/c.gdb"), QStringLiteral("/d/d.gdb"),
                                            QStringLiteral("/d/e.gdb"), QStringLiteral("/D/B.GDB")}));
    f.RememberFile(QStringLiteral("/d/f.gdb"));
    EXPECT_EQ(f.RecentFiles().first(), QStringLiteral("/d/c.gdb")) << "a sixth file drops the oldest";
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 0), 5);
    EXPECT_EQ(Settings().ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_5"), QString()), QStringLiteral("/d/f.gdb"));

    // The arrow keys walk the list and wrap around.
    TfrmOpenCompany::SetNewMode(false);
    f.show();
    f.LoadRecentList();
    QStringList walked;
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(f.editDatabaseName(), k);
        walked << f.editDatabaseName()->text();
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("/d/f.gdb"), QStringLiteral("/D/B.GDB"), QStringLiteral("/d/f.gdb"),
                                   QStringLiteral("/d/c.gdb"), QStringLiteral("/d/d.gdb")}));

    // Creating never completes.
    TfrmOpenCompany::SetNewMode(true);
    f.editDatabaseName()->clear();
    QTest::keyClicks(f.editDatabaseName(), QStringLiteral("/d/"));
    EXPECT_EQ(f.editDatabaseName()->text(), QStringLiteral("/d/"));
}

TEST_F(OpenCompanyDialogTest, ConnectionStringForms)
{
    TfrmOpenCompany f;
    f.AfterConstruction();
    f.show();
    EXPECT_EQ(f.BuildDatabaseName(QStringLiteral("/data/shop.gdb")), QStringLiteral("/data/shop.gdb")) << "this computer: the path";
    QTest::mouseClick(f.rbtRemote(), Qt::LeftButton);
    EXPECT_TRUE(f.editServerName()->isVisible());
    EXPECT_FALSE(f.sbtnSearch()->isVisible());
    EXPECT_EQ(f.focusWidget(), f.editServerName());
    QTest::keyClicks(f.editServerName(), QStringLiteral(" kantor "));
    struct Case { int protocol; const char* expected; };
    const Case cases[] = {{0, "kantor:/data/shop.gdb"}, {1, "kantor@/data/shop.gdb"}, {2, "\\\\kantor\\/data/shop.gdb"}};
    for (const Case& c : cases) {
        f.DBInfo().Protocol = c.protocol;
        EXPECT_EQ(f.BuildDatabaseName(QStringLiteral("/data/shop.gdb")), QLatin1String(c.expected)) << c.protocol;
    }
    // The port goes into the server part only when it is set.
    EXPECT_EQ(AddPortToServer(QStringLiteral("kantor:/data/shop.gdb"), 0), QStringLiteral("kantor:/data/shop.gdb"));
    EXPECT_EQ(AddPortToServer(QStringLiteral("kantor:/data/shop.gdb"), 3051), QStringLiteral("kantor/3051:/data/shop.gdb"));
    EXPECT_EQ(AddPortToServer(QStringLiteral("kantor/3050:/data/shop.gdb"), 3051), QStringLiteral("kantor/3051:/data/shop.gdb"));
    // Choosing the internet moves the server edit to its row and empties it.
    QTest::mouseClick(f.rbInternet(), Qt::LeftButton);
    EXPECT_TRUE(f.editServerName()->text().isEmpty());
    EXPECT_TRUE(f.editServerName()->isVisible());
    QTest::mouseClick(f.rbtLocal(), Qt::LeftButton);
    EXPECT_FALSE(f.editServerName()->isVisible());
    EXPECT_TRUE(f.sbtnSearch()->isVisible());
}

TEST_F(OpenCompanyDialogTest, AliasesSavedListedDeletedAndOpened)
{
    CreateLocal(Path(QStringLiteral("gamma")));
    Db.Close();
    TfrmAlias::SaveAlias(QStringLiteral("Toko Pusat"), QStringLiteral("kantor"), QStringLiteral("/srv/pusat.gdb"));
    TfrmAlias::SaveAlias(QStringLiteral("Gamma"), QStringLiteral("LOCALHOST/3051"), Path(QStringLiteral("gamma.gdb")));
    TRegIniFile reg = Settings();
    reg.WriteInteger(QStringLiteral("Alias"), QStringLiteral("ConnectWAN2"), 1);
    TfrmAlias::SaveAlias(QStringLiteral("Cabang"), QStringLiteral("cabang.example.com"), QStringLiteral("/srv/cabang.gdb"));
    reg.WriteInteger(QStringLiteral("Alias"), QStringLiteral("ConnectWAN3"), 1);
    // Refused entries use their number and stay unlisted.
    struct Case { const char* alias; const char* server; const char* dir; const char* message; };
    const Case refused[] = {{"", "s", "d", "Alias has not been entered"},
                            {"a", "", "d", "Server name not found !"},
                            {"a", "s", "", "KESTROVA cannot find the folder,\rplease check for typing mistake."}};
    for (const Case& c : refused) {
        try {
            TfrmAlias::SaveAlias(QLatin1String(c.alias), QLatin1String(c.server), QLatin1String(c.dir));
            ADD_FAILURE() << "saved an incomplete alias";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.message));
        }
    }
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Alias"), QStringLiteral("Count"), 0), 6);

    // Delete the first of the listed ones; the others move down.
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        TfrmAlias a;
        a.AfterConstruction();
        a.show();
        EXPECT_EQ(a.lstAlias()->count(), 3);
        EXPECT_FALSE(a.btnOpen()->isEnabled());
        a.lstAlias()->setCurrentRow(0);
        EXPECT_TRUE(a.btnDelete()->isEnabled());
        QTest::mouseClick(a.btnDelete(), Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Do you wish to delete Toko Pusat ?")});
        EXPECT_EQ(a.lstAlias()->count(), 2);
    }
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Alias"), QStringLiteral("Count"), 0), 5);
    EXPECT_EQ(Settings().ReadString(QStringLiteral("Alias"), QStringLiteral("Alias1"), QString()), QStringLiteral("Gamma"));
    EXPECT_EQ(Settings().ReadString(QStringLiteral("Alias"), QStringLiteral("Alias2"), QString()), QStringLiteral("Cabang"));
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Alias"), QStringLiteral("ConnectWAN2"), 0), 1);

    // Opening the local alias selects this computer and opens the file at once.
    bool localChosen = false;
    QString serverEdit = QStringLiteral("unchanged");
    OpenLocal([&](TfrmOpenCompany* f) {
        QTimer::singleShot(0, [] {
            auto* alias = qobject_cast<TfrmAlias*>(QApplication::activeModalWidget());
            ASSERT_NE(alias, nullptr);
            alias->lstAlias()->setCurrentRow(0);
            QTest::mouseClick(alias->btnOpen(), Qt::LeftButton);
        });
        QTest::mouseClick(f->btnAlias(), Qt::LeftButton);
        localChosen = f->rbtLocal()->isChecked();
        serverEdit = f->editServerName()->text();
    });
    EXPECT_TRUE(localChosen);
    EXPECT_TRUE(serverEdit.isEmpty());
    EXPECT_EQ(Data.DBInfo.DatabaseName, Path(QStringLiteral("gamma.gdb")));
    EXPECT_TRUE(Db.Connected());
    EXPECT_EQ(Settings().ReadString(QStringLiteral("LastOpen"), QStringLiteral("Alias_1"), QString()), QStringLiteral("Gamma"));
}

TEST_F(OpenCompanyDialogTest, CommandEntryCodes)
{
    Data.DBInfo.DatabaseName = QStringLiteral("untouched");
    for (int code : {8, 9, 100, 255})
        EXPECT_EQ(ExecuteDataFileModule(std::uint8_t(code), Data), 0) << code;
    EXPECT_EQ(Data.DBInfo.DatabaseName, QStringLiteral("untouched"));
    EXPECT_THROW(ExecuteDataFileModule(DataFileCommand::Restore, Data), Exception) << "no restore module installed";

    int seen = 0;
    const TDataFileCommand previous = SetDataFileCommand(DataFileCommand::ChangePassword, [&](TDLLData& d) {
        ++seen;
        d.DBInfo.UserPassword = QStringLiteral("baru");
        return -1;
    });
    EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::ChangePassword, Data), -1);
    EXPECT_EQ(Data.DBInfo.UserPassword, QStringLiteral("baru"));
    EXPECT_EQ(seen, 1);
    SetDataFileCommand(DataFileCommand::ChangePassword, previous);
    EXPECT_THROW(SetDataFileCommand(DataFileCommand::OpenCompany, {}), EAssertionFailed);

    // Silent 0 opens directly from the connection data, without the dialog.
    CreateLocal(Path(QStringLiteral("direct")));
    Db.Close();
    Data.Silent = 0;
    Data.DBInfo.DatabaseName = Path(QStringLiteral("direct.gdb"));
    EXPECT_EQ(ExecuteDataFileModule(DataFileCommand::OpenCompany, Data), 0);
    EXPECT_TRUE(Db.Connected());
    EXPECT_EQ(Data.DBInfo.DatabaseName, Path(QStringLiteral("direct.gdb")));
    Db.Close();
    // A direct open of a missing file raises to the caller and leaves the record alone.
    Data.DBInfo.DatabaseName = Path(QStringLiteral("gone.gdb"));
    EXPECT_THROW(ExecuteDataFileModule(DataFileCommand::OpenCompany, Data), Exception);
    EXPECT_EQ(Data.DBInfo.DatabaseName, Path(QStringLiteral("gone.gdb")));
}

// The company on a Firebird server of its own, reached through the network layer.
class ServerDialogTest : public OpenCompanyDialogTest {
protected:
    static void SetUpTestSuite()
    {
        Server = new TestFirebirdServer;
        Server->Start();
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        OpenCompanyDialogTest::SetUp();
        ASSERT_TRUE(Server && Server->Running());
    }
    TDBInfo ServerInfo(int port) const
    {
        TDBInfo info = LocalInfo();
        info.ServerUser = QStringLiteral("SYSDBA");
        info.ServerPassword = StoredServerPassword(TestFirebirdServer::SysdbaPassword());
        info.Port = port;
        return info;
    }
    // Runs the command with the clerk choosing a server and typing its name and the path.
    void ThroughServer(std::uint8_t code, bool internet, const QString& server, const QString& path, int port)
    {
        WithDialog([=](TfrmOpenCompany* f) {
            QTest::mouseClick(internet ? f->rbInternet() : f->rbtRemote(), Qt::LeftButton);
            QTest::keyClicks(f->editServerName(), server);
            QTest::keyClick(f->editServerName(), Qt::Key_Tab);
            QTest::keyClicks(f->editDatabaseName(), path);
            QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
            if (f->isVisible())
                QTest::keyClick(f->editDatabaseName(), Qt::Key_Escape);
        });
        Data.DBInfo = ServerInfo(port);
        ExecuteDataFileModule(code, Data);
    }
    static TestFirebirdServer* Server;
};
TestFirebirdServer* ServerDialogTest::Server = nullptr;

TEST_F(ServerDialogTest, CreateAndOpenOnAServerInTheLocalNetworkWithTwoUsers)
{
    const QString path = Server->DataFolder() + QStringLiteral("/pt-server.gdb");
    ThroughServer(DataFileCommand::NewCompany, false, QStringLiteral("localhost"), path, Server->Port());
    EXPECT_EQ(Data.DBInfo.DatabaseName, QStringLiteral("localhost:") + path);
    EXPECT_FALSE(Data.DBInfo.IsLocal);
    EXPECT_EQ(Data.DBInfo.ServerName, QStringLiteral("localhost"));
    ASSERT_TRUE(Db.Connected());
    EXPECT_EQ(Db.DatabaseName(), Server->DatabaseName(QStringLiteral("pt-server.gdb")));
    Db.Close();

    ThroughServer(DataFileCommand::OpenCompany, false, QStringLiteral("localhost"), path, Server->Port());
    ASSERT_TRUE(Db.Connected());
    // A second user on the same company through the server, its change posted but not yet
    // committed: the first user still reads the committed row, and sees the change after commit.
    TIBDatabase second;
    second.SetDatabaseName(Server->DatabaseName(QStringLiteral("pt-server.gdb")));
    second.Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=") + TestFirebirdServer::SysdbaPassword();
    second.Open();
    TIBTransaction tr;
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(&second);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&second);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("update WareHS set Name = 'GUDANG' where WarehouseID = 0"));
    q.ExecQuery();
    EXPECT_EQ(Scalar(Db, QStringLiteral("select Name from WareHS")), QStringLiteral("CENTRE"));
    tr.Commit();
    EXPECT_EQ(Scalar(Db, QStringLiteral("select Name from WareHS")), QStringLiteral("GUDANG"));
    EXPECT_EQ(Scalar(Db, QStringLiteral("select count(*) from mon$attachments where mon$remote_protocol is not null")),
              QStringLiteral("2"));
}

TEST_F(ServerDialogTest, ClosedPortShowsTheDiagnosisWithHelp)
{
    const int closed = TestFirebirdServer::FreePort();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrHelp);
    dialogs.Answer(mrOk);
    UrlCatcher urls;
    ThroughServer(DataFileCommand::OpenCompany, false, QStringLiteral("127.0.0.1"), QStringLiteral("/srv/shop.gdb"), closed);
    EXPECT_TRUE(Data.DBInfo.DatabaseName.isEmpty());
    EXPECT_FALSE(Db.Connected());
    ASSERT_EQ(dialogs.Questions().size(), 2u) << "the box stays open after Help";
    const TMsgDlgButtons buttons = dialogs.Questions()[0].buttons;
    EXPECT_EQ(buttons, TMsgDlgButtons(mbOK | mbHelp));
    const QStringList lines = dialogs.Messages().value(0).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), QStringLiteral("Server not ready"));
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{QStringLiteral("> Please ensure that your firebird on Server 127.0.0.1 can listen on port %1").arg(closed),
                           QStringLiteral("> Your computer may be behind Firewall")}));
    ASSERT_EQ(urls.Urls.size(), 1);
    EXPECT_TRUE(urls.Urls[0].toLocalFile().endsWith(QStringLiteral("/Server Not Ready.html")));
    EXPECT_TRUE(QFile::exists(urls.Urls[0].toLocalFile())) << "the help document ships beside the program";
}

TEST_F(ServerDialogTest, UnknownInternetHostShowsTheDiagnosis)
{
    const QString host = QStringLiteral("kestrova-no-such-host.invalid");
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    ThroughServer(DataFileCommand::OpenCompany, true, host, QStringLiteral("/srv/shop.gdb"), Server->Port());
    EXPECT_TRUE(Data.DBInfo.DatabaseName.isEmpty());
    const QStringList lines = dialogs.Messages().value(0).split(QLatin1Char('\n'));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Server not ready"), QStringLiteral("> Host %1 not Found").arg(host),
                                  QStringLiteral("> Unable to ping %1").arg(host)}));
}

TEST_F(ServerDialogTest, CreatingOnAnUnreachableServerKeepsTheDialogOpen)
{
    const int closed = TestFirebirdServer::FreePort();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    bool stillOpen = false;
    WithDialog([&](TfrmOpenCompany* f) {
        QTest::mouseClick(f->rbtRemote(), Qt::LeftButton);
        QTest::keyClicks(f->editServerName(), QStringLiteral("127.0.0.1"));
        QTest::keyClick(f->editServerName(), Qt::Key_Tab);
        QTest::keyClicks(f->editDatabaseName(), QStringLiteral("/srv/new.gdb"));
        QTest::mouseClick(f->btnOK(), Qt::LeftButton);
        stillOpen = f->isVisible();
        QTest::mouseClick(f->btnCancel(), Qt::LeftButton);
    });
    Data.DBInfo = ServerInfo(closed);
    ExecuteDataFileModule(DataFileCommand::NewCompany, Data);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(Data.DBInfo.DatabaseName.isEmpty());
    EXPECT_EQ(dialogs.Messages().value(0).section(QLatin1Char('\n'), 0, 0), QStringLiteral("Server not ready"));
}

} // namespace
