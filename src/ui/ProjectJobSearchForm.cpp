/*
 * Sets up the common search dialog for the jobs of one project and offers SelectProjectJobForGrid,
 * which runs it for a grid cell. The order matters there: the project is set before the query
 * opens, because BeforeOpen binds it as a parameter, and FindJob then seeds the open list.
 */
#include "ui/ProjectJobSearchForm.h"

#include "core/UtilityText.h"
#include "data/DB.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace {
TNvSearchForm::TSearchSetup projectJobSetup()
{
    TNvSearchForm::TSearchSetup s;
    s.NoField = QStringLiteral("JOBNO");
    s.NameField = QStringLiteral("DESCRIPTION");
    s.NoColumn = QStringLiteral("JobNo");
    s.NameColumn = QStringLiteral("Description");
    s.FilterLine = 4;
    s.OrderLine = 5;
    s.NoOrder = QStringLiteral("order by  JobNo");
    s.NameOrder = QStringLiteral("order by Description");
    s.BlanksAsWildcard = false;
    s.NameFindsNumber = false;
    s.SingleCharToName = false;
    s.LocateAfterFilter = false;
    s.LineKeys = false;
    s.SwallowedKeys.clear();
    s.OkOnEmptyList = true;
    s.PassOnKeys = false;
    s.EmptyTextKeepsList = true;
    return s;
}
} // namespace

TfrmProjectJobSearch::TfrmProjectJobSearch(QWidget* owner)
    : TNvSearchForm(owner, QStringLiteral("frmProjectJobSearch"), QStringLiteral("Search Job"), projectJobSetup(),
                    {QStringLiteral("select Id,JobNo,  Description"), QStringLiteral("from ProjectJob"),
                     QStringLiteral("where"), QStringLiteral("ProjectId = :ProjectId and IsTovendor = 1"), QString(),
                     QStringLiteral("order by LineNo")},
                    QStringLiteral("Job No."), QStringLiteral("Description"))
{
    editNo->setObjectName(QStringLiteral("editFindJobNo"));
    editNo->setMaxLength(10);
    editName->setObjectName(QStringLiteral("editFindDescription"));
    editName->setMaxLength(255);
    AddColumn(QStringLiteral("JOBNO"), QStringLiteral("Job No."), 90);
    AddColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 410);
}

// Closing the query makes the next opening pass through BeforeOpen, which binds the new project;
// an open list would keep the old project's jobs.
void TfrmProjectJobSearch::SetProject(int projectID)
{
    Query.Close();
    FProjectID = projectID;
}

void TfrmProjectJobSearch::BeforeOpen()
{
    Query.ParamByName(QStringLiteral("PROJECTID")).SetAsInteger(FProjectID);
}

void TfrmProjectJobSearch::FindJob(const QString& description)
{
    QString text = description;
    RemoveLineBreaks(text);
    FSeed = text;
    if (!Query.Active())
        OpenQuery();
    // An empty text is not looked up, so it counts as not found and the list goes to its first
    // row.
    const bool found = !text.isEmpty() && Query.Locate(QStringLiteral("DESCRIPTION"), Variant(text), 0);
    if (!found) {
        Query.First();
        // No job is taken for the seed: the first row is not shown chosen until the list is.
        DBGrid1->SetOptions(DBGrid1->Options() & ~dgAlwaysShowSelection);
    }
    // A text of blanks only ends here: the box stays as it is and the whole list remains.
    if (text.trimmed().isEmpty())
        return;
    editName->setText(text);
    editName->setCursorPosition(text.size());
    // The narrowed list stays on the job of exactly that description.
    if (found)
        Query.Locate(QStringLiteral("DESCRIPTION"), Variant(text), 0);
}

void TfrmProjectJobSearch::FormShow(QObject* sender)
{
    TNvSearchForm::FormShow(sender);
    editName->setFocus();
    editName->deselect();
    editName->setCursorPosition(editName->text().size());
}

bool SelectProjectJobForGrid(TIBDatabase* database, TIBTransaction* transaction, TDataSet& dataSet, TField& textField,
                             TField& idField, TDBGrid* grid, int projectID)
{
    // A dialog already on screen is recognised by its object name, so the name given in the
    // constructor must stay the same as this one.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmProjectJobSearch") && w->isVisible())
            return false;
    TfrmProjectJobSearch form(nullptr);
    form.AfterConstruction();
    form.Bind(database, transaction);
    form.SetProject(projectID);
    form.OpenQuery();
    form.FindJob(textField.AsString());
    // OkOnEmptyList lets OK close a dialog without rows, so mrOk alone does not prove that there
    // is a job to read.
    if (ShowSearchForm(form) != mrOk || form.IsEmptyList())
        return false;
    // Both values are taken from the dialog's current row before the caller's dataset is touched.
    const QString description = form.GetJobDescription();
    const int id = form.GetJobID();
    if (grid && grid->EditorMode())
        grid->HideEditor();
    // Only a browsing dataset is put into edit; one already being edited or inserted into keeps
    // its state and the values join the pending row.
    if (dataSet.State() == TDataSetState::dsBrowse)
        dataSet.Edit();
    textField.SetAsString(description);
    idField.SetAsInteger(id);
    if (grid)
        grid->InvalidateGrid();
    return true;
}
