// The annual income-tax return on a company whose year is posted through the sales, purchase and
// receipt modules: a return made whole by the list module, its lines against plain SQL over the
// ledger, the bracket tax, formulas and a ring of lines, the fiscal-correction worksheet and the
// tax due, 1771-III from the receipts with PPh 23 and the e-SPT file of the credits, a save that
// fails half-way and a refused commit (the database as before), and a second user's save, lock
// and delete.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/TaxFileFields.h"
#include "support/UserRights.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "tax/CustomSPTDM.h"
#include "tax/SPTPPDM.h"
#include "tax/SPTText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

using namespace ledgertest;

namespace annualreturn {

constexpr int Clerk = 1;
constexpr int PPh23 = 3;

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "ADDRESSLINE1 = 'Jl. Sudirman 1', ADDRESSLINE2 = 'Jakarta', ZIPCODE = '10220', PHONENO = '021-555', KLU = '4711'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000' where ID = 10",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // a vehicle of fiscal group 1 (25 % a year, straight line), bought on 1 July 2025 for 12,000,000
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. penyusutan', 12, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Beban penyusutan', 19)",
    "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)",
    "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, NOTES, ASSETACC, "
    "ACMDEPRACC, DEPREXPACC, ASSETTYPE, ASSETFISTYPE, FISASSET, INTANGIBLE, ESTIMATEDLIFE, QUANTITY) values (1, 'FA-1', "
    "'Mobil boks', '2025-07-01', '2025-07-01', 11, 12000000, 'Mobil boks B 1234', '1801', '1802', '6301', 1, 1, 1, 0, 48, 1)",
    // the accounts as the chart keeps them: every account without sub-accounts a leaf of the tree
    "update GLACCNT g set LFT = 1, RGT = 2 where not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)",
};

class AnnualReturnTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(Clerk, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, Clerk);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        GetUserPrivilage()->TAXR = true;
        Commit();
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        Preferences.reset();
        LedgerTest::TearDown();
    }

    // A sales invoice of the service item (revenue 4102) of price x qty plus 10 % VAT.
    int Sale(TDateTime date, const char* qty, const char* price)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(date);
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // A purchase of the stock item A.
    void Purchase(TDateTime date, const char* qty, const char* price)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SaveAndCommit();
    }
    // An office expense paid from the cash account, by journal voucher.
    void Expense(TDateTime date, const char* amount)
    {
        auto m = std::make_unique<TdmJV>(nullptr, 1, Clerk, -1, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(-1);
        m->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(date);
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(Accounts::OfficeExpense));
        m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C(amount));
        m->tblJVDet.Post();
        m->tblJVDet.Append();
        m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(Accounts::Cash));
        m->tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(C(amount));
        m->tblJVDet.Post();
        m->Save();
    }
    // A receipt that pays the invoice whole with PPh 23 at 2 %.
    void Receipt(int invoice, TDateTime date, const char* owed, const QString& certificate)
    {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetChequeDate(date);
        dm->SetPaymentDate(date);
        dm->SetInvoicePayment(invoice, C(owed));
        dm->SetInvoicePPh23(invoice, PPh23, certificate);
        dm->SetChequeAmountToTotal();
        dm->SaveAndCommit();
    }
    // A year of business: three sales in 2026 (one paid with PPh 23 in March, one in May), one
    // sale of December 2025 and two purchases.
    void PostYear()
    {
        const int a = Sale(EncodeDate(2026, 2, 3), "2", "500000");    // 1,000,000 + VAT
        const int b = Sale(EncodeDate(2026, 4, 10), "1", "3000000");  // 3,000,000 + VAT
        Sale(EncodeDate(2026, 11, 20), "4", "250000");                 // 1,000,000 + VAT
        Sale(EncodeDate(2025, 12, 15), "1", "777000");                 // the year before
        Purchase(EncodeDate(2026, 3, 1), "10", "40000");
        Purchase(EncodeDate(2026, 8, 1), "5", "30000");
        Expense(EncodeDate(2026, 6, 30), "450000");
        Expense(EncodeDate(2026, 12, 31), "125000.5");
        Expense(EncodeDate(2027, 1, 1), "999");
        Receipt(a, EncodeDate(2026, 3, 9), "1100000", QStringLiteral("BP-01/26"));
        Receipt(b, EncodeDate(2026, 5, 2), "3300000", QStringLiteral("BP-02/26"));
    }
    // The debit-positive movement of an account in 2026, summed by the test itself.
    Currency Movement(const char* account)
    {
        return Amount(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '%1' and TRANSDATE "
                                     "between '2026-01-01' and '2026-12-31'")
                          .arg(QString::fromLatin1(account)));
    }

    std::unique_ptr<TdmSPTPP> Module(int id, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmSPTPP>(nullptr, Clerk, id, nullptr, db ? db : Db.get());
        dm->OpenData();
        return dm;
    }
    // A return of 2026 made by the list module, committed; its key.
    int MadeReturn()
    {
        TdmSPTs list(nullptr, Clerk, nullptr, Db.get());
        list.Open();
        const int id = list.AutoCreate();
        list.Transaction()->Commit();
        auto dm = Module(id);
        dm->tblSPTPPWPB()->Edit();
        dm->tblSPTPPWPB()->FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(2026);
        dm->SaveAndCommit();
        return id;
    }
    int Count(const QString& sql)
    {
        Commit();
        return int(Amount(sql).Trunc());
    }
    static bool Locate(TDataSet& ds, int seq) { return ds.Locate(QStringLiteral("SEQ"), Variant(seq)); }
    static Currency Balance(TDataSet& ds) { return ds.FieldByName(QStringLiteral("BALANCE"))->AsCurrency(); }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
};

// A return made in one step holds every line of the printed forms, numbered from 1 in each list,
// with their formula rows, the three brackets and the company as it stood.
TEST_F(AnnualReturnTest, AutoCreateMakesEveryDefaultLine)
{
    const int id = MadeReturn();
    struct {
        const char* table;
        const char* filter;
        int lines;
    } const lists[] = {{"SPTPPWPB_URAIAN", "", 65},          {"SPTPPWPB_1771I", "and TIPELAMPIRAN = 0", 34},
                       {"SPTPPWPB_1771I", "and TIPELAMPIRAN = 1", 13}, {"SPTPPWPB_1771IVA", "", 17},
                       {"SPTPPWPB_1771IVB", "", 7},            {"SPTPPWPB_TARIF", "", 3}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.table);
        const QString where = QStringLiteral("from %1 where SPTPPWPBID = %2 %3").arg(QString::fromLatin1(l.table)).arg(id).arg(QString::fromLatin1(l.filter));
        EXPECT_EQ(Count(QStringLiteral("select count(*) ") + where), l.lines);
        EXPECT_EQ(Count(QStringLiteral("select min(SEQ) ") + where), 1);
        EXPECT_EQ(Count(QStringLiteral("select max(SEQ) ") + where), l.lines);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r join SPTPPWPB_1771I i on i.DETAILID = "
                                   "r.DETAILID where i.SPTPPWPBID = %1").arg(id)),
              30);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r join SPTPPWPB_URAIAN u on u.RUMUSID = "
                                   "r.RUMUSID where u.SPTPPWPBID = %1").arg(id)),
              28);
    const QStringList header = testsupport::RowsOnFile(
        Company.Path(), QStringLiteral("select COMPANYNAME, ADRESSLINE1, KODEPOS, KLU, TAHUNPAJAK, OPINIAKUNTAN, FROMDATE, TODATE "
                                       "from SPTPPWPB where SPTPPWPBID = %1").arg(id));
    EXPECT_EQ(header, QStringList{QStringLiteral("PT Maju Jaya|Jl. Sudirman 1|10220|4711|1|4|2026-01-01|2026-12-31")});
    // "NETTO FISKAL 1771-I" without a line follows the last 1771-I line; line 41 is a twelfth of 40.
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select r.CHAR_SIGN, r.SIGN, r.ADDED_SEQ from SPTPPWPB_URAIAN_RUMUS r join "
                                                     "SPTPPWPB_URAIAN u on u.RUMUSID = r.RUMUSID where u.SPTPPWPBID = %1 and "
                                                     "u.SEQ in (2, 41, 7) order by u.SEQ").arg(id)),
              (QStringList{QStringLiteral("NETTO FISKAL 1771-I|3|<null>"), QStringLiteral("DITAMBAH|1|5"),
                           QStringLiteral("DIBAGI 12|2|40")}));
}

