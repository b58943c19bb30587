// The RAB of a contractor project through the project module: headers and jobs priced from
// materials at the owner's price level, labour costs in force at the project's start and a nested
// price analysis; the stored prices, header totals, RAB and addendum amounts and the contract value
// against plain SQL over the stored lines; the generated budget against a plain GROUP BY; commands
// refused half-way leave every line as it was; a save whose commit fails stores nothing and keeps
// the RAB; a second clerk gets the lock message.

#include "support/CompanyFixture.h"
#include "support/ItemAccounts.h"
#include "ProjectTestSupport.h"

#include "core/ExactAmount.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectPlanExchange.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectText.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace testsupport;
using namespace projecttest;

namespace {

Currency C(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// A decimal text of the database ("-12.34560000") as an exact count of 10^-scale.
__int128 Units(const QString& text, int scale)
{
    QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    const int dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot), fraction = dot < 0 ? QString() : t.mid(dot + 1);
    fraction = fraction.leftJustified(scale, u'0').left(scale);
    __int128 v = 0;
    const QString digits = whole + fraction;
    for (QChar ch : digits)
        v = v * 10 + (ch.unicode() - '0');
    return negative ? -v : v;
}

// Every line of the RAB and of the budget as text, to compare a RAB before and after a command.
QStringList Rows(const TProjectRab& rab)
{
    QStringList rows;
    for (const TRabLine& l : rab.Lines()) {
        rows << QStringLiteral("L %1 %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(l.ID)
                    .arg(l.LineNo)
                    .arg(l.JobNo, l.Description, l.Quantity.ToString(), QString::number(l.TotalID), l.UnitPrice.ToString(),
                         l.FactorItem.ToString(), QString::number(l.IsToVendor));
        for (const TRabMaterial& m : l.Materials)
            rows << QStringLiteral("M %1 %2 %3 %4 %5 %6").arg(m.Seq).arg(m.ItemNo, m.Quantity.ToString(), m.Unit, m.StandardPrice.ToString(),
                                                                QString::number(m.MultiSeq));
        for (const TRabCost& c : l.Costs)
            rows << QStringLiteral("C %1 %2 %3 %4 %5").arg(c.Seq).arg(c.CostID).arg(c.Quantity.ToString(), c.StandardPrice.ToString(),
                                                                                      QString::number(c.MultiSeq));
        for (const TRabAnalysisLine& a : l.Analyses)
            rows << QStringLiteral("A %1 %2 %3").arg(a.Seq).arg(a.AnalysisNo, a.Quantity.ToString());
    }
    for (const TBudgetMaterial& b : rab.BudgetMaterials())
        rows << QStringLiteral("BM %1 %2 %3 %4").arg(b.Seq).arg(b.ItemNo, b.Quantity.ToString(), b.StandardCost.ToString());
    for (const TBudgetCost& b : rab.BudgetCosts())
        rows << QStringLiteral("BC %1 %2 %3").arg(b.Seq).arg(b.CostID).arg(b.Quantity.ToString());
    rows << rab.RabAmount().ToString() << rab.AddendumAmount().ToString() << rab.BudgetAmount().ToString();
    return rows;
}

QString Refusal(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

class RabTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
        // The items a plan brings are made with the company's default item accounts.
        for (const QString& row : testsupport::StandardItemAccountRows())
            ExecCommit(row);
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, 2026) "
                 "matching (COMPANYNO)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA', 'Jasa Konstruksi', 1, 'LS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('SUBKON', 'Subkontraktor', 1, 'LS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, SUSPENDED) values ('SEMEN', 'Semen', 0, 'KG', 'ZAK', 40, 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('PASIR', 'Pasir', 0, 'M3', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, SUSPENDED) values ('BESI', 'Besi', 0, 'BTG', 'IKT', 10, 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('LAMA', 'Lama', 0, 'PCS', 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('INDUK', 'Induk', 0, 'PCS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, PARENTITEM) values ('ANAK', 'Anak', 0, 'PCS', 0, 'INDUK')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('SEWA', 'Sewa Alat', 2, 'JAM', 0)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, PRICELEVEL) values (7, 'C-7', 'PT Maju', 0, 1, 0, 3)",
                 // material prices: in force at the start, and a later one that only "latest" takes
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'M-1', '2026-01-01', '2026-01-01')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (1, 'SEMEN', 1200, 1400, 1500)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (1, 'PASIR', 250000, 280000, 300000.5)",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (1, 'BESI', 80000.3333, 90000, 95000.25)",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'M-2', '2027-06-01', '2027-06-01')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE3) values (2, 'SEMEN', 9999, 9999, 9999)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (1, 'TUKANG', 'Tukang', 0, 'OH', 0)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (2, 'MANDOR', 'Mandor', 1, 'OH', 0)",
                 "insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'S-1', '2026-01-01', '2026-01-01')",
                 "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1, PRICE3) values (1, 1, 100000, 110000, 120000)",
                 "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1, PRICE3) values (1, 2, 150000, 160000, 175000.5)",
                 // analysis A: cement 2 and B 3 times; B: sand 4, builder 5, foreman 6 (indirect) and C twice; C: iron 1
                 "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED, NOTES) values (10, 'AN-A', 'Pondasi', 0, 'catatan A')",
                 "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (11, 'AN-B', 'Pasangan', 0)",
                 "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (12, 'AN-C', 'Pembesian', 0)",
                 "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (13, 'AN-D', 'Rusak', 0)",
                 "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (10, 1, 'SEMEN', 2, 'KG', 1)",
                 "insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (10, 1, 11, 3)",
                 "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (11, 1, 'PASIR', 4, 'M3', 1)",
                 "insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (11, 1, 1, 5)",
                 "insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (11, 2, 2, 6)",
                 "insert into PPAMULTI (ID, SEQ, PPAID, QUANTITY) values (11, 1, 12, 2)",
                 "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (12, 1, 'BESI', 1, 'BTG', 1)",
                 // D: a good material, then a suspended one
                 "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (13, 1, 'SEMEN', 1, 'KG', 1)",
                 "insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (13, 2, 'LAMA', 1, 'PCS', 1)",
             })
            ExecCommit(QLatin1String(sql));
    }
    QString Scalar(const QString& sql)
    {
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    static TField* F(TdmContractorProject& m, const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); }
    // A new contractor project of the owner with its bill and sub-contract items, starting 1 June 2026.
    static void NewProject(TdmContractorProject& m, const QString& number)
    {
        m.SetupDataSets();
        m.SetProjectNo(number);
        F(m, "PROJECTNAME")->SetAsString(QStringLiteral("Gedung Kantor"));
        m.SetLinkedCustomer(7);
        F(m, "ITEMNO")->SetAsString(QStringLiteral("JASA"));
        F(m, "ITEMVENDOR")->SetAsString(QStringLiteral("SUBKON"));
        F(m, "START_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 6, 1)));
        F(m, "SERVICEPC")->SetAsString(QStringLiteral("10"));
        m.OnGetToContinue = [](QObject*, const QString& question) { return question == RabText::UPDATE_FACTOR.Text(); };
    }
    // The stored jobs' prices against their stored details; headers against their groups; the
    // project's amounts against its lines. Returns the number of lines checked.
    int ExpectStoredRabAgrees(int project)
    {
        const QStringList jobs = RowsAfterCommit(
            *Db, *Tr,
            QStringLiteral("select j.ID, j.ITEMPRICE, j.COSTPRICE, j.REALPRICE, j.UNITPRICE, j.FACTORQTY, j.FACTORITEM, j.FACTORCOST, "
                           "(select coalesce(sum(QUANTITY * STANDARDPRICE), 0) from PROJECTJOBITEM where ID = j.ID), "
                           "(select coalesce(sum(QUANTITY * STANDARDPRICE), 0) from PROJECTJOBCOST where ID = j.ID) "
                           "from PROJECTJOB j where j.PROJECTID = %1 and j.LINETYPE = 1")
                .arg(project));
        for (const QString& row : jobs) {
            const QStringList c = row.split(u':');
            SCOPED_TRACE(row.toStdString());
            const __int128 items = Units(c[8], 8), costs = Units(c[9], 8);
            EXPECT_EQ(Units(c[1], 4), RawRatio({items}, {10000}, TRounding::HalfEven).Raw());
            EXPECT_EQ(Units(c[2], 4), RawRatio({costs}, {10000}, TRounding::HalfEven).Raw());
            EXPECT_EQ(Units(c[3], 4), RawRatio({items + costs}, {10000}, TRounding::HalfEven).Raw());
            const __int128 fq = Units(c[5], 4), fi = Units(c[6], 4), fc = Units(c[7], 4);
            EXPECT_EQ(Units(c[4], 4), RawRatio({items * fq * fi + costs * fq * fc}, {RawPow10(12)}, TRounding::HalfEven).Raw());
        }
        const QStringList headers = RowsAfterCommit(
            *Db, *Tr,
            QStringLiteral("select h.ID, h.UNITPRICE, h.ITEMPRICE, h.COSTPRICE, h.REALPRICE, "
                           "(select coalesce(sum(UNITPRICE), 0) || ':' || coalesce(sum(ITEMPRICE), 0) || ':' || coalesce(sum(COSTPRICE), 0) || "
                           "':' || coalesce(sum(REALPRICE), 0) from PROJECTJOB c where c.TOTALID = h.ID) from PROJECTJOB h "
                           "where h.PROJECTID = %1 and h.LINETYPE = 0")
                .arg(project));
        for (const QString& row : headers) {
            const QStringList c = row.split(u':');
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(Units(c[k], 4), Units(c[k + 4], 4)) << row.toStdString();
        }
        EXPECT_EQ(Scalar(QStringLiteral("select RABAMOUNT || ':' || ADDENDUMAMOUNT || ':' || PROJECTAMOUNT from PROJECT where PROJECTID = %1").arg(project)),
                  Scalar(QStringLiteral("select r || ':' || a || ':' || (r + SERVICEAMOUNT + coalesce(OTHERAMOUNT, 0) + coalesce(ROUNDEDAMOUNT, 0) + a) "
                                        "from (select coalesce((select sum(UNITPRICE) from PROJECTJOB where PROJECTID = p.PROJECTID and LINETYPE = 1 "
                                        "and ISADDENDUM = 0), 0) r, coalesce((select sum(UNITPRICE) from PROJECTJOB where PROJECTID = p.PROJECTID "
                                        "and LINETYPE = 1 and ISADDENDUM = 1), 0) a, p.SERVICEAMOUNT, p.OTHERAMOUNT, p.ROUNDEDAMOUNT from PROJECT p "
                                        "where p.PROJECTID = %1)")
                             .arg(project)));
        EXPECT_EQ(Scalar(QStringLiteral("select SERVICEAMOUNT from PROJECT where PROJECTID = %1").arg(project)),
                  Scalar(QStringLiteral("select cast(RABAMOUNT / 10 as numeric(18,4)) from PROJECT where PROJECTID = %1").arg(project)));
        return int(jobs.size() + headers.size());
    }
    // The generated budget against a plain GROUP BY of the stored job materials and costs, and one
    // line per sub-contracted job.
    void ExpectBudgetAgrees(int project)
    {
        EXPECT_EQ(RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select ITEMNO, cast(QUANTITY * UNITRATIO as numeric(18,4)) from PROJECTBUDGETITEM where ID = %1 "
                                                 "and BUDGETTYPE = 0 and JOBID is null order by ITEMNO")
                                      .arg(project)),
                  RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select i.ITEMNO, cast(sum(i.QUANTITY * i.UNITRATIO) as numeric(18,4)) from PROJECTJOBITEM i join "
                                                 "PROJECTJOB j on j.ID = i.ID where j.PROJECTID = %1 and j.ISTOVENDOR = 0 group by i.ITEMNO "
                                                 "order by i.ITEMNO")
                                      .arg(project)));
        EXPECT_EQ(RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select COSTID, QUANTITY from PROJECTBUDGETCOST where ID = %1 and BUDGETTYPE = 0 order by COSTID")
                                      .arg(project)),
                  RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select c.COSTID, sum(c.QUANTITY) from PROJECTJOBCOST c join PROJECTJOB j on j.ID = c.ID where "
                                                 "j.PROJECTID = %1 and j.ISTOVENDOR = 0 group by c.COSTID order by c.COSTID")
                                      .arg(project)));
        EXPECT_EQ(RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select JOBID, ITEMNO, QUANTITY from PROJECTBUDGETITEM where ID = %1 and JOBID is not null "
                                                 "order by JOBID")
                                      .arg(project)),
                  RowsAfterCommit(*Db, *Tr,
                                  QStringLiteral("select ID, 'SUBKON', QUANTITY from PROJECTJOB where PROJECTID = %1 and ISTOVENDOR = 1 and "
                                                 "EXCHANGEID is null order by ID")
                                      .arg(project)));
        EXPECT_EQ(Scalar(QStringLiteral("select BUDGETAMOUNT from PROJECT where PROJECTID = %1").arg(project)),
                  Scalar(QStringLiteral("select cast(coalesce((select sum(QUANTITY * UNITCOST) from PROJECTBUDGETITEM where ID = %1), 0) + "
                                        "coalesce((select sum(QUANTITY * STANDARDCOST) from PROJECTBUDGETCOST where ID = %1), 0) as numeric(18,4)) "
                                        "from RDB$DATABASE")
                             .arg(project)));
    }
};

