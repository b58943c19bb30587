// Work price analyses through their module: three analyses nested two deep whose totals equal a
// plain computation over their lines at the prices in force today, the sums rounded once, a
// sub-analysis that would close a cycle refused, the rules of the lines, an analysis memorized
// and taken back with the same lines, a commit the database refuses storing nothing while the
// module keeps the analysis, a second clerk refused while the first holds the analysis, and two
// clerks' new analyses numbered apart.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "settings/Registry.h"
#include "inventory/ItemSearchForm.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/ProjectCostDM.h"
#include "projects/LabourCostForms.h"
#include "projects/PriceAnalysisForm.h"
#include "projects/WpaCategoryForm.h"
#include "shell/ShowPageForms.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "ui/JobFormulaSearchForm.h"
#include "ui/NvDBGrid.h"
#include "ui/ProjectCostSearchForm.h"
#include "ui/ProjectCostSelectionForm.h"
#include "vcl/Messages.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {

// Amounts are parsed from decimal text, so a value such as 0.0275 reaches Currency without passing
// through a binary double. Currency counts ten-thousandths, as the Units check further down shows,
// so four decimals are the most a literal can carry exactly.
Currency PpaAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
// Dates are relative to today because the prices are looked up at the database's current_date. The
// offsets used below lie at least five days from today, so a run that passes midnight still finds
// the same adjustments in force.
QString PpaDay(int offsetDays) { return QDate::currentDate().addDays(offsetDays).toString(Qt::ISODate); }

} // namespace

// Fixture with a small company: items, labour costs and one category, with prices dated before and
// after today. Analyses are made through the module with Create or CreateNest and read back with
// Rows, so the stored result is judged apart from the module's own memory. The numbers and keys
// that the tests write out, such as 1000 or ID 3, rest on a company that starts without analyses.
class PriceAnalysisTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        // A price row belongs to its adjustment by ID, and the adjustment's EFFECTIVEDATE decides
        // whether it counts. For SEMEN that leaves 1500.3333 today: 1200 has been replaced and
        // 9999 starts in 30 days. MANDOR stands only in adjustment 1, so its 150000.25 stays in
        // force although adjustment 2 is later; a lookup that took the latest adjustment as a
        // whole would lose its price.
        const QStringList rows{
            "insert into Item (ItemNo, ItemType, ItemDescription, Unit1, Unit2, Ratio2, Suspended) values ('SEMEN', 0, 'Semen', "
            "'KG', 'ZAK', 40, 0)",
            "insert into Item (ItemNo, ItemType, ItemDescription, Unit1, Suspended) values ('PASIR', 0, 'Pasir', 'M3', 0)",
            "insert into Item (ItemNo, ItemType, ItemDescription, Unit1, Suspended) values ('LAMA', 0, 'Lama', 'PCS', 1)",
            // The material prices: an older adjustment, the one in force, and one not yet in force.
            QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'M-1', '%1', '%1')")
                .arg(PpaDay(-60)),
            "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, 'SEMEN', 1200, 1400)",
            QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'M-2', '%1', '%1')")
                .arg(PpaDay(-10)),
            "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'SEMEN', 1500.3333, 1800.125)",
            "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'PASIR', 250000.5, 300000.75)",
            QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'M-3', '%1', '%1')")
                .arg(PpaDay(30)),
            "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (3, 'SEMEN', 9999, 9999)",
            // The labour costs and their adjustments, likewise.
            "insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (1, 'TUKANG', 'Tukang', 0, 'OH', 0)",
            "insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (2, 'MANDOR', 'Mandor', 1, 'OH', 0)",
            "insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (3, 'HENTI', 'Henti', 0, 'OH', 1)",
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'S-1', '%1', '%1')")
                .arg(PpaDay(-40)),
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 1, 100000, 110000)",
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 2, 150000.25, 175000.5)",
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'S-2', '%1', '%1')")
                .arg(PpaDay(-5)),
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (2, 1, 120000.5, 135000.25)",
            QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'S-3', '%1', '%1')")
                .arg(PpaDay(20)),
            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (3, 1, 999999, 999999)",
            "insert into PPACATEGORY (ID, NAME) values (1, 'Pasangan')",
        };
        for (const QString& s : rows)
            ExecCommit(s);
        // The user number 1 is the same one that Open and the windows pass on, so the rights have
        // to be set on this row. The flags are written after AddUser because the update needs an
        // existing USERS row.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set PROJANALYSISC = 1, PROJANALYSISE = 1, PROJANALYSISD = 1 where USERID = 1"));
    }
    // Opens an analysis by key, with -1 for a new one. Passing a database from OpenCompany gives
    // the module an attachment of its own, which is how a test plays a second clerk; that database
    // must then outlive the module. SetupDataSets runs here, so callers get a module that is ready
    // for changes.
    std::unique_ptr<TdmPriceAnalysis> Open(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmPriceAnalysis>(nullptr, db ? db : Db.get(), nullptr, id, 1, false);
        dm->SetupDataSets();
        return dm;
    }
    // One line to be entered by Create. What number means depends on set: an item number, a labour
    // cost number or an analysis number. The quantity is text for PpaAmount, and a null unit keeps
    // the unit that the module fills in from the number.
    struct Line {
        TdmPriceAnalysis::TLineSet set;
        const char* number;
        const char* quantity;
        const char* unit;
    };
    // A new analysis with the lines saved and committed; its key.
    int Create(const QString& description, const std::vector<Line>& lines)
    {
        // Works as a clerk would, through the module's setters, so the checks on lines apply here
        // too. The key is read after the save, because the analysis was opened as -1 and has no
        // stored row before that.
        auto dm = Open(-1);
        dm->SetDescription(description);
        dm->SetCategoryId(1);
        for (const Line& l : lines) {
            const int row = dm->AppendLine(l.set);
            // The number goes first: it identifies the item whose units SetLineUnit checks
            // against, and it fills in the default unit. A unit set before it would have no item
            // to be checked against.
            dm->SetLineNumber(l.set, row, QString::fromLatin1(l.number));
            dm->SetLineQuantity(l.set, row, PpaAmount(l.quantity));
            if (l.unit)
                dm->SetLineUnit(l.set, row, QString::fromLatin1(l.unit));
        }
        // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns int. After a failed save the caller still gets a
        // key, so look at this failure first.
        EXPECT_TRUE(dm->SaveData(true));
        return dm->AnalysisID();
    }
    // The three analyses: C holds materials and labour, B holds C and labour, A holds B and sand.
    void CreateNest()
    {
        using L = TdmPriceAnalysis;
        // The order of creation matters. The first analysis in an empty company is numbered 1000,
        // the next 1001 and the third 1002, and B and A name their sub-analysis by that number.
        // Tests that use the nest also rely on the keys rising in the same order, for example ID 3
        // for A.
        C = Create(QStringLiteral("Plesteran"), {{L::lsMaterial, "SEMEN", "2.3333", "ZAK"},
                                                 {L::lsMaterial, "PASIR", "0.0275", nullptr},
                                                 {L::lsCost, "TUKANG", "0.75", nullptr},
                                                 {L::lsCost, "MANDOR", "0.0125", nullptr}});
        // One B holds 2.5 of C and one A holds 3.25 of B, so a unit of A carries 8.125 of C. The
        // fractions make sure that a total rounded at the wrong place shows up in the comparison.
        B = Create(QStringLiteral("Dinding"), {{L::lsMulti, "1000", "2.5", nullptr}, {L::lsCost, "TUKANG", "0.125", nullptr}});
        A = Create(QStringLiteral("Ruang"), {{L::lsMulti, "1001", "3.25", nullptr}, {L::lsMaterial, "PASIR", "0.5", nullptr}});
    }
    // Reads by the company's path and not through the module under test, so work that a module has
    // not yet committed does not count as stored. A row comes back as one string with its columns
    // joined by '|', as in "1000|PASIR|1".
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // The cost and price of an analysis worked by a plain statement over its lines at today's
    // prices (a sub-analysis at its own cost and price as the database gives them).
    QString PlainTotals(int id)
    {
        // The products are added unrounded and cast to four decimals once, outside the sum, which
        // mirrors the one rounding expected of the module. The left join with coalesce lets a
        // material without a price in force count as zero; an inner join would drop it silently.
        // Labour and sub-analyses get their prices from the database's own procedures.
        const QString sql = QStringLiteral(
            "select cast(sum(c) as numeric(18,4)), cast(sum(p) as numeric(18,4)) from ("
            "select m.QUANTITY * m.UNITRATIO * coalesce(s.STANDARDCOST, 0) c, m.QUANTITY * m.UNITRATIO * coalesce(s.PRICE1, 0) p "
            "from PPAMATERIAL m left join MATERIALSTDCOSTDET s on s.ITEMNO = m.ITEMNO and s.ID = (select ID from "
            "GET_LASTSTANDARDCOSTADJID(m.ITEMNO, current_date)) where m.ID = %1 "
            "union all select k.QUANTITY * g.STANDARDCOST, k.QUANTITY * g.PRICE1 from PPACOST k "
            "cross join GET_PROJECTCOSTPRICE(k.COSTID, current_date) g where k.ID = %1 "
            "union all select u.QUANTITY * g.STANDARDCOST, u.QUANTITY * g.PRICE1 from PPAMULTI u "
            "cross join GETPPASTDCOST(u.PPAID, current_date) g where u.ID = %1)");
        // A single arg call fills all three %1 markers, as QString::arg replaces every occurrence
        // of the lowest-numbered one. The aggregate query without a group gives exactly one row,
        // so value(0) is that row.
        return Rows(sql.arg(id)).value(0);
    }
    // Keys of the nested analyses, zero until CreateNest has run. A test that uses them without
    // calling it would be asking for key 0.
    int A = 0, B = 0, C = 0;
};

