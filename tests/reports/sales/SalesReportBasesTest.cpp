// The sales report bases and what every sales report stands on: the gross-profit-percent totals
// come out as the profit's sum over the sales' sum wherever the sales column stands (first
// included) and as 0 for a group without sales; the family's rights and index groups; the query
// objects of the sales and receivables reports registered once each in their fixed order; and
// the line amounts the report procedures work out as the sales documents do.
#include "SalesReportsFixture.h"

#include "support/ScopedPreferences.h"

#include "core/ARInvoiceAmounts.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "ledger/LedgerForms.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "purchase/PurchaseForms.h"
#include "reports/sales/SalesReportObjects.h"
#include "reports/sales/SalesReports.h"
#include "sales/SalesForms.h"

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

// The invoice list with each invoice's sales, profit and margin, per customer, the sales column
// first: the report places the margin's totals as the sales reports do.
class TNvxReportTestMarginList : public TNvxReportSalesInvoiceList {
    NVX_REPORT_CLASS(TNvxReportTestMarginList)
public:
    void DefineReport() override
    {
        TNvxReportSalesInvoiceList::DefineReport();
        const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
        columns.Clear();
        for (const char* c : {"GET_SALESARINV.SALESAMOUNT", "ARINV.INVOICENO", "GET_SALESARINV.GROSSPROFIT", "GET_SALESARINV.GROSSPROFITPERCENT"})
            AddUsedColumn(QLatin1String(c), true);
        AddReportGroup(QStringLiteral("ARINV_CUSTOMERID.NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
        for (const char* c : {"GET_SALESARINV.SALESAMOUNT", "GET_SALESARINV.GROSSPROFIT", "GET_SALESARINV.GROSSPROFITPERCENT"})
            AddGroupColumnTotal(QLatin1String(c));
    }
    void PrepareRelatedTables(const TRptNode& root) override
    {
        TNvxReportSalesInvoiceList::PrepareRelatedTables(root);
        LocateProfitColumns(root, QStringLiteral("GET_SALESARINV"));
        SetProfitPercentTotals(root);
    }
};

class SalesReportBasesTest : public SalesReportsTest {};

TEST_F(SalesReportBasesTest, TheMarginTotalsAreTheProfitOverTheSalesWithTheSalesColumnFirst)
{
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportTestMarginList::StaticClassName()) < 0)
        ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportTestMarginList>()});
    auto r = Report<TNvxReportTestMarginList>(D(2026, 3, 1), D(2026, 3, 8));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // The sales column stands first and is found there.
    r->PrepareRelatedTables(r->Definition());
    const TRptNode percent = r->Definition().Child("USEDCOLUMNS").List("COLUMN")[3];
    EXPECT_TRUE(percent.Text("GRANDTOTALTEXT").contains(QStringLiteral("COLUMNVALUE_1"))) << percent.Text("GRANDTOTALTEXT").toStdString();
    // The whole range: the summed profit over the summed sales, not a sum of margins.
    const QStringList sums = Rows(QStringLiteral(
        "select sum(S.SALESAMOUNT) || '|' || sum(S.GROSSPROFIT) || '|' || sum(S.GROSSPROFITPERCENT) from ARINV A left join "
        "GET_SALESARINV(A.ARINVOICEID) S on S.ARINVOICEID = A.ARINVOICEID where A.DELIVERYORDER = 0 and A.INVOICEDATE between "
        "'2026-03-01' and '2026-03-08'")).value(0).split(u'|');
    ASSERT_EQ(sums.size(), 3);
    const Currency sales = Currency::FromString(sums[0]), profit = Currency::FromString(sums[1]);
    // (Two decimals as printed: the ratio rounded half away from zero.)
    const Currency ratio = ExactToCurrency(TExactDecimal{__int128(profit.Raw()) * 1000000 / sales.Raw(), 4}, TRounding::HalfAway);
    const QString printed = Money(ratio);
    const QStringList grand = RowWith(rows, Money(sales));
    EXPECT_TRUE(grand.contains(Money(profit))) << grand.join(u'|').toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(grand.contains(printed)) << printed.toStdString() << " in " << grand.join(u'|').toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(grand.contains(Money(Currency::FromString(sums[2])))) << "a sum of margins";
    // The customer given a free sample: no sales, a margin total of 0.
    bool zero = false;
    for (int i = 0; i + 1 < rows.size(); ++i)
        if (testsupport::ReportRowCells(rows[i]).contains(QStringLiteral("CG-0308"))) {
            const QStringList footer = testsupport::ReportRowCells(rows[i + 1]);
            zero = footer.contains(Money(Currency())) && footer.contains(Money(-Sum(QStringLiteral("select COST from ITEMHIST where INVOICEID = %1 and TXTYPE = 'S'").arg(SampleInvoice))));
            EXPECT_TRUE(zero) << footer.join(u'|').toStdString() << "\n" << text.toStdString();
        }
    EXPECT_TRUE(zero) << text.toStdString();
}