TEST_F(RabTest, ARabOfHeadersAndJobsFromMaterialsCostsAndANestedAnalysisIsFixedGivenAnAddendumBudgetedAndSaved)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-1"));
    TProjectRab& rab = m.Rab();

    // the first appended line is a header, the next ones jobs under it
    const int h1 = rab.AppendLine();
    rab.SetDescription(h1, QStringLiteral("Pekerjaan Persiapan"));
    const int j1 = rab.AppendLine();
    rab.SetDescription(j1, QStringLiteral("Galian"));
    EXPECT_EQ(rab.Line(h1).JobNo, QStringLiteral("I"));
    EXPECT_EQ(rab.Line(j1).JobNo, QStringLiteral("1"));
    EXPECT_EQ(rab.Line(j1).TotalID, rab.Line(h1).ID);
    // price level 3 of the owner; the labour cost in force at the start
    rab.SetFactors(j1, C("1.1"), C("1.2"), C("0.9"));
    rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("SEMEN")), Currency(2));
    rab.SetCostQuantity(j1, rab.AddCost(j1, QStringLiteral("TUKANG")), Currency(3));
    EXPECT_EQ(rab.Line(j1).Materials[0].StandardPrice, Currency(1500));
    EXPECT_EQ(rab.Line(j1).ItemPrice, Currency(3000));
    EXPECT_EQ(rab.Line(j1).CostPrice, Currency(360000));
    EXPECT_EQ(rab.Line(j1).RealPrice, Currency(363000));
    // 2 x 1.1 x 1,500 x 1.2 + 3 x 1.1 x 120,000 x 0.9
    EXPECT_EQ(rab.Line(j1).UnitPrice, Currency(360360));

    // the analysis as the job's content: A's cement, one analysis line for B and all below it
    const int j2 = rab.AppendLine();
    rab.SetDescription(j2, QStringLiteral("Pondasi"));
    rab.TakePriceAnalysis(j2, 10, true);
    QStringList content;
    for (const TRabMaterial& x : rab.Line(j2).Materials)
        content << QStringLiteral("%1 %2 %3").arg(x.ItemNo, x.Quantity.ToString()).arg(x.MultiSeq);
    for (const TRabCost& x : rab.Line(j2).Costs)
        content << QStringLiteral("%1 %2 %3").arg(x.CostNo, x.Quantity.ToString()).arg(x.MultiSeq);
    EXPECT_EQ(content, (QStringList{"SEMEN 2 0", "PASIR 12 1", "BESI 6 1", "TUKANG 15 1", "MANDOR 6 1"}));
    ASSERT_EQ(rab.Line(j2).Analyses.size(), 1u);
    EXPECT_EQ(rab.Line(j2).Analyses[0].AnalysisNo, QStringLiteral("AN-B"));
    // B taken six times: its direct content doubles, the foreman and A's own cement stay
    rab.SetAnalysisLineQuantity(j2, 0, Currency(6));
    content.clear();
    for (const TRabMaterial& x : rab.Line(j2).Materials)
        content << x.Quantity.ToString();
    for (const TRabCost& x : rab.Line(j2).Costs)
        content << x.Quantity.ToString();
    EXPECT_EQ(content, (QStringList{"2", "24", "12", "30", "6"}));
    // 2 x 1,500 + 24 x 300,000.5 + 12 x 95,000.25 + 30 x 120,000 + 6 x 175,000.5
    EXPECT_EQ(rab.Line(j2).UnitPrice, C("12993018"));
    EXPECT_EQ(rab.AnalysisLineStandardTotal(j2, 0), C("12990018"));
    EXPECT_EQ(rab.Line(h1).UnitPrice, rab.Line(j1).UnitPrice + rab.Line(j2).UnitPrice);

    // a nested header, a job in boxes of ten and a sub-contracted job
    const int h2 = rab.AddHeaderLine();
    rab.SetDescription(h2, QStringLiteral("Struktur"));
    const int h3 = rab.AddHeaderLine();
    rab.SetDescription(h3, QStringLiteral("Beton"));
    EXPECT_EQ(rab.Line(h3).JobNo, QStringLiteral("III"));
    rab.SetTotalID(h3, rab.Line(h2).ID);
    const int j3 = rab.AppendLine();
    rab.SetDescription(j3, QStringLiteral("Pembesian"));
    rab.SetMaterialQuantity(j3, rab.AddMaterial(j3, QStringLiteral("BESI")), Currency(10));
    rab.SetMaterialUnit(j3, 0, QStringLiteral("IKT"));
    EXPECT_EQ(rab.Line(j3).Materials[0].StandardPrice, C("950002.5"));
    const int j4 = rab.AppendLine();
    rab.SetDescription(j4, QStringLiteral("Bekisting"));
    rab.SetMaterialQuantity(j4, rab.AddMaterial(j4, QStringLiteral("PASIR")), Currency(2));
    rab.ToggleSubcontract(j4);
    EXPECT_EQ(rab.Line(j4).TotalID, rab.Line(h3).ID);
    // the outer header's quantity doubles everything under it, nested header included
    rab.SetQuantity(h2, Currency(2));
    EXPECT_EQ(rab.Line(h3).Quantity, Currency(2));
    EXPECT_EQ(rab.Line(j3).Quantity, Currency(2));
    EXPECT_EQ(rab.Line(j3).Materials[0].Quantity, Currency(20));
    EXPECT_EQ(rab.Line(h2).UnitPrice, rab.Line(j3).UnitPrice + rab.Line(j4).UnitPrice);
    // a header's factor, after the question, is every line's under it
    rab.SetFactors(h2, Currency(1), C("1.1"), Currency(1));
    EXPECT_EQ(rab.Line(j3).FactorItem, C("1.1"));
    EXPECT_EQ(rab.Line(j3).UnitPrice, C("20900055"));

    m.SaveData(true);
    const int id = m.CurrentKey();
    EXPECT_EQ(ExpectStoredRabAgrees(id), 7);
    ExpectBudgetAgrees(id);
    // the sub-contracted job is one line of the sub-contract item at its materials' standard cost
    EXPECT_EQ(Scalar(QStringLiteral("select DETAILDESCRIPTION || ':' || QUANTITY || ':' || STANDARDCOST from PROJECTBUDGETITEM where ID = %1 "
                                    "and JOBID is not null").arg(id)),
              QStringLiteral("Bekisting:2.0000:500000.0000"));
    // the iron's 212 bars (200 in boxes of ten, 12 loose) are budgeted in boxes, as they divide
    EXPECT_EQ(Scalar(QStringLiteral("select QUANTITY || ' ' || UNIT from PROJECTBUDGETITEM where ID = %1 and ITEMNO = 'BESI'").arg(id)),
              QStringLiteral("21.2000 IKT"));

    // the RAB is fixed: its lines are frozen, new ones are the addendum
    m.OpenProject(id);
    m.EnsureProjectEdit();
    F(m, "FIXEDRAB")->SetAsInteger(1);
    m.SaveData(true);
    m.OpenProject(id);
    const int j1Row = m.Rab().RowOfID(rab.Line(j1).ID);
    EXPECT_EQ(Refusal([&] { m.Rab().SetQuantity(j1Row, Currency(5)); }), Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::DATA.Text()}));
    const int add = m.Rab().AddJobLine();
    m.Rab().SetDescription(add, QStringLiteral("Pagar"));
    m.Rab().SetMaterialQuantity(add, m.Rab().AddMaterial(add, QStringLiteral("SEMEN")), Currency(4));
    EXPECT_TRUE(m.Rab().Line(add).IsAddendum);
    const int exchanged = m.Rab().ExchangeJob(j1Row);
    EXPECT_EQ(m.Rab().Line(exchanged).Description, QStringLiteral("Galian (Exchange)"));
    EXPECT_EQ(m.Rab().Line(exchanged).Quantity, Currency(-1));
    EXPECT_EQ(m.Rab().Line(exchanged).Materials[0].Quantity, Currency(-2));
    EXPECT_EQ(m.Rab().Line(exchanged - 1).Description, QStringLiteral("Addendum"));
    m.SaveData(true);
    EXPECT_EQ(ExpectStoredRabAgrees(id), 10);
    ExpectBudgetAgrees(id);
    EXPECT_EQ(Scalar(QStringLiteral("select ADDENDUMAMOUNT from PROJECT where PROJECTID = %1").arg(id)), QStringLiteral("-321000"));
}

