#include "manufacturing/MaterialReleaseForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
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
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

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
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

namespace {
std::function<void(TfrxReport&, bool)>& ReleasePrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}
constexpr unsigned WM_MR_NEWITEM = 1030;
} // namespace

void TfrmMaterialRelease::SetPrintHook(std::function<void(TfrxReport&, bool)> hook) { ReleasePrintHook() = std::move(hook); }

TfrmMaterialRelease::TfrmMaterialRelease(QWidget* owner, TIBDatabase* database, int releaseID, int userID, int workOrderID)
    : TfrmProductionDocument(owner, database), FUserID(userID)
{
    // The window's own name, which its language file bears.
    constexpr const char* WindowName = "frmMaterialRelease";
    StartWindow(WindowName, PRS::STR_MTRLRELEASE.Text());
    FModule = Adopt(std::make_unique<TdmMaterialRelease>(DocumentPrerequisite(userID, releaseID)));
    BuildControls();
    BindModule();
    TranslateWindow();
    OpenDocumentOf(releaseID, workOrderID);
    UseItemSearch(QStringLiteral("Where i.Suspended <> 1 and ItemType=0 and (i.INVENTORYGROUP in (0, 1, 2)) and (i.rgt-i.Lft)=1 "), &FNewItemBuffer);
    EnablePrevious("MRV", "MRE", userID);
    ShowWarehouse();
    ShowJobColumn();
    FocusNumberWhenShown(edtReleaseNo);
}

void TfrmMaterialRelease::BuildControls()
{
    auto* main = new QVBoxLayout(this);
    auto* tools = NewTopRow("Material Release");
    btnPreview = new QPushButton(QStringLiteral("Prev&iew"), this);
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    tools->addWidget(btnPreview);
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
    edtDesc->setTabChangesFocus(true);
    lblDesc->setBuddy(edtDesc);
    header->addWidget(edtDesc, 2, 1, 2, 1);
    AddReservedBoxes(header);
    btnGetMaterials = new QPushButton(QStringLiteral("Get Materials"), this);
    btnGetMaterials->setObjectName(QStringLiteral("btnGetMaterials"));
    header->addWidget(btnGetMaterials, 3, 3);
    AddHeaderAndPages(main, header);
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsMaterials"));
    Pages->addTab(page, PRS::STR_MATERIAL.Text());
    auto* pageLayout = new QVBoxLayout(page);
    NewLineGrid(page, {{"ITEMNO", "Item No.", 110, false}, {"ITEMDESCRIPTION", "Item Description", 220, true},
                       {"QUANTITY", "Quantity", 90, false}, {"UNIT", "Unit", 55, false},
                       {"WHNAME", "Warehouse", 110, false}, {"QTYCONTROL", "Qty Control", 90, false},
                       {"NOTES", "Notes", 150, false}, {"JOBDESCRIPTION", "Job", 160, false}});
    DBGrid1->installEventFilter(this);
    pageLayout->addWidget(DBGrid1);
    main->addWidget(Pages, 1);

    AddLineMenu(nullptr, [this] { return FModule->LineSerialNumberData(); });
    HookGridKeys(nullptr);
    DBGrid1->OnDblClick = [this](TDBGrid*) {
        if (DBGrid1->SelectedIndex() == cItemNo)
            RunGuarded([this] { PickItem(); });
    };
    DBGrid1->OnColEnter = [this](TDBGrid*) { FillPickLists(); };

    AddSaveButtons(main, edtReleaseNo);
    connect(btnGetMaterials, &QPushButton::clicked, this, [this] { GetMaterials(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Print(true); });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview, btnGetMaterials});
}

