// The job-costing sheets of a cut-off: a sheet open at the date is made again at the date with
// what it had collected by then on one opening line and its later lines as they were, a sheet
// rolled over by the date stays behind, one rolled over after the date is carried open and
// rolled over again with its own date and number, a sheet after the date is copied whole. The
// company is cut through the wizard as a clerk runs it and both files are compared by plain
// statements; a sheet the new file refuses is an error of the run naming it, nothing of it written.
#include "CutOffFixture.h"
#include "transfer/CutOffForm.h"
#include "transfer/CutOffProjectText.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "sales/CustomerClaimDM.h"
#include "sales/RMADM.h"
#include "ledger/JVDM.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectEndingDM.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectSurveyDM.h"
#include "data/IBCustomDataSet.h"
#include "sales/ARInvoiceDM.h"
#include "projects/MatInUsedDM.h"
#include "inventory/InsertSNDM.h"
#include "core/AnchestorDataModule.h"
#include "rtl/Format.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <functional>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>

using namespace cutofftest;

namespace {

Currency ProjectAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
TDateTime ProjectDay(int y, int m, int d) { return TDateTime::FromQDate(QDate(y, m, d)); }

class CutOffProjectsTest : public CutOffBooksTest {
protected:
    void SetUp() override
    {
        CutOffBooksTest::SetUp();
        TdmJobCost::RememberAccount(QString());
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 10)"),
                       QStringLiteral("update USERS set JOBCOSTINGC = 1, JOBCOSTINGE = 1, JOBCOSTINGD = 1 where USERID = 1")});
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }
    // Another user of the new file holding a project's row (updated, not committed) from the start
    // of one stage of the run to the start of another.
    struct HeldRow {
        std::unique_ptr<TIBDatabase> Db;
        TIBTransaction Tr;
    };
    void HoldProjectBetween(TCutOff& driver, HeldRow& held, const char* project, const char* from, const char* until)
    {
        driver.BeforeStage = [this, &held, project, from, until](const QString& stage) {
            if (stage == QLatin1String(from)) {
                held.Db = testsupport::OpenCompany(NewPath);
                held.Tr.SetDefaultDatabase(held.Db.get());
                held.Tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
                held.Tr.StartTransaction();
                TIBSQL q;
                q.SetDatabase(held.Db.get());
                q.SetTransaction(&held.Tr);
                q.SetSQLText(QStringLiteral("update PROJECT set PROJECTNAME = PROJECTNAME where PROJECTNO = '%1'").arg(QLatin1String(project)));
                q.ExecQuery();
                q.Close();
            } else if (stage == QLatin1String(until) && held.Tr.InTransaction()) {
                held.Tr.Rollback();
            }
        };
    }
    // What each component of an action has left to bill, by every line billing or delivering it.
    static QStringList ComponentsLeft(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.ACTIVITYNO, c.ITEMNO, c.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x where "
                                         "x.ACTIONACTIVITYID = c.ACTIONACTIVITYID and x.RMACOMPONENTSEQ = c.SEQ), 0) from ACTIONACTIVITY a "
                                         "join RMACOMPONENTUSED c on c.ACTIONACTIVITYID = a.ACTIONACTIVITYID order by 1, 2"));
    }
    // Every delivery-order line with what invoices by the date had not billed of it, and the
    // activity it delivers for.
    static QStringList DeliveredForActions(const QString& path)
    {
        return Rows(path, QStringLiteral("select i.INVOICENO, d.ITEMNO, d.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x join "
                                         "ARINV y on y.ARINVOICEID = x.ARINVOICEID where x.DOID = d.ARINVOICEID and x.DOSEQ = d.SEQ and "
                                         "y.INVOICEDATE <= '2026-06-30'), 0), a.ACTIVITYNO from ARINVDET d join ARINV i on i.ARINVOICEID = "
                                         "d.ARINVOICEID left join ACTIONACTIVITY a on a.ACTIONACTIVITYID = d.ACTIONACTIVITYID where "
                                         "i.DELIVERYORDER = 1 order by 1, 2"));
    }
    // The lines after the date that bill a delivery order, with the order's number.
    static QStringList DeliveriesBilledAfter(const QString& path)
    {
        return Rows(path, QStringLiteral("select i.INVOICENO, d.ITEMNO, d.QUANTITY, o.INVOICENO from ARINVDET d join ARINV i on "
                                         "i.ARINVOICEID = d.ARINVOICEID join ARINV o on o.ARINVOICEID = d.DOID where i.INVOICEDATE > "
                                         "'2026-06-30' order by 1, 2"));
    }
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        if (GetUserPrivilage())
            FreeUserPrivilage();
        Prefs.reset();
        CutOffBooksTest::TearDown();
    }

    struct ItemLine { const char* item; const char* quantity; TDateTime date; };
    struct CostLine { const char* account; const char* amount; TDateTime date; };
    // A sheet on the job cost account as a clerk saves it; its id.
    int Sheet(const char* number, TDateTime date, std::initializer_list<ItemLine> items, std::initializer_list<CostLine> costs)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJobCost dm(nullptr, 1, -1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenJobCost(-1);
        dm.EnteredNumber = QString::fromLatin1(number);
        dm.SetSheetDate(date);
        dm.SetWIPAccount(QStringLiteral("1310"));
        dm.SetWarehouseID(1);
        dm.SetDescription(QStringLiteral("Pekerjaan %1").arg(QLatin1String(number)));
        for (const ItemLine& l : items) {
            const int i = dm.AppendItemLine();
            dm.SetLineItemNo(i, QString::fromLatin1(l.item));
            dm.SetLineDate(i, l.date);
            dm.SetLineWarehouseID(i, 1);
            dm.SetLineQuantity(i, ProjectAmount(l.quantity));
            dm.PostItemLine(i);
        }
        for (const CostLine& c : costs) {
            const int i = dm.AppendExpenseLine();
            dm.SetExpenseAccount(i, QString::fromLatin1(c.account));
            dm.SetExpenseAmount(i, ProjectAmount(c.amount));
            dm.SetExpenseDate(i, c.date);
            dm.PostExpenseLine(i);
        }
        dm.SaveAndCommit();
        return dm.Sheet().MFID;
    }
    // The sheet rolled over at a date, to the account or (none given) into two units of B.
    void RollOver(int sheet, TDateTime date, const char* number, const char* account)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJCRollOver ro(nullptr, Currency(), 1, sheet, nullptr, db.get());
        const int type = account ? 1 : 2;
        ro.SetRollOverType(type);
        if (!account)
            ro.AddRollOverItem(QStringLiteral("B"), QString(), 1, ProjectAmount("100"), Currency(), ProjectAmount("2"));
        ro.ExecuteRollOver(type, ro.Job().MFNo, account ? -1 : 1, QString(), QString(), account ? QString::fromLatin1(account) : QString(),
                           QString::fromLatin1(number), date);
    }
    // JC-1 open at the date with lines before and after it, JC-2 rolled over to the cost of goods
    // sold before the date, JC-3 rolled over into B after it, JC-4 dated after it.
    void Sheets()
    {
        Books();
        Stock();
        LoadPreferences();
        Sheet("JC-1", ProjectDay(2026, 5, 10), {{"A", "2", ProjectDay(2026, 5, 10)}, {"B", "1", ProjectDay(2026, 7, 5)}},
              {{"6201", "300", ProjectDay(2026, 5, 12)}, {"6101", "150", ProjectDay(2026, 7, 6)}});
        const int second = Sheet("JC-2", ProjectDay(2026, 4, 1), {{"A", "1", ProjectDay(2026, 4, 1)}}, {});
        RollOver(second, ProjectDay(2026, 5, 1), "RO-2", "5101");
        const int third = Sheet("JC-3", ProjectDay(2026, 6, 1), {}, {{"6201", "500", ProjectDay(2026, 6, 1)}});
        RollOver(third, ProjectDay(2026, 7, 10), "RO-3", nullptr);
        Sheet("JC-4", ProjectDay(2026, 7, 2), {{"A", "1", ProjectDay(2026, 7, 2)}}, {{"6101", "200", ProjectDay(2026, 7, 2)}});
        RebuildOldHistories();
    }

    // Per sheet on or before the date that was open there: what it had collected by the date
    // (cost lines and items at their cost), by plain sums.
    static QStringList CollectedByTheDate(const QString& path)
    {
        return Rows(path, QStringLiteral(
            "select m.MFNO, coalesce((select sum(g.GLAMOUNT) from MFSHTGL g where g.MFID = m.MFID and g.GLDATE <= '2026-06-30'), 0) + "
            "coalesce((select sum((select c.COST from GET_COSTITEMJC(d.ITEMHISTID, 1) c)) from MFSHTDET d where d.MFID = m.MFID and "
            "d.MFDATE <= '2026-06-30'), 0) from MFSHT m where m.SHEETDATE <= '2026-06-30' and (coalesce(m.FINISHED, 0) = 0 or exists(select 1 "
            "from MFSHTRO r left join ITEMADJ a on r.ROTYPE = 2 and a.ITEMADJID = r.ROREFFID left join JV j on r.ROTYPE = 1 and j.JVID = "
            "r.ROREFFID where r.MFID = m.MFID and coalesce(a.ADJDATE, j.TRANSDATE) > '2026-06-30')) order by 1"));
    }
    // The same sheets in the new file: dated at the date, the opening line on the opening-balance
    // equity holding what they had collected.
    static QStringList OpeningLines(const QString& path)
    {
        return Rows(path, QStringLiteral("select m.MFNO, sum(g.GLAMOUNT) from MFSHT m join MFSHTGL g on g.MFID = m.MFID where m.SHEETDATE = "
                                         "'2026-06-30' and g.GLDATE = '2026-06-30' and g.GLACCOUNT = '3101' group by 1 order by 1"));
    }
    // Every line after the date, the sheets after the date whole, their roll-overs by number,
    // date and amount.
    static QStringList After(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select m.MFNO, m.DESCRIPTION, m.WIPACCOUNT, m.FINISHED from MFSHT m where exists(select 1 "
                                                     "from MFSHTDET d where d.MFID = m.MFID and d.MFDATE > '2026-06-30') or exists(select 1 "
                                                     "from MFSHTGL g where g.MFID = m.MFID and g.GLDATE > '2026-06-30') or m.SHEETDATE > "
                                                     "'2026-06-30' or m.FINISHED = 0 order by 1"));
        rows << Rows(path, QStringLiteral("select m.MFNO, d.ITEMNO, d.QUANTITY, d.ITEMUNIT, d.MFDATE, d.WAREHOUSEID, d.ITEMOVDESC, h.QUANTITY, "
                                          "h.TXDATE from MFSHTDET d join MFSHT m on m.MFID = d.MFID left join ITEMHIST h on h.ITEMHISTID = "
                                          "d.ITEMHISTID where d.MFDATE > '2026-06-30' order by 1, 5, 2"));
        rows << Rows(path, QStringLiteral("select m.MFNO, g.GLACCOUNT, g.GLAMOUNT, g.GLDATE from MFSHTGL g join MFSHT m on m.MFID = g.MFID where "
                                          "g.GLDATE > '2026-06-30' order by 1, 4, 2"));
        rows << Rows(path, QStringLiteral("select m.MFNO, r.ROTYPE, coalesce(a.ADJNO, j.JVNUMBER), coalesce(a.ADJDATE, j.TRANSDATE), (select "
                                          "sum(h.BASEAMOUNT) from GLHIST h where h.GLHISTID = coalesce(a.GLHISTID, j.GLHISTID) and h.GLACCOUNT = "
                                          "'1310') from MFSHTRO r join MFSHT m on m.MFID = r.MFID left join ITEMADJ a on r.ROTYPE = 2 and "
                                          "a.ITEMADJID = r.ROREFFID left join JV j on r.ROTYPE = 1 and j.JVID = r.ROREFFID where "
                                          "coalesce(a.ADJDATE, j.TRANSDATE) > '2026-06-30' order by 1"));
        rows << Rows(path, QStringLiteral("select d.ITEMNO, d.QTYDIFFERENCE, d.WAREHOUSEID, d.ALLOCATED from ITADJDET d join ITEMADJ a on "
                                          "a.ITEMADJID = d.ITEMADJID where a.PRODUCTION = 1 and a.ADJDATE > '2026-06-30' order by 1"));
        return rows;
    }
    // What each sheet the new file holds came to: collected, in all (its own total).
    static QStringList Totals(const QString& path, const QStringList& numbers)
    {
        QStringList rows;
        for (const QString& n : numbers)
            rows << Rows(path, QStringLiteral("select m.MFNO, t.AMOUNTJC from MFSHT m left join GET_AMOUNTJOBCOST(m.MFID) t on 1 = 1 where "
                                              "m.MFNO = '%1'").arg(n));
        return rows;
    }


    // A case of the customer for A at a date, as a clerk takes it in.
    void Claim(const char* number, TDateTime date, TDateTime fixed = TDateTime(), const char* item = "A", const char* serial = nullptr)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TDMPrerequisite p;
        p.Database = db.get();
        p.UserID = 1;
        TdmCustomerClaim c(p);
        c.IsRegisterEvent = false;
        c.SetupDataSets();
        c.RefreshLookups();
        c.OpenClaim(-1);
        c.SetCustomerID(ledgertest::Customer);
        c.SetRMADate(date);
        if (fixed.Value() != 0)
            c.SetEstFixedDate(fixed);
        c.SetItemNo(QString::fromLatin1(item));
        if (serial)
            c.SetSerialNumber(QString::fromLatin1(serial));
        c.SetProblemDesc(QStringLiteral("Rusak %1").arg(QLatin1String(number)));
        c.SetRMANo(QString::fromLatin1(number));
        c.SaveData(true);
    }
    // An action on the case at a date using that many of B; a replacement takes A from the first
    // warehouse and scraps the returned one into the third. Its id.
    int Action(const char* number, const char* claim, TDateTime date, int type, const char* quantity, const char* serial = nullptr)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TDMPrerequisite p;
        p.Database = db.get();
        p.UserID = 1;
        TdmRMA a(p);
        a.IsRegisterEvent = false;
        a.SetupDataSets();
        a.RefreshLookups();
        a.OpenAction(-1);
        a.SetActivityNo(QString::fromLatin1(number));
        a.SetRMAID(Scalar(OldPath, QStringLiteral("select RMAID from RMA where RMANO = '%1'").arg(QLatin1String(claim))).toInt());
        a.SetEntryDate(date);
        a.SetTechnician(QStringLiteral("Budi"));
        a.SetActionType(type);
        if (type == TdmRMA::atReplaced) {
            a.SetStockWHID(1);
            a.SetScrapWHID(3);
            if (serial)
                a.SetSerialNumber(QString::fromLatin1(serial));
        }
        const int line = a.AppendComponent();
        a.SetComponentItemNo(line, QStringLiteral("B"));
        a.SetComponentQuantity(line, ProjectAmount(quantity));
        a.PostComponent(line);
        a.SaveData(true);
        return a.Header().ActionActivityID;
    }
    // A sales invoice at a date billing the actions' components, each that much.
    void Bill(const char* number, TDateTime date, std::initializer_list<std::pair<int, const char*>> actions)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(date);
        dm.SetWarehouseID(1);
        for (const auto& [action, quantity] : actions) {
            const int first = dm.LineCount();
            dm.CopyRMAActions({action});
            dm.SetLineQuantity(first, ProjectAmount(quantity));
            dm.SetLinePrice(first, ProjectAmount("1500"));
        }
        dm.SaveAndCommit();
    }
    // RMA-1 and RMA-2 without an action by the date (the first dated earlier, its fix expected
    // before the date), RMA-3 repaired with 5 of B of which SI-30 billed 2 by the date and SI-31
    // 1 after it, RMA-4 repaired with 1 of B billed by the date, RMA-5 whose action came after the
    // date, RMA-6 dated after it, RMA-7 replaced with 2 of B not billed.
    void Cases()
    {
        Books();
        Stock();
        SalesSetup();
        LoadPreferences();
        Exec(OldPath, {QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1")});
        Claim("RMA-1", ProjectDay(2026, 6, 10), ProjectDay(2026, 6, 20));
        Claim("RMA-2", ProjectDay(2026, 6, 30));
        Claim("RMA-3", ProjectDay(2026, 5, 5));
        const int third = Action("ACT-3", "RMA-3", ProjectDay(2026, 5, 6), TdmRMA::atRepaired, "5");
        Claim("RMA-4", ProjectDay(2026, 5, 7));
        const int fourth = Action("ACT-4", "RMA-4", ProjectDay(2026, 5, 8), TdmRMA::atRepaired, "1");
        Claim("RMA-5", ProjectDay(2026, 6, 1));
        Action("ACT-5", "RMA-5", ProjectDay(2026, 7, 3), TdmRMA::atRepaired, "1");
        Claim("RMA-7", ProjectDay(2026, 6, 5));
        Action("ACT-7", "RMA-7", ProjectDay(2026, 6, 6), TdmRMA::atReplaced, "2");
        Bill("SI-30", ProjectDay(2026, 6, 15), {{third, "2"}, {fourth, "1"}});
        Claim("RMA-6", ProjectDay(2026, 7, 2));
        Bill("SI-31", ProjectDay(2026, 7, 5), {{third, "1"}});
        RebuildOldHistories();
    }
    // The cases, actions and components open at the date as the old file holds them, worked out
    // by plain statements: dates before the date raised to it, a replacement of the old period
    // carried as cancelled, what was billed by the date taken off each component.
    static QStringList OpenCases(const QString& path)
    {
        const QString open = QStringLiteral(
            "(r.RMADATE > '2026-06-30' or not exists(select 1 from ACTIONACTIVITY a where a.RMAID = r.RMAID and a.ENTRYDATE <= '2026-06-30') "
            "or exists(select 1 from ACTIONACTIVITY a join RMACOMPONENTUSED d on d.ACTIONACTIVITYID = a.ACTIONACTIVITYID where a.RMAID = "
            "r.RMAID and d.QUANTITY > coalesce((select sum(x.QUANTITY) from ARINVDET x join ARINV i on i.ARINVOICEID = x.ARINVOICEID where "
            "i.INVOICEDATE <= '2026-06-30' and x.ACTIONACTIVITYID = d.ACTIONACTIVITYID and x.RMACOMPONENTSEQ = d.SEQ), 0)))");
        QStringList rows = Rows(path, QStringLiteral("select r.RMANO, r.CUSTOMERID, iif(r.RMADATE < '2026-06-30', '2026-06-30', r.RMADATE), "
                                                     "iif(r.ESTFIXEDDATE < '2026-06-30', '2026-06-30', r.ESTFIXEDDATE), r.ITEMNO, r.PROBLEMDESC "
                                                     "from RMA r where %1 order by 1").arg(open));
        rows << Rows(path, QStringLiteral("select a.ACTIVITYNO, r.RMANO, iif(a.ENTRYDATE < '2026-06-30', '2026-06-30', a.ENTRYDATE), "
                                          "iif(a.ENTRYDATE <= '2026-06-30' and a.ACTIONTYPE = 2, 0, a.ACTIONTYPE), a.TECHNICIAN, d.ITEMNO, "
                                          "d.QUANTITY - iif(a.ENTRYDATE > '2026-06-30', 0, coalesce((select sum(x.QUANTITY) from ARINVDET x join "
                                          "ARINV i on i.ARINVOICEID = x.ARINVOICEID where i.INVOICEDATE <= '2026-06-30' and x.ACTIONACTIVITYID = "
                                          "d.ACTIONACTIVITYID and x.RMACOMPONENTSEQ = d.SEQ), 0)) from ACTIONACTIVITY a join RMA r on r.RMAID = "
                                          "a.RMAID join RMACOMPONENTUSED d on d.ACTIONACTIVITYID = a.ACTIONACTIVITYID where %1 and (a.ENTRYDATE "
                                          "> '2026-06-30' or d.QUANTITY > coalesce((select sum(x.QUANTITY) from ARINVDET x join ARINV i on "
                                          "i.ARINVOICEID = x.ARINVOICEID where i.INVOICEDATE <= '2026-06-30' and x.ACTIONACTIVITYID = "
                                          "d.ACTIONACTIVITYID and x.RMACOMPONENTSEQ = d.SEQ), 0)) order by 1, 6").arg(open));
        return rows;
    }
    // The same as the new file holds them: everything in it is carried.
    static QStringList CarriedCases(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select r.RMANO, r.CUSTOMERID, r.RMADATE, r.ESTFIXEDDATE, r.ITEMNO, r.PROBLEMDESC from RMA r "
                                                     "order by 1"));
        rows << Rows(path, QStringLiteral("select a.ACTIVITYNO, r.RMANO, a.ENTRYDATE, a.ACTIONTYPE, a.TECHNICIAN, d.ITEMNO, d.QUANTITY from "
                                          "ACTIONACTIVITY a join RMA r on r.RMAID = a.RMAID join RMACOMPONENTUSED d on d.ACTIONACTIVITYID = "
                                          "a.ACTIONACTIVITYID order by 1, 6"));
        return rows;
    }
    // The invoice lines after the date that bill components, by the action and component item.
    static QStringList BilledAfter(const QString& path)
    {
        return Rows(path, QStringLiteral("select i.INVOICENO, d.ITEMNO, d.QUANTITY, a.ACTIVITYNO, c.ITEMNO from ARINVDET d join ARINV i on "
                                         "i.ARINVOICEID = d.ARINVOICEID join ACTIONACTIVITY a on a.ACTIONACTIVITYID = d.ACTIONACTIVITYID join "
                                         "RMACOMPONENTUSED c on c.ACTIONACTIVITYID = d.ACTIONACTIVITYID and c.SEQ = d.RMACOMPONENTSEQ where "
                                         "i.INVOICEDATE > '2026-06-30' order by 1, 4"));
    }


    // A contractor project of the customer saved through the project card: a header over two
    // jobs (the second without dates) with a material each, an entered budget line, three billing
    // terms; its id.
    int ContractorProject(const char* number)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmContractorProject m(nullptr, db.get(), nullptr, -1, 1, 1);
        m.SetRegisterEvents(false);
        m.SetupDataSets();
        m.SetProjectNo(QString::fromLatin1(number));
        const auto f = [&m](const char* name) { return m.DataSet()->FieldByName(QString::fromLatin1(name)); };
        f("PROJECTNAME")->SetAsString(QStringLiteral("Gedung %1").arg(QLatin1String(number)));
        m.SetLinkedCustomer(ledgertest::Customer);
        f("ITEMNO")->SetAsString(QStringLiteral("JASA"));
        f("PDPACCOUNT")->SetAsString(QStringLiteral("1320"));
        f("SALESACCOUNT")->SetAsString(QStringLiteral("4102"));
        f("COGSACCOUNT")->SetAsString(QStringLiteral("5101"));
        f("START_DATE")->SetAsDateTime(ProjectDay(2026, 3, 1));
        f("SERVICEPC")->SetAsString(QStringLiteral("10"));
        m.OnGetToContinue = [](QObject*, const QString&) { return false; };
        TProjectRab& rab = m.Rab();
        const int header = rab.AddHeaderLine();
        rab.SetDescription(header, QStringLiteral("Struktur"));
        const int first = rab.AddJobLine();
        rab.SetDescription(first, QStringLiteral("Pondasi"));
        rab.SetJobUnit(first, QStringLiteral("M3"));
        rab.SetQuantity(first, ProjectAmount("10"));
        rab.SetDates(first, QDate(2026, 3, 1), QDate(2026, 5, 31));
        const int cement = rab.AddMaterial(first, QStringLiteral("A"));
        rab.SetMaterialQuantity(first, cement, ProjectAmount("4"));
        rab.SetMaterialPrice(first, cement, ProjectAmount("50000"));
        const int second = rab.AddJobLine();
        rab.SetDescription(second, QStringLiteral("Dinding"));
        rab.SetJobUnit(second, QStringLiteral("M2"));
        rab.SetQuantity(second, ProjectAmount("20"));
        const int brick = rab.AddMaterial(second, QStringLiteral("B"));
        rab.SetMaterialQuantity(second, brick, ProjectAmount("6"));
        rab.SetMaterialPrice(second, brick, ProjectAmount("30000"));
        rab.SetBudgetMaterialQuantity(rab.AddBudgetMaterial(QStringLiteral("B")), ProjectAmount("3"));
        const int labour = rab.AddBudgetCost(QStringLiteral("TK"));
        rab.SetBudgetCostQuantity(labour, ProjectAmount("10"));
        rab.SetBudgetCostStandardCost(labour, ProjectAmount("25000"));
        m.AddTerm(ProjectAmount("0"), ProjectAmount("20"));
        m.AddTerm(ProjectAmount("50"), ProjectAmount("40"));
        m.AddTerm(ProjectAmount("100"), ProjectAmount("60"));
        m.SaveData(true);
        return m.CurrentKey();
    }
    // A survey of the project at a date: each job (by its description) at that progress.
    void Survey(const char* number, int project, TDateTime date, std::initializer_list<std::pair<const char*, const char*>> progress)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmProjectSurvey dm(nullptr, db.get(), nullptr, -1, 0, 1, false);
        dm.ConnectDatabase();
        dm.OpenSurvey(-1);
        dm.SetSurveyNo(QString::fromLatin1(number));
        dm.SetSurveyDate(date);
        dm.SetProjectID(project);
        for (const auto& [job, value] : progress)
            for (int row = 0; row < int(dm.Lines.size()); ++row)
                if (dm.Lines[size_t(row)].Description == QLatin1String(job))
                    dm.SetLineProgress(row, ProjectAmount(value));
        dm.SaveData(true);
    }
    // K-1 open with surveys on 10 and 20 June and 10 July and ended after the date, K-2 ended by
    // the date with nothing after it.
    // documents: what else K-1 holds, written before it ends.
    void Projects(const std::function<void(int)>& documents = {})
    {
        Books();
        Stock();
        SalesSetup();
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Proyek dalam proses', 10)"),
                       QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA', 'Jasa Konstruksi', 1, "
                                      "'LS', 0)"),
                       QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6305', 'Upah tukang proyek', 19)"),
                       QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1405', 'Upah dibayar di muka', 10)"),
                       QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT, PREPAIDACCOUNT, UNIT) values "
                                      "(1, 'TK', 'Tukang', 0, '6305', '1405', 'HR')"),
                       QStringLiteral("update USERS set PROJC = 1, PROJE = 1, PROJD = 1, PROJSURVEYC = 1, PROJSURVEYE = 1, PROJENDINGC = 1, "
                                      "PROJENDINGE = 1 where USERID = 1")});
        LoadPreferences();
        const int open = ContractorProject("K-1");
        const int ended = ContractorProject("K-2");
        Survey("SV-1", open, ProjectDay(2026, 6, 10), {{"Pondasi", "3"}, {"Dinding", "10"}});
        Survey("SV-2", open, ProjectDay(2026, 6, 20), {{"Pondasi", "4"}});
        Survey("SV-3", open, ProjectDay(2026, 7, 10), {{"Pondasi", "6"}, {"Dinding", "12"}});
        LabourPayment("PRJ-1", open, ProjectDay(2026, 6, 15), "100000");
        LabourPayment("PRJ-2", open, ProjectDay(2026, 6, 25), "25000");
        LabourPayment("PRJ-3", open, ProjectDay(2026, 7, 5), "50000");
        if (documents)
            documents(open);
        End(open, ProjectDay(2026, 7, 20));
        End(ended, ProjectDay(2026, 5, 31));
    }
    void End(int project, TDateTime date)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmProjectEnding ending(nullptr, db.get(), nullptr, -1, 0, 1, false);
        ending.SetRegisterEvents(false);
        ending.ConnectDatabase();
        ending.OpenEnding(-1);
        ending.SetEndingDate(date);
        ending.SetDescription(QStringLiteral("Serah terima"));
        ending.SetProjectID(project);
        ending.SaveData(true);
    }

    // A labour-cost payment of the project as the expense payment writes it: the project's work in
    // progress takes the amount, the expense account shows it and gives it on, cash pays it.
    void LabourPayment(const char* number, int project, TDateTime date, const char* amount)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJV jv(nullptr, 1, 1, -1, nullptr, db.get());
        jv.IsRegisterEvent = false;
        jv.GrantAllRights = true;
        jv.AttachDatabase();
        jv.OpenVoucher(-1);
        jv.SetVoucherNo(QString::fromLatin1(number));
        jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(QStringLiteral("Upah tukang"));
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
        jv.tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("PRJ"));
        const Currency value = ProjectAmount(amount);
        for (const auto& [account, sign] : std::initializer_list<std::pair<const char*, int>>{{"1320", 1}, {"6101", -1}, {"6101", 1}, {"1101", -1}}) {
            jv.tblJVDet.Append();
            jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
            jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(sign > 0 ? value : -value);
            jv.tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(project);
            jv.tblJVDet.Post();
        }
        jv.Save();
    }
    // The labour-cost payments by the date per project and account (net and what each account
    // took), and those after the date line by line.
    static QStringList LabourCosts(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select p.PROJECTNO, d.GLACCOUNT, sum(d.GLAMOUNT), sum(iif(d.GLAMOUNT > 0, d.GLAMOUNT, 0)) from JV j "
                                                     "join JVDET d on d.JVID = j.JVID join PROJECT p on p.PROJECTID = d.PROJECTID where "
                                                     "j.TRANSTYPE = 'PRJ' and j.TRANSDATE <= '2026-06-30' group by 1, 2 order by 1, 2"));
        rows << Rows(path, QStringLiteral("select j.JVNUMBER, j.TRANSDATE, j.TRANSDESCRIPTION, d.SEQ, d.GLACCOUNT, d.GLAMOUNT, d.PROJECTID from JV j "
                                          "join JVDET d on d.JVID = j.JVID where j.TRANSTYPE = 'PRJ' and j.TRANSDATE > '2026-06-30' order by 1, 4"));
        return rows;
    }
    // The structure of the contractor projects: jobs with their IDs and links, their materials,
    // the budget, the terms, by plain statements.
    static QStringList ProjectStructure(const QString& path, const QString& numbers)
    {
        QStringList rows = Rows(path, QStringLiteral("select p.PROJECTNO, j.ID, j.LINENO, j.DESCRIPTION, j.QUANTITY, j.JOBUNIT, j.STARTDATE, "
                                                     "j.FINISHDATE, j.LINETYPE, j.TOTALID, j.UNITPRICE, j.ITEMPRICE from PROJECTJOB j join PROJECT p on "
                                                     "p.PROJECTID = j.PROJECTID where p.PROJECTNO in (%1) order by 1, 3").arg(numbers));
        rows << Rows(path, QStringLiteral("select j.ID, d.SEQ, d.ITEMNO, d.QUANTITY, d.UNIT, d.STANDARDPRICE from PROJECTJOBITEM d join PROJECTJOB j "
                                          "on j.ID = d.ID join PROJECT p on p.PROJECTID = j.PROJECTID where p.PROJECTNO in (%1) order by 1, 2").arg(numbers));
        rows << Rows(path, QStringLiteral("select p.PROJECTNO, b.ITEMNO, b.QUANTITY, b.BUDGETTYPE, b.JOBID from PROJECTBUDGETITEM b join PROJECT p on "
                                          "p.PROJECTID = b.ID where p.PROJECTNO in (%1) order by 1, 4, 2, 3").arg(numbers));
        rows << Rows(path, QStringLiteral("select p.PROJECTNO, t.SEQ, t.JOBPERCENTAGE, t.BILLPERCENTAGE from PROJECTPAYMENT t join PROJECT p on "
                                          "p.PROJECTID = t.ID where p.PROJECTNO in (%1) order by 1, 2").arg(numbers));
        rows << Rows(path, QStringLiteral("select PROJECTNO, RABAMOUNT, SERVICEPC, SERVICEAMOUNT, PROJECTAMOUNT, BUDGETAMOUNT from PROJECT where "
                                          "PROJECTNO in (%1) order by 1").arg(numbers));
        return rows;
    }
    // Every survey: number, date and each job's progress by the job's description.
    static QStringList Surveys(const QString& path)
    {
        return Rows(path, QStringLiteral("select s.SURVEYNO, s.SURVEYDATE, j.DESCRIPTION, d.PROGRESS from PROJECTSURVEY s join PROJECTSURVEYDET d on "
                                         "d.ID = s.ID join PROJECTJOB j on j.ID = d.JOBID where j.LINETYPE = 1 order by 2, 1, 3"));
    }

    // A bill of the project's next term for the customer at a date, as a clerk saves it; its id.
    int ProjectBill(const char* number, int project, TDateTime date)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(date);
        dm.SetProjectAndNextTerm(project);
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    // A bill of the project's next term that also sells a unit of the item from the first
    // warehouse, as a clerk saves it; its id. extraDownPayment: a second down-payment line of that
    // amount on the bill of the down-payment term.
    int StockBill(const char* number, int project, TDateTime date, const char* item = "A", const char* extraDownPayment = nullptr)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(date);
        dm.SetProjectAndNextTerm(project);
        if (extraDownPayment) {
            const int i = dm.AppendLine(QStringLiteral("-1"));
            dm.SetLineDescription(i, QStringLiteral("Uang muka bahan"));
            dm.SetLineQuantity(i, ProjectAmount("1"));
            dm.SetLinePrice(i, ProjectAmount(extraDownPayment));
        }
        if (item) {
            const int i = dm.AppendLine(QString::fromLatin1(item));
            dm.SetLineWarehouseID(i, 1);
            dm.SetLineQuantity(i, ProjectAmount("1"));
            dm.SetLinePrice(i, ProjectAmount("5000"));
        }
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    }
    // Material taken from the first warehouse into the project at a date, as a clerk saves it
    // (each line in the unit its budget proposes, or in the unit given).
    void MaterialInUse(const char* number, TDateTime date, std::initializer_list<std::pair<const char*, const char*>> lines,
                       const char* unit = nullptr, const char* labourDays = nullptr, const char* project = "K-1")
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmMatInUsed dm(nullptr, db.get(), nullptr, -1, 0, 1, false);
        dm.SetRegisterEvents(false);
        // Over the budget the clerk goes on.
        dm.OnMessageConfirm = [](const QString&, TMsgDlgType, TMsgDlgButtons) { return mrYes; };
        dm.ConnectDatabase();
        dm.SetNumberText(QString::fromLatin1(number));
        dm.SetUsedDate(date);
        dm.SetWarehouseID(1);
        dm.SetDescription(QStringLiteral("Bahan %1").arg(QLatin1String(number)));
        dm.SetProjectNo(QString::fromLatin1(project));
        const QString warehouse = Scalar(OldPath, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = 1")).trimmed();
        for (const auto& [item, quantity] : lines) {
            const int row = dm.AppendLine(QString::fromLatin1(item));
            if (dm.WarehousePerLine())
                dm.SetLineWarehouse(row, warehouse);
            if (unit) {
                // The proposed quantity would not fit the budget in a larger unit.
                dm.SetLineQuantity(row, ProjectAmount(quantity));
                dm.SetLineUnit(row, QString::fromLatin1(unit));
            }
            dm.SetLineQuantity(row, ProjectAmount(quantity));
        }
        if (labourDays)
            dm.SetCostQuantity(dm.AddCostLine(QStringLiteral("TK")), ProjectAmount(labourDays));
        ASSERT_TRUE(dm.SaveData(true));
    }
    // K-1 of Projects() billed for its first two terms by the date (the second paid in part) and
    // the last on 15 July, taking materials on 12 and 25 June (with two days of labour) and on 8 July.
    void ProjectDocuments()
    {
        Projects([this](int project) {
            Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                           QStringLiteral("update PROJECT set PDDACCOUNT = '2310'"),
                           QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
            MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"A", "2"}, {"B", "1"}}, nullptr, "2");
            MaterialInUse("MIU-2", ProjectDay(2026, 6, 25), {{"B", "1"}});
            MaterialInUse("MIU-3", ProjectDay(2026, 7, 8), {{"A", "1"}});
            ProjectBill("PB-1", project, ProjectDay(2026, 6, 5));
            const int second = ProjectBill("PB-2", project, ProjectDay(2026, 6, 20));
            SalesReceipt("CR-P2", ledgertest::Customer, QDate(2026, 6, 28), second, "1000");
            ProjectBill("PB-3", project, ProjectDay(2026, 7, 15));
        });
        RebuildOldHistories();
    }
    // The project bills: number, term, contract and cost figures, amount, lines; the date apart.
    static QStringList Bills(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select a.INVOICENO, p.PROJECTNO, a.PROJECTPMTSEQ, a.PROJECTAMOUNT, a.COGSAMOUNT, a.INVOICEAMOUNT, "
                                                     "a.CUSTOMERID from ARINV a join PROJECT p on p.PROJECTID = a.PROJECTID where a.PROJECTPMTSEQ is not "
                                                     "null order by 1"));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, d.ITEMNO, d.QUANTITY, d.BRUTOUNITPRICE, d.TAXCODES from ARINVDET d join ARINV a on "
                                          "a.ARINVOICEID = d.ARINVOICEID where a.PROJECTPMTSEQ is not null order by 1, d.SEQ"));
        rows << Rows(path, QStringLiteral("select a.INVOICENO, u.BRUTOUNITPRICE from ARDPDET u join ARINV a on a.ARINVOICEID = u.ARINVOICEID "
                                          "order by 1"));
        return rows;
    }
    // What each bill owes at the date.
    static QStringList BillOwings(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.INVOICENO, o.OWING from ARINV a left join OWING_SI('2026-06-30', a.ARINVOICEID) o on 1 = 1 "
                                         "where a.PROJECTPMTSEQ is not null order by 1"));
    }
    // The materials in use: per document its project, lines and what it cost the project's work in
    // progress; the date apart.
    static QStringList Materials(const QString& path)
    {
        QStringList rows = Rows(path, QStringLiteral("select m.USEDNO, p.PROJECTNO, m.DESCRIPTION, m.PDPACCOUNT, (select sum(h.BASEAMOUNT) from GLHIST "
                                                     "h where h.GLHISTID = m.GLHISTID and h.GLACCOUNT = '1320') from MATINUSED m join PROJECT p on "
                                                     "p.PROJECTID = m.PROJECTID order by 1"));
        rows << Rows(path, QStringLiteral("select m.USEDNO, d.ITEMNO, d.QUANTITY, d.UNIT, d.UNITRATIO, d.WAREHOUSEID, h.QUANTITY, h.WAREHOUSEID from "
                                          "MATINUSEDITEM d join MATINUSED m on m.ID = d.ID left join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID "
                                          "order by 1, d.SEQ"));
        rows << Rows(path, QStringLiteral("select m.USEDNO, c.PROJECTCOSTNO, d.QUANTITY, d.STANDARDCOST, d.EXPENSEACCOUNT, d.PREPAIDACCOUNT from "
                                          "MATINUSEDCOST d join MATINUSED m on m.ID = d.ID join PROJECTCOST c on c.ID = d.COSTID order by 1, d.SEQ"));
        return rows;
    }
    // Per project, what it was billed and what materials it took, by plain sums.
    static QStringList ProjectFigures(const QString& path)
    {
        return Rows(path, QStringLiteral("select p.PROJECTNO, (select sum(a.INVOICEAMOUNT) from ARINV a where a.PROJECTID = p.PROJECTID and "
                                         "a.PROJECTPMTSEQ is not null), (select sum(d.QUANTITY * d.UNITRATIO) from MATINUSEDITEM d join MATINUSED "
                                         "m on m.ID = d.ID where m.PROJECTID = p.PROJECTID), (select sum(h.BASEAMOUNT) from MATINUSED m join GLHIST h "
                                         "on h.GLHISTID = m.GLHISTID and h.GLACCOUNT = '1320' where m.PROJECTID = p.PROJECTID) from PROJECT p where "
                                         "p.PROJECTNO = 'K-1'"));
    }

    // The sheet rolled over at a date into units of an item that keeps serial numbers, the numbers
    // typed in with their expiry dates.
    void RollOverWithSerials(int sheet, TDateTime date, const char* number, const char* item,
                             std::initializer_list<std::pair<const char*, TDateTime>> serials)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmJCRollOver ro(nullptr, Currency(), 1, sheet, nullptr, db.get());
        ro.SetRollOverType(2);
        ro.AddRollOverItem(QString::fromLatin1(item), QString(), 1, ProjectAmount("100"), Currency(), Currency(int(serials.size())));
        TdmInsertSN sn(nullptr, db.get(), 1);
        sn.AttachDetail(ro.ItemSerialNumberData(0));
        for (const auto& [serial, expiry] : serials)
            sn.AddSerialNumber(QString(), QString::fromLatin1(serial), Currency(1), expiry, true, false, false);
        ro.ExecuteRollOver(2, ro.Job().MFNo, 1, QString(), QString(), QString(), QString::fromLatin1(number), date);
    }
    // P, a pump that keeps serial numbers, finished on 12 July from JC-6 as P-1 and P-2.
    void SerialItem()
    {
        Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, MANAGESN, INVENTORYGLACCNT, "
                                      "COGSGLACCNT) values ('P', 'Pompa', 0, 'PCS', 0, 1, '%1', '%2')")
                           .arg(QLatin1String(ledgertest::Accounts::Inventory), QLatin1String(ledgertest::Accounts::COGS)),
                       QStringLiteral("update USERS set CREATESERIALNUMBER = 1, ENTERSERIALNUMBER = 1 where USERID = 1")});
        const int sheet = Sheet("JC-6", ProjectDay(2026, 7, 11), {}, {{"6201", "300", ProjectDay(2026, 7, 11)}});
        RollOverWithSerials(sheet, ProjectDay(2026, 7, 12), "RO-6", "P", {{"P-1", ProjectDay(2027, 1, 31)}, {"P-2", ProjectDay(2027, 3, 31)}});
    }
    // The serial numbers on the stock adjustments after the date, by plain statements.
    static QStringList SerialsAfter(const QString& path)
    {
        return Rows(path, QStringLiteral("select a.ADJNO, d.ITEMNO, s.SERIALNUMBER, s.EXPIREDDATE, h.QUANTITY, h.SNSIGN, i.QUANTITY from ITADJDET d "
                                         "join ITEMADJ a on a.ITEMADJID = d.ITEMADJID join SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID join "
                                         "SERIALNUMBERS s on s.SNID = h.SNID join ITEMHIST i on i.ITEMHISTID = d.ITEMHISTID where a.ADJDATE > "
                                         "'2026-06-30' order by 1, 3"));
    }

    // The wizard walked with Enter at 30 June 2026 to the new file company1.fdb (or the one named).
    bool CutThroughTheWizard(const QString& fileName = QStringLiteral("company1.fdb"))
    {
        auto db = testsupport::OpenCompany(OldPath);
        TformCutOff w(nullptr, db.get(), 1, LocalInfo(OldPath));
        w.AfterConstruction();
        w.Driver().GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.RunPeriodEndWindow = [](TIBDatabase*, int, QStringList*) { return int(mrOk); };
        Enter(&w);
        w.edtCutOffDate()->setFocus();
        w.edtCutOffDate()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(w.edtCutOffDate(), QStringLiteral("30/06/2026"));
        for (int page = 1; page <= 5; ++page)
            Enter(&w);
        EXPECT_EQ(w.ActivePage(), 6) << Errors.join(QLatin1Char('\n')).toStdString();
        w.edtFileName()->selectAll();
        QTest::keyClicks(w.edtFileName(), fileName);
        Enter(&w);
        EXPECT_EQ(w.ActivePage(), 8) << Errors.join(QLatin1Char('\n')).toStdString();
        LogErrors = w.Driver().GetErrorLog().Errors;
        LogWarnings = w.Driver().GetErrorLog().Warnings;
        const bool succeeded = w.Succeeded();
        Enter(&w);
        return succeeded;
    }
    static void Enter(QWidget* w) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return); }

    // The company's preferences as the program reads them on opening it ("Multi Gudang" ticked).
    void LoadPreferences()
    {
        TReffCutOff company(OldPath, nullptr, LocalInfo(OldPath));
        Prefs = std::make_unique<testsupport::ScopedPreferences>(company.OldSQL());
        company.OldTransaction().Commit();
        // The clerk signed in, an administrator.
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        TUserPrivilage* rights = GetUserPrivilage();
#define CUTOFF_TEST_GRANT(column) rights->column = true;
#define CUTOFF_TEST_GRANT_FROM(column, source) rights->column = true;
        KESTROVA_USER_RIGHTS(CUTOFF_TEST_GRANT, CUTOFF_TEST_GRANT, CUTOFF_TEST_GRANT, CUTOFF_TEST_GRANT, CUTOFF_TEST_GRANT_FROM)
#undef CUTOFF_TEST_GRANT
#undef CUTOFF_TEST_GRANT_FROM
        rights->UserLevel = 0;
    }

    QStringList Errors, LogErrors, LogWarnings;
    testsupport::ScriptedDialogs Dialogs;
    std::unique_ptr<testsupport::ScopedPreferences> Prefs;
};

} // namespace

