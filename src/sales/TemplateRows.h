#pragma once
// The field rows of a printed-form template (TEMPLDET) as an entry window lays itself out by
// them: per section and sequence the caption, whether the field shows on the screen, and its
// place. A row the template does not have leaves the window's control as it is.

#include "ui/DocumentGridTemplate.h"

#include <QtCore/QString>
#include <initializer_list>

class TIBDatabase;
class QWidget;

using TTemplateRow = TTemplateLayoutRow;

class TTemplateRows {
public:
    // Read in a transaction of its own; no rows for a template ID of 0 or below.
    void Load(TIBDatabase* database, int templateID);
    const TTemplateRow* Find(int section, int seq) const;
    // The rows by (section, sequence).
    const TTemplateLayout& Rows() const { return FRows; }
    // The row's caption (when it has one) on a label, a check box or a button.
    void ApplyCaption(int section, int seq, QWidget* control) const;
    // The row's screen switch on the controls; false when the template has no such row.
    bool ApplyVisible(int section, int seq, std::initializer_list<QWidget*> controls) const;
    int TemplateID() const { return FTemplateID; }

private:
    int FTemplateID = 0;
    TTemplateLayout FRows;
};
