// The transaction history on a real company: registering new and deleted records through the
// history procedure, the accountant user's own-transactions rule, links to deleted records,
// memorized-transaction grants, the template transaction types and the small lookups.
#include "support/CompanyFixture.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <optional>

using namespace testsupport;

namespace transhistorytest {

// Fixture whose tests share one query, Q, bound to the fixture's connection and transaction and
// handed to each history function. What those functions register therefore stays inside Tr until a
// test commits. The service hooks are shared state outside the fixture, so each test sets the ones
// it needs and TearDown clears them.
class TransHistoryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME) values (1, 'ADMIN')"));
        ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME) values (2, 'AKUNTAN')"));
        ExecCommit(QStringLiteral("insert into USERS (USERID, USERNAME) values (3, 'akuntan')"));
        // The rows above go through ExecCommit, so Tr may have no transaction running here. Q
        // needs one, and it is started only if none is active.
        if (!Tr->InTransaction()) Tr->StartTransaction();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // The hooks outlive the test, and one of them captures the fixture itself. Left in place,
        // it would point at a destroyed object in the next test.
        TransHistoryServices() = TTransHistoryServices{};
        // Q is closed while the database and transaction it points to still exist, so this comes
        // before the base class teardown.
        Q.Close();
        CompanyTest::TearDown();
    }
    // Expects a query that returns one row with a number first, such as count(*), which yields a
    // row even when nothing matches; Eof is not checked. It uses its own query, leaving Q alone,
    // and reads in Tr, so uncommitted rows of the test count too.
    bool Exists(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Fields(0).AsInteger() > 0;
    }
    void SignIn(bool accountant, int userID)
    {
        // Both hooks capture by value because they are called after SignIn has returned.
        TransHistoryServices().SignedInAsAccountant = [accountant] { return accountant; };
        TransHistoryServices().CurrentUserID = [userID] { return userID; };
    }

    TIBSQL Q;
};

TEST_F(TransHistoryTest, NewAndDeletedRecordsAreRegistered)
{
    // The arguments after the query are kind, branch and user. The result is the new transaction
    // number, which the deletion below passes back to name its record.
    const int first = AddTransactionHistory(Q, 10, 1, 2);
    const int second = AddTransactionHistory(Q, 15, 1, 1);
    EXPECT_NE(first, second);
    // The quote would end an SQL literal early and %4 could be taken for a QString::arg place
    // marker, so this number must come back unchanged.
    AddDeleteHistory(Q, 10, 1, QStringLiteral("O'Neil %4"), 2, first);

    TIBSQL r;
    r.SetDatabase(Db.get());
    r.SetTransaction(Tr.get());
    r.SetSQLText(QStringLiteral("select TRANSACTIONID, KINDCODE, BRANCHCODEID, DOCUMENTNO, STATUS, USERID "
                                "from TRANSHISTORY order by TRANSHISTORYID"));
    struct Row { int id, kind, branch; const char* number; int status, user; };
    // Status 1 is a creation and 2 a deletion. The deletion adds a row under the first
    // transaction's number and leaves the creation row as it was, so that number appears twice.
    const Row expected[] = {
        {first, 10, 1, "", 1, 2},
        {second, 15, 1, "", 1, 1},
        {first, 10, 1, "O'Neil %4", 2, 2},
    };
    r.ExecQuery();
    for (const Row& row : expected) {
        // Stops the test before fields are read past the last row; the Eof check after the loop
        // catches surplus rows.
        ASSERT_FALSE(r.Eof());
        EXPECT_EQ(r.FieldByName(QStringLiteral("TRANSACTIONID")).AsInteger(), row.id);
        EXPECT_EQ(r.FieldByName(QStringLiteral("KINDCODE")).AsInteger(), row.kind);
        EXPECT_EQ(r.FieldByName(QStringLiteral("BRANCHCODEID")).AsInteger(), row.branch);
        EXPECT_EQ(r.FieldByName(QStringLiteral("DOCUMENTNO")).AsString(), QString::fromLatin1(row.number));
        EXPECT_EQ(r.FieldByName(QStringLiteral("STATUS")).AsInteger(), row.status);
        EXPECT_EQ(r.FieldByName(QStringLiteral("USERID")).AsInteger(), row.user);
        r.Next();
    }
    EXPECT_TRUE(r.Eof());
}

