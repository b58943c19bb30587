/*
 * Shows four filterable lists (projects, labour-cost adjustments, labour costs and work price
 * analyses) and opens, deletes, imports or prints their records. A change in a filter control runs
 * TakeFilter, which copies the controls into Filter and, if something differs, calls
 * FilterChanged; Reload then builds the SQL from Filter and the grid's sort order and hands it to
 * TProjectListData::Open. FormCreate reads the rows once before BindGrid and again at its end,
 * when the sort order is known. FLoading must be true while controls are filled, or their signals
 * would overwrite the filter. New and edit go through OpenEntry to the page registry, while
 * DeleteEntry runs a short-lived data module and then reads the list again.
 */
#include "lists/ProjectListForms.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "lists/ProjectListText.h"
#include "projects/ContractorProjectDM.h"
#include "projects/LabourCostText.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/ProjectCostDM.h"
#include "projects/ProjectStdCostDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/SICMHistoryForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace PRS = ProjectResourceString;
namespace PLT = ProjectListText;

// ------------------------------------------------------------------ the rows

TProjectListData::TProjectListData(QObject* owner, TIBDatabase* database, const QStringList& events)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(std::make_unique<TIBTransaction>())
{
    tblList.SetName(QStringLiteral("tblList"));
    FTransaction->SetDefaultDatabase(database);
    // With rec_version a row that another user is changing is read in its last committed version
    // instead of raising a conflict; nowait makes a real lock conflict fail at once rather than
    // hang the form.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tblList.SetDatabase(database);
    tblList.SetTransaction(FTransaction.get());
    // Without event names or without a database FEvents stays null, which is why the destructor
    // tests it before use.
    if (!events.isEmpty() && database) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(database);
        FEvents->SetEvents(events);
        FEvents->RegisterEvents();
    }
}

// Undoes the set-up in reverse: the events are unregistered first, then the dataset is closed,
// then its transaction is ended. Rollback is enough because the list has nothing of its own to
// save. Errors are swallowed because an exception leaving a destructor ends the program, and the
// connection may already be gone by then.
TProjectListData::~TProjectListData()
{
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        tblList.Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
    } catch (...) {
    }
}

// Replaces the rows with those of a new statement, in a new transaction. The bind callback runs
// between setting the SQL and opening, since the parameters it looks up by name come from that
// SQL. It may be empty for a statement without parameters. If a step throws, the dataset may be
// left closed, but the controls are enabled again before the error goes on.
void TProjectListData::Open(const QString& sql, const std::function<void(TIBDataSet&)>& bind)
{
    // DisableControls counts its calls, so both ways out of the try block need exactly one
    // EnableControls; a missing one would leave the grid frozen for good.
    tblList.DisableControls();
    try {
        tblList.Close();
        // Each reading sees what the other users committed meanwhile.
        if (FTransaction->InTransaction())
            FTransaction->Commit();
        // On the first opening there is no transaction to commit, so the test above skips to here.
        // A transaction left open by an Open that failed is committed by the next call in the same
        // way.
        FTransaction->StartTransaction();
        tblList.SetSelectSQL(sql);
        if (bind)
            bind(tblList);
        tblList.Open();
    } catch (...) {
        tblList.EnableControls();
        throw;
    }
    tblList.EnableControls();
}

// ------------------------------------------------------------------ the base

namespace {

// Default target of OpenEntry. An empty id text or "-1" is what the forms here pass for a new
// record, and the decimal record id for an existing one. Without a registry the call does nothing.
void OpenRegistryPage(const QString& page, const QString& idText)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // Cleared before the id is set, so that values left by an earlier page do not reach this one.
    registry->ClearParams();
    registry->SetIDText(idText);
    registry->ShowPage(page);
}

// The module's own refusal of a delete reaches the clerk as it is; a row another user holds
// with the lock message.
[[noreturn]] void RethrowDeleteError(const std::exception& e)
{
    // Must be called from inside a catch block: the bare throw below passes on the exception being
    // handled with its own type intact, and with none in flight it would end the program.
    if (IsRowLockConflict(e) || IsLockConflictError(e))
        throw Exception(PRS::MSG_CANNOT_LOCKED.Text());
    throw;
}

} // namespace

// Sets up what the four lists share. The questions and the opening of a page are kept as callables
// rather than fixed calls, so they can be exchanged without touching the button handlers that use
// them. FSource exists from here on but stays unconnected until BindGrid.
TfrmProjectListBase::TfrmProjectListBase(QWidget* owner, const QString& caption, const QStringList& events)
    : TfrmList(owner), FSource(std::make_unique<TDataSource>())
{
    SetCaption(caption);
    SetDefaultCloseAction(caFree);
    FData = new TProjectListData(this, GetIBDatabase(), events);
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    AskYesNo = [](const QString& question) { return MessageDlg(question, TMsgDlgType::mtWarning, mbYesNo) == mrYes; };
    OpenEntry = OpenRegistryPage;
}

// The grid lets go of FSource here because the members are destroyed right after this body, while
// the grid belongs to the base form and lives a little longer.
TfrmProjectListBase::~TfrmProjectListBase()
{
    DBGrid->SetDataSource(nullptr);
}

// The dataset that the grid, Locate and Shown work on. The labour-cost list answers with its
// in-memory table instead, so shared code has to go through Rows() rather than use tblList
// directly.
TDataSet& TfrmProjectListBase::Rows() const
{
    return FData->tblList;
}

// Answers false when there is no rights object, so a missing login refuses the action instead of
// allowing it.
bool TfrmProjectListBase::HasRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

bool TfrmProjectListBase::Locate(const QString& field, const QVariant& value)
{
    return Rows().Locate(field, QVariantList{value}, {});
}

// Collects one column as the user sees it, top to bottom: DisplayText runs the OnGetText handlers,
// so a project number comes with its indent and a flag as its word. A closed or empty dataset
// gives an empty list.
QStringList TfrmProjectListBase::Shown(const QString& field) const
{
    QStringList out;
    TDataSet& ds = Rows();
    if (!ds.Active() || ds.IsEmpty())
        return out;
    // The walk moves the dataset's own cursor, so the record number is kept and set again
    // afterwards; with the controls disabled the grid does not scroll along.
    const int at = ds.RecNo();
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(field)->DisplayText();
    ds.SetRecNo(at);
    ds.EnableControls();
    return out;
}

// Connects the grid to Rows() and makes a title click sort by a new reading. Call it after the
// first Reload, as the FormCreate methods do, so that the grid meets an open dataset.
void TfrmProjectListBase::BindGrid()
{
    FSource->SetDataSet(&Rows());
    DBGrid->SetDataSource(FSource.get());
    // The title click sorts through the list's own reading (the values stay bound).
    DBGrid->SetDataSetOrderIdx(0);
    // The grid's own click handling comes first because it settles the sorted column that
    // ListOrder reads during Reload. A column without an SQL sort expression causes no reading.
    DBGrid->OnTitleClick = [this](TColumn* column) {
        RunGuarded([&] {
            DBGridTitleClick();
            auto* ex = dynamic_cast<TnvExColumn*>(column);
            if (ex && !ex->OrderSQLAsc().isEmpty()) {
                THourGlass wait;
                Reload();
            }
        });
    };
}

// The text goes into the "order by" of the statement as it stands, so it must use the aliases of
// that query. The fallback applies while no column is sorted.
QString TfrmProjectListBase::ListOrder(const QString& fallback) const
{
    const QString order = DBGrid->CurrentOrderExpression();
    return order.isEmpty() ? fallback : order;
}

// Last step of the TakeFilter methods. The FLoading test repeats theirs, so a direct call during
// set-up does not read either.
void TfrmProjectListBase::FilterChanged()
{
    if (FLoading)
        return;
    THourGlass wait;
    Reload();
}

// Draws the cells of certain rows a second time in bold. The callback gets no row: it reads the
// dataset's current record, which the grid places on the row being drawn.
void TfrmProjectListBase::BoldRows(std::function<bool()> bold)
{
    DBGrid->OnDrawColumnCell = [bold = std::move(bold)](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (!column || !column->Field() || !bold())
            return;
        TGridCanvas& canvas = grid->Canvas();
        canvas.Font.setBold(true);
        // The normal text is already in the cell, so it is painted over first; otherwise the bold
        // text would lie on top of the thinner one and look smeared.
        canvas.FillRect(rect);
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, column->Field()->DisplayText());
    };
}

// Opens the current row's record on the named page. An id of 0 or less means that no record stands
// there, as on an empty list or a heading row; then newOnEmpty decides between starting a new
// record and doing nothing.
void TfrmProjectListBase::EditEntry(const QString& page, bool newOnEmpty, const QString& idField)
{
    const int id = CurrentInt(idField);
    if (id <= 0) {
        if (newOnEmpty)
            btnNewClick();
        return;
    }
    // The qualified name calls the base version on purpose. A plain btnEditClick() would reach the
    // form's own override, which calls EditEntry again, without end.
    TfrmList::btnEditClick();
    OpenEntry(page, QString::number(id));
}

