/*
 * Runs the list windows of the production documents and masters: a grid of rows, a filter panel,
 * find boxes, and the commands to open, delete and print. TfrmProductionList holds the shared
 * course: FormCreate makes the data module, builds the filter and fills the grid from a design,
 * then FormShow copies the module's filter state into the controls. A control the user changes
 * writes to the module and ends in ApplyFilter, which reads the list again; FLoading stops changes
 * made by the program from doing so. TfrmJobCosts follows the same course over an in-memory table
 * that FillSheets sorts and refills.
 */
#include "manufacturing/ProductionListForms.h"

#include "core/AnchestorDataModule.h"
#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/JobCostListDM.h"
#include "manufacturing/ProductionListDM.h"
#include "manufacturing/ProductionListText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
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

#include <algorithm>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>

namespace PRS = ProjectResourceString;
namespace PLT = ProductionListText;

namespace {

// With no user privileges at hand the answer is false, so a missing rights object refuses in the
// same way as a missing right.
bool UserHasRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

// "a, b desc" from "a, b": each part of an ascending order reversed.
QString Descending(const QString& ascending)
{
    // Splits at commas, so an order expression must not hold a comma inside a function call.
    // "ExpenseName Asc,ExpenseNo Asc" becomes "ExpenseName desc, ExpenseNo desc": every part is
    // trimmed, a trailing " asc" of four characters is cut in whatever case, then " desc" is
    // added. A part that already ends in " desc" would get a second one, and an empty string would
    // give a bare " desc", which is why the callers test for an empty order first.
    QStringList parts = ascending.split(u',');
    for (QString& p : parts) {
        p = p.trimmed();
        if (p.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive))
            p.chop(4);
        p += QStringLiteral(" desc");
    }
    return parts.join(QStringLiteral(", "));
}

// Shows a coded number as words: 1 gives the first text, while null and other values give the
// second. The handler keeps references to the two texts, not copies, so they must live as long as
// the field; pass the constants of the text namespace, not a local object.
void SetCodedText(TDataSet& ds, const char* field, const TResString& one, const TResString& other)
{
    // A list without this field is left alone, which lets FormCreate make the same three calls for
    // all its designs.
    if (TField* f = ds.FindField(QLatin1String(field)))
        f->OnGetText = [&one, &other](TField* sender, QString& text, bool) {
            text = !sender->IsNull() && sender->AsInteger() == 1 ? one.Text() : other.Text();
        };
}

} // namespace

// ------------------------------------------------------------------ the base

TfrmProductionList::TfrmProductionList(QWidget* owner, TProductionListDesign design)
    : TfrmList(owner), FDesign(std::move(design)), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QLatin1String(FDesign.WindowName));
    SetCaption(QString::fromLatin1(FDesign.Caption));
    SetDefaultCloseAction(caFree);
    // The question and the opening of a page are held in function members, so they can be replaced
    // on a window without deriving a class. A replacement for ConfirmDelete must return true to
    // let the delete go on.
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    OpenPage = [](const QString& page, int id) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // The registry is shared by the pages, so its parameters are cleared before the id is set;
        // what an earlier page left there would otherwise go along. The id travels as text, and
        // btnNewClick sends -1 for a record not yet made.
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(page);
    };
}

// FSource is a member of this class and is destroyed before the base class part, to which the grid
// belongs. The grid is detached first so that it does not keep a pointer to a source already gone.
TfrmProductionList::~TfrmProductionList()
{
    DBGrid->SetDataSource(nullptr);
}

// The order matters here. The module must exist before BuildFilter, whose handlers write to it,
// and CreateModule may set starting filters that Connect must already find. The columns come next,
// then the connected data set is given to the source and the source to the grid, and the base
// class runs its own FormCreate when columns and data are in place.
void TfrmProductionList::FormCreate(QObject* sender)
{
    TDMPrerequisite p;
    p.Owner = this;
    p.Database = GetIBDatabase();
    p.UserID = GetCurrentUserID();
    p.ID = -1;
    FModule = CreateModule(p);
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    // BuildFilter connects signals while it is still making controls. The flag makes the handlers
    // return at once if a control reports a change before the panel is complete.
    FLoading = true;
    BuildFilter(layout);
    layout->addStretch(1);
    FLoading = false;
    for (const TProductionListColumn& c : FDesign.Columns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QLatin1String(c.Field));
        column->Title().SetCaption(QLatin1String(c.Title));
        column->SetWidth(c.Width);
        // A design leaves an order empty for a column that cannot be sorted by. It is then not set
        // at all, and SortByTitle recognises such a column by its empty ascending order. The
        // report has its own expression because it names tables and columns differently:
        // "WO.DESCRIPTION, WO.WONO" against "Description,WONO" in the list.
        if (*c.OrderSQLAsc) {
            column->SetOrderSQLAsc(QLatin1String(c.OrderSQLAsc));
            column->SetOrderSQLDesc(Descending(QLatin1String(c.OrderSQLAsc)));
        }
        if (*c.RptOrderSQLAsc) {
            column->SetRptOrderSQLAsc(QLatin1String(c.RptOrderSQLAsc));
            column->SetRptOrderSQLDesc(Descending(QLatin1String(c.RptOrderSQLAsc)));
        }
    }
    FModule->Connect();
    TDataSet& ds = FModule->tblList;
    SetCodedText(ds, "FINISHED", PLT::CLOSED, PLT::ON_PROCESS);
    SetCodedText(ds, "SUSPENDED", PLT::SUSPENDED, PLT::ACTIVE);
    SetCodedText(ds, "BOMISDEFAULT", PLT::DEFAULT_YES, PLT::DEFAULT_NO);
    FSource->SetDataSet(&ds);
    DBGrid->SetDataSource(FSource.get());
    KeepBookmark();
    SetFindColumns(QLatin1String(FDesign.FindCodeField), QLatin1String(FDesign.FindDescField),
                   FDesign.FindCodeHint ? FDesign.FindCodeHint->Text() : QString(),
                   FDesign.FindDescHint ? FDesign.FindDescHint->Text() : QString());
    TfrmList::FormCreate(sender);
    // A spare button's caption is longer than its width: it takes its text's.
    btnReserved1->setMinimumWidth(0);
    btnReserved1->setMaximumWidth(QWIDGETSIZE_MAX);
    resize(std::max(width(), 960), std::max(height(), 600));
    // The widths are set a second time, after the base class's FormCreate and the resize, so the
    // design has the last word here. The loop stops at the shorter of the two lists, so a grid
    // with fewer columns than the design is not read past its end.
    for (int i = 0; i < int(FDesign.Columns.size()) && i < DBGrid->Columns().Count(); ++i)
        DBGrid->Columns().Items(i)->SetWidth(FDesign.Columns[size_t(i)].Width);
    // Qt does not support an exception leaving a signal handler, and both actions can throw, for
    // instance when a query fails. The work therefore goes through RunGuarded, as do the other
    // handlers that reach the module.
    DBGrid->OnTitleClick = [this](TColumn* column) { RunGuarded([&] { SortByTitle(column); }); };
    DBGrid->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
    if (!FDesign.HasFilter) {
        // Nothing to filter by: the panel holds only the find boxes, and without those the
        // Filter commands have nothing to show.
        const bool finds = *FDesign.FindCodeField || *FDesign.FindDescField;
        btnFilter->setVisible(finds);
        if (popFilter)
            popFilter->setVisible(finds);
    }
}

// ShowFilter runs under FLoading because it sets check boxes, radio buttons and dates from the
// module. Some of those controls have no signal blocker of their own, such as the radio buttons of
// the bills of materials, so without the flag showing the window would read the list again for a
// change nobody made.
void TfrmProductionList::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FLoading = true;
    ShowFilter();
    FLoading = false;
    // The panel shows the filters, or the find boxes of a list without filters.
    if (FDesign.HasFilter || *FDesign.FindCodeField || *FDesign.FindDescField)
        SetFilterVisible(true);
    if (popSortby)
        popSortby->setVisible(false);
    // The find boxes say what they find.
    if (FDesign.FindCodeHint)
        edtFindCode->setPlaceholderText(FDesign.FindCodeHint->Text());
    if (FDesign.FindDescHint)
        edtFindDesc->setPlaceholderText(FDesign.FindDescHint->Text());
    DBGrid->setFocus();
}

