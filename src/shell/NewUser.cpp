/*
 * Lets an administrator add, change, delete and copy users and choose their rights, reports and
 * memorized transactions. FRow holds one user, and FState says whether that row is absent, shown,
 * changed or new. Ticks and typed text change FRow until SaveUser writes it to USERS, while grants
 * go straight to their tables. Both share one transaction and one statement, so a commit or
 * rollback takes them together. FormCreate must start the transaction before the first query, and
 * code that ends it before further work starts another.
 */
#include "shell/NewUser.h"

#include "shell/GetPrivilageForm.h"
#include "shell/ShellText.h"
#include "ui/ShowPage.h"

#include "core/ProductFeatures.h"
#include "core/DatabaseDM.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace PRS = ProjectResourceString;

namespace NewUserDetail {

// The message the main window answers by applying its menu rules again.
inline constexpr unsigned WM_NV_APPLYUSERRIGHTS = 2268;
// Both password boxes use this limit; with different limits a long password could not be
// confirmed.
inline constexpr int PasswordLength = 24;
// Kept in upper case because SaveUser and btnDeleteClick compare it with a name passed through
// toUpper().
const char* const SupervisorName = "SUPERVISOR";

// One row of a rights tab: an activity with up to six operation columns, or a single right.
struct TRightRow {
    // One of the tab constants below; BuildRightsTab picks its rows by this value.
    int Tab;
    // An ampersand marks a shortcut key in a check box caption, so a literal one is written twice,
    // as in "Show RAB" and its neighbour "Show Budget && Quantity".
    const char* Caption;
    const char* Columns[6];  // Create, Edit, Delete, Report, View, List; null where none
    const char* Single;      // a single right's column (then Columns are unused)
};

// The order is shared with TabCaptions, TabNames, FRightsTabs and the page positions in
// PageControl1, so a new tab must be added at the same place in all of them.
enum { tabSales, tabPurchase, tabItem, tabProject, tabManufacture, tabLedger, tabBank };

const char* const TabCaptions[7] = {"&Sales", "&Purchase", "&Item && Inventory", "P&roject", "&Manufacture",
                                    "&General Ledger && Others", "Bank && Fixed Asset"};
const char* const TabNames[7] = {"tsSales", "tsPurchase", "tsItem", "tsProject", "tsManufacture", "tsLedger",
                                 "tsBank"};
// Index n is the heading over grid column n + 1 and belongs to TRightRow::Columns[n].
const char* const OperationCaptions[6] = {"Create", "Edit", "Delete", "Report", "View", "List"};

// The three macros fill one TRightRow each. ACT4 leaves View and List null, so those two grid
// cells stay empty; ONE leaves all Columns null and sets Single, which is what BuildRightsTab
// tests to choose the layout.
#define ACT6(tab, caption, c, e, d, r, v, l) {tab, caption, {c, e, d, r, v, l}, nullptr}
#define ACT4(tab, caption, c, e, d, r) {tab, caption, {c, e, d, r, nullptr, nullptr}, nullptr}
#define ONE(tab, caption, column) {tab, caption, {}, column}

// Rows appear on their tab in the order given here. Each column must also be in
// UserEditorRightColumns(), because loading and saving go through that list; a column named only
// here would show a tick that is not stored. The same column may stand on two tabs, as PRICEADJC
// does on Item and Project, and then both boxes show one right.
const TRightRow RightRows[] = {
    ACT6(tabSales, "Sales Quotation", "QUOTATION_C", "QUOTATION_E", "QUOTATION_D", "QUOTATION_R", "QUOTATIONV", "QUOTATIONL"),
    ACT6(tabSales, "Sales Order Activity", "SOC", "SOE", "SOD", "SOR", "SOV", "SOL"),
    ACT6(tabSales, "Delivery Order Activity", "DOC", "DOE", "DOD", "DOR", "DOV", "DOL"),
    ACT6(tabSales, "Invoicing Activity", "SALESC", "SALESE", "SALESD", "SALESR", "SALESV", "SALESL"),
    ACT6(tabSales, "Customer Receipt Activity", "CASHRECEIVEC", "CASHRECEIVEE", "CASHRECEIVED", "CASHRECEIVER",
         "CASHRECEIVEV", "CASHRECEIVEL"),
    ACT6(tabSales, "Sales Return Activity", "CMC", "CME", "CMD", "CMR", "CMV", "CML"),
    ACT4(tabSales, "RMA Activity", "RMAC", "RMAE", "RMAD", "RMAR"),
    ONE(tabSales, "Print sales invoice", "PRINTSALESINVOICE"),
    ONE(tabSales, "Reprint Delivery and Invoice", "REPRINTINVOICE"),
    ONE(tabSales, "Change Customer Info in Invoice", "CHANGECINFO"),
    ONE(tabSales, "Change Selling Price", "CHANGESELLINGPRICE"),
    ONE(tabSales, "Allow over limit ", "ALLOWOVLIMIT"),
    ONE(tabSales, "Allow over qty in Invoice", "ALLOWOVQTY"),
    ONE(tabSales, "Commission", "COMMISSION"),
    ONE(tabSales, "AR Reminder", "ARREMINDER"),
    ACT6(tabPurchase, "Purchase Requisition", "REQUISITION_C", "REQUISITION_E", "REQUISITION_D", "REQUISITION_R",
         "REQUISITIONV", "REQUISITIONL"),
    ACT6(tabPurchase, "Purchase Order Activity", "POC", "POE", "POD", "POR", "POV", "POL"),
    ACT6(tabPurchase, "Receive Item Activity", "RECEIVEITEMC", "RECEIVEITEME", "RECEIVEITEMD", "RECEIVEITEMR",
         "RECEIVEITEMV", "RECEIVEITEML"),
    ACT6(tabPurchase, "Purchasing Activity", "PURCHASEC", "PURCHASEE", "PURCHASED", "PURCHASER", "PURCHASEV", "PURCHASEL"),
    ACT6(tabPurchase, "Vendor Payment Activity", "MAKEPAYMENTC", "MAKEPAYMENTE", "MAKEPAYMENTD", "MAKEPAYMENTR",
         "MAKEPAYMENTV", "MAKEPAYMENTL"),
    ACT6(tabPurchase, "Purchase Return Activity", "DMC", "DME", "DMD", "DMR", "DMV", "DML"),
    ONE(tabPurchase, "AP Reminder", "APREMINDER"),
    ACT4(tabItem, "Item", "ITEMC", "ITEME", "ITEMD", "ITEMR"),
    ACT4(tabItem, "Warehouse", "WAREHOUSEC", "WAREHOUSEE", "WAREHOUSED", "WAREHOUSER"),
    ACT4(tabItem, "Item Transfer", "ITEMTRANSFERC", "ITEMTRANSFERE", "ITEMTRANSFERD", "ITEMTRANSFERR"),
    ACT4(tabItem, "Grouping", "GROUPINGC", "GROUPINGE", "GROUPINGD", "GROUPINGR"),
    ACT6(tabItem, "Job Costing", "JOBCOSTINGC", "JOBCOSTINGE", "JOBCOSTINGD", "JOBCOSTINGR", "JOBCOSTINGV", "JOBCOSTINGL"),
    ACT6(tabItem, "Inventory Adjustment", "INVADJUSTMENTC", "INVADJUSTMENTE", "INVADJUSTMENTD", "INVADJUSTMENTR",
         "INVADJUSTMENTV", "INVADJUSTMENTL"),
    ACT4(tabItem, "Selling Price Adjustment", "PRICEADJC", "PRICEADJE", "PRICEADJD", "PRICEADJR"),
    ONE(tabItem, "Item Reminder", "ITEMREMINDER"),
    ONE(tabItem, "Change Item Account", "CHANGEITEMACCOUNT"),
    ONE(tabItem, "Create Serial/Batch Number", "CREATESERIALNUMBER"),
    ONE(tabItem, "Enter Serial/Batch Number", "ENTERSERIALNUMBER"),
    ONE(tabItem, "Show Item Price", "CHANGEPRICE"),
    ACT4(tabProject, "Labour Cost", "PROJECTCOSTC", "PROJECTCOSTE", "PROJECTCOSTD", "PROJECTCOSTR"),
    ACT4(tabProject, "Labour Cost Adjustment", "PROJSTDCOSTC", "PROJSTDCOSTE", "PROJSTDCOSTD", "PROJSTDCOSTR"),
    ACT4(tabProject, "Material Budget and Price Adjustment", "PRICEADJC", "PRICEADJE", "PRICEADJD", "PRICEADJR"),
    ACT4(tabProject, "Work Price Analysis", "PROJANALYSISC", "PROJANALYSISE", "PROJANALYSISD", "PROJANALYSISR"),
    ACT4(tabProject, "Project", "PROJC", "PROJE", "PROJD", "PROJR"),
    ACT4(tabProject, "Material In Used", "MATINUSEDC", "MATINUSEDE", "MATINUSEDD", "MATINUSEDR"),
    ACT4(tabProject, "Project Survey", "PROJSURVEYC", "PROJSURVEYE", "PROJSURVEYD", "PROJSURVEYR"),
    ACT4(tabProject, "Project Ending", "PROJENDINGC", "PROJENDINGE", "PROJENDINGD", "PROJENDINGR"),
    ONE(tabProject, "Quantity used can over than quantity budget", "QTYUSEDOVER"),
    ONE(tabProject, "Show Budget && Quantity", "SHOWBUDGET"),
    ONE(tabProject, "Show RAB", "SHOWRAB"),
    ONE(tabProject, "Project Control", "PROJCONTROLR"),
    ACT6(tabManufacture, "Bill of Material", "BOMC", "BOME", "BOMD", "BOMR", "BOMV", "BOML"),
    ACT6(tabManufacture, "Work Order", "PORDERC", "PORDERE", "PORDERD", "PORDERR", "PORDERV", "PORDERL"),
    ACT6(tabManufacture, "Material Release", "MRC", "MRE", "MRD", "MRR", "MRV", "MRL"),
    ACT6(tabManufacture, "Product And Material Result", "FGC", "FGE", "FGD", "FGR", "FGV", "FGL"),
    ACT4(tabManufacture, "Standard Item Cost Adjustment", "STDCOSTC", "STDCOSTE", "STDCOSTD", "STDCOSTR"),
    ACT4(tabManufacture, "Standard Conversions Cost Adjustment", "CONVSTDCOSTC", "CONVSTDCOSTE", "CONVSTDCOSTD",
         "CONVSTDCOSTR"),
    ONE(tabManufacture, "Release/Result on Closed Work Order", "MRRELFRITEMS"),
    ONE(tabManufacture, "Product and Material Status", "PRODUCTSTATUS"),
    ACT4(tabLedger, "Chart Of Account", "COAC", "COAE", "COAD", "COAR"),
    ACT6(tabLedger, "Journal Voucher", "JVC", "JVE", "JVD", "JVR", "JVV", "JVL"),
    ACT4(tabLedger, "Budgeting Activity", "BUDGETC", "BUDGETE", "BUDGETD", "BUDGETR"),
    ACT4(tabLedger, "Customer Data", "CUSTOMERC", "CUSTOMERE", "CUSTOMERD", "CUSTOMERR"),
    ACT4(tabLedger, "Vendor Data", "VENDORC", "VENDORE", "VENDORD", "VENDORR"),
    ACT4(tabLedger, "Financial Report", "FINANCIALREPORTC", "FINANCIALREPORTE", "FINANCIALREPORTD", "FINANCIALREPORTR"),
    ACT4(tabLedger, "Tax Report", "TAXC", "TAXE", "TAXD", "TAXR"),
    ACT4(tabLedger, "Department", "DEPTC", "DEPTE", "DEPTD", "DEPTR"),
    ONE(tabLedger, "Project Expense Payment", "PROJEXPENSEPAYMENT"),
    ONE(tabLedger, "Export Data", "EXTRACTDATA"),
    ONE(tabLedger, "Import Data", "IMPORTDATA"),
    ACT6(tabBank, "Other Payment", "OPC", "OPE", "OPD", "OPR", "OPV", "OPL"),
    ACT6(tabBank, "Other Deposit", "ODC", "ODE", "ODD", "ODR", "ODV", "ODL"),
    ACT6(tabBank, "Fixed Asset", "FAC", "FAE", "FAD", "FAR", "FAV", "FAL"),
    ONE(tabBank, "View and print bank book", "BANKBOOK"),
    ONE(tabBank, "Bank Reconciliation", "BRC"),
    ONE(tabBank, "Revaluate Fixed Asset", "FAREV"),
    ONE(tabBank, "Dispose Fixed Asset", "FADIS"),
};

#undef ACT6
#undef ACT4
#undef ONE

QPointer<TfrmNewUser>& OpenEditor()
{
    // The QPointer becomes null by itself when the window is destroyed, so ShowUserEditor can tell
    // an open editor from a closed one without being told.
    static QPointer<TfrmNewUser> editor;
    return editor;
}

} // namespace NewUserDetail

