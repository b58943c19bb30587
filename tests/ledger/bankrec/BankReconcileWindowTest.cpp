// The reconciliation window typed into as a clerk does: the account and the statement date and
// balance typed into the header, the movements ticked with Space and a click on their Clear
// cell, the out-of-balance following each tick, Ctrl+S with a question in between, and what the
// database holds afterwards.

#include "BankRecFixture.h"

#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "ledger/BankReconcileForm.h"
#include "ledger/BankReconcileText.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

using namespace brctest;

namespace {

class BankReconcileWindowTest : public BankRecTest {
protected:
    void SetUp() override
    {
        BankRecTest::SetUp();
        // The silent abort of a declined question is not shown; every other error is collected.
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e))
                return;
            const auto* general = dynamic_cast<const Exception*>(&e);
            Errors << (general ? general->Message() : QString::fromUtf8(e.what()));
        });
    }
    void TearDown() override
    {
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetApplicationExceptionHandler(nullptr);
        BankRecTest::TearDown();
    }
    TfrmBankReconcile* Open(int id = -1)
    {
        Form = CreateForm<TfrmBankReconcile>(nullptr, Db.get(), id, QString(), 1);
        Form->resize(1000, 600);
        Form->show();
        QApplication::setActiveWindow(Form.data());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.data()));
        QCoreApplication::processEvents();
        return Form.data();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
        QCoreApplication::processEvents();
    }
    void Type(const QString& text)
    {
        QTest::keyClicks(Focus(), text);
        QCoreApplication::processEvents();
    }
    // Clicks into the edit, empties it and types the text.
    void TypeInto(QWidget* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(text);
    }
    // Moves the grid to the movement with the number, in the Clear column.
    void GoTo(const char* number)
    {
        TDataSet& d = Form->Module()->TblBankRecDet;
        ASSERT_TRUE(d.Locate(QStringLiteral("NUMBER"), Variant(QString::fromLatin1(number)))) << number;
        SelectGridColumnByField(Form->DBGrid1, QStringLiteral("CLEAR"));
        QCoreApplication::processEvents();
    }
    // Clicks the cell of the current movement in the column of the field.
    void ClickCell(const char* field)
    {
        TDBGrid* g = Form->DBGrid1;
        int col = -1;
        for (int i = 0; i < g->Columns().Count(); ++i)
            if (g->Columns()[i]->FieldName() == QLatin1String(field))
                col = i;
        ASSERT_GE(col, 0);
        SelectGridColumnByField(Form->DBGrid1, QString::fromLatin1(field));
        const QModelIndex index = g->currentIndex();
        const QRect r = g->visualRect(index);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QCoreApplication::processEvents();
    }
    // With KESTROVA_SCREENSHOTS naming a folder, the window is saved there as a picture at the
    // size KESTROVA_SCREEN gives (e.g. 1024x768), for a reviewer to look at.
    void Shot(const char* name)
    {
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (folder.isEmpty() || Form.isNull())
            return;
        const QString size = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800"));
        const QStringList wh = size.split(u'x');
        if (wh.size() == 2)
            Form->resize(wh[0].toInt(), wh[1].toInt());
        QCoreApplication::processEvents();
        Form->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, size, QLatin1String(name)));
    }
    // Types the account and the statement date of January into a new reconciliation.
    void StartJanuary()
    {
        Type(QStringLiteral("1102"));
        Key(Qt::Key_Tab);
        TypeInto(Form->ToRecDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
        Key(Qt::Key_Tab);
        Form->DBGrid1->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QString Text(const char* label) const { return Form->findChild<QLabel*>(QString::fromLatin1(label))->text(); }
    static QString Amount(const char* text) { return TdmBankReconcile::FormatAmount(C(text)); }

    QPointer<TfrmBankReconcile> Form;
    QStringList Errors;
};

} // namespace

