#pragma once
// The labour-cost search "Labour Cost": every labour cost (suspended ones too) by number, narrowed
// while the clerk types a number (blanks match anything) or a name; the chosen row's number is
// handed back. Page Up / Page Down / Up / Down move the list by 10 or 1 rows and put the focus on
// it; Enter is OK (refused on an empty list), Esc Cancel.

#include "ui/SearchForms.h"

class TfrmSearchProjectCost : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchProjectCost(QWidget* owner = nullptr);
    // Seeds the dialog with what the clerk typed in the calling grid: a text with a line break,
    // or a lone quote or percent sign, changes nothing; one character goes to the name box when
    // both search switches are on; else the number box takes it, listing every cost (on that
    // number) when a cost has exactly that number and only the matching costs otherwise.
    void StartSearch(const QString& text);
    QString GetSelectedCostNo() const { return Value(QStringLiteral("PROJECTCOSTNO")); }
    // The last line of the text last given to StartSearch.
    QString SearchText() const { return FSearchText; }

protected:
    void FormShow(QObject* sender) override;

private:
    QString FSearchText;
    bool FFocusNumber = false;
};
