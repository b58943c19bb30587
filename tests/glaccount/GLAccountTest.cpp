// The chart of accounts as a clerk uses it on a real company: accounts typed into the account
// card (header and detail, opening balances), refusals with their messages, deletes, a save
// that fails half-way, a second attachment holding the account; budgets entered and read back;
// the account history window over postings made through the posting engine; then what the
// database holds.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/CompanyData.h"
#include "posting/UpdateThread.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilityLookup.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccDummyForm.h"
#include "posting/GLAccntUpdateUnit.h"
#include "ledger/GLAccountDM.h"
#include "ledger/GLAccountForm.h"
#include "ledger/GLAccountsForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"
#include "core/TextConstants.h"
#include "core/UtilitySettings.h"
#include "ledger/GLBudgetAccDM.h"
#include "ledger/GLBudgetAccountForm.h"
#include "ledger/GLBudgetForm.h"
#include "ledger/GLHistoryDM.h"
#include "ledger/GLHistoryForm.h"
#include "ledger/LedgerForms.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"
#include "setup/CurrencyForm.h"
#include "setup/DepartmentDM.h"
#include "setup/DepartmentForm.h"
#include "setup/SetupCardForms.h"
#include "setup/TaxDM.h"
#include "vcl/DBCtrls.h"
#include "setup/TaxForm.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using namespace testsupport;

namespace {

class GLAccountTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("BUDI"), 1); // a supervisor: the currency card is a supervisor's
        ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1, COAD = 1, COAR = 1, BUDGETC = 1, BUDGETE = 1, "
                                  "FINANCIALREPORTR = 1, DEPTC = 1, DEPTE = 1 where USERID = 1"));
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLedgerForms();
        RegisterSetupCardForms();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (2, 'USD', 15000, 0)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (3, 'XYZ', 2, 1)"));
        ExecCommit(QStringLiteral("set generator CURRENCY_GEN to 10"));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                  "STARTMONTH, STARTDATE) values (0, 'PT Uji', 1, 2026, 1, '2026-01-01') "
                                  "matching (COMPANYNO)"));
        testsupport::RecordShownErrors(Errors);
    }

    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // ---- the database as committed
    QString Text(const QString& sql, const QVariantList& values = {})
    {
        Fresh();
        return SelectText(*FQ, sql, values);
    }
    int Count(const QString& sql, const QVariantList& values = {})
    {
        Fresh();
        return SelectInteger(*FQ, sql, values);
    }
    void Fresh()
    {
        if (Tr->InTransaction())
            Tr->Commit();
        Tr->StartTransaction();
        if (!FQ) {
            FQ = std::make_unique<TIBSQL>();
            FQ->SetDatabase(Db.get());
            FQ->SetTransaction(Tr.get());
        }
    }
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        Fresh();
        ExecSQLValues(*FQ, sql, values);
        Tr->Commit();
        Tr->StartTransaction();
    }

    // ---- windows
    TfrmGLAccount* OpenCard(const QString& account)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(account);
        QList<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            before << w;
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount")); }))
            << Errors.join(QLatin1Char('|')).toStdString();
        TfrmGLAccount* card = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible() && !before.contains(w))
                    card = c;
            return card != nullptr;
        }));
        if (card) {
            card->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(card));
        }
        return card;
    }

    // What an edit or the notes box shows.
    static QString ShownText(QWidget* w)
    {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            return m->toPlainText();
        return QString();
    }
    // Types into a line edit as a clerk does: into it, everything selected, the text, Tab.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Picks an entry of a closed combo box by typing its start (no blanks: a blank opens the list).
    static void Pick(QComboBox* combo, const QString& start)
    {
        combo->setFocus();
        QTest::keyClicks(combo, start);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    static void Save(TfrmGLAccount* card, QWidget* focused)
    {
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        (void)card;
    }

    // A new account typed into a new card and saved with Ctrl+S while the last edit is open; the
    // parent is picked by the start of its name, as its list shows it.
    void TypeAccount(const QString& number, const QString& name, const QString& type, const QString& parent = {},
                     const QString& balance = {}, const QString& asOf = {})
    {
        TfrmGLAccount* card = OpenCard(QString());
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        Pick(card->cbAccType, type);
        Type(card->edtGLAccount, number);
        Type(card->edtAccName, name);
        if (!parent.isEmpty()) {
            card->chkSubAccount->setFocus();
            QTest::keyClick(card->chkSubAccount, Qt::Key_Space);
            Pick(card->cbParent, parent);
        }
        QWidget* last = card->edtAccName;
        if (!balance.isEmpty()) {
            Type(card->edtOpeningBalance, balance);
            card->edtAsOf->setFocus();
            QTest::keyClick(card->edtAsOf, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(card->edtAsOf, asOf);
            last = card->edtAsOf;
        }
        Save(card, last);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << number.toStdString() << ": " << Errors.join(QLatin1Char('|')).toStdString();
    }

    // A journal posted through the posting engine: (account, base, prime) lines on a date.
    int PostJournal(const QDate& date, const std::vector<std::tuple<QString, qint64, qint64>>& lines)
    {
        Fresh();
        const int id = SelectInteger(*FQ, QStringLiteral("select gen_id(GLHIST_GEN, 1) from rdb$database"));
        TJurnalLineList list;
        for (const auto& [account, base, prime] : lines) {
            TJurnalLineRec r;
            r.GLAccount = account;
            r.BaseAmount = Currency::FromRaw(base * Currency::Scale);
            r.PrimeAmount = Currency::FromRaw(prime * Currency::Scale);
            list.push_back(r);
        }
        TJurnalRec header(id, QStringLiteral("GL"), QStringLiteral("JV"), QStringLiteral("Journal"),
                          TDateTime::FromQDate(date), QVariant(), 0, 1);
        TPost_JV post;
        post.Post(*FQ, header, 0, QStringLiteral("Journal %1").arg(id), list);
        Tr->Commit();
        Tr->StartTransaction();
        return id;
    }

    void Rebuild()
    {
        Fresh();
        Tr->Commit();
        auto db = OpenCompany(Company.Path());
        TThread_Item thread(*db, nullptr);
        QString error;
        thread.OnError = [&error](const QString& e) { error = e; };
        thread.start();
        thread.wait();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        Tr->StartTransaction();
    }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<TIBSQL> FQ;
    QObject Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

// Header and detail accounts typed into the card, the tree and history they get, and the
// chart-of-accounts list showing them in tree order.
TEST_F(GLAccountTest, CardCreatesHeaderAndDetailAccounts)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("6000"), QStringLiteral("Operating Expenses"), QStringLiteral("Expense"));
    TypeAccount(QStringLiteral("6100"), QStringLiteral("Office Rent"), QStringLiteral("Expense"), QStringLiteral("Operating"));
    TypeAccount(QStringLiteral("1100"), QStringLiteral("Bank BCA"), QStringLiteral("Cash"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTTYPE || '/' || coalesce(CURRENCYID, '-') || '/' || SUBACCOUNT || '/' || "
                                  "coalesce(PARENTACCOUNT, '-') || '/' || INDENTLEVEL || '/' || FIRSTPARENTACCOUNT || '/' "
                                  "|| ISFISCAL || '/' || iif(TRANSACTIONID is null, '-', 'h') from GLACCNT where "
                                  "GLACCOUNT = ?"),
                   {QStringLiteral("6100")}),
              QStringLiteral("19/-/1/6000/1/6000/1/h"));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTTYPE || '/' || CURRENCYID || '/' || SUBACCOUNT from GLACCNT where "
                                  "GLACCOUNT = '1100'")),
              QStringLiteral("7/1/0"))
        << "a cash/bank account takes the home currency";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT p join GLACCNT c on c.LFT > p.LFT and c.RGT < p.RGT "
                                   "where p.GLACCOUNT = '6000' and c.GLACCOUNT = '6100'")),
              1)
        << "the detail account lies inside its header in the tree";

    // the list shows the chart in tree order
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
    TfrmGLAccounts* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    QStringList order;
    TDataSet& ds = list->Module()->tblList();
    for (ds.First(); !ds.Eof(); ds.Next())
        order << ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("1100,6000,6100"));
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    // the list's shown columns: indented by level, the type by its caption
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCNAME"))->AsString(), QStringLiteral("  Office Rent"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("GLACC"))->AsString(), QStringLiteral("  6100"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AccountTypeName"))->AsString(), QStringLiteral("Expense"));
    ASSERT_TRUE(list->Locate(QStringLiteral("1100")));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("GLACC"))->AsString(), QStringLiteral("1100"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("AccountTypeName"))->AsString(), QStringLiteral("Cash/Bank"));
}

// The chart of accounts shows each of its columns once: when it opens, after a refresh (F5), and
// when it is opened again after being closed (its column layout kept beside the program).
TEST_F(GLAccountTest, TheChartOfAccountsShowsEachColumnOnce)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) "
                              "values ('1101', 'Kas', 7, 1, 1, 2)"));
    const QStringList expected{QStringLiteral("GLACC"), QStringLiteral("ACCNAME"), QStringLiteral("AccountTypeName"),
                               QStringLiteral("CURRENCYNAME"), QStringLiteral("BALANCE")};
    const auto open = [] {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
        QPointer<TfrmGLAccounts> list;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                    list = l;
            return !list.isNull();
        }));
        return list;
    };
    const auto shown = [](TfrmGLAccounts* list) {
        QStringList fields;
        for (int i = 0; i < list->DBGrid->Columns().Count(); ++i)
            fields << list->DBGrid->Columns().Items(i)->FieldName();
        return fields;
    };
    // The titles a clerk reads: captions, never the field names behind them.
    const auto titles = [](TfrmGLAccounts* list) {
        QStringList raw;
        QAbstractItemModel* m = list->DBGrid->model();
        for (int c = list->DBGrid->IndicatorOffset(); c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            const QString field = list->DBGrid->Columns().Items(c - list->DBGrid->IndicatorOffset())->FieldName();
            if (title.trimmed().isEmpty() || title.compare(field, Qt::CaseInsensitive) == 0)
                raw << field;
        }
        return raw;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QPointer<TfrmGLAccounts> list = open();
        ASSERT_FALSE(list.isNull());
        EXPECT_EQ(shown(list), expected);
        EXPECT_EQ(titles(list), QStringList());
        list->DBGrid->setFocus();
        QTest::keyClick(list->DBGrid, Qt::Key_F5);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(list), expected) << "after a refresh";
        EXPECT_EQ(titles(list), QStringList()) << "after a refresh";
        EXPECT_EQ(list->DBGrid->model()->columnCount() - list->DBGrid->IndicatorOffset(), int(expected.size()));
        list->close();
        QCoreApplication::processEvents();
        DeleteOpenForms();
    }
}

// The chart of accounts shown at the sizes a bookkeeper's screens have: its header draws the widths
// its columns hold, fitted to the grid it stands in, every one in sight where they fit.
TEST_F(GLAccountTest, TheChartOfAccountsShowsEveryColumnWithinItsGrid)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) "
                              "values ('1101', 'Kas', 7, 1, 1, 2)"));
    const QSize sizes[] = {{1600, 1000}, {1024, 768}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        QPointer<TfrmGLAccounts> list = CreateForm<TfrmGLAccounts>(nullptr, Db.get(), 1);
        list->resize(size);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        QCoreApplication::processEvents();
        TNvDBGrid* grid = list->DBGrid;
        QHeaderView* header = grid->horizontalHeader();
        const int viewport = grid->viewport()->width();
        int declared = 0, drawn = 0;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TnvExColumn* column = grid->ExColumn(i);
            if (!column->Visible())
                continue;
            declared += column->DesignWidth();
            drawn += header->sectionSize(i);
            EXPECT_EQ(header->sectionSize(i), column->Width()) << i;
        }
        if (declared < viewport) {
            // stretched to the grid's room at most: every column in sight, nothing to scroll
            EXPECT_LE(drawn, viewport);
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns().Items(i)->Visible())
                    EXPECT_LE(header->sectionViewportPosition(i) + header->sectionSize(i), viewport) << i;
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        } else {
            // too narrow for them: each keeps its own width and the grid scrolls
            EXPECT_EQ(drawn, declared);
        }
        if (qEnvironmentVariableIsSet("KESTROVA_SHOTS"))
            list->grab().save(QStringLiteral("/tmp/i43-accounts-%1.png").arg(size.width()));
        list->close();
        QCoreApplication::processEvents();
        DeleteOpenForms();
    }
}

// What the card refuses, typed as a clerk types it; the card stays open with what was typed,
// and Esc closes it without keeping anything.
TEST_F(GLAccountTest, CardRefusesWithTheMessages)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("6000"), QStringLiteral("Operating Expenses"), QStringLiteral("Expense"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    struct Case {
        const char* number;
        const char* name;
        const char* type;
        const char* message;
    };
    const Case cases[] = {
        {"6000", "Again", "Expense", "6000 already exist"},
        {"6200", "", "Expense", "Field Account Name must have a value"},
        {"6300", "No type", "", "Field Account Type must have a value"},
    };
    for (const Case& c : cases) {
        Errors.clear();
        TfrmGLAccount* card = OpenCard(QString());
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        if (*c.type)
            Pick(card->cbAccType, QString::fromLatin1(c.type));
        Type(card->edtGLAccount, QString::fromLatin1(c.number));
        Type(card->edtAccName, QString::fromLatin1(c.name));
        Save(card, card->edtAccName);
        ASSERT_FALSE(guard.isNull()) << c.number;
        EXPECT_TRUE(card->isVisible()) << c.number;
        EXPECT_TRUE(!Errors.isEmpty() && Errors.first().startsWith(QString::fromLatin1(c.message)))
            << c.number << ": " << Errors.join(QLatin1Char('|')).toStdString();
        if (*c.name)
            dialogs.Answer(mrNo); // "Data has not been saved yet ..."
        QTest::keyClick(card->edtAccName, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000)) << c.number;
        EXPECT_EQ(dialogs.Remaining(), 0) << c.number;
    }
    EXPECT_EQ(Text(QStringLiteral("select list(GLACCOUNT) from GLACCNT where coalesce(ISROOT, 0) = 0")), QStringLiteral("6000"));

    // a single quote typed into the number is dropped
    Errors.clear();
    TypeAccount(QStringLiteral("62'00"), QStringLiteral("Quote"), QStringLiteral("Expense"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6200'")), 1);
}

// An account with postings: its type cannot move to a currency-bearing type, it cannot be
// deleted, nor can an account with sub-accounts; an account whose only postings are its own
// opening balance can, and takes its voucher with it.
TEST_F(GLAccountTest, TypeChangesAndDeletesOfAccountsInUse)
{
    TdmGLAccount m(nullptr, 0, 1, QString(), nullptr, Db.get());
    m.ApplyRules = true;
    m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m.AttachDatabase(true);
    const auto create = [&](const QString& no, const QString& name, int type, const QString& parent = {}) {
        m.NewAccount();
        TDataSet& ds = m.tblGLAccnt();
        ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(no);
        ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
        ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
        if (!parent.isEmpty()) {
            ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
            ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(parent);
        }
        m.SaveAccount();
    };
    create(QStringLiteral("6000"), QStringLiteral("Expenses"), 19);
    create(QStringLiteral("6100"), QStringLiteral("Rent"), 19, QStringLiteral("6000"));
    create(QStringLiteral("1100"), QStringLiteral("Bank"), 7);
    create(QStringLiteral("4000"), QStringLiteral("Sales"), 17);
    PostJournal(QDate(2026, 1, 5), {{QStringLiteral("6100"), 500, 500}, {QStringLiteral("1100"), -500, -500}});

    const auto open = [&](const QString& no) {
        m.SetCurrentAccount(no);
        m.RefreshAccounts();
    };
    const auto refused = [&](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(accepted)");
    };
    open(QStringLiteral("6100"));
    m.EditAccount();
    EXPECT_EQ(refused([&] { m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(7); }),
              QStringLiteral("Account Type can not be changed to AR, AP, Inventory, and Cash/Bank \rbecause this "
                             "account is used in transaction(s)."));
    m.CancelAccount();
    open(QStringLiteral("1100"));
    EXPECT_FALSE(m.CanChangeAccountType(0));
    m.EditAccount();
    m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(19);
    EXPECT_EQ(refused([&] { m.SaveAccount(); }), QStringLiteral("This type cannot be changed !"));
    m.CancelAccount();
    EXPECT_EQ(Count(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '1100'")), 7);

    open(QStringLiteral("6100"));
    EXPECT_EQ(refused([&] { m.DeleteAccount(); }),
              QStringLiteral("Cannot delete Account No.6100.\rIt is used in transaction(s)."));
    open(QStringLiteral("6000"));
    EXPECT_EQ(refused([&] { m.DeleteAccount(); }), QStringLiteral("Delete child first!"));

    // opening balance only: the delete takes the voucher and its postings along
    open(QStringLiteral("4000"));
    m.EditAccount();
    m.OpeningBalance = Currency(1000);
    m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    m.SaveAccount();
    const int jv = Count(QStringLiteral("select JVID from GLACCNTOBLIST where GLACCOUNT = '4000'"));
    ASSERT_GT(jv, 0);
    open(QStringLiteral("4000"));
    EXPECT_EQ(refused([&] { m.DeleteAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '4000'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = ?"), {jv}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where TRANSDESCRIPTION starting with 'Account opening'")),
              0);
}

// Opening balances typed into the card: the voucher's lines by the side of the account's type
// and its currency, the postings in GLHIST and, after the rebuild, in GLActual; a balance set
// back to zero removes it all.
TEST_F(GLAccountTest, OpeningBalancesReachTheLedger)
{
    ScriptedDialogs dialogs;
    const auto typeWithBalance = [&](const char* type, const char* number, const char* name, const char* currency,
                                     const char* balance) {
        TfrmGLAccount* card = OpenCard(QString());
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        Pick(card->cbAccType, QString::fromLatin1(type));
        Type(card->edtGLAccount, QString::fromLatin1(number));
        Type(card->edtAccName, QString::fromLatin1(name));
        if (*currency) {
            // a foreign currency brings up its card with a reminder to check its rate
            const auto reminders = [&] { return dialogs.Messages().count(QStringLiteral("Set the exchange rate!")); };
            const qsizetype before = reminders();
            dialogs.Answer(mrOk);
            Pick(card->cbCurrency, QString::fromLatin1(currency));
            EXPECT_TRUE(WaitFor([&] { return reminders() == before + 1; }))
                << number << ": " << dialogs.Messages().join(u'|').toStdString() << " / "
                << Errors.join(QLatin1Char('|')).toStdString() << " / " << card->cbCurrency->currentText().toStdString();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmCurrency*>(w); c && c->isVisible())
                    c->close();
            card->activateWindow();
        }
        Type(card->edtOpeningBalance, QString::fromLatin1(balance));
        card->edtAsOf->setFocus();
        QTest::keyClick(card->edtAsOf, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(card->edtAsOf, QStringLiteral("01/01/2026"));
        Save(card, card->edtAsOf);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << number << ": " << Errors.join(QLatin1Char('|')).toStdString();
    };
    const auto asked = [&] {
        QStringList m = dialogs.Messages();
        m.removeAll(QStringLiteral("Set the exchange rate!"));
        return m;
    };
    typeWithBalance("Cash", "1200", "Bank USD", "USD", "1,000");
    EXPECT_EQ(asked().size(), 0) << "a cash/bank balance asks nothing";
    dialogs.Answer(mrOk);
    typeWithBalance("Revenue", "4000", "Sales", "", "1000");
    ASSERT_EQ(asked().size(), 1);
    EXPECT_EQ(asked()[0],
              QStringLiteral("Make sure that the opening balance is \rin it's default currency.\rDo you want to continue ?"));
    dialogs.Answer(mrOk);
    typeWithBalance("Other", "1300", "Deposit XYZ", "XYZ", "100");
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    const QString equity = Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    ASSERT_FALSE(equity.isEmpty());
    const auto lines = [&](const char* account) {
        return Text(QStringLiteral("select list(d.GLACCOUNT || ':' || cast(d.GLAMOUNT as numeric(18,2)) || ':' || "
                                   "cast(d.PRIMEAMOUNT as numeric(18,2)) || ':' || cast(d.RATE as numeric(18,0)), ' ') "
                                   "from (select * from JVDET where JVID = (select JVID from GLACCNTOBLIST where "
                                   "GLACCOUNT = ?) order by SEQ) d"),
                    {QString::fromLatin1(account)});
    };
    EXPECT_EQ(lines("1200"), QStringLiteral("1200:15000000.00:1000.00:15000 %1:-15000000.00:-15000000.00:1").arg(equity));
    EXPECT_EQ(lines("4000"), QStringLiteral("%1:1000.00:1000.00:1 4000:-1000.00:-1000.00:1").arg(equity));
    EXPECT_EQ(lines("1300"), QStringLiteral("1300:50.00:100.00:2 %1:-50.00:-50.00:1").arg(equity))
        << "an inverse rate divides";
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(BASEAMOUNT) as numeric(18,2)) || '/' || count(*) from GLHIST where "
                                  "GLACCOUNT = '1200' and GLYEAR = 2026 and GLPERIOD = 1 and SOURCE = 'GL' and "
                                  "TRANSTYPE = 'JV'")),
              QStringLiteral("15000000.00/1"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID having "
                                   "sum(BASEAMOUNT) <> 0)")),
              0);
    Rebuild();
    EXPECT_EQ(Text(QStringLiteral("select cast(BASEAMOUNT1 as numeric(18,2)) || '/' || cast(PRIMEAMOUNT1 as "
                                  "numeric(18,2)) from GLACTUAL where GLACCOUNT = '1200' and GLYEAR = 2026 and "
                                  "ACTUALBUDGET = 'A'")),
              QStringLiteral("15000000.00/1000.00"));

    // the balance of the revenue account set back to zero: voucher, list row and postings go
    const int jv = Count(QStringLiteral("select JVID from GLACCNTOBLIST where GLACCOUNT = '4000'"));
    TfrmGLAccount* card = OpenCard(QStringLiteral("4000"));
    ASSERT_NE(card, nullptr);
    QPointer<TfrmGLAccount> guard(card);
    // shown grouped ("#,##0.##") until it is typed in
    EXPECT_EQ(card->edtOpeningBalance->text(), QStringLiteral("1") + FormatSettings().ThousandSeparator + QStringLiteral("000"));
    Type(card->edtOpeningBalance, QStringLiteral("0"));
    Save(card, card->edtAsOf);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV where JVID = ?"), {jv}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where JVID = ?"), {jv}), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNTOBLIST where GLACCOUNT = '4000'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '4000'")), 0);
}

