/*
 * Lists the chart of accounts in a grid and opens other pages from the selected row. Rows travel
 * from the account module's list through FSource to the grid, and a data change comes back as
 * OnDataChange to enable or disable the row commands. The filter controls only hold the choice:
 * ApplyFilter copies it into the module and Reopen reads the list again, while FFilling silences
 * the controls when code sets them. FormCreate must run before the list is used, because it opens
 * the dataset and then replaces the grid's columns. Navigation leaves through the replaceable
 * OpenPage function.
 */
#include "ledger/GLAccountsForm.h"

#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "ui/MasterRecordList.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include "core/UserPrivilage.h"
#include "reports/framework/ReportConst.h"
#include "ui/NvPrinter.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace GLAccountsText {
// constinit has these texts ready before any dynamic initialisation runs, so code that runs while
// other globals are being built can already use them.
constinit TResString FIND_CODE_HINT{"GLACCOUNTS_FIND_CODE_HINT", "Find by account no."};
constinit TResString FIND_DESC_HINT{"GLACCOUNTS_FIND_DESC_HINT", "Find by account name"};
constinit TResString CAPTION{"GLACCOUNTS_CAPTION", "Chart of Accounts"};
constinit TResString SUSPENDED{"GLACCOUNTS_SUSPENDED", "Suspended"};
constinit TResString YES{"GLACCOUNTS_YES", "Yes"};
constinit TResString NO{"GLACCOUNTS_NO", "No"};

// The message tables translate these texts.
const TResStringGroup GLAccountsFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT, &CAPTION, &SUSPENDED, &YES, &NO};
} // namespace GLAccountsText

namespace {

// An open window of that name: a child of the main window, or a window of its own.
QWidget* GLAccountsOpenWindow(const QString& name)
{
    if (QWidget* child = FindMDIChildByName(name))
        return child;
    // Hidden top-level windows are passed over, so a window that was closed but not yet destroyed
    // does not count as open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0 && !w->isHidden())
            return w;
    return nullptr;
}
} // namespace

// Builds the module, the commands and the filter panel and connects the grid, but opens no data;
// FormCreate does that. FSource is declared after FModule, so it is destroyed first and never
// points at a dataset that is already gone.
TfrmGLAccounts::TfrmGLAccounts(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmList(owner), FModule(std::make_unique<TdmGLAccount>(nullptr, 1, userID, QString(), nullptr, database)),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmGLAccounts"));
    SetCaption(GLAccountsText::CAPTION.Text());
    SetDefaultCloseAction(caFree);
    FModule->CheckRights = true;
    FModule->ApplyRules = true;
    // The answer is compared with OK rather than with Cancel, so closing the dialog in any other
    // way also stops the deletion.
    FModule->OnConfirmDel = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::DELETE_SURE.Text(), {text}),
                            TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
    };
    FModule->OnConfirmUseInDefAcc = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::USED_IN_DEFAULT.Text(), {text}) + GLAccountText::ContinueAsk(),
                            TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes;
    };
    // The registry's parameters are shared between pages, so they are cleared first; otherwise a
    // value set for an earlier page would reach this one. Without a registry the call does
    // nothing. A replacement must be callable, since the commands call OpenPage without testing
    // it.
    OpenPage = [](const QString& page, const QString& key) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(key);
        registry->ShowPage(page);
    };
    // History is the list's own command: the first spare button of the tool bar, with its
    // picture, beside the list's other commands.
    btnHistory = btnReserved1;
    btnHistory->setObjectName(QStringLiteral("btnHistory"));
    btnHistory->setText(QStringLiteral("Hi&story"));
    btnHistory->setIcon(ThemeIcon(QStringLiteral("view-history"), QStyle::SP_FileDialogInfoView));
    btnHistory->setVisible(true);
    // popHistoryClick can throw, and Qt does not support exceptions that leave a slot, so the call
    // goes through RunGuarded like the other commands here.
    connect(btnHistory, &QToolButton::clicked, this, [this] { RunGuarded([this] { popHistoryClick(); }); });
    // "Import From File" beside it: the import wizard on accounts, under the right to create them.
    btnImportFromFile = btnReserved2;
    SetUpImportFromFileButton(btnImportFromFile);
    connect(btnImportFromFile, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });
    popBankBook = new QAction(QStringLiteral("&Bank Book"), this);
    popBankBook->setObjectName(QStringLiteral("popBankBook"));
    popBalances = new QAction(QStringLiteral("B&alances"), this);
    popBalances->setObjectName(QStringLiteral("Balances1"));
    popHistory = new QAction(QStringLiteral("Histor&y"), this);
    popHistory->setObjectName(QStringLiteral("popHistory"));
    // Each action goes in directly before popSortby, so the menu keeps the order of this list:
    // Bank Book, Balances, History, then the sort entry.
    for (QAction* a : {popBankBook, popBalances, popHistory})
        PopupMenu->insertAction(popSortby, a);
    connect(popBankBook, &QAction::triggered, this, [this] { RunGuarded([this] { popBankBookClick(); }); });
    connect(popBalances, &QAction::triggered, this, [this] { RunGuarded([this] { Balances1Click(); }); });
    connect(popHistory, &QAction::triggered, this, [this] { RunGuarded([this] { popHistoryClick(); }); });
    BuildFilter();
    FSource->SetDataSet(&FModule->tblList());
    // Set only after the actions and btnHistory exist, because UpdateRowCommands uses them without
    // a null check.
    FSource->OnDataChange = [this](TDataSource*, TField*) { UpdateRowCommands(); };
    DBGrid->SetDataSource(FSource.get());
    edtFindCode->setToolTip(GLAccountsText::FIND_CODE_HINT.Text());
    edtFindDesc->setToolTip(GLAccountsText::FIND_DESC_HINT.Text());
}