// Common course of a delete: find the row, check the right, ask, remove, read again. The remove
// callback does the work and reports a refusal by throwing. The list is read again after a failure
// too, because the row may have been changed or deleted by someone else in the meantime.
void TfrmProjectListBase::DeleteEntry(const char* right, const QString& numberField,
                                      const std::function<void(int id, const QString& number)>& remove, const QString& idField)
{
    const int id = CurrentInt(idField);
    if (id <= 0)
        return;
    if (!HasRight(right))
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text());
    // Read before the question and the removal, since the callbacks need the number for their
    // messages while the row is still current.
    const QString number = CurrentText(numberField);
    // No result is tested here, so only an exception can stop the delete at this point.
    AskDelete(number);
    // The position is noted while the row still exists; the reading that follows closes the
    // dataset and loses it.
    Bookmarks()->KeepCurrent();
    try {
        remove(id, number);
    } catch (const std::exception& e) {
        // The original exception stays in flight during this reading, so RethrowDeleteError can
        // still pass it on. If the reading itself throws, that newer error is the one the user
        // sees.
        Reload();
        RethrowDeleteError(e);
    }
    Reload();
}

void TfrmProjectListBase::btnRefreshClick()
{
    popRefreshClick();
}

void TfrmProjectListBase::popRefreshClick()
{
    TfrmList::popRefreshClick();
    THourGlass wait;
    // The choices are refilled before the rows are read, so the reading uses the filter as the
    // refill leaves it.
    FillChoices();
    Reload();
}

// ------------------------------------------------------------------ projects

namespace {

// After field, title and width come the ascending and descending sort texts for the list query,
// then the same pair for the report. The first pair uses the aliases of ProjectSelect (p, c, y),
// the second full table names, so a changed alias in the query must be changed here too. The type
// column has no report sort, hence its null pointers.
const TListColumn ProjectColumns[] = {
    {"STRPROJECTNO", "Project No", 110, "p.ProjectNo", "p.ProjectNo desc", "PROJECT.ProjectNo", "PROJECT.ProjectNo desc", "Project No",
     "ProjectNo1"},
    {"STRPROJECTNAME", "Project Name", 200, "p.ProjectName", "p.ProjectName desc", "PROJECT.ProjectName", "PROJECT.ProjectName desc",
     "Project Name", "ProjectName1"},
    {"DESCRIPTION", " Description ", 180, "p.Description", "p.Description desc", "PROJECT.Description", "PROJECT.Description desc",
     "Description", "Description1"},
    {"STYPEOFPROJECT", "Type", 140, "p.TypeOfProject", "p.TypeOfProject desc", nullptr, nullptr, "Type", "ype1"},
    {"MANAGERNAME", "Manager Name", 130, "p.ManagerName", "p.ManagerName desc", "PROJECT.ManagerName", "PROJECT.ManagerName desc",
     "Manager Name", "ManagerName1"},
    {"PERSONNO", "Person No", 90, "c.PersonNo", "c.PersonNo desc", "PROJECT_LINKEDCUSTOMER.PersonNo", "PROJECT_LINKEDCUSTOMER.PersonNo desc",
     "Person No", "PersonNo1"},
    {"NAME", " Name ", 160, "c.Name", "c.Name desc", "PROJECT_LINKEDCUSTOMER.Name", "PROJECT_LINKEDCUSTOMER.Name desc", "Name", "Name1"},
    {"CURRENCYNAME", "Currency", 70, "y.CurrencyName", "y.CurrencyName desc", "PROJECT_LINKEDCUSTOMER_CURRENCYID.CurrencyName",
     "PROJECT_LINKEDCUSTOMER_CURRENCYID.CurrencyName desc", "Currency", "Currency1"},
    {"BFINISHED", "Finished", 70, "p.Finished", "p.Finished desc", "PROJECT.Finished", "PROJECT.Finished desc", "Finished", "Finished1"},
    {"CONTACTNAME", "Contact Name", 120, "p.ContactName", "p.ContactName desc", "PROJECT.ContactName", "PROJECT.ContactName desc", nullptr,
     nullptr},
};

// Both %1 (condition) and %2 (sort order) are filled by Reload. StrProjectNo and StrProjectName
// repeat the number and name so that the shown copies can be indented while PROJECTNO and
// PROJECTNAME stay plain for finding and messages. Type and finished flag are cast to text, with
// null as '0', so that words can be shown for them. FirstParent is null unless some project names
// this one as its master; "first 1" keeps that subquery to one row when there are several.
const QString ProjectSelect = QStringLiteral(
    "select p.ProjectID, p.ProjectNo, p.ProjectName, p.TypeOfProject, p.Finished, p.Suspended, p.Description, p.ManagerName, "
    "p.ContactName, p.LinkedCustomer, coalesce(p.IndentLevel, 0) IndentLevel, p.ProjectNo StrProjectNo, p.ProjectName StrProjectName, "
    "cast(coalesce(p.TypeOfProject, 0) as varchar(6)) sTypeOfProject, cast(coalesce(p.Finished, 0) as varchar(6)) bFinished, c.PersonNo, c.Name, y.CurrencyName, m.ProjectNo MasterNo, "
    "i.ProjectNo_Indent, (select first 1 s.ProjectID from Project s where s.SubProjectID = p.ProjectID) FirstParent\n"
    "from Project p\n"
    "left outer join PersonData c on p.LinkedCustomer = c.ID\n"
    "left outer join Currency y on c.CurrencyID = y.CurrencyID\n"
    "left outer join Project m on p.SubProjectID = m.ProjectID\n"
    "left outer join Project_Indent(p.ProjectID) i on p.ProjectID = i.ProjectID\n"
    "where %1\n"
    "order by %2");

// Two blanks per level before the text of an indented column.
void IndentByLevel(TDataSet& ds, const char* field)
{
    // A dataset without the column is left alone. The handler keeps a reference to ds, so the
    // dataset must outlive the field it is attached to.
    if (TField* f = ds.FindField(QLatin1String(field)))
        f->OnGetText = [&ds](TField* sender, QString& text, bool) {
            TField* level = ds.FindField(QStringLiteral("INDENTLEVEL"));
            // A null level counts as 0 and odd values are held within 0 to 50, so the indent lies
            // between 0 and 100 blanks; a negative count would make no sense as a length. Level 3
            // gives 6 blanks.
            const int n = level && !level->IsNull() ? std::clamp(level->AsInteger(), 0, 50) : 0;
            // AsString reads the raw value. DisplayText would call this same handler again and
            // recurse.
            text = QString(2 * n, QLatin1Char(' ')) + sender->AsString();
        };
}

} // namespace

