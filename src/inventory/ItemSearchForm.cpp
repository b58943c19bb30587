/*
 * Shows a modal item picker whose list is one select kept as separate text lines, which the
 * methods rewrite by position and reopen. The WHERE line carries the category or parent filter,
 * while a typed search replaces the from line (index 1) and the order line (index 3). Typing only
 * starts a short timer; its timeout, or OK pressed sooner, runs the search. FSilent mutes the
 * signal handlers while code itself fills boxes or reopens the list, so a method that sets it
 * refreshes the quantity panel itself if needed. FormShow must run before the filters and the
 * panel work, since it captures the WHERE line and attaches the helper queries to the list's
 * transaction. After mrOk the chosen row is still current and is read through GetSelectedItemNo
 * and GetSelectedDescription.
 */
#include "inventory/ItemSearchForm.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "inventory/ItemForm.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Typing pause in milliseconds before a search runs; every further keystroke starts it again.
constexpr int PauseMs = 300;
// Above this many items the list is no longer stepped to a typed text with Locate; exactly 50000
// still counts as small.
constexpr int LargeCompanyItems = 50000;
// Firebird limits the number of values in one IN list, so MembershipCondition splits longer lists
// into groups of this size.
constexpr int MembershipGroup = 1000;

// A click on the "Settings" label opens or closes the strip. The label stays a plain QLabel so
// the window's language pass captions it like any other.
class TClickFilter : public QObject {
public:
    // The parent owns the filter, so installing it on a label with that label as parent lets both
    // go together.
    TClickFilter(QObject* parent, std::function<void()> onClick) : QObject(parent), FOnClick(std::move(onClick)) {}

protected:
    // Acts on the release, and only while the pointer is still inside the widget, so dragging off
    // the label cancels the click. The event is passed on in either case, never consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = qobject_cast<QWidget*>(watched);
            if (e->button() == Qt::LeftButton && w && w->rect().contains(e->position().toPoint()) && FOnClick)
                FOnClick();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> FOnClick;
};

} // namespace

// Without company data the answer is false, so the company is treated as small and Locate stays in
// use.
bool IsLargeItemCompany()
{
    const TCompanyData* company = GetCompanyData();
    return company && company->TotalItemCount > LargeCompanyItems;
}

QStringList TfrmItemSearch::DefaultItemLines()
{
    // The order of these four lines is a contract: RunSearch overwrites index 1 and index 3,
    // SetWhereLine index 2. An item passes as a leaf of the nested set, where Rgt - lft = 1 means
    // nothing lies below it (lft 4, Rgt 5), or by having itemtype 3.
    return {QStringLiteral("select i.ItemNo, i.ItemDescription, i.Suspended, i.ItemType, i.InventoryGroup, i.Unit1, i.UNITCONTROL"),
            QStringLiteral("from Item i"),
            QStringLiteral("Where /*( i.ItemNo not in ('0','-1')) and*/ (i.Suspended <> 1) and (i.itemtype=3 or  (i.Rgt - "
                           "i.lft = 1)) and ((IsRoot = 0) or (IsRoot is Null))"),
            QStringLiteral("order by i.ItemNo")};
}

TfrmItemSearch::TfrmItemSearch(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmItemSearch"));
    SetCaption(QStringLiteral("Item"));
    SetKeyPreview(true);
    setMinimumSize(557, 400);
    resize(600, 480);
    // Read committed lets each reopened select see what others have committed meanwhile; nowait
    // makes a lock conflict fail at once instead of hanging the window.
    IBTransaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qryItem.SQL() = DefaultItemLines();
    dsItem.SetDataSet(&qryItem);
    // Fires as the current row changes. Before FormShow is done and during silent reopenings it
    // does nothing, which spares a balance query for each passing row.
    dsItem.OnDataChange = [this](TDataSource*, TField*) {
        if (FShown && !FSilent)
            RunGuarded([this] { ShowQuantities(); });
    };
    qryWarehouse.SQL() = {QStringLiteral("Select WarehouseID, Name from WareHS order by Name")};
    // The balance comes from the procedure and the price from the item, joined so that one row
    // serves the whole panel. ItemNo appears twice in the text but is one named parameter, set
    // once.
    QryQuantity.SQL() = {QStringLiteral("select g.Quantity, g.ControlQty, i.UnitPrice from  Get_ItembalanceWH(Current_Date,:ItemNo, :WHID) g"),
                         QStringLiteral("left join Item i on i.ItemNo = :ItemNo")};
    // Both preferences must be on; the description preference alone changes nothing here.
    IsSearchOnDescription = TPreferenceData::GetAutoShowSearchForm() && TPreferenceData::GetAutoSearchFormOnDescription();
    BuildControls();
}

// Only the window's own transaction is rolled back; one handed in through Bind belongs to the
// caller and is left as it is.
TfrmItemSearch::~TfrmItemSearch()
{
    // Cleared first so that closing the list below can't call ShowQuantities on a window being
    // torn down.
    FShown = false;
    // The grid lets go of the data source before the dataset behind it closes.
    DBGrid1->SetDataSource(nullptr);
    // An exception leaving a destructor would end the program, so a failing close or rollback is
    // swallowed here.
    try {
        FSQL.reset();
        qryItem.Close();
        qryFilterValue.Close();
        qryWarehouse.Close();
        QryQuantity.Close();
        if (IBTransaction.InTransaction())
            IBTransaction.Rollback();
    } catch (...) {
    }
}

