// The ledger lists as a bookkeeper uses them in a new (Indonesian) installation: the account
// balance list against a plain sum of the ledger per account, year and period, its filters, its
// earning line and its print; the bank book's opening line, running balance, reconciliation
// dates, sort orders and document jumps against an ordered plain sum; the chart of accounts'
// filters and commands; the account history's filters against plain selects and its jump to
// each line's document; rights refused; another user's postings marking the windows stale.

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/BankBookForm.h"
#include "ledger/GLAccountDM.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/GLBalancesForm.h"
#include "ledger/GLHistoryDM.h"
#include "ledger/GLHistoryForm.h"
#include "ledger/LedgerForms.h"
#include "posting/UpdateThread.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Currency.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

using namespace testsupport;

namespace ledgerlists {

const int Y = QDate::currentDate().year();

QString Day(int year, int month, int day)
{
    return QDate(year, month, day).toString(Qt::ISODate);
}

class LedgerListsTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "FINANCIALREPORTR = 1, BANKBOOK = 1, COAC = 1, COAE = 1, COAD = 1, COAR = 1, BUDGETC = 1, BUDGETE = 1, "
               "BUDGETD = 1, JVC = 1, JVE = 1, ODC = 1, ODE = 1, SALESC = 1, SALESE = 1";
    }
    void RegisterForms() override { RegisterLedgerForms(); }

    TIBSQL& Q()
    {
        if (!FQ) {
            FQ = std::make_unique<TIBSQL>();
            FQ->SetDatabase(Db.get());
            FQ->SetTransaction(Tr.get());
        }
        return *FQ;
    }

    // One journal line: (history, line) on the account with its base and prime amounts.
    struct Line {
        int Hist, Seq;
        const char* Account;
        QString Date;
        const char* Base;
        const char* Prime;
        const char* Source;
        const char* Type;
        QVariant Invoice, Person, Dept, Project;
    };

    void SeedCompany() override
    {
        ledgertest::LedgerTest::SeedCompany(Q());
        Tr->Commit();
        Tr->StartTransaction();
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'K-01', 2, "
                                  "'Cabang Konsolidasi', 1)"));
        ExecCommit(QStringLiteral("insert into RECONCILIATION (RECONCILEID, GLACCOUNT, LASTPOSTEDDATE) values (1, '1101', '%1')")
                       .arg(Day(Y, 1, 31)));
        const QVariant none;
        const Line lines[] = {
            {1, 0, "1101", Day(Y - 1, 11, 15), "1000000", "1000000", "GL", "JV", 1, none, none, none},
            {1, 1, "3101", Day(Y - 1, 11, 15), "-1000000", "-1000000", "GL", "JV", 1, none, none, none},
            {7, 0, "1101", Day(Y, 1, 5), "5000", "5000", "GL", "JV", 7, none, none, none},
            {7, 1, "6201", Day(Y, 1, 5), "-5000", "-5000", "GL", "JV", 7, none, none, none},
            {2, 0, "6201", Day(Y, 1, 10), "250000.5", "250000.5", "GL", "JV", 2, none, 5, none},
            {2, 1, "1101", Day(Y, 1, 10), "-250000.5", "-250000.5", "GL", "JV", 2, none, none, none},
            {3, 0, "1101", Day(Y, 1, 10), "75000", "75000", "GL", "DPT", 3, none, none, none},
            {3, 1, "4101", Day(Y, 1, 10), "-75000", "-75000", "GL", "DPT", 3, none, 5, 6},
            {4, 0, "1101", Day(Y, 2, 3), "10000", "10000", "GL", "JV", none, none, none, none},
            {4, 1, "3101", Day(Y, 2, 3), "-10000", "-10000", "GL", "JV", none, none, none, none},
            {5, 0, "1102", Day(Y, 3, 5), "150000", "10", "GL", "JV", 5, none, none, none},
            {5, 1, "3101", Day(Y, 3, 5), "-150000", "-150000", "GL", "JV", 5, none, none, none},
            {6, 0, "1201", Day(Y, 2, 20), "500000", "500000", "AR", "INV", 77, 10, none, 6},
            {6, 1, "4101", Day(Y, 2, 20), "-500000", "-500000", "AR", "INV", 77, 10, none, none},
            {8, 0, "1201", Day(Y, 2, 21), "1000", "1000", "AR", "INV", 88, 30, none, none},
            {8, 1, "4101", Day(Y, 2, 21), "-1000", "-1000", "AR", "INV", 88, 30, none, none},
        };
        for (const Line& l : lines)
            Post(l);
        // The vouchers behind the GL lines: their numbers, the deposit reconciled.
        for (int id : {1, 2, 3, 4, 5, 7})
            ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, GLHISTID, RECONCILEID) values "
                                      "(%1, 'JV-%1', 'GL', '%2', %1, %3)")
                           .arg(id)
                           .arg(id == 3 ? QStringLiteral("DPT") : QStringLiteral("JV"))
                           .arg(id == 3 ? QStringLiteral("1") : QStringLiteral("null")));
        ExecCommit(QStringLiteral("set generator GLHIST_GEN to 100"));
    }

    void Post(const Line& l)
    {
        ExecSQLValues(Q(),
                      QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                     "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, INVOICEID, PERSONID, DEPTID, PROJECTID) values "
                                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {l.Hist, l.Seq, QString::fromLatin1(l.Account), QDate::fromString(l.Date, Qt::ISODate).year(),
                       QDate::fromString(l.Date, Qt::ISODate).month(), QString::fromLatin1(l.Source), QString::fromLatin1(l.Type),
                       QDate::fromString(l.Date, Qt::ISODate), QVariant::fromValue(Currency::FromString(QLatin1String(l.Base))),
                       QVariant::fromValue(Currency::FromString(QLatin1String(l.Prime))), QStringLiteral("Jurnal %1").arg(l.Hist), l.Invoice, l.Person,
                       l.Dept, l.Project});
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The balance table as the program's rebuild makes it from the ledger.
    void Rebuild()
    {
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

    Currency SqlSum(const QString& sql, const QVariantList& values = {})
    {
        if (Tr->InTransaction())
            Tr->Commit();
        Tr->StartTransaction();
        return SelectCurrency(Q(), sql, values);
    }

    template <class T>
    T* Open(const char* page, const char* name, const QString& key = QString())
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(key);
        registry->Params().Int1 = -1;
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QLatin1String(page)); })) << Errors.join(u'|').toStdString();
        return ShownTopLevel<T>(name);
    }

    void SetRights(const char* sets)
    {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(sets)));
        GetUserPrivilage()->Reload();
    }

    // The window as a bookkeeper sees it on a small and on a large screen, filling it as the
    // program's windows fill the main window.
    static void Shots(QWidget* window, const char* name)
    {
        const QSize own = window->size();
        for (const char* screen : {"1024x768", "1600x1000"}) {
            const QStringList wh = QString::fromLatin1(screen).split(u'x');
            window->resize(wh[0].toInt(), wh[1].toInt() - 60);
            QCoreApplication::processEvents();
            qputenv("KESTROVA_SCREEN", screen);
            ShotOfWindow(window, name);
        }
        qunsetenv("KESTROVA_SCREEN");
        window->resize(own);
    }

    std::unique_ptr<TIBSQL> FQ;
};

