#pragma once
// The base of the adjustment windows (of items' and conversion costs' standard costs, of labour
// costs) and of the price analysis window: their closing buttons, the save and the moves to
// another document (the header's boxes taken into the module first, the action buttons off
// meanwhile, a refusal told), and their own caption over the language file's.

#include "ui/NvActivitiesForm.h"

#include <functional>

class QPushButton;

class TfrmAdjustmentEntry : public TfrmActivity {
public:
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;

protected:
    explicit TfrmAdjustmentEntry(QWidget* owner) : TfrmActivity(owner, TOwnLayout{}) {}

    // Takes what the header's boxes hold into the module.
    virtual void TakeHeader() = 0;
    // Saves through save; true when it did and nothing is left unsaved (stillChanged).
    bool SaveEntryWith(const std::function<void()>& save, const std::function<bool()>& stillChanged);
    // A save and move of the module (Save & New, Next, Previous).
    void Navigate(const std::function<void()>& step);
    // The caption the module gives (kept when the language file names the window).
    void KeepCaption(const QString& caption);
    void FormShow(QObject* sender) override;

private:
    QString FCaption;
};
