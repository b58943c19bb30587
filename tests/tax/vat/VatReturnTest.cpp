// The monthly VAT return on a company whose documents are saved through the sales and purchase
// modules: the procedures of the form lines against plain SQL over the documents, a new return's
// identity and period, the lists of the period with their classification and running totals,
// saving and reopening, the next month, a correction, an overlapping period, a save that fails
// half-way or is declined (the database as before), and a second user's save and lock.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"
#include "sales/SalesOrderDM.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Unit.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>

using namespace ledgertest;

namespace vatreturn {

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001', ADDRESSLINE1 = 'Jl. Sudirman 1', "
    "ADDRESSLINE2 = 'Jakarta', ADDRESSLINE3 = '10220'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'L', 20, '2201', '1601', "
    "'PPnBM')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1 where ID = 10",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE) values (12, 'P12', 0, "
    "'Ibu Sari', 1, 1, 0)",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
};

class VatReturnTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        Commit();
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        Preferences.reset();
        LedgerTest::TearDown();
    }

    int SalesInvoice(int customer, TDateTime date, const char* qty, const char* price, const QString& taxNumber,
                     const char* item = "S")
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // A sale of two pieces of S at Rp 10.000 on 9 March 2026, taxed with VAT and the luxury-goods
    // tax (tax codes "PL").
    int LuxurySale(const QString& taxNumber)
    {
        auto sale = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        sale->ConnectDatabase();
        sale->OpenInvoice(-1);
        sale->SetCustomerID(Customer);
        sale->SetInvoiceDate(EncodeDate(2026, 3, 9));
        sale->SetTaxDate(true, EncodeDate(2026, 3, 9));
        sale->SetTaxFormCode(QStringLiteral("010"));
        sale->SetTaxes(1, 2);
        const int line = sale->AppendLine(QStringLiteral("S"));
        sale->SetLineQuantity(line, C("2"));
        sale->SetLinePrice(line, C("10000"));
        sale->SetLineTaxCodes(line, QStringLiteral("PL"));
        sale->SetTaxFormNumber(taxNumber);
        sale->SaveAndCommit();
        return sale->Header().ARInvoiceID;
    }
    int PurchaseInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxDate(date);
        dm->SetInvTaxNo1(QStringLiteral("010"));
        dm->SetInvTaxNo2(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    // A year of documents: sales invoices in March and April (one to a buyer without a tax
    // number), purchase invoices in March.
    void MakeDocuments()
    {
        March1 = SalesInvoice(Customer, EncodeDate(2026, 3, 4), "3", "1000.55", QStringLiteral("26.00000001"));
        March2 = SalesInvoice(12, EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000002"));
        April1 = SalesInvoice(Customer, EncodeDate(2026, 4, 6), "4", "1250", QStringLiteral("26.00000003"));
        BuyMarch = PurchaseInvoice(EncodeDate(2026, 3, 10), "2", "3000.33", QStringLiteral("26.10000001"));
        BuyApril = PurchaseInvoice(EncodeDate(2026, 4, 15), "1", "7000", QStringLiteral("26.10000002"));
        Commit();
    }
    std::unique_ptr<TdmPPN1106> Module(int id, int corrected = -1, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmPPN1106>(nullptr, db ? db : Db.get(), nullptr, 1, id, corrected);
        dm->OnGetContinueSave = [this](QObject*, const QString& q, bool& answer) {
            Questions << q;
            answer = ContinueAnswer;
        };
        dm->OnConfirmLocking = [this](QObject*, const QString& q, TdmPPN1106::TLockAnswer& answer) {
            LockQuestions << q;
            answer = LockAnswer;
        };
        dm->OnTransactionChanged = [this](QObject*) { ++ChangedNotices; };
        dm->Connect();
        return dm;
    }
    void SetPeriod(TdmPPN1106& dm, int from, int to, int year)
    {
        dm.SetHeaderValue(QStringLiteral("PPNYEAR"), year);
        dm.SetHeaderValue(QStringLiteral("TOPERIOD"), to);
        dm.SetHeaderValue(QStringLiteral("FROMPERIOD"), from);
    }
    // The company's tax rounding as a new installation has it.
    Currency R(Currency v)
    {
        const TPreferenceData* p = GetPreferenceData();
        if (!p->RoundTaxPerInvoice)
            return v;
        return RoundAmount(p->TaxationNumber, p->TaxRoundToInteger, p->TaxRoundUp, v);
    }
    // The VAT and base of the sales invoices, each as its tax invoice shows it (rounded, less its
    // down payments), read with plain SQL.
    struct Figures {
        Currency Dpp, Ppn;
    };
    Figures SalesFigures(const QString& where)
    {
        Commit();
        Figures f;
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select a.TAX1AMOUNT, coalesce(a.TAX1AMOUNTDP, 0), a.TAX1RATE, "
                                        "(select sum(TAXABLEAMOUNT1) from ARINVDET where ARINVOICEID = a.ARINVOICEID) "
                                        "from ARINV a where %1").arg(where));
        for (; !q.Eof(); q.Next()) {
            const Currency tax = q.Fields(0).AsCurrency(), dp = q.Fields(1).AsCurrency(), rate = q.Fields(2).AsCurrency();
            f.Ppn += R(tax) - R(dp);
            f.Dpp += R(rate.Raw() != 0 ? Currency::FromDouble(tax.ToDouble() * 100 / rate.ToDouble())
                                       : q.Fields(3).AsCurrency());
        }
        q.Close();
        return f;
    }
    Currency PurchasePpn(const QString& where)
    {
        Commit();
        Currency sum;
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select a.TAX1AMOUNT, coalesce(a.TAX1AMOUNTDP, 0) from APINV a where %1").arg(where));
        for (; !q.Eof(); q.Next())
            sum += R(q.Fields(0).AsCurrency()) - R(q.Fields(1).AsCurrency());
        q.Close();
        return sum;
    }
    int Count(const QString& sql)
    {
        Commit();
        return int(Amount(QStringLiteral("select count(*) from (%1)").arg(sql)).Trunc());
    }
    // Every table a save writes, as text, for the checks that a failed save left nothing.
    QStringList Snapshot()
    {
        Commit();
        QStringList out;
        for (const char* sql : {"select ID, PPNNO, PEMBETULAN from PPN1106 order by ID",
                                "select ID, SEQ, INVOICEID, RETURNID, TAXTYPE from PPNOUTTAX1 order by ID, SEQ",
                                "select ID, SEQ, INVOICEID, TAXTYPE from PPNINTAX1 order by ID, SEQ",
                                "select ID from PPN1195DET order by ID", "select PPNYEAR from PPNOB",
                                "select ARINVOICEID, coalesce(REPORTEDTAX1, 0) from ARINV order by 1",
                                "select APINVOICEID, coalesce(REPORTEDTAX1, 0) from APINV order by 1"}) {
            TIBSQL& q = Q();
            ExecSQLValues(q, QString::fromLatin1(sql));
            for (; !q.Eof(); q.Next()) {
                QStringList row;
                for (int i = 0; i < q.FieldCount(); ++i)
                    row << q.Fields(i).AsString();
                out << QString::fromLatin1(sql).left(20) + row.join(QLatin1Char('|'));
            }
            q.Close();
        }
        return out;
    }
    const TPPNListRow& Row(TdmPPN1106& dm, bool purchase, int invoiceId)
    {
        TPPNList& list = purchase ? dm.PurchaseList() : dm.SalesList();
        const int i = list.Find(QStringLiteral("%1Y").arg(invoiceId));
        EXPECT_GE(i, 0) << invoiceId;
        static TPPNListRow none;
        return i >= 0 ? list.Rows[std::size_t(i)] : none;
    }
    // A March return with every document of March ticked, saved and committed; its ID.
    int SavedMarch()
    {
        auto dm = Module(-1);
        SetPeriod(*dm, 3, 3, 2026);
        dm->SaveRecord(true);
        return dm->RecordID();
    }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    int March1 = 0, March2 = 0, April1 = 0, BuyMarch = 0, BuyApril = 0;
    QStringList Questions, LockQuestions;
    bool ContinueAnswer = true;
    TdmPPN1106::TLockAnswer LockAnswer = TdmPPN1106::TLockAnswer::Yes;
    int ChangedNotices = 0;
};

// The company's tax rounding as the procedures apply it, against the program's own rounding,
// over a table of amounts and settings.
TEST_F(VatReturnTest, RoundingProcedureMatchesTheProgram)
{
    struct Case {
        const char* Amount;
        int Precision;
        bool Whole, Up;
    };
    const Case cases[] = {{"10.5", 0, true, false},  {"10.5", 0, true, true},   {"-10.5", 0, true, true},
                          {"1234.5", 100, true, false}, {"1234.5", 100, true, true}, {"2.55", 1, false, false},
                          {"-2.55", 1, false, false}, {"7.1234", 4, false, false}, {"7.1235", 3, false, false}, {"1999", 1000, true, true}};
    for (const Case& c : cases) {
        const Currency expected = RoundAmount(c.Precision, c.Whole, c.Up, C(c.Amount));
        const Currency stored = Amount(QStringLiteral("select RESULT from PPN_ROUNDTAX(%1, %2, %3, %4)")
                                           .arg(QString::fromLatin1(c.Amount))
                                           .arg(c.Precision)
                                           .arg(c.Whole ? 1 : 0)
                                           .arg(c.Up ? 1 : 0));
        EXPECT_EQ(stored, expected) << c.Amount << " " << c.Precision << " " << c.Whole << c.Up;
    }
}

// A company's first return: the identity from the company record, the current month, correction
// 0, valid; March chosen: the March documents start ticked under the buyers' default types and
// the totals of the form lines are the plain sums of their rounded taxes and bases; the April
// documents are listed unticked.
TEST_F(VatReturnTest, FirstReturnListsAndTotals)
{
    MakeDocuments();
    auto dm = Module(-1);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(dm->Header().Text(QStringLiteral("PKPNAME")), QStringLiteral("PT Maju Jaya"));
    EXPECT_EQ(dm->Header().Text(QStringLiteral("NPWP")), QStringLiteral("01.111.222.3-444.000"));
    EXPECT_EQ(dm->Header().Text(QStringLiteral("BRANCHCODE")), QStringLiteral("001"));
    EXPECT_EQ(dm->Header().Text(QStringLiteral("ADDRESS")), QStringLiteral("Jl. Sudirman 1\rJakarta 10220"));
    EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), today.month());
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TOPERIOD")), today.month());
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PPNYEAR")), today.year());
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PEMBETULAN")), 0);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("ISVALID")), 1);
    EXPECT_EQ(dm->PPNNo(), QStringLiteral("1000"));
    EXPECT_TRUE(dm->Header().Text(QStringLiteral("PPNNO")).startsWith(QStringLiteral("$#")));

    SetPeriod(*dm, 3, 3, 2026);
    ASSERT_EQ(dm->SalesList().Rows.size(), 3u);
    ASSERT_EQ(dm->PurchaseList().Rows.size(), 2u);
    const TPPNListRow& m1 = Row(*dm, false, March1);
    EXPECT_EQ(m1.TaxType, 1);
    EXPECT_EQ(m1.Tax1DataType, 1);
    EXPECT_EQ(m1.Checks.at(QStringLiteral("P131")), 1);
    EXPECT_EQ(m1.Checks.at(QStringLiteral("P135")), 2);
    EXPECT_EQ(m1.DocumentType.toInt(), 1);
    EXPECT_EQ(m1.strDocType, QStringLiteral("Faktur Pajak"));
    const TPPNListRow& m2 = Row(*dm, false, March2);
    EXPECT_EQ(m2.DefaultTaxType, 1) << "a buyer without a tax number nor a default type";
    EXPECT_EQ(m2.DocumentType.toInt(), 8);
    // April: after the period, unticked; its bases still shown.
    const TPPNListRow& a1 = Row(*dm, false, April1);
    EXPECT_EQ(a1.TaxType, -1);
    EXPECT_EQ(a1.Tax1DataType, 0);
    EXPECT_FALSE(a1.ReportedTax);
    EXPECT_EQ(dm->SalesList().Rows.back().strInvoiceId, QStringLiteral("%1Y").arg(April1)) << "reported rows first";

    const Figures march = SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2)").arg(March1).arg(March2));
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, march.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), march.Ppn);
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(BuyMarch)));
    EXPECT_EQ(dm->Header().Cur(QStringLiteral("PIHAKLAIN")), march.Dpp);
}

