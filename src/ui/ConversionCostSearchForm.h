#pragma once
// The conversion-cost search "Convertion Cost": the conversion costs that are not suspended, by
// number, narrowed while the clerk types a number or a name (a quote or a percent sign is never
// taken into a find box); the chosen row's number and key are handed back. Page Up / Page Down /
// Up / Down move the list by 10 or 1 rows and leave the focus where it is; Enter is OK (refused
// on an empty list), Esc Cancel.

#include "ui/SearchForms.h"

class TfrmSearchExpense : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchExpense(QWidget* owner = nullptr);
    // Bound to the caller's database (and transaction, when given), the list open and seeded
    // with the value of the caller's expense-number field (when given).
    TfrmSearchExpense(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, TField* expenseNoField);
    void FindExpense(const QString& text) { Find(text); }
    void StartSearch(const QString& text) { Find(text); }
    QString GetExpenseNo() const { return Value(QStringLiteral("EXPENSENO")); }
    QString GetSelectedExpenseNo() const { return GetExpenseNo(); }
    int GetSelectedExpenseID() const { return IntValue(QStringLiteral("EXPENSEID")); }
};

// Picks a conversion cost for a grid cell: seeded with the number field's value and then the
// cell editor's text (a single typed character is taken out of the editor); on OK the caller's
// dataset goes into edit and the number field receives the chosen number. The ID field is left
// to the caller's dataset (its lookup of the number fills it). True when a row was chosen.
bool SelectConversionCostForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet,
                                 TField& numberField, TField* idField, TDBGrid* grid);
