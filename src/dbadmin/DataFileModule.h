#pragma once
// The one entry through which the tasks on a company data file as a whole are started:
// create (0), open (1), user profile (2), back up (3), restore (4), change password (5),
// cut-off (6), export and import of transactions (7) and repair (108). The caller fills a
// TDLLData, picks the code and reads the changed connection data back afterwards. The entry
// holds no state and catches nothing.

#include "core/CompanyServices.h"
#include "vcl/Messages.h"
#include <QtCore/QString>
#include <cstdint>
#include <functional>

class QObject;
class TIBDatabase;
class TIBTransaction;

struct TDLLData {
    QObject* Application = nullptr;
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;
    TDBInfo DBInfo;
    // Codes 3, 4 and 108: 1 runs without the dialog. Codes 0 and 1: 1 shows the dialog,
    // 0 creates or opens directly from DBInfo.
    std::uint8_t Silent = 0;
    QString BackupFileName;
    HWND NotifyWindow = 0;
    int UserID = 0;
    QString BackupFileName2;
    // The period-end entry: the mode the window opens in.
    int PeriodEndMode = 0;
};

namespace DataFileCommand {
constexpr std::uint8_t NewCompany = 0;
constexpr std::uint8_t OpenCompany = 1;
constexpr std::uint8_t UserProfile = 2;
constexpr std::uint8_t Backup = 3;
constexpr std::uint8_t Restore = 4;
constexpr std::uint8_t ChangePassword = 5;
constexpr std::uint8_t CutOff = 6;
constexpr std::uint8_t ExportImport = 7;
constexpr std::uint8_t Repair = 108;
} // namespace DataFileCommand

// Runs the command of the code; codes other than the nine listed do nothing and give 0.
std::int32_t ExecuteDataFileModule(std::uint8_t code, TDLLData& data);

// The modules behind codes 2 to 7 and 108 install their command here (the dialogs of other
// subsystems); until one is, the code raises "not available". Returns the one replaced.
using TDataFileCommand = std::function<std::int32_t(TDLLData& data)>;
TDataFileCommand SetDataFileCommand(std::uint8_t code, TDataFileCommand command);