TEST_F(SalesReportBasesTest, TheFamilyBasesKeepTheirRightsAndTheCommissionsTheirCategoryRule)
{
    struct Case {
        std::unique_ptr<TNvxReport> Report;
        const char* Right;
    };
    Case cases[] = {{std::make_unique<TNvxReportSales>(), "SALESR"},
                    {std::make_unique<TNvxReportSalesOrder>(), "SOR"},
                    {std::make_unique<TNvxReportDeliveryOrder>(), "DOR"},
                    {std::make_unique<TNvxReportSalesQuotation>(), "QUOTATION_R"},
                    {std::make_unique<TNvxReportSalesInvoiceList>(), "SALESR"},
                    {std::make_unique<TNvxReportSalesReturnList>(), "CMR"},
                    {std::make_unique<TNvxReportSalesOrderList>(), "SOR"},
                    {std::make_unique<TNvxReportDeliveryOrderList>(), "DOR"},
                    {std::make_unique<TNvxReportSalesQuotationList>(), "QUOTATION_R"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.Right);
        EXPECT_TRUE(c.Report->HasViewRight());
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Right)));
        GetUserPrivilage()->Reload();
        EXPECT_FALSE(c.Report->HasViewRight());
        ExecCommit(QStringLiteral("update USERS set %1 = 1 where USERID = 1").arg(QLatin1String(c.Right)));
        GetUserPrivilage()->Reload();
    }
    EXPECT_EQ(TNvxReportSales::GetIndexGroup(), 4);
    EXPECT_EQ(TNvxReportOpenSalesOrderByItem::GetIndexGroup(), 4);
    for (int g : {TNvxReportSalesInvoiceList::GetIndexGroup(), TNvxReportSalesReturnList::GetIndexGroup(),
                  TNvxReportSalesOrderList::GetIndexGroup(), TNvxReportDeliveryOrderList::GetIndexGroup(),
                  TNvxReportSalesQuotationList::GetIndexGroup()})
        EXPECT_EQ(g, -1);
    // Commissions: both rights; listed only while the company keeps categories.
    TNvxReportSalesCommission commission;
    EXPECT_FALSE(commission.HasViewRight());
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_TRUE(commission.HasViewRight());
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_FALSE(commission.HasViewRight());
    testsupport::ScopedPreferences preferences;
    GetPreferenceData()->UseCategory = false;
    EXPECT_EQ(TNvxReportSalesCommission::GetIndexGroup(), -1);
    GetPreferenceData()->UseCategory = true;
    EXPECT_EQ(TNvxReportSalesCommission::GetIndexGroup(), 4);
}