// An analysis is priced for one unit of work: taken into a job of 40 units it is taken 40 times,
// whether the volume was typed before or after; the budget then holds the whole job.
TEST_F(RabTest, AnAnalysisTakenIntoAJobCoversTheJobsVolume)
{
    const auto details = [](const TRabLine& l) {
        QStringList rows;
        for (const TRabMaterial& x : l.Materials)
            rows << QStringLiteral("%1 %2 %3").arg(x.ItemNo, x.Quantity.ToString()).arg(x.MultiSeq);
        for (const TRabCost& x : l.Costs)
            rows << QStringLiteral("%1 %2 %3").arg(x.CostNo, x.Quantity.ToString()).arg(x.MultiSeq);
        for (const TRabAnalysisLine& a : l.Analyses)
            rows << QStringLiteral("%1 %2").arg(a.AnalysisNo, a.Quantity.ToString());
        return rows;
    };
    // by hand: cement 2 x 40; B 3 x 40 = 120 times: sand 4 x 120, builder 5 x 120, iron 1 x 2 x 120;
    // the foreman is an indirect cost and keeps the analysis' 6
    const QStringList expected{"SEMEN 80 0", "PASIR 480 1", "BESI 240 1", "TUKANG 600 1", "MANDOR 6 1", "AN-B 120"};
    // 80 x 1,500 + 480 x 300,000.5 + 240 x 95,000.25 + 600 x 120,000 + 6 x 175,000.5
    const Currency price = C("239970303");

    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-40"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Pekerjaan Dinding"));
    // the volume typed first, then "Get from Formula"
    const int typedFirst = rab.AppendLine();
    rab.SetDescription(typedFirst, QStringLiteral("Dinding bata"));
    rab.SetQuantity(typedFirst, Currency(40));
    rab.TakePriceAnalysis(typedFirst, 10, true);
    EXPECT_EQ(details(rab.Line(typedFirst)), expected);
    EXPECT_EQ(rab.Line(typedFirst).UnitPrice, price);
    // taken into a job of one unit, then the volume typed: the same job
    const int takenFirst = rab.AppendLine();
    rab.SetDescription(takenFirst, QStringLiteral("Dinding bata 2"));
    rab.TakePriceAnalysis(takenFirst, 10, true);
    rab.SetQuantity(takenFirst, Currency(40));
    EXPECT_EQ(details(rab.Line(takenFirst)), expected);
    EXPECT_EQ(rab.Line(takenFirst).UnitPrice, price);
    // the analysis replacing a job's content (the description's edit button) is scaled the same way
    const int replaced = rab.AppendLine();
    rab.SetDescription(replaced, QStringLiteral("Dinding lama"));
    rab.SetQuantity(replaced, Currency(40));
    rab.SetMaterialQuantity(replaced, rab.AddMaterial(replaced, QStringLiteral("SEMEN")), Currency(7));
    rab.TakePriceAnalysis(replaced, 10, false);
    EXPECT_EQ(rab.Line(replaced).Description, QStringLiteral("Pondasi"));
    EXPECT_EQ(details(rab.Line(replaced)), expected);
    EXPECT_EQ(rab.RabAmount(), price * Currency(3));

    // the budget holds the three jobs whole: base-unit quantities against a plain GROUP BY
    m.SaveData(true);
    const int id = m.CurrentKey();
    EXPECT_EQ(ExpectStoredRabAgrees(id), 4);
    ExpectBudgetAgrees(id);
    // (the iron and the cement divide into boxes and sacks, so they are budgeted in those)
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr,
                              QStringLiteral("select ITEMNO || ' ' || QUANTITY || ' ' || UNIT from PROJECTBUDGETITEM where ID = %1 order by ITEMNO")
                                  .arg(id)),
              (QStringList{"BESI 72.0000 IKT", "PASIR 1440.0000 M3", "SEMEN 6.0000 ZAK"}));
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr,
                              QStringLiteral("select COSTID || ' ' || QUANTITY from PROJECTBUDGETCOST where ID = %1 order by COSTID").arg(id)),
              (QStringList{"1 1800.0000", "2 18.0000"}));
    // 3 x (80 x 1,200 + 480 x 250,000 + 240 x 80,000.3333 + 600 x 100,000) + 18 x 150,000
    EXPECT_EQ(Scalar(QStringLiteral("select '' || BUDGETAMOUNT from PROJECT where PROJECTID = %1").arg(id)), QStringLiteral("600588239.9760"));
}

// The volume and the analysis taken in any order: a fractional volume, the volume changed again
// and back, the analysis taken twice into one job (each take scaled once), the foreman's
// indirect cost never scaled; a job stored without a volume takes the analysis as one unit
// rather than emptied quantities.
TEST_F(RabTest, AnAnalysisTakenAtAnyVolumeIsScaledOnce)
{
    const auto details = [](const TRabLine& l) {
        QStringList rows;
        for (const TRabMaterial& x : l.Materials)
            rows << x.ItemNo + u' ' + x.Quantity.ToString();
        for (const TRabCost& x : l.Costs)
            rows << x.CostNo + u' ' + x.Quantity.ToString();
        for (const TRabAnalysisLine& a : l.Analyses)
            rows << a.AnalysisNo + u' ' + a.Quantity.ToString();
        return rows;
    };
    // one unit: cement 2; B 3 times: sand 12, builder 15, iron 6, foreman 6 (indirect)
    const auto at = [](const char* v) {
        const Currency k = C(v);
        const auto x = [&](int n) { return (Currency(n) * k).ToString(); };
        return QStringList{"SEMEN " + x(2), "PASIR " + x(12), "BESI " + x(6), "TUKANG " + x(15), QStringLiteral("MANDOR 6"), "AN-B " + x(3)};
    };
    int id = 0;
    {
        TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
        NewProject(m, QStringLiteral("K-25"));
        TProjectRab& rab = m.Rab();
        rab.SetDescription(rab.AppendLine(), QStringLiteral("Pekerjaan Dinding"));
        const int job = rab.AppendLine();
        rab.SetDescription(job, QStringLiteral("Dinding"));
        rab.SetQuantity(job, C("2.5"));
        rab.TakePriceAnalysis(job, 10, true);
        EXPECT_EQ(details(rab.Line(job)), at("2.5"));
        rab.SetQuantity(job, Currency(40));
        EXPECT_EQ(details(rab.Line(job)), at("40"));
        rab.SetQuantity(job, C("2.5"));
        EXPECT_EQ(details(rab.Line(job)), at("2.5"));
        // unit price exact: 5 x 1,500 + 30 x 300,000.5 + 15 x 95,000.25 + 37.5 x 120,000 + 6 x 175,000.5
        EXPECT_EQ(rab.Line(job).UnitPrice, C("15982521.75"));

        // taken a second time into the same job: the second take's rows scaled once, the first kept
        rab.TakePriceAnalysis(job, 10, true);
        const QStringList once = at("2.5");
        EXPECT_EQ(details(rab.Line(job)), (QStringList{once[0], once[1], once[2], once[0], once[1], once[2], once[3], once[4], once[3], once[4],
                                                       once[5], once[5]}));
        EXPECT_EQ(rab.Line(job).UnitPrice, C("31965043.5"));

        // a job stored without a volume (written by another program): the take is not emptied
        m.SaveData(true);
        id = m.CurrentKey();
    }
    ExecCommit(QStringLiteral("update PROJECTJOB set QUANTITY = 0 where PROJECTID = %1 and LINETYPE = 1").arg(id));
    TdmContractorProject again(nullptr, Db.get(), nullptr, id, 41, 1);
    again.SetupDataSets();
    TProjectRab& stored = again.Rab();
    int row = -1;
    for (int i = 0; i < int(stored.Lines().size()); ++i)
        if (!stored.Line(i).IsHeader())
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_EQ(stored.Line(row).Quantity, Currency());
    stored.TakePriceAnalysis(row, 10, false);
    EXPECT_EQ(details(stored.Line(row)), at("1"));
}

