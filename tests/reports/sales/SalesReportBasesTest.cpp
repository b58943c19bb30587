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

#include <QtCore/QMultiMap>
#include <QtCore/QSet>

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
        // The inherited definition has to be built first: the lines below replace its columns and
        // add a group and totals to it.
        TNvxReportSalesInvoiceList::DefineReport();
        const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
        // The list is a handle on the definition's own nodes, so clearing it here makes the
        // columns added next take positions 1 to 4.
        columns.Clear();
        // The order is the point of this report: sales at position 1, invoice number 2, profit 3,
        // percent 4. The total formula refers to columns by these positions, counted from 1.
        for (const char* c : {"GET_SALESARINV.SALESAMOUNT", "ARINV.INVOICENO", "GET_SALESARINV.GROSSPROFIT", "GET_SALESARINV.GROSSPROFITPERCENT"})
            AddUsedColumn(QLatin1String(c), true);
        // Grouping by customer name gives each customer a footer of its own, which the check of
        // the free sample reads.
        AddReportGroup(QStringLiteral("ARINV_CUSTOMERID.NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
        // The percent column gets a total like the other two. Left alone it would be a sum of
        // margins, which PrepareRelatedTables then replaces with the ratio.
        for (const char* c : {"GET_SALESARINV.SALESAMOUNT", "GET_SALESARINV.GROSSPROFIT", "GET_SALESARINV.GROSSPROFITPERCENT"})
            AddGroupColumnTotal(QLatin1String(c));
    }
    // Locating comes before setting: SetProfitPercentTotals is given no positions and works from
    // those LocateProfitColumns has kept in the report.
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
    // The registry outlives a single test, so when the tests are repeated in one process the class
    // is already there; a negative index means it is not.
    if (ReportClassRegistry().IndexOfReportClass(TNvxReportTestMarginList::StaticClassName()) < 0)
        ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportTestMarginList>()});
    // The same range, 1 to 8 March, stands in the query below, so the printed grand total and the
    // summed tables cover the same invoices.
    auto r = Report<TNvxReportTestMarginList>(D(2026, 3, 1), D(2026, 3, 8));
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    // The sales column stands first and is found there.
    r->PrepareRelatedTables(r->Definition());
    // Index 3 is the fourth column, the percent. List indexes count from 0 while the COLUMNVALUE
    // names count from 1, so the sales column at index 0 is COLUMNVALUE_1.
    const TRptNode percent = r->Definition().Child("USEDCOLUMNS").List("COLUMN")[3];
    EXPECT_TRUE(percent.Text("GRANDTOTALTEXT").contains(QStringLiteral("COLUMNVALUE_1"))) << percent.Text("GRANDTOTALTEXT").toStdString();
    // The whole range: the summed profit over the summed sales, not a sum of margins.
    const QStringList sums = Rows(QStringLiteral(
        "select sum(S.SALESAMOUNT) || '|' || sum(S.GROSSPROFIT) || '|' || sum(S.GROSSPROFITPERCENT) from ARINV A left join "
        "GET_SALESARINV(A.ARINVOICEID) S on S.ARINVOICEID = A.ARINVOICEID where A.DELIVERYORDER = 0 and A.INVOICEDATE between "
        "'2026-03-01' and '2026-03-08'")).value(0).split(u'|');
    // Without invoices the sums are null, and a null makes the whole concatenation null, which
    // leaves fewer than three parts. Stopping here keeps the empty case away from the division by
    // the sales below.
    ASSERT_EQ(sums.size(), 3);
    const Currency sales = Currency::FromString(sums[0]), profit = Currency::FromString(sums[1]);
    // (Two decimals as printed: the ratio rounded half away from zero.)
    const Currency ratio = ExactToCurrency(TExactDecimal{__int128(profit.Raw()) * 1000000 / sales.Raw(), 4}, TRounding::HalfAway);
    // The ratio is worked out in integers. Both raw values have the same scale, so it cancels, and
    // the factor 1000000 is 100 for the percentage times 10000 for four decimals: a profit of 300
    // on sales of 1500 gives 200000, read as 20.0000. The product is taken in 128 bits because a
    // raw profit above some 9.2 trillion times a million no longer fits in 64.
    const QString printed = Money(ratio);
    // The grand total row is recognised by the summed sales, the one figure that does not depend
    // on how the margin is totalled.
    const QStringList grand = RowWith(rows, Money(sales));
    EXPECT_TRUE(grand.contains(Money(profit))) << grand.join(u'|').toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(grand.contains(printed)) << printed.toStdString() << " in " << grand.join(u'|').toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(grand.contains(Money(Currency::FromString(sums[2])))) << "a sum of margins";
    // The customer given a free sample: no sales, a margin total of 0.
    bool zero = false;
    // The loop stops one row early because it reads the row after each match. The sample is its
    // customer's single row in the range, so that next row is the customer's footer.
    for (int i = 0; i + 1 < rows.size(); ++i)
        if (testsupport::ReportRowCells(rows[i]).contains(QStringLiteral("CG-0308"))) {
            const QStringList footer = testsupport::ReportRowCells(rows[i + 1]);
            // With no sales the profit is the cost with its sign turned: a sample that cost 500
            // shows -500 beside a margin of 0, where a plain division would have failed.
            zero = footer.contains(Money(Currency())) && footer.contains(Money(-Sum(QStringLiteral("select COST from ITEMHIST where INVOICEID = %1 and TXTYPE = 'S'").arg(SampleInvoice))));
            EXPECT_TRUE(zero) << footer.join(u'|').toStdString() << "\n" << text.toStdString();
        }
    // Checked again outside the loop: if CG-0308 were never printed, the check inside would not
    // run and zero would still be false.
    EXPECT_TRUE(zero) << text.toStdString();
}

