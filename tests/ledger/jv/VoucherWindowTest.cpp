// The voucher window laid out by its printed-form template (a new company's default templates,
// and a template whose columns the user reordered, renamed and hid), the grid's pop-up menu
// keys typed into the shown window, and the cash/bank combo whose "<New Bank>" entry opens the
// account card; afterwards the test reads what the database holds.
#include "ClerkFixture.h"

#include "support/LayoutFaults.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/GlobalData.h"
#include "ledger/GLAccountForm.h"
#include "ledger/LedgerForms.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "templates/TemplatesDM.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"

#include <QtCore/QLocale>

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include "shell/ResourceStringUnit.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>

using namespace jvtest;
using namespace testsupport;

class VoucherWindowTest : public ClerkFixture {
protected:
    void SetUp() override
    {
        ClerkFixture::SetUp();
        // A new company's printed forms, as the company wizard writes them.
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
    }
    void TearDown() override
    {
        FreePreferenceData();
        ClerkFixture::TearDown();
    }
    int TemplateOf(int type)
    {
        return Count(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = %1").arg(type));
    }
    // "FIELD=Title" of the shown grid columns, left to right.
    QStringList ShownColumns() const
    {
        QStringList shown;
        TDBGridColumns& columns = Form->DBGrid1->Columns();
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i]->Visible())
                shown << columns[i]->FieldName() + QLatin1Char('=') + columns[i]->Title().Caption();
        return shown;
    }
    TfrmJV* OpenKind(int kind, int jvid = -1)
    {
        Form = CreateForm<TfrmJV>(nullptr, kind, 1, jvid, Db.get());
        Show(Form.data());
        QCoreApplication::processEvents();
        return Form.data();
    }
    QString Label(const char* name) const { return Form->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    bool LabelShown(const char* name) const { return Form->findChild<QLabel*>(QString::fromLatin1(name))->isVisible(); }
    QString Line(const char* field) { return Form->Module()->tblJVDet.FieldByName(QString::fromLatin1(field))->AsString(); }
    // The clerk types an expense of 500 and, on the next line, the cash account, and tabs on
    // from it: the cash line's amount is still to be typed.
    void TypeExpensePaidInCash(TfrmJV* f)
    {
        Type(QStringLiteral("6201"));
        Key(Qt::Key_Tab);
        SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
        Type(QStringLiteral("500"));
        Key(Qt::Key_Down);
        SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
        Type(QStringLiteral("1101"));
        Key(Qt::Key_Tab);
    }
    // The offscreen platform has no window manager to hand the activation back after a modal
    // dialog closed; the window does it here as one would.
    void BackToWindow()
    {
        QApplication::setActiveWindow(Form.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        EXPECT_EQ(Focus(), Form->DBGrid1) << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    }
};

// Each kind's default template: the window shows what a new company's user expects.
TEST_F(VoucherWindowTest, ANewCompanysDefaultTemplatesLayTheWindowsOut)
{
    struct Case {
        int Kind;
        const char* Title;
        bool Bank;
        const char* BankLabel;
        QStringList Columns;
        const char* Totals;
    };
    const Case cases[] = {
        {1, "Journal Voucher", false, nullptr,
         {"GLACCOUNT=Account No.", "ACCOUNTNAME=Account Name", "DEBIT=Debit", "CREDIT=Credit", "DESCRIPTION=Memo",
          "DEPTNO=Department", "PROJECTNO=Project"},
         "Debits: 0 Credits: 0"},
        {2, "Payment", true, "&Paid From",
         {"GLACCOUNT=Account No.", "ACCOUNTNAME=Account Name", "PRIMEAMOUNT=Amount", "DESCRIPTION=Memo",
          "DEPTNO=Department", "PROJECTNO=Project"},
         "Total Payment: 0"},
        {3, "Deposit", true, "De&posit To",
         {"GLACCOUNT=Account No.", "ACCOUNTNAME=Account Name", "PRIMEAMOUNT=Amount", "DESCRIPTION=Memo",
          "DEPTNO=Department", "PROJECTNO=Project"},
         "Total Deposit: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TfrmJV* f = OpenKind(c.Kind);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(), TemplateOf(13 + c.Kind));
        EXPECT_EQ(f->cboTemplate->currentText(), QString::fromLatin1(c.Title));
        EXPECT_EQ(f->lblTitle->text(), QString::fromLatin1(c.Title) + QStringLiteral("  "));
        EXPECT_EQ(f->edtBankAccount->isVisible(), c.Bank);
        EXPECT_EQ(f->cboBankAccount->isVisible(), c.Bank);
        if (c.Bank)
            EXPECT_EQ(f->lblBank->text(), QString::fromLatin1(c.BankLabel));
        EXPECT_EQ(ShownColumns(), c.Columns);
        EXPECT_EQ(f->lblTotals->text().simplified(), QString::fromLatin1(c.Totals));
        EXPECT_EQ(f->cbxMultiCurrency->isVisible(), c.Kind == 1);
        delete Form.data();
    }
}

// The user renamed, hid and reordered the journal voucher's columns in its template: the window
// shows them that way, 1-based order numbers as well as ones counted from 0, and the clerk's Tab
// follows the shown order; the department and project columns follow the company preferences.
TEST_F(VoucherWindowTest, ATemplateWhoseColumnsAreReorderedRenamedAndHiddenShowsThatWay)
{
    const int id = TemplateOf(14);
    const auto set = [&](int section, int seq, const char* column, const QVariant& value) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("update TEMPLDET set %1 = ? where TEMPLATEID = ? and SECTION = ? and SEQ = ?")
                             .arg(QString::fromLatin1(column)),
                      {value, id, section, seq});
        Tr->Commit();
        Tr->StartTransaction();
    };
    set(0, 0, "DEFAULTCAPTION", QStringLiteral("Bukti Jurnal"));
    set(0, 1, "DEFAULTCAPTION", QStringLiteral("No. &Bukti"));
    set(2, 1, "DEFAULTCAPTION", QStringLiteral("Akun"));
    set(2, 2, "SCREEN", 0);
    set(2, 7, "DEFAULTCAPTION", QStringLiteral("Keterangan"));
    set(3, 0, "DEFAULTCAPTION", QStringLiteral("Jumlah Debit"));
    set(3, 1, "DEFAULTCAPTION", QStringLiteral("Jumlah Kredit"));
    set(3, 3, "DEFAULTCAPTION", QStringLiteral("Uraian"));

    struct Case {
        const char* Name;
        std::vector<int> Orders;  // the order numbers of the ten column rows, by sequence 1..10
        QStringList Columns;
    };
    const Case cases[] = {
        {"counted from 1", {1, 3, 4, 5, 6, 7, 2, 8, 9, 10},
         {"GLACCOUNT=Akun", "DESCRIPTION=Keterangan", "DEBIT=Debit", "CREDIT=Credit", "DEPTNO=Department",
          "PROJECTNO=Project"}},
        {"counted from 0", {0, 3, 1, 2, 5, 6, 4, 7, 8, 9},
         {"GLACCOUNT=Akun", "DEBIT=Debit", "CREDIT=Credit", "DESCRIPTION=Keterangan", "DEPTNO=Department",
          "PROJECTNO=Project"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int seq = 1; seq <= 10; ++seq)
            set(2, seq, "ORDERNUMBER", c.Orders[size_t(seq - 1)]);
        TfrmJV* f = Open();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Bukti Jurnal  "));
        EXPECT_EQ(Label("lblJVNumber"), QStringLiteral("No. &Bukti"));
        EXPECT_EQ(Label("lblMemo"), QStringLiteral("Uraian"));
        EXPECT_EQ(ShownColumns(), c.Columns);
        EXPECT_EQ(f->lblTotals->text().simplified(), QStringLiteral("Jumlah Debit: 0 Jumlah Kredit: 0"));
        delete Form.data();
    }

    // The company works without departments and with projects.
    auto preferences = TKestrovaGlobalData::Create<TPreferenceData>();
    preferences->MultiDepartment = false;
    preferences->MultiProject = true;
    SetPreferenceData(std::move(preferences));
    TfrmJV* f = Open();
    EXPECT_EQ(ShownColumns(), (QStringList{"GLACCOUNT=Akun", "DEBIT=Debit", "CREDIT=Credit", "DESCRIPTION=Keterangan",
                                           "PROJECTNO=Project"}));
    // The clerk types a voucher in the order shown: account, Tab to the debit, Tab to the memo.
    Type(QStringLiteral("6201"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(Selected(), QStringLiteral("DEBIT"));
    Type(QStringLiteral("75000"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Selected(), QStringLiteral("DESCRIPTION"));
    Type(QStringLiteral("Stationery"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    EXPECT_EQ(f->lblTotals->text().simplified(), QStringLiteral("Jumlah Debit: 75,000 Jumlah Kredit: 0"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:75000:Stationery"), QStringLiteral("1:1101:-75000:null")}));
    EXPECT_EQ(Rows(QStringLiteral("select TEMPLATEID from JV")), QStringList{QString::number(id)});
}

// On an Indonesian system the clerk types the lines' amounts as Indonesians write them, and
// saves with Ctrl+S while the last amount's editor is still open.
TEST_F(VoucherWindowTest, LineAmountsTypedInIndonesianMarksAreSavedWithTheEditorOpen)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = LocaleFormatSettings(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    Key(Qt::Key_Tab);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    Type(QStringLiteral("1.500.000,25"));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Tab);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
    Type(QStringLiteral("1.500.000,25"));
    EXPECT_TRUE(f->lblTotals->text().contains(QStringLiteral("1.500.000,25"))) << f->lblTotals->text().toStdString();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:1500000.25"), QStringLiteral("1:1101:-1500000.25")}));
    FormatSettings() = saved;
}

// The grid's pop-up menu by its keys, typed into the shown voucher: Ctrl+I a new line with the
// account search, Ctrl+L the subsidiary of a receivable line, Ctrl+Del the current line; Recalc
// is never offered, and payments have no subsidiary ledger.
TEST_F(VoucherWindowTest, ThePopUpMenuKeysInTheGrid)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) "
                              "values (1, 'C-01', 'Ani', 0, 1, 0)"));
    TfrmJV* f = Open();
    QStringList items;
    for (QAction* a : f->popGrid->actions())
        if (a->isVisible())
            items << a->text() + QLatin1Char('|') + a->shortcut().toString();
    // The items in the language of a new installation (Indonesian), with their keys.
    EXPECT_EQ(items, (QStringList{"Baru|Ctrl+I", "Hapus|Ctrl+Del", "Isi buku pembantu|Ctrl+L"}));
    EXPECT_EQ(f->mnuRecalc->text() + QLatin1Char('|') + f->mnuRecalc->shortcut().toString(), QStringLiteral("Hitung Ulang|Ctrl+A"));

    // Ctrl+I: the account search opens on a new line; the clerk takes the receivable.
    OnSearch([](TNvSearchForm* s) {
        s->editName->setFocus();
        QTest::keyClicks(s->editName, QStringLiteral("receiv"));
        QTest::keyClick(s->editName, Qt::Key_Return);
    });
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Line("GLACCOUNT") == QLatin1String("1201"); }))
        << Shown.join(QLatin1Char(',')).toStdString() << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Shown, QStringList{"frmGLAccountSearch"});
    BackToWindow();
    EXPECT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    Type(QStringLiteral("500"));

    // Ctrl+L: the subsidiary search of the line, with the cell editor open.
    OnSearch([](TNvSearchForm* s) { QTest::keyClick(s, Qt::Key_Return); });
    Key(Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Line("PERSONNO") == QLatin1String("C-01"); }))
        << Shown.join(QLatin1Char(',')).toStdString() << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Shown, (QStringList{"frmGLAccountSearch", "frmSearchPerson"}));
    BackToWindow();
    EXPECT_EQ(Selected(), QStringLiteral("PERSONNO"));
    EXPECT_EQ(Line("SUBSIDIARY"), QStringLiteral("1"));

    // Down to a second line: cash takes the balance; Ctrl+I again, and the clerk thinks better
    // of it: Esc in the search, Ctrl+Del drops the new line.
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Return);
    OnSearch([](TNvSearchForm* s) { QTest::keyClick(s, Qt::Key_Escape); });
    f->DBGrid1->setFocus();
    const qsizetype before = Shown.size();
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(WaitFor([&] { return Shown.size() == before + 1 && !QApplication::activeModalWidget(); }));
    BackToWindow();
    EXPECT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsInsert);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 2);
    // Ctrl+Del on a saved line of the grid: the cash line goes, and is typed again.
    GoTo(2, "DESCRIPTION");
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 1);
    EXPECT_EQ(f->lblTotals->text().simplified(), QStringLiteral("Debits: 500 Credits: 0"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Return);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, SUBSIDIARY from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:1201:500:1"), QStringLiteral("1:1101:-500:null")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PERSONID from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("1201:500:1"), QStringLiteral("1101:-500:null")}));

    // A payment offers no subsidiary ledger: Ctrl+L does nothing.
    f = OpenKind(2);
    EXPECT_FALSE(f->mnuSubsidiary->isVisible());
    f->DBGrid1->setFocus();
    Shown.clear();
    Key(Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown.isEmpty());
}