TEST_F(RabTest, ARefusedCommandLeavesEveryLineAsItWas)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-2"));
    TProjectRab& rab = m.Rab();
    const int h1 = rab.AppendLine();
    rab.SetDescription(h1, QStringLiteral("Induk"));
    const int h2 = rab.AddHeaderLine();
    rab.SetDescription(h2, QStringLiteral("Anak"));
    rab.SetTotalID(h2, rab.Line(h1).ID);
    const int j1 = rab.AppendLine();
    rab.SetDescription(j1, QStringLiteral("Kerja"));
    rab.SetMaterialQuantity(j1, rab.AddMaterial(j1, QStringLiteral("SEMEN")), Currency(1000));
    rab.SetQuantity(j1, Currency(1000));
    rab.SetMaterialQuantity(j1, 0, Currency(1000));
    const int j2 = rab.AppendLine();
    rab.SetDescription(j2, QStringLiteral("Kerja 2"));
    rab.SetMaterialQuantity(j2, rab.AddMaterial(j2, QStringLiteral("PASIR")), Currency(3));
    rab.ToggleSubcontract(j2);
    const QStringList before = Rows(rab);
    struct TCase {
        const char* what;
        std::function<void()> command;
        QString message;
    };
    const TCase cases[] = {
        {"a grouping that makes a header its own ancestor", [&] { rab.SetTotalID(h1, rab.Line(h2).ID); }, RabText::OWN_GROUP.Text()},
        {"a header grouped under itself", [&] { rab.SetTotalID(h1, rab.Line(h1).ID); },
         Format(ProjectText::MUST_BE.Text(), {RabText::HEADER.Text(), ProjectText::DIFFERENT.Text()})},
        {"an analysis whose second material is suspended", [&] { rab.TakePriceAnalysis(j1, 13, true); },
         Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("LAMA")})},
        {"an analysis replacing the job's content, refused after it was dropped", [&] { rab.TakePriceAnalysis(j1, 13, false); },
         Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("LAMA")})},
        {"a header's quantity that takes a detail past the largest quantity", [&] { rab.SetQuantity(h1, Currency::FromRaw(10000000000000000LL)); },
         RabText::AMOUNT_TOO_LARGE.Text()},
        {"a budget with a sub-contracted job and no sub-contract item",
         [&] {
             rab.RunCommand([&] {
                 F(m, "ITEMVENDOR")->Clear();
                 rab.MarkRabChanged();
                 rab.GenerateBudget();
             });
         },
         Format(ProjectText::NOT_ENTERED.Text(), {RabText::SUBCON_ITEM.Text()})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refusal(c.command), c.message);
        EXPECT_EQ(Rows(rab), before);
        if (F(m, "ITEMVENDOR")->IsNull())
            F(m, "ITEMVENDOR")->SetAsString(QStringLiteral("SUBKON"));
    }
    // the RAB is saved whole and the stored rows are those of the module
    m.SaveData(true);
    EXPECT_EQ(ExpectStoredRabAgrees(m.CurrentKey()), 4);
}

TEST_F(RabTest, BadInputGetsItsMessage)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-3"));
    TProjectRab& rab = m.Rab();
    const int h = rab.AppendLine();
    const int j = rab.AppendLine();
    rab.AddMaterial(j, QStringLiteral("SEMEN"));
    const QString notEither = Format(ProjectText::MUST_BE.Text(), {ProjectText::ITEM_NO.Text(), RabText::INVENTORY_PART.Text() + QStringLiteral(" ") +
                                                                                                     RabText::OR_WORD.Text() + QStringLiteral(" ") +
                                                                                                     ProjectText::NON_INVENTORY_PART.Text()});
    struct TCase {
        const char* what;
        std::function<void()> command;
        QString message;
    } cases[] = {
        {"zero quantity", [&] { rab.SetQuantity(j, Currency()); }, RabText::ZERO_QUANTITY.Text()},
        {"negative quantity", [&] { rab.SetMaterialQuantity(j, 0, Currency(-1)); },
         Format(ProjectText::BIGGER_THAN_ZERO.Text(), {RabText::QUANTITY.Text()})},
        {"a job with details made a header", [&] { rab.SetLineType(j, 0); }, RabText::DELETE_DETAIL_FIRST.Text()},
        {"a material under a header", [&] { rab.AddMaterial(h, QStringLiteral("SEMEN")); },
         Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})},
        {"a suspended item", [&] { rab.AddMaterial(j, QStringLiteral("LAMA")); }, Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("LAMA")})},
        {"a parent item", [&] { rab.AddMaterial(j, QStringLiteral("INDUK")); }, Format(ProjectText::IS_A_PARENT.Text(), {QStringLiteral("INDUK")})},
        {"a service", [&] { rab.AddMaterial(j, QStringLiteral("SEWA")); }, notEither},
        {"an unknown item", [&] { rab.AddMaterial(j, QStringLiteral("ENTAH")); }, Format(RabText::NOT_FOUND_ESC.Text(), {QStringLiteral("ENTAH")})},
        {"the sub-contract item as a material", [&] { rab.AddMaterial(j, QStringLiteral("SUBKON")); },
         Format(ProjectText::CANNOT_BE_USED.Text(), {ProjectText::ITEM_NO.Text() + QStringLiteral(" SUBKON")})},
        {"a unit the item lacks", [&] { rab.SetMaterialUnit(j, 0, QStringLiteral("DUS")); },
         Format(RabText::NOT_FOUND.Text(), {RabText::UNIT.Text() + QStringLiteral(" DUS")})},
        {"an empty description", [&] { rab.SetDescription(j, QStringLiteral(" ")); },
         Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()})},
        {"an unknown labour cost", [&] { rab.AddCost(j, QStringLiteral("ENTAH")); }, Format(RabText::NOT_FOUND_ESC.Text(), {QStringLiteral("ENTAH")})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Refusal(c.command), c.message);
    }
    // the box unit takes forty kilograms' price; back again divides it
    rab.SetMaterialUnit(j, 0, QStringLiteral("ZAK"));
    EXPECT_EQ(rab.Line(j).Materials[0].StandardPrice, Currency(60000));
    rab.SetMaterialUnit(j, 0, QStringLiteral("KG"));
    EXPECT_EQ(rab.Line(j).Materials[0].StandardPrice, Currency(1500));
    // "Get Last Price" takes the adjustment entered last, after the start too
    rab.RepriceDetails(true);
    EXPECT_EQ(rab.Line(j).Materials[0].StandardPrice, Currency(9999));
}

TEST_F(RabTest, LinesOthersUseAndTheSaveThatFailsAndASecondClerk)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-4"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Umum"));
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Kerja"));
    rab.AddMaterial(j, QStringLiteral("PASIR"));
    rab.ToggleSubcontract(j);
    const int k = rab.AppendLine();
    rab.SetDescription(k, QStringLiteral("Kerja 2"));
    // the commit is refused: nothing is stored and the module keeps the RAB
    CreateCommitRefusal(*Db);
    MarkCommitRefused(*Db, *m.WorkTransaction(), true);
    const QStringList typed = Rows(rab);
    EXPECT_NE(Refusal([&] { m.SaveData(true); }), QString());
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select (select count(*) from PROJECTJOB) || '/' || (select count(*) from PROJECTJOBITEM) "
                                                        "|| '/' || (select count(*) from PROJECTBUDGETITEM) from RDB$DATABASE")),
              QStringList{QStringLiteral("0/0/0")});
    EXPECT_EQ(Rows(m.Rab()).mid(0, typed.size() - 3), typed.mid(0, typed.size() - 3));
    MarkCommitRefused(*Db, *m.WorkTransaction(), false);
    m.SaveData(true);
    const int id = m.CurrentKey();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from PROJECTJOB where PROJECTID = %1").arg(id)), QStringList{"3"});
    const int jobID = rab.Line(j).ID, otherID = rab.Line(k).ID;
    // a purchase order takes the sub-contracted job, a survey the other one
    ExecCommit(QStringLiteral("insert into PODET (POID, SEQ, PROJECTID, JOBID) values (1, 1, %1, %2)").arg(id).arg(jobID));
    ExecCommit(QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID) values (1, 1, %1)").arg(otherID));
    m.OpenProject(id);
    const QString used = Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QStringLiteral("\r") +
                         RabText::USED_IN_TRANSACTIONS.Text();
    EXPECT_EQ(Refusal([&] { m.Rab().ToggleSubcontract(m.Rab().RowOfID(jobID)); }), used);
    EXPECT_EQ(Refusal([&] { m.Rab().DeleteLine(m.Rab().RowOfID(jobID)); }), used);
    EXPECT_EQ(Refusal([&] { m.Rab().DeleteLine(m.Rab().RowOfID(otherID)); }),
              Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}) + QStringLiteral("\r") +
                  Format(RabText::ALREADY_EXISTS.Text(), {RabText::PROJECT_SURVEY.Text()}));
    // nor can the sub-contract item change while a purchase takes one of the project's jobs
    EXPECT_EQ(Refusal([&] {
                  m.EnsureProjectEdit();
                  F(m, "ITEMVENDOR")->SetAsString(QStringLiteral("JASA"));
              }),
              Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {ProjectText::ITEM.Text(), ProjectText::TRANSACTION.Text()}));
    EXPECT_EQ(F(m, "ITEMVENDOR")->AsString(), QStringLiteral("SUBKON"));
    // a second clerk on the project the first one edits
    TdmContractorProject other(nullptr, Db.get(), nullptr, id, 41, 1);
    other.SetupDataSets();
    EXPECT_EQ(Refusal([&] { other.Rab().AddJobLine(); }), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(other.Rab().Lines().size(), 3u);
    // a survey another clerk commits for a job after its delete was allowed stops the save
    const int third = m.Rab().AppendLine();
    m.Rab().SetDescription(third, QStringLiteral("Kerja 3"));
    m.SaveData(true);
    const int thirdID = m.Rab().Line(third).ID;
    m.Rab().DeleteLine(m.Rab().RowOfID(thirdID));
    SecondUser(Company.Path(), QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID) values (2, 1, %1)").arg(thirdID)).Commit();
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}) + QStringLiteral("\r") +
                                                      Format(RabText::ALREADY_EXISTS.Text(), {RabText::PROJECT_SURVEY.Text()}));
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from PROJECTJOB where ID = %1").arg(thirdID)), QStringList{"1"});
}