// The progressive tax over the return's brackets for a table of incomes.
TEST_F(AnnualReturnTest, BracketTaxForATableOfIncomes)
{
    auto dm = Module(-1);
    dm->CreateDefaults = true;
    dm->OpenReturn(-1);
    ASSERT_EQ(dm->tblSPTPPWPB_TARIF()->RecordCount(), 3);
    struct {
        const char* income;
        const char* tax;
    } const cases[] = {{"40000000", "4000000"},     {"50000000", "5000000"},   {"60000000", "6500000"},
                       {"150000000", "27500000"},   {"0", "0"},                {"-5000000", "0"},
                       {"100000000.0001", "12500000.00003"}, {"100000000", "12500000"}, {"50000000.01", "5000000.0015"},
                       {"99999999.99", "12499999.9985"},   {"1", "0.1"},              {"0.0001", "0.00001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        EXPECT_EQ(dm->TaxByBrackets(true, C(c.income)), Currency::FromExtended(std::stold(c.tax)));
        EXPECT_EQ(dm->TaxByBrackets(false, C(c.income)), C(c.income));
    }
}

// Accounts assigned as a clerk would: 1771-I values are the period's movements summed over GLHIST,
// the formulas add them up to the net fiscal income, and the main form takes it with its tax.
TEST_F(AnnualReturnTest, LinesFromTheLedgerAndTheFormulas)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& i1 = *dm->tbl1771I();
    auto assign = [&](int seq, const char* account) {
        ASSERT_TRUE(Locate(i1, seq));
        dm->Sync1771IDetails();
        dm->RefreshAccountPickList1771I();
        TIBQuery& pick = *dm->qryGLAccnt();
        ASSERT_TRUE(pick.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(account))));
        dm->Assign1771IAccounts(0, pick.RecNo());
        i1.Post();
    };
    assign(2, Accounts::ServiceRevenue);   // PEREDARAN USAHA
    assign(4, Accounts::OfficeExpense);    // BIAYA USAHA LAINNYA
    // a typed positive correction
    ASSERT_TRUE(Locate(i1, 25));
    i1.Edit();
    i1.FieldByName(QStringLiteral("FROMVALUE"))->SetAsInteger(1);
    i1.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(C("250000"));
    i1.Post();
    // 1771-II: the expense account on "BIAYA LAINNYA"
    TIBDataSet& i2 = *dm->tbl1771II();
    ASSERT_TRUE(Locate(i2, 11));
    dm->RefreshAccountPickList1771II();
    ASSERT_TRUE(dm->qryGLAccntII()->Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::OfficeExpense))));
    dm->Assign1771IIAccounts(0, dm->qryGLAccntII()->RecNo());
    ASSERT_TRUE(dm->SaveReturn());
    dm->Transaction()->CommitRetaining();

    const Currency revenue = -Movement(Accounts::ServiceRevenue), expense = Movement(Accounts::OfficeExpense);
    ASSERT_EQ(revenue, C("5000000"));
    ASSERT_GT(expense, Currency());
    auto line = [&](int seq) {
        return Amount(QStringLiteral("select BALANCE from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0 and SEQ = %2")
                          .arg(id)
                          .arg(seq));
    };
    auto main = [&](int seq) {
        return Amount(QStringLiteral("select BALANCE from SPTPPWPB_URAIAN where SPTPPWPBID = %1 and SEQ = %2").arg(id).arg(seq));
    };
    Commit();
    EXPECT_EQ(line(2), revenue);
    EXPECT_EQ(line(4), expense);
    EXPECT_EQ(line(5), revenue - expense);
    EXPECT_EQ(line(9), revenue - expense);
    EXPECT_EQ(line(11), revenue - expense);
    EXPECT_EQ(line(26), C("250000"));
    // the vehicle's fiscal depreciation of 3,000,000 with no commercial depreciation posted is a
    // negative correction (6a, 6e)
    ASSERT_TRUE(Locate(i1, 32));
    EXPECT_EQ(Balance(i1), C("3000000"));
    const Currency netto = revenue - expense + C("250000") - C("3000000");
    EXPECT_EQ(line(34), netto);
    EXPECT_EQ(main(2), netto);
    EXPECT_EQ(main(5), netto);
    EXPECT_EQ(main(7), dm->TaxByBrackets(true, netto));
    EXPECT_EQ(main(11), main(7) + main(8));
    EXPECT_EQ(Amount(QStringLiteral("select EXPENSE from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 1 and SEQ = 11")
                         .arg(id)),
              expense);
    // A changed line value reaches every line that depends on it at once.
    ASSERT_TRUE(Locate(i1, 25));
    i1.Edit();
    i1.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(C("1250000"));
    i1.Post();
    ASSERT_TRUE(Locate(i1, 34));
    EXPECT_EQ(Balance(i1), netto + C("1000000"));
    ASSERT_TRUE(Locate(i1, 26));
    EXPECT_EQ(Balance(i1), C("1250000"));
}

// Main-form formulas: a line that names itself and two lines that name each other are refused
// with the loop message, and the save leaves nothing of itself.
TEST_F(AnnualReturnTest, ARingOfLinesIsRefused)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& u = *dm->tblSPTPPWPB_URAIAN();
    TIBDataSet& r = *dm->tblSPTPPWPB_UR_RUM();
    auto addTerm = [&](int line, int added) {
        ASSERT_TRUE(Locate(u, line));
        r.Append();
        r.FieldByName(QStringLiteral("CHAR_SIGN"))->SetAsString(QStringLiteral("DITAMBAH"));
        r.FieldByName(QStringLiteral("ADDED_SEQ"))->SetAsInteger(added);
        r.Post();
    };
    auto type = [&](int line, const char* amount) {
        ASSERT_TRUE(Locate(u, line));
        u.Edit();
        u.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(C(amount));
        u.Post();
    };
    // 10a typed; 10b adds 10a; then 10a adds 10b and 10c: its change comes back to it through 10b
    type(22, "100");
    type(24, "5");
    addTerm(23, 22);
    ASSERT_TRUE(Locate(u, 23));
    EXPECT_EQ(Balance(u), C("100"));
    addTerm(22, 23);
    EXPECT_EQ(LedgerTest::MessageOf([&] { addTerm(22, 24); }), Format(SPTText::LOOPING.Text(), {22}));
    EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SaveReturn(); }).left(25), Format(SPTText::LOOPING.Text(), {22}).left(25));
    // a line adding itself, once its amount changes
    dm->Transaction()->RollbackRetaining();
    dm->OpenReturn(id);
    type(24, "10");
    type(23, "7");
    addTerm(24, 24);
    EXPECT_EQ(LedgerTest::MessageOf([&] { addTerm(24, 23); }), Format(SPTText::LOOPING.Text(), {24}));
}

// A 1771-IV A row's tax, and a save that fails at the header (a typed number another return has)
// after the rows were posted: nothing of the save is in the database and the rows stay as typed.
TEST_F(AnnualReturnTest, ASaveFailingHalfWayLeavesNothing)
{
    const int first = MadeReturn();
    const int id = MadeReturn();
    const QString taken =
        testsupport::RowsOnFile(Company.Path(), QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(first)).value(0);
    auto dm = Module(id);
    TIBDataSet& iva = *dm->tbl1771IVA();
    ASSERT_TRUE(Locate(iva, 13));   // PELAYARAN / PENERBANGAN ASING, 2.64 %
    iva.Edit();
    iva.FieldByName(QStringLiteral("DASARPAJAK"))->SetAsCurrency(C("1000000"));
    dm->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->SetAsString(taken);
    ASSERT_FALSE(taken.isEmpty());
    ASSERT_NE(taken, dm->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->OldValue().toString());
    const QString refused = LedgerTest::MessageOf([&] { dm->SaveReturn(); });
    EXPECT_TRUE(refused.contains(QStringLiteral("'") + taken + QStringLiteral("'")) && refused.contains(QStringLiteral("already exist")))
        << refused.toStdString();
    // in the module's own transaction: nothing of the save
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(dm->Transaction());
    EXPECT_EQ(SelectCurrency(q, QStringLiteral("select coalesce(DASARPAJAK, 0) from SPTPPWPB_1771IVA where SPTPPWPBID = ? and SEQ = 13"),
                             {id}),
              Currency());
    EXPECT_EQ(iva.State(), TDataSetState::dsEdit);
    EXPECT_EQ(iva.FieldByName(QStringLiteral("DASARPAJAK"))->AsCurrency(), C("1000000"));
    // with the number put right the same save stores it once, with its tax
    dm->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->SetAsString(QStringLiteral("SPT-NEW"));
    dm->SaveAndCommit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select DASARPAJAK, PPHTERUTANG from SPTPPWPB_1771IVA where "
                                                                     "SPTPPWPBID = %1 and SEQ = 13").arg(id)),
              QStringList{QStringLiteral("1000000|26400")});
}

// A commit the server refuses is reported; the return stays in the open transaction and on
// screen, the committed database is as before, and the next save stores it.
TEST_F(AnnualReturnTest, ARefusedCommitIsReportedAndKeepsTheReturn)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    testsupport::CreateCommitRefusal(*Db);
    dm->tblSPTPPWPB()->Edit();
    dm->tblSPTPPWPB()->FieldByName(QStringLiteral("NAMAAKUNTAN"))->SetAsString(QStringLiteral("Budi"));
    testsupport::MarkCommitRefused(*Db, *dm->Transaction(), true);
    int sounds = 0;
    dm->OnPlaySound = [&](QObject*) { ++sounds; };
    const QString message = LedgerTest::MessageOf([&] { dm->SaveAndCommit(); });
    EXPECT_TRUE(message.startsWith(SPTText::COMMIT_FAILED.Text().left(20))) << message.toStdString();
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select coalesce(NAMAAKUNTAN, '-') from SPTPPWPB where SPTPPWPBID = %1").arg(id)),
              QStringList{QStringLiteral("-")});
    EXPECT_EQ(dm->tblSPTPPWPB()->FieldByName(QStringLiteral("NAMAAKUNTAN"))->AsString(), QStringLiteral("Budi"));
    testsupport::MarkCommitRefused(*Db, *dm->Transaction(), false);
    dm->tblSPTPPWPB()->Edit();
    dm->SaveAndCommit();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select NAMAAKUNTAN from SPTPPWPB where SPTPPWPBID = %1").arg(id)),
              QStringList{QStringLiteral("Budi")});
}