using namespace NewUserDetail;

// Names the USERS columns that are loaded, compared, copied and saved as rights. Some, such as
// PCLSC, have no check box; they still travel through FRow.Rights, so saving an ordinary user
// writes back the value that was read.
const QStringList& UserEditorRightColumns()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const QStringList columns = [] {
        QStringList list;
#define KESTROVA_EDITOR_RIGHT(column) list << QStringLiteral(#column);
#define KESTROVA_EDITOR_RIGHT_FROM(column, source) list << QStringLiteral(#column);
        // The shared rights list is expanded with macros that turn each column name into a string,
        // so a right added there reaches the editor's select and update without a change here.
        KESTROVA_USER_RIGHTS(KESTROVA_EDITOR_RIGHT, KESTROVA_EDITOR_RIGHT, KESTROVA_EDITOR_RIGHT, KESTROVA_EDITOR_RIGHT,
                             KESTROVA_EDITOR_RIGHT_FROM)
#undef KESTROVA_EDITOR_RIGHT
#undef KESTROVA_EDITOR_RIGHT_FROM
        list.removeAll(QStringLiteral("BRE"));
        // BRE and BRR are left out, so the editor neither reads nor writes them; of the bank
        // reconciliation rights only BRC has a box.
        list.removeAll(QStringLiteral("BRR"));
        list << QStringLiteral("CHANGEPRICE") << QStringLiteral("PCLSC") << QStringLiteral("PCLSE")
             << QStringLiteral("PCLSR");
        return list;
    }();
    return columns;
}

// ------------------------------------------------------------------ the window