// A click on a title sorts in the database: the grid's current order expression is stored in the
// module and the list is read again. The module keeps OrderBy, so the order is still there for
// later refreshes. Columns without an ascending order are ignored.
void TfrmProductionList::SortByTitle(TColumn* column)
{
    auto* ex = dynamic_cast<TnvExColumn*>(column);
    if (!ex || ex->OrderSQLAsc().isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FModule->OrderBy = DBGrid->CurrentOrderExpression();
        FModule->Refresh();
    } catch (...) {
        // The override cursor is a stack in Qt, so it has to be taken off on the failing path too;
        // otherwise the whole application would keep the wait cursor after a failed query.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

// Returns -1 for a closed list, an empty list, a missing key field and a null key. The callers
// rely on that one value: edit turns into new, and delete and the history pop-ups do nothing.
int TfrmProductionList::CurrentID() const
{
    TDataSet& ds = FModule->tblList;
    if (!ds.Active() || ds.IsEmpty())
        return -1;
    TField* f = ds.FindField(QLatin1String(FDesign.KeyField));
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

QString TfrmProductionList::CurrentText(const QString& field) const
{
    TDataSet& ds = FModule->tblList;
    if (!ds.Active() || ds.IsEmpty())
        return {};
    TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

bool TfrmProductionList::Locate(const QString& field, const QVariant& value)
{
    return FModule->tblList.Locate(field, QVariantList{value}, {});
}

// The common end of the filter handlers. They first write their values to the module and then call
// this, since the module builds its conditions from its own fields and knows nothing of the
// controls.
void TfrmProductionList::ApplyFilter()
{
    if (FLoading)
        return;
    FModule->Refresh();
}

void TfrmProductionList::btnNewClick()
{
    OpenPage(QLatin1String(FDesign.EntryPage), -1);
}

void TfrmProductionList::btnEditClick()
{
    const int id = CurrentID();
    if (id < 0)
        btnNewClick();
    else
        OpenPage(QLatin1String(FDesign.EntryPage), id);
}

QString TfrmProductionList::DeleteName() const
{
    return CurrentText(QLatin1String(FDesign.NumberField));
}

// The steps go from cheap to final: the right, the current row, the question, then the delete. An
// empty DeleteRight skips the check in the window and leaves it to the module, whose kind names
// the right that deletes. A list without a current row ends quietly, before the question is asked.
void TfrmProductionList::btnDeleteClick()
{
    if (*FDesign.DeleteRight && !UserHasRight(FDesign.DeleteRight))
        throw Exception(PRS::strMsg.Text());
    const int id = CurrentID();
    if (id < 0)
        return;
    // A refused question ends in EAbort and not in a plain return, so a caller can tell a
    // cancelled delete from one that was carried out.
    if (!ConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(), {DeleteName()})))
        throw EAbort();
    THourGlass wait;
    try {
        // The module commits by itself. When it throws, the list is read again before the same
        // exception goes on, so the user sees the refusal over rows that match the database.
        FModule->DeleteAndCommit(id);
    } catch (...) {
        // What the list shows stays what the database holds.
        FModule->Refresh();
        throw;
    }
}

// Gives the report the conditions of the window and the order the grid now has, in the report's
// own column names. With no sorted column the expression is empty and the report's order is left
// as it is. It does not open the preview; btnPrintClick does that with the filled page.
void TfrmProductionList::FillReport(TShowPage_Report& page)
{
    AddReportFilters(page);
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
}

void TfrmProductionList::btnPrintClick()
{
    TShowPage_Report page(QLatin1String(FDesign.ReportClass));
    FillReport(page);
    page.Preview();
}

void TfrmProductionList::btnRefreshClick()
{
    popRefreshClick();
}

void TfrmProductionList::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FModule->Refresh();
}

QLabel* TfrmProductionList::AddLabel(QBoxLayout* layout, const char* name, const char* caption)
{
    auto* l = new QLabel(QLatin1String(caption), FilterBox->widget());
    l->setObjectName(QLatin1String(name));
    layout->addWidget(l);
    return l;
}

// The label becomes the editor's buddy, so the letter after "&" in its caption moves the focus to
// the editor. The optional last argument hands the label back to callers that hide it together
// with the editor; pass nothing where the pair stays visible.
TDateEdit* TfrmProductionList::AddDateEdit(QBoxLayout* layout, const char* labelName, const char* caption, const char* name,
                                           QLabel** label)
{
    QLabel* l = AddLabel(layout, labelName, caption);
    auto* e = new TDateEdit(FilterBox->widget());
    e->setObjectName(QLatin1String(name));
    l->setBuddy(e);
    layout->addWidget(e);
    if (label)
        *label = l;
    return e;
}

QCheckBox* TfrmProductionList::AddCheck(QBoxLayout* layout, const char* name, const char* caption)
{
    auto* b = new QCheckBox(QLatin1String(caption), FilterBox->widget());
    b->setObjectName(QLatin1String(name));
    layout->addWidget(b);
    return b;
}

QComboBox* TfrmProductionList::AddCombo(QBoxLayout* layout, const char* labelName, const char* caption, const char* name)
{
    QLabel* l = AddLabel(layout, labelName, caption);
    auto* b = new QComboBox(FilterBox->widget());
    b->setObjectName(QLatin1String(name));
    l->setBuddy(b);
    layout->addWidget(b);
    return b;
}

// Fills a box from a statement whose first column is an integer key and whose second is the text
// shown. Entry 0 stands for no filter and has the key 0, so real keys must be above 0. The
// module's shared query is used and closed at the end, so the caller must not be in the middle of
// reading from it.
void TfrmProductionList::FillCombo(QComboBox* box, const QString& sql, const QVariantList& values, int key, const QString& allText)
{
    // Clearing and filling change the current index several times. With signals blocked the change
    // handlers stay silent, so filling a box does not read the list again.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(allText.isEmpty() ? PLT::ALL_ENTRY.Text() : allText, 0);
    TIBSQL& q = FModule->MiscSQL();
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next())
        box->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // Selects the entry with the wanted key. For key 7 missing from the rows, findData gives -1
    // and the maximum with 0 selects the first entry; a module value of -1 is looked up as 0 and
    // ends at the same place.
    box->setCurrentIndex(std::max(0, box->findData(key > 0 ? key : 0)));
}

// Index 0 is the entry for no filter and -1 is a box with nothing selected; both give 0. Callers
// turn 0 into the -1 that the module uses for no condition.
int TfrmProductionList::ComboKey(const QComboBox* box)
{
    return box->currentIndex() <= 0 ? 0 : box->currentData().toInt();
}

// ------------------------------------------------------------------ work orders

namespace {

// The values are positional: window name, caption, entry page, key field, number field, delete
// right and report class, then the columns, then the two find fields with their hints. A column
// has field, title, list order, report order and width. Where WONO follows another name in an
// order it settles ties: work orders with the same start date come by number.
TProductionListDesign WorkOrderDesign()
{
    return {"frmWOList", "Work Orders", "TShowPage_WorkOrder", "ID", "WONO", "PORDERD", "TNvxReportWorkOrderList",
            {{"WONO", "Work Order No", "WONO", "WO.WONO", 130},
             {"DESCRIPTION", "Description", "Description,WONO", "WO.DESCRIPTION, WO.WONO", 220},
             {"WODATE", "Start Date", "WODate,WONo", "WO.WODATE, WO.WONO", 90},
             {"EXPECTEDDATE", "Expected Date", "ExpectedDate,WONo", "WO.EXPECTEDDATE, WO.WONO", 130},
             {"INCHARGENAME", "Person In Charge", "InChargeName", "WO_PERSONINCHARGEID.INCHARGENAME, WO.WONO", 140},
             {"PRODDEPARTMENTNAME", "Prod Department", "ProdDepartmentName,WONO", "WO_PRODDEPARTMENTID.PRODDEPARTMENTNAME, WO.WONO", 140},
             {"FINISHED", "Status", "Finished,WONO", "WO.FINISHED, WO.WONO", 90}},
            "WONO", &PLT::FIND_WONO, "DESCRIPTION", &PLT::FIND_DESCRIPTION};
}

// The month of today up to today.
void ThisMonth(TDateTime& from, TDateTime& to)
{
    // The range runs from the first of the month to today, not to the month's end: on the 15th it
    // is the 1st to the 15th, and on the 1st both bounds are the same day.
    const QDate today = QDate::currentDate();
    from = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    to = TDateTime::FromQDate(today);
}

} // namespace

TfrmWOList::TfrmWOList(QWidget* owner) : TfrmProductionList(owner, WorkOrderDesign())
{
    // The releases and the results of the current work order, each in the history pop-up.
    const auto history = [this](QToolButton* button, const char* caption, const char* icon, void (TfrmWOList::*click)()) {
        // The spare buttons of the base window are given a caption, an icon and a handler here.
        // The minimum width of 0 and the open maximum let a button grow to its caption.
        button->setText(QLatin1String(caption));
        button->setToolTip(QLatin1String(caption));
        button->setIcon(ThemeIcon(QLatin1String(icon), QStyle::SP_FileDialogDetailedView));
        button->setVisible(true);
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        connect(button, &QToolButton::clicked, this, [this, click] { RunGuarded([this, click] { (this->*click)(); }); });
    };
    history(btnReserved1, "Release", "go-up", &TfrmWOList::btnReserved1Click);
    history(btnReserved2, "Result", "go-down", &TfrmWOList::btnReserved2Click);
}

void TfrmWOList::btnReserved1Click()
{
    // A release keeps its date as text: read and ordered as the date it is.
    ShowWorkOrderHistory(5, QStringLiteral("SELECT A.Id ARRefundID, cast(A.ReleaseDate as date) INVOICEDATE, A.ReleaseNo INVOICENO, "
                                           "cast(0 as numeric(18,4)) InvoiceAmount FROM MatRls a where a.WOId = ? "
                                           "order by 2, 3"));
}

void TfrmWOList::btnReserved2Click()
{
    // The result columns carry the same names as in the release statement, because both go to the
    // same history pop-up. Results have no amount in this statement, so a zero with four decimals
    // fills that column. The one parameter is the work order's id, supplied by
    // ShowWorkOrderHistory.
    ShowWorkOrderHistory(6, QStringLiteral("SELECT A.Id ARRefundID, A.ResultDate INVOICEDATE, A.ResultNo INVOICENO, "
                                           "cast(0 as numeric(18,4)) InvoiceAmount FROM ProdResult a where a.WOId = ? "
                                           "order by a.ResultDate, a.ResultNo"));
}

// Does nothing without a current work order. The statement must have exactly one parameter, as
// only the id is bound. It is given the list's own transaction, not a new one.
void TfrmWOList::ShowWorkOrderHistory(int kind, const QString& sql)
{
    const int id = CurrentID();
    if (id < 0)
        return;
    TfrmSICMHistory::ShowHistory(kind, CurrentText(QStringLiteral("WONO")), GetCurrentUserID(), GetIBDatabase(),
                                 Module()->tblList.Transaction(), sql, {id});
}

TdmWOList* TfrmWOList::WOList() const
{
    return static_cast<TdmWOList*>(Module());
}

// FormCreate calls this once and reaches the module through the base type from then on. WOList
// casts the module back without a check, so this must keep returning a TdmWOList or a class
// derived from it.
TManufactureListDataModule* TfrmWOList::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmWOList(prerequisite);
}

void TfrmWOList::BuildFilter(QBoxLayout* layout)
{
    chkDate = AddCheck(layout, "chkDate", "By &Start Date");
    edtStartDate = AddDateEdit(layout, "lblStartDate", "Fro&m", "edtStartDate", &lblStartDate);
    edtEndDate = AddDateEdit(layout, "lblEndDate", "T&o", "edtEndDate", &lblEndDate);
    cbExpected = AddCheck(layout, "cbExpected", "&By Exp. Date");
    edtStartExp = AddDateEdit(layout, "lblStartExp", "&From", "edtStartExp", &lblStartExp);
    edtEndExp = AddDateEdit(layout, "lblEndExp", "To", "edtEndExp", &lblEndExp);
    cbproceed = AddCheck(layout, "cbproceed", "On Pro&cess");
    cbClosed = AddCheck(layout, "cbClosed", "C&losed");
    cboPIC = AddCombo(layout, "lblPIC", "&Person In Charge", "cboPIC");
    cboProdDepartment = AddCombo(layout, "lblProdDepartment", "Prod Dep&artment", "cboProdDepartment");
    btnReset = new QPushButton(QStringLiteral("Rese&t"), FilterBox->widget());
    btnReset->setObjectName(QStringLiteral("btnReset"));
    layout->addWidget(btnReset);
    // Wraps a callable into a handler that runs it under RunGuarded. The handler takes no
    // parameters; Qt lets a slot take fewer arguments than the signal sends, so the same wrapper
    // serves toggled(bool), currentIndexChanged(int) and editingFinished().
    const auto guarded = [this](auto f) { return [this, f] { RunGuarded([this, f] { f(); }); }; };
    connect(chkDate, &QCheckBox::toggled, this, guarded([this] { TakeFilter(); }));
    connect(cbExpected, &QCheckBox::toggled, this, guarded([this] { TakeFilter(); }));
    connect(cbproceed, &QCheckBox::toggled, this, guarded([this] { TakeFilter(); }));
    connect(cbClosed, &QCheckBox::toggled, this, guarded([this] { TakeFilter(); }));
    // Dates are taken when editing is finished, not at each key, so the list is not read again for
    // a half-typed date.
    for (TDateEdit* e : {edtStartDate, edtEndDate, edtStartExp, edtEndExp})
        connect(e, &QLineEdit::editingFinished, this, guarded([this] { TakeFilter(); }));
    for (QComboBox* b : {cboPIC, cboProdDepartment})
        connect(b, qOverload<int>(&QComboBox::currentIndexChanged), this, guarded([this] { TakeFilter(); }));
    connect(btnReset, &QPushButton::clicked, this, guarded([this] { btnResetClick(); }));
}

