/*
 * Builds the entry window of one requisition and keeps its widgets in step with the data module,
 * which holds the header and the lines. Edits flow from a widget's signal through RunGuarded into
 * a setter of the module, and ShowHeader and ShowLine bring the module's state back to the screen.
 * While the window writes to its own widgets, FFilling is set so that the grid's change signal is
 * not taken for typing. Text still in an open editor has to be handed over by CommitOpenEditor
 * before a save, a move to another requisition or a memorize. The grid's row i stands for the
 * module's line i, and the row after the last line takes a new one.
 */
#include "purchase/RequisitionForm.h"
#include "ui/SaveKey.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "inventory/DocumentPrint.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/EntryLookups.h"
#include "purchase/PurchaseOrderSnapshot.h"
#include "purchase/RequisitionDM.h"
#include "ui/ShowPage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/PreviewButton.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "ui/TypedAmount.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace {
// The column of the leftmost cell shown, as the template placed the columns.
int FirstShownColumn(const QTableWidget* grid)
{
    // Walks the visual positions and translates each to its logical column, since a template may
    // have moved columns: the column with the lowest index need not be the leftmost one.
    const QHeaderView* header = grid->horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        if (const int c = header->logicalIndex(v); !grid->isColumnHidden(c))
            return c;
    // With every column hidden there is no such cell, and column 0 is given.
    return 0;
}
} // namespace

