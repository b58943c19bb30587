// The database data module, the global data base and the preferences and company data over a
// real company: accessors, the flag-string rules, reloads through database events posted by a
// second attachment, and reloads that fail without leaving half-loaded values.

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/AnchestorDataModule.h"
#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/PreferenceData.h"
#include "SettingsSandbox.h"
#include "core/UtilityTransHistory.h"
#include "support/CompanyFixture.h"
#include "support/ProductFeaturesSetting.h"

#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "core/UtilitySettings.h"

#include <gtest/gtest.h>

using testsupport::CompanyTest;
using testsupport::OpenCompany;
using testsupport::WaitFor;

namespace globaldatatest {

// ------------------------------------------------------------------ flag string rules

TEST(PreferenceFlags, PaddingAddsEachPositionsDefault)
{
    // The defaults fill in just the positions the stored text does not reach. Nothing stored gives
    // ones at 16, 19 and 20; 15 stored characters still gain all three; 19 stored characters keep
    // their own zeros at 16 and 19 and gain the one at 20. A text longer than 28 characters is
    // neither cut nor changed.
    struct Case {
        QString stored;
        QString padded;
    } cases[] = {
        {QString(), QStringLiteral("0000000000000001001100000000")},
        {QStringLiteral("111111111111111"), QStringLiteral("1111111111111111001100000000")},
        {QStringLiteral("0000000000000000000"), QStringLiteral("0000000000000000000100000000")},
        {QStringLiteral("00000000000000000000000000000011"), QStringLiteral("00000000000000000000000000000011")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PadPreferenceFlags(c.stored), c.padded) << c.stored.toStdString();
}

// Every flag position sets exactly its own field.
TEST(PreferenceFlags, EachPositionSetsItsField)
{
    // Pairs a flag position, counted from 1, with the member it must set. Positions 14, 15 and 24
    // are left out because they do not act as plain switches.
    struct Case {
        int position;
        bool TPreferenceValues::*field;
    } cases[] = {
        {1, &TPreferenceValues::MultiWarehouse}, {2, &TPreferenceValues::MultiUnit},
        {3, &TPreferenceValues::UseSerialNumber}, {4, &TPreferenceValues::SalesReturnOutstandingOnly},
        {5, &TPreferenceValues::AnyItemInSalesReturn}, {6, &TPreferenceValues::PurchaseReturnOutstandingOnly},
        {7, &TPreferenceValues::AnyItemInPurchaseReturn}, {8, &TPreferenceValues::Manufacturing},
        {9, &TPreferenceValues::MultiDepartment}, {10, &TPreferenceValues::MultiProject},
        {11, &TPreferenceValues::WarehouseQtyCanBeNegative}, {12, &TPreferenceValues::WarehousePerItem},
        {13, &TPreferenceValues::WarehousePerItemLocked}, {16, &TPreferenceValues::TaxRoundToInteger},
        {17, &TPreferenceValues::TaxRoundUp}, {18, &TPreferenceValues::RoundTaxPerItem},
        {19, &TPreferenceValues::RoundTaxPerInvoice}, {20, &TPreferenceValues::CanEditInvoiceNumber},
        {21, &TPreferenceValues::CodeInTaxInvoiceNo}, {22, &TPreferenceValues::ControlQtyMeasurement},
        {23, &TPreferenceValues::WarnSerialNumberNotSet}, {25, &TPreferenceValues::SaveCostDifferenceToAccount},
        {26, &TPreferenceValues::RecalculateCostLog}, {27, &TPreferenceValues::UpdateCostOnResaveSalesReturn},
    };
    for (const Case& c : cases) {
        QString flags(PreferenceFlagCount, QLatin1Char('0'));
        // Positions count from 1 and string indexes from 0, so position 16 is written at index 15.
        flags[c.position - 1] = QLatin1Char('1');
        TPreferenceValues v;
        ApplyPreferenceFlags(flags, v);
        // With a single flag on, each listed field is compared, not just the expected one. Two
        // swapped positions, or one flag that sets two fields, would therefore fail too.
        for (const Case& other : cases)
            EXPECT_EQ(v.*(other.field), other.position == c.position)
                << "flag at " << c.position << ", field of " << other.position;
        // These three must keep their values whichever listed flag is on, since no position in the
        // table belongs to them.
        EXPECT_FALSE(v.AutoRefreshList);
        EXPECT_TRUE(v.TaxReport1107);
        EXPECT_EQ(v.ItemCostUpdateType, 0);
    }
}

TEST(PreferenceFlags, StoredPositions14And15AreIgnoredAndPosition24IsADigit)
{
    TPreferenceValues v;
    QString flags(PreferenceFlagCount, QLatin1Char('0'));
    // Index 13 is position 14 and index 14 is position 15. Both are given the opposite of the
    // expected field, so the test would fail if either were read.
    flags[13] = QLatin1Char('1');
    flags[14] = QLatin1Char('0');
    flags[23] = QLatin1Char('2');
    ApplyPreferenceFlags(flags, v);
    EXPECT_FALSE(v.AutoRefreshList);
    EXPECT_TRUE(v.TaxReport1107);
    EXPECT_EQ(v.ItemCostUpdateType, 2);

    // Position 24 is converted as a number, so a letter there raises an error and is not taken as
    // 0.
    flags[23] = QLatin1Char('x');
    EXPECT_THROW(ApplyPreferenceFlags(flags, v), EConvertError);
}

TEST(CompanyMemo, PiecesAreSplitAtBars)
{
    // Two pieces leave the third value empty, pieces after the third are dropped, and an empty
    // memo gives three empty values.
    struct Case {
        QString memo, form, registration, taxable;
    } cases[] = {
        {QStringLiteral("010.000|01.234.567.8-901.000"), QStringLiteral("010.000"), QStringLiteral("01.234.567.8-901.000"), QString()},
        {QStringLiteral("A|B|C|D|E|F"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
        {QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        QString form, registration, taxable;
        SplitCompanyMemo(c.memo, form, registration, taxable);
        EXPECT_EQ(form, c.form);
        EXPECT_EQ(registration, c.registration);
        EXPECT_EQ(taxable, c.taxable);
    }
}

// ------------------------------------------------------------------ over a real company

class GlobalDataTest : public CompanyTest {
protected:
    // Seeds one company whose values the tests below count on, then puts a database module over
    // the fixture's connection. The seed is committed first, so that readers in other transactions
    // can see it.
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Several values sit on an edge: the 16-character RESERVED1 ends before the defaults at 19
        // and 20, the memo has two of its three pieces, and the item count 50001 is one above the
        // largest count not treated as large.
        ExecCommit(QStringLiteral(
            "insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDATE, FISCALYEAR, ADDRESSLINE1, ADDRESSLINE5, ZIPCODE, "
            "PHONENO, FAXNO, COUNTRY, JENISUSAHA, MEMO, DEFAULTCURRENCYID, TAXATIONNUMBER, USECATEGORY, RESERVED1, "
            "RESERVED3, RESERVED9, AGINGRANGE, AGINGFROMDUE, ITEMCFIELD1, ITEMCFIELD2, TOTALITEMCOUNT) values (1, 'PT Maju', "
            "'2024-01-01', 2024, 'Jl. Merdeka 1', 'Jakarta', '10110', '021-555', '021-556', 'Indonesia', 'DAGANG', "
            "'010.000|01.234.567.8-901.000', 1, 2, 1, '1100000000000000', 'FIFO', '01', 45, 1, 'Colour', 'Size', 50001)"));
        // The symbol ends in a dot on purpose: the currency test expects it back as "Rp".
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL) values (1, 'Rupiah', 'Rp.')"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('2110', 'Income Tax Payable')"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('3100', 'Opening Balance Equity')"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('2120', 'Unbilled Differences')"));
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('INCOME_TAX', '2110')"));
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3100')"));
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '2120')"));
        // The three layouts differ in FORMATINDEX and ISDEFAULT: 6 with 1 is the balance sheet, 1
        // with 1 the profit and loss, 6 with 3 the cash flow. The third caption is in capitals and
        // must still be found.
        ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (11, 6, 1, 'Balance: Standard')"));
        ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (12, 1, 1, 'Profit/Loss: Standard')"));
        ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (13, 6, 3, 'BALANCE: STANDARD')"));
        ExecCommit(QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, ISNATIVE) values (4, 'JKT', 1)"));
        // Type 0 holds the customer captions and type 1 the vendor captions. The row of type 7
        // belongs to neither and must not show up in them.
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1, PERSONCFCURR3, PERSONCFDATE2) values (0, 'Region', 'Limit', 'Since')"));
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD2) values (1, 'Buyer')"));
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (7, 'Ignored')"));

        Dm = std::make_unique<TdmDatabase>();
        // The module borrows the connection the fixture already has open, so both work on the same
        // attachment; TearDown has to detach it again.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
    }

    void TearDown() override
    {
        // The preference and company data listen for events over the module's connection, so they
        // are freed before the module and the connection go.
        FreePreferenceData();
        FreeCompanyData();
        // Clears hooks a test has installed. One of them captures a local variable by reference
        // and must not outlive its test.
        GlobalDataServices() = TGlobalDataServices{};
        Other.reset();
        // Detached before the module is destroyed, because Db still belongs to the fixture. Dm can
        // be null when SetUp failed early, since GoogleTest runs TearDown even then.
        if (Dm)
            Dm->NvDatabase()->Firebird()->DetachDatabase();
        Dm.reset();
        CompanyTest::TearDown();
    }

    // A second user's attachment to the same company.
    TIBDatabase& OtherUser()
    {
        // Opened at the first call and kept, so later changes in the same test come from the same
        // second attachment.
        if (!Other)
            Other = OpenCompany(Company.Path());
        return *Other;
    }

    void ExecOther(const QString& sql)
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(&OtherUser());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(&OtherUser());
        q.SetTransaction(&tr);
        q.SetSQLText(sql);
        q.ExecQuery();
        q.Close();
        // Firebird delivers posted events at commit, so without this line the listening data would
        // never hear of the change, nor could other transactions read it.
        tr.Commit();
    }

    static void WaitListening(TKestrovaGlobalData& data)
    {
        ASSERT_TRUE(data.Events()->Registered());
        // Firebird answers a new event registration once with the current counts. A change made
        // before that answer could be counted into the starting point and cause no reload, so
        // tests wait here before changing anything.
        ASSERT_TRUE(WaitFor([&data] { return !data.Events()->AwaitingFirstAnswer(); }));
    }

    TPreferenceData& LoadPreferences()
    {
        auto p = TKestrovaGlobalData::Create<TPreferenceData>();
        // Loaded before it becomes the global object, so a load that throws installs nothing. The
        // returned reference is good until the data is freed or replaced by another load.
        p->Reload();
        SetPreferenceData(std::move(p));
        return *GetPreferenceData();
    }

    TCompanyData& LoadCompany()
    {
        auto c = TKestrovaGlobalData::Create<TCompanyData>();
        c->Reload();
        SetCompanyData(std::move(c));
        return *GetCompanyData();
    }

    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<TIBDatabase> Other;
};

