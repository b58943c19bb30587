#pragma once
// The inventory adjustment window on a small company: one average-costed item in stock, an
// inventory and an adjustment account, a clerk who may create and edit adjustments, and the
// window shown in Indonesian.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/UtilitySettings.h"
#include "inventory/AdjustForm.h"
#include "inventory/AdjustItemDM.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QTableWidget>

#include <functional>
#include <initializer_list>
#include <memory>

namespace testsupport {

namespace {
constexpr int ColItem = TfrmAdjust::col(TAdjustColumn::ItemNo);
constexpr int ColNewQty = TfrmAdjust::col(TAdjustColumn::NewQty);
constexpr int ColQtyDiff = TfrmAdjust::col(TAdjustColumn::QtyDifferentRatio);
constexpr int ColDept = TfrmAdjust::col(TAdjustColumn::DeptNo);
constexpr int ColProject = TfrmAdjust::col(TAdjustColumn::ProjectNo);
constexpr int ColWarehouse = TfrmAdjust::col(TAdjustColumn::WHName);
} // namespace

class AdjustWindowTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        // The company is the program's own, and the clerk is the signed-in user: the dialogs the
        // window opens (serial numbers, searches) work on it as him.
        ProgramCompanyTest::SetUp();
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5101', 'Selisih persediaan', 18)",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('A', 0, 'PCS', '1301', 'Baut')",
                 "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
                 "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 80, 0, 0, 2026, 1, 'P', "
                 "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
            ExecCommit(QString::fromLatin1(s));
        // The signed-in clerk may create and edit adjustments.
        AddUser(1, QStringLiteral("CLERK"), 2);
        SetCurrentUserID(1);
        ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
        // A new installation speaks Indonesian: the window and its messages alike.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = std::make_unique<TfrmAdjust>(nullptr, Db.get(), 1, -1);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    void TearDown() override
    {
        Form.reset();
        Preferences.reset();
        Messages.RestoreLanguage();
        SetCurrentUserID(0);
        ProgramCompanyTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The clerk types the adjustment account over the one this workstation used last, Tabs on,
    // and goes to the first line's item cell.
    bool TypeAccountAndGoToTheFirstItem()
    {
        Form->editAccntNo->setFocus();
        if (!ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("5101")).Key(Qt::Key_Tab).Type(3000))
            return false;
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, ColItem);
        return true;
    }
    // From the item cell: the item, Tab over the cells between, the quantity difference, Down.
    static bool TypeItemAndDifference(const QString& item, const QString& difference)
    {
        return ClerkKeyboard()
            .Text(item)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(difference)
            .Key(Qt::Key_Down)
            .Type(5000);
    }

    // The window again on an adjustment (-1 new), with the company's preferences as the change
    // makes them (none: as they stand).
    void Reopen(int itemAdjID, const std::function<void(TPreferenceData&)>& preferences = {})
    {
        Form.reset();
        if (preferences) {
            Preferences.reset();
            Preferences = std::make_unique<ScopedPreferences>();
            preferences(*GetPreferenceData());
        }
        Form = std::make_unique<TfrmAdjust>(nullptr, Db.get(), 1, itemAdjID);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // An adjustment stored by the module on the adjustment account, a line of item A for each
    // difference; its key.
    int StoreAdjustment(std::initializer_list<int> differences, const QString& description = {})
    {
        TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(-1);
        dm.SetAdjAccount(QStringLiteral("5101"));
        if (!description.isEmpty())
            dm.SetDescription(description);
        for (const int difference : differences) {
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, QStringLiteral("A"));
            dm.SetLineQtyDifference(i, Currency(difference));
            dm.PostLine(i);
        }
        dm.SaveAndCommit();
        return dm.Header().ItemAdjID;
    }
    // The company keeps departments and projects on its lines: the window shows their columns.
    void UseDepartmentsAndProjects()
    {
        Reopen(-1, [](TPreferenceData& p) {
            p.MultiDepartment = true;
            p.MultiProject = true;
        });
    }
    // Tab over n cells.
    static ClerkKeyboard& Tabs(ClerkKeyboard& keys, int n)
    {
        for (int i = 0; i < n; ++i)
            keys.Key(Qt::Key_Tab);
        return keys;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<ScopedPreferences> Preferences;
    std::unique_ptr<TfrmAdjust> Form;
};

} // namespace testsupport