void TfrmGLAccounts::ImportFromFileClick()
{
    OpenImportFromFile(5, "COAC");
}

TfrmGLAccounts::~TfrmGLAccounts()
{
    // The grid belongs to the base form and outlives FSource, which is destroyed as a member of
    // this class. Detaching it here keeps the grid from holding a dangling pointer.
    DBGrid->SetDataSource(nullptr);
}

// Adds the type box, the suspension choices and the reset button to the base form's filter panel.
// The signals are connected last, because filling the combo box and checking a radio button emit
// signals too, and those would read the list before it is open.
void TfrmGLAccounts::BuildFilter()
{
    QWidget* box = FilterBox->widget();
    QLayout* column = box->layout();
    auto* typeLabel = new QLabel(ReportConst::STR_ACCTYPE.Text(), box);
    typeLabel->setObjectName(QStringLiteral("lblAccountType"));
    column->addWidget(typeLabel);
    cbType = new QComboBox(box);
    cbType->setObjectName(QStringLiteral("cbType"));
    // As wide as the panel, whatever the longest type's name.
    cbType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbType->setMinimumContentsLength(8);
    // Item data 0 stands for every type, and this entry must stay first: ResetFilter selects index
    // 0, and SetListCaption takes any higher index for a filter.
    cbType->addItem(ProjectResourceString::STR_ALL_FOR_CBO.Text(), 0);
    for (int type : TdmGLAccount::AccountTypeOrder())
        cbType->addItem(TdmGLAccount::AccountTypeCaption(type), type);
    column->addWidget(cbType);
    auto* suspended = new QGroupBox(GLAccountsText::SUSPENDED.Text(), box);
    suspended->setObjectName(QStringLiteral("grpSuspended"));
    auto* choices = new QVBoxLayout(suspended);
    rbSuspendedYes = new QRadioButton(GLAccountsText::YES.Text(), suspended);
    rbSuspendedYes->setObjectName(QStringLiteral("rbSuspendedYes"));
    rbSuspendedNo = new QRadioButton(GLAccountsText::NO.Text(), suspended);
    rbSuspendedNo->setObjectName(QStringLiteral("rbSuspendedNo"));
    rbSuspendedAll = new QRadioButton(ProjectResourceString::STR_ALL.Text(), suspended);
    rbSuspendedAll->setObjectName(QStringLiteral("rbSuspendedAll"));
    for (QRadioButton* r : {rbSuspendedYes, rbSuspendedNo, rbSuspendedAll})
        choices->addWidget(r);
    // FormCreate starts the module with SuspendedFilter 0, which matches this choice. Change both
    // together, or the first list will not agree with the panel.
    rbSuspendedNo->setChecked(true);
    column->addWidget(suspended);
    btnReset = new QPushButton(QStringLiteral("&Reset"), box);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    column->addWidget(btnReset);
    if (auto* box = qobject_cast<QBoxLayout*>(column))
        box->addStretch(1);
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { ApplyFilter(); });
    });
    for (QRadioButton* r : {rbSuspendedYes, rbSuspendedNo, rbSuspendedAll})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // Switching from one radio button to another emits toggled twice, once off and once
            // on. Acting on the "on" alone reads the list once.
            if (on && !FFilling)
                RunGuarded([this] { ApplyFilter(); });
        });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { ResetFilter(); }); });
}