TEST_F(TransHistoryTest, EveryRegistrationCarriesItsExchangeColumns)
{
    // A new registration waits to be sent; a deletion names the record it deletes and keeps its
    // number as the reference; a number written later becomes the creation's reference; an
    // account and an item take their place in the tree, also when it moves.
    ExecSQLText(Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, TRANSACTIONID) values "
                                  "('1101', 'Kas', 7, 4, 5, 500)"));
    const int account = AddTransactionHistory(Q, 10, 1, 1);
    // The account gets its history number only now and moves afterwards. Both updates are plain
    // SQL, so the tree position reaches the history row inside the database: LFT 4 at first, 6
    // after the move.
    ExecSQLText(Q, QStringLiteral("update GLACCNT set TRANSACTIONID = %1 where GLACCOUNT = '1101'").arg(account));
    ExecSQLText(Q, QStringLiteral("update GLACCNT set LFT = 6, RGT = 7 where GLACCOUNT = '1101'"));
    const int invoice = AddTransactionHistory(Q, 65, 1, 1);
    ExecSQLText(Q, QStringLiteral("update TRANSHISTORY set DOCUMENTNO = 'SI-0007' where TRANSACTIONID = %1 and STATUS = 1").arg(invoice));
    const int customer = AddTransactionHistory(Q, 45, 1, 2);
    AddDeleteHistory(Q, 45, 1, QStringLiteral("C-0001"), 2, customer);
    const QStringList rows = RowsAfterCommit(*Db, *Tr,
        QStringLiteral("select TRANSACTIONID, TRANSTYPE, HISTORYSTATE, REFERENCE, DEL_TRANSACTIONID, LFT, "
                       "iif(CREATEDTIME is null, 0, 1), HISTORYMESSAGE from TRANSHISTORY order by TRANSHISTORYID"));
    // Each row is its columns joined by colons, with null spelled out. The first reads: type 10,
    // state -1, empty reference, no deleted transaction, LFT 6, creation time present, no message.
    // In the last, one arg call fills both %1 markers, since a deletion carries the customer's
    // number as its own and as the deleted one.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("%1:10:-1::null:6:1:null").arg(account),
                                 QStringLiteral("%1:65:-1:SI-0007:null:null:1:null").arg(invoice),
                                 QStringLiteral("%1:45:-1::null:null:1:null").arg(customer),
                                 QStringLiteral("%1:45:-1:C-0001:%1:null:1:null").arg(customer)}));
}

TEST_F(TransHistoryTest, AccountantDeletesOnlyOwnTransactions)
{
    EXPECT_FALSE(IsAccountantUser(Q, 1));
    EXPECT_TRUE(IsAccountantUser(Q, 2));
    EXPECT_FALSE(IsAccountantUser(Q, 3));   // letter case counts
    EXPECT_FALSE(IsAccountantUser(Q, 99));

    const int byAdmin = AddTransactionHistory(Q, 110, 1, 1);
    const int byAccountant = AddTransactionHistory(Q, 110, 1, 2);
    struct OwnCase { const char* name; std::optional<bool> accountant; int user; int transaction; bool refused; };
    // The refusal depends on who created the transaction: user 2 may delete byAccountant but not
    // byAdmin. Number 987654 has no history row, hence no creator to match, and is refused as
    // well.
    const OwnCase cases[] = {
        {"nobody signed in", std::nullopt, 0, byAdmin, false},
        {"another user deletes anything", false, 1, byAccountant, false},
        {"accountant deletes its own", true, 2, byAccountant, false},
        {"accountant deletes another user's", true, 2, byAdmin, true},
        {"accountant deletes an unregistered one", true, 2, 987654, true},
    };
    for (const OwnCase& c : cases) {
        SCOPED_TRACE(c.name);
        TransHistoryServices() = TTransHistoryServices{};
        // Tests whether the optional holds a value, not the value itself: false still signs in as
        // an ordinary user, while nullopt leaves the hooks empty.
        if (c.accountant)
            SignIn(*c.accountant, c.user);
        if (c.refused) {
            try {
                CheckOwnTransaction(Q, c.transaction);
                // Reached only if nothing was thrown. The try block is used instead of
                // EXPECT_THROW so that the message can be compared.
                ADD_FAILURE() << "not refused";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Akuntan cannot delete transactions created by other users."));
            }
        } else {
            EXPECT_NO_THROW(CheckOwnTransaction(Q, c.transaction));
        }
    }
}

