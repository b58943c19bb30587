/*
 * Shows the movements of one cash or bank account between two dates with a running balance, and
 * opens the document behind a line. The constructor builds the window, starts the form's own
 * transaction and fills the bank list; FormShow picks the account and makes the first load.
 * Refresh, another bank, changed dates and header clicks all lead to LoadBook, which runs the
 * BankBook procedure again and rebuilds FLines and the tree together. The two match row for row,
 * and a double click relies on that. A GL_HIST event only marks the caption until the next load.
 */
#include "ledger/BankBookForm.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace BankBookText {
constinit TResString CAPTION{"BANKBOOK_CAPTION", "Bank Book"};
constinit TResString BANK{"BANKBOOK_BANK", "&Bank:"};
constinit TResString FROM{"BANKBOOK_FROM", "From:"};
constinit TResString TO{"BANKBOOK_TO", "To:"};
constinit TResString AS_OF{"BANKBOOK_AS_OF", "As of "};
constinit TResString CONSOLIDATED{"BANKBOOK_CONSOLIDATED", "This is a consolidated data, No transaction source is available"};
constinit TResString HINT_PRINT{"BANKBOOK_HINT_PRINT", "Print List"};
constinit TResString HINT_REFRESH{"BANKBOOK_HINT_REFRESH", "Refresh"};
constinit TResString COL_DATE{"BANKBOOK_COL_DATE", "Date"};
constinit TResString COL_SOURCE{"BANKBOOK_COL_SOURCE", "Source no."};
constinit TResString COL_CHEQUE{"BANKBOOK_COL_CHEQUE", "Cheque no."};
constinit TResString COL_DESCRIPTION{"BANKBOOK_COL_DESCRIPTION", "Description"};
constinit TResString COL_DEPOSIT{"BANKBOOK_COL_DEPOSIT", "Deposit (Dr)"};
constinit TResString COL_WITHDRAWAL{"BANKBOOK_COL_WITHDRAWAL", "Withdrawal (Cr)"};
constinit TResString COL_BALANCE{"BANKBOOK_COL_BALANCE", "Balance"};
constinit TResString COL_RECONCILED{"BANKBOOK_COL_RECONCILED", "Reconciled"};

// The message tables translate these texts.
const TResStringGroup BankBookTexts{&CAPTION, &BANK, &FROM, &TO, &AS_OF, &CONSOLIDATED, &HINT_PRINT, &HINT_REFRESH, &COL_DATE, &COL_SOURCE,
    &COL_CHEQUE, &COL_DESCRIPTION, &COL_DEPOSIT, &COL_WITHDRAWAL, &COL_BALANCE, &COL_RECONCILED};
} // namespace BankBookText

namespace {

// The part after the semicolon is for negative amounts: with comma and point as separators,
// -1234.5 is shown as (1,234.50).
const QString kMoney = QStringLiteral("#,##0.00;(#,##0.00)");

QString BankMoney(Currency c)
{
    return FormatCurrUnits(kMoney, c.Raw(), FormatSettings());
}

TDateTime Today()
{
    return TDateTime::FromQDate(QDate::currentDate());
}

TDateTime FirstOfMonth()
{
    const QDate d = QDate::currentDate();
    return TDateTime::FromQDate(QDate(d.year(), d.month(), 1));
}

// The page of a line's document by its source and type; empty when none opens.
QString DocumentPage(const QString& source, const QString& type)
{
    // Source and type only mean something together: AR with PMT is a customer receipt, GL with PMT
    // another payment. Both are trimmed before the comparison, so padded column values still
    // match, but case counts.
    static const struct {
        const char* Source;
        const char* Type;
        const char* Page;
    } pages[] = {{"AP", "CHQ", "TShowPage_VendorPayment"},  {"AP", "INV", "TShowPage_PurchaseInvoice"},
                 {"AP", "RTR", "TShowPage_PurchaseReturn"}, {"AR", "INV", "TShowPage_SalesInvoice"},
                 {"AR", "PMT", "TShowPage_CustReceipt"},    {"AR", "RTR", "TShowPage_SalesReturn"},
                 {"GL", "JV", "TShowPage_JournalVoucher"},  {"IT", "ADJ", "TShowPage_InventoryAdjustment"},
                 {"PR", "JOB", "TShowPage_JobCosting"},     {"FA", "ACQ", "TShowPage_FixedAsset"},
                 {"FA", "DIS", "TShowPage_FixedAsset"},     {"GL", "PMT", "TShowPage_OtherPayment"},
                 {"GL", "DPT", "TShowPage_OtherDeposit"}};
    for (const auto& p : pages)
        if (source.trimmed() == QLatin1String(p.Source) && type.trimmed() == QLatin1String(p.Type))
            return QLatin1String(p.Page);
    return {};
}

} // namespace

