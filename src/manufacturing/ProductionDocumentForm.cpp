/*
 * Builds and drives the shared part of a window that edits a document header with a grid of lines.
 * The data sources exist from the constructor on, so controls can be bound to them early;
 * BindDocument later points four of them at the module's datasets, and OpenDocumentOf points the
 * other two and loads the document. An item reaches a line by two paths: PickItem waits for the
 * answer of a modal search, while WndProc takes numbers that the search hands over through
 * FNewItemBuffer. Printing and choosing lines for a work order first commit the open editor and
 * stop if it refuses its value.
 */
#include "manufacturing/ProductionDocumentForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "inventory/InsertSNDM.h"
#include "inventory/ItemSearchForm.h"
#include "manufacturing/ProductionDocumentDM.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionFormParts.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/BarcodeMark.h"
#include "ui/ItemSelectionForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QShortcut>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace PF = ProductionFields;
namespace PRS = ProjectResourceString;

namespace {
// The first columns of both grids.
constexpr int ItemColumn = 0;
// The cursor lands here once an item has been set on a line. It is a fixed position, not a lookup
// by field name, so a window's column list has to keep to it.
constexpr int QuantityColumn = 2;
// The item search hands over an item number it made or chose while it stays open.
constexpr unsigned WM_NEWITEM = 1030;

// The marker of the picture cells.
const QPixmap& ItemPictureMarker()
{
    // Made on the first call, not at program start, because a QPixmap needs the running
    // application object. The same picture then serves all later paints.
    static const QPixmap picture = ThemeIcon(QStringLiteral("image-x-generic"), QStyle::SP_FileDialogContentsView).pixmap(16, 16);
    return picture;
}
} // namespace


// The module is not there yet: FDocument stays null until Adopt is called, so nothing that goes
// through Document() may run before that.
TfrmProductionDocument::TfrmProductionDocument(QWidget* owner, TIBDatabase* database) : TfrmProductionEntry(owner), FDatabase(database)
{
    // The list holds pointers to the members because a unique_ptr cannot be copied into an
    // initializer list. The sources start without a dataset, but their addresses can already be
    // given to boxes and the grid.
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        *s = std::make_unique<TDataSource>();
}

TfrmProductionDocument::~TfrmProductionDocument()
{
    // The sources let go of the datasets while the module still lives. In the other order they
    // would point at destroyed datasets.
    DetachSources();
    FDocument.reset();
}

// The field belongs to the header and takes the chosen key; key and shown are columns of the list.
// For cboWO, the ID of the chosen row goes into the header's WOID while the box displays its WONo.
TDBLookupComboBox* TfrmProductionDocument::NewLookup(const char* name, TDataSource* list, const char* field, const char* key, const char* shown)
{
    return NewHeaderLookup(FHeaderSource.get(), name, list, field, key, shown);
}

QHBoxLayout* TfrmProductionDocument::NewTopRow(const char* title)
{
    QHBoxLayout* tools = NewToolRow();
    // The stretch takes the spare width, which pushes the title, the template box and whatever the
    // caller appends to the right.
    tools->addStretch(1);
    lblInvoice = NewTitle("lblInvoice", title);
    tools->addWidget(lblInvoice);
    tools->addWidget(NewLabel("lblTemplate", "Template"));
    cboTemplate = NewLookup("cboTemplate", FTemplateSource.get(), "TEMPLATEID", "TemplateID", "TemplateName");
    tools->addWidget(cboTemplate);
    return tools;
}

TDBDateEdit* TfrmProductionDocument::AddDateBox(QGridLayout* header, const char* labelName, const char* editName, const char* field)
{
    auto* lblDate = NewLabel(labelName, "&Date");
    header->addWidget(lblDate, 1, 0);
    auto* date = new TDBDateEdit(this);
    date->setObjectName(QLatin1String(editName));
    date->SetDataSource(FHeaderSource.get());
    date->SetDataField(QLatin1String(field));
    lblDate->setBuddy(date);
    header->addWidget(date, 1, 1);
    return date;
}

