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
#include "fb/IBSQL.h"
#include "core/UserPrivilage.h"
#include "ui/MasterRecordList.h"

#include <functional>

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace assettest;

// Drives the asset type cards and lists through real widgets with mouse and key events, then
// checks the result in the widgets and in the database. The helpers replace a field's text and
// press OK, waiting for the card to go away, so a query made after Ok sees what the card stored.
// Rows set up by SQL are committed before a card, list or data module is opened on them. Rights
// are read through a shared privilege object, so a change to USERS has to be committed and then
// reloaded before it counts. The deletion checks skip the widgets and call the data modules
// directly, with a callback standing in for the clerk's answer.
class AssetTypeWindowsTest : public AssetWindowTest {
protected:
    // Ctrl+A selects the old content so that the typed text replaces it instead of being added to
    // it. The closing Tab moves the focus off the field, as a clerk would, so the entry is
    // finished before a test reads a computed field or the window title.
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
        // A closed form may be hidden or destroyed. QPointer turns null on destruction, so the
        // wait tests it before asking for visibility. The failure text may still use form, because
        // it is built only when the wait failed, and then the form still exists.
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
    // Straight line spreads 100 percent over the life: 100 / 8 = 12.5. The declining method picked
    // next doubles that to 25, with the life left untouched, so a change of method alone must
    // recompute the rate.
    EXPECT_EQ(Text(card, "edtRate"), QStringLiteral("12.5"));
    Pick(card, "cboDepMethod", QStringLiteral("Declining Method"));
    EXPECT_EQ(Text(card, "edtRate"), QStringLiteral("25"));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Fiscal Fixed Asset Kelompok 2"));
    Ok(card);
    // Rows gives one string per record with the columns joined by colons. Here 13 is the stored
    // code of the declining method, while the rows inserted by the other tests use 11, which the
    // card shows as straight line.
    EXPECT_EQ(Rows(QStringLiteral("select FAFISDESC, DEPRMETHOD, FISESTLIFE, FISRATE from FAFISCAL")),
              QStringList{QStringLiteral("Kelompok 2:13:8:25")});
    EXPECT_EQ(Errors, QStringList());
}