// Creates the controls first and connects them at the end, so the initial captions and states
// trigger no handler. Handlers that can raise are wrapped in RunGuarded.
void TfrmItemSearch::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    // Search by
    auto* filterRow = new QHBoxLayout;
    lblSearchBy = new QLabel(QStringLiteral("Search By :"), this);
    lblSearchBy->setObjectName(QStringLiteral("lblSearchBy"));
    cboFilterCategory = new QComboBox(this);
    cboFilterCategory->setObjectName(QStringLiteral("cboFilterCategory"));
    cboFilterValue = new QComboBox(this);
    cboFilterValue->setObjectName(QStringLiteral("cboFilterValue"));
    // Stays disabled until cboFilterCategoryChange has filled it for a chosen kind.
    cboFilterValue->setEnabled(false);
    lblSearchBy->setBuddy(cboFilterCategory);
    filterRow->addWidget(lblSearchBy);
    filterRow->addWidget(cboFilterCategory, 1);
    filterRow->addWidget(cboFilterValue, 2);
    layout->addLayout(filterRow);
    // Find boxes
    auto* finds = new QHBoxLayout;
    editFindItemNo = new QLineEdit(this);
    editFindItemNo->setObjectName(QStringLiteral("editFindItemNo"));
    editFindItemNo->setMaxLength(30);
    editFindItemDescription = new QLineEdit(this);
    editFindItemDescription->setObjectName(QStringLiteral("editFindItemDescription"));
    editFindItemDescription->setMaxLength(240);
    finds->addWidget(editFindItemNo, 1);
    finds->addWidget(editFindItemDescription, 2);
    layout->addLayout(finds);
    DBGrid1 = new TNvDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&dsItem);
    for (const auto& [field, title, width] : {std::tuple{"ITEMNO", "Item no.", 172}, std::tuple{"ITEMDESCRIPTION", "Description", 340}}) {
        TColumn* c = DBGrid1->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(QString::fromLatin1(title));
        c->SetWidth(width);
    }
    DBGrid1->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { btnOKClick(); }); };
    layout->addWidget(DBGrid1, 1);
    // Quantity panel
    pnlQuantity = new QFrame(this);
    pnlQuantity->setObjectName(QStringLiteral("pnlQuantity"));
    pnlQuantity->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(pnlQuantity);
    grid->setContentsMargins(6, 4, 6, 4);
    lblWarehouse = new QLabel(QStringLiteral("Show Quantity On Warehouse :"), pnlQuantity);
    lblWarehouse->setObjectName(QStringLiteral("lblWarehouse"));
    cboWarehouse = new QComboBox(pnlQuantity);
    cboWarehouse->setObjectName(QStringLiteral("cboWarehouse"));
    lblWarehouse->setBuddy(cboWarehouse);
    grid->addWidget(lblWarehouse, 0, 0);
    grid->addWidget(cboWarehouse, 0, 1);
    const auto pair = [&](QLabel*& caption, QLabel*& value, const char* name, const char* text, int row, int col) {
        caption = new QLabel(QString::fromLatin1(text), pnlQuantity);
        caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(name));
        value = new QLabel(pnlQuantity);
        value->setObjectName(QString::fromLatin1(name));
        grid->addWidget(caption, row, col);
        grid->addWidget(value, row, col + 1);
    };
    pair(lblQty1, TextQty1, "TextQty1", "Quantity :", 1, 0);
    pair(lblQty2, TextQty2, "TextQty2", "Qty in Unit 2 :", 2, 0);
    pair(lblQty3, TextQty3, "TextQty3", "Qty in Unit 3 :", 3, 0);
    pair(lblQtyControl, TextQtyControl, "TextQtyControl", "Control Quantity :", 1, 2);
    pair(lblUnitPrice, TextUnitPrice, "TextUnitPrice", "Unit Price :", 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(pnlQuantity);
    // Settings strip
    pnlSetting = new QFrame(this);
    pnlSetting->setObjectName(QStringLiteral("pnlSetting"));
    pnlSetting->setFrameShape(QFrame::StyledPanel);
    // 21 is the collapsed height. SettingsExpanded reads the state back from the height, so this
    // value and the one in lblsettingClick have to stay on either side of its limit.
    pnlSetting->setFixedHeight(21);
    auto* rows = new QVBoxLayout(pnlSetting);
    rows->setContentsMargins(4, 0, 4, 0);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout;
    MinMaxLink = new QToolButton(pnlSetting);
    MinMaxLink->setObjectName(QStringLiteral("MinMaxLink"));
    MinMaxLink->setAutoRaise(true);
    MinMaxLink->setArrowType(Qt::RightArrow);
    auto* label = new QLabel(QStringLiteral("Settings"), pnlSetting);
    label->setObjectName(QStringLiteral("lblsetting"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: blue"));
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(new TClickFilter(label, [this] { RunGuarded([this] { lblsettingClick(); }); }));
    lblsetting = label;
    top->addWidget(MinMaxLink);
    top->addWidget(lblsetting);
    top->addStretch(1);
    rows->addLayout(top);
    auto* boxes = new QHBoxLayout;
    cbAutoSearchForm = new QCheckBox(QStringLiteral("Auto pop-up Search"), pnlSetting);
    cbAutoSearchForm->setObjectName(QStringLiteral("cbAutoSearchForm"));
    cbAutoSearchOnDesc = new QCheckBox(QStringLiteral("Search on Description"), pnlSetting);
    cbAutoSearchOnDesc->setObjectName(QStringLiteral("cbAutoSearchOnDesc"));
    boxes->addWidget(cbAutoSearchForm);
    boxes->addWidget(cbAutoSearchOnDesc);
    boxes->addStretch(1);
    rows->addLayout(boxes);
    // The boxes are hidden as well as cut off by the height, so they can't take the focus with Tab
    // while the strip is collapsed.
    cbAutoSearchForm->hide();
    cbAutoSearchOnDesc->hide();
    layout->addWidget(pnlSetting);
    // Buttons
    auto* buttons = new QHBoxLayout;
    edtNew = new QPushButton(QStringLiteral("N&ew Item"), this);
    edtNew->setObjectName(QStringLiteral("edtNew"));
    edtNew->setAutoDefault(false);
    // Only AllowNewItem with a buffer enables it, so a caller that can't take a new item never
    // offers the button.
    edtNew->setEnabled(false);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // With auto default on, Qt could let a button take Enter in a dialog. Enter is handled in
    // FormKeyDown, which leads to btnOKClick.
    for (QPushButton* b : {btnOK, btnCancel})
        b->setAutoDefault(false);
    buttons->addWidget(edtNew);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    TimerChangeNo = new QTimer(this);
    TimerChangeNo->setObjectName(QStringLiteral("TimerChangeNo"));
    TimerChangeDesc = new QTimer(this);
    TimerChangeDesc->setObjectName(QStringLiteral("TimerChangeDesc"));
    // Single shot: one pause gives one search, and the timer is then inactive, which btnOKClick
    // relies on to tell whether a search is still waiting.
    for (QTimer* t : {TimerChangeNo, TimerChangeDesc}) {
        t->setInterval(PauseMs);
        t->setSingleShot(true);
    }
    connect(TimerChangeNo, &QTimer::timeout, this, [this] { RunGuarded([this] { TimerChangeNoTimer(); }); });
    connect(TimerChangeDesc, &QTimer::timeout, this, [this] { RunGuarded([this] { TimerChangeDescTimer(); }); });
    // textChanged also fires when code sets the text, so StartSearch can start a search simply by
    // filling a box, while SetFindSilently has to mute it.
    connect(editFindItemNo, &QLineEdit::textChanged, this, [this] {
        if (!FSilent)
            StartTimer(TimerChangeNo);
    });
    connect(editFindItemDescription, &QLineEdit::textChanged, this, [this] {
        if (!FSilent)
            StartTimer(TimerChangeDesc);
    });
    // Entering one box empties the other, whose own search then runs on an empty pattern.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The signal belongs to the whole application: focus moving to another window, or out of
        // the program (now is null), must not empty a box.
        if (FSilent || !now || now->window() != this)
            return;
        // The window taking the keyboard (a window manager's activation comes as a tab into the
        // box, which selects its text) leaves what was typed unselected, the cursor after it.
        if (now == FTypedBox) {
            // Queued so that it runs after Qt has finished the focus change, which is what selects
            // the text; deselecting right here would be undone.
            QMetaObject::invokeMethod(
                this,
                [box = FTypedBox] {
                    if (box) {
                        box->deselect();
                        box->setCursorPosition(box->text().size());
                    }
                },
                Qt::QueuedConnection);
            // Good for one arrival only. Later focus changes fall through to the emptying below.
            FTypedBox = nullptr;
            return;
        }
        // The clearing is deliberately not silent. With "AB" in the number box, a move to the
        // description box clears it, starts TimerChangeNo, and 300 ms later the search runs on the
        // pattern "%%", which brings the whole filtered list back.
        if (now == editFindItemNo && !editFindItemDescription->text().isEmpty())
            editFindItemDescription->clear();
        else if (now == editFindItemDescription && !editFindItemNo->text().isEmpty())
            editFindItemNo->clear();
    });
    connect(cboFilterCategory, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSilent)
            RunGuarded([this] { cboFilterCategoryChange(); });
    });
    connect(cboFilterValue, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSilent)
            RunGuarded([this] { cboFilterValueChange(); });
    });
    connect(cboWarehouse, &QComboBox::currentIndexChanged, this, [this] {
        if (!FSilent)
            RunGuarded([this] { ShowQuantities(); });
    });
    connect(MinMaxLink, &QToolButton::clicked, this, [this] { RunGuarded([this] { lblsettingClick(); }); });
    // clicked comes only from the user, not from setChecked, so loading the stored options doesn't
    // write them back. FLoadingSettings guards the same case inside the handler.
    for (QCheckBox* box : {cbAutoSearchForm, cbAutoSearchOnDesc})
        connect(box, &QCheckBox::clicked, this, [this] {
            RunGuarded([this] {
                if (FLoadingSettings)
                    return;
                SaveSearchFormOptions(cbAutoSearchForm, cbAutoSearchOnDesc);
                cbAutoSearchOnDesc->setEnabled(cbAutoSearchForm->isChecked());
            });
        });
    connect(edtNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { CreateNewItem(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Attaches the list to the caller's database, and to the caller's transaction if one is given;
// null means the window's own IBTransaction. FormShow copies both to the helper queries, so this
// belongs before the window is shown.
void TfrmItemSearch::Bind(TIBDatabase* database, TIBTransaction* transaction)
{
    qryItem.Close();
    IBTransaction.SetDefaultDatabase(database);
    qryItem.SetDatabase(database);
    qryItem.SetTransaction(transaction ? transaction : &IBTransaction);
}

// Replaces the line at index 2 and leaves the list closed. Call it before the window is shown:
// FormShow copies the WHERE text once, and RebuildItems later writes that copy, plus the filter,
// back into the statement.
void TfrmItemSearch::SetWhereLine(const QString& line)
{
    qryItem.Close();
    QStringList lines = qryItem.SQL();
    // Pads short statements so that index 2 exists.
    while (lines.size() < 3)
        lines << QString();
    lines[2] = line;
    qryItem.SQL() = lines;
}

// Opens the list in whatever transaction it is attached to, starting that transaction only if it
// isn't running; a caller's active transaction is joined, not restarted.
void TfrmItemSearch::OpenItems()
{
    TIBTransaction* tr = qryItem.Transaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    qryItem.Open();
}

int TfrmItemSearch::FindWhereLine(const QStringList& lines)
{
    int where = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].toUpper().contains(QLatin1String("WHERE"))) {
            where = i;
            break;
        }
    if (where < 0)
        return -1;
    for (int i = where + 1; i < lines.size(); ++i) {
        const QString up = lines[i].toUpper();
        if (up.contains(QLatin1String("GROUP BY")) || up.contains(QLatin1String("ORDER BY")))
            return i - 1;
    }
    return where;
}

// Builds a condition to append to the WHERE line. 2500 numbers give three lists of 1000, 1000 and
// 500 joined with "or"; the outer brackets keep those from loosening the conditions before them.
// An empty list gives an empty string, so nothing is added. The numbers stand in the SQL text
// itself and are therefore quoted one by one.
QString TfrmItemSearch::MembershipCondition(const QStringList& itemNos)
{
    if (itemNos.isEmpty())
        return QString();
    QStringList groups;
    for (int start = 0; start < itemNos.size(); start += MembershipGroup) {
        QStringList quoted;
        for (int i = start; i < std::min<int>(itemNos.size(), start + MembershipGroup); ++i)
            quoted << QuotedSQLStr(itemNos[i]);
        groups << QStringLiteral("i.ItemNo in (%1)").arg(quoted.join(QLatin1Char(',')));
    }
    return QStringLiteral(" and (") + groups.join(QLatin1String(" or ")) + QStringLiteral(") ");
}

// Takes the statement as the caller left it as the base for the filters, fills the boxes, opens
// the list if needed and places the focus. The order matters: FShown is set only after the list is
// open, so opening it doesn't set off the quantity panel.
void TfrmItemSearch::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    FWhereLine = FindWhereLine(qryItem.SQL());
    // Index 0 is refused as well as -1: the WHERE must come on a later line than the select.
    if (FWhereLine <= 0)
        throw EAssertionFailed(QStringLiteral("WHERE harus ada!"));
    // The unfiltered text is kept apart from FFilterWhere. Each filter starts from it again, so
    // filters replace one another instead of piling up.
    FWhereText = qryItem.SQL().value(FWhereLine);
    FFilterWhere = FWhereText;
    // Serves the child list and the unit texts. It is created before QryQuantity gets its database
    // below, and ShowQuantities does nothing without that database, so the panel can't reach for
    // FSQL too early.
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(qryItem.Database());
    FSQL->SetTransaction(qryItem.Transaction());
    // Clearing and filling the combos changes their index, which would otherwise run the filter
    // and quantity handlers half way through the setup.
    FSilent = true;
    cboFilterCategory->clear();
    cboFilterCategory->addItems({ProjectResourceString::STR_ALL.Text(), ItemText::PROP_CATEGORY.Text(),
                                 ItemText::PARENT_ITEM.Text()});
    cboFilterCategory->setCurrentIndex(0);
    cboFilterValue->clear();
    cboFilterValue->setEnabled(false);
    const TPreferenceData* prefs = GetPreferenceData();
    const bool multiWarehouse = prefs && prefs->MultiWarehouse;
    const bool controlQty = prefs && prefs->ControlQtyMeasurement;
    cboWarehouse->clear();
    // The first entry stands for all warehouses; ShowQuantities passes -1 to the procedure for it.
    cboWarehouse->addItem(ProjectResourceString::STR_ALL.Text(), -1);
    for (TIBQuery* q : {&qryFilterValue, &qryWarehouse, &QryQuantity}) {
        q->Close();
        q->SetDatabase(qryItem.Database());
        q->SetTransaction(qryItem.Transaction());
    }
    if (multiWarehouse && ShowQuantityField) {
        qryWarehouse.Open();
        for (; !qryWarehouse.Eof(); qryWarehouse.Next())
            cboWarehouse->addItem(qryWarehouse.FieldByName(QStringLiteral("NAME"))->AsString().trimmed(),
                                  qryWarehouse.FieldByName(QStringLiteral("WAREHOUSEID"))->AsInteger());
        qryWarehouse.Close();
    }
    FSilent = false;
    // A list already opened, by StartSearch's caller or by a search, is kept with its current row;
    // reopening would lose the row Locate has found.
    if (!qryItem.Active())
        OpenItems();
    lblWarehouse->setVisible(multiWarehouse);
    cboWarehouse->setVisible(multiWarehouse);
    lblQtyControl->setVisible(controlQty);
    TextQtyControl->setVisible(controlQty);
    lblUnitPrice->setVisible(ShowUnitPrice);
    TextUnitPrice->setVisible(ShowUnitPrice);
    pnlQuantity->setVisible(ShowQuantityField);
    pnlSetting->setVisible(ShowSetting);
    FShown = true;
    QLineEdit* box = FFocusNumberBox ? editFindItemNo : editFindItemDescription;
    // Remembers the box holding text handed in by StartSearch, so that the focus handler treats
    // the window's activation differently from the user's own change of box.
    FTypedBox = box->text().isEmpty() ? nullptr : box;
    // If the window is already active, setFocus raises focusChanged at once; silence keeps
    // FTypedBox for an activation that comes later.
    FSilent = true;
    box->setFocus();
    FSilent = false;
    box->deselect();
    box->setCursorPosition(box->text().size());
    // Called directly because the data change events were ignored until FShown was set.
    ShowQuantities();
}