TEST_F(GlobalDataTest, PreferencesReadTheCompanyRowAndDefaultAccounts)
{
    TPreferenceData& p = LoadPreferences();
    EXPECT_TRUE(p.MultiWarehouse);
    EXPECT_TRUE(p.MultiUnit);
    EXPECT_FALSE(p.UseSerialNumber);
    // A 16-character text gains its defaults at 19 and 20; its own "0" at 16 stays.
    EXPECT_FALSE(p.TaxRoundToInteger);
    // Position 19 lies beyond the stored 16 characters, so its default of one applies; the same
    // goes for 20 below.
    EXPECT_TRUE(p.RoundTaxPerInvoice);
    EXPECT_TRUE(p.CanEditInvoiceNumber);
    EXPECT_EQ(p.TaxationNumber, 2);
    EXPECT_TRUE(p.UseCategory);
    EXPECT_EQ(p.CostingMethod, QStringLiteral("FIFO"));
    EXPECT_EQ(p.AgingRange, 45);
    EXPECT_TRUE(p.AgingFromDue);
    // RESERVED9 is '01': its first character is the error switch and its second the warning
    // switch.
    EXPECT_FALSE(p.CompanyErrorUnderCOGS);
    EXPECT_TRUE(p.CompanyWarningUnderCOGS);
    // Found in two steps: DEFACCNT gives the account number for a fixed name, and GLACCNT gives
    // that account's name.
    EXPECT_EQ(p.IncomeTaxAccount, QStringLiteral("2110"));
    EXPECT_EQ(p.IncomeTaxAccountName, QStringLiteral("Income Tax Payable"));
    EXPECT_EQ(p.OpeningBalanceEquityAccount, QStringLiteral("3100"));
    EXPECT_EQ(p.OpeningBalanceEquityAccountName, QStringLiteral("Opening Balance Equity"));
    EXPECT_EQ(p.DiffUnbilledAccount, QStringLiteral("2120"));
}

