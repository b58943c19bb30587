// The quick-setup grid of customers and vendors over its master module: rows loaded from the
// persons with their opening-balance totals, a typed row saved as a person in the wizard's
// transaction, new-record choices of the lookups reported, the per-currency totals of basic
// mode, a row deleted through the master's question, and a row following the invoice list
// that the opening-balance window left.

#include "support/CompanyFixture.h"

#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "setup/PersonDM.h"
#include "setup/PersonDummyDM.h"
#include "setup/VendorOB.h"
#include "rtl/SysUtils.h"

using namespace testsupport;

namespace {

class PersonGridTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) "
                                  "values (0, 'PT Uji', 1, 2026) matching (COMPANYNO)"));
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')"));
    }

    QString InTransaction(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString v = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        return v;
    }
};

TEST_F(PersonGridTest, ATypedRowBecomesACustomerAndLookupNewRowsAreReported)
{
    TdmCustomer dm(nullptr, Db.get(), Tr.get(), -3, 1);
    dm.OpenData();
    ASSERT_TRUE(dm.GridMode());
    TdmDummyPerson* grid = dm.GridModule();
    ASSERT_NE(grid, nullptr);
    TMemTable* t = grid->tblDummy();
    t->Open();
    EXPECT_TRUE(t->IsEmpty());
    EXPECT_TRUE(grid->SummaryData()->IsEmpty());

    std::vector<TFormInsertTax_QS> newTaxes;
    grid->OnNewTax = [&](QObject*, TFormInsertTax_QS v) { newTaxes.push_back(v); };
    int posted = 0;
    grid->OnAfterPost = [&](QObject*) { ++posted; };

    t->Append();
    EXPECT_EQ(t->FieldByName(QStringLiteral("PersonNo"))->AsString(), QStringLiteral("1000"));
    EXPECT_EQ(t->FieldByName(QStringLiteral("CustomerTypeID"))->AsInteger(), 3);
    EXPECT_EQ(t->FieldByName(QStringLiteral("CurrencyID"))->AsInteger(), 1);
    t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Toko Abadi"));
    t->FieldByName(QStringLiteral("Tax2ID"))->SetAsInteger(-1);
    ASSERT_EQ(newTaxes.size(), 1u);
    EXPECT_EQ(newTaxes[0], TFormInsertTax_QS::fitCustomer2);
    EXPECT_TRUE(dm.DataSet()->FieldByName(QStringLiteral("TAX2ID"))->IsNull());
    t->FieldByName(QStringLiteral("Tax2ID"))->Clear();
    t->Post();
    EXPECT_EQ(posted, 1);
    // Saved in the wizard's transaction, with the cash-on-delivery term made for it.
    EXPECT_EQ(InTransaction(QStringLiteral("select NAME from PERSONDATA where PERSONNO = '1000' and PERSONTYPE = 0")),
              QStringLiteral("Toko Abadi"));
    EXPECT_EQ(InTransaction(QStringLiteral("select t.TERMNAME from PERSONDATA p join TERMOPMT t on t.TERMID = p.TERMSID "
                                           "where p.PERSONNO = '1000'")),
              QStringLiteral("C.O.D"));

    // A second row: number 1001. Deleting it goes through the master's question.
    t->Append();
    EXPECT_EQ(t->FieldByName(QStringLiteral("PersonNo"))->AsString(), QStringLiteral("1001"));
    t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Toko Baru"));
    t->Post();
    // A row without terms takes the cash-on-delivery term once there is one.
    EXPECT_EQ(t->FieldByName(QStringLiteral("TermsID"))->AsString(),
              InTransaction(QStringLiteral("select TERMID from TERMOPMT where COD = 1")));
    QString asked;
    dm.OnConfirmDel = [&](QObject*, const QString& text, bool& cancel) {
        asked = text;
        cancel = false;
    };
    ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(QStringLiteral("1001"))));
    t->Delete();
    EXPECT_EQ(asked, QStringLiteral("'1001: Toko Baru'"));
    EXPECT_EQ(InTransaction(QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = 0")), QStringLiteral("1"));
}

TEST_F(PersonGridTest, SplitBalancesLoadAsSplitAndBasicModeKeepsTheTotalPerCurrency)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (7, 'V-7', 1, "
                              "'Pemasok', 1)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE, INVOICEAMOUNT) values "
                              "(71, 'OB-1', 'OB-1', 7, '2026-01-01', 2000)"));
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE, INVOICEAMOUNT) values "
                              "(72, 'OB-2', 'OB-2', 7, '2026-01-01', 500)"));
    ExecCommit(QStringLiteral("insert into VENDOROBLIST (VENDORID, APINVOICEID) values (7, 71)"));
    ExecCommit(QStringLiteral("insert into VENDOROBLIST (VENDORID, APINVOICEID) values (7, 72)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (8, 'V-8', 1, "
                              "'Kedua', 1)"));
    // The typed balances are saved as posted opening-balance invoices: the payable and
    // opening-balance equity accounts they post to.
    for (const char* sql : {"insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Payable', 13, 1)",
                            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Equity', 16, 1)",
                            "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
                            "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')"})
        ExecCommit(QString::fromLatin1(sql));

    TdmVendor dm(nullptr, Db.get(), Tr.get(), -3, 1);
    dm.OpenData();
    TdmDummyPerson* grid = dm.GridModule();
    ASSERT_NE(grid, nullptr);
    grid->BasicMode = true;
    TMemTable* t = grid->tblDummy();
    t->Open();
    ASSERT_EQ(t->RecordCount(), 2);
    ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(QStringLiteral("V-7"))));
    EXPECT_EQ(t->FieldByName(QStringLiteral("AsOf"))->AsString(), QStringLiteral("SPLIT"));
    EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("Balance"))->AsFloat(), 2500.0);
    // A balance typed on a split row is not handed to the master.
    t->Edit();
    t->FieldByName(QStringLiteral("Balance"))->SetAsFloat(10);
    EXPECT_EQ(dm.GetOB(), Currency(2500));
    t->Cancel();

    // Basic mode: 100, then 150, then a cancelled edit.
    ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(QStringLiteral("V-8"))));
    const auto total = [&] {
        TMemTable* s = grid->SummaryData();
        return s->Locate(QStringLiteral("CurrencyID"), Variant(1)) ? s->FieldByName(QStringLiteral("LastAmount"))->AsCurrency()
                                                                  : Currency(-1);
    };
    // The loaded rows count: the split row's 2,500.
    EXPECT_EQ(total(), Currency(2500));
    t->Edit();
    t->FieldByName(QStringLiteral("Balance"))->SetAsFloat(100);
    EXPECT_EQ(dm.GetOB(), Currency(100));
    t->Post();
    EXPECT_EQ(total(), Currency(2600));
    t->Edit();
    t->FieldByName(QStringLiteral("Balance"))->SetAsFloat(150);
    t->Post();
    EXPECT_EQ(total(), Currency(2650));
    t->Edit();
    t->FieldByName(QStringLiteral("Balance"))->SetAsFloat(400);
    t->Cancel();
    EXPECT_EQ(total(), Currency(2650));

    // A balance typed as text keeps every rupiah and every decimal, beyond what a double holds.
    Currency typed;
    ASSERT_TRUE(Currency::TryFromString(QStringLiteral("123456789012345.6789"), typed));
    t->Edit();
    t->FieldByName(QStringLiteral("Balance"))->SetAsString(QStringLiteral("123456789012345.6789"));
    EXPECT_EQ(dm.GetOB(), typed);
    t->Post();
    EXPECT_EQ(total(), typed + Currency(2500));
}