TEST_F(CutOffProjectsTest, AClerkCutsACompanyWithJobCostingSheetsAndTheFilesAgreeByPlainSums)
{
    Sheets();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList collected = CollectedByTheDate(OldPath), after = After(OldPath);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    const QStringList carried{QStringLiteral("JC-1"), QStringLiteral("JC-3"), QStringLiteral("JC-4")};
    const QStringList totals = Totals(OldPath, carried);
    // JC-1 took 2 of A by the date beside its 300; JC-3 its 500. JC-2 was rolled over by then.
    ASSERT_EQ(collected.size(), 2) << collected.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(collected[0].startsWith(QStringLiteral("JC-1|"))) << collected[0].toStdString();
    EXPECT_EQ(collected[1], QStringLiteral("JC-3|500"));
    EXPECT_GT(ProjectAmount(collected[0].section(QLatin1Char('|'), 1).toLatin1().constData()), ProjectAmount("300"));

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // The open sheets at the date with what they had collected on one opening line.
    EXPECT_EQ(OpeningLines(NewPath), collected);
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MFSHT where MFNO = 'JC-2'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MFSHTDET where MFDATE <= '2026-06-30'")), QStringLiteral("0"));
    // Every line after the date, the sheet after it, and the roll-over after it, as they were.
    EXPECT_EQ(After(NewPath), after);
    EXPECT_EQ(Totals(NewPath, carried), totals);
    // The ledger, the persons and the stock as the old file had them.
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

TEST_F(CutOffProjectsTest, ASheetTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    Sheets();
    // JC-5, after the date, costs an account the new file will not have.
    Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Sewa alat', 15)")});
    Sheet("JC-5", ProjectDay(2026, 7, 3), {{"A", "1", ProjectDay(2026, 7, 3)}}, {{"6301", "75", ProjectDay(2026, 7, 3)}});
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_JCAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from GLACCNT where GLACCOUNT = '6301'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_FALSE(driver.Succeeded());
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 'JC-5': ").arg(CutOffProjectText::STR_JOB_COSTING.Text())))
        << errors.first().toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MFSHT where MFNO = 'JC-5'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MFSHTDET d where not exists(select 1 from MFSHT m where m.MFID = d.MFID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMHIST where TXDATE = '2026-07-03'")), QStringLiteral("0"));
    // The others carried all the same.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MFSHT where MFNO in ('JC-1', 'JC-3', 'JC-4')")), QStringLiteral("3"));
}

TEST_F(CutOffProjectsTest, JobCostingAndReturnedGoodsNoLongerStopTheRun)
{
    Sheets();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    driver.SetCutOffDate(QDate(2026, 6, 30));
    const QStringList kinds = driver.KindsNotCarried();
    EXPECT_FALSE(kinds.contains(CutOffText::STR_KIND_JOB_COSTING.Text())) << kinds.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(kinds.contains(CutOffText::STR_KIND_RMA.Text())) << kinds.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(kinds.contains(CutOffText::STR_KIND_ITEM_STOCK.Text())) << kinds.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(kinds.contains(CutOffText::STR_KIND_LEDGER_AFTER.Text())) << kinds.join(QLatin1Char(',')).toStdString();
}

TEST_F(CutOffProjectsTest, AClerkCutsACompanyWithReturnedGoodsCasesAndTheFilesAgreeByPlainSums)
{
    Cases();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList open = OpenCases(OldPath), billed = BilledAfter(OldPath);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    const QString customer = QString::number(ledgertest::Customer);
    // RMA-4 is closed at the date; the others are open, ACT-3 with 3 of its 5 left, ACT-7 carried
    // as cancelled.
    ASSERT_EQ(open, (QStringList{
                        QStringLiteral("RMA-1|%1|2026-06-30|2026-06-30|A|Rusak RMA-1").arg(customer),
                        QStringLiteral("RMA-2|%1|2026-06-30|<null>|A|Rusak RMA-2").arg(customer),
                        QStringLiteral("RMA-3|%1|2026-06-30|<null>|A|Rusak RMA-3").arg(customer),
                        QStringLiteral("RMA-5|%1|2026-06-30|<null>|A|Rusak RMA-5").arg(customer),
                        QStringLiteral("RMA-6|%1|2026-07-02|<null>|A|Rusak RMA-6").arg(customer),
                        QStringLiteral("RMA-7|%1|2026-06-30|<null>|A|Rusak RMA-7").arg(customer),
                        QStringLiteral("ACT-3|RMA-3|2026-06-30|1|Budi|B|3"),
                        QStringLiteral("ACT-5|RMA-5|2026-07-03|1|Budi|B|1"),
                        QStringLiteral("ACT-7|RMA-7|2026-06-30|0|Budi|B|2")}))
        << open.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(billed, QStringList{QStringLiteral("SI-31|B|1|ACT-3|B")});

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(CarriedCases(NewPath), open);
    // The invoice after the date bills the carried action's component.
    EXPECT_EQ(BilledAfter(NewPath), billed);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

// ACT-9 repaired RMA-9 with 5 of B; DO-9 delivered 3 of them by the date, SI-90 billing 1 of the
// delivery then and SI-91 the other 2 after it; SI-92 billed 1 more of the action after the date.
// The delivery order's copy, with its 2 not billed, stays on the action's copy, which holds them
// besides what is left of it: every component has as much left to bill as in the old file.
TEST_F(CutOffProjectsTest, ADeliveryOrderByTheDateOfAServiceActionStaysOnTheActionsCopy)
{
    Books();
    Stock();
    SalesSetup();
    LoadPreferences();
    Exec(OldPath, {QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1")});
    Claim("RMA-9", ProjectDay(2026, 5, 5));
    const int action = Action("ACT-9", "RMA-9", ProjectDay(2026, 5, 6), TdmRMA::atRepaired, "5");
    const auto invoice = [&](bool delivery, const char* number, TDateTime date, const std::function<void(TdmARInvoice&)>& fill) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, delivery, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(date);
        dm.SetWarehouseID(1);
        fill(dm);
        dm.SaveAndCommit();
    };
    invoice(true, "DO-9", ProjectDay(2026, 6, 10), [&](TdmARInvoice& dm) {
        dm.CopyRMAActions({action});
        dm.SetLineQuantity(0, ProjectAmount("3"));
    });
    const int delivery = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DO-9'")).toInt();
    for (const auto& [number, date, quantity] : {std::tuple{"SI-90", ProjectDay(2026, 6, 20), "1"}, std::tuple{"SI-91", ProjectDay(2026, 7, 5), "2"}})
        invoice(false, number, date, [&, quantity = quantity](TdmARInvoice& dm) {
            dm.CopyDeliveryOrder(delivery);
            dm.SetLineQuantity(0, ProjectAmount(quantity));
            dm.SetLinePrice(0, ProjectAmount("1500"));
        });
    Bill("SI-92", ProjectDay(2026, 7, 6), {{action, "1"}});
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList owes = ComponentsLeft(OldPath), deliveries = DeliveredForActions(OldPath), billed = BilledAfter(OldPath),
                      bills = DeliveriesBilledAfter(OldPath);
    ASSERT_EQ(owes, QStringList{QStringLiteral("ACT-9|B|1")});
    ASSERT_EQ(deliveries, QStringList{QStringLiteral("DO-9|B|2|ACT-9")});
    const QStringList stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(DeliveredForActions(NewPath), deliveries);
    EXPECT_EQ(ComponentsLeft(NewPath), owes);
    EXPECT_EQ(BilledAfter(NewPath), billed);
    EXPECT_EQ(DeliveriesBilledAfter(NewPath), bills);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

// ACT-8 repaired RMA-8 with 4 of B and 2 of A; DO-8 delivered 3 of B and both of A by the date,
// SI-80 billing 1 of its B then; after the date SI-81 billed the rest of DO-8 and SI-82 the last B
// of the action: the action is billed whole in the old file, and so on its copy, each component
// of it by the lines that bill or deliver it.
TEST_F(CutOffProjectsTest, ADeliveryOrderOfTwoComponentsOfOneActionBilledAfterTheDateLeavesTheActionsCopyBilledWhole)
{
    Books();
    Stock();
    SalesSetup();
    LoadPreferences();
    Exec(OldPath, {QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1")});
    Claim("RMA-8", ProjectDay(2026, 5, 5));
    int action = 0;
    {
        auto db = testsupport::OpenCompany(OldPath);
        TDMPrerequisite p;
        p.Database = db.get();
        p.UserID = 1;
        TdmRMA a(p);
        a.IsRegisterEvent = false;
        a.SetupDataSets();
        a.RefreshLookups();
        a.OpenAction(-1);
        a.SetActivityNo(QStringLiteral("ACT-8"));
        a.SetRMAID(Scalar(OldPath, QStringLiteral("select RMAID from RMA where RMANO = 'RMA-8'")).toInt());
        a.SetEntryDate(ProjectDay(2026, 5, 6));
        a.SetTechnician(QStringLiteral("Budi"));
        a.SetActionType(TdmRMA::atRepaired);
        for (const auto& [item, quantity] : {std::pair{"B", "4"}, std::pair{"A", "2"}}) {
            const int line = a.AppendComponent();
            a.SetComponentItemNo(line, QString::fromLatin1(item));
            a.SetComponentQuantity(line, ProjectAmount(quantity));
            a.PostComponent(line);
        }
        a.SaveData(true);
        action = a.Header().ActionActivityID;
    }
    const auto invoice = [&](bool delivery, const char* number, TDateTime date, const std::function<void(TdmARInvoice&)>& fill) {
        auto db = testsupport::OpenCompany(OldPath);
        TdmARInvoice dm(nullptr, delivery, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QString::fromLatin1(number);
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(date);
        dm.SetWarehouseID(1);
        fill(dm);
        dm.SaveAndCommit();
    };
    invoice(true, "DO-8", ProjectDay(2026, 6, 10), [&](TdmARInvoice& dm) {
        dm.CopyRMAActions({action});
        ASSERT_EQ(dm.LineCount(), 2);
        dm.SetLineQuantity(0, ProjectAmount("3"));
    });
    const int delivery = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DO-8'")).toInt();
    invoice(false, "SI-80", ProjectDay(2026, 6, 20), [&](TdmARInvoice& dm) {
        dm.CopyDeliveryOrder(delivery);
        dm.SetLineQuantity(0, ProjectAmount("1"));
        dm.DeleteLine(1);
        dm.SetLinePrice(0, ProjectAmount("1500"));
    });
    invoice(false, "SI-81", ProjectDay(2026, 7, 5), [&](TdmARInvoice& dm) {
        dm.CopyDeliveryOrder(delivery);
        for (int i = 0; i < dm.LineCount(); ++i)
            dm.SetLinePrice(i, ProjectAmount("1500"));
    });
    Bill("SI-82", ProjectDay(2026, 7, 6), {{action, "1"}});
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList owes = ComponentsLeft(OldPath), deliveries = DeliveredForActions(OldPath), billed = BilledAfter(OldPath),
                      bills = DeliveriesBilledAfter(OldPath);
    ASSERT_EQ(owes, (QStringList{"ACT-8|A|0", "ACT-8|B|0"}));
    ASSERT_EQ(deliveries, (QStringList{"DO-8|A|2|ACT-8", "DO-8|B|2|ACT-8"}));
    ASSERT_EQ(bills, (QStringList{"SI-81|A|2|DO-8", "SI-81|B|2|DO-8"}));
    const QStringList stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(DeliveredForActions(NewPath), deliveries);
    EXPECT_EQ(ComponentsLeft(NewPath), owes);
    EXPECT_EQ(BilledAfter(NewPath), billed);
    EXPECT_EQ(DeliveriesBilledAfter(NewPath), bills);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

TEST_F(CutOffProjectsTest, AClerkCutsACompanyWithContractorProjectsAndTheirJobsBudgetsTermsAndSurveysAreCarried)
{
    Projects();
    const QDate date(2026, 6, 30);
    const QStringList structure = ProjectStructure(OldPath, QStringLiteral("'K-1'")), balances = Balances(OldPath, date);
    const QStringList labour = LabourCosts(OldPath);
    ASSERT_EQ(labour.size(), 7) << labour.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select count(*) from PROJECTJOB j join PROJECT p on p.PROJECTID = j.PROJECTID where p.PROJECTNO = 'K-1'")),
              QStringList{QStringLiteral("3")});

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    // The open project's jobs under their own IDs, their materials, budget, terms and figures.
    EXPECT_EQ(ProjectStructure(NewPath, QStringLiteral("'K-1'")), structure);
    // The labour-cost payments by the date in one cut-off voucher with the same figures per account,
    // those after the date as they were.
    EXPECT_EQ(LabourCosts(NewPath), labour);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select JVNUMBER, TRANSDATE from JV where TRANSTYPE = 'PRJ' and TRANSDATE <= '2026-06-30'")),
              QStringList{QStringLiteral("CutOff/30062026/0001|2026-06-30")});
    // The project ended by the date without anything after it keeps only its row.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PROJECTJOB j join PROJECT p on p.PROJECTID = j.PROJECTID where "
                                             "p.PROJECTNO = 'K-2'")),
              QStringLiteral("0"));
    // One survey at the date under the latest number by then, each job at its highest progress
    // by the date; the one after the date as it was.
    EXPECT_EQ(Surveys(NewPath), (QStringList{QStringLiteral("SV-2|2026-06-30|Dinding|10"), QStringLiteral("SV-2|2026-06-30|Pondasi|4"),
                                             QStringLiteral("SV-3|2026-07-10|Dinding|12"), QStringLiteral("SV-3|2026-07-10|Pondasi|6")}));
    // The ending after the date as it was (nothing on its work in progress to close, no journal);
    // the books at the date alike.
    const QString endings = QStringLiteral("select p.PROJECTNO, e.ENDINGDATE, e.DESCRIPTION, p.FINISHED, (select count(*) from GLHIST h where "
                                           "h.GLHISTID = e.GLHISTID) from PROJECTENDING e join PROJECT p on p.PROJECTID = e.PROJECTID order by 1");
    EXPECT_EQ(Rows(OldPath, endings), (QStringList{QStringLiteral("K-1|2026-07-20|Serah terima|1|0"), QStringLiteral("K-2|2026-05-31|Serah terima|1|0")}));
    EXPECT_EQ(Rows(NewPath, endings), QStringList{QStringLiteral("K-1|2026-07-20|Serah terima|1|0")});
    // K-2 stays finished, as a general project.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select TYPEOFPROJECT || '|' || FINISHED from PROJECT where PROJECTNO = 'K-2'")), QStringLiteral("0|1"));
    EXPECT_EQ(Balances(NewPath, date), balances);
}

TEST_F(CutOffProjectsTest, AProjectTheNewFileRefusesIsAnErrorNamingItAndNothingOfItsStructureIsWritten)
{
    Projects();
    ContractorProject("K-3");
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    // Another user of the new file holds K-3's row while its structure is written (posted, not
    // committed), and lets it go before the surveys.
    HeldRow held;
    HoldProjectBetween(driver, held, "K-3", "TImport_MasterProject", "TImport_Survey");
    ASSERT_TRUE(driver.Run(nullptr));
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("%1 'K-3': ").arg(CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text())))
        << errors.first().toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PROJECTJOB j join PROJECT p on p.PROJECTID = j.PROJECTID where p.PROJECTNO = 'K-3'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PROJECTPAYMENT t join PROJECT p on p.PROJECTID = t.ID where p.PROJECTNO = 'K-3'")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from PROJECTJOB j join PROJECT p on p.PROJECTID = j.PROJECTID where p.PROJECTNO = 'K-1'")),
              QStringLiteral("3"));
}

