#pragma once
// The product's feature switches for one test, set as an installation sets them: written into
// the settings file of the test's own settings (a sandbox) and read as at start-up. The switches
// read before come back afterwards.

#include "core/ProductFeatures.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"

namespace testsupport {

class TProductFeaturesSetting {
public:
    explicit TProductFeaturesSetting(bool manufacturing = true, bool multiDepartment = true, bool multiProject = true)
        : FBefore(ProductFeatures())
    {
        Write(manufacturing, multiDepartment, multiProject);
    }
    ~TProductFeaturesSetting() { SetProductFeatures(FBefore); }
    TProductFeaturesSetting(const TProductFeaturesSetting&) = delete;
    TProductFeaturesSetting& operator=(const TProductFeaturesSetting&) = delete;

    static void Write(bool manufacturing, bool multiDepartment, bool multiProject)
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        const QString section = QString::fromLatin1(ProductFeaturesSection);
        reg.WriteBool(section, QString::fromLatin1(ProductFeatureManufacturing), manufacturing);
        reg.WriteBool(section, QString::fromLatin1(ProductFeatureMultiDepartment), multiDepartment);
        reg.WriteBool(section, QString::fromLatin1(ProductFeatureMultiProject), multiProject);
        LoadProductFeatures();
    }

private:
    TProductFeatures FBefore;
};

} // namespace testsupport
