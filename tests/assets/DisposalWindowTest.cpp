// A vehicle bought for 120,000,000 over 48 months and depreciated 2,500,000 by the period end of
// March 2025, on main windows of 1024x768 and 1600x1000 as a new installation lays them out: the
// clerk disposes of it from the card, whose disposal dialog comes up at its own size, centred on
// the card and without a tab of its own, and undoes the disposal, which asks first; the card's figures after each step;
// the period end's depreciation voucher opened from the list of journal vouchers refuses changes
// of its lines and date; the list of assets shows the life in months, as stored.
#include "AssetWindowFixture.h"

#include "assets/ConfirmDisposed.h"
#include "assets/FixedAssetForm.h"
#include "assets/FixedAssetListForms.h"
#include "assets/FixedAssetPeriodEnd.h"
#include "core/UserPrivilage.h"
#include "ledger/JVDM.h"
#include "ledger/JVForm.h"
#include "ledger/JVsFormDM.h"
#include "ledger/JVsForm.h"
#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/ModalWindow.h"
#include "support/QStringPrint.h"

#include "data/IBCustomDataSet.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

using namespace assettest;
using ledgertest::C;

namespace {

// With KESTROVA_SCREENSHOTS naming a folder, the window is saved there under the name; otherwise
// nothing happens.
void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class DisposalWindowTest : public AssetWindowTest {
protected:
    void SetUp() override
    {
        AssetWindowTest::SetUp();
        // The main window as the program lays it out: the menu tree on the left, the tab bar.
        Main->resize(1600, 1000);
        auto* tree = new QWidget(Main);
        tree->setObjectName(QStringLiteral("treeViewPanel"));
        tree->resize(170, 900);
        TabBar = new QTabBar(Main);
        TabBar->setObjectName(QStringLiteral("MainTabBar"));
        ExecCommit(QStringLiteral("update USERS set FAL = 1, JVL = 1, JVV = 1 where USERID = 1"));
        GetUserPrivilage()->Reload();
        Exec(QStringLiteral("update COMPANY set STARTDATE = '2025-01-01', FISCALYEAR = 2025, STARTMONTH = 1"));
        Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, "
                            "'Kelompok 1', 25, 4, 11)"));
        Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)"));
        Commit();
        AddAsset({1, "KND-10", 11, "120000000", "0", 48, D(2025, 3, 3)});
        ExecCommit(QStringLiteral("update FIXASSET set ASSETTYPE = 1, ASSETFISTYPE = 1, FISASSET = 1, DEPRECIATIONRATE = 25, "
                                  "ACQUISITIONHISTID = 901 where ASSETID = 1"));
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        DepreciateAssetsAtPeriodEnd(Db.get(), Tr.get(), 1, D(2025, 3, 31), nullptr);
        Commit();
        ASSERT_EQ(AssetBalance(1, Accounts::AccumDepr), C("2500000"));
    }

    TfrmFixedAsset* OpenCard()
    {
        auto* f = qobject_cast<TfrmFixedAsset*>(ShowPage(QStringLiteral("TShowPage_FixedAsset"), QStringLiteral("1"), QStringLiteral("frmFixedAsset")));
        if (f) {
            f->resize(1024, 700);
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            QCoreApplication::processEvents();
        }
        return f;
    }
    // The clerk clicks the button: its window active, the button pressed with the mouse.
    static void Click(QAbstractButton* b)
    {
        QApplication::setActiveWindow(b->window());
        QTest::qWait(10);
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The card's three figures: depreciation, disposed cost, book value.
    static QStringList Figures(TfrmFixedAsset* f)
    {
        return {f->edtDeprAmount->text(), f->edtDisposed->text(), f->edtBookValue->text()};
    }
    QStringList Disposal()
    {
        return Rows(QStringLiteral("select a.DISPOSED, (select count(*) from FADISPOSED), (select sum(BASEAMOUNT) from GLHIST where SOURCE "
                                   "= 'FA' and TRANSTYPE = 'DIS' and GLACCOUNT = '7301') from FIXASSET a"));
    }

    QTabBar* TabBar = nullptr;
};

