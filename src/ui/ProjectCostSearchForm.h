#pragma once
// The labour-cost search "Labour Cost": every labour cost (suspended ones too) by number, narrowed
// while the clerk types a number or a name; the chosen row's number is handed back.

#include "ui/SearchForms.h"

class TfrmSearchProjectCost : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchProjectCost(QWidget* owner = nullptr);
    void StartSearch(const QString& text) { Find(text); }
    QString GetSelectedCostNo() const { return Value(QStringLiteral("PROJECTCOSTNO")); }
};
