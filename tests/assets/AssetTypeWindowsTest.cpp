// The cards of fiscal fixed-asset types and fixed-asset types as a clerk uses them: opened by
// their pages, typed into with the keyboard, the rate computed from the method and the life, the
// fiscal type shown on the type's card, "<New Fiscal Asset>" opening a new fiscal type whose key
// comes back, saved with OK; captions in Indonesian; a type in use refused for deletion.
#include "AssetWindowFixture.h"

#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetTypeForms.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"

#include "ui/AnchestorForm.h"
#include "vcl/DBCtrls.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace assettest;

class AssetTypeWindowsTest : public AssetWindowTest {
protected:
    void Type(QWidget* form, const char* name, const QString& text)
    {
        QWidget* w = Control(form, name);
        w->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
    QString Text(QWidget* form, const char* name) { return qobject_cast<QLineEdit*>(Control(form, name))->text(); }
    void Ok(QWidget* form)
    {
        QPointer<QWidget> guard(form);
        QTest::mouseClick(qobject_cast<QPushButton*>(Control(form, "btnOK")), Qt::LeftButton);
        EXPECT_TRUE(testsupport::WaitFor([&] { return !guard || !guard->isVisible(); })) << form->objectName().toStdString() << ": " << Errors.join(u'|').toStdString();
    }
};

TEST_F(AssetTypeWindowsTest, AFiscalTypeGetsItsRateFromItsMethodAndLife)
{
    TAnchestorForm* card = ShowPage(QStringLiteral("TShowPage_FiscalFixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFisFAType"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("New Fiscal Fixed Asset Type"));
    Type(card, "edtFisType", QStringLiteral("Kelompok 2"));
    Pick(card, "cboDepMethod", QStringLiteral("Straight Line Method"));
    Type(card, "edtEstLife", QStringLiteral("8"));
    EXPECT_EQ(Text(card, "edtRate"), QStringLiteral("12.5"));
    Pick(card, "cboDepMethod", QStringLiteral("Declining Method"));
    EXPECT_EQ(Text(card, "edtRate"), QStringLiteral("25"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Fiscal Fixed Asset Kelompok 2"));
    Ok(card);
    EXPECT_EQ(Rows(QStringLiteral("select FAFISDESC, DEPRMETHOD, FISESTLIFE, FISRATE from FAFISCAL")),
              QStringList{QStringLiteral("Kelompok 2:13:8:25")});
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetTypeWindowsTest, ATypeShowsItsFiscalTypeAndTakesANewOneFromItsCard)
{
    Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (5, 'Kelompok 1', 25, 4, 11)"));
    Commit();
    TAnchestorForm* card = ShowPage(QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFAType"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("New Fixed Asset Type"));
    Type(card, "edtFAType", QStringLiteral("Kendaraan"));
    Pick(card, "cboFisFAType", QStringLiteral("Kelompok 1"));
    EXPECT_EQ(Text(card, "edtFisMethod"), QStringLiteral("Straight Line Method"));
    EXPECT_EQ(Text(card, "edtFisLife"), QStringLiteral("4"));
    EXPECT_EQ(Text(card, "edtFisRate"), QStringLiteral("25"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Fixed Asset Kendaraan"));

    // "<New Fiscal Asset>": a new fiscal type's card; saved, it becomes the type's.
    Pick(card, "cboFisFAType", QStringLiteral("<New Fiscal Asset>"));
    TAnchestorForm* fiscal = nullptr;
    testsupport::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmFisFAType") && w->isVisible())
                fiscal = qobject_cast<TAnchestorForm*>(w);
        return fiscal != nullptr;
    });
    if (fiscal) {
        Type(fiscal, "edtFisType", QStringLiteral("Bangunan"));
        Pick(fiscal, "cboDepMethod", QStringLiteral("Straight Line Method"));
        Type(fiscal, "edtEstLife", QStringLiteral("20"));
        Ok(fiscal);
        testsupport::WaitFor([&] { return Text(card, "edtFisLife") == QLatin1String("20"); });
        EXPECT_EQ(Text(card, "edtFisRate"), QStringLiteral("5"));
    } else {
        ADD_FAILURE() << "no fiscal type card";
    }
    Ok(card);
    EXPECT_EQ(Rows(QStringLiteral("select t.FATYPEDESC, f.FAFISDESC from FASETTYP t inner join FAFISCAL f on f.ASSETFISTYPE = "
                                  "t.AFISTYPEID")),
              QStringList{QStringLiteral("Kendaraan:Bangunan")});
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetTypeWindowsTest, ATypeInUseIsNotDeletedAndTheCardsSpeakIndonesian)
{
    Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (5, 'Kelompok 1', 25, 4, 11)"));
    Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (7, 'Kendaraan', 5)"));
    Commit();
    AddAsset({1, "FA-1", 11, "1200", "0", 12, D(2024, 1, 5)});
    Exec(QStringLiteral("update FIXASSET set ASSETTYPE = 7 where ASSETID = 1"));
    Commit();
    {
        TdmFixAssetType types(nullptr, 0, 7, 1, nullptr, Db.get());
        types.AttachDatabase();
        types.OnConfirmDel = [](QObject*, const QString&, bool& cancel) { cancel = false; };
        EXPECT_EQ(ledgertest::LedgerTest::MessageOf([&] { types.DeleteType(); }), QStringLiteral("Cannot delete Fixed Asset Type Kendaraan"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FASETTYP")), QStringList{QStringLiteral("1")});

    testsupport::ScopedIndonesianMessages indonesian;
    TAnchestorForm* card = ShowPage(QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFAType"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Tipe Aktiva Tetap Baru"));
    EXPECT_EQ(qobject_cast<QLabel*>(Control(card, "lblFisFAType"))->text(), QStringLiteral("Tipe Aktiva Tetap &Fiskal"));
    TAnchestorForm* fiscal = ShowPage(QStringLiteral("TShowPage_FiscalFixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFisFAType"));
    ASSERT_NE(fiscal, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(Control(fiscal, "lblYears"))->text(), QStringLiteral("tahun"));
}
