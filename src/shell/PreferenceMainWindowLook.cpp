// The preference window's skin page changes the main window's look at once: the main window's
// skin engine and colours, installed as the library loads.

#include "setup/PreferenceForm.h"
#include "shell/MainForm.h"

namespace PreferenceMainWindowLookDetail {

bool Install()
{
    TfrmPreference::TMainWindowLook& look = TfrmPreference::MainWindowLook();
    look.SetSkinActive = [](bool active) {
        if (TfrmMain* main = GetMainForm())
            main->SetSkinActive(active);
    };
    look.ApplySkin = [](const QString& skinFile) {
        if (TfrmMain* main = GetMainForm())
            main->ApplySkin(skinFile);
    };
    look.RefreshColor = [](TColor color) {
        if (TfrmMain* main = GetMainForm())
            main->RefreshColor(color);
    };
    return true;
}

const bool Installed = Install();

} // namespace PreferenceMainWindowLookDetail
