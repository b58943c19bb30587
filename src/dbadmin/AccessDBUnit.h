#pragma once
// Closing a company, with or without a user interface: the close confirmation, the child
// windows' consent, the backup on close (seven daily and twelve monthly files beside the
// database), the removal of this computer's sign-in rows and the disconnect. Three families
// take part: the control objects decide, the database objects run the statements on the main
// data module, and the interface objects carry the main window's handlers (none: every
// question takes its default and nothing is shown).

#include "core/CompanyServices.h"
#include "vcl/Messages.h"
#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TdmMain;

// ---- interface family

class TGUIAccessDB {
public:
    explicit TGUIAccessDB(HWND owner) : FOwner(owner) {}
    virtual ~TGUIAccessDB() = default;
    HWND Owner() const { return FOwner; }

private:
    HWND FOwner;
};

class TGUIMain : public TGUIAccessDB {
public:
    using TGUIAccessDB::TGUIAccessDB;
    // Closes every child window; false when one of them refused.
    std::function<bool()> OnCanClose;
    TDBInfo DBInfo;
    // The open company's name as the main window shows it; empty after a close.
    QString DatabaseName;
    std::function<void()> OnAfterClose;
    std::function<void()> OnBeforeDisconnect;
    std::function<void()> OnAfterLogout;
};

// ---- database family

class TNvAccessdmMain {
public:
    explicit TNvAccessdmMain(TdmMain* main) : FMain(main) {}
    virtual ~TNvAccessdmMain() = default;
    TdmMain* Main() const { return FMain; }

    // Removes this computer's sign-in rows (of this connection only, where the table says
    // which connection signed in) and closes the signed-in user's datasets.
    void Logout();
    void StartUpdate();
    void CommitUpdate();
    void CommitRetainingUpdate();
    void RollbackUpdate();
    void StartMain();
    void RollbackMain();
    void OpenUsers();

private:
    TdmMain* FMain;
};

// ---- control family

class TNvAccesDB {
public:
    // The interface must be a TGUIMain or none; it is not owned.
    TNvAccesDB(TGUIAccessDB* gui, TdmMain* main);
    virtual ~TNvAccesDB();
    // Closes the company; force skips the confirmation and the backup. A refusal anywhere
    // before the disconnect ends with the silent abort and the company stays open.
    void CloseDatabase(bool force);
    TNvAccessdmMain* DataAccess() const { return FDataAccess.get(); }
    bool BackUpOnCloseSetting() const { return FBackUpOnClose; }
    TGUIMain* GUI() const { return FGUI; }

protected:
    // Called once by the constructor of each family member that needs its own database side;
    // the base constructor makes the plain one.
    virtual std::unique_ptr<TNvAccessdmMain> CreateDataAccess(TdmMain* main);
    void ReplaceDataAccess(std::unique_ptr<TNvAccessdmMain> access) { FDataAccess = std::move(access); }

private:
    TGUIMain* FGUI = nullptr;
    std::unique_ptr<TNvAccessdmMain> FDataAccess;
    bool FBackUpOnClose = true;
};

// The backup on close: asks "Back up? (To <daily name>)"; Yes backs up to the daily and the
// monthly file, No skips, Cancel aborts the close.
void BackupOnClose(TGUIMain* gui, bool enabled);
// "<folder><name> <Weekday>.gbk" and "<folder><name> <MMYYYY>.gbk" of a database name.
QString DailyBackupName(const QString& databaseName, const QDate& day);
QString MonthlyBackupName(const QString& databaseName, const QDate& day);

// ---- settings

class TPropRegistry {
public:
    TPropRegistry(QString section, QString name) : FSection(std::move(section)), FName(std::move(name)) {}
    virtual ~TPropRegistry() = default;
    const QString& Section() const { return FSection; }
    const QString& Name() const { return FName; }
    virtual void Load(const class TRegIniFile& reg) = 0;
    virtual void Save(class TRegIniFile& reg) const = 0;

private:
    QString FSection, FName;
};

class TBoolRegistry : public TPropRegistry {
public:
    TBoolRegistry(QString section, QString name, bool defaultValue)
        : TPropRegistry(std::move(section), std::move(name)), FDefault(defaultValue), Value(defaultValue) {}
    void Load(const TRegIniFile& reg) override;
    void Save(TRegIniFile& reg) const override;
    bool FDefault;
    bool Value;
};

class TStringRegistry : public TPropRegistry {
public:
    TStringRegistry(QString section, QString name, QString defaultValue)
        : TPropRegistry(std::move(section), std::move(name)), FDefault(defaultValue), Value(std::move(defaultValue)) {}
    void Load(const TRegIniFile& reg) override;
    void Save(TRegIniFile& reg) const override;
    QString FDefault;
    QString Value;
};

// Registry values under the program's key, described once and loaded or saved together.
class TNvIniRegistry {
public:
    virtual ~TNvIniRegistry() = default;
    void Load();
    void Save() const;

protected:
    // Descendants add their descriptors (called once, by Init).
    virtual void DefineValues() = 0;
    void Init() { DefineValues(); }
    std::vector<TPropRegistry*> FValues;
};

class TIniExitRegistry : public TNvIniRegistry {
public:
    TIniExitRegistry() { Init(); }
    TBoolRegistry ConfirmBeforeExit{QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), true};
    TBoolRegistry BackUpOnClose{QStringLiteral("PREFERENCES"), QStringLiteral("BackUpOnClose"), true};

protected:
    void DefineValues() override;
};

class TIniUserRegistry : public TNvIniRegistry {
public:
    TIniUserRegistry() { Init(); }
    TStringRegistry LastUser{QStringLiteral("Database"), QStringLiteral("LastUser"), QString()};

protected:
    void DefineValues() override;
};
