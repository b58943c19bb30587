/*
 * Builds and runs the window in which a clerk edits company-wide and personal settings, with its
 * controls created in code and found again by object name. FormCreate opens the TdmPreference
 * module, hooks its callbacks and builds the pages; the first FormShow loads the values, and OK
 * runs SaveAll while Cancel rolls the work back. Default accounts are kept by slot number, where a
 * box and a list share one account that the module holds as last accepted. What was shown at load
 * is remembered, so a save or a change notice can tell the clerk's edits from another user's.
 * FFilling marks changes made by code, which the handlers that test it then ignore.
 */
#include "core/UserPrivilage.h"
#include "setup/PreferenceForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "core/UtilityDefAccount.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "setup/NewAccountCombo.h"
#include "setup/PreferenceDM.h"
#include "core/UtilitySettings.h"
#include "core/PostAudit.h"
#include "ui/SkinSettings.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace PreferenceFormText {
constinit TResString AUDIT_ON_WARNING{"PREFFORM_AUDIT_ON_WARNING",
                                      "Audit trail will degrade the overall performance\rand will increase the database file size"};
constinit TResString AUDIT_OFF_WARNING{"PREFFORM_AUDIT_OFF_WARNING",
                                       "You are going to turn off the audit trail feature.\rIf you turn it off, KESTROVA will "
                                       "not be able to track\rany changes made"};
// Format fills the %s places in the order of its arguments, so a translated text needs the same
// number of them. Here the one argument is the name of the missing entry.
constinit TResString JOB_COST_MISSING{"PREFFORM_JOB_COST_MISSING", "%s has not been entered"};
constinit TResString SAVE_LOCKED{"PREFFORM_SAVE_LOCKED", "Can not saved, it is being saved/Edited by another user."};
constinit TResString CURRENCY_LOCKED{"PREFFORM_CURRENCY_LOCKED",
                                     "Can not edit %s Default Account, it is being edited by another user."};
constinit TResString TAX_BELOW_ZERO{"PREFFORM_TAX_BELOW_ZERO", "%s cannot be less than zero"};
// Takes two texts: with "Rounded (Lower)" chosen and 0 typed, CheckTaxationNumber makes it
// "Rounded (Lower) must be greater than 0".
constinit TResString TAX_MUST_BE_GREATER{"PREFFORM_TAX_MUST_BE_GREATER", "%s must be greater than %s"};
constinit TResString TAX_MUST_BE_LESS{"PREFFORM_TAX_MUST_BE_LESS", "%s must be less than %s"};
constinit TResString SELECT_SKIN{"PREFFORM_SELECT_SKIN", "Please select a skin"};
constinit TResString SKIN_NOT_FOUND{"PREFFORM_SKIN_NOT_FOUND", "Skin %s not found"};
constinit TResString CANNOT_ASSIGN{"PREFFORM_CANNOT_ASSIGN", "Can not assign %s for currency: %s"};
constinit TResString NOT_INTEGER{"PREFFORM_NOT_INTEGER", "Value must be an integer"};
constinit TResString CHOOSE_DATE_FORMAT{"PREFFORM_CHOOSE_DATE_FORMAT", "Please choose a date format"};
constinit TResString ALL_SALES_INVOICES{"PREFFORM_ALL_SALES_INVOICES", "All Sales Invoices"};
constinit TResString ALL_PURCHASE_INVOICES{"PREFFORM_ALL_PURCHASE_INVOICES", "All Purchase invoices"};
constinit TResString OUTSTANDING_INVOICES{"PREFFORM_OUTSTANDING_INVOICES", "Outstanding Invoices"};
constinit TResString REUPDATE_BY_BILL{"PREFFORM_REUPDATE_BY_BILL", "Reupdate by bill"};
constinit TResString NO_REUPDATE_BY_BILL{"PREFFORM_NO_REUPDATE_BY_BILL", "Do not reupdate by bill"};
constinit TResString REUPDATE_IF_SAME_PERIOD{"PREFFORM_REUPDATE_IF_SAME_PERIOD",
                                             "Set to reupdate by bill if first bill date is on period as receive date"};
constinit TResString DECIMAL_PLACES{"PREFFORM_DECIMAL_PLACES", "Decimal Places"};
constinit TResString ROUNDED_LOWER{"PREFFORM_ROUNDED_LOWER", "Rounded (Lower)"};
constinit TResString ROUNDED_UPPER{"PREFFORM_ROUNDED_UPPER", "Rounded (Upper)"};
constinit TResString WAREHOUSE_QTY_NEGATIVE{"PREFFORM_WAREHOUSE_QTY_NEGATIVE", "Warehouse qty can < 0"};
constinit TResString QTY_NEGATIVE{"PREFFORM_QTY_NEGATIVE", "Quantity can < 0"};
// The costing methods as the list names them; the company keeps their codes.
constinit TResString COSTING_AVERAGE{"PREFFORM_COSTING_AVERAGE", "AVERAGE"};
// Both costing texts may be translated, so they are for display; the code compares the fixed
// AVERAGE and FIFO that the combo entries carry as data.
constinit TResString COSTING_FIFO{"PREFFORM_COSTING_FIFO", "FIFO"};

// The message tables translate these texts.
const TResStringGroup PreferenceFormTexts{&AUDIT_ON_WARNING, &AUDIT_OFF_WARNING, &JOB_COST_MISSING,
    &SAVE_LOCKED, &CURRENCY_LOCKED, &TAX_BELOW_ZERO, &TAX_MUST_BE_GREATER, &TAX_MUST_BE_LESS, &SELECT_SKIN,
    &SKIN_NOT_FOUND, &CANNOT_ASSIGN, &NOT_INTEGER, &CHOOSE_DATE_FORMAT,
    &ALL_SALES_INVOICES, &ALL_PURCHASE_INVOICES, &OUTSTANDING_INVOICES, &REUPDATE_BY_BILL, &NO_REUPDATE_BY_BILL,
    &REUPDATE_IF_SAME_PERIOD, &DECIMAL_PLACES, &ROUNDED_LOWER, &ROUNDED_UPPER, &WAREHOUSE_QTY_NEGATIVE, &QTY_NEGATIVE,
    &COSTING_AVERAGE, &COSTING_FIFO};
} // namespace PreferenceFormText

namespace PreferenceFormDetail {

// The pages in the order of the list, with the list caption.
struct TPageDef { const char* name; const char* caption; };
// The position in this table is also the tab index and the number stored in each list item.
// BuildPageList tests positions 4, 9, 11, 13 and 14, and SelectPage tests 2 and 13, so inserting
// or moving a page means changing those numbers too. The captions serve as keys as well:
// SelectPage is called with "Reminder", "Taxation" and "Font Setting".
const TPageDef Pages[] = {
    {"tsCompany", "Company"},          {"tsFeature", "Feature"},          {"tsCurrency", "Currency Default Accnt."},
    {"tsItem", "Item Default Accnt"},  {"tsProduction", "Production Def. Accnt."}, {"tsPrinter", "Templates Setting"},
    {"tsReminder", "Reminder"},        {"tsSales", "Sales"},              {"tsPurchase", "Purchases"},
    {"tbCostCenter", "Cost & Profit Center"}, {"tblJobCost", "Job Costing"}, {"tsFont", "Font Setting"},
    {"tabTaxation", "Taxation"},       {"TabMisc", "Miscellaneous"},      {"tbSkin", "Skin Option"}};

// Each entry holds the pattern for positive numbers, a semicolon and the one for negative numbers:
// the first seven put negatives in brackets, the last seven use a minus sign. The chosen text
// itself is stored, not its position. Position 3, "#,##0.####;(#,##0.####)", is what LoadControls
// falls back to for a stored format not found here.
const char* const NumericFormats[] = {
    "#,##0;(#,##0)",       "#,##0.#;(#,##0.#)",       "#,##0.##;(#,##0.##)",   "#,##0.####;(#,##0.####)",
    "#,##0.0;(#,##0.0)",   "#,##0.00;(#,##0.00)",     "#,##0.0000;(#,##0.0000)", "#,##0;-#,##0",
    "#,##0.#;-#,##0.#",    "#,##0.##;-#,##0.##",      "#,##0.####;-#,##0.####", "#,##0.0;-#,##0.0",
    "#,##0.00;-#,##0.00",  "#,##0.0000;-#,##0.0000"};
// SaveAll reads meaning from the position: 1 and 3 begin with the month, 0 and 2 with the day. A
// new format has to be reflected in that test at the end of SaveAll.
const char* const DateFormats[] = {"dd/mm/yyyy", "mm/dd/yyyy", "dd mmm yy", "mmm dd yy"};

// CurrencyChosen and SaveAll ask this to decide whether to replace the database's error with a
// text that tells the clerk another user holds the row.
bool IsLockConflict(const std::exception& e)
{
    // A row another user has changed and not committed fails a "nowait" update with Firebird's
    // update conflict (under "deadlock"), not only with a lock conflict: both mean the same here.
    return IsRowHeldError(e);
}

} // namespace PreferenceFormDetail

using namespace PreferenceFormDetail;

namespace PreferenceReminderPage {

// One line of the Reminder page. The pointers to members let BuildPages, LoadControls and SaveAll
// run the same loop over the table, so a new reminder needs one row here and no further code in
// those three.
struct TReminderRow {
    const char* caption;
    const char* check;
    const char* days;      // nullptr: no day count
    // Applied to UserPreference.Reminder.Preferences, both to read the tick at load and to write
    // it at save.
    bool TPrefrencesReminder::*flag;
    // Read and written just for rows with a days box, so a row that names a box in days must give
    // a count here too.
    int TPrefrencesReminder::*count;
};

// The rows appear in this order, 24 pixels apart from y = 60: the first at 60, the second at 84,
// the fourteenth at 372. The check and days names are the object names by which the controls are
// looked up again.
const TReminderRow ReminderRows[] = {
    {"Item to Reorder", "cbxItemReorder", nullptr, &TPrefrencesReminder::ShowItemReorder, nullptr},
    {"Receivable due", "cbxReceivableDue", "editARDueDay", &TPrefrencesReminder::ShowRecvDue,
     &TPrefrencesReminder::ShowRecvAfterDays},
    {"Payable due", "cbxPayableDue", "editAPDueDay", &TPrefrencesReminder::ShowPayDue, &TPrefrencesReminder::ShowPayBeforeDays},
    {"Payable Discount Due", "cbxAPDiscount", "editAPDiscDueDay", &TPrefrencesReminder::ShowAPDisc,
     &TPrefrencesReminder::ShowAPDiscBeforeDays},
    {"Receivable Discount Due", "cbxARDiscount", "editARDiscDueDay", &TPrefrencesReminder::ShowARDisc,
     &TPrefrencesReminder::ShowARDiscBeforeDays},
    {"Unreconciled Receivable Receipt", "cbxARCheq", "edtARCheq", &TPrefrencesReminder::ShowARPayment,
     &TPrefrencesReminder::ShowARPmtBeforeDays},
    {"Unreconciled Payable Payment", "cbxAPPmt", "edtAPPmt", &TPrefrencesReminder::ShowAPCheque,
     &TPrefrencesReminder::ShowAPCheqBeforeDays},
    {"Expired Serial Number", "cbxExpiredSN", "editExpiredSNBefore", &TPrefrencesReminder::ShowExpiredSN,
     &TPrefrencesReminder::ShowExpiredSNBeforeDays},
    {"Recurring", "cbxRecurring", nullptr, &TPrefrencesReminder::ShowRecurring, nullptr},
    {"Journal Voucher", "cbxRecurringJV", "edtRecurringJV", &TPrefrencesReminder::ShowRecurringJV,
     &TPrefrencesReminder::ShowRecurringJVDays},
    {"Payment", "cbxRecurringOP", "edtRecurringOP", &TPrefrencesReminder::ShowRecurringOP,
     &TPrefrencesReminder::ShowRecurringOPDays},
    {"Deposit", "cbxRecurringOD", "edtRecurringOD", &TPrefrencesReminder::ShowRecurringOD,
     &TPrefrencesReminder::ShowRecurringODDays},
    {"Sales Invoice", "cbxRecurringSI", "edtRecurringSI", &TPrefrencesReminder::ShowRecurringSI,
     &TPrefrencesReminder::ShowRecurringSIDays},
    {"Purchase Invoice", "cbxRecurringPI", "edtRecurringPI", &TPrefrencesReminder::ShowRecurringPI,
     &TPrefrencesReminder::ShowRecurringPIDays},
};

// A day count as typed: a whole number not below zero.
int DayCount(const QString& text)
{
    // " 7 " gives 7; an empty box, "2.5" or "abc" is refused as no integer, and "-1" is refused by
    // the second test. SaveAll uses the same check for the three paper lengths.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(PreferenceFormText::NOT_INTEGER.Text());
    if (value < 0)
        throw Exception(Format(ProjectResourceString::STR_SAMEORGREATER.Text(), {ReportConst::STR_VALUE.Text(), ProjectResourceString::STR_ZERO.Text()}));
    return value;
}

} // namespace PreferenceReminderPage


// One look shared by every preference window of the program. It holds the functions through which
// a window changes the main window's skin and colour, and whoever owns the main window fills them
// in.
TfrmPreference::TMainWindowLook& TfrmPreference::MainWindowLook()
{
    static TMainWindowLook look;
    return look;
}

// Sets up just the window itself and its replaceable functions. The module and the controls do not
// exist until FormCreate, so methods that use FModule or look up a control must not be called
// before then.
TfrmPreference::TfrmPreference(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmPreference"));
    SetCaption(QStringLiteral("Preference"));
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(720, 500);
    // Skins are looked for in a folder next to the program, whatever the current directory is.
    SkinFolder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Skins"));
    // The shared look is consulted at the moment of the call, so a function installed after this
    // window was made still takes effect. An empty function means that nothing happens, which lets
    // the window work without a main window behind it.
    SetMainSkinActive = [](bool active) {
        if (const auto& set = MainWindowLook().SetSkinActive)
            set(active);
    };
    ApplyMainSkin = [](const QString& skinFile) {
        if (const auto& apply = MainWindowLook().ApplySkin)
            apply(skinFile);
    };
    RefreshMainColor = [](TColor color) {
        if (const auto& refresh = MainWindowLook().RefreshColor)
            refresh(color);
    };
    // Returns false and leaves the colour as it was when the dialog is cancelled, so
    // btnChangeColorClick can stop without touching FChosenColor.
    AskColor = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(color), this);
        if (!chosen.isValid())
            return false;
        color = QColorToColor(chosen);
        return true;
    };
}

TfrmPreference::~TfrmPreference() = default;

