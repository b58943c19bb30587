/*
 * Turns the generic master list window into the department list. A column table and a kind record
 * tell the base class what to show, and the overrides add a status filter, an opening-balance
 * submenu and an import button. The two filter boxes become a Where text in FWhere, which the
 * department module gets before the base FormCreate runs and again at each toggle. Sorting runs
 * through SortByField, with the grid's sorted column and sort tag as shared state. The
 * opening-balance and import pages open through OpenAnyPage, whereas an opening balance is deleted
 * here, in a transaction of its own.
 */
#include "setup/DepartmentsForm.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVsFormDM.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "setup/DepartmentDM.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace DepartmentsFormText {
constinit TResString FIND_CODE_HINT{"DEPTLIST_FIND_CODE_HINT", "Find by department no."};
constinit TResString FIND_DESC_HINT{"DEPTLIST_FIND_DESC_HINT", "Find by department name"};
// The ampersand marks the shortcut letter of a caption; where the same text serves as a tool tip
// the constructor strips it.
constinit TResString IMPORT{"DEPTLIST_IMPORT", "&Import From File"};
constinit TResString OPENING{"DEPTLIST_OPENING", "&Opening Balance"};
// Create and Edit are two captions of one menu item: UpdateOpeningBalanceItems chooses between
// them by whether the department already has an opening balance.
constinit TResString OB_CREATE{"DEPTLIST_OB_CREATE", "&Create"};
constinit TResString OB_EDIT{"DEPTLIST_OB_EDIT", "&Edit"};
constinit TResString OB_DELETE{"DEPTLIST_OB_DELETE", "&Delete"};

// The message tables translate these texts.
const TResStringGroup DepartmentsFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT, &IMPORT, &OPENING, &OB_CREATE, &OB_EDIT, &OB_DELETE};
} // namespace DepartmentsFormText

namespace {

// The columns: the list's order ("Desc" on each part going down), the printed list's order and
// the item of "Sort by". The hidden last one is the tree order, whichever way it is clicked.
const TListColumn departmentColumns[] = {
    {"DEPTNOINDENT", "Dept. No", 120, "DEPTNO", "DEPTNO Desc", "DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNO Desc", "Dept No.",
     "popSortDeptNo"},
    {"DEPTNAMEINDENT", "Dept. Name", 220, "DEPTNAME, DEPTNO", "DEPTNAME Desc, DEPTNO Desc",
     "DEPARTMENT.DEPTNAME,DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME Desc,DEPARTMENT.DEPTNO Desc", "Dept. Name",
     "popSortDeptName"},
    {"STATUS", "Status", 80, "Suspended, DEPTNO", "Suspended Desc, DEPTNO Desc", "DEPARTMENT.Suspended,DEPARTMENT.DEPTNO",
     "DEPARTMENT.Suspended Desc,DEPARTMENT.DEPTNO Desc", "Status", "popSortStatus"},
    {"CONTACT_NAME", "Contact Name", 160, "CONTACT_NAME, DEPTNO", "CONTACT_NAME Desc, DEPTNO Desc",
     "DEPARTMENT.CONTACT_NAME,DEPARTMENT.DEPTNO", "DEPARTMENT.CONTACT_NAME Desc,DEPARTMENT.DEPTNO Desc", "Contact Name",
     "popSortContact"},
    {"DESCRIPTION", "Description", 260, "DESCRIPTION, DEPTNO", "DESCRIPTION Desc, DEPTNO Desc",
     "DEPARTMENT.DESCRIPTION,DEPARTMENT.DEPTNO", "DEPARTMENT.DESCRIPTION Desc,DEPARTMENT.DEPTNO Desc", "Description",
     "popSortDescription"},
    {"INDENTLEVEL", "", 0, "PARENT_DEPTNO, DEPTNO_INDENT, DEPTNO, DEPTNAME, DESCRIPTION",
     "PARENT_DEPTNO, DEPTNO_INDENT, DEPTNO, DEPTNAME, DESCRIPTION",
     "GET_DEPARTMENT_INDENT.PARENT_DEPTNO,GET_DEPARTMENT_INDENT.DEPTNO_INDENT,DEPARTMENT.DEPTNO,DEPARTMENT.DEPTNAME,"
     "DEPARTMENT.DESCRIPTION",
     "GET_DEPARTMENT_INDENT.PARENT_DEPTNO,GET_DEPARTMENT_INDENT.DEPTNO_INDENT,DEPARTMENT.DEPTNO,DEPARTMENT.DEPTNAME,"
     "DEPARTMENT.DESCRIPTION",
     "Indent", "popSortIndent"},
};

// Describes the department list to the base class. Other methods rely on the order of the column
// table: column 0 is the number and column 1 the name for the find boxes, and column 5 is the tree
// order that FormShow looks for, so a new column put before these shifts those positions.
TMasterListKind DepartmentKind()
{
    TMasterListKind kind{QStringLiteral("frmDepartments"), QStringLiteral("Departments"), QStringLiteral("TShowPage_Department"),
                         {},
                         [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                             // Department() casts the module without a check, so this factory has
                             // to go on producing a TdmDepartment.
                             return new TdmDepartment(owner, db, nullptr, -1, userID, 1);
                         },
                         QStringLiteral("DEPTNO"), QStringLiteral("DEPTNAME"), &DepartmentsFormText::FIND_CODE_HINT,
                         &DepartmentsFormText::FIND_DESC_HINT, QStringLiteral("TNvxReportDepartmentList")};
    kind.ListColumns = departmentColumns;
    kind.ListColumnCount = int(std::size(departmentColumns));
    kind.MarkStale = true;
    kind.PrintGridOrder = true;
    return kind;
}

// The result can be null; the callers here treat a missing privilege record as a missing right.
const TUserPrivilage* Rights()
{
    return GetUserPrivilage();
}

} // namespace

