// Labour cost adjustments through their module and their window: two adjustments with different
// effective dates and the price in force at a date as the database gives it, a cost added to a
// later document starting from its latest earlier values, the bulk recalculation, the refusals,
// a commit the database refuses keeping the document, a second clerk refused while the first
// holds the document, and the window typed into and walked by its buttons as a clerk would.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/UtilitySettings.h"
#include "projects/ProjectStdCostDM.h"
#include "projects/ProjectStdCostForm.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {
// Amounts are written as decimal text and parsed by Currency, so a figure such as 100000.5 never
// passes through a binary floating-point literal.
Currency StdAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
} // namespace

// Both costs exist before any test starts. Their keys 1 and 2 are passed straight to
// GET_PROJECTCOSTPRICE, while the module and the window name them L-1 and L-2.
class ProjectStdCostTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (1, 'L-1', 'Tukang', 0)"));
        ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE) values (2, 'L-2', 'Mandor', 1)"));
        AddUser(1, QStringLiteral("CLERK"), 2);
        // Must follow AddUser: an update that matches no row succeeds silently, and the clerk
        // would be left without the rights to create, edit and delete adjustments.
        ExecCommit(QStringLiteral("update USERS set PROJSTDCOSTC = 1, PROJSTDCOSTE = 1, PROJSTDCOSTD = 1 where USERID = 1"));
    }
    // Key -1 opens a new document, any other key a stored one. Without a db the module works on
    // the fixture's connection; the two-clerk test passes a second one.
    std::unique_ptr<TdmProjectStdCost> Open(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmProjectStdCost>(nullptr, db ? db : Db.get(), nullptr, id, 1, false);
        dm->ConnectDatabase();
        return dm;
    }
    // A document effective from the date with the budget cost and price 1 of each cost; its key.
    int Adjust(TDateTime effective, const QList<std::tuple<QString, Currency, Currency>>& lines)
    {
        // The module lives only inside this call, so the stored document is no longer open when
        // the caller gets its key.
        auto dm = Open(-1);
        dm->SetEffectiveDate(effective);
        QStringList costs;
        for (const auto& line : lines)
            costs << std::get<0>(line);
        // Row i is then filled from lines[i], which relies on the selection keeping the order in
        // which the costs were given.
        dm->FillFromSelection(costs);
        for (int i = 0; i < lines.size(); ++i) {
            // In SetRowValue column 10 is the budget cost and columns 11 to 15 are Price[0] to
            // Price[4]. The database calls the first price PRICE1.
            dm->SetRowValue(i, 10, std::get<1>(lines[i]));
            dm->SetRowValue(i, 11, std::get<2>(lines[i]));
        }
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(dm->SaveData(true));
        return dm->DocumentID();
    }
    // Reads the company file by its path rather than through the module under test. Each row comes
    // back as one string with its columns joined by '|', for example "1001|L-1|100000|120000".
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
};

