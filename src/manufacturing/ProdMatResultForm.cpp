/*
 * Builds and runs the entry window of a product and material result on top of TdmProdMatResult,
 * which keeps the datasets, computes the costs and posts. The constructor makes the module, builds
 * the controls, binds the module's callbacks and only then opens the document. Afterwards control
 * runs both ways: the module reports a changed job, template or portion total and the window
 * adapts, while the buttons, menu and cells hand choices to the module inside RunGuarded. Which
 * columns and boxes are visible depends on the header job, the preferences, the user's cost rights
 * and the template, and is settled by ShowJob and ApplyTemplate together.
 */
#include "manufacturing/ProdMatResultForm.h"

#include <algorithm>
#include "ui/DocumentGridTemplate.h"
#include "vcl/DBGrids.h"
#include "ui/SearchForms.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ItemSelectionForm.h"
#include "manufacturing/ProdMatResultDM.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionFormParts.h"
#include "manufacturing/ProductionText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/PreviewButton.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

// The order of the steps matters. BindModule dereferences FModule, so the module comes first, and
// the callbacks it sets act on controls that BuildControls has made. The document is opened after
// both, so that a job, template or portion reported during the opening already finds its handler.
TfrmProdMatResult::TfrmProdMatResult(QWidget* owner, TIBDatabase* database, int resultID, int userID, int workOrderID)
    : TfrmProductionDocument(owner, database), FUserID(userID)
{
    // The window's own name, which its language file bears.
    constexpr const char* WindowName = "frmProdMatResult";
    StartWindow(WindowName, PRS::STR_PRODUCTRESULT.Text());
    // Ownership passes to the base class with the unique_ptr; FModule is only a plain pointer to
    // the same object and must not be deleted here.
    FModule = Adopt(std::make_unique<TdmProdMatResult>(DocumentPrerequisite(userID, resultID)));
    BuildControls();
    BindModule();
    TranslateWindow();
    // Emptied after the translation, so that no text given to the label by it is left standing
    // before the first portion total arrives.
    lblTotalPortion->clear();
    OpenDocumentOf(resultID, workOrderID);
    // In the nested-set numbering of the items, rgt - Lft = 1 means an item with nothing below it:
    // 4 and 5 is such a leaf, 4 and 9 is a parent and is left out. Suspended items are left out as
    // well.
    UseItemSearch(QStringLiteral("Where i.Suspended <> 1 and ItemType=0 and (i.rgt-i.Lft)=1 "));
    EnablePrevious("FGV", "FGE", userID);
    SetPrintRights("FGC", "FGE");
    ShowJob();
    FocusNumberWhenShown(edtResultNo);
}

