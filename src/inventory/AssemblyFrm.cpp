/*
 * Runs the entry window for a grouping: a header, a grid of member items and a grid of
 * commissions, all held in FModule, with the widgets as a view of it. Typed values go through
 * signal handlers into the module, and ShowGroup, ShowMembers and ShowCommissions write the
 * module's values back to the screen. FFilling is set during those writes, so that handlers can
 * tell a program fill from the clerk's typing. Work that may fail runs inside RunGuarded, whose
 * false result makes the caller drop or restore the entry. Cards opened from here answer later
 * through WndProc, using buffers kept in the window. Saving and moving first hand over open cell
 * editors, then take the header, then call the module.
 */
#include "inventory/AssemblyFrm.h"
#include "inventory/InventoryWindowParts.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySQL.h"
#include "inventory/AssemblyDM.h"
#include "inventory/ExtraUnitPriceForm.h"
#include "inventory/ItemSearchForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "reports/framework/NvxReport.h"
#include "ui/ComSearchForm.h"
#include "ui/ShowPage.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace {

// The unit of a member is picked from the units of its item; it takes no typing.
class TMemberUnitDelegate : public QStyledItemDelegate {
public:
    // The units come from a callback taking a row, asked again each time an editor opens, so the
    // list follows the item the line holds at that moment.
    TMemberUnitDelegate(QObject* parent, std::function<QStringList(int)> units) : QStyledItemDelegate(parent), FUnits(std::move(units)) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbUnitPick"));
        box->addItems(FUnits(index.row()));
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // MatchFixedString compares without regard to case. findText gives -1 when the unit is not
        // listed, and max turns that into entry 0, so the editor then opens on the first unit.
        box->setCurrentIndex(std::max(0, box->findText(index.data().toString(), Qt::MatchFixedString)));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writing to the model fires the grid's cellChanged, which carries the unit on through
        // MemberChanged to the module.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    std::function<QStringList(int)> FUnits;
};

} // namespace

// The order of steps matters: the controls exist before BindModule hands out callbacks that touch
// them, the callbacks are set before ConnectDatabase, and the account lists are filled before
// ShowGroup looks up accounts in them.
TfrmAssembly::TfrmAssembly(QWidget* owner, int userID, const QString& groupNo, TIBDatabase* database)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmAssembly>(nullptr, userID, groupNo, nullptr, database)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmAssembly"));
    SetCaption(QStringLiteral("Grouping"));
    setWindowIcon(ThemeIcon(QStringLiteral("package-x-generic"), QStyle::SP_DirIcon));
    SetTabImageIndex(23);
    SetHelpContext(580);
    resize(820, 560);
    BuildControls();
    OpenPage = &OpenRegisteredPage;
    // code works both ways: on entry it places the search on the commission held now, and it is
    // replaced only when the dialog closes with mrOk. A false result leaves it untouched.
    ChooseCommission = [this](QString& code) {
        TfrmComSearch search(this, FDatabase, FModule->WorkTransaction(), QStringLiteral("Where CalculateFromOf=1"));
        search.AfterConstruction();
        search.LocateCode(code);
        if (search.ShowModal() != mrOk)
            return false;
        code = search.GetSelectedCode();
        return true;
    };
    BindModule();
    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {
        {"ITEMNO", "Item No"}, {"ITEMDESCRIPTION", "Item Description"}, {"QUANTITY", "Quantity"}, {"ITEMUNIT", "Unit"}};
    DBGrid1->setHorizontalHeaderLabels(GridTitles("DBGrid1", titles));
    const char* const commissionTitles[ComColCount][2] = {{"CODE", "Code"}, {"DESCRIPTION", "Description"}};
    NvDBGrid1->setHorizontalHeaderLabels(GridTitles("NvDBGrid1", commissionTitles));
    // The cast holds because BuildControls creates these three boxes as TNewEntryCombo, although
    // the members are declared with the base type.
    for (QComboBox* box : {cboSales, cboSalesRet, cboSlsDiscount})
        static_cast<TNewEntryCombo*>(box)->NewEntryText = STR_NEWGLACCOUNT.Text();
    PageControl1->setTabText(1, LanguageForm1->LanguageText(QStringLiteral("TabCommissions"), QStringLiteral("Commissions")));
    btnUnitPrice->setToolTip(LanguageForm1->LanguageText(QStringLiteral("btnUnitPriceHint"), QStringLiteral("Set Other Unit Price")));
    editTaxCode->setToolTip(LanguageForm1->LanguageText(QStringLiteral("editTaxCodeHint"),
                                                        QStringLiteral("Applicable taxes.  example: PB  (PPN and PPn BM)")));
    FModule->InformRefreshToUser = true;
    FModule->ConnectDatabase();
    // ShowGroup selects each account with findData, so the lists have to be filled by then, or
    // each box would show no account.
    FillAccounts();
    const TPreferenceData* p = GetPreferenceData();
    SetMultiUnit(p && p->MultiUnit, false);
    ShowGroup();
    AfterConstruction();
}

