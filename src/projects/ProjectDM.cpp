/*
 * Keeps one project row, or the project list, in step with the PROJECT table: fields check a value
 * as it is typed, fill in the columns that depend on it, and a save or delete then carries the
 * change into the project tree. A save runs from SaveProject through CheckBeforePost, which fixes
 * the level and the top project, to AfterPostWork, which inserts or moves the row in the tree.
 * FOldParent and FOldLevel, taken when an edit begins, tell whether and how far the branch has to
 * move. Handlers that write each other's fields are held apart by guard flags, which must be
 * lowered again after use. Lookups share the statement returned by SQL(), so results are copied
 * out and the query closed before another one runs.
 */
#include "projects/ProjectDM.h"
#include "projects/ProjectText.h"
#include "projects/ProjectTree.h"

#include "core/ActivityNumber.h"
#include "core/IndentUpdate.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/JVsFormDM.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

#include <QtCore/QDate>

namespace {
QString ProjectCaption() { return ProjectResourceString::STR_PROJ.Text(); }
// The year so far: what REVENUE, COGS and EXPENSE of the list cover.
const QString RefreshSelect = QStringLiteral(
    "select L.*, (L.REVENUE - L.EXPENSE - L.COGS) PLProject from LIST_PROJECT (:PROJECTID, "
    "cast(extract(year from current_date) || '-01-01' as date), current_date, 1) L");
// WriteBudgetTotals makes three sums out of these: 18 alone for items, 19 and 20 for expenses, 17
// and 21 for revenues.
constexpr int AccountTypeRevenue = 17, AccountTypeCogs = 18, AccountTypeExpense = 19, AccountTypeOtherExpense = 20,
              AccountTypeOtherIncome = 21;
}  // namespace

// With no extra columns the other constructor picks the plain from-clause, without the join to
// PROJECT.
TdmProject::TdmProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID,
                       int mode)
    : TdmProject(owner, database, transaction, projectID, userID, mode, QString())
{
}

// The extra columns are appended directly behind PLProject, so the text has to begin with its own
// comma. It may name columns of P, because the join to PROJECT is added exactly when the text is
// not empty. DefineFields cuts the same text out of the select line again for the refresh.
TdmProject::TdmProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID,
                       int mode, const QString& extraColumns)
    : TMasterRecordDM(owner, database, transaction, 0, 0, projectID, mode, userID,
                      {QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"), QStringLiteral("PROJECTNAME"),
                       QStringLiteral("select L.*, (L.REVENUE - L.EXPENSE - L.COGS) PLProject") + extraColumns,
                       QString(),
                       extraColumns.isEmpty()
                           ? QStringLiteral("from LIST_PROJECT (:ID, :dFirstDate, :dDate, 1) L")
                           : QStringLiteral("from LIST_PROJECT (:ID, :dFirstDate, :dDate, 1) L left join PROJECT P on P.PROJECTID = L.PROJECTID"),
                       QStringLiteral("ID"),
                       QStringLiteral("select PROJECTID from Get_ProjectID"),
                       {QStringLiteral("PROJECTDATA"), QStringLiteral("GL_HIST")}, -1, false}),
      FTree(std::make_unique<TIndentUpdateProject>()), FNumbering(std::make_unique<TActivityNumber_Project>())
{
    SetAudit(std::make_unique<TPostAudit_Project>());
    // When no rights object is available the insert is refused, just as when PROJC is not set.
    DataSet()->BeforeInsert = [](TDataSet*) {
        const TUserPrivilage* rights = GetUserPrivilage();
        CheckCreateRight(rights && rights->PROJC);
    };
    // The base handler is kept and run first, then the period is set anew at each open. Opened on
    // 15 March, the amounts run from 1 January to 15 March of that year; a data set left open
    // keeps the period it was opened with.
    const TDataSetNotifyEvent baseBeforeOpen = DataSet()->BeforeOpen;
    DataSet()->BeforeOpen = [this, baseBeforeOpen](TDataSet* ds) {
        if (baseBeforeOpen)
            baseBeforeOpen(ds);
        const QDate today = QDate::currentDate();
        DataSet()->ParamByName(QStringLiteral("dFirstDate")).SetAsDateTime(TDateTime::FromQDate(QDate(today.year(), 1, 1)));
        DataSet()->ParamByName(QStringLiteral("dDate")).SetAsDateTime(TDateTime::FromQDate(today));
    };
    // A freshly opened row has no branch lock and no remembered parent. BeforeEditWork reads the
    // real parent when an edit starts, so -1 here means only that no edit has begun.
    const TDataSetNotifyEvent baseAfterOpen = DataSet()->AfterOpen;
    DataSet()->AfterOpen = [this, baseAfterOpen](TDataSet* ds) {
        baseAfterOpen(ds);
        FTreeLocked = false;
        FOldParent = -1;
        FOldLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
    };
}

TdmProject::~TdmProject() = default;

QString TdmProject::Number() const
{
    return Field(QStringLiteral("PROJECTNO"))->AsString();
}

