/*
 * Shows one item on a tabbed card and writes what the user changes back into the item dataset of
 * TdmItem, which owns the rules, the transaction and the save. BuildControls makes the boxes,
 * FillLookups fills the choice lists, ShowRecord copies the record into the boxes, and
 * ApplyControl carries a changed box back to its field after EnsureEditing has put the record into
 * edit. FLoading is up while code rather than the user changes the boxes, so that their signals do
 * not come back as edits. Text not yet handed over keeps its box's modified flag, and ApplyAll
 * collects it before a save or before a dialog that works on the same module. A search or the
 * chart of accounts exchanges results with the card through a string buffer and a posted window
 * message.
 */
#include "inventory/ItemForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "inventory/ExtraUnitForm.h"
#include "inventory/ExtraUnitPriceForm.h"
#include "inventory/ItemOBForm.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/ItemWindowText.h"
#include "inventory/ItemCustomFieldForm.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "ledger/GLAccountForm.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"
#include "ui/ShowPage.h"

#include <algorithm>

#include <QtWidgets/QAbstractItemView>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace {

// The item's account fields by the tag of their combo.
const char* const AccountFields[9] = {"INVENTORYGLACCNT", "SALESGLACCNT", "SALESRETGLACCNT", "PURCHASERETGLACCNT",
                                      "COGSGLACCNT", "SALESDISCOUNTACCNT", "GOODSTRANSITACCNT", nullptr,
                                      "UNBILLEDACCOUNT"};

// The account boxes of the "G&L Accounts" page: dropped down, the empty entry reads
// "<New GL Account>" and picking it asks for a new ledger account; Delete empties the box.
class TItemAccountCombo : public QComboBox {
public:
    // Handling the pick is queued so that the new-account request starts after the combo has
    // finished delivering its signals. By then two earlier queued steps have run: hidePopup's
    // reset of the flag and ApplyControl's return to the former entry. An entry 0 reached by
    // keyboard with the list closed does not count as a request, because FPopupShown is down then.
    explicit TItemAccountCombo(QWidget* parent) : QComboBox(parent)
    {
        connect(this, &QComboBox::activated, this, [this](int index) {
            // The empty entry picked from the dropped-down list: a new account.
            if (index == 0 && FPopupShown && OnEmptyPicked)
                QMetaObject::invokeMethod(this, [this] { OnEmptyPicked(); }, Qt::QueuedConnection);
        });
    }
    std::function<void()> OnEmptyPicked;
    // Dropped down: the list is read again first.
    std::function<void()> OnDropDown;
    // The list is dropped down, or its choice is still being delivered.
    bool PopupShown() const { return FPopupShown; }
    // The entry current when the list was dropped down.
    int IndexBeforePopup() const { return FIndexBefore; }

    // The refill comes first because it can move entries: an account at index 5 stands at 6 once a
    // lower number has been added. Reading the index after it gives a position that is still right
    // when ApplyControl restores it. The refill also leaves entry 0 blank, so its caption has to
    // be set afterwards.
    void showPopup() override
    {
        if (OnDropDown)
            OnDropDown();
        FIndexBefore = currentIndex();
        FPopupShown = true;
        if (count() > 0)
            setItemText(0, ProjectResourceString::STR_NEWGLACCOUNT.Text());
        QComboBox::showPopup();
    }
    // Entry 0 gets its blank text back, so that a closed box without an account looks empty
    // instead of offering a new one. Lowering the flag right here would be too early:
    // currentIndexChanged and activated come after this call, and both look at it to tell a pick
    // from the list from another way to index 0.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (count() > 0)
            setItemText(0, QString());
        // The choice arrives after the list is closed.
        QMetaObject::invokeMethod(this, [this] { FPopupShown = false; }, Qt::QueuedConnection);
    }

protected:
    // With the list closed, going to index 0 runs the normal change path: ApplyControl reads the
    // entry's empty data and clears the field. The keypad modifier is masked out so that the
    // keypad's Delete works too, while Delete with Ctrl, Shift or Alt goes on to the base class.
    void keyPressEvent(QKeyEvent* event) override
    {
        // Delete empties the box (and the item's account).
        if (event->key() == Qt::Key_Delete && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && count() > 0) {
            setCurrentIndex(0);
            return;
        }
        QComboBox::keyPressEvent(event);
    }

private:
    int FIndexBefore = -1;
    bool FPopupShown = false;
};

// The chart of accounts asked for a new account of the item's account field of the tag (0
// inventory, 1 sales, 2 sales return, 3 purchase return, 4 cost of sales, 5 sales discount, 6
// goods in transit, 7 finished material, 8 unbilled) for an item of the kind: Int1 the account
// type, Int2 the kind (less one for the inventory account).
TParamData ItemAccountPageParams(int tag, int itemKind)
{
    TParamData p;
    p.Int2 = itemKind;
    switch (tag) {
    // For the inventory account both values depend on the kind: kind 0 gives Int1 9 and Int2 -1,
    // kind 1 gives Int1 19 and Int2 0. The other tags leave Int2 at the kind itself, as set above
    // the switch.
    case 0:
        p.Int1 = itemKind == 1 ? 19 : 9;
        p.Int2 = itemKind - 1;
        break;
    case 1:
    case 2:
    case 5: p.Int1 = 17; break;
    case 4: p.Int1 = 18; break;
    case 8: p.Int1 = 14; break;
    default: p.Int1 = 9; break; // 3, 6, 7
    }
    return p;
}

// Shows a dialog of the card modally (tests hook in here).
std::function<TModalResult(TAnchestorForm&)>& itemDialogHook()
{
    // The hook is a local static handed out by reference, so it exists from the first call on and
    // SetItemCardDialogHook can assign to the same object that ShowItemDialog reads. There is one
    // for the whole program, not one a card.
    static std::function<TModalResult(TAnchestorForm&)> hook;
    return hook;
}

// An empty hook means the dialog is really shown. The price, opening-balance, unit and
// custom-field dialogs come through here; the item search of btnSearchSubClick and the message
// boxes do not, so a hook does not catch them.
TModalResult ShowItemDialog(TAnchestorForm& dialog)
{
    return itemDialogHook() ? itemDialogHook()(dialog) : dialog.ShowModal();
}

const char* const PictureFilter = "Pictures (*.bmp *.ico *.wmf *.emf *.jpg *.jpeg)";

// A price, quantity or cost as the program's other windows show amounts: grouped, with the
// marks of the settings (the box reads it back so, or as typed).
QString CardAmountText(Currency c)
{
    // Up to four decimals are shown and trailing zeros are dropped: 1250.5 reads 1,250.5 where the
    // settings use a comma for grouping and a point for decimals.
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}

// Returning true swallows the key, returning false lets the box have it. Keys without printable
// text (arrows, Backspace) and combinations with Ctrl or Alt pass untouched, so editing and
// clipboard shortcuts keep working. Of the printable keys, digits and the five signs pass: 10+5%
// can be typed, while a letter beeps. The filter looks at single keys and does not judge whether
// the finished text makes sense.
class TDiscountKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || !text.at(0).isPrint())
            return false;
        const QChar c = text.at(0);
        if (c.isDigit() || QStringView(u"%+,-.").contains(c))
            return false;
        QApplication::beep();
        return true;
    }
};

} // namespace

// The hook replaces the one before it, for cards already open as well. Passing an empty function
// brings the real dialogs back.
void SetItemCardDialogHook(std::function<TModalResult(TAnchestorForm&)> hook)
{
    itemDialogHook() = std::move(hook);
}