TfrmNewUser::TfrmNewUser(QWidget* owner, TIBDatabase* database, const TDBInfo& info, HWND notifyWindow)
    : TAnchestorForm(owner), FDatabase(database), FInfo(info), FNotifyWindow(notifyWindow)
{
    // The constructor only builds and connects controls. It runs no query, since the transaction
    // and the statement do not exist until FormCreate.
    setObjectName(QStringLiteral("frmNewUser"));
    setWindowTitle(ShellText::STR_EDITUSER.Text());
    SetDefaultCloseAction(caFree);
    resize(760, 560);

    auto* root = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    root->addLayout(header);
    // Each label is named, so that the language file gives it the window's language.
    auto addLabelled = [&](int row, int col, const char* name, const QString& caption, QWidget* editor) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(name));
        // The buddy makes the shortcut letter in the label move the focus to the field beside it.
        label->setBuddy(editor);
        header->addWidget(label, row, col);
        header->addWidget(editor, row, col + 1);
    };
    cboLoginName = new QComboBox(this);
    cboLoginName->setObjectName(QStringLiteral("cboLoginName"));
    // Without this, pressing Enter in the editable box would add the typed name to the list before
    // the user is saved.
    cboLoginName->setInsertPolicy(QComboBox::NoInsert);
    addLabelled(0, 0, "lblLoginName", QStringLiteral("Login &Name"), cboLoginName);
    editFullName = new QLineEdit(this);
    editFullName->setObjectName(QStringLiteral("editFullName"));
    editFullName->setMaxLength(30);
    addLabelled(1, 0, "lblFullName", QStringLiteral("F&ull Name"), editFullName);
    editPassword = new QLineEdit(this);
    editPassword->setObjectName(QStringLiteral("editPassword"));
    editPassword->setEchoMode(QLineEdit::Password);
    editPassword->setMaxLength(PasswordLength);
    addLabelled(0, 2, "lblPassword", QStringLiteral("Pass&word"), editPassword);
    editConfirmation = new QLineEdit(this);
    editConfirmation->setObjectName(QStringLiteral("editConfirmation"));
    editConfirmation->setEchoMode(QLineEdit::Password);
    editConfirmation->setMaxLength(PasswordLength);
    addLabelled(1, 2, "lblConfirmation", QStringLiteral("Confir&mation"), editConfirmation);
    cbxLevel = new QComboBox(this);
    cbxLevel->setObjectName(QStringLiteral("cbxLevel"));
    // The position in this list is the stored level: the code writes currentIndex() into
    // FRow.UserLevel and compares it with ulAdmin and ulUser. Reordering or translating by sorting
    // would change what is saved.
    cbxLevel->addItems({QStringLiteral("Admin"), QStringLiteral("Supervisor"), QStringLiteral("User")});
    addLabelled(2, 0, "lblLevel", QStringLiteral("&Level"), cbxLevel);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);
    // The rights tabs are added before the grant tabs so that a page's index equals its tab
    // constant, which setTabVisible and setCurrentIndex rely on.
    for (int tab = 0; tab < 7; ++tab)
        BuildRightsTab(tab);
    // The loop value is also the REPORTTYPE that the grant lists filter on, and it is captured by
    // value because the handlers run long after the loop has ended.
    for (int type = 0; type < 2; ++type)
        BuildGrantTab(type == 0 ? QStringLiteral("Memori&zed Reports") : QStringLiteral("Designed Reports"),
                      type == 0 ? QStringLiteral("tsMemorizedReports") : QStringLiteral("tsDesignedReports"),
                      FAvailableRpt[type], FAllowedRpt[type], [this, type] { btnGrantClick(type); },
                      [this, type] { btnGrantAllClick(type); }, [this, type] { btnRevokeClick(type); },
                      [this, type] { btnRevokeAllClick(type); });
    BuildGrantTab(QStringLiteral("Memorized Transaction"), QStringLiteral("tsMemorizedTransaction"),
                  lstAvailableMemTrans, lstAllowedMemTrans, [this] { btnGrantMemTransClick(); },
                  [this] { btnGrantAllMemTransClick(); }, [this] { btnRevokeMemTransClick(); },
                  [this] { btnRevokeAllMemTransClick(); });

    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto makeButton = [&](const char* name, const QString& caption, void (TfrmNewUser::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from pressing a button while the focus is in a field; FormKeyPress uses that
        // key to move to the next control.
        button->setAutoDefault(false);
        buttons->addWidget(button);
        // The handlers report refusals by throwing, and Qt does not support exceptions that leave
        // a slot, so each call goes through RunGuarded.
        if (handler)
            connect(button, &QPushButton::clicked, this, [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
        return button;
    };
    btnHelp = makeButton("btnHelp", QStringLiteral("Help"), nullptr);
    btnHelp->hide();
    buttons->addStretch(1);
    btnNew = makeButton("btnNew", QStringLiteral("N&ew"), &TfrmNewUser::btnNewClick);
    btnDelete = makeButton("btnDelete", QStringLiteral("&Delete"), &TfrmNewUser::btnDeleteClick);
    btnCopy = makeButton("btnCopy", QStringLiteral("Get Privilege"), &TfrmNewUser::btnCopyClick);
    btnFinish = makeButton("btnFinish", QStringLiteral("Sa&ve"), &TfrmNewUser::btnFinishClick);
    btnCancel = makeButton("btnCancel", QStringLiteral("&Close"), &TfrmNewUser::btnCancelClick);

    // The index also changes while the list is refilled by code, which FFilling screens out. While
    // the box is editable a new user is being named, and picking a known name must not load that
    // user over it.
    connect(cboLoginName, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling && !cboLoginName->isEditable())
            RunGuarded([this] { cboLoginNameChange(); });
    });
    // Login names are kept in upper case.
    connect(cboLoginName, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // setText() emits this signal again, but the second time the text is already upper case
        // and the chain stops. The cursor is put back because setText() moves it to the end, which
        // would disturb typing in the middle of a name.
        if (cboLoginName->isEditable() && text != text.toUpper()) {
            QLineEdit* edit = cboLoginName->lineEdit();
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
        }
    });
    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so showing a
    // row does not count as an edit.
    connect(cbxLevel, &QComboBox::activated, this, [this] { RunGuarded([this] { cbxLevelChange(); }); });
    // textEdited, unlike textChanged, stays silent on setText(); ShowRow can therefore fill the
    // field without starting an edit.
    connect(editFullName, &QLineEdit::textEdited, this, [this](const QString& text) {
        RunGuarded([&] {
            EnsureEditing();
            FRow.FullName = text;
        });
    });
    // Only notes that something was typed. Hashing waits until the field is left, so it is not
    // repeated for each key.
    connect(editPassword, &QLineEdit::textEdited, this, [this] { FPasswordTyped = true; });
    connect(qApp, &QApplication::focusChanged, this, &TfrmNewUser::FocusChanged);
}

// Commits grants still pending when the window goes away without passing through FormClose or
// Cancel. A failed commit is turned into a rollback, so that its exception does not leave the
// destructor.
TfrmNewUser::~TfrmNewUser()
{
    if (FTransUsers && FTransUsers->InTransaction()) {
        try {
            FTransUsers->Commit();
        } catch (const std::exception&) {
            FTransUsers->Rollback();
        }
    }
    // The statement holds a plain pointer to the transaction and must be released first.
    FSqlUsers.reset();
    FTransUsers.reset();
}

// Builds one rights page from the rows of RightRows whose Tab matches. Boxes are registered in
// FRightBoxes by column name, and from then on ShowRow and RightToggled reach them through that
// map and not through the page.
void TfrmNewUser::BuildRightsTab(int tabIndex)
{
    // The tab's own page (named, so that the language file gives the tab its caption) holds the
    // scrolled grid of rights.
    auto* tabPage = new QWidget;
    tabPage->setObjectName(QString::fromLatin1(TabNames[tabIndex]));
    auto* tabLayout = new QVBoxLayout(tabPage);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    auto* scroll = new QScrollArea;
    tabLayout->addWidget(scroll);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    auto* grid = new QGridLayout(page);
    for (int op = 0; op < 6; ++op) {
        auto* heading = new QLabel(QString::fromLatin1(OperationCaptions[op]), page);
        // Named alike on every page (lblOpCreate, ...), so that one line of the language file
        // gives every page's heading.
        heading->setObjectName(QStringLiteral("lblOp") + QString::fromLatin1(OperationCaptions[op]));
        grid->addWidget(heading, 0, op + 1, Qt::AlignCenter);
    }
    // Row 0 holds the operation headings, so rights start at row 1. Column 0 holds the caption or
    // the single right, and operations 0 to 5 go to columns 1 to 6.
    int row = 1;
    for (const TRightRow& right : RightRows) {
        if (right.Tab != tabIndex)
            continue;
        auto addBox = [&](const char* column, int gridColumn, const QString& caption) {
            const QString name = QString::fromLatin1(column);
            auto* box = new QCheckBox(caption, page);
            // Object names must differ for the two boxes of a shared right. PRICEADJC becomes
            // chkPRICEADJC on the Item tab, built first, and chkPRICEADJC_2 on the Project tab.
            // The test has to come before the box is added to the map.
            box->setObjectName(QStringLiteral("chk") + name +
                               (FRightBoxes.count(name) ? QStringLiteral("_2") : QString()));
            FRightBoxes.emplace(name, box);
            // clicked is emitted for the user's action but not for setChecked(), which lets
            // RightToggled set both boxes of a shared right without calling itself again.
            connect(box, &QCheckBox::clicked, this,
                    [this, name](bool checked) { RunGuarded([&] { RightToggled(name, checked); }); });
            grid->addWidget(box, row, gridColumn, gridColumn == 0 ? Qt::AlignLeft : Qt::AlignCenter);
            return box;
        };
        if (right.Single) {
            QCheckBox* box = addBox(right.Single, 0, QString::fromLatin1(right.Caption).replace(QStringLiteral("&&"),
                                                                                                 QStringLiteral("&&")));
            // The box is hidden and not left out, so it is still filled from the row like the
            // others and the right keeps its value on saving.
            if (qstrcmp(right.Single, "CHANGEPRICE") == 0)
                box->hide();
        } else {
            auto* caption = new QLabel(QString::fromLatin1(right.Caption), page);
            // The label takes its name from the first column, for instance lblDEPTC for
            // Department. FormCreate finds that label by this name to hide it.
            caption->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(right.Columns[0]));
            grid->addWidget(caption, row, 0);
            for (int op = 0; op < 6; ++op)
                if (right.Columns[op])
                    addBox(right.Columns[op], op + 1, QString());
        }
        ++row;
    }
    // The empty row below the last right takes the spare height, which keeps the rights together
    // at the top.
    grid->setRowStretch(row, 1);
    FRightsTabs[tabIndex] = tabPage;
    PageControl1->addTab(tabPage, QString::fromLatin1(TabCaptions[tabIndex]));
}