void TfrmProdMatResult::BuildControls()
{
    // Makes a box bound to one field of the header record. The box is a child of the window, so Qt
    // deletes it together with the window, and the length caps what can be typed.
    const auto edit = [this](const char* name, const char* field, int length) {
        auto* e = new TDBEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetDataSource(FHeaderSource.get());
        e->SetDataField(QLatin1String(field));
        e->setMaxLength(length);
        return e;
    };
    auto* main = new QVBoxLayout(this);
    QHBoxLayout* tools = NewTopRow("Product And Material Result");
    // Preview shows the result on screen, or prints it at once when Printer is the choice.
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { Print(onScreen); });
    btnPreview = preview.Button;
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    tools->addWidget(btnPreview);
    AddHiddenWorkOrderButton(tools, "btnSelectWOE", "Select WOE");
    main->addLayout(tools);

    auto* header = new QGridLayout;
    edtResultNo = AddNumberBox(header, "lblResultNo", "&Result No", "edtResultNo");
    edtResultDate = AddDateBox(header, "lblResultDate", "edtResultDate", "RESULTDATE");
    auto* lblDesc = NewLabel("lblDescription", "Descr&iption");
    header->addWidget(lblDesc, 2, 0);
    edtDescription = edit("edtDescription", "DESCRIPTION", 80);
    lblDesc->setBuddy(edtDescription);
    header->addWidget(edtDescription, 2, 1);
    // The result's time of day, typed into the field's hours-and-minutes picture.
    auto* lblTime = NewLabel("lblResultTime", "Ti&me");
    header->addWidget(lblTime, 3, 0);
    edtResultTime = edit("edtResultTime", "RESULTTIME", 5);
    lblTime->setBuddy(edtResultTime);
    header->addWidget(edtResultTime, 3, 1);
    AddWorkOrderBoxes(header, false);
    AddReservedBoxes(header);
    lblTotalPortion = NewLabel("lblTotalPortion", "");
    header->addWidget(lblTotalPortion, 4, 1);
    auto* actions = new QHBoxLayout;
    btnReversal = new QPushButton(QStringLiteral("Get Reversal"), this);
    btnReversal->setObjectName(QStringLiteral("btnReversal"));
    btnProduct = new QPushButton(QStringLiteral("Get Product"), this);
    btnProduct->setObjectName(QStringLiteral("btnProduct"));
    actions->addWidget(btnReversal);
    actions->addWidget(btnProduct);
    header->addLayout(actions, 3, 3);
    AddHeaderAndPages(main, header);
    auto* results = new QWidget(Pages);
    results->setObjectName(QStringLiteral("tsResults"));
    auto* notes = new QWidget(Pages);
    notes->setObjectName(QStringLiteral("tsNotes"));
    Pages->addTab(results, ProductionText::RESULTS_TAB.Text());
    Pages->addTab(notes, ProductionText::NOTES_TAB.Text());
    // The order of the columns must stay that of the Column enum: these ten take places 0 to 9,
    // the ten reserved ones 10 to 19, then the serial number is 20, the image 21 and the job 22. A
    // column put in between shifts the places after it, so the enum has to change with it.
    NewLineGrid(results, {{"ITEMNO", "Item No", 100, false}, {"ITEMDESCRIPTION", "Item Description", 180, true},
                          {"QUANTITY", "Quantity", 80, false}, {"UNIT", "Unit", 50, false},
                          {"NAME", "Warehouse", 100, false}, {"PORTION", "Portion", 70, false},
                          {"COST", "Cost", 100, false}, {"TOTALCOST", "Cost Total", 110, true},
                          {"QTYCONTROL", "Qty Control", 80, false}, {"NOTES", "Notes", 120, false}});
    AddReservedColumns(DBGrid1, "ITEMRESERVED", "Reserved %1", 10);
    AddColumns(DBGrid1, {{"SN", "SN", 30, true}, {"ItemImage", "Image", 60, true}, {"JOBDESCRIPTION", "Job", 140, false}});
    // Addressing a column by its place works here because no template has moved the columns yet.
    // Later code finds them by field name, as ShowJob does through ColumnOf.
    DBGrid1->Columns()[cSN]->SetVisible(false);
    (new QVBoxLayout(results))->addWidget(DBGrid1);
    edtNotes = new TDBMemo(notes);
    edtNotes->setObjectName(QStringLiteral("edtNotes"));
    edtNotes->SetDataSource(FHeaderSource.get());
    edtNotes->SetDataField(QStringLiteral("NOTES"));
    (new QVBoxLayout(notes))->addWidget(edtNotes);
    main->addWidget(Pages, 1);

    // The first function adds this window's own entry to the line menu and returns the actions it
    // made; the second delivers the serial-number data of the current line when it is asked for.
    AddLineMenu(
        [this](QMenu* menu) {
            menu->addSeparator();
            FStandardCost = menu->addAction(QStringLiteral("&Get From Standard Cost"));
            FStandardCost->setObjectName(QStringLiteral("mnuStandardCost"));
            FStandardCost->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
            connect(FStandardCost, &QAction::triggered, this, [this] { RunGuarded([this] { FModule->SetCostFromStandard(); }); });
            return QList<QAction*>{FStandardCost};
        },
        [this] { return FModule->LineSerialNumberData(); });
    // The cost of a product line is its portion of the job's cost: it is not typed.
    HookGridKeys([this] {
        // True only on the cost cell of a line whose portion is above zero. A by-product or
        // returned material has portion 0, so its cost stays open to typing. The index is checked
        // first because the grid may have no column selected.
        const int at = DBGrid1->SelectedIndex();
        return at >= 0 && at < DBGrid1->Columns().Count() && DBGrid1->Columns()[at]->FieldName() == QLatin1String("COST") &&
               PF::ValueOf(FModule->tblProdResultDet, "PORTION") > Currency();
    });

    HookLineCells();
    // A double click or the cell's button: the item search on the item, the warehouse search on
    // the warehouse of a line that has an item, the serial numbers on the serial-number cell.
    // (A double click acts once the grid stands on the clicked cell.)
    DBGrid1->OnDblClick = [this](TDBGrid*) { QMetaObject::invokeMethod(this, [this] { PickForCell(); }, Qt::QueuedConnection); };
    DBGrid1->OnEditButtonClick = [this](TDBGrid*) { PickForCell(); };
    // Entering the unit: the item's units; entering the job of a result without one: the work
    // order's jobs.
    DBGrid1->OnColEnter = [this](TDBGrid*) {
        // The pick lists are read anew on each entry into the cell, since the line's item or the
        // header's work order may have changed since the last time. The job list is offered only
        // while the header has a work order but no job of its own; with a header job the lines
        // have no job to choose.
        RunGuarded([this] {
            TdmProdMatResult& m = *FModule;
            const int at = DBGrid1->SelectedIndex();
            if (!m.tblProdResultDet.Active() || at < 0 || at >= DBGrid1->Columns().Count())
                return;
            TColumn* column = DBGrid1->Columns()[at];
            if (column->FieldName() == QLatin1String("UNIT")) {
                QStringList units;
                m.qryUnit.OpenForItem(m.tblProdResultDet.FieldByName(QStringLiteral("ITEMNO"))->AsString());
                m.qryUnit.GetUnits(units);
                column->SetPickList(units);
            } else if (column->FieldName() == QLatin1String("JOBDESCRIPTION") && !m.tblProdResult.FieldByName(QStringLiteral("WOID"))->IsNull() &&
                       m.tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull()) {
                QStringList jobs;
                m.qryWODet->GetJobDescriptions(jobs);
                column->SetPickList(jobs);
            }
        });
    };

    AddSaveButtons(main, edtResultNo);
    // The result's journal: "PD"/"RES" rows of its date under the number as shown.
    btnJournal = new QPushButton(QStringLiteral("Journal"), this);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    actions->addWidget(btnJournal);
    connect(btnJournal, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            ShowDocumentJournal(QStringLiteral("PDRES"), FModule->tblProdResult.FieldByName(QStringLiteral("RESULTDATE"))->AsDateTime(),
                                edtResultNo->text());
        });
    });
    connect(btnProduct, &QPushButton::clicked, this, [this] { GetProduct(); });
    connect(btnReversal, &QPushButton::clicked, this, [this] { GetReversal(); });
    // The pointers are copied into the list at this moment, so the call has to come after the
    // buttons are made; btnPreview, btnProduct and btnReversal are null until the code above
    // creates them.
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview, btnProduct, btnReversal});
}

