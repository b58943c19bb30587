#include "shell/CompanyServices.h"

#include "shell/ShellText.h"

#include "rtl/SysUtils.h"

namespace CompanyServicesDetail {

// What stands in until the company tasks are installed: each task says plainly that it is not
// available; the checks report nothing to do.
class TMissingServices : public TCompanyServices {
public:
    void OpenDataFile(TDBInfo&) override { Missing(QStringLiteral("Opening a company file")); }
    QString StartDatabase(TDBInfo&, const QString&, bool, bool) override { Missing(QStringLiteral("Signing in")); }
    bool UpgradePending() override { return false; }
    void RunUpgrade(HWND) override { Missing(QStringLiteral("The database upgrade")); }
    bool ItemDefaultAccountsComplete() override { return true; }
    void RunDefaultAccountWizard(HWND) override { Missing(QStringLiteral("The default-account wizard")); }
    void FinishOpening() override {}
    void RunCommand(TCompanyCommand command) override
    {
        // The cases need no break: Missing never returns, so none runs into the next.
        switch (command) {
        case TCompanyCommand::NewCompany: Missing(QStringLiteral("Creating a new company"));
        case TCompanyCommand::Open: Missing(QStringLiteral("Opening a company file"));
        case TCompanyCommand::Repair: Missing(QStringLiteral("Repairing a company file"));
        case TCompanyCommand::Restore: Missing(QStringLiteral("Restoring a company backup"));
        }
    }

private:
    [[noreturn]] static void Missing(const QString& what)
    {
        throw Exception(ShellText::MSG_NOSERVICE.Text().replace(QLatin1String("%s"), what));
    }
};

// Returned by reference so that SetCompanyServices can swap the pointer itself. It is created on
// first use and starts out empty.
std::unique_ptr<TCompanyServices>& Installed()
{
    static std::unique_ptr<TCompanyServices> services;
    return services;
}

} // namespace CompanyServicesDetail

TDBInfo& GetDBInfo()
{
    static TDBInfo info;
    return info;
}

TCompanyServices& CompanyServices()
{
    static CompanyServicesDetail::TMissingServices missing;
    auto& installed = CompanyServicesDetail::Installed();
    return installed ? *installed : static_cast<TCompanyServices&>(missing);
}

std::unique_ptr<TCompanyServices> SetCompanyServices(std::unique_ptr<TCompanyServices> services)
{
    std::swap(CompanyServicesDetail::Installed(), services);
    return services;
}