// The caption is put 3 pixels lower than the given y so that its text lines up with a 22-pixel box
// placed at the same y.
QLabel* TfrmPreference::PlaceCaption(QWidget* parent, const char* name, const char* caption, int x, int y, int width)
{
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y + 3, width, 17);
    return l;
}

// The heading of a group of settings, in bold.
QLabel* TfrmPreference::PlaceHeading(QWidget* parent, const char* name, const char* caption, int x, int y)
{
    // The 3 pixels taken off here cancel those PlaceCaption adds, so a heading stands exactly at
    // the y it is given.
    QLabel* l = PlaceCaption(parent, name, caption, x, y - 3, 500);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

// Finds a page by its object name from the Pages table, and returns null for another name.
// PageControl1 has to exist first, which is why BuildPages creates it before anything else asks
// for a page.
QWidget* TfrmPreference::Page(const char* name) const
{
    return PageControl1->findChild<QWidget*>(QLatin1String(name));
}

// Searches the whole window, whatever page the box is on, and returns null for an unknown name.
// Callers use the result directly, so a name passed here has to match one given in BuildPages.
QCheckBox* TfrmPreference::Check(const char* name) const
{
    return findChild<QCheckBox*>(QLatin1String(name));
}

// The order matters. The module is created and most callbacks are hooked before its data is
// opened; then the pages are built, and only then is the module told that boxes and lists are
// attached. The account lists are read before the combos are filled from them, and the page list
// comes last because it depends on the working company values.
void TfrmPreference::FormCreate(QObject* sender)
{
    FUserLevel = GetCurrentUserLevel();
    FModule = new TdmPreference(this, FDatabase, nullptr, FUserID);
    // A refresh can bring new account lists, so each combo is refilled and then set to the account
    // its box shows. The null test covers slots without a row and a call that comes before the
    // controls are built.
    FModule->OnAfterRefreshPref = [this](QObject*) {
        for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
            if (SlotCombos[size_t(slot)]) {
                FillCombo(slot);
                ShowAccountInCombo(slot, SlotEdits[size_t(slot)]->text());
            }
    };
    FModule->OnCompanyChanged = [this](QObject*) { RunGuarded([this] { CompanyChanged(); }); };
    // Stored accounts are merged in at once, except while this window is saving, since SaveAll
    // does its own merge; while it is hidden; or while a new account asked for here has not been
    // answered yet.
    FModule->OnDefaultAccountsChanged = [this](QObject*) {
        if (!FSaving && isVisible() && FNewAccountSlot == 0)
            RunGuarded([this] { MergeStoredAccounts(); });
    };
    FModule->OnSetEnabledWPI = [this](QObject*, bool enabled) { Check("chkWPI")->setEnabled(enabled); };
    FModule->OnGetDecimalPlaces = [this](QObject*, bool& decimalMode) {
        // The rounding list is offered while the tax is numbered per invoice, whichever page
        // the clerk is on when pressing OK.
        auto* number = findChild<QComboBox*>(QStringLiteral("cboNumber"));
        // True only with the per-invoice box ticked and the first entry, decimal places, chosen.
        // The two rounding entries at positions 1 and 2 give false.
        decimalMode = Check("chkInvoice")->isChecked() && number->currentIndex() == 0;
    };
    FModule->OnSetFocusDefAccount = [this](QObject*, int slot) {
        if (slot < 1 || slot > DefaultAccountSlotCount || !SlotEdits[size_t(slot)])
            return;
        // A box on a hidden page cannot take the focus, so the parents are walked upwards until
        // one of them is a page of PageControl1, and that page is shown first.
        QLineEdit* e = SlotEdits[size_t(slot)];
        for (QWidget* p = e->parentWidget(); p; p = p->parentWidget())
            if (PageControl1->indexOf(p) >= 0)
                PageControl1->setCurrentWidget(p);
        e->setFocus(Qt::OtherFocusReason);
    };
    FModule->OnConfirmAccountType = [](QObject*, const QString& message, bool& yes) {
        yes = MessageDlg(message, TMsgDlgType::mtWarning, mbOKCancel) == mrOk;
    };
    FModule->OpenData();
    BuildPages();
    // Set after BuildPages because from here on the module may count on the slots having their
    // lists and boxes.
    FModule->CombosAttached = true;
    FModule->EditsAttached = true;
    // The way an account gets from the module into the window: the box takes the number, the combo
    // is refilled and then shows the same account. Slots outside 1 to 33, or without a row here,
    // are ignored.
    FModule->OnSlotChanged = [this](QObject*, int slot, const QString& account) {
        if (slot < 1 || slot > DefaultAccountSlotCount || !SlotEdits[size_t(slot)])
            return;
        SlotEdits[size_t(slot)]->setText(account);
        FillCombo(slot);
        ShowAccountInCombo(slot, account);
    };
    // FillCombo copies from the module's lists, so these must be up to date before the loop below.
    FModule->RefreshAccountLists();
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
        if (SlotCombos[size_t(slot)])
            FillCombo(slot);
    BuildPageList();
    TAnchestorForm::FormCreate(sender);
}

// Creates the controls at fixed positions and connects their handlers, without loading a value
// into the settings. The names given here are the ones LoadControls, SaveAll and the rest look up
// later, so renaming a control means changing each place that asks for it.
void TfrmPreference::BuildPages()
{
    lstSelection = new QListWidget(this);
    lstSelection->setObjectName(QStringLiteral("lstSelection"));
    lstSelection->setGeometry(4, 4, 160, 440);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(170, 4, 546, 440);
    PageControl1->tabBar()->hide();
    // The list chooses the page: the page control without its tab bar takes no focus, so that
    // Tab goes from the list into the page shown.
    PageControl1->setFocusPolicy(Qt::NoFocus);
    // Added in table order, which makes the tab index equal to the position in Pages.
    for (const TPageDef& p : Pages) {
        auto* w = new QWidget();
        w->setObjectName(QString::fromLatin1(p.name));
        PageControl1->addTab(w, QString::fromLatin1(p.caption));
    }
    // The list names each page as its tab does (in the language of the setting); the page it
    // stands for is the item's data.
    connect(lstSelection, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Filling or clearing the list also changes the current item; without this test,
        // rebuilding the list would switch pages, and a cleared list would hand over a null item.
        if (FFilling || !item)
            return;
        const int page = item->data(Qt::UserRole).toInt();
        // The page is named by its fixed caption from the table, not by the text in the list,
        // which may be translated and would then not be found by SelectPage.
        if (page >= 0 && page < int(std::size(Pages)))
            RunGuarded([this, page] { SelectPage(QString::fromLatin1(Pages[page].caption)); });
    });

    // A box made with visible false still takes its loaded value and is read back at save, so a
    // setting that is not offered survives an OK unchanged.
    auto check = [this](const char* page, const char* name, const char* caption, int y, bool visible = true) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), Page(page));
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(12, y, 500, 20);
        c->setVisible(visible);
        return c;
    };
    auto combo = [this](const char* page, const char* name, const QStringList& items, int x, int y, int w = 200) {
        auto* c = new QComboBox(Page(page));
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setGeometry(x, y, w, 22);
        return c;
    };
    // Each caption has its name (from its words; a second of the same words numbered), under
    // which the window's language file translates it.
    auto label = [this](const char* page, const char* caption, int x, int y) {
        auto* l = new QLabel(QString::fromLatin1(caption), Page(page));
        QString name = QStringLiteral("lbl");
        for (const QChar c : QString::fromLatin1(caption))
            if (c.isLetterOrNumber())
                name += c;
        // Letters and digits alone make the name, so "Font Name:" becomes lblFontName. The search
        // covers the whole window: "Show" on the Sales page is lblShow, and the later one on the
        // Purchases page is lblShow2. Adding a label with the same words earlier would shift those
        // numbers and with them the translations.
        const QString base = name;
        for (int n = 2; findChild<QLabel*>(name); ++n)
            name = base + QString::number(n);
        l->setObjectName(name);
        l->setGeometry(x, y + 3, 180, 17);
        return l;
    };
    auto radio = [this](QWidget* parent, const char* name, const char* caption, int x, int y) {
        auto* r = new QRadioButton(QString::fromLatin1(caption), parent);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(x, y, 220, 20);
        return r;
    };

    // Company
    check("tsCompany", "chkconfirm", "Confirm before exit", 12);
    check("tsCompany", "chkbackup", "Backup on close", 36);
    check("tsCompany", "chkopenlastcompany", "Open last company", 60);
    check("tsCompany", "ChkShowprice", "Show purchase && sales price in item history", 84);
    AddSlot(Page("tsCompany"), 20, "Retained Earning Account", "editRE", "cboRE", 120);

    // Feature
    check("tsFeature", "cboUseCategory", "Use Salesman", 12);
    auto* multiWarehouse = check("tsFeature", "chkMultiWarehouse", "Multi Warehouse", 36);
    check("tsFeature", "chkMultiUnit", "Multi Unit", 60);
    label("tsFeature", "Inventory Costing Method", 12, 84);
    // The entries carry their code as data because their text may be translated; loading finds the
    // entry by that data and saving reads it back.
    QComboBox* costing = combo("tsFeature", "cboCosting", {}, 200, 84, 120);
    costing->addItem(PreferenceFormText::COSTING_AVERAGE.Text(), QStringLiteral("AVERAGE"));
    costing->addItem(PreferenceFormText::COSTING_FIFO.Text(), QStringLiteral("FIFO"));
    check("tsFeature", "chkWhQty", "Warehouse qty can < 0", 110);
    check("tsFeature", "chkWPI", "Warehouse Per Item (WPI)", 134);
    check("tsFeature", "chkEditInvNo", "Can Edit Invoice Number", 158);
    check("tsFeature", "chkDoubleQty", "Control Qty Measurement", 182);
    auto* audit = check("tsFeature", "chkAudit", "Transaction Log", 206);
    check("tsFeature", "chkAuditCost", "Recalculating Cost Log", 230);
    auto* manufacturing = check("tsFeature", "chkManufacturing", "Manufacturing module", 254);
    auto* costCenter = check("tsFeature", "chkCostCenter", "Cost && Profit Center", 278);
    auto* dept = check("tsFeature", "chkMultiDept", "Multi Department", 302);
    auto* project = check("tsFeature", "chkMultiProject", "Multi Project", 326);
    check("tsFeature", "chkUseSerialNumber", "Use Serial No.", 350, false);
    // These handlers listen to clicked, which Qt sends for the user's action and not for
    // setChecked. Loading values therefore triggers none of them, and code that ticks a box has to
    // call UpdateRules itself.
    connect(multiWarehouse, &QCheckBox::clicked, this, [this] { UpdateRules(); });
    connect(audit, &QCheckBox::clicked, this, [this](bool on) {
        // Warns only when the new state differs from the one found at opening: with the log on,
        // unticking warns and ticking it again is silent. The log itself is switched by SaveAll,
        // not here.
        if (on != FAuditAtShow)
            MessageDlg(on ? PreferenceFormText::AUDIT_ON_WARNING.Text() : PreferenceFormText::AUDIT_OFF_WARNING.Text(),
                       TMsgDlgType::mtWarning, TMsgDlgButtons(mbOK));
    });
    connect(manufacturing, &QCheckBox::clicked, this, [this](bool on) {
        // Written to the working values straight away because BuildPageList reads them there, so
        // the Production page appears in the list or leaves it as the box is clicked.
        FModule->Working.Manufacturing = on;
        BuildPageList();
    });
    // This box has no stored value of its own: it is shown ticked when departments or projects are
    // in use. Turning it off therefore has to turn both of those off.
    connect(costCenter, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) {
            Check("chkMultiDept")->setChecked(false);
            Check("chkMultiProject")->setChecked(false);
        }
        UpdateRules();
    });
    // Unticking the second of the two also unticks the cost centre box, after which UpdateRules
    // disables both. The working values are updated before the list is rebuilt, because they
    // decide whether the Cost & Profit Center page is listed.
    auto deptOrProject = [this] {
        if (!Check("chkMultiDept")->isChecked() && !Check("chkMultiProject")->isChecked())
            Check("chkCostCenter")->setChecked(false);
        FModule->Working.MultiDepartment = Check("chkMultiDept")->isChecked();
        FModule->Working.MultiProject = Check("chkMultiProject")->isChecked();
        UpdateRules();
        BuildPageList();
    };
    connect(dept, &QCheckBox::clicked, this, deptOrProject);
    connect(project, &QCheckBox::clicked, this, deptOrProject);

    // Currency
    label("tsCurrency", "Currency Name:", 12, 12);
    cboCurrency = combo("tsCurrency", "cboCurrency", {}, 280, 12, 160);
    // Sent for a choice by the user only, so filling the list or putting the old currency back
    // from code does not start another change of currency.
    connect(cboCurrency, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { RunGuarded([this, index] { CurrencyChosen(index); }); });
    label("tsCurrency", "Default Account For:", 12, 40);
    AddSlot(Page("tsCurrency"), 14, "Account Payable", "editAP", "cboAP", 64);
    AddSlot(Page("tsCurrency"), 15, "Account Receivable", "editAR", "cboAR", 92);
    AddSlot(Page("tsCurrency"), 16, "Sales Discount", "editSalesDisc", "cboSalesDisc", 120);
    AddSlot(Page("tsCurrency"), 17, "Purchase Discount", "editPurDisc", "cboPurDisc", 148);
    AddSlot(Page("tsCurrency"), 18, "Realized Gain or Loss", "editReal", "cboReal", 176);
    AddSlot(Page("tsCurrency"), 19, "Unrealized Gain or Loss", "editUnreal", "cboUnreal", 204);
    AddSlot(Page("tsCurrency"), 22, "Advance Sales", "editSalesDP", "cboSalesDP", 232);
    AddSlot(Page("tsCurrency"), 23, "Advance Purchase", "editPurchaseDP", "cboPurchaseDP", 260);
    // Slot 17 is built and then hidden, because its account is still loaded and saved together
    // with the others of the currency.
    SlotEdits[17]->setVisible(false);
    SlotCombos[17]->setVisible(false);
    Page("tsCurrency")->findChild<QLabel*>(QStringLiteral("lblSlot17"))->setVisible(false);

    // Item
    AddSlot(Page("tsItem"), 1, "Inventory Account", "editInventory", "cboInventory", 12);
    AddSlot(Page("tsItem"), 2, "Sales Account", "editSales", "cboSales", 40);
    AddSlot(Page("tsItem"), 3, "Sales return Account", "editSalesRet", "cboSalesReturn", 68);
    AddSlot(Page("tsItem"), 4, "Item Discount Account", "EditItemDiscount", "cboItemDiscount", 96);
    AddSlot(Page("tsItem"), 5, "COGS Account", "editCOGS", "cboCOGS", 124);
    AddSlot(Page("tsItem"), 6, "Purchase return Account", "editPurchaseRet", "cboPurchaseReturn", 152);
    AddSlot(Page("tsItem"), 7, "Expense Account", "editPurchase", "cboPurchase", 180);
    AddSlot(Page("tsItem"), 8, "Unbilled Goods Account", "edtUnbilled", "cboUnbilled", 208);
    AddSlot(Page("tsItem"), 9, "Goods In Transit", "edtGoodINtransit", "cboGoodIntransit", 236);
    check("tsItem", "cbWarningSerialNumber",
          "Show warning if item with serial number doesn't set serial number on transaction", 270);

    // Production
    AddSlot(Page("tsProduction"), 10, "Work In Process Actual", "editWIPActual", "cboWIPActual", 12);
    AddSlot(Page("tsProduction"), 11, "Work In Process Standard", "editWIPStandard", "cboWIPStandard", 40);
    // These two rows are hidden; the headings and rows below are placed over the space they would
    // take. SaveAll does not pass slots 10 and 11 when it saves the production accounts.
    for (int slot : {10, 11}) {
        SlotEdits[size_t(slot)]->setVisible(false);
        SlotCombos[size_t(slot)]->setVisible(false);
        Page("tsProduction")->findChild<QLabel*>(QStringLiteral("lblSlot%1").arg(slot))->setVisible(false);
    }
    PlaceHeading(Page("tsProduction"), "lblProductionAccounts", "Default Account for Production", 12, 48);
    AddSlot(Page("tsProduction"), 12, "Work In Process", "editWIPInventory", "cboWIPInventory", 68);
    AddSlot(Page("tsProduction"), 13, "Variance", "editVariance", "cboVariance", 96);
    PlaceHeading(Page("tsProduction"), "lblConversionCostAccounts", "Default Account for Conversion Cost", 12, 124);
    AddSlot(Page("tsProduction"), 33, "Expense Account", "EditConvCost", "cboConvCost", 144);

    // Templates, reminder
    label("tsPrinter", "VAT Invoice Copies", 12, 12);
    combo("tsPrinter", "editVATCopies", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 200, 12, 60);
    PlaceHeading(Page("tsReminder"), "lblShowReminder", "Show reminder", 12, 0);
    check("tsReminder", "chkShowReminder", "Every time Kestrova starts up", 16);
    label("tsReminder", "What to show", 12, 36);
    {
        int y = 60;
        for (const PreferenceReminderPage::TReminderRow& row : PreferenceReminderPage::ReminderRows) {
            auto* box = check("tsReminder", row.check, row.caption, y);
            // Rows without a day count, "Item to Reorder" and "Recurring", start at the left edge;
            // those with a count are indented by 12 pixels.
            box->setGeometry(row.flag == &TPrefrencesReminder::ShowRecurring || row.count == nullptr ? 12 : 24, y, 260, 20);
            if (row.days) {
                auto* days = new QLineEdit(Page("tsReminder"));
                days->setObjectName(QString::fromLatin1(row.days));
                days->setGeometry(290, y, 50, 20);
                auto* unit = new QLabel(QString::fromLatin1(row.count == &TPrefrencesReminder::ShowExpiredSNBeforeDays
                                                                ? "days before expired"
                                                                : "days before due date"),
                                        Page("tsReminder"));
                unit->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(row.days));
                unit->setGeometry(346, y + 2, 180, 17);
                // A day count that is not a whole number of days keeps the clerk in the box.
                connect(days, &QLineEdit::editingFinished, this, [this, days] {
                    // Leaving for OK is checked by the save, leaving for Cancel not at all, nor
                    // going to another window or page (checked when the box is left here, or by OK).
                    QWidget* next = QApplication::focusWidget();
                    // With no focus widget at all, the whole program has lost the focus, which is
                    // not leaving the box either. A hidden box or one being filled by code is not
                    // checked.
                    if (!days->isVisible() || FFilling || next == btnOK || next == btnCancel || !next || !isAncestorOf(next))
                        return;
                    const bool ok = RunGuarded([days] { PreferenceReminderPage::DayCount(days->text()); });
                    // The focus goes back only when the check failed; RunGuarded returns false
                    // then.
                    if (!ok)
                        days->setFocus(Qt::OtherFocusReason);
                });
            }
            y += 24;
        }
    }

    // Sales
    PlaceHeading(Page("tsSales"), "lblSalesReturnGroup", "Sales Return", 12, 0);
    label("tsSales", "Show", 12, 18);
    // The position of the entry is the value that is stored, 0 for all invoices and 1 for
    // outstanding ones, so the order must stay. The same holds for the Purchases page's list.
    combo("tsSales", "radioShowCM",
          {PreferenceFormText::ALL_SALES_INVOICES.Text(), PreferenceFormText::OUTSTANDING_INVOICES.Text()}, 200, 18);
    auto* anyItemCM = check("tsSales", "cbxAnyItemCM", "Can enter any item in Sales Return", 44);
    check("tsSales", "cbConfirmCreateSI", "Show Confirmation when create Sales Invoice", 66);
    check("tsSales", "cbUpdateCostSR", "Update Cost when resave Sales Return", 88);
    PlaceHeading(Page("tsSales"), "lblSalesReceiptGroup", "Sales Receipt", 12, 114);
    check("tsSales", "cbkShowWarnOvPay", "Show warning when over pay", 132);
    PlaceHeading(Page("tsSales"), "lblSalesGroup", "Sales", 12, 158);
    check("tsSales", "cbWarnCOGS", "Show warning when sales price is under COGS", 176);
    auto* errorCOGS = check("tsSales", "cbErrorCOGS", "Show error when sales price is under COGS", 198);
    check("tsSales", "cbRememberCust", "Remember Customer", 220);
    check("tsSales", "cbWarningSameSNSales", "Show warning if sell items with has Serial Number that already sold", 242);
    check("tsSales", "cbInfCostCM", "Show Cost Information", 264, false);
    connect(anyItemCM, &QCheckBox::clicked, this, [this] { UpdateRules(); });
    connect(errorCOGS, &QCheckBox::clicked, this, [this] { UpdateRules(); });

    // Purchases
    PlaceHeading(Page("tsPurchase"), "lblPurchaseReturnGroup", "Purchase Return", 12, 0);
    label("tsPurchase", "Show", 12, 18);
    combo("tsPurchase", "radioShowDM",
          {PreferenceFormText::ALL_PURCHASE_INVOICES.Text(), PreferenceFormText::OUTSTANDING_INVOICES.Text()}, 200, 18);
    auto* anyItemDM = check("tsPurchase", "cbxAnyItemDM", "Can enter any item in Purchase Return", 44);
    check("tsPurchase", "cbConfirmCreatePI", "Show Confirmation when create Purchase Invoice", 66);
    check("tsPurchase", "cbInfCostDM", "Show Cost Information", 88);
    PlaceHeading(Page("tsPurchase"), "lblReceiveItemGroup", "Receive Item", 12, 112);
    label("tsPurchase", "Update Type", 12, 130);
    // The position, 0 to 2, is stored as the item cost update type; entries may be reworded but
    // not reordered.
    combo("tsPurchase", "rbItemCostRI",
          {PreferenceFormText::REUPDATE_BY_BILL.Text(), PreferenceFormText::NO_REUPDATE_BY_BILL.Text(),
           PreferenceFormText::REUPDATE_IF_SAME_PERIOD.Text()},
          200, 130, 320);
    PlaceHeading(Page("tsPurchase"), "lblDefaultReceiveCostGroup", "Default Receive Cost", 12, 158);
    AddSlot(Page("tsPurchase"), 25, "Default Difference Unbilled Account", "edtDiffUnbilled", "dblookDiffunbill", 176);
    PlaceHeading(Page("tsPurchase"), "lblPurchaseGroup", "Purchase", 12, 206);
    check("tsPurchase", "cbRememberVendor", "Remember Vendor", 224);
    check("tsPurchase", "cbWarningSameSNPurchase", "Show warning if buy items with Serial Number that already bought", 246);
    connect(anyItemDM, &QCheckBox::clicked, this, [this] { UpdateRules(); });

    // Cost center, job costing
    check("tbCostCenter", "cbWarnDepartment", "Show warning when department is not filled", 12);
    // the labour cost's slot and the project's under their headings; the unpaid account's slot
    // hidden whole, its caption with it
    const auto heading = [this](const char* name, const char* caption, int y) {
        auto* l = new QLabel(QString::fromLatin1(caption), Page("tbCostCenter"));
        l->setObjectName(QString::fromLatin1(name));
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setGeometry(12, y, 500, 17);
    };
    heading("lblLabourCostAccounts", "Default Account for Labour Cost", 40);
    AddSlot(Page("tbCostCenter"), 26, "Expense Account", "editExpenseAcc", "cboExpenseAccount", 60);
    AddSlot(Page("tbCostCenter"), 27, "Unpaid Account", "editPrepaidAcc", "cboPrepaidAcc", 88);
    // Hidden with its caption, yet its account is still loaded and passed along when SaveAll saves
    // the project accounts.
    SlotEdits[27]->setVisible(false);
    SlotCombos[27]->setVisible(false);
    Page("tbCostCenter")->findChild<QLabel*>(QStringLiteral("lblSlot27"))->setVisible(false);
    heading("lblProjectAccounts", "Default Account for Project", 96);
    AddSlot(Page("tbCostCenter"), 28, "Project In Process", "editPDPAccount", "cboPDPAccount", 116);
    AddSlot(Page("tbCostCenter"), 29, "Advanced Revenue", "editPDDAccount", "cboPDDAccount", 144);
    AddSlot(Page("tbCostCenter"), 30, "Revenue", "editSalesAccount", "cboSalesAccount", 172);
    AddSlot(Page("tbCostCenter"), 31, "Cost of Project Sold", "editCOGSAccount", "cboCOGSAccount", 200);
    auto* updateJC = check("tblJobCost", "chkUpdateJC", "Save different cost to account", 12);
    AddSlot(Page("tblJobCost"), 32, "Account", "editAccountJC", "cboAccountJC", 40);
    connect(updateJC, &QCheckBox::clicked, this, [this] { UpdateRules(); });

    // Font
    PlaceHeading(Page("tsFont"), "lblFontTitle", "Kestrova will use this font setting on all forms.", 12, 4);
    radio(Page("tsFont"), "optNormalFont", "Normal (8 point)", 12, 28);
    radio(Page("tsFont"), "optLargeFont", "Large (10 point)", 12, 52);
    check("tsFont", "cbAutoLargeFont", "If Windows DPI is Large Font, automatically set this setting to large size", 76);
    label("tsFont", "Font Name:", 12, 106);
    combo("tsFont", "cboFont", QFontDatabase::families(), 200, 106);

    // Taxation
    AddSlot(Page("tabTaxation"), 24, "Income Tax", "edtIncometax", "cboIncomeTax", 12);
    auto* perInvoice = check("tabTaxation", "chkInvoice", "Number for each invoice", 44);
    // The position stands for two stored switches: 0 is decimal places, 1 is rounding to whole
    // numbers downwards, 2 is rounding them upwards. CompanyValuesFromControls and
    // ShowCompanyValues translate in both directions and rely on this order.
    auto* number = combo("tabTaxation", "cboNumber",
                         {PreferenceFormText::DECIMAL_PLACES.Text(), PreferenceFormText::ROUNDED_LOWER.Text(),
                          PreferenceFormText::ROUNDED_UPPER.Text()},
                         40, 70, 160);
    auto* taxNumber = new QLineEdit(Page("tabTaxation"));
    taxNumber->setObjectName(QStringLiteral("edtTaxationNumber"));
    taxNumber->setGeometry(210, 70, 60, 22);
    check("tabTaxation", "cbkIncludeCode", "Code in Invoice Tax No", 100);
    check("tabTaxation", "chkItem", "for each item", 124, false);
    check("tabTaxation", "cbAutoRefreshlist", "Auto refresh data on tables module", 148, false);
    connect(perInvoice, &QCheckBox::clicked, this, [this, number, taxNumber](bool on) {
        UpdateRules();
        if (!on)
            return;
        // Ticking the box brings the number into the range of the chosen mode. With decimal places
        // an empty box becomes 0; with rounding, a 0, an empty box or unreadable text, which toInt
        // also reads as 0, becomes 1.
        if (number->currentIndex() == 0 && taxNumber->text().isEmpty())
            taxNumber->setText(QStringLiteral("0"));
        else if (number->currentIndex() > 0 && taxNumber->text().toInt() == 0)
            taxNumber->setText(QStringLiteral("1"));
    });
    connect(taxNumber, &QLineEdit::editingFinished, this, [this, taxNumber] {
        // Leaving for Cancel is not checked; leaving for OK is checked by the save; going to
        // another window or page is no leaving of the box.
        QWidget* next = QApplication::focusWidget();
        if (FFilling || !taxNumber->isVisible() || next == btnCancel || next == btnOK || !next || !isAncestorOf(next))
            return;
        if (!RunGuarded([this, taxNumber] { CheckTaxationNumber(taxNumber->text()); }))
            taxNumber->setFocus(Qt::OtherFocusReason);
    });
    connect(number, qOverload<int>(&QComboBox::activated), this, [taxNumber](int index) {
        // Changing the mode can leave a number the new mode refuses. 100 under rounding becomes 4
        // when decimal places are chosen, and 0 decimal places becomes 1 when a rounding is
        // chosen, so CheckTaxationNumber does not reject a value the clerk never touched.
        if (index == 0 && taxNumber->text().toInt() > 4)
            taxNumber->setText(QStringLiteral("4"));
        else if (index > 0 && taxNumber->text().toInt() == 0)
            taxNumber->setText(QStringLiteral("1"));
    });

    // Miscellaneous
    PlaceHeading(Page("TabMisc"), "lblBehaviour", "Any of Kestrova behavior :", 12, 0);
    check("TabMisc", "chkModifyRepBefPreview", "Show modify report before preview", 18);
    check("TabMisc", "chkSaveLastPos", "Save table's last position", 40);
    auto* autoSearch = check("TabMisc", "cbAutoSearchForm", "Auto pop-up search", 62);
    check("TabMisc", "cbAutoSearchOnDesc", "Search on description", 84);
    check("TabMisc", "chkdisplaycurrency", "Display currency with cent", 106, false);
    check("TabMisc", "chkLastOrder", "Save table's last order", 106, false);
    connect(autoSearch, &QCheckBox::clicked, this, [this] { UpdateRules(); });
    // Qt makes radio buttons with the same parent exclude each other, so this panel gives the
    // aging choice its own pair. It also lets SelectPage hide the whole aging part with one call
    // for a plain user.
    auto* pnl = new QWidget(Page("TabMisc"));
    pnl->setObjectName(QStringLiteral("pnl"));
    pnl->setGeometry(0, 106, 540, 72);
    PlaceHeading(pnl, "lblInvoiceAging", "Invoice Aging", 12, 0);
    PlaceCaption(pnl, "lblCalculateAgingFrom", "Calculate Aging From:", 12, 20, 150);
    // The radio helper makes buttons 220 pixels wide. Starting at 170, this one would reach under
    // its neighbour at 340, so it is cut to 160 and ends at 330.
    radio(pnl, "rbAgingInvoiceDate", "Invoice Date", 170, 18)->resize(160, 20);
    radio(pnl, "rbAgingDueDate", "Due Date", 340, 18)->resize(160, 20);
    PlaceCaption(pnl, "lblAgingRange", "Aging Range:", 12, 48, 150);
    PlaceCaption(pnl, "lblAgingDays", "Days", 226, 48, 60);
    auto* aging = new QLineEdit(pnl);
    aging->setObjectName(QStringLiteral("edtAgingRange"));
    aging->setGeometry(170, 46, 50, 22);
    aging->setMaxLength(3);
    // Keeps the range to at most three digits. An empty box is still possible, and SaveAll then
    // stores 30.
    aging->setValidator(new QIntValidator(0, 999, aging));
    label("TabMisc", "List Forms Numeric Format", 12, 184);
    QStringList formats;
    for (const char* f : NumericFormats)
        formats << QString::fromLatin1(f);
    combo("TabMisc", "cbNumericFormat", formats, 200, 184, 240);
    label("TabMisc", "DateFormat", 12, 212);
    QStringList dates;
    for (const char* f : DateFormats)
        dates << QString::fromLatin1(f);
    combo("TabMisc", "cboDateformat", dates, 200, 212, 160);
    // The two languages exclude each other only: as a group of their own they leave the aging
    // choice on the same page (a pair of its own in a panel) as it is.
    auto* languages = new QButtonGroup(this);
    languages->setObjectName(QStringLiteral("grpLanguage"));
    label("TabMisc", "Language", 12, 240);
    languages->addButton(radio(Page("TabMisc"), "rbIndonesia", "Indonesia", 200, 240));
    languages->addButton(radio(Page("TabMisc"), "rbEnglish", "English", 340, 240));
    // Narrowed for the same reason as the aging buttons: from 200 it now ends at 330, before the
    // English button at 340 begins.
    findChild<QRadioButton*>(QStringLiteral("rbIndonesia"))->resize(130, 20);

    // Skin
    radio(Page("tbSkin"), "rbSkin", "Skinned KESTROVA", 12, 12);
    radio(Page("tbSkin"), "rbClassic", "Classic KESTROVA", 12, 36);
    auto* skins = new QListWidget(Page("tbSkin"));
    skins->setObjectName(QStringLiteral("listSkin"));
    skins->setGeometry(12, 64, 240, 200);
    auto button = [this](const char* name, const char* caption, int x, int y) {
        auto* b = new QPushButton(QString::fromLatin1(caption), Page("tbSkin"));
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, y, 150, 25);
        b->setAutoDefault(false);
        return b;
    };
    auto* apply = button("btnApply", "&Apply", 262, 64);
    auto* defaultSkin = button("btnDefaultSkin", "Set Default Skin", 262, 94);
    auto* changeColor = button("btnChangeColor", "Change Color", 262, 150);
    auto* defaultColor = button("btnDefaultColor", "Set Default Color", 262, 180);
    connect(findChild<QRadioButton*>(QStringLiteral("rbSkin")), &QRadioButton::clicked, this,
            [this] { RunGuarded([this] { SkinModeClick(true); }); });
    connect(findChild<QRadioButton*>(QStringLiteral("rbClassic")), &QRadioButton::clicked, this,
            [this] { RunGuarded([this] { SkinModeClick(false); }); });
    // Clicking the entry that is already current changes no row but should still allow it to be
    // applied, so the click has a handler besides the row change, which serves the keyboard.
    connect(skins, &QListWidget::itemClicked, this, [apply] { apply->setEnabled(true); });
    connect(skins, &QListWidget::currentRowChanged, this, [this, apply](int) {
        if (!FFilling)
            apply->setEnabled(true);
    });
    connect(apply, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnApplyClick(); }); });
    connect(defaultSkin, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDefaultSkinClick(); }); });
    connect(changeColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnChangeColorClick(); }); });
    connect(defaultColor, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDefaultColorClick(); }); });
    // Called after the skin list exists, since it looks the list up by name, and before any stored
    // skin is searched for in it.
    FillSkins();

    // Settings kept as loaded and saved again, without a place on the pages.
    auto hiddenCombo = [this](const char* page, const char* name, const QStringList& items) {
        auto* c = new QComboBox(Page(page));
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setVisible(false);
        return c;
    };
    auto hiddenEdit = [this](const char* page, const char* name) {
        auto* e = new QLineEdit(Page(page));
        e->setObjectName(QString::fromLatin1(name));
        e->setVisible(false);
        return e;
    };
    {
        // The position is the month less one: January is at 0 and stored as 1. The names come from
        // the program's format settings.
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << FormatSettings().LongMonthNames[size_t(m - 1)];
        hiddenCombo("tsFeature", "cboStartmonth", months);
        // The start day stops at 28 because that day exists in each month; the position is again
        // the day less one.
        QStringList days;
        for (int d = 1; d <= 28; ++d)
            days << QString::number(d);
        hiddenCombo("tsFeature", "cboStartPeriod", days);
        const QStringList fiscal{QStringLiteral("With Fiscal Settlement"), QStringLiteral("Without Fiscal Settlement"),
                                 QStringLiteral("Show Include Fiscal Confirmation")};
        hiddenCombo("tsPrinter", "cboIncludeARFiscal", fiscal);
        hiddenCombo("tsPrinter", "cboIncludeAPFiscal", fiscal);
        hiddenEdit("tsPrinter", "editFullLength");
        hiddenEdit("tsPrinter", "editFullDetail");
        hiddenEdit("tsPrinter", "editHalfLength");
        hiddenCombo("tabTaxation", "rgTaxationReport", {QStringLiteral("1195"), QStringLiteral("1107")});
        check("tsFeature", "chkBudget", "Create journal on budget activity", 374, false);
    }

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(550, 460, 75, 25);
    // Keeps the button from answering Enter when it does not have the focus, because FormKeyDown
    // uses Enter to move to the next control.
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(634, 460, 75, 25);
    btnCancel->setAutoDefault(false);
    // Not wrapped in RunGuarded here, because btnOKClick and btnCancelClick guard their own work
    // and have to go on after it to enable the buttons again.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// Makes one default-account row: caption, number box and list of names. Both controls are entered