void TfrmProdMatResult::LineMenuShown()
{
    // The standard cost is offered only for a line with an item that takes no portion.
    const TDataSet& l = FModule->tblProdResultDet;
    // The tests for an open and non-empty dataset come first, because && stops there and the
    // fields are then not read without a current line.
    FStandardCost->setVisible(l.Active() && !l.IsEmpty() && !l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty() &&
                              PF::ValueOf(l, "PORTION") == Currency());
}

// Connects the module's callbacks to the window. They capture the window itself, and they touch
// the portion label, the reversal button and the grid, so BuildControls must have run before.
void TfrmProdMatResult::BindModule()
{
    TdmProdMatResult& m = *FModule;
    BindDocument(edtResultNo);
    m.OnFocusResultNo = [this](QObject*) { FocusOn(edtResultNo); };
    m.OnJobChanged = [this](QObject*) { ShowJob(); };
    m.OnTemplateChanged = [this](QObject*) { ApplyTemplate(); };
    // A total of zero empties the label instead of showing a 0. Otherwise the picture drops
    // trailing zeros: 100 shows without decimals, 33.3333 with its four.
    m.OnTotalPortion = [this](QObject*, Currency portion) {
        lblTotalPortion->setText(portion == Currency() ? QString()
                                                       : Format(ProductionText::TOTAL_PORTION_SHOWN.Text(),
                                                                {FormatCurrUnits(QStringLiteral("0.####"), portion.Raw(), FormatSettings())}));
    };
    m.OnReversalAvailable = [this](QObject*, bool available) { btnReversal->setVisible(available); };
}

// Fits the window to whether the header names a job. With a header job, the lines' job column and
// Get Product are hidden and the portion total is shown; without one it is the other way round. It
// can be called repeatedly, and does nothing before the grid exists or while the header is closed.
void TfrmProdMatResult::ShowJob()
{
    if (!DBGrid1 || !FModule->tblProdResult.Active())
        return;
    const bool headerJob = !FModule->tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull();
    if (TColumn* c = ColumnOf("JOBDESCRIPTION"))
        c->SetVisible(!headerJob);
    lblTotalPortion->setVisible(headerJob);
    btnProduct->setVisible(!headerJob);
    TPreferenceData* p = GetPreferenceData();
    // The warehouse appears in one place at most. With several warehouses it is a grid column when
    // they are kept per item and a header box when they are not; with a single warehouse, or no
    // preferences loaded, both are hidden.
    const bool headerWarehouse = p && p->MultiWarehouse && !p->WarehousePerItem;
    cboWarehouse->setVisible(headerWarehouse);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
        l->setVisible(headerWarehouse);
    if (TColumn* c = ColumnOf("NAME"))
        c->SetVisible(p && p->MultiWarehouse && p->WarehousePerItem);
    // The cursor goes back to the first column after the visibility has changed, so that it is not
    // left standing in a column that was just hidden.
    DBGrid1->SetSelectedIndex(0);
}

