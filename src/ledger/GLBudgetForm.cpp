/*
 * Lists the budgets of accounts without sub-accounts in a grid, narrowed by account type and year,
 * and starts their entry, deletion and printing. The filter controls lead to ApplyFilter, which
 * turns their state into the SQL text FCondition; Reopen then runs the query with it and puts the
 * cursor back on its row. ApplyFilter therefore has to run before the first Reopen, which
 * FormCreate sees to. FTransBG serves both the reading and the deletion, so it is ended and
 * started again around them. FFilling is raised while code sets the controls, to keep their
 * handlers from reading the list.
 */
#include "ledger/GLBudgetForm.h"
#include "rtl/Format.h"

#include "core/DatabaseDM.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "ui/ShowPageReport.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "ledger/LedgerForms.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace GLBudgetFormText {
constinit TResString YEAR{"GLBUDGET_YEAR", "Year"};
constinit TResString DELETE_ASK{"GLBUDGET_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString FIND_CODE_HINT{"GLBUDGET_FIND_CODE_HINT", "Find the budget by account no."};
constinit TResString FIND_DESC_HINT{"GLBUDGET_FIND_DESC_HINT", "Find the budget by account name"};

// The message tables translate these texts.
const TResStringGroup GLBudgetFormTexts{&YEAR, &DELETE_ASK, &FIND_CODE_HINT, &FIND_DESC_HINT};
} // namespace GLBudgetFormText

namespace {

// The right is passed as a pointer to one flag of TUserPrivilageValues, so New, Edit and Delete
// share this test with BUDGETC, BUDGETE and BUDGETD.
bool BudgetListRight(bool TUserPrivilageValues::*right)
{
    const TUserPrivilage* p = GetUserPrivilage();
    return !p || p->*right;
}

// The validator of the year box spells the same text in its pattern, and the box's length of five
// is the length of this text; a change here has to be made there too.
const QString kAllYears = QStringLiteral("<All>");

// The budget columns in their order: the opening balance, then the twelve periods.
QStringList BudgetColumns()
{
    // Thirteen names, where index 0 is the opening balance and index i is period i. The calculated
    // fields and the deletion both rely on this order or set, while the select in Reopen spells
    // the same columns by hand and has to be kept in step.
    QStringList cols{QStringLiteral("BUDGETAMOUNTOPBAL")};
    for (int i = 1; i <= 12; ++i)
        cols << QStringLiteral("BUDGETAMOUNT%1").arg(i);
    return cols;
}

} // namespace

// Only sets up the objects and the filter controls; the list is not read until FormCreate.
TfrmGLBudget::TfrmGLBudget(QWidget* owner)
    : TfrmList(owner), FDatabase(GetIBDatabase()), FUserID(GetCurrentUserID()),
      FTransBG(std::make_unique<TIBTransaction>()), FData(std::make_unique<TIBDataSet>()),
      FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmGLBudget"));
    SetCaption(ProjectResourceString::MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET.Text());
    SetDefaultCloseAction(caFree);
    // With nowait, a row held by another user's open transaction makes a statement fail at once
    // instead of blocking the window; btnDeleteClick depends on this to report the lock.
    FTransBG->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTransBG->SetDefaultDatabase(FDatabase);
    FData->SetDatabase(FDatabase);
    FData->SetTransaction(FTransBG.get());
    // The amounts shown: a row without a year shows none.
    for (int i = 0; i <= 12; ++i)
        FData->AddField(i == 0 ? QStringLiteral("DefOpBal") : QStringLiteral("DefAmount%1").arg(i), TFieldType::ftBCD, 0,
                        TFieldKind::fkCalculated)
            ->SetDisplayFormat(QStringLiteral("#,##0.####"));
    // Fills the thirteen calculated fields from the stored columns with the same index, so
    // DefAmount3 takes BUDGETAMOUNT3. A null amount, like a row without GLYEAR, gives a zero
    // Currency.
    FData->OnCalcFields = [](TDataSet* d) {
        const bool hasYear = !d->FieldByName(QStringLiteral("GLYEAR"))->IsNull();
        const QStringList cols = BudgetColumns();
        for (int i = 0; i < 13; ++i) {
            const QString target = i == 0 ? QStringLiteral("DefOpBal") : QStringLiteral("DefAmount%1").arg(i);
            TField* source = d->FieldByName(cols[i]);
            d->FieldByName(target)->SetAsCurrency(hasYear && !source->IsNull() ? source->AsCurrency() : Currency());
        }
    };
    // A replaceable hook: New and Edit go through this function object, so the window can be
    // opened another way without changing them. The database and user are taken from the form at
    // the time of the call.
    ExecuteBudget = [this](int command, const QString& key, const QString& account, int year) {
        return ExecuteBudgetModule(command, FDatabase, key, account, year, FUserID);
    };
    // Other users' changes of the accounts and the balance table mark the list stale.
    auto* events = new TIBEvents(this);
    events->setObjectName(QStringLiteral("IBEvents1"));
    events->SetDatabase(FDatabase);
    events->SetEvents({QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACTUAL")});
    try {
        events->RegisterEvents();
    } catch (...) {
        // Without the notices the list is still read again by Refresh.
    }
    BuildFilter();
    FSource->SetDataSet(FData.get());
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME"), GLBudgetFormText::FIND_CODE_HINT.Text(),
                   GLBudgetFormText::FIND_DESC_HINT.Text());
}

