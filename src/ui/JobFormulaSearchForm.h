#pragma once
// The job-formula search "Search Job Formula": the price analyses that are not suspended, by
// number, narrowed while the clerk types a number or a description; the chosen row's key and
// number are handed back (key 0 when the list is empty). A caller may leave one analysis out
// (the one being edited). Entering a find box empties it, so the dialog opens listing every
// analysis it may offer; Page Up / Page Down move the list by 10 rows and leave the focus where
// it is; Enter is OK, Esc Cancel.

#include "ui/SearchForms.h"

class TfrmSearchJob : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmSearchJob(QWidget* owner = nullptr);
    // Goes to the analysis of that number (else to the first row, the selection bar hidden
    // while the list is not focused) and puts the number into the number box.
    void StartSearch(const QString& text);
    // The analysis of that key is not offered.
    void LeaveOut(int analysisID);
    int GetSelectedId() const { return IntValue(QStringLiteral("ID")); }
    QString GetSelectedAnalysisNo() const { return Value(QStringLiteral("ANALYSISNO")); }
    QString SearchText() const { return FSearchText; }

protected:
    void FormShow(QObject* sender) override;

private:
    QString FSearchText;
};
