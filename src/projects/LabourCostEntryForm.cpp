#include "projects/LabourCostEntryForm.h"

#include "vcl/Controls.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

bool TfrmLabourCostEntry::SaveEntryWith(const std::function<void()>& save, const std::function<bool()>& stillChanged)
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

void TfrmLabourCostEntry::Navigate(const std::function<void()>& step)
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

void TfrmLabourCostEntry::KeepCaption(const QString& caption)
{
    FCaption = caption;
    SetCaption(caption);
}

void TfrmLabourCostEntry::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    if (!FCaption.isEmpty())
        SetCaption(FCaption);
}