TfrmGLBudget::~TfrmGLBudget()
{
    // The grid belongs to the base class and outlives FSource, which is destroyed with this
    // class's members, so the link is cut first.
    DBGrid->SetDataSource(nullptr);
    FData->Close();
    // Covers a form destroyed without passing FormCloseQuery, which otherwise has already ended
    // the transaction.
    if (FTransBG->InTransaction())
        FTransBG->Rollback();
}

// Adds the controls to the filter box of the base form. The signals are connected last, so filling
// the type box here does not start a reading of the list.
void TfrmGLBudget::BuildFilter()
{
    QWidget* box = FilterBox->widget();
    QLayout* column = box->layout();
    column->addWidget(new QLabel(ReportConst::STR_ACCTYPE.Text(), box));
    cbType = new QComboBox(box);
    cbType->setObjectName(QStringLiteral("cbType"));
    // The item data carries the account type, and 0 stands for no restriction; ApplyFilter and
    // btnPrintClick read the data, not the caption or the position.
    cbType->addItem(ProjectResourceString::STR_ALL_FOR_CBO.Text(), 0);
    for (int type : TdmGLAccount::AccountTypeOrder())
        cbType->addItem(TdmGLAccount::AccountTypeCaption(type), type);
    column->addWidget(cbType);
    column->addWidget(new QLabel(GLBudgetFormText::YEAR.Text(), box));
    chkAllYears = new QCheckBox(ProjectResourceString::STR_ALL.Text(), box);
    chkAllYears->setObjectName(QStringLiteral("chkAllYears"));
    column->addWidget(chkAllYears);
    edtYear = new QLineEdit(box);
    edtYear->setObjectName(QStringLiteral("edtYear"));
    edtYear->setMaxLength(5);
    edtYear->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}|<All>")), edtYear));
    column->addWidget(edtYear);
    btnReset = new QPushButton(QStringLiteral("&Reset"), box);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    column->addWidget(btnReset);
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { ApplyFilter(); });
    });
    // Ticking writes "<All>" into the year box, unticking writes the current year, and the list is
    // read once afterwards.
    connect(chkAllYears, &QCheckBox::toggled, this, [this](bool all) {
        if (FFilling)
            return;
        FFilling = true;
        edtYear->setText(all ? kAllYears : QString::number(QDate::currentDate().year()));
        FFilling = false;
        RunGuarded([this] { ApplyFilter(); });
    });
    // Qt sends textEdited for the user's typing but not for setText, so the texts YearEdited sets
    // itself do not call it again.
    connect(edtYear, &QLineEdit::textEdited, this, [this] { RunGuarded([this] { YearEdited(); }); });
    connect(edtYear, &QLineEdit::returnPressed, this, [this] { RunGuarded([this] { ApplyFilter(); }); });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { Reset(); }); });
}

