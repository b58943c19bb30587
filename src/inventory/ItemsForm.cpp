/*
 * Runs the item list window: a grid over the item module's list dataset, a filter panel beside it,
 * and toolbar and menu actions on the current row. The module holds the filter, the sort order and
 * the query. The window writes the clerk's choices into it, has it reopen the list, and then finds
 * the same item number again, because reopening loses the row. FormCreate must connect the module
 * before it builds the panel, and must open the list before it sets up the columns. Cards opened
 * from here call Reopen when they are destroyed, so the grid follows edits without being told what
 * changed.
 */
#include "inventory/ItemsForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "inventory/ItemByWarehsList.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemListFilter.h"
#include "inventory/ItemText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

// The module gets the same database and user as the window. The constructor makes only the
// buttons, menu entries and hooks; the connection and the first opening of the list wait for
// FormCreate.
TfrmItems::TfrmItems(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FDatabase(database), FUserID(userID),
      FModule(std::make_unique<TdmItem>(nullptr, 1, QString(), userID, nullptr, database)),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmItems"));
    SetCaption(ProjectResourceString::STR_ITEMS.Text());
    SetDefaultCloseAction(caFree);
    // OpenCard takes an empty number for a new item, as btnNewClick passes it. The card deletes
    // itself on closing, and its destroyed signal reloads the list whether or not anything was
    // saved. With this window as the connection's context, a card that outlives the list no longer
    // calls into it.
    OpenCard = [this](const QString& itemNo) {
        auto* card = CreateForm<TfrmItem>(nullptr, FDatabase, itemNo, FUserID);
        card->setAttribute(Qt::WA_DeleteOnClose);
        connect(card, &QObject::destroyed, this, [this] { RunGuarded([this] { Reopen(); }); });
        card->show();
    };
    FSource->SetDataSet(&FModule->tblList());
    DBGrid->SetDataSource(FSource.get());

    // The e-invoice export, made before the window's language is loaded so that it takes it.
    btnExportEFaktur = btnReserved2;
    btnExportEFaktur->setText(ItemListText::EXPORT_EFAKTUR.Text());
    btnExportEFaktur->setToolTip(ItemListText::EXPORT_EFAKTUR.Text());
    btnExportEFaktur->setIcon(ThemeIcon(QStringLiteral("document-export"), QStyle::SP_DialogSaveButton));
    btnExportEFaktur->setVisible(true);
    connect(btnExportEFaktur, &QToolButton::clicked, this, [this] { RunGuarded([this] { ExportEFakturClick(); }); });
    btnImport = btnReserved1;
    btnImport->setText(ItemListText::IMPORT_FROM_FILE.Text());
    btnImport->setToolTip(ItemListText::IMPORT_FROM_FILE.Text());
    btnImport->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    // A picture of its own, so that the button takes the width of its caption.
    btnImport->setProperty("ImageIndex", 7);
    btnImport->setVisible(true);
    connect(btnImport, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });
    popExportEFaktur = new QAction(ItemListText::EXPORT_EFAKTUR.Text(), this);
    popExportEFaktur->setObjectName(QStringLiteral("popExportEFaktur"));
    // Each new entry is inserted directly before popColor, so the order of these calls is the
    // order in the menu: export, history, warehouses, mutation.
    PopupMenu->insertAction(popColor, popExportEFaktur);
    connect(popExportEFaktur, &QAction::triggered, this, [this] { RunGuarded([this] { ExportEFakturClick(); }); });
    popItemHistory = new QAction(QStringLiteral("Item &History"), this);
    popItemHistory->setObjectName(QStringLiteral("popItemHistory"));
    PopupMenu->insertAction(popColor, popItemHistory);
    connect(popItemHistory, &QAction::triggered, this, [this] { RunGuarded([this] { ItemHistoryClick(); }); });
    popWarehouses = new QAction(QStringLiteral("&Warehouses"), this);
    popWarehouses->setObjectName(QStringLiteral("popWarehouses"));
    PopupMenu->insertAction(popColor, popWarehouses);
    connect(popWarehouses, &QAction::triggered, this, [this] { RunGuarded([this] { WarehousesClick(); }); });
    popMutationByWarehouse = new QAction(QStringLiteral("&Mutation by Warehouse"), this);
    popMutationByWarehouse->setObjectName(QStringLiteral("MutationItembyWarehouse1"));
    PopupMenu->insertAction(popColor, popMutationByWarehouse);
    connect(popMutationByWarehouse, &QAction::triggered, this, [this] { RunGuarded([this] { MutationByWarehouseClick(); }); });
    // A replaceable hook, so the export can be given a file name without a dialog. An empty string
    // means that the clerk cancelled.
    AskExportFile = [this] {
        QFileDialog dialog(this, ItemListText::EXPORT_EFAKTUR.Text());
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setNameFilter(ItemListText::EXPORT_FILTER.Text());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
}

