// The company record module on a real company: the two-digit years, the period limits and their
// sentence, the required fields and the default currency's rate, the tax identity packed into
// MEMO, the tax name and address filled from the company's, and the branch codes.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"

#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "setup/CompanyDM.h"

using namespace testsupport;

namespace {

// Gives each test one company, two currencies and one branch. Tests that check stored data let the
// module go out of scope or reset it first, then read with Committed.
class CompanyModuleTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Currency 1 has rate 1 and is the company's default; currency 2 has rate 2, so that a
        // test can offer a default that must be refused.
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (2, 'USD', 2, 0)"));
        // Leaves the row inserted next as the only company, which the selects without a where
        // clause rely on.
        ExecCommit(QStringLiteral("delete from COMPANY"));
        ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDATE, FISCALYEAR, DEFAULTPERIODPP, "
                                  "DEFAULTPERIODYYYY, DEFAULTCURRENCYID, ADDRESSLINE1) values (1, 'PT Uji', '2026-01-01', "
                                  "2026, 1, 2011, 1, 'Jl. Merdeka 1')"));
        ExecCommit(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values "
                                  "('PST', 'Pusat', 1)"));
    }

    std::unique_ptr<TdmCompany> OpenModule()
    {
        auto m = std::make_unique<TdmCompany>(nullptr, Db.get(), nullptr, 1);
        m->OpenData();
        return m;
    }

    // Reads through a new CompanySession instead of the module's datasets, so the answer comes
    // from the database and not from a row still being edited.
    QString Committed(const QString& sql)
    {
        CompanySession s(*Db);
        return SelectText(s.Q, sql);
    }

    // Returns the message of the Exception raised, or an empty string when none is, so comparing
    // with a non-empty text also proves that the action was refused. Exceptions of other types
    // pass through and fail the test.
    static QString ErrorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }
};

TEST_F(CompanyModuleTest, YearsAreTypedAsTwoDigits)
{
    auto m = OpenModule();
    TIBDataSet* c = m->tblCompany();
    TField* year = c->FieldByName(QStringLiteral("FISCALYEAR"));
    EXPECT_EQ(year->Text(), QStringLiteral("26"));
    EXPECT_EQ(year->DisplayText(), QStringLiteral("2026"));
    c->Edit();
    // Both sides of the century split are covered: 0 to 49 fall in the 2000s and 50 to 99 in the
    // 1900s, so "49" gives 2049 but "50" gives 1950.
    const std::pair<const char*, int> cases[] = {{"9", 2009}, {"49", 2049}, {"50", 1950}, {"99", 1999}, {"0", 2000}};
    for (const auto& [typed, stored] : cases) {
        year->SetText(QString::fromLatin1(typed));
        EXPECT_EQ(year->AsInteger(), stored) << typed;
    }
    EXPECT_EQ(ErrorOf([&] { year->SetText(QStringLiteral("100")); }), QStringLiteral("Year invalid...\rEnter year as 2 digits"));
    EXPECT_EQ(ErrorOf([&] { c->FieldByName(QStringLiteral("DEFAULTPERIODPP"))->SetAsInteger(13); }),
              QStringLiteral("Invalid month"));
    // Emptying the text clears the year to null; it is not read as 0, which would mean 2000.
    year->SetText(QString());
    EXPECT_TRUE(year->IsNull());
}

TEST_F(CompanyModuleTest, LockPeriodsAreDescribed)
{
    auto m = OpenModule();
    TIBDataSet* c = m->tblCompany();
    c->Edit();
    auto set = [&](const char* field, const Variant& v) { c->FieldByName(QString::fromLatin1(field))->SetValue(v); };
    set("WPERIODFROMPP", 2);
    EXPECT_EQ(c->FieldByName(QStringLiteral("WPERIODFROMYYYY"))->AsInteger(), 0);  // months when not chosen
    // A limit in months counts the default period itself as the first: from period 1 2011, a value
    // of 2 goes back one month, to 12 2010.
    EXPECT_EQ(m->DescribeLockPeriods(),
              QStringLiteral("Transactions inserted/edited before period 12 2010 will raise warning message."));
    set("DEFAULTPERIODPP", 11);
    set("DEFAULTPERIODYYYY", 2010);
    set("WPERIODFROMPP", 0);  // no limit
    // Zero removes the limit, and the unit held in the YYYY field is cleared along with the
    // number.
    EXPECT_TRUE(c->FieldByName(QStringLiteral("WPERIODFROMPP"))->IsNull());
    EXPECT_TRUE(c->FieldByName(QStringLiteral("WPERIODFROMYYYY"))->IsNull());
    set("WPERIODTOPP", 14);
    // Counted forward in the same way, 14 months from period 11 2010 is 13 months on, which
    // carries over the year end to 12 2011.
    EXPECT_EQ(m->DescribeLockPeriods(),
              QStringLiteral("Transactions inserted/edited after period 12 2011 will raise warning message."));
    set("EPERIODFROMPP", 1);
    set("EPERIODFROMYYYY", 1);
    set("EPERIODTOPP", 2);
    // With 1 in EPERIODFROMYYYY the limit is in years and goes back a full year, from 11 2010 to
    // 11 2009, while the 2 months forward end at 12 2010. The warning sentence comes first, and a
    // carriage return parts it from the error sentence.
    EXPECT_EQ(m->DescribeLockPeriods(),
              QStringLiteral("Transactions inserted/edited after period 12 2011 will raise warning message.\r"
                             "Transactions inserted/edited before period 11 2009 as well as after period 12 2010 "
                             "will raise error message."));
}

