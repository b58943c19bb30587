/*
 * Lets the clerk tick budget items or jobs of one project at a time. The shared base fills the
 * project box from ProjectsStatement, keeps the chosen ID in FProject, and has ReadRows fetch that
 * project's rows through ReadProjectRows and narrow them by the search boxes. The derived windows
 * supply the two statements, the columns and the row keys. The project list, the rows and the
 * remaining budgets are all read through the one FProbeSQL, so each reader closes it before the
 * next one starts.
 */
#include "ui/ProjectSelectionForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

namespace {
// The windows' names, which their language files bear.
constexpr const char* BudgetSelectionName = "frmProjectBudgetItemSelection";
constexpr const char* POBudgetSelectionName = "frmProjectBudgetItemPOSelection";
constexpr const char* ReqBudgetSelectionName = "frmProjectBudgetItemReqSelection";
constexpr const char* PIBudgetSelectionName = "frmProjectBudgetItemPISelection";
constexpr const char* RIBudgetSelectionName = "frmProjectBudgetItemRISelection";
constexpr const char* JobSelectionName = "frmProjectJobSelection";
} // namespace

// The object name is set before LoadLanguage because the language files go by the window's name.
// The project list is not read here: LoadProjects calls the virtual ProjectsStatement, which a
// base constructor could not reach in the derived class.
TfrmDataSelectionProjectFiltered::TfrmDataSelectionProjectFiltered(QWidget* owner, TIBDatabase* database,
                                                                   TIBTransaction* transaction, QStringList* resultList,
                                                                   const char* name, const char* caption)
    : TfrmDataSelection(owner, database, transaction, resultList)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(QString::fromLatin1(caption));
    FLanguage->LoadLanguage();
    // The strip holds the project only.
    pnlSearchBy->show();
    cboFilterCategory->addItem(FLanguage->LanguageText(QStringLiteral("Project"), QStringLiteral("Project ")));
    cboFilterCategory->setEnabled(false);
    editFindItemNo->setPlaceholderText(ProjectResourceString::STR_ITEMNO.Text());
    editFindItemDescription->setPlaceholderText(ProjectResourceString::STR_DESCRIPTION.Text());
}

// Each key is looked up with the prefix DBGrid1, so ITEMNO becomes DBGrid1.ITEMNO. The order of
// extra is the order of the added columns, and the rows' Extra texts must follow it.
void TfrmDataSelectionProjectFiltered::SetColumnTexts(const TColumnText& number, const TColumnText& description,
                                                      const std::vector<TColumnText>& extra)
{
    const auto text = [this](const TColumnText& c) {
        return FLanguage->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(c.Key), QString::fromLatin1(c.Title));
    };
    std::vector<TExtraColumn> columns;
    for (const TColumnText& c : extra)
        columns.push_back({text(c), c.Width, c.Amount});
    SetExtraColumns(columns);
    SetTitles(text(number), text(description));
    DBGrid1->setColumnWidth(ColNumber, number.Width);
}

// The projects with their empty choice first ("<Select Project>").
void TfrmDataSelectionProjectFiltered::LoadProjects()
{
    // The list is read once per window; ChooseProject and FormShow can both call this without
    // knowing which comes first.
    if (FProjectsLoaded)
        return;
    FProjectsLoaded = true;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL& q = *FProbeSQL;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    cboFilterValue->clear();
    // The empty choice carries 0 as its data, which ReadRows takes as no project. It must stay the
    // first entry, since ChooseProject falls back to index 0.
    cboFilterValue->addItem(FLanguage->LanguageText(QStringLiteral("SelectProject"), QStringLiteral("<Select Project>")), 0);
    ExecSQLValues(q, ProjectsStatement(), {});
    QList<QPair<int, QString>> projects;
    // The fields are read by position, so every ProjectsStatement must select ID, number and name
    // in that order. Number P1 and name Bridge give "P1 - Bridge", with the name cut to 60
    // characters.
    for (; !q.Eof(); q.Next())
        projects << qMakePair(q.Fields(0).AsInteger(), q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString().left(60));
    q.Close();
    // The box is filled only after the query is closed, so nothing the box sets off can meet
    // FProbeSQL in the middle of its rows. The ID goes in as item data, where findData looks for
    // it.
    for (const auto& p : projects)
        cboFilterValue->addItem(p.second, p.first);
}

