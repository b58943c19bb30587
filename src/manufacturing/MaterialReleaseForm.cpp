/*
 * Builds and drives the window in which a material release is entered, on top of the shared
 * production document form. The constructor makes the module first, then the controls, then
 * attaches the module's callbacks, and only after that opens the document. From then on the header
 * dataset tblMatRls and the line dataset tblMatRlsDet hold the data, and the window reads its
 * state back from them. The template, the preferences and the release's job together decide which
 * columns and boxes show. The grid's current column decides which search, dialog or pick list a
 * cell gets.
 */
#include "manufacturing/MaterialReleaseForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "ui/DocumentGridTemplate.h"
#include "data/DataSource.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ItemSelectionForm.h"
#include "manufacturing/MaterialReleaseDM.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionFormParts.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/SearchForms.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/PreviewButton.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Messages.h"

#include <algorithm>

#include <QtGui/QKeyEvent>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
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

// The order of these calls matters: BindModule dereferences FModule at once and attaches callbacks
// that act on the controls, so both must exist before it. The document is opened after that, with
// the callbacks already in place.
TfrmMaterialRelease::TfrmMaterialRelease(QWidget* owner, TIBDatabase* database, int releaseID, int userID, int workOrderID)
    : TfrmProductionDocument(owner, database), FUserID(userID)
{
    // The window's own name, which its language file bears.
    constexpr const char* WindowName = "frmMaterialRelease";
    StartWindow(WindowName, PRS::STR_MTRLRELEASE.Text());
    // Ownership goes to Adopt with the unique_ptr; FModule is a plain pointer kept for access and
    // must not be deleted here.
    FModule = Adopt(std::make_unique<TdmMaterialRelease>(DocumentPrerequisite(userID, releaseID)));
    BuildControls();
    BindModule();
    TranslateWindow();
    OpenDocumentOf(releaseID, workOrderID);
    // The item search offers items that are not suspended, of type 0 and in groups 0 to 2. The
    // last condition keeps the leaves of a nested-set tree: an item with Lft 4 and rgt 5 has no
    // children and is offered, one with Lft 4 and rgt 9 has some and is not.
    UseItemSearch(QStringLiteral("Where i.Suspended <> 1 and ItemType=0 and (i.INVENTORYGROUP in (0, 1, 2)) and (i.rgt-i.Lft)=1 "));
    EnablePrevious("MRV", "MRE", userID);
    SetPrintRights("MRC", "MRE");
    ShowWarehouse();
    // ApplyTemplate leaves before its own call of ShowJobColumn when the release has no template,
    // so the column is set here too, now that the document is open.
    ShowJobColumn();
    FocusNumberWhenShown(edtReleaseNo);
}