// The order of the steps matters. The module's callbacks point at boxes, so the boxes are built
// first; the lists are filled from the connected database; and the category is set before NewItem,
// which reads it. ShowRecord comes last, since it selects entries by looking them up in the filled
// lists. A number that finds no record leads to a new item, just as an empty number does.
TfrmItem::TfrmItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID, int itemTypeHint,
                   int category)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmItem>(nullptr, 0, itemNo, userID, nullptr, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmItem"));
    SetCaption(QStringLiteral("Item"));
    SetKeyPreview(true);
    resize(720, 628);
    // The file choice is a replaceable function, so the dialog can be swapped for another source
    // of a file name. An empty result counts as cancelled and leaves the picture as it is.
    ChoosePictureFile = [this] {
        return QFileDialog::getOpenFileName(this, ItemWindowText::LOAD_LOGO.Text(), QString(), QString::fromLatin1(PictureFilter));
    };
    FModule->OnWarningRangeData = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtWarning, mbOKCancel) == mrOk;
    };
    // The clerk makes a reserved item himself: which one it is, and whether to go on.
    FModule->OnContinueItemRsv = [](const QString& no) {
        const QString what = no == QLatin1String("0") ? ItemText::ITEM_OPENING_BALANCE.Text()
                                                      : ProjectResourceString::strDownPayment.Text();
        return MessageDlg(Format(QStringLiteral("%s = %s"), {no, what}) + QLatin1Char('\r') +
                              ProjectResourceString::MSG_WARN_GLACCNT_2.Text(),
                          TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
    // Building the boxes already raises signals: the first entry added to cboInvGroup moves its
    // index from -1 to 0, which would otherwise run ApplyControl and change the record before the
    // card has shown it.
    FLoading = true;
    BuildControls();
    FLoading = false;
    // A tax code the company has no tax for is refused at the save, at the box that holds it.
    const auto focusOnSalesPage = [this](QWidget* box) {
        pgcItem->setCurrentWidget(tabSales);
        box->setFocus();
    };
    FModule->OnFocusTax = [this, focusOnSalesPage] { focusOnSalesPage(editTaxCodes); };
    FModule->OnFocusPTax = [this, focusOnSalesPage] { focusOnSalesPage(editPTaxCodes); };
    // A refused or doubtful account is shown in its box on the accounts page.
    FModule->OnFocusAccountCombo = [this](const QString& combo) {
        static const char* const names[9] = {"Inventory", "Sales", "SalesRet", "PurRet", "COGS", "SalesDisc", "GIT", nullptr,
                                             "UnBilled"};
        // The names stand in tag order, as AccountFields does, with a gap at 7. The test is
        // isHidden and not isVisible, because a box on a page that is not in front is invisible
        // without having been hidden; only a row closed up by ApplyAccountRows is to be passed
        // over. The page is brought to the front first, since a box on a covered page cannot take
        // the focus.
        for (int i = 0; i < 9; ++i)
            if (names[i] && combo == QLatin1String(names[i]) && !cbAccounts[i]->isHidden()) {
                pgcItem->setCurrentWidget(cbAccounts[i]->parentWidget());
                cbAccounts[i]->setFocus();
            }
    };
    // Another user changed the chart of accounts: the lists are read again once the alert is
    // through, each box showing the account its field holds (emptied when it left the chart).
    FModule->OnAccountsChanged = [this] {
        // Closing is asked when the queued call runs, not when it is queued, since the card may
        // have begun to close in between. With the card as the context object, Qt drops the call
        // if the card has been destroyed by then.
        QMetaObject::invokeMethod(this, [this] {
            if (!Closing())
                RunGuarded([this] { FillAccountLists(true); });
        }, Qt::QueuedConnection);
    };
    // The general page's box of a refused number, description, kind or cost.
    const auto focusOnGeneralPage = [this](QWidget* box) {
        pgcItem->setCurrentWidget(tabGeneral);
        box->setFocus();
    };
    FModule->OnItemNoSetFocus = [this, focusOnGeneralPage] { focusOnGeneralPage(edtItemNo); };
    FModule->OnFocusItemDesc = [this, focusOnGeneralPage] { focusOnGeneralPage(edtDescription); };
    FModule->OnFocusItemType = [this, focusOnGeneralPage] { focusOnGeneralPage(rbInventory); };
    FModule->OnFocusCost = [this, focusOnGeneralPage] { focusOnGeneralPage(edtCost); };
    // An opening balance saved without the serial numbers it needs: its window, to enter them.
    FModule->OnShowOBForm = [this] { btnSplitClick(); };
    FModule->ConnectDatabase(true);
    FillLookups();
    FModule->SetCatItem(category);
    // A stored item needs its opening-balance entries read before ShowRecord, which takes the
    // entry count, the warehouse and the date from the module and not from the item's fields.
    if (itemNo.isEmpty() || FModule->dstItem().Eof())
        FModule->NewItem(itemTypeHint);
    else
        FModule->LoadOpeningBalanceState();
    ShowRecord();
}

// Shows or hides the part type and the standard cost and closes the gap they leave. Visibility is
// set at each call, but the rows below are moved only when the state really changes; without that
// test a second call with the same value would shift them again.
void TfrmItem::ShowManufacturingRows(bool shown)
{
    pnlInvGroup->setVisible(shown);
    for (QWidget* w : {static_cast<QWidget*>(cboInvGroup), static_cast<QWidget*>(edtDefStdCost)}) {
        w->setVisible(shown);
        if (QWidget* l = findChild<QLabel*>(w == cboInvGroup ? QStringLiteral("lblInvGroup") : QStringLiteral("lblDefStdCost")))
            l->setVisible(shown);
    }
    if (shown == FManufacturingRowsShown)
        return;
    FManufacturingRowsShown = shown;
    // Everything of the general page from the default warehouse down moves up by the panel of
    // the two rows, and back when they are shown again.
    auto* first = findChild<QLabel*>(QStringLiteral("lblDefWarehouse"));
    if (!first || !tabGeneral)
        return;
    // Worked numbers: the block is 82 high and the default warehouse is built at y 258. Hiding
    // moves that row and what lies below it up to 176; showing adds the 82 again.
    const int delta = shown ? FManufacturingRowsHeight : -FManufacturingRowsHeight;
    const int top = first->y();
    // The rows of the block itself have to be named as exceptions. Once closed up, the warehouse
    // row stands at 176, above the part type at 196 and the cost at 224, so the test on y alone
    // would push these two down as well when they are shown again.
    for (QObject* child : tabGeneral->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->y() >= top && w != pnlInvGroup &&
                                                    w != cboInvGroup && w != edtDefStdCost &&
                                                    w->objectName() != QLatin1String("lblInvGroup") &&
                                                    w->objectName() != QLatin1String("lblDefStdCost"))
            w->move(w->x(), w->y() + delta);
}

// FLoading goes up before the module is freed, so that a box that still signals a change does not
// reach ApplyControl and through it a module that is gone.
TfrmItem::~TfrmItem()
{
    FLoading = true;
    FModule.reset();
}

// The helper lambdas hold parent by reference: assigning a page or a group box to it sends the
// boxes made afterwards there. A label is made after its box because it reads the box's position.
// The object names are more than decoration: the layout methods find labels and groups by them
// with findChild, so a renamed widget silently drops out of the layout.
void TfrmItem::BuildControls()
{
    QWidget* parent = this;
    const auto label = [&parent](const char* name, const char* text, int x, int y, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        // Up to its box and no further: a label over the box hides the first digits typed there.
        const bool beside = buddy && buddy->parentWidget() == parent && buddy->x() > x;
        // The width is the gap to the box less 4, but at most 130. A label at 250 for a box at 370
        // gets 370 - 250 - 4 = 116; one at 12 for a box at 150 would get 134 and is cut to 130.
        // Without a box beside it the label takes the full 130.
        l->setGeometry(x, y, beside ? std::min(130, buddy->x() - x - 4) : 130, 22);
        l->setBuddy(buddy);
        return l;
    };
    const auto edit = [this, &parent](const char* name, int x, int y, int w, int maxLength) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        // The modified flag is set by typing and reset by setText, so leaving a box the user has
        // not touched writes nothing. The flag is dropped only when the value was accepted: a
        // refused text keeps it, and ApplyAll tries that text again before a save.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!FLoading && e->isModified() && RunGuarded([this, e] { ApplyControl(e); }))
                e->setModified(false);
        });
        return e;
    };
    const auto combo = [this, &parent](const char* name, int x, int y, int w) {
        auto* c = new QComboBox(parent);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, w, 22);
        // This signal also fires when code selects an entry or refills the list, unlike a text
        // box's modified flag, so FLoading is the one thing that tells a user's choice from a
        // loaded one.
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            if (!FLoading)
                RunGuarded([this, c] { ApplyControl(c); });
        });
        return c;
    };
    pgcItem = new QTabWidget(this);
    pgcItem->setObjectName(QStringLiteral("pgcItem"));
    pgcItem->setGeometry(8, 8, 704, 574);
    // Tab goes from box to box; the pages are changed with Ctrl+Tab or a click on their tab.
    pgcItem->tabBar()->setFocusPolicy(Qt::NoFocus);
    const auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        pgcItem->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    // &General: what the item is, its place in the item tree, its units, where it is kept and
    // booked by default, its opening balance and what is on hand.
    tabGeneral = page("tabGeneral", "&General");
    parent = tabGeneral;
    int y = 8;
    edtItemNo = edit("edtItemNo", 150, y, 160, 30);
    label("lblItemNo", "Item &No.", 12, y, edtItemNo);
    y += 28;
    edtDescription = edit("edtDescription", 150, y, 360, 240);
    label("lblDescription", "&Description", 12, y, edtDescription);
    // (beside the number; Tab goes from the number to the description)
    chkSuspended = new QCheckBox(QStringLiteral("Suspended"), parent);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setToolTip(ItemWindowText::TIP_SUSPENDED.Text());
    chkSuspended->setGeometry(370, y - 28, 140, 22);
    connect(chkSuspended, &QCheckBox::toggled, this, [this] {
        if (!FLoading)
            RunGuarded([this] { ApplyControl(chkSuspended); });
    });
    y += 28;
    // The kind of a new item; a stored item keeps its kind. A grouping item (made in the
    // grouping window) checks none of them.
    {
        static const struct {
            QRadioButton* TfrmItem::*Button;
            const char* Name;
            int X, Width;
        } kinds[3] = {{&TfrmItem::rbInventory, "rbInventory", 150, 170},
                      {&TfrmItem::rbNonInventory, "rbNonInventory", 324, 200},
                      {&TfrmItem::rbService, "rbService", 528, 140}};
        for (int t = 0; t < 3; ++t) {
            auto* r = new QRadioButton(ItemText::TypeName(t), parent);
            r->setObjectName(QString::fromLatin1(kinds[t].Name));
            // The tag is the value stored in ITEMTYPE: ShowRecord compares it with the field to
            // check the right button, and ApplyControl writes it back.
            r->setProperty("tag", t);
            r->setGeometry(kinds[t].X, y, kinds[t].Width, 22);
            this->*kinds[t].Button = r;
            // Changing the kind toggles two buttons, the old one off and the new one on. Reacting
            // to the one going on alone applies the change once.
            connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
                if (on && !FLoading)
                    RunGuarded([this, r] { ApplyControl(r); });
            });
        }
    }
    label("lblItemType", "Item &Type", 12, y, rbInventory);
    y += 28;
    edtUnit1 = edit("edtUnit1", 150, y, 60, 3);
    label("lblUnit1", "&Unit", 12, y, edtUnit1);
    btnAddUnit = new QPushButton(QStringLiteral("..."), parent);
    btnAddUnit->setObjectName(QStringLiteral("btnAddUnit"));
    btnAddUnit->setToolTip(ItemWindowText::TIP_ADD_UNIT.Text());
    btnAddUnit->setGeometry(214, y, 26, 22);
    btnAddUnit->setAutoDefault(false);
    btnAddUnit->setFocusPolicy(Qt::NoFocus);
    connect(btnAddUnit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddUnitClick(); }); });
    // An item with sub-items says so where its unit would be (a parent has no unit of its own).
    auto* parentMark = new QLabel(ItemText::PARENT_ITEM.Text(), parent);
    parentMark->setObjectName(QStringLiteral("lblParentItem"));
    parentMark->setGeometry(150, y, 96, 22);
    parentMark->hide();
    // A sub-item names its parent: typed, or chosen in the item search (the button).
    cbxSubItem = new QCheckBox(ItemWindowText::SUB_ITEM.Text(), parent);
    cbxSubItem->setObjectName(QStringLiteral("cbxSubItem"));
    cbxSubItem->setGeometry(250, y, 130, 22);
    connect(cbxSubItem, &QCheckBox::clicked, this, [this] {
        if (!FLoading)
            RunGuarded([this] { ApplyControl(cbxSubItem); });
    });
    editParentItem = edit("editParentItem", 384, y, 200, 30);
    btnSearchSub = new QPushButton(QStringLiteral("..."), parent);
    btnSearchSub->setObjectName(QStringLiteral("btnSearchSub"));
    btnSearchSub->setGeometry(588, y, 26, 22);
    btnSearchSub->setAutoDefault(false);
    btnSearchSub->setFocusPolicy(Qt::NoFocus);
    connect(btnSearchSub, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSearchSubClick(); }); });
    // Tab takes the sub-item after the kind, so that it goes on from unit to unit.
    setTabOrder(rbService, cbxSubItem);
    setTabOrder(cbxSubItem, editParentItem);
    y += 28;
    edtUnit2 = edit("edtUnit2", 150, y, 60, 3);
    label("lblUnit2", "Unit &2", 12, y, edtUnit2);
    edtRatio2 = edit("edtRatio2", 370, y, 140, 0);
    label("lblRatio2", "Ratio of Unit 2", 250, y, edtRatio2);
    y += 28;
    edtUnit3 = edit("edtUnit3", 150, y, 60, 3);
    label("lblUnit3", "Unit &3", 12, y, edtUnit3);
    edtRatio3 = edit("edtRatio3", 370, y, 140, 0);
    label("lblRatio3", "Ratio of Unit 3", 250, y, edtRatio3);
    // What production needs of an inventory part: which part of a bill it may be, and the
    // standard cost its bills are costed at until an adjustment sets one.
    y += 28;
    pnlInvGroup = new QGroupBox(QStringLiteral("Manufacture Information"), parent);
    pnlInvGroup->setObjectName(QStringLiteral("pnlInvGroup"));
    pnlInvGroup->setGeometry(8, y, 510, 76);
    const int panelTop = y;
    y += 20;
    cboInvGroup = combo("cboInvGroup", 150, y, 200);
    // The group number travels as the entry's data, and ShowRecord and ApplyControl look it up
    // there. The position in the list therefore means nothing, although the two happen to be equal
    // here.
    for (int g = 0; g <= 4; ++g)
        cboInvGroup->addItem(TdmItem::InventoryGroupText(g), g);
    label("lblInvGroup", "Inv. Part Type:", 18, y, cboInvGroup);
    y += 28;
    edtDefStdCost = edit("edtDefStdCost", 150, y, 110, 0);
    label("lblDefStdCost", "Def. Standard Cost:", 18, y, edtDefStdCost);
    // Where the item is kept and booked unless a document says otherwise; Delete clears one.
    y += 34;
    // The block takes 20 + 28 + 34 = 82 pixels. Taking the height from the running y keeps
    // ShowManufacturingRows right when a row is added to the block or its spacing changes.
    FManufacturingRowsHeight = y - panelTop;
    cboDefWarehouse = combo("cboDefWarehouse", 150, y, 160);
    label("lblDefWarehouse", "&Default Warehouse", 12, y, cboDefWarehouse);
    cboItemCategory = combo("cboItemCategory", 450, y, 160);
    label("lblItemCategory", "Category:", 330, y, cboItemCategory);
    y += 28;
    cboDefDept = combo("cboDefDept", 150, y, 160);
    label("lblDefDept", "Default De&partment:", 12, y, cboDefDept);
    cboDefProj = combo("cboDefProj", 450, y, 160);
    label("lblDefProj", "&Default &Project:", 330, y, cboDefProj);
    for (QComboBox* c : {cboDefWarehouse, cboItemCategory, cboDefDept, cboDefProj})
        c->installEventFilter(this);
    y += 36;
    auto* grpOpening = new QGroupBox(QStringLiteral("Opening Balance"), parent);
    grpOpening->setObjectName(QStringLiteral("grpOpening"));
    grpOpening->setGeometry(8, y, 510, 124);
    y += 22;
    // The boxes of the left column end where those of the units above them end, clear of the
    // labels of the right column.
    edtQuantity = edit("edtQuantity", 150, y, 90, 0);
    label("lblQuantity", "&Quantity", 18, y, edtQuantity);
    edtCost = edit("edtCost", 370, y, 140, 0);
    label("lblCost", "Unit Co&st", 250, y, edtCost);
    y += 28;
    cbWarehouse = combo("cbWarehouse", 150, y, 90);
    label("lblWarehouse", "&Warehouse OB:", 18, y, cbWarehouse);
    cbWarehouse->installEventFilter(this);
    // Tab goes on from the cost to the warehouse, then to this button ("..." beside it, or in its
    // place with an access key where the company keeps one warehouse).
    btnSplit = new QPushButton(ItemWindowText::MULTI_OB.Text(), parent);
    btnSplit->setObjectName(QStringLiteral("btnSplit"));
    btnSplit->setGeometry(150, y, 90, 22);
    btnSplit->setAutoDefault(false);
    connect(btnSplit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSplitClick(); }); });
    // (clear of the "..." that stands beside the warehouse in a company of several warehouses)
    edtAsOf = edit("edtAsOf", 370, y, 140, 0);
    label("lblAsOf", "As o&f:", 280, y, edtAsOf);
    y += 28;
    txtTotalValue = new QLabel(parent);
    txtTotalValue->setObjectName(QStringLiteral("txtTotalValue"));
    txtTotalValue->setGeometry(150, y, 200, 22);
    label("lblTotalValue", "Total Value", 18, y, nullptr);
    // The control quantity last: without it the panel ends above.
    y += 28;
    edtQtyControlOB = edit("edtQtyControlOB", 150, y, 90, 0);
    label("lblQtyControlOB", "Control Qty", 18, y, edtQtyControlOB);
    edtUnitControl = edit("edtUnitControl", 370, y, 60, 10);
    label("lblUnitControl", "&Unit Control:", 250, y, edtUnitControl);
    y += 40;
    // What is on hand now, read from the item's history.
    grpOnHand = new QGroupBox(QStringLiteral("On Hand"), parent);
    grpOnHand->setObjectName(QStringLiteral("grpOnHand"));
    grpOnHand->setGeometry(8, y, 682, 82);
    // Makes a caption and its value label as a pair and returns the value. The caption has an
    // object name of its own, because ShowOnHand and ApplyKindLayout hide both together and reach
    // it by that name.
    const auto figure = [&parent](const char* name, const char* caption, const char* labelName, int x, int fy) {
        auto* l = new QLabel(QString::fromLatin1(caption), parent);
        l->setObjectName(QString::fromLatin1(labelName));
        l->setGeometry(x, fy, 100, 22);
        auto* t = new QLabel(parent);
        t->setObjectName(QString::fromLatin1(name));
        t->setGeometry(x + 104, fy, 110, 22);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return t;
    };
    y += 22;
    txtQuantity = figure("txtQuantity", "On Hand", "lblOnHand", 18, y);
    txtCost = figure("txtCost", "Unit Cos&t:", "lblOHCost", 240, y);
    lblOHTotalValue = figure("lblOHTotalValue", "Total Value", "lblOHTotal", 462, y);
    y += 26;
    txtQtyControl = figure("txtQtyControl", "Control Qty", "lblOHQtyControl", 18, y);
    txtOnOrder = figure("txtOnOrder", "On Order:", "lblOnOrder", 240, y);
    txtOnSales = figure("txtOnSales", "On Sales:", "lblOnSales", 462, y);
    y += 26;
    // (below the panel, shown once the item has been counted)
    txtStockOpnameDate = figure("txtStockOpnameDate", "Stock Opname Date", "lblStockOpnameDate", 18, y + 8);

    // Sales/Purchases: the prices and discount it is sold at, its taxes, and how it is bought in.
    tabSales = page("tabSales", "Sales/Purchases");
    parent = tabSales;
    y = 8;
    edtPrice = edit("edtPrice", 150, y, 110, 0);
    label("lblPrice", "Default Unit &Price:", 12, y, edtPrice);
    btnPrices = new QPushButton(QStringLiteral("..."), parent);
    btnPrices->setObjectName(QStringLiteral("btnPrices"));
    btnPrices->setToolTip(ItemWindowText::TIP_PRICES.Text());
    btnPrices->setGeometry(264, y, 26, 22);
    btnPrices->setAutoDefault(false);
    // Clicked, never tabbed through: Tab goes on from the price to the discount.
    btnPrices->setFocusPolicy(Qt::NoFocus);
    connect(btnPrices, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPricesClick(); }); });
    y += 28;
    editDiscPC = edit("editDiscPC", 150, y, 64, 20);
    label("lblDiscPC", "Default &Discount:", 12, y, editDiscPC);
    auto* percent = new QLabel(QStringLiteral("%"), parent);
    percent->setObjectName(QStringLiteral("lblDiscPercent"));
    percent->setGeometry(218, y, 16, 22);
    // A discount is typed of digits and the signs a discount text is made of; any other key
    // beeps and is dropped.
    editDiscPC->installEventFilter(new TDiscountKeyFilter(editDiscPC));
    y += 28;
    editTaxCodes = edit("editTaxCodes", 150, y, 60, 3);
    editTaxCodes->setToolTip(ItemWindowText::TIP_TAX_CODES.Text());
    label("lblTaxCodes", "Sales T&ax Codes:", 12, y, editTaxCodes);
    y += 36;
    pnlPurchInfo = new QGroupBox(QStringLiteral("Purchase Information"), parent);
    pnlPurchInfo->setObjectName(QStringLiteral("pnlPurchInfo"));
    pnlPurchInfo->setGeometry(8, y, 510, 112);
    parent = pnlPurchInfo;
    cboPreferVendor = combo("cboPreferVendor", 142, 24, 300);
    label("lblPreferVendor", "Prefered &Vendor", 10, 24, cboPreferVendor);
    cboPreferVendor->installEventFilter(this);
    editMinimumQty = edit("editMinimumQty", 142, 52, 110, 0);
    label("lblMinimumQty", "Min Qt&y. Reorder", 10, 52, editMinimumQty);
    editPTaxCodes = edit("editPTaxCodes", 142, 80, 60, 3);
    label("lblPTaxCodes", "Pu&rch Tax Codes:", 10, 80, editPTaxCodes);

    // G&L Accounts: the nine accounts of the item, in the order of their tags.
    parent = page("tabAccounts", "G&L Accounts");
    static const struct {
        const char* Name;
        const char* Label;
        const char* Caption;
    } accounts[9] = {{"cbInventoryAccount", "lblInventoryAccount", "In&ventory Account"},
                     {"cbSalesAccount", "lblSalesAccount", "Sal&es Account"},
                     {"cbSalesRetAccount", "lblSalesRetAccount", "Sales Return Accnt"},
                     {"cbPurchaseRetAccount", "lblPurchaseRetAccount", "&Purchase Ret. Accnt"},
                     {"cbCogsAccount", "lblCogsAccount", "COGS Acco&unt"},
                     {"cbSalesDiscAccount", "lblSalesDiscAccount", "Sales Item Disc Accnt"},
                     {"cbGoodsTransitAccount", "lblGoodsTransitAccount", "Goods In Transit"},
                     {"cbFinishedAccount", "lblFinishedAccount", "Finished Material Account"},
                     {"cbUnbilledAccount", "lblUnbilledAccount", "Unbilled Goods Accnt"}};
    int ay = 8;
    for (int i = 0; i < 9; ++i) {
        auto* box = new TItemAccountCombo(parent);
        box->setObjectName(QString::fromLatin1(accounts[i].Name));
        box->setGeometry(196, ay, 420, 22);
        // Entry 0 chosen from the dropped-down list arrives here as an ordinary change too.
        // ApplyControl recognises it by PopupShown and does not take it as emptying the account.
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            if (!FLoading)
                RunGuarded([this, box] { ApplyControl(box); });
        });
        // "<New GL Account>": a new ledger account for this field.
        box->OnEmptyPicked = [this, i] { RunGuarded([this, i] { NewAccountFor(i); }); };
        // The chart of accounts as it stands when the list is dropped down.
        box->OnDropDown = [this, box] { RunGuarded([this, box] { FillAccountList(box); }); };
        cbAccounts[i] = box;
        // The tag ties the box to AccountFields, to the account rows and to the order of the list
        // btnSaveDefaultClick hands over. ApplyControl recognises an account box by carrying a
        // valid tag, so a tag on another combo would send its changes into that branch unless an
        // earlier one handles it.
        cbAccounts[i]->setProperty("tag", i);
        QLabel* l = label(accounts[i].Label, accounts[i].Caption, 8, ay, cbAccounts[i]);
        l->setFixedWidth(186);
        cbAccounts[i]->setProperty("buddyLabel", QVariant::fromValue<QObject*>(l));
        if (i == 7) {
            // No item uses the finished-material account here.
            cbAccounts[i]->hide();
            l->hide();
            // Leaving the loop before ay is advanced gives the hidden box no row of its own: the
            // unbilled account, tag 8, is placed at 8 + 7 * 28 = 204, where tag 7 would have
            // stood. The hidden box still exists, which lets loops over the nine boxes run without
            // a null test.
            continue;
        }
        ay += 28;
    }
    cbInventoryAccount = cbAccounts[0];
    cbSalesAccount = cbAccounts[1];
    cbCogsAccount = cbAccounts[4];
    for (int i = 0; i < 9; ++i)
        lblAccounts[i] = qobject_cast<QLabel*>(cbAccounts[i]->property("buddyLabel").value<QObject*>());
    btnSaveDefault = new QPushButton(QStringLiteral("Set as default"), parent);
    btnSaveDefault->setObjectName(QStringLiteral("btnSaveDefault"));
    btnSaveDefault->setGeometry(196, ay + 4, 160, 26);
    connect(btnSaveDefault, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveDefaultClick(); }); });

    // Custo&m Fields: the ten reserved fields, captioned by the company.
    parent = page("tabCustomFields", "Custo&m Fields");
    for (int i = 0; i < 10; ++i) {
        // Five fields to a column: field 8 (i = 7) lies in the right column at x 352, in the third
        // row at 8 + 2 * 28 = 64. The temporary byte array behind each name lives until the end of
        // its statement, and both helpers copy it into a QString before that.
        const int cx = i < 5 ? 8 : 352, cy = 8 + (i % 5) * 28;
        editReserved[i] = edit(QStringLiteral("editReserved%1").arg(i + 1).toLatin1().constData(), cx + 130, cy, 200, 80);
        lblReserved[i] = label(QStringLiteral("lblReserved%1").arg(i + 1).toLatin1().constData(), "", cx, cy, editReserved[i]);
    }

    btnCustomField = new QPushButton(QStringLiteral("Custom Fields"), parent);
    btnCustomField->setObjectName(QStringLiteral("btnCustomField"));
    btnCustomField->setGeometry(8, 152, 140, 26);
    btnCustomField->setAutoDefault(false);
    connect(btnCustomField, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomFieldClick(); }); });

    // Comm&issions: the commission rules of the item.
    BuildCommissionPage(page("tabCommissions", "Comm&issions"));

    // Inventory Control: serial numbers.
    parent = page("tabInvControl", "Inventory Control");
    // The box is passed as a reference to the member pointer, so the call fills the member; the
    // inner lambda copies the pointer and does not depend on the reference. The clicked signal is
    // used because it reports the user alone: setChecked in ShowRecord does not raise it.
    const auto check = [this, &parent](QCheckBox*& box, const char* name, const char* caption, int cy) {
        box = new QCheckBox(QString::fromLatin1(caption), parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(8, cy, 500, 22);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            if (!FLoading)
                RunGuarded([this, box] { ApplyControl(box); });
        });
    };
    check(cbManageSerialNumber, "cbManageSerialNumber", "Manage Serial Number", 8);
    dbrbSNType = new QGroupBox(QStringLiteral(" Serial Number Type "), parent);
    dbrbSNType->setObjectName(QStringLiteral("dbrbSNType"));
    dbrbSNType->setGeometry(24, 36, 300, 56);
    rbUniqueNumber = new QRadioButton(QStringLiteral("Unique Number"), dbrbSNType);
    rbUniqueNumber->setObjectName(QStringLiteral("rbUniqueNumber"));
    rbUniqueNumber->setGeometry(10, 24, 130, 22);
    rbBatchNumber = new QRadioButton(QStringLiteral("Batch Number"), dbrbSNType);
    rbBatchNumber->setObjectName(QStringLiteral("rbBatchNumber"));
    rbBatchNumber->setGeometry(150, 24, 130, 22);
    for (QRadioButton* r : {rbUniqueNumber, rbBatchNumber})
        connect(r, &QRadioButton::clicked, this, [this, r] {
            if (!FLoading)
                RunGuarded([this, r] { ApplyControl(r); });
        });
    check(cbForceSN, "cbForceSN", "Force Serial Number selection on Transaction", 100);
    check(cbCanReleaseUnstokNumber, "cbCanReleaseUnstokNumber", "Can Deliver Serial Number even has no stock available", 128);
    check(cbManageExpired, "cbManageExpired", "Manage Expired Date", 156);

    // Miscellaneous: notes, dimensions, weight, lead time and the picture.
    parent = page("tabMiscellaneous", "Mis&cellaneous");
    tabMiscellaneous = parent;
    memoNotes = new QPlainTextEdit(parent);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setGeometry(100, 8, 330, 70);
    memoNotes->setTabChangesFocus(true);
    label("lblNotes", "Notes", 8, 8, memoNotes)->setFixedWidth(90);
    // Typing in the notes only raises FNotesModified; the text reaches the NOTES field when
    // ApplyAll runs. The check on FLoading also ends the nested call that setPlainText causes
    // below.
    connect(memoNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        // At most 500 characters, as the item keeps them.
        if (memoNotes->toPlainText().size() > 500) {
            // A paste that brings the notes to 620 characters keeps the first 500. Setting the
            // text anew throws the cursor to the start, so it is placed at the end of what was
            // kept, where the user can see that the text stops.
            QTextCursor c = memoNotes->textCursor();
            const QString text = memoNotes->toPlainText().left(500);
            FLoading = true;
            memoNotes->setPlainText(text);
            FLoading = false;
            c.setPosition(int(text.size()));
            memoNotes->setTextCursor(c);
        }
        FNotesModified = true;
    });
    QWidget* misc = parent;
    auto* grpDimension = new QGroupBox(QStringLiteral(" Dimension "), misc);
    grpDimension->setObjectName(QStringLiteral("grpDimension"));
    grpDimension->setGeometry(8, 86, 422, 84);
    parent = grpDimension;
    edtDimLength = edit("edtDimLength", 90, 24, 50, 0);
    label("lblDimLength", "Length (L)", 8, 24, edtDimLength)->setFixedWidth(80);
    edtDimWidth = edit("edtDimWidth", 220, 24, 50, 0);
    label("lblDimWidth", "Width (W)", 148, 24, edtDimWidth)->setFixedWidth(70);
    edtDimHeight = edit("edtDimHeight", 354, 24, 50, 0);
    label("lblDimHeight", "Height (H)", 278, 24, edtDimHeight)->setFixedWidth(74);
    // The company's names of the three dimensions, renamed here for every item.
    btnCustomize = new QPushButton(QStringLiteral("Customi&ze"), grpDimension);
    btnCustomize->setObjectName(QStringLiteral("btnCustomize"));
    btnCustomize->setGeometry(304, 52, 100, 26);
    btnCustomize->setAutoDefault(false);
    connect(btnCustomize, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomizeClick(); }); });
    grpCustomize = new QGroupBox(QStringLiteral("Customize"), misc);
    grpCustomize->setObjectName(QStringLiteral("grpCustomize"));
    grpCustomize->setGeometry(8, 174, 422, 136);
    grpCustomize->hide();
    parent = grpCustomize;
    auto* ask = new QLabel(QStringLiteral("Please Insert Another Name for Item Dimension"), grpCustomize);
    ask->setObjectName(QStringLiteral("lblCustomizeAsk"));
    ask->setGeometry(10, 20, 400, 22);
    // The four name boxes are not fields of the item. ApplyControl has no branch for them and
    // TypedEdits leaves them out, so what is typed here waits for btnSetNameClick and neither
    // marks the item as changed nor goes along with its save.
    edtDimNamePrefix = edit("edtDimNamePrefix", 70, 46, 80, 10);
    label("lblDimNamePrefix", "Prefix", 10, 46, edtDimNamePrefix)->setFixedWidth(56);
    edtDimNameLength = edit("edtDimNameLength", 70, 74, 70, 20);
    label("lblDimNameLength", "Length (L)", 10, 74, edtDimNameLength)->setFixedWidth(58);
    edtDimNameWidth = edit("edtDimNameWidth", 206, 74, 70, 20);
    label("lblDimNameWidth", "Width (W)", 144, 74, edtDimNameWidth)->setFixedWidth(60);
    edtDimNameHeight = edit("edtDimNameHeight", 342, 74, 70, 20);
    label("lblDimNameHeight", "Height (H)", 280, 74, edtDimNameHeight)->setFixedWidth(60);
    btnSetName = new QPushButton(QStringLiteral("Set Name"), grpCustomize);
    btnSetName->setObjectName(QStringLiteral("btnSetName"));
    btnSetName->setGeometry(312, 102, 100, 26);
    btnSetName->setAutoDefault(false);
    connect(btnSetName, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSetNameClick(); }); });
    parent = misc;
    edtWeight = edit("edtWeight", 140, 174, 100, 0);
    label("lblWeight", "Weight", 8, 174, edtWeight);
    edtDeliveryLT = edit("edtDeliveryLT", 140, 202, 100, 0);
    label("lblDeliveryLT", "Delivery Lead Time", 8, 202, edtDeliveryLT);
    auto* grpPicture = new QGroupBox(QStringLiteral(" Item Picture "), parent);
    grpPicture->setObjectName(QStringLiteral("grpPicture"));
    grpPicture->setGeometry(440, 4, 250, 262);
    imgPicture = new QLabel(QStringLiteral("No Image Available"), grpPicture);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setGeometry(10, 22, 230, 170);
    imgPicture->setAlignment(Qt::AlignCenter);
    imgPicture->setFrameShape(QFrame::Box);
    imgPicture->setWordWrap(true);
    btnGetPicture = new QPushButton(ThemeIcon(QStringLiteral("insert-image"), QStyle::SP_DialogOpenButton),
                                    QStringLiteral("Get &Picture"), grpPicture);
    btnGetPicture->setObjectName(QStringLiteral("btnGetPicture"));
    btnGetPicture->setGeometry(10, 198, 230, 26);
    btnClearPicture = new QPushButton(ThemeIcon(QStringLiteral("edit-clear"), QStyle::SP_DialogResetButton),
                                      QStringLiteral("Cl&ear Picture"), grpPicture);
    btnClearPicture->setObjectName(QStringLiteral("btnClearPicture"));
    btnClearPicture->setGeometry(10, 228, 230, 26);
    connect(btnGetPicture, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            const QString file = ChoosePictureFile ? ChoosePictureFile() : QString();
            if (file.isEmpty())
                return;
            FModule->LoadItemPictureFromFile(file);
            ShowPicture();
        });
    });
    connect(btnClearPicture, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            FModule->ClearItemPicture();
            ShowPicture();
        });
    });
    // Whether a serial number has history is asked again each time the page comes to the front,
    // because documents entered while the card is open may have created some since ShowRecord
    // asked. The signal is connected after the pages have been added, so building them does not
    // run the query.
    connect(pgcItem, &QTabWidget::currentChanged, this, [this] {
        if (pgcItem->currentWidget() && pgcItem->currentWidget()->objectName() == QLatin1String("tabInvControl"))
            RunGuarded([this] {
                FSerialNumberUsed = FModule->HasSerialNumberHistory();
                ApplySerialNumberRule();
            });
    });
    // QRect's bottom is the last row inside: 8 + 574 - 1 = 581, which puts the buttons at 591.
    // They are 28 high and so end within the form's height of 628.
    y = pgcItem->geometry().bottom() + 10;

    btnOK = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(530, y, 84, 28);
    btnCancel = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(622, y, 84, 28);
    // A new item saved, the card goes on with the next new one.
    btnNext = new QPushButton(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowRight), QStringLiteral("Ne&xt"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setGeometry(438, y, 84, 28);
    btnNext->hide();
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    // No button answers Enter for the whole form; FormKeyDown uses that key to go from box to box.
    for (QPushButton* b : {btnGetPicture, btnClearPicture, btnOK, btnCancel, btnNext})
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Refilling a list loses its selection, so a call has to be followed by ShowRecord, as in the
// constructor and in WndProc. One statement serves the queries in turn, which is why each result
// is closed before the next one runs. FLoading ends up false whatever it was before, so this is
// not to be called in the middle of another load.
void TfrmItem::FillLookups()
{
    // The lookups read through the module's own statement, on its transaction.
    TIBSQL& s = FModule->LookupStatement();
    FLoading = true;
    cbWarehouse->clear();
    ExecSQLValues(s, QStringLiteral("select WarehouseID, Name from WareHs where coalesce(Suspended, 0) = 0 order by Name"));
    for (; !s.Eof(); s.Next())
        cbWarehouse->addItem(s.Fields(1).AsString().trimmed(), s.Fields(0).AsInteger());
    s.Close();
    FillAccountLists(false);
    // The company's captions of the custom fields; a field without one is hidden.
    ExecSQLValues(s, QStringLiteral("select first 1 ITEMCFIELD1, ITEMCFIELD2, ITEMCFIELD3, ITEMCFIELD4, ITEMCFIELD5, ITEMCFIELD6, "
                                    "ITEMCFIELD7, ITEMCFIELD8, ITEMCFIELD9, ITEMCFIELD10 from Company"));
    QStringList captions;
    // Without a company row the ten captions are empty, and ShowCustomFieldCaptions then hides the
    // ten fields.
    for (int i = 0; i < 10; ++i)
        captions << (s.Eof() ? QString() : s.Fields(i).AsString().trimmed());
    s.Close();
    ShowCustomFieldCaptions(captions);
    // The default warehouse may be any warehouse; departments and projects that take postings
    // (no sub-departments or sub-projects, not suspended, projects neither finished nor of the
    // contractor kind), or the item's own.
    TDataSet& d = FModule->dstItem();
    const auto own = [&d](const char* field) { return d.FieldByName(QString::fromLatin1(field))->AsInteger(); };
    FillLookup(cboDefWarehouse, QStringLiteral("select WarehouseID, Name from WareHs order by Name"));
    FillLookup(cboItemCategory, QStringLiteral("select CategoryID, Name from ItemCategory order by Name"));
    // The item's own department is let in by number even when it is suspended or has
    // sub-departments by now. Without that, ShowRecord would not find it in the list and the box
    // would look empty although the field holds a value. The project and the vendor are treated
    // the same way.
    FillLookup(cboDefDept,
               QStringLiteral("select d.DeptID, d.DeptName from Department d where (coalesce(d.Suspended, 0) = 0 and not exists "
                              "(select 1 from Department c where c.SubDeptID = d.DeptID)) or d.DeptID = ? order by d.DeptName"),
               {own("DEPTID")});
    FillLookup(cboDefProj,
               QStringLiteral("select p.ProjectID, p.ProjectName from Project p where (coalesce(p.IsRoot, 0) = 0 and "
                              "coalesce(p.Suspended, 0) = 0 and coalesce(p.Finished, 0) = 0 and coalesce(p.TypeOfProject, 0) = 0 "
                              "and not exists (select 1 from Project c where c.SubProjectID = p.ProjectID)) or p.ProjectID = ? "
                              "order by p.ProjectName"),
               {own("PROJECTID")});
    FillLookup(cboPreferVendor,
               QStringLiteral("select ID, Name from PersonData where PersonType = 1 and (coalesce(Suspended, 0) = 0 or ID = ?) "
                              "order by Name"),
               {own("PREFEREDVENDOR")});
    FLoading = false;
}

// The leaf, unsuspended accounts of the chart in every account box; shown again, each box takes
// the account its field holds.
namespace {
// The accounts an item may book to: postable accounts (no sub-accounts), not suspended.
QString AccountListSQL()
{
    return QStringLiteral("select g.GLAccount, g.AccountName, g.AccountType from GLAccnt g where coalesce(g.Suspended, 0) = 0 "
                          "and coalesce(g.IsRoot, 0) = 0 and not exists (select 1 from GLAccnt c where "
                          "c.ParentAccount = g.GLAccount) order by g.GLAccount");
}
} // namespace

// Refills one box from the chart without touching the item. The account number held before is
// looked up again in the new list; one that is no longer offered gives -1, which max turns into 0,
// the blank entry. FLoading is put back to its former value rather than to false, so the call also
// works inside another load.
void TfrmItem::FillAccountList(QComboBox* box)
{
    const QString held = box->currentData().toString();
    TIBSQL& s = FModule->LookupStatement();
    const bool loading = FLoading;
    FLoading = true;
    box->clear();
    box->addItem(QString(), QString());
    ExecSQLValues(s, AccountListSQL());
    for (; !s.Eof(); s.Next()) {
        const QString no = s.Fields(0).AsString().trimmed();
        box->addItem(no + QStringLiteral(" - ") + s.Fields(1).AsString().trimmed(), no);
    }
    s.Close();
    box->setCurrentIndex(std::max(0, box->findData(held)));
    FLoading = loading;
}

// One query fills the nine boxes together. Unlike FillAccountList, which keeps what its box held,
// this takes the selection from the record when showRecord is set. Without it the boxes are left
// for ShowRecord to select, as when FillLookups runs before a new item has been begun.
void TfrmItem::FillAccountLists(bool showRecord)
{
    TIBSQL& s = FModule->LookupStatement();
    const bool loading = FLoading;
    FLoading = true;
    for (QComboBox* c : cbAccounts) {
        c->clear();
        c->addItem(QString(), QString());
    }
    ExecSQLValues(s, AccountListSQL());
    for (; !s.Eof(); s.Next()) {
        const QString no = s.Fields(0).AsString().trimmed();
        const QString text = no + QStringLiteral(" - ") + s.Fields(1).AsString().trimmed();
        for (QComboBox* c : cbAccounts)
            c->addItem(text, no);
    }
    s.Close();
    if (showRecord) {
        TDataSet& d = FModule->dstItem();
        // Tag 7 has no field and is skipped. An account that has left the list is not found, and
        // its box falls back to the blank entry 0.
        for (int i = 0; i < 9; ++i)
            if (AccountFields[i])
                cbAccounts[i]->setCurrentIndex(
                    std::max(0, cbAccounts[i]->findData(d.FieldByName(QString::fromLatin1(AccountFields[i]))->AsString().trimmed())));
    }
    FLoading = loading;
}

// The statement must give the ID first and the name second: the name becomes the text, the ID the
// data that is stored in the item. The box is left at -1, because Qt selects the first entry added
// to an empty list and that would look like a choice.
void TfrmItem::FillLookup(QComboBox* combo, const QString& sql, const QVariantList& values)
{
    TIBSQL& s = FModule->LookupStatement();
    const bool loading = FLoading;
    FLoading = true;
    combo->clear();
    ExecSQLValues(s, sql, values);
    for (; !s.Eof(); s.Next())
        combo->addItem(s.Fields(1).AsString().trimmed(), s.Fields(0).AsInteger());
    s.Close();
    combo->setCurrentIndex(-1);
    FLoading = loading;
}

bool TfrmItem::Editing() const
{
    const TDataSetState st = FModule->dstItem().State();
    return st == TDataSetState::dsInsert || st == TDataSetState::dsEdit;
}

// Comes before a write to a field. A stored item goes into edit at its first change, so a card
// that is merely looked at does not ask for the row lock EditItem takes. A new item is in insert
// state already and passes straight through.
void TfrmItem::EnsureEditing()
{
    if (!Editing())
        FModule->EditItem();
}

// The boxes are overwritten from the fields, so a caller with text still waiting in them runs
// ApplyAll first. The layout steps come after the values because they read them: ShowSubItem looks
// at the check box, ApplySerialNumberRule at the serial-number switches. The modified flags are
// dropped at the end, so that what is shown counts as unchanged.
void TfrmItem::ShowRecord()
{
    FLoading = true;
    TDataSet& d = FModule->dstItem();
    const auto f = [&d](const char* name) { return d.FieldByName(QString::fromLatin1(name)); };
    edtItemNo->setText(f("ITEMNO")->AsString());
    edtDescription->setText(f("ITEMDESCRIPTION")->AsString());
    {
        const int kind = f("ITEMTYPE")->AsInteger();
        for (QRadioButton* r : {rbInventory, rbNonInventory, rbService}) {
            // An exclusive radio button that is checked cannot be unchecked by code. Exclusiveness
            // is lifted while setting, so that an item whose kind matches none of the three tags
            // shows no button checked instead of keeping the one before.
            r->setAutoExclusive(false);
            r->setChecked(r->property("tag").toInt() == kind);
            r->setAutoExclusive(true);
        }
    }
    chkSuspended->setChecked(f("SUSPENDED")->AsInteger() == 1);
    edtUnit1->setText(f("UNIT1")->AsString());
    edtUnit2->setText(f("UNIT2")->AsString());
    edtUnit3->setText(f("UNIT3")->AsString());
    // An empty ratio stays blank here, while price, quantity and cost are shown as amounts even
    // when nothing is stored. The nullWhenEmpty argument in ApplyControl is the counterpart: a box
    // that may be blank is stored as null.
    edtRatio2->setText(f("RATIO2")->IsNull() ? QString() : GLCardAmountText(f("RATIO2")->AsCurrency()));
    edtRatio3->setText(f("RATIO3")->IsNull() ? QString() : GLCardAmountText(f("RATIO3")->AsCurrency()));
    edtPrice->setText(CardAmountText(f("UNITPRICE")->AsCurrency()));
    editDiscPC->setText(f("DISCPC")->AsString().trimmed());
    editTaxCodes->setText(f("TAXCODES")->AsString().trimmed());
    editPTaxCodes->setText(f("PTAXCODES")->AsString().trimmed());
    editMinimumQty->setText(f("MINIMUMQTY")->IsNull() ? QString() : CardAmountText(f("MINIMUMQTY")->AsCurrency()));
    edtQtyControlOB->setText(CardAmountText(f("QTYCONTROL")->AsCurrency()));
    edtUnitControl->setText(f("UNITCONTROL")->AsString().trimmed());
    editParentItem->setText(f("PARENTITEM")->AsString().trimmed());
    // A record that names a parent counts as a sub-item even when SUBITEM is not 1; otherwise the
    // parent box would be hidden while it holds a number.
    cbxSubItem->setChecked(f("SUBITEM")->AsInteger() == 1 || !f("PARENTITEM")->AsString().trimmed().isEmpty());
    // A null field and a value the list does not offer both end at index -1, an empty box. Showing
    // it changes nothing in the record; only a choice by the user does.
    const auto choice = [&](QComboBox* c, const char* field) {
        c->setCurrentIndex(f(field)->IsNull() ? -1 : c->findData(f(field)->AsInteger()));
    };
    choice(cboDefWarehouse, "WAREHOUSEID");
    choice(cboItemCategory, "CATEGORYID");
    choice(cboDefDept, "DEPTID");
    choice(cboDefProj, "PROJECTID");
    choice(cboPreferVendor, "PREFEREDVENDOR");
    cboInvGroup->setCurrentIndex(f("INVENTORYGROUP")->IsNull() ? -1 : cboInvGroup->findData(f("INVENTORYGROUP")->AsInteger()));
    edtDefStdCost->setText(CardAmountText(f("DEFSTANDARDCOST")->AsCurrency()));
    edtQuantity->setText(CardAmountText(f("QUANTITY")->AsCurrency()));
    edtCost->setText(CardAmountText(f("COST")->AsCurrency()));
    edtAsOf->setText(GLCardDateText(FModule->CardAsOfDate()));
    // Split over several lines the opening balance has no single warehouse.
    cbWarehouse->setCurrentIndex(FModule->OpeningBalance().EntryCount > 1 ? -1 : cbWarehouse->findData(FModule->CardWarehouseID()));
    const auto account = [&](QComboBox* c, const char* field) {
        c->setCurrentIndex(std::max(0, c->findData(f(field)->AsString().trimmed())));
    };
    for (int i = 0; i < 9; ++i)
        if (AccountFields[i])
            account(cbAccounts[i], AccountFields[i]);
    for (int i = 0; i < 10; ++i)
        editReserved[i]->setText(f(QStringLiteral("RESERVED%1").arg(i + 1).toLatin1().constData())->AsString());
    memoNotes->setPlainText(f("NOTES")->AsString());
    FNotesModified = false;
    const auto amount = [&](QLineEdit* e, const char* field) {
        e->setText(f(field)->IsNull() ? QString() : GLCardAmountText(f(field)->AsCurrency()));
    };
    // The length box stands for DIMHEIGHT and the height box for DIMDEPTH. ApplyControl writes by
    // the same pairing, so the two places have to be changed together or the dimensions change
    // places at a save.
    amount(edtDimLength, "DIMHEIGHT");
    amount(edtDimWidth, "DIMWIDTH");
    amount(edtDimHeight, "DIMDEPTH");
    amount(edtWeight, "WEIGHT");
    amount(edtDeliveryLT, "DELIVERYLEADTIME");
    cbManageSerialNumber->setChecked(f("MANAGESN")->AsInteger() == 1);
    // Type 2 is the batch number; a null or other value shows as unique number. ApplyControl
    // writes 1 or 2 accordingly.
    rbUniqueNumber->setChecked(f("SERIALNUMBERTYPE")->AsInteger() != 2);
    rbBatchNumber->setChecked(f("SERIALNUMBERTYPE")->AsInteger() == 2);
    cbForceSN->setChecked(f("FORCESN")->AsInteger() == 1);
    cbCanReleaseUnstokNumber->setChecked(f("DELIVERNOSTOCKSN")->AsInteger() == 1);
    cbManageExpired->setChecked(f("MANAGEEXPIRED")->AsInteger() == 1);
    // The answer has to be in FSerialNumberUsed before ApplySerialNumberRule runs, since that
    // method reads the member and does not ask the database.
    FSerialNumberUsed = FModule->HasSerialNumberHistory();
    ApplySerialNumberRule();
    ShowCommissions();
    const int kind = f("ITEMTYPE")->AsInteger();
    // Shown for inventory parts where the company manufactures; a parent or a sub-item keeps its part type.
    const bool manufacturing = GetPreferenceData() && GetPreferenceData()->Manufacturing && kind == 0;
    // This runs before ApplyKindLayout on purpose: it shows the standard cost of an inventory
    // part, and ApplyKindLayout then hides it again for a parent item. In the other order a parent
    // would show the box.
    ShowManufacturingRows(manufacturing);
    const bool parent = FModule->IsParentItem();
    cboInvGroup->setEnabled(!parent && f("SUBITEM")->AsInteger() != 1);
    btnSplit->setEnabled(kind == 0);
    ApplyAccountRows(kind);
    ApplyKindLayout(kind);
    ShowSubItem();
    ShowOnHand();
    for (QLineEdit* e : TypedEdits())
        e->setModified(false);
    ShowCaption();
    FLoading = false;
    ShowPicture();
}

// Data that Qt cannot read as a picture leaves the pixmap null and is shown like no picture. A
// picture is fitted into 226 by 166, the label less 4 for its frame, keeping its proportions: 1000
// by 500 becomes 226 by 113. The text is emptied before the pixmap is set, because setText on a
// label discards its pixmap.
void TfrmItem::ShowPicture()
{
    QPixmap pixmap;
    if (!FModule->Picture().isEmpty())
        pixmap.loadFromData(FModule->Picture());
    if (pixmap.isNull()) {
        imgPicture->setPixmap(QPixmap());
        imgPicture->setText(QStringLiteral("No Image Available"));
    } else {
        imgPicture->setText(QString());
        imgPicture->setPixmap(pixmap.scaled(imgPicture->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Finds the field by comparing the control's pointer and writes the box's value to it. A value
// that cannot be read is reported by an exception, so callers run this inside RunGuarded. Amount
// boxes other than the ratios, dimensions, weight and lead time are written back in the card's
// format: 1500 typed as a price reads 1,500 afterwards.
void TfrmItem::ApplyControl(QWidget* control)
{
    TDataSet& d = FModule->dstItem();
    const auto setText = [&](const char* field, const QString& text) {
        // Text is stored without surrounding blanks, and a blank text becomes null rather than an
        // empty string.
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (text.trimmed().isEmpty())
            f->Clear();
        else
            f->SetAsString(text.trimmed());
    };
    const auto setAmount = [&](const char* field, const QString& text, bool nullWhenEmpty) {
        Currency c;
        // The text is parsed before EnsureEditing, so a mistyped amount does not put a stored item
        // into edit. The parser's own message is replaced by one that quotes what was typed. A
        // blank text goes through the parser too and has to be accepted there for the Clear below
        // to be reached.
        try {
            c = GLCardParseAmount(text);
        } catch (const Exception&) {
            throw Exception(Format(ItemText::INVALID_AMOUNT.Text(), {text.trimmed()}));
        }
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (nullWhenEmpty && text.trimmed().isEmpty())
            f->Clear();
        else
            f->SetAsCurrency(c);
    };
    if (control == edtItemNo) {
        setText("ITEMNO", edtItemNo->text());
        ShowCaption();
    } else if (control == edtDescription) {
        setText("ITEMDESCRIPTION", edtDescription->text());
        ShowCaption();
    } else if (control == rbInventory || control == rbNonInventory || control == rbService) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(control->property("tag").toInt());
        // A new kind brings its own default accounts, replacing those that were the other kind's
        // default. Accounts, rows, pages and the opening balance depend on the kind, so the whole
        // card is shown again rather than single boxes.
        FModule->ApplyDefaultAccounts(true);
        ShowRecord();
    } else if (control == cboInvGroup) {
        if (cboInvGroup->currentIndex() < 0)
            return;
        try {
            FModule->SetInventoryGroup(cboInvGroup->currentData().toInt());
        } catch (...) {
            // refused: the combo shows the part type the item keeps
            FLoading = true;
            // FLoading keeps putting the old entry back from arriving as another change and
            // calling SetInventoryGroup again. The exception is passed on, so that the guard
            // around the signal handler still learns of the refusal.
            const TField* g = d.FieldByName(QStringLiteral("INVENTORYGROUP"));
            cboInvGroup->setCurrentIndex(g->IsNull() ? -1 : cboInvGroup->findData(g->AsInteger()));
            FLoading = false;
            throw;
        }
    } else if (control == edtDefStdCost) {
        setAmount("DEFSTANDARDCOST", edtDefStdCost->text(), false);
        edtDefStdCost->setText(CardAmountText(d.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->AsCurrency()));
    } else if (control == chkSuspended) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(chkSuspended->isChecked() ? 1 : 0);
    } else if (control == editDiscPC)
        setText("DISCPC", editDiscPC->text());
    else if (control == editTaxCodes) {
        // Codes are kept in capitals: ab is stored as AB. The box is set to the same form, so it
        // shows what the field holds.
        setText("TAXCODES", editTaxCodes->text().toUpper());
        editTaxCodes->setText(editTaxCodes->text().trimmed().toUpper());
    } else if (control == editPTaxCodes) {
        setText("PTAXCODES", editPTaxCodes->text().toUpper());
        editPTaxCodes->setText(editPTaxCodes->text().trimmed().toUpper());
    } else if (control == editMinimumQty) {
        setAmount("MINIMUMQTY", editMinimumQty->text(), true);
        const TField* m = d.FieldByName(QStringLiteral("MINIMUMQTY"));
        editMinimumQty->setText(m->IsNull() ? QString() : CardAmountText(m->AsCurrency()));
    } else if (control == edtQtyControlOB) {
        setAmount("QTYCONTROL", edtQtyControlOB->text(), false);
        edtQtyControlOB->setText(CardAmountText(d.FieldByName(QStringLiteral("QTYCONTROL"))->AsCurrency()));
    } else if (control == edtUnitControl)
        setText("UNITCONTROL", edtUnitControl->text());
    else if (control == cbxSubItem) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("SUBITEM"))->SetAsInteger(cbxSubItem->isChecked() ? 1 : 0);
        // No longer a sub-item: it has no parent either.
        if (!cbxSubItem->isChecked()) {
            d.FieldByName(QStringLiteral("PARENTITEM"))->Clear();
            editParentItem->clear();
        }
        // The parent box has to be made visible before it is given the focus, since a hidden
        // widget cannot take it.
        ShowSubItem();
        if (cbxSubItem->isChecked())
            editParentItem->setFocus();
    } else if (control == editParentItem)
        setText("PARENTITEM", editParentItem->text());
    else if (control == cboDefWarehouse || control == cboItemCategory || control == cboDefDept || control == cboDefProj ||
             control == cboPreferVendor) {
        auto* c = static_cast<QComboBox*>(control);
        // The last name of this chain stands for whatever is left over, the vendor at present. A
        // combo added to the condition above needs its own link here, or its choice lands in
        // PREFEREDVENDOR.
        const char* field = c == cboDefWarehouse   ? "WAREHOUSEID"
                            : c == cboItemCategory ? "CATEGORYID"
                            : c == cboDefDept      ? "DEPTID"
                            : c == cboDefProj      ? "PROJECTID"
                                                   : "PREFEREDVENDOR";
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (c->currentIndex() < 0)
            f->Clear();
        else
            f->SetAsInteger(c->currentData().toInt());
    }
    else if (control == edtUnit1)
        setText("UNIT1", edtUnit1->text());
    else if (control == edtUnit2)
        setText("UNIT2", edtUnit2->text());
    else if (control == edtUnit3)
        setText("UNIT3", edtUnit3->text());
    else if (control == edtRatio2)
        setAmount("RATIO2", edtRatio2->text(), true);
    else if (control == edtRatio3)
        setAmount("RATIO3", edtRatio3->text(), true);
    else if (control == edtPrice || control == edtQuantity || control == edtCost) {
        auto* box = static_cast<QLineEdit*>(control);
        const char* field = control == edtPrice ? "UNITPRICE" : control == edtQuantity ? "QUANTITY" : "COST";
        setAmount(field, box->text(), false);
        box->setText(CardAmountText(d.FieldByName(QString::fromLatin1(field))->AsCurrency()));
    }
    else if (control == edtAsOf) {
        TDateTime date;
        try {
            date = GLCardParseDate(edtAsOf->text());
        } catch (const Exception&) {
            throw Exception(Format(ItemText::INVALID_DATE.Text(), {edtAsOf->text().trimmed()}));
        }
        // The date lives in the module and not in a field of the record. Putting the record into
        // edit is what makes the change count: SaveData saves nothing while the record is not in
        // edit, and FormCloseQuery would not ask about it.
        EnsureEditing();
        FModule->SetCardAsOfDate(date);
    } else if (control == cbWarehouse) {
        EnsureEditing();
        FModule->SetCardWarehouseID(cbWarehouse->currentData().toInt());
    } else if (auto* c = qobject_cast<QComboBox*>(control); c && c->property("tag").isValid()) {
        const int tag = c->property("tag").toInt();
        // Example: the box stands at entry 4 and the user picks entry 0 from the list. The index
        // is now 0 with the flag still up, so the field is left alone and the return to 4 is
        // queued. The request for a new account is queued after that, so it starts with the old
        // account showing.
        if (auto* box = dynamic_cast<TItemAccountCombo*>(c); box && box->PopupShown() && c->currentIndex() == 0) {
            // The new-account entry is no account: once its choice has been delivered, the box
            // shows again what it showed before.
            const int before = std::max(0, box->IndexBeforePopup());
            QMetaObject::invokeMethod(
                box,
                [this, box, before] {
                    FLoading = true;
                    box->setCurrentIndex(before);
                    FLoading = false;
                },
                Qt::QueuedConnection);
            return;
        }
        // Entry 0 reached by Delete arrives here with empty data, and setText turns that into a
        // null field.
        if (tag >= 0 && tag < 9 && AccountFields[tag])
            setText(AccountFields[tag], c->currentData().toString());
    } else if (control == edtDimLength)
        setAmount("DIMHEIGHT", edtDimLength->text(), true);
    else if (control == edtDimWidth)
        setAmount("DIMWIDTH", edtDimWidth->text(), true);
    else if (control == edtDimHeight)
        setAmount("DIMDEPTH", edtDimHeight->text(), true);
    else if (control == edtWeight)
        setAmount("WEIGHT", edtWeight->text(), true);
    else if (control == edtDeliveryLT)
        setAmount("DELIVERYLEADTIME", edtDeliveryLT->text(), true);
    else if (control == memoNotes) {
        EnsureEditing();
        // Notes of nothing but blanks are stored as null. Other notes keep their leading and
        // trailing blanks and line ends, unlike the single-line texts.
        const QString notes = memoNotes->toPlainText();
        if (notes.trimmed().isEmpty())
            d.FieldByName(QStringLiteral("NOTES"))->Clear();
        else
            d.FieldByName(QStringLiteral("NOTES"))->SetAsString(notes.left(500));
    } else if (control == cbManageSerialNumber || control == cbForceSN || control == cbCanReleaseUnstokNumber ||
               control == cbManageExpired) {
        auto* box = static_cast<QCheckBox*>(control);
        const char* field = box == cbManageSerialNumber ? "MANAGESN"
                            : box == cbForceSN          ? "FORCESN"
                            : box == cbManageExpired    ? "MANAGEEXPIRED"
                                                        : "DELIVERNOSTOCKSN";
        EnsureEditing();
        d.FieldByName(QString::fromLatin1(field))->SetAsInteger(box->isChecked() ? 1 : 0);
        if (box == cbManageSerialNumber) {
            // Until a type is stored, the card shows one of the two buttons as checked although
            // the field is null. Switching serial numbers on writes the type that is shown, so the
            // item is not saved managing serial numbers without one.
            if (box->isChecked() && d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->IsNull())
                d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->SetAsInteger(rbBatchNumber->isChecked() ? 2 : 1);
            ApplySerialNumberRule();
        }
    } else if (control == rbUniqueNumber || control == rbBatchNumber) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->SetAsInteger(rbBatchNumber->isChecked() ? 2 : 1);
    } else {
        // What is left are the ten reserved fields. A control that is none of them, such as a box
        // of the dimension names, falls through without effect and without putting the item into
        // edit.
        for (int i = 0; i < 10; ++i)
            if (control == editReserved[i])
                setText(QStringLiteral("RESERVED%1").arg(i + 1).toLatin1().constData(), editReserved[i]->text());
    }
}