TEST(PriceAnalysisSums, AreWorkedExactlyAndRoundedOnce)
{
    // Three lines of 0.00005 each: rounded after every line they would give nothing.
    std::vector<TPPACostLine> lines(3);
    // One line costs 0.5 x 0.0001 = 0.00005 and is priced at 0.5 x 0.0003 = 0.00015, both finer
    // than the four decimals an amount can hold.
    for (TPPACostLine& l : lines) {
        l.Quantity = PpaAmount("0.5");
        l.StandardCost = PpaAmount("0.0001");
        l.StandardPrice = PpaAmount("0.0003");
    }
    const TPPATotals t = TdmPriceAnalysis::SumCosts(lines);
    // The exact sums are 0.00015 and 0.00045, both ties. Rounding to the even digit gives 0.0002
    // for the cost and 0.0004 for the price. The price is the telling one: rounding halves upward
    // would give 0.0005, and rounding line by line would give 3 x 0.0002 = 0.0006.
    EXPECT_EQ(t.Cost, PpaAmount("0.0002"));
    EXPECT_EQ(t.Price, PpaAmount("0.0004"));
    // 2 x 1.5 x 12 = 36; a line's total is exact before it is shown.
    TPPAMaterialLine m;
    m.Quantity = PpaAmount("2");
    m.StandardCost = PpaAmount("1.5");
    m.UnitRatio = PpaAmount("12");
    EXPECT_EQ(m.TotalCost().Rounded(), PpaAmount("36"));
    m.Quantity = PpaAmount("0.3333");
    m.StandardCost = PpaAmount("0.0001");
    m.UnitRatio = PpaAmount("1.5");
    // The exact total keeps the product of the three scaled factors: 0.3333 is 3333, 0.0001 is 1
    // and 1.5 is 15000, together 49995000 in units of 10 to the power -12. Rounded to four
    // decimals it would be zero, so only the raw units show that nothing was lost. The first
    // factor is widened so that the product is worked in 128 bits.
    EXPECT_EQ(m.TotalCost().Units, __int128(3333) * 1 * 15000);
    // A total past the largest amount is refused, not capped.
    std::vector<TPPACostLine> big(2);
    // Each line alone comes to 600000000000000, which still has 15 digits. Only the sum,
    // 1200000000000000, has 16, so this checks the limit on the total and not on a single line.
    for (TPPACostLine& l : big) {
        l.Quantity = PpaAmount("2");
        l.StandardCost = PpaAmount("300000000000000");
    }
    try {
        TdmPriceAnalysis::SumCosts(big);
        ADD_FAILURE() << "a total past the limit";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("15 digit Limit exceeded"));
    }
}

TEST_F(PriceAnalysisTest, NestedTotalsEqualAPlainComputationAtTodaysPrices)
{
    CreateNest();
    // The numbers and the category are checked first, since the nesting was built by typing 1000
    // and 1001. Were the numbering to start elsewhere, this would show it before the totals are
    // compared.
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO, DESCRIPTION, PPACATEGORYID from ProjectPriceAnalysis order by ID")),
              (QStringList{QStringLiteral("1000|Plesteran|1"), QStringLiteral("1001|Dinding|1"), QStringLiteral("1002|Ruang|1")}));
    // The order runs from the innermost analysis outward. PlainTotals takes a sub-analysis at the
    // database's own figure, so the check of A leans on B and that of B on C; C has no
    // sub-analysis and leans on the price tables alone.
    for (const int id : {C, B, A}) {
        auto dm = Open(id);
        const TPPATotals t = dm->Totals();
        EXPECT_EQ(t.Cost.ToString() + QLatin1Char('|') + t.Price.ToString(), PlainTotals(id)) << id;
        // The database procedure is held to the same figure as the module, because it is what
        // prices a sub-analysis in PlainTotals. A difference between the two would make a nested
        // line cost something else than the analysis it names.
        EXPECT_EQ(Rows(QStringLiteral("select STANDARDCOST, PRICE1 from GETPPASTDCOST(%1, current_date)").arg(id)),
                  QStringList{PlainTotals(id)});
    }
    auto c = Open(C);
    // The prices in force today: the later material and labour adjustments, not the coming ones.
    EXPECT_EQ(c->Materials()[0].StandardCost, PpaAmount("1500.3333"));
    // ZAK is the second unit of SEMEN with a ratio of 40, and the standard cost stays that of the
    // first unit, KG. The line therefore multiplies by the ratio and does not convert the price.
    EXPECT_EQ(c->Materials()[0].UnitRatio, PpaAmount("40"));
    EXPECT_EQ(c->Costs()[0].StandardCost, PpaAmount("120000.5"));
    // The MANDOR line takes its price from the older labour adjustment, because the newer one in
    // force has no row for this cost.
    EXPECT_EQ(c->Costs()[1].StandardPrice, PpaAmount("175000.5"));
    // 2.3333 x 40 x 1500.3333 + 0.0275 x 250000.5 = 146904.1213056.
    EXPECT_EQ(c->MaterialTotals().Cost, PpaAmount("146904.1213"));
    auto a = Open(A);
    // ASSERT, because the lines below index the first sub-analysis and would read past the end of
    // an empty list.
    ASSERT_EQ(a->Multis().size(), 1u);
    EXPECT_EQ(a->Multis()[0].AnalysisNo, QStringLiteral("1001"));
    // The price shown on a sub-analysis line is that of one unit of B. The line's quantity, 3.25,
    // is not part of it; it enters only when the line is totalled.
    EXPECT_EQ(a->Multis()[0].StandardCost.ToString() + QLatin1Char('|') + a->Multis()[0].StandardPrice.ToString(),
              PlainTotals(B));
}

TEST_F(PriceAnalysisTest, ASubAnalysisClosingACycleIsRefused)
{
    CreateNest();
    using L = TdmPriceAnalysis;
    auto c = Open(C);
    const int row = c->AppendLine(L::lsMulti);
    // The three numbers close the cycle at different depths: 1002 holds C by way of 1001, 1001
    // holds it directly, and 1000 is C itself. A check that looked only one level down would let
    // 1002 through.
    for (const char* number : {"1002", "1001", "1000"}) {
        try {
            c->SetLineNumber(L::lsMulti, row, QString::fromLatin1(number));
            ADD_FAILURE() << number;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Analysis No %1 can not be used").arg(QLatin1String(number)));
        }
    }
    // The appended line is still there after three refusals, but no key was put into it. A refused
    // number must leave the line as it was, or a later save could store the cycle.
    EXPECT_EQ(c->Multis()[0].PPAId, 0);
    // Containing an analysis already contained elsewhere is no cycle.
    auto a = Open(A);
    // A now reaches C along two ways, through B and directly. Since no way leads from C back to A,
    // the number is accepted; a check that merely refused an analysis met twice would fail here.
    const int more = a->AppendLine(L::lsMulti);
    a->SetLineNumber(L::lsMulti, more, QStringLiteral("1000"));
    EXPECT_EQ(a->Multis()[size_t(more)].PPAId, C);
}

// Two clerks each putting the other's analysis into their own: the second save meets the first
// while it is not committed and is told; once the first is committed the second is refused as
// a cycle. Never both.
TEST_F(PriceAnalysisTest, TwoClerksNestingEachOthersAnalysisNeverStoreACycle)
{
    using L = TdmPriceAnalysis;
    // Both analyses start without sub-analyses, so either nesting is allowed on its own and only
    // the pair of them makes a cycle.
    const int x = Create(QStringLiteral("Kusen"), {{L::lsCost, "TUKANG", "1", nullptr}});
    const int y = Create(QStringLiteral("Pintu"), {{L::lsCost, "TUKANG", "2", nullptr}});
    const QString xNo = Rows(QStringLiteral("select ANALYSISNO from ProjectPriceAnalysis where ID = %1").arg(x)).value(0);
    const QString yNo = Rows(QStringLiteral("select ANALYSISNO from ProjectPriceAnalysis where ID = %1").arg(y)).value(0);
    auto first = Open(x);
    first->SetLineNumber(L::lsMulti, first->AppendLine(L::lsMulti), yNo);
    // SaveData(false) writes the lines but leaves the transaction open. The test holds this state
    // on purpose and commits it by hand further down.
    ASSERT_TRUE(first->SaveData(false));
    auto other = OpenCompany(Company.Path());
    auto second = Open(y, other.get());
    // The number is accepted at this point because the second attachment does not see the first
    // clerk's uncommitted line. The check made while typing therefore cannot be enough, and the
    // save has to make sure again.
    second->SetLineNumber(L::lsMulti, second->AppendLine(L::lsMulti), xNo);
    try {
        second->SaveData(true);
        ADD_FAILURE() << "saved beside an uncommitted nesting";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    }
    // The refused save leaves the line in the module, so the same module can try again below
    // without the clerk entering anything anew.
    EXPECT_EQ(second->LineCount(L::lsMulti), 1);
    // From here on the first nesting is visible to the other attachment. What stops the next save
    // is no longer the open transaction but the cycle itself, and that is why the expected message
    // changes.
    first->WorkTransaction()->Commit();
    first.reset();
    try {
        second->SaveData(true);
        ADD_FAILURE() << "saved a cycle";
    } catch (const Exception& e) {
        // The message carries the number of the second clerk's own analysis, although the line
        // holds the number of the first clerk's. At save the cycle is found by going through the
        // stored nesting and coming back to where it began.
        EXPECT_EQ(e.Message(), QStringLiteral("Analysis No %1 can not be used").arg(yNo));
    }
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select ID, PPAID from PPAMULTI where ID in (%1, %2) order by ID").arg(x).arg(y)),
              QStringList{QStringLiteral("%1|%2").arg(x).arg(y)});
}

TEST_F(PriceAnalysisTest, LinesAreCheckedAndAnAnalysisWithoutLinesIsRefused)
{
    using L = TdmPriceAnalysis;
    auto dm = Open(-1);
    dm->SetDescription(QStringLiteral("Kosong"));
    // Runs one step and returns the message of the refusal, or an empty string when the step was
    // accepted. A step that should be refused but passes thus fails its comparison, and the steps
    // after it still run.
    const auto message = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { dm->SaveData(true); }), QStringLiteral("Detail has not been entered"));
    const int m = dm->AppendLine(L::lsMaterial);
    // The same line is used for the refusals and for the number that is finally accepted, so a
    // refused number must not make the line unusable.
    EXPECT_EQ(message([&] { dm->SetLineNumber(L::lsMaterial, m, QStringLiteral("LAMA")); }), QStringLiteral("LAMA has been suspended"));
    EXPECT_EQ(message([&] { dm->SetLineNumber(L::lsMaterial, m, QStringLiteral("NONE")); }),
              QStringLiteral("NONE not found.\rPress Esc or enter a different value"));
    dm->SetLineNumber(L::lsMaterial, m, QStringLiteral("SEMEN"));
    // The unit comes from the item's first unit without being set. BOX is then refused because
    // SEMEN knows only KG and ZAK.
    EXPECT_EQ(dm->Materials()[0].Unit, QStringLiteral("KG"));
    EXPECT_EQ(message([&] { dm->SetLineUnit(L::lsMaterial, m, QStringLiteral("BOX")); }), QStringLiteral("Unit BOX not found"));
    EXPECT_EQ(message([&] { dm->SetLineQuantity(L::lsMaterial, m, Currency()); }), QStringLiteral("Quantity must be bigger than zero"));
    // The quantity alone fits; it is the line that does not. At 1500.3333 per KG it would come to
    // 900000000000 x 1500.3333 = 1350299970000000, which has 16 digits. The limit is thus applied
    // when the quantity is set and does not wait for the save.
    EXPECT_EQ(message([&] { dm->SetLineQuantity(L::lsMaterial, m, PpaAmount("900000000000")); }), QStringLiteral("15 digit Limit exceeded"));
    // A new line starts with quantity 1, and neither the zero nor the oversized quantity replaced
    // it.
    EXPECT_EQ(dm->Materials()[0].Quantity, PpaAmount("1"));
    const int k = dm->AppendLine(L::lsCost);
    EXPECT_EQ(message([&] { dm->SetLineNumber(L::lsCost, k, QStringLiteral("HENTI")); }), QStringLiteral("HENTI has been suspended"));
    dm->SetLineNumber(L::lsCost, k, QStringLiteral("TUKANG"));
    EXPECT_EQ(dm->Costs()[0].Unit, QStringLiteral("OH"));
    EXPECT_EQ(message([&] { dm->SetAnalysisNo(QStringLiteral("A'1")); }),
              QStringLiteral("Analysis No Cannot contain any of the \rfollowing characters: '"));
    // The setter accepts an empty number and only the save refuses it, unlike the quote above,
    // which is refused at once. The description below behaves the same way. Each save here has
    // just one thing missing, so its message shows which check answered.
    dm->SetAnalysisNo(QString());
    EXPECT_EQ(message([&] { dm->SaveData(true); }), QStringLiteral("Analysis No has not been entered"));
    dm->SetAnalysisNo(QStringLiteral("WPA-01"));
    dm->SetDescription(QString());
    EXPECT_EQ(message([&] { dm->SaveData(true); }), QStringLiteral("Description has not been entered"));
    // None of the refused saves may leave a header behind, not even the ones that already had good
    // lines.
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectPriceAnalysis")).isEmpty());
}