// Every line of the running totals is a field of its own: the lines the 1106 layout never writes
// read 0 after the lists are loaded, and a value stored in one line changes no other. A row's
// contribution goes in or out of a line through AddOrSubtract.
TEST_F(VatReturnTest, EveryTotalLineKeepsItsOwnValue)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TTaxTotal& t = dm->TaxTotal();
    using Line = Currency TTaxTotal::*;
    const std::vector<std::pair<const char*, Line>> unwritten{
        {"DPPReturLain", &TTaxTotal::DPPReturLain}, {"DPPReturBebas", &TTaxTotal::DPPReturBebas},
        {"PPnBMReturLain", &TTaxTotal::PPnBMReturLain}, {"PPnBMPemungut", &TTaxTotal::PPnBMPemungut},
        {"PPNReturLain", &TTaxTotal::PPNReturLain}, {"PPNPemungutSSP", &TTaxTotal::PPNPemungutSSP},
        {"PPNMasukanType5", &TTaxTotal::PPNMasukanType5}, {"PPNMasukanType1", &TTaxTotal::PPNMasukanType1},
        {"PPNMasukanType1InPeriod", &TTaxTotal::PPNMasukanType1InPeriod},
        {"PPNMasukanType346", &TTaxTotal::PPNMasukanType346},
        {"PPNMasukanType346InPeriod", &TTaxTotal::PPNMasukanType346InPeriod},
        {"PPNMasukanType2", &TTaxTotal::PPNMasukanType2}, {"PPNMasukanRetur", &TTaxTotal::PPNMasukanRetur},
        {"DPPBMRetur", &TTaxTotal::DPPBMRetur}, {"BMA3Rate20", &TTaxTotal::BMA3Rate20},
        {"BMA3Rate10", &TTaxTotal::BMA3Rate10}, {"BMA3Rate30", &TTaxTotal::BMA3Rate30},
        {"BMA3Rate40", &TTaxTotal::BMA3Rate40}, {"BMA3RateXX", &TTaxTotal::BMA3RateXX},
        {"DPPBMA3RateXX", &TTaxTotal::DPPBMA3RateXX}, {"BMA3SSP", &TTaxTotal::BMA3SSP},
        {"BMA1Rate30", &TTaxTotal::BMA1Rate30}, {"BMA1Rate20", &TTaxTotal::BMA1Rate20},
        {"BMA1Rate10", &TTaxTotal::BMA1Rate10}, {"BMA1Rate40", &TTaxTotal::BMA1Rate40},
        {"BMA1RateXX", &TTaxTotal::BMA1RateXX}, {"DPPBMA1RateXX", &TTaxTotal::DPPBMA1RateXX},
        {"DPPBMA2", &TTaxTotal::DPPBMA2}, {"BMInRate10", &TTaxTotal::BMInRate10},
        {"BMInRate30", &TTaxTotal::BMInRate30}, {"BMInRate20", &TTaxTotal::BMInRate20},
        {"BMInRate40", &TTaxTotal::BMInRate40}, {"BMInRateXX", &TTaxTotal::BMInRateXX},
        {"BMA3Rate50", &TTaxTotal::BMA3Rate50}, {"BMA3Rate75", &TTaxTotal::BMA3Rate75},
        {"BMA3Rate60", &TTaxTotal::BMA3Rate60}, {"BMA1Rate50", &TTaxTotal::BMA1Rate50},
        {"BMA1Rate75", &TTaxTotal::BMA1Rate75}, {"BMA1Rate60", &TTaxTotal::BMA1Rate60},
        {"BMInRate50", &TTaxTotal::BMInRate50}, {"BMInRate75", &TTaxTotal::BMInRate75},
        {"BMInRate60", &TTaxTotal::BMInRate60}};
    ASSERT_NE(t.DPPPihakLain, Currency()) << "the period's sales are loaded";
    for (const auto& [name, line] : unwritten)
        EXPECT_EQ(t.*line, Currency()) << name;
    const Currency others = t.DPPPihakLain;
    for (std::size_t i = 0; i < unwritten.size(); ++i)
        t.*unwritten[i].second = Currency::FromString(QString::number(i + 1));
    for (std::size_t i = 0; i < unwritten.size(); ++i)
        EXPECT_EQ(t.*unwritten[i].second, Currency::FromString(QString::number(i + 1))) << unwritten[i].first;
    EXPECT_EQ(t.DPPPihakLain, others);
    // The VAT of the other parties reads its own value and the addend; loading a period's lists
    // sets the addend back to 0.
    const Currency own = t.PPNPihakLainOwn();
    ASSERT_NE(own, Currency());
    t.PPNPihakLainExtra = C("12.5");
    EXPECT_EQ(t.PPNPihakLain(), own + C("12.5"));
    SetPeriod(*dm, 4, 4, 2026);
    EXPECT_EQ(t.PPNPihakLainExtra, Currency());
    EXPECT_EQ(t.PPNPihakLain(), t.PPNPihakLainOwn());

    struct Case {
        bool Add;
        const char *Amount, *Total, *Result;
    };
    for (const Case& c : {Case{true, "100000", "1000000", "1100000"}, Case{false, "100000", "1000000", "900000"},
                          Case{true, "-250.5", "0", "-250.5"}, Case{false, "-250.5", "0", "250.5"},
                          Case{false, "0.0001", "0", "-0.0001"}})
        EXPECT_EQ(TdmPPN1106::AddOrSubtract(c.Add, Currency::FromString(QString::fromLatin1(c.Amount)),
                                            Currency::FromString(QString::fromLatin1(c.Total))),
                  Currency::FromString(QString::fromLatin1(c.Result)))
            << c.Add << " " << c.Amount << " " << c.Total;
}

// A new return takes its sales bases from the lists into its lines, the two return lines 0; the
// copy asked for again after reclassifying moves the bases with the rows. The luxury-goods tax
// payable of a stored return is its sellers' own collection less what the return already stated
// as its correction.
TEST_F(VatReturnTest, TheHeaderBasesAndTheLuxuryTaxPayable)
{
    MakeDocuments();
    {
        auto dm = Module(-1);
        SetPeriod(*dm, 3, 3, 2026);
        const Figures march = SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2)").arg(March1).arg(March2));
        const TPPNRecord& h = dm->Header();
        EXPECT_EQ(h.Cur(QStringLiteral("PIHAKLAIN")), march.Dpp);
        for (const char* c : {"DPPRETURBEBAS", "DPPRETURLAIN", "DPPTUNDA", "DPPBEBAS", "DPPPEMUNGUT"}) {
            EXPECT_FALSE(h.IsNull(QString::fromLatin1(c))) << c;
            EXPECT_EQ(h.Cur(QString::fromLatin1(c)), Currency()) << c;
        }
        TPPNList& sales = dm->SalesList();
        const auto setType = [&](int invoiceId, int type) {
            dm->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(invoiceId)));
            dm->SetRowTaxType(sales, type);
            dm->PostRow(sales);
        };
        // March2's buyer has no tax number: booked with the other parties whatever its type.
        setType(March1, 3);
        setType(March2, 2);
        EXPECT_EQ(h.Cur(QStringLiteral("DPPPEMUNGUT")), Currency()) << "the lines move only when asked";
        dm->CopyTotalsToHeader();
        EXPECT_EQ(h.Cur(QStringLiteral("PIHAKLAIN")), SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March2)).Dpp);
        EXPECT_EQ(h.Cur(QStringLiteral("DPPPEMUNGUT")), SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March1)).Dpp);
        EXPECT_EQ(h.Cur(QStringLiteral("DPPTUNDA")), Currency());
        EXPECT_EQ(h.Cur(QStringLiteral("DPPRETURBEBAS")), Currency());
        EXPECT_EQ(h.Cur(QStringLiteral("DPPRETURLAIN")), Currency());
    }

    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO = 'S'"));
    Commit();
    const int luxury = LuxurySale(QStringLiteral("26.00000071"));
    const Currency tax2 = Amount(QStringLiteral("select TAX2AMOUNT from ARINV where ARINVOICEID = %1").arg(luxury));
    ASSERT_GT(tax2, C("500"));
    int id = -1;
    {
        auto dm = Module(-1);
        SetPeriod(*dm, 3, 3, 2026);
        dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 1);
        dm->SaveRecord(true);
        id = dm->RecordID();
    }
    EXPECT_EQ(Module(id)->TaxTotal().PPnBMPayable, tax2);
    Exec(QStringLiteral("update PPN1106 set PEMBETULANOUT2 = 500 where ID = %1").arg(id));
    Commit();
    auto stored = Module(id);
    EXPECT_EQ(stored->TaxTotal().PPnBMPayable, tax2 - C("500"));
    EXPECT_EQ(stored->TaxTotal().PPNPayable, Currency()) << "the window stores its balance here";
}

// A document without tax amounts is listed only when one of its lines carries a tax code of its
// own; the lists read such a document on a second statement between two rows of the list, and
// every row before and after it keeps its own buyer, number and amounts, also when the lists are
// loaded again for another period and back.
TEST_F(VatReturnTest, DocumentsWithoutAmountsBetweenTaxedOnesKeepEveryRowItsOwn)
{
    const int taxed1 = SalesInvoice(Customer, EncodeDate(2026, 3, 4), "3", "1000.55", QStringLiteral("26.00000001"));
    const int coded = SalesInvoice(12, EncodeDate(2026, 3, 5), "1", "0", QStringLiteral("26.00000002"));
    const int taxed2 = SalesInvoice(12, EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000003"));
    const int uncoded = SalesInvoice(Customer, EncodeDate(2026, 3, 21), "1", "0", QStringLiteral("26.00000004"));
    Exec(QStringLiteral("update ARINVDET set TAXCODES = null where ARINVOICEID = %1").arg(uncoded));
    Commit();
    auto dm = Module(-1);
    // What each listed row shows, against plain SQL over the documents.
    const auto expected = [&](const QList<int>& ids) {
        QStringList rows;
        for (int id : ids) {
            const Figures f = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(id));
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select p.PERSONNO, p.NAME, a.INVOICENO from ARINV a join PERSONDATA p on "
                                            "p.ID = a.CUSTOMERID where a.ARINVOICEID = ?"),
                          {id});
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(id)
                        .arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed())
                        .arg(f.Dpp.ToString(), f.Ppn.ToString());
            q.Close();
        }
        rows.sort();
        return rows;
    };
    const auto listed = [&] {
        QStringList rows;
        for (const TPPNListRow& r : dm->SalesList().Rows)
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(r.InvoiceId)
                        .arg(r.PersonNo, r.PersonName, r.InvoiceNo)
                        .arg(r.DPP.ToString(), r.PPN.ToString());
        rows.sort();
        return rows;
    };
    const QStringList want = expected({taxed1, coded, taxed2});
    SetPeriod(*dm, 3, 3, 2026);
    EXPECT_EQ(listed(), want);
    SetPeriod(*dm, 4, 4, 2026);
    SetPeriod(*dm, 3, 3, 2026);
    EXPECT_EQ(listed(), want);
    EXPECT_LT(dm->SalesList().Find(QStringLiteral("%1Y").arg(uncoded)), 0);
}

// Reclassifying a row moves its contribution: to type 3 (collectors) out of the deliveries to
// other parties into the collectors' line; unticked out of every line; ticked again back.
TEST_F(VatReturnTest, ReclassifiedRowsMoveBetweenFormLines)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const Figures one = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March1));
    const Figures two = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March2));
    TPPNList& sales = dm->SalesList();
    const int i = sales.Find(QStringLiteral("%1Y").arg(March1));
    dm->EditRow(sales, i);
    dm->SetRowTaxType(sales, 3);
    dm->PostRow(sales);
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, two.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), two.Ppn);
    EXPECT_EQ(dm->TaxTotal().DPPPemungut, one.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPemungut, one.Ppn);
    EXPECT_EQ(sales.Rows[std::size_t(i)].Checks.at(QStringLiteral("P132")), 1);

    dm->EditRow(sales, i);
    dm->SetRowTax1DataType(sales, 0);
    dm->PostRow(sales);
    EXPECT_EQ(sales.Rows[std::size_t(i)].TaxType, -1);
    EXPECT_EQ(dm->TaxTotal().DPPPemungut, Currency());
    EXPECT_EQ(dm->TaxTotal().PPNPemungut, Currency());

    dm->EditRow(sales, i);
    dm->SetRowTax1DataType(sales, 1);
    dm->PostRow(sales);
    EXPECT_EQ(sales.Rows[std::size_t(i)].TaxType, 1);
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, one.Dpp + two.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), one.Ppn + two.Ppn);

    // A buyer without a tax number is booked with the other parties whatever its type.
    const int j = sales.Find(QStringLiteral("%1Y").arg(March2));
    dm->EditRow(sales, j);
    dm->SetRowTaxType(sales, 2);
    dm->PostRow(sales);
    EXPECT_EQ(dm->TaxTotal().DPPTunda, Currency());
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), one.Ppn + two.Ppn);
}

