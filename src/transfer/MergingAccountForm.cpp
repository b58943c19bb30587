/*
 * Lets the clerk pair accounts of a source company with accounts of the destination company in a
 * grid, and turns the checked rows into the merge list on OK. A changed cell is looked up in the
 * database of its side, the result is kept in FRows, and the grid row is drawn again from there;
 * the two run in parallel by row index. A row that passes CheckRow is marked Posted, an edit takes
 * the mark away, and BuildMergeList takes marked rows alone. SetDatabases has to run before a
 * lookup, because it makes the statement and transaction of each side.
 */
#include "transfer/MergingAccountForm.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "transfer/ConsolidationText.h"
#include "ui/NvLanguage.h"
#include "ui/SearchForms.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// Both arrays are indexed by column number, so their order must follow the Col constants, as must
// the texts in ShowRow. The keys are used to look up translated titles and the titles are the
// English fallback.
const char* const ColumnKeys[] = {"Src_GLAccount", "Src_AccountName", "Src_PersonNo", "Dest_GLAccount", "Dest_AccountName", "Dest_PersonNo"};
const char* const ColumnTitles[] = {"Source Account", "Source Account Name", "Source Subsidiary",
                                    "Dest Account", "Dest Account Name", "Dest Subsidiary"};

bool IsAccountColumn(int c)
{
    return c == TfrmMergeAccount::ColSrcAccount || c == TfrmMergeAccount::ColDestAccount;
}

bool IsPersonColumn(int c)
{
    return c == TfrmMergeAccount::ColSrcPerson || c == TfrmMergeAccount::ColDestPerson;
}

bool IsSourceColumn(int c)
{
    // Rests on the column order: the three source columns stand before ColDestAccount and the
    // three destination ones start with it.
    return c < TfrmMergeAccount::ColDestAccount;
}

QString DateText(const QDate& d)
{
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

} // namespace

TfrmMergeAccount::TfrmMergeAccount(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmMergeAccount"));
    SetCaption(QStringLiteral("Merge Accounts"));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    lblSourceDB = new QLabel(this);
    lblSourceDB->setObjectName(QStringLiteral("lblDatabaseName"));
    auto* lblSource = new QLabel(QStringLiteral("Source Database : "), this);
    lblSource->setObjectName(QStringLiteral("lblSourceDatabase"));
    auto* sourceLine = new QHBoxLayout;
    sourceLine->addWidget(lblSource);
    sourceLine->addWidget(lblSourceDB, 1);
    header->addLayout(sourceLine, 0, 0, 1, 5);
    auto* lblMerged = new QLabel(QStringLiteral("Merged Source Accounts"), this);
    lblMerged->setObjectName(QStringLiteral("lblMerged"));
    QFont bold = lblMerged->font();
    bold.setBold(true);
    lblMerged->setFont(bold);
    header->addWidget(lblMerged, 1, 0, 1, 5);
    auto* lblInfo = new QLabel(QStringLiteral("Please fill accounts that will be merged from source account to destination account ...."), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    header->addWidget(lblInfo, 2, 0, 1, 5);
    chkFilter = new QCheckBox(QStringLiteral("&Filter source data from"), this);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    dtFrom = new QDateEdit(this);
    dtFrom->setObjectName(QStringLiteral("dtFrom"));
    dtTo = new QDateEdit(this);
    dtTo->setObjectName(QStringLiteral("dtTo"));
    for (QDateEdit* d : {dtFrom, dtTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    auto* lblTo = new QLabel(QStringLiteral("&To"), this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    lblTo->setBuddy(dtTo);
    header->addWidget(chkFilter, 3, 0);
    header->addWidget(dtFrom, 3, 1);
    header->addWidget(lblTo, 3, 2);
    header->addWidget(dtTo, 3, 3);
    header->setColumnStretch(4, 1);
    layout->addLayout(header);

    dbgSourceAcc = new QTableWidget(0, ColCount, this);
    dbgSourceAcc->setObjectName(QStringLiteral("dbgSourceAcc"));
    dbgSourceAcc->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSourceAcc->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    dbgSourceAcc->horizontalHeader()->setStretchLastSection(true);
    dbgSourceAcc->verticalHeader()->setVisible(false);
    QStringList titles;
    for (const char* t : ColumnTitles)
        titles << QString::fromLatin1(t);
    dbgSourceAcc->setHorizontalHeaderLabels(titles);
    // The grid's key presses pass through eventFilter first, which gives Enter and F3 their
    // meaning here.
    dbgSourceAcc->installEventFilter(this);
    layout->addWidget(dbgSourceAcc, 1);

    auto* buttons = new QHBoxLayout;
    btnSearch = new QPushButton(QStringLiteral("&Search"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // In a dialog an auto-default button can be pressed by Enter, which here has to move through
    // the cells; the same holds for the other two buttons.
    btnSearch->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnSearch);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditButton(); }); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Setting a cell's text or flags from code raises this signal too. FFilling keeps the form's
    // own writes from being looked up as if the clerk had typed them.
    connect(dbgSourceAcc, &QTableWidget::cellChanged, this, [this](int r, int c) {
        if (!FFilling)
            RunGuarded([this, r, c] { CellChanged(r, c); });
    });
    // Qt's delegate gives the SubmitModelCache hint when Enter ends the editing. Tab, Escape and a
    // lost focus come with other hints and cause no move here.
    connect(dbgSourceAcc->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
        if (hint != QAbstractItemDelegate::SubmitModelCache)
            return;
        // Queued so that the view has finished closing the editor before the current cell moves.
        // The text was committed before the close, so CellChanged has already run and FCellRefused
        // tells whether it was accepted; reading the flag also clears it, and the next Enter can
        // move on.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A refused cell keeps the clerk on it.
                if (std::exchange(FCellRefused, false))
                    return;
                RunGuarded([this] { NextCell(); });
            },
            Qt::QueuedConnection);
    });
    resize(960, 460);
}