void TfrmGLAccounts::ApplyFilter()
{
    // The module takes 1 for suspended accounts, 0 for active ones and 2 for both. With "No"
    // checked and the type box on its first entry, the module gets 0 here and type 0 below.
    FModule->SuspendedFilter = rbSuspendedYes->isChecked() ? 1 : rbSuspendedNo->isChecked() ? 0 : 2;
    FModule->AccountTypeFilter = cbType->currentData().toInt();
    Reopen();
    SetListCaption();
}

void TfrmGLAccounts::ResetFilter()
{
    // Setting the controls would fire their handlers. Coming from another type and "All", that
    // would be two reads besides the one below; with FFilling set there is only one.
    FFilling = true;
    cbType->setCurrentIndex(0);
    rbSuspendedNo->setChecked(true);
    FFilling = false;
    ApplyFilter();
}

void TfrmGLAccounts::SetListCaption()
{
    // The default choice of active accounts counts as a filter, so the caption still says so after
    // a reset. The plain caption needs both every type and "All".
    const bool filtered = cbType->currentIndex() > 0 || !rbSuspendedAll->isChecked();
    SetCaption(GLAccountsText::CAPTION.Text() +
               (filtered ? QLatin1Char(' ') + ProjectResourceString::STR_SFiltered.Text() : QString()));
    popFilter->setCheckable(true);
    popFilter->setChecked(filtered);
}

void TfrmGLAccounts::UpdateRowCommands()
{
    // Enables the commands that suit the current row. A type 7 account without children gets all
    // of them; a type 7 account with two children keeps Bank Book and Balances but loses History.
    // On a closed or empty list the tests stop at row, so no field is read.
    TDataSet& ds = FModule->tblList();
    const bool row = ds.Active() && !ds.IsEmpty();
    const bool bank = row && ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger() == 7;
    const bool parent = row && ds.FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() > 0;
    popBankBook->setEnabled(bank);
    popHistory->setEnabled(row && !parent);
    btnHistory->setEnabled(row && !parent);
    popBalances->setEnabled(row);
}

void TfrmGLAccounts::popBankBookClick()
{
    // Tests the row again although the menu action is disabled for other rows, because the method
    // is public and can be called directly.
    TDataSet& ds = FModule->tblList();
    if (!ds.Active() || ds.IsEmpty() || ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger() != 7)
        return;
    OpenPage(QStringLiteral("TShowPage_BankBook"), SelectedAccount());
}

void TfrmGLAccounts::popHistoryClick()
{
    const QString account = SelectedAccount();
    if (account.isEmpty())
        return;
    // A non-empty account means SelectedAccount found an open list with a row, so the fields can
    // be read without another test. An account with children is left alone, as in
    // UpdateRowCommands.
    TDataSet& ds = FModule->tblList();
    if (ds.FieldByName(QStringLiteral("COUNTCHILD"))->AsInteger() > 0)
        return;
    // The history of a cash or bank account is its bank book's.
    if (ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger() == 7)
        if (const TUserPrivilage* rights = GetUserPrivilage(); rights && !rights->BANKBOOK)
            throw Exception(ProjectResourceString::strMsg.Text());
    OpenPage(QStringLiteral("TShowPage_GLHistory"), account);
}