TEST_F(AssetTypeWindowsTest, ATypeShowsItsFiscalTypeAndTakesANewOneFromItsCard)
{
    // The life of 4 and rate of 25 are what the read-only comparison below expects to see on the
    // type's card once this row is picked by its description.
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
    // The type's card opens this window by itself, so there is no return value to take it from and
    // it has to be found by object name among the visible top-level windows. The result of the
    // wait is not checked here: a null pointer leads to the else branch, which records the failure
    // and still lets the first card be saved.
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
        // The new key reaches the first card only after the fiscal card has saved, so the test
        // waits for the life to change from 4 to 20. The rate must follow, from 25 to 100 / 20 =
        // 5.
        testsupport::WaitFor([&] { return Text(card, "edtFisLife") == QLatin1String("20"); });
        EXPECT_EQ(Text(card, "edtFisRate"), QStringLiteral("5"));
    } else {
        ADD_FAILURE() << "no fiscal type card";
    }
    Ok(card);
    // The join goes through the stored key, so this result proves that the type points at the new
    // fiscal row and no longer at Kelompok 1, which was picked first.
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
    // This link from asset 1 to type 7 is what puts the type in use; without it the refusal below
    // would have no cause.
    Exec(QStringLiteral("update FIXASSET set ASSETTYPE = 7 where ASSETID = 1"));
    Commit();
    {
        TdmFixAssetType types(nullptr, 0, 7, 1, nullptr, Db.get());
        types.AttachDatabase();
        // Answering the question with "do not cancel" makes sure that the deletion is stopped by
        // the type being in use and not by the clerk's answer.
        types.OnConfirmDel = [](QObject*, const QString&, bool& cancel) { cancel = false; };
        EXPECT_EQ(ledgertest::LedgerTest::MessageOf([&] { types.DeleteType(); }), QStringLiteral("Cannot delete Fixed Asset Type Kendaraan"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FASETTYP")), QStringList{QStringLiteral("1")});

    // Switched on only now, because the refusal above is compared with its English text. It must
    // also come before the cards are opened, since their captions are checked as they first
    // appear.
    testsupport::ScopedIndonesianMessages indonesian;
    TAnchestorForm* card = ShowPage(QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFAType"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Tipe Aktiva Tetap Baru"));
    // The ampersand is Qt's mark for the shortcut letter, and text() returns it along with the
    // caption.
    EXPECT_EQ(qobject_cast<QLabel*>(Control(card, "lblFisFAType"))->text(), QStringLiteral("Tipe Aktiva Tetap &Fiskal"));
    TAnchestorForm* fiscal = ShowPage(QStringLiteral("TShowPage_FiscalFixedAssetType"), QStringLiteral("-1"), QStringLiteral("frmFisFAType"));
    ASSERT_NE(fiscal, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(Control(fiscal, "lblYears"))->text(), QStringLiteral("tahun"));
}

// The two type lists show the types that cards opened from their New button save, at once and
// without the "needs to be refreshed" caption (the clerk's own save is no other user's change);
// a type that another user saves still only marks the list stale until Refresh.
TEST_F(AssetTypeWindowsTest, TypesSavedFromTheirListShowThereAtOnce)
{
    // The clerk may open the fixed-asset lists.
    ExecCommit(QStringLiteral("update USERS set FAL = 1 where USERID = 1"));
    // The update alone does not reach the privilege object already in memory, so it is reloaded
    // before the lists are opened.
    GetUserPrivilage()->Reload();
    Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (5, 'Kelompok 1', 25, 4, 11)"));
    Commit();
    // One entry per list, so that both go through the same steps below. TypeInto is a function
    // because the two cards have different fields to fill, and it captures this to reach the
    // fixture's helpers.
    const struct {
        const char* ListPage;
        const char* ListName;
        const char* CardName;
        std::function<void(QWidget* card, const QString& name)> TypeInto;
        const char* Count;
        const char* OtherUsers;
    } lists[] = {
        {"TShowPage_ListFiscalFixedAssetType", "frmFisFATypes", "frmFisFAType",
         [this](QWidget* card, const QString& name) {
             Type(card, "edtFisType", name);
             Pick(card, "cboDepMethod", QStringLiteral("Straight Line Method"));
             Type(card, "edtEstLife", QStringLiteral("20"));
         },
         "select count(*) from FAFISCAL where FAFISDESC in ('Bangunan', 'Gedung')",
         "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (90, 'Lain', 25, 4, 11)"},
        {"TShowPage_ListFixedAssetType", "frmFATypes", "frmFAType",
         [this](QWidget* card, const QString& name) {
             Type(card, "edtFAType", name);
             // Relies on the fiscal type inserted at the start of the test, which the first round
             // leaves in place.
             Pick(card, "cboFisFAType", QStringLiteral("Kelompok 1"));
         },
         "select count(*) from FASETTYP where FATYPEDESC in ('Bangunan', 'Gedung')",
         "insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (90, 'Lain')"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.ListName);
        auto* list = qobject_cast<TfrmMasterRecordList*>(ShowPage(QLatin1String(l.ListPage), QString(), QLatin1String(l.ListName)));
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        // The staleness checks depend on database events, so the first answer has to be in before
        // the row count and caption are taken as the starting point.
        ASSERT_TRUE(testsupport::WaitFor([&] { return !list->Module()->Events()->AwaitingFirstAnswer(); }));
        // The later counts are relative to this one. If it is 1, the two saves must give 2 and 3,
        // the other user's row must leave it at 3, and Refresh must bring it to 4.
        const int before = list->Module()->DataSet()->RecordCount();
        const QString caption = list->Caption();
        int saved = 0;
        for (const QString& name : {QStringLiteral("Bangunan"), QStringLiteral("Gedung")}) {
            // Cards share one object name, so those already showing are noted before New is
            // clicked. The window that appears outside this list is the new card.
            QList<QWidget*> open;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(l.CardName) && w->isVisible())
                    open << w;
            QTest::mouseClick(list->btnNew, Qt::LeftButton);
            QWidget* card = nullptr;
            ASSERT_TRUE(testsupport::WaitFor([&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String(l.CardName) && w->isVisible() && !open.contains(w))
                        card = w;
                return card != nullptr;
            }));
            // Qt gives a widget the keyboard focus only while its window is active, and the typing
            // that follows depends on focus.
            card->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(card));
            l.TypeInto(card, name);
            Ok(card);
            ++saved;
            EXPECT_TRUE(testsupport::WaitFor([&] { return list->Module()->DataSet()->RecordCount() == before + saved; }))
                << "the list shows the saved type only after Refresh";
            // Proving that something does not happen takes time: the pause lets a late event
            // arrive, which would start Timer1. Checked at once, the next line could pass too
            // early.
            QTest::qWait(200);
            EXPECT_FALSE(list->Timer1->isActive()) << "the list went stale on the clerk's own save";
            EXPECT_EQ(list->Caption(), caption);
        }
        EXPECT_EQ(Rows(QLatin1String(l.Count)), QStringList{QStringLiteral("2")});
        EXPECT_EQ(Errors, QStringList());

        // Another user's type right after the clerk's own saves: the list is marked stale and
        // shows it after Refresh.
        {
            // A second connection with its own transaction plays the other user. The row becomes
            // visible to the clerk only with the commit, which is also when Firebird delivers
            // events. The transaction and query are declared after the connection, so they are
            // destroyed before it.
            auto other = testsupport::OpenCompany(Company.Path());
            TIBTransaction t;
            t.SetDefaultDatabase(other.get());
            t.StartTransaction();
            TIBSQL q;
            q.SetDatabase(other.get());
            q.SetTransaction(&t);
            q.SetSQLText(QLatin1String(l.OtherUsers));
            q.ExecQuery();
            t.Commit();
        }
        EXPECT_TRUE(testsupport::WaitFor([&] { return list->Timer1->isActive(); }));
        // The stale mark must not load anything by itself: the count still holds just the clerk's
        // two additions until the button is clicked.
        EXPECT_EQ(list->Module()->DataSet()->RecordCount(), before + 2);
        list->btnRefresh->click();
        EXPECT_EQ(list->Module()->DataSet()->RecordCount(), before + 3);
        list->close();
        QApplication::processEvents();
    }
}

