/*
 * Provides the two windows for tax invoice number ranges: an editor for one range and a list that
 * sorts, moves, deletes and prints them. Both work through a TdmTaxNumber, made by CreateModule
 * for the editor and by the list kind's lambda for the list, and leave the checks and the
 * renumbering to it. In the list, the sort menu, the title clicks and the print order share one
 * state: the grid's SortedColumn and TagSort together with the module's ListOrder, where an empty
 * ListOrder means the order of LINE.
 */
#include "tax/TaxNumberForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "tax/TaxNumberDM.h"
#include "tax/TaxText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QFileInfo>

#include <QtGui/QActionGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>


// ---- one range

TfrmTaxNumber::TfrmTaxNumber(QWidget* owner, TIBDatabase* database, int recordID, int userID)
    : TfrmMasterRecord(owner, database, 0, 0, recordID, userID)
{
    setObjectName(QStringLiteral("frmTaxNumber"));
    SetCaption(QStringLiteral("Tax Number"));
}

// The cast is not checked at run time. It holds because CreateModule below makes a TdmTaxNumber; a
// change there has to be followed here.
TdmTaxNumber* TfrmTaxNumber::dmTaxNumber() const
{
    return static_cast<TdmTaxNumber*>(Module());
}

TMasterRecordDM* TfrmTaxNumber::CreateModule()
{
    // Not list mode, so the module takes the one range of RecordID, with -1 for a new one.
    return new TdmTaxNumber(this, false, RecordID(), nullptr, Database(), UserID());
}

void TfrmTaxNumber::BuildControls()
{
    lblFrom = AddLabel(QStringLiteral("lblFrom"), QStringLiteral("From"), 16, 24, 70);
    edtFromNumber = AddEdit(QStringLiteral("edtFromNumber"), QStringLiteral("FROMNUMBER"), 90, 24, 240);
    edtFromNumber->setMaxLength(30);
    lblTo = AddLabel(QStringLiteral("lblTo"), QStringLiteral("To"), 16, 54, 70);
    editToNumber = AddEdit(QStringLiteral("editToNumber"), QStringLiteral("TONUMBER"), 90, 54, 240);
    editToNumber->setMaxLength(30);
    lblFixed = AddLabel(QStringLiteral("lblFixed"), QStringLiteral("Fixed"), 16, 84, 70);
    editFixedNumber = AddEdit(QStringLiteral("editFixedNumber"), QStringLiteral("FIXEDNUMBER"), 90, 84, 120);
    // A tighter limit than the 30 characters of the field: the fixed text is only a part of both
    // numbers.
    editFixedNumber->setMaxLength(10);
    cbActive = new TDBCheckBox(tabGeneral);
    cbActive->setObjectName(QStringLiteral("cbActive"));
    cbActive->setText(QStringLiteral("Active"));
    cbActive->setGeometry(90, 114, 160, 20);
    cbActive->SetValueChecked(QStringLiteral("1"));
    cbActive->SetValueUnchecked(QStringLiteral("0"));
    cbActive->SetDataSource(DataSource());
    cbActive->SetDataField(QStringLiteral("ACTIVENUMBER"));
    // The module knows no controls, so its CheckBeforePost names the one at fault by number before
    // it throws: 2 is the last number, 3 the fixed text, and 1 or anything else falls to the first
    // number. Both sides have to keep the same numbering.
    dmTaxNumber()->OnFocusedCtrl = [this](QObject*, int ctrl) {
        FocusControl(ctrl == 2 ? static_cast<QWidget*>(editToNumber)
                     : ctrl == 3 ? static_cast<QWidget*>(editFixedNumber)
                                 : static_cast<QWidget*>(edtFromNumber));
    };
}

QString TfrmTaxNumber::NewCaption() const
{
    return ProjectResourceString::STRNEW_TAXNUMBER.Text();
}

// "Tax Number 010.000-26.00000001 - 010.000-26.00000100" for a stored range.
QString TfrmTaxNumber::CaptionText() const
{
    const TMasterRecordDM* m = Module();
    // A missing module, a closed data set and a range not yet posted have no stored numbers to
    // show, so they share the caption of a new range.
    if (!m || !m->DataSet()->Active() || m->DataSet()->State() == TDataSetState::dsInsert)
        return NewCaption();
    return ProjectResourceString::O_TAXNUMBER.Text() + QLatin1Char(' ') + m->DataSet()->FieldByName(QStringLiteral("FROMNUMBER"))->AsString() +
           QStringLiteral(" - ") + m->DataSet()->FieldByName(QStringLiteral("TONUMBER"))->AsString();
}