void TfrmGLAccounts::Balances1Click()
{
    // An empty selection does not stop the command: the balances still open, and only the search
    // for the row at the end is left out.
    const QString account = SelectedAccount();
    // Restore puts the cursor back on every way out, including the early return and an exception
    // from the page.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    QWidget* balances = GLAccountsOpenWindow(QStringLiteral("frmGLBalances"));
    // OpenPage returns nothing, so the window is looked up by name again after opening. A balance
    // list that is already open is reused. If none is found the second time, the page did not open
    // and there is nothing to position.
    if (!balances) {
        OpenPage(QStringLiteral("TShowPage_GLBalance"), QString());
        balances = GLAccountsOpenWindow(QStringLiteral("frmGLBalances"));
    }
    if (!balances)
        return;
    // The list shows every account of this year again, on the account chosen here.
    if (auto* reset = balances->findChild<QPushButton*>(QStringLiteral("btnReset")))
        reset->click();
    if (balances->isMinimized())
        balances->showNormal();
    // The reset above has finished by now, since click() runs its slot before returning in the
    // same thread. The search below therefore looks through the unfiltered types of this year.
    balances->show();
    balances->raise();
    balances->activateWindow();
    if (auto* list = qobject_cast<TfrmList*>(balances))
        if (TDataSet* ds = list->DBGrid->DataSet(); ds && ds->Active() && !account.isEmpty())
            ds->Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

void TfrmGLAccounts::FormCreate(QObject* sender)
{
    FModule->SuspendedFilter = 0;
    // The database is attached before the list opens, and the list opens before the columns are
    // replaced and the BALANCE field is looked up.
    FModule->AttachDatabase(true);
    FModule->OpenList();
    const struct {
        const char* Field;
        const char* Title;
    } columns[] = {{"GLACC", "Account No."},   {"ACCNAME", "Account Name"}, {"AccountTypeName", "Type"},
                   {"CURRENCYNAME", "Currency"},   {"BALANCE", "Balance"}};
    // The grid built a column for every field when the list opened; it shows these alone.
    DBGrid->Columns().Clear();
    for (const auto& c : columns) {
        // The cast relies on the grid creating its columns as TnvExColumn.
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
    }
    TDataSet& ds = FModule->tblList();
    // The part after the semicolon is for negative amounts: 1234.5 shows as 1,234.5 and -1234.5 as
    // (1,234.5).
    ds.FieldByName(QStringLiteral("BALANCE"))->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    TfrmList::FormCreate(sender);
    SetListCaption();
    UpdateRowCommands();
}

QString TfrmGLAccounts::SelectedAccount() const
{
    // Bof and Eof are both true only when there is no row. The value comes from GLACCOUNT, the
    // plain number, and not from the indented GLACC that the grid shows.
    TDataSet& ds = FModule->tblList();
    if (!ds.Active() || (ds.Eof() && ds.Bof()))
        return {};
    return ds.FieldByName(QStringLiteral("GLACCOUNT"))->Value().toString();
}

// The number and the name behind the indented columns: the chart keeps its tree order.
void TfrmGLAccounts::edtFindCodeKeyPress(QChar& key)
{
    FindAsYouType(edtFindCode, QStringLiteral("GLACCOUNT"), key);
}

void TfrmGLAccounts::edtFindDescKeyPress(QChar& key)
{
    FindAsYouType(edtFindDesc, QStringLiteral("ACCOUNTNAME"), key);
}

bool TfrmGLAccounts::Locate(const QString& account)
{
    // No options are passed, so the whole account number has to match; a leading part is not
    // enough.
    return FModule->tblList().Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

void TfrmGLAccounts::Reopen()
{
    FModule->RefreshAndKeepPosition();
}

void TfrmGLAccounts::btnNewClick()
{
    // New and Edit open the same page; the empty key is what sets a new account apart from an
    // existing one.
    OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QString());
}

void TfrmGLAccounts::btnEditClick()
{
    const QString account = SelectedAccount();
    if (!account.isEmpty())
        OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), account);
}

void TfrmGLAccounts::btnDeleteClick()
{
    const QString account = SelectedAccount();
    if (account.isEmpty())
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    // DeleteAccount works on the module's current account, not on the list's row, so the selected
    // account is handed over and loaded first.
    FModule->SetCurrentAccount(account);
    FModule->RefreshAccounts();
    try {
        FModule->DeleteAccount();
    } catch (...) {
        // The list is read again even when the deletion fails, so it shows the present state. The
        // bare throw then passes the original error on to the caller.
        Reopen();
        throw;
    }
    Reopen();
}

void TfrmGLAccounts::btnPrintClick()
{
    // The report gets its filters from the panel's controls. Type 7 with "No" gives
    // GLACCNT.ACCOUNTTYPE#in#('7') and GLACCNT.SUSPENDED#in#('0'); "All" adds no suspension
    // filter.
    TShowPage_Report page(QStringLiteral("TNvxReportAccountList"));
    if (const int type = cbType->currentData().toInt(); type > 0)
        page.AddFilter(QStringLiteral("GLACCNT.ACCOUNTTYPE#in#('%1')").arg(type));
    if (rbSuspendedYes->isChecked())
        page.AddFilter(QStringLiteral("GLACCNT.SUSPENDED#in#('1')"));
    else if (rbSuspendedNo->isChecked())
        page.AddFilter(QStringLiteral("GLACCNT.SUSPENDED#in#('0')"));
    page.Preview();
}

void TfrmGLAccounts::btnRefreshClick()
{
    Reopen();
}

void TfrmGLAccounts::popRefreshClick()
{
    Reopen();
}
