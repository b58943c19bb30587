/*
 * Shows an item's movements in a grid with a running balance and leads from a row to its document.
 * The controls do not fill the grid themselves: they change the module's item or dates and call
 * its OpenHistory, whose OnAfterOpenData callback runs FillHistory. That copies the query into an
 * in-memory table, opening balance first, and the grid displays the table. FFilling is set while
 * the copy runs and holds off the quantity switch and the date check on lost focus. Lookups and
 * right checks share the module's one spare statement, so each closes it after use.
 */
#include "inventory/HistItemForm.h"

#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "inventory/HistItemDM.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "settings/Registry.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Read once, when the window is built, so a later change of the switch shows in the next window
// opened. A missing value reads as off too.
bool ReadShowBasePrice()
{
    try {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        return reg.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Purchase_Sales_price"), false);
    } catch (...) {
        return false; // an unreadable switch counts as off
    }
}

// Matches the name without regard to case and gives null for a field without a column. The callers
// use the result directly, so a column they name must stay in the constructor's list.
TColumn* ColumnOf(TNvDBGrid* grid, const QString& field)
{
    for (int i = 0; i < grid->Columns().Count(); ++i)
        if (grid->Columns().Items(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return grid->Columns().Items(i);
    return nullptr;
}

} // namespace

// With a null owner the module belongs to the unique_ptr alone, and with a null transaction it
// works in one of its own.
TfrmHistItem::TfrmHistItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TDMHistItem>(nullptr, itemNo, userID, nullptr, database)),
      FTable(std::make_unique<TMemTable>()), FSource(std::make_unique<TDataSource>()), FDatabase(database),
      FUserID(userID)
{
    setObjectName(QStringLiteral("frmHistItem"));
    SetCaption(QStringLiteral("Inventory part history"));
    SetKeyPreview(true);
    // Closing frees the window and its module.
    SetDefaultCloseAction(caFree);
    resize(820, 500);
    FShowBasePrice = ReadShowBasePrice();

    auto* layout = new QVBoxLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* filter = new QGridLayout(Panel1);
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), Panel1);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    edtItemNo = new QLineEdit(itemNo, Panel1);
    edtItemNo->setObjectName(QStringLiteral("edtItemNo"));
    edtItemNo->setMaxLength(30);
    lblItemDescription = new QLabel(Panel1);
    lblItemDescription->setObjectName(QStringLiteral("lblItemDescription"));
    edtStartdate = new TDateEdit(Panel1);
    edtStartdate->setObjectName(QStringLiteral("edtStartdate"));
    edtStartdate->SetYearDigits(TYearDigits::dyFour);
    edtEndDate = new TDateEdit(Panel1);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    edtEndDate->SetYearDigits(TYearDigits::dyFour);
    cbSwitchQty = new QComboBox(Panel1);
    cbSwitchQty->setObjectName(QStringLiteral("cbSwitchQty"));
    btnPrint = new QPushButton(QStringLiteral("&Print"), Panel1);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    btnRefresh = new QPushButton(QStringLiteral("Refres&h"), Panel1);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setAutoDefault(false);
    filter->addWidget(label("lblItemNo", "Item &No.", edtItemNo), 0, 0);
    filter->addWidget(edtItemNo, 0, 1);
    filter->addWidget(lblItemDescription, 0, 2, 1, 5);
    filter->addWidget(label("lblStartDate", "&From", edtStartdate), 1, 0);
    filter->addWidget(edtStartdate, 1, 1);
    filter->addWidget(label("lblEndDate", "&To", edtEndDate), 1, 2);
    filter->addWidget(edtEndDate, 1, 3);
    filter->addWidget(cbSwitchQty, 1, 4);
    filter->addWidget(btnPrint, 1, 5);
    filter->addWidget(btnRefresh, 1, 6);
    // The free width goes after the buttons, so that "To" stands by its date.
    filter->setColumnStretch(7, 1);
    layout->addWidget(Panel1);

    // The rows shown: the balance row first, then one row a movement.
    FTable->SetName(QStringLiteral("tblItemHist"));
    FTable->AddField(QStringLiteral("TxDate"), TFieldType::ftDate);
    FTable->AddField(QStringLiteral("Description"), TFieldType::ftString, 300);
    FTable->AddField(QStringLiteral("InvoiceNo"), TFieldType::ftString, 60);
    FTable->AddField(QStringLiteral("PriceBase"), TFieldType::ftCurrency);
    FTable->AddField(QStringLiteral("PricePrime"), TFieldType::ftCurrency);
    FTable->AddField(QStringLiteral("TxIn"), TFieldType::ftCurrency);
    FTable->AddField(QStringLiteral("TxOut"), TFieldType::ftCurrency);
    FTable->AddField(QStringLiteral("Quantity"), TFieldType::ftCurrency);
    // This spelling is the key under which FillHistory writes the document ID and ViewInvoice
    // reads it, so it can only change in all places together. Like TxType, the field has no grid
    // column and is there for ViewInvoice.
    FTable->AddField(QStringLiteral("InvocieId"), TFieldType::ftInteger);
    FTable->AddField(QStringLiteral("TxType"), TFieldType::ftString, 10);
    for (const char* price : {"PriceBase", "PricePrime"})
        FTable->FieldByName(QString::fromLatin1(price))->SetDisplayFormat(QStringLiteral("#,##0.####"));
    FTable->Open();

    gridItemHist = new TNvDBGrid(this);
    gridItemHist->setObjectName(QStringLiteral("gridItemHist"));
    gridItemHist->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    gridItemHist->SetReadOnly(true);
    FSource->SetDataSet(FTable.get());
    gridItemHist->SetDataSource(FSource.get());
    for (const auto& [field, title, width] :
         {std::tuple{"TxDate", "Date", 80}, std::tuple{"Description", "Description", 190},
          std::tuple{"InvoiceNo", "Invoice No", 95}, std::tuple{"PriceBase", "Price (Base)", 90},
          std::tuple{"PricePrime", "Price (Prime)", 90}, std::tuple{"TxIn", "In", 80}, std::tuple{"TxOut", "Out", 80},
          std::tuple{"Quantity", "Balance", 95}}) {
        TColumn* c = gridItemHist->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(QString::fromLatin1(title));
        c->SetWidth(width);
    }
    ColumnOf(gridItemHist, QStringLiteral("PriceBase"))->SetVisible(FShowBasePrice);
    // The prime price starts hidden and is shown by its menu item. That item is offered only when
    // the workstation switch is on, so with the switch off neither price column appears.
    ColumnOf(gridItemHist, QStringLiteral("PricePrime"))->SetVisible(false);
    layout->addWidget(gridItemHist, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const char* caption) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        a->setObjectName(QString::fromLatin1(name));
        PopupMenu1->addAction(a);
        return a;
    };
    ViewInvoice1 = item("ViewInvoice1", "&View Invoice");
    Refresh1 = item("Refresh1", "&Refresh");
    PopupMenu1->addSeparator();
    PricePrime1 = item("PricePrime1", "Price (Prime)");
    PricePrime1->setCheckable(true);
    PricePrime1->setVisible(FShowBasePrice);
    gridItemHist->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridItemHist, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(gridItemHist->viewport()->mapToGlobal(pos)); });
    connect(ViewInvoice1, &QAction::triggered, this, [this] { RunGuarded([this] { ViewInvoice(); }); });
    connect(Refresh1, &QAction::triggered, this, [this] { RunGuarded([this] { RefreshHistory(); }); });
    connect(PricePrime1, &QAction::triggered, this, [this](bool checked) {
        ColumnOf(gridItemHist, QStringLiteral("PricePrime"))->SetVisible(checked);
    });
    gridItemHist->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { ViewInvoice(); }); };

    // Clearing first keeps parameters left by an earlier caller from reaching this page, which
    // gets only the record ID, as text. Without a registry nothing opens and nothing is reported.
    OpenPage = [](const QString& page, int id) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->ShowPage(page);
    };

    // Filling the box selects its first entry, so this comes before the connect; otherwise that
    // signal would open the history before the module is connected.
    cbSwitchQty->addItems({ItemText::HISTORY_QUANTITY.Text(), ItemText::HISTORY_CONTROL_QTY.Text()});
    cbSwitchQty->setCurrentIndex(0);
    // The query does not depend on the switch, but opening it again runs FillHistory, which reads
    // the new index and picks the opening balance and the movement column by it.
    connect(cbSwitchQty, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { FModule->OpenHistory(); });
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshHistory(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintHistory(); }); });
    // A date can be taken by three routes: the control's own report, the loss of focus seen by
    // eventFilter, and Enter in FormKeyDown. All of them end in DateExit.
    for (TDateEdit* edit : {edtStartdate, edtEndDate}) {
        edit->installEventFilter(this);
        edit->OnDateChanged = [this, edit] { RunGuarded([&] { DateExit(edit); }); };
    }

    // ConnectDatabase reports the default dates and opens the history at once, so the callbacks,
    // the open table and the filled quantity switch must all be ready before it is called.
    FModule->OnSetStartDate = [this](TDateTime d) { edtStartdate->SetDate(d); };
    FModule->OnSetEndDate = [this](TDateTime d) { edtEndDate->SetDate(d); };
    FModule->OnAfterOpenData = [this] { FillHistory(); };
    FModule->ConnectDatabase();
    if (!itemNo.trimmed().isEmpty())
        lblItemDescription->setText(
            SelectText(FModule->sqlMisc(), QStringLiteral("select ItemDescription from Item where ItemNo = ?"), {itemNo.trimmed()})
                .trimmed());
    FModule->sqlMisc().Close();
}