TEST_F(ProjectStdCostTest, ThePriceInForceIsTheLatestAdjustmentEffectiveByThatDate)
{
    const int first = Adjust(EncodeDate(2026, 1, 1), {{QStringLiteral("L-1"), StdAmount("100000.5"), StdAmount("120000.25")}});
    auto second = Open(-1);
    // A cost adjusted before starts from its latest earlier values, shown as the last budget cost.
    second->FillFromSelection({QStringLiteral("L-1"), QStringLiteral("L-2")});
    ASSERT_EQ(second->Rows.size(), 2u);
    EXPECT_EQ(second->Rows[0].LastCost, StdAmount("100000.5"));
    EXPECT_EQ(second->Rows[0].StandardCost, StdAmount("100000.5"));
    EXPECT_EQ(second->Rows[0].Price[0], StdAmount("120000.25"));
    // L-2 has no line in the first adjustment, so there is nothing to start from and its last cost
    // is zero.
    EXPECT_EQ(second->Rows[1].LastCost, Currency());
    EXPECT_EQ(second->Rows[1].CostType, QStringLiteral("Indirect Cost"));
    // Until the save the number is provisional and carries the prefix "$#"; saving replaces it
    // with a plain one, here 1001.
    EXPECT_TRUE(second->StandardNo().startsWith(QStringLiteral("$#")));
    second->SetEffectiveDate(EncodeDate(2026, 6, 1));
    second->SetRowValue(0, 10, StdAmount("110000"));
    second->SetRowValue(0, 11, StdAmount("130000"));
    // L-2 gets a budget cost but no price, which is why its expected PRICE1 further down is 0.
    second->SetRowValue(1, 10, StdAmount("50000"));
    EXPECT_TRUE(second->SaveData(true));
    EXPECT_FALSE(second->StandardNo().startsWith(QStringLiteral("$#")));
    EXPECT_GT(second->DocumentID(), first);
    EXPECT_EQ(Rows(QStringLiteral("select STANDARDNO from ProjectStandardCost order by ID")),
              (QStringList{QStringLiteral("1000"), QStringLiteral("1001")}));
    // The rule: of the adjustments with a line for the cost, the latest effective on or before
    // the date, among one date the highest key; before the first none (-1).
    const QString rule = QStringLiteral(
        "select coalesce((select first 1 s.ID from ProjectStandardCost s join PROJECTSTANDARDCOSTDET d on d.ID = s.ID where "
        "d.CostId = %1 and s.EffectiveDate <= '%2' order by s.EffectiveDate desc, s.ID desc), -1) from RDB$DATABASE");
    // The price text is "key|budget cost|price 1". %1 and %2 stand for the keys of the first and
    // second adjustment, which are known only at run time.
    struct Case {
        int cost;
        const char* date;
        const char* price;
    };
    // The dates sit on the edges: the day before the first adjustment, its own day, the last day
    // before the second, and the second's own day. Cost 2 on 2026-05-31 still gives -1, although
    // the first adjustment is in force, because that document has no line for it.
    const Case cases[] = {{1, "2025-12-31", "-1|0|0"},           {1, "2026-01-01", "%1|100000.5|120000.25"},
                          {1, "2026-05-31", "%1|100000.5|120000.25"}, {1, "2026-06-01", "%2|110000|130000"},
                          {2, "2026-05-31", "-1|0|0"},           {2, "2027-01-01", "%2|50000|0"}};
    for (const Case& c : cases) {
        // replace() is used because QString::arg fills the lowest-numbered marker left: in
        // "%2|110000|130000" a first arg(first) would put the wrong key into %2.
        const QString expected = QString::fromLatin1(c.price)
                                     .replace(QStringLiteral("%1"), QString::number(first))
                                     .replace(QStringLiteral("%2"), QString::number(second->DocumentID()));
        EXPECT_EQ(Rows(QStringLiteral("select ADJID, STANDARDCOST, PRICE1 from GET_PROJECTCOSTPRICE(%1, '%2')")
                           .arg(c.cost)
                           .arg(QLatin1String(c.date))),
                  QStringList{expected})
            << c.cost << " " << c.date;
        // Checks the stored procedure's key against the rule written as plain SQL. section() keeps
        // the part before the first '|', so "-1|0|0" is compared as "-1".
        EXPECT_EQ(Rows(rule.arg(c.cost).arg(QLatin1String(c.date))), QStringList{expected.section(u'|', 0, 0)});
    }
    // A later document of the same effective date wins that date.
    const int third = Adjust(EncodeDate(2026, 6, 1), {{QStringLiteral("L-1"), StdAmount("111000"), StdAmount("131000")}});
    // The second and third documents share 2026-06-01; the third has the higher key, so 111000 is
    // expected and not 110000.
    EXPECT_EQ(Rows(QStringLiteral("select ADJID, STANDARDCOST from GET_PROJECTCOSTPRICE(1, '2026-06-01')")),
              QStringList{QStringLiteral("%1|111000").arg(third)});
}

