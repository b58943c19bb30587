// Customers and vendors travel with their contacts, and a contact never arrives without its
// person: a person refused here leaves none of its contacts. Serial numbers of an item history
// row of A are stored under one of B, a number B already has taking only a history row, and
// read back in quantity slices.
#include "CardRecords.h"
#include "ExchangeTwoCompanies.h"
#include "ItemRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/SerialNumberAssign.h"

#include "model/objects/NvObjDetailItem.h"
#include "model/table/NvCustomObject.h"

using namespace exchangetest;

namespace {

// Read in A and in B and compared as text, so it leaves out ID and CONTACTID, which each company
// numbers for itself. C-0009 is excluded because A keeps that customer and B refuses it.
const QString ContactRows = QStringLiteral(
    "select p.PERSONTYPE, p.PERSONNO, c.FIRSTNAME, c.LASTNAME, c.JOBTITLE, c.EMAIL, c.BUSINESSPHONE, c.CELLULAR, c.NOTES from CONTACT c "
    "join PERSONDATA p on p.ID = c.ID where p.PERSONNO <> 'C-0009' order by 1, 2, 3");
// The inner join in ContactRows hides a contact whose person is missing, so such rows are counted
// separately here.
const QString OrphanContacts =
    QStringLiteral("select count(*) from CONTACT c where not exists (select 1 from PERSONDATA p where p.ID = c.ID)");

// Writes the contact row directly under an existing person's ID. The names go into quoted SQL text
// as they stand, so they must contain no apostrophe.
void AddContact(TCompanyRun& run, int personID, int contactID, const QString& first, const QString& last, const QString& job)
{
    // The two numbers are filled in first, then the three texts in one call, so a text is never
    // searched for placeholders. %2 and %3 each occur twice: contact 1 gets the cellular number
    // 0812-1, and the first name also begins the e-mail address.
    run.Exec(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME, LASTNAME, JOBTITLE, EMAIL, BUSINESSPHONE, CELLULAR, NOTES) "
                            "values (%1, %2, '%3', '%4', '%5', '%3@toko.co.id', '022-555', '0812-%2', 'Hubungi pagi')")
                 .arg(personID)
                 .arg(contactID)
                 .arg(first, last, job));
}

} // namespace