// in the slot arrays, which the rest of the class uses as its only way to them. Slot 21 gets no
// row, so loops from 1 to 33 have to test for null.
void TfrmPreference::AddSlot(QWidget* page, int slot, const char* caption, const char* editName, const char* comboName, int y)
{
    auto* l = new QLabel(QString::fromLatin1(caption), page);
    // The number in the name is how BuildPages finds the caption again when it hides a row.
    l->setObjectName(QStringLiteral("lblSlot%1").arg(slot));
    // The longest captions (the Indonesian ones of the unbilled-goods and exchange-difference
    // accounts) fit beside the account number and its name.
    l->setGeometry(12, y + 3, 262, 17);
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(editName));
    e->setGeometry(280, y, 80, 22);
    // The Tag property is what tells eventFilter that a box or list belongs to a slot, and which
    // one.
    e->setProperty("Tag", slot);
    auto* c = new TNewAccountComboBox(page);
    c->setObjectName(QString::fromLatin1(comboName));
    c->setGeometry(366, y, 170, 22);
    c->setProperty("Tag", slot);
    SlotEdits[size_t(slot)] = e;
    SlotCombos[size_t(slot)] = c;
    e->installEventFilter(this);
    c->installEventFilter(this);
    connect(c, qOverload<int>(&QComboBox::activated), this, [this, slot, c](int index) {
        // The list also has an entry that asks for a new account instead of naming one; it opens
        // the account page, whereas another entry puts its account in the box.
        if (c->IsNewEntry(index))
            RunGuarded([this, slot] { NewAccountPicked(slot); });
        else
            RunGuarded([this, slot] { ComboPicked(slot); });
    });
}

