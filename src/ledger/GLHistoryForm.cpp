/*
 * Shows ledger postings and their sums per period in two grids under a panel of filter controls.
 * ApplyFilter copies the controls into the TdmGLHistory module, lets it run the query and calls
 * Reload, which resets two table models that read the module's rows directly and hold no copy.
 * ShowControlsFromModule goes the other way, from module to controls. While code rather than the
 * user changes controls, FFilling is true, so their handlers start no query. A posting's source
 * document is opened by mnuSourceClick through OpenPage, after a check of the user's rights.
 */
#include "ledger/GLHistoryForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "ledger/GLHistoryDM.h"
#include "reports/framework/ReportConst.h"
#include "ui/ShowPage.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace GLHistoryFormText {
// The placeholder takes an amount already formatted by GLHistFormMoney, so a negative opening
// balance appears in parentheses.
constinit TResString OPENING_BALANCE{"GLHISTORY_OPENING_BALANCE", "Opening balance: %s"};
// Filled in this order: the text as typed, then DATE_FROM or DATE_TO to tell the clerk which box
// is meant. A translation has to keep both placeholders.
constinit TResString NOT_A_DATE{"GLHISTORY_NOT_A_DATE", "'%s' is not a valid date for %s"};
constinit TResString DATE_FROM{"GLHISTORY_DATE_FROM", "Date from"};
constinit TResString DATE_TO{"GLHISTORY_DATE_TO", "Date to"};
constinit TResString RANGE_REVERSED{"GLHISTORY_RANGE_REVERSED", "The end of the date range lies before its start"};
constinit TResString HOME_CURRENCY{"GLHISTORY_HOME_CURRENCY", "Home currency"};
constinit TResString ACCOUNT_CURRENCY{"GLHISTORY_ACCOUNT_CURRENCY", "Account currency"};
constinit TResString TAB_TRANSACTIONS{"GLHISTORY_TAB_TRANSACTIONS", "Transactions"};
constinit TResString TAB_BY_PERIOD{"GLHISTORY_TAB_BY_PERIOD", "By Period"};
// Column titles of the postings and of the sums per period.
constinit TResString COL_DATE{"GLHISTORY_COL_DATE", "Date"};
constinit TResString COL_ACCOUNT{"GLHISTORY_COL_ACCOUNT", "Account"};
constinit TResString COL_SOURCE_NO{"GLHISTORY_COL_SOURCE_NO", "Source No."};
constinit TResString COL_TYPE{"GLHISTORY_COL_TYPE", "Type"};
constinit TResString COL_DESCRIPTION{"GLHISTORY_COL_DESCRIPTION", "Description"};
constinit TResString COL_DEBIT{"GLHISTORY_COL_DEBIT", "Debit"};
constinit TResString COL_CREDIT{"GLHISTORY_COL_CREDIT", "Credit"};
constinit TResString COL_BALANCE{"GLHISTORY_COL_BALANCE", "Balance"};
constinit TResString COL_DEPARTMENT{"GLHISTORY_COL_DEPARTMENT", "Department"};
constinit TResString COL_PROJECT{"GLHISTORY_COL_PROJECT", "Project"};
constinit TResString COL_YEAR{"GLHISTORY_COL_YEAR", "Year"};
constinit TResString COL_PERIOD{"GLHISTORY_COL_PERIOD", "Period"};
constinit TResString PERSON{"GLHISTORY_PERSON", "Customer/Vendor"};
// Same English text as COL_SOURCE_NO but a key of its own, so the filter label and the column
// title can be translated differently.
constinit TResString SOURCE_NO{"GLHISTORY_SOURCE_NO", "Source No."};
constinit TResString CHECK_ALL{"GLHISTORY_CHECK_ALL", "Check All"};
constinit TResString CLEAR_ALL{"GLHISTORY_CLEAR_ALL", "Clear All"};
// Raised by mnuSourceClick in two cases: the person is a consolidated one, or the posting carries
// neither a document number nor an asset number.
constinit TResString CONSOLIDATED{"GLHISTORY_CONSOLIDATED", "This is a consolidated data, No transaction source is available"};

// The message tables translate these texts.
const TResStringGroup GLHistoryFormTexts{&OPENING_BALANCE, &NOT_A_DATE, &DATE_FROM, &DATE_TO, &RANGE_REVERSED,
    &HOME_CURRENCY, &ACCOUNT_CURRENCY, &TAB_TRANSACTIONS, &TAB_BY_PERIOD, &COL_DATE, &COL_ACCOUNT, &COL_SOURCE_NO,
    &COL_TYPE, &COL_DESCRIPTION, &COL_DEBIT, &COL_CREDIT, &COL_BALANCE, &COL_DEPARTMENT, &COL_PROJECT, &COL_YEAR,
    &COL_PERIOD, &PERSON, &SOURCE_NO, &CHECK_ALL, &CLEAR_ALL, &CONSOLIDATED};
} // namespace GLHistoryFormText