// Copies the module's filter into the controls, the reverse of TakeFilter. Callers set FLoading
// around it. The date editors and their labels are shown only while their check box is on, and the
// two boxes are read from the database again each time, so a newly added person or department
// appears after a reset.
void TfrmWOList::ShowFilter()
{
    TdmWOList* m = WOList();
    const QSignalBlocker b1(chkDate), b2(cbExpected), b3(cbproceed), b4(cbClosed);
    chkDate->setChecked(m->FilterByWODate);
    cbExpected->setChecked(m->FilterByExpectedDate);
    cbproceed->setChecked(m->ShowOnProcess);
    cbClosed->setChecked(m->ShowClosed);
    edtStartDate->SetDate(m->WODateFrom);
    edtEndDate->SetDate(m->WODateTo);
    edtStartExp->SetDate(m->ExpectedDateFrom);
    edtEndExp->SetDate(m->ExpectedDateTo);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
        w->setVisible(m->FilterByWODate);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartExp, edtEndExp, lblStartExp, lblEndExp})
        w->setVisible(m->FilterByExpectedDate);
    FillCombo(cboPIC, QStringLiteral("select InChargeID, InChargeName from PersonInCharge order by InChargeName"), {},
              m->PersonInChargeID);
    FillCombo(cboProdDepartment, QStringLiteral("select ProdDepartmentID, ProdDepartmentName from ProdDepartment order by ProdDepartmentName"),
              {}, m->ProdDepartmentID);
}

// Takes the whole panel at once, whichever control changed, and reads the list a single time at
// the end. That is why one handler is enough for the check boxes, dates and combo boxes, and why
// the controls must hold the module's state before the first change: ShowFilter sees to that.
void TfrmWOList::TakeFilter()
{
    if (FLoading)
        return;
    TdmWOList* m = WOList();
    m->FilterByWODate = chkDate->isChecked();
    m->FilterByExpectedDate = cbExpected->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
        w->setVisible(m->FilterByWODate);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartExp, edtEndExp, lblStartExp, lblEndExp})
        w->setVisible(m->FilterByExpectedDate);
    // Each edit sets its own bound only; a date not yet whole keeps the one before.
    if (edtStartDate->IsValidDate())
        m->WODateFrom = edtStartDate->Date();
    if (edtEndDate->IsValidDate())
        m->WODateTo = edtEndDate->Date();
    if (edtStartExp->IsValidDate())
        m->ExpectedDateFrom = edtStartExp->Date();
    if (edtEndExp->IsValidDate())
        m->ExpectedDateTo = edtEndExp->Date();
    m->ShowOnProcess = cbproceed->isChecked();
    m->ShowClosed = cbClosed->isChecked();
    // The boxes give 0 for no choice while the module uses -1. Choosing the first entry thus gives
    // -1, and choosing the person with key 5 gives 5.
    const int pic = ComboKey(cboPIC), dept = ComboKey(cboProdDepartment);
    m->PersonInChargeID = pic > 0 ? pic : -1;
    m->ProdDepartmentID = dept > 0 ? dept : -1;
    ApplyFilter();
}

// The module is reset first, then the controls follow it with their handlers held off, and the
// list is read once at the end. FLoading has to be false again before ApplyFilter, which otherwise
// returns without reading anything.
void TfrmWOList::btnResetClick()
{
    WOList()->ResetFilter();
    FLoading = true;
    ShowFilter();
    FLoading = false;
    ApplyFilter();
}

void TfrmWOList::AddReportFilters(TShowPage_Report& page)
{
    TdmWOList* m = WOList();
    // The report compares the name, not the key, so the text of the chosen entry is passed on.
    // FillCombo puts the plain name column there, which is what makes the comparison match.
    if (m->PersonInChargeID > 0)
        page.AddFilterValue(QStringLiteral("WO_PERSONINCHARGEID.INCHARGENAME"), QStringLiteral("="), cboPIC->currentText());
    if (m->ProdDepartmentID > 0)
        page.AddFilterValue(QStringLiteral("WO_PRODDEPARTMENTID.PRODDEPARTMENTNAME"), QStringLiteral("="),
                            cboProdDepartment->currentText());
    if (m->FilterByWODate)
        page.AddFilterDates(QStringLiteral("WO.WODATE"), m->WODateFrom, m->WODateTo);
    if (m->FilterByExpectedDate)
        page.AddFilterDates(QStringLiteral("WO.EXPECTEDDATE"), m->ExpectedDateFrom, m->ExpectedDateTo);
    // Both statuses on need no condition. On process alone asks for 0, closed alone for 1. With
    // neither on, -1 is asked for, a value neither status uses, so the report does not fall back
    // to printing all work orders.
    if (!(m->ShowOnProcess && m->ShowClosed))
        page.AddFilter(QStringLiteral("WO.FINISHED#in#('%1')")
                           .arg(m->ShowOnProcess ? QStringLiteral("0") : m->ShowClosed ? QStringLiteral("1") : QStringLiteral("-1")));
}

// ------------------------------------------------------------------ results and releases

TfrmProductionDocuments::TfrmProductionDocuments(QWidget* owner, TProductionListDesign design, const char* reportTable)
    : TfrmProductionList(owner, std::move(design)), FReportTable(QLatin1String(reportTable))
{
}

void TfrmProductionDocuments::BuildFilter(QBoxLayout* layout)
{
    chkDate = AddCheck(layout, "chkDate", "Filter b&y Date");
    edtStartDate = AddDateEdit(layout, "lblStartDate", "Fro&m", "edtStartDate", &lblStartDate);
    edtEndDate = AddDateEdit(layout, "lblEndDate", "&To", "edtEndDate", &lblEndDate);
    cboWO = AddCombo(layout, "lblWO", "&WO No", "cboWO");
    cboWODet = AddCombo(layout, "lblWODet", "&Job", "cboWODet");
    // Turning the range on puts the module's dates into the editors before the list is read, so
    // what the editors show and what the list is filtered by agree. Turning it off only hides
    // them; the module keeps its bounds for the next time.
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([this, on] {
            if (FLoading)
                return;
            for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
                w->setVisible(on);
            Module()->FilterByDate = on;
            if (on) {
                edtStartDate->SetDate(Module()->DateFrom);
                edtEndDate->SetDate(Module()->DateTo);
            }
            ApplyFilter();
        });
    });
    for (TDateEdit* e : {edtStartDate, edtEndDate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            RunGuarded([this, e] {
                // A date that is not valid leaves the module's bound as it was and does not read
                // the list. Each editor writes its own bound: the start editor DateFrom, the other
                // DateTo.
                if (FLoading || !e->IsValidDate())
                    return;
                (e == edtStartDate ? Module()->DateFrom : Module()->DateTo) = e->Date();
                ApplyFilter();
            });
        });
    connect(cboWO, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { cboWOChange(); }); });
    connect(cboWODet, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { cboWODetChange(); }); });
}

void TfrmProductionDocuments::FillWorkOrders()
{
    // A user who may release for finished work orders sees them all.
    const bool all = UserHasRight("MRRELFRITEMS");
    // "or ID = ?" keeps the chosen work order in the box after it has been finished. If order 42
    // is chosen and then closed, it would otherwise be missing, and the box would fall back to its
    // first entry while the module still filtered by 42. With the right, "1 = 1" replaces the
    // status test but the parameter stays, so the same single value is bound in both forms.
    FillCombo(cboWO,
              QStringLiteral("select ID, WONo from WO where %1 or ID = ? order by WONo")
                  .arg(all ? QStringLiteral("1 = 1") : QStringLiteral("coalesce(Finished, 0) = 0")),
              {Module()->WOID}, Module()->WOID);
}

// Lists the open jobs, plus the chosen one whatever its status, and limits them to the work order
// now in the box. It reads that order from cboWO, so the work orders have to be filled and
// selected before this runs.
void TfrmProductionDocuments::FillJobs()
{
    const bool all = UserHasRight("MRRELFRITEMS");
    const int wo = ComboKey(cboWO);
    // The parentheses are needed because " and d.WOID = ?" may follow. AND binds tighter than OR,
    // so without them the work order would restrict only the chosen job and open jobs of other
    // orders would be listed.
    QString sql = QStringLiteral("select d.ID, d.JobDescription from WODet d where (%1 or d.ID = ?)")
                      .arg(all ? QStringLiteral("1 = 1") : QStringLiteral("coalesce(d.Status, 0) = 0"));
    // The values must stand in the order of the question marks: the job's id first, then the work
    // order when its condition has been added.
    QVariantList values{Module()->WODetID};
    if (wo > 0) {
        sql += QStringLiteral(" and d.WOID = ?");
        values << wo;
    }
    FillCombo(cboWODet, sql + QStringLiteral(" order by d.JobDescription"), values, Module()->WODetID);
}

void TfrmProductionDocuments::ShowFilter()
{
    TManufactureListDataModule* m = Module();
    const QSignalBlocker b(chkDate);
    chkDate->setChecked(m->FilterByDate);
    edtStartDate->SetDate(m->DateFrom);
    edtEndDate->SetDate(m->DateTo);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
        w->setVisible(m->FilterByDate);
    // Work orders before jobs: FillJobs reads the work order that FillWorkOrders has just
    // selected.
    FillWorkOrders();
    FillJobs();
}

void TfrmProductionDocuments::cboWOChange()
{
    if (FLoading)
        return;
    // The module's work order and job are both settled before FillJobs, which selects the job from
    // the module. FillJobs blocks the job box's signals, so cboWODetChange does not run as well
    // and the list is read once.
    const int wo = ComboKey(cboWO);
    Module()->WOID = wo > 0 ? wo : -1;
    // Another work order: its own jobs, none chosen unless the clerk is choosing one.
    if (!cboWODet->hasFocus())
        Module()->WODetID = -1;
    FillJobs();
    ApplyFilter();
}

// Choosing a job also sets its work order. With job 7 of order 3 picked while no order is chosen,
// the lookup gives 3, the box gives 0, and so order 3 is stored and shown. A job without a work
// order gives 0 through the coalesce and leaves the order alone. The first entry clears only the
// job.
void TfrmProductionDocuments::cboWODetChange()
{
    if (FLoading)
        return;
    const int job = ComboKey(cboWODet);
    Module()->WODetID = job > 0 ? job : -1;
    if (job > 0) {
        // The job's work order is chosen with it.
        const int wo = SelectInteger(Module()->MiscSQL(), QStringLiteral("select coalesce(WOID, 0) from WODet where ID = ?"), {job});
        // The lookup uses the same shared query as FillCombo, so it is closed before
        // FillWorkOrders needs it again.
        Module()->MiscSQL().Close();
        if (wo > 0 && wo != ComboKey(cboWO)) {
            // WOID is stored before the box is refilled, since FillWorkOrders both includes and
            // selects the order the module holds. The blocker keeps cboWOChange from running,
            // which could drop the job just chosen and would read the list a second time.
            Module()->WOID = wo;
            const QSignalBlocker b(cboWO);
            FillWorkOrders();
        }
    }
    ApplyFilter();
}