TEST_F(CutOffProjectsTest, ACaseTheNewFileRefusesIsAWarningNamingItAndNothingOfItIsWritten)
{
    Cases();
    // RMA-8, after the date, is of an item the new file will not have.
    Exec(OldPath, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('C', 'Kipas', 0, 'PCS')")});
    Claim("RMA-8", ProjectDay(2026, 7, 4), TDateTime(), "C");
    const QStringList open = OpenCases(OldPath);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_RMAAfter")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("delete from ITEM where ITEMNO = 'C'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
    const QStringList warnings = driver.GetErrorLog().Warnings;
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("%1 'RMA-8': ").arg(CutOffProjectText::STR_RMA.Text()))) << warnings.first().toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from RMA where RMANO = 'RMA-8'")), QStringLiteral("0"));
    QStringList expected = open;
    expected.removeIf([](const QString& r) { return r.startsWith(QLatin1String("RMA-8|")); });
    EXPECT_EQ(CarriedCases(NewPath), expected);
}

TEST_F(CutOffProjectsTest, AClerkCutsACompanyWithProjectBillsAndMaterialsInUseAndTheFilesAgreeByPlainSums)
{
    ProjectDocuments();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList bills = Bills(OldPath), owings = BillOwings(OldPath), materials = Materials(OldPath), figures = ProjectFigures(OldPath);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    const QStringList labour = LabourCosts(OldPath), surveys = Surveys(OldPath), yearEndBalances = Balances(OldPath, yearEnd);
    ASSERT_EQ(Rows(OldPath, QStringLiteral("select INVOICENO, PROJECTPMTSEQ from ARINV where PROJECTPMTSEQ is not null order by 1")),
              (QStringList{QStringLiteral("PB-1|1"), QStringLiteral("PB-2|2"), QStringLiteral("PB-3|3")}));
    ASSERT_EQ(materials.size(), 8) << materials.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(materials.last(), QStringLiteral("MIU-1|TK|2|25000|6305|1405"));
    // At the date PB-2 is owed but for the 1,000 received, PB-1 whole (the down payment PB-2 used
    // aside); PB-3 is not there yet.
    ASSERT_EQ(owings.size(), 3) << owings.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(owings[2], QStringLiteral("PB-3|0"));

    {
        TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
        driver.SetCutOffDate(date);
        EXPECT_FALSE(driver.KindsNotCarried().contains(CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text()));
    }
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    // Each bill whole under its own number and term, those by the date dated at it and owing what
    // they owed, the one after it on its own date.
    EXPECT_EQ(Bills(NewPath), bills);
    EXPECT_EQ(BillOwings(NewPath), owings);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select INVOICENO, INVOICEDATE from ARINV where PROJECTPMTSEQ is not null order by 1")),
              (QStringList{QStringLiteral("PB-1|2026-06-30"), QStringLiteral("PB-2|2026-06-30"), QStringLiteral("PB-3|2026-07-15")}));
    // Each material in use whole at the same cost, those of the old period at the date, the one
    // after it on its own date.
    EXPECT_EQ(Materials(NewPath), materials);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select USEDNO, USEDDATE from MATINUSED order by 1")),
              (QStringList{QStringLiteral("MIU-1|2026-06-30"), QStringLiteral("MIU-2|2026-06-30"), QStringLiteral("MIU-3|2026-07-08")}));
    EXPECT_EQ(ProjectFigures(NewPath), figures);
    EXPECT_EQ(LabourCosts(NewPath), labour);
    EXPECT_EQ(Surveys(NewPath).size(), 4);
    // The ledger, the persons and the stock as the old file had them.
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
    // And at the year's end, with what came after the date.
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
}