// Builds a page with an available list, an allowed list and four buttons between them. The two
// list pointers are references, so the caller's members receive the new widgets and
// ReopenGrantLists can fill them later.
void TfrmNewUser::BuildGrantTab(const QString& caption, const QString& name, QListWidget*& available,
                                QListWidget*& allowed, const std::function<void()>& grant,
                                const std::function<void()>& grantAll, const std::function<void()>& revoke,
                                const std::function<void()>& revokeAll)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QGridLayout(page);
    const bool transactions = name == QLatin1String("tsMemorizedTransaction");
    layout->addWidget(new QLabel(transactions ? QStringLiteral("Available Transaction:")
                                              : QStringLiteral("Available Reports:"), page), 0, 0);
    layout->addWidget(new QLabel(transactions ? QStringLiteral("Allowed Transaction:") : QStringLiteral("Allowed Reports:"),
                                 page), 0, 2);
    available = new QListWidget(page);
    available->setObjectName(QStringLiteral("lstAvailable_") + name);
    allowed = new QListWidget(page);
    allowed->setObjectName(QStringLiteral("lstAllowed_") + name);
    layout->addWidget(available, 1, 0);
    layout->addWidget(allowed, 1, 2);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1, 1);
    // The array points at the parameters only to pair them with their captions while the buttons
    // are made.
    const std::pair<const char*, const std::function<void()>*> buttons[] = {
        {">", &grant}, {">>", &grantAll}, {"<", &revoke}, {"<<", &revokeAll}};
    int index = 0;
    const char* const names[] = {"btnGrant", "btnGrantAll", "btnRevoke", "btnRevokeAll"};
    for (const auto& [text, action] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(text), page);
        button->setObjectName(QString::fromLatin1(names[index++]) + QLatin1Char('_') + name);
        button->setAutoDefault(false);
        column->addWidget(button);
        // The handler needs its own copy of the function, because the parameters behind the
        // pointers are gone once this method returns.
        const std::function<void()> run = *action;
        connect(button, &QPushButton::clicked, this, [run] { RunGuarded(run); });
    }
    column->addStretch(1);
    // A double click does the same as the single-step button, since the click has already made the
    // row the current one.
    connect(available, &QListWidget::itemDoubleClicked, this, [grant] { RunGuarded(grant); });
    connect(allowed, &QListWidget::itemDoubleClicked, this, [revoke] { RunGuarded(revoke); });
    PageControl1->addTab(page, caption);
}

// Gives one box for the column, or null where it has none. For a right shown on two tabs use
// SetRightChecked, which reaches both.
QCheckBox* TfrmNewUser::RightCheckBox(const QString& column) const
{
    const auto it = FRightBoxes.find(column);
    return it == FRightBoxes.end() ? nullptr : it->second;
}

// Hands out the one statement of this window after closing its last query. Every reference
// obtained here is the same object, so values must be read out of a result before calling anything
// that uses Sql() again, such as CheckCanChangeUsers or OpenUser.
TIBSQL& TfrmNewUser::Sql()
{
    FSqlUsers->Close();
    return *FSqlUsers;
}

// ------------------------------------------------------------------ opening

void TfrmNewUser::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    // The editor works in its own transaction, so its pending changes can be rolled back without
    // touching other work on the database.
    FTransUsers = std::make_unique<TIBTransaction>();
    FTransUsers->SetDefaultDatabase(FDatabase);
    // With read_committed each query sees what other users have committed meanwhile. With nowait a
    // row held by another transaction fails at once instead of blocking the window, and SaveUser
    // and btnDeleteClick turn that failure into a message.
    FTransUsers->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSqlUsers = std::make_unique<TIBSQL>();
    FSqlUsers->SetDatabase(FDatabase);
    FSqlUsers->SetTransaction(FTransUsers.get());
    FTransUsers->StartTransaction();
    // The user is loaded before the names are filled, because FillLoginNames(true) selects the
    // entry that matches FRow.UserName.
    OpenUser(FInfo.LastUserName);
    FillLoginNames(true);
    // The rights of manufacturing, projects and departments are offered where the installation
    // turns the feature on, so that they can be given to a user who is no administrator.
    PageControl1->setTabVisible(tabProject, FeatureMultiProject());
    // Hiding a tab changes only what is offered. Its boxes remain in FRightBoxes and its columns
    // are still loaded and saved with the user.
    PageControl1->setTabVisible(tabManufacture, FeatureManufacturing());
    if (!FeatureMultiDepartment()) {
        if (QWidget* department = findChild<QWidget*>(QStringLiteral("lblDEPTC")))
            department->hide();
        for (const char* column : {"DEPTC", "DEPTE", "DEPTD", "DEPTR"})
            if (QCheckBox* box = RightCheckBox(QString::fromLatin1(column)))
                box->hide();
    }
    FReportsChanged = false;
    FMemTransChanged = false;
    SetRelationID(QStringLiteral("-"));
}

void TfrmNewUser::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    PageControl1->setCurrentIndex(tabSales);
}

// Throws unless the current user is an administrator in the database at this moment. The level is
// read again each time, so someone whose level was lowered while the window stayed open is refused
// at the next change. A missing row or a null level is refused as well.
void TfrmNewUser::CheckCanChangeUsers()
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select USERLEVEL from USERS where USERID = :USERID"));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(GetCurrentUserID());
    q.ExecQuery();
    const bool administrator = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == ulAdmin;
    q.Close();
    if (!administrator)
        throw Exception(PRS::strMsg.Text());
}

// Loads one user into FRow and shows it. When no row matches, FRow stays at its defaults and
// FState at Inactive, in which the grant lists are empty and editing is refused.
void TfrmNewUser::OpenUser(const QString& userName)
{
    FRow = TUserRow();
    FState = TRowState::Inactive;
    FPasswordTyped = false;
    TIBSQL& q = Sql();
    // Level -1 marks a deleted user, see btnDeleteClick, so such a row is not found here.
    q.SetSQLText(QStringLiteral("select * from USERS\nWhere userlevel>-1 and UserName=:UserName"));
    q.ParamByName(QStringLiteral("UserName")).SetAsString(userName);
    q.ExecQuery();
    if (!q.Eof()) {
        FRow.UserID = q.FieldByName(QStringLiteral("USERID")).AsInteger();
        FRow.UserName = q.FieldByName(QStringLiteral("USERNAME")).AsString();
        FRow.FullName = q.FieldByName(QStringLiteral("FULLNAME")).AsString();
        const TIBSQLField& level = q.FieldByName(QStringLiteral("USERLEVEL"));
        // A null level is read as the ordinary user level and a null right as 0, so missing data
        // does not give more access.
        FRow.UserLevel = level.IsNull() ? ulUser : level.AsInteger();
        for (const QString& column : UserEditorRightColumns()) {
            const TIBSQLField& f = q.FieldByName(column);
            FRow.Rights.insert(column, f.IsNull() ? 0 : f.AsInteger());
        }
        FState = TRowState::Browse;
    }
    q.Close();
    ShowRow();
    if (!cboLoginName->isEditable())
        ReopenGrantLists();
}

// Refills the name list and ends the new-user mode of the box. With keepShownRow the entry of the
// user already in FRow is selected and nothing is loaded; otherwise the first name is selected and
// its user is opened.
void TfrmNewUser::FillLoginNames(bool keepShownRow)
{
    // Clearing and filling move the current index. Without FFilling each such move would run
    // cboLoginNameChange, which could ask about saving or load another user in the middle of the
    // query.
    FFilling = true;
    cboLoginName->clear();
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("Select UserName from Users where UserLevel>-1"));
    for (q.ExecQuery(); !q.Eof(); q.Next())
        cboLoginName->addItem(q.Fields(0).AsString());
    q.Close();
    cboLoginName->setEditable(false);
    FFilling = false;
    if (keepShownRow) {
        FFilling = true;
        // Compared in upper case so that a stored name in mixed case is still found.
        const QString shown = FRow.UserName.toUpper();
        for (int i = 0; i < cboLoginName->count(); ++i)
            if (cboLoginName->itemText(i).toUpper() == shown)
                cboLoginName->setCurrentIndex(i);
        FFilling = false;
    } else {
        FFilling = true;
        cboLoginName->setCurrentIndex(cboLoginName->count() > 0 ? 0 : -1);
        FFilling = false;
        OpenUser(cboLoginName->currentText());
    }
    // The level of the SUPERVISOR account is locked; SaveUser also sets it back to administrator.
    cbxLevel->setEnabled(cboLoginName->currentText() != QLatin1String(SupervisorName));
}