TfrmDepartments::TfrmDepartments(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, DepartmentKind(), database, userID)
{
    setObjectName(QStringLiteral("frmDepartments"));
    SetTabImageIndex(13);
    // The default way to open a page. It is a replaceable function, so the click handlers do not
    // depend on the registry themselves; without a registry the call does nothing.
    OpenAnyPage = [this](const QString& page, const QString& idText, int int1, int int2) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // The parameters belong to the registry and outlive one call, so what an earlier opening
        // left is cleared first, and the new values are in place before ShowPage runs.
        registry->ClearParams();
        // The list is the caller: what the window opened saves shows in the list at once.
        registry->Params().CallerHandle = Handle();
        registry->SetIDText(idText);
        registry->Params().Int1 = int1;
        registry->Params().Int2 = int2;
        registry->ShowPage(page);
    };
    // The check boxes have to exist before FormCreate and ApplyFilter run, because SetListCaption
    // reads both of them.
    BuildFilter();
    // "Import From File" beside Print.
    btnReserved1->setText(DepartmentsFormText::IMPORT.Text());
    // A picture of its own, so that the button takes the width of its caption.
    btnReserved1->setProperty("ImageIndex", 6);
    btnReserved1->setIcon(QIcon::fromTheme(QStringLiteral("document-import"), style()->standardIcon(QStyle::SP_ArrowDown)));
    // A tool tip shows an ampersand as a plain character, so "&Import From File" becomes "Import
    // From File".
    btnReserved1->setToolTip(QString(DepartmentsFormText::IMPORT.Text()).remove(QLatin1Char('&')));
    btnReserved1->show();
    // Qt does not support exceptions that leave a slot, and the handlers here can throw, as
    // ImportFromFileClick does without the right; hence the RunGuarded wrapper around each
    // connection.
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });

    mnuOpeningBalance = new QMenu(this);
    mnuOpeningBalance->setObjectName(QStringLiteral("mnuOpeningBalance"));
    popOpeningBalance = new QAction(DepartmentsFormText::OPENING.Text(), this);
    popOpeningBalance->setObjectName(QStringLiteral("popOpeningBalance"));
    popOpeningBalance->setMenu(mnuOpeningBalance);
    // Inserting before popSortby puts the submenu directly above "Sort by".
    PopupMenu->insertAction(popSortby, popOpeningBalance);
    popOBCreate = mnuOpeningBalance->addAction(DepartmentsFormText::OB_CREATE.Text());
    popOBCreate->setObjectName(QStringLiteral("popOBCreate"));
    popOBDelete = mnuOpeningBalance->addAction(DepartmentsFormText::OB_DELETE.Text());
    popOBDelete->setObjectName(QStringLiteral("popOBDelete"));
    connect(popOBCreate, &QAction::triggered, this, [this] { RunGuarded([this] { popOBCreateClick(); }); });
    connect(popOBDelete, &QAction::triggered, this, [this] { RunGuarded([this] { popOBDeleteClick(); }); });
    // The items depend on the current row and on a query, so they are worked out each time the
    // menu is about to show.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { UpdateOpeningBalanceItems(); }); });

    // A department with sub-departments is drawn in bold.
    DBGrid->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        // A list without the field, or a null count, is drawn as a department without children.
        TField* children = Module()->DataSet()->FindField(QStringLiteral("COUNTCHILD"));
        TGridCanvas& canvas = grid->Canvas();
        // Set to true or false for each cell, because the canvas keeps its font and a parent's
        // bold would otherwise carry over to the next cell drawn.
        canvas.Font.setBold(children && !children->IsNull() && children->AsInteger() > 0);
        TField* field = column->Field();
        canvas.FillRect(rect);
        const QString text = field ? field->DisplayText() : QString();
        // Status texts are centred but start at least 2 pixels in. In a cell 80 wide a text of 50
        // starts at 15; a text of 90 would give -5 and starts at 2 instead, so its beginning stays
        // inside the cell. The width is measured after bold was set, so it fits the font in use.
        if (field && field->FieldName().compare(QLatin1String("STATUS"), Qt::CaseInsensitive) == 0)
            canvas.TextRect(rect, rect.left() + std::max(2, (rect.width() - QFontMetrics(canvas.Font).horizontalAdvance(text)) / 2),
                            rect.top() + 2, text);
        else
            canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, text);
    };
}

