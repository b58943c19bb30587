#include "dbadmin/DataFileModule.h"
#include "dbadmin/OpenCompanyForm.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <map>

namespace DataFileText {
constinit TResString NOT_IN_VERSION{"DATAFILE_NOT_IN_VERSION", "This command is not available in this version of the program."};

// The message tables translate these texts.
const TResStringGroup DataFileModuleTexts{&NOT_IN_VERSION};
} // namespace DataFileText

namespace DataFileModuleDetail {

std::map<std::uint8_t, TDataFileCommand>& Commands()
{
    static std::map<std::uint8_t, TDataFileCommand> commands;
    return commands;
}

bool IsInstallable(std::uint8_t code)
{
    using namespace DataFileCommand;
    return code == UserProfile || code == Backup || code == Restore || code == ChangePassword || code == CutOff
           || code == ExportImport || code == Repair;
}

} // namespace DataFileModuleDetail

TDataFileCommand SetDataFileCommand(std::uint8_t code, TDataFileCommand command)
{
    using namespace DataFileModuleDetail;
    if (!IsInstallable(code))
        throw EAssertionFailed(QStringLiteral("Data-file command %1 cannot be replaced").arg(code));
    TDataFileCommand old = std::move(Commands()[code]);
    Commands()[code] = std::move(command);
    return old;
}

std::int32_t ExecuteDataFileModule(std::uint8_t code, TDLLData& data)
{
    using namespace DataFileModuleDetail;
    switch (code) {
    case DataFileCommand::NewCompany:
        return ShowOpenCompany(true, data);
    case DataFileCommand::OpenCompany:
        return ShowOpenCompany(false, data);
    default:
        break;
    }
    if (!IsInstallable(code))
        return 0;
    const TDataFileCommand& command = Commands()[code];
    if (!command)
        throw Exception(DataFileText::NOT_IN_VERSION.Text());
    return command(data);
}