// A save that fails half-way (the voucher written, its posting refused because the equity
// account is suspended) leaves nothing behind, and the card keeps what was typed; saved again
// once the cause is gone, it goes through. An account another attachment holds cannot be
// edited until that attachment commits.
TEST_F(GLAccountTest, FailedSaveLeavesNothingAndHeldAccountIsRefused)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("1200"), QStringLiteral("Bank"), QStringLiteral("Cash"), QString(),
                QStringLiteral("10"), QStringLiteral("01/01/2026"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    const QString equity = Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = ?"), {equity});
    const int vouchers = Count(QStringLiteral("select count(*) from JV"));
    const int history = Count(QStringLiteral("select count(*) from TRANSHISTORY"));

    TfrmGLAccount* card = OpenCard(QString());
    ASSERT_NE(card, nullptr);
    QPointer<TfrmGLAccount> guard(card);
    Pick(card->cbAccType, QStringLiteral("Cash"));
    Type(card->edtGLAccount, QStringLiteral("1210"));
    Type(card->edtAccName, QStringLiteral("Petty Cash"));
    Type(card->edtOpeningBalance, QStringLiteral("25"));
    Type(card->edtAsOf, QStringLiteral("01/01/2026"));
    Save(card, card->edtAsOf);
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(!Errors.isEmpty() && Errors.last().contains(QLatin1String("suspended"), Qt::CaseInsensitive))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1210'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), vouchers);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSHISTORY")), history);
    EXPECT_EQ(card->edtAccName->text(), QStringLiteral("Petty Cash"));
    EXPECT_EQ(card->Module()->tblGLAccnt().State(), TDataSetState::dsInsert);

    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = ?"), {equity});
    Errors.clear();
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(BASEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '1210'")),
              QStringLiteral("25.00"));

    // a second attachment holds the account
    {
        SecondUser other(Company.Path(), QStringLiteral("update GLACCNT set MEMO = 'busy' where GLACCOUNT = '1200'"));
        TfrmGLAccount* held = OpenCard(QStringLiteral("1200"));
        ASSERT_NE(held, nullptr);
        QPointer<TfrmGLAccount> heldGuard(held);
        Errors.clear();
        Type(held->edtAccName, QStringLiteral("Bank Mandiri"));
        EXPECT_EQ(Errors.join(QLatin1Char('|')),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_EQ(held->edtAccName->text(), QStringLiteral("Bank"));
        other.Commit();
        Errors.clear();
        Type(held->edtAccName, QStringLiteral("Bank Mandiri"));
        Save(held, held->edtMemo);
        EXPECT_TRUE(WaitFor([&] { return heldGuard.isNull() || !heldGuard->isVisible(); }, 3000))
            << Errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME || '/' || MEMO from GLACCNT where GLACCOUNT = '1200'")),
              QStringLiteral("Bank Mandiri/busy"));
}

// Budgets: the year typed with two digits, the account checked, amounts saved and read back;
// an existing budget asks before it is loaded; the actual amounts stay the rebuild's.
TEST_F(GLAccountTest, BudgetsSavedAndReadBack)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("6000"), QStringLiteral("Expenses"), QStringLiteral("Expense"));
    TypeAccount(QStringLiteral("6100"), QStringLiteral("Rent"), QStringLiteral("Expense"), QStringLiteral("Expenses"));
    TypeAccount(QStringLiteral("1100"), QStringLiteral("Cash"), QStringLiteral("Cash"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    PostJournal(QDate(2026, 2, 3), {{QStringLiteral("6100"), 70, 70}, {QStringLiteral("1100"), -70, -70}});

    const auto refused = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(accepted)");
    };
    {
        TdmGLBudgetAcc m(nullptr, Db.get(), QStringLiteral("ID_INSERT"), 0, 1);
        m.AttachDatabase();
        EXPECT_EQ(refused([&] { m.CheckKeyEntered(); }), QStringLiteral("Field Account, Year(s) must have a value"));
        EXPECT_EQ(refused([&] { m.SetYearText(QStringLiteral("26")); }), QStringLiteral("Field Account must have a value"));
        EXPECT_EQ(refused([&] { m.SetAccount(QStringLiteral("6000")); }),
                  QStringLiteral("6000 is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"));
        EXPECT_EQ(refused([&] { m.SetAccount(QStringLiteral("9999")); }),
                  QStringLiteral("9999 not found.\rPress Esc or enter a different value"));
        m.SetAccount(QStringLiteral("6100"));
        EXPECT_EQ(refused([&] { m.SetYearText(QStringLiteral("123")); }),
                  QStringLiteral("Year invalid...\rEnter year as 2 digits"));
        m.SetYearText(QStringLiteral("75"));
        EXPECT_EQ(m.BudgetYear, 1975);
        m.SetYearText(QStringLiteral("07"));
        EXPECT_EQ(m.BudgetYear, 2007);
        m.SetYearText(QStringLiteral("26"));
        EXPECT_EQ(m.BudgetYear, 2026);
        m.SetAmount(0, Currency(5));
        m.SetAmount(2, Currency::FromString(QStringLiteral("150.25")));
        m.SaveBudget();
    }
    Rebuild();
    EXPECT_EQ(Text(QStringLiteral("select cast(BUDGETAMOUNTOPBAL as numeric(18,2)) || '/' || cast(BUDGETAMOUNT2 as "
                                  "numeric(18,2)) || '/' || cast(BUDGETAMOUNT3 as numeric(18,2)) from GLACTUAL where "
                                  "GLACCOUNT = '6100' and GLYEAR = 2026 and ACTUALBUDGET = 'B'")),
              QStringLiteral("5.00/150.25/0.00"));
    EXPECT_EQ(Text(QStringLiteral("select cast(BASEAMOUNT2 as numeric(18,2)) || '' from GLACTUAL where GLACCOUNT = "
                                  "'6100' and GLYEAR = 2026 and ACTUALBUDGET = 'A'")),
              QStringLiteral("70.00"))
        << "the rebuild keeps the actual row apart";

    // through the window: the existing budget asks; No discards, Yes loads it for editing
    auto* form = CreateForm<TfrmGLBudgetAccount>(nullptr, Db.get(), QStringLiteral("ID_INSERT"), QString(), 0, 1);
    QPointer<TfrmGLBudgetAccount> guard(form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    Type(form->edtAccount, QStringLiteral("6100"));
    dialogs.Answer(mrNo);
    Type(form->edtYear, QStringLiteral("26"));
    EXPECT_TRUE(form->Module()->BudgetAccount.isEmpty()) << "No discards the new budget";
    Type(form->edtAccount, QStringLiteral("6100"));
    dialogs.Answer(mrYes);
    Type(form->edtYear, QStringLiteral("26"));
    EXPECT_EQ(form->edtAmount[2]->text(), QStringLiteral("150.25"));
    EXPECT_FALSE(form->edtYear->isEnabled());
    Type(form->edtAmount[3], QStringLiteral("1,000"));
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select cast(BUDGETAMOUNT3 as numeric(18,2)) || '/' || count(*) over () from GLACTUAL "
                                  "where GLACCOUNT = '6100' and GLYEAR = 2026 and ACTUALBUDGET = 'B'")),
              QStringLiteral("1000.00/1"));
}

// The account history over postings made through the posting engine: the rows in date order
// with the running balance from the balance before the range, per period, in both currencies.
TEST_F(GLAccountTest, HistoryShowsRunningBalances)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("1200"), QStringLiteral("Bank USD"), QStringLiteral("Cash"));
    TypeAccount(QStringLiteral("4000"), QStringLiteral("Sales"), QStringLiteral("Revenue"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Exec(QStringLiteral("update GLACCNT set CURRENCYID = 2 where GLACCOUNT = '1200'"));
    PostJournal(QDate(2026, 1, 10), {{QStringLiteral("1200"), 150000, 10}, {QStringLiteral("4000"), -150000, -150000}});
    PostJournal(QDate(2026, 2, 1), {{QStringLiteral("1200"), 300000, 20}, {QStringLiteral("4000"), -300000, -300000}});
    PostJournal(QDate(2026, 2, 15), {{QStringLiteral("4000"), 45000, 45000}, {QStringLiteral("1200"), -45000, -3}});
    PostJournal(QDate(2026, 3, 2), {{QStringLiteral("1200"), 0, 0}, {QStringLiteral("4000"), 0, 0}});

    TdmGLHistory dm(nullptr, QStringLiteral("1200"), -1, Db.get());
    dm.ConnectDatabase();
    EXPECT_EQ(dm.Caption(), QStringLiteral("Account History [Filtered]"));
    dm.DateFrom = TDateTime::FromQDate(QDate(2026, 2, 1));
    dm.DateTo = TDateTime::FromQDate(QDate(2026, 3, 31));
    dm.ApplyFilter();
    EXPECT_EQ(dm.OpeningBalance(), Currency(150000));
    QStringList rows;
    for (const TGLHistoryRow& r : dm.Rows())
        rows << QStringLiteral("%1 %2|%3|%4|%5").arg(r.TransDate.ToQDate().toString(Qt::ISODate), r.Debet(), r.Credit(),
                                                     r.Balance.ToString(), r.PrimeBalance.ToString());
    EXPECT_EQ(rows.join(QLatin1Char(';')), QStringLiteral("2026-02-01 300,000||450000|30;2026-02-15 |45,000|405000|27;"
                                                          "2026-03-02 0||405000|27"));
    ASSERT_EQ(dm.Periods().size(), 2u);
    EXPECT_EQ(dm.Periods()[0].Balance, Currency(405000));
    EXPECT_EQ(dm.Periods()[0].Credit, Currency(45000));
    EXPECT_EQ(dm.Periods()[0].PrimeBalance, Currency(27));
    EXPECT_EQ(dm.Rows()[0].InvoiceType(), QStringLiteral("Journal Voucher"));
    EXPECT_EQ(dm.Row(0).SourceNo, QString()) << "a journal without a voucher row has no number";
    EXPECT_TRUE(dm.ReportFilter().contains(QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT#=#'1200'")));
    // every kind switched off: only rows without source and type
    for (size_t i = 0; i < dm.Include.size(); ++i)
        dm.Include[i] = false;
    dm.ApplyFilter();
    EXPECT_TRUE(dm.Rows().empty());

    // the window, opened by the page as the chart's History button does
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    registry->SetIDText(QStringLiteral("1200"));
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_GLHistory")); }));
    TfrmGLHistory* window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmGLHistory*>(w); h && h->isVisible())
                window = h;
        return window != nullptr;
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->chkDateRange->setFocus();
    QTest::keyClick(window->chkDateRange, Qt::Key_Space); // the whole history
    QAbstractItemModel* model = window->gridHistory->model();
    ASSERT_EQ(model->rowCount(), 4);
    const auto cell = [&](QAbstractItemModel* m, int r, int c) { return m->index(r, c).data().toString(); };
    EXPECT_EQ(cell(model, 0, 5), QStringLiteral("150,000"));
    EXPECT_EQ(cell(model, 2, 6), QStringLiteral("45,000"));
    EXPECT_EQ(cell(model, 3, 7), QStringLiteral("405,000"));
    window->cbCurrencyView->setFocus();
    QTest::keyClicks(window->cbCurrencyView, QStringLiteral("Account"));
    EXPECT_EQ(cell(model, 3, 7), QStringLiteral("27"));
    EXPECT_EQ(cell(model, 2, 6), QStringLiteral("3"));
    QAbstractItemModel* periods = window->gridPeriods->model();
    ASSERT_EQ(periods->rowCount(), 3);
    EXPECT_EQ(cell(periods, 1, 4), QStringLiteral("27"));
}

// The opening-balance grid of the setup wizard in basic mode: a cash account's balance typed at
// a date becomes the opening balance that gives it with the other postings; the refusals of
// the grid; the totals per currency; nothing committed by the grid.
TEST_F(GLAccountTest, OpeningBalanceGridInBasicMode)
{
    TIBTransaction wizard;
    wizard.SetDefaultDatabase(Db.get());
    wizard.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    wizard.StartTransaction();
    TdmGLAccount accounts(nullptr, 0, 1, QString(), &wizard, Db.get());
    accounts.ApplyRules = true;
    accounts.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    accounts.AttachDatabase(true);
    TdmGLAccDummy grid(&accounts);
    grid.BasicMode = true;
    grid.NewRowAccountType = 7;
    grid.Fill();
    grid.Insert();
    grid.SetField(TdmGLAccDummy::TagNumber, QStringLiteral("1100"));
    grid.SetField(TdmGLAccDummy::TagName, QStringLiteral("Bank BCA"));
    grid.Post();
    grid.Insert();
    grid.SetField(TdmGLAccDummy::TagNumber, QStringLiteral("4000"));
    grid.SetField(TdmGLAccDummy::TagName, QStringLiteral("Sales"));
    grid.SetField(TdmGLAccDummy::TagType, 17);
    grid.Post();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('1100', '4000')")), 0)
        << "the grid never commits";
    wizard.Commit();
    PostJournal(QDate(2026, 1, 5), {{QStringLiteral("1100"), 1000, 1000}, {QStringLiteral("4000"), -1000, -1000}});
    PostJournal(QDate(2026, 1, 10), {{QStringLiteral("1100"), 200, 200}, {QStringLiteral("4000"), -200, -200}});
    wizard.StartTransaction();

    const auto refused = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(accepted)");
    };
    grid.Fill();
    ASSERT_EQ(grid.Rows().size(), 2u);
    EXPECT_EQ(grid.Totals().at(1), Currency(1200));
    // an as-of date after the current date, for an account with other postings
    grid.Edit(0);
    grid.SetField(TdmGLAccDummy::TagAsOf, QVariant::fromValue(TDateTime::FromQDate(QDate(2026, 2, 10))));
    grid.SetCurrentDate(TDateTime::FromQDate(QDate(2026, 1, 15)));
    EXPECT_EQ(refused([&] { grid.Post(); }), QStringLiteral("At date current balance cannot less than 10/02/2026."));
    grid.Cancel();
    EXPECT_EQ(grid.Totals().at(1), Currency(1200));
    // the balance at the end of January typed: 5,000 with 1,200 posted gives 3,800
    grid.Edit(0);
    grid.SetCurrentDate(TDateTime::FromQDate(QDate(2026, 1, 31)));
    grid.SetCurrentBalance(Currency(5000));
    EXPECT_EQ(refused([&] { grid.Post(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(grid.Totals().at(1), Currency(5000));
    ExecSQLValues(accounts.Statement(),
                  QStringLiteral("select d.PrimeAmount, j.TransDate from GLAccntOBList o join JV j on j.JVID = o.JVID "
                                 "join JVDet d on d.JVID = j.JVID and d.GLAccount = o.GLAccount where o.GLAccount = "
                                 "'1100'"));
    ASSERT_FALSE(accounts.Statement().Eof());
    EXPECT_EQ(accounts.Statement().Fields(0).AsCurrency(), Currency(3800));
    EXPECT_EQ(accounts.Statement().Fields(1).AsDateTime().ToQDate(), QDate(2026, 1, 31));
    accounts.Statement().Close();
    // a receivable row takes no balance; "<New Currency>" asks the wizard and changes nothing
    grid.Insert();
    grid.SetField(TdmGLAccDummy::TagType, 8);
    EXPECT_EQ(refused([&] { grid.SetField(TdmGLAccDummy::TagBalance, QVariant::fromValue(Currency(100))); }),
              QStringLiteral("Balance for this Account type cannot be filled here !"));
    bool asked = false;
    grid.OnNewCurrency = [&] { asked = true; };
    const int currency = grid.Rows().back().CurrencyID;
    grid.SetField(TdmGLAccDummy::TagCurrency, -1);
    EXPECT_TRUE(asked);
    EXPECT_EQ(grid.Rows().back().CurrencyID, currency);
    grid.Cancel();
    EXPECT_EQ(grid.Rows().size(), 2u);
    wizard.Commit();
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = "
                                  "'1100' and TRANSDATE <= '2026-01-31'")),
              QStringLiteral("5000.00"));

    // Opened again after a later posting, the cash account shows its balance at the date of its
    // opening balance, and renaming it leaves that balance and its date as they were.
    PostJournal(QDate(2026, 2, 5), {{QStringLiteral("1100"), 300, 300}, {QStringLiteral("4000"), -300, -300}});
    wizard.StartTransaction();
    grid.Fill();
    ASSERT_EQ(grid.Rows().front().GLAccount, QStringLiteral("1100"));
    EXPECT_EQ(grid.Rows().front().CurrentDate.ToQDate(), QDate(2026, 1, 31));
    EXPECT_EQ(grid.Rows().front().CurrentBalance, Currency(5000));
    grid.Edit(0);
    grid.SetField(TdmGLAccDummy::TagName, QStringLiteral("Bank BCA Pusat"));
    EXPECT_EQ(refused([&] { grid.Post(); }), QStringLiteral("(accepted)"));
    wizard.Commit();
    EXPECT_EQ(Text(QStringLiteral("select cast(d.PrimeAmount as numeric(18,2)) || ' ' || j.TransDate from GLAccntOBList o "
                                  "join JV j on j.JVID = o.JVID join JVDet d on d.JVID = j.JVID and d.GLAccount = "
                                  "o.GLAccount where o.GLAccount = '1100'")),
              QStringLiteral("3800.00 2026-01-31"));
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = "
                                  "'1100' and TRANSDATE <= '2026-01-31'")),
              QStringLiteral("5000.00"));
}