TEST_F(SalesReportBasesTest, TheQueryObjectsAreRegisteredOnceEachInTheirOrder)
{
    const QStringList order{
        QStringLiteral("TNvObjGet_SalesARINV"),       QStringLiteral("TNvObjGet_SalesARREFUND"), QStringLiteral("TNvObjView_SR"),
        QStringLiteral("TNvObjGet_ReturnPersonPerInvoice"), QStringLiteral("TNvObjGet_SalesPersonPerInvoice"),
        QStringLiteral("TNvObjGet_PropertyofTime"),   QStringLiteral("TNvObjGet_CustomerHasSales"), QStringLiteral("TNvObjGet_SalesPerPerson"),
        QStringLiteral("TNvObjGet_ReturnItemPerInvoice"), QStringLiteral("TNvObjGet_SalesItemPerInvoice"),
        QStringLiteral("TNvObjGet_ItemHasSales"),     QStringLiteral("TNvObjGet_SalesPerItem"),  QStringLiteral("TNvObjAR_AgingPayDet"),    QStringLiteral("TNvObjGet_Other_Contacts"),
        QStringLiteral("TNvObjGet_PersonBalance_RPT"), QStringLiteral("TNvObjARPmtDet"),         QStringLiteral("TNvObjGet_DiscAcc_CR"),
        QStringLiteral("TNvObjOwing_SI"),             QStringLiteral("TNvObjSI_Paid"),           QStringLiteral("TNvObjGet_SI_TaxAmount"),
        QStringLiteral("TNvObjView_ARAPGLHist"),      QStringLiteral("TNvObjDO_HISTORY"),        QStringLiteral("TNvObjGet_OtherSOData"),
        QStringLiteral("TNvObjGet_Value_SODet"),      QStringLiteral("TNvObjSO_HISTORY"),        QStringLiteral("TNvObjGet_OtherQuoteData"),
        QStringLiteral("TNvObjQUOTE_HISTORY"),        QStringLiteral("TNvObjGet_Value_QuoteDet"), QStringLiteral("TNvObjAR_AgingPayment"),
        QStringLiteral("TNvObjView_AR_Subs"),         QStringLiteral("TNvObjGet_CommissionInvoicePerInvoice"),
        QStringLiteral("TNvObjGet_SalesPersonPerInvoiceComm"), QStringLiteral("TNvObjGet_CustomerHasComission"),
        QStringLiteral("TNvObjGet_CommissionItemPerInvoice"), QStringLiteral("TNvObjGet_ItemHasCommission"),
        QStringLiteral("TNvObjGet_SalesItemPerInvoiceComm"), QStringLiteral("TNvObjGet_SalesPerSalesman"),
        QStringLiteral("TNvObjGet_CommissionInvoiceperPeriod"), QStringLiteral("TNvObjGet_SalesItemPerSalesman"),
        QStringLiteral("TNvObjGet_CommissionItemperPeriod"), QStringLiteral("TNvObjGetDownPaymentByArInv")};
    // As the program starts: the business objects, then these before any other unit's.
    TRegisterObject& registry = TRegisterObject::Instance();
    const auto positions = [&] {
        QList<int> p;
        for (const QString& name : order)
            p << registry.IndexOf(name);
        return p;
    };
    registry.Clear();
    RegisterBusinessObjects();
    RegisterSalesReportObjects();
    RegisterLedgerForms();
    RegisterPurchaseForms();
    RegisterSalesForms();
    QList<int> p = positions();
    for (int i = 0; i < p.size(); ++i) {
        ASSERT_GE(p[i], 0) << order[i].toStdString();
        if (i > 0)
            EXPECT_GT(p[i], p[i - 1]) << order[i].toStdString() << " after " << order[i - 1].toStdString();
    }
    // Once each: registering again changes nothing, in whatever letter case a name is known.
    const int count = registry.Count();
    RegisterSalesReportObjects();
    EXPECT_EQ(registry.Count(), count);
    EXPECT_EQ(positions(), p);
    // The return variants come before their sales classes and serve the tables of the returns'
    // alias only.
    EXPECT_LT(registry.IndexOf(QStringLiteral("TNvObjGet_ReturnItemPerInvoice")), registry.IndexOf(QStringLiteral("TNvObjGet_SalesItemPerInvoice")));
    EXPECT_LT(registry.IndexOf(QStringLiteral("TNvObjGet_ReturnPersonPerInvoice")),
              registry.IndexOf(QStringLiteral("TNvObjGet_SalesPersonPerInvoice")));
    // Each object reads its procedure.
    for (const auto& [cls, table] : {std::pair{"TNvObjGet_SalesARINV", "GET_SALESARINV"}, std::pair{"TNvObjGet_SalesARREFUND", "GET_SALESARREFUND"},
                                     std::pair{"TNvObjView_SR", "VIEW_SR"}, std::pair{"TNvObjDO_HISTORY", "DO_HISTORY"},
                                     std::pair{"TNvObjGet_Value_SODet", "GET_VALUE_SODET"}, std::pair{"TNvObjQUOTE_HISTORY", "QUOTE_HISTORY"}}) {
        const TNvClassInfo* info = registry.FindClass(QLatin1String(cls));
        ASSERT_NE(info, nullptr) << cls;
        std::unique_ptr<TNvObject> object = info->Create();
        auto* sproc = dynamic_cast<TNvCustomObject*>(object.get());
        ASSERT_NE(sproc, nullptr) << cls;
        if (!object->Initialized())
            object->init();
        EXPECT_EQ(sproc->GetTableName(), QLatin1String(table));
    }
}