// ------------------------------------------------------------------ account balances

// Every balance row of every year, opening and periods, base and prime, is the plain sum of the
// ledger rows of its account, year and period; the year filter and the type filter give exactly
// the rows of a plain select; the earning line says the year's profit.
TEST_F(LedgerListsTest, TheAccountBalancesAreThePlainSumsOfTheLedger)
{
    Rebuild();
    auto* list = Open<TfrmGLBalances>("TShowPage_GLBalance", "frmGLBalances");
    ASSERT_NE(list, nullptr);
    // As opened: this year, every type, base amounts: filtered.
    EXPECT_EQ(list->Caption(), QStringLiteral("Saldo Akun [Tersaring]"));
    EXPECT_EQ(list->FilterYear(), Y);
    Shots(list, "frmGLBalances");
    list->chkAllYears->click();
    list->rbAll->click();
    EXPECT_EQ(list->FilterYear(), -1);
    EXPECT_EQ(list->Caption(), QStringLiteral("Saldo Akun"));
    TIBDataSet& ds = list->tblGLBalance();
    int yearRows = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString account = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        if (ds.FieldByName(QStringLiteral("GLYEAR"))->IsNull())
            continue;
        ++yearRows;
        const int year = ds.FieldByName(QStringLiteral("GLYEAR"))->AsInteger();
        for (const char* kind : {"BASE", "PRIME"}) {
            for (int p = 1; p <= 12; ++p)
                EXPECT_EQ(ds.FieldByName(QStringLiteral("%1AMOUNT%2").arg(QLatin1String(kind)).arg(p))->AsCurrency(),
                          SqlSum(QStringLiteral("select coalesce(sum(%1AMOUNT), 0) from GLHIST where GLACCOUNT = ? and GLYEAR = ? "
                                                "and GLPERIOD = ?").arg(QLatin1String(kind)),
                                 {account, year, p}))
                    << account.toStdString() << " " << year << " " << kind << p;
            EXPECT_EQ(ds.FieldByName(QStringLiteral("%1AMOUNTOPBAL").arg(QLatin1String(kind)))->AsCurrency(),
                      SqlSum(QStringLiteral("select coalesce(sum(h.%1AMOUNT), 0) from GLHIST h join GLACCNT a on a.GLACCOUNT = "
                                            "h.GLACCOUNT where h.GLACCOUNT = ? and h.GLYEAR < ? and a.ACCOUNTTYPE not between 17 "
                                            "and 21").arg(QLatin1String(kind)),
                             {account, year}))
                << account.toStdString() << " " << year << " opening " << kind;
        }
    }
    EXPECT_EQ(Currency::FromRaw(yearRows * Currency::Scale),
              SqlSum(QStringLiteral("select count(*) from (select distinct GLACCOUNT, GLYEAR from GLHIST)")));
    // One year, one type: exactly the accounts of a plain select.
    struct Case {
        int TypeIndex;  // item of the type list
        int Year;
    };
    for (const Case& c : {Case{14, Y}, Case{1, Y - 1}, Case{12, Y}}) {
        list->cbType->setCurrentIndex(c.TypeIndex);
        list->udYear->setValue(c.Year);
        const int code = TdmGLAccount::AccountTypeOrder().value(c.TypeIndex - 1);
        QStringList shown;
        for (ds.First(); !ds.Eof(); ds.Next())
            shown << ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        shown.sort();
        EXPECT_EQ(shown, Rows(QStringLiteral("select a.GLACCOUNT from GLACCNT a join GLACTUAL b on b.GLACCOUNT = a.GLACCOUNT and "
                                             "b.ACTUALBUDGET = 'A' where a.ACCOUNTTYPE = %1 and b.GLYEAR = %2 order by 1")
                                  .arg(code)
                                  .arg(c.Year)))
            << c.TypeIndex << " " << c.Year;
        EXPECT_TRUE(list->lblEarning->text().contains(QString::number(c.Year))) << list->lblEarning->text().toStdString();
        EXPECT_EQ(list->Earning(), -SqlSum(QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h join GLACCNT a on "
                                                          "a.GLACCOUNT = h.GLACCOUNT where a.ACCOUNTTYPE between 17 and 21 and "
                                                          "h.TRANSDATE between ? and ?"),
                                           {QDate(c.Year, 1, 1), QDate(c.Year, 12, 31)}));
    }
    // The base view shows no prime column, the prime view no base one.
    list->rbPrime->click();
    for (int i = 0; i < list->DBGridAmounts->Columns().Count(); ++i) {
        TColumn* column = list->DBGridAmounts->Columns().Items(i);
        EXPECT_EQ(column->Visible(), column->FieldName().startsWith(QLatin1String("PRIME"))) << column->FieldName().toStdString();
    }
    // Reset: every type, this year, base.
    list->btnReset->click();
    EXPECT_EQ(list->cbType->currentIndex(), 0);
    EXPECT_EQ(list->FilterYear(), Y);
    EXPECT_TRUE(list->rbBase->isChecked());
}

