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
#include "inventory/ItemWindowText.h"
#include "inventory/ItemCustomFieldForm.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "ledger/GLAccountForm.h"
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
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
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
    explicit TItemAccountCombo(QWidget* parent) : QComboBox(parent)
    {
        connect(this, &QComboBox::activated, this, [this](int index) {
            // The empty entry picked from the dropped-down list: a new account.
            if (index == 0 && FPopupShown && OnEmptyPicked)
                QMetaObject::invokeMethod(this, [this] { OnEmptyPicked(); }, Qt::QueuedConnection);
        });
    }
    std::function<void()> OnEmptyPicked;
    // The list is dropped down, or its choice is still being delivered.
    bool PopupShown() const { return FPopupShown; }
    // The entry current when the list was dropped down.
    int IndexBeforePopup() const { return FIndexBefore; }

    void showPopup() override
    {
        FIndexBefore = currentIndex();
        FPopupShown = true;
        if (count() > 0)
            setItemText(0, ProjectResourceString::STR_NEWGLACCOUNT.Text());
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (count() > 0)
            setItemText(0, QString());
        // The choice arrives after the list is closed.
        QMetaObject::invokeMethod(this, [this] { FPopupShown = false; }, Qt::QueuedConnection);
    }

protected:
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
    static std::function<TModalResult(TAnchestorForm&)> hook;
    return hook;
}

TModalResult ShowItemDialog(TAnchestorForm& dialog)
{
    return itemDialogHook() ? itemDialogHook()(dialog) : dialog.ShowModal();
}

const char* const PictureFilter = "Pictures (*.bmp *.ico *.wmf *.emf *.jpg *.jpeg)";

// A price, quantity or cost as the program's other windows show amounts: grouped, with the
// marks of the settings (the box reads it back so, or as typed).
QString CardAmountText(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}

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

void SetItemCardDialogHook(std::function<TModalResult(TAnchestorForm&)> hook)
{
    itemDialogHook() = std::move(hook);
}

TfrmItem::TfrmItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmItem>(nullptr, 0, itemNo, userID, nullptr, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmItem"));
    SetCaption(QStringLiteral("Item"));
    SetKeyPreview(true);
    resize(720, 736);
    ChoosePictureFile = [this] {
        return QFileDialog::getOpenFileName(this, ItemWindowText::LOAD_LOGO.Text(), QString(), QString::fromLatin1(PictureFilter));
    };
    FModule->OnWarningRangeData = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
    };
    FLoading = true;
    BuildControls();
    FLoading = false;
    FModule->ConnectDatabase(true);
    FillLookups();
    if (itemNo.isEmpty() || FModule->dstItem().Eof())
        FModule->NewItem(0);
    else
        FModule->LoadOpeningBalanceState();
    ShowRecord();
}

void TfrmItem::ShowManufacturingRows(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(cboInvGroup), static_cast<QWidget*>(edtDefStdCost)}) {
        w->setVisible(shown);
        if (QWidget* l = findChild<QLabel*>(w == cboInvGroup ? QStringLiteral("lblInvGroup") : QStringLiteral("lblDefStdCost")))
            l->setVisible(shown);
    }
    if (shown == FManufacturingRowsShown)
        return;
    FManufacturingRowsShown = shown;
    // Everything from the opening balance down moves by the two rows and the gap after them, and
    // the card with it.
    auto* opening = findChild<QGroupBox*>(QStringLiteral("grpOpening"));
    if (!opening)
        return;
    const int rows = edtDefStdCost->y() - edtUnit3->y();
    const int delta = shown ? rows : -rows;
    const int top = opening->y();
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->y() >= top)
            w->move(w->x(), w->y() + delta);
    resize(width(), height() + delta);
}

TfrmItem::~TfrmItem()
{
    FLoading = true;
    FModule.reset();
}

