// The fixed-asset card as a clerk uses it: opened by its page from the menu, the type, dates,
// description, life, method and accounts typed and picked with the keyboard, two expenditure
// lines typed into the grid and the card saved by Ctrl+S with the cell editor still open; the
// acquisition journal balanced; a commit refused keeps the card as typed and the next Ctrl+S
// stores it once; another clerk holding the asset gets the lock message in a box; Preview says
// which report is missing; the card in Indonesian; screenshots on request.
#include "AssetWindowFixture.h"

#include "assets/ConfirmDisposed.h"
#include "assets/FixAssetSearchForm.h"
#include "ui/SearchForms.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetForm.h"
#include "assets/RevaluationDM.h"
#include "assets/RevaluationForm.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "ledger/GLAccountForm.h"
#include "ledger/LedgerForms.h"
#include "posting/DeprFAUnit.h"
#include "setup/DepartmentForm.h"
#include "setup/SetupCardForms.h"
#include "support/AccountSearchClerk.h"
#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/QStringPrint.h"

#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "vcl/Consts.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace assettest;
using ledgertest::C;

namespace {

// With KESTROVA_SCREENSHOTS naming a folder, the window is saved there at 1024x768 and
// 1920x1080 for a reviewer to look at; otherwise nothing happens.
void SaveScreenshots(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    if (folder.isEmpty() || !window)
        return;
    QDir().mkpath(folder);
    const QSize before = window->size();
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        window->grab().save(QDir(folder).filePath(QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
    window->resize(before);
    QCoreApplication::processEvents();
}

} // namespace

class AssetCardWindowTest : public AssetWindowTest {
protected:
    void SetUp() override
    {
        AssetWindowTest::SetUp();
        Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, "
                            "'Kelompok 1', 25, 4, 11)"));
        Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)"));
        Exec(QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values (8, 'AT-0001') matching (ModuleID)"));
        Commit();
    }
    // Asset 1, FA-1, a vehicle (type 1) bought on 5 Jan 2024, committed; its lines described so
    // when lineDescription is given.
    void AddVehicle(const QString& lineDescription = QString())
    {
        AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)});
        Exec(QStringLiteral("update FIXASSET set ASSETTYPE = 1 where ASSETID = 1"));
        if (!lineDescription.isEmpty())
            Exec(QStringLiteral("update FASETDET set DESCRIPTION = '%1'").arg(lineDescription));
        Commit();
    }
    TfrmFixedAsset* Open(const QString& id = QStringLiteral("-1"))
    {
        auto* f = qobject_cast<TfrmFixedAsset*>(ShowPage(QStringLiteral("TShowPage_FixedAsset"), id, QStringLiteral("frmFixedAsset")));
        if (f) {
            f->resize(1024, 700);
            QApplication::setActiveWindow(f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            QCoreApplication::processEvents();
        }
        return f;
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The window of the class shown since `before` was taken, waited for a moment.
    template <class Window> static Window* NewWindow(const QList<QWidget*>& before)
    {
        Window* shown = nullptr;
        testsupport::WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<Window*>(w); c && c->isVisible() && !before.contains(w))
                    shown = c;
            return shown != nullptr;
        });
        return shown;
    }
    static void Keys(const QString& text)
    {
        EXPECT_TRUE(testsupport::ClerkKeyboard().Text(text).Type(5000))
            << text.toStdString() << " focus " << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        EXPECT_TRUE(testsupport::ClerkKeyboard().Key(key, mods).Type(10000))
            << key << " focus " << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    }
    // The clerk clicks into the control: its window active, the cursor in it.
    static void Activate(QWidget* w)
    {
        QApplication::setActiveWindow(nullptr);
        QTest::qWait(10);
        QApplication::setActiveWindow(w->window());
        QTest::qWait(10);
        w->setFocus(Qt::OtherFocusReason);
        QTest::qWait(10);
    }
    // Into the box: everything in it replaced by the text, then Tab.
    static void TypeInto(QWidget* box, const QString& text)
    {
        Activate(box);
        Key(Qt::Key_A, Qt::ControlModifier);
        Keys(text);
        Key(Qt::Key_Tab);
    }
    // What a clerk types at the top and on "&General" for a new vehicle bought on the date (as
    // typed), depreciated by straight line over the years.
    void TypeHeader(TfrmFixedAsset* f, const QString& description, const QString& date, const QString& years)
    {
        Pick(f, "dblcbAssetType", QStringLiteral("Kendaraan"));
        TypeInto(f->edtAcqDate, date);
        TypeInto(f->edtUsageDate, date);
        TypeInto(f->editAssetDesc, description);
        f->Pages->setCurrentIndex(0);
        TypeInto(f->edtEstLife, years);
        Pick(f, "cboAccDeprMethod", FixedAssetMethods::MethodText(FixedAssetMethods::StraightLine));
        Pick(f, "dblcbAssetAccount", QStringLiteral("Vehicles"));
        Pick(f, "dblcbAccumAccnt", QStringLiteral("Accumulated depreciation vehicles"));
        Pick(f, "dblcbDeprAccnt", QStringLiteral("Depreciation expense"));
    }
    // Ctrl+Ins on the lines: a new line and the account search on it, where the clerk types the
    // account and takes it with Enter.
    void NewLineFromSearch(TfrmFixedAsset* f, const QString& account)
    {
        bool taken = false;
        testsupport::TakeFromAccountSearch(f, account, account, &taken);
        Key(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_TRUE(testsupport::WaitFor([&] { return taken && !QApplication::activeModalWidget(); })) << account.toStdString();
        // (no window manager offscreen: the card is made active again as a desktop would)
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(testsupport::WaitFor([&] { return Focus() && f->isAncestorOf(Focus()); }));
        EXPECT_EQ(f->Module()->tblFAsetDet()->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), account);
    }
    // A new car bought on 1 March 2024 for 12,000.5 over four years.
    void TypeNewCar(TfrmFixedAsset* f)
    {
        TypeHeader(f, QStringLiteral("Mobil boks"), QStringLiteral("01/03/2024"), QStringLiteral("4"));
        // The lines: account, Tab past the date and the description the account gives, amount.
        f->Pages->setCurrentIndex(1);
        Activate(f->Lines);
        // "New" opens the account search: the account is typed there and taken with Enter.
        NewLineFromSearch(f, QStringLiteral("1101"));
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Keys(QStringLiteral("7000"));
        Key(Qt::Key_Return);
        Keys(QStringLiteral("2201"));
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        Keys(QStringLiteral("5000.5"));
    }
    QStringList Assets() { return Rows(QStringLiteral("select ASSETCODE, ASSETNAME, ASSETCOST, ESTIMATEDLIFE, DEPMETHOD, DEPRECIATIONRATE from FIXASSET")); }
    QStringList Acquisitions()
    {
        return Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'ACQ' order by BASEAMOUNT desc"));
    }
};