// 1771-III from the receipts with PPh 23: each receipt line once however often it is filled, in
// rupiah at the fiscal rate (0 counting as 1); a row whose receipt line is gone is removed with a
// notice; the e-SPT file of the credits holds the rows field by field.
TEST_F(AnnualReturnTest, CreditsFromReceiptsAndTheirFile)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->Fill1771IIIFromReceipts();
    dm->Fill1771IIIFromReceipts();
    TIBDataSet& t = *dm->tbl1771III();
    ASSERT_EQ(t.RecordCount(), 2);
    struct TExpect {
        const char* number;
        const char* base;
        const char* pph;
        const char* certificate;
    } const rows[] = {{"1", "1000000", "20000", "BP-01/26"}, {"2", "3000000", "60000", "BP-02/26"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        t.SetRecNo(i + 1);
        EXPECT_EQ(t.FieldByName(QStringLiteral("NUMBER"))->AsString(), QString::fromLatin1(rows[i].number));
        // column 4 the object of the withholding, column 5 the PPh withheld, as the form heads them
        EXPECT_EQ(t.FieldByName(QStringLiteral("NILAIJENISPENG"))->AsCurrency(), C(rows[i].base));
        EXPECT_EQ(t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->AsCurrency(), C(rows[i].pph));
        EXPECT_EQ(t.FieldByName(QStringLiteral("NOMORBUKTI"))->AsString(), QString::fromLatin1(rows[i].certificate));
        EXPECT_EQ(t.FieldByName(QStringLiteral("JENISPENG"))->AsString(), QStringLiteral("Imbalan/Jasa Lainnya"));
    }
    // the sum of the receipts' PPh 23, by plain SQL
    Commit();
    EXPECT_EQ(Amount(QStringLiteral("select sum(d.PPH23AMOUNT) from ARINVPMT d join ARPMT m on m.PAYMENTID = d.PAYMENTID where "
                                    "m.CHEQUEDATE between '2026-01-01' and '2026-12-31'")),
              C("80000"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("credits.csv"));
    dm->ExportTax1771III(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    for (const QString& l : lines)
        EXPECT_EQ(l.trimmed().split(QLatin1Char(';')).size(), 14) << l.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("20000"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("60000"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("020001112333000"))) << lines[1].toStdString();
    // a file that cannot be made is refused with its name, and nothing is left
    const QString nowhere = dir.filePath(QStringLiteral("missing/credits.csv"));
    EXPECT_TRUE(LedgerTest::MessageOf([&] { dm->ExportTax1771III(nowhere); }).contains(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));

    // a rate of 0 counts as 1; a vanished receipt line goes with a notice
    ASSERT_TRUE(dm->SaveReturn());
    dm->Transaction()->CommitRetaining();
    // the main form's domestic tax credit (the total of column 5) is the PPh 23 withheld
    EXPECT_EQ(Amount(QStringLiteral("select u.BALANCE from SPTPPWPB_URAIAN u where u.SPTPPWPBID = %1 and exists (select 1 from "
                                    "SPTPPWPB_URAIAN_RUMUS r where r.RUMUSID = u.RUMUSID and r.CHAR_SIGN = 'TOTAL 1771-III (5)')")
                         .arg(id)),
              C("80000"));
    Exec(QStringLiteral("update ARINVPMT set PPH23FISCALRATE = 0 where PPH23NUMBER = 'BP-02/26'"));
    Exec(QStringLiteral("update SPTPPWPB_1771III set INVPMTID = -5 where SPTPPWPBID = %1 and NOMORBUKTI = 'BP-01/26'").arg(id));
    Commit();
    dm->OpenReturn(id);
    QStringList notices;
    dm->OnVanishedReceiptLine = [&](QObject*, const QString& number) { notices << number; };
    dm->Fill1771IIIFromReceipts();
    EXPECT_EQ(notices, QStringList{QStringLiteral("BP-01/26")});
    // the receipt line itself comes back as a new row
    ASSERT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.Locate(QStringLiteral("NOMORBUKTI"), Variant(QStringLiteral("BP-02/26"))));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->AsCurrency(), C("60000"));
}

// The worksheet: every leaf profit-and-loss account with its accounting magnitude, the fiscal
// amounts typed, the totals, the taxable income after the loss compensation and the tax due.
TEST_F(AnnualReturnTest, FiscalCorrectionsAndTheTaxDue)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->OpenFiscalCorrections();
    TIBDataSet& k = *dm->TblKoreksiFis();
    Commit();
    EXPECT_EQ(k.RecordCount(), Count(QStringLiteral("select count(*) from GLACCNT A where A.ACCOUNTTYPE between 17 and 21 and "
                                                    "not exists (select 1 from GLACCNT C where C.PARENTACCOUNT = A.GLACCOUNT)")));
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::ServiceRevenue))));
    const Currency revenue = -Movement(Accounts::ServiceRevenue);
    EXPECT_EQ(k.FieldByName(QStringLiteral("ACCBALANCE"))->AsCurrency(), revenue);
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCORRECTION"))->AsCurrency(), -revenue);   // fiscal amount 0
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(revenue + C("200"));
    k.Post();
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCORRECTION"))->AsCurrency(), C("200"));
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::OfficeExpense))));
    const Currency expense = Movement(Accounts::OfficeExpense);
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(expense - C("300"));
    k.Post();
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCORRECTION"))->AsCurrency(), C("300"));
    // an edit given up changes nothing
    const TFiscalCorrectionTotals before = dm->FiscalTotals();
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(C("1"));
    k.Cancel();
    EXPECT_EQ(dm->FiscalTotals().TotalFisBalance, before.TotalFisBalance);
    const TFiscalCorrectionTotals& t = dm->FiscalTotals();
    EXPECT_EQ(t.TotalFisBalance, revenue + C("200") - (expense - C("300")));
    EXPECT_EQ(t.TotalFisCorr, t.TotalFisBalance - t.TotalAccBalance);
    dm->tblSPTPPWPB()->FieldByName(QStringLiteral("KOMPKERUGIAN"))->SetAsCurrency(C("1000"));
    EXPECT_EQ(t.PenghasilanKenaPjk, t.TotalFisBalance - C("1000"));
    EXPECT_EQ(t.PPhTerutang, dm->TaxByBrackets(true, t.PenghasilanKenaPjk));
    dm->tblSPTPPWPB()->FieldByName(QStringLiteral("KREDITPJKLN"))->SetAsCurrency(C("50"));
    EXPECT_EQ(t.TotalPPhTerutang, t.PPhTerutang + C("50"));
    // deleting a worksheet row does nothing
    const int rows = k.RecordCount();
    EXPECT_EQ(LedgerTest::MessageOf([&] { k.Delete(); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(k.RecordCount(), rows);
    dm->SaveAndCommit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select FISCALBALANCE from SPTPPWPB_FISCALCORRECTION where "
                                                                     "SPTPPWPBID = %1 and GLACCOUNT = '4102'").arg(id)),
              QStringList{(revenue + C("200")).ToString()});
}

// The tax due when the loss compensation exceeds the fiscal profit, and when a bracket changes
// under an open worksheet: taxable income 60,000,000 is taxed 6,500,000 by the default brackets
// and 11,500,000 once the first bracket is 20 % (10,000,000 + 1,500,000).
TEST_F(AnnualReturnTest, ALossCarriedOverAndABracketChanged)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->OpenFiscalCorrections();
    const TFiscalCorrectionTotals& t = dm->FiscalTotals();
    TIBDataSet& h = *dm->tblSPTPPWPB();
    dm->EditHeader();
    h.FieldByName(QStringLiteral("KOMPKERUGIAN"))->SetAsCurrency(t.TotalFisBalance + C("1000000"));
    h.FieldByName(QStringLiteral("KREDITPJKLN"))->SetAsCurrency(C("75000"));
    EXPECT_EQ(t.PenghasilanKenaPjk, C("-1000000"));
    EXPECT_EQ(t.PPhTerutang, Currency());
    EXPECT_EQ(t.TotalPPhTerutang, C("75000"));
    h.FieldByName(QStringLiteral("KOMPKERUGIAN"))->SetAsCurrency(t.TotalFisBalance - C("60000000"));
    EXPECT_EQ(t.PenghasilanKenaPjk, C("60000000"));
    EXPECT_EQ(t.PPhTerutang, C("6500000"));
    EXPECT_EQ(t.TotalPPhTerutang, C("6575000"));
    TIBDataSet& brackets = *dm->tblSPTPPWPB_TARIF();
    ASSERT_TRUE(brackets.Locate(QStringLiteral("SEQ"), Variant(1)));
    brackets.Edit();
    brackets.FieldByName(QStringLiteral("TARIF"))->SetAsCurrency(C("20"));
    brackets.Post();
    EXPECT_FALSE(dm->TblKoreksiFis()->Active());
    dm->OpenFiscalCorrections();
    EXPECT_EQ(t.PenghasilanKenaPjk, C("60000000"));
    EXPECT_EQ(t.PPhTerutang, C("11500000"));
    EXPECT_EQ(t.TotalPPhTerutang, C("11575000"));
}