// Both companies know the rupiah and customer type 1, but the dollar is left for A alone. A holds
// C-0001 with two contacts, V-0001 with one, and the dollar customer C-0009 with one, which is the
// person B has to refuse.
class ContactTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        for (TCompanyRun* run : {A.get(), B.get()}) {
            SeedRupiahCompany(*run);
            run->Exec(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Umum')"));
        }
        SaveThroughCard(*A, CurrencyKind(), {{"CURRENCYNAME", QStringLiteral("USD")}, {"EXCHANGERATE", Variant::fromValue(Currency(15500))}});
        SaveThroughCard(*A, CustomerKind(), {{"PERSONNO", QStringLiteral("C-0001")}, {"NAME", QStringLiteral("Toko Sinar")}, {"CURRENCYID", 1},
                                             {"CUSTOMERTYPEID", 1}});
        SaveThroughCard(*A, VendorKind(), {{"PERSONNO", QStringLiteral("V-0001")}, {"NAME", QStringLiteral("PT Baja")}, {"CURRENCYID", 1}});
        // The card numbers the new currency itself, so its ID is looked up by name before C-0009
        // can refer to it.
        const int usd = IdOf(*A, QStringLiteral("select CURRENCYID from CURRENCY where CURRENCYNAME = 'USD'"));
        SaveThroughCard(*A, CustomerKind(), {{"PERSONNO", QStringLiteral("C-0009")}, {"NAME", QStringLiteral("Dollar Mart")},
                                             {"CURRENCYID", usd}, {"CUSTOMERTYPEID", 1}});
        // The cards assign the person IDs, so contacts find their person by number. A number
        // without a row would give 0, because IdOf turns a missing value into 0.
        const auto id = [&](const char* no) { return IdOf(*A, QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(no))); };
        AddContact(*A, id("C-0001"), 1, QStringLiteral("Ani"), QStringLiteral("Lestari"), QStringLiteral("Pembelian"));
        AddContact(*A, id("C-0001"), 2, QStringLiteral("Budi"), QStringLiteral("Hartono"), QStringLiteral("Gudang"));
        AddContact(*A, id("V-0001"), 3, QStringLiteral("Citra"), QStringLiteral("Dewi"), QStringLiteral("Penjualan"));
        AddContact(*A, id("C-0009"), 4, QStringLiteral("Dodi"), QStringLiteral("Susanto"), QStringLiteral("Keuangan"));
        // The dollar never reaches B (nor the accounts its card made): their registrations are taken
        // out before the export.
        A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0 where TRANSTYPE in (0, 10)"));
    }
    // Carries A's unsent records to B through a file of the given name. Returns one line for each
    // transaction in the acknowledgement, made of the person number and the status message; an
    // empty list means that none was refused. The success and fail counts go to Summary.
    QStringList ExportAndImport(const QString& name)
    {
        TNvExportManager exporter(A->Context, *A->History);
        // The history data has to be filled before ExportToFile, which writes from it.
        FillUnsent(*A, exporter.HistoryData);
        exporter.ExportToFile(File(name));
        // Nothing may be dropped on A's side, otherwise a record absent from B could be mistaken
        // for one refused there. EXPECT is used because ASSERT cannot stand in a function that
        // returns a value.
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        TNvImportManager import(B->Context, *B->History, true);
        import.ImportFile(File(name));
        Summary = import.HistorySummary();
        QStringList failed;
        TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        for (int i = 0; i < list->ChildCount(); ++i) {
            // An entry may come without a PERSONNO; its line then starts with the space before the
            // message.
            TNvXMLNode* number = list->Child(i)->FirstChild(QStringLiteral("PERSONNO"));
            failed << (number ? number->Text() : QString()) + QLatin1Char(' ') + list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
        }
        return failed;
    }
    // Overwritten by each ExportAndImport call, so it has to be read before the next one.
    QString Summary;
};

