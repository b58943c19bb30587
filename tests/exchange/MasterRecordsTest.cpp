// Master records of every kind the card modules carry, made in company file A through their
// cards, exported to a plain and an enciphered file and imported into B: a plain SQL comparison
// by business key shows every record and reference equal; deletions travel; a second import
// doubles nothing; a change to a kind that takes none fails naming the kind; a reference to a
// record this file lacks fails that record alone.
#include "CardRecords.h"
#include "ExchangeTwoCompanies.h"
#include "exchange/ExchangeFile.h"

#include "ledger/GLAccountDM.h"
#include "sales/SalesmanDM.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"

#include <QtCore/QFile>
#include <utility>
#include <vector>

using namespace exchangetest;

namespace {

// The records of every kind by business key, with their references by business key.
const QStringList Comparisons{
    QStringLiteral("select s.FIRSTNAME, s.LASTNAME, s.CELLULAR, r.CODE from SALESMAN s left join SALESMANCOMISSION c on c.SALESMANID = "
                   "s.SALESMANID left join COMISSIONRANGE r on r.COMISSIONID = c.COMISSIONID order by 1, 2, 4"),
    QStringLiteral("select a.GLACCOUNT, a.ACCOUNTNAME, a.ACCOUNTTYPE, c.CURRENCYNAME, a.PARENTACCOUNT from GLACCNT a left join CURRENCY c "
                   "on c.CURRENCYID = a.CURRENCYID order by 1"),
    QStringLiteral("select CURRENCYNAME, EXCHANGERATE, COUNTRYNAME, CURRENCYSYMBOL from CURRENCY where CURRENCYNAME <> 'IDR' order by 1"),
    QStringLiteral("select TAXCODE, TAXNAME, TAXDESCRIPTION, RATE, TAXGLACCOUNT, PTAXGLACCOUNT from TAX order by 1"),
    QStringLiteral("select CODE, CALCULATEFROM, FROMAMOUNT, TOAMOUNT, COMMISSION from COMISSIONRANGE order by 1"),
    QStringLiteral("select TYPENAME from CUSTTYPE order by 1"),
    QStringLiteral("select p.PERSONTYPE, p.PERSONNO, p.NAME, p.CITY, p.CREDITLIMIT, c.CURRENCYNAME, t.TAXCODE, y.TYPENAME, "
                   "coalesce(cast(p.DATERESERVED1 as varchar(24)), 'kosong'), coalesce(cast(p.DATERESERVED2 as varchar(24)), 'kosong'), "
                   "coalesce(cast(p.CURRRESERVED1 as varchar(24)), 'kosong'), coalesce(cast(p.CURRRESERVED3 as varchar(24)), 'kosong') "
                   "from PERSONDATA p "
                   "left join CURRENCY c on c.CURRENCYID = p.CURRENCYID left join TAX t on t.TAXID = p.TAX1ID left join CUSTTYPE y on "
                   "y.CUSTOMERTYPEID = p.CUSTOMERTYPEID order by 1, 2"),
};

} // namespace