TEST_F(PriceAnalysisTest, AMemorizedAnalysisTakenBackHoldsTheSameLines)
{
    CreateNest();
    auto c = Open(C);
    // The analysis is stored as a memorized one beside the price analyses. The row in
    // MEMORIZEDETAIL carries TRANSTYPE 24, the value that the window tests below also select by.
    c->Memorize(QStringLiteral("MEM-1"), QStringLiteral("Plesteran standar"), true);
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO, TRANSTYPE from MEMORIZEDETAIL")), QStringList{QStringLiteral("MEM-1|24")});
    auto copy = Open(-1);
    copy->CopyFromMemorized({QStringLiteral("MEM-1")});
    // Lists the lines of all three sets in order, not only the materials. Prices are left out
    // because they belong to the day and not to the line; the total cost is compared separately.
    const auto materials = [](const TdmPriceAnalysis& dm) {
        QStringList r;
        for (const auto& l : dm.Materials())
            r << l.ItemNo + QLatin1Char('|') + l.Quantity.ToString() + QLatin1Char('|') + l.Unit + QLatin1Char('|') + l.UnitRatio.ToString();
        for (const auto& l : dm.Costs())
            r << l.ProjectCostNo + QLatin1Char('|') + l.Quantity.ToString() + QLatin1Char('|') + l.Unit;
        for (const auto& l : dm.Multis())
            r << l.AnalysisNo + QLatin1Char('|') + l.Quantity.ToString();
        return r;
    };
    EXPECT_EQ(materials(*copy), materials(*c));
    EXPECT_EQ(copy->Totals().Cost, c->Totals().Cost);
    auto b = Open(B);
    b->Memorize(QStringLiteral("MEM-2"), QString(), true);
    auto nested = Open(-1);
    nested->CopyFromMemorized({QStringLiteral("MEM-2")});
    // B has a sub-analysis line and MEM-1 has none, so this second round is what shows that
    // sub-analyses are memorized and taken back too.
    EXPECT_EQ(materials(*nested), materials(*b));
    // The lines of a memorized analysis that would close a cycle refuse the whole copy.
    auto inC = Open(C);
    // MEM-2 holds a labour line, which would be acceptable in C, and a sub-analysis line naming C
    // itself. The copy must be refused as a whole, so that the comparison below still finds the
    // lines of C and not a half-taken copy with the labour line added.
    EXPECT_THROW(inC->CopyFromMemorized({QStringLiteral("MEM-2")}), Exception);
    EXPECT_EQ(materials(*inC), materials(*c));
}

TEST_F(PriceAnalysisTest, ARefusedCommitStoresNothingAndKeepsTheAnalysis)
{
    using L = TdmPriceAnalysis;
    auto dm = Open(-1);
    dm->SetDescription(QStringLiteral("Lantai"));
    const int row = dm->AppendLine(L::lsMaterial);
    dm->SetLineNumber(L::lsMaterial, row, QStringLiteral("PASIR"));
    // The hook throws inside SaveData and so plays a database that refuses the commit. The header,
    // the lines and the number taken for them all have to be undone together.
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    EXPECT_THROW(dm->SaveData(true), Exception);
    // The module must still count the analysis as new. Had it taken over the key of the save that
    // was undone, the next save would look for a row that does not exist.
    EXPECT_TRUE(dm->IsNew());
    ASSERT_EQ(dm->Materials().size(), 1u);
    for (const char* table : {"ProjectPriceAnalysis", "PPAMaterial", "PPACost", "PPAMulti"})
        EXPECT_TRUE(Rows(QStringLiteral("select ID from %1").arg(QLatin1String(table))).isEmpty()) << table;
    // The count of the next number is undone along with the rest. That is why the retry below
    // still gets 1000; a number taken in a transaction of its own would be lost with each failed
    // save.
    EXPECT_TRUE(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 55")).isEmpty());
    dm->OnBeforeCommit = nullptr;
    // The same module is saved again with only the hook removed, which shows that what it kept is
    // complete enough to be stored. The quantity of 1 read back is the one a new line starts with.
    EXPECT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select h.ANALYSISNO, m.ITEMNO, m.QUANTITY from ProjectPriceAnalysis h join PPAMaterial m on "
                                  "m.ID = h.ID")),
              QStringList{QStringLiteral("1000|PASIR|1")});
}

TEST_F(PriceAnalysisTest, TwoClerksAreKeptApart)
{
    CreateNest();
    auto first = Open(C);
    // The first change takes hold of the analysis, not the opening. That is why the second clerk
    // can open it without trouble and is refused only on trying to change something.
    first->SetNotes(QStringLiteral("catatan"));
    auto other = OpenCompany(Company.Path());
    auto second = Open(C, other.get());
    try {
        second->SetDescription(QStringLiteral("lain"));
        ADD_FAILURE() << "two clerks changed one analysis";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    }
    EXPECT_TRUE(first->SaveData(true));
    // The second module is done with before the next part uses the same attachment. The attachment
    // itself is declared earlier and so outlives the modules opened on it.
    second.reset();
    // Two new analyses proposed the same number: the second moves on when its clerk agrees.
    auto mine = Open(-1);
    auto theirs = Open(-1, other.get());
    // A proposed number is not reserved: both modules read the same next number because neither
    // has saved. Who gets it is decided by the order of the saves below.
    EXPECT_EQ(mine->EnteredNumber(), theirs->EnteredNumber());
    for (TdmPriceAnalysis* dm : {mine.get(), theirs.get()}) {
        dm->SetDescription(QStringLiteral("Baru"));
        const int row = dm->AppendLine(TdmPriceAnalysis::lsCost);
        dm->SetLineNumber(TdmPriceAnalysis::lsCost, row, QStringLiteral("TUKANG"));
    }
    EXPECT_TRUE(theirs->SaveData(true));
    QStringList asked;
    // The answer yes lets the save go on with the next free number. The question is recorded so
    // that the test can tell an agreed change from a silent one, and it must come exactly once.
    mine->OnConfirm = [&](const QString& text) {
        asked << text;
        return true;
    };
    EXPECT_TRUE(mine->SaveData(true));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Number '1003' has been used by another user, \rDo you wish to change to '1004' ?")});
    // Keys above A belong to analyses made after the nest, so the three nested ones stay out of
    // the list.
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO from ProjectPriceAnalysis where ID > %1 order by ANALYSISNO").arg(A)),
              (QStringList{QStringLiteral("1003"), QStringLiteral("1004")}));
}

TEST_F(PriceAnalysisTest, DeletingAContainedAnalysisAsksAndTakesItOutOfTheOthers)
{
    CreateNest();
    auto c = Open(C);
    QStringList asked;
    // The text is added before the answer is worked out, so the first question gives size 1 and
    // the answer no, the second gives size 2 and the answer yes. One handler thus covers both
    // deletions.
    c->OnDeleteMultiWPA = [&](const QString& text) {
        asked << text;
        return asked.size() > 1;
    };
    c->DeleteAnalysis(true);
    EXPECT_EQ(asked.value(0), QStringLiteral("Multi Work Price Analysis already exist\rDo you want to continue ?"));
    // After the answer no, the count must still be three. The question comes because C stands as a
    // line in B, and declining has to leave the whole nest alone.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ProjectPriceAnalysis")), QStringList{QStringLiteral("3")});
    c->DeleteAnalysis(true);
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO from ProjectPriceAnalysis order by 1")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    // B keeps existing but loses its line for C. A line left behind would point to an analysis
    // that is gone.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPAMULTI where PPAID = %1").arg(C)), QStringList{QStringLiteral("0")});
}