TEST_F(ProjectStdCostTest, TheBulkToolRecomputesTheColumns)
{
    auto dm = Open(-1);
    dm->FillFromSelection({QStringLiteral("L-1")});
    // Puts the budget cost and all five prices back to known figures, so a calculation does not
    // build on the result of the one before.
    const auto set = [&](const char* cost, const char* price) {
        dm->SetRowValue(0, 10, StdAmount(cost));
        for (int k = 0; k < 5; ++k)
            dm->SetRowValue(0, 11 + k, StdAmount(price));
    };
    set("1000", "2000");
    // Target 1 means every column, and source 1 means each column's own value: 1000 + 10 % = 1100
    // for the cost and 2000 + 10 % = 2200 for the prices.
    dm->Recalculate(1, 1, 1, StdAmount("10"), 1);
    EXPECT_EQ(dm->Rows[0].StandardCost, StdAmount("1100"));
    EXPECT_EQ(dm->Rows[0].Price[4], StdAmount("2200"));
    // Here the target is column 12 (Price[1]) and the source column 10: 1100 + 500 = 1600.
    // Price[0] keeps its 2200, so a single target leaves its neighbours alone.
    dm->Recalculate(12, 4, 10, StdAmount("500"), 1);
    EXPECT_EQ(dm->Rows[0].Price[1], StdAmount("1600"));
    EXPECT_EQ(dm->Rows[0].Price[0], StdAmount("2200"));
    set("1122.3", "0");
    // 1122.3 + 10 % = 1234.53. The last argument is the rounding step, and method 2 goes up to the
    // next multiple of 100, giving 1300.
    dm->Recalculate(10, 2, 1, StdAmount("10"), 100);
    EXPECT_EQ(dm->Rows[0].StandardCost, StdAmount("1300"));
    set("1122.3", "0");
    // The same 1234.53 with method 3 ends at 1200. That cost stays in the row and is the source
    // for the last calculation below.
    dm->Recalculate(10, 3, 1, StdAmount("10"), 100);
    EXPECT_EQ(dm->Rows[0].StandardCost, StdAmount("1200"));
    // "All" from another column makes every price the new budget cost.
    dm->Recalculate(1, 4, 10, StdAmount("0"), 1);
    for (Currency p : dm->Rows[0].Price)
        EXPECT_EQ(p, StdAmount("1200"));
}

TEST_F(ProjectStdCostTest, RefusalsAndARefusedCommitKeepTheDocument)
{
    auto dm = Open(-1);
    // Nothing entered into a new document: save and new or next asks for a cost or a price.
    for (const auto& move : {std::function<void()>([&] { dm->SaveAndNew(true); }), std::function<void()>([&] { dm->SaveAndNext(true); })}) {
        // Both moves run on the same module, so the first refusal must leave the document new and
        // untouched for the second to be refused alike.
        try {
            move();
            ADD_FAILURE() << "an untouched new document was moved on from";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Standard Cost or New Price has not been entered"));
        }
    }
    // A description makes the document a changed one, so the save now gets as far as asking for
    // its lines.
    dm->SetDescription(QStringLiteral("Upah 2026"));
    try {
        dm->SaveData(true);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Detail has not been entered"));
    }
    dm->FillFromSelection({QStringLiteral("L-1")});
    // The amount lies just above the largest value a Currency holds, 922337203685477.5807. The
    // argument is evaluated inside EXPECT_THROW, so a refusal while parsing the text counts as
    // well.
    EXPECT_THROW(dm->SetRowValue(0, 10, StdAmount("922337203685478")), Exception);
    // An empty number is accepted here and refused only by the save, while a number with an
    // apostrophe is refused by the setter itself.
    dm->SetStandardNo(QString());
    try {
        dm->SaveData(true);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Standard No has not been entered"));
    }
    EXPECT_THROW(dm->SetStandardNo(QStringLiteral("A'1")), Exception);
    dm->SetStandardNo(QStringLiteral("ADJ-1"));
    dm->SetRowValue(0, 10, StdAmount("75000"));
    // The hook throws inside SaveData before the commit, so neither the header nor its lines may
    // reach the file and the document must still count as new.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    EXPECT_THROW(dm->SaveData(true), Exception);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectStandardCost")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from PROJECTSTANDARDCOSTDET")).isEmpty());
    dm->OnBeforeCommit = nullptr;
    // Nothing is entered again before this second save. The single joined row checked next shows
    // that the number, description and cost survived the failure and were stored once.
    EXPECT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select h.STANDARDNO, h.DESCRIPTION, d.STANDARDCOST from ProjectStandardCost h join "
                                  "PROJECTSTANDARDCOSTDET d on d.ID = h.ID")),
              QStringList{QStringLiteral("ADJ-1|Upah 2026|75000")});
}

