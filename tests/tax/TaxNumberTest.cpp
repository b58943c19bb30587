// The ranges of tax invoice numbers: kept through the "Tax Number" window as a clerk types them
// (Tab between the boxes, the space bar on Active, Ctrl+S), refused with nothing saved when a
// range is not whole, not in order or runs into another; one range active, the numbering handed
// to the next range of the order when the active one stops being active or is deleted; the
// "Tax Numbers" list with its order, Move Up, Move Down, Sort by and Delete, following another
// clerk's changes.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ActivityNumber.h"
#include "core/CommonText.h"
#include "core/CrossUserLock.h"
#include "core/ProjectResourceString.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "tax/TaxNumberDM.h"
#include "tax/TaxNumberForm.h"
#include "tax/TaxText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <functional>
#include <memory>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

class TaxNumberTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        AddUser(1, QStringLiteral("BUDI"), 1);
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        RegisterTaxForms();
        RecordShownErrors(Errors, true);
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }
    // Opens a window through the factory its page runs.
    template <class TForm>
    TForm* Open(const QString& formClass, int recordID)
    {
        const TPageFormFactory factory = FindPageForm(formClass);
        EXPECT_TRUE(bool(factory)) << formClass.toStdString();
        TShowPage page;
        page.SetRecordID(recordID);
        auto* form = qobject_cast<TForm*>(factory(page, 0));
        EXPECT_NE(form, nullptr);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }
    // A clerk's new range: From, Tab, To, Tab, Fixed, Tab, the space bar on Active when asked,
    // Ctrl+S.
    QPointer<TfrmTaxNumber> TypeRange(const char* from, const char* to, const char* fixed, bool active)
    {
        QPointer<TfrmTaxNumber> card = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), -1);
        EXPECT_EQ(QApplication::focusWidget(), card->edtFromNumber);
        QTest::keyClicks(card->edtFromNumber, QLatin1String(from));
        QTest::keyClick(card->edtFromNumber, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(to));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(fixed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), card->cbActive);
        if (active)
            QTest::keyClick(card->cbActive, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        return card;
    }
    // What the work gives on a statement of a transaction of its own, committed afterwards.
    QString OnOwnStatement(const std::function<QString(TIBSQL&)>& work)
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        const QString v = work(q);
        q.Close();
        t.Commit();
        return v;
    }
    QString Scalar(const QString& sql)
    {
        return OnOwnStatement([&](TIBSQL& q) {
            q.SetSQL(QStringList{sql});
            q.ExecQuery();
            return q.Eof() ? QString() : q.Fields(0).AsString();
        });
    }
    // Every range as "line:from-to:active", in the order of LINE.
    QString Ranges()
    {
        return Scalar(QStringLiteral("select list(LINE || ':' || FROMNUMBER || '-' || TONUMBER || ':' || ACTIVENUMBER, ' ') "
                                     "from (select * from TAXNUMBER order by LINE)"));
    }
    // The tax invoice number the numbering gives next.
    QString NextNumber()
    {
        return OnOwnStatement([](TIBSQL& q) { return TActivityNumber_TaxInvoiceNumber().GetNextNumber(&q); });
    }
    void Insert(int id, int line, const char* from, const char* to, int active)
    {
        ExecCommit(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) "
                                  "values (%1, %2, '%3', '%4', '010.000-26.', %5)")
                       .arg(id)
                       .arg(line)
                       .arg(QLatin1String(from), QLatin1String(to))
                       .arg(active));
    }
    QStringList GridColumn(TfrmTaxNumbers* list, const char* field)
    {
        QStringList out;
        TDataSet* ds = list->Module()->DataSet();
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(QLatin1String(field))->AsString();
        ds->SetRecNo(at);
        return out;
    }

    QStringList Errors;
};

} // namespace