TEST_F(PriceAnalysisTest, ALineWhoseCostOrAnalysisAnotherClerkDeletedIsRefusedAtSave)
{
    CreateNest();
    // A labour cost of its own, used by no analysis of the nest, so that deleting it meets no
    // stored line.
    ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (4, 'BURUH', "
                              "'Buruh', 0, 'OH', 0)"));
    using L = TdmPriceAnalysis;
    struct Case {
        L::TLineSet set;
        const char* number;
        QStringList deletes;
        const char* field;
    };
    // The second case deletes A, which no other analysis contains, with its lines before its
    // header. A has no labour lines, so there are none to delete. The field is the column that the
    // cursor should be sent to.
    const Case cases[] = {
        {L::lsCost, "BURUH", {"delete from ProjectCost where ID = 4"}, "PROJECTCOSTNO"},
        {L::lsMulti, "1002", {"delete from PPAMulti where ID = 3", "delete from PPAMaterial where ID = 3",
                              "delete from ProjectPriceAnalysis where ID = 3"}, "ANALYSISNO"},
    };
    for (const Case& c : cases) {
        auto dm = Open(-1);
        dm->SetDescription(QStringLiteral("Sisa"));
        // A good labour line goes in front, so the bad line has a different place in the two
        // cases: row 1 of the labour lines for BURUH, row 0 of the sub-analyses for 1002. A save
        // that reported a fixed row would fail one of them.
        dm->SetLineNumber(L::lsCost, dm->AppendLine(L::lsCost), QStringLiteral("TUKANG"));
        const int row = dm->AppendLine(c.set);
        dm->SetLineNumber(c.set, row, QString::fromLatin1(c.number));
        QString focused;
        dm->OnFocusGrid = [&](L::TLineSet set, int r, const QString& field) {
            focused = QStringLiteral("%1|%2|%3").arg(int(set)).arg(r).arg(field);
        };
        // The deletions come after the number was accepted, so the module holds a key that was
        // good when it was entered. Only a check at the save can notice that it no longer is.
        for (const QString& d : c.deletes)
            ExecCommit(d);
        // Counted after the deletions, since the second case removes an analysis itself. The
        // comparison below then measures only what the refused save did.
        const QString before = Rows(QStringLiteral("select count(*) from ProjectPriceAnalysis")).value(0);
        try {
            dm->SaveData(true);
            ADD_FAILURE() << c.number;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("%1 not found.\rPress Esc or enter a different value").arg(QLatin1String(c.number)));
        }
        EXPECT_EQ(focused, QStringLiteral("%1|%2|%3").arg(int(c.set)).arg(row).arg(QLatin1String(c.field)));
        // The bad line stays in the module for the clerk to correct, so the count still includes
        // it.
        EXPECT_EQ(dm->LineCount(c.set), row + 1);
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ProjectPriceAnalysis")).value(0), before) << c.number;
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPACost where COSTID = 4")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPAMulti where PPAID = 3")), QStringList{QStringLiteral("0")});
}

// A labour cost and an analysis using it, each at work on another attachment at once: the
// delete meets the saved line even before it is committed, and the save meets a delete not yet
// committed as a cost another clerk has in hand. The cost and the line are never parted.
TEST_F(PriceAnalysisTest, ACostBeingDeletedAndALineBeingSavedAtOnceAreKeptTogether)
{
    ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (4, 'BURUH', "
                              "'Buruh', 0, 'OH', 0)"));
    // The cost module works for user 1 as well, and the rights given by the fixture cover only the
    // analyses.
    ExecCommit(QStringLiteral("update USERS set PROJECTCOSTD = 1 where USERID = 1"));
    using L = TdmPriceAnalysis;
    auto other = OpenCompany(Company.Path());
    const auto costModule = [&](TIBDatabase* db) {
        // Opens the labour cost with ID 4 on the attachment handed in. Both halves use it on the
        // second attachment, so the cost and the analysis are at work in separate transactions.
        auto dm = std::make_unique<TdmProjectCost>(nullptr, db, nullptr, 4, 1, false);
        dm->ConnectDatabase();
        return dm;
    };
    const auto newAnalysis = [&] {
        auto dm = Open(-1);
        dm->SetDescription(QStringLiteral("Galian"));
        dm->SetLineNumber(L::lsCost, dm->AppendLine(L::lsCost), QStringLiteral("BURUH"));
        return dm;
    };
    // The line saved first, not committed: the delete is refused and the cost stays.
    {
        auto analysis = newAnalysis();
        // Written but not committed. The other attachment cannot read this line, so a deletion
        // that only looked for lines using the cost would find none; it has to be stopped all the
        // same.
        ASSERT_TRUE(analysis->SaveData(false));
        auto cost = costModule(other.get());
        EXPECT_THROW(cost->DeleteProjectCost(true), Exception);
        cost.reset();
        analysis->WorkTransaction()->Commit();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ProjectCost where ID = 4")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPACost where COSTID = 4")), QStringList{QStringLiteral("1")});
    // Takes away the line so that the cost can be deleted in the second half. The header of the
    // first analysis stays, and it is the one that is counted at the end.
    ExecCommit(QStringLiteral("delete from PPACost where COSTID = 4"));
    // The delete first, not committed: the save is told the cost is in another clerk's hands,
    // its cursor on the line, and stores nothing.
    {
        // The analysis takes the cost while the cost is still untouched. The deletion comes
        // afterwards and is left uncommitted, so the save cannot yet know whether the cost will
        // stay; hence a message about another user and not one saying that the cost was not found.
        auto analysis = newAnalysis();
        auto cost = costModule(other.get());
        cost->DeleteProjectCost(false);
        QString focused;
        analysis->OnFocusGrid = [&](L::TLineSet set, int row, const QString& field) {
            focused = QStringLiteral("%1|%2|%3").arg(int(set)).arg(row).arg(field);
        };
        try {
            analysis->SaveData(true);
            ADD_FAILURE() << "saved a line of a cost being deleted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Item BURUH is being edited by another user"));
        }
        // The first and only labour line is row 0. The line is kept in the module, as after the
        // other refused saves.
        EXPECT_EQ(focused, QStringLiteral("%1|0|PROJECTCOSTNO").arg(int(L::lsCost)));
        EXPECT_EQ(analysis->LineCount(L::lsCost), 1);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PPACost where COSTID = 4")), QStringList{QStringLiteral("0")});
    // The one analysis found is that of the first half. A second one would mean that the refused
    // save had stored its header without the line.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ProjectPriceAnalysis where DESCRIPTION = 'Galian'")), QStringList{QStringLiteral("1")});
}

TEST_F(PriceAnalysisTest, LargeAmountsAreWorkedByTheDatabaseWithoutOverflow)
{
    using L = TdmPriceAnalysis;
    // The changes go to adjustment 2 in both tables, the one in force today. Prices written to the
    // older or the coming adjustments would not enter the totals.
    ExecCommit(QStringLiteral("update PROJECTSTANDARDCOSTDET set STANDARDCOST = 150000000.5, PRICE1 = 175000000.25 where ID = 2 and COSTID = 1"));
    ExecCommit(QStringLiteral("update MATERIALSTDCOSTDET set STANDARDCOST = 2000000.0001, PRICE1 = 2500000 where ID = 2 and ITEMNO = 'SEMEN'"));
    // 1000.0001 x 150000000.5 = 150000015500.00005 and 2000 x 40 x 2000000.0001 = 160000000008:
    // 310000015508.00005, a tie kept at the even 310000015508.0000; the price 175000017750.000025 +
    // 200000000000 = 375000017750.0000.
    const int x = Create(QStringLiteral("Gedung"), {{L::lsCost, "TUKANG", "1000.0001", nullptr}, {L::lsMaterial, "SEMEN", "2000", "ZAK"}});
    EXPECT_EQ(Rows(QStringLiteral("select STANDARDCOST, PRICE1 from GETPPASTDCOST(%1, current_date)").arg(x)),
              QStringList{QStringLiteral("310000015508|375000017750")});
    // This company has no nest, so 1000 is the analysis just made.
    const int y = Create(QStringLiteral("Kompleks"), {{L::lsMulti, "1000", "2", nullptr}});
    auto dm = Open(y);
    // The sub-analysis enters at its rounded cost: 2 x 310000015508 = 620000031016. With the
    // unrounded 310000015508.00005 it would be 620000031016.0001, so the figure shows that
    // rounding happens once for each analysis and not once for the whole nest.
    EXPECT_EQ(dm->Totals().Cost, PpaAmount("620000031016"));
    EXPECT_EQ(dm->Totals().Price, PpaAmount("750000035500"));
    EXPECT_EQ(Rows(QStringLiteral("select STANDARDCOST, PRICE1 from GETPPASTDCOST(%1, current_date)").arg(y)),
              QStringList{QStringLiteral("620000031016|750000035500")});
}

// ------------------------------------------------------------------ the window

// The program's pages for the time of a test (the category card among them).
struct PriceAnalysisPages {
    // Registers the pages on construction and frees them on destruction, so that a test which
    // leaves early through an ASSERT still takes them away. A test that opens the category card or
    // a page by its name has to declare one first.
    PriceAnalysisPages()
    {
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLabourCostForms();
    }
    ~PriceAnalysisPages() { FreeRegisterShowPage(); }
};