// A 1771-I line's amount under its condition and multiplier, and the accounts of one line: on
// 1771-I a revenue and an expense add their magnitudes, on 1771-II the revenue goes to no sum.
TEST_F(AnnualReturnTest, AttachmentLinesUnderTheirConditionAndAccounts)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& i1 = *dm->tbl1771I();
    struct {
        const char* nilai;
        const char* dikali;
        const char* kondisi;
        const char* balance;
    } const cases[] = {{"-500", "1", "0 JIKA < 0", "0"},  {"-500", "1", "0 JIKA > 0", "-500"}, {"500", "0.5", "", "250"},
                       {"500", "1", "0 JIKA > 0", "0"},   {"500", "1", "0 JIKA < 0", "500"},   {"-500", "", "", "-500"},
                       {"1000", "-1", "", "-1000"}};
    ASSERT_TRUE(Locate(i1, 10));   // 2. PENGHASILAN NETO KOMERSIAL LUAR NEGERI
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nilai) + " x " + c.dikali + " " + c.kondisi);
        i1.Edit();
        i1.FieldByName(QStringLiteral("FROMVALUE"))->SetAsInteger(1);
        i1.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(C(c.nilai));
        if (*c.dikali)
            i1.FieldByName(QStringLiteral("DIKALI"))->SetAsCurrency(C(c.dikali));
        else
            i1.FieldByName(QStringLiteral("DIKALI"))->Clear();
        i1.FieldByName(QStringLiteral("NAMAKONDISI"))->SetAsString(QString::fromLatin1(c.kondisi));
        i1.Post();
        EXPECT_EQ(Balance(i1), C(c.balance));
    }
    // both accounts on "HARGA POKOK PENJUALAN"
    ASSERT_TRUE(Locate(i1, 3));
    dm->Sync1771IDetails();
    dm->RefreshAccountPickList1771I();
    for (const char* account : {Accounts::ServiceRevenue, Accounts::OfficeExpense}) {
        ASSERT_TRUE(dm->qryGLAccnt()->Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(account))));
        dm->Assign1771IAccounts(0, dm->qryGLAccnt()->RecNo());
    }
    i1.Post();
    const Currency revenue = -Movement(Accounts::ServiceRevenue), expense = Movement(Accounts::OfficeExpense);
    ASSERT_GT(revenue, Currency());
    ASSERT_GT(expense, Currency());
    EXPECT_EQ(Balance(i1), revenue + expense);
    // the same two accounts on a 1771-II line
    TIBDataSet& i2 = *dm->tbl1771II();
    ASSERT_TRUE(Locate(i2, 11));
    TIBDataSet& links = *dm->tbl1771IIGLACCNT();
    for (const char* account : {Accounts::ServiceRevenue, Accounts::OfficeExpense}) {
        links.Append();
        links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
        links.Post();
    }
    ASSERT_TRUE(dm->SaveReturn());
    dm->Transaction()->CommitRetaining();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select COGS, EXPENSE, OTHEXPENSE from SPTPPWPB_1771I where "
                                                                     "SPTPPWPBID = %1 and TIPELAMPIRAN = 1 and SEQ = 11").arg(id)),
              QStringList{QStringLiteral("0|%1|0").arg(expense.ToString())});
}

// 1771-III filled from the receipts after rows typed by hand: the numbers go on from a last
// number, stay empty after a last row that is not numbered; a customer in an inverse-rate
// currency without a tax ID gives rupiah amounts divided by the fiscal rate and the zero tax ID.
TEST_F(AnnualReturnTest, CreditsNumberedOnAndInRupiah)
{
    PostYear();
    struct {
        const char* last;
        QStringList numbers;
    } const cases[] = {{"7", {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}},
                       {"A", {QStringLiteral("A"), QString(), QString()}},
                       {nullptr, {QStringLiteral("1"), QStringLiteral("2")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last ? c.last : "none");
        const int id = MadeReturn();
        auto dm = Module(id);
        TIBDataSet& t = *dm->tbl1771III();
        if (c.last) {
            t.Append();
            t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::fromLatin1(c.last));
            t.FieldByName(QStringLiteral("NAMANPWP"))->SetAsString(QStringLiteral("PT Lain;011112223333000"));
            t.Post();
        }
        dm->Fill1771IIIFromReceipts();
        QStringList numbers;
        for (t.First(); !t.Eof(); t.Next())
            numbers << t.FieldByName(QStringLiteral("NUMBER"))->AsString();
        EXPECT_EQ(numbers, c.numbers);
        dm->Transaction()->Rollback();
    }
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATETYPE = 1"));
    Exec(QStringLiteral("update ARINVPMT set PPH23FISCALRATE = 0.0001"));
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = null where ID = 10"));
    Commit();
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->Fill1771IIIFromReceipts();
    TIBDataSet& t = *dm->tbl1771III();
    ASSERT_TRUE(t.Locate(QStringLiteral("NOMORBUKTI"), Variant(QStringLiteral("BP-01/26"))));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->AsCurrency(),
              Amount(QStringLiteral("select PPH23AMOUNT / 0.0001 from ARINVPMT where PPH23NUMBER = 'BP-01/26'")));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->AsCurrency(), C("200000000"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("RESERVED2"))->AsString(), QStringLiteral("000000000000000"));
    EXPECT_TRUE(t.FieldByName(QStringLiteral("NAMANPWP"))->AsString().endsWith(QStringLiteral(";000000000000000")))
        << t.FieldByName(QStringLiteral("NAMANPWP"))->AsString().toStdString();
}

// The depreciation difference of the fixed assets on 1771-I (commercial less the admitted fiscal
// depreciation of the year) and the e-SPT file of the assets, worked by hand: fiscal 1,500,000 in
// 2025 and 3,000,000 in 2026, commercial 2,000,000 posted for 2026.
TEST_F(AnnualReturnTest, DepreciationDifferenceAndTheAssetFile)
{
    ExecSQLValues(Q(), QStringLiteral("select HASIL from SAVE_DEPRECIATION('6301', '1802', 2000000, null, null, 0, '2026-12-31', "
                                      "1, 1, 'FA', 'DPR', 'Penyusutan 2026', 'Penyusutan 2026', null, null, 0, null, -1, "
                                      "'DPR-2026')"));
    Commit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select BLNPRLHN, NILAISISAFIS, AMOUNTFIS, AMOUNTACC from "
                                                                     "VIEW_SPT_PENYAMOR(1, '2026-01-01', '2026-12-31')")),
              QStringList{QStringLiteral("7|10500000|3000000|2000000")});
    const int id = MadeReturn();
    struct {
        const char* percentage;
        const char* line22;   // 5i: commercial above fiscal
        const char* line28;   // 6a: commercial below fiscal
    } const cases[] = {{"100", "0", "1000000"}, {"50", "500000", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage);
        auto dm = Module(id);
        TIBDataSet& assets = *dm->tblAktivaTetap();
        ASSERT_TRUE(assets.Locate(QStringLiteral("ASSETID"), Variant(1)));
        // an asset without a percentage is allowed all of its fiscal depreciation
        EXPECT_EQ(assets.FieldByName(QStringLiteral("CORRECTIONPERCENTAGE"))->AsCurrency(), C("100"));
        assets.Edit();
        assets.FieldByName(QStringLiteral("CORRECTIONPERCENTAGE"))->SetAsCurrency(C(c.percentage));
        assets.Post();
        dm->tblSPTPPWPB()->Edit();
        ASSERT_TRUE(dm->SaveReturn());
        TIBDataSet& i1 = *dm->tbl1771I();
        ASSERT_TRUE(Locate(i1, 22));
        EXPECT_EQ(Balance(i1), C(c.line22));
        ASSERT_TRUE(Locate(i1, 28));
        EXPECT_EQ(Balance(i1), C(c.line28));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("assets.csv"));
        dm->ExportAsset1771(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2);
        const QStringList fields = lines[1].trimmed().split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 12) << lines[1].toStdString();
        EXPECT_EQ(lines[0].trimmed().split(QLatin1Char(';')).size(), 12);
        EXPECT_EQ(fields[0], QStringLiteral("1"));
        EXPECT_EQ(fields[4], QStringLiteral("07"));
        EXPECT_EQ(fields[5], QStringLiteral("2025"));
        EXPECT_EQ(fields[6], QStringLiteral("1"));
        EXPECT_EQ(fields[8], QStringLiteral("12000000"));
        EXPECT_EQ(fields[9], QStringLiteral("10500000"));
        EXPECT_EQ(fields[10], c.percentage == QLatin1String("100") ? QStringLiteral("3000000") : QStringLiteral("1500000"));
        EXPECT_EQ(fields[11], QStringLiteral("Mobil boks B 1234"));
        dm->Transaction()->Rollback();
    }
}