// Sets a box without starting its search. FSilent is false afterwards whatever it was before, so
// calling this inside a longer silent stretch would end that stretch early.
void TfrmItemSearch::SetFindSilently(QLineEdit* edit, const QString& text)
{
    FSilent = true;
    edit->setText(text);
    edit->setCursorPosition(text.size());
    FSilent = false;
}

// Keys at 0, 200 and 400 ms give a single search at 700 ms.
void TfrmItemSearch::StartTimer(QTimer* timer)
{
    timer->stop();
    timer->start();
}

// Prepares the window for text typed elsewhere, normally before it is shown, by choosing the box
// and either stepping to an exact match or starting a search. Blank input, a lone quote or a lone
// percent sign leaves everything as it is.
void TfrmItemSearch::StartSearch(const QString& typed)
{
    const QString text = GetLastLine(typed);
    if (text == QLatin1String("'") || text == QLatin1String("%") || text.contains(QLatin1String("\r\n")) || text.isEmpty())
        return;
    // With IsSearchOnDescription on, "b" goes to the description box but "bo" to the number box;
    // ForceSearchonDesc sends either to the description.
    if ((text.size() == 1 && IsSearchOnDescription) || ForceSearchonDesc) {
        editFindItemDescription->setText(text);
        editFindItemDescription->setCursorPosition(text.size());
        // FormShow reads this to decide which box gets the focus.
        FFocusNumberBox = false;
        return;
    }
    FFocusNumberBox = true;
    // An exact number only moves the cursor: the list stays complete around it and no search is
    // started. This needs an open list; otherwise, or in a large company, the text goes into the
    // box and the timer searches for it.
    if (!IsLargeItemCompany() && qryItem.Active() && qryItem.Locate(QStringLiteral("ITEMNO"), Variant(text), 0)) {
        SetFindSilently(editFindItemNo, text);
        return;
    }
    editFindItemNo->setText(text);
    editFindItemNo->setCursorPosition(text.size());
}

