#pragma once
// The conversion-cost search "Convertion Cost": the conversion costs that are not suspended by
// number, narrowed while the clerk types a number or a name; the chosen row's number and key are
// handed back.

#include "ui/SearchForms.h"

class TfrmSearchExpense : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchExpense(QWidget* owner = nullptr);
    void StartSearch(const QString& text) { Find(text); }
    QString GetSelectedExpenseNo() const { return Value(QStringLiteral("EXPENSENO")); }
    int GetSelectedExpenseID() const { return IntValue(QStringLiteral("EXPENSEID")); }
};