// The order of construction matters: the grid before BuildCommands, the module's callbacks before
// ConnectDatabase and OpenRequisition, and the language before the column titles. The module gets
// no owner and no transaction of the form's; FModule owns it.
TfrmRequisition::TfrmRequisition(QWidget* owner, TIBDatabase* database, int userID, int reqID)
    : TfrmActivity(owner, TOwnLayout{}), FUserID(userID),
      FModule(std::make_unique<TDMRequisition>(nullptr, userID, nullptr, database)), FDatabase(database)
{
    setObjectName(QStringLiteral("frmRequisition"));
    setWindowTitle(QStringLiteral("Requisition"));
    setWindowIcon(ThemeIcon(QStringLiteral("document-edit"), QStyle::SP_FileDialogDetailedView));
    resize(820, 500);

    // The object name is not decoration: the buddies below and ApplyHeaderTemplate find these
    // labels by it, so renaming one breaks both.
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* header = new QGridLayout;
    header->addWidget(label("lblReqNo", "&Requisition No."), 0, 2);
    edtReqNo = new QLineEdit(this);
    edtReqNo->setObjectName(QStringLiteral("edtReqNo"));
    edtReqNo->setMaxLength(30);
    // A number holds no single quote: the key is not taken.
    edtReqNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), edtReqNo));
    header->addWidget(edtReqNo, 0, 3);
    header->addWidget(label("lblDate", "Requisition &Date"), 1, 2);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    header->addWidget(edtDate, 1, 3);
    header->addWidget(label("lblDescription", "D&escription"), 0, 0);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    // The requisition keeps a description of 2000 characters.
    edtDescription->setMaxLength(2000);
    header->addWidget(edtDescription, 0, 1);
    cbClosed = new QCheckBox(QStringLiteral("Closed"), this);
    cbClosed->setObjectName(QStringLiteral("cbClosed"));
    header->addWidget(cbClosed, 1, 1);
    header->addWidget(label("lblTemplate", "Template"), 2, 2);
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->installEventFilter(this);
    header->addWidget(cboTemplate, 2, 3);
    // The captions' accelerators lead to their edits.
    findChild<QLabel*>(QStringLiteral("lblReqNo"))->setBuddy(edtReqNo);
    findChild<QLabel*>(QStringLiteral("lblDate"))->setBuddy(edtDate);
    findChild<QLabel*>(QStringLiteral("lblDescription"))->setBuddy(edtDescription);
    header->setColumnStretch(1, 1);
    edtReqNo->setMinimumWidth(150);
    edtDate->setMinimumWidth(120);

    // Starts with a single row, so that a first line can be typed before the requisition has any.
    DBGrid1 = new QTableWidget(1, ColCount, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColItem, 100);
    DBGrid1->setColumnWidth(ColQuantity, 80);
    DBGrid1->setColumnWidth(ColUnit, 50);
    DBGrid1->setColumnWidth(ColReqDate, 125);
    DBGrid1->setColumnWidth(ColNotes, 160);
    DBGrid1->setColumnWidth(ColDept, 90);
    DBGrid1->setColumnWidth(ColProject, 90);
    // The custom fields only where the requisition's template shows them.
    for (int c = ColReserved; c < ColCount; ++c) {
        DBGrid1->setColumnWidth(c, 100);
        DBGrid1->setColumnHidden(c, true);
    }
    DBGrid1->setColumnWidth(ColOrdered, 80);
    DBGrid1->setColumnWidth(ColReceived, 80);
    DBGrid1->installEventFilter(this);
    // Qt delivers the mouse events of a table to its viewport and the keys to the table itself, so
    // the filter is needed on both.
    DBGrid1->viewport()->installEventFilter(this);
    // The unit is chosen among the item's units.
    auto* cells = new TDocumentGridDelegate(DBGrid1);
    cells->ChoiceColumn = ColUnit;
    // The editor may open on the empty row past the lines. Line(row) would throw there, hence the
    // test and an empty list.
    cells->Choices = [this](int row) {
        return row < FModule->LineCount() ? ItemUnits(FDatabase, FModule->Line(row).ItemNo) : QStringList();
    };
    cells->KeyFilter = this;
    DBGrid1->setItemDelegate(cells);
    // Has to come after the grid is made, which the commands attach to, and before the button row
    // is laid out, which takes the memorize and project buttons made in it.
    BuildCommands();

    const TEntryButtons entryButtons = NewEntryButtons(this);
    btnSave = entryButtons.Save;
    btnNew = entryButtons.New;
    btnClose = entryButtons.Close;
    auto* buttons = new QHBoxLayout;
    btnPreview = NewPreviewButton(this, [this](bool onScreen) { PrintRequisition(onScreen); }).Button;
    buttons->addWidget(FromProjectButton.Button);
    buttons->addWidget(MemorizeButton.Button);
    buttons->addStretch(1);
    const TNavigationButtons navigation = NewNavigationButtons(this);
    btnPrevious = navigation.Previous;
    btnNext = navigation.Next;
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    // The document's title, as its printed form names it.
    lblTitle = label("lblTitle", "Material Requisition");
    QFont titleFont = lblTitle->font();
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    main->addWidget(lblTitle);
    main->addLayout(header);
    // The lines on their tab, whose caption counts them and tells the current one.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab is no stop of the Tab key between the header and the lines.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* linesPage = new QWidget;
    linesPage->setObjectName(QStringLiteral("TabSheet1"));
    auto* linesLayout = new QVBoxLayout(linesPage);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->addWidget(DBGrid1);
    PageControl1->addTab(linesPage, QStringLiteral("Items"));
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TDMRequisition& dm = *FModule;
    // The text handed over is not used: the caption comes from the module's present state, a plain
    // text for a new requisition, or the caption and the stored number for a saved one.
    dm.OnSetCaptionForm = [this](const QString&) {
        setWindowTitle(FModule->IsNewRecord()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), QStringLiteral("New Requisition"))
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), QStringLiteral("Requisition")) +
                                 QLatin1Char(' ') + FModule->Header().ReqNo);
    };
    dm.OnSetGUIRequestNO = [this](const QString& number) { edtReqNo->setText(number); };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };

    dm.OnMessageUser = [](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        return MessageDlg(text, type, buttons);
    };
    OpenPage = OpenPageWith;

    // Only CurrentNumber is set here, without a setter that could refuse; the number reaches the
    // header at the save.
    connect(edtReqNo, &QLineEdit::editingFinished, this, [this] { FModule->CurrentNumber = edtReqNo->text().trimmed(); });
    // editingFinished also comes when the clerk merely leaves the field, so the texts are compared
    // first; otherwise passing through would count as a change of the requisition.
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (edtDescription->text() != FModule->Header().Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    connect(edtDate, &QLineEdit::editingFinished, this, [this] { ApplyDate(); });
    // Uses clicked, which setChecked does not send, so ShowHeader can set the box without changing
    // the requisition. After a refusal the box goes back to what the header says.
    connect(cbClosed, &QCheckBox::clicked, this, [this](bool checked) {
        if (!RunGuarded([&] { FModule->SetClosed(checked); }))
            cbClosed->setChecked(FModule->Header().Closed);
    });
    // The signal activated comes from the clerk's choice and not from setCurrentIndex. ShowHeader
    // then lays the window out for the new template, or shows the old one again when the change
    // was refused.
    connect(cboTemplate, &QComboBox::activated, this, [this](int) {
        RunGuarded([&] { FModule->SetTemplateID(cboTemplate->currentData().toInt()); });
        ShowHeader();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Navigate(false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Navigate(true); });
    // QTableWidget sends cellChanged for changes made by code as well, which is why code that
    // writes cells sets FFilling around it.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { UpdateLineCaption(); });
    edtReqNo->installEventFilter(this);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    // Save gives no result, so the module is asked afterwards: a new requisition is opened only
    // when the present one is stored and unchanged. After a failed save the clerk stays with what
    // was entered.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        Save();
        if (!FModule->IsNewRecord() && !FModule->IsModified())
            RunGuarded([&] {
                FModule->OpenRequisition(-1);
                ShowHeader();
            });
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // Must come before the titles below, which are read through the language form.
    LanguageForm1->LoadLanguage();
    // The buttons show their ticked choice in the window's language.
    for (const TChoiceButton* b : {&MemorizeButton, &FromProjectButton})
        b->Check(b->Checked());
    // The entries stand in the order of the grid's columns up to ColReserved, the same order as
    // the texts in ShowLine and the template entries in ShowHeader. A column added or moved has to
    // be changed in all of them.
    const char* const titles[ColReserved][2] = {{"ITEMNO", "Item"},         {"ITEMDESCRIPTION", "Description"},
                                             {"QUANTITY", "Qty"},        {"ITEMUNIT", "Unit"},
                                             {"REQDATE", "Required Date"}, {"NOTES", "Notes"},
                                             {"QTYORDERED", "Qty Ordered"},  {"QTYRECEIVED", "Qty Received"},
                                             {"DEPTNO", "Dept."},        {"PROJECTNO", "Project"}};
    FHeaders = GridTitles("DBGrid1", titles);
    for (int k = 1; k <= 10; ++k)
        FHeaders << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.ITEMRESERVED%1").arg(k), QStringLiteral("Resv%1").arg(k));
    DBGrid1->setHorizontalHeaderLabels(FHeaders);
    ShowDeptProjectColumns();
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    dm.OnInformUser = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    // Refilling the list loses the selection, so the header's template is selected again. The
    // previous value of FFilling is put back instead of false, because the call may come while the
    // window is already being filled.
    dm.OnTemplatesChanged = [this, database] {
        const bool filling = FFilling;
        FFilling = true;
        FillTemplateList(cboTemplate, database, FModule->TemplateType());
        cboTemplate->setCurrentIndex(cboTemplate->findData(FModule->Header().TemplateID));
        FFilling = filling;
    };
    dm.ConnectDatabase();
    // The template list is filled before ShowHeader, which selects the requisition's template by
    // looking its ID up in that list.
    FillTemplateList(cboTemplate, database, dm.TemplateType());
    dm.OpenRequisition(reqID);
    ShowHeader();
    AfterConstruction();
}

TfrmRequisition::~TfrmRequisition()
{
    // The form's members, the module among them, are destroyed before the QWidget base deletes the
    // child widgets. A signal sent by a widget on its way out, such as editingFinished when it
    // loses the focus, would reach a handler that uses the module no longer there.
    for (QWidget* w : std::initializer_list<QWidget*>{edtReqNo, edtDate, edtDescription, cbClosed, cboTemplate, DBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

Currency TfrmRequisition::ParseAmount(const QString& text) const
{
    return ParseTypedAmount(text);
}

// Units, departments and projects only for a company that keeps them.
void TfrmRequisition::ShowDeptProjectColumns()
{
    // Without preferences the columns stay as they are.
    if (const TPreferenceData* preferences = GetPreferenceData()) {
        DBGrid1->setColumnHidden(ColUnit, !preferences->MultiUnit);
        DBGrid1->setColumnHidden(ColDept, !preferences->MultiDepartment);
        DBGrid1->setColumnHidden(ColProject, !preferences->MultiProject);
    }
}


// Rebuilds the whole window from the module. Text typed but not yet handed over is overwritten, so
// callers hand it over first where it matters.
void TfrmRequisition::ShowHeader()
{
    FFilling = true;
    const TRequisitionHeader& h = FModule->Header();
    edtReqNo->setText(FModule->CurrentNumber);
    edtDate->SetDate(h.ReqDate);
    edtDescription->setText(h.Description);
    cbClosed->setChecked(h.Closed);
    cbClosed->setEnabled(FModule->ClosedEnabled());
    // A template that is not in the list gives index -1, and the box then shows no choice.
    cboTemplate->setCurrentIndex(cboTemplate->findData(h.TemplateID));
    // The layout is read from the database, so it is applied only when the template differs from
    // the one last laid out; otherwise column widths the clerk changed would be lost at every
    // refresh as well.
    if (h.TemplateID != FLayoutTemplate) {
        // The template's grid entries of the columns: item 0, description 1, quantity 2, the unit
        // 14, the required date 15, notes 16, ordered 17, received 18; the department and
        // project are not the template's.
        FLayoutTemplate = h.TemplateID;
        // The custom fields are its entries 3 to 12.
        std::vector<int> seqs{0, 1, 2, 14, 15, 16, 17, 18, -1, -1};
        // The list is indexed by grid column: the -1 entries belong to the department and project
        // columns, and the custom fields follow, k = 0 giving entry 3 and k = 9 entry 12.
        for (int k = 0; k < 10; ++k)
            seqs.push_back(3 + k);
        ApplyDocumentGridTemplate(DBGrid1, FDatabase, h.TemplateID, seqs, FHeaders, ColReserved);
        PlaceOwnColumns(DBGrid1, ColQuantity, ColUnit, {ColDept, ColProject});
        const TTemplateLayout fields = ReadTemplateLayout(FDatabase, h.TemplateID);
        // Section 0, entry 0 of the template is the title. An empty caption falls back to the
        // window's language, and a missing entry leaves the title visible.
        const auto title = fields.find({0, 0});
        lblTitle->setText(title != fields.end() && !title->second.Caption.isEmpty()
                              ? title->second.Caption
                              : LanguageForm1->LanguageText(QStringLiteral("lblTitle"), QStringLiteral("Material Requisition")));
        lblTitle->setVisible(title == fields.end() || title->second.Visible);
        ApplyHeaderTemplate(h.TemplateID);
        // Runs after the template has been applied, so that the company's settings have the last
        // word on the unit, department and project columns.
        ShowDeptProjectColumns();
    }
    // Remembers which reading of the lines the grid shows; ShowAgainIfReread and DeleteRow compare
    // it with the module's counter to learn that the rows are out of date.
    FShownLinesRead = FModule->LinesRead();
    // The current cell is noted before the rows are removed, since setRowCount(0) clears it.
    const int currentRow = DBGrid1->currentRow();
    const int currentColumn = DBGrid1->currentColumn();
    DBGrid1->setRowCount(0);
    for (int i = 0; i < FModule->LineCount(); ++i) {
        DBGrid1->insertRow(i);
        ShowLine(i);
    }
    FFilling = false;
    EnsureEmptyRow();
    // The requisition shown now may have fewer lines: with 4 rows in the grid, a former row 7
    // becomes row 3. Without a former cell none is selected, which FormShow relies on to choose
    // the first.
    if (currentRow >= 0 && currentColumn >= 0)
        DBGrid1->setCurrentCell(std::min(currentRow, DBGrid1->rowCount() - 1), currentColumn);
    ShowCommandStates();
    UpdateLineCaption();
}

// The requisition was read again when the edit began (another clerk may have changed its
// lines): the whole window shows it anew, once the cell editor is done.
void TfrmRequisition::ShowAgainIfReread()
{
    if (FModule->LinesRead() == FShownLinesRead)
        return;
    // Noted before the queued call runs, so that a second check in the meantime does not queue
    // another rebuild.
    FShownLinesRead = FModule->LinesRead();
    QMetaObject::invokeMethod(this, [this] { ShowHeader(); }, Qt::QueuedConnection);
}

// Fills one grid row from the module's line, which must exist. The earlier value of FFilling is
// restored at the end, because ShowHeader calls this in a loop while it is filling and must stay
// so.
void TfrmRequisition::ShowLine(int row)
{
    const bool filling = FFilling;
    FFilling = true;
    const TRequisitionLine& l = FModule->Line(row);
    // The texts stand in column order. A date whose value is not above 0 counts as not set and
    // shows as an empty cell.
    QString texts[ColCount] = {l.ItemNo,
                                     l.Description,
                                     Amount(l.Quantity),
                                     l.ItemUnit,
                                     l.ReqDate.Value() > 0 ? DateToStr(l.ReqDate) : QString(),
                                     l.Notes,
                                     Amount(l.QtyOrdered),
                                     Amount(l.QtyReceived),
                                     CodeOfID(FDatabase, "DEPARTMENT", "DEPTNO", "DEPTID", l.DeptID),
                                     CodeOfID(FDatabase, "PROJECT", "PROJECTNO", "PROJECTID", l.ProjectID)};
    for (int k = 0; k < 10; ++k)
        texts[ColReserved + k] = l.Reserved[size_t(k)];
    for (int c = 0; c < ColCount; ++c) {
        auto* item = new QTableWidgetItem(texts[c]);
        // Ordered and received quantities are only read from the database, so their cells take no
        // typing.
        if (c == ColOrdered || c == ColReceived)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColQuantity || c == ColOrdered || c == ColReceived)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns its items and deletes the one replaced here: a pointer to a cell's item
        // taken before ShowLine must not be used after it.
        DBGrid1->setItem(row, c, item);
    }
    FFilling = filling;
}

void TfrmRequisition::EnsureEmptyRow()
{
    EnsureEmptyLine(DBGrid1, FModule->LineCount());
}

TfrmActivity::TCellFields TfrmRequisition::LineCellFields()
{
    auto* m = FModule.get();
    TIBDatabase* database = FDatabase;
    // Ties each editable column to the module's setter for it; CellChanged passes the typed text
    // through Take. The ordered and received columns have no entry. The unit is put in capitals,
    // and the custom fields are handed on with an index starting at 0 for ColReserved. A setter
    // that throws is caught by the RunGuarded around Take.
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Text(ColItem, [m](int l, const QString& t) { m->SetLineItem(l, t); })
        .Text(ColDescription, [m](int l, const QString& t) { m->SetLineDescription(l, t); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetLineQuantity(l, v); })
        .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetLineUnit(l, t.toUpper()); })
        .Text(ColReqDate,
              [m](int l, const QString& t) {
                  // An empty cell passes the default date on, which clears the line's date. Text
                  // that is no date throws with the text in quotes, so typing 12x names '12x' in
                  // the message and leaves the line unchanged.
                  TDateTime date;
                  if (!t.trimmed().isEmpty() && !TryStrToDate(t.trimmed(), date, FormatSettings()))
                      throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(),
                                             {QLatin1Char('\'') + t.trimmed() + QLatin1Char('\'')}));
                  m->SetLineReqDate(l, date);
              })
        .Text(ColNotes, [m](int l, const QString& t) { m->SetLineNotes(l, t); })
        .Department(ColDept, database, [m](int l, int id) { m->SetLineDeptID(l, id); })
        .Project(ColProject, database, [m](int l, int id) { m->SetLineProjectID(l, id); })
        .Fields(ColReserved, ColCount - 1, 0, [m](int l, int i, const QString& t) { m->SetLineReserved(l, i, t); });
}