TfrmDepartments::~TfrmDepartments() = default;

// An unchecked cast, valid because the factory in DepartmentKind makes the module.
TdmDepartment* TfrmDepartments::Department() const
{
    return static_cast<TdmDepartment*>(Module());
}

// The toggles are connected last, so setting up the boxes with their initial states cannot start
// ApplyFilter.
void TfrmDepartments::BuildFilter()
{
    chkActive = AddFilterCheck("chkActive", QStringLiteral("&Active"), true);
    chkSuspended = AddFilterCheck("chkSuspended", QStringLiteral("&Suspended"), false);
    FinishFilterPanel();
    for (QCheckBox* box : {chkActive, chkSuspended})
        connect(box, &QCheckBox::toggled, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
}

// Builds the condition from the boxes: both ticked give "Where suspended in (-1, 0, 1)", Suspended
// alone gives "(-1, 1)". The leading -1 keeps the list valid SQL when neither is ticked, as an
// empty "in ()" is a syntax error, and lets each status be added with its own comma.
void TfrmDepartments::ApplyFilter()
{
    QString statuses = QStringLiteral("-1");
    if (chkActive->isChecked())
        statuses += QStringLiteral(", 0");
    if (chkSuspended->isChecked())
        statuses += QStringLiteral(", 1");
    FWhere = QStringLiteral("Where suspended in (") + statuses + QLatin1Char(')');
    Department()->SetListCondition(FWhere);
    // A closed data set only takes the condition; an open one is read again with the clerk's place
    // in the list kept.
    if (Department()->DataSet()->Active())
        Department()->RefreshKeepPosition();
    SetListCaption();
}

// An empty base caption means FormCreate has not stored it yet. The suffix is added to the stored
// caption and not to the current one, otherwise it would pile up with each toggle. Only both boxes
// ticked counts as unfiltered.
void TfrmDepartments::SetListCaption()
{
    if (FBaseCaption.isEmpty())
        return;
    const bool filtered = !(chkActive->isChecked() && chkSuspended->isChecked());
    SetCaption(filtered ? FBaseCaption + QLatin1Char(' ') + ProjectResourceString::STR_SFiltered.Text() : FBaseCaption);
}

void TfrmDepartments::FormCreate(QObject* sender)
{
    // Active departments only, as the list opens.
    FWhere = QStringLiteral("Where suspended in (-1, 0)");
    // This text has to agree with the initial boxes set in BuildFilter, Active on and Suspended
    // off, and has to reach the module before the base class goes on to create the list.
    Department()->SetListCondition(FWhere);
    TfrmMasterRecordList::FormCreate(sender);
    // Taken before SetListCaption adds the filter suffix, so it stays the plain caption.
    FBaseCaption = Caption();
    SetListCaption();
    // The grid's order is the third line of the statement, after the filter.
    DBGrid->SetDataSetOrderIdx(2);
    for (int i = 0; i < DBGrid->Columns().Count(); ++i) {
        TColumn* column = DBGrid->Columns().Items(i);
        // The column is hidden but stays in the grid, because FormShow sorts by this field name to
        // get the tree order.
        if (column->FieldName() == QLatin1String("INDENTLEVEL"))
            column->SetVisible(false);
        if (column->FieldName() == QLatin1String("STATUS")) {
            column->Title().SetAlignment(TAlignment::taCenter);
            column->SetAlignment(TAlignment::taCenter);
        }
    }
    SetFilterVisible(true);
}

void TfrmDepartments::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    // The find boxes name the columns they search, using the captions the grid shows, for example
    // "< Dept. No >".
    SetFindPlaceholders(QStringLiteral("< ") + DBGrid->Columns().Items(0)->Title().Caption() + QStringLiteral(" >"),
                        QStringLiteral("< ") + DBGrid->Columns().Items(1)->Title().Caption() + QStringLiteral(" >"));
    // A saved order is taken up again; otherwise the tree order.
    const int saved = DBGrid->SortedColumn();
    // A stored position is used only if the grid has such a column: with six columns, 0 to 5 are
    // accepted, while -1 or 6 falls back to the tree order.
    if (saved >= 0 && saved < DBGrid->Columns().Count()) {
        DBGrid->SetTagSort(DBGrid->TagSort() == 0 ? 1 : 0);
        SortByField(DBGrid->Columns().Items(saved)->FieldName());
    } else {
        DBGrid->SetTagSort(0);
        SortByField(QStringLiteral("INDENTLEVEL"));
    }
    // Column 5 is INDENTLEVEL in departmentColumns. Its order can also come from a saved setting,
    // so the menu item is ticked after either branch.
    if (QAction* indent = SortItem(QStringLiteral("popSortIndent")); indent && DBGrid->SortedColumn() == 5)
        indent->setChecked(true);
    SetListCaption();
    FitToTitles();
    if (edtFindCode->isVisible())
        edtFindCode->setFocus(Qt::OtherFocusReason);
}