// A buyer without a tax number whose own type is exempt (6) is loaded as its edits book it: with
// the other parties, its base only; moved to type 1 and back, the lines end where they began and
// nothing is left in the exempt line.
TEST_F(VatReturnTest, ABuyerWithoutATaxNumberIsLoadedAsItsEditsBookIt)
{
    MakeDocuments();
    ExecCommit(QStringLiteral("update PERSONDATA set TAXTYPE = 6 where ID = 12"));
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const Figures one = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March1));
    const Figures two = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March2));
    TPPNList& sales = dm->SalesList();
    const int j = sales.Find(QStringLiteral("%1Y").arg(March2));
    ASSERT_GE(j, 0);
    ASSERT_EQ(sales.Rows[std::size_t(j)].TaxType, 6);
    const auto expectLoaded = [&](const char* step) {
        EXPECT_EQ(dm->TaxTotal().DPPPihakLain, one.Dpp + two.Dpp) << step;
        EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), one.Ppn) << step;
        EXPECT_EQ(dm->TaxTotal().DPPBebas, Currency()) << step;
        EXPECT_EQ(dm->TaxTotal().PPNBebas, Currency()) << step;
    };
    expectLoaded("loaded");
    dm->EditRow(sales, j);
    dm->SetRowTaxType(sales, 1);
    dm->PostRow(sales);
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, one.Dpp + two.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), one.Ppn + two.Ppn);
    EXPECT_EQ(dm->TaxTotal().PPNBebas, Currency());
    dm->EditRow(sales, j);
    dm->SetRowTaxType(sales, 6);
    dm->PostRow(sales);
    expectLoaded("back to exempt");
}

// Saving stores the header, its companion row, the year's opening balances and one line per
// ticked document; the documents count as reported; reopened, the return lists the same rows and
// the procedures' totals equal the running totals; the next return proposes April with the same
// identity and lists April's documents ticked, March's no more.
TEST_F(VatReturnTest, SaveReopenAndNextMonth)
{
    MakeDocuments();
    const int id = SavedMarch();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where ID = %1 and PPNNO = '1000'").arg(id)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1195DET where ID = %1").arg(id)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOB where PPNYEAR = 2026")), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where ID = %1 and TAXTYPE = 1").arg(id)), 2);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where ID = %1").arg(id)), 2);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNINTAX1 where ID = %1 and INVOICEID = %2").arg(id).arg(BuyMarch)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where REPORTEDTAX1 = 1")), 2);
    EXPECT_EQ(Count(QStringLiteral("select * from NEXTINVOICENUMBER where MODULEID = 41")), 1);

    auto dm = Module(id);
    EXPECT_FALSE(dm->IsNew());
    ASSERT_EQ(dm->SalesList().Rows.size(), 3u);
    EXPECT_TRUE(Row(*dm, false, March1).IsData);
    EXPECT_GE(Row(*dm, false, March1).Seq, 1);
    const Figures march = SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2)").arg(March1).arg(March2));
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), march.Ppn);
    int precision = 0, whole = 0, up = 0;
    const TPreferenceData* p = GetPreferenceData();
    precision = p->RoundTaxPerInvoice ? p->TaxationNumber : 4;
    whole = p->RoundTaxPerInvoice && p->TaxRoundToInteger;
    up = p->RoundTaxPerInvoice && p->TaxRoundUp;
    EXPECT_EQ(Amount(QStringLiteral("select TAX1TOTAL from GETTOTAL1107A2(%1, 0, %2, %3, %4)").arg(id).arg(precision).arg(whole).arg(up)),
              march.Ppn);
    EXPECT_EQ(Amount(QStringLiteral("select TAX1TOTAL from GETTOTAL1107B6(%1, %2, %3, %4)").arg(id).arg(precision).arg(whole).arg(up)),
              PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(BuyMarch)));
    dm.reset();

    auto april = Module(-1);
    EXPECT_EQ(april->Header().Int(QStringLiteral("FROMPERIOD")), 4);
    EXPECT_EQ(april->Header().Int(QStringLiteral("TOPERIOD")), 4);
    EXPECT_EQ(april->Header().Int(QStringLiteral("PPNYEAR")), 2026);
    EXPECT_EQ(april->Header().Text(QStringLiteral("PKPNAME")), QStringLiteral("PT Maju Jaya"));
    EXPECT_EQ(april->PPNNo(), QStringLiteral("1001"));
    ASSERT_EQ(april->SalesList().Rows.size(), 1u);
    EXPECT_EQ(Row(*april, false, April1).TaxType, 1);
    EXPECT_EQ(Row(*april, true, BuyApril).TaxType, 1);
}

// A correction of March: the next correction number, the period of the corrected return fixed,
// the corrected return's documents as new lines reported before; saved once; a period that
// overlaps another return's is invalid and cannot be saved.
TEST_F(VatReturnTest, CorrectionAndOverlappingPeriod)
{
    MakeDocuments();
    const int march = SavedMarch();
    auto dm = Module(-1, march);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PEMBETULAN")), 1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), 3);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("ISVALID")), 1);
    const TPPNListRow& m1 = Row(*dm, false, March1);
    EXPECT_EQ(m1.Seq, -1);
    EXPECT_TRUE(m1.OldIsData);
    EXPECT_EQ(m1.TaxType, 1);
    EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SetHeaderValue(QStringLiteral("FROMPERIOD"), 4); }),
              QStringLiteral("From cannot be changed... "));
    dm->SaveRecord(true);
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where FROMPERIOD = 3 and PPNYEAR = 2026")), 2);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where ID = %1 and OLDISREPORTED = 1").arg(dm->RecordID())), 2);
    dm.reset();

    auto overlap = Module(-1);
    SetPeriod(*overlap, 2, 4, 2026);
    EXPECT_EQ(overlap->Header().Int(QStringLiteral("ISVALID")), 0);
    const QStringList before = Snapshot();
    EXPECT_EQ(LedgerTest::MessageOf([&] { overlap->SaveRecord(true); }),
              QStringLiteral("Masa Pajak is invalid, please choose different month"));
    EXPECT_EQ(Snapshot(), before);
}

// A save that meets a document held by another user asks; No leaves the database exactly as
// before and the return on screen as it was; the next save, once the other user is done, stores
// the return once. A declined "no detail" question leaves nothing either.
TEST_F(VatReturnTest, FailedAndDeclinedSavesLeaveNothing)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const QStringList before = Snapshot();
    {
        testsupport::SecondUser other(Company.Path(),
                                      QStringLiteral("update ARINV set INVOICENO = INVOICENO where ARINVOICEID = %1").arg(March2));
        LockAnswer = TdmPPN1106::TLockAnswer::No;
        EXPECT_THROW(dm->SaveRecord(true), EAbort);
        ASSERT_EQ(LockQuestions.size(), 1);
        EXPECT_TRUE(LockQuestions[0].startsWith(QStringLiteral("Inv. Tax No.'010"))) << LockQuestions[0].toStdString();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(dm->IsNew());
        EXPECT_EQ(Row(*dm, false, March1).Seq, -1);
        other.Commit();
    }
    LockAnswer = TdmPPN1106::TLockAnswer::Yes;
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1")), 2);
    dm.reset();

    auto empty = Module(-1);
    for (TPPNList* l : {&empty->SalesList(), &empty->PurchaseList()})
        for (std::size_t i = 0; i < l->Rows.size(); ++i)
            if (l->Rows[i].TaxType >= 0) {
                empty->EditRow(*l, int(i));
                empty->SetRowTaxType(*l, -1);
                empty->PostRow(*l);
            }
    const QStringList saved = Snapshot();
    ContinueAnswer = false;
    EXPECT_THROW(empty->SaveRecord(true), EAbort);
    EXPECT_EQ(Questions.last(), QStringLiteral("Detail has not been entered\rDo you want to continue ?"));
    EXPECT_EQ(Snapshot(), saved);
}

// Two users: while A has a return open, B saves it; A's next edit tells of the change, reloads
// and does not begin. A return B holds cannot be edited by A.
TEST_F(VatReturnTest, SecondUserSavesAndLocks)
{
    MakeDocuments();
    const int id = SavedMarch();
    auto a = Module(id);
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        auto b = Module(id, -1, otherDb.get());
        b->SetHeaderValue(QStringLiteral("NAMA"), QStringLiteral("Budi"));
        b->SaveRecord(true);
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return a->RefreshMark(); }));
    EXPECT_THROW(a->EditHeader(), EAbort);
    EXPECT_EQ(ChangedNotices, 1);
    EXPECT_EQ(a->Header().Text(QStringLiteral("NAMA")), QStringLiteral("Budi"));
    EXPECT_EQ(a->Header().DataState, TPPNRecord::State::Browse);

    testsupport::SecondUser holder(Company.Path(), QStringLiteral("update PPN1106 set NAMA = 'Sari' where ID = %1").arg(id));
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    EXPECT_THROW(a->SetHeaderValue(QStringLiteral("JABATAN"), QStringLiteral("Direktur")), EAbort);
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    EXPECT_EQ(a->Header().DataState, TPPNRecord::State::Browse);
}

// An overpaid March compensated into the next period: April's return brings the overpayment
// forward into AMOUNTBEFOREIN1, the purchases' VAT less the sales' VAT of March by plain SQL.
// The year-to-date totals are the sums of the year's returns alone: the opening balances typed
// for the year stay in their own row.
TEST_F(VatReturnTest, CompensatedOverpaymentAndYearToDate)
{
    MakeDocuments();
    const int bigBuy = PurchaseInvoice(EncodeDate(2026, 3, 12), "10", "5000", QStringLiteral("26.10000003"));
    auto march = Module(-1);
    SetPeriod(*march, 3, 3, 2026);
    march->SetIskompensasi(true);
    march->SaveRecord(true);
    const int marchId = march->RecordID();
    march.reset();
    const Currency overpaid = PurchasePpn(QStringLiteral("a.APINVOICEID in (%1, %2)").arg(BuyMarch).arg(bigBuy)) -
                              SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2)").arg(March1).arg(March2)).Ppn;
    ASSERT_GT(overpaid, Currency());

    auto april = Module(-1);
    EXPECT_EQ(april->Header().Int(QStringLiteral("FROMPERIOD")), 4);
    EXPECT_EQ(april->Header().Cur(QStringLiteral("AMOUNTBEFOREIN1")), overpaid);
    april->SetOpeningBalanceValue(QStringLiteral("PIHAKLAIN"), QVariant::fromValue(C("1000")));
    april->SetOpeningBalanceValue(QStringLiteral("PPNRETUR"), QVariant::fromValue(C("250")));
    EXPECT_EQ(april->OpeningBalance().Cur(QStringLiteral("PPNRETUR")), C("-250")) << "return amounts are negative";
    april->SaveRecord(true);
    const int aprilId = april->RecordID();
    int told = 0;
    april->OnSetTotalAmount = [&](QObject*) { ++told; };
    april->SetIsShowTotal(true);
    april->SetIsShowTotal(true);
    EXPECT_EQ(told, 1) << "told once; the same value again does nothing";
    // Every stored column's total is the plain sum over the year's returns so far.
    for (const char* c : {"TotDppTunda:DPPTUNDA", "TotDppBebas:DPPBEBAS", "TotDPPPemungut:DPPPEMUNGUT",
                          "TotAMOUNTTAXOUT1:AMOUNTTAXOUT1", "TotAMOUNTOTHERIN1:AMOUNTOTHERIN1",
                          "TotPpnTdkTerutang:PPNTDKTERUTANG", "TotReturExport:RETUREXPORT"}) {
        const QStringList pair = QString::fromLatin1(c).split(u':');
        EXPECT_EQ(april->TaxTotal().YearToDate(pair[0]),
                  Amount(QStringLiteral("select coalesce(sum(%1), 0) from PPN1106 where ID in (%2, %3)")
                             .arg(pair[1])
                             .arg(marchId)
                             .arg(aprilId)))
            << c;
    }
    const Currency pihakLain =
        Amount(QStringLiteral("select sum(PIHAKLAIN) from PPN1106 where ID in (%1, %2)").arg(marchId).arg(aprilId));
    EXPECT_EQ(april->TaxTotal().YearToDate(QStringLiteral("TotPihakLain")), pihakLain);
    EXPECT_EQ(april->OpeningBalance().Cur(QStringLiteral("PIHAKLAIN")), C("1000"));
    EXPECT_EQ(Amount(QStringLiteral("select PIHAKLAIN from PPNOB where PPNYEAR = 2026")), C("1000"));
    april->SetIsShowTotal(false);
    EXPECT_EQ(april->TaxTotal().YearToDate(QStringLiteral("TotPihakLain")), Currency());

    // A new return of a compensated period's successor no longer brings March forward.
    april.reset();
    auto may = Module(-1);
    EXPECT_EQ(may->Header().Int(QStringLiteral("FROMPERIOD")), 5);
    EXPECT_EQ(may->Header().Cur(QStringLiteral("AMOUNTBEFOREIN1")), Currency());
}

