// The production-master windows as a clerk uses them: opened by their pages, typed into with the
// keyboard, saved with Ctrl+S while the editor is still open or with OK; a refused save leaves
// the window open with what was typed and the cursor on the field; "<New Account>" takes the
// account the chart of accounts made; the opener is told the saved key; the windows in Indonesian.

#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/NewAccountPage.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "manufacturing/ManufactureMasterDM.h"
#include "manufacturing/ProductionMasterForms.h"
#include "rtl/SysUtils.h"
#include "rtl/Format.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace ledgertest;
using namespace ProjectResourceString;
using testsupport::RowsOnFile;

namespace {

class ProductionMasterWindowsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        testsupport::AttachProgramDatabase(Dm, Db.get());
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        ExecCommit(QStringLiteral("update USERS set STDCOSTC = 1, STDCOSTE = 1, CONVSTDCOSTC = 1, PORDERC = 1, PORDERE = 1, "
                                  "COAC = 1, COAE = 1, BOMC = 1, BOME = 1 where USERID = 1"));
        testsupport::SignInUser(1);
        Main = new QWidget;
        MainHandle = RegisterWindow(Main, [this](const TMessageEvent& m) {
            if (m.Msg == 2051)
                Replies << QStringLiteral("%1:%2").arg(m.Msg).arg(m.LParam);
        });
        SetMainWindowHandle(MainHandle);
        testsupport::OpenPageRegistry();
        RegisterManufactureForms();
        testsupport::RecordShownDialogs(Errors, Dialogs);
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms();
        Dialogs.reset();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        delete Main;
        FreeUserPrivilage();
        testsupport::DetachProgramDatabase(Dm);
        LedgerTest::TearDown();
    }
    // Runs the page as a list's "New" does, the opener asking for the saved key with 2051.
    TAnchestorForm* Open(const char* page, const char* windowName, int id = -1)
    {
        return testsupport::OpenPageWindow<TAnchestorForm>(page, windowName, id, Errors, [this](TParamData& p) {
            p.CallerHandle = MainHandle;
            p.CallerMessage = 2051;
        });
    }
    template <class T = QWidget> static T* Control(QWidget* form, const char* name)
    {
        auto* w = form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Types into the control as a clerk does, then leaves it with Tab.
    static void Type(QWidget* form, const char* name, const QString& text, bool leave = true)
    {
        QWidget* w = Control(form, name);
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(w, text);
        if (leave)
            QTest::keyClick(w, Qt::Key_Tab);
    }
    static void Save(QWidget* form) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_S, Qt::ControlModifier); }
    bool Gone(QWidget* form)
    {
        QPointer<QWidget> guard(form);
        return testsupport::WaitFor([&] { return !guard || !guard->isVisible(); });
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    static void Shots(QWidget* form, const char* name) { testsupport::ShotsOnScreens(form, name, "1920x1080"); }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QStringList Errors;
    QStringList Replies;
    HWND MainHandle = 0;
    QWidget* Main = nullptr;
};

} // namespace

// A conversion cost typed in: the quote never taken, the description left empty refused with the
// cursor on it and the window kept, then saved with Ctrl+S from the open editor; the opener told.
TEST_F(ProductionMasterWindowsTest, ConversionCostTypedRefusedAndSaved)
{
    TAnchestorForm* card = Open("TShowPage_ConversionStandardCost", "frmConvertionCost");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), CAP_NEWCONVERTIONCOST.Text());
    auto* number = Control<QLineEdit>(card, "edtExpenseNo");
    EXPECT_EQ(QApplication::focusWidget(), number);
    number->selectAll();
    Type(card, "edtExpenseNo", QStringLiteral("JM'-01"));
    EXPECT_EQ(number->text(), QStringLiteral("JM-01"));
    Type(card, "edtAccount", QStringLiteral("4101"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.value(0), Format(MSG_ERROR_MUST_SPECIFIC.Text(),
                                      {O_ACCOUNTTYPE.Text(), QStringLiteral("Cost of Goods Sold / Expense / Other Expense")}));
    Errors.clear();
    auto* account = Control<QLineEdit>(card, "edtAccount");
    account->setFocus(Qt::OtherFocusReason);
    account->selectAll();
    Type(card, "edtAccount", QStringLiteral("6101"));
    EXPECT_EQ(Control<QComboBox>(card, "cboAccount")->currentText(), QStringLiteral("Freight expense"));
    Type(card, "edtStdCost", QStringLiteral("1500.25"), false);
    Save(card);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_DESCRIPTION.Text()})});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control(card, "edtDescription"));
    EXPECT_TRUE(Rows(QStringLiteral("select EXPENSEID from PRODEXPENSE")).isEmpty());
    Errors.clear();
    Type(card, "edtDescription", QStringLiteral("Jam mesin"), false);
    Save(card);
    EXPECT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSENO, EXPENSENAME, GLACCOUNT, DEFSTANDARDCOST, SUSPENDED from PRODEXPENSE")),
              QStringList{QStringLiteral("JM-01|Jam mesin|6101|1500.25|0")});
    QApplication::processEvents();
    const QString id = Rows(QStringLiteral("select EXPENSEID from PRODEXPENSE")).value(0);
    EXPECT_EQ(Replies, QStringList{QStringLiteral("2051:") + id});
}