// Opened by a search with the number typed there and reply message 1025: the card offers that
// number as a new cash/bank account in the home currency and answers the saved number into the
// caller's buffer; cancelled, it answers with an empty buffer.
TEST_F(GLAccountTest, CardOpenedForAnotherWindowReplies)
{
    ScriptedDialogs dialogs;
    QObject caller;
    QList<unsigned> received;
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) { received << m.Msg; });
    QString buffer = QStringLiteral("old");
    const auto open = [&](const QString& number) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(number);
        registry->Params().CallerHandle = handle;
        registry->Params().CallerMessage = 1025;
        registry->Params().ResultBuffer = &buffer;
        TfrmGLAccount* card = nullptr;
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ChartOfAccount")); }));
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible())
                    card = c;
            return card != nullptr;
        }));
        return card;
    };
    TfrmGLAccount* card = open(QStringLiteral("1150"));
    ASSERT_NE(card, nullptr);
    QPointer<TfrmGLAccount> guard(card);
    EXPECT_EQ(card->edtGLAccount->text(), QStringLiteral("1150"));
    EXPECT_EQ(card->cbAccType->currentText(), QStringLiteral("Cash/Bank"));
    EXPECT_EQ(card->cbCurrency->currentText(), QStringLiteral("IDR"));
    EXPECT_EQ(card->Caption(), QStringLiteral("New Account"));
    Type(card->edtAccName, QStringLiteral("Kas Kecil"));
    EXPECT_EQ(card->Caption(), QStringLiteral("Kas Kecil"));
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return received.size() == 1 && (guard.isNull() || !guard->isVisible()); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(buffer, QStringLiteral("1150"));
    EXPECT_EQ(received.value(0), 1025u);
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTTYPE || '/' || CURRENCYID from GLACCNT where GLACCOUNT = '1150'")),
              QStringLiteral("7/1"));

    card = open(QStringLiteral("1160"));
    ASSERT_NE(card, nullptr);
    guard = card;
    QTest::keyClick(card->edtAccName, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return received.size() == 2; }, 3000));
    EXPECT_TRUE(buffer.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1160'")), 0);
    UnregisterWindow(handle);
}

// Opening balances the module refuses before anything is written; the record stays as typed.
TEST_F(GLAccountTest, OpeningBalanceRefusals)
{
    struct Case {
        const char* name;
        int type;
        int currency;
        const char* amount;
        QDate date;
        bool suspended;
        const char* message;
    };
    const Case cases[] = {
        {"overflow", 7, 2, "100000000000000", QDate(2026, 1, 1), false,
         "Opening Balance can't be more than 922 trillion!"},
        {"suspended", 19, 0, "10", QDate(2026, 1, 1), true,
         "Cannot create Opening Balance\rAccount No. 7000 can not be suspended!"},
        {"before the fiscal year", 19, 0, "10", QDate(2025, 6, 1), false, "As of date is prior to current fiscal year "},
        {"receivable", 8, 1, "10", QDate(2026, 1, 1), false, "You should enter the Opening Balance via Customer"},
    };
    for (const Case& c : cases) {
        TdmGLAccount m(nullptr, 0, 1, QString(), nullptr, Db.get());
        m.ApplyRules = true;
        m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
        m.AttachDatabase(true);
        m.NewAccount();
        TDataSet& ds = m.tblGLAccnt();
        ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("7000"));
        ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QString::fromLatin1(c.name));
        ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(c.type);
        if (c.currency > 0)
            ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(c.currency);
        ds.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(c.suspended ? 1 : 0);
        m.OpeningBalance = Currency::FromString(QString::fromLatin1(c.amount));
        m.OpeningBalanceDate = TDateTime::FromQDate(c.date);
        QString message = QStringLiteral("(accepted)");
        try {
            m.SaveAccount();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.name;
        EXPECT_EQ(ds.State(), TDataSetState::dsInsert) << c.name;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '7000'")), 0) << c.name;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0) << c.name;
    }
}

// The tax card's account list offers "<New GL Account>" while dropped down: picking it opens
// the account card, and the account saved there becomes the tax's sales account.
TEST_F(GLAccountTest, TaxCardCreatesItsAccountThroughTheCard)
{
    ScriptedDialogs dialogs;
    auto* tax = CreateForm<TfrmTax>(nullptr, Db.get(), -1, 0, 0, 1);
    tax->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tax));
    QComboBox* combo = tax->cboTaxGLAccount;
    combo->setFocus();
    combo->showPopup();
    ASSERT_TRUE(WaitFor([&] { return combo->view()->isVisible(); }));
    EXPECT_EQ(combo->itemText(combo->count() - 1), QStringLiteral("<New GL Account>"));
    QTest::keyClick(combo->view(), Qt::Key_End);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    TfrmGLAccount* card = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible())
                card = c;
        return card != nullptr;
    })) << Errors.join(QLatin1Char('|')).toStdString();
    QPointer<TfrmGLAccount> guard(card);
    Pick(card->cbAccType, QStringLiteral("Expense"));
    Type(card->edtGLAccount, QStringLiteral("2105"));
    Type(card->edtAccName, QStringLiteral("VAT Out"));
    Save(card, card->edtAccName);
    ASSERT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTTYPE || '/' || coalesce(CURRENCYID, '-') from GLACCNT where GLACCOUNT = "
                                  "'2105'")),
              QStringLiteral("19/-"));
    EXPECT_TRUE(WaitFor([&] {
        return tax->dmTax()->DataSet()->FieldByName(QStringLiteral("TAXGLACCOUNT"))->AsString() == QLatin1String("2105");
    }, 3000)) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(combo->findText(QStringLiteral("<New GL Account>")), -1) << "the entry goes with the list";
}

// The department card's "Opening Bal." and "Budget" save the department first and open their
// windows for it.
TEST_F(GLAccountTest, DepartmentCardOpensItsBalanceAndBudgetPages)
{
    ScriptedDialogs dialogs;
    for (const char* button : {"btnOB", "btnBudget"}) {
        auto* dept = CreateForm<TfrmDept>(nullptr, Db.get(), -1, 1, 0, 0);
        QPointer<TfrmDept> guard(dept);
        dept->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dept));
        const QString no = QStringLiteral("D-%1").arg(QLatin1String(button));
        Type(dept->editDeptNo, no);
        Type(dept->editDeptName, QStringLiteral("Sales"));
        QList<QWidget*> before = QApplication::topLevelWidgets();
        QTest::mouseClick(dept->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from DEPARTMENT where DEPTNO = ?"), {no}), 1)
            << button << ": " << Errors.join(QLatin1Char('|')).toStdString();
        const QString expected = qstrcmp(button, "btnOB") == 0 ? QStringLiteral("TfrmOBDP") : QStringLiteral("TfrmProjectBudget");
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible() && w->inherits(expected.toLatin1().constData()))
                    return true;
            return false;
        }, 3000)) << button << ": " << Errors.join(QLatin1Char('|')).toStdString();
    }
}


// ---- accounts through the module alone, as imports and the wizard drive it
namespace {
struct GLModuleDriver {
    explicit GLModuleDriver(TIBDatabase* db) : m(nullptr, 0, 1, QString(), nullptr, db)
    {
        m.ApplyRules = true;
        m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
        m.AttachDatabase(true);
    }
    void Create(const QString& no, const QString& name, int type, const QString& parent = {}, int currency = 0,
                qint64 ob = 0)
    {
        m.NewAccount();
        TDataSet& ds = m.tblGLAccnt();
        ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(no);
        ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
        ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
        if (currency > 0)
            ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currency);
        if (!parent.isEmpty()) {
            ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
            ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(parent);
        }
        if (ob != 0) {
            m.OpeningBalance = Currency(int(ob));
            m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
        }
        m.SaveAccount();
    }
    void Open(const QString& no)
    {
        m.SetCurrentAccount(no);
        m.RefreshAccounts();
    }
    TdmGLAccount m;
};
QString GLRefusal(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(accepted)");
}
} // namespace

// A foreign-currency opening balance changed in amount and date, set back to zero and set
// again: the ledger holds exactly the voucher's two lines each time, nothing after removal.
TEST_F(GLAccountTest, ForeignOpeningBalanceChangedAndRemoved)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1200"), QStringLiteral("Bank USD"), 7, {}, 2, 1000);
    auto hist = [&] {
        return Text(QStringLiteral("select list(h.GLACCOUNT || ':' || cast(h.BASEAMOUNT as numeric(18,2)) || ':' || "
                                   "cast(h.PRIMEAMOUNT as numeric(18,2)) || ':' || h.GLYEAR || '-' || h.GLPERIOD, ' ') from "
                                   "(select * from GLHIST order by GLHISTID, SEQ) h"));
    };
    const QString equity = Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    EXPECT_EQ(hist(), QStringLiteral("1200:15000000.00:1000.00:2026-1 %1:-15000000.00:-15000000.00:2026-1").arg(equity));
    // changed in amount and date
    p.Open(QStringLiteral("1200"));
    EXPECT_EQ(p.m.OpeningBalance, Currency(1000));
    p.m.EditAccount();
    p.m.OpeningBalance = Currency(2000);
    p.m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 3, 5));
    p.m.SaveAccount();
    EXPECT_EQ(hist(), QStringLiteral("1200:30000000.00:2000.00:2026-3 %1:-30000000.00:-30000000.00:2026-3").arg(equity));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 2);
    EXPECT_EQ(Text(QStringLiteral("select cast(JVAMOUNT as numeric(18,2)) || '/' || TRANSDATE from JV")),
              QStringLiteral("30000000.00/2026-03-05"));
    // a fresh module reads it back
    {
        GLModuleDriver q(Db.get());
        q.Open(QStringLiteral("1200"));
        EXPECT_EQ(q.m.OpeningBalance, Currency(2000));
        EXPECT_EQ(q.m.OpeningBalanceDate.ToQDate(), QDate(2026, 3, 5));
    }
    // back to 0
    p.Open(QStringLiteral("1200"));
    p.m.EditAccount();
    p.m.OpeningBalance = Currency();
    p.m.SaveAccount();
    EXPECT_EQ(hist(), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNTOBLIST")), 0);
    // and set again
    p.Open(QStringLiteral("1200"));
    p.m.EditAccount();
    p.m.OpeningBalance = Currency::FromString(QStringLiteral("0.0001"));
    p.m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    p.m.SaveAccount();
    EXPECT_EQ(Text(QStringLiteral("select list(cast(BASEAMOUNT as numeric(18,4)) || '/' || cast(PRIMEAMOUNT as numeric(18,4)), ' ') from GLHIST")),
              QStringLiteral("1.5000/0.0001 -1.5000/-1.5000"));
}

// The opening balance another user changed after the card read it: the edit starts from what is
// stored, so a balance removed or given meanwhile is replaced, never doubled nor refused.
TEST_F(GLAccountTest, OpeningBalanceChangedByAnotherUserMeanwhile)
{
    GLModuleDriver a(Db.get());
    a.Create(QStringLiteral("4000"), QStringLiteral("Sales"), 17, {}, 0, 1000);
    GLModuleDriver b(Db.get());
    b.Open(QStringLiteral("4000"));
    a.Open(QStringLiteral("4000"));
    // b removes the balance and commits
    b.m.EditAccount();
    b.m.OpeningBalance = Currency();
    b.m.SaveAccount();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    // a, opened before, now edits the balance
    a.m.EditAccount();
    EXPECT_EQ(a.m.OldOpeningBalance, Currency()) << "the edit starts from the stored balance";
    a.m.OpeningBalance = Currency(2500);
    EXPECT_EQ(GLRefusal([&] { a.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '4000'")),
              QStringLiteral("-2500.00"));
    // the other way round: b gives an account without balance one, a (opened before) too
    a.Create(QStringLiteral("4100"), QStringLiteral("Other sales"), 17);
    b.Open(QStringLiteral("4100"));
    a.Open(QStringLiteral("4100"));
    b.m.EditAccount();
    b.m.OpeningBalance = Currency(100);
    b.m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    b.m.SaveAccount();
    a.m.EditAccount();
    a.m.OpeningBalance = Currency(300);
    a.m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    EXPECT_EQ(GLRefusal([&] { a.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNTOBLIST where GLACCOUNT = '4100'")), 1);
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '4100'")),
              QStringLiteral("-300.00"));
    // a balance given by b after a read the account: a's delete takes it along
    a.Create(QStringLiteral("4200"), QStringLiteral("Misc income"), 17);
    a.Open(QStringLiteral("4200"));
    b.Open(QStringLiteral("4200"));
    b.m.EditAccount();
    b.m.OpeningBalance = Currency(70);
    b.m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    b.m.SaveAccount();
    EXPECT_EQ(GLRefusal([&] { a.m.DeleteAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '4200'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV j where j.TRANSDESCRIPTION containing '4200'")), 0);
}

// A new number for an account with an opening balance, and for a header with sub-accounts: the
// voucher lines and the sub-accounts follow it.
TEST_F(GLAccountTest, RenumberedAccountKeepsBalanceAndSubAccounts)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("4000"), QStringLiteral("Sales"), 17, {}, 0, 1000);
    p.Create(QStringLiteral("6000"), QStringLiteral("Exp"), 19);
    p.Create(QStringLiteral("6100"), QStringLiteral("Rent"), 19, QStringLiteral("6000"));
    p.Create(QStringLiteral("6110"), QStringLiteral("Rent office"), 19, QStringLiteral("6100"));
    p.Open(QStringLiteral("4000"));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("4100"));
    EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where GLACCOUNT = '4000'")), 0) << "voucher lines follow";
    GLModuleDriver q(Db.get());
    q.Open(QStringLiteral("4100"));
    EXPECT_EQ(q.m.OpeningBalance, Currency(1000));
    // renumber a header: the subtree follows
    p.Open(QStringLiteral("6000"));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6900"));
    EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Text(QStringLiteral("select list(GLACCOUNT || ':' || coalesce(PARENTACCOUNT, '-') || ':' || FIRSTPARENTACCOUNT || ':' || INDENTLEVEL, ' ') from (select * from GLACCNT where GLACCOUNT starting with '6' order by GLACCOUNT)")),
              QStringLiteral("6100:6900:6900:1 6110:6100:6900:2 6900:-:6900:0"));
}

// Moving an account with its sub-account under another, and a sub-account under an account with
// postings (which becomes an empty header): the tree stays a valid nested set.
TEST_F(GLAccountTest, TreeStaysNestedSet)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1000"), QStringLiteral("Assets"), 7);
    p.Create(QStringLiteral("1100"), QStringLiteral("Bank A"), 7, QStringLiteral("1000"));
    p.Create(QStringLiteral("1200"), QStringLiteral("Bank B"), 7);
    p.Create(QStringLiteral("1210"), QStringLiteral("Bank B1"), 7, QStringLiteral("1200"));
    p.Create(QStringLiteral("4000"), QStringLiteral("Sales"), 17);
    PostJournal(QDate(2026, 1, 5), {{QStringLiteral("1100"), 500, 500}, {QStringLiteral("4000"), -500, -500}});
    // move 1200 (with 1210) under 1000
    p.Open(QStringLiteral("1200"));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
    p.m.tblGLAccnt().FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(QStringLiteral("1000"));
    EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    // a new sub-account under 1100, which has postings: conversion
    EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("1150"), QStringLiteral("Bank A2"), 7, QStringLiteral("1100")); }),
              QStringLiteral("(accepted)"));
    EXPECT_EQ(Text(QStringLiteral("select list(GLACCOUNT || ':' || coalesce(PARENTACCOUNT, '-') || ':' || INDENTLEVEL, ' ') "
                                  "from (select * from GLACCNT where coalesce(ISROOT, 0) = 0 order by LFT)")),
              QStringLiteral("1000:-:0 1200:1000:1 1210:1200:2 1100:1000:1 1100.1:1100:2 1150:1100:2 4000:-:0"));
    // nested set: every child inside its parent, no two nodes overlap, lft<rgt
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT c join GLACCNT p on p.GLACCOUNT = c.PARENTACCOUNT "
                                   "where not (c.LFT > p.LFT and c.RGT < p.RGT)")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT a join GLACCNT b on a.GLACCOUNT < b.GLACCOUNT where "
                                   "(a.LFT < b.LFT and b.LFT < a.RGT and a.RGT < b.RGT) or (b.LFT < a.LFT and a.LFT < b.RGT and b.RGT < a.RGT) "
                                   "or a.LFT = b.LFT or a.RGT = b.RGT or a.LFT = b.RGT or a.RGT = b.LFT")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where LFT >= RGT or LFT is null")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT c join GLACCNT p on p.GLACCOUNT = c.PARENTACCOUNT "
                                   "where c.INDENTLEVEL <> p.INDENTLEVEL + 1 or c.FIRSTPARENTACCOUNT <> p.FIRSTPARENTACCOUNT")), 0);
    EXPECT_EQ(Text(QStringLiteral("select PARENTACCOUNT from GLACCNT where GLACCOUNT = '1150'")), QStringLiteral("1100"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1100'")), 0);

    // the card's owner is asked before an account in use becomes a header; Cancel changes nothing
    {
        ScriptedDialogs dialogs;
        p.m.OnFocusField = [](int) {};
        p.Create(QStringLiteral("6000"), QStringLiteral("Expenses"), 19);
        PostJournal(QDate(2026, 1, 6), {{QStringLiteral("6000"), 50, 50}, {QStringLiteral("4000"), -50, -50}});
        dialogs.Answer(mrCancel);
        EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("6100"), QStringLiteral("Rent"), 19, QStringLiteral("6000")); }),
                  QStringLiteral("Operation aborted"));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].message.startsWith(QStringLiteral("In order to set")));
        EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("6000.1")));
        EXPECT_EQ(p.m.tblGLAccnt().State(), TDataSetState::dsInsert);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT starting with '6'")), 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6000'")), 1);
        dialogs.Answer(mrYes);
        EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6000.1'")), 1);
        p.m.OnFocusField = nullptr;
    }

    // an account whose only use is its opening balance, made a parent: the balance moves with it
    p.Create(QStringLiteral("4100"), QStringLiteral("Other income"), 17, {}, 0, 400);
    EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("4110"), QStringLiteral("Interest"), 17, QStringLiteral("4100")); }),
              QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET where GLACCOUNT = '4100'")), 0)
        << "the header holds no voucher line";
    GLModuleDriver moved(Db.get());
    moved.Open(QStringLiteral("4100.1"));
    EXPECT_EQ(moved.m.OpeningBalance, Currency(400));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from GLACCNTOBLIST")), QStringLiteral("4100.1"));
}

