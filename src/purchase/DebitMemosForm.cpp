/*
 * Shows the purchase returns in a grid with vendor, currency and date filters, sorting by column,
 * a box that finds a number as it is typed, a printed list and a tax file export. The filters live
 * in the controls and the sort in FSortColumn and FDescending; ReadRows hands them to the module
 * through the OnGetMinMaxDate hook and has it read again. The cells come from RowTexts over
 * FModule->Rows(), so a grid row number is also an index into those rows. A new sort, a changed
 * date and a reset end in Requery, while database events just mark the list stale.
 */
#include "purchase/DebitMemosForm.h"

#include "purchase/DebitMemoForm.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/PurchaseListPrint.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NamedControls.h"
#include "ui/NvLanguage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "ui/EntryLookups.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtGui/QActionGroup>
#include <QtCore/QDate>

#include <algorithm>

namespace {

// The list's orders by column, ascending and descending, in the list and in the printed list;
// each ends in the return's number.
struct TReturnOrder {
    // Serves as the menu item's object name and as the key of its translated caption; SortByColumn
    // finds the item to mark by it.
    const char* Item;
    const char* Caption;
    const char* List;
    const char* ListDesc;
    // The printed list runs a query of its own, so the same orders are spelled here with the
    // report's table names.
    const char* Report;
    const char* ReportDesc;
};
// Indexed by grid column, so the entries must stand in the order of the captions given to Finish
// and the texts in RowTexts: a click on header section 2, the vendor, takes entry 2.
const TReturnOrder ReturnOrders[TfrmDebitMemos::ColCount] = {
    {"DMNo1", "DM &No.", "R.INVOICENO, R.APRETURNID", "R.INVOICENO desc, R.APRETURNID desc", "APRETURN.INVOICENO",
     "APRETURN.INVOICENO Desc"},
    {"Date1", "&Date", "R.INVOICEDATE, R.INVOICENO", "R.INVOICEDATE desc, R.INVOICENO desc",
     "APRETURN.INVOICEDATE,APRETURN.INVOICENO", "APRETURN.INVOICEDATE Desc,APRETURN.INVOICENO Desc"},
    {"VendorName1", "&Vendor Name", "P.NAME, R.INVOICENO", "P.NAME desc, R.INVOICENO desc",
     "APRETURN_VENDORID.NAME,APRETURN.INVOICENO", "APRETURN_VENDORID.NAME Desc,APRETURN.INVOICENO Desc"},
    {"InvoiceNo1", "&Invoice No.", "I.INVOICENO, R.INVOICENO", "I.INVOICENO desc, R.INVOICENO desc",
     "APRETURN_APINVOICEID.INVOICENO,APRETURN.INVOICENO", "APRETURN_APINVOICEID.INVOICENO Desc,APRETURN.INVOICENO Desc"},
    {"Amount1", "&Amount", "V.RETURNAMOUNT, R.INVOICENO", "V.RETURNAMOUNT desc, R.INVOICENO desc",
     "VIEW_PR.RETURNAMOUNT,APRETURN.INVOICENO", "VIEW_PR.RETURNAMOUNT Desc,APRETURN.INVOICENO Desc"},
    {"Description1", "D&escription", "R.DESCRIPTION, R.INVOICENO", "R.DESCRIPTION desc, R.INVOICENO desc",
     "APRETURN.DESCRIPTION,APRETURN.INVOICENO", "APRETURN.DESCRIPTION Desc,APRETURN.INVOICENO Desc"},
};
// The order of the items in the menu.
const int ReturnSortItems[] = {TfrmDebitMemos::ColNumber, TfrmDebitMemos::ColDate, TfrmDebitMemos::ColInvoiceNo,
                               TfrmDebitMemos::ColVendor, TfrmDebitMemos::ColAmount, TfrmDebitMemos::ColDescription};

// With Today this gives the same range the module's constructor starts with, so a reset returns to
// it.
TDateTime FirstOfMonth()
{
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), 1);
}

TDateTime Today()
{
    const QDate today = QDate::currentDate();
    return EncodeDate(today.year(), today.month(), today.day());
}

} // namespace