// The cash/bank combo of a payment: "<New Bank>" is there only while the list is dropped down;
// choosing it opens the account card for a new account, whose saving puts the account into the
// voucher; Delete in the combo empties it again.
class VoucherNewBankTest : public VoucherWindowTest {
protected:
    void SetUp() override
    {
        VoucherWindowTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLedgerForms();
    }
    void TearDown() override
    {
        delete Form.data();
        DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        VoucherWindowTest::TearDown();
    }
    std::unique_ptr<TdmDatabase> Dm;
    QObject Main;
    HWND MainHandle = 0;
};

TEST_F(VoucherNewBankTest, NewBankFromTheComboIsCreatedOnTheCardAndTakenIntoThePayment)
{
    TfrmJV* f = OpenKind(2);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    TDBLookupComboBox* combo = f->cboBankAccount;
    const auto entries = [combo] {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(entries(), (QStringList{"Bank USD", "Cash"}));
    QTest::keyClick(combo, Qt::Key_F4);
    // (The entry speaks the window's language, Indonesian in a new installation.)
    EXPECT_EQ(entries(), (QStringList{"<Kas/Bank Baru>", "Bank USD", "Cash"}));
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(entries(), (QStringList{"Bank USD", "Cash"}));

    // Picking "Cash" in the list puts the account into the voucher.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1101"));
    EXPECT_EQ(f->edtBankAccount->text(), QStringLiteral("1101"));
    EXPECT_EQ(entries(), (QStringList{"Bank USD", "Cash"}));
    // Delete in the combo: no account.
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_TRUE(f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->IsNull());
    EXPECT_EQ(combo->currentIndex(), -1);

    // "<New Bank>": the account card opens for a new account.
    QList<QWidget*> before = QApplication::topLevelWidgets();
    QTest::keyClick(combo, Qt::Key_F4);
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    TfrmGLAccount* card = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible() && !before.contains(w))
                card = c;
        return card != nullptr;
    })) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->IsNull());
    card->activateWindow();
    // The clerk makes it a cash/bank account, numbers and names it.
    card->cbAccType->setFocus();
    QTest::keyClicks(card->cbAccType, QStringLiteral("Cash"));
    QTest::keyClick(card->cbAccType, Qt::Key_Tab);
    card->edtGLAccount->setFocus();
    card->edtGLAccount->selectAll();
    QTest::keyClicks(card->edtGLAccount, QStringLiteral("1103"));
    card->edtAccName->setFocus();
    QTest::keyClicks(card->edtAccName, QStringLiteral("Bank Mandiri"));
    QPointer<TfrmGLAccount> guard(card);
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] {
        return f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() == QLatin1String("1103");
    }, 3000)) << Errors.join(QLatin1Char('\n')).toStdString() << "|" << f->AnswerBuffer().toStdString() << "|"
               << Rows(QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT = '1103'")).join(QLatin1Char(',')).toStdString()
               << "|" << guard.isNull();
    EXPECT_TRUE(f->AnswerBuffer().isEmpty());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bank Mandiri"));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTTYPE, CURRENCYID, ACCOUNTNAME from GLACCNT where GLACCOUNT = '1103'")),
              QStringList{QStringLiteral("7:1:Bank Mandiri")});

    // The payment from the new bank is typed and saved.
    f->activateWindow();
    f->DBGrid1->setFocus();
    QCoreApplication::processEvents();
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6201"));
    TabTo("PRIMEAMOUNT");
    Type(QStringLiteral("1250"));
    Key(Qt::Key_Return);
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("1250"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:1103:-1250"), QStringLiteral("1:6201:1250")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by GLACCOUNT")),
              (QStringList{QStringLiteral("1103:-1250"), QStringLiteral("6201:1250")}));
}