// The subtotals of the year's opening balances: the effective-rate VAT follows the return's rate
// as it changes; a return amount typed positive is stored negative and lowers the VAT after
// returns; the luxury tax of a rate is that rate of both bases; a year's zero row asks the window
// nothing, a typed balance asks whether the year's figures are shown.
TEST_F(VatReturnTest, OpeningBalanceSubtotals)
{
    auto dm = Module(-1);
    int asked = 0;
    dm->OnShowPPNTotal = [&](QObject*, const QString&, bool& answer) {
        ++asked;
        answer = false;
    };
    dm->SetHeaderValue(QStringLiteral("PPNYEAR"), 2027);
    EXPECT_EQ(dm->OpeningBalance().Int(QStringLiteral("PPNYEAR")), 2027);
    EXPECT_EQ(asked, 0) << "the zero row of a new year";
    dm->SetHeaderValue(QStringLiteral("RATETARIFEFEKTIF"), QVariant::fromValue(C("10")));
    dm->SetOpeningBalanceValue(QStringLiteral("TARIFEFEKTIF"), QVariant::fromValue(C("1000000")));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dm->OpeningBalanceCalc(QStringLiteral("PPNEfTot")), C("100000"));
    dm->SetHeaderValue(QStringLiteral("RATETARIFEFEKTIF"), QVariant::fromValue(C("2")));
    EXPECT_EQ(dm->OpeningBalanceCalc(QStringLiteral("PPNEfTot")), C("20000"));
    const Currency before = dm->OpeningBalanceCalc(QStringLiteral("Jumlah6"));
    dm->SetOpeningBalanceValue(QStringLiteral("PPNRETUR"), QVariant::fromValue(C("1000")));
    EXPECT_EQ(dm->OpeningBalance().Cur(QStringLiteral("PPNRETUR")), C("-1000"));
    EXPECT_EQ(dm->OpeningBalanceCalc(QStringLiteral("Jumlah6")), before - C("1000"));
    dm->SetOpeningBalanceBMValue(QStringLiteral("DPPA1_75"), QVariant::fromValue(C("100")));
    dm->SetOpeningBalanceBMValue(QStringLiteral("DPPA3_75"), QVariant::fromValue(C("300")));
    EXPECT_EQ(dm->OpeningBalanceBMCalc(QStringLiteral("PPNOut75Tot")), C("300"));
}

// The next correction number of a period leaves the return being edited out: the period's only
// return gives 0 and no latest return; left in, it is the latest; a correction raises the number.
TEST_F(VatReturnTest, GetLastPembetulanLeavesTheEditedReturnOut)
{
    MakeDocuments();
    const int march = SavedMarch();
    Commit();
    struct Case {
        int leftOut;
        int next;
        int latest;
    };
    const auto check = [&](const Case& c) {
        int next = -9, latest = -9;
        TPPN().GetLastPembetulan(Q(), c.leftOut, 2026, 3, 3, next, latest);
        EXPECT_EQ(next, c.next) << c.leftOut;
        EXPECT_EQ(latest, c.latest) << c.leftOut;
    };
    check({march, 0, -1});
    check({-1, 1, march});
    auto correction = Module(-1, march);
    correction->SaveRecord(true);
    const int first = correction->RecordID();
    correction.reset();
    Commit();
    check({march, 2, first});
    check({first, 1, march});
    // Another period has none.
    int next = -9, latest = -9;
    TPPN().GetLastPembetulan(Q(), -1, 2026, 4, 4, next, latest);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(latest, -1);
}

// The period checks of a stored return: a period another return has is refused with its month
// names; a return with a later correction cannot change its period; a fourth correction asks,
// and No puts the period back.
TEST_F(VatReturnTest, DuplicatePeriodsAndTheFourthCorrection)
{
    MakeDocuments();
    const int march = SavedMarch();
    auto april = Module(-1);
    april->SaveRecord(true);
    const int aprilId = april->RecordID();
    april.reset();
    auto a = Module(aprilId);
    EXPECT_EQ(LedgerTest::MessageOf([&] { a->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3); }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(LedgerTest::MessageOf([&] { a->SetHeaderValue(QStringLiteral("TOPERIOD"), 3); }),
              QStringLiteral("SPT Maret s.d Maret 2026 already exist"));
    a.reset();
    for (int i = 1; i <= 3; ++i) {
        auto c = Module(-1, march);
        EXPECT_EQ(c->Header().Int(QStringLiteral("PEMBETULAN")), i);
        c->SaveRecord(true);
    }
    // The year to April counts the latest correction of March and April itself.
    const int latest = int(Amount(QStringLiteral("select max(ID) from PPN1106 where FROMPERIOD = 3")).Trunc());
    Commit();
    QStringList listed;
    ExecSQLValues(Q(), QStringLiteral("select PPNID from LISTPPN1195(%1, 4, 2026)").arg(aprilId));
    for (; !Q().Eof(); Q().Next())
        listed << Q().Fields(0).AsString();
    Q().Close();
    EXPECT_EQ(listed, (QStringList{QString::number(latest), QString::number(aprilId)}));
    auto normal = Module(march);
    EXPECT_EQ(LedgerTest::MessageOf([&] { normal->SetHeaderValue(QStringLiteral("PPNYEAR"), 2025); }),
              QStringLiteral("Pembetulan already exist"));
    normal.reset();
    auto fourth = Module(-1);
    QStringList asked;
    fourth->OnOverPembetulan = [&](QObject*, const QString& q, bool& answer) {
        asked << q;
        answer = false;
    };
    fourth->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
    fourth->SetHeaderValue(QStringLiteral("TOPERIOD"), 5);
    fourth->SetHeaderValue(QStringLiteral("FROMPERIOD"), 5);
    // May to March is no period yet: nothing is asked.
    fourth->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
    EXPECT_EQ(fourth->Header().Int(QStringLiteral("ISVALID")), 0);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_THROW(fourth->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3), EAbort);
    EXPECT_EQ(asked.value(0), QStringLiteral("Pembetulan must be less than 4\rDo you want to continue ?"));
    EXPECT_EQ(fourth->Header().Int(QStringLiteral("FROMPERIOD")), 5);
}

// A changed tax date and tax-invoice number of a sales invoice go into the invoice under its row
// lock and onto the rows of its returns; an invoice another user holds gives the lock message
// and nothing of it changes.
TEST_F(VatReturnTest, WriteBackUnderTheDocumentsLocks)
{
    MakeDocuments();
    const int goods = SalesInvoice(Customer, EncodeDate(2026, 3, 15), "2", "9000", QStringLiteral("26.00000005"), "A");
    TdmCreditMemo ret(nullptr, 1, nullptr, Db.get());
    ret.ConnectDatabase();
    ret.OpenReturn(-1);
    ret.SetCustomerID(Customer);
    ret.SetInvoiceDate(EncodeDate(2026, 3, 25));
    ret.SetInvoiceID(goods);
    ret.AddSourceLine(1);
    ret.SetLineQuantity(0, C("1"));
    ret.SetTaxNo(QStringLiteral("RET-001"));
    ret.SetTaxDate(EncodeDate(2026, 3, 25));
    ret.SaveAndCommit();
    const int returnId = ret.Header().ARRefundID;
    Commit();

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TPPNList& sales = dm->SalesList();
    const int r = sales.FindReturn(returnId);
    ASSERT_GE(r, 0);
    EXPECT_EQ(sales.Rows[std::size_t(r)].strInvoiceId, QStringLiteral("%1N").arg(goods));
    EXPECT_EQ(sales.Rows[std::size_t(r)].NoFakturPajak, QStringLiteral("RET-001"));
    EXPECT_LT(sales.Rows[std::size_t(r)].PPN, Currency());
    const Figures invoices =
        SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2, %3)").arg(March1).arg(March2).arg(goods));
    const Currency returned = -R(Amount(QStringLiteral("select TAX1AMOUNT from ARREFUND where ARREFUNDID = %1").arg(returnId)));
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), invoices.Ppn + returned);

    const int i = sales.Find(QStringLiteral("%1Y").arg(goods));
    dm->EditRow(sales, i);
    dm->SetRowTaxNumber(sales, QStringLiteral("011"), QStringLiteral("26.00000099"));
    dm->SetRowTaxDate(sales, EncodeDate(2026, 3, 6));
    dm->PostRow(sales);
    EXPECT_EQ(sales.Rows[std::size_t(r)].TaxNo, QStringLiteral("26.00000099"));
    EXPECT_EQ(sales.Rows[std::size_t(r)].AddNoPajak, QStringLiteral("011"));
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where ARINVOICEID = %1 and TAXFORMCODE = '011' and "
                                   "TAXFORMNUMBER = '26.00000099' and TAXDATE = '2026-03-06'")
                        .arg(goods)),
              1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where RETURNID = %1").arg(returnId)), 1);

    testsupport::SecondUser holder(Company.Path(),
                                   QStringLiteral("update ARINV set INVOICENO = INVOICENO where ARINVOICEID = %1").arg(March2));
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    const int j = sales.Find(QStringLiteral("%1Y").arg(March2));
    dm->EditRow(sales, j);
    dm->SetRowTaxDate(sales, EncodeDate(2026, 3, 21));
    EXPECT_THROW(dm->PostRow(sales), EAbort);
    EXPECT_EQ(dialogs.Messages().value(0), QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    dm->CancelRow(sales);
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where ARINVOICEID = %1 and TAXDATE = '2026-03-20'").arg(March2)), 1);
}

// The attachment switches packed in LAMPIRAN and LAMPIRANBM, and the switches kept in columns.
TEST_F(VatReturnTest, PackedOptionsAndColumnSwitches)
{
    MakeDocuments();
    const int id = SavedMarch();
    ExecCommit(QStringLiteral("update PPN1106 set LAMPIRAN = '10101', TIPERESTITUSI = 1 where ID = %1").arg(id));
    ExecCommit(QStringLiteral("update PPN1195DET set LAMPIRANBM = '0000000001' where ID = %1").arg(id));
    auto dm = Module(id);
    EXPECT_TRUE(dm->Is1195A1());
    EXPECT_FALSE(dm->Is1195A2());
    EXPECT_TRUE(dm->Is1195A3());
    EXPECT_TRUE(dm->Is1195B2());
    EXPECT_FALSE(dm->IsNewFax());
    EXPECT_TRUE(dm->IsLebihBayarPembetulan());
    EXPECT_FALSE(dm->DetailOption(16));
    dm->SetIsKegiatan(true);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TIPERESTITUSI")), 3);
    dm->SetIsKegiatan(true);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TIPERESTITUSI")), 3);
    dm->SetIsProcedure2(false);
    dm->SetIsPengembalian2(true);
    dm->SetIsProcedure2(false);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 4);
    dm->SetIsEksporBKP(false);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 4) << "not the export criterion";
    EXPECT_TRUE(dm->IsToPemungutPPN());
    dm->SetIsLainLain(true);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TIPEKRITERIARESTITUSI")), 5);
    dm->SetIsPengembalian2(true);
    dm->SetIsNewFax(true);
    dm->SetIsC9BM(true);
    dm->SetHeaderValue(QStringLiteral("RETUREXPORT"), QVariant::fromValue(C("500")));
    EXPECT_EQ(dm->Header().Cur(QStringLiteral("RETUREXPORT")), C("-500"));
    dm->SetDetailOption(16, true);
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where ID = %1 and LAMPIRAN = '1010100000000000001' and "
                                   "RETUREXPORT = -500")
                        .arg(id)),
              1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1195DET where ID = %1 and LAMPIRANBM = '00001000010000001'").arg(id)), 1);
}