// Print: the balance list of this year previews, saves as PDF and exports to XLSX with the
// period figures a plain sum gives.
TEST_F(LedgerListsTest, TheBalanceListPrintsTheFiguresOfTheLedger)
{
    Rebuild();
    auto* list = Open<TfrmGLBalances>("TShowPage_GLBalance", "frmGLBalances");
    ASSERT_NE(list, nullptr);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("glbalance"), files));
    const Currency january = SqlSum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6201' and GLYEAR = ? and "
                                                   "GLPERIOD = 1"),
                                    {Y});
    EXPECT_TRUE(files.PdfText.contains(Money(january))) << Money(january).toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("6201")));
    // The cash account opens the year with what the years before left on it.
    const Currency opening = SqlSum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1101' and GLYEAR < ?"), {Y});
    EXPECT_TRUE(files.PdfText.contains(Money(opening))) << Money(opening).toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(january.ToString().remove(QLatin1Char(',')))));
    preview->close();
    delete preview;
}

// Another user's posting, once rebuilt into the balance table, marks the open list stale; the
// list reads nothing by itself until it is refreshed.
TEST_F(LedgerListsTest, AnotherUsersPostingMarksTheBalanceListStale)
{
    Rebuild();
    auto* list = Open<TfrmGLBalances>("TShowPage_GLBalance", "frmGLBalances");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        auto* events = list->findChild<TIBEvents*>(QStringLiteral("IBEvents1"));
        return events && !events->AwaitingFirstAnswer();
    }));
    const Currency before = list->Earning();
    ExecOnFile(Company.Path(), QStringLiteral("update GLACTUAL set BASEAMOUNT1 = BASEAMOUNT1 + 1 where GLACCOUNT = '6201' and "
                                              "ACTUALBUDGET = 'A'"));
    EXPECT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_EQ(list->Earning(), before);
    list->popRefresh->trigger();
    EXPECT_FALSE(list->Timer1->isActive());
}