// Lays the window out from top to bottom: tool row, header grid, the page with the line grid, save
// buttons. The handlers connected here reach the module only when they run.
void TfrmMaterialRelease::BuildControls()
{
    auto* main = new QVBoxLayout(this);
    auto* tools = NewTopRow("Material Release");
    // Preview shows the release on screen, or prints it at once when Printer is the choice.
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { Print(onScreen); });
    btnPreview = preview.Button;
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    preview.Preview->setText(QStringLiteral("Prev&iew"));
    tools->addWidget(btnPreview);
    btnJournal = new QPushButton(QStringLiteral("Journal"), this);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    tools->addWidget(btnJournal);
    AddHiddenWorkOrderButton(tools, "btnMaterialWOE", "Material WOE");
    main->addLayout(tools);

    auto* header = new QGridLayout;
    edtReleaseNo = AddNumberBox(header, "lblReleaseNo", "&Release No.", "edtReleaseNo");
    edtReleaseDate = AddDateBox(header, "lblReleaseDate", "edtReleaseDate", "RELEASEDATE");
    AddWorkOrderBoxes(header, true);
    auto* lblDesc = NewLabel("lblDescription", "Descr&iption");
    header->addWidget(lblDesc, 2, 0);
    edtDesc = new TDBMemo(this);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->SetDataSource(FHeaderSource.get());
    edtDesc->SetDataField(QStringLiteral("DESCRIPTION"));
    edtDesc->setMaximumHeight(48);
    // Without this, Tab would type a tab character into the memo and the tab order set below would
    // stop there.
    edtDesc->setTabChangesFocus(true);
    lblDesc->setBuddy(edtDesc);
    // The memo spans rows 2 and 3 of its column, beside the Get Materials button that is placed in
    // row 3 further right.
    header->addWidget(edtDesc, 2, 1, 2, 1);
    // Tab goes down the left column before the work order's boxes, as the header reads.
    setTabOrder(edtReleaseDate, edtDesc);
    setTabOrder(edtDesc, cboWO);
    AddReservedBoxes(header);
    btnGetMaterials = new QPushButton(QStringLiteral("Get Materials"), this);
    btnGetMaterials->setObjectName(QStringLiteral("btnGetMaterials"));
    header->addWidget(btnGetMaterials, 3, 3);
    AddHeaderAndPages(main, header);
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsMaterials"));
    Pages->addTab(page, PRS::STR_MATERIALS.Text());
    auto* pageLayout = new QVBoxLayout(page);
    // The columns are added in the order of the Column enum in the header: the eight here are 0 to
    // 7, the ten reserved ones 8 to 17, the image 18 and the job 19. A column added or moved here
    // must be moved there as well.
    NewLineGrid(page, {{"ITEMNO", "Item No.", 110, false}, {"ITEMDESCRIPTION", "Item Description", 220, true},
                       {"QUANTITY", "Quantity", 90, false}, {"UNIT", "Unit", 55, false},
                       {"WHNAME", "Warehouse", 110, false}, {"QTYCONTROL", "Qty Control", 90, false},
                       {"SN", "", 30, true}, {"NOTES", "Notes", 150, false}});
    AddReservedColumns(DBGrid1, "ITEMRESERVED", "Reserved %1", 10);
    AddColumns(DBGrid1, {{"ItemImage", "Image", 60, true}, {"JOBDESCRIPTION", "Job", 160, false}});
    // The image column starts hidden; it is among the fields that a template lays out.
    ColumnOf("ItemImage")->SetVisible(false);
    DBGrid1->installEventFilter(this);
    pageLayout->addWidget(DBGrid1);
    main->addWidget(Pages, 1);

    AddLineMenu(nullptr, [this] { return FModule->LineSerialNumberData(); });
    HookGridKeys(nullptr);
    HookLineCells();
    // A double click or the cell's button: the item search on the item, the warehouse search on
    // the warehouse of a line that has an item, the serial numbers on the serial-number cell.
    // (A double click acts once the grid stands on the clicked cell.)
    DBGrid1->OnDblClick = [this](TDBGrid*) { QMetaObject::invokeMethod(this, [this] { PickForCell(); }, Qt::QueuedConnection); };
    DBGrid1->OnEditButtonClick = [this](TDBGrid*) { PickForCell(); };
    // The lists are read anew on entering a column, because the units depend on the current line's
    // item and the jobs on the release's work order.
    DBGrid1->OnColEnter = [this](TDBGrid*) { FillPickLists(); };

    AddSaveButtons(main, edtReleaseNo);
    connect(btnGetMaterials, &QPushButton::clicked, this, [this] { GetMaterials(); });
    // The release's journal: "PD"/"MR" rows of its date under the number as shown.
    connect(btnJournal, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            // The date is read from the dataset, while the number is the text standing in the box.
            ShowDocumentJournal(QStringLiteral("PDMR"), FModule->tblMatRls.FieldByName(QStringLiteral("RELEASEDATE"))->AsDateTime(),
                                edtReleaseNo->text());
        });
    });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview, btnGetMaterials});
}

