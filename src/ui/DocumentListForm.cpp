/*
 * Common behaviour of a document list window: a date filter, a grid, the New, Edit, Delete and
 * Refresh buttons, and a title that marks the list as stale. The constructor only builds and
 * connects the controls; Finish then sets the texts and columns and reads for the first time.
 * Requery is the one way rows reach the grid: it remembers the current document, calls ReadRows,
 * clears the stale mark, fills the grid and selects that document again. Documents open through
 * the OpenDocument callback, where -1 stands for a new one. Whether FStaleTimer exists decides if
 * activating the window reads the list again.
 */
#include "ui/DocumentListForm.h"

#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/NvListForm.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <algorithm>

TfrmPurchaseDocumentList::TfrmPurchaseDocumentList(QWidget* owner, const char* name, const char* caption)
    : TAnchestorForm(owner)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(QString::fromLatin1(caption));
    SetKeyPreview(true);
    resize(860, 480);
    auto* filter = new QHBoxLayout;
    FilterRow = filter;
    chkDate = new QCheckBox(QStringLiteral("Date"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    edtFromDate = new TDateEdit(this);
    edtFromDate->setObjectName(QStringLiteral("edtFromDate"));
    edtToDate = new TDateEdit(this);
    edtToDate->setObjectName(QStringLiteral("edtToDate"));
    auto* until = new QLabel(QStringLiteral("to"), this);
    until->setObjectName(QStringLiteral("lblUntil"));
    const QDate today = QDate::currentDate();
    // The range runs from the first of the month to today: on 17 March, 1 to 17 March.
    edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
    edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
    filter->addWidget(chkDate);
    filter->addWidget(edtFromDate);
    filter->addWidget(until);
    filter->addWidget(edtToDate);
    filter->addStretch(1);

    DBGrid = NewListGrid(this, 0);

    const TListWindowButtons buttons = LayOutListWindow(this, filter, DBGrid);
    btnNew = buttons.New;
    btnEdit = buttons.Edit;
    btnDelete = buttons.Delete;
    btnRefresh = buttons.Refresh;
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    connect(chkDate, &QCheckBox::toggled, this, [this] { Requery(); });
    for (TDateEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            // With the filter off, an edited date reads nothing until the box is ticked.
            if (chkDate->isChecked())
                Requery();
        });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Requery(); });
    // OpenDocument is looked up at the click, so a callback assigned after construction, as
    // OpenAsPage does, is the one used.
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenDocument(-1); }); });
    // Edit on an empty list starts a new document.
    connect(btnEdit, &QPushButton::clicked, this, [this] {
        // When there are rows but none is current, Edit does nothing.
        if (CurrentID() > 0)
            RunGuarded([this] { OpenDocument(CurrentID()); });
        else if (RowCount() == 0)
            RunGuarded([this] { OpenDocument(-1); });
    });
    // Goes through the button, so a double click does nothing while Edit is disabled.
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { btnEdit->click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
}

// LanguageForm1 is a child object and still exists here; the base destructor deletes it
// afterwards.
TfrmPurchaseDocumentList::~TfrmPurchaseDocumentList() { LanguageForm1->ReleaseLanguage(); }