namespace {

// Formats an amount with at most two decimals and puts a negative one in parentheses instead of
// giving it a minus sign: -1234.5 becomes "(1,234.5)" and zero becomes "0". The sign is taken off
// before formatting, so FormatFloat sees no negative number.
QString GLHistFormMoney(Currency c)
{
    // Raw is the scaled integer behind Currency; dividing by Scale turns it back into units. The
    // double is used for display only and never goes back into a sum.
    const QString text = FormatFloat(QStringLiteral("#,##0.##"), double((c < Currency() ? -c : c).Raw()) /
                                                                      double(Currency::Scale));
    return c < Currency() ? QStringLiteral("(") + text + QLatin1Char(')') : text;
}

// Turns the text of a date box into a date, ignoring blanks around it. Text that is no date, an
// empty box included, throws with the box's caption, for example "'abc' is not a valid date for
// Date from", so ApplyFilter stops before it runs the query.
TDateTime GLHistFormDate(const QString& text, const TResString& caption)
{
    TDateTime date;
    if (!TryStrToDate(text.trimmed(), date, FormatSettings()))
        throw Exception(Format(GLHistoryFormText::NOT_A_DATE.Text(), {text.trimmed(), caption.Text()}));
    return date;
}

// The postings: date, source number, type, description, debit, credit, running balance.
class TGLHistoryRowsModel : public QAbstractTableModel {
public:
    TGLHistoryRowsModel(TdmGLHistory* dm, const TfrmGLHistory* form) : FDm(dm), FForm(form) {}
    // A flat table: Qt also asks for the children of a cell, and a valid parent must answer 0 or
    // the view would take the rows for a tree. The count comes from the module each time, so it is
    // right only after a Reset once the module has read new rows.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(FDm->Rows().size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 10; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        using namespace GLHistoryFormText;
        // The order fixes the column numbers. It has to agree with the switch in data, with the 10
        // in columnCount and with DepartmentColumn and ProjectColumn, by which the constructor
        // hides columns.
        static const TResString* const titles[] = {&COL_DATE,  &COL_ACCOUNT, &COL_SOURCE_NO, &COL_TYPE,       &COL_DESCRIPTION,
                                                   &COL_DEBIT, &COL_CREDIT,  &COL_BALANCE,   &COL_DEPARTMENT, &COL_PROJECT};
        if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section > 9)
            return {};
        return titles[section]->Text();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // A view may still ask for an index from before the list was read again; a row past the
        // new end gets an empty value instead of reaching outside the vector.
        if (!index.isValid() || index.row() >= int(FDm->Rows().size()))
            return {};
        // Row, not Rows()[i]: only Row fills in SourceNo, and because a view asks just for the
        // cells it paints, source documents are read as the user scrolls and not for the whole
        // list.
        const TGLHistoryRow& r = FDm->Row(index.row());
        // Columns 5 to 7 are debit, credit and balance; right alignment keeps their digits under
        // each other.
        if (role == Qt::TextAlignmentRole && index.column() >= 5 && index.column() <= 7)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        const bool prime = FForm->AccountCurrency();
        const Currency amount = prime ? r.PrimeAmount : r.BaseAmount;
        switch (index.column()) {
        case 0: return DateToStr(r.TransDate);
        case 1: return r.GLAccount;
        case 2: return r.SourceNo;
        case 3: {
            // A journal kind without a label of its own falls back to the raw source and type, so
            // the cell still says what was posted.
            const QString label = r.InvoiceType();
            return label.isEmpty() ? r.TxType : label;
        }
        case 4: return r.TransDescription;
        case 5:
            if (!prime)
                return r.Debet();
            // In the account's currency the sign picks the column: 250 shows as debit 250 with an
            // empty credit, -250 as credit 250 with an empty debit, and zero as "0" on the debit
            // side only. This matches what Debet gives for the home currency.
            return amount > Currency() ? GLHistFormMoney(amount) : amount == Currency() ? QStringLiteral("0") : QString();
        case 6:
            if (!prime)
                return r.Credit();
            return amount < Currency() ? GLHistFormMoney(-amount) : QString();
        case 7: return GLHistFormMoney(prime ? r.PrimeBalance : r.Balance);
        case 8: return r.DeptNo;
        case 9: return r.ProjectNo;
        default: return {};
        }
    }
    // Resetting makes the view drop its current index and selection and ask for everything again.
    // That is why RefreshHistory has to set the current row afterwards.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    // Not const, unlike in the periods model, because Row may read source documents from the
    // database. Owned by the form, not by the model.
    TdmGLHistory* FDm;
    // Asked for the currency on every cell, so a switch of currency needs a reset of the model but
    // no new query.
    const TfrmGLHistory* FForm;
};

// The periods: year, period, debit, credit, balance at the end.
class TGLHistoryPeriodsModel : public QAbstractTableModel {
public:
    TGLHistoryPeriodsModel(const TdmGLHistory* dm, const TfrmGLHistory* form) : FDm(dm), FForm(form) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(FDm->Periods().size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 5; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        using namespace GLHistoryFormText;
        static const TResString* const titles[] = {&COL_YEAR, &COL_PERIOD, &COL_DEBIT, &COL_CREDIT, &COL_BALANCE};
        if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section > 4)
            return {};
        return titles[section]->Text();
    }
    // Every column but year and period is money in the currency chosen on the form. Unlike the
    // postings, an empty side shows as "0" here, since GLHistFormMoney never returns an empty
    // text.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(FDm->Periods().size()) || role != Qt::DisplayRole)
            return {};
        const TGLHistoryPeriod& p = FDm->Periods()[size_t(index.row())];
        const bool prime = FForm->AccountCurrency();
        switch (index.column()) {
        case 0: return QString::number(p.Year);
        case 1: return QString::number(p.Period);
        case 2: return GLHistFormMoney(prime ? p.PrimeDebit : p.Debit);
        case 3: return GLHistFormMoney(prime ? p.PrimeCredit : p.Credit);
        case 4: return GLHistFormMoney(prime ? p.PrimeBalance : p.Balance);
        default: return {};
        }
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TdmGLHistory* FDm;
    const TfrmGLHistory* FForm;
};

} // namespace

