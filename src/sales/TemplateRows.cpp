#include "sales/TemplateRows.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

void TTemplateRows::Load(TIBDatabase* database, int templateID)
{
    FTemplateID = templateID;
    FRows.clear();
    if (templateID <= 0 || !database)
        return;
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    // The window shows the template's label as printed; CAPTION names the row in the template's editor.
    ExecSQLValues(q, QStringLiteral("select SECTION, SEQ, coalesce(nullif(trim(DEFAULTCAPTION), ''), CAPTION), "
                                    "SCREEN, ORDERNUMBER from TEMPLDET where TEMPLATEID = ?"),
                  {templateID});
    for (; !q.Eof(); q.Next())
        FRows[{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()}] = {
            q.Fields(2).AsString().trimmed(), !q.Fields(3).IsNull() && q.Fields(3).AsInteger() == 1,
            q.Fields(4).IsNull() ? -1 : q.Fields(4).AsInteger()};
    q.Close();
    t.Commit();
}

const TTemplateRow* TTemplateRows::Find(int section, int seq) const
{
    const auto it = FRows.find({section, seq});
    return it == FRows.end() ? nullptr : &it->second;
}

void TTemplateRows::ApplyCaption(int section, int seq, QWidget* control) const
{
    const TTemplateRow* row = Find(section, seq);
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
    for (QWidget* w : controls)
        if (w)
            w->setVisible(row->Visible);
    return true;
}