// Rewrites the from and order lines for the text in one box and reopens the list. The line at
// index 2 isn't touched, so a filter placed there goes on applying; an empty text matches on "%%".
void TfrmItemSearch::RunSearch(bool byNumber)
{
    QLineEdit* box = byNumber ? editFindItemNo : editFindItemDescription;
    const QString text = box->text();
    // The signs a LIKE reads as wildcards are looked for as typed; a blank alone stands for any
    // run of characters.
    QString pattern = text;
    // The backslash has to go first, or the escapes added next would be doubled, and the blank
    // last, or its percent sign would be escaped. "50%_a b" becomes "50\%\_A%B", and with the
    // outer signs "%50\%\_A%B%".
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    pattern = pattern.toUpper();
    const QString column = byNumber ? QStringLiteral("i.ItemNo") : QStringLiteral("i.ItemDescription");
    // Kept in a field because RebuildItems has to hand the same pattern to the statement again
    // after a filter change.
    FOrderPattern = QLatin1Char('%') + pattern + QLatin1Char('%');
    QStringList lines = qryItem.SQL();
    while (lines.size() < 4)
        lines << QString();
    // Remembered once, at the first search. Later the line may hold the text of SuffixFromLine,
    // and a description search must get back to the original.
    if (FFromText.isNull())
        FFromText = lines[1];
    // Begins with "and" because it continues the WHERE clause of the line above, and carries the
    // order by because it takes the place of that line.
    lines[3] = QStringLiteral("and upper(%1) like :SEARCHPATTERN escape '\\' order by %1").arg(column);
    // A number typed into the number box is found through the index of the numbers' endings:
    // the rows whose number holds its first word, then the whole pattern on those alone.
    const QString firstWord = text.section(QLatin1Char(' '), 0, 0).toUpper();
    // The word is left empty, and the plain LIKE used, for a description search, for text that is
    // empty or starts with a blank, and for a caller's own from line, which the replacement would
    // drop. "ab 12" gives "AB".
    FSuffixWord = byNumber && !firstWord.isEmpty() &&
                          FFromText.simplified().compare(QLatin1String("from Item i"), Qt::CaseInsensitive) == 0
                      ? firstWord
                      : QString();
    // Most often every number that holds the word begins with it: then the numbers are read
    // along the item key alone, as a plain select of them would read them.
    const bool alongKey = !FSuffixWord.isEmpty() && !OnlyEndingsHold(FSuffixWord);
    // Three routes: no word uses the original line with LIKE, a word that occurs only at the start
    // of numbers uses it with a condition on the key, and any other word uses the endings.
    lines[1] = FSuffixWord.isEmpty() || alongKey ? FFromText : SuffixFromLine();
    // One word: the endings that begin with it are the numbers that hold it.
    if (!FSuffixWord.isEmpty() && FSuffixWord == text.toUpper())
        lines[3] = QStringLiteral("order by %1").arg(column);
    if (alongKey)
        lines[3] = QStringLiteral("and i.ItemNo starting with :SUFFIXWORD ") + lines[3];
    qryItem.Close();
    qryItem.SQL() = lines;
    // The one-word form has no pattern parameter, so it is set only if the text names it.
    if (lines[3].contains(QLatin1String(":SEARCHPATTERN")))
        qryItem.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsString(FOrderPattern);
    if (!FSuffixWord.isEmpty())
        qryItem.ParamByName(QStringLiteral("SUFFIXWORD")).SetAsString(FSuffixWord);
    // Opening and locating both move the current row; the panel is refreshed once at the end
    // instead.
    FSilent = true;
    OpenItems();
    // Steps to the first row that begins with the typed text, though the list also holds rows with
    // the text further in. Without a match the cursor isn't placed by it.
    if (!IsLargeItemCompany() && !text.isEmpty())
        qryItem.Locate(byNumber ? QStringLiteral("ITEMNO") : QStringLiteral("ITEMDESCRIPTION"), Variant(text),
                       loCaseInsensitive | loPartialKey);
    FSilent = false;
    ShowQuantities();
}