// Refills the list from the module and keeps the account that was chosen, provided the slot still
// offers it. The box and the accepted account are not touched, so a caller that wants them to
// agree follows with ShowAccountInCombo.
void TfrmPreference::FillCombo(int slot)
{
    QComboBox* c = SlotCombos[size_t(slot)];
    const QString current = c->currentData().toString();
    FFilling = true;
    c->clear();
    // The first entry is empty and means no account. findData gives -1 for an account that has
    // gone, and std::max turns that into 0, the empty entry.
    c->addItem(QString(), QString());
    for (const auto& [account, name] : FModule->DefaultAccounts()->List(slot))
        c->addItem(name, account);
    c->setCurrentIndex(std::max(0, c->findData(current)));
    FFilling = false;
}

// Sets the list only, without changing the box or the accepted account. An account the list does
// not hold shows as the empty entry. FFilling is false afterwards, so a caller that is itself
// filling has to set it again.
void TfrmPreference::ShowAccountInCombo(int slot, const QString& account)
{
    QComboBox* c = SlotCombos[size_t(slot)];
    FFilling = true;
    const int index = account.isEmpty() ? 0 : c->findData(account);
    c->setCurrentIndex(std::max(0, index));
    FFilling = false;
}

// The check when a typed account is left. A blank box is taken as no account without asking the
// module; other text goes to AcceptAccount, which throws on a refusal.
void TfrmPreference::EntryExit(int slot)
{
    QLineEdit* e = SlotEdits[size_t(slot)];
    const QString account = e->text().trimmed();
    e->setText(account);
    if (account.isEmpty()) {
        FModule->SlotAccount[size_t(slot)].clear();
        ShowAccountInCombo(slot, QString());
        return;
    }
    AcceptAccount(slot, account, true);
}

// A box whose text differs from the accepted account holds something not checked yet. When they
// agree nothing happens, so this can be called for any slot before a save, with or without a row.
void TfrmPreference::CheckTypedAccount(int slot)
{
    if (SlotEdits[size_t(slot)] && SlotEdits[size_t(slot)]->text() != FModule->SlotAccount[size_t(slot)])
        EntryExit(slot);
}

// Nothing is changed until the module has approved the account for the slot and the current
// currency. Then the box, the accepted account, the module's current account and the list are
// brought to the same value; leaving one out would make later comparisons see an edit.
void TfrmPreference::AcceptAccount(int slot, const QString& account, bool fromBox)
{
    QLineEdit* e = SlotEdits[size_t(slot)];
    try {
        FModule->ValidateSlotAccount(slot, account, FCurrentCurrency);
    } catch (...) {
        // Back into the box, which keeps what it held when the clerk entered it for Escape.
        if (fromBox) {
            // FRefocusing tells eventFilter that this entry into the box is the code's, so the
            // text remembered for Escape is not replaced.
            FRefocusing = true;
            e->setFocus(Qt::OtherFocusReason);
            FRefocusing = false;
        }
        throw;
    }
    e->setText(account);
    FModule->SlotAccount[size_t(slot)] = account;
    FModule->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
    // An approved account can be missing from the list when it was created after the list was
    // read, so the slot's list is fetched again before it is shown.
    if (SlotCombos[size_t(slot)]->findData(account) < 0) {
        FModule->RefreshAccountList(slot);
        FillCombo(slot);
    }
    ShowAccountInCombo(slot, account);
}

// Carries a choice from the list into the box and the accepted account. As the lists offer
// suitable accounts already, it does not run the full check of AcceptAccount, just whether the
// account is still active and whether its currency fits.
void TfrmPreference::ComboPicked(int slot)
{
    if (FFilling)
        return;
    QComboBox* c = SlotCombos[size_t(slot)];
    const QString account = c->currentData().toString();
    if (account.isEmpty()) {
        SlotEdits[size_t(slot)]->clear();
        FModule->SlotAccount[size_t(slot)].clear();
        return;
    }
    // Looked up again: another user may have suspended or removed it since the list was read.
    const int type = FModule->ActiveAccountType(account);
    // A negative type means there is no such active account; the list goes back to the account in
    // the box and the slot stays as it was.
    if (type < 0) {
        ShowAccountInCombo(slot, SlotEdits[size_t(slot)]->text().trimmed());
        return;
    }
    // Types 8 and 13 are those NewAccountType gives to the receivable and payable slots, 15 and
    // 14. They have to match the currency being edited; before a currency has been loaded there is
    // nothing to compare with, so the test is skipped.
    if ((type == 8 || type == 13) && !FCurrentCurrency.isEmpty() &&
        !FModule->AccountFitsCurrency(FCurrentCurrency, account, slot)) {
        SlotEdits[size_t(slot)]->clear();
        ShowAccountInCombo(slot, QString());
        throw Exception(Format(PreferenceFormText::CANNOT_ASSIGN.Text(), {account, FCurrentCurrency}));
    }
    SlotEdits[size_t(slot)]->setText(account);
    FModule->SlotAccount[size_t(slot)] = account;
    FModule->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
}

// Gives the type code with which the account page is opened. The index is the slot, with a filler
// at 0: slot 14 gives 13, slot 15 gives 8 and slot 20 gives 16. A slot outside the table gives 0.
int TfrmPreference::NewAccountType(int slot)
{
    // By slot 1 to 33. The retained-earnings account is made as equity: a cash/bank account
    // could never be taken as that default.
    static const int types[DefaultAccountSlotCount + 1] = {0,  9,  17, 17, 17, 18, 9,  19, 14, 9,  9,  9,
                                                           9,  18, 13, 8,  17, 7,  19, 19, 16, 7,  13, 8,
                                                           19, 18, 19, 14, 10, 14, 17, 18, 18, 19};
    return slot >= 1 && slot <= DefaultAccountSlotCount ? types[slot] : 0;
}