TEST_F(BankReconcileWindowTest, AClerkTicksTheStatementsMovementsAndSavesWithCtrlS)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    // A new installation speaks Indonesian.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Rekonsiliasi Bank"));
    EXPECT_EQ(Text("lblBankAcc"), QStringLiteral("Akun Bank :"));
    EXPECT_EQ(Form->DBGrid1->Columns()[7]->Title().Caption(), QStringLiteral("Kliring"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::CLEAR_ALL.Text());
    ASSERT_EQ(Focus(), Form->edtBankAcc) << "the window starts at the account";
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->Module()->BankAccount(), QStringLiteral("1102"));
    EXPECT_EQ(Text("lblCurrency"), QStringLiteral("IDR"));
    TypeInto(Form->ToRecDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Form->Module()->StatementDate(), D(2024, 1, 31));
    EXPECT_EQ(Form->Module()->TblBankRecDet.RecordCount(), 6);
    EXPECT_EQ(Text("lblTotalOutStanding"), Amount("1200"));
    // The withdrawal column: the payment's amount, nothing on a deposit row.
    {
        TDBGrid* g = Form->DBGrid1;
        ASSERT_EQ(g->Columns()[6]->FieldName(), QStringLiteral("STRWITHDRAWL"));
        const auto cell = [&](int row) { return g->model()->data(g->model()->index(row, 6)).toString(); };
        EXPECT_EQ(cell(2), QStringLiteral("150")) << "VP-1";
        EXPECT_EQ(cell(0), QString()) << "DPT-1";
    }
    TypeInto(Form->edtBankAmount, QStringLiteral("1250"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(Text("lblOutBalance"), Amount("1250"));

    // Into the movements: the caret stands in the Clear column; Space ticks, Space again unticks.
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    GoTo("DPT-1");
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("250"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("0"));
    Key(Qt::Key_Space);
    // Space in another column ticks nothing; a click on a Date cell neither.
    GoTo("VP-1");
    SelectGridColumnByField(Form->DBGrid1, QStringLiteral("NUMBER"));
    Key(Qt::Key_Space);
    ClickCell("INVDATE");
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    // A click on the Clear cell ticks.
    ClickCell("CLEAR");
    EXPECT_EQ(Text("lblTotalClear"), Amount("850"));
    // Enter in the Clear column walks down to the next movement.
    Key(Qt::Key_Return);
    EXPECT_EQ(Form->Module()->TblBankRecDet.FieldByName(QStringLiteral("NUMBER"))->AsString(), QStringLiteral("CR-1"));
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1250"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("0"));
    EXPECT_EQ(Text("lblTotalOutStanding"), Amount("-50"));

    // The statement balance is changed once more: Ctrl+S asks about the difference; the clerk
    // cancels and the window stays with everything as typed.
    TypeInto(Form->edtBankAmount, QStringLiteral("1300"));
    dialogs.Answer(mrCancel);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages(), QStringList{BankReconcileText::BALANCE_DIFFERENT.Text()});
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from RECONCILIATION")),
              QStringList{"0"});
    TypeInto(Form->edtBankAmount, QStringLiteral("1250"));
    Key(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull() || !Form->isVisible()) << "Save & Close closes the window";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{"1102:2024-01-31:1250:1250"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null and POSTED = 1")), QStringList{"1"});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILED from APCHEQ")), QStringList{"1"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT where RECONCILEID is not null")), QStringList{"1"});
}