void TfrmProductionDocument::AddWorkOrderBoxes(QGridLayout* header, bool buddies)
{
    auto* lblWO = NewLabel("lblWO", "WO No");
    header->addWidget(lblWO, 0, 2);
    cboWO = NewLookup("cboWO", FWOSource.get(), "WOID", "ID", "WONo");
    header->addWidget(cboWO, 0, 3);
    auto* lblJob = NewLabel("lblWODet", "Job");
    header->addWidget(lblJob, 1, 2);
    cboWODet = NewLookup("cboWODet", FJobSource.get(), "WODETID", "ID", "JobDescription");
    // A document of the whole work order shows "<All>" for its job.
    cboWODet->setPlaceholderText(PRS::STR_ALL_FOR_CBO.Text());
    header->addWidget(cboWODet, 1, 3);
    auto* lblWarehouse = NewLabel("lblWarehouse", "Ware&house");
    header->addWidget(lblWarehouse, 2, 2);
    cboWarehouse = NewLookup("cboWarehouse", FWarehouseSource.get(), "WAREHOUSEID", "WarehouseId", "Name");
    header->addWidget(cboWarehouse, 2, 3);
    // Without these two filters eventFilter would not see the Delete key that clears the work
    // order or the job.
    cboWO->installEventFilter(this);
    cboWODet->installEventFilter(this);
    // In Qt a label's mnemonic moves the focus to its buddy, so a window that passes false gets no
    // such jump from these three labels.
    if (buddies) {
        lblWO->setBuddy(cboWO);
        lblJob->setBuddy(cboWODet);
        lblWarehouse->setBuddy(cboWarehouse);
    }
}

void TfrmProductionDocument::AddReservedBoxes(QGridLayout* header)
{
    // Names and fields count from 1, rows from 0: i = 0 makes lblReserved1 and EdtReserved1 on
    // RESERVED1 in row 0, and i = 3 ends with RESERVED4 in row 3.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "lblReserved" + QByteArray::number(i + 1);
        const QByteArray text = "Reserved " + QByteArray::number(i + 1) + ":";
        header->addWidget(NewLabel(name.constData(), text.constData()), i, 4);
        EdtReserved[i] = new TDBEdit(this);
        EdtReserved[i]->setObjectName(QStringLiteral("EdtReserved%1").arg(i + 1));
        EdtReserved[i]->SetDataSource(FHeaderSource.get());
        EdtReserved[i]->SetDataField(QStringLiteral("RESERVED%1").arg(i + 1));
        EdtReserved[i]->setMaxLength(80);
        header->addWidget(EdtReserved[i], i, 5);
    }
}

// Only the header goes into the main layout here. Pages gets the window as its parent but no place
// in that layout.
void TfrmProductionDocument::AddHeaderAndPages(QVBoxLayout* main, QGridLayout* header)
{
    // Columns 1 and 3 hold the boxes and share the spare width; the label columns and the reserved
    // fields keep their natural size.
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    main->addLayout(header);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
}

// Has to run before the menu, the cell and key handlers and TranslateWindow, since all of them
// work on DBGrid1. The item must come first in the columns, because the ellipsis is set by
// position.
void TfrmProductionDocument::NewLineGrid(QWidget* page, std::initializer_list<TLineColumn> columns)
{
    DBGrid1 = NewColumnGrid(page, "DBGrid1", FLineSource.get(), columns);
    DBGrid1->ExColumn(ItemColumn)->SetButtonStyle(cbsEllipsis);
}

// Needs the grid and the adopted module, as the line dataset is handed to the serial-number
// command at once. That command also gets CommitOpenEditor, so a value still being typed can be
// written to the line first.
void TfrmProductionDocument::AddLineMenu(const std::function<QList<QAction*>(QMenu* menu)>& ownCommands,
                                         std::function<TInsertSNForm_Data()> serialNumbers)
{
    popLines = NewLineMenu(
        DBGrid1, "popLines", QStringLiteral("mnuNew"), QStringLiteral("mnuDelete"), [this] { NewLine(); }, [this] { DeleteLine(); },
        ownCommands, QKeySequence(Qt::CTRL | Qt::Key_Insert), [this] { LineMenuShown(); });
    FSerialNo = ProductionFormParts::AddSerialNumberCommand(
        popLines, DBGrid1, Document().LineData(), [this] { return CommitOpenEditor(); }, std::move(serialNumbers));
}

