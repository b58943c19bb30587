/*
 * Shows the salesmen in a grid over one query and passes the list's commands on to the salesman
 * page, the salesman module, the mail program and the report. The query text is three lines in
 * fixed places: the select, the suspended filter and the order. The filter buttons rewrite the
 * second line, the grid owns the third, and ReopenList runs the text again. The dataset reads in
 * the module's work transaction, so FormCreate connects the module before it opens the list.
 * FSuspended also becomes the report's filter, which keeps the printed list in step with the
 * screen.
 */
#include "lists/SalesmenForm.h"

#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "fb/IBDatabase.h"
#include "rtl/SysUtils.h"
#include "sales/SalesmanDM.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace {

// The columns: field, title, width, the list's and the printed list's orders, the sort item.
const TListColumn salesmanColumns[] = {
    {"FIRSTNAME", "First name", 140, "FirstName", "FirstName Desc", "SALESMAN.FirstName", "SALESMAN.FirstName Desc",
     "First Name", "FirstName1"},
    {"LASTNAME", "Last Name", 140, "LastName", "LastName Desc", "SALESMAN.LastName", "SALESMAN.LastName Desc", "Last Name",
     "LastName1"},
    {"JOBTITLE", "Job Title", 140, "JobTitle, FirstName, LastName", "JobTitle Desc, FirstName Desc, LastName Desc",
     "SALESMAN.JobTitle, SALESMAN.FirstName, SALESMAN.LastName",
     "SALESMAN.JobTitle Desc, SALESMAN.FirstName Desc, SALESMAN.LastName Desc", "Job Title", "JobTitle1"},
    {"BUSINESSPHONE", "Business Phone", 130, "BusinessPhone, FirstName, LastName",
     "BusinessPhone Desc, FirstName Desc, LastName Desc", "SALESMAN.BusinessPhone, SALESMAN.FirstName, SALESMAN.LastName",
     "SALESMAN.BusinessPhone Desc, SALESMAN.FirstName Desc, SALESMAN.LastName Desc", "Business Phone", "BusinessPhone1"},
};

} // namespace

// The query is not set up here but in FormCreate. The preselected No button has to agree with the
// initial FSuspended of 0 and with the filter line FormCreate writes.
TfrmSalesmen::TfrmSalesmen(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FModule(new TdmSalesman(this, database, nullptr, userID)), FDatabase(database),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmSalesmen"));
    SetCaption(QStringLiteral("Salesmen"));
    SetDefaultCloseAction(caFree);
    SetListColumns(salesmanColumns);
    Email1 = PopupMenu->addAction(QStringLiteral("E-mail"));
    Email1->setObjectName(QStringLiteral("Email1"));
    connect(Email1, &QAction::triggered, this, [this] { RunGuarded([this] { Email1Click(); }); });

    QBoxLayout* layout = FilterLayout();
    grpSuspended = new QGroupBox(QStringLiteral(" Suspended "), FilterBox->widget());
    grpSuspended->setObjectName(QStringLiteral("grpSuspended"));
    auto* box = new QVBoxLayout(grpSuspended);
    const auto option = [&](const char* name, const char* caption, int tag) {
        auto* b = new QRadioButton(QLatin1String(caption), grpSuspended);
        b->setObjectName(QLatin1String(name));
        box->addWidget(b);
        // Yes: the suspended ones, No: the active ones, All: every salesman.
        const int suspended = tag == 0 ? 1 : tag == 1 ? 0 : 2;
        // The filter value is captured by copy, because the button outlives this call of option.
        connect(b, &QRadioButton::clicked, this, [this, suspended] { RunGuarded([&] { SetSuspendedFilter(suspended); }); });
        return b;
    };
    optSuspendedYes = option("optSuspendedYes", "Yes", 0);
    optSuspendedNo = option("optSuspendedNo", "No", 1);
    optSuspendedAll = option("optSuspendedAll", "All", 2);
    // Qt sends clicked for a click but not for setChecked, so choosing the default here does not
    // try to reopen a list that is not open yet.
    optSuspendedNo->setChecked(true);
    layout->addWidget(grpSuspended);
    FinishFilterPanel();
}

TfrmSalesmen::~TfrmSalesmen()
{
    // The dataset and its source are members of this class and are destroyed before the base class
    // part. The grid is detached first so that it does not keep pointing at them.
    DBGrid->SetDataSource(nullptr);
}

void TfrmSalesmen::FormCreate(QObject* sender)
{
    FModule->ConnectDatabase();
    tblSalesman.SetName(QStringLiteral("tblSalesman"));
    tblSalesman.SetDatabase(FDatabase);
    tblSalesman.SetTransaction(FModule->WorkTransaction());
    // The places of the lines matter: index 1 is replaced by SetSuspendedFilter and index 2 is
    // given to the grid as its order line. A null Suspended counts as 0, so such a salesman is
    // active.
    tblSalesman.SelectSQL() = QStringList{QStringLiteral("Select * from SALESMAN "),
                                          QStringLiteral("Where coalesce(Suspended,0) = 0"),
                                          QStringLiteral("Order By FirstName, LastName")};
    tblSalesman.Open();
    FSource->SetDataSet(&tblSalesman);
    FSource->OnDataChange = [this](TDataSource*, TField*) { UpdateEmailItem(); };
    AddListColumns();
    DBGrid->SetDataSetOrderIdx(2);
    DBGrid->SetDataSource(FSource.get());
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // The kept row is identified by its key, which still fits after the list has been read again
    // in another order or with another filter.
    Bookmarks()->SetKeyFields(QStringLiteral("SALESMANID"));
    SetFindColumns(QString(), QString(), QString(), QString());
    UpdateEmailItem();
}