// Luxury-goods tax: an invoice taxed with both taxes starts with both ticked, its luxury tax in
// the other parties' line and a second-tax line when saved; a company that stops reporting the
// second tax loses those lines. An import bill of a vendor whose default is type 3 is a customs
// document, and its payment date goes into the bill.
TEST_F(VatReturnTest, LuxuryTaxAndImportBills)
{
    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO = 'S'"));
    Exec(QStringLiteral("update PERSONDATA set TAXTYPE = 3 where ID = %1").arg(Vendor));
    Commit();
    const int luxury = LuxurySale(QStringLiteral("26.00000007"));
    const int bill = PurchaseInvoice(EncodeDate(2026, 3, 11), "1", "8000", QStringLiteral("26.20000001"));
    const Currency tax2 = Amount(QStringLiteral("select TAX2AMOUNT from ARINV where ARINVOICEID = %1").arg(luxury));
    ASSERT_GT(tax2, Currency());

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const TPPNListRow& r = Row(*dm, false, luxury);
    EXPECT_EQ(r.Tax1DataType, 1);
    EXPECT_EQ(r.Tax2DataType, 1);
    EXPECT_EQ(r.PPNTax2, R(tax2));
    EXPECT_EQ(dm->TaxTotal().PPnBMPihakLain, R(tax2));
    const TPPNListRow& b = Row(*dm, true, bill);
    EXPECT_EQ(b.TaxType, 3);
    EXPECT_EQ(b.DocumentType.toInt(), 4);
    EXPECT_EQ(b.Checks.at(QStringLiteral("PB111")), 1);
    TPPNList& buys = dm->PurchaseList();
    dm->EditRow(buys, buys.Find(QStringLiteral("%1Y").arg(bill)));
    dm->SetRowTglSSP(buys, EncodeDate(2026, 3, 14));
    dm->PostRow(buys);
    dm->SaveRecord(true);
    const int id = dm->RecordID();
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1 and INVOICEID = %2").arg(id).arg(luxury)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from APINV where APINVOICEID = %1 and SSPDATE = '2026-03-14'").arg(bill)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNINTAX1 where ID = %1 and INVOICEID = %2 and TAXTYPE = 3 and "
                                   "DOCUMENTTYPE = 4").arg(id).arg(bill)),
              1);
    // The luxury tax by rate and the self-collected section read the same figure.
    const TPreferenceData* p = GetPreferenceData();
    const QString flags = QStringLiteral("%1, %2, %3")
                              .arg(p->RoundTaxPerInvoice ? p->TaxationNumber : 4)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundToInteger ? 1 : 0)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundUp ? 1 : 0);
    EXPECT_EQ(Amount(QStringLiteral("select PPNRATE2 from GETTOTALPPNBMWITHRATE(%1, 1, %2)").arg(id).arg(flags)), R(tax2));
    EXPECT_EQ(Amount(QStringLiteral("select PPNAMOUNT from GETTOTALPPNBMWITHRATE(%1, 1, %2)").arg(id).arg(flags)), R(tax2));
    EXPECT_EQ(Amount(QStringLiteral("select PPNRATE1 from GETTOTALPPNBMWITHRATE(%1, 1, %2)").arg(id).arg(flags)), Currency());
    EXPECT_EQ(Amount(QStringLiteral("select TAX2TOTAL from GETTOTAL1195A1(%1, 0, 1, %2, 0)").arg(id).arg(flags)), R(tax2));
    EXPECT_EQ(Amount(QStringLiteral("select TAX2TOTAL from GETTOTAL1107A2(%1, 1, %2)").arg(id).arg(flags)), R(tax2));
    EXPECT_EQ(Amount(QStringLiteral("select TAX1TOTAL from GETTOTAL1195B1(%1, 0, 0, -1, 3)").arg(id)),
              Amount(QStringLiteral("select TAX1AMOUNT from APINV where APINVOICEID = %1").arg(bill)));
    EXPECT_EQ(Amount(QStringLiteral("select TAX1TOTAL from GETTOTAL1195B1(%1, 0, 0, -1, 1)").arg(id)), Currency());
    dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 0);
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1").arg(id)), 0);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where ARINVOICEID = %1 and coalesce(REPORTEDTAX2, 0) = 0").arg(luxury)), 1);
}

// Documents held by another user while the return is saved: Yes to all asks once and stores the
// rest; the held documents get no line.
TEST_F(VatReturnTest, YesToAllPassesOverLaterConflicts)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    testsupport::SecondUser holder(Company.Path(),
                                   QStringLiteral("update ARINV set INVOICENO = INVOICENO where ARINVOICEID in (%1, %2)")
                                       .arg(March1)
                                       .arg(March2));
    LockAnswer = TdmPPN1106::TLockAnswer::YesToAll;
    dm->SaveRecord(true);
    EXPECT_EQ(LockQuestions.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1")), 0);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNINTAX1 where INVOICEID = %1").arg(BuyMarch)), 1);
}

// A clerk without the tax edit right cannot begin an edit of a stored return, and the return's
// row is not held for it: another user can still change it.
TEST_F(VatReturnTest, EditingNeedsTheTaxEditRightBeforeTheLock)
{
    MakeDocuments();
    const int id = SavedMarch();
    auto dm = Module(id);
    GetUserPrivilage()->TAXE = false;
    EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SetHeaderValue(QStringLiteral("NAMA"), QStringLiteral("Budi")); }),
              QStringLiteral("You do not have the right to edit "));
    EXPECT_EQ(dm->Header().DataState, TPPNRecord::State::Browse);
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update PPN1106 set NAMA = 'Sari' where ID = %1").arg(id));
    other.Commit();
    // The module's own save does not count as another user's change.
    GetUserPrivilage()->TAXE = true;
    auto own = Module(id);
    own->SetHeaderValue(QStringLiteral("JABATAN"), QStringLiteral("Direktur"));
    own->SaveRecord(true);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(own->RefreshMark());
}

// A foreign-currency invoice is listed with its stored tax and the base worked back from it; the
// deemed input-tax role turns the purchase rows of types 1, 3 to 6 into 0 and back; a
// compensation into a chosen period inside the return's own period stops the save.
TEST_F(VatReturnTest, ForeignCurrencyInputTaxRoleAndCompensationPeriod)
{
    MakeDocuments();
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '04.000.333.5-666.000', TAXTYPE = 1 where "
                        "ID = %1").arg(DollarCustomer));
    Commit();
    auto sale = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    sale->ConnectDatabase();
    sale->OpenInvoice(-1);
    sale->SetCustomerID(DollarCustomer);
    sale->SetInvoiceDate(EncodeDate(2026, 3, 18));
    sale->SetTaxDate(true, EncodeDate(2026, 3, 18));
    sale->SetRate(C("15000"));
    sale->SetCustomerIsTaxable(true);
    sale->SetTaxes(1, 0);
    sale->SetTaxFormCode(QStringLiteral("010"));
    const int line = sale->AppendLine(QStringLiteral("S"));
    sale->SetLineQuantity(line, C("1"));
    sale->SetLinePrice(line, C("12.5"));
    sale->SetLineTaxCodes(line, QStringLiteral("P"));
    sale->SetTaxFormNumber(QStringLiteral("26.00000011"));
    sale->SaveAndCommit();
    const int dollar = sale->Header().ARInvoiceID;
    sale.reset();
    const Currency stored = Amount(QStringLiteral("select TAX1AMOUNT from ARINV where ARINVOICEID = %1").arg(dollar));
    ASSERT_GT(stored, Currency());

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const TPPNListRow& d = Row(*dm, false, dollar);
    EXPECT_EQ(d.TaxType, 1);
    EXPECT_EQ(d.PPN, R(stored));
    EXPECT_EQ(d.DPP, R(C("10") * stored));
    // In rupiah, as the tax invoice shows it: 12.5 dollars at 15,000 and its tenth.
    EXPECT_EQ(d.DPP, R(C("187500")));
    EXPECT_EQ(d.PPN, R(C("18750")));
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(),
              SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2, %3)").arg(March1).arg(March2).arg(dollar)).Ppn);

    const Currency input = dm->TaxTotal().PPNMasukan;
    ASSERT_GT(input, Currency());
    dm->SetHeaderValue(QStringLiteral("ISUSEROLEIN1"), 1);
    EXPECT_EQ(Row(*dm, true, BuyMarch).TaxType, 0);
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, Currency());
    dm->SetHeaderValue(QStringLiteral("ISUSEROLEIN1"), 0);
    EXPECT_EQ(Row(*dm, true, BuyMarch).TaxType, 1);
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, input);

    dm->SetIskompensasiKe(true);
    dm->SetDetailValue(QStringLiteral("PERIODEKOMPENSASI"), QVariant::fromValue(EncodeDate(2026, 3, 1)));
    const QStringList before = Snapshot();
    EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SaveRecord(true); }),
              QStringLiteral("Kompensasi must be greater than Masa Pajak"));
    EXPECT_EQ(Snapshot(), before);
    dm->SetDetailValue(QStringLiteral("PERIODEKOMPENSASI"), QVariant::fromValue(EncodeDate(2026, 4, 1)));
    dm->SaveRecord(true);
    EXPECT_EQ(dm->PeriodKompensasi(), 4);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where TIPELEBIHBAYAR = 3")), 1);
}

// A purchase return is listed under its bill with negative amounts that lower the input tax;
// changing its tax-invoice number changes the bill's row and the bill itself.
TEST_F(VatReturnTest, PurchaseReturnLowersTheInputTaxAndCarriesItsNumberToTheBill)
{
    MakeDocuments();
    // Returned goods leave the inventory account; the printed form of purchase returns a new
    // company has.
    Exec(QStringLiteral("update ITEM set PURCHASERETGLACCNT = '1301' where ITEMTYPE = 0"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)"));
    Commit();
    Preferences.reset();
    Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
    TdmDebitMemo ret(nullptr, -1, 1, nullptr, Db.get());
    ret.ConnectDatabase();
    ret.SetVendorID(Vendor);
    ret.SetInvoiceDate(EncodeDate(2026, 3, 22));
    ret.SetInvoiceID(BuyMarch);
    const int i = ret.AddSourceLine(1);
    ret.SetLineQuantity(i, C("1"));
    ret.SetTaxNo(QStringLiteral("RB-01"));
    ret.SetTaxDate(EncodeDate(2026, 3, 22));
    ret.SaveAndCommit();
    const int returnId = ret.Header().APReturnID;
    Commit();
    const Currency returned = Amount(QStringLiteral("select TAX1AMOUNT from APRETURN where APRETURNID = %1").arg(returnId));
    ASSERT_GT(returned, Currency());

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TPPNList& buys = dm->PurchaseList();
    const int r = buys.FindReturn(returnId);
    ASSERT_GE(r, 0);
    EXPECT_EQ(buys.Rows[std::size_t(r)].TaxType, 1);
    EXPECT_EQ(buys.Rows[std::size_t(r)].PPN, -R(returned));
    EXPECT_EQ(dm->TaxTotal().PPNMasukan,
              PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(BuyMarch)) - R(returned));
    dm->EditRow(buys, r);
    dm->SetRowTaxNumber(buys, QStringLiteral("011"), QStringLiteral("26.10000077"));
    dm->PostRow(buys);
    EXPECT_EQ(Row(*dm, true, BuyMarch).TaxNo, QStringLiteral("26.10000077"));
    EXPECT_EQ(Row(*dm, true, BuyMarch).AddNoPajak, QStringLiteral("011"));
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from APINV where APINVOICEID = %1 and INVTAXNO1 = '011' and INVTAXNO2 = "
                                   "'26.10000077'").arg(BuyMarch)),
              1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNINTAX1 where RETURNID = %1 and TAXTYPE = 1").arg(returnId)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from APRETURN where APRETURNID = %1 and REPORTEDTAX1 = 1").arg(returnId)), 1);
}

// A year month by month: each month's documents, each new return proposing the month after the
// last one with the company's identity, its totals equal to the month's documents by plain SQL,
// its lines stored once; Next after the last return opens a new one, and Previous from a new
// return with nothing ticked drops it with what its rows wrote back.
TEST_F(VatReturnTest, AYearMonthByMonth)
{
    std::vector<int> sales, buys;
    for (int m = 1; m <= 12; ++m) {
        sales.push_back(SalesInvoice(Customer, EncodeDate(2026, m, 10), "1", QString::number(1000 + 37 * m).toLatin1().constData(),
                                     QStringLiteral("26.0000%1").arg(100 + m)));
        buys.push_back(PurchaseInvoice(EncodeDate(2026, m, 12), "1", QString::number(500 + 11 * m).toLatin1().constData(),
                                       QStringLiteral("26.1000%1").arg(100 + m)));
    }
    Commit();
    int last = -1;
    for (int m = 1; m <= 12; ++m) {
        auto dm = Module(-1);
        if (m == 1)
            SetPeriod(*dm, 1, 1, 2026);
        EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), m);
        EXPECT_EQ(dm->Header().Int(QStringLiteral("PPNYEAR")), 2026);
        EXPECT_EQ(dm->Header().Text(QStringLiteral("PKPNAME")), QStringLiteral("PT Maju Jaya"));
        const Figures f = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(sales[std::size_t(m - 1)]));
        EXPECT_EQ(dm->TaxTotal().DPPPihakLain, f.Dpp) << m;
        EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), f.Ppn) << m;
        EXPECT_EQ(dm->TaxTotal().PPNMasukan, PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(buys[std::size_t(m - 1)])))
            << m;
        dm->SaveRecord(true);
        EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where ID = %1").arg(dm->RecordID())), 1) << m;
        EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where INVOICEID = %1").arg(sales[std::size_t(m - 1)])), 1);
        last = dm->RecordID();
    }
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 12);
    SalesInvoice(Customer, EncodeDate(2027, 1, 10), "1", "1000", QStringLiteral("27.00000001"));
    Commit();
    auto dm = Module(last);
    dm->NextRecord(true);
    EXPECT_EQ(dm->RecordID(), -1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), 1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PPNYEAR")), 2027);
    // A tax number typed on an unticked row of the dropped return goes with it, also when the
    // return Previous opens is saved afterwards.
    TPPNList& next = dm->SalesList();
    ASSERT_FALSE(next.Rows.empty());
    dm->EditRow(next, 0);
    dm->SetRowTaxNumber(next, QStringLiteral("011"), QStringLiteral("27.00000999"));
    dm->SetRowTaxType(next, -1);
    dm->PostRow(next);
    EXPECT_FALSE(dm->HasReportedDocuments());
    dm->PreviousRecord(true);
    EXPECT_EQ(dm->RecordID(), last);
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 12);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where TAXFORMNUMBER = '27.00000999'")), 0);
}