// "<New Account>" while the list is dropped down opens the chart of accounts; the account made
// there comes back with 1025 and is the conversion cost's.
TEST_F(ProductionMasterWindowsTest, ConversionCostTakesANewAccount)
{
    using TPage = testsupport::TNewAccountPage;
    // The chart of accounts answers as the test says: its page is registered before the program's.
    FreeRegisterShowPage();
    CreateRegisterShowPage().RegisterClasses({ShowPageClass<TPage>()});
    RegisterShowPageForms(*GetRegisterShowPage());
    TAnchestorForm* card = Open("TShowPage_ConversionStandardCost", "frmConvertionCost");
    ASSERT_NE(card, nullptr);
    auto* combo = Control<QComboBox>(card, "cboAccount");
    combo->showPopup();
    EXPECT_EQ(combo->itemText(0), QStringLiteral("<New Account>"));
    combo->hidePopup();
    TPage::Account = QStringLiteral("6501");
    TPage::Create = [&] {
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6501', 'Upah langsung', 19)"));
        Commit();
    };
    // Picked from the dropped list.
    combo->setFocus(Qt::OtherFocusReason);
    combo->showPopup();
    combo->setCurrentIndex(0);
    combo->hidePopup();
    Q_EMIT combo->activated(0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Control<QLineEdit>(card, "edtAccount")->text() == QStringLiteral("6501"); }))
        << Errors.join(u'|').toStdString() << " asked " << TPage::Asked.CallerMessage << " "
        << Control<QLineEdit>(card, "edtAccount")->text().toStdString() << Dialogs->Messages().join(u'|').toStdString();
    EXPECT_EQ(TPage::Asked.CallerMessage, 1025);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Upah langsung"));
    Type(card, "edtDescription", QStringLiteral("Upah"), false);
    QTest::mouseClick(Control<QPushButton>(card, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSENAME, GLACCOUNT from PRODEXPENSE")), QStringList{QStringLiteral("Upah|6501")});
    TPage::Create = nullptr;
}

// A person in charge typed in and saved with OK; a production department whose name is taken is
// refused with the name, the window kept; a new one left empty closes without a question.
TEST_F(ProductionMasterWindowsTest, PersonInChargeAndProductionDepartment)
{
    TAnchestorForm* pic = Open("TShowPage_PersonInCharge", "frmInCharge");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->windowTitle(), QStringLiteral("New Person In Charge"));
    auto* number = Control<QLineEdit>(pic, "editChargeNo");
    number->selectAll();
    Type(pic, "editChargeNo", QStringLiteral("   "));
    EXPECT_EQ(number->text(), QString());
    QTest::keyClicks(Control(pic, "edtName"), QStringLiteral("Budi"));
    QTest::keyClick(Control(pic, "edtName"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Control(pic, "edtJobTitle"));
    QTest::keyClicks(Control(pic, "edtJobTitle"), QStringLiteral("Mandor"));
    QTest::mouseClick(Control<QPushButton>(pic, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(pic->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), number);
    Errors.clear();
    QTest::keyClicks(number, QStringLiteral("PJ-7"));
    QTest::mouseClick(Control<QPushButton>(pic, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(Gone(pic)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select INCHARGENO, INCHARGENAME, JOBTITLE from PERSONINCHARGE")),
              QStringList{QStringLiteral("PJ-7|Budi|Mandor")});
    EXPECT_EQ(Errors, QStringList());

    Exec(QStringLiteral("insert into PRODDEPARTMENT (PRODDEPARTMENTID, PRODDEPARTMENTNAME) values (50, 'Perakitan')"));
    Commit();
    TAnchestorForm* dept = Open("TShowPage_ProdDepartment", "frmProdDepartment");
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(dept->windowTitle(), QStringLiteral("<New Production Department>"));
    Type(dept, "edtName", QStringLiteral("Perakitan"));
    QTest::keyClicks(Control(dept, "memDescription"), QStringLiteral("Lantai dua"));
    Save(dept);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Perakitan")})});
    EXPECT_TRUE(dept->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Control(dept, "edtName"));
    EXPECT_EQ(Control<QLineEdit>(dept, "edtName")->text(), QStringLiteral("Perakitan"));
    Errors.clear();
    Control<QLineEdit>(dept, "edtName")->selectAll();
    Type(dept, "edtName", QStringLiteral("Pengecatan"), false);
    Save(dept);
    EXPECT_TRUE(Gone(dept)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select PRODDEPARTMENTNAME, DESCRIPTION from PRODDEPARTMENT where PRODDEPARTMENTID <> 50")),
              QStringList{QStringLiteral("Pengecatan|Lantai dua")});

    TAnchestorForm* empty = Open("TShowPage_ProdDepartment", "frmProdDepartment");
    ASSERT_NE(empty, nullptr);
    QTest::mouseClick(Control<QPushButton>(empty, "btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(Gone(empty));
    EXPECT_TRUE(Dialogs->Messages().isEmpty());
}

// The windows speak Indonesian; each is looked at on the two screens.
TEST_F(ProductionMasterWindowsTest, TheWindowsSpeakIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const struct {
        const char* Page;
        const char* Window;
        const char* Label;
        const char* Text;
    } windows[] = {
        {"TShowPage_ConversionStandardCost", "frmConvertionCost", "lblStdCost", "Biaya Standar &Bawaan/Jam"},
        {"TShowPage_PersonInCharge", "frmInCharge", "lblJobTitle", "Jabatan"},
        {"TShowPage_ProdDepartment", "frmProdDepartment", "lblName", "Nama Dept. Produksi:"},
        {"TShowPage_BOMCategory", "frmBOMCategory", "lblName", "Nama:"},
    };
    for (const auto& w : windows) {
        TAnchestorForm* form = Open(w.Page, w.Window);
        ASSERT_NE(form, nullptr) << w.Window;
        EXPECT_EQ(Control<QLabel>(form, w.Label)->text(), QString::fromLatin1(w.Text)) << w.Window;
        EXPECT_EQ(Control<QPushButton>(form, "btnCancel")->text(), QStringLiteral("&Batal"));
        Shots(form, w.Window);
        QTest::mouseClick(Control<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        EXPECT_TRUE(Gone(form));
    }
    EXPECT_EQ(Errors, QStringList());
}

// A product category typed and saved with Enter moving on and OK; the opener is told its key; a
// taken name is refused with the window kept.
TEST_F(ProductionMasterWindowsTest, ProductCategoryTypedAndSaved)
{
    Exec(QStringLiteral("insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (70, 'Lemari')"));
    Commit();
    TAnchestorForm* card = Open("TShowPage_BOMCategory", "frmBOMCategory");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), STRNEW_PRODCATEG.Text());
    EXPECT_EQ(QApplication::focusWidget(), Control(card, "edtName"));
    QTest::keyClicks(Control(card, "edtName"), QStringLiteral("Lemari"));
    QTest::mouseClick(Control<QPushButton>(card, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_CATEGORYNAME.Text()})});
    EXPECT_TRUE(card->isVisible());
    Errors.clear();
    Control<QLineEdit>(card, "edtName")->selectAll();
    QTest::keyClicks(Control(card, "edtName"), QStringLiteral("Kursi"));
    Save(card);
    EXPECT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    const QString id = Rows(QStringLiteral("select CATEGORYID from BOMCATEGORY where DESCRIPTION = 'Kursi'")).value(0);
    EXPECT_FALSE(id.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(Replies, QStringList{QStringLiteral("2051:") + id});
}

// A save whose commit the server refuses is told; the window stays open with what was typed and
// nothing is stored; the next Ctrl+S stores it once.
TEST_F(ProductionMasterWindowsTest, ARefusedCommitKeepsTheWindowAndStoresNothing)
{
    auto* card = qobject_cast<TfrmConvertionCost*>(Open("TShowPage_ConversionStandardCost", "frmConvertionCost"));
    ASSERT_NE(card, nullptr);
    Type(card, "edtDescription", QStringLiteral("Jam mesin"));
    Type(card, "edtAccount", QStringLiteral("6101"), false);
    card->Module()->OnBeforeCommit = [] { throw Exception(QStringLiteral("server gone")); };
    Save(card);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("server gone")});
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Control<QLineEdit>(card, "edtDescription")->text(), QStringLiteral("Jam mesin"));
    EXPECT_EQ(Control<QLineEdit>(card, "edtAccount")->text(), QStringLiteral("6101"));
    EXPECT_TRUE(Rows(QStringLiteral("select EXPENSEID from PRODEXPENSE")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select TRANSACTIONID from TRANSHISTORY where KINDCODE = 139")).isEmpty());
    Errors.clear();
    card->Module()->OnBeforeCommit = nullptr;
    Save(card);
    EXPECT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select EXPENSENAME, GLACCOUNT from PRODEXPENSE")), QStringList{QStringLiteral("Jam mesin|6101")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 139")), QStringList{QStringLiteral("1")});
}