// Fills the bank list but loads no lines; those come with FormShow, once an account has been
// chosen.
TfrmBankBook::TfrmBankBook(QWidget* owner, const QString& bankAccount)
    : TAnchestorForm(owner), FDatabase(GetIBDatabase()), FTransaction(std::make_unique<TIBTransaction>()),
      FBankAccount(bankAccount.trimmed())
{
    setObjectName(QStringLiteral("frmBankBook"));
    SetCaption(BankBookText::CAPTION.Text());
    SetHelpContext(3001);
    SetKeyPreview(true);
    resize(860, 520);
    FTransaction->setObjectName(QStringLiteral("IBTransaction"));
    // With rec_version a row that another user is changing is read in its last committed version,
    // and with nowait a lock conflict is reported at once instead of holding up the window.
    FTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTransaction->SetDefaultDatabase(FDatabase);
    OpenPage = [](const QString& page, const QString& key) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // The parameters are cleared before the key is set, so nothing left from an earlier page
        // goes along with this one.
        registry->ClearParams();
        registry->SetIDText(key);
        registry->ShowPage(page);
    };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 4, 4, 4);
    auto* bankLabel = new QLabel(BankBookText::BANK.Text(), header);
    bankLabel->setObjectName(QStringLiteral("lblBank"));
    cboBank = new QComboBox(header);
    cboBank->setObjectName(QStringLiteral("cboBank"));
    cboBank->setMinimumWidth(220);
    cboBank->view()->setMinimumWidth(450);
    cboBank->setMaxVisibleItems(8);
    // As the label's buddy, the list gets the focus through the mnemonic in the label's text.
    bankLabel->setBuddy(cboBank);
    txtCurrName = new QLabel(header);
    txtCurrName->setObjectName(QStringLiteral("txtCurrName"));
    txtCurrName->setMinimumWidth(50);
    auto* fromLabel = new QLabel(BankBookText::FROM.Text(), header);
    fromLabel->setObjectName(QStringLiteral("lblFrom"));
    edtStartDate = new TDateEdit(header);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    auto* toLabel = new QLabel(BankBookText::TO.Text(), header);
    toLabel->setObjectName(QStringLiteral("lblTo"));
    edtEndDate = new TDateEdit(header);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    btnPrint = new QPushButton(QStringLiteral("Print"), header);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setToolTip(BankBookText::HINT_PRINT.Text());
    btnPrint->setAutoDefault(false);
    btnRefresh = new QPushButton(QStringLiteral("Refres&h"), header);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    btnRefresh->setToolTip(BankBookText::HINT_REFRESH.Text());
    btnRefresh->setAutoDefault(false);
    row->addWidget(bankLabel);
    row->addWidget(cboBank, 2);
    row->addWidget(txtCurrName);
    row->addSpacing(8);
    row->addWidget(fromLabel);
    row->addWidget(edtStartDate);
    row->addWidget(toLabel);
    row->addWidget(edtEndDate);
    row->addStretch(1);
    row->addWidget(btnPrint);
    row->addWidget(btnRefresh);
    root->addWidget(header);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    // Each row is a single line of text, so Qt may measure one row and use its height for all,
    // which matters with thousands of lines.
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    using namespace BankBookText;
    ListView1->setHeaderLabels({COL_DATE.Text(), COL_SOURCE.Text(), COL_CHEQUE.Text(), COL_DESCRIPTION.Text(),
                                COL_DEPOSIT.Text(), COL_WITHDRAWAL.Text(), COL_BALANCE.Text(), COL_RECONCILED.Text()});
    // One width for each of the eight columns. The 100 for the description is only a start, as
    // SizeDescription sets that column again.
    const int widths[] = {85, 80, 80, 100, 110, 110, 110, 80};
    for (int i = 0; i < 8; ++i)
        ListView1->setColumnWidth(i, widths[i]);
    for (int i : {4, 5, 6})
        ListView1->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    ListView1->headerItem()->setTextAlignment(7, Qt::AlignHCenter | Qt::AlignVCenter);
    // The header takes clicks and shows an arrow, but the tree's own sorting is not turned on: a
    // click reads the book again in the new order. If the tree sorted its rows itself, they would
    // no longer match FLines and a double click would open the wrong document.
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSortIndicator(0, Qt::AscendingOrder);
    ListView1->header()->setStretchLastSection(false);
    root->addWidget(ListView1, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuRefresh = PopupMenu1->addAction(QStringLiteral("&Refresh"));
    mnuRefresh->setObjectName(QStringLiteral("mnuRefresh"));

    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListView1->viewport()->mapToGlobal(at)); });
    connect(mnuRefresh, &QAction::triggered, this, [this] { RunGuarded([this] { LoadBook(); }); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { LoadBook(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPrintClick(); }); });
    // Qt sends activated only when the user picks an entry, not when code sets the index, so
    // FillBanks and SelectAccount do not start a load through this.
    connect(cboBank, &QComboBox::activated, this, [this] {
        RunGuarded([this] {
            ShowCurrency();
            LoadBook();
        });
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { ListView1DblClick(); }); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { RunGuarded([this, column] { ListView1ColumnClick(column); }); });
    // One change may be reported by both routes; DateLeft compares with the dates last loaded, so
    // the second report does not load again.
    for (TDateEdit* e : {edtStartDate, edtEndDate}) {
        connect(e, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { DateLeft(); }); });
        e->OnDateChanged = [this] { RunGuarded([this] { DateLeft(); }); };
    }

    FStart = FirstOfMonth();
    FEnd = Today();
    edtStartDate->SetDate(FStart);
    edtEndDate->SetDate(FEnd);
    // Must come before FillBanks, which runs its query in this transaction.
    FTransaction->StartTransaction();
    // The postings of every user reach the book: the caption says when it is to be read again.
    IBEvents = new TIBEvents(this);
    IBEvents->setObjectName(QStringLiteral("IBEvents"));
    IBEvents->SetDatabase(FDatabase);
    IBEvents->SetEvents({QStringLiteral("GL_HIST")});
    IBEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        RunGuarded([this, &name] { EventAlert(name); });
    };
    try {
        IBEvents->RegisterEvents();
    } catch (...) {
        // Without the notices the book is still read again by Refresh.
    }
    FillBanks();
}