// Declares the fields first and then ties them together. OnValidate refuses a value by throwing
// before the field takes it, OnChange writes the columns that follow from it. Parent id and parent
// number, customer id and name, and percentage and finished switch each update the other, which is
// why each pair has a guard.
void TdmProject::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("PROJECTID"))->SetRequired(true);
    TField* number = ds->AddField<TStringField>(QStringLiteral("PROJECTNO"), 30);
    // Switching the row to a main project takes its parent away. Under FParentGuard the code is
    // setting the switch itself and the parent must stay untouched.
    ds->AddField<TSmallintField>(QStringLiteral("SUBPROJECT"))->OnChange = [this](TField* f) {
        if (f->AsInteger() == 0 && !FParentGuard)
            Field(QStringLiteral("SUBPROJECTID"))->Clear();
    };
    TField* finished = ds->AddField<TSmallintField>(QStringLiteral("FINISHED"));
    ds->AddField<TSmallintField>(QStringLiteral("SUSPENDED"));
    ds->AddField<TSmallintField>(QStringLiteral("HEADER"));
    ds->AddField<TDateField>(QStringLiteral("START_DATE"));
    ds->AddField<TDateField>(QStringLiteral("FINSHED_DATE"));
    ds->AddField<TIntegerField>(QStringLiteral("INDENTLEVEL"));
    ds->AddField<TStringField>(QStringLiteral("PROJECTNO_INDENT"), 240);
    ds->AddField<TStringField>(QStringLiteral("PARENT_PROJECTNO"), 30);
    ds->AddField<TStringField>(QStringLiteral("PARENT_PROJECTNAME"), 60);
    TField* parentNo = ds->AddField<TStringField>(QStringLiteral("SUB_PROJECTNO"), 30);
    ds->AddField<TStringField>(QStringLiteral("SUB_PROJECTNAME"), 60);
    ds->AddField<TIntegerField>(QStringLiteral("COUNTCHILD"));
    ds->AddField<TStringField>(QStringLiteral("DESCRIPTION"), 240);
    TField* name = ds->AddField<TStringField>(QStringLiteral("PROJECTNAME"), 60);
    ds->AddField<TStringField>(QStringLiteral("MANAGERNAME"), 60);
    ds->AddField<TStringField>(QStringLiteral("CONTACTNAME"), 60);
    TField* percent = ds->AddField<TFloatField>(QStringLiteral("PERCENTCOMPLETED"));
    ds->AddField<TStringField>(QStringLiteral("PERSONNO"), 30);
    TField* customerName = ds->AddField<TStringField>(QStringLiteral("NAME"), 125);
    ds->AddField<TIntegerField>(QStringLiteral("INDENTLEVEL_CHILD"));
    // the year's amounts as the list shows them: a loss in brackets
    const auto amountFormats = [](TField* f) {
        f->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
        f->SetEditFormat(QStringLiteral("###0.####"));
    };
    // PLPROJECT comes ready from the select and gets no display format; the formatted profit or
    // loss is the calculated PROFITLOSS.
    for (const char* amount : {"REVENUE", "COGS", "EXPENSE", "PLPROJECT"}) {
        TField* f = ds->AddField<TFloatField>(QString::fromLatin1(amount));
        if (qstrcmp(amount, "PLPROJECT") != 0)
            amountFormats(f);
    }
    TField* parent = ds->AddField<TIntegerField>(QStringLiteral("SUBPROJECTID"));
    ds->AddField<TIntegerField>(QStringLiteral("PARENTPROJECTID"));
    TField* customer = ds->AddField<TIntegerField>(QStringLiteral("LINKEDCUSTOMER"));
    ds->AddField<TSmallintField>(QStringLiteral("TYPEOFPROJECT"));
    ds->AddField<TBooleanField>(QStringLiteral("BFINISHED"), TFieldKind::fkCalculated);
    amountFormats(ds->AddField<TCurrencyField>(QStringLiteral("PROFITLOSS"), TFieldKind::fkCalculated));
    ds->AddField<TStringField>(QStringLiteral("BHEADER"), 1, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("PROJECTNOBYINDENT"), 60, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("PROJECTNAMEBYINDENT"), 100, TFieldKind::fkCalculated);
    ds->AddField<TStringField>(QStringLiteral("BSUSPENDED"), 10, TFieldKind::fkCalculated);
    // The open mode decides what is worked out: indented texts and the result in mode 1, the
    // header mark in mode 2, the finished and suspended texts in every mode. At level 2 the number
    // 100 is shown behind four blanks; a negative level counts as 0.
    ds->OnCalcFields = [this](TDataSet* d) {
        if (OpenMode() == 1) {
            // the list: numbers and names indented two blanks a level, the year's profit or loss
            const QString indent(2 * std::max(0, d->FieldByName(QStringLiteral("INDENTLEVEL"))->AsInteger()), QLatin1Char(' '));
            d->FieldByName(QStringLiteral("PROJECTNOBYINDENT"))->SetAsString(indent + d->FieldByName(QStringLiteral("PROJECTNO"))->AsString());
            d->FieldByName(QStringLiteral("PROJECTNAMEBYINDENT"))
                ->SetAsString(indent + d->FieldByName(QStringLiteral("PROJECTNAME"))->AsString());
            // The same sum as PLProject in the select, worked out in long double and turned into
            // Currency once at the end. Revenue 1000, expenses 300 and costs 450 give 250.
            const long double result = static_cast<long double>(d->FieldByName(QStringLiteral("REVENUE"))->AsFloat()) -
                                       d->FieldByName(QStringLiteral("EXPENSE"))->AsFloat() -
                                       d->FieldByName(QStringLiteral("COGS"))->AsFloat();
            d->FieldByName(QStringLiteral("PROFITLOSS"))->SetAsCurrency(Currency::FromExtended(result));
        }
        if (OpenMode() == 2)
            d->FieldByName(QStringLiteral("BHEADER"))
                ->SetAsString(d->FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() > 0 ? QStringLiteral("Y")
                                                                                           : QStringLiteral("N"));
        d->FieldByName(QStringLiteral("BFINISHED"))->SetAsBoolean(d->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1);
        d->FieldByName(QStringLiteral("BSUSPENDED"))
            ->SetAsString(d->FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1 ? ProjectResourceString::STR_Suspended.Text()
                                                                                        : ProjectResourceString::STR_Active.Text());
    };

    number->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), ProjectText::PROJECT_NO.Text()); };
    name->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), ProjectText::PROJECT_NAME.Text()); };

    // Runs for a parent set in any way except under FParentGuard. That exception lets SplitParent
    // put in the header it has just made, and SaveRolledBack put the old parent back, without
    // these checks.
    parent->OnValidate = [this](TField* f) {
        const Variant value = f->ValidatingValue();
        if (VarIsNullOrEmpty(value) || FParentGuard)
            return;
        const int id = value.toInt();
        // The project itself is tested first and named from its own field, because a new project
        // is not in the table yet and the select below would find no number for it.
        if (id == CurrentKey()) {
            if (OnEdtSubProjectSetFocus)
                OnEdtSubProjectSetFocus(this);
            throw Exception(Format(SetupText::DEPT_SUB_OWN.Text(), {ProjectCaption(), ProjectCaption() + QLatin1Char(' ') + Number()}));
        }
        // however the parent was chosen (typed, picked, by any caller): never one of the
        // project's own sub-projects, never a contractor project
        const QString what = ProjectCaption() + QLatin1Char(' ') +
                             SelectText(SQL(), QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {id});
        // A project placed under one of its own sub-projects would close a circle in the tree,
        // with no way up to a top project.
        if (Exists(QStringLiteral("select PROJECTID from CHILD_PROJECT(?, 0) where PROJECTID = ?"), {CurrentKey(), id}))
            Refuse(OnEdtSubProjectSetFocus, Format(SetupText::DEPT_SUB_OWN.Text(), {ProjectCaption(), what}));
        // a general project's parent is a general project, a contractor project's a contractor project
        const bool contractor = Field(QStringLiteral("TYPEOFPROJECT"))->AsInteger() == 1;
        // Type 1 is the contractor project. A null type counts as general, here because null never
        // equals 1 and in the opposite test through the coalesce.
        if (!contractor && Exists(QStringLiteral("select PROJECTID from PROJECT where PROJECTID = ? and TYPEOFPROJECT = 1"), {id}))
            Refuse(OnEdtSubProjectSetFocus, Format(SetupText::PROJECT_CANNOT_USE.Text(), {SetupText::PROJECT_CONTRACTOR.Text()}));
        if (contractor &&
            Exists(QStringLiteral("select PROJECTID from PROJECT where PROJECTID = ? and coalesce(TYPEOFPROJECT, 0) <> 1"), {id}))
            Refuse(OnEdtSubProjectSetFocus, Format(SetupText::DEPT_NOT_FOUND.Text(), {what}));
    };
    parent->OnChange = [this](TField*) { ParentChanged(); };

    // The parent typed by its number (the grid modes).
    parentNo->OnValidate = [this](TField* f) {
        // Outside the list modes this field merely shows what ParentChanged writes into it, so
        // there is nothing to check. An empty number passes, as it means taking the parent away.
        const QString value = f->ValidatingValue().toString().trimmed();
        if (FParentGuard || !ListMode() || value.isEmpty())
            return;
        const QString what = ProjectCaption() + QLatin1Char(' ') + value;
        if (Exists(QStringLiteral("select PROJECTID from CHILD_PROJECT(?, 0) where PROJECTNO = ?"), {CurrentKey(), value}))
            throw Exception(Format(SetupText::DEPT_SUB_OWN.Text(), {ProjectCaption(), what}));
        // One is added to the type so that 0 is left to mean that no project has this number: 1 is
        // then a general project and 2 a contractor project.
        const int type =
            SelectInteger(SQL(), QStringLiteral("select coalesce(TYPEOFPROJECT, 0) + 1 from PROJECT where PROJECTNO = ?"), {value});
        if (type == 0)
            throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(), {what}));
        if (type == 2)
            throw Exception(Format(SetupText::PROJECT_CANNOT_USE.Text(), {SetupText::PROJECT_CONTRACTOR.Text()}));
    };
    // The guard breaks the circle: the number sets the parent id, and the change of the id writes
    // the number again.
    parentNo->OnChange = [this](TField*) {
        if (!FParentGuard && ListMode())
            ParentNumberChanged();
    };

    // The customer typed by name (the grid modes).
    customerName->OnValidate = [this](TField* f) {
        // Checked in the list modes, where the name is typed; elsewhere the name follows the
        // linked customer. An empty name is let through and clears the link.
        const QString value = f->ValidatingValue().toString().trimmed();
        if (FCustomerGuard || !ListMode() || value.isEmpty())
            return;
        if (!Exists(QStringLiteral("select ID from PERSONDATA where PERSONTYPE = 0 and NAME = ?"), {value}))
            throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(), {ProjectText::CUSTOMER.Text() + QLatin1Char(' ') + value}));
    };
    customerName->OnChange = [this](TField*) {
        if (!FCustomerGuard && ListMode())
            CustomerNameChanged();
    };
    // Number and name follow the customer id, whichever way it was set. Both become blank when the
    // id is cleared or has no row in PERSONDATA.
    customer->OnChange = [this](TField* f) {
        QString no, nm;
        if (!f->IsNull()) {
            TIBSQL& q = SQL();
            q.Close();
            q.SetSQLText(QStringLiteral("select PERSONNO, NAME from PERSONDATA where ID = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(f->AsInteger());
            q.ExecQuery();
            if (!q.Eof()) {
                no = q.Fields(0).AsString();
                nm = q.Fields(1).AsString();
            }
            q.Close();
        }
        // Without the guard the new name would be looked up again by CustomerNameChanged, which
        // could land on another customer with the same name.
        FCustomerGuard = true;
        try {
            Field(QStringLiteral("PERSONNO"))->SetAsString(no);
            Field(QStringLiteral("NAME"))->SetAsString(nm);
        } catch (...) {
            // The guard has to come down on a failure too, otherwise names typed later would no
            // longer be looked up.
            FCustomerGuard = false;
            throw;
        }
        FCustomerGuard = false;
    };

    // An empty value and anything up to 100 pass; 100.5 is refused. The cursor is moved before the
    // throw, since nothing after it runs.
    percent->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (VarIsNullOrEmpty(v) || v.toDouble() <= 100.0)
            return;
        if (OnPercentCompleteSetFocus)
            OnPercentCompleteSetFocus(this);
        throw Exception(ProjectText::FormatEndingInPercent(ProjectResourceString::MSG_CANNOT_MORE100.Text(),
                                              {ProjectResourceString::STR_PERCENTCOMPLETE.Text()}));
    };
    // Exactly 100 marks the project finished, any other value or none marks it unfinished. With 40
    // typed, FPercentRule keeps the finished handler from answering its 0 by setting the
    // percentage back from 40 to 0.
    percent->OnChange = [this](TField* f) {
        if (FFinishedRule)
            return;
        FPercentRule = true;
        Field(QStringLiteral("FINISHED"))->SetAsInteger(!f->IsNull() && f->AsFloat() == 100.0 ? 1 : 0);
        FPercentRule = false;
    };
    // The other direction: finished writes 100, not finished writes 0. FFinishedRule stops the
    // percentage handler from writing the switch a second time.
    finished->OnChange = [this](TField* f) {
        if (FPercentRule)
            return;
        FFinishedRule = true;
        Field(QStringLiteral("PERCENTCOMPLETED"))->SetAsFloat(f->AsInteger() == 1 ? 100.0 : 0.0);
        FFinishedRule = false;
    };

    // the refresh reads the row the way the select does
    const QString extra = Definition().SelectLine.mid(QStringLiteral("select L.*, (L.REVENUE - L.EXPENSE - L.COGS) PLProject").size());
    // The extra columns are what is left of the select line behind its fixed beginning, which is
    // cut off by length. The beginning measured here and the one built in the constructor
    // therefore have to stay the same text. With extra columns the refresh also needs the join, as
    // they may come from P.
    ds->SetRefreshSQL(extra.isEmpty() ? RefreshSelect
                                      : QString(RefreshSelect).replace(QStringLiteral(" PLProject from "),
                                                                       QStringLiteral(" PLProject") + extra + QStringLiteral(" from ")) +
                                            QStringLiteral(" left join PROJECT P on P.PROJECTID = L.PROJECTID"));
    // Insert and update write the same columns, so a column added to the list is saved in both
    // cases.
    const QStringList columns = WrittenColumns();
    SetWriteStatements(columns, columns);
}