TEST_F(AssetCardWindowTest, ANewAssetTypedByTheClerkIsSavedByCtrlSWithTheCellStillOpen)
{
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->edtAssetCode->text(), QStringLiteral("AT-0001"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fixed Asset "));
    EXPECT_EQ(Focus(), f->dblcbAssetType);
    TypeNewCar(f);
    EXPECT_EQ(f->dbedtAccRate->text(), QStringLiteral("25"));
    ASSERT_TRUE(f->Lines->EditorMode());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Assets(), QStringList{QStringLiteral("AT-0001:Mobil boks:12000.5:48:11:25")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, EXPDATE from FASETDET order by SEQ")),
              (QStringList{QStringLiteral("0:1101:7000:2024-03-01"), QStringLiteral("1:2201:5000.5:2024-03-01")}));
    EXPECT_EQ(Acquisitions(), (QStringList{QStringLiteral("1801:12000.5"), QStringLiteral("2201:-5000.5"), QStringLiteral("1101:-7000")}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Fixed Asset Mobil boks"));
    EXPECT_EQ(f->edtBookValue->text(), QStringLiteral("12,000.5"));
    f->Pages->setCurrentIndex(0);
    SaveScreenshots(f, QStringLiteral("asset-card-general"));
    f->Pages->setCurrentIndex(1);
    SaveScreenshots(f, QStringLiteral("asset-card-lines"));
    // Save & New: a fresh card with the next code.
    QTest::mouseClick(f->btnSaveNew, Qt::LeftButton);
    EXPECT_EQ(f->edtAssetCode->text(), QStringLiteral("AT-0002"));
    EXPECT_EQ(f->Module()->tblFixAsset()->State(), TDataSetState::dsInsert);
    // Previous on the blank card goes to the stored asset without a question.
    QTest::mouseClick(f->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(f->edtAssetCode->text(), QStringLiteral("AT-0001"));
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetCardWindowTest, ARefusedCommitKeepsTheCardAsTypedAndTheNextSaveStoresItOnce)
{
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    TypeNewCar(f);
    bool refuse = true;
    f->Module()->OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("the server refused the commit"));
    };
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("the server refused the commit")});
    EXPECT_EQ(Assets(), QStringList());
    EXPECT_EQ(Acquisitions(), QStringList());
    // What was typed is on the card still.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->edtAssetCode->text(), QStringLiteral("AT-0001"));
    EXPECT_EQ(f->editAssetDesc->toPlainText(), QStringLiteral("Mobil boks"));
    EXPECT_EQ(f->edtEstLife->text(), QStringLiteral("4"));
    EXPECT_EQ(f->Module()->tblFAsetDet()->RecordCount(), 2);
    refuse = false;
    Errors.clear();
    QTest::mouseClick(f->btnSaveClose, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Assets(), QStringList{QStringLiteral("AT-0001:Mobil boks:12000.5:48:11:25")});
    EXPECT_EQ(Acquisitions().size(), 3);
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(AssetCardWindowTest, AnAssetHeldByAnotherClerkIsRefusedInAMessageBox)
{
    AddVehicle();
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update FIXASSET set NOTES = 'held' where ASSETID = 1"));
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->edtAssetCode->text(), QStringLiteral("FA-1"));
    // The first change finds the row held: the clerk is told so before any question.
    f->Pages->setCurrentIndex(2);
    Activate(f->memNotes);
    Keys(QStringLiteral("x"));
    EXPECT_TRUE(Dialogs->Questions().empty());
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")});
    EXPECT_EQ(f->Module()->tblFixAsset()->State(), TDataSetState::dsBrowse);
    // The other clerk's change arrives: the card says so and reads the asset again; the change
    // after it is asked about and saved over what the other clerk stored.
    other.Commit();
    EXPECT_TRUE(testsupport::WaitFor([&] { return f->Module()->Stale(); }));
    Errors.clear();
    Dialogs->Answer(mrOk);
    Keys(QStringLiteral("y"));
    ASSERT_EQ(Dialogs->Questions().size(), 1u);
    EXPECT_TRUE(Dialogs->Questions().front().message.startsWith(QStringLiteral("Another user has changed this transaction")));
    EXPECT_EQ(f->memNotes->toPlainText(), QStringLiteral("held"));
    Dialogs->Answer(mrOk);
    Activate(f->memNotes);
    Key(Qt::Key_End, Qt::ControlModifier);
    Keys(QStringLiteral("!"));
    ASSERT_EQ(Dialogs->Questions().size(), 2u);
    EXPECT_EQ(Dialogs->Questions().back().message, QStringLiteral("Do you wish to edit FA-1 ?"));
    Key(Qt::Key_S, Qt::ControlModifier);
    // The reload ended the refused key silently.
    Errors.removeAll(QStringLiteral("Operation aborted"));
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select NOTES from FIXASSET")), QStringList{QStringLiteral("held!")});
}