void TfrmProductionDocuments::AddReportFilters(TShowPage_Report& page)
{
    TManufactureListDataModule* m = Module();
    // The report's names are built from the document's table: "MATRLS" gives
    // "MATRLS_WODETID_WOID.WONO" and "PRODRESULT" gives "PRODRESULT_WODETID_WOID.WONO". These
    // match the report orders in the two designs, so a change to one belongs in the other too.
    if (m->WOID > 0)
        page.AddFilterValue(FReportTable + QStringLiteral("_WODETID_WOID.WONO"), QStringLiteral("="), cboWO->currentText());
    if (m->WODetID > 0)
        page.AddFilterValue(FReportTable + QStringLiteral("_WODETID.JOBDESCRIPTION"), QStringLiteral("="), cboWODet->currentText());
    if (!m->FilterByDate)
        return;
    if (FReportTable == QLatin1String("MATRLS")) {
        // A release keeps its date as text: compared as a date, the range's bounds written by
        // the program itself.
        page.AddFilter(QStringLiteral("MATRLS.RELEASEDATE##CAST(MATRLS.RELEASEDATE AS DATE) BETWEEN '%1' AND '%2'")
                           .arg(m->DateFrom.ToQDate().toString(Qt::ISODate), m->DateTo.ToQDate().toString(Qt::ISODate)));
    } else {
        // Results have a date column, so the range goes through the usual date filter. The table
        // name is written out here, so another document table given to this class would need a
        // branch of its own.
        page.AddFilterDates(QStringLiteral("PRODRESULT.RESULTDATE"), m->DateFrom, m->DateTo);
    }
}

TfrmProdMatResults::TfrmProdMatResults(QWidget* owner)
    : TfrmProductionDocuments(owner,
                              {"frmProdMatResults", "Product Results", "TShowPage_ProductResult", "ID", "RESULTNO", "FGD",
                               "TNvxReportProdResultList",
                               {{"RESULTNO", "Result No", "ResultNo", "PRODRESULT.RESULTNO", 110},
                                {"RESULTDATE", "Result Date", "resultdate, resultno", "PRODRESULT.RESULTDATE, PRODRESULT.RESULTNO", 90},
                                {"WONO", "WO No", "WONo", "PRODRESULT_WODETID_WOID.WONO", 130},
                                {"JOBDESCRIPTION", "Job Description", "JobDescription", "PRODRESULT_WODETID.JOBDESCRIPTION", 220},
                                {"PORTION", "Portion", "Portion", "GET_PRODRESULTPORTION.PORTION", 80}},
                               "RESULTNO", &PLT::FIND_RESULTNO, "", nullptr},
                              "PRODRESULT")
{
}

TManufactureListDataModule* TfrmProdMatResults::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmProdMatResults(prerequisite);
}

TfrmMaterialReleases::TfrmMaterialReleases(QWidget* owner)
    : TfrmProductionDocuments(owner,
                              {"frmMaterialReleases", "Material Releases", "TShowPage_MaterialRelease", "ID", "RELEASENO", "MRD",
                               "TNvxReportMaterialReleaseList",
                               {{"RELEASENO", "Release No.", "r.ReleaseNo", "MATRLS.RELEASENO", 110},
                                {"RELEASEDATE", "Release Date", "r.ReleaseDate, r.ReleaseNo", "MATRLS.RELEASEDATE, MATRLS.RELEASENO", 140},
                                {"WONO", "WO No", "w.WONo, r.ReleaseNo", "MATRLS_WODETID_WOID.WONO, MATRLS.RELEASENO", 130},
                                {"JOBDESCRIPTION", "Job", "d.JobDescription, r.ReleaseNo", "MATRLS_WODETID.JOBDESCRIPTION, MATRLS.RELEASENO", 180},
                                {"DESCRIPTION", "Description", "r.Description", "MATRLS.DESCRIPTION", 220}},
                               "RELEASENO", &PLT::FIND_RELEASENO, "DESCRIPTION", &PLT::FIND_DESCRIPTION},
                              "MATRLS")
{
    // The print button's menu: its one choice, the list.
    pop1 = new QMenu(this);
    pop1->setObjectName(QStringLiteral("pop1"));
    popPrintList = pop1->addAction(QStringLiteral("Print List"));
    popPrintList->setObjectName(QStringLiteral("popPrintList"));
    popPrintList->setCheckable(true);
    popPrintList->setChecked(true);
    auto* group = new QActionGroup(pop1);
    group->addAction(popPrintList);
    connect(popPrintList, &QAction::triggered, this, [this] { RunGuarded([this] { popPrintListClick(); }); });
    btnPrint->setMenu(pop1);
    // With this mode a click on the button itself still prints, and only the arrow beside it opens
    // the menu.
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);
}

TManufactureListDataModule* TfrmMaterialReleases::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmMaterialReleases(prerequisite);
}

void TfrmMaterialReleases::popPrintListClick()
{
    // A click on a checkable entry can toggle it, so the mark is set again before printing.
    // Setting it from code does not emit triggered, so this handler is not called a second time.
    popPrintList->setChecked(true);
    btnPrintClick();
}

// The question names the release by a phrase around its number, where the base class gives the
// bare number.
QString TfrmMaterialReleases::DeleteName() const
{
    return Format(PLT::RELEASE_NAMED.Text(), {CurrentText(QStringLiteral("RELEASENO"))});
}

// ------------------------------------------------------------------ bills of materials

TfrmBOMList::TfrmBOMList(QWidget* owner)
    : TfrmProductionList(owner, {"frmBOMList", "Bill of Materials", "TShowPage_BOM", "BOMID", "BOMNO", "BOMD", "TNvxReportBOMList",
                                 {{"BOMNO", "BOM No", "b.BOMNo", "PRODBOM.BOMNO", 110},
                                  {"DESCRIPTION", "Description", "b.Description,b.BOMNo", "PRODBOM.DESCRIPTION,PRODBOM.BOMNO", 200},
                                  {"ITEMNO", "Item No", "b.ItemNo,b.BOMNo", "PRODBOM_ITEMNO.ITEMNO,PRODBOM.BOMNO", 110},
                                  {"ITEMDESCRIPTION", "Item Description", "i.Itemdescription,b.BOMNo",
                                   "PRODBOM_ITEMNO.ITEMDESCRIPTION,PRODBOM.BOMNO", 200},
                                  {"SUSPENDED", "Status", "b.Suspended,b.BOMNo", "PRODBOM.SUSPENDED,PRODBOM.BOMNO", 80},
                                  {"BOMISDEFAULT", "Default", "b.BomIsDefault,b.BOMNo", "PRODBOM.BOMISDefault,PRODBOM.BOMNO", 70}},
                                 "BOMNO", &PLT::FIND_BOMNO, "DESCRIPTION", &PLT::FIND_DESCRIPTION})
{
    // The spare button gets a new object name here, so a lookup by name must ask for "btnImport";
    // the member is still btnReserved1. FormCreate later frees its width for the long caption.
    btnReserved1->setObjectName(QStringLiteral("btnImport"));
    btnReserved1->setText(QStringLiteral("Import From File"));
    btnReserved1->setToolTip(QStringLiteral("Import From File"));
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    btnReserved1->setVisible(true);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });
}

TdmBOMList* TfrmBOMList::BOMList() const
{
    return static_cast<TdmBOMList*>(Module());
}

TManufactureListDataModule* TfrmBOMList::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmBOMList(prerequisite);
}

void TfrmBOMList::BuildFilter(QBoxLayout* layout)
{
    cboItemNo = AddCombo(layout, "lblItemNo", "Ite&m No", "cboItemNo");
    auto* group = new QGroupBox(QStringLiteral(" Status"), FilterBox->widget());
    group->setObjectName(QStringLiteral("rgStatus"));
    auto* box = new QVBoxLayout(group);
    optSuspendedYes = new QRadioButton(QStringLiteral("Sus&pended"), group);
    optSuspendedYes->setObjectName(QStringLiteral("optSuspendedYes"));
    optSuspendedNo = new QRadioButton(QStringLiteral("&Active"), group);
    optSuspendedNo->setObjectName(QStringLiteral("optSuspendedNo"));
    optSuspendedAll = new QRadioButton(QStringLiteral("A&ll"), group);
    optSuspendedAll->setObjectName(QStringLiteral("optSuspendedAll"));
    for (QRadioButton* b : {optSuspendedYes, optSuspendedNo, optSuspendedAll})
        box->addWidget(b);
    layout->addWidget(group);
    btnReset = new QPushButton(QStringLiteral("Rese&t"), FilterBox->widget());
    btnReset->setObjectName(QStringLiteral("btnReset"));
    layout->addWidget(btnReset);
    connect(cboItemNo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        RunGuarded([this] {
            if (FLoading)
                return;
            // Item numbers are text, so this box keeps strings as its data and does not use
            // FillCombo or ComboKey, which work with integer keys. An empty string stands for no
            // filter.
            BOMList()->ItemNoFilter = cboItemNo->currentIndex() <= 0 ? QString() : cboItemNo->currentData().toString();
            ApplyFilter();
        });
    });
    const struct {
        QRadioButton* Button;
        // Ties the buttons to the module's filter values: 1 suspended, 0 active, 2 both. The
        // handlers below copy the pair, since this array is gone when BuildFilter returns.
        int Filter;
    } options[] = {{optSuspendedYes, 1}, {optSuspendedNo, 0}, {optSuspendedAll, 2}};
    for (const auto& o : options)
        connect(o.Button, &QRadioButton::toggled, this, [this, o](bool on) {
            // Changing the choice makes two buttons report, the one going off and the one going
            // on. Acting on the second alone sets the filter once and reads the list once.
            if (on && !FLoading)
                RunGuarded([this, o] {
                    BOMList()->SuspendedFilter = o.Filter;
                    ApplyFilter();
                });
        });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
}