// Records are made in A by MakeRecordsInA, carried to B by ExportAndImport and compared by
// ExpectEqualByKey. ExportAndImport leaves its outcome in Summary and AccountsRefused, which
// therefore describe the latest import.
class MasterRecordsTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        // The accounts the taxes name exist in both files (accounts travel on their own).
        for (TCompanyRun* run : {A.get(), B.get()}) {
            SeedRupiahCompany(*run);
            run->Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values "
                                     "('2105', 'PPN Keluaran', 14, 1, 2, 0)"));
            run->Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values "
                                     "('1105', 'PPN Masukan', 10, 3, 4, 0)"));
        }
    }
    // Makes nine records in A: a currency, a tax, a commission range, a customer type, two
    // customers, a vendor, a salesman and an account. The first four come first because the
    // customers, the vendor and the salesman refer to them.
    void MakeRecordsInA()
    {
        SaveThroughCard(*A, CurrencyKind(), {{"CURRENCYNAME", QStringLiteral("USD")}, {"EXCHANGERATE", Variant::fromValue(Currency(15500))},
                                             {"COUNTRYNAME", QStringLiteral("Amerika")}, {"CURRENCYSYMBOL", QStringLiteral("$")}});
        // The rate is given in ten-thousandths, so 110000 is 11.
        SaveThroughCard(*A, TaxKind(), {{"TAXCODE", QStringLiteral("P")}, {"TAXNAME", QStringLiteral("PPN")},
                                        {"TAXDESCRIPTION", QStringLiteral("Pajak Pertambahan Nilai")},
                                        {"RATE", Variant::fromValue(Currency::FromRaw(110000))},
                                        {"TAXGLACCOUNT", QStringLiteral("2105")}, {"PTAXGLACCOUNT", QStringLiteral("1105")}});
        // The commission is also raw, so 25000 is 2.5, while Currency(1000000) is a whole amount.
        SaveThroughCard(*A, ComissionRangeKind(), {{"CODE", QStringLiteral("K1")}, {"CALCULATEFROM", 0},
                                                   {"FROMAMOUNT", Variant::fromValue(Currency(0))},
                                                   {"TOAMOUNT", Variant::fromValue(Currency(1000000))},
                                                   {"COMMISSION", Variant::fromValue(Currency::FromRaw(25000))}});
        SaveThroughCard(*A, CustTypeKind(), {{"TYPENAME", QStringLiteral("Grosir")}});
        // The customer and vendor fields take IDs, so the IDs are looked up by business key once
        // the cards have saved. B may number the same records differently, which is why the
        // comparisons join to names and codes.
        const int usd = IdOf(*A, QStringLiteral("select CURRENCYID from CURRENCY where CURRENCYNAME = 'USD'"));
        const int tax = IdOf(*A, QStringLiteral("select TAXID from TAX where TAXCODE = 'P'"));
        const int type = IdOf(*A, QStringLiteral("select CUSTOMERTYPEID from CUSTTYPE where TYPENAME = 'Grosir'"));
        SaveThroughCard(*A, CustomerKind(), {{"PERSONNO", QStringLiteral("C-0001")}, {"NAME", QStringLiteral("Toko Sinar Jaya")},
                                             {"CITY", QStringLiteral("Bandung")}, {"CURRENCYID", usd}, {"TAX1ID", tax},
                                             {"CUSTOMERTYPEID", type}, {"CREDITLIMIT", Variant::fromValue(Currency(25000000))}});
        // This customer has no tax, type, city or credit limit, so the comparison also covers
        // references that are empty and must stay empty.
        SaveThroughCard(*A, CustomerKind(), {{"PERSONNO", QStringLiteral("C-0002")}, {"NAME", QStringLiteral("CV Maju")},
                                             {"CURRENCYID", usd}});
        // The clerk's own date and number fields: filled on one customer, empty on the others,
        // and empty they must stay.
        A->Exec(QStringLiteral("update PERSONDATA set DATERESERVED1 = '2026-05-17', CURRRESERVED3 = 1250.5 where PERSONNO = 'C-0001'"));
        SaveThroughCard(*A, VendorKind(), {{"PERSONNO", QStringLiteral("V-0001")}, {"NAME", QStringLiteral("PT Semen Tiga Roda")},
                                           {"CURRENCYID", usd}});
        // A salesman with his commission rule.
        SaveSalesman(*A, QStringLiteral("Budi"), QStringLiteral("Santoso"), QStringLiteral("0812-555"), QStringLiteral("K1"));
        // An expense account typed into the chart.
        TdmGLAccount chart(nullptr, 0, 1, QString(), A->Tr.get(), A->Db.get());
        chart.ApplyRules = true;
        chart.IsRegisterEvent = false;
        chart.AttachDatabase(true);
        chart.NewAccount();
        chart.tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6101"));
        chart.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Biaya Listrik"));
        chart.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(19);
        chart.tblGLAccnt().FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(1);
        chart.SaveAccount();
        A->Tr->CommitRetaining();
    }
    // Sends A's unsent history to B through a file of the given name. With expectAllImported false
    // a failed entry does not fail the test here; the caller judges it from Summary.
    void ExportAndImport(const QString& name, bool expectAllImported = true)
    {
        TNvExportManager exporter(A->Context, *A->History);
        // Exporter and importer get the same password whatever the file's form, so callers choose
        // nothing but the name.
        exporter.Password = QStringLiteral("rahasia");
        FillUnsent(*A, exporter.HistoryData);
        exporter.ExportToFile(File(name));
        // Nothing may be left out on the sending side; otherwise a record missing in B could be
        // put down to the import.
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        TNvImportManager import(B->Context, *B->History, true);
        import.Password = QStringLiteral("rahasia");
        import.ImportFile(File(name));
        // The ledger accounts a new currency brings are made again by B's own currency card:
        // A's entries for them are refused as numbers B already has. Nothing else fails.
        TNvXMLNode* failed = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        // The count starts again on each call, since a test may import more than once.
        AccountsRefused = 0;
        // The acknowledgement lists the failed entries, not the ones taken, so an import without
        // failures passes through no turn of this loop.
        for (int i = 0; i < failed->ChildCount(); ++i) {
            // The kind and the end of the message must both match. An account refused for another
            // reason, or another kind of record that already exists, still counts as a real
            // failure.
            const bool broughtAccount = failed->Child(i)->NodeName() == QLatin1String("ACCOUNT")
                                        && failed->Child(i)->Attribute(QStringLiteral("StatusMessage")).endsWith(QLatin1String(" already exist"));
            AccountsRefused += broughtAccount ? 1 : 0;
            if (expectAllImported)
                EXPECT_TRUE(broughtAccount) << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString();
        }
        Summary = import.HistorySummary();
    }
    // Compares the two files query by query. Each query sorts its rows by business key, so equal
    // lists mean the same records in the same number, whatever their IDs.
    void ExpectEqualByKey()
    {
        for (const QString& sql : Comparisons)
            EXPECT_EQ(B->Rows(sql), A->Rows(sql)) << sql.toStdString();
    }
    // The result of the latest import as text, in the form "9 success, 7 fail".
    QString Summary;
    // How many failures of the latest import were accounts B already had.
    int AccountsRefused = 0;
};