void TfrmTaxNumber::FormCloseQuery(QObject* sender, bool& canClose)
{
    // The empty edit is dropped before the base class runs its own query; afterwards the question
    // would already have been put. Spaces alone count as empty.
    if (Module() && Module()->Editing()) {
        bool empty = true;
        for (const TDBEdit* e : {edtFromNumber, editToNumber, editFixedNumber})
            empty = empty && e->text().trimmed().isEmpty();
        if (empty)
            RollbackOwn();
    }
    TfrmMasterRecord::FormCloseQuery(sender, canClose);
}

QWidget* TfrmTaxNumber::FirstControl() const
{
    return edtFromNumber;
}

// ---- the list

namespace {

// The order of Columns matters: TaxNumberColumns and the menu items in FormCreate are matched to
// the grid's columns by index.
TMasterListKind TaxNumberListKind()
{
    TMasterListKind kind;
    kind.FormName = QStringLiteral("frmTaxNumbers");
    kind.Caption = QStringLiteral("Tax Numbers");
    kind.CardPage = QStringLiteral("TShowPage_TaxNumber");
    kind.Columns = {QStringLiteral("FROMNUMBER"), QStringLiteral("TONUMBER"), QStringLiteral("FIXEDNUMBER"),
                    QStringLiteral("strActive")};
    kind.CreateModule = [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
        // The ID of 0 has no effect here, since in list mode the module's constructor passes -1 in
        // its place.
        return new TdmTaxNumber(owner, true, 0, nullptr, db, userID);
    };
    return kind;
}

// Width and sort field of one grid column. The last column shows the calculated strActive, which
// the table does not have, so it is sorted by ACTIVENUMBER instead.
struct TTaxNumberColumn {
    int Width;
    const char* Order;
};
const TTaxNumberColumn TaxNumberColumns[] = {{200, "FROMNUMBER"}, {200, "TONUMBER"}, {100, "FIXEDNUMBER"}, {80, "ACTIVENUMBER"}};
const QString RangeOrder = QStringLiteral("TAXNUMBER.LINE");

} // namespace

TfrmTaxNumbers::TfrmTaxNumbers(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, TaxNumberListKind(), database, userID)
{
    resize(660, 420);
    // Move Up and Move Down: the two spare buttons of the tool bar.
    btnReserved1->setObjectName(QStringLiteral("btnMoveUp"));
    btnReserved1->setText(TaxText::MOVE_UP.Text());
    btnReserved1->setToolTip(TaxText::MOVE_UP.Text());
    btnReserved1->setIcon(ThemeIcon(QStringLiteral("go-up"), QStyle::SP_ArrowUp));
    btnReserved1->setVisible(true);
    btnReserved2->setObjectName(QStringLiteral("btnMoveDown"));
    btnReserved2->setText(TaxText::MOVE_DOWN.Text());
    btnReserved2->setToolTip(TaxText::MOVE_DOWN.Text());
    btnReserved2->setIcon(ThemeIcon(QStringLiteral("go-down"), QStyle::SP_ArrowDown));
    btnReserved2->setVisible(true);
    connect(btnReserved1, &QToolButton::clicked, this, [this] { RunGuarded([this] { dmTaxNumber()->MoveUp(); }); });
    connect(btnReserved2, &QToolButton::clicked, this, [this] { RunGuarded([this] { dmTaxNumber()->MoveDown(); }); });
    btnFilter->setVisible(false);
    // Sort by: the order of the ranges, or a column's.
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(this);
    // The tag is captured by value because the action fires long after this call has returned. The
    // group is exclusive, so ticking one item clears the one ticked before.
    const auto item = [&](const char* name, const QString& caption, int tag) {
        auto* a = new QAction(caption, this);
        menu->addAction(a);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, tag] { RunGuarded([this, tag] { SortBy(tag); }); });
        return a;
    };
    popLine = item("Line1", QStringLiteral("Line"), 1);
    popFrom = item("From1", QStringLiteral("From"), 2);
    popTo = item("To1", QStringLiteral("To"), 3);
    popFixed = item("Fixed1", QStringLiteral("Fixed"), 4);
    popActive = item("Active1", QStringLiteral("Active"), 5);
    popLine->setChecked(true);
    popSortby->setMenu(menu);
}

TdmTaxNumber* TfrmTaxNumbers::dmTaxNumber() const
{
    return static_cast<TdmTaxNumber*>(Module());
}