// Rights: no new return without "TaxC", no edit of a saved one without "TaxE".
TEST_F(AnnualReturnTest, RightsToCreateAndToEdit)
{
    const int id = MadeReturn();
    GetUserPrivilage()->TAXC = false;
    auto dm = std::make_unique<TdmSPTPP>(nullptr, Clerk, -1, nullptr, Db.get());
    EXPECT_EQ(LedgerTest::MessageOf([&] { dm->OpenData(); }), QStringLiteral("You do not have the right to create "));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB")), 1);
    GetUserPrivilage()->TAXE = false;
    auto saved = Module(id);
    EXPECT_EQ(LedgerTest::MessageOf([&] { saved->tblSPTPPWPB()->Edit(); }), QStringLiteral("You do not have the right to edit "));
    EXPECT_EQ(saved->tblSPTPPWPB()->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(saved->SaveReturn());
}

// The accounts of a line as a clerk types them: an unknown or suspended account is refused, an
// empty one at its post; an account on a 1771-II line leaves the 1771-II pick list of the return.
TEST_F(AnnualReturnTest, AccountsOfALineAreChecked)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    int focused = 0;
    dm->OnFocusGLAccnt1771I = [&](QObject*) { ++focused; };
    TIBDataSet& i1 = *dm->tbl1771I();
    ASSERT_TRUE(Locate(i1, 2));
    dm->Sync1771IDetails();
    TIBDataSet& links = *dm->tbl1771IGLACCNT();
    links.Append();
    struct {
        const char* account;
        QString message;
    } const cases[] = {
        {"9999", Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {QStringLiteral("9999")})},
        {"1199", Format(ProjectResourceString::MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("GL Account '1199'")})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LedgerTest::MessageOf([&] { links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(c.account)); }),
                  c.message);
    EXPECT_EQ(LedgerTest::MessageOf([&] { links.Post(); }),
              Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("GL Account")}));
    EXPECT_EQ(focused, 1);
    links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(Accounts::Sales));
    links.Post();
    EXPECT_EQ(links.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString(), QStringLiteral("Sales"));
    // 1771-II: one account serves one line of the return
    TIBDataSet& i2 = *dm->tbl1771II();
    ASSERT_TRUE(Locate(i2, 1));
    dm->RefreshAccountPickList1771II();
    const int before = dm->qryGLAccntII()->RecordCount();
    ASSERT_TRUE(dm->qryGLAccntII()->Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::COGS))));
    dm->Assign1771IIAccounts(0, dm->qryGLAccntII()->RecNo());
    ASSERT_TRUE(Locate(i2, 2));
    dm->RefreshAccountPickList1771II();
    EXPECT_EQ(dm->qryGLAccntII()->RecordCount(), before - 1);
    EXPECT_FALSE(dm->qryGLAccntII()->Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::COGS))));
}

// The order of lines: a line inserted between two takes the place and moves the rest down; a
// move swaps two neighbours, and the first line moved up stays.
TEST_F(AnnualReturnTest, OrderOfLines)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& iva = *dm->tbl1771IVA();
    auto order = [&] {
        QStringList seqs;
        for (int i = 0; i < 5; ++i)
            iva.WithRowAsCurrent(i, [&] { seqs << iva.FieldByName(QStringLiteral("SEQ"))->AsString(); });
        return seqs.join(QLatin1Char(','));
    };
    iva.SetRecNo(4);
    iva.Insert();
    iva.FieldByName(QStringLiteral("JENISPENG"))->SetAsString(QStringLiteral("SISIPAN"));
    iva.Post();
    EXPECT_EQ(order(), QStringLiteral("1,2,3,18,4"));
    EXPECT_EQ(iva.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 18);
    EXPECT_EQ(iva.FieldByName(QStringLiteral("SEQUENCENO"))->AsInteger(), 4);
    iva.SetRecNo(2);
    dm->MoveLine(iva, true);
    EXPECT_EQ(order(), QStringLiteral("1,3,2,18,4"));
    EXPECT_EQ(iva.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 2);
    iva.First();
    dm->MoveLine(iva, false);
    EXPECT_EQ(order(), QStringLiteral("1,3,2,18,4"));
    // a deleted line takes its formula rows with it; a 1771-I line's delete leaves 1771-II alone
    TIBDataSet& u = *dm->tblSPTPPWPB_URAIAN();
    ASSERT_TRUE(Locate(u, 5));
    const int rumus = u.FieldByName(QStringLiteral("RUMUSID"))->AsInteger();
    u.Delete();
    TIBDataSet& i1 = *dm->tbl1771I();
    ASSERT_TRUE(Locate(i1, 5));
    const int detail = i1.FieldByName(QStringLiteral("DETAILID"))->AsInteger();
    i1.Delete();
    dm->SaveAndCommit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS where RUMUSID = %1 or DETAILID = %2").arg(rumus).arg(detail)), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_1771I where SPTPPWPBID = %1 and SEQ = 5").arg(id)), 1);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select list(SEQ) from (select SEQ from SPTPPWPB_1771IVA where "
                                                                     "SPTPPWPBID = %1 order by SEQUENCENO rows 5)").arg(id)),
              QStringList{QStringLiteral("1,3,2,18,4")});
}

// Defaults asked for a return that has some of its lists fill only the empty ones, their formula
// rows naming the new lines.
TEST_F(AnnualReturnTest, DefaultsFillOnlyTheEmptyLists)
{
    const int id = MadeReturn();
    Exec(QStringLiteral("delete from SPTPPWPB_URAIAN_RUMUS where DETAILID in (select DETAILID from SPTPPWPB_1771I where "
                        "SPTPPWPBID = %1 and TIPELAMPIRAN = 0)").arg(id));
    Exec(QStringLiteral("delete from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0").arg(id));
    Commit();
    auto dm = std::make_unique<TdmSPTPP>(nullptr, Clerk, id, nullptr, Db.get());
    dm->CreateDefaults = true;
    dm->OpenData();
    ASSERT_TRUE(dm->SaveReturn());
    dm->Transaction()->Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN where SPTPPWPBID = %1").arg(id)), 65);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0").arg(id)), 34);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 1").arg(id)), 13);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_1771IVA where SPTPPWPBID = %1").arg(id)), 17);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_TARIF where SPTPPWPBID = %1").arg(id)), 3);
    // every 1771-I formula row names a line of the return
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r join SPTPPWPB_1771I i on i.DETAILID = r.DETAILID "
                                   "where i.SPTPPWPBID = %1 and exists (select 1 from SPTPPWPB_1771I t where t.SPTPPWPBID = %1 and "
                                   "t.TIPELAMPIRAN = 0 and t.SEQ = r.ADDED_SEQ)").arg(id)),
              30);
}

// A book year across two calendar years ("Tahun Buku", July 2025 to June 2026): the line values
// and the worksheet follow that period, and 1771-III takes the receipts of it.
TEST_F(AnnualReturnTest, ABookYearAcrossTwoCalendarYears)
{
    PostYear();
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& h = *dm->tblSPTPPWPB();
    h.Edit();
    h.FieldByName(QStringLiteral("TAHUNPAJAK"))->SetAsInteger(0);
    h.FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(2025);
    h.FieldByName(QStringLiteral("FROMDATE"))->SetAsDateTime(EncodeDate(2025, 7, 1));
    h.FieldByName(QStringLiteral("TODATE"))->SetAsDateTime(EncodeDate(2026, 6, 30));
    EXPECT_EQ(h.FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger(), 2025);
    EXPECT_EQ(h.FieldByName(QStringLiteral("TAHUNDARI"))->AsInteger(), 2025);
    EXPECT_EQ(h.FieldByName(QStringLiteral("BULANSAMPAI"))->AsInteger(), 6);
    TIBDataSet& i1 = *dm->tbl1771I();
    ASSERT_TRUE(Locate(i1, 2));
    dm->Sync1771IDetails();
    dm->RefreshAccountPickList1771I();
    ASSERT_TRUE(dm->qryGLAccnt()->Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::ServiceRevenue))));
    dm->Assign1771IAccounts(0, dm->qryGLAccnt()->RecNo());
    dm->Fill1771IIIFromReceipts();
    dm->OpenFiscalCorrections();
    ASSERT_TRUE(dm->SaveReturn());
    Commit();
    const Currency revenue = -Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '4102' and TRANSDATE "
                                                    "between '2025-07-01' and '2026-06-30'"));
    EXPECT_EQ(revenue, C("4777000"));
    ASSERT_TRUE(Locate(i1, 2));
    EXPECT_EQ(Balance(i1), revenue);
    dm->OpenFiscalCorrections();
    TIBDataSet& k = *dm->TblKoreksiFis();
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(Accounts::ServiceRevenue))));
    EXPECT_EQ(k.FieldByName(QStringLiteral("ACCBALANCE"))->AsCurrency(), revenue);
    EXPECT_EQ(dm->tbl1771III()->RecordCount(), 2);
}

// An account another user adds to the chart reaches the open worksheet through "GL_ACCOUNT":
// with the fiscal flag at its accounting amount, without it at 0; a parent account never.
TEST_F(AnnualReturnTest, NewAccountsOfOtherUsersJoinTheWorksheet)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->OpenFiscalCorrections();
    TIBDataSet& k = *dm->TblKoreksiFis();
    const int before = k.RecordCount();
    dm->Transaction()->CommitRetaining();
    testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, ISFISCAL, "
                                                           "LFT, RGT) values ('7301', 'Beban bunga', 20, 0, 1, 2)"));
    ASSERT_TRUE(testsupport::WaitFor([&] { return k.Active() && k.RecordCount() == before + 1; }));
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("7301"))));
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCALBALANCE"))->AsCurrency(), Currency());
    EXPECT_EQ(dm->tblSPTPPWPB()->State(), TDataSetState::dsEdit);
}