// Opens the chart-of-accounts page for a new account and returns without waiting for it. The page
// writes the number into this window's buffer for the slot and posts message 1025, on which
// WndProc calls NewAccountReply.
void TfrmPreference::NewAccountPicked(int slot)
{
    // The list shows the account of the entry box again until the new one arrives.
    ShowAccountInCombo(slot, SlotEdits[size_t(slot)]->text().trimmed());
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    FNewAccountSlot = slot;
    // Emptied so that a page closed without saving is not mistaken for an earlier answer.
    FNewAccountBuffers[size_t(slot)].clear();
    registry->ClearParams();
    registry->SetIDText(QStringLiteral(" "));
    const int type = NewAccountType(slot);
    registry->Params().Int1 = type;
    if (type == 8 || type == 13) {
        // A receivable or payable account belongs to a currency, so the ID of the currency chosen
        // on the Currency page goes along. FCurrencyIDs runs parallel to the combo; before it is
        // filled, no currency is passed.
        const int index = cboCurrency->currentIndex();
        if (index >= 0 && index < FCurrencyIDs.size())
            registry->Params().Int2 = FCurrencyIDs.at(index).toInt();
    }
    // The page keeps this address after ShowPage returns, so the buffer is a member and not a
    // local variable.
    registry->Params().ResultBuffer = &FNewAccountBuffers[size_t(slot)];
    registry->Params().CallerHandle = Handle();
    registry->Params().CallerMessage = 1025;
    try {
        registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount"));
    } catch (...) {
        // Without a page no reply will come. Leaving the slot set would keep stored default
        // accounts from being merged in for as long as the window is open.
        FNewAccountSlot = 0;
        throw;
    }
}

void TfrmPreference::WndProc(const TMessageEvent& message)
{
    TAnchestorForm::WndProc(message);
    // The same number as the CallerMessage given to the account page; the two must be changed
    // together.
    if (message.Msg == 1025)
        RunGuarded([this] { NewAccountReply(); });
}

// Clears the waiting slot first, so that default-account changes are merged again even if taking
// over the new account fails.
void TfrmPreference::NewAccountReply()
{
    FNewAccountSlot = 0;
    // Every card posts one reply, when it saves or closes; the saved number is in the buffer of
    // the slot the card was asked from.
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot) {
        // At most 30 characters are used. A buffer that is blank, because its page was closed
        // without saving or was never asked, is passed over.
        const QString account = FNewAccountBuffers[size_t(slot)].left(30).trimmed();
        // Emptied before the account is handled, so that a refusal, which throws, does not bring
        // the same account up again with the next reply. Buffers of later slots keep their content
        // for that reply.
        FNewAccountBuffers[size_t(slot)].clear();
        if (!account.isEmpty() && SlotCombos[size_t(slot)])
            NewAccountArrived(slot, account);
    }
}

// Takes over an account just created for a slot. If the refreshed list offers it, it is set
// directly; otherwise AcceptAccount decides.
void TfrmPreference::NewAccountArrived(int slot, const QString& account)
{
    FModule->RefreshAccountList(slot);
    // Slots with the same ListSlot number share one list of accounts, so all of them are refilled
    // to offer the new account, each keeping the account in its own box.
    for (int other = 1; other <= DefaultAccountSlotCount; ++other)
        if (SlotCombos[size_t(other)] && TDMDefaultAccnt::ListSlot(other) == TDMDefaultAccnt::ListSlot(slot)) {
            FillCombo(other);
            ShowAccountInCombo(other, SlotEdits[size_t(other)]->text().trimmed());
        }
    if (SlotCombos[size_t(slot)]->findData(account) >= 0) {
        ShowAccountInCombo(slot, account);
        // The payable and receivable slots go through ComboPicked for its currency check. It reads
        // the chosen entry, so the list has to be set to the new account before the call.
        if (slot == 14 || slot == 15) {
            ComboPicked(slot);
        } else {
            SlotEdits[size_t(slot)]->setText(account);
            FModule->SlotAccount[size_t(slot)] = account;
            FModule->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
        }
        return;
    }
    // Not among the accounts the slot offers: the check says why, or takes it after all.
    SlotEdits[size_t(slot)]->clear();
    FModule->SlotAccount[size_t(slot)].clear();
    ShowAccountInCombo(slot, QString());
    // Passing false means a refusal does not pull the focus into the box, since the clerk did not
    // type this account.
    AcceptAccount(slot, account, false);
}

// Watches the boxes and lists made by AddSlot. A typed account is checked as its box is left,
// Escape restores the box, and Delete on a list empties the slot. Other events go on to the base
// class.
bool TfrmPreference::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit->property("Tag").isValid()) {
        const int slot = edit->property("Tag").toInt();
        if (event->type() == QEvent::FocusIn) {
            // The text for Escape is taken only while the box holds its accepted account. Coming
            // back to a box with unchecked text therefore still leads Escape to the last good
            // account.
            if (!FRefocusing && edit->text() == FModule->SlotAccount[size_t(slot)])
                FEnteredText = edit->text();
        } else if (event->type() == QEvent::FocusOut) {
            auto* focus = static_cast<QFocusEvent*>(event);
            // Only a move to another control of this window is leaving the box.
            // It is checked once the focus has arrived in the next control, so that a refusal can
            // bring it back without a second leave of the box.
            if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason &&
                edit->text() != FModule->SlotAccount[size_t(slot)])
                QMetaObject::invokeMethod(
                    this,
                    [this, slot, guard = QPointer<QLineEdit>(edit)] {
                        // Back in the box (a refusal brought it there) is not leaving it; nor is
                        // going to another page of the main window (its tab clicked), a menu or
                        // another program: what the box holds is checked when the clerk leaves it
                        // within this window, or by OK.
                        // Nor is pressing Batal (what the box holds is given up with the rest) or
                        // a window that is going: its work is rolled back by then.
                        QWidget* focus = QApplication::focusWidget();
                        if (FCancelling || Closing() || !isVisible() || focus == btnCancel)
                            return;
                        // The check was queued, so things may have changed by now: the guard is
                        // null if the box is gone, and the comparison is repeated because the text
                        // may have been accepted in the meantime.
                        if (guard && !guard->hasFocus() && guard->isVisible() && focus && isAncestorOf(focus) &&
                            guard->text() != FModule->SlotAccount[size_t(slot)])
                            RunGuarded([this, slot] { EntryExit(slot); });
                    },
                    Qt::QueuedConnection);
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Every box, those of production and projects too: a refused account keeps the clerk in
            // the box, and Escape is the way back to what it held.
            if (key->key() == Qt::Key_Escape) {
                edit->setText(FEnteredText);
                // Box and accepted account become equal again, so leaving the box afterwards
                // starts no check.
                FModule->SlotAccount[size_t(slot)] = FEnteredText;
                return true;
            }
        }
    }
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo && combo->property("Tag").isValid() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int slot = combo->property("Tag").toInt();
        ShowAccountInCombo(slot, QString());
        SlotEdits[size_t(slot)]->clear();
        FModule->SlotAccount[size_t(slot)].clear();
        // Returning true keeps the key from the combo itself, which has already been set to its
        // empty entry.
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}

// Lists the pages this user may open with the features now switched on. The selection is
// remembered by page number, as row numbers shift when a page is added or dropped, and FFilling
// keeps the rebuild from switching pages.
void TfrmPreference::BuildPageList()
{
    const QVariant current = lstSelection->currentItem() ? lstSelection->currentItem()->data(Qt::UserRole) : QVariant();
    FFilling = true;
    lstSelection->clear();
    // A user of level 2 gets three pages only: Font Setting, Miscellaneous and Skin Option. Others
    // get the full list, with Production and Cost & Profit Center depending on the working values.
    const bool plain = FUserLevel == 2;
    const TCompanyPreferenceValues& w = FModule->Working;
    for (int i = 0; i < int(std::size(Pages)); ++i) {
        bool listed = !plain;
        if (i == 4)
            listed = listed && w.Manufacturing;
        if (i == 9)
            listed = listed && (w.MultiDepartment || w.MultiProject);
        if (i == 11 || i == 13 || i == 14)
            listed = true;
        if (listed) {
            // The text is taken from the tab, which may be translated; the page number in the
            // item's data is what the code relies on.
            auto* item = new QListWidgetItem(PageControl1->tabText(i), lstSelection);
            item->setData(Qt::UserRole, i);
            if (current.isValid() && current.toInt() == i)
                lstSelection->setCurrentItem(item);
        }
    }
    FFilling = false;
}

// Returns the fixed captions of the listed pages in list order, whatever language the list shows,
// so they can be passed to SelectPage.
QStringList TfrmPreference::PageCaptions() const
{
    QStringList r;
    for (int i = 0; i < lstSelection->count(); ++i)
        r << QString::fromLatin1(Pages[lstSelection->item(i)->data(Qt::UserRole).toInt()].caption);
    return r;
}

// Compares with the fixed caption as well. Null means that the page is not listed, for example
// Production while the manufacturing module is off.
QListWidgetItem* TfrmPreference::PageItem(const QString& caption) const
{
    for (int i = 0; i < lstSelection->count(); ++i) {
        QListWidgetItem* item = lstSelection->item(i);
        if (caption == QLatin1String(Pages[item->data(Qt::UserRole).toInt()].caption))
            return item;
    }
    return nullptr;
}

// Shows the page with this fixed caption; an unknown one changes nothing. It works for a page
// chosen in the list and for one the code turns to, such as the page with a refused value.
void TfrmPreference::SelectPage(const QString& caption)
{
    for (int i = 0; i < int(std::size(Pages)); ++i)
        if (caption == QLatin1String(Pages[i].caption)) {
            // Leaving the Currency page saves the accounts of the currency shown, because opening
            // the page again runs FillCurrencies, which loads the boxes anew. An error does not
            // hold up the change of page.
            if (PageControl1->currentIndex() == 2 && i != 2 && !FCurrentCurrency.isEmpty())
                try {
                    SaveCurrencyAccounts(FCurrentCurrency);
                } catch (...) {
                }
            PageControl1->setCurrentIndex(i);
            if (i == 2)
                FillCurrencies();
            if (i == 13)
                findChild<QWidget*>(QStringLiteral("pnl"))->setVisible(FUserLevel < 2);
            // When the page was chosen by code, the list still points at the old one. It is moved
            // here under FFilling, so that the list does not call back into SelectPage.
            for (int row = 0; row < lstSelection->count(); ++row) {
                QListWidgetItem* item = lstSelection->item(row);
                if (item->data(Qt::UserRole).toInt() == i && lstSelection->currentItem() != item) {
                    FFilling = true;
                    lstSelection->setCurrentItem(item);
                    FFilling = false;
                }
            }
            return;
        }
}

// Reads the currencies afresh each time the page is opened and starts with the first. Names and
// IDs are added in the same step, since NewAccountPicked uses the combo's index to find the ID.
void TfrmPreference::FillCurrencies()
{
    FCurrencyIDs.clear();
    cboCurrency->clear();
    TIBSQL& q = FModule->sqlDefAccount();
    q.Close();
    q.SetSQLText(QStringLiteral("Select CurrencyName, CurrencyID from Currency"));
    q.ExecQuery();
    while (!q.Eof()) {
        cboCurrency->addItem(q.FieldByName(QStringLiteral("CURRENCYNAME")).AsString());
        FCurrencyIDs << q.FieldByName(QStringLiteral("CURRENCYID")).AsString();
        q.Next();
    }
    q.Close();
    // Without a currency in the table FCurrentCurrency is left alone. While it is empty, the saves
    // and merges of currency accounts are skipped.
    if (cboCurrency->count() == 0)
        return;
    cboCurrency->setCurrentIndex(0);
    FCurrentCurrency = cboCurrency->currentText();
    // Makes the present text of each box count as accepted before the accounts of the first
    // currency are loaded over it. These eight slots are the ones IsCurrencySlot names, and the
    // lists have to stay the same.
    for (int slot : {14, 15, 16, 17, 18, 19, 22, 23})
        FModule->SlotAccount[size_t(slot)] = SlotEdits[size_t(slot)]->text();
    FModule->LoadCurrencyDefaultAccounts(FCurrentCurrency, true);
    // The accounts as loaded become the base against which MergeStoredAccounts recognises the
    // clerk's changes.
    for (int slot : {14, 15, 16, 17, 18, 19, 22, 23})
        FShownAccounts[size_t(slot)] = SlotEdits[size_t(slot)]->text().trimmed();
}

// For slots 14 to 19 a box is emptied first when its list shows no account, so such an entry is
// stored as none. Slots 22 and 23 are passed as their boxes hold them.
void TfrmPreference::SaveCurrencyAccounts(const QString& currencyName)
{
    for (int slot : {14, 15, 16, 17, 18, 19})
        if (SlotCombos[size_t(slot)]->currentData().toString().isEmpty())
            SlotEdits[size_t(slot)]->clear();
    auto t = [this](int slot) { return SlotEdits[size_t(slot)]->text(); };
    FModule->SaveCurrencyDefaultAccounts(currencyName, t(14), t(15), t(16), t(17), t(18), t(19), t(22), t(23));
}

// Changing the currency saves the accounts of the old one before those of the new one are loaded
// into the same boxes. The combo already shows the new name when this runs, so each refusal has to
// put the old name back.
void TfrmPreference::CurrencyChosen(int index)
{
    const QString chosen = cboCurrency->itemText(index);
    // Choosing the same currency again must not reload the boxes, which would drop what was typed
    // since.
    if (chosen == FCurrentCurrency)
        return;
    try {
        // The currency can be changed with the mouse wheel while an account is still in its box.
        for (int slot : {14, 15, 16, 17, 18, 19, 22, 23})
            CheckTypedAccount(slot);
    } catch (...) {
        cboCurrency->setCurrentIndex(cboCurrency->findText(FCurrentCurrency));
        throw;
    }
    try {
        SaveCurrencyAccounts(FCurrentCurrency);
    } catch (const std::exception& e) {
        cboCurrency->setCurrentIndex(cboCurrency->findText(FCurrentCurrency));
        if (IsLockConflict(e))
            throw Exception(Format(PreferenceFormText::CURRENCY_LOCKED.Text(), {FCurrentCurrency}));
        throw;
    }
    // Changed only after the save succeeded; up to here the boxes still belong to the old
    // currency.
    FCurrentCurrency = chosen;
    FModule->LoadCurrencyDefaultAccounts(chosen, true);
    for (int slot : {14, 15, 16, 17, 18, 19, 22, 23})
        FShownAccounts[size_t(slot)] = SlotEdits[size_t(slot)]->text().trimmed();
}