void TfrmDepartments::btnNewClick()
{
    OpenCard(QStringLiteral("TShowPage_Department"), -1);
}

// An empty list returns before the right is checked, so there is no refusal when there is nothing
// to delete. The deletion itself is left to the base class.
void TfrmDepartments::btnDeleteClick()
{
    TIBDataSet* ds = Department()->DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    const TUserPrivilage* rights = Rights();
    CheckMenuAccessRight(rights && rights->DEPTD);
    TfrmMasterRecordList::btnDeleteClick();
}

// Hands the list's status filter to the report as field, operator and values joined by "#": Active
// alone gives "DEPARTMENT.SUSPENDED#in#('0')". With both boxes ticked no filter is passed and both
// statuses are printed.
void TfrmDepartments::btnPrintClick()
{
    QStringList filters;
    if (chkActive->isChecked() && !chkSuspended->isChecked())
        filters << QStringLiteral("DEPARTMENT.SUSPENDED#in#('0')");
    else if (chkSuspended->isChecked() && !chkActive->isChecked())
        filters << QStringLiteral("DEPARTMENT.SUSPENDED#in#('1')");
    PreviewListReport(QStringLiteral("TNvxReportDepartmentList"), filters);
}

void TfrmDepartments::btnFilterCloseClick()
{
    TfrmMasterRecordList::btnFilterCloseClick();
    // Read after the base class has dealt with the panel. isHidden tells whether the panel itself
    // was hidden, while isVisible would also be false merely because the window is not on screen.
    btnFilter->setEnabled(FilterPanel->isHidden());
}