TfrmBankBook::~TfrmBankBook()
{
    // The events object is a child of the form and is deleted only after the form's members are
    // gone. Its handler is taken off first, so a late notice cannot reach a form that is half
    // destroyed.
    if (IBEvents)
        IBEvents->OnEventAlert = nullptr;
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

// The combo entries, FCurrencies and FCurrencyIDs are filled in one loop and share an index.
// Sorting or adding to one alone would show the wrong currency for a bank.
void TfrmBankBook::FillBanks()
{
    // The cash and bank accounts without sub-accounts, with their currency.
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction.get());
    // The inner join leaves out an account whose currency is not found. The order by currency and
    // then name also decides which bank SetDefaultBankID finds first.
    q.SetSQLText(QStringLiteral("select G.GLAccount, G.AccountName, G.CurrencyID, C.CurrencyName "
                                "from GLAccnt G inner join Currency C on G.CurrencyID=C.CurrencyID "
                                "where (G.AccountType = 7) and (not Exists (select GLAccount from GLAccnt A where "
                                "A.ParentAccount = G.GLAccount)) order by G.CurrencyID, G.AccountName"));
    cboBank->clear();
    FCurrencies.clear();
    FCurrencyIDs.clear();
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        cboBank->addItem(q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString(),
                         q.FieldByName(QStringLiteral("GLACCOUNT")).AsString());
        FCurrencies << q.FieldByName(QStringLiteral("CURRENCYNAME")).AsString();
        FCurrencyIDs << q.FieldByName(QStringLiteral("CURRENCYID")).AsInteger();
    }
    q.Close();
    // A combo box selects its first entry by itself when filled, so the choice is removed here and
    // left to FormShow.
    cboBank->setCurrentIndex(-1);
    ShowCurrency();
}

QString TfrmBankBook::SelectedAccount() const
{
    return cboBank->currentIndex() < 0 ? QString() : cboBank->currentData().toString();
}

// An account that is not in the list gives index -1, which clears the selection and the currency
// text, and the result is false.
bool TfrmBankBook::SelectAccount(const QString& account)
{
    const int index = cboBank->findData(account.trimmed());
    cboBank->setCurrentIndex(index);
    ShowCurrency();
    return index >= 0;
}