// Derives which controls are enabled, visible or cleared from the state of the others. It keeps no
// state of its own and can be called at any time after BuildPages; it has to be called after code
// has ticked boxes, because that runs no click handler.
void TfrmPreference::UpdateRules()
{
    const bool multiWarehouse = Check("chkMultiWarehouse")->isChecked();
    Check("chkWhQty")->setText(multiWarehouse ? PreferenceFormText::WAREHOUSE_QTY_NEGATIVE.Text()
                                              : PreferenceFormText::QTY_NEGATIVE.Text());
    // Needs several warehouses, and also that the module has not locked the choice for this
    // company.
    Check("chkWPI")->setEnabled(multiWarehouse && !FModule->Working.WarehousePerItemLocked);
    const bool costCenter = Check("chkCostCenter")->isChecked();
    Check("chkMultiDept")->setEnabled(costCenter);
    Check("chkMultiProject")->setEnabled(costCenter);
    // Disabling alone would leave a tick that SaveAll still reads, so the confirmation is cleared
    // as well when its condition is gone.
    if (!Check("cbxAnyItemCM")->isChecked())
        Check("cbConfirmCreateSI")->setChecked(false);
    Check("cbConfirmCreateSI")->setEnabled(Check("cbxAnyItemCM")->isChecked());
    if (!Check("cbxAnyItemDM")->isChecked())
        Check("cbConfirmCreatePI")->setChecked(false);
    Check("cbConfirmCreatePI")->setEnabled(Check("cbxAnyItemDM")->isChecked());
    // Here the tick stays while the box is disabled, so it is back when the error option is turned
    // off. SaveAll stores the warning as off as long as the error is on.
    Check("cbWarnCOGS")->setEnabled(!Check("cbErrorCOGS")->isChecked());
    Check("cbAutoSearchOnDesc")->setEnabled(Check("cbAutoSearchForm")->isChecked());
    const bool jc = Check("chkUpdateJC")->isChecked();
    SlotEdits[32]->setEnabled(jc);
    SlotCombos[32]->setEnabled(jc);
    const bool perInvoice = Check("chkInvoice")->isChecked();
    findChild<QComboBox*>(QStringLiteral("cboNumber"))->setVisible(perInvoice);
    findChild<QLineEdit*>(QStringLiteral("edtTaxationNumber"))->setVisible(perInvoice);
}

void TfrmPreference::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The frame shows the page again when the main window changes its look (a skin tried or
    // taken back by Cancel after its transaction is gone): what the clerk changed stays as it is.
    if (FShown)
        return;
    FShown = true;
    // The tabs are translated by now: the list reads as they do.
    for (int row = 0; row < lstSelection->count(); ++row) {
        QListWidgetItem* item = lstSelection->item(row);
        item->setText(PageControl1->tabText(item->data(Qt::UserRole).toInt()));
    }
    RunGuarded([this] {
        LoadControls();
        // A level 2 user has no Company page in the list and therefore starts with the fonts.
        SelectPage(FUserLevel == 2 ? QStringLiteral("Font Setting") : QString::fromLatin1(Pages[0].caption));
    });
    // The keyboard starts in the page list: the arrows choose a page, Tab goes into it.
    lstSelection->setFocus(Qt::OtherFocusReason);
}

// Puts the stored values into the controls and takes the copies later comparisons rest on:
// FShownCompany, FShownColumns and FShownAccounts. Each copy is taken after its controls or values
// are final; taken earlier, it would make untouched settings look edited. UpdateRules comes last
// because it reads the finished state.
void TfrmPreference::LoadControls()
{
    const TUserPreference& u = FModule->UserPreference;
    const TCompanyPreferenceValues& w = FModule->Working;
    auto set = [this](const char* name, bool on) { Check(name)->setChecked(on); };
    set("chkconfirm", u.ConfirmBeforeExit);
    set("chkbackup", u.BackupOnClose);
    set("chkopenlastcompany", u.OpenLastCompany);
    set("ChkShowprice", u.ShowPrice);
    ShowCompanyValues(w);
    // The company values as read now, against which CompanyChanged and SaveAll find the switches
    // the clerk has changed.
    FShownCompany = w;
    set("chkShowReminder", u.ShowReminder);
    for (const PreferenceReminderPage::TReminderRow& row : PreferenceReminderPage::ReminderRows) {
        set(row.check, u.Reminder.Preferences.*row.flag);
        if (row.days)
            findChild<QLineEdit*>(QLatin1String(row.days))->setText(QString::asprintf("%d", u.Reminder.Preferences.*row.count));
    }
    set("cbConfirmCreateSI", u.ShowConfirmCreateSI);
    set("cbkShowWarnOvPay", u.ShowWarnOvPay);
    set("cbWarnCOGS", u.WarningUnderCOGS);
    set("cbErrorCOGS", u.ErrorUnderCOGS);
    set("cbRememberCust", u.RememberCustomer);
    set("cbWarningSameSNSales", u.WarnSameSNSales);
    set("cbInfCostCM", u.ShowCostInfoCM);
    set("cbConfirmCreatePI", u.ShowConfirmCreatePI);
    set("cbInfCostDM", u.ShowCostInfoDM);
    set("cbRememberVendor", u.RememberVendor);
    set("cbWarningSameSNPurchase", u.WarnSameSNPurchase);
    set("cbWarnDepartment", u.WarnDepartmentNotFilled);
    set("cbAutoLargeFont", u.AutoLargeFont);
    set("chkModifyRepBefPreview", u.ModifyReportBeforePreview);
    set("chkSaveLastPos", u.SavePosition);
    set("cbAutoSearchForm", u.AutoShowSearchForm);
    set("cbAutoSearchOnDesc", u.AutoSearchFormOnDescription);
    set("chkdisplaycurrency", u.DisplayCurrencyCent);
    set("chkLastOrder", u.SaveOrder);
    // The costing method can be changed only while the module reports that no item has a history.
    findChild<QComboBox*>(QStringLiteral("cboCosting"))->setEnabled(FModule->NoItemHistory());
    findChild<QComboBox*>(QStringLiteral("editVATCopies"))->setCurrentText(u.VATCopies);
    findChild<QRadioButton*>(QStringLiteral("optLargeFont"))->setChecked(u.LargeFont);
    findChild<QRadioButton*>(QStringLiteral("optNormalFont"))->setChecked(!u.LargeFont);
    findChild<QComboBox*>(QStringLiteral("cboFont"))->setCurrentText(u.FontName);
    // Shown as the controls can show them (a costing method the list does not hold shows its
    // first entry), so that only the clerk's own changes differ from what was shown.
    ShowCompanyColumns(CompanyColumnsFromModule());
    FShownColumns = CompanyColumnsFromControls();
    auto* numeric = findChild<QComboBox*>(QStringLiteral("cbNumericFormat"));
    // A stored format that is not in the list falls back to position 3, which shows up to four
    // decimals and negatives in brackets.
    numeric->setCurrentIndex(numeric->findText(u.ListFormsNumericFormat) >= 0 ? numeric->findText(u.ListFormsNumericFormat) : 3);
    auto* dates = findChild<QComboBox*>(QStringLiteral("cboDateformat"));
    // An unknown format leaves the list without a choice, and SaveAll then asks the clerk to
    // choose one.
    dates->setCurrentIndex(dates->findText(u.DateFormat));
    findChild<QRadioButton*>(QStringLiteral("rbEnglish"))->setChecked(u.Language == 0);
    findChild<QRadioButton*>(QStringLiteral("rbIndonesia"))->setChecked(u.Language != 0);
    findChild<QLineEdit*>(QStringLiteral("editFullLength"))->setText(u.FullLength);
    findChild<QLineEdit*>(QStringLiteral("editFullDetail"))->setText(u.FullDetail);
    findChild<QLineEdit*>(QStringLiteral("editHalfLength"))->setText(u.HalfLength);
    // Limits the stored number to the three entries, so 7 is shown as 2 and -1 as 0.
    findChild<QComboBox*>(QStringLiteral("cboIncludeARFiscal"))->setCurrentIndex(qBound(0, u.IncludeARFiscal, 2));
    findChild<QComboBox*>(QStringLiteral("cboIncludeAPFiscal"))->setCurrentIndex(qBound(0, u.IncludeAPFiscal, 2));
    // A colour text that cannot be read gives the default, so FChosenColor holds a usable colour
    // before the clerk picks one.
    if (!TryStringToColor(u.ExplorerColor, FChosenColor))
        FChosenColor = DefaultSchemeBaseColor;
    // This also sets the main window to the stored mode and, for a skin, applies it.
    SkinModeClick(u.SkinActive);
    // The state is read from the database's triggers, not from a saved setting. SaveAll compares
    // the box with it and switches the log only on a difference.
    FAuditAtShow = IsAuditTriggerActive(FModule->sqlDefAccount());
    set("chkAudit", FAuditAtShow);
    FLanguageAtShow = u.Language;

    FModule->LoadItemDefaultAccounts();
    FModule->LoadProductionDefaultAccounts();
    QString retained;
    FModule->EnsureRetainedEarningAccount(true, retained);
    // When the call above gives no account back, the stored default is looked up directly and, if
    // there is one, put into slot 20.
    if (retained.isEmpty()) {
        const QString stored = GetDefaultAccount(FModule->sqlDefAccount(), QStringLiteral("RETAINED_EARNING"));
        if (!stored.isEmpty())
            FModule->SetDefaultAccountSlot(20, stored, true);
    }
    FModule->LoadIncomeTaxAccount();
    FModule->LoadDiffUnbilledAccount();
    FModule->LoadProjectDefaultAccounts();
    FModule->LoadRolloverJCAccount();
    // Closes off what was done while loading and keeps the transaction going, so that a rollback
    // by Cancel goes back to this point and not further.
    FModule->WorkTransaction()->CommitRetaining();
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
        if (SlotEdits[size_t(slot)])
            FShownAccounts[size_t(slot)] = SlotEdits[size_t(slot)]->text().trimmed();
    // The retained-earnings account can be exchanged only while none is set or the present one has
    // no balance.
    const bool noBalance = SlotEdits[20]->text().isEmpty() || FModule->AccountHasNoBalance(SlotEdits[20]->text());
    SlotEdits[20]->setEnabled(noBalance);
    SlotCombos[20]->setEnabled(noBalance);
    // Whether invoice numbers may be edited is for level 0 alone to decide; others see the box
    // disabled.
    Check("chkEditInvNo")->setEnabled(FUserLevel == 0);
    UpdateRules();
}

// Starts from the values shown at load, so a field without a control keeps its value and does not
// count as the clerk's change in a merge.
TCompanyPreferenceValues TfrmPreference::CompanyValuesFromControls() const
{
    auto checked = [this](const char* name) { return Check(name)->isChecked(); };
    auto comboIndex = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name))->currentIndex(); };
    TCompanyPreferenceValues v = FShownCompany;
    v.UseCategory = checked("cboUseCategory");
    // A list without a choice gives -1; the stored month is then kept instead of becoming 0.
    if (const int month = comboIndex("cboStartmonth"); month >= 0)
        v.StartMonth = month + 1;
    if (const int day = comboIndex("cboStartPeriod"); day >= 0)
        v.StartDay = day + 1;
    v.MultiWarehouse = checked("chkMultiWarehouse");
    v.MultiUnit = checked("chkMultiUnit");
    v.UseSerialNumber = checked("chkUseSerialNumber");
    v.SalesReturnShow = comboIndex("radioShowCM");
    v.AnyItemInSalesReturn = checked("cbxAnyItemCM");
    v.PurchaseReturnShow = comboIndex("radioShowDM");
    v.AnyItemInPurchaseReturn = checked("cbxAnyItemDM");
    v.Manufacturing = checked("chkManufacturing");
    v.MultiDepartment = checked("chkMultiDept");
    v.MultiProject = checked("chkMultiProject");
    v.WarehouseQtyCanBeNegative = checked("chkWhQty");
    v.WarehousePerItem = checked("chkWPI");
    v.AutoRefreshList = checked("cbAutoRefreshlist");
    // The list position becomes two switches: 0 gives false and false, 1 gives true and false, 2
    // gives true and true.
    v.TaxRoundToInteger = comboIndex("cboNumber") > 0;
    v.TaxRoundUp = comboIndex("cboNumber") == 2;
    v.RoundTaxPerItem = checked("chkItem");
    v.RoundTaxPerInvoice = checked("chkInvoice");
    v.CanEditInvoiceNumber = checked("chkEditInvNo");
    v.CodeInTaxInvoiceNo = checked("cbkIncludeCode");
    v.ControlQtyMeasurement = checked("chkDoubleQty");
    v.WarnSerialNumberNotSet = checked("cbWarningSerialNumber");
    v.ItemCostUpdateType = comboIndex("rbItemCostRI");
    v.SaveCostDifferenceToAccount = checked("chkUpdateJC");
    v.RecalculateCostLog = checked("chkAuditCost");
    v.UpdateCostOnResaveSalesReturn = checked("cbUpdateCostSR");
    return v;
}

// The counterpart of CompanyValuesFromControls: what is shown here should be read back there as
// the same values. It does not adjust dependent controls, so callers follow it with UpdateRules.
void TfrmPreference::ShowCompanyValues(const TCompanyPreferenceValues& w)
{
    auto set = [this](const char* name, bool on) { Check(name)->setChecked(on); };
    set("cboUseCategory", w.UseCategory);
    set("chkMultiWarehouse", w.MultiWarehouse);
    set("chkMultiUnit", w.MultiUnit);
    set("chkWhQty", w.WarehouseQtyCanBeNegative);
    set("chkWPI", w.WarehousePerItem);
    set("chkEditInvNo", w.CanEditInvoiceNumber);
    set("chkDoubleQty", w.ControlQtyMeasurement);
    set("chkAuditCost", w.RecalculateCostLog);
    set("chkManufacturing", w.Manufacturing);
    set("chkCostCenter", w.MultiDepartment || w.MultiProject);
    set("chkMultiDept", w.MultiDepartment);
    set("chkMultiProject", w.MultiProject);
    set("chkUseSerialNumber", w.UseSerialNumber);
    set("cbWarningSerialNumber", w.WarnSerialNumberNotSet);
    set("cbxAnyItemCM", w.AnyItemInSalesReturn);
    set("cbUpdateCostSR", w.UpdateCostOnResaveSalesReturn);
    set("cbxAnyItemDM", w.AnyItemInPurchaseReturn);
    set("chkUpdateJC", w.SaveCostDifferenceToAccount);
    set("chkInvoice", w.RoundTaxPerInvoice);
    set("cbkIncludeCode", w.CodeInTaxInvoiceNo);
    set("chkItem", w.RoundTaxPerItem);
    set("cbAutoRefreshlist", w.AutoRefreshList);
    // A month outside 1 to 12 leaves the list without a choice, which the reading side takes as
    // "keep what is stored". The start day is treated alike for 1 to 28.
    findChild<QComboBox*>(QStringLiteral("cboStartmonth"))->setCurrentIndex(w.StartMonth >= 1 && w.StartMonth <= 12 ? w.StartMonth - 1 : -1);
    findChild<QComboBox*>(QStringLiteral("cboStartPeriod"))->setCurrentIndex(w.StartDay >= 1 && w.StartDay <= 28 ? w.StartDay - 1 : -1);
    findChild<QComboBox*>(QStringLiteral("rgTaxationReport"))->setCurrentIndex(w.TaxReport1107 ? 1 : 0);
    findChild<QComboBox*>(QStringLiteral("radioShowCM"))->setCurrentIndex(w.SalesReturnShow);
    findChild<QComboBox*>(QStringLiteral("radioShowDM"))->setCurrentIndex(w.PurchaseReturnShow);
    findChild<QComboBox*>(QStringLiteral("rbItemCostRI"))->setCurrentIndex(qBound(0, w.ItemCostUpdateType, 2));
    // Rounding off gives position 0 whatever the direction says; rounding on gives 2 when upwards
    // and 1 when downwards.
    findChild<QComboBox*>(QStringLiteral("cboNumber"))->setCurrentIndex(!w.TaxRoundToInteger ? 0 : w.TaxRoundUp ? 2 : 1);
}