TfrmMergeAccount::~TfrmMergeAccount()
{
    // The statements work on the transactions, so they are dropped first. The transactions were
    // started for reading, so a rollback loses no data.
    FSourceSQL.reset();
    FDestSQL.reset();
    for (auto* tr : {FSourceTr.get(), FDestTr.get()})
        if (tr && tr->InTransaction())
            tr->Rollback();
}

void TfrmMergeAccount::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    const QDate today = QDate::currentDate();
    // The period starts as the current month up to today: opened on 17 May, it runs from 1 May to
    // 17 May.
    dtFrom->setDate(QDate(today.year(), today.month(), 1));
    dtTo->setDate(today);
    AddRow();
}

void TfrmMergeAccount::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The column titles in the window's language.
    QStringList titles;
    for (int c = 0; c < ColCount; ++c)
        titles << HeaderText(c);
    dbgSourceAcc->setHorizontalHeaderLabels(titles);
    // Each column as wide as its title at least, the names wider.
    const QFontMetrics metrics(dbgSourceAcc->horizontalHeader()->font());
    // The title's width plus 28 pixels, but at least 180 for a name and 100 for the rest: an
    // account title 60 pixels wide gives 88 and so gets 100, one 90 wide gets 118.
    for (int c = 0; c < ColCount; ++c)
        dbgSourceAcc->setColumnWidth(c, std::max(metrics.horizontalAdvance(titles[c]) + 28, c == ColSrcName || c == ColDestName ? 180 : 100));
    dbgSourceAcc->setFocus();
    if (dbgSourceAcc->rowCount() > 0)
        dbgSourceAcc->setCurrentCell(0, ColSrcAccount);
}