// ------------------------------------------------------------------ bank book

// The book of the rupiah cash account: its opening line is the balance before the first day
// shown (also from the middle of a month), every running balance the ordered plain sum, the
// deposit reconciled carries its date; a sort keeps the opening line first.
TEST_F(LedgerListsTest, TheBankBookRunsThePlainOrderedSumOfTheAccount)
{
    auto* book = Open<TfrmBankBook>("TShowPage_BankBook", "frmBankBook", QStringLiteral("1101"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->SelectedAccount(), QStringLiteral("1101"));
    EXPECT_EQ(book->Caption(), QStringLiteral("Buku Bank"));
    for (const QDate start : {QDate(Y, 1, 1), QDate(Y, 1, 10)}) {
        book->edtStartDate->SetDate(TDateTime::FromQDate(start));
        book->edtEndDate->SetDate(TDateTime::FromQDate(QDate(Y, 12, 31)));
        book->LoadBook();
        const auto& lines = book->Lines();
        ASSERT_EQ(int(lines.size()),
                  1 + SqlSum(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '1101' and TRANSDATE between ? and ?"),
                             {start, QDate(Y, 12, 31)}).Raw() / Currency::Scale);
        EXPECT_TRUE(lines[0].Opening);
        EXPECT_EQ(lines[0].Balance,
                  SqlSum(QStringLiteral("select coalesce(sum(PRIMEAMOUNT), 0) from GLHIST where GLACCOUNT = '1101' and TRANSDATE < ?"),
                         {start}));
        const QString asOf = book->ListView1->topLevelItem(0)->text(3);
        EXPECT_TRUE(asOf.startsWith(QStringLiteral("Per "))) << asOf.toStdString();
        EXPECT_TRUE(asOf.contains(QString::number(start.addDays(-1).day()))) << asOf.toStdString();
        for (size_t i = 1; i < lines.size(); ++i) {
            const auto& l = lines[i];
            EXPECT_EQ(l.Balance, SqlSum(QStringLiteral("select coalesce(sum(PRIMEAMOUNT), 0) from GLHIST where GLACCOUNT = '1101' and "
                                                       "(TRANSDATE < ? or (TRANSDATE = ? and (GLHISTID < ? or (GLHISTID = ? and SEQ <= ?))))"),
                                        {l.TxDate.ToQDate(), l.TxDate.ToQDate(), l.GLHistID, l.GLHistID, l.Seq}))
                << l.GLHistID;
            const QString reconciled = book->ListView1->topLevelItem(int(i))->text(7);
            EXPECT_EQ(reconciled == QLatin1String("-"), l.GLHistID != 3) << l.GLHistID << " " << reconciled.toStdString();
            // A deposit under "Setoran", a withdrawal under "Penarikan".
            QTreeWidgetItem* item = book->ListView1->topLevelItem(int(i));
            EXPECT_EQ(item->text(4).isEmpty(), !(l.Amount > Currency())) << l.GLHistID;
            EXPECT_EQ(item->text(5).isEmpty(), l.Amount > Currency()) << l.GLHistID;
        }
    }
    Shots(book, "frmBankBook");
    // Balance twice (descending), then Description: the opening line stays first.
    for (int column : {6, 6, 3}) {
        book->ListView1ColumnClick(column);
        EXPECT_TRUE(book->Lines().front().Opening) << column;
    }
    std::vector<int> order;
    for (const auto& l : book->Lines())
        if (!l.Opening)
            order.push_back(l.GLHistID * 10 + l.Seq);
    book->ListView1ColumnClick(3);  // back to ascending
    book->ListView1ColumnClick(6);
    std::vector<int> dated;
    for (const auto& l : book->Lines())
        if (!l.Opening)
            dated.push_back(l.GLHistID * 10 + l.Seq);
    std::vector<int> expected;
    for (const QString& r : Rows(QStringLiteral("select GLHISTID * 10 + SEQ from GLHIST where GLACCOUNT = '1101' and TRANSDATE between "
                                                "'%1' and '%2' order by TRANSDATE, GLHISTID, SEQ").arg(Day(Y, 1, 10), Day(Y, 12, 31))))
        expected.push_back(r.toInt());
    EXPECT_EQ(dated, expected);
    EXPECT_EQ(book->SortedColumn(), 6);
    EXPECT_FALSE(book->SortDescending());
}

// A double click opens the voucher or deposit behind a line; the consolidated line opens nothing
// and says so; the opening line opens nothing.
TEST_F(LedgerListsTest, TheBankBookOpensTheDocumentOfALine)
{
    auto* book = Open<TfrmBankBook>("TShowPage_BankBook", "frmBankBook", QStringLiteral("1101"));
    ASSERT_NE(book, nullptr);
    QStringList opened;
    book->OpenPage = [&opened](const QString& page, const QString& key) { opened << page + QLatin1Char(':') + key; };
    book->edtStartDate->SetDate(TDateTime::FromQDate(QDate(Y - 1, 1, 1)));
    book->edtEndDate->SetDate(TDateTime::FromQDate(QDate(Y, 12, 31)));
    book->LoadBook();
    for (int i = 0; i < book->ListView1->topLevelItemCount(); ++i) {
        book->ListView1->setCurrentItem(book->ListView1->topLevelItem(i));
        Errors.clear();
        RunGuarded([&] { book->ListView1DblClick(); });
        const auto& l = book->Lines()[size_t(i)];
        if (l.GLHistID == 4)
            EXPECT_EQ(Errors.join(u'|'), QStringLiteral("Ini data konsolidasi, tidak ada sumber transaksi"));
        else
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TShowPage_JournalVoucher:1"), QStringLiteral("TShowPage_JournalVoucher:7"),
                                   QStringLiteral("TShowPage_JournalVoucher:2"), QStringLiteral("TShowPage_OtherDeposit:3")}));
}

