// The salesman card typed as a clerk types: the names, a commission code keyed into the grid
// (its sentence shown beside it), OK; an unknown code brings its message and no row; closing a
// changed card asks, and Cancel keeps it. The card shows its Indonesian texts.

#include "ledger/LedgerFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "sales/SalesmanDM.h"
#include "sales/SalesmanForm.h"
#include "ui/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace ledgertest;
using namespace testsupport;
using namespace ProjectResourceString;

namespace {

class SalesmanWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Exec(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, CALCULATEFROM, CALCULATEFROMOF, SELECTRANGE, "
                            "FROMAMOUNT, TOAMOUNT, COMMISSION, COMTYPE, CALCULATEPER) values (1, 'K1', 1, 0, 0, 1000000, "
                            "5000000, 2.5, 1, 0)"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Form = new TfrmSalesman(nullptr, Db.get(), -1, 1);
        Form->setAttribute(Qt::WA_DeleteOnClose, false);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form));
    }
    void TearDown() override
    {
        delete Form;
        Messages.RestoreLanguage();
        LedgerTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    TfrmSalesman* Form = nullptr;
};

} // namespace

TEST_F(SalesmanWindowTest, AClerkKeysASalesmanWithACommissionRuleAndSaves)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("<Penjual Baru>"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblFirstName"))->text(), QStringLiteral("Nama Depan:"));
    EXPECT_EQ(Form->PageControl1->tabText(1), QStringLiteral("Catatan"));
    Form->edtFirstName->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Text(QStringLiteral("Hartono")).Type(3000));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Budi Hartono"));
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("k1")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    ASSERT_EQ(Form->Module().Commissions().size(), 1u);
    EXPECT_TRUE(Form->grdCommission->item(0, 1)->text().startsWith(QStringLiteral("Dihitung berdasarkan Jumlah")));
    ShotOfWindow(Form, "frmSalesman");
    QTest::mouseClick(Form->btnOK, Qt::LeftButton);
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select s.FIRSTNAME, s.LASTNAME, r.CODE from SALESMAN s join SALESMANCOMISSION c on "
                                  "c.SALESMANID = s.SALESMANID join COMISSIONRANGE r on r.COMISSIONID = c.COMISSIONID")),
              QStringList{QStringLiteral("Budi|Hartono|K1")});
}

TEST_F(SalesmanWindowTest, AnUnknownCodeIsRefusedAndClosingAChangedCardAsks)
{
    Form->edtLastName->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Santoso")).Type(3000));
    Form->grdCommission->setFocus();
    Form->grdCommission->setCurrentCell(0, 0);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Form->Module().Commissions().empty());
    Dialogs.Answer(mrCancel);
    Form->close();
    QTest::qWait(20);
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Questions().size(), 2u);
    EXPECT_EQ(Dialogs.Questions().back().message, MSG_CONFIRM_SAVE.Text());
    Dialogs.Answer(mrYes);
    Form->close();
    QTest::qWait(20);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select LASTNAME from SALESMAN")), QStringList{QStringLiteral("Santoso")});
}