// Runs after each edit of the year box and brings the tick box and the text into agreement before
// deciding whether to read the list.
void TfrmGLBudget::YearEdited()
{
    // Any key in the year means one year.
    if (chkAllYears->isChecked()) {
        // Without FFilling the toggled handler would overwrite the digits just typed with the
        // current year.
        FFilling = true;
        chkAllYears->setChecked(false);
        FFilling = false;
    }
    const QString text = edtYear->text();
    if (text.startsWith(QLatin1Char('<'))) {
        // a key typed over "<All>": the digits typed count
        QString digits;
        for (QChar c : text)
            if (c.isDigit())
                digits += c;
        edtYear->setText(digits);
    }
    // An emptied box is filled with the current year, which has four digits, so the test below
    // reads the list at once.
    if (edtYear->text().isEmpty())
        edtYear->setText(QString::number(QDate::currentDate().year()));
    // A partly typed year leaves the list alone: after "202" nothing happens until a fourth digit
    // or Enter.
    if (edtYear->text().size() == 4)
        ApplyFilter();
}

// The tick box is asked first, because "<All>" is not a number and would otherwise fall back to
// the current year like other text that does not convert.
int TfrmGLBudget::FilterYear() const
{
    if (chkAllYears->isChecked())
        return 0;
    bool ok = false;
    const int year = edtYear->text().toInt(&ok);
    return ok ? year : QDate::currentDate().year();
}

void TfrmGLBudget::FormCreate(QObject* sender)
{
    // Three controls are set here; with FFilling raised the list is read once by the ApplyFilter
    // below rather than by their handlers.
    FFilling = true;
    cbType->setCurrentIndex(0);
    chkAllYears->setChecked(false);
    edtYear->setText(QString::number(QDate::currentDate().year()));
    FFilling = false;
    if (!FTransBG->InTransaction())
        FTransBG->StartTransaction();
    ApplyFilter();
    const struct {
        const char* Field;
        QString Title;
    } columns[] = {{"GLACCOUNT", ProjectResourceString::STR_ACCOUNTNO.Text()},
                   {"ACCOUNTNAME", ProjectResourceString::STR_ACCOUNTNAME.Text()},
                   {"DEFYEAR", GLBudgetFormText::YEAR.Text()},
                   {"DefOpBal", ProjectResourceString::STR_Opening_Balance.Text()}};
    const auto add = [this](const QString& field, const QString& title) {
        // The cast holds as long as the grid creates its columns as TnvExColumn.
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(field);
        column->Title().SetCaption(title);
    };
    for (const auto& c : columns)
        add(QString::fromLatin1(c.Field), c.Title);
    // The field names have to match those the constructor gave the calculated fields; with the
    // four columns above this makes sixteen.
    for (int i = 1; i <= 12; ++i)
        add(QStringLiteral("DefAmount%1").arg(i), QStringLiteral("Period %1").arg(i));
    FNewMeansNew = true;
    TfrmList::FormCreate(sender);
}

// Builds the condition from the controls and reads the list. Type 3 and year 2024, for example,
// add "and a.AccountType=3 and y.DefYear=2024" to the test for sub-accounts. The values put into
// the text are integers, so they need no quoting.
void TfrmGLBudget::ApplyFilter()
{
    // Posting accounts only; a type and a year narrow them.
    QString condition = QStringLiteral("not exists(select GLAccount from GLAccnt where ParentAccount = a.GLAccount)");
    const int type = cbType->currentData().toInt();
    if (type > 0)
        condition += QStringLiteral(" and a.AccountType=%1").arg(type);
    const int year = FilterYear();
    if (year > 0)
        condition += QStringLiteral(" and y.DefYear=%1").arg(year);
    FCondition = condition;
    // The year alone counts as a filter, so the caption is marked as filtered after Reset too,
    // which chooses the current year.
    SetCaption(ProjectResourceString::MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET.Text() +
               (type > 0 || year > 0 ? QLatin1Char(' ') + ProjectResourceString::STR_SFiltered.Text() : QString()));
    Reopen();
}