// Lists what is stored in PROJECT. Parent number and name, customer name and the year's amounts
// are left out because they are looked up or summed for display; a new stored field is not saved
// until it is named here.
QStringList TdmProject::WrittenColumns() const
{
    return {QStringLiteral("PROJECTID"),       QStringLiteral("PROJECTNO"),     QStringLiteral("PROJECTNAME"),
            QStringLiteral("DESCRIPTION"),     QStringLiteral("CONTACTNAME"),   QStringLiteral("MANAGERNAME"),
            QStringLiteral("START_DATE"),      QStringLiteral("FINSHED_DATE"),  QStringLiteral("PERCENTCOMPLETED"),
            QStringLiteral("LINKEDCUSTOMER"),  QStringLiteral("SUBPROJECTID"),  QStringLiteral("INDENTLEVEL"),
            QStringLiteral("PARENTPROJECTID"), QStringLiteral("SUSPENDED"),     QStringLiteral("FINISHED"),
            QStringLiteral("HEADER"),          QStringLiteral("SUBPROJECT"),    QStringLiteral("TYPEOFPROJECT")};
}

// Null in place of the project id asks LIST_PROJECT for the whole list. The names dFirstDate and
// dDate must stay as they are, because the BeforeOpen handler fills them by name.
void TdmProject::BuildListSelect(QStringList& select)
{
    // all projects that are not suspended, each right before its sub-projects
    select = QStringList{QStringLiteral("select L.*, (L.REVENUE - L.EXPENSE - L.COGS) PLProject"),
                         QStringLiteral("from LIST_PROJECT (Null, :dFirstDate, :dDate, 1) L"), QStringLiteral("where  1=1"),
                         QStringLiteral("and Suspended = 0"), QStringLiteral("order by Parent_ProjectNo, ProjectNo_Indent")};
}

