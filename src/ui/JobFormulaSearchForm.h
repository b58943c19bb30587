#pragma once
// The job-formula search "Search Job Formula": the price analyses that are not suspended, by
// number, narrowed while the clerk types a number or a description; the chosen row's key and
// number are handed back. A caller may leave one analysis out (the one being edited).

#include "ui/SearchForms.h"

class TfrmSearchJob : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchJob(QWidget* owner = nullptr);
    void StartSearch(const QString& text) { Find(text); }
    // The analysis of that key is not offered.
    void LeaveOut(int analysisID);
    int GetSelectedId() const { return IntValue(QStringLiteral("ID")); }
    QString GetSelectedAnalysisNo() const { return Value(QStringLiteral("ANALYSISNO")); }
};
