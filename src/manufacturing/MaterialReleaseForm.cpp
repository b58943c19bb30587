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
    : TfrmProductionEntry(owner), FDatabase(database), FUserID(userID)
{
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        *s = std::make_unique<TDataSource>();
    setObjectName(QStringLiteral("frmMaterialRelease"));
    setWindowTitle(PRS::STR_MTRLRELEASE.Text());
    resize(1000, 620);
    TDMPrerequisite p;
    p.Owner = this;
    p.Database = database;
    p.UserID = userID;
    p.ID = releaseID;
    FModule = std::make_unique<TdmMaterialRelease>(p);
    BuildControls();
    BindModule();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn* c = DBGrid1->Columns()[i];
        c->Title().SetCaption(LanguageForm1->LanguageText(DBGrid1->objectName() + u'.' + c->FieldName(), c->Title().Caption()));
    }
    RunGuarded([&] {
        FModule->SetupDataSets();
        FWOSource->SetDataSet(FModule->qryWO.get());
        FJobSource->SetDataSet(FModule->qryWODet.get());
        FModule->OpenDocument(releaseID);
        if (releaseID == -1 && workOrderID > 0)
            FModule->tblMatRls.FieldByName(QStringLiteral("WOID"))->SetAsInteger(workOrderID);
    });
    SearchItem = [this](const QString& typed) {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.SetWhereLine(QStringLiteral("Where i.Suspended <> 1 and ItemType=0 and (i.INVENTORYGROUP in (0, 1, 2)) and "
                                           "(i.rgt-i.Lft)=1 "));
        search.CallerHandle = Handle();
        search.AllowNewItem(&FNewItemBuffer);
        search.OpenItems();
        search.StartSearch(typed);
        return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
    };
    btnPrevious->setEnabled(SelectInteger(FModule->GetMiscSQL(),
                                          QStringLiteral("select coalesce(MRV, 0) + coalesce(MRE, 0) from USERS where USERID = ?"),
                                          {userID}) > 0);
    ShowWarehouse();
    ShowJobColumn();
    QMetaObject::invokeMethod(this, [this] { edtReleaseNo->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

TfrmMaterialRelease::~TfrmMaterialRelease()
{
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        (*s)->SetDataSet(nullptr);
}

void TfrmMaterialRelease::BuildControls()
{
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto lookup = [this](const char* name, TDataSource* list, const char* field, const char* key, const char* shown) {
        auto* c = new TDBLookupComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->SetDataSource(FHeaderSource.get());
        c->SetDataField(QLatin1String(field));
        c->SetListSource(list);
        c->SetKeyField(QLatin1String(key));
        c->SetListField(QLatin1String(shown));
        return c;
    };
    auto* main = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    btnPrevious = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrevious->setObjectName(QStringLiteral("Previousbutton"));
    btnNext = new QPushButton(QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("NextButton"));
    tools->addWidget(btnPrevious);
    tools->addWidget(btnNext);
    tools->addStretch(1);
    lblInvoice = label("lblInvoice", "Material Release");
    QFont titleFont = lblInvoice->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    lblInvoice->setFont(titleFont);
    tools->addWidget(lblInvoice);
    tools->addWidget(label("lblTemplate", "Template"));
    cboTemplate = lookup("cboTemplate", FTemplateSource.get(), "TEMPLATEID", "TemplateID", "TemplateName");
    tools->addWidget(cboTemplate);
    btnPreview = new QPushButton(QStringLiteral("Prev&iew"), this);
    btnPreview->setObjectName(QStringLiteral("PriviewButton"));
    tools->addWidget(btnPreview);
    main->addLayout(tools);

    auto* header = new QGridLayout;
    auto* lblNo = label("lblReleaseNo", "&Release No.");
    header->addWidget(lblNo, 0, 0);
    edtReleaseNo = new QLineEdit(this);
    edtReleaseNo->setObjectName(QStringLiteral("edtReleaseNo"));
    edtReleaseNo->setMaxLength(30);
    lblNo->setBuddy(edtReleaseNo);
    header->addWidget(edtReleaseNo, 0, 1);
    auto* lblDate = label("lblReleaseDate", "&Date");
    header->addWidget(lblDate, 1, 0);
    edtReleaseDate = new TDBDateEdit(this);
    edtReleaseDate->setObjectName(QStringLiteral("edtReleaseDate"));
    edtReleaseDate->SetDataSource(FHeaderSource.get());
    edtReleaseDate->SetDataField(QStringLiteral("RELEASEDATE"));
    lblDate->setBuddy(edtReleaseDate);
    header->addWidget(edtReleaseDate, 1, 1);
    auto* lblWO = label("lblWO", "WO No");
    header->addWidget(lblWO, 0, 2);
    cboWO = lookup("cboWO", FWOSource.get(), "WOID", "ID", "WONo");
    lblWO->setBuddy(cboWO);
    header->addWidget(cboWO, 0, 3);
    auto* lblJob = label("lblWODet", "Job");
    header->addWidget(lblJob, 1, 2);
    cboWODet = lookup("cboWODet", FJobSource.get(), "WODETID", "ID", "JobDescription");
    lblJob->setBuddy(cboWODet);
    header->addWidget(cboWODet, 1, 3);
    auto* lblWarehouse = label("lblWarehouse", "Ware&house");
    header->addWidget(lblWarehouse, 2, 2);
    cboWarehouse = lookup("cboWarehouse", FWarehouseSource.get(), "WAREHOUSEID", "WarehouseId", "Name");
    lblWarehouse->setBuddy(cboWarehouse);
    header->addWidget(cboWarehouse, 2, 3);
    auto* lblDesc = label("lblDescription", "Descr&iption");
    header->addWidget(lblDesc, 2, 0);
    edtDesc = new TDBMemo(this);
    edtDesc->setObjectName(QStringLiteral("edtDesc"));
    edtDesc->SetDataSource(FHeaderSource.get());
    edtDesc->SetDataField(QStringLiteral("DESCRIPTION"));
    edtDesc->setMaximumHeight(48);
    edtDesc->setTabChangesFocus(true);
    lblDesc->setBuddy(edtDesc);
    header->addWidget(edtDesc, 2, 1, 2, 1);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "lblReserved" + QByteArray::number(i + 1);
        const QByteArray text = "Reserved " + QByteArray::number(i + 1) + ":";
        header->addWidget(label(name.constData(), text.constData()), i, 4);
        EdtReserved[i] = new TDBEdit(this);
        EdtReserved[i]->setObjectName(QStringLiteral("EdtReserved%1").arg(i + 1));
        EdtReserved[i]->SetDataSource(FHeaderSource.get());
        EdtReserved[i]->SetDataField(QStringLiteral("RESERVED%1").arg(i + 1));
        EdtReserved[i]->setMaxLength(80);
        header->addWidget(EdtReserved[i], i, 5);
    }
    btnGetMaterials = new QPushButton(QStringLiteral("Get Materials"), this);
    btnGetMaterials->setObjectName(QStringLiteral("btnGetMaterials"));
    header->addWidget(btnGetMaterials, 3, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    main->addLayout(header);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget(Pages);
    page->setObjectName(QStringLiteral("tsMaterials"));
    Pages->addTab(page, PRS::STR_MATERIAL.Text());
    auto* pageLayout = new QVBoxLayout(page);
    DBGrid1 = new TNvDBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(FLineSource.get());
    struct TColumnDef {
        const char* field;
        const char* title;
        int width;
        bool readOnly;
    };
    for (const TColumnDef& c : std::initializer_list<TColumnDef>{{"ITEMNO", "Item No.", 110, false},
                                                                 {"ITEMDESCRIPTION", "Item Description", 220, true},
                                                                 {"QUANTITY", "Quantity", 90, false},
                                                                 {"UNIT", "Unit", 55, false},
                                                                 {"WHNAME", "Warehouse", 110, false},
                                                                 {"QTYCONTROL", "Qty Control", 90, false},
                                                                 {"NOTES", "Notes", 150, false},
                                                                 {"JOBDESCRIPTION", "Job", 160, false}}) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QString::fromLatin1(c.title));
        col->SetWidth(c.width);
        if (c.readOnly)
            col->SetReadOnly(true);
    }
    DBGrid1->ExColumn(cItemNo)->SetButtonStyle(cbsEllipsis);
    DBGrid1->installEventFilter(this);
    pageLayout->addWidget(DBGrid1);
    main->addWidget(Pages, 1);

    popLines = new QMenu(this);
    popLines->setObjectName(QStringLiteral("popLines"));
    QAction* add = popLines->addAction(QStringLiteral("New"));
    add->setObjectName(QStringLiteral("mnuNew"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction* remove = popLines->addAction(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("mnuDelete"));
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {add, remove}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popLines->popup(DBGrid1->mapToGlobal(at)); });
    connect(add, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { NewLine(); }); }, Qt::QueuedConnection);
    });
    connect(remove, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteLine(); }); });
    ProductionFormParts::AddSerialNumberCommand(
        popLines, DBGrid1, FModule->tblMatRlsDet, [this] { return CommitOpenEditor(); }, [this] { return FModule->LineSerialNumberData(); });
    DBGrid1->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickItem(); }); };
    DBGrid1->OnDblClick = [this](TDBGrid*) {
        if (DBGrid1->SelectedIndex() == cItemNo)
            RunGuarded([this] { PickItem(); });
    };
    DBGrid1->OnColEnter = [this](TDBGrid*) { FillPickLists(); };
    DBGrid1->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (key == QChar(u'\x1b') || key == QChar(u'\r') || key == QLatin1Char('\t'))
            return;
        TField* f = DBGrid1->SelectedField();
        if (f && f->Tag() == 4)
            PostGridSearchKey(Handle(), f->Tag(), DBGrid1);
    };
    DBGrid1->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!(shift & Qt::ControlModifier))
                RunGuarded([this] { GridGotoNextCell(DBGrid1); });
            key = 0;
            return;
        }
        if (key != Qt::Key_Escape && !(shift & Qt::ControlModifier) && key != Qt::Key_Up && key != Qt::Key_Down)
            BeginGridCellEdit(DBGrid1);
    };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSaveNew = new QPushButton(QStringLiteral("Save && &New"), this);
    btnSaveNew->setObjectName(QStringLiteral("btnSaveNew"));
    btnSaveClose = new QPushButton(QStringLiteral("Save && &Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    for (QPushButton* b : {btnSaveNew, btnSaveClose, buttonCancel})
        buttons->addWidget(b);
    main->addLayout(buttons);

    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, [this] { SaveEntry(); });
    edtReleaseNo->installEventFilter(this);
    connect(edtReleaseNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        RunGuarded([&] {
            PF::EditIfBrowsing(FModule->tblMatRls);
            FModule->NumberText = text;
        });
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Previous(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(btnGetMaterials, &QPushButton::clicked, this, [this] { GetMaterials(); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Print(true); });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnPreview, btnGetMaterials});
}