TfrmHistItem::~TfrmHistItem()
{
    // The grid is a child widget, deleted by the base class after this form's members are gone, so
    // it has to let go of the source here. The module is deleted next, while the table its
    // callback fills still exists.
    gridItemHist->SetDataSource(nullptr);
    FModule.reset();
}

void TfrmHistItem::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    const TPreferenceData* preferences = GetPreferenceData();
    // Without preferences the switch is hidden as well. It then stays at index 0, as the
    // constructor left it, so the plain quantities are shown.
    cbSwitchQty->setVisible(preferences && preferences->ControlQtyMeasurement);
    const QString format = GetListNumericFormat();
    for (const char* field : {"TxIn", "TxOut", "Quantity"})
        FTable->FieldByName(QString::fromLatin1(field))->SetDisplayFormat(format);
    ShowCaption();
    gridItemHist->setFocus();
}

void TfrmHistItem::ShowCaption()
{
    SetCaption(Format(ItemText::HISTORY_CAPTION.Text(), {FModule->ItemNo()}));
}

void TfrmHistItem::FillHistory()
{
    FFilling = true;
    FTable->DisableControls();
    FModule->qryItemHist.DisableControls();
    // The destructor of this local object runs after a normal end and after an exception alike.
    // Without it a failed read would leave the table's controls disabled and FFilling set, and the
    // quantity switch would no longer respond.
    struct Restore {
        TfrmHistItem* Form;
        ~Restore()
        {
            Form->FModule->qryItemHist.EnableControls();
            Form->FTable->EnableControls();
            Form->FFilling = false;
        }
    } restore{this};
    FTable->EmptyTable();
    // One flag picks both the opening balance and the movement column below; taking them from
    // different measures would make the running balance meaningless.
    const bool control = cbSwitchQty->currentIndex() == 1;
    FRunningQuantity = FModule->GetOpeningQty(control ? 1 : 0);
    FTable->Append();
    FTable->FieldByName(QStringLiteral("Description"))
        ->SetAsString(Format(ItemText::HISTORY_ON_HAND.Text(), {FormatDateTime(FormatSettings().ShortDateFormat, FModule->StartDate())}));
    FTable->FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(FRunningQuantity);
    FTable->FieldByName(QStringLiteral("InvocieId"))->SetAsInteger(-1);
    FTable->FieldByName(QStringLiteral("TxType"))->SetAsString(QString());
    FTable->Post();
    TDataSet& q = FModule->qryItemHist;
    const auto value = [&](const char* name) { return q.FieldByName(QString::fromLatin1(name)); };
    for (q.First(); !q.Eof(); q.Next()) {
        // Long histories: the window repaints between rows, the clerk's input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        FTable->Append();
        FTable->FieldByName(QStringLiteral("TxDate"))->SetValue(value("TXDATE")->Value());
        FTable->FieldByName(QStringLiteral("Description"))->SetAsString(value("DESCHIST")->AsString());
        FTable->FieldByName(QStringLiteral("InvoiceNo"))->SetAsString(value("SOURCENO")->AsString());
        FTable->FieldByName(QStringLiteral("PriceBase"))->SetValue(value("PRICEBASE")->Value());
        FTable->FieldByName(QStringLiteral("PricePrime"))->SetValue(value("PRICEPRIME")->Value());
        const Currency moved = value(control ? "QTYCONTROL" : "QUANTITY")->AsCurrency();
        // A zero movement shows as 0 under In for quantities but leaves both columns blank for
        // control quantities. A movement of -3 shows as 3 under Out.
        if (control ? moved > Currency() : moved >= Currency())
            FTable->FieldByName(QStringLiteral("TxIn"))->SetAsCurrency(moved);
        else if (moved < Currency())
            FTable->FieldByName(QStringLiteral("TxOut"))->SetAsCurrency(-moved);
        // The signed movement is added, not the figure shown under Out. With an opening balance of
        // 10, movements of 5 and -3 give balances of 15 and 12.
        FRunningQuantity += moved;
        FTable->FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(FRunningQuantity);
        FTable->FieldByName(QStringLiteral("InvocieId"))->SetValue(value("INVOICEID")->Value());
        FTable->FieldByName(QStringLiteral("TxType"))->SetAsString(value("TXTYPE")->AsString().trimmed());
        FTable->Post();
    }
    // Leaves the balance row current, so Enter in the grid straight after a fill opens nothing.
    FTable->First();
}

