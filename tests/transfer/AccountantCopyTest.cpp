// The accountant's copy as the company's clerk makes it in the wizard (in Indonesian) and as it
// comes back: only AKUNTAN signs in to the copy, with the password the wizard showed once;
// vouchers the accountant saves there in the dividing period are exported, imported into the
// company in one transaction, and the company's trial balance then holds them (plain sums); a
// second import of the same file changes nothing; an import failing half-way leaves the company
// as the backup made before it holds it; a copy failing half-way leaves no copy, no backup and
// an unmarked company.
#include "CutOffFixture.h"
#include "transfer/AccountantCopyForm.h"
#include "transfer/BranchCopyText.h"
#include "dbadmin/BackupUnit.h"
#include "dbadmin/CreateAccountantCopyDM.h"
#include "exchange/AccountantExchange.h"
#include "exchange/MasterRecordModules.h"
#include "model/NvModelRegistration.h"
#include "core/CompanyServices.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "ledger/JVDM.h"
#include "ledger/JVsFormDM.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "support/IndonesianMessages.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "vcl/Controls.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

using namespace cutofftest;

namespace {

class AccountantCopyTest : public CutOffBooksTest {
protected:
    void SetUp() override
    {
        CutOffBooksTest::SetUp();
        // The kinds the exchange carries, as the program registers them at start-up.
        RegisterBusinessObjects();
        RegisterExchangeModules();
        Books();
        // A new installation's own native branch; an expense account nothing uses yet.
        Exec(OldPath, {QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('HO', 'Pusat', 1)"),
                       QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUBACCOUNT) "
                                      "select '6999', 'Beban Lain-lain', ACCOUNTTYPE, CURRENCYID, 0 from GLACCNT where GLACCOUNT = '%1'")
                           .arg(QLatin1String(ledgertest::Accounts::OfficeExpense))});
        Exec(OldPath, {QStringLiteral("update USERS set USERPASSWORD = '%1' where USERID = 1").arg(HashUserPassword(QStringLiteral("rahasia"))),
                       QStringLiteral("update COMPANY set RESERVED1 = '1111111111111111111111', WPERIODFROMYYYY = 2026, WPERIODFROMPP = 1, "
                                      "WPERIODTOYYYY = 2026, WPERIODTOPP = 12, EPERIODFROMYYYY = 2025, EPERIODFROMPP = 1, "
                                      "EPERIODTOYYYY = 2027, EPERIODTOPP = 12"),
                       QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (95, 'JV-0001') matching (MODULEID)"),
                       QStringLiteral("update or insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (65, '%1') matching (MODULEID)")
                           .arg(QStringLiteral("SI-").leftJustified(30, QLatin1Char('9')))});
        InfoBefore = GetDBInfo();
        GetDBInfo() = LocalInfo(OldPath);
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        GetDBInfo() = InfoBefore;
        CutOffBooksTest::TearDown();
    }
    QString Folder() const { return QFileInfo(OldPath).path(); }
    QStringList Leftovers() const
    {
        return QDir(Folder()).entryList({QStringLiteral("AC_WORK_*"), QStringLiteral("*.GBK")}, QDir::Files);
    }
    // The copy made in the wizard as a clerk makes it: Enter over the two pages, the name typed,
    // the period June 2026, "Buat Salinan". The password the message showed.
    QString MakeCopyInTheWizard(TIBDatabase& db, const QString& typedName)
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        auto form = std::make_unique<TfrmCreateAccountantCopy>(&db);
        form->AfterConstruction();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        TfrmCreateAccountantCopy* w = form.get();
        w->activateWindow();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Membuat Salinan Akuntan"));
        testsupport::ShotOfWindow(w, "accountantcopy-1-overview-id");
        EXPECT_FALSE(w->btnCopyFile->isEnabled());
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(w->PageControl->currentWidget(), w->TabWork);
        EXPECT_FALSE(w->btnCopyFile->isEnabled());
        testsupport::ShotOfWindow(w, "accountantcopy-2-work-id");
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_EQ(w->PageControl->currentWidget(), w->TabDivPeriod);
        EXPECT_TRUE(w->btnCopyFile->isEnabled());
        EXPECT_FALSE(w->btnNext->isEnabled());
        // The period starts at this month.
        EXPECT_EQ(w->PeriodMonthAsOf->value(), QDate::currentDate().month());
        EXPECT_EQ(w->PeriodYearAsof->value(), QDate::currentDate().year());
        w->PeriodMonthAsOf->setValue(6);
        w->PeriodYearAsof->setValue(2026);
        EXPECT_EQ(QApplication::focusWidget(), w->edtFielname);
        QTest::keyClicks(w->edtFielname, typedName);
        EXPECT_EQ(w->edtFielname->text(), typedName.toUpper());
        testsupport::ShotOfWindow(w, "accountantcopy-3-period-id");
        EXPECT_TRUE(w->btnCopyFile->isDefault());
        EXPECT_TRUE(w->btnCopyFile->isEnabled());
        QTest::keyClick(w->edtFielname, Qt::Key_Return);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(dialogs.Messages().size(), 1);
        if (dialogs.Messages().isEmpty())
            return QString();
        const QString message = dialogs.Messages().first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Berkas Salinan Akuntan Anda telah dibuat di\r%1/%2.GDB\r\r")
                                           .arg(Folder(), typedName.toUpper())))
            << message.toStdString();
        EXPECT_FALSE(w->isVisible());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("sebagai AKUNTAN dengan kata sandi ([A-Z0-9]{12})\r")).match(message);
        EXPECT_TRUE(m.hasMatch()) << message.toStdString();
        return m.captured(1);
    }
    // A voucher of the accountant in the copy, saved through the voucher module.
    void AccountantVoucher(const QString& copy, int userID, const QDate& date, const char* debit, const char* credit, const char* amount)
    {
        auto db = testsupport::OpenCompany(copy);
        TdmJV m(nullptr, 1, userID, -1, nullptr, db.get());
        m.AttachDatabase();
        m.OpenVoucher(-1);
        m.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
        for (const auto& [account, isDebit] : {std::pair{debit, true}, std::pair{credit, false}}) {
            TDataSet& d = m.tblJVDet;
            d.Append();
            d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
            d.FieldByName(isDebit ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"))->SetAsCurrency(ledgertest::C(amount));
            d.Post();
        }
        m.Save();
    }
    static QStringList TrialBalance(const QString& path)
    {
        return Rows(path, QStringLiteral("select GLACCOUNT, sum(BASEAMOUNT) from GLHIST group by GLACCOUNT having sum(BASEAMOUNT) <> 0 order by 1"));
    }
    static QString CompanyMark(const QString& path)
    {
        return Scalar(path, QStringLiteral("select coalesce(ACCOUNTANTCOPYID, '-'), coalesce(DIVIDEDMONTH, 0), coalesce(DIVIDEDYEAR, 0) from COMPANY"));
    }
    // What the main window does around the import: the divided period cleared, the import, the
    // mark cleared when it went in.
    bool ImportAsTheMainWindowDoes(TIBDatabase& db, const QString& file, QString& errorFile)
    {
        Exec(OldPath, {QStringLiteral("update COMPANY set DIVIDEDMONTH = null, DIVIDEDYEAR = null")});
        const bool done = ImportAccountantChanges(&db, 1, file, errorFile);
        if (done)
            Exec(OldPath, {QStringLiteral("update COMPANY set ACCOUNTANTCOPYID = null, DIVIDEDMONTH = null, DIVIDEDYEAR = null")});
        return done;
    }
    TDBInfo InfoBefore;
    QStringList Errors;
};