// A progress display that fails at a given step, as a lost connection would half-way.
class FailingProgress : public TSPTProgress {
public:
    explicit FailingProgress(int failAt) : FFailAt(failAt) {}
    void SetRange(int maximum) override { Maximum = maximum; }
    void Step() override
    {
        if (++FPosition == FFailAt)
            throw Exception(QStringLiteral("connection lost"));
    }
    int Position() const override { return FPosition; }
    int Maximum = 0;

private:
    int FFailAt = 0;
    int FPosition = 0;
};

// Default lines that fail half-way leave nothing of the return in the transaction; the steps the
// display is given run to one per line made.
TEST_F(AnnualReturnTest, DefaultLinesFailingHalfWayLeaveNothing)
{
    TdmSPTs list(nullptr, Clerk, nullptr, Db.get());
    list.Open();
    FailingProgress failing(60);
    list.ProgressBar = &failing;
    EXPECT_EQ(LedgerTest::MessageOf([&] { list.AutoCreate(); }), QStringLiteral("connection lost"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(list.Transaction());
    for (const char* table : {"SPTPPWPB", "SPTPPWPB_1771IVA", "SPTPPWPB_1771IVB", "SPTPPWPB_1771I", "SPTPPWPB_URAIAN",
                              "SPTPPWPB_URAIAN_RUMUS", "SPTPPWPB_TARIF"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), 0);
    }
    FailingProgress counting(1000);
    list.ProgressBar = &counting;
    list.AutoCreate();
    EXPECT_EQ(counting.Maximum, 131);
    EXPECT_EQ(counting.Position(), 17 + 7 + 13 + 34 + 65);
    list.Transaction()->Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN")), 65);
}

// The formula vocabulary on the main form, worked by hand: attachment totals (1771-IV A tax,
// 1771-IV B gross income, 1771-VI parts B and C together), the bracket tax of a line, a twelfth
// of a line, and a line whose terms name nothing staying without an amount.
TEST_F(AnnualReturnTest, FormulaVocabularyOfTheMainForm)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& iva = *dm->tbl1771IVA();
    ASSERT_TRUE(Locate(iva, 13));   // 2.64 %
    iva.Edit();
    iva.FieldByName(QStringLiteral("DASARPAJAK"))->SetAsCurrency(C("1000000"));
    // the tax follows the base and the rate as they are typed, an empty one counting as 0
    EXPECT_EQ(iva.FieldByName(QStringLiteral("PPHTERUTANG"))->AsCurrency(), C("26400"));
    iva.FieldByName(QStringLiteral("TARIF"))->Clear();
    EXPECT_EQ(iva.FieldByName(QStringLiteral("PPHTERUTANG"))->AsCurrency(), Currency());
    iva.FieldByName(QStringLiteral("TARIF"))->SetAsCurrency(C("2.64"));
    iva.Post();
    EXPECT_EQ(iva.FieldByName(QStringLiteral("PPHTERUTANG"))->AsCurrency(), C("26400"));
    TIBDataSet& ivb = *dm->tbl1771IVB();
    ASSERT_TRUE(Locate(ivb, 2));
    ivb.Edit();
    ivb.FieldByName(QStringLiteral("PENGBRUTO"))->SetAsCurrency(C("500"));
    ivb.Post();
    for (TIBDataSet* part : {dm->tbl1771VIB(), dm->tbl1771VIC()}) {
        part->Append();
        part->FieldByName(QStringLiteral("NAMALAMAT"))->SetAsString(QStringLiteral("PT Lain"));
        part->FieldByName(QStringLiteral("PINJAMAN"))->SetAsCurrency(part == dm->tbl1771VIB() ? C("100") : C("50"));
        part->Post();
    }
    EXPECT_EQ(dm->tbl1771VIC()->FieldByName(QStringLiteral("SEQ"))->AsInteger(), 2);   // one numbering for both parts
    TIBDataSet& u = *dm->tblSPTPPWPB_URAIAN();
    TIBDataSet& r = *dm->tblSPTPPWPB_UR_RUM();
    auto term = [&](int line, const char* sign, int added) {
        ASSERT_TRUE(Locate(u, line));
        r.Append();
        r.FieldByName(QStringLiteral("CHAR_SIGN"))->SetAsString(QString::fromLatin1(sign));
        if (added)
            r.FieldByName(QStringLiteral("ADDED_SEQ"))->SetAsInteger(added);
        r.Post();
    };
    term(63, "TOTAL 1771-VIB (4)", 0);
    term(64, "ditambah", 33);   // not a word of the vocabulary: SIGN 0
    ASSERT_TRUE(Locate(u, 33));
    u.Edit();
    u.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(C("120000000"));
    u.Post();
    ASSERT_TRUE(dm->SaveReturn());
    auto balance = [&](int line) {
        EXPECT_TRUE(Locate(u, line));
        return u.FieldByName(QStringLiteral("BALANCE"))->IsNull() ? QStringLiteral("null") : Balance(u).ToString();
    };
    EXPECT_EQ(balance(43), QStringLiteral("26400"));
    EXPECT_EQ(balance(46), QStringLiteral("500"));
    EXPECT_EQ(balance(63), QStringLiteral("150"));
    EXPECT_EQ(balance(64), QStringLiteral("null"));
    EXPECT_EQ(balance(36), QStringLiteral("120000000"));
    EXPECT_EQ(balance(38), QStringLiteral("18500000"));   // 5,000,000 + 7,500,000 + 6,000,000
    EXPECT_EQ(balance(40), QStringLiteral("18500000"));
    EXPECT_EQ(balance(41), QStringLiteral("1541666.6667"));
    ASSERT_TRUE(Locate(u, 64));
    EXPECT_EQ(dm->CountFormulaTerms(u.FieldByName(QStringLiteral("RUMUSID"))->AsInteger()), 1);
}

// The worksheet's figures as the fiscal reports read them from the company database: the
// correction of an account by its type, and the fiscal amount of a statement line with an account
// (a parent adding its leaves) or without one (the fiscal profit of its accounts).
TEST_F(AnnualReturnTest, FiscalReportProcedures)
{
    struct {
        const char* call;
        const char* row;
    } const cases[] = {
        {"FILTERINGACC_SPTFISKAL('4102', -1000, 1200, 17)", "-1|200|1000|1200|1"},
        {"FILTERINGACC_SPTFISKAL('6201', 500, 300, 19)", "-1|200|500|300|1"},
        {"FILTERINGACC_SPTFISKAL('6201', 500, 800, 19)", "1|-300|500|800|1"},
        {"FILTERINGACC_SPTFISKAL('6201', 500, 500, 19)", "0|0|500|500|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select POSORNEGCORR, FISCALCORRECTION, ACCBALANCE, "
                                                                         "SALDOFISCAL, KOREKSIFISCAL from %1").arg(QString::fromLatin1(c.call))),
                  QStringList{QString::fromLatin1(c.row)});
    }
    const int id = MadeReturn();
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, RGT) values ('4100', "
                        "'Pendapatan', 17, null, 100, 105)"));
    Exec(QStringLiteral("update GLACCNT set PARENTACCOUNT = '4100', LFT = 101, RGT = 102 where GLACCOUNT = '4101'"));
    Exec(QStringLiteral("update GLACCNT set PARENTACCOUNT = '4100', LFT = 103, RGT = 104 where GLACCOUNT = '4102'"));
    Exec(QStringLiteral("insert into SPTPPWPB_FISCALCORRECTION (SPTPPWPBID, SEQ, GLACCOUNT, FISCALBALANCE) values (%1, 1, '4101', 700)").arg(id));
    Exec(QStringLiteral("insert into SPTPPWPB_FISCALCORRECTION (SPTPPWPBID, SEQ, GLACCOUNT, FISCALBALANCE) values (%1, 2, '4102', 300)").arg(id));
    Exec(QStringLiteral("insert into SPTPPWPB_FISCALCORRECTION (SPTPPWPBID, SEQ, GLACCOUNT, FISCALBALANCE) values (%1, 3, '6201', 250)").arg(id));
    Exec(QStringLiteral("insert into FSTMTLAC (STMTLINID, SEQ, ACCOUNTFROM, ACCOUNTTO) values (77, 1, '4101', '6201')"));
    Commit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select BALANCE from GET_FIS_BALANCE('4100', %1, 5)").arg(id)),
              QStringList{QStringLiteral("1000")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select BALANCE from GET_FIS_BALANCE('6201', %1, 5)").arg(id)),
              QStringList{QStringLiteral("250")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select BALANCE from GET_FIS_BALANCE(null, %1, 77)").arg(id)),
              QStringList{QStringLiteral("750")});
}