// Builds the filter panel, the menu of the New button, the extra buttons and their popup entries.
// The rows are read later, in FormCreate. The filter signals are connected after the boxes got
// their start values, so setting those does not run TakeFilter.
TfrmProjects::TfrmProjects(QWidget* owner)
    : TfrmProjectListBase(owner, QStringLiteral("Projects"),
                          {QStringLiteral("GL_ACCOUNT"), QStringLiteral("ITEM"), QStringLiteral("ITEMNOCHANGE"),
                           QStringLiteral("PERSON_DATA"), QStringLiteral("PROJECTDATA")})
{
    setObjectName(QStringLiteral("frmProjects"));
    SetTabImageIndex(14);
    SetListColumns(ProjectColumns);
    AddFilterLabel("lblStatus", QStringLiteral("Status"));
    cbActive = AddFilterCheck("cbActive", QStringLiteral("&Active"), Filter.ShowActive());
    cbFinished = AddFilterCheck("cbFinished", QStringLiteral("&Finished"), Filter.ShowFinished());
    cbSuspended = AddFilterCheck("cbSuspended", QStringLiteral("&Suspended"), Filter.ShowSuspended());
    cboCustomer = AddFilterCombo("cboCustomer", "lblCustomer", QStringLiteral("C&ustomer"));
    AddFilterLabel("lblTypeOfProject", QStringLiteral("Type of Project"));
    chkCostCenter = AddFilterCheck("chkCostCenter", QStringLiteral("&General"), Filter.ShowGeneral());
    chkContractor = AddFilterCheck("chkContractor", QStringLiteral("Con&tractor"), Filter.ShowContractor());
    FinishFilterPanel();
    FilterPanel->setMinimumSize(std::max(FilterPanel->minimumWidth(), 100), std::max(FilterPanel->minimumHeight(), 120));
    for (QCheckBox* b : {cbActive, cbFinished, cbSuspended, chkCostCenter, chkContractor})
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { TakeFilter(); }); });
    connect(cboCustomer, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { TakeFilter(); }); });

    // New offers the two kinds; the one last chosen is what the button makes.
    PopupNew = new QMenu(this);
    PopupNew->setObjectName(QStringLiteral("PopupNew"));
    // An action group is exclusive by default, so checking one kind unchecks the other;
    // btnNewClick relies on this and looks at one of the two only.
    auto* kinds = new QActionGroup(PopupNew);
    mnuCostCenter = PopupNew->addAction(QStringLiteral("General"));
    mnuCostCenter->setObjectName(QStringLiteral("mnuCostCenter"));
    mnuContractor = PopupNew->addAction(QStringLiteral("Contractor"));
    mnuContractor->setObjectName(QStringLiteral("mnuContractor"));
    for (QAction* a : {mnuCostCenter, mnuContractor}) {
        a->setCheckable(true);
        kinds->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            RunGuarded([&] {
                a->setChecked(true);
                btnNewClick();
            });
        });
    }
    // Contractor is the kind made until the user picks another. Setting the check emits toggled
    // but not triggered, so no entry page opens here.
    mnuContractor->setChecked(true);
    btnNew->setMenu(PopupNew);
    btnNew->setPopupMode(QToolButton::MenuButtonPopup);

    btnReserved1->setObjectName(QStringLiteral("btnReserved1"));
    btnReserved1->setText(QStringLiteral("Bill(s)"));
    btnReserved1->setToolTip(QStringLiteral("Bill(s)"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    btnReserved1->setVisible(true);
    btnReserved2->setText(QStringLiteral("In Used(s)"));
    btnReserved2->setToolTip(QStringLiteral("In Used(s)"));
    btnReserved2->setIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogListView));
    btnReserved2->setVisible(true);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    connect(btnReserved2, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved2Click(); }); });
    ImportFromFile = ToolBar->addAction(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton),
                                        QStringLiteral("Import From File"));
    ImportFromFile->setObjectName(QStringLiteral("ToolButton1"));
    connect(ImportFromFile, &QAction::triggered, this, [this] { RunGuarded([this] { ToolButton1Click(); }); });
    // The button is created by the toolbar for the action, so it has to be asked for; the cast
    // gives null if the toolbar holds another kind of widget, and then the default look remains.
    if (auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(ImportFromFile))) {
        button->setObjectName(QStringLiteral("btnImport"));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    Bills1 = new QAction(QStringLiteral("Bill(s)"), this);
    Bills1->setObjectName(QStringLiteral("Bills1"));
    InUseds1 = new QAction(QStringLiteral("In Used(s)"), this);
    InUseds1->setObjectName(QStringLiteral("InUseds1"));
    // Both entries go in front of popColor one after the other, which leaves them in the order
    // Bill(s), In Used(s). They run the same handlers as the two toolbar buttons.
    PopupMenu->insertAction(popColor, Bills1);
    PopupMenu->insertAction(popColor, InUseds1);
    connect(Bills1, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    connect(InUseds1, &QAction::triggered, this, [this] { RunGuarded([this] { btnReserved2Click(); }); });
}

// Order matters here. The customers are filled first, because that can reset the stored customer
// the first reading uses; the first Reload creates the fields the display handlers hang on; then
// the grid is bound. The second Reload takes the grid's sort order and the caption set in between.
void TfrmProjects::FormCreate(QObject* sender)
{
    FLoading = true;
    FillCustomers();
    FLoading = false;
    AddListColumns();
    TDataSet& ds = FData->tblList;
    Reload();
    IndentByLevel(ds, "STRPROJECTNO");
    IndentByLevel(ds, "STRPROJECTNAME");
    // The query turns null into '0', so a project without the flag shows No; a value other than
    // '0' shows Yes.
    if (TField* f = ds.FindField(QStringLiteral("BFINISHED")))
        f->OnGetText = [](TField* sender, QString& text, bool) {
            text = sender->AsString().trimmed() != QLatin1String("0") ? PRS::STR_YES.Text() : PRS::S_NO.Text();
        };
    // Just '1' is a contractor project. A missing kind arrives as '0' and shows as general, the
    // same reading btnEditClick uses.
    if (TField* f = ds.FindField(QStringLiteral("STYPEOFPROJECT")))
        f->OnGetText = [](TField* sender, QString& text, bool) {
            text = sender->AsString().trimmed() == QLatin1String("1") ? PLT::CONTRACTOR_PROJECT.Text() : PLT::GENERAL_PROJECT.Text();
        };
    BindGrid();
    // Masters with sub-projects print bold.
    BoldRows([this] {
        TField* f = FData->tblList.FindField(QStringLiteral("FIRSTPARENT"));
        return f && !f->IsNull();
    });
    TfrmList::FormCreate(sender);
    // Reload leaves the caption alone while this text is empty, so the first reading above keeps
    // the plain title and the last one adds the filter mark.
    FBaseCaption = PLT::PROJECTS_CAPTION.Text();
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("PROJECTID"));
    // Finding works on the plain PROJECTNO and PROJECTNAME, not on the indented copies in the
    // grid, so typed text matches from the first character.
    SetFindColumns(QStringLiteral("PROJECTNO"), QStringLiteral("PROJECTNAME"), PLT::FIND_PROJECT_NO_HINT.Text(),
                   PLT::FIND_PROJECT_NAME_HINT.Text());
    // The contact name starts hidden but remains a column of the grid, so its width and sort texts
    // from ProjectColumns stay in place.
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String("CONTACTNAME"))
            DBGrid->Columns().Items(i)->SetVisible(false);
    resize(std::max(width(), 960), std::max(height(), 600));
    Reload();
}

void TfrmProjects::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(PLT::FIND_PROJECT_NO.Text(), PLT::FIND_PROJECT_NAME.Text());
    FitToTitles();
    SetFilterVisible(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Sorts by the column being searched before the base form handles the key, so that matches stand
// together. Enter, line feed, backspace and a null character add no text to search for and leave
// the order as it is. When the column is already sorted nothing is read again, which keeps typing
// quick. The find boxes pass the indented column names, since those are the ones the grid holds.
void TfrmProjects::SortForFind(const char* column, QChar key)
{
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n') || key == QChar(8) || key.isNull())
        return;
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String(column)) {
            if (DBGrid->SortedColumn() != i) {
                DBGrid->SetTagSort(0);
                SortByField(QLatin1String(column));
            }
            return;
        }
}

void TfrmProjects::edtFindCodeKeyPress(QChar& key)
{
    SortForFind("STRPROJECTNO", key);
    TfrmList::edtFindCodeKeyPress(key);
}

void TfrmProjects::edtFindDescKeyPress(QChar& key)
{
    SortForFind("STRPROJECTNAME", key);
    TfrmList::edtFindDescKeyPress(key);
}

// Refills the customer box and keeps the chosen customer if he is still there. The read runs in a
// transaction of its own, so it neither ends nor depends on the one that holds the list's rows
// open.
void TfrmProjects::FillCustomers()
{
    // clear, addItem and setCurrentIndex would each be able to emit currentIndexChanged and so
    // start TakeFilter with a half-filled box.
    const QSignalBlocker blocker(cboCustomer);
    cboCustomer->clear();
    // The value -1 on the first entry equals the "no customer" value of the filter, so the lookup
    // below finds index 0 for an unfiltered list.
    cboCustomer->addItem(PRS::STR_ALL_FOR_CBO.Text(), -1);
    TIBSQL q;
    q.SetDatabase(FData->Database());
    TIBTransaction t;
    t.SetDefaultDatabase(FData->Database());
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
    t.StartTransaction();
    q.SetTransaction(&t);
    // The customers a project may name: every customer (the list shows the projects of one).
    ExecSQLValues(q, QStringLiteral("select ID, NAME from PERSONDATA where PERSONTYPE = 0 order by NAME"));
    for (; !q.Eof(); q.Next())
        cboCustomer->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
    const int at = cboCustomer->findData(Filter.CustomerID());
    // The stored customer has disappeared: with 42 stored and no such entry, findData gives -1,
    // the filter goes back to -1 with no name, and index 0 is selected. Otherwise the condition
    // would keep asking for a customer the box no longer shows.
    if (at < 0) {
        Filter.SetCustomerID(-1);
        Filter.SetCustomerName(QString());
    }
    cboCustomer->setCurrentIndex(std::max(0, at));
}

QString TfrmProjects::Condition() const
{
    return Filter.GetWhereText();
}

// Reads the projects for the current filter and marks the caption when the filter narrows the
// list. The fallback order uses the two sort keys delivered by Project_Indent.
void TfrmProjects::Reload()
{
    const int customer = Filter.CustomerID();
    // The two-argument arg() fills both places in one pass, so a percent sign inside the condition
    // is not taken for a place holder. The customer id is bound as a parameter, and this test has
    // to agree with the condition text: a parameter bound but not named there, or named but not
    // bound, would not work.
    FData->Open(ProjectSelect.arg(Condition(), ListOrder(QStringLiteral("i.ParentProjectNo, i.ProjectNo_Indent"))), [customer](TIBDataSet& ds) {
        if (customer > 0)
            ds.ParamByName(QLatin1String(TFilterProject::CustomerParam)).SetAsInteger(customer);
    });
    if (!FBaseCaption.isEmpty()) {
        const bool filtered = Filter.Restricts();
        SetCaption(filtered ? FBaseCaption + QLatin1Char(' ') + PLT::FILTERED.Text() : FBaseCaption);
    }
}