TfrmAssembly::~TfrmAssembly()
{
    // The child widgets are destroyed by the base class, after FModule is already gone. Blocking
    // their signals keeps a late editingFinished or cellChanged from running a handler that would
    // reach into the destroyed module.
    for (QWidget* w : std::initializer_list<QWidget*>{editGroupNo, editDescription, editUnitPrice, editSales, editSalesRet,
                                                      edtSlsDiscount, editTaxCode, DBEdit1, DBGrid1, NvDBGrid1})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Creates the widgets first, lays them out next and connects signals last, so the handlers find
// the controls they use already made. The texts set here are defaults, some of which the
// constructor replaces after loading the language.
void TfrmAssembly::BuildControls()
{
    const auto label = [this](const char* name, const char* text, QWidget* buddy) { return NewBuddyLabel(this, name, text, buddy); };
    const auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        // A length of 0 means no limit; the price box uses it.
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    const auto accounts = [this](const char* name) {
        auto* c = new TNewEntryCombo(this);
        // The combo is told which item data marks its entry for a new account. FillAccounts adds
        // an entry with the same data, and AccountChosen compares against it.
        c->NewEntryData = NewAccountEntry;
        c->setObjectName(QString::fromLatin1(name));
        c->setMaxVisibleItems(8);
        c->setMinimumWidth(220);
        return c;
    };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintGrouping(onScreen); });
    PriviewButton = preview.Button;
    PriviewButton->setObjectName(QStringLiteral("PriviewButton"));
    popPreview = preview.Preview;
    popPrinter = preview.Printer;
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    editGroupNo = edit("editGroupNo", 30);
    editDescription = new QPlainTextEdit(this);
    editDescription->setObjectName(QStringLiteral("editDescription"));
    // Tab moves on to the next control instead of putting a tab character into the description.
    editDescription->setTabChangesFocus(true);
    editDescription->setFixedHeight(46);
    editUnitPrice = edit("editUnitPrice", 0);
    editUnitPrice->setAlignment(Qt::AlignRight);
    btnUnitPrice = new QPushButton(QStringLiteral("..."), this);
    btnUnitPrice->setObjectName(QStringLiteral("btnUnitPrice"));
    btnUnitPrice->setFixedWidth(32);
    cbAutoCalc = new QCheckBox(QStringLiteral("Auto calculate by detail prices"), this);
    cbAutoCalc->setObjectName(QStringLiteral("cbAutoCalc"));
    editSales = edit("editSales", 30);
    cboSales = accounts("cboSales");
    editSalesRet = edit("editSalesRet", 30);
    cboSalesRet = accounts("cboSalesRet");
    edtSlsDiscount = edit("edtSlsDiscount", 30);
    cboSlsDiscount = accounts("cboSlsDiscount");
    checkSuspended = new QCheckBox(QStringLiteral("S&uspended"), this);
    checkSuspended->setObjectName(QStringLiteral("checkSuspended"));
    cboPrint = new QCheckBox(QStringLiteral("Print Items On &Invoice"), this);
    cboPrint->setObjectName(QStringLiteral("cboPrint"));
    editTaxCode = edit("editTaxCode", 3);
    editTaxCode->setMaximumWidth(60);
    DBEdit1 = edit("DBEdit1", 3);
    DBEdit1->setMaximumWidth(60);

    auto* header = new QGridLayout;
    header->addWidget(label("lblGroupNo", "&Group No.", editGroupNo), 0, 0);
    header->addWidget(editGroupNo, 0, 1);
    header->addWidget(label("lblDescription", "&Description", editDescription), 1, 0, Qt::AlignTop);
    // The description spans grid rows 1 and 2, which is why the selling price below it starts at
    // row 3.
    header->addWidget(editDescription, 1, 1, 2, 1);
    header->addWidget(label("lblUnitPrice", "S&elling Price", editUnitPrice), 3, 0);
    auto* price = new QHBoxLayout;
    price->addWidget(editUnitPrice, 1);
    price->addWidget(btnUnitPrice);
    header->addLayout(price, 3, 1);
    header->addWidget(cbAutoCalc, 4, 1);
    header->addWidget(label("lblUnit", "Unit", DBEdit1), 5, 0);
    header->addWidget(DBEdit1, 5, 1, Qt::AlignLeft);
    header->addWidget(label("lblSales", "Sales &Account", editSales), 0, 2);
    header->addWidget(editSales, 0, 3);
    header->addWidget(cboSales, 0, 4);
    header->addWidget(label("lblSalesRet", "Sales &Ret. Account", editSalesRet), 1, 2);
    header->addWidget(editSalesRet, 1, 3);
    header->addWidget(cboSalesRet, 1, 4);
    header->addWidget(label("lblSlsDiscount", "Sales Item Disc&ount", edtSlsDiscount), 2, 2);
    header->addWidget(edtSlsDiscount, 2, 3);
    header->addWidget(cboSlsDiscount, 2, 4);
    header->addWidget(label("lblTaxCode", "Ta&x Code", editTaxCode), 3, 2);
    header->addWidget(editTaxCode, 3, 3, Qt::AlignLeft);
    header->addWidget(checkSuspended, 4, 3);
    header->addWidget(cboPrint, 5, 3, 1, 2);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(4, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // One row from the start: the grid keeps a blank line after the last member, where a new one
    // is typed.
    DBGrid1 = new QTableWidget(1, ColCount, PageControl1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid1->setColumnWidth(ColItemNo, 87);
    DBGrid1->setColumnWidth(ColDescription, 272);
    DBGrid1->setColumnWidth(ColQuantity, 70);
    DBGrid1->setColumnWidth(ColUnit, 51);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    // The blank last line has no member, so its row fails the range check and the list stays
    // empty. It also stays empty when reading the units fails.
    DBGrid1->setItemDelegateForColumn(ColUnit, new TMemberUnitDelegate(DBGrid1, [this](int row) {
        QStringList units;
        if (row < int(FModule->Members.size()))
            RunGuarded([&] { units = FModule->ItemUnits(FModule->Members[size_t(row)].ItemNo); });
        return units;
    }));
    DBGrid1->installEventFilter(this);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    NvDBGrid1 = new QTableWidget(1, ComColCount, PageControl1);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    NvDBGrid1->setColumnWidth(ColCode, 87);
    NvDBGrid1->horizontalHeader()->setSectionResizeMode(ColComDescription, QHeaderView::Stretch);
    NvDBGrid1->installEventFilter(this);
    NvDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    PageControl1->addTab(DBGrid1, QStringLiteral("Items"));
    PageControl1->addTab(NvDBGrid1, QStringLiteral("Commissions"));

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem2 = PopupMenu2->addAction(QStringLiteral("&New"));
    MenuItem2->setObjectName(QStringLiteral("MenuItem2"));
    MenuItem2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    MenuItem4 = PopupMenu2->addAction(QStringLiteral("&Delete"));
    MenuItem4->setObjectName(QStringLiteral("MenuItem4"));
    MenuItem4->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    NewItem1 = PopupMenu2->addAction(QStringLiteral("New Item"));
    NewItem1->setObjectName(QStringLiteral("NewItem1"));
    NewItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    NewItem1->setVisible(false);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NewCommission1 = PopupMenu1->addAction(QStringLiteral("New Commission"));
    NewCommission1->setObjectName(QStringLiteral("NewCommission1"));
    NewCommission1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    New1 = PopupMenu1->addAction(QStringLiteral("&New"));
    New1->setObjectName(QStringLiteral("New1"));
    New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Delete1 = PopupMenu1->addAction(QStringLiteral("&Delete"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    Delete1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    Refresh1 = PopupMenu1->addAction(QStringLiteral("&Refresh"));
    Refresh1->setObjectName(QStringLiteral("Refresh1"));
    Refresh1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    for (QAction* a : {MenuItem2, MenuItem4, NewItem1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        DBGrid1->addAction(a);
    }
    for (QAction* a : {NewCommission1, New1, Delete1, Refresh1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        NvDBGrid1->addAction(a);
    }

    const TEntryCloseButtons closing = NewEntryCloseButtons(this, btnSaveClose, btnSaveNew, buttonCancel);
    auto* buttons = closing.Row;
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    editGroupNo->installEventFilter(this);
    editDescription->installEventFilter(this);
    // What is typed into the header goes to the module at once (a card answering meanwhile
    // shows the grouping again).
    for (QLineEdit* e : {editGroupNo, editTaxCode, DBEdit1})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // textEdited fires for typing and not for setText. When BeginChange returns false the
            // typed value is not taken into the module.
            if (FFilling || !BeginChange())
                return;
            FModule->ItemNo = editGroupNo->text().trimmed();
            // Codes are held in capitals: "pb" typed here is "PB" in the module, and the box shows
            // it so after the next ShowGroup.
            FModule->TaxCodes = editTaxCode->text().trimmed().toUpper();
            FModule->Unit1 = DBEdit1->text().trimmed();
            FModule->SetModified();
        });
    // The price waits for editingFinished, unlike the boxes above, because a half-typed amount may
    // not parse.
    connect(editUnitPrice, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        // Leaving the box unchanged changes nothing.
        Currency price;
        // Text that is no amount is replaced by the price the module still holds, and the group is
        // not marked as modified.
        if (!RunGuarded([&] { price = ParseAmount(editUnitPrice->text()); })) {
            editUnitPrice->setText(Amount(FModule->UnitPrice));
            return;
        }
        if (price == FModule->UnitPrice)
            return;
        if (!BeginChange())
            return;
        FModule->UnitPrice = price;
        FModule->SetModified();
    });
    // textChanged also fires when ShowGroup calls setPlainText, so the FFilling test is needed
    // here to keep a display refresh from counting as an edit.
    connect(editDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (FFilling || !BeginChange())
            return;
        // The module holds at most 240 characters. With 250 typed, the last 10 stay in the box
        // until ShowGroup finds the two texts different and writes the held one back.
        FModule->Description = editDescription->toPlainText().left(240);
        FModule->SetModified();
    });
    // Ties an account number box to its list, so that a change in either one goes through
    // SetAccount and then updates the other. The field name tells which of the three accounts is
    // meant.
    const auto accountEdit = [this](QLineEdit* e, QComboBox* box, const QString& field) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, box, field] {
            if (FFilling)
                return;
            const QString account = e->text().trimmed();
            // A field name other than the first two is taken as the discount account, so a fourth
            // account would need its own case here.
            const QString held = field == QLatin1String("SALESGLACCNT")      ? FModule->SalesAccount
                                 : field == QLatin1String("SALESRETGLACCNT") ? FModule->SalesReturnAccount
                                                                             : FModule->SalesDiscountAccount;
            // editingFinished also comes when the focus merely passes through the box, so an
            // unchanged account stops here before the module is asked.
            if (account == held)
                return;
            if (!RunGuarded([&] { FModule->SetAccount(field, account); })) {
                e->setText(held);
                return;
            }
            // findData gives -1 for an account not in the list; max turns that into index 0, the
            // blank entry that FillAccounts puts first.
            box->setCurrentIndex(std::max(0, box->findData(account)));
        });
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, box, e, field](int) { AccountChosen(box, e, field); });
    };
    accountEdit(editSales, cboSales, QStringLiteral("SALESGLACCNT"));
    accountEdit(editSalesRet, cboSalesRet, QStringLiteral("SALESRETGLACCNT"));
    accountEdit(edtSlsDiscount, cboSlsDiscount, QStringLiteral("SALESDISCOUNTACCNT"));
    // clicked comes from the clerk's action and not from setChecked, so ShowGroup can set the
    // three check boxes without reaching these handlers.
    connect(cbAutoCalc, &QCheckBox::clicked, this, [this](bool on) {
        if (!BeginChange())
            return;
        FModule->AutoCalc = on;
        FModule->SetModified();
    });
    connect(checkSuspended, &QCheckBox::clicked, this, [this](bool on) {
        if (!BeginChange())
            return;
        FModule->Suspended = on;
        FModule->SetModified();
    });
    connect(cboPrint, &QCheckBox::clicked, this, [this](bool on) {
        // Compared with the module first, so a click that leaves the value as it is held does not
        // mark the group as modified.
        if (on != FModule->PrintMembers() && BeginChange()) {
            FModule->SetPrintMembers(on);
            FModule->SetModified();
        }
    });
    connect(btnUnitPrice, &QPushButton::clicked, this, [this] { PriceLevels(); });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { MemberChanged(r, c); });
    // The counter depends on the cursor's line as well as on the number of lines, so moving the
    // cursor refreshes it too.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { UpdateCounter(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColItemNo)
            SearchItem();
    });
    connect(NvDBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CommissionChanged(r, c); });
    connect(NvDBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColCode)
            SearchCommission();
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = DBGrid1->currentRow();
        // A new item can be started only on a line without one: no current line, the blank last
        // line, or a member whose item number is empty.
        NewItem1->setEnabled(row < 0 || row >= int(FModule->Members.size()) || FModule->Members[size_t(row)].ItemNo.isEmpty());
        PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(NvDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(NvDBGrid1->viewport()->mapToGlobal(at)); });
    // Queued, as every dialog a key opens: the key has done its work first.
    connect(MenuItem2, &QAction::triggered, this, [this] {
        // An open editor is handed over first because it may add a member and lengthen the grid.
        // Only then is the blank line looked up: with 3 members there are 4 rows, and the new line
        // is row 3.
        CommitOpenEditor();
        DBGrid1->setCurrentCell(DBGrid1->rowCount() - 1, ColItemNo);
        QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
    });
    connect(MenuItem4, &QAction::triggered, this, [this] {
        const int row = DBGrid1->currentRow();
        // The blank last line is a row of the grid but not a member, so it cannot be deleted.
        // Members and grid rows share the same index.
        if (row < 0 || row >= int(FModule->Members.size()))
            return;
        FModule->DeleteMember(row);
        ShowMembers();
    });
    connect(NewItem1, &QAction::triggered, this, [this] { QMetaObject::invokeMethod(this, [this] { NewItem(); }, Qt::QueuedConnection); });
    connect(New1, &QAction::triggered, this, [this] {
        // Puts the cursor on the blank line after the last commission, because SearchCommission
        // works on the current row.
        NvDBGrid1->setCurrentCell(NvDBGrid1->rowCount() - 1, ColCode);
        QMetaObject::invokeMethod(this, [this] { SearchCommission(); }, Qt::QueuedConnection);
    });
    connect(Delete1, &QAction::triggered, this, [this] {
        const int row = NvDBGrid1->currentRow();
        if (row < 0 || row >= int(FModule->Commissions.size()))
            return;
        FModule->DeleteCommission(row);
        ShowCommissions();
    });
    connect(Refresh1, &QAction::triggered, this, [this] {
        // The grid is shown again even when the refresh fails, so it matches whatever list the
        // module then holds.
        RunGuarded([this] { FModule->RefreshCommissions(); });
        ShowCommissions();
    });
    connect(NewCommission1, &QAction::triggered, this, [this] { NewCommission(); });
    // Each runs with the action buttons off, and gives them back also when it fails.
    connect(Previousbutton, &QToolButton::clicked, this, [this] { RunGuarded([this] { PreviousbuttonClick(Previousbutton); }); });
    connect(NextButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { NextButtonClick(NextButton); }); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveNewClick(btnSaveNew); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveCloseClick(btnSaveClose); }); });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The clerk's change of the group's own values begins: another user's change of the group or of