void TfrmMaterialRelease::BindModule()
{
    TdmMaterialRelease& m = *FModule;
    FHeaderSource->SetDataSet(&m.tblMatRls);
    FLineSource->SetDataSet(&m.tblMatRlsDet);
    FWarehouseSource->SetDataSet(&m.qryWarehouse);
    FTemplateSource->SetDataSet(&m.qryTemplate);
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnNumberFocus = [this](void*) { FocusOn(edtReleaseNo); };
    m.OnFocusReleaseNo = [this](QObject*) { FocusOn(edtReleaseNo); };
    m.OnFocusWorkOrder = [this](QObject*) { FocusOn(cboWODet); };
    m.OnFocusDetailField = [this](QObject*, const QString& field) {
        FocusOn(DBGrid1);
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName().compare(field, Qt::CaseInsensitive) == 0 && DBGrid1->Columns()[i]->Visible())
                DBGrid1->SetSelectedIndex(i);
    };
    m.OnTemplateChanged = [this](QObject*) { ShowWarehouse(); };
    m.OnJobChanged = [this](QObject*) { ShowJobColumn(); };
    m.OnStockWarning = [](QObject*, const QString& message, bool& goOn) {
        goOn = MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    m.OnNumberChanged = [this](QObject*, const QString& number) {
        const bool filling = std::exchange(FFilling, true);
        edtReleaseNo->setText(number);
        FFilling = filling;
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

void TfrmMaterialRelease::FocusOn(QWidget* w)
{
    if (!w || !w->isEnabled())
        return;
    w->setVisible(true);
    w->setFocus(Qt::OtherFocusReason);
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

bool TfrmMaterialRelease::CommitOpenEditor()
{
    return RunGuarded([this] { ProductionFormParts::CommitEditors(this, {DBGrid1}); });
}

bool TfrmMaterialRelease::HasUnsavedWork()
{
    TDataSet& h = FModule->tblMatRls;
    // A release without work order or job is let go without a question.
    if (h.FieldByName(QStringLiteral("WOID"))->IsNull() && h.FieldByName(QStringLiteral("WODETID"))->IsNull())
        return false;
    return PF::Editing(h) || PF::Editing(FModule->tblMatRlsDet);
}

TManufactureDM& TfrmMaterialRelease::EntryModule() { return *FModule; }

void TfrmMaterialRelease::NewLine()
{
    TDataSet& l = FModule->tblMatRlsDet;
    FocusOn(DBGrid1);
    if (PF::Editing(l))
        l.Post();
    l.Append();
    DBGrid1->SetSelectedIndex(cItemNo);
    PickItem();
}

void TfrmMaterialRelease::DeleteLine()
{
    TDataSet& l = FModule->tblMatRlsDet;
    if (!l.Active() || l.IsEmpty())
        return;
    if (l.State() == TDataSetState::dsInsert) {
        l.Cancel();
        return;
    }
    l.Delete();
}

void TfrmMaterialRelease::PickItem()
{
    if (FSearching || IsItemSearchOpen())
        return;
    TDataSet& l = FModule->tblMatRlsDet;
    QString typed = l.Active() ? l.FieldByName(QStringLiteral("ITEMNO"))->AsString() : QString();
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
    if (l.State() == TDataSetState::dsBrowse) {
        if (l.IsEmpty())
            l.Append();
        else
            l.Edit();
    }
    l.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(chosen);
    DBGrid1->SetSelectedIndex(cQuantity);
}

void TfrmMaterialRelease::GetMaterials()
{
    if (!CommitOpenEditor())
        return;
    QStringList chosen;
    RunGuarded([&] {
        TdmMaterialRelease& m = *FModule;
        const TField* wo = m.tblMatRls.FieldByName(QStringLiteral("WOID"));
        if (wo->IsNull())
            throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
        if (ChooseMaterials) {
            chosen = ChooseMaterials();
            return;
        }
        // The planned materials of the release's job (of the whole work order when it names
        // none) that releases have not yet taken in full.
        TIBSQL& q = m.GetMiscSQL();
        const TField* job = m.tblMatRls.FieldByName(QStringLiteral("WODETID"));
        QStringList keys;
        TfrmWOJobMaterialSelection selection(this, q.Database(), q.Transaction(), &keys);
        selection.WODetID = job->IsNull() ? 0 : job->AsInteger();
        selection.WOID = wo->AsInteger();
        selection.SetCaption(PRS::STR_MATERIAL.Text());
        selection.AfterConstruction();
        if (selection.ShowModal() == mrOk)
            chosen = keys;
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
    switch (message.Msg) {
    case WM_SHOWSEARCHFORM:
        if (message.LParam == 4)
            RunGuarded([this] { PickItem(); });
        return;
    case WM_MR_NEWITEM:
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
    default:
        break;
    }
    TfrmActivity::WndProc(message);
}

bool TfrmMaterialRelease::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtReleaseNo && ProductionFormParts::FilterNumberEdit(edtReleaseNo, event, FModule->NumberText))
        return true;
    return TfrmActivity::eventFilter(watched, event);
}