// Callers set FLoading around this. The item box has its own signal blocker, but the radio button
// at the end does not, and its handler is held back by the flag alone.
void TfrmBOMList::ShowFilter()
{
    TdmBOMList* m = BOMList();
    {
        const QSignalBlocker b(cboItemNo);
        cboItemNo->clear();
        cboItemNo->addItem(PLT::ALL_ENTRY.Text(), QString());
        TIBSQL& q = m->MiscSQL();
        // Leaves out the root items and the two item numbers '0' and '-1'. A null IsRoot counts as
        // not a root, so items without that mark are listed.
        ExecSQLValues(q, QStringLiteral("select ItemNo, ItemDescription from Item where (IsRoot = 0 or IsRoot is null) and "
                                        "(ItemNo <> '0') and (ItemNo <> '-1') order by ItemNo"));
        for (; !q.Eof(); q.Next())
            cboItemNo->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(), q.Fields(0).AsString());
        q.Close();
        // An item shown as "A1 - Bolt" is found by its data "A1", not by its text. A number that
        // is no longer in the list gives -1, which the maximum turns into the first entry.
        cboItemNo->setCurrentIndex(m->ItemNoFilter.isEmpty() ? 0 : std::max(0, cboItemNo->findData(m->ItemNoFilter)));
    }
    (m->SuspendedFilter == 1 ? optSuspendedYes : m->SuspendedFilter == 0 ? optSuspendedNo : optSuspendedAll)->setChecked(true);
}

void TfrmBOMList::btnResetClick()
{
    BOMList()->ResetFilter();
    FLoading = true;
    ShowFilter();
    FLoading = false;
    ApplyFilter();
}

void TfrmBOMList::AddReportFilters(TShowPage_Report& page)
{
    TdmBOMList* m = BOMList();
    if (!m->ItemNoFilter.isEmpty())
        page.AddFilterValue(QStringLiteral("PRODBOM_ITEMNO.ITEMNO"), QStringLiteral("="), m->ItemNoFilter);
    // 1 and 0 each add a condition on the status. The value for both adds none, so the report then
    // covers active and suspended bills alike.
    if (m->SuspendedFilter == 1)
        page.AddFilter(QStringLiteral("PRODBOM.SUSPENDED#in#('1')"));
    else if (m->SuspendedFilter == 0)
        page.AddFilter(QStringLiteral("PRODBOM.SUSPENDED#in#('0')"));
}

void TfrmBOMList::ImportFromFileClick()
{
    // Importing makes bills of material: the create right.
    const TUserPrivilage* rights = GetUserPrivilage();
    // Tests the create right BOMC, not the delete right of the design, and refuses when no
    // privileges are at hand. It comes before the registry is touched, so a refusal leaves the
    // page parameters as they were.
    if (!rights || !rights->HasRight(QStringLiteral("BOMC")))
        throw Exception(ProjectResourceString::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // Clearing has to come before Int1 is set, or it would wipe the value the import page is to
    // receive.
    registry->ClearParams();
    // The bill-of-material entity of the import wizard.
    registry->Params().Int1 = 12;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

// ------------------------------------------------------------------ conversion costs

TfrmLstConvertionCost::TfrmLstConvertionCost(QWidget* owner)
    : TfrmProductionList(owner, {"frmLstConvertionCost", "Conversion Costs", "TShowPage_ConversionStandardCost", "EXPENSEID",
                                 "EXPENSENO", "", "TNvxReportConversionCostList",
                                 {{"EXPENSENO", "Conversion Cost No.", "ExpenseNo Asc", "PRODEXPENSE.EXPENSENO", 130},
                                  {"EXPENSENAME", "Description", "ExpenseName Asc,ExpenseNo Asc",
                                   "PRODEXPENSE.EXPENSENAME Asc,PRODEXPENSE.EXPENSENO Asc", 240},
                                  {"DEFSTANDARDCOST", "Default Standard Cost", "DefStandardCost Asc,ExpenseNo Asc",
                                   "PRODEXPENSE.DEFSTANDARDCOST Asc,PRODEXPENSE.EXPENSENO Asc", 140},
                                  {"SUSPENDED", "Status", "Suspended Asc,ExpenseNo Asc", "PRODEXPENSE.SUSPENDED Asc,PRODEXPENSE.EXPENSENO Asc", 90}},
                                 "EXPENSENO", &PLT::FIND_CONVCOSTNO, "EXPENSENAME", &PLT::FIND_COSTDESC})
{
}

TdmConvertionCosts* TfrmLstConvertionCost::Costs() const
{
    return static_cast<TdmConvertionCosts*>(Module());
}

TManufactureListDataModule* TfrmLstConvertionCost::CreateModule(const TDMPrerequisite& prerequisite)
{
    // The module itself starts with 2, both kinds. FormCreate calls this before Connect, so the
    // first read already leaves the suspended costs out, and ShowFilter later marks "No" from the
    // same value.
    auto* m = new TdmConvertionCosts(prerequisite);
    // A new list shows the costs in use.
    m->SuspendedFilter = 0;
    return m;
}

void TfrmLstConvertionCost::BuildFilter(QBoxLayout* layout)
{
    auto* group = new QGroupBox(QStringLiteral("Suspended"), FilterBox->widget());
    group->setObjectName(QStringLiteral("rgSuspended"));
    auto* box = new QVBoxLayout(group);
    optSuspendYes = new QRadioButton(QStringLiteral("&Yes"), group);
    optSuspendYes->setObjectName(QStringLiteral("optSuspendYes"));
    optSuspendNo = new QRadioButton(QStringLiteral("N&o"), group);
    optSuspendNo->setObjectName(QStringLiteral("optSuspendNo"));
    optSuspendAll = new QRadioButton(QStringLiteral("A&ll"), group);
    optSuspendAll->setObjectName(QStringLiteral("optSuspendAll"));
    for (QRadioButton* b : {optSuspendYes, optSuspendNo, optSuspendAll})
        box->addWidget(b);
    layout->addWidget(group);
    const struct {
        QRadioButton* Button;
        int Filter;
    } options[] = {{optSuspendYes, 1}, {optSuspendNo, 0}, {optSuspendAll, 2}};
    for (const auto& o : options)
        connect(o.Button, &QRadioButton::toggled, this, [this, o](bool on) {
            if (on && !FLoading)
                RunGuarded([this, o] {
                    // The filter is stored first, because both the caption and the list's
                    // conditions are worked out from the module's value and not from the button.
                    Costs()->SuspendedFilter = o.Filter;
                    SetFilterCaption();
                    ApplyFilter();
                });
        });
}

// The radio button may report its change, but the callers hold FLoading, so the handler does
// nothing. That is why the caption is brought up to date here explicitly.
void TfrmLstConvertionCost::ShowFilter()
{
    const int f = Costs()->SuspendedFilter;
    (f == 1 ? optSuspendYes : f == 0 ? optSuspendNo : optSuspendAll)->setChecked(true);
    SetFilterCaption();
}

void TfrmLstConvertionCost::SetFilterCaption()
{
    // Built anew from the plain title each time, so the marker cannot pile up. Active costs are
    // the normal view and carry no marker; suspended only and both kinds count as filtered.
    QString caption = PLT::CONV_COST_LIST.Text();
    if (Costs()->SuspendedFilter != 0)
        caption += QLatin1Char(' ') + PLT::FILTERED.Text();
    SetCaption(caption);
}

void TfrmLstConvertionCost::FormShow(QObject* sender)
{
    TfrmProductionList::FormShow(sender);
    // The default standard cost only for a user who may see standard costs.
    const bool shown = UserHasRight("CONVSTDCOSTR");
    // The column is looked up by field name in whatever case, since its place in the grid is not
    // fixed by this code. This is done each time the window is shown, so it follows the rights at
    // that moment.
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName().compare(QLatin1String("DEFSTANDARDCOST"), Qt::CaseInsensitive) == 0)
            DBGrid->Columns().Items(i)->SetVisible(shown);
}

void TfrmLstConvertionCost::popRefreshClick()
{
    TfrmProductionList::popRefreshClick();
    SetFilterCaption();
}

void TfrmLstConvertionCost::AddReportFilters(TShowPage_Report& page)
{
    const int f = Costs()->SuspendedFilter;
    if (f == 1)
        page.AddFilter(QStringLiteral("PRODEXPENSE.SUSPENDED#in#('1')"));
    else if (f == 0)
        page.AddFilter(QStringLiteral("PRODEXPENSE.SUSPENDED#in#('0')"));
}

// ------------------------------------------------------------------ persons and departments

TfrmPersonsInCharge::TfrmPersonsInCharge(QWidget* owner)
    : TfrmProductionList(owner, {"frmPersonsInCharge", "Persons in Charges", "TShowPage_PersonInCharge", "INCHARGEID", "INCHARGENO",
                                 "", "TNvxReportPersonInChargeList",
                                 {{"INCHARGENO", "In Charge No", "InChargeNo", "PERSONINCHARGE.INCHARGENO", 120},
                                  {"INCHARGENAME", "Person Name", "InChargeName,InChargeNo",
                                   "PERSONINCHARGE.INCHARGENAME, PERSONINCHARGE.INCHARGENO", 220},
                                  {"JOBTITLE", "Job Title", "JobTitle,InChargeNo", "PERSONINCHARGE.JOBTITLE, PERSONINCHARGE.INCHARGENO", 180}},
                                 "INCHARGENO", &PLT::FIND_INCHARGENO, "INCHARGENAME", &PLT::FIND_PERSONNAME, false})
{
}

TManufactureListDataModule* TfrmPersonsInCharge::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmPersonsInCharge(prerequisite);
}

TfrmProdDepartments::TfrmProdDepartments(QWidget* owner)
    : TfrmProductionList(owner, {"frmProdDepartments", "Production Departments", "TShowPage_ProdDepartment", "PRODDEPARTMENTID",
                                 "PRODDEPARTMENTNAME", "", "TNvxReportProdDepartmentList",
                                 {{"PRODDEPARTMENTNAME", "Name", "PRODDEPARTMENTNAME", "PRODDEPARTMENT.PRODDEPARTMENTNAME", 200},
                                  {"DESCRIPTION", "Description", "DESCRIPTION", "PRODDEPARTMENT.DESCRIPTION", 300}},
                                 "", nullptr, "PRODDEPARTMENTNAME", &PLT::FIND_DEPTNAME, false})
{
}

TManufactureListDataModule* TfrmProdDepartments::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmProdDepartments(prerequisite);
}


// ------------------------------------------------------------------ product categories

TfrmBOMCategorys::TfrmBOMCategorys(QWidget* owner)
    : TfrmProductionList(owner, {"frmBOMCategorys", "Product Categories", "TShowPage_BOMCategory", "CATEGORYID", "DESCRIPTION", "",
                                 "TNvxReportBOMCategoryList",
                                 {{"DESCRIPTION", "Category Description", "DESCRIPTION", "BOMCATEGORY.DESCRIPTION", 320}},
                                 "", nullptr, "DESCRIPTION", &PLT::FIND_DESCRIPTION, false})
{
}

TManufactureListDataModule* TfrmBOMCategorys::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmBOMCategories(prerequisite);
}

void TfrmBOMCategorys::FormShow(QObject* sender)
{
    TfrmProductionList::FormShow(sender);
}

// The design of this list has an empty delete right, so the base class makes no check of its own;
// the module's CanDelete is tested here instead. The base class also ends quietly when there is no
// current row, whereas this list answers with a message. After both tests the usual question and
// delete follow.
void TfrmBOMCategorys::btnDeleteClick()
{
    if (!Module()->CanDelete)
        throw Exception(PRS::MSG_NOTALLOW_DELETE.Text());
    if (CurrentID() < 0)
        throw Exception(PRS::MSG_NO_RECORD_DELETE.Text());
    TfrmProductionList::btnDeleteClick();
}