// Fixture for the analysis window. It runs in the language that the expected texts are written in
// and keeps the open window in Form. Show puts a recorder in place of the searches, while
// ShowWithItsSearches leaves the program's own; ScriptedDialogs gives the answers to message boxes
// and keeps their texts.
class PriceAnalysisWindowTest : public PriceAnalysisTest {
protected:
    void SetUp() override
    {
        PriceAnalysisTest::SetUp();
        // The setting is saved before it is loaded, as LoadLanguage takes the language from it.
        // Both precede the first window, whose captions are compared in that language.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // The window goes first. As a member it would otherwise be destroyed only after TearDown
        // has returned, when the company it works on has already been taken down.
        Form.reset();
        Messages.RestoreLanguage();
        PriceAnalysisTest::TearDown();
    }
    void Show(int id)
    {
        ShowWithItsSearches(id);
        // Records which set was searched and with what text, then answers with Found. Left empty,
        // Found stands for a clerk who chose nothing.
        Form->SearchNumber = [this](TdmPriceAnalysis::TLineSet set, const QString& typed) {
            Searched << QStringLiteral("%1:%2").arg(int(set)).arg(typed);
            return Found;
        };
    }
    // The window with the program's own searches.
    void ShowWithItsSearches(int id)
    {
        // On a second call in the same test the new window is built before the assignment destroys
        // the former one, so for a moment both exist.
        Form = std::make_unique<TfrmPriceAnalysis>(nullptr, Db.get(), id, 1);
        Form->show();
        Form->activateWindow();
        // The keys go to the widget that has the focus, so no step may start before the window is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The clerk goes to the number cell of the line on a page of the window.
    void Cell(TdmPriceAnalysis::TLineSet set, int row, int column)
    {
        // The pages stand in the order of TLineSet, so the set serves as the page index. The page
        // is turned first because a grid on a hidden page cannot take the focus.
        Form->PageControl1->setCurrentIndex(int(set));
        QTableWidget* grid = Form->Grid(set);
        grid->setFocus();
        grid->setCurrentCell(row, column);
    }
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    QStringList Searched;
    QString Found;
    std::unique_ptr<TfrmPriceAnalysis> Form;
};

TEST_F(PriceAnalysisWindowTest, AClerkTypesAnAnalysisWithItsThreeLineSetsAndSaves)
{
    CreateNest();
    using L = TdmPriceAnalysis;
    Show(-1);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Analisis Harga Pekerjaan Baru"));
    EXPECT_EQ(Form->editAnalysisNo->text(), QStringLiteral("1003"));
    EXPECT_EQ(Form->Label2->text(), QStringLiteral("Biaya : 0"));
    // The typing below starts without clicking anywhere, so it depends on the window putting the
    // cursor in the estimator box; Tab then leads to the description.
    EXPECT_EQ(QApplication::focusWidget(), Form->edtEstimator);
    ClerkKeyboard keys;
    keys.Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Text(QStringLiteral("Pondasi batu kali"));
    // The steps are only collected here and run when Type is called. Placing the cell is therefore
    // wrapped in Then: called directly it would move the cursor before any key was sent. The cell
    // is set anew for each entry, so the test does not depend on where Return leaves the cursor.
    keys.Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColNumber); })
        .Text(QStringLiteral("SEMEN"))
        .Key(Qt::Key_Return)
        .Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColQuantity); })
        .Text(QStringLiteral("2.5"))
        .Key(Qt::Key_Return)
        .Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColUnit); })
        .Text(QStringLiteral("ZAK"))
        .Key(Qt::Key_Return);
    // The labour cost comes from its search (F3 in the number cell).
    keys.Then([this] {
            // Found is set in the step itself, so it is in place just when F3 asks for it.
            Found = QStringLiteral("TUKANG");
            Cell(L::lsCost, 0, TfrmPriceAnalysis::ColNumber);
        })
        .Key(Qt::Key_F3);
    // A sub-analysis typed by number.
    keys.Then([this] { Cell(L::lsMulti, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("1000")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    // F3 was pressed in an empty cell, so the typed part is empty. The entry also shows that the
    // numbers typed in full, SEMEN and 1000, were accepted without a search.
    EXPECT_EQ(Searched, QStringList{QStringLiteral("1:")});
    ASSERT_EQ(Form->Module().Materials().size(), 1u);
    EXPECT_EQ(Form->Module().Materials()[0].UnitRatio, PpaAmount("40"));
    EXPECT_EQ(Form->Module().Costs().size(), 1u);
    EXPECT_EQ(Form->Module().Multis().size(), 1u);
    // Taken before the save and compared with the stored lines afterwards. That ties the label,
    // the module and the database to one figure.
    const TPPATotals t = Form->Module().Totals();
    EXPECT_EQ(Form->Label2->text(), QStringLiteral("Biaya : ") + FormatCurrUnits(QStringLiteral("#,##0.####"), t.Cost.Raw(), FormatSettings()));
    ShotOfWindow(Form.get(), "work-price-analysis");
    ClerkKeyboard save;
    save.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO, DESCRIPTION, ESTIMATOR from ProjectPriceAnalysis where ANALYSISNO = '1003'")),
              QStringList{QStringLiteral("1003|Pondasi batu kali|Budi")});
    const int id = Form->Module().AnalysisID();
    EXPECT_EQ(t.Cost.ToString() + QLatin1Char('|') + t.Price.ToString(), PlainTotals(id));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Analisis Harga Pekerjaan 1003"));
    // A sub-analysis that would close a cycle: the message, the cursor on its cell, nothing kept.
    Dialogs.Answer(mrOk);
    Show(C);
    ClerkKeyboard cycle;
    cycle.Then([this] { Cell(L::lsMulti, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("1002")).Key(Qt::Key_Return);
    ASSERT_TRUE(cycle.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("No. Analisis 1002 tidak dapat digunakan"));
    // In the window the refused line is dropped altogether, whereas the module used on its own
    // keeps the line with an empty key.
    EXPECT_TRUE(Form->Module().Multis().empty());
    EXPECT_EQ(QApplication::focusWidget(), Form->dbgMulti);
}

TEST_F(PriceAnalysisWindowTest, ARefusedCommitIsToldAndTheWindowKeepsTheAnalysis)
{
    using L = TdmPriceAnalysis;
    Show(-1);
    // The hook is set on the window's own module, so the failure takes the same way to the clerk
    // as a real refusal of the commit: an exception that the window turns into a message.
    Form->Module().OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    Dialogs.Answer(mrOk);
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtDescription->setFocus(); }).Text(QStringLiteral("Lantai kerja"));
    keys.Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("PASIR")).Key(Qt::Key_Return);
    keys.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("commit refused"));
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ProjectPriceAnalysis")).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from PPAMaterial")).isEmpty());
    // Checked in the controls and not in the module, since it is the clerk's screen that must not
    // be cleared by a failed save.
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("PASIR"));
    EXPECT_EQ(Form->edtDescription->toPlainText(), QStringLiteral("Lantai kerja"));
    // Nothing is typed again before the second Ctrl+S; the row found afterwards comes from what
    // the window had kept.
    Form->Module().OnBeforeCommit = nullptr;
    ClerkKeyboard again;
    again.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(again.Type());
    EXPECT_EQ(Rows(QStringLiteral("select h.ANALYSISNO, m.ITEMNO from ProjectPriceAnalysis h join PPAMaterial m on m.ID = h.ID")),
              QStringList{QStringLiteral("1000|PASIR")});
    // The report is not there yet: Preview says which.
    Dialogs.Answer(mrOk);
    Form->PriviewButton->click();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], QStringLiteral("Laporan TNvxReportWorkPriceAnalysis belum tersedia"));
}

TEST_F(PriceAnalysisWindowTest, TheSearchesListWhatTheLinesMayTake)
{
    CreateNest();
    // With A suspended and C left out below, B is the only one of the three analyses that the job
    // search may offer.
    ExecCommit(QStringLiteral("update ProjectPriceAnalysis set SUSPENDED = 1 where ID = %1").arg(A));
    TfrmSearchProjectCost costs(nullptr);
    costs.AfterConstruction();
    // The searches are built here without the analysis window, so the test has to take its steps
    // itself: construction, binding, then opening the query, and only then a text to start on.
    costs.Bind(Db.get(), Tr.get());
    costs.OpenQuery();
    costs.StartSearch(QStringLiteral("MAN"));
    costs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&costs));
    ShotOfWindow(&costs, "labour-cost-search");
    EXPECT_EQ(costs.GetSelectedCostNo(), QStringLiteral("MANDOR"));
    costs.close();
    TfrmSearchJob jobs(nullptr);
    jobs.AfterConstruction();
    // The key to leave out is given before the query is opened. It keeps the clerk from being
    // offered the analysis that is being edited, which the module would refuse as a cycle.
    jobs.LeaveOut(C);
    jobs.Bind(Db.get(), Tr.get());
    jobs.OpenQuery();
    jobs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&jobs));
    ShotOfWindow(&jobs, "job-formula-search");
    // Neither the suspended analysis nor the one being edited is offered.
    EXPECT_EQ(jobs.GetSelectedAnalysisNo(), QStringLiteral("1001"));
    EXPECT_EQ(jobs.GetSelectedId(), B);
    EXPECT_EQ(jobs.DBGrid1->model()->rowCount(), 1);
    jobs.close();
}

TEST_F(PriceAnalysisWindowTest, ANewCategoryMadeFromTheListBecomesTheAnalysissAndCostsAreChosenInTheSelection)
{
    Show(-1);
    // Two entries: the one for making a new category and the single category of the fixture.
    ASSERT_EQ(Form->cboWpaCategory->count(), 2);
    // The category card answered with the key of the category it saved.
    ExecCommit(QStringLiteral("insert into PPACATEGORY (ID, NAME) values (7, 'Atap')"));
    // Plays the category card's answer without opening the card: message 2049 carries the key of
    // the saved category as its last value. It is posted, not sent, so the window deals with it
    // only when events are processed, and the test has to wait.
    PostMessage(Form->Handle(), 2049, 0, 7);
    EXPECT_TRUE(WaitFor([&] { return Form->cboWpaCategory->currentText() == QStringLiteral("Atap"); }));
    // Repeats the condition of the wait so that a failure prints the text actually shown.
    EXPECT_EQ(Form->cboWpaCategory->currentText(), QStringLiteral("Atap"));
    EXPECT_EQ(Form->Module().Header().PPACategoryId, 7);
    // The labour-cost selection hands back the ticked costs' numbers.
    QStringList chosen{QStringLiteral("TUKANG")};
    TfrmProjectcostSelection selection(nullptr, Db.get(), Tr.get(), &chosen);
    selection.AfterConstruction();
    selection.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selection));
    ShotOfWindow(&selection, "labour-cost-selection");
    // Active costs only, by number.
    ASSERT_EQ(selection.DBGrid1->rowCount(), 2);
    EXPECT_EQ(selection.DBGrid1->item(0, TfrmDataSelection::ColNumber)->text(), QStringLiteral("MANDOR"));
    selection.ToggleRow(0);
    QTest::mouseClick(selection.btnOK, Qt::LeftButton);
    EXPECT_EQ(chosen, (QStringList{QStringLiteral("MANDOR"), QStringLiteral("TUKANG")}));
}