// Copies the controls into Filter, but compares first, so a signal that changes nothing costs no
// reading. FLoading covers the time in which FormCreate fills the controls.
void TfrmProjects::TakeFilter()
{
    if (FLoading)
        return;
    // Index 0 is the entry for all customers and -1 an empty selection; both count as no customer.
    const int customer = cboCustomer->currentIndex() <= 0 ? -1 : cboCustomer->currentData().toInt();
    const bool changed = Filter.ShowActive() != cbActive->isChecked() || Filter.ShowFinished() != cbFinished->isChecked() ||
                         Filter.ShowSuspended() != cbSuspended->isChecked() || Filter.ShowGeneral() != chkCostCenter->isChecked() ||
                         Filter.ShowContractor() != chkContractor->isChecked() || customer != Filter.CustomerID();
    if (!changed)
        return;
    Filter.SetShowActive(cbActive->isChecked());
    Filter.SetShowFinished(cbFinished->isChecked());
    Filter.SetShowSuspended(cbSuspended->isChecked());
    Filter.SetShowGeneral(chkCostCenter->isChecked());
    Filter.SetShowContractor(chkContractor->isChecked());
    Filter.SetCustomerID(customer);
    Filter.SetCustomerName(customer < 0 ? QString() : cboCustomer->currentText());
    FilterChanged();
}

// Translates the filter into lines for the report. A line has the form FIELD#=#value, or FIELD##
// followed by a whole condition when a plain comparison is not enough. No line means no
// restriction.
QStringList TfrmProjects::ReportFilters() const
{
    QStringList lines;
    // The three boxes become one number: Active 4, Finished 2, Suspended 1. Active and Finished
    // without Suspended give 4 + 2 = 6, and that case just excludes suspended projects. With the
    // three set the sum is 7 and nothing is added.
    const int state = (Filter.ShowActive() ? 4 : 0) | (Filter.ShowFinished() ? 2 : 0) | (Filter.ShowSuspended() ? 1 : 0);
    switch (state) {
    case 7: break;
    case 6: lines << QStringLiteral("PROJECT.SUSPENDED#=#0"); break;
    case 5: lines << QStringLiteral("PROJECT.FINISHED#=#0"); break;
    case 4: lines << QStringLiteral("PROJECT.FINISHED#=#0") << QStringLiteral("PROJECT.SUSPENDED#=#0"); break;
    case 3: lines << QStringLiteral("PROJECT.FINISHED#=#1") << QStringLiteral("PROJECT.SUSPENDED#=#1"); break;
    case 2: lines << QStringLiteral("PROJECT.FINISHED#=#1"); break;
    case 1: lines << QStringLiteral("PROJECT.SUSPENDED#=#1"); break;
    // No box is ticked, so nothing should print; the flag is compared with -1, a value that
    // neither 0 nor 1 can match.
    default: lines << QStringLiteral("PROJECT.FINISHED#=#-1"); break;
    }
    // The report filters by the customer's name where the list uses the id, which is why
    // TakeFilter stores both. The name goes through QuotedFilterText because it is free text.
    if (Filter.CustomerID() >= 0)
        lines << QStringLiteral("PROJECT_LINKEDCUSTOMER.NAME#=#") + QuotedFilterText(Filter.CustomerName());
    if (!(Filter.ShowGeneral() && Filter.ShowContractor()))
        // A project saved without a kind prints with the general ones, as the list shows it.
        lines << (Filter.ShowGeneral() ? QStringLiteral("PROJECT.TYPEOFPROJECT##coalesce(PROJECT.TYPEOFPROJECT, 0) = 0")
                          : Filter.ShowContractor() ? QStringLiteral("PROJECT.TYPEOFPROJECT#=#1") : QStringLiteral("PROJECT.TYPEOFPROJECT#=#-1"));
    return lines;
}

// The page follows the checked kind in the New menu. The empty id text stands for a new project.
void TfrmProjects::btnNewClick()
{
    OpenEntry(mnuCostCenter->isChecked() ? QStringLiteral("TShowPage_SimpleProject") : QStringLiteral("TShowPage_ContractorProject"),
              QString());
}

void TfrmProjects::btnEditClick()
{
    // A project saved without a kind is a general one.
    EditEntry(CurrentInt(QStringLiteral("TYPEOFPROJECT")) == 1 ? QStringLiteral("TShowPage_ContractorProject")
                                                               : QStringLiteral("TShowPage_SimpleProject"),
              true, QStringLiteral("PROJECTID"));
}

// Deletes the current project through its own module and words the refusal for a project that is
// still referred to.
void TfrmProjects::btnDeleteClick()
{
    // Read while the row is current, before the question is asked; a negative value, for want of a
    // kind, becomes 0, the general one.
    const int kind = std::max(0, CurrentInt(QStringLiteral("TYPEOFPROJECT")));
    DeleteEntry("PROJD", QStringLiteral("PROJECTNO"), [this, kind](int id, const QString& number) {
        try {
            // The project's module refuses what its rules keep (a master of sub-projects,
            // postings, documents) and deletes the project with its own rows, or nothing.
            TdmContractorProject module(nullptr, FData->Database(), nullptr, id, GetCurrentUserID(), kind);
            // Has to come before SetupDataSets. The module lives just for this one delete, so it
            // has no use for notices of other users' changes.
            module.SetRegisterEvents(false);
            module.SetupDataSets();
            module.DeleteProject(true);
        } catch (const EDatabaseError& e) {
            // A row of another table that still names the project; a held row and any other
            // failure as they are.
            if (!IsRowLockConflict(e) && !IsLockConflictError(e) && IsForeignKeyViolation(e))
                throw Exception(Format(PLT::CANNOT_DELETE.Text(), {PLT::PROJECT_NO.Text() + QLatin1Char(' ') + number}) +
                                QLatin1Char('\r') + PLT::USED_IN_TRANSACTIONS.Text());
            throw;
        }
    }, QStringLiteral("PROJECTID"));
}

void TfrmProjects::btnPrintClick()
{
    PreviewListReport(QStringLiteral("TNvxReportProjectlist"), ReportFilters());
}

// Lists the invoices (kind 3) or the material usages (another kind) of the current project in the
// shared history form. Both statements name their columns ARRefundID, INVOICEDATE, INVOICENO and
// InvoiceAmount so that one form can show either; usages have no amount and deliver a 0 of the
// same type. The question mark is filled with the project id.
void TfrmProjects::ShowHistory(int kind)
{
    const int id = CurrentInt(QStringLiteral("PROJECTID"));
    if (id < 0)
        return;
    THourGlass wait;
    const QString sql =
        kind == 3 ? QStringLiteral("SELECT A.ARInvoiceId ARRefundID, A.INVOICEDATE, A.INVOICENO, A.InvoiceAmount FROM ARInv a where "
                                   "a.ProjectId = ? order by a.InvoiceDate, a.ProjectPmtSeq")
                  : QStringLiteral("SELECT A.Id ARRefundID, A.UsedDate INVOICEDATE, A.UsedNo INVOICENO, cast(0 as numeric(18,4)) "
                                   "InvoiceAmount FROM MatInUsed a where a.ProjectId = ? order by a.UsedDate");
    TfrmSICMHistory::ShowHistory(kind, CurrentText(QStringLiteral("PROJECTNO")), GetCurrentUserID(), FData->Database(),
                                 FData->Transaction(), sql, {id});
}

void TfrmProjects::btnReserved1Click()
{
    ShowHistory(3);
}

void TfrmProjects::btnReserved2Click()
{
    ShowHistory(4);
}

// Starts the import wizard for projects. The create right is asked for here because importing
// makes new projects.
void TfrmProjects::ToolButton1Click()
{
    if (!HasRight("PROJC"))
        throw Exception(PRS::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // Clearing comes first; after the next assignment it would wipe the value the wizard needs.
    registry->ClearParams();
    // The project entity of the import wizard.
    registry->Params().Int1 = 8;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// ------------------------------------------------------------------ labour-cost adjustments

namespace {

// The list query reads a single table without an alias, so the sort texts here are bare column
// names; the report pair still carries the table name.
const TListColumn StdCostColumns[] = {
    {"STANDARDNO", "Adjustment No", 110, "StandardNo", "StandardNo desc", "PROJECTSTANDARDCOST.StandardNo",
     "PROJECTSTANDARDCOST.StandardNo desc", "Adjustment No", "AdjustmentNo1"},
    {"STANDARDDATE", "Adjustment Date", 100, "StandardDate", "StandardDate desc", "PROJECTSTANDARDCOST.StandardDate",
     "PROJECTSTANDARDCOST.StandardDate desc", "Adjustment Date", "AdjustmentDate1"},
    {"EFFECTIVEDATE", "Effective Date", 100, "EffectiveDate", "EffectiveDate desc", "PROJECTSTANDARDCOST.EffectiveDate",
     "PROJECTSTANDARDCOST.EffectiveDate desc", "Effective Date", "EffectiveDate1"},
    {"DESCRIPTION", " Description ", 260, "Description", "Description desc", "PROJECTSTANDARDCOST.Description",
     "PROJECTSTANDARDCOST.Description desc", "Description", "Description1"},
};

} // namespace

// Builds two independent date filters, each a check box with its own panel, two labels and two
// date edits. The object names passed here are used again by ShowDateEdits to find the panels, so
// both places must agree.
TfrmProjectStdCosts::TfrmProjectStdCosts(QWidget* owner)
    : TfrmProjectListBase(owner, QStringLiteral("Labour Cost Adjustments"), {QStringLiteral("PROJECT_STANDARDCOST")})
{
    setObjectName(QStringLiteral("frmProjectStdCosts"));
    SetListColumns(StdCostColumns);
    const TDateFilter byDate = AddDateFilter(QStringLiteral("by Da&te"), Filter.UseDate,
                                             {"chkDate", "pnlDate", "Label3", "edtStartDate", "Label4", "edtEndDate"},
                                             QStringLiteral("From"), QStringLiteral("To"));
    chkDate = byDate.Check;
    edtStartDate = byDate.From;
    edtEndDate = byDate.To;
    Label3 = byDate.FromLabel;
    Label4 = byDate.ToLabel;
    const TDateFilter byEffective = AddDateFilter(QStringLiteral("by E&ffective Date"), Filter.UseEffectiveDate,
                                                  {"cbEffDate", "pnlEffDate", "Label1", "edtStartEffDate", "Label2", "edtToEffDate"},
                                                  QStringLiteral("From"), QStringLiteral("To"));
    cbEffDate = byEffective.Check;
    edtStartEffDate = byEffective.From;
    edtToEffDate = byEffective.To;
    Label1 = byEffective.FromLabel;
    Label2 = byEffective.ToLabel;
    FinishFilterPanel();
    btnReserved1->setVisible(false);
    btnReserved2->setVisible(false);
    for (QCheckBox* b : {chkDate, cbEffDate})
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { TakeFilter(); }); });
    // editingFinished comes when the user leaves the box or presses Enter, so a half-typed date
    // neither reads the list nor gets replaced while typing.
    for (TDateEdit* e : {edtStartDate, edtEndDate, edtStartEffDate, edtToEffDate})
        connect(e, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { TakeFilter(); }); });
}