QString TfrmMergeAccount::HeaderText(int column) const
{
    const QString english = QString::fromLatin1(ColumnTitles[column]);
    // The translation is asked for under the grid's name and the column's key, for column 0
    // "dbgSourceAcc.Src_GLAccount". A window without a language object among its direct children
    // keeps the English title.
    if (auto* language = findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
        return language->LanguageText(QStringLiteral("dbgSourceAcc.") + QString::fromLatin1(ColumnKeys[column]), english);
    return english;
}

void TfrmMergeAccount::SetDatabases(TIBDatabase* source, TIBDatabase* dest)
{
    // Tested before anything is stored, so a refused call leaves the present connections as they
    // were.
    if (!source || !dest)
        throw Exception(QStringLiteral("Both company connections must be given."));
    FSource = source;
    FDest = dest;
    for (bool side : {true, false}) {
        // References to the members of the side, so that one loop body sets up both; true stands
        // for the source here, as in Statement and Transaction.
        auto& tr = side ? FSourceTr : FDestTr;
        auto& sql = side ? FSourceSQL : FDestSQL;
        tr = std::make_unique<TIBTransaction>();
        tr->SetDefaultDatabase(Database(side));
        // Read committed lets each new query see what others have committed while the window is
        // open, so an account added meanwhile can be found. The transaction only reads and does
        // not wait for locks.
        tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"), QStringLiteral("read")});
        tr->StartTransaction();
        sql = std::make_unique<TIBSQL>();
        sql->SetDatabase(Database(side));
        sql->SetTransaction(tr.get());
    }
    lblSourceDB->setText(source->DatabaseName());
    QCoreApplication::processEvents();
}

TIBSQL& TfrmMergeAccount::Statement(bool source)
{
    TIBSQL* q = source ? FSourceSQL.get() : FDestSQL.get();
    if (!q)
        throw Exception(QStringLiteral("The company connections are not given."));
    // Each side has a single statement that its queries share. Asking for it again ends the former
    // query, so a caller must have taken its fields out first; FillAccount therefore fetches its
    // own statement only after IsPostingAccount is done.
    q->Close();
    return *q;
}

TIBTransaction& TfrmMergeAccount::Transaction(bool source)
{
    // SetDatabases must have run, since the pointer is followed without a test.
    return source ? *FSourceTr : *FDestTr;
}

bool TfrmMergeAccount::IsFilterByDate() const
{
    return chkFilter->isChecked();
}

QDate TfrmMergeAccount::FromDate() const
{
    return dtFrom->date();
}

QDate TfrmMergeAccount::ToDate() const
{
    return dtTo->date();
}

void TfrmMergeAccount::AddRow()
{
    // The data entry comes before the grid row, so both have the same index when SetReadOnly reads
    // FRows for the new row.
    FRows.append(TRow{});
    FFilling = true;
    const int r = dbgSourceAcc->rowCount();
    dbgSourceAcc->insertRow(r);
    for (int c = 0; c < ColCount; ++c)
        dbgSourceAcc->setItem(r, c, new QTableWidgetItem);
    FFilling = false;
    SetReadOnly(r);
}

void TfrmMergeAccount::ShowRow(int row)
{
    // The grid is overwritten with what FRows holds, so typed blanks disappear, looked-up names
    // appear, and a refused entry gives way to the former value.
    const TRow& r = FRows[row];
    FFilling = true;
    const QString texts[] = {r.Src.Account, r.Src.AccountName, r.Src.PersonNo, r.Dest.Account, r.Dest.AccountName, r.Dest.PersonNo};
    for (int c = 0; c < ColCount; ++c)
        dbgSourceAcc->item(row, c)->setText(texts[c]);
    FFilling = false;
    SetReadOnly(row);
}

void TfrmMergeAccount::SetReadOnly(int row)
{
    const TRow& r = FRows[row];
    FFilling = true;
    for (int c = 0; c < ColCount; ++c) {
        QTableWidgetItem* item = dbgSourceAcc->item(row, c);
        // Account cells can be edited in every row, names in none, and a person cell only while
        // the account of its own side is a subsidiary one. NextCell steps by these flags, so they
        // also decide where Enter goes.
        bool editable = IsAccountColumn(c);
        if (c == ColSrcPerson)
            editable = IsSubsidiaryAccountType(r.Src.AccountType);
        if (c == ColDestPerson)
            editable = IsSubsidiaryAccountType(r.Dest.AccountType);
        item->setFlags(editable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable) : (Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    FFilling = false;
}

bool TfrmMergeAccount::IsPostingAccount(bool source, const QString& account)
{
    TIBSQL& q = Statement(source);
    // An account takes bookings when it is not suspended, has no child accounts and is not a root;
    // a null in SUSPENDED or ISROOT counts as no. An unknown number also gives a count of 0 and is
    // refused in the same way.
    q.SetSQLText(QStringLiteral("select count(*) from GLACCNT g where g.GLACCOUNT = :ACC and (g.SUSPENDED is null or g.SUSPENDED <> 1) "
                                "and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) "
                                "and (g.ISROOT = 0 or g.ISROOT is null)"));
    q.ParamByName(QStringLiteral("ACC")).SetAsString(account);
    q.ExecQuery();
    const bool posting = q.Fields(0).AsInteger() > 0;
    q.Close();
    return posting;
}

void TfrmMergeAccount::FillAccount(int row, bool source, const QString& account)
{
    TSide& side = source ? FRows[row].Src : FRows[row].Dest;
    // Kept from before the change, because the person may stay only if the type stays the same.
    const int oldType = side.AccountType;
    if (account.isEmpty()) {
        side = TSide{};
    } else {
        // Both refusals come before the first assignment to the side, so after an error the row
        // still holds its former account for CellChanged to show again.
        if (!IsPostingAccount(source, account))
            throw Exception(Format(ConsolidationText::STR_NOT_POSTING.Text(), {account}));
        TIBSQL& q = Statement(source);
        q.SetSQLText(QStringLiteral("select ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID from GLACCNT where GLACCOUNT = :ACC"));
        q.ParamByName(QStringLiteral("ACC")).SetAsString(account);
        q.ExecQuery();
        // The check above has just found the account, so this is reached only if it disappeared
        // between the two queries.
        if (q.Eof())
            throw Exception(Format(ConsolidationText::STR_NOT_FOUND.Text(), {account}));
        side.Account = account;
        side.AccountName = q.Fields(0).AsString().trimmed();
        side.AccountType = q.Fields(1).AsInteger();
        side.CurrencyID = q.Fields(2).AsInteger();
        q.Close();
    }
    // A side that is no longer a subsidiary account loses its person.
    if (!IsSubsidiaryAccountType(side.AccountType) || side.AccountType != oldType) {
        // A changed type drops the person even if the new account is a subsidiary one too, since a
        // customer's ID means nothing on a vendor account. Going from one account of type 13 to
        // another keeps the vendor.
        side.PersonID = 0;
        side.PersonNo.clear();
        side.PersonName.clear();
    }
}

void TfrmMergeAccount::FillPerson(int row, bool source, const QString& number)
{
    TSide& side = source ? FRows[row].Src : FRows[row].Dest;
    if (number.isEmpty()) {
        // PersonType keeps its old value, which does no harm: EditButton looks at it only while
        // PersonID is set.
        side.PersonID = 0;
        side.PersonNo.clear();
        side.PersonName.clear();
        return;
    }
    // Account type 13 takes vendors, stored with PERSONTYPE 1; any other type that gets here takes
    // customers, stored with 0. The same number may thus be found for one kind and not for the
    // other.
    const bool vendor = side.AccountType == 13;
    TIBSQL& q = Statement(source);
    q.SetSQLText(QStringLiteral("select ID, NAME from PERSONDATA where PERSONNO = :NO and PERSONTYPE = :KIND"));
    q.ParamByName(QStringLiteral("NO")).SetAsString(number);
    q.ParamByName(QStringLiteral("KIND")).SetAsInteger(vendor ? 1 : 0);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        const QString what = (vendor ? ConsolidationText::STR_VENDOR.Text() : ConsolidationText::STR_CUSTOMER.Text()) + QStringLiteral(" \"") +
                             number + QLatin1Char('"');
        throw Exception(Format(ConsolidationText::STR_PERSON_NOT_FOUND.Text(), {what}));
    }
    // Assigned only after the person is found, so an unknown number leaves the former person in
    // the row.
    side.PersonID = q.Fields(0).AsInteger();
    side.PersonName = q.Fields(1).AsString().trimmed();
    side.PersonNo = number;
    side.PersonType = vendor ? 1 : 0;
    q.Close();
}

void TfrmMergeAccount::CellChanged(int row, int column)
{
    if (row < 0 || row >= FRows.size())
        return;
    const QString text = dbgSourceAcc->item(row, column)->text().trimmed();
    const bool source = IsSourceColumn(column);
    // Any edit, even one that is then refused, takes the row out of the merge until CheckRow
    // accepts it again. Otherwise a changed row would go into the list unchecked, as btnOKClick
    // passes over posted rows.
    FRows[row].Posted = false;
    try {
        if (IsAccountColumn(column))
            FillAccount(row, source, text);
        else if (IsPersonColumn(column))
            FillPerson(row, source, text);
    } catch (...) {
        // The cell keeps what the row knew; the clerk types it again.
        ShowRow(row);
        // Tells the queued step after the editor's closing to stay here. The rethrow hands the
        // message to the RunGuarded call around this method.
        FCellRefused = true;
        dbgSourceAcc->setCurrentCell(row, column);
        throw;
    }
    // Shows the name just found and locks or opens the person cell for the new account type.
    ShowRow(row);
}

QString TfrmMergeAccount::CurrencyName(bool source, int currencyID)
{
    TIBSQL& q = Statement(source);
    q.SetSQLText(QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(currencyID);
    q.ExecQuery();
    // Names are compared rather than IDs because each ID belongs to its own company's table.
    // Trimming and upper case make "usd" and "USD " equal; a currency that is not found gives an
    // empty name.
    const QString name = q.Eof() ? QString() : q.Fields(0).AsString().trimmed().toUpper();
    q.Close();
    return name;
}

bool TfrmMergeAccount::CheckRow(int row)
{
    const TRow& r = FRows[row];
    // Puts the clerk on the faulty cell, keeps the window open and throws, so nothing after a call
    // to it runs and the row stays unposted.
    const auto fail = [this, row](int column, const QString& message) {
        dbgSourceAcc->setCurrentCell(row, column);
        dbgSourceAcc->setFocus();
        SetModalResult(mrNone);
        throw Exception(message);
    };
    // A blank row is no error; otherwise the spare row at the bottom would block OK.
    if (r.Src.Account.isEmpty() && r.Dest.Account.isEmpty())
        return false;
    // A source account may stand in one posted row only, whatever its person, while a destination
    // may repeat, so several accounts can be merged into one. btnOKClick checks from the top: if
    // rows 0 and 1 both name source 1100 and neither is posted, row 0 is accepted and row 1
    // refused.
    for (int i = 0; i < FRows.size(); ++i)
        if (i != row && FRows[i].Posted && FRows[i].Src.Account == r.Src.Account && !r.Src.Account.isEmpty())
            fail(ColSrcAccount, Format(ConsolidationText::STR_ACCOUNT_EXISTS.Text(), {ConsolidationText::STR_ACCOUNT.Text() + QLatin1Char(' ') + r.Src.Account}));
    // A subsidiary account without its person is refused, on either side, even if the other side
    // is still empty.
    if (IsSubsidiaryAccountType(r.Src.AccountType) && r.Src.PersonID == 0)
        fail(ColSrcPerson, ConsolidationText::STR_SUBSIDIARY_VALUE.Text());
    if (IsSubsidiaryAccountType(r.Dest.AccountType) && r.Dest.PersonID == 0)
        fail(ColDestPerson, ConsolidationText::STR_SUBSIDIARY_VALUE.Text());
    // Amounts of one currency must not land on an account of another. With one side empty there is
    // nothing to compare yet.
    if (!r.Src.Account.isEmpty() && !r.Dest.Account.isEmpty() && CurrencyName(false, r.Dest.CurrencyID) != CurrencyName(true, r.Src.CurrencyID))
        fail(ColDestAccount, Format(ConsolidationText::STR_CURRENCY_DIFFERS.Text(), {r.Dest.Account, r.Src.Account}));
    // A row without both accounts is not kept.
    if (r.Src.Account.isEmpty() || r.Dest.Account.isEmpty())
        return false;
    // From here on BuildMergeList takes the row, and other rows are tested against its source
    // account.
    FRows[row].Posted = true;
    return true;
}

void TfrmMergeAccount::NextCell()
{
    int row = dbgSourceAcc->currentRow();
    int column = dbgSourceAcc->currentColumn();
    if (row < 0)
        return;
    // Looks to the right for the next cell open to editing. With no subsidiary account in the row,
    // Enter goes from column 0 to 3 and then on to the row check; a subsidiary source account adds
    // a stop at column 2.
    for (int c = column + 1; c < ColCount; ++c)
        if (dbgSourceAcc->item(row, c)->flags() & Qt::ItemIsEditable) {
            dbgSourceAcc->setCurrentCell(row, c);
            return;
        }
    // A row that is blank, half filled or refused keeps the clerk in it, so going on with Enter
    // needs a posted row.
    if (!CheckRow(row))
        return;
    // A new row is added only when leaving the last one, so the row below exists in either case.
    if (row == dbgSourceAcc->rowCount() - 1)
        AddRow();
    dbgSourceAcc->setCurrentCell(row + 1, ColSrcAccount);
}

bool TfrmMergeAccount::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgSourceAcc && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // From a cell's editor the key only commits it; the move follows its closing.
            if (QApplication::focusWidget() == dbgSourceAcc)
                RunGuarded([this] { NextCell(); });
            // The key counts as handled even when no move was made, so the grid and the window do
            // not act on it as well.
            return true;
        }
        if (key->key() == Qt::Key_F3) {
            RunGuarded([this] { EditButton(); });
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

QStringList TfrmMergeAccount::GetAccountsUsedInPeriod()
{
    TIBSQL& q = Statement(true);
    // The accounts with entries in the source company's history within the period, both bounds
    // included. If the first date is later than the second, BETWEEN matches nothing and the list
    // is empty.
    q.SetSQLText(QStringLiteral("select distinct GLACCOUNT from GLHIST where TRANSDATE between :DFROM and :DTO"));
    q.ParamByName(QStringLiteral("DFROM")).SetAsDate(TDateTime::FromQDate(dtFrom->date()));
    q.ParamByName(QStringLiteral("DTO")).SetAsDate(TDateTime::FromQDate(dtTo->date()));
    q.ExecQuery();
    QStringList accounts;
    for (; !q.Eof(); q.Next())
        accounts << q.Fields(0).AsString().trimmed();
    q.Close();
    return accounts;
}

void TfrmMergeAccount::EditButton()
{
    const int row = dbgSourceAcc->currentRow();
    const int column = dbgSourceAcc->currentColumn();
    if (row < 0 || column < 0)
        return;
    const bool source = IsSourceColumn(column);
    TSide& side = source ? FRows[row].Src : FRows[row].Dest;
    if (IsAccountColumn(column)) {
        TfrmGLAccountSearch search(this);
        search.AfterConstruction();
        // The search reads through the form's own transaction of that side, so it must be closed
        // before the form goes; being a local object shown modally, it is.
        search.Bind(Database(source), &Transaction(source));
        // The same conditions as in IsPostingAccount, so that an account picked here is accepted
        // when FillAccount tests it. A change to one has to be made in the other.
        QString condition = QStringLiteral("Where (coalesce(g.Suspended, 0) <> 1) and ((select count(ParentAccount) from GLAccnt where "
                                            "ParentAccount=G.GLAccount) = 0) and ((g.IsRoot = 0) or (g.IsRoot is Null)) ");
        // The period narrows only what the search offers for the source side. An account typed by
        // hand is not tested against it.
        if (source && chkFilter->isChecked()) {
            // Each number becomes an SQL literal with its quotes doubled, so O'1 is written
            // 'O''1'.
            QStringList quoted;
            for (const QString& a : GetAccountsUsedInPeriod())
                quoted << QLatin1Char('\'') + QString(a).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
            // SQL does not allow an empty IN list, so a filler literal takes its place when no
            // account was used in the period.
            condition += QStringLiteral(" And (g.GLAccount in (%1))").arg(quoted.isEmpty() ? QStringLiteral("'nothing170381'") : quoted.join(QStringLiteral(", ")));
        }
        search.SetCondition(condition);
        // The condition above names its columns with g, so the alias has to be the same.
        search.TableAlias = QStringLiteral("g");
        search.OpenQuery();
        if (!side.Account.isEmpty())
            search.FindAccount(side.Account);
        if (search.ShowModal() != mrOk || search.GetGLAccount().isEmpty())
            return;
        // Setting the text raises cellChanged, so a picked account takes the same way through
        // CellChanged and FillAccount as a typed one.
        dbgSourceAcc->item(row, column)->setText(search.GetGLAccount().trimmed());
        return;
    }
    // On a name cell, or a person cell whose account has no subsidiary, the button does nothing.
    if (IsPersonColumn(column) && IsSubsidiaryAccountType(side.AccountType)) {
        TfrmSearchPerson search(this);
        search.AfterConstruction();
        search.Bind(Database(source), &Transaction(source));
        // Only persons in the account's own currency are offered.
        search.FilterByCurrency = true;
        search.FilterCurrencyID = side.CurrencyID;
        // A person already in the row decides which kind is shown first; without one the account
        // type does, 13 meaning vendors.
        search.SelectKind(side.PersonID ? side.PersonType == 1 : side.AccountType == 13);
        if (side.PersonID)
            search.LocatePerson(side.PersonID);
        if (search.ShowModal() != mrOk || search.GetPersonNo().isEmpty() || search.GetPersonID() <= 0)
            return;
        dbgSourceAcc->item(row, column)->setText(search.GetPersonNo());
    }
}

void TfrmMergeAccount::BuildMergeList()
{
    // The list is built anew each time, so pressing OK again does not double its rows.
    FMerge.Clear();
    for (const TRow& r : FRows) {
        if (!r.Posted)
            continue;
        TMergeAccount& m = FMerge.Add();
        // The setters skip empty and zero values, which is harmless on a fresh entry: an account
        // without a person simply keeps the initial PersonID of 0.
        m.Source().SetAccount(r.Src.Account);
        m.Source().SetAccountType(r.Src.AccountType);
        m.Source().SetPersonID(r.Src.PersonID);
        m.Dest().SetAccount(r.Dest.Account);
        m.Dest().SetAccountType(r.Dest.AccountType);
        m.Dest().SetPersonID(r.Dest.PersonID);
    }
}

void TfrmMergeAccount::btnOKClick()
{
    // The cell being typed went into its row when the button took the focus.
    if (chkFilter->isChecked() && dtFrom->date() > dtTo->date()) {
        // The dates count only while the filter is on, and equal dates pass as a period of one
        // day. The window stays open for the clerk to correct them.
        SetModalResult(mrNone);
        dtFrom->setFocus();
        throw Exception(ConsolidationText::STR_BAD_PERIOD.Text());
    }
    // Rows accepted earlier are not checked again. A faulty row throws out of the loop, so neither
    // the list nor the result is set; a half-filled one only returns false and is left out of the
    // merge without a message.
    for (int row = 0; row < FRows.size(); ++row)
        if (!FRows[row].Posted)
            CheckRow(row);
    // Built before the window reports mrOk, so the caller finds the list ready. Without a posted
    // row it is empty and OK still goes through.
    BuildMergeList();
    SetModalResult(mrOk);
}