void TfrmItem::BuildControls()
{
    QWidget* parent = this;
    const auto label = [&parent](const char* name, const char* text, int x, int y, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        // Up to its box and no further: a label over the box hides the first digits typed there.
        const bool beside = buddy && buddy->parentWidget() == parent && buddy->x() > x;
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
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] {
            if (!FLoading)
                RunGuarded([this, c] { ApplyControl(c); });
        });
        return c;
    };
    int y = 12;
    edtItemNo = edit("edtItemNo", 150, y, 160, 30);
    label("lblItemNo", "Item &No.", 12, y, edtItemNo);
    y += 28;
    edtDescription = edit("edtDescription", 150, y, 360, 240);
    label("lblDescription", "&Description", 12, y, edtDescription);
    y += 28;
    cbItemType = combo("cbItemType", 150, y, 200);
    for (int t = 0; t <= 3; ++t)
        cbItemType->addItem(ItemText::TypeName(t), t);
    label("lblItemType", "Item &Type", 12, y, cbItemType);
    chkSuspended = new QCheckBox(QStringLiteral("Suspended"), this);
    chkSuspended->setObjectName(QStringLiteral("chkSuspended"));
    chkSuspended->setToolTip(ItemWindowText::TIP_SUSPENDED.Text());
    chkSuspended->setGeometry(370, y, 140, 22);
    connect(chkSuspended, &QCheckBox::toggled, this, [this] {
        if (!FLoading)
            RunGuarded([this] { ApplyControl(chkSuspended); });
    });
    y += 28;
    edtUnit1 = edit("edtUnit1", 150, y, 60, 3);
    label("lblUnit1", "&Unit", 12, y, edtUnit1);
    btnAddUnit = new QPushButton(QStringLiteral("..."), this);
    btnAddUnit->setObjectName(QStringLiteral("btnAddUnit"));
    btnAddUnit->setToolTip(ItemWindowText::TIP_ADD_UNIT.Text());
    btnAddUnit->setGeometry(214, y, 26, 22);
    btnAddUnit->setAutoDefault(false);
    btnAddUnit->setFocusPolicy(Qt::NoFocus);
    connect(btnAddUnit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAddUnitClick(); }); });
    edtPrice = edit("edtPrice", 370, y, 110, 0);
    label("lblPrice", "Selling P&rice", 250, y, edtPrice);
    btnPrices = new QPushButton(QStringLiteral("..."), this);
    btnPrices->setObjectName(QStringLiteral("btnPrices"));
    btnPrices->setToolTip(ItemWindowText::TIP_PRICES.Text());
    btnPrices->setGeometry(484, y, 26, 22);
    btnPrices->setAutoDefault(false);
    // Clicked, never tabbed through: Tab goes on from the price to the next unit.
    btnPrices->setFocusPolicy(Qt::NoFocus);
    connect(btnPrices, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPricesClick(); }); });
    editDiscPC = edit("editDiscPC", 628, y, 64, 20);
    // The card has no page of its own for selling, so the discount stands beside the description
    // and leaves it Alt+D: its English caption goes without an access key.
    label("lblDiscPC", "Default Discount:", 514, y, editDiscPC);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    percent->setObjectName(QStringLiteral("lblDiscPercent"));
    percent->setGeometry(696, y, 16, 22);
    // A discount is typed of digits and the signs a discount text is made of; any other key
    // beeps and is dropped.
    editDiscPC->installEventFilter(new TDiscountKeyFilter(editDiscPC));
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
    cboInvGroup = combo("cboInvGroup", 150, y, 200);
    for (int g = 0; g <= 4; ++g)
        cboInvGroup->addItem(TdmItem::InventoryGroupText(g), g);
    label("lblInvGroup", "Inv. Part T&ype", 12, y, cboInvGroup);
    y += 28;
    edtDefStdCost = edit("edtDefStdCost", 150, y, 110, 0);
    label("lblDefStdCost", "Def. Standard Cost", 12, y, edtDefStdCost);
    y += 36;
    auto* grpOpening = new QGroupBox(QStringLiteral("Opening Balance"), this);
    grpOpening->setObjectName(QStringLiteral("grpOpening"));
    grpOpening->setGeometry(8, y, 510, 92);
    y += 22;
    // The boxes of the left column end where those of the units above them end, clear of the
    // labels of the right column.
    edtQuantity = edit("edtQuantity", 150, y, 90, 0);
    label("lblQuantity", "&Quantity", 18, y, edtQuantity);
    edtCost = edit("edtCost", 370, y, 140, 0);
    label("lblCost", "Unit Co&st", 250, y, edtCost);
    // Clicked or taken with its access key; Tab goes on from the cost to the warehouse.
    btnSplit = new QPushButton(QStringLiteral("Multi O&B"), this);
    btnSplit->setObjectName(QStringLiteral("btnSplit"));
    btnSplit->setGeometry(526, y, 90, 22);
    btnSplit->setAutoDefault(false);
    btnSplit->setFocusPolicy(Qt::NoFocus);
    connect(btnSplit, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSplitClick(); }); });
    y += 28;
    cbWarehouse = combo("cbWarehouse", 150, y, 90);
    label("lblWarehouse", "&Warehouse", 18, y, cbWarehouse);
    edtAsOf = edit("edtAsOf", 370, y, 140, 0);
    label("lblAsOf", "&As of", 250, y, edtAsOf);
    // Tab goes from the price on to the units; the discount is reached after the opening balance.
    setTabOrder(edtAsOf, editDiscPC);
    y += 46;
    y += 8;
    pgcItem = new QTabWidget(this);
    pgcItem->setObjectName(QStringLiteral("pgcItem"));
    pgcItem->setGeometry(8, y, 704, 300);
    const auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        pgcItem->addTab(w, QString::fromLatin1(caption));
        return w;
    };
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
                     {"cbCogsAccount", "lblCogsAccount", "CO&GS Account"},
                     {"cbSalesDiscAccount", "lblSalesDiscAccount", "Sales Item Disc Accnt"},
                     {"cbGoodsTransitAccount", "lblGoodsTransitAccount", "Goods In Transit"},
                     {"cbFinishedAccount", "lblFinishedAccount", "Finished Material Account"},
                     {"cbUnbilledAccount", "lblUnbilledAccount", "Unbilled Goods Accnt"}};
    int ay = 8;
    for (int i = 0; i < 9; ++i) {
        auto* box = new TItemAccountCombo(parent);
        box->setObjectName(QString::fromLatin1(accounts[i].Name));
        box->setGeometry(196, ay, 420, 22);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            if (!FLoading)
                RunGuarded([this, box] { ApplyControl(box); });
        });
        // "<New GL Account>": a new ledger account for this field.
        box->OnEmptyPicked = [this, i] { RunGuarded([this, i] { NewAccountFor(i); }); };
        cbAccounts[i] = box;
        cbAccounts[i]->setProperty("tag", i);
        QLabel* l = label(accounts[i].Label, accounts[i].Caption, 8, ay, cbAccounts[i]);
        l->setFixedWidth(186);
        cbAccounts[i]->setProperty("buddyLabel", QVariant::fromValue<QObject*>(l));
        if (i == 7) {
            // No item uses the finished-material account here.
            cbAccounts[i]->hide();
            l->hide();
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
        const int cx = i < 5 ? 8 : 352, cy = 8 + (i % 5) * 28;
        editReserved[i] = edit(QStringLiteral("editReserved%1").arg(i + 1).toLatin1().constData(), cx + 130, cy, 200, 80);
        lblReserved[i] = label(QStringLiteral("lblReserved%1").arg(i + 1).toLatin1().constData(), "", cx, cy, editReserved[i]);
    }

    btnCustomField = new QPushButton(QStringLiteral("Custom Fields"), parent);
    btnCustomField->setObjectName(QStringLiteral("btnCustomField"));
    btnCustomField->setGeometry(8, 152, 140, 26);
    btnCustomField->setAutoDefault(false);
    connect(btnCustomField, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomFieldClick(); }); });

    // Comm&issions: the commission ranges of the item.
    parent = page("tabCommissions", "Comm&issions");
    lstCommissions = new QListWidget(parent);
    lstCommissions->setObjectName(QStringLiteral("lstCommissions"));
    lstCommissions->setGeometry(8, 8, 380, 250);
    cboCommission = new QComboBox(parent);
    cboCommission->setObjectName(QStringLiteral("cboCommission"));
    cboCommission->setGeometry(400, 8, 290, 24);
    auto* lblCommission = new QLabel(QStringLiteral("Code"), parent);
    lblCommission->setObjectName(QStringLiteral("lblCommission"));
    lblCommission->setBuddy(cboCommission);
    lblCommission->hide();
    btnNewCommission = new QPushButton(QStringLiteral("New"), parent);
    btnNewCommission->setObjectName(QStringLiteral("btnNewCommission"));
    btnNewCommission->setGeometry(400, 40, 90, 26);
    btnDeleteCommission = new QPushButton(QStringLiteral("D&elete"), parent);
    btnDeleteCommission->setObjectName(QStringLiteral("btnDeleteCommission"));
    btnDeleteCommission->setGeometry(500, 40, 90, 26);
    btnRefreshCommission = new QPushButton(QStringLiteral("Re&fresh"), parent);
    btnRefreshCommission->setObjectName(QStringLiteral("btnRefreshCommission"));
    btnRefreshCommission->setGeometry(600, 40, 90, 26);
    connect(btnNewCommission, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddCommission(); }); });
    // A new commission range, made in its card, goes on the item's list (message 1034).
    btnNewCommissionRange = new QPushButton(QStringLiteral("New Commission"), parent);
    btnNewCommissionRange->setObjectName(QStringLiteral("btnNewCommissionRange"));
    btnNewCommissionRange->setGeometry(400, 72, 190, 26);
    connect(btnNewCommissionRange, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            TParamData params;
            params.CallerHandle = Handle();
            params.CallerMessage = int32_t(WM_NEWCOMMISSIONRANGE);
            if (OpenPage)
                OpenPage(QStringLiteral("TShowPage_ComissionRange"), QString(), params);
            else
                OpenPageWith(QStringLiteral("TShowPage_ComissionRange"), QString(), params);
        });
    });
    connect(btnDeleteCommission, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteCommission(); }); });
    connect(btnRefreshCommission, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            FModule->RefreshCommissions();
            ShowCommissions();
        });
    });

    // Inventory Control: serial numbers.
    parent = page("tabInvControl", "Inventory Control");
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
    memoNotes = new QPlainTextEdit(parent);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setGeometry(100, 8, 330, 70);
    memoNotes->setTabChangesFocus(true);
    label("lblNotes", "Notes", 8, 8, memoNotes)->setFixedWidth(90);
    connect(memoNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        // At most 500 characters, as the item keeps them.
        if (memoNotes->toPlainText().size() > 500) {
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
    auto* grpDimension = new QGroupBox(QStringLiteral(" Dimension "), parent);
    grpDimension->setObjectName(QStringLiteral("grpDimension"));
    grpDimension->setGeometry(8, 86, 422, 60);
    parent = grpDimension;
    edtDimLength = edit("edtDimLength", 90, 24, 50, 0);
    label("lblDimLength", "Length (L)", 8, 24, edtDimLength)->setFixedWidth(80);
    edtDimWidth = edit("edtDimWidth", 220, 24, 50, 0);
    label("lblDimWidth", "Width (W)", 148, 24, edtDimWidth)->setFixedWidth(70);
    edtDimHeight = edit("edtDimHeight", 354, 24, 50, 0);
    label("lblDimHeight", "Height (H)", 278, 24, edtDimHeight)->setFixedWidth(74);
    lblDimLength = grpDimension->findChild<QLabel*>(QStringLiteral("lblDimLength"));
    lblDimWidth = grpDimension->findChild<QLabel*>(QStringLiteral("lblDimWidth"));
    lblDimHeight = grpDimension->findChild<QLabel*>(QStringLiteral("lblDimHeight"));
    parent = pgcItem->widget(4);
    // The company's names of the three dimensions and their prefix, renamed here ("Set Name").
    grpCustomize = new QGroupBox(QStringLiteral("Please Insert Another Name for Item Dimension"), parent);
    grpCustomize->setObjectName(QStringLiteral("grpCustomize"));
    grpCustomize->setGeometry(8, 150, 422, 70);
    const auto nameRow = [this](QLineEdit*& box, const char* name, const char* labelName, const char* caption, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(caption), grpCustomize);
        l->setObjectName(QString::fromLatin1(labelName));
        l->setGeometry(x, y, 76, 22);
        box = new QLineEdit(grpCustomize);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(x + 78, y, 56, 22);
        box->setMaxLength(20);
        l->setBuddy(box);
    };
    nameRow(edtNameLength, "edtNameLength", "lblNameLength", "Length (L)", 6, 18);
    nameRow(edtNameWidth, "edtNameWidth", "lblNameWidth", "Width (W)", 144, 18);
    nameRow(edtNameHeight, "edtNameHeight", "lblNameHeight", "Height (H)", 282, 18);
    nameRow(edtNamePrefix, "edtNamePrefix", "lblNamePrefix", "Prefix", 6, 44);
    edtNamePrefix->setMaxLength(10);
    btnSetName = new QPushButton(QStringLiteral("Set Name"), grpCustomize);
    btnSetName->setObjectName(QStringLiteral("btnSetName"));
    btnSetName->setGeometry(282, 43, 134, 24);
    btnSetName->setAutoDefault(false);
    grpCustomize->hide();
    edtWeight = edit("edtWeight", 140, 156, 100, 0);
    label("lblWeight", "Weight", 8, 156, edtWeight);
    edtDeliveryLT = edit("edtDeliveryLT", 140, 184, 100, 0);
    label("lblDeliveryLT", "Delivery Lead Time", 8, 184, edtDeliveryLT);
    btnCustomize = new QPushButton(QStringLiteral("Customi&ze"), parent);
    btnCustomize->setObjectName(QStringLiteral("btnCustomize"));
    btnCustomize->setGeometry(300, 156, 130, 24);
    btnCustomize->setAutoDefault(false);
    connect(btnCustomize, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCustomizeClick(); }); });
    connect(btnSetName, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSetNameClick(); }); });
    PlaceWeightPanel();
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
    connect(pgcItem, &QTabWidget::currentChanged, this, [this] {
        if (pgcItem->currentWidget() && pgcItem->currentWidget()->objectName() == QLatin1String("tabInvControl"))
            RunGuarded([this] {
                FSerialNumberUsed = FModule->HasSerialNumberHistory();
                ApplySerialNumberRule();
            });
    });
    y = pgcItem->geometry().bottom() + 10;

    btnOK = new QPushButton(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(530, y, 84, 28);
    btnCancel = new QPushButton(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton),
                                QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(622, y, 84, 28);
    for (QPushButton* b : {btnGetPicture, btnClearPicture, btnOK, btnCancel})
        b->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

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
    for (QComboBox* c : cbAccounts) {
        c->clear();
        c->addItem(QString(), QString());
    }
    ExecSQLValues(s, QStringLiteral("select g.GLAccount, g.AccountName, g.AccountType from GLAccnt g where coalesce(g.Suspended, 0) = 0 "
                                    "and coalesce(g.IsRoot, 0) = 0 and not exists (select 1 from GLAccnt c where "
                                    "c.ParentAccount = g.GLAccount) order by g.GLAccount"));
    for (; !s.Eof(); s.Next()) {
        const QString no = s.Fields(0).AsString().trimmed();
        const QString text = no + QStringLiteral(" - ") + s.Fields(1).AsString().trimmed();
        for (QComboBox* c : cbAccounts)
            c->addItem(text, no);
    }
    s.Close();
    // The company's captions of the custom fields; a field without one is hidden.
    ExecSQLValues(s, QStringLiteral("select first 1 ITEMCFIELD1, ITEMCFIELD2, ITEMCFIELD3, ITEMCFIELD4, ITEMCFIELD5, ITEMCFIELD6, "
                                    "ITEMCFIELD7, ITEMCFIELD8, ITEMCFIELD9, ITEMCFIELD10 from Company"));
    QStringList captions;
    for (int i = 0; i < 10; ++i)
        captions << (s.Eof() ? QString() : s.Fields(i).AsString().trimmed());
    s.Close();
    ShowCustomFieldCaptions(captions);
    ReopenDimensionNames();
    if (isVisible())
        ShowDimensionNames();
    cboCommission->clear();
    ExecSQLValues(s, QStringLiteral("select ComissionID, Code from ComissionRange where CalculateFromOf = 1 order by Code"));
    for (; !s.Eof(); s.Next())
        cboCommission->addItem(s.Fields(1).AsString().trimmed(), s.Fields(0).AsInteger());
    s.Close();
    FLoading = false;
}