TEST_F(PriceAnalysisTest, AnAnalysisAnotherClerkSavedIsReadAgainBeforeItsNextChange)
{
    CreateNest();
    auto mine = Open(C);
    int told = 0;
    mine->OnChangedByAnotherUser = [&] { ++told; };
    // Lets events run for a moment between opening the module and the change made from outside.
    QTest::qWait(100);
    ExecOnFile(Company.Path(), QStringLiteral("update ProjectPriceAnalysis set DESCRIPTION = 'Plesteran halus' where ID = %1").arg(C));
    ASSERT_TRUE(WaitFor([&] { return mine->ChangedByAnotherUser(); }));
    // Learning of the change does not replace what the clerk sees. The old description stays until
    // the clerk changes something.
    EXPECT_EQ(mine->Header().Description, QStringLiteral("Plesteran"));
    // The stored analysis is read again first and the new notes are put on top of it. Without that
    // order the save below would write the old description over the other clerk's. The handler is
    // called once, to tell the clerk.
    mine->SetNotes(QStringLiteral("acian"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(mine->Header().Description, QStringLiteral("Plesteran halus"));
    EXPECT_TRUE(mine->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION, NOTES from ProjectPriceAnalysis where ID = %1").arg(C)),
              QStringList{QStringLiteral("Plesteran halus|acian")});
}

TEST_F(PriceAnalysisWindowTest, TheMemorizeButtonKeepsTheAnalysisAndTakesItBackIntoANewOne)
{
    CreateNest();
    Show(B);
    // Takes the place of the dialog that asks for the number and the description; true means that
    // the clerk agreed.
    Form->AskMemorize = [](QString& number, QString& description) {
        number = QStringLiteral("DINDING-STD");
        description = QStringLiteral("Dinding standar");
        return true;
    };
    Form->findChild<QAction*>(QStringLiteral("SaveMemorize1"))->trigger();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select MEMORIZENO, DESCRIPTION, TRANSTYPE from MEMORIZEDETAIL")),
              QStringList{QStringLiteral("DINDING-STD|Dinding standar|24")});
    Show(-1);
    Form->ChooseMemorized = [] { return QStringList{QStringLiteral("DINDING-STD")}; };
    Form->MemorizeButton->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    // One line and the empty row below it for the next entry, so two rows stand for a single
    // sub-analysis.
    ASSERT_EQ(Form->dbgMulti->rowCount(), 2);
    EXPECT_EQ(Form->dbgMulti->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("1000"));
    EXPECT_EQ(Form->dbgCost->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("TUKANG"));
    EXPECT_EQ(Form->Module().Totals().Cost.ToString() + QLatin1Char('|') + Form->Module().Totals().Price.ToString(),
              PlainTotals(B));
}

// The memorized transactions open the analysis's page with the memorized analysis's id: the new
// window shows that analysis's lines and totals, still unsaved; an id that names no memorized
// analysis opens an empty new one without a word.
TEST_F(PriceAnalysisWindowTest, AMemorizedAnalysisOpenedByItsPageIsCopiedIntoTheNewWindow)
{
    CreateNest();
    PriceAnalysisPages pages;
    // Opening the window through its page needs a user who is signed in, and the local struct ends
    // the sign-in on every way out of the test. It is declared after the pages and so is destroyed
    // before them.
    testsupport::SignInUser(1);
    struct SignedIn {
        ~SignedIn() { FreeUserPrivilage(); }
    } signedIn;
    Show(B);
    Form->AskMemorize = [](QString& number, QString& description) {
        number = QStringLiteral("DINDING-STD");
        description = QStringLiteral("Dinding standar");
        return true;
    };
    Form->findChild<QAction*>(QStringLiteral("SaveMemorize1"))->trigger();
    // Closes the window that memorized the analysis, so the windows examined below are only those
    // opened by the page.
    Form.reset();
    const int memorizedID = Rows(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'DINDING-STD' and TRANSTYPE = 24")).value(0).toInt();
    ASSERT_GT(memorizedID, 0);
    const QStringList errors;
    // what the window holds: the lines of the memorized analysis, or those of an untouched new one
    struct Case {
        int MemorizedID;
        int Source;
    };
    // The second id lies 100 above the stored one and names nothing. It is compared with an
    // untouched new analysis, opened through Source -1, whose three line counts are zero.
    for (const Case& c : {Case{memorizedID, B}, Case{memorizedID + 100, -1}}) {
        const auto source = Open(c.Source);
        // The page is opened for a new analysis, -1, and the memorized id travels in Int1 of the
        // parameters.
        QPointer<TfrmPriceAnalysis> shown = testsupport::OpenPageWindow<TfrmPriceAnalysis>(
            "TShowPage_PriceAnalysis", "frmPriceAnalysis", -1, errors, [&](TParamData& p) { p.Int1 = c.MemorizedID; });
        ASSERT_TRUE(shown) << c.MemorizedID;
        const auto lines = [&] {
            QStringList held;
            for (auto set : {TdmPriceAnalysis::lsMaterial, TdmPriceAnalysis::lsCost, TdmPriceAnalysis::lsMulti})
                held << QString::number(shown->Module().LineCount(set));
            return held;
        };
        QStringList expected;
        for (auto set : {TdmPriceAnalysis::lsMaterial, TdmPriceAnalysis::lsCost, TdmPriceAnalysis::lsMulti})
            expected << QString::number(source->LineCount(set));
        EXPECT_TRUE(WaitFor([&] { return lines() == expected; }, 3000)) << lines().join(u',').toStdString();
        // In the case without a memorized analysis the counts agree from the start, so the wait
        // above ends at once. The further pause gives a late copy the time to appear, and then the
        // counts are compared again.
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(lines(), expected) << c.MemorizedID;
        EXPECT_TRUE(shown->Module().IsNew()) << c.MemorizedID;
        // The id is cleared after use. A window that kept it would copy the same lines again when
        // the message comes a second time, as is tried below.
        EXPECT_EQ(shown->property("MemorizedID").toInt(), 0) << c.MemorizedID;
        if (c.Source > 0) {
            // B has no materials, one labour line and one sub-analysis. Writing the counts out
            // makes sure that the comparison was not between two empty analyses.
            EXPECT_EQ(expected, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")}));
            EXPECT_EQ(shown->dbgMulti->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("1000"));
            EXPECT_EQ(shown->dbgCost->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("TUKANG"));
            EXPECT_EQ(shown->Module().Totals().Cost.ToString() + QLatin1Char('|') + shown->Module().Totals().Price.ToString(),
                      PlainTotals(B));
            // the message again copies nothing more
            ASSERT_TRUE(PostMessage(shown->Handle(), 2248, 0, 0));
            QTest::qWait(50);
            QCoreApplication::processEvents();
            EXPECT_EQ(lines(), expected);
        }
        // The window opened by the page belongs to the test here, so it is deleted before the next
        // one is opened.
        delete shown.data();
    }
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    // Still the three of the nest: opening a memorized analysis stores nothing until the clerk
    // saves.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PROJECTPRICEANALYSIS")), QStringList{QString::number(3)});
}

TEST_F(PriceAnalysisWindowTest, AnItemSavedFromTheItemSearchsNewItemGoesOnANewMaterialLine)
{
    using L = TdmPriceAnalysis;
    // The window's own item search, opened with F3 in the material number cell, offers "New Item".
    ShowWithItsSearches(-1);
    bool seen = false, offered = false;
    QTimer poll;
    // F3 opens the search modally, so the key press below does not return until the search is
    // closed. The timer goes on firing inside the dialog's own event loop, looks at the search
    // there and cancels it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* search = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget())) {
            seen = true;
            offered = search->edtNew->isEnabled();
            search->SetModalResult(mrCancel);
        }
    });
    poll.start(20);
    Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColNumber);
    QTest::keyClick(Form->DBGrid1, Qt::Key_F3);
    poll.stop();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(offered);
    // A cancelled search must not leave a line without an item behind.
    EXPECT_TRUE(Form->Module().Materials().empty());
    // The item card saved the new item into the window's buffer and told the window (1030),
    // also while the clerk was on another page: each new item takes a new material line, the
    // cursor on its description.
    struct Step {
        const char* Item;
        const char* Description;
        int Page;
    };
    const Step steps[] = {{"PASIR", "Pasir", int(L::lsCost)}, {"SEMEN", "Semen", int(L::lsMulti)}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].Item);
        // Each step starts from a page other than the materials, so the window has to turn the
        // page itself before it can place the cursor.
        Form->PageControl1->setCurrentIndex(steps[i].Page);
        // The buffer is filled before the message is posted, since message 1030 itself carries no
        // item and the window looks in the buffer when it handles it.
        Form->NewItemBuffer = QString::fromLatin1(steps[i].Item);
        PostMessage(Form->Handle(), 1030, 0, 0);
        EXPECT_TRUE(WaitFor([&] { return Form->Module().Materials().size() == i + 1; }));
        EXPECT_EQ(Form->Module().Materials().size(), i + 1);
        EXPECT_EQ(Form->Module().Materials()[i].ItemNo, QString::fromLatin1(steps[i].Item));
        EXPECT_EQ(Form->DBGrid1->item(int(i), TfrmPriceAnalysis::ColDescription)->text(), QString::fromLatin1(steps[i].Description));
        EXPECT_EQ(Form->PageControl1->currentIndex(), int(L::lsMaterial));
        EXPECT_EQ(Form->DBGrid1->currentRow(), int(i));
        EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPriceAnalysis::ColDescription));
        // The window empties the buffer once the item is on a line. Otherwise a further message
        // would add the same item again.
        EXPECT_TRUE(Form->NewItemBuffer.isEmpty());
    }
    // An empty buffer adds nothing.
    PostMessage(Form->Handle(), 1030, 0, 0);
    // The message needs time to be handled; checked at once, the count would be right even if a
    // line were about to be added.
    QTest::qWait(50);
    EXPECT_EQ(Form->Module().Materials().size(), 2u);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
}

// The labour-cost and job-formula searches shown as the analysis window shows them, driven with keys.
class LabourSearchDialogTest : public PriceAnalysisWindowTest {
protected:
    // Together with the three costs of the fixture this makes 15. The new numbers run from K-01 to
    // K-12 and sort between HENTI and MANDOR, so an unfiltered list by number starts with HENTI.
    void SetUp() override
    {
        PriceAnalysisWindowTest::SetUp();
        // Twelve more labour costs, so that the moving keys have rows to move over.
        for (int i = 1; i <= 12; ++i)
            ExecCommit(QStringLiteral("insert into ProjectCost (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) "
                                      "values (%1, 'K-%2', 'Kuli %2', 0, 'OH', 0)")
                           .arg(10 + i)
                           .arg(i, 2, 10, QLatin1Char('0')));
    }
    void TearDown() override
    {
        // The switches live in the program's registry and outlast the test, so they are set back
        // to on here, whatever the test did with them.
        SetSwitch("AutoShowSearchForm", true);
        SetSwitch("AutoSearchFormOnDescription", true);
        PriceAnalysisWindowTest::TearDown();
    }
    static void SetSwitch(const char* name, bool on)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), on);
    }
    // Shows the dialog modally and runs the clerk's steps once it is active; the dialog's result.
    static TModalResult ShowWith(TNvSearchForm& f, const std::function<void()>& steps)
    {
        // ShowModal blocks, so the steps are queued before it and run inside its event loop. The
        // longer timer ends a dialog that the steps left open and reports it, since the run would
        // otherwise hang. Both timers have the dialog as context and cannot fire once it is
        // destroyed.
        QTimer::singleShot(0, &f, [&f, steps] {
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            QTimer::singleShot(20000, &f, [&f] {
                ADD_FAILURE() << "the dialog was left open";
                f.SetModalResult(mrCancel);
            });
            steps();
        });
        return f.ShowModal();
    }
    static void Press(int key)
    {
        // Sends the key to whichever widget has the focus at that moment, so a step goes on in the
        // list when the key before it moved the focus there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCoreApplication::processEvents();
    }
    std::unique_ptr<TfrmSearchProjectCost> CostSearch()
    {
        auto f = std::make_unique<TfrmSearchProjectCost>(nullptr);
        f->AfterConstruction();
        f->Bind(Db.get(), Tr.get());
        f->OpenQuery();
        return f;
    }
    std::unique_ptr<TfrmSearchJob> JobSearch(int leaveOut)
    {
        auto f = std::make_unique<TfrmSearchJob>(nullptr);
        f->AfterConstruction();
        f->LeaveOut(leaveOut);
        f->Bind(Db.get(), Tr.get());
        f->OpenQuery();
        return f;
    }
    static int Listed(TNvSearchForm& f) { return f.DBGrid1->model()->rowCount(); }
};