TEST_F(AccountantCopyTest, TheCopyLetsOnlyTheAccountantInAndItsVouchersComeBackIntoTheTrialBalanceOnce)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const QStringList usersBefore = Rows(OldPath, QStringLiteral("select USERID, USERNAME, USERPASSWORD from USERS order by 1"));
    auto db = testsupport::OpenCompany(OldPath);
    const QString password = MakeCopyInTheWizard(*db, QStringLiteral("salinan"));
    ASSERT_EQ(password.size(), 12);
    const QString copy = Folder() + QStringLiteral("/SALINAN.GDB");
    ASSERT_TRUE(QFileInfo::exists(copy));
    // No working file and no backup (with every stored password in it) left behind.
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();

    // The company: marked with the period, its users untouched.
    const QString mark = CompanyMark(OldPath);
    EXPECT_TRUE(mark.endsWith(QStringLiteral("|6|2026"))) << mark.toStdString();
    const QString copyID = mark.section(QLatin1Char('|'), 0, 0);
    EXPECT_NE(copyID, QStringLiteral("-"));
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select USERID, USERNAME, USERPASSWORD from USERS order by 1")), usersBefore);

    // The copy: only AKUNTAN signs in, with the password shown; nobody with another.
    const QStringList users = Rows(copy, QStringLiteral("select USERNAME, USERPASSWORD, USERLEVEL from USERS order by USERID"));
    int accountantID = 0;
    for (const QString& row : users) {
        const QStringList u = row.split(QLatin1Char('|'));
        bool rehash = false;
        if (u[0] == QLatin1String("AKUNTAN")) {
            EXPECT_TRUE(IsHashedUserPassword(u[1]));
            EXPECT_TRUE(VerifyUserPassword(u[0], password, u[1], rehash));
            EXPECT_TRUE(VerifyUserPassword(u[0], password.toLower(), u[1], rehash));
            EXPECT_FALSE(VerifyUserPassword(u[0], QStringLiteral("A3C91E7B0D52F84E"), u[1], rehash));
            EXPECT_EQ(u[2], QStringLiteral("2"));
        } else {
            EXPECT_EQ(u[1], QStringLiteral("-1")) << u[0].toStdString();
            EXPECT_FALSE(VerifyUserPassword(u[0], QStringLiteral("rahasia"), u[1], rehash));
        }
    }
    accountantID = Scalar(copy, QStringLiteral("select USERID from USERS where USERNAME = 'AKUNTAN'")).toInt();
    ASSERT_GT(accountantID, 0);
    EXPECT_EQ(Rows(copy, QStringLiteral("select JVC, JVE, ITEMC, EXTRACTDATA from USERS where USERID = %1").arg(accountantID)),
              QStringList{QStringLiteral("1|0|0|0")});
    // Its number series apart, cut to fit; no number editing, no warning or error periods, no
    // dividing period; the company's copy ID.
    EXPECT_EQ(Scalar(copy, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 95")), QStringLiteral("AC_JV-0001"));
    EXPECT_EQ(Scalar(copy, QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 65")),
              QStringLiteral("AC_") + QStringLiteral("SI-").leftJustified(27, QLatin1Char('9')));
    EXPECT_EQ(Scalar(copy, QStringLiteral("select count(*) from NEXTINVOICENUMBER where NEXTNUMBER not starting with 'AC_'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(copy, QStringLiteral("select RESERVED1 from COMPANY")), QStringLiteral("1111111111111111111011"));
    EXPECT_EQ(Scalar(copy, QStringLiteral("select coalesce(WPERIODFROMYYYY, 0) + coalesce(WPERIODTOPP, 0) + coalesce(EPERIODFROMYYYY, 0) + "
                                          "coalesce(EPERIODTOPP, 0) + coalesce(DIVIDEDMONTH, 0) + coalesce(DIVIDEDYEAR, 0) from COMPANY")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(copy, QStringLiteral("select ACCOUNTANTCOPYID from COMPANY")), copyID);

    // The accountant's vouchers in June, exported from the copy.
    using namespace ledgertest;
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 10), Accounts::OfficeExpense, Accounts::Cash, "75000");
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 28), Accounts::Cash, Accounts::ServiceRevenue, "40000.25");
    // One of July, after the dividing period: the company has been working on July in its own
    // file, so it stays in the copy, named in the export's message.
    AccountantVoucher(copy, accountantID, QDate(2026, 7, 1), Accounts::OfficeExpense, Accounts::Cash, "999");
    const QString july = Scalar(copy, QStringLiteral("select JVNUMBER from JV where TRANSDATE = '2026-07-01'"));
    ASSERT_FALSE(july.isEmpty());
    const QString changes = Folder() + QStringLiteral("/Perubahan.xml");
    {
        auto copyDb = testsupport::OpenCompany(copy);
        QString told;
        try {
            ExportAccountantChanges(copyDb.get(), accountantID, changes);
        } catch (const Exception& e) {
            told = e.Message();
        }
        EXPECT_TRUE(told.startsWith(QStringLiteral("Berkas telah ditulis"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("%1 (%2): bertanggal sesudah periode pemisah 06/2026")
                                      .arg(july, DateToStr(EncodeDate(2026, 7, 1)))))
            << told.toStdString();
    }
    ASSERT_TRUE(QFileInfo::exists(changes));

    // Imported into the company: its trial balance is the one before plus the two vouchers.
    const QStringList before = TrialBalance(OldPath);
    QMap<QString, Currency> expected;
    for (const QString& row : before)
        expected[row.section(u'|', 0, 0)] = ledgertest::C(row.section(u'|', 1, 1).toLatin1().constData());
    expected[QString::fromLatin1(Accounts::OfficeExpense)] += ledgertest::C("75000");
    expected[QString::fromLatin1(Accounts::Cash)] += ledgertest::C("-75000") + ledgertest::C("40000.25");
    expected[QString::fromLatin1(Accounts::ServiceRevenue)] += ledgertest::C("-40000.25");
    QString errorFile;
    ASSERT_TRUE(ImportAsTheMainWindowDoes(*db, changes, errorFile)) << errorFile.toStdString();
    QMap<QString, Currency> after;
    for (const QString& row : TrialBalance(OldPath))
        after[row.section(u'|', 0, 0)] = ledgertest::C(row.section(u'|', 1, 1).toLatin1().constData());
    for (auto it = expected.begin(); it != expected.end();)
        it = it.value() == Currency() ? expected.erase(it) : std::next(it);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Scalar(OldPath, QStringLiteral("select count(*) from JV where TRANSDATE between '2026-06-01' and '2026-06-30' and JVNUMBER starting with 'AC_'")),
              QStringLiteral("2"));
    EXPECT_EQ(ledgertest::C(Scalar(OldPath, QStringLiteral("select sum(BASEAMOUNT) from GLHIST")).toLatin1().constData()), Currency());
    EXPECT_EQ(CompanyMark(OldPath), QStringLiteral("-|0|0"));

    // The same file again: refused whole, nothing changes.
    const QStringList once = Rows(OldPath, QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST order by 1, 2, 3"));
    EXPECT_THROW(ImportAsTheMainWindowDoes(*db, changes, errorFile), Exception);
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST order by 1, 2, 3")), once);
}

TEST_F(AccountantCopyTest, AnImportFailingHalfWayLeavesTheCompanyAsTheBackupHoldsIt)
{
    auto db = testsupport::OpenCompany(OldPath);
    TdmCreateAccountantCopy module(nullptr, db.get());
    module.FileName = QStringLiteral("COPY2.GDB");
    module.DividedMonth = 6;
    module.DividedYear = 2026;
    QString told;
    module.OnShowMessageDBResult = [&](QObject*, const QString& m) { told = m; };
    // While the copy is restored, the backup (every stored password in it) is its owner's alone.
    QStringList backups;
    module.OnStep = [&](const QString& step) {
        if (step != QLatin1String("restore"))
            return;
        for (const QFileInfo& f : QDir(Folder()).entryInfoList({QStringLiteral("*.GBK")}, QDir::Files))
            backups << QStringLiteral("%1 %2 %3").arg(f.size() > 0).arg(f.permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner) ? 1 : 0)
                           .arg((f.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                                     QFileDevice::WriteOther)) ? 1 : 0);
    };
    ASSERT_TRUE(module.CreateCopy()) << told.toStdString();
    EXPECT_EQ(backups, QStringList{QStringLiteral("1 1 0")});
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u',').toStdString();
    const QString copy = Folder() + QStringLiteral("/COPY2.GDB");
    const int accountantID = Scalar(copy, QStringLiteral("select USERID from USERS where USERNAME = 'AKUNTAN'")).toInt();
    using namespace ledgertest;
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 10), Accounts::OfficeExpense, Accounts::Cash, "75000");
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 11), "6999", Accounts::Cash, "1000");
    const QString changes = Folder() + QStringLiteral("/Changes2.xml");
    {
        auto copyDb = testsupport::OpenCompany(copy);
        ExportAccountantChanges(copyDb.get(), accountantID, changes);
    }
    // The second voucher cannot go in: its account is gone from the company meanwhile.
    Exec(OldPath, {QStringLiteral("delete from GLACCNT where GLACCOUNT = '6999'")});
    // The backup the main window makes first.
    const QString backup = Folder() + QStringLiteral("/before.GBK");
    QString error;
    TdbBackup backupTool;
    ASSERT_TRUE(backupTool.BackupDatabase(QString(), OldPath, backup, QStringLiteral("SYSDBA"), QString(), nullptr, error)) << error.toStdString();
    QString errorFile;
    EXPECT_FALSE(ImportAsTheMainWindowDoes(*db, changes, errorFile));
    EXPECT_TRUE(QFileInfo::exists(errorFile)) << errorFile.toStdString();
    TdbRestore restore;
    const QString restored = Folder() + QStringLiteral("/restored.GDB");
    ASSERT_TRUE(restore.RestoreDatabase(QString(), restored, backup, QStringLiteral("SYSDBA"), QString(), 8192, true, nullptr));
    for (const char* sql : {"select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST order by 1, 2, 3", "select JVNUMBER, TRANSDATE from JV order by 1",
                            "select count(*) from EXPORTIMPORTHIST", "select count(*) from TRANSHISTORY"})
        EXPECT_EQ(Rows(OldPath, QString::fromLatin1(sql)), Rows(restored, QString::fromLatin1(sql))) << sql;
}