TEST_F(CompanyModuleTest, RequiredFieldsAndDefaultCurrencyAreChecked)
{
    struct Case { const char* field; Variant value; int focus; const char* message; };
    const Case cases[] = {
        {"COMPANYNAME", Variant(QString()), 1, "Field Company Name must have a value"},
        {"STARTDATE", VarNull(), 6, "Field Start Date must have a value"},
        {"DEFAULTPERIODPP", VarNull(), 4, "Field Default Period must have a value"},
        {"DEFAULTCURRENCYID", VarNull(), 3, "Field Default Currency must have a value"},
    };
    for (const Case& k : cases) {
        // A new module for each case drops the edit refused in the previous one, so only one field
        // is wrong at a time.
        auto m = OpenModule();
        int focused = 0;
        // The module reports the field to return to as a number through this callback; the test
        // checks it along with the message.
        m->OnFocusedCtrl = [&](QObject*, int code) { focused = code; };
        m->tblCompany()->Edit();
        m->tblCompany()->FieldByName(QString::fromLatin1(k.field))->SetValue(k.value);
        EXPECT_EQ(ErrorOf([&] { m->PostCompany(true); }), QString::fromLatin1(k.message));
        EXPECT_EQ(focused, k.focus) << k.field;
    }
    auto m = OpenModule();
    m->tblCompany()->Edit();
    // Refused as soon as the value is set, before any post, because currency 2 has rate 2.
    EXPECT_EQ(ErrorOf([&] { m->tblCompany()->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->SetAsInteger(2); }),
              QStringLiteral("Default Currency's rate must be = 1"));
    m.reset();
    // Now no currency has rate 1 (they have 3 and 2), so the empty default gets a different
    // message from the one in the table above, where currency 1 still qualified.
    ExecCommit(QStringLiteral("update CURRENCY set EXCHANGERATE = 3 where CURRENCYID = 1"));
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = null"));
    m = OpenModule();
    m->tblCompany()->Edit();
    m->tblCompany()->FieldByName(QStringLiteral("COMPANYNAME"))->SetAsString(QStringLiteral("PT Baru"));
    EXPECT_EQ(ErrorOf([&] { m->PostCompany(true); }),
              QStringLiteral("Default currency does not exist. Please create one currency with rate = 1"));
    m.reset();
    // The new name was typed before the refused post, so the old one here shows that nothing of
    // the edit was stored.
    EXPECT_EQ(Committed(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("PT Uji"));
}

// In Indonesian the message names the empty field by its Indonesian caption, as the company window
// and the quick setup's company page show it, not by its English one.
TEST_F(CompanyModuleTest, AnEmptyRequiredFieldIsNamedInTheClerksLanguage)
{
    ScopedIndonesianMessages indonesian;
    struct Case { const char* field; Variant value; const char* message; };
    // DEFAULTPERIODYYYY stands for the period here, where the English test empties
    // DEFAULTPERIODPP: the month and the year are both reported under the one caption of the
    // period.
    const Case cases[] = {
        {"COMPANYNAME", Variant(QString()), "Field Nama Perusahaan harus diisi"},
        {"STARTDATE", VarNull(), "Field Tanggal Mulai harus diisi"},
        {"FISCALYEAR", VarNull(), "Field Tahun Fiskal harus diisi"},
        {"DEFAULTPERIODYYYY", VarNull(), "Field Periode Default harus diisi"},
        {"DEFAULTCURRENCYID", VarNull(), "Field Mata Uang Default harus diisi"},
    };
    for (const Case& k : cases) {
        auto m = OpenModule();
        m->tblCompany()->Edit();
        m->tblCompany()->FieldByName(QString::fromLatin1(k.field))->SetValue(k.value);
        EXPECT_EQ(ErrorOf([&] { m->PostCompany(true); }), QString::fromUtf8(k.message)) << k.field;
    }
    EXPECT_EQ(Committed(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("PT Uji"));
}

TEST_F(CompanyModuleTest, TaxIdentityAndTaxAddressAreSaved)
{
    {
        auto m = OpenModule();
        const QStringList pieces = {"A", "B", "C", "X", "E", "F"};
        // The index passed in starts at 1. Piece 4 is answered with an empty string, so the "X" in
        // the list must not turn up in MEMO.
        m->OnGetSN_etc = [&](QObject*, int index, QString& value) { value = index == 4 ? QString() : pieces[index - 1]; };
        m->tblCompany()->Edit();
        m->tblCompany()->FieldByName(QStringLiteral("PHONENO"))->SetAsString(QStringLiteral("021-555"));
        m->PostCompany(true);
    }
    // Each piece is followed by a bar, and the empty fourth keeps its place as "||", so later
    // pieces do not shift. The tax name and address were never set and come from the company's
    // own. A null in any of these columns would make the whole joined text null.
    EXPECT_EQ(Committed(QStringLiteral("select MEMO || '/' || TAXCOMPANYNAME || '/' || TAXADDRESSLINE1 || '/' || PHONENO "
                                       "from COMPANY")),
              QStringLiteral("A|B|C||E|F|/PT Uji/Jl. Merdeka 1/021-555"));
}

TEST_F(CompanyModuleTest, BranchCodesAreCheckedAndSavedWithTheCompany)
{
    auto m = OpenModule();
    TIBDataSet* b = m->tblBranchCodes();
    int focusedCode = 0;
    m->OnFocusBranchCode = [&](QObject*) { ++focusedCode; };
    EXPECT_EQ(ErrorOf([&] { b->Delete(); }), QStringLiteral("Cannot delete It is Default Branch."));
    b->Append();
    // Appending a branch also puts the company row into edit, though no company field was touched.
    EXPECT_EQ(m->tblCompany()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(ErrorOf([&] { b->Post(); }), QStringLiteral("Field Branch ID must have a value"));
    b->FieldByName(QStringLiteral("BRANCHCODE"))->SetAsString(QStringLiteral("PST"));
    EXPECT_EQ(ErrorOf([&] { b->Post(); }), QStringLiteral("Field Branch Name must have a value"));
    b->FieldByName(QStringLiteral("BRANCHNAME"))->SetAsString(QStringLiteral("Cabang"));
    // The refused row stays open for editing, so the test corrects it step by step: the missing
    // code is reported first, then the missing name, then the duplicate code.
    EXPECT_EQ(ErrorOf([&] { b->Post(); }), QStringLiteral("Branch ID PST already exist"));
    // Four actions have been refused by now, but only two of them asked for the focus to go to the
    // branch code.
    EXPECT_EQ(focusedCode, 2);
    b->FieldByName(QStringLiteral("BRANCHCODE"))->SetAsString(QStringLiteral("SBY"));
    // The corrected branch is not posted on its own; PostCompany has to store it together with the
    // company.
    m->PostCompany(true);
    m.reset();
    // The inner select fixes the order of the joined list. The test never set ISNATIVE on the
    // added branch, which is stored as 0, leaving PST the only native one.
    EXPECT_EQ(Committed(QStringLiteral("select list(BRANCHCODE || '/' || ISNATIVE, ',') from (select * from BRANCHCODES "
                                       "order by BRANCHCODEID)")),
              QStringLiteral("PST/1,SBY/0"));
}

TEST_F(CompanyModuleTest, NewCompanyStartsWithNumberOneAndThisYear)
{
    // Removes the company made in SetUp, so the module has to open on an empty table before
    // NewCompany fills in the first row.
    ExecCommit(QStringLiteral("delete from COMPANY"));
    auto m = OpenModule();
    EXPECT_TRUE(m->tblCompany()->IsEmpty());
    m->NewCompany();
    EXPECT_EQ(m->tblCompany()->FieldByName(QStringLiteral("COMPANYNO"))->AsInteger(), 1);
    EXPECT_EQ(m->tblCompany()->FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger(), QDate::currentDate().year());
}

} // namespace
