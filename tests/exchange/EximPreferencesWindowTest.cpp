// The export and import preferences dialog as a clerk of B uses it, in Indonesian as a new
// installation shows it: the modes and the grids they enable, a mapping row added with the
// keyboard whose cells take values from their lists only, the customer picked by name and
// number, a refused save that keeps the dialog open, and OK storing everything.
#include "ExchangeTwoCompanies.h"
#include "exchange/EximPreferencesDM.h"
#include "exchange/EximPreferencesForm.h"

#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace exchangetest;

class EximPreferencesWindowTest : public ExchangeTest {};

TEST_F(EximPreferencesWindowTest, AClerkMapsABranchCustomerAndSavesWithOK)
{
    B->Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    for (const char* sql : {"insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (11, 'C-11', 0, "
                            "'Toko Abadi', 1, 0)",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (12, 'C-12', 0, "
                            "'Toko Abadi', 1, 0)"})
        B->Exec(QString::fromLatin1(sql));
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    testsupport::ScriptedDialogs dialogs;

    TfrmEximPref form(B->Db.get());
    form.AfterConstruction();
    form.LoadOwnLanguage();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // A new installation: customer and warehouse "Must Exists", department "Imported if Exists",
    // the grids off; the captions Indonesian.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Preferensi Ekspor Impor"));
    EXPECT_EQ(form.PageControldata->tabText(0), QStringLiteral("Pelanggan"));
    EXPECT_EQ(form.rbCustMustExists->text(), QStringLiteral("Harus Ada"));
    EXPECT_EQ(form.GridCustomer->horizontalHeaderItem(2)->text(), QStringLiteral("Dipetakan ke Pelanggan"));
    EXPECT_TRUE(form.rbCustMustExists->isChecked());
    EXPECT_TRUE(form.rbDeptMustExists->isChecked());
    EXPECT_FALSE(form.GridCustomer->isEnabled());
    for (const char* size : {"1024x768", "1920x1080"}) {
        qputenv("KESTROVA_SCREEN", size);
        testsupport::ShotOfWindow(&form, "frmEximPref");
    }

    // "Mapped" with an empty grid is refused on OK and the dialog stays open.
    QTest::mouseClick(form.rbCustMapped, Qt::LeftButton);
    EXPECT_TRUE(form.GridCustomer->isEnabled());
    dialogs.Answer(mrOk);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Rincian pemetaan belum ditentukan !")});
    EXPECT_TRUE(form.isVisible());

    // A row added with Insert; the customer list shows name and number, and the second is chosen.
    form.GridCustomer->setFocus();
    QTest::keyClick(form.GridCustomer, Qt::Key_Insert);
    ASSERT_EQ(form.GridCustomer->rowCount(), 1);
    auto* branch = qobject_cast<QComboBox*>(form.GridCustomer->cellWidget(0, 0));
    auto* currency = qobject_cast<QComboBox*>(form.GridCustomer->cellWidget(0, 1));
    auto* customer = qobject_cast<QComboBox*>(form.GridCustomer->cellWidget(0, 2));
    ASSERT_TRUE(branch && currency && customer);
    EXPECT_FALSE(branch->isEditable()) << "cells take values from their lists only";
    branch->setCurrentIndex(branch->findText(QStringLiteral("jkt")));
    currency->setCurrentIndex(currency->findText(QStringLiteral("IDR")));
    ASSERT_EQ(customer->count(), 2);
    EXPECT_EQ(customer->itemText(0), QStringLiteral("Toko Abadi, C-11"));
    customer->setCurrentIndex(1);
    for (const char* size : {"1024x768", "1920x1080"}) {
        qputenv("KESTROVA_SCREEN", size);
        testsupport::ShotOfWindow(&form, "frmEximPref-mapped");
    }
    QTest::keyClicks(form.edtPassword, QStringLiteral("kunci"));
    EXPECT_EQ(form.edtPassword->echoMode(), QLineEdit::Password);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(B->Rows(QStringLiteral("select BRANCHCODE, CURRENCYNAME, CUSTOMERID from EXIMPREFCUSTOMER")),
              QStringList{QStringLiteral("jkt|IDR|12")});
    EXPECT_EQ(B->Rows(QStringLiteral("select CUSTOMERDATA, ENDECRYPTPASS starting with 'KXP1:' from EXIMPREFERENCE")),
              QStringList{QStringLiteral("1|True")});
    messages.RestoreLanguage();
    SaveLanguageSetting(0);
}