// Copies FRow to the controls. FFilling is set throughout so that handlers ignore the changes, and
// what is refreshed depends on FState, because text typed during an edit or for a new user must
// survive a call from CopyPrivileges.
void TfrmNewUser::ShowRow()
{
    FFilling = true;
    if (FState == TRowState::Browse) {
        // A level outside 0 to 2 has no entry in the list and is shown as an ordinary user.
        cbxLevel->setCurrentIndex(FRow.UserLevel >= 0 && FRow.UserLevel <= 2 ? FRow.UserLevel : ulUser);
        // The stored password cannot be shown, so both boxes get the same filler text. It makes
        // them equal and not empty, which lets SaveUser accept a user whose password was left
        // alone.
        editPassword->setText(ShellText::STR_NOTHINGHASCHANGED.Text());
        editConfirmation->setText(ShellText::STR_NOTHINGHASCHANGED.Text());
        FPasswordTyped = false;
    }
    if (FState != TRowState::Insert)
        editFullName->setText(FRow.FullName);
    // Only the value 1 counts as granted. A right missing from FRow.Rights reads as 0 and shows no
    // tick.
    for (const auto& [column, box] : FRightBoxes)
        box->setChecked(FRow.Rights.value(column) == 1);
    btnCancel->setText(FState == TRowState::Browse ? QStringLiteral("&Close") : QStringLiteral("&Cancel"));
    // An administrator receives all rights on saving, so separate ticks would have no effect and
    // the tabs are disabled.
    const bool rightsEnabled = cbxLevel->currentIndex() != ulAdmin;
    for (QWidget* tab : FRightsTabs)
        tab->setEnabled(rightsEnabled);
    btnCopy->setEnabled(FState != TRowState::Inactive && FRow.UserLevel != ulAdmin);
    FFilling = false;
}

// Reads the four report lists and the two transaction lists again from the database. They show
// grants not yet committed too, because the queries run in the transaction that wrote them. The
// selection in the lists is lost.
void TfrmNewUser::ReopenGrantLists()
{
    // Each query must give the id in column 0 and the text in column 1. The id is kept in the
    // item's UserRole, where SelectedID looks for it. A reportType of -1 switches the type filter
    // off, as the transaction queries have no REPORTTYPE column.
    auto fill = [this](QListWidget* list, const QString& sql, int reportType) {
        list->clear();
        if (FState == TRowState::Inactive)
            return;
        TIBSQL& q = Sql();
        q.SetSQLText(sql);
        if (TIBSQLParam* p = q.FindParam(QStringLiteral("UserID")))
            p->SetAsInteger(FRow.UserID);
        for (q.ExecQuery(); !q.Eof(); q.Next()) {
            if (reportType >= 0 && q.FieldByName(QStringLiteral("REPORTTYPE")).AsInteger() != reportType)
                continue;
            auto* item = new QListWidgetItem(q.Fields(1).AsString(), list);
            item->setData(Qt::UserRole, q.Fields(0).AsInteger());
        }
        q.Close();
    };
    for (int type = 0; type < 2; ++type) {
        fill(FAvailableRpt[type],
             QStringLiteral("select ReportID, ReportName, ReportTitle, ReportType\nfrom MemReports M\nwhere not Exists\n"
                            "(select ReportID from Users_MemReports where UserID=:UserID\nand ReportID=M.ReportID)\n"
                            "order by ReportName"),
             type);
        fill(FAllowedRpt[type],
             QStringLiteral("select M.ReportID, M.ReportName, M.ReportTitle, M.ReportType\nfrom Users_MemReports U\n"
                            "join MemReports M on M.ReportID = U.ReportID\nwhere U.UserID=:UserID\norder by M.ReportName"),
             type);
    }
    // In SQL, joining text to null gives null, hence coalesce. A description Rent with number 7
    // shows as "Rent [7]", and a null description still shows " [7]".
    fill(lstAvailableMemTrans,
         QStringLiteral("select ID, coalesce(DESCRIPTION, '') || ' [' || MEMORIZENO || ']', TRANSTYPE\n"
                        "from MEMORIZEDETAIL M\nwhere not exists (select MEMORIZEID from USERS_MEMTRANS\n"
                        "where UserID=:UserID and MEMORIZEID=M.ID)\norder by MEMORIZENO"),
         -1);
    fill(lstAllowedMemTrans,
         QStringLiteral("select M.ID, coalesce(M.DESCRIPTION, '') || ' [' || M.MEMORIZENO || ']', M.TRANSTYPE\n"
                        "from USERS_MEMTRANS U\njoin MEMORIZEDETAIL M on M.ID = U.MEMORIZEID\n"
                        "where U.UserID=:UserID\norder by M.MEMORIZENO"),
         -1);
}

QString TfrmNewUser::SelectedLogin() const
{
    return cboLoginName->currentText();
}

// ------------------------------------------------------------------ editing

void TfrmNewUser::EnsureEditing()
{
    if (FFilling || IsEditingRow())
        return;
    // With no user loaded there is no row to change, and Abort leaves by an exception that also
    // stops the caller.
    if (FState == TRowState::Inactive)
        Abort();
    // Remembered so that cboLoginNameChange can go back to this name if the user cancels a switch.
    FIndexBeforeEdit = cboLoginName->currentIndex();
    FNameToSave = SelectedLogin();
    FState = TRowState::Edit;
    btnCancel->setText(QStringLiteral("&Cancel"));
}

void TfrmNewUser::SetRightChecked(const QString& column, bool checked)
{
    const auto range = FRightBoxes.equal_range(column);
    for (auto it = range.first; it != range.second; ++it)
        it->second->setChecked(checked);
}

void TfrmNewUser::RightToggled(const QString& column, bool checked)
{
    if (FFilling)
        return;
    // The box has already changed when clicked arrives. If the edit cannot start, the tick is put
    // back so that the screen agrees with FRow, and the exception goes on to RunGuarded.
    try {
        EnsureEditing();
    } catch (...) {
        SetRightChecked(column, !checked);
        throw;
    }
    FRow.Rights.insert(column, checked ? 1 : 0);
    // A right shown on two tabs shows the same value on both.
    SetRightChecked(column, checked);
}

void TfrmNewUser::cbxLevelChange()
{
    if (FFilling)
        return;
    EnsureEditing();
    FRow.UserLevel = cbxLevel->currentIndex();
    const bool rightsEnabled = cbxLevel->currentIndex() != ulAdmin;
    for (QWidget* tab : FRightsTabs)
        tab->setEnabled(rightsEnabled);
    // An administrator gets every right on saving: there is nothing to copy.
    btnCopy->setEnabled(rightsEnabled);
}

void TfrmNewUser::FocusChanged(QWidget* old, QWidget* now)
{
    // Leaving a field means the focus moving to another control of this window; a message box
    // or another window taking the focus is no exit.
    if (!old || !now || now->window() != this || old->window() != this || !isVisible())
        return;
    if (old == editPassword)
        RunGuarded([this] { editPasswordExit(); });
    else if (old == editConfirmation)
        RunGuarded([this] { editConfirmationExit(); });
}

// Takes over a newly typed password when the field is left. The hash goes to FRow at once, while
// the comparison with the confirmation is made on the visible texts later.
void TfrmNewUser::editPasswordExit()
{
    if (editPassword->text() == ShellText::STR_NOTHINGHASCHANGED.Text() || !FPasswordTyped)
        return;
    EnsureEditing();
    // Only the salted hash is kept; it does not depend on the login name, so the name may be
    // typed after the password.
    const QString typed = editPassword->text();
    // Hashing the upper-case form makes the password independent of case: abc and ABC give the
    // same input. An empty entry is kept empty here and refused by SaveUser.
    FRow.NewPassword = typed.isEmpty() ? QString() : HashUserPassword(typed.toUpper());
    FRow.PasswordChanged = true;
    // Cleared so that SaveUser does not hash the same text again; further typing sets it once
    // more.
    FPasswordTyped = false;
    if (QApplication::focusWidget() != editConfirmation)
        editConfirmation->setFocus(Qt::TabFocusReason);
}