bool TfrmItem::Editing() const
{
    const TDataSetState st = FModule->dstItem().State();
    return st == TDataSetState::dsInsert || st == TDataSetState::dsEdit;
}

void TfrmItem::EnsureEditing()
{
    if (!Editing())
        FModule->EditItem();
}

void TfrmItem::ShowRecord()
{
    FLoading = true;
    TDataSet& d = FModule->dstItem();
    const auto f = [&d](const char* name) { return d.FieldByName(QString::fromLatin1(name)); };
    edtItemNo->setText(f("ITEMNO")->AsString());
    edtDescription->setText(f("ITEMDESCRIPTION")->AsString());
    cbItemType->setCurrentIndex(std::max(0, cbItemType->findData(f("ITEMTYPE")->AsInteger())));
    chkSuspended->setChecked(f("SUSPENDED")->AsInteger() == 1);
    edtUnit1->setText(f("UNIT1")->AsString());
    edtUnit2->setText(f("UNIT2")->AsString());
    edtUnit3->setText(f("UNIT3")->AsString());
    edtRatio2->setText(f("RATIO2")->IsNull() ? QString() : GLCardAmountText(f("RATIO2")->AsCurrency()));
    edtRatio3->setText(f("RATIO3")->IsNull() ? QString() : GLCardAmountText(f("RATIO3")->AsCurrency()));
    edtPrice->setText(CardAmountText(f("UNITPRICE")->AsCurrency()));
    editDiscPC->setText(f("DISCPC")->AsString().trimmed());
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
    amount(edtDimLength, "DIMHEIGHT");
    amount(edtDimWidth, "DIMWIDTH");
    amount(edtDimHeight, "DIMDEPTH");
    amount(edtWeight, "WEIGHT");
    amount(edtDeliveryLT, "DELIVERYLEADTIME");
    cbManageSerialNumber->setChecked(f("MANAGESN")->AsInteger() == 1);
    rbUniqueNumber->setChecked(f("SERIALNUMBERTYPE")->AsInteger() != 2);
    rbBatchNumber->setChecked(f("SERIALNUMBERTYPE")->AsInteger() == 2);
    cbForceSN->setChecked(f("FORCESN")->AsInteger() == 1);
    cbCanReleaseUnstokNumber->setChecked(f("DELIVERNOSTOCKSN")->AsInteger() == 1);
    cbManageExpired->setChecked(f("MANAGEEXPIRED")->AsInteger() == 1);
    FSerialNumberUsed = FModule->HasSerialNumberHistory();
    ApplySerialNumberRule();
    ShowCommissions();
    // Several opening-balance entries are kept as they are; the card's figures only show them.
    const bool single = FModule->OpeningBalance().EntryCount <= 1 && f("ITEMTYPE")->AsInteger() == 0;
    for (QWidget* w : {static_cast<QWidget*>(edtQuantity), static_cast<QWidget*>(edtCost),
                       static_cast<QWidget*>(cbWarehouse), static_cast<QWidget*>(edtAsOf)})
        w->setEnabled(single);
    const int kind = f("ITEMTYPE")->AsInteger();
    // Shown for inventory parts where the company manufactures; a parent or a sub-item keeps its part type.
    const bool manufacturing = GetPreferenceData() && GetPreferenceData()->Manufacturing && kind == 0;
    ShowManufacturingRows(manufacturing);
    const bool parent = FModule->IsParentItem();
    cboInvGroup->setEnabled(!parent && f("SUBITEM")->AsInteger() != 1);
    btnSplit->setEnabled(kind == 0);
    ApplyAccountRows(kind);
    pgcItem->setTabVisible(pgcItem->indexOf(pgcItem->findChild<QWidget*>(QStringLiteral("tabInvControl"))), kind == 0);
    for (QLineEdit* e : TypedEdits())
        e->setModified(false);
    ShowCaption();
    FLoading = false;
    ShowPicture();
}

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