// The two standard-cost adjustment pages open their windows in Indonesian, a new adjustment each.
TEST_F(ProductionMasterWindowsTest, TheStandardCostAdjustmentPagesOpenTheirWindows)
{
    testsupport::ScopedIndonesianMessages indonesian;
    const struct {
        const char* Page;
        const char* Window;
        const char* Title;
        const char* Select;
    } windows[] = {
        {"TShowPage_ItemStandardCostAdj", "frmItemsStandardCost", "Penyesuaian Biaya Standar Barang Baru", "Pilih Barang"},
        {"TShowPage_ConversionStandardCostAdj", "frmConversionsStandardCost", "Biaya Standar Baru", "Pilih Biaya"},
    };
    for (const auto& w : windows) {
        TAnchestorForm* form = Open(w.Page, w.Window);
        ASSERT_NE(form, nullptr) << w.Window;
        EXPECT_EQ(form->windowTitle(), QString::fromLatin1(w.Title));
        EXPECT_EQ(Control<QLabel>(form, "Label1")->text(), QStringLiteral("No. Biaya Stan&dar"));
        EXPECT_EQ(Control<QPushButton>(form, "btnSelectItem")->text(), QString::fromLatin1(w.Select));
        QTest::mouseClick(Control<QPushButton>(form, "buttonCancel"), Qt::LeftButton);
        EXPECT_TRUE(Gone(form));
    }
    EXPECT_EQ(Errors, QStringList());
}