// An ID that is not in the list, such as that of a finished project, ends on the empty choice and
// so on an empty list.
void TfrmDataSelectionProjectFiltered::ChooseProject(int projectID)
{
    LoadProjects();
    const int index = cboFilterValue->findData(projectID);
    cboFilterValue->setCurrentIndex(index >= 0 ? index : 0);
    ApplyFilterValue();
}

// ProjectChanged runs only when the ID really differs, so choosing the same project again keeps
// the ticks; the rows are read anew either way.
void TfrmDataSelectionProjectFiltered::ApplyFilterValue()
{
    const int project = cboFilterValue->currentData().toInt();
    if (project != FProject) {
        FProject = project;
        ProjectChanged();
    }
    ReopenQuery();
}

// A project the caller gives is chosen and fixed; the clerk then starts in the list, else in
// the project's box.
void TfrmDataSelectionProjectFiltered::FormShow(QObject* sender)
{
    // The project is settled before the base FormShow runs, so that call already meets the right
    // FProject.
    RunGuarded([this] {
        LoadProjects();
        if (ProjectID > 0) {
            const int index = cboFilterValue->findData(ProjectID);
            // A project missing from the list leaves the choice as it was, yet the box is locked
            // all the same, because the caller has fixed the project.
            if (index >= 0) {
                cboFilterValue->setCurrentIndex(index);
                if (FProject != ProjectID) {
                    FProject = ProjectID;
                    ProjectChanged();
                }
            }
            cboFilterValue->setEnabled(false);
        }
    });
    // The caller's project serves for one showing; at the next one ProjectID is -1 and the block
    // above does not choose it again.
    ProjectID = -1;
    TfrmDataSelection::FormShow(sender);
    if (cboFilterValue->isEnabled())
        cboFilterValue->setFocus();
    else
        DBGrid1->setFocus();
}

// Without a project there are no rows. Otherwise the whole project is read and narrowed here in
// memory, so the derived classes' statements need no search condition.
void TfrmDataSelectionProjectFiltered::ReadRows(std::vector<TRow>& rows)
{
    if (FProject <= 0)
        return;
    std::vector<TRow> all;
    ReadProjectRows(*FProbeSQL, FProject, all);
    // A hidden number box must not narrow the list, as in the job window. isHidden is asked rather
    // than isVisible, because a box in a window not yet shown is not visible although it was never
    // hidden.
    const QString number = editFindItemNo->isHidden() ? QString() : editFindItemNo->text().trimmed();
    const QString description = editFindItemDescription->text().trimmed();
    // Headings pass whatever is typed; other rows must match both boxes, where an empty box
    // matches everything. A typed "ab" finds the number XAB-1, as case and position do not count.
    for (TRow& r : all)
        if (r.Heading || ((number.isEmpty() || r.Number.contains(number, Qt::CaseInsensitive)) &&
                          (description.isEmpty() || r.Description.contains(description, Qt::CaseInsensitive))))
            rows.push_back(std::move(r));
}

// The argument plays no part: ReadRows looks at both boxes itself, so reading the rows again is
// all the filtering there is.
void TfrmDataSelectionProjectFiltered::Filter(bool) { ReopenQuery(); }

namespace {
// A quantity of the lists, exact to four decimals.
QString ProjectListQuantity(Currency quantity)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), quantity.Raw(), FormatSettings());
}
} // namespace

// ---- budget items

TfrmProjectBudgetItemSelection::TfrmProjectBudgetItemSelection(QWidget* owner, TIBDatabase* database,
                                                               TIBTransaction* transaction, QStringList* resultList,
                                                               TProjectJobDocument kind, int userID, const char* name)
    : TfrmDataSelectionProjectFiltered(owner, database, transaction, resultList, name ? name : BudgetSelectionName,
                                       "Project Budget Material"),
      FKind(kind), FUserID(userID)
{
    // The extra columns stand in the order in which ReadProjectRows fills Extra: quantity, then
    // unit.
    SetColumnTexts({"ITEMNO", "Item No.", 140, false}, {"ITEMDESCRIPTION", "Description", 250, false},
                   {{"REQQTY", "Qty", 80, true}, {"UNIT", "Unit", 50, false}});
}

