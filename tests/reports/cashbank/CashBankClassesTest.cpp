// The report classes and query objects of the cash-and-bank and audit reports: found by name once
// the program registered them, registered once however often the registration runs, their query
// objects' code lists, drill lines and captions, and the preparations they make on the definition
// being printed.
#include "CashBankFixture.h"

#include "model/NvObject.h"
#include "reports/other/AuditReports.h"
#include "reports/other/CashBankReportObjects.h"
#include "reports/other/CashBankReports.h"
#include "reports/other/OtherReports.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace cashbanktest;

using CashBankClassesTest = CashBankTest;

TEST_F(CashBankClassesTest, EveryClassIsRegisteredOnceAndFoundByName)
{
    const int classes = ReportClassRegistry().Count();
    const int objects = TRegisterObject::Instance().Count();
    RegisterOtherReports();
    RegisterCashBankReports();
    EXPECT_EQ(ReportClassRegistry().Count(), classes);
    EXPECT_EQ(TRegisterObject::Instance().Count(), objects);
    for (const QString& name : CashBankReportClassNames()) {
        if (name == QLatin1String("TNvxReportLineSpacer_Bank"))
            continue;
        SCOPED_TRACE(name.toStdString());
        const TNvxReportClass* c = ReportClassRegistry().FindReportClass(name);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->GetReportTitle().isEmpty());
        EXPECT_EQ(c->Create(false)->Definition().Text("REPORTCLASSNAME"), name);
    }
    for (const QString& name : CashBankQueryObjectNames())
        EXPECT_GE(TRegisterObject::Instance().IndexOf(name), 0) << name.toStdString();
    // The bases are no reports of their own.
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportBank")), nullptr);
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportAudit")), nullptr);
}

TEST_F(CashBankClassesTest, TheQueryObjectsCarryTheirCodesDrillsAndCaptions)
{
    Indonesian.reset();
    TNvObjView_CashFlow_By_Account flow;
    flow.DefineFields();
    ASSERT_EQ(flow.TransType.ListValues().size(), 26);
    const auto label = [](TNvObjectProperty& p, const char* code) { return p.ListCaptions().value(p.ListValues().indexOf(QLatin1String(code))); };
    // Both period ends read "Period End".
    EXPECT_EQ(label(flow.TransType, "PEUGL"), QStringLiteral("Period End"));
    EXPECT_EQ(label(flow.TransType, "PEDPR"), QStringLiteral("Period End"));
    EXPECT_EQ(label(flow.TransType, "APORD"), QStringLiteral("Purchase Order"));
    EXPECT_EQ(flow.TransAmount.DrillDownScript(), QStringList{QStringLiteral("TRANSACTION##SELFTABLE.TRANSTYPE")});
    EXPECT_TRUE(flow.TransDescription.DrillDown());
    TNvObjPostDatedList cheques;
    cheques.DefineFields();
    EXPECT_EQ(cheques.ListType.ListValues().size(), 8);
    EXPECT_EQ(cheques.CustVendID.Caption(), QStringLiteral("Customer/Vendor"));
    TNvObjProjected_CashFlows flows;
    flows.DefineFields();
    EXPECT_EQ(flows.BaseAmount.Caption(), QStringLiteral("Receive Amount (IDR)"));
    EXPECT_EQ(flows.InvoiceNo.DrillDownScript(),
              (QStringList{QStringLiteral("IF (PROJECTED_CASHFLOWS.ARAP) = '0' THEN BEGIN"), QStringLiteral("PAGENAME##TShowPage_SalesInvoice"),
                           QStringLiteral("END ELSE IF (PROJECTED_CASHFLOWS.ARAP) = '1' THEN BEGIN"),
                           QStringLiteral("PAGENAME##TShowPage_PurchaseInvoice"), QStringLiteral("END;")}));
    TNvObjBankBook book;
    book.DefineFields();
    EXPECT_EQ(book.TransSource.ListValues().size(), 12);
    EXPECT_EQ(book.GLYear.Caption(), QStringLiteral("GLYEAR"));
    // A description of 2,100 characters keeps its first 2,020.
    book.Description.SetText(QString(2100, u'x'));
    EXPECT_EQ(book.Description.GetText().size(), 2020);
    TNvObjView_Audit_Trail audit;
    audit.DefineFields();
    EXPECT_EQ(audit.TypeCode.ListValues().size(), 62);
    EXPECT_EQ(audit.Status.ListCaptions(), (QStringList{QStringLiteral("Inserted"), QStringLiteral("Original"), QStringLiteral("Edited"),
                                                         QStringLiteral("Deleted"), QStringLiteral("Updated")}));
    TNvObjInvBsToValuation_Rpt difference;
    difference.DefineFields();
    EXPECT_EQ(label(difference.TransactionType, "102"), QStringLiteral("Purchase Invoice-Expense"));
    EXPECT_TRUE(difference.Amount.DrillDownScript().contains(QStringLiteral("PAGENAME##TShowPage_OtherPayment")));
    EXPECT_EQ(difference.Amount.DrillDownScript().last(), QStringLiteral("END;"));
    TNvObjView_WPTrialBalance paper;
    paper.DefineFields();
    EXPECT_EQ(paper.Debet.Caption(), QStringLiteral("User Balance Debit"));
}

// Before the query runs: the reconciliation summary titles its bank balance with the date (and
// puts the column back, hidden, into a format that lost it); the inventory difference places its
// explanation total right of the amount column.
TEST_F(CashBankClassesTest, ThePreparationsOfTheDefinitionBeingPrinted)
{
    Indonesian.reset();
    auto summary = Report<TNvxReportBankReconciliationSum>(D(2012, 3, 5), D(2012, 3, 5));
    const TRptNode root = summary->Definition();
    summary->PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const int at = TNvxReport::IndexOfUsedColumn(root, QStringLiteral("GET_SALDOACCOUNT.PRIMEAMOUNT"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(columns[at].Text("TITLE"), QStringLiteral("Bank Balance at 5/3/2012"));
    columns.Delete(at);
    summary->PrepareRelatedTables(root);
    const TRptNode back = columns.FindByAliasName(QStringLiteral("GET_SALDOACCOUNT.PRIMEAMOUNT"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back.Flag("VISIBLEONVIEW"));
    EXPECT_EQ(back.Text("TITLE"), QStringLiteral("Bank Balance at 5/3/2012"));

    auto difference = Report<TNvxReportItemValueToInvBalance>(D(2026, 1, 31), D(2026, 1, 31));
    const TRptNode d = difference->Definition();
    difference->PrepareRelatedTables(d);
    const TRptNode explanation = d.Child("REPORTGROUPS").List("GROUP").First();
    EXPECT_EQ(explanation.List("FOOTERSCRIPTS").Lines(), QStringList{QStringLiteral("Footer1Column1.left := Column5.left + Column5.width;")});
    // Without the amount column nothing is moved and nothing is raised.
    d.Child("USEDCOLUMNS").List("COLUMN").Delete(TNvxReport::IndexOfUsedColumn(d, QStringLiteral("INVBSTOVALUATION_RPT.AMOUNT")));
    explanation.List("FOOTERSCRIPTS").Clear();
    EXPECT_NO_THROW(difference->PrepareRelatedTables(d));
    EXPECT_TRUE(explanation.List("FOOTERSCRIPTS").Lines().isEmpty());
}