// The window as the result's template lays it out: the title and the header's captions, the four
// free fields, and the line columns (caption, visibility and place); the unit, warehouse, cost and
// control-quantity columns then follow the preferences and the cost rights.
void TfrmProdMatResult::ApplyTemplate()
{
    // Run before the early returns below, so that a result without a template still gets the
    // visibility that follows from its job and the preferences.
    ShowJob();
    if (!DBGrid1 || !FModule->tblProdResult.Active())
        return;
    const int templateID = FModule->tblProdResult.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger();
    if (templateID <= 0)
        return;
    const TTemplateLayout rows = ReadTemplateLayout(FDatabase, templateID);
    // findChild returns null for an unknown name, so the names used below must match the object
    // names the labels were given when the controls were built.
    const auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
    ApplyTemplateParts(rows, {{0, 0, lblInvoice},
                              {0, 1, label("lblResultNo"), {}, false},
                              {0, 2, label("lblResultDate"), {}, false},
                              {0, 3, label("lblResultTime"), {}, false},
                              {0, 4, label("lblWO"), {}, false},
                              {0, 5, label("lblWODet"), {}, false},
                              {0, 6, label("lblDescription"), {}, false},
                              {0, 7, label("lblWarehouse"), {}, false},
                              {1, 0, label("lblReserved1"), {EdtReserved[0]}},
                              {1, 1, label("lblReserved2"), {EdtReserved[1]}},
                              {1, 2, label("lblReserved3"), {EdtReserved[2]}},
                              {1, 3, label("lblReserved4"), {EdtReserved[3]}}});
    // The columns by their template numbers 1..23; an older layout without the job column (no
    // row 23) numbers the reserved fields, the serial number and the image from 11.
    QStringList fields{QStringLiteral("ITEMNO"),    QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("QUANTITY"),
                       QStringLiteral("UNIT"),      QStringLiteral("NAME"),            QStringLiteral("PORTION"),
                       QStringLiteral("COST"),      QStringLiteral("TOTALCOST"),       QStringLiteral("QTYCONTROL"),
                       QStringLiteral("NOTES"),     QStringLiteral("JOBDESCRIPTION")};
    // The position in this list plus one is the column's template number: the job column is 11,
    // the reserved fields are 12 to 21, the serial number is 22 and the image 23. Inserting a
    // field anywhere but at the end would renumber the ones after it and misread stored layouts.
    for (int i = 1; i <= 10; ++i)
        fields << QStringLiteral("ITEMRESERVED%1").arg(i);
    fields << QStringLiteral("SN") << QStringLiteral("ItemImage");
    const TPreferenceData* p = GetPreferenceData();
    // The product is above zero only if the user holds at least one right of each pair. Rights of
    // 1 and 1 with 0 and 1 give 2 * 1 = 2 and show the costs; 1 and 1 with 0 and 0 give 0 and hide
    // them. A right that is null counts as 0.
    const bool costs = SelectInteger(FModule->GetMiscSQL(),
                                     QStringLiteral("select (coalesce(STDCOSTC, 0) + coalesce(STDCOSTE, 0)) * (coalesce(CONVSTDCOSTC, 0) + "
                                                    "coalesce(CONVSTDCOSTE, 0)) from USERS where USERID = ?"),
                                     {FUserID}) > 0;
    // A returned value settles the column's visibility, while nullopt leaves it to the template.
    // Without loaded preferences the unit, warehouse and control-quantity columns come out hidden.
    ApplyLineTemplate(rows, fields, [p, costs](const QString& field) -> std::optional<bool> {
        if (field == QLatin1String("UNIT"))
            return p && p->MultiUnit;
        if (field == QLatin1String("NAME"))
            return p && p->MultiWarehouse && p->WarehousePerItem;
        if (field == QLatin1String("COST") || field == QLatin1String("TOTALCOST"))
            return costs;
        if (field == QLatin1String("QTYCONTROL"))
            return p && p->ControlQtyMeasurement;
        return std::nullopt;
    });
    // Run a second time because the template has just set the visibility of columns and labels
    // that also depend on the job and the warehouse preference; ShowJob must have the last word on
    // those.
    ShowJob();
}

