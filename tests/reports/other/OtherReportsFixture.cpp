/*
 * Builds the companies that the report tests run on and works out, in plain SQL, the figures that
 * the reports are compared with. The seed statements supply accounts and asset types; the assets
 * then go through the program's own data modules, so that their ledger postings arise as in normal
 * use. FixedAssetCompanyTest::SetUp drives this in calendar order, alternating purchases and other
 * events with month-end depreciation through a shared running month. The Plain functions read the
 * resulting GLHIST postings directly, without the report procedures.
 */
#include "OtherReportsFixture.h"

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetPeriodEnd.h"
#include "assets/FixedAssetTypeForms.h"
#include "assets/RevaluationDM.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "reports/other/OtherReports.h"
#include "rtl/SysUtils.h"
#include "data/MemTable.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

namespace otherreporttest {

namespace {


// Referenced rows come first: the accounts before the default account that names one, and the
// FAFISCAL rows before the FASETTYP rows that point to them through AFISTYPEID. The doubled quote
// in O''Neil is SQL escaping; the stored name has a single apostrophe, so reports also meet a name
// that needs quoting.
const char* const Seed[] = {
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1801', 'Aktiva tetap', 11)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1802', 'Akumulasi penyusutan', 12)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1805', 'Aktiva tak berwujud', 11)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Beban penyusutan', 19)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('3201', 'Laba ditahan', 16)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7301', 'Laba rugi aktiva', 21)",
    "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('RETAINED_EARNING', '3201') matching (NAME)",
    "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
    "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (2, 'Bangunan Permanen', 5, '20', 11)",
    "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (3, 'Kelompok 2', 25, '8', 13)",
    "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (4, 'Tanah', 0, '0', 10)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (2, 'Gedung', 2)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (3, 'Mesin O''Neil', 3)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (4, 'Lisensi', 1)",
    "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (5, 'Tanah', 4)",
    "update COMPANY set STARTDATE = '2020-01-01', FISCALYEAR = 2020, STARTMONTH = 1",
};

// The message of the error the action raises ("<no error>" when it raises none).
QString MessageOf(const std::function<void()>& action)
{
    // Catches only the program's Exception type. Anything else passes through and fails the test.
    // The marker text keeps "no error" apart from an error whose message is empty.
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// Assigns one field and reports an error under the field's name. It uses EXPECT, so the remaining
// fields are still set after a failure.
void SetField(TDataSet* d, const char* name, const QVariant& v)
{
    const QString message = MessageOf([&] { d->FieldByName(QLatin1String(name))->SetValue(Variant(v)); });
    EXPECT_EQ(message, QStringLiteral("<no error>")) << name;
}

// Amounts are given as decimal text, so they reach Currency without passing through a binary
// floating-point value.
Currency Cash(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

} // namespace

// The span refers to the static array, so it stays valid after the call.
std::span<const char* const> OtherReportsTest::CompanySeed() const
{
    return Seed;
}

void OtherReportsTest::RegisterForms()
{
    RegisterFixedAssetForms();
    RegisterOtherReports();
}

// The argument is spliced as it stands behind "set", so it has to be a valid SQL assignment list.
// The reload comes after the commit because the privilege object would otherwise keep the rights
// it had read before.
void OtherReportsTest::SetClerkRights(const char* setList)
{
    ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(setList)));
    GetUserPrivilage()->Reload();
}