TEST_F(RabTest, NumbersMovesGroupingAndDeletes)
{
    EXPECT_EQ(TProjectRab::IntToRoman(4), QStringLiteral("IV"));
    EXPECT_EQ(TProjectRab::IntToRoman(14), QStringLiteral("XIV"));
    EXPECT_EQ(TProjectRab::IntToRoman(90), QStringLiteral("XC"));
    EXPECT_EQ(TProjectRab::IntToRoman(400), QStringLiteral("CD"));
    EXPECT_EQ(TProjectRab::IntToRoman(1994), QStringLiteral("MCMXCIV"));
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-5"));
    TProjectRab& rab = m.Rab();
    const auto numbers = [&rab] {
        QStringList r;
        for (const TRabLine& l : rab.Lines())
            r << QStringLiteral("%1%2/%3").arg(l.IsHeader() ? QStringLiteral("H") : QStringLiteral("J"), l.JobNo).arg(l.LineNo);
        return r.join(u' ');
    };
    const int h1 = rab.AppendLine();
    rab.AppendLine();
    rab.AppendLine();
    const int h2 = rab.AddHeaderLine();
    rab.AppendLine();
    EXPECT_EQ(numbers(), QStringLiteral("HI/1 J1/2 J2/3 HII/4 J1/5"));
    // a line inserted above the third gets its number and no job number; those below move down
    const int inserted = rab.AddJobLine(2);
    EXPECT_EQ(numbers(), QStringLiteral("HI/1 J1/2 J/3 J2/4 HII/5 J1/6"));
    EXPECT_EQ(rab.Line(inserted).TotalID, rab.Line(h1).ID);
    // the first line up and the last line down change nothing; a move swaps with the neighbour
    rab.MoveLineUp(0);
    rab.MoveLineDown(5);
    EXPECT_EQ(numbers(), QStringLiteral("HI/1 J1/2 J/3 J2/4 HII/5 J1/6"));
    rab.MoveLineDown(1);
    EXPECT_EQ(numbers(), QStringLiteral("HI/1 J/2 J1/3 J2/4 HII/5 J1/6"));
    // "Set Header" on the second header takes the jobs after it up to the next header
    const int h3 = rab.AddHeaderLine(1);
    EXPECT_EQ(rab.AssignFollowingJobsToHeader(h3), h2 + 2);
    for (int row : {2, 3, 4})
        EXPECT_EQ(rab.Line(row).TotalID, rab.Line(h3).ID) << row;
    // a deleted header leaves its lines at the top level
    const int h2ID = rab.Line(h2 + 2).ID;
    ASSERT_TRUE(rab.Line(h2 + 2).IsHeader());
    rab.DeleteLine(h2 + 2);
    EXPECT_EQ(rab.Lines().back().TotalID, 0);
    EXPECT_EQ(rab.RowOfID(h2ID), -1);
    // the price-analysis line's totals as the database works them
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Analisa"));
    const int a = rab.AddAnalysisLine(j, QStringLiteral("AN-B"), Currency(2));
    rab.SetFactors(j, C("1.1"), C("1.2"), C("0.9"));
    for (int row = 0; row < int(rab.Lines().size()); ++row)
        if (rab.Line(row).Description.isEmpty())
            rab.SetDescription(row, QStringLiteral("Baris %1").arg(row));
    const Currency standard = rab.AnalysisLineStandardTotal(j, a), factored = rab.AnalysisLineFactoredTotal(j, a);
    const int jobID = rab.Line(j).ID;
    m.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select STANDARDPRICE || ':' || TOTALPRICE from GETPRICEJOBWPA(%1, 1)").arg(jobID)),
              QStringLiteral("%1:%2").arg(QString::number(Units(standard.ToString(), 4) / 10000.0, 'f', 4),
                                          QString::number(Units(factored.ToString(), 4) / 10000.0, 'f', 4)));
    // 8 x 300,000.5 + 4 x 95,000.25 + 10 x 120,000 + 6 x 175,000.5 (the foreman is indirect)
    EXPECT_EQ(standard, C("5030008"));
}