// its members' items is taken first (the change is then dropped and the group shown as stored).
bool TfrmAssembly::BeginChange()
{
    // CheckChanged signals a conflict by raising, which RunGuarded turns into false. Handlers that
    // change the group's own values call this before writing to the module.
    return RunGuarded([this] { FModule->CheckChanged(); });
}

// Connects the module's requests to the window. The queued callbacks use the window as their
// context, so Qt discards a call still waiting when the window is destroyed.
void TfrmAssembly::BindModule()
{
    TdmAssembly& dm = *FModule;
    // Read again for another user's change: shown once the key or click that asked has done.
    dm.OnReloaded = [this] { QMetaObject::invokeMethod(this, [this] { ShowGroup(); }, Qt::QueuedConnection); };
    dm.OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // The module names a field and this finds its control. ITEMNO can mean the group's number or a
    // member's item, and the focus decides. With the grid unfocused, a number present, no members
    // yet and the cursor outside the group box, it goes to the first line; with the grid focused,
    // to the item cell; otherwise to the group number.
    dm.OnFocusField = [this](const QString& field) {
        if (field == QLatin1String("ITEMNO") && !DBGrid1->hasFocus() && QApplication::focusWidget() != editGroupNo &&
            !FModule->ItemNo.isEmpty() && FModule->Members.empty()) {
            DBGrid1->setFocus();
            DBGrid1->setCurrentCell(0, ColItemNo);
            return;
        }
        QWidget* target = field == QLatin1String("ITEMDESCRIPTION")      ? static_cast<QWidget*>(editDescription)
                          : field == QLatin1String("SALESGLACCNT")       ? static_cast<QWidget*>(cboSales)
                          : field == QLatin1String("SALESRETGLACCNT")    ? static_cast<QWidget*>(cboSalesRet)
                          : field == QLatin1String("SALESDISCOUNTACCNT") ? static_cast<QWidget*>(cboSlsDiscount)
                          : field == QLatin1String("TAXCODES")           ? static_cast<QWidget*>(editTaxCode)
                          : field == QLatin1String("CODE")               ? static_cast<QWidget*>(NvDBGrid1)
                                                                         : nullptr;
        if (field == QLatin1String("QUANTITY") || field == QLatin1String("ITEMUNIT") ||
            (field == QLatin1String("ITEMNO") && DBGrid1->hasFocus())) {
            // These cells are on the Items tab, so that page is brought to the front before its
            // grid is given the focus.
            PageControl1->setCurrentIndex(0);
            DBGrid1->setFocus();
            // currentRow is -1 when the grid has no current cell; max makes that the first line.
            DBGrid1->setCurrentCell(std::max(0, DBGrid1->currentRow()),
                                    field == QLatin1String("QUANTITY") ? ColQuantity
                                    : field == QLatin1String("ITEMUNIT") ? ColUnit
                                                                         : ColItemNo);
            return;
        }
        // Reached for ITEMNO only when the grid lacks the focus, since the case above has already
        // returned otherwise.
        if (field == QLatin1String("ITEMNO"))
            target = editGroupNo;
        if (target) {
            target->show();
            target->setFocus();
        }
    };
    // Answers true only for OK, so Cancel or closing the box tells the module no.
    dm.OnUserWarning = [](const QString& text) { return MessageDlg(text, TMsgDlgType::mtWarning, mbOK | mbCancel) == mrOk; };
    dm.OnSetMultiUnit = [this](bool multiUnit, bool keepFocus) { SetMultiUnit(multiUnit, keepFocus); };
    // Accounts another user adds are offered at once; each box keeps the account it shows.
    dm.OnAccountsChanged = [this] {
        // FillAccounts empties the boxes and with that loses their selection, so each one is set
        // again from the module's account. Queuing lets the event in progress finish before the
        // lists are rebuilt.
        QMetaObject::invokeMethod(
            this,
            [this] {
                FillAccounts();
                // The earlier value is kept and put back rather than set to false, so this can run
                // inside another fill without ending it early.
                const bool filling = FFilling;
                FFilling = true;
                const TdmAssembly& m = *FModule;
                for (const auto& [box, account] : {std::pair{cboSales, m.SalesAccount}, std::pair{cboSalesRet, m.SalesReturnAccount},
                                                   std::pair{cboSlsDiscount, m.SalesDiscountAccount}})
                    box->setCurrentIndex(std::max(0, box->findData(account)));
                FFilling = filling;
            },
            Qt::QueuedConnection);
    };
}