TEST_F(ContactTest, ContactsTravelWithTheirPersonAndNoneArrivesWithoutIt)
{
    const QStringList failed = ExportAndImport(QStringLiteral("kontak.xml"));
    // Three persons travel and their four contacts are not counted by themselves: C-0001 and
    // V-0001 succeed, C-0009 fails.
    EXPECT_EQ(Summary, QStringLiteral("2 success, 1 fail"));
    // ASSERT stops the test here, since the next line reads failed[0].
    ASSERT_EQ(failed.size(), 1) << failed.join(u'\n').toStdString();
    EXPECT_TRUE(failed[0].startsWith(QLatin1String("C-0009 Can not get CURRENCY"))) << failed[0].toStdString();
    EXPECT_EQ(B->Rows(ContactRows), A->Rows(ContactRows));
    // Keeps the comparison above from passing on two empty results: two contacts of C-0001 and one
    // of V-0001.
    EXPECT_EQ(B->Rows(ContactRows).size(), 3);
    // The contact of the refused customer is nowhere in B.
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from CONTACT")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(B->Rows(OrphanContacts), QStringList{QStringLiteral("0")});

    // The customer's deletion takes its contacts with it.
    A->Exec(QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0"));
    // The deletion comes after the history states are reset, so its own registration stays unsent
    // and goes into the next file. In the reverse order the reset would take it out as well.
    DeleteThroughCard(*A, CustomerKind(), IdOf(*A, QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-0001'")));
    EXPECT_EQ(ExportAndImport(QStringLiteral("hapus.xml")), QStringList());
    // Only V-0001's contact is left to compare. Contacts left behind by the deleted customer would
    // not show in this join, which is why the orphan count follows.
    EXPECT_EQ(B->Rows(ContactRows), A->Rows(ContactRows));
    EXPECT_EQ(B->Rows(OrphanContacts), QStringList{QStringLiteral("0")});
}

TEST_F(ContactTest, ACustomerFailingHalfWayLeavesNothingInTheCardTheNextCustomerIsSavedOn)
{
    // Builds one CUSTOMER element from its number: 2 gives transaction 802, person C-0102 and the
    // name Toko 2. The number must be a single digit to keep that pattern, and extra is inserted
    // as ready-made XML.
    const auto customer = [](int n, const QByteArray& extra) -> QByteArray {
        return "<CUSTOMER operation=\"Add\" REQUESTID=\"" + QByteArray::number(n) + "\"><TRANSACTIONID>" + QByteArray::number(800 + n)
               + "</TRANSACTIONID><BRANCHCODEID>JKT</BRANCHCODEID><PERSONNO>C-010" + QByteArray::number(n) + "</PERSONNO><NAME>Toko "
               + QByteArray::number(n) + "</NAME><CURRENCYID>IDR</CURRENCYID><CUSTOMERTYPEID>Umum</CUSTOMERTYPEID>" + extra + "</CUSTOMER>";
    };
    // The second customer fails after the card posted it for its contact: B holds a contact row
    // left over under the number the second customer's contact draws.
    B->Exec(QStringLiteral("set generator PERSON_GEN to 500"));
    // With both generators set, the first customer draws person 501 and contact 901, the second
    // 502 and 902, which meets the row planted next.
    B->Exec(QStringLiteral("set generator CONTACT_GEN to 900"));
    B->Exec(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME) values (502, 902, 'Sisa')"));
    // OnError CONTINUE lets the customers after the failing one be tried. The third has no CITY on
    // purpose: if the second's Garut had stayed in the card, it would show up there.
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><QRDXML EximID=\"9\" BranchCode=\"JKT\" ACCOUNTANTCOPYID=\"\">"
                            "<TRANSACTIONS OnError=\"CONTINUE\">"
                            + customer(1, "<CITY>Bandung</CITY><CONTACTS operation=\"Add\"><FIRSTNAME>Ani</FIRSTNAME></CONTACTS>")
                            + customer(2, "<CITY>Garut</CITY><CONTACTS operation=\"Add\"><FIRSTNAME>Budi</FIRSTNAME></CONTACTS>")
                            + customer(3, QByteArray()) + customer(4, "<CITY>Cirebon</CITY>") + "</TRANSACTIONS></QRDXML>";
    WriteFile(File(QStringLiteral("separuh.xml")), text);
    TNvImportManager import(B->Context, *B->History, true);
    // One failed customer is enough for a false result, although the other three are stored.
    EXPECT_FALSE(import.ImportFile(File(QStringLiteral("separuh.xml"))));
    EXPECT_EQ(import.HistorySummary(), QStringLiteral("3 success, 1 fail"));
    // The first customer's card served the second, and after the failure a card set up anew
    // served the third and then the fourth.
    EXPECT_EQ(import.CardsReused(), 2);
    // C-0102 is absent altogether, and the null city of C-0103 shows that nothing of the failed
    // customer was carried over.
    EXPECT_EQ(B->Rows(QStringLiteral("select PERSONNO, NAME, CITY, IMPORTEDTRANSACTIONID from PERSONDATA order by 1")),
              (QStringList{QStringLiteral("C-0101|Toko 1|Bandung|801"), QStringLiteral("C-0103|Toko 3|<null>|803"),
                           QStringLiteral("C-0104|Toko 4|Cirebon|804")}));
    EXPECT_EQ(B->Rows(QStringLiteral("select p.PERSONNO, c.FIRSTNAME from CONTACT c join PERSONDATA p on p.ID = c.ID")),
              QStringList{QStringLiteral("C-0101|Ani")});
    // The planted row has no person, so the join above cannot show it. It must be the only contact
    // outside C-0101, still named Sisa and not replaced by Budi.
    EXPECT_EQ(B->Rows(QStringLiteral("select ID, CONTACTID, FIRSTNAME from CONTACT where ID <> (select ID from PERSONDATA where PERSONNO = 'C-0101')")),
              QStringList{QStringLiteral("502|902|Sisa")});
}

namespace {

// The serial-number base of the trading documents' modules, as those modules use it.
class TSerialNumberLines : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    // The same class the tests give to their TNvObjectList, and the one Numbers casts the items
    // to.
    const TNvClassInfo& ObjectClass() const override { return TNvObjSNDetail::ClassInfo(); }
    using TNvTxSNModule::ExportSerialNumbers;
    using TNvTxSNModule::ImportSerialNumbers;
};

// SNID and ITEMHISTID are left out because they differ between the companies: B-0002 is 103 in A
// and 500 in B, and the history rows are 10 and 70. Sorting by serial number gives both sides the
// same order.
const QString SerialRows = QStringLiteral(
    "select s.ITEMNO, s.SERIALNUMBER, s.EXPIREDDATE, s.SNTYPE, h.QUANTITY, h.SNSIGN from SNHISTORY h join SERIALNUMBERS s on s.SNID = "
    "h.SNID order by 2");

// Turns a list into lines of number and quantity, in list order. The quantity is the raw Currency
// value with four decimals, so 2 pieces read as 20000.
QStringList Numbers(TNvObjectList& list)
{
    QStringList rows;
    // Items are counted from 1 up to and including Count.
    for (int i = 1; i <= list.Count(); ++i) {
        auto* n = static_cast<TNvObjSNDetail*>(list.GetItem(i));
        rows << n->SerialNumber.GetText() + QLatin1Char('|') + QString::number(n->Quantity.GetCurrency().Raw());
    }
    return rows;
}

} // namespace

// A has history row 10 with three batches of 5, 2 and 3, together the 10 received. B has its own
// row 70 for the same goods and already knows one of the batch numbers.
class SerialNumberTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        for (TCompanyRun* run : {A.get(), B.get()}) {
            SeedItems(*run);
            NewItem(*run, QStringLiteral("HP-01"), 0, 1);
            run->Exec(QStringLiteral("update ITEM set MANAGESN = 1, SERIALNUMBERTYPE = 2, MANAGEEXPIRED = 1 where ITEMNO = 'HP-01'"));
        }
        // A received ten of them under one item history row, in three batches.
        A->Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE) values (10, 'HP-01', '2026-02-01', 10, 'PI')"));
        // The SNIDs run against the serial numbers: 101 is B-0003 and 102 is B-0001. A list read
        // back in SNID order would therefore fail the tests. Expiry dates rise together with the
        // numbers.
        const struct {
            int Id;
            const char* Number;
            const char* Expiry;
            int Quantity;
        } batches[] = {{101, "B-0003", "2027-01-31", 5}, {102, "B-0001", "2026-12-31", 2}, {103, "B-0002", "2027-01-15", 3}};
        for (const auto& b : batches) {
            A->Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, EXPIREDDATE, SNTYPE, ITEMNO) values (%1, '%2', '%3', 2, "
                                   "'HP-01')")
                        .arg(b.Id)
                        .arg(QLatin1String(b.Number), QLatin1String(b.Expiry)));
            A->Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (10, %1, %2, 1)").arg(b.Id).arg(b.Quantity));
        }
        // B knows the second batch already (another branch's delivery named it) without its
        // expiry date, and its own receipt of the same goods has its own item history row.
        B->Exec(QStringLiteral("set generator SERIALNUMBERS_GEN to 600"));
        B->Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, SNTYPE, ITEMNO) values (500, 'B-0002', 2, 'HP-01')"));
        B->Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE) values (70, 'HP-01', '2026-02-03', 10, 'PI')"));
    }
};