// Opening with 0: the company's first return is made new with its default lines; once returns
// exist, the one with the highest key is shown and nothing is made.
TEST_F(AnnualReturnTest, OpeningWithZero)
{
    auto first = Module(0);
    EXPECT_EQ(first->tblSPTPPWPB()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(first->tblSPTPPWPB_URAIAN()->RecordCount(), 65);
    EXPECT_EQ(first->tblSPTPPWPB()->FieldByName(QStringLiteral("COMPANYNAME"))->AsString(), QStringLiteral("PT Maju Jaya"));
    first->SaveAndCommit();
    const int id = first->ReturnID();
    first.reset();
    const int later = MadeReturn();
    ASSERT_GT(later, id);
    auto again = Module(0);
    EXPECT_EQ(again->ReturnID(), later);
    EXPECT_EQ(again->tblSPTPPWPB()->State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(again->SaveReturn());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN")), 130);
}

// The fiscal year of a period and the calendar year it gives.
TEST_F(AnnualReturnTest, FiscalYearOfThePeriod)
{
    struct {
        int fy, fm, fd, ty, tm, td, year;
    } const cases[] = {{2023, 7, 1, 2024, 6, 30, 2023},  {2023, 10, 1, 2024, 9, 30, 2024}, {2023, 4, 1, 2024, 3, 31, 2023},
                       {2024, 1, 1, 2024, 12, 31, 2024}, {2023, 12, 1, 2024, 11, 30, 2024}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmSPTPP::FiscalYearOfPeriod(EncodeDate(c.fy, c.fm, c.fd), EncodeDate(c.ty, c.tm, c.td)), c.year);
    auto dm = Module(-1);
    TIBDataSet& h = *dm->tblSPTPPWPB();
    h.FieldByName(QStringLiteral("TAHUNPAJAK"))->SetAsInteger(0);
    h.FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(2023);
    h.FieldByName(QStringLiteral("FROMDATE"))->SetAsDateTime(EncodeDate(2023, 10, 1));
    h.FieldByName(QStringLiteral("TODATE"))->SetAsDateTime(EncodeDate(2024, 9, 30));
    EXPECT_EQ(h.FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger(), 2024);
    EXPECT_EQ(h.FieldByName(QStringLiteral("FROMDATE"))->AsDateTime().ToQDate(), QDate(2024, 1, 1));
    EXPECT_EQ(h.FieldByName(QStringLiteral("TODATE"))->AsDateTime().ToQDate(), QDate(2024, 12, 31));
    EXPECT_EQ(h.FieldByName(QStringLiteral("BULANSAMPAI"))->AsInteger(), 12);
}

// Two users: another user's save marks the open return and the next edit reloads it first; a
// return being edited is locked against the other; deleting a return removes only its own rows.
TEST_F(AnnualReturnTest, TwoUsersReloadLockAndDelete)
{
    const int id = MadeReturn();
    const int other = MadeReturn();
    auto mine = Module(id);
    {
        auto db2 = testsupport::OpenCompany(Company.Path());
        auto theirs = Module(id, db2.get());
        theirs->tblSPTPPWPB()->Edit();
        theirs->tblSPTPPWPB()->FieldByName(QStringLiteral("NAMAKONSULTAN"))->SetAsString(QStringLiteral("Sari"));
        // while they edit, the header is theirs
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        EXPECT_EQ(LedgerTest::MessageOf([&] { mine->tblSPTPPWPB()->Edit(); }), QStringLiteral("Operation aborted"));
        EXPECT_EQ(mine->tblSPTPPWPB()->State(), TDataSetState::dsBrowse);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        theirs->SaveAndCommit();
        ASSERT_TRUE(testsupport::WaitFor([&] { return mine->ChangedByOthers(); }));
    }
    mine->tblSPTPPWPB()->Edit();
    EXPECT_EQ(mine->tblSPTPPWPB()->FieldByName(QStringLiteral("NAMAKONSULTAN"))->AsString(), QStringLiteral("Sari"));
    EXPECT_FALSE(mine->ChangedByOthers());
    mine->tblSPTPPWPB()->Cancel();
    mine->Transaction()->Rollback();
    mine.reset();

    TdmSPTs list(nullptr, Clerk, nullptr, Db.get());
    list.Open();
    list.RefreshList();
    ASSERT_EQ(list.QrySPTs()->RecordCount(), 2);
    // another user's new return reaches the list through its event
    {
        auto db2 = testsupport::OpenCompany(Company.Path());
        TdmSPTs theirs(nullptr, Clerk, nullptr, db2.get());
        theirs.Open();
        theirs.AutoCreate();
        theirs.Transaction()->Commit();
    }
    EXPECT_TRUE(testsupport::WaitFor([&] { return list.QrySPTs()->RecordCount() == 3; }));
    // a delete while another user edits the return fails whole: nothing of the return is lost
    {
        auto db2 = testsupport::OpenCompany(Company.Path());
        auto theirs = Module(id, db2.get());
        theirs->tblSPTPPWPB()->Edit();
        EXPECT_NE(LedgerTest::MessageOf([&] { list.DeleteReturn(id); }), QStringLiteral("<no error>"));
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(list.Transaction());
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SPTPPWPB_1771IVA where SPTPPWPBID = ?"), {id}), 17);
        EXPECT_EQ(SelectInteger(q, QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r join SPTPPWPB_URAIAN u on "
                                                  "u.RUMUSID = r.RUMUSID where u.SPTPPWPBID = ?"), {id}),
                  28);
        theirs->tblSPTPPWPB()->Cancel();
        theirs->Transaction()->Rollback();
    }
    list.Transaction()->Rollback();
    list.Transaction()->StartTransaction();
    list.DeleteReturn(id);
    list.Transaction()->Commit();
    for (const char* table : {"SPTPPWPB", "SPTPPWPB_URAIAN", "SPTPPWPB_1771I", "SPTPPWPB_1771IVA", "SPTPPWPB_TARIF"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from %1 where SPTPPWPBID = %2").arg(QString::fromLatin1(table)).arg(id)), 0);
        EXPECT_GT(Count(QStringLiteral("select count(*) from %1 where SPTPPWPBID = %2").arg(QString::fromLatin1(table)).arg(other)), 0);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r where not exists (select 1 from SPTPPWPB_URAIAN u "
                                   "where u.RUMUSID = r.RUMUSID) and not exists (select 1 from SPTPPWPB_1771I i where i.DETAILID = "
                                   "r.DETAILID)")),
              0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS r join SPTPPWPB_URAIAN u on u.RUMUSID = r.RUMUSID "
                                   "where u.SPTPPWPBID = %1").arg(other)),
              28);
}

// The e-SPT file of the credits against hostile text: a customer whose name and tax address hold
// the separator, quotes and line breaks, and a row typed by hand whose name holds the separator,
// still give one line of 14 fields per row as the return application reads them, with the amounts
// where they belong and the name and address whole (a line break as a blank); and a return holds
// as many rows typed by hand as the clerk types.
TEST_F(AnnualReturnTest, HostileTextInTheCreditsFile)
{
    PostYear();
    Exec(QStringLiteral("update PERSONDATA set NAME = 'PT \"Maju\";\r\nJaya', TAXADDRESS1 = 'Jl. A;B\nNo. 5', "
                        "TAXADDRESS2 = 'Blok \"C\"\r' where ID = %1").arg(Customer));
    Commit();
    const int id = MadeReturn();
    auto dm = Module(id);
    dm->Fill1771IIIFromReceipts();
    TIBDataSet& t = *dm->tbl1771III();
    ASSERT_EQ(t.RecordCount(), 2);
    t.Append();
    t.FieldByName(QStringLiteral("NAMANPWP"))->SetAsString(QStringLiteral("CV Dua\nBaris;01.222.333.4-555.000"));
    t.FieldByName(QStringLiteral("JENISPENG"))->SetAsString(QStringLiteral("Sewa;Gedung"));
    t.FieldByName(QStringLiteral("NILAIJENISPENG"))->SetAsCurrency(C("500000"));
    t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->SetAsCurrency(C("50000"));
    t.FieldByName(QStringLiteral("NOMORBUKTI"))->SetAsString(QStringLiteral("BP;9\n9"));
    t.Post();
    // a second row typed by hand: rows without a receipt line are as many as the clerk types
    t.Append();
    t.FieldByName(QStringLiteral("NAMANPWP"))->SetAsString(QStringLiteral("Koperasi Tiga;01.333.444.5-666.000"));
    t.FieldByName(QStringLiteral("NILAIJENISPENG"))->SetAsCurrency(C("100000"));
    t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))->SetAsCurrency(C("2000"));
    t.Post();
    ASSERT_TRUE(dm->SaveReturn());
    dm->Transaction()->CommitRetaining();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB_1771III where SPTPPWPBID = %1 and INVPMTID is null").arg(id)), 2);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("credits.csv"));
    dm->ExportTax1771III(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString all = QString::fromLocal8Bit(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.size() == 1)
        lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5) << all.toStdString();
    for (const QString& l : lines) {
        EXPECT_FALSE(l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r'))) << l.toStdString();
        bool closed = false;
        EXPECT_EQ(testsupport::TaxFileFields(l, QLatin1Char(';'), &closed).size(), 14) << l.toStdString();
        EXPECT_TRUE(closed) << l.toStdString();
    }
    // the receipts' rows: tax base and tax in fields 5 and 6, the customer's name and address in
    // fields 9 and 10
    const QStringList first = testsupport::TaxFileFields(lines[1]);
    EXPECT_EQ(first.value(4), QStringLiteral("1000000"));
    EXPECT_EQ(first.value(5), QStringLiteral("20000"));
    EXPECT_EQ(first.value(8), QStringLiteral("PT \"Maju\"; Jaya")) << lines[1].toStdString();
    EXPECT_EQ(first.value(9), QStringLiteral("Jl. A;B No. 5 Blok \"C\"")) << lines[1].toStdString();
    // the typed row: its name before the separator, the tax number after it
    const QStringList typed = testsupport::TaxFileFields(lines[3]);
    EXPECT_EQ(typed.value(4), QStringLiteral("500000"));
    EXPECT_EQ(typed.value(5), QStringLiteral("50000"));
    EXPECT_EQ(typed.value(8), QStringLiteral("CV Dua Baris"));
    EXPECT_EQ(typed.value(7).remove(QRegularExpression(QStringLiteral("[^0-9]"))), QStringLiteral("012223334555000"));
}