TEST_F(SalesReportBasesTest, TheReportsWorkOutALinesAmountAsTheSalesDocumentsDo)
{
    struct Case {
        const char* Formula;
        const char* Price;
        const char* Qty;
        TRounding Rounding;
    };
    const Case cases[] = {{"", "1500", "10", TRounding::HalfEven},          {"10", "1500", "10", TRounding::HalfEven},
                          {"12.5", "1000.55", "3", TRounding::HalfAway},    {"7,25", "999.99", "0.3333", TRounding::HalfEven},
                          {"#12.5", "1000", "3.3333", TRounding::HalfAway}, {"0#20", "45.5", "2", TRounding::HalfEven},
                          {"10+5", "1000.55", "3", TRounding::HalfEven},    {"10;5", "1000", "7", TRounding::HalfAway},
                          {"33.3333", "0.0005", "1", TRounding::HalfEven},  {"", "90000000000", "9000", TRounding::HalfAway},
                          {"2.5", "92233720368", "1.5", TRounding::HalfEven}, {"", "0.0001", "0.0005", TRounding::HalfEven},
                          {"", "0.0001", "0.0015", TRounding::HalfEven},    {"", "0.0001", "0.0005", TRounding::HalfAway}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Formula);
        SCOPED_TRACE(c.Price);
        const Currency price = Currency::FromString(QLatin1String(c.Price)), qty = Currency::FromString(QLatin1String(c.Qty));
        const QStringList got = Rows(QStringLiteral("select GROSS || '|' || AMOUNT from SALESRPT_LINEAMOUNT('%1', %2, %3, %4)")
                                         .arg(QLatin1String(c.Formula), QLatin1String(c.Price), QLatin1String(c.Qty))
                                         .arg(c.Rounding == TRounding::HalfEven ? 1 : 0))
                                    .value(0)
                                    .split(u'|');
        ASSERT_EQ(got.size(), 2);
        EXPECT_EQ(Currency::FromString(got[0]), SalesAmounts::LineAmount(QString(), price, qty, c.Rounding));
        EXPECT_EQ(Currency::FromString(got[1]), SalesAmounts::LineAmount(QLatin1String(c.Formula), price, qty, c.Rounding));
    }
}

} // namespace

// Where the profit columns stand decides the percent column's totals: the ratio formula with the
// positions found (the later of two columns of one name, compared whole and with its case), or
// nothing when one of the three is missing.
TEST_F(SalesReportBasesTest, ThePercentTotalsNameThePositionsFoundOrStaySumsWhenAColumnIsMissing)
{
    const QString formula = QStringLiteral("IIF(SUM(<First_Query.\"COLUMNVALUE_%1\">,0,0) = 0, 0 , SUM(<First_Query.\"COLUMNVALUE_%2\">,0,0) / "
                                           "SUM(<First_Query.\"COLUMNVALUE_%1\">,0,1) * 100 )");
    const struct {
        QStringList Columns;
        int Percent; // position of the percent column whose totals are looked at
        QString Expected;
    } cases[] = {
        {{"T.ITEMNO", "T.SALESAMOUNT", "T.GROSSPROFIT", "T.GROSSPROFITPERCENT"}, 3, formula.arg(2).arg(3)},
        {{"T.GROSSPROFITPERCENT", "T.ITEMNO", "T.GROSSPROFIT", "T.SALESAMOUNT"}, 0, formula.arg(4).arg(3)},
        {{"T.ITEMNO", "T.SALESAMOUNT", "T.GROSSPROFITPERCENT"}, 2, QString()},
        {{"T.ITEMNO", "T.GROSSPROFIT", "T.GROSSPROFITPERCENT"}, 2, QString()},
        {{"T.ITEMNO", "T.SALESAMOUNT", "T.GROSSPROFIT", "U.GROSSPROFITPERCENT"}, 3, QString()},
        {{"T.ITEMNO", "T.salesamount", "T.GROSSPROFIT", "T.GROSSPROFITPERCENT"}, 3, QString()},
        {{"T.SALESAMOUNT", "T.GROSSPROFIT", "T.SALESAMOUNT", "T.GROSSPROFIT", "T.GROSSPROFITPERCENT", "T.GROSSPROFITPERCENT"}, 5,
         formula.arg(3).arg(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Columns.join(u',').toStdString());
        TReportDefinition definition;
        const TRptList used = definition.Root().Child("USEDCOLUMNS").List("COLUMN");
        for (const QString& name : c.Columns)
            used.AddNamed(name);
        TNvxReportSales report;
        report.LocateProfitColumns(definition.Root(), QStringLiteral("T"));
        report.SetProfitPercentTotals(definition.Root());
        EXPECT_EQ(used[c.Percent].Text("USERTOTALTEXT"), c.Expected);
        EXPECT_EQ(used[c.Percent].Text("GRANDTOTALTEXT"), c.Expected);
    }
}