void TfrmHistItem::RefreshHistory()
{
    // The item is taken without reopening, because the single OpenHistory at the end covers the
    // item and both dates. That call is unconditional, so a refresh reads the rows again even when
    // nothing was changed.
    TakeItem(false);
    for (TDateEdit* edit : {edtStartdate, edtEndDate})
        edit->CheckValidDate();
    // A blank date leaves the module's last date in force.
    if (!edtStartdate->IsEmpty())
        FModule->SetStartDate(edtStartdate->Date());
    if (!edtEndDate->IsEmpty())
        FModule->SetEndDate(edtEndDate->Date());
    FModule->OpenHistory();
}

void TfrmHistItem::DateExit(TDateEdit* edit)
{
    edit->CheckValidDate();
    if (edit->IsEmpty())
        return;
    const TDateTime date = edit->Date();
    const bool start = edit == edtStartdate;
    // This test keeps the several routes from reading the history again for one date: the first
    // stores it and the others find no difference. It also stops the dates that the module itself
    // puts into the boxes from starting another opening.
    if (date == (start ? FModule->StartDate() : FModule->EndDate()))
        return;
    if (start)
        FModule->SetStartDate(date);
    else
        FModule->SetEndDate(date);
    FModule->OpenHistory();
}

QString TfrmHistItem::ChooseItem(const QString& typed)
{
    // An empty result means that no item was chosen: the search was cancelled, or one is open
    // already and a second is not started.
    if (IsItemSearchOpen())
        return QString();
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(FDatabase);
    search.SetWhereLine(QStringLiteral("Where ((IsRoot = 0) or (IsRoot is Null)) and i.ItemType=0"));
    search.OpenItems();
    search.StartSearch(typed);
    return search.ShowModal() == mrOk ? search.GetSelectedItemNo().trimmed() : QString();
}