// Compares the two boxes exactly as typed, so abc against ABC is a mismatch although both would
// hash alike. On a mismatch both are emptied, and the empty password box keeps SaveUser from going
// on until a new one is typed.
void TfrmNewUser::editConfirmationExit()
{
    if (editConfirmation->text() == editPassword->text())
        return;
    editPassword->clear();
    editConfirmation->clear();
    FRow.NewPassword.clear();
    editPassword->setFocus(Qt::OtherFocusReason);
    MessageDlg(ShellText::MSG_PASSWORDCONFIRMERROR.Text(), TMsgDlgType::mtWarning, mbOK);
}

// Returns true when the caller may leave the current row: nothing was edited, or the edit was
// saved or discarded. Answering No rolls back the whole transaction, so uncommitted grants are
// lost with the edit. A failed save leaves by exception, not by a false result.
bool TfrmNewUser::AskSaveChanges()
{
    if (!IsEditingRow())
        return true;
    switch (MessageDlg(PRS::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel)) {
    case mrYes:
        SaveAndCommit();
        return true;
    case mrNo:
        RollBackAndReopen();
        return true;
    default:
        return false;
    }
}

void TfrmNewUser::cboLoginNameChange()
{
    cbxLevel->setEnabled(SelectedLogin() != QLatin1String(SupervisorName));
    // Copied now, because saving refills the list and changes what is selected.
    const QString chosen = SelectedLogin();
    if (IsEditingRow()) {
        bool goOn = false;
        // If saving fails, the box goes back to the name of the edited row; otherwise it would
        // name one user while the fields show another.
        try {
            goOn = AskSaveChanges();
        } catch (...) {
            FFilling = true;
            cboLoginName->setCurrentIndex(FIndexBeforeEdit);
            FFilling = false;
            throw;
        }
        if (!goOn) {
            FFilling = true;
            cboLoginName->setCurrentIndex(FIndexBeforeEdit);
            FFilling = false;
            return;
        }
        // Saving or discarding filled the names again; choose the one the clerk picked.
        FFilling = true;
        cboLoginName->setCurrentIndex(cboLoginName->findText(chosen));
        FFilling = false;
    }
    OpenUser(chosen);
}

// Prepares an empty row in memory for a new user. Nothing is inserted into USERS until SaveUser
// runs, either from Save or from the first grant.
void TfrmNewUser::btnNewClick()
{
    CheckCanChangeUsers();
    if (IsEditingRow() && !AskSaveChanges())
        return;
    FFilling = true;
    // The box must be editable before setEditText(), which has no effect on a fixed list.
    cboLoginName->setEditable(true);
    cboLoginName->setCurrentIndex(-1);
    cboLoginName->setEditText(QString());
    editFullName->clear();
    editPassword->clear();
    editConfirmation->clear();
    cbxLevel->setCurrentIndex(ulUser);
    cbxLevel->setEnabled(true);
    FFilling = false;
    FRow = TUserRow();
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("Select UserID from GET_USERID"));
    q.ExecQuery();
    // The id is fetched now and not on saving, because grants made for the new user are stored
    // under it.
    FRow.UserID = q.Fields(0).AsInteger();
    q.Close();
    FRow.UserLevel = cbxLevel->currentIndex();
    for (const QString& column : UserEditorRightColumns())
        FRow.Rights.insert(column, 0);
    // A new user has no entry in the list, so cancelling a switch returns to no selection.
    FIndexBeforeEdit = -1;
    FState = TRowState::Insert;
    // FState is set to Insert first, so ShowRow clears the ticks but leaves the name, password and
    // level fields as prepared above.
    ShowRow();
    ReopenGrantLists();
    cboLoginName->setFocus(Qt::OtherFocusReason);
}

// Checks the edited row and writes it, with its audit entries, inside the open transaction. It
// does not commit: SaveAndCommit does that, while SaveInsertedRowFirst leaves the row pending. A
// refused value throws before the USERS row is written and FState is kept, so the user can correct
// it.
void TfrmNewUser::SaveUser()
{
    CheckCanChangeUsers();
    // Still set when Save was reached without the focus handler having run, for example through a
    // shortcut key. The password is hashed now, or it would be left out of the update.
    if (FPasswordTyped)
        editPasswordExit();
    if (editPassword->text().isEmpty()) {
        editPassword->setFocus(Qt::OtherFocusReason);
        throw Exception(ShellText::MSG_NEWPASSWORDEMPTY.Text());
    }
    // A password is never saved unconfirmed.
    if (FRow.PasswordChanged && editConfirmation->text() != editPassword->text()) {
        editPassword->clear();
        editConfirmation->clear();
        FRow.NewPassword.clear();
        editPassword->setFocus(Qt::OtherFocusReason);
        throw Exception(ShellText::MSG_PASSWORDCONFIRMERROR.Text());
    }
    // Kept in a variable because FState is set to Browse at the end, and the choices below depend
    // on how the save began.
    const bool inserting = FState == TRowState::Insert;
    if (inserting) {
        // The name is stored trimmed and in upper case, so " bob " becomes BOB. The query compares
        // in upper case too and skips deleted users, which means that the name of a deleted user
        // can be used again. An empty name is refused with the same message.
        FNameToSave = cboLoginName->currentText().trimmed().toUpper();
        TIBSQL& q = Sql();
        q.SetSQLText(QStringLiteral("select count(*) from USERS where userlevel>-1 and upper(UserName)=:UserName"));
        q.ParamByName(QStringLiteral("UserName")).SetAsString(FNameToSave);
        q.ExecQuery();
        const int count = q.Fields(0).AsInteger();
        q.Close();
        if (FNameToSave.isEmpty() || count > 0) {
            cboLoginName->setFocus(Qt::OtherFocusReason);
            throw Exception(Format(ShellText::MSG_ALREADYEXIST.Text(), {PRS::STR_USERNAME.Text()}));
        }
    }
    // The administrator row keeps its level whatever reached the row.
    if (FRow.UserName.toUpper() == QLatin1String(SupervisorName) && !inserting)
        FRow.UserLevel = ulAdmin;
    // Stored as real values, so an administrator's row holds 1 in each right column whatever was
    // ticked before.
    if (FRow.UserLevel == ulAdmin)
        for (const QString& column : UserEditorRightColumns())
            FRow.Rights.insert(column, 1);

    // The statement and its parameters are built from one list, with each parameter named after
    // its column. Columns A and B give "(USERID, A, B) values (:USERID, :A, :B)" for an insert and
    // "A = :A, B = :B" for an update.
    QStringList columns{QStringLiteral("USERNAME"), QStringLiteral("USERLEVEL"), QStringLiteral("FULLNAME")};
    // The stored password is written only when it was changed here: a password changed at
    // another workstation meanwhile is not put back.
    if (inserting || FRow.PasswordChanged)
        columns << QStringLiteral("USERPASSWORD");
    columns << UserEditorRightColumns();
    QString sql;
    if (inserting) {
        QStringList params;
        for (const QString& c : columns)
            params << QLatin1Char(':') + c;
        sql = QStringLiteral("insert into USERS (USERID, %1) values (:USERID, %2)")
                  .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral(" = :") + c;
        sql = QStringLiteral("update USERS set %1 where USERID = :USERID").arg(sets.join(QStringLiteral(", ")));
    }
    // What the row held before, for the audit trail.
    int oldLevel = FRow.UserLevel;
    bool rightsChanged = false;
    if (!inserting) {
        // This is the same statement object that q uses below, so the old values have to be read
        // and the query closed before the update is prepared.
        TIBSQL& before = Sql();
        before.SetSQLText(QStringLiteral("select * from USERS where USERID = :USERID"));
        before.ParamByName(QStringLiteral("USERID")).SetAsInteger(FRow.UserID);
        before.ExecQuery();
        if (!before.Eof()) {
            oldLevel = before.FieldByName(QStringLiteral("USERLEVEL")).AsInteger();
            // Rights are compared as granted or not granted, so null and 0 count as equal. As
            // administrators were given all rights above, raising a user who lacked one is
            // recorded as both a level and a rights change.
            for (const QString& column : UserEditorRightColumns())
                if ((before.FieldByName(column).AsInteger() == 1) != (FRow.Rights.value(column) == 1)) {
                    rightsChanged = true;
                    break;
                }
        }
        before.Close();
    }
    const bool passwordChanged = FRow.PasswordChanged;
    TIBSQL& q = Sql();
    q.SetSQLText(sql);
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(FRow.UserID);
    const QString name = inserting ? FNameToSave : FRow.UserName;
    q.ParamByName(QStringLiteral("USERNAME")).SetAsString(name);
    q.ParamByName(QStringLiteral("USERLEVEL")).SetAsInteger(FRow.UserLevel);
    if (FRow.FullName.isEmpty())
        q.ParamByName(QStringLiteral("FULLNAME")).Clear();
    else
        q.ParamByName(QStringLiteral("FULLNAME")).SetAsString(FRow.FullName);
    // The parameter is present only if the password column was added above, so it is looked up and
    // may be missing.
    if (TIBSQLParam* password = q.FindParam(QStringLiteral("USERPASSWORD")))
        password->SetAsString(FRow.NewPassword);
    for (const QString& column : UserEditorRightColumns())
        q.ParamByName(column).SetAsInteger(FRow.Rights.value(column));
    try {
        q.ExecQuery();
    } catch (const EIBError& e) {
        q.Close();
        if (IsRowHeldError(e))
            throw Exception(FormatEditedByOtherMsg(PRS::STR_USERNAME.Text(), name));
        throw;
    }
    q.Close();
    // The trail records who made the user or changed its level, rights or password (in the
    // editor's transaction: a save rolled back takes its rows along).
    const int actor = GetCurrentUserID();
    if (inserting)
        WriteUserAccountAudit(q, actor, QStringLiteral("NEW"), name);
    else {
        if (oldLevel != FRow.UserLevel)
            WriteUserAccountAudit(q, actor, QStringLiteral("LVL"), name);
        if (rightsChanged)
            WriteUserAccountAudit(q, actor, QStringLiteral("RGT"), name);
        if (passwordChanged)
            WriteUserAccountAudit(q, actor, QStringLiteral("PWD"), name);
    }
    // FRow is brought up to date only after the update and the audit rows have succeeded, so a
    // failure before this point leaves the edit open.
    FRow.UserName = name;
    FRow.PasswordChanged = false;
    FRow.NewPassword.clear();
    FState = TRowState::Browse;
}

