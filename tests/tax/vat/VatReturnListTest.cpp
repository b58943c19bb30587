// "Daftar SPT Masa PPN / PPN BM" as a clerk uses it: the returns of the year with only the
// latest correction of each period, "Semua SPT" and "Tahun" with a typed year, sorting by a
// column title, New, Edit, a double click, Enter and Pembetulan opening the return window with
// their keys (the question past the third correction), Delete with each refusal (no right, an
// empty list, a later correction, a row another user holds, a cancelled question) and what a
// delete takes along; other users' saves and deletes reach the open list; the page opens for a
// user with any one of the four tax rights, closes with Esc, and is refused without them.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "tax/PPN1106ListForm.h"
#include "tax/PPNListDM.h"
#include "tax/TaxText.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace testsupport;

namespace {

const int Year = QDate::currentDate().year();

// January of this year has its return and two corrections, February to March one return, March
// of last year one return; the latest January correction has rows and a detail row, both years
// their opening balances.
void SeedReturns(const std::function<void(const QString&)>& exec)
{
    const auto add = [&](int id, const char* no, int from, int to, int year, int pembetulan) {
        exec(QStringLiteral("insert into PPN1106 (ID, PPNNO, PPNDATE, FROMPERIOD, TOPERIOD, PPNYEAR, PEMBETULAN) values "
                            "(%1, '%2', '%5-01-31', %3, %4, %5, %6)")
                 .arg(id)
                 .arg(QLatin1String(no))
                 .arg(from)
                 .arg(to)
                 .arg(year)
                 .arg(pembetulan));
    };
    add(1, "SPT-A0", 1, 1, Year, 0);
    add(2, "SPT-A1", 1, 1, Year, 1);
    add(3, "SPT-A2", 1, 1, Year, 2);
    add(4, "SPT-B0", 2, 3, Year, 0);
    add(5, "SPT-C0", 3, 3, Year - 1, 0);
    for (const char* t : {"PPNOUTTAX1", "PPNOUTTAX2", "PPNINTAX1", "PPNINTAX2"})
        exec(QStringLiteral("insert into %1 (ID, SEQ) values (3, 1)").arg(QLatin1String(t)));
    exec(QStringLiteral("insert into PPN1195DET (ID) values (3)"));
    for (int y : {Year, Year - 1}) {
        exec(QStringLiteral("insert into PPNOB (PPNYEAR) values (%1)").arg(y));
        exec(QStringLiteral("insert into PPNOBBM (PPNYEAR) values (%1)").arg(y));
    }
}

class VatReturnListTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SeedReturns([this](const QString& sql) { ExecCommit(sql); });
        AddUser(1, QStringLiteral("BUDI"), 1);
        GrantEveryRight(*Db, 1);
        AddUser(2, QStringLiteral("SARI"), 2);
        SignInUser(1);
        OpenPageRegistry();
        RegisterPPNListForm();
        // The return window stands in: the test reads which return it was asked for.
        RegisterPageForm(QStringLiteral("Tfrm1106"), [this](TShowPage& page, int32_t) -> TAnchestorForm* {
            Opened.emplace_back(page.RecordID(), page.Params().Int1);
            auto* form = new TAnchestorForm;
            form->setObjectName(QStringLiteral("frm1106"));
            return form;
        });
        // A cancelled question ends the action without a message.
        RecordShownErrors(Errors, true);
        Dialogs = std::make_unique<ScriptedDialogs>();
    }
    void TearDown() override
    {
        RegisterPageForm(QStringLiteral("Tfrm1106"), nullptr);
        ClosePageWindows(Dialogs);
        ProgramCompanyTest::TearDown();
    }
    // Only the rights named, for user 2, who then signs in.
    void SignInWith(const QStringList& rights)
    {
        QStringList sets;
        for (const char* r : {"TAXC", "TAXE", "TAXD", "TAXR"})
            sets << QStringLiteral("%1 = %2").arg(QLatin1String(r)).arg(rights.contains(QLatin1String(r)) ? 1 : 0);
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 2").arg(sets.join(QStringLiteral(", "))));
        SignInUser(2);
    }
    TfrmPPN1106List* OpenList()
    {
        auto* list = OpenPageWindow<TfrmPPN1106List>("TShowPage_ListCustomPPN", "frmPPN1106List", -1, Errors);
        if (list)
            EXPECT_TRUE(ListenerReadyOf(*list->dmPPNList()));
        return list;
    }
    static bool ListenerReadyOf(TdmPPNList& dm)
    {
        return WaitFor([&] { return dm.Events() && dm.Events()->Registered() && !dm.Events()->AwaitingFirstAnswer(); });
    }
    // What the grid shows, row by row: number, from, to, year, correction.
    static QStringList Rows(TfrmPPN1106List* list)
    {
        QStringList out;
        TIBDataSet* ds = list->dmPPNList()->tblPPN;
        if (!ds->Active())
            return out;
        const int at = ds->RecNo();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            QStringList cells;
            for (const char* f : {"PPNNO", "strFromPeriod", "strToPeriod", "PPNYEAR", "strPembetulan"})
                cells << ds->FieldByName(QString::fromLatin1(f))->AsString();
            out << cells.join(u'|');
        }
        if (at > 0)
            ds->SetRecNo(at);
        return out;
    }
    static QString Y(int offset = 0) { return QString::number(Year + offset); }
    // The clerk clicks the row showing the return number.
    static void ClickRow(TfrmPPN1106List* list, const QString& number, bool twice = false)
    {
        TIBDataSet* ds = list->dmPPNList()->tblPPN;
        int row = 0;
        for (ds->First(); !ds->Eof(); ds->Next(), ++row)
            if (ds->FieldByName(QStringLiteral("PPNNO"))->AsString() == number)
                break;
        ASSERT_FALSE(ds->Eof()) << number.toStdString();
        // The click, not the search, puts the list on the row.
        if (row > 0)
            ds->First();
        else
            ds->Last();
        TNvDBGrid* g = list->NvDBGrid1;
        const QPoint at = g->viewport()->mapFrom(g, g->CellRect(1, row + g->TitleOffset()).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
        EXPECT_EQ(ds->FieldByName(QStringLiteral("PPNNO"))->AsString(), number);
    }
    static void ClickTitle(TfrmPPN1106List* list, int column)
    {
        TNvDBGrid* g = list->NvDBGrid1;
        QWidget* header = g->horizontalHeader()->viewport();
        const QPoint at = header->mapFrom(g, g->CellRect(column + g->IndicatorOffset(), 0).center());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, QPointF(at), QPointF(header->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(header, &e);
        }
        QApplication::processEvents();
    }
    int Count(const QString& sql)
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        t.Commit();
        return n;
    }
    // Every return ID left, in order.
    QString Ids()
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("select ID from PPN1106 order by ID"));
        q.ExecQuery();
        QStringList ids;
        for (; !q.Eof(); q.Next())
            ids << q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return ids.join(u',');
    }

    QStringList Errors;
    std::unique_ptr<ScriptedDialogs> Dialogs;
    std::vector<std::pair<int, int>> Opened;
};