void TfrmRequisition::CellChanged(int row, int column)
{
    // The cell was written by the window itself, not by the clerk; taking it up would send the
    // module's own values back as edits.
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    // A number nothing has: the cell's search opens on it.
    if (FGridCommands.SearchInstead(row, column, text))
        return;
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            // A new line: of an item, or of a description only.
            if (text.trimmed().isEmpty() || (column != ColItem && column != ColDescription))
                return;
            // Typing in the item column makes a line of that item; typing in the description
            // column makes a line without an item. Text typed into another column of the empty row
            // starts no line and is cleared below.
            if (column == ColItem)
                FModule->AppendLine(text);
            else
                FModule->AppendLine(QString(), text);
            // Leaves only the guarded function; the code after it still shows the new line with
            // the values the module filled in, such as quantity 1.
            return;
        }
        LineCellFields().Take(row, column, text);
    });
    // CommitOpenEditor reads this flag after handing the editors over, so that a save does not go
    // on past a refused cell.
    if (!accepted) {
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid1, row, column);
    }
    // Asks for the line count again, since an append has made this row a line. Showing the line
    // replaces the typed text by the module's value: the formatted one when it was accepted, the
    // former one when it was refused.
    if (row < FModule->LineCount())
        ShowLine(row);
    else if (item) {
        // No line came of the text, so the empty row is emptied again, with FFilling set so that
        // this does not call CellChanged once more.
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRow();
    UpdateLineCaption();
    ShowAgainIfReread();
}