// In mode 0 a negative id asks for a new project: -1 starts an insert, 25 opens project 25.
bool TdmProject::InsertOnOpen() const
{
    return OpenMode() == 0 && RecordID() < 0;
}

// ParentChanged locks by this test and CheckBeforePost splits by it, so a parent that is going to
// be split has been locked beforehand if its postings were there when it was chosen.
bool TdmProject::HasLedgerHistory(int projectID)
{
    return Exists(QStringLiteral("select first 1 ProjectID from GLHist where ProjectID = ?"), {projectID});
}

// Proposes a free number and sets up the row as a general project at the top level, not finished
// and not suspended. Fields whose handlers would write others are set under the guards.
void TdmProject::SetNewRecordDefaults()
{
    const int key = CurrentKey();
    QString number = FNumbering->GetNextNumber(&SQL());
    if (number.isEmpty())
        number = QStringLiteral("1000");
    // A number already in use is handed back to the numbering before the next one is asked for.
    // The loop ends when the numbering returns nothing or the same number again, as it would
    // otherwise never stop; the save then has the last word on the duplicate.
    while (FTree->IsCodeUsedByOther(SQL(), QStringLiteral("PROJECT"), key, number, QStringLiteral("PROJECTNO"),
                                    QStringLiteral("PROJECTID"))) {
        FNumbering->SaveNextNumber(&SQL(), number, true);
        const QString next = FNumbering->GetNextNumber(&SQL());
        if (next.isEmpty() || next == number)
            break;
        number = next;
    }
    // SaveProject compares with this to tell a proposed number, which it may replace, from one the
    // clerk typed.
    FProposedNumber = number;
    FParentGuard = true;
    Field(QStringLiteral("PROJECTNO"))->SetAsString(number);
    Field(QStringLiteral("SUBPROJECT"))->SetAsInteger(0);
    FParentGuard = false;
    Field(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    // The change handler of FINISHED still runs and sets the percentage to 0, while the raised
    // flag keeps the percentage from writing FINISHED in turn.
    FFinishedRule = true;
    Field(QStringLiteral("FINISHED"))->SetAsInteger(0);
    FFinishedRule = false;
    Field(QStringLiteral("TYPEOFPROJECT"))->SetAsInteger(0);
    Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(0);
    // A project at the top level is its own top: project 57 gets 57 here. CheckBeforePost replaces
    // it once a parent is chosen.
    Field(QStringLiteral("PARENTPROJECTID"))->SetAsInteger(key);
    Field(QStringLiteral("COUNTCHILD"))->SetAsInteger(0);
    FOldParent = -1;
    FOldLevel = 0;
}

// The right is checked first, then the row is locked, and only then are the old parent and level
// noted, so what AfterPostWork compares with belongs to a row nobody else is changing.
void TdmProject::BeforeEditWork()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!(rights && rights->PROJE))
        throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
    if (!FTree->LockRecord(SQL(), QStringLiteral("PROJECT"), CurrentKey(), QStringLiteral("PROJECTID")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    TField* parent = Field(QStringLiteral("SUBPROJECTID"));
    // A parent counts only while the row is marked as a sub-project; otherwise -1 stands for none.
    FOldParent = !parent->IsNull() && Field(QStringLiteral("SUBPROJECT"))->AsInteger() == 1 ? parent->AsInteger() : -1;
    FOldLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
}

// A row already being edited or inserted is left in its state; calling this again does no harm to
// what was typed.
void TdmProject::EditProject()
{
    if (DataSet()->State() == TDataSetState::dsBrowse)
        DataSet()->Edit();
}

// Takes the locks a new parent calls for, then shows its number and name. The locks come before
// the guard test, so they are also considered when the code itself sets the parent.
void TdmProject::ParentChanged()
{
    TField* parent = Field(QStringLiteral("SUBPROJECTID"));
    // a parent with postings is split at the save: it is locked now, while it is chosen
    if (!parent->IsNull() && HasLedgerHistory(parent->AsInteger()) &&
        !FTree->LockRecord(SQL(), QStringLiteral("PROJECT"), parent->AsInteger(), QStringLiteral("PROJECTID")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    // With old parent 12, choosing 12 again needs no lock, while 15 or no parent at all does. The
    // branch is locked once per edit, and only for a stored row: a new project has no branch to
    // move yet.
    const bool changed = parent->IsNull() ? FOldParent != -1 : parent->AsInteger() != FOldParent;
    if (changed && !FTreeLocked && DataSet()->State() == TDataSetState::dsEdit) {
        if (!TProjectTree(SQL()).LockBranch(CurrentKey()))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        FTreeLocked = true;
    }
    if (FParentGuard)
        return;
    // Both stay blank when there is no parent or its row is not found, which clears what was shown
    // for the parent before.
    QString no, nm;
    if (!parent->IsNull()) {
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select PROJECTNO, PROJECTNAME from PROJECT where PROJECTID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(parent->AsInteger());
        q.ExecQuery();
        if (!q.Eof()) {
            no = q.Fields(0).AsString();
            nm = q.Fields(1).AsString();
        }
        q.Close();
    }
    // Writing SUB_PROJECTNO would otherwise start ParentNumberChanged in the list modes, which
    // sets the parent and leads back here.
    FParentGuard = true;
    try {
        Field(QStringLiteral("SUB_PROJECTNO"))->SetAsString(no);
        Field(QStringLiteral("SUB_PROJECTNAME"))->SetAsString(nm);
        // a parent chosen makes the row a sub-project; a parent taken away leaves the switch as
        // it is, so that a sub-project without its parent is asked for one at the save
        if (!parent->IsNull())
            Field(QStringLiteral("SUBPROJECT"))->SetAsInteger(1);
    } catch (...) {
        FParentGuard = false;
        throw;
    }
    FParentGuard = false;
}

// Only the id is set here. Its own handlers then check the parent, take the locks and fill in the
// name, so a typed number goes through the same steps as a picked project.
void TdmProject::ParentNumberChanged()
{
    const QString value = Field(QStringLiteral("SUB_PROJECTNO"))->AsString().trimmed();
    TField* parent = Field(QStringLiteral("SUBPROJECTID"));
    if (value.isEmpty()) {
        parent->Clear();
        return;
    }
    const int id = SelectInteger(SQL(), QStringLiteral("select PROJECTID from PROJECT where PROJECTNO = ?"), {value});
    if (id > 0)
        parent->SetAsInteger(id);
}

// Of several customers with the same name one is taken. Setting the id then writes the matching
// number and name back into the row.
void TdmProject::CustomerNameChanged()
{
    const QString value = Field(QStringLiteral("NAME"))->AsString().trimmed();
    TField* customer = Field(QStringLiteral("LINKEDCUSTOMER"));
    if (value.isEmpty()) {
        customer->Clear();
        return;
    }
    const int id =
        SelectInteger(SQL(), QStringLiteral("select first 1 ID from PERSONDATA where PERSONTYPE = 0 and NAME = ?"), {value});
    if (id > 0)
        customer->SetAsInteger(id);
}

// A projectID of 0 or less takes the parent away. The row is put into edit first, which brings the
// right check and the record lock of BeforeEditWork before the change.
void TdmProject::SetParent(int projectID)
{
    EditProject();
    if (projectID > 0)
        Field(QStringLiteral("SUBPROJECTID"))->SetAsInteger(projectID);
    else
        Field(QStringLiteral("SUBPROJECTID"))->Clear();
}

// Works like SetParent: 0 or less removes the customer, and number and name follow from the change
// handler of the id.
void TdmProject::SetLinkedCustomer(int personID)
{
    EditProject();
    if (personID > 0)
        Field(QStringLiteral("LINKEDCUSTOMER"))->SetAsInteger(personID);
    else
        Field(QStringLiteral("LINKEDCUSTOMER"))->Clear();
}

// Does not return: the caller's code behind it relies on the throw. The focus handler is optional
// and runs first, so the cursor is already on the field when the message comes up.
void TdmProject::Refuse(const TDMNotifyEvent& focus, const QString& message)
{
    if (focus)
        focus(this);
    throw Exception(message);
}

// Order matters here. The plain checks on the fields come first, because the later steps write to
// the database: the parent may be split, then level and top are read from the parent, and the
// budget totals are written last.
void TdmProject::CheckBeforePost()
{
    FHeaderMade = false;
    if (Number().trimmed().isEmpty())
        Refuse(OnProjectNoSetFocus, Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectText::PROJECT_NO.Text()}));
    if (Field(QStringLiteral("PROJECTNAME"))->AsString().trimmed().isEmpty())
        Refuse(OnProjectNameSetFocus, Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectText::PROJECT_NAME.Text()}));
    TField* parent = Field(QStringLiteral("SUBPROJECTID"));
    TField* isSub = Field(QStringLiteral("SUBPROJECT"));
    // In the list modes a sub-project without a parent is accepted and placed at the top level
    // further down.
    if (isSub->AsInteger() == 1 && parent->IsNull() && !ListMode())
        Refuse(OnEdtSubProjectSetFocus, Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectText::SUB_PROJECT.Text()}));
    const TDateTime today = TDateTime::FromQDate(QDate::currentDate());
    TField* start = Field(QStringLiteral("START_DATE"));
    TField* finish = Field(QStringLiteral("FINSHED_DATE"));
    // Empty dates become today before they are compared. A start date of tomorrow with no finish
    // date is therefore refused, since the finish becomes today. The comparison is by day, without
    // the time.
    if (start->IsNull())
        start->SetAsDateTime(today);
    if (finish->IsNull())
        finish->SetAsDateTime(today);
    if (finish->AsDateTime().ToQDate() < start->AsDateTime().ToQDate())
        Refuse(OnFinishedDateSetFocus,
               Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_6.Text(),
                      {ProjectText::FINISHED_DATE.Text(), ProjectText::START_DATE.Text()}));
    // A parent that is set outweighs the switch; without this the row would be placed at the top
    // level although it has a parent.
    if (!parent->IsNull() && isSub->AsInteger() == 0) {
        FParentGuard = true;
        isSub->SetAsInteger(1);
        FParentGuard = false;
    }
    const int key = CurrentKey();
    if (parent->IsNull() || isSub->AsInteger() != 1) {
        Field(QStringLiteral("PARENTPROJECTID"))->SetAsInteger(key);
        Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(0);
    } else {
        // a contractor project is never split
        if (Field(QStringLiteral("TYPEOFPROJECT"))->AsInteger() != 1 && HasLedgerHistory(parent->AsInteger()))
            SplitParent(parent->AsInteger());
        // Read after the split, because SplitParent may have put the new header into SUBPROJECTID.
        // The level and top must be those of the header, not of the parent first chosen.
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select IndentLevel, ParentProjectID from Project where ProjectID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(parent->AsInteger());
        q.ExecQuery();
        if (q.Eof()) {
            // the parent chosen was deleted by another user meanwhile
            q.Close();
            throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(),
                                   {ProjectCaption() + QLatin1Char(' ') + Field(QStringLiteral("SUB_PROJECTNO"))->AsString()}));
        }
        // A parent at level 1 under top project 40 gives this project level 2 and top project 40.
        const int level = q.Fields(0).AsInteger();
        const int top = q.Fields(1).AsInteger();
        q.Close();
        Field(QStringLiteral("PARENTPROJECTID"))->SetAsInteger(top);
        Field(QStringLiteral("INDENTLEVEL"))->SetAsInteger(level + 1);
    }
    CheckKindBeforePost();
    // the budget by month is a general project's
    if (Field(QStringLiteral("TYPEOFPROJECT"))->AsInteger() != 1)
        WriteBudgetTotals();
}