TEST_F(VatReturnListTest, TheYearsLatestCorrectionsShowFirstAndTheFiltersChangeWhatIsListed)
{
    TfrmPPN1106List* list = OpenList();
    ASSERT_TRUE(list);
    ShotsOnScreens(list, "frmPPN1106List", "1600x1000");
    EXPECT_TRUE(list->cbTahun->isChecked());
    EXPECT_EQ(list->edtTahun->value(), Year);
    EXPECT_FALSE(list->cbAll->isChecked());
    EXPECT_EQ(Rows(list), (QStringList{"SPT-A2|Januari|Januari|" + Y() + "|2", "SPT-B0|Februari|Maret|" + Y() + "|-"}));
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList rows;
        QString filter;
    };
    const QString latest = QStringLiteral("not exists(select Id from PPN1106 where PPNYear = p.PPNYear and FromPeriod= "
                                          "p.FromPeriod and ToPeriod= p.ToPeriod and Pembetulan > p.Pembetulan )");
    const QString a0 = "SPT-A0|Januari|Januari|" + Y() + "|-", a1 = "SPT-A1|Januari|Januari|" + Y() + "|1",
                  a2 = "SPT-A2|Januari|Januari|" + Y() + "|2", b0 = "SPT-B0|Februari|Maret|" + Y() + "|-",
                  c0 = "SPT-C0|Maret|Maret|" + Y(-1) + "|-";
    const std::vector<Step> steps = {
        {"Semua SPT ticked", [&] { QTest::mouseClick(list->cbAll, Qt::LeftButton); }, {a0, a1, a2, b0},
         "p.PPNYear = " + Y()},
        {"Tahun unticked", [&] { QTest::mouseClick(list->cbTahun, Qt::LeftButton); }, {a0, a1, a2, b0, c0}, "1=1"},
        {"Semua SPT unticked", [&] { QTest::keyClick(list->cbAll, Qt::Key_Space); }, {a2, b0, c0}, latest},
        {"Tahun ticked, last year typed",
         [&] {
             QTest::keyClick(list->cbTahun, Qt::Key_Space);
             list->edtTahun->setFocus();
             list->edtTahun->selectAll();
             QTest::keyClicks(list->edtTahun, Y(-1));
             QTest::keyClick(list->edtTahun, Qt::Key_Return);
         },
         {c0}, "p.PPNYear = " + Y(-1) + " and " + latest},
    };
    for (const Step& s : steps) {
        s.act();
        QApplication::processEvents();
        EXPECT_EQ(Rows(list), s.rows) << s.what;
        EXPECT_EQ(list->dmPPNList()->tblPPN->SelectSQL().value(2), s.filter) << s.what;
        EXPECT_EQ(list->edtTahun->isVisible(), list->cbTahun->isChecked()) << s.what;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(VatReturnListTest, AColumnTitleSortsTheListAndASecondClickTurnsTheOrderRound)
{
    TfrmPPN1106List* list = OpenList();
    ASSERT_TRUE(list);
    QTest::mouseClick(list->cbAll, Qt::LeftButton);
    const auto numbers = [&] {
        QStringList out;
        for (const QString& r : Rows(list))
            out << r.section(u'|', 0, 0);
        return out;
    };
    ClickTitle(list, 0);
    EXPECT_EQ(numbers(), (QStringList{"SPT-A0", "SPT-A1", "SPT-A2", "SPT-B0"}));
    ClickTitle(list, 0);
    EXPECT_EQ(numbers(), (QStringList{"SPT-B0", "SPT-A2", "SPT-A1", "SPT-A0"}));
    // Another column keeps the direction: the correction number, highest first.
    ClickTitle(list, 4);
    EXPECT_EQ(numbers().first(), QStringLiteral("SPT-A2"));
    EXPECT_EQ(list->dmPPNList()->tblPPN->SelectSQL().value(3), QStringLiteral("ORDER BY Pembetulan desc"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(VatReturnListTest, NewEditDoubleClickEnterAndPembetulanOpenTheReturnWindowForTheirReturn)
{
    TfrmPPN1106List* list = OpenList();
    ASSERT_TRUE(list);
    QTest::mouseClick(list->btnNew, Qt::LeftButton);
    ClickRow(list, QStringLiteral("SPT-B0"));
    QTest::mouseClick(list->btnEdit, Qt::LeftButton);
    ClickRow(list, QStringLiteral("SPT-A2"), true);
    QTest::keyClick(list->NvDBGrid1, Qt::Key_Return);
    // The next correction of January is the third: no question.
    QTest::mouseClick(list->btnPembetulan, Qt::LeftButton);
    EXPECT_EQ(Opened, (std::vector<std::pair<int, int>>{{-1, -1}, {4, -1}, {3, -1}, {3, -1}, {-1, 3}}));
    EXPECT_TRUE(Dialogs->Questions().empty());

    // Another user saves the third correction: the list shows it in place of the second.
    ExecOnFile(Company.Path(), QStringLiteral("insert into PPN1106 (ID, PPNNO, FROMPERIOD, TOPERIOD, PPNYEAR, PEMBETULAN) "
                                              "values (6, 'SPT-A3', 1, 1, %1, 3)")
                                   .arg(Year));
    const QString a3 = "SPT-A3|Januari|Januari|" + Y() + "|3";
    ASSERT_TRUE(WaitFor([&] { return Rows(list) == QStringList{"SPT-B0|Februari|Maret|" + Y() + "|-", a3}; }))
        << Rows(list).join(u',').toStdString();
    // A fourth correction is asked about; Cancel opens nothing, OK the correction of the row.
    Opened.clear();
    for (TModalResult answer : {mrCancel, mrOk}) {
        ClickRow(list, QStringLiteral("SPT-A3"));
        Dialogs->Answer(answer);
        QTest::mouseClick(list->btnPembetulan, Qt::LeftButton);
    }
    EXPECT_EQ(Opened, (std::vector<std::pair<int, int>>{{-1, 6}}));
    const QString asked = Format(TaxText::PPN_LIST_PEMBETULAN_LIMIT.Text(), {QStringLiteral("Pembetulan"), QStringLiteral("4")});
    EXPECT_EQ(Dialogs->Messages(), (QStringList{asked, asked}));

    // Another user deletes it again: the second correction is back.
    ExecOnFile(Company.Path(), QStringLiteral("delete from PPN1106 where ID = 6"));
    ASSERT_TRUE(WaitFor([&] { return Rows(list).value(0).startsWith(QLatin1String("SPT-A2|")); }))
        << Rows(list).join(u',').toStdString();

    // A year without returns: Pembetulan is off, Edit opens a new return.
    list->edtTahun->setFocus();
    list->edtTahun->selectAll();
    QTest::keyClicks(list->edtTahun, QStringLiteral("1999"));
    QTest::keyClick(list->edtTahun, Qt::Key_Return);
    EXPECT_TRUE(Rows(list).isEmpty());
    EXPECT_FALSE(list->btnPembetulan->isEnabled());
    Opened.clear();
    QTest::mouseClick(list->btnEdit, Qt::LeftButton);
    EXPECT_EQ(Opened, (std::vector<std::pair<int, int>>{{-1, -1}}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(VatReturnListTest, DeleteTakesOnlyTheLatestReturnOfAPeriodWithItsRowsAndTheYearsBalancesWithItsLast)
{
    TfrmPPN1106List* list = OpenList();
    ASSERT_TRUE(list);
    QTest::mouseClick(list->cbAll, Qt::LeftButton);
    QTest::mouseClick(list->cbTahun, Qt::LeftButton);
    const QString cannot = Format(ProjectResourceString::MSG_CANNOT_DELETE.Text(), {QStringLiteral("PPN / PPN BM")});
    const QString rows3 = QStringLiteral("select (select count(*) from PPNOUTTAX1 where ID = 3) + (select count(*) from "
                                         "PPNOUTTAX2 where ID = 3) + (select count(*) from PPNINTAX1 where ID = 3) + "
                                         "(select count(*) from PPNINTAX2 where ID = 3) + (select count(*) from PPN1195DET "
                                         "where ID = 3) from ABS(1)");
    // The question comes first; a later correction of the period refuses the delete after it.
    struct Case {
        const char* number;
        TModalResult answer;
        QString error;
        QString idsAfter;
    };
    const Case cases[] = {
        {"SPT-A1", mrOk, cannot, "1,2,3,4,5"},
        {"SPT-A2", mrCancel, QString(), "1,2,3,4,5"},
        {"SPT-A2", mrOk, QString(), "1,2,4,5"},
        {"SPT-A0", mrOk, cannot, "1,2,4,5"},
        {"SPT-A1", mrOk, QString(), "1,4,5"},
        {"SPT-C0", mrOk, QString(), "1,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " answered " + std::to_string(int(c.answer)));
        Errors.clear();
        Dialogs->Restart();
        ClickRow(list, QString::fromLatin1(c.number));
        Dialogs->Answer(c.answer);
        QTest::mouseClick(list->btnDelete, Qt::LeftButton);
        EXPECT_EQ(Errors, c.error.isEmpty() ? QStringList{} : QStringList{c.error});
        EXPECT_EQ(Dialogs->Messages(),
                  QStringList{Format(CommonText::MSG_DELETECONFIRM.Text(), {QString::fromLatin1(c.number)})});
        EXPECT_EQ(Ids(), c.idsAfter);
        EXPECT_EQ(Rows(list).size(), c.idsAfter.count(u',') + 1);
    }
    // With the second correction went its rows; this year keeps its balances while a return is
    // left, last year's went with its only return.
    EXPECT_EQ(Count(rows3), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PPNOB where PPNYEAR = %1").arg(Year)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PPNOBBM where PPNYEAR = %1").arg(Year)), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PPNOB where PPNYEAR = %1").arg(Year - 1)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PPNOBBM where PPNYEAR = %1").arg(Year - 1)), 0);

    // A return another user holds: refused with the lock message, nothing deleted, and the list
    // is whole again.
    {
        SecondUser other(Company.Path(), QStringLiteral("update PPN1106 set PPNNO = PPNNO where ID = 4"));
        Errors.clear();
        ClickRow(list, QStringLiteral("SPT-B0"));
        Dialogs->Answer(mrOk);
        QTest::mouseClick(list->btnDelete, Qt::LeftButton);
        EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
        other.Commit();
    }
    EXPECT_EQ(Ids(), QStringLiteral("1,4"));
    EXPECT_EQ(Rows(list).size(), 2);
}

TEST_F(VatReturnListTest, DeleteIsRefusedWithoutTheDeleteRightAndOnAnEmptyList)
{
    SignInWith({QStringLiteral("TAXC"), QStringLiteral("TAXE"), QStringLiteral("TAXR")});
    TfrmPPN1106List* list = OpenList();
    ASSERT_TRUE(list);
    QTest::mouseClick(list->btnDelete, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_NOTALLOW_DELETE.Text()});
    Errors.clear();
    SignInWith({QStringLiteral("TAXD")});
    list->edtTahun->setValue(1999);
    QTest::mouseClick(list->btnDelete, Qt::LeftButton);
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_NO_RECORD_DELETE.Text()});
    EXPECT_TRUE(Dialogs->Questions().empty());
    EXPECT_EQ(Ids(), QStringLiteral("1,2,3,4,5"));
}

// (That an open list comes forward again is the main window's part: the menu test of the shell.)
TEST_F(VatReturnListTest, ThePageOpensForAnyOneOfTheFourTaxRightsAndForNoneOfThemIsRefused)
{
    SignInWith({});
    TRegisterShowPage* pages = GetRegisterShowPage();
    pages->ClearParams();
    EXPECT_FALSE(RunGuarded([&] { pages->ShowPage(QStringLiteral("TShowPage_ListCustomPPN")); }));
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::strMsg.Text()});
    for (const char* right : {"TAXC", "TAXR", "TAXD", "TAXE"}) {
        SCOPED_TRACE(right);
        Errors.clear();
        SignInWith({QString::fromLatin1(right)});
        QPointer<TfrmPPN1106List> list = OpenList();
        ASSERT_TRUE(list);
        // Esc closes it.
        QTest::keyClick(list->NvDBGrid1, Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return list.isNull() || !list->isVisible();
        }));
        DeleteOpenForms();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    }
}

} // namespace