void TfrmProductionDocument::EnterSerialNumbers()
{
    // The command itself refuses a line without an item or of an item without serial numbers.
    if (!FSerialNo)
        return;
    // QAction::trigger does nothing on a disabled action, so the action is enabled before it is
    // fired.
    FSerialNo->setEnabled(true);
    FSerialNo->trigger();
}

void TfrmProductionDocument::HookLineCells()
{
    DBGrid1->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        if (!column)
            return;
        const QString field = column->FieldName().toUpper();
        if (field == QLatin1String("ITEMIMAGE")) {
            DrawItemImageCell(column, rect, ItemPictureMarker());
            return;
        }
        // Cells other than SN, and the SN cell of a line without an item number, return here and
        // get no drawing from this handler.
        const TDataSet& l = Document().LineData();
        if (field != QLatin1String("SN") || !l.Active() || l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
            return;
        // White, the bar code 2 pixels from the left and centred from top to bottom.
        TGridCanvas& canvas = grid->Canvas();
        canvas.Brush.Color = 0x00FFFFFF;
        canvas.Brush.Clear = false;
        canvas.FillRect(rect);
        // Integer halves centre the picture: in a cell with top 40 and height 24, a picture 16
        // high is drawn at 40 + (24 - 16) / 2 = 44.
        const QPixmap& picture = SerialNumberBarcodePicture();
        canvas.Draw(rect.left() + 2, rect.top() + (rect.height() - picture.height()) / 2, picture);
    };
    DBGrid1->OnCellClick = [this](TColumn* column) {
        const TDataSet& l = Document().LineData();
        if (!column || column->FieldName().toUpper() != QLatin1String("ITEMIMAGE") || !l.Active())
            return;
        // The item number is copied before the cursor moves, and a line without one ignores the
        // click.
        const QString item = l.FieldByName(QStringLiteral("ITEMNO"))->AsString();
        if (item.isEmpty())
            return;
        // The picture opens and the cursor stands one column to the left of the marker.
        DBGrid1->SetSelectedIndex(std::max(0, DBGrid1->SelectedIndex() - 1));
        RunGuarded([&] { ShowItemImageFromGrid(column, item); });
    };
}

void TfrmProductionDocument::AddHiddenWorkOrderButton(QHBoxLayout* tools, const char* name, const char* caption)
{
    btnWOE = new QPushButton(QLatin1String(caption), this);
    btnWOE->setObjectName(QLatin1String(name));
    btnWOE->setVisible(false);
    tools->addWidget(btnWOE);
}

void TfrmProductionDocument::PrintDocument(bool preview)
{
    // A refused value in an open editor stops the printing before rights are checked or a report
    // is made.
    if (!CommitOpenEditor())
        return;
    RunEntryAction([&] {
        // Both rights are USERS columns, so their names are put into the SQL text, while the user
        // is bound as a parameter. A NULL counts as 0: create NULL and edit 1 give 1 and the
        // report goes on, while two zeros raise the message. With no rights set through
        // SetPrintRights the query is not run.
        if (FPrintRights.first &&
            SelectInteger(Document().GetMiscSQL(), QStringLiteral("select coalesce(%1, 0) + coalesce(%2, 0) from USERS where USERID = ?")
                                                       .arg(QLatin1String(FPrintRights.first), QLatin1String(FPrintRights.second)),
                          {FUserID}) == 0)
            throw Exception(PRS::strMsg.Text());
        // The report is filled by the module first, then its ownership passes to the function that
        // shows it.
        auto report = std::make_unique<TfrxReport>();
        Document().PrepareReport(*report);
        ShowInventoryReport(std::move(report), windowTitle(), preview);
    });
}