void TfrmItems::ExportEFakturClick()
{
    // An unset hook counts as a cancelled dialog. The completion message comes after the export
    // call, so an export that throws never reports success.
    const QString file = AskExportFile ? AskExportFile() : QString();
    if (file.isEmpty())
        return;
    FModule->ExportItemsForTaxInvoice(file);
    MessageDlg(Format(ItemListText::EXPORT_DONE.Text(), {QDir::toNativeSeparators(file)}), TMsgDlgType::mtInformation,
               mbOK);
}

// Rights, preferences and the current row are read each time the menu opens, since all three
// decide what is offered. Without a rights object nothing is withheld, but without a preferences
// object the two warehouse entries stay hidden.
void TfrmItems::PopupMenuPopup()
{
    TfrmList::PopupMenuPopup();
    const TUserPrivilage* rights = GetUserPrivilage();
    // History needs type 0 and no children: a parent item with CHILDCOUNT 3 has the entry greyed
    // even if its own type is 0.
    popItemHistory->setEnabled(CurrentInt(QStringLiteral("ITEMTYPE")) == 0 && CurrentInt(QStringLiteral("CHILDCOUNT")) == 0 &&
                               (!rights || rights->HasRight(QStringLiteral("ITEMR"))));
    const TPreferenceData* preferences = GetPreferenceData();
    popWarehouses->setVisible(preferences && preferences->MultiWarehouse);
    popWarehouses->setEnabled(!SelectedItem().isEmpty());
    popMutationByWarehouse->setVisible(preferences && preferences->MultiWarehouse);
    popMutationByWarehouse->setEnabled(CurrentInt(QStringLiteral("ITEMTYPE")) == 0 && CurrentInt(QStringLiteral("CHILDCOUNT")) == 0 &&
                                       (!rights || rights->HasRight(QStringLiteral("WAREHOUSER"))));
}

void TfrmItems::MutationByWarehouseClick()
{
    const QString itemNo = SelectedItem();
    if (itemNo.isEmpty())
        return;
    // The item's bounds in the item tree let the report cover the item by range. A left bound of 0
    // or less is taken as having no place in the tree, and no report opens.
    const auto [lft, rgt] = FModule->TreeBoundsOf(itemNo);
    if (lft <= 0)
        return;
    // The report's own item filter, shown in its options, so that the clerk may widen it there.
    TShowPage_Report page(QStringLiteral("TNvxReportMutationByItemByWarehouse"));
    page.SetItemFilter(itemNo, lft, rgt, true);
    page.Preview();
}