// Puts a new header in the place of a parent that has postings, so the postings stay on a project
// below it. Parent 100 is renumbered 100.1, the new header takes over the number 100 with the
// other data, and both 100.1 and the project being saved end up under the header. When the parent
// is no longer there it returns without a change, and CheckBeforePost then reports it missing.
void TdmProject::SplitParent(int parentID)
{
    TIBSQL& q = SQL();
    q.Close();
    q.SetSQLText(QStringLiteral(
        "select PROJECTNO, PROJECTNAME, DESCRIPTION, CONTACTNAME, MANAGERNAME, START_DATE, FINSHED_DATE, "
        "PERCENTCOMPLETED, LINKEDCUSTOMER, SUBPROJECTID, INDENTLEVEL, SUSPENDED, FINISHED, SUBPROJECT, LFT, RGT, ISROOT, "
        "PARENTPROJECTID from PROJECT where PROJECTID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(parentID);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        return;
    }
    // The first 17 columns go into the header unchanged as P0 to P16, so their order must match
    // between this select and the insert below. The eighteenth, the top project, is kept apart
    // because it may differ for the header.
    QList<Variant> copy;
    for (int i = 0; i < 17; ++i)
        copy << q.Fields(i).AsVariant();
    const QString number = q.Fields(0).AsString();
    const int level = q.Fields(10).AsInteger();
    const Variant top = q.Fields(17).AsVariant();
    q.Close();
    // Looks for the first free suffix. The number of the project being saved is tested separately,
    // as it may not be stored yet: with 100.1 in the table and 100.2 typed for this project, the
    // parent becomes 100.3.
    int i = 1;
    while (FTree->IsCodeUsedByOther(SQL(), QStringLiteral("PROJECT"), parentID, number + QStringLiteral(".%1").arg(i),
                                    QStringLiteral("PROJECTNO"), QStringLiteral("PROJECTID")) ||
           number + QStringLiteral(".%1").arg(i) == Number())
        ++i;
    const QString moved = number + QStringLiteral(".%1").arg(i);
    // With no handler to move the cursor, the handler for the question is taken out as well before
    // the change is put to ConfirmParentChange.
    if (!OnProjectNoSetFocus)
        FNumbering->OnParentChange = nullptr;
    // A refusal puts the cursor on the number and ends the save before the parent has been
    // renumbered or a header made.
    if (!FNumbering->ConfirmParentChange(number, moved)) {
        if (OnProjectNoSetFocus)
            OnProjectNoSetFocus(this);
        Abort();
    }
    // The parent gives up its number before the header is inserted with it, so two projects never
    // carry the same number in between.
    ExecSQLValues(SQL(), QStringLiteral("update Project set ProjectNo = ? where ProjectID = ?"), {moved, parentID});
    const int header = SelectInt(QStringLiteral("select PROJECTID from Get_ProjectID"));
    q.Close();
    q.SetSQLText(QStringLiteral(
        "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, DESCRIPTION, CONTACTNAME, MANAGERNAME, START_DATE, "
        "FINSHED_DATE, PERCENTCOMPLETED, LINKEDCUSTOMER, SUBPROJECTID, INDENTLEVEL, SUSPENDED, FINISHED, SUBPROJECT, LFT, "
        "RGT, ISROOT, PARENTPROJECTID) values (:K, :P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, "
        ":P13, :P14, :P15, :P16, :TOP)"));
    q.ParamByName(QStringLiteral("K")).SetAsInteger(header);
    for (int c = 0; c < copy.size(); ++c)
        q.ParamByName(QStringLiteral("P%1").arg(c)).SetAsVariant(copy.at(c));
    // A header below other projects keeps the parent's top project. One that replaces a top-level
    // parent is itself the top and points to its own key.
    if (level > 0)
        q.ParamByName(QStringLiteral("TOP")).SetAsVariant(top);
    else
        q.ParamByName(QStringLiteral("TOP")).SetAsInteger(header);
    q.ExecQuery();
    q.Close();
    // The old parent moves one level down, under the header. Take parent 7 at level 0 and header
    // 90: project 7 gets level 1 and 90 as both its parent and its top. At a deeper level the top
    // project stays the same and is not written.
    if (level > 0)
        ExecSQLValues(SQL(), QStringLiteral("update Project set IndentLevel = IndentLevel + 1, SubProjectID = ? where ProjectID = ?"),
                      {header, parentID});
    else
        ExecSQLValues(SQL(),
                      QStringLiteral("update Project set IndentLevel = IndentLevel + 1, SubProjectID = ?, ParentProjectID = ? "
                                     "where ProjectID = ?"),
                      {header, header, parentID});
    // The last argument is the header only when the parent stood at the top, which is the case
    // where the top project of the branch changes; otherwise it is 0.
    TProjectTree(SQL()).WrapInHeader(parentID, header, CurrentKey(), level > 0 ? 0 : header);
    // Noted before the field is overwritten, as SaveRolledBack needs the parent the clerk chose.
    // FHeaderMade tells it that there is something to put back, while FSplitSaved tells
    // SaveProject to reread the list.
    FParentBeforeHeader = Field(QStringLiteral("SUBPROJECTID"))->Value();
    FHeaderMade = true;
    FSplitSaved = true;
    // Under the guard the number and name shown for the parent are not looked up again. They are
    // still right, since the header has taken both over.
    FParentGuard = true;
    try {
        Field(QStringLiteral("SUBPROJECTID"))->SetAsInteger(header);
    } catch (...) {
        FParentGuard = false;
        throw;
    }
    FParentGuard = false;
}

void TdmProject::SaveRolledBack()
{
    // The header made for the parent is gone with the savepoint: the project goes back under
    // the parent itself, as the clerk chose it.
    FSplitSaved = false;
    if (!FHeaderMade)
        return;
    FHeaderMade = false;
    if (!Editing())
        return;
    // The guard lets the old parent go back without being checked or looked up again; its number
    // and name are still the ones shown.
    FParentGuard = true;
    Field(QStringLiteral("SUBPROJECTID"))->SetValue(FParentBeforeHeader);
    FParentGuard = false;
}

// Finds budget amounts in months before the start or after the finish and, if the clerk agrees,
// sets those months to 0. Without a handler, or when the clerk says no, the amounts stay and the
// save goes on.
void TdmProject::CheckBudgetPeriods()
{
    const int key = CurrentKey();
    const QDate start = Field(QStringLiteral("START_DATE"))->AsDateTime().ToQDate();
    const QDate finish = Field(QStringLiteral("FINSHED_DATE"))->AsDateTime().ToQDate();
    int minYear = start.year(), maxYear = finish.year();
    {
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select min(glyear) miny, max(glyear) maxy from projectbudget where ProjectID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        q.ExecQuery();
        // The min and max come back as one row even when the project has no budget, with null in
        // it; the years of the project's own dates then stand.
        if (!q.Eof() && !q.Fields(0).IsNull()) {
            minYear = std::min(minYear, q.Fields(0).AsInteger());
            maxYear = std::max(maxYear, q.Fields(1).AsInteger());
        }
        q.Close();
    }
    // the months outside the project's dates, in the order they are looked at
    QList<QPair<int, int>> outside;
    // For a start in May and a finish in February of the next year these are April back to
    // January, the earlier budget years backwards, then March to December of the finish year and
    // the later budget years.
    for (int m = start.month() - 1; m >= 1; --m)
        outside.append({start.year(), m});
    for (int y = start.year() - 1; y >= minYear; --y)
        for (int m = 12; m >= 1; --m)
            outside.append({y, m});
    for (int m = finish.month() + 1; m <= 12; ++m)
        outside.append({finish.year(), m});
    for (int y = finish.year() + 1; y <= maxYear; ++y)
        for (int m = 1; m <= 12; ++m)
            outside.append({y, m});
    bool found = false;
    // One amount other than 0 is enough to ask, so the search stops there. The month is part of
    // the column name, Period1 to Period12, and cannot be passed as a parameter.
    for (const auto& [year, month] : outside)
        if (Exists(QStringLiteral("select Period%1 from projectbudget where ProjectID = ? and glyear = ? and Period%1 <> 0").arg(month),
                   {key, year})) {
            found = true;
            break;
        }
    if (found) {
        if (!OnDeleteOutofRangeBudget ||
            !OnDeleteOutofRangeBudget(this, ProjectText::BUDGET_OUT_OF_RANGE.Text()))
            return;
        // Every month outside the dates is cleared, not just the one that was found.
        for (const auto& [year, month] : outside)
            ExecSQLValues(SQL(), QStringLiteral("update projectbudget set Period%1 = 0 where ProjectID = ? and glyear = ?").arg(month),
                          {key, year});
    }
}

// The periods are checked first, so that amounts the clerk has just agreed to drop are no longer
// in the totals. The three totals are written straight to the table and are not among the
// WrittenColumns.
void TdmProject::WriteBudgetTotals()
{
    CheckBudgetPeriods();
    const int key = CurrentKey();
    // Adds the twelve month columns over the accounts of the given types. A sum over no rows is
    // null and is skipped, so a project without a budget gets 0.
    const auto total = [&](const QString& types) {
        QStringList sums;
        for (int p = 1; p <= 12; ++p)
            sums << QStringLiteral("sum(cast(Period%1 as double precision))").arg(p);
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select %1 from ProjectBudget where ProjectID = :ID and GLAccount in "
                                    "(select GLAccount from GLAccnt where AccountType in (%2))")
                         .arg(sums.join(QStringLiteral(", ")), types));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        q.ExecQuery();
        Currency sum;
        if (!q.Eof())
            for (int p = 0; p < 12; ++p)
                if (!q.Fields(p).IsNull())
                    sum = sum + q.Fields(p).AsCurrency();
        q.Close();
        return sum;
    };
    const Currency items = total(QString::number(AccountTypeCogs));
    const Currency expenses = total(QStringLiteral("%1, %2").arg(AccountTypeExpense).arg(AccountTypeOtherExpense));
    const Currency revenues = total(QStringLiteral("%1, %2").arg(AccountTypeRevenue).arg(AccountTypeOtherIncome));
    TIBSQL& q = SQL();
    q.Close();
    q.SetSQLText(QStringLiteral("update Project set BudgetItem = :BI, BudgetExpense = :BE, BudgetRevenue = :BR where ProjectID = :PID"));
    q.ParamByName(QStringLiteral("BI")).SetAsCurrency(items);
    q.ParamByName(QStringLiteral("BE")).SetAsCurrency(expenses);
    q.ParamByName(QStringLiteral("BR")).SetAsCurrency(revenues);
    q.ParamByName(QStringLiteral("PID")).SetAsInteger(key);
    q.ExecQuery();
    q.Close();
}