// Runs after a change of the number or the description as well as after a load, so the title
// follows the typing. A new item numbered 1005 keeps the new-item title while its description is
// blank and reads 1005 once there is one.
void TfrmItem::ShowCaption()
{
    // A new item is "New Item" until it has a description; any other item is its number.
    const TDataSet& d = FModule->dstItem();
    const bool inserting = d.State() == TDataSetState::dsInsert;
    // Next is for new items only; a stored item keeps its kind.
    btnNext->setVisible(inserting);
    for (QRadioButton* r : {rbInventory, rbNonInventory, rbService})
        r->setEnabled(inserting);
    if (inserting && d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString().trimmed().isEmpty())
        SetCaption(ProjectResourceString::STR_NEW_ITEM.Text());
    else
        SetCaption(d.FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed());
}

// Places the visible rows from y 8 in steps of 28 and puts the default button 4 below the last
// step. A service keeps tags 1 and 5, at 8 and 36, with the button at 68; an inventory part shows
// eight rows and has the button at 236. Positions are worked out afresh at each call, so repeated
// calls give the same result.
void TfrmItem::ApplyAccountRows(int kind)
{
    // The rows an item of this kind has no use for close up; the rows below move up to them.
    // The cost-of-sales and goods-in-transit accounts are an inventory part's alone; a service
    // buys nothing in, so it has no inventory, return or unbilled account either.
    static const int order[] = {0, 1, 2, 3, 4, 5, 6, 8};
    const auto shown = [kind](int tag) {
        switch (tag) {
        case 4:
        case 6: return kind == 0;
        case 0:
        case 2:
        case 3:
        case 8: return kind != 2;
        default: return true;
        }
    };
    // The label's own caption (the language file's, once it is read) stands for every kind but a
    // non-inventory part.
    if (lblAccounts[0] && lblAccounts[0]->text() != ItemText::ACC_EXPENSE.Text())
        FInventoryAccountCaption = lblAccounts[0]->text();
    // Going from kind 1 back to another restores the remembered caption. The test above keeps the
    // expense caption itself from being remembered, which would otherwise happen at the second
    // call for a non-inventory part.
    if (lblAccounts[0])
        lblAccounts[0]->setText(kind == 1 ? ItemText::ACC_EXPENSE.Text() : FInventoryAccountCaption);
    int y = 8;
    for (int tag : order) {
        QComboBox* c = cbAccounts[tag];
        QLabel* l = lblAccounts[tag];
        const bool visible = shown(tag);
        c->setVisible(visible);
        if (l)
            l->setVisible(visible);
        if (!visible)
            continue;
        c->move(c->x(), y);
        if (l)
            l->move(l->x(), y);
        y += 28;
    }
    if (btnSaveDefault)
        btnSaveDefault->move(btnSaveDefault->x(), y + 4);
}