// Each column title sorts the movements by its column, one way and then the other; the window
// opens sorted by date (a first click on "Date" turns it round); a tick survives the sorting.
TEST_F(BankReconcileWindowTest, TheColumnTitlesSortTheMovements)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    StartJanuary();
    TDataSet& d = Form->Module()->TblBankRecDet;
    ASSERT_GT(d.RecordCount(), 2);
    const auto column = [&](const char* field) {
        QStringList values;
        d.DisableControls();
        const int at = d.RecNo();
        for (d.First(); !d.Eof(); d.Next())
            values << d.FieldByName(QLatin1String(field))->AsString();
        d.SetRecNo(at);
        d.EnableControls();
        return values;
    };
    const auto dates = [&] {
        QList<QDate> out;
        d.DisableControls();
        for (d.First(); !d.Eof(); d.Next())
            out << d.FieldByName(QStringLiteral("INVDATE"))->AsDateTime().ToQDate();
        d.EnableControls();
        return out;
    };
    const auto clickTitle = [&](int col) {
        TDBGrid* g = Form->DBGrid1;
        const QRect r = g->CellRect(col + g->IndicatorOffset(), 0);
        QWidget* target = g->horizontalHeader()->viewport();
        const QPoint at = target->mapFrom(g, r.center());
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        }
        QCoreApplication::processEvents();
    };
    QList<QDate> ascending = dates();
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(dates(), ascending) << "opened sorted by date";
    GoTo("DPT-1");
    Key(Qt::Key_Space);
    ASSERT_EQ(d.FieldByName(QStringLiteral("CLEAR"))->AsInteger(), 1);

    clickTitle(0); // "Date" a second time: latest first
    QList<QDate> descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(dates(), descending);
    clickTitle(1); // "Source No.": sorted by it (the grid keeps the direction it had) ...
    const QStringList numbers = column("NUMBER");
    QStringList sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    QStringList reversed = sorted;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_TRUE(numbers == sorted || numbers == reversed) << numbers.join(QLatin1Char(' ')).toStdString();
    clickTitle(1); // ... and the other way round
    EXPECT_EQ(column("NUMBER"), numbers == sorted ? reversed : sorted);
    ASSERT_TRUE(d.Locate(QStringLiteral("NUMBER"), Variant(QStringLiteral("DPT-1"))));
    EXPECT_EQ(d.FieldByName(QStringLiteral("CLEAR"))->AsInteger(), 1) << "the tick stays";
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    dialogs.Answer(mrNo);
    Form->close();
}

TEST_F(BankReconcileWindowTest, ClearAllTwiceAndClosingWithoutSaving)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    Type(QStringLiteral("1102"));
    Key(Qt::Key_Tab);
    TypeInto(Form->ToRecDate, FormatDateTime(FormatSettings().ShortDateFormat, D(2024, 1, 31)));
    Key(Qt::Key_Tab);
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1200"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::UNCLEAR_ALL.Text());
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    EXPECT_EQ(Text("lblTotalClear"), Amount("0"));
    EXPECT_EQ(Form->ClearButton->text(), BankReconcileText::CLEAR_ALL.Text());
    QTest::mouseClick(Form->ClearButton, Qt::LeftButton);
    // Closing asks; No drops every mark.
    dialogs.Answer(mrNo);
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where RECONCILEID is not null")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(BankReconcileWindowTest, ClosingAReconciliationWhoseAccountWasNeverChosenAsksNothing)
{
    testsupport::ScriptedDialogs dialogs;
    Open();
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
}