// True if some number holds the word without beginning with it, so that reading along the key
// would miss rows. For "12", a number "A12" makes it true, while "12A" alone leaves it false.
// Without a database or transaction it answers true, which picks the more complete route by the
// endings.
bool TfrmItemSearch::OnlyEndingsHold(const QString& word)
{
    // An ending that begins with the word in a number that does not: a number holding the word
    // further in, or a number with lower-case letters.
    TIBTransaction* tr = qryItem.Transaction();
    if (!qryItem.Database() || !tr)
        return true;
    if (!tr->InTransaction())
        tr->StartTransaction();
    TIBSQL q;
    q.SetDatabase(qryItem.Database());
    q.SetTransaction(tr);
    // The word is bound twice, once for the ending and once for the number; "first 1" stops at the
    // first hit, as only its existence counts.
    ExecSQLValues(q,
                  QStringLiteral("select first 1 1 from ItemNoSuffix s where s.Suffix starting with ? and not (s.ItemNo "
                                 "starting with ?)"),
                  {word, word});
    const bool found = !q.Eof();
    q.Close();
    return found;
}

// The union also removes duplicates: "1212" has two endings that begin with "12", yet joins its
// item only once. Both halves use the same parameter name, so one assignment serves them.
QString TfrmItemSearch::SuffixFromLine()
{
    // An upper-case number that begins with the word through the item key, any other through the
    // endings (which hold the whole of a number with lower-case letters).
    return QStringLiteral("from (select n.ItemNo from Item n where n.ItemNo starting with :SUFFIXWORD union "
                          "select s.ItemNo from ItemNoSuffix s where s.Suffix starting with :SUFFIXWORD) sfx "
                          "join Item i on i.ItemNo = sfx.ItemNo");
}