// The person-in-charge and production-department cards in their own words: the captions of a new
// and a stored record, the required edits in the entry colour, each missing field refused with
// its text and the cursor on it, a quote never taken, and the opener told the saved key.
TEST_F(ProductionMasterWindowsTest, PersonInChargeAndDepartmentInTheirOwnWords)
{
    TAnchestorForm* pic = Open("TShowPage_PersonInCharge", "frmInCharge");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->windowTitle(), QStringLiteral("New Person In Charge"));
    auto* number = Control<QLineEdit>(pic, "editChargeNo");
    auto* name = Control<QLineEdit>(pic, "edtName");
    auto* title = Control<QLineEdit>(pic, "edtJobTitle");
    EXPECT_EQ(WidgetColor(number), EditEntryColor);
    EXPECT_EQ(WidgetColor(name), EditEntryColor);
    EXPECT_NE(WidgetColor(title), EditEntryColor);
    const struct {
        const char* Number;
        const char* Name;
        const char* Refusal;
        QLineEdit* Focus;
    } refusals[] = {
        {"", "Budi", "Person Charge No. has not been entered", number},
        {"PJ-1", "", "Charge Name has not been entered", name},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.Refusal);
        Errors.clear();
        number->selectAll();
        Type(pic, "editChargeNo", QString::fromLatin1(r.Number).isEmpty() ? QStringLiteral(" ") : QString::fromLatin1(r.Number));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, QString::fromLatin1(r.Name));
        Save(pic);
        EXPECT_EQ(Errors, QStringList{QString::fromLatin1(r.Refusal)});
        EXPECT_TRUE(pic->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), r.Focus);
    }
    Errors.clear();
    QTest::keyClicks(name, QStringLiteral("Bu'di"));
    EXPECT_EQ(name->text(), QStringLiteral("Budi"));
    QTest::mouseClick(Control<QPushButton>(pic, "btnOK"), Qt::LeftButton);
    EXPECT_TRUE(Gone(pic)) << Errors.join(u'|').toStdString();
    const QString id = Rows(QStringLiteral("select INCHARGEID from PERSONINCHARGE where INCHARGENO = 'PJ-1'")).value(0);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(testsupport::WaitFor([&] { return Replies.contains(QStringLiteral("2051:") + id); })) << Replies.join(u'|').toStdString();
    TAnchestorForm* stored = Open("TShowPage_PersonInCharge", "frmInCharge", id.toInt());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->windowTitle(), QStringLiteral("Person In Charge PJ-1, Budi"));
    QTest::mouseClick(Control<QPushButton>(stored, "btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(Gone(stored));

    TAnchestorForm* dept = Open("TShowPage_ProdDepartment", "frmProdDepartment");
    ASSERT_NE(dept, nullptr);
    EXPECT_EQ(WidgetColor(Control(dept, "edtName")), EditEntryColor);
    EXPECT_NE(WidgetColor(Control(dept, "memDescription")), EditEntryColor);
    QTest::keyClicks(Control(dept, "memDescription"), QStringLiteral("Lantai satu"));
    Save(dept);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Production Department Name has not been entered")});
    EXPECT_EQ(QApplication::focusWidget(), Control(dept, "edtName"));
    Errors.clear();
    Type(dept, "edtName", QStringLiteral("Pemotongan"), false);
    Save(dept);
    EXPECT_TRUE(Gone(dept)) << Errors.join(u'|').toStdString();
    const QString deptID = Rows(QStringLiteral("select PRODDEPARTMENTID from PRODDEPARTMENT where PRODDEPARTMENTNAME = 'Pemotongan'")).value(0);
    ASSERT_FALSE(deptID.isEmpty());
    TAnchestorForm* storedDept = Open("TShowPage_ProdDepartment", "frmProdDepartment", deptID.toInt());
    ASSERT_NE(storedDept, nullptr);
    EXPECT_EQ(storedDept->windowTitle(), QStringLiteral("Production Department Pemotongan"));
    QTest::mouseClick(Control<QPushButton>(storedDept, "btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(Gone(storedDept));
    EXPECT_EQ(Errors, QStringList());
}

// The conversion-cost card in its own words: the number and the description in the entry colour,
// the caption of a stored record, the standard cost hidden from a user without a conversion
// standard-cost right (the value still stored), Delete emptying the account, and a typed new card
// closed with "No" to the question leaving nothing behind.
TEST_F(ProductionMasterWindowsTest, ConversionCostCardInItsOwnWords)
{
    TAnchestorForm* card = Open("TShowPage_ConversionStandardCost", "frmConvertionCost");
    ASSERT_NE(card, nullptr);
    auto* number = Control<QLineEdit>(card, "edtExpenseNo");
    auto* description = Control<QLineEdit>(card, "edtDescription");
    EXPECT_EQ(WidgetColor(number), EditEntryColor);
    EXPECT_EQ(WidgetColor(description), EditEntryColor);
    EXPECT_NE(WidgetColor(Control<QLineEdit>(card, "edtAccount")), EditEntryColor);
    number->selectAll();
    Type(card, "edtExpenseNo", QStringLiteral("LS-01"));
    Type(card, "edtDescription", QStringLiteral("Listrik"));
    Type(card, "edtAccount", QStringLiteral("6101"), false);
    QTest::keyClick(Control<QLineEdit>(card, "edtAccount"), Qt::Key_Delete);
    EXPECT_EQ(qobject_cast<TfrmConvertionCost*>(card)->Module()->tblMaster.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(),
              QString());
    Type(card, "edtAccount", QStringLiteral("6101"), false);
    Save(card);
    ASSERT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    const QString id = Rows(QStringLiteral("select EXPENSEID from PRODEXPENSE where EXPENSENO = 'LS-01'")).value(0);
    ASSERT_FALSE(id.isEmpty());

    // Only the standard-cost rights: the card opens without the standard cost per hour.
    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTC = 0, CONVSTDCOSTE = 0 where USERID = 1"));
    TAnchestorForm* stored = Open("TShowPage_ConversionStandardCost", "frmConvertionCost", id.toInt());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->windowTitle(), QStringLiteral("Conversion Cost LS-01, Listrik"));
    EXPECT_FALSE(Control(stored, "edtStdCost")->isVisible());
    EXPECT_FALSE(Control(stored, "lblStdCost")->isVisible());
    QTest::mouseClick(Control<QPushButton>(stored, "btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(Gone(stored));
    EXPECT_EQ(Rows(QStringLiteral("select DEFSTANDARDCOST from PRODEXPENSE")), QStringList{QStringLiteral("0")});

    // A new card typed into and closed: the question, "No", nothing stored.
    TAnchestorForm* fresh = Open("TShowPage_ConversionStandardCost", "frmConvertionCost");
    ASSERT_NE(fresh, nullptr);
    Type(fresh, "edtDescription", QStringLiteral("Upah"));
    Dialogs->Answer(mrNo);
    QTest::mouseClick(Control<QPushButton>(fresh, "btnCancel"), Qt::LeftButton);
    EXPECT_TRUE(Gone(fresh));
    EXPECT_EQ(Dialogs->Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PRODEXPENSE")), QStringList{QStringLiteral("1")});
}

// A product category closed with its name typed and unsaved: "Yes" saves it and the opener is
// told its new key; a stored one renamed to a name another has and closed with "Yes" is refused
// with the window kept as typed, "No" then leaves it as it was; a rename saved with OK is kept
// in the audit trail with the old and the new name.
TEST_F(ProductionMasterWindowsTest, ProductCategoryClosedUnsavedAsksAndKeepsWhatIsRefused)
{
    Exec(QStringLiteral("insert into BOMCATEGORY (CATEGORYID, DESCRIPTION) values (70, 'Lemari')"));
    Commit();
    const bool audited = Rows(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where "
                                             "RDB$TRIGGER_NAME = 'AUDIT_TRIG'")) == QStringList{QStringLiteral("0")};
    TAnchestorForm* card = Open("TShowPage_BOMCategory", "frmBOMCategory");
    ASSERT_NE(card, nullptr);
    Type(card, "edtName", QStringLiteral("Meja"), false);
    Dialogs->Answer(mrYes);
    QTest::mouseClick(Control<QPushButton>(card, "btnCancel"), Qt::LeftButton);
    ASSERT_TRUE(Gone(card)) << Errors.join(u'|').toStdString();
    const QString id = Rows(QStringLiteral("select CATEGORYID from BOMCATEGORY where DESCRIPTION = 'Meja'")).value(0);
    ASSERT_FALSE(id.isEmpty()) << Errors.join(u'|').toStdString();
    QApplication::processEvents();
    EXPECT_EQ(Replies, QStringList{QStringLiteral("2051:") + id});
    EXPECT_EQ(Dialogs->Messages(), QStringList{MSG_CONFIRM_SAVE.Text()});

    TAnchestorForm* stored = Open("TShowPage_BOMCategory", "frmBOMCategory", id.toInt());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->windowTitle(), STR_CATEGORY.Text() + QStringLiteral(" Meja"));
    Control<QLineEdit>(stored, "edtName")->selectAll();
    Type(stored, "edtName", QStringLiteral("Lemari"), false);
    Dialogs->Answer(mrYes);
    QTest::mouseClick(Control<QPushButton>(stored, "btnCancel"), Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_CATEGORYNAME.Text()})});
    ASSERT_TRUE(stored->isVisible());
    EXPECT_EQ(Control<QLineEdit>(stored, "edtName")->text(), QStringLiteral("Lemari"));
    Errors.clear();
    Dialogs->Answer(mrNo);
    QTest::mouseClick(Control<QPushButton>(stored, "btnCancel"), Qt::LeftButton);
    ASSERT_TRUE(Gone(stored)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select CATEGORYID, DESCRIPTION from BOMCATEGORY order by 1")),
              (QStringList{QStringLiteral("%1|Meja").arg(id), QStringLiteral("70|Lemari")}));

    TAnchestorForm* renamed = Open("TShowPage_BOMCategory", "frmBOMCategory", id.toInt());
    ASSERT_NE(renamed, nullptr);
    Control<QLineEdit>(renamed, "edtName")->selectAll();
    Type(renamed, "edtName", QStringLiteral("Meja Makan"), false);
    QTest::mouseClick(Control<QPushButton>(renamed, "btnOK"), Qt::LeftButton);
    ASSERT_TRUE(Gone(renamed)) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from BOMCATEGORY where CATEGORYID = %1").arg(id)),
              QStringList{QStringLiteral("Meja Makan")});
    if (audited)
        EXPECT_EQ(Rows(QStringLiteral("select STATUS, TRANSDESCRIPTION from AUDIT where TRANSTYPE = 'BMC' order by AUDITID")),
                  (QStringList{QStringLiteral("1|") + STR_CATEGORY.Text() + QStringLiteral(" Meja"),
                               QStringLiteral("1|") + STR_CATEGORY.Text() + QStringLiteral(" Meja Makan"),
                               QStringLiteral("0|") + STR_CATEGORY.Text() + QStringLiteral(" Meja")}));
}