// Places the stored row in the tree: a new one is inserted, a changed parent moves the whole
// branch, and with the same parent the tree is left alone.
void TdmProject::AfterPostWork(bool inserting)
{
    const int key = CurrentKey();
    TField* parentField = Field(QStringLiteral("SUBPROJECTID"));
    const int newParent = parentField->IsNull() ? -1 : parentField->AsInteger();
    const int newLevel = Field(QStringLiteral("INDENTLEVEL"))->AsInteger();
    TProjectTree tree(SQL());
    const Variant parentValue = newParent > 0 ? Variant(newParent) : Variant();
    if (inserting) {
        tree.Insert(key, parentValue);
    } else if (newParent != FOldParent) {
        // The level difference is passed on for the move: from level 0 to level 2 it is 2, from
        // level 3 to level 1 it is -2.
        tree.Move(key, parentValue, newLevel - FOldLevel, Field(QStringLiteral("PARENTPROJECTID"))->AsInteger());
    }
    // The number of a new project goes to the numbering after its row has been posted, and it is
    // the number actually saved, typed or proposed.
    if (inserting)
        FNumbering->SaveNextNumber(&SQL(), Number(), true);
    try {
        if (Exists(QStringLiteral("select first 1 ProjectID from Project")))
            EnableCompanyFeatureFlag(SQL(), 10);
    } catch (const std::exception&) {
        // the switch is a convenience; the project is saved without it
    }
    AfterPostKindWork(inserting);
    // The row may stay open after the save, so the next one has to compare with the place just
    // stored. A further change of parent takes the branch lock again.
    FOldParent = newParent;
    FOldLevel = newLevel;
    FTreeLocked = false;
}