TEST_F(AccountantCopyTest, ACopyFailingHalfWayLeavesNoCopyNoBackupAndAnUnmarkedCompany)
{
    // A user AKUNTAN the company had: never removed from the company, its password untouched.
    Exec(OldPath, {QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (7, 'AKUNTAN', 1, '%1')")
                       .arg(HashUserPassword(QStringLiteral("lama")))});
    const QStringList usersBefore = Rows(OldPath, QStringLiteral("select USERID, USERNAME, USERLEVEL, USERPASSWORD from USERS order by 1"));
    auto db = testsupport::OpenCompany(OldPath);
    for (const char* failingStep : {"backup", "restore", "prepare", "rename"}) {
        TdmCreateAccountantCopy module(nullptr, db.get());
        module.FileName = QStringLiteral("FAIL.GDB");
        module.DividedMonth = 6;
        module.DividedYear = 2026;
        QStringList told;
        module.OnShowMessageDBResult = [&](QObject*, const QString& m) { told << m; };
        module.OnStep = [failingStep](const QString& step) {
            if (step == QLatin1String(failingStep))
                throw Exception(QStringLiteral("disk full"));
        };
        EXPECT_FALSE(module.CreateCopy()) << failingStep;
        ASSERT_EQ(told.size(), 1) << failingStep;
        EXPECT_TRUE(told.first().startsWith(QStringLiteral("The accountant's copy was not made"))) << told.first().toStdString();
        EXPECT_TRUE(told.first().endsWith(QStringLiteral("disk full"))) << told.first().toStdString();
        EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/FAIL.GDB"))) << failingStep;
        EXPECT_TRUE(Leftovers().isEmpty()) << failingStep << Leftovers().join(u',').toStdString();
        EXPECT_EQ(CompanyMark(OldPath), QStringLiteral("-|0|0")) << failingStep;
        EXPECT_TRUE(module.AccountantPassword().isEmpty());
    }
    // Made at last: the company's own AKUNTAN stays as it was there; in the copy it signs in
    // with the new password only.
    TdmCreateAccountantCopy module(nullptr, db.get());
    module.FileName = QStringLiteral("GOOD.GDB");
    module.DividedMonth = 1;
    module.DividedYear = 2027;
    ASSERT_TRUE(module.CreateCopy());
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select USERID, USERNAME, USERLEVEL, USERPASSWORD from USERS order by 1")), usersBefore);
    const QString copy = Folder() + QStringLiteral("/GOOD.GDB");
    EXPECT_EQ(Scalar(copy, QStringLiteral("select count(*) from USERS where USERNAME = 'AKUNTAN'")), QStringLiteral("1"));
    const QString stored = Scalar(copy, QStringLiteral("select USERPASSWORD from USERS where USERNAME = 'AKUNTAN'"));
    bool rehash = false;
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("AKUNTAN"), module.AccountantPassword(), stored, rehash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("AKUNTAN"), QStringLiteral("lama"), stored, rehash));
    // Two copies get two passwords; a name in use is refused before anything is written.
    const QString first = module.AccountantPassword();
    TdmCreateAccountantCopy again(nullptr, db.get());
    again.FileName = QStringLiteral("GOOD.GDB");
    bool focused = false;
    again.OnSetFocusFileName = [&](QObject*) { focused = true; };
    const QString markBefore = CompanyMark(OldPath);
    try {
        again.CreateCopy();
        ADD_FAILURE() << "a name in use was taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Database name already exist !, please choose another name."));
    }
    EXPECT_TRUE(focused);
    EXPECT_EQ(CompanyMark(OldPath), markBefore);
    EXPECT_NE(TdmCreateAccountantCopy::NewAccountantPassword(), first);
}