Currency TfrmAssembly::ParseAmount(const QString& text) const
{
    // Text that cannot be read as an amount raises, so callers run this inside RunGuarded. In
    // TakeHeader that raise also stops a save before SaveGroup is reached.
    return ParseEnteredAmount(text, false);
}

void TfrmAssembly::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // Set after the base class has done its own showing, so the cursor ends up in the description.
    editDescription->setFocus();
}

// Shows or hides the unit column and shares out the widths again. With keepFocus, the control that
// had the focus gets it back at the end; if none had it and the window is visible, the group
// number gets it.
void TfrmAssembly::SetMultiUnit(bool multiUnit, bool keepFocus)
{
    QWidget* focused = keepFocus ? QApplication::focusWidget() : nullptr;
    DBGrid1->setColumnHidden(ColUnit, !multiUnit);
    // A stretched section takes its width from the space left over, so the description is made
    // Interactive while the widths are set and stretched again afterwards.
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Interactive);
    DBGrid1->setColumnWidth(ColDescription, multiUnit ? 272 : 305);
    DBGrid1->setColumnWidth(ColUnit, 33);
    DBGrid1->setColumnWidth(ColQuantity, 70);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    if (keepFocus) {
        if (focused)
            focused->setFocus();
        else if (isVisible())
            editGroupNo->setFocus();
    }
}