// ------------------------------------------------------------------ conversion standard-cost adjustments

TfrmConvStandardCosts::TfrmConvStandardCosts(QWidget* owner)
    : TfrmProductionList(owner,
                         {"frmConvStandardCosts", "Standard Conversions Cost Adjustments", "TShowPage_ConversionStandardCostAdj", "ID",
                          "CONVERSIONSTDCOSTNO", "CONVSTDCOSTD", "TNvxReportStdConvCostList",
                          {{"CONVERSIONSTDCOSTNO", "Adjustment No.", "ConversionStdCostNo", "CONVERSIONSTANDARDCOST.CONVERSIONSTDCOSTNO", 130},
                           {"STDCOSTDATE", "Adjustment Date", "StdCostDate, ConversionStdCostNo", "CONVERSIONSTANDARDCOST.STDCOSTDATE", 100},
                           {"EFFECTIVEDATE", "Effective Date", "EffectiveDate", "CONVERSIONSTANDARDCOST.EFFECTIVEDATE", 100},
                           {"DESCRIPTION", "Description", "Description", "CONVERSIONSTANDARDCOST.DESCRIPTION", 260}},
                          "CONVERSIONSTDCOSTNO", &PLT::FIND_ADJUSTMENTNO, "DESCRIPTION", &PLT::FIND_DESCRIPTION})
{
}

// For a list of another adjustment table with the same two date ranges. The table and its
// adjustment date column are given for the report: "ITEMSTANDARDCOST" and "STDCOSTADJDATE" make
// the filter name "ITEMSTANDARDCOST.STDCOSTADJDATE". A class built on this must also override
// CreateModule, so that the list reads the same table as the report.
TfrmConvStandardCosts::TfrmConvStandardCosts(QWidget* owner, TProductionListDesign design, const char* reportTable,
                                             const char* reportDateColumn)
    : TfrmProductionList(owner, std::move(design)), FReportTable(reportTable), FReportDateColumn(reportDateColumn)
{
}

TdmConvStandardCostList* TfrmConvStandardCosts::Adjustments() const
{
    // The cast is not checked. It holds because the module made here is a TdmConvStandardCostList
    // and the one of the item adjustments derives from it.
    return static_cast<TdmConvStandardCostList*>(Module());
}

TManufactureListDataModule* TfrmConvStandardCosts::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmConvStandardCostList(prerequisite);
}

void TfrmConvStandardCosts::BuildFilter(QBoxLayout* layout)
{
    chkDate = AddCheck(layout, "chkDate", "b&y Date");
    edtStartDate = AddDateEdit(layout, "lblStartDate", "Fro&m", "edtStartDate", &lblStartDate);
    edtEndDate = AddDateEdit(layout, "lblEndDate", "&To", "edtEndDate", &lblEndDate);
    cbEffDate = AddCheck(layout, "cbEffDate", "by E&ffective Date");
    edtStartEffDate = AddDateEdit(layout, "lblStartEffDate", "From", "edtStartEffDate", &lblStartEffDate);
    edtToEffDate = AddDateEdit(layout, "lblToEffDate", "To", "edtToEffDate", &lblToEffDate);
    for (QCheckBox* b : {chkDate, cbEffDate})
        connect(b, &QCheckBox::toggled, this, [this] { RunGuarded([this] { TakeFilter(); }); });
    for (TDateEdit* e : {edtStartDate, edtEndDate, edtStartEffDate, edtToEffDate})
        connect(e, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { TakeFilter(); }); });
}

void TfrmConvStandardCosts::ShowFilter()
{
    TdmConvStandardCostList* m = Adjustments();
    const QSignalBlocker b1(chkDate), b2(cbEffDate);
    chkDate->setChecked(m->FilterByDate);
    cbEffDate->setChecked(m->FilterByEffectiveDate);
    edtStartDate->SetDate(m->DateFrom);
    edtEndDate->SetDate(m->DateTo);
    edtStartEffDate->SetDate(m->EffectiveFrom);
    edtToEffDate->SetDate(m->EffectiveTo);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
        w->setVisible(m->FilterByDate);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartEffDate, edtToEffDate, lblStartEffDate, lblToEffDate})
        w->setVisible(m->FilterByEffectiveDate);
}

// Takes both ranges at once and reads the list once. The new state of the check boxes is compared
// with the module's old one, so the module's two flags must not be set before that comparison:
// only the difference shows that a range has just been turned on.
void TfrmConvStandardCosts::TakeFilter()
{
    if (FLoading)
        return;
    TdmConvStandardCostList* m = Adjustments();
    const bool dateOn = chkDate->isChecked(), effOn = cbEffDate->isChecked();
    // A range turned on shows the dates it keeps.
    if (dateOn && !m->FilterByDate) {
        edtStartDate->SetDate(m->DateFrom);
        edtEndDate->SetDate(m->DateTo);
    }
    if (effOn && !m->FilterByEffectiveDate) {
        edtStartEffDate->SetDate(m->EffectiveFrom);
        edtToEffDate->SetDate(m->EffectiveTo);
    }
    m->FilterByDate = dateOn;
    m->FilterByEffectiveDate = effOn;
    // The dates are read back from the editors even while their range is off, so a range just
    // turned on has had its editors set from the module above. Otherwise a leftover entry in a
    // hidden editor could replace the kept bound. A date that is not valid changes nothing.
    if (edtStartDate->IsValidDate())
        m->DateFrom = edtStartDate->Date();
    if (edtEndDate->IsValidDate())
        m->DateTo = edtEndDate->Date();
    if (edtStartEffDate->IsValidDate())
        m->EffectiveFrom = edtStartEffDate->Date();
    if (edtToEffDate->IsValidDate())
        m->EffectiveTo = edtToEffDate->Date();
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartDate, edtEndDate, lblStartDate, lblEndDate})
        w->setVisible(m->FilterByDate);
    for (QWidget* w : std::initializer_list<QWidget*>{edtStartEffDate, edtToEffDate, lblStartEffDate, lblToEffDate})
        w->setVisible(m->FilterByEffectiveDate);
    ApplyFilter();
}

void TfrmConvStandardCosts::AddReportFilters(TShowPage_Report& page)
{
    TdmConvStandardCostList* m = Adjustments();
    const QString table = QLatin1String(FReportTable);
    // Each range that is on adds its own condition, so with both on a printed adjustment has to
    // meet the two of them. A range turned off keeps its dates in the module but is not passed to
    // the report.
    if (m->FilterByDate)
        page.AddFilterDates(table + u'.' + QLatin1String(FReportDateColumn), m->DateFrom, m->DateTo);
    if (m->FilterByEffectiveDate)
        page.AddFilterDates(table + QStringLiteral(".EFFECTIVEDATE"), m->EffectiveFrom, m->EffectiveTo);
}

// ------------------------------------------------------------------ item standard-cost adjustments

namespace {
// The items of "Sort by", one per column (the grid's columns come from the design).
const TListColumn ItemStdCostSortItems[] = {
    {"STDCOSTADJNO", "Adjustment No.", 0, nullptr, nullptr, nullptr, nullptr, "Adjustment No.", "AdjustmentNo1"},
    {"STDCOSTADJDATE", "Adjustment Date", 0, nullptr, nullptr, nullptr, nullptr, "Adjustment Date", "AdjustmetnDate1"},
    {"EFFECTIVEDATE", "Effective Date", 0, nullptr, nullptr, nullptr, nullptr, "Effective Date", "EffectiveDate1"},
    {"DESCRIPTION", "Description", 0, nullptr, nullptr, nullptr, nullptr, "Description", "Description1"},
};
} // namespace

TfrmItemStandardCosts::TfrmItemStandardCosts(QWidget* owner)
    : TfrmConvStandardCosts(owner,
                            {"frmItemStandardCosts", "Standard Items Cost Adjustments", "TShowPage_ItemStandardCostAdj", "ID",
                             "STDCOSTADJNO", "STDCOSTD", "TNvxReportItemStdCostList",
                             {{"STDCOSTADJNO", "Adjustment No.", "StdCostAdjNo", "ITEMSTANDARDCOST.STDCOSTADJNO", 130},
                              {"STDCOSTADJDATE", "Adjustment Date", "StdCostAdjDate, StdCostAdjNo",
                               "ITEMSTANDARDCOST.STDCOSTADJDATE, ITEMSTANDARDCOST.STDCOSTADJNO", 110},
                              {"EFFECTIVEDATE", "Effective Date", "EffectiveDate", "ITEMSTANDARDCOST.EFFECTIVEDATE", 110},
                              {"DESCRIPTION", "Description", "Description", "ITEMSTANDARDCOST.DESCRIPTION", 300}},
                             "STDCOSTADJNO", &PLT::FIND_ADJUSTMENTNO, "DESCRIPTION", &PLT::FIND_DESCRIPTION},
                            "ITEMSTANDARDCOST", "STDCOSTADJDATE")
{
    SetListColumns(ItemStdCostSortItems);
}

TManufactureListDataModule* TfrmItemStandardCosts::CreateModule(const TDMPrerequisite& prerequisite)
{
    return new TdmItemStandardCostList(prerequisite);
}

void TfrmItemStandardCosts::FormCreate(QObject* sender)
{
    // The base class adds the grid's columns, so the menu items can be tied to them only after it
    // has run. A field without a column in the grid is skipped.
    TfrmConvStandardCosts::FormCreate(sender);
    // Each column marks its item of "Sort by" when the list is sorted by it.
    for (const TListColumn& c : ItemStdCostSortItems)
        if (TnvExColumn* column = SelectGridColumnByField(DBGrid, QLatin1String(c.Field)))
            column->SetOrderMenuItem(SortItem(QLatin1String(c.SortName)));
}

void TfrmItemStandardCosts::FormShow(QObject* sender)
{
    TfrmConvStandardCosts::FormShow(sender);
    FitToTitles();
}

// ------------------------------------------------------------------ job costings

namespace {
// In this window the list order only marks a column as one that can be sorted by; FillSheets does
// the sorting in memory. The report order is really used as text. "TOTALJC" and "STRINGSTATUS"
// have neither, so a click on their titles does nothing.
const TProductionListColumn JobCostColumns[] = {
    {"MFNO", "Batch No.", "MFNO", "MFSHT.MFNO", 110},
    // The printed list has no order of its own by date: the batch number's stands for it.
    {"SHEETDATE", "Date", "SheetDate, MFNo", "MFSHT.MFNo", 90},
    {"DESCRIPTION", "Description", "Description", "MFSHT.Description", 220},
    {"ITEMAMOUNT", "Item Amount", "ItemAmount", "JC_RPTLIST.JC_AMOUNTITEM", 120},
    {"ACCOUNTAMOUNT", "Expense Amount", "AccountAmount", "MFSHT.AccountAmount", 120},
    {"TOTALJC", "Total", "", "", 120},
    {"STRINGSTATUS", "Status", "", "", 90},
};
} // namespace