// The stop matters when btnOKClick calls this ahead of time; the pending timeout would otherwise
// repeat the search.
void TfrmItemSearch::TimerChangeNoTimer()
{
    TimerChangeNo->stop();
    RunSearch(true);
}

void TfrmItemSearch::TimerChangeDescTimer()
{
    TimerChangeDesc->stop();
    RunSearch(false);
}

// Puts the current filter text into the WHERE line and reopens the list, leaving the from and
// order lines of a typed search in place. Before FormShow has found a usable line index it has
// nothing to replace and returns.
void TfrmItemSearch::RebuildItems()
{
    QStringList lines = qryItem.SQL();
    if (FWhereLine < 0 || FWhereLine >= lines.size())
        return;
    lines[FWhereLine] = FFilterWhere;
    qryItem.Close();
    qryItem.SQL() = lines;
    // A typed search keeps its pattern.
    if (lines.value(3).contains(QLatin1String(":SEARCHPATTERN")))
        qryItem.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsString(FOrderPattern);
    if (lines.value(1).contains(QLatin1String(":SUFFIXWORD")))
        qryItem.ParamByName(QStringLiteral("SUFFIXWORD")).SetAsString(FSuffixWord);
    FSilent = true;
    OpenItems();
    FSilent = false;
    ShowQuantities();
}

// Choosing a kind only fills the value box; the list is rebuilt once a value is chosen. Going back
// to the first entry drops the filter and rebuilds at once.
void TfrmItemSearch::cboFilterCategoryChange()
{
    FSilent = true;
    cboFilterValue->clear();
    FSilent = false;
    qryFilterValue.Close();
    const int kind = cboFilterCategory->currentIndex();
    if (kind <= 0) {
        cboFilterValue->setEnabled(false);
        FChildren.clear();
        FFilterWhere = FWhereText;
        RebuildItems();
        return;
    }
    // Both selects return the same three column names, so one loop reads either. A parent item is
    // identified by its number, so its FilterID is a constant 1.
    qryFilterValue.SQL() = {kind == 1 ? QStringLiteral("Select CategoryID FilterID, Name FilterValue, Name FilterDesc From "
                                                       "ItemCategory order by Name")
                                      : QStringLiteral("Select 1 FilterID, ItemNo FilterValue, ItemDescription FilterDesc "
                                                       "From ITEM i Where (Suspended <> 1) and (i.Rgt-i.lft)>1 and (i.IsRoot "
                                                       "is null or i.IsRoot=0) order by i.ItemNo")};
    TIBTransaction* tr = qryFilterValue.Transaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
    qryFilterValue.Open();
    FSilent = true;
    // The blank entry carries no data, which cboFilterValueChange takes as no filter.
    cboFilterValue->addItem(QString(), QVariant());
    for (; !qryFilterValue.Eof(); qryFilterValue.Next()) {
        const QString value = qryFilterValue.FieldByName(QStringLiteral("FILTERVALUE"))->AsString().trimmed();
        const QString desc = qryFilterValue.FieldByName(QStringLiteral("FILTERDESC"))->AsString().trimmed();
        // The data holds the bare value next to the ID, since a parent is shown as "number -
        // description" and the number couldn't be taken reliably from that text.
        cboFilterValue->addItem(kind == 2 && !desc.isEmpty() ? value + QStringLiteral(" - ") + desc : value,
                                QVariantList{qryFilterValue.FieldByName(QStringLiteral("FILTERID"))->AsInteger(), value});
    }
    qryFilterValue.Close();
    cboFilterValue->setCurrentIndex(0);
    cboFilterValue->setEnabled(true);
    FSilent = false;
    ShowQuantities();
}