// Puts the stored filter into the controls, reads, binds the grid and reads again in the chosen
// order.
void TfrmProjectStdCosts::FormCreate(QObject* sender)
{
    // Ticking the boxes below sends toggled. Without the flag TakeFilter would run while the date
    // edits are still to be filled and would work with their unfinished content.
    FLoading = true;
    chkDate->setChecked(Filter.UseDate);
    cbEffDate->setChecked(Filter.UseEffectiveDate);
    edtStartDate->SetDate(Filter.StartDate);
    edtEndDate->SetDate(Filter.EndDate);
    edtStartEffDate->SetDate(Filter.StartEffDate);
    edtToEffDate->SetDate(Filter.EndEffDate);
    // Called directly, because TakeFilter returns early during loading and so did not update what
    // is visible.
    ShowDateEdits();
    FLoading = false;
    AddListColumns();
    Reload();
    BindGrid();
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QString(), QString(), QString(), QString());
    resize(std::max(width(), 900), std::max(height(), 560));
    // Sorting by the first column takes effect with the Reload that follows, which asks the grid
    // for its order.
    DBGrid->SetSortedColumn(0);
    Reload();
}

void TfrmProjectStdCosts::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FitToTitles();
    SetFilterVisible(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Shows the date edits of a filter just while its box is ticked. Labels and edits are different
// classes, so the list type is spelled out; the compiler could not deduce a common pointer type.
void TfrmProjectStdCosts::ShowDateEdits()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Label4, edtStartDate, edtEndDate})
        w->setVisible(chkDate->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, edtStartEffDate, edtToEffDate})
        w->setVisible(cbEffDate->isChecked());
    // The panel is looked up by its object name. If the name is not found, nothing happens here
    // and the panel keeps its state.
    if (QWidget* p = findChild<QWidget*>(QStringLiteral("pnlDate")))
        p->setVisible(chkDate->isChecked());
    if (QWidget* p = findChild<QWidget*>(QStringLiteral("pnlEffDate")))
        p->setVisible(cbEffDate->isChecked());
}

// Takes over the two boxes and four dates. The changed flag gathers the outcome of the six
// comparisons, so several differences lead to one reading and none to no reading at all.
void TfrmProjectStdCosts::TakeFilter()
{
    if (FLoading)
        return;
    ShowDateEdits();
    bool changed = false;
    const auto take = [&](TDateEdit* edit, TDateTime& stored) {
        if (edit->IsEmpty() || !edit->IsValidDate()) {
            // A date the clerk left unreadable shows the stored one again.
            const QSignalBlocker blocker(edit);
            // The stored date stays as it is, so an unreadable entry cannot empty the filter.
            // Signals are blocked while the box is set back, so that this does not start the
            // method anew.
            edit->SetDate(stored);
            return;
        }
        if (edit->Date() != stored) {
            stored = edit->Date();
            changed = true;
        }
    };
    if (chkDate->isChecked() != Filter.UseDate) {
        Filter.UseDate = chkDate->isChecked();
        changed = true;
    }
    if (cbEffDate->isChecked() != Filter.UseEffectiveDate) {
        Filter.UseEffectiveDate = cbEffDate->isChecked();
        changed = true;
    }
    // The lambda takes the stored date by reference and writes into Filter itself, which is why
    // the four calls have no result.
    take(edtStartDate, Filter.StartDate);
    take(edtEndDate, Filter.EndDate);
    take(edtStartEffDate, Filter.StartEffDate);
    take(edtToEffDate, Filter.EndEffDate);
    if (changed)
        FilterChanged();
}

// Builds the condition from zero, one or two date ranges. "between" includes both ends, so a range
// from the 1st to the 31st contains both days, and a start later than the end finds nothing.
void TfrmProjectStdCosts::Reload()
{
    QStringList where;
    if (Filter.UseDate)
        where << QStringLiteral("StandardDate between :DATEFROM and :DATETO");
    if (Filter.UseEffectiveDate)
        where << QStringLiteral("EffectiveDate between :EFFFROM and :EFFTO");
    // With no filter the condition becomes 1=1, so the word "where" in the fixed text still has
    // something after it. Two ranges are joined with "and".
    const QString sql = QStringLiteral("select * from ProjectStandardCost\nwhere %1\norder by %2")
                            .arg(where.isEmpty() ? QStringLiteral("1=1") : where.join(QStringLiteral(" and ")),
                                 ListOrder(QStringLiteral("StandardNo")));
    FData->Open(sql, [this](TIBDataSet& ds) {
        // These two tests must match the ones above that add the clauses, as the parameters exist
        // in the statement just when their clause does.
        if (Filter.UseDate) {
            ds.ParamByName(QStringLiteral("DATEFROM")).SetAsDate(Filter.StartDate);
            ds.ParamByName(QStringLiteral("DATETO")).SetAsDate(Filter.EndDate);
        }
        if (Filter.UseEffectiveDate) {
            ds.ParamByName(QStringLiteral("EFFFROM")).SetAsDate(Filter.StartEffDate);
            ds.ParamByName(QStringLiteral("EFFTO")).SetAsDate(Filter.EndEffDate);
        }
    });
    SetCaption(PRS::Str_LabourCostAdjustment.Text() + (Filter.UseDate || Filter.UseEffectiveDate ? QLatin1Char(' ') + PRS::STR_SFiltered.Text() : QString()));
}

// A range is not a plain comparison, so the whole condition follows the ## sign. The dates stand
// in it as quoted text, whereas the list binds them as parameters.
QStringList TfrmProjectStdCosts::ReportFilters() const
{
    QStringList lines;
    if (Filter.UseDate)
        lines << Format(QStringLiteral("PROJECTSTANDARDCOST.STANDARDDATE##PROJECTSTANDARDCOST.STANDARDDATE BETWEEN '%s' AND '%s'"),
                        {DateToMDYStr(Filter.StartDate), DateToMDYStr(Filter.EndDate)});
    if (Filter.UseEffectiveDate)
        lines << Format(QStringLiteral("PROJECTSTANDARDCOST.EFFECTIVEDATE##PROJECTSTANDARDCOST.EFFECTIVEDATE BETWEEN '%s' AND '%s'"),
                        {DateToMDYStr(Filter.StartEffDate), DateToMDYStr(Filter.EndEffDate)});
    return lines;
}

void TfrmProjectStdCosts::btnNewClick()
{
    // The id text "-1" asks for a new record, in contrast to the projects list, which passes an
    // empty text.
    OpenEntry(QStringLiteral("TShowPage_ProjectStdCost"), QStringLiteral("-1"));
}

void TfrmProjectStdCosts::btnEditClick()
{
    EditEntry(QStringLiteral("TShowPage_ProjectStdCost"));
}

void TfrmProjectStdCosts::btnDeleteClick()
{
    DeleteEntry("PROJSTDCOSTD", QStringLiteral("STANDARDNO"), [this](int id, const QString&) {
        // Made for this single delete and gone with the callback. Event registration is switched
        // off before the module connects.
        TdmProjectStdCost module(nullptr, FData->Database(), nullptr, id, GetCurrentUserID(), false);
        module.SetRegisterEvents(false);
        module.ConnectDatabase();
        module.DeleteStdCost(true);
    });
}

void TfrmProjectStdCosts::btnPrintClick()
{
    PreviewListReport(QStringLiteral("TNvxReportProjectStdCostList"), ReportFilters());
}

// ------------------------------------------------------------------ labour costs