// The order of the steps counts. The module's hooks are set before ReadRows can run, since it
// calls OnGetMinMaxDate without testing it. ConnectDatabase makes its reading with the module's
// own defaults, not through that hook. The menu comes after the first sort state is known, because
// it marks the current sort column.
TfrmDebitMemos::TfrmDebitMemos(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmPurchaseDocumentList(owner, "frmDebitMemos", "Purchase Returns"),
      FModule(std::make_unique<TdmDebitMemos>(nullptr, database, nullptr, userID))
{
    setObjectName(QStringLiteral("frmDebitMemos"));
    // A document opens as a window without a parent and frees itself on closing. The database and
    // user are captured by value, so the callback does not reach into the list.
    OpenDocument = [database, userID](int id) {
        auto* form = new TfrmDebitMemo(nullptr, database, id, userID);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    };
    // The vendor and currency filters, each "all" at first.
    FParties = AddVendorCurrencyFilters(this, FilterRow, database);
    cboVendor = FParties.Vendor;
    cboCurrency = FParties.Currency;
    chkDate->setText(QStringLiteral("Filter by Da&te"));
    // The reset and the number box on a row of their own under the filters: with the Indonesian
    // captions the filter row leaves no room for them on a small screen.
    btnReset = new QPushButton(QStringLiteral("&Reset"), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    // In a dialog, Enter in an edit would otherwise press this button and throw the clerk's
    // filters away.
    btnReset->setAutoDefault(false);
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setMinimumWidth(110);
    edtFindCode->setMaximumWidth(160);
    auto* resetRow = new QHBoxLayout;
    resetRow->addWidget(btnReset);
    resetRow->addWidget(edtFindCode);
    resetRow->addStretch(1);
    // When the filter row lies inside a box layout the new row goes right beneath it; otherwise it
    // is put into the filter row itself, before that row's last item.
    if (auto* outer = qobject_cast<QBoxLayout*>(FilterRow->parent()))
        outer->insertLayout(outer->indexOf(FilterRow) + 1, resetRow);
    else
        FilterRow->insertLayout(FilterRow->count() - 1, resetRow);
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
    // textEdited fires for typing and not for setText, so FindAsTyped can put the former text back
    // without calling itself.
    connect(edtFindCode, &QLineEdit::textEdited, this, [this] { FindAsTyped(); });
    connect(edtFindCode, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // A typed date is checked against the other end of the range before the list takes it.
    disconnect(edtFromDate, &QLineEdit::editingFinished, this, nullptr);
    disconnect(edtToDate, &QLineEdit::editingFinished, this, nullptr);
    connect(edtFromDate, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { DateEdited(true); }); });
    connect(edtToDate, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { DateEdited(false); }); });
    // A reading takes the filters shown and the dates the list took.
    ResetDatesWithDateFilter(database, QStringLiteral("Select Min(InvoiceDate) Date1, Max(InvoiceDate) Date2 From APReturn"));
    // Copies the controls into the module's filter just before a reading. An empty date edit
    // leaves the module's date as it was.
    FModule->OnGetMinMaxDate = [this] {
        // The range the edits show (turning the date filter on brings this month back).
        if (!edtFromDate->IsEmpty())
            FModule->FromDate = edtFromDate->Date();
        if (!edtToDate->IsEmpty())
            FModule->ToDate = edtToDate->Date();
        // An entry whose data is no number gives 0, which the module takes as no filter.
        FModule->VendorFilter = cboVendor->currentData().toInt();
        FModule->CurrencyFilter = cboCurrency->currentData().toInt();
        FModule->FilterByDate = chkDate->isChecked();
        // The clamp keeps the index inside the table whatever FSortColumn holds.
        const TReturnOrder& o = ReturnOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
        FModule->OrderBy = QLatin1String(FDescending ? o.ListDesc : o.List);
    };
    // What other users save marks the list stale; Refresh reads it again.
    UseStaleMarker();
    FModule->OnStale = [this] { MarkStale(); };
    FModule->OnRefresh = [this] {
        const int current = CurrentID();
        FillGrid();
        Reselect(current);
    };
    AddListExportButton(this, ExportEFaktur, "btnExportEFaktur", DebitMemoText::EXPORT_EFAKTUR.Text(),
                        [this](const QString& file) { return FModule->ExportEFaktur(file); });
    FModule->ConnectDatabase();
    // The printed list keeps the list's vendor and currency, each name quoted as an SQL text.
    AddListPrintButton(this, "TNvxReportPurchaseReturnList", [this](TShowPage_Report& page) {
        FParties.AddFilterLines(page, QStringLiteral("APRETURN"));
        // Looked up when the callback runs, so the printout follows the sort of that moment and
        // not the one at opening.
        const TReturnOrder& o = ReturnOrders[size_t(std::clamp(FSortColumn, 0, int(ColCount) - 1))];
        page.AddOrderByList(QLatin1String(FDescending ? o.ReportDesc : o.Report));
    });
    FAmountColumns = {ColAmount};
    Finish({{"DMNO", "Return No."},
            {"INVOICEDATE", "Date"},
            {"NAME", "Vendor"},
            {"INVOICENO", "Invoice No."},
            {"INVOICEAMOUNT", "Amount"},
            {"DESCRIPTION", "Description"}},
           ColDescription);
    BuildPopupMenu();
    edtFindCode->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("FindPRNo"), QStringLiteral("<PR No.>")));
    // The arrow just shows the state; the order itself comes from the query's "order by".
    DBGrid->horizontalHeader()->setSortIndicatorShown(true);
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    UpdateCaption();
}