// Two clerks make new returns at once: the second to save finds its proposed number taken and
// takes the next free one; one who chose a period another clerk saved meanwhile is refused.
TEST_F(VatReturnTest, NewReturnsOfTwoClerks)
{
    MakeDocuments();
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto a = Module(-1);
    auto b = Module(-1, -1, otherDb.get());
    auto c = Module(-1);
    SetPeriod(*a, 3, 3, 2026);
    SetPeriod(*b, 2, 2, 2026);
    SetPeriod(*c, 3, 3, 2026);
    EXPECT_EQ(b->PPNNo(), QStringLiteral("1000"));
    a->SaveRecord(true);
    b->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where PPNNO = '1000' and FROMPERIOD = 3")), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where PPNNO = '1001' and FROMPERIOD = 2")), 1);
    const QStringList before = Snapshot();
    EXPECT_EQ(LedgerTest::MessageOf([&] { c->SaveRecord(true); }),
              QStringLiteral("Masa Pajak is invalid, please choose different month"));
    EXPECT_EQ(Snapshot(), before);
}

// A tax line the database refuses (a refusal this test puts on one invoice's line) is no lock of
// another user: the save fails without the lock question, the database is as before and the
// return on screen as it was; once the refusal is gone the next save stores the return once.
TEST_F(VatReturnTest, TaxLineRefusedByTheDatabaseFailsTheSave)
{
    MakeDocuments();
    Exec(QStringLiteral("create trigger TEST_REFUSE_LINE for PPNOUTTAX1 active before insert position 0 as begin "
                        "if (new.INVOICEID = %1 and rdb$get_context('USER_SESSION', 'REFUSE') = '1') then "
                        "new.SEQ = 1 / 0; end").arg(March2));
    Commit();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const QStringList before = Snapshot();
    Amount(QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '1') from RDB$DATABASE"));
    bool aborted = false, failed = false;
    try {
        dm->SaveRecord(true);
    } catch (const EAbort&) {
        aborted = true;
    } catch (const Exception&) {
        failed = true;
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(aborted);
    EXPECT_TRUE(LockQuestions.isEmpty()) << LockQuestions.value(0).toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(Row(*dm, false, March1).Seq, -1);
    EXPECT_FALSE(Row(*dm, false, March2).IsData);

    Amount(QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '0') from RDB$DATABASE"));
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1")), 2);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX1 where INVOICEID = %1").arg(March2)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where REPORTEDTAX1 = 1")), 2);
}

// Reset all: reclassified rows of the period go back to their default types and the form lines
// to the plain sums; an unticked row stays unticked; a row of type 0 dated after the period of a
// company's first return keeps its type; under the deemed input-tax role a purchase row of type 0
// stays 0.
TEST_F(VatReturnTest, ResetAllPutsTheDefaultTypesBack)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TPPNList& sales = dm->SalesList();
    TPPNList& buys = dm->PurchaseList();
    const auto setType = [&](TPPNList& list, int invoiceId, int type) {
        dm->EditRow(list, list.Find(QStringLiteral("%1Y").arg(invoiceId)));
        dm->SetRowTaxType(list, type);
        dm->PostRow(list);
    };
    setType(sales, March1, 3);
    setType(sales, March2, 0);
    dm->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(April1)));
    dm->SetRowTax1DataType(sales, 1);
    dm->PostRow(sales);
    setType(sales, April1, 0);
    setType(buys, BuyMarch, 2);
    ASSERT_EQ(Row(*dm, false, March1).TaxType, 3);
    ASSERT_EQ(Row(*dm, true, BuyMarch).TaxType, 2);

    dm->ResetAllTaxTypes();
    EXPECT_EQ(Row(*dm, false, March1).TaxType, 1);
    EXPECT_EQ(Row(*dm, false, March2).TaxType, 1);
    EXPECT_EQ(Row(*dm, false, April1).TaxType, 0) << "type 0 outside the period of a first return";
    EXPECT_EQ(Row(*dm, true, BuyMarch).TaxType, 1);
    EXPECT_EQ(Row(*dm, true, BuyApril).TaxType, -1);
    const Figures march = SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2)").arg(March1).arg(March2));
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, march.Dpp);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), march.Ppn);
    EXPECT_EQ(dm->TaxTotal().DPPPemungut, Currency());
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(BuyMarch)));
    // The row command resets one row whatever its date.
    dm->ResetSalesRowTaxType(sales.Find(QStringLiteral("%1Y").arg(April1)), true);
    EXPECT_EQ(Row(*dm, false, April1).TaxType, 1);
    const Figures withApril =
        SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2, %3)").arg(March1).arg(March2).arg(April1));
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), withApril.Ppn);

    dm->SetHeaderValue(QStringLiteral("ISUSEROLEIN1"), 1);
    ASSERT_EQ(Row(*dm, true, BuyMarch).TaxType, 0);
    dm->ResetAllTaxTypes();
    EXPECT_EQ(Row(*dm, true, BuyMarch).TaxType, 0);
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, Currency());
}

// The sort keys of the tax columns follow the rows' selections; the lists sort by amount, by the
// tax-date name and back; a new separator rebuilds every tax-invoice number and tax-date name.
TEST_F(VatReturnTest, SortKeysSortingAndTheSeparator)
{
    MakeDocuments();
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TPPNList& sales = dm->SalesList();
    EXPECT_EQ(Row(*dm, false, March1).PPajak1, 1);
    EXPECT_EQ(Row(*dm, false, April1).PPajak1, 2);
    dm->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(March1)));
    dm->SetRowTax1DataType(sales, 0);
    dm->PostRow(sales);
    EXPECT_EQ(Row(*dm, false, March1).PPajak1, 2);
    dm->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(March1)));
    dm->SetRowTax1DataType(sales, 1);
    dm->PostRow(sales);
    EXPECT_EQ(Row(*dm, false, March1).PPajak1, 1);

    const QString separator = dm->Header().Text(QStringLiteral("SEPARATORTAX"));
    EXPECT_EQ(Row(*dm, false, March1).NoFakturPajak, QStringLiteral("010") + separator + QStringLiteral("26.00000001"));
    EXPECT_EQ(Row(*dm, false, March1).TaxDateName,
              QStringLiteral("20260304") + Row(*dm, false, March1).NoFakturPajak);

    dm->SortList(sales, QStringLiteral("PPN"), true);
    QList<Currency> amounts;
    for (const TPPNListRow& r : sales.Rows)
        amounts << r.PPN;
    QList<Currency> sorted = amounts;
    std::sort(sorted.begin(), sorted.end(), [](Currency a, Currency b) { return b < a; });
    EXPECT_EQ(amounts, sorted);
    dm->SortList(sales, QStringLiteral("TaxDateName"), false);
    QStringList ids;
    for (const TPPNListRow& r : sales.Rows)
        ids << r.strInvoiceId;
    EXPECT_EQ(ids, (QStringList{QStringLiteral("%1Y").arg(March1), QStringLiteral("%1Y").arg(March2),
                                QStringLiteral("%1Y").arg(April1)}));
    dm->SortList(sales, QStringLiteral("TaxDateName"), true);
    EXPECT_EQ(sales.Rows.front().strInvoiceId, QStringLiteral("%1Y").arg(April1));

    dm->SetHeaderValue(QStringLiteral("SEPARATORTAX"), QStringLiteral("."));
    EXPECT_EQ(Row(*dm, false, March1).NoFakturPajak, QStringLiteral("010.26.00000001"));
    EXPECT_EQ(Row(*dm, false, March1).TaxDateName, QStringLiteral("20260304010.26.00000001"));
    EXPECT_EQ(Row(*dm, false, April1).TaxDateName, QStringLiteral("20260406010.26.00000003"));
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where SEPARATORTAX = '.'")), 1);
}

// Form 1195 by section against the documents: sales to tax collectors with and without a tax
// payment slip (A3), a buyer without a tax number counted once (with the other parties, not
// again with the collectors), purchases whose tax is postponed (B2), input tax not credited (B4),
// creditable domestic input tax (B1); the running input tax holds only the creditable rows; the
// year-to-date totals read the same figures.
TEST_F(VatReturnTest, Form1195SectionsAgainstTheDocuments)
{
    MakeDocuments();
    const int march3 = SalesInvoice(Customer, EncodeDate(2026, 3, 24), "3", "1777.77", QStringLiteral("26.00000004"));
    const int buy2 = PurchaseInvoice(EncodeDate(2026, 3, 16), "3", "1234.57", QStringLiteral("26.10000004"));
    const int buy3 = PurchaseInvoice(EncodeDate(2026, 3, 17), "1", "999.99", QStringLiteral("26.10000005"));
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    TPPNList& sales = dm->SalesList();
    TPPNList& buys = dm->PurchaseList();
    const auto setType = [&](TPPNList& list, int invoiceId, int type, bool ssp) {
        dm->EditRow(list, list.Find(QStringLiteral("%1Y").arg(invoiceId)));
        dm->SetRowTaxType(list, type);
        if (ssp)
            dm->SetRowIsSSP(list, true);
        dm->PostRow(list);
    };
    setType(sales, March1, 3, true);
    setType(sales, march3, 8, false);
    setType(sales, March2, 3, false);
    setType(buys, BuyMarch, 2, false);
    setType(buys, buy2, 12, false);
    EXPECT_EQ(dm->TaxTotal().PPNMasukan, PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(buy3)));
    const Figures one = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March1));
    const Figures two = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(March2));
    const Figures three = SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(march3));
    EXPECT_EQ(dm->TaxTotal().PPNPemungut, one.Ppn + three.Ppn);
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), two.Ppn);
    dm->SaveRecord(true);
    const int id = dm->RecordID();
    EXPECT_EQ(Count(QStringLiteral("select * from ARINV where ARINVOICEID = %1 and ISTAXPAYMENT = 1").arg(March1)), 1);

    const TPreferenceData* p = GetPreferenceData();
    const QString flags = QStringLiteral("%1, %2, %3")
                              .arg(p->RoundTaxPerInvoice ? p->TaxationNumber : 4)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundToInteger ? 1 : 0)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundUp ? 1 : 0);
    const auto total = [&](const QString& sql) { return Amount(QStringLiteral("select ") + sql); };
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195A3(%1, 1, 1, %2)").arg(id).arg(flags)), one.Ppn);
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195A3(%1, 0, 1, %2)").arg(id).arg(flags)), three.Ppn);
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1107A2(%1, 0, %2)").arg(id).arg(flags)), two.Ppn);
    const auto stored = [&](const char* column, int invoice) {
        return Amount(QStringLiteral("select %1 from APINV where APINVOICEID = %2").arg(QString::fromLatin1(column)).arg(invoice));
    };
    const auto base = [&](int invoice) {
        return Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from APITMDET where APINVOICEID = %1").arg(invoice));
    };
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195B2(%1, 0)").arg(id)), stored("TAX1AMOUNT", BuyMarch));
    EXPECT_EQ(total(QStringLiteral("TAX2TOTAL from GETTOTAL1195B2(%1, 0)").arg(id)), base(BuyMarch));
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195B4(%1, 1, 0)").arg(id)), stored("TAX1AMOUNT", buy2));
    EXPECT_EQ(total(QStringLiteral("TAX2TOTAL from GETTOTAL1195B4(%1, 1, 0)").arg(id)), base(buy2));
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195B1(%1, 0, 0, 0, 1)").arg(id)), stored("TAX1AMOUNT", buy3));
    EXPECT_EQ(total(QStringLiteral("TAX1TOTAL from GETTOTAL1195B1(%1, 0, 0, -1, 3)").arg(id)), Currency());

    dm->SetIsShowTotal(true);
    EXPECT_EQ(dm->TaxTotal().YearToDate(QStringLiteral("TotTaxBapeksta")), stored("TAX1AMOUNT", BuyMarch));
    EXPECT_EQ(dm->TaxTotal().YearToDate(QStringLiteral("TotTaxDN")), stored("TAX1AMOUNT", buy3));
    EXPECT_EQ(dm->TaxTotal().YearToDate(QStringLiteral("TotTaxImpor")), Currency());
}