// Keys the grid's columns take from the clerk: a quote never reaches an account number, the
// account name takes no typing, nor does the rate of a rupiah line; Delete in the "Sub Ledger"
// column drops the subsidiary; Page Down starts a line in the grid and brings the caret to the
// grid from the header; Shift+Tab from the first cell goes back to the header.
TEST_F(VoucherWindowTest, TheGridColumnsTakeOnlyWhatTheyHold)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) "
                              "values (1, 'C-01', 'Ani', 0, 1, 0)"));
    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    Type(QStringLiteral("12'01"));
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("ACCOUNTNAME"));
    Type(QStringLiteral("xyz"));
    EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("1201"));
    EXPECT_EQ(Line("ACCOUNTNAME"), QStringLiteral("Receivable"));
    f->cbxMultiCurrency->setChecked(true);
    QCoreApplication::processEvents();
    f->DBGrid1->setFocus();
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("RATE"));
    Type(QStringLiteral("9"));
    EXPECT_EQ(Line("RATE"), QStringLiteral("1"));
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
    Type(QStringLiteral("300"));
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("PERSONNO"));
    Type(QStringLiteral("C-01"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Line("SUBSIDIARY"), QStringLiteral("1"));
    // Back on the subsidiary, the cell editor closed with F2: Delete.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("PERSONNO"));
    if (f->DBGrid1->EditorMode())
        Key(Qt::Key_F2);
    ASSERT_FALSE(f->DBGrid1->EditorMode());
    Key(Qt::Key_Delete);
    EXPECT_TRUE(m->tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"))->IsNull());
    EXPECT_TRUE(Line("PERSONNO").isEmpty());
    // A receivable line needs one: the clerk types it again.
    Type(QStringLiteral("C-01"));
    Key(Qt::Key_Return);

    // Page Down: a new line, the caret in its first column.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(m->tblJVDet.State(), TDataSetState::dsInsert);
    EXPECT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Up);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m->tblJVDet.RecordCount(), 2);
    // Shift+Tab from the first cell of the first line leaves the grid backwards.
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    m->tblJVDet.First();
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(Focus() == f->DBGrid1 || f->DBGrid1->isAncestorOf(Focus()));
    // Page Down from the header: back in the grid on its first line (in its cell editor when
    // that is still open).
    f->editTransDescription->setFocus();
    m->tblJVDet.Last();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Focus(), f->DBGrid1->EditorMode() ? static_cast<QWidget*>(f->DBGrid1->InplaceEditor()) : f->DBGrid1);
    EXPECT_EQ(m->tblJVDet.RecNo(), 1);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, RATE, SUBSIDIARY from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:1201:300:1:1"), QStringLiteral("1:1101:-300:1:null")}));
}