TfrmJobCosts::TfrmJobCosts(QWidget* owner)
    : TfrmList(owner), FSheets(std::make_unique<TMemTable>()), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmJobCosts"));
    SetCaption(QStringLiteral("Job Costings"));
    SetDefaultCloseAction(caFree);
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    OpenPage = [](const QString& page, int id) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(page);
    };
    // The table is filled by FillSheets, field by field under these names, so a field added here
    // needs its value there. MFID and FINISHED have no column in the grid: the first finds the
    // sheet for opening and deleting, the second decides which menu commands are enabled.
    FSheets->AddField(QStringLiteral("MFID"), TFieldType::ftInteger);
    FSheets->AddField(QStringLiteral("MFNO"), TFieldType::ftString, 30);
    FSheets->AddField(QStringLiteral("SHEETDATE"), TFieldType::ftDate);
    FSheets->AddField(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 256);
    // The part after the semicolon is for negative amounts: -1234.5 is shown as (1,234.50).
    for (const char* money : {"ITEMAMOUNT", "ACCOUNTAMOUNT", "TOTALJC"})
        FSheets->AddField(QLatin1String(money), TFieldType::ftCurrency)->SetDisplayFormat(QStringLiteral("#,##0.00;(#,##0.00)"));
    FSheets->AddField(QStringLiteral("FINISHED"), TFieldType::ftInteger);
    FSheets->AddField(QStringLiteral("STRINGSTATUS"), TFieldType::ftString, 30);
    // Each insertion goes directly before popColor, so the menu reads separator, "Insert Detail",
    // "Finishing to", then the colour entry.
    PopupMenu->insertSeparator(popColor);
    InsertDetail1 = new QAction(QStringLiteral("&Insert Detail"), this);
    InsertDetail1->setObjectName(QStringLiteral("InsertDetail1"));
    Rollover1 = new QAction(QStringLiteral("Finishing &to"), this);
    Rollover1->setObjectName(QStringLiteral("Rollover1"));
    PopupMenu->insertAction(popColor, InsertDetail1);
    PopupMenu->insertAction(popColor, Rollover1);
    connect(InsertDetail1, &QAction::triggered, this, [this] { RunGuarded([this] { InsertDetail1Click(); }); });
    connect(Rollover1, &QAction::triggered, this, [this] { RunGuarded([this] { Rollover1Click(); }); });
}

// The two commands exclude each other: a finished sheet can show how it was finished, an
// unfinished one can take more detail. An empty list disables both. The state is worked out as the
// menu opens, so it follows the current row.
void TfrmJobCosts::PopupMenuPopup()
{
    TfrmList::PopupMenuPopup();
    const bool any = !FSheets->IsEmpty();
    const bool finished = any && FSheets->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1;
    Rollover1->setEnabled(finished);
    InsertDetail1->setEnabled(any && !finished);
}

void TfrmJobCosts::InsertDetail1Click()
{
    // The right is tested before the list, so a user without it gets the refusal even when there
    // is no sheet to open.
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights || !rights->HasRight(QStringLiteral("JOBCOSTINGC")))
        throw Exception(PRS::strMsg.Text());
    if (FSheets->IsEmpty())
        return;
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(FSheets->FieldByName(QStringLiteral("MFID"))->AsString());
    registry->Params().Int2 = 1;
    registry->ShowPage(QStringLiteral("TShowPage_JobCosting"));
}

void TfrmJobCosts::Rollover1Click()
{
    if (FSheets->IsEmpty())
        return;
    TIBSQL q;
    q.SetDatabase(GetIBDatabase());
    TIBTransaction t;
    t.SetDefaultDatabase(GetIBDatabase());
    // A short read-only transaction of its own: it sees what is committed at the time of the
    // statement and does not wait for a writer. It is committed as soon as the two values have
    // been copied out, before another page is opened.
    t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
    t.StartTransaction();
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select ROTYPE, ROREFFID from MFSHTRO where MFID = ?"),
                  {FSheets->FieldByName(QStringLiteral("MFID"))->AsInteger()});
    // A sheet without a row and a row with a null type both give 0, which is treated below as a
    // broken rule and raised as an error.
    const int type = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    const QString reference = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    t.Commit();
    // A finished sheet always names how it was finished.
    if (type == 0)
        throw EAssertionFailed(QStringLiteral("The finished job costing names no roll over"));
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(reference);
    // Type 1 opens the journal voucher and type 2 the inventory adjustment, each with the stored
    // reference as its id. Another type opens no page.
    if (type == 1)
        registry->ShowPage(QStringLiteral("TShowPage_JournalVoucher"));
    else if (type == 2)
        registry->ShowPage(QStringLiteral("TShowPage_InventoryAdjustment"));
}

TfrmJobCosts::~TfrmJobCosts()
{
    // As in TfrmProductionList, the source and the in-memory table are members that are destroyed
    // before the base class part with the grid, so the grid lets go of them first.
    DBGrid->SetDataSource(nullptr);
}

void TfrmJobCosts::FormCreate(QObject* sender)
{
    FModule = new TdmJobCosts(this, GetCurrentUserID(), nullptr, GetIBDatabase());
    // The number is put into two texts, one inside the other: first the name of the job costing,
    // then the question about deleting it. The module asks through this hook, so btnDeleteClick
    // does not ask for itself.
    FModule->OnConfirmDelete = [this](const QString& number) {
        return ConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(), {Format(PLT::JOB_COSTING_NAMED.Text(), {number})}));
    };
    // When the module reports that its rows were read again, the table shown in the grid is filled
    // from them. The grid is bound to FSheets and not to the module, so without this hook it would
    // go on showing the old rows.
    FModule->OnRefresh = [this] { FillSheets(); };
    QWidget* content = FilterBox->widget();
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    cbxFilterDate = new QCheckBox(QStringLiteral("Filter b&y Date"), content);
    cbxFilterDate->setObjectName(QStringLiteral("cbxFilterDate"));
    layout->addWidget(cbxFilterDate);
    const auto dateEdit = [&](const char* labelName, const char* caption, const char* name, QLabel*& label) {
        label = new QLabel(QLatin1String(caption), content);
        label->setObjectName(QLatin1String(labelName));
        layout->addWidget(label);
        auto* e = new TDateEdit(content);
        e->setObjectName(QLatin1String(name));
        label->setBuddy(e);
        layout->addWidget(e);
        return e;
    };
    deAwal = dateEdit("lblFrom", "Fro&m", "deAwal", lblFrom);
    deAkhir = dateEdit("lblTo", "&To", "deAkhir", lblTo);
    lblStatus = new QLabel(QStringLiteral("Job Costing &Status :"), content);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);
    cboStatus = new QComboBox(content);
    cboStatus->setObjectName(QStringLiteral("cboStatus"));
    lblStatus->setBuddy(cboStatus);
    layout->addWidget(cboStatus);
    layout->addStretch(1);
    connect(cbxFilterDate, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, lblTo, deAwal, deAkhir})
            w->setVisible(on);
        RunGuarded([this] { ApplyFilter(); });
    });
    for (TDateEdit* e : {deAwal, deAkhir})
        connect(e, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(cboStatus, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { RunGuarded([this] { ApplyFilter(); }); });
    // A range the wrong way round is refused as it is accepted from the calendar.
    deAwal->OnAcceptDate = [this](TDateEdit*, TDateTime& date, bool& accept) {
        // Equal dates pass, so a range of one day is allowed. An end date that is not valid is not
        // compared.
        if (deAkhir->IsValidDate() && date > deAkhir->Date()) {
            accept = false;
            // The refusal is raised inside RunGuarded so that the message appears without an
            // exception running through the calendar's callback; accept has already been set to
            // false by then. The label captions are used as names without their "&", so "Fro&m"
            // appears as "From".
            RunGuarded([this] {
                throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_3.Text(), {lblFrom->text().remove(u'&'), lblTo->text().remove(u'&')}));
            });
        }
    };
    deAkhir->OnAcceptDate = [this](TDateEdit*, TDateTime& date, bool& accept) {
        if (deAwal->IsValidDate() && date < deAwal->Date()) {
            accept = false;
            RunGuarded([this] {
                throw Exception(Format(PLT::DATE_GREATER.Text(), {lblTo->text().remove(u'&'), lblFrom->text().remove(u'&')}));
            });
        }
    };
    for (const TProductionListColumn& c : JobCostColumns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QLatin1String(c.Field));
        column->Title().SetCaption(QLatin1String(c.Title));
        column->SetWidth(c.Width);
        if (*c.OrderSQLAsc) {
            column->SetOrderSQLAsc(QLatin1String(c.OrderSQLAsc));
            column->SetOrderSQLDesc(Descending(QLatin1String(c.OrderSQLAsc)));
        }
        if (*c.RptOrderSQLAsc) {
            column->SetRptOrderSQLAsc(QLatin1String(c.RptOrderSQLAsc));
            column->SetRptOrderSQLDesc(Descending(QLatin1String(c.RptOrderSQLAsc)));
        }
    }
    // The module is opened first because FillSheets copies its rows, and the table must be open
    // before rows can be appended. The grid is attached after the filling, so it starts with
    // complete data.
    FModule->Open();
    FSheets->Open();
    FillSheets();
    FSource->SetDataSet(FSheets.get());
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("MFNO"), QString(), PLT::FIND_BATCHNO.Text(), QString());
    TfrmList::FormCreate(sender);
    resize(std::max(width(), 960), std::max(height(), 600));
    for (int i = 0; i < int(std::size(JobCostColumns)) && i < DBGrid->Columns().Count(); ++i)
        DBGrid->Columns().Items(i)->SetWidth(JobCostColumns[i].Width);
    DBGrid->OnTitleClick = [this](TColumn* column) { RunGuarded([&] { SortByTitle(column); }); };
    DBGrid->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnEditClick(); }); };
}

void TfrmJobCosts::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    FLoading = true;
    {
        const QSignalBlocker b(cboStatus);
        cboStatus->clear();
        cboStatus->addItems({PRS::FSTR_ALL.Text(), PRS::FSTR_ONPROCESS.Text(), PRS::FSTR_FINISHED.Text()});
        // The box starts with the entry for all, so its index is one above the status: -1 gives 0,
        // on process 0 gives 1, finished 1 gives 2. ApplyFilter takes the one off again, so the
        // order of the three entries must not change by itself.
        cboStatus->setCurrentIndex(FModule->Status + 1);
    }
    {
        const QSignalBlocker b(cbxFilterDate);
        cbxFilterDate->setChecked(FModule->FilterByDate);
    }
    deAwal->SetDate(FModule->DateFrom);
    deAkhir->SetDate(FModule->DateTo);
    FLoading = false;
    // Newest first: the date column sorted descending.
    for (int i = 0; i < DBGrid->Columns().Count(); ++i)
        if (DBGrid->Columns().Items(i)->FieldName() == QLatin1String("SHEETDATE")) {
            // This sets the sort mark in the grid and does not order the rows. The rows come from
            // FillSheets, by FSortField and FSortDescending; SortByTitle reads a tag of 1 as
            // descending.
            DBGrid->SetSortedColumn(i);
            DBGrid->SetTagSort(1);
        }
    if (popSortby)
        popSortby->setVisible(false);
    edtFindCode->setPlaceholderText(PLT::FIND_BATCHNO.Text());
    SetFilterVisible(true);
    SetFilterCaption();
    DBGrid->setFocus();
}

