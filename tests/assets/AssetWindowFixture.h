#pragma once
// The asset company with the program's windows: the clerk signed in with the fixed-asset and
// journal rights, the pages registered, errors recorded as the clerk would read them; pages run
// as the menu runs them, and the window they show.

#include "AssetFixture.h"

#include "support/ScriptedDialogs.h"
#include "rtl/DateTime.h"
#include "vcl/Messages.h"

#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QTimer;
class QWidget;
class TAnchestorForm;
class TdmDatabase;

namespace assettest {

class AssetWindowTest : public AssetTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs a page with the ID text as a menu item or a list's button does; the window it showed.
    TAnchestorForm* ShowPage(const QString& page, const QString& idText, const QString& windowName);
    static QWidget* Control(QWidget* form, const char* name);
    // Picks the entry of a data-aware lookup box by its text, with the keyboard.
    static void Pick(QWidget* form, const char* combo, const QString& text);

    std::unique_ptr<TdmDatabase> Dm;
    // Every question the windows ask is answered from here (none scripted: the test fails).
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QStringList Errors;
    // The card's change-date prompt, answered as the clerk does: each prompt's range and the date
    // it showed recorded; "Yes" on the date shown, or "No" when DateAnswerYes is false.
    struct DatePrompt {
        TDateTime Low, High, Shown;
    };
    std::vector<DatePrompt> DatePrompts;
    bool DateAnswerYes = true;
    QTimer* DatePromptWatch = nullptr;
    HWND MainHandle = 0;
    QWidget* Main = nullptr;
};

} // namespace assettest