void TfrmNewUser::RestartTransaction()
{
    if (!FTransUsers->InTransaction())
        FTransUsers->StartTransaction();
}

// Saves the row, commits it together with pending grants, then shows the user in
// FInfo.LastUserName, who need not be the one just saved.
void TfrmNewUser::SaveAndCommit()
{
    // Outside the try block on purpose of effect: a refused name or password leaves what was typed
    // on the screen, while a failure from the commit onwards discards the transaction and reloads.
    SaveUser();
    try {
        FTransUsers->Commit();
        // A plain commit ends the transaction, and the queries below need a running one.
        FTransUsers->StartTransaction();
        FReportsChanged = false;
        FMemTransChanged = false;
        OpenUser(FInfo.LastUserName);
        FillLoginNames(true);
    } catch (...) {
        RollBackAndReopen();
        FillLoginNames(false);
        throw;
    }
}

// Drops all uncommitted work, grants included, and starts a fresh transaction before reading. The
// rollback comes first, or the reload would still see the discarded writes.
void TfrmNewUser::RollBackAndReopen()
{
    if (FTransUsers->InTransaction())
        FTransUsers->Rollback();
    FTransUsers->StartTransaction();
    FReportsChanged = false;
    FMemTransChanged = false;
    OpenUser(QString());
}

// Saves an edited row if there is one, and otherwise commits only the grants. SaveAndCommit clears
// both change flags, so the second step runs when reports or transactions were changed without an
// edited row.
void TfrmNewUser::btnFinishClick()
{
    if (IsEditingRow())
        SaveAndCommit();
    if ((FReportsChanged || FMemTransChanged) && FTransUsers->InTransaction())
        FTransUsers->CommitRetaining();
    FReportsChanged = false;
    FMemTransChanged = false;
    // The message goes out only when the selected name is FInfo.LastUserName, so that changed
    // rights show in the menus without a new login. It is posted, not sent, and does not hold up
    // this handler.
    if (SelectedLogin() == FInfo.LastUserName && FNotifyWindow)
        PostMessage(FNotifyWindow, WM_NV_APPLYUSERRIGHTS);
}

// Undoes everything since the last commit, including grants given to other users visited
// meanwhile. The rollback must come before Close(), because FormClose commits a transaction that
// is still open.
void TfrmNewUser::btnCancelClick()
{
    if (FTransUsers->InTransaction())
        FTransUsers->Rollback();
    FState = TRowState::Inactive;
    Close();
}

// Marks a user as deleted instead of removing the row, so that audit and history rows keep a user
// to refer to. The deletion is committed at once, and grants still pending in the transaction are
// committed with it.
void TfrmNewUser::btnDeleteClick()
{
    CheckCanChangeUsers();
    const QString name = SelectedLogin();
    // A new user that was not saved has no row to delete.
    if (FState == TRowState::Inactive || FState == TRowState::Insert)
        return;
    if (MessageDlg(Format(ShellText::MSG_DELETECONFIRM.Text(), {name}), TMsgDlgType::mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    if (name.toUpper() == QLatin1String(SupervisorName))
        throw Exception(Format(PRS::MSG_CANNOT_DELETE.Text(), {ShellText::STR_SUPERVISORLEVEL.Text()}));
    // The ledger keeps no user: the user's postings and documents are found through the audit
    // trail (its ledger rows and its document rows) and the transaction history it stamps.
    TIBSQL& q = Sql();
    // RDB$DATABASE has exactly one row, so the query gives one row if either table mentions the
    // user and none otherwise. Audit rows whose SOURCE is US do not count as history.
    q.SetSQLText(QStringLiteral("select first 1 1 from RDB$DATABASE where exists (select 1 from AUDIT where USERID = :USERID "
                                "and SOURCE <> 'US') or exists (select 1 from TRANSHISTORY where USERID = :USERID)"));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(FRow.UserID);
    q.ExecQuery();
    const bool hasHistory = !q.Eof();
    q.Close();
    if (hasHistory &&
        MessageDlg(ShellText::MSG_USERHASTRANSACTION.Text(), TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return;
    try {
        TIBSQL& d = Sql();
        // Level -1 is what the "userlevel>-1" conditions in this window filter out, so the user
        // disappears from the list and can no longer be opened here.
        d.SetSQLText(QStringLiteral("update users set userlevel=-1, UserPassword='-1' where UserID=%1").arg(FRow.UserID));
        d.ExecQuery();
        d.Close();
        WriteUserAccountAudit(d, GetCurrentUserID(), QStringLiteral("DEL"), name);
        FTransUsers->Commit();
    } catch (const EIBError& e) {
        // The statement is closed and a new transaction started before the names are filled again,
        // since FillLoginNames runs a query.
        FSqlUsers->Close();
        FTransUsers->Rollback();
        FTransUsers->StartTransaction();
        FillLoginNames(true);
        if (IsRowHeldError(e))
            throw Exception(FormatEditedByOtherMsg(PRS::STR_USERNAME.Text(), name));
        throw;
    }
    FTransUsers->StartTransaction();
    FState = TRowState::Inactive;
    // The deleted name is gone from the list, so the first remaining user is opened.
    FillLoginNames(false);
}

// ------------------------------------------------------------------ copy and grants

void TfrmNewUser::btnCopyClick()
{
    CheckCanChangeUsers();
    if (FState == TRowState::Inactive)
        return;
    // A negative result means that no user was chosen.
    const int sourceID = ChooseUserToCopyFrom(this, Sql(), FRow.UserID);
    if (sourceID >= 0)
        CopyPrivileges(sourceID);
}

// Writes a new user's row before grants are stored for it, as they are saved under its id. The row
// stays uncommitted, so Cancel still removes the new user together with the grants. Does nothing
// for a user that already exists.
void TfrmNewUser::SaveInsertedRowFirst()
{
    if (FState != TRowState::Insert)
        return;
    SaveUser();
    // The new name is found although it is not committed, because the query runs in the same
    // transaction. This also makes the name box a fixed list again.
    FillLoginNames(true);
    // SaveUser left the row in Browse. Editing starts again so that leaving the user still asks
    // whether to save.
    EnsureEditing();
}

// Makes the rights and grants of one user equal to those of another; the level, name and password
// are not copied. Rights go to FRow and wait for saving, while grants are written at once. The two
// ids must differ, since the target's grants are deleted before the source's are read.
void TfrmNewUser::CopyPrivileges(int sourceUserID)
{
    CheckCanChangeUsers();
    // The rights are collected first because the steps below use the same statement. If the source
    // user is not found, the method returns before anything has changed.
    QHash<QString, int> source;
    {
        TIBSQL& q = Sql();
        q.SetSQLText(QStringLiteral("Select * from Users where UserID=%1").arg(sourceUserID));
        q.ExecQuery();
        if (q.Eof()) {
            q.Close();
            return;
        }
        for (const QString& column : UserEditorRightColumns()) {
            const TIBSQLField& f = q.FieldByName(column);
            source.insert(column, f.IsNull() ? 0 : f.AsInteger());
        }
        q.Close();
    }
    EnsureEditing();
    // Set before SaveInsertedRowFirst, so that a new user is inserted with the copied rights
    // already in place.
    FRow.Rights = source;
    ShowRow();
    SaveInsertedRowFirst();
    const QString user = QString::number(FRow.UserID);
    const QString from = QString::number(sourceUserID);
    // Deleting first makes the result an exact copy and not a mixture, and avoids inserting a
    // grant twice. Copying user 3 to user 7 removes the rows of 7, then inserts 7 with each
    // MEMORIZEID that 3 has.
    RunGrant(false, QStringLiteral("delete from USERS_MEMTRANS where UserID=") + user);
    RunGrant(false, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) select %1, MEMORIZEID "
                                   "from USERS_MEMTRANS where UserID=%2").arg(user, from));
    RunGrant(true, QStringLiteral("Delete from USERS_MEMREPORTS where UserID=") + user);
    RunGrant(true, QStringLiteral("insert into USERS_MEMREPORTS (USERID, REPORTID) select %1, REPORTID "
                                  "from USERS_MEMREPORTS where UserID=%2").arg(user, from));
    ReopenGrantLists();
    ShowRow();
}

// Runs one grant statement and notes which kind changed, so that btnFinishClick knows there is
// something to commit even if no row was edited.
void TfrmNewUser::RunGrant(bool reports, const QString& sql)
{
    (reports ? FReportsChanged : FMemTransChanged) = true;
    TIBSQL& q = Sql();
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

namespace {
// Gives the id stored by ReopenGrantLists, or -1 without a current row; callers treat a negative
// id as nothing to do.
int SelectedID(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}
} // namespace

// The pattern of the single grant and revoke handlers: check the administrator, make sure a new
// user has a row, run the statement and read the lists again. The selection is read before the
// refill, which clears it.
void TfrmNewUser::btnGrantClick(int reportType)
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    const int reportID = SelectedID(FAvailableRpt[reportType]);
    if (reportID < 0 || FState == TRowState::Inactive)
        return;
    RunGrant(true, QStringLiteral("insert into USERS_MEMREPORTS (USERID, REPORTID) values (%1, %2)")
                       .arg(FRow.UserID)
                       .arg(reportID));
    ReopenGrantLists();
}

void TfrmNewUser::btnRevokeClick(int reportType)
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    const int reportID = SelectedID(FAllowedRpt[reportType]);
    if (reportID < 0 || FState == TRowState::Inactive)
        return;
    RunGrant(true, QStringLiteral("delete from USERS_MEMREPORTS where UserID=%1 and ReportID=%2")
                       .arg(FRow.UserID)
                       .arg(reportID));
    ReopenGrantLists();
}

void TfrmNewUser::btnGrantAllClick(int reportType)
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    if (FState == TRowState::Inactive)
        return;
    // The inner query skips reports already granted, so no pair is inserted twice. The placeholder
    // %1 stands in two places, and a single arg() fills both.
    RunGrant(true, QStringLiteral("insert into USERS_MEMREPORTS (USERID, REPORTID) select %1, M.REPORTID from "
                                  "MEMREPORTS M where M.REPORTTYPE=%2 and not exists (select 1 from USERS_MEMREPORTS U "
                                  "where U.USERID=%1 and U.REPORTID=M.REPORTID)")
                       .arg(FRow.UserID)
                       .arg(reportType));
    ReopenGrantLists();
}