TEST_F(TransHistoryTest, LinksToDeletedRecords)
{
    TransHistoryServices().CompanyDatabase = [this] { return Db.get(); };
    ExecCommit(QStringLiteral("insert into DELETED_TRANSACTIONS (PAGENAME, RELATIONID) values ('AD_ARINV_SI', '17')"));
    if (!Tr->InTransaction()) Tr->StartTransaction();
    // Not committed yet: another session's deletion is seen only once committed.
    Q.SetSQLText(QStringLiteral("insert into DELETED_TRANSACTIONS (PAGENAME, RELATIONID) values ('AD_ITEM', '5')"));
    Q.ExecQuery();

    struct LinkCase { const char* page; const char* relation; bool alive; };
    // The function returns true while the record can still be opened and false once its deletion
    // is recorded. Page and relation must both match: 17 is deleted for the invoice page in any
    // letter case, but not for the delivery order. Item 5 still counts as alive because its row is
    // uncommitted in Tr.
    const LinkCase cases[] = {
        {"TShowPage_SalesInvoice", "17", false},
        {"tshowpage_salesinvoice", "17", false},
        {"TShowPage_SalesInvoice", "18", true},
        {"TShowPage_DeliveryOrder", "17", true},
        {"TShowPage_Item", "5", true},
        {"TShowPage_SalesReport", "17", true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.relation);
        EXPECT_EQ(IsTransactionDeleted(QString::fromLatin1(c.page), QString::fromLatin1(c.relation)), c.alive);
    }
    // The same item link changes its answer through this commit alone.
    Tr->Commit();
    EXPECT_FALSE(IsTransactionDeleted(QStringLiteral("TShowPage_Item"), QStringLiteral("5")));

    // A page outside the table answers without a connection.
    TransHistoryServices().CompanyDatabase = nullptr;
    EXPECT_TRUE(IsTransactionDeleted(QStringLiteral("TShowPage_Report"), QStringLiteral("1")));
    EXPECT_EQ(DeletedTransactionPageName(QStringLiteral("TShowPage_Salesman")), QStringLiteral("AD_SALESMAN"));
}

TEST_F(TransHistoryTest, SmallLookupsAndGrants)
{
    AddUserMemorizedTrans(Q, 40, 2);
    EXPECT_TRUE(Exists(QStringLiteral("select count(*) from USERS_MEMTRANS where USERID = 2 and MEMORIZEID = 40")));

    ExecCommit(QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, REDUCESTOCKID, ADDSCRAPID) values (1, 'RA-1', 100, 200)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (1, 'SI''01', 0)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (2, 'DO-01', 1)"));
    if (!Tr->InTransaction()) Tr->StartTransaction();
    // Either stock number leads to the activity, 100 through REDUCESTOCKID and 200 through
    // ADDSCRAPID; an unknown one gives an empty string.
    EXPECT_EQ(GetActionActivityNo(Q, 100), QStringLiteral("RA-1"));
    EXPECT_EQ(GetActionActivityNo(Q, 200), QStringLiteral("RA-1"));
    EXPECT_EQ(GetActionActivityNo(Q, 300), QString());
    // The number is passed with a single quote, while the insert above had to double it. DO-01 is
    // also in ARINV, but its DELIVERYORDER flag keeps it from counting as an invoice.
    EXPECT_TRUE(SalesInvoiceNoExists(Q, QStringLiteral("SI'01")));
    EXPECT_FALSE(SalesInvoiceNoExists(Q, QStringLiteral("DO-01")));
    EXPECT_FALSE(SalesInvoiceNoExists(Q, QStringLiteral("SI-02")));

    // The leftover entry shows that the list is replaced, not appended to: 34 entries remain and
    // the first is Sales Invoice.
    QStringList types{QStringLiteral("old")};
    FillTransactionTypeList(types);
    ASSERT_EQ(types.size(), 34);
    EXPECT_EQ(types[0], QStringLiteral("Sales Invoice"));
    EXPECT_EQ(types[13], QStringLiteral("Inventory Adjustment"));
    // The same text stands at 13 and 22, so a type is identified by its position; removing
    // duplicates or searching by text would confuse the two.
    EXPECT_EQ(types[22], QStringLiteral("Inventory Adjustment"));
    EXPECT_EQ(types[27], QStringLiteral("Sales Quotation"));
    EXPECT_EQ(types[33], QStringLiteral("RMA Action"));
}

} // namespace transhistorytest