// The accounts of the three boxes: every account by name, and the entry for a new one.
void TfrmAssembly::FillAccounts()
{
    // The earlier flag is restored at the end, so this can be called on its own or within a larger
    // fill.
    const bool filling = FFilling;
    FFilling = true;
    std::vector<TdmAssembly::TAccount> list;
    // If reading fails the list stays empty, and the boxes offer just the blank entry and the one
    // for a new account.
    RunGuarded([&] { list = FModule->Accounts(); });
    // Clearing drops the selection and this method does not set it again. Callers have to follow
    // it with ShowGroup or select the accounts themselves, as OnAccountsChanged does.
    for (QComboBox* box : {cboSales, cboSalesRet, cboSlsDiscount}) {
        box->clear();
        // The blank entry must stay at index 0: lookups throughout the window use max(0,
        // findData(...)) to show an empty or unknown account as blank.
        box->addItem(QString(), QString());
        // The visible text reads like "Sales (4000)", while the bare account number goes in as
        // item data. Lookups and AccountChosen work with the data, so the text can change freely.
        for (const TdmAssembly::TAccount& a : list)
            box->addItem(a.Name + QStringLiteral(" (") + a.Account + QLatin1Char(')'), a.Account);
        box->addItem(QString(), NewAccountEntry);
    }
    FFilling = filling;
}

// Writes the whole group from the module to the screen, overwriting what the boxes hold. FFilling
// ends as false whatever it was before, so call this outside any other fill; the two grid methods
// then set the flag for themselves.
void TfrmAssembly::ShowGroup()
{
    FFilling = true;
    const TdmAssembly& m = *FModule;
    editGroupNo->setText(m.ItemNo);
    // setPlainText moves the cursor to the start and clears the undo history, so an unchanged
    // description is left alone.
    if (editDescription->toPlainText() != m.Description)
        editDescription->setPlainText(m.Description);
    editUnitPrice->setText(Amount(m.UnitPrice));
    cbAutoCalc->setChecked(m.AutoCalc);
    for (const auto& [edit, box, account] : {std::tuple{editSales, cboSales, m.SalesAccount},
                                             std::tuple{editSalesRet, cboSalesRet, m.SalesReturnAccount},
                                             std::tuple{edtSlsDiscount, cboSlsDiscount, m.SalesDiscountAccount}}) {
        edit->setText(account);
        box->setCurrentIndex(std::max(0, box->findData(account)));
    }
    checkSuspended->setChecked(m.Suspended);
    cboPrint->setChecked(m.PrintMembers());
    editTaxCode->setText(m.TaxCodes);
    DBEdit1->setText(m.Unit1);
    FFilling = false;
    ShowMembers();
    ShowCommissions();
}