TEST_F(PersonGridTest, TheRowFollowsTheInvoiceListOfTheOpeningBalanceWindow)
{
    for (const char* sql : {"update COMPANY set STARTDATE = '2026-01-01'",
                            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Payable', 13, 1)",
                            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Equity', 16, 1)",
                            "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
                            "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')"})
        ExecCommit(QString::fromLatin1(sql));
    const QString start = DateToStr(EncodeDate(2026, 1, 1));
    for (const bool basic : {false, true}) {
        SCOPED_TRACE(basic ? "basic" : "advanced");
        TdmVendor dm(nullptr, Db.get(), Tr.get(), -3, 1);
        dm.OpenData();
        TdmDummyPerson* grid = dm.GridModule();
        ASSERT_NE(grid, nullptr);
        grid->BasicMode = basic;
        TMemTable* t = grid->tblDummy();
        t->Open();
        const QString number = basic ? QStringLiteral("V-B") : QStringLiteral("V-A");
        const auto total = [&] {
            TMemTable* s = grid->SummaryData();
            return s->Locate(QStringLiteral("CurrencyID"), Variant(1)) ? s->FieldByName(QStringLiteral("LastAmount"))->AsCurrency()
                                                                      : Currency();
        };
        const Currency before = total();

        // A new row: the wizard gives it the default date and binds the list, the window adds
        // two invoices.
        t->Append();
        t->FieldByName(QStringLiteral("PersonNo"))->SetAsString(number);
        t->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Pemasok"));
        grid->DefaultAsOf();
        TOpeningBalance& list = dm.Person()->OBList();
        dm.Person()->BindOBList();
        list.AddInvoice(QString(), Variant(), -1, Currency(700), EncodeDate(2026, 1, 5));
        list.ConfirmLastAdded();
        list.AddInvoice(QString(), Variant(), -1, Currency(300), EncodeDate(2026, 1, 9));
        list.ConfirmLastAdded();
        dm.ApplyOBList();
        EXPECT_EQ(t->FieldByName(QStringLiteral("AsOf"))->AsString(), QStringLiteral("SPLIT"));
        EXPECT_EQ(t->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency(1000));
        t->Post();
        const QString id = InTransaction(QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(number));
        ASSERT_FALSE(id.isEmpty());
        EXPECT_EQ(InTransaction(QStringLiteral("select count(*) || '|' || cast(sum(i.INVOICEAMOUNT) as integer) from APINV i "
                                               "join VENDOROBLIST l on l.APINVOICEID = i.APINVOICEID where l.VENDORID = ") + id),
                  QStringLiteral("2|1000"));
        if (basic)
            EXPECT_EQ(total(), before + Currency(1000));

        // Reopened on the row, one invoice removed: the other's date and amount.
        ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(number)));
        t->Edit();
        ASSERT_EQ(list.LiveCount(), 2);
        list.RemoveLive(0);
        dm.ApplyOBList();
        EXPECT_EQ(t->FieldByName(QStringLiteral("AsOf"))->AsString(), DateToStr(EncodeDate(2026, 1, 9)));
        EXPECT_EQ(t->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency(300));
        // The single invoice stays the person's balance: the row's own edit is not handed back.
        EXPECT_EQ(dm.GetOB(), Currency(300));
        t->Post();
        EXPECT_EQ(InTransaction(QStringLiteral("select count(*) || '|' || cast(sum(i.INVOICEAMOUNT) as integer) from APINV i "
                                               "join VENDOROBLIST l on l.APINVOICEID = i.APINVOICEID where l.VENDORID = ") + id),
                  QStringLiteral("1|300"));
        if (basic)
            EXPECT_EQ(total(), before + Currency(300));

        // All gone: no balance, today's date in the basic setup, else the company's start.
        ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(number)));
        t->Edit();
        ASSERT_EQ(list.LiveCount(), 1);
        list.RemoveLive(0);
        dm.ApplyOBList();
        EXPECT_EQ(t->FieldByName(QStringLiteral("AsOf"))->AsString(), basic ? DateToStr(Date()) : start);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency());
        t->Post();
        EXPECT_EQ(InTransaction(QStringLiteral("select count(*) from VENDOROBLIST where VENDORID = ") + id), QStringLiteral("0"));
        if (basic)
            EXPECT_EQ(total(), before);

        // A browsed row takes the list as well, without a save of the person.
        ASSERT_TRUE(t->Locate(QStringLiteral("PersonNo"), Variant(number)));
        list.AddInvoice(QString(), Variant(), -1, Currency(50), EncodeDate(2026, 2, 1));
        dm.ApplyOBList();
        EXPECT_EQ(t->State(), TDataSetState::dsEdit);
        EXPECT_EQ(t->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency(50));
        t->Cancel();
        list.Clear();
    }
}

} // namespace

