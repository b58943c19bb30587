#include "manufacturing/ProductionEntryForm.h"

#include "manufacturing/ManufactureActivityDM.h"
#include "vcl/Controls.h"

#include <QtWidgets/QTabWidget>

void TfrmProductionEntry::DropChanges()
{
    RunGuarded([this] { EntryModule().RollbackDocument(); });
}

bool TfrmProductionEntry::RunMove(const std::function<void()>& move)
{
    const bool ok = RunEntryAction(move);
    AfterMove();
    return ok;
}

bool TfrmProductionEntry::Save()
{
    if (!CommitOpenEditor())
        return false;
    return RunMove([this] { EntryModule().SaveData(true); });
}

bool TfrmProductionEntry::MoveTo(void (TManufactureDM::*move)(bool commit))
{
    if (!CommitOpenEditor())
        return false;
    const bool ok = RunMove([this, move] { (EntryModule().*move)(true); });
    if (QTabWidget* pages = EntryPages())
        pages->setCurrentIndex(0);
    return ok;
}

bool TfrmProductionEntry::SaveAndNew() { return MoveTo(&TManufactureDM::SaveAndNew); }
bool TfrmProductionEntry::Next() { return MoveTo(&TManufactureDM::SaveAndNext); }
bool TfrmProductionEntry::Previous() { return MoveTo(&TManufactureDM::SaveAndPrevious); }
