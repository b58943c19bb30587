// The invoice header row both sides share, on a real company: a purchase and a sales invoice
// header written by column name under the side's own table and columns, read back whole, and a
// stored row changed in place with what only a new row sets left as it is.
#include "support/CompanyFixture.h"
#include "core/InvoiceDocument.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"


using namespace testsupport;

namespace invoicedocumenttest {

// Writes invoice header rows through the shared column builder and row writer, then checks them as
// raw SQL text and as a header read back by the shared reader. One struct serves both sides: it
// adds to the shared base the fields whose columns differ by side, and a table of member pointers
// tells the shared code where they sit. The fixture lends one database and transaction to two
// queries, so each test must commit before it looks at the stored rows and start a new transaction
// before it reads again.
struct THeader : TInvoiceHeaderBase {
    int ID = 0;
    int PartyID = 0;
    QString Account;
    bool Taxable = false;
    QString Bank;
};

// Matched by position: ID and PartyID are both int, and Account and Bank both QString, so swapping
// either pair would still compile and send values to the wrong columns.
const TInvoiceHeaderFields<THeader> Fields{&THeader::ID, &THeader::PartyID, &THeader::Account, &THeader::Taxable,
                                           &THeader::Bank};

class InvoiceDocumentTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base goes first because Db and Tr are used right after it.
        CompanyTest::SetUp();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
        Taxes.SetDatabase(Db.get());
        Taxes.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // Both queries hold plain pointers to Db and Tr, so they are closed before the base tears
        // down.
        Q.Close();
        Taxes.Close();
        CompanyTest::TearDown();
    }
    // A header of every shared field set, none at its default.
    static THeader Filled(int id)
    {
        THeader h;
        h.ID = id;
        h.InvoiceDate = EncodeDate(2026, 3, 14);
        h.PartyID = 7;
        h.Account = QStringLiteral("2110.01");
        h.Taxable = true;
        h.Bank = QStringLiteral("1110.02");
        // Zero is stored as 0 and not as null, which the first test checks in WAREHOUSEID.
        h.WarehouseID = 0;
        h.TemplateID = 3;
        h.Description = QStringLiteral("Kiriman Maret");
        h.PurchaseOrderNo = QStringLiteral("PO-9");
        // Raw amounts count ten-thousandths: 152345678 is 15234.5678, so all four decimals must
        // survive the round trip.
        h.Rate = Currency::FromRaw(152345678);
        h.FiscalRate = Currency::FromRaw(151000000);
        h.RateType = 1;
        h.InclusiveTax = true;
        h.CashDiscPC = QStringLiteral("2");
        h.CashDiscount = Currency::FromRaw(12345);
        h.GLHistID = 41;
        h.TransactionID = 42;
        h.BranchCodeID = 5;
        h.TermsID = 2;
        h.ShipVia = 4;
        h.FOB = QStringLiteral("Destination");
        h.Payment = Currency::FromRaw(9876543);
        h.ChequeDate = EncodeDate(2026, 3, 15);
        h.InvoiceAmount = Currency::FromRaw(1234567891);
        return h;
    }

    TIBSQL Q;
    TIBSQL Taxes;
};

