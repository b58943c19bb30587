#pragma once
// The bill-of-materials search "Bill Of Material": the bills a caller's condition lets through
// (every bill when it gives none), by number or by description; OK leaves the chosen bill's
// BOMID in the list.

#include "ui/SearchForms.h"

class TfrmSearchBOM : public TNvSearchForm {
    Q_OBJECT
public:
    // The condition is a where line over PRODBOM b (an empty one lists every bill).
    TfrmSearchBOM(QWidget* owner, const QString& condition, TIBTransaction* transaction, TIBDatabase* database);
    void FindByDescription(const QString& text);
    int GetSelectedBOMID() const { return IntValue(QStringLiteral("BOMID")); }
    QString GetSelectedItemNo() const { return Value(QStringLiteral("ITEMNO")); }
};