void TfrmBankBook::ShowCurrency()
{
    const int index = cboBank->currentIndex();
    txtCurrName->setText(index >= 0 && index < FCurrencies.size() ? FCurrencies[index] : QString());
}

void TfrmBankBook::SetDefaultBankID()
{
    // The first bank of the company's own currency; none when it has none.
    int currency = 0;
    if (TCompanyData* company = GetCompanyData())
        currency = company->DefaultCurrencyID;
    // With currencies 1, 1, 2 in the list and 2 as the company's own, the third bank is chosen.
    // When nothing matches, indexOf gives -1 and no bank is selected.
    cboBank->setCurrentIndex(FCurrencyIDs.indexOf(currency));
    ShowCurrency();
}

// An account handed to the constructor goes before the default, even if the list does not hold it;
// then nothing is selected and LoadBook returns at once.
void TfrmBankBook::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (!FBankAccount.isEmpty())
        SelectAccount(FBankAccount);
    else
        SetDefaultBankID();
    LoadBook();
    SizeDescription();
}

QString TfrmBankBook::OrderClause() const
{
    // The opening line first whatever the order; the date and balance columns run in the
    // order of the postings.
    const QString desc = FDescending ? QStringLiteral(" desc") : QString();
    // Indexed by the tree's column number, so it must follow the order of the header labels. The
    // empty entries, date and balance, fall through to the posting order below. Column 4
    // descending gives "order by SortBy, DEBIT desc".
    static const char* const fields[] = {nullptr, "REFNO", "CHQNO", "DESCRIPTION", "DEBIT", "CREDIT", nullptr, "RECONCILEDDATE"};
    if (FSortColumn >= 0 && FSortColumn < 8 && fields[FSortColumn])
        return QStringLiteral("order by SortBy, ") + QLatin1String(fields[FSortColumn]) + desc;
    // SortBy stays ascending, while every key after it takes the direction, so that descending is
    // the exact reverse, also among postings of the same day.
    return QStringLiteral("order by SortBy, TXDATE") + desc + QStringLiteral(", GLHISTID") + desc + QStringLiteral(", SEQ") + desc;
}