TEST_F(BankReconcileWindowTest, AMovementTheOtherClerkHoldsIsRefusedAndTheClerkGoesOnTicking)
{
    testsupport::ScriptedDialogs dialogs;
    auto other = testsupport::OpenCompany(Company.Path());
    auto b = NewModule(-1, QStringLiteral("1102"), other.get());
    SetDate(*b, D(2024, 1, 31));
    Tick(*b, "DPT-1");
    Open();
    StartJanuary();
    GoTo("DPT-1");
    Key(Qt::Key_Space);
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
    EXPECT_EQ(Form->Module()->TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger(), 0);
    EXPECT_EQ(Text("lblTotalClear"), Amount("0"));
    EXPECT_EQ(Form->Module()->TblBankRecDet.State(), TDataSetState::dsBrowse);
    // The next movement ticks as ever; Enter walks on, and on the last row leaves the list.
    Errors.clear();
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("-300"));
    GoTo("SI-1");
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("-250"));
    Shot("bank-reconciliation");
    Key(Qt::Key_Return);
    EXPECT_NE(Focus(), Form->DBGrid1) << "Enter on the last movement leaves the list";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // Ctrl+S with both questions answered yes stores the two movements ticked here only.
    dialogs.Answer(mrYes);
    Key(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"1"});
    EXPECT_EQ(Rows(QStringLiteral("select JVID from JVDET where RECONCILEID is not null")), QStringList{"2"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where RECONCILED = 1")), QStringList{"1"});
    b.reset();
    other->Close();
}

TEST_F(BankReconcileWindowTest, ASavedReconciliationOpenedInTheWindowIsUntickedAndStoredOnClosing)
{
    int id = 0;
    {
        auto m = NewModule();
        SetDate(*m, D(2024, 1, 31));
        Tick(*m, "DPT-1");
        Tick(*m, "CR-1");
        SetStatementBalance(*m, "1400");
        m->SaveReconcile();
        id = m->ReconcileID();
    }
    testsupport::ScriptedDialogs dialogs;
    Open(id);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1400"));
    EXPECT_EQ(Form->Module()->BankAccount(), QStringLiteral("1102"));
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    GoTo("CR-1");
    Key(Qt::Key_Space);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("400"));
    // Escape in the list gives nothing up; closing asks to save and Cancel keeps the window
    // and the unticked movement.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    dialogs.Answer(mrCancel);
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Text("lblTotalClear"), Amount("1000"));
    // Closed again, Yes, and yes to the difference: stored.
    dialogs.Answer(mrYes);
    dialogs.Answer(mrYes);
    Form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull() || !Form->isVisible());
    EXPECT_EQ(dialogs.Messages().size(), 3) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")), QStringList{"1400:1000"});
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(RECONCILEID, 0) from ARPMT")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILEID from JVDET where JVID = 1 and SEQ = 0")), QStringList{QString::number(id)});
}

TEST_F(BankReconcileWindowTest, TheAccountAndTheBalancesAreReadableWhole)
{
    Open();
    Form->resize(1024, 768);
    StartJanuary();
    TypeInto(Form->edtBankAmount, QStringLiteral("-123456789012.1234"));
    Key(Qt::Key_Tab);
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    GoTo("PMT-1");
    Key(Qt::Key_Space);
    for (TDBEdit* e : {Form->edtBankAcc, Form->edtBankAmount, Form->dbedtBankBookBal}) {
        const int needed = e->fontMetrics().horizontalAdvance(e->text()) + 8;
        EXPECT_GE(e->width(), needed) << e->objectName().toStdString() << " shows \"" << e->text().toStdString() << '"';
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Ctrl+S whose commit the database refuses: the error is shown, the window stays with its ticks
// and balances, closing would ask; Ctrl+S again stores the reconciliation as the window shows it.
TEST_F(BankReconcileWindowTest, CtrlSAfterARefusedCommitStoresWhatTheWindowShows)
{
    testsupport::CreateCommitRefusal(*Db);
    testsupport::ScriptedDialogs dialogs;
    Open();
    StartJanuary();
    GoTo("DPT-1");
    Key(Qt::Key_Space);
    GoTo("VP-1");
    Key(Qt::Key_Space);
    TypeInto(Form->edtBankAmount, QStringLiteral("850"));
    testsupport::MarkCommitRefused(*Db, Form->Module()->Transaction, true);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(Form.isNull());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECONCILIATION")), QStringList{"0"});
    EXPECT_EQ(Text("lblTotalClear"), Amount("850"));
    EXPECT_EQ(Text("lblOutBalance"), Amount("0"));
    EXPECT_TRUE(Form->Module()->HasPendingChanges());
    testsupport::MarkCommitRefused(*Db, Form->Module()->Transaction, false);
    Form->DBGrid1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    Key(Qt::Key_S, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Form.isNull() || !Form->isVisible());
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE from RECONCILIATION")),
              QStringList{"1102:2024-01-31:850:850"});
    EXPECT_EQ(Rows(QStringLiteral("select JVID, SEQ, POSTED from JVDET where RECONCILEID is not null or POSTED = 1")),
              QStringList{"1:0:1"});
    EXPECT_EQ(Rows(QStringLiteral("select RECONCILED from APCHEQ")), QStringList{"1"});
}