TEST_F(CutOffProjectsTest, ABillTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    ProjectDocuments();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    // Another user of the new file holds K-1's row while the bills are written (posted, not
    // committed), and lets it go before the overpayments are carried.
    HeldRow held;
    HoldProjectBetween(driver, held, "K-1", "TImport_Bill", "TImport_OverpayCR");
    ASSERT_TRUE(driver.Run(nullptr));
    const QStringList errors = driver.GetErrorLog().Errors;
    const QString prefix = QStringLiteral("%1 - %2 '%3': ").arg(CutOffText::STR_KIND_SALES_INVOICE.Text(), CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text());
    ASSERT_GE(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(prefix.arg(QStringLiteral("PB-1")))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(prefix.arg(QStringLiteral("PB-2")))) << errors[1].toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINV where INVOICENO in ('PB-1', 'PB-2')")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINVDET d where not exists(select 1 from ARINV a where a.ARINVOICEID = "
                                             "d.ARINVOICEID)")),
              QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARDPDET")), QStringLiteral("0"));
    // The materials in use carried all the same.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from MATINUSED")), QStringLiteral("3"));
}

TEST_F(CutOffProjectsTest, ARollOverAfterTheDateKeepsTheSerialNumbersOfTheItemsItFinishes)
{
    Sheets();
    SerialItem();
    RebuildOldHistories();
    const QStringList serials = SerialsAfter(OldPath), yearEndStock = ItemState(OldPath, QDate(2026, 12, 31));
    ASSERT_EQ(serials.size(), 2) << serials.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(serials[0].contains(QStringLiteral("|P-1|2027-01-31|"))) << serials[0].toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    // The roll-over done again carries both numbers in, each with its expiry.
    EXPECT_EQ(SerialsAfter(NewPath), serials);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), yearEndStock);
}