// Decides from three things what the item's kind makes visible: the kind, whether the item is a
// leaf of the tree, and the company's preferences. Without preferences the optional parts stay
// hidden. It can be called again at any time, since it sets states and does not toggle them.
void TfrmItem::ApplyKindLayout(int kind)
{
    const TPreferenceData* prefs = GetPreferenceData();
    const bool leaf = FModule->IsLeafItem();
    const bool stock = kind == 0;
    // A name without a widget is passed over silently, so a missing or renamed label shows up as a
    // wrong layout and not as an error.
    const auto show = [this](const char* name, bool visible) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name)))
            w->setVisible(visible);
    };
    // The opening balance is a stock item's at the bottom of the tree.
    for (const char* name : {"grpOpening", "lblQuantity", "lblCost", "lblTotalValue", "txtTotalValue"})
        show(name, stock && leaf);
    for (QWidget* w : {static_cast<QWidget*>(edtQuantity), static_cast<QWidget*>(edtCost)})
        w->setVisible(stock && leaf);
    // What is on hand and the reorder level are a stock item's.
    grpOnHand->setVisible(stock);
    for (const char* name : {"lblMinimumQty"})
        show(name, stock);
    editMinimumQty->setVisible(stock);
    // A service is not bought in.
    pnlPurchInfo->setVisible(kind != 2);
    const bool wpi = prefs && prefs->WarehousePerItem && prefs->MultiWarehouse;
    cboDefWarehouse->setVisible(wpi && stock && leaf);
    show("lblDefWarehouse", wpi && stock && leaf);
    const bool control = prefs && prefs->ControlQtyMeasurement;
    for (QWidget* w : {static_cast<QWidget*>(edtQtyControlOB), static_cast<QWidget*>(edtUnitControl)})
        w->setVisible(control && stock && leaf);
    show("lblQtyControlOB", control && stock && leaf);
    show("lblUnitControl", control && stock && leaf);
    if (auto* g = findChild<QWidget*>(QStringLiteral("grpOpening"))) {
        // The 28 pixels between 124 and 96 are the row of the control quantity. The gap to the
        // next panel is then worked out from where things stand: with the opening group at 322 and
        // 96 high, its bottom is 417, so the on-hand panel belongs at 430 and moves up by 38 from
        // 468. A second call finds a difference of 0.
        g->resize(g->width(), control ? 124 : 96);
        // What is on hand follows the opening balance, with no gap where its last row is hidden.
        const int delta = g->geometry().bottom() + 1 + 12 - grpOnHand->y();
        if (delta != 0) {
            // The limit is kept in a variable because the on-hand panel is itself among the
            // children moved. Comparing with its live position would change the test for the
            // children that come after it.
            const int top = grpOnHand->y();
            for (QObject* child : tabGeneral->children())
                if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->y() >= top)
                    w->move(w->x(), w->y() + delta);
        }
    }
    txtQtyControl->setVisible(control && stock);
    show("lblOHQtyControl", control && stock);
    edtUnit1->setVisible(leaf);
    show("lblUnit1", leaf);
    // A parent item has no standard cost of its own.
    show("lblParentItem", !leaf);
    if (!leaf) {
        edtDefStdCost->hide();
        show("lblDefStdCost", false);
    }
    btnAddUnit->setVisible(stock && leaf && prefs && prefs->MultiUnit);
    for (const char* name : {"grpPicture", "grpDimension"})
        show(name, kind == 0 || kind == 1);
    if (kind != 0 && kind != 1)
        grpCustomize->hide();
    pgcItem->setTabVisible(pgcItem->indexOf(pgcItem->findChild<QWidget*>(QStringLiteral("tabInvControl"))), stock);
    // One entry at most is typed on the card; more are kept in the opening-balance window.
    EnableOpeningBalance(stock && FModule->OpeningBalance().EntryCount <= 1);
}