TEST_F(GlobalDataTest, PreferencesOfAnOlderCompany)
{
    // Null flag strings, no aging columns, no default accounts.
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1=null, RESERVED9=null"));
    // Changes to the structure and the rows are committed before the load, which has to cope with
    // missing columns as well as null values.
    ExecCommit(QStringLiteral("delete from DEFACCNT"));
    ExecCommit(QStringLiteral("alter table COMPANY drop AGINGRANGE"));
    ExecCommit(QStringLiteral("alter table COMPANY drop AGINGFROMDUE"));
    TPreferenceData& p = LoadPreferences();
    // With nothing stored, the whole default string applies, so 16, 19 and 20 are on. This differs
    // from the seeded company, whose own zero at 16 switches rounding off.
    EXPECT_TRUE(p.TaxRoundToInteger);
    EXPECT_TRUE(p.RoundTaxPerInvoice);
    EXPECT_TRUE(p.CanEditInvoiceNumber);
    EXPECT_TRUE(p.TaxReport1107);
    EXPECT_FALSE(p.MultiWarehouse);
    EXPECT_EQ(p.ItemCostUpdateType, 0);
    // 30 is the value used when the column itself is missing.
    EXPECT_EQ(p.AgingRange, 30);
    EXPECT_FALSE(p.AgingFromDue);
    EXPECT_FALSE(p.CompanyErrorUnderCOGS);
    EXPECT_FALSE(p.CompanyWarningUnderCOGS);
    EXPECT_TRUE(p.IncomeTaxAccount.isEmpty());
    EXPECT_TRUE(p.DiffUnbilledAccount.isEmpty());
}