// The first range saved takes line 1 and the second line 2; the second saved active makes the
// first inactive and starts the numbering at its first number; the window closes on save.
TEST_F(TaxNumberTest, RangesTypedIntoTheWindowKeepTheirOrderAndOneActiveRange)
{
    QPointer<TfrmTaxNumber> first = TypeRange("010.000-26.00000001", "010.000-26.00000100", "010.000-26", true);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000001-010.000-26.00000100:1"));
    EXPECT_EQ(NextNumber(), QStringLiteral("010.000-26.00000001"));

    TypeRange("010.000-26.00000201", "010.000-26.00000300", "010.000-26", false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000001-010.000-26.00000100:1 "
                                       "2:010.000-26.00000201-010.000-26.00000300:0"));
    TypeRange("010.000-26.00000401", "010.000-26.00000500", "010.000-26", true);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000001-010.000-26.00000100:0 "
                                       "2:010.000-26.00000201-010.000-26.00000300:0 "
                                       "3:010.000-26.00000401-010.000-26.00000500:1"));
    EXPECT_EQ(NextNumber(), QStringLiteral("010.000-26.00000401"));
    // Reopened, the window shows the range and its state.
    const int id = Scalar(QStringLiteral("select ID from TAXNUMBER where LINE = 3")).toInt();
    QPointer<TfrmTaxNumber> again = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), id);
    ShotOfWindow(again, "TaxNumber");
    EXPECT_EQ(again->edtFromNumber->text(), QStringLiteral("010.000-26.00000401"));
    EXPECT_EQ(again->editToNumber->text(), QStringLiteral("010.000-26.00000500"));
    EXPECT_EQ(again->editFixedNumber->text(), QStringLiteral("010.000-26"));
    EXPECT_TRUE(again->cbActive->isChecked());
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Tax Number 010.000-26.00000401 - 010.000-26.00000500"));
}

// A range that is not whole, not in order, of two forms or running into another is refused with
// its message; nothing is saved and the window stays open with the typing.
TEST_F(TaxNumberTest, RefusedRangesSaveNothing)
{
    Insert(1, 1, "010.000-26.00000101", "010.000-26.00000200", 1);
    const QString before = Ranges();
    struct Case {
        const char *From, *To, *Fixed;
        QString Message;
    };
    const Case cases[] = {
        {"", "010.000-26.00000300", "", TaxText::RANGE_NUMBER_EMPTY.Text()},
        {"010.000-26.00000201", "", "", TaxText::RANGE_NUMBER_EMPTY.Text()},
        {"010.000-26.0000201", "010.000-26.00000300", "", TaxText::RANGE_LENGTH.Text()},
        {"010.000-26.00000201", "010.000-27.00000300", "010.000-26",
         Format(TaxText::RANGE_FIXED_MISSING.Text(), {QStringLiteral("010.000-26")})},
        {"010.000-26.00000201", "010-000-26.00000300", "", TaxText::RANGE_SHAPE.Text()},
        {"010.000-26.00000300", "010.000-26.00000201", "010.000-26", TaxText::RANGE_ORDER.Text()},
        {"010.000-26.00000150", "010.000-26.00000250", "",
         Format(TaxText::RANGE_OVERLAP.Text(), {QStringLiteral("010.000-26.00000101 - 010.000-26.00000200")})},
        {"010.000-26.00000001", "010.000-26.00000101", "010.000-26",
         Format(TaxText::RANGE_OVERLAP.Text(), {QStringLiteral("010.000-26.00000101 - 010.000-26.00000200")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message.toStdString());
        Errors.clear();
        QPointer<TfrmTaxNumber> card = TypeRange(c.From, c.To, c.Fixed, true);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors[0], c.Message);
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->edtFromNumber->text(), QLatin1String(c.From));
        EXPECT_EQ(Ranges(), before);
        // Closed without saving.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        card->Close();
        QApplication::processEvents();
    }
    // A range right after the stored one is taken.
    Errors.clear();
    TypeRange("010.000-26.00000201", "010.000-26.00000300", "010.000-26", false);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ranges(), before + QStringLiteral(" 2:010.000-26.00000201-010.000-26.00000300:0"));
}