// Called by the list's constructor once its module is connected: the texts, the columns and the
// first reading.
void TfrmPurchaseDocumentList::Finish(const std::vector<std::pair<const char*, const char*>>& titles, int stretchColumn)
{
    // The language has to be loaded before LanguageText is asked for the titles. A key "Number" is
    // looked up as "DBGrid.Number", with the English title passed along. The titles must stand in
    // the same order as the texts of RowTexts, since both are placed by position.
    LanguageForm1->LoadLanguage();
    QStringList headers;
    for (const auto& [key, english] : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid.") + QLatin1String(key), QString::fromLatin1(english));
    // The columns must exist first: setHorizontalHeaderLabels labels only as many as the grid has.
    DBGrid->setColumnCount(int(headers.size()));
    DBGrid->setHorizontalHeaderLabels(headers);
    DBGrid->horizontalHeader()->setSectionResizeMode(stretchColumn, QHeaderView::Stretch);
    FitColumnsToTitles(DBGrid, headers, stretchColumn);
    Requery();
    AfterConstruction();
}

int TfrmPurchaseDocumentList::CurrentID() const
{
    const int row = DBGrid->currentRow();
    // The grid's row is checked against RowCount because the two can differ between ReadRows and
    // FillGrid.
    return row >= 0 && row < RowCount() ? RowID(row) : -1;
}

void TfrmPurchaseDocumentList::Reselect(int id)
{
    // An id that is no longer listed leaves the current cell where it is.
    for (int i = 0; i < RowCount(); ++i)
        if (RowID(i) == id)
            DBGrid->setCurrentCell(i, 0);
}

void TfrmPurchaseDocumentList::Requery()
{
    // Taken before ReadRows, since afterwards the same row number may belong to another document.
    const int current = CurrentID();
    RunGuarded([this] { ReadRows(); });
    // Read again, the list is no longer stale.
    if (FStaleTimer && FStaleTimer->isActive()) {
        FStaleTimer->stop();
        // The title alternates between the mark and the caption, so it is put back only if the
        // mark is showing at this moment.
        if (windowTitle() == ProjectResourceString::STR_LISTNEEDREFRESH.Text())
            SetCaption(FCurrentCaption);
    }
    FillGrid();
    Reselect(current);
    RowsShown();
}

void TfrmPurchaseDocumentList::UseStaleMarker()
{
    // Further calls keep the first timer. Once it exists, FormActivate no longer reads the list,
    // even while the timer is stopped.
    if (FStaleTimer)
        return;
    FStaleTimer = new QTimer(this);
    FStaleTimer->setObjectName(QStringLiteral("Timer1"));
    FStaleTimer->setInterval(10000);
    connect(FStaleTimer, &QTimer::timeout, this, [this] {
        const QString mark = ProjectResourceString::STR_LISTNEEDREFRESH.Text();
        // Each tick swaps the two titles, so the mark and the caption show for ten seconds in
        // turn.
        SetCaption(windowTitle() == mark ? FCurrentCaption : mark);
    });
}

void TfrmPurchaseDocumentList::MarkStale()
{
    UseStaleMarker();
    // A second call while the mark blinks must not reach the next line: it could save the mark
    // itself as the caption, and the real title would be lost.
    if (FStaleTimer->isActive())
        return;
    FCurrentCaption = windowTitle();
    SetCaption(ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    FStaleTimer->start();
}

bool TfrmPurchaseDocumentList::IsStale() const { return FStaleTimer && FStaleTimer->isActive(); }

void TfrmPurchaseDocumentList::FillGrid()
{
    // Surplus rows and their items go here. setItem below hands each new item to the grid, which
    // deletes the one it replaces.
    DBGrid->setRowCount(RowCount());
    for (int r = 0; r < RowCount(); ++r) {
        const QStringList texts = RowTexts(r);
        for (int c = 0; c < int(texts.size()); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (std::find(FAmountColumns.begin(), FAmountColumns.end(), c) != FAmountColumns.end())
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid->setItem(r, c, item);
        }
    }
    // Only a grid without a current row is put on its first one; in Requery, Reselect runs
    // afterwards and can still move it.
    if (RowCount() > 0 && DBGrid->currentRow() < 0)
        DBGrid->setCurrentCell(0, 0);
}

QString TfrmPurchaseDocumentList::DeleteQuestion(int row) const
{
    return Format(CommonText::MSG_DELETECONFIRM.Text(), {RowNumber(row)});
}

void TfrmPurchaseDocumentList::btnDeleteClick()
{
    const int id = CurrentID();
    if (id <= 0)
        return;
    // Kept for the end of the method, because the id will no longer be found once the document is
    // deleted.
    const int row = DBGrid->currentRow();
    // If the check fails, the method ends before the question is asked.
    if (!RunGuarded([this] { CheckMayDelete(); }))
        return;
    const TModalResult answer =
        MessageDlg(DeleteQuestion(row), TMsgDlgType::mtConfirmation, FDeleteButtons);
    // FDeleteButtons sets which buttons the question has, so both Yes and OK count as consent.
    if (answer != mrYes && answer != mrOk)
        return;
    RunGuarded([&] { DeleteDocument(id); });
    Requery();
    // The selection stays at the same place: after deleting row 4 of rows 0 to 4, four are left
    // and min(4, 3) selects row 3; after deleting row 1 it stays on row 1.
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(std::min(row, DBGrid->rowCount() - 1), 0);
}

void TfrmPurchaseDocumentList::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    // What other windows saved meanwhile is shown, unless the list follows the company's events
    // and says itself when it is stale.
    if (!FStaleTimer)
        Requery();
}

void TfrmPurchaseDocumentList::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // F5 reads the list again (a list whose menu gives Refresh that key takes it there first).
    if (key == Qt::Key_F5 && shift == Qt::NoModifier) {
        // key is a reference; setting it to 0 marks the key as used.
        key = 0;
        btnRefresh->click();
        return;
    }
    ListWindowKeyDown(key, shift, DBGrid, btnEdit, [this] { btnDeleteClick(); });
}

TfrmPurchaseDocumentList* TfrmPurchaseDocumentList::OpenAsPage(const QString& pageName)
{
    // Every id of 0 or below is passed as "-1", while 42 becomes "42". Returning this lets the
    // call be chained to the construction.
    OpenDocument = [pageName](int id) { OpenPageWith(pageName, QString::number(id > 0 ? id : -1), TParamData{}); };
    return this;
}

void TfrmPurchaseDocumentList::ResetDatesWithDateFilter(TIBDatabase* database, const QString& rangeSelect)
{
    FRangeDatabase = database;
    FRangeSelect = rangeSelect;
    // Off from the start: the edits say what the list spans.
    ResetDateRange();
    // Drops the constructor's handler, which would otherwise read the list once with the old dates
    // before the new handler sets them and reads again.
    disconnect(chkDate, &QCheckBox::toggled, this, nullptr);
    connect(chkDate, &QCheckBox::toggled, this, [this](bool on) {
        RunGuarded([&] {
            if (on) {
                const QDate today = QDate::currentDate();
                edtFromDate->SetDate(EncodeDate(today.year(), today.month(), 1));
                edtToDate->SetDate(EncodeDate(today.year(), today.month(), today.day()));
            } else {
                ResetDateRange();
            }
            Requery();
        });
    });
}

void TfrmPurchaseDocumentList::ResetDateRange()
{
    // While the filter is on, the dates are the clerk's own and must not be overwritten.
    if (!FRangeDatabase || FRangeSelect.isEmpty() || chkDate->isChecked())
        return;
    const QDate today = QDate::currentDate();
    TDateTime first = EncodeDate(today.year(), today.month(), today.day()), last = first;
    // The query runs in a transaction of its own. It is declared before q, so q is destroyed first
    // if something throws.
    TIBTransaction t;
    t.SetDefaultDatabase(FRangeDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FRangeDatabase);
    q.SetTransaction(&t);
    q.SetSQLText(FRangeSelect);
    q.ExecQuery();
    // The select gives the first date in field 0 and the last in field 1. With no row, or a null
    // first date as min() gives over an empty table, both edits show today.
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        first = q.Fields(0).AsDateTime();
        last = q.Fields(1).AsDateTime();
    }
    q.Close();
    t.Commit();
    edtFromDate->SetDate(first);
    edtToDate->SetDate(last);
}