// Creates the controls, hangs the callbacks on the module and only then connects it.
// ConnectDatabase already opens the history and raises OnVisColumnDBGrid, so the grids, their
// models and the department and project controls must exist by then. The module gets no Qt owner
// because the unique_ptr owns it.
TfrmGLHistory::TfrmGLHistory(QWidget* owner, TIBDatabase* database, const QString& account, int personID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmGLHistory>(nullptr, account, personID, database))
{
    setObjectName(QStringLiteral("frmGLHistory"));
    SetCaption(ProjectResourceString::STR_ACCOUNT_HISTORY.Text());
    // Lets the form see keys before the control with the focus does; FormKeyDown relies on this
    // for F5 and for Enter in the grid.
    SetKeyPreview(true);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setMinimumHeight(60);
    layout->addWidget(top);
    const auto label = [top](const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, top);
        l->setGeometry(x, y, w, 22);
        return l;
    };
    QLabel* accountLabel = label(QStringLiteral("Acc&ount"), 4, 4, 60);
    accountLabel->setObjectName(QStringLiteral("lblAccount"));
    edtAccount = new QLineEdit(top);
    // The label's access key leads to the account box (and is drawn underlined, not as "&").
    accountLabel->setBuddy(edtAccount);
    edtAccount->setObjectName(QStringLiteral("edtAccount"));
    edtAccount->setGeometry(70, 4, 140, 22);
    edtAccount->setText(account);
    lblAccountName = label(QString(), 220, 4, 300);
    lblAccountName->setObjectName(QStringLiteral("lblAccountName"));
    chkDateRange = new QCheckBox(QStringLiteral("&Date from"), top);
    chkDateRange->setObjectName(QStringLiteral("chkDateRange"));
    chkDateRange->setGeometry(4, 32, 110, 22);
    chkDateRange->setChecked(true);
    edtDateFrom = new QLineEdit(top);
    edtDateFrom->setObjectName(QStringLiteral("edtDateFrom"));
    edtDateFrom->setGeometry(120, 32, 100, 22);
    // No member keeps this label. The handler of the date check box finds it by its object name,
    // so the two names must stay the same.
    label(QStringLiteral("to"), 226, 32, 20)->setObjectName(QStringLiteral("lblDateTo"));
    edtDateTo = new QLineEdit(top);
    edtDateTo->setObjectName(QStringLiteral("edtDateTo"));
    edtDateTo->setGeometry(250, 32, 100, 22);
    cbCurrencyView = new QComboBox(top);
    cbCurrencyView->setObjectName(QStringLiteral("cbCurrencyView"));
    cbCurrencyView->setGeometry(360, 32, 160, 22);
    // The order matters: AccountCurrency takes index 1 to mean the account's currency.
    cbCurrencyView->addItems({GLHistoryFormText::HOME_CURRENCY.Text(), GLHistoryFormText::ACCOUNT_CURRENCY.Text()});
    btnRefresh = new QPushButton(QStringLiteral("&Refresh"), top);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setGeometry(530, 32, 80, 22);
    // In a dialog Qt lets Enter press an auto-default button. Here Enter belongs to the account
    // box and to the grid.
    btnRefresh->setAutoDefault(false);
    lblOpening = label(QString(), 620, 32, 280);
    lblOpening->setObjectName(QStringLiteral("lblOpening"));
    auto* filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("pnlFilters"));
    layout->addWidget(filters);
    BuildFilters(filters);
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(pages, 1);
    gridHistory = new QTableView(pages);
    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    gridPeriods = new QTableView(pages);
    gridPeriods->setObjectName(QStringLiteral("gridPeriods"));
    for (QTableView* g : {gridHistory, gridPeriods}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    pages->addTab(gridHistory, GLHistoryFormText::TAB_TRANSACTIONS.Text());
    pages->addTab(gridPeriods, GLHistoryFormText::TAB_BY_PERIOD.Text());
    auto rows = std::make_unique<TGLHistoryRowsModel>(FModule.get(), this);
    auto periods = std::make_unique<TGLHistoryPeriodsModel>(FModule.get(), this);
    // setModel does not take ownership. The models are kept by FRowsModel and FPeriodsModel, and
    // the destructor detaches the grids from them.
    gridHistory->setModel(rows.get());
    gridPeriods->setModel(periods.get());
    FRowsModel = std::move(rows);
    FPeriodsModel = std::move(periods);
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // The department and project columns follow the company's preferences.
    FModule->OnVisColumnDBGrid = [this](const QString& field, bool visible) {
        const bool dept = field == QLatin1String("DEPTNO");
        // Any field other than the two known ones gives -1 and is ignored. For a known one the
        // grid column, the filter's label and its combo box are shown or hidden together, so no
        // filter is offered for a column the user cannot see.
        const int column = dept ? DepartmentColumn : field == QLatin1String("PROJECTNO") ? ProjectColumn : -1;
        if (column < 0)
            return;
        gridHistory->setColumnHidden(column, !visible);
        QWidget* label = dept ? static_cast<QWidget*>(lblDept) : static_cast<QWidget*>(lblProject);
        QWidget* combo = dept ? static_cast<QWidget*>(cboDept) : static_cast<QWidget*>(cboProject);
        for (QWidget* w : {label, combo})
            if (w)
                w->setVisible(visible);
    };
    OpenPage = [](const QString& page, const QString& key) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // Parameters are cleared before the key is set, so nothing left from a page opened earlier
        // goes along with this one.
        registry->ClearParams();
        registry->SetIDText(key);
        registry->ShowPage(page);
    };
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    mnuSource = PopupMenu->addAction(QStringLiteral("&Source"));
    mnuSource->setObjectName(QStringLiteral("mnuSource"));
    // mnuSourceClick reports a refusal by throwing, and an exception must not leave a Qt slot;
    // hence the call through RunGuarded, as in the other handlers that can throw.
    connect(mnuSource, &QAction::triggered, this, [this] { RunGuarded([this] { mnuSourceClick(); }); });
    gridHistory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gridHistory, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(gridHistory->viewport()->mapToGlobal(at)); });
    connect(gridHistory, &QAbstractItemView::doubleClicked, this, [this] { RunGuarded([this] { mnuSourceClick(); }); });
    // Postings of other users (or of other windows) appear by themselves.
    FModule->OnHistoryChanged = [this] { RefreshHistory(); };
    FModule->ConnectDatabase();
    // FillCombos has to come before ShowControlsFromModule, which looks up the module's filter
    // values among the entries. The signals below are connected after both, so this first filling
    // cannot set them off.
    FillCombos();
    ShowControlsFromModule();
    edtDateFrom->setText(DateToStr(FModule->DateFrom));
    edtDateTo->setText(DateToStr(FModule->DateTo));
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    // Each row and each period holds both currencies, so a repaint from the module is enough.
    connect(cbCurrencyView, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { Reload(); }); });
    // The dates show while they filter.
    connect(chkDateRange, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(edtDateFrom), static_cast<QWidget*>(edtDateTo),
                           static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblDateTo")))})
            if (w)
                w->setVisible(on);
        // ShowControlsFromModule can toggle the box too. The date boxes then still appear or
        // vanish with it, but no query runs.
        if (!FFilling)
            RunGuarded([this] { ApplyFilter(); });
    });
    connect(edtAccount, &QLineEdit::returnPressed, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    Reload();
}