void TfrmDepartments::PopupMenuPopup()
{
    TfrmMasterRecordList::PopupMenuPopup();
    UpdateOpeningBalanceItems();
}

void TfrmDepartments::popRefreshClick()
{
    TfrmMasterRecordList::popRefreshClick();
    DBGrid->InvalidateGrid();
}

// Puts the list in number order before the search, so that numbers with the same beginning stand
// together. Enter, line feed and backspace (8) add no character to look for and leave the order
// alone.
void TfrmDepartments::edtFindCodeKeyPress(QChar& key)
{
    if (key != QLatin1Char('\r') && key != QLatin1Char('\n') && key != QChar(8)) {
        const TnvExColumn* column = DBGrid->ExColumn(0);
        if (DBGrid->SortedColumn() != 0 && column) {
            DBGrid->SetTagSort(0);
            SortByField(QStringLiteral("DEPTNOINDENT"));
        }
    }
    // The search uses the plain DEPTNO and not the displayed DEPTNOINDENT, whose indentation would
    // get in the way of matching the first characters typed.
    FindAsYouType(edtFindCode, QStringLiteral("DEPTNO"), key);
}

void TfrmDepartments::edtFindDescKeyPress(QChar& key)
{
    if (key != QLatin1Char('\r') && key != QLatin1Char('\n') && key != QChar(8)) {
        if (DBGrid->SortedColumn() != 1) {
            DBGrid->SetTagSort(0);
            SortByField(QStringLiteral("DEPTNAMEINDENT"));
        }
    }
    FindAsYouType(edtFindDesc, QStringLiteral("DEPTNAME"), key);
}