// Another attachment has posted to the account but not committed: delete and renumber are
// refused with a message, and nothing changes.
TEST_F(GLAccountTest, AccountPostedByAnotherAttachmentNotCommitted)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1100"), QStringLiteral("Bank"), 7);
    p.Create(QStringLiteral("4000"), QStringLiteral("Sales"), 17);
    p.Create(QStringLiteral("6000"), QStringLiteral("Exp"), 19);
    {
        SecondUser other(Company.Path(), QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, USERID) values (gen_id(GLHIST_GEN, 1), 0, '6000', 2026, 1, 10, 0, 10, 0, 'GL', 'JV', 'x', '2026-01-05', 1)"));
        p.Open(QStringLiteral("6000"));
        EXPECT_TRUE(GLRefusal([&] { p.m.DeleteAccount(); }).startsWith(QStringLiteral("Cannot delete Account No.6000.\r")));
        p.Open(QStringLiteral("6000"));
        p.m.EditAccount();
        p.m.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6001"));
        EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_EQ(p.m.tblGLAccnt().State(), TDataSetState::dsEdit);
        p.m.CancelAccount();
        other.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6000'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6000'")), 1);
}

// Hostile texts given to the module: a number too long, a quote in the name.
TEST_F(GLAccountTest, HostileTextsRefused)
{
    GLModuleDriver p(Db.get());
    EXPECT_NE(GLRefusal([&] { p.Create(QString(31, QLatin1Char('9')), QStringLiteral("long"), 19); }), QStringLiteral("(accepted)"));
    p.m.CancelAccount();
    p.m.CancelAccount();
    EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("77'78"), QStringLiteral("ab"), 19); }),
              QStringLiteral("Account No. Cannot contain any of the \rfollowing characters: '"));
    p.m.CancelAccount();
    EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("7778"), QStringLiteral("a'b"), 19); }),
              QStringLiteral("Account Name Cannot contain any of the \rfollowing characters: '"));
    p.m.CancelAccount();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where coalesce(ISROOT,0)=0")), 0);
}


// The running balance and the period sums of the history against sums read straight from
// GLHIST, over postings on scattered dates, several on one day, and a range that starts mid-way.
TEST_F(GLAccountTest, HistoryBalancesAgreeWithTheLedger)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1200"), QStringLiteral("Bank USD"), 7, {}, 2);
    p.Create(QStringLiteral("4000"), QStringLiteral("Sales"), 17);
    quint32 seed = 7;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(n));
    };
    for (int i = 0; i < 40; ++i) {
        const QDate date = QDate(2026, 1, 1).addDays(next(150));
        const qint64 base = next(200000) - 60000;
        const qint64 prime = base / 15000 + next(5);
        PostJournal(date, {{QStringLiteral("1200"), base, prime}, {QStringLiteral("4000"), -base, -base}});
    }
    TdmGLHistory dm(nullptr, QStringLiteral("1200"), -1, Db.get());
    dm.ConnectDatabase();
    dm.DateFrom = TDateTime::FromQDate(QDate(2026, 2, 10));
    dm.DateTo = TDateTime::FromQDate(QDate(2026, 4, 20));
    dm.ApplyFilter();
    ASSERT_FALSE(dm.Rows().empty());
    Fresh();
    const auto sumTo = [&](const TGLHistoryRow& r, const char* column) {
        return SelectCurrency(*FQ,
                              QStringLiteral("select coalesce(sum(%1), 0) from GLHIST where GLACCOUNT = '1200' and "
                                             "(TRANSDATE < ? or (TRANSDATE = ? and (GLHISTID < ? or (GLHISTID = ? and "
                                             "SEQ <= ?))))")
                                  .arg(QLatin1String(column)),
                              {r.TransDate.ToQDate(), r.TransDate.ToQDate(), r.GLHistID, r.GLHistID, r.Seq});
    };
    EXPECT_EQ(int(dm.Rows().size()),
              Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1200' and TRANSDATE between "
                                   "'2026-02-10' and '2026-04-20'")));
    EXPECT_EQ(dm.OpeningBalance(), SelectCurrency(*FQ, QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST "
                                                                       "where GLACCOUNT = '1200' and TRANSDATE < '2026-02-10'")));
    for (const TGLHistoryRow& r : dm.Rows()) {
        EXPECT_EQ(r.Balance, sumTo(r, "BASEAMOUNT")) << r.GLHistID;
        EXPECT_EQ(r.PrimeBalance, sumTo(r, "PRIMEAMOUNT")) << r.GLHistID;
    }
    for (const TGLHistoryPeriod& per : dm.Periods()) {
        const QDate last = QDate(per.Year, per.Period, 1).addMonths(1).addDays(-1);
        const QDate end = std::min(last, QDate(2026, 4, 20));
        EXPECT_EQ(per.Balance, SelectCurrency(*FQ, QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where "
                                                                   "GLACCOUNT = '1200' and TRANSDATE <= ?"),
                                              {end}))
            << per.Year << "-" << per.Period;
        EXPECT_EQ(per.Debit - per.Credit,
                  SelectCurrency(*FQ, QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = "
                                                     "'1200' and TRANSDATE between ? and ?"),
                                 {std::max(QDate(per.Year, per.Period, 1), QDate(2026, 2, 10)), end}))
            << per.Year << "-" << per.Period;
    }
}

// A clerk on the shown card: the opening balance typed and saved with Ctrl+S while its edit is
// still open; a warning box answered Cancel keeps the card and saves nothing, OK saves; typed
// into an existing account's balance and Esc asks before anything is lost; Enter moves on.
TEST_F(GLAccountTest, ClerkTypesOpeningBalanceOnTheShownCard)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("1100"), QStringLiteral("Bank"), QStringLiteral("Cash"));
    TypeAccount(QStringLiteral("4000"), QStringLiteral("Sales"), QStringLiteral("Revenue"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Ctrl+S with the amount edit open
    {
        TfrmGLAccount* card = OpenCard(QStringLiteral("1100"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->edtOpeningBalance->setFocus();
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(card->edtOpeningBalance, QStringLiteral("750.5"));
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_S, Qt::ControlModifier);

        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << Errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '1100'")),
              QStringLiteral("750.50"));
    // a warning box in between: Cancel keeps the card, OK saves
    {
        TfrmGLAccount* card = OpenCard(QStringLiteral("4000"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->edtOpeningBalance->setFocus();
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(card->edtOpeningBalance, QStringLiteral("300"));
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), card->edtAsOf) << "Enter moves to the next control";
        dialogs.Answer(mrCancel);
        QTest::keyClick(card->edtAsOf, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '4000'")), 0);
        EXPECT_EQ(card->edtOpeningBalance->text(), QStringLiteral("300"));
        dialogs.Answer(mrOk);
        QTest::keyClick(card->edtAsOf, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0);
    }
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '4000'")),
              QStringLiteral("-300.00"));
    // typed into the balance of an existing account, then Esc: the card asks; Yes saves
    {
        TfrmGLAccount* card = OpenCard(QStringLiteral("1100"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->edtOpeningBalance->setFocus();
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(card->edtOpeningBalance, QStringLiteral("900"));
        dialogs.Answer(mrYes);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0) << "closing asks whether to save";
    }
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '1100'")),
              QStringLiteral("900.00"));
    // a hostile amount is refused and nothing is written
    {
        TfrmGLAccount* card = OpenCard(QStringLiteral("1100"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        Errors.clear();
        Type(card->edtOpeningBalance, QStringLiteral("12'; drop table GLHIST"));
        QTest::keyClick(card->edtAsOf, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(guard.isNull());
        EXPECT_FALSE(Errors.isEmpty());
        dialogs.Answer(mrNo);
        QTest::keyClick(card->edtAccName, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000));
    }
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '1100'")),
              QStringLiteral("900.00"));
}


// A changed opening balance whose posting fails half-way (the equity account suspended meanwhile):
// the stored voucher and its postings stay exactly as they were, the edit keeps the new amount,
// and saved again once the cause is gone it replaces them.
TEST_F(GLAccountTest, ChangedOpeningBalanceFailingHalfWayKeepsTheStoredOne)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1200"), QStringLiteral("Bank USD"), 7, {}, 2, 1000);
    const QString equity = Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    const auto ledger = [&] {
        return Text(QStringLiteral("select list(x, ' ') from (select d.GLACCOUNT || ':' || cast(d.PRIMEAMOUNT as "
                                   "numeric(18,2)) x from JVDET d order by d.SEQ) union all select list(y, ' ') from "
                                   "(select h.GLACCOUNT || ':' || cast(h.BASEAMOUNT as numeric(18,2)) y from GLHIST h "
                                   "order by h.SEQ)"));
    };
    const QString before = ledger();
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = ?"), {equity});
    p.Open(QStringLiteral("1200"));
    p.m.EditAccount();
    p.m.OpeningBalance = Currency(2000);
    EXPECT_TRUE(GLRefusal([&] { p.m.SaveAccount(); }).contains(QLatin1String("suspended"), Qt::CaseInsensitive));
    EXPECT_EQ(p.m.tblGLAccnt().State(), TDataSetState::dsEdit);
    EXPECT_EQ(p.m.OpeningBalance, Currency(2000));
    EXPECT_EQ(ledger(), before);
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = ?"), {equity});
    EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '/' || count(*) from GLHIST where "
                                  "GLACCOUNT = '1200'")),
              QStringLiteral("2000.00/1"));
}

} // namespace

namespace {

// The type changes the audit tests make, with the fixed names the trail gives them.
struct TAuditedTypeChange {
    const char* account;
    int newType;
    const char* description;
};
const TAuditedTypeChange AuditedTypeChanges[] = {{"1300", 10, "Account Receivable to Other Current Asset"},
                                                 {"6100", 18, "Expense to COGS"}};

// Opens the account on the card's module, gives it the new type and saves it: the refusal, or
// "(accepted)".
QString ChangeAccountType(GLModuleDriver& p, const TAuditedTypeChange& c)
{
    p.Open(QString::fromLatin1(c.account));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(c.newType);
    return GLRefusal([&] { p.m.SaveAccount(); });
}

// A changed type goes to the audit trail at once ("old to new", cost of goods sold named "COGS"),
// and a receivable account that leaves its type stops being its currency's default receivable
// account; a new receivable account becomes that default when the currency has none. Every
// save of the card also leaves its row in the trail while the trail is switched on.
TEST_F(GLAccountTest, TypeChangesAreAuditedAndDefaultAccountsFollow)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1300"), QStringLiteral("Piutang Lain"), 8, {}, 1);
    p.Create(QStringLiteral("1310"), QStringLiteral("Piutang Kedua"), 8, {}, 1);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Pokok"), 19);
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '1 Account Receivable'")), QStringLiteral("1300"))
        << "the first receivable account of the currency";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where SOURCE = 'AC' and TRANSTYPE = 'ACC' and INVOICENO "
                                   "in ('1300', '1310', '6100')")),
              3)
        << "each new account in the trail";
    for (const TAuditedTypeChange& c : AuditedTypeChanges) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(ChangeAccountType(p, c), QStringLiteral("(accepted)"));
        EXPECT_EQ(Text(QStringLiteral("select USERID || '/' || TRANSDESCRIPTION || '/' || STATUS || '/' || GLHISTID || '/' || "
                                      "iif(COUPLEID > 0, 'c', '-') from AUDIT where SOURCE = 'EA' and TRANSTYPE = 'ACC' and "
                                      "INVOICENO = ?"),
                       {QString::fromLatin1(c.account)}),
                  QStringLiteral("1/%1/5/-1/c").arg(QLatin1String(c.description)));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from DEFACCNT where NAME = '1 Account Receivable'")), 0)
        << "an account that left the type is no default receivable account any more";
    // a save without a type change writes the edit to the trail and no type-change row
    p.Open(QStringLiteral("1310"));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Piutang Karyawan"));
    EXPECT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where SOURCE = 'EA' and INVOICENO = '1310'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct COUPLEID) from AUDIT where SOURCE = 'AC' and INVOICENO = "
                                   "'1310'")),
              2)
        << "made and changed";
    // a refused type change leaves no trail
    p.Create(QStringLiteral("6200"), QStringLiteral("Beban Listrik"), 19);
    PostJournal(QDate(2026, 3, 1), {{QStringLiteral("6200"), 100, 100}, {QStringLiteral("1310"), -100, -100}});
    p.Open(QStringLiteral("6200"));
    p.m.EditAccount();
    EXPECT_NE(GLRefusal([&] { p.m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(7); }),
              QStringLiteral("(accepted)"));
    p.m.CancelAccount();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from AUDIT where SOURCE = 'EA' and INVOICENO = '6200'")), 0);
}

// The chart of accounts names the types with the program's account-type texts, the same ones
// the lookups read a typed name back with: a text put in place for a type shows in the list.
TEST_F(GLAccountTest, TheTypesAreNamedWithTheAccountTypeTexts)
{
    struct Restore {
        ~Restore() { RestoreAllTextConstants(); }
    } restore;
    for (int type = 6; type <= 21; ++type) {
        SCOPED_TRACE(type);
        const TResString* text = AccountTypeNameConstant(type);
        ASSERT_TRUE(text);
        const_cast<TResString*>(text)->Assign(QStringLiteral("Jenis %1").arg(type));
        EXPECT_EQ(TdmGLAccount::AccountTypeCaption(type), QStringLiteral("Jenis %1").arg(type));
        EXPECT_EQ(AccountTypeFromName(TdmGLAccount::AccountTypeCaption(type)), type);
    }
}

// What the card refuses as typed reads in the language the clerk works in.
TEST_F(GLAccountTest, TheCardRefusesTypedAmountsAndDatesInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const auto refusal = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(accepted)");
    };
    EXPECT_EQ(refusal([] { GLCardParseAmount(QStringLiteral("abc")); }), QStringLiteral("'abc' bukan jumlah yang sah"));
    EXPECT_EQ(refusal([] { GLCardParseDate(QStringLiteral("45/13/2026")); }), QStringLiteral("'45/13/2026' bukan tanggal yang sah"));
}

// The account card's captions stand clear of their boxes: the opening balance's date shows its
// first digit.
TEST_F(GLAccountTest, TheCardsCaptionsStandClearOfTheirBoxes)
{
    TfrmGLAccount* card = OpenCard(QString());
    ASSERT_NE(card, nullptr);
    QStringList covering = LayoutFaults(card).filter(QStringLiteral(" covers "));
    EXPECT_TRUE(covering.isEmpty()) << covering.join(QLatin1Char('\n')).toStdString();
}