// The grids are child widgets, deleted by the base class only after the form's own members, the
// models and the module among them, are gone. Detaching first means no grid still points to a
// model at that time.
TfrmGLHistory::~TfrmGLHistory()
{
    gridHistory->setModel(nullptr);
    gridPeriods->setModel(nullptr);
}

// False for the home currency, and also while the combo box does not exist yet.
bool TfrmGLHistory::AccountCurrency() const
{
    return cbCurrencyView && cbCurrencyView->currentIndex() == 1;
}

// The controls are the source of truth here: a filter value set on the module alone is overwritten
// unless ShowControlsFromModule has put it on the screen first. Throws when a date is unreadable
// or the range is reversed, and then neither the query nor the reload takes place.
void TfrmGLHistory::ApplyFilter()
{
    FModule->FilterAccount = edtAccount->text().trimmed();
    // The word for "all" is only what the box displays; for the module an empty account means no
    // restriction. The source number below is treated the same way.
    if (FModule->FilterAccount == ProjectResourceString::STR_ALL_FOR_CBO.Text())
        FModule->FilterAccount.clear();
    // The "all" entry carries 0 here but -1 in the person, department and project boxes, matching
    // the defaults of the module's filter fields.
    FModule->FilterAccountType = cboAccountType->currentData().toInt();
    FModule->FilterPersonID = cboPerson->currentData().toInt();
    // The person is chosen by ID in this form, so a number left in the module must not narrow the
    // list as well.
    FModule->FilterPersonNo.clear();
    FModule->FilterDeptID = cboDept->currentData().toInt();
    // FillCombos stores the department number beside the ID under UserRole + 1. The "all" entry
    // has none, so an ID of -1 gives an empty number.
    FModule->FilterDeptNo = FModule->FilterDeptID >= 0 ? cboDept->currentData(Qt::UserRole + 1).toString() : QString();
    FModule->FilterProjectID = cboProject->currentData().toInt();
    FModule->FilterProjectNo = FModule->FilterProjectID >= 0 ? cboProject->currentData(Qt::UserRole + 1).toString() : QString();
    FModule->FilterSourceNo = edtSourceNo->text().trimmed();
    if (FModule->FilterSourceNo == ProjectResourceString::STR_ALL_FOR_CBO.Text())
        FModule->FilterSourceNo.clear();
    for (int i = 0; i < cbType->count(); ++i) {
        // Include is indexed by position in Kinds(), not by list row. The two differ because
        // ShownKinds leaves kinds out: if position 1 is left out, list row 1 stands for kind 2.
        // Kinds without a row keep the switch they had.
        const int kind = cbType->item(i)->data(Qt::UserRole).toInt();
        FModule->Include[size_t(kind)] = cbType->item(i)->checkState() == Qt::Checked;
    }
    FModule->UseDateRange = chkDateRange->isChecked();
    if (FModule->UseDateRange) {
        const TDateTime from = GLHistFormDate(edtDateFrom->text(), GLHistoryFormText::DATE_FROM);
        const TDateTime to = GLHistFormDate(edtDateTo->text(), GLHistoryFormText::DATE_TO);
        // Equal dates pass, so a range of a single day is possible. Both dates are checked before
        // either goes to the module, which therefore never gets half of a range.
        if (to < from)
            throw Exception(GLHistoryFormText::RANGE_REVERSED.Text());
        FModule->DateFrom = from;
        FModule->DateTo = to;
    }
    FModule->ApplyFilter();
    Reload();
}