// Rebuilds the grid from the module's members plus one blank line. Handlers call it after both
// accepted and refused entries, which is how a refused value disappears from its cell.
void TfrmAssembly::ShowMembers()
{
    const bool filling = FFilling;
    FFilling = true;
    const int current = DBGrid1->currentRow();
    const int rows = int(FModule->Members.size());
    // With 3 members the grid gets 4 rows: rows 0 to 2 match Members by index, and row 3 is the
    // blank line.
    DBGrid1->setRowCount(rows + 1);
    for (int r = 0; r <= rows; ++r) {
        const bool empty = r == rows;
        const TGroupMember m = empty ? TGroupMember() : FModule->Members[size_t(r)];
        // The blank line shows an empty quantity, where formatting the default member's quantity
        // would show a number.
        const QString texts[ColCount] = {m.ItemNo, m.Description, empty ? QString() : Amount(m.Quantity), m.ItemUnit};
        for (int c = 0; c < ColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == ColDescription) {
                // The description is locked because it is not an entry field: MemberCellFields has
                // no setter for that column.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(QColor(0xf0, 0xf0, 0xf0));
            }
            if (c == ColQuantity)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A unit is picked from the units of an item, so the blank line, which has no item,
            // does not open the list.
            if (c == ColUnit && empty)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table owns its cells: setItem deletes the one it replaces, so a cell pointer
            // must not be kept across a call of this method.
            DBGrid1->setItem(r, c, item);
        }
    }
    // The cursor returns to its row if that row still exists, the blank line included. A column of
    // -1, meaning none, becomes the first.
    if (current >= 0 && current <= rows)
        DBGrid1->setCurrentCell(current, std::max(0, DBGrid1->currentColumn()));
    FFilling = filling;
    // Adding or deleting a member can change the total without moving the cursor, so the counter
    // is refreshed here as well.
    UpdateCounter();
}

// Works like ShowMembers: one row for each commission and a blank one for the next. Only the code
// can be edited; the description follows from the module.
void TfrmAssembly::ShowCommissions()
{
    const bool filling = FFilling;
    FFilling = true;
    const int rows = int(FModule->Commissions.size());
    NvDBGrid1->setRowCount(rows + 1);
    for (int r = 0; r <= rows; ++r) {
        const TGroupCommission c = r == rows ? TGroupCommission() : FModule->Commissions[size_t(r)];
        NvDBGrid1->setItem(r, ColCode, new QTableWidgetItem(c.Code));
        auto* description = new QTableWidgetItem(c.Description);
        description->setFlags(description->flags() & ~Qt::ItemIsEditable);
        description->setBackground(QColor(0xf0, 0xf0, 0xf0));
        NvDBGrid1->setItem(r, ColComDescription, description);
    }
    FFilling = filling;
}

// The tab shows the line the cursor is on and how many there are.
void TfrmAssembly::UpdateCounter()
{
    const int lines = int(FModule->Members.size());
    // With 3 lines, the cursor on row 1 shows as 2, and on the blank row 3 as min(4, 3) = 3.
    // Without a current row, -1 + 1 gives 0.
    ShowLineCounter(PageControl1, 0, std::min(DBGrid1->currentRow() + 1, lines), lines,
                    LanguageForm1->LanguageText(QStringLiteral("TabItems"), QStringLiteral("Items")), false);
}

// Takes the header as it stands in the boxes just before a save or a move, when a price still
// being typed may not have sent editingFinished. Accounts and check boxes are left out because
// their handlers have already passed them on. A bad price raises here, so the calling step is not
// carried out.
void TfrmAssembly::TakeHeader()
{
    TdmAssembly& m = *FModule;
    m.ItemNo = editGroupNo->text().trimmed();
    m.Description = editDescription->toPlainText().left(240);
    m.UnitPrice = ParseAmount(editUnitPrice->text());
    m.TaxCodes = editTaxCode->text().trimmed().toUpper();
    m.Unit1 = DBEdit1->text().trimmed();
}

void TfrmAssembly::AccountChosen(QComboBox* box, QLineEdit* edit, const QString& field)
{
    if (FFilling)
        return;
    const QString data = box->currentData().toString();
    if (data == NewAccountEntry) {
        // The entry for a new account is not an account, so the box goes straight back to the one
        // in the number box while the card is open.
        box->setCurrentIndex(std::max(0, box->findData(edit->text().trimmed())));
        // Reaching the entry in another way than picking it from the list does not open the card.
        if (!static_cast<TNewEntryCombo*>(box)->PickedFromList)
            return;
        RunGuarded([&] {
            CheckCreateRight(FModule->UserHasRight(QStringLiteral("COAC")));
            // Remembers which of the three accounts the card is for; the answer in WndProc carries
            // only an account number. Emptying the buffer keeps an earlier answer from being taken
            // for the new one.
            FAccountField = field;
            FAccountBuffer.clear();
            TParamData params;
            params.CallerHandle = Handle();
            params.CallerMessage = 1025;
            // The card's answer is read when message 1025 arrives, after this method has returned,
            // so the buffer has to be a member and not a local variable.
            params.ResultBuffer = &FAccountBuffer;
            OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QString(), params);
        });
        return;
    }
    // The number box is changed only once the module has accepted the account; on refusal the list
    // goes back to the account that box still shows.
    if (RunGuarded([&] { FModule->SetAccount(field, data); }))
        edit->setText(data);
    else
        box->setCurrentIndex(std::max(0, box->findData(edit->text().trimmed())));
}

// Receives typed cells as well as those set by SearchItem and by an item card's answer. FFilling
// keeps ShowMembers, which also fires cellChanged, from calling back into it.
void TfrmAssembly::MemberChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    RunGuarded([&] {
        // An item typed makes its line; the other cells belong to a line there is.
        if (column == ColItemNo ? text.trimmed().isEmpty() : row >= int(FModule->Members.size()))
            return;
        MemberCellFields().Take(row, column, text);
    });
    // Runs whatever happened above, so the grid shows what the module holds. Clearing the item
    // number of a member brings the number back, and a quantity typed into the blank line
    // vanishes.
    ShowMembers();
}

// Pairs each editable column with the module's setter for it. The quantity passes through
// ParseAmount first, so a bad amount raises into the guard in MemberChanged and the setter is not
// called.
TfrmActivity::TCellFields TfrmAssembly::MemberCellFields()
{
    auto* m = FModule.get();
    return TCellFields([this](const QString& text) { return ParseAmount(text); })
        .Text(ColItemNo, [m](int l, const QString& t) { m->SetMemberItem(l, t); })
        .Amount(ColQuantity, [m](int l, Currency v) { m->SetMemberQuantity(l, v); })
        .Text(ColUnit, [m](int l, const QString& t) { m->SetMemberUnit(l, t); });
}