// An account's opening balance saved in Indonesian is described in Indonesian on its voucher and
// in the ledger.
TEST_F(GLAccountTest, TheOpeningBalanceVoucherIsDescribedInTheLanguageOfTheMessages)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TdmGLAccount m(nullptr, 0, 1, QString(), nullptr, Db.get());
    m.ApplyRules = true;
    m.OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m.AttachDatabase(true);
    m.NewAccount();
    TDataSet& ds = m.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1100"));
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Bank"));
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(7);
    m.OpeningBalance = Currency(1000);
    m.OpeningBalanceDate = TDateTime::FromQDate(QDate(2026, 1, 1));
    m.SaveAccount();
    EXPECT_EQ(Text(QStringLiteral("select TRANSDESCRIPTION from JV")), QStringLiteral("Saldo awal akun  1100"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where TRANSDESCRIPTION = 'Saldo awal akun  1100'")), 2);
}

// The audit trail names the types of a type change from its own fixed list, whatever language
// the clerk works in: switched to Indonesian, the trail still reads as every other row of it.
TEST_F(GLAccountTest, TheAuditOfATypeChangeKeepsItsFixedNames)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ASSERT_EQ(TdmGLAccount::AccountTypeCaption(8), QStringLiteral("Piutang Usaha")) << "the card names the type in Indonesian";
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1300"), QStringLiteral("Piutang Lain"), 8, {}, 1);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Pokok"), 19);
    for (const TAuditedTypeChange& c : AuditedTypeChanges) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(ChangeAccountType(p, c), QStringLiteral("(accepted)"));
        EXPECT_EQ(Text(QStringLiteral("select TRANSDESCRIPTION from AUDIT where SOURCE = 'EA' and TRANSTYPE = 'ACC' and "
                                      "INVOICENO = ?"),
                       {QString::fromLatin1(c.account)}),
                  QString::fromLatin1(c.description));
    }
}

// The card's currency box: "<New Currency>" opens a new currency card whose saved currency
// becomes the account's; choosing a foreign currency brings up its card with a reminder to set
// its rate.
TEST_F(GLAccountTest, CardOpensNewAndForeignCurrencyCards)
{
    ScriptedDialogs dialogs;
    const auto currencyCard = [](const QList<QWidget*>& before) {
        TfrmCurrency* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmCurrency*>(w); c && c->isVisible() && !before.contains(w))
                    found = c;
            return found != nullptr;
        }, 3000);
        return found;
    };
    {
        TfrmGLAccount* card = OpenCard(QString());
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        Pick(card->cbAccType, QStringLiteral("Other Current"));
        Type(card->edtGLAccount, QStringLiteral("1400"));
        Type(card->edtAccName, QStringLiteral("Deposito SGD"));
        ASSERT_TRUE(card->cbCurrency->isVisible());
        ASSERT_GE(card->cbCurrency->findText(QStringLiteral("<New Currency>")), 0);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        Pick(card->cbCurrency, QStringLiteral("<"));
        TfrmCurrency* currency = currencyCard(before);
        ASSERT_NE(currency, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
        QPointer<TfrmCurrency> currencyGuard(currency);
        EXPECT_NE(card->cbCurrency->currentText(), QStringLiteral("<New Currency>")) << "the entry is no currency";
        Type(currency->editCurrencyName, QStringLiteral("SGD"));
        currency->editExchangeRate->setFocus();
        QTest::keyClicks(currency->editExchangeRate, QStringLiteral("11000"));
        QTest::keyClick(currency->editExchangeRate, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return currencyGuard.isNull() || !currencyGuard->isVisible(); }))
            << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(WaitFor([&] { return card->cbCurrency->currentText() == QLatin1String("SGD"); }))
            << card->cbCurrency->currentText().toStdString();
        QTest::keyClick(card->edtAccName, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
            << Errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("select c.CURRENCYNAME || '/' || cast(c.EXCHANGERATE as integer) from GLACCNT a join "
                                  "CURRENCY c on c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = '1400'")),
              QStringLiteral("SGD/11000"));
    // a foreign currency chosen: its card, then the reminder; the home currency: neither
    {
        TfrmGLAccount* card = OpenCard(QString());
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        Pick(card->cbAccType, QStringLiteral("Other Current"));
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        dialogs.Answer(mrOk);
        Pick(card->cbCurrency, QStringLiteral("USD"));
        TfrmCurrency* currency = currencyCard(before);
        ASSERT_NE(currency, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(currency->editCurrencyName->text(), QStringLiteral("USD"));
        EXPECT_TRUE(WaitFor([&] { return dialogs.Remaining() == 0; }));
        EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Set the exchange rate!")));
        currency->close();
        const int asked = int(dialogs.Questions().size());
        // a second choice typed into the same box after the box's search has forgotten the first
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        Pick(card->cbCurrency, QStringLiteral("IDR"));
        QApplication::processEvents();
        EXPECT_EQ(int(dialogs.Questions().size()), asked) << "the home currency needs no reminder";
        EXPECT_EQ(card->Module()->tblGLAccnt().FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// In Indonesian the currency box offers the new currency in Indonesian, and choosing it still
// opens the currency card.
TEST_F(GLAccountTest, TheCardOffersTheNewCurrencyInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmGLAccount* card = OpenCard(QString());
    ASSERT_NE(card, nullptr);
    card->cbAccType->setFocus();
    card->cbAccType->setCurrentIndex(card->cbAccType->findData(10));
    QTest::keyClick(card->cbAccType, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(card->cbCurrency->isVisible());
    EXPECT_EQ(card->cbCurrency->findText(QStringLiteral("<New Currency>")), -1);
    const int entry = card->cbCurrency->findText(QStringLiteral("<Mata Uang Baru>"));
    ASSERT_GE(entry, 0);
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    Pick(card->cbCurrency, QStringLiteral("<"));
    TfrmCurrency* currency = nullptr;
    WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmCurrency*>(w); c && c->isVisible() && !before.contains(w))
                currency = c;
        return currency != nullptr;
    }, 3000);
    ASSERT_NE(currency, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    currency->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// In Indonesian the budget window is titled in Indonesian, its account list offers the new
// account in Indonesian, and choosing it still opens the account card.
TEST_F(GLAccountTest, TheBudgetWindowIsTitledAndOffersTheNewAccountInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    auto* form = CreateForm<TfrmGLBudgetAccount>(nullptr, Db.get(), QStringLiteral("ID_INSERT"), QString(), 0, 1);
    QPointer<TfrmGLBudgetAccount> guard(form);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Titled in Indonesian, the budget of a year and an account too.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anggaran"));
    {
        TdmGLBudgetAcc m(nullptr, Db.get(), QStringLiteral("ID_INSERT"), 0, 1);
        m.BudgetYear = 2026;
        m.AccountName = QStringLiteral("Beban Listrik");
        EXPECT_EQ(m.Caption(), QStringLiteral("Anggaran 2026: Beban Listrik"));
    }
    {
        // an amount typed before the account and the year names both in Indonesian
        TdmGLBudgetAcc m(nullptr, Db.get(), QStringLiteral("ID_INSERT"), 0, 1);
        QString message;
        try {
            m.CheckKeyEntered();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Field Akun, Tahun harus diisi"));
    }
    {
        // an amount the clerk mistypes into the shown window is refused in Indonesian
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6100', 'Sewa', 19)"));
        auto* typed = CreateForm<TfrmGLBudgetAccount>(nullptr, Db.get(), QStringLiteral("ID_INSERT"), QString(), 0, 1);
        QPointer<TfrmGLBudgetAccount> typedGuard(typed);
        typed->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(typed));
        Type(typed->edtAccount, QStringLiteral("6100"));
        Type(typed->edtYear, QStringLiteral("26"));
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        Type(typed->edtAmount[1], QStringLiteral("1x5"));
        EXPECT_EQ(Errors, QStringList{QStringLiteral("'1x5' bukan jumlah yang sah")});
        Errors.clear();
        typed->Module()->Cancel();
        if (typedGuard)
            typedGuard->close();
    }
    EXPECT_EQ(form->cbAccount->findText(QStringLiteral("<New GL Account>")), -1);
    const int entry = form->cbAccount->findText(QStringLiteral("<Akun Buku Besar Baru>"));
    ASSERT_GE(entry, 0);
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    form->cbAccount->setCurrentIndex(entry);
    Q_EMIT form->cbAccount->activated(entry);
    TfrmGLAccount* card = nullptr;
    WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible() && !before.contains(w))
                card = c;
        return card != nullptr;
    }, 3000);
    ASSERT_NE(card, nullptr) << Errors.join(QLatin1Char('|')).toStdString();
    card->close();
    if (guard)
        guard->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Another user's change of the chart shows in the open list and in the card that shows the
// account, without a refresh by hand.
TEST_F(GLAccountTest, OtherUsersChangesShowInTheOpenListAndCard)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
    TfrmGLAccounts* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    TfrmGLAccount* card = OpenCard(QStringLiteral("6100"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->edtAccName->text(), QStringLiteral("Beban Sewa"));
    // another workstation renames the account and adds one
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Sewa Gedung' where GLACCOUNT = '6100'"));
    GLModuleDriver other(Db.get());
    other.Create(QStringLiteral("6200"), QStringLiteral("Beban Listrik"), 19);
    TDataSet& ds = list->Module()->tblList();
    EXPECT_TRUE(WaitFor([&] { return card->edtAccName->text() == QLatin1String("Sewa Gedung"); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return list->Locate(QStringLiteral("6200")); }, 5000));
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ACCNAME"))->AsString(), QStringLiteral("Sewa Gedung"));
    EXPECT_FALSE(card->Module()->Editing()) << "showing the change starts no edit";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The find boxes of the chart of accounts: typing an account number or the start of a name moves
// to the first such account in tree order, and their tips speak of accounts, in the language of
// the setting.
TEST_F(GLAccountTest, TheChartsFindBoxesFindAccountsByNumberAndName)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1101"), QStringLiteral("Kas Kecil"), 7);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    p.Create(QStringLiteral("6200"), QStringLiteral("Beban Listrik"), 19);
    const auto open = [] {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
        TfrmGLAccounts* list = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                    list = l;
            return list != nullptr;
        }));
        return list;
    };
    TfrmGLAccounts* list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->edtFindCode->toolTip(), QStringLiteral("Find by account no."));
    EXPECT_EQ(list->edtFindDesc->toolTip(), QStringLiteral("Find by account name"));
    ASSERT_TRUE(list->edtFindCode->isVisible());
    list->edtFindCode->setFocus();
    QTest::keyClicks(list->edtFindCode, QStringLiteral("62"));
    EXPECT_EQ(list->SelectedAccount(), QStringLiteral("6200"));
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("62"));
    list->edtFindDesc->setFocus();
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("beban s"));
    EXPECT_EQ(list->SelectedAccount(), QStringLiteral("6100"));
    // A text no account starts with is refused key by key, and the row stays.
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("x"));
    EXPECT_EQ(list->edtFindDesc->text(), QStringLiteral("beban s"));
    EXPECT_EQ(list->SelectedAccount(), QStringLiteral("6100"));
    list->close();
    QCoreApplication::processEvents();
    DeleteOpenForms();

    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    list = open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->edtFindCode->toolTip(), QStringLiteral("Cari menurut no. akun"));
    EXPECT_EQ(list->edtFindDesc->toolTip(), QStringLiteral("Cari menurut nama akun"));
    messages.RestoreLanguage();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Another workstation deletes the account an open card shows: the clerk who goes on typing is
// told, and the account does not come back.
TEST_F(GLAccountTest, AccountDeletedByOtherUserWhileItsCardIsOpen)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    TfrmGLAccount* card = OpenCard(QStringLiteral("6100"));
    ASSERT_NE(card, nullptr);
    QPointer<TfrmGLAccount> guard(card);
    ExecOnFile(Company.Path(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '6100'"));
    QTest::qWait(300);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << "no box out of nowhere: " << Errors.join(QLatin1Char('|')).toStdString();
    Type(card->edtAccName, QStringLiteral("Beban Sewa Kantor"));
    if (!guard.isNull() && guard->isVisible())
        QTest::keyClick(card->edtMemo, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Errors.isEmpty()) << "the clerk is told";
    for (const QString& e : Errors)
        EXPECT_EQ(e, QStringLiteral("KESTROVA detect that another user has changed/Delete\rAccount No. 6100. KESTROVA can not "
                                    "continue to edit."));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6100'")), 0);
}

// The chart of accounts asks whether to delete an account named as a default account; while the
// question is open another workstation changes the chart. Cancel leaves the account whole, OK
// deletes it whole.
TEST_F(GLAccountTest, ListDeleteQuestionOpenWhileAnotherUserChangesTheChart)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1100"), QStringLiteral("Kas"), 7);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    Exec(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('SALES DISCOUNT', '6100') matching (NAME)"));
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
    TfrmGLAccounts* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    list->Module()->OnConfirmDel = [](const QString&, bool& cancel) { cancel = false; };
    testsupport::RecordShownErrors(Errors, true); // a declined question ends silently
    int round = 0;
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "OK" : "Cancel");
        list->Module()->OnConfirmUseInDefAcc = [&](const QString&, bool& cancel) {
            // the question is on the screen: another workstation renames the cash account
            ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Kas %1' where GLACCOUNT = "
                                                      "'1100'").arg(++round));
            QTest::qWait(400);
            cancel = !answer;
        };
        ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
        RunGuarded([&] { list->btnDeleteClick(); });
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        Errors.clear();
        QTest::qWait(200);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6100'")), answer ? 0 : 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from DEFACCNT where GLACCOUNT = '6100'")), answer ? 0 : 1);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1100' and ACCOUNTNAME = 'Kas %1'")
                            .arg(round)),
                  1);
    }
}

// The clerk is typing into the open card when another workstation changes the same account: the
// card shows the other user's change, keeps what the clerk has typed so far, and saves it.
TEST_F(GLAccountTest, OtherUsersChangeKeepsWhatTheClerkIsTypingOnTheCard)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    const struct {
        const char* What;
        const char* Edit;
        QString Typed;
        QString OtherUser; // the other workstation's change
        QString Shown;     // the control that shows it
    } cases[] = {
        {"name", "edtAccName", QStringLiteral("Beban Sewa Kantor"),
         QStringLiteral("update GLACCNT set MEMO = 'dari cabang' where GLACCOUNT = '6100'"), QStringLiteral("dari cabang")},
        {"memo", "edtMemo", QStringLiteral("sewa per tahun"),
         QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Sewa Gedung' where GLACCOUNT = '6100'"),
         QStringLiteral("Sewa Gedung")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TfrmGLAccount* card = OpenCard(QStringLiteral("6100"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        auto* edit = card->findChild<QWidget*>(QString::fromLatin1(c.Edit));
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, c.Typed);
        ExecOnFile(Company.Path(), c.OtherUser);
        QWidget* shown = edit == card->edtAccName ? static_cast<QWidget*>(card->edtMemo) : card->edtAccName;
        EXPECT_TRUE(WaitFor([&] { return ShownText(shown) == c.Shown; }, 5000)) << ShownText(shown).toStdString();
        EXPECT_EQ(ShownText(edit), c.Typed) << "what the clerk typed stays";
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull() || !guard->isVisible();
        }));
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME || '/' || MEMO from GLACCNT where GLACCOUNT = '6100'")),
              QStringLiteral("Sewa Gedung/sewa per tahun"));
}

} // namespace

namespace {

// The account budget list opened from its page: budgets of posting accounts for the year,
// narrowed by type and year; New and Edit open the budget window for the right row; Delete
// empties the budget and keeps its row marked deleted; a user without the rights is refused.
TEST_F(GLAccountTest, BudgetListFiltersOpensAndEmptiesBudgets)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("update USERS set BUDGETD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6000"), QStringLiteral("Beban"), 19);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19, QStringLiteral("6000"));
    p.Create(QStringLiteral("4100"), QStringLiteral("Pendapatan"), 17);
    const int year = QDate::currentDate().year();
    const auto budget = [&](const QString& account, int y, int opening, int first) {
        Exec(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1) "
                            "values (?, ?, 'B', ?, ?)"),
             {account, y, opening, first});
    };
    budget(QStringLiteral("6100"), year, 100, 250);
    budget(QStringLiteral("4100"), year, 0, 900);
    budget(QStringLiteral("4100"), year - 1, 0, 800);
    // the balance row of the same account and year is no budget
    Exec(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BASEAMOUNT1) values ('6100', ?, 'A', 70)"),
         {year});

    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_GLBudget")); }))
        << Errors.join(QLatin1Char('|')).toStdString();
    TfrmGLBudget* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLBudget*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    })) << Errors.join(QLatin1Char('|')).toStdString();
    TIBDataSet& ds = list->TblGLAccnt();
    const auto rows = [&] {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << QStringList{ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(),
                               ds.FieldByName(QStringLiteral("DEFYEAR"))->AsString(),
                               ds.FieldByName(QStringLiteral("DefOpBal"))->DisplayText(),
                               ds.FieldByName(QStringLiteral("DefAmount1"))->DisplayText()}
                       .join(u'/');
        return out;
    };
    const QString y = QString::number(year);
    const QString last = QString::number(year - 1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("4100/%1/0/900").arg(y), QStringLiteral("6100/%1/100/250").arg(y)}));
    EXPECT_EQ(list->windowTitle().contains(QLatin1String("[Filtered]")), true) << "this year only";
    // a type, then every year
    list->cbType->setCurrentIndex(list->cbType->findText(QStringLiteral("Revenue")));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("4100/%1/0/900").arg(y)});
    list->chkAllYears->setFocus();
    QTest::keyClick(list->chkAllYears, Qt::Key_Space);
    EXPECT_EQ(list->edtYear->text(), QStringLiteral("<All>"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("4100/%1/0/800").arg(last), QStringLiteral("4100/%1/0/900").arg(y)}));
    // last year typed into the year edit
    list->edtYear->setFocus();
    QTest::keyClick(list->edtYear, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list->edtYear, last);
    EXPECT_FALSE(list->chkAllYears->isChecked());
    EXPECT_EQ(rows(), QStringList{QStringLiteral("4100/%1/0/800").arg(last)});
    list->btnReset->click();
    EXPECT_EQ(list->cbType->currentIndex(), 0);
    EXPECT_EQ(list->edtYear->text(), y);

    // New and Edit open the budget window with the key, account and year of the row
    QStringList opened;
    list->ExecuteBudget = [&](int command, const QString& key, const QString& account, int yy) {
        opened << QStringLiteral("%1 %2 %3 %4").arg(command).arg(key, account).arg(yy);
        return 1;
    };
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    ASSERT_TRUE(RunGuarded([&] { list->btnEditClick(); }));
    ASSERT_TRUE(RunGuarded([&] { list->btnNewClick(); }));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("18 6100  %1").arg(y), QStringLiteral("18 ID_INSERT  0")}));

    // Delete: Cancel keeps it, OK empties it and keeps the row marked deleted
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    dialogs.Answer(mrCancel);
    RunGuarded([&] { list->btnDeleteClick(); });
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACTUAL where GLACCOUNT = '6100' and ACTUALBUDGET = 'B'")), 1);
    dialogs.Answer(mrOk);
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    EXPECT_TRUE(RunGuarded([&] { list->btnDeleteClick(); })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Do you wish to delete Beban Sewa ?")));
    EXPECT_EQ(Text(QStringLiteral("select ACTUALBUDGET || '/' || cast(BUDGETAMOUNTOPBAL + BUDGETAMOUNT1 as integer) from "
                                  "GLACTUAL where GLACCOUNT = '6100' and ACTUALBUDGET <> 'A'")),
              QStringLiteral("D/0"));
    EXPECT_EQ(Text(QStringLiteral("select cast(BASEAMOUNT1 as integer) || '' from GLACTUAL where GLACCOUNT = '6100' and "
                                  "ACTUALBUDGET = 'A'")),
              QStringLiteral("70"))
        << "the balance row stays as it was";
    EXPECT_EQ(rows(), QStringList{QStringLiteral("4100/%1/0/900").arg(y)});

    // a user without the budget rights
    ExecCommit(QStringLiteral("update USERS set BUDGETC = 0, BUDGETE = 0, BUDGETD = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    RunGuarded([&] { list->btnNewClick(); });
    RunGuarded([&] { list->btnEditClick(); });
    RunGuarded([&] { list->btnDeleteClick(); });
    EXPECT_EQ(Errors, (QStringList{QStringLiteral("You do not have the right to create "),
                                   QStringLiteral("You do not have the right to edit "),
                                   QStringLiteral("You do not have the right to delete ")}));
    EXPECT_EQ(opened.size(), 2);
}

// Deleting a budget that another workstation is changing (saved, not yet committed) is refused
// with the usual words; the budget stays as the other user leaves it.
TEST_F(GLAccountTest, BudgetListDeleteOfABudgetAnotherUserIsChanging)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("update USERS set BUDGETD = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("4100"), QStringLiteral("Pendapatan"), 17);
    const int year = QDate::currentDate().year();
    Exec(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1) "
                        "values ('4100', ?, 'B', 0, 900)"),
         {year});
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_GLBudget")); }));
    TfrmGLBudget* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLBudget*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    ASSERT_TRUE(list->Locate(QStringLiteral("4100")));

    auto other = OpenCompany(Company.Path());
    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(other.get());
    otherTr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    otherTr.StartTransaction();
    TIBSQL oq;
    oq.SetDatabase(other.get());
    oq.SetTransaction(&otherTr);
    ExecSQLValues(oq, QStringLiteral("update GLACTUAL set BUDGETAMOUNT1 = 950 where GLACCOUNT = '4100' and ACTUALBUDGET = 'B'"), {});

    dialogs.Answer(mrOk);
    EXPECT_FALSE(RunGuarded([&] { list->btnDeleteClick(); }));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")});
    otherTr.Commit();
    other->Close();
    EXPECT_EQ(Text(QStringLiteral("select ACTUALBUDGET || '/' || cast(BUDGETAMOUNT1 as integer) from GLACTUAL where "
                                  "GLACCOUNT = '4100'")),
              QStringLiteral("B/950"));
    EXPECT_TRUE(list->Locate(QStringLiteral("4100"))) << "the list still shows it";
}