// Reads the history again and puts the cursor back on the same posting, which may now stand at
// another position. The row is noted first because Reload wipes the current index.
void TfrmGLHistory::RefreshHistory()
{
    const int current = gridHistory->currentIndex().isValid() ? gridHistory->currentIndex().row() : -1;
    const int row = FModule->RefreshHistory(current);
    Reload();
    // The module may answer 0 for a list that is now empty; the test against the row count keeps
    // the cursor unset in that case.
    if (row >= 0 && row < FRowsModel->rowCount(QModelIndex()))
        gridHistory->setCurrentIndex(FRowsModel->index(row, 0));
}

// Shows what the module holds and runs no filter query itself. Needed after each change of the
// module's rows and after a switch of currency.
void TfrmGLHistory::Reload()
{
    static_cast<TGLHistoryRowsModel*>(FRowsModel.get())->Reset();
    static_cast<TGLHistoryPeriodsModel*>(FPeriodsModel.get())->Reset();
    const QString account = FModule->FilterAccount;
    QString name;
    if (!account.isEmpty() && account != QLatin1String("<All>")) {
        // Runs at most once: with one account chosen the first row already has its name. An
        // account without postings in the list leaves the label blank.
        for (const TGLHistoryRow& r : FModule->Rows()) {
            name = r.AccountName;
            break;
        }
    }
    lblAccountName->setText(name);
    const Currency opening = AccountCurrency() ? FModule->OpeningPrimeBalance() : FModule->OpeningBalance();
    // The opening balance is what the filtered rows added up to before the range began, so without
    // a range there is nothing to show.
    lblOpening->setText(FModule->UseDateRange ? Format(GLHistoryFormText::OPENING_BALANCE.Text(), {GLHistFormMoney(opening)})
                                              : QString());
}

void TfrmGLHistory::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // After the base class, so that the grid ends up with the focus and the arrow keys and Enter
    // work on the postings at once.
    gridHistory->setFocus();
}

void TfrmGLHistory::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Set after the base class has run, so it replaces any action chosen there: closing the window
    // frees the form instead of hiding it.
    action = caFree;
}

// The base class sees the key first; if it sets the key to 0, neither branch below applies. A key
// handled here is set to 0 in turn, so it is not processed again.
void TfrmGLHistory::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_F5) {
        key = 0;
        // Enter opens the document only while the grid has the focus. In the account box it must
        // stay free to apply the filter.
        RunGuarded([this] { RefreshHistory(); });
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == gridHistory) {
        key = 0;
        RunGuarded([this] { mnuSourceClick(); });
    }
}

// Returns positions in Kinds(), not codes, because callers use them to index both Kinds() and the
// module's Include.
std::vector<int> TfrmGLHistory::ShownKinds()
{
    // Every kind but the cash documents (never posted as such) and the production kinds, which
    // follow the button alone.
    std::vector<int> shown;
    const auto& kinds = TdmGLHistory::Kinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const QString source = QLatin1String(kinds[i].Source);
        if (source != QLatin1String("CH") && source != QLatin1String("PD"))
            shown.push_back(int(i));
    }
    return shown;
}