// Only projects with at least one budget line are offered, each once thanks to distinct. A null in
// SUSPENDED or FINISHED counts as 0, so such a project is still open.
QString TfrmProjectBudgetItemSelection::ProjectsStatement() const
{
    return QStringLiteral("select distinct p.PROJECTID, p.PROJECTNO, p.PROJECTNAME from PROJECTBUDGETITEM i inner join "
                          "PROJECT p on i.ID = p.PROJECTID and coalesce(p.SUSPENDED, 0) = 0 and coalesce(p.FINISHED, 0) "
                          "= 0 order by p.PROJECTNAME");
}

// Works in two passes: the budget lines are gathered first, then each is checked for what is left
// of it. The second pass hands the same q to GetRemainingBudget, so the first must have finished
// with it and closed it.
void TfrmProjectBudgetItemSelection::ReadProjectRows(TIBSQL& q, int projectID, std::vector<TRow>& rows)
{
    struct Budget {
        int Seq, JobID;
        QString ItemNo, Description, Unit;
    };
    std::vector<Budget> budgets;
    // A budget line without a job gets job ID 0, and the inner join leaves out lines whose item
    // number is not in ITEM.
    ExecSQLValues(q, QStringLiteral("select i.SEQ, coalesce(i.JOBID, 0), i.ITEMNO, it.ITEMDESCRIPTION, i.UNIT from "
                                    "PROJECTBUDGETITEM i inner join ITEM it on it.ITEMNO = i.ITEMNO where i.ID = ? "
                                    "order by i.SEQ"),
                  {projectID});
    for (; !q.Eof(); q.Next())
        budgets.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsString(),
                           q.Fields(3).AsString(), q.Fields(4).AsString()});
    q.Close();
    TProjectJobActivities activities(FKind, FUserID);
    for (const Budget& b : budgets) {
        // What the documents of the kind have not taken yet; nothing left, nothing offered.
        const Currency left = activities.GetRemainingBudget(q, projectID, b.JobID, b.ItemNo).InBudgetUnit();
        // A remainder of 0.5 is offered, while 0 or less is not.
        if (left.Raw() <= 0)
            continue;
        TRow r;
        r.Key = QString::number(projectID) + QLatin1Char(';') + QString::number(b.Seq);
        r.Number = b.ItemNo;
        r.Description = b.Description;
        r.Extra = {ProjectListQuantity(left), b.Unit};
        rows.push_back(r);
    }
}

// This class and the three after it differ only in two arguments: the document kind, by which the
// remaining budget is worked out, and the window name, by which the language file is found.
TfrmProjectBudgetItemPOSelection::TfrmProjectBudgetItemPOSelection(QWidget* owner, TIBDatabase* database,
                                                                   TIBTransaction* transaction, QStringList* resultList,
                                                                   int userID)
    : TfrmProjectBudgetItemSelection(owner, database, transaction, resultList, TProjectJobDocument::PurchaseOrder, userID,
                                     POBudgetSelectionName)
{
}

TfrmProjectBudgetItemReqSelection::TfrmProjectBudgetItemReqSelection(QWidget* owner, TIBDatabase* database,
                                                                     TIBTransaction* transaction, QStringList* resultList,
                                                                     int userID)
    : TfrmProjectBudgetItemSelection(owner, database, transaction, resultList, TProjectJobDocument::Requisition, userID,
                                     ReqBudgetSelectionName)
{
}

TfrmProjectBudgetItemPISelection::TfrmProjectBudgetItemPISelection(QWidget* owner, TIBDatabase* database,
                                                                   TIBTransaction* transaction, QStringList* resultList,
                                                                   int userID)
    : TfrmProjectBudgetItemSelection(owner, database, transaction, resultList, TProjectJobDocument::PurchaseInvoice, userID,
                                     PIBudgetSelectionName)
{
}

