/*
 * Runs a window that lists stock transfers under a date and warehouse filter and starts opening,
 * deleting and printing from it. The filter controls feed Requery, which copies them into the
 * module and has it read the rows; FillGrid then copies those rows into the grid one for one, so a
 * grid row number is also an index into the module's rows. That match breaks between a read and
 * the next FillGrid, and FShownIDs bridges the gap by remembering which transfer each shown row
 * stood for. The constructor fills the controls before it connects their signals, so filling them
 * starts no query.
 */
#include "inventory/StockTransfersForm.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemWindowText.h"
#include "inventory/StockTransDM.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "core/ProjectResourceString.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

TfrmStockTransfers::TfrmStockTransfers(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmStockTranses>(nullptr, userID, nullptr, database))
{
    setObjectName(QStringLiteral("frmStockTransfers"));
    SetCaption(QStringLiteral("Item Transfers"));
    SetDefaultCloseAction(caFree);
    // With key preview on, the form sees a key before the focused control does, which FormKeyDown
    // relies on.
    SetKeyPreview(true);
    resize(820, 460);
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* filter = new QHBoxLayout;
    chkDate = new QCheckBox(QStringLiteral("Date"), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    chkDate->setChecked(true);
    edtFromDate = new QLineEdit(this);
    edtFromDate->setObjectName(QStringLiteral("edtFromDate"));
    edtToDate = new QLineEdit(this);
    edtToDate->setObjectName(QStringLiteral("edtToDate"));
    cboFrom = new QComboBox(this);
    cboFrom->setObjectName(QStringLiteral("cboFrom"));
    cboTo = new QComboBox(this);
    cboTo->setObjectName(QStringLiteral("cboTo"));
    filter->addWidget(chkDate);
    filter->addWidget(edtFromDate);
    lblUntil = label("lblUntil", "to");
    filter->addWidget(lblUntil);
    filter->addWidget(edtToDate);
    filter->addWidget(label("lblFrom", "Transfer From"));
    filter->addWidget(cboFrom);
    filter->addWidget(label("lblTo", "Transfer To"));
    filter->addWidget(cboTo);
    filter->addStretch(1);

    DBGrid = NewListGrid(this, ColCount);
    DBGrid->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);

    const TListWindowButtons buttons = LayOutListWindow(this, filter, DBGrid);
    btnNew = buttons.New;
    btnEdit = buttons.Edit;
    btnDelete = buttons.Delete;
    btnRefresh = buttons.Refresh;
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    // Puts Print directly after Refresh in the first row of the window's layout. If that item is
    // not a box layout, the button still exists but has no place in a layout.
    if (auto* row = qobject_cast<QBoxLayout*>(layout()->itemAt(0)->layout()))
        row->insertWidget(row->indexOf(btnRefresh) + 1, btnPrint);
    setTabOrder(btnRefresh, btnPrint);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // Pairs of language key and English text, in the order of the Column enum, because the header
    // labels are assigned by position.
    const char* const titles[ColCount][2] = {{"DBGrid.TransferNo", "Transfer No."}, {"DBGrid.TransferDate", "Date"},
                                             {"DBGrid.Description", "Description"}, {"DBGrid.FName", "Transfer From"},
                                             {"DBGrid.TName", "Transfer To"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    DBGrid->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid, headers, ColDescription);

    // The registry is shared, so its parameters are cleared before this transfer's id goes in.
    // Without a registry the call does nothing.
    OpenTransfer = [](int transferID) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(transferID));
        registry->ShowPage(QStringLiteral("TShowPage_StockTransfer"));
    };

    TdmStockTranses& dm = *FModule;
    // Read again for another user's work: shown at once, on the transfer that was current.
    dm.OnRefreshed = [this] {
        // Queued, so the grid is refilled in a later pass of the event loop and not inside the
        // module's own read. Qt drops the call if the form has been destroyed by then, and
        // Closing() is asked when the call runs, not when it is posted.
        QMetaObject::invokeMethod(this, [this] {
            if (!Closing())
                ShowRefreshed();
        }, Qt::QueuedConnection);
    };
    dm.ConnectDatabase();
    FFilling = true;
    edtFromDate->setText(GLCardDateText(dm.FromDate));
    edtToDate->setText(GLCardDateText(dm.ToDate));
    // The first entry of both boxes carries -1, meaning no restriction on that side. Warehouse ids
    // are stored as item data, so the filter does not depend on names or positions.
    for (QComboBox* box : {cboFrom, cboTo})
        box->addItem(ItemWindowText::ALL.Text(), -1);
    {
        // The warehouse names are read in a short transaction of their own, committed as soon as
        // both boxes are filled.
        TIBSQL q;
        q.SetDatabase(database);
        TIBTransaction tr;
        tr.SetDefaultDatabase(database);
        tr.StartTransaction();
        q.SetTransaction(&tr);
        ExecSQLValues(q, QStringLiteral("select WarehouseID, Name from WareHs order by Name"));
        for (; !q.Eof(); q.Next())
            for (QComboBox* box : {cboFrom, cboTo})
                box->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).AsInteger());
        q.Close();
        tr.Commit();
    }
    FFilling = false;

    // Connected after the boxes are filled: adding the first item moves a combo box from index -1
    // to 0, which would already emit currentIndexChanged.
    connect(chkDate, &QCheckBox::toggled, this, [this] { Requery(); });
    FTakenFrom = edtFromDate->text();
    FTakenTo = edtToDate->text();
    // editingFinished fires on Enter and again when the box loses focus, so the text is compared
    // with the one last taken. It is noted before Requery runs: a date that fails to parse is then
    // not parsed again merely because the focus moves.
    for (QLineEdit* e : {edtFromDate, edtToDate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            QString& taken = e == edtFromDate ? FTakenFrom : FTakenTo;
            if (e->text() == taken)
                return;
            taken = e->text();
            Requery();
        });
    connect(cboFrom, &QComboBox::currentIndexChanged, this, [this] { Requery(); });
    connect(cboTo, &QComboBox::currentIndexChanged, this, [this] { Requery(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Requery(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenTransfer(-1); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] {
        if (CurrentTransferID() > 0)
            RunGuarded([this] { OpenTransfer(CurrentTransferID()); });
    });
    // Goes through the button, so a double click follows the same path as Edit and does nothing
    // while the button is disabled.
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { btnEdit->click(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintList(); }); });
    FillGrid();
    AfterConstruction();
}