// Sets what of the opening balance can be typed on the card. With several entries the quantity,
// cost and control quantity are greyed, the warehouse and date disappear, and the button to the
// opening-balance window takes the warehouse's place with its full caption.
void TfrmItem::EnableOpeningBalance(bool enabled)
{
    const TPreferenceData* prefs = GetPreferenceData();
    const bool multiWarehouse = prefs && prefs->MultiWarehouse;
    // Asks whether the group would be visible if the page were. Plain isVisible would say no while
    // the form has not been shown yet or another page is in front, and the warehouse, date and
    // button would then be hidden wrongly.
    const bool ob = grpOnHand && findChild<QWidget*>(QStringLiteral("grpOpening"))->isVisibleTo(tabGeneral);
    for (QWidget* w : {static_cast<QWidget*>(edtQuantity), static_cast<QWidget*>(edtCost), static_cast<QWidget*>(edtQtyControlOB)})
        w->setEnabled(enabled);
    const bool warehouse = ob && enabled && multiWarehouse;
    cbWarehouse->setVisible(warehouse);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblWarehouse")))
        l->setVisible(warehouse);
    edtAsOf->setVisible(ob && enabled);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblAsOf")))
        l->setVisible(ob && enabled);
    const int kind = FModule->dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    btnSplit->setVisible(ob && kind == 0);
    if (!enabled || !multiWarehouse) {
        // In the warehouse's place, as wide as it.
        btnSplit->setGeometry(cbWarehouse->x(), cbWarehouse->y(), cbWarehouse->width(), cbWarehouse->height());
        btnSplit->setText(ItemWindowText::MULTI_OB.Text());
    } else {
        // The warehouse box at 150, 90 wide, has its right edge at 239, which puts the small
        // button at 245. With its width of 21 it ends before the date's label at 280.
        btnSplit->setGeometry(cbWarehouse->geometry().right() + 1 + 5, cbWarehouse->y(), 21, cbWarehouse->height());
        btnSplit->setText(QStringLiteral("..."));
    }
}