// cellLocked may be empty, which means no cell is locked; both key handlers test it before the
// call, because calling an empty std::function throws. They keep their own copy, since they
// outlive this call.
void TfrmProductionDocument::HookGridKeys(std::function<bool()> cellLocked)
{
    DBGrid1->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickItem(); }); };
    DBGrid1->OnKeyPress = [this, cellLocked](TDBGrid*, QChar& key) {
        // Escape, Enter and Tab are passed through even in a locked cell, so the clerk can still
        // leave it.
        if (key == QChar(u'\x1b') || key == QChar(u'\r') || key == QLatin1Char('\t'))
            return;
        if (cellLocked && cellLocked()) {
            // Emptying the character keeps it from reaching the locked cell.
            key = QChar();
            return;
        }
        TField* f = DBGrid1->SelectedField();
        // The tag travels with the request: WndProc starts PickItem for a WM_SHOWSEARCHFORM
        // message whose LParam is 4, so the two values must stay the same.
        if (f && f->Tag() == 4)
            PostGridSearchKey(Handle(), f->Tag(), DBGrid1);
    };
    DBGrid1->OnKeyDown = [this, cellLocked](TDBGrid*, int& key, TShiftState shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!(shift & Qt::ControlModifier))
                RunGuarded([this] { GridGotoNextCell(DBGrid1); });
            // The key is used up with or without Ctrl, so the grid does not act on Enter as well.
            // Ctrl+Enter therefore does not move to the next cell.
            key = 0;
            return;
        }
        const bool locked = cellLocked && cellLocked();
        // Up and Down stay free for moving between lines and Ctrl combinations for shortcuts such
        // as Ctrl+Insert. Typing a 5 opens the cell for editing; Escape does not.
        if (key != Qt::Key_Escape && !(shift & Qt::ControlModifier) && key != Qt::Key_Up && key != Qt::Key_Down && !locked)
            BeginGridCellEdit(DBGrid1);
    };
}

// The work-order and job sources are left out here because OpenDocumentOf binds them after
// SetupDataSets. The callbacks capture the window and the number box, so both must exist whenever
// the module calls back.
void TfrmProductionDocument::BindDocument(QLineEdit* number)
{
    TProductionDocumentDM& m = Document();
    FHeaderSource->SetDataSet(&m.HeaderData());
    FLineSource->SetDataSet(&m.LineData());
    FWarehouseSource->SetDataSet(&m.qryWarehouse);
    FTemplateSource->SetDataSet(&m.qryTemplate);
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnNumberFocus = [this, number](void*) { FocusOn(number); };
    m.OnFocusWorkOrder = [this](QObject*) { FocusOn(cboWODet); };
    m.OnFocusDetailField = [this](QObject*, const QString& field) {
        // The grid gets the focus even when no visible column has the field; the cursor then stays
        // in its present column. Hidden columns are passed over.
        FocusOn(DBGrid1);
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName().compare(field, Qt::CaseInsensitive) == 0 && DBGrid1->Columns()[i]->Visible())
                DBGrid1->SetSelectedIndex(i);
    };
    m.OnNumberChanged = [this, number](QObject*, const QString& text) {
        // The flag marks the text as set by the program and not typed. The former value is put
        // back instead of false, so a nested call does not end the marking of the outer one.
        const bool filling = std::exchange(FFilling, true);
        number->setText(text);
        FFilling = filling;
    };
}

void TfrmProductionDocument::FocusOn(QWidget* w)
{
    if (!w || !w->isEnabled())
        return;
    // Shown before it is focused, since a hidden widget cannot hold the keyboard focus.
    w->setVisible(true);
    w->setFocus(Qt::OtherFocusReason);
}