void TfrmNewUser::btnRevokeAllClick(int reportType)
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    if (FState == TRowState::Inactive)
        return;
    // The grant table holds no report type, so it is looked up in MEMREPORTS; grants of the other
    // report tab are left alone.
    RunGrant(true, QStringLiteral("delete from USERS_MEMREPORTS U where U.USERID=%1 and exists (select 1 from "
                                  "MEMREPORTS M where M.REPORTID=U.REPORTID and M.REPORTTYPE=%2)")
                       .arg(FRow.UserID)
                       .arg(reportType));
    ReopenGrantLists();
}

void TfrmNewUser::btnGrantMemTransClick()
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    const int id = SelectedID(lstAvailableMemTrans);
    if (id < 0 || FState == TRowState::Inactive)
        return;
    RunGrant(false, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) values (%1, %2)")
                        .arg(FRow.UserID)
                        .arg(id));
    ReopenGrantLists();
}

void TfrmNewUser::btnRevokeMemTransClick()
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    const int id = SelectedID(lstAllowedMemTrans);
    if (id < 0 || FState == TRowState::Inactive)
        return;
    RunGrant(false, QStringLiteral("delete from USERS_MEMTRANS where UserID=%1 and MemorizeID=%2")
                        .arg(FRow.UserID)
                        .arg(id));
    ReopenGrantLists();
}

void TfrmNewUser::btnGrantAllMemTransClick()
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    if (FState == TRowState::Inactive)
        return;
    // Transactions have one tab and no type, so all those not yet granted are added.
    RunGrant(false, QStringLiteral("insert into USERS_MEMTRANS (USERID, MEMORIZEID) select %1, M.ID from "
                                   "MEMORIZEDETAIL M where not exists (select 1 from USERS_MEMTRANS U where "
                                   "U.USERID=%1 and U.MEMORIZEID=M.ID)")
                        .arg(FRow.UserID));
    ReopenGrantLists();
}

void TfrmNewUser::btnRevokeAllMemTransClick()
{
    CheckCanChangeUsers();
    SaveInsertedRowFirst();
    if (FState == TRowState::Inactive)
        return;
    // Needs no further condition, because all transaction grants of the user are shown in the one
    // list.
    RunGrant(false, QStringLiteral("delete from USERS_MEMTRANS where UserID=%1").arg(FRow.UserID));
    ReopenGrantLists();
}

// ------------------------------------------------------------------ leaving

void TfrmNewUser::FormCloseQuery(QObject* sender, bool& canClose)
{
    SetPageName(QString());
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmNewUser::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // What is already written (saved rows, grants, deletions) stays; a row still being edited
    // is not saved.
    if (FTransUsers && FTransUsers->InTransaction()) {
        FSqlUsers->Close();
        FTransUsers->Commit();
    }
    // Freeing the window clears the pointer held by OpenEditor, so the next call builds a new
    // editor with fresh data.
    action = caFree;
}

// Makes Enter move to the next control. The base class sees the key first, and if it changes the
// key to something else nothing more is done here.
void TfrmNewUser::FormKeyPress(QObject* sender, QChar& keyChar)
{
    TAnchestorForm::FormKeyPress(sender, keyChar);
    if (keyChar != QChar(u'\r'))
        return;
    const QWidget* focus = QApplication::focusWidget();
    // On a button or in a list Enter has a meaning of its own and is left to the control; the same
    // holds for a combo box whose list is open.
    if (qobject_cast<const QPushButton*>(focus) || qobject_cast<const QAbstractItemView*>(focus))
        return;
    if (const auto* combo = qobject_cast<const QComboBox*>(focus); combo && combo->view()->isVisible())
        return;
    SelectNextControl(this, true);
    // Clearing the character marks the key as used, so the field does not handle it as well.
    keyChar = QChar();
}

// ------------------------------------------------------------------ entries

TfrmNewUser* ShowUserEditor(TIBDatabase* database, const TDBInfo& info, HWND notifyWindow)
{
    if (!CheckMenuAccessRight(GetCurrentUserLevel() == ulAdmin))
        return nullptr;
    QPointer<TfrmNewUser>& editor = OpenEditor();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A local object restores the cursor on each way out, including an exception while the window
    // is being built.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (!editor) {
        auto* form = new TfrmNewUser(GetMainWindow(), database, info, notifyWindow);
        try {
            form->AfterConstruction();
        } catch (...) {
            delete form;
            throw;
        }
        // Stored only after AfterConstruction has succeeded, so a window that failed to open is
        // deleted and not found by a later call.
        editor = form;
    }
    ShowPageForm(editor);
    return editor;
}

void RegisterUserEditorPageForm()
{
    // Lets the page mechanism open the editor by its class name. It goes through ShowUserEditor,
    // so the access check and the single window apply on this way too, and the result may be null.
    RegisterPageForm(QStringLiteral("TfrmNewUser"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return ShowUserEditor(GetIBDatabase(), GetDBInfo(), WindowHandleOf(GetMainWindow()));
    });
}