// Without a selected account it returns before touching anything, so the list, FLines and the
// caption stay as they are.
void TfrmBankBook::LoadBook()
{
    const QString account = SelectedAccount();
    if (account.isEmpty())
        return;
    // Both dates are checked before the cursor and the form's state change, so an exception here
    // leaves nothing to undo.
    edtStartDate->CheckValidDate();
    edtEndDate->CheckValidDate();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor runs on every way out, an exception included, so a failing query cannot leave
    // the form disabled or the wait cursor on.
    struct CleanUp {
        TfrmBankBook* Form;
        ~CleanUp()
        {
            Form->setEnabled(true);
            QApplication::restoreOverrideCursor();
        }
    } cleanUp{this};
    // Kept as the range last asked for; DateLeft compares the fields with it.
    FStart = edtStartDate->Date();
    FEnd = edtEndDate->Date();
    setEnabled(false);
    // A fresh snapshot: what others committed meanwhile is read.
    if (FTransaction->InTransaction())
        FTransaction->Commit();
    FTransaction->StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction.get());
    // The opening balance is the account's balance before the first day shown: the procedure
    // sums what lies before its last argument.
    // The columns the book shows and opens documents by, read by position.
    q.SetSQLText(QStringLiteral("SELECT SORTBY, TXDATE, REFNO, CHQNO, DESCRIPTION, AMOUNT, DEBIT, CREDIT, SOURCE, TXTYPE, INVID, "
                                "FASSETID, RECONCILEDDATE, GLHISTID, SEQ FROM BankBook(:SelectedGLAccount, :prmStart, :prmEnd, "
                                ":prmFirst)\n") +
                 OrderClause());
    q.ParamByName(QStringLiteral("SelectedGLAccount")).SetAsString(account);
    q.ParamByName(QStringLiteral("prmStart")).SetAsDate(FStart);
    q.ParamByName(QStringLiteral("prmEnd")).SetAsDate(FEnd);
    q.ParamByName(QStringLiteral("prmFirst")).SetAsDate(FStart);
    // The lines are gathered here and moved into FLines only after the query has run to its end.
    // If it fails halfway, the old FLines and the rows on screen still belong together.
    std::vector<TLine> lines;
    Currency balance;
    for (q.ExecQuery(); !q.Eof(); q.Next()) {
        TLine l;
        // SortBy "0" marks the opening line, and as SortBy leads every order clause, that line
        // comes ahead of the movements.
        l.Opening = q.Fields(0).AsString() == QLatin1String("0");
        l.TxDate = q.Fields(1).AsDateTime();
        l.RefNo = q.Fields(2).AsString();
        l.ChqNo = q.Fields(3).AsString();
        l.Description = q.Fields(4).AsString();
        l.Amount = q.Fields(5).AsCurrency();
        l.Debit = q.Fields(6).AsCurrency();
        l.Credit = q.Fields(7).AsCurrency();
        l.Source = q.Fields(8).AsString();
        l.TxType = q.Fields(9).AsString();
        // A null must stay null and not become a number: ListView1DblClick tells a consolidated
        // line by its null InvID.
        if (!q.Fields(10).IsNull())
            l.InvID = q.Fields(10).AsInteger();
        if (!q.Fields(11).IsNull())
            l.FAssetID = q.Fields(11).AsInteger();
        if (!q.Fields(12).IsNull())
            l.ReconciledDate = QVariant::fromValue(q.Fields(12).AsDateTime().ToQDate());
        l.GLHistID = q.Fields(13).AsInteger();
        l.Seq = q.Fields(14).AsInteger();
        // Summed exactly, in the order shown.
        balance += l.Amount;
        // The balance follows the order shown, so sorting changes the figures between but not the
        // last one. An opening 100 with +50 and -30 runs 100, 150, 120; with the two movements
        // swapped it runs 100, 70, 120.
        l.Balance = balance;
        lines.push_back(std::move(l));
    }
    q.Close();
    FLines = std::move(lines);
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(int(FLines.size()));
    // A book of thousands of movements spans a few hundred days: each day is written once, and
    // every row starts as a copy of one with the columns' alignments set.
    QHash<int, QString> shownDates, reconciledDates;
    // The two caches are apart because the same day is written in two formats. The returned
    // reference points into the hash and may not outlast the next insert, so the text is to be
    // used at once.
    const auto shown = [&](QHash<int, QString>& cache, const TDateTime& d, bool shortFormat) -> const QString& {
        // The whole part of the value is the day, so times within one day share an entry.
        const int day = int(d.Value());
        auto at = cache.find(day);
        if (at == cache.end())
            at = cache.insert(day, shortFormat ? DateToStr(d) : FormatDateTime(QStringLiteral("dd mmm yyyy"), d));
        return *at;
    };
    QTreeWidgetItem prototype;
    for (int i : {4, 5, 6})
        prototype.setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    prototype.setTextAlignment(7, Qt::AlignHCenter | Qt::AlignVCenter);
    const QString unreconciled = QStringLiteral("-");
    for (const TLine& l : FLines) {
        auto* item = new QTreeWidgetItem(prototype);
        if (l.Opening) {
            // The opening balance belongs to the end of the day before the range: a start of 1
            // March 2024 gives "As of 29 Feb 2024". Besides this text the line gets only its
            // balance.
            item->setText(3, BankBookText::AS_OF.Text() + FormatDateTime(QStringLiteral("dd mmm yyyy"), TDateTime::FromQDate(FStart.ToQDate().addDays(-1))));
        } else {
            item->setText(0, shown(shownDates, l.TxDate, false));
            item->setText(1, l.RefNo);
            item->setText(2, l.ChqNo);
            item->setText(3, l.Description);
            // The sign of Amount picks the column, and an amount of zero is written in the
            // withdrawal column.
            if (l.Amount > Currency())
                item->setText(4, BankMoney(l.Debit));
            else
                item->setText(5, BankMoney(l.Credit));
            item->setText(7, l.ReconciledDate.isNull()
                                 ? unreconciled
                                 : shown(reconciledDates, TDateTime::FromQDate(l.ReconciledDate.toDate()), true));
        }
        item->setText(6, BankMoney(l.Balance));
        items << item;
    }
    // Handed over in one call, the rows do not make the view update for each of them, and the tree
    // owns them from here on.
    ListView1->addTopLevelItems(items);
    // Setting the plain caption also takes off the mark that EventAlert added.
    SetCaption(BankBookText::CAPTION.Text());
    if (OnPopRefreshClick)
        OnPopRefreshClick(this);
}