void TfrmHistItem::ApplyItem() { TakeItem(true); }

bool TfrmHistItem::TakeItem(bool reopen)
{
    QString item = edtItemNo->text().trimmed();
    if (item == FModule->ItemNo())
        return false;
    TIBSQL& q = FModule->sqlMisc();
    // A number the item lookup does not find (the hidden root of the item tree is none) opens
    // the item search.
    const bool known = !item.isEmpty() && SelectItemByNo(q, item);
    q.Close();
    // An emptied box skips the search: the description is cleared and the module gets an empty
    // number. When a search ends without a choice, the box goes back to the module's number and
    // nothing else changes.
    if (!item.isEmpty() && !known) {
        item = ChooseItem(item);
        if (item.isEmpty()) {
            edtItemNo->setText(FModule->ItemNo());
            return false;
        }
        edtItemNo->setText(item);
    }
    lblItemDescription->setText(
        item.isEmpty() ? QString()
                       : SelectText(q, QStringLiteral("select ItemDescription from Item where ItemNo = ?"), {item}).trimmed());
    q.Close();
    FModule->SetItemNo(item);
    ShowCaption();
    if (reopen)
        FModule->OpenHistory();
    return true;
}

bool TfrmHistItem::HasEitherRight(const char* create, const char* edit)
{
    // The two columns are named by the fixed table of movement kinds, never by outside text.
    TIBSQL& q = FModule->sqlMisc();
    // A column name cannot be bound as a parameter, so the names are put into the text and only
    // the user ID is bound. SALESC and SALESE give "(SALESC = 1 or SALESE = 1)"; a user without a
    // row in USERS has no right.
    const bool granted =
        SelectExists(q, QStringLiteral("select 1 from USERS where USERID = ? and (%1 = 1 or %2 = 1)")
                            .arg(QLatin1String(create), QLatin1String(edit)),
                     {FUserID});
    q.Close();
    return granted;
}