// The date hands its text over when the clerk leaves it, or saves while still in it; a refusal
// shows its message once (the message box taking the focus does not hand it over again).
bool TfrmRequisition::ApplyDate()
{
    // True means that nothing was refused, which includes having nothing to hand over: a date
    // equal to the header's, a text that is no valid date, or a call while the date is already
    // being applied.
    if (FApplying || FFilling || !edtDate->IsValidDate() || edtDate->Date() == FModule->Header().ReqDate)
        return true;
    FApplying = true;
    const bool ok = RunGuarded([&] { FModule->SetReqDate(edtDate->Date()); });
    FApplying = false;
    return ok;
}

// A cell editor or the date still open hands its text over before the requisition is saved or
// left; false when it was refused.
bool TfrmRequisition::CommitOpenEditor()
{
    QWidget* focused = HandOverCellEditors({DBGrid1});
    // A button pressed by its shortcut does not take the focus from the number, so editingFinished
    // may not have come yet; the number is fetched here.
    if (edtReqNo->text().trimmed() != FModule->CurrentNumber)
        FModule->CurrentNumber = edtReqNo->text().trimmed();
    // Tested after the editors were handed over, because that is what runs CellChanged and may set
    // the flag.
    if (FCellRefused)
        return false;
    return focused != edtDate || ApplyDate();
}