TfrmProjectBudgetItemRISelection::TfrmProjectBudgetItemRISelection(QWidget* owner, TIBDatabase* database,
                                                                   TIBTransaction* transaction, QStringList* resultList,
                                                                   int userID)
    : TfrmProjectBudgetItemSelection(owner, database, transaction, resultList, TProjectJobDocument::ReceiveItem, userID,
                                     RIBudgetSelectionName)
{
}

// ---- jobs

TfrmProjectJobSelection::TfrmProjectJobSelection(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                                 QStringList* resultList)
    : TfrmDataSelectionProjectFiltered(owner, database, transaction, resultList, JobSelectionName, "Job")
{
    // Jobs are found by their description.
    editFindItemNo->hide();
    // The number column still shows although its search box is hidden; ReadRows then narrows by
    // the description alone. The extra columns match the order of Extra in ReadProjectRows.
    SetColumnTexts({"JOBNO", "No.", 60, false}, {"DESCRIPTION", "Description", 380, false},
                   {{"QUANTITY", "Qty", 80, true}, {"JOBUNIT", "Unit", 50, false}});
}

// Offers the open projects that have at least one line in PROJECTJOB, even if that line is only a
// heading.
QString TfrmProjectJobSelection::ProjectsStatement() const
{
    return QStringLiteral("select distinct p.PROJECTID, p.PROJECTNO, p.PROJECTNAME from PROJECTJOB j inner join PROJECT p "
                          "on j.PROJECTID = p.PROJECTID and coalesce(p.SUSPENDED, 0) = 0 and coalesce(p.FINISHED, 0) = 0 "
                          "order by p.PROJECTNAME");
}

// Empties the result when another project is chosen, so jobs of two projects do not mix. The keys
// here are bare job IDs and do not tell which project they belong to.
void TfrmProjectJobSelection::ProjectChanged() { Result().clear(); }

void TfrmProjectJobSelection::ReadProjectRows(TIBSQL& q, int projectID, std::vector<TRow>& rows)
{
    // The job lines (with the sub-contractors' ones when shown) under every heading line.
    ExecSQLValues(q, QStringLiteral("select j.ID, j.LINETYPE, j.JOBNO, j.DESCRIPTION, j.QUANTITY, j.JOBUNIT, "
                                    "coalesce(j.ISTOVENDOR, 0), j.TOTALID from PROJECTJOB j where j.PROJECTID = ? and "
                                    "((j.LINETYPE = 1 and coalesce(j.ISTOVENDOR, 0) in (0, ?)) or j.LINETYPE = 0) "
                                    "order by j.LINENO"),
                  {projectID, ShowSubConJob ? 1 : 0});
    // q is the window's shared FProbeSQL, so it is closed even when reading a row fails; the error
    // then goes on to the caller.
    try {
        for (; !q.Eof(); q.Next()) {
            TRow r;
            r.Key = q.Fields(0).AsString();
            // Line type 0 is a heading, which ReadRows keeps whatever is typed in the search box.
            r.Heading = q.Fields(1).AsInteger() == 0;
            // A job line with a TOTALID is set in by two blanks. They become part of Description,
            // which is also the text searched, but the contains test is not disturbed by them.
            const QString indent = !r.Heading && !q.Fields(7).IsNull() ? QStringLiteral("  ") : QString();
            r.Number = q.Fields(2).AsString();
            r.Description = indent + q.Fields(3).AsString();
            // A heading or a null quantity leaves the cell blank, whereas a stored 0 is shown as a
            // figure.
            r.Extra = {r.Heading || q.Fields(4).IsNull() ? QString() : ProjectListQuantity(q.Fields(4).AsCurrency()),
                       q.Fields(5).AsString()};
            // Marks the sub-contractors' jobs. With ShowSubConJob off the statement's condition
            // becomes in (0, 0), so among the job lines none is left to mark.
            r.Highlight = q.Fields(6).AsInteger() == 1;
            rows.push_back(r);
        }
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
}