// The rate of a payment follows its cash/bank account: a dollar bank shows the rate, editable,
// with the currency beside it and beside the amount; a rupiah bank hides it, read-only at 1.
TEST_F(VoucherWindowTest, ThePaymentsRateFollowsTheBanksCurrency)
{
    struct Case {
        const char* Bank;
        bool RateShown;
        bool ReadOnly;
        const char* Rate;
        const char* Currency;
    };
    const Case cases[] = {
        {"1102", true, false, "15,000", "USD"},
        {"1101", false, true, "1", "IDR"},
        {"", false, false, "1", ""},
    };
    TfrmJV* f = OpenKind(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bank);
        f->edtBankAccount->setFocus();
        f->edtBankAccount->selectAll();
        if (*c.Bank)
            Type(QString::fromLatin1(c.Bank));
        else
            Key(Qt::Key_Delete);
        Key(Qt::Key_Tab);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->Module()->tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QString::fromLatin1(c.Bank));
        EXPECT_EQ(f->editRate->isVisible(), c.RateShown);
        EXPECT_EQ(f->editRate->isReadOnly(), c.ReadOnly);
        EXPECT_EQ(f->editRate->text(), QString::fromLatin1(c.Rate));
        EXPECT_EQ(f->lblCurrency2->text(), QString::fromLatin1(c.Currency));
        EXPECT_EQ(f->lblCurrency->isVisible(), c.RateShown);
    }
}

// On an Indonesian system the payment's amount and rate show and take the Indonesian marks:
// 1.250.000,5 is one million two hundred fifty thousand and a half, not zero.
TEST_F(VoucherWindowTest, ThePaymentsAmountAndRateTakeTheMarksOfTheSettings)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = LocaleFormatSettings(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    TfrmJV* f = OpenKind(2);
    f->edtBankAccount->setFocus();
    f->edtBankAccount->selectAll();
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->editRate->text(), QStringLiteral("15.000"));
    f->editRate->setFocus();
    f->editRate->selectAll();
    Type(QStringLiteral("15.250,5"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(f->Module()->Rate(), Currency::FromString(QStringLiteral("15250.5")));
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("1.250.000,5"));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Module()->TypedAmount(), Currency::FromString(QStringLiteral("1250000.5")));
    FormatSettings() = saved;
}