// Takes one set of records through a first import, a repeated import and two deletions, comparing
// both files after each.
TEST_F(MasterRecordsTest, EveryKindTravelsAndIsEqualByBusinessKey)
{
    MakeRecordsInA();
    ExportAndImport(QStringLiteral("master.ziz"));
    EXPECT_EQ(AccountsRefused, 7);
    // Sixteen entries travel: the nine records made in A are taken, and the seven accounts that
    // came with USD are refused.
    EXPECT_EQ(Summary, QStringLiteral("9 success, 7 fail"));
    // The typed account 6101 must be among those taken. Its row in B carries the sender's
    // transaction and, through BRANCHCODES, the sender's branch.
    EXPECT_EQ(B->Rows(QStringLiteral("select ACCOUNTNAME, b.BRANCHCODE from GLACCNT a join BRANCHCODES b on b.BRANCHCODEID = "
                                     "a.BRANCHCODEID where GLACCOUNT = '6101' and IMPORTEDTRANSACTIONID is not null")),
              QStringList{QStringLiteral("Biaya Listrik|jkt")});
    ExpectEqualByKey();
    // Two empty results would also compare equal, so the number of persons is checked once: two
    // customers and one vendor.
    EXPECT_EQ(B->Rows(Comparisons.last()).size(), 3);
    // Every imported record names the sender's transaction and branch.
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from PERSONDATA where IMPORTEDTRANSACTIONID is null or BRANCHCODEID is null")),
              QStringList{QStringLiteral("0")});
    // The same file again doubles nothing.
    TNvImportManager again(B->Context, *B->History, true);
    again.Password = QStringLiteral("rahasia");
    EXPECT_FALSE(again.ImportFile(File(QStringLiteral("master.ziz"))));
    // The nine entries taken the first time are now refused along with the seven accounts, 16 in
    // all.
    EXPECT_EQ(again.HistorySummary(), QStringLiteral("0 success, 16 fail"));
    ExpectEqualByKey();

    // Deletions of a customer and a vendor travel and are applied.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0"));
    // With the older history marked 0 above, the two deletions are all that is left to send. The
    // ID is looked up in A because the card works on A's file.
    DeleteThroughCard(*A, CustomerKind(), IdOf(*A, QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-0002'")));
    DeleteThroughCard(*A, VendorKind(), IdOf(*A, QStringLiteral("select ID from PERSONDATA where PERSONNO = 'V-0001'")));
    ExportAndImport(QStringLiteral("hapus.xml"));
    EXPECT_EQ(Summary, QStringLiteral("2 success, 0 fail"));
    ExpectEqualByKey();
    // Equality alone would hold if neither file had deleted anything, so the one remaining person
    // is named.
    EXPECT_EQ(B->Rows(QStringLiteral("select PERSONNO from PERSONDATA")), QStringList{QStringLiteral("C-0001")});
}

// Both entries of a handwritten document must fail, each for its own reason, and leave B as it
// was.
TEST_F(MasterRecordsTest, ChangesOfKindsThatTakeNoneAndMissingReferencesFailAlone)
{
    MakeRecordsInA();
    ExportAndImport(QStringLiteral("master.xml"));
    // USD is in B after the import above, so its entry fails for the operation Mod and not for a
    // missing record. The customer names EUR, which B lacks. OnError is CONTINUE, so the second
    // entry is still tried after the first has failed.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QRDXML EximID=\"9\" BranchCode=\"JKT\" ACCOUNTANTCOPYID=\"\">"
                      "<TRANSACTIONS OnError=\"CONTINUE\">"
                      "<CURRENCY operation=\"Mod\" REQUESTID=\"1\"><CURRENCYNAME>USD</CURRENCYNAME></CURRENCY>"
                      "<CUSTOMER operation=\"Add\" REQUESTID=\"2\"><TRANSACTIONID>900</TRANSACTIONID><BRANCHCODEID>JKT</BRANCHCODEID>"
                      "<PERSONNO>C-0900</PERSONNO><NAME>Toko Baru</NAME><CURRENCYID>EUR</CURRENCYID></CUSTOMER>"
                      "</TRANSACTIONS></QRDXML>";
    WriteFile(File(QStringLiteral("bad.xml")), text);
    TNvImportManager import(B->Context, *B->History, true);
    EXPECT_FALSE(import.ImportFile(File(QStringLiteral("bad.xml"))));
    TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    // Both entries are read by index below, so the test stops here if either is missing.
    ASSERT_EQ(list->ChildCount(), 2) << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString();
    EXPECT_EQ(list->Child(0)->Attribute(QStringLiteral("StatusMessage")),
              QStringLiteral("A currency is not changed through an exchange document; only new ones are taken."));
    EXPECT_TRUE(list->Child(1)->Attribute(QStringLiteral("StatusMessage")).startsWith(QStringLiteral("Can not get CURRENCY")))
        << list->Child(1)->Attribute(QStringLiteral("StatusMessage")).toStdString();
    // Equality with A shows that neither C-0900 nor a changed USD was left in B.
    ExpectEqualByKey();
}

// The clerk's edit begins before the import and is saved after it, so the deletion arrives while
// the record is held.
TEST_F(MasterRecordsTest, AnImportMeetingARecordAClerkHoldsFailsWithTheLockMessageAndTheClerkSaves)
{
    MakeRecordsInA();
    ExportAndImport(QStringLiteral("master.xml"));
    // A clerk of B, on a connection of their own, opens the customer and starts changing it.
    TCompanyRun clerk(B->Path);
    // The ID is B's own. It opens the clerk's card and at the end finds the same row again.
    const int id = IdOf(*B, QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-0001'"));
    std::unique_ptr<TMasterRecordDM> card = CustomerKind().CreateCard(clerk.Context, id);
    card->SetIgnoreEvent(true);
    card->OpenData();
    // The record has to be in edit before ExportAndImport runs, and it stays so until SaveRecord;
    // without this the deletion would go through.
    card->DataSet()->Edit();
    card->DataSet()->FieldByName(QStringLiteral("CITY"))->SetAsString(QStringLiteral("Cimahi"));
    // Meanwhile A deletes the customer and sends the deletion.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0"));
    DeleteThroughCard(*A, CustomerKind(), IdOf(*A, QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-0001'")));
    // The failure is wanted here, so the helper is told not to report it.
    ExportAndImport(QStringLiteral("hapus.xml"), false);
    EXPECT_EQ(Summary, QStringLiteral("0 success, 1 fail"));
    // The importer was local to ExportAndImport and is gone, so its acknowledgement is read from
    // the log file, named after the exchange file: hapus.xml gives hapus_Log.xml.
    auto log = exchange::LoadExchangeFile(File(QStringLiteral("hapus_Log.xml")), QString());
    EXPECT_EQ(log->Root().FirstChild(QStringLiteral("TRANSACTIONS"))->Child(0)->Attribute(QStringLiteral("StatusMessage")),
              QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    // The clerk's save goes through.
    card->SaveRecord();
    // The clerk works in a transaction of their own, so B's run cannot see the new city before
    // this commit.
    clerk.Tr->Commit();
    // The row is still there under its old ID and has the new city: the refused deletion neither
    // removed it nor blocked the save.
    EXPECT_EQ(B->Rows(QStringLiteral("select PERSONNO, CITY from PERSONDATA where ID = %1").arg(id)),
              QStringList{QStringLiteral("C-0001|Cimahi")});
}

// Sends seven customers, of which the first and the last are good and the five between them each
// carry one bad value. The last one shows that the run goes on after the failures.
TEST_F(MasterRecordsTest, ValuesThatAreNoNumberOrNoDateFailTheirRecordAloneAndTheRunGoesOn)
{
    // Builds one customer entry whose keys all follow from n: 1 gives request 1, transaction 701
    // and number C-071. The stated return type makes the joined text a QByteArray of its own, even
    // where Qt's + yields a string builder that refers to its parts.
    const auto customer = [](int n, const QByteArray& extra) -> QByteArray {
        return "<CUSTOMER operation=\"Add\" REQUESTID=\"" + QByteArray::number(n) + "\"><TRANSACTIONID>" + QByteArray::number(700 + n)
               + "</TRANSACTIONID><BRANCHCODEID>JKT</BRANCHCODEID><PERSONNO>C-07" + QByteArray::number(n) + "</PERSONNO><NAME>Toko "
               + QByteArray::number(n) + "</NAME><CURRENCYID>IDR</CURRENCYID><CUSTOMERTYPEID>Grosir</CUSTOMERTYPEID>" + extra + "</CUSTOMER>";
    };
    // Money is a signed 64-bit count of ten-thousandths, so the largest amount is
    // 922337203685477.5807. The value ending in .5808 is one unit above it. 999999999999999 has
    // the same fifteen whole digits as the limit but is larger, so counting digits would not catch
    // it.
    const struct {
        const char* Name;
        QByteArray Extra;
    } bad[] = {
        {"an amount that is no number", "<CREDITLIMIT>sejuta</CREDITLIMIT>"},
        {"an amount beyond the money range", "<CREDITLIMIT>99999999999999999999999</CREDITLIMIT>"},
        {"an amount one unit beyond the money range", "<CREDITLIMIT>922337203685477.5808</CREDITLIMIT>"},
        {"fifteen whole digits beyond the money range", "<CREDITLIMIT>999999999999999</CREDITLIMIT>"},
        {"a date not in the fixed form", "<DATERESERVED1>Desember 2024</DATERESERVED1>"},
    };
    // The customers name the type Grosir, and no import has brought it to B in this test. Without
    // this row all seven would fail on the type and the bad values would not be tested.
    B->Exec(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Grosir')"));
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QRDXML EximID=\"9\" BranchCode=\"JKT\" ACCOUNTANTCOPYID=\"\">"
                      "<TRANSACTIONS OnError=\"CONTINUE\">";
    int n = 0;
    // The first customer has a valid amount and date in the fields the bad ones use, which shows
    // that the fields themselves are accepted.
    text += customer(++n, "<CREDITLIMIT>1500000.5</CREDITLIMIT><DATERESERVED1>2024-12-31</DATERESERVED1>");
    for (const auto& b : bad)
        text += customer(++n, b.Extra);
    // The last customer carries no extra fields, so the row in B must show what an absent amount
    // and date become.
    text += customer(++n, QByteArray());
    text += "</TRANSACTIONS></QRDXML>";
    WriteFile(File(QStringLiteral("nilai.xml")), text);
    TNvImportManager import(B->Context, *B->History, true);
    EXPECT_FALSE(import.ImportFile(File(QStringLiteral("nilai.xml"))));
    EXPECT_EQ(import.HistorySummary(), QStringLiteral("2 success, 5 fail"));
    TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
    // The loop below reads five children by index, so a shorter list must stop the test here.
    ASSERT_EQ(list->ChildCount(), 5) << QString::fromUtf8(import.Acknowledgement()->SaveToBytes()).toStdString();
    for (int i = 0; i < 5; ++i) {
        // Request 1 succeeded and is not listed, so child 0 is request 2 and child 4 is request 6.
        // The failures come in file order, which lets bad[i] name the matching case.
        EXPECT_EQ(list->Child(i)->Attribute(QStringLiteral("REQUESTID")), QString::number(i + 2)) << bad[i].Name;
        // The wording is left open; what matters is that every refused entry gives a reason.
        EXPECT_FALSE(list->Child(i)->Attribute(QStringLiteral("StatusMessage")).isEmpty()) << bad[i].Name;
    }
    // C-072 to C-076 are absent, so no customer was stored without its bad value. C-071 keeps its
    // amount and date, and C-077 has a limit of 0 and a null date.
    EXPECT_EQ(B->Rows(QStringLiteral("select PERSONNO, CREDITLIMIT, DATERESERVED1 from PERSONDATA order by 1")),
              (QStringList{QStringLiteral("C-071|1500000.5|2024-12-31"), QStringLiteral("C-077|0|<null>")}));
}