TEST_F(AssetCardWindowTest, PreviewSaysWhichReportIsMissingAndTheCardSpeaksIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(Control(f, "lblAssetType"))->text(), QStringLiteral("&Tipe Aktiva"));
    EXPECT_EQ(f->Pages->tabText(1), QStringLiteral("&Pengeluaran"));
    EXPECT_EQ(f->btnSaveClose->text(), QStringLiteral("Simpan && Tutup"));
    EXPECT_EQ(f->DisposeButton->text(), QStringLiteral("&Lepas..."));
    TypeNewCar(f);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors, QStringList());
    // On either page of the saved card every command and caption the clerk reaches by its
    // letter has a letter of its own: the disposal (Alt+L) and the revaluation (Alt+E) among them.
    EXPECT_EQ(f->RevaluationButton->text(), QStringLiteral("R&evaluasi"));
    for (int page = 0; page < 2; ++page) {
        f->Pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(testsupport::ShownAccessKeyClashes(f), QStringList()) << "page " << page;
    }
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aktiva Tetap Mobil boks"));
    f->Pages->setCurrentIndex(0);
    SaveScreenshots(f, QStringLiteral("asset-card-id-general"));
    f->Pages->setCurrentIndex(1);
    SaveScreenshots(f, QStringLiteral("asset-card-id-lines"));
    QTest::mouseClick(f->btnPreview, Qt::LeftButton);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.front().contains(QLatin1String(TfrmFixedAsset::CardReportClass))) << Errors.front().toStdString();
}