void TfrmItems::ImportFromFileClick()
{
    // Importing makes items: the create right.
    const TUserPrivilage* rights = GetUserPrivilage();
    // The right is tested before anything in the registry is touched, so a refusal leaves the
    // registry's parameters as they were.
    if (rights && !rights->HasRight(QStringLiteral("ITEMC")))
        throw Exception(ProjectResourceString::strMsg.Text());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The registry is shared by the pages opened through it, so the parameters are cleared before
    // new ones are set; otherwise values from an earlier page could reach this one. Clearing after
    // setting would lose the new value.
    registry->ClearParams();
    // The item kind of the import wizard.
    registry->Params().Int1 = 3;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

void TfrmItems::WarehousesClick()
{
    const QString itemNo = SelectedItem();
    if (itemNo.isEmpty())
        return;
    TfrmItemByWareHSList::ShowItem(FDatabase, FModule->WorkTransaction(), itemNo);
}

void TfrmItems::ItemHistoryClick()
{
    const QString itemNo = SelectedItem();
    if (itemNo.isEmpty())
        return;
    // The handler tests the type itself and does not rely on the menu's enabled state, which was
    // worked out when the menu last opened.
    if (CurrentInt(QStringLiteral("ITEMTYPE")) != 0) {
        MessageDlg(ProjectResourceString::MSG_ERR_NOT_INV_PART.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    registry->ClearParams();
    registry->SetIDText(itemNo);
    registry->ShowPage(QStringLiteral("TShowPage_ItemHistory"));
}

TfrmItems::~TfrmItems()
{
    // FSource is destroyed right after this body, before the base window's parts, so the grid must
    // let go of it here or it would keep a pointer to a source that is gone.
    DBGrid->SetDataSource(nullptr);
}

void TfrmItems::FormCreate(QObject* sender)
{
    // Set before the first ApplyFilter, so that captions the module makes from its filter reach
    // this window.
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    FModule->ConnectDatabase(true);
    // The panel needs the connection for its lookups and copies the module's filter into its
    // controls. It therefore comes after ConnectDatabase and before the list first opens.
    BuildFilterPanel();
    FModule->ApplyFilter(true);
    // One row for each grid column, in display order. Each field name must exist in the list's
    // query, because it is looked up again below to set its display width.
    const struct {
        const char* Field;
        const char* Title;
        int Width;
    } columns[] = {{"ITEMNO", "Item No.", 110},  {"ITEMDESCRIPTION", "Item Description", 280}, {"ITEMTYPENAME", "Type", 130},
                   {"UNIT1", "Unit", 50},        {"UNITPRICE", "Selling Price", 110},         {"QTY", "Quantity", 90}};
    TDataSet& ds0 = FModule->tblList();
    for (const auto& c : columns) {
        // The cast relies on the grid creating its columns as TnvExColumn; a grid that made
        // another column type would break it.
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        column->SetWidth(c.Width);
        // The pixel width becomes a width in characters at 8 pixels each, rounded down: 110 gives
        // 13 and 280 gives 35.
        ds0.FieldByName(QString::fromLatin1(c.Field))->SetDisplayWidth(c.Width / 8);
    }
    TDataSet& ds = FModule->tblList();
    ds.FieldByName(QStringLiteral("UNITPRICE"))->SetDisplayFormat(QStringLiteral("#,##0.####"));
    // The part after the semicolon formats negative numbers, so 1234.5 shows as 1,234.5 and
    // -1234.5 as (1,234.5).
    ds.FieldByName(QStringLiteral("QTY"))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    TfrmList::FormCreate(sender);
    // The export's caption is longer than a spare button's width: the button takes its text's.
    btnExportEFaktur->setMinimumWidth(0);
    btnExportEFaktur->setMaximumWidth(QWIDGETSIZE_MAX);
    // the list's own widths
    for (int i = 0; i < int(std::size(columns)) && i < DBGrid->Columns().Count(); ++i)
        DBGrid->Columns().Items(i)->SetWidth(columns[i].Width);
    // The caption as the filter has it, over the window's own.
    FModule->ApplyFilter(false);
    DBGrid->OnTitleClick = [this](TColumn* column) {
        RunGuarded([&] { SortByField(column ? column->FieldName() : QString()); });
    };
    if (popSortby)
        connect(popSortby, &QAction::triggered, this, [this] {
            RunGuarded([this] {
                const QString current = SelectedItem();
                FModule->ToggleTreeOrder();
                if (!current.isEmpty())
                    Locate(current);
            });
        });
}

void TfrmItems::BuildFilterPanel()
{
    using namespace ProjectResourceString;
    QWidget* content = FilterBox->widget();
    // The filter box's content must already have a box layout; the cast is unchecked, and
    // addStretch below needs that type.
    auto* layout = static_cast<QBoxLayout*>(content->layout());
    const auto label = [&](const QString& caption) { layout->addWidget(new QLabel(caption, content)); };
    // Makes a check box that applies the whole panel whenever it changes. Captions of up to 22
    // characters are the box's own text; longer ones go into a wrapping label beside it, since a
    // check box does not wrap its text.
    const auto check = [&](const char* name, const QString& caption) {
        auto* box = new QCheckBox(content);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(caption);
        if (caption.size() <= 22) {
            box->setText(caption);
            layout->addWidget(box);
        } else {
            // A long caption wraps beside its box within the narrow panel; a click on it toggles.
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            auto* text = new QLabel(caption, content);
            text->setWordWrap(true);
            text->installEventFilter(this);
            // The label carries its box as a plain QObject pointer, the same type eventFilter
            // reads back. Storing it as QCheckBox* would make the two ends depend on a conversion.
            text->setProperty("toggles", QVariant::fromValue(static_cast<QObject*>(box)));
            row->addWidget(box, 0, Qt::AlignTop);
            row->addWidget(text, 1);
            layout->addLayout(row);
        }
        connect(box, &QCheckBox::toggled, this, [this](bool) { RunGuarded([this] { ApplyFilterPanel(); }); });
        return box;
    };
    const auto combo = [&](const char* name, const QString& caption) {
        label(caption);
        auto* box = new QComboBox(content);
        box->setObjectName(QLatin1String(name));
        layout->addWidget(box);
        return box;
    };
    cbSuspended = combo("cbSuspended", STR_Suspended.Text());
    cbSuspended->addItem(ItemListText::NOT_SUSPENDED.Text(), TItemListFilter::NotSuspended);
    cbSuspended->addItem(STR_Suspended.Text(), TItemListFilter::SuspendedOnly);
    cbSuspended->addItem(STR_ALL.Text(), TItemListFilter::AnySuspended);
    cbCategory = combo("cbCategory", ItemText::PROP_CATEGORY.Text());
    cbFilterItem = combo("cbFilterItem", ItemText::ITEM.Text());
    // Comes after both combos exist, because it reads and fills them directly.
    FillFilterLookups();
    label(ItemText::ITEM_TYPE.Text());
    for (int t = 0; t < 4; ++t)
        chkType[t] = check(QStringLiteral("chkType%1").arg(t).toLatin1().constData(), ItemText::TypeName(t));
    chkHideZero = check("chkHideZero", ItemListText::HIDE_ZERO.Text());
    chkQtyOnParent = check("chkQtyOnParent", ItemListText::QTY_ON_PARENT.Text());
    label(ItemText::PROP_PART_TYPE.Text());
    const TResString* parts[] = {&STR_RAWMTRL, &STR_SUBSIDIARYMTRL, &STR_WIPMTRL, &STR_FINGOODSMTRL, &STR_OTHERMTRL};
    for (int t = 0; t < 5; ++t)
        chkPartType[t] = check(QStringLiteral("chkPartType%1").arg(t).toLatin1().constData(), parts[t]->Text());
    layout->addStretch(1);

    // The panel shows the module's filter as a new list has it.
    const TItemListFilter& f = FModule->ListFilter();
    // Signals are held back while the controls are set. The check boxes are already connected, and
    // one toggle would run ApplyFilterPanel, which writes every control back into the very filter
    // being read here, including those not yet set.
    const QSignalBlocker b1(cbSuspended), b2(cbCategory), b3(cbFilterItem);
    cbSuspended->setCurrentIndex(cbSuspended->findData(f.Suspended));
    for (int t = 0; t < 4; ++t) {
        const QSignalBlocker b(chkType[t]);
        chkType[t]->setChecked(f.Types[t]);
    }
    for (int t = 0; t < 5; ++t) {
        const QSignalBlocker b(chkPartType[t]);
        chkPartType[t]->setChecked(f.PartTypes[t]);
    }
    {
        const QSignalBlocker b(chkHideZero);
        chkHideZero->setChecked(f.HideZero);
        // Hiding zero quantities makes sense only when the list shows quantities. ApplyFilterPanel
        // applies the same condition, so a ticked but disabled box has no effect.
        chkHideZero->setEnabled(FModule->IsShowQuantity());
    }
    {
        const QSignalBlocker b(chkQtyOnParent);
        chkQtyOnParent->setChecked(f.ShowQtyOnParent);
    }
    // The combos are connected last, so filling and presetting them does not requery the list.
    for (QComboBox* box : {cbSuspended, cbCategory, cbFilterItem})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this](int) { RunGuarded([this] { ApplyFilterPanel(); }); });
}

void TfrmItems::FillFilterLookups()
{
    // Clearing and refilling would change the current index several times; blocked signals keep
    // each change from reopening the list with a half-filled panel.
    const QSignalBlocker b1(cbCategory), b2(cbFilterItem);
    // The choices are kept by their data, not their position, because the refilled lists may be
    // longer, shorter or in another order. On the first call the combos are empty and the data is
    // invalid, so the defaults below, -1 and an empty number, are looked up instead.
    const QVariant category = cbCategory->currentData(), item = cbFilterItem->currentData();
    cbCategory->clear();
    for (const auto& [id, name] : FModule->QueryItemCategories())
        cbCategory->addItem(name, id);
    cbFilterItem->clear();
    // The text is indented two spaces a level, so an item at level 2 starts after four spaces. The
    // bare item number is kept as data, and the filter uses only that.
    for (const TdmItem::TFilterItem& i : FModule->QueryItemFilters())
        cbFilterItem->addItem(i.ItemNo.isEmpty() ? i.Description
                                                 : QString(i.IndentLevel * 2, QLatin1Char(' ')) + i.ItemNo + QStringLiteral(" - ") + i.Description,
                              i.ItemNo);
    // what was chosen stays chosen
    cbCategory->setCurrentIndex(std::max(0, cbCategory->findData(category.isValid() ? category : QVariant(-1))));
    // findData returns -1 for an item that no longer exists, and the maximum turns that into the
    // first entry.
    cbFilterItem->setCurrentIndex(std::max(0, cbFilterItem->findData(item.isValid() ? item : QVariant(QString()))));
}

void TfrmItems::ApplyFilterPanel()
{
    // This is a reference to the module's own filter, so the assignments take effect there
    // directly. The item number goes through SetFilterItemNo instead, and nothing is queried until
    // ApplyFilter.
    TItemListFilter& f = FModule->ListFilter();
    f.Suspended = cbSuspended->currentData().toInt();
    for (int t = 0; t < 4; ++t)
        f.Types[t] = chkType[t]->isChecked();
    for (int t = 0; t < 5; ++t)
        f.PartTypes[t] = chkPartType[t]->isChecked();
    f.HideZero = chkHideZero->isChecked() && FModule->IsShowQuantity();
    f.ShowQtyOnParent = chkQtyOnParent->isChecked();
    f.CategoryID = cbCategory->currentIndex() < 0 ? -1 : cbCategory->currentData().toInt();
    FModule->SetFilterItemNo(cbFilterItem->currentIndex() < 0 ? QString() : cbFilterItem->currentData().toString());
    // Read before ApplyFilter, which reopens the list and loses the row. If the new filter
    // excludes the item, Locate finds nothing and the list stays where opening it left it.
    const QString current = SelectedItem();
    FModule->ApplyFilter(true);
    if (!current.isEmpty())
        Locate(current);
}

void TfrmItems::SortByField(const QString& fieldName)
{
    const QString field = fieldName.toUpper();
    // Tree order is the fallback for columns without an order of their own, so a click on Unit or
    // Selling Price, or an empty field name, returns the list to the tree.
    int kind = TItemListOrder::ByTree;
    if (field == QLatin1String("ITEMNO"))
        kind = TItemListOrder::ByNumber;
    else if (field == QLatin1String("ITEMDESCRIPTION"))
        kind = TItemListOrder::ByDescription;
    else if (field == QLatin1String("QTY"))
        kind = TItemListOrder::ByQuantity;
    else if (field == QLatin1String("ITEMTYPENAME"))
        kind = TItemListOrder::ByType;
    const QString current = SelectedItem();
    FModule->SetItemOrder(kind);
    FModule->OpenList();
    if (!current.isEmpty())
        Locate(current);
}

// Throws when no preview service is installed. The report receives the date and the filter's
// condition, but not the grid's sort order.
void TfrmItems::btnPrintClick()
{
    const QString reportClass = QStringLiteral("TNvxReportItemList");
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {reportClass}));
    // What the list shows now: its filter panel's choices, quantities of today.
    services.PreviewReportPage(reportClass, {QStringLiteral("PARAMDATE1#=#") + DateToDMYText(Date()),
                                             QStringLiteral("ITEM.ITEMNO##") + FModule->ListFilter().ReportCondition()});
}