// The return number as the header's post checks it: an empty one moves the focus to its editor
// and names "No. SPT", one longer than the column on a new return is too big, and a proposed
// number another clerk saved meanwhile is replaced by the next free one once the clerk agrees.
TEST_F(AnnualReturnTest, TheReturnNumberAtThePost)
{
    struct TCase {
        const char* Number;
        const char* Message;
    };
    const TCase cases[] = {
        {"", "Field No. SPT must have a value"},
        {"   ", "Field No. SPT must have a value"},
        {"SPT-0123456789-0123456789-01234", "Number is too big!\rEnter smaller number."},
    };
    for (const TCase& c : cases) {
        auto dm = Module(-1);
        int focused = 0;
        dm->OnFocusSPTNo = [&](QObject*) { ++focused; };
        dm->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->SetAsString(QString::fromLatin1(c.Number));
        EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SaveReturn(); }), QString::fromLatin1(c.Message)) << c.Number;
        EXPECT_EQ(focused, 1) << c.Number;
        EXPECT_EQ(dm->tblSPTPPWPB()->State(), TDataSetState::dsInsert) << c.Number;
        EXPECT_EQ(Count(QStringLiteral("select count(*) from SPTPPWPB")), 0) << c.Number;
    }

    // two clerks make a return each at the same time; an asset without a percentage is counted
    // whole at once, for everyone, without holding the asset while a return is open
    Exec(QStringLiteral("update FIXASSET set CORRECTIONPERCENTAGE = null"));
    Commit();
    auto mine = Module(-1);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select CORRECTIONPERCENTAGE from FIXASSET")),
              QStringList{QStringLiteral("100")});
    // a new return opened without its default lines has none, and counts as being recalculated
    // until its first recalculation
    EXPECT_TRUE(mine->Recalculating());
    for (TIBDataSet* lines : {mine->tblSPTPPWPB_URAIAN(), mine->tbl1771I(), mine->tbl1771II(), mine->tblSPTPPWPB_TARIF()})
        EXPECT_TRUE(lines->IsEmpty()) << lines->Name().toStdString();
    auto theirs = Module(-1);
    const QString proposed = mine->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    ASSERT_EQ(theirs->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString(), proposed);
    theirs->SaveAndCommit();
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    EXPECT_TRUE(mine->SaveReturn());
    EXPECT_FALSE(mine->Recalculating());
    mine->SaveAndCommit();
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    const QString given = mine->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    EXPECT_NE(given, proposed);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPNO in ('%1', '%2') order by SPTPPWPBID desc").arg(proposed, given)),
              (QStringList{proposed, given}));
}

// 1771-VI parts B and C number their rows in one sequence; deleting a 1771-I line leaves the
// 1771-II line of the same number.
TEST_F(AnnualReturnTest, SharedNumbersOfTheAttachments)
{
    const int id = MadeReturn();
    auto dm = Module(id);
    TIBDataSet& b = *dm->tbl1771VIB();
    TIBDataSet& c = *dm->tbl1771VIC();
    b.Append();
    b.FieldByName(QStringLiteral("NAMALAMAT"))->SetAsString(QStringLiteral("PT Pinjam"));
    b.Post();
    c.Append();
    c.FieldByName(QStringLiteral("NAMALAMAT"))->SetAsString(QStringLiteral("PT Utang"));
    c.Post();
    b.Append();
    b.Post();
    EXPECT_EQ(c.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 2);
    EXPECT_EQ(b.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 3);
    TIBDataSet& one = *dm->tbl1771I();
    ASSERT_TRUE(Locate(one, 1));
    const int before = Count(QStringLiteral("select count(*) from SPTPPWPB_1771I where TIPELAMPIRAN = 1 and SEQ = 1 and SPTPPWPBID = %1").arg(id));
    ASSERT_EQ(before, 1);
    one.Delete();
    dm->SaveAndCommit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select TIPELAMPIRAN, SEQ from SPTPPWPB_1771I where SEQ = 1 and "
                                                     "SPTPPWPBID = %1").arg(id)),
              QStringList{QStringLiteral("1|1")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(),
                                      QStringLiteral("select SEQ, coalesce(TYPEOFVIB, 0), NAMALAMAT from SPTPPWPB_1771VIB "
                                                     "where SPTPPWPBID = %1 order by SEQ").arg(id)),
              (QStringList{QStringLiteral("1|0|PT Pinjam"), QStringLiteral("2|1|PT Utang"), QStringLiteral("3|0|<null>")}));
}

// Two clerks making a whole return each with the list's one-step command at the same time, the
// first not yet committed: both returns are made, with numbers of their own.
TEST_F(AnnualReturnTest, TwoClerksMakeAReturnEachAtOnce)
{
    Exec(QStringLiteral("update FIXASSET set CORRECTIONPERCENTAGE = null"));
    Commit();
    TdmSPTs mine(nullptr, Clerk, nullptr, Db.get());
    mine.Open();
    const int first = mine.AutoCreate();
    auto db2 = testsupport::OpenCompany(Company.Path());
    TdmSPTs theirs(nullptr, Clerk, nullptr, db2.get());
    theirs.Open();
    const int second = theirs.AutoCreate();
    theirs.Transaction()->Commit();
    mine.Transaction()->Commit();
    EXPECT_NE(first, second);
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(distinct SPTPPNO), count(*) from SPTPPWPB")),
              QStringList{QStringLiteral("2|2")});
    for (const int id : {first, second})
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from SPTPPWPB_URAIAN where SPTPPWPBID = %1").arg(id)),
                  QStringList{QStringLiteral("65")});
}

// The spare columns of the attachment rows are read and written back unchanged when a clerk
// changes another column of the row.
TEST_F(AnnualReturnTest, SpareColumnsStayAsTheyWere)
{
    const int id = MadeReturn();
    Exec(QStringLiteral("update SPTPPWPB_1771I set RESERVED1 = 'r1', RESERVEDNUM5 = 12.5 where SPTPPWPBID = %1 and SEQ = 1").arg(id));
    Exec(QStringLiteral("update SPTPPWPB_1771IVA set RESERVED3 = 'r3', RESERVEDNUM1 = 7 where SPTPPWPBID = %1 and SEQ = 2").arg(id));
    Commit();
    auto dm = Module(id);
    struct TCase {
        TIBDataSet* Ds;
        int Seq;
        const char* Field;
        const char* Table;
    };
    const TCase cases[] = {
        {dm->tbl1771I(), 1, "URAIAN", "SPTPPWPB_1771I"},
        {dm->tbl1771IVA(), 2, "JENISPENG", "SPTPPWPB_1771IVA"},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(Locate(*c.Ds, c.Seq)) << c.Table;
        c.Ds->Edit();
        c.Ds->FieldByName(QString::fromLatin1(c.Field))->SetAsString(QStringLiteral("diubah"));
        c.Ds->Post();
    }
    dm->SaveAndCommit();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select URAIAN, RESERVED1, RESERVEDNUM5 from SPTPPWPB_1771I where "
                                                                     "SPTPPWPBID = %1 and TIPELAMPIRAN = 0 and SEQ = 1").arg(id)),
              QStringList{QStringLiteral("diubah|r1|12.5")});
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select JENISPENG, RESERVED3, RESERVEDNUM1 from SPTPPWPB_1771IVA "
                                                                     "where SPTPPWPBID = %1 and SEQ = 2").arg(id)),
              QStringList{QStringLiteral("diubah|r3|7")});
}

// A return whose lines carry no order numbers yet (kept by an older program) is numbered when it
// is opened; a second clerk opening it meanwhile sees it in the same order.
TEST_F(AnnualReturnTest, TwoClerksOpenAReturnWithoutOrderNumbers)
{
    const int id = MadeReturn();
    Exec(QStringLiteral("update SPTPPWPB_1771IVA set SEQUENCENO = null where SPTPPWPBID = %1").arg(id));
    Commit();
    auto mine = Module(id);
    auto db2 = testsupport::OpenCompany(Company.Path());
    std::unique_ptr<TdmSPTPP> theirs;
    EXPECT_EQ(LedgerTest::MessageOf([&] { theirs = Module(id, db2.get()); }), QStringLiteral("<no error>"));
    ASSERT_TRUE(theirs);
    for (TdmSPTPP* dm : {mine.get(), theirs.get()}) {
        TIBDataSet& iva = *dm->tbl1771IVA();
        iva.First();
        EXPECT_EQ(iva.FieldByName(QStringLiteral("SEQ"))->AsInteger(), 1);
        EXPECT_EQ(iva.RecordCount(), 17);
    }
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select count(*) from SPTPPWPB_1771IVA where SPTPPWPBID = %1 "
                                                                     "and SEQUENCENO = SEQ").arg(id)),
              QStringList{QStringLiteral("17")});
}

} // namespace annualreturn