TEST_F(GlobalDataTest, WorkstationSwitches)
{
    coretest::SettingsSandbox sandbox;
    // Nothing has been written in the sandbox yet, so these four lines pin the defaults: two
    // switches on, one off, and an empty path.
    EXPECT_TRUE(TPreferenceData::GetAutoShowSearchForm());
    EXPECT_TRUE(TPreferenceData::GetModifyReportBeforePreview());
    EXPECT_FALSE(TPreferenceData::GetRememberCustomer());
    EXPECT_TRUE(TPreferenceData::GetPathImportData().isEmpty());
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), true);
    EXPECT_TRUE(TPreferenceData::GetWarningUnderCOGS());
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ErrorUnderCOGS"), true);
    // The warning is still stored as true, but the error switch overrides it: with both on, the
    // getter reports no warning.
    EXPECT_FALSE(TPreferenceData::GetWarningUnderCOGS());
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("PathExtractData"), QStringLiteral("/tmp/out"));
    EXPECT_EQ(TPreferenceData::GetPathExtractData(), QStringLiteral("/tmp/out"));
}

TEST_F(GlobalDataTest, PreferencesTellDataModulesWhetherDepartmentsAreInUse)
{
    coretest::SettingsSandbox sandbox;
    testsupport::TProductFeaturesSetting features;
    // Nine characters with a one at the end, which is position 9, the departments flag.
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1='000000001'"));
    LoadPreferences();
    // An empty std::function throws when called, so the hook is asserted to be set before it is
    // used.
    ASSERT_TRUE(DataModuleServices().DepartmentsInUse);
    EXPECT_TRUE(DataModuleServices().DepartmentsInUse());
    FreePreferenceData();
    EXPECT_EQ(GetPreferenceData(), nullptr);
    // Freeing the preferences must take the hook away too; one left behind would refer to data
    // that no longer exists.
    EXPECT_FALSE(DataModuleServices().DepartmentsInUse);
}

// The company row switches manufacturing, departments and projects on; each is in use only while
// the installation's product switch of it is on, and the other preferences are read as stored.
TEST_F(GlobalDataTest, ManufacturingDepartmentsAndProjectsAreInUseOnlyWhileTheProductSwitchesAreOn)
{
    coretest::SettingsSandbox sandbox;
    // Ones at position 1 and at 8, 9 and 10: warehouses plus the three features under test. The
    // row therefore allows all three in each case, and the product switches alone decide the
    // outcome.
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1='1000000111'"));
    struct Case {
        bool manufacturing, departments, projects;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.manufacturing << c.departments << c.projects);
        // Set before the load and alive for the whole round, so the preferences are read under
        // this combination of switches.
        testsupport::TProductFeaturesSetting features(c.manufacturing, c.departments, c.projects);
        TPreferenceData& p = LoadPreferences();
        EXPECT_EQ(p.Manufacturing, c.manufacturing);
        EXPECT_EQ(p.MultiDepartment, c.departments);
        EXPECT_EQ(p.MultiProject, c.projects);
        // Warehouses have no product switch here and must stay on even in the round where all
        // three are off.
        EXPECT_TRUE(p.MultiWarehouse);
        ASSERT_TRUE(DataModuleServices().DepartmentsInUse);
        EXPECT_EQ(DataModuleServices().DepartmentsInUse(), c.departments);
        // what the row holds stays as it is
        EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select RESERVED1 from COMPANY")),
                  QStringList{QStringLiteral("1000000111")});
        FreePreferenceData();
    }
    // A new installation's settings: all three off.
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).EraseSection(QString::fromLatin1(ProductFeaturesSection));
    // The switches are read again because erasing the stored section does not by itself change
    // what was loaded before.
    LoadProductFeatures();
    EXPECT_FALSE(FeatureManufacturing() || FeatureMultiDepartment() || FeatureMultiProject());
    TPreferenceData& p = LoadPreferences();
    EXPECT_FALSE(p.Manufacturing || p.MultiDepartment || p.MultiProject);
}