// A payment amount or rate the settings cannot read is refused with a message; the voucher
// keeps what it had, never a zero in place of a mistyped amount.
TEST_F(VoucherWindowTest, AnUnreadablePaymentAmountOrRateIsRefusedNotZeroed)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings() = LocaleFormatSettings(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    TfrmJV* f = OpenKind(2);
    f->edtBankAccount->setFocus();
    f->edtBankAccount->selectAll();
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Type(QStringLiteral("1.250.000,5"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    const Currency rate = f->Module()->Rate();
    for (const char* typed : {"1,000,000", "25OO000", "1.2.3", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        Errors.clear();
        f->editAmount->setFocus();
        f->editAmount->selectAll();
        Type(QString::fromLatin1(typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->Module()->TypedAmount(), Currency::FromString(QStringLiteral("1250000.5")));
        EXPECT_EQ(f->editAmount->text(), QStringLiteral("1.250.000,5"));

        if (qstrlen(typed) > 15)
            continue; // the rate edit takes no more than 15 characters
        Errors.clear();
        f->editRate->setFocus();
        f->editRate->selectAll();
        Type(QString::fromLatin1(typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(f->Module()->Rate(), rate);
        EXPECT_EQ(f->editRate->text(), QStringLiteral("15.000"));
    }
    // Emptied, the amount is none.
    Errors.clear();
    f->editAmount->setFocus();
    f->editAmount->selectAll();
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(f->Module()->TypedAmount(), Currency());
    FormatSettings() = saved;
}

// A new line left empty after the others: Tab from its account cell goes to "Save & New", and
// the clerk's Space there saves the voucher without the empty line and starts the next one.
TEST_F(VoucherWindowTest, AnEmptyNewLineLeftByTabGoesToSaveAndNew)
{
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("420"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Down);
    ASSERT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsInsert);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), f->btnSaveNew) << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    Key(Qt::Key_Space);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:420"), QStringLiteral("1:1101:-420")}));
    EXPECT_EQ(f->editJVNumber->text(), QStringLiteral("1001"));
    EXPECT_TRUE(f->Module()->tblJVDet.IsEmpty());
}

// Ctrl+Del while the clerk is typing in a cell: the line goes with what was typed; the text
// does not stay in the editor to land in the line that takes its place.
TEST_F(VoucherWindowTest, DeletingALineWhileTypingInItsCellLeavesNothingOfItBehind)
{
    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("500"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Up);
    ASSERT_EQ(m->tblJVDet.RecordCount(), 2);
    GoTo(1, "DESCRIPTION");
    Type(QStringLiteral("stationery"));
    ASSERT_TRUE(f->DBGrid1->EditorMode());
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(m->tblJVDet.RecordCount(), 1);
    EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("1101"));
    // The clerk types the memo of the line now under the caret.
    Type(QStringLiteral("cash"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Line("DESCRIPTION"), QStringLiteral("cash"));
}

// A template that puts a column the voucher hides first (the rate of a voucher in one currency,
// which then comes before the account name): the caret of a new voucher, of a new line dropped
// with Ctrl+Del and of the grid entered again stands in the first column shown that takes
// typing, so what the clerk types lands there and is stored.
TEST_F(VoucherWindowTest, AHiddenColumnPutFirstByTheTemplateDoesNotTakeTheCaret)
{
    const int id = TemplateOf(14);
    ExecCommit(QStringLiteral("update TEMPLDET set ORDERNUMBER = 1 where TEMPLATEID = %1 and SECTION = 2 and SEQ = 5").arg(id));
    TfrmJV* f = Open();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(f->DBGrid1->Columns()[0]->FieldName(), QStringLiteral("RATE"));
    ASSERT_FALSE(f->DBGrid1->Columns()[0]->Visible());
    ASSERT_EQ(f->DBGrid1->Columns()[1]->FieldName(), QStringLiteral("ACCOUNTNAME"));
    // The account name, shown first, takes no typing: the caret is in the debit.
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    Type(QStringLiteral("500"));
    TabTo("GLACCOUNT");
    Type(QStringLiteral("6201"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("6201"));
    EXPECT_EQ(Line("GLAMOUNT"), QStringLiteral("500"));
    Key(Qt::Key_Down);
    ASSERT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsInsert);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    // Out of the grid and back: the caret is in the debit of the first line again.
    f->editJVNumber->setFocus(Qt::TabFocusReason);
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(Selected(), QStringLiteral("DEBIT"));
    EXPECT_EQ(f->Module()->tblJVDet.RecNo(), 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ASSERT_EQ(f->Module()->tblJVDet.State(), TDataSetState::dsInsert);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("1101"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // The searches were the accounts', which the first digit typed into each account cell
    // brought up and Tab took; none opened on the save.
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("frmGLAccountSearch"), QStringLiteral("frmGLAccountSearch")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
}

// A search asked for by a refused cell waits in the queue; the window hands its queued requests
// out while it closes. Open, the window shows the search; closing (Ctrl+S saves and closes), it
// opens none, and the voucher is saved all the same.
TEST_F(VoucherWindowTest, ASearchAskedForWhileTheWindowClosesDoesNotOpen)
{
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing);
        Shown.clear();
        ExecCommit(QStringLiteral("delete from JVDET"));
        ExecCommit(QStringLiteral("delete from JV"));
        TfrmJV* f = Open();
        Type(QStringLiteral("6201"));
        TabTo("DEBIT");
        Type(QStringLiteral("250"));
        Key(Qt::Key_Down);
        SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
        Type(QStringLiteral("1101"));
        Key(Qt::Key_Tab);
        // The project typed was not found: the search of the project column is asked for (the
        // account searches the typing brought up are answered and counted apart).
        Shown.clear();
        OnSearch([](TNvSearchForm* s) { QTest::keyClick(s, Qt::Key_Escape); });
        PostMessage(f->Handle(), WM_SHOWSEARCHFORM, WPARAM(2), LPARAM(2));
        if (closing) {
            // Ctrl+S comes before the queued request is handed out.
            ASSERT_TRUE(Focus());
            QTest::keyClick(Focus(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(FormGone());
            EXPECT_TRUE(Shown.isEmpty()) << Shown.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
                      (QStringList{QStringLiteral("0:6201:250"), QStringLiteral("1:1101:-250")}));
        } else {
            QCoreApplication::processEvents();
            EXPECT_EQ(Shown, QStringList{QStringLiteral("frmProjectSearch")});
            delete Form.data();
        }
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        Errors.clear();
    }
}

// Tab in the grid of a new voucher on which no line is started yet goes along the cells of the
// line to come, as it does on a line being typed; it does not leave the grid.
TEST_F(VoucherWindowTest, TabOnANewVoucherWithoutLinesMovesAlongTheCells)
{
    TfrmJV* f = Open();
    ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    ASSERT_TRUE(f->Module()->tblJVDet.IsEmpty());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Focus() == f->DBGrid1 || f->DBGrid1->isAncestorOf(Focus()))
        << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    TabTo("DEBIT");
    Type(QStringLiteral("90"));
    // Back over the account name, which takes no typing, to the account.
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6201"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:90"), QStringLiteral("1:1101:-90")}));
}