// Overpayments of corrections brought into the next return: two compensated corrections of an
// earlier month, only the latest counts, its result by plain SQL over its lines, and the
// compensation note names its period once.
TEST_F(VatReturnTest, CompensationNoteNamesTheLatestCorrection)
{
    MakeDocuments();
    const int febSale = SalesInvoice(Customer, EncodeDate(2026, 2, 5), "1", "1000", QStringLiteral("26.00000020"));
    const int febBuy = PurchaseInvoice(EncodeDate(2026, 2, 7), "10", "5000", QStringLiteral("26.10000020"));
    auto feb = Module(-1);
    SetPeriod(*feb, 2, 2, 2026);
    feb->SaveRecord(true);
    const int febId = feb->RecordID();
    feb.reset();
    auto march = Module(-1);
    ASSERT_EQ(march->Header().Int(QStringLiteral("FROMPERIOD")), 3);
    march->SaveRecord(true);
    march.reset();
    int latest = -1;
    for (int n = 1; n <= 2; ++n) {
        auto c = Module(-1, febId);
        ASSERT_EQ(c->Header().Int(QStringLiteral("PEMBETULAN")), n);
        if (n == 2) {
            TPPNList& sales = c->SalesList();
            c->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(febSale)));
            c->SetRowTax1DataType(sales, 0);
            c->PostRow(sales);
        }
        c->SetIskompensasi(true);
        c->SaveRecord(true);
        latest = c->RecordID();
    }
    // Each correction's difference: the module's payable (0 until the window works it out) less
    // the corrected return's result, the February purchases' VAT less its sales' VAT.
    const Currency febResult = PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(febBuy)) -
                               SalesFigures(QStringLiteral("a.ARINVOICEID = %1").arg(febSale)).Ppn;
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where FROMPERIOD = 2 and PEMBETULAN > 0 and "
                                   "JUMLAHPEMBETULAN = %1").arg((-febResult).ToString())),
              2);
    // The result of the latest correction: its credits and its lines' taxes, by plain SQL.
    Commit();
    const QString id = QString::number(latest);
    const Currency credits =
        Amount(QStringLiteral("select coalesce(AMOUNTTAXIN1, 0) + coalesce(AMOUNTBEFOREIN1, 0) + coalesce(AMOUNTOTHERIN1, 0) "
                              "+ coalesce(AMOUNTTAXOUT1, 0) from PPN1106 where ID = %1").arg(id));
    const Currency correction =
        Amount(QStringLiteral("select iif(substring(d.LAMPIRANBM from 10 for 1) = '1', coalesce(p.JUMLAHPEMBETULAN, 0), 0) "
                              "from PPN1106 p join PPN1195DET d on d.ID = p.ID where p.ID = %1").arg(id));
    const Currency input =
        PurchasePpn(QStringLiteral("a.APINVOICEID in (select INVOICEID from PPNINTAX1 where ID = %1 and TAXTYPE = 1)").arg(id));
    const Figures output =
        SalesFigures(QStringLiteral("a.ARINVOICEID in (select INVOICEID from PPNOUTTAX1 where ID = %1 and TAXTYPE = 1)").arg(id));
    EXPECT_EQ(input, PurchasePpn(QStringLiteral("a.APINVOICEID = %1").arg(febBuy)));
    EXPECT_EQ(output.Ppn, Currency()) << "the sale is not reported by the second correction";
    const Currency overpaid = credits + input - output.Ppn + correction;
    ASSERT_GT(overpaid, Currency());

    auto april = Module(-1);
    EXPECT_EQ(april->Header().Int(QStringLiteral("FROMPERIOD")), 4);
    EXPECT_EQ(april->Header().Cur(QStringLiteral("AMOUNTOTHERIN1")), overpaid);
    EXPECT_EQ(april->Detail().Text(QStringLiteral("NOTESKOMPENSASI")), QStringLiteral(" Februari - Februari 2026"));
    april->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1195DET where ID = %1 and NOTESKOMPENSASI = ' Februari - Februari 2026'")
                        .arg(april->RecordID())),
              1);
}

// A down-payment invoice and the invoice it settles, both on a return: the down payment with its
// own base and tax, the settled invoice with its base and tax less the down payment's, and the
// return's lines and procedures the same by plain SQL.
TEST_F(VatReturnTest, DownPaymentInvoiceOnAReturn)
{
    MakeDocuments();
    const TDateTime day = EncodeDate(2026, 3, 9);
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(day);
    const int line = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(line, C("1"));
    order->SetLinePrice(line, C("1000"));
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soId = order->Header().ID;
    order.reset();
    const auto invoice = [&](const QString& number, const std::function<void(TdmARInvoice&)>& fill) {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(day);
        fill(*dm);
        dm->SetTaxDate(true, day);
        dm->SetTaxFormCode(QStringLiteral("010"));
        dm->SetTaxFormNumber(number);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    };
    const int dp = invoice(QStringLiteral("26.00000041"), [&](TdmARInvoice& dm) {
        dm.CreateDPInvoiceFromOrder(soId);
        dm.SetLinePrice(0, C("330"));
    });
    const int settled = invoice(QStringLiteral("26.00000042"), [&](TdmARInvoice& dm) {
        dm.CopySalesOrder(soId);
        dm.UseDPOfOrders({soId}, true);
    });
    Commit();
    ASSERT_EQ(Count(QStringLiteral("select * from ARDPDET where ARINVOICEID = %1 and DPID = %2").arg(settled).arg(dp)), 1);

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    const TPPNListRow& d = Row(*dm, false, dp);
    const TPPNListRow& s = Row(*dm, false, settled);
    EXPECT_EQ(d.TaxType, 1);
    EXPECT_EQ(s.TaxType, 1);
    EXPECT_EQ(d.DPP, R(C("300")));
    EXPECT_EQ(d.PPN, R(C("30")));
    EXPECT_EQ(s.DPP, R(C("1000")) - R(C("300")));
    EXPECT_EQ(s.PPN, R(C("100")) - R(C("30")));
    const Figures all =
        SalesFigures(QStringLiteral("a.ARINVOICEID in (%1, %2, %3, %4)").arg(March1).arg(March2).arg(dp).arg(settled));
    EXPECT_EQ(dm->TaxTotal().PPNPihakLain(), all.Ppn);
    const Currency dpBase = Amount(QStringLiteral("select sum(TAXABLEAMOUNT1) from ARDPDET where ARINVOICEID = %1").arg(settled));
    EXPECT_EQ(dm->TaxTotal().DPPPihakLain, all.Dpp - R(dpBase));
    dm->SaveRecord(true);
    const TPreferenceData* p = GetPreferenceData();
    EXPECT_EQ(Amount(QStringLiteral("select TAX1TOTAL from GETTOTAL1107A2(%1, 0, %2, %3, %4)")
                         .arg(dm->RecordID())
                         .arg(p->RoundTaxPerInvoice ? p->TaxationNumber : 4)
                         .arg(p->RoundTaxPerInvoice && p->TaxRoundToInteger ? 1 : 0)
                         .arg(p->RoundTaxPerInvoice && p->TaxRoundUp ? 1 : 0)),
              all.Ppn);
    EXPECT_EQ(Amount(QStringLiteral("select sum(DPP) from PPN_RETURNLINES(%1, 0, 1, 4, 0, 0) where INVOICEID = %2")
                         .arg(dm->RecordID())
                         .arg(settled)),
              C("700"));
}

// The luxury-goods tax of a return by section and rate against the documents: sales whose tax the
// seller collects (a buyer without a tax number among them whatever its type), sales whose tax is
// not collected, sales to collectors, a sales return and a creditable purchase, each at 20 %, by
// plain SQL over the documents' rounded taxes; the running total and the payable amount agree.
TEST_F(VatReturnTest, LuxuryTaxSectionsByRate)
{
    MakeDocuments();
    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO in ('S', 'A')"));
    Commit();
    const auto sale = [&](int customer, int day, const char* price, const QString& number) {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(EncodeDate(2026, 3, day));
        dm->SetTaxDate(true, EncodeDate(2026, 3, day));
        dm->SetTaxFormCode(QStringLiteral("010"));
        dm->SetTaxes(1, 2);
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C("3"));
        dm->SetLinePrice(i, C(price));
        dm->SetLineTaxCodes(i, QStringLiteral("PL"));
        dm->SetTaxFormNumber(number);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    };
    // Goods bought before they are sold, with both taxes.
    auto bill = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
    bill->ConnectDatabase();
    bill->OpenInvoice(-1);
    bill->SetVendorID(Vendor);
    bill->SetInvoiceDate(EncodeDate(2026, 3, 2));
    bill->SetInvoiceNo(QStringLiteral("BILL-L"));
    bill->SetTaxes(1, 2);
    const int bl = bill->AppendLine(QStringLiteral("A"));
    bill->SetLineQuantity(bl, C("20"));
    bill->SetLinePrice(bl, C("1500.55"));
    bill->SetLineTaxCodes(bl, QStringLiteral("PL"));
    bill->SetTaxDate(EncodeDate(2026, 3, 2));
    bill->SetInvTaxNo1(QStringLiteral("010"));
    bill->SetInvTaxNo2(QStringLiteral("26.10000051"));
    bill->SaveAndCommit();
    const int buy = bill->Header().APInvoiceID;
    bill.reset();
    const int own = sale(Customer, 5, "1111.13", QStringLiteral("26.00000051"));
    const int notCollected = sale(Customer, 6, "2222.27", QStringLiteral("26.00000052"));
    const int collector = sale(Customer, 7, "3333.39", QStringLiteral("26.00000053"));
    const int noNumber = sale(12, 8, "4444.41", QStringLiteral("26.00000054"));
    TdmCreditMemo ret(nullptr, 1, nullptr, Db.get());
    ret.ConnectDatabase();
    ret.OpenReturn(-1);
    ret.SetCustomerID(Customer);
    ret.SetInvoiceDate(EncodeDate(2026, 3, 25));
    ret.SetInvoiceID(own);
    ret.AddSourceLine(1);
    ret.SetLineQuantity(0, C("1"));
    ret.SetTaxNo(QStringLiteral("RET-051"));
    ret.SetTaxDate(EncodeDate(2026, 3, 25));
    ret.SaveAndCommit();
    const int returnId = ret.Header().ARRefundID;
    Commit();
    const auto tax2 = [&](const char* table, const char* key, int id) {
        return R(Amount(QStringLiteral("select TAX2AMOUNT from %1 where %2 = %3")
                            .arg(QString::fromLatin1(table), QString::fromLatin1(key))
                            .arg(id)));
    };
    const auto base2 = [&](int id) {
        return R(Amount(QStringLiteral("select TAX2AMOUNT * 100 / TAX2RATE from ARINV where ARINVOICEID = %1").arg(id)));
    };
    for (int id : {own, notCollected, collector, noNumber})
        ASSERT_GT(tax2("ARINV", "ARINVOICEID", id), Currency()) << id;
    ASSERT_GT(tax2("ARREFUND", "ARREFUNDID", returnId), Currency());
    ASSERT_GT(tax2("APINV", "APINVOICEID", buy), Currency());

    auto dm = Module(-1);
    SetPeriod(*dm, 3, 3, 2026);
    dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 1);
    TPPNList& sales = dm->SalesList();
    const auto setType = [&](int invoiceId, int type) {
        dm->EditRow(sales, sales.Find(QStringLiteral("%1Y").arg(invoiceId)));
        dm->SetRowTaxType(sales, type);
        dm->PostRow(sales);
    };
    setType(notCollected, 2);
    setType(collector, 3);
    setType(noNumber, 3);
    const int r = sales.FindReturn(returnId);
    ASSERT_GE(r, 0);
    EXPECT_EQ(sales.Rows[std::size_t(r)].Tax2DataType, 1);
    EXPECT_EQ(sales.Rows[std::size_t(r)].PPNTax2, -tax2("ARREFUND", "ARREFUNDID", returnId));
    const Currency sellerCollects =
        tax2("ARINV", "ARINVOICEID", own) + tax2("ARINV", "ARINVOICEID", noNumber) - tax2("ARREFUND", "ARREFUNDID", returnId);
    EXPECT_EQ(dm->TaxTotal().PPnBMPihakLain, sellerCollects);
    dm->SaveRecord(true);
    const int id = dm->RecordID();
    dm.reset();

    const TPreferenceData* p = GetPreferenceData();
    const QString flags = QStringLiteral("%1, %2, %3")
                              .arg(p->RoundTaxPerInvoice ? p->TaxationNumber : 4)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundToInteger ? 1 : 0)
                              .arg(p->RoundTaxPerInvoice && p->TaxRoundUp ? 1 : 0);
    const auto section = [&](int n, const char* column) {
        return Amount(QStringLiteral("select %1 from GETTOTALPPNBMWITHRATE(%2, %3, %4)")
                          .arg(QString::fromLatin1(column))
                          .arg(id)
                          .arg(n)
                          .arg(flags));
    };
    const Currency first = tax2("ARINV", "ARINVOICEID", own) + tax2("ARINV", "ARINVOICEID", noNumber);
    EXPECT_EQ(section(1, "PPNRATE2"), first);
    EXPECT_EQ(section(1, "PPNAMOUNT"), first);
    EXPECT_EQ(section(1, "DPPAMOUNT"), base2(own) + base2(noNumber));
    EXPECT_EQ(section(1, "PPNRATE1") + section(1, "PPNRATE3") + section(1, "PPNRATE8"), Currency());
    EXPECT_EQ(section(2, "PPNRATE2"), tax2("ARINV", "ARINVOICEID", notCollected));
    EXPECT_EQ(section(2, "DPPAMOUNT"), base2(notCollected));
    EXPECT_EQ(section(3, "PPNRATE2"), tax2("ARINV", "ARINVOICEID", collector));
    EXPECT_EQ(section(3, "DPPAMOUNT"), base2(collector));
    EXPECT_EQ(section(4, "PPNAMOUNT"), -tax2("ARREFUND", "ARREFUNDID", returnId));
    EXPECT_EQ(section(5, "PPNRATE2"), tax2("APINV", "APINVOICEID", buy));
    EXPECT_EQ(Amount(QStringLiteral("select TAX2TOTAL from GETTOTAL1195A3(%1, 0, 1, %2)").arg(id).arg(flags)),
              tax2("ARINV", "ARINVOICEID", collector));
    EXPECT_EQ(Amount(QStringLiteral("select TAX2TOTAL from GETTOTAL1107A2(%1, 1, %2)").arg(id).arg(flags)), sellerCollects);

    // Reopened: the luxury tax payable is the seller's own collection, the running total the same.
    auto again = Module(id);
    EXPECT_EQ(again->TaxTotal().PPnBMPayable, sellerCollects);
    EXPECT_EQ(again->TaxTotal().PPnBMPihakLain, sellerCollects);

    // The year's luxury-goods tax up to this period: March is the year's only return, so each
    // line by rate is that return's documents, summed here from the documents themselves.
    again->SetIsShowTotal(true);
    const auto ytd = [&](const char* name) { return again->TaxTotal().YearToDate(QString::fromLatin1(name)); };
    EXPECT_EQ(ytd("TotPPNRate2A1"), first);
    EXPECT_EQ(ytd("TotPPNRate2A3"), tax2("ARINV", "ARINVOICEID", collector));
    EXPECT_EQ(ytd("TotDPPA2"), base2(notCollected));
    EXPECT_EQ(ytd("TotPPNRetur"), -tax2("ARREFUND", "ARREFUNDID", returnId));
    EXPECT_EQ(ytd("TotPPNRate2B1"), tax2("APINV", "APINVOICEID", buy));
    EXPECT_EQ(ytd("TotPPNSSP") + ytd("TotPPNNonSSP"), tax2("ARINV", "ARINVOICEID", collector));
    EXPECT_EQ(ytd("TotPPNRate1A1") + ytd("TotPPNRate3A1") + ytd("TotPPNRate8A1"), Currency());
    EXPECT_EQ(ytd("TotEXPORTBM2"),
              Amount(QStringLiteral("select coalesce(EXPORTBM2, 0) from PPN1195DET where ID = %1").arg(id)));
}