// Ends without a result, also when something was refused. Callers that need to know look at
// IsModified, and at IsNewRecord where a stored requisition is required.
void TfrmRequisition::Save()
{
    if (!CommitOpenEditor())
        return;
    // As with the number, the description may still be in its edit when the save is called by key.
    // A refusal ends the save.
    if (edtDescription->text() != FModule->Header().Description &&
        !RunGuarded([&] { FModule->SetDescription(edtDescription->text()); }))
        return;
    const TBusyCommands::TScope busy(FBusy);
    // The window is read again only after a successful save, when number and header may have
    // changed; after a failure the entry stays on the screen as it is.
    if (FBusy.Run([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
}

// Open text is handed over first, so that the module knows of every change before it leaves the
// requisition. A refusal keeps the clerk where he is.
void TfrmRequisition::Navigate(bool next)
{
    if (!CommitOpenEditor())
        return;
    if (edtDescription->text() != FModule->Header().Description &&
        !RunGuarded([&] { FModule->SetDescription(edtDescription->text()); }))
        return;
    const TBusyCommands::TScope busy(FBusy);
    FBusy.Run([&] {
        if (next)
            FModule->NextRequisition();
        else
            FModule->PreviousRequisition();
    });
    // Shown whether or not the move succeeded, so that the window matches the requisition the
    // module now holds.
    ShowHeader();
    edtReqNo->setFocus();
}

void TfrmRequisition::PrintRequisition(bool preview)
{
    if (!FModule->CanPrint()) {
        MessageDlg(ProjectResourceString::strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    const int maxDetail = InventoryLinesPerPage();
    const TBusyCommands::TScope busy(FBusy);
    // What is on the screen is saved and committed first; a requisition whose save failed prints
    // nothing.
    Save();
    // Covers a failed save as well as a new requisition with nothing to store: the print reads by
    // ReqID, so there must be a committed record.
    if (FModule->IsNewRecord() || FModule->IsModified())
        return;
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    // The printed form finds its requisition through this variable, which carries the ID of the
    // header just saved.
    print.KeyVariable = QStringLiteral("ReqID");
    print.KeyValue = FModule->Header().ReqID;
    print.MaxDetail = maxDetail;
    print.Caption = windowTitle();
    print.Preview = preview;
    FBusy.Run([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

void TfrmRequisition::EnterPressed()
{
    MoveOnEnter(DBGrid1, ColNotes, ColItem, [this] { EnsureEmptyRow(); });
}

void TfrmRequisition::DeleteRow()
{
    const int row = DBGrid1->currentRow();
    // A function and not a ready text, because the current row can be -1 or the empty row past the
    // lines, where Line(row) would throw.
    const auto name = [&] {
        const TRequisitionLine& l = FModule->Line(row);
        return l.ItemNo.isEmpty() ? l.Description : l.ItemNo;
    };
    if (!ConfirmDeleteLine(row, FModule->LineCount(), name))
        return;
    // Even a refused deletion may have begun an edit, and with it a new reading of the lines, so
    // the grid is checked against the module here too.
    if (!RunGuarded([&] { FModule->DeleteLine(row); })) {
        ShowAgainIfReread();
        return;
    }
    // Beginning the edit read the lines again, so the other rows may no longer match them; the
    // grid is rebuilt instead of losing one row.
    if (FModule->LinesRead() != FShownLinesRead) {
        ShowHeader();
        return;
    }
    FFilling = true;
    // Removing the same row keeps row i on line i without rebuilding the grid.
    DBGrid1->removeRow(row);
    FFilling = false;
    EnsureEmptyRow();
    UpdateLineCaption();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
// A requisition without lines has nothing worth keeping: it is dropped without a question.
bool TfrmRequisition::HasUnsavedWork()
{
    return FModule->IsModified() && FModule->LineCount() > 0;
}

bool TfrmRequisition::SaveEntry()
{
    // Save tells nothing of its outcome; changes still pending afterwards mean that it failed or
    // was refused.
    Save();
    return !FModule->IsModified();
}

void TfrmRequisition::DropChanges()
{
    FModule->Cancel();
}

bool TfrmRequisition::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the number brings back the requisition's own, rather than closing the window.
    if (watched == edtReqNo && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Accepting the ShortcutOverride makes Qt deliver Esc as an ordinary key press instead of
        // a shortcut. The number is put back at that second event only.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            edtReqNo->setText(FModule->LoadedNumber());
            FModule->CurrentNumber = FModule->LoadedNumber();
        }
        return true;
    }
    // The grid commands see the event before the keys below. Grid is tested because the filter is
    // already installed on widgets before BuildCommands attaches the grid.
    if (FGridCommands.Grid && FGridCommands.GridEvent(watched, event))
        return true;
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this] { DeleteRow(); });
        if (IsPlainEnter(key)) {
            // Moving on is queued until this key event is finished, and returning true keeps the
            // table from acting on the same Enter.
            QMetaObject::invokeMethod(this, [this] { EnterPressed(); }, Qt::QueuedConnection);
            return true;
        }
        // Shift+Tab from the first cell of the first line goes back to the field before the lines.
        if (key->key() == Qt::Key_Backtab && DBGrid1->currentRow() <= 0 &&
            DBGrid1->currentColumn() == FirstShownColumn(DBGrid1)) {
            focusPreviousChild();
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---- commands

void TfrmRequisition::BuildCommands()
{
    MemorizeButton = NewMemorizeButton(this, QStringLiteral("MemorizeButton"), "mnuSaveDetail",
                                       [this] { GetFromMemorized(); }, [this] { MemorizeTransaction(); });
    FromProjectButton = NewFromProjectButton(this, [this](int choice) { FromProject(choice); });

    TPurchaseGridCommands& g = FGridCommands;
    g.Attach(DBGrid1, FDatabase, Handle(), &FFilling, ColItem, ColDescription, ColDept, ColProject, ColReserved);
    // These functions ask the module at the moment of the call, so the commands follow every
    // requisition opened later without being attached again.
    g.LineCount = [this] { return FModule->LineCount(); };
    g.LineItem = [this](int row) { return FModule->Line(row).ItemNo; };
    // A line already ordered keeps its item.
    g.ItemFixed = [this](int row) { return FModule->Line(row).QtyOrdered.Raw() != 0; };
    g.EnsureEmptyRow = [this] { EnsureEmptyRow(); };
    g.ShowLine = [this](int row) { ShowLine(row); };
    g.OpenPage = [this](const QString& page, const QString& idText, const TParamData& params) {
        OpenPage(page, idText, params);
    };
    g.MayCreateItems = [this] {
        // The coalesce over max yields a row even for a user not in the table, with 0, so the
        // answer is then no. Only the value 1 grants the creation of items.
        return ReadCompany(FDatabase, [&](TIBSQL& q) {
            return SelectInteger(q, QStringLiteral("select coalesce(max(ITEMC), 0) from USERS where USERID = ?"), {FUserID}) == 1;
        });
    };
    popDetil = g.AddLineMenu("popDetil", "New1", "Delete1", [this] { DeleteRow(); });
}

void TfrmRequisition::SearchCell(int row, int column)
{
    // A search may be asked for while the window is already closing; none is opened then.
    if (!Closing())
        FGridCommands.SearchCell(row, column);
}

void TfrmRequisition::NewLineWithSearch()
{
    CommitOpenEditor();
    FGridCommands.NewLineWithSearch();
}

void TfrmRequisition::NewItem() { FGridCommands.NewItem(); }

void TfrmRequisition::WndProc(const TMessageEvent& message)
{
    // This message is handled here completely and does not reach the base class.
    if (message.Msg == 1030) {
        FGridCommands.TakeNewItem();
        return;
    }
    TfrmActivity::WndProc(message);
}

void TfrmRequisition::GetFromMemorized()
{
    CommitOpenEditor();
    QStringList chosen;
    RunGuarded([&] {
        // The choice is made inside the guarded function, so an error in the dialog or in the
        // copying is handled in one place, and the copy does not run when choosing failed.
        chosen = ChooseMemorized(this, FDatabase, TRequisitionSnapshot::TypeCode, FUserID, FModule->WorkTransaction());
        FModule->CopyFromMemorized(chosen);
    });
    // Also runs after a failure or an empty choice, since the module may have read its lines again
    // in the meantime.
    ShowHeader();
    // Puts the clerk back in the item column, on row 0 when no row was current.
    if (!chosen.isEmpty())
        DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()), ColItem);
}

void TfrmRequisition::MemorizeTransaction()
{
    if (!CommitOpenEditor())
        return;
    const TBusyCommands::TScope busy(FBusy);
    // The memorized copy is made from the stored requisition by its ID, so pending changes are
    // saved first; if they are still pending after that, nothing is memorized.
    if (FModule->IsModified()) {
        Save();
        if (FModule->IsModified())
            return;
    }
    FBusy.Run([&] {
        const TRequisitionHeader& h = FModule->Header();
        // Copied out of the header, so that the function given to the dialog holds its own values
        // and not a reference into the module.
        const int reqID = h.ReqID;
        const int userID = FUserID;
        // A requisition not stored yet has no transaction to name, so 0 is passed for it.
        ShowMemorizeDialog(this, FDatabase, FModule->IsNewRecord() ? 0 : h.TransactionID, TRequisitionSnapshot::TypeCode,
                           FUserID, [reqID, userID](TIBSQL& q, const QString& number, const QString& description,
                                                    bool administrator) {
                               return TRequisitionSnapshot::Memorize(q, reqID, number, description, userID,
                                                                     administrator);
                           });
    });
}

void TfrmRequisition::FromProject(int choice)
{
    CommitOpenEditor();
    // The choice decides which of the two functions receives the picked lines: project jobs or
    // budget items. Both only change the module, and the window is refreshed once afterwards.
    RunGuarded([&] {
        TakeProjectLines(
            this, FDatabase, FModule->WorkTransaction(), choice, TProjectJobDocument::Requisition, FUserID,
            [&](const QStringList& jobs) { FModule->AddLinesFromJobs(jobs); },
            [&](const QStringList& items) { FModule->AddLinesFromBudget(items); });
    });
    ShowHeader();
}

// ---- the header's template, the lines' tab and the action buttons

void TfrmRequisition::ApplyHeaderTemplate(int templateID)
{
    const auto named = [this](const char* name) { return findChild<QWidget*>(QString::fromLatin1(name)); };
    struct Part {
        int Section, Seq;
        QWidget* Caption;
        std::vector<QWidget*> Shown;
    };
    // Each part pairs a template entry, by section and number, with the label it may rename and
    // the widgets it shows or hides together, so that a hidden field does not leave its label
    // behind.
    const Part parts[] = {{0, 1, named("lblReqNo"), {named("lblReqNo"), edtReqNo}},
                          {0, 2, named("lblDate"), {named("lblDate"), edtDate}},
                          {3, 0, named("lblDescription"), {named("lblDescription"), edtDescription}}};
    const TTemplateLayout listed = ReadTemplateLayout(FDatabase, templateID);
    for (const Part& p : parts) {
        auto* caption = qobject_cast<QLabel*>(p.Caption);
        if (!caption)
            continue;
        // The caption is kept the first time, before a template replaces it. If one template names
        // the number "Request" and the next gives no caption, the label returns to its own text
        // and not to "Request".
        if (!FDesignCaptions.contains(caption))
            FDesignCaptions.insert(caption, caption->text());
        const auto found = listed.find({p.Section, p.Seq});
        const bool has = found != listed.end();
        caption->setText(has && !found->second.Caption.isEmpty() ? found->second.Caption : FDesignCaptions.value(caption));
        // A field the template does not list stays visible; only an entry that says so hides it.
        for (QWidget* w : p.Shown)
            w->setVisible(!has || found->second.Visible);
    }
}

void TfrmRequisition::UpdateLineCaption()
{
    const int count = FModule->LineCount();
    // The current line counts from 1 and is held between 0 and the line count: with 3 lines, the
    // empty row at index 3 still gives 3, and no current row (-1) gives 0.
    ShowLineCounter(PageControl1, 0, std::max(std::min(DBGrid1->currentRow() + 1, count), 0), count,
                    LanguageForm1->LanguageText(QStringLiteral("Items"), QStringLiteral("Items")), false);
}

// Printing takes the right to enter or change requisitions, Previous the right to view or
// change them.
void TfrmRequisition::ShowCommandStates()
{
    // Next, Save, New and Close depend only on no command running; Preview and Previous need the
    // clerk's right as well.
    const bool idle = FBusy.Idle();
    for (QWidget* b : std::initializer_list<QWidget*>{btnNext, btnSave, btnNew, btnClose})
        b->setEnabled(idle);
    btnPreview->setEnabled(idle && FModule->CanPrint());
    btnPrevious->setEnabled(idle && FModule->CanBrowse());
}

void TfrmRequisition::UpdateEditColors()
{
    TfrmActivity::UpdateEditColors();
    SetEditControlColor(edtReqNo);
    SetEditControlColor(edtDate);
}

// The lines take the keyboard once the window shows.
void TfrmRequisition::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // A cell that is already current is kept; otherwise the first row is entered at its leftmost
    // visible column, which the template may have changed.
    if (DBGrid1->currentRow() < 0)
        DBGrid1->setCurrentCell(0, FirstShownColumn(DBGrid1));
    DBGrid1->setFocus(Qt::OtherFocusReason);
}