// Goes by the field of the selected column and not by its place, since a template may have moved
// the columns. The name is put in upper case for the comparison. With no valid column selected the
// field is empty and nothing happens.
void TfrmProdMatResult::PickForCell()
{
    const int at = DBGrid1->SelectedIndex();
    const QString field = at >= 0 && at < DBGrid1->Columns().Count() ? DBGrid1->Columns()[at]->FieldName().toUpper() : QString();
    if (field == QLatin1String("ITEMNO"))
        RunGuarded([this] { PickItem(); });
    else if (field == QLatin1String("NAME"))
        PickWarehouse();
    else if (field == QLatin1String("SN"))
        EnterSerialNumbers();
}

// Reached from the warehouse cell and from the search message, so it brings its own guard and
// checks. A line without an item gets no search. The search receives both the name and the id
// field of the line, and works in the module's transaction.
void TfrmProdMatResult::PickWarehouse()
{
    RunGuarded([this] {
        TDataSet& l = FModule->tblProdResultDet;
        if (!l.Active() || l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
            return;
        SelectWarehouseForGrid(FDatabase, FModule->WorkTransaction(), l, *l.FieldByName(QStringLiteral("NAME")),
                               *l.FieldByName(QStringLiteral("WAREHOUSEID")), DBGrid1);
    });
}

void TfrmProdMatResult::WndProc(const TMessageEvent& message)
{
    // The search of the warehouse field (tag 5) of the current line.
    if (message.Msg == WM_SHOWSEARCHFORM && message.LParam == 5) {
        PickWarehouse();
        return;
    }
    // Search messages with another tag, and messages of other kinds, must still reach the base
    // class, or its own handling of them would stop.
    TfrmProductionDocument::WndProc(message);
}

void TfrmProdMatResult::GetProduct()
{
    // The base gets both the ChooseProducts function and the selection window to choose with. An
    // empty answer, as after a cancelled choice, leaves the lines as they are.
    const QStringList chosen = ChooseForWorkOrder(ChooseProducts, [this](int workOrder) {
        // The work order's lines not finished in full.
        return ChooseWorkOrderLines<TfrmProdResultSelection>(workOrder, 0, PRS::STR_PRODUCTRESULT.Text());
    });
    if (!chosen.isEmpty())
        RunGuarded([&] { FModule->AddProductLines(chosen); });
}

void TfrmProdMatResult::GetReversal()
{
    // An edit still open in a cell is stored first; if that fails, the reversal is not started, so
    // the new lines are never added around a half-entered one.
    if (!CommitOpenEditor())
        return;
    QStringList items;
    Currency quantity;
    bool chosen = false;
    // The choice and the adding run in separate guards. The variables live outside both, and in
    // the dialog's path chosen turns true only after the quantity has been read, so a choice
    // broken off by an error adds nothing.
    RunGuarded([&] {
        TdmProdMatResult& m = *FModule;
        if (ChooseReversal) {
            chosen = ChooseReversal(items, quantity);
            return;
        }
        // The materials released to the job, for the quantity the job makes (the clerk may
        // change it).
        TIBSQL& q = m.GetMiscSQL();
        // The window writes the chosen materials straight into items through the pointer, so items
        // has to outlive it. It reads in the same database and transaction as the module's own
        // query.
        TfrmReversalMRSelection selection(this, q.Database(), q.Transaction(), &items);
        selection.WODetID = m.tblProdResult.FieldByName(QStringLiteral("WODETID"))->AsInteger();
        selection.SetCaption(PRS::STR_MATERIAL.Text());
        // The job's quantity is brought to the base unit by its unit ratio, the measure
        // AddReversalLines expects: 5 boxes of 12 are offered as 60.
        selection.SetResultQuantity(PF::ValueOf(m.tblProdResult, "QUANTITY") * PF::RatioOf(m.tblProdResult));
        // Called by hand once the job, the caption and the quantity are set, and before the window
        // is shown.
        selection.AfterConstruction();
        if (selection.ShowModal() == mrOk) {
            quantity = selection.ResultQuantity();
            chosen = true;
        }
    });
    // An accepted window with no material ticked still counts as chosen, hence the separate test
    // for an empty list.
    if (chosen && !items.isEmpty())
        RunGuarded([&] { FModule->AddReversalLines(items, quantity); });
}