void TfrmAssembly::CommissionChanged(int row, int column)
{
    if (FFilling || column != ColCode)
        return;
    const QString text = NvDBGrid1->item(row, column) ? NvDBGrid1->item(row, column)->text() : QString();
    // An empty code in the blank line means nothing was entered. On an existing commission the
    // empty text does go on to the module, which decides what it means.
    if (text.trimmed().isEmpty() && row >= int(FModule->Commissions.size()))
        return;
    RunGuarded([&] { FModule->SetCommissionCode(row, text); });
    ShowCommissions();
}

// Ends an edit still open in either grid, so that its text reaches the module through cellChanged.
// Call it before anything that reads or saves the lists. The result is always true and carries no
// information about refused text.
bool TfrmAssembly::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1, NvDBGrid1});
    return true;
}

// ------------------------------------------------------------------ searches and cards

void TfrmAssembly::SearchItem()
{
    // The call is often queued, so the state is tested again here: another search may be open by
    // now, the window may be closing, or the cursor may have left the item column.
    if (IsItemSearchOpen() || Closing() || DBGrid1->currentColumn() != ColItemNo)
        return;
    const int row = std::max(0, DBGrid1->currentRow());
    const QString held = row < int(FModule->Members.size()) ? FModule->Members[size_t(row)].ItemNo : QString();
    const QString typed = TakeGridEditorText(DBGrid1, held, held);
    // Kept outside the guard so that the grid is changed only after the dialog is gone; a failure
    // or a cancelled search leaves it empty.
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, FModule->WorkTransaction());
        // A grouping never lists itself.
        search.SetWhereLine(TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" AND i.ItemNo <> ") +
                            QuotedSQLStr(FModule->CurrentGroupNo().isEmpty() ? FModule->ItemNo : FModule->CurrentGroupNo()));
        search.CallerHandle = Handle();
        // The same buffer is read on message 1030, so an item answered through it is handled like
        // one from NewItem.
        search.AllowNewItem(&FItemBuffer);
        search.OpenItems();
        search.StartSearch(typed.trimmed());
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, ColItemNo);
    // Setting the cell's text fires cellChanged, so a chosen item takes the same path as a typed
    // one. Choosing the item already there changes nothing and fires nothing.
    DBGrid1->item(row, ColItemNo)->setText(chosen);
    DBGrid1->setCurrentCell(row, ColQuantity);
}

// Unlike SearchItem, which writes to the cell, this passes the chosen code directly to the module
// and then shows the list again.
void TfrmAssembly::SearchCommission()
{
    if (Closing())
        return;
    const int row = std::max(0, NvDBGrid1->currentRow());
    QString code = row < int(FModule->Commissions.size()) ? FModule->Commissions[size_t(row)].Code : QString();
    bool chosen = false;
    // If the search fails, chosen stays false and the commission is left as it was.
    RunGuarded([&] { chosen = ChooseCommission(code); });
    if (!chosen)
        return;
    RunGuarded([&] { FModule->SetCommissionCode(row, code); });
    ShowCommissions();
}

void TfrmAssembly::NewItem()
{
    RunGuarded([this] {
        // A missing right ends the block by raising, so the card is not opened. The saved item
        // comes back later as message 1030, with its number in FItemBuffer.
        CheckCreateRight(FModule->UserHasRight(QStringLiteral("ITEMC")));
        FItemBuffer.clear();
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), AnsweringParams(Handle(), 1030, &FItemBuffer));
    });
}

void TfrmAssembly::NewCommission()
{
    TParamData params;
    params.CallerHandle = Handle();
    // This card answers with a number in the message itself, which WndProc turns into a code, so
    // no buffer is passed.
    params.CallerMessage = 1034;
    OpenPage(QStringLiteral("TShowPage_ComissionRange"), QString(), params);
}

void TfrmAssembly::PriceLevels()
{
    RunGuarded([this] {
        // Slot 0 is the selling price as it stands in the box, and slots 1 to 4 are the other
        // prices. A selling price that does not parse raises here, before the dialog opens.
        std::array<Currency, 5> prices{ParseAmount(editUnitPrice->text()), FModule->OtherPrices[0], FModule->OtherPrices[1],
                                       FModule->OtherPrices[2], FModule->OtherPrices[3]};
        // The dialog works on this local array through the pointer, so leaving it without mrOk
        // changes nothing in the module.
        TfrmExtraUnitPrice dialog(this, &prices);
        dialog.AfterConstruction();
        if (dialog.ShowModal() != mrOk)
            return;
        FModule->UnitPrice = prices[0];
        for (int k = 0; k < 4; ++k)
            FModule->OtherPrices[size_t(k)] = prices[size_t(k + 1)];
        FModule->SetModified();
        editUnitPrice->setText(Amount(prices[0]));
    });
}

void TfrmAssembly::PrintGrouping(bool preview)
{
    // Saving first means the report is asked for a group that is stored under its current number.
    // If the save fails, nothing is printed.
    if (!Save())
        return;
    RunGuarded([&] {
        const TNvxReportClass* report = ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportItemGroupPreview"));
        if (!report)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("TNvxReportItemGroupPreview")}));
        QString number = FModule->CurrentGroupNo();
        std::unique_ptr<TNvxReport> r = report->Create(false);
        // The number is placed inside a quoted text, so each apostrophe in it is doubled: A'1
        // becomes 'A''1'.
        r->AssignReportFilters({QStringLiteral("GROUPDET_GROUPNO.ITEMNO#in#('%1')").arg(number.replace(QLatin1Char('\''), QStringLiteral("''")))});
        // On screen, or straight to the printer.
        if (preview)
            r->Show();
        else
            r->PrintDirect();
    });
}

// ------------------------------------------------------------------ saving and moving