// Edit on a row of the budget list opens the real budget window on that budget; an amount
// typed there and saved with OK shows in the list once it is read again.
TEST_F(GLAccountTest, BudgetListEditOpensTheBudgetWindowOnItsRow)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("4100"), QStringLiteral("Pendapatan"), 17);
    const int year = QDate::currentDate().year();
    Exec(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1) "
                        "values ('4100', ?, 'B', 0, 900)"),
         {year});
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_GLBudget")); }));
    TfrmGLBudget* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLBudget*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    ASSERT_TRUE(list->Locate(QStringLiteral("4100")));
    ASSERT_TRUE(RunGuarded([&] { list->btnEditClick(); })) << Errors.join(QLatin1Char('|')).toStdString();
    TfrmGLBudgetAccount* window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<TfrmGLBudgetAccount*>(w); b && b->isVisible())
                window = b;
        return window != nullptr;
    }));
    QPointer<TfrmGLBudgetAccount> guard(window);
    EXPECT_EQ(window->edtAccount->text(), QStringLiteral("4100"));
    EXPECT_EQ(window->edtAmount[1]->text().remove(QLatin1Char(',')).section(QLatin1Char('.'), 0, 0), QStringLiteral("900"));
    window->activateWindow();
    window->edtAmount[2]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window->edtAmount[2], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window->edtAmount[2], QStringLiteral("125"));
    QTest::keyClick(window->edtAmount[2], Qt::Key_Tab);
    window->btnOK->click();
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull() || !guard->isVisible();
    })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select cast(BUDGETAMOUNT1 as integer) || '/' || cast(BUDGETAMOUNT2 as integer) from GLACTUAL "
                                  "where GLACCOUNT = '4100' and ACTUALBUDGET = 'B'")),
              QStringLiteral("900/125"));
    list->btnRefreshClick();
    ASSERT_TRUE(list->Locate(QStringLiteral("4100")));
    EXPECT_EQ(list->TblGLAccnt().FieldByName(QStringLiteral("DefAmount2"))->DisplayText(), QStringLiteral("125"));
}

} // namespace

namespace {

// The opening-balance grid window, typed cell by cell as a clerk does: a new account with its
// balance saved through the account rules when "Save" is pressed, nothing committed before;
// a receivable row refuses a balance; closing over unsaved rows asks, and No leaves nothing.
TEST_F(GLAccountTest, OpeningBalanceGridWindowTypedCellByCell)
{
    ScriptedDialogs dialogs;
    const auto typeCell = [](TfrmGLAccDummy* w, int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const int before = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    const int row = before;
    ASSERT_EQ(w->gridAccounts->model()->rowCount(), before + 1);
    typeCell(w, row, TfrmGLAccDummy::ColNumber, QStringLiteral("1150"));
    typeCell(w, row, TfrmGLAccDummy::ColName, QStringLiteral("Kas Kecil"));
    typeCell(w, row, TfrmGLAccDummy::ColType, QStringLiteral("cash/bank"));
    typeCell(w, row, TfrmGLAccDummy::ColBalance, QStringLiteral("2500"));
    typeCell(w, row, TfrmGLAccDummy::ColAsOf, QStringLiteral("01/01/2026"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColType).data().toString(), QStringLiteral("Cash/Bank"));
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColCurrency).data().toString(), QStringLiteral("IDR"));
    // a second row: a receivable account takes no balance here
    w->btnAdd->click();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1150'")), 0) << "nothing committed yet";
    typeCell(w, row + 1, TfrmGLAccDummy::ColNumber, QStringLiteral("1160"));
    typeCell(w, row + 1, TfrmGLAccDummy::ColName, QStringLiteral("Piutang"));
    typeCell(w, row + 1, TfrmGLAccDummy::ColType, QStringLiteral("Account Receivable"));
    Errors.clear();
    typeCell(w, row + 1, TfrmGLAccDummy::ColBalance, QStringLiteral("10"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Balance for this Account type cannot be filled here !")});
    Errors.clear();
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select list(GLACCOUNT || ':' || ACCOUNTTYPE, ' ') from (select * from GLACCNT where "
                                  "GLACCOUNT in ('1150', '1160') order by GLACCOUNT)")),
              QStringLiteral("1150:7 1160:8"));
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as numeric(18,2)) || '' from GLHIST where GLACCOUNT = '1150'")),
              QStringLiteral("2500.00"));
    // an unsaved change, then closing: No leaves nothing of it
    typeCell(w, row, TfrmGLAccDummy::ColName, QStringLiteral("Kas Besar"));
    w->btnAdd->click();
    dialogs.Answer(mrNo);
    w->btnClose->click();
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull() || !guard->isVisible();
    }));
    EXPECT_TRUE(dialogs.Messages().contains(QStringLiteral("Data has not been saved yet, do you wish to save your data?")));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '1150'")), QStringLiteral("Kas Kecil"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A row of the grid window whose save fails half-way (another workstation is making the same
// currency's default receivable account and has not committed yet): nothing of the row stays
// behind, the row keeps what was typed, and saving again once the other user gave way writes
// it once.
TEST_F(GLAccountTest, OpeningBalanceGridWindowRowFailingHalfWay)
{
    ScriptedDialogs dialogs;
    const auto typeCell = [](TfrmGLAccDummy* w, int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    auto other = OpenCompany(Company.Path());
    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(other.get());
    otherTr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    otherTr.StartTransaction();
    TIBSQL oq;
    oq.SetDatabase(other.get());
    oq.SetTransaction(&otherTr);
    ExecSQLValues(oq, QStringLiteral("insert into DEFACCNT (NAME) values ('2 Account Receivable')"), {});

    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const int row = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    typeCell(w, row, TfrmGLAccDummy::ColNumber, QStringLiteral("1170"));
    typeCell(w, row, TfrmGLAccDummy::ColName, QStringLiteral("Piutang USD"));
    typeCell(w, row, TfrmGLAccDummy::ColType, QStringLiteral("Account Receivable"));
    typeCell(w, row, TfrmGLAccDummy::ColCurrency, QStringLiteral("USD"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")})
        << "the account itself is no duplicate";
    Errors.clear();
    EXPECT_TRUE(w->Grid()->Editing()) << "the row stays as typed";
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColName).data().toString(), QStringLiteral("Piutang USD"));
    // inside the window's own transaction nothing of the failed save is left
    EXPECT_EQ(SelectInteger(w->Accounts()->Statement(),
                            QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1170'")), 0);
    EXPECT_EQ(SelectInteger(w->Accounts()->Statement(),
                            QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 10 and TRANSACTIONID not in "
                                           "(select TRANSACTIONID from GLACCNT where TRANSACTIONID is not null)")),
              0);

    otherTr.Rollback();
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME || '/' || CURRENCYID || '/' || ACCOUNTTYPE from GLACCNT where "
                                  "GLACCOUNT = '1170'")),
              QStringLiteral("Piutang USD/2/8"));
    EXPECT_EQ(Text(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '2 Account Receivable'")), QStringLiteral("1170"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TRANSHISTORY h join GLACCNT a on a.TRANSACTIONID = h.TRANSACTIONID "
                                   "where a.GLACCOUNT = '1170'")),
              1);
    w->close();
    other->Close();
}

// A row being typed in the grid window is given up as a clerk does: Esc puts back what the row
// held (a new row goes away), and Delete on a new row that was never saved just drops it.
TEST_F(GLAccountTest, OpeningBalanceGridWindowRowGivenUp)
{
    ScriptedDialogs dialogs;
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    const auto typeCell = [](TfrmGLAccDummy* w, int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QAbstractItemModel* m = w->gridAccounts->model();
    const int rows = m->rowCount();
    int existing = -1;
    for (int r = 0; r < rows; ++r)
        if (m->index(r, TfrmGLAccDummy::ColNumber).data().toString() == QLatin1String("6100"))
            existing = r;
    ASSERT_GE(existing, 0);

    const struct {
        const char* How;
        bool ByDelete;
    } cases[] = {{"Esc", false}, {"Delete", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        // a new row
        w->btnAdd->click();
        typeCell(w, rows, TfrmGLAccDummy::ColNumber, QStringLiteral("6900"));
        typeCell(w, rows, TfrmGLAccDummy::ColName, QStringLiteral("Beban Lain"));
        ASSERT_EQ(m->rowCount(), rows + 1);
        if (c.ByDelete)
            w->btnDelete->click();
        else
            QTest::keyClick(w->gridAccounts, Qt::Key_Escape);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        Errors.clear();
        EXPECT_EQ(m->rowCount(), rows);
        EXPECT_FALSE(w->Grid()->Editing());
        EXPECT_EQ(SelectInteger(w->Accounts()->Statement(),
                                QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6900'")), 0);
    }
    // a stored row: Esc puts its name back
    typeCell(w, existing, TfrmGLAccDummy::ColName, QStringLiteral("Beban Kantor"));
    QTest::keyClick(w->gridAccounts, Qt::Key_Escape);
    EXPECT_EQ(m->index(existing, TfrmGLAccDummy::ColName).data().toString(), QStringLiteral("Beban Sewa"));
    EXPECT_FALSE(w->Grid()->Editing());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // nothing is left to save: closing asks nothing
    w->btnClose->click();
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return guard.isNull() || !guard->isVisible();
    }));
    EXPECT_FALSE(dialogs.Messages().contains(QStringLiteral("Data has not been saved yet, do you wish to save your data?")));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '6100'")), QStringLiteral("Beban Sewa"));
}

// Ctrl+S in the grid window while a cell is still being typed, with the warning about the
// opening balance's currency in between: Cancel keeps the row as typed and saves nothing, OK
// saves the balance that was in the open cell.
TEST_F(GLAccountTest, OpeningBalanceGridWindowCtrlSWithTheCellOpen)
{
    ScriptedDialogs dialogs;
    testsupport::RecordShownErrors(Errors, true); // a declined question ends silently
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto typeInto = [w](int row, int column, const QString& text, bool enter) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        if (enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const int row = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    typeInto(row, TfrmGLAccDummy::ColNumber, QStringLiteral("4100"), true);
    typeInto(row, TfrmGLAccDummy::ColName, QStringLiteral("Pendapatan"), true);
    typeInto(row, TfrmGLAccDummy::ColType, QStringLiteral("Revenue"), true);
    typeInto(row, TfrmGLAccDummy::ColBalance, QStringLiteral("750"), false);
    ASSERT_NE(QApplication::focusWidget(), w->gridAccounts) << "the cell is open";
    dialogs.Answer(mrCancel);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Remaining(), 0) << "the warning was asked";
    EXPECT_TRUE(w->Grid()->Editing());
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColBalance).data(Qt::EditRole).toString(),
              QStringLiteral("750"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '4100'")), 0);
    dialogs.Answer(mrOk);
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(w->Grid()->Editing());
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as integer) || '' from GLHIST where GLACCOUNT = '4100'")),
              QStringLiteral("-750"));
    w->close();
}

// The grid window in basic mode: a cash account typed with its balance today; the totals per
// currency follow what is typed, and the opening balance is what makes the ledger show it.
TEST_F(GLAccountTest, OpeningBalanceGridWindowBasicModeTotals)
{
    ScriptedDialogs dialogs;
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1, true);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto typeCell = [w](int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const int row = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    typeCell(row, TfrmGLAccDummy::ColNumber, QStringLiteral("1110"));
    typeCell(row, TfrmGLAccDummy::ColName, QStringLiteral("Kas Toko"));
    typeCell(row, TfrmGLAccDummy::ColCurrentBalance, QStringLiteral("5000"));
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->lblTotals->text(), QStringLiteral("Total IDR: 5,000"));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTTYPE || '/' || cast(sum(h.PRIMEAMOUNT) as integer) from GLACCNT a join "
                                  "GLHIST h on h.GLACCOUNT = a.GLACCOUNT where a.GLACCOUNT = '1110' group by ACCOUNTTYPE")),
              QStringLiteral("7/5000"));
    // 5,000 becomes 5,050: the total follows while typing and after the save
    typeCell(row, TfrmGLAccDummy::ColCurrentBalance, QStringLiteral("5050"));
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->lblTotals->text(), QStringLiteral("Total IDR: 5,050"));
    EXPECT_EQ(Text(QStringLiteral("select cast(sum(PRIMEAMOUNT) as integer) || '' from GLHIST where GLACCOUNT = '1110'")),
              QStringLiteral("5050"));
    w->close();
}

// "<New Currency>" typed into a row's currency: the row keeps its currency while the new
// currency's card is open, and the saved currency becomes the row's.
TEST_F(GLAccountTest, OpeningBalanceGridWindowNewCurrency)
{
    ScriptedDialogs dialogs;
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto typeCell = [w](int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const int row = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    typeCell(row, TfrmGLAccDummy::ColNumber, QStringLiteral("1400"));
    typeCell(row, TfrmGLAccDummy::ColName, QStringLiteral("Deposito SGD"));
    typeCell(row, TfrmGLAccDummy::ColType, QStringLiteral("Other Current Asset"));
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    typeCell(row, TfrmGLAccDummy::ColCurrency, QStringLiteral("<New Currency>"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    TfrmCurrency* currency = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmCurrency*>(x); c && c->isVisible() && !before.contains(x))
                currency = c;
        return currency != nullptr;
    }));
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColCurrency).data().toString(), QStringLiteral("IDR"))
        << "the entry is no currency";
    QPointer<TfrmCurrency> currencyGuard(currency);
    currency->activateWindow();
    Type(currency->editCurrencyName, QStringLiteral("SGD"));
    currency->editExchangeRate->setFocus();
    QTest::keyClicks(currency->editExchangeRate, QStringLiteral("11000"));
    QTest::keyClick(currency->editExchangeRate, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return currencyGuard.isNull() || !currencyGuard->isVisible(); }))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] {
        return w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColCurrency).data().toString() == QLatin1String("SGD");
    }));
    w->activateWindow();
    QTest::keyClick(w->gridAccounts, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select c.CURRENCYNAME from GLACCNT a join CURRENCY c on c.CURRENCYID = a.CURRENCYID "
                                  "where a.GLACCOUNT = '1400'")),
              QStringLiteral("SGD"));
    w->close();
}

// In Indonesian a row's currency takes the new currency as the program names it there.
TEST_F(GLAccountTest, OpeningBalanceGridWindowNewCurrencyInIndonesian)
{
    ScriptedDialogs dialogs;
    int otherCurrentAsset = -1;
    for (int t : TdmGLAccount::AccountTypeOrder())
        if (TdmGLAccount::AccountTypeCaption(t) == QLatin1String("Other Current Asset"))
            otherCurrentAsset = t;
    ASSERT_GE(otherCurrentAsset, 0);
    testsupport::ScopedIndonesianMessages indonesian;
    auto* w = new TfrmGLAccDummy(nullptr, Db.get(), 1);
    QPointer<TfrmGLAccDummy> guard(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto typeCell = [w](int row, int column, const QString& text) {
        w->gridAccounts->setFocus();
        w->gridAccounts->setCurrentIndex(w->gridAccounts->model()->index(row, column));
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const int row = w->gridAccounts->model()->rowCount();
    w->btnAdd->click();
    typeCell(row, TfrmGLAccDummy::ColNumber, QStringLiteral("1400"));
    typeCell(row, TfrmGLAccDummy::ColName, QStringLiteral("Deposito SGD"));
    typeCell(row, TfrmGLAccDummy::ColType, TdmGLAccount::AccountTypeCaption(otherCurrentAsset));
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    typeCell(row, TfrmGLAccDummy::ColCurrency, QStringLiteral("<Mata Uang Baru>"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    TfrmCurrency* currency = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmCurrency*>(x); c && c->isVisible() && !before.contains(x))
                currency = c;
        return currency != nullptr;
    }, 3000));
    EXPECT_EQ(w->gridAccounts->model()->index(row, TfrmGLAccDummy::ColCurrency).data().toString(), QStringLiteral("IDR"))
        << "the entry is no currency";
    currency->close();
    dialogs.Answer(mrNo);
    w->close();
}

} // namespace

