#pragma once
// The product's feature switches for one test, set as an installation sets them: written into
// the settings file of the test's own settings (a sandbox) and read as at start-up. The switches
// read before come back afterwards, and the settings file as it was, so that a main window
// started by a later test of the same program reads what it would have read.

#include "core/ProductFeatures.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"

#include <optional>

namespace testsupport {

class TProductFeaturesSetting {
public:
    explicit TProductFeaturesSetting(bool manufacturing = true, bool multiDepartment = true, bool multiProject = true)
        : FBefore(ProductFeatures())
    {
        const TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        for (size_t i = 0; i < std::size(Names); ++i)
            if (reg.ValueExists(QString::fromLatin1(ProductFeaturesSection), QString::fromLatin1(Names[i])))
                FStored[i] = reg.ReadString(QString::fromLatin1(ProductFeaturesSection), QString::fromLatin1(Names[i]), QString());
        Write(manufacturing, multiDepartment, multiProject);
    }
    ~TProductFeaturesSetting()
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        const QString section = QString::fromLatin1(ProductFeaturesSection);
        for (size_t i = 0; i < std::size(Names); ++i) {
            if (FStored[i])
                reg.WriteString(section, QString::fromLatin1(Names[i]), *FStored[i]);
            else
                reg.DeleteKey(section, QString::fromLatin1(Names[i]));
        }
        SetProductFeatures(FBefore);
    }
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
    static constexpr const char* Names[] = {ProductFeatureManufacturing, ProductFeatureMultiDepartment, ProductFeatureMultiProject};
    TProductFeatures FBefore;
    std::optional<QString> FStored[std::size(Names)];
};

} // namespace testsupport