// An empty list has several meanings: a refused editor, a header without a work order, or nothing
// chosen. Callers can treat them all as nothing to add. The work order is checked even when the
// replacement chooser is used.
QStringList TfrmProductionDocument::ChooseForWorkOrder(const std::function<QStringList()>& replaced,
                                                       const std::function<QStringList(int workOrder)>& choose)
{
    QStringList chosen;
    if (!CommitOpenEditor())
        return chosen;
    RunGuarded([&] {
        const TField* wo = Document().HeaderData().FieldByName(QStringLiteral("WOID"));
        if (wo->IsNull())
            throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
        chosen = replaced ? replaced() : choose(wo->AsInteger());
    });
    return chosen;
}

bool TfrmProductionDocument::ShowSelection(TfrmWODetSelection& selection, int workOrder, int job, const QString& caption)
{
    // The job, work order and caption are set before AfterConstruction, so they are in place when
    // it runs. The ticked keys come back through the list given to the selection's constructor,
    // not through this result.
    selection.WODetID = job;
    selection.WOID = workOrder;
    selection.SetCaption(caption);
    selection.AfterConstruction();
    return selection.ShowModal() == mrOk;
}

void TfrmProductionDocument::StartWindow(const char* name, const QString& caption)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    resize(1000, 620);
}

TDMPrerequisite TfrmProductionDocument::DocumentPrerequisite(int userID, int documentID)
{
    // PrintDocument looks up the rights of this user, so the module has to be made through this
    // call before anything is printed.
    FUserID = userID;
    return EntryPrerequisite(FDatabase, userID, documentID);
}

void TfrmProductionDocument::TranslateWindow()
{
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // Titles are looked up by grid and field name, as in "DBGrid1.ITEMNO", with the present
    // caption passed along. This sets the title of all columns, so running it after
    // ApplyLineTemplate may replace captions the template gave.
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn* c = DBGrid1->Columns()[i];
        c->Title().SetCaption(LanguageForm1->LanguageText(DBGrid1->objectName() + u'.' + c->FieldName(), c->Title().Caption()));
    }
}

void TfrmProductionDocument::OpenDocumentOf(int documentID, int workOrderID)
{
    RunGuarded([&] {
        TProductionDocumentDM& m = Document();
        // The order matters: the two lookup queries are fetched from the module after its setup,
        // and the header field can be set once the document is open. An exception in one step
        // skips the steps after it.
        m.SetupDataSets();
        FWOSource->SetDataSet(m.qryWO.get());
        FJobSource->SetDataSet(m.qryWODet.get());
        m.OpenDocument(documentID);
        // The number -1 stands for a new document. With -1 and work order 57 the new header gets
        // WOID 57; with document 12 and work order 57, document 12 opens and its WOID is left
        // alone.
        if (documentID == -1 && workOrderID > 0)
            m.HeaderData().FieldByName(QStringLiteral("WOID"))->SetAsInteger(workOrderID);
    });
}

// Sets the SearchItem function that PickItem calls. The where line is copied into it, so the
// caller's string need not live on.
void TfrmProductionDocument::UseItemSearch(const QString& whereLine)
{
    QString* newItemBuffer = &FNewItemBuffer;
    SearchItem = [this, whereLine, newItemBuffer](const QString& typed) {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        // The search works in the document's own transaction, so it also sees changes made there
        // that are not committed yet.
        search.Bind(FDatabase, Document().WorkTransaction());
        search.SetWhereLine(whereLine);
        if (newItemBuffer) {
            // The handle and the buffer are the way back for an item handed over while the dialog
            // is still open: the number is left in the buffer and WM_NEWITEM tells this window to
            // fetch it.
            search.CallerHandle = Handle();
            search.AllowNewItem(newItemBuffer);
        }
        search.OpenItems();
        search.StartSearch(typed);
        // Closing the search without OK gives an empty string, which PickItem takes as no change.
        return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
    };
}

void TfrmProductionDocument::EnablePrevious(const char* viewRight, const char* editRight, int userID)
{
    // NULL counts as 0, so either right is enough: view NULL and edit 1 add up to 1 and enable the
    // button.
    btnPrevious->setEnabled(SelectInteger(Document().GetMiscSQL(),
                                          QStringLiteral("select coalesce(%1, 0) + coalesce(%2, 0) from USERS where USERID = ?")
                                              .arg(QLatin1String(viewRight), QLatin1String(editRight)),
                                          {userID}) > 0);
}