TEST_F(GlobalDataTest, CompanyDataReadsTheCompanyAndItsLayouts)
{
    TCompanyData& c = LoadCompany();
    EXPECT_EQ(c.CompanyName, QStringLiteral("PT Maju"));
    EXPECT_EQ(c.AddressLine1, QStringLiteral("Jl. Merdeka 1"));
    EXPECT_EQ(c.AddressLine5, QStringLiteral("Jakarta"));
    EXPECT_EQ(c.ZipCode, QStringLiteral("10110"));
    EXPECT_EQ(c.Country, QStringLiteral("Indonesia"));
    EXPECT_EQ(c.BusinessType, QStringLiteral("DAGANG"));
    EXPECT_EQ(c.DefaultCurrencyID, 1);
    EXPECT_EQ(c.DefaultCurrencyName, QStringLiteral("Rupiah"));
    EXPECT_EQ(c.FiscalYear, 2024);
    EXPECT_EQ(c.StartDate, EncodeDate(2024, 1, 1));
    // TAXDATE exists and is null: 0, not the start date.
    EXPECT_EQ(c.TaxDate, TDateTime());
    EXPECT_EQ(c.FormSerialNumber, QStringLiteral("010.000"));
    EXPECT_EQ(c.TaxRegistrationNumber, QStringLiteral("01.234.567.8-901.000"));
    EXPECT_TRUE(c.TaxableCompanyNo.isEmpty());
    EXPECT_TRUE(c.CostingIsFIFO);
    EXPECT_EQ(c.ItemCustomField1, QStringLiteral("Colour"));
    EXPECT_EQ(c.ItemCustomField2, QStringLiteral("Size"));
    // Only the first two item captions are in the row. The others fall back on a built name made
    // of "CustomField" and the number.
    EXPECT_EQ(c.ItemCustomField3, QStringLiteral("CustomField3"));
    EXPECT_EQ(c.ItemCustomField10, QStringLiteral("CustomField10"));
    EXPECT_EQ(c.DefaultBalanceSheetID, 11);
    EXPECT_EQ(c.DefaultProfitLossID, 12);
    EXPECT_EQ(c.DefaultCashFlowID, 13);
    EXPECT_EQ(c.NativeBranchCodeID, 4);
    // The column numbers start at 1 and the arrays at 0: PERSONCFIELD1 is Fields[0], PERSONCFCURR3
    // is Amounts[2] and PERSONCFDATE2 is Dates[1].
    EXPECT_EQ(c.CustomerCustomFields.Fields[0], QStringLiteral("Region"));
    EXPECT_EQ(c.CustomerCustomFields.Amounts[2], QStringLiteral("Limit"));
    EXPECT_EQ(c.CustomerCustomFields.Dates[1], QStringLiteral("Since"));
    EXPECT_EQ(c.VendorCustomFields.Fields[1], QStringLiteral("Buyer"));
    EXPECT_TRUE(c.VendorCustomFields.Fields[0].isEmpty());
}

// The default layouts are found by their captions in the words of the current language.
TEST_F(GlobalDataTest, CompanyDataFindsTheLayoutsInTheCurrentLanguage)
{
    using namespace ProjectResourceString;
    // The second set of layouts sits beside the English one with the same FORMATINDEX and
    // ISDEFAULT values, so the caption alone can tell them apart.
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (21, 6, 1, 'Neraca: Standar')"));
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (22, 1, 1, 'Laba/Rugi: Standar')"));
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (23, 6, 3, 'neraca: standar')"));
    struct Case { const char* balance; const char* profitLoss; const char* standard; int bs, pl, cf; };
    // A caption is the layout word, a colon and the standard word. In the third case "Neraca:
    // Standard" matches no row, so balance sheet and cash flow give 0, while "Profit/Loss:
    // Standard" is still found as 12. The fourth case mirrors it with "Laba/Rugi: Standar" and 22.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, 11, 12, 13},
        {"Neraca", "Laba/Rugi", "Standar", 21, 22, 23},
        {"Neraca", "Profit/Loss", "Standard", 0, 12, 0},
        {"Balance", "Laba/Rugi", "Standar", 0, 22, 0},
    };
    TCompanyData& c = LoadCompany();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.balance ? k.balance : "English");
        // Restored at the start of each round, so the first case really runs with the built-in
        // words and no round inherits those of the one before.
        STR_BALANCE.Restore();
        STR_FSTMT_PROFITLOSS.Restore();
        STR_FSTMT_STANDARD.Restore();
        if (k.balance) {
            STR_BALANCE.Assign(QString::fromLatin1(k.balance));
            STR_FSTMT_PROFITLOSS.Assign(QString::fromLatin1(k.profitLoss));
            STR_FSTMT_STANDARD.Assign(QString::fromLatin1(k.standard));
        }
        c.Reload();
        EXPECT_EQ(c.DefaultBalanceSheetID, k.bs);
        EXPECT_EQ(c.DefaultProfitLossID, k.pl);
        EXPECT_EQ(c.DefaultCashFlowID, k.cf);
    }
    // The words are shared by the whole program, so the last case's set would otherwise carry over
    // into later tests.
    STR_BALANCE.Restore();
    STR_FSTMT_PROFITLOSS.Restore();
    STR_FSTMT_STANDARD.Restore();
}