// Tells the company's history from 2020 to 2024. The steps can't be reordered: DepreciateThrough
// only moves forward, so each purchase, revaluation, sale or edit has to be entered before the
// months that should reflect it are closed.
void FixedAssetCompanyTest::SetUp()
{
    OtherReportsTest::SetUp();
    DepreciateFrom(2020, 5);
    const int land = NewAsset("TNH-01", "Tanah kantor", 5, D(2020, 5, 4), 10, 0, "500000000", "1", false, false, "1801");
    const int building = NewAsset("GDG-01", "Gedung kantor", 2, D(2021, 7, 1), 11, 240, "1000000000", "1", false, true, "1801");
    DepreciateThrough(2022, 2);
    const int vehicle = NewAsset("KND-01", "Mobil boks", 1, D(2022, 3, 10), 11, 48, "120000000", "1", false, true, "1801");
    DepreciateThrough(2023, 1);
    const int machines = NewAsset("MSN-01", "Mesin bubut", 3, D(2023, 2, 15), 13, 96, "50000000", "10", false, true, "1801");
    DepreciateThrough(2023, 6);
    // The vehicle revalued at the end of June 2023 to 100,000,000 with 30 months left.
    {
        // The revaluation works in this card's transaction, so the card is declared first and
        // destroyed last.
        TdmFixedAsset card(nullptr, Db.get(), nullptr, 1, vehicle, 0);
        card.RunIBEvent = false;
        card.AttachDatabase();
        TdmRevaluation r(nullptr, Db.get(), card.Transaction(), -1, vehicle, 1);
        r.OpenRevaluation();
        auto* d = r.tblRevaluation();
        // Opening may already leave the dataset in an editing state; Edit() is called only from
        // browse.
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        d->FieldByName(QStringLiteral("REVDATE"))->SetAsDateTime(D(2023, 6, 30));
        d->FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(Cash("100000000"));
        d->FieldByName(QStringLiteral("GAINORLOSSACNT"))->SetAsString(QStringLiteral("7301"));
        d->FieldByName(QStringLiteral("ESTLIFE"))->SetAsInteger(30);
        // Saved in the revaluation module first, then committed through the card that owns the
        // transaction.
        ASSERT_EQ(MessageOf([&] { r.SaveRevaluation(); }), QStringLiteral("<no error>"));
        ASSERT_EQ(MessageOf([&] { card.CommitRevaluation(); }), QStringLiteral("<no error>"));
    }
    DepreciateThrough(2023, 12);
    const int licence = NewAsset("LIS-01", "Lisensi perangkat lunak", 4, D(2024, 1, 5), 11, 36, "36000000", "1", true, true, "1805");
    DepreciateThrough(2024, 2);
    // Three of the ten machines sold at the end of March 2024 for 12,000,000.
    Sell(machines, D(2024, 3, 31), "3", "10", "12000000");
    DepreciateThrough(2024, 5);
    // The licence's life lengthened to 48 months at the end of June 2024.
    {
        TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, licence, 0);
        m.RunIBEvent = false;
        // Answers in place of the date dialog: it supplies the date of the change and lets the
        // save go on.
        m.OnViewDateForm = [mp = &m](QObject*, bool& goOn) {
            mp->SetdChangeFA(D(2024, 6, 30));
            goOn = true;
        };
        m.OnConfirmEdit = [](QObject*, bool& abandon) { abandon = false; };
        m.AttachDatabase();
        ASSERT_EQ(MessageOf([&] {
                      m.tblFixAsset()->Edit();
                      SetField(m.tblFixAsset(), "ESTIMATEDLIFE", 48);
                      m.SaveAsset();
                  }),
                  QStringLiteral("<no error>"));
    }
    DepreciateThrough(2024, 12);
    (void)land;
    (void)building;
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from FACHANGES where CHANGECODE = 1 and ASSETID = %1").arg(licence)), QStringList{QStringLiteral("1")});
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from FAREVALUATION")), QStringList{QStringLiteral("1")});
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from FADISPOSED")), QStringList{QStringLiteral("1")});
    // Lists the ledger entries whose postings don't add up to zero. An empty result means that
    // each GLHISTID balances.
    ASSERT_EQ(Rows(QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")), QStringList());
}

// Enters one asset with a single cost line and returns its ASSETID. Passing -1 where the other
// calls pass an asset's id opens a new card, whose id can be read before it is saved.
int AssetCompanyTest::NewAsset(const char* code, const char* name, int type, TDateTime bought, int method, int life,
                                    const char* cost, const char* quantity, bool intangible, bool fiscal, const char* assetAccount)
{
    TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, -1, 0);
    m.RunIBEvent = false;
    m.OnConfirmEdit = [](QObject*, bool& abandon) { abandon = false; };
    m.AttachDatabase();
    TDataSet* a = m.tblFixAsset();
    const int id = a->FieldByName(QStringLiteral("ASSETID"))->AsInteger();
    m.SetTypedCode(QString::fromLatin1(code));
    SetField(a, "ASSETCODE", QString::fromLatin1(code));
    SetField(a, "ASSETTYPE", type);
    // The kind first: it sets the accumulated-depreciation account of its own.
    SetField(a, "INTANGIBLE", intangible ? 1 : 0);
    SetField(a, "FISASSET", fiscal ? 1 : 0);
    SetField(a, "ASSETNAME", QString::fromLatin1(name));
    SetField(a, "PURCHASEDATE", QVariant::fromValue(bought));
    SetField(a, "USAGEDATE", QVariant::fromValue(bought));
    SetField(a, "DEPMETHOD", method);
    // A life of 0 leaves the field untouched, as for the land, which is entered with method 10.
    if (life > 0)
        SetField(a, "ESTIMATEDLIFE", life);
    SetField(a, "ASSETACC", QString::fromLatin1(assetAccount));
    // An intangible asset's depreciation is credited to its asset account.
    if (!intangible)
        SetField(a, "ACMDEPRACC", QStringLiteral("1802"));
    SetField(a, "DEPREXPACC", QStringLiteral("6301"));
    SetField(a, "QUANTITY", QVariant::fromValue(Cash(quantity)));
    TDataSet* l = m.tblFAsetDet();
    EXPECT_EQ(MessageOf([&] { l->Append(); }), QStringLiteral("<no error>")) << code;
    SetField(l, "GLACCOUNT", QStringLiteral("1101"));
    SetField(l, "GLAMOUNT", QVariant::fromValue(Cash(cost)));
    SetField(l, "EXPDATE", QVariant::fromValue(bought));
    EXPECT_EQ(MessageOf([&] { l->Post(); }), QStringLiteral("<no error>")) << code;
    const QString message = MessageOf([&] { m.SaveAsset(); });
    EXPECT_EQ(message, QStringLiteral("<no error>")) << code;
    return id;
}