namespace {

// STRTYPE and STRSTATUS are texts made in Reload and unknown to the database, so these columns
// sort on the underlying p.CostType and p.Suspended.
const TListColumn CostColumns[] = {
    {"PROJECTCOSTNO", "Cost No", 120, "p.ProjectCostNo", "p.ProjectCostNo desc", "PROJECTCOST.PROJECTCOSTNO", "PROJECTCOST.PROJECTCOSTNO Desc",
     "Cost No", "CostNo1"},
    {"DESCRIPTION", " Description ", 260, "p.Description", "p.Description desc", "PROJECTCOST.DESCRIPTION", "PROJECTCOST.DESCRIPTION Desc",
     "Description", "Description1"},
    {"STRTYPE", "Cost Type", 110, "p.CostType", "p.CostType desc", "PROJECTCOST.COSTTYPE", "PROJECTCOST.COSTTYPE Desc", "Cost Type",
     "CostType1"},
    {"STRSTATUS", "Status", 90, "p.Suspended", "p.Suspended desc", "PROJECTCOST.SUSPENDED", "PROJECTCOST.SUSPENDED Desc", "Status",
     "Status1"},
};

} // namespace

// Besides the filter controls this sets up FList, the in-memory table the grid really shows. It
// has to be separate from the query because account headings are added between the items. The
// fields are defined here and the table is opened in FormCreate.
TfrmProjectCosts::TfrmProjectCosts(QWidget* owner)
    : TfrmProjectListBase(owner, QStringLiteral("Labour Costs"), {QStringLiteral("GL_ACCOUNT"), QStringLiteral("PROJECT_COST")}),
      FList(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmProjectCosts"));
    SetListColumns(CostColumns);
    AddFilterLabel("lblStatus", QStringLiteral("Status"));
    cbActive = AddFilterCheck("cbActive", QStringLiteral("&Active"), Filter.Active);
    cbSuspended = AddFilterCheck("cbSuspended", QStringLiteral("&Suspended"), Filter.Suspended);
    AddFilterLabel("lblType", QStringLiteral("Type :"));
    cbDirectCost = AddFilterCheck("cbDirectCost", QStringLiteral("D&irect Cost"), Filter.Direct);
    cbOperational = AddFilterCheck("cbOperational", QStringLiteral("Indire&ct Cost"), Filter.Indirect);
    cboExpenseAccount = AddFilterCombo("cboExpenseAccount", "lblExpenseAccount", QStringLiteral("E&xpense Account"));
    FinishFilterPanel();
    for (QCheckBox* b : {cbActive, cbSuspended, cbDirectCost, cbOperational})
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { TakeFilter(); }); });
    connect(cboExpenseAccount, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { TakeFilter(); }); });
    btnReserved1->setObjectName(QStringLiteral("btnReserved1"));
    btnReserved1->setText(QStringLiteral("Import From File"));
    btnReserved1->setToolTip(QStringLiteral("Import From File"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    btnReserved1->setVisible(true);
    btnReserved2->setVisible(false);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
    // A heading row fills just PROJECTCOSTNO, with the account name, and SEQ. Its missing ID makes
    // edit and delete skip it, and its empty STRTYPE makes it bold.
    FList->AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    FList->AddField(QStringLiteral("PROJECTCOSTNO"), TFieldType::ftString, 60);
    FList->AddField(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 125);
    FList->AddField(QStringLiteral("STRTYPE"), TFieldType::ftString, 30);
    FList->AddField(QStringLiteral("STRSTATUS"), TFieldType::ftString, 30);
    FList->AddField(QStringLiteral("SEQ"), TFieldType::ftInteger);
}

// The grid has to let go of FList here and not first in the base destructor, because FList belongs
// to this class and is destroyed before the base destructor runs.
TfrmProjectCosts::~TfrmProjectCosts()
{
    DBGrid->SetDataSource(nullptr);
}

TDataSet& TfrmProjectCosts::Rows() const
{
    return *FList;
}

// FList is opened before the first Reload fills it. The accounts come before the rows, because
// FillAccounts may clear a stored account that is no longer offered.
void TfrmProjectCosts::FormCreate(QObject* sender)
{
    FList->Open();
    AddListColumns();
    FLoading = true;
    FillAccounts();
    FLoading = false;
    Reload();
    BindGrid();
    // The account headings are bold.
    BoldRows([this] {
        TField* f = FList->FindField(QStringLiteral("STRTYPE"));
        return f && f->AsString().isEmpty();
    });
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // Headings have no ID, so the ID alone would not tell them apart; PROJECTCOSTNO, which holds
    // the account name there, is the second key.
    Bookmarks()->SetKeyFields(QStringLiteral("ID;PROJECTCOSTNO"));
    SetFindColumns(QStringLiteral("PROJECTCOSTNO"), QStringLiteral("DESCRIPTION"), PLT::FIND_COST_NO_HINT.Text(),
                   PLT::FIND_COST_DESC_HINT.Text());
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    resize(std::max(width(), 900), std::max(height(), 560));
    DBGrid->SetSortedColumn(0);
    Reload();
}

void TfrmProjectCosts::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(PLT::FIND_COST_NO.Text(), PLT::FIND_COST_DESC.Text());
    FitToTitles();
    SetFilterVisible(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Offers the expense accounts that at least one labour cost uses: the inner join drops the others
// and distinct lists each account once, sorted by name. The account number is the value behind an
// entry.
void TfrmProjectCosts::FillAccounts()
{
    const QSignalBlocker blocker(cboExpenseAccount);
    cboExpenseAccount->clear();
    cboExpenseAccount->addItem(PRS::STR_ALL_FOR_CBO.Text(), QString());
    TIBSQL q;
    q.SetDatabase(FData->Database());
    TIBTransaction t;
    t.SetDefaultDatabase(FData->Database());
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
    t.StartTransaction();
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select distinct GLAccnt.GLAccount, GLAccnt.AccountName from ProjectCost inner join GLAccnt on "
                                    "ProjectCost.ExpenseAccount = GLAccnt.GLAccount order by 2"));
    for (; !q.Eof(); q.Next())
        cboExpenseAccount->addItem(q.Fields(1).AsString(), q.Fields(0).AsString());
    q.Close();
    t.Commit();
    // An empty filter goes straight to index 0. If the stored account is no longer in use,
    // findData gives -1, the filter is cleared and the box shows the first entry, so list and box
    // agree.
    const int at = Filter.ExpenseAccount.isEmpty() ? 0 : cboExpenseAccount->findData(Filter.ExpenseAccount);
    if (at < 0)
        Filter.ExpenseAccount.clear();
    cboExpenseAccount->setCurrentIndex(std::max(0, at));
}

void TfrmProjectCosts::TakeFilter()
{
    if (FLoading)
        return;
    // Index 0, the entry for all accounts, and -1, no selection, both become an empty account,
    // which Reload takes as no restriction.
    const QString account = cboExpenseAccount->currentIndex() <= 0 ? QString() : cboExpenseAccount->currentData().toString();
    const bool changed = Filter.Active != cbActive->isChecked() || Filter.Suspended != cbSuspended->isChecked() || Filter.Direct != cbDirectCost->isChecked() ||
                         Filter.Indirect != cbOperational->isChecked() || account != Filter.ExpenseAccount;
    if (!changed)
        return;
    Filter.Active = cbActive->isChecked();
    Filter.Suspended = cbSuspended->isChecked();
    Filter.Direct = cbDirectCost->isChecked();
    Filter.Indirect = cbOperational->isChecked();
    Filter.ExpenseAccount = account;
    FilterChanged();
}