TEST_F(CutOffProjectsTest, AMaterialInAUnitItsItemNoLongerHasKeepsItAndTheItemGetsItsOwnUnitsBack)
{
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1"),
                       QStringLiteral("update ITEM set UNIT2 = 'DUS', RATIO2 = 2 where ITEMNO = 'B'")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"B", "1"}}, "DUS");
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 8), {{"B", "1"}}, "DUS");
        // The budget line in that unit too; then the item gives the unit up.
        Exec(OldPath, {QStringLiteral("update PROJECTBUDGETITEM set UNIT = 'DUS', UNITRATIO = 2 where ITEMNO = 'B' and BUDGETTYPE <> 0"),
                       QStringLiteral("update ITEM set UNIT2 = null, RATIO2 = null where ITEMNO = 'B'")});
    });
    const QDate date(2026, 6, 30);
    const QStringList materials = Materials(OldPath), balances = Balances(OldPath, date), stock = ItemState(OldPath, date);
    const QString budget = QStringLiteral("select b.ITEMNO, b.UNIT, b.UNITRATIO, b.QUANTITY, b.BUDGETTYPE from PROJECTBUDGETITEM b join PROJECT p on "
                                          "p.PROJECTID = b.ID where p.PROJECTNO = 'K-1' order by 5, 1, 2");
    const QString units = QStringLiteral("select ITEMNO, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = 'B'");
    const QStringList budgets = Rows(OldPath, budget), itemUnits = Rows(OldPath, units);
    ASSERT_TRUE(budgets.join(QLatin1Char(' ')).contains(QStringLiteral("B|DUS|2|"))) << budgets.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(materials.join(QLatin1Char(' ')).contains(QStringLiteral("MIU-1|B|1|DUS|2|"))) << materials.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Materials(NewPath), materials);
    EXPECT_EQ(Rows(NewPath, budget), budgets);
    EXPECT_EQ(Rows(NewPath, units), itemUnits);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
}