void TfrmItemSearch::cboFilterValueChange()
{
    const QVariantList chosen = cboFilterValue->currentData().toList();
    // Starting from the unfiltered text makes a new value replace the former one, and the blank
    // entry remove it.
    FFilterWhere = FWhereText;
    FChildren.clear();
    if (chosen.size() == 2) {
        if (cboFilterCategory->currentIndex() == 1) {
            FFilterWhere += QStringLiteral(" and (i.CategoryId = %1) ").arg(chosen[0].toInt());
        } else if (cboFilterCategory->currentIndex() == 2) {
            // The parent number is bound as a parameter; the children it returns are then written
            // into the WHERE line as a list of quoted numbers.
            ExecSQLValues(*FSQL, QStringLiteral("select Child from ITEM_CHILD(?)"), {chosen[1].toString()});
            for (; !FSQL->Eof(); FSQL->Next())
                FChildren << FSQL->Fields(0).AsString().trimmed();
            FSQL->Close();
            FFilterWhere += MembershipCondition(FChildren);
        }
    }
    RebuildItems();
}

// Fills the panel for the current row and the chosen warehouse. It returns early if the panel is
// switched off or QryQuantity has no connected database, which includes the time before FormShow.
void TfrmItemSearch::ShowQuantities()
{
    if (!ShowQuantityField || !QryQuantity.Database() || !QryQuantity.Database()->Connected())
        return;
    // Index 0 is the entry for all warehouses and -1 an empty box; both ask for warehouse -1.
    const int warehouse = cboWarehouse->currentIndex() <= 0 ? -1 : cboWarehouse->currentData().toInt();
    const QString item = GetSelectedItemNo();
    // The balance is read again only if the item or warehouse has changed or the query was closed,
    // so repeated calls for one row cost no new balance query. It also means that this row's
    // figures stay as first read until then.
    if (item != FQtyItem || warehouse != FQtyWarehouse || !QryQuantity.Active()) {
        QryQuantity.Close();
        QryQuantity.ParamByName(QStringLiteral("ItemNo")).SetAsString(item);
        QryQuantity.ParamByName(QStringLiteral("WHID")).SetAsInteger(warehouse);
        TIBTransaction* tr = QryQuantity.Transaction();
        if (tr && !tr->InTransaction())
            tr->StartTransaction();
        QryQuantity.Open();
        FQtyItem = item;
        FQtyWarehouse = warehouse;
    }
    const QString format = GetListNumericFormat();
    // A missing row, field or value counts as zero, so an empty list shows zeros rather than the
    // last item's figures.
    const auto number = [&](const char* field) {
        TField* f = QryQuantity.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() ? f->AsCurrency() : Currency();
    };
    const auto text = [&](const Currency& c) { return FormatFloat(format, c.ToDouble()); };
    // Reads from the list, not from the balance query. A caller's select without the unit columns
    // just shows the figures without a unit.
    const auto field = [&](const char* name) {
        TField* f = qryItem.Active() && !qryItem.IsEmpty() ? qryItem.FindField(QString::fromLatin1(name)) : nullptr;
        return f ? f->AsString().trimmed() : QString();
    };
    const Currency quantity = number("QUANTITY");
    const QString unit1 = field("UNIT1");
    TextQty1->setText(text(quantity) + (unit1.isEmpty() ? QString() : QLatin1Char(' ') + unit1));
    QString unit2, unit3;
    // Without an item there is nothing to convert, and the two texts stay empty and appear as "-".
    if (!item.isEmpty()) {
        unit2 = GetItemUnit2(*FSQL, item, quantity);
        unit3 = GetItemUnit3(*FSQL, item, quantity);
    }
    TextQty2->setText(unit2.isEmpty() ? QStringLiteral("-") : unit2);
    TextQty3->setText(unit3.isEmpty() ? QStringLiteral("-") : unit3);
    const QString unitControl = field("UNITCONTROL");
    TextQtyControl->setText(text(number("CONTROLQTY")) + (unitControl.isEmpty() ? QString() : QLatin1Char(' ') + unitControl));
    TextUnitPrice->setText(text(number("UNITPRICE")));
}

// Empty if the list is closed, has no rows or lacks the column; the text is returned untrimmed.
QString TfrmItemSearch::GetSelectedItemNo() const
{
    if (!qryItem.Active() || qryItem.IsEmpty())
        return QString();
    TField* f = qryItem.FindField(QStringLiteral("ITEMNO"));
    return f ? f->AsString() : QString();
}

QString TfrmItemSearch::GetSelectedDescription() const
{
    if (!qryItem.Active() || qryItem.IsEmpty())
        return QString();
    TField* f = qryItem.FindField(QStringLiteral("ITEMDESCRIPTION"));
    return f ? f->AsString() : QString();
}

// Only the pointer is kept, so the string has to outlive this window's use of it. It is emptied at
// once, so an old number can't be mistaken for a new one; null turns the button off again.
void TfrmItemSearch::AllowNewItem(QString* buffer)
{
    FNewItemBuffer = buffer;
    if (FNewItemBuffer)
        FNewItemBuffer->clear();
    edtNew->setEnabled(buffer != nullptr);
}

