#pragma once
// The window skin's settings and the forms' access to the skin engine: whether the skin is on
// and which skin it uses (PREFERENCES under Software\NVR\KestrovaVer5), the path of a skin
// file, the main window's skin engine and the skin colours that grid calendars take.

#include <QtCore/QString>

#include <cstdint>

class QWidget;
class TSkinEngine;

// The skin used when none is stored (or the stored name is empty).
inline constexpr const char* DefaultSkinName = "KESTROVA Default";
// The name of the main window's skin engine component.
inline constexpr const char* SkinEngineName = "SuiSkinEngine";

// PREFERENCES\SkinActive, default true.
bool ReadSkinActive();
// PREFERENCES\SkinName, "KESTROVA Default" when missing or empty.
QString ReadSkinName();
void WriteSkinPreference(bool active, const QString& skinName);
// Program folder + "Skins/" + name + ".ssk" (an existing file is found without regard to
// letter case).
QString BuildSkinFilePath(const QString& skinName);
QString GetSkinFilePath();
// The main window's component named "SuiSkinEngine"; nullptr when there is no main window
// or no such engine.
TSkinEngine* GetSkinEngine();
// Skin colour 13 of the engine.
std::uint32_t GetSkinBackgroundColor(const TSkinEngine* engine);
// The calendar panels of a grid's in-place editors: with the skin on, skinned and their
// header in skin colours 13 (background) and 15 (text); with the skin off, the header in the
// highlight colours. Nothing happens without a grid or a skin engine.
void ApplySkinToGridCalendar(QWidget* grid);
