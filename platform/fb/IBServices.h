#pragma once
// The Firebird services manager: backup to a backup file, validation and repair of a
// database, and the server's properties.
//
// ServerName empty reaches the services manager of the embedded engine ("service_mgr"), so a
// database file on this computer is served without a server; "host", "host/port" reaches the
// services manager of a Firebird server over TCP. DatabaseName and the backup files are paths
// as the serving engine sees them.
//
// A service runs inside the engine; the object starts it and then reads its output lines
// until the engine reports the end. The service's failure (missing file, refused login, bad
// path) reaches the caller as EIBInterBaseError, raised by Attach, ServiceStart or the reads.
//
// Some services report through their status rather than their output: the validation writes
// its summary and then one count after another into the status, and the engine hands the
// status to whichever call comes next (the start itself, once the first line is there). A
// failure is therefore only raised once the service has ended, with every line it reported.

#include "IBError.h"
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace Firebird { class IService; }

class TIBCustomService : public QObject {
public:
    explicit TIBCustomService(QObject* owner = nullptr);
    ~TIBCustomService() override;

    // Empty for this computer's embedded engine, else "host" or "host/port".
    const QString& ServerName() const { return FServerName; }
    void SetServerName(const QString& name);
    // "user_name=..." and "password=..." lines. The embedded engine takes SYSDBA when no
    // user name is given; a server checks both.
    QStringList& Params() { return FParams; }
    const QStringList& Params() const { return FParams; }
    void SetParams(const QStringList& params) { FParams = params; }

    // The services manager name the object attaches to: "service_mgr" or "host/port:service_mgr".
    QString ServiceManagerName() const;

    bool Active() const { return FService != nullptr; }
    void Attach();
    void Detach();

    // Output of a started service. Eof is true once the engine reported the end of the
    // service's output (also when nothing was started).
    bool Eof() const { return FEof; }
    // Waits up to about a second for the next line; an empty text with Eof false means that no
    // line was ready yet. Raises the service's error, whole, when it ended in failure.
    QString GetNextLine();
    // Reads every remaining line, calling OnOutputLine for each and OnWait between reads,
    // until the end; returns the lines. Raises the service's error.
    QStringList WaitForEnd();

    // Each output line of the running service, as it is read.
    std::function<void(const QString& line)> OnOutputLine;
    // Called between reads while the service runs (progress steps, pending window messages).
    std::function<void()> OnWait;

protected:
    // Starts the service described by the parameter block of SPB_START items.
    void StartService(const std::vector<unsigned char>& spb);
    void CheckActive() const;
    // Parameter-block helpers.
    static void AddTag(std::vector<unsigned char>& spb, unsigned char tag);
    static void AddString(std::vector<unsigned char>& spb, unsigned char tag, const QString& value);
    static void AddInt(std::vector<unsigned char>& spb, unsigned char tag, uint32_t value);
    // Adds to a failure what the status says beyond it: a status handed out again (the engine
    // keeps it until a query takes it) is not repeated.
    static void MergeFailure(QStringList& lines, std::vector<int64_t>& codes, const EIBError& more);
    // One query of the running service: items to receive, raw answer.
    std::vector<unsigned char> Query(const std::vector<unsigned char>& send, const std::vector<unsigned char>& receive,
                                     unsigned bufferSize = 32000);

private:
    // Reads a failed service to its end, gathering the rest of what it reports, and raises the
    // whole failure.
    [[noreturn]] void RaiseWhenEnded(const EIBError& first);
    // One line of output, waiting up to about a second; false once the service has ended.
    bool ReadLine(QString& line, bool& gotLine);

    QString FServerName;
    QStringList FParams;
    Firebird::IService* FService = nullptr;
    bool FEof = true;
};

// Backup of a database into one or more backup files (".gbk").
class TIBBackupService : public TIBCustomService {
public:
    enum Option : unsigned {
        IgnoreChecksums = 0x01,     // isc_spb_bkp_ignore_checksums
        IgnoreLimbo = 0x02,         // isc_spb_bkp_ignore_limbo
        MetadataOnly = 0x04,        // isc_spb_bkp_metadata_only
        NoGarbageCollection = 0x08, // isc_spb_bkp_no_garbage_collect
        NonTransportable = 0x20,    // isc_spb_bkp_non_transportable
    };
    using TIBCustomService::TIBCustomService;

    QString DatabaseName;
    // The files to write; more than one splits the backup (every file but the last needs its
    // length in BackupFileLengths, in bytes).
    QStringList BackupFile;
    std::vector<qint64> BackupFileLengths;
    unsigned Options = 0;
    // Verbose output: one line per object backed up reaches OnOutputLine.
    bool Verbose = false;

    void ServiceStart();
};

// Validation and repair of a database (the engine's validation service).
class TIBValidationService : public TIBCustomService {
public:
    enum Option : unsigned {
        ValidateDB = 0x01,      // isc_spb_rpr_validate_db
        SweepDB = 0x02,         // isc_spb_rpr_sweep_db
        MendDB = 0x04,          // isc_spb_rpr_mend_db
        CheckDB = 0x10,         // isc_spb_rpr_check_db
        IgnoreChecksum = 0x20,  // isc_spb_rpr_ignore_checksum
        KillShadows = 0x40,     // isc_spb_rpr_kill_shadows
        ValidateFull = 0x80,    // isc_spb_rpr_full
    };
    using TIBCustomService::TIBCustomService;

    QString DatabaseName;
    unsigned Options = ValidateDB | ValidateFull;

    void ServiceStart();
};

// The server's own facts, read without starting a service.
class TIBServerProperties : public TIBCustomService {
public:
    using TIBCustomService::TIBCustomService;

    // Reads the facts below; the object must be attached.
    void Fetch();
    QString ServerVersion;         // "LI-V3.0.11.33703 Firebird 3.0"
    QString ServerImplementation;  // "Firebird/Linux/AMD/Intel/x64"
    QString SecurityDatabase;
    QString RootDirectory;
    int AttachmentCount = 0;
    int DatabaseCount = 0;
    QStringList DatabasePaths;
};

// Splits a database name at its first colon into server ("host" or "host/port") and path; a
// name without a colon is a file on this computer: server empty, path the whole name.
void SplitServiceDatabaseName(const QString& databaseName, QString& server, QString& path);