// Saves, and for a new project tries again with another number when the proposed one turns out to
// be taken. Afterwards the form is given the key and the list is brought up to date where other
// rows have changed as well.
void TdmProject::SaveProject()
{
    FSplitSaved = false;
    const bool inserting = DataSet()->State() == TDataSetState::dsInsert;
    bool saved = false;
    for (int attempt = 0; !saved; ++attempt) {
        // what the placement in the tree goes by; a save undone (also by its commit) leaves the
        // row where it was
        const int oldParent = FOldParent, oldLevel = FOldLevel;
        try {
            // A save that returns false has not gone through; no handler is told and the row stays
            // as it is.
            if (!SaveRecord())
                return;
            saved = true;
        } catch (const Exception& e) {
            // AfterPostWork may have moved these on before the commit failed. Left like that, the
            // next try would see no change of parent and would not move the branch.
            FOldParent = oldParent;
            FOldLevel = oldLevel;
            FTreeLocked = false;
            // The number proposed for a new project was taken by another clerk meanwhile: the
            // next free one is taken instead and the save tried again.
            if (!inserting || attempt >= 20 || !Editing() || Number() != FProposedNumber || e.Message() != DuplicateMessage())
                throw;
            // Reached only for a new project whose number is still the proposed one and was
            // refused as a duplicate. A number typed by the clerk is never replaced, and after 20
            // repeats the error goes out. No free number, or the same one again, ends it too.
            const QString next = FNumbering->FindFreeNumber(&SQL(), Number(), CurrentKey());
            if (next.isEmpty() || next == Number())
                throw;
            // Noted together with the field, so that another clash on the next try is still
            // recognised as one on a proposed number.
            FProposedNumber = next;
            Field(QStringLiteral("PROJECTNO"))->SetAsString(next);
        }
    }
    if (OnSetHandleForm)
        OnSetHandleForm(this, CurrentKey());
    if (!ListMode())
        return;
    // A split parent changed two other rows (the new header, the renumbered parent): the list
    // shows them as they are now. A project with sub-projects moved them with it.
    if (FSplitSaved) {
        // Cleared before the reread so that the split is dealt with once. The position in the list
        // is kept, and the form is told after the rows are new.
        FSplitSaved = false;
        RefreshKeepPosition();
        if (OnRefreshData)
            OnRefreshData(this);
    } else if (OpenMode() == 2 && Field(QStringLiteral("COUNTCHILD"))->AsInteger() > 0 && OnRefreshData) {
        OnRefreshData(this);
    }
}

