/*
 * Saves a document from its window and moves between documents. A save first commits the open
 * editor, then takes the header's boxes into the module and runs the save inside RunGuarded, so
 * that a refusal from either step ends the action there. The saves of the moves are the functions
 * stored by SavesOf, which must be given before a button uses them. ShowHeader then fills the
 * boxes from the module again.
 */
#include "inventory/AdjustmentEntryForm.h"

#include "inventory/InventoryWindowParts.h"
#include "vcl/Controls.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

bool TfrmAdjustmentEntry::SaveEntryWith(const std::function<void()>& save, const std::function<bool()>& stillChanged)
{
    CommitOpenEditor();
    const bool saved = RunGuarded([&] {
        TakeHeader();
        save();
    });
    if (saved)
        ShowHeader();
    // stillChanged is asked only after a successful save; when it answers true, the result is
    // false although the save went through.
    return saved && !stillChanged();
}

void TfrmAdjustmentEntry::Navigate(const std::function<void()>& step)
{
    CommitOpenEditor();
    const std::initializer_list<QWidget*> buttons{Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel};
    // The buttons are off while the step runs, so that a second click cannot start another move
    // inside the first.
    for (QWidget* b : buttons)
        b->setEnabled(false);
    RunGuarded([&] {
        TakeHeader();
        step();
    });
    for (QWidget* b : buttons)
        b->setEnabled(true);
    ShowHeader();
}

void TfrmAdjustmentEntry::SaveAndNew()
{
    Navigate(FSaveNew);
}

void TfrmAdjustmentEntry::SaveAndNext()
{
    Navigate(FSaveNext);
}

void TfrmAdjustmentEntry::SaveAndPrevious()
{
    Navigate(FSavePrevious);
}

QHBoxLayout* TfrmAdjustmentEntry::NewClosingButtons()
{
    const TEntryCloseButtons closing = NewEntryCloseButtons(this);
    btnSaveClose = closing.SaveClose;
    btnSaveNew = closing.SaveNew;
    buttonCancel = closing.Cancel;
    ConnectEntryMoves(this, Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel,
                      {[this] { SaveAndPrevious(); }, [this] { SaveAndNext(); }, [this] { SaveAndNew(); },
                       [this] { return SaveEntry(); }});
    return closing.Row;
}

void TfrmAdjustmentEntry::SaveReloadedThen(const std::function<void()>& then)
{
    // a value the open cell refused stops here: nothing is saved and nothing follows
    if (!CommitOpenEditor())
        return;
    RunGuarded([&] {
        TakeHeader();
        FSaveReload();
        ShowHeader();
        then();
    });
}

void TfrmAdjustmentEntry::KeepCaption(const QString& caption)
{
    FCaption = caption;
    SetCaption(caption);
}

void TfrmAdjustmentEntry::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // The base class's FormShow may name the window, so the kept caption is set after it.
    if (!FCaption.isEmpty())
        SetCaption(FCaption);
}