TEST_F(RabTest, TheRabOfMemorizedProjectsIsCopiedThroughTheLineRules)
{
    TdmContractorProject source(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(source, QStringLiteral("K-6"));
    TProjectRab& from = source.Rab();
    from.SetDescription(from.AppendLine(), QStringLiteral("Umum"));
    const int j = from.AppendLine();
    from.SetDescription(j, QStringLiteral("Dinding"));
    from.SetDates(j, QDate(2026, 6, 11), QDate(2026, 6, 20));
    from.AddAnalysisLine(j, QStringLiteral("AN-C"), Currency(3));
    from.SetMaterialUnit(j, from.AddMaterial(j, QStringLiteral("SEMEN")), QStringLiteral("ZAK"));
    from.AddCost(j, QStringLiteral("TUKANG"));
    source.SaveData(true);
    source.OpenProject(source.CurrentKey());
    source.EnsureProjectEdit();
    F(source, "FIXEDRAB")->SetAsInteger(1);
    source.SaveData(true);
    source.OpenProject(source.CurrentKey());
    source.Rab().ExchangeJob(1);
    source.SaveData(true);
    const int memorized = source.Memorize(QStringLiteral("MEM-1"), QStringLiteral("Dinding standar"), true);
    EXPECT_GT(memorized, 0);
    EXPECT_EQ(Scalar(QStringLiteral("select TRANSTYPE from MEMORIZEDETAIL where ID = %1").arg(memorized)), QStringLiteral("25"));

    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-7"));
    F(m, "ITEMVENDOR")->Clear();
    F(m, "START_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 8, 1)));
    int told = 0;
    m.OnMinusQty = [&](QObject*) { ++told; };
    m.CopyFromMemorized({QStringLiteral("MEM-1"), QStringLiteral("MEM-1")});
    EXPECT_EQ(told, 1) << "the exchange lines are passed over, told once";
    TProjectRab& rab = m.Rab();
    ASSERT_EQ(rab.Lines().size(), 6u) << "header, job and the addendum header, twice";
    EXPECT_EQ(F(m, "ITEMVENDOR")->AsString(), QStringLiteral("SUBKON"));
    for (int row : {1, 4}) {
        const TRabLine& l = rab.Line(row);
        EXPECT_EQ(l.TotalID, rab.Line(row - 1).ID) << "grouped within its own copy";
        EXPECT_EQ(l.StartDate, QDate(2026, 8, 11));
        ASSERT_EQ(l.Materials.size(), 2u);
        EXPECT_EQ(l.Materials[0].ItemNo, QStringLiteral("BESI"));
        EXPECT_EQ(l.Materials[0].MultiSeq, l.Analyses.at(0).Seq);
        EXPECT_EQ(l.Materials[1].Unit, QStringLiteral("ZAK"));
        EXPECT_EQ(l.Materials[1].StandardPrice, Currency(60000));
        EXPECT_EQ(l.UnitPrice, source.Rab().Line(1).UnitPrice);
    }
    // A copy refused on its way (a suspended material) stops there and keeps what it copied
    // before: the sub-contract item, the header line, and the job with its analysis line and the
    // material before the refused one, priced with them. Nothing of it is saved.
    const size_t before = rab.Lines().size();
    F(m, "ITEMVENDOR")->Clear();
    ExecCommit(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'SEMEN'"));
    EXPECT_EQ(Refusal([&] { m.CopyFromMemorized({QStringLiteral("MEM-1")}); }),
              Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("SEMEN")}));
    EXPECT_EQ(F(m, "ITEMVENDOR")->AsString(), QStringLiteral("SUBKON"));
    ASSERT_EQ(rab.Lines().size(), before + 2);
    const TRabLine& header = rab.Line(int(before));
    const TRabLine& job = rab.Line(int(before) + 1);
    EXPECT_EQ(header.Description, QStringLiteral("Umum"));
    EXPECT_EQ(job.Description, QStringLiteral("Dinding"));
    EXPECT_EQ(job.TotalID, header.ID);
    EXPECT_EQ(job.Analyses.size(), 1u);
    ASSERT_EQ(job.Materials.size(), 1u);
    EXPECT_EQ(job.Materials[0].ItemNo, QStringLiteral("BESI"));
    EXPECT_TRUE(job.Costs.empty());
    EXPECT_NE(job.UnitPrice, source.Rab().Line(1).UnitPrice) << "priced with what it holds";
    EXPECT_EQ(F(m, "RABAMOUNT")->AsCurrency(), rab.RabAmount());
    EXPECT_TRUE(m.Editing());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTJOB where PROJECTID = %1").arg(m.CurrentKey())), QStringLiteral("0"));
    // a memorized project that is not there changes nothing more
    const QStringList after = Rows(rab);
    EXPECT_NE(Refusal([&] { m.CopyFromMemorized({QStringLiteral("TIDAK-ADA")}); }), QString());
    EXPECT_EQ(Rows(rab), after);
}

namespace {
// What the exchange keeps of a RAB: the lines with their group's description, dates, and details.
QStringList PlanRows(const TProjectRab& rab)
{
    QStringList rows;
    for (const TRabLine& l : rab.Lines()) {
        const int group = rab.RowOfID(l.TotalID);
        rows << QStringLiteral("%1 %2 <%3> %4 %5 %6 %7 %8")
                    .arg(l.LineType)
                    .arg(l.Description, group < 0 ? QString() : rab.Line(group).Description, l.StartDate.toString(Qt::ISODate),
                         l.FinishDate.toString(Qt::ISODate), l.UnitPrice.ToString(), l.Quantity.ToString(), l.JobUnit);
        for (const TRabMaterial& m : l.Materials)
            rows << QStringLiteral("  M %1 %2 %3 %4").arg(m.ItemNo, m.Unit, m.Quantity.ToString(), m.StandardPrice.ToString());
        for (const TRabCost& c : l.Costs)
            rows << QStringLiteral("  C %1 %2 %3").arg(c.CostNo, c.Quantity.ToString(), c.StandardPrice.ToString());
    }
    return rows;
}
} // namespace

TEST_F(RabTest, APlanExportedAndImportedGivesTheSameJobsAndHostileFilesChangeNothing)
{
    ExecCommit(QStringLiteral("update USERS set ITEMC = 1, ITEME = 1, PROJECTCOSTC = 1, PROJECTCOSTE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    TdmContractorProject source(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(source, QStringLiteral("K-8"));
    TProjectRab& from = source.Rab();
    from.SetDescription(from.AppendLine(), QStringLiteral("Persiapan"));
    const int j1 = from.AppendLine();
    from.SetDescription(j1, QStringLiteral("Galian"));
    from.SetDates(j1, QDate(2026, 6, 2), QDate(2026, 6, 9));
    from.SetCostQuantity(j1, from.AddCost(j1, QStringLiteral("TUKANG")), C("3.5"));
    // the job's volume and unit travel with it (the details scaled to 2.5 times)
    from.SetQuantity(j1, C("2.5"));
    from.SetJobUnit(j1, QStringLiteral("M3"));
    const int h2 = from.AddHeaderLine();
    from.SetDescription(h2, QStringLiteral("Struktur"));
    const int h3 = from.AddHeaderLine();
    from.SetDescription(h3, QStringLiteral("Beton"));
    from.SetTotalID(h3, from.Line(h2).ID);
    const int j2 = from.AppendLine();
    from.SetDescription(j2, QStringLiteral("Kolom"));
    const int semen = from.AddMaterial(j2, QStringLiteral("SEMEN"));
    from.SetMaterialUnit(j2, semen, QStringLiteral("ZAK"));
    from.SetMaterialQuantity(j2, semen, C("12.25"));
    from.SetMaterialPrice(j2, semen, C("61000.5"));
    from.SetMaterialQuantity(j2, from.AddMaterial(j2, QStringLiteral("BESI")), Currency(7));
    from.AddCost(j2, QStringLiteral("MANDOR"));
    const int h4 = from.AddHeaderLine();
    from.SetDescription(h4, QStringLiteral("Finishing"));
    from.SetQuantity(h4, C("0.75"));
    const QByteArray plan = ProjectPlanExchange::ExportPlan(source);
    EXPECT_TRUE(plan.contains("<OutlineLevel>3</OutlineLevel>"));
    EXPECT_TRUE(plan.contains("<Value>2.5</Value>")) << plan.toStdString();

    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-9"));
    // the clerk's own unsaved line stays whatever an import does
    m.Rab().SetDescription(m.Rab().AppendLine(), QStringLiteral("Milik Juru Tulis"));
    const QString costs = Scalar(QStringLiteral("select count(*) || '/' || (select count(*) from ITEM) from PROJECTCOST"));
    const QStringList clerk = Rows(m.Rab());
    const QString truncated = QString::fromUtf8(plan.left(plan.size() / 2));
    QString wrongType = QString::fromUtf8(plan), huge = wrongType, badDate = wrongType, unknownItem = wrongType;
    wrongType.replace(QStringLiteral("<OutlineLevel>3</OutlineLevel>"), QStringLiteral("<OutlineLevel>tiga</OutlineLevel>"));
    huge.replace(QStringLiteral("<Units>7</Units>"), QStringLiteral("<Units>100000000000000000000000000000</Units>"));
    badDate.replace(QStringLiteral("2026-06-09T17:00:00"), QStringLiteral("2026-13-45T17:00:00"));
    // a new labour cost is made on the way, then a resource names a suspended item: the import is undone
    unknownItem.replace(QStringLiteral("<Name>Mandor</Name>"), QStringLiteral("<Name>Operator Derek</Name>"));
    unknownItem.replace(QStringLiteral("<Name>Besi</Name>"), QStringLiteral("<Name>Lama</Name>"));
    struct TCase {
        const char* what;
        QByteArray document;
        QString message;
    } cases[] = {
        {"a binary plan", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0'), RabText::PLAN_BINARY.Text()},
        {"a truncated file", truncated.toUtf8(), Format(RabText::PLAN_UNREADABLE.Text(), {QStringLiteral("X"), 0}).section(u':', 0, 0)},
        {"an outline level that is no number", wrongType.toUtf8(), Format(RabText::PLAN_BAD_VALUE.Text(), {QStringLiteral("OutlineLevel"), QStringLiteral("tiga"), 0})},
        {"a quantity past the largest", huge.toUtf8(),
         Format(RabText::PLAN_BAD_VALUE.Text(), {QStringLiteral("Units"), QStringLiteral("100000000000000000000000000000"), 0})},
        {"a date that is none", badDate.toUtf8(), Format(RabText::PLAN_BAD_VALUE.Text(), {QStringLiteral("Finish"), QStringLiteral("2026-13-45T17:00:00"), 0})},
        {"no plan at all", QByteArray("<Other/>"), RabText::PLAN_NO_PROJECT.Text()},
        {"a suspended item", unknownItem.toUtf8(),
         Format(RabText::PLAN_IMPORT_FAILED.Text(), {Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("LAMA")})})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = Refusal([&] { ProjectPlanExchange::ImportPlan(m, c.document); });
        EXPECT_FALSE(message.isEmpty());
        // the line the reader stopped at is told, the rest of the text is fixed
        const int place = c.message.indexOf(QStringLiteral("(line"));
        if (place >= 0)
            EXPECT_TRUE(message.startsWith(c.message.left(place)) && message.contains(QStringLiteral("(line "))) << message.toStdString();
        else if (c.message.endsWith(u'\r') || !c.message.contains(u'%'))
            EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        EXPECT_EQ(Rows(m.Rab()), clerk);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) || '/' || (select count(*) from ITEM) from PROJECTCOST")), costs);
    }
    // the plan as it was: the same lines, groups, dates, costs and materials
    ProjectPlanExchange::ImportPlan(m, plan);
    EXPECT_EQ(PlanRows(m.Rab()).mid(1), PlanRows(from));
    // names nothing has yet make one labour cost and one item, however often they come
    QString fresh = QString::fromUtf8(plan);
    fresh.replace(QStringLiteral("<Name>Mandor</Name>"), QStringLiteral("<Name>Operator Derek</Name>"));
    fresh.replace(QStringLiteral("<Name>Besi</Name>"), QStringLiteral("<Name>Kawat. Bendrat</Name>"));
    ProjectPlanExchange::ImportPlan(m, fresh.toUtf8());
    ProjectPlanExchange::ImportPlan(m, fresh.toUtf8());
    m.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTCOST where DESCRIPTION = 'Operator Derek'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMDESCRIPTION = 'Kawat. Bendrat'")), QStringLiteral("1"));
    EXPECT_EQ(ExpectStoredRabAgrees(m.CurrentKey()), 1 + 3 * 6);
}

// An owner in another currency converts the RAB's prices from the rate before (1,500 at rate 1
// is 0.15 at rate 10,000); on a fixed RAB only its addendum lines follow, the fixed ones keep
// what was agreed; the stored jobs and amounts agree with their lines.
TEST_F(RabTest, ANewRateConvertsTheAddendumButNotTheFixedLines)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 10000, 0)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, PRICELEVEL) values "
                              "(11, 'C-11', 'Global Ltd', 0, 2, 0, 3)"));
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-9"));
    TProjectRab& rab = m.Rab();
    const int j = rab.AddJobLine();
    rab.SetDescription(j, QStringLiteral("Galian"));
    rab.SetMaterialQuantity(j, rab.AddMaterial(j, QStringLiteral("SEMEN")), Currency(2));
    m.SaveData(true);
    const int id = m.CurrentKey();
    m.OpenProject(id);
    m.EnsureProjectEdit();
    F(m, "FIXEDRAB")->SetAsInteger(1);
    m.SaveData(true);
    m.OpenProject(id);
    const int add = m.Rab().AddJobLine();
    m.Rab().SetDescription(add, QStringLiteral("Pagar"));
    m.Rab().SetMaterialQuantity(add, m.Rab().AddMaterial(add, QStringLiteral("SEMEN")), Currency(4));
    EXPECT_TRUE(m.Rab().Line(add).IsAddendum);
    m.EnsureProjectEdit();
    m.SetLinkedCustomer(11);
    EXPECT_EQ(F(m, "RATE")->AsCurrency(), Currency(10000));
    const int fixedRow = m.Rab().RowOfID(rab.Line(j).ID);
    EXPECT_EQ(m.Rab().Line(fixedRow).Materials[0].StandardPrice, Currency(1500));
    EXPECT_EQ(m.Rab().Line(add).Materials[0].StandardPrice, C("0.15"));
    m.SaveData(true);
    ExpectStoredRabAgrees(id);
    EXPECT_EQ(Scalar(QStringLiteral("select RATE || '/' || ADDENDUMAMOUNT from PROJECT where PROJECTID = %1").arg(id)), QStringLiteral("10000.0000/0.6000"));
}