// Deleting a type needs the delete right alone, and a clerk without it is told so before being
// asked; the Delete key in a type card's fiscal choice empties it.
TEST_F(AssetTypeWindowsTest, DeletingATypeNeedsTheDeleteRightAloneAndDeleteEmptiesTheFiscalChoice)
{
    // Fiscal type 6 and fixed-asset type 8 are the ones to be deleted, and nothing refers to them.
    // Type 7 and fiscal type 5 must survive, and type 7 keeps its link to 5 for the keyboard check
    // at the end.
    Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (5, 'Kelompok 1', 25, 4, 11)"));
    Exec(QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (6, 'Kelompok 2', 12.5, 8, 11)"));
    Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (7, 'Kendaraan', 5)"));
    Exec(QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (8, 'Bangunan', 5)"));
    Commit();
    // Takes the assignments of the SET clause as text, commits them and reloads the privileges, so
    // a module created afterwards works with the new rights.
    const auto rights = [&](const char* set) {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(set)));
        GetUserPrivilage()->Reload();
    };
    // Returns the message that DeleteType ended with, or "<no error>" when it went through. It
    // sets asked only if the confirmation was reached and never clears it, so callers start with
    // false. A new module is built on each call.
    const auto deleteType = [&](bool fiscal, int key, bool& asked) {
        const auto confirm = [&asked](QObject*, const QString&, bool& cancel) {
            asked = true;
            cancel = false;
        };
        if (fiscal) {
            TdmFisFAType types(nullptr, 1, -1, 1, 0, 0, nullptr, Db.get());
            types.AttachDatabase();
            types.OnConfirmDel = confirm;
            // DeleteType is given no key, so the module has to stand on the wanted record first.
            EXPECT_TRUE(types.tblFisFAType()->Locate(QStringLiteral("ASSETFISTYPE"), Variant(key)));
            return ledgertest::LedgerTest::MessageOf([&] { types.DeleteType(); });
        }
        TdmFixAssetType types(nullptr, 1, -1, 1, nullptr, Db.get());
        types.AttachDatabase();
        types.OnConfirmDel = confirm;
        EXPECT_TRUE(types.tblFAType()->Locate(QStringLiteral("ASSETTYPE"), Variant(key)));
        return ledgertest::LedgerTest::MessageOf([&] { types.DeleteType(); });
    };
    rights("FAD = 0");
    // Both rows are unused, so a refusal can only come from the missing right. They also stay in
    // place for the second loop, which deletes the same keys.
    for (const auto& [fiscal, key] : {std::pair{false, 8}, std::pair{true, 6}}) {
        SCOPED_TRACE(fiscal ? "fiscal" : "type");
        bool asked = false;
        EXPECT_EQ(deleteType(fiscal, key, asked), QStringLiteral("You do not have the right to delete "));
        EXPECT_FALSE(asked);
    }
    // With the two other rights at 0, success shows that FAD is enough by itself.
    rights("FAD = 1, FAE = 0, FAC = 0");
    for (const auto& [fiscal, key] : {std::pair{false, 8}, std::pair{true, 6}}) {
        SCOPED_TRACE(fiscal ? "fiscal" : "type");
        bool asked = false;
        EXPECT_EQ(deleteType(fiscal, key, asked), QStringLiteral("<no error>"));
        EXPECT_TRUE(asked);
    }
    // What is left shows that just the located rows were deleted, 8 and 6, and not their
    // neighbours.
    EXPECT_EQ(Rows(QStringLiteral("select ASSETTYPE from FASETTYP")), QStringList{QStringLiteral("7")});
    EXPECT_EQ(Rows(QStringLiteral("select ASSETFISTYPE from FAFISCAL")), QStringList{QStringLiteral("5")});

    rights("FAD = 1, FAE = 1, FAC = 1");
    auto* card = qobject_cast<TfrmFAType*>(ShowPage(QStringLiteral("TShowPage_FixedAssetType"), QStringLiteral("7"), QStringLiteral("frmFAType")));
    ASSERT_NE(card, nullptr);
    card->cboFisFAType->setFocus(Qt::OtherFocusReason);
    // The key is sent to the widget that actually holds the focus, which may be an editor inside
    // the combo box and not the combo box itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Type 7 was stored with fiscal type 5, so a null here comes from the key press. It is read
    // from the card's own dataset, without pressing OK.
    EXPECT_TRUE(card->dmFixAssetType()->tblFAType()->FieldByName(QStringLiteral("AFISTYPEID"))->IsNull());
    EXPECT_EQ(Errors, QStringList());
}
