/*
 * Looks up a template's rows by section and sequence and puts their caption or visibility on the
 * widgets handed in; Load has to run first, as the other methods read only the rows it stored.
 */
#include "sales/TemplateRows.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

void TTemplateRows::Load(TIBDatabase* database, int templateID)
{
    FTemplateID = templateID;
    FRows = ReadTemplateLayout(database, templateID);
}

const TTemplateRow* TTemplateRows::Find(int section, int seq) const
{
    return FindTemplateRow(FRows, section, seq);
}

void TTemplateRows::ApplyCaption(int section, int seq, QWidget* control) const
{
    const TTemplateRow* row = Find(section, seq);
    // An empty caption keeps the control's own text instead of blanking it.
    if (!row || row->Caption.isEmpty() || !control)
        return;
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(row->Caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(row->Caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(row->Caption);
}

bool TTemplateRows::ApplyVisible(int section, int seq, std::initializer_list<QWidget*> controls) const
{
    const TTemplateRow* row = Find(section, seq);
    if (!row)
        return false;
    // Null entries are skipped, and the result still tells that the row exists.
    for (QWidget* w : controls)
        if (w)
            w->setVisible(row->Visible);
    return true;
}