void TfrmItem::ShowSubItem()
{
    const bool sub = cbxSubItem->isChecked();
    cbxSubItem->setText(sub ? ItemWindowText::SUB_ITEM_OF.Text() : ItemWindowText::SUB_ITEM.Text());
    editParentItem->setVisible(sub);
    btnSearchSub->setVisible(sub);
}

void TfrmItem::ShowOnHand()
{
    // A new item has nothing on hand; a stored one what its history holds up to today.
    const TdmItem::TOnHand h = FModule->OnHandFigures();
    const auto qty = [](Currency c) { return FormatCurrUnits(QStringLiteral("#,##0.##"), c.Raw(), FormatSettings()); };
    txtQuantity->setText(qty(h.Quantity));
    txtCost->setText(CardAmountText(h.UnitCost));
    lblOHTotalValue->setText(CardAmountText(h.TotalValue));
    txtQtyControl->setText(qty(h.ControlQty));
    txtOnOrder->setText(qty(h.OnOrder));
    txtOnSales->setText(qty(h.OnSales));
    txtStockOpnameDate->setText(h.Counted ? FormatDateTime(QStringLiteral("dd mmm yyyy"), h.StockOpnameDate, FormatSettings())
                                          : QString());
    const auto show = [this](QLabel* value, const char* label, bool visible) {
        value->setVisible(visible);
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(label)))
            l->setVisible(visible);
    };
    show(txtOnOrder, "lblOnOrder", h.OnOrder != Currency());
    show(txtOnSales, "lblOnSales", h.OnSales != Currency());
    show(txtStockOpnameDate, "lblStockOpnameDate", h.Counted);
    // The opening balance's value.
    const TDataSet& d = FModule->dstItem();
    // With several entries the total is the sum the module keeps. With one or none it is cost
    // times quantity from the fields: 10 pieces at 2.5 give 25.
    const Currency total =
        FModule->OpeningBalance().EntryCount > 1
            ? FModule->OpeningBalance().TotalValue
            : d.FieldByName(QStringLiteral("COST"))->AsCurrency() * d.FieldByName(QStringLiteral("QUANTITY"))->AsCurrency();
    txtTotalValue->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), total.Raw(), FormatSettings()));
}