TfrmHistItem::TDocumentPage TfrmHistItem::PageOfMovement(const QString& txType, int documentID)
{
    const QString t = txType.trimmed().toUpper();
    if (t == QLatin1String("P")) {
        TIBSQL& q = FModule->sqlMisc();
        ExecSQLValues(q, QStringLiteral("select Posted from APINV where APInvoiceID = ?"), {documentID});
        // A missing document or a null Posted counts as not invoiced, so the movement then opens
        // as a receipt.
        const bool invoiced = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
        q.Close();
        if (!invoiced)
            return {QStringLiteral("TShowPage_ReceiptItem"), "RECEIVEITEMC", "RECEIVEITEME"};
        return {QStringLiteral("TShowPage_PurchaseInvoice"), "PURCHASEC", "PURCHASEE"};
    }
    // An entry holds one or two kinds that share a page; an unused second slot is null and is
    // skipped below. The whole kind is compared, after trimming and upper-casing, so "S" does not
    // match "SD".
    static const struct {
        const char* Types[2];
        const char* Page;
        const char* Create;
        const char* Edit;
    } kinds[] = {
        {{"D", "DPI"}, "TShowPage_PurchaseReturn", "DMC", "DME"},
        {{"S", nullptr}, "TShowPage_SalesInvoice", "SALESC", "SALESE"},
        {{"SD", nullptr}, "TShowPage_DeliveryOrder", "DOC", "DOE"},
        {{"C", "CD"}, "TShowPage_SalesReturn", "CMC", "CME"},
        {{"A", "AV"}, "TShowPage_InventoryAdjustment", "ITEMC", "ITEME"},
        {{"J", nullptr}, "TShowPage_JobCosting", "JOBCOSTINGC", "JOBCOSTINGE"},
        {{"RM", "RG"}, "TShowPage_ProductResult", "FGC", "FGE"},
        {{"MR", nullptr}, "TShowPage_MaterialRelease", "MRC", "MRE"},
        {{"IU", nullptr}, "TShowPage_MatInUsed", "PROJC", "PROJE"},
    };
    for (const auto& k : kinds)
        for (const char* type : k.Types)
            if (type && t == QLatin1String(type))
                return {QString::fromLatin1(k.Page), k.Create, k.Edit};
    return {};
}

