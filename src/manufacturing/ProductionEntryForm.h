#pragma once
// The base of the production entry windows (bills of materials, work orders, material releases,
// product results): Save, Save & New, Next and Previous hand the open editors over, run the
// module's save or move with its refusals shown, show the first page again after a move and let
// the window show again what it derives from the document; closing without saving drops the
// module's changes.

#include "ui/NvActivitiesForm.h"

#include <functional>

class QTabWidget;
class TManufactureDM;

class TfrmProductionEntry : public TfrmActivity {
    Q_OBJECT
public:
    explicit TfrmProductionEntry(QWidget* owner) : TfrmActivity(owner, TOwnLayout{}) {}

    // The moves of the window, as its buttons run them; false when refused (the message shown).
    bool Save();
    bool SaveAndNew();
    bool Next();
    bool Previous();

protected:
    // The module the window edits and its pages.
    virtual TManufactureDM& EntryModule() = 0;
    virtual QTabWidget* EntryPages() const = 0;
    // What the window shows again after a save or a move (none by default).
    virtual void AfterMove() {}
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    // Runs a save or move with its refusals shown, then AfterMove.
    bool RunMove(const std::function<void()>& move);

private:
    bool MoveTo(void (TManufactureDM::*move)(bool commit));
};