void TfrmItem::ShowDimensionNames()
{
    const TdmItem::TDimensionNames n = FModule->ReopenDimensionNames();
    // A company without a name for a dimension keeps the caption the label already has, in the
    // language of the program. Plain text is set so that markup in a company's name is shown as
    // typed and not interpreted.
    const auto caption = [](QLabel* l, const QString& text) {
        if (!text.isEmpty() && l) {
            l->setTextFormat(Qt::PlainText);
            l->setText(text);
        }
    };
    caption(findChild<QLabel*>(QStringLiteral("lblDimLength")), n.Length);
    caption(findChild<QLabel*>(QStringLiteral("lblDimWidth")), n.Width);
    caption(findChild<QLabel*>(QStringLiteral("lblDimHeight")), n.Height);
    edtDimNamePrefix->setText(n.Prefix);
    edtDimNameLength->setText(n.Length);
    edtDimNameWidth->setText(n.Width);
    edtDimNameHeight->setText(n.Height);
}

void TfrmItem::btnCustomizeClick()
{
    grpCustomize->setVisible(!grpCustomize->isVisible());
    ShowDimensionNames();
    // The weight and lead time stand below the rename group while it is open.
    const int top = grpCustomize->isVisible() ? grpCustomize->geometry().bottom() + 1 + 3 : grpCustomize->y();
    const int shift = top - edtWeight->y();
    for (const char* name : {"edtWeight", "lblWeight", "edtDeliveryLT", "lblDeliveryLT"})
        if (auto* w = tabMiscellaneous->findChild<QWidget*>(QString::fromLatin1(name)))
            w->move(w->x(), w->y() + shift);
    if (grpCustomize->isVisible())
        edtDimNamePrefix->setFocus();
}

void TfrmItem::btnSetNameClick()
{
    // The names are stored before the group is closed. The call after it toggles the group, which
    // is open at this point, and reads the names back, so the labels above show what was stored.
    FModule->PostDimensionNames(
        {edtDimNamePrefix->text(), edtDimNameLength->text(), edtDimNameWidth->text(), edtDimNameHeight->text()});
    btnCustomizeClick();
}

void TfrmItem::btnSearchSubClick()
{
    // The filter below is built from the record and its tree bounds, so text still in the boxes is
    // handed over first.
    ApplyAll();
    editParentItem->setFocus();
    TDataSet& d = FModule->dstItem();
    const auto [lft, rgt] = FModule->TreeBounds();
    TfrmItemSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(FDatabase, FModule->WorkTransaction());
    // Items of the same kind outside the item's own part of the tree.
    search.SetWhereLine(Format(QStringLiteral("WHERE (i.ITEMTYPE=%d) AND (i.SUSPENDED<>1) AND (i.ITEMNO<>'0') and "
                                              "((i.IsRoot = 0) or (i.IsRoot is null)) and ((i.lft < %d) or (i.rgt > %d))"),
                               {d.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger(), lft, rgt}));
    search.OpenItems();
    search.StartSearch(editParentItem->text().trimmed());
    if (search.ShowModal() != mrOk)
        return;
    const QString chosen = search.GetSelectedItemNo().trimmed();
    if (chosen.isEmpty())
        return;
    EnsureEditing();
    // Setting the text by code does not raise editingFinished, so the field is written here
    // directly.
    d.FieldByName(QStringLiteral("PARENTITEM"))->SetAsString(chosen);
    editParentItem->setText(chosen);
    editParentItem->setModified(false);
}

bool TfrmItem::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on a default choice clears it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        auto* c = qobject_cast<QComboBox*>(watched);
        if (c == cbWarehouse) {
            // The opening balance's warehouse cleared: the module takes the first one at the save.
            RunGuarded([this] {
                // The module is told -1 directly instead of through ApplyControl. That method
                // would turn the missing choice into 0, and 0 is a valid warehouse and not the
                // sign for none.
                const bool loading = FLoading;
                FLoading = true;
                cbWarehouse->setCurrentIndex(-1);
                FLoading = loading;
                EnsureEditing();
                FModule->SetCardWarehouseID(-1);
            });
            return true;
        }
        if (c && (c == cboDefWarehouse || c == cboItemCategory || c == cboDefDept || c == cboDefProj)) {
            // FLoading stops the index change from running ApplyControl through the signal, and
            // the explicit call then runs it once. With the index at -1 it clears the field.
            RunGuarded([this, c] {
                const bool loading = FLoading;
                FLoading = true;
                c->setCurrentIndex(-1);
                FLoading = loading;
                ApplyControl(c);
            });
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmItem::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // Commissions are paid to salesmen: a company without them has no commissions page.
    const TPreferenceData* prefs = GetPreferenceData();
    pgcItem->setTabVisible(pgcItem->indexOf(pgcItem->findChild<QWidget*>(QStringLiteral("tabCommissions"))),
                           prefs && prefs->UseCategory);
    // The selling price is changed by whoever may keep items and adjust selling prices; the
    // accounts only by whoever may change an item's accounts.
    if (const TUserPrivilage* rights = GetUserPrivilage()) {
        // Without a privilege object the boxes are left as they were built, enabled. With one, the
        // price and the accounts are governed by separate rights.
        edtPrice->setEnabled(rights->ChangeItemPrice);
        btnPrices->setEnabled(rights->ChangeItemPrice);
        const bool accounts = rights->HasRight(QStringLiteral("CHANGEITEMACCOUNT"));
        for (QComboBox* c : cbAccounts)
            c->setEnabled(accounts);
    }
    // The language captions are on by now: the account rows, the kind's rows, the sub-item box,
    // the dimensions' names and the caption follow the item.
    const int kind = FModule->dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger();
    ApplyAccountRows(kind);
    ApplyKindLayout(kind);
    ShowSubItem();
    ShowDimensionNames();
    // The commissions' column titles in the language.
    ShowCommissions();
    // The default department and project where the company keeps them.
    cboDefDept->setVisible(prefs && prefs->MultiDepartment);
    findChild<QLabel*>(QStringLiteral("lblDefDept"))->setVisible(prefs && prefs->MultiDepartment);
    cboDefProj->setVisible(prefs && prefs->MultiProject);
    findChild<QLabel*>(QStringLiteral("lblDefProj"))->setVisible(prefs && prefs->MultiProject);
    pgcItem->setCurrentWidget(tabGeneral);
    // The clerk starts at the number.
    edtItemNo->setFocus();
    ShowCaption();
}

// Three users depend on this list: ShowRecord clears the modified flags, ApplyAll writes waiting
// text, and FormCloseQuery looks for unsaved typing. A new box for a field of the item has to be
// added here, or text still standing in it is lost when a save starts without the box losing the
// focus.
QList<QLineEdit*> TfrmItem::TypedEdits() const
{
    QList<QLineEdit*> edits{edtItemNo, edtDescription, editParentItem, editDiscPC, editTaxCodes, editPTaxCodes, editMinimumQty,
                            edtQtyControlOB, edtUnitControl, edtUnit1, edtUnit2, edtUnit3, edtRatio2, edtRatio3, edtPrice,
                            edtDefStdCost, edtQuantity, edtCost, edtAsOf, edtDimLength, edtDimWidth, edtDimHeight, edtWeight, edtDeliveryLT};
    for (QLineEdit* e : editReserved)
        edits << e;
    return edits;
}