TEST_F(InvoiceDocumentTest, EachSideWritesAndReadsTheSharedHeaderUnderItsOwnColumns)
{
    struct Case {
        const TInvoiceSide& Side;
        QString Columns; // the side's party, account, taxable and bank columns
        QString Number;  // the side's own number column, which a row needs
    };
    const Case cases[] = {
        {TInvoiceSide::Purchase(), QStringLiteral("VENDORID, APACCOUNT, INVOICEISTAXABLE, PAIDFROM"),
         QStringLiteral("SEQUENCENO")},
        {TInvoiceSide::Sales(), QStringLiteral("CUSTOMERID, ARACCOUNT, CUSTOMERISTAXABLE, DEPOSITTO"),
         QStringLiteral("INVOICENO")},
    };
    int id = 900;
    for (const Case& c : cases) {
        // The same assertions run for both sides, so a failure needs the table name to show which
        // one broke.
        SCOPED_TRACE(c.Side.Header.toStdString());
        // The id rises before use: the purchase header is 901 and the sales header 902.
        const THeader h = Filled(++id);
        TDocumentRow row = InvoiceHeaderColumns(c.Side, h, Fields);
        // What the side writes by its own rule: its number and the cash paid with the invoice.
        row(c.Number, QStringLiteral("F-%1").arg(h.ID))(QStringLiteral("PAYMENT"), QVariant::fromValue(h.Payment))(
            QStringLiteral("CHEQUEDATE"), QVariant::fromValue(h.ChequeDate));
        // True asks for a new row. OWING is not among the values given, and is expected to read 0
        // afterwards.
        WriteDocumentRow(Q, c.Side.Header, c.Side.HeaderKey, h.ID, true, row, {}, {QStringLiteral("OWING")});
        Tr->Commit();
        // RowsOnFile gets the database path and not Tr, hence the commit above. Multiplying by
        // 10000 gives whole numbers that compare directly with the raw amounts. GLYEAR 2026 and
        // GLPERIOD 3 follow from the invoice date, 14 March 2026, since the header sets neither.
        EXPECT_EQ(RowsOnFile(Company.Path(),
                             QStringLiteral("select %1, cast(RATE * 10000 as bigint), cast(PAYMENT * 10000 as bigint), "
                                            "GLYEAR, GLPERIOD, WAREHOUSEID, OWING from %2 where %3 = %4")
                                 .arg(c.Columns, c.Side.Header, c.Side.HeaderKey)
                                 .arg(h.ID)),
                  QStringList{QStringLiteral("7|2110.01|1|1110.02|152345678|9876543|2026|3|0|0")});
        Tr->StartTransaction();
        THeader back;
        ReadInvoiceHeader(Q, Taxes, c.Side, h.ID, QString(), back, Fields);
        Q.Close();
        EXPECT_EQ(back.ID, h.ID);
        EXPECT_EQ(back.PartyID, 7);
        EXPECT_EQ(back.Account, h.Account);
        EXPECT_TRUE(back.Taxable);
        EXPECT_EQ(back.Bank, h.Bank);
        EXPECT_EQ(back.InvoiceDate, h.InvoiceDate);
        EXPECT_EQ(back.WarehouseID, 0);
        EXPECT_EQ(back.TemplateID, 3);
        EXPECT_EQ(back.Description, h.Description);
        EXPECT_EQ(back.PurchaseOrderNo, h.PurchaseOrderNo);
        EXPECT_EQ(back.Rate.Raw(), h.Rate.Raw());
        EXPECT_EQ(back.FiscalRate.Raw(), h.FiscalRate.Raw());
        EXPECT_EQ(back.RateType, 1);
        EXPECT_TRUE(back.InclusiveTax);
        EXPECT_EQ(back.CashDiscPC, h.CashDiscPC);
        EXPECT_EQ(back.CashDiscount.Raw(), h.CashDiscount.Raw());
        EXPECT_EQ(back.GLHistID, 41);
        EXPECT_EQ(back.TransactionID, 42);
        EXPECT_EQ(back.BranchCodeID, 5);
        EXPECT_EQ(back.TermsID, 2);
        EXPECT_EQ(back.ShipVia, 4);
        EXPECT_EQ(back.FOB, h.FOB);
        EXPECT_EQ(back.Payment.Raw(), h.Payment.Raw());
        EXPECT_EQ(back.ChequeDate, h.ChequeDate);
    }
}

TEST_F(InvoiceDocumentTest, AStoredRowChangesInPlaceAndAGoneOneIsRefused)
{
    const TInvoiceSide& side = TInvoiceSide::Sales();
    THeader h = Filled(950);
    // Captures by reference, so each call builds the row from h as it stands then; the second
    // write picks up the changes made between.
    const auto rowOf = [&] {
        TDocumentRow row = InvoiceHeaderColumns(side, h, Fields);
        row(QStringLiteral("INVOICENO"), QStringLiteral("F-950"));
        return row;
    };
    TDocumentRow owing;
    owing(QStringLiteral("PAIDAMOUNT"), QVariant::fromValue(Currency::FromRaw(50000)));
    WriteDocumentRow(Q, side.Header, side.HeaderKey, h.ID, true, rowOf(), owing,
                     {QStringLiteral("PRINTED")});
    h.Description = QStringLiteral("Diubah");
    h.Bank.clear();
    h.InvoiceDate = EncodeDate(2027, 1, 2);
    // False changes row 950, still inside the transaction that inserted it. TERMDISCOUNT is passed
    // as SQL text because its new value depends on the stored one: null becomes 0 and a number
    // stays.
    WriteDocumentRow(Q, side.Header, side.HeaderKey, h.ID, false, rowOf(), owing,
                     {QStringLiteral("PRINTED")}, QStringLiteral("TERMDISCOUNT = coalesce(TERMDISCOUNT, 0)"));
    Tr->Commit();
    // The cleared bank comes back as null, not as an empty string, and the new date moves the
    // period from 2026/3 to 2027/1.
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select DESCRIPTION, DEPOSITTO, GLYEAR, GLPERIOD, "
                                                        "cast(PAIDAMOUNT * 10000 as bigint), PRINTED, TERMDISCOUNT "
                                                        "from ARINV where ARINVOICEID = 950")),
              QStringList{QStringLiteral("Diubah|<null>|2027|1|50000|0|0")});
    Tr->StartTransaction();
    THeader gone;
    // This test writes only 950, so reading 951 must throw and not hand back a header of defaults.
    EXPECT_ANY_THROW(ReadInvoiceHeader(Q, Taxes, side, 951, QString(), gone, Fields));
}

} // namespace invoicedocumenttest