void TfrmItem::ApplyControl(QWidget* control)
{
    TDataSet& d = FModule->dstItem();
    const auto setText = [&](const char* field, const QString& text) {
        EnsureEditing();
        TField* f = d.FieldByName(QString::fromLatin1(field));
        if (text.trimmed().isEmpty())
            f->Clear();
        else
            f->SetAsString(text.trimmed());
    };
    const auto setAmount = [&](const char* field, const QString& text, bool nullWhenEmpty) {
        Currency c;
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
    } else if (control == cbItemType) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(cbItemType->currentData().toInt());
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
        EnsureEditing();
        FModule->SetCardAsOfDate(date);
    } else if (control == cbWarehouse) {
        EnsureEditing();
        FModule->SetCardWarehouseID(cbWarehouse->currentData().toInt());
    } else if (auto* c = qobject_cast<QComboBox*>(control); c && c->property("tag").isValid()) {
        const int tag = c->property("tag").toInt();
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
            if (box->isChecked() && d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->IsNull())
                d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->SetAsInteger(rbBatchNumber->isChecked() ? 2 : 1);
            ApplySerialNumberRule();
        }
    } else if (control == rbUniqueNumber || control == rbBatchNumber) {
        EnsureEditing();
        d.FieldByName(QStringLiteral("SERIALNUMBERTYPE"))->SetAsInteger(rbBatchNumber->isChecked() ? 2 : 1);
    } else {
        for (int i = 0; i < 10; ++i)
            if (control == editReserved[i])
                setText(QStringLiteral("RESERVED%1").arg(i + 1).toLatin1().constData(), editReserved[i]->text());
    }
}