// Another user's posting marks the caption once; reading the book again takes the mark away.
TEST_F(LedgerListsTest, AnotherUsersPostingMarksTheBankBookOnce)
{
    auto* book = Open<TfrmBankBook>("TShowPage_BankBook", "frmBankBook", QStringLiteral("1101"));
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(WaitFor([&] { return book->IBEvents && !book->IBEvents->AwaitingFirstAnswer(); }));
    const QString marker = ProjectResourceString::STR_LISTNEEDREFRESH.Text();
    for (int n = 0; n < 2; ++n) {
        ExecOnFile(Company.Path(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                                  "TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (%1, 0, '1101', %2, 1, 'GL', 'JV', "
                                                  "'%3', 1, 1)")
                                       .arg(50 + n)
                                       .arg(Y)
                                       .arg(Day(Y, 1, 1)));
        EXPECT_TRUE(WaitFor([&] { return book->Caption().contains(marker); }));
        QTest::qWait(200);
        EXPECT_EQ(book->Caption().count(marker), 1);
    }
    book->btnRefresh->click();
    EXPECT_EQ(book->Caption(), QStringLiteral("Buku Bank"));
    // Esc closes the book as it closes the lists.
    QPointer<TfrmBankBook> guard(book);
    book->ListView1->setFocus();
    QTest::keyClick(book->ListView1, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }));
}