// The shown history window follows the database: a journal posted meanwhile appears without a
// key pressed and the row the user stands on stays current; the department and project columns
// appear and disappear with the company's preferences.
TEST_F(GLAccountTest, HistoryWindowFollowsPostingsAndTheCompanyPreferences)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("1200"), QStringLiteral("Bank"), QStringLiteral("Cash"));
    TypeAccount(QStringLiteral("4000"), QStringLiteral("Sales"), QStringLiteral("Revenue"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '0000000000'"));
    PostJournal(QDate(2026, 1, 10), {{QStringLiteral("1200"), 1000, 1000}, {QStringLiteral("4000"), -1000, -1000}});
    PostJournal(QDate(2026, 1, 20), {{QStringLiteral("1200"), 2000, 2000}, {QStringLiteral("4000"), -2000, -2000}});

    auto* window = new TfrmGLHistory(nullptr, Db.get(), QStringLiteral("1200"));
    QPointer<TfrmGLHistory> guard(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->Module()->EventsRegistered());
    window->chkDateRange->setFocus();
    QTest::keyClick(window->chkDateRange, Qt::Key_Space); // the whole history
    QAbstractItemModel* model = window->gridHistory->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_TRUE(window->gridHistory->isColumnHidden(TfrmGLHistory::DepartmentColumn));
    EXPECT_TRUE(window->gridHistory->isColumnHidden(TfrmGLHistory::ProjectColumn));
    // The clerk stands on the second posting.
    window->gridHistory->setFocus();
    window->gridHistory->setCurrentIndex(model->index(1, 0));

    // Posted elsewhere, earlier in the month: it comes first, the clerk's row moves with it.
    PostJournal(QDate(2026, 1, 5), {{QStringLiteral("1200"), 500, 500}, {QStringLiteral("4000"), -500, -500}});
    ASSERT_TRUE(WaitFor([&] { return model->rowCount() == 3; }, 5000));
    const auto cell = [&](int r, int c) { return model->index(r, c).data().toString(); };
    EXPECT_EQ(cell(0, 5), QStringLiteral("500"));
    EXPECT_EQ(window->gridHistory->currentIndex().row(), 2);
    EXPECT_EQ(cell(window->gridHistory->currentIndex().row(), 5), QStringLiteral("2,000"));
    EXPECT_EQ(cell(2, 7), QStringLiteral("3,500"));

    // The company takes up departments, then projects, then drops departments again.
    struct Step {
        const char* Flags;
        bool Department, Project;
    };
    const Step steps[] = {{"0000000010", true, false}, {"0000000011", true, true}, {"0000000001", false, true}};
    for (const Step& s : steps) {
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(QString::fromLatin1(s.Flags)));
        EXPECT_TRUE(WaitFor(
            [&] {
                return window->gridHistory->isColumnHidden(TfrmGLHistory::DepartmentColumn) != s.Department &&
                       window->gridHistory->isColumnHidden(TfrmGLHistory::ProjectColumn) != s.Project;
            },
            5000))
            << s.Flags;
    }
    EXPECT_EQ(model->headerData(TfrmGLHistory::DepartmentColumn, Qt::Horizontal).toString(), QStringLiteral("Department"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
}

// The shown history window against work that is not (yet) committed, a clerk who has typed a
// new date range, company preference strings that are damaged, and a window already closed.
TEST_F(GLAccountTest, HistoryWindowIgnoresUncommittedWorkAndDamagedPreferences)
{
    ScriptedDialogs dialogs;
    TypeAccount(QStringLiteral("1200"), QStringLiteral("Bank"), QStringLiteral("Cash"));
    TypeAccount(QStringLiteral("4000"), QStringLiteral("Sales"), QStringLiteral("Revenue"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '0000000000'"));
    PostJournal(QDate(2026, 1, 10), {{QStringLiteral("1200"), 1000, 1000}, {QStringLiteral("4000"), -1000, -1000}});
    PostJournal(QDate(2026, 1, 20), {{QStringLiteral("1200"), 2000, 2000}, {QStringLiteral("4000"), -2000, -2000}});

    auto* window = new TfrmGLHistory(nullptr, Db.get(), QStringLiteral("1200"));
    QPointer<TfrmGLHistory> guard(window);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->chkDateRange->setFocus();
    QTest::keyClick(window->chkDateRange, Qt::Key_Space); // the whole history
    QAbstractItemModel* model = window->gridHistory->model();
    ASSERT_EQ(model->rowCount(), 2);
    window->gridHistory->setFocus();
    window->gridHistory->setCurrentIndex(model->index(1, 0));
    int refreshes = 0;
    const auto refresh = window->Module()->OnHistoryChanged;
    window->Module()->OnHistoryChanged = [&] {
        ++refreshes;
        refresh();
    };
    const auto settle = [] { QTest::qWait(1500); };

    // A posting rolled back: nothing is announced, nothing appears, the clerk stays on the row.
    Fresh();
    {
        const int id = SelectInteger(*FQ, QStringLiteral("select gen_id(GLHIST_GEN, 1) from rdb$database"));
        TJurnalLineList list(2);
        list[0].GLAccount = QStringLiteral("1200");
        list[0].BaseAmount = list[0].PrimeAmount = Currency(700);
        list[1].GLAccount = QStringLiteral("4000");
        list[1].BaseAmount = list[1].PrimeAmount = Currency(-700);
        TJurnalRec header(id, QStringLiteral("GL"), QStringLiteral("JV"), QStringLiteral("Journal"),
                          TDateTime::FromQDate(QDate(2026, 1, 1)), QVariant(), 0, 1);
        TPost_JV post;
        post.Post(*FQ, header, 0, QStringLiteral("Journal %1").arg(id), list);
    }
    Tr->Rollback();
    Tr->StartTransaction();
    settle();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(window->gridHistory->currentIndex().row(), 1);

    // A second attachment posts and holds its transaction open: F5 shows nothing of it; its
    // commit brings the row in by itself.
    auto other = OpenCompany(Company.Path());
    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(other.get());
    otherTr.StartTransaction();
    TIBSQL otherQ;
    otherQ.SetDatabase(other.get());
    otherQ.SetTransaction(&otherTr);
    {
        const int id = SelectInteger(otherQ, QStringLiteral("select gen_id(GLHIST_GEN, 1) from rdb$database"));
        TJurnalLineList list(2);
        list[0].GLAccount = QStringLiteral("1200");
        list[0].BaseAmount = list[0].PrimeAmount = Currency(300);
        list[1].GLAccount = QStringLiteral("4000");
        list[1].BaseAmount = list[1].PrimeAmount = Currency(-300);
        TJurnalRec header(id, QStringLiteral("GL"), QStringLiteral("JV"), QStringLiteral("Journal"),
                          TDateTime::FromQDate(QDate(2026, 1, 25)), QVariant(), 0, 1);
        TPost_JV post;
        post.Post(otherQ, header, 0, QStringLiteral("Journal %1").arg(id), list);
    }
    QTest::keyClick(window->gridHistory, Qt::Key_F5);
    EXPECT_EQ(model->rowCount(), 2);
    // Meanwhile the clerk types a new date range without applying it yet.
    window->chkDateRange->setChecked(false);
    window->edtDateFrom->setText(QStringLiteral("15/01/2026"));
    otherTr.Commit();
    ASSERT_TRUE(WaitFor([&] { return model->rowCount() == 3; }, 5000));
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(window->gridHistory->currentIndex().row(), 1) << "the clerk's row";
    EXPECT_EQ(window->edtDateFrom->text(), QStringLiteral("15/01/2026")) << "what the clerk typed stays";
    EXPECT_EQ(model->index(2, 7).data().toString(), QStringLiteral("3,300"));

    // A date the clerk mistyped is refused at Refresh; the postings that come after still appear,
    // and the refused text waits in its edit.
    window->edtDateFrom->setText(QStringLiteral("01/01/2026"));
    window->chkDateRange->setChecked(true);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(model->rowCount(), 3);
    window->edtDateFrom->setText(QStringLiteral("31/02/2026"));
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    ASSERT_EQ(Errors.size(), 1);
    Errors.clear();
    EXPECT_EQ(model->rowCount(), 3);
    // The clerk on the last row; that journal is taken out of the ledger by another user.
    window->gridHistory->setCurrentIndex(model->index(2, 0));
    Exec(QStringLiteral("delete from GLHIST where GLHISTID = (select max(GLHISTID) from GLHIST)"));
    ASSERT_TRUE(WaitFor([&] { return model->rowCount() == 2; }, 5000));
    EXPECT_TRUE(window->gridHistory->currentIndex().isValid());
    EXPECT_LT(window->gridHistory->currentIndex().row(), 2);
    EXPECT_EQ(model->index(1, 7).data().toString(), QStringLiteral("3,000"));
    EXPECT_EQ(window->edtDateFrom->text(), QStringLiteral("31/02/2026"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // Damaged preference strings: what can be read of the two flags counts, nothing fails.
    struct Damaged {
        const char* Flags; // null: NULL
        bool Department, Project;
    };
    const Damaged damaged[] = {
        {"00000000110000000000000X", true, true},  // a letter where a later flag wants a digit
        {nullptr, false, false},
        {"000000001", true, false},                 // too short
        {"x'; drop table GLHIST; --1", false, false},
        {"00000000010000000000000099999999999999999999999999", false, true},
    };
    for (const Damaged& d : damaged) {
        if (d.Flags)
            Exec(QStringLiteral("update COMPANY set RESERVED1 = ?"), {QString::fromLatin1(d.Flags)});
        else
            Exec(QStringLiteral("update COMPANY set RESERVED1 = null"));
        const char* what = d.Flags ? d.Flags : "null";
        EXPECT_TRUE(WaitFor(
            [&] {
                return window->gridHistory->isColumnHidden(TfrmGLHistory::DepartmentColumn) != d.Department &&
                       window->gridHistory->isColumnHidden(TfrmGLHistory::ProjectColumn) != d.Project;
            },
            5000))
            << what;
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 4);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // Closed, the window hears nothing more.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete guard.data();
    PostJournal(QDate(2026, 1, 26), {{QStringLiteral("1200"), 10, 10}, {QStringLiteral("4000"), -10, -10}});
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '0000000011'"));
    settle();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The list's History command is a button of its tool bar with its picture, beside New and
// Edit rather than over them, and opens the history of the selected account.
TEST_F(GLAccountTest, HistoryIsAToolBarButtonOfTheList)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListChartOfAccount")); }));
    TfrmGLAccounts* list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TfrmGLAccounts*>(w); l && l->isVisible())
                list = l;
        return list != nullptr;
    }));
    auto* history = list->ToolBar->findChild<QToolButton*>(QStringLiteral("btnHistory"));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    EXPECT_EQ(history->icon().name(), QStringLiteral("view-history"));
    EXPECT_FALSE(history->icon().pixmap(22, 22).isNull());
    auto* newButton = list->ToolBar->findChild<QToolButton*>(QStringLiteral("btnNew"));
    ASSERT_NE(newButton, nullptr);
    const QRect historyRect(history->mapTo(list, QPoint(0, 0)), history->size());
    const QRect newRect(newButton->mapTo(list, QPoint(0, 0)), newButton->size());
    EXPECT_FALSE(historyRect.intersects(newRect));
    ASSERT_TRUE(list->Locate(QStringLiteral("6100")));
    history->click();
    EXPECT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmGLHistory*>(w); h && h->isVisible())
                return true;
        return false;
    }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The card's captions show their access keys underlined, never a literal "&": every caption
// with one names the control it leads to, and Alt with the key goes there.
TEST_F(GLAccountTest, CardCaptionsLeadToTheirControls)
{
    TfrmGLAccount* card = OpenCard(QString());
    ASSERT_NE(card, nullptr);
    int captions = 0;
    for (QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->text().contains(QLatin1Char('&')))
            continue;
        ++captions;
        EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString();
    }
    EXPECT_GE(captions, 8);
    // The notes' caption in the language shown ("Not&es", "&Catatan") on the second page: the
    // page's access key shows it, the caption's then leads to the notes.
    QTabWidget* pages = card->pgcAccount;
    ASSERT_NE(pages, nullptr);
    const QKeySequence pageKey = QKeySequence::mnemonic(pages->tabText(1));
    ASSERT_FALSE(pageKey.isEmpty()) << pages->tabText(1).toStdString();
    card->edtGLAccount->setFocus();
    QTest::keySequence(card->edtGLAccount, pageKey);
    EXPECT_TRUE(WaitFor([&] { return pages->currentIndex() == 1; }));
    QLabel* memo = card->findChild<QLabel*>(QStringLiteral("lblMemo"));
    ASSERT_NE(memo, nullptr);
    const QKeySequence key = QKeySequence::mnemonic(memo->text());
    ASSERT_FALSE(key.isEmpty()) << memo->text().toStdString();
    QTest::keySequence(pages->currentWidget(), key);
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == card->edtMemo; }));
    card->close();
}

// The card's two pages as the bookkeeper reads them (in Indonesian): the account on "Umum", the
// notes and the next payment number on "Lain-lain", each caption as the card names it; the suspension box
// explains itself; the card opens on its first page with the type box focused while the type
// may be chosen, else the number.
TEST_F(GLAccountTest, TheCardShowsItsTwoPagesWithTheirCaptions)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1100"), QStringLiteral("Kas"), 7);
    ExecOnFile(Company.Path(), QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('CASH', '1100') "
                                              "matching (NAME)"));
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    TfrmGLAccount* card = OpenCard(QStringLiteral("1100"));
    ASSERT_NE(card, nullptr);
    QTabWidget* pages = card->pgcAccount;
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("&Umum"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("La&in-lain"));
    EXPECT_EQ(pages->currentIndex(), 0);
    const struct {
        const char* Caption;
        QString Text;
        int Page;
    } captions[] = {
        {"lblAccType", QStringLiteral("&Tipe Akun:"), 0},   {"lblGLAccount", QStringLiteral("&No. Akun:"), 0},
        {"lblAccName", QStringLiteral("N&ama Akun:"), 0},      {"lblCurrency", QStringLiteral("&Mata Uang:"), 0},
        {"lblOpeningBalance", QStringLiteral("Sa&ldo Awal:"), 0}, {"lblAsOf", QStringLiteral("&per"), 0},
        {"lblMemo", QStringLiteral("&Catatan"), 1},            {"lblNextInvoice", QStringLiteral("No. Fa&ktur Berikutnya:"), 1},
    };
    for (const auto& c : captions) {
        SCOPED_TRACE(c.Caption);
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(c.Caption));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.Text);
        EXPECT_TRUE(pages->widget(c.Page)->isAncestorOf(label));
    }
    EXPECT_EQ(card->chkSubAccount->text(), QStringLiteral("Subakun &dari"));
    EXPECT_EQ(card->btnNext->text(), QStringLiteral("Selan&jutnya"));
    EXPECT_TRUE(pages->widget(1)->isAncestorOf(card->edtMemo));
    EXPECT_TRUE(pages->widget(1)->isAncestorOf(card->edtNextInvoice));
    EXPECT_EQ(card->chkSuspended->toolTip(), QStringLiteral("Check here to prevent further transactions from being entered"));
    // a default account's type is fixed: the number has the focus
    EXPECT_FALSE(card->cbAccType->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), card->edtGLAccount);
    testsupport::ShotOfWindow(card, "frmGLAccount-general");
    pages->setCurrentIndex(1);
    testsupport::ShotOfWindow(card, "frmGLAccount-other");
    card->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card = OpenCard(QStringLiteral("6100"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->cbAccType->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == card->cbAccType; }));
    card->close();
}

namespace {

// A cash/bank account that has postings keeps its currency: the card offers the currency box
// disabled; one without postings, and a new account, may choose it.
TEST_F(GLAccountTest, TheCurrencyOfAnAccountWithPostingsIsNotOfferedForChange)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("1100"), QStringLiteral("Kas"), 7, {}, 0, 1000);
    p.Create(QStringLiteral("1200"), QStringLiteral("Bank"), 7);
    ASSERT_GT(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1100'")), 0);
    const struct {
        const char* Account;
        bool Offered;
    } cases[] = {{"1100", false}, {"1200", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Account);
        TfrmGLAccount* card = OpenCard(QString::fromLatin1(c.Account));
        ASSERT_NE(card, nullptr);
        if (!*c.Account) {
            // a new cash/bank account chosen by typing its type
            card->cbAccType->setFocus();
            card->cbAccType->setCurrentIndex(card->cbAccType->findData(7));
        }
        EXPECT_TRUE(card->cbCurrency->isVisible());
        EXPECT_EQ(card->cbCurrency->isEnabled(), c.Offered);
        card->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// An account that other records name: reconciliation rows go with it and an unposted
// delivery order lets go of it; an item, a tax or a labour cost that names it keeps it, and the
// delete is refused naming where, with nothing deleted.
TEST_F(GLAccountTest, DeletingAnAccountOtherRecordsName)
{
    const struct {
        const char* What;
        QString Setup;
        QString Refusal; // empty: deleted
        QString Left;    // what is left of the other record afterwards
        QString LeftIs;
    } cases[] = {
        {"reconciliation rows", QStringLiteral("insert into RECONCILIATION (RECONCILEID, GLACCOUNT) values (901, '%1')"), {},
         QStringLiteral("select count(*) || '' from RECONCILIATION where RECONCILEID = 901"), QStringLiteral("0")},
        {"an item's sales account",
         QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT) values ('X1', 'Semen', 0, '%1')"),
         QStringLiteral("Cannot delete Account No.%1.\rThis account  is used in table \"ITEM\"."),
         QStringLiteral("select SALESGLACCNT from ITEM where ITEMNO = 'X1'"), QStringLiteral("%1")},
        {"a tax", QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT) values (901, 'Q', 'PPN Q', '%1')"),
         QStringLiteral("Cannot delete Account No.%1.\rThis account  is used in table \"TAX\"."),
         QStringLiteral("select TAXGLACCOUNT from TAX where TAXID = 901"), QStringLiteral("%1")},
        {"a labour cost",
         QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, EXPENSEACCOUNT) values (901, 'TK-01', '%1')"),
         QStringLiteral("Cannot delete Account No.%1.\rThis account  is used in Labour Cost (TK-01)."),
         QStringLiteral("select EXPENSEACCOUNT from PROJECTCOST where ID = 901"), QStringLiteral("%1")},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString account = QStringLiteral("69%1").arg(++n);
        {
            GLModuleDriver p(Db.get());
            p.Create(account, QStringLiteral("Beban Lain"), 19);
        }
        ExecOnFile(Company.Path(), c.Setup.arg(account));
        GLModuleDriver p(Db.get());
        p.Open(account);
        const QString refusal = GLRefusal([&] { p.m.DeleteAccount(); });
        EXPECT_EQ(refusal, c.Refusal.isEmpty() ? QStringLiteral("(accepted)") : c.Refusal.arg(account));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '%1'").arg(account)),
                  c.Refusal.isEmpty() ? 0 : 1);
        EXPECT_EQ(Text(c.Left), c.LeftIs.arg(account));
    }
}

} // namespace