void TfrmHistItem::ViewInvoice()
{
    if (FTable->IsEmpty())
        return;
    const TField* idField = FTable->FieldByName(QStringLiteral("InvocieId"));
    // A movement without a document ID is treated like the balance row, which carries -1: nothing
    // opens and no refusal is raised.
    const int id = idField->IsNull() ? -1 : idField->AsInteger();
    if (id == -1)
        return;
    const TDocumentPage page = PageOfMovement(FTable->FieldByName(QStringLiteral("TxType"))->AsString(), id);
    // The page is tested first because an empty one comes with null right names, which must not
    // get into the query. A kind without a page and a missing right raise the same message.
    if (page.Page.isEmpty() || !HasEitherRight(page.Create, page.Edit))
        throw Exception(ProjectResourceString::strMsg.Text());
    if (OpenPage)
        OpenPage(page.Page, id);
}

void TfrmHistItem::PrintHistory()
{
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("TNvxReportItemHistoryList")}));
    for (TDateEdit* edit : {edtStartdate, edtEndDate})
        edit->CheckValidDate();
    // The period comes from the boxes, even if the grid has not been reopened with it; a blank box
    // falls back to the module's date.
    const TDateTime from = edtStartdate->IsEmpty() ? FModule->StartDate() : edtStartdate->Date();
    const TDateTime to = edtEndDate->IsEmpty() ? FModule->EndDate() : edtEndDate->Date();
    // The item comes from the module, so a number typed but not yet taken is not printed. A local
    // copy is needed because replace changes the string in place: O'RING goes into the filter as
    // 'O''RING', its quote doubled.
    QString item = FModule->ItemNo();
    services.PreviewReportPage(QStringLiteral("TNvxReportItemHistoryList"),
                               {QStringLiteral("PARAMDATE1#=#") + DateToDMYText(from),
                                QStringLiteral("PARAMDATE2#=#") + DateToDMYText(to),
                                QStringLiteral("ITEM.ITEMNO#in#('%1')").arg(item.replace(QLatin1Char('\''), QStringLiteral("''")))});
}

bool TfrmHistItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == edtStartdate || watched == edtEndDate)) {
        // Leaving the date for another control of the window, not the window for another.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // FFilling is tested because the fill handles events between rows, and a date taken then
        // would reopen the query in the middle of its own rows.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !FFilling)
            RunGuarded([&] { DateExit(static_cast<TDateEdit*>(watched)); });
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmHistItem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == edtItemNo) {
            // Zero marks the key as used, so that it does not act on the focused control as well.
            key = 0;
            RunGuarded([this] { ApplyItem(); });
            SelectNextControl(this, true);
        } else if (focused == edtStartdate || focused == edtEndDate) {
            // Enter takes the date and moves on, as Tab does.
            key = 0;
            RunGuarded([&] { DateExit(static_cast<TDateEdit*>(focused)); });
            // From the end date the focus goes straight to the grid, past the quantity switch and
            // the buttons; there Enter opens the current row's document.
            if (focused == edtEndDate)
                gridItemHist->setFocus();
            else
                SelectNextControl(this, true);
        } else if (focused == gridItemHist) {
            key = 0;
            RunGuarded([this] { ViewInvoice(); });
        }
    }
}