// ------------------------------------------------------------------ chart of accounts

// Opened from its page the chart lists the active accounts alone and says it is filtered; the
// type and suspension filters give the accounts of a plain select; Bank Book is offered on cash
// and bank rows alone and History not on a parent; Balances brings the balance list to the row.
TEST_F(LedgerListsTest, TheChartOfAccountsFiltersAndOffersItsCommandsByRow)
{
    Rebuild();
    auto* chart = Open<TfrmGLAccounts>("TShowPage_ListChartOfAccount", "frmGLAccounts");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Caption(), QStringLiteral("Daftar Akun [Tersaring]"));
    const auto listed = [&] {
        QStringList accounts;
        TDataSet& ds = chart->Module()->tblList();
        for (ds.First(); !ds.Eof(); ds.Next())
            accounts << ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        accounts.sort();
        return accounts;
    };
    struct Case {
        int TypeIndex;
        QRadioButton* TfrmGLAccounts::*Suspended;
        const char* Where;
    };
    for (const Case& c : {Case{0, &TfrmGLAccounts::rbSuspendedNo, "coalesce(SUSPENDED, 0) = 0"},
                          Case{1, &TfrmGLAccounts::rbSuspendedYes, "ACCOUNTTYPE = 7 and SUSPENDED = 1"},
                          Case{1, &TfrmGLAccounts::rbSuspendedAll, "ACCOUNTTYPE = 7"},
                          Case{7, &TfrmGLAccounts::rbSuspendedAll, "ACCOUNTTYPE = 6"},
                          Case{6, &TfrmGLAccounts::rbSuspendedAll, "ACCOUNTTYPE = 12"}}) {
        (chart->*c.Suspended)->click();
        chart->cbType->setCurrentIndex(c.TypeIndex);
        EXPECT_EQ(listed(), Rows(QStringLiteral("select GLACCOUNT from GLACCNT where (ISROOT = 0 or ISROOT is null) and %1 order by 1")
                                     .arg(QLatin1String(c.Where))))
            << c.Where;
    }
    chart->btnReset->click();
    EXPECT_EQ(chart->Caption(), QStringLiteral("Daftar Akun [Tersaring]"));
    ASSERT_TRUE(chart->Locate(QStringLiteral("1101")));
    EXPECT_TRUE(chart->popBankBook->isEnabled());
    EXPECT_TRUE(chart->popHistory->isEnabled());
    ASSERT_TRUE(chart->Locate(QStringLiteral("1100")));
    EXPECT_TRUE(chart->popBankBook->isEnabled());
    EXPECT_FALSE(chart->popHistory->isEnabled()) << "a parent has no history of its own";
    ASSERT_TRUE(chart->Locate(QStringLiteral("6201")));
    EXPECT_FALSE(chart->popBankBook->isEnabled());
    // The bank book opens a window of its own on the row's account.
    ASSERT_TRUE(chart->Locate(QStringLiteral("1101")));
    chart->popBankBook->trigger();
    auto* book = ShownTopLevel<TfrmBankBook>("frmBankBook");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->SelectedAccount(), QStringLiteral("1101"));
    // Balances: the balance list opens on the account.
    ASSERT_TRUE(chart->Locate(QStringLiteral("6201")));
    chart->popBalances->trigger();
    auto* balances = ShownTopLevel<TfrmGLBalances>("frmGLBalances");
    ASSERT_NE(balances, nullptr);
    EXPECT_EQ(balances->tblGLBalance().FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("6201"));
    // The history of a bank account needs the bank book right.
    SetRights("BANKBOOK = 0");
    ASSERT_TRUE(chart->Locate(QStringLiteral("1101")));
    Errors.clear();
    chart->popHistory->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(ProjectResourceString::strMsg.Text().section(u'\r', 0, 0))) << Errors[0].toStdString();
}