TEST_F(SerialNumberTest, NumbersTravelToAnItemHistoryRowOfBAndANumberBHasTakesOnlyAHistoryRow)
{
    TSerialNumberLines fromA(A->Context), intoB(B->Context);
    TNvObjectList line(&TNvObjSNDetail::ClassInfo());
    fromA.ExportSerialNumbers(line, 10);
    // Sorted by number, not in the order the batches were inserted.
    EXPECT_EQ(Numbers(line), (QStringList{QStringLiteral("B-0001|20000"), QStringLiteral("B-0002|30000"), QStringLiteral("B-0003|50000")}));
    intoB.ImportSerialNumbers(70, line, QStringLiteral("HP-01"));
    B->Tr->CommitRetaining();
    // The comparison includes the expiry date, which B's own B-0002 lacked, so it passes only if
    // that row now carries 2027-01-15 as in A.
    EXPECT_EQ(B->Rows(SerialRows), A->Rows(SerialRows));
    // The known number keeps its row 500; a second row for it would add another SNID here.
    EXPECT_EQ(B->Rows(QStringLiteral("select SNID from SERIALNUMBERS where SERIALNUMBER = 'B-0002'")), QStringList{QStringLiteral("500")});
    // Row 500 plus new rows for B-0001 and B-0003.
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from SERIALNUMBERS")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from SNHISTORY where ITEMHISTID = 70")), QStringList{QStringLiteral("3")});

    // A line without an item history row is a programming error and writes nothing.
    TNvObjectList more(&TNvObjSNDetail::ClassInfo());
    // A filled list is used, so that the missing history row is the only thing wrong with the next
    // call.
    fromA.ExportSerialNumbers(more, 10);
    EXPECT_EQ(MessageOf([&] { intoB.ImportSerialNumbers(0, more, QStringLiteral("HP-01")); }), QStringLiteral("Assertion failure"));
    EXPECT_EQ(B->Rows(QStringLiteral("select count(*) from SNHISTORY")), QStringList{QStringLiteral("3")});
    // An item history row without numbers gives an empty list.
    TNvObjectList none(&TNvObjSNDetail::ClassInfo());
    intoB.ExportSerialNumbers(none, 71);
    EXPECT_EQ(none.Count(), 0);
}