// The caret rule over other template layouts: the first shown column that takes typing on the
// current line, whatever the template hides or puts first, the company preferences hide, or the
// multi-currency box shows (the rate of a line without a currency takes no typing).
TEST_F(VoucherWindowTest, TheCaretStandsInTheFirstShownColumnThatTakesTyping)
{
    const int id = TemplateOf(14);
    struct Case {
        const char* Name;
        std::vector<int> Orders;   // by sequence 1..10: GLACCOUNT ACCOUNTNAME DEBIT CREDIT RATE PRIMEAMOUNT DESCRIPTION PERSONNO DEPTNO PROJECTNO
        std::vector<int> Shown;    // the sequences the template shows
        bool MultiDepartment;
        bool MultiCurrency;
        const char* Caret;
    };
    const Case cases[] = {
        {"all hidden but the memo", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {7}, true, false, "DESCRIPTION"},
        {"a hidden column last", {1, 2, 3, 4, 10, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 7}, true, false, "GLACCOUNT"},
        {"the department first, no departments", {2, 3, 4, 5, 6, 7, 8, 9, 1, 10}, {1, 2, 3, 4, 7, 9}, false, false,
         "GLACCOUNT"},
        {"the department first, departments", {2, 3, 4, 5, 6, 7, 8, 9, 1, 10}, {1, 2, 3, 4, 7, 9}, true, false, "DEPTNO"},
        {"the rate first, one currency", {2, 3, 4, 5, 1, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7}, true, false, "GLACCOUNT"},
        {"the rate first, multi-currency", {2, 3, 4, 5, 1, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 6, 7}, true, true,
         "GLACCOUNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int seq = 1; seq <= 10; ++seq) {
            const bool shown = std::find(c.Shown.begin(), c.Shown.end(), seq) != c.Shown.end();
            ExecCommit(QStringLiteral("update TEMPLDET set ORDERNUMBER = %1, SCREEN = %2 where TEMPLATEID = %3 and SECTION = 2 and SEQ = %4")
                           .arg(c.Orders[size_t(seq - 1)])
                           .arg(shown ? 1 : 0)
                           .arg(id)
                           .arg(seq));
        }
        auto preferences = TKestrovaGlobalData::Create<TPreferenceData>();
        preferences->MultiDepartment = c.MultiDepartment;
        preferences->MultiProject = true;
        SetPreferenceData(std::move(preferences));
        TfrmJV* f = Open();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        if (c.MultiCurrency) {
            f->editJVNumber->setFocus(Qt::TabFocusReason);
            f->cbxMultiCurrency->setChecked(true);
            f->DBGrid1->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(Selected(), QString::fromLatin1(c.Caret));
        EXPECT_TRUE(f->DBGrid1->Columns()[f->DBGrid1->SelectedIndex()]->Visible());
        // What the clerk types first lands in the caret's cell.
        if (Selected() == QLatin1String("GLACCOUNT")) {
            Type(QStringLiteral("6201"));
            Key(Qt::Key_Tab);
            EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("6201"));
        }
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window that refused to close (the clerk answered Cancel to the save question) is no longer
// closing: the search asked for afterwards opens as on any open window.
TEST_F(VoucherWindowTest, AWindowThatStaysOpenAfterTheCloseQuestionStillOpensItsSearches)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("250"));
    Key(Qt::Key_Tab);
    dialogs.Answer(mrCancel);
    f->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    ASSERT_FALSE(FormGone());
    EXPECT_FALSE(f->Closing());
    Shown.clear();
    OnSearch([](TNvSearchForm* s) { QTest::keyClick(s, Qt::Key_Escape); });
    PostMessage(f->Handle(), WM_SHOWSEARCHFORM, WPARAM(2), LPARAM(2));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown, QStringList{QStringLiteral("frmProjectSearch")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Cancel clicked while the typed line's amount editor is still open asks as closing does:
// Cancel keeps the window and the line,
// No closes it with nothing stored.
TEST_F(VoucherWindowTest, CancelOverTypedLinesAsksBeforeDiscardingThem)
{
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    TfrmJV* f = Open();
    const int before = Count(QStringLiteral("select count(*) from JV"));
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("250"));  // the amount's editor still open
    ASSERT_TRUE(f->buttonCancel->isVisible() && f->buttonCancel->isEnabled());
    dialogs.Answer(mrCancel);
    QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Data has not been saved yet, do you wish to save your data?")});
    ASSERT_FALSE(FormGone());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Line("GLACCOUNT"), QStringLiteral("6201"));
    dialogs.Answer(mrNo);
    QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_TRUE(WaitFor([this] { return FormGone(); }));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// On a 1024x768 screen the voucher's date box shows the whole date in the current format.
TEST_F(VoucherWindowTest, TheDateBoxHoldsTheWholeDateOnASmallScreen)
{
    TfrmJV* f = Open();
    f->resize(1000, 620);
    QCoreApplication::processEvents();
    TDBDateEdit* date = f->editTransDate;
    ASSERT_TRUE(date->isVisible());
    // The widest day and month of the year in the format.
    const QString text = FormatDateTime(date->DateFormat(), EncodeDate(2026, 9, 28));
    const int room = date->width() - date->ButtonWidth() - 8;
    EXPECT_GE(room, date->fontMetrics().horizontalAdvance(text))
        << text.toStdString() << " in " << date->width() << " pixels";
}

// The printed-form box names the voucher's form whole, on a large screen and a small one alike,
// also once a skin has restyled the shown window (a clerk reads which form the voucher prints on).
TEST_F(VoucherWindowTest, TheFormBoxShowsTheWholeNameOfTheVouchersForm)
{
    // A name as long as the forms a company names for itself.
    ExecCommit(QStringLiteral("update TEMPLATE set NAME = 'Bukti Jurnal Umum Kantor Pusat' where TEMPLATEID = %1")
                   .arg(TemplateOf(14)));
    TfrmJV* f = Open();
    QComboBox* box = f->cboTemplate;
    ASSERT_TRUE(box->isVisible());
    ASSERT_FALSE(box->currentText().isEmpty());
    struct Look {
        const char* name;
        const char* sheet;  // the boxes' style as a skin gives it
    };
    const Look looks[] = {{"plain", ""}, {"skinned", "QComboBox { background-color: #ffffff; border: 1px solid #4a6f9c; }"}};
    for (const Look& look : looks)
    for (const QSize size : {QSize(1400, 860), QSize(830, 620)}) {
        SCOPED_TRACE(look.name);
        SCOPED_TRACE(size.width());
        f->setStyleSheet(QString::fromLatin1(look.sheet));
        f->resize(size);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The box draws its text a few pixels in from the edge of its field.
        const int field = testsupport::ComboTextField(box);
        EXPECT_GE(field, box->fontMetrics().horizontalAdvance(box->currentText()) + 6)
            << box->currentText().toStdString() << " in " << field << " pixels";
    }
}

// The save buttons show their whole captions in the window's language, on a large screen and a
// small one alike, with the workstation's larger font as well.
TEST_F(VoucherWindowTest, TheSaveButtonsHoldTheirWholeCaptionsOnBothScreens)
{
    const QFont standard = QApplication::font();
    struct FontBack {
        QFont Font;
        ~FontBack() { QApplication::setFont(Font); }
    } back{standard};
    QFont large = standard;
    large.setPointSizeF(standard.pointSizeF() * 1.4);
    QApplication::setFont(large);
    TfrmJV* f = Open();
    for (const QSize size : {QSize(1600, 1000), QSize(1000, 620)}) {
        f->resize(size);
        QCoreApplication::processEvents();
        for (QPushButton* b : {f->btnSaveNew, f->btnSaveClose, f->buttonCancel}) {
            ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
            // The caption as drawn (a mnemonic's "&" takes no room, "&&" shows one "&").
            QString caption = b->text();
            caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'));
            caption.replace(QChar(1), QLatin1Char('&'));
            // The style's own room around the caption is what the button asks for beyond the text.
            const int text = b->fontMetrics().horizontalAdvance(caption);
            const int frame = b->sizeHint().width() - text;
            EXPECT_GE(b->width() - frame, text)
                << caption.toStdString() << " in " << b->width() << " pixels at " << size.width() << "x" << size.height();
        }
    }
    EXPECT_EQ(f->btnSaveNew->text(), QStringLiteral("Simpan && Baru"));
}

// The clerk's chosen printed form is deleted by another user just before Ctrl+S, before the
// notice of it reaches the window: the save lays the window out for the kind's default form
// as it stores the voucher with it, and the window closes with nothing reported.
TEST_F(VoucherWindowTest, CtrlSOverAPrintedFormDeletedJustBeforeStoresTheDefaultOne)
{
    const int standard = TemplateOf(14);
    ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (9001, 14, 'Own voucher', 0)"));
    TfrmJV* f = Open();
    f->Module()->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(9001);
    QCoreApplication::processEvents();
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(Selected(), QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("300"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    SecondUser(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9001")).Commit();
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select TEMPLATEID from JV")), QStringList{QString::number(standard)});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:300"), QStringLiteral("1:1101:-300")}));
}