TEST_F(AccountantCopyTest, TheWizardRefusesABadOrEmptyNameAndClosesWithEsc)
{
    testsupport::ScopedIndonesianMessages indonesian;
    auto db = testsupport::OpenCompany(OldPath);
    auto form = std::make_unique<TfrmCreateAccountantCopy>(db.get());
    form->AfterConstruction();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    TfrmCreateAccountantCopy* w = form.get();
    w->activateWindow();
    w->btnNext->click();
    w->btnNext->click();
    ASSERT_EQ(w->PageControl->currentWidget(), w->TabDivPeriod);
    // Empty: refused naming the field.
    w->btnCopyFile->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.takeFirst(), QStringLiteral("Isian Nama Berkas harus diisi"));
    // A slash: refused when the name is left.
    w->edtFielname->setFocus();
    QTest::keyClicks(w->edtFielname, QStringLiteral("a/b"));
    QTest::keyClick(w->edtFielname, Qt::Key_Tab);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.takeFirst(), QStringLiteral("Nama Berkas tidak boleh berisi satu pun dari \rkarakter berikut: \\/:*?\"<>|"));
    EXPECT_FALSE(QFileInfo::exists(Folder() + QStringLiteral("/A/B.GDB")));
    // Back and forth.
    w->btnPrev->click();
    EXPECT_EQ(w->PageControl->currentWidget(), w->TabWork);
    EXPECT_FALSE(w->btnCopyFile->isEnabled());
    EXPECT_TRUE(w->btnPrev->isEnabled());
    w->btnPrev->click();
    EXPECT_FALSE(w->btnPrev->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(CompanyMark(OldPath), QStringLiteral("-|0|0"));
}