// Takes the account and year of the current row before closing, since they cannot be read
// afterwards, and looks for them in the new result. If that row is gone the cursor goes to the
// first one.
void TfrmGLBudget::Reopen()
{
    // Eof and Bof together mean an empty result, in which there is no row to remember.
    const QString account = FData->Active() && !(FData->Eof() && FData->Bof())
                                ? FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString()
                                : QString();
    const QVariant year = FData->Active() && !(FData->Eof() && FData->Bof())
                              ? FData->FieldByName(QStringLiteral("GLYEAR"))->Value()
                              : QVariant();
    FData->Close();
    // Ending the transaction and starting another gives the query a new one each time; nothing
    // needs to be open when Reopen is called.
    if (FTransBG->InTransaction())
        FTransBG->Commit();
    FTransBG->StartTransaction();
    // Budget rows are those entered in the budget window ('B'); the balance rows ('A') and the
    // emptied ones ('D') are not listed.
    FData->SetSelectSQL(QStringLiteral(
        "select a.GLACCOUNT, b.GLYEAR, b.BUDGETAMOUNTOPBAL, b.BUDGETAMOUNT1, b.BUDGETAMOUNT2, b.BUDGETAMOUNT3, "
        "b.BUDGETAMOUNT4, b.BUDGETAMOUNT5, b.BUDGETAMOUNT6, b.BUDGETAMOUNT7, b.BUDGETAMOUNT8, b.BUDGETAMOUNT9, "
        "b.BUDGETAMOUNT10, b.BUDGETAMOUNT11, b.BUDGETAMOUNT12, a.ACCOUNTNAME, a.ACCOUNTTYPE, y.DefYear "
        "from GLACCNT a "
        "left outer join GLACTUAL b on a.GLAccount = b.GLAccount "
        "left outer join DefaultYear(a.GLAccount, b.GLYear, :iDate) y on a.GLAccount = y.AccountNo "
        "Where (b.ActualBudget = 'B') and (%1) "
        "Order by y.DefYear, a.GLACCOUNT").arg(FCondition));
    FData->ParamByName(QStringLiteral("iDate")).SetAsDate(TDateTime::FromQDate(QDate::currentDate()));
    FData->Open();
    if (!account.isEmpty()) {
        // One account can have a row for each year, so the account alone identifies the row only
        // when no year was stored with it.
        if (year.isNull() ? !Locate(account)
                          : !FData->Locate(QStringLiteral("GLACCOUNT;GLYEAR"), QVariantList{account, year}, {}))
            FData->First();
    }
}