// Plans written by hand and by a hostile hand: the labour costs and items an import made before it
// was refused are undone with it, so the clerk's save afterwards stores none of them; negative
// units, entity bombs and an external entity are refused or read as text, never followed; a plan
// whose first task sits deep in the outline is taken at the top as the group of the task under it.
TEST_F(RabTest, AnImportRefusedAfterMakingItemsAndCostsLeavesNoneOfThemAndHostilePlansAreRefused)
{
    ExecCommit(QStringLiteral("update USERS set ITEMC = 1, ITEME = 1, PROJECTCOSTC = 1, PROJECTCOSTE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-20"));
    m.Rab().SetDescription(m.Rab().AppendLine(), QStringLiteral("Milik Juru Tulis"));
    const QStringList clerk = Rows(m.Rab());
    const auto plan = [](const QString& tasks, const QString& resources, const QString& assignments, const QString& prolog = QString()) {
        return (QStringLiteral("<?xml version=\"1.0\"?>") + prolog + QStringLiteral("<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>") +
                tasks + QStringLiteral("</Tasks><Resources>") + resources + QStringLiteral("</Resources><Assignments>") + assignments +
                QStringLiteral("</Assignments></Project>"))
            .toUtf8();
    };
    const auto task = [](int uid, const QString& name, int level) {
        return QStringLiteral("<Task><UID>%1</UID><Name>%2</Name><OutlineLevel>%3</OutlineLevel></Task>").arg(uid).arg(name).arg(level);
    };
    const auto resource = [](int uid, const QString& name, int type, const QString& rate) {
        return QStringLiteral("<Resource><UID>%1</UID><Name>%2</Name><Type>%3</Type>%4<StandardRate>%5</StandardRate></Resource>")
            .arg(uid)
            .arg(name)
            .arg(type)
            .arg(type == 0 ? QStringLiteral("<MaterialLabel>M3</MaterialLabel>") : QString(), rate);
    };
    const auto assignment = [](int taskUID, int resourceUID, const QString& units) {
        return QStringLiteral("<Assignment><TaskUID>%1</TaskUID><ResourceUID>%2</ResourceUID><Units>%3</Units></Assignment>").arg(taskUID).arg(resourceUID).arg(units);
    };
    const QString made = resource(1, QStringLiteral("Pasir Baru"), 0, QStringLiteral("10")) + resource(2, QStringLiteral("Upah Baru"), 1, QStringLiteral("5"));
    const QString bomb = QStringLiteral("<!DOCTYPE Project [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
                                        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>");
    struct TCase {
        const char* what;
        QByteArray document;
    } cases[] = {
        {"an item and a cost made, then a suspended item",
         plan(task(1, QStringLiteral("Galian"), 1), made + resource(3, QStringLiteral("Lama"), 0, QStringLiteral("1")),
              assignment(1, 1, QStringLiteral("2")) + assignment(1, 2, QStringLiteral("3")) + assignment(1, 3, QStringLiteral("1")))},
        {"negative units on a job of the RAB", plan(task(1, QStringLiteral("Galian"), 1), made, assignment(1, 1, QStringLiteral("-2")))},
        {"an entity bomb", plan(task(1, QStringLiteral("&f;"), 1), QString(), QString(), bomb)},
        {"an external entity", plan(task(1, QStringLiteral("&x;"), 1), QString(), QString(),
                                    QStringLiteral("<!DOCTYPE Project [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t lines = m.Rab().Lines().size();
        const QString message = Refusal([&] { ProjectPlanExchange::ImportPlan(m, c.document); });
        if (&c == &cases[0])
            EXPECT_TRUE(message.contains(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("LAMA")}))) << message.toStdString();
        if (message.isEmpty()) {
            // read as text at most: never the file's content
            for (const TRabLine& l : m.Rab().Lines())
                EXPECT_FALSE(l.Description.contains(QStringLiteral("root"))) << l.Description.toStdString();
            while (m.Rab().Lines().size() > lines)
                m.Rab().DeleteLine(int(m.Rab().Lines().size()) - 1);
        }
        EXPECT_EQ(Rows(m.Rab()), clerk);
    }
    // the first task four levels deep is taken at the top, and a task under it makes it a header
    ProjectPlanExchange::ImportPlan(m, plan(task(1, QStringLiteral("Dalam"), 4) + task(2, QStringLiteral("Anak"), 5), QString(), QString()));
    ASSERT_EQ(m.Rab().Lines().size(), 3u);
    EXPECT_EQ(m.Rab().Line(1).TotalID, 0);
    EXPECT_TRUE(m.Rab().Line(1).IsHeader());
    EXPECT_EQ(m.Rab().Line(2).TotalID, m.Rab().Line(1).ID);
    m.SaveData(true);
    EXPECT_EQ(Scalar(QStringLiteral("select (select count(*) from ITEM where ITEMDESCRIPTION = 'Pasir Baru') || '/' || "
                                    "(select count(*) from PROJECTCOST where DESCRIPTION = 'Upah Baru') from RDB$DATABASE")),
              QStringLiteral("0/0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTJOB where PROJECTID = %1").arg(m.CurrentKey())), QStringLiteral("3"));
}

// Plans from other planning programs: a group known only by the deeper outline level of the tasks
// after it (no Summary field) is a header with those tasks under it, but a task with assignments
// stays a job and the tasks under it go to its group; a description holding characters that XML
// cannot carry still makes a plan this program reads back.
TEST_F(RabTest, AGroupWithoutItsSummaryFieldIsAHeaderAndEveryExportedPlanReadsBack)
{
    ExecCommit(QStringLiteral("update USERS set ITEMC = 1, ITEME = 1, PROJECTCOSTC = 1, PROJECTCOSTE = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-21"));
    const QByteArray plan =
        "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
        "<Task><UID>1</UID><Name>Struktur</Name><OutlineLevel>1</OutlineLevel></Task>"
        "<Task><UID>2</UID><Name>Beton</Name><OutlineLevel>2</OutlineLevel></Task>"
        "<Task><UID>3</UID><Name>Kolom</Name><OutlineLevel>3</OutlineLevel></Task>"
        "<Task><UID>6</UID><Name>Tulangan</Name><OutlineLevel>4</OutlineLevel></Task>"
        "<Task><UID>4</UID><Name>Sloof</Name><OutlineLevel>2</OutlineLevel></Task>"
        "<Task><UID>5</UID><Name>Pagar</Name><OutlineLevel>1</OutlineLevel></Task>"
        "</Tasks><Resources><Resource><UID>1</UID><Name>Tukang</Name><Type>1</Type><StandardRate>5</StandardRate></Resource></Resources>"
        "<Assignments><Assignment><TaskUID>3</TaskUID><ResourceUID>1</ResourceUID><Units>2</Units></Assignment></Assignments></Project>";
    ProjectPlanExchange::ImportPlan(m, plan);
    const TProjectRab& rab = m.Rab();
    QStringList got;
    for (const TRabLine& l : rab.Lines()) {
        const int group = rab.RowOfID(l.TotalID);
        got << QStringLiteral("%1 %2 <%3>").arg(l.LineType).arg(l.Description, group < 0 ? QString() : rab.Line(group).Description);
    }
    EXPECT_EQ(got, (QStringList{QStringLiteral("0 Struktur <>"), QStringLiteral("0 Beton <Struktur>"), QStringLiteral("1 Kolom <Beton>"),
                                QStringLiteral("1 Tulangan <Beton>"), QStringLiteral("1 Sloof <Struktur>"), QStringLiteral("1 Pagar <>")}));

    // a material label the item has no unit of (longer than a unit, or a unit of another
    // spelling) leaves the material in the item's own unit instead of refusing the plan
    const QByteArray labels =
        "<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>"
        "<Task><UID>1</UID><Name>Kolom</Name><OutlineLevel>1</OutlineLevel></Task></Tasks><Resources>"
        "<Resource><UID>1</UID><Name>Besi Ulir</Name><Type>0</Type><MaterialLabel>Batang</MaterialLabel><StandardRate>80000</StandardRate></Resource>"
        "<Resource><UID>2</UID><Name>Semen</Name><Type>0</Type><MaterialLabel>Sak</MaterialLabel><StandardRate>61000</StandardRate></Resource>"
        "<Resource><UID>3</UID><Name>Semen</Name><Type>0</Type><MaterialLabel>ZAK</MaterialLabel><StandardRate>62000</StandardRate></Resource>"
        "</Resources><Assignments><Assignment><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>4</Units></Assignment>"
        "<Assignment><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>3</Units></Assignment>"
        "<Assignment><TaskUID>1</TaskUID><ResourceUID>3</ResourceUID><Units>2</Units></Assignment></Assignments></Project>";
    EXPECT_EQ(Refusal([&] { ProjectPlanExchange::ImportPlan(m, labels); }), QString());
    ASSERT_EQ(rab.Lines().size(), 7u);
    QStringList materials;
    for (const TRabMaterial& x : rab.Line(6).Materials)
        materials << QStringLiteral("%1 %2 %3 %4").arg(x.ItemNo.startsWith(u'S') ? x.ItemNo : QStringLiteral("new"), x.Unit, x.Quantity.ToString(),
                                                      x.StandardPrice.ToString());
    EXPECT_EQ(materials, (QStringList{QStringLiteral("new Bat 4 80000"), QStringLiteral("SEMEN KG 3 61000"), QStringLiteral("SEMEN ZAK 2 62000")}));

    TdmContractorProject source(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(source, QStringLiteral("K-22"));
    const int j = source.Rab().AppendLine();
    source.Rab().SetDescription(j, QStringLiteral("Galian\x01 tanah\x1b"));
    const QByteArray exported = ProjectPlanExchange::ExportPlan(source);
    TdmContractorProject back(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(back, QStringLiteral("K-23"));
    EXPECT_EQ(Refusal([&] { ProjectPlanExchange::ImportPlan(back, exported); }), QString());
    ASSERT_EQ(back.Rab().Lines().size(), 1u);
    EXPECT_TRUE(back.Rab().Line(0).Description.startsWith(QStringLiteral("Galian"))) << back.Rab().Line(0).Description.toStdString();
}

// A price-analysis line of a large job: its content is worth more than 92 billion, which eight
// decimals of a sum no longer hold; the database's totals of the line still agree with the RAB's.
TEST_F(RabTest, TheDatabaseTotalsOfALargePriceAnalysisLineAgreeWithTheRab)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-30"));
    TProjectRab& rab = m.Rab();
    const int j = rab.AddJobLine();
    rab.SetDescription(j, QStringLiteral("Bendungan"));
    const int a = rab.AddAnalysisLine(j, QStringLiteral("AN-B"), Currency(100000));
    rab.SetFactors(j, C("1.1"), C("1.2"), C("0.9"));
    const Currency standard = rab.AnalysisLineStandardTotal(j, a), factored = rab.AnalysisLineFactoredTotal(j, a);
    ASSERT_GT(standard, C("92233720368"));
    const int jobID = rab.Line(j).ID;
    m.SaveData(true);
    const QStringList got = Scalar(QStringLiteral("select STANDARDPRICE || ':' || TOTALPRICE from GETPRICEJOBWPA(%1, 1)").arg(jobID)).split(u':');
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(Units(got[0], 4), Units(standard.ToString(), 4));
    // the factored total is summed in double precision: within a cent of the exact one
    EXPECT_LE(std::abs(double(Units(got[1], 4) - Units(factored.ToString(), 4))), 100.0) << got[1].toStdString();
}

// Before the save: a line inserted above another and never typed into goes; a line still
// without a description stops the save with "Description has not been entered"; an item another
// clerk deleted meanwhile is named with "has been changed/deleted by other users".
TEST_F(RabTest, TheSaveDropsUntouchedLinesAndRefusesUndescribedLinesAndItemsDeletedMeanwhile)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('KAYU', 'Kayu', 0, 'M3', 0)"));
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-9"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Umum"));
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Kerja"));
    rab.AddMaterial(j, QStringLiteral("KAYU"));
    const int jobID = rab.Line(j).ID;
    rab.AddJobLine(1); // "New Above": no number, nothing typed
    const int appended = rab.AddJobLine();
    ASSERT_EQ(rab.Lines().size(), 4u);
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }), Format(ProjectText::NOT_ENTERED.Text(), {RabText::DESCRIPTION.Text()}));
    EXPECT_EQ(rab.Lines().size(), 4u) << "a refused save keeps the lines as they were";
    rab.SetDescription(appended, QStringLiteral("Pagar"));
    SecondUser(Company.Path(), QStringLiteral("delete from ITEM where ITEMNO = 'KAYU'")).Commit();
    EXPECT_EQ(Refusal([&] { m.SaveData(true); }),
              Format(RabText::CHANGED_BY_OTHERS.Text(), {ProjectText::ITEM_NO.Text() + QStringLiteral(" KAYU"), ProjectText::THIS_RECORD.Text()}));
    rab.DeleteMaterial(rab.RowOfID(jobID), 0);
    m.SaveData(true);
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select JOBNO || ':' || DESCRIPTION from PROJECTJOB where PROJECTID = %1 order by LINENO")
                                            .arg(m.CurrentKey())),
              (QStringList{QStringLiteral("I:Umum"), QStringLiteral("1:Kerja"), QStringLiteral("3:Pagar")}))
        << "numbered when it was made, after the line above it";
}