// The clerk chose an account on a line and, while the amount is still being typed, another
// clerk suspends the account: Ctrl+S with the editor open is refused naming the account,
// nothing is stored and the window stays; once the account is back in use, Ctrl+S saves the
// voucher once.
TEST_F(VoucherWindowTest, AnAccountSuspendedByAnotherClerkWhileItsLineIsTypedRefusesTheSave)
{
    TfrmJV* f = Open();
    TypeExpensePaidInCash(f);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '1101'"));
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("CREDIT"));
    Type(QStringLiteral("500"));
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("1101"))) << Errors.first().toStdString();
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    Errors.clear();
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set SUSPENDED = 0 where GLACCOUNT = '1101'"));
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST order by SEQ")),
              (QStringList{QStringLiteral("6201:500"), QStringLiteral("1101:-500")}));
}

namespace {

void MarkRefusal(TfrmJV* f, bool refused)
{
    MarkCommitRefused(*f->Module()->Database(), *f->Module()->ActiveTransaction(), refused);
}

} // namespace

// The database refuses the commit of the clerk's Ctrl+S (a commit trigger of the test's own
// that fails while the window's transaction carries a mark): the message is shown, the voucher
// stays on screen as typed and nothing is stored; Ctrl+S once the database takes commits again
// stores the voucher and its journal once.
TEST_F(VoucherWindowTest, CtrlSAfterARefusedCommitStoresTheVoucherOnce)
{
    CreateCommitRefusal(*Db);
    TfrmJV* f = Open();
    TypeExpensePaidInCash(f);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    MarkRefusal(f, true);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
    // The stored first line and the cash line still being typed, as before Ctrl+S.
    EXPECT_EQ(f->Module()->tblJVDet.RecordCount(), 1);
    EXPECT_EQ(f->Module()->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1101"));
    Errors.clear();
    MarkRefusal(f, false);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
    EXPECT_EQ(Rows(QStringLiteral("select H.GLACCOUNT, H.BASEAMOUNT from GLHIST H join JV J on J.GLHISTID = H.GLHISTID "
                                  "order by H.SEQ")),
              (QStringList{QStringLiteral("6201:500"), QStringLiteral("1101:-500")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
}

// On a 1024x768 screen, in Indonesian: the description box takes the header's spare width, so
// a line of text fits beside the number and the date, with the navigation closed (the page
// about 1000 pixels wide) or open (about 850), and the page still fits beside it.
TEST_F(VoucherWindowTest, TheDescriptionBoxTakesTheHeadersRoomOnASmallScreen)
{
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    TfrmJV* f = Open();
    const struct {
        int width;
        int room;
    } cases[] = {{1000, 280}, {850, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        f->resize(c.width, 620);
        QCoreApplication::processEvents();
        ASSERT_TRUE(f->editTransDescription->isVisible());
        EXPECT_GE(f->editTransDescription->width(), c.room);
        EXPECT_LE(f->minimumSizeHint().width(), c.width);
    }
    messages.RestoreLanguage();
}

// Ctrl+S refused while the credit's editor is still open, then Ctrl+S again once the database
// takes commits: what was typed into the open editor is stored, once.
TEST_F(VoucherWindowTest, CtrlSWithTheEditorOpenAfterARefusedCommitStoresWhatWasTyped)
{
    CreateCommitRefusal(*Db);
    TfrmJV* f = Open();
    Type(QStringLiteral("6201"));
    TabTo("DEBIT");
    Type(QStringLiteral("500"));
    Key(Qt::Key_Down);
    SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
    Type(QStringLiteral("1101"));
    TabTo("CREDIT");
    Type(QStringLiteral("500"));  // the credit's editor still open
    MarkRefusal(f, true);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_FALSE(FormGone());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    Errors.clear();
    MarkRefusal(f, false);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
}

// A refused Ctrl+S given up with Cancel and No: the window goes with nothing stored and nothing
// held; a stored voucher so given up is as stored and another clerk changes it at once.
TEST_F(VoucherWindowTest, ARefusedCtrlSGivenUpWithCancelStoresNothingAndHoldsNothing)
{
    CreateCommitRefusal(*Db);
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    TfrmJV* f = Open();
    TypeExpensePaidInCash(f);
    MarkRefusal(f, true);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    Errors.clear();
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogs.Answer(mrNo);
    QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_TRUE(WaitFor([this] { return FormGone(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JVDET")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);

    // A stored voucher, changed in its window and refused.
    auto stored = NewModule();
    AddLine(*stored, "6201", "100");
    AddLine(*stored, "1101", nullptr);
    stored->Save();
    const int jvid = stored->JVID();
    stored.reset();
    f = Open(jvid);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    GoTo(1, "DEBIT");
    Type(QStringLiteral("300"));
    Key(Qt::Key_Down);
    GoTo(2, "CREDIT");
    Type(QStringLiteral("300"));
    Key(Qt::Key_Up);
    MarkRefusal(f, true);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    Errors.clear();
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("100"), QStringLiteral("-100")}));
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    dialogs.Answer(mrNo);
    QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_TRUE(WaitFor([this] { return FormGone(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto other = NewModule(1, db2.get());
    other->OpenVoucher(jvid);
    other->tblJVDet.First();
    other->tblJVDet.Edit();
    other->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C("200"));
    other->tblJVDet.Post();
    other->tblJVDet.Last();
    other->tblJVDet.Edit();
    other->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C("200"));
    other->tblJVDet.Post();
    EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from JVDET where JVID = %1 order by SEQ").arg(jvid)),
              (QStringList{QStringLiteral("200"), QStringLiteral("-200")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
}

// Cancel over a voucher whose commit the database refuses, answered Yes (save it): the refusal
// is shown, the window stays with the voucher as typed; once the database takes commits again,
// Ctrl+S stores it once.
TEST_F(VoucherWindowTest, YesToTheCloseQuestionOverARefusedCommitKeepsTheWindowAndTheVoucher)
{
    CreateCommitRefusal(*Db);
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    TfrmJV* f = Open();
    TypeExpensePaidInCash(f);
    MarkRefusal(f, true);
    dialogs.Answer(mrYes);
    QTest::mouseClick(f->buttonCancel, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.Remaining(), 0);
    ASSERT_FALSE(FormGone());
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    Errors.clear();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 0);
    EXPECT_TRUE(f->Module()->IsNewVoucher());
    MarkRefusal(f, false);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(FormGone());
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT from JVDET order by SEQ")),
              (QStringList{QStringLiteral("0:6201:500"), QStringLiteral("1:1101:-500")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
}

// A receivable account typed into a new line shows the subsidiary column; Esc drops the line,
// and the column goes with it unless a stored line of the voucher names a subsidiary.
TEST_F(VoucherWindowTest, EscOverALineTypedWithAReceivableTakesTheSubsidiaryColumnAlong)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) "
                              "values (1, 'C-01', 'Ani', 0, 1, 0)"));
    TfrmJV* f = Open();
    TdmJV* m = f->Module();
    const auto subsidiaryShown = [this] { return ShownColumns().join(QLatin1Char(',')).contains(QLatin1String("PERSONNO=")); };
    EXPECT_FALSE(subsidiaryShown());
    struct Step {
        const char* name;
        bool storeReceivableFirst;  // a receivable line with its customer is posted before
        bool shownAfterEsc;
    };
    for (const Step& step : {Step{"no stored subsidiary", false, false}, Step{"a stored line names one", true, true}}) {
        SCOPED_TRACE(step.name);
        if (step.storeReceivableFirst) {
            SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
            Type(QStringLiteral("1201"));
            SelectGridColumnByField(f->DBGrid1, QStringLiteral("DEBIT"));
            Type(QStringLiteral("300"));
            SelectGridColumnByField(f->DBGrid1, QStringLiteral("PERSONNO"));
            Type(QStringLiteral("C-01"));
            Key(Qt::Key_Return);
            Key(Qt::Key_Down);
            ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(m->tblJVDet.State(), TDataSetState::dsInsert);
        }
        SelectGridColumnByField(f->DBGrid1, QStringLiteral("GLACCOUNT"));
        Type(QStringLiteral("1201"));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(subsidiaryShown());
        // Esc closes the cell editor, Esc again drops the line once its delete question is
        // answered OK.
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        dialogs.Answer(mrOk);
        Key(Qt::Key_Escape);
        Key(Qt::Key_Escape);
        EXPECT_EQ(dialogs.Remaining(), 0);
        BackToWindow();
        ASSERT_EQ(m->tblJVDet.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(m->tblJVDet.RecordCount(), step.storeReceivableFirst ? 1 : 0);
        EXPECT_EQ(subsidiaryShown(), step.shownAfterEsc);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    }
}