TfrmDebitMemos::~TfrmDebitMemos() = default;

// The hook runs first so that the reading uses what the controls show. The caption follows because
// its filter mark depends on the same controls.
void TfrmDebitMemos::ReadRows()
{
    FModule->OnGetMinMaxDate();
    if (edtFromDate->IsValidDate() && !edtFromDate->IsEmpty())
        FModule->FromDate = edtFromDate->Date();
    if (edtToDate->IsValidDate() && !edtToDate->IsEmpty())
        FModule->ToDate = edtToDate->Date();
    FModule->RefreshList();
    UpdateCaption();
}

void TfrmDebitMemos::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // One name serves as the language key and the object name, with the English text as the
    // fallback.
    const auto item = [this](QMenu* menu, const char* name, const char* text) {
        QAction* a = menu->addAction(LanguageForm1->LanguageText(QLatin1String(name), QString::fromLatin1(text)));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    // The commands click the window's buttons rather than call their handlers, so a disabled
    // button disables its menu command too.
    connect(item(PopupMenu1, "popNew", "&New"), &QAction::triggered, btnNew, &QPushButton::click);
    connect(item(PopupMenu1, "popEdit", "&Edit"), &QAction::triggered, btnEdit, &QPushButton::click);
    connect(item(PopupMenu1, "popDelete", "&Delete"), &QAction::triggered, btnDelete, &QPushButton::click);
    connect(item(PopupMenu1, "popRefresh", "&Refresh"), &QAction::triggered, btnRefresh, &QPushButton::click);
    PopupMenu1->addSeparator();
    SortBy1 = PopupMenu1->addMenu(LanguageForm1->LanguageText(QStringLiteral("SortBy"), QStringLiteral("&Sort by")));
    SortBy1->setObjectName(QStringLiteral("SortBy1"));
    // The group is exclusive, so one order is marked at a time. Choosing the marked item again
    // still emits triggered, and that turns the direction around.
    auto* marks = new QActionGroup(SortBy1);
    for (int column : ReturnSortItems) {
        const TReturnOrder& o = ReturnOrders[size_t(column)];
        QAction* a = item(SortBy1, o.Item, o.Caption);
        a->setCheckable(true);
        a->setChecked(column == FSortColumn);
        marks->addAction(a);
        connect(a, &QAction::triggered, this, [this, column] {
            // The item names its column: a click on it sorts as a click on the column's title.
            THourGlass wait;
            SortByColumn(column);
        });
    }
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid reports the position in its viewport's coordinates, so the viewport, not the grid,
    // must map it; the header's height would otherwise shift the menu.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid->viewport()->mapToGlobal(at)); });
}

// The current column again flips the direction, another column starts ascending: from the date
// descending, a click on the vendor gives vendor ascending and a second click vendor descending.
// The sort fields are set before Requery because the reading takes its order from them.
void TfrmDebitMemos::SortByColumn(int column)
{
    if (column < 0 || column >= ColCount)
        return;
    if (column == FSortColumn)
        FDescending = !FDescending;
    else {
        FSortColumn = column;
        FDescending = false;
    }
    DBGrid->horizontalHeader()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The menu does not exist until BuildPopupMenu has run. setChecked does not emit triggered, so
    // moving the mark starts no second sort.
    if (SortBy1)
        for (QAction* a : SortBy1->actions())
            a->setChecked(a->objectName() == QLatin1String(ReturnOrders[size_t(FSortColumn)].Item));
    Requery();
}

// Selects the first return, in the list's present order, whose number begins with the typed text,
// ignoring case. Text that matches nothing is taken back to the last text that did: with "PR-1"
// found, typing "PR-19" without such a number beeps and leaves "PR-1".
void TfrmDebitMemos::FindAsTyped()
{
    const QString text = edtFindCode->text();
    if (text.isEmpty()) {
        FLastFind.clear();
        return;
    }
    // A number is found in a list sorted by it; the direction stays while the clerk types.
    if (FSortColumn != ColNumber) {
        FSortColumn = ColDate; // turned to the number, ascending, just below
        SortByColumn(ColNumber);
    }
    // Taken after the possible sort above, so the index found fits the grid as it now stands.
    const std::vector<TdmDebitMemos::Row>& rows = FModule->Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].DMNo.startsWith(text, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(int(i), 0);
            FLastFind = text;
            return;
        }
    QApplication::beep();
    const int cursor = edtFindCode->cursorPosition();
    edtFindCode->setText(FLastFind);
    // The restored text may be shorter than the refused one, so the cursor is held within it:
    // position 5 in "PR-19" becomes 4 in "PR-1".
    edtFindCode->setCursorPosition(std::min(cursor, int(FLastFind.size())));
}