// A price-analysis line that takes another analysis: what the first one brought goes, the new
// one's content comes at the line's quantity under the line's Seq; the job's price follows.
TEST_F(RabTest, APriceAnalysisLineTakingAnotherAnalysisReplacesItsContent)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-10"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Umum"));
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Dinding"));
    rab.AddAnalysisLine(j, QStringLiteral("AN-B"), Currency(3));
    const int seq = rab.Line(j).Analyses.at(0).Seq;
    ASSERT_EQ(rab.Line(j).Materials.size(), 2u) << "sand and, through C, iron";
    rab.SetAnalysisLineAnalysis(j, 0, 12);
    const TRabLine& l = rab.Line(j);
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(l.Analyses.at(0).AnalysisNo, l.Analyses.at(0).Description, l.Analyses.at(0).Quantity.ToString()),
              QStringLiteral("AN-C Pembesian 3"));
    ASSERT_EQ(l.Materials.size(), 1u);
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(l.Materials[0].ItemNo, l.Materials[0].Quantity.ToString()).arg(l.Materials[0].MultiSeq),
              QStringLiteral("BESI 3 %1").arg(seq));
    EXPECT_TRUE(l.Costs.empty()) << "the builder and the foreman came with B";
    m.SaveData(true);
    const int id = m.CurrentKey();
    // the job's price against its stored materials
    EXPECT_EQ(Scalar(QStringLiteral("select j.ITEMPRICE from PROJECTJOB j where j.PROJECTID = %1 and j.LINETYPE = 1").arg(id)),
              Scalar(QStringLiteral("select cast(sum(i.QUANTITY * i.STANDARDPRICE) as numeric(18,4)) from PROJECTJOBITEM i join PROJECTJOB j "
                                    "on j.ID = i.ID where j.PROJECTID = %1").arg(id)));
}

// What material in use of a project took outside its budget comes back at each generation, the
// labour costs as well as the materials (type 2); the last line of a labour cost that material in
// use took cannot be deleted.
TEST_F(RabTest, LabourCostsMaterialInUseTookOutsideTheBudgetComeBackAndStay)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-11"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Umum"));
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Kerja"));
    rab.AddCost(j, QStringLiteral("TUKANG"));
    m.SaveData(true);
    const int id = m.CurrentKey();
    for (const QString& sql : {QStringLiteral("insert into MATINUSED (ID, USEDNO, USEDDATE, PROJECTID) values (1, 'MU-1', '2026-07-01', %1)").arg(id),
                               QStringLiteral("insert into MATINUSEDCOST (ID, SEQ, COSTID, QUANTITY) values (1, 1, 2, 2.5)"),
                               QStringLiteral("insert into MATINUSEDCOST (ID, SEQ, COSTID, QUANTITY) values (1, 2, 2, 1.25)"),
                               QStringLiteral("insert into MATINUSEDCOST (ID, SEQ, COSTID, QUANTITY) values (1, 3, 1, 9)")})
        ExecCommit(sql);
    m.OpenProject(id);
    TProjectRab& again = m.Rab();
    again.SetCostQuantity(again.RowOfID(rab.Line(j).ID), 0, Currency(2));
    again.GenerateBudget();
    QStringList lines;
    for (const TBudgetCost& b : again.BudgetCosts())
        lines << QStringLiteral("%1 %2 %3").arg(b.CostNo, b.Quantity.ToString()).arg(b.BudgetType);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("TUKANG 2 0"), QStringLiteral("MANDOR 3.75 2")}));
    EXPECT_EQ(Refusal([&] { again.DeleteBudgetCost(1); }), Format(RabText::CANNOT_DELETE.Text(), {ProjectText::THIS_RECORD.Text()}));
    m.SaveData(true);
    EXPECT_EQ(RowsAfterCommit(*Db, *Tr, QStringLiteral("select COSTID || ':' || QUANTITY || ':' || BUDGETTYPE from PROJECTBUDGETCOST where ID = %1 "
                                                       "and BUDGETTYPE = 2").arg(id)),
              RowsAfterCommit(*Db, *Tr, QStringLiteral("select d.COSTID || ':' || sum(d.QUANTITY) || ':2' from MATINUSEDCOST d join MATINUSED u "
                                                       "on u.ID = d.ID where u.PROJECTID = %1 and d.COSTID <> 1 group by d.COSTID").arg(id)));
}

// The generation of the budget shows its progress, a step a line collected and a line written,
// and ends it also when it is refused half-way (a labour cost suspended meanwhile).
TEST_F(RabTest, TheBudgetsGenerationShowsItsProgressAndEndsItAlsoWhenRefused)
{
    TdmContractorProject m(nullptr, Db.get(), nullptr, -1, 41, 1);
    NewProject(m, QStringLiteral("K-12"));
    TProjectRab& rab = m.Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Umum"));
    const int j = rab.AppendLine();
    rab.SetDescription(j, QStringLiteral("Kerja"));
    rab.AddMaterial(j, QStringLiteral("SEMEN"));
    rab.AddCost(j, QStringLiteral("TUKANG"));
    QList<bool> shown;
    int steps = 0;
    rab.OnShowProgress = [&shown](bool on) { shown << on; };
    rab.OnProgressStepIt = [&steps] { ++steps; };
    rab.GenerateBudget();
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    EXPECT_EQ(steps, 4) << "one material and one labour cost, each collected and written";
    shown.clear();
    rab.GenerateBudget();
    EXPECT_TRUE(shown.isEmpty()) << "nothing changed, nothing generated";
    ExecCommit(QStringLiteral("update PROJECTCOST set SUSPENDED = 1 where ID = 1"));
    rab.SetMaterialQuantity(j, 0, Currency(3));
    EXPECT_EQ(Refusal([&] { rab.GenerateBudget(); }), Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {QStringLiteral("TUKANG")}));
    EXPECT_EQ(shown, (QList<bool>{true, false}));
    EXPECT_TRUE(rab.RabChanged()) << "generated again next time";
}