void TfrmItem::ShowCaption()
{
    // A new item is "New Item" until it has a description; any other item is its number.
    const TDataSet& d = FModule->dstItem();
    const bool inserting = d.State() == TDataSetState::dsInsert;
    if (inserting && d.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString().trimmed().isEmpty())
        SetCaption(ProjectResourceString::STR_NEW_ITEM.Text());
    else
        SetCaption(d.FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed());
}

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

void TfrmItem::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // After the language's captions: the company's names of the dimensions.
    ShowDimensionNames();
    // Commissions are paid to salesmen: a company without them has no commissions page.
    const TPreferenceData* prefs = GetPreferenceData();
    pgcItem->setTabVisible(pgcItem->indexOf(pgcItem->findChild<QWidget*>(QStringLiteral("tabCommissions"))),
                           prefs && prefs->UseCategory);
    // The selling price is changed by whoever may keep items and adjust selling prices; the
    // accounts only by whoever may change an item's accounts.
    if (const TUserPrivilage* rights = GetUserPrivilage()) {
        edtPrice->setEnabled(rights->ChangeItemPrice);
        btnPrices->setEnabled(rights->ChangeItemPrice);
        const bool accounts = rights->HasRight(QStringLiteral("CHANGEITEMACCOUNT"));
        for (QComboBox* c : cbAccounts)
            c->setEnabled(accounts);
    }
    // The language captions are on by now: the account rows and the caption follow the item.
    ApplyAccountRows(FModule->dstItem().FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger());
    ShowCaption();
}