// Creates the filter controls and connects them. It runs before the database is connected, so the
// combo boxes stay empty until FillCombos; the list of journal kinds can be filled at once because
// Kinds() is static.
void TfrmGLHistory::BuildFilters(QWidget* panel)
{
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    const auto label = [panel](const QString& name, const QString& text) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(name);
        return l;
    };
    const auto combo = [panel](const QString& name) {
        auto* c = new QComboBox(panel);
        c->setObjectName(name);
        c->setMinimumWidth(160);
        // Keeps the width at 16 characters whatever the length of the names, so one long customer
        // or project name cannot stretch the panel.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(16);
        return c;
    };
    cboGLAccount = combo(QStringLiteral("cboGLAccount"));
    cboAccountType = combo(QStringLiteral("cboAccountType"));
    cboPerson = combo(QStringLiteral("cboPerson"));
    cboDept = combo(QStringLiteral("cboDept"));
    cboProject = combo(QStringLiteral("cboProject"));
    edtSourceNo = new QLineEdit(panel);
    edtSourceNo->setObjectName(QStringLiteral("edtSourceNo"));
    lblDept = label(QStringLiteral("lblDept"), GLHistoryFormText::COL_DEPARTMENT.Text());
    lblProject = label(QStringLiteral("lblProject"), GLHistoryFormText::COL_PROJECT.Text());
    QLabel* nameLabel = label(QStringLiteral("lblAccountNameFilter"), ProjectResourceString::STR_ACCOUNTNAME.Text());
    QLabel* typeLabel = label(QStringLiteral("lblAccountType"), ReportConst::STR_ACCTYPE.Text());
    QLabel* personLabel = label(QStringLiteral("lblPerson"), GLHistoryFormText::PERSON.Text());
    QLabel* sourceLabel = label(QStringLiteral("lblSourceNo"), GLHistoryFormText::SOURCE_NO.Text());
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(cboGLAccount, 0, 1);
    grid->addWidget(typeLabel, 0, 2);
    grid->addWidget(cboAccountType, 0, 3);
    grid->addWidget(personLabel, 1, 0);
    grid->addWidget(cboPerson, 1, 1);
    grid->addWidget(sourceLabel, 1, 2);
    grid->addWidget(edtSourceNo, 1, 3);
    grid->addWidget(lblDept, 2, 0);
    grid->addWidget(cboDept, 2, 1);
    grid->addWidget(lblProject, 2, 2);
    grid->addWidget(cboProject, 2, 3);
    cbType = new QListWidget(panel);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setMaximumHeight(96);
    cbType->setMinimumWidth(220);
    // The items are added before itemChanged is connected further down, so setting their check
    // marks here starts no query.
    for (int kind : ShownKinds()) {
        const TGLHistoryKind& k = TdmGLHistory::Kinds()[size_t(kind)];
        auto* item = new QListWidgetItem(TdmGLHistory::InvoiceTypeLabel(QLatin1String(k.Source), QLatin1String(k.TransType)), cbType);
        // Without the selectable flag a click can only tick or untick an item, never highlight it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // The position in Kinds(), which ApplyFilter and ShowControlsFromModule read back to find
        // the matching Include switch.
        item->setData(Qt::UserRole, kind);
    }
    grid->addWidget(cbType, 0, 4, 3, 1);
    auto* buttons = new QVBoxLayout;
    btnCheckAll = new QPushButton(GLHistoryFormText::CLEAR_ALL.Text(), panel);
    btnCheckAll->setObjectName(QStringLiteral("btnCheckAll"));
    btnCheckAll->setAutoDefault(false);
    btnReset = new QPushButton(QStringLiteral("R&eset"), panel);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    buttons->addWidget(btnCheckAll);
    buttons->addWidget(btnReset);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 5, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so filling
    // these boxes from code does not filter.
    for (QComboBox* c : {cboAccountType, cboPerson, cboDept, cboProject})
        connect(c, &QComboBox::activated, this, [this] {
            if (!FFilling)
                RunGuarded([this] { ApplyFilter(); });
        });
    // A name chosen puts its number into the number box; "<All>" clears the account.
    connect(cboGLAccount, &QComboBox::activated, this, [this] {
        if (FFilling)
            return;
        RunGuarded([this] {
            const QString account = cboGLAccount->currentData().toString();
            // ApplyFilter takes the account from the number box and not from this combo box, so
            // the choice has to be written there first.
            edtAccount->setText(account.isEmpty() ? ProjectResourceString::STR_ALL_FOR_CBO.Text() : account);
            // Choosing all accounts also lifts the person filter; otherwise the list would still
            // be limited to one customer or vendor.
            if (account.isEmpty()) {
                FFilling = true;
                cboPerson->setCurrentIndex(0);
                FFilling = false;
            }
            ApplyFilter();
        });
    });
    connect(edtSourceNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        RunGuarded([this] {
            QString text = edtSourceNo->text().trimmed();
            if (text.isEmpty())
                edtSourceNo->setText(ProjectResourceString::STR_ALL_FOR_CBO.Text());
            if (text == ProjectResourceString::STR_ALL_FOR_CBO.Text())
                text.clear();
            // editingFinished also comes when the focus merely leaves the box. Comparing with the
            // filter in force saves a query when nothing was changed; an empty box and the word
            // for "all" both count as an empty filter.
            if (text != FModule->FilterSourceNo)
                ApplyFilter();
        });
    });
    // Each tick by the user filters at once. Code that sets many ticks in a row holds FFilling and
    // calls ApplyFilter a single time afterwards.
    connect(cbType, &QListWidget::itemChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { ApplyFilter(); });
    });
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCheckAllClick(); }); });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnResetClick(); }); });
    // The account's number: checked when the clerk leaves the box.
    connect(edtAccount, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        RunGuarded([this] {
            QString text = edtAccount->text().trimmed();
            if (text.isEmpty() || text == ProjectResourceString::STR_ALL_FOR_CBO.Text()) {
                FFilling = true;
                edtAccount->setText(ProjectResourceString::STR_ALL_FOR_CBO.Text());
                cboGLAccount->setCurrentIndex(0);
                FFilling = false;
                // Reads again only if an account was filtered until now; leaving a box that
                // already stood for all accounts costs nothing.
                if (!FModule->FilterAccount.isEmpty())
                    ApplyFilter();
                return;
            }
            if (text == FModule->FilterAccount)
                return;
            // The entries carry the account number as their data, so this tells whether the number
            // exists. Accounts with IsRoot set are not in the list and are refused like unknown
            // ones.
            const int index = cboGLAccount->findData(text);
            if (index < 0) {
                // The focus goes back to the box before the message, so the clerk can correct the
                // number. The throw comes ahead of ApplyFilter, so this handler leaves the list as
                // it was.
                edtAccount->setFocus();
                throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {text}));
            }
            FFilling = true;
            cboGLAccount->setCurrentIndex(index);
            FFilling = false;
            ApplyFilter();
        });
    });
}