// Opens an item card with the typed number as its start and closes this window. The card is told
// where to reply; the picker doesn't wait for it.
void TfrmItemSearch::CreateNewItem()
{
    if (!edtNew->isEnabled())
        return;
    const TUserPrivilage* rights = GetUserPrivilage();
    if (rights && !rights->HasRight(QStringLiteral("ITEMC"))) {
        MessageDlg(ProjectResourceString::MSG_CANNOT_INSERT.Text() + ItemText::ITEM.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    auto* card = CreateForm<TfrmItem>(nullptr, GetIBDatabase(), QString(), GetCurrentUserID());
    if (!card)
        return;
    card->ReplyNewItem(FNewItemBuffer, CallerHandle, 1030, editFindItemNo->text().trimmed());
    // A negative value means that the caller asks for no particular type.
    if (ForNewInventoryPartType >= 0)
        card->SetNewItemType(ForNewInventoryPartType);
    card->show();
    // The window ends with mrCancel, just as if the user had given up; this flag lets the caller
    // tell the two apart.
    FIsCreatingNewItem = true;
    SetModalResult(mrCancel);
}

// setFixedHeight sets the maximum too, so the limit of 64 separates the heights 21 and 65.
bool TfrmItemSearch::SettingsExpanded() const
{
    return pnlSetting->maximumHeight() > 64;
}

void TfrmItemSearch::lblsettingClick()
{
    if (SettingsExpanded()) {
        pnlSetting->setFixedHeight(21);
        cbAutoSearchForm->hide();
        cbAutoSearchOnDesc->hide();
    } else {
        pnlSetting->setFixedHeight(65);
        // Keeps the check boxes' handler from saving options while they are being loaded.
        FLoadingSettings = true;
        LoadSearchFormOptions(cbAutoSearchForm, cbAutoSearchOnDesc);
        FLoadingSettings = false;
        cbAutoSearchOnDesc->setEnabled(cbAutoSearchForm->isChecked());
        cbAutoSearchForm->show();
        cbAutoSearchOnDesc->show();
    }
    // Flips along with the height: 0 is collapsed with the arrow to the right, 1 is open with the
    // arrow down.
    FMinMaxImage = FMinMaxImage == 0 ? 1 : 0;
    MinMaxLink->setArrowType(FMinMaxImage == 0 ? Qt::RightArrow : Qt::DownArrow);
}

void TfrmItemSearch::btnOKClick()
{
    // A search still waiting for its pause runs now, so the row taken is the one the typed text
    // finds, not the row the list showed before it.
    if (TimerChangeNo->isActive())
        TimerChangeNoTimer();
    if (TimerChangeDesc->isActive())
        TimerChangeDescTimer();
    // With no row to take, OK does nothing and the window stays open.
    if (!qryItem.Active() || qryItem.IsEmpty())
        return;
    SetModalResult(mrOk);
}

// Lets the user move through the list while typing in a box. Setting key to 0 marks it as used up;
// a plain return leaves it to the focused control.
void TfrmItemSearch::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    int move = 0;
    switch (key) {
    case Qt::Key_PageUp: move = -10; break;
    case Qt::Key_PageDown: move = 10; break;
    case Qt::Key_Up: move = -1; break;
    case Qt::Key_Down: move = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While a combo's list is open, Enter picks its entry and must not close the window;
        // Escape below likewise closes only that list.
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->view()->isVisible())
            return;
        key = 0;
        btnOKClick();
        return;
    case Qt::Key_Escape:
        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->view()->isVisible())
            return;
        key = 0;
        SetModalResult(mrCancel);
        return;
    default: return;
    }
    QWidget* focused = QApplication::focusWidget();
    // The grid moves its own cursor, so stepping here as well would move twice.
    if (focused == DBGrid1 || (focused && DBGrid1->isAncestorOf(focused)) || !qryItem.Active())
        return;
    // Alt with an arrow opens a combo, and an open one needs the arrows itself. On a closed combo
    // a plain arrow moves the item list, not the combo's choice.
    if (auto* combo = qobject_cast<QComboBox*>(focused); combo && ((shift & Qt::AltModifier) || combo->view()->isVisible()))
        return;
    // The first key press both moves the row and hands the focus to the grid, which takes the
    // following ones itself. The grid is neither find box, so the typed text isn't cleared.
    DBGrid1->setFocus();
    if ((move < 0 && !qryItem.Bof()) || (move > 0 && !qryItem.Eof()))
        qryItem.MoveBy(move);
    key = 0;
}

// A quote typed into either find box is dropped by turning the key into a null character; keys for
// other controls pass unchanged.
void TfrmItemSearch::FormKeyPress(QObject* sender, QChar& key)
{
    TAnchestorForm::FormKeyPress(sender, key);
    if (key == QLatin1Char('\'') && (sender == editFindItemNo || sender == editFindItemDescription))
        key = QChar();
}

void TfrmItemSearch::resizeEvent(QResizeEvent* event)
{
    TAnchestorForm::resizeEvent(event);
    // The description column takes what the number column leaves, less 20 pixels, but at least 40:
    // a grid 600 wide with a first column of 172 gives 408. The check covers a resize before the
    // grid and its two columns exist.
    if (DBGrid1 && DBGrid1->Columns().Count() >= 2)
        DBGrid1->Columns().Items(1)->SetWidth(std::max(40, DBGrid1->width() - DBGrid1->Columns().Items(0)->Width() - 20));
}