void TfrmTaxNumbers::FormCreate(QObject* sender)
{
    TfrmMasterRecordList::FormCreate(sender);
    // The columns' titles are their fields' (translated by the language file); their widths
    // stand unless the clerk's own layout of the list was kept.
    const bool ownLayout = QFileInfo::exists(GridLayoutFile());
    QAction* items[] = {popFrom, popTo, popFixed, popActive};
    // Bounded by the grid and by the table, so a grid with fewer or more columns is never indexed
    // past either end.
    for (int i = 0; i < DBGrid->Columns().Count() && i < int(std::size(TaxNumberColumns)); ++i) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Items(i));
        column->Title().SetAlignment(TAlignment::taCenter);
        if (!ownLayout)
            column->SetWidth(TaxNumberColumns[i].Width);
        // The list and the report need the same order in two forms: the second column sorts the
        // list by "TONUMBER" and the report by "TAXNUMBER.TONUMBER", each with " desc" for the
        // other direction.
        column->SetOrderSQLAsc(QString::fromLatin1(TaxNumberColumns[i].Order));
        column->SetOrderSQLDesc(QString::fromLatin1(TaxNumberColumns[i].Order) + QStringLiteral(" desc"));
        column->SetRptOrderSQLAsc(QStringLiteral("TAXNUMBER.") + QString::fromLatin1(TaxNumberColumns[i].Order));
        column->SetRptOrderSQLDesc(QStringLiteral("TAXNUMBER.") + QString::fromLatin1(TaxNumberColumns[i].Order) +
                                   QStringLiteral(" desc"));
        column->SetOrderMenuItem(items[i]);
    }
    // A click on a column's title sorts the list by it, turning the order round on a second click.
    DBGrid->OnTitleClick = [this](TColumn* column) {
        // TagSort is only read here: 1 stands for descending. A column that is no TnvExColumn, or
        // that has no order of its own, leaves the list as it is.
        RunGuarded([&] {
            auto* ex = dynamic_cast<TnvExColumn*>(column);
            if (!ex || ex->OrderSQLAsc().isEmpty())
                return;
            dmTaxNumber()->SetListOrder(DBGrid->TagSort() == 1 ? ex->OrderSQLDesc() : ex->OrderSQLAsc());
        });
    };
}

void TfrmTaxNumbers::SortBy(int tag)
{
    if (tag == 1) {
        popLine->setChecked(true);
        // With no column marked as sorted, PrintOrder falls back to the order of the ranges.
        // ToggleLineOrder turns the direction only when the list was in the order of LINE already.
        DBGrid->SetSortedColumn(-1);
        dmTaxNumber()->ToggleLineOrder();
        return;
    }
    // Tags 2 to 5 stand for columns 0 to 3: tag 4, Fixed, is column 2.
    SortByColumn(tag - 2);
}

void TfrmTaxNumbers::SortByColumn(int column)
{
    if (column < 0 || column >= DBGrid->Columns().Count())
        return;
    auto* ex = static_cast<TnvExColumn*>(DBGrid->Columns().Items(column));
    // As a click on the title: the same column again turns its order round.
    DBGrid->SetTagSort(DBGrid->SortedColumn() == column && DBGrid->TagSort() != 1 ? 1 : 0);
    // Has to follow the line above, which compares the column with the one sorted so far. Choosing
    // From three times running gives TagSort 0, 1 and 0 again.
    DBGrid->SetSortedColumn(column);
    // Ticking an action from code does not emit triggered, so this does not run SortBy a second
    // time.
    if (ex->OrderMenuItem())
        ex->OrderMenuItem()->setChecked(true);
    dmTaxNumber()->SetListOrder(DBGrid->TagSort() == 1 ? ex->OrderSQLDesc() : ex->OrderSQLAsc());
    DBGrid->viewport()->update();
}

QString TfrmTaxNumbers::PrintOrder() const
{
    // A column's order counts only while the module has one and the grid marks a valid column;
    // otherwise the ranges print in the order of LINE.
    if (dmTaxNumber()->ListOrder().isEmpty() || DBGrid->SortedColumn() < 0 ||
        DBGrid->SortedColumn() >= DBGrid->Columns().Count())
        return RangeOrder;
    const auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Items(DBGrid->SortedColumn()));
    return DBGrid->TagSort() == 1 ? column->RptOrderSQLDesc() : column->RptOrderSQLAsc();
}

void TfrmTaxNumbers::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportTaxNumberList"));
    page.AddOrderByList(PrintOrder());
    page.Preview();
}

// "Do you wish to delete <first> - <last> ?": anything but OK leaves the range.
void TfrmTaxNumbers::btnDeleteClick()
{
    TdmTaxNumber* dm = dmTaxNumber();
    if (!dm->DataSet()->Active() || dm->DataSet()->IsEmpty())
        return;
    dm->DeleteRange(dm->CurrentKey());
}

// The lambdas run when a page opens its window, so the database and the user are the ones current
// at that moment, not those at registration. Only the editor takes the page's RecordID.
void RegisterTaxForms()
{
    RegisterPageForm(QStringLiteral("TfrmTaxNumber"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmTaxNumber>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmTaxNumbers"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmTaxNumbers>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