TEST_F(LabourSearchDialogTest, TheLabourCostSearchStartsOnWhatTheClerkTyped)
{
    struct Case {
        const char* Name;
        bool Switches;
        QStringList Given;     // the texts StartSearch is given, in turn
        const char* NumberBox; // what the boxes then hold
        const char* NameBox;
        bool FocusNumber;      // the box focused on show
        int Listed;            // the rows listed (15 labour costs in all, the suspended one too)
        const char* Current;
    };
    const Case cases[] = {
        {"an exact number lists every cost on it", true, {"MANDOR"}, "MANDOR", "", true, 15, "MANDOR"},
        {"a part of a number lists the costs holding it", true, {"AND"}, "AND", "", true, 1, "MANDOR"},
        {"the suspended cost is offered too", true, {"HENTI"}, "HENTI", "", true, 15, "HENTI"},
        {"one character searches the names with both switches on", true, {"", "t"}, "", "t", false, 2, "TUKANG"},
        {"one character is a number with a switch off", false, {"t"}, "t", "", true, 2, "TUKANG"},
        {"a line break changes nothing", true, {"MAN\r\nTUK"}, "", "", false, 15, "HENTI"},
        {"a lone quote changes nothing", true, {"'"}, "", "", false, 15, "HENTI"},
        {"a lone percent sign changes nothing", true, {"%"}, "", "", false, 15, "HENTI"},
        {"the grid's text follows the field's value", true, {"TUKANG", "K-1"}, "K-1", "", true, 3, "K-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the search is built, so that the dialog finds the value whether it reads it
        // on construction or on the first text. Only this one switch is turned off; the other
        // stays on.
        SetSwitch("AutoSearchFormOnDescription", c.Switches);
        auto f = CostSearch();
        for (const QString& text : c.Given)
            f->StartSearch(text);
        QString focused;
        const TModalResult result = ShowWith(*f, [&] {
            // The focus is noted while the dialog is active and before Escape closes it. The boxes
            // and the list can be read afterwards, since the dialog object still exists.
            focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            Press(Qt::Key_Escape);
        });
        EXPECT_EQ(result, mrCancel);
        EXPECT_EQ(f->editNo->text(), QString::fromLatin1(c.NumberBox));
        EXPECT_EQ(f->editName->text(), QString::fromLatin1(c.NameBox));
        EXPECT_EQ(focused, c.FocusNumber ? QStringLiteral("editFindCostNo") : QStringLiteral("editFindDescription"));
        EXPECT_EQ(Listed(*f), c.Listed);
        EXPECT_EQ(f->GetSelectedCostNo(), QString::fromLatin1(c.Current));
        // The search keeps the last line of the text it was given, also in the cases where the
        // boxes stay empty.
        EXPECT_EQ(f->SearchText(), GetLastLine(c.Given.last()));
    }
}

TEST_F(LabourSearchDialogTest, TheLabourCostSearchIsWorkedWithTheKeys)
{
    auto f = CostSearch();
    // K-0 matches the nine costs K-01 to K-09, so the moves below have a known first and last row.
    f->StartSearch(QStringLiteral("K-0"));
    QStringList seen;
    const auto at = [&](const char* step) {
        seen << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(step), f->GetSelectedCostNo(),
                                               QApplication::focusWidget()->objectName());
    };
    const TModalResult result = ShowWith(*f, [&] {
        at("shown");
        Press(Qt::Key_Down);
        // Down was pressed in the number box, yet both the row and the focus moved: the box hands
        // the key on to the list and leaves the clerk there. That is why the focus is put back
        // before each of the following keys.
        at("down");
        // In the list the dialog leaves the keys to the list.
        f->editNo->setFocus();
        Press(Qt::Key_PageDown);
        at("page down");
        f->editNo->setFocus();
        Press(Qt::Key_Up);
        at("up");
        f->editNo->setFocus();
        Press(Qt::Key_PageUp);
        at("page up");
        // Two blanks between two words both match anything.
        f->editNo->setFocus();
        f->editNo->clear();
        // The pattern becomes %K%%9%: upper case, with one percent sign for each blank. Of the
        // nine costs only K-09 has a 9 after the K.
        QTest::keyClicks(f->editNo, QStringLiteral("k  9"));
        at("typed");
        seen << f->Query.ParamByName(QStringLiteral("SEARCHPATTERN")).AsVariant().toString();
        // A quote is never typed; OK on an empty list is refused, the dialog stays open.
        QTest::keyClicks(f->editNo, QStringLiteral("'x"));
        seen << f->editNo->text();
        // With the x added the pattern matches nothing, so Return must not close the dialog; the
        // result noted next is still mrNone. Taking the x away brings K-09 back, and the second
        // Return closes with it.
        Press(Qt::Key_Return);
        seen << QString::number(f->ModalResult());
        QTest::keyClick(f->editNo, Qt::Key_Backspace);
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(f->GetSelectedCostNo(), QStringLiteral("K-09"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("shown K-01 editFindCostNo"), QStringLiteral("down K-02 DBGrid1"),
                                 QStringLiteral("page down K-09 DBGrid1"), QStringLiteral("up K-08 DBGrid1"),
                                 QStringLiteral("page up K-01 DBGrid1"), QStringLiteral("typed K-09 editFindCostNo"),
                                 QStringLiteral("%K%%9%"), QStringLiteral("k  9x"), QString::number(mrNone)}));
    // The "Settings" strip in the clerk's language.
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Biaya Tenaga Kerja"));
    EXPECT_EQ(f->lblsetting->text(), QStringLiteral("Pengaturan"));
}

TEST_F(LabourSearchDialogTest, TheJobFormulaSearchOpensOnEveryAnalysisItMayOfferAndMovesWithPageKeysOnly)
{
    CreateNest();
    // Eleven more analyses, the last suspended.
    for (int i = 1; i <= 11; ++i)
        ExecCommit(QStringLiteral("insert into ProjectPriceAnalysis (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) "
                                  "values (%1, 'J-%2', 'Pekerjaan %2', %3)")
                       .arg(100 + i)
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(i == 11 ? 1 : 0));
    // Twelve analyses can be listed: 1001 and 1002 from the nest and J-01 to J-10. The analysis
    // 1000 is left out as the one being edited, and J-11 is suspended.
    auto f = JobSearch(C);
    f->StartSearch(QStringLiteral("1001\r\n"));
    EXPECT_EQ(f->SearchText(), QStringLiteral("1001"));
    EXPECT_EQ(f->editNo->text(), QStringLiteral("1001"));
    QStringList seen;
    const auto at = [&](const char* step) {
        seen << QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(step), f->GetSelectedAnalysisNo()).arg(Listed(*f))
                    .arg(QApplication::focusWidget()->objectName());
    };
    const TModalResult result = ShowWith(*f, [&] {
        // Entering the number box emptied it: every analysis but the one edited and the suspended.
        at("shown");
        // With the boxes emptied their hints become visible, and they are noted here in the
        // clerk's language.
        seen << f->editNo->placeholderText() + QLatin1Char('|') + f->editName->placeholderText();
        // The list stands on 1001, its first row, and moves ten rows on to J-09. The focus stays
        // in the number box, unlike in the labour cost search, and the arrow key after it moves
        // nothing.
        Press(Qt::Key_PageDown);
        at("page down");
        Press(Qt::Key_Down);
        at("down");
        Press(Qt::Key_PageUp);
        at("page up");
        // Typing narrows the list without moving to a row; the suspended analysis never shows.
        QTest::keyClicks(f->editNo, QStringLiteral("j-1"));
        at("typed");
        f->editName->setFocus();
        QTest::keyClicks(f->editName, QStringLiteral("Ding"));
        at("name");
        // Entering a box again empties it.
        f->editNo->setFocus();
        QTest::keyClicks(f->editNo, QStringLiteral("j-0"));
        f->editName->setFocus();
        // The name box was emptied on being entered again, while the number box that was left
        // keeps its text.
        seen << f->editName->text() + QLatin1Char('|') + f->editNo->text();
        QTest::keyClicks(f->editName, QStringLiteral("zzz"));
        at("nothing");
        Press(Qt::Key_Return);
    });
    // The job search closes with OK on an empty list; its caller takes no analysis then.
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(f->GetSelectedId(), 0);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("shown 1001 12 editFindPPANo"), QStringLiteral("No. Pekerjaan|Keterangan"),
                                 QStringLiteral("page down J-09 12 editFindPPANo"), QStringLiteral("down J-09 12 editFindPPANo"),
                                 QStringLiteral("page up 1001 12 editFindPPANo"), QStringLiteral("typed J-10 1 editFindPPANo"),
                                 QStringLiteral("name 1001 1 editFindDescription"), QStringLiteral("|j-0"),
                                 QStringLiteral("nothing  0 editFindDescription")}));
}

TEST_F(LabourSearchDialogTest, ASecondSearchOfAKindAlreadyOpenIsNotOpened)
{
    using L = TdmPriceAnalysis;
    ShowWithItsSearches(-1);
    // Shows a search of the same kind first, not modally, and then asks the window for its search.
    // The timer closes a modal dialog should one come up after all, so that the test fails instead
    // of hanging; the call must return an empty number without one.
    const auto open = [this](std::unique_ptr<TNvSearchForm> other, L::TLineSet set) {
        other->AfterConstruction();
        other->show();
        bool modal = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<TAnchestorForm*>(QApplication::activeModalWidget())) {
                modal = true;
                d->SetModalResult(mrCancel);
            }
        });
        poll.start(20);
        EXPECT_TRUE(Form->SearchNumber(set, QStringLiteral("1")).isEmpty());
        poll.stop();
        EXPECT_FALSE(modal);
    };
    open(std::make_unique<TfrmSearchProjectCost>(nullptr), L::lsCost);
    open(std::make_unique<TfrmSearchJob>(nullptr), L::lsMulti);
}