QList<QLineEdit*> TfrmItem::TypedEdits() const
{
    QList<QLineEdit*> edits{edtItemNo, edtDescription, editDiscPC, edtUnit1, edtUnit2, edtUnit3, edtRatio2, edtRatio3, edtPrice,
                            edtDefStdCost, edtQuantity, edtCost, edtAsOf, edtDimLength, edtDimWidth, edtDimHeight, edtWeight, edtDeliveryLT};
    for (QLineEdit* e : editReserved)
        edits << e;
    return edits;
}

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
        const QString caption = captions.value(i);
        // The company's own words, shown as they stand: no markup, no shortcut letter.
        lblReserved[i]->setTextFormat(Qt::PlainText);
        lblReserved[i]->setText(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
        lblReserved[i]->setVisible(!caption.isEmpty());
        editReserved[i]->setVisible(!caption.isEmpty());
    }
}

void TfrmItem::btnPricesClick()
{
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
    TfrmItemOB dialog(this, 0, ob.LoadedCount, ob.EntryCount, FModule.get());
    dialog.LoadWarehouses();
    dialog.LoadLines();
    if (ShowItemDialog(dialog) == mrOk)
        ShowRecord();
}

void TfrmItem::btnAddUnitClick()
{
    ApplyAll();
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
    TfrmCustomField dialog(this, FDatabase);
    dialog.AfterConstruction();
    if (ShowItemDialog(dialog) == mrOk)
        ShowCustomFieldCaptions(dialog.Captions());
}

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