TEST(AccountantCopyRules, NumberSeriesAndPreferenceFlags)
{
    struct Case {
        const char* in;
        const char* out;
    } numbers[] = {{"", "AC_"}, {"JV-1", "AC_JV-1"}, {"123456789012345678901234567", "AC_123456789012345678901234567"},
                   {"1234567890123456789012345678", "AC_123456789012345678901234567"}};
    for (const Case& c : numbers)
        EXPECT_EQ(TdmCreateAccountantCopy::AccountantNumber(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    Case flags[] = {{"", ""}, {"1111111111111111111", "1111111111111111111"}, {"11111111111111111111", "11111111111111111110"},
                    {"111111111111111111111", "111111111111111111101"}};
    for (const Case& c : flags)
        EXPECT_EQ(TdmCreateAccountantCopy::WithoutNumberEditing(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString p = TdmCreateAccountantCopy::NewAccountantPassword();
        EXPECT_EQ(p.size(), 12);
        EXPECT_FALSE(p.contains(QRegularExpression(QStringLiteral("[^A-Z2-9]|[OIL01]"))));
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 200);
}

// The copy goes back once: the company's import of the accountant's changes ends the copy. A
// voucher the accountant saved and deleted again before the export never reaches the company;
// one deleted after the company took the changes cannot reach it either: the later file is
// refused whole, naming another copy, and the company keeps what it took. The copy's marks of
// the company's records after the dividing period stay in the copy.
TEST_F(AccountantCopyTest, TheCopyGoesBackOnceAndALaterFileOfItChangesNothing)
{
    using namespace ledgertest;
    Voucher(QDate(2026, 7, 3), {{Accounts::OfficeExpense, "50"}, {Accounts::Cash, "-50"}});
    // No warning or error periods in the company: its June is open to what comes back.
    Exec(OldPath, {QStringLiteral("update COMPANY set WPERIODFROMPP = null, WPERIODTOPP = null, EPERIODFROMPP = null, EPERIODTOPP = null")});
    auto db = testsupport::OpenCompany(OldPath);
    {
        TdmCreateAccountantCopy module(nullptr, db.get());
        module.FileName = QStringLiteral("COPY3.GDB");
        module.DividedMonth = 6;
        module.DividedYear = 2026;
        QString told;
        module.OnShowMessageDBResult = [&](QObject*, const QString& m) { told = m; };
        ASSERT_TRUE(module.CreateCopy()) << told.toStdString();
    }
    const QString copy = Folder() + QStringLiteral("/COPY3.GDB");
    const int accountantID = Scalar(copy, QStringLiteral("select USERID from USERS where USERNAME = 'AKUNTAN'")).toInt();
    // The company's July voucher is after the period: its registration says so in the copy only.
    EXPECT_EQ(Scalar(copy, QStringLiteral("select count(*) from TRANSHISTORY h join JV j on j.TRANSACTIONID = h.TRANSACTIONID where "
                                          "h.HISTORYSTATE = 1 and j.TRANSDATE = '2026-07-03'")),
              QStringLiteral("1"));
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 10), Accounts::OfficeExpense, Accounts::Cash, "75000");
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 12), Accounts::OfficeExpense, Accounts::Cash, "125");
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 14), Accounts::OfficeExpense, Accounts::Cash, "7");
    const auto deleteInCopy = [&](const char* date) {
        auto copyDb = testsupport::OpenCompany(copy);
        TdmJVs list(nullptr, nullptr, 1, accountantID, copyDb.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        const QString number = Scalar(copy, QStringLiteral("select JVNUMBER from JV where TRANSDATE = '%1'").arg(QLatin1String(date)));
        EXPECT_TRUE(list.DeleteVoucher(Scalar(copy, QStringLiteral("select JVID from JV where JVNUMBER = '%1'").arg(number)).toInt()));
        return number;
    };
    const auto exportChanges = [&](const QString& file) {
        auto copyDb = testsupport::OpenCompany(copy);
        QString told;
        try {
            ExportAccountantChanges(copyDb.get(), accountantID, file);
        } catch (const Exception& e) {
            told = e.Message();
        }
        return told;
    };
    // Made and deleted before anything went: neither goes, and nothing fails for it.
    const QString neverSent = deleteInCopy("2026-06-14");
    const QString first = Folder() + QStringLiteral("/Changes3a.xml"), second = Folder() + QStringLiteral("/Changes3b.xml");
    EXPECT_EQ(exportChanges(first), QString());
    const QString vouchers = QStringLiteral("select JVNUMBER, TRANSDATE from JV where JVNUMBER starting with 'AC_' order by 1");
    const QString journal = QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST order by 1, 2, 3");
    QString errorFile;
    const auto logOf = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : file.toStdString();
    };
    ASSERT_TRUE(ImportAsTheMainWindowDoes(*db, first, errorFile)) << logOf(errorFile);
    EXPECT_EQ(Rows(OldPath, vouchers), Rows(copy, vouchers));
    EXPECT_FALSE(Rows(OldPath, vouchers).join(u',').contains(neverSent));
    EXPECT_EQ(Scalar(OldPath, QStringLiteral("select count(*) from TRANSHISTORY where HISTORYSTATE = 1")), QStringLiteral("0"));

    // Deleted in the copy after the company took it: the later file is refused whole.
    const QStringList taken = Rows(OldPath, vouchers), journalTaken = Rows(OldPath, journal);
    ASSERT_EQ(taken.size(), 2);
    deleteInCopy("2026-06-10");
    AccountantVoucher(copy, accountantID, QDate(2026, 6, 20), Accounts::OfficeExpense, Accounts::Cash, "9");
    EXPECT_EQ(exportChanges(second), QString());
    QString refused;
    try {
        ImportAsTheMainWindowDoes(*db, second, errorFile);
    } catch (const Exception& e) {
        refused = e.Message();
    }
    EXPECT_TRUE(refused.contains(QStringLiteral("different"))) << refused.toStdString();
    EXPECT_EQ(Rows(OldPath, vouchers), taken);
    EXPECT_EQ(Rows(OldPath, journal), journalTaken);
}

} // namespace