void TfrmProductionDocument::FocusNumberWhenShown(QLineEdit* number)
{
    // The queued call runs after control is back in the event loop, so focus set while the window
    // is being opened does not win over it. With the window as context, Qt drops the call if the
    // window is gone by then.
    QMetaObject::invokeMethod(this, [number] { number->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void TfrmProductionDocument::DetachSources()
{
    // The source objects themselves stay, because boxes and grid still refer to them; they just
    // have no data any more.
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        (*s)->SetDataSet(nullptr);
}

void TfrmProductionDocument::AddSaveButtons(QVBoxLayout* main, QLineEdit* number)
{
    auto* buttons = new QHBoxLayout;
    TfrmProductionEntry::AddSaveButtons(buttons);
    main->addLayout(buttons);
    // eventFilter recognises the number box by this pointer. Until it is set, no event is treated
    // as one of the number box.
    FNumber = number;
    FollowNumberEdit(number, Document().HeaderData());
}

void TfrmProductionDocument::WndProc(const TMessageEvent& message)
{
    // The open item search handed over an item: it goes on the line being edited, or on a new
    // one, and the cursor moves on.
    if (message.Msg == WM_NEWITEM) {
        if (!FNewItemBuffer.isEmpty())
            RunGuarded([this] {
                // The buffer is emptied before the line is touched, so a second message without a
                // new item finds nothing and cannot enter the same number twice.
                const QString item = std::exchange(FNewItemBuffer, QString());
                TDataSet& l = Document().LineData();
                // In browse state a new line is appended, so the item does not overwrite the
                // current one. PickItem differs: it edits the current line when there is one.
                if (l.State() == TDataSetState::dsBrowse)
                    l.Append();
                l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
                DBGrid1->SetSelectedIndex(QuantityColumn);
            });
        return;
    }
    if (message.Msg == WM_SHOWSEARCHFORM) {
        // A request with another value does nothing, but the message still ends here.
        if (message.LParam == 4)
            RunGuarded([this] { PickItem(); });
        return;
    }
    TfrmActivity::WndProc(message);
}

bool TfrmProductionDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FNumber && ProductionFormParts::FilterNumberEdit(FNumber, event, Document().NumberText))
        return true;
    // Delete in the work-order box lets go of the work order and its job; in the job box, of the job.
    if ((watched == cboWO || watched == cboWODet) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        RunGuarded([&] {
            TDataSet& h = Document().HeaderData();
            // Fields can be changed only while the dataset is editing or inserting; a header
            // already in such a state is left in it.
            if (h.State() == TDataSetState::dsBrowse)
                h.Edit();
            // The job is cleared in both cases, since it belongs to the work order. Delete in the
            // job box leaves WOID as it is.
            if (watched == cboWO)
                h.FieldByName(QStringLiteral("WOID"))->Clear();
            h.FieldByName(QStringLiteral("WODETID"))->Clear();
        });
        // The key stops here, so the box does not also handle it.
        return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}

bool TfrmProductionDocument::CommitOpenEditor()
{
    // The result tells callers whether to go on: false means that the open value was not accepted.
    return RunGuarded([this] { ProductionFormParts::CommitEditors(this, {DBGrid1}); });
}

bool TfrmProductionDocument::HasUnsavedWork()
{
    TDataSet& h = Document().HeaderData();
    // A document without work order or job is let go without a question.
    if (h.FieldByName(QStringLiteral("WOID"))->IsNull() && h.FieldByName(QStringLiteral("WODETID"))->IsNull())
        return false;
    // One dataset in an editing state is enough. A header with a work order and both datasets at
    // rest needs no question.
    return PF::Editing(h) || PF::Editing(Document().LineData());
}

TManufactureDM& TfrmProductionDocument::EntryModule() { return Document(); }

void TfrmProductionDocument::FocusGrid() { DBGrid1->setFocus(Qt::OtherFocusReason); }

// The line is appended before the search opens, so PickItem finds the dataset already inserting
// and writes the item there. If the search is cancelled, PickItem leaves that line untouched.
void TfrmProductionDocument::NewLine()
{
    TDataSet& l = Document().LineData();
    FocusGrid();
    AppendLine(l);
    DBGrid1->SetSelectedIndex(ItemColumn);
    PickItem();
}

void TfrmProductionDocument::DeleteLine() { DeleteCurrentLine(Document().LineData()); }

void TfrmProductionDocument::PickItem()
{
    // The modal search keeps handling events, so a key or a posted message could call this method
    // again while it is open. The second call ends here.
    if (FSearching || IsItemSearchOpen())
        return;
    TDataSet& l = Document().LineData();
    QString typed = l.Active() ? l.FieldByName(QStringLiteral("ITEMNO"))->AsString() : QString();
    // Typed text replaces the line's item number as the start of the search if the window asks for
    // that and the text is not empty.
    if (SearchesTypedText())
        if (const QString text = ProductionFormParts::TakeTypedInGrid(DBGrid1); !text.isEmpty())
            typed = text;
    QString chosen;
    {
        const bool searching = std::exchange(FSearching, true);
        chosen = SearchItem ? SearchItem(typed) : QString();
        FSearching = searching;
    }
    if (chosen.isEmpty())
        return;
    // A line already being edited or inserted takes the item directly. At rest, an empty grid gets
    // a new line, otherwise the current line is opened for editing.
    if (l.State() == TDataSetState::dsBrowse) {
        if (l.IsEmpty())
            l.Append();
        else
            l.Edit();
    }
    l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(chosen);
    DBGrid1->SetSelectedIndex(QuantityColumn);
}

// Returns null when the grid has not been made or no column shows the field, so callers must test
// the result. Letter case does not matter.
TColumn* TfrmProductionDocument::ColumnOf(const char* field) const
{
    for (int i = 0; DBGrid1 && i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return DBGrid1->Columns()[i];
    return nullptr;
}

void TfrmProductionDocument::ApplyLineTemplate(const TTemplateLayout& rows, const QStringList& fields,
                                               const std::function<std::optional<bool>(const QString& field)>& shownBy)
{
    const int count = int(fields.size());
    // Marks the first row number that needs shifting in a layout without row n. With five fields
    // and JOBDESCRIPTION third, afterJob is 3: rows 1 and 2 keep fields 1 and 2, while rows 3 and
    // 4 belong to fields 4 and 5. The job column is then not touched.
    const int afterJob = int(fields.indexOf(QStringLiteral("JOBDESCRIPTION"))) + 1;
    const bool withJob = FindTemplateRow(rows, 2, count) != nullptr;
    DBGrid1->BeginUpdateLayout();
    // Columns are placed from the last row to the first. A later move can shift columns placed
    // before it, so the lower row numbers have the final say.
    for (int number = count; number >= 1; --number) {
        const TTemplateLayoutRow* row = FindTemplateRow(rows, 2, number);
        if (!row)
            continue;
        const int index = !withJob && number >= afterJob ? number : number - 1;
        if (index >= count)
            continue;
        // Looked up by field name in each round, because the moves below change the positions.
        TColumn* column = ColumnOf(fields[index].toLatin1().constData());
        if (!column)
            continue;
        column->SetVisible(row->Visible);
        if (!row->Caption.isEmpty())
            column->Title().SetCaption(row->Caption);
        // The window's own rule comes after the template's visibility and so overrides it; no
        // value leaves the template's choice. The rule gets the field name in upper case.
        if (const std::optional<bool> shown = shownBy(fields[index].toUpper()))
            column->SetVisible(*shown);
        // Order counts from 1 and the grid from 0, so 3 becomes index 2. An order of 0 goes to the
        // first place, and one beyond the last column goes to the last place.
        if (row->HasOrder)
            column->SetIndex(std::clamp(row->Order - 1, 0, DBGrid1->Columns().Count() - 1));
    }
    DBGrid1->EndUpdateLayout();
}