void TfrmSalesmen::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FitToTitles();
    DBGrid->SetTagSort(0);
    SortByField(QStringLiteral("FIRSTNAME"));
    // The menu item is ticked by hand to agree with the sort just made. The name is the one given
    // in the FIRSTNAME line of salesmanColumns.
    if (QAction* first = SortItem(QStringLiteral("FirstName1")))
        first->setChecked(true);
    btnFilterClick();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmSalesmen::FormClose(QObject* sender, TCloseAction& action)
{
    TfrmList::FormClose(sender, action);
    // Set after the base class has run, so its choice of action does not stand and the form is
    // freed.
    action = caFree;
}

// With 1 the filter line becomes "Where coalesce(Suspended,0) = 1". With 2 it becomes empty but is
// kept, so that the order stays at index 2.
void TfrmSalesmen::SetSuspendedFilter(int suspended)
{
    FSuspended = suspended;
    QStringList& select = tblSalesman.SelectSQL();
    while (select.size() < 3)
        select << QString();
    // The order line (the grid's) stays as the clerk sorted.
    select[1] = suspended == 2 ? QString() : QStringLiteral("Where coalesce(Suspended,0) = %1").arg(suspended);
    ReopenList();
}

void TfrmSalesmen::ReopenList()
{
    THourGlass wait;
    tblSalesman.Close();
    // The work transaction can have ended since the last read, for instance through the commit of
    // a delete, and the dataset needs a running one to open.
    if (!FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->StartTransaction();
    tblSalesman.Open();
    UpdateEmailItem();
}

void TfrmSalesmen::UpdateEmailItem()
{
    Email1->setEnabled(!CurrentText(QStringLiteral("EMAIL")).trimmed().isEmpty());
}

void TfrmSalesmen::btnNewClick()
{
    OpenPage(QStringLiteral("TShowPage_Salesman"), -1);
}

void TfrmSalesmen::btnEditClick()
{
    TfrmList::btnEditClick();
    const int id = CurrentInt(QStringLiteral("SALESMANID"));
    // A negative key means that no salesman is current, so Edit then acts as New.
    if (id < 0) {
        btnNewClick();
        return;
    }
    OpenPage(QStringLiteral("TShowPage_Salesman"), id);
}

void TfrmSalesmen::btnDeleteClick()
{
    if (!tblSalesman.Active() || tblSalesman.IsEmpty())
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    // The key is read before the question, so the salesman deleted is the one the question names.
    // A plain return from AskDelete is taken as consent.
    const int id = CurrentInt(QStringLiteral("SALESMANID"));
    AskDelete(CurrentText(QStringLiteral("LASTNAME")) + QLatin1Char(' ') + CurrentText(QStringLiteral("FIRSTNAME")));
    // The position is kept while the row is still there; ReopenList reads the list again on both
    // ways out below.
    Bookmarks()->KeepCurrent();
    try {
        // The module refuses a salesman that documents or customers name, deletes his rules
        // along and commits (or stores nothing).
        FModule->DeleteSalesman(id);
    } catch (const std::exception& e) {
        // The list is read again before the error is passed on, so the window shows what the
        // database holds. Lock conflicts get one common message; other errors are rethrown
        // unchanged.
        ReopenList();
        if (IsRowLockConflict(e) || IsLockConflictError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
    ReopenList();
}

void TfrmSalesmen::btnPrintClick()
{
    QStringList filters;
    // The active filter gives "SALESMAN.SUSPENDED#=#0"; with 2 no filter is sent and the report
    // covers both kinds.
    if (FSuspended != 2)
        filters << QStringLiteral("SALESMAN.SUSPENDED#=#%1").arg(FSuspended);
    PreviewListReport(QStringLiteral("TNvxReportSalesmanList"), filters);
}

void TfrmSalesmen::popRefreshClick()
{
    TfrmList::popRefreshClick();
    Bookmarks()->KeepCurrent();
    ReopenList();
}

void TfrmSalesmen::DBGridKeyPress(QObject* sender, QChar& key)
{
    TfrmList::DBGridKeyPress(sender, key);
    if (key == QLatin1Char('\r')) {
        // The key is emptied after use, so that Enter is not handled a second time by the caller.
        key = QChar();
        btnEditClick();
    }
}

void TfrmSalesmen::Email1Click()
{
    MailTo(CurrentText(QStringLiteral("EMAIL")).trimmed());
}

void RegisterSalesmenListForm()
{
    // The database and the user are asked for when the page is opened, not when it is registered,
    // so a login in between is taken into account.
    RegisterPageForm(QStringLiteral("TfrmSalesmen"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmSalesmen>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