TEST_F(AssetCardWindowTest, TwoOfTenUnitsSoldThroughTheDisposalDialog)
{
    // Ten units for 10,000, straight line over 48 months, depreciated to 30 June 2024.
    AddDepreciatedAsset({1, "FA-1", 11, "10000", "0", 48, D(2024, 1, 5), 0, "10"}, "25", D(2024, 6, 30));
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->DisposeButton->isEnabled());
    EXPECT_EQ(f->edtDeprAmount->text(), QStringLiteral("1,250"));
    // The clerk opens the dialog from the button, types the date, the account, more units than
    // are left (refused in a box), then two, the sale and its account, and says Yes.
    Activate(f->DisposeButton);
    QStringList shown;
    testsupport::ClerkKeyboard clerk;
    clerk.Key(Qt::Key_Space)
        .Then([&] {
            QWidget* dialog = QApplication::activeModalWidget();
            shown << (dialog ? dialog->objectName() : QStringLiteral("none"));
        })
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("31/12/2024"))
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("Gain"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("11"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Space)
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("1800"))
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("Cash"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Space)
        .Then([&] {
            shown << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            SaveScreenshots(QApplication::activeModalWidget(), QStringLiteral("disposal-dialog"));
        })
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("2"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Space);
    EXPECT_TRUE(clerk.Type(20000));
    EXPECT_TRUE(testsupport::WaitFor([&] { return f->edtDisposed->text() != QLatin1String("0"); }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmConfirmDisposed"), QStringLiteral("edtQuantity")}));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Quantity must be less than or same as Outstanding Quantity (10)")});
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY, DISPOSEDDATE from FADISPOSED")), QStringList{QStringLiteral("2:2024-12-31")});
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED, LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("0:2024-12-31")});
    // The share of two units: cost 2,000 credited to the asset account (its acquisition was
    // written without a journal here), the sale into cash.
    EXPECT_EQ(AssetBalance(1, Accounts::Asset), C("2000"));
    EXPECT_EQ(Rows(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'DIS' and GLACCOUNT = '1101'")),
              QStringList{QStringLiteral("1800")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    EXPECT_EQ(f->edtDisposed->text(), QStringLiteral("2,000"));
}

TEST_F(AssetCardWindowTest, ADisposedAssetIsExchangedIntoANewOneAtItsBookValue)
{
    // Asset 2, 1,200 less 300 depreciated, disposed of on 30 June 2024 (its last journal date);
    // asset 3 disposed of after the new asset's acquisition date is not offered.
    AddAsset({2, "FA-2", 11, "1200", "0", 24, D(2024, 1, 5)});
    AddAsset({3, "FA-3", 11, "500", "0", 24, D(2024, 1, 5)});
    DeprFA depr;
    ASSERT_GT(depr.CreateDepreciationVoucher(Q(), QString::fromLatin1(Accounts::DeprExpense), {}, QVariant(), -1, 1, 2, 11, 24, C("0"),
                                             C("1200"), QString::fromLatin1(Accounts::AccumDepr), D(2024, 3, 31), D(2024, 1, 5),
                                             D(2024, 1, 5)),
              0);
    Exec(QStringLiteral("update FIXASSET set DISPOSED = 1, LASTJOURNALDATE = '2024-03-31' where ASSETID = 2"));
    Exec(QStringLiteral("update FIXASSET set DISPOSED = 1, LASTJOURNALDATE = '2024-12-31' where ASSETID = 3"));
    Commit();
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    TypeHeader(f, QStringLiteral("Truk tukar tambah"), QStringLiteral("01/06/2024"), QStringLiteral("2"));
    f->Pages->setCurrentIndex(1);
    Activate(f->Lines);
    // Ctrl+H: the search lists asset 2 only; 9 after 1 finds no account and is dropped, 8 goes on.
    QStringList offered;
    testsupport::ClerkKeyboard clerk;
    clerk.Key(Qt::Key_H, Qt::ControlModifier)
        .Then([&] {
            auto* search = qobject_cast<TfrmFixAssetSearch*>(QApplication::activeModalWidget());
            if (search)
                for (int r = 0; r < search->tblFixAsset()->RecordCount(); ++r)
                    search->tblFixAsset()->WithRowAsCurrent(
                        r, [&] { offered << search->tblFixAsset()->FieldByName(QStringLiteral("ASSETNAME"))->AsString(); });
        })
        .Text(QStringLiteral("19"))
        .Then([&] {
            auto* search = qobject_cast<TfrmFixAssetSearch*>(QApplication::activeModalWidget());
            offered << (search ? search->editFindGLAccount->text() : QStringLiteral("no search"));
            SaveScreenshots(search, QStringLiteral("exchange-search"));
        })
        .Text(QStringLiteral("8"))
        .Key(Qt::Key_Return);
    EXPECT_TRUE(clerk.Type(20000));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Truck"), QStringLiteral("1")}));
    TDataSet* line = f->Module()->tblFAsetDet();
    EXPECT_EQ(line->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("1801"));
    EXPECT_EQ(line->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), C("1050"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select EXCASSETID, GLACCOUNT, GLAMOUNT from FASETDET where EXCASSETID is not null")),
              QStringList{QStringLiteral("2:1801:1050")});
    // The acquisition journal brings the exchanged truck in at its book value: the new asset's
    // account debited with the cost less the depreciation posted, that depreciation cleared,
    // the exchange line's account credited with the cost.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'ACQ' order by SEQ")),
              (QStringList{"1801:1050:2024-06-01", "1802:150:2024-06-01", "1801:-1200:2024-06-01"}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(AssetCardWindowTest, TheRevaluationButtonRevaluesTheAssetThroughItsWindow)
{
    // 4,800 straight line over 48 months, depreciated to 30 June 2024 (600).
    AddDepreciatedAsset({1, "FA-1", 11, "4800", "0", 48, D(2024, 1, 5), 0, "1"}, "25", D(2024, 6, 30));
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->RevaluationButton->isEnabled());
    // The clerk opens the window from the button and types the date, the new value, the gain or
    // loss account and two years and no months left, then OK.
    Activate(f->RevaluationButton);
    QStringList shown, accountRow;
    testsupport::ClerkKeyboard clerk;
    clerk.Key(Qt::Key_Space)
        .Then([&] {
            QWidget* dialog = QApplication::activeModalWidget();
            shown << (dialog ? dialog->objectName() : QStringLiteral("none"));
            shown << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            // The gain or loss accounts are listed with their names and numbers.
            auto* accounts = dialog ? dialog->findChild<TDBLookupComboBox*>(QStringLiteral("dblcbAssetAccount")) : nullptr;
            const int row = accounts ? accounts->findData(QStringLiteral("7301")) : -1;
            if (row >= 0)
                for (int column = 0; column < accounts->model()->columnCount(); ++column)
                    accountRow << accounts->model()->index(row, column).data().toString();
        })
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("31/12/2024"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("6000"))
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("Gain"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("2"))
        .Key(Qt::Key_Tab)
        .Then([&] {
            SaveScreenshots(QApplication::activeModalWidget(), QStringLiteral("revaluation-window"));
        })
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("0"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Space);
    EXPECT_TRUE(clerk.Type(20000));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return Rows(QStringLiteral("select ASSETCOST from FIXASSET")) == QStringList{QStringLiteral("6000")};
    }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("frmRevaluation"), QStringLiteral("edtAcqDate")}));
    EXPECT_EQ(accountRow, (QStringList{QStringLiteral("Gain or loss on assets"), QStringLiteral("7301")}));
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select REVDATE, AMOUNT, GAINORLOSSACNT, ESTLIFE, GAINORLOSSAMOUNT from FAREVALUATION")),
              QStringList{QStringLiteral("2024-12-31:6000:7301:24:1200")});
    EXPECT_EQ(Rows(QStringLiteral("select LASTJOURNALDATE, ESTIMATEDLIFE from FIXASSET")), QStringList{QStringLiteral("2024-12-31:36")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("0"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    // The card shows the asset again, revalued: no dispose, and its revaluation may be changed.
    EXPECT_TRUE(f->Module()->Revalued);
    EXPECT_FALSE(f->DisposeButton->isEnabled());
    EXPECT_GT(f->Module()->GetEditableRevaluationID(), 0);
}

TEST_F(AssetCardWindowTest, AYearsTextPastedIntoTheRevaluationCountsByItsDigits)
{
    AddDepreciatedAsset({1, "FA-1", 11, "4800", "0", 48, D(2024, 1, 5), 0, "1"}, "25", D(2024, 6, 30));
    TfrmRevaluation w(nullptr, Db.get(), Tr.get(), 1, -1, 1);
    // A one, a letter and a two pasted (typed, the letter would not get in) and the box left.
    QApplication::clipboard()->setText(QStringLiteral("1a2"));
    w.edtEstLife->selectAll();
    w.edtEstLife->paste();
    w.edtEstLifeM->setValue(3);
    Q_EMIT w.edtEstLife->editingFinished();
    EXPECT_EQ(w.edtEstLife->text(), QStringLiteral("12"));
    EXPECT_EQ(w.Module()->tblRevaluation()->FieldByName(QStringLiteral("ESTLIFE"))->AsInteger(), 12 * 12 + 3);
    // A text without digits counts as no years.
    QApplication::clipboard()->setText(QStringLiteral("ab"));
    w.edtEstLife->selectAll();
    w.edtEstLife->paste();
    Q_EMIT w.edtEstLife->editingFinished();
    EXPECT_EQ(w.edtEstLife->text(), QStringLiteral("0"));
    EXPECT_EQ(w.Module()->tblRevaluation()->FieldByName(QStringLiteral("ESTLIFE"))->AsInteger(), 3);
}

TEST_F(AssetCardWindowTest, ANewAccountMadeFromTheExpenseListFillsIt)
{
    // The chart of accounts' card as the program has it, for a clerk who may make accounts.
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    // "<New GL Account>" in the depreciation-expense list: the account card opens for a new
    // expense account.
    QList<QWidget*> before = QApplication::topLevelWidgets();
    auto* combo = f->dblcbDeprAccnt;
    f->Pages->setCurrentIndex(0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(testsupport::WaitFor([&] { return list->isVisible(); }));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("<New GL Account>"));
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    TfrmGLAccount* card = NewWindow<TfrmGLAccount>(before);
    ASSERT_NE(card, nullptr) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(card->cbAccType->currentData().toInt(), 19);
    card->activateWindow();
    card->edtGLAccount->setFocus();
    card->edtGLAccount->selectAll();
    QTest::keyClicks(card->edtGLAccount, QStringLiteral("6302"));
    card->edtAccName->setFocus();
    QTest::keyClicks(card->edtAccName, QStringLiteral("Penyusutan gedung"));
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return f->Module()->tblFixAsset()->FieldByName(QStringLiteral("DEPREXPACC"))->AsString() == QLatin1String("6302");
    }, 3000)) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Penyusutan gedung"));
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '6302'")), QStringList{QStringLiteral("19")});
}

