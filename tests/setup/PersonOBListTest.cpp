// The opening-balance invoice list of a person: numbers of new rows, live rows and rows of
// stored invoices marked for removal, the number checks of the invoice window and the amount
// limit at the person's rate.

#include "support/CompanyFixture.h"

#include "fb/IBSQL.h"
#include "setup/PersonObj.h"
#include "setup/VendorOB.h"

using namespace testsupport;

namespace {

class PersonOBListTest : public CompanyTest {
protected:
    template <class TList>
    std::unique_ptr<TList> List(int personID)
    {
        auto list = std::make_unique<TList>();
        list->Database = Db.get();
        list->Transaction = Tr.get();
        list->UserID = 1;
        list->PersonID = personID;
        return list;
    }
};

TEST_F(PersonOBListTest, NewRowsAreNumberedLiveRowsCountedAndStoredOnesMarked)
{
    auto list = List<TCustomerOB>(5);
    const TDateTime date = EncodeDate(2026, 1, 1);
    // Rows typed in the window: each used number moves the series on; an unused one is offered again.
    TOBDetail* first = list->AddInvoice(QString(), Variant(), -1, Currency(100), date);
    EXPECT_EQ(first->InvoiceNo, QStringLiteral("1000"));
    list->ConfirmLastAdded();
    TOBDetail* empty = list->AddInvoice(QString(), Variant(), -1, Currency(), date);
    EXPECT_EQ(empty->InvoiceNo, QStringLiteral("1001"));
    list->ConfirmLastAdded();
    list->RemoveLive(1);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->AddInvoice(QString(), Variant(), -1, Currency(50), date)->InvoiceNo, QStringLiteral("1001"));
    list->ConfirmLastAdded();

    // A stored invoice removed stays, marked, and no longer counts.
    list->AddInvoice(QStringLiteral("OLD-1"), Variant(3), 77, Currency(900), date);
    ASSERT_EQ(list->LiveCount(), 3);
    list->RemoveLive(2);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->LiveCount(), 2);
    EXPECT_EQ(list->Items(2)->InvoiceID, 77);
    EXPECT_EQ(list->Items(2)->Amount, Currency());
    EXPECT_EQ(list->LiveItem(2), nullptr);

    // A copy for the window carries items and numbering.
    TCustomerOB copy;
    copy.Assign(*list);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(1)->InvoiceNo, QStringLiteral("1001"));
    EXPECT_EQ(copy.Numbering().GetBaseNumber(), QStringLiteral("1001"));
}

TEST_F(PersonOBListTest, DuplicateAndUsedNumbersAreFoundAndTheAmountLimitHolds)
{
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID) values (1, "
                              "'SI-9', 0, 99)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (1, "
                              "'P1', 'PI-9', 99, 1)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (2, "
                              "'P2', 'PI-8', 6, 1)"));
    const TDateTime date = EncodeDate(2026, 1, 1);

    auto customer = List<TCustomerOB>(5);
    // A sales invoice of any customer counts.
    EXPECT_TRUE(customer->InvoiceNoExists(QStringLiteral("SI-9")));
    EXPECT_FALSE(customer->InvoiceNoExists(QStringLiteral("SI-1")));
    customer->AddInvoice(QStringLiteral("A"), Variant(), -1, Currency(1), date);
    customer->AddInvoice(QStringLiteral("SI-9"), Variant(), -1, Currency(1), date);
    customer->AddInvoice(QStringLiteral("A"), Variant(), -1, Currency(1), date);
    EXPECT_EQ(customer->FindBadInvoiceNo(), 2);
    // A marked invoice with the same number takes no part.
    customer->Items(2)->InitialAmount = Currency(1);
    customer->RemoveLive(2);
    EXPECT_EQ(customer->FindBadInvoiceNo(), 1);

    auto vendor = List<TVendorOB>(6);
    // Only this vendor's posted invoices count.
    EXPECT_FALSE(vendor->InvoiceNoExists(QStringLiteral("PI-9")));
    EXPECT_TRUE(vendor->InvoiceNoExists(QStringLiteral("PI-8")));
    // A hostile number is data, not statement text.
    EXPECT_FALSE(vendor->InvoiceNoExists(QStringLiteral("x' or 1=1 --")));

    // 500,000,000,000,000 at rate 2 overflows; at rate 1 it is taken.
    TOBDetail* item = vendor->AddInvoice(QStringLiteral("B"), Variant(), -1, Currency(10), date);
    vendor->Rate = Currency(2);
    const Currency huge = Currency::FromString(QStringLiteral("500000000000000"));
    try {
        item->SetAmount(huge);
        ADD_FAILURE() << "overflowing amount taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Opening Balance can't be more than 922 trillion!"));
    }
    EXPECT_EQ(item->Amount, Currency(10));
    vendor->Rate = Currency(1);
    item->SetAmount(huge);
    EXPECT_EQ(item->Amount, huge);

    // Numbers: too long refused with the message, blank refused silently.
    EXPECT_THROW(item->SetInvoiceNo(QString(31, QLatin1Char('9'))), Exception);
    EXPECT_THROW(item->SetInvoiceNo(QStringLiteral("   ")), EAbort);
    EXPECT_EQ(item->InvoiceNo, QStringLiteral("B"));
}

} // namespace