TEST_F(CutOffProjectsTest, AReplacementAfterTheDateKeepsItsSerialNumbersAndTheScrappedNumbersExpiry)
{
    Sheets();
    SerialItem();
    Exec(OldPath, {QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1")});
    // The customer's pump P-9 replaced on 14 July by P-1 from stock, P-9 scrapped; its expiry
    // was then set to the end of May.
    Claim("RMA-9", ProjectDay(2026, 7, 13), TDateTime(), "P", "P-9");
    Action("ACT-9", "RMA-9", ProjectDay(2026, 7, 14), TdmRMA::atReplaced, "1", "P-1");
    Exec(OldPath, {QStringLiteral("update SERIALNUMBERS set EXPIREDDATE = '2027-05-31' where SERIALNUMBER = 'P-9'")});
    RebuildOldHistories();
    const QStringList serials = SerialsAfter(OldPath), yearEndStock = ItemState(OldPath, QDate(2026, 12, 31));
    ASSERT_EQ(serials.size(), 4) << serials.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(serials.join(QLatin1Char(' ')).contains(QStringLiteral("|P-9|2027-05-31|1|1|1"))) << serials.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(SerialsAfter(NewPath), serials);
    EXPECT_EQ(ItemState(NewPath, QDate(2026, 12, 31)), yearEndStock);
}

TEST_F(CutOffProjectsTest, AMaterialInUseTheNewFileRefusesIsAnErrorNamingItAndNothingOfItIsWritten)
{
    ProjectDocuments();
    const QDate date(2026, 6, 30);
    const QStringList stock = ItemState(OldPath, date);
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver, QStringLiteral("company1.fdb"), date);
    // Another user of the new file holds K-1's row while the materials of the old period are
    // written, and lets it go before the labour costs.
    HeldRow held;
    HoldProjectBetween(driver, held, "K-1", "TImport_MIU", "TImport_ProjectPayment");
    ASSERT_TRUE(driver.Run(nullptr));
    const QStringList errors = driver.GetErrorLog().Errors;
    ASSERT_GE(errors.size(), 2) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("%1 'MIU-1': ").arg(CutOffProjectText::STR_MATERIAL_IN_USED.Text()))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("%1 'MIU-2': ").arg(CutOffProjectText::STR_MATERIAL_IN_USED.Text()))) << errors[1].toStdString();
    // Neither document, nor the stock it would have been handed back first.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select USEDNO from MATINUSED order by 1")), QStringList{QStringLiteral("MIU-3")});
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMADJ where DESCRIPTION containing 'MIU-'")), QStringLiteral("0"));
    EXPECT_EQ(ItemState(NewPath, date), stock);
}

// SI-31 after the date bills ACT-3's component; the copy of ACT-3 is then renumbered in the new
// file before the invoices are pointed at the actions: SI-31 is carried whole without the link,
// and a warning names it, the action and the component line.
TEST_F(CutOffProjectsTest, AnInvoiceLineWhoseActionTheNewFileLacksIsCarriedWithoutItsLinkAndNamed)
{
    Cases();
    const QString seq = Scalar(OldPath, QStringLiteral("select d.RMACOMPONENTSEQ from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID "
                                                       "where i.INVOICENO = 'SI-31'"));
    const QStringList billed = BilledAfter(OldPath);
    ASSERT_EQ(billed.size(), 1) << billed.join(QLatin1Char('\n')).toStdString();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    driver.BeforeStage = [&driver](const QString& stage) {
        if (stage == QLatin1String("TImport_RMAInvoiceLinks")) {
            TIBSQL& q = driver.Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update ACTIONACTIVITY set ACTIVITYNO = 'ACT-3X' where ACTIVITYNO = 'ACT-3'"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_EQ(driver.GetErrorLog().Errors, QStringList());
    EXPECT_EQ(driver.GetErrorLog().Warnings,
              QStringList{Format(CutOffText::STR_LOG_LINE.Text(),
                                 {CutOffText::STR_KIND_SALES_INVOICE.Text(), QStringLiteral("SI-31"),
                                  Format(CutOffText::STR_LINK_NOT_FOUND.Text(), {CutOffProjectText::STR_RMA_ACTION.Text(), QStringLiteral("ACT-3"), seq})})});
    EXPECT_EQ(BilledAfter(NewPath), QStringList());
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select d.ITEMNO, d.QUANTITY, coalesce(d.ACTIONACTIVITYID, 0) from ARINVDET d join ARINV i on "
                                           "i.ARINVOICEID = d.ARINVOICEID where i.INVOICENO = 'SI-31'")),
              Rows(OldPath, QStringLiteral("select d.ITEMNO, d.QUANTITY, 0 from ARINVDET d join ARINV i on i.ARINVOICEID = d.ARINVOICEID "
                                           "where i.INVOICENO = 'SI-31'")));
}

TEST_F(CutOffProjectsTest, AMaterialInUseCostsTheProjectTheSameWhenStockWasBoughtDearerBeforeTheDate)
{
    // A taken on 12 June at the cost of the units then on hand; five more bought on 20 June at
    // ten times that, and one more taken after the date.
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"A", "2"}});
        Adjust(QDate(2026, 6, 20), 1, "A", 5, "50000");
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 8), {{"A", "1"}});
    });
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList materials = Materials(OldPath), figures = ProjectFigures(OldPath);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Materials(NewPath), materials);
    EXPECT_EQ(ProjectFigures(NewPath), figures);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

TEST_F(CutOffProjectsTest, ABillPaidInPartBeforeAndInPartAfterTheDateOwesTheSameAtTheDateAndAfter)
{
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'")});
        ProjectBill("PB-1", project, ProjectDay(2026, 6, 5));
        const int second = ProjectBill("PB-2", project, ProjectDay(2026, 6, 20));
        SalesReceipt("CR-P1", ledgertest::Customer, QDate(2026, 6, 28), second, "1000");
        SalesReceipt("CR-P2", ledgertest::Customer, QDate(2026, 7, 3), second, "2500");
    });
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QString owingAt = QStringLiteral("select a.INVOICENO, o.OWING from ARINV a left join OWING_SI('%1', a.ARINVOICEID) o on 1 = 1 "
                                           "where a.PROJECTPMTSEQ is not null order by 1");
    const QString receipts = QStringLiteral("select r.SEQUENCENO, r.PAYMENTDATE, a.INVOICENO, d.PAYMENTAMOUNT from ARINVPMT d join ARPMT r on r.PAYMENTID = "
                                            "d.PAYMENTID join ARINV a on a.ARINVOICEID = d.INVPMTID where r.PAYMENTDATE > '2026-06-30' order by 1, 3");
    const QStringList atDate = Rows(OldPath, owingAt.arg(date.toString(Qt::ISODate))), atYearEnd = Rows(OldPath, owingAt.arg(yearEnd.toString(Qt::ISODate)));
    const QStringList balances = Balances(OldPath, date), yearEndBalances = Balances(OldPath, yearEnd), after = Rows(OldPath, receipts);
    ASSERT_EQ(after.size(), 1) << after.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Rows(NewPath, owingAt.arg(date.toString(Qt::ISODate))), atDate);
    EXPECT_EQ(Rows(NewPath, owingAt.arg(yearEnd.toString(Qt::ISODate))), atYearEnd);
    EXPECT_EQ(Rows(NewPath, receipts), after);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
}

TEST_F(CutOffProjectsTest, ABillWithALineOfStockIsCarriedWithItsLineBeforeAndAfterTheDate)
{
    // Each term's bill also sells a unit of A from the first warehouse.
    Projects([&](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'"),
                       QStringLiteral("update ITEM set SALESGLACCNT = '4102' where ITEMNO = 'A'")});
        StockBill("PB-1", project, ProjectDay(2026, 6, 5));
        StockBill("PB-2", project, ProjectDay(2026, 7, 15));
    });
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList bills = Bills(OldPath), owings = BillOwings(OldPath);
    const QStringList balances = Balances(OldPath, date), yearEndBalances = Balances(OldPath, yearEnd);
    const QStringList stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    ASSERT_TRUE(bills.join(QLatin1Char(' ')).contains(QStringLiteral("PB-2|A|1|5000"))) << bills.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Bills(NewPath), bills);
    EXPECT_EQ(BillOwings(NewPath), owings);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
}

// The serial numbers of materials in use, with the numbers asked for or forced (FORCESN 0, 1).
class CutOffSerialMaterialsTest : public CutOffProjectsTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(NumbersAskedOrForced, CutOffSerialMaterialsTest, ::testing::Values(0, 1));

TEST_P(CutOffSerialMaterialsTest, AMaterialInUseOfAnItemWithSerialNumbersKeepsItsNumbers)
{
    // B keeps serial numbers: B-1 came in with the first of its stock and went out with MIU-1,
    // B-2 came in with it too and went out with MIU-2 after the date.
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"B", "1"}});
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 8), {{"B", "1"}});
        Exec(OldPath, {QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = %1 where ITEMNO = 'B'").arg(GetParam()),
                       QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'B-1', 1, 'B')"),
                       QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'B-2', 1, 'B')"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select first 1 ITEMHISTID, 901, 1, 1 from "
                                      "ITEMHIST where ITEMNO = 'B' and QUANTITY > 0 order by TXDATE, ITEMHISTID"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select first 1 ITEMHISTID, 902, 1, 1 from "
                                      "ITEMHIST where ITEMNO = 'B' and QUANTITY > 0 order by TXDATE, ITEMHISTID"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select d.ITEMHISTID, 901, 1, -1 from "
                                      "MATINUSEDITEM d join MATINUSED m on m.ID = d.ID where m.USEDNO = 'MIU-1'"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select d.ITEMHISTID, 902, 1, -1 from "
                                      "MATINUSEDITEM d join MATINUSED m on m.ID = d.ID where m.USEDNO = 'MIU-2'")});
    });
    const QString numbers = QStringLiteral("select m.USEDNO, s.SERIALNUMBER, h.QUANTITY, h.SNSIGN from MATINUSEDITEM d join MATINUSED m on m.ID = d.ID "
                                           "join SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on s.SNID = h.SNID order by 1, 2");
    const QStringList used = Rows(OldPath, numbers);
    ASSERT_EQ(used.size(), 2) << used.join(QLatin1Char(' ')).toStdString();

    const QString inStock = QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h join SERIALNUMBERS s on s.SNID = "
                                           "h.SNID join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID where i.TXDATE <= '%1' group by 1 order by 1");
    const QStringList atDate = Rows(OldPath, inStock.arg(QStringLiteral("2026-06-30"))), atYearEnd = Rows(OldPath, inStock.arg(QStringLiteral("2026-12-31")));

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Rows(NewPath, numbers), used);
    // B-2 in stock at the date, neither after MIU-2.
    EXPECT_EQ(Rows(NewPath, inStock.arg(QStringLiteral("2026-06-30"))), atDate);
    EXPECT_EQ(Rows(NewPath, inStock.arg(QStringLiteral("2026-12-31"))), atYearEnd);
}