// "<New Category>" in the category list opens the category card for a new category; the card,
// saved, answers the analysis window with the new category's key, which the analysis takes.
TEST_F(PriceAnalysisWindowTest, TheNewCategoryEntryOpensTheCardWhoseSavedCategoryTheAnalysisTakes)
{
    // The card is opened as a page, so the pages have to be registered before the entry is chosen.
    PriceAnalysisPages pages;
    SetCurrentUserID(1);
    Show(-1);
    QStringList listed;
    Form->cboWpaCategory->setFocus();
    ClerkKeyboard pick;
    // The texts are read while the list is open, because the first entry has its caption only
    // then; once the list is closed it reads as empty, as checked below.
    pick.Then([this] { Form->cboWpaCategory->showPopup(); })
        .Then([&] {
            for (int i = 0; i < Form->cboWpaCategory->count(); ++i)
                listed << Form->cboWpaCategory->itemText(i);
        })
        .Key(Qt::Key_Home)
        .Key(Qt::Key_Return);
    ASSERT_TRUE(pick.Type(5000));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("<Kategori Baru>"), QStringLiteral("Pasangan")}));
    TfrmWpaCategory* card = nullptr;
    // The card is a top-level window of its own that the test has no pointer to, so it is looked
    // for among the visible ones.
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmWpaCategory*>(w); c && c->isVisible())
                card = c;
        return card != nullptr;
    }));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Kategori WPA Baru"));
    EXPECT_EQ(Form->cboWpaCategory->itemText(0), QString());
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    ClerkKeyboard keys;
    keys.Text(QStringLiteral("Pekerjaan Tanah")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    // The key is read from the database, as the test cannot know which one the card gave to the
    // category.
    const int id = Rows(QStringLiteral("select ID from PPACATEGORY where NAME = 'Pekerjaan Tanah'")).value(0).toInt();
    ASSERT_GT(id, 0);
    // The card's answer reaches the analysis window as an event after the save, so the module may
    // not have the category at once.
    EXPECT_TRUE(WaitFor([&] { return Form->Module().Header().PPACategoryId == id; }));
    EXPECT_EQ(Form->Module().Header().PPACategoryId, id);
    EXPECT_EQ(Form->cboWpaCategory->currentText(), QStringLiteral("Pekerjaan Tanah"));
}

TEST_F(PriceAnalysisWindowTest, ANumberNothingHasOpensItsSearchOnWhatWasTyped)
{
    using L = TdmPriceAnalysis;
    ShowWithItsSearches(-1);
    Dialogs.SetShowWindow(true);
    // A labour cost typed in part: its search opens on the text, Enter takes the cost it offers.
    ClerkKeyboard keys;
    // TUK is no complete number, so Return opens the labour cost search instead of making a line.
    // The steps that follow run while that search is up, and the Return among them goes to the
    // search.
    keys.Then([this] { Cell(L::lsCost, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("TUK")).Key(Qt::Key_Return);
    keys.Then([] {
            auto* search = qobject_cast<TfrmSearchProjectCost*>(QApplication::activeModalWidget());
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->editNo->text(), QStringLiteral("TUK"));
            EXPECT_TRUE(search->DBGrid1->RowColors().Colored) << "every other row in the window's colour";
            EXPECT_EQ(search->DBGrid1->RowColors().EvenRow, search->SchemeForm());
        })
        .Key(Qt::Key_Return);
    // An item number no item has: the item search opens on it and Esc leaves no line behind.
    keys.Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("SEMX")).Key(Qt::Key_Return);
    keys.Then([] { EXPECT_NE(qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget()), nullptr); }).Key(Qt::Key_Escape);
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(Form->Module().Costs().size(), 1u);
    EXPECT_EQ(Form->Module().Costs()[0].ProjectCostNo, QStringLiteral("TUKANG"));
    EXPECT_EQ(Form->dbgCost->item(0, TfrmPriceAnalysis::ColNumber)->text(), QStringLiteral("TUKANG"));
    EXPECT_TRUE(Form->Module().Materials().empty());
    // Escape also clears what was typed. Text left in the cell would look like a line although the
    // module has none.
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPriceAnalysis::ColNumber)->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    // A sub-analysis number has no search of its own to open: the clerk is told, as with the
    // workstation's searches switched off.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ClerkKeyboard told;
    told.Then([this] { Cell(L::lsMulti, 0, TfrmPriceAnalysis::ColNumber); }).Text(QStringLiteral("9999")).Key(Qt::Key_Return);
    // The switch is turned off as a step between the two entries, so it affects only the second.
    // The same SEMX that opened the item search before now brings a message.
    told.Then([] {
            TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), false);
        })
        .Then([this] { Cell(L::lsMaterial, 0, TfrmPriceAnalysis::ColNumber); })
        .Text(QStringLiteral("SEMX"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(told.Type());
    // Put back here because the teardown of this fixture does not touch the switch, and the
    // registry keeps it for the tests that follow.
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), true);
    EXPECT_EQ(Dialogs.Messages(), (QStringList{QStringLiteral("9999 tidak ditemukan.\rTekan Esc atau masukkan nilai lain"),
                                               QStringLiteral("SEMX tidak ditemukan.\rTekan Esc atau masukkan nilai lain")}));
    EXPECT_TRUE(Form->Module().Materials().empty());
    EXPECT_TRUE(Form->Module().Multis().empty());
}

TEST_F(PriceAnalysisWindowTest, DeletingALineAsksFirst)
{
    CreateNest();
    using L = TdmPriceAnalysis;
    Show(C);
    Dialogs.SetShowWindow(true);
    // The answers are used in order: the first Ctrl+Delete is declined and the second confirmed.
    Dialogs.Answer(mrNo);
    Dialogs.Answer(mrYes);
    ClerkKeyboard keys;
    keys.Then([this] { Cell(L::lsMaterial, 1, TfrmPriceAnalysis::ColQuantity); }).Key(Qt::Key_Delete, Qt::ControlModifier);
    // The second deletion is asked for without placing the cursor again, so the declined question
    // must have left it on the same row.
    keys.Then([this] { EXPECT_EQ(Form->Module().Materials().size(), 2u); }).Key(Qt::Key_Delete, Qt::ControlModifier);
    // The clerk goes on with the keys in the grid.
    keys.Key(Qt::Key_Up).Text(QStringLiteral("3")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    EXPECT_EQ(Dialogs.Messages(), (QStringList{QStringLiteral("Apakah Anda ingin menghapus PASIR ?"),
                                               QStringLiteral("Apakah Anda ingin menghapus PASIR ?")}));
    ASSERT_EQ(Form->Module().Materials().size(), 1u);
    EXPECT_EQ(Form->Module().Materials()[0].ItemNo, QStringLiteral("SEMEN"));
    EXPECT_EQ(Form->Module().Materials()[0].Quantity, PpaAmount("3"));
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
}

TEST_F(PriceAnalysisWindowTest, TheCategoryAndNumberBoxesTakeTheClerksKeys)
{
    PriceAnalysisPages pages;
    SetCurrentUserID(1);
    // Beton sorts before Pasangan, so the list is the entry for a new category, then Beton, then
    // Pasangan. C starts on Pasangan, the last one.
    ExecCommit(QStringLiteral("insert into PPACATEGORY (ID, NAME) values (2, 'Beton')"));
    CreateNest();
    Show(C);
    // The arrows move over the categories; past the first the analysis has none (no card is
    // made for it), Delete takes the category away too.
    QList<int> categories;
    // Noted after each key: Up gives Beton, key 2; Up again reaches the new-category entry, which
    // counts as none, 0; Down returns to 2; Delete gives 0 again.
    const auto category = [&] { categories << Form->Module().Header().PPACategoryId; };
    ClerkKeyboard keys;
    keys.Then([this] { Form->cboWpaCategory->setFocus(); })
        .Key(Qt::Key_Up)
        .Then(category)
        .Key(Qt::Key_Up)
        .Then(category)
        .Key(Qt::Key_Down)
        .Then(category)
        .Key(Qt::Key_Delete)
        .Then(category);
    // Esc in the number box puts back the analysis's number, in the box and in the module.
    keys.Then([this] { Form->editAnalysisNo->setFocus(); }).Text(QStringLiteral("X")).Key(Qt::Key_Escape);
    ASSERT_TRUE(keys.Type());
    QApplication::processEvents();
    EXPECT_EQ(categories, (QList<int>{2, 0, 2, 0}));
    EXPECT_EQ(Form->cboWpaCategory->currentText(), QString());
    // Passing over the new-category entry with the arrows must not open the card; only choosing
    // the entry from the list does that.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TfrmWpaCategory*>(w) && w->isVisible());
    EXPECT_EQ(Form->editAnalysisNo->text(), QStringLiteral("1000"));
    EXPECT_EQ(Form->Module().EnteredNumber(), QStringLiteral("1000"));
    Form->Save();
    // The missing category is stored as null, and coalesce turns it into 0 so that it can be
    // compared as text.
    EXPECT_EQ(Rows(QStringLiteral("select ANALYSISNO, coalesce(PPACATEGORYID, 0) from ProjectPriceAnalysis where ID = %1").arg(C)),
              QStringList{QStringLiteral("1000|0")});
    // A new analysis: Esc gives the number proposed for it.
    Show(-1);
    ClerkKeyboard fresh;
    fresh.Then([this] { Form->editAnalysisNo->setFocus(); })
        .Key(Qt::Key_End)
        .Text(QStringLiteral("7"))
        .Then([this] { EXPECT_EQ(Form->editAnalysisNo->text(), QStringLiteral("10037")); })
        .Key(Qt::Key_Escape);
    ASSERT_TRUE(fresh.Type());
    EXPECT_EQ(Form->editAnalysisNo->text(), QStringLiteral("1003"));
    EXPECT_EQ(Form->Module().EnteredNumber(), QStringLiteral("1003"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
}

// Tab out of the item of the empty material row, while the analysis has materials, leaves the
// grid for the next control; on a material row it goes along the row.
TEST_F(PriceAnalysisWindowTest, TabFromTheEmptyMaterialRowGoesOnToTheNextControl)
{
    PriceAnalysisPages pages;
    SetCurrentUserID(1);
    CreateNest();
    Show(C);
    using L = TdmPriceAnalysis;
    // The number of materials is also the index of the empty row, because rows count from zero:
    // rows 0 and 1 hold SEMEN and PASIR, and row 2 is the empty one.
    const int materials = Form->Module().LineCount(L::lsMaterial);
    ASSERT_EQ(materials, 2);
    ClerkKeyboard along;
    along.Then([this] {
             Form->PageControl1->setCurrentIndex(0);
             Form->DBGrid1->setFocus();
             Form->DBGrid1->setCurrentCell(0, TfrmPriceAnalysis::ColNumber);
         })
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(along.Type());
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPriceAnalysis::ColDescription));
    ClerkKeyboard out;
    out.Then([this, materials] {
           Form->DBGrid1->setFocus();
           // The same key from the same column as above; only the row differs. Without this way
           // out, Tab would keep the clerk in the grid at its last row.
           Form->DBGrid1->setCurrentCell(materials, TfrmPriceAnalysis::ColNumber);
       })
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(out.Type());
    EXPECT_NE(QApplication::focusWidget(), Form->DBGrid1);
    // Passing through the empty row must not turn it into a line, since a line without an item
    // would then stand in the analysis.
    EXPECT_EQ(Form->Module().LineCount(L::lsMaterial), materials) << "no line made";
}
