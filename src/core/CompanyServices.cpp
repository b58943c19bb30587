/*
 * Keeps two process-wide slots, an owned installed set of services and a merely borrowed built-in
 * one, and hands out the installed set first. Function-local statics build each slot on first use,
 * so registration while the library loads finds it ready.
 */
#include "core/CompanyServices.h"

#include "rtl/SysUtils.h"

namespace CompanyServicesDetail {

std::unique_ptr<TCompanyServices>& Installed()
{
    static std::unique_ptr<TCompanyServices> services;
    return services;
}

TCompanyServices*& BuiltIn()
{
    static TCompanyServices* services = nullptr;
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
    auto& installed = CompanyServicesDetail::Installed();
    if (installed)
        return *installed;
    if (TCompanyServices* builtIn = CompanyServicesDetail::BuiltIn())
        return *builtIn;
    throw EAssertionFailed(QStringLiteral("No company services are installed"));
}

void SetBuiltInCompanyServices(TCompanyServices* services)
{
    CompanyServicesDetail::BuiltIn() = services;
}

std::unique_ptr<TCompanyServices> SetCompanyServices(std::unique_ptr<TCompanyServices> services)
{
    // After the swap the parameter holds the former services; installing null puts the built-in
    // ones back in force.
    std::swap(CompanyServicesDetail::Installed(), services);
    return services;
}