TEST_F(DisposalWindowTest, TheDisposalDialogComesUpAtItsOwnSizeAndTheUndoAsksFirst)
{
    TfrmFixedAsset* f = OpenCard();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Figures(f), (QStringList{"2,500,000", "0", "117,500,000"}));
    ASSERT_TRUE(f->DisposeButton->isEnabled());
    // The dialog on a main window of 1024x768, then of 1600x1000: as big as its fields need,
    // centred on the card, no tab in the main window. Cancelled on the smaller one, the disposal
    // typed on the larger.
    QStringList listed;
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(screen.width());
        Main->resize(screen);
        const bool dispose = screen.width() == 1600;
        QSize size, needed;
        QPoint centre;
        bool tab = true;
        testsupport::WhenModalShown<TfrmConfirmDisposed>(f, [&](TfrmConfirmDisposed* d) {
            QCoreApplication::processEvents();
            size = d->size();
            needed = d->sizeHint();
            centre = d->frameGeometry().center();
            tab = FindFormTab(TabBar, d->Handle()) >= 0;
            SaveScreenshot(d, QStringLiteral("disposal-dialog-%1x%2").arg(screen.width()).arg(screen.height()));
            if (!dispose) {
                QTest::mouseClick(d->btnCancel, Qt::LeftButton);
                return;
            }
            // Both account lists show each account by its name and its number.
            for (TDBLookupComboBox* list : {d->CboLossAccnt, d->cboBankAcc}) {
                const int row = list->findData(QString::fromLatin1(Accounts::GainLoss));
                QStringList shown;
                if (row >= 0)
                    for (int column = 0; column < list->model()->columnCount(); ++column)
                        shown << list->model()->index(row, column).data().toString();
                listed << shown.join(u'|');
            }
            d->edtDisposal->setFocus();
            d->edtDisposal->selectAll();
            QTest::keyClicks(d->edtDisposal, QStringLiteral("31/03/2025"));
            QTest::keyClick(d->edtDisposal, Qt::Key_Tab);
            QTest::keyClicks(d->CboLossAccnt, QStringLiteral("Gain"));
            QTest::keyClick(d->CboLossAccnt, Qt::Key_Tab);
            QTest::mouseClick(d->btnYes, Qt::LeftButton);
        });
        Click(f->DisposeButton);
        const QStringList expected{dispose ? QStringLiteral("1:1:117500000") : QStringLiteral("0:0:null")};
        ASSERT_TRUE(testsupport::WaitFor([&] { return !size.isEmpty() && Disposal() == expected; }))
            << Disposal().join(u'|').toStdString() << " " << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, QStringList());
        EXPECT_FALSE(tab);
        EXPECT_GE(size.width(), needed.width());
        EXPECT_GE(size.height(), needed.height());
        EXPECT_LE(size.width(), 640) << size.width() << "x" << size.height();
        EXPECT_LE(size.height(), 400) << size.width() << "x" << size.height();
        const QPoint cardCentre = f->frameGeometry().center();
        EXPECT_LE((centre - cardCentre).manhattanLength(), 4)
            << centre.x() << "," << centre.y() << " on " << cardCentre.x() << "," << cardCentre.y();
    }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Gain or loss on assets|7301"), QStringLiteral("Gain or loss on assets|7301")}));
    // Disposed: the cost is gone with the depreciation it carried, which the disposal wrote off.
    ASSERT_TRUE(testsupport::WaitFor([&] { return f->DisposeButton->text() == QLatin1String("Undo Dis&pose"); }));
    EXPECT_EQ(Figures(f), (QStringList{"0", "120,000,000", "0"}));

    // Undo: the clerk is asked first; Cancel leaves the disposal.
    Dialogs->Answer(mrCancel);
    Click(f->DisposeButton);
    ASSERT_EQ(Dialogs->Questions().size(), 1u);
    EXPECT_EQ(Dialogs->Questions().front().message, QStringLiteral("Do you wish to undo the disposal of KND-10 ?"));
    EXPECT_EQ(Dialogs->Questions().front().type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Disposal(), QStringList{QStringLiteral("1:1:117500000")});
    EXPECT_EQ(f->DisposeButton->text(), QStringLiteral("Undo Dis&pose"));
    // OK undoes it: the asset back as it stood after the period end.
    Dialogs->Answer(mrOk);
    Click(f->DisposeButton);
    ASSERT_EQ(Dialogs->Questions().size(), 2u);
    EXPECT_TRUE(testsupport::WaitFor([&] { return Disposal() == QStringList{QStringLiteral("0:0:null")}; }))
        << Disposal().join(u'|').toStdString() << " " << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("2500000"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    EXPECT_TRUE(testsupport::WaitFor([&] { return f->DisposeButton->text() == QLatin1String("Dis&pose..."); }));
    EXPECT_EQ(Figures(f), (QStringList{"2,500,000", "0", "117,500,000"}));
}

TEST_F(DisposalWindowTest, TheUndoQuestionIsIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmFixedAsset* f = OpenCard();
    ASSERT_NE(f, nullptr);
    // Disposed through the module; the card read again.
    TDetailDisposal d;
    d.DisposalDate = D(2025, 3, 31);
    d.GainLossAcc = QString::fromLatin1(Accounts::GainLoss);
    d.Quantity = C("1");
    d.OutstandingQuantity = C("1");
    ASSERT_NO_THROW(f->Module()->DisposeAsset(d));
    ASSERT_EQ(f->DisposeButton->text(), QStringLiteral("Batalkan &Pelepasan"));
    Dialogs->Answer(mrCancel);
    Click(f->DisposeButton);
    ASSERT_EQ(Dialogs->Questions().size(), 1u);
    EXPECT_EQ(Dialogs->Questions().front().message, QStringLiteral("Apakah Anda ingin membatalkan pelepasan KND-10 ?"));
    EXPECT_EQ(Disposal(), QStringList{QStringLiteral("1:1:117500000")});
}

