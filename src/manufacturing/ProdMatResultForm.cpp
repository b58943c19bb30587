#include "manufacturing/ProdMatResultForm.h"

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
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;
namespace PF = ProductionFields;

TfrmProdMatResult::TfrmProdMatResult(QWidget* owner, TIBDatabase* database, int resultID, int userID, int workOrderID)
    : TfrmProductionEntry(owner), FDatabase(database)
{
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        *s = std::make_unique<TDataSource>();
    setObjectName(QStringLiteral("frmProdMatResult"));
    setWindowTitle(PRS::STR_PRODUCTRESULT.Text());
    resize(1000, 620);
    TDMPrerequisite p;
    p.Owner = this;
    p.Database = database;
    p.UserID = userID;
    p.ID = resultID;
    FModule = std::make_unique<TdmProdMatResult>(p);
    BuildControls();
    BindModule();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn* c = DBGrid1->Columns()[i];
        c->Title().SetCaption(LanguageForm1->LanguageText(DBGrid1->objectName() + u'.' + c->FieldName(), c->Title().Caption()));
    }
    lblTotalPortion->clear();
    RunGuarded([&] {
        FModule->SetupDataSets();
        FWOSource->SetDataSet(FModule->qryWO.get());
        FJobSource->SetDataSet(FModule->qryWODet.get());
        FModule->OpenDocument(resultID);
        if (resultID == -1 && workOrderID > 0)
            FModule->tblProdResult.FieldByName(QStringLiteral("WOID"))->SetAsInteger(workOrderID);
    });
    SearchItem = [this](const QString& typed) {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.SetWhereLine(QStringLiteral("Where i.Suspended <> 1 and ItemType=0 and (i.rgt-i.Lft)=1 "));
        search.OpenItems();
        search.StartSearch(typed);
        return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
    };
    btnPrevious->setEnabled(SelectInteger(FModule->GetMiscSQL(),
                                          QStringLiteral("select coalesce(FGV, 0) + coalesce(FGE, 0) from USERS where USERID = ?"),
                                          {userID}) > 0);
    ShowJob();
    QMetaObject::invokeMethod(this, [this] { edtResultNo->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

TfrmProdMatResult::~TfrmProdMatResult()
{
    for (auto* s : {&FHeaderSource, &FLineSource, &FWOSource, &FJobSource, &FWarehouseSource, &FTemplateSource})
        (*s)->SetDataSet(nullptr);
}

void TfrmProdMatResult::BuildControls()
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
    const auto edit = [this](const char* name, const char* field, int length) {
        auto* e = new TDBEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetDataSource(FHeaderSource.get());
        e->SetDataField(QLatin1String(field));
        e->setMaxLength(length);
        return e;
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
    lblInvoice = label("lblInvoice", "Product And Material Result");
    QFont titleFont = lblInvoice->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    lblInvoice->setFont(titleFont);
    tools->addWidget(lblInvoice);
    tools->addWidget(label("lblTemplate", "Template"));
    cboTemplate = lookup("cboTemplate", FTemplateSource.get(), "TEMPLATEID", "TemplateID", "TemplateName");
    tools->addWidget(cboTemplate);
    main->addLayout(tools);

    auto* header = new QGridLayout;
    auto* lblNo = label("lblResultNo", "&Result No");
    header->addWidget(lblNo, 0, 0);
    edtResultNo = new QLineEdit(this);
    edtResultNo->setObjectName(QStringLiteral("edtResultNo"));
    edtResultNo->setMaxLength(30);
    lblNo->setBuddy(edtResultNo);
    header->addWidget(edtResultNo, 0, 1);
    auto* lblDate = label("lblResultDate", "&Date");
    header->addWidget(lblDate, 1, 0);
    edtResultDate = new TDBDateEdit(this);
    edtResultDate->setObjectName(QStringLiteral("edtResultDate"));
    edtResultDate->SetDataSource(FHeaderSource.get());
    edtResultDate->SetDataField(QStringLiteral("RESULTDATE"));
    lblDate->setBuddy(edtResultDate);
    header->addWidget(edtResultDate, 1, 1);
    auto* lblDesc = label("lblDescription", "Descr&iption");
    header->addWidget(lblDesc, 2, 0);
    edtDescription = edit("edtDescription", "DESCRIPTION", 80);
    lblDesc->setBuddy(edtDescription);
    header->addWidget(edtDescription, 2, 1);
    header->addWidget(label("lblWO", "WO No"), 0, 2);
    cboWO = lookup("cboWO", FWOSource.get(), "WOID", "ID", "WONo");
    header->addWidget(cboWO, 0, 3);
    header->addWidget(label("lblWODet", "Job"), 1, 2);
    cboWODet = lookup("cboWODet", FJobSource.get(), "WODETID", "ID", "JobDescription");
    header->addWidget(cboWODet, 1, 3);
    auto* lblWarehouse = label("lblWarehouse", "Ware&house");
    header->addWidget(lblWarehouse, 2, 2);
    cboWarehouse = lookup("cboWarehouse", FWarehouseSource.get(), "WAREHOUSEID", "WarehouseId", "Name");
    header->addWidget(cboWarehouse, 2, 3);
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = "lblReserved" + QByteArray::number(i + 1);
        const QByteArray text = "Reserved " + QByteArray::number(i + 1) + ":";
        header->addWidget(label(name.constData(), text.constData()), i, 4);
        const QByteArray editName = "EdtReserved" + QByteArray::number(i + 1);
        const QByteArray field = "RESERVED" + QByteArray::number(i + 1);
        EdtReserved[i] = edit(editName.constData(), field.constData(), 80);
        header->addWidget(EdtReserved[i], i, 5);
    }
    lblTotalPortion = label("lblTotalPortion", "");
    header->addWidget(lblTotalPortion, 3, 1);
    auto* actions = new QHBoxLayout;
    btnReversal = new QPushButton(QStringLiteral("Get Reversal"), this);
    btnReversal->setObjectName(QStringLiteral("btnReversal"));
    btnProduct = new QPushButton(QStringLiteral("Get Product"), this);
    btnProduct->setObjectName(QStringLiteral("btnProduct"));
    actions->addWidget(btnReversal);
    actions->addWidget(btnProduct);
    header->addLayout(actions, 3, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);
    main->addLayout(header);

    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
    auto* results = new QWidget(Pages);
    results->setObjectName(QStringLiteral("tsResults"));
    auto* notes = new QWidget(Pages);
    notes->setObjectName(QStringLiteral("tsNotes"));
    Pages->addTab(results, ProductionText::RESULTS_TAB.Text());
    Pages->addTab(notes, ProductionText::NOTES_TAB.Text());
    DBGrid1 = new TNvDBGrid(results);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(FLineSource.get());
    struct TColumnDef {
        const char* field;
        const char* title;
        int width;
        bool readOnly;
    };
    for (const TColumnDef& c : std::initializer_list<TColumnDef>{{"ITEMNO", "Item No", 100, false},
                                                                 {"ITEMDESCRIPTION", "Item Description", 180, true},
                                                                 {"QUANTITY", "Quantity", 80, false},
                                                                 {"UNIT", "Unit", 50, false},
                                                                 {"NAME", "Warehouse", 100, false},
                                                                 {"PORTION", "Portion", 70, false},
                                                                 {"COST", "Cost", 100, false},
                                                                 {"TOTALCOST", "Cost Total", 110, true},
                                                                 {"QTYCONTROL", "Qty Control", 80, false},
                                                                 {"NOTES", "Notes", 120, false},
                                                                 {"JOBDESCRIPTION", "Job", 140, false}}) {
        TColumn* col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.field));
        col->Title().SetCaption(QString::fromLatin1(c.title));
        col->SetWidth(c.width);
        if (c.readOnly)
            col->SetReadOnly(true);
    }
    DBGrid1->ExColumn(cItemNo)->SetButtonStyle(cbsEllipsis);
    (new QVBoxLayout(results))->addWidget(DBGrid1);
    edtNotes = new TDBMemo(notes);
    edtNotes->setObjectName(QStringLiteral("edtNotes"));
    edtNotes->SetDataSource(FHeaderSource.get());
    edtNotes->SetDataField(QStringLiteral("NOTES"));
    (new QVBoxLayout(notes))->addWidget(edtNotes);
    main->addWidget(Pages, 1);

    popLines = new QMenu(this);
    popLines->setObjectName(QStringLiteral("popLines"));
    QAction* add = popLines->addAction(QStringLiteral("New"));
    add->setObjectName(QStringLiteral("mnuNew"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    QAction* remove = popLines->addAction(QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("mnuDelete"));
    remove->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    popLines->addSeparator();
    QAction* standard = popLines->addAction(QStringLiteral("&Get From Standard Cost"));
    standard->setObjectName(QStringLiteral("mnuStandardCost"));
    standard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    for (QAction* a : {add, remove, standard}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this, standard](const QPoint& at) {
        // The standard cost is offered only for a line with an item that takes no portion.
        const TDataSet& l = FModule->tblProdResultDet;
        standard->setVisible(l.Active() && !l.IsEmpty() && !l.FieldByName(QStringLiteral("ITEMNO"))->AsString().isEmpty() &&
                             PF::ValueOf(l, "PORTION") == Currency());
        popLines->popup(DBGrid1->mapToGlobal(at));
    });
    connect(add, &QAction::triggered, this, [this] {
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { NewLine(); }); }, Qt::QueuedConnection);
    });
    connect(remove, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteLine(); }); });
    ProductionFormParts::AddSerialNumberCommand(
        popLines, DBGrid1, FModule->tblProdResultDet, [this] { return CommitOpenEditor(); }, [this] { return FModule->LineSerialNumberData(); });
    connect(standard, &QAction::triggered, this, [this] { RunGuarded([this] { FModule->SetCostFromStandard(); }); });
    DBGrid1->OnEditButtonClick = [this](TDBGrid*) { RunGuarded([this] { PickItem(); }); };
    DBGrid1->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (key == QChar(u'\x1b') || key == QChar(u'\r') || key == QLatin1Char('\t'))
            return;
        // The cost of a product line is its portion of the job's cost: it is not typed.
        if (DBGrid1->SelectedIndex() == cCost && PF::ValueOf(FModule->tblProdResultDet, "PORTION") > Currency()) {
            key = QChar();
            return;
        }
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
        const bool costLocked = DBGrid1->SelectedIndex() == cCost && PF::ValueOf(FModule->tblProdResultDet, "PORTION") > Currency();
        if (key != Qt::Key_Escape && !(shift & Qt::ControlModifier) && key != Qt::Key_Up && key != Qt::Key_Down && !costLocked)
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
    edtResultNo->installEventFilter(this);
    connect(edtResultNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        RunGuarded([&] {
            PF::EditIfBrowsing(FModule->tblProdResult);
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
    connect(btnProduct, &QPushButton::clicked, this, [this] { GetProduct(); });
    connect(btnReversal, &QPushButton::clicked, this, [this] { GetReversal(); });
    SetEntryButtons({btnPrevious, btnNext, btnSaveClose, btnSaveNew, btnProduct, btnReversal});
}

void TfrmProdMatResult::BindModule()
{
    TdmProdMatResult& m = *FModule;
    FHeaderSource->SetDataSet(&m.tblProdResult);
    FLineSource->SetDataSet(&m.tblProdResultDet);
    FWarehouseSource->SetDataSet(&m.qryWarehouse);
    FTemplateSource->SetDataSet(&m.qryTemplate);
    const auto focus = [](QWidget* w) {
        if (w && w->isEnabled()) {
            w->setVisible(true);
            w->setFocus(Qt::OtherFocusReason);
        }
    };
    m.OnSetCaptionForm = [this](QObject*, const QString& caption) { setWindowTitle(caption); };
    m.OnPlaySound = [](QObject*) { PlayDocumentSavedSound(); };
    m.OnNumberFocus = [this, focus](void*) { focus(edtResultNo); };
    m.OnFocusResultNo = [this, focus](QObject*) { focus(edtResultNo); };
    m.OnFocusWorkOrder = [this, focus](QObject*) { focus(cboWODet); };
    m.OnFocusDetailField = [this, focus](QObject*, const QString& field) {
        focus(DBGrid1);
        for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
            if (DBGrid1->Columns()[i]->FieldName().compare(field, Qt::CaseInsensitive) == 0 && DBGrid1->Columns()[i]->Visible())
                DBGrid1->SetSelectedIndex(i);
    };
    m.OnJobChanged = [this](QObject*) { ShowJob(); };
    m.OnTotalPortion = [this](QObject*, Currency portion) {
        lblTotalPortion->setText(portion == Currency() ? QString()
                                                       : Format(ProductionText::TOTAL_PORTION_SHOWN.Text(),
                                                                {FormatCurrUnits(QStringLiteral("0.####"), portion.Raw(), FormatSettings())}));
    };
    m.OnReversalAvailable = [this](QObject*, bool available) { btnReversal->setVisible(available); };
    m.OnNumberChanged = [this](QObject*, const QString& number) {
        const bool filling = std::exchange(FFilling, true);
        edtResultNo->setText(number);
        FFilling = filling;
    };
}

void TfrmProdMatResult::ShowJob()
{
    if (!DBGrid1 || !FModule->tblProdResult.Active())
        return;
    const bool headerJob = !FModule->tblProdResult.FieldByName(QStringLiteral("WODETID"))->IsNull();
    DBGrid1->Columns()[cJob]->SetVisible(!headerJob);
    lblTotalPortion->setVisible(headerJob);
    btnProduct->setVisible(!headerJob);
    TPreferenceData* p = GetPreferenceData();
    const bool headerWarehouse = p && p->MultiWarehouse && !p->WarehousePerItem;
    cboWarehouse->setVisible(headerWarehouse);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
        l->setVisible(headerWarehouse);
    DBGrid1->Columns()[cWarehouse]->SetVisible(p && p->MultiWarehouse && p->WarehousePerItem);
    DBGrid1->SetSelectedIndex(cItemNo);
}

bool TfrmProdMatResult::CommitOpenEditor()
{
    return RunGuarded([this] { ProductionFormParts::CommitEditors(this, {DBGrid1}); });
}

bool TfrmProdMatResult::HasUnsavedWork()
{
    TDataSet& h = FModule->tblProdResult;
    if (h.FieldByName(QStringLiteral("WOID"))->IsNull() && h.FieldByName(QStringLiteral("WODETID"))->IsNull())
        return false;
    return PF::Editing(h) || PF::Editing(FModule->tblProdResultDet);
}

TManufactureDM& TfrmProdMatResult::EntryModule() { return *FModule; }

void TfrmProdMatResult::NewLine()
{
    TDataSet& l = FModule->tblProdResultDet;
    DBGrid1->setFocus(Qt::OtherFocusReason);
    if (PF::Editing(l))
        l.Post();
    l.Append();
    DBGrid1->SetSelectedIndex(cItemNo);
    PickItem();
}

void TfrmProdMatResult::DeleteLine()
{
    TDataSet& l = FModule->tblProdResultDet;
    if (!l.Active() || l.IsEmpty())
        return;
    if (l.State() == TDataSetState::dsInsert) {
        l.Cancel();
        return;
    }
    l.Delete();
}

void TfrmProdMatResult::PickItem()
{
    if (FSearching || IsItemSearchOpen())
        return;
    TDataSet& l = FModule->tblProdResultDet;
    QString chosen;
    {
        const bool searching = std::exchange(FSearching, true);
        chosen = SearchItem ? SearchItem(l.Active() ? l.FieldByName(QStringLiteral("ITEMNO"))->AsString() : QString()) : QString();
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

void TfrmProdMatResult::GetProduct()
{
    if (!CommitOpenEditor())
        return;
    QStringList chosen;
    RunGuarded([&] {
        TdmProdMatResult& m = *FModule;
        const TField* wo = m.tblProdResult.FieldByName(QStringLiteral("WOID"));
        if (wo->IsNull())
            throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strWorkOrder.Text()}));
        if (ChooseProducts) {
            chosen = ChooseProducts();
            return;
        }
        // The work order's lines not finished in full.
        TIBSQL& q = m.GetMiscSQL();
        QStringList keys;
        TfrmProdResultSelection selection(this, q.Database(), q.Transaction(), &keys);
        selection.WOID = wo->AsInteger();
        selection.SetCaption(PRS::STR_PRODUCTRESULT.Text());
        selection.AfterConstruction();
        if (selection.ShowModal() == mrOk)
            chosen = keys;
    });
    if (!chosen.isEmpty())
        RunGuarded([&] { FModule->AddProductLines(chosen); });
}

void TfrmProdMatResult::GetReversal()
{
    if (!CommitOpenEditor())
        return;
    QStringList items;
    Currency quantity;
    bool chosen = false;
    RunGuarded([&] {
        TdmProdMatResult& m = *FModule;
        if (ChooseReversal) {
            chosen = ChooseReversal(items, quantity);
            return;
        }
        // The materials released to the job, for the quantity the job makes (the clerk may
        // change it).
        TIBSQL& q = m.GetMiscSQL();
        TfrmReversalMRSelection selection(this, q.Database(), q.Transaction(), &items);
        selection.WODetID = m.tblProdResult.FieldByName(QStringLiteral("WODETID"))->AsInteger();
        selection.SetCaption(PRS::STR_MATERIAL.Text());
        selection.SetResultQuantity(PF::ValueOf(m.tblProdResult, "QUANTITY") * PF::RatioOf(m.tblProdResult));
        selection.AfterConstruction();
        if (selection.ShowModal() == mrOk) {
            quantity = selection.ResultQuantity();
            chosen = true;
        }
    });
    if (chosen && !items.isEmpty())
        RunGuarded([&] { FModule->AddReversalLines(items, quantity); });
}

void TfrmProdMatResult::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_SHOWSEARCHFORM) {
        if (message.LParam == 4)
            RunGuarded([this] { PickItem(); });
        return;
    }
    TfrmActivity::WndProc(message);
}

bool TfrmProdMatResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtResultNo && ProductionFormParts::FilterNumberEdit(edtResultNo, event, FModule->NumberText))
        return true;
    return TfrmActivity::eventFilter(watched, event);
}