TEST_F(ProjectStdCostTest, ASecondClerkIsRefusedWhileTheFirstHoldsTheDocument)
{
    const int id = Adjust(EncodeDate(2026, 1, 1), {{QStringLiteral("L-1"), StdAmount("100"), StdAmount("120")}});
    auto first = Open(id);
    // The first change, not the save, takes hold of the document; from here on another connection
    // is refused.
    first->SetRowValue(0, 10, StdAmount("101"));
    auto other = OpenCompany(Company.Path());
    // Opening the held document still works for the second clerk. Only changing or deleting it is
    // refused.
    auto second = Open(id, other.get());
    try {
        second->SetDescription(QStringLiteral("lain"));
        ADD_FAILURE() << "two clerks changed one adjustment";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    }
    EXPECT_THROW(second->DeleteStdCost(true), Exception);
    EXPECT_TRUE(first->SaveData(true));
    first->DeleteStdCost(true);
    second.reset();
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectStandardCost")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from PROJECTSTANDARDCOSTDET")).isEmpty());
}

// ------------------------------------------------------------------ the window

class ProjectStdCostWindowTest : public ProjectStdCostTest {
protected:
    // The language must be loaded before a window is built, because the tests compare its titles
    // and hints with the Indonesian texts.
    void SetUp() override
    {
        ProjectStdCostTest::SetUp();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // The form works on the fixture's connection, so it goes before the base class tears down.
        // The language is put back because the module tests expect English messages.
        Form.reset();
        Messages.RestoreLanguage();
        ProjectStdCostTest::TearDown();
    }
    void Show(int id)
    {
        // When a test calls Show twice, the new window is built before the assignment destroys the
        // old one, so both exist for a moment.
        Form = std::make_unique<TfrmProjectStdCost>(nullptr, Db.get(), id, 1);
        // Stands in for the cost picker and answers as if the clerk had accepted. It reads Chosen
        // when called, so a test may set the costs after Show.
        Form->ChooseCosts = [this](QStringList& costs) {
            costs = Chosen;
            return true;
        };
        Form->show();
        Form->activateWindow();
        // Typed keys need an active window. A failed ASSERT leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    QStringList Chosen;
    std::unique_ptr<TfrmProjectStdCost> Form;
};

TEST_F(ProjectStdCostWindowTest, AClerkChoosesCostsTypesTheirValuesAndSaves)
{
    Adjust(EncodeDate(2026, 1, 1), {{QStringLiteral("L-1"), StdAmount("100000"), StdAmount("120000")}});
    Show(-1);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Biaya Tenaga Kerja Baru"));
    // The adjustment stored above took 1000. The edit shows the proposed number without the "$#"
    // that the module puts before it.
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1001"));
    EXPECT_EQ(QApplication::focusWidget(), Form->edtEffectiveDate);
    // The two buttons' hints: "Set New Standard Cost" and "Select Item".
    EXPECT_EQ(Form->btnSelectItem->toolTip(), QStringLiteral("Pilih Item"));
    EXPECT_FALSE(Form->BtnSetCost->toolTip().isEmpty());
    Chosen = {QStringLiteral("L-1"), QStringLiteral("L-2")};
    ClerkKeyboard keys;
    // Row 1 is L-2: 55000.5 goes into its budget cost, Tab moves to the first price, Return ends
    // the 60000 and Ctrl+S saves. Row 0 is never typed in, so L-1 is stored with the 100000 and
    // 120000 carried over from the earlier adjustment.
    keys.Then([this] { Form->btnSelectItem->click(); })
        .Then([this] {
            Form->DBGrid1->setFocus();
            Form->DBGrid1->setCurrentCell(1, TfrmProjectStdCost::ColStandardCost);
        })
        .Text(QStringLiteral("55000.5"))
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("60000"))
        .Key(Qt::Key_Return)
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ShotOfWindow(Form.get(), "labour-cost-adjustment");
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmProjectStdCost::ColLastCost)->text(), QStringLiteral("100,000"));
    EXPECT_EQ(Rows(QStringLiteral("select h.STANDARDNO, p.PROJECTCOSTNO, d.STANDARDCOST, d.PRICE1 from ProjectStandardCost h "
                                  "join PROJECTSTANDARDCOSTDET d on d.ID = h.ID join ProjectCost p on p.ID = d.COSTID "
                                  "where h.STANDARDNO = '1001' order by 2")),
              (QStringList{QStringLiteral("1001|L-1|100000|120000"), QStringLiteral("1001|L-2|55000.5|60000")}));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Biaya Tenaga Kerja 1001"));
    // The report is not there yet: Preview says which.
    Dialogs.Answer(mrOk);
    // The answer is queued before the click because the message box waits for it while the click
    // is still being handled.
    Form->PriviewButton->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Laporan TNvxReportProjectStdCost belum tersedia"));
}