// The active range of line 2 cleared: line 3 takes over (line 5 stays as it is) and the numbering
// goes on from its first number. Deleting the active range of the last line leaves none active.
TEST_F(TaxNumberTest, TheNextRangeTakesOverWhenTheActiveOneStops)
{
    Insert(1, 1, "010.000-26.00000001", "010.000-26.00000100", 0);
    Insert(2, 2, "010.000-26.00000101", "010.000-26.00000200", 1);
    Insert(3, 3, "010.000-26.00000201", "010.000-26.00000300", 0);
    Insert(4, 5, "010.000-26.00000301", "010.000-26.00000400", 0);
    QPointer<TfrmTaxNumber> card = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), 2);
    ASSERT_TRUE(card->cbActive->isChecked());
    card->cbActive->setFocus();
    QTest::keyClick(card->cbActive, Qt::Key_Space);
    QTest::keyClick(card->cbActive, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || ACTIVENUMBER, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:0 2:0 3:1 4:0"));
    EXPECT_EQ(NextNumber(), QStringLiteral("010.000-26.00000201"));

    // From the list: the active range of line 3 deleted, line 5 takes over; then line 5's range,
    // the last one, deleted: no range is active.
    QPointer<TfrmTaxNumbers> list = Open<TfrmTaxNumbers>(QStringLiteral("TfrmTaxNumbers"), 0);
    ASSERT_TRUE(list->Module()->DataSet()->Locate(QStringLiteral("ID"), 3));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        list->btnDelete->click();
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message,
                  Format(CommonText::CURR_DELETE_ASK.Text(), {QStringLiteral("010.000-26.00000201 - 010.000-26.00000300")}));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || ACTIVENUMBER, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:0 2:0 4:1"));
    EXPECT_EQ(NextNumber(), QStringLiteral("010.000-26.00000301"));
    ASSERT_TRUE(list->Module()->DataSet()->Locate(QStringLiteral("ID"), 4));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrCancel);
        list->btnDelete->click();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAXNUMBER")), QStringLiteral("3"));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        list->btnDelete->click();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAXNUMBER where ACTIVENUMBER = 1")), QStringLiteral("0"));
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// The list in the order of the ranges: Move Up on the range of line 4 when the one before has
// line 2 swaps their lines and keeps the selection on the moved range; Move Up on the first and
// Move Down on the last change nothing. Sort by orders by a column, again turns it round, and
// Line goes back to the order of the ranges. Another clerk's new range shows at once.
TEST_F(TaxNumberTest, TheListMovesAndSortsTheRanges)
{
    Insert(1, 2, "010.000-26.00000001", "010.000-26.00000100", 1);
    Insert(2, 4, "010.000-26.00000201", "010.000-26.00000300", 0);
    Insert(3, 7, "010.000-26.00000101", "010.000-26.00000200", 0);
    QPointer<TfrmTaxNumbers> list = Open<TfrmTaxNumbers>(QStringLiteral("TfrmTaxNumbers"), 0);
    ASSERT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(GridColumn(list, "strActive"), (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("No")}));
    QToolButton* up = list->findChild<QToolButton*>(QStringLiteral("btnMoveUp"));
    QToolButton* down = list->findChild<QToolButton*>(QStringLiteral("btnMoveDown"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(up->isVisible());
    // Its caption, in the language the list is shown in.
    EXPECT_TRUE(up->text() == TaxText::MOVE_UP.Text() || up->text() == QStringLiteral("Naikkan"))
        << up->text().toStdString();
    ShotOfWindow(list, "TaxNumbers");

    ASSERT_TRUE(list->Module()->DataSet()->Locate(QStringLiteral("ID"), 2));
    up->click();
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || LINE, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:4 2:2 3:7"));
    EXPECT_EQ(list->Module()->CurrentKey(), 2);
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")}));
    up->click();   // the first: nothing
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || LINE, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:4 2:2 3:7"));
    ASSERT_TRUE(list->Module()->DataSet()->Locate(QStringLiteral("ID"), 3));
    down->click();   // the last: nothing
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || LINE, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:4 2:2 3:7"));
    ASSERT_TRUE(list->Module()->DataSet()->Locate(QStringLiteral("ID"), 1));
    down->click();
    EXPECT_EQ(Scalar(QStringLiteral("select list(ID || ':' || LINE, ' ') from (select * from TAXNUMBER order by ID)")),
              QStringLiteral("1:7 2:2 3:4"));
    EXPECT_EQ(list->Module()->CurrentKey(), 1);

    // Sort by To, then To again (turned round), then Line.
    list->popTo->trigger();
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));
    list->popTo->trigger();
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    list->popLine->trigger();
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1")}));
    list->popLine->trigger();
    EXPECT_EQ(GridColumn(list, "ID"), (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2")}));

    // Another clerk's range reaches the open list.
    auto other = OpenCompany(Company.Path());
    {
        TdmTaxNumber dm(nullptr, false, -1, nullptr, other.get(), 1);
        dm.OpenData();
        dm.DataSet()->FieldByName(QStringLiteral("FROMNUMBER"))->SetAsString(QStringLiteral("010.000-26.00000401"));
        dm.DataSet()->FieldByName(QStringLiteral("TONUMBER"))->SetAsString(QStringLiteral("010.000-26.00000500"));
        dm.DataSet()->FieldByName(QStringLiteral("FIXEDNUMBER"))->SetAsString(QStringLiteral("010.000-26"));
        dm.SaveRange();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return GridColumn(list, "ID").size() == 4; }, 5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Closing a new range with only Active ticked asks nothing and saves nothing; with a number typed
// the clerk is asked, and "No" saves nothing.
TEST_F(TaxNumberTest, ClosingAsksOnlyAboutARangeWithANumber)
{
    QPointer<TfrmTaxNumber> card = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), -1);
    card->cbActive->setFocus();
    QTest::keyClick(card->cbActive, Qt::Key_Space);
    ASSERT_TRUE(card->cbActive->isChecked());
    {
        ScriptedDialogs dialogs;
        card->Close();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.Questions().empty());
    }
    EXPECT_TRUE(card.isNull() || !card->isVisible());
    QPointer<TfrmTaxNumber> typed = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), -1);
    QTest::keyClicks(typed->edtFromNumber, QStringLiteral("010"));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        typed->Close();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Questions().size(), 1u);
    }
    EXPECT_TRUE(typed.isNull() || !typed->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAXNUMBER")), QStringLiteral("0"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Two clerks saving ranges at once: while another clerk's save holds the ranges (its range
// stored, not yet committed) the clerk's overlapping range is refused with the lock message and
// nothing is saved; once the other's is committed, Ctrl+S again is refused as running into it.
// Without the turn both saves would pass the overlap check and store two ranges of one number.
TEST_F(TaxNumberTest, TwoClerksSavingOverlappingRangesAtOnceNeverBothStoreThem)
{
    auto other = std::make_unique<SecondUser>(
        Company.Path(),
        QStringLiteral("execute block as begin "
                       "insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                       "(7, 1, '010.000-26.00000150', '010.000-26.00000250', '010.000-26', 0); "
                       "update or insert into LOCK_INDENT_TABLE (LOCKTYPE, ID) values (%1, 1) matching (LOCKTYPE, ID); end")
            .arg(CrossUserLock::TaxNumberRanges));
    QPointer<TfrmTaxNumber> card = TypeRange("010.000-26.00000101", "010.000-26.00000200", "010.000-26", false);
    ASSERT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Errors[0], ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    other->Commit();
    other.reset();
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000150-010.000-26.00000250:0"));
    Errors.clear();
    card->activateWindow();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Errors[0], Format(TaxText::RANGE_OVERLAP.Text(), {QStringLiteral("010.000-26.00000150 - 010.000-26.00000250")}));
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000150-010.000-26.00000250:0"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    card->Close();
    QApplication::processEvents();
}