TEST_F(AssetCardWindowTest, ANewDepartmentMadeFromTheDepartmentListBecomesTheAssets)
{
    // A company keeping departments, and the department card as the program has it, for a clerk
    // who may make departments.
    auto preferences = TKestrovaGlobalData::Create<TPreferenceData>();
    preferences->MultiDepartment = true;
    SetPreferenceData(std::move(preferences));
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    RegisterSetupCardForms();
    ExecCommit(QStringLiteral("update USERS set DEPTC = 1, DEPTE = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    TypeNewCar(f);
    // "<New Department>" at the top of the department list: the department card opens.
    auto* combo = f->dblcbDepartment;
    ASSERT_TRUE(combo->isVisible());
    const auto newDepartment = [&]() -> TfrmDept* {
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        Activate(combo);
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView* list = combo->view();
        EXPECT_TRUE(testsupport::WaitFor([&] { return list->isVisible(); }));
        EXPECT_EQ(combo->itemText(0), QStringLiteral("<New Department>"));
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        TfrmDept* card = NewWindow<TfrmDept>(before);
        EXPECT_NE(card, nullptr) << Errors.join(QLatin1Char('\n')).toStdString();
        return card;
    };
    // Closed without a save, the card leaves the asset without a department.
    QPointer<TfrmDept> cancelled = newDepartment();
    ASSERT_FALSE(cancelled.isNull());
    Activate(cancelled->editDeptName);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(testsupport::WaitFor([&] { return cancelled.isNull() || !cancelled->isVisible(); }));
    EXPECT_TRUE(f->Module()->tblFixAsset()->FieldByName(QStringLiteral("DEPTID"))->IsNull());
    EXPECT_NE(combo->currentText(), QStringLiteral("<New Department>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from DEPARTMENT")), QStringList{QStringLiteral("1")});
    TfrmDept* card = newDepartment();
    ASSERT_NE(card, nullptr);
    // A new department: its proposed number, no name yet.
    EXPECT_TRUE(card->editDeptName->text().isEmpty());
    // The clerk types the department over the proposal and saves it with OK.
    TypeInto(card->editDeptNo, QStringLiteral("D-9"));
    TypeInto(card->editDeptName, QStringLiteral("Gudang"));
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    const QString id = Rows(QStringLiteral("select DEPTID from DEPARTMENT where DEPTNO = 'D-9'")).value(0);
    ASSERT_FALSE(id.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // The new department is the asset's, shown by its name, and stored with it.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return f->Module()->tblFixAsset()->FieldByName(QStringLiteral("DEPTID"))->AsString() == id;
    }, 3000)) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Gudang"));
    Activate(f->editAssetDesc);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCODE, DEPTID from FIXASSET")), QStringList{QStringLiteral("AT-0001:") + id});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(AssetCardWindowTest, ALineRefusedForItsDescriptionPutsTheCursorInThatColumn)
{
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    TypeHeader(f, QStringLiteral("Mobil boks"), QStringLiteral("01/03/2024"), QStringLiteral("4"));
    f->Pages->setCurrentIndex(1);
    Activate(f->Lines);
    // The account gives the description; the clerk empties it and types the amount.
    NewLineFromSearch(f, QStringLiteral("1101"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Key(Qt::Key_F2);
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    Keys(QStringLiteral("100"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Field Asset Description must have a value")});
    ASSERT_NE(f->Lines->SelectedField(), nullptr);
    EXPECT_EQ(f->Lines->SelectedField()->FieldName(), QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(f->Pages->currentIndex(), 1);
}

TEST_F(AssetCardWindowTest, TheLinesKeysAndTheIntangibleBoxMoveAndShowAsTheClerkGoes)
{
    AddVehicle(QStringLiteral("Kas"));
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    // Shift+Tab from the first cell of the first line goes back to the description.
    f->Pages->setCurrentIndex(1);
    Activate(f->Lines);
    f->Lines->SetSelectedIndex(0);
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), f->editAssetDesc);
    // A new line left empty in its first cell: on to the salvage value.
    Dialogs->Answer(mrOk);
    Activate(f->Lines);
    // (the account search "New" opens is left with Esc)
    testsupport::WhenModalShown<TfrmGLAccountSearch>(f, [](TfrmGLAccountSearch* search) { QTest::keyClick(search, Qt::Key_Escape); });
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !QApplication::activeModalWidget() && Focus() && f->isAncestorOf(Focus()); }));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(testsupport::WaitFor([&] { return Focus() == f->edtSalvage; }))
        << (Focus() ? Focus()->objectName().toStdString() : std::string("none"));
    // Ticking "Intangible Asset" hides the accumulated-depreciation account; unticking it shows it again.
    f->Pages->setCurrentIndex(0);
    Activate(f->cbIntangible);
    Key(Qt::Key_Space);
    EXPECT_FALSE(f->dblcbAccumAccnt->isVisible());
    Key(Qt::Key_Space);
    EXPECT_TRUE(f->dblcbAccumAccnt->isVisible());
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetCardWindowTest, TheDisposalDialogRefusesWhatCannotBeDisposedOfInItsOrder)
{
    struct Case {
        const char* name;
        const char* gainLoss;
        TDateTime date;
        const char* quantity;
        bool sale;
        const char* price;
        const char* bank;
        const char* error;
    };
    const Case cases[] = {
        {"no gain or loss account before anything else", "", D(2024, 5, 1), "-1", true, "0", "", "Gain or Loss From Disposal Fixed Asset Account has not been entered"},
        {"a day before the earliest date", "7301", D(2024, 3, 31), "1", false, "0", "", "Date must be greater than 1 Apr 2024"},
        {"no units", "7301", D(2024, 4, 1), "0", false, "0", "", "Quantity must be bigger than zero"},
        {"a sale without a price", "7301", D(2024, 4, 1), "1", true, "0", "1101", "Zero Selling Price is not allowed"},
        {"a sale without its account", "7301", D(2024, 4, 1), "1", true, "10", "", "Account has not been entered"},
        {"more units than are left", "7301", D(2024, 4, 1), "3.0001", false, "0", "", "Quantity must be less than or same as Outstanding Quantity (3)"},
        {"all that is left, sold", "7301", D(2024, 4, 1), "3", true, "10", "1101", "<no error>"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Errors.clear();
        TfrmConfirmDisposed dialog(nullptr, Db.get(), Q().Transaction(), 1, 1);
        dialog.SetStartDate(D(2024, 4, 1));
        dialog.SetOutstandingQuantity(C("3"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        dialog.cbSalesASset->setChecked(k.sale);
        TMemTable* row = dialog.tblDisposal();
        row->Edit();
        row->FieldByName(QStringLiteral("GainLossAcc"))->SetAsString(QString::fromLatin1(k.gainLoss));
        row->FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(C(k.quantity));
        row->FieldByName(QStringLiteral("AssetPrice"))->SetAsCurrency(C(k.price));
        row->FieldByName(QStringLiteral("BankAccount"))->SetAsString(QString::fromLatin1(k.bank));
        row->Post();
        const QString dateError = MessageOf([&] {
            row->Edit();
            row->FieldByName(QStringLiteral("DisposalDate"))->SetAsDateTime(k.date);
            row->Post();
        });
        if (dateError != QStringLiteral("<no error>")) {
            row->Cancel();
            EXPECT_EQ(dateError, QString::fromLatin1(k.error));
            continue;
        }
        QTest::mouseClick(dialog.btnYes, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(Errors.isEmpty() ? QStringLiteral("<no error>") : Errors.join(QLatin1Char('|')), QString::fromLatin1(k.error));
        EXPECT_EQ(dialog.ModalResult() == mrOk, Errors.isEmpty());
    }
    // With nothing left the units box is off and a disposal of nothing is taken.
    TfrmConfirmDisposed none(nullptr, Db.get(), Q().Transaction(), 1, 1);
    none.SetStartDate(D(2024, 4, 1));
    none.SetOutstandingQuantity(C("0"));
    EXPECT_FALSE(none.edtQuantity->isEnabled());
}

TEST_F(AssetCardWindowTest, ALineAddedWithTheDownKeyBeginsAtItsAccount)
{
    AddVehicle(QStringLiteral("Kas"));
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    f->Pages->setCurrentIndex(1);
    Activate(f->Lines);
    f->Lines->SetSelectedIndex(3);
    Dialogs->Answer(mrOk);
    Key(Qt::Key_Down);
    ASSERT_EQ(f->Module()->tblFAsetDet()->State(), TDataSetState::dsInsert);
    ASSERT_NE(f->Lines->SelectedField(), nullptr);
    EXPECT_EQ(f->Lines->SelectedField()->FieldName(), QStringLiteral("GLACCOUNT"));
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetCardWindowTest, UntickingTheAccountingBoxTurnsTheAccountingOffAndTheSaveSaysSo)
{
    AddVehicle();
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    f->Pages->setCurrentIndex(0);
    f->cbAccFA->show();
    Dialogs->Answer(mrOk);
    QTest::mouseClick(f->cbAccFA, Qt::LeftButton, Qt::NoModifier, QPoint(6, f->cbAccFA->height() / 2));
    EXPECT_FALSE(f->cbAccFA->isChecked());
    EXPECT_FALSE(f->Module()->AccountingOption());
    EXPECT_FALSE(f->cboAccDeprMethod->isEnabled());
    EXPECT_EQ(f->Module()->tblFixAsset()->State(), TDataSetState::dsEdit);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Accounting Fixed Asset Options has not been entered")});
}

namespace GLAccountSearchDetail {
TfrmGLAccountSearch::TNewAccountCard& InstalledNewAccountCard();
}

namespace {
// The account card opened from the account search's new-account command, as a clerk saves an
// account there: its number written back and the caller told.
QString SavedAccountNumber;
void SaveAccountFromSearch(TIBDatabase*, HWND caller, QString* target, int, const QString&)
{
    if (target)
        *target = SavedAccountNumber;
    PostMessage(caller, 1025, 0, 0);
}
} // namespace

TEST_F(AssetCardWindowTest, AnAccountMadeFromTheLinesSearchFillsTheLine)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2205', 'Hutang leasing', 10)"));
    ExecCommit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    SavedAccountNumber = QStringLiteral("2205");
    const TfrmGLAccountSearch::TNewAccountCard installed = GLAccountSearchDetail::InstalledNewAccountCard();
    TfrmGLAccountSearch::SetNewAccountCard(&SaveAccountFromSearch);
    TfrmFixedAsset* f = Open();
    ASSERT_NE(f, nullptr);
    TypeHeader(f, QStringLiteral("Mobil leasing"), QStringLiteral("01/03/2024"), QStringLiteral("4"));
    f->Pages->setCurrentIndex(1);
    Activate(f->Lines);
    // "New": the search on the new line, its "New Account" button
    bool offered = false;
    testsupport::WhenModalShown<TfrmGLAccountSearch>(f, [&](TfrmGLAccountSearch* search) {
        offered = search->edtNew->isEnabled();
        search->edtNew->click();
    });
    EXPECT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type(10000));
    EXPECT_TRUE(offered);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        return f->Module()->tblFAsetDet()->FieldByName(QStringLiteral("GLACCOUNT"))->AsString() == QLatin1String("2205");
    })) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->Module()->tblFAsetDet()->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), QStringLiteral("Hutang leasing"));
    TfrmGLAccountSearch::SetNewAccountCard(installed);
}