// FNextMonth counts months as year * 12 + month - 1. Through February 2022 the limit is 24265, and
// 24265 / 12 gives 2022 with remainder 1, so month 2. A limit already passed does nothing.
void AssetCompanyTest::DepreciateThrough(int year, int month)
{
    for (; FNextMonth <= year * 12 + month - 1; ++FNextMonth) {
        const int y = FNextMonth / 12;
        const int m = FNextMonth % 12 + 1;
        const TDateTime end = EncodeDate(y, m, DaysInAMonth(y, m));
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        const QString message = MessageOf([&] { DepreciateAssetsAtPeriodEnd(Db.get(), Tr.get(), 1, end, nullptr); });
        ASSERT_EQ(message, QStringLiteral("<no error>")) << y << "-" << m;
        // Each month is committed on its own, so the next card opened sees it. A transaction is
        // started again at once, leaving Tr active after the loop.
        Tr->Commit();
        Tr->StartTransaction();
    }
}

// Sells part of an asset: the machines go with quantity 3 out of 10 outstanding. A failed ASSERT
// leaves only this function, not SetUp, whose final count of FADISPOSED rows then fails too.
void AssetCompanyTest::Sell(int asset, TDateTime day, const char* quantity, const char* outstanding, const char* price)
{
    TdmFixedAsset m(nullptr, Db.get(), nullptr, 1, asset, 0);
    m.RunIBEvent = false;
    m.AttachDatabase();
    TDetailDisposal d;
    d.DisposalDate = day;
    d.GainLossAcc = QStringLiteral("7301");
    d.IsSalesAsset = true;
    d.AssetPrice = Cash(price);
    d.Quantity = Cash(quantity);
    d.OutstandingQuantity = Cash(outstanding);
    d.BankAccount = QStringLiteral("1101");
    ASSERT_EQ(MessageOf([&] { m.DisposeAsset(d); }), QStringLiteral("<no error>"));
}

// An unknown code gives 0, since value(0) of an empty list is an empty string.
int FixedAssetCompanyTest::AssetID(const char* code)
{
    return Rows(QStringLiteral("select ASSETID from FIXASSET where ASSETCODE = '%1'").arg(QLatin1String(code))).value(0).toInt();
}

namespace {

QString SqlDate(TDateTime d)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

} // namespace

Currency FixedAssetCompanyTest::PlainCost(int asset, TDateTime to)
{
    // With separate accounts, all postings on the asset account count. The licence has one account
    // for both cost and depreciation, so there only 'FA' postings count, without the debits of a
    // disposal.
    return Sum(QStringLiteral("select sum(g.BASEAMOUNT) from GLHIST g join FIXASSET f on f.ASSETID = g.FASSETID where g.FASSETID = %1 "
                              "and g.GLACCOUNT = f.ASSETACC and (f.ASSETACC <> f.ACMDEPRACC or (g.SOURCE = 'FA' and not "
                              "(g.TRANSTYPE = 'DIS' and g.BASEAMOUNT > 0))) and g.TRANSDATE <= '%2'")
                   .arg(asset)
                   .arg(SqlDate(to)));
}

Currency FixedAssetCompanyTest::PlainAccumulated(int asset, TDateTime to)
{
    // For a shared account this condition is the complement of the one in PlainCost, so a posting
    // falls into one of the two. The sign is turned because accumulated depreciation is a credit,
    // stored as a negative amount.
    return Sum(QStringLiteral("select -sum(g.BASEAMOUNT) from GLHIST g join FIXASSET f on f.ASSETID = g.FASSETID where g.FASSETID = %1 "
                              "and g.GLACCOUNT = f.ACMDEPRACC and (f.ASSETACC <> f.ACMDEPRACC or g.SOURCE <> 'FA' or (g.TRANSTYPE = "
                              "'DIS' and g.BASEAMOUNT > 0)) and g.TRANSDATE <= '%2'")
                   .arg(asset)
                   .arg(SqlDate(to)));
}

Currency FixedAssetCompanyTest::PlainExpense(int asset, TDateTime from, TDateTime to)
{
    // Both dates are included, as BETWEEN takes in its ends.
    return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and GLACCOUNT = '6301' and TRANSDATE between '%2' "
                              "and '%3'")
                   .arg(asset)
                   .arg(SqlDate(from), SqlDate(to)));
}

Currency FixedAssetCompanyTest::PlainGainLoss(int asset, TDateTime from, TDateTime to)
{
    // Negated, so that a gain credited to 7301 comes out positive and a loss negative.
    return Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where FASSETID = %1 and GLACCOUNT = '7301' and TRANSDATE between '%2' "
                              "and '%3'")
                   .arg(asset)
                   .arg(SqlDate(from), SqlDate(to)));
}

} // namespace otherreporttest