// Reads the choices of the combo boxes from the database in one transaction of its own, which ends
// before the account types are added, since those come from code.
void TfrmGLHistory::FillCombos()
{
    FFilling = true;
    TIBSQL q;
    q.SetDatabase(GetIBDatabase());
    auto trans = std::make_unique<TIBTransaction>();
    trans->SetDefaultDatabase(GetIBDatabase());
    trans->StartTransaction();
    q.SetTransaction(trans.get());
    const QString all = ProjectResourceString::STR_ALL_FOR_CBO.Text();
    // Expects the key in field 0, the name in field 1 and, when withNumber is set, the number in
    // field 2. The type of the key matters: findData compares variants, so accounts are stored as
    // text and IDs as integers, just as ShowControlsFromModule looks them up.
    const auto fill = [&](QComboBox* combo, const QString& sql, bool textKey, bool withNumber) {
        combo->clear();
        // Must stay the first entry: index 0 is where ShowControlsFromModule and the account
        // handlers go to select "all".
        combo->addItem(all, textKey ? QVariant(QString()) : QVariant(-1));
        q.SetSQLText(sql);
        for (q.ExecQuery(); !q.Eof(); q.Next()) {
            combo->addItem(q.Fields(1).AsString(), textKey ? QVariant(q.Fields(0).AsString()) : QVariant(q.Fields(0).AsInteger()));
            if (withNumber)
                combo->setItemData(combo->count() - 1, q.Fields(2).AsString(), Qt::UserRole + 1);
        }
        // One query object serves all the lists in turn, so each result is closed before the next
        // statement is set.
        q.Close();
    };
    // A null IsRoot counts as not root, so records that never had the field filled in are still
    // offered. The department and project lists follow the same rule.
    fill(cboGLAccount, QStringLiteral("Select GLAccount, AccountName from GLAccnt Where IsRoot = 0 or IsRoot is null Order by AccountName"),
         true, false);
    fill(cboPerson, QStringLiteral("Select ID, NAME FROM PERSONDATA ORDER BY NAME"), false, false);
    fill(cboDept, QStringLiteral("Select DeptID, DeptNAME, DeptNo FROM Department Where IsRoot = 0 or IsRoot is null ORDER BY DeptNAME"),
         false, true);
    fill(cboProject,
         QStringLiteral("Select ProjectID, ProjectNAME, ProjectNo FROM Project Where IsRoot = 0 or IsRoot is null ORDER BY ProjectNAME"),
         false, true);
    trans->Commit();
    cboAccountType->clear();
    cboAccountType->addItem(all, 0);
    for (int type : TdmGLAccount::AccountTypeOrder())
        cboAccountType->addItem(TdmGLAccount::AccountTypeCaption(type), type);
    FFilling = false;
}

// The counterpart of ApplyFilter. The combo boxes must already be filled, or every lookup fails
// and each box falls back to its first entry.
void TfrmGLHistory::ShowControlsFromModule()
{
    FFilling = true;
    const QString all = ProjectResourceString::STR_ALL_FOR_CBO.Text();
    edtAccount->setText(FModule->FilterAccount.isEmpty() ? all : FModule->FilterAccount);
    // findData returns -1 for a value not in the list, and max turns that into 0, the "all" entry.
    // A department ID of 7 with no entry gives max(0, -1) = 0, while a filter of -1 finds entry 0
    // directly.
    cboGLAccount->setCurrentIndex(std::max(0, cboGLAccount->findData(FModule->FilterAccount)));
    cboAccountType->setCurrentIndex(std::max(0, cboAccountType->findData(FModule->FilterAccountType)));
    cboPerson->setCurrentIndex(std::max(0, cboPerson->findData(FModule->FilterPersonID)));
    cboDept->setCurrentIndex(std::max(0, cboDept->findData(FModule->FilterDeptID)));
    cboProject->setCurrentIndex(std::max(0, cboProject->findData(FModule->FilterProjectID)));
    edtSourceNo->setText(FModule->FilterSourceNo.isEmpty() ? all : FModule->FilterSourceNo);
    for (int i = 0; i < cbType->count(); ++i) {
        const int kind = cbType->item(i)->data(Qt::UserRole).toInt();
        cbType->item(i)->setCheckState(FModule->Include[size_t(kind)] ? Qt::Checked : Qt::Unchecked);
    }
    chkDateRange->setChecked(FModule->UseDateRange);
    edtDateFrom->setText(DateToStr(FModule->DateFrom));
    edtDateTo->setText(DateToStr(FModule->DateTo));
    FFilling = false;
}