TEST_F(GlobalDataTest, CompanyDataEdgeValues)
{
    // 50000 items do not count as large and 50001 do; a null count reads as 0. The costing text is
    // compared exactly, so 'fifo' in small letters is not FIFO.
    struct Case {
        const char* update;
        int itemCount;
        bool large;
        bool fifo;
    } cases[] = {
        {"update COMPANY set TOTALITEMCOUNT=50000, RESERVED3='fifo'", 50000, false, false},
        {"update COMPANY set TOTALITEMCOUNT=50001, RESERVED3='AVERAGE'", 50001, true, false},
        {"update COMPANY set TOTALITEMCOUNT=null, RESERVED3='FIFO'", 0, false, true},
    };
    TCompanyData& c = LoadCompany();
    for (const Case& k : cases) {
        ExecCommit(QString::fromLatin1(k.update));
        c.Reload();
        EXPECT_EQ(c.TotalItemCount, k.itemCount) << k.update;
        EXPECT_EQ(c.LargeItemCount, k.large) << k.update;
        EXPECT_EQ(c.CostingIsFIFO, k.fifo) << k.update;
    }
    // Completes the three outcomes for the tax date: a stored date is used, a null gives 0, and a
    // missing column gives the start date.
    ExecCommit(QStringLiteral("update COMPANY set TAXDATE='2024-07-01'"));
    c.Reload();
    EXPECT_EQ(c.TaxDate, EncodeDate(2024, 7, 1));
}

TEST_F(GlobalDataTest, CompanyDataOfADatabaseWithoutTheNewerTables)
{
    ExecCommit(QStringLiteral("drop table BRANCHCODES"));
    ExecCommit(QStringLiteral("drop table PERSONCUSTOMFIELD"));
    ExecCommit(QStringLiteral("alter table COMPANY drop TAXDATE"));
    ExecCommit(QStringLiteral("alter table COMPANY drop TOTALITEMCOUNT"));
    TCompanyData& c = LoadCompany();
    // -1 stands for no native branch, here because the table itself is missing.
    EXPECT_EQ(c.NativeBranchCodeID, -1);
    EXPECT_TRUE(c.CustomerCustomFields.Fields[0].isEmpty());
    // Without the column the tax date falls back on the start date, unlike a column that exists
    // but is null.
    EXPECT_EQ(c.TaxDate, EncodeDate(2024, 1, 1));
    EXPECT_EQ(c.TotalItemCount, 0);
}

TEST_F(GlobalDataTest, SecondUsersChangeReloadsThroughEvents)
{
    TPreferenceData& p = LoadPreferences();
    TCompanyData& c = LoadCompany();
    WaitListening(p);
    WaitListening(c);
    // The seeded text has a zero at position 3, so the change to '111' below is sure to be visible
    // in this field.
    ASSERT_FALSE(p.UseSerialNumber);

    // One committed statement changes something both objects read, so a single wait can check that
    // each reloaded by itself.
    ExecOther(QStringLiteral("update COMPANY set RESERVED1='111', COMPANYNAME='PT Maju Jaya'"));
    EXPECT_TRUE(WaitFor([&] { return p.UseSerialNumber && c.CompanyName == QStringLiteral("PT Maju Jaya"); }));

    ExecOther(QStringLiteral("update DEFACCNT set GLACCOUNT='3100' where NAME='INCOME_TAX'"));
    EXPECT_TRUE(WaitFor([&] { return p.IncomeTaxAccount == QStringLiteral("3100"); }));
    // The name must follow the account: 3100 was seeded as the equity account, so a reload that
    // refreshed just the number would fail here.
    EXPECT_EQ(p.IncomeTaxAccountName, QStringLiteral("Opening Balance Equity"));
}

TEST_F(GlobalDataTest, AutoReloadOffIgnoresEvents)
{
    TPreferenceData& p = LoadPreferences();
    TCompanyData& c = LoadCompany();
    WaitListening(p);
    WaitListening(c);
    p.SetAutoReload(false);
    // A stored '1' leaves position 2 at its default of zero, so a reload of the preferences would
    // switch MultiUnit off.
    ExecOther(QStringLiteral("update COMPANY set RESERVED1='1', COMPANYNAME='Renamed'"));
    // The company data still listens, so its new name proves that the change was announced before
    // the preferences are checked.
    ASSERT_TRUE(WaitFor([&] { return c.CompanyName == QStringLiteral("Renamed"); }));
    // The condition never holds, so this simply waits out its time and gives an unwanted late
    // reload the chance to happen. The result is not used.
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(p.MultiUnit);
    p.SetAutoReload(true);
    p.Reload();
    EXPECT_FALSE(p.MultiUnit);
}