// The serial numbers of a project bill's stock lines, with the numbers asked for or forced.
class CutOffSerialBillsTest : public CutOffProjectsTest, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(NumbersAskedOrForced, CutOffSerialBillsTest, ::testing::Values(0, 1));

TEST_P(CutOffSerialBillsTest, AProjectBillSellingAnItemWithSerialNumbersKeepsItsNumbers)
{
    // B keeps serial numbers: B-1 came in with the first of its stock and went out with PB-1 by
    // the date, B-2 came in with it too and went out with PB-2 after it.
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'"),
                       QStringLiteral("update ITEM set SALESGLACCNT = '4102' where ITEMNO = 'B'")});
        StockBill("PB-1", project, ProjectDay(2026, 6, 5), "B");
        StockBill("PB-2", project, ProjectDay(2026, 7, 15), "B");
        Exec(OldPath, {QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = %1 where ITEMNO = 'B'").arg(GetParam()),
                       QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'B-1', 1, 'B')"),
                       QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (902, 'B-2', 1, 'B')"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select first 1 ITEMHISTID, 901, 1, 1 from "
                                      "ITEMHIST where ITEMNO = 'B' and QUANTITY > 0 order by TXDATE, ITEMHISTID"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select first 1 ITEMHISTID, 902, 1, 1 from "
                                      "ITEMHIST where ITEMNO = 'B' and QUANTITY > 0 order by TXDATE, ITEMHISTID"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select d.ITEMHISTID, 901, 1, -1 from "
                                      "ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where a.INVOICENO = 'PB-1' and d.ITEMNO = 'B'"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select d.ITEMHISTID, 902, 1, -1 from "
                                      "ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where a.INVOICENO = 'PB-2' and d.ITEMNO = 'B'")});
    });
    RebuildOldHistories();
    const QString numbers = QStringLiteral("select a.INVOICENO, d.ITEMNO, s.SERIALNUMBER, h.QUANTITY, h.SNSIGN from ARINVDET d join ARINV a on "
                                           "a.ARINVOICEID = d.ARINVOICEID join SNHISTORY h on h.ITEMHISTID = d.ITEMHISTID join SERIALNUMBERS s on "
                                           "s.SNID = h.SNID order by 1, 3");
    const QString inStock = QStringLiteral("select s.SERIALNUMBER, sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h join SERIALNUMBERS s on s.SNID = "
                                           "h.SNID join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID where i.TXDATE <= '%1' group by 1 order by 1");
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList sold = Rows(OldPath, numbers), bills = Bills(OldPath);
    const QStringList atDate = Rows(OldPath, inStock.arg(QStringLiteral("2026-06-30"))), atYearEnd = Rows(OldPath, inStock.arg(QStringLiteral("2026-12-31")));
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    ASSERT_EQ(sold, (QStringList{QStringLiteral("PB-1|B|B-1|1|-1"), QStringLiteral("PB-2|B|B-2|1|-1")}));
    ASSERT_EQ(atDate, (QStringList{QStringLiteral("B-1|0"), QStringLiteral("B-2|1")}));

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Bills(NewPath), bills);
    // Each bill's line with the number it sold; B-2 in stock at the date, neither after PB-2.
    EXPECT_EQ(Rows(NewPath, numbers), sold);
    EXPECT_EQ(Rows(NewPath, inStock.arg(QStringLiteral("2026-06-30"))), atDate);
    EXPECT_EQ(Rows(NewPath, inStock.arg(QStringLiteral("2026-12-31"))), atYearEnd);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
    // The number is forced again once the run is over, as the old file has it.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select FORCESN from ITEM where ITEMNO = 'B'")), QString::number(GetParam()));
}

TEST_F(CutOffProjectsTest, ABillUsingTwoDownPaymentsLeavesEachOwingWhatItOwedAtTheDate)
{
    // The down-payment term's bill PB-1 holds a second down-payment line for materials; PB-2 by
    // the date and PB-3 after it each use both.
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'")});
        StockBill("PB-1", project, ProjectDay(2026, 6, 5), nullptr, "250000");
        ProjectBill("PB-2", project, ProjectDay(2026, 6, 20));
        ProjectBill("PB-3", project, ProjectDay(2026, 7, 15));
    });
    RebuildOldHistories();
    // What each down-payment line has left at a date, by what the bills dated by then used of it.
    const QString left = QStringLiteral("select a.INVOICENO, d.ITEMOVDESC, d.BRUTOUNITPRICE, d.BRUTOUNITPRICE - coalesce((select sum(u.BRUTOUNITPRICE) "
                                        "from ARDPDET u join ARINV b on b.ARINVOICEID = u.ARINVOICEID where u.DPID = d.ARINVOICEID and u.DPSEQ = "
                                        "d.SEQ and b.INVOICEDATE <= '%1'), 0) from ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where "
                                        "d.ITEMNO = '-1' order by 1, d.SEQ");
    const QString used = QStringLiteral("select a.INVOICENO, m.INVOICENO, l.ITEMOVDESC, u.BRUTOUNITPRICE from ARDPDET u join ARINV a on a.ARINVOICEID = "
                                        "u.ARINVOICEID join ARINV m on m.ARINVOICEID = u.DPID join ARINVDET l on l.ARINVOICEID = u.DPID and l.SEQ = "
                                        "u.DPSEQ order by 1, 3");
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList atDate = Rows(OldPath, left.arg(QStringLiteral("2026-06-30"))), atYearEnd = Rows(OldPath, left.arg(QStringLiteral("2026-12-31")));
    const QStringList uses = Rows(OldPath, used), owings = BillOwings(OldPath);
    const QStringList balances = Balances(OldPath, date), yearEndBalances = Balances(OldPath, yearEnd);
    ASSERT_EQ(atDate.size(), 2) << atDate.join(QLatin1Char(' ')).toStdString();
    ASSERT_EQ(uses.size(), 4) << uses.join(QLatin1Char(' ')).toStdString();
    ASSERT_NE(atDate[0].section(QLatin1Char('|'), 3), atDate[0].section(QLatin1Char('|'), 2)) << atDate[0].toStdString();
    ASSERT_NE(atDate[1].section(QLatin1Char('|'), 3), atDate[1].section(QLatin1Char('|'), 2)) << atDate[1].toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, used), uses);
    EXPECT_EQ(Rows(NewPath, left.arg(QStringLiteral("2026-06-30"))), atDate);
    EXPECT_EQ(Rows(NewPath, left.arg(QStringLiteral("2026-12-31"))), atYearEnd);
    EXPECT_EQ(BillOwings(NewPath), owings);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
}

TEST_F(CutOffProjectsTest, AMaterialWhoseItemItsProjectsBudgetNoLongerNamesIsCarriedAsUsedOutsideTheBudget)
{
    // B went into K-1 by the date and after it; the file lost B's budget lines since.
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"A", "1"}, {"B", "1"}});
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 8), {{"B", "1"}});
        Exec(OldPath, {QStringLiteral("delete from PROJECTBUDGETITEM where ITEMNO = 'B' and ID = (select PROJECTID from PROJECT where PROJECTNO = 'K-1')")});
    });
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QString budget = QStringLiteral("select b.ITEMNO, b.UNIT, b.QUANTITY, b.BUDGETTYPE, b.STANDARDCOST from PROJECTBUDGETITEM b join PROJECT p "
                                          "on p.PROJECTID = b.ID where p.PROJECTNO = 'K-1' order by 4, 1");
    const QStringList materials = Materials(OldPath), figures = ProjectFigures(OldPath), budgets = Rows(OldPath, budget);
    const QStringList balances = Balances(OldPath, date), stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    ASSERT_FALSE(budgets.join(QLatin1Char(' ')).contains(QStringLiteral("B|"))) << budgets.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(materials.join(QLatin1Char(' ')).contains(QStringLiteral("MIU-2|B|1|"))) << materials.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Materials(NewPath), materials);
    EXPECT_EQ(ProjectFigures(NewPath), figures);
    // The budget as it was, B on it as used outside it (both documents' two units) without a cost.
    QStringList expected = budgets;
    expected << Rows(NewPath, QStringLiteral("select ITEMNO, UNIT1, 2, 2, 0 from ITEM where ITEMNO = 'B'"));
    expected.sort();
    QStringList carried = Rows(NewPath, budget);
    carried.sort();
    EXPECT_EQ(carried, expected);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

TEST_F(CutOffProjectsTest, MaterialsOfProjectsEndedBeforeTheirDocumentsAreCarriedAndTheProjectsEndAgain)
{
    // K-2 ended on 31 May took B on 12 June and 2 July; K-1 ending on 20 July took A on 25 July:
    // each saved before its project's ending was entered.
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"B", "1"}}, nullptr, nullptr, "K-2");
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 2), {{"B", "1"}}, nullptr, nullptr, "K-2");
        MaterialInUse("MIU-3", ProjectDay(2026, 7, 25), {{"A", "1"}});
    });
    RebuildOldHistories();
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QString endings = QStringLiteral("select p.PROJECTNO, p.FINISHED, p.TYPEOFPROJECT, e.ENDINGDATE from PROJECT p left join PROJECTENDING e on "
                                           "e.PROJECTID = p.PROJECTID where p.PROJECTNO in ('K-1', 'K-2') order by 1");
    const QString perProject = QStringLiteral("select m.USEDNO, p.PROJECTNO, (select sum(h.BASEAMOUNT) from GLHIST h where h.GLHISTID = m.GLHISTID "
                                              "and h.GLACCOUNT = '1320') from MATINUSED m join PROJECT p on p.PROJECTID = m.PROJECTID order by 1");
    const QStringList materials = Materials(OldPath), ended = Rows(OldPath, endings), costs = Rows(OldPath, perProject);
    const QStringList balances = Balances(OldPath, date), yearEndBalances = Balances(OldPath, yearEnd);
    const QStringList stock = ItemState(OldPath, date), yearEndStock = ItemState(OldPath, yearEnd);
    ASSERT_EQ(ended, (QStringList{QStringLiteral("K-1|1|1|2026-07-20"), QStringLiteral("K-2|1|1|2026-05-31")}));

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Materials(NewPath), materials);
    EXPECT_EQ(Rows(NewPath, perProject), costs);
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select USEDNO, USEDDATE from MATINUSED order by 1")),
              (QStringList{QStringLiteral("MIU-1|2026-06-30"), QStringLiteral("MIU-2|2026-07-02"), QStringLiteral("MIU-3|2026-07-25")}));
    EXPECT_EQ(Rows(NewPath, endings), ended);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
    EXPECT_EQ(ItemState(NewPath, date), stock);
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndStock);
}