TEST_F(DisposalWindowTest, ThePeriodEndsDepreciationVoucherFromTheListRefusesChangesOfItsLinesAndDate)
{
    const int jvid = Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'DPR'")).value(0).toInt();
    ASSERT_GT(jvid, 0);
    const QStringList before = Ledger();
    // The list of journal vouchers, every date, the depreciation vouchers ticked; Enter on the
    // period end's voucher opens it in the voucher window.
    RegisterJournalVoucherForms();
    TAnchestorForm* shownList = ShowPage(QStringLiteral("TShowPage_ListJournalVoucher"), QString(), QStringLiteral("TfrmJVs_1"));
    auto* list = dynamic_cast<TfrmJVs*>(shownList);
    ASSERT_NE(list, nullptr) << (shownList ? shownList->metaObject()->className() : "none");
    if (list->chkDate->isChecked())
        list->chkDate->click();
    if (!list->cbDepreciation->isChecked())
        list->cbDepreciation->click();
    ASSERT_TRUE(list->Module()->qryJV.Locate(QStringLiteral("JVID"), jvid, {}));
    const QList<QWidget*> shown = QApplication::topLevelWidgets();
    Click(list->btnEdit);
    TfrmJV* v = nullptr;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* j = dynamic_cast<TfrmJV*>(w); j && j->isVisible() && !shown.contains(w))
                v = j;
        return v != nullptr;
    })) << Errors.join(u'|').toStdString();
    QApplication::setActiveWindow(v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(v->Module()->tblJV.FieldByName(QStringLiteral("JVID"))->AsInteger(), jvid);
    EXPECT_EQ(v->Module()->tblJVDet.RecordCount(), 2);
    // A debit typed over the first line's: refused, the line as it was.
    const QString refused = QStringLiteral("Cannot edit this data because this is Depreciation process.");
    v->DBGrid1->setFocus();
    SelectGridColumnByField(v->DBGrid1, QStringLiteral("DEBIT"));
    QTest::keyClicks(v->DBGrid1, QStringLiteral("9"));
    QTest::keyClick(v->DBGrid1, Qt::Key_Tab);
    EXPECT_EQ(Errors.value(0), refused) << Errors.join(u'|').toStdString();
    // A new line by the grid's menu key: refused as well.
    Errors.clear();
    v->DBGrid1->setFocus();
    QTest::keyClick(v->DBGrid1, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Errors.value(0), refused) << Errors.join(u'|').toStdString();
    // Another date: refused.
    Errors.clear();
    v->editTransDate->setFocus();
    v->editTransDate->selectAll();
    QTest::keyClicks(v->editTransDate, QStringLiteral("30/03/2025"));
    QTest::keyClick(v->editTransDate, Qt::Key_Tab);
    EXPECT_EQ(Errors.value(0), refused) << Errors.join(u'|').toStdString();
    // Ctrl+S with the date still typed: refused again, nothing stored; the window closed without
    // saving when it asks.
    Errors.clear();
    QTest::keyClick(v, Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(Errors, QStringList{refused});
    Dialogs->Answer(mrNo);
    v->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Ledger(), before);
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(DisposalWindowTest, TheListShowsTheLifeInMonthsAsStored)
{
    AddAsset({2, "KND-11", 11, "30000000", "0", 30, D(2025, 3, 3)});
    AddAsset({3, "TNH-01", 10, "500000000", "0", 0, D(2025, 3, 3)});
    ExecCommit(QStringLiteral("update FIXASSET set ASSETTYPE = 1"));
    auto* list = dynamic_cast<TfrmFixedAssets*>(ShowPage(QStringLiteral("TShowPage_ListFixedAsset"), QString(), QStringLiteral("frmFixedAssets")));
    ASSERT_NE(list, nullptr);
    TDataSet& ds = *list->Module()->tblFixAsset();
    QStringList lives;
    for (ds.First(); !ds.Eof(); ds.Next())
        lives << ds.FieldByName(QStringLiteral("ASSETCODE"))->AsString() + QLatin1Char('=') +
                     ds.FieldByName(QStringLiteral("ESTIMATEDLIFE"))->DisplayText();
    EXPECT_EQ(lives, Rows(QStringLiteral("select ASSETCODE || '=' || ESTIMATEDLIFE from FIXASSET order by ASSETCODE")));
    EXPECT_EQ(lives, (QStringList{"KND-10=48", "KND-11=30", "TNH-01=0"}));
    list->close();
    QCoreApplication::processEvents();
}
