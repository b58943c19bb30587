// The data upgrade of the master data and the company-wide settings on a company file written
// by an older program: opened through File > Open, its users' null view and list rights,
// salesman names, invoice ship dates, currency rate types, incomplete default statement
// layouts, the selling-below-cost switches, the items' flags and quantity-control columns,
// the item count, control balances and the persons' credit terms are filled as a plain
// reading of the seeded rows says; a second opening changes nothing.
#include "OldCompanyOpening.h"
#include "TableDigest.h"

#include "core/UtilitySettings.h"
#include "dbadmin/UpgradeMasterSteps.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace dbadmintest;

namespace masterupgradetest {

class MasterDataUpgradeTest : public OldCompanyOpening {
protected:
    // One registered step run alone in a transaction of its own, committed after; its result.
    static bool RunStep(TIBDatabase& db, const char* className)
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(&db);
        tr.StartTransaction();
        bool ok = false;
        {
            std::unique_ptr<TUpgrade_Data> step = CreateUpgradeStep(QLatin1String(className), nullptr, &tr, &db);
            EXPECT_TRUE(step) << className;
            ok = step && step->Execute();
        }
        tr.Commit();
        return ok;
    }
    // Rows as an older program left them: columns it did not know yet are null.
    void SeedOldRows()
    {
        SeedCompany(QStringLiteral(", Reserved9, TotalItemCount"), QStringLiteral(", '1', null"));
        ExecAll({
            // A clerk who may make quotations but no sales invoices, sales orders or journals.
            QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, QUOTATION_C, QUOTATION_E, QUOTATION_D, "
                           "SALESC, SALESE, SALESD, SOC, SOE, SOD, JVC, JVE, JVD, OPC, OPE, OPD) values (7, 'KASIR', 2, "
                           "'Kasir', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
            QStringLiteral("update Users set QUOTATIONV = null, QUOTATIONL = null, SALESV = null, SALESL = null, SOV = null, "
                           "SOL = null, JVV = 1, OPV = null, OPL = 0, PROJEXPENSEPAYMENT = null, EXTRACTDATA = null, "
                           "IMPORTDATA = null"),
            // The supervisor: journals, and none of the quotation, sales, sales-order and other
            // payment rights.
            QStringLiteral("update Users set QUOTATION_C = 0, QUOTATION_E = 0, QUOTATION_D = 0, SALESC = 0, SALESE = 0, "
                           "SALESD = 0, SOC = 0, SOE = 0, SOD = 0, JVC = 1, OPC = 0, OPE = 0, OPD = 0 where UserID = 0"),
            QStringLiteral("insert into Salesman (SalesmanID, FirstName, LastName, SalesmanName) values (1, 'Budi', "
                           "'Santoso', null)"),
            QStringLiteral("insert into Salesman (SalesmanID, FirstName, LastName, SalesmanName) values (2, 'Ani', 'W', "
                           "'Bu Ani')"),
            QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, InvoiceDate, ShipDate) values (1, 'SI-1', "
                           "'2019-03-04', null)"),
            QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, InvoiceDate, ShipDate) values (2, 'SI-2', "
                           "'2019-03-05', '2019-03-09')"),
            QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRateType) values (5, 'USD', null)"),
            QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRateType) values (6, 'SGD', 1)"),
            // Three default layouts: a complete balance sheet (a line account of type 6), a
            // profit and loss of format 1 whose every line account has a type, and a default of
            // kind 3 without a line of type 6.
            QStringLiteral("insert into FSTMT (StmtID, StmtTitle, FormatIndex, IsDefault) values (11, 'Neraca', 6, 1)"),
            QStringLiteral("insert into FSTMTLIN (StmtLinID, StmtID, Seq) values (111, 11, 1)"),
            QStringLiteral("insert into FSTMTLAC (StmtLinID, Seq, AccountType) values (111, 1, 6)"),
            QStringLiteral("insert into FSTMT (StmtID, StmtTitle, FormatIndex, IsDefault) values (12, 'Laba Rugi', 1, 1)"),
            QStringLiteral("insert into FSTMTLIN (StmtLinID, StmtID, Seq) values (121, 12, 1)"),
            QStringLiteral("insert into FSTMTLIN (StmtLinID, StmtID, Seq) values (122, 12, 2)"),
            QStringLiteral("insert into FSTMTLAC (StmtLinID, Seq, AccountType) values (121, 1, 17)"),
            QStringLiteral("insert into FSTMTLTO (StmtLinID, TotalLineSeq, SeqEntered) values (122, 1, 1)"),
            QStringLiteral("insert into FSTMT (StmtID, StmtTitle, FormatIndex, IsDefault) values (13, 'Neraca 2', 6, 3)"),
            QStringLiteral("insert into FSTMTLIN (StmtLinID, StmtID, Seq) values (131, 13, 1)"),
            QStringLiteral("insert into FSTMTLAC (StmtLinID, Seq, AccountType) values (131, 1, 7)"),
            // A user's own layout, no default: never touched.
            QStringLiteral("insert into FSTMT (StmtID, StmtTitle, FormatIndex, IsDefault) values (14, 'Milik Saya', 1, 0)"),
            QStringLiteral("insert into FSTMTLIN (StmtLinID, StmtID, Seq) values (141, 14, 1)"),
            QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SerialNumberType, ForceSN, ManageExpired, "
                           "ManageSN) values ('A-1', 'Baut', 0, null, null, null, null)"),
            QStringLiteral("insert into ITEM (ItemNo, ItemDescription, ItemType, SerialNumberType, ForceSN, ManageExpired, "
                           "ManageSN) values ('A-2', 'Mur', 0, 2, 1, null, 1)"),
            QStringLiteral("insert into ITEMBALANCE (ItemNo, GLYear, ControlOpeningBal, Control1, Control3) values ('A-1', "
                           "2019, null, null, 5)"),
            QStringLiteral("insert into ITEMBALANCE (ItemNo, GLYear, ControlOpeningBal, Control1, Control3) values ('A-2', "
                           "2019, 4, 2, 1)"),
            QStringLiteral("insert into PERSONDATA (ID, PersonType, PersonNo, Name, CreditLimitDays, DefaultInclusiveTax) "
                           "values (31, 0, 'C-1', 'Toko Maju', null, null)"),
            QStringLiteral("insert into PERSONDATA (ID, PersonType, PersonNo, Name, CreditLimitDays, DefaultInclusiveTax) "
                           "values (32, 1, 'V-1', 'CV Jaya', 30, 1)"),
        });
    }
};

} // namespace masterupgradetest