bool TfrmGLBudget::Locate(const QString& account)
{
    return FData->Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

// The report filters are made from the controls as they stand now, not from FCondition. A year of
// 0 or a type of 0 adds no filter, so the report covers them all.
void TfrmGLBudget::btnPrintClick()
{
    TShowPage_Report page(QStringLiteral("TNvxReportGLBudgetList"));
    if (const int year = FilterYear(); year > 0)
        page.AddFilter(QStringLiteral("GLACTUAL.GLYEAR#in#('%1')").arg(year));
    if (const int type = cbType->currentData().toInt(); type > 0)
        page.AddFilter(QStringLiteral("GLACCNT.ACCOUNTTYPE#in#('%1')").arg(type));
    page.Preview();
}

void TfrmGLBudget::Reset()
{
    FFilling = true;
    cbType->setCurrentIndex(0);
    chkAllYears->setChecked(false);
    edtYear->setText(QString::number(QDate::currentDate().year()));
    FFilling = false;
    ApplyFilter();
}

// An empty account and year 0 ask for a blank budget. FNewMeansNew is false only when btnEditClick
// calls this for a row without a year, and then the account and DEFYEAR of that row are handed
// over.
void TfrmGLBudget::btnNewClick()
{
    if (!BudgetListRight(&TUserPrivilageValues::BUDGETC))
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    QString account;
    int year = 0;
    // Right after Edit on an account without a budget, New makes that account's budget.
    if (!FNewMeansNew && FData->Active() && !(FData->Eof() && FData->Bof())) {
        account = FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        year = FData->FieldByName(QStringLiteral("DEFYEAR"))->AsInteger();
    }
    // Set back before the window opens, so the next New starts blank whatever the window's result
    // is.
    FNewMeansNew = true;
    ExecuteBudget(18, QStringLiteral("ID_INSERT"), account, year);
}

void TfrmGLBudget::btnEditClick()
{
    if (!FData->Active() || (FData->Eof() && FData->Bof()))
        return;
    const QString account = FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (account.isEmpty())
        return;
    // Without GLYEAR there is no stored budget to edit, so the call becomes a New and is checked
    // against the right to create, not the right to edit.
    if (FData->FieldByName(QStringLiteral("GLYEAR"))->IsNull()) {
        FNewMeansNew = false;
        btnNewClick();
        return;
    }
    if (!BudgetListRight(&TUserPrivilageValues::BUDGETE))
        throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
    // For an existing budget the key is the account itself, which is why the account argument
    // stays empty.
    ExecuteBudget(18, account, QString(), FData->FieldByName(QStringLiteral("GLYEAR"))->AsInteger());
}

// The checks run from the cheapest to the question for the user, and the account and year are
// copied before the transaction is touched because Reopen closes the dataset they come from.
void TfrmGLBudget::btnDeleteClick()
{
    if (!FData->Active() || (FData->Eof() && FData->Bof()))
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    if (!BudgetListRight(&TUserPrivilageValues::BUDGETD))
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    const QString account = FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    const int year = FData->FieldByName(QStringLiteral("GLYEAR"))->AsInteger();
    if (MessageDlg(Format(GLBudgetFormText::DELETE_ASK.Text(), {FData->FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString()}),
                   TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
        Abort();
    // The row stays, marked deleted and emptied; an earlier emptied row of the same account and
    // year gives way to it.
    QStringList sets{QStringLiteral("ACTUALBUDGET = 'D'")};
    for (const QString& c : BudgetColumns())
        sets << c + QStringLiteral(" = 0");
    try {
        if (!FTransBG->InTransaction())
            FTransBG->StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransBG.get());
        // Both statements run in one transaction, so the earlier 'D' row disappears only if the
        // 'B' row takes its place. The order matters: after the update this delete would remove
        // the row just marked.
        ExecSQLValues(q, QStringLiteral("delete from GLACTUAL where GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'D'"),
                      {account, year});
        ExecSQLValues(q, QStringLiteral("update GLACTUAL set ") + sets.join(QStringLiteral(", ")) +
                             QStringLiteral(" where GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'B'"),
                      {account, year});
        q.Close();
        FTransBG->Commit();
    } catch (const EIBError& e) {
        if (FTransBG->InTransaction())
            FTransBG->Rollback();
        // The list is read again before the error goes on, so the grid is usable when the message
        // appears. The rollback comes first because Reopen commits a transaction it finds active.
        Reopen();
        // another user's change of the budget, not yet committed
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    } catch (...) {
        if (FTransBG->InTransaction())
            FTransBG->Rollback();
        Reopen();
        throw;
    }
    Reopen();
}

void TfrmGLBudget::btnRefreshClick()
{
    Reopen();
}

void TfrmGLBudget::popRefreshClick()
{
    TfrmList::popRefreshClick();
    Reopen();
}

// The base form may refuse to close; the data and the transaction are then left as they are and
// the list stays usable.
void TfrmGLBudget::FormCloseQuery(QObject* sender, bool& canClose)
{
    TfrmList::FormCloseQuery(sender, canClose);
    if (!canClose)
        return;
    FData->Close();
    if (FTransBG->InTransaction())
        FTransBG->Rollback();
}