TEST_F(SalesReportBasesTest, TheFamilyBasesKeepTheirRightsAndTheCommissionsTheirCategoryRule)
{
    struct Case {
        std::unique_ptr<TNvxReport> Report;
        const char* Right;
    };
    // The reports are built directly and neither defined nor printed, since HasViewRight is the
    // one thing asked of them.
    Case cases[] = {{std::make_unique<TNvxReportSales>(), "SALESR"},
                    {std::make_unique<TNvxReportSalesOrder>(), "SOR"},
                    {std::make_unique<TNvxReportDeliveryOrder>(), "DOR"},
                    {std::make_unique<TNvxReportSalesQuotation>(), "QUOTATION_R"},
                    {std::make_unique<TNvxReportSalesInvoiceList>(), "SALESR"},
                    {std::make_unique<TNvxReportSalesReturnList>(), "CMR"},
                    {std::make_unique<TNvxReportSalesOrderList>(), "SOR"},
                    {std::make_unique<TNvxReportDeliveryOrderList>(), "DOR"},
                    {std::make_unique<TNvxReportSalesQuotationList>(), "QUOTATION_R"}};
    // Each right is seen on, then off, then put back. The restoring matters because SALESR, SOR,
    // DOR and QUOTATION_R each appear twice, and the second report has to start with its right on.
    for (Case& c : cases) {
        SCOPED_TRACE(c.Right);
        EXPECT_TRUE(c.Report->HasViewRight());
        // The right's name is the column name in USERS, so it goes into the statement as an
        // identifier and not as a quoted value.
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
    // The loop has put SALESR back, so this refusal comes from the missing COMMISSION alone.
    // Further down COMMISSION stays on while SALESR goes, which shows that neither right is enough
    // by itself.
    EXPECT_FALSE(commission.HasViewRight());
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_TRUE(commission.HasViewRight());
    ExecCommit(QStringLiteral("update USERS set SALESR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    EXPECT_FALSE(commission.HasViewRight());
    testsupport::ScopedPreferences preferences;
    // The index group is worked out from the preference at each call, so switching the flag is
    // enough and no report has to be made anew.
    GetPreferenceData()->UseCategory = false;
    EXPECT_EQ(TNvxReportSalesCommission::GetIndexGroup(), -1);
    GetPreferenceData()->UseCategory = true;
    EXPECT_EQ(TNvxReportSalesCommission::GetIndexGroup(), 4);
}

// The query objects of the sales and receivables reports after start-up: each once, in this order
// (other units' classes may stand between them), each on its parent class, reading its procedure
// under its second name where it has one.
TEST_F(SalesReportBasesTest, TheQueryObjectsAreRegisteredOnceEachInTheirOrder)
{
    const struct {
        const char* Class;
        const char* Parent;
        const char* Table;
        const char* SecondName;
    } order[] = {
        {"TNvObjGet_SalesARINV", "TNvCustomObjSPROC", "GET_SALESARINV", ""},
        {"TNvObjGet_SalesARREFUND", "TNvObjGet_SalesARINV", "GET_SALESARREFUND", ""},
        {"TNvObjView_SR", "TNvCustomObjSPROC", "VIEW_SR", ""},
        {"TNvObjGet_ReturnPersonPerInvoice", "TNvObjGet_SalesPersonPerInvoice", "GET_SALESPERSONPERINVOICE", "GET_RETURNPERSONPERINVOICE"},
        {"TNvObjGet_SalesPersonPerInvoice", "TNvCustomObjSPROC", "GET_SALESPERSONPERINVOICE", ""},
        {"TNvObjGet_PropertyofTime", "TNvCustomObjSPROC", "GET_PROPERTYOFTIME", ""},
        {"TNvObjGet_CustomerHasSales", "TNvCustomObjSPROC", "GET_CUSTOMERHASSALES", ""},
        {"TNvObjGet_SalesPerPerson", "TNvCustomObjSPROC", "GET_SALESPERPERSON", ""},
        {"TNvObjGet_ReturnItemPerInvoice", "TNvObjGet_SalesItemPerInvoice", "GET_SALESITEMPERINVOICE", "GET_RETURNITEMPERINVOICE"},
        {"TNvObjGet_SalesItemPerInvoice", "TNvObjGet_SalesPerItem", "GET_SALESITEMPERINVOICE", ""},
        {"TNvObjGet_ItemHasSales", "TNvCustomObjSPROC", "GET_ITEMHASSALES", ""},
        {"TNvObjGet_SalesPerItem", "TNvCustomObjSPROC", "GET_SALESPERITEM", ""},
        {"TNvObjAR_AgingPayDet", "TNvCustomObjSPROC", "AR_AGINGPAYDET", ""},
        {"TNvObjGet_Other_Contacts", "TNvCustomObjSPROC", "GET_OTHER_CONTACTS", ""},
        {"TNvObjGet_PersonBalance_RPT", "TNvCustomObjSPROC", "GET_PERSONBALANCE_RPT", ""},
        {"TNvObjARPmtDet", "TNvCustomObjSPROC", "ARPMTDET", ""},
        {"TNvObjGet_DiscAcc_CR", "TNvCustomObjSPROC", "GET_DISCACC_CR", ""},
        {"TNvObjOwing_SI", "TNvCustomObjSPROC", "OWING_SI", ""},
        {"TNvObjSI_Paid", "TNvCustomObjSPROC", "SI_PAID", ""},
        {"TNvObjGet_SI_TaxAmount", "TNvCustomObjSPROC", "GET_SI_TAXAMOUNT", ""},
        {"TNvObjView_ARAPGLHist", "TNvCustomObjSPROC", "VIEW_ARAPGLHIST", ""},
        {"TNvObjDO_HISTORY", "TNvCustomObjSPROC", "DO_HISTORY", ""},
        {"TNvObjGet_OtherSOData", "TNvCustomObjSPROC", "GET_OTHERSODATA", ""},
        {"TNvObjGet_Value_SODet", "TNvCustomObjSPROC", "GET_VALUE_SODET", ""},
        {"TNvObjSO_HISTORY", "TNvCustomObjSPROC", "SO_HISTORY", ""},
        {"TNvObjGet_OtherQuoteData", "TNvCustomObjSPROC", "GET_OTHERQUOTEDATA", ""},
        {"TNvObjQUOTE_HISTORY", "TNvCustomObjSPROC", "QUOTE_HISTORY", ""},
        {"TNvObjGet_Value_QuoteDet", "TNvCustomObjSPROC", "GET_VALUE_QUOTEDET", ""},
        {"TNvObjAR_AgingPayment", "TNvCustomObjSPROC", "AR_AGINGPAYMENT", ""},
        {"TNvObjView_AR_Subs", "TNvCustomObjSPROC", "VIEW_AR_SUBS", ""},
        {"TNvObjGet_CommissionInvoicePerInvoice", "TNvCustomObjSPROC", "GET_COMMISSIONINVOICEPERINVOICE", ""},
        {"TNvObjGet_SalesPersonPerInvoiceComm", "TNvCustomObjSPROC", "GET_SALESPERSONPERINVOICECOMM", ""},
        {"TNvObjGet_CustomerHasComission", "TNvCustomObjSPROC", "GET_CUSTOMERHASCOMISSION", ""},
        {"TNvObjGet_CommissionItemPerInvoice", "TNvCustomObjSPROC", "GET_COMMISSIONITEMPERINVOICE", ""},
        {"TNvObjGet_ItemHasCommission", "TNvCustomObjSPROC", "GET_ITEMHASCOMMISSION", ""},
        {"TNvObjGet_SalesItemPerInvoiceComm", "TNvObjGet_SalesPerItem", "GET_SALESITEMPERINVOICECOMM", ""},
        {"TNvObjGet_SalesPerSalesman", "TNvCustomObjSPROC", "GET_SALESPERSALESMAN", ""},
        {"TNvObjGet_CommissionInvoiceperPeriod", "TNvCustomObjSPROC", "GET_COMMISSIONINVOICEPERPERIOD", ""},
        {"TNvObjGet_SalesItemPerSalesman", "TNvCustomObjSPROC", "GET_SALESITEMPERSALESMAN", ""},
        {"TNvObjGet_CommissionItemperPeriod", "TNvCustomObjSPROC", "GET_COMMISSIONITEMPERPERIOD", ""},
        {"TNvObjGetDownPaymentByArInv", "TNvCustomObjSPROC", "GETDOWNPAYMENTBYARINV", ""},
    };
    // Guards the table itself: a row lost in an edit would otherwise only shrink what is checked,
    // and the test would still pass.
    ASSERT_EQ(std::size(order), 41u);
    TRegisterObject& registry = TRegisterObject::Instance();
    // Reads the registry anew at each call, so the positions after the repeated registration can
    // be compared with the first ones.
    const auto positions = [&] {
        QList<int> p;
        for (const auto& o : order)
            p << registry.IndexOf(QLatin1String(o.Class));
        return p;
    };
    // As the program starts: the business objects, then these before any other unit's (the
    // program's own start-up is held to the same order in the report framework's tests).
    registry.Clear();
    RegisterBusinessObjects();
    RegisterSalesReportObjects();
    RegisterLedgerForms();
    RegisterPurchaseForms();
    RegisterSalesForms();
    const QList<int> p = positions();
    for (int i = 0; i < p.size(); ++i) {
        // An absent class has a negative position. The assertion stops before that is compared as
        // an order, so the message names the missing class and not its neighbour.
        ASSERT_GE(p[i], 0) << order[i].Class;
        if (i > 0)
            EXPECT_GT(p[i], p[i - 1]) << order[i].Class << " after " << order[i - 1].Class;
    }
    // The names are compared in upper case because the registry treats two spellings of one name
    // as the same class; a set of the names as written would miss such a double.
    QSet<QString> names;
    for (int i = 0; i < registry.Count(); ++i) {
        const QString name = registry.ClassAt(i)->Name.toUpper();
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    for (const auto& o : order) {
        SCOPED_TRACE(o.Class);
        const TNvClassInfo* info = registry.FindClass(QLatin1String(o.Class));
        ASSERT_NE(info, nullptr);
        // The parent is checked before it is used in the next line, since a class without one
        // would end the whole test run and not just this test.
        ASSERT_NE(info->Parent, nullptr);
        EXPECT_EQ(info->Parent->Name.toStdString(), o.Parent);
        std::unique_ptr<TNvObject> object = info->Create();
        // The table and the second name can be asked only of a procedure object, so the cast also
        // proves that the class descends from TNvCustomObjSPROC, directly or through another class
        // of the table.
        auto* sproc = dynamic_cast<TNvCustomObjSPROC*>(object.get());
        ASSERT_NE(sproc, nullptr);
        // An object may come out of Create already initialized, so init is called just where it is
        // still due, and before the table name is read.
        if (!object->Initialized())
            object->init();
        EXPECT_EQ(sproc->GetTableName().toStdString(), o.Table);
        EXPECT_EQ(sproc->ReportSourceName().toStdString(), o.SecondName);
    }
    // No other class of the list reads what one of them reads, but the two pairs.
    QMultiMap<QString, QString> readers;
    // The map keeps one entry per class under its table, so two classes on one procedure give a
    // count of 2 for that key.
    for (const auto& o : order)
        readers.insert(QLatin1String(o.Table), QLatin1String(o.Class));
    // The condition covers both comparisons before the ? applies, so the two shared procedures
    // expect 2 readers and the others 1. In GET_SALESITEMPERINVOICE's pair, the return class
    // carries the second name GET_RETURNITEMPERINVOICE, which tells the two apart in a query.
    for (const QString& table : readers.uniqueKeys())
        EXPECT_EQ(readers.count(table), table == QLatin1String("GET_SALESPERSONPERINVOICE") || table == QLatin1String("GET_SALESITEMPERINVOICE") ? 2 : 1)
            << table.toStdString();

    // Once each: registering again, in whatever letter case a name is known, changes nothing.
    const int count = registry.Count();
    RegisterSalesReportObjects();
    RegisterSalesForms();
    // Both stand-alone entries carry a name already registered, one all in lower and one all in
    // upper case, with a different class info behind it. If the registry compared names by case,
    // the count would grow by two.
    const TNvClassInfo lowerCase("tnvobjview_sr", &TNvCustomObjSPROC::ClassInfo(), nullptr);
    const TNvClassInfo upperCase("TNVOBJGET_RETURNITEMPERINVOICE", &TNvCustomObjSPROC::ClassInfo(), nullptr);
    registry.RegisterClasses({&lowerCase, &upperCase});
    EXPECT_EQ(registry.Count(), count);
    EXPECT_EQ(positions(), p);
    // The addresses are compared, so this proves that the first entries are still in place and
    // were not exchanged for the two offered above.
    EXPECT_EQ(registry.FindClass(QStringLiteral("TNvObjView_SR")), &TNvObjView_SR::ClassInfo());
    EXPECT_EQ(registry.FindClass(QStringLiteral("TNvObjGet_ReturnItemPerInvoice")), &TNvObjGet_ReturnItemPerInvoice::ClassInfo());
}

TEST_F(SalesReportBasesTest, TheReportsWorkOutALinesAmountAsTheSalesDocumentsDo)
{
    struct Case {
        const char* Formula;
        const char* Price;
        const char* Qty;
        TRounding Rounding;
    };
    // The second case traced: ten at 1500 is a gross of 15000, and 10 percent less leaves 13500.
    // The large ones test the width: 90000000000 times 9000 is 8.1e18 in ten-thousandths, just
    // under the 64-bit limit of about 9.22e18, while the product of the two raw values is far
    // beyond it. The smallest products, such as 0.00000005, lie below the four decimals kept.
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
        // Both sides start from the same decimal text, so no binary fraction can creep in and a
        // difference can come only from the calculation.
        const Currency price = Currency::FromString(QLatin1String(c.Price)), qty = Currency::FromString(QLatin1String(c.Qty));
        // The procedure takes the rounding as a number, 1 for half even and 0 for half away,
        // filled in by the second arg after the three texts.
        const QStringList got = Rows(QStringLiteral("select GROSS || '|' || AMOUNT from SALESRPT_LINEAMOUNT('%1', %2, %3, %4)")
                                         .arg(QLatin1String(c.Formula), QLatin1String(c.Price), QLatin1String(c.Qty))
                                         .arg(c.Rounding == TRounding::HalfEven ? 1 : 0))
                                    .value(0)
                                    .split(u'|');
        ASSERT_EQ(got.size(), 2);
        // The gross is the line amount with an empty formula, so the two checks separate a wrong
        // product from a wrongly applied discount.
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
    // Here %1 is the position of the sales and stands twice, and %2 is the position of the profit,
    // so formula.arg(2).arg(3) means sales second, profit third. The comparison with 0 comes first
    // so that a group without sales gives 0 and is never divided.
    const QString formula = QStringLiteral("IIF(SUM(<First_Query.\"COLUMNVALUE_%1\">,0,0) = 0, 0 , SUM(<First_Query.\"COLUMNVALUE_%2\">,0,0) / "
                                           "SUM(<First_Query.\"COLUMNVALUE_%1\">,0,1) * 100 )");
    const struct {
        QStringList Columns;
        int Percent; // position of the percent column whose totals are looked at
        // Empty where the formula must not be written because one of the three columns was not
        // found.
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
    // In the last case sales stand at 1 and 3 and profit at 2 and 4, so the formula names 3 and 4,
    // and of the two percent columns the later one, index 5, is looked at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Columns.join(u',').toStdString());
        // A bare definition holding nothing but the case's columns, so a total text found
        // afterwards can come only from SetProfitPercentTotals.
        TReportDefinition definition;
        const TRptList used = definition.Root().Child("USEDCOLUMNS").List("COLUMN");
        for (const QString& name : c.Columns)
            used.AddNamed(name);
        // A new report for each case, because the positions found are kept in it and those of one
        // column list must not reach the next.
        TNvxReportSales report;
        report.LocateProfitColumns(definition.Root(), QStringLiteral("T"));
        report.SetProfitPercentTotals(definition.Root());
        // The group totals and the grand total take the same formula, so both texts are compared
        // with one expected value.
        EXPECT_EQ(used[c.Percent].Text("USERTOTALTEXT"), c.Expected);
        EXPECT_EQ(used[c.Percent].Text("GRANDTOTALTEXT"), c.Expected);
    }
}