void TfrmItem::ShowCommissions()
{
    lstCommissions->clear();
    for (int id : FModule->Commissions()) {
        const int at = cboCommission->findData(id);
        auto* row = new QListWidgetItem(at >= 0 ? cboCommission->itemText(at) : QString::number(id), lstCommissions);
        row->setData(Qt::UserRole, id);
    }
    if (lstCommissions->count() > 0)
        lstCommissions->setCurrentRow(0);
}

void TfrmItem::AddCommission()
{
    if (cboCommission->currentIndex() < 0)
        return;
    QList<int> ids = FModule->Commissions();
    const int id = cboCommission->currentData().toInt();
    if (ids.contains(id))
        return;
    ids << id;
    FModule->SetCommissions(ids);
    ShowCommissions();
    lstCommissions->setCurrentRow(lstCommissions->count() - 1);
}

void TfrmItem::DeleteCommission()
{
    QListWidgetItem* row = lstCommissions->currentItem();
    if (!row)
        return;
    QList<int> ids = FModule->Commissions();
    ids.removeAll(row->data(Qt::UserRole).toInt());
    FModule->SetCommissions(ids);
    ShowCommissions();
}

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
            EnsureEditing();
            FModule->dstItem().FieldByName(QString::fromLatin1(AccountFields[FAccountTag]))->SetAsString(account);
            FillLookups();
            ShowRecord();
        });
        return;
    }
    if (message.Msg == WM_NEWCOMMISSIONRANGE) {
        // The commission range card saved a range: the item takes it.
        const int id = int(message.LParam);
        if (id <= 0)
            return;
        RunGuarded([&] {
            FillLookups();
            ShowRecord();
            QList<int> ids = FModule->Commissions();
            if (!ids.contains(id)) {
                ids << id;
                FModule->SetCommissions(ids);
            }
            ShowCommissions();
            for (int r = 0; r < lstCommissions->count(); ++r)
                if (lstCommissions->item(r)->data(Qt::UserRole).toInt() == id)
                    lstCommissions->setCurrentRow(r);
        });
        return;
    }
    TAnchestorForm::WndProc(message);
}