// Cuts the caption at the first " [" before adding the marker, so calling this after each change
// does not add one marker to another. A date range or a status other than -1 counts as a filter.
void TfrmJobCosts::SetFilterCaption()
{
    // The window's own caption, in its language, without a marker.
    QString caption = windowTitle().section(QStringLiteral(" ["), 0, 0);
    if (FModule->FilterByDate || FModule->Status != -1)
        caption += QLatin1Char(' ') + PLT::FILTERED.Text();
    SetCaption(caption);
}

void TfrmJobCosts::ApplyFilter()
{
    if (FLoading)
        return;
    FModule->FilterByDate = cbxFilterDate->isChecked();
    // A date that is not valid is replaced by the bound the module already holds, so SetFilter
    // gets two usable dates. The table is then refilled and the caption follows the module's new
    // state.
    const TDateTime from = deAwal->IsValidDate() ? deAwal->Date() : FModule->DateFrom;
    const TDateTime to = deAkhir->IsValidDate() ? deAkhir->Date() : FModule->DateTo;
    FModule->SetFilter(cboStatus->currentIndex() - 1, from, to);
    FillSheets();
    SetFilterCaption();
}

void TfrmJobCosts::FillSheets()
{
    // A copy is sorted, not the module's own rows. The module's current row is an index into its
    // own order, and both the lookup below and btnDeleteClick count on that order staying put.
    std::vector<TdmJobCosts::Row> rows = FModule->Rows();
    const QString field = FSortField;
    const bool desc = FSortDescending;
    // The sort is stable, so sheets that compare equal keep the module's order. Sheets of the same
    // date are told apart by batch number. Any field without a branch of its own, and an empty
    // sort field too, falls to the batch number without regard to case.
    std::stable_sort(rows.begin(), rows.end(), [&](const TdmJobCosts::Row& a, const TdmJobCosts::Row& b) {
        int c = 0;
        if (field == QLatin1String("SHEETDATE"))
            c = a.SheetDate < b.SheetDate ? -1 : b.SheetDate < a.SheetDate ? 1 : a.MFNo.compare(b.MFNo);
        else if (field == QLatin1String("DESCRIPTION"))
            c = a.Description.compare(b.Description, Qt::CaseInsensitive);
        else if (field == QLatin1String("ITEMAMOUNT"))
            c = a.ItemAmount < b.ItemAmount ? -1 : b.ItemAmount < a.ItemAmount ? 1 : 0;
        else if (field == QLatin1String("ACCOUNTAMOUNT"))
            c = a.AccountAmount < b.AccountAmount ? -1 : b.AccountAmount < a.AccountAmount ? 1 : 0;
        else
            c = a.MFNo.compare(b.MFNo, Qt::CaseInsensitive);
        // Descending asks for c > 0 and does not negate the ascending answer. For two equal sheets
        // c is 0 and both directions answer false; a negated test would say true both ways, which
        // std::stable_sort does not allow.
        return desc ? c > 0 : c < 0;
    });
    // Remembers the module's current sheet by its id, since its position in the sorted table is a
    // different one. An index outside the rows gives -1, and the table then stays on its first
    // row.
    const int current = FModule->CurrentRow() >= 0 && FModule->CurrentRow() < int(FModule->Rows().size())
                            ? FModule->Rows()[size_t(FModule->CurrentRow())].MFID
                            : -1;
    // The grid is held off while the table is emptied and refilled, so it does not redraw for each
    // row. It must be let on again after the position has been set.
    FSheets->DisableControls();
    FSheets->EmptyTable();
    for (const TdmJobCosts::Row& r : rows) {
        FSheets->Append();
        FSheets->FieldByName(QStringLiteral("MFID"))->SetAsInteger(r.MFID);
        FSheets->FieldByName(QStringLiteral("MFNO"))->SetAsString(r.MFNo);
        FSheets->FieldByName(QStringLiteral("SHEETDATE"))->SetAsDateTime(r.SheetDate);
        FSheets->FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(r.Description);
        FSheets->FieldByName(QStringLiteral("ITEMAMOUNT"))->SetAsCurrency(r.ItemAmount);
        FSheets->FieldByName(QStringLiteral("ACCOUNTAMOUNT"))->SetAsCurrency(r.AccountAmount);
        FSheets->FieldByName(QStringLiteral("TOTALJC"))->SetAsCurrency(r.TotalJC);
        FSheets->FieldByName(QStringLiteral("FINISHED"))->SetAsInteger(r.Finished);
        FSheets->FieldByName(QStringLiteral("STRINGSTATUS"))->SetAsString(r.StringStatus);
        FSheets->Post();
    }
    FSheets->First();
    if (current > 0)
        FSheets->Locate(QStringLiteral("MFID"), QVariantList{current}, {});
    FSheets->EnableControls();
}

void TfrmJobCosts::SortByTitle(TColumn* column)
{
    auto* ex = dynamic_cast<TnvExColumn*>(column);
    if (!ex || ex->OrderSQLAsc().isEmpty())
        return;
    FSortField = ex->FieldName().toUpper();
    FSortDescending = DBGrid->TagSort() == 1;
    // FillSheets returns to the module's current sheet, which need not be the row the user stands
    // on. The batch number is therefore noted before the refill and found again after it.
    const QString batch = FSheets->IsEmpty() ? QString() : FSheets->FieldByName(QStringLiteral("MFNO"))->AsString();
    FillSheets();
    if (!batch.isEmpty())
        Locate(batch);
}

bool TfrmJobCosts::Locate(const QString& batchNo)
{
    return FSheets->Locate(QStringLiteral("MFNO"), QVariantList{batchNo}, {});
}

void TfrmJobCosts::btnNewClick()
{
    OpenPage(QStringLiteral("TShowPage_JobCosting"), -1);
}

void TfrmJobCosts::btnEditClick()
{
    if (FSheets->IsEmpty())
        btnNewClick();
    else
        OpenPage(QStringLiteral("TShowPage_JobCosting"), FSheets->FieldByName(QStringLiteral("MFID"))->AsInteger());
}

void TfrmJobCosts::btnDeleteClick()
{
    // The module deletes its current sheet: the one the clerk chose here.
    const int id = FSheets->IsEmpty() ? -1 : FSheets->FieldByName(QStringLiteral("MFID"))->AsInteger();
    // The grid is sorted on its own, so its row number says nothing about the module's; the sheet
    // is found by its id. The module's row is set to -1 first, so if the id is not among the rows,
    // or the table is empty, a row chosen earlier is not deleted in its place.
    FModule->SetCurrentRow(-1);
    for (int i = 0; i < int(FModule->Rows().size()); ++i)
        if (FModule->Rows()[size_t(i)].MFID == id)
            FModule->SetCurrentRow(i);
    // The module shows the hourglass once the clerk has said yes.
    FModule->DeleteJobCost(true);
}

void TfrmJobCosts::FillReport(TShowPage_Report& page)
{
    // A status of -1 stands for all sheets and adds no condition; 0 and 1 are written into the
    // filter as they are.
    const int status = FModule->Status;
    if (status != -1)
        page.AddFilter(QStringLiteral("MFSHT.FINISHED#in#('%1')").arg(status));
    TDateTime from = FModule->DateFrom, to = FModule->DateTo;
    if (!FModule->FilterByDate) {
        // Every sheet of the status: from the first to the last sheet date.
        TIBSQL q;
        q.SetDatabase(GetIBDatabase());
        TIBTransaction t;
        t.SetDefaultDatabase(GetIBDatabase());
        t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
        t.StartTransaction();
        q.SetTransaction(&t);
        // The status is bound twice: with -1 the first test is true for all rows, otherwise the
        // second picks the status. For a finished list the bounds are thus the first and last
        // dates among the finished sheets alone.
        ExecSQLValues(q, QStringLiteral("select min(SheetDate), max(SheetDate) from MFSHT where ? = -1 or Finished = ?"), {status, status});
        // A min over no rows still returns one row, with null in it, so the null test is what
        // finds an empty table. The range is then this month up to today, because the report is
        // given two dates in each case.
        if (!q.Eof() && !q.Fields(0).IsNull()) {
            from = q.Fields(0).AsDateTime();
            to = q.Fields(1).AsDateTime();
        } else {
            ThisMonth(from, to);
        }
        q.Close();
        t.Commit();
    }
    page.SetParamDate1(from);
    page.SetParamDate2(to);
    const QString order = DBGrid->ReportOrderExpression();
    if (!order.isEmpty())
        page.AddOrderByList(order);
}

void TfrmJobCosts::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportJobCostingList"));
    FillReport(page);
    page.Preview();
}

void TfrmJobCosts::btnRefreshClick()
{
    popRefreshClick();
}

// The module is asked to read again and keep its position, so a refresh leaves the user on the
// same sheet, unlike a changed filter, which goes through SetFilter.
void TfrmJobCosts::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FModule->RefreshKeepPosition();
}

// ------------------------------------------------------------------ pages

namespace {
// Ties a class name to a function that makes the window when its page is opened. The page and the
// number it is called with are not used, so a list opens the same way whatever was passed. The
// window gets no owner; it is set to free itself on closing in its constructor.
template <class TForm> void RegisterList(const char* formClass)
{
    RegisterPageForm(QLatin1String(formClass), [](TShowPage&, int32_t) -> TAnchestorForm* { return CreateForm<TForm>(nullptr); });
}
} // namespace

// Call this once at start, before a page asks for one of these windows. A new list window needs
// its own line here, with the class name written exactly as the page will ask for it.
void RegisterProductionListForms()
{
    RegisterList<TfrmWOList>("TfrmWOList");
    RegisterList<TfrmProdMatResults>("TfrmProdMatResults");
    RegisterList<TfrmMaterialReleases>("TfrmMaterialReleases");
    RegisterList<TfrmBOMList>("TfrmBOMList");
    RegisterList<TfrmLstConvertionCost>("TfrmLstConvertionCost");
    RegisterList<TfrmPersonsInCharge>("TfrmPersonsInCharge");
    RegisterList<TfrmProdDepartments>("TfrmProdDepartments");
    RegisterList<TfrmJobCosts>("TfrmJobCosts");
    RegisterList<TfrmBOMCategorys>("TfrmBOMCategorys");
    RegisterList<TfrmConvStandardCosts>("TfrmConvStandardCosts");
    RegisterList<TfrmItemStandardCosts>("TfrmItemStandardCosts");
}