// The grid's table as the quick setup's person grid reads it: its columns in their order, the
// person's key last, and the balance shown with separators but typed as a plain number, so that
// a negative opening balance opens in its cell as "-1234.5" and is taken back as it stands.
TEST_F(PersonGridTest, TheGridsColumnsStandInTheirOrderAndTheBalanceIsEditedAsAPlainNumber)
{
    TdmCustomer dm(nullptr, Db.get(), Tr.get(), -3, 1);
    dm.OpenData();
    TdmDummyPerson* grid = dm.GridModule();
    ASSERT_NE(grid, nullptr);
    TMemTable* t = grid->tblDummy();
    QStringList names;
    for (int i = 0; i < t->FieldCount(); ++i)
        names << t->Fields(i)->FieldName();
    EXPECT_EQ(names, QStringList({QStringLiteral("PersonNo"), QStringLiteral("Name"), QStringLiteral("Tax1ID"), QStringLiteral("Tax2ID"),
                                  QStringLiteral("CustomerTypeID"), QStringLiteral("CurrencyID"), QStringLiteral("Balance"),
                                  QStringLiteral("TermsID"), QStringLiteral("AsOf"), QStringLiteral("Tax1Code"), QStringLiteral("Tax2Code"),
                                  QStringLiteral("CustTypeName"), QStringLiteral("CurrencyName"), QStringLiteral("Tax1Name"),
                                  QStringLiteral("Tax2Name"), QStringLiteral("TermName"), QStringLiteral("ID")}));
    t->Open();
    t->Append();
    TField* balance = t->FieldByName(QStringLiteral("Balance"));
    balance->SetText(QStringLiteral("-1234.5"));
    EXPECT_EQ(balance->DisplayText(), QStringLiteral("(1,234.5)"));
    EXPECT_EQ(balance->Text(), QStringLiteral("-1234.5"));
    // What the cell's editor shows is taken back unchanged.
    balance->SetText(balance->Text());
    EXPECT_EQ(balance->AsCurrency(), Currency::FromRaw(-12345000));
    t->Cancel();
}