// Catches what no signal has delivered: a box that still has the focus, one whose value was
// refused before, and the notes. There is no guard here, so a refused value throws through to the
// caller and stops the save or the dialog that was to follow. That box keeps its flag and is tried
// again next time.
void TfrmItem::ApplyAll()
{
    for (QLineEdit* e : TypedEdits())
        if (e->isModified()) {
            ApplyControl(e);
            e->setModified(false);
        }
    if (FNotesModified) {
        ApplyControl(memoNotes);
        FNotesModified = false;
    }
}

void TfrmItem::ShowCustomFieldCaptions(const QStringList& captions)
{
    for (int i = 0; i < 10; ++i) {
        // A list that is too short gives empty captions, and those fields are hidden; what the
        // item holds in them is not changed.
        const QString caption = captions.value(i);
        // The company's own words, shown as they stand: no markup, no shortcut letter.
        lblReserved[i]->setTextFormat(Qt::PlainText);
        // The label has a buddy, so a single ampersand would turn into a shortcut mark. Doubled,
        // R&D is shown as R&D and not with a letter underlined.
        lblReserved[i]->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        lblReserved[i]->setVisible(!caption.isEmpty());
        editReserved[i]->setVisible(!caption.isEmpty());
    }
}

void TfrmItem::btnPricesClick()
{
    // The dialog works on the same module, so text still in the boxes goes into the record first.
    // Otherwise the dialog would see old values, and ShowRecord afterwards would wipe the typed
    // ones.
    ApplyAll();
    TfrmExtraUnitPrice dialog(this, FModule.get());
    dialog.AfterConstruction();
    if (ShowItemDialog(dialog) == mrOk)
        ShowRecord();
}

void TfrmItem::btnSplitClick()
{
    ApplyAll();
    ItemOB::TItemOpeningBalance& ob = FModule->OpeningBalance();
    // The counts are read after ApplyAll, so they are taken once the quantity and cost typed on
    // the card are in the record. The dialog works on the card's own module; its result comes back
    // through the module and not through the dialog object.
    TfrmItemOB dialog(this, 0, ob.LoadedCount, ob.EntryCount, FModule.get());
    dialog.LoadWarehouses();
    dialog.LoadLines();
    if (ShowItemDialog(dialog) == mrOk)
        ShowRecord();
}

void TfrmItem::btnAddUnitClick()
{
    ApplyAll();
    // The first unit is what the further units are ratios of, so the dialog is not opened without
    // it. The focus is set before the exception, so the user is already at the box when the
    // message has been read.
    if (edtUnit1->text().trimmed().isEmpty()) {
        edtUnit1->setFocus();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ItemWindowText::UNIT.Text()}));
    }
    TfrmExtraUnit dialog(this, FModule.get());
    dialog.AfterConstruction();
    // Closed any way, the dialog has put what its rows hold into the item.
    ShowItemDialog(dialog);
    ShowRecord();
}

void TfrmItem::btnCustomFieldClick()
{
    // The dialog works on the company's captions and gets the database, not the module. The item
    // is not touched, so there is no ApplyAll before it and no ShowRecord after it, just the new
    // captions.
    TfrmCustomField dialog(this, FDatabase);
    dialog.AfterConstruction();
    if (ShowItemDialog(dialog) == mrOk)
        ShowCustomFieldCaptions(dialog.Captions());
}

// Greys the serial-number boxes by two facts, whether the switch is on and whether a number has
// history. Switched on without history, the whole group is open; with history, only the choice to
// deliver numbers without stock stays open; switched off, just the switch itself remains, and that
// only without history.
void TfrmItem::ApplySerialNumberRule()
{
    const bool manage = cbManageSerialNumber->isChecked();
    // A number with history keeps the item's serial-number switches as they are.
    cbManageSerialNumber->setEnabled(!FSerialNumberUsed);
    dbrbSNType->setEnabled(manage && !FSerialNumberUsed);
    cbForceSN->setEnabled(manage && !FSerialNumberUsed);
    cbCanReleaseUnstokNumber->setEnabled(manage);
    cbManageExpired->setEnabled(manage && cbManageSerialNumber->isEnabled());
}

// Sends the request and returns; the answer arrives later as a message in WndProc. The tag and the
// buffer are therefore members: the buffer must outlive this call because the other page writes
// into it, and it is emptied so that an old answer is not taken for a new one. There is one tag,
// so a second request before the answer replaces the first.
void TfrmItem::NewAccountFor(int tag)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (rights && !rights->COAC) {
        cbAccounts[tag]->hidePopup();
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    }
    FAccountTag = tag;
    FAccountBuffer.clear();
    TParamData params = ItemAccountPageParams(tag, FModule->dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger());
    params.ResultBuffer = &FAccountBuffer;
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(WM_NEWITEMACCOUNT);
    if (OpenPage)
        OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), params);
    else
        OpenPageWith(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), params);
}

void TfrmItem::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NEWITEMACCOUNT) {
        // The chart of accounts saved the account: the field that asked takes it.
        const QString account = FAccountBuffer.trimmed();
        if (account.isEmpty() || FAccountTag < 0 || FAccountTag >= 9 || !AccountFields[FAccountTag])
            return;
        RunGuarded([&] {
            // The lists are read again before the record is shown, because the new account is not
            // in them yet. ShowRecord would otherwise not find it and leave the box blank although
            // the field is set.
            EnsureEditing();
            FModule->dstItem().FieldByName(QString::fromLatin1(AccountFields[FAccountTag]))->SetAsString(account);
            FillLookups();
            ShowRecord();
        });
        return;
    }
    if (message.Msg == WM_NEWCOMMISSIONRANGE) {
        // The commission range card saved a rule: the current row takes it.
        const int id = int(message.LParam);
        if (id <= 0)
            return;
        RunGuarded([&] {
            const QString code = SelectText(FModule->LookupStatement(),
                                            QStringLiteral("select Code from ComissionRange where comissionID = ?"), {id});
            // A grid without a current row reports -1; the code then goes to the first row.
            SetCommissionCode(std::max(0, NvDBGrid1->currentRow()), code);
        });
        return;
    }
    TAnchestorForm::WndProc(message);
}

void TfrmItem::btnSaveDefaultClick()
{
    if (MessageDlg(ItemText::CONFIRM_DEFAULT_ACCOUNTS.Text(), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
    // The list is in tag order, the order SaveDefaultAccounts expects, with the hidden
    // finished-material box keeping place 7. It is taken from what the boxes hold, whether or not
    // the item itself has been saved.
    QStringList accounts;
    for (QComboBox* c : cbAccounts)
        accounts << c->currentData().toString();
    FModule->OnSetFocusDefAccount = [this](int index) {
        if (index >= 0 && index < 9 && cbAccounts[index]->isEnabled()) {
            pgcItem->setCurrentIndex(0);
            cbAccounts[index]->setFocus();
        }
    };
    FModule->SaveDefaultAccounts(FModule->dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger(), accounts);
}

// Remembers whom to tell when the new item is saved, and can start it with the number the caller
// was looking for. Text set by code raises no editingFinished, so the number is handed to
// ApplyControl by hand. A card on a stored item keeps the caller's details but not the number.
void TfrmItem::ReplyNewItem(QString* buffer, HWND callerHandle, int message, const QString& itemNo)
{
    FReplyBuffer = buffer;
    FReplyHandle = callerHandle;
    FReplyMessage = message;
    if (!itemNo.trimmed().isEmpty() && FModule->dstItem().State() == TDataSetState::dsInsert) {
        edtItemNo->setText(itemNo.trimmed().left(30));
        RunGuarded([this] { ApplyControl(edtItemNo); });
        edtItemNo->setModified(false);
    }
}

// Sets the part type of a new item straight in the field. A stored item is left alone, because a
// change of its part type has to go through SetInventoryGroup, which checks the bills that use it.
// Values outside 0 to 4 are ignored.
void TfrmItem::SetNewItemType(int partType)
{
    if (FModule->dstItem().State() != TDataSetState::dsInsert || partType < 0 || partType > 4)
        return;
    FModule->dstItem().FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(partType);
}

// Returns false when the commission editor or the save refuses, and true when there was nothing to
// save, so OK on an unchanged card simply closes it.
bool TfrmItem::SaveData()
{
    // A code still being typed into the commissions goes on its row first.
    if (!HandOverCommissionEditor())
        return false;
    return RunGuarded([this] {
        ApplyAll();
        if (!Editing())
            return;
        // Has to be read before SaveItem, since the record is no longer in insert state after a
        // successful save. The caller is told of a new item alone, not of a change to a stored
        // one.
        const bool inserting = FModule->dstItem().State() == TDataSetState::dsInsert;
        FModule->SaveItem();
        if (inserting && (FReplyBuffer || FReplyHandle) && !FReplied) {
            // The buffer belongs to the calling window: once that window is closed it is gone too.
            if (FReplyBuffer && (FReplyHandle == 0 || IsWindow(FReplyHandle)))
                *FReplyBuffer = FModule->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed().left(30);
            if (FReplyHandle && FReplyMessage > 0)
                PostMessage(FReplyHandle, unsigned(FReplyMessage), 0, 0);
            FReplied = true;
        }
        // The stored opening balance is read back before ShowRecord, which decides by its entry
        // count which boxes can be typed in and which warehouse is shown.
        FModule->LoadOpeningBalanceState();
        ShowRecord();
    });
}

void TfrmItem::btnOKClick()
{
    if (!SaveData())
        return;
    // Tells FormCloseQuery, which Close brings up, that there is nothing left to ask about.
    FSavedByOK = true;
    Close();
}

// Saves the new item and begins the next one as kind 0 on the same card. The proposed number is
// selected so that typing replaces it. A caller waiting for an item hears of the first one saved
// and not of those that follow, since FReplied stays set.
void TfrmItem::btnNextClick()
{
    if (FModule->dstItem().State() != TDataSetState::dsInsert)
        return;
    if (!SaveData())
        return;
    RunGuarded([this] {
        FModule->NewItem(0);
        ShowRecord();
        ShowOnHand();
        pgcItem->setCurrentWidget(tabGeneral);
        edtItemNo->setFocus();
        edtItemNo->selectAll();
    });
}

void TfrmItem::btnCancelClick()
{
    Close();
}

void TfrmItem::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || FSavedByOK || !FModule)
        return;
    // A new item is in insert state from the start, so this is true for it even when nothing was
    // typed; the condition below sorts that case out.
    bool typed = Editing() || FNotesModified;
    for (QLineEdit* e : TypedEdits())
        typed = typed || e->isModified();
    // A new-item card opened and closed at once has no description and an unmodified record, and
    // closes without a question. Once a description is there the question comes.
    if (!typed || (FModule->dstItem().State() == TDataSetState::dsInsert && edtDescription->text().trimmed().isEmpty() &&
                   !FModule->dstItem().Modified()))
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A refused save keeps the card open with what was typed. After a successful one
        // FSavedByOK is set too, so a further close query does not ask again.
        canClose = SaveData();
        FSavedByOK = canClose;
        break;
    case mrNo:
        FLoading = true;
        FModule->dstItem().Cancel();
        FLoading = false;
        break;
    default:
        canClose = false;
        break;
    }
}

void TfrmItem::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // A new-item card of a search closed without its item saved tells its caller so.
    if (!FReplied && FReplyHandle && IsWindow(FReplyHandle)) {
        FReplied = true;
        PostMessage(FReplyHandle, 2288, 0, 0);
    }
}

// Setting key to 0 marks the key as used up. The base class sees it first, and the tests below
// work with what it leaves in key.
void TfrmItem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // The shortcut does not take the focus from the box being typed in, so editingFinished has not
    // been raised for it. ApplyAll in SaveData picks that text up.
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        btnOKClick();
        return;
    }
    if (key == Qt::Key_Escape) {
        key = 0;
        btnCancelClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Who has the focus decides what Enter means. A button keeps it as its own key, and a
        // combo with its list open needs it to take the marked entry. In the commissions grid, or
        // in a cell editor inside it, the grid's own handling applies. Anywhere else Enter goes to
        // the next control, and Shift+Enter to the one before.
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QPushButton*>(focused))
            return;
        if (focused && (focused == NvDBGrid1 || NvDBGrid1->isAncestorOf(focused))) {
            key = 0;
            CommissionGridEnter();
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}