// Reads the items sorted by account, then copies them into FList with a heading before each new
// account name. Sorting by the account name first is what makes this grouping work; without it the
// same heading could appear several times.
void TfrmProjectCosts::Reload()
{
    QStringList where;
    // With both boxes ticked no clause is needed. Active alone also takes items whose flag is
    // null; with neither ticked the flag is compared with -1, which finds nothing, so the list is
    // empty.
    if (!(Filter.Active && Filter.Suspended))
        where << (Filter.Active ? QStringLiteral("coalesce(p.Suspended, 0) = 0")
                         : Filter.Suspended ? QStringLiteral("p.Suspended = 1") : QStringLiteral("p.Suspended = -1"));
    if (!(Filter.Direct && Filter.Indirect))
        where << (Filter.Direct ? QStringLiteral("coalesce(p.CostType, 0) = 0")
                         : Filter.Indirect ? QStringLiteral("p.CostType = 1") : QStringLiteral("p.CostType = -1"));
    if (!Filter.ExpenseAccount.isEmpty())
        where << QStringLiteral("p.ExpenseAccount = :ACCOUNT");
    // The items stay under their account whatever column is sorted.
    const QString sql = QStringLiteral("select p.ID, p.ProjectCostNo, p.Description, p.CostType, p.Suspended, g.AccountName "
                                       "ExpenseAccountName from ProjectCost p left join GLAccnt g on g.GLAccount = p.ExpenseAccount\n"
                                       "where %1\nOrder By g.AccountName, %2")
                            .arg(where.isEmpty() ? QStringLiteral("1=1") : where.join(QStringLiteral(" and ")),
                                 ListOrder(QStringLiteral("p.ProjectCostNo")));
    const QString account = Filter.ExpenseAccount;
    FData->Open(sql, [account](TIBDataSet& ds) {
        if (!account.isEmpty())
            ds.ParamByName(QStringLiteral("ACCOUNT")).SetAsString(account);
    });
    TDataSet& q = FData->tblList;
    // Kept before the table is emptied, to return to the same item afterwards. On a heading the ID
    // is null and reads as 0, so no item is looked for later.
    const int currentID = FList->Active() && !FList->IsEmpty() ? FList->FieldByName(QStringLiteral("ID"))->AsInteger() : 0;
    // Holds the grid still until the table is full and the position set; otherwise it would redraw
    // for each row appended.
    FList->DisableControls();
    FList->EmptyTable();
    QString previous;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString name = q.FieldByName(QStringLiteral("EXPENSEACCOUNTNAME"))->AsString();
        // A null QString equals an empty one, so leading items without an account get no heading.
        // For the names "", Travel, Travel, Wages the table gets six rows: the loose item, the
        // heading Travel with two items, and the heading Wages with one.
        if (name != previous) {
            FList->Append();
            FList->FieldByName(QStringLiteral("PROJECTCOSTNO"))->SetAsString(name);
            FList->FieldByName(QStringLiteral("SEQ"))->SetAsInteger(0);
            FList->Post();
            previous = name;
        }
        FList->Append();
        FList->FieldByName(QStringLiteral("ID"))->SetAsInteger(q.FieldByName(QStringLiteral("ID"))->AsInteger());
        FList->FieldByName(QStringLiteral("PROJECTCOSTNO"))->SetAsString(q.FieldByName(QStringLiteral("PROJECTCOSTNO"))->AsString());
        FList->FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString());
        // A null type or flag reads as 0 and so as direct and active, in line with the coalesce in
        // the clauses above.
        const bool indirect = q.FieldByName(QStringLiteral("COSTTYPE"))->AsInteger() != 0;
        const bool suspended = q.FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() != 0;
        FList->FieldByName(QStringLiteral("STRTYPE"))->SetAsString(indirect ? PLT::INDIRECT_COST.Text() : PLT::DIRECT_COST.Text());
        FList->FieldByName(QStringLiteral("STRSTATUS"))->SetAsString(suspended ? PLT::SUSPENDED.Text() : PLT::ACTIVE.Text());
        // 0 marks headings and items without an account, 1 the items that stand under a heading.
        FList->FieldByName(QStringLiteral("SEQ"))->SetAsInteger(name.isEmpty() ? 0 : 1);
        FList->Post();
    }
    // The rows are now held in FList and the grid does not look at the query, so it can be closed
    // right away.
    FData->tblList.Close();
    FList->First();
    // First() has already set a position, so if the item was deleted or filtered out the list
    // stands at its top.
    if (currentID > 0)
        FList->Locate(QStringLiteral("ID"), QVariantList{currentID}, {});
    FList->EnableControls();
    const bool filtered = Filter.Restricts();
    SetCaption(PRS::Str_LabourCost.Text() + (filtered ? QLatin1Char(' ') + PRS::STR_SFiltered.Text() : QString()));
}

// The same three filters as in Reload, as report lines. A flag with both its boxes ticked adds no
// line; one with neither adds a comparison with -1, which prints nothing.
QStringList TfrmProjectCosts::ReportFilters() const
{
    QStringList lines;
    if (!(Filter.Active && Filter.Suspended))
        lines << (Filter.Active ? QStringLiteral("PROJECTCOST.SUSPENDED#=#0")
                         : Filter.Suspended ? QStringLiteral("PROJECTCOST.SUSPENDED#=#1") : QStringLiteral("PROJECTCOST.SUSPENDED#=#-1"));
    if (!(Filter.Direct && Filter.Indirect))
        lines << (Filter.Direct ? QStringLiteral("PROJECTCOST.COSTTYPE#=#0")
                         : Filter.Indirect ? QStringLiteral("PROJECTCOST.COSTTYPE#=#1") : QStringLiteral("PROJECTCOST.COSTTYPE#=#-1"));
    // The account chosen narrows the printout as it narrows the list.
    if (!Filter.ExpenseAccount.isEmpty())
        lines << QStringLiteral("PROJECTCOST_EXPENSEACCOUNT.GLACCOUNT#=#") + QuotedFilterText(Filter.ExpenseAccount);
    return lines;
}

// Fills a report page that the caller owns; btnPrintClick then previews it. It is built by hand
// instead of through PreviewListReport, as in the other lists, because this printout needs a
// group.
void TfrmProjectCosts::FillReport(TShowPage_Report& page) const
{
    for (const QString& line : ReportFilters())
        page.AddFilter(line);
    // Printed under its expense accounts, as the list shows it.
    page.AddGroup(QStringLiteral("PROJECTCOST_EXPENSEACCOUNT.ACCOUNTNAME"), false, true, false);
    const QString order = DBGrid->ReportOrderExpression();
    // Without a sorted column no order is passed on and the report keeps its own.
    if (!order.isEmpty())
        page.AddOrderByList(order);
}

void TfrmProjectCosts::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportProjectCostList"));
    FillReport(page);
    page.Preview();
}

void TfrmProjectCosts::btnNewClick()
{
    OpenEntry(QStringLiteral("TShowPage_ProjectCost"), QStringLiteral("-1"));
}

void TfrmProjectCosts::btnEditClick()
{
    // A heading row opens nothing.
    EditEntry(QStringLiteral("TShowPage_ProjectCost"), false);
}

// On a heading row DeleteEntry finds no id and returns without asking.
void TfrmProjectCosts::btnDeleteClick()
{
    DeleteEntry("PROJECTCOSTD", QStringLiteral("PROJECTCOSTNO"), [this](int id, const QString& number) {
        TdmProjectCost module(nullptr, FData->Database(), nullptr, id, GetCurrentUserID(), false);
        module.SetRegisterEvents(false);
        // The adjustments whose lines go with the item are named before anything is deleted.
        module.OnConfirmDeleteAdjustments = [this, number](const QStringList& adjustments) {
            return AskYesNo(Format(PLT::ADJUSTMENT_LINES_GO.Text(), {number, adjustments.join(QStringLiteral(", "))}));
        };
        module.ConnectDatabase();
        module.DeleteProjectCost(true);
    });
}

// Starts the import wizard for labour costs; without a page registry nothing happens once the
// right is checked.
void TfrmProjectCosts::btnReserved1Click()
{
    // Importing makes records: the create right of the kind.
    if (!HasRight("PROJECTCOSTC"))
        throw Exception(PRS::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    // The labour-cost entity of the import wizard.
    registry->Params().Int1 = 14;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// ------------------------------------------------------------------ work price analyses

namespace {

// NAME comes from the joined category table, hence the alias c in its sort texts; the others
// belong to the analysis itself, alias p.
const TListColumn AnalysisColumns[] = {
    {"ANALYSISNO", "Analysis No", 110, "p.AnalysisNo", "p.AnalysisNo desc", "PROJECTPRICEANALYSIS.AnalysisNo",
     "PROJECTPRICEANALYSIS.AnalysisNo desc", "Analysis No", "AnalysisNo1"},
    {"DESCRIPTION", " Description ", 260, "p.Description", "p.Description desc", "PROJECTPRICEANALYSIS.Description",
     "PROJECTPRICEANALYSIS.Description desc", "Description", "Description1"},
    {"NAME", "Category", 140, "c.Name", "c.Name desc", "PPACATEGORY.NAME", "PPACATEGORY.NAME DESC", nullptr, nullptr},
    {"ESTIMATOR", " Estimator ", 140, "p.Estimator", "p.Estimator desc", "PROJECTPRICEANALYSIS.Estimator",
     "PROJECTPRICEANALYSIS.Estimator desc", "Estimator", "Estimator1"},
    {"STRSUSPENDED", "Suspended", 80, "p.Suspended", "p.Suspended desc", "PROJECTPRICEANALYSIS.Suspended",
     "PROJECTPRICEANALYSIS.Suspended desc", "Suspended", "Suspended1"},
};

} // namespace

// Two status boxes and a category box make up the filter. The category box also gets this form as
// its event filter, for the Delete key. The second reserved button is not used here and hidden.
TfrmPriceAnalysises::TfrmPriceAnalysises(QWidget* owner)
    : TfrmProjectListBase(owner, QStringLiteral("Works Price Analysis"),
                          {QStringLiteral("ITEMNOCHANGE"), QStringLiteral("PPA_CATEGORY"), QStringLiteral("PROJECT_PRICEANALYSIS")})
{
    setObjectName(QStringLiteral("frmPriceAnalysises"));
    SetListColumns(AnalysisColumns);
    AddFilterLabel("lblStatus", QStringLiteral("Status"));
    cbActive = AddFilterCheck("cbActive", QStringLiteral("&Active"), Filter.Active);
    cbSuspended = AddFilterCheck("cbSuspended", QStringLiteral("&Suspended"), Filter.Suspended);
    cboCategory = AddFilterCombo("cboCategory", "lblCategory", QStringLiteral("Ca&tegory"));
    cboCategory->installEventFilter(this);
    FinishFilterPanel();
    for (QCheckBox* b : {cbActive, cbSuspended})
        connect(b, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { TakeFilter(); }); });
    connect(cboCategory, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { TakeFilter(); }); });
    btnReserved1->setObjectName(QStringLiteral("btnReserved1"));
    btnReserved1->setText(QStringLiteral("Import From File"));
    btnReserved1->setToolTip(QStringLiteral("Import From File"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    btnReserved1->setVisible(true);
    btnReserved2->setVisible(false);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { btnReserved1Click(); }); });
}

