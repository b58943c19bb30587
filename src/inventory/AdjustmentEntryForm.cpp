#include "inventory/AdjustmentEntryForm.h"

#include "vcl/Controls.h"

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
    return saved && !stillChanged();
}

void TfrmAdjustmentEntry::Navigate(const std::function<void()>& step)
{
    CommitOpenEditor();
    const std::initializer_list<QWidget*> buttons{Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel};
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

void TfrmAdjustmentEntry::KeepCaption(const QString& caption)
{
    FCaption = caption;
    SetCaption(caption);
}

void TfrmAdjustmentEntry::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    if (!FCaption.isEmpty())
        SetCaption(FCaption);
}