// A clerk moving on with Enter, then closing with Esc and answering Yes to a range that is refused:
// the message is shown, the window stays with the typing and nothing is saved; mended and saved
// with Ctrl+S, the range is kept. Esc in a field still being typed first takes the typing back.
TEST_F(TaxNumberTest, EnterMovesOnAndEscWithYesSavesOnlyAWholeRange)
{
    QPointer<TfrmTaxNumber> card = Open<TfrmTaxNumber>(QStringLiteral("TfrmTaxNumber"), -1);
    QTest::keyClicks(card->edtFromNumber, QStringLiteral("010.000-26.00000001"));
    QTest::keyClick(card->edtFromNumber, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), card->editToNumber);
    QTest::keyClicks(card->editToNumber, QStringLiteral("010.000-26.0000050"));
    QTest::keyClick(card->editToNumber, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), card->editFixedNumber);
    QTest::keyClicks(card->editFixedNumber, QStringLiteral("011."));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        QTest::keyClick(card->editFixedNumber, Qt::Key_Escape);
        EXPECT_EQ(card->editFixedNumber->text(), QString());
        QTest::keyClick(card->editFixedNumber, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Questions().size(), 1u);
    }
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    ASSERT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Errors[0], TaxText::RANGE_LENGTH.Text());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAXNUMBER")), QStringLiteral("0"));
    EXPECT_EQ(card->edtFromNumber->text(), QStringLiteral("010.000-26.00000001"));
    Errors.clear();
    card->editToNumber->setFocus();
    card->editToNumber->selectAll();
    QTest::keyClicks(card->editToNumber, QStringLiteral("010.000-26.00000050"));
    QTest::keyClick(card->editToNumber, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Ranges(), QStringLiteral("1:010.000-26.00000001-010.000-26.00000050:0"));
}
