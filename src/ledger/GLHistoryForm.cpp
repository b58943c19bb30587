#include "ledger/GLHistoryForm.h"

#include "core/ProjectResourceString.h"
#include "ledger/GLHistoryDM.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QDate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace GLHistoryFormText {
constinit TResString OPENING_BALANCE{"GLHISTORY_OPENING_BALANCE", "Opening balance: %s"};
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

// The message tables translate these texts.
const TResStringGroup GLHistoryFormTexts{&OPENING_BALANCE, &NOT_A_DATE, &DATE_FROM, &DATE_TO, &RANGE_REVERSED,
    &HOME_CURRENCY, &ACCOUNT_CURRENCY, &TAB_TRANSACTIONS, &TAB_BY_PERIOD, &COL_DATE, &COL_ACCOUNT, &COL_SOURCE_NO,
    &COL_TYPE, &COL_DESCRIPTION, &COL_DEBIT, &COL_CREDIT, &COL_BALANCE, &COL_DEPARTMENT, &COL_PROJECT, &COL_YEAR,
    &COL_PERIOD};
} // namespace GLHistoryFormText

namespace {

QString GLHistFormMoney(Currency c)
{
    const QString text = FormatFloat(QStringLiteral("#,##0.##"), double((c < Currency() ? -c : c).Raw()) /
                                                                      double(Currency::Scale));
    return c < Currency() ? QStringLiteral("(") + text + QLatin1Char(')') : text;
}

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
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(FDm->Rows().size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 10; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        using namespace GLHistoryFormText;
        static const TResString* const titles[] = {&COL_DATE,  &COL_ACCOUNT, &COL_SOURCE_NO, &COL_TYPE,       &COL_DESCRIPTION,
                                                   &COL_DEBIT, &COL_CREDIT,  &COL_BALANCE,   &COL_DEPARTMENT, &COL_PROJECT};
        if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section > 9)
            return {};
        return titles[section]->Text();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(FDm->Rows().size()))
            return {};
        const TGLHistoryRow& r = FDm->Row(index.row());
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
            const QString label = r.InvoiceType();
            return label.isEmpty() ? r.TxType : label;
        }
        case 4: return r.TransDescription;
        case 5:
            if (!prime)
                return r.Debet();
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
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TdmGLHistory* FDm;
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

TfrmGLHistory::TfrmGLHistory(QWidget* owner, TIBDatabase* database, const QString& account, int personID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmGLHistory>(nullptr, account, personID, database))
{
    setObjectName(QStringLiteral("frmGLHistory"));
    SetCaption(ProjectResourceString::STR_ACCOUNT_HISTORY.Text());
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
    label(QStringLiteral("to"), 226, 32, 20)->setObjectName(QStringLiteral("lblDateTo"));
    edtDateTo = new QLineEdit(top);
    edtDateTo->setObjectName(QStringLiteral("edtDateTo"));
    edtDateTo->setGeometry(250, 32, 100, 22);
    cbCurrencyView = new QComboBox(top);
    cbCurrencyView->setObjectName(QStringLiteral("cbCurrencyView"));
    cbCurrencyView->setGeometry(360, 32, 160, 22);
    cbCurrencyView->addItems({GLHistoryFormText::HOME_CURRENCY.Text(), GLHistoryFormText::ACCOUNT_CURRENCY.Text()});
    btnRefresh = new QPushButton(QStringLiteral("&Refresh"), top);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setGeometry(530, 32, 80, 22);
    btnRefresh->setAutoDefault(false);
    lblOpening = label(QString(), 620, 32, 280);
    lblOpening->setObjectName(QStringLiteral("lblOpening"));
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
    gridHistory->setModel(rows.get());
    gridPeriods->setModel(periods.get());
    FRowsModel = std::move(rows);
    FPeriodsModel = std::move(periods);
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // The department and project columns follow the company's preferences.
    FModule->OnVisColumnDBGrid = [this](const QString& field, bool visible) {
        const int column = field == QLatin1String("DEPTNO") ? DepartmentColumn : field == QLatin1String("PROJECTNO") ? ProjectColumn : -1;
        if (column >= 0)
            gridHistory->setColumnHidden(column, !visible);
    };
    // Postings of other users (or of other windows) appear by themselves.
    FModule->OnHistoryChanged = [this] { RefreshHistory(); };
    FModule->ConnectDatabase();
    edtDateFrom->setText(DateToStr(FModule->DateFrom));
    edtDateTo->setText(DateToStr(FModule->DateTo));
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(cbCurrencyView, &QComboBox::currentIndexChanged, this, [this] { RunGuarded([this] { Reload(); }); });
    connect(chkDateRange, &QCheckBox::toggled, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(edtAccount, &QLineEdit::returnPressed, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    Reload();
}

TfrmGLHistory::~TfrmGLHistory()
{
    gridHistory->setModel(nullptr);
    gridPeriods->setModel(nullptr);
}

bool TfrmGLHistory::AccountCurrency() const
{
    return cbCurrencyView && cbCurrencyView->currentIndex() == 1;
}

void TfrmGLHistory::ApplyFilter()
{
    FModule->FilterAccount = edtAccount->text().trimmed();
    FModule->UseDateRange = chkDateRange->isChecked();
    if (FModule->UseDateRange) {
        const TDateTime from = GLHistFormDate(edtDateFrom->text(), GLHistoryFormText::DATE_FROM);
        const TDateTime to = GLHistFormDate(edtDateTo->text(), GLHistoryFormText::DATE_TO);
        if (to < from)
            throw Exception(GLHistoryFormText::RANGE_REVERSED.Text());
        FModule->DateFrom = from;
        FModule->DateTo = to;
    }
    FModule->ApplyFilter();
    Reload();
}

void TfrmGLHistory::RefreshHistory()
{
    const int current = gridHistory->currentIndex().isValid() ? gridHistory->currentIndex().row() : -1;
    const int row = FModule->RefreshHistory(current);
    Reload();
    if (row >= 0 && row < FRowsModel->rowCount(QModelIndex()))
        gridHistory->setCurrentIndex(FRowsModel->index(row, 0));
}

void TfrmGLHistory::Reload()
{
    static_cast<TGLHistoryRowsModel*>(FRowsModel.get())->Reset();
    static_cast<TGLHistoryPeriodsModel*>(FPeriodsModel.get())->Reset();
    const QString account = FModule->FilterAccount;
    QString name;
    if (!account.isEmpty() && account != QLatin1String("<All>")) {
        for (const TGLHistoryRow& r : FModule->Rows()) {
            name = r.AccountName;
            break;
        }
    }
    lblAccountName->setText(name);
    const Currency opening = AccountCurrency() ? FModule->OpeningPrimeBalance() : FModule->OpeningBalance();
    lblOpening->setText(FModule->UseDateRange ? Format(GLHistoryFormText::OPENING_BALANCE.Text(), {GLHistFormMoney(opening)})
                                              : QString());
}

void TfrmGLHistory::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    gridHistory->setFocus();
}

void TfrmGLHistory::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
}

void TfrmGLHistory::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_F5) {
        key = 0;
        RunGuarded([this] { RefreshHistory(); });
    }
}