namespace {

// "Sub Account of" on a new card whose number was cleared stays off and offers no parent; with a
// number typed it offers the parents.
TEST_F(GLAccountTest, TheSubAccountBoxNeedsANumberFirst)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6000"), QStringLiteral("Beban"), 19);
    TfrmGLAccount* card = OpenCard(QString());
    ASSERT_NE(card, nullptr);
    card->cbAccType->setFocus();
    card->cbAccType->setCurrentIndex(card->cbAccType->findData(19));
    card->edtGLAccount->setFocus();
    QTest::keyClick(card->edtGLAccount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(card->edtGLAccount, Qt::Key_Delete);
    QTest::keyClick(card->edtGLAccount, Qt::Key_Tab);
    QTest::mouseClick(card->chkSubAccount, Qt::LeftButton, {}, QPoint(8, card->chkSubAccount->height() / 2));
    EXPECT_FALSE(card->chkSubAccount->isChecked());
    EXPECT_FALSE(card->cbParent->isVisible());
    EXPECT_EQ(card->Module()->tblGLAccnt().FieldByName(QStringLiteral("SUBACCOUNT"))->AsInteger(), 0);
    card->edtGLAccount->setFocus();
    QTest::keyClicks(card->edtGLAccount, QStringLiteral("6010"));
    QTest::keyClick(card->edtGLAccount, Qt::Key_Tab);
    QTest::mouseClick(card->chkSubAccount, Qt::LeftButton, {}, QPoint(8, card->chkSubAccount->height() / 2));
    EXPECT_TRUE(card->chkSubAccount->isChecked());
    EXPECT_TRUE(card->cbParent->isVisible());
    EXPECT_GE(card->cbParent->findData(QStringLiteral("6000")), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    card->Module()->CancelAccount();
    card->close();
}

} // namespace

namespace {

// The records that name an account follow its number: renumbered on the card, and moved under a
// new header when the account becomes a parent (an account an item names counts as in use even
// without postings). None is left naming a number that is gone or a header.
TEST_F(GLAccountTest, RecordsNamingAnAccountFollowItsNumber)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("4000"), QStringLiteral("Penjualan"), 17);
    ExecOnFile(Company.Path(), QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT, SALESRETGLACCNT) "
                                              "values ('X2', 'Semen', 0, '4000', '4000')"));
    ExecOnFile(Company.Path(), QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT) values (902, 'R', 'PPN R', '4000')"));
    ExecOnFile(Company.Path(), QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('X_SALES', '4000')"));
    const auto where = [this] {
        return Text(QStringLiteral("select (select SALESGLACCNT || '/' || SALESRETGLACCNT from ITEM where ITEMNO = 'X2') || '|' || "
                                   "(select TAXGLACCOUNT from TAX where TAXID = 902) || '|' || "
                                   "(select GLACCOUNT from DEFACCNT where NAME = 'X_SALES') from RDB$DATABASE"));
    };
    p.Open(QStringLiteral("4000"));
    p.m.EditAccount();
    p.m.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("4100"));
    ASSERT_EQ(GLRefusal([&] { p.m.SaveAccount(); }), QStringLiteral("(accepted)"));
    EXPECT_EQ(where(), QStringLiteral("4100/4100|4100|4100"));
    // a sub-account under it: the account the item names moves to a derived number under the
    // new header, and the item, the tax and the default account with it
    EXPECT_EQ(GLRefusal([&] { p.Create(QStringLiteral("4110"), QStringLiteral("Penjualan Jasa"), 17, QStringLiteral("4100")); }),
              QStringLiteral("(accepted)"));
    EXPECT_EQ(where(), QStringLiteral("4100.1/4100.1|4100.1|4100.1"));
    EXPECT_EQ(Text(QStringLiteral("select list(GLACCOUNT || ':' || coalesce(PARENTACCOUNT, '-'), ' ') from (select * from GLACCNT "
                                  "where GLACCOUNT starting with '41' order by GLACCOUNT)")),
              QStringLiteral("4100:- 4100.1:4100 4110:4100"));
}

// The notes on the card's second page are a box of several lines: Enter starts a new line
// there (it moves on everywhere else), and no more than the 240 characters the account keeps
// can be typed.
TEST_F(GLAccountTest, TheNotesTakeSeveralLinesUpToTheirLength)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    TfrmGLAccount* card = OpenCard(QStringLiteral("6100"));
    ASSERT_NE(card, nullptr);
    QPointer<TfrmGLAccount> guard(card);
    auto* notes = card->findChild<QWidget*>(QStringLiteral("edtMemo"));
    ASSERT_NE(notes, nullptr);
    card->pgcAccount->setCurrentIndex(1);
    notes->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(notes, QStringLiteral("baris satu"));
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), notes) << "Enter starts a new line of the notes";
    QTest::keyClicks(notes, QStringLiteral("baris dua"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QString(250, QLatin1Char('x')));
    EXPECT_EQ(ShownText(notes).size(), 240);
    QTest::keyClick(notes, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
        << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select MEMO from GLACCNT where GLACCOUNT = '6100'")),
              QStringLiteral("baris satu\nbaris dua\n") + QString(240 - 21, QLatin1Char('x')));
}

// The opening balance on the card of a stored account: a key typed into the amount puts the
// account into edit at once and the amount is taken as it is typed; tabbing out of the amount
// puts the account into edit (closing then asks whether to save) and dates a balance typed
// without a date at the company's start; once another workstation has deleted the account, the
// amount takes no key and says why.
TEST_F(GLAccountTest, TheOpeningBalanceOnTheCardOfAStoredAccount)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    p.Create(QStringLiteral("6200"), QStringLiteral("Beban Listrik"), 19);
    ScriptedDialogs dialogs;
    const QString saveQuestion = QStringLiteral("Data has not been saved yet, do you wish to save your data?");
    {
        SCOPED_TRACE("tabbing through");
        TfrmGLAccount* card = OpenCard(QStringLiteral("6200"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->edtOpeningBalance->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_Tab);
        EXPECT_TRUE(card->Module()->Editing());
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000));
        EXPECT_TRUE(dialogs.Messages().contains(saveQuestion)) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
        dialogs.Restart();
    }
    {
        SCOPED_TRACE("typing an amount");
        TfrmGLAccount* card = OpenCard(QStringLiteral("6200"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->edtOpeningBalance->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_7);
        EXPECT_TRUE(card->Module()->Editing()) << "the key puts the account into edit";
        EXPECT_EQ(card->Module()->OpeningBalance, Currency(7));
        card->edtAsOf->setText(QString());
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_Tab);
        EXPECT_EQ(card->edtAsOf->text(), GLCardDateText(TDateTime::FromQDate(QDate(2026, 1, 1))));
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000));
        EXPECT_TRUE(dialogs.Messages().contains(saveQuestion));
        dialogs.Restart();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNTOBLIST where GLACCOUNT = '6200'")), 0);
    {
        SCOPED_TRACE("the account gone");
        TfrmGLAccount* card = OpenCard(QStringLiteral("6100"));
        ASSERT_NE(card, nullptr);
        const QString shown = card->edtOpeningBalance->text();
        ExecOnFile(Company.Path(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '6100'"));
        QTest::qWait(500);
        QApplication::processEvents();
        Errors.clear();
        card->edtOpeningBalance->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_End);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_5);
        QTest::keyClick(card->edtOpeningBalance, Qt::Key_Delete);
        EXPECT_EQ(Errors, QStringList(2, QStringLiteral("Cannot Edit Balance 'Cause This Account Used Another Transaction")));
        EXPECT_EQ(card->edtOpeningBalance->text(), shown);
        EXPECT_FALSE(card->Module()->Editing());
    }
}

} // namespace

namespace {

// Suspending an account that a tax names: the card asks with OK and Cancel; Cancel keeps the
// account active, OK suspends it and the tax lets go of it.
TEST_F(GLAccountTest, SuspendingATaxAccountIsConfirmedWithOKOrCancel)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("2100"), QStringLiteral("PPN Keluaran"), 14);
    ExecOnFile(Company.Path(), QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT) values (903, 'S', 'PPN S', '2100')"));
    ScriptedDialogs dialogs;
    testsupport::RecordShownErrors(Errors, true); // a declined question ends silently
    for (const TModalResult answer : {mrCancel, mrOk}) {
        SCOPED_TRACE(answer == mrOk ? "OK" : "Cancel");
        TfrmGLAccount* card = OpenCard(QStringLiteral("2100"));
        ASSERT_NE(card, nullptr);
        QPointer<TfrmGLAccount> guard(card);
        card->chkSuspended->setFocus();
        QTest::keyClick(card->chkSuspended, Qt::Key_Space);
        dialogs.Restart();
        dialogs.Answer(answer);
        QTest::keyClick(card->chkSuspended, Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Account No. 2100 used in Tax\rDo you want to continue ?"));
        EXPECT_EQ(dialogs.Questions()[0].buttons, mbOKCancel);
        if (answer == mrOk) {
            EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
                << Errors.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_FALSE(guard.isNull());
            card->Module()->CancelAccount();
            delete card;
        }
        EXPECT_EQ(Text(QStringLiteral("select SUSPENDED || '/' || coalesce((select TAXGLACCOUNT from TAX where TAXID = 903), '-') "
                                      "from GLACCNT where GLACCOUNT = '2100'")),
                  answer == mrOk ? QStringLiteral("1/-") : QStringLiteral("0/2100"));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A parent account's card marks it in bold, underlined, and offers no opening balance.
TEST_F(GLAccountTest, AParentAccountsCardMarksItAndHasNoOpeningBalance)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6000"), QStringLiteral("Beban"), 19);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19, QStringLiteral("6000"));
    for (const QString& account : {QStringLiteral("6000"), QStringLiteral("6100")}) {
        SCOPED_TRACE(account.toStdString());
        TfrmGLAccount* card = OpenCard(account);
        ASSERT_NE(card, nullptr);
        const bool parent = account == QStringLiteral("6000");
        EXPECT_EQ(card->lblParentAccount->isVisible(), parent);
        EXPECT_TRUE(card->lblParentAccount->font().bold() && card->lblParentAccount->font().underline());
        for (QWidget* w : std::initializer_list<QWidget*>{card->lblOpeningBalance, card->edtOpeningBalance, card->lblAsOf,
                                                          card->edtAsOf})
            EXPECT_EQ(w->isVisible(), !parent) << w->objectName().toStdString();
        card->close();
    }
}

// The card in mode 2 never shows the sub-account box nor the opening balance, whatever type the
// account takes; a new account saved there has no opening-balance voucher.
TEST_F(GLAccountTest, ACardInModeTwoHasNoSubAccountAndNoOpeningBalance)
{
    GLModuleDriver p(Db.get());
    p.Create(QStringLiteral("6000"), QStringLiteral("Beban"), 19);
    p.Create(QStringLiteral("6100"), QStringLiteral("Beban Sewa"), 19);
    const auto hidden = [](TfrmGLAccount* card) {
        QStringList shown;
        for (QWidget* w : std::initializer_list<QWidget*>{card->chkSubAccount, card->cbParent, card->lblOpeningBalance,
                                                          card->edtOpeningBalance, card->lblAsOf, card->edtAsOf})
            if (w->isVisible())
                shown << w->objectName();
        return shown.join(QLatin1Char(' '));
    };
    for (const int mode : {0, 2}) {
        for (const QString& account : {QString(), QStringLiteral("6100")}) {
            SCOPED_TRACE(QStringLiteral("mode %1, account '%2'").arg(mode).arg(account).toStdString());
            auto* card = CreateForm<TfrmGLAccount>(nullptr, Db.get(), account, 1, 0, 0, nullptr, 0, 0, mode);
            ASSERT_NE(card, nullptr);
            QPointer<TfrmGLAccount> guard(card);
            card->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
            if (account.isEmpty()) {
                Pick(card->cbAccType, QStringLiteral("Expense"));
                Type(card->edtGLAccount, QStringLiteral("6300"));
                Type(card->edtAccName, QStringLiteral("Beban Air"));
            }
            if (mode == 2)
                EXPECT_EQ(hidden(card), QString());
            else
                EXPECT_TRUE(card->chkSubAccount->isVisible() && card->edtOpeningBalance->isVisible());
            if (account.isEmpty() && mode == 2) {
                QTest::keyClick(card->edtAccName, Qt::Key_S, Qt::ControlModifier);
                EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 3000))
                    << Errors.join(QLatin1Char('|')).toStdString();
            } else {
                card->Module()->CancelAccount();
                delete card;
            }
        }
    }
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTNAME || '/' || ACCOUNTTYPE || '/' || SUBACCOUNT from GLACCNT where GLACCOUNT = "
                                  "'6300'")),
              QStringLiteral("Beban Air/19/0"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNTOBLIST")), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The chart's module of one workstation, in card mode, every warning accepted.
std::unique_ptr<TdmGLAccount> ChartModule(TIBDatabase* db)
{
    auto m = std::make_unique<TdmGLAccount>(nullptr, 0, 1, QString(), nullptr, db);
    m->ApplyRules = true;
    m->OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m->AttachDatabase(true);
    return m;
}

void TypeNewAccount(TdmGLAccount& m, const QString& no, int type, int currency, const QString& parent = {})
{
    m.NewAccount();
    TDataSet& ds = m.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(no);
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Akun ") + no);
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    if (currency > 0)
        ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currency);
    if (!parent.isEmpty()) {
        ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(parent);
    }
}

QString RefusalOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(accepted)");
}

} // namespace

// The database itself holds an account to a currency and a parent that exist, whatever another
// user does meanwhile: a currency being deleted, a parent deleted after the card checked it, and
// a parent whose first sub-account another user is saving, each refused with what happened.
TEST_F(GLAccountTest, AnAccountsCurrencyAndParentAreHeldAgainstAnotherUsersDeletes)
{
    auto m = ChartModule(Db.get());
    TypeNewAccount(*m, QStringLiteral("6000"), 19, 0);
    m->SaveAccount();
    TypeNewAccount(*m, QStringLiteral("6500"), 19, 0);
    m->SaveAccount();

    // The currency XYZ, which another user is deleting.
    {
        SecondUser other(Company.Path(), QStringLiteral("delete from CURRENCY where CURRENCYID = 3"));
        TypeNewAccount(*m, QStringLiteral("1150"), 7, 3);
        EXPECT_EQ(RefusalOf([&] { m->SaveAccount(); }), QStringLiteral("Currency XYZ is being edited by another user"));
        EXPECT_EQ(m->tblGLAccnt().State(), TDataSetState::dsInsert);
        m->tblGLAccnt().Cancel();
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1150'")), 0);

    // The parent, deleted by another user after it was chosen: not yet committed, its row is
    // held; committed, the card's check finds it gone. Either way nothing is stored.
    TypeNewAccount(*m, QStringLiteral("6510"), 19, 0, QStringLiteral("6500"));
    {
        SecondUser other(Company.Path(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '6500'"));
        EXPECT_EQ(RefusalOf([&] { m->SaveAccount(); }),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_EQ(m->tblGLAccnt().State(), TDataSetState::dsInsert);
        other.Commit();
    }
    EXPECT_EQ(RefusalOf([&] { m->SaveAccount(); }), QStringLiteral("6500 is invalid for parent account !"));
    m->tblGLAccnt().Cancel();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6510'")), 0);
    // Whatever writes accounts, the database refuses a parent or a currency that is not there.
    for (const auto& [row, key] : {std::pair{"('6520', 'Sub', 19, 1, '6500', null)", "FKPARENTACCOUNT1"},
                                   std::pair{"('1160', 'Bank', 7, 0, null, 9)", "FKCURRENCYID1"}}) {
        SCOPED_TRACE(key);
        const QString refused = RefusalOf([&, row = row] {
            Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT, CURRENCYID) "
                                "values %1").arg(QLatin1String(row)));
        });
        EXPECT_TRUE(refused.contains(QLatin1String(key))) << refused.toStdString();
        if (Tr->InTransaction())
            Tr->Rollback();
    }

    // The parent whose first sub-account another user has saved and not yet committed: it is
    // not deleted; once that is committed it has a child.
    {
        SecondUser other(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, "
                                                        "PARENTACCOUNT, SUSPENDED) values ('6010', 'Sewa', 19, 1, '6000', 0)"));
        m->SetCurrentAccount(QStringLiteral("6000"));
        m->RefreshAccounts();
        m->AskDeleteConfirmation = false;
        EXPECT_TRUE(RefusalOf([&] { m->DeleteAccount(); })
                        .startsWith(QStringLiteral("Cannot delete Account No.6000.\rThis account  is used in table \"GLACCNT\"")));
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6000'")), 1);
        other.Commit();
    }
    m->SetCurrentAccount(QStringLiteral("6000"));
    m->RefreshAccounts();
    EXPECT_EQ(RefusalOf([&] { m->DeleteAccount(); }), QStringLiteral("Delete child first!"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where PARENTACCOUNT = '6000'")), 1);
}