// Placed end to end in number order, the batches cover pieces 0 to 2 (B-0001), 2 to 5 (B-0002) and
// 5 to 10 (B-0003). Each case cuts a slice out of that run.
TEST_F(SerialNumberTest, LinesSharingOneItemHistoryRowTakeConsecutiveSlicesOfItsNumbers)
{
    TNvAssignSN assign(A->Context);
    // Quantity 4 from offset 2 covers pieces 2 to 6: all 3 of B-0002 and 1 of B-0003. Quantity 6
    // from 4 takes the last piece of B-0002 and all of B-0003. Offset 10 is already past the end
    // and gives nothing, while quantity -1 asks for everything.
    const struct {
        int Quantity, Offset;
        QStringList Numbers;
    } cases[] = {
        {4, 2, {"B-0002|30000", "B-0003|10000"}},
        {2, 0, {"B-0001|20000"}},
        {1, 3, {"B-0002|10000"}},
        {6, 4, {"B-0002|10000", "B-0003|50000"}},
        {3, 10, {}},
        {-1, 0, {"B-0001|20000", "B-0002|30000", "B-0003|50000"}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case, so no numbers of the previous slice can be left in it.
        TNvObjectList list(&TNvObjSNDetail::ClassInfo());
        assign.LoadSerialNumbers(list, 10, Currency(c.Quantity), Currency(c.Offset));
        EXPECT_EQ(Numbers(list), c.Numbers) << c.Quantity << " from " << c.Offset;
    }
}