// The language form is a child widget and still exists here, since Qt deletes children later, in
// the base destructor.
TfrmStockTransfers::~TfrmStockTransfers()
{
    LanguageForm1->ReleaseLanguage();
}

// Returns -1 when no row is current or when the grid has more rows than the module now holds.
// OpenTransfer takes -1 as a new transfer, so callers test for an id above 0 first.
int TfrmStockTransfers::CurrentTransferID() const
{
    const int row = DBGrid->currentRow();
    const auto& rows = FModule->Rows();
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)].TransferID : -1;
}

void TfrmStockTransfers::Requery()
{
    if (FFilling)
        return;
    // Remembered by id, since a new read can move the transfer: if number 41 stood in row 2 and a
    // newer one now comes first, the loop at the end finds it in row 3. If it is gone, the grid's
    // current row is left as FillGrid had it.
    const int current = CurrentTransferID();
    RunGuarded([this] {
        TdmStockTranses& dm = *FModule;
        dm.FilterByDate = chkDate->isChecked();
        if (dm.FilterByDate) {
            for (QLineEdit* e : {edtFromDate, edtToDate}) {
                // A date that does not parse puts the focus in its box and is thrown on, which
                // skips the warehouse ids and Refresh below, so the rows stay as last read.
                try {
                    (e == edtFromDate ? dm.FromDate : dm.ToDate) = GLCardParseDate(e->text());
                } catch (const Exception&) {
                    e->setFocus();
                    throw;
                }
            }
        }
        dm.FromWHID = cboFrom->currentData().toInt();
        dm.ToWHID = cboTo->currentData().toInt();
        dm.Refresh();
    });
    FillGrid();
    const auto& rows = FModule->Rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].TransferID == current)
            DBGrid->setCurrentCell(i, 0);
}

void TfrmStockTransfers::FillGrid()
{
    const auto& rows = FModule->Rows();
    // Must be rebuilt together with the grid rows, in the same order, because ShowRefreshed looks
    // up ids by grid row.
    FShownIDs.clear();
    for (const TdmStockTranses::Row& row : rows)
        FShownIDs << row.TransferID;
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TdmStockTranses::Row& row = rows[size_t(r)];
        // One text per column, in the order of the Column enum.
        const QString texts[ColCount] = {row.TransferNo, GLCardDateText(row.TransferDate), row.Description, row.FromName,
                                         row.ToName};
        for (int c = 0; c < ColCount; ++c)
            DBGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    // The first row becomes current only when none is. Otherwise the row number stays, and callers
    // that want the same transfer look it up by id.
    if (!rows.empty() && DBGrid->currentRow() < 0)
        DBGrid->setCurrentCell(0, 0);
}