// The module reports through these callbacks and the window answers: it moves the focus, lays
// itself out again or asks the user.
void TfrmMaterialRelease::BindModule()
{
    TdmMaterialRelease& m = *FModule;
    BindDocument(edtReleaseNo);
    m.OnFocusReleaseNo = [this](QObject*) { FocusOn(edtReleaseNo); };
    m.OnTemplateChanged = [this](QObject*) { ApplyTemplate(); };
    m.OnJobChanged = [this](QObject*) { ShowJobColumn(); };
    m.OnStockWarning = [](QObject*, const QString& message, bool& goOn) {
        // Only an explicit Yes lets the module go on; any other result of the dialog counts as a
        // refusal.
        goOn = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
}

// Gives the field name of the current column in upper case, or an empty string without a grid or a
// valid column. Callers compare names rather than positions because a template can move the
// columns, and their literals must be in upper case: ItemImage comes back as ITEMIMAGE.
QString TfrmMaterialRelease::SelectedField() const
{
    const int at = DBGrid1 ? DBGrid1->SelectedIndex() : -1;
    return at >= 0 && at < DBGrid1->Columns().Count() ? DBGrid1->Columns()[at]->FieldName().toUpper() : QString();
}

// The window as the release's template lays it out: the title and the header's captions, the four
// free fields, and the line columns (caption, visibility and place); the unit, warehouse and
// control-quantity columns then follow the preferences. Without a template only the header
// warehouse follows the preferences.
void TfrmMaterialRelease::ApplyTemplate()
{
    // Stands before the early returns, so that a release without a template still gets its
    // warehouse box and column set.
    ShowWarehouse();
    if (!DBGrid1 || !FModule->tblMatRls.Active())
        return;
    const int templateID = FModule->tblMatRls.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger();
    if (templateID <= 0)
        return;
    const TTemplateLayout rows = ReadTemplateLayout(FDatabase, templateID);
    const auto label = [this](const char* name) { return findChild<QLabel*>(QLatin1String(name)); };
    // Each entry begins with a group and a number within it: group 0 holds the title and the
    // header captions 0 to 5, group 1 the free fields 0 to 3, each of these listed with its edit
    // box.
    ApplyTemplateParts(rows, {{0, 0, lblInvoice},
                              {0, 1, label("lblReleaseNo"), {}, false},
                              {0, 2, label("lblReleaseDate"), {}, false},
                              {0, 3, label("lblWO"), {}, false},
                              {0, 4, label("lblWODet"), {}, false},
                              {0, 5, label("lblDescription"), {}, false},
                              {1, 0, label("lblReserved1"), {EdtReserved[0]}},
                              {1, 1, label("lblReserved2"), {EdtReserved[1]}},
                              {1, 2, label("lblReserved3"), {EdtReserved[2]}},
                              {1, 3, label("lblReserved4"), {EdtReserved[3]}}});
    // The columns by their template numbers 1..20; an older layout without the job column (no
    // row 20) numbers the reserved fields, the serial number and the image from 8.
    QStringList fields{QStringLiteral("ITEMNO"),   QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("QUANTITY"),
                       QStringLiteral("UNIT"),     QStringLiteral("WHNAME"),          QStringLiteral("QTYCONTROL"),
                       QStringLiteral("NOTES"),    QStringLiteral("JOBDESCRIPTION")};
    // The position in the list plus one is the template number, so the order must not change:
    // ITEMNO is 1, JOBDESCRIPTION 8, ITEMRESERVED1 to ITEMRESERVED10 are 9 to 18, SN is 19 and
    // ItemImage 20.
    for (int i = 1; i <= 10; ++i)
        fields << QStringLiteral("ITEMRESERVED%1").arg(i);
    fields << QStringLiteral("SN") << QStringLiteral("ItemImage");
    const TPreferenceData* p = GetPreferenceData();
    // A returned value settles the visibility of a column by the preferences, and nullopt leaves
    // it to the template. Without preference data the three named columns get false and are
    // hidden.
    ApplyLineTemplate(rows, fields, [p](const QString& field) -> std::optional<bool> {
        if (field == QLatin1String("UNIT"))
            return p && p->MultiUnit;
        if (field == QLatin1String("WHNAME"))
            return p && p->MultiWarehouse && p->WarehousePerItem;
        if (field == QLatin1String("QTYCONTROL"))
            return p && p->ControlQtyMeasurement;
        return std::nullopt;
    });
    // Must follow the template, which may show the job column although the release already names
    // one job for all its lines.
    ShowJobColumn();
    DBGrid1->SetSelectedIndex(0);
}

// Shows the warehouse in one place at most. With several warehouses and one per document it is the
// header box, with one per item it is the grid column, and with a single warehouse or no
// preference data it is neither.
void TfrmMaterialRelease::ShowWarehouse()
{
    TPreferenceData* p = GetPreferenceData();
    const bool header = p && p->MultiWarehouse && !p->WarehousePerItem;
    if (cboWarehouse) {
        cboWarehouse->setVisible(header);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
            l->setVisible(header);
    }
    if (TColumn* c = ColumnOf("WHNAME"))
        c->SetVisible(p && p->MultiWarehouse && p->WarehousePerItem);
}

// The lines name their own jobs only while the header names none, so the column shows when WODETID
// is null. It does nothing until the header dataset is open.
void TfrmMaterialRelease::ShowJobColumn()
{
    if (!DBGrid1 || !FModule->tblMatRls.Active())
        return;
    if (TColumn* c = ColumnOf("JOBDESCRIPTION"))
        c->SetVisible(FModule->tblMatRls.FieldByName(QStringLiteral("WODETID"))->IsNull());
    // Sends the cursor back to the first column, so that it does not stay on a job column that was
    // just hidden.
    DBGrid1->SetSelectedIndex(0);
}

// Fills the list of the current column only, and only for the unit and the job; the other columns
// are left as they are.
void TfrmMaterialRelease::FillPickLists()
{
    RunGuarded([this] {
        TdmMaterialRelease& m = *FModule;
        if (!m.tblMatRlsDet.Active())
            return;
        if (SelectedField() == QLatin1String("UNIT")) {
            QStringList units;
            // The unit query is reopened for the item of the current line, since the previous line
            // may have had another item with other units.
            m.qryUnit.OpenForItem(m.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString());
            m.qryUnit.GetUnits(units);
            ColumnOf("UNIT")->SetPickList(units);
        } else if (SelectedField() == QLatin1String("JOBDESCRIPTION") && !m.tblMatRls.FieldByName(QStringLiteral("WOID"))->IsNull() &&
                   m.tblMatRls.FieldByName(QStringLiteral("WODETID"))->IsNull()) {
            QStringList jobs;
            // Reads qryWODet with whatever filter it has at this moment and leaves it standing at
            // its end.
            m.qryWODet->GetJobDescriptions(jobs);
            ColumnOf("JOBDESCRIPTION")->SetPickList(jobs);
        }
    });
}

void TfrmMaterialRelease::FocusGrid() { FocusOn(DBGrid1); }

// Shared by the double click and the cell's button; in a column not named here nothing happens.
// PickWarehouse has its own guard, so only the item search is wrapped here.
void TfrmMaterialRelease::PickForCell()
{
    const QString field = SelectedField();
    if (field == QLatin1String("ITEMNO"))
        RunGuarded([this] { PickItem(); });
    else if (field == QLatin1String("WHNAME"))
        PickWarehouse();
    else if (field == QLatin1String("SN"))
        EnterSerialNumbers();
}

// Reached from the grid and from the search message in WndProc, so the checks for open lines and
// for an item sit here rather than in the callers.
void TfrmMaterialRelease::PickWarehouse()
{
    RunGuarded([this] {
        TDataSet& l = FModule->tblMatRlsDet;
        if (!l.Active() || l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty())
            return;
        // Both fields are passed, the name that the grid shows and the WAREHOUSEID that belongs to
        // it, because the two have to change together.
        SelectWarehouseForGrid(FDatabase, FModule->WorkTransaction(), l, *l.FieldByName(QStringLiteral("WHNAME")),
                               *l.FieldByName(QStringLiteral("WAREHOUSEID")), DBGrid1);
    });
}

// ChooseMaterials, when set, can stand in for the dialog, which the lambda opens for the work
// order it is given.
void TfrmMaterialRelease::GetMaterials()
{
    const QStringList chosen = ChooseForWorkOrder(ChooseMaterials, [this](int workOrder) {
        // The planned materials of the release's job (of the whole work order when it names
        // none) that releases have not yet taken in full.
        const TField* job = FModule->tblMatRls.FieldByName(QStringLiteral("WODETID"));
        // A release without a job passes 0 for the job: work order 12 with a null WODETID asks for
        // (12, 0), with WODETID 5 for (12, 5).
        return ChooseWorkOrderLines<TfrmWOJobMaterialSelection>(workOrder, job->IsNull() ? 0 : job->AsInteger(), PRS::STR_MATERIAL.Text());
    });
    // An empty choice leaves the lines untouched and the module uncalled.
    if (!chosen.isEmpty())
        RunGuarded([&] { FModule->AddLinesFromSelection(chosen); });
}

void TfrmMaterialRelease::Print(bool preview) { PrintDocument(preview); }

// Takes only the search message with tag 3 and returns, so that the base form does not handle it a
// second time; everything else goes on to the base form.
void TfrmMaterialRelease::WndProc(const TMessageEvent& message)
{
    // The search of the warehouse field (tag 3) of the current line.
    if (message.Msg == WM_SHOWSEARCHFORM && message.LParam == 3) {
        PickWarehouse();
        return;
    }
    TfrmProductionDocument::WndProc(message);
}