// Each list opens from its page only with its right, in Indonesian.
TEST_F(LedgerListsTest, TheListsOpenOnlyWithTheirRights)
{
    struct Case {
        const char* Page;
        const char* Window;
        const char* Refused;
    };
    for (const Case& c : {Case{"TShowPage_GLBalance", "frmGLBalances", "FINANCIALREPORTR = 0"},
                          Case{"TShowPage_BankBook", "frmBankBook", "BANKBOOK = 0"}}) {
        SetRights("FINANCIALREPORTR = 1, BANKBOOK = 1");
        Errors.clear();
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QStringLiteral(" "));
        RunGuarded([&] { registry->ShowPage(QLatin1String(c.Page)); });
        EXPECT_NE(ShownTopLevel<QWidget>(c.Window), nullptr) << c.Page;
        DeleteOpenForms();
        SetRights(c.Refused);
        Errors.clear();
        RunGuarded([&] { registry->ShowPage(QLatin1String(c.Page)); });
        QCoreApplication::processEvents();
        EXPECT_FALSE(Errors.isEmpty()) << c.Page;
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->objectName() == QLatin1String(c.Window) && w->isVisible()) << c.Page;
    }
}

// ------------------------------------------------------------------ account history

// Each filter of the history gives exactly the rows of a plain select of the ledger; no kind of
// journal checked gives none, all checked again every row.
TEST_F(LedgerListsTest, EachHistoryFilterGivesTheRowsOfAPlainSelect)
{
    auto* history = Open<TfrmGLHistory>("TShowPage_GLHistory", "frmGLHistory");
    ASSERT_NE(history, nullptr);
    history->chkDateRange->setChecked(false);
    const auto shown = [&] {
        QStringList rows;
        for (const TGLHistoryRow& r : history->Module()->Rows())
            rows << QStringLiteral("%1/%2").arg(r.GLHistID).arg(r.Seq);
        rows.sort();
        return rows;
    };
    const auto plain = [&](const QString& where) {
        QStringList rows = Rows(QStringLiteral("select h.GLHISTID || '/' || h.SEQ from GLHIST h join GLACCNT a on a.GLACCOUNT = "
                                               "h.GLACCOUNT where %1").arg(where));
        rows.sort();
        return rows;
    };
    EXPECT_EQ(shown(), plain(QStringLiteral("1=1")));
    struct Case {
        QComboBox* TfrmGLHistory::*Combo;
        QVariant Value;
        const char* Where;
    };
    for (const Case& c : {Case{&TfrmGLHistory::cboPerson, 10, "h.PERSONID = 10 and a.ACCOUNTTYPE in (8, 13)"},
                          Case{&TfrmGLHistory::cboDept, ledgertest::Dept, "h.DEPTID = 5"},
                          Case{&TfrmGLHistory::cboProject, ledgertest::Project, "h.PROJECTID = 6"},
                          Case{&TfrmGLHistory::cboAccountType, 7, "a.ACCOUNTTYPE = 7"},
                          Case{&TfrmGLHistory::cboGLAccount, QStringLiteral("3101"), "h.GLACCOUNT = '3101'"}}) {
        QComboBox* combo = history->*c.Combo;
        const int index = combo->findData(c.Value);
        ASSERT_GT(index, 0) << c.Where;
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        EXPECT_EQ(shown(), plain(QLatin1String(c.Where))) << c.Where;
        combo->setCurrentIndex(0);
        Q_EMIT combo->activated(0);
        if (c.Combo == &TfrmGLHistory::cboGLAccount)
            EXPECT_EQ(history->edtAccount->text(), QStringLiteral("<Semua>"));
        EXPECT_EQ(shown(), plain(QStringLiteral("1=1"))) << c.Where;
    }
    history->btnCheckAll->click();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(history->btnCheckAll->text(), QStringLiteral("Centang Semua"));
    history->btnCheckAll->click();
    EXPECT_EQ(shown(), plain(QStringLiteral("1=1")));
    // One kind unchecked: its rows go.
    for (int i = 0; i < history->cbType->count(); ++i)
        if (history->cbType->item(i)->data(Qt::UserRole).toInt() == 12)  // GL DPT
            history->cbType->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(shown(), plain(QStringLiteral("not (h.SOURCE = 'GL' and h.TRANSTYPE = 'DPT')")));
    // A number typed that is no account: the clerk is told, the list stays as it was.
    const QStringList before = shown();
    history->edtAccount->setFocus();
    QTest::keyClick(history->edtAccount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(history->edtAccount, QStringLiteral("9999"));
    Errors.clear();
    QTest::keyClick(history->edtAccount, Qt::Key_Tab);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("9999"))) << Errors[0].toStdString();
    EXPECT_EQ(shown(), before);
    // A number that is one: its rows alone, its name chosen beside it.
    QTest::keyClick(history->edtAccount, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(history->edtAccount, QStringLiteral("1101"));
    QTest::keyClick(history->edtAccount, Qt::Key_Tab);
    EXPECT_EQ(shown(), plain(QStringLiteral("h.GLACCOUNT = '1101' and not (h.SOURCE = 'GL' and h.TRANSTYPE = 'DPT')")));
    EXPECT_EQ(history->cboGLAccount->currentData().toString(), QStringLiteral("1101"));
    Shots(history, "frmGLHistory");
}