// Numbers stay text here, as typed and unchecked, so that the comparison in MergeCompanyColumns
// sees exactly what the clerk changed.
TfrmPreference::TCompanyColumns TfrmPreference::CompanyColumnsFromControls() const
{
    TCompanyColumns c;
    c.TaxationNumber = findChild<QLineEdit*>(QStringLiteral("edtTaxationNumber"))->text();
    c.CostingMethod = findChild<QComboBox*>(QStringLiteral("cboCosting"))->currentData().toString();
    c.AgingRange = findChild<QLineEdit*>(QStringLiteral("edtAgingRange"))->text();
    c.AgingFromDue = findChild<QRadioButton*>(QStringLiteral("rbAgingDueDate"))->isChecked();
    return c;
}

TfrmPreference::TCompanyColumns TfrmPreference::CompanyColumnsFromModule() const
{
    TCompanyColumns c;
    // A company that rounds its tax to whole numbers but has no number stored (a new company)
    // reads 1, the least its rounding takes and one that rounds alike; so the box shows what a
    // save can keep, and only the clerk's own change of it counts as a change.
    c.TaxationNumber = QString::number(FModule->Working.TaxRoundToInteger && FModule->TaxationNumber == 0
                                           ? 1 : FModule->TaxationNumber);
    c.CostingMethod = FModule->CostingMethod;
    c.AgingRange = QString::number(FModule->AgingRange);
    c.AgingFromDue = FModule->AgingFromDue;
    return c;
}

void TfrmPreference::ShowCompanyColumns(const TCompanyColumns& c)
{
    findChild<QLineEdit*>(QStringLiteral("edtTaxationNumber"))->setText(c.TaxationNumber);
    auto* costingMethods = findChild<QComboBox*>(QStringLiteral("cboCosting"));
    // The entries carry their codes in capitals, so a stored " fifo " is found as FIFO.
    costingMethods->setCurrentIndex(costingMethods->findData(c.CostingMethod.trimmed().toUpper()));
    findChild<QLineEdit*>(QStringLiteral("edtAgingRange"))->setText(c.AgingRange);
    findChild<QRadioButton*>(QStringLiteral("rbAgingDueDate"))->setChecked(c.AgingFromDue);
    findChild<QRadioButton*>(QStringLiteral("rbAgingInvoiceDate"))->setChecked(!c.AgingFromDue);
}

// Decides field by field: a value that differs from what was shown is the clerk's and wins,
// otherwise the stored one is taken. With 30 shown and 45 stored meanwhile, an untouched range
// gives 45, while a typed 60 gives 60.
TfrmPreference::TCompanyColumns TfrmPreference::MergeCompanyColumns(const TCompanyColumns& mine, const TCompanyColumns& shown,
                                                                    const TCompanyColumns& stored)
{
    TCompanyColumns r = stored;
    if (mine.TaxationNumber != shown.TaxationNumber)
        r.TaxationNumber = mine.TaxationNumber;
    if (mine.CostingMethod != shown.CostingMethod)
        r.CostingMethod = mine.CostingMethod;
    if (mine.AgingRange != shown.AgingRange)
        r.AgingRange = mine.AgingRange;
    if (mine.AgingFromDue != shown.AgingFromDue)
        r.AgingFromDue = mine.AgingFromDue;
    return r;
}

// Brings in company settings that were saved elsewhere while the window is open, without losing
// what the clerk has changed but not saved.
void TfrmPreference::CompanyChanged()
{
    if (FSaving || !isVisible()) {
        // A notice during a save is remembered, and btnOKClick runs it if the save fails. One that
        // comes while the window is hidden is dropped.
        FCompanyChangePending = FSaving;
        return;
    }
    FCompanyChangePending = false;
    const TCompanyPreferenceValues stored = FModule->ReadCompanyPreferences();
    // Merged before FShownCompany is replaced below; measured against the new base, the clerk's
    // untouched switches would look like edits wherever another user changed them.
    const TCompanyPreferenceValues shown =
        TdmPreference::MergeCompanyPreferences(CompanyValuesFromControls(), FShownCompany, stored);
    FShownCompany = stored;
    FModule->Working = stored;
    ShowCompanyValues(shown);
    // Read before the module refreshes, while the controls still hold what the clerk typed.
    const TCompanyColumns mine = CompanyColumnsFromControls();
    FModule->RefreshCompany();
    ShowCompanyColumns(CompanyColumnsFromModule());
    // The stored values are passed through the controls and read back, so that the new base has
    // the same form as later readings. Only then is the merged result shown.
    const TCompanyColumns storedShown = CompanyColumnsFromControls();
    ShowCompanyColumns(MergeCompanyColumns(mine, FShownColumns, storedShown));
    FShownColumns = storedShown;
    UpdateRules();
}

// Saves everything or throws. Checks and reading of the controls come first, then the company part
// in one transaction, then the personal settings. A plain user skips the company part. btnOKClick
// closes the window only when this returns normally.
void TfrmPreference::SaveAll()
{
    using namespace PreferenceFormText;
    // OK reached without leaving a box: a refusal keeps the window open with nothing saved.
    if (FUserLevel < 2)
        for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot)
            CheckTypedAccount(slot);
    auto* skins = findChild<QListWidget*>(QStringLiteral("listSkin"));
    // Skin mode cannot be saved without a chosen skin, for example when the stored one was not
    // found in the folder.
    if (findChild<QRadioButton*>(QStringLiteral("rbSkin"))->isChecked() && !skins->currentItem())
        throw Exception(SELECT_SKIN.Text());
    // Applies a skin that was picked but not yet tried; it does nothing when the Apply button is
    // disabled.
    btnApplyClick();
    // With the box ticked, slot 32 has to name the account that takes the cost difference.
    if (FUserLevel < 2 && Check("chkUpdateJC")->isChecked() && SlotEdits[32]->text().trimmed().isEmpty())
        throw Exception(Format(JOB_COST_MISSING.Text(), {"Job Cost Account"}));
    // An entry whose list shows no account is not saved.
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 33, 26, 27, 28, 29, 30, 31, 14, 15, 16, 17, 18, 19})
        if (SlotCombos[size_t(slot)]->currentData().toString().isEmpty())
            SlotEdits[size_t(slot)]->clear();
    auto checked = [this](const char* name) { return Check(name)->isChecked(); };
    auto comboIndex = [this](const char* name) { return findChild<QComboBox*>(QLatin1String(name))->currentIndex(); };
    const int dateIndex = comboIndex("cboDateformat");
    if (dateIndex < 0)
        throw Exception(PreferenceFormText::CHOOSE_DATE_FORMAT.Text());

    // Works on a copy, so a refusal further down leaves the module's settings as they were, and
    // fields without a control keep their values.
    TUserPreference u = FModule->UserPreference;
    u.ConfirmBeforeExit = checked("chkconfirm");
    u.BackupOnClose = checked("chkbackup");
    u.OpenLastCompany = checked("chkopenlastcompany");
    u.ShowPrice = checked("ChkShowprice");
    u.VATCopies = findChild<QComboBox*>(QStringLiteral("editVATCopies"))->currentText();
    u.ShowReminder = checked("chkShowReminder");
    for (const PreferenceReminderPage::TReminderRow& row : PreferenceReminderPage::ReminderRows) {
        u.Reminder.Preferences.*row.flag = checked(row.check);
        if (row.days) {
            QLineEdit* days = findChild<QLineEdit*>(QLatin1String(row.days));
            try {
                u.Reminder.Preferences.*row.count = PreferenceReminderPage::DayCount(days->text());
            } catch (...) {
                // The page has to be shown before the focus can go to the box on it. The error is
                // then passed on to stop the save.
                SelectPage(QStringLiteral("Reminder"));
                days->setFocus(Qt::OtherFocusReason);
                throw;
            }
        }
    }
    u.ShowConfirmCreateSI = checked("cbConfirmCreateSI");
    u.ShowWarnOvPay = checked("cbkShowWarnOvPay");
    // The error makes the warning pointless, so with both ticked only the error is stored.
    u.WarningUnderCOGS = checked("cbWarnCOGS") && !checked("cbErrorCOGS");
    u.ErrorUnderCOGS = checked("cbErrorCOGS");
    u.RememberCustomer = checked("cbRememberCust");
    u.WarnSameSNSales = checked("cbWarningSameSNSales");
    u.ShowCostInfoCM = checked("cbInfCostCM");
    u.ShowConfirmCreatePI = checked("cbConfirmCreatePI");
    u.ShowCostInfoDM = checked("cbInfCostDM");
    u.RememberVendor = checked("cbRememberVendor");
    u.WarnSameSNPurchase = checked("cbWarningSameSNPurchase");
    u.WarnDepartmentNotFilled = checked("cbWarnDepartment");
    u.LargeFont = findChild<QRadioButton*>(QStringLiteral("optLargeFont"))->isChecked();
    u.AutoLargeFont = checked("cbAutoLargeFont");
    u.FontName = findChild<QComboBox*>(QStringLiteral("cboFont"))->currentText();
    u.ModifyReportBeforePreview = checked("chkModifyRepBefPreview");
    u.SavePosition = checked("chkSaveLastPos");
    u.AutoShowSearchForm = checked("cbAutoSearchForm");
    u.AutoSearchFormOnDescription = checked("cbAutoSearchOnDesc");
    u.DisplayCurrencyCent = checked("chkdisplaycurrency");
    u.ListFormsNumericFormat = findChild<QComboBox*>(QStringLiteral("cbNumericFormat"))->currentText();
    u.DateFormat = QString::fromLatin1(DateFormats[dateIndex]);
    u.Language = findChild<QRadioButton*>(QStringLiteral("rbEnglish"))->isChecked() ? 0 : 1;
    // The paper lengths are whole numbers of lines.
    for (auto [name, value] : {std::pair{"editFullLength", &u.FullLength}, std::pair{"editFullDetail", &u.FullDetail},
                               std::pair{"editHalfLength", &u.HalfLength}})
        *value = QString::number(PreferenceReminderPage::DayCount(findChild<QLineEdit*>(QLatin1String(name))->text()));
    u.IncludeARFiscal = std::max(0, comboIndex("cboIncludeARFiscal"));
    u.IncludeAPFiscal = std::max(0, comboIndex("cboIncludeAPFiscal"));
    u.SkinActive = findChild<QRadioButton*>(QStringLiteral("rbSkin"))->isChecked();
    // In classic mode the stored skin name is kept, so going back to skins later finds the earlier
    // one.
    if (u.SkinActive) {
        auto* skins = findChild<QListWidget*>(QStringLiteral("listSkin"));
        if (skins->currentItem())
            u.SkinName = skins->currentItem()->text();
    }
    u.ExplorerColor = ColorToString(FChosenColor);

    // The company's part only for those who may change it (a plain user sees only the pages of
    // its own settings; its rights may also have been lowered since the window opened).
    bool companyPart = FUserLevel < 2;
    // The rights are asked for again at the moment of saving. When none are available, the level
    // read in FormCreate decides alone.
    if (const TUserPrivilage* rights = GetUserPrivilage())
        companyPart = companyPart && rights->UserLevel < 2;
    if (companyPart) {
        // What another workstation saved since the switches were shown is kept: only the switches
        // changed here are written over it.
        TCompanyPreferenceValues v = TdmPreference::MergeCompanyPreferences(CompanyValuesFromControls(), FShownCompany,
                                                                            FModule->ReadCompanyPreferences());
        v.TaxReport1107 = false;
        // The same for the tax precision number, the costing method and the aging settings.
        const TCompanyColumns mineColumns = CompanyColumnsFromControls();
        FModule->RefreshCompany();
        // The clerk's columns were read before RefreshCompany and the module's after it, so this
        // compares the edits with what is stored now. In the other order a change by another user
        // would be missed.
        const TCompanyColumns columns = MergeCompanyColumns(mineColumns, FShownColumns, CompanyColumnsFromModule());

        // Company part first checked and written in the preferences transaction, so that a refusal
        // leaves both the registry and the database as they were.
        FModule->Working.TaxRoundToInteger = v.TaxRoundToInteger;
        // The number is checked only when tax is rounded per invoice, since its box is hidden
        // otherwise and the clerk could not correct it.
        if (v.RoundTaxPerInvoice) {
            try {
                FModule->SetTaxationNumber(CheckTaxationNumber(columns.TaxationNumber));
            } catch (...) {
                SelectPage(QStringLiteral("Taxation"));
                findChild<QLineEdit*>(QStringLiteral("edtTaxationNumber"))->setFocus(Qt::OtherFocusReason);
                throw;
            }
        }
        const QString costing = columns.CostingMethod;
        bool ok = false;
        const int agingRange = columns.AgingRange.toInt(&ok);
        // The company's writes stand together in this block, so that a failure in one of them
        // undoes those before it.
        try {
            FModule->SetCostingMethod(costing);
            FModule->SaveCompanyPreferences(v);
            // The log is switched only when the box differs from the state found at opening.
            if (checked("chkAudit") != FAuditAtShow)
                FModule->SetAuditTrail(checked("chkAudit"));
            // Has to run before the boxes are read below. It replaces untouched accounts with what
            // is stored now; without it the save would write old accounts over those another user
            // saved meanwhile.
            MergeStoredAccounts();
            auto t = [this](int slot) { return SlotEdits[size_t(slot)]->text().trimmed(); };
            // The arguments are not in slot order: sales, sales return, inventory, cost of goods,
            // expense, purchase return, item discount, goods in transit, unbilled goods.
            // Exchanging two would store an account under the wrong default.
            FModule->SaveItemDefaultAccounts(t(2), t(3), t(1), t(5), t(7), t(6), t(4), t(9), t(8), false);
            FModule->SaveProductionDefaultAccounts(t(12), t(13), t(33));
            FModule->SaveRetainedEarningAccount(t(20));
            FModule->SaveIncomeTaxAccount(t(24));
            FModule->SaveDiffUnbilledAccount(t(25));
            FModule->SaveProjectDefaultAccounts(t(26), t(27), t(28), t(29), t(30), t(31));
            FModule->SaveRolloverJCAccount(t(32));
            // Empty as long as the Currency page has never been opened; its boxes then hold
            // nothing that was loaded, and saving them would store empty accounts.
            if (!FCurrentCurrency.isEmpty())
                SaveCurrencyAccounts(FCurrentCurrency);
            FModule->ApplyCostingMethod();
            // A range that is not a number, such as an empty box, is stored as 30 days.
            FModule->SaveAgingSettings(ok ? agingRange : 30, columns.AgingFromDue);
            FModule->WorkTransaction()->Commit();
        } catch (const std::exception& e) {
            // Undoes the writes but keeps the transaction going, so the clerk can correct the
            // entry and press OK again.
            if (FModule->WorkTransaction()->InTransaction())
                FModule->WorkTransaction()->RollbackRetaining();
            // Evaluated from the right: the chosen method is set back to the old one, so the
            // module does not carry a change that was rolled back.
            FModule->OldCostingMethod = FModule->CostingMethod = FModule->OldCostingMethod;
            if (IsLockConflict(e))
                throw Exception(SAVE_LOCKED.Text());
            throw;
        }
    }
    // Reached after the company part was committed or skipped, so a refusal there leaves the
    // personal settings unsaved as well.
    FModule->SaveUserPreferences(u);
    SetWarnDepartmentNotFilled(u.WarnDepartmentNotFilled);
    // The main window is told of a new language by a posted message, which it handles after this
    // save has returned: 1 for English, 2 for the other language.
    if (u.Language != FLanguageAtShow)
        PostMessage(MainWindowHandle(), 2055, 0, u.Language == 0 ? 1 : 2);
    // Takes effect for the running program at once. "mmm dd yy" at position 3 begins with the
    // month and gives MM/dd/yyyy; "dd mmm yy" at position 2 gives dd/MM/yyyy.
    FormatSettings().ShortDateFormat =
        (dateIndex == 1 || dateIndex == 3) ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy");
}