// Returns an empty string when the list is closed or has no rows. Both ends must be true at once
// for that: Eof alone can also mean that the cursor has run past the last of several rows.
QString TfrmItems::SelectedItem() const
{
    TDataSet& ds = FModule->tblList();
    if (!ds.Active() || (ds.Eof() && ds.Bof()))
        return {};
    return ds.FieldByName(QStringLiteral("ITEMNO"))->AsString();
}

bool TfrmItems::Locate(const QString& itemNo)
{
    return FModule->tblList().Locate(QStringLiteral("ITEMNO"), QVariantList{itemNo}, {});
}

// The lookups are refilled along with the list, since a card may have added or renamed an item
// offered in the filter. The test covers a call made before the panel is built, when the combos do
// not exist yet.
void TfrmItems::Reopen()
{
    const QString current = SelectedItem();
    if (cbFilterItem)
        FillFilterLookups();
    FModule->OpenList();
    if (!current.isEmpty())
        Locate(current);
}

void TfrmItems::btnNewClick()
{
    OpenCard(QString());
}

void TfrmItems::btnEditClick()
{
    const QString item = SelectedItem();
    if (!item.isEmpty())
        OpenCard(item);
}

void TfrmItems::btnDeleteClick()
{
    const QString item = SelectedItem();
    if (item.isEmpty())
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    if (MessageDlg(Format(ItemText::CONFIRM_DELETE.Text(), {item}), TMsgDlgType::mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    // DeleteItem takes no argument, so the module must first be told which item is meant and
    // reload its item data. The number was read before the confirmation, so the item deleted is
    // the one named in the question.
    FModule->SetSItemNo(item);
    FModule->RefreshItemList();
    try {
        FModule->DeleteItem();
    } catch (...) {
        // A failed delete also reloads the list, so the grid shows what the database holds; the
        // original exception then goes on to the caller.
        Reopen();
        throw;
    }
    Reopen();
}

void TfrmItems::btnRefreshClick()
{
    Reopen();
}

void TfrmItems::popRefreshClick()
{
    Reopen();
}

bool TfrmItems::eventFilter(QObject* watched, QEvent* event)
{
    // Only the wrapped captions carry the "toggles" property. For other watched objects the lookup
    // gives null and the event goes to the base class. Toggling emits the box's signal, so a click
    // on the caption applies the filter just as a click on the box does.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* box = qobject_cast<QCheckBox*>(watched->property("toggles").value<QObject*>()); box && box->isEnabled()) {
            box->toggle();
            return true;
        }
    return TfrmList::eventFilter(watched, event);
}