// The jump from a history line: the voucher, the deposit and the sales invoice each open through
// their page with their key; a consolidated person's line and a line without a document say so.
TEST_F(LedgerListsTest, TheHistoryOpensTheDocumentOfEachLine)
{
    auto* history = Open<TfrmGLHistory>("TShowPage_GLHistory", "frmGLHistory");
    ASSERT_NE(history, nullptr);
    history->chkDateRange->setChecked(false);
    QStringList opened;
    history->OpenPage = [&opened](const QString& page, const QString& key) { opened << page + QLatin1Char(':') + key; };
    const auto& rows = history->Module()->Rows();
    QStringList refused;
    for (int i = 0; i < int(rows.size()); ++i) {
        if (rows[size_t(i)].Seq != 0)
            continue;
        history->gridHistory->setCurrentIndex(history->gridHistory->model()->index(i, 0));
        Errors.clear();
        RunGuarded([&] { history->mnuSourceClick(); });
        if (!Errors.isEmpty())
            refused << QString::number(rows[size_t(i)].GLHistID);
    }
    opened.sort();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TShowPage_JournalVoucher:1"), QStringLiteral("TShowPage_JournalVoucher:2"),
                                   QStringLiteral("TShowPage_JournalVoucher:5"), QStringLiteral("TShowPage_JournalVoucher:7"),
                                   QStringLiteral("TShowPage_OtherDeposit:3"), QStringLiteral("TShowPage_SalesInvoice:77")}));
    refused.sort();
    EXPECT_EQ(refused, (QStringList{QStringLiteral("4"), QStringLiteral("8")}));
}

} // namespace ledgerlists