namespace {

class PersonObjectTest : public CompanyTest {
protected:
    std::unique_ptr<TIBSQL> Statement()
    {
        auto q = std::make_unique<TIBSQL>();
        q->SetDatabase(Db.get());
        q->SetTransaction(Tr.get());
        return q;
    }
};

TEST_F(PersonObjectTest, TheStoredOpeningBalanceLoadsAsOneAmountOrSplit)
{
    ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDATE) values (0, 'PT Uji', "
                              "'2026-01-01') matching (COMPANYNO)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, "
                              "INVOICEAMOUNT, TERMSID) values (1, 'OB-1', 0, 5, '2025-12-31', 2000, 4)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE, "
                              "INVOICEAMOUNT) values (2, 'OB-2', 0, 5, '2025-12-30', 500)"));
    ExecCommit(QStringLiteral("insert into CUSTOMEROBLIST (CUSTOMERID, ARINVOICEID) values (5, 1)"));
    auto q = Statement();

    // Without invoices: nothing, as of the company's start.
    TCustomer none;
    none.LoadPerson(q.get(), 6, 1);
    EXPECT_EQ(none.OB, Currency());
    EXPECT_EQ(none.AsOf, EncodeDate(2026, 1, 1));

    // One invoice: its amount and date.
    TCustomer one;
    one.LoadPerson(q.get(), 5, 1);
    EXPECT_EQ(one.OB, Currency(2000));
    EXPECT_EQ(one.AsOf, EncodeDate(2025, 12, 31));

    // Two: their sum, no date, "SPLIT".
    ExecCommit(QStringLiteral("insert into CUSTOMEROBLIST (CUSTOMERID, ARINVOICEID) values (5, 2)"));
    TCustomer two;
    two.LoadPerson(q.get(), 5, 1);
    EXPECT_EQ(two.OB, Currency(2500));
    EXPECT_EQ(two.AsOf, TDateTime());
    EXPECT_EQ(two.GetOBDateText(*q, 5), QStringLiteral("SPLIT"));
    two.LoadOBList(q.get(), 5, 1);
    ASSERT_EQ(two.OBList().Count(), 2);
    EXPECT_EQ(two.OBList().Items(0)->InitialAmount, Currency(2000));
    EXPECT_EQ(two.OBList().Items(0)->TermsID.toInt(), 4);
    EXPECT_TRUE(two.OBList().Items(1)->TermsID.isNull());
    EXPECT_EQ(two.OB, Currency(2500));
    two.TakeOBFromList();
    EXPECT_EQ(two.OB, Currency(2500));
    EXPECT_EQ(two.AsOf, TDateTime());
    // Removing one leaves a single balance again.
    two.OBList().RemoveLive(1);
    two.TakeOBFromList();
    EXPECT_EQ(two.OB, Currency(2000));
    EXPECT_EQ(two.AsOf, EncodeDate(2025, 12, 31));

    // A typed single amount becomes the only invoice, then that invoice's amount.
    none.BindOBList();
    none.SetSingleOB(QVariant(), Currency(), EncodeDate(2026, 1, 1));
    EXPECT_EQ(none.OBList().Count(), 0);
    none.SetSingleOB(QVariant(4), Currency(750), EncodeDate(2026, 1, 1));
    ASSERT_EQ(none.OBList().Count(), 1);
    EXPECT_EQ(none.OBList().Items(0)->InvoiceNo, QStringLiteral("1000"));
    none.SetSingleOB(QVariant(4), Currency(800), EncodeDate(2026, 1, 2));
    ASSERT_EQ(none.OBList().Count(), 1);
    EXPECT_EQ(none.OBList().Items(0)->Amount, Currency(800));
    EXPECT_EQ(none.GetOBListTotal(), Currency(800));
}

TEST_F(PersonObjectTest, NumbersAndTransactionsOfPersons)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE) values (5, 'P-1', 0)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE) values (6, 'P-2', 1)"));
    auto q = Statement();
    // The person's own row and the other type's rows do not count.
    EXPECT_FALSE(TPerson::IsPersonNoUsed(*q, 5, 0, QStringLiteral("P-1")));
    EXPECT_TRUE(TPerson::IsPersonNoUsed(*q, 7, 0, QStringLiteral("P-1")));
    EXPECT_FALSE(TPerson::IsPersonNoUsed(*q, 7, 0, QStringLiteral("P-2")));
    EXPECT_FALSE(TPerson::IsPersonNoUsed(*q, 7, 0, QStringLiteral("P-1' or ''='")));
    // A purchase order is a vendor's transaction, not a customer's.
    TVendor vendor;
    TCustomer customer;
    EXPECT_FALSE(vendor.HasTransactions(*q, 6));
    ExecCommit(QStringLiteral("insert into PO (POID, PONO, VENDORID) values (1, 'PO-1', 6)"));
    EXPECT_TRUE(vendor.HasTransactions(*q, 6));
    EXPECT_FALSE(customer.HasTransactions(*q, 6));
    EXPECT_EQ(TPerson::GetOrderClause(TSortType::stName), QStringLiteral("ORDER BY NAME"));
    EXPECT_EQ(TPerson::FirstDayOfMonth(EncodeDate(2026, 2, 17)), EncodeDate(2026, 2, 1));
}

} // namespace