bool TfrmAssembly::Save()
{
    // Comes before SaveGroup so that a cell still being edited is part of what is saved.
    CommitOpenEditor();
    const bool saved = RunGuarded([&] {
        TakeHeader();
        FModule->SaveGroup();
    });
    // Refused because another clerk changed the grouping: the window shows it as now stored.
    if (saved || FModule->Reloaded())
        ShowGroup();
    // After a failure without a reload, the boxes keep what was typed, so the clerk can correct it
    // and save again.
    return saved;
}

// The common frame for leaving the current group. If TakeHeader raises, step does not run. The
// window is refreshed in either case, so after a failure it shows the values the module holds.
void TfrmAssembly::Navigate(const std::function<void()>& step)
{
    CommitOpenEditor();
    RunGuarded([&] {
        TakeHeader();
        step();
    });
    // Must come before ShowGroup, which selects the accounts again after the lists have been
    // cleared and refilled.
    FillAccounts();
    ShowGroup();
    editGroupNo->setFocus();
}

void TfrmAssembly::SaveAndNew()
{
    Navigate([this] {
        // If the save raises, OpenGroup is not reached and the module stays on the present group.
        FModule->SaveGroup();
        FModule->OpenGroup(QString());
    });
}

void TfrmAssembly::SaveAndNext()
{
    Navigate([this] { FModule->NextGroup(); });
}

void TfrmAssembly::SaveAndPrevious()
{
    Navigate([this] { FModule->PreviousGroup(); });
}

// Takes the answers of cards opened earlier, each under the message number given when it was
// opened. A number handled here returns without reaching the base class; the others are passed on.
void TfrmAssembly::WndProc(const TMessageEvent& message)
{
    switch (message.Msg) {
    case 1025:
        // An account saved on the chart-of-account card opened from an account list.
        if (!FAccountBuffer.trimmed().isEmpty() && !FAccountField.isEmpty()) {
            // The answer is copied and the buffer emptied at once, so a second message without a
            // new answer does nothing. The lists are refilled before ShowGroup, so that it can
            // find the new account in them.
            const QString account = FAccountBuffer.trimmed();
            FAccountBuffer.clear();
            FillAccounts();
            RunGuarded([&] { FModule->SetAccount(FAccountField, account); });
            FAccountField.clear();
            ShowGroup();
        }
        return;
    case 1030:
        // An item saved on the item card opened from the lines.
        if (!FItemBuffer.trimmed().isEmpty()) {
            const QString itemNo = FItemBuffer.trimmed();
            FItemBuffer.clear();
            const int row = std::max(0, DBGrid1->currentRow());
            DBGrid1->setCurrentCell(row, ColItemNo);
            // Goes through the cell as SearchItem does, so the item is entered in the line that is
            // current when the answer arrives.
            DBGrid1->item(row, ColItemNo)->setText(itemNo);
            DBGrid1->setCurrentCell(row, ColQuantity);
        }
        return;
    case 1034:
        // A commission range saved on its card.
        if (message.LParam > 0) {
            RunGuarded([&] {
                const QString code = FModule->CommissionCode(int(message.LParam));
                // An empty code means there is nothing to enter, and the current line keeps its
                // commission.
                if (!code.isEmpty())
                    FModule->SetCommissionCode(std::max(0, NvDBGrid1->currentRow()), code);
            });
            ShowCommissions();
        }
        return;
    case 2058:
        // Both parameters name the search kind; anything else is a fault of the caller and opens nothing.
        if (!RunGuarded([&] {
                if (message.WParam <= 0 || message.LParam <= 0)
                    throw EAssertionFailed(QStringLiteral("Assertion failure"));
            }))
            return;
        // Of the search kinds, this window handles only 4, the item search; other positive values
        // are accepted and do nothing.
        if (message.WParam == 4)
            SearchItem();
        return;
    default: break;
    }
    TfrmActivity::WndProc(message);
}

void TfrmAssembly::DoSaveClose()
{
    // A refused save leaves the window open with the message's cause still on screen.
    if (Save())
        close();
}

void TfrmAssembly::DoSaveNew() { SaveAndNew(); }

void TfrmAssembly::DoNext() { SaveAndNext(); }

void TfrmAssembly::DoPrevious() { SaveAndPrevious(); }

// A grouping with a description typed is not left silently: the clerk saves it, drops it, or
// stays in the window.
bool TfrmAssembly::HasUnsavedWork()
{
    // A description of nothing but blanks counts as none, so such a group does not hold up the
    // closing.
    return FModule->IsModified() && !editDescription->toPlainText().trimmed().isEmpty();
}

bool TfrmAssembly::SaveEntry() { return Save(); }

void TfrmAssembly::DropChanges()
{
    // Rolls back only a transaction that is actually running. The values held in the module are
    // not reset here.
    if (FModule->WorkTransaction() && FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->Rollback();
}

bool TfrmAssembly::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == editGroupNo || watched == editDescription) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the key, so an apostrophe typed in the group number or the
        // description does not reach the box.
        if (key->text() == QStringLiteral("'"))
            return true;
        if (watched == editDescription && !FFilling)
            FModule->SetModified();
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift+Tab in the first column of the first line goes back to the header.
        if (key->key() == Qt::Key_Backtab && DBGrid1->currentRow() <= 0 && DBGrid1->currentColumn() == ColItemNo) {
            // The table would use this key to move between its own cells, so the focus is moved by
            // hand. The row test with <= 0 also covers a grid that has no current row.
            focusPreviousChild();
            return true;
        }
        // The unit is picked from its list, never typed.
        if (DBGrid1->currentColumn() == ColUnit && !key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    if (watched == NvDBGrid1 && event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A context menu or a dialog takes the focus only for a while, and the commands started
        // there work on the current row, so it is kept. When the focus really leaves for another
        // control, the cursor returns to the first line.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            NvDBGrid1->setCurrentCell(0, ColCode);
    }
    return TfrmActivity::eventFilter(watched, event);
}