// A date that is not valid yet is passed over without a message, and a field left with its date
// unchanged does not read the book again.
void TfrmBankBook::DateLeft()
{
    if (!edtStartDate->IsValidDate() || !edtEndDate->IsValidDate())
        return;
    if (edtStartDate->Date() != FStart || edtEndDate->Date() != FEnd)
        LoadBook();
}

// A second click on the same column turns the direction; a new column keeps the current one. After
// a descending date, a click on the cheque number sorts that descending too.
void TfrmBankBook::ListView1ColumnClick(int column)
{
    if (column == FSortColumn)
        FDescending = !FDescending;
    else
        FSortColumn = column;
    ListView1->header()->setSortIndicator(FSortColumn, FDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    LoadBook();
}

void TfrmBankBook::ListView1DblClick()
{
    QTreeWidgetItem* item = ListView1->currentItem();
    if (!item)
        return;
    const int index = ListView1->indexOfTopLevelItem(item);
    if (index < 0 || index >= int(FLines.size()))
        return;
    const TLine& line = FLines[size_t(index)];
    // Tested before InvID, so that the opening line does nothing at all rather than raise the
    // message about consolidated data.
    if (line.Opening)
        return;
    if (line.InvID.isNull())
        throw Exception(BankBookText::CONSOLIDATED.Text());
    const QString page = DocumentPage(line.Source, line.TxType);
    if (page.isEmpty())
        return;
    // Fixed-asset pages are opened by the asset's key, the others by InvID.
    const bool asset = line.Source.trimmed() == QLatin1String("FA");
    OpenPage(page, asset ? line.FAssetID.toString() : line.InvID.toString());
}

void TfrmBankBook::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportBankBook"));
    page.SetParamDate1(edtStartDate->Date());
    page.SetParamDate2(edtEndDate->Date());
    // The report is filtered by the account's name, not its number. Quotes are doubled so that
    // they do not end the text early: Owner's Cash goes in as 'Owner''s Cash'.
    page.AddFilter(QStringLiteral("GLACCNT.ACCOUNTNAME#=#'%1'").arg(cboBank->currentText().replace(QLatin1Char('\''), QStringLiteral("''"))));
    page.Preview();
}

void TfrmBankBook::EventAlert(const QString& eventName)
{
    if (eventName.compare(QLatin1String("GL_HIST"), Qt::CaseInsensitive) != 0)
        return;
    const QString marker = ProjectResourceString::STR_LISTNEEDREFRESH.Text();
    // Several notices may come before the next load; the test keeps the mark from being added
    // again each time.
    if (!Caption().contains(marker))
        SetCaption(Caption() + QStringLiteral(" - ") + marker);
}

// The inherited handler runs first and may change the key, which the tests below then see. A key
// handled here is set to 0. Enter in the list opens the document instead of moving the focus.
void TfrmBankBook::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_Escape) {
        key = 0;
        Close();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        if (focused == ListView1) {
            key = 0;
            RunGuarded([this] { ListView1DblClick(); });
            return;
        }
        // Enter moves on, but not out of the bank list while it is dropped down.
        if (focused == cboBank && cboBank->view()->isVisible())
            return;
        key = 0;
        focusNextPrevChild(true);
    }
}

void TfrmBankBook::FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyUp(sender, key, shift);
    if (key == Qt::Key_F5) {
        key = 0;
        RunGuarded([this] { LoadBook(); });
    }
}

void TfrmBankBook::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Set after the inherited handler, so caFree holds whatever that one chose.
    action = caFree;
    if (IBEvents)
        try {
            // A failure to unregister is swallowed, so that a lost connection, for one, does not
            // keep the window from closing.
            IBEvents->UnRegisterEvents();
        } catch (...) {
        }
}

void TfrmBankBook::resizeEvent(QResizeEvent* event)
{
    TAnchestorForm::resizeEvent(event);
    SizeDescription();
}

void TfrmBankBook::SizeDescription()
{
    // Covers a resize that arrives before the list has been made.
    if (!ListView1)
        return;
    int others = 0;
    for (int i = 0; i < 8; ++i)
        if (i != 3)
            others += ListView1->columnWidth(i);
    // The description takes what the other columns leave, but at least 100. At their first widths
    // those add up to 655: a viewport of 840 gives 840 - 655 - 4 = 181, while one of 700 would
    // give 41 and so gets 100, and the list scrolls sideways.
    ListView1->setColumnWidth(3, std::max(100, ListView1->viewport()->width() - others - 4));
}
