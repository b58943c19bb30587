#pragma once
// The base of the adjustment windows (of items' and conversion costs' standard costs, of labour
// costs) and of the price analysis window: their closing buttons, the save and the moves to
// another document (the header's boxes taken into the module first, the action buttons off
// meanwhile, a refusal told), the save before a command that works on the stored document, and
// their own caption over the language file's.

#include "ui/NvActivitiesForm.h"

#include <functional>

class QHBoxLayout;
class QPushButton;

class TfrmAdjustmentEntry : public TfrmActivity {
public:
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;

    // Save & New, and the tool bar's Next and Previous: the document saved, then the next one.
    virtual void SaveAndNew();
    virtual void SaveAndNext();
    virtual void SaveAndPrevious();

protected:
    explicit TfrmAdjustmentEntry(QWidget* owner) : TfrmActivity(owner, TOwnLayout{}) {}

    // The module whose saves the window makes; given once, by the window's constructor.
    template <class TModule> void SavesOf(TModule& module)
    {
        FSaveNew = [&module] { module.SaveAndNew(true); };
        FSaveNext = [&module] { module.SaveAndNext(true); };
        FSavePrevious = [&module] { module.SaveAndPrevious(true); };
        FSaveReload = [&module] { module.SaveAndReload(true); };
    }
    // Makes the closing buttons (btnSaveClose, btnSaveNew, buttonCancel) and wires them and the
    // tool bar's Previous and Next to the window's saves; Save & Close saves through SaveEntry.
    // The buttons' row.
    QHBoxLayout* NewClosingButtons();
    // Saves the document and shows it as stored, then runs then; a refusal is told.
    void SaveReloadedThen(const std::function<void()>& then);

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
    std::function<void()> FSaveNew;
    std::function<void()> FSaveNext;
    std::function<void()> FSavePrevious;
    std::function<void()> FSaveReload;
};