// FCheckAll holds what the next click does, and the caption names it. With FCheckAll false the
// button reads "Clear All": a click switches the kinds off, turns FCheckAll to true and changes
// the caption to "Check All".
void TfrmGLHistory::btnCheckAllClick()
{
    // Every kind (the cash documents aside) on or off, the production kinds too.
    const auto& kinds = TdmGLHistory::Kinds();
    // The production kinds have no row in the list, so ApplyFilter could not carry them over;
    // their switches have to be set in the module directly.
    for (size_t i = 0; i < kinds.size(); ++i)
        if (QLatin1String(kinds[i].Source) != QLatin1String("CH"))
            FModule->Include[i] = FCheckAll;
    // Without the flag every changed tick would run a query of its own, and with only part of the
    // ticks set.
    FFilling = true;
    for (int i = 0; i < cbType->count(); ++i)
        cbType->item(i)->setCheckState(FCheckAll ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
    FCheckAll = !FCheckAll;
    btnCheckAll->setText(FCheckAll ? GLHistoryFormText::CHECK_ALL.Text() : GLHistoryFormText::CLEAR_ALL.Text());
    ApplyFilter();
}

// Goes back to the default filter for all accounts and all persons, even when the window was
// opened for one of them.
void TfrmGLHistory::btnResetClick()
{
    FModule->ResetFilter();
    // Cleared after ResetFilter, so that nothing it sets for account or person remains.
    FModule->FilterAccount.clear();
    FModule->FilterPersonID = -1;
    // Has to come before ApplyFilter, which would otherwise copy the old contents of the controls
    // over the filter just reset.
    ShowControlsFromModule();
    FCheckAll = false;
    btnCheckAll->setText(GLHistoryFormText::CLEAR_ALL.Text());
    ApplyFilter();
}

// Opens the document behind the current posting. It first finds out whether there is one at all,
// then looks up the page for the journal kind, checks the rights and passes on the key. A missing
// row or an empty type does nothing; the other refusals are reported by throwing.
void TfrmGLHistory::mnuSourceClick()
{
    const QModelIndex current = gridHistory->currentIndex();
    if (!current.isValid() || current.row() >= int(FModule->Rows().size()))
        return;
    const TGLHistoryRow& r = FModule->Row(current.row());
    if (r.TxType.trimmed().isEmpty())
        return;
    // A consolidated person's lines have no document here.
    TIBSQL q;
    q.SetDatabase(GetIBDatabase());
    auto trans = std::make_unique<TIBTransaction>();
    trans->SetDefaultDatabase(GetIBDatabase());
    trans->StartTransaction();
    q.SetTransaction(trans.get());
    // PERSONTYPE 2 marks the consolidated persons. A posting without a person has ID 0 and skips
    // the query.
    const bool consolidated =
        r.PersonID > 0 && SelectExists(q, QStringLiteral("Select ID from PersonData where PERSONTYPE = 2 and ID = ?"), {r.PersonID});
    int assetID = 0;
    // The row does not carry the asset number, so it is read by journal and line. Coalesce and max
    // always give one value, 0 when the posting has no asset.
    if (!consolidated)
        assetID = SelectInteger(q, QStringLiteral("Select coalesce(max(FASSETID), 0) from GLHIST where GLHISTID = ? and SEQ = ?"),
                                {r.GLHistID, r.Seq});
    // Both answers are in hand, so the transaction ends here and is not held open while the other
    // page is in use.
    trans->Commit();
    // One of the two numbers is enough: an asset posting may have InvoiceID 0 and still lead to
    // its asset.
    if (consolidated || (r.InvoiceID <= 0 && assetID <= 0))
        throw Exception(GLHistoryFormText::CONSOLIDATED.Text());
    static const struct {
        const char* Type;
        const char* Page;
        // Holding either of the two rights is enough to open the page.
        const char* Rights[2];
        // True for pages that also need the Manufacturing preference to be switched on.
        bool Manufacturing;
    } pages[] = {{"AP INV", "TShowPage_PurchaseInvoice", {"PURCHASEC", "PURCHASEE"}, false},
                 {"AP RCV", "TShowPage_ReceiptItem", {"RECEIVEITEMC", "RECEIVEITEME"}, false},
                 {"AP CHQ", "TShowPage_VendorPayment", {"MAKEPAYMENTC", "MAKEPAYMENTE"}, false},
                 {"AP RTR", "TShowPage_PurchaseReturn", {"DMC", "DME"}, false},
                 {"AR INV", "TShowPage_SalesInvoice", {"SALESC", "SALESE"}, false},
                 {"AR DLV", "TShowPage_DeliveryOrder", {"DOC", "DOE"}, false},
                 {"AR PMT", "TShowPage_CustReceipt", {"CASHRECEIVEC", "CASHRECEIVEE"}, false},
                 {"AR RTR", "TShowPage_SalesReturn", {"CMC", "CME"}, false},
                 {"GL JV", "TShowPage_JournalVoucher", {"JVC", "JVE"}, false},
                 {"GL PMT", "TShowPage_OtherPayment", {"OPC", "OPE"}, false},
                 {"GL DPT", "TShowPage_OtherDeposit", {"ODC", "ODE"}, false},
                 {"PD MR", "TShowPage_MaterialRelease", {"MRC", "MRE"}, true},
                 {"FA ACQ", "TShowPage_FixedAsset", {"JVC", "JVE"}, false},
                 {"FA DIS", "TShowPage_FixedAsset", {"JVC", "JVE"}, false},
                 {"IT ADJ", "TShowPage_InventoryAdjustment", {"ITEMC", "ITEME"}, false},
                 {"PR JOB", "TShowPage_JobCosting", {"JOBCOSTINGC", "JOBCOSTINGE"}, false},
                 {"PD RES", "TShowPage_ProductResult", {"FGC", "FGE"}, true},
                 {"IN USE", "TShowPage_MatInUsed", {"PROJC", "PROJE"}, false},
                 {"NV END", "TShowPage_ProjectEnding", {"PROJC", "PROJE"}, false}};
    // Built like the Type keys above, both parts trimmed and one blank between them: "AP " and
    // "INV" give "AP INV". Padding from the database would otherwise prevent a match.
    const QString type = r.Source.trimmed() + QLatin1Char(' ') + r.TransType.trimmed();
    const TUserPrivilage* rights = GetUserPrivilage();
    for (const auto& p : pages) {
        if (type != QLatin1String(p.Type))
            continue;
        bool allowed = !rights || rights->HasRight(QLatin1String(p.Rights[0])) || rights->HasRight(QLatin1String(p.Rights[1]));
        if (p.Manufacturing) {
            const TPreferenceData* preferences = GetPreferenceData();
            // Narrows the answer and never widens it: the rights are still needed, and without a
            // preferences object the page stays closed.
            allowed = allowed && preferences && preferences->Manufacturing;
        }
        // Leaves the loop for the throw below, so a page that is not allowed and a journal kind
        // without a page end in the same message.
        if (!allowed)
            break;
        // Asset pages are keyed by the asset number and the others by the document number: an "FA
        // DIS" posting with asset 12 passes "12", whatever its InvoiceID.
        const bool asset = r.Source.trimmed() == QLatin1String("FA");
        OpenPage(QLatin1String(p.Page), QString::number(asset ? assetID : r.InvoiceID));
        return;
    }
    throw Exception(ProjectResourceString::strMsg.Text());
}