// Takes a finished date into the module, or refuses it by throwing, which is why the signals reach
// it through RunGuarded. An empty or invalid date changes nothing. With 1 to 17 May shown, a start
// of 20 May is refused and the edit goes back to 1 May; 10 May is accepted, and equal dates are
// allowed.
void TfrmDebitMemos::DateEdited(bool start)
{
    TDateEdit* edit = start ? edtFromDate : edtToDate;
    if (!edit->IsValidDate() || edit->IsEmpty())
        return;
    const TDateTime date = edit->Date();
    const QString from = LanguageForm1->LanguageText(QStringLiteral("StartDate"), QStringLiteral("Start Date"));
    const QString to = LanguageForm1->LanguageText(QStringLiteral("EndDate"), QStringLiteral("End Date"));
    // A range that ends before it starts is refused; the edit shows the date the list holds.
    if (start && !edtToDate->IsEmpty() && date > edtToDate->Date()) {
        edit->SetDate(FModule->FromDate);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_3.Text(), {from, to}));
    }
    if (!start && !edtFromDate->IsEmpty() && date < edtFromDate->Date()) {
        edit->SetDate(FModule->ToDate);
        throw Exception(Format(DebitMemoText::LIST_DATE_GREATER.Text(), {to, from}));
    }
    // Kept before it is overwritten, to tell a real change from Enter pressed on the same date,
    // which also ends the editing. While the date filter is off the new date is stored but the
    // list is not read.
    const TDateTime held = start ? FModule->FromDate : FModule->ToDate;
    (start ? FModule->FromDate : FModule->ToDate) = date;
    if (chkDate->isChecked() && date != held)
        Requery();
}

// Puts the vendor and currency back to their first entry and the dates to this month; the date
// check box and the sort stay as they are. The blockers keep the two combo boxes from starting
// readings of their own, leaving the one at the end.
void TfrmDebitMemos::btnResetClick()
{
    const QSignalBlocker vendor(cboVendor), currency(cboCurrency);
    cboVendor->setCurrentIndex(0);
    cboCurrency->setCurrentIndex(0);
    edtFromDate->SetDate(FirstOfMonth());
    edtToDate->SetDate(Today());
    // SetDate does not end an edit the way typing does, so DateEdited does not run and the module
    // gets its dates here.
    FModule->FromDate = edtFromDate->Date();
    FModule->ToDate = edtToDate->Date();
    Requery();
}

// The date check box alone counts as a filter, whatever range the edits hold.
bool TfrmDebitMemos::IsFiltered() const
{
    return FParties.VendorID() > 0 || FParties.CurrencyID() > 0 || chkDate->isChecked();
}

void TfrmDebitMemos::UpdateCaption()
{
    QString caption = LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Purchase Returns"));
    if (IsFiltered())
        caption += u' ' + ProjectResourceString::STR_SFiltered.Text();
    SetCaption(caption);
}

int TfrmDebitMemos::RowCount() const { return int(FModule->Rows().size()); }

// The index is not checked here or in the other row methods: it must lie between 0 and RowCount()
// - 1, so an empty list has no valid row.
int TfrmDebitMemos::RowID(int row) const { return FModule->Rows()[size_t(row)].APReturnID; }

// The texts follow the column order of the captions given to Finish. The amount gets thousands
// separators and at most two decimals, so 1234.5 shows one decimal and 0 shows as 0.
QStringList TfrmDebitMemos::RowTexts(int row) const
{
    const TdmDebitMemos::Row& r = FModule->Rows()[size_t(row)];
    return {r.DMNo,
            r.InvoiceDate.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, r.InvoiceDate) : QString(),
            r.Name,
            r.InvoiceNo,
            FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), r.InvoiceAmount.ToDouble()),
            r.Description};
}

QString TfrmDebitMemos::RowNumber(int row) const { return FModule->Rows()[size_t(row)].DMNo; }

// False means that nothing was deleted, because it was not confirmed or the return is no longer
// there; a refusal arrives as an exception.
bool TfrmDebitMemos::DeleteDocument(int id) { return FModule->DeleteReturn(id); }

// Words the question as the module's own confirmation does, so the two should be changed together.
QString TfrmDebitMemos::DeleteQuestion(int row) const
{
    return Format(DebitMemoText::DELETE_ASK.Text(),
                  {DebitMemoText::RETURN_CAPTION.Text() + QStringLiteral(" '") + RowNumber(row) + QLatin1Char('\'')});
}