// The early check is left out when there is no row, or a new one that has not been saved and can
// have no sub-projects.
void TdmProject::DeleteProject(bool commit)
{
    (void)commit;  // the delete runs in a savepoint of the working transaction either way
    // A parent is refused before the clerk is asked to confirm the delete.
    if (DataSet()->Active() && !DataSet()->IsEmpty() && DataSet()->State() != TDataSetState::dsInsert)
        CheckNotParent();
    DeleteRecord(false);
}

// Asked twice in a delete: before the clerk confirms, and again in CheckBeforeDelete, because
// another user may have added a sub-project in the meantime.
void TdmProject::CheckNotParent()
{
    if (Exists(QStringLiteral("select first 1 ProjectID from Project where SubProjectID = ?"), {CurrentKey()}))
        throw Exception(Format(SetupText::DEPT_CANNOT_DELETE.Text(), {Number()}) + QLatin1Char('.') +
                        Format(SetupText::DEPT_IS_PARENT.Text(), {Number(), ProjectCaption()}));
}

QString TdmProject::ConfirmDelText() const
{
    return ProjectText::PROJECT_NO.Text() + QLatin1Char(' ') + Number();
}

QString TdmProject::AuditNumber() const
{
    return Number();
}

// SaveProject recognises a taken number by comparing the error with this text, so a duplicate has
// to be reported with exactly these words and the number the row has at that moment.
QString TdmProject::DuplicateMessage() const
{
    return Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {ProjectText::PROJECT_NO.Text() + QLatin1Char(' ') + Number()});
}

// The text about existing transactions is given for a foreign key violation; for other errors the
// result is empty, meaning there is no special text.
QString TdmProject::DeleteErrorMessage(const EDatabaseError& error) const
{
    if (!IsForeignKeyViolation(error))
        return {};
    return Format(SetupText::DEPT_CANNOT_DELETE.Text(), {Number()}) + QLatin1Char(' ') +
           ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text();
}

// The right, the sub-projects and the lock are settled before the first row is removed. A failure
// while the project's own rows are being deleted goes to RefuseDelete with the exception that
// caused it.
void TdmProject::CheckBeforeDelete()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!(rights && rights->PROJD))
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    const int key = CurrentKey();
    CheckNotParent();
    if (!FTree->LockRecord(SQL(), QStringLiteral("PROJECT"), key, QStringLiteral("PROJECTID")))
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    try {
        DeleteOwnRows(key);
    } catch (...) {
        RefuseDelete(std::current_exception());
    }
}

void TdmProject::DeleteOwnRows(int key)
{
    // The opening balance voucher is looked up before anything is deleted; no voucher gives a
    // value that is not above 0 and the step is skipped.
    const int openingVoucher =
        SelectInteger(SQL(), QStringLiteral("select first 1 JVID from DEPTPROJECTOB where ProjectID = ?"), {key});
    CheckDeptProjectDeletable(SQL(), key, true);
    // the opening balance goes with the project, through the voucher list's own deletion
    if (openingVoucher > 0) {
        // The voucher is deleted within the same working transaction, so it does not go on its own
        // if a later step of the delete fails.
        TdmJVs vouchers(nullptr, WorkTransaction(), 1, UserID(), Database());
        vouchers.IsRegisterEvent = false;
        vouchers.SetCondition(QStringLiteral("JVID = %1").arg(openingVoucher));
        vouchers.AttachDatabase();
        if (!vouchers.DeleteVoucher(openingVoucher))
            throw Exception(Format(SetupText::DEPT_CANNOT_DELETE.Text(), {Number()}) + QLatin1Char(' ') +
                            ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text());
    }
    // In these three tables Id holds the project's key; in the job tables further down it holds
    // the key of the job.
    for (const char* table : {"ProjectPayment", "ProjectBudgetItem", "ProjectBudgetCost"})
        ExecSQLValues(SQL(), QStringLiteral("delete from %1 where Id = ?").arg(QLatin1String(table)), {key});
    // The job keys are collected and the query closed before the deletes start, because those run
    // through the same shared statement and would end the reading.
    QList<int> jobs;
    {
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("select Id from ProjectJob where ProjectId = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        q.ExecQuery();
        while (!q.Eof()) {
            jobs << q.Fields(0).AsInteger();
            q.Next();
        }
        q.Close();
    }
    // The rows belonging to a job go before the job itself, which is why ProjectJob stands last.
    for (int job : jobs)
        for (const char* table : {"ProjectJobItem", "ProjectJobCost", "ProjectJobMulti", "ProjectJob"})
            ExecSQLValues(SQL(), QStringLiteral("delete from %1 where Id = ?").arg(QLatin1String(table)), {job});
    ExecSQLValues(SQL(), QStringLiteral("Delete from ProjectBudget where ProjectID = ?"), {key});
    TProjectTree(SQL()).Remove(key);
}

// Any event leads to a refresh, whatever its name, as long as the working transaction is running.
bool TdmProject::RefreshOnEvent(const QString& eventName) const
{
    (void)eventName;
    return WorkTransaction()->InTransaction();
}

// Rereads only in the list modes and tells the form afterwards; a single project open on its form
// is left as it is.
void TdmProject::EventRefresh()
{
    if (ListMode()) {
        RefreshKeepPosition();
        if (OnRefreshData)
            OnRefreshData(this);
    }
}

void TdmProject::EventWhileEditing()
{
    // a parent that another user deleted meanwhile is taken away, with the number shown for it
    ClearMissingLookupRow(SQL(), *DataSet(), *Field(QStringLiteral("SUBPROJECTID")), Field(QStringLiteral("SUB_PROJECTNO")), 0,
                          QString(), QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"));
}