TEST_F(ProjectStdCostWindowTest, TheClerkWalksTheDocumentsAndClosesByTheButtons)
{
    Adjust(EncodeDate(2026, 1, 1), {{QStringLiteral("L-1"), StdAmount("100"), StdAmount("120")}});
    const int second = Adjust(EncodeDate(2026, 2, 1), {{QStringLiteral("L-2"), StdAmount("200"), StdAmount("240")}});
    Show(second);
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1001"));
    QTest::mouseClick(Form->Previousbutton, Qt::LeftButton);
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1000"));
    QTest::mouseClick(Form->NextButton, Qt::LeftButton);
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1001"));
    for (QWidget* b : std::initializer_list<QWidget*>{Form->Previousbutton, Form->NextButton, Form->btnSaveNew, Form->btnSaveClose,
                                                      Form->buttonCancel})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The open document is a stored one without changes, so Save & New moves on without complaint.
    // An untouched new document would be refused.
    QTest::mouseClick(Form->btnSaveNew, Qt::LeftButton);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Biaya Tenaga Kerja Baru"));
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1002"));
    // Cancelling the untouched new document closes the window without a question, and its proposed
    // 1002 is never stored: the count at the end is still 2.
    QTest::mouseClick(Form->buttonCancel, Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();

    // Save & Close stores what the clerk typed, then closes.
    Show(second);
    Form->edtDescription->setFocus();
    QTest::keyClicks(Form->edtDescription, QStringLiteral("Upah Februari"));
    QTest::mouseClick(Form->btnSaveClose, Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from ProjectStandardCost where STANDARDNO = '1001'")),
              QStringList{QStringLiteral("Upah Februari")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ProjectStandardCost")), QStringList{QStringLiteral("2")});
}

TEST_F(ProjectStdCostTest, TheListAndAnOpenDocumentFollowAnotherClerksSave)
{
    const int id = Adjust(EncodeDate(2026, 1, 1), {{QStringLiteral("L-1"), StdAmount("100"), StdAmount("120")}});
    // Key 0 with the last argument true opens the module as the list of adjustments instead of one
    // document.
    auto list = std::make_unique<TdmProjectStdCost>(nullptr, Db.get(), nullptr, 0, 1, true);
    // Switched off before connecting, so that the first load is not narrowed by date and both 2026
    // documents can be listed.
    list->Filter.SetUseEffectiveDate(false);
    list->ConnectDatabase();
    ASSERT_EQ(list->ListIds.size(), 1u);
    auto open = Open(id);
    // Keeps the event loop running for a moment so both modules can be listening before the file
    // is changed from outside.
    QTest::qWait(100);
    ExecOnFile(Company.Path(), QStringLiteral("insert into ProjectStandardCost (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                                              "(99, 'X-99', '2026-02-01', '2026-02-01')"));
    ExecOnFile(Company.Path(), QStringLiteral("update ProjectStandardCost set DESCRIPTION = 'diubah' where ID = %1").arg(id));
    EXPECT_TRUE(WaitFor([&] { return list->ListIds.size() == 2u; }));
    ASSERT_TRUE(WaitFor([&] { return open->ChangedByAnotherUser(); }));
    // Editing a document flagged as changed first takes over the other clerk's version and then
    // applies the edit: the description becomes "diubah" and the 101 still stands. Without that
    // reading, the next save could write the old description back.
    open->SetRowValue(0, 10, StdAmount("101"));
    EXPECT_EQ(open->Description, QStringLiteral("diubah"));
    EXPECT_EQ(open->Rows[0].StandardCost, StdAmount("101"));
}