// Tells three cases apart: a positive number is the voucher, 0 is a link row whose JVID is null,
// and -1 is no link row at all.
int TfrmDepartments::OpeningVoucher(int deptID)
{
    // -1: the department has no opening balance yet.
    TIBSQL q;
    q.SetDatabase(Department()->Database());
    q.SetTransaction(Department()->WorkTransaction());
    // A transaction already running is joined as it is; in either case it is left open for the
    // module.
    if (!Department()->WorkTransaction()->InTransaction())
        Department()->WorkTransaction()->StartTransaction();
    q.SetSQLText(QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = ?"));
    q.Params(0).SetAsInteger(deptID);
    q.ExecQuery();
    const int jv = q.Eof() ? -1 : (q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
    q.Close();
    return jv;
}

// First sets the state for a parent department or an empty list, then returns unless the row is a
// leaf, so the query runs only where an opening balance is possible.
void TfrmDepartments::UpdateOpeningBalanceItems()
{
    TIBDataSet* ds = Department()->DataSet();
    const bool hasRow = ds->Active() && !ds->IsEmpty();
    const bool leaf = hasRow && ds->FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() == 0;
    popOpeningBalance->setEnabled(leaf);
    popOBCreate->setEnabled(leaf);
    popOBDelete->setEnabled(false);
    popOBCreate->setText(DepartmentsFormText::OB_CREATE.Text());
    if (!leaf)
        return;
    const bool exists = OpeningVoucher(ds->FieldByName(QStringLiteral("DEPTID"))->AsInteger()) != -1;
    popOBCreate->setText(exists ? DepartmentsFormText::OB_EDIT.Text() : DepartmentsFormText::OB_CREATE.Text());
    popOBDelete->setEnabled(exists);
}

// Serves both Create and Edit. Voucher 57 is passed as "57"; without a voucher the text is empty
// and the page knows only the department, carried in the first number.
void TfrmDepartments::popOBCreateClick()
{
    TIBDataSet* ds = Department()->DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    const int dept = ds->FieldByName(QStringLiteral("DEPTID"))->AsInteger();
    const int jv = OpeningVoucher(dept);
    OpenAnyPage(QStringLiteral("TShowPage_OBDeptProject"), jv > 0 ? QString::number(jv) : QString(), dept, 0);
}

void TfrmDepartments::popOBDeleteClick()
{
    TIBDataSet* ds = Department()->DataSet();
    if (!ds->Active() || ds->IsEmpty())
        return;
    const int dept = ds->FieldByName(QStringLiteral("DEPTID"))->AsInteger();
    const QString number = ds->FieldByName(QStringLiteral("DEPTNO"))->AsString();
    // Looked up again here, since another user may have changed the balance after the menu was
    // shown.
    const int jv = OpeningVoucher(dept);
    if (jv <= 0)
        return;
    const TUserPrivilage* rights = Rights();
    CheckMenuAccessRight(rights && rights->DEPTE);
    const QString what = QLatin1Char('\'') + number + QStringLiteral("' ") + ProjectResourceString::STR_Opening_Balance.Text();
    // The question comes before the transaction starts, so no transaction stays open while the
    // clerk decides.
    if (MessageDlg(Format(CommonText::CURR_DELETE_ASK.Text(), {what}), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
        return;
    // The voucher with its postings and the department's link to it go together, or nothing goes.
    TIBTransaction tr;
    // With nowait a lock held by another transaction raises an error at once and does not block
    // the window.
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(Department()->Database());
    tr.StartTransaction();
    try {
        // The module and the query live inside the try block, so they are already destroyed when
        // the handler rolls back the transaction they use.
        TdmJVs vouchers(nullptr, &tr, 1, Department()->UserID(), Department()->Database());
        vouchers.IsRegisterEvent = false;
        vouchers.SetCondition(QStringLiteral("JVID = %1").arg(jv));
        vouchers.AttachDatabase();
        // A voucher the module refuses (held by another user, a closed period) has been
        // explained to the clerk by the module itself.
        if (!vouchers.DeleteVoucher(jv))
            Abort();
        TIBSQL q;
        q.SetDatabase(Department()->Database());
        q.SetTransaction(&tr);
        // Matching the voucher as well as the department removes only the link to the voucher just
        // deleted.
        ExecSQLValues(q, QStringLiteral("delete from DEPTPROJECTOB where DEPTID = ? and JVID = ?"), {dept, jv});
        tr.Commit();
    } catch (...) {
        // Abort also arrives here, so a refused voucher ends in a rollback and is passed on to the
        // caller like any other exception.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

void TfrmDepartments::ImportFromFileClick()
{
    const TUserPrivilage* rights = Rights();
    if (!rights || !rights->DEPTC)
        throw Exception(ProjectResourceString::strMsg.Text());
    // The import kind of departments.
    OpenAnyPage(QStringLiteral("TShowPage_Import"), QString(), 7, 0);
}