TEST_F(GlobalDataTest, FailedReloadKeepsTheOldValuesWhole)
{
    TPreferenceData& p = LoadPreferences();
    TCompanyData& c = LoadCompany();
    // Copies the value part of the preferences, so the old values can be compared after p has been
    // through the failed reload.
    const TPreferenceValues before = p;
    const QString name = c.CompanyName;

    // The flag string is read first and the digit at 24 breaks the load after it.
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1='00100000000000000000000x', TAXATIONNUMBER=4, "
                              "COMPANYNAME='Half'"));
    EXPECT_THROW(p.Reload(), EConvertError);
    // The broken row has a zero at 1, a one at 3 and taxation number 4. Any of these showing up in
    // p would mean that values were taken over before the load was complete.
    EXPECT_EQ(p.UseSerialNumber, before.UseSerialNumber);
    EXPECT_EQ(p.MultiWarehouse, before.MultiWarehouse);
    EXPECT_EQ(p.TaxationNumber, before.TaxationNumber);
    EXPECT_EQ(p.IncomeTaxAccount, before.IncomeTaxAccount);

    // The company row is read, then a later look-up fails.
    ExecCommit(QStringLiteral("drop table FSTMT"));
    EXPECT_THROW(c.Reload(), EIBError);
    // The row already holds 'Half', and it was read before the failing look-up, so the old name
    // shows that values are handed over at the end of a load.
    EXPECT_EQ(c.CompanyName, name);
    EXPECT_EQ(c.DefaultBalanceSheetID, 11);
}

TEST_F(GlobalDataTest, FailedReloadOnAnEventGoesToTheErrorHandler)
{
    QString reported;
    // A reload started by an event has no caller to catch its exception, so the error goes to this
    // hook. It is set before the preferences begin to listen.
    GlobalDataServices().HandleReloadError = [&reported](const std::exception& e) { reported = QString::fromUtf8(e.what()); };
    TPreferenceData& p = LoadPreferences();
    WaitListening(p);
    // 23 ones and a letter at position 24. The flag at 3 is on in this text, so the last check
    // would fail if part of it had been taken over.
    ExecOther(QStringLiteral("update COMPANY set RESERVED1='11111111111111111111111z'"));
    ASSERT_TRUE(WaitFor([&reported] { return !reported.isEmpty(); }));
    EXPECT_TRUE(reported.contains(QLatin1Char('z')));
    EXPECT_FALSE(p.UseSerialNumber);
}

TEST_F(GlobalDataTest, ReloadInTheGivenTransaction)
{
    TPreferenceData& p = LoadPreferences();
    // Makes the change in the fixture's transaction and leaves it uncommitted, so that the two
    // ways of reloading give different answers.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("update COMPANY set RESERVED1='001'"));
    q.ExecQuery();
    q.Close();
    // Not committed: seen only in the transaction that made the change.
    p.Reload();
    EXPECT_FALSE(p.UseSerialNumber);
    p.SetTransaction(Tr.get());
    p.Reload();
    EXPECT_TRUE(p.UseSerialNumber);
    // A reload in a given transaction must neither commit nor end it, as the caller may still have
    // work open in it.
    EXPECT_TRUE(Tr->InTransaction());
    // The preferences go back to their own transaction before the caller's is rolled back, so the
    // last reload does not depend on a finished one.
    p.SetTransaction(nullptr);
    Tr->Rollback();
    p.Reload();
    EXPECT_FALSE(p.UseSerialNumber);
    Tr->StartTransaction();
}

TEST_F(GlobalDataTest, LoadWithAnotherCompanysConnection)
{
    // Declared before its connection, so it is destroyed after it and the company outlives the
    // attachment to it.
    testsupport::TempCompany otherCompany;
    auto otherDb = OpenCompany(otherCompany.Path());
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(otherDb.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(otherDb.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, RESERVED1) values (1, 'Branch', '001')"));
        q.ExecQuery();
        q.Close();
        tr.Commit();
    }
    TPreferenceData& p = LoadPreferences();
    TCompanyData& c = LoadCompany();
    // Switched off so that an event from the first company cannot reload the objects over the
    // values taken from the second.
    p.SetAutoReload(false);
    c.SetAutoReload(false);
    TIBTransaction tr;
    tr.SetDefaultDatabase(otherDb.get());
    tr.StartTransaction();
    // Both loads read through the same given transaction, which LoadWith leaves for the caller to
    // commit.
    p.LoadWith(otherDb.get(), &tr);
    c.LoadWith(otherDb.get(), &tr);
    tr.Commit();
    EXPECT_TRUE(p.UseSerialNumber);
    EXPECT_FALSE(p.MultiWarehouse);
    EXPECT_EQ(c.CompanyName, QStringLiteral("Branch"));
    p.SetAutoReload(true);
    c.SetAutoReload(true);
    // LoadWith was a single detour: a plain Reload goes back to the module's own connection and
    // brings the first company's values again.
    p.Reload();
    c.Reload();
    EXPECT_TRUE(p.MultiWarehouse);
    EXPECT_EQ(c.CompanyName, QStringLiteral("PT Maju"));
}

// ------------------------------------------------------------------ the database data module