// A company that stops reporting the luxury-goods tax drops the return's second-tax lines; a
// refusal of the database there (one this test puts on the lines) is told as what it is, not as
// another user's lock, and leaves the lines; once it is gone the lines go.
TEST_F(VatReturnTest, RefusedRemovalOfTheSecondTaxLinesIsNoLock)
{
    Exec(QStringLiteral("update ITEM set TAXCODES = 'PL' where ITEMNO = 'S'"));
    Commit();
    const int luxury = LuxurySale(QStringLiteral("26.00000061"));
    int id = -1;
    {
        auto dm = Module(-1);
        SetPeriod(*dm, 3, 3, 2026);
        dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 1);
        dm->SaveRecord(true);
        id = dm->RecordID();
    }
    ASSERT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1 and INVOICEID = %2").arg(id).arg(luxury)), 1);
    Exec(QStringLiteral("create trigger TEST_REFUSE_REMOVAL for PPNOUTTAX2 active before delete position 0 as "
                        "declare variable refused integer; begin "
                        "if (rdb$get_context('USER_SESSION', 'REFUSE') = '1') then refused = 1 / 0; end"));
    Commit();
    auto dm = Module(id);
    dm->SetHeaderValue(QStringLiteral("WAJIBPAJAK"), 0);
    Amount(QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '1') from RDB$DATABASE"));
    const QString message = LedgerTest::MessageOf([&] { dm->SaveRecord(true); });
    EXPECT_NE(message, QStringLiteral("<no error>"));
    EXPECT_NE(message, QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1").arg(id)), 1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where ID = %1 and WAJIBPAJAK = 1").arg(id)), 1);
    Amount(QStringLiteral("select rdb$set_context('USER_SESSION', 'REFUSE', '0') from RDB$DATABASE"));
    {
        // Lines another user holds: told as such, and nothing goes.
        testsupport::SecondUser holder(Company.Path(),
                                       QStringLiteral("update PPNOUTTAX2 set TAXTYPE = TAXTYPE where ID = %1").arg(id));
        EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SaveRecord(true); }),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1").arg(id)), 1);
    }
    dm->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPNOUTTAX2 where ID = %1").arg(id)), 0);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where ID = %1 and WAJIBPAJAK = 0").arg(id)), 1);
}

// The number of a return is its own: a number typed on a new return that another return carries
// is refused with the clerk's number named, and nothing is stored; the drawn number of a return
// another clerk took meanwhile still gives way to the next free one.
TEST_F(VatReturnTest, ATypedNumberAnotherReturnCarriesIsRefused)
{
    MakeDocuments();
    SavedMarch();
    auto april = Module(-1);
    SetPeriod(*april, 4, 4, 2026);
    int focused = 0;
    april->OnFocusPPNNo = [&](QObject*) { ++focused; };
    april->SetPPNNo(QStringLiteral("1000"));
    const QStringList before = Snapshot();
    EXPECT_EQ(LedgerTest::MessageOf([&] { april->SaveRecord(true); }), QStringLiteral("Number '1000' already exist"));
    EXPECT_GE(focused, 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(april->IsNew());
    EXPECT_EQ(april->PPNNo(), QStringLiteral("1000"));
    april->SetPPNNo(QStringLiteral("1000-B"));
    april->SaveRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where PPNNO = '1000-B' and FROMPERIOD = 4")), 1);
    april.reset();

    // A saved return renamed to another return's number is refused as well.
    const int march = int(Amount(QStringLiteral("select ID from PPN1106 where PPNNO = '1000'")).Trunc());
    auto again = Module(march);
    again->SetPPNNo(QStringLiteral("1000-B"));
    EXPECT_EQ(LedgerTest::MessageOf([&] { again->SaveRecord(true); }), QStringLiteral("Number '1000-B' already exist"));
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106 where PPNNO = '1000'")), 1);
}

// Saved and reopened, a correction is a return like any other: its period fields take a typed
// value again. A year before 1900 is refused with its message.
TEST_F(VatReturnTest, ACorrectionSavedAndReopenedHasItsPeriodFree)
{
    MakeDocuments();
    const int march = SavedMarch();
    auto c = Module(-1, march);
    EXPECT_EQ(LedgerTest::MessageOf([&] { c->SetHeaderValue(QStringLiteral("PPNYEAR"), 2027); }),
              QStringLiteral("Year cannot be changed... "));
    c->SaveAndReload(true);
    EXPECT_FALSE(c->IsNew());
    EXPECT_EQ(c->CorrectedID(), -1);
    EXPECT_EQ(LedgerTest::MessageOf([&] { c->SetHeaderValue(QStringLiteral("PPNYEAR"), 1899); }),
              QStringLiteral("Year must be greater than or same as 1900"));
    EXPECT_EQ(c->Header().Int(QStringLiteral("PPNYEAR")), 2026);
}

// The return's dates read with English month names whatever names the program had before.
TEST_F(VatReturnTest, TheModuleReadsDatesWithEnglishNames)
{
    FormatSettings().LongMonthNames[0] = QStringLiteral("Januari");
    FormatSettings().ShortDayNames[0] = QStringLiteral("Min");
    auto dm = Module(-1);
    EXPECT_EQ(FormatSettings().LongMonthNames[0], QStringLiteral("January"));
    EXPECT_EQ(FormatSettings().ShortDayNames[0], QStringLiteral("Sun"));
}

// A company Memo without "|" gives the taxpayer's numbers the whole Memo (as far as each column
// holds); one of four pieces gives the branch code its fourth.
TEST_F(VatReturnTest, TheCompanyMemoPiecesOfANewReturn)
{
    struct Case {
        const char* Memo;
        const char* Npwp;
        const char* Nppkp;
        const char* Branch;
    };
    for (const Case& c : {Case{"0123456789ABCDEF", "0123456789ABCDEF", "0123456789ABCDEF", "0123456789"},
                          Case{"a|b|c|d", "b", "c", "d"}, Case{"", "", "", ""}}) {
        Exec(QStringLiteral("update COMPANY set MEMO = '%1'").arg(QString::fromLatin1(c.Memo)));
        Commit();
        auto dm = Module(-1);
        EXPECT_EQ(dm->Header().Text(QStringLiteral("NPWP")), QString::fromLatin1(c.Npwp)) << c.Memo;
        EXPECT_EQ(dm->Header().Text(QStringLiteral("NPPKP")), QString::fromLatin1(c.Nppkp)) << c.Memo;
        EXPECT_EQ(dm->Header().Text(QStringLiteral("BRANCHCODE")), QString::fromLatin1(c.Branch)) << c.Memo;
    }
}

// The period a new return proposes: after March to May 2015 the same span from June, after a
// December return January of the next year. "Previous" from a new return with nothing reported
// drops it unsaved; "Next" from the last return opens a new one.
TEST_F(VatReturnTest, ProposedPeriodsAndMovingOffANewReturn)
{
    auto dm = Module(-1);
    SetPeriod(*dm, 3, 5, 2015);
    dm->SaveRecord(true);
    dm.reset();
    dm = Module(-1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), 6);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TOPERIOD")), 8);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PPNYEAR")), 2015);
    SetPeriod(*dm, 12, 12, 2015);
    dm->SaveRecord(true);
    dm.reset();
    dm = Module(-1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("FROMPERIOD")), 1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("TOPERIOD")), 1);
    EXPECT_EQ(dm->Header().Int(QStringLiteral("PPNYEAR")), 2016);
    const int last = int(Amount(QStringLiteral("select max(ID) from PPN1106")).Trunc());
    dm->PreviousRecord(true);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 2);
    EXPECT_FALSE(dm->IsNew());
    EXPECT_EQ(dm->RecordID(), last);
    dm->NextRecord(true);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->RecordID(), -1);
    EXPECT_EQ(Count(QStringLiteral("select * from PPN1106")), 2);
}

// The checks of posting, each with its message and the field it sends the clerk to; a refused
// save stores nothing.
TEST_F(VatReturnTest, PostingRefusesABadNumberOrPeriodWithItsMessage)
{
    MakeDocuments();
    const int march = SavedMarch();
    struct Case {
        const char* Number;
        int To;
        const char* Message;
        int FocusNumber, FocusTo;
    };
    for (const Case& c : {Case{"  ", 3, "Field No. SPT must have a value", 1, 0},
                          Case{"SPT'03", 3, "No. Cannot contain any of the \rfollowing characters: '", 1, 0},
                          Case{"1000", 2, "Field To must be greater than or same as Field From", 0, 1}}) {
        auto dm = Module(march);
        int focusNumber = 0, focusTo = 0;
        dm->OnFocusPPNNo = [&](QObject*) { ++focusNumber; };
        dm->OnFocusToPeriod = [&](QObject*) { ++focusTo; };
        dm->SetPPNNo(QString::fromLatin1(c.Number));
        dm->SetHeaderValue(QStringLiteral("TOPERIOD"), c.To);
        const QStringList before = Snapshot();
        EXPECT_EQ(LedgerTest::MessageOf([&] { dm->SaveRecord(true); }), QString::fromLatin1(c.Message)) << c.Message;
        EXPECT_EQ(focusNumber, c.FocusNumber) << c.Message;
        EXPECT_EQ(focusTo, c.FocusTo) << c.Message;
        EXPECT_EQ(Snapshot(), before) << c.Message;
    }
}

} // namespace vatreturn