TEST_F(CutOffProjectsTest, ABillUsingAnOrdinaryDownPaymentBesidesItsTermsKeepsWhatEachOwesAtTheDateAndAfter)
{
    // DP-9, a down payment of the customer outside the project, paid 300 000 on 8 June: PB-2 by
    // the date takes 100 000 of it beside the term's down payment, PB-3 after the date 50 000.
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'")});
        ProjectBill("PB-1", project, ProjectDay(2026, 6, 5));
        auto db = testsupport::OpenCompany(OldPath);
        int downPayment = 0;
        {
            TdmARInvoice dp(nullptr, false, 1, nullptr, db.get());
            dp.IsRegisterEvent = false;
            dp.ConnectDatabase();
            dp.OpenInvoice(-1);
            dp.EnteredInvoiceNo = QStringLiteral("DP-9");
            dp.SetCustomerID(ledgertest::Customer);
            dp.SetInvoiceDate(ProjectDay(2026, 6, 8));
            dp.MakeDPInvoice(false, 0, 0, false);
            dp.AppendDPLine(ProjectAmount("300000"), QString(), QString(), 0);
            dp.SaveAndCommit();
            downPayment = dp.Header().ARInvoiceID;
        }
        const auto bill = [&](const char* number, TDateTime date, const char* used) {
            TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QString::fromLatin1(number);
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetInvoiceDate(date);
            dm.SetProjectAndNextTerm(project);
            dm.UseDPInvoices({downPayment});
            for (int k = 0; k < dm.DPUseCount(); ++k)
                if (dm.DPUse(k).DPID == downPayment)
                    dm.SetDPUseAmount(k, ProjectAmount(used));
            dm.SaveAndCommit();
        };
        bill("PB-2", ProjectDay(2026, 6, 20), "100000");
        bill("PB-3", ProjectDay(2026, 7, 15), "50000");
    });
    RebuildOldHistories();
    // What the down payments have left at a date, per down-payment invoice.
    const QString left = QStringLiteral("select a.INVOICENO, sum(d.BRUTOUNITPRICE - coalesce((select sum(u.BRUTOUNITPRICE) from ARDPDET u join "
                                        "ARINV b on b.ARINVOICEID = u.ARINVOICEID where u.DPID = d.ARINVOICEID and u.DPSEQ = d.SEQ and "
                                        "b.INVOICEDATE <= '%1'), 0)) from ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where "
                                        "d.ITEMNO = '-1' and a.INVOICEDATE <= '%1' group by 1 order by 1");
    const QString used = QStringLiteral("select a.INVOICENO, m.INVOICENO, sum(u.BRUTOUNITPRICE) from ARDPDET u join ARINV a on a.ARINVOICEID = "
                                        "u.ARINVOICEID join ARINV m on m.ARINVOICEID = u.DPID group by 1, 2 order by 1, 2");
    const QString owing = QStringLiteral("select a.INVOICENO, o.OWING from ARINV a left join OWING_SI('%1', a.ARINVOICEID) o on 1 = 1 where "
                                         "a.INVOICEDATE <= '%1' and o.OWING <> 0 order by 1");
    const QDate date(2026, 6, 30), yearEnd(2026, 12, 31);
    const QStringList uses = Rows(OldPath, used);
    const QStringList atDate = Rows(OldPath, left.arg(QStringLiteral("2026-06-30"))), atYearEnd = Rows(OldPath, left.arg(QStringLiteral("2026-12-31")));
    const QStringList owingAtDate = Rows(OldPath, owing.arg(QStringLiteral("2026-06-30")));
    const QStringList owingAtYearEnd = Rows(OldPath, owing.arg(QStringLiteral("2026-12-31")));
    const QStringList balances = Balances(OldPath, date), yearEndBalances = Balances(OldPath, yearEnd);
    ASSERT_TRUE(uses.contains(QStringLiteral("PB-2|DP-9|100000"))) << uses.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(uses.contains(QStringLiteral("PB-3|DP-9|50000"))) << uses.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(atDate.contains(QStringLiteral("DP-9|200000"))) << atDate.join(QLatin1Char(' ')).toStdString();

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(LogWarnings, QStringList());
    EXPECT_EQ(Rows(NewPath, used), uses);
    EXPECT_EQ(Rows(NewPath, left.arg(QStringLiteral("2026-06-30"))), atDate);
    EXPECT_EQ(Rows(NewPath, left.arg(QStringLiteral("2026-12-31"))), atYearEnd);
    EXPECT_EQ(Rows(NewPath, owing.arg(QStringLiteral("2026-06-30"))), owingAtDate);
    EXPECT_EQ(Rows(NewPath, owing.arg(QStringLiteral("2026-12-31"))), owingAtYearEnd);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
}

TEST_F(CutOffProjectsTest, TwoRunsAtTheSameDateWriteTheSameProjectFiles)
{
    // K-1 with bills, materials (one of a serial-numbered item) and labour, a sheet open at the
    // date and cases open at it, cut twice at 30 June.
    ProjectDocuments();
    const auto figures = [](const QString& path) {
        QStringList rows = Bills(path);
        rows << BillOwings(path) << Materials(path) << LabourCosts(path) << Surveys(path)
             << ProjectStructure(path, QStringLiteral("'K-1', 'K-2'")) << Balances(path, QDate(2026, 6, 30))
             << Balances(path, QDate(2026, 12, 31)) << ItemState(path, QDate(2026, 6, 30)) << ItemState(path, QDate(2026, 12, 31));
        rows << Rows(path, QStringLiteral("select a.ADJNO, a.ADJDATE, a.DESCRIPTION, d.ITEMNO, d.QTYDIFFERENCE, d.VALUEDIFFERENCE from ITEMADJ a "
                                          "join ITADJDET d on d.ITEMADJID = a.ITEMADJID order by 1, d.SEQ"));
        rows << Rows(path, QStringLiteral("select JVNUMBER, TRANSDATE, TRANSTYPE, TRANSDESCRIPTION from JV order by 1"));
        rows << Rows(path, QStringLiteral("select INVOICENO, INVOICEDATE, CUSTOMERID, INVOICEAMOUNT from ARINV order by 1"));
        return rows;
    };
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    const QStringList firstErrors = LogErrors, firstWarnings = LogWarnings;
    const QStringList first = figures(NewPath);
    EXPECT_TRUE(CutThroughTheWizard(QStringLiteral("company2.fdb"))) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, firstErrors);
    EXPECT_EQ(LogWarnings, firstWarnings);
    const QString second = Company.FileInFolder(QStringLiteral("company2.fdb"));
    EXPECT_EQ(figures(second), first);
}

TEST_F(CutOffProjectsTest, AMaterialBudgetedOutsideTheBudgetLeavesTheProjectsFiguresAsTheOldFileHasThem)
{
    // B went into K-1 by the date and after it; the file lost B's budget lines since.
    Projects([this](int) {
        Exec(OldPath, {QStringLiteral("update USERS set MATINUSEDC = 1, MATINUSEDE = 1, MATINUSEDD = 1 where USERID = 1")});
        MaterialInUse("MIU-1", ProjectDay(2026, 6, 12), {{"A", "1"}, {"B", "1"}});
        MaterialInUse("MIU-2", ProjectDay(2026, 7, 8), {{"B", "1"}});
        Exec(OldPath, {QStringLiteral("delete from PROJECTBUDGETITEM where ITEMNO = 'B' and ID = (select PROJECTID from PROJECT where PROJECTNO = 'K-1')")});
    });
    RebuildOldHistories();
    // The project's own figures and what its budget costs in all, by plain sums.
    const QString project = QStringLiteral("select p.PROJECTNO, p.RABAMOUNT, p.PROJECTAMOUNT, p.BUDGETAMOUNT, p.SERVICEAMOUNT, (select "
                                           "sum(b.QUANTITY * b.STANDARDCOST) from PROJECTBUDGETITEM b where b.ID = p.PROJECTID), (select "
                                           "sum(c.QUANTITY * c.STANDARDCOST) from PROJECTBUDGETCOST c where c.ID = p.PROJECTID) from PROJECT p where "
                                           "p.PROJECTNO = 'K-1'");
    const QStringList figures = Rows(OldPath, project), perProject = ProjectFigures(OldPath);
    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Rows(NewPath, project), figures);
    EXPECT_EQ(ProjectFigures(NewPath), perProject);
}

TEST_F(CutOffProjectsTest, ABillWithAStockLineTheNewFileRefusesLeavesNoStockHandedBack)
{
    // PB-1 by the date sells a unit of B, which keeps serial numbers (B-1 goes out with it).
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2310', 'Termin proyek', 14, 1)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2310'"),
                       QStringLiteral("update ITEM set SALESGLACCNT = '4102' where ITEMNO = 'B'")});
        StockBill("PB-1", project, ProjectDay(2026, 6, 5), "B");
        Exec(OldPath, {QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"),
                       QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (901, 'B-1', 1, 'B')"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select first 1 ITEMHISTID, 901, 1, 1 from "
                                      "ITEMHIST where ITEMNO = 'B' and QUANTITY > 0 order by TXDATE, ITEMHISTID"),
                       QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select d.ITEMHISTID, 901, 1, -1 from "
                                      "ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where a.INVOICENO = 'PB-1' and d.ITEMNO = 'B'")});
    });
    RebuildOldHistories();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    // Another user of the new file holds K-1's row while the bills are written.
    HeldRow held;
    HoldProjectBetween(driver, held, "K-1", "TImport_Bill", "TImport_OverpayCR");
    ASSERT_TRUE(driver.Run(nullptr));
    const QStringList errors = driver.GetErrorLog().Errors;
    const QString prefix = QStringLiteral("%1 - %2 '%3': ").arg(CutOffText::STR_KIND_SALES_INVOICE.Text(), CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text());
    ASSERT_GE(errors.size(), 1) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors[0].startsWith(prefix.arg(QStringLiteral("PB-1")))) << errors[0].toStdString();
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARINV where INVOICENO = 'PB-1'")), QStringLiteral("0"));
    // Nothing of what its line would have handed back: no adjustment naming it, B-1 not back.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ITEMADJ where DESCRIPTION containing 'PB-1'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID where s.SERIALNUMBER = "
                                             "'B-1'")),
              QStringLiteral("0"));
}

TEST_F(CutOffProjectsTest, ADollarProjectsBillsOweWhatTheyOwedInDollarsAndRupiahAtTheDateAndAfter)
{
    // K-1 is the overseas buyer's, billed in dollars: PB-1 on 5 June at 15 000, PB-2 on 20 June at
    // 15 500 paid in part, PB-3 on 15 July at 16 000.
    Projects([this](int project) {
        Exec(OldPath, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2311', 'Termin proyek USD', 14, 2)"),
                       QStringLiteral("update PROJECT set PDDACCOUNT = '2311', LINKEDCUSTOMER = %1").arg(ledgertest::DollarCustomer)});
        auto db = testsupport::OpenCompany(OldPath);
        const auto bill = [&](const char* number, TDateTime date, const char* rate) {
            TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QString::fromLatin1(number);
            dm.SetCustomerID(ledgertest::DollarCustomer);
            dm.SetInvoiceDate(date);
            dm.SetRate(ProjectAmount(rate));
            dm.SetProjectAndNextTerm(project);
            dm.SaveAndCommit();
            return dm.Header().ARInvoiceID;
        };
        bill("PB-1", ProjectDay(2026, 6, 5), "15000");
        const int second = bill("PB-2", ProjectDay(2026, 6, 20), "15500");
        db.reset();
        SalesReceipt("CR-P2", ledgertest::DollarCustomer, QDate(2026, 6, 28), second, "10");
        db = testsupport::OpenCompany(OldPath);
        bill("PB-3", ProjectDay(2026, 7, 15), "16000");
    });
    RebuildOldHistories();
    const QString owing = QStringLiteral("select a.INVOICENO, a.RATE, o.OWING, o.OWINGDC from ARINV a left join OWING_SI('%1', a.ARINVOICEID) o on "
                                         "1 = 1 where a.PROJECTPMTSEQ is not null order by 1");
    const QStringList bills = Bills(OldPath), atDate = Rows(OldPath, owing.arg(QStringLiteral("2026-06-30")));
    const QStringList atYearEnd = Rows(OldPath, owing.arg(QStringLiteral("2026-12-31")));
    // The trial balance, each account in rupiah and in its own currency.
    const auto ledger = [](const QString& path, const char* at) {
        return Rows(path, QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT), sum(iif(coalesce(g.CURRENCYID, 1) = 1, h.BASEAMOUNT, h.PRIMEAMOUNT)) "
                                         "from GLHIST h join GLACCNT g on g.GLACCOUNT = h.GLACCOUNT where h.TRANSDATE <= '%1' group by 1 having "
                                         "sum(h.BASEAMOUNT) <> 0 or sum(iif(coalesce(g.CURRENCYID, 1) = 1, h.BASEAMOUNT, h.PRIMEAMOUNT)) <> 0 "
                                         "order by 1").arg(QLatin1String(at)));
    };
    const QStringList balances = ledger(OldPath, "2026-06-30"), yearEndBalances = ledger(OldPath, "2026-12-31");
    ASSERT_EQ(Scalar(OldPath, QStringLiteral("select count(*) from ARINV where PROJECTPMTSEQ is not null and CUSTOMERID = %1")
                                  .arg(ledgertest::DollarCustomer)),
              QStringLiteral("3"));

    EXPECT_TRUE(CutThroughTheWizard()) << LogErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(LogErrors, QStringList());
    EXPECT_EQ(Bills(NewPath), bills);
    EXPECT_EQ(Rows(NewPath, owing.arg(QStringLiteral("2026-06-30"))), atDate);
    EXPECT_EQ(Rows(NewPath, owing.arg(QStringLiteral("2026-12-31"))), atYearEnd);
    EXPECT_EQ(ledger(NewPath, "2026-06-30"), balances);
    EXPECT_EQ(ledger(NewPath, "2026-12-31"), yearEndBalances);
}

TEST_F(CutOffProjectsTest, ARunFailingHalfWayWhoseNewFileCannotBeRemovedLeavesItMarkedIncomplete)
{
    // Another user is in the new file when the materials step fails: the file cannot be dropped.
    ProjectDocuments();
    TCutOff driver(OldPath, nullptr, 1, LocalInfo(OldPath));
    PrepareDriver(driver);
    std::unique_ptr<TIBDatabase> other;
    driver.BeforeStage = [&](const QString& stage) {
        if (stage == QLatin1String("TImport_MIU")) {
            other = testsupport::OpenCompany(NewPath);
            throw Exception(QStringLiteral("Disk penuh"));
        }
    };
    EXPECT_THROW(driver.Run(nullptr), std::exception);
    other.reset();
    ASSERT_TRUE(QFile::exists(NewPath));
    // A file left behind says that its data is incomplete to whoever opens it.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = 'MOVE DATA INCOMPLETE' and STATUS <> 0")),
              QStringLiteral("1"));
}