// Same course as in the other lists: fill the choices under FLoading, read, attach the display
// handler, bind, choose the sorted column and read again.
void TfrmPriceAnalysises::FormCreate(QObject* sender)
{
    AddListColumns();
    FLoading = true;
    FillCategories();
    FLoading = false;
    Reload();
    // The handler needs the field, so it is attached after the first reading. The query delivers
    // '0' for a null flag, and whatever is not '1' shows as No.
    if (TField* f = FData->tblList.FindField(QStringLiteral("STRSUSPENDED")))
        f->OnGetText = [](TField* sender, QString& text, bool) {
            text = sender->AsString().trimmed() == QLatin1String("1") ? PRS::STR_YES.Text() : PRS::S_NO.Text();
        };
    BindGrid();
    TfrmList::FormCreate(sender);
    KeepBookmark();
    Bookmarks()->SetKeyFields(QStringLiteral("ID"));
    SetFindColumns(QStringLiteral("ANALYSISNO"), QStringLiteral("DESCRIPTION"), PLT::FIND_ANALYSIS_NO_HINT.Text(),
                   PLT::FIND_ANALYSIS_DESC_HINT.Text());
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    resize(std::max(width(), 900), std::max(height(), 560));
    DBGrid->SetSortedColumn(0);
    Reload();
}

void TfrmPriceAnalysises::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    SetFindPlaceholders(QLatin1Char('<') + PLT::ANALYSIS_NO.Text() + QLatin1Char('>'), QLatin1Char('<') + PLT::DESCRIPTION.Text() + QLatin1Char('>'));
    FitToTitles();
    SetFilterVisible(true);
    DBGrid->setFocus(Qt::OtherFocusReason);
}

// Refills the category box in a transaction of its own. The first entry carries -1, the value the
// filter uses for no category, so an unfiltered list finds it at index 0.
void TfrmPriceAnalysises::FillCategories()
{
    const QSignalBlocker blocker(cboCategory);
    cboCategory->clear();
    cboCategory->addItem(PRS::STR_ALL_FOR_CBO.Text(), -1);
    TIBSQL q;
    q.SetDatabase(FData->Database());
    TIBTransaction t;
    t.SetDefaultDatabase(FData->Database());
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
    t.StartTransaction();
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("Select ID, NAME from PPACATEGORY order by NAME"));
    for (; !q.Eof(); q.Next())
        cboCategory->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
    const int at = cboCategory->findData(Filter.CategoryId);
    // A stored category that was deleted meanwhile is dropped together with its name, since
    // ReportFilters prints by the name and Reload asks by the id.
    if (at < 0) {
        Filter.CategoryId = -1;
        Filter.CategoryName.clear();
    }
    cboCategory->setCurrentIndex(std::max(0, at));
}

bool TfrmPriceAnalysises::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the category box brings back every category.
    if (watched == cboCategory && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Moving from another entry to 0 emits currentIndexChanged, which runs TakeFilter and
        // reads the list; if the box already stands at 0 nothing is emitted. Returning true keeps
        // the key from the box itself.
        cboCategory->setCurrentIndex(0);
        return true;
    }
    return TfrmProjectListBase::eventFilter(watched, event);
}

// The category's name is stored along with its id, because the report filters by name. It is empty
// when no category is chosen.
void TfrmPriceAnalysises::TakeFilter()
{
    if (FLoading)
        return;
    const int category = cboCategory->currentIndex() <= 0 ? -1 : cboCategory->currentData().toInt();
    const bool changed = Filter.Active != cbActive->isChecked() || Filter.Suspended != cbSuspended->isChecked() || category != Filter.CategoryId;
    if (!changed)
        return;
    Filter.Active = cbActive->isChecked();
    Filter.Suspended = cbSuspended->isChecked();
    Filter.CategoryId = category;
    Filter.CategoryName = category < 0 ? QString() : cboCategory->currentText();
    FilterChanged();
}

// Builds the condition from the status boxes and the category. An analysis without a category
// still appears, thanks to the outer join, as long as no category is chosen.
void TfrmPriceAnalysises::Reload()
{
    QStringList where;
    if (!(Filter.Active && Filter.Suspended))
        where << (Filter.Active ? QStringLiteral("coalesce(p.Suspended, 0) = 0")
                         : Filter.Suspended ? QStringLiteral("p.Suspended = 1") : QStringLiteral("p.Suspended = -1"));
    if (Filter.CategoryId != -1)
        where << QStringLiteral("p.PpaCategoryId = :CATEGORYID");
    // strSuspended is the flag as text with null turned into '0', made for the Yes/No display; p.*
    // delivers the stored flag as well.
    const QString sql = QStringLiteral("select p.*, cast(coalesce(p.Suspended, 0) as varchar(6)) strSuspended, c.Name\nfrom ProjectPriceAnalysis p left outer join "
                                       "PPACategory c on p.PPACategoryId = c.Id\nwhere %1\norder by %2")
                            .arg(where.isEmpty() ? QStringLiteral("1=1") : where.join(QStringLiteral(" and ")),
                                 ListOrder(QStringLiteral("p.AnalysisNo")));
    const int category = Filter.CategoryId;
    FData->Open(sql, [category](TIBDataSet& ds) {
        // The same test as for the clause above: CATEGORYID exists in the statement just when a
        // category is chosen.
        if (category != -1)
            ds.ParamByName(QStringLiteral("CATEGORYID")).SetAsInteger(category);
    });
    SetCaption(LabourCostText::WORK_PRICE_ANALYSIS.Text() + (Filter.Active && Filter.Suspended ? QString() : QLatin1Char(' ') + PRS::STR_SFiltered.Text()));
}

// Report lines for the same status and category choice; a status with neither box ticked compares
// with -1 so that nothing prints.
QStringList TfrmPriceAnalysises::ReportFilters() const
{
    QStringList lines;
    if (!(Filter.Active && Filter.Suspended))
        lines << (Filter.Active ? QStringLiteral("PROJECTPRICEANALYSIS.SUSPENDED#=#0")
                         : Filter.Suspended ? QStringLiteral("PROJECTPRICEANALYSIS.SUSPENDED#=#1")
                                     : QStringLiteral("PROJECTPRICEANALYSIS.SUSPENDED#=#-1"));
    if (Filter.CategoryId >= 0)
        lines << QStringLiteral("PROJECTPRICEANALYSIS_PPACATEGORYID.NAME#=#") + QuotedFilterText(Filter.CategoryName);
    return lines;
}

void TfrmPriceAnalysises::btnNewClick()
{
    OpenEntry(QStringLiteral("TShowPage_PriceAnalysis"), QStringLiteral("-1"));
}

void TfrmPriceAnalysises::btnEditClick()
{
    EditEntry(QStringLiteral("TShowPage_PriceAnalysis"));
}

// Runs the delete through a module made for it. The confirm callback is attached before
// DeleteAnalysis, which is where the question can come up.
void TfrmPriceAnalysises::btnDeleteClick()
{
    DeleteEntry("PROJANALYSISD", QStringLiteral("ANALYSISNO"), [this](int id, const QString&) {
        TdmPriceAnalysis module(nullptr, FData->Database(), nullptr, id, GetCurrentUserID(), false);
        module.SetRegisterEvents(false);
        // An analysis that others contain is deleted only when the clerk says so.
        module.OnDeleteMultiWPA = [this](const QString& question) { return AskYesNo(question); };
        module.SetupDataSets();
        module.DeleteAnalysis(true);
    });
}

void TfrmPriceAnalysises::btnPrintClick()
{
    PreviewListReport(QStringLiteral("TNvxReportPPAList"), ReportFilters());
}

// The right is checked before the registry is asked for, so a user without it gets the refusal and
// not silence.
void TfrmPriceAnalysises::btnReserved1Click()
{
    // Importing makes records: the create right of the kind.
    if (!HasRight("PROJANALYSISC"))
        throw Exception(PRS::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The parameters are shared by the pages, so old ones are cleared before the entity number is
    // set; the other order would erase it.
    registry->ClearParams();
    // The price-analysis entity of the import wizard.
    registry->Params().Int1 = 10;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// ------------------------------------------------------------------ registration

void RegisterProjectListForms()
{
    // Ties the class names, as text, to functions that create the forms, so pages can be opened by
    // name. The texts must match the names other code asks for. The page and number passed in are
    // not used, and the forms get no owner widget; they are set to free themselves on closing.
    RegisterPageForm(QStringLiteral("TfrmProjects"), [](TShowPage&, int32_t) -> TAnchestorForm* { return CreateForm<TfrmProjects>(nullptr); });
    RegisterPageForm(QStringLiteral("TfrmProjectStdCosts"),
                     [](TShowPage&, int32_t) -> TAnchestorForm* { return CreateForm<TfrmProjectStdCosts>(nullptr); });
    RegisterPageForm(QStringLiteral("TfrmProjectCosts"),
                     [](TShowPage&, int32_t) -> TAnchestorForm* { return CreateForm<TfrmProjectCosts>(nullptr); });
    RegisterPageForm(QStringLiteral("TfrmPriceAnalysises"),
                     [](TShowPage&, int32_t) -> TAnchestorForm* { return CreateForm<TfrmPriceAnalysises>(nullptr); });
}