QStringList TfrmStockTransfers::PrintFilters() const
{
    const TdmStockTranses& dm = *FModule;
    TDateTime from = dm.FromDate, to = dm.ToDate;
    const bool byDate = chkDate->isChecked();
    if (!byDate) {
        // Every transfer: the range runs from the first one listed to the last.
        const auto& rows = dm.Rows();
        // The first row sets both ends and later rows widen them: dates of the 5th, 3rd and 9th
        // give 5 to 5, then 3 to 5, then 3 to 9. With an empty list the module's dates are kept.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i == 0 || rows[i].TransferDate < from)
                from = rows[i].TransferDate;
            if (i == 0 || rows[i].TransferDate > to)
                to = rows[i].TransferDate;
        }
    } else {
        // The dates as the boxes hold them, even when the clerk has not left a box yet.
        from = GLCardParseDate(edtFromDate->text());
        to = GLCardParseDate(edtToDate->text());
    }
    // Equal dates pass and mean a single day.
    if (byDate && from > to)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_6.Text(),
                               {lblUntil->text(), chkDate->text()}));
    QStringList filters{QStringLiteral("PARAMDATE1#=#") + DateToDMYText(from), QStringLiteral("PARAMDATE2#=#") + DateToDMYText(to)};
    // A warehouse by its name, which is unique; the report filters on its warehouse columns.
    const auto quoted = [](QString name) -> QString {
        // Doubles any apostrophe inside the name, so O'Neil becomes 'O''Neil'. The name is passed
        // by value, so the box's text is not altered.
        return QLatin1Char('\'') + name.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    if (dm.FromWHID > 0)
        filters << QStringLiteral("WTRAN_FROMWHID.NAME#=#") + quoted(cboFrom->currentText());
    if (dm.ToWHID > 0)
        filters << QStringLiteral("WTRAN_TOWHID.NAME#=#") + quoted(cboTo->currentText());
    return filters;
}

void TfrmStockTransfers::PrintList()
{
    // Built first, so a wrong date is reported before the preview service is looked for.
    const QStringList filters = PrintFilters();
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("TNvxReportItemTransferList")}));
    services.PreviewReportPage(QStringLiteral("TNvxReportItemTransferList"), filters);
}

void TfrmStockTransfers::btnDeleteClick()
{
    // The id is fixed before the question is asked, so the transfer named in it is the one deleted
    // even if the current row changes meanwhile.
    const int id = CurrentTransferID();
    if (id <= 0)
        return;
    // An id above 0 proves that the current row lies within the module's rows, so this index is
    // valid.
    const QString number = FModule->Rows()[size_t(DBGrid->currentRow())].TransferNo;
    const QString what = ItemWindowText::TRANSFER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'');
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {what}), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int row = DBGrid->currentRow();
    RunGuarded([&] { FModule->DeleteTransfer(id); });
    FillGrid();
    // Stays at the same position, which now holds the next transfer, or moves up to the last one:
    // after row 4 of five rows is deleted, min(4, 3) gives row 3. An empty grid is skipped, as the
    // result would be -1.
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(std::min(row, DBGrid->rowCount() - 1), 0);
}

void TfrmStockTransfers::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    // What other windows saved meanwhile is shown, under the filter last applied: a date still
    // wrong in its box was said when it was typed, and is not said again each time the window
    // comes back (the box of that message itself brings it back).
    if (FFilling)
        return;
    // Taken before Refresh, which replaces the rows CurrentTransferID looks in.
    const int current = CurrentTransferID();
    RunGuarded([this] { FModule->Refresh(); });
    FillGrid();
    SelectTransfer(current);
}

// An id that is not in the list leaves the current row as it is.
void TfrmStockTransfers::SelectTransfer(int transferID)
{
    const auto& rows = FModule->Rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].TransferID == transferID)
            DBGrid->setCurrentCell(i, 0);
}

// The module read the list again: the grid shows it on the same transfer.
void TfrmStockTransfers::ShowRefreshed()
{
    if (FFilling)
        return;
    // The grid still shows the rows as they were read before.
    const int row = DBGrid->currentRow();
    // CurrentTransferID would be wrong here, as it applies the old grid row to the new rows: with
    // a transfer added on top, row 2 would name the one formerly in row 1.
    const int current = row >= 0 && row < FShownIDs.size() ? FShownIDs[row] : -1;
    FillGrid();
    SelectTransfer(current);
}

void TfrmStockTransfers::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    ListWindowKeyDown(key, shift, DBGrid, btnEdit, [this] { btnDeleteClick(); });
}