void TfrmMaterialRelease::BindModule()
{
    TdmMaterialRelease& m = *FModule;
    BindDocument(edtReleaseNo);
    m.OnFocusReleaseNo = [this](QObject*) { FocusOn(edtReleaseNo); };
    m.OnTemplateChanged = [this](QObject*) { ShowWarehouse(); };
    m.OnJobChanged = [this](QObject*) { ShowJobColumn(); };
    m.OnStockWarning = [](QObject*, const QString& message, bool& goOn) {
        goOn = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
}

void TfrmMaterialRelease::ShowWarehouse()
{
    TPreferenceData* p = GetPreferenceData();
    const bool header = p && p->MultiWarehouse && !p->WarehousePerItem;
    if (cboWarehouse) {
        cboWarehouse->setVisible(header);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
            l->setVisible(header);
    }
    if (DBGrid1)
        DBGrid1->Columns()[cWarehouse]->SetVisible(p && p->MultiWarehouse && p->WarehousePerItem);
}

void TfrmMaterialRelease::ShowJobColumn()
{
    if (!DBGrid1 || !FModule->tblMatRls.Active())
        return;
    DBGrid1->Columns()[cJob]->SetVisible(FModule->tblMatRls.FieldByName(QStringLiteral("WODETID"))->IsNull());
    DBGrid1->SetSelectedIndex(cItemNo);
}

void TfrmMaterialRelease::FillPickLists()
{
    RunGuarded([this] {
        TdmMaterialRelease& m = *FModule;
        if (!m.tblMatRlsDet.Active())
            return;
        if (DBGrid1->SelectedIndex() == cUnit) {
            QStringList units;
            m.qryUnit.OpenForItem(m.tblMatRlsDet.FieldByName(QStringLiteral("ITEMNO"))->AsString());
            m.qryUnit.GetUnits(units);
            DBGrid1->Columns()[cUnit]->SetPickList(units);
        } else if (DBGrid1->SelectedIndex() == cJob && !m.tblMatRls.FieldByName(QStringLiteral("WOID"))->IsNull() &&
                   m.tblMatRls.FieldByName(QStringLiteral("WODETID"))->IsNull()) {
            QStringList jobs;
            m.qryWODet->GetJobDescriptions(jobs);
            DBGrid1->Columns()[cJob]->SetPickList(jobs);
        }
    });
}

void TfrmMaterialRelease::FocusGrid() { FocusOn(DBGrid1); }

void TfrmMaterialRelease::GetMaterials()
{
    const QStringList chosen = ChooseForWorkOrder(ChooseMaterials, [this](int workOrder) {
        // The planned materials of the release's job (of the whole work order when it names
        // none) that releases have not yet taken in full.
        const TField* job = FModule->tblMatRls.FieldByName(QStringLiteral("WODETID"));
        return ChooseWorkOrderLines<TfrmWOJobMaterialSelection>(workOrder, job->IsNull() ? 0 : job->AsInteger(), PRS::STR_MATERIAL.Text());
    });
    if (!chosen.isEmpty())
        RunGuarded([&] { FModule->AddLinesFromSelection(chosen); });
}

void TfrmMaterialRelease::Print(bool preview)
{
    if (!CommitOpenEditor())
        return;
    RunEntryAction([&] {
        if (SelectInteger(FModule->GetMiscSQL(), QStringLiteral("select coalesce(MRC, 0) + coalesce(MRE, 0) from USERS where USERID = ?"),
                          {FUserID}) == 0)
            throw Exception(PRS::strMsg.Text());
        auto report = std::make_unique<TfrxReport>();
        FModule->PrepareReport(*report);
        if (ReleasePrintHook())
            ReleasePrintHook()(*report, preview);
        ShowInventoryReport(std::move(report), windowTitle(), preview);
    });
}

void TfrmMaterialRelease::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_MR_NEWITEM) {
        if (!FNewItemBuffer.isEmpty())
            RunGuarded([this] {
                const QString item = std::exchange(FNewItemBuffer, QString());
                TDataSet& l = FModule->tblMatRlsDet;
                if (l.State() == TDataSetState::dsBrowse)
                    l.Append();
                l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(item);
                DBGrid1->SetSelectedIndex(cQuantity);
            });
        return;
    }
    TfrmProductionDocument::WndProc(message);
}
