#pragma once
// The quick-setup wizard opened through its page on a new company, as the program opens it, with
// the clerk's keys and clicks on its shown window: what the wizard tests share.

#include "support/UserRights.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UtilityQuery.h"
#include "core/UserPrivilage.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccDummyForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/ItemDummyDM.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "shell/QuickSetupDM.h"
#include "shell/QuickSetupForm.h"
#include "setup/VendorInvoiceForm.h"
#include "setup/CurrencyDM.h"
#include "data/IBCustomDataSet.h"
#include "ui/NvDBGrid.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableWidget>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

using namespace testsupport;

namespace quicksetuptest {

class QuickSetupWizardTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // A new company holds the default printed forms, the inventory adjustments' among them
        // (opening stock is stored as adjustments).
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) "
                                  "values (13, 13, 'Penyesuaian Persediaan', 1)"));
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("ADMIN"), 0);
        GrantEveryRight();
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [this](const TMessageEvent& m) { MainMessages << m.Msg; });
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterQuickSetupForms();
        // the company's settings as the program loads them at sign-in
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
        TdmQS::SetStandardFolder(QStringLiteral(KESTROVA_SOURCE_DIR "/resources/Data Excel"));
        RecordShownErrors(Errors, true);
    }

    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        TdmQS::SetStandardFolder(QString());
        FreeCompanyData();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // The administrator of a new company holds every right.
    void GrantEveryRight() { testsupport::GrantEveryRight(*Db, 1); }

    TfrmQuickSetup* OpenWizard()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_QuickSetup")); }));
        TfrmQuickSetup* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmQuickSetup") && w->isVisible())
                    found = qobject_cast<TfrmQuickSetup*>(w);
            return found != nullptr;
        });
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        }
        return found;
    }

    // What the company file holds, committed, read through a connection of its own.
    QString Scalar(const QString& sql) { return RowsOnFile(Company.Path(), sql).value(0); }

    static void Click(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Types the text into the grid's selected cell and takes it with Enter.
    static void TypeCell(TDBGrid* grid, const QString& text)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        if (!text.isEmpty())
            QTest::keyClicks(target, text);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Return);
        QApplication::processEvents();
    }

    // A new row at the end of the grid: the last row, then the down arrow.
    static void NewRow(TDBGrid* grid)
    {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        // the first column the setup shows
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->Visible()) {
                grid->SetSelectedIndex(i);
                break;
            }
    }
    // A new row of the grid with its cells typed one after the other.
    static void TypeRow(TDBGrid* grid, std::initializer_list<QString> cells)
    {
        NewRow(grid);
        for (const QString& cell : cells)
            TypeCell(grid, cell);
    }
    static void TypeRow(TDBGrid* grid, std::initializer_list<const char*> cells)
    {
        NewRow(grid);
        for (const char* cell : cells)
            TypeCell(grid, QString::fromLatin1(cell));
    }

    // The row of the standard bank account 110102 in the cash and bank grid, or -1.
    static int BankRow(TfrmQuickSetup* w)
    {
        const auto& rows = w->frmCashBank->Grid()->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].GLAccount == QLatin1String("110102"))
                return int(i);
        return -1;
    }

    // Walks from the welcome page to the company page with the standard data made.
    void ToCompanyPage(TfrmQuickSetup* w, ScriptedDialogs& dialogs)
    {
        EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsWelcome);
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsSetupOption);
        EXPECT_TRUE(w->rbBasic->isChecked());
        dialogs.Answer(mrYes);
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    }

    // The opening balance of the current person row as the clerk types it: the "Opening
    // Balance" button, one invoice of that amount in the window it opens, OK.
    void TypeOpeningBalance(TfrmQuickSetup* w, bool customers, const QString& amount)
    {
        QPushButton* button = customers ? w->btnSplitCust : w->btnSplitVend;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            TfrmVendorInv* window = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmVendorInv*>(top); f && f->isVisible())
                    window = f;
            if (!window) {
                ADD_FAILURE() << "no opening-balance window";
                return;
            }
            shown = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QApplication::setActiveWindow(window);
            window->Grid1->setCurrentCell(0, 2);
            window->Grid1->setFocus();
            QTest::keyClick(window->Grid1, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->selectAll();
            QTest::keyClicks(editor, amount);
            QTest::keyClick(editor, Qt::Key_Tab);
            QTest::mouseClick(window->btnOK, Qt::LeftButton);
            if (window->isVisible())
                window->SetModalResult(mrCancel);
        });
        Click(button);
        EXPECT_TRUE(shown);
    }

    std::unique_ptr<TdmDatabase> Dm;
    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
    QList<unsigned> MainMessages;
};

} // namespace quicksetuptest