using namespace masterupgradetest;

TEST_F(MasterDataUpgradeTest, AnOlderFileOpenedGetsItsSettingsCompanyItemsAndPersonsFilledOnce)
{
    SeedOldRows();
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ErrorUnderCOGS"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), true);
    }
    OpenThroughFileOpen();

    // Rights: the supervisor (no quotation, sales or sales-order rights of create, edit or
    // delete; journals) and the clerk (quotations only).
    EXPECT_EQ(RowsOf(QStringLiteral("select UserName, QUOTATIONV, QUOTATIONL, SALESV, SALESL, SOV, SOL, JVV, OPV, OPL, "
                                    "PROJEXPENSEPAYMENT, EXTRACTDATA, IMPORTDATA from Users order by UserID")),
              (QStringList{QStringLiteral("SUPERVISOR|0|0|1|1|0|0|1|1|0|1|1|1"),
                           QStringLiteral("KASIR|1|1|1|1|0|0|1|1|0|0|0|0")}))
        << "null views and lists follow the group's rights; the sales invoices and other payments stay visible";
    EXPECT_EQ(RowsOf(QStringLiteral("select SalesmanName from Salesman order by SalesmanID")),
              (QStringList{QStringLiteral("Budi Santoso"), QStringLiteral("Bu Ani")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select ShipDate from ARINV order by ARInvoiceID")),
              (QStringList{QStringLiteral("2019-03-04"), QStringLiteral("2019-03-09")}));

    // Company row and layouts.
    EXPECT_EQ(RowsOf(QStringLiteral("select CurrencyID, ExchangeRateType from Currency where CurrencyID in (5, 6) order by 1")),
              (QStringList{QStringLiteral("5|0"), QStringLiteral("6|1")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select StmtID from FSTMT order by 1")),
              (QStringList{QStringLiteral("11"), QStringLiteral("14")}))
        << "the two incomplete default layouts are gone, the complete one and the user's own stay";
    EXPECT_EQ(RowsOf(QStringLiteral("select StmtLinID from FSTMTLIN order by 1")),
              (QStringList{QStringLiteral("111"), QStringLiteral("141")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select StmtLinID from FSTMTLAC union all select StmtLinID from FSTMTLTO")),
              QStringList{QStringLiteral("111")});
    EXPECT_EQ(RowsOf(QStringLiteral("select Reserved9, TotalItemCount from Company")), QStringList{QStringLiteral("01|2")})
        << "the workstation's warning switch moved into the company row; the count of the two items";

    // Items and persons.
    EXPECT_EQ(RowsOf(QStringLiteral("select ItemNo, SerialNumberType, ForceSN, ManageExpired, ManageSN from Item where "
                                    "ItemNo in ('A-1', 'A-2') order by 1")),
              (QStringList{QStringLiteral("A-1|1|0|0|0"), QStringLiteral("A-2|2|1|0|1")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select ItemNo, ControlOpeningBal, Control1, Control3 from ItemBalance order by 1")),
              (QStringList{QStringLiteral("A-1|0|0|5"), QStringLiteral("A-2|4|2|1")}))
        << "missing control balances become 0, those the item history keeps stay";
    EXPECT_EQ(RowsOf(QStringLiteral("select ID, CreditLimitDays, DefaultInclusiveTax from PersonData order by ID")),
              (QStringList{QStringLiteral("31|0|0"), QStringLiteral("32|30|1")}));
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();

    // A second opening finds nothing left to change.
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(Path);
    const QStringList volatileColumns{QStringLiteral("LOGIN.LOGIN_TIME")};
    const auto before = DigestTables(*db, volatileColumns);
    db->Close();
    OpenThroughFileOpen();
    db = testsupport::OpenCompany(Path);
    const auto after = DigestTables(*db, volatileColumns);
    for (auto it = after.begin(); it != after.end(); ++it)
        if (it.key() != QLatin1String("AUDIT")) // the sign-in trail grows by the second opening's line
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
    db->Close();
}

// The switches of the company row: a complete pair stays; anything else is rebuilt from the
// workstation's switches, the error switch winning over the warning.
TEST_F(MasterDataUpgradeTest, TheSellingBelowCostSwitchesMoveIntoTheCompanyRowOnlyWhenItHasNone)
{
    const struct {
        const char* stored;
        bool error, warning;
        const char* expected;
    } cases[] = {
        {"10", false, true, "10"}, {"01", true, false, "01"}, {"1", false, true, "01"},
        {"1x", true, true, "10"},  {nullptr, false, false, "00"}, {"", true, false, "10"},
    };
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(Path);
    ExecOn(*db, {QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Lama')")});
    for (const auto& c : cases) {
        {
            TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
            reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ErrorUnderCOGS"), c.error);
            reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), c.warning);
        }
        ExecOn(*db, {c.stored ? QStringLiteral("update Company set Reserved9 = '%1'").arg(QLatin1String(c.stored))
                              : QStringLiteral("update Company set Reserved9 = null")});
        const bool ok = RunStep(*db, "TUpgrade_Data_Company");
        EXPECT_TRUE(ok) << (c.stored ? c.stored : "null");
        EXPECT_EQ(Scalar(*db, QStringLiteral("select Reserved9 from Company")), QLatin1String(c.expected))
            << (c.stored ? c.stored : "null");
    }
    db->Close();
}

// A step that catches every failure still says why in the day's log, leaves nothing of its
// work and is tried again at the next run.
TEST_F(MasterDataUpgradeTest, AFailingPersonStepIsUndoneAndLoggedWithItsReason)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(Path);
    ExecOn(*db, {QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Lama')"),
                 QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_PersonData', 0)"),
                 QStringLiteral("insert into PERSONDATA (ID, PersonType, PersonNo, Name, CreditLimitDays, "
                                "DefaultInclusiveTax) values (31, 0, 'C-1', 'Toko Maju', null, null)"),
                 // An older file's rule refusing the new inclusive-tax default.
                 QStringLiteral("create exception E_OLD_RULE 'inclusive tax is locked'"),
                 QStringLiteral("create trigger PERSON_OLD_RULE for PERSONDATA before update as begin if (new.DefaultInclusiveTax "
                                "is not null and old.DefaultInclusiveTax is null) then exception E_OLD_RULE; end")});
    const auto run = [&] { return RunStep(*db, "TUpgrade_Data_PersonData"); };
    EXPECT_FALSE(run());
    EXPECT_EQ(Rows(*db, QStringLiteral("select CreditLimitDays, DefaultInclusiveTax from PersonData")),
              QStringList{QStringLiteral("<null>|<null>")})
        << "the credit days filled before the failure are undone too";
    EXPECT_EQ(Scalar(*db, QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_Data_PersonData'")),
              QStringLiteral("1"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[TUpgrade_Data_PersonData]"))) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("inclusive tax is locked"))) << LogText().toStdString();

    ExecOn(*db, {QStringLiteral("drop trigger PERSON_OLD_RULE")});
    EXPECT_TRUE(run());
    EXPECT_EQ(Rows(*db, QStringLiteral("select CreditLimitDays, DefaultInclusiveTax from PersonData")),
              QStringList{QStringLiteral("0|0")});
    EXPECT_EQ(Scalar(*db, QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_Data_PersonData'")),
              QStringLiteral("0"));
    db->Close();
}

// The steps that catch every failure say why in the day's log: the template step, refused by
// an older file's rule, is undone and raised by 1 with the database's reason under its section.
TEST_F(MasterDataUpgradeTest, TheTemplateStepRefusedByTheDatabaseSaysWhyInTheLog)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(Path);
    ExecOn(*db, {QStringLiteral("insert into Company (CompanyNo, CompanyName) values (0, 'PT Lama')"),
                 QStringLiteral("create exception E_OLD_TEMPLATE 'templates are locked'"),
                 QStringLiteral("create trigger TEMPLATE_OLD_RULE for TEMPLATE before insert as begin exception "
                                "E_OLD_TEMPLATE; end")});
    const QString templates = Scalar(*db, QStringLiteral("select count(*) from TEMPLATE"));
    const bool ok = RunStep(*db, "TUpgrade_Data_Template");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Scalar(*db, QStringLiteral("select count(*) from TEMPLATE")), templates);
    EXPECT_EQ(Scalar(*db, QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_Data_Template'")),
              QStringLiteral("1"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[UpgradeTemplate]"))) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("templates are locked"))) << LogText().toStdString();
    db->Close();
}
