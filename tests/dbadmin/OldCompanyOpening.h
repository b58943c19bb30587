#pragma once
// A company file written by an older program, opened as a clerk opens it: the welcome window's
// "open" command (the File menu's Open), the company dialog typed into, the supervisor signing
// in; the opening then runs the data upgrade in its progress window. The test seeds the file
// with plain statements before.

#include "DbAdminFixture.h"
#include "core/DatabaseDM.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/UpgradeUnit.h"
#include "dbadmin/UpgradeVer3Form.h"
#include "settings/Registry.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "vcl/Controls.h"
#include "support/CompanyFixture.h"
#include "support/OpeningClerk.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace dbadmintest {

class OldCompanyOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company dialog opens company files by their usual extension.
        ASSERT_TRUE(QFile::rename(File.Path(), Path));
        TUpgrade_Data::SetLogFolder(Logs.path());
        GetDBInfo() = TDBInfo{};
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), false);
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), false);
        // The program's modules installed by the opening are taken out again afterwards: the
        // other tests of this program run without them.
        for (const std::uint8_t code : ModuleCodes) {
            SavedCommands[code] = SetDataFileCommand(code, {});
            SetDataFileCommand(code, SavedCommands[code]);
        }
        SavedComparer = SetStructureComparer({});
        SetStructureComparer(SavedComparer);
        SavedValidator = SetStructureValidator({});
        SetStructureValidator(SavedValidator);
        SavedServices = MainCommandServices();
    }
    void TearDown() override
    {
        CloseMain();
        TUpgrade_Data::SetLogFolder(QString());
        for (const std::uint8_t code : ModuleCodes)
            SetDataFileCommand(code, SavedCommands[code]);
        SetStructureComparer(SavedComparer);
        SetStructureValidator(SavedValidator);
        MainCommandServices() = SavedServices;
    }
    void CloseMain()
    {
        if (Main) {
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
            Main = nullptr;
        }
        SetCompanyServices(nullptr);
        MainCommandServices().CloseDatabase = nullptr;
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    // The company row of this program's version and a supervisor signing in with "kunci".
    void SeedCompany(const QString& extraCompanyColumns = QString(), const QString& extraValues = QString())
    {
        testsupport::ExecOnFile(Path,
                                QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2%1) values (0, "
                                               "'PT Lama', '%2'%3)")
                                    .arg(extraCompanyColumns, ProgramVersionText(), extraValues));
        testsupport::ExecOnFile(Path,
                                QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, UserPassword) "
                                               "values (0, 'SUPERVISOR', 0, 'Supervisor', '%1')")
                                    .arg(HashUserPassword(QStringLiteral("kunci"))));
        // The item default accounts are there: the opening asks for none.
        ExecAll({QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('410300', "
                                "'Diskon Penjualan', 17, 0)"),
                 QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('110200', "
                                "'Barang Dalam Perjalanan', 9, 0)"),
                 QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED) values ('210500', "
                                "'Barang Belum Ditagih', 14, 0)"),
                 QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '410300')"),
                 QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_GOODINTRANSIT', '110200')"),
                 QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_UNBILLED', '210500')")});
    }
    // File > Open, the file typed into the company dialog, the supervisor signing in; returns
    // once the company is open and the progress window has gone, with the program closed again.
    void OpenThroughFileOpen()
    {
        // The program's company tasks, as the program installs them at start-up.
        ConnectCompanyModules();
        testsupport::OpeningClerk clerk;
        clerk.AtWelcome = [](TfrmWelcome* w) { w->ChooseCommand(1); };
        const QString path = Path;
        clerk.AtOpenCompany = [path](TfrmOpenCompany* f) {
            QTest::keyClicks(f->editDatabaseName(), path);
            QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
        };
        clerk.AtLogin = [](TfrmLogin* l) {
            testsupport::TypeLogin(l, QStringLiteral("SUPERVISOR"), QStringLiteral("kunci"));
        };
        Main = CreateMainWindows();
        GetDBInfo().ServerUser = QStringLiteral("SYSDBA");
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Main->resize(1024, 700);
        Main->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 120000))
            << clerk.Seen.join(u',').toStdString() << Errors.join(u'|').toStdString();
        ASSERT_TRUE(testsupport::WaitFor([] { return !CurrentUpgradeWindow(); }, 60000));
        EXPECT_TRUE(clerk.Seen.contains(QStringLiteral("company"))) << clerk.Seen.join(u',').toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        CloseMain();
        Errors.clear();
    }
    QStringList RowsOf(const QString& sql) { return testsupport::RowsOnFile(Path, sql); }
    void ExecAll(const QStringList& statements)
    {
        for (const QString& s : statements)
            testsupport::ExecOnFile(Path, s);
    }
    QString LogText()
    {
        QFile f(TUpgrade_Data::GetLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    static constexpr std::uint8_t ModuleCodes[] = {DataFileCommand::UserProfile, DataFileCommand::Backup,
                                                    DataFileCommand::Restore, DataFileCommand::ChangePassword,
                                                    DataFileCommand::Repair};
    std::map<std::uint8_t, TDataFileCommand> SavedCommands;
    TStructureComparer SavedComparer;
    TStructureValidator SavedValidator;
    TMainCommandServices SavedServices;
    coretest::SettingsSandbox Sandbox;
    QTemporaryDir Logs;
    testsupport::TempCompany File;
    const QString Path = File.FileInFolder(QStringLiteral("pt-lama.gdb"));
    TfrmMain* Main = nullptr;
    QStringList Errors;
};

} // namespace dbadmintest
