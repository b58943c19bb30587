#pragma once
// The product's three feature switches: manufacturing, several departments and several
// projects. They are one setting of the installation, kept with the workstation settings
// (section FEATURES under Software\NVR\KestrovaVer5: Manufacturing, MultiDepartment and
// MultiProject, each 0 or 1) and read once at start-up; each is off unless the setting turns it
// on. Everything that depends on a switch asks here: the main menu's rules, the preference
// loader (which clears the company's own manufacturing, department and project preferences
// while their switch is off), the side tree menu and the report index.

#include <QtCore/QString>

struct TProductFeatures {
    bool Manufacturing = false;
    bool MultiDepartment = false;
    bool MultiProject = false;
};

// The settings section and its value names.
inline constexpr const char* ProductFeaturesSection = "FEATURES";
inline constexpr const char* ProductFeatureManufacturing = "Manufacturing";
inline constexpr const char* ProductFeatureMultiDepartment = "MultiDepartment";
inline constexpr const char* ProductFeatureMultiProject = "MultiProject";

// Reads the setting (start-up).
void LoadProductFeatures();
// Writes the switches that are missing, off, so that the settings file shows where they are
// turned on (the first run).
void WriteDefaultProductFeatures();
// The switches as read; read on first use when start-up has not read them yet.
const TProductFeatures& ProductFeatures();
bool FeatureManufacturing();
bool FeatureMultiDepartment();
bool FeatureMultiProject();
// Takes these switches instead of the setting's until the next LoadProductFeatures.
void SetProductFeatures(const TProductFeatures& features);