// The names of the dimensions as the company keeps them (empty: the captions of the language).
void TfrmItem::ReopenDimensionNames()
{
    TIBSQL& s = FModule->LookupStatement();
    ExecSQLValues(s, QStringLiteral("select first 1 ItemDimLength, ItemDimWidth, ItemDimHeight, PrefixItemDimension from Company"));
    FDimensionNames.clear();
    for (int i = 0; i < 4; ++i)
        FDimensionNames << (s.Eof() ? QString() : s.Fields(i).AsString().trimmed());
    s.Close();
}

void TfrmItem::ShowDimensionNames()
{
    if (FDimensionNames.size() < 4)
        return;
    QLabel* labels[3] = {lblDimLength, lblDimWidth, lblDimHeight};
    for (int i = 0; i < 3; ++i) {
        if (!labels[i])
            continue;
        if (FDimensionCaptions.size() < 3)
            FDimensionCaptions = {lblDimLength ? lblDimLength->text() : QString(), lblDimWidth ? lblDimWidth->text() : QString(),
                                  lblDimHeight ? lblDimHeight->text() : QString()};
        labels[i]->setText(FDimensionNames[i].isEmpty() ? FDimensionCaptions[i] : FDimensionNames[i]);
    }
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("grpDimension"))) {
        if (FDimensionTitle.isEmpty())
            FDimensionTitle = group->title();
        group->setTitle(FDimensionNames[3].isEmpty() ? FDimensionTitle
                                                     : FDimensionTitle.trimmed() + QLatin1Char(' ') + FDimensionNames[3] + QLatin1Char(' '));
    }
}

// The weight and lead-time rows sit 3 below the rename group while it shows, at its top otherwise.
void TfrmItem::PlaceWeightPanel()
{
    const int top = grpCustomize->isVisible() || !grpCustomize->isHidden() ? grpCustomize->geometry().bottom() + 4 : grpCustomize->y();
    QWidget* page = grpCustomize->parentWidget();
    const auto row = [page](const char* labelName, QWidget* box, int y) {
        box->move(box->x(), y);
        if (auto* l = page->findChild<QLabel*>(QString::fromLatin1(labelName)))
            l->move(l->x(), y);
    };
    row("lblWeight", edtWeight, top + 6);
    row("lblDeliveryLT", edtDeliveryLT, top + 34);
    btnCustomize->move(btnCustomize->x(), top + 6);
}

void TfrmItem::btnCustomizeClick()
{
    const bool show = grpCustomize->isHidden();
    if (show) {
        ReopenDimensionNames();
        QLineEdit* boxes[4] = {edtNameLength, edtNameWidth, edtNameHeight, edtNamePrefix};
        for (int i = 0; i < 4; ++i)
            boxes[i]->setText(FDimensionNames.value(i));
    }
    grpCustomize->setVisible(show);
    PlaceWeightPanel();
    if (show)
        edtNameLength->setFocus();
}

void TfrmItem::btnSetNameClick()
{
    // The names go with the item's save (its transaction), as the item's own fields do.
    EnsureEditing();
    ExecSQLValues(FModule->LookupStatement(),
                  QStringLiteral("update Company set ItemDimLength = ?, ItemDimWidth = ?, ItemDimHeight = ?, PrefixItemDimension = ?"),
                  {edtNameLength->text().trimmed(), edtNameWidth->text().trimmed(), edtNameHeight->text().trimmed(),
                   edtNamePrefix->text().trimmed()});
    FModule->LookupStatement().Close();
    ReopenDimensionNames();
    ShowDimensionNames();
    grpCustomize->hide();
    PlaceWeightPanel();
}

void TfrmItem::btnSaveDefaultClick()
{
    if (MessageDlg(ItemText::CONFIRM_DEFAULT_ACCOUNTS.Text(), TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        return;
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

void TfrmItem::SetNewItemType(int partType)
{
    if (FModule->dstItem().State() != TDataSetState::dsInsert || partType < 0 || partType > 4)
        return;
    FModule->dstItem().FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(partType);
}

bool TfrmItem::SaveData()
{
    return RunGuarded([this] {
        ApplyAll();
        if (!Editing())
            return;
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
        FModule->LoadOpeningBalanceState();
        ShowRecord();
    });
}

void TfrmItem::btnOKClick()
{
    if (!SaveData())
        return;
    FSavedByOK = true;
    Close();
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
    bool typed = Editing() || FNotesModified;
    for (QLineEdit* e : TypedEdits())
        typed = typed || e->isModified();
    if (!typed || (FModule->dstItem().State() == TDataSetState::dsInsert && edtDescription->text().trimmed().isEmpty() &&
                   !FModule->dstItem().Modified()))
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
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

void TfrmItem::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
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
        QWidget* focused = QApplication::focusWidget();
        if (qobject_cast<QPushButton*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}
