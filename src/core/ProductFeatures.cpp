/*
 * Keeps one in-memory copy of the feature switches, filled from the registry settings on first
 * need. A table ties each value name to its struct member, so the writer of defaults and the
 * loader walk the same list. The getters go through ProductFeatures(), which loads only while the
 * copy is empty.
 */
#include "ProductFeatures.h"

#include "UtilitySettings.h"
#include "settings/Registry.h"

#include <optional>

namespace ProductFeaturesDetail {

std::optional<TProductFeatures>& Current()
{
    // Empty means not read yet, which differs from read with every switch off.
    static std::optional<TProductFeatures> features;
    return features;
}

struct TValue {
    const char* Name;
    bool TProductFeatures::*Switch;
};
// A switch without a row here is neither written nor read from the settings.
constexpr TValue Values[] = {{ProductFeatureManufacturing, &TProductFeatures::Manufacturing},
                             {ProductFeatureMultiDepartment, &TProductFeatures::MultiDepartment},
                             {ProductFeatureMultiProject, &TProductFeatures::MultiProject}};

} // namespace ProductFeaturesDetail

void WriteDefaultProductFeatures()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString section = QString::fromLatin1(ProductFeaturesSection);
    for (const ProductFeaturesDetail::TValue& v : ProductFeaturesDetail::Values)
        if (!reg.ValueExists(section, QString::fromLatin1(v.Name)))
            reg.WriteBool(section, QString::fromLatin1(v.Name), false);
}

void LoadProductFeatures()
{
    const TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString section = QString::fromLatin1(ProductFeaturesSection);
    TProductFeatures features;
    for (const ProductFeaturesDetail::TValue& v : ProductFeaturesDetail::Values)
        features.*v.Switch = reg.ReadBool(section, QString::fromLatin1(v.Name), false);
    // Replaces the whole copy, including switches set through SetProductFeatures.
    ProductFeaturesDetail::Current() = features;
}

const TProductFeatures& ProductFeatures()
{
    auto& current = ProductFeaturesDetail::Current();
    if (!current)
        LoadProductFeatures();
    // Later loads assign into the same object, so a held reference shows the new switches.
    return *current;
}

bool FeatureManufacturing() { return ProductFeatures().Manufacturing; }
bool FeatureMultiDepartment() { return ProductFeatures().MultiDepartment; }
bool FeatureMultiProject() { return ProductFeatures().MultiProject; }

void SetProductFeatures(const TProductFeatures& features)
{
    ProductFeaturesDetail::Current() = features;
}