TEST_F(AssetCardWindowTest, TheFirstChangeOfAnAssetNeverPostedAsksFromWhichDateOnItsAcquisitionDate)
{
    AddVehicle();
    TfrmFixedAsset* f = Open(QStringLiteral("1"));
    ASSERT_NE(f, nullptr);
    TDataSet* a = f->Module()->tblFixAsset();
    ASSERT_TRUE(a->FieldByName(QStringLiteral("LASTJOURNALDATE"))->IsNull());
    const TDateTime end = DeprFA::AddLifeMonths(24, false, a->FieldByName(QStringLiteral("USAGEDATE"))->AsDateTime());
    f->Pages->setCurrentIndex(2);
    // "No" on the date: the change is abandoned and the asset stays as it was.
    DateAnswerYes = false;
    Dialogs->Answer(mrOk);
    Activate(f->memNotes);
    Keys(QStringLiteral("x"));
    ASSERT_EQ(Dialogs->Questions().size(), 1u);
    EXPECT_EQ(Dialogs->Questions().back().message, QStringLiteral("Do you wish to edit FA-1 ?"));
    ASSERT_EQ(DatePrompts.size(), 1u);
    // the lowest date the acquisition date (nothing posted after it), the highest the end of life
    EXPECT_EQ(DatePrompts[0].Low.Value(), D(2024, 1, 5).Value());
    EXPECT_EQ(DatePrompts[0].High.Value(), end.Value());
    EXPECT_EQ(DatePrompts[0].Shown.Value(), D(2024, 1, 5).Value());
    EXPECT_EQ(a->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->memNotes->toPlainText(), QString());
    // The next change asks both again; "Yes" on the acquisition date edits the asset as before.
    DateAnswerYes = true;
    Dialogs->Answer(mrOk);
    Activate(f->memNotes);
    Keys(QStringLiteral("y"));
    EXPECT_EQ(Dialogs->Questions().size(), 2u);
    EXPECT_EQ(DatePrompts.size(), 2u);
    EXPECT_EQ(a->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f->Module()->dChangeFA().Value(), D(2024, 1, 5).Value());
    EXPECT_TRUE(f->actExchange->isEnabled());
    Key(Qt::Key_S, Qt::ControlModifier);
    Errors.removeAll(QStringLiteral("Operation aborted"));
    EXPECT_EQ(Errors, QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select NOTES from FIXASSET")), QStringList{QStringLiteral("y")});
}