// Both buttons are disabled during the save so that it cannot be started twice or cancelled half
// way. FSaving makes the change notices caused by the save itself wait.
void TfrmPreference::btnOKClick()
{
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    FSaving = true;
    const bool saved = RunGuarded([this] { SaveAll(); });
    FSaving = false;
    // After a failed save the window stays open, so a change that arrived meanwhile is brought in
    // now. After a good save the window closes and needs it no longer.
    if (!saved && FCompanyChangePending)
        RunGuarded([this] { CompanyChanged(); });
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
    if (!saved)
        return;
    FSaved = true;
    Close();
}

// Gives up the edits: the open transaction is rolled back and the main window gets its stored look
// again, since skins and colours were tried on it directly. The window is closed only if that
// worked.
void TfrmPreference::btnCancelClick()
{
    // From here on a box that is left is not checked: everything typed is given up.
    FCancelling = true;
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    const bool done = RunGuarded([this] {
        if (FModule->WorkTransaction()->InTransaction())
            FModule->WorkTransaction()->Rollback();
        // The main window looks as the stored settings say again.
        const TUserPreference& stored = FModule->UserPreference;
        SetMainSkinActive(stored.SkinActive);
        if (stored.SkinActive) {
            ApplyMainSkin(QDir(SkinFolder).filePath(stored.SkinName + QStringLiteral(".ssk")));
        } else {
            TColor color = DefaultSchemeBaseColor;
            if (!TryStringToColor(stored.ExplorerColor, color))
                color = DefaultSchemeBaseColor;
            FChosenColor = color;
            RefreshMainColor(color);
        }
    });
    btnOK->setEnabled(true);
    btnCancel->setEnabled(true);
    // If the window stays open after all, leaving a box must be checked again.
    if (!done || !Close())
        FCancelling = false;
}

// Runs for any way of closing. A transaction still open, as when the window is closed without OK
// or Cancel, is rolled back here.
void TfrmPreference::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    RunGuarded([this] {
        if (FModule->WorkTransaction()->InTransaction())
            FModule->WorkTransaction()->Rollback();
    });
    // These callbacks work on the controls of this window, so they are removed before it goes; a
    // late notice from the module then finds nothing to call.
    FModule->OnSlotChanged = nullptr;
    FModule->OnAfterRefreshPref = nullptr;
    FModule->OnCompanyChanged = nullptr;
    FModule->OnDefaultAccountsChanged = nullptr;
    TAnchestorForm::FormClose(sender, action);
}

// Makes Enter move to the next control and Shift+Enter to the previous one, after the base class
// has seen the key.
void TfrmPreference::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        // Buttons, which include check boxes and radio buttons, and lists keep Enter for
        // themselves; so does a combo whose list is open, where Enter takes the entry.
        if (qobject_cast<QAbstractButton*>(focused) || qobject_cast<QListWidget*>(focused))
            return;
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        // Zero marks the key as used.
        key = 0;
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}

// Returns the number to store or throws with the reason. With decimal places it takes 0 to 4, with
// a rounding 1 or more: 5 is refused under the first and accepted under the second, 0 the other
// way round.
int TfrmPreference::CheckTaxationNumber(const QString& text) const
{
    using namespace PreferenceFormText;
    auto* mode = findChild<QComboBox*>(QStringLiteral("cboNumber"));
    const bool decimalPlaces = mode->currentIndex() <= 0;
    bool ok = false;
    // Commas are dropped as thousands separators, so "1,000" is read as 1000.
    int number = QString(text).remove(QLatin1Char(',')).trimmed().toInt(&ok);
    // Text that is no number counts as the smallest number the mode takes.
    if (!ok)
        number = decimalPlaces ? 0 : 1;
    if (number < 0)
        throw Exception(Format(TAX_BELOW_ZERO.Text(), {QStringLiteral("Number")}));
    if (!decimalPlaces && number == 0)
        throw Exception(Format(TAX_MUST_BE_GREATER.Text(), {mode->currentText(), QStringLiteral("0")}));
    if (decimalPlaces && number > 4)
        throw Exception(Format(TAX_MUST_BE_LESS.Text(), {QStringLiteral("Decimal Places"), QStringLiteral("5")}));
    return number;
}

namespace PreferenceFormDetail {
// The slots whose accounts belong to a currency, not to the company as a whole.
// MergeStoredAccounts leaves them alone until a currency has been loaded.
bool IsCurrencySlot(int slot)
{
    return (slot >= 14 && slot <= 19) || slot == 22 || slot == 23;
}
} // namespace PreferenceFormDetail

// Works in three steps: remember and empty the slots, load what is stored, then put the clerk's
// own changes back on top. CompanyChanged does the same for the switches.
void TfrmPreference::MergeStoredAccounts()
{
    // What the clerk typed or picked here since the accounts were shown stays; every other slot
    // takes what is stored now, so that another user's saved accounts are not written back over.
    std::array<QString, DefaultAccountSlotCount + 1> mine;
    // The account the slot last accepted: a text still being typed is checked when the clerk
    // leaves the box, as before.
    std::array<QString, DefaultAccountSlotCount + 1> accepted;
    std::array<bool, DefaultAccountSlotCount + 1> changed{};
    const bool currencyShown = !FCurrentCurrency.isEmpty();
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot) {
        if (!SlotEdits[size_t(slot)] || (IsCurrencySlot(slot) && !currencyShown))
            continue;
        // The text in the box and the accepted account are kept apart, because a half-typed number
        // must come back as text without counting as accepted.
        mine[size_t(slot)] = SlotEdits[size_t(slot)]->text().trimmed();
        accepted[size_t(slot)] = FModule->SlotAccount[size_t(slot)];
        // Compared with the account as last loaded, so typing a number and then restoring the old
        // one is no change.
        changed[size_t(slot)] = mine[size_t(slot)] != FShownAccounts[size_t(slot)];
        FFilling = true;
        // Emptied so that a slot for which nothing is stored any more ends up empty and does not
        // keep its old account.
        SlotEdits[size_t(slot)]->clear();
        FFilling = false;
        FModule->SlotAccount[size_t(slot)].clear();
        ShowAccountInCombo(slot, QString());
    }
    FModule->LoadItemDefaultAccounts();
    FModule->LoadProductionDefaultAccounts();
    const QString retained = GetDefaultAccount(FModule->sqlDefAccount(), QStringLiteral("RETAINED_EARNING"));
    if (!retained.isEmpty())
        FModule->SetDefaultAccountSlot(20, retained, true);
    FModule->LoadIncomeTaxAccount();
    FModule->LoadDiffUnbilledAccount();
    FModule->LoadProjectDefaultAccounts();
    FModule->LoadRolloverJCAccount();
    if (currencyShown)
        FModule->LoadCurrencyDefaultAccounts(FCurrentCurrency, true);
    for (int slot = 1; slot <= DefaultAccountSlotCount; ++slot) {
        if (!SlotEdits[size_t(slot)] || (IsCurrencySlot(slot) && !currencyShown))
            continue;
        // The stored account becomes the new base even where the clerk's change is put back. With
        // 1100 shown, 1200 typed and 1150 stored meanwhile, the base is 1150 and the box 1200,
        // which still counts as changed next time.
        FShownAccounts[size_t(slot)] = SlotEdits[size_t(slot)]->text().trimmed();
        if (!changed[size_t(slot)])
            continue;
        const QString& account = accepted[size_t(slot)];
        SlotEdits[size_t(slot)]->setText(mine[size_t(slot)]);
        FModule->SlotAccount[size_t(slot)] = account;
        FModule->DefaultAccounts()->CurrentAccount[size_t(slot)] = account;
        // The clerk's account may be missing from the list read before, so the list is fetched
        // again rather than showing the slot as empty.
        if (!account.isEmpty() && SlotCombos[size_t(slot)]->findData(account) < 0) {
            FModule->RefreshAccountList(slot);
            FillCombo(slot);
        }
        ShowAccountInCombo(slot, account);
    }
}

// Lists the skins by file name in alphabetical order: "Blue.ssk" appears as "Blue", and
// btnApplyClick adds the extension again. A missing folder gives an empty list.
void TfrmPreference::FillSkins()
{
    auto* skins = findChild<QListWidget*>(QStringLiteral("listSkin"));
    FFilling = true;
    skins->clear();
    // The names of the skin files without their four-character extension.
    for (const QString& file : QDir(SkinFolder).entryList({QStringLiteral("*.ssk")}, QDir::Files, QDir::Name))
        skins->addItem(file.left(file.size() - 4));
    FFilling = false;
}

// Selects a skin in the list without applying it and tells whether it was found; upper and lower
// case make no difference. If it is missing, the main window's skin is switched off and the clerk
// is told.
bool TfrmPreference::SelectSkin(const QString& name)
{
    auto* skins = findChild<QListWidget*>(QStringLiteral("listSkin"));
    const auto found = skins->findItems(name, Qt::MatchFixedString);
    if (found.isEmpty()) {
        SetMainSkinActive(false);
        ShowMessage(Format(PreferenceFormText::SKIN_NOT_FOUND.Text(), {name}));
        return false;
    }
    // Keeps the row change from enabling the Apply button; the callers decide that themselves.
    FFilling = true;
    skins->setCurrentItem(found.first());
    FFilling = false;
    return true;
}

// The skin controls and the colour controls are for opposite modes, so one group is enabled while
// the other is not.
void TfrmPreference::UpdateSkinButtons()
{
    const bool skinned = findChild<QRadioButton*>(QStringLiteral("rbSkin"))->isChecked();
    findChild<QListWidget*>(QStringLiteral("listSkin"))->setEnabled(skinned);
    findChild<QPushButton*>(QStringLiteral("btnApply"))->setEnabled(skinned);
    findChild<QPushButton*>(QStringLiteral("btnDefaultSkin"))->setEnabled(skinned);
    findChild<QPushButton*>(QStringLiteral("btnChangeColor"))->setEnabled(!skinned);
    findChild<QPushButton*>(QStringLiteral("btnDefaultColor"))->setEnabled(!skinned);
}

// Used both for a click on the radio buttons and by LoadControls, so it sets the buttons itself.
// UpdateSkinButtons has to come before btnApplyClick, because it enables Apply and applying does
// nothing while that button is disabled.
void TfrmPreference::SkinModeClick(bool skinned)
{
    findChild<QRadioButton*>(QStringLiteral("rbSkin"))->setChecked(skinned);
    findChild<QRadioButton*>(QStringLiteral("rbClassic"))->setChecked(!skinned);
    UpdateSkinButtons();
    SetMainSkinActive(skinned);
    if (!skinned)
        return;
    // Entering skin mode starts from the stored skin, not from one picked earlier in the list. If
    // it is not there, Apply stays disabled until the clerk picks another.
    if (SelectSkin(FModule->UserPreference.SkinName))
        btnApplyClick();
    else
        findChild<QPushButton*>(QStringLiteral("btnApply"))->setEnabled(false);
}

// The enabled state of the button is the sign that a pick has not been applied yet. It is disabled
// at once, so SaveAll can call this without applying the same skin twice.
void TfrmPreference::btnApplyClick()
{
    auto* apply = findChild<QPushButton*>(QStringLiteral("btnApply"));
    if (!apply->isEnabled())
        return;
    apply->setEnabled(false);
    QListWidgetItem* item = findChild<QListWidget*>(QStringLiteral("listSkin"))->currentItem();
    if (item)
        ApplyMainSkin(QDir(SkinFolder).filePath(item->text() + QStringLiteral(".ssk")));
}

void TfrmPreference::btnDefaultSkinClick()
{
    if (!SelectSkin(QString::fromLatin1(DefaultSkinName)))
        return;
    // Selecting from code does not enable the button, so it is done here; otherwise the next call
    // would return at once.
    findChild<QPushButton*>(QStringLiteral("btnApply"))->setEnabled(true);
    btnApplyClick();
}

// Shows the chosen colour on the main window straight away. It is stored by SaveAll from
// FChosenColor, and Cancel brings the stored one back.
void TfrmPreference::btnChangeColorClick()
{
    TColor color = FChosenColor;
    if (!AskColor(color))
        return;
    FChosenColor = color;
    RefreshMainColor(FChosenColor);
}

// As with a chosen colour, the default is only tried on the main window until OK stores it.
void TfrmPreference::btnDefaultColorClick()
{
    FChosenColor = DefaultSchemeBaseColor;
    RefreshMainColor(FChosenColor);
}

// Registers how the window is made under its class name, so that it can be opened by that name.
// Database and user are asked for when the window is created, not here, so registering may come
// before a login.
void RegisterPreferenceForms()
{
    RegisterPageForm(QStringLiteral("TfrmPreference"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPreference>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
