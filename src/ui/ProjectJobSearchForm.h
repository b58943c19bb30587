#pragma once
// The job search "Search Job": the jobs of one project that go to a subcontractor, in their
// line order, narrowed while the clerk types a job number or a description (the list is then
// ordered by the column searched). Page Up / Page Down move the list by 10 rows; Enter is OK,
// Esc Cancel. OK on an empty list closes the dialog without a job, and the caller keeps what it
// holds.

#include "ui/SearchForms.h"

class TfrmProjectJobSearch : public TNvSearchForm {
    Q_OBJECT
public:
    explicit TfrmProjectJobSearch(QWidget* owner = nullptr);
    // The project whose jobs are listed; set before the list opens.
    void SetProject(int projectID);
    // Seeds the description box: line breaks dropped, the list on the job of exactly that
    // description (else on its first job, not shown selected until the list is focused), then
    // narrowed by the text.
    void FindJob(const QString& description);
    QString GetJobDescription() const { return Value(QStringLiteral("DESCRIPTION")); }
    int GetJobID() const { return IntValue(QStringLiteral("ID")); }
    QString SeededDescription() const { return FSeed; }

protected:
    void BeforeOpen() override;
    void FormShow(QObject* sender) override;

private:
    int FProjectID = 0;
    QString FSeed;
};

// Picks a job of a project for a grid cell: seeded with the text field's value; on OK (with a
// job listed) the caller's dataset goes into edit and receives the job's description and ID.
// Nothing happens while the dialog is open. True when a job was chosen.
bool SelectProjectJobForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& textField,
                             TField& idField, TDBGrid* grid, int projectID);