TEST(DatabaseDMAbsent, RoutinesGiveNeutralResults)
{
    // The neutral results depend on no module being registered, so the test stops here if an
    // earlier one was left in place.
    ASSERT_FALSE(DatabaseDMExists());
    EXPECT_EQ(GetNvDatabase(), nullptr);
    EXPECT_EQ(GetIBDatabase(), nullptr);
    // -1 means there is no module to ask; an unknown user of an existing module gets level 3
    // instead.
    EXPECT_EQ(GetCurrentUserLevel(), -1);
    EXPECT_TRUE(GetCurrentUserName().isEmpty());
    EXPECT_TRUE(GetCurrencySymbol(1).isEmpty());
    EXPECT_EQ(GetTaxTypeInList(), nullptr);
    EXPECT_EQ(GetTaxTypeOutList(), nullptr);
}

class DatabaseDMTest : public GlobalDataTest {
protected:
    void SetUp() override
    {
        GlobalDataTest::SetUp();
        ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (5, 'BUDI', 1)"));
    }
};

TEST_F(DatabaseDMTest, SignedInUser)
{
    // User 5 is in the table with level 1. User 99 is not, and gets level 3 with an empty name.
    struct Case {
        int userID;
        int level;
        QString name;
    } cases[] = {{5, 1, QStringLiteral("BUDI")}, {99, 3, QString()}};
    for (const Case& c : cases) {
        // The second round must not return the first user's level or name, so changing the user
        // has to make both be looked up anew.
        SetCurrentUserID(c.userID);
        EXPECT_EQ(GetCurrentUserID(), c.userID);
        EXPECT_EQ(GetCurrentUserLevel(), c.level);
        EXPECT_EQ(GetCurrentUserName(), c.name);
    }
    // The transaction history asks the module for the connection and the user.
    ASSERT_TRUE(TransHistoryServices().CompanyDatabase);
    EXPECT_EQ(TransHistoryServices().CompanyDatabase(), Db.get());
    EXPECT_EQ(TransHistoryServices().CurrentUserID(), 99);
    // Taking the module away must also clear the history's hooks; the level then falls back to -1
    // as with no module.
    SetDatabaseDM(nullptr);
    EXPECT_FALSE(TransHistoryServices().CompanyDatabase);
    EXPECT_EQ(GetCurrentUserLevel(), -1);
    // Registered again so that TearDown finds the module in the state SetUp left it.
    SetDatabaseDM(Dm.get());
}

TEST_F(DatabaseDMTest, CurrencySymbols)
{
    // A symbol made of dots alone shows how far the trimming goes: '...' ends up empty, while the
    // seeded 'Rp.' becomes "Rp".
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL) values (2, 'Dots', '...')"));
    struct Case {
        int id;
        QString symbol;
    } cases[] = {{1, QStringLiteral("Rp")}, {2, QString()}, {0, QString()}, {-1, QString()}, {77, QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(GetCurrencySymbol(c.id), c.symbol) << c.id;

    // Added by another user after the cache was filled: a miss reloads the cache.
    ExecOther(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL) values (3, 'Dollar', 'US$')"));
    EXPECT_EQ(GetCurrencySymbol(3), QStringLiteral("US$"));
    // The symbol is put into both halves of the format, the second of which shows negative amounts
    // in brackets.
    EXPECT_EQ(GetCurrencyDisplayFormat(3), QStringLiteral("US$ #,##0.####;US$ (#,##0.####)"));
    // A changed symbol is seen only once the cache is closed.
    ExecOther(QStringLiteral("update CURRENCY set CURRENCYSYMBOL='IDR' where CURRENCYID=1"));
    // A hit is answered from the cache without asking the database, so the old symbol stays until
    // CloseCurrencyList empties it.
    EXPECT_EQ(GetCurrencySymbol(1), QStringLiteral("Rp"));
    CloseCurrencyList();
    EXPECT_EQ(GetCurrencySymbol(1), QStringLiteral("IDR"));
}

TEST_F(DatabaseDMTest, TaxTypeListsKeepTheirFirstRows)
{
    // The codes run against the IDs, so finding 'A' first shows that the list is ordered by code
    // and not by ID or order of entry.
    ExecCommit(QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (1, 'B', 'Import VAT')"));
    ExecCommit(QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (2, 'A', 'Input VAT')"));
    ExecCommit(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (1, 'S', 'Output VAT')"));
    TMemTable* in = GetTaxTypeInList();
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->RecordCount(), 2);
    in->First();
    EXPECT_EQ(in->FieldByName(QStringLiteral("TaxCode"))->AsString(), QStringLiteral("A"));
    EXPECT_EQ(in->FieldByName(QStringLiteral("TaxName"))->AsString(), QStringLiteral("Input VAT"));
    TMemTable* out = GetTaxTypeOutList();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->RecordCount(), 1);

    ExecOther(QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (3, 'C', 'Later')"));
    // The list is filled once and then handed out again as the same object. Unlike the currency
    // cache, nothing here makes it read the newly added row, so the count stays at 2.
    EXPECT_EQ(GetTaxTypeInList(), in);
    EXPECT_EQ(in->RecordCount(), 2);
}

} // namespace globaldatatest
